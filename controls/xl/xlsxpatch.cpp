/*
 * Turns a workbook file into the in-memory model and writes the model back into the package it was
 * read from. Loading unpacks the ZIP into memory, finds the parts through their relationships and
 * fills the model, while the parsed XML trees and the unpacked parts stay with the workbook.
 * Saving changes those trees from the model, so XML that the model does not cover goes back as it
 * came. The sheets are written first, because writing cells adds shared strings and cell formats,
 * and the tables for these follow. Old binary files are read through FreeXL and HTML tables
 * through the office converter, chosen by the file's first bytes.
 */
#include "xlsxpatch.h"
#include "xlformula.h"
#include "xlobj.h"
#include "tempfiles.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <freexl.h>
#include <zip.h>
#include <algorithm>
#include <cmath>

// ---- ZIP parts -----------------------------------------------------------------------------

bool ZipParts::read(const QString& path, QString* error)
{
    // Reads the whole package into m_data, with m_order keeping the sequence of the entries. The
    // old content is cleared once the archive is open, so a file that is no archive leaves the
    // object as it was.
    int err = 0;
    const QByteArray file = QFile::encodeName(path);
    zip_t* z = zip_open(file.constData(), ZIP_RDONLY, &err);
    if (!z) {
        if (error) *error = QStringLiteral("%1 is not a workbook package").arg(path);
        return false;
    }
    m_order.clear();
    m_data.clear();
    const zip_int64_t n = zip_get_num_entries(z, 0);
    bool ok = true;
    qint64 total = 0;
    // Rounds up to whole megabytes: 1048576 bytes show as 1 and 1048577 as 2, so a size just over
    // a limit does not read as equal to it.
    const auto mb = [](qint64 bytes) { return QString::number((bytes + (1 << 20) - 1) >> 20); };
    for (zip_int64_t i = 0; i < n && ok; ++i) {
        zip_stat_t st;
        if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0) { ok = false; break; }
        const QString name = QString::fromUtf8(st.name);
        // The declared size is capped at one byte above the total limit before it is added. A huge
        // unsigned size therefore cannot turn negative in the cast, and one such part is still
        // enough to push the total over.
        total += qint64(std::min<zip_uint64_t>(st.size, zip_uint64_t(maxTotalBytes) + 1));
        // The test uses the sizes declared in the archive's directory and comes before the buffer
        // is allocated, so an oversized part costs no memory.
        if (st.size > zip_uint64_t(maxPartBytes) || total > maxTotalBytes) {
            zip_discard(z);
            m_order.clear();
            m_data.clear();
            // The part named may be small itself: it is the one at which the total went over. Its
            // size is capped at 2^50 for the message so that the cast and the rounding up stay
            // within 64 bits.
            if (error)
                *error = QStringLiteral("The workbook %1 is refused: its part %2 opens to %3 MB, more than a workbook of "
                                        "this system holds (%4 MB a part, %5 MB in all)")
                             .arg(path, name, mb(qint64(std::min<zip_uint64_t>(st.size, zip_uint64_t(1) << 50))), mb(maxPartBytes),
                                  mb(maxTotalBytes));
            return false;
        }
        QByteArray data;
        // An empty entry is kept with empty data, without opening it.
        if (st.size > 0) {
            zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
            if (!f) { ok = false; break; }
            data.resize(qsizetype(st.size));
            // A short read counts as a failure and ends the loop. The parts read so far stay in
            // the object, so the return value decides whether they may be used.
            ok = zip_fread(f, data.data(), st.size) == zip_int64_t(st.size);
            zip_fclose(f);
        }
        // Entries ending in a slash are folders and carry no data. They are not kept, so a package
        // written back has none.
        if (name.endsWith('/'))
            continue;
        m_order.append(name);
        m_data.insert(name, data);
    }
    // The archive was opened for reading, so discarding it just closes it.
    zip_discard(z);
    if (!ok && error)
        *error = QStringLiteral("Cannot read the workbook package %1").arg(path);
    return ok;
}

// Replacing a part keeps its place in the archive, and a new part goes to the end.
void ZipParts::put(const QString& name, const QByteArray& data)
{
    if (!m_data.contains(name))
        m_order.append(name);
    m_data.insert(name, data);
}

// Name and data go together, since write looks up the data of each name in m_order. An unknown
// name changes nothing.
void ZipParts::remove(const QString& name)
{
    m_order.removeAll(name);
    m_data.remove(name);
}

// The archive is built beside the target under the extension .part and takes the target's name
// when it is complete, so an error while building leaves the existing file as it was.
bool ZipParts::write(const QString& path, QString* error) const
{
    const QString tmp = path + QStringLiteral(".part");
    QFile::remove(tmp);
    int err = 0;
    const QByteArray file = QFile::encodeName(tmp);
    zip_t* z = zip_open(file.constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    bool ok = z != nullptr;
    for (const QString& name : m_order) {
        if (!ok) break;
        const QByteArray& d = *m_data.find(name);    // stays alive until zip_close
        // The last argument 0 leaves the buffer with m_data: libzip neither copies nor frees it,
        // and reads it when the archive is closed.
        zip_source_t* src = zip_source_buffer(z, d.constData(), zip_uint64_t(d.size()), 0);
        const QByteArray n = name.toUtf8();
        // Once added, the source belongs to the archive. When adding fails it still belongs to
        // this code and has to be freed here.
        if (!src || zip_file_add(z, n.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (src) zip_source_free(src);
            ok = false;
        }
    }
    if (z) {
        // zip_close does the actual writing, so a full disk shows up here. After a failed close
        // the handle is still open and has to be discarded.
        if (!ok) zip_discard(z);
        else if (zip_close(z) != 0) { zip_discard(z); ok = false; }
    }
    if (ok) {
        // QFile::rename does not replace an existing file, so the old one has to go first.
        QFile::remove(path);
        ok = QFile::rename(tmp, path);
    }
    if (!ok) {
        QFile::remove(tmp);
        if (error) *error = QStringLiteral("Cannot write the workbook %1").arg(path);
    }
    return ok;
}

// ---- helpers -------------------------------------------------------------------------------

namespace {

// The spreadsheet schema fixes the sequence of a worksheet's children, and a sheet with misplaced
// ones may be refused as damaged. xmlPlace gets this list with each child it puts in, so a name
// added here must stand at its place in the schema.
const QStringList kSheetOrder = {
    "sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols", "sheetData", "sheetCalcPr",
    "sheetProtection", "protectedRanges", "scenarios", "autoFilter", "sortState",
    "dataConsolidate", "customSheetViews", "mergeCells", "phoneticPr", "conditionalFormatting",
    "dataValidations", "hyperlinks", "printOptions", "pageMargins", "pageSetup", "headerFooter",
    "rowBreaks", "colBreaks", "customProperties", "cellWatches", "ignoredErrors", "smartTags",
    "drawing", "legacyDrawing", "legacyDrawingHF", "picture", "oleObjects", "controls",
    "webPublishItems", "tableParts", "extLst"};
// The same for the children of the style sheet.
const QStringList kStyleOrder = {"numFmts", "fonts", "fills", "borders", "cellStyleXfs",
                                 "cellXfs", "cellStyles", "dxfs", "tableStyles", "colors", "extLst"};
// The same for the children of the workbook part.
const QStringList kWorkbookOrder = {"fileVersion", "fileSharing", "workbookPr", "workbookProtection",
                                    "bookViews", "sheets", "functionGroups", "externalReferences",
                                    "definedNames", "calcPr", "oleSize", "customWorkbookViews",
                                    "pivotCaches", "smartTagPr", "smartTagTypes", "webPublishing",
                                    "fileRecoveryPr", "webPublishObjects", "extLst"};

// Numbers as the package stores them (binary doubles) read back as the decimal they show.
Decimal packageNumber(const QString& text)
{
    // Fifteen significant digits drop the noise of the binary form: 0.30000000000000004 becomes
    // 0.3. Text that is no number gives a default Decimal.
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok) return {};
    const QString g = QString::number(d, 'g', 15);
    // The 'g' form turns to an exponent for very large and very small numbers, for example 1e+15
    // or 1e-05. Those go through the double, and plain digits go through the text.
    if (g.contains('e') || g.contains('E'))
        return Decimal::fromDouble(d);
    return Decimal::fromString(g);
}

QString numberText(const Decimal& d) { return d.toString(); }

// Column widths: the package stores characters plus the cell padding (5 pixels of a 7-pixel
// character); the model counts characters.
double storedToChars(double w)
{
    // 9.140625 stored gives (63.984375 - 5) / 7, rounded to 8.43 characters. Widths up to 1 pass
    // unchanged, so 0 stays 0 and does not become negative.
    if (w <= 1) return w;
    return std::round((w * 7 - 5) / 7 * 100) / 100;
}

double charsToStored(double w)
{
    // The inverse of storedToChars, cut to the 1/256 steps in which widths are stored: 8.43 gives
    // 64.01 / 7 = 9.1443, cut to 9.140625, which reads back as 8.43.
    if (w <= 1) return w;
    return std::trunc((w * 7 + 5) / 7 * 256) / 256;
}

// Tells whether a number under this format is a date. Ids below 164 are built in and decided by
// the id alone; from 164 on the format code decides. Callers that have just a code pass 164 to
// have it examined.
bool isDateFormat(int id, const QString& code)
{
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return true;
    if (id < 164 || code.isEmpty())
        return false;
    QString c = code;
    // Quoted text, bracketed parts and escaped characters are removed first, as their letters are
    // no date fields: the d in [Red]0.00 or in 0" days" must not count. A custom hh:mm has neither
    // d nor y and so stays a number.
    c.remove(QRegularExpression(QStringLiteral(R"("[^"]*"|\[[^\]]*\]|\\.)")));
    return c.contains(QRegularExpression(QStringLiteral("[dDyY]")));
}

// Gives the colour with red in the lowest byte, or -1 for none. A colour given by theme or index
// has no rgb attribute and also reads as -1.
int colourOf(const XNode* colour)
{
    if (!colour || !colour->hasAttr("rgb")) return -1;
    // The last six digits leave out the alpha byte: FFFF0000 becomes FF0000, pure red, and gives
    // 255.
    const QString rgb = colour->attr("rgb").right(6);
    bool ok = false;
    const int v = rgb.toInt(&ok, 16);
    if (!ok) return -1;
    return ((v >> 16) & 0xFF) + 256 * ((v >> 8) & 0xFF) + 65536 * (v & 0xFF);
}

// The inverse of colourOf with full opacity in front: 255 gives FFFF0000. It expects a real
// colour, so callers test for -1 first.
QString rgbOf(int colour)
{
    const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    return QStringLiteral("FF%1%2%3").arg(QString::number(r, 16).rightJustified(2, u'0'), QString::number(g, 16).rightJustified(2, u'0'),
                                       QString::number(b, 16).rightJustified(2, u'0')).toUpper();
}

// Folds the package's line styles into the four weights of the model: mediumDashed is Medium,
// double is Thick, and dotted or dashed is Thin.
XlBorder borderOf(const XNode* side)
{
    if (!side) return XlBorder::None;
    const QString s = side->attr("style");
    if (s.isEmpty() || s == "none") return XlBorder::None;
    if (s == "hair") return XlBorder::Hair;
    if (s.startsWith("medium")) return XlBorder::Medium;
    if (s == "thick" || s == "double") return XlBorder::Thick;
    return XlBorder::Thin;
}

// None has no name and gives an empty text; xfFor leaves the style attribute out in that case.
QString borderName(XlBorder b)
{
    switch (b) {
    case XlBorder::Hair: return "hair";
    case XlBorder::Thin: return "thin";
    case XlBorder::Medium: return "medium";
    case XlBorder::Thick: return "thick";
    default: return {};
    }
}

// A missing font element gives the defaults of XlFont, and a missing name or size keeps its
// default.
XlFont fontOf(const XNode* f)
{
    XlFont font;
    if (!f) return font;
    auto val = [&](const char* n) { const XNode* k = f->child(n); return k ? k->attr("val") : QString(); };
    // An element without a val attribute means on, so a bare b element is bold. An explicit 0 or
    // false switches it off.
    auto on = [&](const char* n) { const XNode* k = f->child(n); return k && k->attr("val") != "0" && k->attr("val") != "false"; };
    if (f->child("name")) font.name = val("name");
    if (f->child("sz")) font.size = val("sz").toDouble();
    font.bold = on("b");
    font.italic = on("i");
    font.strike = on("strike");
    font.superscript = val("vertAlign") == "superscript";
    font.subscript = val("vertAlign") == "subscript";
    font.color = colourOf(f->child("color"));
    return font;
}

// Builds a new font element from what XlFont holds. A colour below 0 means none and writes no
// colour element.
XNode fontNode(const XlFont& f)
{
    XNode n = XNode::element("font");
    if (f.bold) n.append(XNode::element("b"));
    if (f.italic) n.append(XNode::element("i"));
    if (f.strike) n.append(XNode::element("strike"));
    if (f.superscript || f.subscript)
        n.append(XNode::element("vertAlign")).setAttr("val", f.superscript ? "superscript" : "subscript");
    n.append(XNode::element("sz")).setAttr("val", QString::number(f.size));
    if (f.color >= 0) n.append(XNode::element("color")).setAttr("rgb", rgbOf(f.color));
    n.append(XNode::element("name")).setAttr("val", f.name);
    return n;
}

// An apostrophe within a quoted sheet name is doubled: Bob's becomes 'Bob''s'.
QString quotedSheet(const QString& name)
{
    return '\'' + QString(name).replace('\'', QStringLiteral("''")) + '\'';
}

// Resolves a relationship target to a part name without a leading slash, as the ZIP names have
// none. From xl/worksheets the target ../drawings/drawing1.xml gives xl/drawings/drawing1.xml; a
// target starting with a slash counts from the package root.
QString joinPath(const QString& baseDir, const QString& target)
{
    if (target.startsWith('/')) return target.mid(1);
    if (baseDir.isEmpty() || baseDir == ".") return QDir::cleanPath(target);
    return QDir::cleanPath(baseDir + '/' + target);
}

// Counts direct children of one name. Right after an append, the count less one is the index of
// the new element, which is how xfFor finds its ids.
int countOf(const XNode& parent, const QString& child)
{
    return int(parent.children(child).size());
}

} // namespace

// ---- reading -------------------------------------------------------------------------------

QString XlsxPackage::relTarget(const QString& relsPath, const QString& baseDir,
                               const QString& typeSuffix, const QString& id) const
{
    // Follows a relationship to a part name. With an id only that id counts; without one, the
    // first relationship whose type ends in the suffix is taken. The ending is compared because
    // the front of the type address differs between the two variants of the standard. Empty when
    // nothing matches or the relationships cannot be parsed.
    XNode rels;
    if (!xmlParse(m_zip.get(relsPath), rels))
        return {};
    for (const XNode* r : rels.children("Relationship")) {
        if ((!id.isEmpty() && r->attr("Id") == id) ||
            (id.isEmpty() && r->attr("Type").endsWith(typeSuffix)))
            return joinPath(baseDir, r->attr("Target"));
    }
    return {};
}

std::unique_ptr<XlWorkbook> XlsxPackage::load(const QString& path, QString* error)
{
    // The package object fills the workbook and is then handed over to it, so that a later save
    // finds the trees and parts again. On an error both are dropped and nullptr is returned.
    auto pkg = std::make_unique<XlsxPackage>();
    if (!pkg->m_zip.read(path, error))
        return nullptr;
    auto wb = std::make_unique<XlWorkbook>();
    if (!pkg->readPackage(*wb, error))
        return nullptr;
    wb->setPath(path);
    wb->setPackage(std::move(pkg));
    return wb;
}

bool XlsxPackage::readPackage(XlWorkbook& wb, QString* error)
{
    const QString main = relTarget("_rels/.rels", "", "/officeDocument");
    // Without a relationship to the main part, the path already in m_workbookPath is tried.
    if (!main.isEmpty()) m_workbookPath = main;
    if (!m_zip.has(m_workbookPath) || !xmlParse(m_zip.get(m_workbookPath), m_workbook, error)) {
        if (error && error->isEmpty()) *error = QStringLiteral("The package holds no workbook");
        else if (error) *error = QStringLiteral("The package holds no workbook");
        return false;
    }
    // The relationships of a part lie in a _rels folder beside it: for xl/workbook.xml that is
    // xl/_rels/workbook.xml.rels.
    const QString dir = QFileInfo(m_workbookPath).path();
    const QString rels = dir + "/_rels/" + QFileInfo(m_workbookPath).fileName() + ".rels";
    m_stringsPath = relTarget(rels, dir, "/sharedStrings");
    m_stylesPath = relTarget(rels, dir, "/styles");

    // Strings and styles have to be read before the sheets, because cells refer to both by index.
    if (!m_stringsPath.isEmpty() && xmlParse(m_zip.get(m_stringsPath), m_strings)) {
        m_haveStrings = true;
        for (const XNode* si : m_strings.children("si")) {
            QString t;
            // A string is either one t element or several formatted runs, whose texts are joined.
            // The formatting of the runs is not in the model but stays in m_strings.
            for (const XNode& k : si->kids) {
                if (k.name == "t") t += k.innerText();
                else if (k.name == "r") { if (const XNode* rt = k.child("t")) t += rt->innerText(); }
            }
            // Two entries can have the same text, for example one plain and one formatted. Both
            // are appended, so that positions in m_sst match the indexes in the file, and the
            // lookup keeps the first.
            if (!m_sstIndex.contains(t)) m_sstIndex.insert(t, int(m_sst.size()));
            m_sst.append(t);
        }
    }
    m_sstOriginal = int(m_sst.size());
    readStyles();

    const XNode* sheets = m_workbook.child("sheets");
    if (!sheets) {
        if (error) *error = QStringLiteral("The workbook has no sheets");
        return false;
    }
    int index = 0;
    for (const XNode* s : sheets->children("sheet")) {
        SheetPart sp;
        sp.name = s->attr("name");
        // The sheet is found by its relationship id. One unreadable sheet fails the whole load.
        sp.path = relTarget(rels, dir, "", s->attr("r:id"));
        if (sp.path.isEmpty() || !xmlParse(m_zip.get(sp.path), sp.root, error)) {
            if (error) *error = QStringLiteral("Sheet %1 cannot be read").arg(sp.name);
            return false;
        }
        // The workbook and m_sheets receive their sheets in the same order, and saving pairs them
        // by position.
        XlSheet* sh = wb.addSheet(sp.name);
        readSheet(wb, sp, sh, index++);
        m_sheets.append(std::move(sp));
    }
    // A missing activeTab reads as 0, the first sheet.
    if (const XNode* bv = m_workbook.child("bookViews"))
        if (const XNode* v = bv->child("workbookView"))
            if (XlSheet* act = wb.sheet(v->attr("activeTab").toInt()))
                wb.activate(act->name());

    if (const XNode* dn = m_workbook.child("definedNames")) {
        // Matches title rows such as Sheet1!$1:$8, giving 1 and 8. An area made of columns alone
        // does not match.
        static const QRegularExpression titles(QStringLiteral(R"(^(.+)!\$(\d+):\$(\d+)$)"));
        for (const XNode* d : dn->children("definedName")) {
            const QString name = d->attr("name"), text = d->innerText();
            // Built-in names that the model understands become fields of their sheet. Others, such
            // as a print area of several ranges joined by commas, are kept as text in m_builtins
            // and written back from there.
            if (name.startsWith("_xlnm.", Qt::CaseInsensitive)) {
                auto m = titles.match(text);
                XlSheet* sh = wb.sheet(d->attr("localSheetId").toInt());
                // The part after the last exclamation mark is the address: Sheet1!$A$1:$F$40 gives
                // $A$1:$F$40.
                const QString area = text.section(u'!', -1);
                if (name.compare("_xlnm.Print_Titles", Qt::CaseInsensitive) == 0 && m.hasMatch() && sh)
                    sh->printTitleRows = std::make_pair(m.captured(2).toInt(), m.captured(3).toInt());
                else if (name.compare("_xlnm.Print_Area", Qt::CaseInsensitive) == 0 && sh && !area.contains(u',') &&
                         xlParseRange(area))
                    sh->printArea = xlParseRange(area);
                else
                    m_builtins.append({name, d->attr("localSheetId"), text});
            } else {
                wb.names.insert(name, text);
            }
        }
    }
    return true;
}

// Fills m_xfStyle and m_xfDate side by side, one entry for each xf of cellXfs, so that a cell's s
// attribute indexes both. Without a usable styles part they stay empty, which is why users of them
// check the size first.
void XlsxPackage::readStyles()
{
    if (m_stylesPath.isEmpty() || !xmlParse(m_zip.get(m_stylesPath), m_styles))
        return;
    // The built-in text format has no numFmt element of its own; typed entry needs to know it.
    QHash<int, QString> codes = {{49, QStringLiteral("@")}};
    if (const XNode* nf = m_styles.child("numFmts"))
        for (const XNode* f : nf->children("numFmt"))
            codes.insert(f->attr("numFmtId").toInt(), f->attr("formatCode"));
    // An xf refers to fonts, fills and borders by their position, so the lists keep the order of
    // the file. An index past the end leaves the defaults of XlStyle.
    QList<const XNode*> fonts, fills, borders;
    if (const XNode* x = m_styles.child("fonts")) fonts = x->children("font");
    if (const XNode* x = m_styles.child("fills")) fills = x->children("fill");
    if (const XNode* x = m_styles.child("borders")) borders = x->children("border");
    const XNode* xfs = m_styles.child("cellXfs");
    if (!xfs) return;
    for (const XNode* xf : xfs->children("xf")) {
        XlStyle st;
        const int fontId = xf->attr("fontId").toInt(), fillId = xf->attr("fillId").toInt();
        const int borderId = xf->attr("borderId").toInt(), fmtId = xf->attr("numFmtId").toInt();
        if (fontId < fonts.size()) st.font = fontOf(fonts[fontId]);
        // A colour is taken from solid fills alone, where the visible colour is the foreground
        // one.
        if (fillId < fills.size())
            if (const XNode* p = fills[fillId]->child("patternFill"))
                if (p->attr("patternType") == "solid") st.fill = colourOf(p->child("fgColor"));
        if (borderId < borders.size()) {
            const XNode* b = borders[borderId];
            st.left = borderOf(b->child("left"));
            st.right = borderOf(b->child("right"));
            st.top = borderOf(b->child("top"));
            st.bottom = borderOf(b->child("bottom"));
            st.diagonalUp = b->attr("diagonalUp") == "1";
            st.diagonalDown = b->attr("diagonalDown") == "1";
        }
        if (const XNode* al = xf->child("alignment")) {
            const QString h = al->attr("horizontal"), v = al->attr("vertical");
            // Alignments that the model does not have, such as justify or fill, read as General.
            st.halign = h == "left" ? XlHAlign::Left : h == "center" || h == "centerContinuous" ? XlHAlign::Centre
                      : h == "right" ? XlHAlign::Right : XlHAlign::General;
            st.valign = v == "top" ? XlVAlign::Top : v == "center" ? XlVAlign::Centre : XlVAlign::Bottom;
            st.wrap = al->attr("wrapText") == "1";
            st.shrink = al->attr("shrinkToFit") == "1";
            st.indent = al->attr("indent").toInt();
            const int rot = al->attr("textRotation").toInt();
            // The package stores upward angles as 0 to 90 and downward ones as 90 plus the angle:
            // 135 gives -45. The value 255 means stacked letters and reads as no rotation.
            st.rotation = rot <= 90 ? rot : rot == 255 ? 0 : -(rot - 90);
        }
        // Built-in ids such as 14 have no code in the file, so numFormat is empty for them and
        // m_xfDate alone tells that they are dates.
        st.numFormat = codes.value(fmtId);
        m_xfStyle.append(st);
        m_xfDate.append(isDateFormat(fmtId, codes.value(fmtId)));
    }
}

void XlsxPackage::readSheet(XlWorkbook& wb, SheetPart& sp, XlSheet* sh, int index)
{
    Q_UNUSED(wb);
    Q_UNUSED(index);
    // A shared formula is stored once, with the cell that holds its text; the other cells of the
    // group carry just the group's si.
    struct Shared { QString formula; int row, col; };
    QHash<QString, Shared> shared;
    if (XNode* data = sp.root.child("sheetData")) {
        int rowNo = 0;
        for (const XNode* row : data->children("row")) {
            // A row without a number follows the one before it.
            rowNo = row->hasAttr("r") ? row->attr("r").toInt() : rowNo + 1;
            // The attributes of a row are kept for saving. The number is set anew there, and spans
            // is left out because it describes cells that may change.
            QList<QPair<QString, QString>> attrs;
            for (const auto& a : row->attrs)
                if (a.first != "r" && a.first != "spans") attrs.append(a);
            sp.rowAttrs.insert(rowNo, attrs);
            // Heights set by hand enter the model; an automatic height stays among the kept
            // attributes.
            if (row->attr("customHeight") == "1" && row->hasAttr("ht"))
                sh->rowHeights[rowNo] = row->attr("ht").toDouble();
            int colNo = 0;
            for (const XNode* c : row->children("c")) {
                int r = rowNo;
                // The cell's own address decides its place. A cell without one takes the next
                // column, counted from the last cell read.
                if (auto rg = xlParseRange(c->attr("r"))) { r = rg->r1; colNo = rg->c1; }
                else ++colNo;
                XlCell& cell = sh->cell(r, colNo);
                cell.xf = c->hasAttr("s") ? c->attr("s").toInt() : 0;
                if (cell.xf < m_xfStyle.size()) cell.style = m_xfStyle[cell.xf];
                const QString t = c->attr("t");
                const XNode* v = c->child("v");
                const QString vt = v ? v->innerText() : QString();
                if (const XNode* f = c->child("f")) {
                    QString text = f->innerText();
                    // A follower gets the text of the first cell, moved by the distance between
                    // them: with the formula in B2, the cell B5 is 3 rows down and 0 columns
                    // across. From then on each cell has a formula of its own, and saving writes
                    // them that way.
                    if (f->attr("t") == "shared") {
                        const QString si = f->attr("si");
                        if (!text.isEmpty()) shared.insert(si, {text, r, colNo});
                        else if (shared.contains(si)) {
                            const Shared& m = shared[si];
                            text = xlMoveFormula(m.formula, r - m.row, colNo - m.col);
                        }
                    }
                    cell.formula = text;
                }
                // The type attribute tells how to read the text of v: an index into the shared
                // strings, a formula's text result, text within the cell, an error, or a truth
                // value, which the model holds as 1 or 0. Without a known type it is a number.
                if (t == "s") cell.value = XlValue(m_sst.value(vt.toInt()));
                else if (t == "str") cell.value = XlValue(vt);
                else if (t == "inlineStr") { if (const XNode* is = c->child("is")) cell.value = XlValue(is->innerText()); }
                else if (t == "e") cell.value = XlValue::error(vt);
                else if (t == "b") cell.value = XlValue(Decimal(vt == "1" ? 1 : 0));
                else if (v && !vt.isEmpty()) {
                    // The package stores dates as plain serial numbers and just the format tells
                    // them apart: 45292 under dd/mm/yyyy becomes a date, under 0.00 it stays a
                    // number.
                    const Decimal n = packageNumber(vt);
                    if (cell.xf < m_xfDate.size() && m_xfDate[cell.xf]) cell.value = XlValue(xlSerialDate(n));
                    else cell.value = XlValue(n);
                }
            }
        }
    }
    if (const XNode* mc = sp.root.child("mergeCells"))
        for (const XNode* m : mc->children("mergeCell"))
            if (auto r = xlParseRange(m->attr("ref"))) sh->merges.append(*r);
    if (const XNode* cols = sp.root.child("cols"))
        for (const XNode* c : cols->children("col")) {
            const int a = c->attr("min").toInt(), b = c->attr("max").toInt();
            // A definition over more than 257 columns, such as 1 to 16384, is not spread into
            // single widths. The kept XML still holds it.
            if (a < 1 || b < a || b - a > 256) continue;
            // A hidden column has width 0 in the model, and writeSheet turns 0 back into hidden.
            for (int i = a; i <= b; ++i)
                sh->colWidths[i] = c->attr("hidden") == "1" ? 0 : storedToChars(c->attr("width").toDouble());
        }
    if (const XNode* views = sp.root.child("sheetViews"))
        if (const XNode* view = views->child("sheetView"))
            if (const XNode* pane = view->child("pane")) {
                auto tl = xlParseRange(pane->attr("topLeftCell"));
                // The model holds the row and column of the first cell that scrolls: A9 means that
                // rows 1 to 8 are frozen. A pane that is not frozen stays in the XML, and
                // writeSheet leaves it alone while neither freeze nor split changes.
                if (pane->attr("state").startsWith("frozen") && tl)
                    sh->freeze = std::make_pair(tl->r1, tl->c1);
            }
    // The package names the row above a break and the model the row below it: id 40 becomes 41.
    // writeSheet takes the 1 off again.
    if (const XNode* rb = sp.root.child("rowBreaks"))
        for (const XNode* b : rb->children("brk"))
            sh->rowBreaks.append(b->attr("id").toInt() + 1);
    if (const XNode* pr = sp.root.child("sheetPr"))
        if (const XNode* fit = pr->child("pageSetUpPr")) sh->page.fit = fit->attr("fitToPage") == "1";
    if (const XNode* ps = sp.root.child("pageSetup")) {
        if (ps->hasAttr("paperSize")) sh->page.paper = ps->attr("paperSize").toInt();
        // One page is the schema's default for a missing count in either direction.
        sh->page.fitWide = ps->hasAttr("fitToWidth") ? ps->attr("fitToWidth").toInt() : 1;
        sh->page.fitTall = ps->hasAttr("fitToHeight") ? ps->attr("fitToHeight").toInt() : 1;
        sh->page.orientation = ps->attr("orientation") == "landscape" ? 2 : 1;
        if (ps->attr("useFirstPageNumber") == "1")     // the number defaults to 1
            sh->page.firstPage = ps->hasAttr("firstPageNumber") ? ps->attr("firstPageNumber").toInt() : 1;
    }
    if (const XNode* pm = sp.root.child("pageMargins")) {
        sh->page.left = pm->attr("left").toDouble();
        sh->page.right = pm->attr("right").toDouble();
        sh->page.top = pm->attr("top").toDouble();
        sh->page.bottom = pm->attr("bottom").toDouble();
        sh->page.header = pm->attr("header").toDouble();
        sh->page.footer = pm->attr("footer").toDouble();
    }
    if (const XNode* hf = sp.root.child("headerFooter")) {
        if (const XNode* h = hf->child("oddHeader")) sh->page.headerText = h->innerText();
        if (const XNode* f = hf->child("oddFooter")) sh->page.footerText = f->innerText();
    }
    if (const XNode* po = sp.root.child("printOptions")) {
        sh->page.centreH = po->attr("horizontalCentered") == "1";
        sh->page.centreV = po->attr("verticalCentered") == "1";
    }
    // What was read, to tell on saving what the caller changed.
    sp.read = {sh->colWidths, sh->rowBreaks, sh->freeze, sh->split, sh->page};
}

// ---- saving --------------------------------------------------------------------------------

void XlsxPackage::rowsInserted(const QString& sheet, int at, int count)
{
    // Keeps the package in step when rows are inserted in the model: row attributes move, built-in
    // names are adjusted, and drawings are noted for the next save. A sheet is found by the name
    // it had when it was read or last saved, ignoring case.
    for (SheetPart& sp : m_sheets) {
        if (sp.name.compare(sheet, Qt::CaseInsensitive) != 0) continue;
        QMap<int, QList<QPair<QString, QString>>> moved;
        // With 2 rows inserted at 5, row 5 becomes 7 and row 4 stays. A new map is filled, since
        // changing keys in place could overwrite rows not yet moved.
        for (auto it = sp.rowAttrs.begin(); it != sp.rowAttrs.end(); ++it)
            moved.insert(it.key() >= at ? it.key() + count : it.key(), it.value());
        // The new rows take the attributes of the row above them, if it has any.
        if (moved.contains(at - 1))
            for (int r = at; r < at + count; ++r) moved.insert(r, moved.value(at - 1));
        sp.rowAttrs = moved;
        // The drawing part is not touched here; shiftDrawings applies the noted inserts in this
        // order.
        sp.inserts.append({at, count});
    }
    // Names of the whole workbook are gone through, as a name of one sheet can refer to another.
    for (BuiltinName& b : m_builtins)
        b.text = xlShiftFormulaRows(b.text, QString(), sheet, at, count);
}

// Gives the index of a text in the shared strings, appending it when it is new. The XML table gets
// new texts in writeStrings, which therefore has to run after the sheets are written.
int XlsxPackage::stringIndex(const QString& s)
{
    auto it = m_sstIndex.constFind(s);
    if (it != m_sstIndex.constEnd()) return *it;
    const int i = int(m_sst.size());
    m_sst.append(s);
    m_sstIndex.insert(s, i);
    return i;
}

// Gives the index of the cell format to write for a cell. An unchanged style keeps the index it
// was read with. A changed style, or a date in a cell whose format shows numbers, gets a new xf
// derived from the old one, so that settings the model does not know are kept.
int XlsxPackage::xfFor(const XlCell& cell, bool wantDate)
{
    const bool dateOk = !wantDate || (cell.xf >= 0 && cell.xf < m_xfDate.size() && m_xfDate[cell.xf]);
    if (!cell.styleChanged && dateOk)
        return cell.xf;
    XlStyle st = *cell.style;
    // A date is stored as a number, so without a date format the cell would show 45292 and not a
    // day. A format that is already one for dates is kept.
    if (wantDate && !isDateFormat(164, st.numFormat))
        st.numFormat = QStringLiteral("dd/mm/yyyy");
    // Cells with the same style key share one new xf. The table also lasts over several saves of
    // the same workbook.
    const QString key = st.key();
    if (m_newXf.contains(key)) return m_newXf.value(key);
    if (!m_styles.child("cellXfs")) return cell.xf;

    // Gives a section of the style sheet, creating it at its schema place when missing. Placing
    // one can move the other children in memory, so the reference is fetched right before it is
    // used.
    auto list = [&](const QString& name) -> XNode& {
        if (!m_styles.child(name)) xmlPlace(m_styles, XNode::element(name), kStyleOrder);
        return *m_styles.child(name);
    };
    const int base = cell.xf >= 0 && cell.xf < m_xfStyle.size() ? cell.xf : 0;
    const QList<XNode*> existing = m_styles.child("cellXfs")->children("xf");
    // A copy and not a reference, because list() may add children to m_styles and move the nodes
    // that existing points at.
    XNode xf = base < existing.size() ? *existing[base] : XNode::element("xf");
    const XlStyle old = base < m_xfStyle.size() ? *m_xfStyle[base] : XlStyle();

    // Each group is compared with the style as it was read, and an equal one keeps its old id and
    // with it the details of the original element. A changed one is appended at the end: after 12
    // fonts, the new one has the id 12.
    if (!(st.font == old.font)) {
        XNode& fonts = list("fonts");
        fonts.append(fontNode(st.font));
        fonts.setAttr("count", QString::number(countOf(fonts, "font")));
        xf.setAttr("fontId", QString::number(countOf(fonts, "font") - 1)).setAttr("applyFont", "1");
    }
    if (st.fill != old.fill) {
        XNode& fills = list("fills");
        XNode fill = XNode::element("fill");
        XNode& p = fill.append(XNode::element("patternFill"));
        if (st.fill >= 0) {
            p.setAttr("patternType", "solid");
            p.append(XNode::element("fgColor")).setAttr("rgb", rgbOf(st.fill));
            p.append(XNode::element("bgColor")).setAttr("indexed", "64");
        } else {
            p.setAttr("patternType", "none");
        }
        fills.append(fill);
        fills.setAttr("count", QString::number(countOf(fills, "fill")));
        xf.setAttr("fillId", QString::number(countOf(fills, "fill") - 1)).setAttr("applyFill", "1");
    }
    // One border element holds the four sides together, so a change to one side writes a new
    // element with them all.
    if (st.left != old.left || st.right != old.right || st.top != old.top || st.bottom != old.bottom ||
        st.diagonalUp != old.diagonalUp || st.diagonalDown != old.diagonalDown) {
        XNode& borders = list("borders");
        XNode b = XNode::element("border");
        if (st.diagonalUp) b.setAttr("diagonalUp", "1");
        if (st.diagonalDown) b.setAttr("diagonalDown", "1");
        const std::pair<const char*, XlBorder> sides[] = {
            {"left", st.left}, {"right", st.right}, {"top", st.top}, {"bottom", st.bottom}, {"diagonal", XlBorder::None}};
        for (const auto& [name, w] : sides) {
            XNode& side = b.append(XNode::element(name));
            if (w != XlBorder::None) {
                side.setAttr("style", borderName(w));
                side.append(XNode::element("color")).setAttr("auto", "1");
            }
        }
        borders.append(b);
        borders.setAttr("count", QString::number(countOf(borders, "border")));
        xf.setAttr("borderId", QString::number(countOf(borders, "border") - 1)).setAttr("applyBorder", "1");
    }
    // An empty format goes back to id 0, the general format. A built-in format without a known
    // code is empty on both sides of the comparison and so keeps its id.
    if (st.numFormat != old.numFormat) {
        int id = 0;
        if (!st.numFormat.isEmpty()) {
            XNode& fmts = list("numFmts");
            // Ids below 164 are reserved for built-in formats. A code that is already listed is
            // used again; otherwise the id is one above the highest: with 164 and 170 present, the
            // new one is 171.
            int next = 164;
            for (const XNode* f : fmts.children("numFmt")) {
                next = std::max(next, f->attr("numFmtId").toInt() + 1);
                if (f->attr("formatCode") == st.numFormat) id = f->attr("numFmtId").toInt();
            }
            if (!id) {
                id = next;
                fmts.append(XNode::element("numFmt")).setAttr("numFmtId", QString::number(id))
                    .setAttr("formatCode", st.numFormat);
                fmts.setAttr("count", QString::number(countOf(fmts, "numFmt")));
            }
        }
        xf.setAttr("numFmtId", QString::number(id)).setAttr("applyNumberFormat", "1");
    }
    // The alignment is built anew from the model. General and bottom are the defaults of the
    // package and are left out.
    XNode al = XNode::element("alignment");
    if (st.halign != XlHAlign::General)
        al.setAttr("horizontal", st.halign == XlHAlign::Left ? "left" : st.halign == XlHAlign::Right ? "right" : "center");
    if (st.valign != XlVAlign::Bottom) al.setAttr("vertical", st.valign == XlVAlign::Top ? "top" : "center");
    // The inverse of the reading rule: -45 is stored as 90 + 45 = 135.
    if (st.rotation) al.setAttr("textRotation", QString::number(st.rotation > 0 ? st.rotation : 90 - st.rotation));
    if (st.wrap) al.setAttr("wrapText", "1");
    if (st.indent) al.setAttr("indent", QString::number(st.indent));
    if (st.shrink) al.setAttr("shrinkToFit", "1");
    // The old alignment goes even when nothing replaces it. The new one is put in front, because
    // the schema wants it before the protection element.
    xf.removeChildren("alignment");
    if (!al.attrs.isEmpty()) {
        xf.kids.prepend(al);
        xf.setAttr("applyAlignment", "1");
    }
    XNode& xfs = *m_styles.child("cellXfs");
    xfs.append(xf);
    const int index = countOf(xfs, "xf") - 1;
    xfs.setAttr("count", QString::number(index + 1));
    // Both lists grow together with cellXfs, so the new index is valid in all three. The cell
    // itself keeps its old xf and its changed mark, and the next save finds the same index through
    // m_newXf.
    m_xfStyle.append(st);
    m_xfDate.append(isDateFormat(164, st.numFormat));
    m_newXf.insert(key, index);
    m_stylesChanged = true;
    return index;
}

void XlsxPackage::writeSheet(XlWorkbook& wb, SheetPart& sp, XlSheet* sh)
{
    // Updates the sheet's kept XML from the model and puts the result into the package. Cells and
    // merged ranges are rebuilt each time; columns, breaks, panes and page setup are rewritten
    // when they differ from what was read.
    XNode& root = sp.root;
    sp.name = sh->name();

    // Cell data, rebuilt from the model; rows keep the attributes they were read with.
    XNode data = XNode::element("sheetData");
    // Holds pointers to the model's cells, so the cells must not be added or removed until the
    // rows are written.
    QMap<int, QList<const std::pair<const std::pair<int, int>, XlCell>*>> byRow;
    for (const auto& entry : sh->cells())
        byRow[entry.first.first].append(&entry);
    // A row is written when it has cells, kept attributes or a height of its own. An empty row
    // with a set height would otherwise be lost.
    QList<int> rows = byRow.keys();
    for (int r : sp.rowAttrs.keys())
        if (!byRow.contains(r)) rows.append(r);
    for (auto it = sh->rowHeights.cbegin(); it != sh->rowHeights.cend(); ++it)
        if (!rows.contains(it.key())) rows.append(it.key());
    // The package wants rows in ascending order, and the heights may have added some out of order.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    int maxRow = 0, maxCol = 0;
    for (int r : rows) {
        XNode row = XNode::element("row");
        row.setAttr("r", QString::number(r));
        for (const auto& a : sp.rowAttrs.value(r)) row.setAttr(a.first, a.second);
        // The model's height wins over the kept attributes. If the row had a height set by hand
        // and the model no longer has one, it is removed and the row goes back to automatic
        // height.
        if (sh->rowHeights.contains(r)) {
            row.setAttr("ht", QString::number(sh->rowHeights.value(r)));
            row.setAttr("customHeight", "1");
        } else if (row.attr("customHeight") == "1") {
            row.removeAttr("ht");
            row.removeAttr("customHeight");
        }
        for (const auto* entry : byRow.value(r)) {
            const int c = entry->first.second;
            const XlCell& cell = entry->second;
            const bool hasContent = !cell.value.isEmpty() || !cell.formula.isEmpty();
            const bool isDate = cell.value.kind == XlValue::Date;
            // Asked before the cell may be skipped, since an empty cell with a style still has to
            // be written to show its border or fill.
            const int xf = xfFor(cell, isDate);
            // Index 0 is the default format, so an empty cell with it says nothing and is left
            // out.
            if (!hasContent && xf <= 0)
                continue;
            // Counts the cells really written, for the dimension below.
            maxRow = std::max(maxRow, r);
            maxCol = std::max(maxCol, c);
            XNode x = XNode::element("c");
            x.setAttr("r", XlRange::cell(r, c).address());
            if (xf > 0) x.setAttr("s", QString::number(xf));
            // A formula is stored together with its last result. A text result stands in the cell
            // itself under the type str and does not go through the shared strings.
            if (!cell.formula.isEmpty()) {
                XlValue v = cell.value;
                if (v.kind == XlValue::Text) x.setAttr("t", "str");
                else if (v.kind == XlValue::Error) x.setAttr("t", "e");
                x.append(XNode::element("f")).setText(cell.formula);
                QString vt = v.kind == XlValue::Number ? numberText(v.number)
                           : v.kind == XlValue::Date ? numberText(xlDateSerial(v.date)) : v.text;
                x.append(XNode::element("v")).setText(vt);
            } else {
                switch (cell.value.kind) {
                case XlValue::Text:
                    // A value is always a text here, whatever it begins with.
                    x.setAttr("t", "s");
                    // stringIndex may lengthen the string table here, which is why saveWorkbook
                    // writes that table after the sheets.
                    x.append(XNode::element("v")).setText(QString::number(stringIndex(cell.value.text)));
                    break;
                case XlValue::Error:
                    x.setAttr("t", "e");
                    x.append(XNode::element("v")).setText(cell.value.text);
                    break;
                case XlValue::Number:
                    x.append(XNode::element("v")).setText(numberText(cell.value.number));
                    break;
                case XlValue::Date:
                    // xfFor has already given the cell a date format, so the bare serial number
                    // shows as a date.
                    x.append(XNode::element("v")).setText(numberText(xlDateSerial(cell.value.date)));
                    break;
                case XlValue::Empty:
                    break;
                }
            }
            row.append(x);
        }
        data.append(row);
    }
    xmlPlace(root, data, kSheetOrder);
    XNode dim = XNode::element("dimension");
    // The used area is given from A1 on: with row 40 and column 6 as the furthest, it ends at F40.
    // A sheet without written cells gets A1.
    dim.setAttr("ref", maxRow ? XlRange{1, 1, maxRow, maxCol}.address() : QStringLiteral("A1"));
    xmlPlace(root, dim, kSheetOrder);

    // An empty mergeCells element is not valid, so without merged ranges there is none.
    root.removeChildren("mergeCells");
    if (!sh->merges.isEmpty()) {
        XNode mc = XNode::element("mergeCells");
        for (const XlRange& m : sh->merges)
            mc.append(XNode::element("mergeCell")).setAttr("ref", m.address());
        mc.setAttr("count", QString::number(sh->merges.size()));
        xmlPlace(root, mc, kSheetOrder);
    }

    // While the widths are as they were read, the original column elements stay as they are.
    if (sh->colWidths != sp.read.colWidths) {
        // Column ranges are split into single columns, each with a copy of the attributes, so that
        // one width can change while its neighbours keep theirs: 2 to 4 becomes three elements.
        QMap<int, QList<QPair<QString, QString>>> old;
        if (const XNode* cols = root.child("cols"))
            for (const XNode* c : cols->children("col")) {
                const int a = c->attr("min").toInt(), b = c->attr("max").toInt();
                for (int i = a; i <= b && b - a <= 256; ++i) old.insert(i, c->attrs);
            }
        QList<int> keys = old.keys();
        // Columns that just the model knows are added, and the sorting below restores the
        // ascending order the package wants.
        for (int k : sh->colWidths.keys()) if (!keys.contains(k)) keys.append(k);
        std::sort(keys.begin(), keys.end());
        XNode cols = XNode::element("cols");
        for (int k : keys) {
            XNode c = XNode::element("col");
            c.attrs = old.value(k);
            c.setAttr("min", QString::number(k)).setAttr("max", QString::number(k));
            // A column that the model has no width for keeps its attributes as read.
            if (sh->colWidths.contains(k)) {
                const double w = sh->colWidths.value(k);
                // Width 0 means hidden. The stored width is then left in place, so the column has
                // a size when it is shown again, and one without any gets it below.
                if (w <= 0) c.setAttr("hidden", "1");
                else { c.removeAttr("hidden"); c.setAttr("width", QString::number(charsToStored(w))); }
                c.setAttr("customWidth", "1");
                if (!c.hasAttr("width")) c.setAttr("width", "8.43");
            }
            cols.append(c);
        }
        root.removeChildren("cols");
        if (!cols.kids.isEmpty()) xmlPlace(root, cols, kSheetOrder);
    }

    // A break is stored under the number of the row above it: 41 in the model becomes id 40. A
    // break before row 1 would separate nothing and is left out.
    if (sh->rowBreaks != sp.read.rowBreaks) {
        root.removeChildren("rowBreaks");
        XNode rb = XNode::element("rowBreaks");
        for (int r : sh->rowBreaks)
            if (r > 1)
                rb.append(XNode::element("brk")).setAttr("id", QString::number(r - 1))
                    .setAttr("max", "16383").setAttr("man", "1");
        // Each break written is marked as manual, so the two counts are equal.
        rb.setAttr("count", QString::number(rb.kids.size())).setAttr("manualBreakCount", QString::number(rb.kids.size()));
        if (!rb.kids.isEmpty()) xmlPlace(root, rb, kSheetOrder);
    }

    // The selected tab and the pane both live in a sheetView, so one is created when the sheet has
    // none.
    if (!root.child("sheetViews")) xmlPlace(root, XNode::element("sheetViews"), kSheetOrder);
    XNode& views = *root.child("sheetViews");
    if (!views.child("sheetView")) views.append(XNode::element("sheetView")).setAttr("workbookViewId", "0");
    XNode& view = *views.child("sheetView");
    // Just the active sheet may be marked as selected. Several marked tabs form a group in the
    // spreadsheet program, and typing would then go into each of its sheets.
    if (wb.activeSheet() == sh) view.setAttr("tabSelected", "1");
    else view.removeAttr("tabSelected");
    if (sh->freeze != sp.read.freeze || sh->split != sp.read.split) {
        // The selection elements go too, since they name a pane that the new division may not
        // have.
        view.removeChildren("pane");
        view.removeChildren("selection");
        XNode pane = XNode::element("pane");
        if (sh->freeze) {
            // A frozen split is counted in rows and columns: row 9, column 1 gives ySplit 8, no
            // xSplit, A9 as the first scrolling cell and bottomLeft as the active pane.
            const auto [r, c] = *sh->freeze;
            if (c > 1) pane.setAttr("xSplit", QString::number(c - 1));
            if (r > 1) pane.setAttr("ySplit", QString::number(r - 1));
            pane.setAttr("topLeftCell", XlRange::cell(r, c).address());
            pane.setAttr("activePane", r > 1 && c > 1 ? "bottomRight" : r > 1 ? "bottomLeft" : "topRight");
            pane.setAttr("state", "frozen");
            // The schema wants the pane before the selections, hence in front.
            view.kids.prepend(pane);
        } else if (sh->split) {
            // A split that is not frozen is measured in lengths and not in cells. A fixed size for
            // each column and row is used, whatever their real sizes: row 3 gives 600.
            const auto [r, c] = *sh->split;
            if (c > 1) pane.setAttr("xSplit", QString::number((c - 1) * 1100));
            if (r > 1) pane.setAttr("ySplit", QString::number((r - 1) * 300));
            pane.setAttr("topLeftCell", XlRange::cell(r, c).address());
            view.kids.prepend(pane);
        }
    }

    if (!(sh->page == sp.read.page)) {
        const XlPageSetup& pg = sh->page;
        XNode po = XNode::element("printOptions");
        if (pg.centreH) po.setAttr("horizontalCentered", "1");
        if (pg.centreV) po.setAttr("verticalCentered", "1");
        root.removeChildren("printOptions");
        if (!po.attrs.isEmpty()) xmlPlace(root, po, kSheetOrder);
        XNode pm = XNode::element("pageMargins");
        pm.setAttr("left", QString::number(pg.left)).setAttr("right", QString::number(pg.right))
            .setAttr("top", QString::number(pg.top)).setAttr("bottom", QString::number(pg.bottom))
            .setAttr("header", QString::number(pg.header)).setAttr("footer", QString::number(pg.footer));
        xmlPlace(root, pm, kSheetOrder);
        // Starts from a copy of the old element, so attributes that the model does not hold, such
        // as the scale, are kept.
        XNode ps = root.child("pageSetup") ? *root.child("pageSetup") : XNode::element("pageSetup");
        ps.setAttr("paperSize", QString::number(pg.paper));
        ps.setAttr("orientation", pg.orientation == 2 ? "landscape" : "portrait");
        // The number takes effect only together with its switch, so both are set or both removed.
        if (pg.firstPage > 0)
            ps.setAttr("firstPageNumber", QString::number(pg.firstPage)).setAttr("useFirstPageNumber", "1");
        else { ps.removeAttr("firstPageNumber"); ps.removeAttr("useFirstPageNumber"); }
        ps.setAttr("fitToWidth", QString::number(pg.fitWide)).setAttr("fitToHeight", QString::number(pg.fitTall));
        xmlPlace(root, ps, kSheetOrder);
        // Fitting to pages is switched on in sheetPr, while the counts stand in pageSetup. Without
        // a sheetPr it is off by default, so none is created just to say so.
        if (pg.fit || root.child("sheetPr")) {
            XNode pr = root.child("sheetPr") ? *root.child("sheetPr") : XNode::element("sheetPr");
            if (!pr.child("pageSetUpPr")) pr.append(XNode::element("pageSetUpPr"));
            pr.child("pageSetUpPr")->setAttr("fitToPage", pg.fit ? "1" : "0");
            xmlPlace(root, pr, kSheetOrder);
        }
        // Works on a copy, so headers for first or even pages are kept.
        XNode hf = root.child("headerFooter") ? *root.child("headerFooter") : XNode::element("headerFooter");
        hf.removeChildren("oddHeader");
        hf.removeChildren("oddFooter");
        // The schema wants the header before the footer and both in front of the others: the
        // footer goes to place 1 after a header and to place 0 without one.
        if (!pg.headerText.isEmpty()) hf.kids.prepend(XNode::element("oddHeader")), hf.kids.first().setText(pg.headerText);
        if (!pg.footerText.isEmpty()) {
            XNode f = XNode::element("oddFooter");
            f.setText(pg.footerText);
            hf.kids.insert(pg.headerText.isEmpty() ? 0 : 1, f);
        }
        root.removeChildren("headerFooter");
        if (!hf.kids.isEmpty()) xmlPlace(root, hf, kSheetOrder);
    }
    shiftDrawings(sp);
    m_zip.put(sp.path, xmlWrite(root));
}

void XlsxPackage::shiftDrawings(SheetPart& sp)
{
    // Moves pictures and charts down with the inserted rows by rewriting the row numbers of their
    // anchors. Without inserts the drawing part is not touched.
    if (sp.inserts.isEmpty()) return;
    const QString dir = QFileInfo(sp.path).path();
    const QString rels = dir + "/_rels/" + QFileInfo(sp.path).fileName() + ".rels";
    const QString drawing = relTarget(rels, dir, "/drawing");
    XNode d;
    if (!drawing.isEmpty() && xmlParse(m_zip.get(drawing), d)) {
        // Finds the row element within the from or to corner of an anchor, with or without a
        // namespace prefix. Anchors without such a corner give nullptr and are left alone there.
        auto rowOf = [](XNode& anchor, const char* end) -> XNode* {
            for (XNode& k : anchor.kids)
                if (k.name.endsWith(QStringLiteral(":") + end) || k.name == end)
                    for (XNode& rr : k.kids)
                        if (rr.name.endsWith(":row") || rr.name == "row") return &rr;
            return nullptr;
        };
        for (XNode& anchor : d.kids) {
            if (anchor.isText()) continue;
            XNode* from = rowOf(anchor, "from");
            XNode* to = rowOf(anchor, "to");
            // The inserts are applied in the order they were made, as each row number counts the
            // rows inserted before it. The anchor's text is read again on each pass and so
            // includes the earlier moves.
            for (const auto& [at, count] : sp.inserts) {
                // Anchor rows count from 0.
                const int f = from ? from->innerText().toInt() : -1;
                // For an insert at row 5 the limit is 4: an anchor starting in row 5 moves and one
                // in row 4 stays. The two corners are tested separately, so a picture that spans
                // the insert grows taller.
                if (from && f >= at - 1) from->setText(QString::number(f + count));
                if (to) {
                    const int t = to->innerText().toInt();
                    if (t >= at - 1) to->setText(QString::number(t + count));
                }
            }
        }
        m_zip.put(drawing, xmlWrite(d));
    }
    // The drawing now has the moves; keeping them would shift it again on the next save.
    sp.inserts.clear();
}

void XlsxPackage::writeStrings()
{
    // Brings the shared strings part up to date with m_sst. A package that had none and needs none
    // is left without it.
    if (!m_haveStrings && m_sst.isEmpty()) return;
    // A new part needs two entries beside itself: a relationship from the workbook, by which it is
    // found, and a content type, without which its kind is unknown.
    if (!m_haveStrings) {
        m_strings = XNode::element("sst");
        m_strings.setAttr("xmlns", "http://schemas.openxmlformats.org/spreadsheetml/2006/main");
        m_stringsPath = QFileInfo(m_workbookPath).path() + "/sharedStrings.xml";
        const QString dir = QFileInfo(m_workbookPath).path();
        const QString relsPath = dir + "/_rels/" + QFileInfo(m_workbookPath).fileName() + ".rels";
        XNode rels;
        if (xmlParse(m_zip.get(relsPath), rels)) {
            // Takes the first free id: with rId1 and rId2 in use, the new one is rId3.
            int n = 1;
            QStringList ids;
            for (const XNode* r : rels.children("Relationship")) ids.append(r->attr("Id"));
            while (ids.contains(QStringLiteral("rId%1").arg(n))) ++n;
            rels.append(XNode::element("Relationship")).setAttr("Id", QStringLiteral("rId%1").arg(n))
                .setAttr("Type", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings")
                .setAttr("Target", "sharedStrings.xml");
            m_zip.put(relsPath, xmlWrite(rels));
        }
        XNode types;
        if (xmlParse(m_zip.get("[Content_Types].xml"), types)) {
            types.append(XNode::element("Override")).setAttr("PartName", '/' + m_stringsPath)
                .setAttr("ContentType", "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml");
            m_zip.put("[Content_Types].xml", xmlWrite(types));
        }
        m_haveStrings = true;
        m_sstOriginal = 0;
    }
    // The elements read from the file stay untouched, with their formatted runs, and the texts
    // added since are appended. This relies on m_sst and the si elements having the same order
    // from the start.
    int have = countOf(m_strings, "si");
    for (int i = have; i < m_sst.size(); ++i) {
        XNode si = XNode::element("si");
        XNode& t = si.append(XNode::element("t"));
        t.setText(m_sst[i]);
        // Spaces at the ends of a text are dropped by XML readers unless they are marked to be
        // preserved.
        if (m_sst[i] != m_sst[i].trimmed()) t.setAttr("xml:space", "preserve");
        m_strings.append(si);
    }
    m_strings.setAttr("uniqueCount", QString::number(m_sst.size()));
    m_strings.setAttr("count", QString::number(m_sst.size()));
    m_zip.put(m_stringsPath, xmlWrite(m_strings));
}

void XlsxPackage::writeWorkbookPart(XlWorkbook& wb)
{
    if (XNode* sheets = m_workbook.child("sheets")) {
        QList<XNode*> list = sheets->children("sheet");
        // Sheets are matched by position, so a sheet renamed in the model keeps its relationship
        // id and its part.
        for (int i = 0; i < list.size() && i < wb.sheetCount(); ++i)
            list[i]->setAttr("name", wb.sheet(i)->name());
    }
    if (XNode* bv = m_workbook.child("bookViews"))
        if (XNode* v = bv->child("workbookView")) {
            v->setAttr("activeTab", QString::number(wb.activeIndex()));
            // Without the first visible tab as stored, the tab bar starts at the first sheet
            // again.
            v->removeAttr("firstSheet");
        }
    // The list is rebuilt from three sources: the workbook's own names, the built-in names kept as
    // text, and the print areas and title rows that readPackage moved into the sheets.
    XNode dn = XNode::element("definedNames");
    for (auto it = wb.names.cbegin(); it != wb.names.cend(); ++it) {
        QString t = it.value();
        // The package stores the text of a name without the equals sign that a formula may have in
        // the model.
        if (t.startsWith('=')) t.remove(0, 1);
        dn.append(XNode::element("definedName")).setAttr("name", it.key()).setText(t);
    }
    for (const BuiltinName& b : m_builtins) {
        XNode& n = dn.append(XNode::element("definedName"));
        n.setAttr("name", b.name);
        if (!b.localSheetId.isEmpty()) n.setAttr("localSheetId", b.localSheetId);
        n.setText(b.text);
    }
    for (int i = 0; i < wb.sheetCount(); ++i) {
        XlSheet* sh = wb.sheet(i);
        if (!sh->printArea) continue;
        const XlRange& a = *sh->printArea;
        // Whole columns are written without rows, as $A:$F, and other areas as $A$1:$F$40.
        const QString cells = a.wholeCols()
            ? QStringLiteral("$%1:$%2").arg(xlColLetters(a.c1), xlColLetters(a.c2))
            : QStringLiteral("$%1$%2:$%3$%4").arg(xlColLetters(a.c1), QString::number(a.r1), xlColLetters(a.c2), QString::number(a.r2));
        dn.append(XNode::element("definedName")).setAttr("name", "_xlnm.Print_Area")
            .setAttr("localSheetId", QString::number(i)).setText(quotedSheet(sh->name()) + u'!' + cells);
    }
    for (int i = 0; i < wb.sheetCount(); ++i) {
        XlSheet* sh = wb.sheet(i);
        if (!sh->printTitleRows) continue;
        // localSheetId is the sheet's position in the workbook, counted from 0, and not its name
        // or relationship id.
        dn.append(XNode::element("definedName")).setAttr("name", "_xlnm.Print_Titles")
            .setAttr("localSheetId", QString::number(i))
            .setText(QStringLiteral("%1!$%2:$%3").arg(quotedSheet(sh->name()), QString::number(sh->printTitleRows->first),
                              QString::number(sh->printTitleRows->second)));
    }
    m_workbook.removeChildren("definedNames");
    // An empty definedNames element is not valid, so it is left out when there are no names.
    if (!dn.kids.isEmpty()) xmlPlace(m_workbook, dn, kWorkbookOrder);
    // The results are written with the formulas; the application recomputes them on opening.
    XNode calc = m_workbook.child("calcPr") ? *m_workbook.child("calcPr") : XNode::element("calcPr");
    calc.setAttr("fullCalcOnLoad", "1");
    xmlPlace(m_workbook, calc, kWorkbookOrder);
    m_zip.put(m_workbookPath, xmlWrite(m_workbook));

    // The calculation chain names cells that may have moved: drop it.
    const QString dir = QFileInfo(m_workbookPath).path();
    const QString relsPath = dir + "/_rels/" + QFileInfo(m_workbookPath).fileName() + ".rels";
    const QString chain = relTarget(relsPath, dir, "/calcChain");
    // The part, its relationship and its content type have to go together, as an entry that points
    // to a missing part makes the package look damaged.
    if (!chain.isEmpty()) {
        m_zip.remove(chain);
        XNode rels;
        if (xmlParse(m_zip.get(relsPath), rels)) {
            rels.kids.removeIf([](const XNode& r) { return r.attr("Type").endsWith("/calcChain"); });
            m_zip.put(relsPath, xmlWrite(rels));
        }
        XNode types;
        if (xmlParse(m_zip.get("[Content_Types].xml"), types)) {
            types.kids.removeIf([&](const XNode& o) { return o.attr("PartName") == '/' + chain; });
            m_zip.put("[Content_Types].xml", xmlWrite(types));
        }
    }
}

bool XlsxPackage::saveWorkbook(XlWorkbook& wb, const QString& path, QString* error)
{
    // Sheets of the model and of the package are paired by position, and no parts are made for new
    // sheets, so a different count is refused before anything is changed.
    if (wb.sheetCount() != m_sheets.size()) {
        if (error) *error = QStringLiteral("Sheets cannot be added to or removed from a workbook read from a file");
        return false;
    }
    // The order matters: writing the sheets appends to the strings and the styles, which are put
    // into the package afterwards.
    for (int i = 0; i < m_sheets.size(); ++i)
        writeSheet(wb, m_sheets[i], wb.sheet(i));
    writeWorkbookPart(wb);
    writeStrings();
    if (m_stylesChanged && !m_stylesPath.isEmpty())
        m_zip.put(m_stylesPath, xmlWrite(m_styles));
    // What has just been written becomes the state that the next save compares with. This holds
    // even if the file cannot be written below, because the kept trees already contain the
    // changes.
    for (int i = 0; i < m_sheets.size(); ++i) {
        XlSheet* sh = wb.sheet(i);
        m_sheets[i].read = {sh->colWidths, sh->rowBreaks, sh->freeze, sh->split, sh->page};
    }
    return m_zip.write(path, error);
}

// ---- reading any workbook file -------------------------------------------------------------

static std::unique_ptr<XlWorkbook> readXls(const QString& path, QString* error)
{
    // Copies the cell values of an old binary workbook into a new model, without formats, formulas
    // or merged ranges. No package is attached to the result.
    const void* h = nullptr;
    const QByteArray file = QFile::encodeName(path);
    if (freexl_open(file.constData(), &h) != FREEXL_OK) {
        // FreeXL can hand out a handle even when opening fails, and it has to be closed as well.
        if (h) freexl_close(h);
        if (error) *error = QStringLiteral("%1 is not a workbook that can be read").arg(path);
        return nullptr;
    }
    auto wb = std::make_unique<XlWorkbook>();
    unsigned int sheets = 0;
    freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &sheets);
    for (unsigned short s = 0; s < sheets; ++s) {
        const char* name = nullptr;
        freexl_get_worksheet_name(h, s, &name);
        XlSheet* sh = wb->addSheet(name ? QString::fromUtf8(name) : QStringLiteral("Sheet%1").arg(s + 1));
        // A sheet that cannot be selected stays in the workbook as an empty one, so the sheets
        // after it keep their positions.
        if (freexl_select_active_worksheet(h, s) != FREEXL_OK) continue;
        unsigned int rows = 0;
        unsigned short cols = 0;
        freexl_worksheet_dimensions(h, &rows, &cols);
        for (unsigned int r = 0; r < rows; ++r)
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK) continue;
                XlValue x;
                switch (v.type) {
                case FREEXL_CELL_INT: x = XlValue(Decimal(v.value.int_value)); break;
                // Seventeen digits carry the double over exactly, and packageNumber then rounds it
                // to 15 as for the other format.
                case FREEXL_CELL_DOUBLE: x = XlValue(packageNumber(QString::number(v.value.double_value, 'g', 17))); break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT: x = XlValue(QString::fromUtf8(v.value.text_value)); break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                    // FreeXL gives dates as text; the first ten characters are the day, so
                    // 2024-01-31 08:30:00 becomes 31 January 2024 and the time is dropped.
                    x = XlValue(QDate::fromString(QString::fromUtf8(v.value.text_value).left(10), Qt::ISODate));
                    break;
                case FREEXL_CELL_TIME: x = XlValue(QString::fromUtf8(v.value.text_value)); break;
                default: break;
                }
                // FreeXL counts rows and columns from 0 and the model from 1. Empty values make no
                // cell.
                if (!x.isEmpty()) sh->setValue(int(r) + 1, int(c) + 1, x);
            }
    }
    freexl_close(h);
    return wb;
}

std::unique_ptr<XlWorkbook> xlReadWorkbook(const QString& path, QString* error, XlFileKind* kind)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("Cannot open %1").arg(path);
        return nullptr;
    }
    // The first 4096 bytes decide, so an HTML file is recognised when its table or html tag begins
    // within them.
    const QByteArray head = f.read(4096);
    f.close();
    auto is = [kind](XlFileKind k) { if (kind) *kind = k; };
    if (head.startsWith("PK")) {
        is(XlFileKind::Xlsx);
        return XlsxPackage::load(path, error);
    }
    if (head.startsWith("\xD0\xCF\x11\xE0")) {
        is(XlFileKind::Xls);
        return readXls(path, error);
    }
    const QByteArray start = head.toLower();
    if (start.trimmed().startsWith('<') && (start.contains("<table") || start.contains("<html"))) {
        // The office program reads the table (by the extension .xls it looks at the content);
        // the copy it writes is read as any .xlsx and removed.
        is(XlFileKind::Html);
        // The converted copy takes its name from the reserved temporary file with the extension
        // added, so there are two files to remove, whether the conversion worked or not.
        const QString reserved = TMPFILE();
        const QString converted = reserved + QStringLiteral(".xlsx");
        QString why;
        std::unique_ptr<XlWorkbook> wb;
        // The converter's message goes into a text of its own, so that a message from load is not
        // overwritten.
        if (xlOfficeConvert(path, QStringLiteral("xlsx"), converted, &why, QStringLiteral("xls")))
            wb = XlsxPackage::load(converted, error);
        else if (error)
            *error = why;
        // The copy can go at once because load has read the package into memory. The workbook
        // still carries the path of this removed copy, and the kind Html tells the caller that it
        // did not come straight from the file.
        QFile::remove(converted);
        QFile::remove(reserved);
        return wb;
    }
    if (error) *error = QStringLiteral("%1 is not a workbook that can be read").arg(path);
    return nullptr;
}
