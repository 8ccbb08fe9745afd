/*
 * Matches a party's open credits against its open debits and stores the result as one voucher with
 * bill-wise rows. A save first tests the voucher and the window's set without writing anything,
 * then works on a private copy of the set, and only then opens the transaction that locks,
 * compares and writes. Amounts are signed, credit above 0 and debit below, so a matching set sums
 * to 0. Saving a stored voucher and deleting one take their locks in the same order, the book
 * first and then the voucher. The caller's voucher changes only after the transaction has
 * succeeded.
 */
#include "billadjust.h"
#include "cashvoucher.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "nextnumber.h"
#include "numbers.h"
#include "postrows.h"
#include "querybuilder.h"
#include "resultset.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include <QtDebug>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }
Connection* company() { return Connection::get(ctx().compcn); }
const QString kCopy = QStringLiteral("billadj_rows");

// The book's lock and the year, as the voucher screens refuse them.
QString dateRefusal(const CashBook& book, const QDate& d)
{
    // The first and last day of the year are allowed; an invalid date gets the same refusal as one
    // outside the year.
    if (!d.isValid() || d < ctx().dtbegfyr || d > ctx().dtendfyr) return S("Date must lie within the financial year");
    if (book.locked(d)) return S("Entry date is locked , Locked Entries upto ") + dtoc(book.lock);
    return {};
}

QString refusalOf(const BillAdjVoucher& v, CashBook& book)
{
    // This also fills `book`, whose lock dateRefusal needs, so it must come before the date test.
    if (!readCashBook(v.book, book)) return S("No Books defined or selected, please check");
    if (v.party <= 0) return S("Select the party");
    return dateRefusal(book, v.date);
}

// The old rows of a saved voucher, locked: their ids are kept for the rows written again.
bool lockOwnRows(Connection* c, qint64 uid, qint64 book, PostingRows& p)
{
    PostingRows::BillRows rows;
    const int got = c->forEachRow(S("SELECT euid, %1 FROM olgr WHERE uid = %2 AND id_mbook = %3 ORDER BY euid FOR UPDATE")
                                      .arg(PostingRows::billKeySql(), idText(uid), idText(book)),
                                  [&](const RawRow& r) { rows.push_back({r.integer(0), r.text(1)}); });
    if (got < 0) return false;
    // The rows are handed over even when there are none; only a failed read stops the save.
    p.billRowsRead(uid, book, rows);
    return true;
}

// The voucher's header row locked; false when it is gone (`gone` set) or the server refused.
bool lockVoucher(Connection* c, qint64 uid, qint64 book, bool& gone)
{
    bool found = false;
    if (c->forEachRow(S("SELECT uid FROM tbilladj WHERE uid = %1 AND id_mbook = %2 FOR UPDATE").arg(idText(uid), idText(book)),
                      [&](const RawRow&) { found = true; }) < 0)
        return false;
    // `gone` is set only after a query that worked, so a failed query leaves it false and the
    // caller shows its general message instead of kBillAdjGone.
    gone = !found;
    return found;
}

} // namespace

BillDueRequest billAdjRequest(const BillAdjVoucher& v, const QString& set)
{
    BillDueRequest q;
    q.idf1 = set;
    q.mas21 = v.party;
    q.amt21 = Decimal();
    q.recvbl21 = true;
    q.date21 = q.refdt21 = dtos(v.date);
    q.nar21 = v.narration;
    q.addmode21 = v.uid <= 0;
    q.uid21 = v.uid;
    q.bkCode21 = v.book;
    q.bkSub21 = S("ADJ");
    return q;
}

BillAdjMatch billAdjMatch(const QString& set)
{
    BillAdjMatch m;
    ResultSet* r = rs(set);
    Decimal sum;
    for (int i = 1; r && i <= r->rowCount(); ++i) {
        r->go(i);
        // Example: a debit bill stands at -1000 and a credit at 600. Settling both by 600 gives
        // recamt 600 on the bill and -600 on the credit: the sum is 0, `moved` is 600 and `rows`
        // is 2.
        const Decimal rec = paisa(r->value(S("recamt"))), open = paisa(r->value(S("amt")));
        bool allowance = false;
        for (const char* col : {"disc", "intr", "tds", "bcomm", "sretadj"}) allowance = allowance || !paisa(r->value(S(col))).isZero();
        if (allowance && m.refusal.isEmpty()) m.refusal = kBillAdjAllowance;
        if (rec.isZero()) continue;
        ++m.rows;
        sum += rec;
        if (rec.isPositive()) m.moved += rec;
        // An item is settled towards 0, never past it nor further away.
        if (!open.isZero() && ((rec.isPositive() == open.isPositive()) || rec.abs() > open.abs()) && m.refusal.isEmpty())
            m.refusal = S("Bill ") + r->text(S("bn")).trimmed() + S(" is adjusted beyond its outstanding");
    }
    // The first refusal found in the rows stands; a missing set ends here too, with no row
    // counted.
    if (m.refusal.isEmpty() && m.rows == 0) m.refusal = kBillAdjNothing;
    if (m.refusal.isEmpty() && !sum.isZero()) m.refusal = kBillAdjUnbalanced;
    return m;
}

bool saveBillAdjustment(BillAdjVoucher& v, const QString& set, QString* why)
{
    const auto refuse = [why](const QString& text) {
        if (why) *why = text;
        return false;
    };
    CashBook book;
    if (const QString r = refusalOf(v, book); !r.isEmpty()) return refuse(r);
    const BillAdjMatch match = billAdjMatch(set);
    if (!match.refusal.isEmpty()) return refuse(match.refusal);
    Connection* c = company();
    if (!c || !copyBillSet(set, kCopy)) return refuse(kBillAdjFailed);
    // The open amounts and the agents must be read before toBillRows, which replaces amt by the
    // matched amount and id_magt by the stamp's agent.
    const QHash<QString, Decimal> shown = adjustedOpenItems(kCopy);
    BillRowStamp stamp;
    stamp.uid = v.uid;
    stamp.book = v.book;
    stamp.branch = ctx().branchcode.trimmed().toLongLong();
    stamp.party = v.party;
    stamp.date8 = dtos(v.date);
    // The window's agents per item: the adjustment row carries its bill's agent.
    QHash<QString, qint64> agents;
    if (ResultSet* r = rs(kCopy))
        for (int i = 1; i <= r->rowCount(); ++i) {
            r->go(i);
            agents.insert(r->text(S("bn")).trimmed() + u'\x1f' + r->text(S("bndt")).trimmed(), r->integer(S("id_magt")));
        }
    if (!toBillRows(kCopy, EmptyRowRule::CashBank, stamp)) {
        unUSE(kCopy);
        return refuse(kBillAdjFailed);
    }
    QString message = kBillAdjFailed;
    qint64 uid = v.uid, vn = v.vn;
    const bool saved = c->inTransaction([&] {
        PostingRows p;
        p.quiet();
        if (v.uid > 0) {
            bool gone = false;
            // A saved voucher keeps its number, so the book is locked without asking for a next
            // one.
            if (!lockBooks(c, {v.book}, nullptr) || !lockVoucher(c, v.uid, v.book, gone)) {
                if (gone) message = kBillAdjGone;
                return false;
            }
        } else {
            const NextNumber n = nextNumber(c, {v.book}, S("tbilladj"), S("vn"), S("id_mbook = %1").arg(idText(v.book)));
            if (!n.error.isEmpty()) return false;
            vn = n.number;
        }
        // Lock, then read: a note another desktop adjusted since the window read it refuses this one.
        bool agree = true;
        if (!openItemsAgree(c, v.party, v.uid, v.book, shown, agree)) return false;
        if (!agree) {
            message = kBillAdjChanged;
            return false;
        }
        const QString amount = tn(match.moved, 14, 2);
        if (v.uid > 0) {
            if (c->exec(S("UPDATE tbilladj SET date = %1, amt = %2 WHERE uid = %3 AND id_mbook = %4")
                            .arg(sqlq(dtos(v.date)), amount, idText(v.uid), idText(v.book))) < 0 ||
                c->affectedRows() != 1)
                return false;
            // The old ids are read under lock before deleteRows is called, so that the rows
            // written below can take them again.
            if (!lockOwnRows(c, v.uid, v.book, p)) return false;
            p.deleteRows(v.uid, v.book, false, true, S("acc_billadj"));
        } else {
            if (c->exec(S("INSERT INTO tbilladj (id_mbook, vn, date, amt) VALUES (%1, %2, %3, %4)")
                            .arg(idText(v.book), idText(vn), sqlq(dtos(v.date)), amount)) < 0)
                return false;
            // LAST_INSERT_ID belongs to the connection, so it must be read on `c` right after the
            // insert; a uid of 0 would leave the bill rows without a header.
            uid = c->scalar(S("SELECT LAST_INSERT_ID()")).toLongLong();
            if (uid <= 0) return false;
        }
        ResultSet* r = rs(kCopy);
        for (int i = 1; r && i <= r->rowCount(); ++i) {
            r->go(i);
            // Same key as in the agents map above, trimmed on both sides; a bill not found there
            // would get agent 0.
            const QString bn = r->text(S("bn")).trimmed(), bndt = r->text(S("bndt")).trimmed();
            p.set(S("uid1"), uid)
                .set(S("id_mbook1"), v.book)
                .set(S("id_mbrnch1"), stamp.branch)
                .set(S("id_magt1"), agents.value(bn + u'\x1f' + bndt))
                .set(S("date1"), stamp.date8)
                .set(S("bn1"), bn)
                .set(S("bndt1"), bndt)
                .set(S("vn1"), vn)
                .set(S("vndt1"), stamp.date8)
                .set(S("isnewadj1"), r->integer(S("isnewadj")))
                .set(S("drrem1"), r->text(S("drrem")).trimmed())
                .set(S("desa1"), v.narration.trimmed());
            // After toBillRows amt holds the matched amount, no longer the open one: 600 and -600
            // in the example at billAdjMatch.
            p.bill(v.party, paisa(r->value(S("amt"))));
        }
        return p.send();
    });
    unUSE(kCopy);
    if (!saved) {
        // A changed set and a deleted voucher are expected refusals; only the general failure is
        // logged with the server's error.
        if (message == kBillAdjFailed) qWarning().noquote() << "bill adjustment: not saved:" << c->lastError();
        return refuse(message);
    }
    v.uid = uid;
    v.vn = vn;
    return true;
}

bool deleteBillAdjustment(qint64 book, qint64 uid, QString* why)
{
    Connection* c = company();
    QString message = kBillAdjFailed;
    const bool done = c && c->inTransaction([&] {
        bool gone = false;
        if (!lockBooks(c, {book}, nullptr) || !lockVoucher(c, uid, book, gone)) {
            if (gone) message = kBillAdjGone;
            return false;
        }
        const QString del = S("DELETE FROM olgr WHERE uid = %1 AND id_mbook = %2").arg(idText(uid), idText(book));
        ValueBag log;
        log.set(S("log_id_mbook"), book);
        log.set(S("log_uid"), uid);
        log.set(S("log_sqlqry"), del);
        log.set(S("log_progname"), S("acc_billadj.delete"));
        const StmtResult logged = qry_zlgrdellog(log, kQueryBuilder);
        // The delete, its log row and the header's delete stand or fall together; the log text is
        // built beforehand so that it records the very statement run.
        if (c->exec(del) < 0 || !logged.ok() || c->exec(logged.sqlquery) < 0) return false;
        // The lock above has proved that the header exists, so anything but one deleted row rolls
        // everything back.
        return c->exec(S("DELETE FROM tbilladj WHERE uid = %1 AND id_mbook = %2").arg(idText(uid), idText(book))) >= 0 &&
               c->affectedRows() == 1;
    });
    if (!done && why) *why = message;
    return done;
}
