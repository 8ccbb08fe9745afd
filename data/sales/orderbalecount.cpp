/*
 * Counts the despatched bales of an order line, either from pieces in quarter steps or from
 * distinct bale numbers.
 */
#include "orderbalecount.h"
#include <QSet>

Decimal quarterBales(const Decimal& D, const Decimal& P, const Decimal& B, int K)
{
    const Decimal k(K);
    // Leaves early because P is the divisor below.
    if (B.isZero() || P.isZero()) return k == B ? k : Decimal();
    // 7 of 20 pieces on 4 bales give 1.40, a whole of 1 and a fraction of 0.40, so 1.50 bales;
    // with K = 4 the result is 4.
    const Decimal d = ratioRounded(D * B, P, 8);
    const Decimal whole = d.truncated(0);
    const Decimal f = d - whole;
    const auto at = [](const char* s) { return Decimal::fromString(QString::fromLatin1(s)); };
    Decimal add;
    if (f > at("0.10") && f <= at("0.30")) add = at("0.25");
    else if (f >= at("0.31") && f <= at("0.60")) add = at("0.50");
    else if (f >= at("0.61") && f <= at("0.90")) add = at("0.75");
    else if (f >= at("0.91")) add = Decimal(1);
    Decimal bales = whole + add;
    if (k == B) bales = k;
    if (D > P) bales = B;   // more than 100 per cent of the pieces sent
    return bales;
}

int filledBaleNumbers(const QStringList& balenos)
{
    // The set counts a number repeated over several challan lines once.
    QSet<QString> seen;
    for (const QString& b : balenos) {
        const QString t = b.trimmed();
        if (!t.isEmpty()) seen.insert(t);
    }
    return int(seen.size());
}

OrderLineBales orderLineBales(const Decimal& ordered, const Decimal& cancelled, const QStringList& balenos)
{
    OrderLineBales b;
    b.despatched = Decimal(filledBaleNumbers(balenos));
    b.cancelled = cancelled;
    b.due = ordered - b.despatched - cancelled;
    return b;
}
