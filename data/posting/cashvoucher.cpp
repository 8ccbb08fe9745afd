/*
 * Checks a cash or bank voucher, then stores it with its ledger and bill-wise rows in one
 * transaction. saveCashVoucher runs the checks on the caller's voucher and hands a copy to
 * writeVoucher, which takes numbers and locks, replaces the old rows of an edit, inserts the book
 * row and hangs the other rows and links on its uid. Amounts are entered positive; the side is
 * given by the receipt flag, so receipts are stored positive and payments negative, and the ledger
 * rows must add up to the signed book amount. The remaining functions read books, balances, slips
 * and cheques or propose numbers and narrations. The order inside writeVoucher matters, because
 * later steps need the uid and some would delete what others wrote.
 */
#include "cashvoucher.h"
#include "ledgerreader.h"
#include "allowanceexport.h"
#include "cashbillwise.h"
#include "cashbook.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "gsttools.h"
#include "msg.h"
#include "nextnumber.h"
#include "numbers.h"
#include "postrows.h"
#include "resultset.h"
#include "registry.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include "tempfiles.h"
#include "workyear.h"
#include <algorithm>
#include <cstdio>

namespace {

const QString kAlert = QStringLiteral("ZAV:Alert");
const QString kError2 = QStringLiteral("ZAV::Error");
// Stands for "no lock": readCashBook stores it when the book has no readable lock date, and
// CashBook::locked treats a lock on or before it as absent.
const QDate kNoLock(2000, 4, 1);

Connection* company() { return Connection::get(ctx().compcn); }

// Settings are read by name at each call and not kept here.
bool on(const char* name) { return setting(QLatin1String(name)).toBool(); }
qint64 accountOf(const char* name) { return setting(QLatin1String(name)).toInt(); }

// Invalid and null values count as zero, so a missing row or an empty column can go straight into
// a sum. A Decimal passes through without a detour over text.
Decimal number(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return Decimal();
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>();
    return Decimal::fromString(v.toString().trimmed());
}

// Gives zero without a company connection as well as for a null result, so a caller cannot tell
// the two apart.
Decimal sum(const QString& sql)
{
    Connection* c = company();
    return c ? number(c->scalar(sql)) : Decimal();
}

qint64 branch() { return ctx().branchcode.trimmed().toLongLong(); }

// Both ends belong to the range. The dates are compared in their YYYYMMDD form, in which text
// order is also date order.
QString yearRange()
{
    return QStringLiteral("date BETWEEN %1 AND %2").arg(sqlq(date8(ctx().dtbegfyr)), sqlq(date8(ctx().dtendfyr)));
}

// A step of the transaction that failed: its statement into the log where the Part logs it,
// its own message, and the save ends.
bool stepFailed(const QString& message, const QString& sql = {}, const QString& title = msg::kError)
{
    // Returns false in every case, so that a failing step can end with "return stepFailed(...)"
    // and the false travels up to the transaction. Without a statement nothing goes into the log,
    // only to stderr and the message.
    Connection* c = company();
    const QString why = c ? c->lastError() : QString();
    if (!sql.isEmpty()) createlog(redactSql(sql) + QStringLiteral(" : ") + why);
    std::fprintf(stderr, "cash voucher: %s %s\n", qPrintable(message), qPrintable(why));
    msg::error(message, title);
    return false;
}

bool run(const QString& sql, const QString& message, bool log = true, const QString& title = msg::kError)
{
    // A negative result of exec is the failure; a statement that touches no row still succeeds
    // here. Use runOne where a missing row must stop the save.
    Connection* c = company();
    if (c && c->exec(sql) >= 0) return true;
    return stepFailed(message, log ? sql : QString(), title);
}

// An update that must find its row.
bool runOne(const QString& sql, const QString& message)
{
    Connection* c = company();
    if (c && c->exec(sql) >= 0 && c->affectedRows() > 0) return true;
    return stepFailed(message, sql);
}

QString amount2(const Decimal& d) { return d.toString(2); }

// The other book of a contra: the cash or bank book whose own account is the chosen account.
qint64 contraBook(qint64 account)
{
    // The lowest id wins when several books share the account. 0 means that the account belongs to
    // no cash or bank book, and writeVoucher then refuses the contra.
    Connection* c = company();
    if (!c) return 0;
    return c->scalar(QStringLiteral("SELECT id FROM mbook WHERE id_mas=%1 AND LEFT(type,1) IN ('C','B') ORDER BY id LIMIT 1")
                         .arg(tin(account))).toLongLong();
}

QString trimmedName(qint64 account)
{
    Connection* c = company();
    return c ? c->scalar(QStringLiteral("SELECT name FROM mas WHERE id=%1").arg(tin(account))).toString().trimmed() : QString();
}

// The checks in their order; false when the save stops.
bool checks(const CashBook& book, const CashVoucher& v, CashSaveResult& r)
{
    // The entry screen's own rules, for every caller: a date of the working year, amounts
    // entered positive (the side is the voucher's kind).
    if (const QString why = entryDateRefusal(v.date); !why.isEmpty()) {
        msg::error(why);
        r.focus = QStringLiteral("date");
        return false;
    }
    // Zero passes this loop; a zero main amount is refused further down, while the other amounts
    // may be zero.
    for (const Decimal& a : {v.amt, v.disc, v.intr, v.commi, v.scheme, v.tds})
        if (a.isNegative()) {
            msg::error(QStringLiteral("Negative amount not acceptable"));
            r.focus = QStringLiteral("amt");
            return false;
        }
    // Only payments from a cash book can overdraw it. On an edit the stored payment is already in
    // the balance, so it is added back first: with 500 in hand after a stored 300, a change to 900
    // gives 500 + 300 - 900 = -100. Without CBKNEGLOCK the message is only a warning and the
    // checks go on.
    if (book.isCash() && !v.receipt) {
        Decimal cash = cashInHand(book, v.date);
        if (!v.isNew()) cash += v.loadedAmt;
        cash -= v.amt;
        if (cash.isNegative()) {
            msg::error(QStringLiteral("Cash Book in negative ") + amount2(cash));
            if (on("CBKNEGLOCK")) return false;
        }
    }
    if (v.amt.isZero()) {
        msg::error(QStringLiteral("Zero amount not acceptable"));
        r.focus = QStringLiteral("amt");
        return false;
    }
    // The adjusted total must match the amount exactly. With FIFO on, neither this check nor the
    // bill-wise step of writeVoucher applies.
    if (!on("FIFO") && v.billWise && v.amt != v.adjusted) {
        msg::error(QStringLiteral("Please Adjust Bill To Bill First"));
        r.focus = QStringLiteral("adjust");
        return false;
    }
    if (book.isCash() && !v.contra) {
        // One alert, of the limit of the voucher's date: 10000 from 01/04/2017, 20000 before.
        const bool lower = v.date >= QDate(2017, 4, 1);
        // The limit itself already alerts: 10000 on 1 April 2017 does, 9999.99 does not. The alert
        // does not stop the save.
        if (v.amt >= Decimal(lower ? 10000 : 20000))
            msg::show({lower ? QStringLiteral("Entry Excceding Cash limit of 10000") : QStringLiteral("Entry Excceding Cash limit of 20000"),
                       kAlert, msg::Icon::Information});
    }
    if (v.account <= 0) {
        msg::error(QStringLiteral("Error in A/c Name, Please Check"), kError2);
        r.focus = QStringLiteral("account");
        return false;
    }
    // The lock date itself is still locked, see CashBook::locked.
    if (book.locked(v.date)) {
        msg::error(QStringLiteral("Entry date is locked , Locked Entries upto ") + dtoc(book.lock));
        return false;
    }
    // Only a payment with GST and a filled-in number is validated; a blank number passes.
    // ValidateGstin reports success through a text that begins with "OK:".
    if (!v.receipt && !v.gst.isZero() && !v.gstin.trimmed().isEmpty() &&
        !ValidateGstin(v.gstin.trimmed()).startsWith(QStringLiteral("OK:"))) {
        msg::error(QStringLiteral("OFFLINE VALIDATION: Error in GSTIN"));
        return false;
    }
    if (!v.gst.isZero() && v.hsncode.trimmed().isEmpty()) {
        msg::error(QStringLiteral("Blank HSN Code not allowed"));
        return false;
    }
    // A repeated cheque number is looked for under the same account and book, and only for new
    // vouchers, since an edit would find its own row. The user may confirm and go on. Payments are
    // stored negative, hence the abs() in the question.
    if (v.isNew() && book.isBank() && v.vn != 0) {
        Connection* c = company();
        const QVariant old = c ? c->scalar(QStringLiteral("SELECT amt FROM tcbl WHERE id_mas=%1 AND id_mbook=%2 AND vn=%3 ORDER BY uid LIMIT 1")
                                               .arg(tin(v.account), tin(book.id), tin(v.vn)))
                               : QVariant();
        if (old.isValid() &&
            !msg::confirm(QStringLiteral("Cheque Already Entered By Amount of Rs. ") + amount2(number(old).abs()), msg::kError))
            return false;
    }
    return true;
}


// A date in 1990 stands for "not cleared" and is passed over. A bank voucher of 5 April with vndt
// 3 April and a clearing date of 1 January 1990 therefore stores 3 April; without a valid vndt, or
// in a cash book, it stores the voucher's own date.
QString clearingDate(const CashBook& book, const CashVoucher& v)
{
    if (v.clrdate.isValid() && v.clrdate.year() != 1990) return date8(v.clrdate);
    if (book.isBank() && v.vndt.isValid()) return date8(v.vndt);
    return date8(v.date);
}

} // namespace

// Builds the values of one tcbl row. writeVoucher uses it twice for a contra: once as it stands
// and once with book, account, side, branch and uids replaced for the other book.
ValueBag cashBookRowBag(const CashBook& book, const CashVoucher& v)
{
    const bool hasGst = !v.gst.isZero();
    ValueBag b;
    b.reserve(48);
    // The main amount carries the sign and CD1 the matching letter: a receipt of 500 is 500 with
    // C, a payment is -500 with D. Discount, interest, commission, scheme and TDS keep the sign
    // they were entered with; postCashLedger gives them their side. The discount and TDS accounts
    // are dropped when their amount is zero. UID_PARENT1 stays 0 because a new row's uid is not
    // known yet; writeVoucher fills it in after the insert.
    b.set(QStringLiteral("ID_MBOOK1"), book.id)
        .set(QStringLiteral("ID_MBRNCH1"), v.branch)
        .set(QStringLiteral("DATE1"), date8(v.date))
        .set(QStringLiteral("DVN1"), v.dvn)
        .set(QStringLiteral("VN1"), v.vn)
        .set(QStringLiteral("VNDT1"), date8(v.vndt))
        .set(QStringLiteral("VCHDATE1"), date8(v.vchdate))
        .set(QStringLiteral("ID_MAS1"), v.account)
        .set(QStringLiteral("AMT1"), v.receipt ? v.amt : -v.amt)
        .set(QStringLiteral("CD1"), v.receipt ? QStringLiteral("C") : QStringLiteral("D"))
        .set(QStringLiteral("DISC1"), v.disc)
        .set(QStringLiteral("INTRS1"), v.intr)
        .set(QStringLiteral("COMMI1"), v.commi)
        .set(QStringLiteral("BCOMM1"), v.scheme)
        .set(QStringLiteral("TDS1"), v.tds)
        .set(QStringLiteral("ID_DISCAC1"), v.disc.isZero() ? 0 : v.discac)
        .set(QStringLiteral("ID_TDSAC1"), v.tds.isZero() ? 0 : v.tdsac)
        .set(QStringLiteral("ID_MAGT1"), v.agent)
        .set(QStringLiteral("BANK1"), v.bank)
        .set(QStringLiteral("BANK21"), v.bank2)
        .set(QStringLiteral("BSLNO1"), v.bslno)
        .set(QStringLiteral("CHQREF1"), v.chqref)
        .set(QStringLiteral("CLEAR1"), v.clear)
        .set(QStringLiteral("CLRDATE1"), clearingDate(book, v))
        .set(QStringLiteral("DESA1"), v.des[0])
        .set(QStringLiteral("DESB1"), v.des[1])
        .set(QStringLiteral("DES31"), v.des[2])
        .set(QStringLiteral("DES41"), v.des[3])
        .set(QStringLiteral("GST1"), v.gst)
        .set(QStringLiteral("SGST1"), v.sgst)
        .set(QStringLiteral("CGST1"), v.cgst)
        .set(QStringLiteral("IGST1"), v.igst)
        .set(QStringLiteral("GSTIN1"), !v.receipt && hasGst ? v.gstin.trimmed() : QString())
        .set(QStringLiteral("GSTINAMT1"), v.gstInAmt)
        .set(QStringLiteral("HSNCODE1"), v.hsncode)
        .set(QStringLiteral("ID_MSTCAT1"), v.gstType)
        .set(QStringLiteral("IGTRNINTCS1"), v.tcsIgnore)
        .set(QStringLiteral("UID_BSLIP1"), v.uidBslip)
        .set(QStringLiteral("UID_PARENT1"), qint64(0))
        .set(QStringLiteral("UID1"), v.uid)
        .set(QStringLiteral("SupMas21"), qint64(0));
    for (const QString& zero : {QStringLiteral("BAL1"), QStringLiteral("ID_PARTYAC1"), QStringLiteral("ID_PSTBOOK1"), QStringLiteral("UID_PSTUNQ1"),
                                QStringLiteral("ID_MAGY1")})
        b.set(zero, qint64(0));
    return b;
}

// Returns the new row's uid, or a value of 0 or less on failure with the reason in `error`. `sql`
// is filled only once the statement could be built, which is how insertRow tells a failed build
// from a refusal by the server.
qint64 insertCashBookRow(const ValueBag& bag, QString* error, QString* sql)
{
    const StmtResult s = qry_tcblinsert(bag, kQueryBuilder);
    if (!s.ok()) {
        if (error) *error = s.error;
        return -1;
    }
    if (sql) *sql = s.sqlquery;
    Connection* c = company();
    const qint64 id = c ? c->insertGetId(s.sqlquery) : -1;
    if (id <= 0 && error) *error = c ? c->lastError() : QStringLiteral("no company connection");
    return id;
}

// The scope in which voucher numbers count on: the working year when continuous, else the single
// day, so each day starts again at 1. proposeDvn and takeNumbers share it, so that the proposal
// and the final number are counted over the same rows.
QString cashDvnCondition(qint64 book, const QDate& date, bool continuous)
{
    return QStringLiteral("id_mbook=%1 AND %2").arg(tin(book), continuous ? yearRange() : QStringLiteral("date=") + sqlq(date8(date)));
}

namespace {

qint64 insertRow(const ValueBag& bag, const QString& message, const QString& title)
{
    QString why, sql;
    const qint64 id = insertCashBookRow(bag, &why, &sql);
    if (id > 0) return id;
    // An empty statement means that it could not be built, so there is nothing to log and the
    // reason joins the message instead.
    if (sql.isEmpty()) stepFailed(message + QStringLiteral(" : ") + why, {}, title);
    else stepFailed(message, sql, title);
    return -1;
}

// The numbers of a new voucher under the book locks: a proposal that another desktop took
// meanwhile becomes the next free one.
bool takeNumbers(const CashBook& book, CashVoucher& v, qint64 other)
{
    // A contra touches two books, so both are named to nextNumber, though the number itself is
    // counted in the voucher's own book.
    QVector<qint64> books{book.id};
    if (other > 0) books << other;
    const NextNumber n = nextNumber(books, QStringLiteral("tcbl"), QStringLiteral("dvn"), cashDvnCondition(book.id, v.date, on("DVNCONTYN")));
    if (!n.ok) return stepFailed(n.error);
    // Only an untouched proposal moves. With 12 proposed and 12 saved elsewhere meanwhile, the
    // next number is 13 and the voucher takes 13; a number typed by the user stays as typed.
    if (v.dvn == v.proposedDvn && v.dvn < n.number) v.dvn = n.number;
    // The same rule for the pay-in slip of a bank receipt: one the user changed is kept, an
    // untouched one is proposed again from the rows now stored.
    if (book.isBank() && v.receipt && v.bslno == v.proposedSlip) v.bslno = proposeSlip(book.id, v.date);
    return true;
}

// The cash in hand again, under the book lock, when negative cash is refused.
bool cashStillCovers(const CashBook& book, const CashVoucher& v)
{
    if (!book.isCash() || v.receipt || !on("CBKNEGLOCK")) return true;
    // Must run while the old row of an edit is still in tcbl: cashInHand counts that row, and
    // loadedAmt cancels it. After the delete the old amount would be added twice.
    Decimal cash = cashInHand(book, v.date) - v.amt;
    if (!v.isNew()) cash += v.loadedAmt;
    if (!cash.isNegative()) return true;
    return stepFailed(QStringLiteral("Cash Book in negative ") + amount2(cash));
}

// The four narration lines of a ledger row, written to desa1, desb1, des31 and des41 in that
// order.
struct Lines {
    QString a, b, c, d;
};

// Fabric agency: the party's rows narrated by the principal (the voucher's second account),
// each amount balanced by the account the ordinary voucher uses for it, so the voucher's rows
// still sum to its book row; no commission row of the party, no GST rows.
bool postAgencyLedger(PostingRows& p, const CashBook& book, const CashVoucher& v, qint64 uid, const QString& party)
{
    const Decimal sign = v.receipt ? Decimal(1) : Decimal(-1);
    // These three values are the same for all agency rows, so they are set once; the first
    // replaces the narration that cashLedgerValues put there.
    p.set(QStringLiteral("chqnar1"), QString()).set(QStringLiteral("entidx1"), 0).set(QStringLiteral("disclgr1"), Decimal());
    auto row = [&](qint64 account, const Decimal& amt, const QString& a, const QString& b, const QString& c, const QString& d,
                   const QString& failText, const char* settingName = nullptr) {
        p.set(QStringLiteral("desa1"), a).set(QStringLiteral("desb1"), b).set(QStringLiteral("des31"), c).set(QStringLiteral("des41"), d);
        p.ledger(account, amt, settingName ? QLatin1String(settingName) : QString(), failText);
    };
    const QString update = QStringLiteral("Error Updateing Database :");
    const QString principal = v.second > 0 ? trimmedName(v.second) : QString();
    // The party's amount is already net of commission. A receipt of 1000 with 20 commission and 50
    // discount posts 980 and 50 to the party, -50 to the discount account and 20 to commission:
    // 1000 in all, the book row's amount.
    row(v.account, v.receipt ? v.amt - v.commi : -v.amt + v.commi, principal, v.des[0], v.des[1], v.des[2], update);
    if (!v.scheme.isZero()) {
        row(v.account, v.scheme * sign, QStringLiteral("OTHER LESS A/C"), {}, {}, {}, QStringLiteral("Error in Posting Ledger Discount"));
        row(accountOf("cdBcomm"), -v.scheme * sign, party, {}, {}, {}, QStringLiteral("Error in Posting Ledger Discount"), "cdBcomm");
    }
    if (!v.disc.isZero()) {
        row(v.account, v.disc * sign, QStringLiteral("DISCOUNT A/C"), {}, {}, {}, update);
        const char* discSetting = v.receipt ? "cddiscr" : "cddisc";
        // The voucher's own discount account counts only when one of the two settings is on; 0
        // falls back to the account named by the setting for receipts or payments.
        const qint64 own = on("DISCINCBJ") || on("PAYDIS_CBJ") ? v.discac : 0;
        row(own ? own : accountOf(discSetting), -v.disc * sign, party, {}, {}, {}, update, own ? nullptr : discSetting);
    }
    if (!v.intr.isZero()) {
        // Interest runs against the other extras: on a receipt it is taken from the party's credit
        // and credited to the interest account.
        row(v.account, -v.intr * sign, QStringLiteral("INTEREST A/C"), {}, {}, {}, update);
        const char* intrSetting = v.receipt ? "cdintr" : "cdintrp";
        row(accountOf(intrSetting), v.intr * sign, party, {}, {}, {}, update, intrSetting);
    }
    if (!v.tds.isZero()) {
        row(v.account, v.tds * sign, QStringLiteral("Tds/G.R."), {}, {}, {}, update);
        row(v.tdsac, -v.tds * sign, party, {}, {}, {}, update);
    }
    // One row without a counterpart, since the commission was left out of the party's first row.
    if (!v.commi.isZero()) row(accountOf("cdcomm"), v.commi * sign, party, {}, {}, {}, update, "cdcomm");
    p.expectBalance(uid, book.id, v.receipt ? v.amt : -v.amt);
    if (p.send()) return true;
    if (!p.refusedStatement().isEmpty()) createlog(redactSql(p.refusedStatement()));
    return false;
}

} // namespace

// Posts the ledger rows of one voucher: old rows are deleted first, then the party's row and a
// balanced group for each further amount are gathered in `p`, and the total is compared with the
// book row before they count as posted. Save is the call from writeVoucher; Repost writes the
// ledger again and leaves the bill-wise adjustment alone. The uid must exist already, because the
// rows carry it.
bool postCashLedger(const CashBook& book, const CashVoucher& v, qint64 uid, const QString& delPlace, CashPosting mode)
{
    const Decimal sign = v.receipt ? Decimal(1) : Decimal(-1);
    const QString party = v.accountName.trimmed().isEmpty() ? trimmedName(v.account) : v.accountName.trimmed();
    const int busstype = ctx().busstype;
    const bool type4 = busstype == 4;
    const bool yarnScheme = busstype == 5 && !v.scheme.isZero();
    PostingRows p;
    if (mode == CashPosting::Repost) {
        // The bill-wise rows belong to the voucher's adjustment, except the pending interest
        // that the posting itself writes.
        p.deleteRows(uid, book.id, true, false, delPlace, {}, QStringLiteral("Error in Old Entry Delete in ledger"));
        if (busstype == 5)
            p.deleteRows(uid, book.id, false, true, delPlace, QStringLiteral(" AND bn='INT.DUE'"),
                         QStringLiteral("Error in Old Entry Delete in outstanding "));
    } else if (!v.isNew()) {
        // In Save mode an edit also loses its bill-wise rows here, which is why writeVoucher calls
        // saveCashBillWise only after this function.
        p.deleteRows(uid, book.id, true, false, delPlace, {}, QStringLiteral("Error in Old Entry Delete in ledger"));
        p.deleteRows(uid, book.id, false, true, delPlace, {}, QStringLiteral("Error in Old Entry Delete in outstanding "));
    }
    // Values set on `p` hold for the rows that follow until they are set again. These common ones
    // come first, and a branch below that changes vn1 or bn1 has to put it back.
    cashLedgerValues(p, book, v, uid);
    if (busstype == 7) return postAgencyLedger(p, book, v, uid, party);
    Lines last;
    // Sets the lines, entidx1 and disclgr1 afresh for each row, so nothing of the previous row
    // leaks in, and keeps the lines in `last` for the discount row.
    auto row = [&](qint64 account, const Decimal& amt, const Lines& l, int entidx, const Decimal& disclgr,
                   const QString& failText, const char* settingName = nullptr) {
        p.set(QStringLiteral("desa1"), l.a).set(QStringLiteral("desb1"), l.b).set(QStringLiteral("des31"), l.c).set(QStringLiteral("des41"), l.d);
        p.set(QStringLiteral("entidx1"), entidx).set(QStringLiteral("disclgr1"), disclgr);
        p.ledger(account, amt, settingName ? QLatin1String(settingName) : QString(), failText);
        last = l;
    };
    const Lines voucher{v.des[0], v.des[1], v.des[2], v.des[3]};
    const Lines partyOnly{party, {}, {}, {}};
    const QString partyRow = QStringLiteral("Error in Posting Ledger of Party");
    const QString partyDisc = QStringLiteral("Error in Posting Ledger of Party Discount");
    // A GST receipt (interest in trading mode): the party is credited less the GST, then
    // debited the GST on interest, which the tax accounts take; a stored "GST Excluded" posts
    // as included, so the rows always balance against the book.
    const Decimal main = v.receipt ? v.amt - v.commi : -v.amt + v.commi + v.gst;
    // A receipt of 1180 with 180 GST credits the party 1180 here, debits it 180 below and credits
    // the tax accounts 180, in all 1180. The same payment posts -1000 to the party and -180 to
    // tax, in all -1180. Commission is left out here and posted as its own row at the end.
    row(v.account, main, voucher, 0, v.disc, partyRow);
    if (yarnScheme) {
        // Yarn agency: the scheme is interest still due from the party, a bill of its own.
        const Decimal due = v.scheme.abs();
        // The pair nets to zero: a scheme of 200 debits the party 200 and credits the cdintr
        // account 200, whichever side the voucher is on. The bill between them makes the same 200
        // visible as outstanding.
        row(v.account, -due, {QStringLiteral("PENDING INTEREST A/C"), v.des[1], v.des[2], v.des[3]}, 2, Decimal(),
            QStringLiteral("Error Updateing Database :"));
        const QString d = date8(v.date);
        // The bill number INT.DUE is also what a Repost searches for when it deletes this bill, so
        // the two texts must stay equal.
        p.set(QStringLiteral("id_magy1"), v.agency).set(QStringLiteral("bn1"), QStringLiteral("INT.DUE"));
        p.set(QStringLiteral("bndt1"), d).set(QStringLiteral("vndt1"), d).set(QStringLiteral("duedate1"), v.date);
        p.set(QStringLiteral("desa1"), QStringLiteral("PENDING INTEREST ")).set(QStringLiteral("desb1"), QString());
        p.set(QStringLiteral("remark1"), QString()).set(QStringLiteral("isnewadj1"), 1).set(QStringLiteral("vn1"), qint64(0));
        // The bill is a debt of its own and takes no share of the voucher's discount, interest,
        // TDS, scheme or received amount.
        for (const char* z : {"disc1", "intr1", "tds1", "bcomm1", "recamt1"}) p.set(QLatin1String(z), Decimal());
        p.bill(v.account, -due, QStringLiteral("Error Updateing Database :"));
        // Puts back the voucher's blank bill number and its vn, which would otherwise stay INT.DUE
        // and 0 in the ledger rows that follow.
        p.set(QStringLiteral("bn1"), QString()).set(QStringLiteral("vn1"), v.vn);
        row(accountOf("cdintr"), due, {party, v.des[1], v.des[2], v.des[3]}, 2, Decimal(), QStringLiteral("Error Updateing Database :"), "cdintr");
    } else if (!v.scheme.isZero()) {
        // Outside yarn agency the scheme works like a discount: on a receipt it credits the party
        // further and debits the cdBcomm account by the same amount.
        row(v.account, v.scheme * sign, {QStringLiteral("SCHEME A/C"), v.des[0], v.des[1], v.des[2]}, 2, Decimal(),
            QStringLiteral("Error in Posting Ledger Discount"));
        row(accountOf("cdBcomm"), -v.scheme * sign, partyOnly, 2, Decimal(), partyDisc, "cdBcomm");
    }
    if (!v.gst.isZero()) {
        Connection* c = company();
        qint64 igstAc = 0, sgstAc = 0, cgstAc = 0;
        const QString name = QStringLiteral("cbgsttype");
        // The tax accounts belong to the GST type chosen on the voucher, not to settings. The
        // answer goes into a named local result set, which is released once the three ids are
        // copied.
        if (c && c->query(QStringLiteral("SELECT id_masigst, id_massgst, id_mascgst FROM mstcat WHERE id=%1").arg(tin(v.gstType)), name) >= 0) {
            if (ResultSet* t = rs(name); t && t->rowCount() > 0) {
                t->go(1);
                igstAc = t->value(QStringLiteral("id_masigst")).toLongLong();
                sgstAc = t->value(QStringLiteral("id_massgst")).toLongLong();
                cgstAc = t->value(QStringLiteral("id_mascgst")).toLongLong();
            }
            unUSE(name);
        }
        // Only a receipt needs this row; for a payment the GST was already taken out of the
        // party's first row.
        if (v.receipt)
            row(v.account, -v.gst, {QStringLiteral("GST ON INTEREST"), {}, {}, {}}, 2, Decimal(), partyRow);
        // A voucher carries either IGST or the SGST and CGST pair, as splitGst divides it, so a
        // non-zero IGST settles which accounts are posted.
        if (!v.igst.isZero()) {
            row(igstAc, v.igst * sign, partyOnly, 2, Decimal(), partyDisc);
        } else {
            row(sgstAc, v.sgst * sign, partyOnly, 2, Decimal(), partyDisc);
            row(cgstAc, v.cgst * sign, partyOnly, 2, Decimal(), partyDisc);
        }
    }
    // With OSMULTIACS on, no discount rows are posted here.
    if (!v.disc.isZero() && !on("OSMULTIACS")) {
        const QString dvnText = QString::number(v.discvn);
        if (type4) {
            // For business type 4 both discount rows carry the discount's own voucher number; the
            // voucher's vn is set back after the pair.
            p.set(QStringLiteral("vn1"), v.discvn);
            row(v.account, v.disc * sign, {QStringLiteral("DIS ") + dvnText + QStringLiteral(" BN ") + v.discnar.trimmed(), {}, {}, {}}, 2,
                v.disc * sign, QStringLiteral("Error in Posting Ledger Discount"));
        } else {
            // The lines of the row posted just before, moved down one line: the voucher's lines
            // after the party's row, the party name and two empty lines after scheme or GST rows.
            const Lines before = last;
            row(v.account, v.disc * sign, {QStringLiteral("DISCOUNT A/C"), before.a, before.b, before.c}, 2, v.disc * sign,
                QStringLiteral("Error in Posting Ledger Discount"));
        }
        qint64 discAc = 0;
        const char* discSetting = v.receipt ? "cddiscr" : "cddisc";
        // The voucher's account is considered only under one of the two settings, and an empty one
        // still falls back to the configured account.
        if (on("DISCINCBJ") || on("PAYDIS_CBJ")) discAc = v.discac;
        if (discAc == 0) discAc = accountOf(discSetting);
        row(discAc, -v.disc * sign,
            type4 ? Lines{QStringLiteral("DIS ") + dvnText + QStringLiteral(" BN ") + party, {}, {}, {}} : partyOnly, 2, Decimal(), partyDisc,
            discSetting);
        p.set(QStringLiteral("vn1"), v.vn);
    }
    if (!v.intr.isZero()) {
        // The signs are the reverse of the discount's: 30 interest on a receipt debits the party
        // 30 and credits the interest account 30.
        row(v.account, -v.intr * sign, {QStringLiteral("INTEREST A/C"), v.des[0], v.des[1], v.des[2]}, 2, Decimal(),
            QStringLiteral("Error in Posting Ledger of Interest"));
        const char* intrSetting = v.receipt ? "cdintr" : "cdintrp";
        row(accountOf(intrSetting), v.intr * sign, partyOnly, 2, Decimal(), QStringLiteral("Error in Posting Ledger of Party Interest"), intrSetting);
    }
    // A single row that closes the gap left by the party's first row: a receipt of 1000 with 20
    // commission posts 980 there and 20 here.
    if (!v.commi.isZero())
        row(accountOf("cdcomm"), v.commi * sign, {party, v.des[0], {}, {}}, 2, Decimal(), QStringLiteral("Error in Posting Ledger of Commission"),
            "cdcomm");
    if (!v.tds.isZero()) {
        row(v.account, v.tds * sign, {trimmedName(v.tdsac) + QStringLiteral(": Ref.No.") + QString::number(v.vn), {}, {}, {}}, 2, Decimal(),
            QStringLiteral("Error in Posting Ledger of TDS"));
        row(v.tdsac, -v.tds * sign, partyOnly, 2, Decimal(), QStringLiteral("Error in Posting Ledger of Party TDS"));
    }
    // Discount, interest, scheme and TDS cancel out in pairs, so what remains must be the signed
    // amount of the book row. A new kind of row has to keep that sum.
    p.expectBalance(uid, book.id, v.receipt ? v.amt : -v.amt);
    if (p.send()) return true;
    if (!p.refusedStatement().isEmpty()) createlog(redactSql(p.refusedStatement()));
    return false;
}

namespace {

// The transaction's statements in their order; false at the first failure (shown).
bool writeVoucher(const CashBook& book, CashVoucher& v, qint64& newUid)
{
    // Used without a null test because saveCashVoucher opens the transaction only when there is a
    // connection.
    Connection* c = company();
    const QString place = QStringLiteral("accshowadd.save @");
    const qint64 other = v.contra ? contraBook(v.account) : 0;
    if (v.contra && other <= 0) return stepFailed(QStringLiteral("Error in Contra Entry Insert"));
    if (v.isNew() && !takeNumbers(book, v, other)) return false;
    if (!v.isNew()) {
        // The book rows stay locked from here to the end, so an edit and a save of the same
        // book queue.
        QVector<qint64> books{book.id};
        // Sorted, and read in id order, so that two desktops saving contras between the same two
        // books in opposite directions take the locks in the same order and do not block each
        // other for good.
        if (other > 0) books << other;
        std::sort(books.begin(), books.end());
        QStringList ids;
        for (qint64 id : books) ids << tin(id);
        if (!run(QStringLiteral("SELECT id FROM mbook WHERE id IN (%1) ORDER BY id FOR UPDATE").arg(ids.join(u',')),
                 QStringLiteral("Error in Old Entry Delete")))
            return false;
    }
    // After the locks, so the balance cannot change under it, and before the delete below, because
    // it counts on the old row still being there.
    if (!cashStillCovers(book, v)) return false;
    qint64 contraUid = 0;
    if (!v.isNew()) {
        // A voucher with a parent uid is taken as a group, which brings in a contra's second row;
        // without one only its own row is addressed.
        const bool byParent = v.uidParent > 0;
        const QString group = QStringLiteral("%1=%2").arg(byParent ? QStringLiteral("uid_parent") : QStringLiteral("uid"),
                                                          tin(byParent ? v.uidParent : v.uid));
        // Read before the delete: the other row of a contra passes its uid on to the row that
        // replaces it. 0 means that there was none.
        contraUid = c->scalar(QStringLiteral("SELECT IFNULL(MIN(uid),0) FROM tcbl WHERE %1 AND uid<>%2").arg(group, tin(v.uid))).toLongLong();
        if (!run(QStringLiteral("DELETE FROM tcbl WHERE %1 OR uid=%2").arg(group, tin(v.uid)), QStringLiteral("Error in Old Entry Delete")))
            return false;
        // A contra skips postCashLedger, which clears the old rows of an ordinary edit, so they
        // are cleared here.
        if (v.contra) {
            // The ledger and bill-wise rows of a voucher that was no contra before.
            PostingRows del;
            del.deleteRows(v.uid, book.id, true, true, place);
            if (!del.send()) return false;
        }
    }
    // The uid that comes back ties everything below to this row: parent link, slip, cheque, ledger
    // and bill-wise rows.
    const qint64 uid = insertRow(cashBookRowBag(book, v), QStringLiteral("Error Inserting Records"), msg::kServerError);
    if (uid <= 0) return false;
    // A new voucher gets user and time as its creation marks with blank edit marks; an edit keeps
    // the creation marks it was loaded with, since its old row is gone, and receives new edit
    // marks.
    const QString stamp = QString::number(TIMESTAMP());
    const QString who = ctx().authusercode;
    const QString audit = v.isNew()
        ? QStringLiteral("id_uadd=%1, uaddtime=%2, id_uedit='', uedittime=''").arg(sqlq(who), sqlq(stamp))
        : QStringLiteral("id_uadd=%1, uaddtime=%2, id_uedit=%3, uedittime=%4").arg(sqlq(v.addUser), sqlq(v.addTime), sqlq(who), sqlq(stamp));
    // An edit keeps its journal link unless the bill-wise step writes the journal again.
    if (!runOne(QStringLiteral("UPDATE tcbl SET uid_parent=%1, uid_jrnl=%2, %3 WHERE uid=%1").arg(tin(uid), tin(v.uidJrnl), audit),
                QStringLiteral("Error in Updating Parent ID ")))
        return false;
    // The bank named on a receipt is kept in the party's master record, cut to 30 characters. A
    // blank bank leaves the stored one alone.
    if (v.receipt && !v.contra && !v.bank.trimmed().isEmpty() &&
        !run(QStringLiteral("UPDATE mas SET bank=%1 WHERE id=%2").arg(sqlq(v.bank.trimmed().left(30)), tin(v.account)),
             QStringLiteral("Error in Updating Master")))
        return false;
    if (ctx().busstype == 4 &&
        !run(QStringLiteral("UPDATE tcbl SET discvn=%1, discnar=%2 WHERE uid=%3").arg(tin(v.discvn), sqlq(v.discnar.left(100)), tin(uid)),
             QStringLiteral("Error in Updating Discount Voucher Details"), false))
        return false;
    // Mirrors the voucher in the other book. A payment of 500 from a bank book to the cash account
    // stores -500 with D in the bank book, and here 500 with C in the cash book under the bank
    // book's own account. The shared parent uid lets a later edit find both rows.
    if (v.contra) {
        ValueBag bag = cashBookRowBag(book, v);
        bag.set(QStringLiteral("ID_MBOOK1"), other)
            .set(QStringLiteral("ID_MAS1"), book.account)
            .set(QStringLiteral("AMT1"), v.receipt ? -v.amt : v.amt)
            .set(QStringLiteral("CD1"), v.receipt ? QStringLiteral("D") : QStringLiteral("C"))
            .set(QStringLiteral("ID_MBRNCH1"), branch())
            .set(QStringLiteral("UID_PARENT1"), uid)
            .set(QStringLiteral("UID1"), contraUid);
        if (insertRow(bag, QStringLiteral("Error in Contra Entry Insert"), msg::kError) <= 0) return false;
        // The insert does not write the audit columns, so they are set by parent uid, which
        // reaches both rows of the contra.
        if (!runOne(QStringLiteral("UPDATE tcbl SET %1 WHERE uid_parent=%2").arg(audit, tin(uid)), QStringLiteral("Error in Updating Parent ID ")))
            return false;
    }
    // The slip is matched by its uid_parent, so all its rows are linked to the voucher and take
    // over its account and agent.
    if (v.uidBslip > 0 &&
        !run(QStringLiteral("UPDATE tbslip SET uid_tcbl=%1, id_mas=%2, id_magt=%3 WHERE uid_parent=%4")
                 .arg(tin(uid), tin(v.account), tin(v.agent), tin(v.uidBslip)),
             QStringLiteral("Error in Updating Link ID "), false))
        return false;
    if (v.chqbk > 0 &&
        !run(QStringLiteral("UPDATE tchqbk SET uid_tcbl=%1 WHERE uid=%2").arg(tin(uid), tin(v.chqbk)), QStringLiteral("Error in Updating Link ID "), false))
        return false;
    // Needs the uid of the inserted row. A contra gets no ledger rows; its two book rows are the
    // whole entry.
    if (!v.contra && !postCashLedger(book, v, uid, place, CashPosting::Save)) return false;
    // Has to follow the ledger posting, which on an edit deletes the old bill-wise rows and would
    // take the new ones with them.
    if (v.billWise && !on("FIFO") && !saveCashBillWise(book, v, uid)) return false;
    // Set last, so that lgrok = 1 is reached only when each step before it succeeded.
    if (!runOne(QStringLiteral("UPDATE tcbl SET lgrok=1 WHERE uid=%1").arg(tin(uid)), QStringLiteral("Error Updateing Database :")))
        return false;
    newUid = uid;
    return true;
}

} // namespace

// With a lock of 31 March 2024 that day and earlier ones are locked and 1 April is open. An
// invalid date is never locked.
bool CashBook::locked(const QDate& d) const { return lock.isValid() && lock > kNoLock && d.isValid() && d <= lock; }

// Leaves `b` untouched when it returns false, whether the query failed or the id has no row.
bool readCashBook(qint64 id, CashBook& b)
{
    Connection* c = company();
    const QString name = QStringLiteral("cbbook");
    if (!c || c->query(QStringLiteral("SELECT id, name, shrtnm, type, id_mas, gstin, booklock FROM mbook WHERE id=%1").arg(tin(id)), name) < 0)
        return false;
    ResultSet* r = rs(name);
    if (!r || r->rowCount() < 1) {
        unUSE(name);
        return false;
    }
    r->go(1);
    b.id = id;
    b.name = r->value(QStringLiteral("name")).toString().trimmed();
    b.shrtnm = r->value(QStringLiteral("shrtnm")).toString().trimmed();
    const QString type = r->value(QStringLiteral("type")).toString().trimmed().toUpper();
    // The first letter of the type, in upper case, is the kind; a blank type gives a null
    // character.
    b.kind = type.isEmpty() ? QChar() : type.at(0);
    b.account = r->value(QStringLiteral("id_mas")).toLongLong();
    b.gstin = r->value(QStringLiteral("gstin")).toString().trimmed();
    const QString lock = r->value(QStringLiteral("booklock")).toString().trimmed();
    b.lock = lock.isEmpty() ? kNoLock : QDate::fromString(lock, QStringLiteral("yyyyMMdd"));
    if (!b.lock.isValid()) b.lock = kNoLock;
    unUSE(name);
    return true;
}

// Gives 1 when the scope holds no voucher yet. It takes no lock, so it is a proposal only;
// takeNumbers settles the number inside the transaction.
qint64 proposeDvn(qint64 book, const QDate& date, bool continuous)
{
    return sum(QStringLiteral("SELECT COALESCE(MAX(dvn),0)+1 FROM tcbl WHERE %1").arg(cashDvnCondition(book, date, continuous))).toLongLong();
}

// Receipts of one day share a slip. When the highest slip of the working year is 7, dated 5 April,
// a receipt of 5 April or earlier gets 7 and one of 6 April gets 8. With no slip yet, or when the
// query fails, it is 1.
qint64 proposeSlip(qint64 book, const QDate& date)
{
    Connection* c = company();
    const QString name = QStringLiteral("cbslip");
    if (!c || c->query(QStringLiteral("SELECT bslno, date FROM tcbl WHERE id_mbook=%1 AND %2 ORDER BY bslno DESC, uid DESC LIMIT 1")
                           .arg(tin(book), yearRange()),
                       name) < 0)
        return 1;
    ResultSet* r = rs(name);
    qint64 slip = 0;
    QDate at;
    if (r && r->rowCount() > 0) {
        r->go(1);
        slip = number(r->value(QStringLiteral("bslno"))).toLongLong();
        at = QDate::fromString(r->value(QStringLiteral("date")).toString().trimmed(), QStringLiteral("yyyyMMdd"));
    }
    unUSE(name);
    if (slip == 0) return 1;
    return date > at ? slip + 1 : slip;
}

// The closing balance of a day is the opening of the next one, so vouchers of `date` itself are
// counted. Entry dates decide, not clearing dates.
Decimal cashInHand(const CashBook& book, const QDate& date)
{
    return cashBookOpening(book, date.addDays(1), false);
}

// The opening balance plus the ledger up to the date, for the working branch only. An account that
// belongs to a book gives zero.
Decimal accountBalance(qint64 account, const QDate& date)
{
    Connection* c = company();
    if (!c || account <= 0) return Decimal();
    if (c->scalar(QStringLiteral("SELECT id_mbook FROM mas WHERE id=%1").arg(tin(account))).toLongLong() != 0) return Decimal();
    const QString br = tin(branch());
    return ledgerSumUpTo(c, account, date8(date), QStringLiteral("id_mbrnch=%1").arg(br))
           + sum(QStringLiteral("SELECT COALESCE(SUM(opbal),0) FROM tmas WHERE id=%1 AND id_mbrnch=%2").arg(tin(account), br));
}

// A negative balance is a debit. -1500 gives 1500.00 padded on the left to 12 characters and then
// Dr or DR. Only the two styles differ at zero: the ledger style writes Cr, the other leaves the
// side blank.
QString balanceText(const Decimal& balance, BalanceSides sides)
{
    const bool ledger = sides == BalanceSides::Ledger;
    const QString side = balance.isNegative()   ? (ledger ? QStringLiteral("Dr") : QStringLiteral("DR"))
                         : balance > Decimal() || ledger ? (ledger ? QStringLiteral("Cr") : QStringLiteral("CR"))
                                                          : QString();
    return balance.abs().toString(2).rightJustified(12, u' ') + u' ' + side;
}

GstSplit splitGst(const Decimal& gst, bool otherState)
{
    if (otherState) return {Decimal(), Decimal(), gst};
    // Only one half is rounded; the other is what remains, so the two always add up to the GST.
    // For 18.05, if one half rounds to 9.03 the other is 9.02.
    const Decimal half = (gst / Decimal(2)).rounded(2);
    return {half, gst - half, Decimal()};
}

// Compares the first two characters, the state code of a GSTIN, with those of the company's own
// number. A blank number differs from a filled-in own one and so counts as another state.
bool otherStateGstin(const QString& gstin)
{
    const QString own = setting(QStringLiteral("cgstin")).toText().trimmed();
    return gstin.trimmed().left(2) != own.left(2);
}

// For a bank book with bank City, reference R5 and number 12, style 0 gives "City REF.R5 Chq.12 ",
// style 1 "City Chq.12  (R5)" and type 4 "Chq 12 City ", without the reference. Blank parts and a
// zero number drop out with their prefix.
QString cashNarration(const CashBook& book, bool receipt, const QString& bank, const QString& ref, qint64 number, int style, bool type4)
{
    const QString b = bank.trimmed(), r = ref.trimmed();
    const QString prefix = book.isBank() ? QStringLiteral("Chq.") : receipt ? QStringLiteral("Rec.") : QStringLiteral("V.no.");
    const QString n = QString::number(number);
    QString s;
    if (type4) {
        if (number != 0) s += prefix.chopped(1) + u' ' + n + u' ';
        if (!b.isEmpty()) s += b + u' ';
    } else if (style == 1) {
        if (!b.isEmpty()) s += b + u' ';
        if (number != 0) s += prefix + n + u' ';
        if (!r.isEmpty()) s += QStringLiteral(" (") + r + u')';
    } else {
        if (!b.isEmpty()) s += b + u' ';
        if (!r.isEmpty()) s += QStringLiteral("REF.") + r + u' ';
        if (number != 0) s += prefix + n + u' ';
    }
    return s;
}

// Looks up an issued cheque among the active entries of the book; the lowest uid wins. The left
// join keeps a cheque whose party is missing from mas. Number 0, a failed query or no match gives
// back the default result.
ChequeFound findCheque(qint64 book, qint64 chq)
{
    ChequeFound f;
    Connection* c = company();
    const QString name = QStringLiteral("cbchqbk");
    if (chq == 0 || !c ||
        c->query(QStringLiteral("SELECT q.uid, q.iscancel, q.dateisu, q.amt, m.name, m.city FROM tchqbk q LEFT JOIN mas m ON m.id=q.id_mas "
                                "WHERE q.id_mbook=%1 AND q.chqno=%2 AND q.inactive=0 ORDER BY q.uid LIMIT 1")
                     .arg(tin(book), tin(chq)),
                 name) < 0)
        return f;
    ResultSet* r = rs(name);
    if (r && r->rowCount() > 0) {
        r->go(1);
        f.uid = r->value(QStringLiteral("uid")).toLongLong();
        f.cancelled = r->value(QStringLiteral("iscancel")).toInt() == 1;
        const QDate issued = QDate::fromString(r->value(QStringLiteral("dateisu")).toString().trimmed(), QStringLiteral("yyyyMMdd"));
        f.info = (f.cancelled ? QStringLiteral("Canceled :") : QString()) + QStringLiteral("Chq. Issued on:") +
                 (issued.isValid() ? issued.toString(QStringLiteral("dd/MM/yy")) : QString()) + QStringLiteral(" of ") +
                 number(r->value(QStringLiteral("amt"))).toString(2) + QStringLiteral(" to :") +
                 r->value(QStringLiteral("name")).toString().trimmed() + u',' + r->value(QStringLiteral("city")).toString().trimmed();
    }
    unUSE(name);
    return f;
}

CashSaveResult saveCashVoucher(const CashBook& book, CashVoucher& v)
{
    CashSaveResult r;
    if (!checks(book, v, r)) return r;
    Connection* c = company();
    // The numbers may move while saving, so the work is done on a copy; after a failure the
    // caller's voucher is still as it was entered.
    CashVoucher work = v;
    // A cash voucher always belongs to the working branch; a bank voucher keeps the branch it came
    // with.
    if (book.isCash()) work.branch = branch();
    qint64 uid = 0;
    if (c && c->inTransaction([&] { return writeVoucher(book, work, uid); })) {
        // Called with the outcome on both paths, after the transaction has ended.
        finishAllowanceExport(true);
        // The voucher goes back to the caller with its stored uid and as its own parent, matching
        // what writeVoucher put in the row.
        work.uid = work.uidParent = uid;
        v = work;
        r.ok = true;
        r.uid = uid;
        return r;
    }
    finishAllowanceExport(false);
    // Comes in addition to the message of the step that failed, which was shown inside the
    // transaction.
    msg::error(QStringLiteral("Error occured during Ledger Posting"), kError2);
    return r;
}

// Sets what the voucher's rows have in common. It has to be called before the first row is added;
// amounts, accounts and narration lines are left to the caller.
void cashLedgerValues(PostingRows& p, const CashBook& book, const CashVoucher& v, qint64 uid)
{
    p.set(QStringLiteral("uid1"), uid)
        .set(QStringLiteral("id_mbook1"), book.id)
        .set(QStringLiteral("id_mbrnch1"), v.branch)
        .set(QStringLiteral("date1"), date8(v.date))
        .set(QStringLiteral("vn1"), v.vn)
        .set(QStringLiteral("bn1"), QString())
        .set(QStringLiteral("chqnar1"), cashSaveNarration(book, v))
        .set(QStringLiteral("id_pstbook1"), qint64(0))
        .set(QStringLiteral("uid_pstunq1"), qint64(0));
}

// The business type 4 style or the plain one.
QString cashSaveNarration(const CashBook& book, const CashVoucher& v)
{
    return cashNarration(book, v.receipt, v.bank, v.chqref, v.vn, 0, ctx().busstype == 4);
}
