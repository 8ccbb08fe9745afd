#pragma once
// Reading back what a report screen wrote: its rows below the column headings, a cell's style.
#include "reportscreen.h"
#include "xmlobj.h"
#include <QStringList>
#include <QVector>
#include <map>

// The rows of a report below its column headings (the row whose first cell is `heading`), each
// as its cells' texts by column; an empty row is an empty list.
inline QVector<QStringList> body(const ReportScreen& s, const QString& heading)
{
    std::map<int, std::map<int, QString>> rows;
    int top = 0;
    int end = 0;
    for (const ReportCell& c : s.lastCells()) {
        end = std::max(end, c.trow + 1);
        rows[c.trow][c.cell] = c.celldata;
        if (!top && c.cell == 1 && c.celldata == heading) top = c.trow;
    }
    QVector<QStringList> out;
    if (!top) return out;
    for (int r = top + 1; r < end; ++r) {
        QStringList cells;
        auto it = rows.find(r);
        if (it != rows.end()) {
            const int last = it->second.rbegin()->first;
            for (int c = 1; c <= last; ++c) cells << (it->second.count(c) ? it->second[c] : QString());
        }
        out.append(cells);
    }
    return out;
}

inline QString cellStyle(const ReportScreen& s, int row, int col)
{
    for (const ReportCell& c : s.lastCells())
        if (c.trow == row && c.cell == col) return c.stylid;
    return {};
}

// A number cell's text as two decimals ("" stays "").
inline QString n2(const QString& cell) { return cell.isEmpty() ? cell : Decimal::fromString(cell).toString(2); }

