/*
 * Works out cost figures for recipes and batches: a rate from the newest matching purchase line,
 * cloth meters and weight, and costs per unit. Only `lastPurchaseRate` reads the database; the
 * other two functions are plain arithmetic on their arguments.
 */
#include "recipecost.h"
#include "connection.h"
#include "numbers.h"
#include "sqltext.h"

Decimal lastPurchaseRate(Connection* c, qint64 consumable, const QStringList& books, const Decimal& fallback, int percent,
                         bool perPiecesWhenPricedOn)
{
    // An empty list would produce "IN ()", which MySQL rejects.
    if (!c || books.isEmpty()) return fallback;
    QStringList quoted;
    for (const QString& b : books) quoted << sqlq(b);
    bool any = false;
    Decimal price, adl, qty;
    const int n = c->forEachRow(QStringLiteral("SELECT l.price, l.adl, l.meter, l.pcs, l.priceon FROM toprl l JOIN mbook b ON b.id = l.id_mbook "
                                               "WHERE l.id_mprd = %1 AND b.book IN (%2) ORDER BY l.`date` DESC, l.euid DESC LIMIT 1")
                                    .arg(tin(consumable), quoted.join(u',')),
                                [&](const RawRow& row) {
                                    // Tells a purchase line that was found from an empty result,
                                    // since the fields start at 0 either way.
                                    any = true;
                                    price = row.decimal(0);
                                    adl = row.decimal(1);
                                    const QString on = row.text(4).trimmed().toUpper();
                                    // Without the flag the meter column is always the divisor.
                                    // With it, " k " still counts as K after trimming and
                                    // upper-casing, and other marks use the pieces.
                                    const bool byMeter = !perPiecesWhenPricedOn || on == QLatin1String("M") || on == QLatin1String("K");
                                    qty = byMeter ? row.decimal(2) : row.decimal(3);
                                });
    // A line without quantity has no rate per unit: the master's stands.
    if (n < 0 || !any || qty.isZero()) return fallback;
    // Price 100 with additions of 50 on 25 units gives 102; at 5 percent, 5.10 is added and 107.10
    // returned. Only the added part is rounded, not the base rate.
    const Decimal r = price + adl / qty;
    return r + (r * Decimal(percent)).dividedBy(Decimal(100), 2);
}

ClothBase clothBase(const Decimal& than, const Decimal& cut, const Decimal& perMeterWeight)
{
    ClothBase b{than, cut, {}, perMeterWeight, {}};
    // The weight builds on the rounded meters: 3 than of 1.2346 give 3.704 meters, and at 10 per
    // meter 37.04, not 37.038.
    b.meters = (than * cut).rounded(3);
    b.weight = (b.meters * perMeterWeight).rounded(3);
    return b;
}

// A total of 900 for 30 than and 120 meters gives 30 per than and 7.5 per meter.
UnitCosts unitCosts(const Decimal& total, const Decimal& than, const Decimal& meters)
{
    // Decimal's division gives 0 for a divisor of 0, which is what the screens show.
    return {total, than.isZero() ? Decimal() : total / than, meters.isZero() ? Decimal() : total / meters};
}
