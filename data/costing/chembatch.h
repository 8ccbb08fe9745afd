#pragma once
// The chemical batches (a compound made in the factory) worked on one at a time: the header save
// with its serial, the consumption lines each saved or deleted with the recalculation of the
// header's weight, and the Exit that discards a batch without lines or tallies it against every
// recipe of its compound. Each is one transaction; the batch kind row gives tables and programs.
#include "batchkinds.h"
#include "decimal.h"
#include <QDate>
#include <QString>
#include <optional>

class Connection;

struct ChemHeader {
    qint64 uid = 0;
    QDate date;             // invalid: stored empty
    QString batch;
    qint64 serial = 0;
    qint64 compound = 0;    // mcprd id of what the batch makes
    Decimal weight;         // stored qty
};
std::optional<ChemHeader> readChemHeader(Connection* c, qint64 uid);
// The latest header of the branch and year in serial order; none in an empty year.
std::optional<ChemHeader> chemProposal(Connection* c, const BatchScope& scope);

struct ChemResult {
    bool ok = false;
    qint64 id = 0;          // the header's uid, or the line's euid
    qint64 serial = 0;      // a new header's serial
    Decimal weight, amount; // the consumption's totals after the recalculation
    QString message;        // the server's reason
};

// The recalculation inside the caller's transaction (or one of its own): the header locked, every
// line given its date and compound and `branch`, then the header's qty set to the consumed weight.
ChemResult recalcChemBatch(Connection* c, qint64 uid, qint64 branch);
// A new header (uid <= 0) under the branch's next serial, the typed one not used; else the
// header updated by its uid. Then the recalculation, all in one transaction.
ChemResult saveChemHeader(Connection* c, const BatchScope& scope, const ChemHeader& h);

struct ChemLine {
    qint64 euid = 0;        // <= 0: a new line
    qint64 chemical = 0;
    int ptype = 0;
    Decimal qty, rate;      // the amount is qty x rate, 2 decimals
    QDate processDate;
};
// A consumption line of batch `uid` inserted or updated; every consumption line then takes its
// process date; then the recalculation. One transaction.
ChemResult saveChemLine(Connection* c, qint64 uid, const ChemLine& l, qint64 branch);
ChemResult deleteChemLine(Connection* c, qint64 uid, qint64 euid, qint64 branch);

// The batch's consumption lines on the server; -1 when the read failed.
int chemConsumptionLines(Connection* c, qint64 uid);
// The header and every line gone, one transaction (Exit's discard).
ChemResult discardChemBatch(Connection* c, qint64 uid);
// The list's delete: the header, which must still be there, then its lines.
ChemResult deleteChemBatch(Connection* c, qint64 uid);
// Exit of a batch with consumption: its tally lines rebuilt from every recipe of the compound
// effective on or after the batch date, scaled by consumed weight over recipe weight. A failure
// keeps the earlier tally lines.
ChemResult chemBatchExit(Connection* c, qint64 uid);
