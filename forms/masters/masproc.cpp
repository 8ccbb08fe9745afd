// Processes: the always-open list by unit and name with its detail panel, and the entry that
// starts from the last process read.
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "itemscreens.h"
#include "lbl.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

QLabel* panelValue(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setMinimumWidth(200);
    return l;
}

} // namespace

masproc::masproc(QWidget* parent) : MasterListBase(*masterDef(QStringLiteral("masproc")), parent)
{
    auto* form = new QFormLayout;
    m_name = panelValue(this, QStringLiteral("lblname"));
    m_unit = panelValue(this, QStringLiteral("lblunit"));
    m_type = panelValue(this, QStringLiteral("lblptype"));
    form->addRow(QStringLiteral("Name"), m_name);
    form->addRow(QStringLiteral("Unit Name"), m_unit);
    form->addRow(QStringLiteral("Process Type"), m_type);
    side()->addLayout(form);
}

// With an empty list the three labels are blanked, so the panel never keeps the text of a row that
// is gone. The type is stored as a number, which procname() turns into its text.
void masproc::rowChanged()
{
    const bool any = rowCount() > 0;
    m_name->setText(any ? currentValue(QStringLiteral("name")).toString().trimmed() : QString());
    m_unit->setText(any ? currentValue(QStringLiteral("unitname")).toString().trimmed() : QString());
    m_type->setText(any ? procname(cellText(currentValue(QStringLiteral("ptype"))).toInt()) : QString());
}

QString masproc::panelText() const
{
    return m_name->text() + u'|' + m_unit->text() + u'|' + m_type->text();
}

namespace {

using K = ItemField;

// The K::Own columns get their widgets from the lambda in the constructor below. Their values are
// moved by fillFields() and collect() here.
const QVector<ItemField> kProcess = {
    {"name", "Name", K::Text, 40},
    {"ptype", "Process Type", K::Own},
    {"id_munit", "Unit Name", K::Own},
};

} // namespace

masprocadd::masprocadd(QWidget* parent)
    : FieldEntry(QStringLiteral("masprocadd"), kProcess, QStringLiteral("Process Names Master"), true, parent,
                 [this](const QString& column) -> QWidget* {
                     // Any column other than ptype falls through to the unit lookup, so a further
                     // column handled by this lambda needs its own branch.
                     if (column == QLatin1String("ptype")) return positionedChoice(this, QStringLiteral("cmbptype"), ctx().proclist);
                     return entryLookup(this, QStringLiteral("lstunit"), QStringLiteral("lkpprocunit"),
                                        QStringLiteral("SELECT name, id FROM munit ORDER BY name"));
                 })
{
    // The lambda hands its widgets to the base, so they are fetched back by object name. The names
    // here must match those given in the lambda.
    m_type = findChild<QComboBox*>(QStringLiteral("cmbptype"));
    m_unit = findChild<dropdownlst*>(QStringLiteral("lstunit"));
}

void masprocadd::clearFields()
{
    FieldEntry::clearFields();
    // An add starts from the last process the server returns; a type of 0 (or none) is "Jet".
    Connection* c = companyDb();
    const QString alias = QStringLiteral("lastproc");
    // Type 1 stands when there is no connection, the query fails or the table is empty. In those
    // cases name and unit stay as the base cleared them.
    int type = 1;
    if (c && c->query(QStringLiteral("SELECT name, ptype, id_munit FROM mproc"), alias) >= 0) {
        if (ResultSet* r = rs(alias); r && r->rowCount() > 0) {
            r->last();
            static_cast<QLineEdit*>(field(QStringLiteral("name")))->setText(r->text(QStringLiteral("name")).trimmed());
            type = int(r->num(QStringLiteral("ptype")).toLongLong());
            m_unit->setSeleval(r->value(QStringLiteral("id_munit")));
        }
    }
    unUSE(alias);
    setChoicePosition(m_type, type > 0 ? type : 1);
}

void masprocadd::fillFields(ResultSet* r)
{
    FieldEntry::fillFields(r);
    // ptype is the position in ctx().proclist, counted from 1. Reordering that list would change
    // the meaning of rows already stored.
    setChoicePosition(m_type, int(r->num(QStringLiteral("ptype")).toLongLong()));
    m_unit->setSeleval(r->value(QStringLiteral("id_munit")));
}

void masprocadd::collect(ValueBag& bag) const
{
    FieldEntry::collect(bag);
    bag.set(QStringLiteral("PTYPE1"), choicePosition(m_type));
    bag.set(QStringLiteral("ID_MUNIT1"), lookupId(m_unit));
    bag.set(QStringLiteral("NO1"), 0);
}

// Position 0 means that no type is chosen. The message is shown and the focus goes to the type
// box, so the user can choose at once.
bool masprocadd::ownChecks()
{
    if (choicePosition(m_type) > 0) return true;
    msg::error(QStringLiteral("Please Select Process Type"), master::kErrorTitle);
    m_type->setFocus(Qt::OtherFocusReason);
    return false;
}

void masprocadd::afterAdd()
{
    load();
}
