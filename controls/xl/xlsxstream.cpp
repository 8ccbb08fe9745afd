/*
 * Writes a one-sheet .xlsx workbook without a document model: cells become sheet XML as they are
 * written into runs of rows, and save() wraps the result in a ZIP package it lays out byte by
 * byte. Styles are registered through addStyle(), and cells carry the index it returns. A run can
 * be filled apart from the stream, closed with pack() or finishText(), and handed over by add();
 * the order of the add() calls is the order in the sheet. The sheet's head, tail and style table
 * are built in save(), since they need totals over the finished runs. The pieces save() packs are
 * views of texts that must stay alive and unmoved until written.
 */
#include "xlsxstream.h"
#include "workers.h"
#include <QFile>
#include <QDateTime>
#include <zlib.h>
#include <atomic>
#include <cstring>
#include <list>
#include <memory>
#include <thread>
#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

// A literal appended with its length known.
template <size_t N>
void put(std::string& out, const char (&text)[N])
{
    // N counts the literal's closing zero, hence N - 1. Only literals belong here: a larger char
    // buffer would be appended whole, not up to its zero.
    out.append(text, N - 1);
}

void appendInt(std::string& out, long long v)
{
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room. It writes no closing zero; the length comes from the returned pointer.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, size_t(r.ptr - buf));
}

// Numbers of the package's attributes as the spreadsheet writers give them (up to 16 digits).
void appendReal(std::string& out, double v)
{
    char buf[40];
    // Sixteen significant digits keep 0.7 as "0.7", where seventeen would print
    // 0.69999999999999996. A negative result, snprintf's sign of failure, appends nothing.
    const int n = std::snprintf(buf, sizeof buf, "%.16G", v);
    out.append(buf, size_t(std::max(0, n)));
}

// Serves both element text and attribute values, which is why the double quote is replaced too.
// The bytes of a UTF-8 sequence are all above 0x7F, so none can be mistaken for markup.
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
    // The UTF-8 bytes are held in a named variable because the view on them must stay valid
    // through the call.
    const QByteArray u = s.toUtf8();
    appendEscaped(out, std::string_view(u.constData(), size_t(u.size())));
}

// The value holds red in its lowest byte and blue in its third, while the package wants alpha,
// red, green, blue. So 0x00FF8000 becomes "FF0080FF", the first FF being full opacity.
std::string colour(int value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "FF%02X%02X%02X", value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    return buf;
}

// Gives nullptr for no border and for any kind not listed; stylesXml() then writes that side as an
// empty element.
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
    // The position in the table is the pattern's number, so the entries must keep their order.
    static const char* const names[] = {"none",         "solid",          "mediumGray",   "darkGray",     "lightGray",
                                        "darkHorizontal", "darkVertical", "darkDown",     "darkUp",       "darkGrid",
                                        "darkTrellis",  "lightHorizontal", "lightVertical", "lightDown",  "lightUp",
                                        "lightGrid",    "lightTrellis",   "gray125",      "gray0625"};
    // A number outside the table, such as -1 or 19, falls back to a solid fill.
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
    // An empty code means the General format. Any other code that is not in the table gives -1,
    // which tells stylesXml() to define a number format of its own.
    if (code.isEmpty()) return 0;
    return builtins.value(code, -1);
}

// Column letters count in base 26 without a zero digit, so 1 is taken off before each division.
// For 28: 27 % 26 gives B, 27 / 26 leaves 1, which gives A, so "AB"; 26 gives "Z". Zero gives an
// empty string.
std::string letters(int col)
{
    std::string s;
    for (int c = col; c > 0; c = (c - 1) / 26) s.insert(s.begin(), char('A' + (c - 1) % 26));
    return s;
}

// Rows and columns count from 1: row 12, column 28 is "AB12".
std::string cellRef(int row, int col)
{
    std::string s = letters(col);
    appendInt(s, row);
    return s;
}

// Level 1: the sheet's markup repeats itself and packs nearly as well as at the default level,
// in a fraction of the time.
constexpr int kPackLevel = 1;
// A sheet's text below this is stored, not packed.
constexpr size_t kStoreBelow = size_t(4) << 20;

// Deflates `in` into out[0, room): ended on a byte boundary (a sync flush), or finishing the
// stream when it is the last piece. `written` gets the bytes written; false when not all went.
bool deflatePiece(z_stream& z, std::string_view in, bool last, char* out, size_t room, size_t* written)
{
    // zlib's input pointer is not const, but deflate only reads through it.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out);
    z.avail_out = uInt(room);
    // A sync flush ends with an empty stored block that fills up the last byte and does not mark
    // the stream as finished, so the blocks of another piece can follow directly. Only Z_FINISH
    // sets the end mark; a reader would stop there.
    const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    *written = room - z.avail_out;
    // deflate is called once, not in a loop, so `room` must hold the whole result. Callers take
    // deflateBound plus 16 bytes, which leaves space for the flush marker.
    return z.avail_in == 0 && (last ? rc == Z_STREAM_END : rc == Z_OK);
}

const char* const kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// Readers compare the namespaces as plain strings, so they must match to the letter.
const char* const kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* const kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

} // namespace

// Index 0 is the default format: a cell with style 0 is written without a style attribute, and the
// Normal cell style points to entry 0. It is not entered in m_styleIndex, so registering an equal
// style through addStyle() gives it an index of its own.
XlsxSheetStream::XlsxSheetStream(const QString& sheetName) : m_name(sheetName)
{
    // The standard format of the package (Calibri 11), which the column widths are counted in.
    XlStyle standard;
    standard.font.name = QStringLiteral("Calibri");
    standard.font.size = 11;
    m_styles.push_back(standard);
}

// Styles with equal keys share one index, which is the style's position in cellXfs. Entries are
// only appended, so an index already written into cells stays right.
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

// Does nothing when no row is open, so startRow(), pack(), finishText(), add() and save() can all
// call it without checking first.
void XlsxSheetStream::Rows::endRow()
{
    if (m_inRow) put(m_data, "</row>");
    m_inRow = false;
}

// Opens a row and closes the one before it. Rows go out in the order of the calls and nothing
// sorts them, so callers must go down the sheet. The row number is kept as text in m_rowRef,
// because each cell's reference ends with it.
void XlsxSheetStream::Rows::startRow(int row, double height)
{
    endRow();
    m_rowRef.clear();
    appendInt(m_rowRef, row);
    put(m_data, "<row r=\"");
    m_data.append(m_rowRef);
    m_data.push_back('"');
    // A height of zero or less, or the default height, writes no attribute and leaves the row to
    // the sheet's default.
    if (height > 0 && height != kXlDefaultRowPoints) {
        // Each of the few heights the rows take is made into text once.
        auto h = std::find_if(m_heights.begin(), m_heights.end(), [height](const HeightText& k) { return k.height == height; });
        if (h == m_heights.end()) {
            // A height not found takes over the slots in turn, so with more heights than slots the
            // oldest made text is replaced. The result is the same either way; only the formatting
            // is repeated.
            h = m_heights.begin() + std::ptrdiff_t(m_nextHeight++ % m_heights.size());
            h->height = height;
            h->text.assign(" ht=\"");
            appendReal(h->text, height);
            h->text.append("\" customHeight=\"1\"");
        }
        m_data.append(h->text);
    }
    m_data.push_back('>');
    m_inRow = true;
    // Zero stands for no row yet, which works because rows count from 1. sheetHead() joins these
    // bounds over the runs for the sheet's dimension.
    if (m_minRow == 0 || row < m_minRow) m_minRow = row;
    m_maxRow = std::max(m_maxRow, row);
}

// Writes the cell's reference and style but leaves the tag open: text() goes on with the type
// attribute, number() with the closing bracket, blank() with "/>". startRow() must have been
// called, or the reference would lack its row.
void XlsxSheetStream::Rows::cellStart(int col, int style)
{
    // Column letters are made once and kept by column number. Entry 0 is an empty string that only
    // keeps the numbering from 1.
    if (col >= int(m_letters.size()))
        for (int c = int(m_letters.size()); c <= col; ++c) m_letters.push_back(letters(c));
    put(m_data, "<c r=\"");
    m_data.append(m_letters[size_t(col)]);
    m_data.append(m_rowRef);
    // The quote that ends the reference and the style, made once a style.
    if (style >= int(m_styleText.size())) m_styleText.resize(size_t(std::max(style, 0)) + 1);
    // A negative style counts as style 0.
    std::string& st = m_styleText[size_t(std::max(style, 0))];
    // Empty means not made yet, since a finished text holds at least the quote. Style 7 gives the
    // closing quote followed by s="7"; style 0 gives the quote alone.
    if (st.empty()) {
        st.push_back('"');
        if (style > 0) {
            st.append(" s=\"");
            appendInt(st, style);
            st.push_back('"');
        }
    }
    m_data.append(st);
    if (m_minCol == 0 || col < m_minCol) m_minCol = col;
    m_maxCol = std::max(m_maxCol, col);
}

// The text as XML character data: markup characters as entities, control characters (which
// XML cannot carry) in the package's _xHHHH_ form, other characters as UTF-8.
void XlsxSheetStream::Rows::escaped(QStringView s)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(s.data());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        qsizetype j = i;
        while (j < n && p[j] >= 0x20 && p[j] < 0x80 && p[j] != '<' && p[j] != '>' && p[j] != '&') ++j;
        // A run of plain ASCII needs no conversion: the buffer grows once for the whole run and
        // each unit is narrowed to a byte.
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
            // The whole run of non-ASCII units is converted together. Both halves of a surrogate
            // pair are in that range, so a pair is never cut in two.
            const QByteArray u = s.mid(i, j - i).toUtf8();
            m_data.append(u.constData(), size_t(u.size()));
            i = j;
            continue;
        }
        switch (c) {
        case '<': put(m_data, "&lt;"); break;
        case '>': put(m_data, "&gt;"); break;
        case '&': put(m_data, "&amp;"); break;
        // Tab and line feed are allowed in XML text and stay. A carriage return goes to the
        // default branch as _x000D_, because an XML parser would turn a bare one into a line feed.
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

// Strings are written inside the cell, not in a shared table. Runs therefore need nothing from
// each other and can be filled independently. An empty text becomes a blank cell, which still
// carries its style.
void XlsxSheetStream::Rows::text(int col, QStringView t, int style)
{
    if (t.isEmpty()) {
        blank(col, style);
        return;
    }
    cellStart(col, style);
    // Without xml:space="preserve" a reader may drop spaces at either end. front() and back() need
    // a non-empty text, which the test above has ensured.
    const bool keepBlanks = t.front().isSpace() || t.back().isSpace();
    m_data.append(keepBlanks ? std::string_view(" t=\"inlineStr\"><is><t xml:space=\"preserve\">") : std::string_view(" t=\"inlineStr\"><is><t>"));
    escaped(t);
    put(m_data, "</t></is></c>");
}

// The digits go out as they stand, neither checked nor escaped, so the caller must pass a number
// in XML form, with a point as the decimal mark.
void XlsxSheetStream::Rows::number(int col, std::string_view digits, int style)
{
    cellStart(col, style);
    put(m_data, "><v>");
    m_data.append(digits);
    put(m_data, "</v></c>");
}

// Keeps a format such as a border or fill on a cell that has no value.
void XlsxSheetStream::Rows::blank(int col, int style)
{
    cellStart(col, style);
    put(m_data, "/>");
}

// Merges are collected apart from the rows because the format puts them after all the row data;
// sheetTail() joins them. Corners are given top left first. The count is kept as the list's
// opening tag states the total.
void XlsxSheetStream::Rows::merge(int r1, int c1, int r2, int c2)
{
    put(m_merges, "<mergeCell ref=\"");
    m_merges.append(cellRef(r1, c1));
    m_merges.push_back(':');
    m_merges.append(cellRef(r2, c2));
    put(m_merges, "\"/>");
    ++m_mergeCount;
}

// Packs the run where it was written, so that save() only has to copy the bytes. Afterwards the
// text is gone and nothing more may be written to the run. With `room` the emptied buffer goes
// back to the caller, who can fill it again without a new allocation.
bool XlsxSheetStream::Rows::pack(std::string* room)
{
    endRow();
    m_packed = true;
    // This is the length of the text before packing, needed for the entry's header and for joining
    // the check sums.
    m_packedSize = m_data.size();
    if (!m_data.empty()) {
        z_stream z{};
        // The negative window size asks for raw deflate data without zlib's own header and
        // trailer, as a ZIP entry holds it. A failure is also kept in m_packOk, so save() refuses
        // the workbook even if the caller ignores the result.
        if (deflateInit2(&z, kPackLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return m_packOk = false;
        // Packed into room not set first: the text mostly packs to a tenth of it.
        const size_t bound = deflateBound(&z, uLong(m_data.size())) + 16;
        const std::unique_ptr<char[]> out = std::make_unique_for_overwrite<char[]>(bound);
        size_t written = 0;
        // Never the last piece: the sheet's tail always follows the rows and finishes the stream.
        m_packOk = deflatePiece(z, m_data, false, out.get(), bound, &written);
        m_deflated.assign(out.get(), written);
        deflateEnd(&z);
        m_crc = crc32(0L, reinterpret_cast<const Bytef*>(m_data.data()), uInt(m_data.size()));
    }
    if (room) {
        // clear() keeps the allocated capacity, and the move then passes it on.
        m_data.clear();
        *room = std::move(m_data);
    }
    // Swapping with a temporary string releases the memory, which clear() alone would not do.
    std::string().swap(m_data);
    return m_packOk;
}

// Closes the run and takes its check sum on the thread that wrote it. A run of kStoreBelow or more
// is skipped, because a sheet holding it will be packed and the sums are then made per piece.
// Nothing may be written to the run afterwards, or the sum would no longer fit.
void XlsxSheetStream::Rows::finishText()
{
    endRow();
    if (m_data.size() < kStoreBelow) {
        m_crc = crc32(0L, reinterpret_cast<const Bytef*>(m_data.data()), uInt(m_data.size()));
        m_crcKnown = true;
    }
}

void XlsxSheetStream::add(Rows&& rows)
{
    // Rows written straight to the stream before this call must come first, so they are closed off
    // as a part of their own and a fresh run takes later ones.
    if (!m_rows.empty()) {
        m_rows.endRow();
        m_parts.push_back(std::move(m_rows));
        m_rows = Rows();
    }
    rows.endRow();
    m_parts.push_back(std::move(rows));
}

// Everything before the first row. It is built only at save time, because the dimension comes from
// the bounds of all runs.
std::string XlsxSheetStream::sheetHead() const
{
    std::string h = kXmlHead;
    h.append("<worksheet xmlns=\"").append(kMainNs).append("\" xmlns:r=\"").append(kRelNs).append("\">");
    if (page.fit) h.append("<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr>");
    int minRow = 0, maxRow = 0, minCol = 0, maxCol = 0;
    const auto bounds = [&](const Rows& r) {
        if (r.m_minRow > 0 && (minRow == 0 || r.m_minRow < minRow)) minRow = r.m_minRow;
        if (r.m_minCol > 0 && (minCol == 0 || r.m_minCol < minCol)) minCol = r.m_minCol;
        maxRow = std::max(maxRow, r.m_maxRow);
        maxCol = std::max(maxCol, r.m_maxCol);
    };
    for (const Rows& r : m_parts) bounds(r);
    bounds(m_rows);
    h.append("<dimension ref=\"");
    // Without a single cell, even if there are rows, the dimension is "A1". One cell gives its
    // reference alone, more give a range such as "B3:F20".
    if (maxRow == 0 || maxCol == 0) h.append("A1");
    else {
        h.append(cellRef(minRow, minCol));
        if (minRow != maxRow || minCol != maxCol) h.append(":").append(cellRef(maxRow, maxCol));
    }
    h.append("\"/><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\">");
    // `freeze` names the first cell that scrolls, counted from 1. (3, 1) freezes two rows: ySplit
    // is 2, the top left cell A3 and the active pane bottomLeft. (1, 1) freezes nothing and writes
    // no pane.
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
                // Width 0.5 gives 6 pixels, then 219 / 256 = 0.85546875. In the branch below,
                // width 10 gives 70 + 5 = 75 pixels, then 2742 / 256 = 10.7109375. The casts cut
                // off fractions on purpose, and widths up to 255 stay within their 16 bits.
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

// Everything after the last row. The schema fixes the order of these elements: merges, print
// options, margins, page setup, header and footer, breaks. Spreadsheet programs may report a file
// with another order as damaged.
std::string XlsxSheetStream::sheetTail() const
{
    std::string t = "</sheetData>";
    int merges = m_rows.m_mergeCount;
    for (const Rows& r : m_parts) merges += r.m_mergeCount;
    // An empty list of merges is not valid, so the element is left out when there are none.
    if (merges > 0) {
        t.append("<mergeCells count=\"").append(std::to_string(merges)).append("\">");
        for (const Rows& r : m_parts) t.append(r.m_merges);
        t.append(m_rows.m_merges).append("</mergeCells>");
    }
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
    // The scale is held to 10 to 400 percent, so 5 is written as 10; 100 is the default and is
    // left out.
    if (page.scale != 100) t.append(" scale=\"").append(std::to_string(std::clamp(page.scale, 10, 400))).append("\"");
    if (page.fit) {
        t.append(" fitToWidth=\"").append(std::to_string(page.fitWide)).append("\"");
        t.append(" fitToHeight=\"").append(std::to_string(page.fitTall)).append("\"");
    }
    if (page.firstPage > 0) t.append(" firstPageNumber=\"").append(std::to_string(page.firstPage)).append("\"");
    // Only 2 means landscape; any other value is written as portrait.
    t.append(page.orientation == 2 ? " orientation=\"landscape\"" : " orientation=\"portrait\"");
    // The first page number takes effect only together with this flag.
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
    // A break is given as the first row after it, while the file names the row before it: a break
    // before row 21 has the id 20. Row 1 has nothing above it, so 1 and lower are dropped. Columns
    // work the same way.
    for (int r : rowBreaks)
        if (r > 1) rows.push_back(r - 1);
    for (int c : colBreaks)
        if (c > 1) cols.push_back(c - 1);
    const auto breaks = [&t](const char* tag, std::vector<int> ids, const char* max) {
        if (ids.empty()) return;
        // Breaks may come unsorted or twice. Once sorted and made unique, at most 1023 are kept,
        // the lowest ones, and the count is taken after that.
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        if (ids.size() > 1023) ids.resize(1023);
        const std::string n = std::to_string(ids.size());
        t.append("<").append(tag).append(" count=\"").append(n).append("\" manualBreakCount=\"").append(n).append("\">");
        for (int id : ids) t.append("<brk id=\"").append(std::to_string(id)).append("\" max=\"").append(max).append("\" man=\"1\"/>");
        t.append("</").append(tag).append(">");
    };
    // The last argument is how far a break reaches, counted from zero: across all 16384 columns,
    // or down all 1048576 rows.
    breaks("rowBreaks", rows, "16383");
    breaks("colBreaks", cols, "1048575");
    t.append("</worksheet>");
    return t;
}

// Builds the style table so that entry i of cellXfs is the style with index i. Fonts, fills and
// borders are referred to by their position in their lists, so each counter must grow exactly when
// an entry is appended. Each style gets its own font, making the font id the style index; fills
// and borders are added only where a style has them.
std::string XlsxSheetStream::stylesXml() const
{
    std::string fonts, fills, borders, xfs, numFmts;
    // Ids below 164 are reserved for built-in number formats.
    int nextFormat = 164, formatCount = 0;
    QHash<QString, int> custom;
    // Spreadsheet programs take the first two fills as none and gray125 whatever is listed there,
    // so the first fill of a style must have id 2.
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
        // Only the default font is tied to the workbook's theme.
        if (i == 0) fonts.append("<scheme val=\"minor\"/>");
        fonts.append("</font>");

        int fillId = 0;
        if (s.fill >= 0) {
            // In a solid fill the visible colour is the foreground, so s.fill goes there. With a
            // real pattern s.fill is the background and patternColor draws the pattern.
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
            // The schema fixes the order left, right, top, bottom, diagonal, and a side without a
            // line is still written, as an empty element.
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
            // Equal codes share one id: the first code that is not built in gets 164, a second
            // style with that code finds 164 again, and the next new code gets 165.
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
        // The apply flags tell the reader to use this entry's values over those of the Normal
        // style. Entry 0 is that default itself and needs none.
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
            // Angles from 0 to 90 are written as they are, and downward ones count on from 90: -45
            // becomes 135 and -90 becomes 180. Larger angles are clamped first.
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
    // The one base format that xfId="0" in each entry above refers to.
    x.append("<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>");
    x.append("<cellXfs count=\"").append(n).append("\">").append(xfs).append("</cellXfs>");
    x.append("<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>");
    x.append("<dxfs count=\"0\"/><tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" defaultPivotStyle=\"PivotStyleLight16\"/>");
    x.append("</styleSheet>");
    return x;
}

// The sheet's rId1 must match the relationship that save() writes for the worksheet.
std::string XlsxSheetStream::workbookXml() const
{
    std::string x = kXmlHead;
    x.append("<workbook xmlns=\"").append(kMainNs).append("\" xmlns:r=\"").append(kRelNs).append("\">");
    x.append("<workbookPr/><bookViews><workbookView/></bookViews><sheets><sheet name=\"");
    appendEscaped(x, m_name);
    x.append("\" sheetId=\"1\" r:id=\"rId1\"/></sheets>");
    if (printTitleRows) {
        QString quoted = m_name;
        // An apostrophe inside a quoted sheet name is doubled: for sheet Q1's and rows 1 to 3 the
        // text is 'Q1''s'!$1:$3.
        quoted.replace(u'\'', QLatin1String("''"));
        x.append("<definedNames><definedName name=\"_xlnm.Print_Titles\" localSheetId=\"0\">");
        // All three values go into one arg() call, which replaces them in a single pass; a sheet
        // name containing %2 is therefore left as it is.
        appendEscaped(x, QStringLiteral("'%1'!$%2:$%3").arg(quoted, QString::number(printTitleRows->first),
                                                            QString::number(printTitleRows->second)));
        x.append("</definedName></definedNames>");
    }
    x.append("</workbook>");
    return x;
}

// Builds the parts, cuts them into pieces, packs or stores these, then writes the package in one
// pass. Returns false with a reason in `error`, if given. The deflated bytes are moved out of
// packed runs here.
bool XlsxSheetStream::save(const QString& path, QString* error)
{
    m_rows.endRow();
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
    // These strings stay in named variables until the end of the function because the pieces only
    // point into them.
    const std::string workbook = workbookXml(), styles = stylesXml(), head = sheetHead(), tail = sheetTail();

    // The sheet's text is packed in pieces on several threads, each piece a deflate stream of
    // its own ended on a byte boundary (a sync flush), the last one finishing the whole: the
    // pieces joined are one stream. Rows packed where they were written are such pieces already.
    struct Piece {
        std::string_view in;
        bool last = false;
        bool packed = false;
        std::string out;
        unsigned long crc = 0;
        // The length of the text before packing, also for runs that arrive packed.
        size_t size = 0;
        bool ok = false;
        bool crcKnown = false;
    };
    // A sheet of a small report is stored as it stands: packing it costs more than writing the
    // bytes it saves, and every reader of the package takes stored entries.
    size_t sheetBytes = head.size() + tail.size() + m_rows.m_data.size();
    bool prepacked = false;
    for (const Rows& r : m_parts) {
        sheetBytes += r.m_packed ? r.m_packedSize : r.m_data.size();
        prepacked = prepacked || r.m_packed;
    }
    // One choice holds for the whole package. A single run that came packed rules out storing,
    // because an entry has just one method and the original text of that run is gone.
    const bool store = !prepacked && sheetBytes < kStoreBelow;
    std::vector<Piece> pieces;
    const auto plain = [&pieces](std::string_view in, bool last) { pieces.push_back(Piece{in, last, false, {}, 0, in.size(), false}); };
    std::vector<std::pair<const char*, size_t>> entries;   // each entry's name and count of pieces
    const auto entry = [&](const char* name, std::initializer_list<std::string_view> texts) {
        for (std::string_view t : texts) plain(t, false);
        // The last piece of each entry finishes its deflate stream, so every entry needs at least
        // one piece.
        pieces.back().last = true;
        entries.emplace_back(name, texts.size());
    };
    entry("[Content_Types].xml", {contentTypes});
    entry("_rels/.rels", {rootRels});
    entry("xl/workbook.xml", {workbook});
    entry("xl/_rels/workbook.xml.rels", {bookRels});
    entry("xl/styles.xml", {styles});
    const size_t sheetFrom = pieces.size();
    plain(head, false);
    constexpr size_t kPiece = size_t(1) << 20;
    const auto text = [&](std::string_view t) {
        for (size_t at = 0; at < t.size(); at += kPiece) plain(t.substr(at, std::min(kPiece, t.size() - at)), false);
    };
    // Packed, the rows' text goes in the same pieces however many runs it was written in: runs
    // that follow one another are cut as one text.
    std::list<std::string> joined;
    std::vector<const Rows*> texts;
    const auto textsDone = [&] {
        // A lone run is cut where it stands; only several runs in a row are copied together, to
        // avoid many small pieces.
        if (texts.size() == 1) {
            text(texts.front()->m_data);
        } else if (!texts.empty()) {
            // The pieces keep views of this string. A list does not move its elements when it
            // grows, whereas a vector could and would leave the views dangling.
            std::string& all = joined.emplace_back();
            for (const Rows* r : texts) all.append(r->m_data);
            text(all);
        }
        texts.clear();
    };
    for (Rows& r : m_parts) {
        if (r.m_packed) {
            // Runs waiting to be joined must go out before the packed one, or the rows would
            // change order.
            textsDone();
            pieces.push_back(Piece{{}, false, true, std::move(r.m_deflated), r.m_crc, r.m_packedSize, r.m_packOk});
        } else if (store && r.m_crcKnown) {
            // Its check sum made where its rows were written.
            pieces.push_back(Piece{r.m_data, false, false, {}, r.m_crc, r.m_data.size(), true, true});
        } else if (store) {
            text(r.m_data);
        } else {
            // Not cut yet, as the next run may continue the same text.
            texts.push_back(&r);
        }
    }
    if (store) text(m_rows.m_data);
    else {
        texts.push_back(&m_rows);
        textsDone();
    }
    // The tail is never empty, so there is always a piece to finish the sheet's stream.
    plain(tail, true);
    entries.emplace_back("xl/worksheets/sheet1.xml", pieces.size() - sheetFrom);
    std::atomic<size_t> next{0};
    const auto pack = [&] {
        z_stream z{};
        // A thread that cannot start zlib takes no piece and leaves them to the others. If none
        // can, the pieces keep ok == false and save() reports the failure.
        if (deflateInit2(&z, kPackLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
        // The shared counter hands each index to one thread only, so a piece is written without a
        // lock. The list itself no longer grows at this point.
        for (size_t i; (i = next++) < pieces.size();) {
            Piece& p = pieces[i];
            if (p.packed) continue;
            // The reset forgets the text of the previous piece, so no piece refers back into
            // another and they can be packed in any order.
            deflateReset(&z);
            p.out.resize(deflateBound(&z, uLong(p.in.size())) + 16);
            size_t written = 0;
            p.ok = deflatePiece(z, p.in, p.last, p.out.data(), p.out.size(), &written);
            p.out.resize(written);
            p.crc = crc32(0L, reinterpret_cast<const Bytef*>(p.in.data()), uInt(p.in.size()));
        }
        deflateEnd(&z);
    };
    if (store) {
        for (Piece& p : pieces) {
            if (!p.crcKnown) p.crc = crc32(0L, reinterpret_cast<const Bytef*>(p.in.data()), uInt(p.in.size()));
            p.ok = true;
        }
    } else {
        const size_t toPack = size_t(std::count_if(pieces.begin(), pieces.end(), [](const Piece& p) { return !p.packed; }));
        // hardware_concurrency() may return 0 when unknown; the clamp makes that 1.
        const unsigned threads = std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, 4);
        std::vector<std::shared_ptr<report::AsideWork>> workers;
        // Counts from 1 because this thread packs too: on eight cores with 7 pieces, three helpers
        // start. There are never more threads than pieces.
        for (unsigned t = 1; t < threads && t < toPack; ++t) workers.push_back(report::runAside(pack));
        pack();
        // The helpers use the pieces and the counter of this function, so it must not go on or
        // return before they are done.
        for (const std::shared_ptr<report::AsideWork>& t : workers) t->wait();
    }
    if (!std::all_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.ok; }))
        return fail(QStringLiteral("Cannot write the workbook %1: the sheet could not be packed").arg(path));

    // The package: each entry's header and packed bytes, then the directory of them.
    const QDateTime now = QDateTime::currentDateTime();
    // ZIP time in 16 bits: five for the hour, six for the minute, five for the seconds in steps of
    // two. 13:45:30 is 26624 + 1440 + 15 = 28079. The date below counts its years from 1980.
    const quint16 dosTime = quint16((now.time().hour() << 11) | (now.time().minute() << 5) | (now.time().second() / 2));
    const quint16 dosDate = quint16(((std::max(1980, now.date().year()) - 1980) << 9) | (now.date().month() << 5) | now.date().day());
    std::string directory;
    // ZIP numbers are stored lowest byte first; writing them byte by byte gives the same file on
    // any machine.
    const auto put16 = [](std::string& o, quint32 v) { o.push_back(char(v & 0xFF)); o.push_back(char((v >> 8) & 0xFF)); };
    const auto put32 = [&](std::string& o, quint32 v) { put16(o, v & 0xFFFF); put16(o, v >> 16); };
    QFile f(path);
    // Opened over any file of the name; one that cannot be opened so is removed first.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QFile::remove(path);
        f.unsetError();
    }
    if (!f.isOpen() && !f.open(QIODevice::WriteOnly)) return fail(QStringLiteral("Cannot create the workbook %1").arg(path));
    quint64 offset = 0;
    bool ok = true;
    const auto write = [&](const char* data, size_t n) {
        // After the first failed write nothing more is written; the failure is reported once, at
        // the end.
        ok = ok && f.write(data, qint64(n)) == qint64(n);
        offset += n;
    };
    size_t first = 0;
    for (const auto& e : entries) {
        const size_t count = e.second;
        quint64 packed = 0, plain = 0;
        unsigned long crc = crc32(0L, Z_NULL, 0);
        for (size_t i = first; i < first + count; ++i) {
            packed += store ? pieces[i].size : pieces[i].out.size();
            plain += pieces[i].size;
            // Joins the sums of the pieces into that of the whole text without reading it again.
            // It needs the unpacked length of the piece being added, even when the piece is
            // packed.
            crc = crc32_combine(crc, pieces[i].crc, z_off_t(pieces[i].size));
        }
        // Sizes and offsets have 32 bits here, and 0xFFFFFFFF itself is the mark for ZIP64, so
        // anything from there on is refused.
        if (packed > 0xFFFFFFFEu || plain > 0xFFFFFFFEu || offset > 0xFFFFFFFEu)
            return fail(QStringLiteral("Cannot write the workbook %1: the sheet is too large").arg(path));
        const size_t nameLength = std::strlen(e.first);
        // The local header and the directory entry share these fields in the same order. The check
        // sum and sizes are known before anything is written, so no descriptor has to follow the
        // data.
        const auto common = [&](std::string& o) {
            put16(o, store ? 10 : 20); // version needed: stored or deflate
            put16(o, 0);               // flags
            put16(o, store ? 0 : 8);   // method
            put16(o, dosTime);
            put16(o, dosDate);
            put32(o, quint32(crc));
            put32(o, quint32(packed));
            put32(o, quint32(plain));
            put16(o, quint32(nameLength));
            put16(o, 0);               // extra field
        };
        std::string local;
        put32(local, 0x04034b50);
        common(local);
        local.append(e.first, nameLength);
        put32(directory, 0x02014b50);
        put16(directory, 20);          // made by
        common(directory);
        put16(directory, 0);           // comment
        put16(directory, 0);           // disk
        put16(directory, 0);           // internal attributes
        put32(directory, 0);           // external attributes
        // The directory must point at the entry's local header, so the offset is taken before that
        // header is written.
        put32(directory, quint32(offset));
        directory.append(e.first, nameLength);
        write(local.data(), local.size());
        for (size_t i = first; i < first + count; ++i) {
            if (store) write(pieces[i].in.data(), pieces[i].in.size());
            else write(pieces[i].out.data(), pieces[i].out.size());
        }
        first += count;
    }
    const quint64 directoryAt = offset;
    // The end record: how many entries there are, the directory's size and where it starts.
    // Readers look for it first, from the end of the file.
    std::string end;
    put32(end, 0x06054b50);
    put16(end, 0);
    put16(end, 0);
    put16(end, quint32(entries.size()));
    put16(end, quint32(entries.size()));
    put32(end, quint32(directory.size()));
    put32(end, quint32(directoryAt));
    put16(end, 0);
    write(directory.data(), directory.size());
    write(end.data(), end.size());
    // Buffered bytes may fail only when they reach the disk, for example when it is full, so they
    // are flushed before the result is judged.
    ok = ok && f.flush();
    f.close();
    if (!ok || f.error() != QFileDevice::NoError) {
        // A workbook written in part is removed, so that no broken file stays under the name.
        QFile::remove(path);
        return fail(QStringLiteral("Cannot write the workbook %1: %2").arg(path, f.errorString()));
    }
    return true;
}
