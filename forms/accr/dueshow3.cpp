/*
 * Provides the one-firm dues dialog and the table of filter kinds behind its list. The constructor
 * copies the options, creates the report with the gathering kind it is handed, builds the
 * controls, then initialises the list and refreshes. After that the base class drives: refreshing
 * and stepping both lead to showEntry here, which has the report build the lines of the current
 * entry and binds the grid. Printing reuses the lines built last.
 */
#include "dueshow3.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "duescreen.h"
#include "handover.h"
#include "lbl.h"
#include "msg.h"
#include "mygrid.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The filter list of each kind: its label and its rows (the list shows the first three fields).
struct FilterKind {
    const char* kind;
    const char* label;
    const char* sql;        // %1: the schedules of the side (party list only)
};
// Each statement must return name and id, which the base class reads by those names; city and the
// phones may be missing and are then read as blank. The field order is also the order of the
// list's columns.
const FilterKind kKinds[] = {
    {"MAS", "Party List",
     "SELECT m.name, m.add1, m.city, m.id, m.id_msch, m.outvw, m.con_prsn, m.id_mbook, m.phone1 AS phone, m.phone2"
     " FROM mas m WHERE LOCATE(CONCAT(',', LPAD(m.id_msch, 10, ' ')), %1) > 0 ORDER BY m.name"},
    // The parties under no agent come last, under a blank agent.
    {"AGT", "Agent List", "SELECT name, city, id, phone, phone2 FROM (SELECT name, city, id, phone, phone2, 0 AS k FROM magt"
     " UNION ALL SELECT '', '', CAST(0 AS UNSIGNED), '', '', 1) a ORDER BY k, name"},
    {"AREA", "Area List", "SELECT name, id FROM marea ORDER BY name"},
    {"AGM", "Account Group List", "SELECT name, id FROM magm ORDER BY name"},
    {"SCH", "Schedule List", "SELECT name, id FROM msch ORDER BY name"},
    {"AGRP", "Agent Group List", "SELECT name, id, phone, phone2, city FROM magtgrp ORDER BY name"},
};

// The match is exact and case-sensitive. An unknown kind gives null, which both callers check.
const FilterKind* filterKind(const QString& kind)
{
    for (const FilterKind& k : kKinds)
        if (kind == QLatin1String(k.kind)) return &k;
    return nullptr;
}

// Decides whether showEntry rewrites the phone label; for other kinds it keeps its initial dot.
bool phoneKind(const QString& kind) { return kind == QLatin1String("MAS") || kind == QLatin1String("AGT"); }

// The grid's headings and widths of the mode, in OUTPUT's field order.
using GridColumn = DueGridColumn;
QVector<GridColumn> gridColumns(const DueOptions& o)
{
    const auto d = [](int n) { return QString::number(n) + QStringLiteral("Days "); };
    const QVector<GridColumn> ageing = {{d(o.ag11), 62}, {d(o.ag22), 62}, {d(o.ag33), 62}, {u'>' + d(o.ag33), 62}};
    if (o.sumonly1 || o.fgrpsum1)
        return QVector<GridColumn>{{QStringLiteral("S.No"), 50}, {QStringLiteral("Party Name"), 260}, {QStringLiteral("City"), 130},
                                   {QStringLiteral("Net Due"), 110}} + ageing;
    // Seventeen columns fit the width of the screen.
    QVector<GridColumn> c = {{QStringLiteral("Party Name"), 175}, {QStringLiteral("Date"), 82},   {QStringLiteral("Bill No"), 70},
                             {QStringLiteral("Bill Amount"), 88},  {QStringLiteral("Part Amount"), 88}, {QStringLiteral("Days"), 42},
                             {QStringLiteral("Net Due"), 75},      {QStringLiteral("City"), 70},   {QStringLiteral("Remark"), 50},
                             {QStringLiteral("Phone 1"), 85},      {QStringLiteral("Phone 2"), 85}};
    if (o.intp1) c.append({QStringLiteral("Interest"), 70});
    if (o.ageing1) c += ageing;
    // Agent is the twelfth column when neither interest nor ageing is on, and the thirteenth with
    // interest alone.
    c << GridColumn{QStringLiteral("Agent"), 80} << GridColumn{QStringLiteral("Group"), 50};
    return c;
}

} // namespace

QString dueshow3::listLabel(const QString& kind)
{
    const FilterKind* k = filterKind(kind);
    return k ? QString::fromLatin1(k->label) : QStringLiteral("Agent List");
}

// An unknown kind gives an empty statement, which the base class treats like a failed query: a
// message and an empty list.
QString dueshow3::filterSql(const QString& kind, bool rcvbl)
{
    const FilterKind* k = filterKind(kind);
    if (!k) return {};
    const QString sql = QString::fromLatin1(k->sql);
    // Only the party statement has a %1 to fill; QString::arg warns when there is no place marker.
    if (kind != QLatin1String("MAS")) return sql;
    // The schedule list must hold ids padded to ten characters, each after a comma. Schedule 42 is
    // looked for as a comma, eight spaces and 42, so schedule 4, with nine spaces, cannot match
    // it.
    return sql.arg(sqlq(rcvbl ? ctx().debsch : ctx().crdsch));
}

dueshow3::dueshow3(QWidget* parent) : dueshow3(parent, DueKind::Outstanding, QStringLiteral("dueshow3")) {}

// Shares the whole screen and differs only in the kind given to the report and in its object name.
dueshow3_drnote::dueshow3_drnote(QWidget* parent) : dueshow3(parent, DueKind::DrNotes, QStringLiteral("dueshow3_drnote")) {}

dueshow3::dueshow3(QWidget* parent, DueKind kind, const QString& name) : DueShowBase(parent)
{
    setObjectName(name);
    // The options are copied, so later changes to the hand-over do not reach m_opts of an open
    // screen.
    m_opts = handover().dueopts;
    m_report = std::make_unique<DueReport>(m_opts, kind);
    setWindowTitle(m_opts.rcvbl ? QStringLiteral("Receiveable Dues") : QStringLiteral("Payable Dues"));

    m_listLabel = new lbl(QStringLiteral("lbllist"), this, QStringLiteral("Agent List"));
    m_list = dueFilterList(this, [this] { loadFilterList(); }, [this] { m_step.choose(m_list->currentRecord() - 1); });
    m_phone = new lbl(QStringLiteral("lblphone"), this, QStringLiteral("."));

    m_grid = new mygrid(QStringLiteral("grdoutput"), this);
    m_grid->setFocusPolicy(Qt::StrongFocus);

    m_agentFromMaster = dueTick(this, "agtfrommaster", QStringLiteral("Agent From &Master"));
    m_nameOrder = dueTick(this, "is_nameorder", QStringLiteral("&Name wise order"));
    m_autofit = dueTick(this, "autofit", QStringLiteral("Autofit Excel Columns"));
    // With click focus only, the Tab key passes over this box.
    m_autofit->setFocusPolicy(Qt::ClickFocus);
    m_dmp = dueTick(this, "dmpmode", QStringLiteral("Print on DOT Matrix"));
    m_dmpPartyTotal = dueTick(this, "is_party_totprn", QStringLiteral("DMP Print Party Total"));
    // Shown only while the dot-matrix box is ticked, through the connection below. Its state goes
    // into the print facts whether it is visible or not.
    m_dmpPartyTotal->setVisible(false);
    connect(m_dmp, &QCheckBox::toggled, m_dmpPartyTotal, &QWidget::setVisible);

    auto* top = new QHBoxLayout;
    top->addWidget(m_listLabel);
    top->addWidget(m_list);
    top->addSpacing(16);
    top->addWidget(m_phone, 1);
    auto* ticks = new QHBoxLayout;
    for (QCheckBox* c : {m_agentFromMaster, m_nameOrder, m_autofit, m_dmp, m_dmpPartyTotal}) ticks->addWidget(c);
    ticks->addStretch(1);
    QBoxLayout* commands = dueCommands(this, [this] { showEntry(); }, [this] { this->next(); }, [this] { refreshData(); },
                                       [this] { this->print(); });
    auto* body = new QVBoxLayout(this);
    body->addLayout(top);
    body->addWidget(m_grid, 1);
    body->addLayout(ticks);
    body->addLayout(commands);
    resize(1300, 700);

    // refreshData of the base class does not load the filter list, so the list is initialised
    // first to give it a current entry.
    m_list->init();
    // This reaches the virtual showEntry from a constructor, so dueshow3's own version runs even
    // while a derived screen is being built.
    refreshData();
    m_agentFromMaster->setVisible(setting(QStringLiteral("AGTINCSBNK")).toBool());
}

void dueshow3::loadFilterList() { DueShowBase::loadFilterList(listLabel(m_opts.FltrMasName), filterSql(m_opts.FltrMasName, m_opts.rcvbl)); }

bool dueshow3::showEntry()
{
    // Read before exhaust below, after which the current entry would be blank.
    const DueEntry e = currentEntry();
    if (phoneKind(m_opts.FltrMasName))
        m_phone->setText(QStringLiteral("%1, %2").arg(e.phone.trimmed(), e.phone2.trimmed()));
    const bool ok = m_report->show(e, m_entries, m_nameOrder->isChecked());
    if (m_opts.fgrpsum1 && m_opts.FltrMasName != QLatin1String("MAS")) m_step.exhaust();
    // The grid is bound again even when the show failed; the caller learns of the failure from the
    // result.
    bindGrid();
    return ok;
}

void dueshow3::bindGrid() { bindDueGrid(m_grid, gridColumns(m_opts), m_report->datafound()); }

DueLayout dueshow3::printLayout() const { return dueLayout(m_opts, m_dmp->isChecked()); }

DuePrintFacts dueshow3::printFacts() const
{
    DuePrintFacts f;
    f.opts = m_opts;
    f.entry = currentEntry();
    // Taken from the last build, so a print covers what was last shown and gathers nothing.
    f.lines = m_report->build().lines;
    f.autofit = m_autofit->isChecked();
    f.dmpPartyTotal = m_dmpPartyTotal->isChecked();
    return f;
}

bool dueshow3::print() { return printDues(printLayout(), printFacts()); }
