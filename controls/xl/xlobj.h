#pragma once
// The spreadsheet-application writer. `XlApplication` stands for the spreadsheet application
// that screens drive: it holds the open workbooks (in-memory models, see xlmodel.h), saves
// them as .xlsx, shows them in the desktop's spreadsheet program and prints them through a
// PDF made by LibreOffice. `xlobj` is the component a screen carries: its operations act on
// the selection of the active sheet `xlg().xlsheet`, and it lays out simple reports.
#include "xlmodel.h"
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

class XlApplication {
public:
    // Opens a workbook file: an empty file gives a new workbook of one sheet that is saved
    // there; .xlsx files keep their package (patched on saving), .xls files are read through
    // FreeXL. nullptr with the reason in `error`.
    XlWorkbook* open(const QString& path, QString* error = nullptr);
    XlWorkbook* activeWorkbook() const { return m_active; }
    XlSheet* activeSheet() const { return m_active ? m_active->activeSheet() : nullptr; }
    void close(XlWorkbook* wb);
    const std::vector<std::unique_ptr<XlWorkbook>>& workbooks() const { return m_books; }

    // Shows the workbook (the active one when null) in the desktop's spreadsheet program,
    // saving it first. False when it could not be saved or no program could be started.
    bool show(XlWorkbook* wb = nullptr);
    bool visible() const { return m_visible; }
    // Saves the workbook and makes a PDF of it; false with a reason.
    bool exportPdf(XlWorkbook* wb, const QString& pdfPath, QString* error = nullptr);
    // Saves, converts to PDF and hands it to the print queue (the default printer when
    // `printer` is empty). Messages go through msg; false when nothing was printed.
    bool printOut(XlWorkbook* wb = nullptr, const QString& printer = {});
    // Saves, converts to PDF and opens the PDF in the desktop's viewer.
    bool printPreview(XlWorkbook* wb = nullptr);

private:
    std::vector<std::unique_ptr<XlWorkbook>> m_books;
    XlWorkbook* m_active = nullptr;
    bool m_visible = false;
};

// Converts a workbook file to PDF with LibreOffice headless; false with a reason.
bool xlConvertToPdf(const QString& workbookPath, const QString& pdfPath, QString* error = nullptr);
// The same for another of LibreOffice's target formats ("xls", "pdf", ...). The source is handed
// to the converter under the extension `sourceSuffix`, by which it picks its reader.
bool xlOfficeConvert(const QString& workbookPath, const QString& format, const QString& outPath,
                     QString* error = nullptr, const QString& sourceSuffix = QStringLiteral("xlsx"));

// Workbook templates: formats/<name>.xlsx in the program folder, built from controls/xl/formats.
inline const QString kPrintFileMissing = QStringLiteral("Printing File doesnot exist");
inline const QString kPrintErrorTitle = QStringLiteral("ZAV::Error");
// The template's file: a name with or without its extension (.xlsx taken when it has none), or
// a path below the template folder. Empty when there is none; a name that leads outside the
// folder (an absolute path, "..", a drive) is never looked up and says so in `refused`.
QString xlTemplatePath(const QString& name, QString* refused = nullptr);
// Opens a copy of the template in a new temporary file as the active workbook of the
// application (xlg()); a missing template shows "Printing File doesnot exist", a name outside
// the folder its refusal. nullptr when nothing was opened.
XlWorkbook* xlOpenTemplate(const QString& name);
// The same with the caller's own message and title for a missing template.
XlWorkbook* xlOpenTemplate(const QString& name, const QString& missingText, const QString& missingTitle);
// The template name of a name stored in a book ("formats\\inv-plain.xls" gives "inv-plain"): the
// folder "formats" and an extension .xls or .xlsx dropped; empty for any other path or "..".
QString xlTemplateBase(const QString& stored);
// The names of `required` that the workbook does not define, in their order.
QStringList xlMissingNames(const XlWorkbook& wb, const QStringList& required);

// The writer's program-wide values, which the calling screen reads and sets directly.
// The title lines (hdng .. hdng6) and the company lines are the working context's.
struct XlGlobals {
    XlApplication* xlapp = nullptr;
    XlSheet* xlsheet = nullptr;
    QString xlsname;
    int filehand = -1;
    int lastaddrow = 1;
    int curselrow = 1;
    int firstpage = 1;
    int pgtype = 9;
    int pgportland = 1;
    QStringList colhdng1, colhdng2, colhdng3, colhdng4;
    QList<int> orient1, orient2, orient3, orient4;
    QList<double> colwidth;
    QVariantList xlsline1, xlsline2, xlsline3, xlsline4, xlsline5;
    int nocols = 26;
    int nolnprint = 0;
};
XlGlobals& xlg();

class xlobj {
public:
    // Automation values the operations pass on.
    static constexpr int xldiagonaldown = 5, xldiagonalup = 6;
    static constexpr int xledgeleft = 7, xledgetop = 8, xledgebottom = 9, xledgeright = 10;
    static constexpr int xlnone = -4142, xlcontinuous = 1, xlautomatic = -4105;
    static constexpr int xlhairline = 1, xlthin = 2, xlmedium = -4138, xlthick = 4;
    static constexpr int xlleft = -4131, xlright = -4152, xlcentre = -4108;
    static constexpr int xltop = -4160, xlbottom = -4107;

    xlobj();

    // Properties.
    int endrow = 44;
    int page = 9;
    int pgorient = 1;
    int nocolums = 26;
    int colhdngrows = 1;

    // A range is an address text ("A1", "B3:F3", "$1:$8") or, for a whole row, a number.
    void openfile(const QString& path);
    void newline();
    // Writes the value into the range's first cell. A value is never a formula, also when
    // it is a text beginning with "=".
    void setvalue(const QString& range, const QVariant& value);
    // Writes a formula (A1 notation, "=" in front optional) into the range's first cell.
    void setformula(const QString& range, const QString& formula);
    void formatcell(const QString& fontName = QStringLiteral("Arial"), double size = 10,
                    bool bold = false, bool italic = false, bool strike = false,
                    bool superscript = false, bool subscript = false);
    void mergecell(const QString& range, bool keepAlignment = false);
    void unmergecell(const QString& range);
    void pagebreak(int row);
    void pageformat();
    void colwidths(int column, double width);
    void colwidths(const QString& column, double width);
    void rowheights(int row, double height);
    void settitle(const QString& rows);
    void setpane(int row, int column);
    void setsplit(const QString& range);
    void selerange(const QString& range);
    void selerange(int row);
    void bdr_medium(const QString& range) { border(range, xlmedium); }
    void bdr_hairline(const QString& range) { border(range, xlhairline); }
    void bdr_thick(const QString& range) { border(range, xlthick); }
    void bdr_thin(const QString& range) { border(range, xlthin); }
    void sethleft(const QString& range) { halign(range, XlHAlign::Left); }
    void sethright(const QString& range) { halign(range, XlHAlign::Right); }
    void sethcentre(const QString& range) { halign(range, XlHAlign::Centre); }
    void setvtop(const QString& range) { valign(range, XlVAlign::Top); }
    void setvbott(const QString& range) { valign(range, XlVAlign::Bottom); }
    void setvcentre(const QString& range) { valign(range, XlVAlign::Centre); }
    void cforecolor(const QString& range, int red, int green, int blue);
    void cbackcolor(const QString& range, int red, int green, int blue);
    void corient(const QString& range, int degrees);
    // Address text of a block; a missing left column or top row counts as 1, a missing
    // right column as the left and a missing bottom row as the top.
    static QString rgen(std::optional<int> left = {}, std::optional<int> top = {},
                        std::optional<int> right = {}, std::optional<int> bottom = {});
    // Letters of columns 1 to 702; empty outside.
    static QString colno(int column);
    void pg_varclear();
    void pg_head();
    void pg_line();
    void xlvisible();

    // The colour value of red, green and blue, each held to 0..255.
    static int colourValue(int red, int green, int blue);

private:
    // Selects the range on xlg().xlsheet; false when there is no sheet or the text is no range.
    bool select(const QString& range);
    XlRange selection() const;
    void border(const QString& range, int weight);
    void halign(const QString& range, XlHAlign a);
    void valign(const QString& range, XlVAlign a);
};
