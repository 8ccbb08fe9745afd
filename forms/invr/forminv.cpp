/*
 * Lists the purchase bills of a date range and lets the user feed the number of a tax form for the
 * chosen one. The filters are read by list, which queries the bills into a named result set, and
 * the grid shows the first columns of that set. F3 runs feed, which passes the bill to the entry
 * screen through the shared handover, then lists again and returns to the same bill. The formbills
 * helpers find bills by uid in any named set and build the common layout of an entry dialog.
 */
#include "forminv.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "formbooks.h"
#include "handover.h"
#include "lbl.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
// The purchase header and line tables the bills are read from.
const QString kInvpurh = QStringLiteral("toprh");
const QString kInvpurl = QStringLiteral("toprl");
// Names of result sets, not of database tables. The methods share their data by looking the sets
// up with rs, and the destructor closes them.
const QString kBills = QStringLiteral("forminvbills");
const QString kTicks = QStringLiteral("forminvtaxcats");
// Can be null, so each use tests the connection before querying.
Connection* company() { return Connection::get(ctx().compcn); }

} // namespace

// The kind is fixed when the screen is made and decides the title, the columns and the form field
// that is read. Since handover is shared, feed writes the kind back before it opens the entry
// screen.
forminv::forminv(QWidget* parent) : QDialog(parent), m_vat47(handover().isVat47)
{
    setObjectName(QStringLiteral("forminv"));
    setWindowTitle(m_vat47 ? QStringLiteral("VAT 47 From No. Feeding") : QStringLiteral("C From No. Feeding"));
    plainModalScreen(this);
    QLabel* heading = screenHeading(windowTitle(), this);

    m_range = new date(QStringLiteral("daterange"), this);
    m_range->setRange(ctx().dtbegfyr, ctx().dtendfyr);

    m_partyWise = new QCheckBox(QStringLiteral("Party Wise"), this);
    m_partyWise->setObjectName(QStringLiteral("chkparty"));
    m_parties = entryLookup(this, QStringLiteral("lstparty"), QStringLiteral("forminvparties"),
                            QStringLiteral("SELECT id, name, add1, city FROM mas WHERE %1 AND outofstat = 1 ORDER BY name")
                                .arg(schedulesCondition(ctx().debsch + ctx().crdsch)),
                            {}, 3, QStringLiteral("220,160,120"));
    m_parties->setMinimumWidth(320);
    // Both filter lists start disabled because neither box is ticked; the toggled handlers below
    // enable them.
    m_parties->setEnabled(false);

    m_taxWise = new QCheckBox(QStringLiteral("Tax Cat.Wise"), this);
    m_taxWise->setObjectName(QStringLiteral("chktaxcat"));
    Connection* c = company();
    // Loads the categories with a blank tik column for the marks. This has to come before the list
    // is built, since the list takes its rows from this set.
    if (c && c->query(QStringLiteral("SELECT name, ' ' AS tik, id FROM mstcat ORDER BY id"), kTicks) < 0) msg::serverError(c->lastError());
    m_taxCats = new dropdownlst(QStringLiteral("lsttaxcat"), this);
    m_taxCats->ialias = QStringLiteral("forminvtaxlkp");
    m_taxCats->codevalue = QStringLiteral("id");
    m_taxCats->iorder = QStringLiteral("name");
    m_taxCats->codesele = true;
    m_taxCats->multisele = true;
    m_taxCats->tikfile = kTicks;
    m_taxCats->lostheight = 110;
    m_taxCats->setMinimumSize(320, 110);
    // The list reads from the set of ticks and not from mstcat, through its own alias
    // forminvtaxlkp. That makes a third set to close in the destructor.
    m_taxCats->onInitproc = [this] {
        m_taxCats->source = QStringLiteral("SELECT name AS name, tik AS tik, id AS id FROM %1 ORDER BY id").arg(kTicks);
        m_taxCats->cols = 2;
        m_taxCats->colwidth = QStringLiteral("260,20");
        m_taxCats->setSourcetype(3);
    };
    m_taxCats->setEnabled(false);

    // The two filters exclude each other. Ticking one unticks the other, whose own handler then
    // runs with false and just disables its list, so the handlers don't call each other endlessly.
    // Both may be off, and then list applies no filter.
    connect(m_partyWise, &QCheckBox::toggled, this, [this](bool on) {
        if (on) m_taxWise->setChecked(false);
        m_parties->setEnabled(on);
        if (on) m_parties->setFocus(Qt::OtherFocusReason);
    });
    connect(m_taxWise, &QCheckBox::toggled, this, [this](bool on) {
        if (on) m_partyWise->setChecked(false);
        m_taxCats->setEnabled(on);
        if (on) m_taxCats->setFocus(Qt::OtherFocusReason);
    });

    auto* showBtn = new btn(QStringLiteral("cmdshow"), this, QStringLiteral("&Show"));
    auto* exitBtn = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));
    for (btn* b : {showBtn, exitBtn}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
    }
    connect(showBtn, &QPushButton::clicked, this, [this] { showBills(); });
    connect(exitBtn, &QPushButton::clicked, this, &QDialog::reject);

    m_list = new clist(QStringLiteral("clist1"), this);
    m_list->setTitle(QStringLiteral("(F3 to feed Form No.)"));
    // Form C has a seventh column for the issue date. The count, the widths, the headings and the
    // columns picked in list must change together.
    m_list->setColnos(m_vat47 ? 6 : 7);
    m_list->setColwdth(m_vat47 ? QStringLiteral("220,110,80,90,80,90") : QStringLiteral("220,110,80,90,80,90,80"));
    m_list->setColhdng(m_vat47 ? QStringLiteral("Name,City,Rec Dt.,Bill No,Bill Date,Form 47")
                               : QStringLiteral("Name,City,Rec Dt.,Bill No,Bill Date,C Form,Issue Dt"));
    m_list->setMinimumSize(760, 320);
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, [this] { feed(); });

    auto* filters = new QGridLayout;
    filters->setHorizontalSpacing(12);
    filters->addWidget(m_range, 0, 0, 2, 1, Qt::AlignTop);
    filters->addWidget(m_partyWise, 0, 1);
    filters->addWidget(m_parties, 0, 2);
    filters->addWidget(m_taxWise, 1, 1, Qt::AlignTop);
    filters->addWidget(m_taxCats, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(showBtn);
    buttons->addWidget(exitBtn);
    buttons->addStretch(1);
    filters->addLayout(buttons, 0, 3, 2, 1);
    QVBoxLayout* body = headedBody(this, heading);
    body->addLayout(filters);
    body->addWidget(m_list, 1);
    // Fills the grid on opening. It must come last because list reads the date range, both boxes
    // and m_list.
    list();
}

forminv::~forminv()
{
    // The sets are known by name and outlive the widgets unless they are closed here.
    for (const QString& s : {kBills, kTicks, QStringLiteral("forminvtaxlkp")}) unUSE(s);
}

int forminv::rowCount() const
{
    ResultSet* r = rs(kBills);
    return r ? r->rowCount() : 0;
}

// Gives 0 when the set isn't open or the row is outside it, which covers the -1 of a grid with no
// current row.
qint64 formbills::uidAt(const QString& set, int row)
{
    ResultSet* r = rs(set);
    if (!r || row < 0 || row >= r->rowCount()) return 0;
    // Grid rows count from 0 and records of the set from 1, so row 2 is record 3.
    return r->valueAt(row + 1, QStringLiteral("uid")).toString().trimmed().toLongLong();
}

// The reverse of uidAt: it searches from the first record and gives the grid row, so a uid in
// record 3 gives 2. A missing uid or set gives -1.
int formbills::rowOf(const QString& set, qint64 uid)
{
    ResultSet* r = rs(set);
    for (int i = 1; r && i <= r->rowCount(); ++i)
        if (r->valueAt(i, QStringLiteral("uid")).toString().trimmed().toLongLong() == uid) return i - 1;
    return -1;
}

qint64 forminv::currentUid() const { return formbills::uidAt(kBills, m_list->list1()->currentRow()); }

// Leaves the selection where it was when the bill is no longer listed, and tells the caller so.
bool forminv::chooseUid(qint64 uid)
{
    const int row = formbills::rowOf(kBills, uid);
    if (row >= 0) m_list->list1()->setCurrentRow(row);
    return row >= 0;
}

bool forminv::showBills()
{
    // With no category ticked, list would build an empty IN (), which isn't valid SQL, so the
    // request stops here. The loop ends at the first "#" it finds.
    if (m_taxWise->isChecked()) {
        ResultSet* t = rs(kTicks);
        bool any = false;
        for (int i = 1; t && i <= t->rowCount() && !any; ++i) any = t->valueAt(i, QStringLiteral("tik")).toString().trimmed() == QLatin1String("#");
        if (!any) {
            msg::error(QStringLiteral("No Tax Category Selected, Please Select by Space Key"), QStringLiteral("ZAV::Error"));
            m_taxCats->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    list();
    return true;
}

void forminv::list()
{
    QString filter;
    if (m_partyWise->isChecked()) {
        filter = QStringLiteral(" AND h.id_mas = %1").arg(idText(lookupId(m_parties)));
    } else if (m_taxWise->isChecked()) {
        // Collects the ids of the rows marked "#"; ticks on 2 and 5 are joined to "2,5" for the IN
        // list.
        QStringList ids;
        ResultSet* t = rs(kTicks);
        for (int i = 1; t && i <= t->rowCount(); ++i)
            if (t->valueAt(i, QStringLiteral("tik")).toString().trimmed() == QLatin1String("#"))
                ids << idText(t->valueAt(i, QStringLiteral("id")).toString().trimmed().toLongLong());
        filter = QStringLiteral(" AND h.id_mas IN (SELECT l.id_mas FROM %1 l WHERE l.id_mstcat IN (%2))").arg(kInvpurl, ids.join(u','));
    }
    // Either form field gets the alias formno, and only form C adds issdt. That makes six or seven
    // columns ahead of uid.
    const QString formCols = m_vat47 ? QStringLiteral("TRIM(h.stform) AS formno")
                                     : QStringLiteral("TRIM(h.cform) AS formno, %1 AS issdt").arg(formbooks::shownDateSql(QStringLiteral("h.cformdt")));
    // The order of the columns is the order of the grid's headings. uid and id_mas come last so
    // that they stay in the set for feed without being shown. The percent sign after PUR is the
    // LIKE wildcard; arg leaves it alone because no digit follows it.
    const QString sql = QStringLiteral(
        "SELECT TRIM(m.name) AS pname, TRIM(m.city) AS pcity, %1 AS recdt, TRIM(h.bn) AS bn, TRIM(h.bdate) AS bdate, %2, "
        "h.uid AS uid, h.id_mas AS id_mas FROM %3 h JOIN mas m ON m.id = h.id_mas JOIN mbook b ON b.id = h.id_mbook "
        "WHERE h.date BETWEEN %4 AND %5 AND b.book LIKE 'PUR%' AND m.outofstat = 1%6 ORDER BY m.name, h.bdate, h.bn")
        .arg(formbooks::shownDateSql(QStringLiteral("h.date")), formCols, kInvpurh, sqlq(formbooks::d8(m_range->fromDate())),
             sqlq(formbooks::d8(m_range->toDate())), filter);
    Connection* c = company();
    if (!c || c->query(sql, kBills) < 0) msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
    if (ResultSet* r = rs(kBills)) {
        // Takes just the leading columns, six or seven as set in the constructor, which keeps uid
        // and id_mas out of the grid.
        m_list->list1()->setRowSource(kBills, r->columnNames().mid(0, m_vat47 ? 6 : 7));
        m_list->list1()->requery();
        if (r->rowCount() > 0) m_list->list1()->setCurrentRow(0);
    }
}

void forminv::feed()
{
    if (rowCount() == 0) return;
    // The uid is noted before the entry screen opens, because list will rebuild the set and row
    // numbers may then mean other bills.
    const qint64 uid = currentUid();
    if (!getrights(ctx().usercd, QStringLiteral("formmgmt"), rightslv::kEdit)) return;
    ResultSet* r = rs(kBills);
    const int row = m_list->list1()->currentRow();
    // runScreen is given only a path, so the kind, the bill and its party travel in the shared
    // handover and must be filled in before the call.
    HandOver& h = handover();
    h.isVat47 = m_vat47;
    h.uid21 = uid;
    h.id_mas21 = r->valueAt(row + 1, QStringLiteral("id_mas")).toString().trimmed().toLongLong();
    runScreen(QStringLiteral("forms\\invr\\forminvadd"));
    // The bills are read again whether or not anything was saved. list puts the selection on the
    // first row, so chooseUid has to follow it to return to the bill just handled.
    list();
    chooseUid(uid);
    if (isVisible()) activateWindow();
    m_list->list1()->setFocus(Qt::OtherFocusReason);
}

// Builds the fields and buttons of an entry dialog and returns the ones its caller needs. The
// widgets belong to the dialog, so the returned pointers are good only as long as it lives. Saving
// is left to the given function; nothing here closes the dialog except Exit.
formbills::EntryFields formbills::buildEntry(QDialog* d, const EntryPage& page, std::function<void()> save)
{
    d->setWindowTitle(page.heading);
    QLabel* heading = screenHeading(page.heading, d);
    // Caption and field pairs: the date box keeps room for its Setup button.
    auto* grid = new QGridLayout;
    pairGridSpacing(grid, 8);
    auto row = [&](const QString& caption, QWidget* w) {
        // Field names need a three-letter prefix, which is swapped for "lbl": "txtbn" gives
        // "lblbn". This holds for the names passed in the page too.
        addPair(grid, grid->rowCount(), 0, new lbl(QStringLiteral("lbl") + w->objectName().mid(3), d, caption), w);
    };
    // For values that are only displayed. Without focus they are skipped by Tab, so the keyboard
    // goes straight to the form number and the date.
    auto shown = [d](const QString& name, const QString& text) {
        auto* b = new QLineEdit(text, d);
        b->setObjectName(name);
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    EntryFields f;
    f.billNo = shown(QStringLiteral("txtbn"), page.billNo);
    row(QStringLiteral("Bill No"), f.billNo);
    row(QStringLiteral("Bill Date"), shown(QStringLiteral("txtbdate"), page.billDate));
    QLineEdit* amount = shown(page.amountName, page.amount);
    amount->setAlignment(Qt::AlignRight);
    row(page.amountCaption, amount);
    f.formNo = new QLineEdit(page.formNo, d);
    f.formNo->setObjectName(page.formName);
    f.formNo->setMaxLength(page.formLength);
    row(page.formCaption, f.formNo);
    enterMovesOn(f.formNo);
    f.date = new txt(page.dateName, d, txt::Type::Date);
    f.date->datecheck = false;
    f.date->setValue(page.when);
    row(QStringLiteral("Issue Date"), f.date);

    auto* saveBtn = new btn(QStringLiteral("cmdsave"), d, QStringLiteral("&Save"));
    auto* exitBtn = new btn(QStringLiteral("cmdexit"), d, QStringLiteral("E&xit"));
    for (btn* b : {saveBtn, exitBtn}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
    }
    // The dialog is the context of the connection, so the function is dropped with it and can't be
    // called afterwards. Whatever it captures must live as long as the dialog.
    QObject::connect(saveBtn, &QPushButton::clicked, d, std::move(save));
    QObject::connect(exitBtn, &QPushButton::clicked, d, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveBtn);
    buttons->addWidget(exitBtn);
    QVBoxLayout* body = headedBody(d, heading);
    body->addLayout(grid);
    body->addSpacing(6);
    body->addLayout(buttons);
    f.formNo->setFocus(Qt::OtherFocusReason);
    return f;
}
