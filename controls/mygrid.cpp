#include "mygrid.h"
#include "resultset.h"
#include "rowsource.h"
#include <QHeaderView>
#include <QKeyEvent>

mygrid::mygrid(const QString& name, QWidget* parent) : QTableView(parent), m_model(new RowSourceModel(this))
{
    setObjectName(name);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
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
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& cur) {
        if (ResultSet* r = rs(m_model->alias()); r && cur.isValid()) r->go(cur.row() + 1);
        emit rowChanged(cur.row());
    });
}

void mygrid::setRowSource(const QString& alias, const QStringList& fields)
{
    m_model->setSource(alias, fields);
    if (m_applied) my_init();
}

void mygrid::requery()
{
    int keep = currentRow();
    if (ResultSet* r = rs(m_model->alias())) keep = r->recno() - 1;
    m_model->reload();
    if (m_applied) applyWidths();
    if (keep >= 0 && keep < m_model->rowCount()) setCurrentRow(keep);
}

QList<int> mygrid::columnWidths(const QString& colswidth, int cols, int gridWidth)
{
    QList<int> w;
    const QStringList parts = colswidth.split(u',');
    for (int i = 0; i < cols; ++i)
        w << (i < parts.size() ? parts[i].trimmed().toInt() : 0);
    const int usable = gridWidth - 34;
    int total = 0;
    for (int v : w) total += v;
    if (!w.isEmpty() && total < usable) w.last() += usable - total - 8;
    for (int& v : w) v = std::max(v, 0);
    return w;
}

void mygrid::my_init()
{
    if (cols < 1) return;
    m_applied = true;
    QStringList heads;
    const QStringList parts = colsheading.split(u',');
    for (int i = 0; i < cols; ++i) heads << (i < parts.size() ? parts[i].trimmed() : QString());
    m_model->setColumnLimit(cols);
    m_model->setHeadings(heads);
    applyWidths();
}

void mygrid::applyWidths()
{
    const QList<int> w = columnWidths(colswidth, cols, width());
    for (int i = 0; i < w.size(); ++i) setColumnWidth(i, w[i]);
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
    if (row >= 0 && row < m_model->rowCount()) setCurrentIndex(m_model->index(row, 0));
}
