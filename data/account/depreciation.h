#pragma once
// The year's depreciation of the fixed-asset accounts: two rates per asset, one for the opening
// value and the first half-year's additions (April to September), one for the second half's
// additions; the chart worked out from grouped ledger sums, and its posting as the one voucher
// of the depreciation book (uid 99999999) that replaces the book's rows of the year.
#include "decimal.h"
#include <QDate>
#include <QSet>
#include <QString>
#include <QVector>

namespace depreciation {

inline constexpr qint64 kVoucher = 99999999;

struct Asset {
    qint64 id = 0;
    QString name;
    qint64 schedule = 0;
    Decimal opbal;           // the account master's opening, credits above 0
    Decimal deprt, deprt1;   // percent
};

// The sums of one asset's ledger lines of one book, part of the year and narration kind.
struct LedgerSums {
    qint64 account = 0, book = 0;
    int part = 0;                 // 0 before the year, 1 April to September, 2 October to March
    bool saleText = false;        // a credit whose narration speaks of a return, sale or discount
    Decimal debits;               // the sum of the negative amounts
    Decimal credits;              // the sum of the positive amounts
};

struct Books {
    qint64 dep = 0;               // 0: the company has no depreciation book
    QSet<qint64> disposals;       // sales, purchase returns and supplier debit notes
};

struct Line {
    qint64 id = 0;
    QString name;
    Decimal deprt, deprt1;
    Decimal opening;              // signed
    Decimal a1, a2;               // additions of each half, less its disposals
    Decimal b1;                   // |opening| + A1
    Decimal f, h;                 // full and half depreciation, not rounded
    Decimal d;                    // |F + H| in whole units
    Decimal n;                    // B1 + A2 - D
};

struct Chart {
    QVector<Line> lines;          // in the order of the assets given
    Decimal openings;             // signed sum
    Decimal a1, a2, before, d, n; // before: the sum of B1 + A2
};

// The chart of `assets` over their ledger sums; a pure computation.
Chart chart(const QVector<Asset>& assets, const QVector<LedgerSums>& sums, const Books& books);

// The reads of the chart, for the benchmark's bare run of the same server work.
QString booksSql();
QString assetsSql();
QString ledgerSql(const QString& begin8, const QString& end8);

// Reads the books, the fixed-asset accounts (in name order) and the grouped ledger sums of the
// working year and before. False with the server's reason.
bool readBooks(Books* books, QString* error);
bool readAssets(QVector<Asset>* assets, QString* error);
bool readLedger(const QDate& begin, const QDate& end, QVector<LedgerSums>* sums, QString* error);

// Writes the changed rates in one transaction, every update checked. False with the reason
// (nothing written).
struct Rate {
    qint64 id = 0;
    Decimal deprt, deprt1;
};
bool writeRates(const QVector<Rate>& rates, QString* error);

// The posting: the depreciation book's rows dated within [from, to] deleted, then the debit of
// the total to the depreciation account and one credit per asset whose depreciation is not 0,
// dated `date`, all in one transaction under the book's lock. A failed row shows the posting's
// own message; any other failure comes back in `error` (not shown). Nothing stays of a failure.
struct Posting {
    qint64 book = 0;
    qint64 account = 0;           // the depreciation account
    QString accountName;
    QDate date, from, to;
    QVector<QPair<qint64, Decimal>> credits;
};
enum class Result { Done, Shown, Failed };
Result post(const Posting& p, QString* error);
// The depreciation book's rows dated within [from, to] deleted under the book's lock.
bool removeYear(qint64 book, const QDate& from, const QDate& to, QString* error);

} // namespace depreciation
