#include "xmlobj.h"
#include "context.h"
#include "dmp.h"
#include "registry.h"
#include "rowchunks.h"
#include "workers.h"
#include "xmlwriter.h"
#include <QDate>
#include <QLocale>
#include <QSet>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

const QString kPrintTitles = QStringLiteral("Print_Titles");
constexpr size_t kFreeAside = 100000;   // cells freed on a kept thread from this many
constexpr std::ptrdiff_t kMapAside = std::ptrdiff_t(16) << 20;   // storage mapped on a thread of its own from this size
constexpr size_t kLinesApart = 65536;   // pg_lines makes this many cells or more on threads
constexpr size_t kLinesAfter = 16;      // lines' room pg_lines leaves after the lines it makes
const QString kDefaultHeight = QStringLiteral("13");   // a cell's row height when none is given
const quint16 kDefaultHeightNo = report::CellTexts::number(kDefaultHeight);
const QVariant kEmptyText = QString();
const QVariant kBlank = QString(10, u' ');   // a null value's cell

// The variant's type read inline (QVariant::metaType() is a call, and every cell asks it).
QMetaType typeOf(const QVariant& v) { return v.data_ptr().type(); }
bool isDecimal(const QVariant& v) { return typeOf(v) == QMetaType::fromType<Decimal>(); }
// Whether the variant holds a T, told at once by the type's description for nearly every value.
template <class T>
bool holds(const QVariant& v)
{
    const QtPrivate::QMetaTypeInterface* t = v.data_ptr().typeInterface();
    return t == QMetaType::fromType<T>().iface() || QMetaType(t) == QMetaType::fromType<T>();
}

// A number given as a number kind; `out` receives it.
bool numberOf(const QVariant& v, Decimal* out)
{
    if (isDecimal(v)) { *out = v.value<Decimal>(); return true; }
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::Short: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::Long: case QMetaType::LongLong:
        *out = Decimal(v.toLongLong());
        return true;
    case QMetaType::UInt: case QMetaType::UShort: case QMetaType::UChar: case QMetaType::ULong:
    case QMetaType::ULongLong:
        // Through its digits: a cast would turn the upper half into negative numbers.
        *out = Decimal::fromString(QString::number(v.toULongLong()));
        return true;
    case QMetaType::Double: case QMetaType::Float:
        if (!std::isfinite(v.toDouble()) || std::fabs(v.toDouble()) >= 1e29) return false;
        *out = Decimal::fromDouble(v.toDouble());
        return true;
    default:
        return false;
    }
}

// Row, column or merge count given as a number or as a text of digits.
int intOf(const QVariant& v)
{
    // Nearly every row and column comes as an int.
    if (v.data_ptr().typeInterface() == QMetaType::fromType<int>().iface()) return *static_cast<const int*>(v.constData());
    Decimal d;
    if (numberOf(v, &d)) return int(d.toLongLong());
    if (v.typeId() == QMetaType::QString) return v.toString().trimmed().toInt();
    return 0;
}

bool isNullValue(const QVariant& v)
{
    // A text or an amount is null only when made so; the call is spared for nearly every cell.
    const QtPrivate::QMetaTypeInterface* t = v.data_ptr().typeInterface();
    if (t == QMetaType::fromType<QString>().iface() || t == QMetaType::fromType<Decimal>().iface()) return v.data_ptr().is_null;
    return !v.isValid() || v.isNull();
}

const QString kNoText;
const QString& element(const QStringList& l, int c) { return c >= 1 && c <= l.size() ? l[c - 1] : kNoText; }
QVariant element(const QVariantList& l, int c) { return c >= 1 && c <= l.size() ? l[c - 1] : QVariant(); }
// Column c (from 1) of a line to be written: the empty text when left out or null.
const QVariant& lineValue(const QVariantList& line, int c) { return c <= line.size() && !isNullValue(line[c - 1]) ? line[c - 1] : kEmptyText; }

// Maps the whole pages of [from, to) in one call instead of a fault for each page; the end of
// what was mapped, or null when nothing was.
const char* mapPages(const void* from, const void* to)
{
#ifdef MADV_POPULATE_WRITE
    constexpr std::uintptr_t kPage = 4096;
    const std::uintptr_t a = (reinterpret_cast<std::uintptr_t>(from) + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t b = reinterpret_cast<std::uintptr_t>(to) & ~(kPage - 1);
    if (b > a && madvise(reinterpret_cast<void*>(a), b - a, MADV_POPULATE_WRITE) == 0) return reinterpret_cast<const char*>(b);
#else
    (void)from;
    (void)to;
#endif
    return nullptr;
}

// Asks for [from, to) to be mapped in huge pages: a large cell table then takes a fault and a
// release for every two megabytes instead of for every page (its filling and its freeing).
void hugePages(const void* from, const void* to)
{
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
    const std::uintptr_t a = (reinterpret_cast<std::uintptr_t>(from) + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t b = reinterpret_cast<std::uintptr_t>(to) & ~(kHuge - 1);
    if (b > a) (void)madvise(reinterpret_cast<void*>(a), b - a, MADV_HUGEPAGE);
#else
    (void)from;
    (void)to;
#endif
}

// A cell table this large is mapped ahead of its filling, in huge pages.
constexpr std::ptrdiff_t kLargeCells = std::ptrdiff_t(16) << 20;

void hugeCells(const std::vector<ReportCell>& cells)
{
    const char* const base = reinterpret_cast<const char*>(cells.data());
    const char* const capEnd = reinterpret_cast<const char*>(cells.data() + cells.capacity());
    if (capEnd - base >= kLargeCells) hugePages(base, capEnd);
}

QString marginText(const Decimal& d) { return d.toString(2); }

const QString kNoCell1 = QStringLiteral("No_Cell1"), kStrCell1 = QStringLiteral("Str_Cell1");
const QString kNoFooter = QStringLiteral("No_Colh1-B"), kStrFooter = QStringLiteral("Str_Colh2-B");

// A cell's style: a left-out one follows the cell's kind, and "Footer" becomes the kind's
// footer style.
const QString& cellStyle(const QString& style, bool number)
{
    if (style.isEmpty()) return number ? kNoCell1 : kStrCell1;
    if (style.size() == 6 && style == QLatin1String("Footer")) return number ? kNoFooter : kStrFooter;
    return style;
}

// The text of an amount's cell; true when it is a number cell (zero gives an empty text cell).
bool numberCell(const Decimal& num, QString* text)
{
    if (num.isOverflow()) {
        *text = num.toString();
        return false;
    }
    if (num.isZero()) return false;
    *text = xmlobj::numberText(num);
    return true;
}

// Takes `cells` (left empty). A long table takes as long to free as to make a good part of it:
// from kFreeAside cells it is freed on a kept thread, and that work is handed back; a short one
// goes at once.
std::shared_ptr<report::AsideWork> freeAside(std::vector<ReportCell>& cells)
{
    if (cells.size() < kFreeAside) {
        std::vector<ReportCell>().swap(cells);
        return nullptr;
    }
    auto taken = std::make_shared<std::vector<ReportCell>>(std::move(cells));   // leaves `cells` empty
    return report::runAside([taken] { std::vector<ReportCell>().swap(*taken); });
}

} // namespace

namespace report {

constinit QString CellTexts::s_first[kBlock];
constinit std::atomic<QString*> CellTexts::s_blocks[kMost / kBlock] = {s_first};

quint16 CellTexts::number(const QString& text)
{
    if (text.isEmpty()) return 0;
    static std::mutex guard;
    static QHash<QString, quint16> numbers;
    static size_t count = 1;
    const std::lock_guard lock(guard);
    if (const auto it = numbers.constFind(text); it != numbers.cend()) return *it;
    if (count == kMost) qFatal("report: more than 65535 different row heights, styles and names of cells");
    std::atomic<QString*>& at = s_blocks[count >> kBlockBits];
    QString* texts = at.load(std::memory_order_relaxed);
    if (!texts) {
        texts = new QString[kBlock];
        at.store(texts, std::memory_order_release);
    }
    // Its own copy of the characters: a text made over a caller's buffer would not last.
    QString& kept = texts[count & (kBlock - 1)];
    kept = QString(text.constData(), text.size());
    const quint16 n = quint16(count++);
    numbers.insert(kept, n);
    return n;
}

} // namespace report

// A long report holds millions of cells: its table's pages, their zeroing and their freeing cost
// more than the cells' making.
static_assert(sizeof(ReportCell) <= 48);

xmlobj::xmlobj() = default;

xmlobj::~xmlobj()
{
    // Nothing waits for a long table's freeing.
    (void)freeAside(cell);
}

void xmlobj::pg_varclear()
{
    cell.clear();
    styles.clear();
    report::XML_DBF(styles);
    lastaddrow = 1;
    nolns = 1;
    nocols = nocolums;
    LineMode = 0;
    hdng.clear(); hdng1.clear(); hdng2.clear(); hdng3.clear(); hdng4.clear(); hdng5.clear(); hdng6.clear();
    colidx.clear();
    for (QStringList* l : {&colhdng1, &colhdng2, &colhdng3, &colhdng4, &colhdngs1, &colhdngs2, &colhdngs3,
                           &colhdngs4, &xmlrows1, &xmlrows2, &xmlrows3, &xmlrows4, &xmlrows5})
        clearList(*l);
    for (QVariantList* l : {&xmlrow1, &xmlrow2, &xmlrow3, &xmlrow4, &xmlrow5}) clearList(*l);
    nolnprint = 0;
    colbrklist.clear();
    colbrkno = 0;
    rowbrklist.clear();
    rowbrkno = 0;
    m_lastBreakRow = 0;
    m_bodyRow = 0;
    m_pageUsed = 0;
    m_titleHeight = 0;
    m_gauge.reset();
    FirstPage = frstpg;
    XMLNAME.clear();

    setup = PageSetup();
    setup.nocols = nocolums;
    setup.pagelmt = pagelmt;
    setup.FirstPage = frstpg;
    setup.orientation = pgorient;
    setup.headerMargin = marginText(hm);
    setup.headerText = hd;
    setup.footerMargin = marginText(fm);
    // The foot's left names the user who made the report; without one it stays empty, never "()".
    const QString user = ctx().uname.trimmed();
    setup.footerText = (user.isEmpty() ? QString() : QStringLiteral("&L(") + user + u')') +
                       (printfooter ? QStringLiteral("&C-:-:-:-:-:-:- Page &P -:-:-:-:-:-:- ") : QString());
    setup.marginBottom = marginText(pmb);
    setup.marginLeft = marginText(pml);
    setup.marginRight = marginText(pmr);
    setup.marginTop = marginText(pmt);
    setup.paper = page;
    setup.frozenCols = sv;
    setup.activeRow = ar;
    setup.activeCol = ac;
    setup.scale = scale;
}

const QString& xmlobj::titleName() { return kPrintTitles; }

void xmlobj::noteCell(int row, const QString& name)
{
    if (m_bodyRow == 0 && !sameText(name, kPrintTitles)) m_bodyRow = row;
}

void xmlobj::clearList(QVariantList& list) const
{
    // Screens clear their line once a line: a list of the length already is emptied in place.
    if (list.size() == nocolums) {
        for (QVariant& v : list) {
            if (v.metaType() == QMetaType::fromType<QString>() && !v.data_ptr().is_null) v.setValue(QString());
            else v = kEmptyText;
        }
        return;
    }
    list.clear();
    for (int i = 0; i < nocolums; ++i) list.append(QString());
}

void xmlobj::clearList(QStringList& list) const
{
    if (list.size() == nocolums) {
        for (QString& s : list) s = QString();
        return;
    }
    list.clear();
    for (int i = 0; i < nocolums; ++i) list.append(QString());
}

QString xmlobj::numberText(const Decimal& d)
{
    // Four decimals as the sheet expects; a value with finer decimals keeps all of them.
    if (d.isOverflow()) return d.toString(4);
    constexpr long long kStep = 10000;   // one ten-thousandth in the type's units
    const Decimal::Raw r = d.raw();
    const bool fits = r > -(Decimal::Raw(1) << 62) && r < (Decimal::Raw(1) << 62);
    const bool four = fits ? static_cast<long long>(r) % kStep == 0 : r % kStep == 0;
    if (!four) return d.toString();
    if (!fits) return d.toString(4);
    // Nearly every amount: the digits of whole ten-thousandths written directly, as toString(4)
    // would write them, without its rounding in 128 bits.
    const long long v = static_cast<long long>(r);
    unsigned long long u = static_cast<unsigned long long>(v < 0 ? -v : v) / kStep;
    char16_t buf[32];
    char16_t* const end = buf + 32;
    char16_t* p = end;
    for (int k = 0; k < 4; ++k, u /= 10) *--p = char16_t(u'0' + u % 10);
    *--p = u'.';
    if (u == 0) *--p = u'0';
    for (; u > 0; u /= 10) *--p = char16_t(u'0' + u % 10);
    if (v < 0) *--p = u'-';
    return QString(reinterpret_cast<const QChar*>(p), end - p);
}

void xmlobj::setvalue(const QVariant& row, const QVariant& col, const QVariant& value, const QString& style,
                      const QVariant& merge, const QVariant& height, const QString& name)
{
    Decimal num;
    QString h;
    if (!height.isValid()) h = kDefaultHeight;
    else if (numberOf(height, &num)) h = num.toString(2);
    else h = height.toString();
    addCell(intOf(row), intOf(col), value, style, std::max(0, intOf(merge)), h, name);
}

void xmlobj::setcell(int row, int col, const QVariant& value)
{
    addCell(row, col, value, QString(), 0, kDefaultHeight, kNoText);
}

void xmlobj::addCell(int row, int col, const QVariant& value, const QString& style, int merge, const QString& height,
                     const QString& name)
{
    if (row < 1 || col < 1) {
        std::fprintf(stderr, "report: cell at row %d, column %d left out\n", row, col);
        return;
    }
    noteCell(row, name);
    QString data;
    const bool number = textOf(col, value, &data);
    // Callers mostly give the same few texts: their numbers are known by where the texts lie,
    // those of texts made for the call too.
    using Numbers = report::TextMemo<quint16, true>;
    thread_local Numbers styleNos, heightNos, nameNos;
    const auto numberOfText = [](Numbers& known, const QString& text) -> quint16 {
        return text.isEmpty() ? 0 : known.get(text, [](const QString& t) { return report::CellTexts::number(t); });
    };
    cell.push_back(cellOf(row, col, std::move(data), number, numberOfText(styleNos, cellStyle(style, number)), merge,
                          numberOfText(heightNos, height), numberOfText(nameNos, name)));
    if (cell.data() != m_prefaultBase || reinterpret_cast<const char*>(cell.data() + cell.size()) > m_prefaultEnd) prefaultCells();
}

void xmlobj::addLineCell(int col, const QVariant& value, const StyleCode& code)
{
    if (lastaddrow < 1) {
        std::fprintf(stderr, "report: cell at row %d, column %d left out\n", lastaddrow, col);
        return;
    }
    QString data;
    const bool number = textOf(col, value, &data);
    // Made in its place in the table.
    const int row = lastaddrow;
    noteCell(row, kNoText);   // a line is body
    cell.push_back(cellOf(row, col, std::move(data), number, number ? code.numberStyle : code.textStyle, code.merge, kDefaultHeightNo, 0));
    if (cell.data() != m_prefaultBase || reinterpret_cast<const char*>(cell.data() + cell.size()) > m_prefaultEnd) prefaultCells();
}

bool xmlobj::textOf(int col, const QVariant& value, QString* data)
{
    if (!holds<Decimal>(value) || value.data_ptr().is_null) return cellText(value, data);
    const Decimal& d = *static_cast<const Decimal*>(value.constData());
    if (size_t(col) >= m_numberTexts.size()) m_numberTexts.resize(size_t(col) + 1);
    NumberText& last = m_numberTexts[size_t(col)];
    if (!last.known || last.value != d) {
        last.value = d;
        last.text.clear();
        last.number = numberCell(d, &last.text);
        last.known = true;
    }
    *data = last.text;
    return last.number;
}

ReportCell xmlobj::makeCell(int row, int col, const QVariant& value, quint16 numberStyle, quint16 textStyle, int merge) const
{
    QString data;
    const bool number = cellText(value, &data);
    return cellOf(row, col, std::move(data), number, number ? numberStyle : textStyle, merge, kDefaultHeightNo, 0);
}

bool xmlobj::cellText(const QVariant& value, QString* data)
{
    const QVariant& v = isNullValue(value) ? kBlank : value;
    // Texts and amounts, nearly every cell, straight from the variant's storage.
    if (holds<QString>(v)) {
        *data = *static_cast<const QString*>(v.constData());
        return false;
    }
    if (holds<Decimal>(v)) return numberCell(*static_cast<const Decimal*>(v.constData()), data);
    Decimal num;
    // A number beyond the fixed-point type stays a number cell, with its own digits.
    const bool real = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
    const bool beyond = real && std::isfinite(v.toDouble()) && std::fabs(v.toDouble()) >= 1e29;
    if (beyond) {
        *data = QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        return true;
    }
    if (numberOf(v, &num)) return numberCell(num, data);   // zero shows as an empty cell
    if (v.typeId() == QMetaType::QDate) *data = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    else if (v.typeId() == QMetaType::Bool) *data = v.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    else *data = QStringLiteral("Invalid Data Received");
    return false;
}

ReportCell xmlobj::cellOf(int row, int col, QString data, bool number, quint16 style, int merge, quint16 height, quint16 name) const
{
    // Built in one step, the cell's own text moved in.
    return ReportCell{.celldata = std::move(data),
                      .trow = row,
                      .cell = col,
                      .mrgacross = merge,
                      .mode = LineMode,
                      .number = number,
                      .heightNo = rowheight_ignore ? quint16(0) : height,
                      .styleNo = style,
                      .nameNo = name};
}

void xmlobj::prefaultCells()
{
    const char* const base = reinterpret_cast<const char*>(cell.data());
    const char* const capEnd = reinterpret_cast<const char*>(cell.data() + cell.capacity());
    if (cell.data() != m_prefaultBase) {
        m_prefaultBase = cell.data();
        m_prefaultEnd = base;
        hugeCells(cell);
    }
    // A large table's storage is filled front to back once: its pages are mapped ahead a few
    // megabytes at a time.
    constexpr std::ptrdiff_t kAhead = std::ptrdiff_t(4) << 20;
    const char* const used = reinterpret_cast<const char*>(cell.data() + cell.size());
    if (capEnd - base >= kLargeCells) {
        if (const char* mapped = mapPages(used, capEnd - used > kAhead ? used + kAhead : capEnd)) {
            m_prefaultEnd = mapped;
            return;
        }
    }
    m_prefaultEnd = capEnd;   // nothing to map ahead until the storage changes
}


const xmlobj::StyleCode& xmlobj::styleCode(size_t slot, const QString& code)
{
    if (slot >= m_styleCodes.size()) m_styleCodes.resize(slot + 1);
    StyleSlot& place = m_styleCodes[slot];
    if (place.codes[0].known && sameText(place.codes[0].code, code)) return place.codes[0];
    if (place.codes[1].known && sameText(place.codes[1].code, code)) return place.codes[1];
    // The older of the two gives way.
    StyleCode& e = place.codes[place.older];
    place.older ^= 1;
    e.code = code;
    e.known = true;
    splitStyleCode(code, &e.style, &e.merge);
    e.numberStyle = report::CellTexts::number(cellStyle(e.style, true));
    e.textStyle = report::CellTexts::number(cellStyle(e.style, false));
    return e;
}

void xmlobj::newline()
{
    ++lastaddrow;
    ++nolns;
    if (byHeight()) {
        // A row that no longer fits starts the next page, under the repeated title rows.
        const int row = lastaddrow - 1;
        if (!m_gauge) m_gauge = std::make_shared<report::RowHeightGauge>();
        const double h = m_gauge->height(*this, row);
        if (m_pageUsed > m_titleHeight && m_pageUsed + h > report::printedPageHeight(*this)) {
            rowbrk(row - 1);
            nolns = 1;
        }
        m_pageUsed += h;
        if (m_bodyRow == 0 && !ignore_pagetitle && rowbrkno == 0) m_titleHeight = m_pageUsed;
        return;
    }
    const int limit = rowbrkno == 0 ? setup.pagelmt + sh : setup.pagelmt;
    if (nolns > limit) {
        rowbrk(lastaddrow - 1);
        nolns = 1;
    }
}

bool xmlobj::pageNearlyFull(int lines) const
{
    if (byHeight()) return m_pageUsed + lines * 13.0 > report::printedPageHeight(*this);
    return nolns + lines >= setup.pagelmt;
}

void xmlobj::recordRowBreak(int row)
{
    ++rowbrkno;
    if (rowbrkno <= 1026) {
        rowbrklist.append(QString::number(row));
        nolns = 0;
    }
}

void xmlobj::notePageBreak(int row)
{
    pageStarts();
    if (row == m_lastBreakRow) return;
    m_lastBreakRow = row;
    if (onPageBreak) onPageBreak(row);
}

void xmlobj::rowbrk(int row)
{
    notePageBreak(row);
    if (pagebrk) recordRowBreak(row);
}

void xmlobj::newpgbrk(int row)
{
    notePageBreak(row);
    recordRowBreak(row);
}

void xmlobj::colbrk(int col)
{
    ++colbrkno;
    if (colbrkno <= 256) colbrklist.append(QString::number(col));
}

void xmlobj::splitStyleCode(const QString& code, QString* style, int* merge)
{
    const int comma = code.indexOf(u',');
    if (comma < 0) {
        *style = code.trimmed();
        *merge = 0;
        return;
    }
    *style = code.left(comma).trimmed();
    *merge = std::max(0, code.mid(comma + 1).trimmed().toInt());
}

void xmlobj::pg_head()
{
    const QString noHeight;   // title cells carry no row height
    const int across = std::max(0, nocols - 1);
    if (printcompname) {
        setvalue(lastaddrow, 1, ctx().compname, QStringLiteral("Str_Comp"), across, noHeight, kPrintTitles);
        newline();
        const QString addr = (setting(QStringLiteral("compadd1")).toText().trimmed() + u' ' +
                              setting(QStringLiteral("compadd2")).toText().trimmed()).trimmed();
        setvalue(lastaddrow, 1, addr, QStringLiteral("Str_Head1"), across, noHeight, kPrintTitles);
        newline();
        setvalue(lastaddrow, 1, setting(QStringLiteral("compcity")).toText(), QStringLiteral("Str_Head1"), across, noHeight, kPrintTitles);
        newline();
    }
    newline();
    if (!hdng.trimmed().isEmpty()) {
        setvalue(lastaddrow, 1, hdng, QStringLiteral("Str_Head1"), across, noHeight, kPrintTitles);
        newline();
    }
    for (const QString* h : {&hdng1, &hdng2, &hdng3, &hdng4, &hdng5, &hdng6}) {
        if (h->trimmed().isEmpty()) continue;
        setvalue(lastaddrow, 1, *h, QStringLiteral("Str_Head2"), across, noHeight, kPrintTitles);
        newline();
    }
    const QStringList* texts[] = {&colhdng1, &colhdng2, &colhdng3, &colhdng4};
    const QStringList* codes[] = {&colhdngs1, &colhdngs2, &colhdngs3, &colhdngs4};
    const int rows = std::min(colhdngrows, 4);
    for (int r = 0; r < rows; ++r) {
        for (int c = 1; c <= nocols; ++c) {
            QString style;
            int merge = 0;
            const QString code = element(*codes[r], c);
            if (code.trimmed().isEmpty()) style = QStringLiteral("Str_Colh2-B");
            else splitStyleCode(code, &style, &merge);
            QString text = element(*texts[r], c);
            if (text.trimmed().isEmpty()) text.clear();
            setvalue(lastaddrow, c, text, style, merge, noHeight, kPrintTitles);
            c += merge;
        }
        newline();
    }
}

void xmlobj::pg_line()
{
    nocols = nocolums;
    const QVariantList* values[] = {&xmlrow1, &xmlrow2, &xmlrow3, &xmlrow4, &xmlrow5};
    const QStringList* codes[] = {&xmlrows1, &xmlrows2, &xmlrows3, &xmlrows4, &xmlrows5};
    if (nolnprint > 5) std::fprintf(stderr, "report: pg_line writes at most five lines, %d asked\n", nolnprint);
    const int lines = std::min(nolnprint, 5);
    for (int k = 0; k < lines; ++k) {
        const QVariantList& line = *values[k];
        for (int c = 1; c <= nocolums; ++c) {
            const StyleCode& code = styleCode(size_t(k) * size_t(nocolums) + size_t(c - 1), element(*codes[k], c));
            addLineCell(c, lineValue(line, c), code);
            c += code.merge;
        }
        newline();
    }
}

void xmlobj::pg_lines(size_t count, const std::function<void(size_t, QVariantList&)>& fill, const std::function<bool(size_t)>& blank,
                      const std::function<int(size_t)>& codes)
{
    nocols = nocolums;
    QStringList* const codeLists[] = {&xmlrows1, &xmlrows2, &xmlrows3, &xmlrows4, &xmlrows5};
    const auto layoutOf = [&](size_t i) { return codes ? std::clamp(codes(i), 0, 4) : 0; };
    // The columns of a line under each code list and their codes, the same for every line.
    struct Column {
        int col;
        quint16 numberStyle, textStyle;
        int merge;
    };
    std::vector<Column> columns[5];
    for (size_t k = 0; k < (codes ? 5 : 1); ++k)
        for (int c = 1; c <= nocolums; ++c) {
            const StyleCode& code = styleCode(k * size_t(nocolums) + size_t(c - 1), element(*codeLists[k], c));
            columns[k].push_back({c, code.numberStyle, code.textStyle, code.merge});
            c += code.merge;
        }
    const size_t per = columns[0].size();
    // Where each line's cells begin among the new ones, and their number; a blank line has none.
    std::vector<size_t> at;
    size_t made = count * per;
    if (blank || codes) {
        at.resize(count + 1);
        made = 0;
        for (size_t i = 0; i < count; ++i) {
            at[i] = made;
            if (!blank || !blank(i)) made += columns[layoutOf(i)].size();
        }
        at[count] = made;
    }
    const bool apart = blank || codes;
    const auto startOf = [&](size_t i) { return apart ? at[i] : i * per; };
    const auto isBlank = [&](size_t i) { return blank && at[i + 1] == at[i]; };
    const size_t threads = report::reportThreads(6);
    if (onPageBreak || byHeight() || threads < 2 || made < kLinesApart || lastaddrow < 1) {
        QVariantList line = xmlrow1;
        for (size_t i = 0; i < count; ++i) {
            if (isBlank(i)) {
                newline();
                continue;
            }
            fill(i, line);
            const int k = layoutOf(i);
            line.swap(xmlrow1);
            if (k) codeLists[0]->swap(*codeLists[k]);
            nolnprint = 1;
            pg_line();
            if (k) codeLists[0]->swap(*codeLists[k]);
            line.swap(xmlrow1);
        }
        return;
    }
    // Each line's cells have their places in the table, so the threads write them there.
    const size_t base = cell.size();
    if (cell.capacity() < base + made) {
        // With room for the totals and foot lines that follow: a table grown again by a cell
        // would be copied whole.
        cell.reserve(base + made + kLinesAfter * per);
        hugeCells(cell);
    }
#ifdef MADV_POPULATE_WRITE
    // The new storage is mapped by the threads, each its own part, before it is filled in.
    report::inParts(count, threads, [&](size_t from, size_t to) {
        (void)mapPages(cell.data() + base + startOf(from), cell.data() + base + startOf(to));
    });
#endif
    cell.resize(base + made);
    const int firstRow = lastaddrow;
    for (size_t i = 0; i < count; ++i)
        if (!isBlank(i)) {
            noteCell(firstRow + int(i), kNoText);
            break;
        }
    report::inParts(count, threads, [&](size_t from, size_t to) {
        QVariantList line = xmlrow1;
        for (size_t i = from; i < to; ++i) {
            if (isBlank(i)) continue;
            fill(i, line);
            const int row = firstRow + int(i);
            ReportCell* out = cell.data() + base + startOf(i);
            for (const Column& c : columns[layoutOf(i)])
                *out++ = makeCell(row, c.col, lineValue(line, c.col), c.numberStyle, c.textStyle, c.merge);
        }
    });
    for (size_t i = 0; i < count; ++i) newline();
}

void xmlobj::writeLine(const QVariantList& cells, const QStringList& styles)
{
    clearList(xmlrow1);
    clearList(xmlrows1);
    for (int i = 0; i < cells.size() && i < xmlrow1.size(); ++i) xmlrow1[i] = cells[i];
    for (int i = 0; i < styles.size() && i < xmlrows1.size(); ++i) xmlrows1[i] = styles[i];
    nolnprint = 1;
    pg_line();
}

void xmlobj::addLine(const QVariantList& cells, const QStringList& styles)
{
    nocols = nocolums;
    for (int c = 1; c <= nocolums; ++c) {
        const StyleCode& code = styleCode(size_t(c - 1), element(styles, c));
        addLineCell(c, lineValue(cells, c), code);
        c += code.merge;
    }
    newline();
}

void xmlobj::pg_ftline()
{
    nocols = nocolums;
    const QVariantList* values[] = {&xmlrow1, &xmlrow2, &xmlrow3, &xmlrow4};
    const QStringList* codes[] = {&colhdngs1, &colhdngs2, &colhdngs3, &colhdngs4};
    if (nolnprint > 4) std::fprintf(stderr, "report: pg_ftline writes at most four lines, %d asked\n", nolnprint);
    const int lines = std::min(nolnprint, 4);
    for (int k = 0; k < lines; ++k) {
        for (int c = 1; c <= nocolums; ++c) {
            const StyleCode& code = styleCode(size_t(5 + k) * size_t(nocolums) + size_t(c - 1), element(*codes[k], c));
            const int merge = code.merge;
            setvalue(lastaddrow, c, element(*values[k], c), code.style.isEmpty() ? QStringLiteral("Footer") : code.style, merge);
            c += merge;
        }
        newline();
    }
}

QString xmlobj::colno(int col)
{
    if (col < 1 || col > 702) return QString();
    auto letter = [](int n) { return QChar(u'A' + n - 1); };
    if (col <= 26) return QString(letter(col));
    int q = col / 26, r = col % 26;
    if (r == 0) return QString(letter(q - 1)) + u'Z';
    return QString(letter(q)) + letter(r);
}

QString xmlobj::rgen(int left, int top, int right, int bottom)
{
    if (left < 1) left = 1;
    if (top < 1) top = 1;
    if (right < 1) right = left;
    if (bottom < 1) bottom = top;
    return colno(left) + QString::number(top) + u':' + colno(right) + QString::number(bottom);
}

void xmlobj::pruneStyles()
{
    std::vector<bool> usedNo(size_t(1) << 16);
    for (const ReportCell& c : cell) usedNo[c.styleNo] = true;
    QSet<QString> used;
    for (size_t n = 0; n < usedNo.size(); ++n)
        if (usedNo[n]) used.insert(report::CellTexts::text(quint16(n)));
    std::erase_if(styles, [&](const report::StyleRow& s) { return !used.contains(s.ID); });
}

bool xmlobj::xmlshow() { return xmlshow(nullptr); }

bool xmlobj::xmlshow(std::vector<ReportCell>* kept)
{
    // The cells kept from the caller's last report are freed beside the writing; nothing
    // reads them any more.
    std::vector<ReportCell> none;
    const CellsFreedAside previous(kept ? *kept : none);
    pruneStyles();
    bool ok;
    if (dmp_output) ok = report::dmp_outgen(*this);
    else ok = report::writeAndOpenWorkbook(*this);
    // The work tables end with the report.
    if (kept) *kept = std::move(cell);
    cell.clear();
    styles.clear();
    return ok;
}

CellsFreedAside::CellsFreedAside(std::vector<ReportCell>& cells) : m_freed(freeAside(cells)) {}

CellsFreedAside::~CellsFreedAside()
{
    if (m_freed) m_freed->wait();
}

CellsMappedAside::CellsMappedAside(const std::vector<ReportCell>& cells, size_t from)
{
    const ReportCell* const begin = cells.data() + std::min(from, cells.capacity());
    const ReportCell* const end = cells.data() + cells.capacity();
    if (reinterpret_cast<const char*>(end) - reinterpret_cast<const char*>(begin) >= kMapAside)
        m_thread = std::thread([begin, end] { (void)mapPages(begin, end); });
}

CellsMappedAside::~CellsMappedAside()
{
    if (m_thread.joinable()) m_thread.join();
}
