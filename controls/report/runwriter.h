#pragma once
// The grouped reports (agent, party, product, ...): ordered rows written into the report model
// with, for each level of grouping, a heading row when its key changes, a total row by its rule
// and an empty row after it, and the grand total at the end. A level closes when its own key
// changes (or an outer level's, where it is nested in it); levels that close together write their
// totals in the report's closing order.
// Total rows take their styles from the column headings (pg_ftline, a heading merge covering
// them too) unless the report asks for explicit total styles: then each total cell has its
// level's code, or the total style of its kind, and no heading merge reaches it. Bales are
// counted into the totals by the report's bale policy (BaleCount below).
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
    QString bale{};             // the line's bale number (compared trimmed, as text: "012" is not "12")
    QString bill{};             // the line's bill (a key of the document) for BaleCount::BillBales
    Decimal billBales{};        // the bill's number of bales (nobales), for BaleCount::BillBales
};

// How the bales of a group are counted.
enum class BaleCount {
    None,
    Distinct,           // the distinct bale numbers among the group's lines
    Changes,            // a new bale whenever a line's number differs from the report's previous line's
    ChangesInBlock,     // the same within the outermost group, its first line always a new bale
    FirstInReport,      // each number once in the report, under the first group that has it
    BillBales,          // each bill's nobales once, in every group that holds a line of it
    EveryLine,          // one bale a line
};

// What a total row is made from.
struct RunTotals {
    int lines = 0;
    QVector<Decimal> sums;
    const RunRow* first = nullptr;  // the group's first row (its names)
    Decimal bales{};                // by the report's bale policy
};

struct RunLevel {
    enum class Total { Always, TwoOrMore, Never, TwoOrMoreBales };
    // The heading row when the key changes (none when not given); its style code.
    std::function<QVariantList(const RunRow&)> heading;
    QStringList headingStyles;
    bool noHeadingWhenEmpty = false;    // an empty heading list writes no row (a group without a name)
    Total total = Total::Always;
    std::function<QVariantList(const RunTotals&)> totalRow;
    // A plain line under the total (an average rate); none when it gives an empty list.
    std::function<QVariantList(const RunTotals&)> afterTotal;
    QStringList afterTotalStyles{};
    bool emptyRowAfter = true;      // after its total, unless the report ends there
    bool emptyRowAtEnd = false;     // with emptyRowAfter: also when the report ends there
    bool emptyRowWithinOuter = false;   // with emptyRowAfter: only when the enclosing group goes on
    bool nested = true;             // an outer level's change closes it too
    // When given: the total row only when this holds of the group (besides `total`), and the
    // empty row after the group when that holds, its total written or not.
    std::function<bool(const RunTotals&)> totalWhen{};
    std::function<bool(const RunTotals&)> emptyRowWhen{};
    QStringList totalStyles{};      // with explicitTotalStyles: codes of the total cells
};

struct RunReport {
    QVector<RunLevel> levels;       // outermost first
    // The grand total row at the end (none when not given).
    std::function<QVariantList(const RunTotals&)> grandTotal;
    std::function<QVariantList(const RunTotals&)> afterGrandTotal;     // as RunLevel::afterTotal
    QStringList afterGrandTotalStyles{};
    // Levels that close together write their totals in this order of level indexes (empty:
    // the innermost first).
    QVector<int> closingOrder;
    BaleCount bales = BaleCount::None;
    // Total rows in their own styles (RunLevel::totalStyles, grandTotalStyles; an empty code is
    // the total style of the cell's kind), never in the headings' merges.
    bool explicitTotalStyles = false;
    QStringList grandTotalStyles{};
    bool emptyRowBeforeGrand = false;   // an empty row between the last total and the grand total
};

// Writes the rows (already in their order) into `rep` after its page head.
void writeRuns(xmlobj& rep, const RunReport& def, const QVector<RunRow>& rows);
