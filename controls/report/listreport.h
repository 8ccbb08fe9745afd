#pragma once
// A plain list report over a local result set, as the master lists print theirs: title lines,
// page orientation and length, fitting, and one column per entry (heading, width in points, and
// the function that gives a row's cell). One heading row; every row of the set is one line.
//
//     ListReport r;
//     r.title = "Transport List"; r.subtitle = " all Transport"; r.landscape = true; r.pageLines = 52;
//     r.columns = {{"NAME", 250, [](ResultSet* s) { return QVariant(s->text("name")); }}, ...};
//     writeListReport(r, "mastpt");
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

class ResultSet;
class xmlobj;

struct ListColumn {
    QString heading;
    int width = 100;
    // The cell of the set's current row (a text, a number, a date, or "Yes"/"No").
    std::function<QVariant(ResultSet*)> cell;
};

struct ListReport {
    QString title;
    QString subtitle;
    bool landscape = false;
    int pageLines = 50;
    bool fitRows = false;       // rows take the height of their lines
    bool fitCols = false;
    QVector<ListColumn> columns;
    // When given, writes the lines of the set's current row itself (headings of a block, a
    // remark under its row) in place of the one line of the columns' cells.
    std::function<void(ResultSet*, xmlobj&)> lines;
    bool emptyFooter = false;   // an empty footer line ends the sheet
    // When given, a totals line (one cell a column) after the rows.
    QVariantList totals;
    // When given, a set without rows is said so under `emptyTitle` and nothing is written.
    QString emptyMessage, emptyTitle;
    // Page settings the writer takes at its start (margins, first active row), set before it.
    std::function<void(xmlobj&)> prepare;
    // Told the writer's next row after each row's lines ("No. Lines Exported").
    std::function<void(int nextRow)> progress;
};

// Fills `rep` with the report over every row of the set (its current row is kept). False when
// the set is not open.
bool buildListReport(const ListReport& def, const QString& alias, xmlobj& rep);
// Builds the report and writes it as a workbook in excel/, opened in the spreadsheet
// application. The file's full name lands in `file` when given. False when nothing was written
// (an empty set with an `emptyMessage` among it).
bool writeListReport(const ListReport& def, const QString& alias, QString* file = nullptr);
