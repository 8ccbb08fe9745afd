/*
 * Gives the two kinds of schedule master their common list and entry screens. The head table ties
 * the rows of the entry's head box to the stored type and subtype letters, and is used in both
 * directions, by fillFields() and collect(), so its order matters. The list side keeps a picker
 * over the same table: each row change refreshes it if the rows differ, then shows the row's
 * alternate in it. The save and clear commands both end in setAlternate(), which writes the id and
 * name in one transaction and refreshes the list.
 */
#include "schedulebase.h"
#include "masterbase.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "msg.h"
#include "resultset.h"
#include "rights.h"
#include "sqltext.h"
#include <QComboBox>
#include <QPushButton>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

// Built once on first use and shared by reference. The row order is relied on twice: the head
// box's index is the index here, and the debit side must come first within types C and D, because
// scheduleHeadChoice() falls back to the first row of a type.
const QVector<ScheduleHead>& scheduleHeads()
{
    static const QVector<ScheduleHead> heads = {
        {QStringLiteral("ASSETS"), QStringLiteral("B"), QString()},
        {QStringLiteral("LIBILITIES"), QStringLiteral("A"), QString()},
        {QStringLiteral("PROFIT & LOSS A/C DEBIT SIDE"), QStringLiteral("D"), QStringLiteral("A")},
        {QStringLiteral("PROFIT & LOSS A/C CREDIT SIDE"), QStringLiteral("D"), QStringLiteral("B")},
        {QStringLiteral("PROFIT TRANSFER A/C"), QStringLiteral("D"), QStringLiteral("C")},
        {QStringLiteral("TRADING A/C DEBIT SIDE"), QStringLiteral("C"), QStringLiteral("A")},
        {QStringLiteral("TRADING A/C CREDIT SIDE"), QStringLiteral("C"), QStringLiteral("B")},
        {QStringLiteral("GROSS PROFIT & LOSS A/C"), QStringLiteral("C"), QStringLiteral("C")},
    };
    return heads;
}

// Type "d" with side " b " is cleaned to D and B: row index 2 is D but side A, so 3 is remembered
// as the fallback, then index 3 matches and gives 4. Type C with side "X" matches none of its rows
// and gives the remembered 6. Types A and B have an empty subtype in the table, so they match
// whatever the side holds.
int scheduleHeadChoice(const QString& typeIn, const QString& subtypeIn)
{
    const QString type = typeIn.trimmed().toUpper(), side = subtypeIn.trimmed().toUpper();
    const QVector<ScheduleHead>& heads = scheduleHeads();
    int debitSide = 0;
    for (int i = 0; i < heads.size(); ++i) {
        if (heads[i].type != type) continue;
        if (heads[i].subtype.isEmpty() || heads[i].subtype == side) return i + 1;
        if (!debitSide) debitSide = i + 1;
    }
    return debitSide ? debitSide : 1;
}

QString scheduleHeadText(const QString& type)
{
    const QString t = type.trimmed().toUpper();
    if (t == u"A") return QStringLiteral("Liabilities");
    if (t == u"B") return QStringLiteral("Assets");
    if (t == u"D") return QStringLiteral("Profit & Loss");
    if (t == u"C") return QStringLiteral("Trading A/c");
    return {};
}

// ---- List ------------------------------------------------------------------------------------

qint64 wholeNumber(const QVariant& v)
{
    // Anything that is not a Decimal goes through its text, so an empty value or text that is not
    // a whole number, such as "7.50", gives 0.
    return v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().toLongLong() : v.toString().trimmed().toLongLong();
}

ScheduleListBase::ScheduleListBase(const MasterDef& def, QWidget* parent)
    : MasterListBase(def, parent), m_pickerAlias(def.list + QStringLiteral("_alt"))
{
    addDetail(QStringLiteral("Name"), QStringLiteral("txtname"));
    addDetail(QStringLiteral("Under "), QStringLiteral("txtunder"));
    addDetail(QStringLiteral("Annexture"), QStringLiteral("txtanex"));
    addDetail(QStringLiteral("Order In Print"), QStringLiteral("txtord"));
    addDetail(QStringLiteral("Alternate Schedule"), QStringLiteral("txtaltname"));

    m_picker = new dropdownlst(QStringLiteral("dropaltsch"), this);
    // The picker has a result set of its own, apart from the list's rows, so filling it does not
    // disturb the list's current row.
    m_picker->ialias = m_picker->source = m_pickerAlias;
    m_picker->codevalue = QStringLiteral("id");
    m_picker->iorder = QStringLiteral("name");
    m_picker->codesele = true;
    m_picker->setMinimumSize(260, 24);
    m_picker->getwidth = 260;
    m_picker->getheight = 160;
    m_picker->onInitproc = [this] { reloadPicker(); };
    side()->addWidget(new lbl(QStringLiteral("lblaltsch"), this, QStringLiteral("Set Alternate Schedule")));
    side()->addWidget(m_picker);
    addCommand(QStringLiteral("cmdsavealt"), QStringLiteral("Save Alter Schedule"), [this] { saveAlternate(); });
    addCommand(QStringLiteral("cmdclearalt"), QStringLiteral("Clear Alter Schedule"), [this] { clearAlternate(); });
}

// The picker lists every row of the list by name; it is filled again whenever the list's rows
// have changed (after an entry screen, a delete or an alternate command).
QString ScheduleListBase::pickerRows() const
{
    // Ids and names are joined into one string for a cheap comparison in rowChanged(). The
    // separators keep id 1 with name "2X" apart from id 12 with name "X". Row order counts too, so
    // a list sorted anew also differs. Rows are counted from 1.
    QString sig;
    if (ResultSet* r = rows())
        for (int i = 1; i <= r->rowCount(); ++i)
            sig += r->valueAt(i, QStringLiteral("id")).toString() + u'\x1f' + r->valueAt(i, QStringLiteral("name")).toString() + u'\x1e';
    return sig;
}

void ScheduleListBase::reloadPicker()
{
    // Remembered before the query runs, so a failing query reports its error once and is not tried
    // again on every row change while the rows stay the same.
    m_pickerRows = pickerRows();
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->query(QStringLiteral("SELECT name, id FROM %1 ORDER BY name").arg(def().table), m_pickerAlias) < 0) {
        msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
        return;
    }
    m_picker->setSourcetype(2);
}

void ScheduleListBase::rowChanged()
{
    // Done first, so that the picker holds the present rows before it is set to this row's
    // alternate further down.
    if (pickerRows() != m_pickerRows) reloadPicker();
    const bool any = rowCount() > 0;
    auto text = [this](const char* col) { return currentValue(QLatin1String(col)).toString().trimmed(); };
    detail(QStringLiteral("txtname"))->setText(any ? currentName() : QString());
    detail(QStringLiteral("txtunder"))->setText(any ? scheduleHeadText(text("type")) : QString());
    detail(QStringLiteral("txtanex"))->setText(any ? text("anex") : QString());
    detail(QStringLiteral("txtord"))->setText(any ? QString::number(wholeNumber(currentValue(QStringLiteral("ord")))) : QString());

    // An altid of 0 means no alternate; an empty list is treated the same way, and the search
    // below is then skipped.
    const qint64 altid = any ? wholeNumber(currentValue(QStringLiteral("altid"))) : 0;
    QString altname;
    bool found = false;
    // The name is looked up by id among the current rows instead of being read from the stored
    // altname, so an alternate renamed since then shows its present name. With altid 7 and no row
    // 7 left, the warning text takes the place of the name in both the picker and the detail.
    if (ResultSet* r = rows())
        for (int i = 1; altid && i <= r->rowCount() && !found; ++i)
            if (wholeNumber(r->valueAt(i, QStringLiteral("id"))) == altid) {
                altname = r->valueAt(i, QStringLiteral("name")).toString().trimmed();
                found = true;
            }
    if (altid == 0) {
        m_picker->text1()->clear();
    } else if (found) {
        m_picker->setSeleval(altid);
    } else {
        altname = kAltScheduleDeleted;
        m_picker->text1()->setText(kAltScheduleDeleted);
    }
    detail(QStringLiteral("txtaltname"))->setText(altname);
    // Runs last, after the shared details are set, so a subclass can fill its own boxes for the
    // same row.
    fillDetails();
}

// Both commands come through here, so the edit right and the empty list are checked in one place.
// An altid of 0 with an empty name removes the alternate.
bool ScheduleListBase::setAlternate(qint64 altid, const QString& altname)
{
    if (rowCount() == 0) return false;
    if (!getrights(ctx().usercd, def().menuid, rightslv::kEdit)) return false;
    const qint64 id = currentId();
    const bool ok = inOneTransaction([&](Connection* c, QString*) {
        // All four values go into a single arg() call, which replaces the places in one pass; with
        // chained calls, a schedule name containing "%4" would itself be filled in. The name is
        // quoted by sqlq() since it is free text.
        return c->exec(QStringLiteral("UPDATE %1 SET altid = %2, altname = %3 WHERE id = %4")
                           .arg(def().table, QString::number(altid), sqlq(altname), QString::number(id))) >= 0;
    });
    // The list is read again after a failure as well, so the screen shows what is really stored.
    refreshList();
    return ok;
}

bool ScheduleListBase::saveAlternate()
{
    // Without a loaded picker there is nothing to choose from, and the row is left untouched.
    ResultSet* r = rs(m_pickerAlias);
    if (!r || r->rowCount() == 0) return false;
    const qint64 altid = wholeNumber(m_picker->seleval());
    QString altname;
    // The id comes from the picker, and its name is read from the picker's own result set, so that
    // the two are written as a pair.
    for (int i = 1; i <= r->rowCount(); ++i)
        if (wholeNumber(r->valueAt(i, QStringLiteral("id"))) == altid)
            altname = r->valueAt(i, QStringLiteral("name")).toString().trimmed();
    return setAlternate(altid, altname);
}

bool ScheduleListBase::clearAlternate() { return setAlternate(0, QString()); }

// ---- Entry -----------------------------------------------------------------------------------

ScheduleEntryBase::ScheduleEntryBase(const MasterDef& def, const QString& heading, QWidget* parent)
    : MasterEntryBase(def, parent)
{
    setWindowTitle(heading);
    setHeading(heading);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txtname"));
    m_name->setMaxLength(100);
    m_name->setMinimumWidth(320);
    upperCaseBox(m_name);
    enterMovesOn(m_name);
    QStringList captions;
    // The captions keep the table's order, so that index 0 in the box is choice 1 of
    // scheduleHeadChoice().
    for (const ScheduleHead& h : scheduleHeads()) captions << h.caption;
    m_head = choice("cmbhead", captions);
    m_anex = new QLineEdit(this);
    m_anex->setObjectName(QStringLiteral("txtanex"));
    m_anex->setMaxLength(1);
    m_anex->setMaximumWidth(60);
    enterMovesOn(m_anex);
    // The order box is made here but gets no row below; a subclass places it through orderField(),
    // and has to pass it to fieldOrder() if it is to be in the tab chain.
    m_order = new QLineEdit(this);
    m_order->setObjectName(QStringLiteral("txtord"));
    m_order->setMaximumWidth(60);
    numberMask(m_order, 2, 0);
    enterMovesOn(m_order);
    addRow(QStringLiteral("Name"), m_name);
    addRow(QStringLiteral("Under  Head"), m_head);
    addRow(QStringLiteral("Anexure"), m_anex);
}

QComboBox* ScheduleEntryBase::choice(const char* name, const QStringList& items)
{
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    enterMovesOn(c);
    return c;
}

void ScheduleEntryBase::fieldOrder(const QList<QWidget*>& fields)
{
    QList<QWidget*> chain = {m_name, m_head, m_anex};
    chain += fields;
    // With two extra fields x and y the chain is name, head, annexure, x, y, Save; each
    // neighbouring pair is then linked from front to back, as setTabOrder() needs. A form without
    // the Save button simply ends at the last field.
    if (auto* save = findChild<QPushButton*>(QStringLiteral("cmdsave"))) chain << save;
    for (int i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void ScheduleEntryBase::clearFields()
{
    m_name->clear();
    m_head->setCurrentIndex(0);
    m_anex->clear();
    // Zero instead of blank, so that collect() has a number to convert even if the user leaves the
    // box alone.
    m_order->setText(QStringLiteral("0"));
}

void ScheduleEntryBase::fillFields(ResultSet* r)
{
    m_name->setText(r->text(QStringLiteral("name")).trimmed());
    // Choices count from 1 and the box from 0: type C with subtype B is choice 7 and so index 6,
    // from which collect() gets the same two letters back.
    m_head->setCurrentIndex(scheduleHeadChoice(r->text(QStringLiteral("type")), r->text(QStringLiteral("subtype"))) - 1);
    m_anex->setText(r->text(QStringLiteral("anex")).trimmed());
    m_order->setText(QString::number(r->integer(QStringLiteral("ord"))));
}

QString ScheduleEntryBase::typedName() const { return m_name->text(); }
QWidget* ScheduleEntryBase::nameBox() const { return m_name; }
void ScheduleEntryBase::clearName() { m_name->clear(); }

void ScheduleEntryBase::collect(ValueBag& bag) const
{
    // A box with nothing selected has index -1, which at() does not accept; it is taken as the
    // first head.
    const ScheduleHead& h = scheduleHeads().at(qMax(0, m_head->currentIndex()));
    bag.set(QStringLiteral("NAME1"), m_name->text().trimmed());
    bag.set(QStringLiteral("TYPE1"), h.type);
    bag.set(QStringLiteral("SUBTYPE1"), h.subtype);
    bag.set(QStringLiteral("ANEX1"), m_anex->text());
    bag.set(QStringLiteral("ORD1"), Decimal::fromString(m_order->text().trimmed()));
    if (!addmode) return;
    bag.set(QStringLiteral("ALTID1"), 0);
    bag.set(QStringLiteral("ALTNAME1"), QString());
    for (const char* n : {"CLBAL1", "TBAL11", "TBAL21", "TBAL31", "TIK1"}) bag.set(QString::fromLatin1(n), Decimal());
}
