#pragma once
// The year posting: the closing entries of a financial year as on a date, kept under one
// `yrent` row whose uid the ledger rows carry. Transfers and the stock carry-forward go under
// the 'FYR' book, the capital shares under 'FAP'. Also the year-end parameters (`yrpara`).
#include "decimal.h"
#include <QDate>
#include <QString>
#include <QVector>

class Connection;
class TrialWorkTables;

struct ClosingBalance {
    qint64 account = 0;
    QString name;
    Decimal balance;    // credit above 0
};

struct ClosingStockLine {
    qint64 opening = 0, closing = 0;
    QString openingName, closingName;
};

struct CapitalRatio {
    qint64 account = 0;
    QString name;
    Decimal ratio;      // per cent of the net result
};

// The stored parameters: the trading and profit and loss accounts and the capital shares in
// order of the capital account's name (accounts missing from `mas` drop out).
struct YearParams {
    qint64 trading = 0, pnl = 0;
    QString tradingName, pnlName;
    QVector<CapitalRatio> capitals;
};

struct ClosingRow {
    qint64 account = 0;
    Decimal amount;     // credit above 0
    QString narration;  // the other account's name
    bool capital = false;   // under 'FAP', else 'FYR'
    bool nextDay = false;   // the stock carry-forward
};

// The rows of a posting, in order: trading transfers, the gross result, the stock
// carry-forward, profit and loss transfers and the capital shares (each but the last by its
// ratio, rounded to 2 decimals; the last takes what remains).
QVector<ClosingRow> closingRows(const QVector<ClosingBalance>& trading, const QVector<ClosingBalance>& pnl,
                                const QVector<ClosingStockLine>& stock, const YearParams& params);

// Reads the parameters and the stock lines (lines whose accounts are missing are left out).
bool readYearParams(Connection* c, YearParams* out, QString* error = nullptr);
bool readClosingStockLines(Connection* c, QVector<ClosingStockLine>* out, QString* error = nullptr);

// What is refused before anything is written: the inventory account unset, the trading or
// profit and loss account unset, no capital account, a book missing. Empty when none.
QString yearPostingRefusal(Connection* c, const YearParams& params);

// The year posting of day `d` in one transaction: the closing book locked, the date's `yrent`
// row found or made, its old rows deleted, the trial balance built as on `d` into `tables`
// and the new rows written. False with the reason (nothing of the posting changed).
bool postYearClosing(TrialWorkTables& tables, const QDate& d, const YearParams& params, qint64* uid = nullptr,
                     QString* error = nullptr);
// The year posting `uid` and its ledger rows, in one transaction; false when it is gone.
bool deleteYearClosing(Connection* c, qint64 uid, QString* error = nullptr);
// Rewrites `yrpara`: one row per capital share, keeping the remembered trial-balance date.
bool saveYearParams(Connection* c, qint64 trading, qint64 pnl, const QVector<CapitalRatio>& capitals,
                    QString* error = nullptr);

// The `yrent` uid of day `d` (0 when none; negative on a failed read).
qint64 yearPostingOf(Connection* c, const QDate& d);

// The statements of a posting, for the benchmark's bare run of the same server work.
QString closingBookLockSql();
QString yearPostingLookupSql(const QString& d8);
QString yearPostingInsertSql(const QString& d8, qint64 book);
QString yearPostingDeleteRowsSql(qint64 uid, qint64 fyr, qint64 fap);

inline const QString kYearPostingFailed = QStringLiteral("Error in Posting Closing Entries");
