#pragma once
#include <QDate>
// Print layouts: declarative files of our own that place a local result set's columns on paper,
// one layout "cell" (a label, an envelope, a cheque) per row, rendered over QPainter to a
// printer, a PDF or a preview. A layout file is data: it names columns and positions only, and
// nothing in it is ever run.
//
// The files are JSON under the program folder's labels/ (source: labels/ in the repository),
// named by the base name of the layout: "labels\master" is labels/master.json, "masenv" is
// labels/masenv.json. Lengths are millimetres, font sizes points:
//
//   {
//     "title": "Account stickers",
//     "page": {"size": "A4", "orientation": "portrait"},            // or {"width": 220, "height": 110}
//     "grid": {"columns": 2, "rows": 8, "left": 4.7, "top": 13, "width": 99.1, "height": 33.9,
//              "hgap": 2.5, "vgap": 0, "order": "across"},           // "down" fills columns first
//     "fields": [
//       {"x": 4, "y": 3, "w": 91, "h": 6, "text": "{name}", "font": {"family": "Liberation Sans",
//        "size": 10, "bold": true}, "align": "left", "format": "upper"},
//       {"x": 4, "y": 9, "w": 91, "h": 22, "lines": ["{add1}", "{add2}", "{city} {pin}"]}
//     ]
//   }
//
// A field's text is its template with every {column} replaced by that column's value in the row
// (trimmed; a number without trailing zeros; a date dd/mm/yyyy; {{ and }} are braces);
// {column|date} prints the server's YYYYMMDD text as a date too. "lines" is a list of such
// templates, one line each, where lines whose columns all come out blank are left out, so
// addresses close up; a line of fixed words that names no column always prints.
// "format": "upper", "lower", "number:N" (N decimals) or "date:<Qt date format>"; "align":
// "left", "center" or "right"; "skipEmpty": true prints nothing, not even the template's fixed
// words, when every column it names is blank (the rule of every line of "lines"; a text field
// prints its words unless it says so).
// A text keeps inside its field: too wide, it is set smaller, down to 6 points, and a text
// field then wraps it onto the lines its height holds. Texts in Gujarati or Devanagari letters
// print in the installation's fonts of those scripts.
//
// Use:
//   printLayout("labels\\master", "masselected", preview);   // dialog or preview, through msg
//   writePdf(layout, "masselected", 1, "/tmp/x.pdf", &why);    // straight into a PDF file
//
// Report layouts (invoices, memos) have bands instead of a grid: a page header on every page, a
// detail band once for each row of a named result set, and a summary after the last row.
//
//   "report": {"set": "PrintFllData", "top": 10, "bottom": 10,
//              "header": {"height": 60, "fields": [...]}, "detail": {"height": 5, "fields": [...]},
//              "summary": {"height": 40, "fields": [...]}}
//
// A band's fields are placed from the page's left edge and the band's top. In their templates
// {name} is a named value of the run (ReportValues) or, failing that, a column of the detail
// set's row; {Set.column} a column of another open set's current row; {sum:column} the sum of a
// detail column over all rows. Named values are compared without case.
#include <QHash>
#include <QJsonObject>
#include <QVariant>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QPainter;
class ResultSet;

namespace printlayout {

struct ReportBands;

struct FontDef {
    QString family = QStringLiteral("Liberation Sans");
    double size = 10;
    bool bold = false;
    bool italic = false;
};

struct Field {
    double x = 0, y = 0, w = 0, h = 0;      // inside the cell
    QStringList texts;                       // one template, or the lines
    bool lines = false;
    bool skipEmpty = false;
    FontDef font;
    Qt::Alignment align = Qt::AlignLeft;
    QString format;
};

struct Layout {
    QString title;
    QPageLayout page;                        // paper and orientation, no margins
    int columns = 1, rows = 1;
    double left = 0, top = 0, width = 0, height = 0, hgap = 0, vgap = 0;
    bool down = false;                       // fill columns first
    QVector<Field> fields;
    std::shared_ptr<ReportBands> report;     // a report layout: bands in place of the grid
    int perPage() const { return columns * rows; }
};

// The file of a named layout; empty for a name that is no plain file name.
QString layoutPath(const QString& name);
// A layout of the program folder's formats/ that a stored name gives ("RTGS_HDFC" or
// "RTGS_HDFC.json"); empty when the name is no plain file name or the file is not there.
QString formatsLayoutPath(const QString& name);
// The object of a layout file's JSON text, and the bytes of a layout file; nothing, with the
// reason, when the text is no JSON object or the file cannot be read.
std::optional<QJsonObject> layoutObject(const QByteArray& json, QString* error = nullptr);
std::optional<QByteArray> layoutBytes(const QString& path, QString* error = nullptr);
std::optional<Layout> parse(const QByteArray& json, QString* error = nullptr);
std::optional<Layout> load(const QString& name, QString* error = nullptr);
std::optional<Layout> loadFile(const QString& path, QString* error = nullptr);

// A column's value on the set's current row as a layout prints it (trimmed; a number without
// trailing zeros; a date dd/mm/yyyy); `known` tells whether the set has the column.
QString valueText(ResultSet* r, const QString& column, bool* known);
// The server's 8-digit YYYYMMDD text as dd/mm/yyyy (blank for a stored empty date); any other
// text as it is.
QString asDate(const QString& v);
// A stored date that stands for none: the empty date, or what the tables keep for it (the
// column default 31/12/1990, or 01/01/1990). Every print layout and workbook cell shows it blank.
bool isBlankDate(const QDate& d);

// A template with every {inner} replaced by what `token` gives for it; {{ and }} are braces and
// an unclosed brace stays as written.
QString expandTemplate(const QString& tmpl, const std::function<QString(const QString& inner)>& token);

// Pages that `rows` rows take.
int pageCount(const Layout& l, int rows);
// The text of one field template over the set's current row.
QString fillTemplate(const QString& tmpl, ResultSet* row, const QString& format = {});
// The texts of a field over the current row: one for a text field, the kept lines of a lines
// field; empty when the field prints nothing.
QStringList fieldTexts(const Field& f, ResultSet* row);
// The same with each name of the templates given by `value` (the name without its "|date").
QStringList fieldTexts(const Field& f, const std::function<QString(const QString& name)>& value);

// Paints the set's rows from `firstRow` (1-based) to its end, a page per perPage() rows; the
// set's current row is kept. The number of pages, or -1 with the reason in `error`.
int paint(const Layout& l, ResultSet* rows, int firstRow, QPagedPaintDevice* device, QString* error = nullptr);
bool writePdf(const Layout& l, const QString& alias, int firstRow, const QString& pdfPath, QString* error = nullptr);

// ---- report layouts ----

struct Band {
    double height = 0;
    QVector<Field> fields;
};

struct ReportBands {
    QString detailSet;
    double top = 10, bottom = 10;
    Band header, detail, summary;
};

// The named values a report run hands its layout.
class ReportValues {
public:
    void set(const QString& name, const QVariant& v) { m_values.insert(name.trimmed().toLower(), v); }
    bool has(const QString& name) const { return m_values.contains(name.trimmed().toLower()); }
    QVariant value(const QString& name) const { return m_values.value(name.trimmed().toLower()); }
    // A value as a layout prints it (numbers without trailing zeros, true/false as 1/0).
    QString text(const QString& name) const;

private:
    QHash<QString, QVariant> m_values;
};

// One field placed on a page with the texts it prints.
struct Placed {
    Field field;        // x, y on the page
    QStringList texts;
};
struct ReportPage {
    QPageLayout page;
    QVector<Placed> items;
};

// The bands of a layout, when it is a report layout.
const ReportBands* reportBands(const Layout& l);
// Lays the report out over the values and the detail set (all its rows, its current row kept):
// the pages with every text resolved, so that they can be painted after the sets are closed.
// Nothing, with the reason, when the layout is no report layout or its detail set is not open.
std::optional<QVector<ReportPage>> layoutReport(const Layout& l, const ReportValues& values, QString* error = nullptr);
// Paints laid-out pages, each on a new page but the first; the pages painted.
int paintReport(const QVector<ReportPage>& pages, QPagedPaintDevice* device);

// One report run: a preview of its own, or pages added to the open print job. The job is one
// print (one printer dialog, one painter) for all the runs added to it; `endJob` prints it. A
// failure is told to the user; false when nothing was shown or printed.
bool runReport(const Layout& l, const QString& name, const ReportValues& values, bool preview, bool endJob);
// Prints the open job, if any (a run whose last report was skipped); false when printing failed.
bool endReportJob();
// Drops an open job unprinted.
void discardReportJob();
// Pages waiting in the open job.
int pendingReportPages();
// Opens a layout file for editing in the desktop's application ("Modify Format").
bool modifyLayout(const QString& path);

// A filled text in a field's "format".
QString applyFormat(const QString& text, const QString& format);
// Paints a field's texts inside its box (the box in device dots).
void drawField(QPainter& p, const Field& f, const QRectF& box, const QStringList& texts);

// Loads the layout and prints it over the named set from `firstRow`: a preview in the main
// window, or the print dialog and then the printer. A missing or faulty layout, or a set that
// is not open, is told to the user. False when nothing was printed.
bool printLayout(const QString& name, const QString& alias, bool preview, int firstRow = 1);
// The same with a layout already loaded; `name` names it in messages.
bool printLayout(const Layout& l, const QString& name, const QString& alias, bool preview, int firstRow = 1);

} // namespace printlayout
