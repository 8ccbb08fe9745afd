#pragma once
// The report workbook: a report's cells, styles and page setup written as one SpreadsheetML
// (XML Spreadsheet 2003) file.
#include <QIODevice>
#include <QMap>
#include <QString>
#include <functional>
#include <future>
#include <memory>
#include <vector>

class xmlobj;
struct ReportCell;

namespace report {

// Cells of the report in row, then column order; a later cell for the same place replaces an
// earlier one, and cells that lie under a merge of their row are dropped. With `lineModeZero`
// only the cells of line mode 0.
std::vector<const ReportCell*> orderedCells(const xmlobj& rep, bool lineModeZero);

// Column widths and row heights (points, as texts) that the open step gives a report: fitted
// columns or rows where it asks for them, columns of amounts widened past their declared width,
// and rows grown to their wrapped texts (growrows); they replace the declared ones when the file
// is saved.
struct ReportFit {
    QMap<int, QString> widths;    // column -> width
    QMap<int, QString> heights;   // row -> height
    // The report's cells as orderedCells(rep, true) gives them, when already taken (the
    // writers then use them instead of ordering the cells again); empty: not taken.
    std::vector<const ReportCell*> ordered;
};

// Writes the whole workbook to `dev`, with the fitted sizes when given. False when the device
// failed.
bool XML_gen(const xmlobj& rep, QIODevice* dev, const ReportFit* fit = nullptr);
// The same while the report is being fitted: the cells are fit->ordered, and the other sizes of
// `fit` are read once `fitted` is ready (the rows of a report that fits no rows are made
// before).
bool XML_gen(const xmlobj& rep, QIODevice* dev, const ReportFit& fit, const std::shared_future<void>& fitted);

// The open step (reportopen.cpp).
// A cell's text as the sheet shows it: the in-cell line-break marker as a line end, blanks
// around removed.
QString cellLines(const QString& celldata);
// The text a cell shows: a number under its style's number format, a text with its lines.
QString shownText(const ReportCell& c, const QString& numberFormat);
// The widths (autofitcols) and heights (autofitrows) that fit the cells as they show, measured
// with each cell style's font; a merged cell widens no column. Without autofitcols only the
// columns of amounts (and xmlobj::widecols) that need more than their declared width widen.
ReportFit fitReport(const xmlobj& rep);
// The widths and heights of fitReport for `cells` as orderedCells(rep, true) gives them, into
// `fit` (whose other members are not touched).
void fitSizes(const xmlobj& rep, const std::vector<const ReportCell*>& cells, ReportFit& fit);
// The height a row of the report prints at, as the open step will give it (grown to its
// wrapped texts with growrows), from the row's cells made so far; the fonts measured are kept
// for the rows that follow.
class RowHeightGauge {
public:
    RowHeightGauge();
    ~RowHeightGauge();
    double height(const xmlobj& rep, int row);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
// The height of the report's page that rows may take, in points, as its page set-up gives it.
double printedPageHeight(const xmlobj& rep);
// The report as .xlsx: styles, merges, line breaks, widths and heights, page set-up (paper,
// orientation, margins, header, footer, first page, scale), repeated title rows, frozen panes
// and page breaks. False with the reason in `error`.
bool writeReportXlsx(const xmlobj& rep, const ReportFit* fit, const QString& path, QString* error = nullptr);
// The same while `fitting` fills `fit` (on this thread, which measures): the rows are made
// meanwhile on another thread when the fit cannot change them.
bool writeReportXlsx(const xmlobj& rep, ReportFit& fit, const std::function<void()>& fitting, const QString& path,
                     QString* error = nullptr);
// The file the application opens for a report file: the .xlsx of the same name beside it.
QString openedFile(const QString& reportFile);
// Header texts arrive in the file's escaped form; this gives the plain text.
QString decodeEntities(const QString& s);
// A new file of eight unique characters and ".xls" in excel/ of the program folder (created
// when missing); its full name goes to rep.XMLNAME. Tells the user and returns false on failure.
bool writeWorkbookFile(xmlobj& rep);
// Writes the file and the .xlsx beside it with the fit already made (what writeAndOpenWorkbook
// writes, without fitting or opening); false (the user told) when the file failed.
bool writeWorkbookFiles(xmlobj& rep, ReportFit& fit);
// Writes the file and opens it in the user's spreadsheet application: the open step fits the
// columns and rows the report asks for, saves the file with them, and opens the report
// written beside it as .xlsx (openedFile).
bool writeAndOpenWorkbook(xmlobj& rep);

} // namespace report
