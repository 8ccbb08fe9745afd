/*
 * Shows the rows of a local result set in a table and, when made editable, leads the keyboard from
 * one enterable cell to the next. RowSourceModel reads and writes the set under an alias; the grid
 * keeps the set's current record in step with its own current row, and lays out columns from the
 * comma lists once my_init has set m_applied. An edit runs from the delegate's editor through the
 * model, which reports it as edited or refused, and closeEditor then moves on or stays according
 * to m_refused.
 */
#include "mygrid.h"
#include "resultset.h"
#include "rowsource.h"
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

namespace {

// Editors keep typing inside what the column can hold; button columns are drawn as buttons.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(mygrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* e = new QLineEdit(parent);
        e->setFrame(false);
        e->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) | Qt::AlignVCenter);
        Q_UNUSED(option);
        const RowSourceModel* m = m_grid->rowModel();
        // The set may not be open under the alias; the editor then has no limits.
        if (const ResultSet* r = rs(m->alias())) {
            // Grid columns and set columns can be in a different order, so the number is
            // translated; a negative one has no set column behind it.
            const int c = m->sourceColumn(index.column());
            if (c >= 0) {
                const Column& col = r->columns()[c];
                if (col.kind == Kind::Text && col.len > 0) e->setMaxLength(col.len);
                // Limits the shape of what is typed: with 2 decimals "-12.34" passes and a third
                // decimal cannot be entered. All parts are optional, so an empty text or a lone
                // "-" passes too, and the bounds of setColumnRange play no part here.
                QString re;
                if (col.kind == Kind::Number)
                    re = col.dec > 0 ? QStringLiteral("-?\\d*(\\.\\d{0,%1})?").arg(col.dec) : QStringLiteral("-?\\d*");
                else if (col.kind == Kind::Integer)
                    re = QStringLiteral("-?\\d*");
                // QLineEdit does not own its validator, so the editor is made its parent and
                // deletes it.
                if (!re.isEmpty()) e->setValidator(new QRegularExpressionValidator(QRegularExpression(re), e));
            }
        }
        return e;
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!m_grid->rowModel()->isButtonColumn(index.column())) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        QStyleOptionButton b;
        b.rect = option.rect.adjusted(1, 1, -1, -1);
        b.text = index.data().toString();
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        if (option.state & QStyle::State_HasFocus) b.state |= QStyle::State_HasFocus;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &b, p, option.widget);
    }

    bool editorEvent(QEvent* ev, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        if (m_grid->rowModel()->isButtonColumn(index.column()) && ev->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton) {
            emit m_grid->buttonClicked(index.row(), index.column());
            // Reporting the event as handled keeps the base delegate from acting on the same
            // click.
            return true;
        }
        return QStyledItemDelegate::editorEvent(ev, model, option, index);
    }

private:
    mygrid* m_grid;
};

} // namespace

mygrid::mygrid(const QString& name, QWidget* parent) : QTableView(parent), m_model(new RowSourceModel(this))
{
    setObjectName(name);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid starts read-only; setEditable switches the triggers on.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setFixedHeight(17);
    horizontalHeader()->setStretchLastSection(false);
    // The current row keeps its highlight when the grid loses the focus.
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);
    // The selection model came with setModel above; setting another model would replace it and
    // drop this connection and the next. Grid rows count from 0 and records from 1, so row 0 goes
    // to record 1. The set moves before rowChanged is emitted, so listeners find it on the new
    // row. With no current row the set stays put and the signal carries -1.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& cur) {
        if (ResultSet* r = rs(m_model->alias()); r && cur.isValid()) r->go(cur.row() + 1);
        emit rowChanged(cur.row());
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& cur) {
        if (cur.isValid()) emit cellMoved(cur.row(), cur.column());
    });
    setItemDelegate(new GridDelegate(this));
    // The editor's data is committed before it closes, so the flag set by these two handlers is
    // ready when closeEditor reads it.
    connect(m_model, &RowSourceModel::cellEdited, this, [this](int row, int col) {
        m_refused = false;
        emit cellEdited(row, col);
    });
    connect(m_model, &RowSourceModel::editRefused, this, [this] { m_refused = true; });
}

void mygrid::setEditable(bool on)
{
    m_model->setEditable(on);
    setSelectionBehavior(on ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    setEditTriggers(on ? QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                       : QAbstractItemView::NoEditTriggers);
    // Without this Qt uses Tab to move the focus to another widget, and keyPressEvent would not
    // see it.
    setTabKeyNavigation(on);
}

bool mygrid::editable() const { return m_model->editable(); }

void mygrid::setColumnReadOnly(int col, bool readOnly) { m_model->setColumnReadOnly(col, readOnly); }

void mygrid::setColumnRange(int col, const Decimal& min, const Decimal& max) { m_model->setColumnRange(col, min, max); }

void mygrid::setButtonColumn(int col, const QString& caption)
{
    m_model->setButtonColumn(col, caption);
    viewport()->update();
}

int mygrid::currentColumn() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

void mygrid::setCurrentCell(int row, int col)
{
    if (row >= 0 && row < m_model->rowCount() && col >= 0 && col < m_model->columnCount())
        setCurrentIndex(m_model->index(row, col));
}

bool mygrid::stopsAt(int col) const { return m_model->isEditableColumn(col) || m_model->isButtonColumn(col); }

void mygrid::moveNext()
{
    // Taken before lastColumnEntered is emitted, so the next row counts from the one being left,
    // even if a listener moves the current row.
    const int row = currentRow(), col = currentColumn();
    if (row < 0) return;
    for (int c = col + 1; c < m_model->columnCount(); ++c)
        if (stopsAt(c)) return setCurrentCell(row, c);
    emit lastColumnEntered(row);
    // The hook may have changed the rows (a line saved, the grid refilled).
    int next = row + 1;
    if (next >= m_model->rowCount()) {
        // Past the last row the move ends here unless appending is allowed and succeeds; a
        // negative result from appendRow means no row was added.
        if (!m_allowAppend || m_model->appendRow() < 0) return;
        next = m_model->rowCount() - 1;
    }
    // With columns 1 and 3 enterable, leaving column 3 of row 2 lands on column 1 of row 3.
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (stopsAt(c)) return setCurrentCell(next, c);
}

void mygrid::movePrevious()
{
    const int row = currentRow(), col = currentColumn();
    if (row < 0) return;
    for (int c = col - 1; c >= 0; --c)
        if (stopsAt(c)) return setCurrentCell(row, c);
    // Going back from the first enterable cell of the first row does nothing; backward moves emit
    // no lastColumnEntered and add no rows.
    if (row == 0) return;
    for (int c = m_model->columnCount() - 1; c >= 0; --c)
        if (stopsAt(c)) return setCurrentCell(row - 1, c);
}

void mygrid::keyPressEvent(QKeyEvent* e)
{
    // A read-only grid, an open editor and Ctrl or Alt combinations keep the standard table keys.
    if (!editable() || state() == QAbstractItemView::EditingState || e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QTableView::keyPressEvent(e);
        return;
    }
    const int row = currentRow(), col = currentColumn();
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (row >= 0 && m_model->isButtonColumn(col)) {
            emit buttonClicked(row, col);
            return;
        }
        // Space presses a button column but does not move on; in other cells it is left to
        // QTableView.
        if (e->key() == Qt::Key_Space) break;
        moveNext();
        return;
    case Qt::Key_Tab:
        moveNext();
        return;
    case Qt::Key_Backtab:
        movePrevious();
        return;
    default: break;
    }
    QTableView::keyPressEvent(e);
}

void mygrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter (SubmitModelCache) and Tab end the edit and move on; a refused edit stays put so the
    // cell can be typed again.
    const bool next = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::SubmitModelCache;
    const bool previous = hint == QAbstractItemDelegate::EditPreviousItem;
    // The base class gets NoHint for a move, since it would step to a neighbouring cell by its own
    // rule, read-only ones included; moveNext and movePrevious choose the cell instead. Other
    // hints, such as the one for Esc, pass unchanged.
    QTableView::closeEditor(editor, next || previous ? QAbstractItemDelegate::NoHint : hint);
    if (m_refused) {
        // Cleared at once, so that one refusal holds back one move and not the next edit's.
        m_refused = false;
        return;
    }
    if (next) moveNext();
    else if (previous) movePrevious();
}

void mygrid::setRowSource(const QString& alias, const QStringList& fields)
{
    m_model->setSource(alias, fields);
    // Before my_init has run, the columns stay as the model gives them.
    if (m_applied) applyColumns(true);
}

void mygrid::showRows(const QString& alias)
{
    const bool first = !m_applied;
    setRowSource(alias);
    // On later calls setRowSource has already applied the columns. With cols below 1 my_init
    // leaves m_applied false, so the next call tries again.
    if (first) my_init();
}

void mygrid::requery()
{
    // Asked while a typed cell is being written (a screen's check of the cell rewrites its rows):
    // a reset would take the editor, and with it the keyboard, from under the grid.
    if (editing() && m_model->refreshTexts()) return;
    // Noted before the reload, because a model reset clears the current index. The set's own
    // record wins over the grid's row: record 3 gives row 2. If the set has shrunk below that row,
    // no row is made current.
    int keep = currentRow();
    if (ResultSet* r = rs(m_model->alias())) keep = r->recno() - 1;
    reloadRows();
    if (keep >= 0 && keep < m_model->rowCount()) setCurrentRow(keep);
}

void mygrid::reloadRows()
{
    m_model->reload();
    if (m_applied) applyWidths();
}

QList<int> mygrid::columnWidths(const QString& colswidth, int cols, int gridWidth)
{
    QList<int> w;
    const QStringList parts = colswidth.split(u',');
    // An entry that is missing or not a number gives width 0.
    for (int i = 0; i < cols; ++i)
        w << (i < parts.size() ? parts[i].trimmed().toInt() : 0);
    const int usable = gridWidth - 34;
    int total = 0;
    for (int v : w) total += v;
    // For "50,100,80" in a grid 400 wide, usable is 366 and the total 230, so the last column
    // grows by 366 - 230 - 8 = 128 to 208. A total that reaches usable leaves the widths as given.
    if (!w.isEmpty() && total < usable) w.last() += usable - total - 8;
    // The 8 pixels can push the last column below zero: a total of 362 with a last width of 0
    // gives -4, which becomes 0.
    for (int& v : w) v = std::max(v, 0);
    return w;
}

void mygrid::my_init()
{
    // Leaves m_applied false too, so later reads and resizes do not touch the widths.
    if (cols < 1) return;
    m_applied = true;
    applyColumns(false);
}

void mygrid::applyColumns(bool justRead)
{
    if (cols < 1) return;
    QStringList heads;
    const QStringList parts = colsheading.split(u',');
    for (int i = 0; i < cols; ++i) heads << (i < parts.size() ? parts[i].trimmed() : QString());
    // The column count is set before the widths, which need the columns to exist. After a fresh
    // read with the same count it is skipped, saving a second reset.
    if (!justRead || m_model->columnLimit() != cols) m_model->setColumnLimit(cols);
    m_model->setHeadings(heads);
    applyWidths();
}

void mygrid::applyWidths()
{
    const QList<int> w = columnWidths(colswidth, cols, width());
    // A grid filled again keeps its widths: only a changed one is set.
    for (int i = 0; i < w.size(); ++i)
        if (columnWidth(i) != w[i]) setColumnWidth(i, w[i]);
}

void mygrid::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    // A grid in a layout learns its width late: the last column follows it.
    if (m_applied) applyWidths();
}

int mygrid::currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

void mygrid::setCurrentRow(int row)
{
    // A row out of range is ignored. The current cell goes to column 0, so an editable grid that
    // requery has reloaded is back at its first column.
    if (row >= 0 && row < m_model->rowCount()) setCurrentIndex(m_model->index(row, 0));
}
