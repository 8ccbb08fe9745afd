/*
 * Runs the TDS master screens: a menu dialog, plus a list and an entry form for natures, party
 * settings and lower-rate certificates. In each form collect turns the controls into named bag
 * values, ownChecks tests them against the tables of the company connection, and write turns the
 * bag into SQL. Lists and forms talk through the shared handover() record: a list puts ids there
 * for the form, and the settings and certificate forms leave the saved id there for entryClosed to
 * highlight. The tables depend on each other in order: a party's settings need a nature, and a
 * certificate takes its nature from those settings.
 */
#include "mastds.h"
#include "masters.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include "tempfiles.h"
#include "txt.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {


// A statement of the screen's own, run on the company connection.
StmtResult run(const QString& sql)
{
    // With no connection the result is -1 plus an error text, the same shape as a refused
    // statement, so callers need one test for both. On success the error stays as it was
    // constructed.
    StmtResult r;
    r.sqlquery = sql;
    Connection* c = companyDb();
    r.qryresult = c ? c->exec(sql) : -1;
    if (r.qryresult < 0) r.error = c ? c->lastError() : QStringLiteral("no company connection");
    return r;
}

// Takes no message but reads the connection's last error, so call it straight after the failed
// statement, before another one can replace that text. The reason is logged first and then shown.
void showRefusal()
{
    Connection* c = companyDb();
    const QString why = c ? c->lastError() : QStringLiteral("no company connection");
    createlog(why);
    msg::serverError(why);
}

// A whole number of a bag or a list row, whatever kind holds it.
qint64 wholeId(const QVariant& v) { return Decimal::fromString(cellText(v)).toLongLong(); }

} // namespace

// ---- The set-up screen -------------------------------------------------------------------------

mastdsmanage::mastdsmanage(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("mastdsmanage"));
    plainModalScreen(this);
    setWindowTitle(QStringLiteral("TDS Management"));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(30, 16, 30, 18);
    body->setSpacing(10);
    // The lists check the rights of tdssetup themselves.
    const struct {
        // The object name of the button, its visible text, and the short screen name that
        // masterModule turns into the name given to runScreen. The short name has to match one in
        // registerMasterScreens.
        const char* name;
        const char* caption;
        const char* screen;
    } rows[] = {
        {"cmdnature", "TDS/TCS - Nature of Payment", "mastdsnature"},
        {"cmdparty", "TDS - Account Master Setup", "mastdsmas"},
        {"cmdlower", "TDS - A/c Lower Rate Setup", "mastdslowerratemas"},
    };
    for (const auto& r : rows) {
        auto* b = new btn(QString::fromLatin1(r.name), this, QString::fromLatin1(r.caption));
        b->setMinimumWidth(280);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // press one of them. Turning it off here and on Exit leaves Enter without a target.
        b->setAutoDefault(false);
        // Worked out before the connect and captured by value, because r refers to a loop entry
        // that is gone by the time the button is clicked.
        const QString module = masterModule(QString::fromLatin1(r.screen));
        connect(b, &QPushButton::clicked, this, [this, module] {
            runScreen(module);
            // This dialog may have been closed while the other screen ran, so it is brought to the
            // front only if it still shows.
            if (isVisible()) activateWindow();
        });
        body->addWidget(b);
    }
    auto* exit = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));
    exit->setAutoDefault(false);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    body->addWidget(exit);
    // The outer layout keeps just a one-pixel edge, so the heading spans the dialog while the
    // wider margins apply to the buttons alone.
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(1, 1, 1, 1);
    main->setSpacing(0);
    main->addWidget(screenHeading(QStringLiteral("TDS Management"), this));
    main->addLayout(body);
}

// ---- Natures -----------------------------------------------------------------------------------

mastdsnature::mastdsnature(QWidget* parent) : ItemList(QStringLiteral("mastdsnature"), parent)
{
    // Rows written before the kind existed are TDS natures.
    Connection* c = companyDb();
    // The WHERE clause makes this harmless to repeat each time the list is built: once the zeros
    // are gone it changes no row. A failure is reported, but the list still opens.
    if (!c || c->exec(QStringLiteral("UPDATE mtdsnt SET ntype = 1 WHERE ntype = 0")) < 0) showRefusal();
}

// The definition is dereferenced before the body runs, so masterDef must already know this name
// when the form is created. The same holds for the other two entry forms.
mastdsnatureadd::mastdsnatureadd(QWidget* parent) : MasterEntryBase(*masterDef(QStringLiteral("mastdsnatureadd")), parent)
{
    setWindowTitle(QStringLiteral("TDS Nature Master"));
    setHeading(QStringLiteral("TDS Nature Master"));
    addRow(QStringLiteral("Nature Name"), textField(QStringLiteral("name"), 40, false));
    addRow(QStringLiteral("Single Bill Limit"), numberField(QStringLiteral("lmtbill"), 10, 2));
    addRow(QStringLiteral("TDS Exemption Limit"), numberField(QStringLiteral("lmtexmpt"), 10, 2));
    m_account = accountLookup(this, QStringLiteral("lstmas"), QStringLiteral("lkptdsntmas"));
    m_account->firstRowDefault = false;   // the account last accepted here, or none: the save asks
    addRow(QStringLiteral("Post TDS in A/c"), m_account);
    auto* kinds = new QWidget(this);
    kinds->setObjectName(QStringLiteral("optntype"));
    auto* h = new QHBoxLayout(kinds);
    h->setContentsMargins(0, 0, 0, 0);
    m_tds = new QRadioButton(QStringLiteral("TDS"), kinds);
    m_tds->setObjectName(QStringLiteral("opttds"));
    m_tcs = new QRadioButton(QStringLiteral("TCS"), kinds);
    m_tcs->setObjectName(QStringLiteral("opttcs"));
    // The group makes the two buttons exclusive. Its ids 1 and 2 equal the stored ntype values,
    // though collect and fillFields test the buttons themselves rather than the ids.
    auto* group = new QButtonGroup(kinds);
    group->addButton(m_tds, 1);
    group->addButton(m_tcs, 2);
    h->addWidget(m_tds);
    h->addWidget(m_tcs);
    h->addStretch(1);
    addRow(QStringLiteral("Nature Type"), kinds, QStringLiteral("lblntype"));
}

// A new nature starts as TDS with the account selection set to 0, the value ownChecks refuses, so
// the user has to choose an account before saving.
void mastdsnatureadd::clearFields()
{
    MasterEntryBase::clearFields();
    m_tds->setChecked(true);
    m_account->init();
    m_account->setSeleval(0);
}

void mastdsnatureadd::fillFields(ResultSet* row)
{
    // The base fills the fields it knows; the kind and the account are set here. Only ntype 2
    // selects TCS, so 1 and any other stored number show as TDS.
    MasterEntryBase::fillFields(row);
    (row->num(QStringLiteral("ntype")).toLongLong() == 2 ? m_tcs : m_tds)->setChecked(true);
    chooseIdOrNone(m_account, row->num(QStringLiteral("id_mas")).toLongLong());
}

void mastdsnatureadd::collect(ValueBag& bag) const
{
    MasterEntryBase::collect(bag);
    // Set after the base has collected, so that the trimmed name is the one that stands. ownChecks
    // compares the same trimmed form, so what was tested is what gets stored.
    bag.set(QStringLiteral("NAME1"), typedName().trimmed());
    bag.set(QStringLiteral("ID_MAS1"), lookupId(m_account));
    bag.set(QStringLiteral("NTYPE1"), m_tcs->isChecked() ? 2 : 1);
}

// Refuses a nature without a posting account, then one whose trimmed name is already used. When
// editing, the row's own id is left out of the count, or saving it under an unchanged name would
// fail. When adding there is no own row, so -1 stands in as an id to exclude.
bool mastdsnatureadd::ownChecks()
{
    if (lookupId(m_account) == 0) {
        msg::error(QStringLiteral("Please Select Posting A/c"), kTdsErrorTitle);
        m_account->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const QString name = typedName().trimmed();
    Connection* c = companyDb();
    const QVariant n = c ? c->scalar(QStringLiteral("SELECT COUNT(*) FROM mtdsnt WHERE TRIM(name) = %1 AND id <> %2")
                                         .arg(sqlq(name), addmode ? QStringLiteral("-1") : idText(editedId())))
                         : QVariant();
    // COUNT(*) returns a row even for an empty table, so an invalid value means the query failed
    // or there is no connection. The save is then refused, since uniqueness could not be
    // established.
    if (!n.isValid()) {
        showRefusal();
        return false;
    }
    if (n.toLongLong() > 0) {
        msg::error(QStringLiteral("Name ") + name + QStringLiteral(" already exist"), kTdsErrorTitle);
        if (QWidget* b = nameBox()) b->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

StmtResult mastdsnatureadd::write(const ValueBag& bag)
{
    // A key missing from the bag gives an empty QVariant, which converts to an empty text, a zero
    // whole number or a default Decimal, so the statement is still complete.
    auto val = [&](const char* n) { return bag.lookup(QString::fromLatin1(n)).value_or(QVariant()); };
    const QString name = sqlq(val("NAME1").toString());
    const QString bill = tn(val("LMTBILL1").value<Decimal>(), 14, 2);
    const QString exempt = tn(val("LMTEXMPT1").value<Decimal>(), 14, 2);
    const QString account = idText(val("ID_MAS1").toLongLong());
    const QString kind = QString::number(val("NTYPE1").toInt());
    // The texts are passed in a single arg call on purpose. Qt then replaces the markers in one
    // pass, so a name containing something like %2 is stored as typed; chained calls would treat
    // it as another marker.
    if (addmode)
        return run(QStringLiteral("INSERT INTO mtdsnt (name, lmtbill, lmtexmpt, id_mas, ntype) VALUES (%1, %2, %3, %4, %5)")
                       .arg(name, bill, exempt, account, kind));
    return run(QStringLiteral("UPDATE mtdsnt SET name = %1, lmtbill = %2, lmtexmpt = %3, id_mas = %4, ntype = %5 WHERE id = %6")
                   .arg(name, bill, exempt, account, kind, idText(editedId())));
}

void mastdsnatureadd::afterAdd()
{
    // Afresh for the next nature; the account stays.
    findChild<QLineEdit*>(QStringLiteral("txtlmtbill"))->setText(Decimal().toString(2));
    findChild<QLineEdit*>(QStringLiteral("txtlmtexmpt"))->setText(Decimal().toString(2));
    m_tds->setChecked(true);
    // Called last, after the fields above have been reset, so whatever the base does next already
    // sees the cleared values.
    MasterEntryBase::afterAdd();
}

// ---- Party TDS settings --------------------------------------------------------------------------

mastdsmas::mastdsmas(QWidget* parent) : ItemList(QStringLiteral("mastdsmas"), parent)
{
    // The second argument is the name by which rowChanged finds the box again through detail(), so
    // the two must be changed together.
    addDetail(QStringLiteral("Account Name"), QStringLiteral("txtname"));
    addDetail(QStringLiteral("Nature Name"), QStringLiteral("txtntname"));
    addDetail(QStringLiteral("TDS Rate"), QStringLiteral("txttdsrate"));
    addDetail(QStringLiteral("Edu. Cess"), QStringLiteral("txteducess"));
    addDetail(QStringLiteral("Sec. Edu. Cess"), QStringLiteral("txtseducess"));
    addDetail(QStringLiteral("Auto Deduct TDS"), QStringLiteral("txtautodud"));
    auto* post = new QWidget(this);
    post->setObjectName(QStringLiteral("pnlposttype"));
    auto* h = new QHBoxLayout(post);
    h->setContentsMargins(0, 0, 0, 0);
    auto* letter = new QLineEdit(post);
    letter->setObjectName(QStringLiteral("txtposttype"));
    letter->setReadOnly(true);
    letter->setFocusPolicy(Qt::NoFocus);
    letter->setMaximumWidth(40);
    h->addWidget(letter);
    h->addWidget(new lbl(QStringLiteral("lblpostnote"), post,
                         QStringLiteral("N : No Post       B : Bill To Bill   C : Challan Wise")));
    addDetailRow(QStringLiteral("Posting Type"), post);
    addDetail(QStringLiteral("Deduct on all Bills"), QStringLiteral("txttdsonallbn"));
    addDetail(QStringLiteral("Transporter A/c"), QStringLiteral("txttransporter"));
}

// Copies the highlighted row into the detail boxes. With an empty list there is no current row to
// read, so the helpers return empty texts and the boxes are blanked rather than keeping the last
// row's values.
void mastdsmas::rowChanged()
{
    const bool any = rowCount() > 0;
    auto text = [&](const char* col) { return any ? cellText(currentValue(QString::fromLatin1(col))) : QString(); };
    auto rate = [&](const char* col) { return any ? currentNumber(QString::fromLatin1(col)).toString(2) : QString(); };
    // Only a stored 1 counts as yes; 0 and other numbers show the no text.
    auto flag = [&](const char* col, const char* yes, const char* no) {
        if (!any) return QString();
        return QString::fromLatin1(currentNumber(QString::fromLatin1(col)).toLongLong() == 1 ? yes : no);
    };
    detail(QStringLiteral("txtname"))->setText(text("name"));
    detail(QStringLiteral("txtntname"))->setText(text("ntname"));
    detail(QStringLiteral("txttdsrate"))->setText(rate("tdsrate"));
    detail(QStringLiteral("txteducess"))->setText(rate("educess"));
    detail(QStringLiteral("txtseducess"))->setText(rate("seducess"));
    detail(QStringLiteral("txtautodud"))->setText(flag("autodud", "YES", "NO"));
    detail(QStringLiteral("txtposttype"))->setText(text("posttype"));
    detail(QStringLiteral("txttdsonallbn"))->setText(flag("tdsonallbn", "Yes", "No"));
    detail(QStringLiteral("txttransporter"))->setText(flag("transporter", "Yes", "No"));
}

void mastdsmas::handOverMore(bool add)
{
    // An add passes 0 so that the nature of the highlighted row does not reach the new entry.
    handover().idmtdsnt21 = add ? 0 : currentNumber(QStringLiteral("id_mtdsnt")).toLongLong();
}

// Rows of this list are picked by account id, not by an id of the settings row; deleteOwn relies
// on the same thing when it uses currentId as id_mas. A handed-over 0 leaves the selection alone.
void mastdsmas::entryClosed()
{
    // The settings saved last are highlighted.
    if (const qint64 id = wholeId(handover().idmas21); id != 0) chooseId(id);
}

// Settings can go only while ttdsl has no row for the account. That test comes before the
// question, so the user is not asked to confirm a deletion that would be refused, and a failed
// count also stops here.
void mastdsmas::deleteOwn()
{
    const qint64 party = currentId();
    Connection* c = companyDb();
    const QVariant n = c ? c->scalar(QStringLiteral("SELECT COUNT(*) FROM ttdsl WHERE id_mas = %1").arg(idText(party))) : QVariant();
    if (!n.isValid()) {
        showRefusal();
        return;
    }
    if (n.toLongLong() > 0) {
        msg::error(QStringLiteral("Cant Delete, Entry Exist in TDS file"), kTdsErrorTitle);
        return;
    }
    if (!msg::confirm(kTdsDeleteQuestion, QStringLiteral("Confirm"), true, msg::Icon::Warning)) return;
    // The settings go with the party's certificates, or neither does.
    (void)inOneTransaction([&](Connection* db, QString*) {
        // Both deletes travel in one exec call, and the single arg fills both %1 markers because
        // Qt replaces each occurrence of the lowest-numbered one. A negative result makes the
        // function return false to inOneTransaction.
        return db->exec(QStringLiteral("DELETE FROM mastds WHERE id_mas = %1; DELETE FROM mtdlwr WHERE id_mas = %1")
                            .arg(idText(party))) >= 0;
    });
    // Runs whether or not the deletion succeeded, so the list shows what the table really holds.
    refreshList();
}

mastdsmasadd::mastdsmasadd(QWidget* parent) : MasterEntryBase(*masterDef(QStringLiteral("mastdsmasadd")), parent)
{
    setWindowTitle(QStringLiteral("TDS for Party"));
    setHeading(QStringLiteral("TDS for Party"));
    // The 2 is the position of id in the SELECT, counted from zero: name, city, id. Adding or
    // moving a column means changing this number and the list of widths too.
    m_account = entryLookup(this, QStringLiteral("lstmas"), QStringLiteral("lkptdsparty"),
                            QStringLiteral("SELECT name, city, id FROM mas ORDER BY name"), {}, 2, QStringLiteral("200,100"));
    addRow(QStringLiteral("Select A/c"), m_account);
    // Only rows with ntype 1 are offered, so a TCS nature cannot be chosen for a party.
    m_nature = entryLookup(this, QStringLiteral("lstnature"), QStringLiteral("lkptdsnature"),
                           QStringLiteral("SELECT name, id FROM mtdsnt WHERE ntype = 1 ORDER BY name"));
    addRow(QStringLiteral("Select Paymen Nature"), m_nature);
    addRow(QStringLiteral("TDS Rate"), numberField(QStringLiteral("tdsrate"), 2, 2));
    // The order matters: NO is position 0 and YES is position 1, in line with the list screen,
    // which shows a stored 1 as yes.
    const QStringList noYes = {QStringLiteral("NO"), QStringLiteral("YES")};
    addRow(QStringLiteral("Auto Deduct TDS in Pur."), choiceField(QStringLiteral("autodud"), noYes, 0));
    m_post = new QComboBox(this);
    m_post->setObjectName(QStringLiteral("cmbposttype"));
    // Both the first letter and the position of these texts carry meaning. collect stores the
    // first letter, and fillFields selects by position: a stored C selects index 2, whose text
    // begins with C and so is saved as C again.
    m_post->addItems({QStringLiteral("N : NO POST"), QStringLiteral("B : BILL TO BILL"), QStringLiteral("C : CHALLAN WISE")});
    enterMovesOn(m_post);
    addRow(QStringLiteral("Post Type"), m_post);
    addRow(QStringLiteral("TDS on All Bills"), choiceField(QStringLiteral("tdsonallbn"), noYes, 0));
    addRow(QStringLiteral("TDS Deduction Code"), numberField(QStringLiteral("ded_code"), 2, 0));
    addField(checkField(QStringLiteral("transporter"), QStringLiteral("&Transporter A/c")));
    // Kept on the row but never shown: a new row holds 0, an edit keeps what is stored.
    for (const char* col : {"educess", "seducess"}) {
        // Although hidden, these boxes must exist: write reads EDUCESS1 and SEDUCESS1 from the
        // bag, and afterAdd looks the boxes up by name to set them to zero.
        QLineEdit* b = numberField(QString::fromLatin1(col), 2, 2);
        b->setEnabled(false);
        b->hide();
    }
}

void mastdsmasadd::clearFields()
{
    MasterEntryBase::clearFields();
    m_post->setCurrentIndex(0);
    chooseFirst(m_account);
    chooseFirst(m_nature);
}

void mastdsmasadd::fillFields(ResultSet* row)
{
    MasterEntryBase::fillFields(row);
    // Trimmed because padding around the letter would defeat the comparison. Anything other than B
    // or C, an empty text included, falls back to index 0, no post.
    const QString post = row->text(QStringLiteral("posttype")).trimmed();
    m_post->setCurrentIndex(post == QLatin1String("C") ? 2 : post == QLatin1String("B") ? 1 : 0);
    m_account->setSeleval(row->value(QStringLiteral("id_mas")));
    m_nature->setSeleval(row->value(QStringLiteral("id_mtdsnt")));
}

void mastdsmasadd::collect(ValueBag& bag) const
{
    MasterEntryBase::collect(bag);
    bag.set(QStringLiteral("ID_MAS1"), lookupId(m_account));
    bag.set(QStringLiteral("ID_MTDSNT1"), lookupId(m_nature));
    bag.set(QStringLiteral("POSTTYPE1"), m_post->currentText().left(1));
}

// Checks run from the top of the form down, and each refusal puts the focus on the box to correct.
// The database is asked only once both choices are made.
bool mastdsmasadd::ownChecks()
{
    const qint64 party = lookupId(m_account);
    if (party == 0) {
        msg::error(QStringLiteral("Error in A/c Ledger "), kTdsErrorTitle);
        m_account->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (lookupId(m_nature) == 0) {
        msg::error(QStringLiteral("Error in Payment Nature List "), kTdsErrorTitle);
        m_nature->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The test below is for new rows only. When editing, the party's own row would be counted and
    // block the save.
    if (!addmode) return true;
    Connection* c = companyDb();
    // mastds holds one row per account: the update in write and the delete in the list both
    // address a row by id_mas alone, so a second row would be changed or removed along with the
    // first.
    const QVariant n = c ? c->scalar(QStringLiteral("SELECT COUNT(*) FROM mastds WHERE id_mas = %1").arg(idText(party))) : QVariant();
    if (!n.isValid()) {
        showRefusal();
        return false;
    }
    if (n.toLongLong() > 0) {
        msg::error(QStringLiteral("Entry Already Exist for this A/c "), kTdsErrorTitle);
        m_account->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

StmtResult mastdsmasadd::write(const ValueBag& bag)
{
    auto val = [&](const char* n) { return bag.lookup(QString::fromLatin1(n)).value_or(QVariant()); };
    auto rate = [&](const char* n) { return tn(val(n).value<Decimal>(), 6, 2); };
    // Goes through wholeId rather than toInt because the bag may hold these values as a text, a
    // number or a Decimal, depending on the field they came from.
    auto whole = [&](const char* n) { return QString::number(wholeId(val(n))); };
    const QString party = idText(val("ID_MAS1").toLongLong());
    // A new row is its account first, then the update of every other column, in the save's
    // transaction: a refused update leaves no row behind.
    if (addmode) {
        // Stops at a refused insert; otherwise the update below would run for a row that was not
        // added.
        const StmtResult r = run(QStringLiteral("INSERT INTO mastds (id_mas) VALUES (%1)").arg(party));
        if (!r.ok()) return r;
    }
    const StmtResult r = run(QStringLiteral(
        "UPDATE mastds SET id_mtdsnt = %1, tdsrate = %2, ded_code = %3, educess = %4, seducess = %5, posttype = %6, "
        "transporter = %7, autodud = %8, tdsonallbn = %9 WHERE id_mas = %10")
        .arg(idText(val("ID_MTDSNT1").toLongLong()), rate("TDSRATE1"), whole("DED_CODE1"), rate("EDUCESS1"),
             rate("SEDUCESS1"), sqlq(val("POSTTYPE1").toString()), val("TRANSPORTER1").toBool() ? QStringLiteral("1") : QStringLiteral("0"),
             whole("AUTODUD1"), whole("TDSONALLBN1"), party));
    // Set only after the update succeeded, so that entryClosed does not jump to a party whose save
    // was refused. The id comes from the bag, the same value the statement used.
    if (r.ok()) handover().idmas21 = val("ID_MAS1").toLongLong();
    return r;
}

// Resets only the three rates and the all-bills choice, then returns to the account box. The
// nature, post type and other fields are left untouched here, which helps when several similar
// parties are entered in a row.
void mastdsmasadd::afterAdd()
{
    for (const char* col : {"txttdsrate", "txteducess", "txtseducess"})
        findChild<QLineEdit*>(QString::fromLatin1(col))->setText(Decimal().toString(2));
    findChild<QComboBox*>(QStringLiteral("cmbtdsonallbn"))->setCurrentIndex(0);
    m_account->setFocus(Qt::OtherFocusReason);
}

// ---- Lower-deduction certificates --------------------------------------------------------------

mastdslowerratemas::mastdslowerratemas(QWidget* parent) : ItemList(QStringLiteral("mastdslowerratemas"), parent)
{
    addDetail(QStringLiteral("Account Name"), QStringLiteral("txtname"));
    addDetail(QStringLiteral("Nature Name"), QStringLiteral("txtntname"));
    addDetail(QStringLiteral("TDS Rate"), QStringLiteral("txttdsrate"));
    addDetail(QStringLiteral("Edu. Cess"), QStringLiteral("txteducess"));
    addDetail(QStringLiteral("Sec. Edu. Cess"), QStringLiteral("txtseducess"));
    addDetail(QStringLiteral("Lower Limit Amout"), QStringLiteral("txtlwrlmt"));
    addDetail(QStringLiteral("Applicable Date From"), QStringLiteral("txtdatefrom"));
    addDetail(QStringLiteral("Applicable Date Upto"), QStringLiteral("txtdateupto"));
    addDetail(QStringLiteral("Certificate No."), QStringLiteral("txtcertno"));
    addDetail(QStringLiteral("Reason for Lower Rt"), QStringLiteral("txtlwrtype"));
}

// Both ends must lie inside the working year. With a year of 20240401 to 20250331, a certificate
// from 20250301 to 20250430 is not listed, because its end falls after the year's end. The date
// columns hold year-month-day texts, so comparing them as text gives calendar order.
QString mastdslowerratemas::listQuery() const
{
    // The certificates of the working year whose account and nature exist.
    return QStringLiteral(
               "SELECT m.name, m.city, l.id, l.id_mas, l.id_mtdsnt, n.name AS ntname, l.certno, l.datefrom, l.dateupto, "
               "l.lwrlmt, l.lwrtype, l.tdsrate, l.educess, l.seducess FROM mtdlwr l JOIN mas m ON m.id = l.id_mas "
               "JOIN mtdsnt n ON n.id = l.id_mtdsnt WHERE l.datefrom >= %1 AND l.dateupto <= %2 ORDER BY m.name, l.datefrom")
        .arg(sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr)));
}

void mastdslowerratemas::rowChanged()
{
    const bool any = rowCount() > 0;
    auto text = [&](const char* col) { return any ? cellText(currentValue(QString::fromLatin1(col))) : QString(); };
    auto number = [&](const char* col) { return any ? currentNumber(QString::fromLatin1(col)).toString(2) : QString(); };
    // These loops find each box by putting txt before the column name, so a box added in the
    // constructor has to follow that pattern to be filled here.
    for (const char* col : {"name", "ntname", "certno", "lwrtype"})
        detail(QStringLiteral("txt") + QString::fromLatin1(col))->setText(text(col));
    for (const char* col : {"tdsrate", "educess", "seducess", "lwrlmt"})
        detail(QStringLiteral("txt") + QString::fromLatin1(col))->setText(number(col));
    for (const char* col : {"datefrom", "dateupto"})
        detail(QStringLiteral("txt") + QString::fromLatin1(col))->setText(any ? c8toc(text(col)) : QString());
}

void mastdslowerratemas::handOverMore(bool add)
{
    HandOver& h = handover();
    // The account is handed over separately because id in this list is the certificate's own. An
    // add passes 0 for both so the new form does not inherit the highlighted row's party or
    // nature.
    h.idmas21 = add ? 0 : currentNumber(QStringLiteral("id_mas")).toLongLong();
    h.idmtdsnt21 = add ? 0 : currentNumber(QStringLiteral("id_mtdsnt")).toLongLong();
}

void mastdslowerratemas::entryClosed()
{
    // Uses id21, the certificate's id, since one party can have several certificates and the
    // account id would not single out a row.
    if (const qint64 id = wholeId(handover().id21); id != 0) chooseId(id);
}

void mastdslowerratemas::deleteOwn()
{
    // The account id, not currentId, is needed: the delete below works by party. It is read before
    // the question is shown, while the row the user chose is still current.
    const qint64 party = currentNumber(QStringLiteral("id_mas")).toLongLong();
    if (!msg::confirm(kTdsDeleteQuestion, QStringLiteral("Confirm"), true, msg::Icon::Warning)) return;
    // Every certificate of the party goes, listed or not.
    (void)inOneTransaction([&](Connection* db, QString*) {
        return db->exec(QStringLiteral("DELETE FROM mtdlwr WHERE id_mas = %1").arg(idText(party))) >= 0;
    });
    refreshList();
}

mastdslowerratemasadd::mastdslowerratemasadd(QWidget* parent)
    : MasterEntryBase(*masterDef(QStringLiteral("mastdslowerratemasadd")), parent)
{
    setWindowTitle(QStringLiteral("TDS Lower Rate for Party"));
    setHeading(QStringLiteral("TDS Lower Rate for Party"));
    // Joining from mastds means that only parties with TDS settings can be given a certificate.
    // id_mtdsnt is selected so that collect can read the nature from the chosen row without
    // another query. The 3 is again the position of id, counted from zero.
    m_account = entryLookup(this, QStringLiteral("lstmas"), QStringLiteral("lkptdslwrparty"),
                            QStringLiteral("SELECT m.name, m.city, n.name AS ntname, m.id, t.id_mtdsnt FROM mastds t "
                                           "JOIN mas m ON m.id = t.id_mas JOIN mtdsnt n ON n.id = t.id_mtdsnt ORDER BY m.name"),
                            {}, 3, QStringLiteral("180,100,120"));
    m_account->setMinimumWidth(400);
    // 400 is the sum of the column widths 180, 100 and 120 given above, so keep them in step.
    m_account->lostwidth = m_account->getwidth = 400;
    addRow(QStringLiteral("Select A/c"), m_account);
    addRow(QStringLiteral("TDS Rate"), numberField(QStringLiteral("tdsrate"), 2, 2));
    addRow(QStringLiteral("Edu. Cess"), numberField(QStringLiteral("educess"), 2, 2));
    addRow(QStringLiteral("Sec. Edu. Cess"), numberField(QStringLiteral("seducess"), 2, 2));
    addRow(QStringLiteral("Lower Limit Amt"), numberField(QStringLiteral("lwrlmt"), 8, 2));
    m_from = new txt(QStringLiteral("txtdatefrom"), this, txt::Type::Date);
    m_upto = new txt(QStringLiteral("txtdateupto"), this, txt::Type::Date);
    for (txt* d : {m_from, m_upto}) d->setMaximumWidth(120);
    addRow(QStringLiteral("Date From"), m_from);
    addRow(QStringLiteral("Date Upto"), m_upto);
    addRow(QStringLiteral("Certificate No."), textField(QStringLiteral("certno"), 15));
    auto* reason = new QWidget(this);
    reason->setObjectName(QStringLiteral("pnllwrtype"));
    auto* h = new QHBoxLayout(reason);
    h->setContentsMargins(0, 0, 0, 0);
    QLineEdit* type = textField(QStringLiteral("lwrtype"), 2);
    // Moved into the small panel so that the box and its hint share one row. collect still finds
    // it by name, because findChild searches nested children too.
    type->setParent(reason);
    type->setMaximumWidth(50);
    h->addWidget(type);
    h->addWidget(new lbl(QStringLiteral("lblhint"), reason, QStringLiteral("Type Reason in A or B")));
    h->addStretch(1);
    addRow(QStringLiteral("Reason for Lower Rate"), reason, QStringLiteral("lbllwrtype"));
}

// A new certificate is offered the period from the TDSBEGDT and TDSENDDT settings. The account box
// is enabled again because fillFields locks it.
void mastdslowerratemasadd::clearFields()
{
    MasterEntryBase::clearFields();
    m_from->setValue(setting(QStringLiteral("TDSBEGDT")).toDate());
    m_upto->setValue(setting(QStringLiteral("TDSENDDT")).toDate());
    m_account->setEnabled(true);
    chooseFirst(m_account);
}

void mastdslowerratemasadd::fillFields(ResultSet* row)
{
    MasterEntryBase::fillFields(row);
    m_from->setValue(c8tod(row->text(QStringLiteral("datefrom"))));
    m_upto->setValue(c8tod(row->text(QStringLiteral("dateupto"))));
    m_account->setSeleval(row->value(QStringLiteral("id_mas")));
    // The party of an existing certificate is fixed. Setting the selection first still matters,
    // because collect and ownChecks read the account and its nature from this box.
    m_account->setEnabled(false);
}

void mastdslowerratemasadd::collect(ValueBag& bag) const
{
    MasterEntryBase::collect(bag);
    bag.set(QStringLiteral("ID_MAS1"), lookupId(m_account));
    // The nature is the party's, from its TDS settings.
    bag.set(QStringLiteral("ID_MTDSNT1"), wholeId(lookupValue(m_account, QStringLiteral("id_mtdsnt"))));
    // Stored as year-month-day text, the form in which listQuery compares the dates and c8tod
    // reads them back in fillFields.
    bag.set(QStringLiteral("DATEFROM1"), dtos(m_from->value().toDate()));
    bag.set(QStringLiteral("DATEUPTO1"), dtos(m_upto->value().toDate()));
    bag.set(QStringLiteral("CERTNO1"), findChild<QLineEdit*>(QStringLiteral("txtcertno"))->text().trimmed());
    bag.set(QStringLiteral("LWRTYPE1"), findChild<QLineEdit*>(QStringLiteral("txtlwrtype"))->text().trimmed());
}

bool mastdslowerratemasadd::ownChecks()
{
    const qint64 party = lookupId(m_account);
    if (party == 0) {
        msg::error(QStringLiteral("Error in A/c Ledger "), kTdsErrorTitle);
        m_account->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Compared as year-month-day texts: an empty date is earlier than every date.
    const QString from = dtos(m_from->value().toDate());
    const QString upto = dtos(m_upto->value().toDate());
    // Equal dates pass, so a certificate may cover a single day.
    if (from > upto) {
        msg::error(QStringLiteral("Invalid Date Range "), kTdsErrorTitle);
        m_from->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A new certificate starts after the party's latest other one ends.
    Connection* c = companyDb();
    const QString alias = QStringLiteral("tmplwrlast");
    // Fetches the party's latest certificate by starting date. When editing, the row itself is
    // excluded, or it would collide with its own period. The id condition has to be added before
    // ORDER BY to keep the statement valid.
    QString sql = QStringLiteral("SELECT datefrom, dateupto FROM mtdlwr WHERE id_mas = %1").arg(idText(party));
    if (!addmode) sql += QStringLiteral(" AND id <> ") + idText(editedId());
    sql += QStringLiteral(" ORDER BY datefrom DESC, dateupto DESC LIMIT 1");
    if (!c || c->query(sql, alias) < 0) {
        showRefusal();
        return false;
    }
    bool refused = false;
    QString lastUpto;
    // No row means this is the party's first certificate, so refused stays false and any valid
    // range is accepted.
    if (ResultSet* r = rs(alias); r && r->rowCount() > 0) {
        r->first();
        const QString lastFrom = r->text(QStringLiteral("datefrom"));
        lastUpto = r->text(QStringLiteral("dateupto"));
        // The new start must lie after both dates of the latest certificate. If that one runs from
        // 20240401 to 20240630, a start on 20240630 is refused because the end date is not yet
        // past, while 20240701 is accepted.
        refused = from <= lastFrom || lastUpto >= from;
    }
    // Closed before the message and on both outcomes, so the alias is free for the next save.
    // lastUpto was copied out beforehand because the message still needs it.
    unUSE(alias);
    if (refused) {
        msg::error(QStringLiteral("Lower Limit Starting Date should be greater than ") + c8toc(lastUpto), kTdsErrorTitle);
        m_from->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

StmtResult mastdslowerratemasadd::write(const ValueBag& bag)
{
    // When editing this is already the id to hand over; when adding it is replaced by the id of
    // the new row.
    qint64 id = editedId();
    StmtResult r;
    if (addmode) {
        // The insert's text comes from a named statement program fed with the bag, so the keys set
        // in collect must match what that program expects. The update below is written out here
        // instead, so a new column has to be added in both places.
        r = runStatementProgram(QStringLiteral("qry_mtdlwrinsert"), bag, kQueryBuilder);
        if (!r.ok()) return r;
        Connection* c = companyDb();
        // The insert is tested before its id is read.
        id = c ? c->insertGetId(r.sqlquery) : -1;
        if (id < 0) {
            r.qryresult = -1;
            r.error = c ? c->lastError() : QStringLiteral("no company connection");
            return r;
        }
        r.qryresult = 1;
    } else {
        auto val = [&](const char* n) { return bag.lookup(QString::fromLatin1(n)).value_or(QVariant()); };
        auto amount = [&](const char* n, int width) { return tn(val(n).value<Decimal>(), width, 2); };
        r = run(QStringLiteral(
                    "UPDATE mtdlwr SET id_mas = %1, id_mtdsnt = %2, certno = %3, datefrom = %4, dateupto = %5, lwrlmt = %6, "
                    "lwrtype = %7, tdsrate = %8, educess = %9, seducess = %10 WHERE id = %11")
                    .arg(idText(val("ID_MAS1").toLongLong()), idText(val("ID_MTDSNT1").toLongLong()), sqlq(val("CERTNO1").toString()),
                         sqlq(val("DATEFROM1").toString()), sqlq(val("DATEUPTO1").toString()), amount("LWRLMT1", 14),
                         sqlq(val("LWRTYPE1").toString()), amount("TDSRATE1", 8), amount("EDUCESS1", 8),
                         amount("SEDUCESS1", 8), idText(id)));
        if (!r.ok()) return r;
    }
    // Reached only on success, since the failure paths above return early. The list's entryClosed
    // uses this id to highlight the certificate.
    handover().id21 = id;
    return r;
}

// Clears the three rates and returns to the account box. The dates, lower limit, certificate
// number and reason are not touched here.
void mastdslowerratemasadd::afterAdd()
{
    for (const char* col : {"txttdsrate", "txteducess", "txtseducess"})
        findChild<QLineEdit*>(QString::fromLatin1(col))->setText(Decimal().toString(2));
    m_account->setFocus(Qt::OtherFocusReason);
}
