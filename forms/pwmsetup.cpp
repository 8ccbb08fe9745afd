/*
 * Shows the users from a local result set, kUserListAlias, which supplies the name, flag and code
 * of the chosen row. refreshList() rebuilds that set from unames and restores the choice, and
 * showChosen() copies the current row into the read-only boxes. Commands that open another screen
 * first put the mode or the user into the shared hand-over record, because the opened screen reads
 * it when built. List rows count from 0 and result set rows from 1, so each step between them adds
 * or subtracts one.
 */
#include "pwmsetup.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "handover.h"
#include "lbl.h"
#include "msg.h"
#include "resultset.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

pwmsetup::pwmsetup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("pwmsetup"));
    setWindowTitle(QStringLiteral("USER SETUP"));
    plainModalScreen(this);

    m_list = new clist(QStringLiteral("clist1"), this);
    m_list->setTitle(QStringLiteral("User List"));
    m_list->setColnos(2);
    m_list->setColwdth(QStringLiteral("210,90"));
    m_list->setColhdng(QStringLiteral("User Name,Supervisor"));
    m_list->setMinimumSize(330, 260);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txtname"));
    m_name->setReadOnly(true);
    m_super = new QComboBox(this);
    m_super->setObjectName(QStringLiteral("cmbsuper"));
    m_super->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
    m_super->setEnabled(false);

    auto* fields = new QGridLayout;
    fields->setVerticalSpacing(8);
    fields->addWidget(new lbl(QStringLiteral("lblname"), this, QStringLiteral("User Name")), 0, 0);
    fields->addWidget(m_name, 0, 1);
    fields->addWidget(new lbl(QStringLiteral("lblsuper"), this, QStringLiteral("Supervisor")), 1, 0);
    fields->addWidget(m_super, 1, 1);
    fields->setColumnMinimumWidth(1, 200);

    auto* add = new btn(QStringLiteral("cmdadd"), this, QStringLiteral("Add (F2)"));
    auto* edit = new btn(QStringLiteral("cmdedit"), this, QStringLiteral("Edit (F3)"));
    auto* del = new btn(QStringLiteral("cmddel"), this, QStringLiteral("Delete (F4)"));
    auto* security = new btn(QStringLiteral("cmdsecurity"), this, QStringLiteral("&Security Setting"));
    auto* exit = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));
    auto* buttons = new QVBoxLayout;
    for (btn* b : {add, edit, del, security, exit}) {
        b->setMinimumWidth(150);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addSpacing(14);
    right->addLayout(buttons);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(14, 12, 14, 14);
    body->setSpacing(18);
    body->addWidget(m_list, 1);
    body->addLayout(right);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(1, 1, 1, 1);
    main->setSpacing(0);
    main->addWidget(screenHeading(QStringLiteral("USER SETUP"), this));
    main->addLayout(body);

    connect(add, &QPushButton::clicked, this, [this] { addUser(); });
    connect(edit, &QPushButton::clicked, this, [this] { editUser(); });
    connect(del, &QPushButton::clicked, this, [this] { deleteUser(); });
    connect(security, &QPushButton::clicked, this, [this] { securitySetting(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    // Shortcuts rather than key handlers, so that program-wide hot keys leave these keys alone.
    const std::pair<Qt::Key, void (pwmsetup::*)()> keys[] = {
        {Qt::Key_F2, &pwmsetup::addUser}, {Qt::Key_F3, &pwmsetup::editUser}};
    for (const auto& [key, fn] : keys)
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, fn);
    // F4 has its own connection because deleteUser() returns bool and does not fit the void member
    // pointers in the table above.
    connect(new QShortcut(QKeySequence(Qt::Key_F4), this), &QShortcut::activated, this, [this] { deleteUser(); });
    // Covers choices made in the list itself; code that sets the row calls showChosen() on its
    // own.
    connect(m_list->list1(), &lst::interactiveChange, this, [this] { showChosen(); });

    refreshList();
}

pwmsetup::~pwmsetup()
{
    // The set is kept under an alias and not owned by the dialog, so it has to be released here.
    unUSE(kUserListAlias);
}

void pwmsetup::refreshList()
{
    // Read before the query, because the query replaces the set that chosenCode() looks into.
    const QString keep = chosenCode();
    Connection* c = Connection::get(ctx().compcn);
    // The flag is read twice: super is the text for the list, supervisor the number the code
    // tests. Only 1 gives YES; 0 or NULL gives NO. Sorting by code as well keeps users of the same
    // name in a steady order.
    const QString sql = QStringLiteral(
        "SELECT name, IF(supervisor = 1, 'YES', 'NO') AS super, code, CAST(supervisor AS SIGNED) AS supervisor "
        "FROM unames ORDER BY name, code");
    // Without a connection, or after a failed query, an empty set with the same columns takes the
    // place of the result, so the list and the methods that read the set carry on with no rows.
    if (!c || c->query(sql, kUserListAlias) < 0) {
        if (c) msg::serverError(c->lastError());
        local::create(kUserListAlias, {{QStringLiteral("name"), Kind::Text, 15},
                                       {QStringLiteral("super"), Kind::Text, 3},
                                       {QStringLiteral("code"), Kind::Text, 6},
                                       {QStringLiteral("supervisor"), Kind::Integer}});
    }
    m_list->list1()->setRowSource(kUserListAlias, {QStringLiteral("name"), QStringLiteral("super")});
    m_list->list1()->requery();
    // After a delete the old code is no longer found and the choice falls back to the first row;
    // an empty list gets no choice.
    if (keep.isEmpty() || !chooseCode(keep)) {
        if (rs(kUserListAlias)->rowCount() > 0) m_list->list1()->setCurrentRow(0);
    }
    // Needed for the fallback row and for an empty list, where it clears the boxes.
    showChosen();
}

// Gives an empty text unless the list's row lies inside the set, so callers need only test
// isEmpty(). List row 0 reads set row 1.
QString pwmsetup::chosenCode() const
{
    ResultSet* r = rs(kUserListAlias);
    const int row = m_list ? m_list->list1()->currentRow() : -1;
    if (!r || row < 0 || row >= r->rowCount()) return {};
    return r->valueAt(row + 1, QStringLiteral("code")).toString().trimmed();
}

// Compares trimmed codes from the top and takes the first match. When nothing matches, the present
// choice stays as it was.
bool pwmsetup::chooseCode(const QString& code)
{
    ResultSet* r = rs(kUserListAlias);
    if (!r) return false;
    for (int i = 1; i <= r->rowCount(); ++i)
        if (r->valueAt(i, QStringLiteral("code")).toString().trimmed() == code.trimmed()) {
            m_list->list1()->setCurrentRow(i - 1);
            showChosen();
            return true;
        }
    return false;
}

void pwmsetup::showChosen()
{
    ResultSet* r = rs(kUserListAlias);
    const int row = m_list->list1()->currentRow();
    if (!r || row < 0 || row >= r->rowCount()) {
        m_name->clear();
        m_super->setCurrentIndex(1);
        return;
    }
    // Moves the set's own current row too, since text() and integer() read from there.
    r->go(row + 1);
    m_name->setText(r->text(QStringLiteral("name")).trimmed());
    m_super->setCurrentIndex(r->integer(QStringLiteral("supervisor")) == 1 ? 0 : 1);
}

void pwmsetup::addUser()
{
    HandOver& h = handover();
    h.addmode21 = true;
    // runmode is shared and set on each call, as a leftover "cpsw" would lock the supervisor box.
    // ucode21 can stay as it is, because the entry screen looks up no user when adding.
    h.runmode = QStringLiteral("usetup");
    runScreen(QStringLiteral("forms\\pwmaddedit"));
    refreshList();
}

void pwmsetup::editUser()
{
    const QString code = chosenCode();
    if (code.isEmpty()) return;
    HandOver& h = handover();
    h.addmode21 = false;
    h.ucode21 = code;
    h.runmode = QStringLiteral("usetup");
    runScreen(QStringLiteral("forms\\pwmaddedit"));
    refreshList();
}

bool pwmsetup::deleteUser()
{
    const QString code = chosenCode();
    ResultSet* r = rs(kUserListAlias);
    if (code.isEmpty() || !r) return false;
    // A non-empty code proves that the list has a valid row, so the set can be placed on it
    // without another range test.
    r->go(m_list->list1()->currentRow() + 1);
    if (r->integer(QStringLiteral("supervisor")) == 1) {
        // Only deleting a supervisor can lower the number, so other users skip the count. With
        // flags 1, 0, 1 the count is 2 and one may go; with 1, 0 it is 1 and the delete is
        // refused.
        int supervisors = 0;
        for (int i = 1; i <= r->rowCount(); ++i)
            if (r->valueAt(i, QStringLiteral("supervisor")).toInt() == 1) ++supervisors;
        if (supervisors <= 1) {
            msg::error(kOneSupervisorRequired, QStringLiteral("ZAV:ERROR"));
            return false;
        }
    }
    // The user and his rights go together or not at all.
    Connection* c = Connection::get(ctx().compcn);
    // A negative exec() result is a failure and ends the chain, so the rights are not touched when
    // the user's row could not be deleted. Zero rows is a success: a user may have no rights rows.
    const bool ok = c && c->inTransaction([&] {
        return c->exec(QStringLiteral("DELETE FROM unames WHERE code = %1").arg(sqlq(code))) >= 0
            && c->exec(QStringLiteral("DELETE FROM udata WHERE ucode = %1").arg(sqlq(code))) >= 0;
    });
    if (!ok && c) msg::serverError(c->lastError());
    refreshList();
    return ok;
}

void pwmsetup::securitySetting()
{
    const QString code = chosenCode();
    if (code.isEmpty()) return;
    HandOver& h = handover();
    h.ucode21 = code;
    // The name box follows the chosen row through showChosen(), so the rights editor gets the name
    // without looking it up. No refresh follows, because this list shows no rights.
    h.uname21 = m_name->text().trimmed();
    runScreen(QStringLiteral("forms\\pwmurights"));
}
