#pragma once
// The stock ledger of one consumable product, in one godown or over all godowns together:
// purchase challans, the consumables and godown vouchers, dyeing batches, sales of consumables
// books and transfers into the godown, from the consumable stock date to the end date, as one
// query into a local result set, ordered and with the running balance. The one-godown ledger
// also brings the product's stored price and last cost up to its latest priced row.
#include "decimal.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>
#include <utility>

// Whose names the remarks and the godown column carry.
enum class GodownNames {
    All,            // every godown (the voucher line screen)
    NotFolding,     // folding godowns stay blank (the report screens)
};

struct ChemStockQuery {
    qint64 product = 0;
    qint64 godown = 0;          // the one-godown ledger's godown
    bool allGodowns = false;    // every godown mixed, with the godown's name on each row
    GodownNames godownNames = GodownNames::All;
    QDate from;                 // an opening-stock line is dated the day before
    QDate to;                   // inclusive
    QDate stockFrom;            // no row before it; invalid: every row
    bool branchwise = false;    // challan and voucher lines of `branch` only
    qint64 branch = 0;
    QDate priceLastDate;        // priced rows after it refresh the product's price
    QDate gstFrom;              // voucher lines from it are priced without their tax; invalid: every line
    bool writePrice = true;     // one-godown ledger only
    // An opening-stock line keeps its own date (ordered first on its day) instead of the day
    // before the start: a caller slicing one run by day counts it from its date on.
    bool openingOnOwnDate = false;
};

struct ChemStockResult {
    bool ok = false;
    QString error;              // the server's refusal of a query: no ledger
    int rows = 0;
    Decimal closing;            // the last row's balance; 0 without rows
    QDate priceLastDate;        // raised to the run's latest priced row
    // The run's latest priced row after the price date, whether or not the master took it.
    bool priced = false;
    Decimal price, lastcost;
    bool priceWritten = false;
    QString priceError;         // the master's update was refused; the ledger stands
};

// The one-godown ledger into `temp` (date, bn, pbn, slno, inqty, outqty, balqty, masname, uid,
// cdt, rate, inout), ordered by date, order code and number.
ChemStockResult chemstklgr_gdwn(const ChemStockQuery& q, const QString& temp = QStringLiteral("temp"));
// The ledger over all godowns into `temp` (the same fields with `godown` before `inout`),
// ordered by date and number, with the running balance; it writes nothing.
ChemStockResult chemstklgr_all(const ChemStockQuery& q, const QString& temp = QStringLiteral("temp"));

// The ledger without godowns into `temp` (date, bn, slno, inqty, outqty, balqty, masname, uid,
// cdt, rate; three decimals): consumables voucher lines by book code, chemical sales and the
// farmatex, chemical, dyeing and mercerise batch lines, ordered by date, reference as binary text
// and gathering order, with the running balance. It brings the product's last cost up to the
// run's last priced voucher line unless a priced line lies after the end date.
ChemStockResult chemstklgr(const ChemStockQuery& q, const QString& temp = QStringLiteral("temp"));

// The caption of a stock: "Stock :", the balance right-aligned in 15 with 3 decimals, a blank
// and the date as DD/MM/YY.
QString chemStockCaption(const Decimal& balance, const QDate& date);

// The closing stock of every consumable product of a stocked group that moved up to the end
// date, per godown (not folding godowns) and over all, with its consumption in the period (issues
// to known process units), read in grouped statements; the one-godown ledgers' price write-back
// made once per product.
struct ChemStatementGodown {
    qint64 id = 0;
    QString name;
};

struct ChemStatementRow {
    qint64 product = 0;
    QString name;
    QHash<qint64, Decimal> balance, consumption;  // by godown id
    Decimal total, consumed, rate, lastcost, value;
    bool moved = false;         // a ledger row up to the end date in some godown
};

struct ChemStatement {
    bool ok = false;
    QString error;              // a query refused: no statement
    QString priceError;         // the price update refused: the masters as they were
    QVector<ChemStatementGodown> godowns;   // by name
    QVector<ChemStatementRow> rows;         // the listed ones, by product name
    int priceUpdates = 0;
};

ChemStatement chemStockStatement(const ChemStockQuery& q);

// The statement's price write-back for the products `products` alone: each takes the rates of its
// latest-dated priced row up to the end date over all godowns (not folding ones), unless a later
// priced row set it; one transaction locks the products' rows, reads and writes.
struct ChemPrices {
    bool ok = false;
    QString error;              // refused: the masters as they were
    int updates = 0;
    QHash<qint64, std::pair<Decimal, Decimal>> found;   // product -> price, last cost of the run
};
ChemPrices chemStockPrices(const ChemStockQuery& q, const QVector<qint64>& products);

// The day-by-day abstract of one product with the godowns (not folding ones) side by side: each
// godown's ledger read once over the whole span (opening-stock lines on their own dates) and
// sliced by day. Only days on which some godown moved are kept; the k-th inward and the k-th
// outward row of a godown share line k of the day; a godown that did not move holds its opening
// on line 1 when that is not zero. The product's price is then written once, by the statement's
// rule, up to the last day.
struct ChemAbstractCell {
    QString remark, bn, pbn;    // the inward row's (the remark the outward row's without one)
    Decimal in, out, rate;
};

struct ChemAbstractDay {
    QDate day;
    QVector<Decimal> opening, closing;          // by godown, at the start and the end of the day
    QVector<QVector<ChemAbstractCell>> lines;   // lines[k][godown]
};

struct ChemAbstract {
    bool ok = false;
    QString error;              // a ledger refused: no abstract
    QString priceError;         // the price update refused: the master as it was
    QDate first;                // the From date raised to the stock date
    QVector<ChemStatementGodown> godowns;   // by name
    QVector<ChemAbstractDay> days;
};

ChemAbstract chemStockAbstract(const ChemStockQuery& q);
