/*
 * Keeps the open workbooks and builds reports in them cell by cell, then saves them for a
 * spreadsheet program, a PDF or a printer. The xlobj methods find their sheet in the shared state
 * of xlg(), where openfile puts it. Range calls go through select(), which leaves the range as the
 * sheet's selection for the next call. A report runs in order: pg_varclear sizes the shared
 * buffers, the caller fills them, pg_head opens a new file and lays out the top, pg_line adds rows
 * at lastaddrow, and xlvisible saves and shows the result. Templates are looked up below one
 * folder and opened as temporary copies.
 */
#include "xlobj.h"
#include "context.h"
#include "msg.h"
#include "sqltext.h"
#include "tempfiles.h"
#include "xlsxpatch.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>

// One state for the whole program, made on the first call. Two xlobj objects therefore work on the
// same sheet, row counter and buffers.
XlGlobals& xlg()
{
    static XlGlobals g;
    return g;
}

// ---- the application -----------------------------------------------------------------------

XlWorkbook* XlApplication::open(const QString& path, QString* error)
{
    std::unique_ptr<XlWorkbook> wb;
    // The size is also 0 for a file that does not exist. openfile creates a missing file empty
    // before it comes here, so a new path ends up as a workbook with one sheet, not as a read
    // error.
    if (QFileInfo(path).size() == 0) {
        wb = std::make_unique<XlWorkbook>();
        wb->addSheet(QStringLiteral("Sheet1"));
        wb->setPath(path);
    } else {
        wb = xlReadWorkbook(path, error);
        if (!wb)
            return nullptr;
        wb->setPath(path);
    }
    // The list owns the workbook; callers get a plain pointer that holds until close() erases the
    // entry.
    m_books.push_back(std::move(wb));
    m_active = m_books.back().get();
    return m_active;
}

// Destroys the workbook, so the caller's pointer is dead afterwards. A pointer that is not in the
// list is ignored.
void XlApplication::close(XlWorkbook* wb)
{
    auto it = std::find_if(m_books.begin(), m_books.end(), [&](const auto& p) { return p.get() == wb; });
    if (it == m_books.end())
        return;
    // The shared sheet pointer may point into this workbook. It has to be cleared before the
    // erase, or later cell calls would write to a destroyed sheet.
    if (xlg().xlsheet && (*it)->sheetCount()) {
        for (int i = 0; i < (*it)->sheetCount(); ++i)
            if ((*it)->sheet(i) == xlg().xlsheet) xlg().xlsheet = nullptr;
    }
    m_books.erase(it);
    // The last workbook in the list becomes the active one, whichever was active before.
    m_active = m_books.empty() ? nullptr : m_books.back().get();
}

// Saves first, because the desktop program reads the file and not the model in memory. A null `wb`
// means the active workbook.
bool XlApplication::show(XlWorkbook* wb)
{
    if (!wb) wb = m_active;
    if (!wb) return false;
    QString error;
    if (!wb->save({}, &error)) {
        msg::error(error);
        return false;
    }
    m_visible = true;
    return msg::openInApplication(wb->path());
}

// The conversion works from the file at the workbook's own path, so unsaved changes must be
// written first. Failures go into `error` only; showing them is left to the caller.
bool XlApplication::exportPdf(XlWorkbook* wb, const QString& pdfPath, QString* error)
{
    if (!wb) wb = m_active;
    if (!wb) {
        if (error) *error = QStringLiteral("No workbook is open");
        return false;
    }
    if (!wb->save({}, error))
        return false;
    return xlConvertToPdf(wb->path(), pdfPath, error);
}

// The workbook saved and turned into a PDF beside it; empty (the failure shown) when it fails.
static QString pdfBeside(XlApplication* app, XlWorkbook* wb)
{
    // Only the last extension is replaced: "stock.may.xlsx" gives "stock.may.pdf" in the same
    // folder.
    const QFileInfo fi(wb->path());
    const QString pdf = fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".pdf"));
    QString error;
    if (!app->exportPdf(wb, pdf, &error)) {
        msg::error(error);
        return QString();
    }
    return pdf;
}

bool XlApplication::printOut(XlWorkbook* wb, const QString& printer)
{
    // The null case must be settled here, since pdfBeside reads the workbook's path without a
    // test.
    if (!wb) wb = m_active;
    if (!wb) return false;
    const QString pdf = pdfBeside(this, wb);
    if (pdf.isEmpty()) return false;
    QString why;
    if (!msg::printFile(pdf, printer, &why)) {
        msg::error(QStringLiteral("The workbook could not be sent to the printer: %1").arg(why));
        return false;
    }
    return true;
}

bool XlApplication::printPreview(XlWorkbook* wb)
{
    if (!wb) wb = m_active;
    if (!wb) return false;
    const QString pdf = pdfBeside(this, wb);
    if (pdf.isEmpty()) return false;
    return msg::openInApplication(pdf);
}

// A template's name: letters, digits, "_" and "-" only, so no folder, extension or "..".
static bool plainTemplateName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_-]{0,63}$"));
    return plain.match(name).hasMatch();
}

// Returns the full path of an existing template, or empty. `refused` gets a text only when the
// name leads outside the folder; for a missing or ill-formed name it stays empty, which lets the
// caller show its own "missing" message.
QString xlTemplatePath(const QString& name, QString* refused)
{
    if (refused) refused->clear();
    QString rel = name.trimmed();
    // With one kind of separator, the split and the ".." test below cover names stored with either
    // slash.
    rel.replace(u'\\', u'/');
    if (rel.isEmpty()) return {};
    // A stored name is a file of the template folder, or a path below it; nothing outside.
    const QStringList parts = rel.split(u'/');
    // A part must begin with a letter, digit or underscore, so ".", "..", a hidden file and the
    // empty part of "a//b" all fail.
    static const QRegularExpression part(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_ .-]{0,63}$"));
    const bool outside = QDir::isAbsolutePath(rel) || rel.contains(u':') || parts.contains(QStringLiteral(".."));
    if (outside || !std::all_of(parts.cbegin(), parts.cend(), [](const QString& p) { return part.match(p).hasMatch(); })) {
        if (refused && outside) *refused = QStringLiteral("The template %1 is not inside the template folder").arg(name.trimmed());
        return {};
    }
    // Any other suffix counts as part of the name: "bill" becomes "bill.xlsx" and "bill.v2"
    // becomes "bill.v2.xlsx".
    const QString suffix = QFileInfo(rel).suffix().toLower();
    if (suffix != u"xlsx" && suffix != u"xls") rel += QStringLiteral(".xlsx");
    const QString folder = ctx().progFile(QStringLiteral("formats"));
    const QString path = QDir(folder).filePath(rel);
    const QFileInfo fi(path);
    if (!fi.isFile()) return {};
    // A link that leads out of the folder is no template either.
    const QString root = QFileInfo(folder).canonicalFilePath() + u'/';
    // Both sides have their links resolved. The slash that ends `root` keeps a neighbouring folder
    // such as "formats2" from passing as a match.
    if (!fi.canonicalFilePath().startsWith(root)) {
        if (refused) *refused = QStringLiteral("The template %1 is not inside the template folder").arg(name.trimmed());
        return {};
    }
    return path;
}

// Reduces a stored name to its bare form: "formats\Bill.XLSX" gives "Bill". A name with a further
// folder, such as "formats/sub/bill.xlsx", leaves "sub/bill", which is not plain and so gives an
// empty string.
QString xlTemplateBase(const QString& stored)
{
    QString s = stored.trimmed();
    s.replace(u'\\', u'/');
    if (s.startsWith(QStringLiteral("formats/"), Qt::CaseInsensitive)) s = s.mid(8);
    for (const char* ext : {".xlsx", ".xls"})
        if (s.endsWith(QLatin1String(ext), Qt::CaseInsensitive)) {
            s.chop(int(qstrlen(ext)));
            break;
        }
    return plainTemplateName(s) ? s : QString();
}

// Lists the required names that the workbook lacks, in the order asked for and without repeats.
// The keys are scanned one by one because a map lookup would tell upper and lower case apart.
QStringList xlMissingNames(const XlWorkbook& wb, const QStringList& required)
{
    QStringList out;
    for (const QString& n : required) {
        bool found = false;
        for (auto it = wb.names.cbegin(); it != wb.names.cend() && !found; ++it)
            found = it.key().compare(n, Qt::CaseInsensitive) == 0;
        if (!found && !out.contains(n)) out << n;
    }
    return out;
}

XlWorkbook* xlOpenTemplate(const QString& name) { return xlOpenTemplate(name, kPrintFileMissing, kPrintErrorTitle); }

// Opens a copy, so that filling in and saving never changes the template itself. Returns the
// workbook, owned by the application, or nullptr once the user has been told.
XlWorkbook* xlOpenTemplate(const QString& name, const QString& missingText, const QString& missingTitle)
{
    QString refused;
    const QString tpl = xlTemplatePath(name, &refused);
    if (tpl.isEmpty()) {
        msg::error(refused.isEmpty() ? missingText : refused, missingTitle);
        return nullptr;
    }
    // The reserved temporary name with the workbook's own extension, so that the desktop's
    // spreadsheet program takes the copy.
    const QString reserved = TMPFILE();
    if (reserved.isEmpty()) {
        msg::error(QStringLiteral("No temporary file for the workbook"), kPrintErrorTitle);
        return nullptr;
    }
    const QString copy = QFileInfo(reserved).dir().filePath(QFileInfo(reserved).completeBaseName() + u'.' + QFileInfo(tpl).suffix().toLower());
    // QFile::copy does not overwrite, so a leftover of the same name would make it fail.
    QFile::remove(copy);
    if (!QFile::copy(tpl, copy)) {
        msg::error(QStringLiteral("Cannot copy the workbook template %1").arg(name), missingTitle);
        return nullptr;
    }
    // The copy takes over the template's permissions. Without the owner's write right, a read-only
    // template would give a copy that openfile's read-write test turns down.
    QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);
    // A template that cannot be read is named, and its copy goes: no partial file stays behind.
    QString unreadable;
    // This read is only a trial and its result is dropped; openfile reads the copy again. Its own
    // message would not name the template.
    if (!xlReadWorkbook(copy, &unreadable)) {
        QFile::remove(copy);
        msg::error(QStringLiteral("The workbook template %1 cannot be opened: %2").arg(name, unreadable), missingTitle);
        return nullptr;
    }
    // The temporary object runs the constructor, so opening a template also resets the shared page
    // settings, headings and line buffers. Fill those after this call.
    xlobj().openfile(copy);
    XlApplication* app = xlg().xlapp;
    XlWorkbook* wb = app ? app->activeWorkbook() : nullptr;
    // openfile returns nothing, and on failure an earlier workbook stays active. Comparing the
    // paths keeps that one from being handed out as the template.
    if (wb && wb->path() == copy) return wb;
    QFile::remove(copy);
    return nullptr;
}

// ---- the component -------------------------------------------------------------------------

xlobj::xlobj()
{
    // The page settings are copied to the shared state here, and pageformat reads them from there.
    // Making another xlobj overwrites them and empties the buffers for all users of that state.
    XlGlobals& g = xlg();
    g.firstpage = 1;
    g.pgtype = page;
    g.pgportland = pgorient;
    pg_varclear();
}

// Makes the file at `path` the current workbook, creating it when missing. The shared state
// changes to the new workbook only at the very end, so after a failure the previous workbook and
// sheet are still current; callers compare xlsname or the workbook's path to find out.
void xlobj::openfile(const QString& path)
{
    XlGlobals& g = xlg();
    QFile f(path);
    if (f.exists()) {
        // A test that nothing else holds the file.
        if (!f.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
            msg::waitNotice(QStringLiteral("Error Opening Excell File"), 2000);
            return;
        }
    } else if (!f.open(QIODevice::WriteOnly)) {
        msg::waitNotice(QStringLiteral("Error Creating Excell File"), 2000);
        return;
    }
    g.filehand = int(f.handle());
    f.close();
    if (f.error() != QFileDevice::NoError) {
        msg::waitNotice(QStringLiteral("Error In File"), 2000);
        return;
    }
    // Lives until the program ends, so the pointer kept in xlapp stays valid and workbooks opened
    // by different xlobj objects share one list.
    static XlApplication app;
    QString error;
    XlWorkbook* wb = app.open(path, &error);
    if (!wb) {
        // The application would have refused the file; say so instead of going on silently.
        msg::error(error);
        return;
    }
    g.xlsname = path;
    g.xlapp = &app;
    g.xlsheet = wb->activeSheet();
}

// Only moves the row counters on; no cell is made or written.
void xlobj::newline()
{
    XlGlobals& g = xlg();
    g.lastaddrow += 1;
    g.curselrow = g.lastaddrow;
}

// The range calls start here. Bad text or no open sheet gives false and leaves the old selection,
// and those callers then do nothing.
bool xlobj::select(const QString& range)
{
    XlSheet* sh = xlg().xlsheet;
    if (!sh) return false;
    auto r = xlParseRange(range);
    if (!r) return false;
    sh->selection = *r;
    return true;
}

XlRange xlobj::selection() const
{
    return xlg().xlsheet ? xlg().xlsheet->selection : XlRange();
}

// Only the top left cell is written: "B2:D4" fills B2. The whole range stays selected, so a
// formatcell right after it formats all of it.
void xlobj::setvalue(const QString& range, const QVariant& value)
{
    if (!select(range)) return;
    const XlRange r = selection();
    xlg().xlsheet->setValue(r.r1, r.c1, XlValue::fromVariant(value));
}

void xlobj::setformula(const QString& range, const QString& formula)
{
    if (!select(range)) return;
    const XlRange r = selection();
    xlg().xlsheet->setFormula(r.r1, r.c1, formula);
}

// Works on the current selection, so a call that selects the cells must come before it. It also
// turns wrapping on and sets rotation and indent back to 0; set those afterwards if they should
// differ.
void xlobj::formatcell(const QString& fontName, double size, bool bold, bool italic, bool strike,
                       bool superscript, bool subscript)
{
    XlSheet* sh = xlg().xlsheet;
    if (!sh) return;
    sh->formatRange(sh->selection, [&](XlStyle& s) {
        s.wrap = true;
        s.rotation = 0;
        s.indent = 0;
        s.shrink = false;
        s.font.name = fontName;
        s.font.bold = bold;
        s.font.italic = italic;
        s.font.size = size;
        s.font.strike = strike;
        s.font.superscript = superscript;
        // The two exclude each other; superscript wins when both are asked for.
        s.font.subscript = subscript && !superscript;
    });
}

// `keepAlignment` spares only the horizontal alignment; the vertical one is centred either way.
// Wrapping ends up off, until a later formatcell turns it on again.
void xlobj::mergecell(const QString& range, bool keepAlignment)
{
    if (!select(range)) return;
    XlSheet* sh = xlg().xlsheet;
    sh->merge(sh->selection);
    sh->formatRange(sh->selection, [&](XlStyle& s) {
        if (!keepAlignment) s.halign = XlHAlign::Centre;
        s.valign = XlVAlign::Centre;
        s.wrap = false;
        s.rotation = 0;
        s.indent = 0;
        s.shrink = false;
    });
}

void xlobj::unmergecell(const QString& range)
{
    if (!select(range)) return;
    xlg().xlsheet->unmerge(selection());
}

void xlobj::pagebreak(int row)
{
    selerange(row);
    XlSheet* sh = xlg().xlsheet;
    if (!sh || row < 1) return;
    // The model expects the breaks in ascending order, and the test keeps a row from being listed
    // twice.
    if (!sh->rowBreaks.contains(row)) {
        sh->rowBreaks.append(row);
        std::sort(sh->rowBreaks.begin(), sh->rowBreaks.end());
    }
}

void xlobj::pageformat()
{
    XlSheet* sh = xlg().xlsheet;
    if (!sh) return;
    XlPageSetup& p = sh->page;
    p.headerText.clear();
    // Left, centre and right footer; &P page, &N pages, &D date, &T time.
    p.footerText = QStringLiteral("&LZAV&C-:-:-:-:-:-:- Page &P &N -:-:-:-:-:-:-&RPrepaird on &D &T");
    p.left = 0;
    p.right = 0;
    p.top = 0.25;
    p.bottom = 0.25;
    p.header = 0.15;
    p.footer = 0.15;
    p.centreH = false;
    p.centreV = false;
    // Read from the shared state, so values put there after the object was made count, and not the
    // object's own members.
    p.orientation = xlg().pgportland;
    p.paper = xlg().pgtype;
    p.firstPage = xlg().firstpage;
}

void xlobj::colwidths(int column, double width)
{
    XlSheet* sh = xlg().xlsheet;
    if (!sh || column < 1 || column > kXlMaxCol) return;
    // A negative width becomes 0, which hides the column.
    sh->colWidths[column] = std::max(0.0, width);
}

void xlobj::colwidths(const QString& column, double width)
{
    bool isNumber = false;
    const int n = column.toInt(&isNumber);
    // Takes "3", "C" or "$C" for the same column. Text that is not letters gives 0, which the
    // other overload ignores.
    colwidths(isNumber ? n : xlColNumber(column.trimmed().remove('$')), width);
}

void xlobj::rowheights(int row, double height)
{
    XlSheet* sh = xlg().xlsheet;
    if (!sh || row < 1 || row > kXlMaxRow) return;
    sh->rowHeights[row] = std::max(0.0, height);
}

void xlobj::settitle(const QString& rows)
{
    XlSheet* sh = xlg().xlsheet;
    auto r = xlParseRange(rows);
    if (!sh || !r) return;
    sh->printTitleRows = std::make_pair(r->r1, r->r2);
}

// Stores the first row and column after the division: setpane(1, 0) gives (2, 1). Negative numbers
// count as 0. A sheet has either a split or frozen panes, so the other is dropped here and in
// setsplit.
void xlobj::setpane(int row, int column)
{
    XlSheet* sh = xlg().xlsheet;
    if (!sh) return;
    // The window splits below `row` and right of `column`.
    sh->freeze.reset();
    sh->split = std::make_pair(std::max(row, 0) + 1, std::max(column, 0) + 1);
}

// Freezes rather than splits: the top left cell of the range is the first that scrolls, so "A9"
// holds rows 1 to 8 and no column.
void xlobj::setsplit(const QString& range)
{
    if (!select(range)) return;
    XlSheet* sh = xlg().xlsheet;
    sh->split.reset();
    sh->freeze = std::make_pair(sh->selection.r1, sh->selection.c1);
}

void xlobj::selerange(const QString& range)
{
    if (!select(range)) return;
    xlg().curselrow = selection().r1;
}

void xlobj::selerange(int row)
{
    // A bare number parses as a whole row, so 5 selects all of row 5.
    selerange(QString::number(row));
}

void xlobj::border(const QString& range, int weight)
{
    if (!select(range)) return;
    // A weight that is none of the three named ones gives a thin line.
    const XlBorder b = weight == xlhairline ? XlBorder::Hair
                     : weight == xlmedium ? XlBorder::Medium
                     : weight == xlthick ? XlBorder::Thick : XlBorder::Thin;
    // Every edge of every cell: the outline and the lines between the cells alike.
    XlSheet* sh = xlg().xlsheet;
    sh->formatRange(sh->selection, [&](XlStyle& s) {
        s.diagonalDown = false;
        s.diagonalUp = false;
        s.left = s.right = s.top = s.bottom = b;
    });
}

void xlobj::halign(const QString& range, XlHAlign a)
{
    if (!select(range)) return;
    XlSheet* sh = xlg().xlsheet;
    sh->formatRange(sh->selection, [&](XlStyle& s) { s.halign = a; });
}

void xlobj::valign(const QString& range, XlVAlign a)
{
    if (!select(range)) return;
    XlSheet* sh = xlg().xlsheet;
    sh->formatRange(sh->selection, [&](XlStyle& s) { s.valign = a; });
}

int xlobj::colourValue(int red, int green, int blue)
{
    // Each part is limited to one byte so that it cannot spill into the next colour: (255, 128, 0)
    // gives 255 + 32768 = 33023, and a red of 300 counts as 255.
    return std::clamp(red, 0, 255) + 256 * std::clamp(green, 0, 255) + 65536 * std::clamp(blue, 0, 255);
}

void xlobj::cforecolor(const QString& range, int red, int green, int blue)
{
    if (!select(range)) return;
    const int c = colourValue(red, green, blue);
    XlSheet* sh = xlg().xlsheet;
    sh->formatRange(sh->selection, [&](XlStyle& s) { s.font.color = c; });
}

void xlobj::cbackcolor(const QString& range, int red, int green, int blue)
{
    if (!select(range)) return;
    const int c = colourValue(red, green, blue);
    XlSheet* sh = xlg().xlsheet;
    // Only the colour is set; a cell that has a dotted fill pattern keeps the pattern.
    sh->formatRange(sh->selection, [&](XlStyle& s) { s.fill = c; });
}

void xlobj::corient(const QString& range, int degrees)
{
    if (!select(range)) return;
    XlSheet* sh = xlg().xlsheet;
    sh->formatRange(sh->selection, [&](XlStyle& s) { s.rotation = std::clamp(degrees, -90, 90); });
}

QString xlobj::colno(int column)
{
    // 702 is ZZ, the last column with two letters; anything beyond gives an empty text.
    if (column < 1 || column > 702)
        return {};
    return xlColLetters(column);
}

// Missing right and bottom fall back to left and top, so rgen(3, 5) gives "C5:C5" and rgen(1, 2,
// 4) gives "A2:D2". Columns must lie within 1 to 702, the range of colno.
QString xlobj::rgen(std::optional<int> left, std::optional<int> top, std::optional<int> right,
                    std::optional<int> bottom)
{
    const int l = left.value_or(1), t = top.value_or(1);
    const int r = right.value_or(l), b = bottom.value_or(t);
    return colno(l) + QString::number(t) + ':' + colno(r) + QString::number(b);
}

// Empties the report headings and gives each buffer one entry per column, so that callers can
// assign by index. Call it again after changing nocolums, before filling anything.
void xlobj::pg_varclear()
{
    XlGlobals& g = xlg();
    Context& c = ctx();
    c.hdng.clear();
    c.hdng1.clear(); c.hdng2.clear(); c.hdng3.clear();
    c.hdng4.clear(); c.hdng5.clear(); c.hdng6.clear();
    const int n = std::max(nocolums, 0);
    for (QStringList* l : {&g.colhdng1, &g.colhdng2, &g.colhdng3, &g.colhdng4})
        *l = QStringList(n, QString());
    for (QList<int>* l : {&g.orient1, &g.orient2, &g.orient3, &g.orient4})
        *l = QList<int>(n, 0);
    g.colwidth = QList<double>(n, 0.0);
    for (QVariantList* l : {&g.xlsline1, &g.xlsline2, &g.xlsline3, &g.xlsline4, &g.xlsline5})
        *l = QVariantList(n, QString());
    g.nocols = nocolums;
}

void xlobj::pg_head()
{
    XlGlobals& g = xlg();
    const Context& c = ctx();
    // At least one column, so that the title ranges stay valid; at most four heading rows, as
    // there are four heading lists.
    const int n = std::max(nocolums, 1);
    const int h = std::clamp(colhdngrows, 0, 4);

    // The writer saves .xlsx: take a fresh name and give it the workbook's extension.
    QString path = tmpxls();
    if (path.isEmpty()) {
        msg::waitNotice(QStringLiteral("Error Creating Excell File"), 2000);
        return;
    }
    QFile::remove(path);
    path += QLatin1Char('x');
    openfile(path);
    // When openfile fails, the shared sheet may still belong to an earlier workbook, and the
    // report would be written into that one.
    if (!g.xlsheet || g.xlsname != path)
        return;
    pageformat();

    int row = 1;
    auto across = [&](int r) { return rgen(1, r, n, r); };
    setvalue(rgen(1, row), c.compname);
    // mergecell selects the full width, which formatcell then formats, turning wrapping back on
    // for a long company name.
    mergecell(across(row));
    formatcell(QStringLiteral("Times New Roman"), 16, true, true);
    ++row;
    const QString address = (c.compadd1.trimmed() + ' ' + c.compadd2.trimmed()).trimmed();
    for (const QString& line : {address, c.compcity.trimmed()}) {
        // An empty address or city takes no row, so the lines below move up.
        if (line.isEmpty()) continue;
        setvalue(rgen(1, row), line);
        mergecell(across(row));
        formatcell(QStringLiteral("Arial"), 10, true);
        ++row;
    }
    ++row;      // one empty row
    if (!c.hdng.trimmed().isEmpty()) {
        setvalue(rgen(1, row), c.hdng);
        mergecell(across(row));
        formatcell(QStringLiteral("Arial"), 10, true);
        ++row;
    }
    for (const QString* t : {&c.hdng1, &c.hdng2, &c.hdng3, &c.hdng4, &c.hdng5, &c.hdng6}) {
        if (t->trimmed().isEmpty()) continue;
        setvalue(rgen(1, row), *t);
        // The order differs from the titles above: merging last leaves wrapping off for these
        // lines, and sethleft follows because mergecell can change the horizontal alignment.
        formatcell(QStringLiteral("Times New Roman"), 10, false);
        mergecell(across(row));
        sethleft(across(row));
        ++row;
    }
    const QStringList* heads[] = {&g.colhdng1, &g.colhdng2, &g.colhdng3, &g.colhdng4};
    const QList<int>* orients[] = {&g.orient1, &g.orient2, &g.orient3, &g.orient4};
    const int firstHeading = row;
    for (int r = 0; r < h; ++r, ++row)
        for (int col = 1; col <= n; ++col) {
            const QString cell = rgen(col, row);
            // value() gives an empty entry where a list is shorter than the column count, so no
            // index runs past the end.
            setvalue(cell, heads[r]->value(col - 1));
            sethcentre(cell);
            setvcentre(cell);
            formatcell(QStringLiteral("Arial"), 9, true);
            // Must follow formatcell, which sets the rotation back to 0.
            corient(cell, orients[r]->value(col - 1));
        }
    // pg_varclear fills the widths with 0, and 0 hides a column, so the caller has to set a width
    // for each column that should show.
    for (int col = 1; col <= n; ++col)
        colwidths(col, g.colwidth.value(col - 1));
    // `row` is now the first row below the headings. With the company, address, city, an empty
    // row, one title and one heading row it is 7: rows 1 to 6 repeat on each printed page, the
    // panes freeze at A7 and pg_line starts in row 7.
    settitle(QStringLiteral("$1:$%1").arg(std::max(row - 1, 1)));
    if (h > 0)
        bdr_medium(rgen(1, firstHeading, n, row - 1));
    setsplit(rgen(1, row));
    g.lastaddrow = row;
}

// Writes the first nolnprint line buffers, one row each, and leaves lastaddrow at the next free
// row: 3 lines from row 7 end with 10. The buffers keep their contents, so refill them before the
// next call or the same values are written again.
void xlobj::pg_line()
{
    XlGlobals& g = xlg();
    if (!g.xlsheet) return;
    const QVariantList* lines[] = {&g.xlsline1, &g.xlsline2, &g.xlsline3, &g.xlsline4, &g.xlsline5};
    const int count = std::clamp(g.nolnprint, 0, 5);
    for (int r = 0; r < count; ++r) {
        const int row = g.lastaddrow;
        for (int col = 1; col <= nocolums; ++col) {
            const QString cell = rgen(col, row);
            setvalue(cell, lines[r]->value(col - 1));
            sethleft(cell);
            setvcentre(cell);
            formatcell(QStringLiteral("Arial Narrow"), 8, false);
        }
        g.lastaddrow = row + 1;
    }
}

void xlobj::xlvisible()
{
    // There is no application until a file has been opened successfully; before that the call does
    // nothing.
    if (XlApplication* app = xlg().xlapp)
        app->show();
}
