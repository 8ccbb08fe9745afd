/*
 * Shows the outstanding bills and part payments of one filter entry at a time and prints them. The
 * constructor takes the options from the hand-over, adapts them to the agency's rules and builds
 * one DueReport from them; showEntry then asks that report for the current entry and binds the
 * result to the grid. Printing works on a DuePrintFacts filled from the screen, so the print
 * functions below the class need no widget. ag_print chooses between the summary and the two
 * styles.
 */
#include "ag_dueshow.h"
#include "accrreport.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "duescreen.h"
#include "handover.h"
#include "lbl.h"
#include "msg.h"
#include "mygrid.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "xmlobj.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// One row per filter kind: the key found in FltrMasName, the caption of the list and the query
// that fills it.
struct AgencyKind {
    const char* kind;
    const char* label;
    const char* sql;        // %1: the schedules of the side (party list only)
};
// The agency's lists carry no phones but the agents'.
const AgencyKind kKinds[] = {
    {"MAS", "Party List",
     "SELECT m.name, m.add1, m.city, m.id, m.id_msch, m.outvw, m.con_prsn, m.id_mbook"
     " FROM mas m WHERE LOCATE(CONCAT(',', LPAD(m.id_msch, 10, ' ')), %1) > 0 ORDER BY m.name"},
    {"AGRP", "Agent Group List", "SELECT name, id FROM magtgrp ORDER BY name"},
    // The parties under no agent come last, under a blank agent.
    {"AGT", "Agent List", "SELECT name, city, id, phone, phone2 FROM (SELECT name, city, id, phone, phone2, 0 AS k FROM magt"
     " UNION ALL SELECT '', '', CAST(0 AS UNSIGNED), '', '', 1) a ORDER BY k, name"},
    {"SCH", "Schedule List", "SELECT name, id FROM msch ORDER BY name"},
    {"AREA", "Area List", "SELECT name, id FROM marea ORDER BY name"},
    {"AGM", "Account Group List", "SELECT name, id FROM magm ORDER BY name"},
};

// Null for an unknown kind. Both callers handle that: filterSql answers an empty query and
// loadFilterList falls back to the caption "Agent List".
const AgencyKind* agencyKind(const QString& kind)
{
    for (const AgencyKind& k : kKinds)
        if (kind == QLatin1String(k.kind)) return &k;
    return nullptr;
}

// The one source of the columns for both bindGrid and gridHeadings, so the headings reported are
// those on screen.
QVector<DueGridColumn> agencyGrid(const DueOptions& o)
{
    // Limits of 30, 60 and 90 give the headings "30Days ", "60Days ", "90Days " and ">90Days ",
    // the last for what is older than the third limit.
    const auto d = [](int n) { return QString::number(n) + QStringLiteral("Days "); };
    const QVector<DueGridColumn> ageing = {{d(o.ag11), 62}, {d(o.ag22), 62}, {d(o.ag33), 66}, {u'>' + d(o.ag33), 72}};
    // Either summary option gives a fixed set of eight columns, four for the party and four for
    // the ageing; intp1 and ageing1 then have no say.
    if (o.sumonly1 || o.fgrpsum1)
        return QVector<DueGridColumn>{{QStringLiteral("S.No"), 50}, {QStringLiteral("Party Name"), 260},
                                      {QStringLiteral("City"), 130}, {QStringLiteral("Net Due"), 110}} + ageing;
    QVector<DueGridColumn> c = {{QStringLiteral("Party Name"), 200}, {QStringLiteral("Date"), 82},   {QStringLiteral("Bill No"), 80},
                                {QStringLiteral("Bill Amount"), 95},  {QStringLiteral("Part Amount"), 95}, {QStringLiteral("Days"), 45},
                                {QStringLiteral("Net Due"), 95},      {QStringLiteral("City"), 90},   {QStringLiteral("Remark"), 110}};
    if (o.intp1) c.append({QStringLiteral("Interest"), 75});
    if (o.ageing1) c += ageing;
    c << DueGridColumn{QStringLiteral("Agent"), 100} << DueGridColumn{QStringLiteral("Group"), 80};
    return c;
}

} // namespace

// The party query looks for a comma and the schedule id padded to ten places within the side's
// schedule list. The padding stops id 42 from matching 142, so debsch and crdsch must hold their
// ids in that same form.
QString ag_dueshow::filterSql(const QString& kind, bool rcvbl)
{
    const AgencyKind* k = agencyKind(kind);
    if (!k) return {};
    const QString sql = QString::fromLatin1(k->sql);
    // Only the party query holds a %1 to fill; the others are complete as they stand.
    if (kind != QLatin1String("MAS")) return sql;
    return sql.arg(sqlq(rcvbl ? ctx().debsch : ctx().crdsch));
}

ag_dueshow::ag_dueshow(QWidget* parent) : DueShowBase(parent)
{
    setObjectName(QStringLiteral("ag_dueshow"));
    m_opts = handover().dueopts;
    // No quality list here: the quality kind reads as the agent kind, as the options take it
    // for every style but the quality style.
    if (m_opts.FltrMasName == QLatin1String("QLT")) m_opts.FltrMasName = QStringLiteral("AGT");
    // The agency has no part-upto date: everything runs to the as-on date.
    m_opts.partdate1 = m_opts.date1;
    // Built after the corrections to m_opts above, since the options are handed over here and
    // later changes to them may not reach the report.
    m_report = std::make_unique<DueReport>(m_opts, DueKind::Agency);
    setWindowTitle(m_opts.rcvbl ? QStringLiteral("Receiveable Dues") : QStringLiteral("Payable Dues"));

    m_listLabel = new lbl(QStringLiteral("lbllist"), this, QStringLiteral("Agent List"));
    // The list counts its records from 1 and the step counts entries from 0, hence the - 1.
    m_list = dueFilterList(this, [this] { loadFilterList(); }, [this] { m_step.choose(m_list->currentRecord() - 1); });
    m_grid = new mygrid(QStringLiteral("grdoutput"), this);
    m_grid->setFocusPolicy(Qt::StrongFocus);
    m_agentFromMaster = dueTick(this, "agtfrommaster", QStringLiteral("Agent From &Master"));
    m_autofit = dueTick(this, "autofit", QStringLiteral("Autofit Excel Columns"));
    m_autofit->setFocusPolicy(Qt::ClickFocus);

    auto* top = new QHBoxLayout;
    top->addWidget(m_listLabel);
    top->addWidget(m_list);
    top->addStretch(1);
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(m_agentFromMaster);
    ticks->addWidget(m_autofit);
    ticks->addStretch(1);
    QBoxLayout* commands = dueCommands(this, [this] { showEntry(); }, [this] { this->next(); }, [this] { refreshData(); },
                                       [this] { this->print(); });
    auto* body = new QVBoxLayout(this);
    body->addLayout(top);
    body->addWidget(m_grid, 1);
    body->addLayout(ticks);
    body->addLayout(commands);
    resize(1300, 700);

    // The filter list is initialised before the first refreshData, as the entry to show comes from
    // it.
    m_list->init();
    refreshData();
    m_agentFromMaster->setVisible(setting(QStringLiteral("AGTINCSBNK")).toBool());
}

void ag_dueshow::loadFilterList()
{
    const AgencyKind* k = agencyKind(m_opts.FltrMasName);
    // The base version is called by its full name because this class's own loadFilterList hides
    // it.
    DueShowBase::loadFilterList(k ? QString::fromLatin1(k->label) : QStringLiteral("Agent List"), filterSql(m_opts.FltrMasName, m_opts.rcvbl));
}

// The grid is bound again whatever show answers, so it does not keep the rows of the entry before.
// The return value still tells the caller how show went.
bool ag_dueshow::showEntry()
{
    const bool ok = m_report->show(currentEntry(), m_entries);
    // A group summary over any list but the parties is done after a single showing, so the step is
    // closed at once.
    if (m_opts.fgrpsum1 && m_opts.FltrMasName != QLatin1String("MAS")) m_step.exhaust();
    bindGrid();
    return ok;
}

void ag_dueshow::bindGrid() { bindDueGrid(m_grid, agencyGrid(m_opts), m_report->datafound()); }

QStringList ag_dueshow::gridHeadings() const
{
    QStringList out;
    for (const DueGridColumn& c : agencyGrid(m_opts)) out << c.heading;
    return out;
}

// Gathers what a print needs in one value: the options, the current entry, the report's lines and
// the Autofit tick as they stand at the call.
DuePrintFacts ag_dueshow::printFacts() const
{
    DuePrintFacts f;
    f.opts = m_opts;
    f.entry = currentEntry();
    f.lines = m_report->build().lines;
    f.autofit = m_autofit->isChecked();
    return f;
}

bool ag_dueshow::print() { return ag_print(printFacts()); }

// ---- Prints ------------------------------------------------------------------------------------

namespace {

using accr::amount;

// One entry of a Style 1 side: a line, or the remark that follows a line with one.
struct SideEntry {
    // Borrowed from the report's lines, not owned. Null marks an entry that is a remark alone.
    const DueLine* line = nullptr;
    QString remark;
};
// A remark becomes an entry of its own right after its line: three lines of which the second has a
// remark give four entries. Blank remarks add nothing.
QVector<SideEntry> sideEntries(const QVector<const DueLine*>& lines)
{
    QVector<SideEntry> out;
    for (const DueLine* l : lines) {
        out.append({l, QString()});
        if (!l->rem.trimmed().isEmpty()) out.append({nullptr, u'(' + l->rem.trimmed() + u')'});
    }
    return out;
}

// Starts with its own comma so that it can be put straight after the party's heading: folio 12
// gives ", Folio:12", a blank one nothing.
QString folio(const DueLine& l) { return l.lfno.trimmed().isEmpty() ? QString() : QStringLiteral(", Folio:") + l.lfno.trimmed(); }

} // namespace

// Sets part payments in columns 1 to 4 beside bills in columns 5 to 8, party by party. The two
// sides are simply listed next to each other; a row does not mean that its payment belongs to its
// bill. Column 9 is filled only in the total rows.
bool ag_cmdstyle1(const DuePrintFacts& f)
{
    const QString cell1 = QStringLiteral("Str_Cell1"), no1 = QStringLiteral("No_Cell1"), no9 = QStringLiteral("No_Cell9");
    const QString remarkStyle = QStringLiteral("Str_Arn-11");
    const QVector<DueColumn> cols = {{QStringLiteral("PART NO"), 65, cell1},  {QStringLiteral("PART DATE"), 80, cell1},
                                     {QStringLiteral("AMOUNT"), 65, no1},     {QStringLiteral("DAYS"), 40, no9},
                                     {QStringLiteral("BILL NO"), 40, cell1},  {QStringLiteral("BILL DATE"), 65, cell1},
                                     {QStringLiteral("AMOUNT"), 65, no1},     {QStringLiteral("DAYS"), 40, no9},
                                     {QStringLiteral("DUE"), 70, no1}};
    const bool agentKind = f.opts.FltrMasName == QLatin1String("AGT");
    xmlobj rep;
    beginDueLayout(rep, cols, dueTitles(DueLayout::Style1, f), f.autofit, QStringLiteral("Portrait"), f.leftMargin);

    Decimal grandBills, grandParts;
    int serial = 0;
    for (const DueParty& p : dueParties(f.lines)) {
        const DueLine& h = *p.first;
        // The serial is padded to six places, and the phone row below starts with six blanks to
        // line up with it.
        dueSpanRow(rep, QStringLiteral("%1, %2, %3").arg(QString::number(++serial).leftJustified(6), h.NAME.trimmed(), h.city.trimmed()), 7);
        if (!h.phone1.trimmed().isEmpty() || !h.phone2.trimmed().isEmpty())
            dueSpanRow(rep, QStringLiteral("      , %1, %2").arg(h.phone1.trimmed(), h.phone2.trimmed()), 7);
        const QVector<SideEntry> parts = sideEntries(p.parts), bills = sideEntries(p.bills);
        // The longer side sets the number of rows: two payments against five bills give five rows,
        // the last three blank on the left.
        for (int k = 0; k < std::max(parts.size(), bills.size()); ++k) {
            struct Cell {
                // Starts as an empty text, not an invalid value. A zero amount comes back invalid
                // from amount() and is not copied in, so the cell stays blank but keeps its
                // column's style.
                QVariant value = QString();
                QString style;
                int merge = 0;
            };
            QVector<Cell> cells(9);
            for (int c = 0; c < 9; ++c) cells[c].style = cols[c].style;
            // A side's entry from column `at`: a line's four cells, or its remark alone over
            // `remarkSpan` further columns.
            const auto side = [&](const SideEntry* e, int at, bool bill, int remarkSpan) {
                if (!e) return;
                if (!e->line) {
                    // A remark covers columns 1 to 3 on the payment side and 5 to 8 on the bill
                    // side.
                    cells[at - 1] = {e->remark, remarkStyle, remarkSpan};
                    return;
                }
                const DueLine& l = *e->line;
                const QVariant v[] = {l.bn, l.bdate, amount(bill ? l.bamt : l.pamt), dueDaysCell(l.days)};
                for (int c = 0; c < 4; ++c)
                    if (v[c].isValid()) cells[at - 1 + c].value = v[c];
            };
            side(k < parts.size() ? &parts[k] : nullptr, 1, false, 2);
            side(k < bills.size() ? &bills[k] : nullptr, 5, true, 3);
            const int row = rep.lastaddrow;
            for (int c = 0; c < 9; ++c) {
                rep.setvalue(row, c + 1, cells[c].value, cells[c].style, cells[c].merge);
                // Skips the columns a merged cell covers: a remark in column 1 that spans two more
                // is followed by column 4. Without this the blank cells would be written into the
                // merged range.
                c += cells[c].merge;
            }
            rep.newline();
        }
        // Added up from the lines and not from the printed entries, so remarks play no part. Bills
        // of 50000 and payments of 20000 leave a due of 30000.
        Decimal b, pt;
        for (const DueLine* l : p.bills) b += l->bamt;
        for (const DueLine* l : p.parts) pt += l->pamt;
        dueTotalRow(rep, {{1, QStringLiteral("Party Total")}, {3, amount(pt)}, {7, amount(b)}, {9, amount(b - pt)}});
        rep.newline();
        grandBills += b;
        grandParts += pt;
    }
    // The total due is written as text, so a zero reads "Total Due : 0.00" where amount() would
    // leave the cell empty.
    dueTotalRow(rep, {{1, QStringLiteral("Grand Total")}, {3, amount(grandParts)}, {7, amount(grandBills)},
                      {9, QStringLiteral("Total Due : ") + (grandBills - grandParts).toString(2)}});
    // The notes go into the same workbook, so they must be added before xmlshow. Filter kinds
    // other than party and agent get none.
    if (f.opts.FltrMasName == QLatin1String("MAS")) drnotemaswise(rep, f);
    else if (agentKind) drnoteagtwise(rep, f);
    return rep.xmlshow();
}

// Supplies only what is particular to the agency, the party's heading, the bill number and the
// remark rows; dueStyle2 does the layout.
bool ag_cmdstyle2(const DuePrintFacts& f)
{
    DueStyle2Form form;
    form.head = [](const DueParty& p, int) {
        const DueLine& h = *p.first;
        return QStringList{QStringList{h.NAME.trimmed(), h.city.trimmed(), h.phone1.trimmed(), h.phone2.trimmed()}.join(QStringLiteral(", ")) +
                           folio(h)};
    };
    form.billNo = [](const DueLine& l) { return l.bn; };
    form.remarkRows = true;
    return dueStyle2(f, form);
}

// A summary option wins over the chosen style, and any style number other than 1 prints as Style
// 2.
bool ag_print(const DuePrintFacts& f)
{
    if (f.opts.sumonly1 || f.opts.fgrpsum1) return cmdsumm(f);
    if (f.opts.style1 == 1) return ag_cmdstyle1(f);
    return ag_cmdstyle2(f);
}
