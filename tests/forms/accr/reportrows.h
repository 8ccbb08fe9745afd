#pragma once
// The rows of a report's cells as "cell|cell|..." by column (numbers with two decimals),
// trailing empty cells dropped; rows before `fromRow` and rows without a cell left out.
#include "decimal.h"
#include "xmlobj.h"
#include <QMap>
#include <QStringList>
#include <vector>

inline QStringList reportRowsOf(const std::vector<ReportCell>& cells, int fromRow = 1)
{
    QMap<int, QStringList> rows;
    for (const ReportCell& c : cells) {
        if (c.trow < fromRow) continue;
        QStringList& r = rows[c.trow];
        while (r.size() < c.cell) r << QString();
        r[c.cell - 1] = c.number ? Decimal::fromString(c.celldata).toString(2) : c.celldata;
    }
    QStringList out;
    for (QStringList r : rows) {
        while (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
        out << r.join(u'|');
    }
    return out;
}
