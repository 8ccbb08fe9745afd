/*
 * Keeps the value and caption labels of a screen's pages in two hashes under the same field name,
 * so the screen reads and writes them by name. add() places labels on a page's grid, put() writes
 * single values, and a Fill around a series of puts empties what the series left out.
 */
#include "fieldboard.h"

#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVariant>

QWidget* FieldBoard::addPage(QTabWidget* tabs, const QString& caption)
{
    auto* w = new QWidget;
    new QGridLayout(w);
    tabs->addTab(w, caption);
    return w;
}

QLabel* FieldBoard::add(QWidget* page, const QString& name, const QString& captionText, int pairs)
{
    auto* g = static_cast<QGridLayout*>(page->layout());
    const int n = page->property("fieldsPlaced").toInt();
    // Placement is remembered on the page itself, so one board can serve several pages. An empty
    // grid already reports one row, so fields start at row 1 there; with two pairs a row, the
    // fourth field (n = 3) lands in row 2, column 2. `pairs` must stay the same for all fields of
    // a page, or cells collide.
    if (n == 0) page->setProperty("firstFieldRow", g->rowCount());
    page->setProperty("fieldsPlaced", n + 1);
    const int row = page->property("firstFieldRow").toInt() + n / pairs, col = (n % pairs) * 2;
    auto* value = new QLabel(page);
    value->setObjectName(name);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (!captionText.isEmpty()) {
        auto* cap = new QLabel(captionText, page);
        cap->setObjectName(name + QStringLiteral("Caption"));
        m_captions.insert(name, cap);
        g->addWidget(cap, row, col);
        g->addWidget(value, row, col + 1);
    } else {
        g->addWidget(value, row, col, 1, 2);
    }
    m_fields.insert(name, value);
    return value;
}

void FieldBoard::put(const QString& name, const QString& value)
{
    if (m_filling) m_unfilled.remove(name);
    // The same text leaves the label as it is.
    if (QLabel* l = m_fields.value(name)) l->setText(value);
}

QString FieldBoard::text(const QString& name) const
{
    if (QLabel* l = m_fields.value(name)) return l->text();
    // 7 is the length of "Caption": "cityCaption" looks up the caption of "city". A value field of
    // that full name is found first.
    if (name.endsWith(QLatin1String("Caption")))
        if (QLabel* c = m_captions.value(name.left(name.size() - 7))) return c->text();
    return {};
}

bool FieldBoard::shown(const QString& name) const
{
    if (QLabel* l = m_fields.value(name)) return !l->isHidden();
    if (name.endsWith(QLatin1String("Caption")))
        if (QLabel* c = m_captions.value(name.left(name.size() - 7))) return !c->isHidden();
    return false;
}

void FieldBoard::setShown(const QString& name, bool on)
{
    if (QLabel* l = m_fields.value(name)) l->setVisible(on);
    if (QLabel* c = m_captions.value(name)) c->setVisible(on);
}

void FieldBoard::setCaption(const QString& name, const QString& captionText)
{
    if (QLabel* c = m_captions.value(name)) c->setText(captionText);
}

void FieldBoard::clear(const QStringList& keep)
{
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it)
        // An empty text, not QLabel::clear(): that drops the selectable label's text control,
        // which the next value then builds anew, most of the cost of showing a voucher.
        if (!keep.contains(it.key())) it.value()->setText(QString());
}

FieldBoard::Fill::Fill(FieldBoard& board, const QStringList& keep) : m_board(board)
{
    // The board has a single set and flag, so only one Fill may live at a time; a nested one would
    // reset the outer one's list.
    m_board.m_unfilled.clear();
    for (auto it = m_board.m_fields.cbegin(); it != m_board.m_fields.cend(); ++it)
        if (!keep.contains(it.key())) m_board.m_unfilled.insert(it.key());
    m_board.m_filling = true;
}

FieldBoard::Fill::~Fill()
{
    m_board.m_filling = false;
    for (const QString& name : std::as_const(m_board.m_unfilled))
        if (QLabel* l = m_board.m_fields.value(name)) l->setText(QString());   // as clear() empties it
    m_board.m_unfilled.clear();
}
