#include "xlsxstream.h"
#include <QFile>
#include <zip.h>
#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

void appendInt(std::string& out, long long v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, size_t(r.ptr - buf));
}

// Numbers of the package's attributes as the spreadsheet writers give them (up to 16 digits).
void appendReal(std::string& out, double v)
{
    char buf[40];
    const int n = std::snprintf(buf, sizeof buf, "%.16G", v);
    out.append(buf, size_t(std::max(0, n)));
}

void appendEscaped(std::string& out, std::string_view s)
{
    for (char c : s) {
        switch (c) {
        case '<': out.append("&lt;"); break;
        case '>': out.append("&gt;"); break;
        case '&': out.append("&amp;"); break;
        case '"': out.append("&quot;"); break;
        default: out.push_back(c);
        }
    }
}

void appendEscaped(std::string& out, const QString& s)
{
    const QByteArray u = s.toUtf8();
    appendEscaped(out, std::string_view(u.constData(), size_t(u.size())));
}

std::string colour(int value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "FF%02X%02X%02X", value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    return buf;
}

const char* borderName(XlBorder b)
{
    switch (b) {
    case XlBorder::Hair: return "hair";
    case XlBorder::Thin: return "thin";
    case XlBorder::Medium: return "medium";
    case XlBorder::Thick: return "thick";
    default: return nullptr;
    }
}

// Fill patterns by libxlsxwriter's numbers (XlStyle::fillPattern).
const char* patternName(int p)
{
    static const char* const names[] = {"none",         "solid",          "mediumGray",   "darkGray",     "lightGray",
                                        "darkHorizontal", "darkVertical", "darkDown",     "darkUp",       "darkGrid",
                                        "darkTrellis",  "lightHorizontal", "lightVertical", "lightDown",  "lightUp",
                                        "lightGrid",    "lightTrellis",   "gray125",      "gray0625"};
    return p >= 0 && p < int(std::size(names)) ? names[p] : "solid";
}

// The number formats the application has built in, by their code.
int builtinFormat(const QString& code)
{
    static const QHash<QString, int> builtins = {
        {QStringLiteral("General"), 0}, {QStringLiteral("0"), 1},      {QStringLiteral("0.00"), 2},
        {QStringLiteral("#,##0"), 3},   {QStringLiteral("#,##0.00"), 4}, {QStringLiteral("0%"), 9},
        {QStringLiteral("0.00%"), 10},  {QStringLiteral("0.00E+00"), 11}, {QStringLiteral("@"), 49},
    };
    if (code.isEmpty()) return 0;
    return builtins.value(code, -1);
}

std::string letters(int col)
{
    std::string s;
    for (int c = col; c > 0; c = (c - 1) / 26) s.insert(s.begin(), char('A' + (c - 1) % 26));
    return s;
}

std::string cellRef(int row, int col)
{
    std::string s = letters(col);
    appendInt(s, row);
    return s;
}

const char* const kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char* const kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* const kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

} // namespace

XlsxSheetStream::XlsxSheetStream(const QString& sheetName) : m_name(sheetName)
{
    // The standard format of the package (Calibri 11), which the column widths are counted in.
    XlStyle standard;
    standard.font.name = QStringLiteral("Calibri");
    standard.font.size = 11;
    m_styles.push_back(standard);
    m_data.reserve(size_t(1) << 22);
}

int XlsxSheetStream::addStyle(const XlStyle& s)
{
    const QString key = s.key();
    const auto it = m_styleIndex.constFind(key);
    if (it != m_styleIndex.constEnd()) return it.value();
    m_styles.push_back(s);
    const int index = int(m_styles.size()) - 1;
    m_styleIndex.insert(key, index);
    return index;
}

void XlsxSheetStream::endRow()
{
    if (m_inRow) m_data.append("</row>");
    m_inRow = false;
}

void XlsxSheetStream::startRow(int row, double height)
{
    endRow();
    m_row = row;
    m_rowRef.clear();
    appendInt(m_rowRef, row);
    m_data.append("<row r=\"");
    m_data.append(m_rowRef);
    m_data.push_back('"');
    if (height > 0 && height != kXlDefaultRowPoints) {
        m_data.append(" ht=\"");
        appendReal(m_data, height);
        m_data.append("\" customHeight=\"1\"");
    }
    m_data.push_back('>');
    m_inRow = true;
    if (m_minRow == 0 || row < m_minRow) m_minRow = row;
    m_maxRow = std::max(m_maxRow, row);
}

void XlsxSheetStream::cellStart(int col, int style)
{
    if (col >= int(m_letters.size()))
        for (int c = int(m_letters.size()); c <= col; ++c) m_letters.push_back(letters(c));
    m_data.append("<c r=\"");
    m_data.append(m_letters[size_t(col)]);
    m_data.append(m_rowRef);
    m_data.push_back('"');
    if (style > 0) {
        m_data.append(" s=\"");
        appendInt(m_data, style);
        m_data.push_back('"');
    }
    if (m_minCol == 0 || col < m_minCol) m_minCol = col;
    m_maxCol = std::max(m_maxCol, col);
}

// The text as XML character data: markup characters as entities, control characters (which
// XML cannot carry) in the package's _xHHHH_ form, other characters as UTF-8.
void XlsxSheetStream::escaped(QStringView s)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(s.data());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        qsizetype j = i;
        while (j < n && p[j] >= 0x20 && p[j] < 0x80 && p[j] != '<' && p[j] != '>' && p[j] != '&') ++j;
        if (j > i) {
            const size_t at = m_data.size();
            m_data.resize(at + size_t(j - i));
            char* d = m_data.data() + at;
            for (qsizetype k = i; k < j; ++k) *d++ = char(p[k]);
            i = j;
            continue;
        }
        const char16_t c = p[i];
        if (c >= 0x80) {
            while (j < n && p[j] >= 0x80) ++j;
            const QByteArray u = s.mid(i, j - i).toUtf8();
            m_data.append(u.constData(), size_t(u.size()));
            i = j;
            continue;
        }
        switch (c) {
        case '<': m_data.append("&lt;"); break;
        case '>': m_data.append("&gt;"); break;
        case '&': m_data.append("&amp;"); break;
        case '\t':
        case '\n': m_data.push_back(char(c)); break;
        default: {
            char buf[10];
            std::snprintf(buf, sizeof buf, "_x%04X_", unsigned(c));
            m_data.append(buf);
        }
        }
        ++i;
    }
}

void XlsxSheetStream::text(int col, QStringView t, int style)
{
    if (t.isEmpty()) {
        blank(col, style);
        return;
    }
    cellStart(col, style);
    m_data.append(" t=\"inlineStr\"><is>");
    const bool keepBlanks = t.front().isSpace() || t.back().isSpace();
    m_data.append(keepBlanks ? "<t xml:space=\"preserve\">" : "<t>");
    escaped(t);
    m_data.append("</t></is></c>");
}

void XlsxSheetStream::number(int col, std::string_view digits, int style)
{
    cellStart(col, style);
    m_data.append("><v>");
    m_data.append(digits);
    m_data.append("</v></c>");
}

void XlsxSheetStream::blank(int col, int style)
{
    cellStart(col, style);
    m_data.append("/>");
}

void XlsxSheetStream::merge(int r1, int c1, int r2, int c2)
{
    m_merges.append("<mergeCell ref=\"");
    m_merges.append(cellRef(r1, c1));
    m_merges.push_back(':');
    m_merges.append(cellRef(r2, c2));
    m_merges.append("\"/>");
    ++m_mergeCount;
}

std::string XlsxSheetStream::sheetHead() const
{
    std::string h = kXmlHead;
    h.append("<worksheet xmlns=\"").append(kMainNs).append("\" xmlns:r=\"").append(kRelNs).append("\">");
    if (page.fit) h.append("<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr>");
    h.append("<dimension ref=\"");
    if (m_maxRow == 0 || m_maxCol == 0) h.append("A1");
    else {
        h.append(cellRef(m_minRow, m_minCol));
        if (m_minRow != m_maxRow || m_minCol != m_maxCol) h.append(":").append(cellRef(m_maxRow, m_maxCol));
    }
    h.append("\"/><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\">");
    if (freeze && (freeze->first > 1 || freeze->second > 1)) {
        const int rows = freeze->first - 1, cols = freeze->second - 1;
        const char* pane = rows > 0 && cols > 0 ? "bottomRight" : rows > 0 ? "bottomLeft" : "topRight";
        h.append("<pane");
        if (cols > 0) h.append(" xSplit=\"").append(std::to_string(cols)).append("\"");
        if (rows > 0) h.append(" ySplit=\"").append(std::to_string(rows)).append("\"");
        h.append(" topLeftCell=\"").append(cellRef(freeze->first, freeze->second)).append("\" activePane=\"");
        h.append(pane).append("\" state=\"frozen\"/><selection pane=\"").append(pane).append("\"/>");
    }
    h.append("</sheetView></sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>");
    if (!colWidths.isEmpty()) {
        h.append("<cols>");
        for (auto it = colWidths.cbegin(); it != colWidths.cend(); ++it) {
            // Characters of the standard font as the package stores them: whole pixels of a
            // 7-pixel digit with 5 pixels of margin, in 256ths of a character.
            const bool hidden = it.value() <= 0;
            double w = hidden ? 0 : it.value();
            if (w > 0) {
                if (w < 1) w = double(uint16_t(double(uint16_t(w * 12.0 + 0.5)) / 7.0 * 256.0)) / 256.0;
                else w = double(uint16_t(double(uint16_t(w * 7.0 + 0.5) + 5) / 7.0 * 256.0)) / 256.0;
            }
            h.append("<col min=\"").append(std::to_string(it.key())).append("\" max=\"").append(std::to_string(it.key()));
            h.append("\" width=\"");
            appendReal(h, w);
            h.append(hidden ? "\" hidden=\"1\" customWidth=\"1\"/>" : "\" customWidth=\"1\"/>");
        }
        h.append("</cols>");
    }
    h.append("<sheetData>");
    return h;
}

std::string XlsxSheetStream::sheetTail() const
{
    std::string t = "</sheetData>";
    if (m_mergeCount > 0)
        t.append("<mergeCells count=\"").append(std::to_string(m_mergeCount)).append("\">").append(m_merges).append("</mergeCells>");
    if (page.centreH || page.centreV) {
        t.append("<printOptions");
        if (page.centreH) t.append(" horizontalCentered=\"1\"");
        if (page.centreV) t.append(" verticalCentered=\"1\"");
        t.append("/>");
    }
    // A header or footer margin counts only with its text, as libxlsxwriter has it.
    const double header = page.headerText.isEmpty() || page.header <= 0 ? 0.3 : page.header;
    const double footer = page.footerText.isEmpty() || page.footer <= 0 ? 0.3 : page.footer;
    t.append("<pageMargins left=\"");
    appendReal(t, page.left);
    t.append("\" right=\"");
    appendReal(t, page.right);
    t.append("\" top=\"");
    appendReal(t, page.top);
    t.append("\" bottom=\"");
    appendReal(t, page.bottom);
    t.append("\" header=\"");
    appendReal(t, header);
    t.append("\" footer=\"");
    appendReal(t, footer);
    t.append("\"/><pageSetup paperSize=\"").append(std::to_string(page.paper)).append("\"");
    if (page.scale != 100) t.append(" scale=\"").append(std::to_string(std::clamp(page.scale, 10, 400))).append("\"");
    if (page.fit) {
        t.append(" fitToWidth=\"").append(std::to_string(page.fitWide)).append("\"");
        t.append(" fitToHeight=\"").append(std::to_string(page.fitTall)).append("\"");
    }
    if (page.firstPage > 0) t.append(" firstPageNumber=\"").append(std::to_string(page.firstPage)).append("\"");
    t.append(page.orientation == 2 ? " orientation=\"landscape\"" : " orientation=\"portrait\"");
    if (page.firstPage > 0) t.append(" useFirstPageNumber=\"1\"");
    t.append("/>");
    if (!page.headerText.isEmpty() || !page.footerText.isEmpty()) {
        t.append("<headerFooter>");
        if (!page.headerText.isEmpty()) {
            t.append("<oddHeader>");
            appendEscaped(t, page.headerText);
            t.append("</oddHeader>");
        }
        if (!page.footerText.isEmpty()) {
            t.append("<oddFooter>");
            appendEscaped(t, page.footerText);
            t.append("</oddFooter>");
        }
        t.append("</headerFooter>");
    }
    std::vector<int> rows, cols;
    for (int r : rowBreaks)
        if (r > 1) rows.push_back(r - 1);
    for (int c : colBreaks)
        if (c > 1) cols.push_back(c - 1);
    const auto breaks = [&t](const char* tag, std::vector<int> ids, const char* max) {
        if (ids.empty()) return;
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        if (ids.size() > 1023) ids.resize(1023);
        const std::string n = std::to_string(ids.size());
        t.append("<").append(tag).append(" count=\"").append(n).append("\" manualBreakCount=\"").append(n).append("\">");
        for (int id : ids) t.append("<brk id=\"").append(std::to_string(id)).append("\" max=\"").append(max).append("\" man=\"1\"/>");
        t.append("</").append(tag).append(">");
    };
    breaks("rowBreaks", rows, "16383");
    breaks("colBreaks", cols, "1048575");
    t.append("</worksheet>");
    return t;
}

std::string XlsxSheetStream::stylesXml() const
{
    std::string fonts, fills, borders, xfs, numFmts;
    int nextFormat = 164, formatCount = 0;
    QHash<QString, int> custom;
    fills = "<fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill>";
    int fillCount = 2;
    borders = "<border><left/><right/><top/><bottom/><diagonal/></border>";
    int borderCount = 1;
    for (size_t i = 0; i < m_styles.size(); ++i) {
        const XlStyle& s = m_styles[i];
        const XlFont& f = s.font;
        fonts.append("<font>");
        if (f.bold) fonts.append("<b/>");
        if (f.italic) fonts.append("<i/>");
        if (f.strike) fonts.append("<strike/>");
        if (f.underline) fonts.append("<u/>");
        if (f.superscript) fonts.append("<vertAlign val=\"superscript\"/>");
        else if (f.subscript) fonts.append("<vertAlign val=\"subscript\"/>");
        fonts.append("<sz val=\"");
        appendReal(fonts, f.size);
        fonts.append("\"/>");
        if (f.color >= 0) fonts.append("<color rgb=\"").append(colour(f.color)).append("\"/>");
        fonts.append("<name val=\"");
        appendEscaped(fonts, f.name);
        fonts.append("\"/><family val=\"2\"/>");
        if (i == 0) fonts.append("<scheme val=\"minor\"/>");
        fonts.append("</font>");

        int fillId = 0;
        if (s.fill >= 0) {
            const bool solid = s.fillPattern <= 1;
            fills.append("<fill><patternFill patternType=\"").append(patternName(solid ? 1 : s.fillPattern)).append("\">");
            if (solid) fills.append("<fgColor rgb=\"").append(colour(s.fill)).append("\"/><bgColor indexed=\"64\"/>");
            else {
                if (s.patternColor >= 0) fills.append("<fgColor rgb=\"").append(colour(s.patternColor)).append("\"/>");
                fills.append("<bgColor rgb=\"").append(colour(s.fill)).append("\"/>");
            }
            fills.append("</patternFill></fill>");
            fillId = fillCount++;
        }

        int borderId = 0;
        if (s.left != XlBorder::None || s.right != XlBorder::None || s.top != XlBorder::None || s.bottom != XlBorder::None ||
            s.diagonalUp || s.diagonalDown) {
            borders.append("<border");
            if (s.diagonalUp) borders.append(" diagonalUp=\"1\"");
            if (s.diagonalDown) borders.append(" diagonalDown=\"1\"");
            borders.append(">");
            for (const auto& [name, b] : {std::pair{"left", s.left}, {"right", s.right}, {"top", s.top}, {"bottom", s.bottom}}) {
                if (const char* style = borderName(b))
                    borders.append("<").append(name).append(" style=\"").append(style).append("\"><color auto=\"1\"/></").append(name).append(">");
                else borders.append("<").append(name).append("/>");
            }
            borders.append(s.diagonalUp || s.diagonalDown ? "<diagonal style=\"thin\"><color auto=\"1\"/></diagonal>" : "<diagonal/>");
            borders.append("</border>");
            borderId = borderCount++;
        }

        int numFmt = builtinFormat(s.numFormat);
        if (numFmt < 0) {
            numFmt = custom.value(s.numFormat, -1);
            if (numFmt < 0) {
                numFmt = nextFormat++;
                custom.insert(s.numFormat, numFmt);
                numFmts.append("<numFmt numFmtId=\"").append(std::to_string(numFmt)).append("\" formatCode=\"");
                appendEscaped(numFmts, s.numFormat);
                numFmts.append("\"/>");
                ++formatCount;
            }
        }

        xfs.append("<xf numFmtId=\"").append(std::to_string(numFmt)).append("\" fontId=\"").append(std::to_string(i));
        xfs.append("\" fillId=\"").append(std::to_string(fillId)).append("\" borderId=\"").append(std::to_string(borderId));
        xfs.append("\" xfId=\"0\"");
        if (i > 0) {
            if (numFmt != 0) xfs.append(" applyNumberFormat=\"1\"");
            xfs.append(" applyFont=\"1\"");
            if (fillId) xfs.append(" applyFill=\"1\"");
            if (borderId) xfs.append(" applyBorder=\"1\"");
        }
        std::string align;
        switch (s.halign) {
        case XlHAlign::Left: align.append(" horizontal=\"left\""); break;
        case XlHAlign::Centre: align.append(" horizontal=\"center\""); break;
        case XlHAlign::Right: align.append(" horizontal=\"right\""); break;
        default: break;
        }
        if (i > 0) {
            if (s.valign == XlVAlign::Top) align.append(" vertical=\"top\"");
            else if (s.valign == XlVAlign::Centre) align.append(" vertical=\"center\"");
        }
        if (s.indent > 0) align.append(" indent=\"").append(std::to_string(std::min(s.indent, 15))).append("\"");
        if (s.rotation != 0) {
            const int r = std::clamp(s.rotation, -90, 90);
            align.append(" textRotation=\"").append(std::to_string(r < 0 ? 90 - r : r)).append("\"");
        }
        if (s.wrap) align.append(" wrapText=\"1\"");
        if (s.shrink) align.append(" shrinkToFit=\"1\"");
        if (align.empty()) xfs.append("/>");
        else xfs.append(" applyAlignment=\"1\"><alignment").append(align).append("/></xf>");
    }

    std::string x = kXmlHead;
    x.append("<styleSheet xmlns=\"").append(kMainNs).append("\">");
    if (formatCount > 0) x.append("<numFmts count=\"").append(std::to_string(formatCount)).append("\">").append(numFmts).append("</numFmts>");
    const std::string n = std::to_string(m_styles.size());
    x.append("<fonts count=\"").append(n).append("\">").append(fonts).append("</fonts>");
    x.append("<fills count=\"").append(std::to_string(fillCount)).append("\">").append(fills).append("</fills>");
    x.append("<borders count=\"").append(std::to_string(borderCount)).append("\">").append(borders).append("</borders>");
    x.append("<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>");
    x.append("<cellXfs count=\"").append(n).append("\">").append(xfs).append("</cellXfs>");
    x.append("<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>");
    x.append("<dxfs count=\"0\"/><tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" defaultPivotStyle=\"PivotStyleLight16\"/>");
    x.append("</styleSheet>");
    return x;
}

std::string XlsxSheetStream::workbookXml() const
{
    std::string x = kXmlHead;
    x.append("<workbook xmlns=\"").append(kMainNs).append("\" xmlns:r=\"").append(kRelNs).append("\">");
    x.append("<workbookPr/><bookViews><workbookView/></bookViews><sheets><sheet name=\"");
    appendEscaped(x, m_name);
    x.append("\" sheetId=\"1\" r:id=\"rId1\"/></sheets>");
    if (printTitleRows) {
        QString quoted = m_name;
        quoted.replace(u'\'', QLatin1String("''"));
        x.append("<definedNames><definedName name=\"_xlnm.Print_Titles\" localSheetId=\"0\">");
        appendEscaped(x, QStringLiteral("'%1'!$%2:$%3").arg(quoted, QString::number(printTitleRows->first),
                                                            QString::number(printTitleRows->second)));
        x.append("</definedName></definedNames>");
    }
    x.append("</workbook>");
    return x;
}

bool XlsxSheetStream::save(const QString& path, QString* error)
{
    endRow();
    auto fail = [&](const QString& text) {
        if (error) *error = text;
        return false;
    };
    const std::string contentTypes = std::string(kXmlHead) +
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
        "</Types>";
    const std::string rootRels = std::string(kXmlHead) +
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
        "</Relationships>";
    const std::string bookRels = std::string(kXmlHead) +
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
        "</Relationships>";
    const std::string workbook = workbookXml(), styles = stylesXml(), head = sheetHead(), tail = sheetTail();

    QFile::remove(path);
    int zerr = 0;
    const QByteArray file = QFile::encodeName(path);
    zip_t* z = zip_open(file.constData(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
    if (!z) return fail(QStringLiteral("Cannot create the workbook %1").arg(path));
    bool ok = true;
    const auto add = [&](const char* name, const zip_buffer_fragment_t* parts, zip_uint64_t count) {
        if (!ok) return;
        zip_error_t e;
        zip_error_init(&e);
        zip_source_t* src = zip_source_buffer_fragment_create(parts, count, 0, &e);
        zip_error_fini(&e);
        const zip_int64_t index = src ? zip_file_add(z, name, src, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (src) zip_source_free(src);
            ok = false;
            return;
        }
        // Level 1: the sheet's markup repeats itself and packs nearly as well as at the
        // default level, in a fraction of the time.
        zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    };
    const auto one = [&](const char* name, const std::string& s) {
        zip_buffer_fragment_t f{reinterpret_cast<zip_uint8_t*>(const_cast<char*>(s.data())), s.size()};
        add(name, &f, 1);
    };
    one("[Content_Types].xml", contentTypes);
    one("_rels/.rels", rootRels);
    one("xl/workbook.xml", workbook);
    one("xl/_rels/workbook.xml.rels", bookRels);
    one("xl/styles.xml", styles);
    zip_buffer_fragment_t sheet[3] = {
        {reinterpret_cast<zip_uint8_t*>(const_cast<char*>(head.data())), head.size()},
        {reinterpret_cast<zip_uint8_t*>(m_data.data()), m_data.size()},
        {reinterpret_cast<zip_uint8_t*>(const_cast<char*>(tail.data())), tail.size()},
    };
    add("xl/worksheets/sheet1.xml", sheet, 3);
    if (!ok) {
        const QString why = QString::fromUtf8(zip_strerror(z));
        zip_discard(z);
        return fail(QStringLiteral("Cannot write the workbook %1: %2").arg(path, why));
    }
    if (zip_close(z) != 0) {
        const QString why = QString::fromUtf8(zip_strerror(z));
        zip_discard(z);
        QFile::remove(path);
        return fail(QStringLiteral("Cannot write the workbook %1: %2").arg(path, why));
    }
    return true;
}
