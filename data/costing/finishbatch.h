#pragma once
// The farmatex and mercerise batches worked on one at a time: the header's totals from its marka
// lines, the batch factor and weight, the saves of header and lines each with the recalculation
// in one transaction, and the Exit that discards a batch or rebuilds its tally and summary.
// One set of functions; the batch kind row says where the two kinds differ.
#include "batchkinds.h"
#include "decimal.h"
#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

class Connection;

// A marka line as the totals read it.
struct FinishMarka {
    qint64 marka = 0;
    Decimal than, meters, perMeterWeight;
};

struct FinishTotals {
    Decimal than, acut, meters, perMeterWeight, weight;
    qint64 baseMarka = 0;   // trade batches: the base product
};
// The totals of marka lines given in ascending than: average cut meters / than (2 decimals),
// per-meter weight the plain mean of the lines' (3), weight meters times it (3); all 0 while
// than is 0. The base marka is the last line's (the largest than; of equal than the later).
FinishTotals finishTotals(const QVector<FinishMarka>& lines);

// Batch weight: master weight times factor, 2 decimals.
Decimal finishBatchWeight(const Decimal& masterWeight, const Decimal& factor);
// The factor a typed weight gives (weight / master weight, 2 decimals); none while the master
// weight is 0: the factor entered stands.
std::optional<Decimal> finishFactorFromWeight(const Decimal& weight, const Decimal& masterWeight);

// The mercerise issued-to process of a process type (type 3: 4 for "Care", else 5).
int issuedToProcess(int processType, bool care);

// The header as stored (or as the screen gives it to a save).
struct FinishHeader {
    qint64 uid = 0;
    QDate date;
    QString batch;
    qint64 serial = 0;
    qint64 quality = 0, party = 0, baseMarka = 0;
    QString baseMarkaName;
    bool refinish = false;
    int processType = 0, issuedTo = 0;
    Decimal than, acut, meters, perMeterWeight, weight, masterWeight, factor, batchWeight;
};
// Batch `uid` of `kind`; none when it is not there.
std::optional<FinishHeader> readFinishHeader(Connection* c, const BatchKind& kind, qint64 uid);
// The proposal for a new batch: the last header (in serial order) of the scope that has a base
// marka; none when there is none.
std::optional<FinishHeader> finishProposal(Connection* c, const BatchKind& kind, const BatchScope& scope);

struct FinishResult {
    bool ok = false;
    bool duplicate = false;     // the header save refused the batch number
    qint64 id = 0;              // the header's uid, or the line's euid
    qint64 serial = 0;          // a new header's serial
    FinishTotals totals;        // after the recalculation
    Decimal masterWeight, batchWeight;
    QString message;            // a refusal in the screens' words, or the server's reason
};

// The recalculation inside the caller's transaction (or one of its own): the header locked, the
// lines given the stored header's date, party, flag, process type and issued-to process with
// the unit and branch, the totals read from the marka lines, and the header's totals, base
// marka, factor and batch weight updated. Trade batches (cloth lines by product): each line keeps
// its party, the header takes the product of the line with most pieces (none: its own stays),
// and its master weight, factor and batch weight stay as its Save wrote them.
FinishResult recalcFinishBatch(Connection* c, const BatchKind& kind, qint64 uid, const Decimal& factor, qint64 branch);

// The header save with its recalculation, one transaction: a new header (h.uid <= 0) gets the
// scope's next serial after the kind's duplicate test, an existing one is updated by its uid. A
// new trade batch gets its first cloth line too: its product and party, the than as pieces.
FinishResult saveFinishHeader(Connection* c, const BatchKind& kind, const BatchScope& scope, const FinishHeader& h);

// A marka line (type 3) or a consumption line (type 1) of batch `uid`: inserted when euid <= 0,
// else updated by its euid; then the recalculation, one transaction.
struct FinishLine {
    qint64 euid = 0;
    int type = 3;
    qint64 marka = 0;               // marka line
    qint64 product = 0, party = 0;  // trade batches' cloth line
    Decimal than, acut, perMeterWeight;
    qint64 chemical = 0;            // consumption line
    int ptype = 0;
    Decimal qty, rate;
    Decimal pdqty;                  // trade batches: the per-drum weight
    qint64 process = 0, contractor = 0;
    QDate processDate;
};
FinishResult saveFinishLine(Connection* c, const BatchKind& kind, const FinishHeader& h, const FinishLine& l, qint64 branch);
// Line `euid` of batch `uid` deleted with the recalculation, one transaction.
FinishResult deleteFinishLine(Connection* c, const BatchKind& kind, qint64 uid, qint64 euid, const Decimal& factor,
                              qint64 branch);

// What Exit finds on the server.
struct FinishExitState {
    bool ok = false;
    int markaLines = 0, consumptionLines = 0;
    QString message;
};
FinishExitState finishExitState(Connection* c, const BatchKind& kind, qint64 uid);
// The batch's header, lines and summary rows deleted, one transaction.
FinishResult discardFinishBatch(Connection* c, const BatchKind& kind, qint64 uid);
// The batch list's delete, one transaction: the header (which must still be there), then its
// summary rows, then its lines of every type.
FinishResult deleteFinishBatch(Connection* c, const BatchKind& kind, qint64 uid);
// Exit of a complete batch, one transaction: the tally lines rebuilt from the recipes of the base
// marka effective on or after the batch date, scaled by `factor`, with the stored header's date,
// party and flag; then the kind's summary rebuilt. A failure leaves the earlier tally and summary.
FinishResult finishBatchExit(Connection* c, const BatchKind& kind, qint64 uid, const Decimal& factor);
