#pragma once
// The writes of the dyeing batch entry (tjbomh with its lines tjboml): the header save with its
// serial and the lot fill, the write-back of the totals, line saves and deletes, the fill from a
// master card and the discard, each one transaction whose updates and deletes check the rows
// they touched.
#include "batchkinds.h"
#include "decimal.h"
#include <QDate>
#include <QString>
#include <QVector>

class Connection;

struct JetBatchHeader {
    qint64 uid = 0;             // 0: a new batch
    QDate date;
    QString batch;
    qint64 slno = 0, unit = 0, product = 0, marka = 0, chart = 0, colour = 0;
    Decimal than, acut, ameter, mweight, weight;
    bool redyeing = false, ddyeing = false;
};

// What the recalculation writes on every line, and the header's marka.
struct JetBatchStamp {
    QDate date;
    qint64 chart = 0, colour = 0, godown = 0, unit = 0, branch = 0, marka = 0;
    bool redyeing = false, ddyeing = false;
};

// The totals of a batch's stored lines: marka lines give the cloth, jet and jigger lines their
// amounts.
struct BatchTotals {
    Decimal than, meters, cut, perMeterWeight, weight;
    int markaLines = 0, jetLines = 0, jigLines = 0;
    Decimal jetAmount, jigAmount;
};

struct JetBatchLine {
    qint64 euid = 0;            // 0: a new line
    qint64 uid = 0;
    int type = 3;               // 1 jet, 2 jigger, 3 marka
    QDate date, pdate;
    qint64 unit = 0, product = 0, marka = 0, chart = 0, colour = 0;
    qint64 consumable = 0, process = 0, contractor = 0, charge = 0;
    int ptype = 0;
    Decimal qty, rate, amt, acut, ameter, mweight, weight;
    QString batchno;
    bool redyeing = false, ddyeing = false;
};

// A page's process, contractor and process date, written on every line of its type.
struct JetPageStamp {
    int type = 1;
    qint64 process = 0, contractor = 0;
    QDate pdate;
};

// A product-and-marka group of a grey process batch.
struct GreyBatchGroup {
    qint64 product = 0, marka = 0;
    Decimal pieces, meters;
};

struct JetWrite {
    bool ok = false;
    qint64 id = 0;              // the batch's uid or the line's euid
    qint64 serial = 0;
    bool duplicate = false;     // a plain-mode number already taken (message in the screen's words)
    bool gone = false;          // the row was deleted meanwhile
    QString message;
    BatchTotals totals;
};

// The totals of `uid`'s stored lines; false in `ok` when the server refused.
BatchTotals readBatchTotals(Connection* c, qint64 uid, bool* ok = nullptr);

// The header locked, its lines' totals read, every line given `stamp`, the header given the
// totals (2 decimals) and the stamp's marka.
JetWrite writeBackBatch(Connection* c, qint64 uid, const JetBatchStamp& stamp);

// Adds (uid 0: the serial of `scope` taken now, the plain-mode number tested, then each group of
// `lotFill` made a marka line) or updates the header, then writes back, in one transaction.
JetWrite saveJetBatchHeader(Connection* c, const JetBatchHeader& h, const BatchScope& scope, bool lotMode,
                            const QVector<GreyBatchGroup>& lotFill, const JetBatchStamp& stamp);

// Inserts (euid 0) or updates a line; with `page`, every line of the page's type of the batch
// then gets the page's process, contractor and process date.
JetWrite saveJetBatchLine(Connection* c, const JetBatchLine& l, const JetPageStamp* page = nullptr);
JetWrite deleteJetBatchLine(Connection* c, qint64 euid);

// Deletes the batch: header, lines, summary rows, its unit despatch with that one's lines.
JetWrite discardJetBatch(Connection* c, qint64 uid);
// The list's delete: the header locked, then each marka line's than given back to the grey line
// it came from (tpurl.pcsr, checked), then the batch discarded as above, all in one transaction;
// a refusal leaves every row as it was.
JetWrite deleteJetBatch(Connection* c, qint64 uid);

struct CardFill {
    bool ok = false;
    int lines = 0;
    int meterScaled = 0;        // lot mode: lines scaled by meters for want of a weight
    QString message;            // a refusal, in the screen's words, or the server's reason
};
// The lines of recipe `card` scaled to the batch `t` (by than, or in lot mode by weight, by
// meters when a weight is 0), rated by the latest PUR or POB purchase, else the card's rate,
// inserted with `base`'s header values; then every jet and jigger line gets its page's stamp.
CardFill fillFromMasterCard(Connection* c, qint64 card, bool lotMode, const BatchTotals& t, const JetBatchLine& base,
                            const JetPageStamp& jet, const JetPageStamp& jig);
QString zeroCardText();
