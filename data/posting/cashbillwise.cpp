/*
 * Turns what the bill-to-bill window leaves behind into stored rows: the voucher's bill-wise rows,
 * ledger rows for the adjustment accounts and a back-dated journal. Before saving, the other
 * public functions read and change the adjustment set and the back-dated table and fill the
 * narration lines. At saving, saveCashBillWise runs its steps in a fixed order, because the
 * adjustment accounts are summed from the olgr rows written just before. A step that fails shows
 * its message or passes the failure up as false, and the later steps do not run.
 */
#include "cashbillwise.h"
#include "allowanceexport.h"
#include "billdue.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "numbers.h"
#include "postrows.h"
#include "querybuilder.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include "tempfiles.h"
#include <cstdio>

namespace {

const QString kBwError2 = QStringLiteral("ZAV::Error");
// The save's working copies of the adjustment set and of the back-dated table.
const QString kRows = QStringLiteral("cbAdjRows");
const QString kBackRows = QStringLiteral("cbBackRows");

Connection* bwCompany() { return Connection::get(ctx().compcn); }
bool bwOn(const char* name) { return setting(QLatin1String(name)).toBool(); }
qint64 bwAccount(const char* name) { return setting(QLatin1String(name)).toInt(); }

// The result is false whatever the message, so a caller can write `return bwFailed(...)` or `ok ||
// bwFailed(...)`. The connection's last error goes to stderr alone.
bool bwFailed(const QString& message, const QString& title = msg::kError)
{
    Connection* c = bwCompany();
    std::fprintf(stderr, "cash voucher bill-wise: %s %s\n", qPrintable(message), c ? qPrintable(c->lastError()) : "");
    msg::error(message, title);
    return false;
}

// A fresh copy of `source` (or an empty set of the olgr layout when it is not open).
bool bwCopySet(const QString& source, const QString& copy) { return copyBillSet(source, copy); }

Decimal bwCell(ResultSet* r, const char* col) { return r->num(QLatin1String(col)).rounded(2); }

QString bwName(qint64 account)
{
    Connection* c = bwCompany();
    return c ? c->scalar(QStringLiteral("SELECT name FROM mas WHERE id=%1").arg(idText(account))).toString().trimmed() : QString();
}

// The voucher's bill-wise rows from the copy of its adjustment set.
bool writeBillRows(const CashBook& book, const CashVoucher& v, qint64 uid)
{
    if (!bwCopySet(v.idf1, kRows)) return bwFailed(QStringLiteral("Error updating Bill to Bill Entry"), kBwError2);
    BillRowStamp stamp;
    stamp.uid = uid;
    stamp.book = book.id;
    stamp.branch = v.branch;
    stamp.agent = v.agent;
    stamp.party = v.account;
    stamp.date8 = date8(v.date);
    const bool ok = toBillRows(kRows, EmptyRowRule::CashBank, stamp) && CursorToMysql(kRows, QStringLiteral("olgr")) >= 0;
    unUSE(kRows);
    return ok || bwFailed(QStringLiteral("Error updating Bill to Bill Entry"), kBwError2);
}

// With OSMULTIACS the discount goes to the adjustment accounts the window spread it over.
bool postAdjustmentAccounts(const CashBook& book, const CashVoucher& v, qint64 uid)
{
    Connection* c = bwCompany();
    // The sign follows the voucher. A receipt with a discount of 100 posts +100 to the party and,
    // say, -60 and -40 to two accounts; a payment turns the signs round. The rows cancel out when
    // the spread amounts add up to v.disc.
    const Decimal d = v.receipt ? v.disc : -v.disc;
    PostingRows p;
    cashLedgerValues(p, book, v, uid);
    p.set(QStringLiteral("entidx1"), 2);
    // The lines of the voucher's ledger row written just before, moved down one line.
    QString before[3];
    (void)c->forEachRow(QStringLiteral("SELECT desa, desb, des3 FROM zlgr WHERE uid=%1 AND id_mbook=%2 ORDER BY euid DESC LIMIT 1")
                            .arg(idText(uid), idText(book.id)),
                        [&](const RawRow& r) {
                            for (int i = 0; i < 3; ++i) before[i] = QString::fromUtf8(r.bytes(i));
                        });
    p.set(QStringLiteral("desa1"), QStringLiteral("DISCOUNT AND AJUSTMENT"))
        .set(QStringLiteral("desb1"), before[0])
        .set(QStringLiteral("des31"), before[1])
        .set(QStringLiteral("des41"), before[2])
        .set(QStringLiteral("disclgr1"), d);
    p.ledger(v.account, d, {}, QStringLiteral("Error in Posting Ledger Discount"));
    QStringList pairs;
    for (const char* x : {"a", "b", "c", "d", "e"})
        pairs << QStringLiteral("SELECT id_mas_adj%1 AS ac, adjamt%1 AS amt FROM olgr WHERE uid=%2 AND id_mbook=%3")
                     .arg(QLatin1String(x), idText(uid), idText(book.id));
    // UNION ALL keeps two bills with the same account and amount apart, where a plain UNION would
    // count them once. An account with 30 in pair a and 20 in pair c posts once with 50, and a sum
    // of 0 posts nothing.
    const QString sums = QStringLiteral("SELECT ac, CAST(SUM(amt) AS CHAR) FROM (%1) p WHERE amt<>0 GROUP BY ac HAVING SUM(amt)<>0 ORDER BY ac")
                             .arg(pairs.join(QStringLiteral(" UNION ALL ")));
    QVector<QPair<qint64, Decimal>> accounts;
    // The sum travels as text and is parsed into a Decimal, so no floating-point step can change
    // the cents.
    if (c->forEachRow(sums, [&](const RawRow& r) {
            accounts.append({r.integer(0), Decimal::fromString(QString::fromLatin1(r.bytes(1)))});
        }) < 0)
        return bwFailed(QStringLiteral("Error in Posting Ledger of Party Discount"));
    const QString party = v.accountName.trimmed().isEmpty() ? bwName(v.account) : v.accountName.trimmed();
    p.set(QStringLiteral("desa1"), party).set(QStringLiteral("desb1"), QString()).set(QStringLiteral("des31"), QString());
    p.set(QStringLiteral("des41"), QString()).set(QStringLiteral("disclgr1"), Decimal());
    for (const auto& [account, amt] : accounts)
        p.ledger(account, v.receipt ? -amt : amt, {}, QStringLiteral("Error in Posting Ledger of Party Discount"));
    return p.send();
}

// The old journal of an edited voucher: its lines' bill-wise and ledger rows, then its lines.
bool deleteOldJournal(qint64 link)
{
    Connection* c = bwCompany();
    // A journal is the group of tjll lines sharing one uid, and its olgr and zlgr rows are found
    // through the lines' euid. The tjll lines must go last: without them the subquery finds
    // nothing and the other rows stay behind.
    const QString lines = QStringLiteral("(id_mbook, uid) IN (SELECT id_mbook, euid FROM tjll WHERE uid=%1)").arg(idText(link));
    const QString sql = QStringLiteral("DELETE FROM olgr WHERE %1;DELETE FROM zlgr WHERE %1;DELETE FROM tjll WHERE uid=%2").arg(lines, idText(link));
    return c->exec(sql) >= 0 || bwFailed(QStringLiteral("Error deleteing old JOURNAL Entry"), kBwError2);
}

// A line is used twice, for its tjll row and then for its ledger row. A positive amount is a
// credit, a negative one a debit; tdsac is set on the TDS line alone.
struct JournalLine {
    qint64 account = 0;
    Decimal amt;
    QString des[4];
    qint64 tdsac = 0;
};

// The back-dated journal in the "J01" book from the copy of the back-dated table; its identity
// into `journalUid`.
bool writeBackDatedJournal(const CashBook& book, const CashVoucher& v, qint64 voucherUid, qint64& journalUid)
{
    Connection* c = bwCompany();
    // The lowest id wins when several books are called J01. No such book gives 0, which stops the
    // journal before any of its rows is written.
    const qint64 jbook = c->scalar(QStringLiteral("SELECT id FROM mbook WHERE TRIM(book)='J01' ORDER BY id LIMIT 1")).toLongLong();
    if (jbook <= 0) return bwFailed(kNoJournalBook);
    ResultSet* t = rs(kBackRows);
    Decimal D, I, T, S, P;
    QString postDate;
    // Besides adding up the totals, this pass moves a row's four allowances into its amt and
    // clears them. The passes further down rely on that amt.
    for (t->first(); !t->eof(); t->skip()) {
        const Decimal disc = bwCell(t, "disc"), intr = bwCell(t, "intr"), tds = bwCell(t, "tds"), scheme = bwCell(t, "bcomm");
        D += disc;
        I += intr;
        T += tds;
        S += scheme;
        // Interest runs against the other three: discount 100, interest 20, TDS 5 and scheme 10
        // give 100 - 20 + 5 + 10 = 95.
        const Decimal amt = disc - intr + tds + scheme;
        P += amt;
        if (postDate.isEmpty()) postDate = t->text(QStringLiteral("date")).trimmed();
        t->setValue(QStringLiteral("amt"), QVariant::fromValue(amt));
        for (const char* col : {"disc", "intr", "tds", "bcomm"}) t->setValue(QLatin1String(col), 0);
    }
    if (postDate.isEmpty()) postDate = date8(backDatePostingDate(v.date));
    QString narration;
    // The totals are signed, so allowances that cancel out across bills, such as 10 and -10, leave
    // neither a word here nor a counter line below.
    if (!D.isZero()) narration += QStringLiteral("DISCOUNT A/C ");
    if (!I.isZero()) narration += QStringLiteral("INTEREST A/C ");
    if (!T.isZero()) narration += QStringLiteral("TDS A/C ");
    if (!S.isZero()) narration += QStringLiteral("SCHEME A/C ");
    const QString party = v.accountName.trimmed().isEmpty() ? bwName(v.account) : v.accountName.trimmed();
    const bool r = v.receipt;
    QVector<JournalLine> lines;
    // The party has to be the first line: its id becomes the uid of the whole journal, and the
    // insert loop chooses its error text by this position.
    lines.append({v.account, P, {narration, v.des[0], v.des[1], v.des[2]}, 0});
    const qint64 discAc = bwOn("DISREMPOST") ? bwAccount("DISREMAC") : bwAccount(r ? "cddiscr" : "cddisc");
    auto counter = [&](const Decimal& total, qint64 account, const Decimal& amt, qint64 tdsac = 0) {
        if (!total.isZero()) lines.append({account, amt, {party, {}, {}, {}}, tdsac});
    };
    // The signs come from the voucher's side, not from the totals. On a receipt with the figures
    // above, the party's +95 meets -100, -10, +20 and -5, which add up to 0. On a payment the
    // signs turn round, so the lines balance when the set holds its allowances as negative
    // amounts.
    counter(D, discAc, r ? -D.abs() : D.abs());
    counter(S, bwAccount("cdBcomm"), r ? -S.abs() : S.abs());
    counter(I, bwAccount(r ? "cdintr" : "cdintrp"), r ? I.abs() : -I.abs());
    counter(T, v.tdsac, r ? -T.abs() : T.abs(), v.tdsac);

    journalUid = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const JournalLine& l = lines.at(i);
        const QString failText = i == 0 ? QStringLiteral("Error in Back Date Posting Ledger of Party")
                                        : QStringLiteral("Error in Back Date Posting Ledger of Discount");
        ValueBag b;
        b.set(QStringLiteral("id_mbook1"), jbook).set(QStringLiteral("id_mbrnch1"), v.branch).set(QStringLiteral("date1"), postDate);
        b.set(QStringLiteral("dvn1"), v.dvn).set(QStringLiteral("vn1"), 0).set(QStringLiteral("id_magt1"), v.agent);
        b.set(QStringLiteral("uid_tcbl1"), voucherUid).set(QStringLiteral("igtrnintcs1"), v.tcsIgnore);
        for (const char* zero : {"disc1", "intrs1", "tds1", "bcomm1", "id_discac1", "copy1"}) b.set(QLatin1String(zero), 0);
        b.set(QStringLiteral("id_tdsac1"), l.tdsac).set(QStringLiteral("uid1"), journalUid);
        b.set(QStringLiteral("id_mas1"), l.account).set(QStringLiteral("amt1"), l.amt);
        b.set(QStringLiteral("cd1"), l.amt > Decimal() ? QStringLiteral("C") : QStringLiteral("D"));
        b.set(QStringLiteral("desa1"), l.des[0]).set(QStringLiteral("desb1"), l.des[1]);
        b.set(QStringLiteral("des31"), l.des[2]).set(QStringLiteral("des41"), l.des[3]);
        const StmtResult s = qry_tjllinsert(b, kQueryBuilder);
        const qint64 id = s.ok() ? c->insertGetId(s.sqlquery) : -1;
        if (id <= 0) return bwFailed(failText);
        if (i == 0) {
            journalUid = id;
            // The first line is inserted with uid 0, since its euid is not known before the
            // insert, and is pointed at itself here. The following lines carry this id from the
            // start, and deleteOldJournal later finds the journal by it.
            if (c->exec(QStringLiteral("UPDATE tjll SET uid=%1 WHERE euid=%1").arg(idText(id))) < 0 || c->affectedRows() != 1)
                return bwFailed(QStringLiteral("Error Update Back Date Journal Parrent ID"));
        }
    }

    // The bills' back-dated rows under the journal.
    for (int i = t->rowCount(); i >= 1; --i) {
        // Running from the last row up, a deletion cannot shift the numbers of rows still to be
        // visited. Rows that net to 0 are dropped, for example discount 20 against interest 20.
        t->go(i);
        if (bwCell(t, "amt").isZero()) t->deleteRow();
    }
    for (t->first(); !t->eof(); t->skip()) {
        const Decimal amt = bwCell(t, "amt");
        // The J01 book and the first line's euid form the key by which deleteOldJournal finds
        // these rows again; the ledger rows below use the same pair.
        t->setValue(QStringLiteral("uid"), journalUid);
        t->setValue(QStringLiteral("id_mbook"), jbook);
        t->setValue(QStringLiteral("recamt"), 0);
        t->setValue(QStringLiteral("id_magt"), v.agent);
        t->setValue(QStringLiteral("id_mas"), v.account);
        t->setValue(QStringLiteral("id_mbrnch"), v.branch);
        t->setValue(QStringLiteral("cd"), amt.isNegative() ? QStringLiteral("D") : QStringLiteral("C"));
    }
    if (CursorToMysql(kBackRows, QStringLiteral("olgr")) < 0) return bwFailed(QStringLiteral("Error updating Back Date Bill to Bill Entry"), kBwError2);

    // Its ledger rows, which balance like every posting.
    PostingRows p;
    p.set(QStringLiteral("uid1"), journalUid).set(QStringLiteral("date1"), postDate).set(QStringLiteral("vn1"), 0);
    p.set(QStringLiteral("bn1"), QString()).set(QStringLiteral("chqnar1"), cashSaveNarration(book, v)).set(QStringLiteral("disclgr1"), Decimal());
    p.set(QStringLiteral("entidx1"), 2).set(QStringLiteral("id_pstbook1"), 0).set(QStringLiteral("uid_pstunq1"), 0);
    p.set(QStringLiteral("id_mbook1"), jbook).set(QStringLiteral("id_mbrnch1"), v.branch);
    for (const JournalLine& l : lines) {
        p.set(QStringLiteral("desa1"), l.des[0]).set(QStringLiteral("desb1"), l.des[1]);
        p.set(QStringLiteral("des31"), l.des[2]).set(QStringLiteral("des41"), l.des[3]);
        p.ledger(l.account, l.amt, {}, QStringLiteral("Error in Back Date Journal Posting"));
    }
    return p.send();
}

// The back-dated allowances: the old journal of an edit removed, then a new journal, or the
// export to the older installation.
bool backDatedAllowances(const CashBook& book, const CashVoucher& v, qint64 uid)
{
    Connection* c = bwCompany();
    // The old journal goes even when the edited voucher has no back-dated rows left.
    if (!v.isNew() && v.uidJrnl > 0 && !deleteOldJournal(v.uidJrnl)) return false;
    // Stays 0 when there are no rows or when they are exported, and the update at the end then
    // stores 0 as the voucher's link.
    qint64 journalUid = 0;
    if (!bwCopySet(v.didf, kBackRows)) return bwFailed(QStringLiteral("Error updating Back Date Bill to Bill Entry"), kBwError2);
    ResultSet* t = rs(kBackRows);
    bool ok = true;
    if (t->rowCount() > 0) {
        const bool toOldInstallation = bwOn("BRELIKEXP") && !setting(QStringLiteral("OLDDPATH")).toText().trimmed().isEmpty();
        ok = toOldInstallation ? exportBackDatedAllowances(kBackRows, book, v, uid) : writeBackDatedJournal(book, v, uid, journalUid);
    }
    // Closed before the result is tested, so a failed write does not leave the working copy open.
    unUSE(kBackRows);
    if (!ok) return false;
    // The voucher's row links its journal (none now: a former link is cleared).
    return c->exec(QStringLiteral("UPDATE tcbl SET uid_jrnl=%1 WHERE uid=%2").arg(idText(journalUid), idText(uid))) >= 0;
}

} // namespace

// The bill numbers, billsTotal and oldBill look at rows with a recamt, while the allowance totals
// take in the other rows too. The set is put back on the row it stood on, since the caller may be
// showing it.
AdjustmentWalk walkAdjustment(const QString& setName, bool receipt, const QDate& yearStart)
{
    AdjustmentWalk w;
    ResultSet* set = rs(setName);
    if (!set) return w;
    const QString start = date8(yearStart);
    QStringList bills;
    const int keep = set->recno();
    for (set->first(); !set->eof(); set->skip()) {
        const Decimal rec = bwCell(set, "recamt"), amt = bwCell(set, "amt");
        const Decimal disc = bwCell(set, "disc"), intr = bwCell(set, "intr"), tds = bwCell(set, "tds");
        if (!rec.isZero()) {
            bills << set->text(QStringLiteral("bn")).trimmed();
            // On a receipt the open amounts that count are the negative ones: amt -1000 adds 1000
            // and amt 300 adds nothing. A payment counts the positive ones.
            if (receipt ? amt.isNegative() : amt > Decimal()) w.billsTotal += amt.abs();
            // Both sides are eight-character dates with the year first, so comparing the text
            // compares the dates: "20240331" comes before "20240401" and marks an old bill.
            if ((!disc.isZero() || !intr.isZero() || !tds.isZero()) && set->text(QStringLiteral("bndt")).trimmed() < start) w.oldBill = true;
        }
        w.disc += disc;
        w.intr += intr;
        w.tds += tds;
        w.scheme += bwCell(set, "bcomm");
    }
    set->go(keep);
    w.bills = bills.join(QStringLiteral(", "));
    return w;
}

QString discountText(const Decimal& disc, const Decimal& billsTotal)
{
    // The test also guards the division. A discount of 50 on bills of 2500 gives 50 * 100 / 2500 =
    // 2, shown as "Dis:2.00%".
    if (disc.isZero() || billsTotal.isZero()) return {};
    return QStringLiteral("Dis:") + (disc * Decimal(100) / billsTotal).rounded(2).toString(2) + u'%';
}

// January to March belong to the year begun the April before: 15 February 2024 gives 1 April 2023,
// while 1 April 2024 gives itself.
QDate financialYearStart(const QDate& d) { return QDate(d.month() >= 4 ? d.year() : d.year() - 1, 4, 1); }

QDate backDatePostingDate(const QDate& voucherDate)
{
    // Without the setting, a voucher of 15 May 2024 posts back on 31 March 2024.
    return bwOn("DISREMPOST") ? voucherDate : financialYearStart(voucherDate).addDays(-1);
}

bool emptyBackTable(const QString& backSet)
{
    if (ResultSet* t = rs(backSet)) return t->zap();
    return creatCursor(backSet, QStringLiteral("olgr"));
}

bool moveAllowancesBack(const QString& setName, const QString& backSet, const QDate& postDate)
{
    // The copy must be made before the loop below clears the allowances, or they would be lost. It
    // also takes rows without an allowance; writeBackDatedJournal drops those that net to 0.
    if (!bwCopySet(setName, backSet)) return false;
    ResultSet* back = rs(backSet);
    for (back->first(); !back->eof(); back->skip()) back->setValue(QStringLiteral("date"), date8(postDate));
    ResultSet* set = rs(setName);
    if (!set) return true;
    const int keep = set->recno();
    for (set->first(); !set->eof(); set->skip())
        for (const char* col : {"disc", "intr", "tds", "bcomm", "sretadj"}) set->setValue(QLatin1String(col), 0);
    set->go(keep);
    return true;
}

void fillNarration(QString (&lines)[4], const QString& text)
{
    // `at` is the place reached in `text`. A line holding "ABC" takes characters 0 to 26, and the
    // next line goes on at 27.
    int at = 0;
    for (QString& line : lines) {
        line = line.trimmed();
        // A line longer than 30 is kept whole and takes nothing. Without the lower bound, a line
        // of 31 would give mid a length of -1, which means the whole rest of the text.
        const int room = std::max(0, 30 - int(line.size()));
        line += text.mid(at, room);
        at += room;
    }
}

void appendDiscountText(QString (&lines)[4], const QString& discText)
{
    if (discText.isEmpty()) return;
    for (QString& line : lines) {
        // The limit leaves room for the text: 20 characters, a space and the nine of "Dis:2.00%"
        // make 30, the width fillNarration fills to.
        if (line.contains(QStringLiteral("dis:"), Qt::CaseInsensitive) || line.trimmed().size() > 20) continue;
        line = line.trimmed() + u' ' + discText;
        return;
    }
}

bool addNewPart(const QString& setName, const QString& backSet, qint64 party, const QDate& date, bool receipt, const Decimal& amount)
{
    if (!rs(setName) && !creatCursor(setName, QStringLiteral("olgr"))) {
        msg::error(kNoBillDueSet, kBwError2);
        return false;
    }
    ResultSet* set = rs(setName);
    Decimal adjusted;
    for (set->first(); !set->eof(); set->skip()) adjusted += bwCell(set, "recamt");
    if (!adjusted.isZero()) {
        msg::error(kAlreadyAdjusted);
        return false;
    }
    // The new part carries no allowance, so back-dated rows left from earlier work on this voucher
    // must not be saved with it. This comes before the append, so a failure here adds no part.
    if (!emptyBackTable(backSet)) {
        msg::error(kNoBillDueSet, kBwError2);
        return false;
    }
    const QString day = date8(date);
    const QString bn = proposePartNumber(party, day, receipt, PartNumbering::Voucher, setName);
    // recamt is positive on a receipt and negative on a payment, so 500 paid out is stored as
    // -500.
    set->append({{QStringLiteral("bn"), bn}, {QStringLiteral("bndt"), day}, {QStringLiteral("date"), day},
                 {QStringLiteral("recamt"), QVariant::fromValue(receipt ? amount : -amount)}, {QStringLiteral("amt"), 0},
                 {QStringLiteral("disc"), 0}, {QStringLiteral("intr"), 0}, {QStringLiteral("tds"), 0}, {QStringLiteral("bcomm"), 0},
                 {QStringLiteral("sretamt"), 0}, {QStringLiteral("isnewadj"), 1}, {QStringLiteral("drrem"), QString()}});
    return true;
}

bool saveCashBillWise(const CashBook& book, const CashVoucher& v, qint64 uid)
{
    // Has to come first: postAdjustmentAccounts reads the spread amounts back from the olgr rows
    // written here.
    if (!writeBillRows(book, v, uid)) return false;
    if (bwOn("OSMULTIACS") && !v.disc.isZero() && !postAdjustmentAccounts(book, v, uid)) return false;
    return !bwOn("ISBKDTDISC") || backDatedAllowances(book, v, uid);
}
