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
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace report {

namespace {

// Room a cell keeps beside its text (the application's inner cell margins and a little air),
// and the line height as a share of the font's line spacing, both as the applications show
// them at 100 %.
constexpr double kCellPadding = 8.0;
constexpr double kWidthSlack = 1.02;
constexpr double kLineFactor = 1.15;
constexpr double kRowPadding = 2.0;
constexpr double kMinRowHeight = 12.75;
constexpr double kMaxColWidth = 1500.0;
constexpr double kMaxRowHeight = 409.0;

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

const StyleRow* styleOf(const QHash<QString, const StyleRow*>& styles, const QString& id)
{
    return styles.value(id, nullptr);
}

// Fonts and their metrics in points, one per style.
class Measure {
public:
    Measure() : m_device(1, 1, QImage::Format_RGB32)
    {
        // 72 dots an inch: one dot is one point.
        m_device.setDotsPerMeterX(2835);
        m_device.setDotsPerMeterY(2835);
        m_gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    }
    const QFontMetricsF* metrics(const StyleRow* s)
    {
        const QString key = s ? s->ID : QString();
        auto it = m_metrics.find(key);
        if (it != m_metrics.end()) return it->second.get();
        std::unique_ptr<QFontMetricsF> fm;
        if (m_gui) {
            QFont f(s && !s->fontnm.trimmed().isEmpty() ? s->fontnm.trimmed() : QStringLiteral("Arial"));
            // Measured ten times as large and without hinting, so that the advances are the
            // font's own and not rounded to dots of a small size.
            f.setPointSizeF(fontSize(s) * kScale);
            f.setHintingPreference(QFont::PreferNoHinting);
            f.setBold(s && flag(s->bold));
            f.setItalic(s && flag(s->italic));
            fm = std::make_unique<QFontMetricsF>(f, &m_device);
        }
        return m_metrics.emplace(key, std::move(fm)).first->second.get();
    }
    double width(const StyleRow* s, const QString& text)
    {
        const QFontMetricsF* fm = metrics(s);
        if (!fm) return text.size() * fontSize(s) * 0.6;   // no fonts without a display: a fair guess
        // A long report repeats its texts (names, dates, amounts): each is measured once a font.
        QHash<QString, double>& known = m_widths[fm];
        if (const auto it = known.constFind(text); it != known.cend()) return *it;
        double w = 0;
        if (!additive(fm, text, &w)) w = fm->horizontalAdvance(text);
        w /= kScale;
        if (known.size() < kKnownWidths) known.insert(text, w);
        return w;
    }
    // The advance of a plain ASCII text as the sum of its characters' advances, when the font
    // sets each pair of neighbours in it as the two alone (no kerning, no ligature between them;
    // each pair is tried once a font): then the text is set as its characters one by one, and
    // the sum, in the engine's fixed-point steps, is the very advance it would measure.
    bool additive(const QFontMetricsF* fm, const QString& text, double* out)
    {
        const qsizetype n = text.size();
        if (n < 2) return false;
        const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
        for (qsizetype i = 0; i < n; ++i)
            if (p[i] < 0x20 || p[i] > 0x7E) return false;
        auto it = m_pairs.find(fm);
        if (it == m_pairs.end()) {
            Pairs fresh;
            for (int c = 0x20; c <= 0x7E; ++c) fresh.advance[size_t(c - 0x20)] = fm->horizontalAdvance(QChar(c));
            fresh.known.assign(95 * 95, -1);
            it = m_pairs.emplace(fm, std::move(fresh)).first;
        }
        Pairs& pairs = it->second;
        double sum = pairs.advance[size_t(p[0] - 0x20)];
        for (qsizetype i = 1; i < n; ++i) {
            const size_t a = size_t(p[i - 1] - 0x20), b = size_t(p[i] - 0x20);
            signed char& k = pairs.known[a * 95 + b];
            if (k < 0) {
                const QChar two[2] = {QChar(p[i - 1]), QChar(p[i])};
                k = fm->horizontalAdvance(QString(two, 2)) == pairs.advance[a] + pairs.advance[b] ? 1 : 0;
            }
            if (!k) return false;
            sum += pairs.advance[b];
        }
        *out = sum;
        return true;
    }
    // True when `text` cannot be wider than `limit` points: plain ASCII (drawn in the font
    // itself, no fallback) whose characters, each as wide as it is alone, add up to well
    // under the limit (the margin covers kerning). Spares measuring most cells of a long report.
    bool surelyWithin(const StyleRow* s, const QString& text, double limit) { return bound(s, text) <= limit; }
    // The width that `text` surely stays within, as surelyWithin() takes it (infinite when
    // nothing is sure).
    double bound(const StyleRow* s, const QString& text)
    {
        const QFontMetricsF* fm = metrics(s);
        if (!fm) return text.size() * fontSize(s) * 0.6;
        auto it = m_advances.find(fm);
        if (it == m_advances.end()) {
            std::array<double, 95> a{};
            for (int c = 0x20; c <= 0x7E; ++c) a[size_t(c - 0x20)] = fm->horizontalAdvance(QChar(c)) / kScale;
            it = m_advances.emplace(fm, a).first;
        }
        const std::array<double, 95>& adv = it->second;
        double sum = 0;
        for (QChar c : text) {
            const char16_t u = c.unicode();
            if (u < 0x20 || u > 0x7E) return std::numeric_limits<double>::infinity();
            sum += adv[size_t(u - 0x20)];
        }
        return sum * 1.1 + 1;
    }
    double lineHeight(const StyleRow* s)
    {
        if (const QFontMetricsF* fm = metrics(s)) return fm->lineSpacing() / kScale;
        return fontSize(s) * 1.15;
    }

private:
    static constexpr double kScale = 10;
    static constexpr qsizetype kKnownWidths = 200000;   // texts remembered a font, to bound memory
    static double fontSize(const StyleRow* s)
    {
        const double size = s ? s->SIZE.trimmed().toDouble() : 0;
        return size > 0 ? size : 10;
    }
    QImage m_device;
    bool m_gui = false;
    std::map<QString, std::unique_ptr<QFontMetricsF>> m_metrics;
    std::map<const QFontMetricsF*, std::array<double, 95>> m_advances;   // of the ASCII characters
    std::map<const QFontMetricsF*, QHash<QString, double>> m_widths;     // of the texts measured
    struct Pairs {
        std::array<double, 95> advance{};    // of the ASCII characters, unscaled
        std::vector<signed char> known;      // by pair: 1 set as the two alone, 0 not, -1 untried
    };
    std::map<const QFontMetricsF*, Pairs> m_pairs;
};

// Lines a text takes in a box `width` points wide, broken at blanks as the applications do.
int wrappedLines(Measure& m, const StyleRow* s, const QString& line, double width)
{
    if (width <= 0 || m.surelyWithin(s, line, width) || m.width(s, line) <= width) return 1;
    int lines = 1;
    double used = 0;
    const double blank = m.width(s, QStringLiteral(" "));
    for (const QString& word : line.split(u' ', Qt::SkipEmptyParts)) {
        double w = m.width(s, word);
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

double declaredWidth(const xmlobj& rep, int col)
{
    for (const ColumnWidth& c : rep.colidx)
        if (c.col.trimmed().toInt() == col) return c.width.trimmed().toDouble();
    return 48;   // the application's standard column
}

QString points(double v) { return QString::number(std::ceil(v * 4) / 4, 'f', 2); }

// Heights that fit the rows `wanted` chooses to the lines of their cells, broken at the
// columns' widths (the fitted ones where given) when the style wraps.
template <typename Wanted>
QMap<int, double> rowHeights(const xmlobj& rep, const std::vector<const ReportCell*>& cells, const QMap<int, double>& widths,
                             Measure& m, Wanted wanted)
{
    QHash<QString, const StyleRow*> styles;
    for (const StyleRow& s : rep.styles) styles.insert(s.ID, &s);
    auto colWidth = [&](int col) { return widths.contains(col) ? widths.value(col) : declaredWidth(rep, col); };
    QMap<int, double> heights;
    for (const ReportCell* c : cells) {
        if (!wanted(c->trow)) continue;
        const StyleRow* s = styleOf(styles, c->stylid);
        const QString text = shownText(*c, s ? s->nfrmt : QString());
        double span = 0;
        for (int k = c->cell; k <= c->cell + c->mrgacross; ++k) span += colWidth(k);
        int lines = 0;
        const bool wrap = s && flag(s->WT);
        for (const QString& line : text.split(u'\n'))
            lines += wrap && !c->number ? wrappedLines(m, s, line, span - kCellPadding) : 1;
        const double h = std::min(std::max(1, lines) * m.lineHeight(s) * kLineFactor + kRowPadding, kMaxRowHeight);
        heights[c->trow] = std::max({heights.value(c->trow), h, kMinRowHeight});
    }
    return heights;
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

} // namespace

namespace {

// A text that cellLines() gives back as it stands: one line, no marker, no blanks around.
bool plainLine(const QString& t)
{
    if (t.isEmpty()) return true;
    if (t.front().isSpace() || t.back().isSpace()) return false;
    return std::none_of(t.cbegin(), t.cend(), [](QChar ch) { return ch == u'&' || ch == u'\r' || ch == u'\n'; });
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

QString shownText(const ReportCell& c, const QString& numberFormat)
{
    if (!c.number) return cellLines(c.celldata);
    const std::optional<Decimal> d = Decimal::parse(c.celldata.trimmed());
    return d ? formatNumber(*d, numberFormat) : c.celldata.trimmed();
}

ReportFit fitReport(const xmlobj& rep)
{
    ReportFit fit;
    if (!rep.autofitcols && !rep.autofitrows) return fit;
    QHash<QString, const StyleRow*> styles;
    for (const StyleRow& s : rep.styles) styles.insert(s.ID, &s);
    fit.ordered = orderedCells(rep, true);
    const std::vector<const ReportCell*>& cells = fit.ordered;
    Measure m;

    QMap<int, double> widths;
    if (rep.autofitcols) {
        std::vector<double> colWidths;   // by column, while the cells are gone through
        std::vector<char> touched;
        // The last text measured in each column: runs of one date or name measure it once.
        struct Last {
            const StyleRow* style = nullptr;
            QString text;
            double width = -1;
        };
        std::vector<Last> last;
        QString text;
        for (const ReportCell* c : cells) {
            if (c->mrgacross > 0) continue;   // a merged cell never widens its columns
            const StyleRow* s = styleOf(styles, c->stylid);
            // Most texts show as they stand: no copy is made of them.
            const bool asStored = !c->number && plainLine(c->celldata);
            if (asStored) text = c->celldata;
            else text = shownText(*c, s ? s->nfrmt : QString());
            if (text.isEmpty()) continue;
            if (size_t(c->cell) >= colWidths.size()) {
                colWidths.resize(size_t(c->cell) + 1, 0);
                touched.resize(size_t(c->cell) + 1, 0);
                last.resize(size_t(c->cell) + 1);
            }
            double& colWidth = colWidths[size_t(c->cell)];
            double w = 0;
            if (s && s->ROTATE.trimmed().toInt() != 0) w = m.lineHeight(s) * (text.count(u'\n') + 1);
            else {
                // A text that cannot widen its column needs no measuring.
                const double room = (colWidth - kCellPadding) / kWidthSlack;
                const double limit = std::min(room, kMaxColWidth);
                if (asStored || !text.contains(u'\n')) {
                    if (!m.surelyWithin(s, text, limit)) {
                        Last& l = last[size_t(c->cell)];
                        if (l.width < 0 || l.style != s || l.text != text) l = {s, text, m.width(s, text)};
                        w = l.width;
                    }
                } else {
                    for (const QString& line : text.split(u'\n'))
                        if (!m.surelyWithin(s, line, limit)) w = std::max(w, m.width(s, line));
                }
            }
            w = std::min(w * kWidthSlack + kCellPadding, kMaxColWidth);
            colWidth = std::max(colWidth, w);
            touched[size_t(c->cell)] = 1;
        }
        for (size_t col = 0; col < touched.size(); ++col)
            if (touched[col]) widths[int(col)] = colWidths[col];
        for (auto it = widths.cbegin(); it != widths.cend(); ++it) fit.widths[it.key()] = points(it.value());
    }
    if (rep.autofitrows) {
        const QMap<int, double> heights = rowHeights(rep, cells, widths, m, [](int) { return true; });
        for (auto it = heights.cbegin(); it != heights.cend(); ++it) fit.heights[it.key()] = points(it.value());
    }
    return fit;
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

bool writeReportXlsx(const xmlobj& rep, const ReportFit* fit, const QString& path, QString* error)
{
    // Written as the cells come, in row order, straight into the package: a report of many
    // lines would otherwise spend most of its time in a workbook model built only to be written.
    XlsxSheetStream sh(QStringLiteral("ZAV Report"));
    QHash<QString, int> styles;
    for (const StyleRow& s : rep.styles) styles.insert(s.ID, sh.addStyle(xlStyle(&s)));
    const int plain = sh.addStyle(xlStyle(nullptr));

    // Widths in points as the 2003 file gives them; the package counts digits of its standard
    // font (Calibri 11, a digit and five dots of margin at 96 dots an inch), which the reader
    // measures unrounded.
    Measure digits;
    StyleRow standard;
    standard.ID = QStringLiteral("\x01standard");
    standard.fontnm = QStringLiteral("Calibri");
    standard.SIZE = QStringLiteral("11");
    const double digit = std::max(6.0, digits.width(&standard, QStringLiteral("0")) * 96.0 / 72.0);
    auto characters = [digit](double pt) {
        const double px = pt * 96.0 / 72.0;
        return px < digit + 5 ? px / (digit + 5) : (px - 5) / digit;
    };
    int lastIndex = 0;
    for (int i = 0; i < rep.colidx.size() && i < 256; ++i) {
        const QString colText = rep.colidx[i].col.trimmed();
        if (colText.isEmpty()) break;
        const int index = colText.toInt();
        if (index <= lastIndex) continue;
        lastIndex = index;
        bool ok = false;
        double w = rep.colidx[i].width.trimmed().toDouble(&ok);
        if (fit && fit->widths.contains(index)) w = fit->widths.value(index).toDouble(&ok);
        if (ok) sh.colWidths[index] = w <= 0 ? 0 : std::max(0.01, characters(w));
    }
    if (fit)
        for (auto it = fit->widths.cbegin(); it != fit->widths.cend(); ++it)
            if (!sh.colWidths.contains(it.key())) sh.colWidths[it.key()] = characters(it.value().toDouble());

    // Row heights as the file gives them; a row without one takes the height of its lines, as
    // the application does with the 2003 file but not with a package.
    std::vector<const ReportCell*> owned;
    if (!fit || fit->ordered.empty()) owned = orderedCells(rep, true);
    const std::vector<const ReportCell*>& cells = owned.empty() && fit ? fit->ordered : owned;
    // By row: the height given (0: none), and whether the row takes the height of its lines.
    const int rows = cells.empty() ? 0 : cells.back()->trow;
    std::vector<double> heightOf(size_t(rows) + 1, 0);
    std::vector<char> natural(size_t(rows) + 1, 0);
    bool anyNatural = false;
    int lastRow = 0;
    const QString* lastText = nullptr;
    double lastHeight = 0;
    bool lastOk = false;
    for (const ReportCell* c : cells) {
        if (c->trow == lastRow) continue;
        lastRow = c->trow;
        bool ok = false;
        double h = 0;
        if (fit && fit->heights.contains(c->trow)) h = fit->heights.value(c->trow).toDouble(&ok);
        else if (!rep.autofitrows) {
            // Rows mostly repeat the height of the row before.
            if (!lastText || c->rheight != *lastText) {
                lastHeight = c->rheight.trimmed().toDouble(&lastOk);
                lastText = &c->rheight;
            }
            h = lastHeight;
            ok = lastOk;
        }
        if (ok && h > 0) heightOf[size_t(c->trow)] = h;
        else natural[size_t(c->trow)] = anyNatural = true;
    }
    if (anyNatural) {
        QMap<int, double> widths;
        if (fit)
            for (auto it = fit->widths.cbegin(); it != fit->widths.cend(); ++it) widths[it.key()] = it.value().toDouble();
        Measure m;
        const QMap<int, double> heights = rowHeights(rep, cells, widths, m, [&](int row) { return natural[size_t(row)] != 0; });
        for (auto it = heights.cbegin(); it != heights.cend(); ++it) heightOf[size_t(it.key())] = std::ceil(it.value() * 4) / 4;
    }

    const PageSetup& p = rep.setup;
    XlPageSetup& pg = sh.page;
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
    if (!rep.ignore_pagetitle && rep.pagetitle_f >= 1 && p.frozenRows >= rep.pagetitle_f)
        sh.printTitleRows = std::make_pair(rep.pagetitle_f, p.frozenRows);
    if (p.frozenRows > 0 || p.frozenCols > 0) sh.freeze = std::make_pair(p.frozenRows + 1, p.frozenCols + 1);
    for (int i = 0; i < rep.rowbrklist.size() && i < 1026; ++i) {
        const int r = rep.rowbrklist[i].trimmed().toInt();
        if (r <= 0) break;
        sh.rowBreaks << r + 1;   // the page ends after the row
    }
    for (int i = 0; i < rep.colbrklist.size() && i < 256; ++i) {
        const int c = rep.colbrklist[i].trimmed().toInt();
        if (c <= 0) break;
        sh.colBreaks << c + 1;
    }

    // The rows of a large report are written and packed in runs on a few threads.
    Spares<std::string> rooms;
    const auto rowsOf = [&](size_t from, size_t to, bool packed) {
        XlsxSheetStream::Rows out(packed ? rooms.take() : std::string());
        out.reserveCells(to - from);
        int row = 0;
        const QString* lastStyle = nullptr;
        int xf = plain;
        std::string number;
        for (size_t i = from; i < to; ++i) {
            const ReportCell* c = cells[i];
            if (c->trow != row) {
                row = c->trow;
                out.startRow(row, heightOf[size_t(row)]);
            }
            if (!lastStyle || c->stylid != *lastStyle) {
                xf = styles.value(c->stylid, plain);
                lastStyle = &c->stylid;
            }
            const QStringView data = QStringView(c->celldata).trimmed();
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
        }
        return out;
    };
    const std::vector<size_t> runs = rowRuns(cells, kRunCells);
    const bool apart = runs.size() > 2;
    inRunOrder(runs.size() - 1, 8, [&](size_t i) { return rowsOf(runs[i], runs[i + 1], apart); },
               [&](size_t, XlsxSheetStream::Rows&& rows) { sh.add(std::move(rows)); });
    return sh.save(path, error);
}

} // namespace report
