#pragma once
// The trial balance: the balance of every account and the total of every schedule as at one
// date, left in two local working tables that the trial balance, final accounts, annexure and
// year-end screens read. Amounts are credits above 0.
#include "decimal.h"
#include <QDate>
#include <QString>
#include <functional>

class Connection;
class ResultSet;

// The working tables of one opener and the screens it opens: an account table of the columns of
// `mas` the screens read (id, name, city, add1, add2, id_msch, outvw, id_magm, id_magt, id_mbook,
// pan, id_asch, clbal, opbal; one row per account whose schedule exists, in id order; `id_asch`
// and `clbal` are the build's) and a schedule table of those of `msch` (id, altid, type, name,
// altname, schtype, ord, anex, id_mmsch, subtype, clbal, opbal; `clbal` and `opbal` the
// build's). Each object has tables of its own names, so two openers never share
// rows; both go when it ends.
class TrialWorkTables {
public:
    TrialWorkTables();
    ~TrialWorkTables();
    TrialWorkTables(const TrialWorkTables&) = delete;
    TrialWorkTables& operator=(const TrialWorkTables&) = delete;

    // Creates both tables and fills them from the accounts and schedules of `c`, balances zero.
    // False with the server's text; both tables are then empty.
    bool fill(Connection* c, QString* error = nullptr);

    const QString& masName() const { return m_mas; }
    const QString& mschName() const { return m_msch; }
    // The closing-stock list of a build (name, clstock, id_masc, id), open only during it.
    const QString& stockName() const { return m_stock; }
    ResultSet* mas() const;
    ResultSet* msch() const;

private:
    QString m_mas, m_msch, m_stock;
};

// The closing-stock feed: shown over the stock list before the balances are worked out;
// whatever the list holds when it returns is written back to `yrcstk`. A write-back that
// changes a stored value needs the edit right on `menuId`; refused, nothing is stored and the
// values offered count.
struct StockFeed {
    std::function<void(const QString& stockList)> show;
    QString menuId;
};

// Builds the balances as at `asOn` (any date) into `tables`, which must be filled. `feed`
// null: no grid, nothing written. A failed read shows the server's text, leaves every balance
// zero and gives false. Never ends a transaction the caller holds open.
bool trialbld(TrialWorkTables& tables, const QDate& asOn, const StockFeed* feed = nullptr, QString* error = nullptr);

// The balances of one account group's accounts as at `asOn` into `tables` (which must be
// filled): every account back under its own schedule, the cash and bank books' totals on their
// accounts, the group's ledger up to the date (a year-closing row of that very date left out on
// trading and profit and loss accounts), and the openings of every branch. No closing stock, no
// side change, no schedule totals. A failed read shows the server's text, leaves every balance
// zero and gives false. Never ends a transaction the caller holds open.
bool grpbalbld(TrialWorkTables& tables, const QDate& asOn, qint64 group, QString* error = nullptr);
QString groupLedgerSumsSql(qint64 closingBook, const QString& d8, qint64 group);
QString groupOpeningsSql();

// The statements of a build, for the benchmark's bare run of the same server work.
QString trialClosingBookSql();
QString trialStockSql(qint64 closingBook, const QString& d8);
QString trialBookSumsSql(const QString& d8);
QString trialLedgerSumsSql(qint64 closingBook, const QString& d8);
QString trialCashBillsSql(qint64 cashPurchase, const QString& d8);
// The stock line's write-back, as written.
QString trialStockUpdateSql(qint64 id, const Decimal& value);
