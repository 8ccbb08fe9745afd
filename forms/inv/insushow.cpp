/*
 * Lists a branch's transit-insurance policies with the renewal lines of the selected one, and
 * gives the two entry screens that add or edit a policy or a line. The list keeps the selected ids
 * in m_uid and m_euid; the button and key methods check these and the user's rights, then save
 * through the policy functions or open an entry. An entry learns its mode and ids from the shared
 * hand-over, which must be filled before runScreen because the entry's constructor reads it. After
 * an entry returns, the list reads its rows again from the database.
 */
#include "insushow.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "keycodes.h"
#include "lbl.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "screenlook.h"
#include "screens.h"
#include "txt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The names under which the two result sets are stored. The grids, idAt and the destructor all
// find the rows by these names, so a query, its grid and its lookups must use the same one.
const QString kPolicies = QStringLiteral("insushowpol");
const QString kLines = QStringLiteral("insushowlin");
const QString kAlert = QStringLiteral("ZAV:Alert");
const QString kSure = QStringLiteral("Are You Sure?");
const QString kCaption = QStringLiteral("Insurance Modification Window");

Connection* company() { return Connection::get(ctx().compcn); }

// Dates are stored as year, month, day text; '20240331' comes out as '31/03/2024' and a blank
// stays blank. The alias repeats the column's own name, so the result column can still be found by
// it.
QString shownDate(const char* col)
{
    return QStringLiteral("IF(TRIM(%1) = '', '', CONCAT(SUBSTR(%1, 7, 2), '/', SUBSTR(%1, 5, 2), '/', LEFT(%1, 4))) AS %1").arg(QLatin1String(col));
}

// `row` counts from 0 as in the grid, while valueAt counts from 1, hence the +1. A missing result
// set or a row outside it gives 0, which the callers take as "nothing selected".
qint64 idAt(const QString& set, int row, const char* col)
{
    ResultSet* r = rs(set);
    return r && row >= 0 && row < r->rowCount() ? numOf(r->valueAt(row + 1, QLatin1String(col))).toLongLong() : 0;
}

// `defaultNo` true makes No the preset answer; the deletes and the sales update use it, since a
// stray Enter must not start them.
bool askYes(const QString& text, bool defaultNo) { return msg::confirm(text, kAlert, defaultNo); }

// A refused save: the server's reason, the screen left as it was.
void refused(const PolicyResult& r) { msg::serverError(r.error); }

// The end of an entry screen's save: a duplicate refused with its text and the focus on its box,
// a server refusal shown, else the screen closed.
bool saved(QDialog* d, const PolicyResult& r, const QString& duplicateText, QWidget* focus)
{
    // The duplicate is tested before `ok`, so the user gets the specific text and the box to
    // correct instead of a general server message.
    if (r.duplicate) {
        msg::error(duplicateText);
        focus->setFocus();
        return false;
    }
    if (!r.ok) {
        refused(r);
        return false;
    }
    // Accepting closes the screen, so it comes only after both refusals are ruled out; the typed
    // values stay on screen otherwise.
    d->accept();
    return true;
}

// Caption and box pairs, one a row.
txt* field(QGridLayout* g, QWidget* screen, const char* name, const QString& caption, txt::Type type = txt::Type::Text)
{
    auto* t = new txt(QLatin1String(name), screen, type);
    // The row count is the next free row, so the fields appear in the order of the calls in the
    // constructor.
    const int row = g->rowCount();
    // The label takes the box's name with its first three letters replaced: "txtdate" gives
    // "lbldate". An empty caption passes no label, as for the second and third address rows.
    addPair(g, row, 0, caption.isEmpty() ? nullptr : new lbl(QStringLiteral("lbl") + QLatin1String(name).mid(3), screen, caption), t);
    if (type == txt::Type::Date) t->datecheck = false;
    return t;
}

// A number box for money, kept to two decimals; load and save pass its value as a Decimal, not as
// text.
txt* amountField(QGridLayout* g, QWidget* screen, const char* name, const QString& caption)
{
    txt* t = field(g, screen, name, caption, txt::Type::Number);
    t->setDecimals(2);
    t->setNumberRule(12, false);
    return t;
}

// A whole-number box; `digits` differs by screen, 5 for the policy's last serial number and 6 for
// the line's.
txt* serialField(QGridLayout* g, QWidget* screen, const char* name, const QString& caption, int digits)
{
    txt* t = field(g, screen, name, caption, txt::Type::Number);
    t->setDecimals(0);
    t->setNumberRule(digits, false);
    return t;
}

// Save and Exit under the fields, the screen's heading band above them.
void entryFrame(QDialog* d, QGridLayout* g, const QString& title, const std::function<void()>& save)
{
    plainModalScreen(d);
    d->setWindowTitle(title);
    auto* saveBtn = new btn(QStringLiteral("cmdsave"), d, QStringLiteral("Save"));
    auto* exitBtn = new btn(QStringLiteral("cmdexit"), d, QStringLiteral("Exit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveBtn);
    buttons->addWidget(exitBtn);
    buttons->addStretch(1);
    QVBoxLayout* body = headedBody(d, screenHeading(title, d));
    pairGridSpacing(g);
    // The grid layout was made without a parent; adding it here hands it to the dialog's layout,
    // which then owns it.
    body->addLayout(g);
    body->addSpacing(8);
    body->addLayout(buttons);
    // The dialog is the context object of the connection, so the callback, which holds the
    // screen's `this`, is dropped together with the dialog.
    QObject::connect(saveBtn, &QPushButton::clicked, d, save);
    QObject::connect(exitBtn, &QPushButton::clicked, d, &QDialog::reject);
}

} // namespace

// ---- The policy list ------------------------------------------------------------------------

insushow::insushow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("insushow"));
    setWindowTitle(QStringLiteral("Insurance Sheet Management"));
    plainModalScreen(this);
    // Copied at once because the hand-over is shared and other screens may overwrite it; the
    // rights checks and both entries use this copy.
    m_menuid = handover().menuid1;

    policyGrid = new mygrid(QStringLiteral("grdpolicy"), this);
    policyGrid->colsheading = QStringLiteral("Date,Policy No,Company,Amount,Balance B/f(yr),Active");
    policyGrid->colswidth = QStringLiteral("100,180,200,120,120,30");
    // The query returns seven columns and the grid shows six: the last, uid, is there for idAt.
    // Headings, widths and the column order of the SELECT have to be changed together.
    policyGrid->cols = 6;
    lineGrid = new mygrid(QStringLiteral("grdlines"), this);
    lineGrid->colsheading = QStringLiteral("Renew Date,Active Date,Prev.Bal,Amount,Active,Last Rpt. Date,Last Rpt.Bal.,Last Sno");
    lineGrid->colswidth = QStringLiteral("110,110,120,120,50,120,120,50");
    // Eight columns shown of nine read; euid comes last and stays out of the grid. The same order
    // rule holds as for the policies.
    lineGrid->cols = 8;

    btnAdd = new btn(QStringLiteral("cmdadd"), this, QStringLiteral("Add (F2)"));
    btnEdit = new btn(QStringLiteral("cmdedit"), this, QStringLiteral("Edit (F3)"));
    btnDelete = new btn(QStringLiteral("cmddel"), this, QStringLiteral("Del (F4)"));
    btnUpdate = new btn(QStringLiteral("cmdupdate"), this, QStringLiteral("&Update In Sales"));
    btnExit = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("Exit"));
    btnLineAdd = new btn(QStringLiteral("cmdlineadd"), this, QStringLiteral("Add"));
    btnLineEdit = new btn(QStringLiteral("cmdlineedit"), this, QStringLiteral("Edit"));
    btnLineDelete = new btn(QStringLiteral("cmdlinedel"), this, QStringLiteral("Del"));
    auto row = [](std::initializer_list<btn*> bs) {
        auto* l = new QHBoxLayout;
        for (btn* b : bs) {
            b->setMinimumWidth(110);
            // Without this a dialog's push buttons react to Enter, and Enter in a grid could press
            // one of them.
            b->setAutoDefault(false);
            l->addWidget(b);
        }
        l->addStretch(1);
        return l;
    };
    QVBoxLayout* body = headedBody(this, screenHeading(windowTitle(), this));
    body->addWidget(policyGrid, 3);
    body->addLayout(row({btnAdd, btnEdit, btnDelete, btnUpdate, btnExit}));
    body->addWidget(lineGrid, 2);
    body->addLayout(row({btnLineAdd, btnLineEdit, btnLineDelete}));

    connect(btnAdd, &QPushButton::clicked, this, &insushow::addPolicy);
    connect(btnEdit, &QPushButton::clicked, this, &insushow::editPolicy);
    connect(btnDelete, &QPushButton::clicked, this, &insushow::deletePolicy);
    connect(btnUpdate, &QPushButton::clicked, this, &insushow::updateSales);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnLineAdd, &QPushButton::clicked, this, &insushow::addLine);
    connect(btnLineEdit, &QPushButton::clicked, this, &insushow::editLine);
    connect(btnLineDelete, &QPushButton::clicked, this, &insushow::deleteLine);
    // Moving to another policy changes the id first and then reads the lines, since loadLines
    // queries by m_uid.
    connect(policyGrid, &mygrid::rowChanged, this, [this](int r) {
        m_uid = idAt(kPolicies, r, "uid");
        loadLines();
    });
    connect(lineGrid, &mygrid::rowChanged, this, [this](int r) { m_euid = idAt(kLines, r, "euid"); });
    // The keys call the same methods as the buttons, so the selection and rights checks apply to
    // both. True marks the key as handled; other codes are passed on.
    new ScreenKeyFilter(this, [this](int code) {
        switch (code) {
        case keycode::F2: addPolicy(); return true;
        case keycode::F3: editPolicy(); return true;
        case keycode::F4: deletePolicy(); return true;
        default: return false;
        }
    });
    resize(1000, 640);
    // Comes last, because it fills the grids and relies on the row connections made above.
    loadPolicies();
}

// The result sets are kept by name outside the dialog and do not end with it, so both are released
// here.
insushow::~insushow()
{
    for (const QString& n : {kPolicies, kLines}) local::unUSE(n);
}

// Fills the policy grid, looks up the wanted row and then loads its lines. When there is no
// connection or the query fails, it returns before touching the grid or the selected ids.
void insushow::loadPolicies(qint64 uid)
{
    Connection* c = company();
    if (!c || c->query(QStringLiteral("SELECT %1, policyno, company, amt, bal, IF(active = 1, 'Y', 'N') AS active, uid FROM tinsur "
                                      "WHERE id_mbrnch = %2 ORDER BY date, uid")
                           .arg(shownDate("date"), idText(ctx().branchcode.toLongLong())),
                       kPolicies) < 0)
        return;
    policyGrid->setRowSource(kPolicies);
    policyGrid->my_init();
    // Row 0 stands unless `uid` is found, so a policy that has gone meanwhile falls back to the
    // first one. With uid 0 the loop ends before its first step.
    int row = 0;
    if (ResultSet* r = rs(kPolicies))
        for (int i = 0; uid > 0 && i < r->rowCount(); ++i)
            if (idAt(kPolicies, i, "uid") == uid) row = i;
    // An empty list gives 0 here, which blocks edit, delete, the sales update and the line add
    // until a policy exists.
    m_uid = idAt(kPolicies, row, "uid");
    if (m_uid > 0) policyGrid->setCurrentRow(row);
    loadLines();
    policyGrid->setFocus();
}

// Reads the lines of m_uid, so that id must be set first. The first line becomes the current one;
// with no lines m_euid turns 0 and the line's Edit and Del do nothing.
void insushow::loadLines()
{
    Connection* c = company();
    if (!c || c->query(QStringLiteral("SELECT %1, %2, bal, amount, IF(active <> 0, 'Y', 'N') AS active, %3, lstbal, lstsno, euid "
                                      "FROM tinsul WHERE uid = %4 ORDER BY rendate, euid")
                           .arg(shownDate("rendate"), shownDate("actdate"), shownDate("lstdate"), idText(m_uid)),
                       kLines) < 0)
        return;
    lineGrid->setRowSource(kLines);
    lineGrid->my_init();
    m_euid = idAt(kLines, 0, "euid");
    if (m_euid > 0) lineGrid->setCurrentRow(0);
}

bool insushow::allowed(const QString& levels) const { return getrights(ctx().usercd, m_menuid, levels); }

// Fills the hand-over for insushowadd and opens it. The list is read again whether or not the
// entry saved, and the selection returns to the first policy.
void insushow::openPolicy(bool add)
{
    HandOver& h = handover();
    h.bkcode21 = QStringLiteral("0");
    h.menuid1 = m_menuid;
    h.uid21 = add ? 0 : m_uid;
    h.addmode21 = add;
    runScreen(QStringLiteral("forms\\inv\\insushowadd"));
    loadPolicies();
}

// Works like openPolicy, but a new line also needs the parent policy, so uid21 is passed in both
// modes and only euid21 becomes 0 on add.
void insushow::openLine(bool add)
{
    HandOver& h = handover();
    h.bkcode21 = QStringLiteral("0");
    h.menuid1 = m_menuid;
    h.uid21 = m_uid;
    h.euid21 = add ? 0 : m_euid;
    h.addmode21 = add;
    // loadPolicies sets m_uid anew, so the policy chosen before the entry opened is kept here and
    // selected again afterwards.
    const qint64 keep = m_uid;
    runScreen(QStringLiteral("forms\\inv\\insushowlineadd"));
    loadPolicies(keep);
}

void insushow::addPolicy()
{
    if (allowed(rightslv::kAdd)) openPolicy(true);
}

void insushow::editPolicy()
{
    if (m_uid > 0 && allowed(rightslv::kEdit)) openPolicy(false);
}

void insushow::deletePolicy()
{
    // The tests run from left to right: without a selection or the right to delete, the question
    // is never asked.
    if (m_uid <= 0 || !allowed(rightslv::kDelete) || !askYes(kSure, true)) return;
    // The leading :: reaches the data function; without it the name would mean this method, which
    // takes no argument.
    const PolicyResult r = ::deletePolicy(m_uid);
    // A policy still in use is refused with its own text before the general error test, and the
    // list stays as it was.
    if (r.inUse) {
        msg::error(QStringLiteral("Policy Active And Used In Invoices"));
        policyGrid->setFocus();
        return;
    }
    if (!r.ok) return refused(r);
    loadPolicies();
}

void insushow::updateSales()
{
    // Asks for the edit right, as the update changes stored data; neither the policies nor their
    // lines are reloaded afterwards.
    if (m_uid <= 0 || !allowed(rightslv::kEdit) || !askYes(QStringLiteral("This Process can't undo"), true)) return;
    const PolicyResult r = updateInSales(m_uid);
    if (!r.ok) return refused(r);
    msg::info(QStringLiteral("Process Complete"), kAlert);
}

void insushow::addLine()
{
    if (m_uid > 0 && allowed(rightslv::kAdd)) openLine(true);
}

void insushow::editLine()
{
    if (m_euid > 0 && allowed(rightslv::kEdit)) openLine(false);
}

void insushow::deleteLine()
{
    if (m_euid <= 0 || !allowed(rightslv::kDelete) || !askYes(kSure, true)) return;
    const PolicyResult r = deletePolicyLine(m_euid);
    if (!r.ok) return refused(r);
    // Only the lines are read again, so the selected policy keeps its place in the upper grid.
    loadLines();
}

// ---- The policy entry -----------------------------------------------------------------------

insushowadd::insushowadd(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("insushowadd"));
    const HandOver& h = handover();
    m_add = h.addmode21;
    // In add mode the id is forced to 0, whatever an earlier screen left in the hand-over.
    m_uid = m_add ? 0 : h.uid21;
    auto* g = new QGridLayout;
    dateBox = field(g, this, "txtdate", QStringLiteral("Date"), txt::Type::Date);
    policyBox = field(g, this, "txtpolicyno", QStringLiteral("Policy No."));
    companyBox = field(g, this, "txtcompany", QStringLiteral("Company Name & Address"));
    addBox = field(g, this, "txtadd", QString());
    add2Box = field(g, this, "txtadd2", QString());
    amtBox = amountField(g, this, "txtamt", QStringLiteral("Amount"));
    balBox = amountField(g, this, "txtbal", QStringLiteral("Prev Balance"));
    lastsnoBox = serialField(g, this, "txtlastsno", QStringLiteral("Last Srno"), 5);
    addpbaleBox = amountField(g, this, "txtaddpbale", QStringLiteral("Add Rs Per Bale in Invoice"));
    policyBox->setMaxLength(30);
    for (txt* t : {companyBox, addBox, add2Box}) {
        t->setMaxLength(100);
        t->setMinimumWidth(320);
    }
    entryFrame(this, g, kCaption + (m_add ? QStringLiteral(" ( ADD )") : QStringLiteral(" ( EDIT )")), [this] { save(); });
    load();
}

// A new policy starts with today's date and the defaults of InsurancePolicy. In edit mode the
// stored record replaces the whole struct, its date included.
void insushowadd::load()
{
    InsurancePolicy p;
    p.date = today();
    if (!m_add) p = readPolicy(m_uid);
    dateBox->setValue(p.date);
    policyBox->setText(p.policyno);
    companyBox->setText(p.company);
    addBox->setText(p.add);
    add2Box->setText(p.add2);
    amtBox->setValue(QVariant::fromValue(p.amt));
    balBox->setValue(QVariant::fromValue(p.bal));
    lastsnoBox->setValue(QVariant::fromValue(Decimal(p.lastsno)));
    addpbaleBox->setValue(QVariant::fromValue(p.addpbale));
}

bool insushowadd::save()
{
    InsurancePolicy p;
    p.uid = m_uid;
    p.date = dateBox->value().toDate();
    p.policyno = policyBox->text();
    p.company = companyBox->text();
    p.add = addBox->text();
    p.add2 = add2Box->text();
    p.amt = numOf(amtBox->value());
    p.bal = numOf(balBox->value());
    p.lastsno = numOf(lastsnoBox->value()).toLongLong();
    p.addpbale = numOf(addpbaleBox->value());
    PolicyResult r;
    if (m_add)
        r = addPolicy(p);
    else {
        const int lines = policyLineCount(m_uid);
        // The question comes up only if the policy has lines, with Yes preset. Answering No still
        // saves the policy; it only passes `rewrite` as false.
        const bool rewrite = lines > 0 && askYes(QStringLiteral("Update Insurance Line Details"), false);
        r = updatePolicy(p, rewrite);
    }
    return saved(this, r, QStringLiteral("Duplicate Policy No."), policyBox);
}

// ---- The line entry -------------------------------------------------------------------------

insushowlineadd::insushowlineadd(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("insushowlineadd"));
    const HandOver& h = handover();
    m_add = h.addmode21;
    m_uid = h.uid21;
    m_euid = m_add ? 0 : h.euid21;
    auto* g = new QGridLayout;
    dateBox = field(g, this, "txtdate", QStringLiteral("Date"), txt::Type::Date);
    policyBox = field(g, this, "txtpolicyno", QStringLiteral("Policy No."));
    amountBox = amountField(g, this, "txtamount", QStringLiteral("Amount"));
    balBox = amountField(g, this, "txtbal", QStringLiteral("Prev. Year Bal"));
    activeBox = field(g, this, "txtactive", QStringLiteral("Active in Current"), txt::Type::Logical);
    rendateBox = field(g, this, "txtrendate", QStringLiteral("Renew Date"), txt::Type::Date);
    actdateBox = field(g, this, "txtactdate", QStringLiteral("Active Date"), txt::Type::Date);
    lstsnoBox = serialField(g, this, "txtlstsno", QStringLiteral("Last Serial No."), 6);
    // Date and policy number belong to the policy, so the line shows them without letting them be
    // changed.
    for (txt* t : {dateBox, policyBox}) t->setReadOnly(true);
    entryFrame(this, g, kCaption + (m_add ? QStringLiteral(" ( ADD )") : QStringLiteral(" ( EDIT )")), [this] { save(); });
    load();
}

// A new line is proposed from its policy: renew and active date both start at the policy's date,
// and amount, balance, active state and last serial number are copied. An existing line is read by
// its own id.
void insushowlineadd::load()
{
    InsuranceLine l;
    if (m_add) {
        const InsurancePolicy p = readPolicy(m_uid);
        l.uid = m_uid;
        l.date = l.rendate = l.actdate = p.date;
        l.policyno = p.policyno;
        l.amount = p.amt;
        l.bal = p.bal;
        l.active = p.active == 1;
        l.lstsno = p.lastsno;
    }
    else
        l = readPolicyLine(m_euid);
    dateBox->setValue(l.date);
    policyBox->setText(l.policyno);
    amountBox->setValue(QVariant::fromValue(l.amount));
    balBox->setValue(QVariant::fromValue(l.bal));
    activeBox->setValue(l.active);
    rendateBox->setValue(l.rendate);
    actdateBox->setValue(l.actdate);
    lstsnoBox->setValue(QVariant::fromValue(Decimal(l.lstsno)));
}

bool insushowlineadd::save()
{
    InsuranceLine l;
    // A new line goes out with euid 0 and an edited one with its own id, so a single save call
    // serves both modes.
    l.euid = m_euid;
    l.uid = m_uid;
    l.date = dateBox->value().toDate();
    l.policyno = policyBox->text();
    l.rendate = rendateBox->value().toDate();
    l.actdate = actdateBox->value().toDate();
    l.amount = numOf(amountBox->value());
    l.bal = numOf(balBox->value());
    l.active = activeBox->value().toBool();
    l.lstsno = numOf(lstsnoBox->value()).toLongLong();
    const PolicyResult r = savePolicyLine(l);
    // A duplicate puts the focus on the renew date, the box to change before saving again.
    return saved(this, r, QStringLiteral("Duplicate Renewation of Policy"), rendateBox);
}

// The names must match those given to runScreen in openPolicy and openLine. Each opening builds a
// new object, so its constructor reads the hand-over of that moment.
void registerInsuranceScreens()
{
    registerScreen(QStringLiteral("forms\\inv\\insushow"), [] { return std::make_unique<insushow>(); });
    registerScreen(QStringLiteral("forms\\inv\\insushowadd"), [] { return std::make_unique<insushowadd>(); });
    registerScreen(QStringLiteral("forms\\inv\\insushowlineadd"), [] { return std::make_unique<insushowlineadd>(); });
}
