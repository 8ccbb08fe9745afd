#pragma once
// The tally of a batch: each recipe (bill of material) line scaled to the batch, with the batch's
// consumption of the same chemical set beside it. A pure function makes the tally lines; a writer
// replaces a batch's tally lines (type 4) with them.
#include "batchkinds.h"
#include "decimal.h"
#include <QVector>

class Connection;
class ValueBag;

struct TallyConsumption {
    qint64 chemical = 0;
    Decimal qty, rate, amt;
    int type = 1;
};

struct TallyRecipeLine {
    qint64 chemical = 0;
    Decimal qty, rate;
    int type = 1;
};

struct TallyLine {
    qint64 chemical = 0;
    Decimal qty, rate, amt;         // the recipe side, scaled to the batch
    Decimal aqty, aamount;          // the matched consumption
    int atype = 0, btype = 0, ptype = 0;
    bool operator==(const TallyLine&) const = default;
};

struct Tally {
    Decimal factor;                 // the factor the recipe was scaled by
    QVector<TallyLine> lines;       // the recipe's lines in its order, then the chemicals it lacks
};

// Both lists in the order of their lines (euid). The recipe is scaled by `givenFactor`, or under
// a policy of weights by the consumed quantity over the recipe's (0 when the recipe weighs 0).
// Each consumption line, smallest quantity first, is matched to the first tally line of its
// chemical by ascending scaled quantity: a chemical twice in the recipe meets only its smaller
// line, and a chemical consumed twice ends with the larger line's figures. A consumed chemical
// that the recipe lacks gets a tally line of its own per consumption line.
Tally tallyLines(const QVector<TallyConsumption>& consumption, const QVector<TallyRecipeLine>& recipe,
                 const TallyPolicy& policy, const Decimal& givenFactor = {});

// Replaces the tally lines of batch `uid` of `kind` with `lines`, in one transaction of `c` (a
// savepoint in a caller's): `common` holds the line program's values that every tally line shares
// (DATE1, ID_MUNIT1, ID_MPRD1, ID_MMARKA1, ID_MAS1, REDYEING1, PROCTYPE1, ISUPROC1 as the kind
// has them). False, with the reason in `error`, leaves the earlier tally lines.
bool writeTallyLines(Connection* c, const BatchKind& kind, qint64 uid, const ValueBag& common,
                     const QVector<TallyLine>& lines, QString* error);
