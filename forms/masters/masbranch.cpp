/*
 * Shows the branch list with the name of the highlighted row's super branch beside it, and an
 * entry screen that picks that super branch from a dropdown. The list looks the name up on the
 * company connection at each change of row, and refuses edit and delete for id 0. The entry screen
 * loads all branches into one result set, selects among them by a padded code, and passes the
 * chosen id on as a plain number when the fields are collected.
 */
#include "masbranch.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include <QLabel>
#include <QLineEdit>

namespace {
// The query, the dropdown, the default choice and the destructor's release all go by this one
// name; change it in one place only.
const QString kSuperAlias = QStringLiteral("lkpbranch");
// A branch id as the super-branch list holds it: right-aligned in 10 characters.
QString codeText(qint64 id) { return QStringLiteral("%1").arg(id, 10); }
} // namespace

masbranch::masbranch(QWidget* parent) : MasterListBase(*masterDef(QStringLiteral("masbranch")), parent)
{
    m_super = new QLineEdit(this);
    m_super->setObjectName(QStringLiteral("txtsuper"));
    m_super->setReadOnly(true);
    m_super->setMinimumWidth(200);
    side()->addWidget(new QLabel(QStringLiteral("Super Branch"), this));
    side()->addWidget(m_super);
}

void masbranch::rowChanged()
{
    QString name;
    if (rowCount() > 0) {
        const qint64 under = currentNumber(QStringLiteral("id_under")).toLongLong();
        if (Connection* c = Connection::get(ctx().compcn))
            name = c->scalar(QStringLiteral("SELECT name FROM mbrnch WHERE id = %1").arg(QString::number(under))).toString().trimmed();
    }
    // The name is still empty when the list has no rows, there is no connection or no branch has
    // that id; all three show the head office text.
    m_super->setText(name.isEmpty() ? kHeadOffice : name);
}

bool masbranch::notHeadOffice()
{
    if (currentId() != 0) return true;
    msg::error(kHeadOfficeRefusal, master::kErrorTitle);
    return false;
}

bool masbranch::mayEdit() { return notHeadOffice(); }
bool masbranch::mayDelete() { return notHeadOffice(); }

masbranchadd::masbranchadd(QWidget* parent) : MasterEntryBase(*masterDef(QStringLiteral("masbranchadd")), parent)
{
    setWindowTitle(QStringLiteral("Branch Master"));
    setHeading(QStringLiteral("Branch Master"));
    QLineEdit* name = textField(QStringLiteral("name"), 30);
    addRow(QStringLiteral("Branch"), name);
    m_under = new dropdownlst(QStringLiteral("lstunder"), this);
    m_under->ialias = m_under->source = kSuperAlias;
    m_under->codevalue = QStringLiteral("code");
    m_under->iorder = QStringLiteral("name");
    m_under->codesele = true;
    m_under->colwidth = QStringLiteral("240");
    m_under->setMinimumSize(260, 24);
    m_under->getwidth = 260;
    m_under->getheight = 160;
    m_under->onInitproc = [this] {
        Connection* c = Connection::get(ctx().compcn);
        if (!c || c->query(QStringLiteral("SELECT name, str(id, 10, 0) AS code FROM mbrnch ORDER BY name"), kSuperAlias) < 0) {
            msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
            return;
        }
        m_under->setSourcetype(2);
    };
    addRow(QStringLiteral("Super Branch"), m_under);
}

masbranchadd::~masbranchadd()
{
    unUSE(kSuperAlias);
}

void masbranchadd::clearFields()
{
    MasterEntryBase::clearFields();
    // The default below is read from the rows this loads, so it has to come first.
    m_under->init();
    // Until the user chooses, the first branch in name order.
    if (ResultSet* r = rs(kSuperAlias); r && r->rowCount() > 0) m_under->setSeleval(r->valueAt(1, QStringLiteral("code")));
}

void masbranchadd::fillFields(ResultSet* row)
{
    MasterEntryBase::fillFields(row);
    // An id_under of 12 becomes eight spaces and "12", the same shape as the code column that
    // str(id, 10, 0) makes; an unpadded "12" would not equal it.
    m_under->setSeleval(codeText(row->num(QStringLiteral("id_under")).toLongLong()));
}

void masbranchadd::collect(ValueBag& bag) const
{
    MasterEntryBase::collect(bag);
    // The padding is taken off again before the conversion; an empty selection converts to 0.
    const QString code = m_under->seleval().toString().trimmed();
    bag.set(QStringLiteral("ID_UNDER1"), code.toLongLong());
}
