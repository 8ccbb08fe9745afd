#pragma once
// The stock ledger of one consumable product in one godown: purchase challans, the consumables
// and godown vouchers, dyeing batches, sales and transfers into the godown, as one query into
// a local result set ordered by date, in/out flag ("." opening, "0" in, "1" out) and number,
// with the running balance. Running it also brings the product's stored price and last cost up
// to the latest priced challan or opening line after the price date, in one transaction.
#include "decimal.h"

#include <QDate>
#include <QString>

struct ChemStockQuery {
    qint64 product = 0;
    qint64 godown = 0;          // 0: the company keeps no godown-wise stock
    QDate from;                 // cdate1: an opening line is dated the day before
    QDate to;                   // cdate2, inclusive
    QDate stockFrom;            // CHEMSTKDT; invalid: every row
    bool branchwise = false;
    qint64 branch = 0;
    QDate priceLastDate;        // rows after it refresh the product's price
};

struct ChemStockResult {
    bool ok = false;
    QString error;
    int rows = 0;
    Decimal closing;            // the last row's balance; 0 without rows
    QDate priceLastDate;        // moved to the last price taken
};

// The ledger into the local result set `temp` (date, bn, pbn, slno, inqty, outqty, balqty,
// masname, uid, cdt, rate, inout). A failure leaves the stored price as it was.
ChemStockResult chemstklgr_gdwn(const ChemStockQuery& q, const QString& temp = QStringLiteral("temp"));

// The caption of a stock: "Stock :", the balance right-aligned in 15 with 3 decimals, a blank
// and the date as DD/MM/YY.
QString chemStockCaption(const Decimal& balance, const QDate& date);
