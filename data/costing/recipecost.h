#pragma once
// The cost figures shared by the recipes and the batches: the rate of a consumable's latest
// purchase, the cloth quantity a recipe or a batch is stated for, and the cost per than and per
// meter.
#include "decimal.h"
#include <QStringList>

class Connection;

// The rate of the newest purchase line (toprl) of `consumable` (an mcprd id) in the books whose
// type (mbook.book) is one of `books`; of lines of one date the one entered last. r = its price
// plus its additions per unit of quantity (meter; with `perPiecesWhenPricedOn` the pieces unless
// the line is priced on meters or kilograms "M"/"K"), then `percent` of r rounded to 2 decimals
// is added. `fallback` when there is no such line, when its quantity is 0 or the server refused.
Decimal lastPurchaseRate(Connection* c, qint64 consumable, const QStringList& books, const Decimal& fallback,
                         int percent = 5, bool perPiecesWhenPricedOn = false);

// The cloth a recipe or batch is stated for: meters = than x average cut, weight = meters x
// weight per meter, each kept to the 3 decimals of the boxes and columns.
struct ClothBase {
    Decimal than, cut, meters, perMeterWeight, weight;
};
ClothBase clothBase(const Decimal& than, const Decimal& cut, const Decimal& perMeterWeight);

// A total with its cost per than and per meter (0 where the divisor is 0).
struct UnitCosts {
    Decimal total, perThan, perMeter;
    UnitCosts operator+(const UnitCosts& o) const { return {total + o.total, perThan + o.perThan, perMeter + o.perMeter}; }
};
UnitCosts unitCosts(const Decimal& total, const Decimal& than, const Decimal& meters);
