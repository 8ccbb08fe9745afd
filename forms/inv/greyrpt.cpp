/*
 * Lists, edits and prints the grey reports kept in tjgrpt. GreyReportListBase holds what its lists
 * share: filter box, search boxes, the check that a report is still free, and the delete flow,
 * which calls the derived list's removeReport. greyrpt adds its query, detail panel and print. The
 * entry greyrptadd is opened with the uid and mode left in the hand-over, saves through
 * addGreyReport or updateGreyReport, and after each added report tells the calling list to
 * refresh. The hand-over must hold the menu id before a list is constructed, because the
 * definitions are read from it at that moment.
 */
#include "greyrpt.h"
#include "invmtr_lotrpt.h"
#include "invmtr_lotrptadd.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "listreport.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "screens.h"
#include "txt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The list fills this result set and the print reads it, so both must use the one name.
const QString kGreyList = QStringLiteral("gryrptdisp");
const QString kGreyError = QStringLiteral("ZAV:Error");
// Used by the list to open the entry and by the registration below; the two must stay the same
// text.
const QString kGreyEntry = QStringLiteral("forms\\inv\\greyrptadd");

Connection* greyDb() { return Connection::get(ctx().compcn); }
qint64 greyBranch() { return ctx().branchcode.trimmed().toLongLong(); }

void greyStop(const QString& text) { msg::show({text, kGreyError, msg::Icon::Error, msg::Buttons::Ok}); }

txt* dateField(const char* name, QWidget* parent)
{
    auto* t = new txt(QLatin1String(name), parent, txt::Type::Date);
    t->setMaximumWidth(110);
    t->datecheck = false;
    return t;
}

// Built while the screen is being constructed, hence the menu id is the one the hand-over holds
// then.
MasterDef listDef()
{
    MasterDef d;
    d.list = QStringLiteral("greyrpt");
    d.listSet = kGreyList;
    d.entry = kGreyEntry;
    d.menuid = handover().menuid1.trimmed();
    d.table = QStringLiteral("tjgrpt");
    d.caption = d.heading = QStringLiteral("Grey Report for (Process House)");
    d.listTitle = QStringLiteral("Grey Reports");
    // Headings, widths and colnos go together: eight of each. Adding a column means changing all
    // three, and the list's query with them.
    d.colhdng = QStringLiteral("Date,Report No,L.R. No,Than,Meter,Rate,Party,Marka");
    d.colwdth = QStringLiteral("80,70,70,50,80,70,200,160");
    d.colnos = 8;
    // The selected uid travels in this hand-over field, where the entry's constructor picks it up.
    d.handField = QStringLiteral("uid21");
    d.addCode = -99;
    d.keyColumn = QStringLiteral("uid");
    // Deleting goes through deleteOwn and not a plain delete by table, because a report taken into
    // an invoice must be refused.
    d.del = master::DeleteForm::Own;
    d.nameColumn = QStringLiteral("party");
    return d;
}

// The list's definition again, except that the entry goes by its bare name without the screen
// path.
MasterDef entryDef()
{
    MasterDef d = listDef();
    d.entry = QStringLiteral("greyrptadd");
    return d;
}

} // namespace

// ---- The lists' base ------------------------------------------------------------------------

GreyReportListBase::GreyReportListBase(const MasterDef& def, const QString& lookups, int reportDigits, QWidget* parent)
    : MasterListBase(def, parent), m_menuid(handover().menuid1.trimmed())
{
    // Only made and filled here; the derived list places it in its own layout through filterBox().
    m_filters = new QGroupBox(this);
    m_filters->setObjectName(QStringLiteral("filters"));
    auto* fl = new QGridLayout(m_filters);
    fl->setContentsMargins(4, 4, 4, 4);
    enableFilter = new QCheckBox(QStringLiteral("Enable Filter"), m_filters);
    enableFilter->setObjectName(QStringLiteral("chkfilter"));
    byParty = new QCheckBox(QStringLiteral("Party"), m_filters);
    byParty->setObjectName(QStringLiteral("chkparty"));
    byProduct = new QCheckBox(QStringLiteral("Product"), m_filters);
    byProduct->setObjectName(QStringLiteral("chkproduct"));
    // The prefix keeps the lookup sets of the lists apart: "gryrpt" gives gryrptparty here and
    // gryrptprd below, while the entry uses gryrptaddparty for its own.
    partyList = entryLookup(m_filters, QStringLiteral("lstparty"), lookups + QStringLiteral("party"),
                            QStringLiteral("SELECT name, add1, city, id FROM mas ORDER BY name"), {}, 3, QStringLiteral("200,150,100"));
    productList = entryLookup(m_filters, QStringLiteral("lstproduct"), lookups + QStringLiteral("prd"),
                              QStringLiteral("SELECT name, pack, id FROM mprd ORDER BY name"), {}, 2, QStringLiteral("200,100"));
    // Filters the clerk ticks: none chosen until then.
    for (dropdownlst* d : {partyList, productList}) d->optional = true;
    fromDate = dateField("txtfrom", m_filters);
    toDate = dateField("txtto", m_filters);
    // The range starts as the whole working year.
    fromDate->setValue(ctx().dtbegfyr);
    toDate->setValue(ctx().dtendfyr);
    fl->addWidget(enableFilter, 0, 0, 1, 2);
    fl->addWidget(byParty, 1, 0);
    fl->addWidget(partyList, 1, 1, 1, 3);
    fl->addWidget(byProduct, 2, 0);
    fl->addWidget(productList, 2, 1, 1, 3);
    fl->addWidget(new QLabel(QStringLiteral("From"), m_filters), 3, 0);
    fl->addWidget(fromDate, 3, 1);
    fl->addWidget(new QLabel(QStringLiteral("To"), m_filters), 4, 0);
    fl->addWidget(toDate, 4, 1);
    fl->setColumnMinimumWidth(2, 56);   // the date boxes' Setup buttons
    fl->setColumnStretch(3, 1);
    // Switching the filter on or off reads the list again. The ticks, lookups and dates are not
    // connected here, so a change in them counts from the next refresh.
    connect(enableFilter, &QCheckBox::toggled, this, [this] { refreshList(); });

    // 0 digits leaves a plain text box, as the date is searched as text. The length of the report
    // number is the derived list's choice.
    srchDate = searchBox("txtsrchdate", this, 0);
    srchRpt = searchBox("txtsrchrpt", this, reportDigits);
    // The number is typed afresh.
    srchRpt->onGotevent = [this] { srchRpt->clear(); };
}

txt* GreyReportListBase::searchBox(const char* name, QWidget* parent, int digits)
{
    auto* t = new txt(QLatin1String(name), parent);
    t->setMaximumWidth(110);
    if (digits > 0) {
        t->setMaxLength(digits);
        numberMask(t, digits, 0);
    }
    return t;
}

// Builds a box of caption, input and "Find" per row and returns it unplaced. The inputs were made
// with the list as parent and are moved into the box here. A caller that wants to add more below
// the rows passes `grid` and receives the layout.
QGroupBox* GreyReportListBase::findsBox(const QString& title, const QVector<FindRow>& rows, QGridLayout** grid)
{
    auto* finds = new QGroupBox(title, this);
    // The object name depends on the title: only a titled box is named as the controls page.
    finds->setObjectName(title.isEmpty() ? QStringLiteral("finds") : QStringLiteral("controlsPage"));
    auto* cl = new QGridLayout(finds);
    cl->setContentsMargins(4, 4, 4, 4);
    int row = 0;
    for (const FindRow& r : rows) {
        r.box->setParent(finds);
        auto* find = new QPushButton(QStringLiteral("Find"), finds);
        find->setObjectName(QStringLiteral("cmdfind") + QString::number(row + 1));
        find->setAutoDefault(false);
        // The find is copied into the handler, because `rows` may be a temporary, as in greyrpt's
        // constructor, and is gone long before the first click.
        connect(find, &QPushButton::clicked, this, [f = r.find] { f(); });
        cl->addWidget(new QLabel(QLatin1String(r.caption), finds), row, 0);
        cl->addWidget(r.box, row, 1);
        cl->addWidget(find, row, 3);
        ++row;
    }
    cl->setColumnMinimumWidth(2, 56);   // the boxes' Setup buttons
    if (grid) *grid = cl;
    return finds;
}

// Everything is copied whether ticked or not; the flags tell the query builder which of the values
// to apply.
GreyFilter GreyReportListBase::filter() const
{
    GreyFilter f;
    f.enabled = enableFilter->isChecked();
    f.byParty = byParty->isChecked();
    f.byProduct = byProduct->isChecked();
    f.party = lookupId(partyList);
    f.product = lookupId(productList);
    f.from = fromDate->value().toDate();
    f.to = toDate->value().toDate();
    return f;
}

// Guards both edit and delete. A report is free while uid_invuid is 0 or has no value; once it
// holds an invoice's uid, say 512, the user gets the message and the focus returns to the list.
bool GreyReportListBase::freeReport()
{
    if (rowCount() == 0) return false;
    // Read again: an adjustment on another desktop may have taken it since the list was read.
    const QVariant taken = greyDb() ? greyDb()->scalar(QStringLiteral("SELECT uid_invuid FROM tjgrpt WHERE uid = ") + idText(currentId())) : QVariant();
    if (taken.isValid() && Decimal::fromString(taken.toString()) != Decimal()) {
        greyStop(kGreyLinked);
        listBox()->list1()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool GreyReportListBase::mayEdit() { return freeReport(); }
bool GreyReportListBase::mayDelete() { return freeReport(); }

// The menu id is put back from the member, since the hand-over is shared and another screen may
// have changed it after this list was built. callFromForm1 lets the entry call reportsChanged on
// this list after an add.
void GreyReportListBase::handOverMore(bool add)
{
    HandOver& h = handover();
    h.menuid1 = m_menuid;
    h.addmode21 = add;
    h.callFromForm1 = this;
}

// A refusal is a rule that forbids the delete and gets the plain error box; another failure is
// shown as a server error. The list is read again in each case, so a row that has changed or gone
// elsewhere is shown as it now is.
void GreyReportListBase::deleteOwn()
{
    if (!msg::confirm(QStringLiteral("Are You Sure?"), QStringLiteral("ZAV:Alert"), true)) return;
    const GreyResult r = removeReport(currentId());
    if (r.refused) greyStop(r.message);
    else if (!r.ok) msg::serverError(r.message);
    refreshList();
}

// Compares trimmed text and stops at the first match. Set rows count from 1 and list rows from 0,
// so a match in row 5 chooses row 4. An empty search value matches nothing and ends in the
// message, even if the column has blank cells.
bool GreyReportListBase::findRow(const QString& column, const QString& value, const QString& notFound)
{
    ResultSet* r = rows();
    const QString want = value.trimmed();
    for (int i = 1; r && !want.isEmpty() && i <= r->rowCount(); ++i)
        if (r->valueAt(i, column).toString().trimmed() == want) {
            chooseRow(i - 1);
            return true;
        }
    msg::show({notFound, kGreyError, msg::Icon::None, msg::Buttons::Ok});
    return false;
}

// The date is compared as text, so it must be typed in the form that the cdate column shows.
bool GreyReportListBase::findDate() { return findRow(QStringLiteral("cdate"), srchDate->text(), QStringLiteral("Date Not Found")); }

bool GreyReportListBase::findReport()
{
    // Going through a number drops leading zeros: "0042" looks for "42". An empty box stays empty,
    // so it is not turned into a search for report 0.
    const QString typed = srchRpt->text().trimmed();
    return findRow(QStringLiteral("crptno"), typed.isEmpty() ? QString() : QString::number(typed.toLongLong()),
                   QStringLiteral("Report No. Not Found"));
}

// ---- The list ------------------------------------------------------------------------------

greyrpt::greyrpt(QWidget* parent) : GreyReportListBase(listDef(), QStringLiteral("gryrpt"), 6, parent)
{
    // The titled list sits on the page "Item Information".
    auto* items = new QGroupBox(QStringLiteral("Item Information"), this);
    items->setObjectName(QStringLiteral("itemsPage"));
    auto* il = new QVBoxLayout(items);
    il->setContentsMargins(4, 4, 4, 4);
    // replaceWidget puts the group box where the list stood and returns the old layout item, which
    // the caller must delete. The list widget itself survives and moves into the group box on the
    // next line, so `items` needs its layout before this.
    delete layout()->replaceWidget(listBox(), items, Qt::FindChildrenRecursively);
    il->addWidget(listBox());

    // rowChanged finds these boxes by name; a name changed here must be changed there as well.
    for (const auto& [caption, name] : {std::pair{"Date", "txtdate"}, {"Report No.", "txtrptno"}, {"L.R. No.", "txtslipno"},
                                        {"Party", "txtparty"}, {"Marka", "txtmarka"}, {"Than", "txtpcs"},
                                        {"Meter", "txtmeter"}, {"Rate", "txtgrate"}, {"Less", "txtless"},
                                        {"Net Rate", "txtrate"}})
        addDetail(QLatin1String(caption), QLatin1String(name));
    auto* adjust = new QLabel(QStringLiteral("Adjust In"), this);
    adjust->setObjectName(QStringLiteral("lbladjust"));
    addDetailRow(QString(), adjust);
    addDetail(QStringLiteral("Inv. No."), QStringLiteral("txtinvbn"));
    addDetail(QStringLiteral("Date"), QStringLiteral("txtinvdate"));

    srchSlip = searchBox("txtsrchslip", this, 6);
    srchSlip->onGotevent = [this] { srchSlip->clear(); };
    QGridLayout* cl = nullptr;
    QGroupBox* controls = findsBox(QStringLiteral("Controls "),
                                   {{"Srch.Date", srchDate, [this] { return findDate(); }},
                                    {"Srch Rpt #.", srchRpt, [this] { return findReport(); }},
                                    {"Srch L.R.#", srchSlip, [this] { return findSlip(); }}},
                                   &cl);
    auto* print = new QPushButton(QStringLiteral("&Print"), controls);
    print->setObjectName(QStringLiteral("cmdprint"));
    print->setAutoDefault(false);
    // Needs this->, because the button's variable hides the method of the same name.
    connect(print, &QPushButton::clicked, this, [this] { this->print(); });
    // rowCount() is the first free row: after the three finds in rows 0 to 2 the button goes to
    // row 3, across all four columns.
    cl->addWidget(print, cl->rowCount(), 0, 1, 4);
    // Filters and controls under the list, so the panel keeps its height.
    auto* below = new QHBoxLayout;
    below->addWidget(filterBox(), 3);
    below->addWidget(controls, 2);
    il->addLayout(below);
    side()->addStretch(1);
    resize(1300, 680);
}

// Built from the filter boxes as they stand at the moment of the call.
QString greyrpt::listQuery() const { return greyReportListSql(greyBranch(), filter()); }

// The base's deleteOwn calls this after the user has confirmed, and shows the result.
GreyResult greyrpt::removeReport(qint64 uid) { return deleteGreyReport(ctx().compcn, uid); }

// Fills the panel from the selected row, and blanks it when the list is empty so that no detail of
// an earlier row stays behind.
void greyrpt::rowChanged()
{
    const bool any = rowCount() > 0;
    auto put = [&](const char* box, const QString& value) { detail(QLatin1String(box))->setText(any ? value.trimmed() : QString()); };
    auto text = [&](const char* column) { return currentValue(QLatin1String(column)).toString(); };
    auto number = [&](const char* column, int decimals) { return currentNumber(QLatin1String(column)).toString(decimals); };
    put("txtdate", text("cdate"));
    put("txtrptno", text("crptno"));
    put("txtslipno", text("cslipno"));
    put("txtparty", text("party"));
    put("txtmarka", text("marka"));
    put("txtpcs", text("cpcs"));
    put("txtmeter", text("cmeter"));
    put("txtgrate", number("grate", 2));
    put("txtless", number("less", 2));
    put("txtrate", text("crate"));
    // Invoice number and date are shown only for a report that has been taken into an invoice, the
    // same test on uid_invuid that blocks its edit.
    const bool linked = any && currentNumber(QStringLiteral("uid_invuid")) != Decimal();
    put("txtinvbn", linked ? text("invbn") : QString());
    put("txtinvdate", linked ? text("invdate") : QString());
    if (any) {
        // The search boxes follow the selection. With an empty list they are left alone, so what
        // was typed is kept.
        srchDate->setText(text("cdate").trimmed());
        srchRpt->setText(text("crptno").trimmed());
    }
}

bool greyrpt::findSlip()
{
    // Leading zeros are dropped as in findReport: "0031" looks for "31".
    return findRow(QStringLiteral("cslipno"), QString::number(srchSlip->text().trimmed().toLongLong()), QStringLiteral("Report No. Not Found"));
}

// Describes the report without running it. Each column carries a function that takes the result
// set and gives the cell of its current row, so the list's set must still be open when the report
// is written.
ListReport greyrpt::printReport() const
{
    // The list's columns are found by name once a print, not once a cell; a value already in
    // the cell's form (a trimmed text, an amount) is handed on as read.
    const ResultSet* set = rs(kGreyList);
    auto at = [set](const char* col) { return set ? set->columnIndex(QLatin1String(col)) : -1; };
    auto text = [&at](const char* col) {
        // The column is looked up when the function is made. It then keeps only the index, so it
        // stays valid after printReport returns and `at` is gone.
        return [c = at(col)](ResultSet* r) {
            QVariant v = r->value(c);
            if (v.metaType() == QMetaType::fromType<QString>()) {
                // Reads the string inside the variant without copying it. "ABC" goes back
                // untouched, " ABC" falls through to be trimmed; the pointer holds only as long as
                // v is unchanged.
                const QString& t = *static_cast<const QString*>(v.constData());
                if (t.isEmpty() || (!t.front().isSpace() && !t.back().isSpace())) return v;
            }
            return QVariant(v.toString().trimmed());
        };
    };
    auto number = [&at](const char* col) {
        return [c = at(col)](ResultSet* r) {
            QVariant v = r->value(c);
            // A Decimal with a value is passed on as it is; a null one or another type is
            // converted by numOf, so the column always delivers a Decimal.
            if (v.metaType() == QMetaType::fromType<Decimal>() && !v.data_ptr().is_null) return v;
            return QVariant::fromValue(numOf(v));
        };
    };
    const GreyFilter f = filter();
    ListReport r;
    r.title = QStringLiteral("Grey Report");
    r.subtitle = QStringLiteral("From %1 To %2").arg(dtoc(f.from), dtoc(f.to));
    r.landscape = true;
    r.pageLines = 52;
    r.emptyFooter = true;
    // Than, meter and rate come from the numeric columns, not from the text columns cpcs, cmeter
    // and crate that the panel shows.
    r.columns = {{QStringLiteral("DATE"), 65, text("cdate")},       {QStringLiteral("REPORT"), 50, text("crptno")},
                 {QStringLiteral("L.R.NO."), 50, text("cslipno")},  {QStringLiteral("THAN"), 45, number("pcs")},
                 {QStringLiteral("METER"), 65, number("meter")},    {QStringLiteral("RATE"), 55, number("rate")},
                 {QStringLiteral("PARTY"), 190, text("party")},     {QStringLiteral("MARKA"), 150, text("marka")},
                 {QStringLiteral("B.N"), 60, text("invbn")},        {QStringLiteral("Date"), 65, text("invdate")}};
    return r;
}

// Prints the rows the list last read. An empty list gives a message and false, and no report is
// written.
bool greyrpt::print(QString* file)
{
    if (rowCount() == 0) {
        greyStop(QStringLiteral("No Transaction"));
        return false;
    }
    return writeListReport(printReport(), kGreyList, file);
}

// ---- The entry -----------------------------------------------------------------------------

greyrptadd::greyrptadd(QWidget* parent) : MasterEntryBase(entryDef(), parent)
{
    setWindowTitle(QStringLiteral("Grey Report Modification"));
    setHeading(QStringLiteral("Grey Report Modification"));
    // Mode and uid are taken at construction, so later changes to the shared hand-over do not
    // affect this entry.
    m_uid = handover().uid21;
    addmode = handover().addmode21;
    // Made inside the field grid, where its Setup button goes beside it (a pixel higher and
    // taller than the box, so the first row keeps a margin above).
    grid()->setContentsMargins(0, 2, 0, 0);
    dateBox = dateField("txtdate", grid()->parentWidget());
    addRow(QStringLiteral("Date"), dateBox);
    // One row per input: `box` is the address of the member pointer, so the loop below both
    // creates the field and stores it. The column name also names the widget.
    struct Field { QLineEdit** box; const char* column; const char* caption; int digits, decimals; };
    const Field fields[] = {{&rptBox, "rptno", "Report No", 6, 0},   {&slipBox, "slipno", "L.R.No", 6, 0},
                            {&pcsBox, "pcs", "Than", 5, 0},          {&meterBox, "meter", "Meter", 6, 2},
                            {&grateBox, "grate", "Gross Rate", 5, 2}, {&lessBox, "less", "Less %", 3, 2},
                            {&rateBox, "rate", "Rate", 6, 2}};
    for (const Field& f : fields) {
        *f.box = numberField(QLatin1String(f.column), f.digits, f.decimals);
        addRow(QLatin1String(f.caption), *f.box);
    }
    partyList = entryLookup(this, QStringLiteral("lstparty"), QStringLiteral("gryrptaddparty"),
                            QStringLiteral("SELECT name, city, id FROM mas ORDER BY name"), QStringLiteral("acc"), 2,
                            QStringLiteral("200,100"));
    partyList->firstRowDefault = false;   // the party last accepted here, or none
    addRow(QStringLiteral("Party"), partyList);
    markaList = entryLookup(this, QStringLiteral("lstmarka"), QStringLiteral("gryrptaddprd"),
                            QStringLiteral("SELECT name, id FROM mprd ORDER BY name"), QStringLiteral("prd"));
    addRow(QStringLiteral("Marka"), markaList);
    // The rate itself is connected too, so whatever is typed there is replaced at once by the rate
    // worked out from gross rate and less.
    for (QLineEdit* b : {grateBox, lessBox, rateBox}) connect(b, &QLineEdit::textChanged, this, &greyrptadd::netRate);
}

void greyrptadd::netRate()
{
    // setText below fires textChanged on the rate box, which leads back here. The flag ends that
    // second call; without it the method could call itself again.
    if (m_setting) return;
    m_setting = true;
    const Decimal rate = greyNetRate(Decimal::fromString(grateBox->text().trimmed()), Decimal::fromString(lessBox->text().trimmed()));
    rateBox->setText(rate.toString(2));
    m_setting = false;
}

// Fills date and number from the proposal and sets the other inputs to zero. Party and marka are
// not touched, which is what lets save() keep them for the next report; load() resets them itself.
// A failed proposal is reported and the boxes are still filled.
void greyrptadd::propose()
{
    const GreyProposal p = greyReportProposal(greyDb());
    if (!p.ok) msg::serverError(p.error);
    dateBox->setValue(p.date);
    rptBox->setText(QString::number(p.number));
    for (QLineEdit* b : {slipBox, pcsBox}) b->setText(QStringLiteral("0"));
    for (QLineEdit* b : {meterBox, grateBox, lessBox, rateBox}) b->setText(Decimal().toString(2));
}

void greyrptadd::load()
{
    // The lookups are initialised before a choice is set in them, in add and edit mode alike. The
    // hook after it is optional and called only when set.
    for (dropdownlst* d : {partyList, markaList}) {
        d->init();
        if (d->onInitproc) d->onInitproc();
    }
    if (addmode) {
        propose();
        partyList->setSeleval(0);
        markaList->setSeleval(0);
    } else {
        bool found = false;
        (void)greyDb()->forEachRow(
            QStringLiteral("SELECT `date`, rptno, slipno, pcs, meter, grate, less, id_mas, id_mprd FROM tjgrpt WHERE uid = %1").arg(idText(m_uid)),
            [&](const RawRow& r) {
                // Fields are read by their position in the SELECT: 0 is the date, 1 to 6 the
                // numbers, 7 and 8 the party and marka ids. Changing the column order means
                // changing these indexes too.
                auto num = [&](int i) { return Decimal::fromString(QString::fromUtf8(r.bytes(i))); };
                dateBox->setValue(c8tod(QString::fromUtf8(r.bytes(0))));
                rptBox->setText(num(1).toString(0));
                slipBox->setText(num(2).toString(0));
                pcsBox->setText(num(3).toString(0));
                meterBox->setText(num(4).toString(2));
                grateBox->setText(num(5).toString(2));
                lessBox->setText(num(6).toString(2));
                partyList->setSeleval(r.integer(7));
                markaList->setSeleval(r.integer(8));
                found = true;
            });
        // No row and no database error means the report was deleted after the list was read;
        // otherwise the database's own error is shown.
        if (!found) msg::serverError(greyDb()->lastError().isEmpty() ? QStringLiteral("The report is no longer there") : greyDb()->lastError());
    }
    // The stored rate is not among the columns read, so it is worked out here from gross rate and
    // less. The direct call covers the case where no box's text changed and no signal came.
    netRate();
    dateBox->setFocus(Qt::OtherFocusReason);
}

// Collects the boxes without checking them; the rules are applied by addGreyReport and
// updateGreyReport. A new report goes with uid 0.
GreyReport greyrptadd::typed() const
{
    auto num = [](QLineEdit* b) { return Decimal::fromString(b->text().trimmed()); };
    GreyReport r;
    r.uid = addmode ? 0 : m_uid;
    r.date = dateBox->value().toDate();
    r.rptno = num(rptBox).toLongLong();
    r.slipno = num(slipBox).toLongLong();
    r.pcs = num(pcsBox).toLongLong();
    r.meter = num(meterBox);
    r.grate = num(grateBox);
    r.less = num(lessBox);
    r.rate = num(rateBox);
    r.party = lookupId(partyList);
    r.product = lookupId(markaList);
    r.branch = greyBranch();
    return r;
}

// An edit closes the screen once saved, while an add stays open for the next report. False means
// that nothing was accepted and the typed values are still in the boxes.
bool greyrptadd::save()
{
    const GreyReport r = typed();
    const GreyResult out = addmode ? addGreyReport(ctx().compcn, r) : updateGreyReport(ctx().compcn, r);
    if (out.refused) {
        greyStop(out.message);
        // The message decides where the focus goes, so the saving code must refuse with these same
        // constants. For another refusal the focus stays where it is.
        if (out.message == kGreyDuplicate) rptBox->setFocus(Qt::OtherFocusReason);
        else if (out.message == kGreyNoParty) partyList->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!out.ok) {
        msg::serverError(out.message);
        return false;
    }
    if (!addmode) {
        accept();
        return true;
    }
    // The next report: party and quality stay as chosen.
    propose();
    // The caller is the list that set itself in handOverMore. If it is gone or is no
    // GreyReportHost, the cast gives null and the refresh is skipped; the report is saved already.
    if (auto* host = dynamic_cast<GreyReportHost*>(handover().callFromForm1.data())) host->reportsChanged();
    dateBox->setFocus(Qt::OtherFocusReason);
    return true;
}

// ---- Registration --------------------------------------------------------------------------

void registerGreyReportScreens()
{
    // The screens are only constructed here. Their constructors read the hand-over, so it must be
    // filled before the factory is called.
    registerScreen(QStringLiteral("forms\\inv\\greyrpt"), []() -> std::unique_ptr<QDialog> { return std::make_unique<greyrpt>(); });
    registerScreen(kGreyEntry, []() -> std::unique_ptr<QDialog> { return std::make_unique<greyrptadd>(); });
    registerLotReportEntry();
    registerLotReportList();
    // The mode choices of the menu entry: the plain reports open at once; lot working goes to the
    // lot-wise report list. Both keep menuid1 as the dispatcher set it.
    registerScreen(QStringLiteral("forms\\inv\\invgrey_meter_rpt_mode"), []() -> std::unique_ptr<QDialog> {
        runScreen(QStringLiteral("forms\\inv\\greyrpt"));
        // The list was already run by name, so this factory has no dialog of its own to hand back.
        return nullptr;
    });
    registerScreen(QStringLiteral("forms\\inv\\invbkslc_job_report"), []() -> std::unique_ptr<QDialog> {
        runScreen(QStringLiteral("forms\\inv\\invmtr_lotrpt"));
        return nullptr;
    });
}
