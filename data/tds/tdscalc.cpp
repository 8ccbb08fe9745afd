/*
 * Does the TDS arithmetic on values handed in, with no stored state. tdsBase gives the amount,
 * tdsRatesFor the rates, and tdsAmounts rounds the tax before tdsWithCesses adds the cesses. Dates
 * are compared as text, which works only while they are written year first.
 */
#include "tdscalc.h"
#include "postrows.h"
#include "numbers.h"

namespace {
const Decimal kTdsHundred(100);
}

TdsAmounts tdsWithCesses(const Decimal& tds, const TdsRates& rates)
{
    TdsAmounts a;
    a.tds = tds;
    // With a TDS of 1235 and cesses of 2 and 1 per cent, 24.70 becomes 25 and 12.35 becomes 12, so
    // the total is 1272.
    a.edu = (tds * rates.edu / kTdsHundred).rounded(0);
    a.sec = (tds * rates.sec / kTdsHundred).rounded(0);
    a.total = a.tds + a.edu + a.sec;
    return a;
}

TdsAmounts tdsAmounts(const Decimal& base, const TdsRates& rates)
{
    return tdsWithCesses((base * rates.tds / kTdsHundred).rounded(0), rates);
}

Decimal tdsBase(const TdsBill& b, bool gross, bool reverse)
{
    // A bill smaller than its tax bears no TDS: the base is never below 0.
    const Decimal base = gross && !reverse ? b.billamt - b.lstamt - b.roamt : b.billamt;
    return base.isNegative() ? Decimal() : base;
}

QString tdsCountStart(const QVector<TdsCertificate>& certs, const QString& begdt, const QString& enddt, bool fromPeriodStart)
{
    if (fromPeriodStart) return begdt;
    for (const TdsCertificate& c : certs)
        if (c.datefrom >= begdt && c.dateupto <= enddt) return c.datefrom;
    return begdt;
}

Decimal tdsYearlyTotal(const QVector<TdsBill>& bills, const QString& from, const QString& upto, const QString& bn)
{
    const qint64 n = leadingNumber(bn);
    Decimal t;
    for (const TdsBill& b : bills)
        if (b.date >= from && b.date <= upto && leadingNumber(b.bn) <= n) t += b.billamt;
    return t;
}

bool tdsOverSingleBill(const QVector<TdsBill>& bills, const Decimal& lmtbill)
{
    for (const TdsBill& b : bills)
        if (b.billamt > lmtbill) return true;
    return false;
}

TdsRates tdsRatesFor(const QVector<TdsCertificate>& certs, const QString& date, const Decimal& total, const TdsRates& supplier)
{
    for (const TdsCertificate& c : certs) {
        // The first certificate covering the date settles the matter; a later one is not tried
        // even when this one's limit is used up. A limit equal to the total already gives the
        // supplier's rates.
        if (c.datefrom <= date && date <= c.dateupto) {
            if (!c.lwrlmt.isZero() && c.lwrlmt > total) return c.rates;
            return supplier;
        }
    }
    return supplier;
}
