#pragma once
// Cloth stage stock of one party: the book sets and stage facts the stage reports share, and the
// ledger of one product at one place (in transit to the first stage, at a numbered stage, or the
// whole way to the final despatch). Every branch counts; everything is read on the caller's
// connection and nothing is written.
#include "decimal.h"
#include <QList>
#include <QString>
#include <vector>

class Connection;

struct StageBooks {
    QList<qint64> purchase;     // type P with bktype 1, or book PHR or PJR
    QList<qint64> cse;          // cloth stock entry books (CSE)
    QList<qint64> sales;        // job-work sales challan books (type S, bktype 2)
    int lastStage = 0;          // the highest stage number
    qint64 firstInRow = 0;      // the first stage-1 inward row; 0 when none
    bool ok = false;
    QString error;              // the server's words when a read was refused
};
StageBooks readStageBooks(Connection* c);

enum class StagePlace { Transit, Stage, FinalDespatch };

struct StageLedgerQuery {
    StagePlace place = StagePlace::Stage;
    int stageNo = 0;            // the stage of StagePlace::Stage
    qint64 party = 0, product = 0;
    QString from, to;           // YYYYMMDD
};

struct StageLedgerLine {
    QString date;               // YYYYMMDD
    QString bn;                 // the reference cut to 10 characters
    QString baleno;
    Decimal in, out, bal;
    int kind = 1;               // 0 the opening, 1 inward, 2 outward
    bool retgoods = false;
};

struct StageLedger {
    bool ok = false;
    QString error;
    Decimal opening;
    std::vector<StageLedgerLine> lines;     // "Op.Stock" first when the opening is not zero
};

// The opening (the balance function of the place for the day before From, with the in-transit
// and stage ledgers' "OPB" references of the period as opening entries, not listed), the
// movements of the period in date, kind and cut-reference order, and the running balance: in
// less out along the lines, returned-goods inward lines of the final despatch included.
StageLedger buildStageLedger(Connection* c, const StageLedgerQuery& q);
