#pragma once
// Report, screen and document utilities: the page head of dot-matrix reports on a page of
// absolute rows and columns, a control's position and reference path, text for spreadsheet
// cells written raw, and colour conversions.
#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>

class QWidget;

// A dot-matrix page addressed by row and column (the printer's @ row, column). Control codes
// take no column; a double-width item takes two columns a character.
class DmpSheet {
public:
    struct Item {
        int col = 0;
        QString text;
        QByteArray before, after;   // control codes around the text
        int widthFactor = 1;
    };
    void say(int row, int col, const QString& text, const QByteArray& before = {}, const QByteArray& after = {},
             int widthFactor = 1);
    // Row of the print head: the row of the last item written (0 on a new sheet).
    int prow() const { return m_prow; }
    QVector<Item> items(int row) const;     // sorted by column
    int lastRow() const { return m_rows.isEmpty() ? -1 : m_rows.lastKey(); }
    // The row ends a page: it is ended by the form feed instead of CR LF.
    void endPage(int row) { m_pageEnds.insert(row); }
    // The printer bytes (Latin-1), rows ended by CR LF (a page's last row by the form feed).
    QByteArray bytes() const;

    // Page state of the report that owns the sheet.
    int pg = 0;
    int ln = 0;
    bool newpg = false;

private:
    QMap<int, QVector<Item>> m_rows;
    QSet<int> m_pageEnds;
    int m_prow = 0;
};

// Start column of a line centred on column 40: a double-width text (`widthFactor` 2) spans twice
// its length from 40 - n, a plain one starts at 40 - n / 2 (an odd half rounds down). A line too
// long for that starts at column 0.
int centredColumn(const QString& text, int widthFactor = 1);

// Prints the page head at the sheet's current row from the company texts and headings of
// ctx() (compname, compadd1, compadd2, compcity, hdng, hdng1, hdng2, cpi12, colhdng, dash);
// adds 1 to pg, clears newpg and leaves ln on the first row below the head.
void dmp_pghead(DmpSheet& sheet);

// "left,top" of the control within its window, in whole pixels.
QString ObjLT(const QWidget* control);
// The control's reference path: the window's file base name (its object name up to the first
// ".", after the last "\" or "/") and the names of the containers and the control, joined by ".".
// Qt's own unnamed inner widgets are not levels.
QString ObjHStr(const QWidget* control);

// Text for a spreadsheet cell written into the file as it is: trimmed, with "&", "<" and ">"
// escaped. Never for texts the XML writer escapes itself (cell data), or they are escaped twice.
QString ExclEsc(const QString& text);

struct Rgb {
    int red = 0, green = 0, blue = 0;
};
// The parts of a colour number red + 256 * green + 65536 * blue.
Rgb getRGB(qint64 colour);
// "#RRGGBB" of "red,green,blue"; each part's low byte.
QString rgbToHex(const QString& rgb);
