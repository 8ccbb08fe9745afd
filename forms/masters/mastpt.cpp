#include "mastpt.h"
#include "gsttools.h"
#include "listreport.h"
#include "msg.h"
#include "resultset.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

mastpt::mastpt(QWidget* parent) : MasterListBase(*masterSpec(QStringLiteral("mastpt")), parent)
{
    addCommand(QStringLiteral("cmdprint"), QStringLiteral("&Print List"), [this] { printList(); });
}

ListReport mastpt::listReport()
{
    auto text = [](const char* col) {
        return [c = QString::fromLatin1(col)](ResultSet* r) { return QVariant(r->text(c).trimmed()); };
    };
    ListReport r;
    r.title = QStringLiteral("Transport List");
    r.subtitle = QStringLiteral(" all Transport");
    r.landscape = true;
    r.pageLines = 52;
    r.fitRows = true;
    r.columns = {
        {QStringLiteral("NAME"), 250, text("name")},
        {QStringLiteral("CONTACT PERSON"), 200, text("con_prsn")},
        {QStringLiteral("PHONE"), 80,
         [](ResultSet* r) {
             const QString p2 = r->text(QStringLiteral("phone2")).trimmed();
             const QString p1 = r->text(QStringLiteral("phone1")).trimmed();
             return QVariant(p2.isEmpty() ? p1 : p1 + u' ' + p2);
         }},
        {QStringLiteral("IGNORE IN INS"), 60, text("ignoreins")},
        {QStringLiteral("GSTIN"), 120, text("gstin")},
    };
    return r;
}

bool mastpt::printList(QString* file)
{
    return writeListReport(listReport(), spec().list, file);
}

mastptadd::mastptadd(QWidget* parent) : MasterEntryBase(*masterSpec(QStringLiteral("mastptadd")), parent)
{
    setWindowTitle(QStringLiteral("Transport Master"));
    setHeading(QStringLiteral("Transport Master"));
    m_name = box("txtname", 100, true);
    m_contact = box("txtcon_prsn", 60, true);
    m_phone1 = box("txtphone1", 30, false);
    m_phone2 = box("txtphone2", 30, false);
    m_add1 = box("txtadd1", 100, true);
    m_add2 = box("txtadd2", 100, true);
    m_add3 = box("txtadd3", 100, true);
    m_city = box("txtcity", 40, true);
    m_gstin = box("txtgstin", 15, true);
    m_mode = new QComboBox(this);
    m_mode->setObjectName(QStringLiteral("cmbmode"));
    m_mode->addItems({QStringLiteral("ROAD"), QStringLiteral("AIR"), QStringLiteral("RAIL"), QStringLiteral("SHIP")});
    enterMovesOn(m_mode);
    m_stx = box("txtstx", 6, false);
    m_ecess = box("txtecess", 6, false);
    m_hcess = box("txthcess", 6, false);
    for (QLineEdit* b : {m_stx, m_ecess, m_hcess}) numberMask(b, 3, 2);
    auto check = [this](const char* name, const char* caption) {
        auto* c = new QCheckBox(QString::fromLatin1(caption), this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    m_ignore = check("chkiginins", "Ignore In Insurance");
    m_copy = check("chkistptcopy", "Transport Copy Required");
    m_despatch = check("chkisincdisp", "Include In Depatch Report");

    addRow(QStringLiteral("Transport Name"), m_name);
    addRow(QStringLiteral("Contact Person"), m_contact);
    addRow(QStringLiteral("Phone 1"), m_phone1);
    addRow(QStringLiteral("Phone 2"), m_phone2);
    addRow(QStringLiteral("Address"), m_add1);
    addField(m_add2);
    addField(m_add3);
    addRow(QStringLiteral("City"), m_city);
    addRow(QStringLiteral("Transport ID/GSTIN"), m_gstin);
    addRow(QStringLiteral("MODE"), m_mode);
    addRow(QStringLiteral("Service Tax Rate"), m_stx);
    addRow(QStringLiteral("E.Cess"), m_ecess);
    addRow(QStringLiteral("HE.Cess"), m_hcess);
    addField(m_ignore);
    addField(m_copy);
    addField(m_despatch);
    connect(m_gstin, &QLineEdit::editingFinished, this, [this] { checkGstin(); });
}

QLineEdit* mastptadd::box(const char* name, int maxLength, bool upper)
{
    auto* b = new QLineEdit(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setMaxLength(maxLength);
    b->setMinimumWidth(maxLength > 20 ? 320 : 120);
    if (upper) upperCaseBox(b);
    return b;
}

bool mastptadd::checkGstin()
{
    const QString g = m_gstin->text().trimmed();
    if (g.isEmpty() || ValidateGstin(g).startsWith(QLatin1String("OK:"))) return true;
    msg::error(kGstinError, master::kErrorTitle);
    return false;
}

void mastptadd::clearFields()
{
    for (QLineEdit* b : {m_name, m_contact, m_phone1, m_phone2, m_add1, m_add2, m_add3, m_city, m_gstin}) b->clear();
    for (QLineEdit* b : {m_stx, m_ecess, m_hcess}) b->setText(QStringLiteral("0.00"));
    m_mode->setCurrentIndex(0);
    m_ignore->setChecked(false);
    m_copy->setChecked(false);
    m_despatch->setChecked(true);
}

void mastptadd::fillFields(ResultSet* r)
{
    const std::pair<QLineEdit*, const char*> texts[] = {
        {m_name, "name"}, {m_contact, "con_prsn"}, {m_phone1, "phone1"}, {m_phone2, "phone2"}, {m_add1, "add1"},
        {m_add2, "add2"}, {m_add3, "add3"}, {m_city, "city"}, {m_gstin, "gstin"}};
    for (const auto& [b, col] : texts) b->setText(r->text(QString::fromLatin1(col)).trimmed());
    const std::pair<QLineEdit*, const char*> rates[] = {{m_stx, "stx"}, {m_ecess, "ecess"}, {m_hcess, "hcess"}};
    for (const auto& [b, col] : rates) b->setText(r->num(QString::fromLatin1(col)).toString(2));
    // A stored mode of 0 (or one out of the list) shows ROAD.
    const int mode = int(r->num(QStringLiteral("tptmode")).toLongLong());
    m_mode->setCurrentIndex(mode >= 1 && mode <= 4 ? mode - 1 : 0);
    m_ignore->setChecked(r->logical(QStringLiteral("iginins")));
    m_copy->setChecked(r->logical(QStringLiteral("istptcopy")));
    m_despatch->setChecked(r->logical(QStringLiteral("isincdisp")));
}

QString mastptadd::typedName() const { return m_name->text(); }
QWidget* mastptadd::nameBox() const { return m_name; }
void mastptadd::clearName() { m_name->clear(); }

void mastptadd::collect(ValueBag& bag) const
{
    const std::pair<const char*, QLineEdit*> texts[] = {
        {"NAME1", m_name}, {"CON_PRSN1", m_contact}, {"PHONE11", m_phone1}, {"PHONE21", m_phone2}, {"ADD11", m_add1},
        {"ADD21", m_add2}, {"ADD31", m_add3}, {"CITY1", m_city}, {"GSTIN1", m_gstin}};
    for (const auto& [name, b] : texts) bag.set(QString::fromLatin1(name), b->text());
    const std::pair<const char*, QLineEdit*> rates[] = {{"STX1", m_stx}, {"ECESS1", m_ecess}, {"HCESS1", m_hcess}};
    for (const auto& [name, b] : rates) bag.set(QString::fromLatin1(name), Decimal::fromString(b->text().trimmed()));
    bag.set(QStringLiteral("TPTMODE1"), m_mode->currentIndex() + 1);
    bag.set(QStringLiteral("IGININS1"), m_ignore->isChecked());
    bag.set(QStringLiteral("ISTPTCOPY1"), m_copy->isChecked());
    bag.set(QStringLiteral("ISINCDISP1"), m_despatch->isChecked());
}

bool mastptadd::ownChecks()
{
    if (checkGstin()) return true;
    m_gstin->setFocus(Qt::OtherFocusReason);
    return false;
}
