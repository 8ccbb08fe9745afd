/*
 * Builds a paged plain-text register by collecting texts with their columns and joining them into
 * bytes when the line ends. TextRegister sits on TextLines: the former decides when a heading
 * block or a page break is due, the latter keeps the open line, the row counter and the page
 * number. The heading is written lazily, by the first say or newLine after a page break. Callers
 * finish a record's lines, then call recordDone, and end with closingRule.
 */
#include "textregister.h"
#include "context.h"
#include "dates.h"
#include "decimal.h"
#include "numbers.h"
#include <QTextBoundaryFinder>
#include <algorithm>

namespace report {

namespace {

// Whether every character of the text is a column of its own (Latin letters, digits, signs):
// nearly every text, counted without the boundary finder.
bool plainColumns(const QString& text)
{
    // The combining marks begin at U+0300, so a text wholly below it has no sign that joins the
    // letter before it.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x300; });
}

// The code units of the first `columns` grapheme clusters of the text.
qsizetype clustersEnd(const QString& text, int columns)
{
    // A negative width counts as 0 and gives an empty cut.
    if (plainColumns(text)) return std::min<qsizetype>(text.size(), std::max(0, columns));
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, text);
    qsizetype at = 0;
    for (int n = 0; n < columns && at < text.size(); ++n) {
        const qsizetype next = f.toNextBoundary();
        if (next < 0) return text.size();
        at = next;
    }
    return at;
}

} // namespace

int textColumns(const QString& text)
{
    if (plainColumns(text)) return int(text.size());
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, text);
    int n = 0;
    while (f.toNextBoundary() >= 0) ++n;
    return n;
}

QString textCut(const QString& text, int width)
{
    // A Gujarati or Devanagari letter with its signs is one column on paper: cut by whole
    // clusters, never inside one.
    return text.left(clustersEnd(text, width));
}

QString textField(const QString& text, int width)
{
    const QString cut = textCut(text, width);
    // The blanks are counted from columns, not code units: a cut of 3 clusters in 5 code units, at
    // width 8, gets 5 blanks.
    return cut + QString(std::max(0, width - textColumns(cut)), u' ');
}

QString numField(const Decimal& n, int width, int decimals)
{
    return n.toString(decimals).rightJustified(width, u' ');
}

void TextLines::say(int col, const QString& text, const QByteArray& before, const QByteArray& after, int widthFactor)
{
    // Pieces keep offsets, not pointers, because m_line may move as it grows.
    const qsizetype from = m_line.size();
    m_line += before;
    m_line += text.toUtf8();
    m_line += after;
    // The control bytes count in the piece's size but not in its width.
    m_pieces.push_back({col, textColumns(text) * std::max(1, widthFactor), from, m_line.size() - from});
}

void TextLines::endLine(const char* end)
{
    // Texts are mostly said from left to right: sorted only when they are not.
    const auto byCol = [](const Piece& a, const Piece& b) { return a.col < b.col; };
    // The stable sort keeps texts said at the same column in the order they were said.
    if (!std::is_sorted(m_pieces.cbegin(), m_pieces.cend(), byCol)) std::stable_sort(m_pieces.begin(), m_pieces.end(), byCol);
    int col = 0;
    for (const Piece& p : m_pieces) {
        // Overlapping texts are not cut: after a 12-column text at 0, one placed at 10 follows
        // directly at 12.
        if (p.col > col) {
            m_out.append(p.col - col, ' ');
            col = p.col;
        }
        m_out.append(QByteArrayView(m_line).sliced(p.from, p.size));
        col += p.width;
    }
    m_out += end;
    m_pieces.clear();
    m_line.resize(0);
}

void TextLines::newLine()
{
    endLine("\r\n");
    ++m_ln;
}

void TextLines::endPage()
{
    endLine("\f");
    m_ln = 0;
}

void TextLines::sheetHead(const std::function<void(DmpSheet&)>& head)
{
    // The sheet's bytes go straight to the output, so a line still being built would come out
    // after the head.
    DmpSheet s;
    s.pg = m_pg;
    s.ln = m_ln;
    head(s);
    m_out += s.bytes();
    // Rows the head counted below its last text are empty lines.
    for (int row = s.lastRow() + 1; row < s.ln; ++row) m_out += "\r\n";
    m_pg = s.pg;
    m_ln = s.ln;
}

TextRegister::TextRegister(Layout layout) : m_layout(std::move(layout)), m_rule(m_layout.headings.size(), u'-') {}

void TextRegister::headIfDue()
{
    if (!m_headDue) return;
    // Cleared first, and the block is written through m_lines, so the heading cannot call for
    // itself again.
    m_headDue = false;
    const Context& c = ctx();
    m_lines.nextPage();
    auto line = [this](int col, const QString& text, const QByteArray& before = {}, const QByteArray& after = {},
                       int widthFactor = 1) {
        m_lines.say(col, text, before, after, widthFactor);
        m_lines.newLine();
    };
    const QString name = c.compname.trimmed();
    line(centredColumn(name, 2), name, kDoubleWidth + kBoldOn, kBoldOff + kCondensedOff, 2);
    const QString add1 = c.compadd1.trimmed();
    line(centredColumn(add1), add1);
    for (const QString& l : {c.compadd2.trimmed(), c.compcity.trimmed()})
        if (!l.isEmpty()) line(centredColumn(l), l);
    line(0, m_layout.title);
    // "Page : " at column 70, or one blank after a period line that reaches it.
    const int periodColumns = textColumns(m_layout.period);
    const int pageCol = periodColumns >= 70 ? periodColumns + 1 : 70;
    m_lines.say(0, m_layout.period);
    line(pageCol, QStringLiteral("Page : ") + QString::number(m_lines.pg()).rightJustified(4, u' '));
    line(0, m_rule, {}, m_layout.headEnd);
    line(0, m_layout.headings, {}, m_layout.headEnd);
    line(0, m_rule, {}, m_layout.headEnd);
}

void TextRegister::say(int col, const QString& text, const QByteArray& before, const QByteArray& after)
{
    headIfDue();
    m_lines.say(col, text, before, after);
}

void TextRegister::sayEndingAt(int end, const QString& text)
{
    // With end 80, a 12-column text starts at 68 and fills up to column 79.
    say(std::max(0, end - textColumns(text)), text);
}

void TextRegister::newLine()
{
    headIfDue();
    m_lines.newLine();
}

void TextRegister::rule(const QByteArray& after)
{
    say(0, m_rule, {}, after);
    newLine();
}

void TextRegister::dateLine(const QDate& day)
{
    // The day is kept across page breaks, so a new page does not repeat the date line.
    if (day == m_lastDay) return;
    m_lastDay = day;
    say(0, QStringLiteral("Date :") + dtoc(day), kBoldOn + kDoubleWidth, kBoldOff + kCondensedOff);
    newLine();
}

void TextRegister::recordDone(bool moreFollow, const QString& continued)
{
    // An open line must be ended first, or its row would be missing from the count tested next.
    if (m_lines.lineOpen()) newLine();
    if (!moreFollow || m_lines.ln() <= m_layout.rowLimit) return;
    rule();
    say(50, continued);
    // The continuation text is still open here, so its line ends with the form feed.
    m_lines.endPage();
    m_headDue = true;
}

void TextRegister::closingRule(const QByteArray& after)
{
    if (m_lines.lineOpen()) newLine();
    say(0, m_rule, {}, after);
    // No new heading is made due, so nothing should be said after this.
    m_lines.endPage();
}

} // namespace report
