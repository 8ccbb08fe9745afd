#pragma once
// A written workbook (XML spreadsheet) read back as its reader sees it: the cells and their
// styles by row and column, the column widths, and the raw text for the page set-up.
#include "decimal.h"
#include "testdb.h"
#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <QXmlStreamReader>

namespace {

// A written workbook: its cells by row and column, the column widths, and the raw text (page
// set-up and print titles are read from it).
struct Sheet {
    QMap<int, QMap<int, QString>> cells;
    QMap<int, QMap<int, QString>> styles;
    QStringList widths;
    QString raw;
    // A row's cells joined by "|" (trailing empty cells dropped).
    QString row(int r) const
    {
        QStringList out;
        const QMap<int, QString> c = cells.value(r);
        const int last = c.isEmpty() ? 0 : c.lastKey();
        for (int i = 1; i <= last; ++i) out << c.value(i);
        while (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
        return out.join(u'|');
    }
    // Every non-empty row, in order.
    QStringList rows() const
    {
        QStringList out;
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            if (!row(it.key()).remove(u'|').isEmpty()) out << row(it.key());
        return out;
    }
    // The non-empty rows from row `first` on.
    QStringList from(int first) const
    {
        QStringList out;
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            if (it.key() >= first && !row(it.key()).remove(u'|').isEmpty()) out << row(it.key());
        return out;
    }
    int rowOf(const QString& start) const
    {
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            if (row(it.key()).startsWith(start)) return it.key();
        return -1;
    }
    bool titleRows(int n) const { return raw.contains(QStringLiteral("!R1:R%1\"").arg(n)); }
};

Sheet readSheet(const QString& path)
{
    Sheet s;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return s;
    s.raw = QString::fromUtf8(f.readAll());
    QXmlStreamReader x(s.raw);
    int row = 0, col = 0;
    QString style;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        const auto a = x.attributes();
        if (x.name() == u"Column") s.widths << a.value(QStringLiteral("ss:Width")).toString();
        else if (x.name() == u"Row") {
            const QString index = a.value(QStringLiteral("ss:Index")).toString();
            row = index.isEmpty() ? row + 1 : index.toInt();
            col = 0;
        } else if (x.name() == u"Cell") {
            const QString index = a.value(QStringLiteral("ss:Index")).toString();
            col = index.isEmpty() ? col + 1 : index.toInt();
            style = a.value(QStringLiteral("ss:StyleID")).toString();
            s.styles[row][col] = style;
            const int merge = a.value(QStringLiteral("ss:MergeAcross")).toInt();
            s.cells[row][col];
            col += merge;
        } else if (x.name() == u"Data") {
            const bool number = a.value(QStringLiteral("ss:Type")) == u"Number";
            QString v = x.readElementText();
            if (number) v = Decimal::fromString(v).toString(2);
            int at = col;
            while (at > 0 && !s.cells[row].contains(at)) --at;
            s.cells[row][at] = v;
        }
    }
    return s;
}

// The one workbook written into the folder's excel/ since the last call, read; excel/ emptied.
Sheet takeWorkbook(zavtest::ReportFolder& folder)
{
    const QStringList files = QDir(folder.path() + QStringLiteral("/excel")).entryList({QStringLiteral("*.xls")}, QDir::Files);
    EXPECT_EQ(files.size(), 1);
    Sheet s = files.isEmpty() ? Sheet() : readSheet(folder.path() + QStringLiteral("/excel/") + files.first());
    folder.clear();
    return s;
}

// A file's bytes, "(none)" when it cannot be read.
[[maybe_unused]] QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

} // namespace
