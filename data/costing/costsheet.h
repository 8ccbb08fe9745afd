#pragma once
// The quality cost sheet's figures: the ready cost and the sales cost of a product group (pure
// steps in Decimal), the grey cost by first in, first out over the group's grey purchases and
// sales, and the process cost from the process bills and the pieces at process.
#include "decimal.h"
#include <QString>
#include <QVector>

class Connection;

namespace costsheet {

// The seven components of the ready cost, as typed.
struct Components {
    Decimal grey, interest, process, transport, shortage, sst, packing;
};
struct ReadyCost {
    Decimal cost100, costfold;
    Decimal fold;       // the fold used: 100 in place of 0
};
// G = the sum of the components; as per fold G x fold / 100. Nothing rounded.
ReadyCost readyCost(const Components& c, const Decimal& fold);

struct SalesInput {
    Decimal srate, discount, dalali, office, other;   // the four are percentages
};
struct SalesCost {
    Decimal discountAmount;     // D, rounded to 2 decimals
    Decimal net;                // N = sale rate - D
    Decimal scost100, scostfold;
    Decimal fold;
};
// D = rate x discount % (2 decimals); S = rate - D - N x (dalali + office + other) %, the rest
// unrounded.
SalesCost salesCost(const SalesInput& in, const Decimal& fold);

// One purchase line behind a cost (the detail reports' rows).
struct CostLine {
    QString date;       // YYYYMMDD
    QString bn;
    Decimal pcs, meter, price, amt;
};

struct GreyFifo {
    bool ok = true;
    QString error;
    // Purchase side: meters, gross amount, balance meters (never below 0), pieces, average rate
    // of what is left (its amount / balance meters, 0 when 0).
    Decimal purMeters, purAmount, balMeters, purPieces, avgRate;
    // Sales side: meters, gross amount, rate (gross / meters, 0 when 0).
    Decimal salMeters, salAmount, salRate;
    // The purchase lines not consumed by the sales, the first of them pro rata.
    QVector<CostLine> greyCost;
};

// The first in, first out step over purchase lines oldest first.
GreyFifo fifoOf(const QVector<CostLine>& purchases, const Decimal& salesMeters, const Decimal& salesAmount);

// The date range condition on `col` from the stock start date (setting STKSTRTDT; none when it
// is empty) to `upto8`.
QString stockRange(const QString& col, const QString& upto8);

// The statements the calculation sends, for the group `grp` and the effective date.
QString greyPurchasesSql(qint64 grp, const QString& effdate8);
QString greySalesSql(qint64 grp, const QString& effdate8);
QString processLinesSql(qint64 grp, const QString& effdate8);
QString processPiecesSql(qint64 grp, const QString& effdate8);

// Grey purchase lines (grey purchase books, code PUR, kind 1) of the group's products and their
// sales lines (SLI books), from the stock start date to the effective date.
GreyFifo prd_cost_sheet_fifo_grey(Connection* c, qint64 grp, const QString& effdate8);

struct MeterCalc {
    bool ok = true;
    QString error;
    GreyFifo fifo;
    Decimal cut;            // C: purchase meters / purchase pieces, 0 when no pieces
    Decimal processAmount;  // A
    Decimal stockAtProcess; // the sum of the pieces-at-process counts
    Decimal pieces;         // P: that sum, 1 when 0
    Decimal perThan;        // A / P
    Decimal perMeter;       // (A / P) / C, C taken as 1 when 0
    QVector<CostLine> procCost;
};
// "Calculate Meter" over the server: the grey FIFO, the process lines and the pieces.
MeterCalc calculateMeter(Connection* c, qint64 grp, const QString& effdate8);

// A local result set of cost lines (pcs, meter, price, bn, date, amt): emptied and refilled.
void fillCostSet(const QString& name, const QVector<CostLine>& lines);
// The same set created empty.
void createCostSet(const QString& name);

} // namespace costsheet
