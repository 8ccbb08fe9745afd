/*
 * Lists the companies of the current mode and type, and opens the add/edit screen for a new one or
 * for the selected one. The list is read into a named result set, which also supplies the selected
 * company's code. Buttons and function keys lead to the same methods, and the list is read again
 * after each visit to the add/edit screen and after each change of mode.
 */
#include "compsetup.h"
#include "clist.h"
#include "compaddedit.h"
#include "connection.h"
#include "context.h"
#include "lbl.h"
#include "resultset.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {
const QString kList = QStringLiteral("compsetuplst");
}

compsetup::compsetup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("compsetup"));
    setWindowTitle(QStringLiteral("COMPANY SETUP"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    auto* top = new QVBoxLayout(this);
    auto* heading = new lbl(QStringLiteral("Label1"), this, QStringLiteral("COMPANY SETUP"));
    QFont f = heading->font();
    f.setPointSize(16);
    f.setBold(true);
    heading->setFont(f);
    top->addWidget(heading);
    m_list = new clist(QStringLiteral("Clist1"), this);
    m_list->setTitle(QStringLiteral("Company List"));
    m_list->setColnos(4);
    m_list->setColwdth(QStringLiteral("250,250,100,100"));
    m_list->setColhdng(QStringLiteral("name,display name,code,Bkp Short Name"));
    top->addWidget(m_list, 1);
    m_hidden = new lbl(QStringLiteral("lblHidden"), this, QStringLiteral("Hidden Company Creation"));
    top->addWidget(m_hidden);
    auto* row = new QHBoxLayout;
    m_add = new btn(QStringLiteral("cmdAdd"), this, QStringLiteral("&Add (F2)"));
    m_edit = new btn(QStringLiteral("cmdEdit"), this, QStringLiteral("&Edit (F3)"));
    m_exit = new btn(QStringLiteral("cmdExit"), this, QStringLiteral("E&xit"));
    row->addStretch();
    for (btn* b : {m_add, m_edit, m_exit}) row->addWidget(b);
    top->addLayout(row);
    connect(m_add, &QPushButton::clicked, this, [this] { add(); });
    connect(m_edit, &QPushButton::clicked, this, [this] { edit(); });
    connect(m_exit, &QPushButton::clicked, this, [this] { reject(); });
    setWindowState(Qt::WindowFullScreen);
    load();
}

// Mode and type come from the shared context at each call, so a change there shows after the next
// load.
void compsetup::load()
{
    const Context& c = ctx();
    Connection* sys = Connection::get(c.softcon);
    // The column order has to match the headings and widths set in the constructor.
    const QString sql = QStringLiteral("select NAME,scrname,CODE,bkpnm from COMPANY where cmpmode=%1 and cmptype=%2 order by name")
                            .arg(QString::number(c.compmode), QString::number(c.cmptype));
    // A failed read leaves an empty list with the same columns.
    if (!sys || sys->query(sql, kList) < 0)
        local::create(kList, {{QStringLiteral("NAME"), Kind::Text, 80, 0}, {QStringLiteral("scrname"), Kind::Text, 50, 0},
                              {QStringLiteral("CODE"), Kind::Text, 20, 0}, {QStringLiteral("bkpnm"), Kind::Text, 10, 0}});
    m_list->list1()->setRowSource(kList);
    m_list->list1()->requery();
    if (rs(kList)->rowCount() > 0) m_list->list1()->setCurrentRow(0);
    m_hidden->setVisible(c.compmode == 2);
}

// Empty when no valid row is current; the +1 goes from the grid's count from 0 to the result set's
// from 1.
QString compsetup::currentCode() const
{
    ResultSet* r = rs(kList);
    const int row = m_list->list1()->currentRow();
    if (!r || row < 0 || row >= r->rowCount()) return QString();
    return r->valueAt(row + 1, QStringLiteral("CODE")).toString().trimmed();
}

void compsetup::openAddEdit(bool addmode, const QString& code)
{
    compaddedit screen(addmode, code, this);
    screen.exec();
    // Reads again even after a cancel, because Ctrl+F12 in the add/edit screen may have changed
    // the mode this list is filtered by.
    load();
}

void compsetup::add() { openAddEdit(true, QString()); }
void compsetup::edit() { openAddEdit(false, currentCode()); }

void compsetup::toggleHidden()
{
    Context& c = ctx();
    // Any value other than 1 goes back to 1.
    c.compmode = c.compmode == 1 ? 2 : 1;
    load();
}

void compsetup::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F2: add(); return;
    case Qt::Key_F3: edit(); return;
    // F4 is swallowed: it does nothing here and doesn't reach QDialog.
    case Qt::Key_F4: return;
    case Qt::Key_Escape: reject(); return;
    case Qt::Key_F12:
        if (e->modifiers() & Qt::ControlModifier) {
            toggleHidden();
            return;
        }
        // F12 without Ctrl leaves the switch and gets QDialog's handling.
        break;
    default: break;
    }
    QDialog::keyPressEvent(e);
}
