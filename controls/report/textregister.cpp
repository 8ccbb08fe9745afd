#include "textregister.h"
#include "context.h"
#include "dates.h"
#include "decimal.h"
#include "numbers.h"

namespace report {

QString textField(const QString& text, int width)
{
    return text.left(width).leftJustified(width, u' ');
}

QString numField(const Decimal& n, int width, int decimals)
{
    return tn(n, width, decimals).trimmed().rightJustified(width, u' ');
}

void TextLines::say(int col, const QString& text, const QByteArray& before, const QByteArray& after, int widthFactor)
{
    m_sheet.say(m_sheet.ln, col, text, before, after, widthFactor);
    m_lineOpen = true;
}

void TextLines::newLine()
{
    // An empty line still takes its row: the sheet writes rows it holds nothing for as empty.
    ++m_sheet.ln;
    m_lineOpen = false;
}

void TextLines::endPage()
{
    // A finished page goes to the bytes at once, so the sheet never holds more than one page.
    m_sheet.endPage(m_sheet.ln);
    m_done += m_sheet.bytes();
    const int pg = m_sheet.pg;
    m_sheet = DmpSheet();
    m_sheet.pg = pg;
    m_lineOpen = false;
}

TextRegister::TextRegister(Layout layout) : m_layout(std::move(layout)), m_rule(m_layout.headings.size(), u'-') {}

void TextRegister::headIfDue()
{
    if (!m_headDue) return;
    m_headDue = false;
    const Context& c = ctx();
    m_lines.sheet().pg += 1;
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
    const int pageCol = m_layout.period.size() >= 70 ? int(m_layout.period.size()) + 1 : 70;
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
    if (day == m_lastDay) return;
    m_lastDay = day;
    say(0, QStringLiteral("Date :") + dtoc(day), kBoldOn + kDoubleWidth, kBoldOff + kCondensedOff);
    newLine();
}

void TextRegister::recordDone(bool moreFollow, const QString& continued)
{
    if (m_lines.lineOpen()) newLine();
    if (!moreFollow || m_lines.ln() <= m_layout.rowLimit) return;
    rule();
    say(50, continued);
    m_lines.endPage();
    m_headDue = true;
}

void TextRegister::closingRule(const QByteArray& after)
{
    if (m_lines.lineOpen()) newLine();
    say(0, m_rule, {}, after);
    m_lines.endPage();
}

} // namespace report
