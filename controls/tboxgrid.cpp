/*
 * Feeds a line edit's completer from a one-column model. The constructor wires model, completer
 * and tree popup together; init() then runs the fill hook and loads the column from the named
 * result set, so the public fields must be set before it. Typing narrows the list inside the
 * completer, and showList() opens the same popup on request.
 */
#include "tboxgrid.h"
#include "resultset.h"

#include <QCompleter>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTreeView>

tboxgrid::tboxgrid(const QString& name, QWidget* parent) : QLineEdit(parent), m_model(new QStandardItemModel(this))
{
    setObjectName(name);
    m_completer = new QCompleter(m_model, this);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setFilterMode(Qt::MatchContains);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    auto* view = new QTreeView;
    view->setRootIsDecorated(false);
    view->setHeaderHidden(false);
    view->header()->setStretchLastSection(true);
    m_completer->setPopup(view);
    setCompleter(m_completer);
}

void tboxgrid::init()
{
    if (onInitproc) onInitproc();
    // clear() drops the heading along with the rows, so the heading is set again before loading.
    m_model->clear();
    m_model->setHorizontalHeaderLabels({colhdng});
    const QString field = returnfield.isEmpty() ? srchfield : returnfield;
    if (ResultSet* r = rs(aliasname)) {
        const int col = r->columnIndex(field);
        if (col >= 0)
            r->forEachRow({col}, [this](const QVariantList& v) {
                const QString s = v.value(0).toString().trimmed();
                if (!s.isEmpty()) m_model->appendRow(new QStandardItem(s));
            });
    }
    auto* view = static_cast<QTreeView*>(m_completer->popup());
    // Only the first width in the comma-separated list counts: "300,80" gives a column of 300
    // pixels and a popup at least 320 wide.
    view->setColumnWidth(0, colwidths.section(u',', 0, 0).toInt());
    view->setMinimumWidth(colwidths.section(u',', 0, 0).toInt() + 20);
}

QStringList tboxgrid::listed() const
{
    QStringList out;
    for (int i = 0; i < m_model->rowCount(); ++i) out << m_model->item(i)->text();
    return out;
}

void tboxgrid::showList()
{
    m_completer->setCompletionPrefix(text().trimmed());
    m_completer->complete();
}

void tboxgrid::keyPressEvent(QKeyEvent* e)
{
    // F4 or Alt+Down drops the list down, as a combo box does.
    if (e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier))) {
        showList();
        return;
    }
    QLineEdit::keyPressEvent(e);
}
