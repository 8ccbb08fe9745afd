#pragma once
// The final statements drawn from a trial balance build: the trading account, the profit and
// loss account and the balance sheet, two-sided, with the gross result carried into the profit
// and loss account and the net result into the balance sheet. A pure function of the build's
// schedule and account rows; the screen and the print lay it out differently, so it is made for
// one of them. Amounts are credits above 0 in, shown amounts without sign out.
#include "decimal.h"
#include <QString>
#include <QVector>

namespace finalacc {

enum class Statement { Trading, ProfitLoss, BalanceSheet };
enum class Mode { Screen, Print };

// "C"/"C", "D"/"D", "A"/"B" (left side code decides); anything else: the trading account.
Statement statementOf(const QString& lsch);
// The side codes of a statement.
QString leftCode(Statement s);
QString rightCode(Statement s);

struct ScheduleIn {
    qint64 id = 0;
    QString name, type, anex;
    int ord = 0;
    Decimal balance;
};

struct AccountIn {
    QString name, city;
    qint64 schedule = 0;   // the reporting schedule
    Decimal balance;
};

// One row of a side: a schedule (its shown amount) or, in the print, one of its accounts.
struct Row {
    qint64 id = 0;         // the schedule's id (its accounts carry it too)
    QString name, anex;
    Decimal amount;
    bool account = false;
};

// A label and an amount on one half; not shown when the label is empty. `emptyAmount`: the
// amount cell stays empty (the print's gross loss of zero).
struct Line {
    QString label;
    Decimal amount;
    bool left = true;
    bool emptyAmount = false;
    bool shown() const { return !label.isEmpty(); }
};

struct Result {
    QVector<Row> left, right;
    // Screen: the carried gross (profit and loss) or net result (balance sheet). Print: the
    // profit and loss account's first body row.
    Line carried;
    // Screen: the gross result, net result or difference. Print: the closing line.
    Line result;
    Decimal leftTotal, rightTotal;
    Decimal gross, net;   // signed, profit above 0
};

// Schedules of either side with a balance, each ordered by `ord` (0 as 99), annexure mark and
// name; in the print each schedule without a mark is followed by its accounts with a balance by
// name and city.
Result build(const QVector<ScheduleIn>& schedules, const QVector<AccountIn>& accounts, Statement s, Mode m);

} // namespace finalacc
