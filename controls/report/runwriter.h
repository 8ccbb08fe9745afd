#pragma once
// The grouped reports (agent, party, product, ...): ordered rows written into the report model
// with, for each level of grouping, a heading row when its key changes, a total row by its rule
// and an empty row after it, and the grand total at the end. A level closes when its own key
// changes (or an outer level's, where it is nested in it); levels that close together write their
// totals in the report's closing order.
#include "decimal.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class xmlobj;

struct RunRow {
    QStringList keys;           // one a level, outermost first
    QVariantList cells;         // the row as written
    QStringList styles;         // style codes of the cells (empty: the writer's)
    QVector<Decimal> amounts;   // what the totals add up
};

// What a total row is made from.
struct RunTotals {
    int lines = 0;
    QVector<Decimal> sums;
    const RunRow* first = nullptr;  // the group's first row (its names)
};

struct RunLevel {
    enum class Total { Always, TwoOrMore, Never };
    // The heading row when the key changes (none when not given); its style code.
    std::function<QVariantList(const RunRow&)> heading;
    QStringList headingStyles;
    Total total = Total::Always;
    std::function<QVariantList(const RunTotals&)> totalRow;
    bool emptyRowAfter = true;      // after its total, unless the report ends there
    bool nested = true;             // an outer level's change closes it too
};

struct RunReport {
    QVector<RunLevel> levels;       // outermost first
    // The grand total row at the end (none when not given).
    std::function<QVariantList(const RunTotals&)> grandTotal;
    // Levels that close together write their totals in this order of level indexes (empty:
    // the innermost first).
    QVector<int> closingOrder;
};

// Writes the rows (already in their order) into `rep` after its page head.
void writeRuns(xmlobj& rep, const RunReport& def, const QVector<RunRow>& rows);
