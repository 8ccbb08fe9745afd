/*
 * Runs a dialog that combines the dues of several ticked firms and shows them one filter entry at
 * a time in a grid. Opening copies the options, creates the report, fills an in-memory table of
 * firms, builds the controls and ends in refreshData, which gathers the rows, rebuilds the filter
 * list and shows the current entry. The position is held by m_step as an index into m_entries, and
 * the drop-down's selection is moved along with it. The result sets live under fixed names and are
 * released once by closeSets.
 */
#include "dueshow3-mix-out.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "duescreen.h"
#include "dueshow3.h"
#include "handover.h"
#include "lbl.h"
#include "msg.h"
#include "mygrid.h"
#include "registry.h"
#include "resultset.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kFirms = QStringLiteral("MixDBList");
const QString kFilterMas = QStringLiteral("FilterMas");
const QString kOutput = QStringLiteral("OUTPUT");

using GridColumn = DueGridColumn;
// A summary has four fixed columns and the four ageing bands; the detailed list adds interest and
// ageing only when the options ask for them. With limits 30, 60 and 90 the bands read "30Days ",
// "60Days ", "90Days " and ">90Days ".
QVector<GridColumn> gridColumns(const DueOptions& o)
{
    const auto d = [](int n) { return QString::number(n) + QStringLiteral("Days "); };
    const QVector<GridColumn> ageing = {{d(o.ag11), 120}, {d(o.ag22), 120}, {d(o.ag33), 120}, {u'>' + d(o.ag33), 120}};
    if (o.sumonly1 || o.fgrpsum1)
        return QVector<GridColumn>{{QStringLiteral("S.No"), 40}, {QStringLiteral("Party Name"), 200}, {QStringLiteral("City"), 150},
                                   {QStringLiteral("Net Due"), 100}} + ageing;
    QVector<GridColumn> c = {{QStringLiteral("Party Name"), 200}, {QStringLiteral("Cmp"), 50},          {QStringLiteral("Date"), 90},
                             {QStringLiteral("Bill No"), 90},     {QStringLiteral("Bill Amount"), 100}, {QStringLiteral("Part Amount"), 100},
                             {QStringLiteral("Days"), 40},        {QStringLiteral("Net Due"), 100},     {QStringLiteral("City"), 100},
                             {QStringLiteral("Remark"), 150}};
    if (o.intp1) c.append({QStringLiteral("Interest"), 100});
    if (o.ageing1) c += ageing;
    // These two come after the optional columns, so their position varies: Agent is column 11 with
    // neither interest nor ageing and column 16 with both.
    c << GridColumn{QStringLiteral("Agent"), 120} << GridColumn{QStringLiteral("Group"), 120};
    return c;
}

} // namespace

dueshow3_mix_out::dueshow3_mix_out(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dueshow3_mix_out"));
    m_opts = handover().dueopts;
    m_report = std::make_unique<MixDueReport>(m_opts);
    setWindowTitle(m_opts.rcvbl ? QStringLiteral("Receiveable Dues") : QStringLiteral("Payable Dues"));
    // OUTPUT gets an empty set of lines first, because refreshData stores nothing itself when the
    // gathering fails.
    storeDueLines(kOutput, {}, m_opts, m_report->policy());
    // The firm table has to exist before the list below names it as its row source and requeries
    // it.
    loadFirms();

    m_firms = new lst(QStringLiteral("mixdblist"), this);
    m_firms->setRowSource(kFirms, {QStringLiteral("fcode"), QStringLiteral("tik")});
    m_firms->setColumnWidths({60, 30});
    m_firms->setFixedSize(130, 110);
    m_firms->installEventFilter(this);

    m_listLabel = new lbl(QStringLiteral("ListLabel"), this, QStringLiteral("Agent List"));
    // The list counts records from 1 and the stepper counts entries from 0, so record 3 chooses
    // entry 2. A record of 0 becomes -1, which the stepper ignores.
    m_list = dueFilterList(this, [this] { loadFilterList(); }, [this] { m_step.choose(m_list->currentRecord() - 1); });
    m_name = new lbl(QStringLiteral("lblname"), this, QStringLiteral("."));

    m_grid = new mygrid(QStringLiteral("output"), this);
    m_grid->setFocusPolicy(Qt::StrongFocus);

    auto* orders = new QButtonGroup(this);
    orders->setObjectName(QStringLiteral("porder"));
    auto* nameOrder = new QRadioButton(QStringLiteral("Party Name Wise"), this);
    nameOrder->setObjectName(QStringLiteral("porder1"));
    m_cityOrder = new QRadioButton(QStringLiteral("City Wise"), this);
    m_cityOrder->setObjectName(QStringLiteral("porder2"));
    orders->addButton(nameOrder, 1);
    orders->addButton(m_cityOrder, 2);
    nameOrder->setChecked(true);

    m_agentFromMaster = dueTick(this, "agtfrommaster", QStringLiteral("Agent From &Master"));
    // Hiding the box does not take it out of use: refreshData passes its state to the report
    // either way.
    m_agentFromMaster->setVisible(setting(QStringLiteral("AGTINCSBNK")).toBool());
    m_autofit = dueTick(this, "autofit", QStringLiteral("Autofit Excel Columns"));
    m_dmp = dueTick(this, "dmpmode", QStringLiteral("Print on DOT Matrix"));

    auto* filter = new QHBoxLayout;
    filter->addWidget(m_listLabel);
    filter->addWidget(m_list);
    filter->addSpacing(16);
    filter->addWidget(m_name, 1);
    auto* ticks = new QHBoxLayout;
    // The element type is spelled out because the radio buttons and check boxes have different
    // pointer types, from which no common type would be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{nameOrder, m_cityOrder, m_agentFromMaster, m_autofit, m_dmp}) ticks->addWidget(w);
    ticks->addStretch(1);
    auto* side = new QVBoxLayout;
    side->addLayout(filter);
    side->addLayout(ticks);
    auto* top = new QHBoxLayout;
    top->addWidget(m_firms);
    top->addLayout(side, 1);
    QBoxLayout* commands = dueCommands(this, [this] { showEntry(); }, [this] { this->next(); }, [this] { refreshData(); },
                                       [this] { this->print(); });
    auto* body = new QVBoxLayout(this);
    body->addLayout(top);
    body->addWidget(m_grid, 1);
    body->addLayout(commands);
    resize(1300, 700);

    m_firms->requery();
    m_list->init();
    // This comes last because it reads the check boxes and the city order and binds the grid.
    refreshData();
}

// Covers a dialog destroyed without passing through done. The child widgets still exist here,
// since the QWidget base deletes them later, so closeSets can use them.
dueshow3_mix_out::~dueshow3_mix_out() { closeSets(); }

// Without a connection, or when the read fails, the firm table is still created, only with no
// rows, so the list keeps a valid source.
void dueshow3_mix_out::loadFirms()
{
    QString why;
    Connection* sys = Connection::get(ctx().softcon);
    if (!sys || !readFirms(sys, &m_allFirms, &why)) {
        m_allFirms.clear();
        // The reason stays empty when there was no connection to read from, hence the fallback
        // text.
        msg::error(why.isEmpty() ? QStringLiteral("No connection to the system database") : why);
    }
    ResultSet* f = local::create(kFirms, {{QStringLiteral("fcode"), Kind::Text, 5, 0}, {QStringLiteral("tik"), Kind::Text, 1, 0},
                                          {QStringLiteral("id"), Kind::Integer, 0, 0}, {QStringLiteral("compdb"), Kind::Text, 64, 0},
                                          {QStringLiteral("compcode"), Kind::Text, 20, 0}});
    // Rows follow the order of m_allFirms, and tickedFirms depends on that. Each firm starts
    // ticked.
    for (const Firm& x : m_allFirms)
        f->append({{QStringLiteral("fcode"), x.fcode}, {QStringLiteral("tik"), QStringLiteral("#")}, {QStringLiteral("id"), x.id},
                   {QStringLiteral("compdb"), x.compdb}, {QStringLiteral("compcode"), x.compcode}});
}

// Matches rows to firms by position: record i + 1 stands for m_allFirms[i], so the table must not
// be reordered. With three firms and the second one blank, the first and third come back. A
// missing table gives an empty list.
QVector<Firm> dueshow3_mix_out::tickedFirms() const
{
    QVector<Firm> out;
    ResultSet* f = rs(kFirms);
    for (int i = 0; f && i < f->rowCount() && i < m_allFirms.size(); ++i)
        if (f->valueAt(i + 1, QStringLiteral("tik")).toString().trimmed() == u"#") out << m_allFirms[i];
    return out;
}

// Changes the tick only. The dues on the screen stay as they are until the next refreshData reads
// the ticks.
void dueshow3_mix_out::toggleFirm(int row)
{
    ResultSet* f = rs(kFirms);
    if (!f || row < 0 || row >= f->rowCount()) return;
    // setValue below writes to the current record, so the table is first moved to the firm's
    // record, counted from 1.
    f->go(row + 1);
    f->setValue(QStringLiteral("tik"), f->text(QStringLiteral("tik")).trimmed() == u"#" ? QStringLiteral(" ") : QStringLiteral("#"));
    m_firms->requery();
    // Selecting the row again after the requery lets a second Space act on the same firm.
    m_firms->setCurrentRow(row);
}

bool dueshow3_mix_out::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_firms && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
        toggleFirm(m_firms->currentRow());
        // Returning true consumes the key, so the list does not handle Space in its own way as
        // well.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// Derives the entries from the rows the report holds, so a refresh has to come before it for new
// dues to appear. Records are appended in the order of m_entries, which keeps record n equal to
// entry n - 1.
void dueshow3_mix_out::loadFilterList()
{
    const QString kind = m_opts.FltrMasName;
    m_listLabel->setText(dueshow3::listLabel(kind));
    m_entries = mixFilterEntries(m_report->rows(), kind);
    // Parties show their first address line, agents and agent groups their city.
    const bool party = kind == QLatin1String("MAS");
    const bool withCity = party || kind == QLatin1String("AGT") || kind == QLatin1String("AGRP");
    QVector<Column> cols = {{QStringLiteral("name"), Kind::Text, 100, 0}};
    if (party) cols << Column{QStringLiteral("add1"), Kind::Text, 100, 0};
    if (withCity) cols << Column{QStringLiteral("city"), Kind::Text, 40, 0};
    cols << Column{QStringLiteral("id"), Kind::Integer, 0, 0};
    ResultSet* r = local::create(kFilterMas, cols);
    for (const MixEntry& e : m_entries) {
        QVariantMap row = {{QStringLiteral("name"), e.name}, {QStringLiteral("id"), e.id}};
        if (party) row.insert(QStringLiteral("add1"), e.add1);
        if (withCity) row.insert(QStringLiteral("city"), e.city);
        r->append(row);
    }
    m_list->source = kFilterMas;
    // The id is the last column and is left out of the count: a party list has name, add1, city
    // and id, giving 3, while a kind with just name and id gives 1.
    m_list->cols = int(cols.size()) - 1;
    m_list->colwidth = QStringLiteral("250,200,150");
    m_list->setSourcetype(2);
    // The stepper's count must equal the size of m_entries, which its index is used on. Entry 0
    // becomes current, and the list is set to match.
    m_step.reset(int(m_entries.size()));
    if (!m_entries.isEmpty()) m_list->setSeleval(m_entries.first().id);
}

MixEntry dueshow3_mix_out::currentEntry() const
{
    const int at = m_step.current();
    return at < 0 ? MixEntry() : m_entries.value(at);
}

void dueshow3_mix_out::choose(int row)
{
    m_step.choose(row);
    if (row >= 0 && row < m_entries.size()) m_list->setSeleval(m_entries[row].id);
}

bool dueshow3_mix_out::refreshData()
{
    // This firm missing from the list is said each time; the ticked firms are still combined.
    if (!firmByDatabase(m_allFirms, ctx().compdatabase))
        msg::error(QStringLiteral("Current Company not found in mix report list, please set in Mix Report parameters"));
    // A failed gathering returns before the filter list or the grid is touched.
    if (!m_report->refresh(tickedFirms(), m_agentFromMaster->isChecked())) return false;
    loadFilterList();
    // With nothing gathered there is no entry to show, so the grid is bound to empty lines. The
    // refresh itself worked, hence true.
    if (!m_report->gathered()) {
        storeDueLines(kOutput, {}, m_opts, m_report->policy());
        bindGrid();
        return true;
    }
    return showEntry();
}

bool dueshow3_mix_out::showEntry()
{
    // A copy is taken because exhaust below makes currentEntry return a blank entry, and the name
    // label still needs this one.
    const MixEntry e = currentEntry();
    const bool ok = m_report->show(e, m_entries, m_cityOrder->isChecked());
    if (!ok) return false;
    // In a filter group summary one call covers the whole list, so the stepper is put past its end
    // and Next reports the end of the list instead of showing the same summary again.
    if (m_opts.fgrpsum1 && m_opts.FltrMasName != QLatin1String("MAS")) m_step.exhaust();
    if (m_report->datafound() || !m_report->build().lines.isEmpty())
        m_name->setText(QStringList{e.name.trimmed(), e.city.trimmed()}.join(u' ').trimmed());
    bindGrid();
    return true;
}

void dueshow3_mix_out::bindGrid() { bindDueGrid(m_grid, gridColumns(m_opts), m_report->datafound()); }

bool dueshow3_mix_out::next()
{
    // The stepper has already moved when this runs, so showEntry finds the new entry through
    // currentEntry. With dues only for entries 0 and 3, Next from 0 passes over 1 and 2 and stops
    // at 3. A failed show counts as an entry without dues.
    return m_step.next([this](int entry) {
        if (entry < m_entries.size()) m_list->setSeleval(m_entries[entry].id);
        return showEntry() && m_report->datafound();
    });
}

MixPrintFacts dueshow3_mix_out::printFacts() const
{
    MixPrintFacts f;
    f.due.opts = m_opts;
    f.due.entry = currentEntry();
    // These are the lines of the last build, not a new one, so the print agrees with the grid.
    f.due.lines = m_report->build().lines;
    f.due.autofit = m_autofit->isChecked();
    f.due.leftMargin = QStringLiteral("0.40");
    f.rows = m_report->rows();
    return f;
}

DueLayout dueshow3_mix_out::printLayout() const { return mixDueLayout(m_opts, m_dmp->isChecked()); }

bool dueshow3_mix_out::print() { return printMixDues(printLayout(), printFacts()); }

QCheckBox* dueshow3_mix_out::tick(const QString& name) const { return findChild<QCheckBox*>(name); }
QRadioButton* dueshow3_mix_out::order(const QString& name) const { return findChild<QRadioButton*>(name); }
btn* dueshow3_mix_out::button(const QString& name) const { return findChild<btn*>(name); }

void dueshow3_mix_out::closeSets()
{
    if (m_closed) return;
    m_closed = true;
    // The grid and the firm list let go of their sources before the sets behind them are dropped.
    m_grid->setRowSource(QString());
    m_firms->setRowSource(QString());
    for (const QString& n : {kOutput, QStringLiteral("OsResult"), kFirms, kFilterMas}) unUSE(n);
}

// Both accept and reject of a QDialog end here, so the sets are released whichever way the screen
// is left.
void dueshow3_mix_out::done(int r)
{
    closeSets();
    QDialog::done(r);
}
