#pragma once
// The line grids of the voucher screens: a layout is a row of heads and sources over the line
// `l` and the masters it joins; one builder turns it into the query of a voucher's lines and
// one step lays the grid out. Numbers arrive as right-aligned text rounded to their decimals,
// as the lists show them; the sums of a footer read the stored values beside them.
#include "decimal.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class mygrid;

struct GridCol {
    const char* head;
    const char* source;     // SQL over l and the joined masters; "GD" marks a line whose pieces
                            // went out on later documents ("$")
    int decimals = -1;      // -1: shown as it is; else a number with that many decimals
    char sum = 0;           // the footer total it adds to: 'P' pieces, 'M' meters, 'A' amount,
                            // 'R' report meters
    int width = 12;         // a number's text is padded on the left to this width
};

struct GridLayoutRow {
    int id;
    // Masters the row needs, as "alias table on-column" triples separated by ';'. A line
    // without its row is left out, unless the screen lists every line (its names then blank).
    const char* masters;
    const char* joins;      // further left joins, for names only
    QVector<GridCol> cols;
    const char* widths = nullptr;   // the shown columns' widths, comma-separated; none: 80 each
};

// The first row of `rows` with `id`, or the last row.
const GridLayoutRow& gridLayoutRow(const QVector<GridLayoutRow>& rows, int id);

struct LineQueryOptions {
    bool keepMissing = false;   // a missing master leaves its names blank instead of the line out
    QStringList extra;          // further select expressions (keys the screen reads)
    // Replaces a source text before it is used (settings that change a column).
    std::function<QString(const QString&)> source;
};

QStringList gridHeads(const GridLayoutRow& row);
// The query of the lines of voucher `uid` in `table`, ordered by euid. Each shown column is
// c1, c2, ...; each summed column also comes stored as sum_P, sum_M, sum_A or sum_R.
QString lineGridSql(const GridLayoutRow& row, const QString& table, qint64 uid, const LineQueryOptions& o = {});
// Lays `grid` out for the row over the result set `alias`: its heads and the columns beyond
// them hidden.
void applyGridLayout(mygrid* grid, const GridLayoutRow& row, const QString& alias, const QStringList& heads = {});

struct GridTotals {
    Decimal pcs, meter, amount, reportMeter;
    int lines = 0;
    int bales = 0;      // 1 for the first line and for each line whose bale differs from the one before
};
// The sums of the stored columns of `alias`; `baleColumn` names the bale number column
// (empty: no bale count).
GridTotals gridTotals(const QString& alias, const QString& baleColumn = {});
