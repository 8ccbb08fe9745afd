/*
 * Lists the agency's products with a detail panel, and adds or edits one of them. The entry form
 * leaves the plain columns to FieldEntry and handles make and group itself, as lookups that store
 * ids. Changing the group of an existing product takes several steps: ownChecks() compares the
 * stored group with the chosen one and asks about the transactions, write() carries the new group
 * into the lines if the answer was yes, and saved() gives the notice. The answer travels between
 * them in m_rewriteLines, so that order must be kept.
 */
#include "ag_masprd.h"
#include "masprd.h"

#include "connection.h"
#include "dropdownlst.h"
#include "msg.h"
#include "resultset.h"
#include "screens.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using K = ItemField;

// The two K::Own columns get their lookups from the constructor's function, and the clear, fill
// and collect methods below must each deal with them.
const QVector<ItemField> kAgencyProduct = {
    {"name", "Name", K::Text, 40},
    {"id_mcmpny", "Make", K::Own},
    {"id_mgrp", "Group", K::Own},
    {"vatprice", "Vat Price", K::Number, 6, 2},
    {"price", "C Form Price", K::Number, 7, 2},
};

// The first text is the list column that rowChanged() reads, the second its caption. Make and
// group are read here as names, not as the ids the entry form stores.
const char* const kPanel[][2] = {
    {"name", "Name"}, {"cmpname", "Make"}, {"grpname", "Group"}, {"vatprice", "Vat Price"}, {"price", "C Form Price"}};

// What a yarn product does not hold, written the same on every save.
void putFixedValues(ValueBag& bag)
{
    bag.set(QStringLiteral("STRPPK1"), 1);
    bag.set(QStringLiteral("PRICEON1"), QStringLiteral("M"));
    bag.set(QStringLiteral("FRESSEC1"), QStringLiteral("F"));
    bag.set(QStringLiteral("IGNORECUT1"), 1);
    bag.set(QStringLiteral("ISFALL1"), 1);
    bag.set(QStringLiteral("ISSAREE1"), 0);
    for (const char* t : {"ICODE1", "PACK1", "GREYDESC1"}) bag.set(QLatin1String(t), QString());
    for (const char* n : {"MINSTK1", "CUT1", "ACUT1", "MWEIGHT1", "PCSDOZ1", "FALLCUT1"}) bag.set(QLatin1String(n), 0);
}

} // namespace

// The lines that carry a product's group: the shared set plus one more, joined once and handed by
// write() to carryGroupIntoLines().
const QStringList& ag_masprdadd::groupLines()
{
    static const QStringList t = productGroupLines() + QStringList{QStringLiteral("toprl")};
    return t;
}

ag_masprdadd::ag_masprdadd(QWidget* parent)
    : FieldEntry(QStringLiteral("ag_masprdadd"), kAgencyProduct, QStringLiteral("Product Master"), true, parent,
                 [this](const QString& column) -> QWidget* {
                     if (column == QLatin1String("id_mcmpny"))
                         return entryLookup(this, QStringLiteral("lstmake"), QStringLiteral("lkpagprdmake"),
                                            QStringLiteral("SELECT name, id FROM mcmpny ORDER BY name"), QStringLiteral("cmp"));
                     return entryLookup(this, QStringLiteral("lstgroup"), QStringLiteral("lkpagprdgroup"),
                                        QStringLiteral("SELECT name, id FROM mgrp ORDER BY name"), QStringLiteral("grp"));
                 })
{
    m_make = findChild<dropdownlst*>(QStringLiteral("lstmake"));
    m_group = findChild<dropdownlst*>(QStringLiteral("lstgroup"));
}

QLineEdit* ag_masprdadd::box(const char* column) const
{
    // The cast is unchecked, so the column must be one whose widget is a QLineEdit; the two lookup
    // columns do not qualify.
    return static_cast<QLineEdit*>(field(QString::fromLatin1(column)));
}

void ag_masprdadd::clearFields()
{
    FieldEntry::clearFields();
    m_make->setSeleval(0);
    m_group->setSeleval(0);
    if (!addmode) return;
    // A new product starts from the one added last, its name the clerk's to type.
    Connection* c = companyDb();
    if (!c) return;
    const QString alias = QStringLiteral("aglastprd");
    // The highest id is taken as the last product added. An empty table gives no row, and the form
    // then stays blank.
    if (c->query(QStringLiteral("SELECT * FROM mprd ORDER BY id DESC LIMIT 1"), alias) < 0) msg::serverError(c->lastError());
    else if (ResultSet* r = rs(alias); r && r->rowCount() > 0) {
        r->first();
        // Uses the same filling as an edit, so make, group and both prices come along; the name is
        // blanked afterwards, since filling sets it too.
        fillFields(r);
        box("name")->clear();
    }
    // The temporary result set is released on every path after the query, failed or not.
    unUSE(alias);
}

void ag_masprdadd::fillFields(ResultSet* r)
{
    FieldEntry::fillFields(r);
    m_make->setSeleval(r->num(QStringLiteral("id_mcmpny")).toLongLong());
    m_group->setSeleval(r->num(QStringLiteral("id_mgrp")).toLongLong());
}

void ag_masprdadd::collect(ValueBag& bag) const
{
    // Only these columns: an edit keeps the HSN code, tax category and the rest as stored.
    FieldEntry::collect(bag);
    bag.set(QStringLiteral("ID_MCMPNY1"), lookupId(m_make));
    bag.set(QStringLiteral("ID_MGRP1"), lookupId(m_group));
    putFixedValues(bag);
}

bool ag_masprdadd::ownChecks()
{
    // Reset on each attempt, so that a yes given before an abandoned save does not count for the
    // next one.
    m_rewriteLines = false;
    if (addmode) return true;
    Connection* c = companyDb();
    if (!c) return false;
    // This must run before the product is written, because afterwards the stored group equals the
    // chosen one. With 3 stored and 5 chosen the question appears; with 5 and 5 it does not.
    const QVariant stored = c->scalar(QStringLiteral("SELECT id_mgrp FROM mprd WHERE id = %1").arg(editedId()));
    if (stored.isValid() && stored.toLongLong() != lookupId(m_group))
        m_rewriteLines = msg::show({QStringLiteral("Product Group has been changed  \nChange in Sales/Purchase Transactions ?"),
                                    QStringLiteral("ZAV::Info"), msg::Icon::Warning, msg::Buttons::YesNo, 2})
            == msg::Answer::Yes;
    // Answering no does not stop the save: the product gets its new group and the existing lines
    // keep theirs.
    return true;
}

StmtResult ag_masprdadd::write(const ValueBag& bag)
{
    // The product is written first, and the lines are touched only if that succeeded.
    StmtResult r = FieldEntry::write(bag);
    if (!r.ok() || addmode || !m_rewriteLines) return r;
    QString error;
    if (!carryGroupIntoLines(companyDb(), editedId(), lookupId(m_group), groupLines(), &error)) {
        // A failure in the lines is put into the product's own result, so the caller sees the
        // whole save as failed, with the reason.
        r.qryresult = -1;
        r.error = error;
    }
    return r;
}

void ag_masprdadd::saved()
{
    if (m_rewriteLines) msg::show({QStringLiteral("Updated....."), QStringLiteral("ZAV"), msg::Icon::None, msg::Buttons::Ok});
    m_rewriteLines = false;
}

void ag_masprdadd::afterAdd()
{
    load();
}

ag_masprd::ag_masprd(QWidget* parent) : MasterListBase(*masterDef(QStringLiteral("ag_masprd")), parent)
{
    m_panel = addLabelPanel(this, side(), kPanel, int(std::size(kPanel)));
}

void ag_masprd::rowChanged()
{
    const bool any = rowCount() > 0;
    // Label i belongs to row i of kPanel, the table the panel was built from. An empty list blanks
    // the labels, so nothing remains from a row that is gone.
    for (int i = 0; i < m_panel.size(); ++i)
        m_panel[i]->setText(any ? cellText(currentValue(QString::fromLatin1(kPanel[i][0]))) : QString());
}

QString ag_masprd::panelText() const { return labelsText(m_panel); }

void registerAgMasprdScreens()
{
    registerScreen(QStringLiteral("forms\\masters\\yarn\\ag_masprd"), [] { return std::unique_ptr<QDialog>(new ag_masprd); });
    registerScreen(QStringLiteral("forms\\masters\\yarn\\ag_masprdadd"), [] { return std::unique_ptr<QDialog>(new ag_masprdadd); });
}
