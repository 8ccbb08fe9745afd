/*
 * Shows the transporters as a list that can be printed as a report, and takes in one transporter
 * through an entry form. The print command runs printList(), which passes on the description built
 * by listReport(); that description reads no rows itself, but gives each column a function that is
 * handed a result set later. The entry form declares its fields by column name in the constructor.
 * Its GSTIN check serves twice: when the box is left, and again in ownChecks(), where a failure
 * makes the form's checks return false.
 */
#include "mastpt.h"
#include "gsttools.h"
#include "listreport.h"
#include "msg.h"
#include "resultset.h"
#include <QCheckBox>
#include <QLineEdit>

mastpt::mastpt(QWidget* parent) : MasterListBase(*masterDef(QStringLiteral("mastpt")), parent)
{
    addCommand(QStringLiteral("cmdprint"), QStringLiteral("&Print List"), [this] { printList(); });
}

ListReport mastpt::listReport()
{
    // Each column function holds its own QString copy of the column name, because it is called
    // after listReport() has returned.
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
             // The two numbers share one column: phone1 "111" with phone2 "222" gives "111 222",
             // while an empty phone2 leaves phone1 with no trailing space.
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
    return writeListReport(listReport(), def().list, file);
}

mastptadd::mastptadd(QWidget* parent) : MasterEntryBase(*masterDef(QStringLiteral("mastptadd")), parent)
{
    setWindowTitle(QStringLiteral("Transport Master"));
    setHeading(QStringLiteral("Transport Master"));
    addRow(QStringLiteral("Transport Name"), textField(QStringLiteral("name"), 100));
    addRow(QStringLiteral("Contact Person"), textField(QStringLiteral("con_prsn"), 60));
    addRow(QStringLiteral("Phone 1"), textField(QStringLiteral("phone1"), 30, false));
    addRow(QStringLiteral("Phone 2"), textField(QStringLiteral("phone2"), 30, false));
    addRow(QStringLiteral("Address"), textField(QStringLiteral("add1"), 100));
    addField(textField(QStringLiteral("add2"), 100));
    addField(textField(QStringLiteral("add3"), 100));
    addRow(QStringLiteral("City"), textField(QStringLiteral("city"), 40));
    m_gstin = textField(QStringLiteral("gstin"), 15);
    addRow(QStringLiteral("Transport ID/GSTIN"), m_gstin);
    addRow(QStringLiteral("MODE"), choiceField(QStringLiteral("tptmode"),
                                               {QStringLiteral("ROAD"), QStringLiteral("AIR"), QStringLiteral("RAIL"), QStringLiteral("SHIP")}));
    addRow(QStringLiteral("Service Tax Rate"), numberField(QStringLiteral("stx"), 3, 2));
    addRow(QStringLiteral("E.Cess"), numberField(QStringLiteral("ecess"), 3, 2));
    addRow(QStringLiteral("HE.Cess"), numberField(QStringLiteral("hcess"), 3, 2));
    addField(checkField(QStringLiteral("iginins"), QStringLiteral("Ignore In Insurance")));
    addField(checkField(QStringLiteral("istptcopy"), QStringLiteral("Transport Copy Required")));
    m_despatch = checkField(QStringLiteral("isincdisp"), QStringLiteral("Include In Depatch Report"));
    addField(m_despatch);
    connect(m_gstin, &QLineEdit::editingFinished, this, [this] { checkGstin(); });
}

bool mastptadd::checkGstin()
{
    const QString g = m_gstin->text().trimmed();
    // The validator answers in text, so success is told by its "OK:" prefix and any other answer
    // counts as an error.
    if (g.isEmpty() || ValidateGstin(g).startsWith(QLatin1String("OK:"))) return true;
    msg::error(kGstinError, master::kErrorTitle);
    return false;
}

void mastptadd::clearFields()
{
    MasterEntryBase::clearFields();
    // Set after the base call, so that the tick stands whatever that call does to the box.
    m_despatch->setChecked(true);
}

bool mastptadd::ownChecks()
{
    // checkGstin() has already shown the message by the time it returns false, so all that is left
    // here is to bring the cursor back to the box.
    if (checkGstin()) return true;
    m_gstin->setFocus(Qt::OtherFocusReason);
    return false;
}
