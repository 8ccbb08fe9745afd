// The product entry: starts from the last product (or, in copy mode, from a product of another
// company-year), asks about a same name, refuses a same product code, and carries a group change
// into the voucher lines in the save's own transaction.
#include "masprd.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "handover.h"
#include "msg.h"
#include "resultset.h"
#include "sqltext.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTimer>

namespace {

using K = ItemField;

// Columns marked Own have no ready-made widget: the constructor's factory builds it, showRow sets
// its value and collect stores it. A new Own column needs all three, because the factory takes any
// name it does not test for as the quality kind.
const QVector<ItemField> kProduct = {
    {"name", "Name", K::Text, 40},
    {"icode", "Product Code", K::Text, 15},
    {"id_mgrp", "Group", K::Own},
    {"id_mcmpny", "Make", K::Own},
    {"id_mstcat", "Tax Type", K::Own},
    {"id_mcont", "Contractor For Folding", K::Own},
    {"pack", "Design/Colour", K::Text, 30},
    {"greydesc", "Grey Description", K::Text, 40},
    {"strppk", "Unit Factor", K::Number, 3, 0, "1"},
    {"minstk", "Grey Rate for ITC 4", K::Number, 5, 3},
    {"cut", "Cut", K::Number, 3, 2},
    {"price", "Price", K::Number, 7, 2},
    {"vatprice", "Vat Price", K::Number, 7, 2},
    {"priceon", "Price On", K::Upper, 1},
    {"mrp", "MRP for Bar Code", K::Number, 5, 2},
    {"ignorecut", "Ignore Cut", K::Check},
    {"fressec", "Fress/Second", K::Upper, 1},
    {"issaree", "Saree (Y/N)", K::Check},
    {"isfall", "Saree Fall", K::Check},
    {"pcsdoz", "Pcs In Panna (Width)", K::Number, 4, 0},
    {"fallcut", "Fall Cut (Length)", K::Number, 2, 3},
    {"dozmeter", "Dozen Meter", K::Number, 2, 3},
    {"islessmtr", "Less Meter Fold % in Sales", K::Check},
    {"lessmtr", "Fold Less %", K::Number, 3, 2},
    {"acut", "Average Cut", K::Number, 4, 2},
    {"mweight", "Per Meter Weight", K::Number, 3, 3},
    {"ewbuqc", "UQC for E-way Bill", K::Own},
    {"gyqlt", nullptr, K::Own},
    {"wcessrt", "Water Cess", K::Number, 7, 2},
    {"wcessrton", "Water Cess Charge on", K::Upper, 1},
    {"location", "Folding Godown Location", K::Text, 30},
    {"stkon", "Trading Stock On", K::Choice, 0, 0, "1", "Pcs,Meter"},
    {"comm", "Trading Sales Commission", K::Number, 3, 2},
};


// Each pair is a product column and the master table it points to. The table name also forms the
// h_ alias in the copy query, so a new pair needs its entry in the list that clearFields reads
// back.
const QString kCopiedMasters[][2] = {
    {QStringLiteral("id_mgrp"), QStringLiteral("mgrp")},
    {QStringLiteral("id_mcmpny"), QStringLiteral("mcmpny")},
    {QStringLiteral("id_mstcat"), QStringLiteral("mstcat")},
    {QStringLiteral("id_mcont"), QStringLiteral("mcont")},
};

// Exactly one character passes, so an empty box fails, and so does "FS". The comparison is
// case-sensitive and callers pass upper-cased text. A character outside Latin-1 turns into 0,
// which is not among the letters.
bool inLetters(const QString& t, const char* letters)
{
    return t.size() == 1 && QByteArray(letters).contains(t.at(0).toLatin1());
}

} // namespace

const QStringList& productGroupLines()
{
    // Order lines keep the group they were booked with.
    static const QStringList t = {QStringLiteral("tpurl"), QStringLiteral("twsll"), QStringLiteral("tslsl"),
                                  QStringLiteral("topenl"), QStringLiteral("tprjl"), QStringLiteral("tpopl")};
    return t;
}

// A table without lines of this product counts as success, since only a negative result is a
// failure. The first failure ends the loop with the earlier tables already rewritten, so the
// caller has to roll back. Table names enter the SQL as given and must be fixed names.
bool carryGroupIntoLines(Connection* c, qint64 product, qint64 group, const QStringList& tables, QString* error)
{
    for (const QString& table : tables) {
        if (c->exec(QStringLiteral("UPDATE %1 SET id_mgrp = %2 WHERE id_mprd = %3")
                        .arg(table, QString::number(group), QString::number(product))) < 0) {
            *error = c->lastError();
            return false;
        }
    }
    return true;
}

// The factory runs while the base class is still being built, before this class's members get
// their initial values. A pointer stored in a member there would be reset to null, so the widgets
// get object names instead and the body looks them up afterwards.
masprdadd::masprdadd(QWidget* parent)
    : FieldEntry(QStringLiteral("masprdadd"), kProduct, QStringLiteral("Product Master"), true, parent,
                 [this](const QString& column) -> QWidget* {
                     if (column == QLatin1String("id_mgrp"))
                         return entryLookup(this, QStringLiteral("lstgroup"), QStringLiteral("lkpprdgroup"),
                                            QStringLiteral("SELECT name, id FROM mgrp ORDER BY name"), QStringLiteral("grp"));
                     if (column == QLatin1String("id_mcmpny"))
                         return entryLookup(this, QStringLiteral("lstmake"), QStringLiteral("lkpprdmake"),
                                            QStringLiteral("SELECT name, id FROM mcmpny ORDER BY name"), QStringLiteral("cmp"));
                     if (column == QLatin1String("id_mstcat"))
                         return entryLookup(this, QStringLiteral("lsttax"), QStringLiteral("lkpprdtax"),
                                            QStringLiteral("SELECT name, id FROM mstcat ORDER BY name"));
                     if (column == QLatin1String("id_mcont"))
                         return entryLookup(this, QStringLiteral("lstcont"), QStringLiteral("lkpprdcont"),
                                            QStringLiteral("SELECT name, id FROM mcont ORDER BY name"));
                     if (column == QLatin1String("ewbuqc")) {
                         auto* c = new QComboBox(this);
                         c->setObjectName(QStringLiteral("cmbewbuqc"));
                         // The stored code is the position plus one, which leaves 0 free to mean
                         // that no unit is chosen.
                         for (int i = 0; i < ctx().arrewbuqc.size(); ++i) c->addItem(ctx().arrewbuqc[i], i + 1);
                         c->setCurrentIndex(-1);
                         enterMovesOn(c);
                         return c;
                     }
                     // The quality kind.
                     auto* w = new QWidget(this);
                     auto* row = new QHBoxLayout(w);
                     row->setContentsMargins(0, 0, 0, 0);
                     // The group is a child of the row widget, so findChild on the form reaches it
                     // by name. Its button ids 1 to 3 are the values stored in gyqlt.
                     auto* kind = new QButtonGroup(w);
                     kind->setObjectName(QStringLiteral("grpgyqlt"));
                     const char* const names[] = {"Fabric Sales Quality", "Grey (for Grey Manufacturer)", "Yarn"};
                     for (int i = 0; i < 3; ++i) {
                         auto* b = new QRadioButton(QString::fromLatin1(names[i]), w);
                         b->setObjectName(QStringLiteral("optgyqlt%1").arg(i + 1));
                         kind->addButton(b, i + 1);
                         row->addWidget(b);
                     }
                     return w;
                 })
{
    const HandOver& h = handover();
    // Copy mode is fixed here for the life of the form and applies only to additions; an edit
    // ignores the flag.
    m_copy = h.copyolddata && addmode;
    m_group = findChild<dropdownlst*>(QStringLiteral("lstgroup"));
    m_make = findChild<dropdownlst*>(QStringLiteral("lstmake"));
    m_tax = findChild<dropdownlst*>(QStringLiteral("lsttax"));
    m_cont = findChild<dropdownlst*>(QStringLiteral("lstcont"));
    m_uqc = findChild<QComboBox*>(QStringLiteral("cmbewbuqc"));
    m_kind = findChild<QButtonGroup*>(QStringLiteral("grpgyqlt"));
    // Leaving a lookup counts as choosing the row it shows, so it no longer stands for none. The
    // earlier handler is taken out before it is replaced and is called at the end, which keeps
    // whatever it did.
    for (dropdownlst* d : {m_group, m_make, m_tax, m_cont}) {
        auto before = d->onLeave;
        d->onLeave = [this, d, before] {
            m_noneChosen.remove(d);
            if (before) before();
        };
    }
    // Business type 5 sells at a C form price and shows the VAT price beside it.
    const bool vat = ctx().busstype == 5;
    box("vatprice")->setVisible(vat);
    if (auto* l = findChild<QLabel*>(QStringLiteral("lbltxtvatprice"))) l->setVisible(vat);
    if (auto* l = findChild<QLabel*>(QStringLiteral("lbltxtprice")); l && vat) l->setText(QStringLiteral("C FORM PRICE"));

    const std::pair<const char*, const char*> hints[] = {
        {"priceon", "P=Pcs, M=Meter, K=Kg. ( Use Kg for Fent/West Sales), F=Full Meter Wise (Fold Wise Rate)"},
        {"fressec", "F=Fress, S=Second, R=Regz, D=Defect"},
        {"ignorecut", "Check For Lump & Than Products, Uncheck if product in PCS Like 80cm cut, 78cut 1mtr cut"},
    };
    // Each hint goes into column 2 of the grid row that already holds its field, so the hints
    // follow the fields when kProduct is reordered.
    for (const auto& [column, text] : hints) {
        int row = 0, col = 0, rs = 0, cs = 0;
        grid()->getItemPosition(grid()->indexOf(field(QString::fromLatin1(column))), &row, &col, &rs, &cs);
        grid()->addWidget(new QLabel(QString::fromLatin1(text), this), row, 2);
    }

    connect(box("fressec"), &QLineEdit::editingFinished, this, [this] { checkGrade(); });
    for (const char* basis : {"priceon", "wcessrton"}) {
        QLineEdit* b = box(basis);
        connect(b, &QLineEdit::editingFinished, this, [this, b] { checkBasis(b); });
    }
    // The toggled signal also fires when code changes a tick, not only on a click. The rules can
    // therefore set each other off: sareeRule clearing a ticked fall runs fallRule as well.
    connect(tick("issaree"), &QCheckBox::toggled, this, [this] { sareeRule(); });
    connect(tick("isfall"), &QCheckBox::toggled, this, [this] { fallRule(); });
    connect(tick("islessmtr"), &QCheckBox::toggled, this, [this] { lessRule(); });
    for (const char* part : {"pcsdoz", "fallcut"}) connect(box(part), &QLineEdit::editingFinished, this, [this] { dozenMeter(); });
}

QLineEdit* masprdadd::box(const char* column) const
{
    // The cast is unchecked: the column must be one that kProduct gives a line edit, such as a
    // Text, Number or Upper one. A tick or Own column here would be undefined behaviour.
    return static_cast<QLineEdit*>(field(QString::fromLatin1(column)));
}

QCheckBox* masprdadd::tick(const char* column) const
{
    // Only for columns of kind Check, for the same reason as in box.
    return static_cast<QCheckBox*>(field(QString::fromLatin1(column)));
}

int masprdadd::qualityKind() const
{
    // A button group reports -1 when nothing is checked; that counts as kind 1.
    const int k = m_kind->checkedId();
    return k < 1 ? 1 : k;
}

bool masprdadd::checkGrade()
{
    QLineEdit* b = box("fressec");
    // The cleaned letter is written back, so " s " becomes "S" on the screen as well as in the
    // check.
    b->setText(b->text().trimmed().toUpper());
    if (inLetters(b->text(), "FSRD")) return true;
    msg::error(QStringLiteral("F=Fress,S=Second,R=Regz,D=Deffect"), master::kErrorTitle);
    // The signal can arrive in the middle of a focus change, which would override a focus set at
    // once. The zero timer waits until that change is over, and naming the box as context drops
    // the call if the box is gone by then.
    QTimer::singleShot(0, b, [b] { b->setFocus(Qt::OtherFocusReason); });
    return false;
}

// Unlike checkGrade this leaves the text as typed: "m" passes and stays in lower case on the
// screen, and collect upper-cases it for storing.
bool masprdadd::checkBasis(QLineEdit* b)
{
    if (inLetters(b->text().trimmed().toUpper(), "PKMF")) return true;
    msg::error(QStringLiteral("P=PCS, M=METER, K=KG., F=FOLD WISE"), master::kErrorTitle);
    QTimer::singleShot(0, b, [b] { b->setFocus(Qt::OtherFocusReason); });
    return false;
}

void masprdadd::dozenMeter()
{
    const Decimal pieces = Decimal::fromString(box("pcsdoz")->text());
    // Leaves before the division, so an empty or zero piece count keeps the present dozen meter.
    if (pieces == Decimal()) return;
    // Length per piece times twelve: a fall cut of 2.5 over 4 pieces is 0.625 each, which gives
    // 7.5 for the dozen.
    const Decimal dozen = Decimal::fromString(box("fallcut")->text()) / pieces * Decimal(12);
    box("dozmeter")->setText(dozen.toString(3));
}

void masprdadd::sareeRule()
{
    // A saree carries no separate fall.
    const bool saree = tick("issaree")->isChecked();
    QCheckBox* fall = tick("isfall");
    // If the fall was ticked, this runs fallRule through the toggled signal, which also sets the
    // dozen meter to 0.
    if (saree) fall->setChecked(false);
    fall->setEnabled(!saree);
    for (const char* part : {"pcsdoz", "fallcut"}) {
        if (saree) box(part)->setText(QStringLiteral("0"));
        // Without a saree both boxes are enabled whatever the fall tick says. Code that loads a
        // record therefore has to apply the fall state after this rule, not before.
        box(part)->setEnabled(!saree);
    }
}

// Without a fall its two inputs and the derived dozen meter all go to 0, so no figures of an
// earlier fall remain in the form.
void masprdadd::fallRule()
{
    const bool fall = tick("isfall")->isChecked();
    for (const char* part : {"pcsdoz", "fallcut"}) {
        box(part)->setEnabled(fall);
        if (!fall) box(part)->setText(QStringLiteral("0"));
    }
    if (!fall) box("dozmeter")->setText(QStringLiteral("0"));
}

void masprdadd::lessRule()
{
    const bool less = tick("islessmtr")->isChecked();
    box("lessmtr")->setVisible(less);
    if (auto* l = findChild<QLabel*>(QStringLiteral("lbltxtlessmtr"))) l->setVisible(less);
    // The percentage is zeroed as well as hidden, so a value the user can no longer see does not
    // stay behind.
    if (!less) box("lessmtr")->setText(QStringLiteral("0"));
}

// Shared by an edit, which shows the whole row, and by a new product's starting values. The latter
// come without the product code, because ownChecks would refuse a second use of it.
void masprdadd::showRow(ResultSet* r, bool withCode)
{
    FieldEntry::fillFields(r);
    if (!withCode) box("icode")->clear();
    // A stored factor of 0 is shown as 1, since ownChecks does not accept zero.
    if (r->num(QStringLiteral("strppk")) == Decimal()) box("strppk")->setText(QStringLiteral("1"));
    m_group->setSeleval(r->num(QStringLiteral("id_mgrp")).toLongLong());
    m_make->setSeleval(r->num(QStringLiteral("id_mcmpny")).toLongLong());
    m_tax->setSeleval(r->num(QStringLiteral("id_mstcat")).toLongLong());
    m_cont->setSeleval(r->num(QStringLiteral("id_mcont")).toLongLong());
    // A stored 0 matches no item, because item data starts at 1; findData then gives -1 and the
    // box shows no choice.
    m_uqc->setCurrentIndex(m_uqc->findData(int(r->num(QStringLiteral("ewbuqc")).toLongLong())));
    const int kind = int(r->num(QStringLiteral("gyqlt")).toLongLong());
    // A stored kind outside 1 to 3, such as 0, selects the first button.
    m_kind->button(kind >= 1 && kind <= 3 ? kind : 1)->setChecked(true);
    sareeRule();
    // Repeats the enabling part of fallRule, after sareeRule has had its turn, but leaves out
    // resetting the dozen meter, so a loaded value is not cleared by this step.
    const bool fall = tick("isfall")->isChecked();
    for (const char* part : {"pcsdoz", "fallcut"}) {
        box(part)->setEnabled(fall);
        if (!fall) box(part)->setText(QStringLiteral("0"));
    }
    lessRule();
}

// The name is later placed into SQL as a schema name, so it must first be a well-formed identifier
// and then be listed in the system database's years table. A failed lookup counts as zero rows and
// is refused like an unknown name.
QString masprdadd::copySource()
{
    const QString name = handover().dbname1.trimmed();
    Connection* c = companyDb();
    bool known = false;
    if (c && isSafeIdentifier(name)) {
        const QVariant n = c->scalar(QStringLiteral("SELECT COUNT(*) FROM %1.years WHERE dbname = %2")
                                         .arg(sqlIdent(ctx().sysdbname), sqlq(name)));
        known = n.toLongLong() > 0;
    }
    if (known) return name;
    msg::error(QStringLiteral("\"%1\" is not a company-year database of this system").arg(name), master::kErrorTitle);
    return {};
}

// Brings the form to a blank state first, then, when adding, lays the starting product over it. If
// there is no connection, no product yet or a refused copy, the blank state is what remains.
void masprdadd::clearFields()
{
    FieldEntry::clearFields();
    m_noneChosen.clear();
    for (dropdownlst* d : {m_group, m_make, m_tax, m_cont}) d->setSeleval(0);
    m_uqc->setCurrentIndex(-1);
    m_kind->button(1)->setChecked(true);
    // The order matters: sareeRule enables the fall boxes when no saree is ticked, and fallRule
    // then disables them again for a product without a fall.
    sareeRule();
    fallRule();
    lessRule();
    if (!addmode) return;
    Connection* c = companyDb();
    if (!c) return;
    QString sql = QStringLiteral("SELECT * FROM mprd ORDER BY id DESC LIMIT 1");
    if (m_copy) {
        const QString db = copySource();
        // Remembered because the form stays open after the message; ownChecks uses it to refuse
        // the save.
        m_copyRefused = db.isEmpty();
        if (m_copyRefused) return;
        // A group, make, tax category or contractor id stays only where it names a row of the
        // same name here; otherwise this database's row of that name, or none.
        QStringList cols;
        // Each subquery prefers the row with the same id, then the lowest id. If the source group
        // is 7 "Silk" and both 3 and 7 are "Silk" here, 7 is taken; if 7 has another name here and
        // "Silk" is 3 and 9, 3 is taken. No match gives 0.
        for (const auto& [column, table] : kCopiedMasters)
            cols << QStringLiteral(
                        "IFNULL((SELECT h.id FROM %1 h JOIN %2.%1 o ON o.id = p.%3 WHERE h.name = o.name "
                        "ORDER BY h.id = p.%3 DESC, h.id LIMIT 1), 0) AS h_%1")
                        .arg(table, sqlIdent(db), column);
        // The translated ids come as extra h_ columns beside p.*, whose own id columns still hold
        // the other database's numbers.
        sql = QStringLiteral("SELECT p.*, %1 FROM %2.mprd p WHERE p.id = %3")
                  .arg(cols.join(QStringLiteral(", ")), sqlIdent(db), tin(Decimal(handover().old_prd_id.toLongLong())));
    }
    const QString alias = QStringLiteral("lastprd");
    if (c->query(sql, alias) < 0) {
        msg::serverError(c->lastError());
    } else if (ResultSet* r = rs(alias); r && r->rowCount() > 0) {
        r->first();
        // Must come before the copy-mode loop: it sets the lookups from the row's raw ids, which
        // in copy mode belong to the other database and are replaced just below.
        showRow(r, false);
        // A new product copies the last one but its name, which is the clerk's to type.
        if (!m_copy) box("name")->clear();
        if (m_copy) {
            const std::pair<dropdownlst*, const char*> here[] = {
                {m_group, "h_mgrp"}, {m_make, "h_mcmpny"}, {m_tax, "h_mstcat"}, {m_cont, "h_mcont"}};
            for (const auto& [lookup, column] : here) {
                const qint64 id = r->num(QString::fromLatin1(column)).toLongLong();
                lookup->setSeleval(id);
                // A lookup always shows a row: none here is kept until the user chooses one.
                if (id == 0) m_noneChosen.insert(lookup);
            }
        }
    }
    // Reached after a failed query and after an empty result too, so the alias is given up on each
    // path that ran the query.
    unUSE(alias);
}

void masprdadd::fillFields(ResultSet* r)
{
    showRow(r, true);
}

// The base collects first and the values set here replace or complete its entries, mainly for the
// Own columns it cannot read by itself.
void masprdadd::collect(ValueBag& bag) const
{
    FieldEntry::collect(bag);
    // Only the columns of this screen: an update keeps the others as stored.
    if (Decimal::fromString(box("strppk")->text()) < Decimal()) bag.set(QStringLiteral("STRPPK1"), Decimal());
    // A lookup marked as none still displays some row; storing 0 keeps that row from being saved
    // as if the user had picked it.
    const auto id = [this](dropdownlst* d) { return m_noneChosen.contains(d) ? 0 : lookupId(d); };
    bag.set(QStringLiteral("ID_MGRP1"), id(m_group));
    bag.set(QStringLiteral("ID_MCMPNY1"), id(m_make));
    bag.set(QStringLiteral("ID_MSTCAT1"), id(m_tax));
    bag.set(QStringLiteral("ID_MCONT1"), id(m_cont));
    // No choice is stored as 0, which showRow turns back into no choice.
    bag.set(QStringLiteral("EWBUQC1"), m_uqc->currentIndex() < 0 ? 0 : m_uqc->currentData().toInt());
    bag.set(QStringLiteral("GYQLT1"), qualityKind());
    bag.set(QStringLiteral("PRICEON1"), box("priceon")->text().trimmed().toUpper());
    bag.set(QStringLiteral("WCESSRTON1"), box("wcessrton")->text().trimmed().toUpper());
    bag.set(QStringLiteral("FRESSEC1"), box("fressec")->text().trimmed().toUpper());
}

// Stops at the first failed check and returns false. The checks that need only the form come
// before those that ask the database, and the question about the voucher lines comes last, once
// nothing else can refuse the entry.
bool masprdadd::ownChecks()
{
    if (m_copyRefused) {
        msg::error(QStringLiteral("\"%1\" is not a company-year database of this system").arg(handover().dbname1.trimmed()),
                   master::kErrorTitle);
        return false;
    }
    QLineEdit* factor = box("strppk");
    if (Decimal::fromString(factor->text()) <= Decimal()) {
        msg::error(QStringLiteral("Unit Factor zero, Not Allowed"), QStringLiteral("ZAV::Error"));
        factor->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const QString name = typedName().trimmed();
    const int same = masterDuplicateCount(def(), name, addmode ? -1 : editedId());
    // A negative count means the query itself failed, so it must not be read as "no duplicate".
    if (same < 0) {
        msg::serverError(companyDb() ? companyDb()->lastError() : QStringLiteral("no company connection"));
        return false;
    }
    // A repeated name is allowed after a Yes, while the product code check below leaves no such
    // choice.
    if (same > 0
        && msg::show({name + master::kAlreadyExists, master::kDuplicateTitle, msg::Icon::Question, msg::Buttons::YesNo, 2})
               != msg::Answer::Yes) {
        nameBox()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!productCodeFree(def(), box("icode"), addmode ? -1 : editedId())) return false;
    // An earlier attempt to save may have left a Yes here; it must not carry over when the group
    // has since been put back.
    m_rewriteLines = false;
    if (!addmode) {
        Connection* c = companyDb();
        // The comparison is with the group stored in the database at this moment, not with the one
        // shown when the form was opened. Only the answer is kept here; write acts on it.
        const QVariant stored = c->scalar(QStringLiteral("SELECT id_mgrp FROM mprd WHERE id = %1").arg(editedId()));
        if (stored.isValid() && stored.toLongLong() != lookupId(m_group))
            m_rewriteLines = msg::show({QStringLiteral("Product Group has been changed  \nChange in Sales/Purchase Transactions ?"),
                                        QStringLiteral("ZAV::Info"), msg::Icon::Warning, msg::Buttons::YesNo, 2})
                == msg::Answer::Yes;
    }
    return true;
}

StmtResult masprdadd::write(const ValueBag& bag)
{
    // Nothing else runs unless the product row itself was written.
    StmtResult r = FieldEntry::write(bag);
    if (!r.ok()) return r;
    Connection* c = companyDb();
    if (addmode) {
        // The server keeps this value per connection, so it is read on the same connection
        // straight after the insert, before another insert can replace it.
        m_newId = c->scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toLongLong();
        return r;
    }
    if (!m_rewriteLines) return r;
    QString error;
    if (!carryGroupIntoLines(c, editedId(), lookupId(m_group), productGroupLines(), &error)) {
        // Turns the whole save into a failure although the product row was written, so that the
        // row and its lines are not treated as saved separately.
        r.qryresult = -1;
        r.error = error;
    }
    return r;
}

void masprdadd::saved()
{
    // Hands the new id back through the shared hand-over, for whoever started the copy.
    if (m_copy && addmode) handover().id_mprdNew = m_newId;
    if (m_rewriteLines) msg::show({QStringLiteral("Updated....."), QStringLiteral("ZAV"), msg::Icon::None, msg::Buttons::Ok});
    m_rewriteLines = false;
}

void masprdadd::afterAdd()
{
    load();
}
