/*
 * Lets the user pick one branch or all of them and hands the choice to the report settings in
 * ctx(). The drop-down is filled from result set mbrnch in record order, so item i stands for
 * record i + 1, and choose keeps the record pointer in step with the selection. The constructor
 * loads the list first and then selects the working branch; copyToReport reads the final choice.
 */
#include "branchselect.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "resultset.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

branchselect::branchselect(const QString& name, QWidget* parent) : QFrame(parent)
{
    setObjectName(name);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(8, 6, 8, 6);
    lay->setSpacing(4);
    auto* opts = new QHBoxLayout;
    m_group = new QButtonGroup(this);
    m_group->setObjectName(QStringLiteral("branch"));
    m_wise = new QRadioButton(QStringLiteral("Branch Wise"), this);
    m_wise->setObjectName(QStringLiteral("option1"));
    m_all = new QRadioButton(QStringLiteral("All Branches"), this);
    m_all->setObjectName(QStringLiteral("option2"));
    m_group->addButton(m_wise, 1);
    m_group->addButton(m_all, 2);
    m_wise->setChecked(true);
    opts->addWidget(m_wise);
    opts->addWidget(m_all);
    opts->addStretch();
    lay->addLayout(opts);
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("branchlist"));
    m_list->setEditable(false);
    m_list->setMinimumWidth(180);
    m_list->installEventFilter(this);
    lay->addWidget(m_list);
    // Both signals are needed: activated also fires when the user picks the current item again,
    // which puts the record pointer back if something else moved it, while currentIndexChanged
    // covers changes made by code.
    connect(m_list, &QComboBox::activated, this, &branchselect::choose);
    connect(m_list, &QComboBox::currentIndexChanged, this, &branchselect::choose);
    load();
    refreshControl();
}

branchselect::~branchselect() { unUSE(QStringLiteral("mbrnch")); }

void branchselect::load()
{
    // Adding the first item to an empty combo box selects it, which would call choose in the
    // middle of the walk over the records.
    m_list->blockSignals(true);
    m_list->clear();
    Connection* c = Connection::get(ctx().compcn);
    if (c && c->query(QStringLiteral("SELECT name, id FROM mbrnch ORDER BY name"), QStringLiteral("mbrnch")) > 0) {
        if (ResultSet* r = rs(QStringLiteral("mbrnch"))) {
            // The drop-down keeps its own copy, so another reader of mbrnch cannot move it.
            for (int rec = 1; rec <= r->rowCount(); ++rec) {
                r->go(rec);
                QString n = r->text(QStringLiteral("name"));
                while (n.endsWith(u' ')) n.chop(1);
                // The id travels as item data; refreshControl searches by it and getbranchcode
                // returns it.
                m_list->addItem(n, r->integer(QStringLiteral("id")));
            }
            r->go(1);
        }
    } else if (c) {
        msg::serverError(c->lastError());
    }
    m_list->blockSignals(false);
}

void branchselect::choose(int index)
{
    // Index 2 moves to record 3; index -1, no selection, leaves the pointer where it is.
    if (ResultSet* r = rs(QStringLiteral("mbrnch")); r && index >= 0) r->go(index + 1);
}

int branchselect::branch() const { return m_group->checkedId() == 2 ? 2 : 1; }

void branchselect::setBranch(int value) { (value == 2 ? m_all : m_wise)->setChecked(true); }

qlonglong branchselect::getbranchcode()
{
    const int i = m_list->currentIndex();
    // Set before the return for all branches, so the name is then that of the branch still
    // selected in the list. With nothing selected the name is empty and the code 0.
    branchname = i >= 0 ? m_list->itemText(i) : QString();
    if (branch() == 2) return -99;
    return i >= 0 ? m_list->itemData(i).toLongLong() : 0;
}

void branchselect::refreshControl()
{
    const qlonglong working = ctx().branchcode.trimmed().toLongLong();
    int i = m_list->findData(working);
    // A working branch that is not in the list falls back to the first one; an empty list keeps
    // -1.
    if (i < 0 && m_list->count() > 0) i = 0;
    m_list->setCurrentIndex(i);
    // Called directly because setCurrentIndex emits nothing when the index stays the same.
    choose(i);
}

void branchselect::copyToReport()
{
    ctx().rpt_branchwise = branch();
    // Has to come before the next line, since getbranchcode is what sets branchname.
    ctx().rpt_branchcode = getbranchcode();
    ctx().rpt_branchname = branchname;
}

bool branchselect::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_list) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
                // A plain Enter moves on like Tab. The Tab sent here passes this filter again and
                // falls through to the drop-down's own handling.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QApplication::sendEvent(m_list, &tab);
                return true;
            }
        } else if (e->type() == QEvent::FocusIn) {
            auto* f = static_cast<QFocusEvent*>(e);
            // A mouse click is left out because it opens the list by itself. The pop-up waits
            // until the focus event is over, and the focus is tested again as it may have moved on
            // by then.
            const Qt::FocusReason r = f->reason();
            // Opens by itself when reached from the keyboard.
            if ((r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::ShortcutFocusReason)
                && m_list->isVisible() && m_list->count() > 0)
                QTimer::singleShot(0, m_list, [l = m_list] { if (l->hasFocus()) l->showPopup(); });
        }
    }
    return QFrame::eventFilter(o, e);
}
