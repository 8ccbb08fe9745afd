/*
 * Shows one account's ledger for a period, with filters, marks and a way into the voucher, and
 * prints the ledgers of one or more accounts from a second page. Choosing an account sets
 * m_account; view() hands the period to the Print page and calls build(), which reads the server's
 * lines into a local set, and refreshList() binds that set or a filtered or sorted copy. Marks
 * live in the build's rows and account ticks in the master set, so the lists drawn from them can
 * be remade freely. Records of a set count from 1 and rows of a list from 0, hence the many + 1
 * steps.
 */
#include "ledger.h"
#include "accrscreens.h"
#include "acclist.h"
#include "cashvoucher.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "drilldown.h"
#include "dropdownlst.h"
#include "firms.h"
#include "handover.h"
#include "lbl.h"
#include "ledgerreader.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "rowsource.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <sqlite3.h>

namespace {

// These names serve both as keys for rs() and as table names in local SQL. The SQL texts below
// spell some of them in lower case, which works because SQLite compares table names without regard
// to case; a renamed constant must still be followed up in those texts.
const QString kMas = QStringLiteral("masMysql");
const QString kFirms = QStringLiteral("MixDBList");
const QString kBooks = QStringLiteral("bkMysql");
const QString kAccounts = QStringLiteral("acledger");
const QString kSchedules = QStringLiteral("LgrViewschmas");
const QString kAgents = QStringLiteral("lgrAgtListDisp");
const QString kRows = QStringLiteral("zlgrviewTik");
const QString kView = QStringLiteral("lgrview");
const QString kPrintList = QStringLiteral("lgrmassele");
const QString kJournalEntry = QStringLiteral("forms\\acc\\jrnlshowadd");

Connection* company() { return Connection::get(ctx().compcn); }

// The row fields of the build and of the shown list; the list shows the first seven. `bldord`
// is the row's place in the build (the order of its running balance) and ties a shown row to
// its row of the build; `own` is 1 for a row of the working company-year.
QVector<Column> rowColumns()
{
    const auto t = [](const char* n) { return Column{QString::fromLatin1(n), Kind::Text, 0, 0}; };
    const auto i = [](const char* n) { return Column{QString::fromLatin1(n), Kind::Integer, 0, 0}; };
    // The order is a contract: build() writes its cells by number (0 is dt, 8 is amt, 18 is
    // bldord, 19 is own), shownColumns() takes the first seven, and refreshList() copies with
    // SELECT * between two sets of this layout. A new field belongs at the end, with its own write
    // in build().
    return {t("dt"), t("desa"), t("dr"), t("cr"), t("bal"), t("cd"), t("slct"), t("date"), Column{QStringLiteral("amt"), Kind::Number, 14, 2},
            i("ID_mas"), i("uid"), i("id_mbook"), t("desb"), t("des3"), t("des4"), t("des5"), t("chqnar"), i("vn"), i("bldord"), i("own")};
}

QStringList shownColumns()
{
    QStringList out;
    for (const Column& c : rowColumns().mid(0, 7)) out << c.name;
    return out;
}

// Local SQL with bound texts: the user's filter texts never become statement text.
bool runBound(const QString& sql, const QStringList& values)
{
    // Runs one statement that returns no rows, with the texts bound to its question marks from
    // left to right. The result is true when the step ends in SQLITE_DONE; a statement that does
    // not prepare, or that yields a row, gives false.
    sqlite3_stmt* st = nullptr;
    const QByteArray b = sql.toUtf8();
    if (sqlite3_prepare_v2(local::handle(), b.constData(), -1, &st, nullptr) != SQLITE_OK) return false;
    QVector<QByteArray> keep;
    keep.reserve(values.size());
    for (int k = 0; k < values.size(); ++k) {
        keep << values[k].toUtf8();
        // SQLite numbers its parameters from 1, hence k + 1. SQLITE_TRANSIENT makes SQLite take
        // its own copy of the bytes, so the binding does not depend on how long the array here
        // lives.
        sqlite3_bind_text(st, k + 1, keep.last().constData(), int(keep.last().size()), SQLITE_TRANSIENT);
    }
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    return ok;
}

QRadioButton* option(QButtonGroup* g, QLayout* into, const QString& caption, int id, const char* name)
{
    auto* r = new QRadioButton(caption);
    r->setObjectName(QLatin1String(name));
    // The id given here is what checkedId() returns later, and the rest of the class compares it
    // with plain numbers, so a changed id changes the meaning of those tests.
    g->addButton(r, id);
    into->addWidget(r);
    return r;
}

lst* firmListBox(QWidget* parent, const QString& name)
{
    auto* l = new lst(name, parent);
    l->setRowSource(kFirms, {QStringLiteral("fcode"), QStringLiteral("tik")});
    l->setColumnWidths({60, 30});
    l->setFixedSize(130, 110);
    return l;
}

} // namespace

ledger::ledger(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ledger"));
    setWindowTitle(QStringLiteral("A/c Ledger"));
    plainModalScreen(this);

    // Loading: the accounts with their schedules, and the firm list with every firm ticked.
    Connection* c = company();
    // The inner join leaves out an account whose schedule does not exist. The blank tik column is
    // the account's print tick: it is kept in this set and copied into the print list each time
    // that list is made.
    if (!c || c->query(QStringLiteral("SELECT m.id, m.name, m.add1, m.add2, m.city, m.id_msch, m.id_magm, m.id_magt, m.id_mbook, m.opbal, "
                                      "m.clbal, m.pan, m.ito, m.iglgrprn, m.prntname, s.name AS schname, s.type, ' ' AS tik "
                                      "FROM mas m JOIN msch s ON s.id = m.id_msch ORDER BY m.id"),
                       kMas) < 0)
        companyFailure();
    // After a refused read an empty set with just the id is made, so that lookups by id find a set
    // and answer "no such row".
    if (!rs(kMas)) local::create(kMas, {{QStringLiteral("id"), Kind::Integer, 0, 0}});
    QVector<Firm> firms;
    QString why;
    Connection* sys = Connection::get(ctx().softcon);
    if (sys && !readFirms(sys, &firms, &why)) serverFailure(why);
    ResultSet* f = local::create(kFirms, {{QStringLiteral("fcode"), Kind::Text, 5, 0}, {QStringLiteral("tik"), Kind::Text, 1, 0},
                                          {QStringLiteral("id"), Kind::Integer, 0, 0}, {QStringLiteral("compdb"), Kind::Text, 64, 0},
                                          {QStringLiteral("compcode"), Kind::Text, 20, 0}});
    // Each firm starts with "#" in tik, the sign for ticked; a blank means not ticked.
    // tickedFirms() and toggleFirm() rely on the same two values.
    for (const Firm& x : firms)
        f->append({{QStringLiteral("fcode"), x.fcode}, {QStringLiteral("tik"), QStringLiteral("#")}, {QStringLiteral("id"), x.id},
                   {QStringLiteral("compdb"), x.compdb}, {QStringLiteral("compcode"), x.compcode}});
    // Both row sets exist, empty, before the pages are built, because the ledger list of the View
    // page is bound to one of them while it is being made.
    local::create(kRows, rowColumns());
    local::create(kView, rowColumns());
    m_shown = kView;

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pgfledger"));
    // The pages take letters that no button of theirs uses.
    m_pages->addTab(viewPage(), QStringLiteral("Vie&w"));
    m_pages->addTab(printPage(), QStringLiteral("P&rint"));
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(1, 1, 1, 1);
    main->addWidget(screenHeading(windowTitle(), this));
    main->addWidget(m_pages, 1);

    // Start: the Print page's style is its own page's (the ledger print); the firm lists show
    // the one tick set.
    m_firms->requery();
    m_printFirms->requery();
    buildPrintList();
}

ledger::~ledger()
{
    // The sets are reached by name through rs() and are not members of the dialog, so they do not
    // go away with it and are released by name here.
    for (const QString& n : {kMas, kFirms, kBooks, kAccounts, kSchedules, kAgents, kRows, kView, kPrintList}) unUSE(n);
}

QWidget* ledger::viewPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pgview"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(3);

    // The account list and its conditions.
    m_accounts = new dropdownlst(QStringLiteral("acledger"), page);
    m_accounts->ialias = kAccounts;
    m_accounts->codevalue = QStringLiteral("id");
    m_accounts->iorder = QStringLiteral("name");
    m_accounts->codesele = true;
    m_accounts->invokemaster = true;
    m_accounts->invokealias = QStringLiteral("acc");
    m_accounts->lostwidth = 420;
    m_accounts->lostheight = 24;
    m_accounts->getwidth = 620;
    m_accounts->getheight = 300;
    m_accounts->setMinimumSize(420, 24);
    m_accounts->onInitproc = [this] { loadAccounts(); };
    // The drop-down reports a choice here, and chooseAccount() in turn sets the drop-down.
    // m_choosing breaks that circle: while it is true a report from the list is ignored, and
    // chooseAccount() leaves the list alone. A report of the account already chosen is dropped as
    // well.
    m_accounts->onInterchange = [this] {
        ResultSet* r = rs(kAccounts);
        const int rec = m_accounts->currentRecord();
        if (!r || rec < 1) return;
        const qint64 id = r->valueAt(rec, QStringLiteral("id")).toLongLong();
        if (id != m_account && !m_choosing) {
            m_choosing = true;
            chooseAccount(id);
            m_choosing = false;
        }
    };
    auto* top = new QHBoxLayout;
    top->addWidget(new lbl(QStringLiteral("lblaccount"), page, QStringLiteral("A/c")));
    top->addWidget(m_accounts);
    m_order = new QButtonGroup(page);
    option(m_order, top, QStringLiteral("Name Wise"), 1, "optnamewise")->setChecked(true);
    option(m_order, top, QStringLiteral("City + Name Wise"), 2, "optcitywise");
    // idClicked comes from a click and not from setChecked(). That keeps the checked default above
    // from loading the list early, and it is why setCityOrder() has to call applyFilter() itself.
    connect(m_order, &QButtonGroup::idClicked, this, [this] { applyFilter(); });
    top->addStretch(1);
    grid->addLayout(top, 0, 0, 1, 4);

    auto* cond = new QHBoxLayout;
    m_schWise = new QCheckBox(QStringLiteral("Schedule Wise"), page);
    m_schWise->setObjectName(QStringLiteral("isSchWise"));
    m_schedules = entryLookup(page, QStringLiteral("schlst"), kSchedules, QStringLiteral("SELECT name, id, type, schtype FROM msch ORDER BY name"));
    m_agtWise = new QCheckBox(QStringLiteral("Agent Wise"), page);
    m_agtWise->setObjectName(QStringLiteral("isAgentWise"));
    m_agents = entryLookup(page, QStringLiteral("lgrAgtListDisp"), kAgents, QStringLiteral("SELECT name, id FROM magt ORDER BY name"));
    m_schedules->setMinimumSize(200, 24);
    m_agents->setMinimumSize(200, 24);
    m_schedules->lostwidth = m_agents->lostwidth = 200;
    auto* apply = commandButton("Btn2", QStringLiteral("Apply Filter"), page);
    connect(apply, &QPushButton::clicked, this, [this] { applyFilter(); });
    cond->addWidget(m_schWise);
    cond->addWidget(m_schedules);
    cond->addWidget(m_agtWise);
    cond->addWidget(m_agents);
    cond->addWidget(apply);
    cond->addStretch(1);
    grid->addLayout(cond, 1, 0, 1, 4);

    auto* period = new QGridLayout;
    pairGridSpacing(period);
    m_from = new txt(QStringLiteral("dtfrm"), page, txt::Type::Date);
    m_to = new txt(QStringLiteral("dtto"), page, txt::Type::Date);
    m_from->datecheck = m_to->datecheck = false;
    // The View page starts with the working year held in ctx(), while the Print page starts with
    // the year reckoned from today. view() and "Print Current" bring the Print page into line with
    // this one.
    m_from->setValue(ctx().dtbegfyr);
    m_to->setValue(ctx().dtendfyr);
    addPair(period, 0, 0, new lbl(QStringLiteral("lblfrom"), page, QStringLiteral("From")), m_from);
    addPair(period, 0, 1, new lbl(QStringLiteral("lblto"), page, QStringLiteral("To")), m_to);
    auto* viewBtn = commandButton("cmdview", QStringLiteral("&View"), page);
    connect(viewBtn, &QPushButton::clicked, this, [this] { view(); });
    period->addWidget(viewBtn, 0, 6);
    // Enter and Tab go on from the account by the period to View; the filters between them are
    // reached by the mouse or Shift+Tab back from the period. (The list's own rows move in the
    // focus chain as they open and close, so the order is kept here, not in the chain.)
    m_accounts->onKeyLeave = [this] {
        // With Shift held the user is going backwards, so the focus is left to move as it would.
        // Otherwise the jump to the From box waits for the event loop with a zero timer, so that
        // it comes after the list's own handling of the key. The timer is tied to m_from and
        // lapses if that box is gone.
        if (QApplication::keyboardModifiers() & Qt::ShiftModifier) return;
        QTimer::singleShot(0, m_from, [from = m_from] { from->setFocus(Qt::TabFocusReason); });
    };
    m_accountCaption = new QLabel(page);
    m_accountCaption->setObjectName(QStringLiteral("lblmasnm"));
    period->addWidget(m_accountCaption, 0, 7);
    period->setColumnStretch(7, 1);
    grid->addLayout(period, 2, 0, 1, 4);

    // The ledger list, its row's details and the totals.
    m_lgr = columnList(page, QStringLiteral("70,330,100,100,100,30,30"),
                       QStringLiteral("Date,Partidulars,Debit,Credit,Balance,C/D,Sel"));
    m_lgr->setObjectName(QStringLiteral("lgr"));
    m_lgr->setTitle(QStringLiteral("A/c Ledger"));
    m_lgr->list1()->setRowSource(kView, shownColumns());
    // The filter sends Enter, F3 and Space in this list to eventFilter(), which opens the voucher
    // or toggles the mark.
    m_lgr->list1()->installEventFilter(this);
    connect(m_lgr->list1(), &lst::interactiveChange, this, [this] { rowChanged(); });
    m_lgr->setMinimumSize(790, 300);
    grid->addWidget(m_lgr, 3, 0, 1, 3);

    auto* detail = new QGridLayout;
    detail->setVerticalSpacing(1);
    int row = 0;
    detail->addWidget(new QLabel(QStringLiteral("Naration"), page), row, 0);
    // The object names are the field names of the row, since rowChanged() finds each box by that
    // name and fills it from the column of the same name. The caption stands beside the first of
    // the four narration lines only.
    for (const char* n : {"desa", "desb", "des3", "des4"}) detail->addWidget(shownBox(QLatin1String(n), page, 390, Qt::AlignLeft), row++, 1, 1, 3);
    detail->addWidget(new QLabel(QStringLiteral("Chq.No."), page), row, 0);
    detail->addWidget(shownBox(QStringLiteral("chqnar"), page, 390, Qt::AlignLeft), row++, 1, 1, 3);
    detail->addWidget(new QLabel(QStringLiteral("Linked Book"), page), row, 0);
    detail->addWidget(shownBox(QStringLiteral("bknm"), page, 390, Qt::AlignLeft), row++, 1, 1, 3);
    auto* totals = new QGridLayout;
    totals->setVerticalSpacing(1);
    totals->addWidget(new QLabel(QStringLiteral("Opening Balance"), page), 0, 0);
    // build() looks up the boxes of this block by their object names, and a name it does not find
    // is passed over silently. Rename a box in both places.
    totals->addWidget(shownBox(QStringLiteral("opbl"), page, 130), 0, 2);
    totals->addWidget(new QLabel(QStringLiteral("Total"), page), 1, 0);
    totals->addWidget(shownBox(QStringLiteral("drt"), page, 110), 1, 1);
    totals->addWidget(shownBox(QStringLiteral("crt"), page, 110), 1, 2);
    totals->addWidget(new QLabel(QStringLiteral("Total With Op.Bal"), page), 2, 0);
    totals->addWidget(shownBox(QStringLiteral("odrt"), page, 110), 2, 1);
    totals->addWidget(shownBox(QStringLiteral("ocrt"), page, 110), 2, 2);
    totals->addWidget(new QLabel(QStringLiteral("Closing Balance"), page), 3, 0);
    totals->addWidget(shownBox(QStringLiteral("clb"), page, 130), 3, 2);
    auto* under = new QHBoxLayout;
    under->addLayout(detail);
    under->addStretch(1);
    under->addLayout(totals);
    grid->addLayout(under, 4, 0, 1, 3);

    // The right column: options, filters, firms, marks and commands.
    auto* side = new QVBoxLayout;
    side->setSpacing(3);
    auto* contraRow = new QHBoxLayout;
    contraRow->addWidget(new QLabel(QStringLiteral("Contra A/c Print"), page));
    m_contra = new QButtonGroup(page);
    option(m_contra, contraRow, QStringLiteral("Yes"), 1, "optcontrayes");
    option(m_contra, contraRow, QStringLiteral("No"), 2, "optcontrano")->setChecked(true);
    // A click here is copied to the Print page, but a click there is not copied back, so a
    // printout can differ from the view. m_printContra is made after this page; the lambda reads
    // it at the time of the click, when both pages exist.
    connect(m_contra, &QButtonGroup::idClicked, this, [this](int id) {
        if (QAbstractButton* b = m_printContra->button(id)) b->setChecked(true);
    });
    side->addLayout(contraRow);
    m_curFilter = new QCheckBox(QStringLiteral("Apply Filter in Current Ledger"), page);
    m_curFilter->setObjectName(QStringLiteral("iscurfilter"));
    // Ticking the box filters the rows already read, without asking the server again. The three
    // filter boxes have no signal of their own here, so a changed text counts from the next
    // refreshList() on.
    connect(m_curFilter, &QCheckBox::toggled, this, [this] { refreshList(); });
    side->addWidget(m_curFilter);
    auto* filters = new QGridLayout;
    m_fltAmt = new txt(QStringLiteral("fltramt"), page, txt::Type::Number);
    m_fltAmt->setMaximumWidth(150);
    // Zero stands for "no amount filter" in refreshList(), so the box starts with a true Decimal
    // zero.
    m_fltAmt->setValue(QVariant::fromValue(Decimal()));
    m_fltDesc = new txt(QStringLiteral("fltrdesc"), page);
    m_fltChq = new txt(QStringLiteral("filtrchqref"), page);
    m_fltDesc->setMaximumWidth(150);
    m_fltChq->setMaximumWidth(150);
    pairGridSpacing(filters);
    addPair(filters, 0, 0, new QLabel(QStringLiteral("Filter By Amount"), page), m_fltAmt);
    addPair(filters, 1, 0, new QLabel(QStringLiteral("Naration"), page), m_fltDesc);
    addPair(filters, 2, 0, new QLabel(QStringLiteral("Chq/Vch No"), page), m_fltChq);
    side->addLayout(filters);
    auto* sortRow = new QVBoxLayout;
    m_sort = new QButtonGroup(page);
    option(m_sort, sortRow, QStringLiteral("Date Wise Sort"), 1, "optdatesort")->setChecked(true);
    option(m_sort, sortRow, QStringLiteral("Amount Wise Sort"), 2, "optamountsort");
    connect(m_sort, &QButtonGroup::idClicked, this, [this] { refreshList(); });
    side->addLayout(sortRow);
    side->addLayout(firmBlock(page, QString(), &m_mixFirm, &m_firstFirm, &m_firms));
    auto* marks = new QGroupBox(QStringLiteral("Select Entries By SPACE Key"), page);
    marks->setObjectName(QStringLiteral("ContSelAmt"));
    auto* markGrid = new QGridLayout(marks);
    markGrid->addWidget(new QLabel(QStringLiteral("Selected Dr.Amount"), marks), 0, 0);
    markGrid->addWidget(shownBox(QStringLiteral("txtseldr"), marks, 110), 0, 1);
    markGrid->addWidget(new QLabel(QStringLiteral("Selected Cr.Amount"), marks), 1, 0);
    markGrid->addWidget(shownBox(QStringLiteral("txtselcr"), marks, 110), 1, 1);
    markGrid->addWidget(new QLabel(QStringLiteral("DIFF (DR-CR)"), marks), 2, 0);
    markGrid->addWidget(shownBox(QStringLiteral("txtseldiff"), marks, 110), 2, 1);
    side->addWidget(marks);
    auto* next = commandButton("Btn1", QStringLiteral("&Next Ledger"), page);
    connect(next, &QPushButton::clicked, this, [this] { nextLedger(); });
    auto* journal = commandButton("cmdNewJournal", QStringLiteral("New &Journal Entry"), page);
    connect(journal, &QPushButton::clicked, this, [this] { newJournal(); });
    auto* printNow = commandButton("Btn3", QStringLiteral("&Print Current"), page);
    // Hands over the period and then presses the Print page's own button, so printing has one
    // path. click() does nothing on a disabled button, which is the state buildPrintList() leaves
    // when the list is empty. The account printed is the one on which the print list stands, and
    // chooseAccount() moves it there.
    connect(printNow, &QPushButton::clicked, this, [this] {
        m_printFrom->setValue(m_from->value());
        m_printTo->setValue(m_to->value());
        m_cmdPrint->click();
    });
    auto* quit = commandButton("cmdexit", QStringLiteral("E&xit"), page);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget* b : {static_cast<QWidget*>(next), static_cast<QWidget*>(journal), static_cast<QWidget*>(printNow), static_cast<QWidget*>(quit)})
        side->addWidget(b);
    side->addStretch(1);
    grid->addLayout(side, 3, 3, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(3, 1);
    // Puts 0.00 into the three boxes of the marks before any ledger has been read.
    showTotals();
    return page;
}

QHBoxLayout* ledger::firmBlock(QWidget* page, const QString& suffix, QCheckBox** mix, QCheckBox** first, lst** list)
{
    // The firm list of a page: "Mix Firm", "First Firm Opening Balance" and the ticks, one set
    // for both pages.
    auto* row = new QHBoxLayout;
    // The suffix is empty on the View page and "prn" on the Print page, giving "mixdblist" and
    // "mixdblistprn", so that a search by object name can tell the two blocks apart. The widgets
    // go back through the three pointers, which must not be null, as they are written without a
    // test.
    auto* ticks = new QVBoxLayout;
    *mix = new QCheckBox(QStringLiteral("Mix Firm"), page);
    (*mix)->setObjectName(QStringLiteral("is_mixfirm") + suffix);
    *first = new QCheckBox(QStringLiteral("First Firm Opening Balance"), page);
    (*first)->setObjectName(QStringLiteral("frstfrmopbal") + suffix);
    ticks->addWidget(*mix);
    ticks->addWidget(*first);
    ticks->addStretch(1);
    *list = firmListBox(page, QStringLiteral("mixdblist") + suffix);
    (*list)->installEventFilter(this);
    row->addLayout(ticks);
    row->addWidget(*list);
    return row;
}

QButtonGroup* ledger::choice(QGridLayout* g, int row, const QString& caption, const QStringList& captions, const QStringList& names,
                             int checked)
{
    // The buttons get the ids 1, 2, 3 in the order of the captions, and names must be at least as
    // long as captions. The value of checked has to be one of those ids, because the button found
    // for it is used at once without a null test.
    auto* group = new QButtonGroup(g->parentWidget());
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    for (int i = 0; i < captions.size(); ++i) option(group, line, captions[i], i + 1, names[i].toLatin1().constData());
    line->addStretch(1);
    group->button(checked)->setChecked(true);
    g->addWidget(new QLabel(caption, g->parentWidget()), row, 0);
    g->addLayout(line, row, 1);
    return group;
}

QWidget* ledger::printPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pgprint"));
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(8, 6, 8, 6);
    auto* left = new QGridLayout;
    left->setVerticalSpacing(2);
    // The grid joins the page's layout before anything is put into it. choice() takes the parent
    // of its group and labels from the grid's parentWidget(), which is known only once the grid
    // belongs to a layout that sits on a widget.
    outer->addLayout(left, 3);
    auto* right = new QVBoxLayout;
    outer->addLayout(right, 2);

    // What the View page hands to the Print page: the period, the contra option and the firms.
    auto* period = new QGridLayout;
    pairGridSpacing(period);
    m_printFrom = new txt(QStringLiteral("dtfrmprn"), page, txt::Type::Date);
    m_printTo = new txt(QStringLiteral("dttoprn"), page, txt::Type::Date);
    m_printFrom->datecheck = m_printTo->datecheck = false;
    // This period stands until a View or "Print Current" replaces it with the one of the View
    // page.
    const CurFinYear year = getCurFynYear(today());
    m_printFrom->setValue(year.begcuryrdt);
    m_printTo->setValue(year.endcuryrdt);
    addPair(period, 0, 0, new lbl(QStringLiteral("lblfromprn"), page, QStringLiteral("From")), m_printFrom);
    addPair(period, 0, 1, new lbl(QStringLiteral("lbltoprn"), page, QStringLiteral("To")), m_printTo);
    period->setColumnStretch(6, 1);
    int row = 0;
    left->addLayout(period, row++, 0, 1, 2);
    m_selType = choice(left, row++, QStringLiteral("A/c Selection by"), {QStringLiteral("Single A/c"), QStringLiteral("All A/cs")},
                       {QStringLiteral("optsingleac"), QStringLiteral("optallacs")}, 1);
    m_method = choice(left, row++, QStringLiteral("Printe Method"),
                      {QStringLiteral("Alphabeticaly"), QStringLiteral("Schedule Wise"), QStringLiteral("Agent Wise")},
                      {QStringLiteral("optalpha"), QStringLiteral("optschwise"), QStringLiteral("optagtwise")}, 1);
    m_prnSchedules = entryLookup(page, QStringLiteral("lgrschsele"), QStringLiteral("lgrschsele"), QStringLiteral("SELECT name, id FROM msch ORDER BY name"));
    m_prnAgents = entryLookup(page, QStringLiteral("lgrAgtSele"), QStringLiteral("lgrAgtSele"), QStringLiteral("SELECT name, id FROM magt ORDER BY name"));
    // Both lookups start disabled because "Alphabeticaly" is the first method;
    // printChoiceChanged() enables the one that fits the method chosen.
    for (dropdownlst* d : {m_prnSchedules, m_prnAgents}) {
        d->setMinimumSize(260, 24);
        d->lostwidth = 260;
        d->setEnabled(false);
    }
    // The id is remembered before the list is built, because buildPrintList() takes its condition
    // from m_prnSchedule and not from the lookup. The agent lookup works the same way with
    // m_prnAgent.
    m_prnSchedules->onInterchange = [this] {
        m_prnSchedule = lookupId(m_prnSchedules);
        buildPrintList();
    };
    m_prnAgents->onInterchange = [this] {
        m_prnAgent = lookupId(m_prnAgents);
        buildPrintList();
    };
    left->addWidget(new QLabel(QStringLiteral("Select Shedule"), page), row, 0);
    left->addWidget(m_prnSchedules, row++, 1, Qt::AlignLeft);
    left->addWidget(new QLabel(QStringLiteral("Select Agent"), page), row, 0);
    left->addWidget(m_prnAgents, row++, 1, Qt::AlignLeft);
    m_prnSort = choice(left, row++, QStringLiteral("Sorting"), {QStringLiteral("By Name"), QStringLiteral("By City+Name"), QStringLiteral("By Schedule")},
                       {QStringLiteral("optbyname"), QStringLiteral("optbycity"), QStringLiteral("optbysch")}, 1);
    m_multi = choice(left, row++, QStringLiteral("Multi Sele."), {QStringLiteral("No"), QStringLiteral("Yes")},
                     {QStringLiteral("optmultino"), QStringLiteral("optmultiyes")}, 1);
    // The styles without a body of their own (3) print in double column.
    const qint64 defaultStyle = setting(QStringLiteral("DEFLGRPRNSTYL")).toInt();
    m_style = choice(left, row++, QStringLiteral("Print Style"),
                     {QStringLiteral("Single Column"), QStringLiteral("Double Column (Dr | Cr) (paper saving)")},
                     {QStringLiteral("optsinglecol"), QStringLiteral("optdoublecol")}, defaultStyle >= 2 ? 2 : 1);
    m_pageFormat = choice(left, row++, QStringLiteral("Page Format"),
                          {QStringLiteral("Start Each A/c in New Page"), QStringLiteral("Continue in running page (paper saving)")},
                          {QStringLiteral("optnewpage"), QStringLiteral("optrunning")}, 2);
    m_statement = choice(left, row++, QStringLiteral("Statement Type"), {QStringLiteral("Plant A/c Statement"), QStringLiteral("Confirmation of A/c")},
                         {QStringLiteral("optplain"), QStringLiteral("optconfirm")}, 1);
    m_invDetail = choice(left, row++, QStringLiteral("Inventory in A/c"), {QStringLiteral("Plant A/c Statement"), QStringLiteral("Show Details")},
                         {QStringLiteral("optinvplain"), QStringLiteral("optinvdetail")}, 1);
    m_lastPage = new txt(QStringLiteral("alastpg"), page, txt::Type::Number);
    m_lastPage->setDecimals(0);
    m_lastPage->setValue(QVariant::fromValue(Decimal()));
    m_lastPage->setMaximumWidth(90);
    left->addWidget(new QLabel(QStringLiteral("Last Page No."), page), row, 0);
    left->addWidget(m_lastPage, row++, 1, Qt::AlignLeft);
    m_address = choice(left, row++, QStringLiteral("Addres Print"), {QStringLiteral("Yes"), QStringLiteral("No")},
                       {QStringLiteral("optaddyes"), QStringLiteral("optaddno")}, 1);
    m_chqNar = choice(left, row++, QStringLiteral("Chq. No. Print"), {QStringLiteral("Yes"), QStringLiteral("No")},
                      {QStringLiteral("optchqyes"), QStringLiteral("optchqno")}, 2);
    m_printContra = choice(left, row++, QStringLiteral("Contra A/c Print"), {QStringLiteral("Yes"), QStringLiteral("No")},
                           {QStringLiteral("optprncontrayes"), QStringLiteral("optprncontrano")}, 2);
    m_pgIndex = choice(left, row++, QStringLiteral("Reset Ledger Page Index"), {QStringLiteral("Yes"), QStringLiteral("No")},
                       {QStringLiteral("optpgindexyes"), QStringLiteral("optpgindexno")}, 2);
    QHBoxLayout* firms = firmBlock(page, QStringLiteral("prn"), &m_prnMixFirm, &m_prnFirstFirm, &m_printFirms);
    firms->addStretch(1);
    left->addLayout(firms, row++, 0, 1, 2);
    m_output = choice(left, row++, QString(), {QStringLiteral("Excel Print"), QStringLiteral("DMP Print")},
                      {QStringLiteral("optexcel"), QStringLiteral("optdmp")}, 1);
    left->addWidget(new QLabel(QStringLiteral("Use TAB KEYS to move between options"), page), row++, 0, 1, 2);
    left->setRowStretch(row, 1);

    right->addWidget(new QLabel(QStringLiteral("Select A/c"), page));
    m_printAccounts = new lst(QStringLiteral("lgrmassele"), page);
    // Space and F10 in this list reach togglePrintTick() and tickAllPrint() through eventFilter().
    m_printAccounts->installEventFilter(this);
    right->addWidget(m_printAccounts, 1);
    auto* counter = new QHBoxLayout;
    m_rowCounter = new QLabel(page);
    m_rowCounter->setObjectName(QStringLiteral("lstadrow"));
    counter->addWidget(m_rowCounter);
    counter->addStretch(1);
    m_cmdPrint = commandButton("cmdprint", QStringLiteral("&Print"), page);
    m_cmdDmpView = commandButton("cmdDmpView", QStringLiteral("&View in Screen"), page);
    auto* quit = commandButton("cmdexitprn", QStringLiteral("E&xit"), page);
    m_cmdDmpView->setVisible(false);
    connect(m_cmdPrint, &QPushButton::clicked, this, [this] { printLedger(false); });
    connect(m_cmdDmpView, &QPushButton::clicked, this, [this] { printLedger(true); });
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    counter->addWidget(m_cmdPrint);
    counter->addWidget(m_cmdDmpView);
    counter->addWidget(quit);
    right->addLayout(counter);

    // The printer reports a row number while it works, and the label shows it as a sign of
    // progress.
    m_print.onRow = [this](int r) { m_rowCounter->setText(QString::number(r)); };
    // The two loops divide the choices by what they affect: these go to printChoiceChanged(),
    // which enables and shows controls, and the sorting and multiple selection go to
    // buildPrintList(), as both alter the list's columns. The direct call afterwards sets the
    // first state, for which no click has come.
    for (QButtonGroup* g : {m_selType, m_method, m_statement, m_output})
        connect(g, &QButtonGroup::idClicked, this, [this] { printChoiceChanged(); });
    for (QButtonGroup* g : {m_prnSort, m_multi}) connect(g, &QButtonGroup::idClicked, this, [this] { buildPrintList(); });
    printChoiceChanged();
    return page;
}

void ledger::printChoiceChanged()
{
    const bool all = m_selType->checkedId() == 2;
    // Multiple selection has a meaning only with "All A/cs". When the user goes back to a single
    // account it is switched to No, and since setChecked() sends no idClicked, the list is rebuilt
    // here so that its tick column goes away.
    if (!all && m_multi->checkedId() == 2) {
        m_multi->button(1)->setChecked(true);
        buildPrintList();
    }
    for (QAbstractButton* b : m_multi->buttons()) b->setEnabled(all);
    m_prnSchedules->setEnabled(m_method->checkedId() == 2);
    m_prnAgents->setEnabled(m_method->checkedId() == 3);
    // Viewing on screen exists for the dot-matrix text alone, so the button shows with that output
    // and is hidden for Excel.
    m_cmdDmpView->setVisible(m_output->checkedId() == 2);
}

void ledger::buildPrintList()
{
    const int sorting = m_prnSort->checkedId();
    const bool multi = m_multi->checkedId() == 2;
    // Accounts tied to a book and accounts with the iglgrprn mark are kept out of the print.
    // IFNULL makes an empty field count as 0; without it a NULL would fail the comparison and its
    // account would be missing from the list.
    QStringList where{QStringLiteral("IFNULL(id_mbook,0) = 0"), QStringLiteral("IFNULL(iglgrprn,0) = 0")};
    if (m_method->checkedId() == 2) where << QStringLiteral("id_msch = %1").arg(idText(m_prnSchedule));
    else if (m_method->checkedId() == 3) where << QStringLiteral("id_magt = %1").arg(QString::number(m_prnAgent));
    const QString order = sorting == 2 ? QStringLiteral("city, name") : sorting == 3 ? QStringLiteral("schname, name") : QStringLiteral("name, city");
    // The id of the current account is read before selectInto() replaces the set, because row
    // numbers mean nothing after a new sorting or condition. With the list on row 4, record 5 is
    // read. No valid row gives 0, which is treated below as "nothing to restore".
    const qint64 keep = [&] {
        ResultSet* p = rs(kPrintList);
        const int r = m_printAccounts->currentRow() + 1;
        return p && r >= 1 && r <= p->rowCount() ? p->valueAt(r, QStringLiteral("id")).toLongLong() : qint64(0);
    }();
    if (!local::selectInto(QStringLiteral("SELECT name, add1, city, schname, tik, id, id_msch, pan, prntname, type, opbal FROM masmysql "
                                          "WHERE %1 ORDER BY %2")
                               .arg(where.join(QStringLiteral(" AND ")), order),
                           kPrintList))
        std::fprintf(stderr, "ledger: the print list could not be made: %s\n", qPrintable(local::lastError()));
    // The column sorted by is shown first. The widths follow the same cases, and the tick column
    // is added to both lists together so that they keep equal length.
    QStringList shown = sorting == 2   ? QStringList{QStringLiteral("city"), QStringLiteral("name"), QStringLiteral("add1")}
                        : sorting == 3 ? QStringList{QStringLiteral("schname"), QStringLiteral("name"), QStringLiteral("city")}
                                       : QStringList{QStringLiteral("name"), QStringLiteral("add1"), QStringLiteral("city")};
    QList<int> widths = sorting == 2 ? QList<int>{110, 220, 150} : QList<int>{220, 150, 110};
    if (multi) {
        shown << QStringLiteral("tik");
        widths << 25;
    }
    m_printAccounts->setRowSource(kPrintList, shown);
    m_printAccounts->setColumnWidths(widths);
    ResultSet* p = rs(kPrintList);
    const int count = p ? p->rowCount() : 0;
    // An account that is still in the new list stays current, wherever it now stands. One that
    // dropped out gives -1, and the list starts at its first row.
    const int back = keep > 0 ? rowOfId(kPrintList, keep) : -1;
    if (count > 0) m_printAccounts->setCurrentRow(back >= 0 ? back : 0);
    // printLedger() needs at least one account, so an empty list turns both commands off.
    m_cmdPrint->setEnabled(count > 0);
    m_cmdDmpView->setEnabled(count > 0);
}

void ledger::togglePrintTick()
{
    ResultSet* p = rs(kPrintList);
    const int r = m_printAccounts->currentRow();
    if (!p || m_multi->checkedId() != 2 || r < 0 || r >= p->rowCount()) return;
    // The tick is changed in the master set and the list is made again from it, which lets a tick
    // survive another sorting or schedule. The id is taken first, as the old record is gone after
    // the rebuild.
    const qint64 id = p->valueAt(r + 1, QStringLiteral("id")).toLongLong();
    local::exec(QStringLiteral("UPDATE masmysql SET tik = CASE WHEN tik = '#' THEN ' ' ELSE '#' END WHERE id = %1").arg(idText(id)));
    // The update went straight to the table, so the set is told to drop what it holds in memory
    // before it is read again.
    if (ResultSet* m = rs(kMas)) m->invalidate();
    buildPrintList();
    // The tick has no part in the sorting, so the same accounts come back in the same order and
    // the old row number still points to the account just ticked.
    m_printAccounts->setCurrentRow(r);
}

void ledger::tickAllPrint()
{
    if (m_multi->checkedId() != 2 || !rs(kPrintList)) return;
    // Only the accounts now in the print list are changed; ticks of accounts that the schedule or
    // agent condition hides stay as they were. One press writes the same value to all rows of the
    // list, and m_tickAll then turns over, so the next press does the opposite.
    local::exec(QStringLiteral("UPDATE masmysql SET tik = '%1' WHERE id IN (SELECT id FROM lgrmassele)").arg(m_tickAll ? u'#' : u' '));
    if (ResultSet* m = rs(kMas)) m->invalidate();
    m_tickAll = !m_tickAll;
    const int r = m_printAccounts->currentRow();
    buildPrintList();
    m_printAccounts->setCurrentRow(r);
}

LedgerPrintOptions ledger::printOptions() const
{
    // Turns the button ids into flags: the id compared is the place of the caption in its choice()
    // call on the Print page. Reordering the captions there without changing the numbers here
    // would print with the wrong option and give no error.
    LedgerPrintOptions o;
    o.allAccounts = m_selType->checkedId() == 2;
    o.multiSelect = m_multi->checkedId() == 2;
    o.bySchedule = m_prnSort->checkedId() == 3;
    o.doubleColumn = m_style->checkedId() == 2;
    o.newPage = m_pageFormat->checkedId() == 1;
    o.confirmation = m_statement->checkedId() == 2;
    o.lastPage = int(numOf(m_lastPage->value()).toLongLong());
    o.address = m_address->checkedId() == 1;
    o.cheque = m_chqNar->checkedId() == 1;
    o.contra = m_printContra->checkedId() == 1;
    o.resetIndex = m_pgIndex->checkedId() == 1;
    o.mixFirm = m_prnMixFirm->isChecked();
    o.firstFirmOpening = m_prnFirstFirm->isChecked();
    o.dmp = m_output->checkedId() == 2;
    o.from = m_printFrom->value().toDate();
    o.to = m_printTo->value().toDate();
    return o;
}

void ledger::printLedger(bool view)
{
    ResultSet* p = rs(kPrintList);
    if (!p || p->rowCount() == 0) return;
    LedgerPrintOptions o = printOptions();
    // A request to view counts only for dot-matrix output, so with Excel chosen the flag stays
    // false whichever command asked for it.
    o.dmpView = o.dmp && view;
    QVector<LedgerPrintAccount> list;
    list.reserve(p->rowCount());
    // The values arrive in the order of the columns named here: v[0] is id, v[8] opbal and v[9]
    // tik. A column added in the middle shifts the numbers used in the lambda.
    p->forEachRow({p->columnIndex(QStringLiteral("id")), p->columnIndex(QStringLiteral("name")), p->columnIndex(QStringLiteral("prntname")),
                   p->columnIndex(QStringLiteral("add1")), p->columnIndex(QStringLiteral("city")), p->columnIndex(QStringLiteral("pan")),
                   p->columnIndex(QStringLiteral("schname")), p->columnIndex(QStringLiteral("type")), p->columnIndex(QStringLiteral("opbal")),
                   p->columnIndex(QStringLiteral("tik"))},
                  [&](const QVariantList& v) {
                      LedgerPrintAccount a;
                      a.id = v[0].toLongLong();
                      a.name = v[1].toString();
                      a.prntname = v[2].toString();
                      a.add1 = v[3].toString();
                      a.city = v[4].toString();
                      a.pan = v[5].toString();
                      a.schname = v[6].toString();
                      a.schtype = v[7].toString();
                      a.opbal = numOf(v[8]);
                      a.ticked = v[9].toString().trimmed() == u"#";
                      list << a;
                  });
    // The accounts are passed in the order of the print list, so the current row going in and
    // nextRow coming back are both places in that list. Firms are handed over only for a mixed
    // print; otherwise the vector is empty.
    const LedgerPrintResult r = m_print.lgrproc(o, list, m_printAccounts->currentRow(), o.mixFirm ? tickedFirms() : QVector<Firm>());
    // An answer outside the list leaves the current row where it is, for instance when there is no
    // further account.
    if (r.nextRow >= 0 && r.nextRow < list.size()) m_printAccounts->setCurrentRow(r.nextRow);
    m_printAccounts->setFocus();
}

void ledger::loadAccounts()
{
    const bool city = m_order->checkedId() == 2;
    QStringList where;
    if (m_filterSchedule > 0) where << QStringLiteral("id_msch = %1").arg(idText(m_filterSchedule));
    if (m_filterAgent > 0) where << QStringLiteral("id_magt = %1").arg(idText(m_filterAgent));
    // The three shown columns come first in the SELECT, matching cols = 3. The others are there
    // for the code: the id to identify a choice, and opbal for nextLedger(), which reads this same
    // set and therefore walks through the accounts in the order and under the filters seen by the
    // user.
    m_accounts->source = QStringLiteral("SELECT %1, id, opbal, id_magt FROM masmysql%2 ORDER BY %3")
                             .arg(city ? QStringLiteral("city, name, add1") : QStringLiteral("name, add1, city"),
                                  where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")),
                                  city ? QStringLiteral("city, name") : QStringLiteral("name, city"));
    m_accounts->iorder = city ? QStringLiteral("city") : QStringLiteral("name");
    m_accounts->cols = 3;
    m_accounts->colwidth = city ? QStringLiteral("150,250,200") : QStringLiteral("250,200,150");
    m_accounts->setSourcetype(3);
}

void ledger::applyFilter()
{
    // A box without its tick gives 0, and loadAccounts() adds a condition only for an id above 0.
    // The filter ids are thus taken over when this method runs, not when a lookup changes.
    m_filterSchedule = m_schWise->isChecked() ? lookupId(m_schedules) : 0;
    m_filterAgent = m_agtWise->isChecked() ? lookupId(m_agents) : 0;
    loadAccounts();
    // The list was loaded anew, so the chosen account is set in it again. Should the list report
    // this as a choice, onInterchange drops it because the id equals m_account.
    if (m_account > 0) m_accounts->setSeleval(m_account);
}

void ledger::setContra(bool yes)
{
    // Both pages are set here because setChecked() does not send the idClicked signal through
    // which a user's click reaches the Print page.
    m_contra->button(yes ? 1 : 2)->setChecked(true);
    m_printContra->button(yes ? 1 : 2)->setChecked(true);
}

void ledger::setAmountSort(bool byAmount)
{
    m_sort->button(byAmount ? 2 : 1)->setChecked(true);
    refreshList();
}

void ledger::setCityOrder(bool cityFirst)
{
    m_order->button(cityFirst ? 2 : 1)->setChecked(true);
    applyFilter();
}

bool ledger::contraOn() const { return m_contra->checkedId() == 1; }

QVector<Firm> ledger::tickedFirms() const
{
    QVector<Firm> ticked;
    ResultSet* f = rs(kFirms);
    // Firms come out in the order of the list, and the blanks that fill the text columns are
    // trimmed off so that names can be compared. Without the set the loop does not run and the
    // result is empty.
    for (int i = 1; f && i <= f->rowCount(); ++i)
        if (f->valueAt(i, QStringLiteral("tik")).toString().trimmed() == u"#") {
            Firm x;
            x.id = f->valueAt(i, QStringLiteral("id")).toLongLong();
            x.fcode = f->valueAt(i, QStringLiteral("fcode")).toString().trimmed();
            x.compdb = f->valueAt(i, QStringLiteral("compdb")).toString().trimmed();
            x.compcode = f->valueAt(i, QStringLiteral("compcode")).toString().trimmed();
            ticked << x;
        }
    return ticked;
}

void ledger::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog can be shown more than once. The flag limits the refresh to the first time, so a
    // later show keeps the dates and the place in the list.
    if (!m_refreshed) refreshFrame();
}

void ledger::refreshFrame()
{
    m_refreshed = true;
    Connection* c = company();
    if (!c || c->query(QStringLiteral("SELECT * FROM mbook ORDER BY id"), kBooks) < 0) companyFailure();
    if (setting(QStringLiteral("LGRUPTODT")).toBool()) {
        m_to->setValue(today());
        m_printFrom->setValue(today());
    }
    // onInitproc is a function object that may be empty, and calling an empty one throws, hence
    // the test before the call.
    if (m_prnSchedules->onInitproc) m_prnSchedules->onInitproc();
    buildPrintList();
    m_accounts->setFocus();
}

void ledger::chooseAccount(qint64 id)
{
    m_account = id;
    // The list follows a choice made by a command; its own choice is left as it is.
    if (!m_choosing) {
        m_choosing = true;
        m_accounts->setSeleval(id);
        m_choosing = false;
    }
    // rowOfId() counts from 0 and gives -1 when the id is missing. In that case the starting point
    // of nextLedger() and the row of the print list are left alone, as an account hidden by a
    // filter has no place there.
    const int row = rowOfId(kAccounts, id);
    if (row >= 0) m_nextFrom = row;
    const int printRow = rowOfId(kPrintList, id);
    if (printRow >= 0) m_printAccounts->setCurrentRow(printRow);
    ResultSet* m = rs(kMas);
    // Adding 1 turns the row into a record number, and a missing account into 0, which the test
    // below rejects; the caption is then cleared.
    const int rec = rowOfId(kMas, id) + 1;
    QString caption;
    if (m && rec >= 1) {
        const qint64 agent = m->valueAt(rec, QStringLiteral("id_magt")).toLongLong();
        Connection* c = company();
        // The agent's name is asked from the server for a positive id only; without an agent the
        // caption ends with an empty "Agt:".
        const QString agentName = c && agent > 0 ? c->scalar(QStringLiteral("SELECT name FROM magt WHERE id = %1").arg(idText(agent))).toString().trimmed()
                                                 : QString();
        caption = QStringLiteral("A/c: %1, %2, Agt:%3")
                      .arg(m->valueAt(rec, QStringLiteral("name")).toString().trimmed(), m->valueAt(rec, QStringLiteral("city")).toString().trimmed(),
                           agentName);
    }
    m_accountCaption->setText(caption);
}

void ledger::view()
{
    // The period goes to the Print page before the build, so it is carried over even when the read
    // fails.
    m_printFrom->setValue(m_from->value());
    m_printTo->setValue(m_to->value());
    build();
    m_lgr->list1()->setFocus();
}

bool ledger::build()
{
    // The early returns down to the server reads come before the row set is made again, so a
    // refusal leaves the ledger last shown, its totals and its marks on the screen.
    if (m_account <= 0) return false;
    Connection* c = company();
    if (!c) return false;
    const QString from8 = dtos(m_from->value().toDate());
    const QString to8 = dtos(m_to->value().toDate());
    QVector<LedgerSource> sources;
    // own is the index in sources of the working company. A ledger of one firm has a single
    // source, so it is 0 there.
    int own = 0;
    QString why;
    if (m_mixFirm->isChecked()) {
        const QVector<Firm> ticked = tickedFirms();
        if (ticked.isEmpty()) {
            msg::error(QStringLiteral("No Firm Selected"));
            return false;
        }
        ResultSet* m = rs(kMas);
        const int rec = rowOfId(kMas, m_account) + 1;
        const QString name = m && rec >= 1 ? m->valueAt(rec, QStringLiteral("name")).toString() : QString();
        const QString city = m && rec >= 1 ? m->valueAt(rec, QStringLiteral("city")).toString() : QString();
        if (!matchFirmAccounts(c, ticked, name, city, &sources, &why)) {
            msg::error(why);
            return false;
        }
        // With "First Firm Opening Balance" ticked, the sources after the first have their stored
        // opening switched off; without the tick they have it switched on. The loop starts at 1,
        // so the first source keeps its default either way.
        for (int i = 1; i < sources.size(); ++i) sources[i].storedOpening = !m_firstFirm->isChecked();
        // The company is searched by database name among the matched sources, not among the ticked
        // firms, because own has to index sources. If the working company is not among them own
        // stays -1: no row is then marked as own and no contra accounts are read.
        own = -1;
        for (int i = 0; i < sources.size(); ++i)
            if (sources[i].database.compare(c->database(), Qt::CaseInsensitive) == 0) own = i;
    } else {
        LedgerSource s;
        s.accounts << m_account;
        sources << s;
    }
    Ledger l;
    QVector<QString> contra;
    const bool withContra = contraOn() && own >= 0;
    // The order inside the condition matters: contraAccounts() is given l.lines, which
    // readLedger() fills, and || makes sure that it runs only after a successful read. Either
    // failure leaves its text in why for the one message below.
    if (!readLedger(c, sources, from8, to8, &l, &why)
        || (withContra && !contraAccounts(c, m_account, own, sources[own].accounts, from8, to8, l.lines, &contra, &why))) {
        serverFailure(why);
        return false;
    }

    // The build's rows, every mark blank, kept in memory as a server read's: the list binds them as
    // they are, and only local SQL (a filter, a mark) puts them into their table.
    ResultSet* rows = local::create(kRows, rowColumns());
    if (rows) {
        ServerRows out(rows);
        const auto put = [&](int col, const QString& v) { out.text(col, v); };
        const auto putLatin1 = [&](int col, const QString& v) {
            // Texts of plain ASCII take the common way; any other text is turned into Latin-1
            // bytes first.
            if (std::all_of(v.cbegin(), v.cend(), [](QChar ch) { return ch.unicode() < 0x80; }))
                return put(col, v);
            const QByteArray b = v.toLatin1();
            out.text(col, b.constData(), int(b.size()));
        };
        // An amount to two decimals as Decimal::toString(2) writes it, from its right end.
        const auto amountText = [](const Decimal& d, char* end) -> char* {
            // The raw value divided by a hundredth of the unit is the amount in hundredths. For
            // -1234.5 that is -123450: the digits 0 and 5 are written first, then the point, then
            // 4, 3, 2 and 1, and at last the minus, giving "-1234.50". The do loop runs at least
            // once, so zero becomes "0.00". The text ends at end and has no closing null, so
            // callers work out its length from the two pointers.
            const Decimal::Raw raw = d.rounded(2).raw() / (Decimal::unit() / 100);
            unsigned __int128 u = static_cast<unsigned __int128>(raw < 0 ? -raw : raw);
            char* p = end;
            *--p = char('0' + int(u % 10));
            u /= 10;
            *--p = char('0' + int(u % 10));
            u /= 10;
            *--p = '.';
            do {
                *--p = char('0' + int(u % 10));
                u /= 10;
            } while (u > 0);
            if (raw < 0) *--p = '-';
            return p;
        };
        // `text` (of `len`) right-justified in twelve places, as QByteArray::rightJustified does.
        const auto twelve = [&](int col, const char* text, int len) {
            char field[64];
            // "1234.50" has seven characters and gets five blanks in front. A text longer than
            // twelve places gets none and is kept whole, not cut.
            const int pad = std::max(0, 12 - len);
            std::memset(field, ' ', size_t(pad));
            std::memcpy(field + pad, text, size_t(len));
            out.text(col, field, pad + len);
        };
        const char blank12[] = "            ";
        int n = 0;
        for (const LedgerLine& x : l.lines) {
            // A zero amount to two decimals is never shown: the list binds these rows as they are.
            if (x.amt.rounded(2).isZero()) {
                // The counter moves on for a skipped line too, because n is also the index into
                // contra, which runs parallel to l.lines. For the amounts 100, 0 and 50 the stored
                // rows get bldord 1 and 3, and take contra 0 and 2. Gaps in bldord do no harm, as
                // it is used for order and identity only.
                ++n;
                continue;
            }
            const bool credit = !x.amt.isNegative();
            char amtBuf[64], balBuf[64];
            char* const amtEnd = amtBuf + sizeof amtBuf;
            char* const balEnd = balBuf + sizeof balBuf;
            // An overflowed Decimal has no raw value that amountText() could turn into digits, so
            // both texts of such a line come from toString(2). The byte arrays are declared
            // outside the branch because amt and bal point into them until the row is written.
            const bool wide = x.amt.isOverflow() || x.balance.isOverflow();
            QByteArray amtWide, balWide;
            const char* amt = nullptr;
            const char* bal = nullptr;
            int amtLen = 0, balLen = 0;
            if (wide) {
                amtWide = x.amt.toString(2).toLatin1();
                balWide = x.balance.toString(2).toLatin1();
                amt = amtWide.constData();
                amtLen = int(amtWide.size());
                bal = balWide.constData();
                balLen = int(balWide.size());
            } else {
                amt = amountText(x.amt, amtEnd);
                amtLen = int(amtEnd - amt);
                bal = amountText(x.balance, balEnd);
                balLen = int(balEnd - bal);
            }
            // The date as DD/MM/YY.
            const auto ascii = [&](int i) { return x.date.at(i).unicode() < 0x80; };
            // The date is stored as YYYYMMDD, so "20240415" gives "15/04/24": characters 6 and 7,
            // then 4 and 5, then 2 and 3. The test looks at just the characters used, since each
            // is narrowed to one byte.
            if (x.date.size() >= 8 && ascii(2) && ascii(3) && ascii(4) && ascii(5) && ascii(6) && ascii(7)) {
                const auto at = [&](int i) { return char(x.date.at(i).unicode()); };
                const char dt[8] = {at(6), at(7), '/', at(4), at(5), '/', at(2), at(3)};
                out.text(0, dt, 8);
            } else if (x.date.size() >= 8) {
                const QByteArray date = x.date.toLatin1();
                const QByteArray dt = date.mid(6, 2) + '/' + date.mid(4, 2) + '/' + date.mid(2, 2);
                out.text(0, dt.constData(), int(dt.size()));
            } else {
                put(0, c8toc8(x.date));
            }
            put(1, x.desa);
            // A positive amount is a credit and goes to column 3, a negative one to column 2
            // without its sign. The first character can be stepped over as the minus because
            // amounts that round to zero were skipped above. The other column is filled with
            // twelve blanks.
            if (credit) {
                out.text(2, blank12, 12);
                twelve(3, amt, amtLen);
            } else {
                twelve(2, amt + 1, amtLen - 1);
                out.text(3, blank12, 12);
            }
            // The balance is shown without a sign and column 5 tells the side: -200 becomes
            // "200.00" with D, while 200 and zero get C.
            const bool owing = x.balance.isNegative();
            twelve(4, owing ? bal + 1 : bal, owing ? balLen - 1 : balLen);
            out.text(5, owing ? "D" : "C", 1);
            out.text(6, " ", 1);
            putLatin1(7, x.date);
            // Unlike the shown columns, amt keeps its sign and has no padding; the amount filter,
            // the amount order and sumMarks() work from it.
            out.text(8, amt, amtLen);
            out.number(9, x.account);
            out.number(10, x.uid);
            out.number(11, x.book);
            put(12, x.desb);
            put(13, x.des3);
            put(14, x.des4);
            // des5 holds the contra account for a row of the working company when contra is on,
            // and otherwise repeats des4. value() gives an empty text if there is no entry at that
            // index.
            put(15, withContra && x.source == own ? contra.value(n) : x.des4);
            put(16, x.chqnar);
            out.number(17, x.vn);
            out.number(18, qint64(n + 1));
            out.number(19, qint64(x.source == own ? 1 : 0));
            out.step();
            ++n;
        }
        out.finish();
    }
    // From here the new ledger is in force: the opening is stored, the boxes are filled, and
    // refreshList() binds the new rows. It has to come last, because it reads the set finished
    // above.
    m_opening = l.opening;
    auto set = [this](const char* name, const QString& v) {
        if (auto* b = findChild<QLineEdit*>(QLatin1String(name))) b->setText(v);
    };
    set("opbl", balanceText(l.opening, BalanceSides::Ledger));
    set("clb", balanceText(l.closing, BalanceSides::Ledger));
    set("drt", l.debit.toString(2));
    set("crt", l.credit.toString(2));
    set("odrt", l.debitWithOpening().toString(2));
    set("ocrt", l.creditWithOpening().toString(2));
    refreshList();
    return true;
}

void ledger::refreshList()
{
    // The mark totals start from zero whenever the list is made again. toggleMark() therefore
    // calls sumMarks() after this method and not before it.
    m_selDr = m_selCr = Decimal();
    // The build leaves out the zero amounts, so the list binds its rows unless a filter or the
    // amount order asks for a copy.
    QStringList where;
    QStringList values;
    if (m_curFilter->isChecked()) {
        const Decimal amount = m_fltAmt->value().value<Decimal>();
        // The sign is left out of the comparison, so 500 finds debits and credits of 500 alike.
        // Both sides are rounded to two decimals, because a REAL may differ from the typed amount
        // in a far decimal place.
        if (amount != Decimal()) {
            where << QStringLiteral("round(abs(amt), 2) = round(CAST(? AS REAL), 2)");
            values << amount.abs().toString(2);
        }
        const QString desc = m_fltDesc->text().trimmed();
        // The four narrations are searched as one joined text, and instr() tells capital letters
        // from small ones. Each condition adds its question mark and its value together, which
        // keeps the two lists in step for runBound().
        if (!desc.isEmpty()) {
            where << QStringLiteral("instr(trim(desa) || trim(desb) || trim(des3) || trim(des4), ?) > 0");
            values << desc;
        }
        const QString chq = m_fltChq->text().trimmed();
        if (!chq.isEmpty()) {
            // An entry such as 125 finds rows whose cheque text contains "125" and also the
            // voucher with number 125. When leadingNumber() gives 0 there is no voucher number to
            // compare, and the cheque text alone is searched.
            const qint64 number = leadingNumber(chq);
            where << (number != 0 ? QStringLiteral("(instr(trim(chqnar), ?) > 0 OR vn = %1)").arg(QString::number(number))
                                  : QStringLiteral("instr(trim(chqnar), ?) > 0"));
            values << chq;
        }
    }
    const bool byAmount = m_sort->checkedId() == 2;
    // The usual case costs no copy: the list is bound straight to the rows of the build.
    if (where.isEmpty() && !byAmount) {
        m_shown = kRows;
    } else {
        m_shown = kView;
        local::create(kView, rowColumns());
        // The build's order begins with date and voucher number, and its rows are stored in it.
        const QString order = byAmount ? QStringLiteral("amt, bldord") : QStringLiteral("rowid");
        if (!runBound(QStringLiteral("INSERT INTO lgrview SELECT * FROM zlgrviewtik WHERE %1 ORDER BY %2")
                          .arg(where.isEmpty() ? QStringLiteral("1") : where.join(QStringLiteral(" AND ")), order),
                      values))
            std::fprintf(stderr, "ledger: the shown rows could not be made: %s\n", sqlite3_errmsg(local::handle()));
    }
    // The set may have been changed by SQL since it was last read, through the INSERT above or
    // through a mark, so its rows in memory are dropped before the list binds it.
    if (ResultSet* v = rs(m_shown)) v->invalidate();
    m_lgr->list1()->setRowSource(m_shown, shownColumns());
    // An earlier filter's copy is let go.
    if (m_shown != kView) local::create(kView, rowColumns());
    ResultSet* v = rs(m_shown);
    if (v && v->rowCount() > 0) m_lgr->list1()->setCurrentRow(0);
    showTotals();
    // Called outright because an empty list has no row to announce; the detail boxes are then
    // cleared instead of keeping the texts of the previous ledger.
    rowChanged();
}

void ledger::rowChanged()
{
    ResultSet* v = rs(m_shown);
    const int rec = m_lgr->list1()->currentRow() + 1;
    // With no valid row, value() gives empty texts, so the same loop that fills the boxes also
    // clears them.
    const bool have = v && rec >= 1 && rec <= v->rowCount();
    const auto value = [&](const char* col) { return have ? v->valueAt(rec, QLatin1String(col)).toString() : QString(); };
    for (const char* n : {"desa", "desb", "des3", "des4", "chqnar"})
        if (auto* b = findChild<QLineEdit*>(QLatin1String(n))) b->setText(value(n).trimmed());
    QString linked;
    // The id of a book counts only within its own company. For a row of another firm it could
    // match an unrelated book here, so the linked book stays empty for such rows.
    if (have && v->valueAt(rec, QStringLiteral("own")).toInt() == 1) {
        if (contraOn()) {
            linked = value("des5");
        } else if (ResultSet* b = rs(kBooks)) {
            const int bk = rowOfId(kBooks, v->valueAt(rec, QStringLiteral("id_mbook")).toLongLong()) + 1;
            if (bk >= 1) linked = b->valueAt(bk, QStringLiteral("name")).toString();
        }
    }
    if (auto* b = findChild<QLineEdit*>(QStringLiteral("bknm"))) b->setText(linked.trimmed());
}

void ledger::showTotals()
{
    auto set = [this](const char* name, const Decimal& d) {
        if (auto* b = findChild<QLineEdit*>(QLatin1String(name))) b->setText(d.toString(2));
    };
    set("txtseldr", m_selDr);
    set("txtselcr", m_selCr);
    set("txtseldiff", m_selDr - m_selCr);
}

void ledger::sumMarks()
{
    m_selDr = m_selCr = Decimal();
    ResultSet* v = rs(m_shown);
    for (int i = 1; v && i <= v->rowCount(); ++i) {
        // Only rows of the shown set are added, so a marked row that a filter hides does not
        // count. Debits are stored below zero and are subtracted to give a positive sum: marks on
        // -100 and 40 show 100, 40 and a difference of 60.
        if (v->valueAt(i, QStringLiteral("slct")).toString().trimmed() != u"#") continue;
        const Decimal amt = numOf(v->valueAt(i, QStringLiteral("amt"))).rounded(2);
        if (amt.isNegative()) m_selDr -= amt;
        else m_selCr += amt;
    }
    showTotals();
}

void ledger::toggleMark()
{
    ResultSet* v = rs(m_shown);
    const int rec = m_lgr->list1()->currentRow() + 1;
    if (!v || rec < 1 || rec > v->rowCount()) return;
    // bldord names the row in the build whatever place it has in a filtered or sorted list. The
    // mark is written there, so it is still present when the copy is made again, and the same
    // number finds the row afterwards.
    const qint64 place = v->valueAt(rec, QStringLiteral("bldord")).toLongLong();
    local::exec(QStringLiteral("UPDATE zlgrviewtik SET slct = CASE WHEN slct = '#' THEN ' ' ELSE '#' END WHERE bldord = %1").arg(QString::number(place)));
    refreshList();
    // The refresh put the list on its first row, so the cursor is brought back to the entry just
    // marked and Space can be pressed on from there. The sums and details follow once the row is
    // right.
    const int back = rowOfId(m_shown, place, QStringLiteral("bldord"));
    if (back >= 0) m_lgr->list1()->setCurrentRow(back);
    sumMarks();
    rowChanged();
}

void ledger::openVoucher()
{
    ResultSet* v = rs(m_shown);
    const int rec = m_lgr->list1()->currentRow() + 1;
    if (!v || rec < 1 || rec > v->rowCount()) return;
    // In a mixed ledger the uid may belong to another firm's database, while the drill-down is
    // given no firm, so opening is refused for the whole view, the working company's rows
    // included.
    if (m_mixFirm->isChecked()) {
        msg::error(QStringLiteral("Mix Company Ledger View is Non Editable"), msg::kError);
        return;
    }
    const DrillOutcome o = drillDown(ledgerDrill(), v->valueAt(rec, QStringLiteral("uid")).toLongLong(),
                                     v->valueAt(rec, QStringLiteral("id_mbook")).toLongLong(), v->valueAt(rec, QStringLiteral("date")).toString());
    // The voucher may have changed or gone: the ledger is read again, its marks cleared.
    if (!drillRefused(o)) build();
}

void ledger::toggleFirm(int row)
{
    ResultSet* f = rs(kFirms);
    if (!f || row < 0 || row >= f->rowCount()) return;
    // go() counts records from 1. The tick is changed in the one set that both pages show, and
    // both lists are then read again, so the pages agree.
    f->go(row + 1);
    f->setValue(QStringLiteral("tik"), f->text(QStringLiteral("tik")).trimmed() == u"#" ? QStringLiteral(" ") : QStringLiteral("#"));
    m_firms->requery();
    m_printFirms->requery();
    m_firms->setCurrentRow(row);
}

void ledger::nextLedger()
{
    ResultSet* a = rs(kAccounts);
    if (!a) return;
    const int count = a->rowCount();
    // The first account from the current row on with an opening; only those before it need the
    // ledger's rows.
    int withOpening = m_nextFrom;
    while (withOpening < count && numOf(a->valueAt(withOpening + 1, QStringLiteral("opbal"))).rounded(2) == Decimal()) ++withOpening;
    QVector<qint64> ids;
    for (int i = m_nextFrom; i < withOpening; ++i) ids << a->valueAt(i + 1, QStringLiteral("id")).toLongLong();
    QSet<qint64> active;
    QString why;
    if (!accountsWithEntries(company(), ids, dtos(m_to->value().toDate()), &active, &why)) {
        serverFailure(why);
        return;
    }
    int found = withOpening;
    // The ids are walked in list order, so the first match is the nearest account, and its index
    // added to m_nextFrom gives its row.
    for (int i = 0; i < ids.size(); ++i)
        if (active.contains(ids[i])) {
            found = m_nextFrom + i;
            break;
        }
    if (found >= count) {
        // The starting point stays at the end, so a further press finds nothing until an account
        // is chosen again.
        m_nextFrom = count;
        return;
    }
    chooseAccount(a->valueAt(found + 1, QStringLiteral("id")).toLongLong());
    view();
    // This has to come after chooseAccount(), which sets the starting point to the row just
    // chosen; otherwise the next press would find the same account again. After a choice by hand
    // the search begins with that account itself.
    m_nextFrom = found + 1;
}

void ledger::newJournal()
{
    // Without the right to add to "jrnbvc" nothing happens here. The journal book is looked up
    // next, the one with the lowest id if there are several.
    if (!getrights(ctx().usercd, QStringLiteral("jrnbvc"), rightslv::kAdd)) return;
    Connection* c = company();
    const QVariant book = c ? c->scalar(QStringLiteral("SELECT id FROM mbook WHERE type = 'J' ORDER BY id LIMIT 1")) : QVariant();
    if (!book.isValid() || book.isNull()) {
        msg::error(QStringLiteral("Journal Book not found"));
        return;
    }
    {
        // The entry's hand-over values are its own: the record comes back as it was.
        const HandOver keep = handover();
        HandOver& h = handover();
        h.menuid1 = QStringLiteral("jrnbvc");
        h.bkcode21 = book.toString();
        h.addmode21 = true;
        h.uid21 = 0;
        h.callFromForm1 = nullptr;   // no journal list waits for the new voucher
        runScreen(kJournalEntry);
        handover() = keep;
    }
    // The ledger is read again even if the entry was given up, as the outcome of the screen is not
    // asked for.
    view();
}

QString ledger::shown(const char* name) const
{
    // Line edits are searched before labels, and an unknown name gives an empty text, which cannot
    // be told from a box that is empty.
    if (auto* b = findChild<QLineEdit*>(QLatin1String(name))) return b->text();
    if (auto* l = findChild<QLabel*>(QLatin1String(name))) return l->text();
    return {};
}

bool ledger::eventFilter(QObject* o, QEvent* e)
{
    // Returning true uses the key up, so the list does not also act on it. Keys not handled below
    // go on to QDialog.
    if (e->type() == QEvent::KeyPress && o == m_lgr->list1()) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F3) {
            openVoucher();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
        if (o == m_lgr->list1()) {
            toggleMark();
            return true;
        }
        if (o == m_firms || o == m_printFirms) {
            toggleFirm(static_cast<lst*>(o)->currentRow());
            return true;
        }
        // Without multiple selection Space is not taken here and keeps its usual effect in the
        // list.
        if (o == m_printAccounts && m_multi->checkedId() == 2) {
            togglePrintTick();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F10 && o == m_printAccounts) {
        tickAllPrint();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void registerLedgerScreen()
{
    // The screen is registered with a function that makes it, so a new ledger object, with freshly
    // read accounts, is built each time that function is called.
    registerScreen(QStringLiteral("forms\\accr\\ledger"), []() -> std::unique_ptr<QDialog> { return std::make_unique<ledger>(); });
}
