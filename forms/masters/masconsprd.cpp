// Consumable products: the always-open list with its group and HSN filters, detail panel and
// printed list, and the entry that starts from the newest product.
#include "connection.h"
#include "masterbase.h"
#include "context.h"
#include "dropdownlst.h"
#include "itemscreens.h"
#include "listreport.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// Pairs of a column and its label. rowChanged() uses the same index for this table and for
// m_panel, so both keep one order. The columns are read from the current list row, except
// "taxname", which is looked up separately.
const char* const kPanel[][2] = {
    {"name", "Name"}, {"icode", "Product Code"}, {"pack", "Design / Caption"}, {"strppk", "Unit Factor"},
    {"minstk", "Min. Stock Level"}, {"price", "Price"}, {"priceon", "Price On"}, {"cmpname", "Make"},
    {"grpname", "Group"}, {"taxname", "Tax Type"}};

} // namespace

masconsprd::masconsprd(QWidget* parent) : MasterListBase(*masterDef(QStringLiteral("masconsprd")), parent)
{
    if (ctx().busstype == 8) {
        setWindowTitle(QStringLiteral("PRODUCT MASTER"));
        // The window title and the heading label are separate texts, so both are changed. The
        // label is searched by name and skipped when there is none.
        if (auto* heading = findChild<QLabel*>(QStringLiteral("lblHeading"))) heading->setText(QStringLiteral("PRODUCT MASTER"));
    }
    m_useGroup = new QCheckBox(QStringLiteral("Group Filter"), this);
    m_useGroup->setObjectName(QStringLiteral("chkgrpfilter"));
    m_group = entryLookup(this, QStringLiteral("lstgrpfilter"), QStringLiteral("lkpcprdgrp"),
                          QStringLiteral("SELECT name, id FROM mgrp ORDER BY name"));
    m_hsn = new QLineEdit(this);
    m_hsn->setObjectName(QStringLiteral("txthsn"));
    enterMovesOn(m_hsn);
    m_hsn->setMaxLength(15);
    auto* filters = new QFormLayout;
    filters->addRow(m_useGroup, m_group);
    filters->addRow(QStringLiteral("HSN"), m_hsn);
    side()->addLayout(filters);
    m_panel = addLabelPanel(this, side(), kPanel, int(std::size(kPanel)));
    addCommand(QStringLiteral("cmdprint"), QStringLiteral("&Print List"), [this] { printList(); });
    addCommand(QStringLiteral("cmdfilter"), QStringLiteral("&Filter"), [this] { applyFilter(); });
}

// Copies the filter widgets into members before the list is read. listQuery() uses only these
// copies, so ticking the box or typing an HSN changes nothing until this runs, even if the list is
// refreshed in between.
void masconsprd::applyFilter()
{
    // An empty text means no group filter. A ticked box always gives a number, and even "0" is a
    // non-empty text and so a filter.
    m_groupFilter = m_useGroup->isChecked() ? QString::number(lookupId(m_group)) : QString();
    m_hsnFilter = m_hsn->text().trimmed();
    refreshList();
}

// Joins the active conditions with AND and puts them before the order. With group 7 and HSN 3204
// the list is limited to rows of group 7 whose hsncode contains 3204; with no filter the defined
// query is returned unchanged. The defined query must have one " ORDER BY ", no WHERE of its own
// and the alias c.
QString masconsprd::listQuery() const
{
    // The filters as they stood at the last "Filter"; the HSN text is matched as plain text.
    QStringList where;
    if (!m_groupFilter.isEmpty()) where << QStringLiteral("c.id_mgrp = %1").arg(tin(Decimal::fromString(m_groupFilter)));
    // LOCATE gives the position counted from 1, or 0 when the text is absent: "3204" is found at 1
    // in "320412" and at 2 in "A3204". Unlike with LIKE, a typed % or _ is an ordinary character.
    if (!m_hsnFilter.isEmpty()) where << QStringLiteral("LOCATE(%1, c.hsncode) > 0").arg(sqlq(m_hsnFilter));
    QString sql = def().listQuery;
    if (!where.isEmpty()) sql.replace(QStringLiteral(" ORDER BY "), QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY "));
    return sql;
}

// Fills the labels from the current row, or empties them all when the list has no rows.
// currentValue() is not asked in that case.
void masconsprd::rowChanged()
{
    const bool any = rowCount() > 0;
    QString tax;
    if (any) {
        // The list row is asked only for the id of the tax category, so the name costs one query
        // for each change of row. Without a connection or a matching category the label stays
        // empty.
        if (Connection* c = companyDb())
            tax = c->scalar(QStringLiteral("SELECT name FROM mstcat WHERE id = %1").arg(tin(Decimal::fromString(cellText(currentValue(QStringLiteral("id_mstcat"))))))).toString().trimmed();
    }
    for (int i = 0; i < m_panel.size(); ++i) {
        const QString column = QString::fromLatin1(kPanel[i][0]);
        QString text;
        if (any) text = column == QLatin1String("taxname") ? tax : cellText(currentValue(column));
        m_panel[i]->setText(text);
    }
}

QString masconsprd::panelText() const { return labelsText(m_panel); }

// Leaves the id of the current product in the handover under "id_mprd21" before the deletion goes
// on. It always agrees and asks no question of its own.
bool masconsprd::mayDelete()
{
    handover().set(QStringLiteral("id_mprd21"), currentId());
    return true;
}

// Describes the printed list as data: heading, width and a function that takes the value from a
// row. The rate is passed on as a number and the other columns as trimmed text.
ListReport masconsprd::listReport()
{
    ListReport r;
    r.title = QStringLiteral("CONSUMABLE,COLOUR/CHEMICAL LIST ");
    r.subtitle = QStringLiteral(" all products ");
    r.columns = {
        {QStringLiteral("PRODUCT"), 250, [](ResultSet* s) { return QVariant(s->text(QStringLiteral("name")).trimmed()); }},
        {QStringLiteral("GROUP"), 150, [](ResultSet* s) { return QVariant(s->text(QStringLiteral("grpname")).trimmed()); }},
        {QStringLiteral("RATE"), 80, [](ResultSet* s) { return QVariant::fromValue(s->num(QStringLiteral("price"))); }},
        {QStringLiteral("PRICE ON"), 60, [](ResultSet* s) { return QVariant(s->text(QStringLiteral("priceon")).trimmed()); }},
    };
    return r;
}

// An empty list is refused with a message before any report is built. The file pointer is handed
// on unchanged to writeListReport(), whose result is returned.
bool masconsprd::printList(QString* file)
{
    if (rowCount() == 0) {
        msg::error(QStringLiteral("No Transaction Found"), master::kErrorTitle);
        return false;
    }
    return writeListReport(listReport(), def().list, file);
}

// ---- Entry ---------------------------------------------------------------------------------------

namespace {

using K = ItemField;

// The four columns marked Own get their widgets from the function in the constructor below, and
// this class shows and collects them. The last two columns have no label and are hidden by the
// constructor.
const QVector<ItemField> kConsumable = {
    {"name", "Name", K::Text, 40},
    {"id_mcmpny", "Make", K::Own},
    {"id_mgrp", "Group", K::Own},
    {"icode", "Product Code", K::Text, 15},
    {"pack", "Design/Caption", K::Text, 15},
    {"strppk", "Unit Factor", K::Number, 3, 0, "1"},
    {"minstk", "Min Stock Level", K::Number, 5, 3},
    {"price", "Price", K::Number, 7, 2},
    {"priceon", "Price On", K::Upper, 1},
    {"purpose", "Purpose of Goods", K::Text},
    {"cost_pcskg", "Costing On", K::Upper, 1},
    {"id_mstcat", "Tax Type", K::Own},
    {"hsncode", "HSN Code", K::Text, 15},
    {"ptype", "Maximum Used In", K::Own},
    {"commlist", nullptr, K::Text, 15},
    {"commdes", nullptr, K::Text, 15},
};

// Read from the settings at each call. It decides whether "Maximum Used In" is shown, whether a
// choice is required there, and whether that choice or 0 is saved.
bool costCentres() { return setting(QStringLiteral("costcenter")).toBool(); }

} // namespace

// As in the other entries, the function makes widgets while the base is being constructed, so the
// members are set in the body by object name. It tests three columns by name and lets the
// remaining Own column, ptype, fall through to the last return; a further Own column needs a test
// before that.
masconsprdadd::masconsprdadd(QWidget* parent)
    : FieldEntry(QStringLiteral("masconsprdadd"), kConsumable, QStringLiteral("Consumables Product Master"), true, parent,
                 [this](const QString& column) -> QWidget* {
                     if (column == QLatin1String("id_mcmpny"))
                         return entryLookup(this, QStringLiteral("lstmake"), QStringLiteral("lkpcprdmake"),
                                            QStringLiteral("SELECT name, id FROM mcmpny ORDER BY name"), QStringLiteral("cmp"));
                     if (column == QLatin1String("id_mgrp"))
                         return entryLookup(this, QStringLiteral("lstgroup"), QStringLiteral("lkpcprdgroup"),
                                            QStringLiteral("SELECT name, id FROM mgrp ORDER BY name"), QStringLiteral("grp"));
                     // The tax categories open no master.
                     if (column == QLatin1String("id_mstcat"))
                         return entryLookup(this, QStringLiteral("lsttax"), QStringLiteral("lkpcprdtax"),
                                            QStringLiteral("SELECT name, id FROM mstcat ORDER BY name"));
                     return positionedChoice(this, QStringLiteral("cmbptype"), ctx().proclist);
                 })
{
    m_make = findChild<dropdownlst*>(QStringLiteral("lstmake"));
    m_group = findChild<dropdownlst*>(QStringLiteral("lstgroup"));
    m_tax = findChild<dropdownlst*>(QStringLiteral("lsttax"));
    // A product may have no make, group or tax category.
    for (dropdownlst* d : {m_make, m_group, m_tax}) d->optional = true;
    m_ptype = findChild<QComboBox*>(QStringLiteral("cmbptype"));
    m_ptype->setVisible(costCentres());
    // The label is a widget of its own and has to be hidden along with the box.
    if (auto* l = findChild<QWidget*>(QStringLiteral("lblcmbptype"))) l->setVisible(costCentres());
    for (const char* hidden : {"commlist", "commdes"}) field(QString::fromLatin1(hidden))->hide();
    // With click focus only, Tab passes over this box; it is reached with the mouse.
    field(QStringLiteral("cost_pcskg"))->setFocusPolicy(Qt::ClickFocus);
    static_cast<QLineEdit*>(field(QStringLiteral("priceon")))->setPlaceholderText(QStringLiteral("P=Pcs, M=Meter, K=Kg."));
    for (const char* letter : {"priceon", "cost_pcskg"}) {
        auto* box = static_cast<QLineEdit*>(field(QString::fromLatin1(letter)));
        connect(box, &QLineEdit::editingFinished, this, [this, box] { checkLetter(box); });
    }
}

// Accepts P, M or K in either case and with spaces around it; an empty box is refused too. The
// text in the box is not changed, only a trimmed capital copy is compared.
bool masconsprdadd::checkLetter(QLineEdit* box)
{
    const QString t = box->text().trimmed().toUpper();
    if (t == QLatin1String("P") || t == QLatin1String("M") || t == QLatin1String("K")) return true;
    msg::error(QStringLiteral("P=PCS,M=METER,K=KG."), master::kErrorTitle);
    // editingFinished can come while the focus is still moving to another widget. The timer of 0
    // ms sets the focus back after that move has ended. With the box as context, the call is
    // dropped if the box is destroyed first.
    QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
    return false;
}

// Shared by the add, which shows the newest product, and the edit. It names
// FieldEntry::fillFields() explicitly: the override in this class calls showRow(), so an
// unqualified call would never end.
void masconsprdadd::showRow(ResultSet* r, bool withCode)
{
    FieldEntry::fillFields(r);
    // An add leaves the code empty, because a copied one would belong to an existing product and
    // be refused by productCodeFree().
    if (!withCode) static_cast<QLineEdit*>(field(QStringLiteral("icode")))->clear();
    // A unit factor of 0 is shown as 1.
    if (r->num(QStringLiteral("strppk")) == Decimal()) static_cast<QLineEdit*>(field(QStringLiteral("strppk")))->setText(QStringLiteral("1"));
    m_make->setSeleval(r->value(QStringLiteral("id_mcmpny")));
    m_group->setSeleval(r->value(QStringLiteral("id_mgrp")));
    m_tax->setSeleval(r->value(QStringLiteral("id_mstcat")));
    setChoicePosition(m_ptype, int(r->num(QStringLiteral("ptype")).toLongLong()));
}

void masconsprdadd::clearFields()
{
    FieldEntry::clearFields();
    // The Own widgets are reset here by hand. This comes before the query, so they stay empty when
    // there is no connection, the query fails or the table has no product.
    for (dropdownlst* d : {m_make, m_group, m_tax}) d->setSeleval(0);
    m_ptype->setCurrentIndex(-1);
    // An add starts from the newest product, its code emptied.
    Connection* c = companyDb();
    const QString alias = QStringLiteral("newestcprd");
    if (c && c->query(QStringLiteral("SELECT * FROM mcprd ORDER BY id DESC LIMIT 1"), alias) >= 0)
        if (ResultSet* r = rs(alias); r && r->rowCount() > 0) {
            r->first();
            showRow(r, false);
        }
    // Runs on each path, also when the query failed or brought no rows.
    unUSE(alias);
}

void masconsprdadd::fillFields(ResultSet* r)
{
    showRow(r, true);
}

// Adds the Own columns to what the base collected. Lookups give ids and the process type gives its
// position in the list.
void masconsprdadd::collect(ValueBag& bag) const
{
    FieldEntry::collect(bag);
    bag.set(QStringLiteral("ID_MCMPNY1"), lookupId(m_make));
    bag.set(QStringLiteral("ID_MGRP1"), lookupId(m_group));
    bag.set(QStringLiteral("ID_MSTCAT1"), lookupId(m_tax));
    bag.set(QStringLiteral("PTYPE1"), costCentres() ? choicePosition(m_ptype) : 0);
    // The old code, quantity, amount and tick are not this screen's: an edit keeps them.
}

// Each test ends the save on failure, and the first that fails is the only one reported. The tests
// on the screen's own values come before the two that look for duplicates.
bool masconsprdadd::ownChecks()
{
    auto* factor = static_cast<QLineEdit*>(field(QStringLiteral("strppk")));
    // A negative factor is turned into 0 and then refused by the zero test below: -2 becomes "0",
    // and the message about the zero factor follows.
    if (Decimal::fromString(factor->text().trimmed()) < Decimal()) factor->setText(QStringLiteral("0"));
    // Position 0 stands for no choice. The test applies only with cost centres on; otherwise the
    // box is hidden and the user could not answer the message.
    if (costCentres() && choicePosition(m_ptype) == 0) {
        // Named as the box is labelled.
        msg::error(QStringLiteral("Please Select A Process Type in Maximum Used In"), QStringLiteral("ZAV::Error"));
        m_ptype->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (Decimal::fromString(factor->text().trimmed()) == Decimal()) {
        msg::error(QStringLiteral("Unit Factor zero, Not Allowed"), QStringLiteral("ZAV::Error"));
        factor->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A same name is only warned of; a same product code (when there is one) is refused.
    MasterDef warn = def();
    // Changes a copy, so the definition returned by def() keeps its own way of treating
    // duplicates.
    warn.dup = master::DupForm::Warn;
    if (!masterDuplicateCheck(warn, typedName(), addmode, editedId())) return false;
    // In an edit the product's own id is passed, so that its unchanged code doesn't count as
    // taken; an add passes -1, as it has no row yet.
    return productCodeFree(warn, static_cast<QLineEdit*>(field(QStringLiteral("icode"))), addmode ? -1 : editedId());
}

void masconsprdadd::afterAdd()
{
    // The newest product is now the one just saved, so the next entry can start from it.
    load();
}
