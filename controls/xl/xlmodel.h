#pragma once
#include <limits>
// In-memory workbook: sheets of cells (a value and a formula kept apart), cell formats,
// merges, column widths, row heights, print titles, panes, page breaks, page setup, pictures
// and named cells. New workbooks are written with libxlsxwriter (xlsxwrite.cpp); workbooks
// read from a file keep their package and are patched in place on saving (xlsxpatch.h).
#include "decimal.h"
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMap>
#include <QSharedData>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <vector>

// Row and column numbers are 1-based throughout, as the spreadsheet shows them.
inline constexpr int kXlMaxRow = 1048576;
inline constexpr int kXlMaxCol = 16384;

// Column letters of a column number (1 = A, 27 = AA, 702 = ZZ, 703 = AAA); empty when < 1.
QString xlColLetters(int col);
// The address of one cell ("B55"), as XlRange::cell(row, col).address() writes it.
QString xlCellRef(int row, int col);
// Column number of letters ("AA" = 27); 0 when they are not letters.
int xlColNumber(const QString& letters);

struct XlRange {
    int r1 = 1, c1 = 1, r2 = 1, c2 = 1;
    bool valid() const { return r1 >= 1 && c1 >= 1 && r2 >= r1 && c2 >= c1; }
    bool contains(int r, int c) const { return r >= r1 && r <= r2 && c >= c1 && c <= c2; }
    bool wholeRows() const { return c1 == 1 && c2 == kXlMaxCol; }
    bool wholeCols() const { return r1 == 1 && r2 == kXlMaxRow; }
    bool operator==(const XlRange&) const = default;
    // "B3:F3", "B3" for a single cell, "$1:$8" for whole rows, "$A:$C" for whole columns.
    QString address(bool absolute = false) const;
    static XlRange cell(int r, int c) { return {r, c, r, c}; }
    static XlRange rows(int r1, int r2) { return {r1, 1, r2, kXlMaxCol}; }
    static XlRange cols(int c1, int c2) { return {1, c1, kXlMaxRow, c2}; }
};

// Parses "A1", "$B$3:F3", "$1:$8", "3:3", "A:C"; a bare number is a row. Nothing for bad text.
std::optional<XlRange> xlParseRange(const QString& text);

enum class XlBorder { None, Hair, Thin, Medium, Thick };
enum class XlHAlign { General, Left, Centre, Right };
enum class XlVAlign { Bottom, Top, Centre };

struct XlFont {
    QString name = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool superscript = false;
    bool subscript = false;
    bool underline = false;
    int color = -1;             // red + 256 green + 65536 blue; -1 automatic
    bool operator==(const XlFont&) const = default;
};

struct XlStyle {
    XlFont font;
    int fill = -1;              // colour value, -1 none
    int fillPattern = 1;        // libxlsxwriter's pattern of the fill: 1 solid, 17 12.5% grey, ...
    int patternColor = -1;      // colour of a pattern's dots; -1 automatic
    XlHAlign halign = XlHAlign::General;
    XlVAlign valign = XlVAlign::Bottom;
    bool wrap = false;
    bool shrink = false;
    int rotation = 0;           // degrees, -90 .. 90 (positive turns the text upward)
    int indent = 0;
    XlBorder left = XlBorder::None, right = XlBorder::None;
    XlBorder top = XlBorder::None, bottom = XlBorder::None;
    bool diagonalUp = false, diagonalDown = false;
    QString numFormat;          // empty: general (dates get dd/mm/yyyy)
    bool operator==(const XlStyle&) const = default;
    QString key() const;        // identity text, for sharing one format among cells
};

// A cell value: empty, text (QString), number (Decimal), date (QDate) or an error text
// such as "#DIV/0!" (XlValue::Error).
struct XlValue {
    enum Kind { Empty, Text, Number, Date, Error };
    Kind kind = Empty;
    QString text;
    Decimal number;
    QDate date;
    // A computed number's full binary value, which later formulas go on with as the
    // spreadsheet application does (NaN: the number is exact as it stands).
    double real = std::numeric_limits<double>::quiet_NaN();

    XlValue() = default;
    XlValue(const QString& t) : kind(Text), text(t) {}
    XlValue(const char* t) : kind(Text), text(QString::fromUtf8(t)) {}
    XlValue(const Decimal& d) : kind(Number), number(d) {}
    XlValue(int n) : kind(Number), number(n) {}
    XlValue(const QDate& d) : kind(d.isValid() ? Date : Empty), date(d) {}
    static XlValue error(const QString& e) { XlValue v; v.kind = Error; v.text = e; return v; }
    // From a QVariant: QString, Decimal, QDate, int/long long; anything else as its text.
    static XlValue fromVariant(const QVariant& v);

    bool isEmpty() const { return kind == Empty; }
    bool operator==(const XlValue& o) const;
    // Text as a viewer shows it without a number format (numbers in their shortest form,
    // dates dd/mm/yyyy).
    QString display() const;
};

// A text entered as if typed into a cell of the number format `numFormat`: a text cell ("@")
// keeps it as a text; otherwise a number reads as a number, "2.0000%" as 0.02 (the format
// "0.0000%" goes to `percentFormat`, empty for anything else), a day-first date (dd/mm/yyyy,
// d-m-yy) as a date, and anything else as a text. A leading apostrophe is dropped and forces a
// text; nothing becomes a formula.
XlValue xlTypedEntry(const QString& typed, const QString& numFormat, QString* percentFormat = nullptr);

// Days since 30/12/1899, the spreadsheet's date serial.
Decimal xlDateSerial(const QDate& d);
QDate xlSerialDate(const Decimal& serial);

// A cell's format, one held by the cells that have it alike (a read package's cells of one
// format, the rows an insert copies) until one of them is formatted: edit() gives that one a
// copy of its own. A cell never formatted holds none and reads the default format, so the
// sheet's thousands of plain cells stay small.
class XlCellStyle {
public:
    XlCellStyle() = default;
    XlCellStyle(const XlStyle& s);
    const XlStyle& operator*() const { return m_d ? m_d->style : plain(); }
    const XlStyle* operator->() const { return &**this; }
    // The format to change, this cell's own: a shared one is copied first.
    XlStyle& edit();
    bool operator==(const XlCellStyle& o) const { return m_d == o.m_d || **this == *o; }
    // Whether the two hold one format (the other's change would show here unless edit()ed).
    bool sharedWith(const XlCellStyle& o) const { return m_d && m_d == o.m_d; }

private:
    struct Shared : QSharedData {
        XlStyle style;
    };
    static const XlStyle& plain();
    QExplicitlySharedDataPointer<Shared> m_d;
};

struct XlCell {
    XlValue value;              // a formula's cell holds its computed result here
    QString formula;            // without the leading "="; empty for a plain value
    XlCellStyle style;
    int xf = -1;                // format index of the package the cell was read from
    bool styleChanged = false;  // formatted since it was read (needs a format of its own)
};

struct XlPicture {
    int row = 1, col = 1;
    QByteArray png;
    int xOffset = 0, yOffset = 0;
    double xScale = 1, yScale = 1;
};

struct XlPageSetup {
    int paper = 9;              // paper code (9 = A4)
    int orientation = 1;        // 1 portrait, 2 landscape
    double left = 0.7, right = 0.7, top = 0.75, bottom = 0.75;     // inches
    double header = 0.3, footer = 0.3;
    QString headerText, footerText;   // with the &L &C &R sections and field codes
    int firstPage = 0;          // 0: automatic
    bool centreH = false, centreV = false;
    // Scaled to fit `fitWide` pages across and `fitTall` down (0: as many as it takes).
    bool fit = false;
    int fitWide = 1, fitTall = 1;
    int scale = 100;            // print scale in per cent
    bool operator==(const XlPageSetup&) const = default;
};

// Room for a sheet's cells: blocks of one size (the first asked for, a cell's) handed out from
// chunks and taken back onto a list for the next cell; any other size is the heap's. A sheet is
// filled with thousands of cells at once and lets them go together, with the room, whose chunks
// are kept for the next sheets.
class XlCellRoom : public std::pmr::memory_resource {
public:
    XlCellRoom() = default;
    XlCellRoom(const XlCellRoom&) = delete;
    XlCellRoom& operator=(const XlCellRoom&) = delete;
    ~XlCellRoom() override;

private:
    void* do_allocate(size_t bytes, size_t align) override;
    void do_deallocate(void* p, size_t bytes, size_t align) override;
    bool do_is_equal(const std::pmr::memory_resource& o) const noexcept override { return this == &o; }
    struct Free {
        Free* next;
    };
    size_t m_size = 0;            // the block size kept here; 0 until the first is asked for
    Free* m_free = nullptr;       // blocks given back
    char* m_next = nullptr;       // the unused rest of the last chunk
    size_t m_left = 0;            // blocks in it
    std::vector<void*> m_chunks;
};

// A sheet's cells by (row, column).
using XlCells = std::pmr::map<std::pair<int, int>, XlCell>;

class XlSheet {
public:
    explicit XlSheet(const QString& name) : m_name(name), m_cells(&m_cellRoom) {}
    XlSheet(const XlSheet&) = delete;
    XlSheet& operator=(const XlSheet&) = delete;
    QString name() const { return m_name; }
    void setName(const QString& n) { m_name = n; }

    // Existing cell or nullptr.
    const XlCell* cellAt(int r, int c) const;
    // The cell, made when missing (with the sheet's default format).
    XlCell& cell(int r, int c);
    XlValue value(int r, int c) const;
    QString formula(int r, int c) const;
    // Writes a value; never a formula, whatever the text begins with.
    void setValue(int r, int c, const XlValue& v);
    void setValue(int r, int c, XlValue&& v);
    // Enters a text as if typed into the cell (xlTypedEntry by the cell's format).
    void typeValue(int r, int c, const QString& typed);
    // Writes a formula ("=" in front optional); its value is computed by XlWorkbook::calculate.
    void setFormula(int r, int c, const QString& formula);
    void clear(int r, int c);
    const XlCells& cells() const { return m_cells; }
    XlCells& cells() { return m_cells; }
    int lastRow() const;
    int lastCol() const;

    // Formatting helpers: apply a change to every cell of a range (cells are made).
    template <typename F> void formatRange(const XlRange& r, F change);

    QList<XlRange> merges;
    // Merges covering a cell, or nullptr.
    const XlRange* mergeAt(int r, int c) const;
    void merge(const XlRange& r);
    void unmerge(const XlRange& r);

    QMap<int, double> colWidths;    // characters of the standard font; 0 hides the column
    QMap<int, double> rowHeights;   // points
    std::optional<std::pair<int, int>> printTitleRows;
    // What the sheet prints; whole columns ("$A:$D") print down to the last filled row. A sheet
    // with a print area keeps its texts inside their boxes when it is saved (xlFitTexts).
    std::optional<XlRange> printArea;
    // The print area with its rows made concrete (whole columns end at the last filled row).
    std::optional<XlRange> printRange() const;
    // Frozen panes: the first row and column that scroll (2, 1 freezes row 1).
    std::optional<std::pair<int, int>> freeze;
    // Split (not frozen) at a row and column.
    std::optional<std::pair<int, int>> split;
    QList<int> rowBreaks;           // a break above each of these rows, ascending
    QList<int> colBreaks;           // a break left of each of these columns, ascending
    XlPageSetup page;
    bool pageChanged = false;       // page setup set since the sheet was read
    bool colsChanged = false;
    bool breaksChanged = false;
    bool panesChanged = false;
    QList<XlPicture> pictures;
    XlRange selection = XlRange::cell(1, 1);
    // A data sheet that the application does not show and the PDF leaves out (set when a new
    // workbook is written; a read package keeps its own).
    bool hidden = false;

    // Merges each of the column groups ("B:E", "AD:AO") on every row from `row` to `lastRow`.
    void mergeColumnGroups(int row, int lastRow, const QStringList& groups);

    // Shifts rows at and below `at` down by `count` (cells, merges, heights, breaks, titles).
    void shiftRows(int at, int count);

private:
    QString m_name;
    XlCellRoom m_cellRoom;   // made before the cells and gone after them
    XlCells m_cells;   // (row, col)
};

template <typename F> void XlSheet::formatRange(const XlRange& r, F change)
{
    // Whole rows or columns: only the cells that exist (the model is sparse).
    if (r.wholeRows() || r.wholeCols()) {
        for (auto& [rc, c] : m_cells)
            if (r.contains(rc.first, rc.second)) { change(c.style.edit()); c.styleChanged = true; }
        return;
    }
    for (int row = r.r1; row <= r.r2; ++row)
        for (int col = r.c1; col <= r.c2; ++col) {
            XlCell& c = cell(row, col);
            change(c.style.edit());
            c.styleChanged = true;
        }
}

class XlsxPackage;

class XlWorkbook {
public:
    XlWorkbook();
    ~XlWorkbook();
    XlWorkbook(const XlWorkbook&) = delete;
    XlWorkbook& operator=(const XlWorkbook&) = delete;

    int sheetCount() const { return int(m_sheets.size()); }
    XlSheet* sheet(int index);                  // 0-based; nullptr outside
    XlSheet* sheet(const QString& name);        // name compared without case; nullptr if none
    const XlSheet* sheet(const QString& name) const;
    XlSheet* addSheet(const QString& name);
    int activeIndex() const { return m_active; }
    XlSheet* activeSheet() { return sheet(m_active); }
    bool activate(const QString& name);

    // Named cells and ranges: name -> "sheet!$A$1" (names compared without case).
    QMap<QString, QString> names;
    void defineName(const QString& name, const QString& target);
    // Sheet and range of a name, or nothing.
    std::optional<std::pair<XlSheet*, XlRange>> resolveName(const QString& name);
    // "hdata!B3", "B3" (on the active sheet) or a defined name.
    std::optional<std::pair<XlSheet*, XlRange>> resolve(const QString& ref);
    // Writes a value into the first cell of a name or reference; false when it names nothing.
    bool setValue(const QString& ref, const XlValue& v);
    bool setValue(const QString& ref, XlValue&& v);
    // The same for a text entered as if typed (XlSheet::typeValue).
    bool typeValue(const QString& ref, const QString& typed);
    XlValue value(const QString& ref);

    // Inserts rows above `at` in a sheet, moving cells, merges, names and the references of
    // every formula that point at or below it. The new rows take the formats of the row above.
    void insertRows(XlSheet* sh, int at, int count);
    // Grows the block of rows from the row of the name `first` to the row of the name `last`
    // (both included, on one sheet) to hold `rows` rows: the missing ones are inserted above
    // the last row, each with the column groups merged. The block's first row, or 0 when a
    // name is missing.
    int fitBlock(const QString& first, const QString& last, int rows, const QStringList& groups);

    // Computes every formula and keeps the results as the cells' values. A formula it cannot
    // compute gets an error value ("#NAME?" for a function it does not know).
    void calculate();

    QString path() const { return m_path; }
    void setPath(const QString& p) { m_path = p; }
    // The package the workbook was read from; nullptr for a new workbook.
    XlsxPackage* package() const { return m_package.get(); }
    void setPackage(std::unique_ptr<XlsxPackage> p);

    // Saves to `path` (empty: the workbook's own path): a read workbook patches its package,
    // a new one is written whole. False with a message text in `error`.
    bool save(const QString& path = {}, QString* error = nullptr);

private:
    QList<std::shared_ptr<XlSheet>> m_sheets;
    int m_active = 0;
    QString m_path;
    std::unique_ptr<XlsxPackage> m_package;
};

// Width in points of a column `chars` characters of the standard font wide, as the office
// program draws it; the height of a row without a height of its own.
double xlColumnPoints(double chars);
// The paper's width in points by its code (A4 when not known), across in landscape.
double xlPaperWidth(int paper, bool landscape);
inline constexpr double kXlDefaultColChars = 8.43;
inline constexpr double kXlDefaultRowPoints = 15;
// Keeps every text of the sheet's print area inside its box (its merged cells, or its cell and
// the empty cells it runs into, never past the print area): a text too wide is set smaller,
// down to kMinTextPoints, or wrapped onto more lines with its row grown (xlfit.cpp).
void xlFitTexts(XlSheet& sheet);

// Writes a new workbook as .xlsx with libxlsxwriter (xlsxwrite.cpp).
bool xlWriteXlsx(XlWorkbook& wb, const QString& path, QString* error);
