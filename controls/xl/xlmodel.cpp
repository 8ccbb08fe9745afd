/*
 * Holds a workbook in memory and turns reference texts such as "Sheet!B3" or a defined name into a
 * sheet and a range, through which values are read and written. Each sheet keeps its cells in a
 * map ordered by row, then column, and filling and row inserts lean on that order. Rows are to be
 * inserted through the workbook, which rewrites formulas and names before the sheet moves its own
 * cells. Saving computes the formulas first, then fits texts, then writes. Cell memory comes in
 * equal blocks cut from chunks, which sheets hand on to one another through one store guarded by a
 * mutex.
 */
#include "xlmodel.h"
#include "xlformula.h"
#include "xlobj.h"
#include "xlsxpatch.h"
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstddef>
#include <mutex>
#include <new>

namespace {
// Writes the column letters of `col` at `out` (room for 8); their number.
int putColLetters(char16_t* out, int col)
{
    char16_t back[8];
    int n = 0;
    // Letters count from A = 1 with no zero digit, hence the col - 1 in both places. Column 28
    // gives 27 % 26 = 1, "B", then 27 / 26 = 1, "A"; the letters come out last first and are
    // turned round below, giving "AB". A column below 1 writes nothing and returns 0.
    for (; col > 0 && n < 8; col = (col - 1) / 26) back[n++] = char16_t(u'A' + (col - 1) % 26);
    for (int i = 0; i < n; ++i) out[i] = back[n - 1 - i];
    return n;
}
} // namespace

QString xlColLetters(int col)
{
    char16_t buf[8];
    return QString(reinterpret_cast<const QChar*>(buf), putColLetters(buf, col));
}

QString xlCellRef(int row, int col)
{
    // The digit loop below writes nothing for row 0 and would turn a negative row into a huge
    // unsigned one, so these go the slower way.
    if (row < 1) return xlColLetters(col) + QString::number(row);
    // Filled by the thousand while a workbook is written: made in one string.
    char16_t buf[24];
    int n = putColLetters(buf, col);
    char16_t digits[12];
    int d = 0;
    // Digits come out lowest first and are copied back in reverse; a 32-bit row needs at most 10
    // of the 12 places.
    for (unsigned r = unsigned(row); r > 0; r /= 10) digits[d++] = char16_t(u'0' + r % 10);
    while (d > 0) buf[n++] = digits[--d];
    return QString(reinterpret_cast<const QChar*>(buf), n);
}

int xlColNumber(const QString& letters)
{
    // The limit of three letters keeps the sum far from overflow. 0 means "no column", for bad
    // text as well as for columns past kXlMaxCol.
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int n = 0;
    for (QChar ch : letters) {
        QChar u = ch.toUpper();
        if (u < 'A' || u > 'Z')
            return 0;
        // "AB" runs 0 * 26 + 1 = 1, then 1 * 26 + 2 = 28, the reverse of putColLetters.
        n = n * 26 + (u.unicode() - 'A' + 1);
    }
    return n <= kXlMaxCol ? n : 0;
}

QString XlRange::address(bool absolute) const
{
    const QString d = absolute ? QStringLiteral("$") : QString();
    // Whole rows and whole columns carry "$" whatever `absolute` says; only cell ranges follow the
    // flag.
    if (wholeRows())
        return QStringLiteral("$%1:$%2").arg(QString::number(r1), QString::number(r2));
    if (wholeCols())
        return QStringLiteral("$%1:$%2").arg(xlColLetters(c1), xlColLetters(c2));
    // A single cell is "B3", or "$B$3" when absolute; a larger range is "B3:C5" or "$B$3:$C$5".
    if (r1 == r2 && c1 == c2 && !absolute)
        return xlCellRef(r1, c1);
    QString a = d + xlColLetters(c1) + d + QString::number(r1);
    if (r1 == r2 && c1 == c2)
        return a;
    return a + ':' + d + xlColLetters(c2) + d + QString::number(r2);
}

std::optional<XlRange> xlParseRange(const QString& text)
{
    // Each shape is anchored at both ends and tried in turn: cells, rows, columns. Mixed corners
    // such as "A1:5" match none of them and give nullopt. Seven digits at most keep toInt() from
    // overflowing.
    static const QRegularExpression cellRe(QStringLiteral(R"(^\$?([A-Za-z]{1,3})\$?(\d{1,7})$)"));
    static const QRegularExpression rowRe(QStringLiteral(R"(^\$?(\d{1,7})$)"));
    static const QRegularExpression colRe(QStringLiteral(R"(^\$?([A-Za-z]{1,3})$)"));
    const QString t = text.trimmed();
    const QStringList parts = t.split(':');
    if (parts.isEmpty() || parts.size() > 2)
        return std::nullopt;
    // A lone reference stands as both of its corners, so "B3" becomes a range of one cell.
    const QString a = parts[0], b = parts.size() == 2 ? parts[1] : parts[0];
    auto ca = cellRe.match(a), cb = cellRe.match(b);
    if (ca.hasMatch() && cb.hasMatch()) {
        XlRange r{ca.captured(2).toInt(), xlColNumber(ca.captured(1)),
                  cb.captured(2).toInt(), xlColNumber(cb.captured(1))};
        // Corners may come in any order: "C5:A2" becomes A2:C5. The rest of the code relies on r1
        // <= r2 and c1 <= c2.
        if (r.r1 > r.r2) std::swap(r.r1, r.r2);
        if (r.c1 > r.c2) std::swap(r.c1, r.c2);
        // A column past the limit arrives as 0, and the swap above has brought it to c1, so
        // testing c1 covers both columns.
        if (r.c1 < 1 || r.r1 < 1 || r.r2 > kXlMaxRow)
            return std::nullopt;
        return r;
    }
    auto ra = rowRe.match(a), rb = rowRe.match(b);
    // A bare number is taken as one whole row: "5" means the same as "5:5".
    if (ra.hasMatch() && rb.hasMatch()) {
        int r1 = ra.captured(1).toInt(), r2 = rb.captured(1).toInt();
        if (r1 > r2) std::swap(r1, r2);
        if (r1 < 1 || r2 > kXlMaxRow)
            return std::nullopt;
        return XlRange::rows(r1, r2);
    }
    auto la = colRe.match(a), lb = colRe.match(b);
    // Columns need the colon, so that a plain word of up to three letters is not read as a column.
    if (parts.size() == 2 && la.hasMatch() && lb.hasMatch()) {
        int c1 = xlColNumber(la.captured(1)), c2 = xlColNumber(lb.captured(1));
        if (c1 > c2) std::swap(c1, c2);
        if (c1 < 1)
            return std::nullopt;
        return XlRange::cols(c1, c2);
    }
    return std::nullopt;
}

// Two styles that differ only in a field left out here would get the same key, so a new field of
// XlStyle must be added to the list too.
QString XlStyle::key() const
{
    const auto n = [](auto v) { return QString::number(v); };
    const QString flags = n(int(font.bold)) + n(int(font.italic)) + n(int(font.strike)) + n(int(font.superscript)) +
                          n(int(font.subscript)) + n(int(font.underline));
    const QString borders = n(int(left)) + n(int(right)) + n(int(top)) + n(int(bottom));
    return QStringList{font.name, n(font.size), flags, n(font.color), n(fill) + u'/' + n(fillPattern) + u'/' + n(patternColor), n(int(halign)), n(int(valign)),
                       n(int(wrap)), n(int(shrink)), n(rotation), n(indent), borders,
                       n(int(diagonalUp)) + n(int(diagonalDown)), numFormat}
        .join(u'|');
}

namespace {
constexpr size_t kRoomAlign = alignof(std::max_align_t) > 16 ? alignof(std::max_align_t) : 16;
constexpr size_t kChunkBytes = size_t(64) << 10;
// The block that holds `bytes`: room for the list's link, whole steps of the alignment.
constexpr size_t blockOf(size_t bytes) { return (std::max(bytes, sizeof(void*)) + kRoomAlign - 1) / kRoomAlign * kRoomAlign; }

// Chunks that sheets let go, kept for the next sheets' cells (up to a few megabytes): a sheet
// filled after another writes into pages the process has touched already, rather than new ones
// the system must first hand over.
class KeptChunks {
public:
    // Hands out the chunk given back last, or a new one. The lock covers the list only; the
    // system's allocator is called after it is released.
    void* take()
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (!m_chunks.empty()) {
                void* p = m_chunks.back();
                m_chunks.pop_back();
                return p;
            }
        }
        return std::pmr::new_delete_resource()->allocate(kChunkBytes, kRoomAlign);
    }
    // Once kMostKept chunks are held, further ones go back to the system, with the same size and
    // alignment that take() asked for.
    void give(void* p)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (m_chunks.size() < kMostKept) {
                m_chunks.push_back(p);
                return;
            }
        }
        std::pmr::new_delete_resource()->deallocate(p, kChunkBytes, kRoomAlign);
    }

private:
    static constexpr size_t kMostKept = 64;   // 4 MB
    std::mutex m_lock;
    std::vector<void*> m_chunks;
};

KeptChunks& keptChunks()
{
    static KeptChunks* kept = new KeptChunks;   // never destroyed: sheets may go after it would
    return *kept;
}
} // namespace

// Chunks go back whole, without a look at which blocks are still in use, so the container that
// allocates here must be gone before its room.
XlCellRoom::~XlCellRoom()
{
    for (void* p : m_chunks) keptChunks().give(p);
}

// The first request that fits a chunk fixes the block size for the room's whole life, which suits
// a map whose nodes are all alike. Requests of another size or a stricter alignment go to the
// general allocator and leave the room's state as it is.
void* XlCellRoom::do_allocate(size_t bytes, size_t align)
{
    const size_t size = blockOf(bytes);
    if (m_size == 0 && align <= kRoomAlign && size <= kChunkBytes) m_size = size;
    if (size != m_size || align > kRoomAlign) return std::pmr::new_delete_resource()->allocate(bytes, align);
    // Blocks given back are used first, the latest one foremost, before new room is cut from the
    // chunk.
    if (Free* f = m_free) {
        m_free = f->next;
        return f;
    }
    if (m_left == 0) {
        m_next = static_cast<char*>(keptChunks().take());
        m_chunks.push_back(m_next);
        // With an alignment of 16, a request of 100 bytes becomes a block of 112, and a chunk of
        // 65536 bytes yields 585 of them; the rest of the chunk stays unused.
        m_left = kChunkBytes / m_size;
    }
    void* p = m_next;
    m_next += m_size;
    --m_left;
    return p;
}

void XlCellRoom::do_deallocate(void* p, size_t bytes, size_t align)
{
    // This test must mirror the one in do_allocate: a block has to return to the allocator it came
    // from.
    if (blockOf(bytes) != m_size || align > kRoomAlign) return std::pmr::new_delete_resource()->deallocate(p, bytes, align);
    // The link is written into the freed block itself, which is why blockOf never goes below the
    // size of a pointer.
    m_free = new (p) Free{m_free};
}

XlCellStyle::XlCellStyle(const XlStyle& s) : m_d(new Shared)
{
    m_d->style = s;
}

const XlStyle& XlCellStyle::plain()
{
    static const XlStyle style;
    return style;
}

// Gives a style that belongs to this holder alone: a missing one is created with the defaults, a
// shared one is copied first. Keep the reference for the edit only, since a later copy of this
// object shares the style it points at.
XlStyle& XlCellStyle::edit()
{
    if (!m_d) m_d = new Shared;
    else m_d.detach();
    return m_d->style;
}

XlValue XlValue::fromVariant(const QVariant& v)
{
    // A null variant of a known type, such as a null string, also becomes an empty value.
    if (!v.isValid() || v.isNull())
        return {};
    // Decimal is no built-in type of Qt, so it has no case in the switch and would otherwise end
    // as text in the default branch.
    if (v.canConvert<Decimal>() && v.metaType() == QMetaType::fromType<Decimal>())
        return XlValue(v.value<Decimal>());
    switch (v.typeId()) {
    case QMetaType::QDate: return XlValue(v.toDate());
    // The time of day is dropped, as a value holds a date only.
    case QMetaType::QDateTime: return XlValue(v.toDateTime().date());
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        return XlValue(Decimal((long long)v.toLongLong()));
    case QMetaType::Bool: return XlValue(Decimal(v.toBool() ? 1 : 0));
    case QMetaType::Double: case QMetaType::Float:
        return XlValue(Decimal::fromDouble(v.toDouble()));   // a number stays a number
    default: return XlValue(v.toString());
    }
}

bool XlValue::operator==(const XlValue& o) const
{
    // Kinds are never converted for a comparison: the number 1 and the text "1" differ.
    if (kind != o.kind)
        return false;
    switch (kind) {
    case Empty: return true;
    case Number: return number == o.number;
    case Date: return date == o.date;
    default: return text == o.text;
    }
}

QString XlValue::display() const
{
    switch (kind) {
    case Empty: return {};
    case Number: return number.toString();
    case Date: return date.toString(QStringLiteral("dd/MM/yyyy"));
    default: return text;
    }
}

// Counts days from 30 December 1899, which agrees with the serials of spreadsheet programs from 1
// March 1900, number 61. An invalid date gives a default Decimal.
Decimal xlDateSerial(const QDate& d)
{
    if (!d.isValid())
        return {};
    return Decimal((long long)QDate(1899, 12, 30).daysTo(d));
}

QDate xlSerialDate(const Decimal& serial)
{
    return QDate(1899, 12, 30).addDays(serial.toLongLong());
}

// ---- sheet ---------------------------------------------------------------------------------

const XlCell* XlSheet::cellAt(int r, int c) const
{
    // A lookup that never adds a cell, unlike cell(), so reading a sheet does not make it grow.
    auto it = m_cells.find({r, c});
    return it == m_cells.end() ? nullptr : &it->second;
}

XlCell& XlSheet::cell(int r, int c)
{
    // A sheet is mostly filled row after row: a cell after the last one goes at the end without
    // a search.
    const std::pair<int, int> at{r, c};
    // Pairs compare by row, then by column, so the last entry has the greatest key and anything
    // beyond it belongs at the end.
    if (!m_cells.empty() && std::prev(m_cells.end())->first < at) return m_cells.try_emplace(m_cells.end(), at)->second;
    return m_cells[at];
}

XlValue XlSheet::value(int r, int c) const
{
    const XlCell* cl = cellAt(r, c);
    return cl ? cl->value : XlValue();
}

QString XlSheet::formula(int r, int c) const
{
    const XlCell* cl = cellAt(r, c);
    return cl ? cl->formula : QString();
}

void XlSheet::setValue(int r, int c, const XlValue& v) { setValue(r, c, XlValue(v)); }

void XlSheet::setValue(int r, int c, XlValue&& v)
{
    // A cell after the last one is made with its value, at the end without a search.
    const std::pair<int, int> at{r, c};
    if (m_cells.empty() || std::prev(m_cells.end())->first < at) {
        // A cell made here has no formula yet, so there is nothing to clear.
        m_cells.try_emplace(m_cells.end(), at, std::move(v));
        return;
    }
    XlCell& cl = cell(r, c);
    cl.value = std::move(v);
    // A formula left behind would overwrite the new value at the next calculate().
    cl.formula.clear();
}

XlValue xlTypedEntry(const QString& typed, const QString& numFormat, QString* percentFormat)
{
    // Cleared at once, so that after any entry but a percentage the caller finds it empty;
    // typeValue relies on this.
    if (percentFormat) percentFormat->clear();
    // A leading apostrophe forces text: "'007" is kept as "007". It is tested ahead of the number
    // pattern, and a lone apostrophe gives an empty value.
    if (typed.startsWith(u'\'')) return typed.size() > 1 ? XlValue(typed.mid(1)) : XlValue();
    if (typed.isEmpty()) return {};
    if (numFormat == QLatin1String("@")) return XlValue(typed);
    // Takes "5", "5.", ".5" and a sign; "1,200" and "1e3" do not match and stay text.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+))(%?)\\s*$"));
    if (const QRegularExpressionMatch m = number.match(typed); m.hasMatch()) {
        const Decimal d = Decimal::fromString(m.captured(1));
        if (m.captured(2).isEmpty()) return XlValue(d);
        const qsizetype point = m.captured(1).indexOf(u'.');
        const qsizetype decimals = point < 0 ? 0 : m.captured(1).size() - point - 1;
        // The format shows as many decimals as were typed: "12.5%" stores 0.125 with the format
        // "0.0%", and "5%" stores 0.05 with "0%".
        if (percentFormat) *percentFormat = decimals > 0 ? QStringLiteral("0.") + QString(decimals, u'0') + u'%' : QStringLiteral("0%");
        return XlValue(d / Decimal(100));
    }
    static const QRegularExpression date(QStringLiteral("^\\s*(\\d{1,2})[/-](\\d{1,2})[/-](\\d{4}|\\d{2})\\s*$"));
    if (const QRegularExpressionMatch m = date.match(typed); m.hasMatch()) {
        int year = m.captured(3).toInt();
        // Two-digit years as the office programs read them: 00-29 this century, 30-99 the last.
        if (m.captured(3).size() == 2) year += year < 30 ? 2000 : 1900;
        // The day comes first: 03/04/24 is 3 April 2024. An impossible date such as 31/02/2024 is
        // not valid and falls through to text.
        const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
        if (d.isValid()) return XlValue(d);
    }
    return XlValue(typed);
}

void XlSheet::typeValue(int r, int c, const QString& typed)
{
    XlCell& cl = cell(r, c);
    QString percent;
    cl.value = xlTypedEntry(typed, cl.style->numFormat, &percent);
    cl.formula.clear();
    // A number format the cell already has wins over the one suggested by the typed percentage.
    if (!percent.isEmpty() && cl.style->numFormat.isEmpty()) {
        cl.style.edit().numFormat = percent;
        cl.styleChanged = true;
    }
}

// Stores the text without its "=" and drops the old value, so the cell reads as empty until
// calculate() has run.
void XlSheet::setFormula(int r, int c, const QString& formula)
{
    XlCell& cl = cell(r, c);
    QString f = formula.trimmed();
    if (f.startsWith('='))
        f.remove(0, 1);
    cl.formula = f;
    cl.value = {};
}

// The cell itself stays in the map, because it still carries the format.
void XlSheet::clear(int r, int c)
{
    auto it = m_cells.find({r, c});
    if (it != m_cells.end()) {
        it->second.value = {};
        it->second.formula.clear();
    }
}

// Cells that hold only a format do not count, so the last entry of the map is not enough and all
// are looked at. A sheet with no content gives 0.
int XlSheet::lastRow() const
{
    int n = 0;
    for (const auto& [rc, c] : m_cells)
        if (!c.value.isEmpty() || !c.formula.isEmpty())
            n = std::max(n, rc.first);
    return n;
}

int XlSheet::lastCol() const
{
    int n = 0;
    for (const auto& [rc, c] : m_cells)
        if (!c.value.isEmpty() || !c.formula.isEmpty())
            n = std::max(n, rc.second);
    return n;
}

// A print area of whole columns has no bottom of its own, so it is cut at the last row in use.
// With area A:F, a last filled cell B40 and a merge B42:C43, it ends at row 43; without any
// content it ends at row 1.
std::optional<XlRange> XlSheet::printRange() const
{
    if (!printArea || !printArea->wholeCols()) return printArea;
    XlRange r = *printArea;
    r.r2 = 1;
    for (const auto& [rc, c] : m_cells)
        if ((!c.value.isEmpty() || !c.formula.isEmpty()) && rc.second >= r.c1 && rc.second <= r.c2)
            r.r2 = std::max(r.r2, rc.first);
    for (const XlRange& m : merges)
        if (m.c1 >= r.c1 && m.c1 <= r.c2) r.r2 = std::max(r.r2, m.r2);
    return r;
}

// The pointer leads into the list of merges and holds only until that list changes.
const XlRange* XlSheet::mergeAt(int r, int c) const
{
    for (const XlRange& m : merges)
        if (m.contains(r, c))
            return &m;
    return nullptr;
}

static bool overlaps(const XlRange& a, const XlRange& b)
{
    // Both ends count as inside: A1:B2 and B2:C3 overlap in one cell, while A1:B2 and C1:D2 only
    // touch.
    return a.r1 <= b.r2 && b.r1 <= a.r2 && a.c1 <= b.c2 && b.c1 <= a.c2;
}

void XlSheet::merge(const XlRange& r)
{
    // A single cell is no merge; the call then leaves existing merges alone.
    if (r.r1 == r.r2 && r.c1 == r.c2)
        return;
    // A new merge swallows the merges it overlaps, as the application does.
    XlRange m = r;
    merges.erase(std::remove_if(merges.begin(), merges.end(), [&](const XlRange& x) {
        if (!overlaps(x, m)) return false;
        m.r1 = std::min(m.r1, x.r1); m.c1 = std::min(m.c1, x.c1);
        m.r2 = std::max(m.r2, x.r2); m.c2 = std::max(m.c2, x.c2);
        return true;
    }), merges.end());
    merges.append(m);
}

// A merge goes entirely even when `r` covers just one of its cells.
void XlSheet::unmerge(const XlRange& r)
{
    merges.erase(std::remove_if(merges.begin(), merges.end(),
                                [&](const XlRange& x) { return overlaps(x, r); }),
                 merges.end());
}

// Moves what the sheet itself holds; the texts of formulas and names are left to
// XlWorkbook::insertRows, which calls this after rewriting them.
void XlSheet::shiftRows(int at, int count)
{
    if (count <= 0)
        return;
    // Keys of a map cannot be changed in place, so a new map is filled. It uses the same
    // allocator, which lets the assignment below take over its nodes instead of moving each cell
    // again.
    XlCells moved(m_cells.get_allocator());
    for (auto& [rc, c] : m_cells)
        moved[{rc.first >= at ? rc.first + count : rc.first, rc.second}] = std::move(c);
    m_cells = std::move(moved);
    for (XlRange& m : merges) {
        // A merge that starts at or below `at` moves whole, one that spans it grows: with 2 rows
        // inserted at 5, rows 5-6 become 7-8 and rows 3-6 become 3-8.
        if (m.r1 >= at) { m.r1 += count; m.r2 += count; }
        else if (m.r2 >= at) m.r2 += count;
    }
    QMap<int, double> h;
    for (auto it = rowHeights.begin(); it != rowHeights.end(); ++it)
        h[it.key() >= at ? it.key() + count : it.key()] = it.value();
    rowHeights = h;
    for (int& b : rowBreaks)
        if (b >= at) { b += count; breaksChanged = true; }
    if (printTitleRows) {
        auto& [a, b] = *printTitleRows;
        if (a >= at) a += count;
        if (b >= at) b += count;
    }
    // Whole columns have no row limits to move.
    if (printArea && !printArea->wholeCols()) {
        if (printArea->r1 >= at) printArea->r1 += count;
        if (printArea->r2 >= at) printArea->r2 += count;
    }
    for (XlPicture& p : pictures)
        if (p.row >= at) p.row += count;
}

void XlSheet::mergeColumnGroups(int row, int lastRow, const QStringList& groups)
{
    for (const QString& g : groups) {
        // A group reads "B:D". Without a colon the second part is empty, its column number is 0
        // and the group is skipped.
        const int c1 = xlColNumber(g.section(u':', 0, 0)), c2 = xlColNumber(g.section(u':', 1, 1));
        if (c1 < 1 || c2 < c1)
            continue;
        // Each row gets its own merge: "B:D" over rows 10 to 11 makes B10:D10 and B11:D11.
        for (int r = row; r <= lastRow; ++r)
            merge(XlRange{r, c1, r, c2});
    }
}

// ---- workbook ------------------------------------------------------------------------------

XlWorkbook::XlWorkbook() = default;
XlWorkbook::~XlWorkbook() = default;

void XlWorkbook::setPackage(std::unique_ptr<XlsxPackage> p) { m_package = std::move(p); }

XlSheet* XlWorkbook::sheet(int index)
{
    // Read through at(): the list's own operator[] would check for a copy to make, once a cell
    // of a fill.
    return index >= 0 && index < m_sheets.size() ? m_sheets.at(index).get() : nullptr;
}

XlSheet* XlWorkbook::sheet(const QString& name)
{
    for (auto& s : m_sheets)
        if (s->name().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return s.get();
    return nullptr;
}

const XlSheet* XlWorkbook::sheet(const QString& name) const
{
    return const_cast<XlWorkbook*>(this)->sheet(name);
}

// The list holds pointers, so the returned sheet stays where it is while more sheets are added.
XlSheet* XlWorkbook::addSheet(const QString& name)
{
    m_sheets.append(std::make_shared<XlSheet>(name));
    return m_sheets.last().get();
}

bool XlWorkbook::activate(const QString& name)
{
    for (int i = 0; i < m_sheets.size(); ++i)
        if (m_sheets[i]->name().compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
            m_active = i;
            return true;
        }
    return false;
}

// Names are compared without regard to case but stored as spelled, so the map's own lookup would
// miss "total" for "Total". An existing name keeps its spelling and gets the new target.
void XlWorkbook::defineName(const QString& name, const QString& target)
{
    for (auto it = names.begin(); it != names.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            it.value() = target;
            return;
        }
    names.insert(name, target);
}

// Splits "sheet!ref" / "'my sheet'!ref" into its parts.
static std::pair<QString, QString> splitSheetRef(const QString& text)
{
    QString t = text.trimmed();
    if (t.startsWith('='))
        t.remove(0, 1);
    // The last "!" is the divider, since a quoted sheet name may contain one itself.
    int bang = t.lastIndexOf('!');
    if (bang < 0)
        return {QString(), t};
    QString sh = t.left(bang);
    // Inside the quotes an apostrophe is doubled: "'Q1''s data'!B2" gives the sheet Q1's data and
    // the reference B2.
    if (sh.size() >= 2 && sh.startsWith('\'') && sh.endsWith('\''))
        sh = sh.mid(1, sh.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    return {sh, t.mid(bang + 1)};
}

std::optional<std::pair<XlSheet*, XlRange>> XlWorkbook::resolveName(const QString& name)
{
    for (auto it = names.begin(); it != names.end(); ++it) {
        if (it.key().compare(name.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        auto [sh, ref] = splitSheetRef(it.value());
        // A target without a sheet is looked up on the sheet active at the time of the call.
        XlSheet* s = sh.isEmpty() ? activeSheet() : sheet(sh);
        auto r = xlParseRange(ref);
        if (!s || !r)
            return std::nullopt;
        return std::make_pair(s, *r);
    }
    return std::nullopt;
}

std::optional<std::pair<XlSheet*, XlRange>> XlWorkbook::resolve(const QString& ref)
{
    auto [sh, part] = splitSheetRef(ref);
    // Names come before cell addresses, so a name spelled like an address wins. If its target
    // cannot be read, the text is still tried as an address. A reference with a sheet skips the
    // names.
    if (sh.isEmpty()) {
        if (auto n = resolveName(part))
            return n;
    }
    XlSheet* s = sh.isEmpty() ? activeSheet() : sheet(sh);
    auto r = xlParseRange(part);
    if (!s || !r)
        return std::nullopt;
    return std::make_pair(s, *r);
}

bool XlWorkbook::setValue(const QString& ref, const XlValue& v) { return setValue(ref, XlValue(v)); }

bool XlWorkbook::setValue(const QString& ref, XlValue&& v)
{
    auto t = resolve(ref);
    if (!t)
        return false;
    // Only the top left cell of the range is written, which is also the one that holds the value
    // of a merged block.
    t->first->setValue(t->second.r1, t->second.c1, std::move(v));
    return true;
}

bool XlWorkbook::typeValue(const QString& ref, const QString& typed)
{
    auto t = resolve(ref);
    if (!t)
        return false;
    t->first->typeValue(t->second.r1, t->second.c1, typed);
    return true;
}

// Returns the stored value without computing, so a formula's result is as old as the last
// calculate().
XlValue XlWorkbook::value(const QString& ref)
{
    auto t = resolve(ref);
    if (!t)
        return {};
    return t->first->value(t->second.r1, t->second.c1);
}

void XlWorkbook::insertRows(XlSheet* sh, int at, int count)
{
    if (!sh || count <= 0 || at < 1)
        return;
    // Formulas on every sheet are visited, because any of them may refer to the sheet that grows.
    for (auto& s : m_sheets)
        for (auto& [rc, c] : s->cells())
            if (!c.formula.isEmpty())
                c.formula = xlShiftFormulaRows(c.formula, s->name(), sh->name(), at, count);
    for (auto it = names.begin(); it != names.end(); ++it)
        it.value() = xlShiftFormulaRows(it.value(), QString(), sh->name(), at, count);
    sh->shiftRows(at, count);
    // New rows take the formats of the row above, as the application's insert does.
    if (at > 1) {
        // Row at - 1 has not moved. Its cells are copied out first, so that the map is not walked
        // while cells are added to it; only their formats are used below, and the new rows stay
        // without values.
        QList<std::pair<int, XlCell>> above;
        for (const auto& [rc, c] : sh->cells())
            if (rc.first == at - 1) above.append({rc.second, c});
        for (int r = at; r < at + count; ++r) {
            for (const auto& [col, c] : above) {
                XlCell& n = sh->cell(r, col);
                n.style = c.style;
                n.xf = c.xf;
                n.styleChanged = c.styleChanged;
            }
            if (sh->rowHeights.contains(at - 1))
                sh->rowHeights[r] = sh->rowHeights.value(at - 1);
        }
    }
    if (m_package)
        m_package->rowsInserted(sh->name(), at, count);
}

// Makes the block between two named cells at least `rows` rows long and returns its first row, or
// 0 if a name fails or the two lie on different sheets. Surplus rows are not removed.
int XlWorkbook::fitBlock(const QString& first, const QString& last, int rows, const QStringList& groups)
{
    const auto top = resolveName(first), bottom = resolveName(last);
    if (!top || !bottom || top->first != bottom->first)
        return 0;
    XlSheet* sh = top->first;
    const int start = top->second.r1, end = bottom->second.r1;
    const int missing = rows - (end - start + 1);
    if (missing > 0) {
        // Inserting at the last row pushes it down and keeps it last. For rows 10 to 12 and 5
        // wanted, 2 are missing: 12 and 13 are new, and the old row 12 becomes 14.
        insertRows(sh, end, missing);
        sh->mergeColumnGroups(end, end + missing - 1, groups);
    }
    return start;
}

void XlWorkbook::calculate()
{
    // One calculator serves the whole pass, so a cell that many formulas use is computed once. It
    // lives for this call only, and the next pass starts without old results.
    XlCalculator calc(*this);
    for (auto& s : m_sheets)
        for (auto& [rc, c] : s->cells())
            if (!c.formula.isEmpty()) {
                c.value = calc.cellValue(s.get(), rc.first, rc.second);
                if (c.value.isEmpty())
                    c.value = XlValue(Decimal());   // a formula over empty cells shows 0
            }
}

bool XlWorkbook::save(const QString& path, QString* error)
{
    const QString target = path.isEmpty() ? m_path : path;
    if (target.isEmpty()) {
        if (error) *error = QStringLiteral("No file name to save the workbook to");
        return false;
    }
    // Results must be in the cells before texts are fitted and written, since both steps work from
    // the stored cells.
    calculate();
    for (auto& s : m_sheets)
        if (!s->hidden) xlFitTexts(*s);
    auto write = [&](const QString& to) {
        return m_package ? m_package->saveWorkbook(*this, to, error) : xlWriteXlsx(*this, to, error);
    };
    bool ok;
    if (QFileInfo(target).suffix().compare(QStringLiteral("xls"), Qt::CaseInsensitive) == 0) {
        // The writers make .xlsx only; an old-format name gets old-format bytes through the
        // office converter, never a package that its own program would refuse.
        QTemporaryDir tmp;
        const QString xlsx = tmp.filePath(QStringLiteral("workbook.xlsx"));
        // The steps stop at the first failure. The temporary folder is removed at the end of this
        // block, after the converter has read from it.
        ok = tmp.isValid() && write(xlsx) && xlOfficeConvert(xlsx, QStringLiteral("xls"), target, error);
    } else {
        ok = write(target);
    }
    // A failed save leaves the earlier path in place for the next save without a name.
    if (ok)
        m_path = target;
    return ok;
}

double xlPaperWidth(int paper, bool landscape)
{
    struct Paper { int code; double width, height; };
    static constexpr Paper kPapers[] = {{1, 612, 792}, {5, 612, 1008}, {8, 842, 1191}, {9, 595.3, 841.9}, {11, 419.5, 595.3}};
    // An unknown paper code keeps this default, 595.3 wide, or 841.9 in landscape, where height
    // and width change places.
    Paper p = kPapers[3];
    for (const Paper& k : kPapers)
        if (k.code == paper) p = k;
    return landscape ? p.height : p.width;
}
