/*
 * The common base of screens that tick pending challans in a list. A derived screen gives the
 * names of three local tables, makes chitdesp, then calls readPending() and listChallans() in that
 * order when its view is built on the challans' table. F6 and Space are handled here, and Space
 * ends in the derived tick(). chitdesp starts null and is used unchecked, so it must exist before
 * the list is filled or a key arrives.
 */
#include "challanticks.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "resultset.h"

#include <QKeyEvent>

ChallanTickScreen::ChallanTickScreen(QWidget* parent, const QString& challans, const QString& parties, const QString& view)
    : QDialog(parent), m_challans(challans), m_parties(parties), m_view(view)
{
}

ChallanTickScreen::~ChallanTickScreen() { dropTables(); }

void ChallanTickScreen::dropTables()
{
    for (const QString& n : {m_challans, m_parties, m_view}) local::unUSE(n);
}

void ChallanTickScreen::readPending(const QString& sql)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->query(sql, m_challans) < 0) {
        if (c) msg::serverError(c->lastError());
        local::unUSE(m_challans);
        // The same query with LIMIT 0 brings no rows but does bring the columns, so later selects
        // over this table still find their fields. The statement passed in must therefore not end
        // in a LIMIT of its own.
        if (c) (void)c->query(sql + QStringLiteral(" LIMIT 0"), m_challans);
    }
}

int ChallanTickScreen::listChallans(const QString& sql, const QList<int>& widths)
{
    if (!local::selectInto(sql, m_view))
        local::create(m_view, {{QStringLiteral("psno"), Kind::Text, 30, 0},
                               {QStringLiteral("tik"), Kind::Text, 1, 0},
                               {QStringLiteral("uid"), Kind::Integer, 10, 0}});
    lst* l = chitdesp->list1();
    l->setRowSource(m_view, {QStringLiteral("psno"), QStringLiteral("shown"), QStringLiteral("netamt"), QStringLiteral("tik")});
    l->setListColumnCount(4);
    l->setColumnWidths(widths);
    l->requery();
    const int rows = listedCount();
    if (rows > 0) l->setCurrentRow(0);
    return rows;
}

int ChallanTickScreen::listedCount() const
{
    ResultSet* v = rs(m_view);
    return v ? v->rowCount() : 0;
}

void ChallanTickScreen::cmdExit()
{
    dropTables();
    // Calls the base class's reject directly, because this class's own reject() leads back to
    // cmdExit() and would recurse.
    QDialog::reject();
}

void ChallanTickScreen::reject() { cmdExit(); }

void ChallanTickScreen::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F6 && e->modifiers() == Qt::NoModifier) {
        chitdesp->list1()->setFocus();
        // Stepping in with F6 starts at the first row again, wherever the list stood before.
        if (listedCount() > 0) chitdesp->list1()->setCurrentRow(0);
        return;
    }
    QDialog::keyPressEvent(e);
}

bool ChallanTickScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == chitdesp->list1() && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier) {
            tick(chitdesp->list1()->currentRow());
            // Returning true keeps the space from the list widget, which would otherwise handle
            // the key itself as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
