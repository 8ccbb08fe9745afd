#pragma once
// Reading back what a report screen wrote: its rows below the column headings, a cell's style.
#include "pdfcheck.h"
#include "reportscreen.h"
#include "xlobj.h"
#include "xmlwriter.h"
#include <QFileInfo>
#include <QTemporaryDir>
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

// The same rows as the user reads them: number cells with two decimals, the empty cells at a
// row's end left off.
inline QVector<QStringList> shownRows(const ReportScreen& s, const QString& heading)
{
    std::map<int, std::map<int, QString>> cells;
    int top = 0, end = 0;
    for (const ReportCell& c : s.lastCells()) {
        end = std::max(end, c.trow + 1);
        cells[c.trow][c.cell] = c.number ? Decimal::fromString(c.celldata).toString(2) : c.celldata;
        if (!top && c.cell == 1 && c.celldata == heading) top = c.trow;
    }
    QVector<QStringList> out;
    for (int r = top + 1; top && r < end; ++r) {
        QStringList row;
        for (const auto& [col, text] : cells[r]) {
            while (row.size() < col - 1) row << QString();
            row << text;
        }
        while (!row.isEmpty() && row.back().isEmpty()) row.removeLast();
        out.append(row);
    }
    return out;
}

inline QString cellStyle(const ReportScreen& s, int row, int col)
{
    for (const ReportCell& c : s.lastCells())
        if (c.trow == row && c.cell == col) return c.stylid();
    return {};
}

// Rows as a failure prints them: cells joined by "|", a row a line.
inline std::string rowsText(const QVector<QStringList>& rows)
{
    QStringList out;
    for (const QStringList& r : rows) out << r.join(u'|');
    return out.join(u'\n').toStdString();
}

// A number cell's text as two decimals ("" stays "").
inline QString n2(const QString& cell) { return cell.isEmpty() ? cell : Decimal::fromString(cell).toString(2); }

// The PDF that LibreOffice makes of the workbook a report wrote.
inline zavtest::PdfFacts workbookPdf(const QString& workbook, const char* shot)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("wb.pdf"));
    zavtest::PdfFacts f;
    // The file the spreadsheet application opens, its columns fitted.
    const QString opened = report::openedFile(workbook);
    if (!xlConvertToPdf(QFileInfo::exists(opened) ? opened : workbook, pdf, &f.error)) return f;
    zavtest::keepFirstPage(pdf, QLatin1String(shot));
    return zavtest::readPdf(pdf);
}
