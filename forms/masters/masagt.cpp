/*
 * Shows the details of the highlighted agent, prints stickers for that agent, lists all agents in
 * a workbook, and enters or edits one. On the list side, each task runs its own query on magt into
 * a named result set, which is dropped when the task or the screen ends. On the entry side, the
 * base class handles the plain fields, while this code adds the city, group and linked account
 * lookups. The city is kept by name and not by id, so it is carried in m_cityName from filling or
 * choosing until collect.
 */
#include "masagt.h"
#include "masterbase.h"
#include "cityrecord.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "itemfields.h"
#include "listreport.h"
#include "msg.h"
#include "printlayout.h"
#include "resultset.h"
#include "sqltext.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kDetail = QStringLiteral("zav_magt");
// The first name holds the agent's row as read from the server, the second the local copies of it
// that are printed.
const QString kStickerSql = QStringLiteral("masSelectedSql");
const QString kStickerRows = QStringLiteral("masSelected");
const QString kCities = QStringLiteral("AgtAraMas");
const QString kGroups = QStringLiteral("agtgrp");
const QString kAccounts = QStringLiteral("AgtLinkMasLst");
const QString kExcelRows = QStringLiteral("TmpAgtList");

// The detail panel's boxes: column and caption.
const std::pair<const char*, const char*> kDetailBoxes[] = {
    {"name", "Name"}, {"shrtnm", "Short Name"}, {"phone", "Phone"}, {"phone2", "Phone (2)"},
    {"smsno", "SMS No."}, {"smsno2", "SMS No. (2)"}, {"email", "E-mail"}, {"add1", "Address"},
    {"add2", nullptr}, {"add3", nullptr}, {"city", "City"}, {"pan", "PAN"}, {"comm", "Commission %"},
    {"trdisc", "Trade Discount for Parties"}, {"con_prsn", "Contact Person"}, {"disct", "Disct"},
    {"pin", "PIN Code"}, {"pstate", "STATE"}};

// SMS numbers are stored as numbers; without decimals 1234567890 shows as typed, with no ".00"
// behind it.
QString wholeNumber(ResultSet* r, const char* col) { return r->num(QString::fromLatin1(col)).toString(0); }

} // namespace

// ---- List ------------------------------------------------------------------------------------

masagt::masagt(QWidget* parent) : MasterListBase(*masterDef(QStringLiteral("masagt")), parent)
{
    auto* panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("grpdetail"));
    // Two columns of boxes, the name and address in the first, so that the panel fits the display.
    auto* form = new QGridLayout(panel);
    form->setVerticalSpacing(3);
    form->setHorizontalSpacing(8);
    // Entries 0 to 10, name to city, fill the first column; entry 11, the PAN, starts the second
    // at row 0.
    constexpr int kFirstColumn = 11;   // up to the city
    int n = 0;
    for (const auto& [col, caption] : kDetailBoxes) {
        auto* b = new QLineEdit(panel);
        // detail() finds a box again by this name, "txt" and the column.
        b->setObjectName(QStringLiteral("txt") + QString::fromLatin1(col));
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(220);
        // Each column of boxes takes two grid columns, caption and box. Entry 12, the commission,
        // gets row 1 and pair 2: caption in grid column 2, box in 3.
        const int row = n < kFirstColumn ? n : n - kFirstColumn, pair = n < kFirstColumn ? 0 : 2;
        // The second and third address lines have no caption and sit under "Address".
        if (caption) form->addWidget(new QLabel(QString::fromLatin1(caption), panel), row, pair);
        form->addWidget(b, row, pair + 1);
        ++n;
    }
    m_lock = new QCheckBox(QStringLiteral("LOCK FOR SALES"), panel);
    m_lock->setObjectName(QStringLiteral("chklocksales"));
    m_lock->setEnabled(false);
    // After the loop n is 18, so the tick goes to row 7, just below the state in row 6.
    form->addWidget(m_lock, n - kFirstColumn, 3);

    side()->addWidget(panel);

    m_stickers = new QLineEdit(this);
    m_stickers->setObjectName(QStringLiteral("txtstickers"));
    enterMovesOn(m_stickers);
    numberMask(m_stickers, 3, 0);
    m_stickers->setText(QStringLiteral("16"));
    m_stickers->setMaximumWidth(60);
    auto* row = new QFormLayout;
    row->addRow(QStringLiteral("Sticker Per Sheet"), m_stickers);
    side()->addLayout(row);
    addCommand(QStringLiteral("cmdprintsticker"), QStringLiteral("&Print Sticker"), [this] { printSticker(false); });
    addCommand(QStringLiteral("cmdviewsticker"), QStringLiteral("&View Sticker"), [this] { printSticker(true); });
    addCommand(QStringLiteral("cmdexcel"), QStringLiteral("List in Excel"), [this] { listInExcel(); });
}

masagt::~masagt()
{
    unUSE(kDetail);
}

QLineEdit* masagt::detail(const QString& column) const
{
    return findChild<QLineEdit*>(QStringLiteral("txt") + column.toLower());
}

// Reads the full row of the highlighted agent and spreads it over the boxes. With an empty list,
// no connection or a failed query, it still runs through the boxes and blanks them, without a
// message.
void masagt::rowChanged()
{
    Connection* c = Connection::get(ctx().compcn);
    const bool read = c && rowCount() > 0 &&
                      c->query(QStringLiteral("SELECT * FROM magt WHERE id = %1").arg(currentId()), kDetail) >= 0;
    ResultSet* r = read ? rs(kDetail) : nullptr;
    const bool one = r && r->rowCount() > 0 && r->first();
    for (const auto& [col, caption] : kDetailBoxes) {
        const QString column = QString::fromLatin1(col);
        QString v;
        if (one) {
            if (column == u"smsno" || column == u"smsno2") v = wholeNumber(r, col);
            else if (column == u"comm" || column == u"trdisc") v = r->num(column).toString(2);
            else v = r->text(column).trimmed();
        }
        // Set even when v is empty, or the values of the agent shown before would remain.
        detail(column)->setText(v);
    }
    m_lock->setChecked(one && r->logical(QStringLiteral("locksales")));
}

// Reads the current agent once and appends that same row as often as stickers are wanted, since
// the layout prints one label for each row. Returns the number of rows, 0 when there is nothing to
// print.
int masagt::fillStickerRows()
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c || rowCount() == 0) return 0;
    if (c->query(QStringLiteral("SELECT * FROM magt WHERE id = %1").arg(currentId()), kStickerSql) < 0) {
        msg::serverError(c->lastError());
        return 0;
    }
    ResultSet* src = rs(kStickerSql);
    // Copies from an earlier run must go before a set of the same name is created.
    unUSE(kStickerRows);
    ResultSet* dst = local::create(kStickerRows, src->columns());
    if (!dst || src->rowCount() == 0 || !src->first()) return 0;
    QVariantMap row;
    for (const QString& col : src->columnNames()) row.insert(col, src->value(col));
    // Blank text converts to 0, and qMax lifts that to 1, so at least one sticker is made; "16"
    // gives 16 rows.
    const int wanted = qMax(1, m_stickers->text().trimmed().toInt());
    for (int i = 0; i < wanted; ++i) dst->append(row);
    dst->first();
    return dst->rowCount();
}

bool masagt::printSticker(bool preview)
{
    // The layout is started only if there are rows. Both result sets are dropped afterwards,
    // whether printing worked or not.
    const bool done = fillStickerRows() > 0 && printlayout::printLayout(QStringLiteral("labels\\agtmaster"), kStickerRows, preview);
    unUSE(kStickerSql);
    unUSE(kStickerRows);
    return done;
}

// Describes the workbook only. Each column carries a function that is called later with the result
// set on a row, so no data is read here.
ListReport masagt::excelReport()
{
    auto trimmed = [](const char* col) {
        // The column name is captured by value because the function outlives this call.
        return [c = QString::fromLatin1(col)](ResultSet* r) { return QVariant(r->text(c).trimmed()); };
    };
    auto joined = [](const char* a, const char* b) {
        return [a = QString::fromLatin1(a), b = QString::fromLatin1(b)](ResultSet* r) {
            return QVariant(r->text(a).trimmed() + u' ' + r->text(b).trimmed());
        };
    };
    // Keeps the bare pointer, which holds only because the names passed are string literals that
    // last as long as the program.
    auto whole = [](const char* col) { return [col](ResultSet* r) { return QVariant(wholeNumber(r, col)); }; };
    ListReport r;
    r.title = QStringLiteral("Agent Master List");
    r.subtitle = QStringLiteral(".");
    r.fitCols = true;
    r.columns = {{QStringLiteral("NAME"), 40, trimmed("name")},   {QStringLiteral("ADDRESS"), 40, joined("add1", "add2")},
                 {QStringLiteral("CITY"), 40, trimmed("city")},   {QStringLiteral("PHONE"), 40, joined("phone", "phone2")},
                 {QStringLiteral("SMSNO 1"), 40, whole("smsno")}, {QStringLiteral("SMSNO 2"), 40, whole("smsno2")},
                 {QStringLiteral("PAN"), 40, trimmed("pan")}};
    return r;
}

// Runs its own query over the whole table, so the workbook does not depend on the highlighted row.
// The rows must stay until writeListReport has read them.
bool masagt::listInExcel(QString* file)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->query(QStringLiteral("SELECT * FROM magt ORDER BY name"), kExcelRows) < 0) {
        msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
        return false;
    }
    const bool done = writeListReport(excelReport(), kExcelRows, file);
    unUSE(kExcelRows);
    return done;
}

// ---- Entry -----------------------------------------------------------------------------------

masagtadd::masagtadd(QWidget* parent) : MasterEntryBase(*masterDef(QStringLiteral("masagtadd")), parent)
{
    setWindowTitle(QStringLiteral("Agent/Sales Man Master"));
    setHeading(QStringLiteral("Agent/Sales Man Master"));
    m_name = textField(QStringLiteral("name"), 35);
    addRow(QStringLiteral("Sales Man/Agent Name"), m_name);
    m_short = textField(QStringLiteral("shrtnm"), 12);
    addRow(QStringLiteral("Short Name"), m_short);
    addRow(QStringLiteral("Address"), textField(QStringLiteral("add1"), 40));
    addField(textField(QStringLiteral("add2"), 40));
    addField(textField(QStringLiteral("add3"), 40));
    m_city = entryLookup(this, QStringLiteral("lstcity"), kCities,
                         QStringLiteral("SELECT name, disct, pin, id, id_mstates FROM marea ORDER BY name"), QStringLiteral("city"));
    // Leaving the city lookup fills district, pin and state, which stay open to correction in
    // their own fields.
    m_city->onLeave = [this] { cityLeft(); };
    addRow(QStringLiteral("City"), m_city);
    m_disct = textField(QStringLiteral("disct"), 30);
    addRow(QStringLiteral("District"), m_disct);
    m_pin = textField(QStringLiteral("pin"), 6, false);
    addRow(QStringLiteral("Pin Code"), m_pin);
    m_pstate = textField(QStringLiteral("pstate"), 25, false);
    addRow(QStringLiteral("State"), m_pstate);
    addRow(QStringLiteral("Phone"), textField(QStringLiteral("phone"), 30));
    addField(textField(QStringLiteral("phone2"), 30));
    addRow(QStringLiteral("SMS No."), numberField(QStringLiteral("smsno"), 10, 0));
    addField(numberField(QStringLiteral("smsno2"), 10, 0));
    addRow(QStringLiteral("E-mail"), textField(QStringLiteral("email"), 50, false));
    addRow(QStringLiteral("PAN"), textField(QStringLiteral("pan"), 15, false));
    m_contact = textField(QStringLiteral("con_prsn"), 35);
    addRow(QStringLiteral("Contact Person"), m_contact);
    addRow(QStringLiteral("Commission %"), numberField(QStringLiteral("comm"), 3, 2));
    addRow(QStringLiteral("Trade Disc for parties"), numberField(QStringLiteral("trdisc"), 3, 2));
    m_group = entryLookup(this, QStringLiteral("lstgroup"), kGroups, QStringLiteral("SELECT name, id FROM magtgrp ORDER BY name"));
    addRow(QStringLiteral("Agent Group"), m_group);
    m_account = entryLookup(this, QStringLiteral("lstlinkac"), kAccounts, QStringLiteral("SELECT name, city, id FROM mas ORDER BY name"),
                            {}, 2, QStringLiteral("200,120"));
    addRow(QStringLiteral("Link A/c"), m_account);
    // An agent may have no city, group or linked account: none is proposed.
    for (dropdownlst* d : {m_city, m_group, m_account}) d->optional = true;
    QCheckBox* lock = checkField(QStringLiteral("locksales"), QStringLiteral("&LOCK FOR SALES"));
    // Tab passes this box by, so the lock is not reached just by moving through the form.
    lock->setFocusPolicy(Qt::ClickFocus);
    addField(lock);
    connect(m_contact, &QLineEdit::editingFinished, this, [this] { contactLeft(); });
}

masagtadd::~masagtadd() = default;

void masagtadd::contactLeft()
{
    // Adding only: an agent opened for editing keeps its short name.
    if (addmode) m_short->setText(m_name->text());
}

// Copies the details of the chosen city into the form. When no city is found, it returns before
// touching any field. The name goes to m_cityName, which is what collect sends.
void masagtadd::cityLeft()
{
    const CityFill f = cityFill(lookupId(m_city));
    if (!f.found) return;
    m_cityName = f.name;
    m_disct->setText(f.disct);
    m_pin->setText(f.pin);
    m_pstate->setText(f.stateName);
}

void masagtadd::clearFields()
{
    MasterEntryBase::clearFields();
    // Without this a new agent left without a city would be saved with the city of the one before.
    m_cityName.clear();
    for (dropdownlst* d : {m_city, m_group, m_account}) d->init();
    // Until the user chooses, each list shows its remembered or first row.
    for (dropdownlst* d : {m_city, m_group, m_account}) d->setSeleval(QVariant());
}

void masagtadd::afterAdd()
{
    // The next agent starts as a new entry does: no PAN or commission of the one just saved.
    load();
}

// Group and account are stored as ids and can be selected directly. The city is stored as text, so
// its id has to be searched for among the lookup's rows.
void masagtadd::fillFields(ResultSet* row)
{
    MasterEntryBase::fillFields(row);
    // Kept as stored, so an agent whose city is no longer in the list still sends the same name if
    // the city is not changed.
    m_cityName = row->text(QStringLiteral("city")).trimmed();
    m_group->setSeleval(row->num(QStringLiteral("id_magtgrp")).toLongLong());
    m_account->setSeleval(row->num(QStringLiteral("id_mas")).toLongLong());
    // Runs ahead of the search below, which needs the rows of kCities and finds no id without
    // them.
    m_city->onInitproc();
    // Stays 0 when no name matches. The comparison ignores case and outer spaces, so "Pune " finds
    // "PUNE", and the loop stops at the first match if a name occurs twice.
    qint64 cityId = 0;
    if (ResultSet* c = rs(kCities))
        for (int i = 1; i <= c->rowCount() && cityId == 0; ++i)
            if (c->valueAt(i, QStringLiteral("name")).toString().trimmed().toUpper() == m_cityName.toUpper())
                cityId = c->valueAt(i, QStringLiteral("id")).toLongLong();
    m_city->setSeleval(cityId);
}

// Adds to the base class's values those this form keeps in its own members: the city as a name,
// group and linked account as ids.
void masagtadd::collect(ValueBag& bag) const
{
    MasterEntryBase::collect(bag);
    bag.set(QStringLiteral("SHRTNM1"), m_short->text().trimmed());
    bag.set(QStringLiteral("CITY1"), m_cityName);
    bag.set(QStringLiteral("ID_MAGTGRP1"), lookupId(m_group));
    bag.set(QStringLiteral("ID_MAS1"), lookupId(m_account));
}
