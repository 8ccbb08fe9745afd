/*
 * Posts the stored documents of a date range to the ledger again, one kind at a time, as described
 * by a table of kinds. runRepostKind() sets up a Run, makes sure the tax categories are loaded and
 * passes the Run to the routine of the kind. The cash, journal and posting-program routines first
 * list their documents, then lock and read each one again in a transaction of its own, so a
 * failure leaves the earlier ones posted. cleanup() comes after the posting and removes rows in
 * the range that no document owns. Counts and the stop flag collect in Run::out, which is the
 * result.
 */
#include "repost.h"
#include "cashvoucher.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "farepl.h"
#include "journal.h"
#include "msg.h"
#include "numbers.h"
#include "postrows.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "tdschallan.h"
#include <QHash>
#include <QSet>
#include <QVector>
#include <map>

namespace {

// The three names are the header, summary and calculation tables. They pass through table() before
// use, so a name the catalogue does not know becomes empty instead of reaching the SQL.
const RepostFamily kSales{"tslsh", "tslsh2", "tslshcalc"};
const RepostFamily kNotes{"twslh", "twslh2", "twslhcalc"};
const RepostFamily kPurchase{"tpurh", "tpurh2", "tpurhcalc"};
const RepostFamily kProcess{"tprjh", "tprjh2", "tprjhcalc"};
const RepostFamily kOther{"toprh", "toprh2", "toprhcalc"};

const char* const kCashBooks = "LEFT(b.type, 1) IN ('C', 'B')";
// Headers with a zero bill amount are neither posted nor counted as owners, so cleanup() takes
// away ledger rows they still have. The text is appended to a finished condition and so begins
// with AND.
const char* const kBilled = " AND h.billamt <> 0";

using R = RepostRoutine;
using K = RepostKind;

// The rows are filled by position, so a field moved or inserted in RepostKindRow shifts the values
// here. The conditions are pasted into larger queries and rely on their aliases: b for the book
// and h for the document header.
const QVector<RepostKindRow> kKinds{
    {K::CashBank, "Check_CBK", "Cash / Bank", "Posting Cash / Bank", "Posting Cash / Bank...", R::CashBank, kCashBooks, {}, false, "",
     false, true, true, true, true},
    {K::Journal, "Check_Jrnl", "Journal", "Posting Journal Vouchers", "Posting Journal Vouchers...", R::Journal, "LEFT(b.type, 1) = 'J'", {},
     false, "", false, true, true, true, true},
    {K::Sales, "Check_Sales", "Sales", "Posting Sales", "Posting Sales...", R::Posting, "b.type = 'S' AND b.retbus = 0", {kSales}, false, "",
     true, true, true, true, true},
    {K::PartyNotes, "Check_SCR", "Cr/Dr Note to Party", "Posting Credit/Debit Note from Party", "Posting Credit/Debit Note from Party...",
     R::Posting, "b.book IN ('SCR', 'SCD')", {kNotes}, false, "", false, false, true, true, true},
    {K::GreyPurchase, "Check_GreyPur", "Grey Purchase", "Posting Grey Purchase", "Posting Grey Purchase...", R::Posting,
     "b.type = 'P' AND b.bktype = 1", {kPurchase}, true, kBilled, false, false, true, true, true},
    {K::ProcessPurchase, "Check_ProPur", "Process Purchase", "Posting Process Purchase", "Posting Process Purchase...", R::Posting,
     "b.type = 'P' AND b.bktype = 2", {kProcess}, true, kBilled, false, false, true, true, true},
    {K::OtherPurchase, "Check_OthPur", "Other Purchase", "Posting Other Purchase", "Posting Other Purchase...", R::Posting,
     "b.type = 'P' AND b.bktype = 3", {kOther}, true, kBilled, false, false, true, true, true},
    {K::YarnPurchase, "Check_YarnPur", "Yarn Purchase", "Posting Yarn Purchase", "Posting Yarn Purchase...", R::Posting,
     "b.type = 'P' AND b.bktype = 5", {kPurchase}, true, kBilled, false, false, true, true, true},
    {K::SupplierNotes, "Check_PCR", "Cr/Dr note to Supplier", "Posting Credit/Debit Note from Supplier",
     "Posting Credit/Debit Note from Supplier...", R::Posting, "b.book IN ('PCR', 'POR', 'PDR')", {kPurchase, kOther}, false, kBilled, false,
     false, true, true, true},
    {K::TdsChallans, "Check_tdschallan", "TDS Challan", "Posting TDS Challan", "", R::TdsChallans, "b.book = 'TDS'", {}, false, "", false,
     false, true, true, true},
    {K::MissingSales, "check_miss_sales", "Mismatch Sales", "Posting Missmatch Sales", "Posting Missing Sales in ", R::MissingSales,
     "b.type = 'S'", {kSales}, false, "", false, true, false, false, true},
    {K::Salary, "check_salary", "Salary Post", "Posting Monthly Salaries", "Posting Salary...", R::None, "b.book = 'MSS'", {}, false, "",
     false, false, false, true, false},
};

Connection* db() { return Connection::get(ctx().compcn); }

// A read or delete that failed: reported, and the kind stops.
bool failed(RepostResult& out, const QString& what)
{
    // The server's reason is read before another statement on the connection can replace it. The
    // result is false in each case, so that a caller can report and leave in one return.
    Connection* c = db();
    msg::error(QStringLiteral("Ledger Posting : ") + what + QStringLiteral(" : ") + (c ? c->lastError() : QStringLiteral("no company connection")));
    out.ok = false;
    out.stopped = true;
    return false;
}

// A table of the family, or empty when the catalogue has none of that name.
QString table(const char* name)
{
    const QString t = QString::fromLatin1(name);
    return t.isEmpty() || Catalogue::instance().fields(t).isEmpty() ? QString() : t;
}

// Holds references to the kind and the options, so it must not outlive the call of runRepostKind()
// that made it.
struct Run {
    const RepostKindRow& kind;
    const RepostOptions& opt;
    RepostResult out;
    // Two quoted dates with AND between them, such as '20240401' AND '20240430'. BETWEEN includes
    // both days.
    QString range;      // the two bounds for BETWEEN
    QString inRange(const QString& column) const { return column + QStringLiteral(" BETWEEN ") + range; }
    void progress(const QString& caption, int done, int count, int posted) const
    {
        if (opt.progress) opt.progress(caption, done, count, posted);
    }
    // In trading mode the four purchase kinds read one family and share one caption.
    QString caption() const
    {
        return kind.purchase && ctx().cmpsoftmode == 2 ? QStringLiteral("Posting Purchase...") : QString::fromLatin1(kind.voucher);
    }
    QString books() const { return QString::fromLatin1(kind.books); }
};

// The rows of the kind's books dated in the range whose owner `owned` (a condition on the
// ledger or bill-wise row x, by its uid and book) does not hold. The documents that own no rows
// are found by a plain read, which locks nothing; each one's rows then go in a transaction of
// their own that first locks the document as its save does (`locks`, statements over the uid
// %1) and asks again, so the clean-up queues behind a save instead of meeting it in the
// opposite order.
bool cleanup(Run& r, const QString& owned, bool bills, const QStringList& locks, const QString& billCondition = {})
{
    Connection* c = db();
    // The books by their ids as well: the server then reads only the range's rows of each book
    // by the (book, date) index, not every row the books have.
    QStringList ids;
    if (!c || c->forEachRow(QStringLiteral("SELECT b.id FROM mbook b WHERE %1").arg(r.books()),
                            [&](const RawRow& row) { ids << tin(row.integer(0)); }) < 0)
        return failed(r.out, QStringLiteral("the books could not be read"));
    // With no books there is nothing to clean, and an empty IN list would not be valid SQL.
    if (ids.isEmpty()) return true;
    // The owner test names the row's alias x, which is what lets the same text be used for both
    // tables here and for the single document below.
    const QString where = QStringLiteral(" x JOIN mbook b ON b.id = x.id_mbook WHERE x.id_mbook IN (%1) AND %2 AND %3 AND NOT (%4)")
                              .arg(ids.join(u','), r.inRange(QStringLiteral("x.date")), r.books(), owned);
    QString find = QStringLiteral("SELECT x.uid, x.id_mbook FROM zlgr") + where;
    // The extra condition is appended after the second half of the union and so limits the
    // bill-wise rows alone; ledger rows are judged without it.
    if (bills) find += QStringLiteral(" UNION SELECT x.uid, x.id_mbook FROM olgr") + where + billCondition;
    QVector<QPair<qint64, qint64>> orphans;
    if (c->forEachRow(QStringLiteral("SELECT DISTINCT o.uid, o.id_mbook FROM (%1) o ORDER BY o.uid, o.id_mbook").arg(find),
                      [&](const RawRow& row) { orphans.append({row.integer(0), row.integer(1)}); }) < 0)
        return failed(r.out, QStringLiteral("the old ledger rows could not be read"));
    for (const auto& [uid, book] : orphans) {
        QString what;
        const bool ok = c->inTransaction([&] {
            QStringList first;
            // Each lock statement carries its own placeholder for the uid, filled in here. The
            // locks stand ahead of the count so that the owner test sees the document after any
            // save that held it has finished.
            for (const QString& l : locks) first << l.arg(tin(uid));
            // The same owner test over this document alone, now that it is locked.
            first << QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 AS uid, %2 AS id_mbook) x WHERE %3").arg(tin(uid), tin(book), owned);
            bool owns = false;
            what = QStringLiteral("the old ledger rows could not be removed");
            if (c->forEachRow(first.join(QStringLiteral("; ")), [&](const RawRow& row) {
                    // The statements go out as one text and their results are numbered from 0.
                    // With two locks there are three statements, and only result 2 holds the
                    // count; rows of the lock statements are passed over.
                    if (row.result + 1 == unsigned(first.size())) owns = row.integer(0) > 0;
                }) < 0)
                return false;
            // The document gained an owner between the plain read and the lock, so its rows now
            // belong there and the transaction ends without deleting.
            if (owns) return true;
            // The date range applies to the delete as well, so rows of the same document dated
            // outside it stay.
            const QString rows = QStringLiteral(" x WHERE x.uid = %1 AND x.id_mbook = %2 AND %3")
                                     .arg(tin(uid), tin(book), r.inRange(QStringLiteral("x.date")));
            if (c->exec(QStringLiteral("DELETE x FROM zlgr") + rows) < 0) return false;
            what = QStringLiteral("the old bill-wise rows could not be removed");
            return !bills || c->exec(QStringLiteral("DELETE x FROM olgr") + rows + billCondition) >= 0;
        });
        // The first failure ends the clean-up. Documents handled before it stay cleaned, as each
        // had its own transaction.
        if (!ok) return failed(r.out, what);
    }
    return true;
}

// ---- Cash and bank -------------------------------------------------------------------------

// A voucher owns its rows when it is a single-row voucher whose party is no own account of book 1.
QString cashOwner(const QString& range)
{
    // The range brings its own AND, so the text becomes BETWEEN 'from' AND 'to' followed by the
    // next condition. A party without an account row counts as book 0 and still owns its rows. The
    // inner test finds a second row under the same parent, which marks a contra, and then neither
    // row is an owner.
    return QStringLiteral("EXISTS (SELECT 1 FROM tcbl t LEFT JOIN mas m ON m.id = t.id_mas WHERE t.uid = x.uid AND t.id_mbook = x.id_mbook "
                          "AND t.date BETWEEN %1 AND IFNULL(m.id_mbook, 0) <> 1 "
                          "AND NOT EXISTS (SELECT 1 FROM tcbl t2 WHERE t2.uid_parent = t.uid_parent AND t2.uid <> t.uid))")
        .arg(range);
}

void cashKind(Run& r)
{
    Connection* c = db();
    QVector<qint64> vouchers;
    // HAVING drops vouchers of several rows, but it counts just the rows within the range and the
    // books of this kind. The read under lock further down looks at all rows of the parent and
    // decides finally.
    if (!c || c->forEachRow(QStringLiteral("SELECT t.uid_parent FROM tcbl t JOIN mbook b ON b.id = t.id_mbook WHERE %1 AND %2 "
                                           "GROUP BY t.uid_parent HAVING COUNT(*) = 1 ORDER BY MIN(t.date), t.uid_parent")
                                .arg(r.inRange(QStringLiteral("t.date")), r.books()),
                            [&](const RawRow& row) { vouchers << row.integer(0); }) < 0)
        return void(failed(r.out, QStringLiteral("the vouchers could not be read")));
    QHash<qint64, CashBook> books;
    if (c->forEachRow(QStringLiteral("SELECT id, type, id_mas FROM mbook ORDER BY id"), [&](const RawRow& row) {
            CashBook b;
            b.id = row.integer(0);
            const QString type = row.text(1).trimmed().toUpper();
            // Only the first letter of the type is kept as the kind of book, in upper case; an
            // empty type gives a null character.
            b.kind = type.isEmpty() ? QChar() : type.at(0);
            b.account = row.integer(2);
            books.insert(b.id, b);
        }) < 0)
        return void(failed(r.out, QStringLiteral("the books could not be read")));
    struct Account {
        QString name;
        qint64 book = 0;
    };
    QHash<qint64, Account> accounts;
    if (c->forEachRow(QStringLiteral("SELECT id, name, id_mbook FROM mas ORDER BY id"),
                      [&](const RawRow& row) { accounts.insert(row.integer(0), {row.text(1).trimmed(), row.integer(2)}); }) < 0)
        return void(failed(r.out, QStringLiteral("the accounts could not be read")));
    const int n = int(vouchers.size());
    r.out.documents = n;
    int done = 0;
    for (qint64 parent : vouchers) {
        ++done;
        bool skipped = false;
        // The voucher as stored now: a voucher saved meanwhile posts as saved, one that became a
        // contra or was removed posts nothing.
        const bool ok = c->inTransaction([&] {
            QVector<CashVoucher> rows;
            QVector<qint64> bookOf;
            const QString lock = QStringLiteral(
                "SELECT uid, id_mbook, id_mbrnch, id_mas, id_mas2, date, vn, amt, disc, intrs, commi, bcomm, tds, id_tdsac, id_discac, "
                "discvn, discnar, chqref, bank, desa, desb, des3, des4, id_magy, gst, igst, sgst, cgst, id_mstcat "
                "FROM tcbl WHERE uid_parent = %1 FOR UPDATE").arg(tin(parent));
            if (c->forEachRow(lock, [&](const RawRow& t) {
                    CashVoucher v;
                    v.uid = v.uidParent = t.integer(0);
                    bookOf << t.integer(1);
                    v.branch = t.integer(2);
                    v.account = t.integer(3);
                    v.second = t.integer(4);
                    v.date = QDate::fromString(t.text(5).trimmed(), QStringLiteral("yyyyMMdd"));
                    v.vn = t.integer(6);
                    // The sign of the stored amount tells receipt from payment and is then
                    // dropped: -500.00 becomes a payment of 500.00. The other amounts are passed
                    // on without their sign too.
                    const Decimal amt = t.decimal(7);
                    v.receipt = amt > Decimal();
                    v.amt = amt.abs();
                    v.disc = t.decimal(8).abs();
                    v.intr = t.decimal(9).abs();
                    v.commi = t.decimal(10).abs();
                    v.scheme = t.decimal(11).abs();
                    v.tds = t.decimal(12).abs();
                    v.tdsac = t.integer(13);
                    v.discac = t.integer(14);
                    v.discvn = t.integer(15);
                    v.discnar = t.text(16);
                    v.chqref = t.text(17);
                    v.bank = t.text(18);
                    for (int i = 0; i < 4; ++i) v.des[i] = t.text(19 + unsigned(i));
                    v.agency = t.integer(23);
                    v.gst = t.decimal(24).abs();
                    v.igst = t.decimal(25).abs();
                    v.sgst = t.decimal(26).abs();
                    v.cgst = t.decimal(27).abs();
                    v.gstType = t.integer(28);
                    rows << v;
                }) < 0)
                return false;
            // No row means the voucher was removed since the list, more than one that it became a
            // contra, and an unknown book was made after the books were read. Returning true ends
            // the transaction normally, as this is no failure.
            if (rows.size() != 1 || !books.contains(bookOf[0])) {
                skipped = true;
                return true;
            }
            CashVoucher& v = rows[0];
            const Account party = accounts.value(v.account);
            // Such a voucher gets no posting here, and cashOwner() denies it ownership by the same
            // test, so cleanup() removes its old rows. The two tests must change together.
            if (party.book == 1) {
                skipped = true;
                return true;
            }
            v.accountName = party.name;
            return postCashLedger(books.value(bookOf[0]), v, v.uid, QString(), CashPosting::Repost);
        });
        // The kind stops at the first failed voucher and leaves without cleanup(), so old rows
        // without an owner stay for a later run.
        if (!ok) {
            ++r.out.failed;
            r.out.stopped = true;
            return;
        }
        if (skipped) {
            ++r.out.skipped;
            continue;
        }
        ++r.out.posted;
        r.progress(r.caption(), done, n, r.out.posted);
    }
    // Bill-wise rows are looked at in one business type alone, and there just those numbered
    // INT.DUE; other orphaned bill-wise rows of these books are left standing. The result can be
    // dropped because a failure is already recorded in r.out.
    cleanup(r, cashOwner(r.range), ctx().busstype == 5, {QStringLiteral("SELECT uid FROM tcbl WHERE uid = %1 FOR UPDATE")},
            QStringLiteral(" AND x.bn = 'INT.DUE'"));
}

// ---- Journals -----------------------------------------------------------------------------

void journalKind(Run& r)
{
    Connection* c = db();
    struct Journal {
        qint64 uid, book;
        int lines;
    };
    QVector<Journal> journals;
    int lineCount = 0;
    if (!c || c->forEachRow(QStringLiteral("SELECT t.uid, t.id_mbook, COUNT(*) FROM tjll t JOIN mbook b ON b.id = t.id_mbook WHERE %1 AND %2 "
                                           "GROUP BY t.uid, t.id_mbook ORDER BY MIN(t.euid)")
                                .arg(r.inRange(QStringLiteral("t.date")), r.books()),
                            [&](const RawRow& row) {
                                journals.append({row.integer(0), row.integer(1), int(row.integer(2))});
                                // Progress is counted in journal lines, not journals: a journal of
                                // four lines moves it on by four, while documents and posted count
                                // journals.
                                lineCount += int(row.integer(2));
                            }) < 0)
        return void(failed(r.out, QStringLiteral("the journal lines could not be read")));
    QHash<qint64, QString> names;
    if (c->forEachRow(QStringLiteral("SELECT id, name FROM mas ORDER BY id"), [&](const RawRow& row) { names.insert(row.integer(0), row.text(1).trimmed()); }) < 0)
        return void(failed(r.out, QStringLiteral("the accounts could not be read")));
    const QString set = QStringLiteral("repostJrnl");
    r.out.documents = int(journals.size());
    int done = 0;
    for (const Journal& j : journals) {
        const bool ok = c->inTransaction([&] {
            // The journal's lines as stored now, locked; each keeps its rows under its own id.
            if (c->query(QStringLiteral("SELECT * FROM tjll WHERE uid = %1 AND id_mbook = %2 ORDER BY euid FOR UPDATE").arg(tin(j.uid), tin(j.book)), set) < 0)
                return false;
            ResultSet* rs1 = rs(set);
            // The journal was deleted after the list was read. Nothing is written, and its old
            // ledger rows are left to cleanup().
            if (!rs1 || rs1->rowCount() == 0) return true;
            rs1->go(1);
            // Date and voucher number are taken from the first line and used for the whole
            // journal.
            const QString date = rs1->text(QStringLiteral("date")).trimmed();
            const qint64 dvn = rs1->integer(QStringLiteral("dvn"));
            PostingRows post;
            post.balanceAsOne(0, j.book);
            for (const JournalLine& l : readJournalLines(rs1)) {
                // The old rows go before the amount is tested, so a line whose amount is now zero
                // loses its ledger row and gets no new one.
                post.deleteRows(l.id, j.book, true, false);
                if (!l.amt.isZero()) postJournalLine(post, l, l.id, j.book, date, dvn, names.value(l.account));
            }
            // The rows are sent together with the end of the transaction, so no further write may
            // follow send() in this block.
            post.endsLevel();
            return post.send();
        });
        // The result set is released before the outcome is looked at, so that the failure path
        // does not leave it open.
        unUSE(set);
        if (!ok) {
            ++r.out.failed;
            r.out.stopped = true;
            return;
        }
        ++r.out.posted;
        done += j.lines;
        r.progress(r.caption(), done, lineCount, done);
    }
    // A ledger row of a journal carries the line's euid as its uid, not the uid of the journal, so
    // both the owner test and the lock go by euid.
    cleanup(r, QStringLiteral("EXISTS (SELECT 1 FROM tjll j WHERE j.euid = x.uid AND j.id_mbook = x.id_mbook AND j.date BETWEEN %1)").arg(r.range),
            false, {QStringLiteral("SELECT euid FROM tjll WHERE euid = %1 FOR UPDATE")});
}

// ---- Documents through the posting program -------------------------------------------------

struct Target {
    qint64 uid, book;
    QString caption;
};

// The headers of a family that the kind owns: in its books, posting, with its selection.
QString docsOf(const Run& r, const QString& h)
{
    // Used both to list the documents to post and, in postingKind(), to decide which ledger rows
    // still have an owner. A header that falls out of this condition is no longer posted and its
    // old rows become orphans, so the two uses have to share one text.
    return QStringLiteral("FROM %1 h JOIN mbook b ON b.id = h.id_mbook WHERE %2 AND b.notpost = 0 AND %3%4")
        .arg(h, r.inRange(QStringLiteral("h.date")), r.books(), QString::fromLatin1(r.kind.selection));
}

// One pass over a family: the headers `docs` (SQL from "FROM") listed in their order with the
// books and the accounts, once; every target then read under its lock, as it is stored now (a
// document saved since the list posts as saved), and handed to the posting program inside its
// own transaction. With no `targets` the listed headers are the targets, in their order.
bool pass(Run& r, const RepostFamily& fam, const QString& docs, const QString& order, QVector<Target> targets, bool all)
{
    const QString h = table(fam.h), h2 = table(fam.h2);
    // A family whose header table the catalogue lacks is nothing to do, not a failure, and the
    // caller goes on to the next one.
    if (h.isEmpty()) return true;
    Connection* c = db();
    if (!c) return failed(r.out, QStringLiteral("the documents could not be read"));
    // Ledger rows of the documents for the completeness test of the sales.
    const bool testWhole = r.kind.skipWhole && !r.opt.fresh;
    // The order of these statements fixes the result numbers in the switch below: 0 headers, 1
    // books, 2 accounts and, when asked for, 3 ledger sums. A statement put in between would send
    // its rows to the wrong case.
    QStringList reads{QStringLiteral("SELECT h.uid, h.id_mbook %1 ORDER BY %2").arg(docs, order),
                      QStringLiteral("SELECT id, book, bktype, notpost, retbus FROM mbook"),
                      QStringLiteral("SELECT id, name, outvw, id_magt FROM mas")};
    if (testWhole)
        reads << QStringLiteral("SELECT z.uid, z.id_mbook, COUNT(*), SUM(z.amt) FROM zlgr z WHERE z.uid IN (SELECT h.uid %1) "
                                "GROUP BY z.uid, z.id_mbook")
                     .arg(docs);
    QHash<qint64, qint64> listed;   // each listed header's book
    QHash<qint64, PostingBook> books;
    QHash<qint64, PostingAccount> accounts;
    QHash<QPair<qint64, qint64>, QPair<int, Decimal>> whole;
    const QString caption = r.caption();
    const auto readBook = [&](const RawRow& x) {
        books.insert(x.integer(0), {x.text(1).trimmed().toUpper(), x.integer(2), x.integer(3) == 1, x.integer(4) == 1});
    };
    if (c->forEachRow(reads.join(QStringLiteral("; ")), [&](const RawRow& x) {
            switch (x.result) {
            case 0:
                listed.insert(x.integer(0), x.integer(1));
                // The list is turned into targets only when the caller brought none of its own;
                // otherwise it serves just to check that a target still exists.
                if (all) targets.append({x.integer(0), x.integer(1), caption});
                break;
            case 1:
                readBook(x);
                break;
            case 2:
                accounts.insert(x.integer(0), {true, x.text(1).trimmed(), x.integer(2) == 1, x.integer(3)});
                break;
            default:
                whole.insert({x.integer(0), x.integer(1)}, {int(x.integer(2)), x.decimal(3)});
            }
        }) < 0)
        return failed(r.out, QStringLiteral("the documents could not be read"));
    // Each document is read as it is locked, in a statement the server prepares once a pass:
    // what the posting reads of the header and its summary rows, with the ids of its bill-wise
    // rows, which the posting keeps without reading them again. It locks the summary rows with
    // the header, as a save that writes them holds the header first.
    const QString rowsOf = QStringLiteral("zav_repost_rows");
    QString from = QStringLiteral(" FROM %1 h").arg(h);
    if (!h2.isEmpty()) from += QStringLiteral(" LEFT JOIN %1 s ON s.uid = h.uid").arg(h2);
    // The first two columns are the id and key of a bill-wise row, and the document's own columns
    // follow. Both joins are outer ones, so a header without summary or bill-wise rows is still
    // found. The two multiply: two summary rows and three bill-wise rows come back as six.
    const QString lock = QStringLiteral("SELECT o.euid, %1, %2%3 LEFT JOIN olgr o ON o.uid = h.uid AND o.id_mbook = h.id_mbook WHERE h.uid = ? FOR UPDATE")
                             .arg(PostingRows::billKeySql(QStringLiteral("o")), PostingDocument::columns(h, h2), from);
    // The statement is handed over as a quoted text and stays with the session under this name,
    // which is why it is deallocated after the loop.
    if (c->exec(QStringLiteral("PREPARE %1 FROM %2").arg(rowsOf, sqlq(lock))) < 0)
        return failed(r.out, QStringLiteral("the documents could not be read"));
    // Reads the result set that runRepostKind() has loaded or found, so pass() depends on being
    // called from there.
    const QVector<PostingCategory> categories = postingCategories(PostingInput().stc);
    PostingInput in;
    in.invflh = h;
    in.invflh2 = h2;
    in.invflhcalc = table(fam.calc);
    in.recreatelgr = true;
    // The posting gets the address of the map, not a copy made here, so a book added to it inside
    // the loop is there when the document is posted.
    in.books = &books;
    in.accounts = &accounts;
    in.categories = &categories;
    in.withinCaller = true;
    // The posting is the last step of each document's transaction.
    in.endsCaller = true;
    const int n = int(targets.size());
    // Added up rather than set, because a kind with two families, such as the supplier notes, runs
    // this once for each.
    r.out.documents += n;
    bool go = true;
    int posted = 0;
    PostingDocument doc;
    std::map<qint64, QString> bills;
    for (int i = 0; i < n && go; ++i) {
        const Target& t = targets[i];
        if (testWhole) {
            const auto had = whole.value({t.uid, t.book});
            // Lines of 1050.00, -1000.00 and -50.00 sum to zero, so the invoice counts as
            // completely posted and is skipped. One with no lines, or with a remainder, is posted
            // again.
            if (had.first > 0 && had.second.isZero()) {
                ++r.out.skipped;
                continue;
            }
        }
        // Happens to targets given by the caller, when the invoice was deleted or moved out of the
        // range after they were chosen.
        if (!listed.contains(t.uid)) {
            ++r.out.skipped;
            continue;
        }
        bool gone = false;
        int qr = 0;
        const bool ok = c->inTransaction([&] {
            // Both containers are shared by all turns of the loop, so without clearing them one
            // document would be posted with rows of the one before.
            doc.clear();
            bills.clear();
            if (c->forEachRow(QStringLiteral("EXECUTE %1 USING %2").arg(rowsOf, tin(t.uid)), [&](const RawRow& x) {
                    doc.add(x);
                    // The joins repeat a bill-wise row once per summary row; try_emplace keeps the
                    // first and ignores the rest. A null id means the document has no bill-wise
                    // rows.
                    if (!x.isNull(0)) bills.try_emplace(x.integer(0), x.text(1));
                }) < 0)
                return false;
            if (!doc.found) {
                gone = true;
                return true;
            }
            // A book made since the list is read on its own.
            if (!books.contains(doc.header.book) &&
                c->forEachRow(QStringLiteral("SELECT id, book, bktype, notpost, retbus FROM mbook WHERE id = %1").arg(tin(doc.header.book)),
                              readBook) < 0)
                return false;
            in.document = &doc;
            in.bk1 = books.value(doc.header.book).code;
            PostingRows::BillRows read;
            read.reserve(qsizetype(bills.size()));
            // The map is sorted by id, which gives the euid order PostingRows expects. An empty
            // list is passed on too and says that there are no old rows.
            for (const auto& [euid, key] : bills) read.append({euid, key});
            in.billRows = std::move(read);
            farepl(t.uid, in, qr);
            // farepl() reports through qr; a negative value makes the transaction fail, and
            // nothing of this document stays.
            return qr >= 0;
        });
        if (gone) {
            ++r.out.skipped;
            continue;
        }
        if (!ok) {
            ++r.out.failed;
            // Kinds without this flag go on to the next document, which is possible because each
            // has its own transaction. The loop ends by the flag rather than a return so that the
            // prepared statement is still released.
            if (r.kind.stopOnFailure) {
                r.out.stopped = true;
                go = false;
            }
            continue;
        }
        ++r.out.posted;
        r.progress(t.caption, i + 1, n, ++posted);
    }
    (void)c->exec(QStringLiteral("DEALLOCATE PREPARE ") + rowsOf);
    return go;
}

void postingKind(Run& r)
{
    QStringList owners, locks;
    for (const RepostFamily& f0 : r.kind.families) {
        // In trading mode the purchase kinds all read the one purchase family, whatever their row
        // in the table names.
        const RepostFamily f = r.kind.purchase && ctx().cmpsoftmode == 2 ? kPurchase : f0;
        const QString h = table(f.h);
        if (h.isEmpty()) continue;
        owners << QStringLiteral("EXISTS (SELECT 1 %1 AND h.uid = x.uid AND h.id_mbook = x.id_mbook)").arg(docsOf(r, h));
        // The second argument puts a literal placeholder back into the text, giving for example
        // SELECT uid FROM tslsh WHERE uid = %1 FOR UPDATE. cleanup() fills in the uid later.
        locks << QStringLiteral("SELECT uid FROM %1 WHERE uid = %2 FOR UPDATE").arg(h, QStringLiteral("%1"));
        // The bill number is stored as text; cast to a number, bill 9 is posted before bill 10 on
        // the same day. A pass that stopped returns before cleanup(), so no old rows are removed
        // after a broken run.
        if (!pass(r, f, docsOf(r, h), QStringLiteral("h.date, CAST(h.bn AS UNSIGNED), h.uid"), {}, true)) return;
    }
    // Sales without "fresh" test each document instead of clearing the range.
    if (r.kind.skipWhole && !r.opt.fresh) return;
    // A ledger row is kept when at least one family still has its header. With no header table
    // found at all, FALSE leaves the rows of the range without an owner.
    cleanup(r, owners.isEmpty() ? QStringLiteral("FALSE") : owners.join(QStringLiteral(" OR ")), false, locks);
}

// ---- TDS challans -------------------------------------------------------------------------

void tdsKind(Run& r)
{
    QVector<qint64> challans;
    Connection* c = db();
    if (!c || c->forEachRow(QStringLiteral("SELECT uid FROM tdsh WHERE %1 ORDER BY uid").arg(r.inRange(QStringLiteral("date"))),
                            [&](const RawRow& row) { challans << row.integer(0); }) < 0)
        return void(failed(r.out, QStringLiteral("the challans could not be read")));
    r.out.documents = int(challans.size());
    for (qint64 uid : challans) {
        // A challan that fails is counted and the next one is tried; the clean-up runs in either
        // case. It covers bill-wise rows as well, unlike that of the journals.
        if (c->inTransaction([&] { return tdspost2(uid); })) ++r.out.posted;
        else ++r.out.failed;
    }
    cleanup(r, QStringLiteral("EXISTS (SELECT 1 FROM tdsh t WHERE t.uid = x.uid AND t.date BETWEEN %1)").arg(r.range), true,
            {QStringLiteral("SELECT uid FROM tdsh WHERE uid = %1 FOR UPDATE")});
}

// ---- Missing sales ------------------------------------------------------------------------

void missingKind(Run& r)
{
    Connection* c = db();
    // One selection serves both halves of the union: invoices without ledger rows, and invoices
    // without bill-wise rows.
    const QString sales = QStringLiteral("FROM tslsh h JOIN mbook b ON b.id = h.id_mbook LEFT JOIN mas m ON m.id = h.id_mas WHERE %1 AND b.type = 'S'")
                              .arg(r.inRange(QStringLiteral("h.date")));
    const QString cols = QStringLiteral("SELECT h.uid, h.id_mbook, h.id_mas, %1, h.date, h.bn, h.netamt, m.name, m.city, m.outvw ");
    QString olgrFrom;
    // With this setting on, invoices dated before OSDATE are not reported for lacking bill-wise
    // rows. The ledger half of the query has no such limit.
    if (setting(QStringLiteral("OSDATEEFF")).toBool()) {
        olgrFrom = QStringLiteral(" AND h.date >= ") + sqlq(date8(setting(QStringLiteral("OSDATE")).toDate()));
    }
    // The numbers in ORDER BY are column places: date, bill number, uid, then the part in
    // descending order, so that Zlgr comes ahead of Olgr for one invoice. An invoice lacking both
    // appears twice.
    const QString sql =
        cols.arg(QStringLiteral("'Zlgr'")) + sales +
        QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM zlgr z JOIN mbook zb ON zb.id = z.id_mbook WHERE zb.type = 'S' AND zb.notpost = 0 "
                       "AND z.uid = h.uid AND z.id_mbook = h.id_mbook) UNION ALL ") +
        cols.arg(QStringLiteral("'Olgr'")) + sales +
        QStringLiteral(" AND b.notpost = 0%1 AND NOT EXISTS (SELECT 1 FROM olgr o JOIN mbook ob ON ob.id = o.id_mbook WHERE ob.type = 'S' "
                       "AND ob.notpost = 0 AND o.uid = h.uid AND o.id_mbook = h.id_mbook) ORDER BY 5, 6, 1, 4 DESC").arg(olgrFrom);
    QVector<MissingSale> found;
    if (!c || c->forEachRow(sql, [&](const RawRow& x) {
            MissingSale m;
            m.uid = x.integer(0);
            m.book = x.integer(1);
            m.party = x.integer(2);
            m.part = x.text(3);
            m.date8 = x.text(4).trimmed();
            m.bn = x.text(5).trimmed();
            m.netamt = x.decimal(6);
            m.partyName = x.text(7).trimmed();
            m.city = x.text(8).trimmed();
            m.billWise = x.integer(9) == 1;
            found << m;
        }) < 0)
        return void(failed(r.out, QStringLiteral("the invoices could not be read")));
    if (found.isEmpty()) return;
    // The caller sees the list as it was found, before the first of these invoices is posted.
    if (r.opt.missingFound) r.opt.missingFound(found);
    QVector<Target> targets;
    // The caption names the part that was missing, but the posting program handles the whole
    // invoice either way.
    for (const MissingSale& m : found)
        targets.append({m.uid, m.book, r.caption() + (m.part == u"Zlgr" ? QStringLiteral("Ledger") : QStringLiteral("Out standing")) +
                                           QStringLiteral("...")});
    // The selection here just confirms that the targets still exist; their own order decides the
    // posting. No clean-up follows, since this kind looks for absent rows and not for surplus
    // ones.
    pass(r, kSales, QStringLiteral("FROM tslsh h JOIN mbook b ON b.id = h.id_mbook WHERE %1 AND b.type = 'S'").arg(r.inRange(QStringLiteral("h.date"))),
         QStringLiteral("h.date, h.uid"), targets, false);
}

} // namespace

const QVector<RepostKindRow>& repostKinds() { return kKinds; }

const RepostKindRow& repostKind(RepostKind kind)
{
    for (const RepostKindRow& k : kKinds)
        if (k.kind == kind) return k;
    // The last row of the table has no routine, so runRepostKind() does nothing for a kind that is
    // not listed. A row added after it would become the fallback.
    return kKinds.last();
}

RepostResult runRepostKind(const RepostKindRow& kind, const RepostOptions& options)
{
    Run r{kind, options, {}, QStringLiteral("%1 AND %2").arg(sqlq(options.from8.trimmed()), sqlq(options.upto8.trimmed()))};
    if (!kind.enabled || kind.routine == R::None) return r.out;
    // The tax categories, once for the kind unless the caller holds them.
    const QString stc = PostingInput().stc;
    // A caller that runs several kinds can load the categories once beforehand. They are released
    // below only when loaded here, otherwise the caller's next kind would find them gone.
    const bool ownStc = !rs(stc);
    if (ownStc && loadPostingCategories(stc) < 0) {
        failed(r.out, QStringLiteral("the tax categories could not be read"));
        return r.out;
    }
    switch (kind.routine) {
    case R::CashBank: cashKind(r); break;
    case R::Journal: journalKind(r); break;
    case R::Posting: postingKind(r); break;
    case R::TdsChallans: tdsKind(r); break;
    case R::MissingSales: missingKind(r); break;
    case R::None: break;
    }
    if (ownStc) unUSE(stc);
    return r.out;
}

RepostResult repostInventory(RepostKind kind, const QString& from8, const QString& upto8, bool fresh,
                             const std::function<void(int, int)>& progress)
{
    RepostOptions o;
    o.from8 = from8;
    o.upto8 = upto8;
    o.fresh = fresh;
    // The callback is held by reference, which is enough because the run ends before this function
    // returns. Caption and posted count are dropped, leaving the position and the total.
    if (progress) o.progress = [&](const QString&, int done, int count, int) { progress(done, count); };
    return runRepostKind(repostKind(kind), o);
}
