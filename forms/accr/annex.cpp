/*
 * Lists the accounts with a closing balance of one schedule or account group, with debit and
 * credit totals, and prints them in several layouts. The screen's figures come from trial work
 * tables, handed over by the opener or built here; refresh queries them into a local set that the
 * list and the plain print share. The breakout, summary and loan prints read figures through the
 * company connection, fill a second local set and print from that. m_following marks selections
 * made by code, so that pickers and list do not set each other off.
 */
#include "annex.h"
#include "bpt_trialview.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lbl.h"
#include "ledgersummary.h"
#include "listreport.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include "trialbal.h"
#include "txt.h"
#include "xmlobj.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QScopedValueRollback>
#include <atomic>
#include <optional>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

constexpr int kTextWidth = 12;
const QString kNoTransaction = QStringLiteral("No Transaction Found");
const QString kBooksSelected = QStringLiteral("Account Books Selected");

// The counter is shared by all base names, so no two sets in the program get the same name from
// here, even with two annexures open. The first screen gets masoplst_1 to anxprn_5, the next one
// starts at masoplst_6.
QString serialName(const char* base)
{
    static std::atomic<int> serial{0};
    return S(base) + u'_' + QString::number(++serial);
}

// Amounts are signed, debit below zero: -1500 is "Dr", 1500 is "Cr" and zero has no side. The
// prints show the absolute amount with this mark beside it.
QString side(const Decimal& d) { return d.isNegative() ? S("Dr") : d.isZero() ? QString() : S("Cr"); }
QVariant amt(const Decimal& d) { return QVariant::fromValue(d.rounded(2)); }

// A print's rows in a local set of its own: column i is c<i>, a number column where `numeric`.
bool fillPrintSet(const QString& name, const QVector<bool>& numeric, const QVector<QVariantList>& rows)
{
    // The place in numeric is the place in each row, and printColumns finds the same column again
    // by the name c1, c2 and so on. Both functions must therefore get the same numeric vector.
    QVector<Column> cols;
    for (int i = 0; i < numeric.size(); ++i)
        cols.append({S("c") + QString::number(i + 1), numeric[i] ? Kind::Number : Kind::Text, numeric[i] ? 18 : 254, numeric[i] ? 2 : 0});
    ResultSet* set = local::create(name, cols);
    if (!set) {
        msg::error(local::lastError());
        return false;
    }
    RowInserter ins(set);
    // The texts stay alive until their row is stepped: the inserter does not copy them.
    QVector<QByteArray> texts(numeric.size());
    for (const QVariantList& r : rows) {
        for (int i = 0; i < numeric.size(); ++i) {
            // Amounts go in as text with two decimals, 1250.5 as 1250.50. A row shorter than
            // numeric is not an error: value(i) gives a default for the missing places.
            texts[i] = numeric[i] ? r.value(i).value<Decimal>().toString(2).toUtf8() : r.value(i).toString().toUtf8();
            ins.bindText(i, texts[i].constData(), int(texts[i].size()));
        }
        ins.step();
    }
    if (!ins.finish()) {
        msg::error(local::lastError());
        return false;
    }
    set->invalidate();
    set->first();
    return true;
}

// The columns of a print set, headings and widths given, numbers where `numeric`.
QVector<ListColumn> printColumns(const QStringList& headings, const QVector<int>& widths, const QVector<bool>& numeric)
{
    QVector<ListColumn> out;
    for (int i = 0; i < headings.size(); ++i) {
        const QString col = S("c") + QString::number(i + 1);
        const bool number = numeric[i];
        // The column name and the number flag are captured by value, because the function is
        // called long after this loop has ended.
        out.append({headings[i], widths[i], [col, number](ResultSet* s) {
                        return number ? QVariant::fromValue(s->num(col).rounded(2)) : QVariant(s->text(col).trimmed());
                    }});
    }
    return out;
}

} // namespace

namespace annexure {

// Fills the set and shows it in the list with its totals. drOut and crOut may be null; the two
// boxes may not.
bool fillList(const QString& localSql, const QString& set, clist* list, QLineEdit* drBox, QLineEdit* crBox, Decimal* drOut, Decimal* crOut)
{
    // The list lets go of the set while its rows are replaced and is bound to it again afterwards.
    list->list1()->setRowSource(QString());
    Decimal dr, cr;
    const bool ok = trialAmountRows(localSql, set, &dr, &cr, nullptr, kTextWidth);
    list->list1()->setRowSource(set, {S("account"), S("city"), S("dr"), S("cr")});
    drBox->setText(dr.toString(2));
    crBox->setText(cr.toString(2));
    if (drOut) *drOut = dr;
    if (crOut) *crOut = cr;
    return ok;
}

// Refuses an account that is linked to a book (id_mbook not 0). An id missing from the table
// counts as not linked and goes on to the ledger.
bool openLedger(ResultSet* mas, qint64 id)
{
    if (!mas || id == 0) return false;
    qint64 book = 0;
    mas->forEachRow({mas->columnIndex(S("id")), mas->columnIndex(S("id_mbook"))}, [&](const QVariantList& v) {
        if (v[0].toLongLong() == id) book = v[1].toLongLong();
    });
    if (book != 0) {
        msg::error(kBooksSelected, msg::kError);
        return false;
    }
    // The ledger screen takes no arguments, so the account has to be in the hand-over before it
    // opens.
    handover().mas21 = id;
    return runScreen(S("forms\\accr\\lgr_anex"));
}

// Settings shared by the annexure prints. It sets the empty message too, so a print that wants
// none has to clear it after this call.
void pageSetup(ListReport& r)
{
    r.pageLines = 52;
    r.emptyMessage = kNoTransaction;
    r.emptyTitle = msg::kError;
    r.prepare = [](xmlobj& rep) {
        rep.growrows = true;   // long account names wrap whole
        rep.sh = 7;
        rep.ar = 6;
        rep.pml = Decimal::fromString(u"1.25");
    };
}

ListReport plainPrint(const QString& title, const QString& subtitle, bool asNumbers, const Decimal& dr, const Decimal& cr)
{
    ListReport r;
    pageSetup(r);
    r.title = title;
    r.subtitle = subtitle;
    // Makes the reader for one amount column. The set holds amounts as text: with asNumbers they
    // are trimmed and turned into numbers for the sheet, otherwise the text goes out as it is.
    const auto money = [asNumbers](const char* col) {
        const QString c = QLatin1String(col);
        return [c, asNumbers](ResultSet* s) {
            const QString t = s->text(c);
            return asNumbers ? QVariant::fromValue(Decimal::fromString(t.trimmed())) : QVariant(t);
        };
    };
    r.columns = {{S("ACCOUNT"), 200, [](ResultSet* s) { return QVariant(s->text(S("account")).trimmed()); }},
                 {S("CITY"), 100, [](ResultSet* s) { return QVariant(s->text(S("city")).trimmed()); }},
                 {S("DEBIT "), 80, money("dr")},
                 {S("CREDIT"), 80, money("cr")}};
    r.totals = {S("Totals:"), S("."), amt(dr), amt(cr)};
    return r;
}

} // namespace annexure

// The order matters: the tables come first because the lookups query them, the opening choice is
// made before the handlers are attached, and the first refresh waits until every widget it touches
// exists.
annex::annex(QWidget* parent)
    : QDialog(parent), m_tables(handover().trialTables), m_asch(handover().asch21), m_grp(handover().grp21.trimmed().toLongLong()),
      m_date(ctx().date2)
{
    setObjectName(S("annex"));
    plainModalScreen(this);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowTitle(S("ANNEXURE"));
    m_listSet = serialName("masoplst");
    m_schSet = serialName("schlist");
    m_grpSet = serialName("grplist");
    m_accSet = serialName("opmaslst");
    m_printSet = serialName("anxprn");
    // After this block m_tables is set in either case. Tables from an opener are only borrowed and
    // must outlive this screen; m_own holds those built here. If fill fails the reason is shown
    // and the screen still opens, which is why later code checks mas() and msch() for null.
    if (!m_tables) {
        // Opened without an opener's tables: its own, built for the date.
        m_own = std::make_unique<TrialWorkTables>();
        QString why;
        if (m_own->fill(Connection::get(ctx().compcn), &why)) trialbld(*m_own, m_date);
        else msg::error(why);
        m_tables = m_own.get();
    }

    m_sch = localEntryLookup(
        this, S("schlist"), m_schSet,
        [this] {
            // Without a table the query still names its columns but yields no row, so the lookup
            // stays usable and empty.
            if (!m_tables->msch()) return S("SELECT '' AS name, 0 AS id WHERE 0");
            return S("SELECT name, id FROM %1 WHERE clbal<>0 ORDER BY name").arg(m_tables->msch()->table());
        },
        S("sch"), 1, S("250"));
    m_grpPick = entryLookup(this, S("grplst"), m_grpSet, S("SELECT name, id FROM magm ORDER BY name"), S("agm"), 1, S("250"));
    m_acc = localEntryLookup(
        this, S("acmaslst"), m_accSet,
        [this] {
            if (!m_tables->mas()) return S("SELECT '' AS name, '' AS add1, '' AS city, 0 AS id WHERE 0");
            QString where;
            // Read when the lookup is filled, not when it is made, so the accounts offered follow
            // the current mode and choice. Refresh uses the same condition for the list.
            const qint64 f = groupWise() ? m_grp : m_asch;
            if (f != 0) where = S(" AND %1=%2").arg(groupWise() ? S("id_magm") : S("id_asch"), idText(f));
            return S("SELECT name, add1, city, id FROM %1 WHERE clbal<>0%2 ORDER BY name").arg(m_tables->mas()->table(), where);
        },
        S("acc"), 3, S("250,200,150"));
    for (dropdownlst* d : {m_sch, m_grpPick, m_acc}) d->getwidth = 620;

    m_schwise = new QCheckBox(S("Schedule Wise"), this);
    m_schwise->setObjectName(S("schwise"));
    m_grpwise = new QCheckBox(S("Group Wise"), this);
    m_grpwise->setObjectName(S("grpwise"));

    m_list = new clist(S("outlst"), this);
    m_list->setTitle(S("ANNEXURE"));
    m_list->setColnos(4);
    m_list->setColwdth(S("300,150,120,120"));
    m_list->setColhdng(S("Account,City,Dr.Balance,Cr.Balance"));
    m_list->setMinimumHeight(360);
    m_list->setMinimumWidth(m_list->columnsWidth());
    // Sends the list's key presses through eventFilter, which handles F3 and F5.
    m_list->list1()->installEventFilter(this);

    m_sort = new QComboBox(this);
    m_sort->setObjectName(S("sortingmethod"));
    m_sort->addItems({S("Sort By Name"), S("Sort By Amount")});
    m_drTotal = new QLineEdit(this);
    m_drTotal->setObjectName(S("drbal"));
    m_crTotal = new QLineEdit(this);
    m_crTotal->setObjectName(S("crbal"));
    for (QLineEdit* b : {m_drTotal, m_crTotal}) {
        b->setReadOnly(true);
        b->setAlignment(Qt::AlignRight);
        b->setFixedWidth(130);
    }
    m_print = new btn(S("dtl"), this, S("&Print"));
    m_breakout = new btn(S("Btn1"), this, S("Print Balance &Breakout"));
    m_summary = new btn(S("cmdPrintopsum"), this, S("Print (Op., Dr., Cr., Balance) &Summary"));
    m_loanReg = new btn(S("cmdLoanReg"), this, S("Print Loans Detail Register"));
    m_loanReg->setVisible(false);
    m_loans = new QCheckBox(S("Print Loans Detail Register"), this);
    m_loans->setObjectName(S("isLoanDetail"));
    m_days = new txt(S("days"), this, txt::Type::Number);
    m_days->setDecimals(0);
    // The starting limit for the balance breakout; the user can change it.
    m_days->setValue(180);
    m_days->setFixedWidth(60);
    m_exit = new btn(S("cmdexit"), this, S("E&xit"));

    auto* pick = new QGridLayout;
    pick->addWidget(new lbl(S("lblsch"), this, S("Schedule (Balance Only)")), 0, 0);
    pick->addWidget(m_sch, 0, 1);
    pick->addWidget(m_schwise, 0, 2);
    pick->addWidget(new lbl(S("lblgrp"), this, S("A/c Group ")), 1, 0);
    pick->addWidget(m_grpPick, 1, 1);
    pick->addWidget(m_grpwise, 1, 2);
    pick->addWidget(new lbl(S("lblacc"), this, S("Account")), 2, 0);
    pick->addWidget(m_acc, 2, 1);
    pick->addWidget(m_sort, 2, 2);
    pick->setColumnStretch(1, 1);

    auto* sums = new QHBoxLayout;
    sums->addStretch(1);
    sums->addWidget(new lbl(S("lbltot"), this, S("Totals:")));
    sums->addWidget(m_drTotal);
    sums->addWidget(m_crTotal);

    auto* days = new QHBoxLayout;
    days->addWidget(new lbl(S("lbldays"), this, S("Balance Breakout On Days")));
    days->addWidget(m_days);
    days->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(m_print), static_cast<QWidget*>(m_loans), static_cast<QWidget*>(m_breakout),
                       static_cast<QWidget*>(m_summary), static_cast<QWidget*>(m_exit)})
        buttons->addWidget(w);

    auto* main = new QVBoxLayout(this);
    main->addLayout(pick);
    main->addWidget(m_list, 1);
    main->addLayout(sums);
    main->addLayout(days);
    main->addLayout(buttons);

    // Opening: the handed schedule and group (or the pickers' remembered or first rows).
    {
        const QScopedValueRollback guard(m_following, true);
        chooseFirst(m_sch);
        m_sch->setSeleval(m_asch);
        // Read back from the picker after the handed id has been set, so the filter and the picker
        // start from the same schedule. The group is treated alike.
        m_asch = lookupId(m_sch);
        chooseFirst(m_grpPick);
        m_grpPick->setSeleval(m_grp);
        m_grp = lookupId(m_grpPick);
        m_schwise->setChecked(true);
    }
    // Acts only on a real change by the user: selections made by code are held off by m_following,
    // and choosing the current schedule again does not reload the list.
    m_sch->onInterchange = [this] {
        if (!m_following && lookupRowValue(m_sch, S("id")).toLongLong() != m_asch) chooseSchedule(lookupRowValue(m_sch, S("id")).toLongLong());
    };
    m_grpPick->onInterchange = [this] {
        if (!m_following && lookupRowValue(m_grpPick, S("id")).toLongLong() != m_grp) chooseGroup(lookupRowValue(m_grpPick, S("id")).toLongLong());
    };
    m_acc->onInterchange = [this] {
        if (m_following) return;
        const qint64 id = lookupRowValue(m_acc, S("id")).toLongLong();
        ResultSet* set = rs(m_listSet);
        // Finds the account's row by id and moves the list to it. Set rows count from 1 and list
        // rows from 0, hence r - 1.
        for (int r = 1; set && r <= set->rowCount(); ++r)
            if (set->valueAt(r, S("id")).toLongLong() == id) {
                const QScopedValueRollback guard(m_following, true);
                m_list->list1()->setCurrentRow(r - 1);
                break;
            }
    };
    // clicked is sent for the user's click but not for setChecked, so setGroupWise can set both
    // ticks without being called again.
    connect(m_schwise, &QCheckBox::clicked, this, [this](bool on) { setGroupWise(!on); });
    connect(m_grpwise, &QCheckBox::clicked, this, [this](bool on) { setGroupWise(on); });
    // Connected after the entries were added, as the first addItems already changes the index and
    // would call refresh too early.
    connect(m_sort, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    connect(m_list->list1(), &lst::doubleClickedRow, this, [this](int row) { openLedger(row); });
    connect(m_list->list1(), &lst::interactiveChange, this, [this] { pickersFollow(); });
    connect(m_print, &QPushButton::clicked, this, [this] { print(); });
    connect(m_loanReg, &QPushButton::clicked, this, [this] { printLoans(); });
    connect(m_breakout, &QPushButton::clicked, this, [this] { printBreakout(); });
    connect(m_summary, &QPushButton::clicked, this, [this] { printSummary(); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    refresh();
    m_list->list1()->setFocus();
}

annex::~annex()
{
    // The list is released from its set before the sets are closed.
    m_list->list1()->setRowSource(QString());
    for (const QString& s : {m_listSet, m_accSet, m_schSet, m_grpSet, m_printSet}) unUSE(s);
}

// The Group Wise tick alone decides the mode; Schedule Wise is kept as its opposite by
// setGroupWise.
bool annex::groupWise() const { return m_grpwise->isChecked(); }

void annex::setGroupWise(bool on)
{
    m_grpwise->setChecked(on);
    m_schwise->setChecked(!on);
    refresh();
}

// Stores the id before refresh, which filters by it. The guard keeps the handler on m_sch from
// answering setSeleval.
void annex::chooseSchedule(qint64 id)
{
    m_asch = id;
    const QScopedValueRollback guard(m_following, true);
    m_sch->setSeleval(id);
    refresh();
}

void annex::chooseGroup(qint64 id)
{
    m_grp = id;
    const QScopedValueRollback guard(m_following, true);
    m_grpPick->setSeleval(id);
    refresh();
}

// Runs the query for the current mode, choice and sort order, then brings the account picker into
// line. It reads the work tables as they are; rebuilding them is left to trialbld.
void annex::refresh()
{
    QString sql;
    if (m_tables->mas()) {
        QString where;
        const qint64 f = groupWise() ? m_grp : m_asch;
        // An id of 0 sets no condition, so every account with a balance is listed.
        if (f != 0) where = S(" AND %1=%2").arg(groupWise() ? S("id_magm") : S("id_asch"), idText(f));
        // Sorting by amount goes by the signed balance and not by size: -5000, -200, 300. Name and
        // city settle equal amounts.
        const QString order = m_sort->currentIndex() == ByAmount ? S("clbal, name, city") : S("name, city");
        sql = S("SELECT id, name, city, clbal FROM %1 WHERE clbal<>0%2 ORDER BY %3").arg(m_tables->mas()->table(), where, order);
    }
    annexure::fillList(sql, m_listSet, m_list, m_drTotal, m_crTotal, &m_dr, &m_cr);
    // The rollback puts back the value it found, so the nested guard in pickersFollow does not end
    // this one early.
    const QScopedValueRollback guard(m_following, true);
    // Refills the account lookup, whose query depends on the same mode and choice as the list.
    if (m_acc->onInitproc) m_acc->onInitproc();
    pickersFollow();
}

// Moves the account picker to the list's current row. It does nothing when the list is empty or
// has no current row.
void annex::pickersFollow()
{
    ResultSet* set = rs(m_listSet);
    const int row = m_list->list1()->currentRow();
    if (!set || row < 0 || row >= set->rowCount()) return;
    const QScopedValueRollback guard(m_following, true);
    m_acc->setSeleval(set->valueAt(row + 1, S("id")));
}

// F3 opens the ledger of the current row and F5 reads the list again. Both keys are used up here;
// others go on to the dialog.
bool annex::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_list->list1() && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_F3) {
            openLedger(m_list->list1()->currentRow());
            return true;
        }
        if (key == Qt::Key_F5) {
            refresh();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Opens the ledger of a list row, counted from 0, and brings the list up to date afterwards. When
// the ledger is refused or answers false, the list stays as it was.
void annex::openLedger(int row)
{
    ResultSet* set = rs(m_listSet);
    if (!set || row < 0 || row >= set->rowCount()) return;
    // Kept for later: the refresh below may move the account to another row, so it is found again
    // by id and not by row number.
    const qint64 id = set->valueAt(row + 1, S("id")).toLongLong();
    {
        HandOverScope scope;
        // The ledger gets this screen's tables and date, so that it works on the same figures as
        // the list.
        handover().trialTables = m_tables;
        ctx().date2 = m_date;
        if (!annexure::openLedger(m_tables->mas(), id)) return;
    }
    // Corrections made through the ledger show at once.
    ctx().date2 = m_date;
    // The tables are rebuilt before refresh, which would otherwise read the old balances. The date
    // is set again first because ctx() is shared with the ledger screen.
    trialbld(*m_tables, m_date);
    refresh();
    set = rs(m_listSet);
    for (int r = 1; set && r <= set->rowCount(); ++r)
        if (set->valueAt(r, S("id")).toLongLong() == id) {
            m_list->list1()->setCurrentRow(r - 1);
            break;
        }
}

// The name for the heading. A group's is looked up in the picker's set and is empty if the id is
// not there; a schedule's comes from the work table.
QString annex::currentName() const
{
    if (groupWise()) {
        ResultSet* g = rs(m_grpSet);
        for (int r = 1; g && r <= g->rowCount(); ++r)
            if (g->valueAt(r, S("id")).toLongLong() == m_grp) return g->valueAt(r, S("name")).toString().trimmed();
        return {};
    }
    return scheduleName();
}

QString annex::subtitle() const { return S("Annexure of ") + currentName(); }

// With the loans tick set this button prints the loan register instead. Otherwise it prints the
// list's own set with the totals of the last refresh, so paper and screen agree.
bool annex::print(QString* file)
{
    if (m_loans->isChecked()) return printLoans(file);
    ListReport r = annexure::plainPrint(S("ANNEXURE AS ON ") + m_date.toString(S("dd/MM/yyyy")), subtitle(), true, m_dr, m_cr);
    return writeListReport(r, m_listSet, file);
}

// Splits each listed balance into two columns by the age of the account's last date: within the
// given number of days, or more.
bool annex::printBreakout(QString* file)
{
    ResultSet* list = rs(m_listSet);
    if (!list || list->rowCount() == 0) {
        msg::error(kNoTransaction, msg::kError);
        return false;
    }
    const int n = int(numOf(m_days->value()).toLongLong());
    FigureQuery q;
    q.from8 = dtos(ctx().dtbegfyr);
    q.to8 = dtos(m_date);
    q.lastDate = true;
    QVector<QVariantList> rows;
    // Collects the ids in the order of the list. The loop below walks the same set again and
    // relies on that order to pair each row with its id.
    list->forEachRow({list->columnIndex(S("id"))}, [&](const QVariantList& v) { q.accounts << v[0].toLongLong(); });
    QHash<qint64, AccountFigures> figures;
    QString why;
    if (!readAccountFigures(Connection::get(ctx().compcn), q, &figures, &why)) {
        msg::serverError(why);
        return false;
    }
    Decimal within, more;
    int i = 0;
    list->eachRow([&] {
        const AccountFigures f = figures.value(q.accounts[i++]);
        // An account without a last date is aged from the first day of the year.
        const QDate last = f.lastDate.isEmpty() ? ctx().dtbegfyr : c8tod(f.lastDate);
        // Both days count, so an entry on the closing date itself is one day old. With 180 days
        // and a closing date of 30 September, a last date of 4 April gives 180 and falls within; 3
        // April gives 181 and goes to the other column.
        const qint64 age = last.daysTo(m_date) + 1;
        const Decimal bal = f.closing.abs();
        const bool young = age <= n;
        (young ? within : more) += bal;
        rows.append({list->text(S("account")).trimmed(), list->text(S("city")).trimmed(), QVariant::fromValue(young ? bal : Decimal()),
                     QVariant::fromValue(young ? Decimal() : bal)});
    });
    const QVector<bool> numeric{false, false, true, true};
    if (!fillPrintSet(m_printSet, numeric, rows)) return false;
    ListReport r;
    annexure::pageSetup(r);
    r.title = S("ANNEXURE");
    r.subtitle = subtitle();
    r.columns = printColumns({S("ACCOUNT"), S("CITY"), S("Within ") + QString::number(n), S("More Than ") + QString::number(n)},
                             {200, 100, 80, 80}, numeric);
    r.totals = {S("Totals:"), S("."), amt(within), amt(more)};
    return writeListReport(r, m_printSet, file);
}


namespace annexure {

// Reads the accounts straight from the company database, including those without a balance. On a
// failed account query the message is shown here and neither out nor type is touched.
bool scheduleAccounts(qint64 schedule, QVector<ScheduleAccount>* out, QString* type)
{
    Connection* c = Connection::get(ctx().compcn);
    QVector<ScheduleAccount> rows;
    const auto t = [](const RawRow& r, unsigned i) { return QString::fromUtf8(r.bytes(i)).trimmed(); };
    if (!c || c->forEachRow(scheduleAccountsSql(schedule), [&](const RawRow& r) {
            QStringList address;
            // Columns 2 to 4 are the address lines, joined without the blank ones: "Mill Road", ""
            // and "East Side" become "Mill Road East Side".
            for (unsigned i = 2; i <= 4; ++i)
                if (!t(r, i).isEmpty()) address << t(r, i);
            rows.append({r.integer(0), t(r, 1), address.join(u' '), t(r, 5), t(r, 6)});
        }) < 0) {
        msg::serverError(c ? c->lastError() : S("No connection to the company database"));
        return false;
    }
    *type = c->scalar(S("SELECT type FROM msch WHERE id=%1").arg(idText(schedule))).toString().trimmed().toUpper();
    *out = std::move(rows);
    return true;
}

// scheduleAccounts reads these columns by position, so a change in their order has to be made
// there as well.
QString scheduleAccountsSql(qint64 schedule)
{
    return S("SELECT id, name, add1, add2, add3, city, pan FROM mas WHERE id_msch=%1 ORDER BY name, city").arg(idText(schedule));
}

// Prepares the summary without writing it: the rows go into the named set, and the layout goes to
// out only on success. It needs no open screen, since everything it uses comes as an argument or
// from ctx().
bool summaryReport(qint64 schedule, const QString& scheduleName, const QDate& asOn, const QString& set, ListReport* out)
{
    QVector<annexure::ScheduleAccount> accounts;
    QString type;
    if (!scheduleAccounts(schedule, &accounts, &type)) return false;
    if (accounts.isEmpty()) {
        msg::error(kNoTransaction, msg::kError);
        return false;
    }
    FigureQuery q;
    q.from8 = dtos(ctx().dtbegfyr);
    q.to8 = dtos(asOn);
    // Selects by schedule and not by a list of accounts, so one query covers all rows.
    q.schedule = schedule;
    QHash<qint64, AccountFigures> figures;
    QString why;
    if (!readAccountFigures(Connection::get(ctx().compcn), q, &figures, &why)) {
        msg::serverError(why);
        return false;
    }
    QVector<QVariantList> rows;
    Decimal op, dr, cr, cl;
    for (const ScheduleAccount& a : accounts) {
        const AccountFigures f = figures.value(a.id);
        // value() gives empty figures for an account the query did not return, and any() then
        // drops it from the rows and the totals.
        if (!f.any()) continue;
        op += f.opening;
        dr += f.debit;
        cr += f.credit;
        cl += f.closing;
        rows.append({a.name, a.city, amt(f.opening.abs()), side(f.opening), amt(f.debit), amt(f.credit), amt(f.closing.abs()), side(f.closing)});
    }
    // Must match the rows above place by place: the two side marks, fourth and last, are text
    // among the amounts.
    const QVector<bool> numeric{false, false, true, false, true, true, true, false};
    if (!fillPrintSet(set, numeric, rows)) return false;
    ListReport r;
    pageSetup(r);
    // Has to follow pageSetup, which sets the message. An empty schedule was already answered
    // above, though accounts may still have been left out for want of figures.
    r.emptyMessage.clear();
    r.fitCols = true;
    r.title = S("ANNEXURE");
    r.subtitle = S("Annexure of ") + scheduleName;
    r.columns = printColumns({S("ACCOUNT"), S("CITY"), S("OPENING "), S("C/D"), S("DEBIT "), S("CREDIT"), S("CLOSING "), S("C/D")},
                             QVector<int>(8, 200), numeric);
    // The totals are kept signed until here, so debit and credit balances offset each other:
    // openings of -500 and 200 give 300.00 "Dr".
    r.totals = {S("Totals:"), QString(), amt(op.abs()), side(op), amt(dr), amt(cr), amt(cl.abs()), side(cl)};
    *out = std::move(r);
    return true;
}

} // namespace annexure

// Like the summary, but with address, PAN and the highest balance of each account. It goes by the
// schedule even when the list is group wise.
bool annex::printLoans(QString* file)
{
    if (m_asch > 0) {
        const QScopedValueRollback guard(m_following, true);
        m_sch->setSeleval(m_asch);
    }
    QVector<annexure::ScheduleAccount> accounts;
    QString type;
    if (!annexure::scheduleAccounts(m_asch, &accounts, &type)) return false;
    FigureQuery q;
    q.from8 = dtos(ctx().dtbegfyr);
    q.to8 = dtos(m_date);
    q.schedule = m_asch;
    // Asks for the highest balance as well, which only this print shows.
    q.maximum = true;
    QHash<qint64, AccountFigures> figures;
    QString why;
    // With no accounts there is nothing to ask for; the message for that case follows further
    // down.
    if (!accounts.isEmpty() && !readAccountFigures(Connection::get(ctx().compcn), q, &figures, &why)) {
        msg::serverError(why);
        return false;
    }
    // A schedule of another type than these four gets no side factor: every account with a
    // figure is listed.
    std::optional<Decimal> factor;
    if (type == u"A" || type == u"C" || type == u"D") factor = Decimal(-1);
    else if (type == u"B") factor = Decimal(1);
    QVector<QVariantList> rows;
    Decimal op, dr, cr, cl;
    for (const annexure::ScheduleAccount& a : accounts) {
        const AccountFigures f = figures.value(a.id);
        if (!f.any() || (factor && f.closing <= *factor)) continue;
        op += f.opening;
        dr += f.debit;
        cr += f.credit;
        cl += f.closing;
        rows.append({a.name, a.address, a.city, a.pan, amt(f.opening.abs()), side(f.opening), amt(f.debit), amt(f.credit),
                     amt(f.maximum.abs()), side(f.maximum), amt(f.closing.abs()), side(f.closing)});
    }
    if (accounts.isEmpty()) {
        msg::error(kNoTransaction, msg::kError);
        return false;
    }
    const QVector<bool> numeric{false, false, false, false, true, false, true, true, true, false, true, false};
    if (!fillPrintSet(m_printSet, numeric, rows)) return false;
    ListReport r;
    annexure::pageSetup(r);
    r.emptyMessage.clear();
    r.fitCols = true;
    r.title = S("ANNEXURE");
    r.subtitle = S("Annexure of ") + scheduleName();
    r.columns = printColumns({S("ACCOUNT"), S("ADDRESS"), S("CITY"), S("PAN"), S("OPENING "), S("C/D"), S("DEBIT "), S("CREDIT"), S("MAXIMUM"),
                              S("C/D"), S("CLOSING "), S("C/D")},
                             QVector<int>(12, 200), numeric);
    // One entry for each of the twelve columns. The maximum and its side stay blank, because the
    // highest balances of different accounts need not fall on the same day and do not add up.
    r.totals = {S("Totals:"), QString(), QString(), QString(), amt(op.abs()), side(op), amt(dr), amt(cr), QString(), QString(), amt(cl.abs()),
                side(cl)};
    return writeListReport(r, m_printSet, file);
}

// The report is written only if it could be built; a failure has already been shown by then. The
// set is the one the other prints fill, so each print replaces the rows of the one before.
bool annex::printSummary(QString* file)
{
    ListReport r;
    return annexure::summaryReport(m_asch, scheduleName(), m_date, m_printSet, &r) && writeListReport(r, m_printSet, file);
}

// Empty when no schedule is chosen or the work tables have no schedule table.
QString annex::scheduleName() const
{
    if (m_asch <= 0 || !m_tables->msch()) return {};
    return local::scalar(S("SELECT name FROM %1 WHERE id=%2").arg(m_tables->msch()->table(), idText(m_asch))).toString().trimmed();
}
