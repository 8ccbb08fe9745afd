/*
 * Works out the discount and interest figures of memo lines, and runs the SQL that fills such
 * lines from a party's sales bills, outstanding credits and account master. The calculations
 * depend on nothing but their arguments; the look-ups and setters use the connection passed in.
 * Both bill look-ups finish with readMaster, and `ok` turns true only when that read and those
 * before it succeeded. So `ok` without `billFound` means the queries ran and no bill matched.
 */
#include "memolines.h"
#include "connection.h"
#include "dates.h"
#include "numbers.h"
#include "sqltext.h"

namespace {

// 365 days times 100, because the rate is a percentage: 10000 at 12 for 73 days is 10000 * 12 * 73
// / 36500 = 240.
const Decimal kPerYear(36500);

QDate textDate(const QByteArray& b) { return c8tod(QString::fromLatin1(b).trimmed()); }

// Negative when `to` is the earlier date; a missing date gives 0, the same as two equal dates.
int daysBetween(const QDate& from, const QDate& to) { return from.isValid() && to.isValid() ? int(from.daysTo(to)) : 0; }

// The party's credit days and rate, read by every look-up.
bool readMaster(Connection* c, qint64 party, MemoBillLookup* out)
{
    const int got = c->forEachRow(QStringLiteral("SELECT crday, intrate FROM mas WHERE id = %1").arg(idText(party)), [&](const RawRow& r) {
        out->crday = int(r.integer(0));
        out->intrate = r.decimal(1);
    });
    // Only a negative result is a failure. A party without a row passes as success and leaves
    // crday and intrate at their defaults.
    if (got < 0) out->error = c->lastError();
    return got >= 0;
}

} // namespace

Decimal memoMaxDisc(const Decimal& taxable, const Decimal& discPct) { return (taxable * discPct).dividedBy(Decimal(100), 0); }

CombinedFigures combinedInterest(const CombinedLine& l)
{
    CombinedFigures f;
    f.taxable = l.bill - l.tax;
    f.maxDisc = memoMaxDisc(f.taxable, l.discPct);
    // Without a bill date there is no due date, so the late days and with them the interest of
    // each part come to 0.
    const QDate due = l.billDate.isValid() ? l.billDate.addDays(l.crdays) : QDate();
    std::array<Decimal, 3> base;
    Decimal received;
    int last = -1;
    for (int k = 0; k < 3; ++k) {
        base[k] = l.parts[k].amount;
        received += l.parts[k].amount;
        if (!l.parts[k].amount.isZero()) last = k;
    }
    const Decimal remainder = f.taxable - received;
    // With 1000 taxable and parts of 400 and 300, the open 300 joins part 2, which then bears
    // interest on 600. With no amounts at all, part 1 takes the whole taxable. `received` keeps
    // the real receipts for the short amount below.
    if (!remainder.isZero()) base[last < 0 ? 0 : last] += remainder;
    for (int k = 0; k < 3; ++k) {
        const QDate d = l.parts[k].date;
        // Not held at 0: a receipt before the due date has negative late days, and its negative
        // interest lowers the total.
        f.lateDays[k] = daysBetween(due, d);
        f.days[k] = daysBetween(l.billDate, d);
        // Multiplied out first: the one rounding is to the rupee.
        f.partInterest[k] = d.isValid() ? (base[k] * l.rate * Decimal(f.lateDays[k])).dividedBy(kPerYear, 0) : Decimal();
        f.interest += f.partInterest[k];
    }
    // discInAc counts only when the percentage yields no positive discount. For a bill of 1050
    // with 50 tax, 5 percent and 900 received, the discount is 50 and the short amount 1050 - 950
    // = 100.
    const Decimal off = f.maxDisc > Decimal() ? f.maxDisc : l.discInAc;
    f.shortAmt = l.bill - (off + received);
    f.finalAmt = f.shortAmt + f.interest;
    return f;
}

BillLineFigures billLineInterest(const Decimal& bill, const Decimal& tax, const Decimal& discPct, const Decimal& rate,
                                 const QDate& billDate, int crdays, const QDate& memoDate)
{
    BillLineFigures f;
    const Decimal taxable = bill - tax;
    f.maxDisc = memoMaxDisc(taxable, discPct);
    // A memo dated before the due date bears no interest, unlike the parts of a combined line,
    // where early days count against the total.
    f.days = std::max(0, billDate.isValid() ? daysBetween(billDate.addDays(crdays), memoDate) : 0);
    f.interest = ((taxable - f.maxDisc) * rate * Decimal(f.days)).dividedBy(kPerYear, 8);
    return f;
}

ReceiptLineFigures receiptLineInterest(const Decimal& received, const Decimal& rate, const QDate& receivedOn, const QDate& memoDate)
{
    ReceiptLineFigures f;
    f.days = std::max(0, daysBetween(receivedOn, memoDate));
    f.interest = (received * rate * Decimal(f.days)).dividedBy(kPerYear, 8);
    return f;
}

MemoBillLookup lookupCombinedBill(Connection* c, qint64 party, const QString& bn, const QDate& from, const QDate& to)
{
    MemoBillLookup out;
    if (!c) return out;
    const QString num = sqlq(bn.trimmed()), lo = sqlq(dtos(from)), hi = sqlq(dtos(to)), pid = idText(party);
    // The order by date and uid makes the pick repeatable when the number occurs more than once in
    // the range.
    int got = c->forEachRow(QStringLiteral("SELECT date, netamt, lstamt FROM tslsh WHERE id_mas = %1 AND TRIM(bn) = %2 AND date >= %3 "
                                           "AND date <= %4 ORDER BY date, uid LIMIT 1")
                                .arg(pid, num, lo, hi),
                            [&](const RawRow& r) {
                                out.billFound = true;
                                out.billDate = textDate(r.bytes(0));
                                out.netamt = r.decimal(1);
                                out.lstamt = r.decimal(2);
                            });
    if (got < 0) {
        out.error = c->lastError();
        return out;
    }
    // TDS deducted on a credit settles the bill as the money does, on the credit's date.
    got = c->forEachRow(QStringLiteral("SELECT amt, date, disc, intr, tds FROM olgr WHERE id_mas = %1 AND TRIM(bn) = %2 AND bndt >= %3 "
                                       "AND bndt <= %4 AND (amt > 0 OR tds > 0) ORDER BY date, euid")
                            .arg(pid, num, lo, hi),
                        [&](const RawRow& r) {
                            // `credits` still holds the number of earlier rows here. Of five rows,
                            // the first two fill parts 1 and 2; rows 3 to 5 add up in part 3 under
                            // row 3's date, and `credits` ends at 5.
                            const int k = std::min(out.credits, 2);
                            if (out.credits < 3) out.parts[k].date = textDate(r.bytes(1));
                            out.parts[k].amount += r.decimal(0) + r.decimal(4);
                            out.disc += r.decimal(2);
                            out.intr += r.decimal(3);
                            ++out.credits;
                        });
    if (got < 0) {
        out.error = c->lastError();
        return out;
    }
    out.ok = readMaster(c, party, &out);
    return out;
}

MemoBillLookup lookupMemoBill(Connection* c, qint64 party, const QString& bn, const QDate& date)
{
    MemoBillLookup out;
    if (!c) return out;
    const int got = c->forEachRow(QStringLiteral("SELECT netamt, lstamt FROM tslsh WHERE id_mas = %1 AND TRIM(bn) = %2 AND date = %3 "
                                                 "ORDER BY uid LIMIT 1")
                                      .arg(idText(party), sqlq(bn.trimmed()), sqlq(dtos(date))),
                                  [&](const RawRow& r) {
                                      // billDate, parts and the credit sums keep their defaults,
                                      // as this query does not read them.
                                      out.billFound = true;
                                      out.netamt = r.decimal(0);
                                      out.lstamt = r.decimal(1);
                                  });
    if (got < 0) {
        out.error = c->lastError();
        return out;
    }
    out.ok = readMaster(c, party, &out);
    return out;
}

Decimal partyInterestRate(Connection* c, qint64 party)
{
    MemoBillLookup m;
    if (c) readMaster(c, party, &m);
    return m.intrate;
}

namespace {

bool setMaster(Connection* c, qint64 party, const QString& col, const QString& value, QString* why)
{
    if (c && c->exec(QStringLiteral("UPDATE mas SET %1 = %2 WHERE id = %3").arg(col, value, idText(party))) >= 0) {
        // An UPDATE that matches no row still succeeds, so the affected rows decide whether the
        // party was there.
        if (c->affectedRows() > 0) return true;
        if (why) *why = QStringLiteral("The party is no longer stored; it was deleted meanwhile");
        return false;
    }
    if (why) *why = c ? c->lastError() : QString();
    return false;
}

} // namespace

bool setPartyCreditDays(Connection* c, qint64 party, int days, QString* why)
{
    return setMaster(c, party, QStringLiteral("crday"), QString::number(days), why);
}

bool setPartyInterestRate(Connection* c, qint64 party, const Decimal& rate, QString* why)
{
    return setMaster(c, party, QStringLiteral("intrate"), rate.toString(2), why);
}
