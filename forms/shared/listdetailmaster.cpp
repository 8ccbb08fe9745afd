/*
 * Keeps the line grids of a detail panel together with the local set each one shows. Adding a grid
 * records it with its set, headings and widths; filling it looks that record up by the grid's
 * pointer, so a grid has to be added here before it can be filled. The sets live as long as the
 * list and are released by its destructor.
 */
#include "listdetailmaster.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "mygrid.h"
#include "resultset.h"

#include <QTabWidget>
#include <QVBoxLayout>

ListDetailMasterBase::ListDetailMasterBase(const MasterDef& def, QWidget* parent) : MasterListBase(def, parent) {}

ListDetailMasterBase::~ListDetailMasterBase()
{
    // The grids are child widgets and still exist here; Qt deletes them later, in the base
    // destructor.
    for (const Grid& g : std::as_const(m_grids)) local::unUSE(g.set);
}

QTabWidget* ListDetailMasterBase::addLinePages(const QString& name)
{
    auto* pages = new QTabWidget(this);
    pages->setObjectName(name);
    pages->setMinimumHeight(230);
    addDetailRow({}, pages);
    return pages;
}

mygrid* ListDetailMasterBase::addLinesGrid(QTabWidget* pages, const QString& caption, const QString& name, const QString& set, int cols,
                                           const QString& headings, const QString& widths)
{
    // The page holds the grid first; a subclass may add its figures below it.
    auto* page = new QWidget(pages);
    page->setObjectName(name + QStringLiteral("page"));
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(2, 2, 2, 2);
    auto* g = new mygrid(name, page);
    v->addWidget(g, 1);
    pages->addTab(page, caption);
    m_grids.append({g, set, {}, cols, headings, widths});
    return g;
}

bool ListDetailMasterBase::fillLines(mygrid* grid, const QString& sql)
{
    for (const Grid& g : std::as_const(m_grids)) {
        if (g.grid != grid) continue;
        Connection* c = Connection::get(ctx().compcn);
        // A failed query is reported but does not end the method: a set found under the name is
        // still bound to the grid, and false is returned at the end.
        const bool ok = c && c->query(sql, g.set) >= 0;
        if (!ok) msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
        ResultSet* r = local::find(g.set);
        if (!r) return false;
        grid->setRowSource(g.set, r->columnNames().mid(0, g.cols));
        grid->cols = g.cols;
        grid->colsheading = g.headings;
        grid->colswidth = g.widths;
        grid->my_init();
        if (r->rowCount() > 0) grid->setCurrentRow(0);
        return ok;
    }
    return false;
}

void ListDetailMasterBase::deleteOwn()
{
    if (rowCount() == 0) return;
    // The id is taken before the question opens. The list is read again whatever the answer, and
    // also after a removal that failed.
    const qint64 id = currentId();
    if (msg::confirm(master::kDeleteQuestion + currentName(), master::kConfirmTitle, true, msg::Icon::Question)) (void)removeRow(id);
    refreshList();
}
