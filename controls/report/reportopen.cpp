// The open step of a report workbook: columns and rows fitted to what the cells show, and the
// same report written as .xlsx beside the file, which is what the user's spreadsheet
// application opens. LibreOffice's reader of the 2003 XML workbook drops the page set-up
// (orientation, margins, header, footer, repeated title rows) and the line breaks inside
// cells; its .xlsx reader keeps all of them.
#include "numbers.h"
#include "rowchunks.h"
#include "xlmodel.h"
#include "xlsxstream.h"
#include "xmlobj.h"
#include "xmlwriter.h"
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <QImage>
#include <QThread>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

namespace report {

namespace {

// Room a cell keeps beside its text (the application's inner cell margins and a little air),
// and the line height as a share of the font's line spacing, both as the applications show
// them at 100 %.
constexpr double kCellPadding = 8.0;
constexpr double kApplicationPadding = 4.0;   // what the application itself keeps beside a text
constexpr double kWidthSlack = 1.02;
constexpr double kLineFactor = 1.15;
constexpr double kRowPadding = 2.0;
constexpr double kMinRowHeight = 12.75;
constexpr double kEmptyRowHeight = 15;     // the sheet's standard row, which an empty row keeps
constexpr double kMaxColWidth = 1500.0;
constexpr double kMaxRowHeight = 409.0;
constexpr qsizetype kKnownNumbers = 200000;   // number texts remembered a style, to bound memory

bool flag(const QString& v) { return v.trimmed() == u"1"; }

int colourValue(const QString& hex)
{
    QString t = hex.trimmed();
    if (t.startsWith(u'#')) t = t.mid(1);
    bool ok = false;
    const uint rgb = t.toUInt(&ok, 16);
    if (!ok || t.size() != 6) return -1;
    return int(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

// A text that cellLines() gives back as it stands: one line, no marker, no blanks around.
bool plainLine(const QString& t)
{
    if (t.isEmpty()) return true;
    if (t.front().isSpace() || t.back().isSpace()) return false;
    return std::none_of(t.cbegin(), t.cend(), [](QChar ch) { return ch == u'&' || ch == u'\r' || ch == u'\n'; });
}

// Fonts and their metrics in points, one per style.
class Measure {
public:
    // A style's font and what measuring in it has learnt.
    struct Font {
        std::unique_ptr<QFontMetricsF> fm;   // none without a display
        double size = 10;                    // points
        bool tables = false;                 // the advances below taken
        std::array<double, 95> bound{};      // of the ASCII characters, in points
        std::array<double, 95> advance{};    // of the ASCII characters, unscaled
        std::vector<signed char> pairs;      // by pair: 1 set as the two alone, 0 not, -1 untried
        QHash<QString, double> known;        // widths of the texts measured
        QHash<QString, double> pieces;       // unscaled advances of the pieces measured
    };
    Measure() : m_device(1, 1, QImage::Format_RGB32)
    {
        // 72 dots an inch: one dot is one point.
        m_device.setDotsPerMeterX(2835);
        m_device.setDotsPerMeterY(2835);
        const QCoreApplication* app = QCoreApplication::instance();
        m_gui = qobject_cast<const QGuiApplication*>(app) != nullptr;
        // On the application's thread the fonts and what they have measured are kept for the
        // reports that follow: making a font's metrics costs more than a small report's rows.
        if (m_gui && QThread::currentThread() == app->thread()) {
            static auto* const kept = new std::map<QString, std::unique_ptr<Font>>();   // never freed: outlives the fonts' engines
            m_kept = kept;
            for (auto& [key, f] : *m_kept)
                if (f->known.size() > kKeptWidths || f->pieces.size() > kKeptWidths) f->known.clear(), f->pieces.clear();
        }
    }
    Font& font(const StyleRow* s)
    {
        const QString key = s ? s->ID : QString();
        auto it = m_fonts.find(key);
        if (it != m_fonts.end()) return *it->second;
        const double size = s ? s->SIZE.trimmed().toDouble() : 0;
        const QString family = s && !s->fontnm.trimmed().isEmpty() ? s->fontnm.trimmed() : QStringLiteral("Arial");
        const bool bold = s && flag(s->bold), italic = s && flag(s->italic);
        // The font as the metrics take it, for those kept.
        const QString fontKey = family + u'\x1f' + QString::number(size > 0 ? size : 10, 'g', 17) + (bold ? u'b' : u'-') + (italic ? u'i' : u'-');
        if (m_kept)
            if (const auto k = m_kept->find(fontKey); k != m_kept->end()) return *m_fonts.emplace(key, k->second.get()).first->second;
        auto f = std::make_unique<Font>();
        f->size = size > 0 ? size : 10;
        if (m_gui) {
            QFont qf(family);
            // Measured ten times as large and without hinting, so that the advances are the
            // font's own and not rounded to dots of a small size.
            qf.setPointSizeF(f->size * kScale);
            qf.setHintingPreference(QFont::PreferNoHinting);
            qf.setBold(bold);
            qf.setItalic(italic);
            f->fm = std::make_unique<QFontMetricsF>(qf, &m_device);
        }
        Font* made = f.get();
        if (m_kept) m_kept->emplace(fontKey, std::move(f));
        else m_owned.push_back(std::move(f));
        return *m_fonts.emplace(key, made).first->second;
    }
    double width(const StyleRow* s, const QString& text) { return width(font(s), text); }
    double width(Font& f, const QString& text)
    {
        if (!f.fm) return text.size() * f.size * 0.6;   // no fonts without a display: a fair guess
        // A long report repeats its texts (names, dates, amounts): each is measured once a font.
        if (const auto it = f.known.constFind(text); it != f.known.cend()) return *it;
        double w = 0;
        if (!additive(f, text, &w)) w = f.fm->horizontalAdvance(text);
        w /= kScale;
        if (f.known.size() < kKnownWidths) f.known.insert(text, w);
        return w;
    }
    // The advance of a plain ASCII text as the sum of its pieces' advances, broken where the
    // font sets a pair of neighbours as the two alone (no kerning, no ligature between them;
    // each pair is tried once a font): then the text is set as its pieces one by one, and the
    // sum, in the engine's fixed-point steps, is the very advance it would measure. A piece of
    // one character is its advance; a longer one (a kerned "PA" or "AV") is measured once.
    bool additive(Font& f, const QString& text, double* out)
    {
        const qsizetype n = text.size();
        if (n < 2) return false;
        const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
        for (qsizetype i = 0; i < n; ++i)
            if (p[i] < 0x20 || p[i] > 0x7E) return false;
        tables(f);
        double sum = 0;
        qsizetype from = 0;   // where the piece being gone through starts
        auto piece = [&](qsizetype to) {
            if (to - from == 1) sum += f.advance[size_t(p[from] - 0x20)];
            else {
                const QString t = text.mid(from, to - from);
                if (const auto it = f.pieces.constFind(t); it != f.pieces.cend()) sum += *it;
                else {
                    const double w = f.fm->horizontalAdvance(t);
                    if (f.pieces.size() < kKnownWidths) f.pieces.insert(t, w);
                    sum += w;
                }
            }
            from = to;
        };
        for (qsizetype i = 1; i < n; ++i) {
            const size_t a = size_t(p[i - 1] - 0x20), b = size_t(p[i] - 0x20);
            signed char& k = f.pairs[a * 95 + b];
            if (k < 0) {
                const QChar two[2] = {QChar(p[i - 1]), QChar(p[i])};
                k = f.fm->horizontalAdvance(QString(two, 2)) == f.advance[a] + f.advance[b] ? 1 : 0;
            }
            if (k) piece(i);
        }
        // A text that is one piece is measured as it stands.
        if (from == 0) return false;
        piece(n);
        *out = sum;
        return true;
    }
    // True when `text` cannot be wider than `limit` points: plain ASCII (drawn in the font
    // itself, no fallback) whose characters, each as wide as it is alone, add up to well
    // under the limit (the margin covers kerning). Spares measuring most cells of a long report.
    bool surelyWithin(Font& f, QStringView text, double limit) { return bound(f, text) <= limit; }
    // The width that `text` surely stays within, as surelyWithin() takes it (infinite when
    // nothing is sure).
    double bound(Font& f, QStringView text)
    {
        if (!f.fm) return text.size() * f.size * 0.6;
        tables(f);
        return tableBound(f, text);
    }
    // bound() of a font with a display whose tables are taken (prepare()); reads only.
    static double tableBound(const Font& f, QStringView text)
    {
        double sum = 0;
        for (QChar c : text) {
            const char16_t u = c.unicode();
            if (u < 0x20 || u > 0x7E) return std::numeric_limits<double>::infinity();
            sum += f.bound[size_t(u - 0x20)];
        }
        return sum * 1.1 + 1;
    }
    // bound() of any text of `length` characters each at most `widest` points wide (taken from
    // the bound table): never less than bound() gives such a text, the sums being added alike.
    static double lengthBound(const Font& f, double widest, int length)
    {
        if (!f.fm) return length * f.size * 0.6;
        double sum = 0;
        for (int k = 0; k < length; ++k) sum += widest;
        return sum * 1.1 + 1;
    }
    // The widest in the bound table of the characters a number shows in; 0 without a display.
    double numeral(Font& f)
    {
        if (!f.fm) return 0;
        tables(f);
        double w = 0;
        for (char c : std::string_view("0123456789+-,.")) w = std::max(w, f.bound[size_t(c - 0x20)]);
        return w;
    }
    // width() of a plain ASCII text of a font whose tables are taken, when every pair in it is
    // known to set as the two alone; false when that is not known. Reads only.
    static bool knownAdditive(const Font& f, const QString& text, double* out)
    {
        const qsizetype n = text.size();
        if (n < 2) return false;
        const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
        for (qsizetype i = 0; i < n; ++i)
            if (p[i] < 0x20 || p[i] > 0x7E) return false;
        double sum = f.advance[size_t(p[0] - 0x20)];
        for (qsizetype i = 1; i < n; ++i) {
            if (f.pairs[size_t(p[i - 1] - 0x20) * 95 + size_t(p[i] - 0x20)] != 1) return false;
            sum += f.advance[size_t(p[i] - 0x20)];
        }
        *out = sum / kScale;
        return true;
    }
    // Takes the tables of a font with a display, for the readers above.
    void prepare(Font& f)
    {
        if (f.fm) tables(f);
    }
    double lineHeight(Font& f) { return f.fm ? f.fm->lineSpacing() / kScale : f.size * 1.15; }

private:
    static constexpr double kScale = 10;
    static constexpr qsizetype kKnownWidths = 200000;   // texts remembered a font, to bound memory
    static constexpr qsizetype kKeptWidths = 50000;     // of them kept after a report
    static void tables(Font& f)
    {
        if (f.tables) return;
        for (int c = 0x20; c <= 0x7E; ++c) {
            f.advance[size_t(c - 0x20)] = f.fm->horizontalAdvance(QChar(c));
            f.bound[size_t(c - 0x20)] = f.advance[size_t(c - 0x20)] / kScale;
        }
        f.pairs.assign(95 * 95, -1);
        f.tables = true;
    }
    QImage m_device;
    bool m_gui = false;
    std::map<QString, Font*> m_fonts;                    // by style id
    std::vector<std::unique_ptr<Font>> m_owned;         // those not kept
    std::map<QString, std::unique_ptr<Font>>* m_kept = nullptr;   // by font, for later reports
};

// What fitting takes of a style, read once a report instead of once a cell.
struct StyleFit {
    Measure::Font* font = nullptr;
    NumberFormat format;
    bool rotated = false;
    bool wrap = false;
    double lineHeight = 0;
    double numeral = 0;   // Measure::numeral()
    // Of the numbers shown on one line, by the cell's text: the bound and the width of what
    // they show (a column of amounts repeats its values, each formatted and measured once).
    struct Shown {
        double bound = 0;
        double width = 0;
    };
    QHash<QString, Shown> numbers;
};

// The report's styles by id as fitting takes them (a later style of one id replaces an earlier
// one; an unknown id has no style), each read when first asked for.
class StyleFits {
public:
    StyleFits(const xmlobj& rep, Measure& m) : m_measure(m)
    {
        m_rows.push_back(nullptr);
        for (const StyleRow& s : rep.styles) {
            auto it = m_index.find(s.ID);
            if (it == m_index.end()) {
                m_index.insert(s.ID, int(m_rows.size()));
                m_rows.push_back(&s);
            } else m_rows[size_t(*it)] = &s;
        }
        m_fits.resize(m_rows.size());
    }
    // The style of `id`; `memo` keeps the id last asked for in one place (a column's cells
    // mostly share one style) and its style, to spare the lookup.
    struct Memo {
        const QString* id = nullptr;
        StyleFit* fit = nullptr;
    };
    // Reads every style and takes its font's tables: of() then only reads and may be asked
    // from any thread.
    void prepare()
    {
        for (size_t k = 0; k < m_fits.size(); ++k) m_measure.prepare(*fit(k).font);
    }
    StyleFit& of(const QString& id, Memo& memo)
    {
        if (memo.id && *memo.id == id) return *memo.fit;
        memo = {&id, &fit(size_t(m_index.value(id, 0)))};
        return *memo.fit;
    }

private:
    StyleFit& fit(size_t k)
    {
        if (!m_fits[k]) {
            const StyleRow* s = m_rows[k];
            auto f = std::make_unique<StyleFit>();
            f->font = &m_measure.font(s);
            f->format = parseNumberFormat(s ? s->nfrmt : QString());
            f->rotated = s && s->ROTATE.trimmed().toInt() != 0;
            f->wrap = s && flag(s->WT);
            f->lineHeight = m_measure.lineHeight(*f->font);
            f->numeral = m_measure.numeral(*f->font);
            m_fits[k] = std::move(f);
        }
        return *m_fits[k];
    }
    Measure& m_measure;
    QHash<QString, int> m_index;   // id -> place in m_rows
    std::vector<const StyleRow*> m_rows;
    std::vector<std::unique_ptr<StyleFit>> m_fits;
};

// The most characters the text of a number cell (`t`, trimmed) can show under `nf`, counted
// from the digits it is written with; -1 when it is not plain digits.
int shownLength(QStringView t, const NumberFormat& nf)
{
    const qsizetype n = t.size();
    qsizetype i = 0, whole = 0, frac = 0;
    if (n > 0 && (t[0] == u'-' || t[0] == u'+')) ++i;
    for (; i < n && t[i] >= u'0' && t[i] <= u'9'; ++i) ++whole;
    if (i < n && t[i] == u'.')
        for (++i; i < n && t[i] >= u'0' && t[i] <= u'9'; ++i) ++frac;
    if (i != n || whole + frac == 0 || whole > 15) return -1;
    // Rounding may carry into one more whole digit.
    const int wholeShown = int(std::max<qsizetype>(whole, 1)) + 1;
    const int decimals = std::min(nf.decimals >= 0 ? nf.decimals : int(frac), Decimal::kScale);
    int commas = 0;
    if (nf.decimals >= 0 && nf.groupFirst > 0 && wholeShown > nf.groupFirst)
        commas = 1 + (wholeShown - nf.groupFirst - 1) / nf.groupRest;
    return 1 + wholeShown + commas + (decimals > 0 ? 1 + decimals : 0);
}

QString shownText(const ReportCell& c, const NumberFormat& nf)
{
    if (!c.number) return cellLines(c.celldata);
    const std::optional<Decimal> d = Decimal::parse(c.celldata.trimmed());
    return d ? formatNumber(*d, nf) : c.celldata.trimmed();
}

// Lines a text takes in a box `width` points wide, broken at blanks as the applications do.
int wrappedLines(Measure& m, Measure::Font& f, const QString& line, double width)
{
    if (width <= 0 || m.surelyWithin(f, line, width) || m.width(f, line) <= width) return 1;
    int lines = 1;
    double used = 0;
    const double blank = m.width(f, QStringLiteral(" "));
    for (const QString& word : line.split(u' ', Qt::SkipEmptyParts)) {
        double w = m.width(f, word);
        if (used > 0 && used + blank + w > width) {
            ++lines;
            used = 0;
        }
        // A word wider than the box breaks inside it.
        while (w > width) {
            ++lines;
            w -= width;
        }
        used += (used > 0 ? blank : 0) + w;
    }
    return lines;
}

// The width of a column the report declares none for, as the application sets it.
constexpr double kStandardColumn = 48;

double declaredWidth(const xmlobj& rep, int col)
{
    // Asked for every column of every row that is measured: the list is read again only when it
    // holds other texts than the last one read.
    struct Read {
        QVector<ColumnWidth> colidx;
        QHash<int, double> widths;   // the first entry of a column counts
        bool known = false;
    };
    thread_local Read last;
    const auto same = [&] {
        const QVector<ColumnWidth>& known = std::as_const(last.colidx);
        if (!last.known || known.size() != rep.colidx.size()) return false;
        // One and the same list: shared with this copy, it cannot have changed in place.
        if (known.constData() == rep.colidx.constData()) return true;
        for (qsizetype i = 0; i < known.size(); ++i)
            if (!sameText(known.at(i).col, rep.colidx.at(i).col) || !sameText(known.at(i).width, rep.colidx.at(i).width)) return false;
        return true;
    };
    if (!same()) {
        last.colidx = rep.colidx;
        last.widths.clear();
        for (const ColumnWidth& c : rep.colidx) {
            const int at = c.col.trimmed().toInt();
            if (!last.widths.contains(at)) last.widths.insert(at, c.width.trimmed().toDouble());
        }
        last.known = true;
    }
    return last.widths.value(col, kStandardColumn);
}

QString points(double v) { return QString::number(std::ceil(v * 4) / 4, 'f', 2); }

// The lines a cell shows in its style: a text that wraps broken at the width of its columns
// (`colWidth` of each) less `padding`.
template <class ColWidth>
int lineCount(const ReportCell& c, const StyleFit& sf, Measure& m, const ColWidth& colWidth, double padding)
{
    if (c.number) {
        // A number shows on one line; a number cell that does not read as one shows its lines.
        if (c.celldata.contains(u'\n') && !Decimal::parse(c.celldata.trimmed())) return int(c.celldata.trimmed().count(u'\n')) + 1;
        return 1;
    }
    if (!sf.wrap) return plainLine(c.celldata) ? 1 : int(cellLines(c.celldata).count(u'\n')) + 1;
    double span = 0;
    for (int k = c.cell; k <= c.cell + c.mrgacross; ++k) span += colWidth(k);
    int lines = 0;
    for (const QString& line : cellLines(c.celldata).split(u'\n')) lines += wrappedLines(m, *sf.font, line, span - padding);
    return lines;
}

// The height a row needs for `lines` lines in the style.
double heightOfLines(int lines, const StyleFit& sf)
{
    return std::min(std::max(1, lines) * sf.lineHeight * kLineFactor + kRowPadding, kMaxRowHeight);
}

// The height a row of texts grows to: its height at the columns' widths, where that is above its
// height with boundless columns (so its texts wrap) and above its own height; else 0.
double grownHeight(double atWidths, double boundless, double own)
{
    return atWidths > boundless + 0.5 && atWidths > own + 0.5 ? atWidths : 0;
}

// A text cell of several words as the sheet shows it: one that may wrap and grow its row.
bool wordsText(const ReportCell& c)
{
    return !c.number && (plainLine(c.celldata) ? c.celldata.contains(u' ') : cellLines(c.celldata).contains(u' '));
}

// Heights that fit the rows of `cells` to the lines of their cells, broken at the columns'
// widths (the fitted ones where given) when the style wraps.
QMap<int, double> rowHeights(const xmlobj& rep, const std::vector<const ReportCell*>& cells, const QMap<int, double>& widths,
                             Measure& m, StyleFits& styles, double padding = kCellPadding)
{
    std::vector<double> known;   // column widths by column, once looked up
    std::vector<char> have;
    auto colWidth = [&](int col) {
        if (col < 0) return widths.contains(col) ? widths.value(col) : declaredWidth(rep, col);
        if (size_t(col) >= known.size()) {
            known.resize(size_t(col) + 1, 0);
            have.resize(size_t(col) + 1, 0);
        }
        if (!have[size_t(col)]) {
            known[size_t(col)] = widths.contains(col) ? widths.value(col) : declaredWidth(rep, col);
            have[size_t(col)] = 1;
        }
        return known[size_t(col)];
    };
    // By column, the last cell and its lines: a run of one text in a column is broken once.
    struct Column {
        StyleFits::Memo style;
        const ReportCell* last = nullptr;
        int lines = 0;
    };
    std::vector<Column> columns;
    Column loose;   // for a cell left of the first column
    QMap<int, double> heights;
    // The row being gone through and its height so far; a row's cells come together.
    bool open = false;
    int row = 0;
    double height = 0;
    auto close = [&] {
        if (open) heights[row] = std::max(heights.value(row), height);
    };
    for (const ReportCell* c : cells) {
        if (!open || c->trow != row) {
            close();
            open = true;
            row = c->trow;
            height = kMinRowHeight;
        }
        if (c->cell >= 0 && size_t(c->cell) >= columns.size()) columns.resize(size_t(c->cell) + 1);
        Column& col = c->cell >= 0 ? columns[size_t(c->cell)] : loose;
        const StyleFit* before = col.style.fit;
        const StyleFit& sf = styles.of(c->stylid(), col.style);
        const bool same = col.last && before == &sf && col.last->number == c->number && col.last->mrgacross == c->mrgacross
                          && col.last->celldata == c->celldata && c->cell >= 0;
        col.last = c;
        if (!same) col.lines = lineCount(*c, sf, m, colWidth, padding);
        height = std::max(height, heightOfLines(col.lines, sf));
    }
    close();
    return heights;
}

// The rows that wrapped texts of several words among `cells` (a narration, a name) grow past
// their own heights (`own`, by row), with their heights; a single word (a date, a bill number)
// stays on its line as the declared width means it to. The texts are measured with the room the
// application itself leaves beside a text (once for a merged cell), so that a text it sets on one
// line grows no row; the rows that grow are those higher than with boundless columns.
QMap<int, double> grownRows(const xmlobj& rep, const std::vector<const ReportCell*>& cells, const QMap<int, double>& widths,
                            const QHash<int, double>& own, Measure& m, StyleFits& styles)
{
    std::vector<const ReportCell*> texts;
    int lastCol = 0;
    for (const ReportCell* c : cells) {
        lastCol = std::max(lastCol, c->cell + c->mrgacross);
        if (wordsText(*c)) texts.push_back(c);
    }
    QMap<int, double> grown;
    if (texts.empty()) return grown;
    QMap<int, double> room, boundless;
    for (int k = 0; k <= lastCol; ++k) {
        room[k] = widths.contains(k) ? widths.value(k) : declaredWidth(rep, k);
        boundless[k] = 1e9;
    }
    const QMap<int, double> heights = rowHeights(rep, texts, room, m, styles, kApplicationPadding);
    const QMap<int, double> unwrapped = rowHeights(rep, texts, boundless, m, styles, kApplicationPadding);
    for (auto it = heights.cbegin(); it != heights.cend(); ++it)
        if (const double h = grownHeight(it.value(), unwrapped.value(it.key()), own.value(it.key(), kMinRowHeight)); h > 0) grown[it.key()] = h;
    return grown;
}

XlHAlign hAlign(const QString& a)
{
    const QString t = a.trimmed().toLower();
    if (t == u"left") return XlHAlign::Left;
    if (t == u"center" || t == u"centeracrossselection") return XlHAlign::Centre;
    if (t == u"right") return XlHAlign::Right;
    return XlHAlign::General;
}

XlVAlign vAlign(const QString& a)
{
    const QString t = a.trimmed().toLower();
    if (t == u"top") return XlVAlign::Top;
    if (t == u"center") return XlVAlign::Centre;
    return XlVAlign::Bottom;
}

// SpreadsheetML border weights: 0 hairline, 1 thin, 2 medium, 3 thick.
XlBorder border(const QString& on, const QString& weight)
{
    if (on.trimmed().isEmpty()) return XlBorder::None;
    switch (weight.trimmed().isEmpty() ? 2 : weight.trimmed().toInt()) {
    case 0: return XlBorder::Hair;
    case 1: return XlBorder::Thin;
    case 3: return XlBorder::Thick;
    default: return XlBorder::Medium;
    }
}

int fillPattern(const QString& p)
{
    static const QHash<QString, int> patterns = {
        {QStringLiteral("solid"), 1},    {QStringLiteral("gray50"), 2},  {QStringLiteral("gray75"), 3},
        {QStringLiteral("gray25"), 4},   {QStringLiteral("gray125"), 17}, {QStringLiteral("gray0625"), 18},
        {QStringLiteral("horzstripe"), 5}, {QStringLiteral("vertstripe"), 6},
    };
    return patterns.value(p.trimmed().toLower(), 1);
}

XlStyle xlStyle(const StyleRow* s)
{
    XlStyle st;
    st.valign = XlVAlign::Top;   // the workbook's default style
    if (!s) return st;
    st.font.name = s->fontnm.trimmed().isEmpty() ? QStringLiteral("Arial") : s->fontnm.trimmed();
    if (const double size = s->SIZE.trimmed().toDouble(); size > 0) st.font.size = size;
    st.font.bold = flag(s->bold);
    st.font.italic = flag(s->italic);
    st.font.strike = flag(s->strike);
    st.font.underline = !s->UND.trimmed().isEmpty() && s->UND.trimmed().compare(QLatin1String("None"), Qt::CaseInsensitive) != 0;
    st.font.superscript = s->vAlign.trimmed().compare(QLatin1String("Superscript"), Qt::CaseInsensitive) == 0;
    st.font.subscript = s->vAlign.trimmed().compare(QLatin1String("Subscript"), Qt::CaseInsensitive) == 0;
    st.font.color = colourValue(s->ftclr);
    st.halign = hAlign(s->alH);
    if (!s->alV.trimmed().isEmpty()) st.valign = vAlign(s->alV);
    st.wrap = flag(s->WT);
    st.rotation = std::clamp(s->ROTATE.trimmed().toInt(), -90, 90);
    st.indent = s->idnt.trimmed().toInt();
    st.left = border(s->bl, s->blw);
    st.top = border(s->bt, s->btw);
    st.right = border(s->br, s->brw);
    st.bottom = border(s->bb, s->bbw);
    st.fill = colourValue(s->inclr);
    st.fillPattern = fillPattern(s->inpat);
    st.patternColor = colourValue(s->inpatclr);
    const QString nf = s->nfrmt.trimmed();
    st.numFormat = nf == u"@" ? nf : numberFormatCode(nf);
    return st;
}

double inches(const QString& t, double fallback)
{
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    return ok ? v : fallback;
}

// A column while the widths are fitted.
struct FitColumn {
    double width = 0;
    bool touched = false;
    StyleFits::Memo style;
    // The last cell gone through: a run of one date, name or amount down the column widens
    // it no further than its first cell did.
    const ReportCell* last = nullptr;
};

constexpr size_t kThreadedCells = 200000;   // reports of fewer cells are fitted on one thread

// The column of `c` (a cell that may widen one) after passing over a run of one text; null
// when nothing more is to be done for it.
FitColumn* columnFor(std::vector<FitColumn>& columns, const ReportCell* c, StyleFits& styles, StyleFit** fit)
{
    if (c->mrgacross > 0 || c->cell < 0) return nullptr;   // a merged cell never widens its columns
    if (size_t(c->cell) >= columns.size()) columns.resize(size_t(c->cell) + 1);
    FitColumn& col = columns[size_t(c->cell)];
    const StyleFit* before = col.style.fit;
    StyleFit& sf = styles.of(c->stylid(), col.style);
    const bool same = col.last && before == &sf && col.last->number == c->number && col.last->celldata == c->celldata;
    col.last = c;
    *fit = &sf;
    return same ? nullptr : &col;
}

// The room `col` leaves a text before it widens.
double roomOf(const FitColumn& col) { return std::min((col.width - kCellPadding) / kWidthSlack, kMaxColWidth); }

void widenBy(FitColumn& col, double w)
{
    col.width = std::max(col.width, std::min(w * kWidthSlack + kCellPadding, kMaxColWidth));
    col.touched = true;
}

// Widens the columns to `cells`.
void widenColumns(std::vector<FitColumn>& columns, const std::vector<const ReportCell*>& cells, StyleFits& styles, Measure& m)
{
    for (FitColumn& col : columns) col.style = {}, col.last = nullptr;
    QString text;
    for (const ReportCell* c : cells) {
        StyleFit* fit = nullptr;
        FitColumn* at = columnFor(columns, c, styles, &fit);
        if (!at) continue;
        FitColumn& col = *at;
        StyleFit& sf = *fit;
        // A text that cannot widen its column needs no measuring.
        const double limit = roomOf(col);
        if (c->number && !sf.rotated) {
            // Nor formatting, for a number whose digits alone show it cannot.
            const int length = shownLength(trimmedText(c->celldata), sf.format);
            if (length >= 0 && m.lengthBound(*sf.font, sf.numeral, length) <= limit) {
                col.touched = true;
                continue;
            }
            auto it = sf.numbers.constFind(c->celldata);
            if (it == sf.numbers.cend()) {
                text = shownText(*c, sf.format);
                if (!text.isEmpty() && !text.contains(u'\n') && sf.numbers.size() < kKnownNumbers)
                    it = sf.numbers.insert(c->celldata, {m.bound(*sf.font, text), m.width(*sf.font, text)});
            }
            if (it != sf.numbers.cend()) {
                // As below: measured only when it might widen the column.
                widenBy(col, it->bound <= limit ? 0 : it->width);
                continue;
            }
        }
        // Most texts show as they stand: no copy is made of them.
        const bool asStored = !c->number && plainLine(c->celldata);
        if (!asStored) text = shownText(*c, sf.format);
        const QString& shown = asStored ? c->celldata : text;
        if (shown.isEmpty()) continue;
        double w = 0;
        if (sf.rotated) w = sf.lineHeight * (shown.count(u'\n') + 1);
        else if (asStored || !shown.contains(u'\n')) {
            if (!m.surelyWithin(*sf.font, shown, limit)) w = m.width(*sf.font, shown);
        } else {
            for (const QString& line : shown.split(u'\n'))
                if (!m.surelyWithin(*sf.font, line, limit)) w = std::max(w, m.width(*sf.font, line));
        }
        widenBy(col, w);
    }
}

// Widens the columns to cells [from, to) as far as what the fonts have measured tells (read
// only, on any thread): plain ASCII texts of one line whose pairs are known to set as the two
// alone or that were measured, and numbers already measured or that cannot widen their column.
// The others go to `later`.
void widenPlain(std::vector<FitColumn>& columns, const std::vector<const ReportCell*>& cells, size_t from, size_t to,
                StyleFits& styles, std::vector<const ReportCell*>& later)
{
    for (size_t i = from; i < to; ++i) {
        const ReportCell* c = cells[i];
        StyleFit* fit = nullptr;
        FitColumn* at = columnFor(columns, c, styles, &fit);
        if (!at) continue;
        FitColumn& col = *at;
        const StyleFit& sf = *fit;
        const Measure::Font& f = *sf.font;
        const double limit = roomOf(col);
        if (sf.rotated || !f.fm) {
            later.push_back(c);
        } else if (c->number) {
            const int length = shownLength(trimmedText(c->celldata), sf.format);
            if (length >= 0 && Measure::lengthBound(f, sf.numeral, length) <= limit) col.touched = true;
            else if (const auto it = sf.numbers.constFind(c->celldata); it != sf.numbers.cend())
                widenBy(col, it->bound <= limit ? 0 : it->width);
            else later.push_back(c);
        } else if (!plainLine(c->celldata)) {
            later.push_back(c);
        } else if (!c->celldata.isEmpty()) {
            double w = 0;
            if (Measure::tableBound(f, c->celldata) <= limit) col.touched = true;
            else if (Measure::knownAdditive(f, c->celldata, &w)) widenBy(col, w);
            else if (const auto it = f.known.constFind(c->celldata); it != f.known.cend()) widenBy(col, *it);
            else later.push_back(c);
        }
    }
}

} // namespace

QString cellLines(const QString& celldata)
{
    QString v = celldata;
    v.replace(QLatin1String("&#10;"), QLatin1String("\n"));
    v.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    v.remove(u'\r');
    return v.trimmed();
}

QString shownText(const ReportCell& c, const QString& numberFormat) { return shownText(c, parseNumberFormat(numberFormat)); }

namespace {

// A text cell as its row's height sees it: the same text in the same place and style takes the
// same lines.
struct GaugedText {
    QString style, text;
    int col = 0, merge = 0;
    bool operator==(const GaugedText& o) const
    {
        return col == o.col && merge == o.merge && sameText(style, o.style) && sameText(text, o.text);
    }
};
size_t qHash(const GaugedText& k, size_t seed = 0) { return qHashMulti(seed, k.text, k.style, k.col, k.merge); }

// Its height at the declared widths and with boundless columns.
struct GaugedHeights {
    double declared = 0, boundless = 0;
};

constexpr qsizetype kGaugedTexts = 100000;   // texts remembered by a report's gauge, to bound memory

} // namespace

struct RowHeightGauge::Parts {
    Measure m;
    std::unique_ptr<StyleFits> styles;
    const StyleRow* stylesAt = nullptr;   // the report's styles the fits were read from
    size_t styleCount = 0;
    // The last height text read and what it gave: the cells of a report share a few of them.
    QString heightText;
    double heightValue = 0;
    bool heightOk = false;
    // The heights of the texts of several words met so far, at the widths of `widthsOf`: rows
    // repeat their narrations, names and captions.
    QHash<GaugedText, GaugedHeights> texts;
    QVector<ColumnWidth> widthsOf;
    // The table looked back over at the last row, its size then, and the highest row of the
    // cells looked at since the look back last went over all it may.
    const std::vector<ReportCell>* lookedAt = nullptr;
    size_t lookedSize = 0;
    int highestRow = 0;
    // The row's grown height as grownRows gives it for the row's cells; 0: it does not grow.
    double grown(const xmlobj& rep, const std::vector<const ReportCell*>& cells, double own);
};

double RowHeightGauge::Parts::grown(const xmlobj& rep, const std::vector<const ReportCell*>& cells, double own)
{
    // The declared widths changed: what was measured at them no longer holds.
    const bool sameWidths = widthsOf.size() == rep.colidx.size()
                            && (widthsOf.constData() == rep.colidx.constData()
                                || std::equal(widthsOf.cbegin(), widthsOf.cend(), rep.colidx.cbegin(), [](const ColumnWidth& a, const ColumnWidth& b) {
                                       return sameText(a.col, b.col) && sameText(a.width, b.width);
                                   }));
    if (!sameWidths) {
        texts.clear();
        widthsOf = rep.colidx;
    }
    const auto declared = [&](int k) { return declaredWidth(rep, k); };
    const auto boundless = [&](int k) { return k >= 0 ? 1e9 : declaredWidth(rep, k); };
    double atDeclared = kMinRowHeight, atBoundless = kMinRowHeight;
    bool any = false;
    StyleFits::Memo memo;
    for (const ReportCell* c : cells) {
        if (!wordsText(*c)) continue;
        any = true;
        const GaugedText key{c->stylid(), c->celldata, c->cell, c->mrgacross};
        auto it = texts.constFind(key);
        GaugedHeights h;
        if (it != texts.cend()) h = *it;
        else {
            StyleFit& sf = styles->of(c->stylid(), memo);
            h = {heightOfLines(lineCount(*c, sf, m, declared, kApplicationPadding), sf),
                 heightOfLines(lineCount(*c, sf, m, boundless, kApplicationPadding), sf)};
            if (texts.size() < kGaugedTexts) texts.insert(key, h);
        }
        atDeclared = std::max(atDeclared, h.declared);
        atBoundless = std::max(atBoundless, h.boundless);
    }
    return any ? grownHeight(atDeclared, atBoundless, own) : 0;
}

RowHeightGauge::RowHeightGauge() : m_parts(std::make_unique<Parts>()) {}
RowHeightGauge::~RowHeightGauge() = default;

double RowHeightGauge::height(const xmlobj& rep, int row)
{
    // The row's cells are the last ones added; a bounded look back finds those a report adds
    // beside them out of order. A growing report only adds cells (its table is emptied at its
    // start and its end): when no cell looked back over at the last row was as far on as this
    // row, only the cells added since can be of it.
    constexpr size_t kLookBack = 512;
    Parts& p = *m_parts;
    const size_t n = rep.cell.size();
    size_t from = n > kLookBack ? n - kLookBack : 0;
    if (p.lookedAt == &rep.cell && n >= p.lookedSize && p.highestRow < row) from = std::max(from, p.lookedSize);
    else p.highestRow = std::numeric_limits<int>::min();
    std::vector<const ReportCell*> cells;
    for (size_t i = n; i > from; --i) {
        const ReportCell& c = rep.cell[i - 1];
        p.highestRow = std::max(p.highestRow, c.trow);
        if (c.trow == row && c.mode == 0) cells.push_back(&c);
    }
    p.lookedAt = &rep.cell;
    p.lookedSize = n;
    if (cells.empty()) return kEmptyRowHeight;
    double own = 0;
    for (const ReportCell* c : cells) {
        if (!sameText(p.heightText, c->rheight())) {
            p.heightText = c->rheight();
            p.heightValue = c->rheight().trimmed().toDouble(&p.heightOk);
        }
        if (p.heightOk) own = std::max(own, p.heightValue);
    }
    if (!p.styles || p.stylesAt != rep.styles.data() || p.styleCount != rep.styles.size()) {
        p.styles = std::make_unique<StyleFits>(rep, p.m);
        p.stylesAt = rep.styles.data();
        p.styleCount = rep.styles.size();
        p.texts.clear();
    }
    if (rep.growrows) {
        // As the fit grows it (fitSizes): the row's highest text of several words at the declared
        // widths, when higher than with boundless columns and than the row's own height.
        const double grown = p.grown(rep, cells, own > 0 ? own : kMinRowHeight);
        if (grown > 0) return std::ceil(grown * 4) / 4;
    }
    if (own > 0) return own;
    std::stable_sort(cells.begin(), cells.end(), [](const ReportCell* a, const ReportCell* b) { return a->cell < b->cell; });
    return std::ceil(rowHeights(rep, cells, {}, p.m, *p.styles).value(row, kMinRowHeight) * 4) / 4;
}

double printedPageHeight(const xmlobj& rep)
{
    const PageSetup& p = rep.setup;
    // Asked at every row of a report that breaks its pages by height: the set-up's texts are
    // read again only when they are others than the last time.
    struct Last {
        QString top, bottom, orientation;
        int paper = -1;
        double height = 0;
    };
    thread_local Last last;
    if (last.paper == p.paper && sameText(last.top, p.marginTop) && sameText(last.bottom, p.marginBottom)
        && sameText(last.orientation, p.orientation))
        return last.height;
    const bool landscape = p.orientation.trimmed().compare(QLatin1String("Landscape"), Qt::CaseInsensitive) == 0;
    const double height = xlPaperWidth(p.paper, !landscape);
    // What the application keeps of the margins for the page's head and foot lines, and a
    // little room besides, so that it never breaks a page before the report does.
    last = {p.marginTop, p.marginBottom, p.orientation, p.paper,
            (height - (inches(p.marginTop, 0.25) + inches(p.marginBottom, 0.5)) * 72.0) * 0.96 - 6};
    return last.height;
}

ReportFit fitReport(const xmlobj& rep)
{
    ReportFit fit;
    fit.ordered = orderedCells(rep, true);
    fitSizes(rep, fit.ordered, fit);
    return fit;
}

void fitSizes(const xmlobj& rep, const std::vector<const ReportCell*>& cells, ReportFit& fit)
{
    Measure m;

    QMap<int, double> widths;
    if (!rep.autofitcols) {
        // The declared widths are the narrowest a column may be; a column of amounts (and one the
        // report names) widens to its widest value, so that none shows as "###" or is cut.
        std::vector<const ReportCell*> numbers;
        for (const ReportCell* c : cells)
            if ((c->number || rep.widecols.contains(c->cell)) && c->mrgacross == 0 && c->cell >= 0) numbers.push_back(c);
        if (!numbers.empty()) {
            StyleFits styles(rep, m);
            std::vector<FitColumn> columns;
            for (const ColumnWidth& w : rep.colidx) {
                const int col = w.col.trimmed().toInt();
                if (col <= 0 || col > 16384) continue;
                if (size_t(col) >= columns.size()) columns.resize(size_t(col) + 1);
                columns[size_t(col)].width = w.width.trimmed().toDouble();
            }
            std::vector<double> declared;
            for (const FitColumn& c : columns) declared.push_back(c.width);
            widenColumns(columns, numbers, styles, m);
            for (size_t k = 0; k < columns.size(); ++k) {
                const double before = k < declared.size() ? declared[k] : declaredWidth(rep, int(k));
                if (columns[k].touched && columns[k].width > std::max(before, 0.0) && before > 0) widths[int(k)] = columns[k].width;
            }
            for (auto it = widths.cbegin(); it != widths.cend(); ++it) fit.widths[it.key()] = points(it.value());
        }
    }
    // Rows keep their own height unless a wrapped text needs more at the columns' final widths:
    // then the row grows.
    const auto grow = [&] {
        if (!rep.growrows || rep.autofitrows) return;
        QHash<int, double> own;
        for (const ReportCell* c : cells) {
            bool ok = false;
            const double h = c->rheight().trimmed().toDouble(&ok);
            if (ok) own[c->trow] = std::max(own.value(c->trow), h);
        }
        StyleFits styles(rep, m);
        const QMap<int, double> grown = grownRows(rep, cells, widths, own, m, styles);
        for (auto it = grown.cbegin(); it != grown.cend(); ++it) fit.heights[it.key()] = points(it.value());
    };
    if (!rep.autofitcols && !rep.autofitrows) {
        grow();
        return;
    }
    if (rep.autofitcols) {
        StyleFits styles(rep, m);
        std::vector<FitColumn> columns;
        if (cells.size() < kThreadedCells) widenColumns(columns, cells, styles, m);
        else {
            // The first rows here, which tries the pairs of letters the report mostly sets;
            // then four parts of the other rows go through what the fonts' tables answer on
            // their own threads, and what needs the fonts themselves (numbers, other texts,
            // pairs not yet tried) follows here in order. A column's width is the widest of
            // its cells whatever their order: a cell passed over as surely within a column is
            // within any wider one.
            auto rowStart = [&](size_t at) {
                while (at > 0 && at < cells.size() && cells[at]->trow == cells[at - 1]->trow) ++at;
                return at;
            };
            const size_t head = rowStart(cells.size() / 32);
            widenColumns(columns, std::vector<const ReportCell*>(cells.begin(), cells.begin() + qsizetype(head)), styles, m);
            styles.prepare();
            constexpr size_t kParts = 4;
            std::array<std::vector<FitColumn>, kParts> partColumns;
            std::array<std::vector<const ReportCell*>, kParts> later;
            std::array<size_t, kParts + 1> bounds{};
            bounds[0] = head;
            bounds[kParts] = cells.size();
            for (size_t k = 1; k < kParts; ++k) bounds[k] = std::max(bounds[k - 1], rowStart(head + (cells.size() - head) * k / kParts));
            for (std::vector<FitColumn>& part : partColumns) {
                part = columns;
                for (FitColumn& col : part) col.style = {}, col.last = nullptr;
            }
            std::vector<std::shared_ptr<AsideWork>> others;
            for (size_t k = 1; k < kParts; ++k)
                others.push_back(runAside([&, k] { widenPlain(partColumns[k], cells, bounds[k], bounds[k + 1], styles, later[k]); }));
            widenPlain(partColumns[0], cells, bounds[0], bounds[1], styles, later[0]);
            for (const std::shared_ptr<AsideWork>& t : others) t->wait();
            for (const std::vector<FitColumn>& part : partColumns) {
                if (part.size() > columns.size()) columns.resize(part.size());
                for (size_t k = 0; k < part.size(); ++k) {
                    columns[k].width = std::max(columns[k].width, part[k].width);
                    columns[k].touched = columns[k].touched || part[k].touched;
                }
            }
            std::vector<const ReportCell*> rest;
            for (const std::vector<const ReportCell*>& l : later) rest.insert(rest.end(), l.begin(), l.end());
            widenColumns(columns, rest, styles, m);
        }
        for (size_t k = 0; k < columns.size(); ++k)
            if (columns[k].touched) widths[int(k)] = columns[k].width;
        for (auto it = widths.cbegin(); it != widths.cend(); ++it) fit.widths[it.key()] = points(it.value());
    }
    grow();
    if (rep.autofitrows) {
        StyleFits styles(rep, m);
        const QMap<int, double> heights = rowHeights(rep, cells, widths, m, styles);
        for (auto it = heights.cbegin(); it != heights.cend(); ++it) fit.heights[it.key()] = points(it.value());
    }
}

namespace {

// A number cell's text as the package takes it when it is plain digits (an optional minus,
// at most 15 whole and 8 decimal places): the same value the report's number has, without
// reading it as one.
bool plainNumber(QStringView t, std::string& out)
{
    qsizetype i = 0, n = t.size();
    if (n > 0 && t[0] == u'-') ++i;
    const qsizetype wholeFrom = i;
    while (i < n && t[i] >= u'0' && t[i] <= u'9') ++i;
    const qsizetype whole = i - wholeFrom;
    if (whole < 1 || whole > 15) return false;
    if (i < n) {
        if (t[i] != u'.') return false;
        const qsizetype fracFrom = ++i;
        while (i < n && t[i] >= u'0' && t[i] <= u'9') ++i;
        if (i != n || i - fracFrom < 1 || i - fracFrom > Decimal::kScale) return false;
    }
    out.resize(size_t(n));
    for (qsizetype k = 0; k < n; ++k) out[size_t(k)] = char(t[k].unicode());
    return true;
}

} // namespace

namespace {

// A report's .xlsx in steps. Its rows need nothing of the fit when the report fits no rows and
// each row gives its own height: they can then be made on another thread while the report is
// fitted. The rest measures with the fonts, on the thread that fits.
class ReportPackage {
public:
    ReportPackage(const xmlobj& rep, const std::vector<const ReportCell*>& cells);
    // Before the fit, on the thread that measures: the heights of the rows as the declared
    // widths give them, when the report fits and grows no rows; `wrapped` gets the columns under
    // wrapping texts of rows that take the height of their lines (a fitted width there changes
    // the heights). True: makeRows() may then run on any thread meanwhile.
    bool heightsAhead(std::vector<int>* wrapped);
    void makeRows();
    // The column widths, the heights still to measure, the rows unless made, the page set-up and
    // the file; false with the reason in `error`.
    bool finish(const ReportFit* fit, const QString& path, QString* error);

private:
    // The heights the rows give (or the fit); the cells of the rows that take the height of their
    // lines instead.
    std::vector<const ReportCell*> givenHeights(const ReportFit* fit);
    void measureHeights(const std::vector<const ReportCell*>& naturalCells, const ReportFit* fit);

    const xmlobj& m_rep;
    const std::vector<const ReportCell*>& m_cells;
    // Written as the cells come, in row order, straight into the package: a report of many
    // lines would otherwise spend most of its time in a workbook model built only to be written.
    XlsxSheetStream m_sh{QStringLiteral("ZAV Report")};
    QHash<QString, int> m_styles;
    int m_plain = 0;
    std::vector<size_t> m_runs;
    std::vector<double> m_heightOf;
    bool m_rowsMade = false;
};

ReportPackage::ReportPackage(const xmlobj& r, const std::vector<const ReportCell*>& c)
    : m_rep(r), m_cells(c), m_runs(rowRuns(c, c.size() > 2 * kRunCells ? packedRunCells(c.size()) : runCells(c.size())))
{
    for (const StyleRow& s : m_rep.styles) m_styles.insert(s.ID, m_sh.addStyle(xlStyle(&s)));
    m_plain = m_sh.addStyle(xlStyle(nullptr));
}

bool ReportPackage::heightsAhead(std::vector<int>* wrapped)
{
    if (m_rep.autofitrows || m_rep.growrows) return false;
    const std::vector<const ReportCell*> natural = givenHeights(nullptr);
    if (!natural.empty()) {
        // A later style of one id replaces an earlier one, as in fitting.
        QHash<QString, bool> wraps;
        for (const StyleRow& st : m_rep.styles) wraps.insert(st.ID, flag(st.WT));
        for (const ReportCell* c : natural)
            if (!c->number && wraps.value(c->stylid()))
                for (int k = c->cell; k <= c->cell + c->mrgacross; ++k) wrapped->push_back(k);
        measureHeights(natural, nullptr);
    }
    return true;
}

std::vector<const ReportCell*> ReportPackage::givenHeights(const ReportFit* fit)
{
    // Row heights as the file gives them; a row without one takes the height of its lines, as
    // the application does with the 2003 file but not with a package.
    // By row: the height given (0: none); the cells of the rows that take the height of their
    // lines instead. The runs of rows are gone through side by side.
    const int rows = m_cells.empty() ? 0 : m_cells.back()->trow;
    m_heightOf.assign(size_t(rows) + 1, 0);
    std::vector<std::vector<const ReportCell*>> naturalOf(m_runs.size() - 1);
    // A few small runs are gone through faster here than threads are started for them.
    inParts(m_runs.size() - 1, m_cells.size() > 2 * kRunCells ? reportThreads(6) : 1, [&](size_t from, size_t to) {
        for (size_t k = from; k < to; ++k) {
            int lastRow = 0;
            bool inNatural = false;
            const QString* lastText = nullptr;
            double lastHeight = 0;
            bool lastOk = false;
            // The fitted heights are walked along with the rows (both in rising order), and rows
            // mostly repeat the fitted height of the row before.
            using Fitted = QMap<int, QString>::const_iterator;
            Fitted fitted = fit && m_runs[k] < m_runs[k + 1] ? fit->heights.lowerBound(m_cells[m_runs[k]]->trow) : Fitted();
            const QString* lastFitText = nullptr;
            double lastFitHeight = 0;
            bool lastFitOk = false;
            for (size_t i = m_runs[k]; i < m_runs[k + 1]; ++i) {
                const ReportCell* c = m_cells[i];
                if (c->trow == lastRow) {
                    if (inNatural) naturalOf[k].push_back(c);
                    continue;
                }
                lastRow = c->trow;
                bool ok = false;
                double h = 0;
                if (fit)
                    while (fitted != fit->heights.cend() && fitted.key() < c->trow) ++fitted;
                if (fit && fitted != fit->heights.cend() && fitted.key() == c->trow) {
                    if (!lastFitText || *fitted != *lastFitText) {
                        lastFitHeight = fitted->toDouble(&lastFitOk);
                        lastFitText = &*fitted;
                    }
                    h = lastFitHeight;
                    ok = lastFitOk;
                } else if (!m_rep.autofitrows) {
                    // Rows mostly repeat the height of the row before.
                    if (!lastText || !sameText(c->rheight(), *lastText)) {
                        lastHeight = c->rheight().trimmed().toDouble(&lastOk);
                        lastText = &c->rheight();
                    }
                    h = lastHeight;
                    ok = lastOk;
                }
                inNatural = !(ok && h > 0);
                if (inNatural) naturalOf[k].push_back(c);
                else m_heightOf[size_t(c->trow)] = h;
            }
        }
    });
    std::vector<const ReportCell*> naturalCells;
    for (const std::vector<const ReportCell*>& part : naturalOf) naturalCells.insert(naturalCells.end(), part.begin(), part.end());
    return naturalCells;
}

void ReportPackage::measureHeights(const std::vector<const ReportCell*>& naturalCells, const ReportFit* fit)
{
    if (!naturalCells.empty()) {
        QMap<int, double> widths;
        if (fit)
            for (auto it = fit->widths.cbegin(); it != fit->widths.cend(); ++it) widths[it.key()] = it.value().toDouble();
        Measure m;
        StyleFits styles(m_rep, m);
        const QMap<int, double> heights = rowHeights(m_rep, naturalCells, widths, m, styles);
        for (auto it = heights.cbegin(); it != heights.cend(); ++it) m_heightOf[size_t(it.key())] = std::ceil(it.value() * 4) / 4;
    }
}

void ReportPackage::makeRows()
{
    // The rows of a large report are written and packed in runs on a few threads.
    static Spares<std::string> rooms(8, size_t(8) << 20);
    const auto rowsOf = [&](size_t from, size_t to, bool packed) {
        XlsxSheetStream::Rows out(packed ? rooms.take() : std::string());
        out.reserveCells(to - from);
        int row = 0;
        TextMemo<int> styleOf;
        std::string number;
        for (size_t i = from; i < to; ++i) {
            const ReportCell* c = m_cells[i];
            if (c->trow != row) {
                row = c->trow;
                out.startRow(row, m_heightOf[size_t(row)]);
            }
            const int xf = styleOf.get(c->stylid(), [&](const QString& id) { return m_styles.value(id, m_plain); });
            const QStringView data = trimmedText(c->celldata);
            if (c->number) {
                if (plainNumber(data, number)) out.number(c->cell, number, xf);
                else if (const std::optional<Decimal> d = Decimal::parse(data)) {
                    number = d->toString().toStdString();
                    out.number(c->cell, number, xf);
                } else out.text(c->cell, data, xf);
            } else if (std::any_of(data.begin(), data.end(), [](QChar ch) { return ch == u'&' || ch == u'\r' || ch == u'\n'; })) {
                out.text(c->cell, cellLines(c->celldata), xf);
            } else {
                out.text(c->cell, data, xf);
            }
            // A merge shows the format of its first cell across it.
            if (c->mrgacross > 0) {
                for (int k = 1; k <= c->mrgacross; ++k) out.blank(c->cell + k, xf);
                out.merge(c->trow, c->cell, c->trow, c->cell + c->mrgacross);
            }
        }
        if (packed) {
            std::string room;
            out.pack(&room);
            rooms.give(std::move(room));
        } else {
            out.finishText();
        }
        return out;
    };
    // Runs of a large sheet are packed where they are made; a smaller one's text is kept to be
    // stored or packed whole.
    const bool apart = m_cells.size() > 2 * kRunCells;
    inRunOrder(m_runs.size() - 1, 8, [&](size_t i) { return rowsOf(m_runs[i], m_runs[i + 1], apart); },
               [&](size_t, XlsxSheetStream::Rows&& rows) { m_sh.add(std::move(rows)); });
    m_rowsMade = true;
}

bool ReportPackage::finish(const ReportFit* fit, const QString& path, QString* error)
{
    // Widths in points as the 2003 file gives them; the package counts digits of its standard
    // font (Calibri 11, a digit and five dots of margin at 96 dots an inch), which the reader
    // measures unrounded.
    // The standard font's digit is the same for every report: measured once.
    static const double digit = [] {
        Measure digits;
        StyleRow standard;
        standard.ID = QStringLiteral("\x01standard");
        standard.fontnm = QStringLiteral("Calibri");
        standard.SIZE = QStringLiteral("11");
        return std::max(6.0, digits.width(&standard, QStringLiteral("0")) * 96.0 / 72.0);
    }();
    auto characters = [](double pt) {
        const double px = pt * 96.0 / 72.0;
        return px < digit + 5 ? px / (digit + 5) : (px - 5) / digit;
    };
    int lastIndex = 0;
    QMap<int, double> pointsOf;   // the printed width of each column
    for (int i = 0; i < m_rep.colidx.size() && i < 256; ++i) {
        const QString colText = m_rep.colidx[i].col.trimmed();
        if (colText.isEmpty()) break;
        const int index = colText.toInt();
        if (index <= lastIndex) continue;
        lastIndex = index;
        bool ok = false;
        double w = m_rep.colidx[i].width.trimmed().toDouble(&ok);
        if (fit && fit->widths.contains(index)) w = fit->widths.value(index).toDouble(&ok);
        if (ok) m_sh.colWidths[index] = w <= 0 ? 0 : std::max(0.01, characters(w));
        if (ok) pointsOf[index] = std::max(0.0, w);
    }
    if (fit)
        for (auto it = fit->widths.cbegin(); it != fit->widths.cend(); ++it)
            if (!m_sh.colWidths.contains(it.key())) {
                m_sh.colWidths[it.key()] = characters(it.value().toDouble());
                pointsOf[it.key()] = it.value().toDouble();
            }

    if (!m_rowsMade) {
        measureHeights(givenHeights(fit), fit);
        makeRows();
    }

    const PageSetup& p = m_rep.setup;
    XlPageSetup& pg = m_sh.page;
    pg.paper = p.paper;
    pg.orientation = p.orientation.trimmed().compare(QLatin1String("Landscape"), Qt::CaseInsensitive) == 0 ? 2 : 1;
    pg.left = inches(p.marginLeft, 0.25);
    pg.right = inches(p.marginRight, 0.25);
    pg.top = inches(p.marginTop, 0.25);
    pg.bottom = inches(p.marginBottom, 0.5);
    pg.header = inches(p.headerMargin, 0.15);
    pg.footer = inches(p.footerMargin, 0.15);
    pg.headerText = decodeEntities(p.headerText);
    pg.footerText = p.footerText;
    pg.firstPage = p.FirstPage;
    pg.scale = p.scale;
    // Columns wider than the page would print their right part on pages of their own, away
    // from their rows: such a report is scaled to the page's width, as many pages tall as it
    // takes (a report that breaks its own columns keeps them).
    if (m_rep.colbrklist.isEmpty()) {
        int lastCol = 0;
        for (const ReportCell* c : m_cells) lastCol = std::max(lastCol, c->cell + c->mrgacross);
        double width = 0;
        for (int k = 1; k <= lastCol; ++k) width += pointsOf.contains(k) ? pointsOf.value(k) : kStandardColumn;
        const double room = xlPaperWidth(p.paper, pg.orientation == 2) - (pg.left + pg.right) * 72.0;
        if (width > room) {
            pg.fit = true;
            pg.fitWide = 1;
            pg.fitTall = 0;
        }
    }
    const int titles = m_rep.titleRows();
    if (!m_rep.ignore_pagetitle && titles >= 1) m_sh.printTitleRows = std::make_pair(1, titles);
    if (titles > 0 || p.frozenCols > 0) m_sh.freeze = std::make_pair(titles + 1, p.frozenCols + 1);
    for (int i = 0; i < m_rep.rowbrklist.size() && i < 1026; ++i) {
        const int r = m_rep.rowbrklist[i].trimmed().toInt();
        if (r <= 0) break;
        m_sh.rowBreaks << r + 1;   // the page ends after the row
    }
    for (int i = 0; i < m_rep.colbrklist.size() && i < 256; ++i) {
        const int c = m_rep.colbrklist[i].trimmed().toInt();
        if (c <= 0) break;
        m_sh.colBreaks << c + 1;
    }

    return m_sh.save(path, error);
}

} // namespace

bool writeReportXlsx(const xmlobj& rep, const ReportFit* fit, const QString& path, QString* error)
{
    std::vector<const ReportCell*> owned;
    if (!fit || fit->ordered.empty()) owned = orderedCells(rep, true);
    ReportPackage package(rep, owned.empty() && fit ? fit->ordered : owned);
    return package.finish(fit, path, error);
}

bool writeReportXlsx(const xmlobj& rep, ReportFit& fit, const std::function<void()>& fitting, const QString& path, QString* error)
{
    // Rows made while the report is fitted are made again in the rare case that a fitted width
    // changes the height of a row that wraps its text.
    std::optional<ReportPackage> package(std::in_place, rep, fit.ordered);
    std::vector<int> wrapped;
    std::shared_ptr<AsideWork> ahead;
    if (package->heightsAhead(&wrapped)) ahead = runAside([&] { package->makeRows(); });
    fitting();
    if (ahead) {
        ahead->wait();
        if (std::any_of(wrapped.cbegin(), wrapped.cend(), [&](int k) { return fit.widths.contains(k); }))
            package.emplace(rep, fit.ordered);
    }
    return package->finish(&fit, path, error);
}

} // namespace report
