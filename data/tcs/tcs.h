#pragma once
// TCS (tax collected at source) on a sales bill, and the stock of the trading goods godown.
#include "decimal.h"
#include <QString>

struct TcsResult {
    int tcsyn1 = 0;         // 1 the bill carries TCS; 0 when TCS does not apply
    Decimal tcsamt1;        // the TCS of the bill (0 when it does not apply)
    bool ok = true;         // false when a query failed (the values are then 0)
};

// The TCS of a bill of `amount` (before GST) dated `billdate8` (YYYYMMDD) for party `masid`.
// tcsyn1 is the caller's yes/no of the bill, handed back unchanged unless TCS does not apply.
// A party without PAN but with a GSTIN gets the PAN of the GSTIN saved in the master.
TcsResult tcsCalcOnSale(const Decimal& amount, const QString& billdate8, const QString& billno, qint64 masid,
                        int tcsyn1);

struct TgrStock {
    Decimal pcs;
    Decimal opmtr;          // the meter balance
    bool ok = true;
};

// Stock of a product in the trading goods godown up to `uptodt8` (every movement up to the
// date, no stock start date). chart, pack, godown and marka 0 mean any.
TgrStock getTGRStock(const QString& uptodt8, qint64 prdcd, qint64 chartcd, qint64 packcd, qint64 gdwncd,
                     qint64 markacd);
