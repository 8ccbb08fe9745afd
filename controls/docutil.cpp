#include "docutil.h"
#include "context.h"
#include "numbers.h"
#include <QWidget>
#include <algorithm>

void DmpSheet::say(int row, int col, const QString& text, const QByteArray& before, const QByteArray& after,
                   int widthFactor)
{
    QVector<Item>& items = m_rows[row];
    if (items.isEmpty()) items.reserve(8);      // a printed line holds a handful of fields
    items.append(Item{col, text, before, after, std::max(1, widthFactor)});
    m_prow = row;
}

QVector<DmpSheet::Item> DmpSheet::items(int row) const
{
    QVector<Item> v = m_rows.value(row);
    std::stable_sort(v.begin(), v.end(), [](const Item& a, const Item& b) { return a.col < b.col; });
    return v;
}

QByteArray DmpSheet::bytes() const
{
    QByteArray out;
    const int last = std::max(lastRow(), m_pageEnds.isEmpty() ? -1 : *std::max_element(m_pageEnds.cbegin(), m_pageEnds.cend()));
    auto it = m_rows.cbegin();
    for (int row = 0; row <= last; ++row) {
        if (it != m_rows.cend() && it.key() == row) {
            // Items are mostly said from left to right: sorted only when they are not.
            const QVector<Item>& said = it.value();
            const bool inOrder = std::is_sorted(said.cbegin(), said.cend(), [](const Item& a, const Item& b) { return a.col < b.col; });
            const QVector<Item> sorted = inOrder ? QVector<Item>() : items(row);
            int col = 0;
            for (const Item& i : inOrder ? said : sorted) {
                if (i.col > col) {
                    out.append(i.col - col, ' ');
                    col = i.col;
                }
                out += i.before;
                out += i.text.toLatin1();
                out += i.after;
                col += int(i.text.size()) * i.widthFactor;
            }
            ++it;
        }
        out += m_pageEnds.contains(row) ? QByteArrayLiteral("\f") : QByteArrayLiteral("\r\n");
    }
    return out;
}

int centredColumn(const QString& text, int widthFactor)
{
    const int n = int(text.size());
    return std::max(0, widthFactor > 1 ? 40 - n : 40 - n / 2);
}

void dmp_pghead(DmpSheet& s)
{
    static const QByteArray so(1, '\x0e'), dc2(1, '\x12'), boldOn("\x1b" "E"), boldOff("\x1b" "F");
    const Context& c = ctx();
    const int r = s.prow();
    s.pg += 1;
    s.ln = r;
    s.newpg = false;
    s.say(r, 72, QStringLiteral("Page:") + QString::number(s.pg).rightJustified(4, u' '));
    const QString name = c.compname.trimmed();
    // Double width: the name spans 2n columns from 40 - n, centred on column 40.
    s.say(r, centredColumn(name, 2), name, so + boldOn, boldOff + dc2, 2);
    const QString add1 = c.compadd1.trimmed();
    s.say(r + 1, centredColumn(add1), add1);
    s.say(r + 1, 78 - int(c.hdng2.size()), c.hdng2, boldOn, boldOff);
    int row = r + 3;
    for (const QString& line : {c.compadd2.trimmed(), c.compcity.trimmed()}) {
        if (line.isEmpty()) continue;
        s.say(row++, centredColumn(line), line);
    }
    s.say(row++, 0, c.hdng);
    s.say(row++, 0, c.hdng1);
    s.say(row++, 0, c.dash, c.cpi12.toLatin1());
    s.say(row++, 0, c.colhdng);
    s.say(row++, 0, c.dash);
    s.ln = row;
}

namespace {

// The levels between the window and the control, from the window down; Qt's own unnamed inner
// widgets (the stack of a tab widget, viewports) are not levels.
QVector<const QWidget*> levels(const QWidget* control)
{
    QVector<const QWidget*> v;
    for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        const QString n = w->objectName();
        if (n.isEmpty() || n.startsWith(QLatin1String("qt_"))) continue;
        v.prepend(w);
    }
    return v;
}

QString windowBaseName(const QWidget* control)
{
    const QWidget* win = control ? control->window() : nullptr;
    if (!win) return QString();
    QString n = filenm(win->objectName());
    const int dot = n.indexOf(u'.');
    return dot >= 0 ? n.left(dot) : n;
}

} // namespace

QString ObjHStr(const QWidget* control)
{
    QString path = windowBaseName(control);
    if (!control || control->isWindow()) return path;
    for (const QWidget* w : levels(control)) path += u'.' + w->objectName();
    return path;
}

QString ObjLT(const QWidget* control)
{
    if (!control) return QStringLiteral("0,0");
    const QWidget* win = control->window();
    const QPoint p = win == control ? QPoint(0, 0) : control->mapTo(win, QPoint(0, 0));
    return tin(p.x()) + u',' + tin(p.y());
}

QString ExclEsc(const QString& text)
{
    QString t = text.trimmed();
    // The ampersand first, so the entities written below stay whole.
    t.replace(u'&', QStringLiteral("&amp;"));
    t.replace(u'<', QStringLiteral("&lt;"));
    t.replace(u'>', QStringLiteral("&gt;"));
    return t;
}

Rgb getRGB(qint64 colour)
{
    Rgb c;
    c.blue = int(colour / 65536);
    qint64 rest = colour - 65536 * qint64(c.blue);
    c.green = int(rest / 256);
    c.red = int(rest - 256 * qint64(c.green));
    return c;
}

QString rgbToHex(const QString& rgb)
{
    const QStringList parts = rgb.split(u',');
    QString out = QStringLiteral("#");
    for (int i = 0; i < 3; ++i) {
        // The numeric value of the part as far as it reads as a number; the low byte is written.
        const QString p = i < parts.size() ? parts[i].trimmed() : QString();
        const qint64 v = qint64(p.toDouble());
        out += QStringLiteral("%1").arg(int(v & 0xFF), 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}
