/*
 * Shows the lines of a voucher, opens the right window to add or change one, deletes lines and
 * ticks challans onto a bill. The state callback supplies the voucher afresh for each action, so
 * the area keeps only the current line, line count, layout and sums. build() picks a layout, reads
 * the rows and ends in rowChanged(), which takes over the selected line and adds up the
 * quantities. Line windows get their input through the shared hand-over. If a rules object is set,
 * it replaces the built-in choice of layout, screen and deletion.
 */
#include "invlines.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "greybooks.h"
#include "handover.h"
#include "linegrid.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"
#include "voucherhosts.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtDebug>
#include <span>

namespace {

// These names identify the two local result sets. Other methods find the sets again by name, and
// the destructor releases them.
const QString kGrid = QStringLiteral("ilnsdespADD");
const QString kChallans = QStringLiteral("ilnschallan");

bool on(const char* name) { return setting(QLatin1String(name)).toBool(); }
bool isNote(const QString& s) { return s == u"SCR" || s == u"SCD"; }
// The list is split at blanks and compared word by word, so "PC" does not match "PCR PDR".
bool in(const QString& s, const char* list) { return QString::fromLatin1(list).split(u' ').contains(s); }
// Consumables come first: a consumables voucher is not treated as grey here, even if its subtype
// is a grey one.
bool isGrey(const LineScreenCase& c) { return !c.consumables && isGreySubtype(c.subtype); }

QString inv(const char* name) { return QStringLiteral("forms\\inv\\") + QLatin1String(name); }

// ---- The line screens ---------------------------------------------------------------------
// A row of the line-screen table: its number, when it holds, and the screen it opens. Editing
// widens row 4 to lines made from an order line and tests row 5 after row 9.
struct ScreenRow {
    int row;
    bool (*when)(const LineScreenCase&, bool edit);
    QString (*screen)(const LineScreenCase&);
};

// Chooses between the stamp form of a screen and its plain form by the stamp setting alone.
QString stampOr(const LineScreenCase& c, const char* stamp, const char* plain) { return inv(c.stampininv ? stamp : plain); }

// Row n must stand at index n - 1, because lineScreenFor() takes it from there. The order of
// testing is not the order in this table but that of the three lists below it.
const ScreenRow kScreens[] = {
    {1, [](const LineScreenCase& c, bool) { return isNote(c.subtype) && c.crdtype == 2; },
     [](const LineScreenCase&) { return inv("invshowprdadd_scr_desa"); }},
    {2, [](const LineScreenCase& c, bool) { return isNote(c.subtype) && (c.crdtype == 1 || c.crdtype == 3); },
     [](const LineScreenCase&) { return inv("invshowprdadd_stamp"); }},
    {3, [](const LineScreenCase& c, bool) { return c.busstype == 4; }, [](const LineScreenCase&) { return inv("invshowffpprdadd"); }},
    {4,
     [](const LineScreenCase& c, bool edit) {
         // For a new line both the setting and the order choice are needed. When editing, a line
         // that came from an order opens this screen even if both are off.
         return c.subtype == u"SIP" && c.bktype == 1 && ((c.chzrlselect && c.orderSelect) || (edit && c.fromOrderLine));
     },
     [](const LineScreenCase& c) { return stampOr(c, "invshowprdsipadd_stamp", "invshowprdsipadd"); }},
    {5, [](const LineScreenCase& c, bool) { return c.bktype == 3; }, [](const LineScreenCase&) { return inv("invshowgreysalesprdadd"); }},
    {6, [](const LineScreenCase& c, bool) { return c.subtype == u"SLI" && c.costcenter && c.bktype == 2; },
     [](const LineScreenCase&) { return inv("invshowprocprdadd"); }},
    {7, [](const LineScreenCase& c, bool) { return c.subtype == u"SIP" && c.busstype == 6; },
     [](const LineScreenCase&) { return inv("invshowprdadd3"); }},
    {8, [](const LineScreenCase& c, bool) { return !c.inwardList && (c.subtype == u"SIP" || c.subtype == u"SLI") && c.bktype == 2; },
     [](const LineScreenCase& c) { return inv(c.istgrpt ? "invshowprdadd" : "invshowprdadd_out_inward_stock"); }},
    {9, [](const LineScreenCase& c, bool) { return c.inwardList && c.subtype == u"SIP" && c.bktype == 2 && c.busstype != 6; },
     [](const LineScreenCase&) { return inv("invshowprdadd_out_inward_list"); }},
    {10, [](const LineScreenCase&, bool) { return true; },
     [](const LineScreenCase& c) { return stampOr(c, "invshowprdadd_stamp", "invshowprdadd"); }},
    // Consumables and godown vouchers, adding and editing alike.
    {11, [](const LineScreenCase& c, bool) { return c.consumables && c.gstPeriod && c.subtype == u"SLI" && c.bktype == 6; },
     [](const LineScreenCase&) { return inv("invshowpurprdadd_miscsale_gst"); }},
    {12, [](const LineScreenCase& c, bool) { return c.consumables && c.gstPeriod && c.billType == 2; },
     [](const LineScreenCase&) { return inv("invshowpurprdadd_general_gst"); }},
    {13, [](const LineScreenCase& c, bool) { return c.consumables && c.gstPeriod; },
     [](const LineScreenCase&) { return inv("invshowpurprdadd_gst"); }},
    {14, [](const LineScreenCase& c, bool) { return c.consumables; }, [](const LineScreenCase&) { return inv("invshowpurprdadd"); }},
    // Grey and job-work vouchers, adding and editing alike.
    {15, [](const LineScreenCase& c, bool) { return in(c.subtype, "PCR PDR") && c.crdtype == 2; },
     [](const LineScreenCase&) { return inv("invshow_newgrey_prdadd_scr_desa"); }},
    {16, [](const LineScreenCase& c, bool) { return in(c.subtype, "PCR PDR") && (c.crdtype == 1 || c.crdtype == 3); },
     [](const LineScreenCase&) { return inv("invshowgreyprdadd"); }},
    {17, [](const LineScreenCase& c, bool) { return c.subtype == u"PUR" && c.busstype == 3; },
     [](const LineScreenCase&) { return inv("invshowgreysalesprdadd"); }},
    {18, [](const LineScreenCase& c, bool) { return in(c.subtype, "PGD PGR POP PGU"); },
     [](const LineScreenCase&) { return inv("invshowgdprdadd"); }},
    {19, [](const LineScreenCase& c, bool) { return c.subtype == u"PUC" && c.costcenter && c.inwardList; },
     [](const LineScreenCase&) { return inv("invshowgrey_puc_list_prdadd"); }},
    {20, [](const LineScreenCase& c, bool) { return c.subtype == u"PUC" && c.costcenter && c.costandlot; },
     [](const LineScreenCase&) { return QStringLiteral("forms\\cost\\invshowpuc_prd_lot"); }},
    {21, [](const LineScreenCase& c, bool) { return c.subtype == u"PJR" && c.busstype == 6; },
     [](const LineScreenCase&) { return inv("invshowgreypuradd3"); }},
    {22, [](const LineScreenCase& c, bool) { return c.subtype == u"PIC" && !c.costcenter; },
     [](const LineScreenCase&) { return inv("invshowgreyprdadd_popl"); }},
    {23,
     [](const LineScreenCase& c, bool) {
         // A grey purchase qualifies only with book kind 1, while PJR qualifies with any; PJR with
         // business type 6 has already been caught by row 21.
         return c.greyQltForGd == 2 && (c.subtype == u"PJR" || (c.subtype == u"PUR" && c.bktype == 1));
     },
     [](const LineScreenCase&) { return inv("invshowgreypuradd2"); }},
    {24, [](const LineScreenCase&, bool) { return true; }, [](const LineScreenCase&) { return inv("invshowgreyprdadd"); }},
    // The agency trade: a new order line, an invoice line drawn from an order line (the answer to
    // "Generate From Order", or the line being changed names one), every other line.
    {25, [](const LineScreenCase& c, bool edit) { return agencyTrade(c.busstype) && c.subtype == u"PZR" && !edit; },
     [](const LineScreenCase&) { return inv("agt_invshowprdadd_pzr"); }},
    {26,
     [](const LineScreenCase& c, bool edit) {
         // For a new line the user's answer counts, for a stored one the order link of the line
         // itself, since the question is not asked on editing.
         return agencyTrade(c.busstype) && c.subtype == u"SLI" && (edit ? c.fromOrderLine : c.orderSelect);
     },
     [](const LineScreenCase&) { return inv("yarn\\ag_invshowprdsipadd"); }},
    {27, [](const LineScreenCase& c, bool) { return agencyTrade(c.busstype); }, [](const LineScreenCase&) { return inv("yarn\\ag_invshowprdadd"); }},
};
// Narrow rows stand before broad ones, because the first match wins. The agency rows come first,
// then consumables, and row 10, which holds for everything, must stay last.
const int kAddOrder[] = {25, 26, 27, 11, 12, 13, 14, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// Moving row 5 back matters where another row also holds for book kind 3: an SIP line with
// business type 6 opens row 5 when added but row 7 when edited.
const int kEditOrder[] = {25, 26, 27, 11, 12, 13, 14, 1, 2, 3, 4, 6, 7, 8, 9, 5, 10};
// Grey vouchers are tested against these rows alone, with row 24 taking whatever is left. Rows 18
// to 20 come before the more general ones that follow.
const int kGreyOrder[] = {15, 16, 17, 18, 19, 20, 21, 22, 23, 24};

// ---- The grid layouts ---------------------------------------------------------------------
// Over the line l, the quality p, the tax category t and the pack k.
#define P_ "p mprd id_mprd"
// P_ and T_ name an alias, its table and the line column that points to it; several are joined
// with a semicolon. They and the LP and LT joins are two ways to supply the same aliases, so a
// layout that shows p.name needs one of P_ and LP.
#define T_ "t mstcat id_mstcat"
// The macros are pasted together as adjacent literals, so each join must keep its trailing blank
// or it would run into the next one.
#define LP "left join mprd p on p.id = l.id_mprd "
#define LT "left join mstcat t on t.id = l.id_mstcat "
#define LK "left join mpack k on k.id = l.id_mpack "

const QVector<GridLayoutRow>& gridLayouts()
{
    // The table is built once, on first use, and searched by its letter, not by position. A number
    // after an expression is its count of decimals. Expressions in percent signs are placeholders
    // that build() replaces through its source function, so they must not reach the SQL as they
    // stand.
    static const QVector<GridLayoutRow> t = {
        {'a', "", LP LT LK,
         {{"Description", "trim(concat(trim(ifnull(l.desa,'')), ' ', trim(ifnull(l.desb,''))))"}, {"HSN/SAC", "l.hsncode"},
          {"Amount", "l.amt", 2}, {"Tax Type", "t.name"}}},
        {'b', P_, LT LK "left join mas f on f.id = l.id_recmas",
         {{"Product", "p.name"}, {"Rpt No.", "l.lotno"}, {"Inward No", "l.baleno"}, {"Outward No", "l.psno"}, {"Pcs", "l.pcs", 2},
          {"P.On", "'P'"}, {"Rate", "l.price", 3}, {"Amount", "l.amt", 2}, {"Felt", "f.name"}}},
        {'c', P_, LT LK,
         {{"Product", "p.name"}, {"Conf. No", "l.baleno"}, {"Pcs", "l.pcs", 2}, {"Cut", "l.cut", 3},
          {"Meter", "l.meter", 3}, {"P.On", "l.priceon"}, {"Rate", "l.price", 3}, {"Sp.Rate", "%SPRATE%", 3},
          {"Balance", "l.pcs - l.pcsr", 2}, {"Remark", "%REMARK%"}}},
        {'d', "", LP LT LK "left join mmarka mk on mk.id = l.id_mmarka left join mcharg g on g.id = l.id_mcharg",
         {{"Product", "p.name"}, {"Marka", "mk.name"}, {"Process", "g.name"}, {"Bale No", "l.baleno"}, {"Pcs", "l.pcs", 0},
          {"Meter", "l.meter", 2}, {"Rate", "l.price", 3}, {"Amount", "l.amt", 2}}},
        {'e', "", LP LT LK
         "left join mmarka mk on mk.id = l.id_mmarka left join mcharg g on g.id = l.id_mcharg "
         "left join mchart c on c.id = l.id_mchart left join mclr r on r.id = l.id_mclr",
         {{"Product", "p.name"}, {"Marka", "mk.name"}, {"Chart", "c.name"}, {"Colour", "r.name"}, {"Process", "g.name"},
          {"Bale No", "l.baleno"}, {"Pcs", "l.pcs", 0}, {"Cut", "l.cut", 2}, {"Meter", "l.meter", 2},
          {"GD", "l.fressec"}}},
        {'f', P_ ";" T_, LK,
         {{"Product", "p.name"}, {"Bale No", "l.baleno"}, {"Pcs/Than", "l.pcs", 2}, {"Gross Meter", "l.gmeter", 2},
          {"Fold", "l.fold", 2}, {"Meter", "l.meter", 2}, {"Rate", "l.price", 3}, {"Amount", "l.amt", 2}}},
        {'g', P_ ";" T_ "; k mpack id_mpack", "",
         {{"Product", "p.name"}, {"Process", "k.name"}, {"Marka", "l.desa"}, {"Bale No", "l.baleno"}, {"Pcs", "l.pcs", 2},
          {"Cut", "l.cut", 2}, {"Meter", "l.meter", 2}, {"F/S", "l.fressec"}, {"P.On", "l.priceon"},
          {"Rate", "l.price", 3}, {"Amount", "l.amt", 2}, {"Tax", "t.name"}}},
        {'h', P_ ";" T_, LK,
         {{"Product", "p.name"}, {"Bale No", "l.baleno"}, {"Pcs", "l.pcs", 2}, {"Cut", "l.cut", 3},
          {"Meter", "l.meter", 2}, {"Full Meter", "l.fullmeter", 2}, {"F/S", "l.fressec"}, {"P.On", "l.priceon"},
          {"Rate", "l.price", 3}, {"Amount", "l.amt", 2}, {"Sp.Rate", "l.netprice", 3},
          {"S.Net", "if(l.sn = 1, 'Y', 'N')"}, {"Tax", "t.name"}}},
        // Consumables and godown vouchers over the consumable product c and the process pr:
        // short-detail bills, sales of book kind 6, sales of book kind 4, all others.
        {'i', "", LT, {{"Description", "l.desa"}, {"HSN/SAC", "l.hsncode"}, {"Amount", "l.amt", 2}, {"Tax Type", "t.name"}}},
        {'j', "", LT "left join mcprd c on c.id = l.id_mprd",
         {{"Description", "c.name"}, {"HSN/SAC", "l.hsncode"}, {"Amount", "l.amt", 2}, {"Tax Type", "t.name"}}},
        {'k', "", LT "left join mcprd c on c.id = l.id_mprd",
         {{"Product", "c.name"}, {"Pcs", "l.pcs", 2}, {"Unit", "l.cut", 2}, {"Meter/Kg.", "l.meter", 2}, {"P.On", "l.priceon"},
          {"Rate", "l.price", 3}, {"Amount", "l.amt", 2}, {"SP.Rate", "l.sp_price", 2}, {"Tax", "t.name"}}},
        // The yarn agency: invoices and notes, orders with what is still due.
        {'m', P_ ";" T_, "",
         {{"Product", "p.name"}, {"Exp/Loc", "l.fressec"}, {"Qty", "l.pcs", 2}, {"Wt/Cone", "l.cut", 2}, {"Weight", "l.meter", 2},
          {"Rate", "l.price", 3}, {"Amount", "l.gamt", 2}, {"Net Value", "l.amt", 2}, {"Tax Type", "t.name"}},
         "180,70,90,70,90,90,100,100,100"},
        {'n', P_, "",
         {{"Product", "p.name"}, {"Exp/Loc", "l.fressec"}, {"Qty", "l.pcs", 2}, {"Wt/Cone", "l.cut", 2}, {"Weight", "l.meter", 3},
          {"Rate", "l.price", 3}, {"Balance", "l.pcs - l.pcsr", 2}, {"Remark", "%REMARK%"}},
         "180,90,90,60,90,70,100,150"},
        {'l', "", LT "left join mcprd c on c.id = l.id_mprd left join mproc pr on pr.id = l.id_mproc",
         {{"Product", "concat(ifnull(c.name, ''), if(ifnull(l.id_mproc, 0) > 0, concat('-', ifnull(pr.name, '')), ''))"},
          {"Pcs", "l.pcs", 2}, {"Unit", "l.cut", 2}, {"Meter/Kg.", "l.meter", 2}, {"P.On", "l.priceon"},
          {"Rate", "l.price", 3}, {"Amount", "l.amt", 2}, {"SP.Rate", "l.sp_price", 2}, {"Tax", "t.name"}}},
    };
    return t;
}

// The widths of the consumables grids.
QString consumablesWidths(char layout)
{
    // Layouts i and j have four columns, k and l nine, and the widths must match those counts.
    return QLatin1String(layout == 'i' || layout == 'j' ? "680,100,100,100" : "280,90,90,90,90,90,100,50,200");
}

const GridLayoutRow& gridLayout(char id) { return gridLayoutRow(gridLayouts(), id); }

Connection* company() { return Connection::get(ctx().compcn); }

bool read(const QString& sql, const QString& name)
{
    // Success means at least one row. An empty result is therefore also logged and answered with
    // false, which lets the callers treat "nothing there" and "could not read" alike.
    Connection* c = company();
    if (c && c->query(sql, name) > 0) return true;
    qWarning().noquote() << "lines area: read failed:" << (c ? c->lastError() : QString()) << sql;
    // The name is released, so that no caller finds rows of an earlier read under it.
    local::unUSE(name);
    return false;
}

} // namespace

QString lineScreenFor(const LineScreenCase& c, bool edit, int* row)
{
    // The grey list serves adding and editing alike, so the edit flag affects grey vouchers only
    // through the conditions of the rows themselves.
    const std::span<const int> order = isGrey(c) ? std::span<const int>(kGreyOrder)
                                       : edit        ? std::span<const int>(kEditOrder)
                                                     : std::span<const int>(kAddOrder);
    // For example, a sales line SLI with book kind 2, no cost centre and no inward list, outside
    // agency trade and business type 4, passes rows 1 to 7 and stops at row 8, where the istgrpt
    // setting picks between two screens.
    for (int n : order) {
        const ScreenRow& r = kScreens[n - 1];
        if (!r.when(c, edit)) continue;
        // The row number is optional output for callers that want to know which rule decided.
        if (row) *row = r.row;
        return r.screen(c);
    }
    // Each order ends with a row that holds for any case (10 or 24), so an empty name is returned
    // only if that last row is removed.
    return {};
}

char lineLayoutFor(const QString& sub, int crdtype, int busstype, int bktype, bool costcenter, bool clrdyestk,
                   bool consumables, int billType)
{
    // Consumables decide before everything else, since their lines point to another product table
    // (mcprd) and the other layouts would join the wrong one.
    if (consumables) {
        if (billType == 2) return 'i';
        if (sub == u"SLI") return bktype == 6 ? 'j' : 'k';
        return 'l';
    }
    if (agencyTrade(busstype)) return sub == u"PZR" ? 'n' : 'm';
    if (isNote(sub) && (crdtype == 2 || crdtype == 4)) return 'a';
    if (busstype == 4) return 'b';
    if (sub == u"PZR") return 'c';
    // With book kind 2, SLI under cost centres gives d, or e when the dye stock setting is on;
    // without cost centres it gives g. An SIP voucher under cost centres fits neither test and
    // ends at h.
    if (sub == u"SLI" && costcenter && bktype == 2) return clrdyestk ? 'e' : 'd';
    if (bktype == 3) return 'f';
    if ((sub == u"SLI" || sub == u"SIP") && !costcenter && bktype == 2) return 'g';
    return 'h';
}

QStringList lineLayoutHeadings(char layout) { return gridHeads(gridLayout(layout)); }

// ---- The area -----------------------------------------------------------------------------

SalesLineArea::SalesLineArea(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("salesLineArea"));
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("linePages"));
    grid = new mygrid(QStringLiteral("grdlines"), pages);
    // The items are page 0 and the challans page 1; the rest of the class addresses them by these
    // numbers, so the order of the tabs must not change.
    pages->addTab(grid, QStringLiteral("Item Information"));
    auto* chPage = new QWidget(pages);
    auto* chl = new QVBoxLayout(chPage);
    chl->setContentsMargins(2, 2, 2, 2);
    challans = new clist(QStringLiteral("lstchallan"), chPage);
    challans->setTitle(QStringLiteral("Due/Selected Challans "));
    // Five columns are set up here: number, date, than, tick mark and amount. refreshChallans()
    // binds its fields in this same order.
    challans->setColnos(5);
    challans->setColwdth(QStringLiteral("110,90,80,40,110"));
    challans->setColhdng(QStringLiteral("Challan No ,Date ,Than ,Sele.,Amount"));
    challans->setMinimumHeight(110);
    chl->addWidget(challans, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Search "), chPage));
    searchBox = new txt(QStringLiteral("txtsearch"), chPage);
    row->addWidget(searchBox);
    row->addStretch(1);
    row->addWidget(new QLabel(QStringLiteral("Total THAN"), chPage));
    thanTotal = new QLabel(chPage);
    thanTotal->setObjectName(QStringLiteral("lbltotthan"));
    row->addWidget(thanTotal);
    chl->addLayout(row);
    pages->addTab(chPage, QStringLiteral("Challans"));
    pages->setMinimumHeight(160);
    top->addWidget(pages, 1);

    panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Controls "));
    auto* pl = new QHBoxLayout(panel);
    pl->setContentsMargins(0, 3, 0, 0);
    pl->addWidget(new QLabel(QStringLiteral("Controls "), panel));
    btnAdd = new QPushButton(QStringLiteral("&Add (F2)"), panel);
    btnEdit = new QPushButton(QStringLiteral("&Edit (F3)"), panel);
    btnDelete = new QPushButton(QStringLiteral("&Del (F4)"), panel);
    for (QPushButton* b : {btnAdd, btnEdit, btnDelete}) {
        // Without this, Enter elsewhere in a surrounding dialog could press one of these buttons.
        b->setAutoDefault(false);
        pl->addWidget(b);
    }
    pl->addStretch(1);
    top->addWidget(panel);

    // clicked carries the button's checked state, which arrives as afterHeaderSave. These buttons
    // are not checkable, so a click passes false and counts as asked for by the user.
    connect(btnAdd, &QPushButton::clicked, this, &SalesLineArea::addLine);
    connect(btnEdit, &QPushButton::clicked, this, &SalesLineArea::editLine);
    connect(btnDelete, &QPushButton::clicked, this, &SalesLineArea::deleteLine);
    // Both signals lead to the same method, so a click on the row that is already current also
    // refreshes the line id and the state of Del.
    connect(grid, &mygrid::rowChanged, this, [this] { rowChanged(); });
    connect(grid, &QAbstractItemView::clicked, this, [this] { rowChanged(); });
    // The keys of the list and the search box are handled in eventFilter(), which sees them before
    // the widgets do.
    challans->list1()->installEventFilter(this);
    searchBox->installEventFilter(this);
    // The area starts locked; build() or enableCommands() opens it once the voucher allows it.
    panel->setEnabled(false);
    pages->setTabEnabled(1, false);
}

SalesLineArea::~SalesLineArea()
{
    local::unUSE(kGrid);
    local::unUSE(kChallans);
}

void SalesLineArea::build()
{
    const LineAreaState s = state ? state() : LineAreaState();
    const VoucherFamily& f = s.family;
    LineQueryOptions o;
    QStringList heads;
    // With rules set, they supply layout, options and headings. m_layout becomes 0, so the special
    // cases for layouts a and b in rowChanged() do not apply.
    if (rules) {
        m_layout = 0;
        buildGrid(rules->lineLayout(&o, &heads), o, heads);
        return;
    }
    m_layout = lineLayoutFor(f.subtype, s.crdtype, ctx().busstype, f.bktype, on("COSTCENTER"), on("CLRDYESTK"), f.consumables,
                             s.billType);
    // Fills the placeholders of the layouts: the special rate is a column or a constant 0,
    // depending on the setting, and the remark shows "Despatched" when nothing is due, otherwise
    // the age of the line, such as "12 Days". Any other expression passes through unchanged.
    o.source = [](const QString& e) -> QString {
        if (e == u"%SPRATE%") return on("SPRTININV") ? QStringLiteral("l.sprate") : QStringLiteral("0");
        if (e == u"%REMARK%")
            return QStringLiteral("if(l.pcs - l.pcsr = 0, 'Despatched ', concat(datediff(%1, c8tod(l.date)), ' Days'))")
                .arg(sqlq(getDateServerFormat(today())));
        return e;
    };
    // These columns are not shown but are needed by the code: euid to find the line again,
    // uid_buid for the Del rule, the ids for currentLineValues(), and tpcs, tmeter and tamt, with
    // null turned into 0, for the sums.
    o.extra << QStringLiteral("l.euid, l.uid, ifnull(l.uid_buid, 0) as uid_buid, l.id_mprd, l.id_mgrp, l.id_mstcat, "
                              "ifnull(l.pcs, 0) as tpcs, ifnull(l.meter, 0) as tmeter, ifnull(l.amt, 0) as tamt");
    buildGrid(gridLayout(m_layout), o, heads);
}

void SalesLineArea::buildGrid(const GridLayoutRow& lay, const LineQueryOptions& o, const QStringList& heads)
{
    const LineAreaState s = state ? state() : LineAreaState();
    const VoucherFamily& f = s.family;
    bool ok = false;
    // A voucher that is not stored yet has no id and therefore no lines to read.
    if (!f.invfll.isEmpty() && s.uid > 0) ok = read(lineGridSql(lay, f.invfll, s.uid, o), kGrid);
    // The substitute set has no tamt column, which makes rowChanged() skip the summing and leave
    // all totals at 0.
    if (!ok) local::create(kGrid, {{QStringLiteral("euid"), Kind::Integer, 10, 0}, {QStringLiteral("uid_buid"), Kind::Integer, 10, 0}});
    applyGridLayout(grid, lay, kGrid, heads);
    if (f.consumables) {
        // applyGridLayout() has already set the grid up, so the other widths need a second
        // my_init() to take effect.
        grid->colswidth = consumablesWidths(m_layout);
        grid->my_init();
    }

    ResultSet* r = rs(kGrid);
    m_lines = r ? r->rowCount() : 0;
    const bool any = m_lines > 0;
    // An empty voucher locks the buttons, Add included. The first line becomes possible when the
    // entry calls enableCommands().
    panel->setEnabled(any);
    // A consumables bill may take its first lines from challans.
    pages->setTabEnabled(1, (any || f.consumables) && !f.chflh.isEmpty());
    if (linesPresent) linesPresent(any);
    // A limit of 0 means none. With a limit of 10, the tenth line disables Add without a message,
    // and an eleventh, however it got there, brings up the error.
    const int limit = f.itemLimit;
    if (any && limit > 0 && m_lines > limit)
        msg::error(QStringLiteral("Invoice Item Limit is over, Limit is ") + QString::number(limit), QStringLiteral("ZAV:Error"));
    btnAdd->setEnabled(limit <= 0 || m_lines < limit);

    // The grid goes back to the line it stood on before, or to the first one if that line is gone.
    // Result set rows count from 1 and grid rows from 0, hence i - 1.
    int at = 0;
    for (int i = 1; i <= m_lines; ++i)
        if (r->valueAt(i, QStringLiteral("euid")).toLongLong() == m_euid) at = i - 1;
    if (any) grid->setCurrentRow(at);
    // Called directly so that sums, line id and Del are also settled when the grid is empty and no
    // row gets selected.
    rowChanged();
}

// Opens the buttons even with no lines in the grid, which build() alone would not do. The item
// limit still applies to Add, using the line count of the last build.
void SalesLineArea::enableCommands(bool challansSelectable)
{
    const LineAreaState s = state ? state() : LineAreaState();
    panel->setEnabled(true);
    btnEdit->setEnabled(true);
    btnDelete->setEnabled(true);
    const int limit = s.family.itemLimit;
    btnAdd->setEnabled(limit <= 0 || m_lines < limit);
    pages->setTabEnabled(1, challansSelectable);
    if (challansSelectable) refreshChallans();
}

void SalesLineArea::rowChanged()
{
    ResultSet* r = rs(kGrid);
    const int row = grid->currentRow();
    // The sums are rebuilt from nothing on each call, so moving through the grid cannot add a line
    // twice.
    m_pcs = m_meter = m_amt = Decimal();
    m_bales = 1;
    qint64 fromChallan = 0;
    // Without the tamt column there is nothing to add up, and m_euid keeps its former value.
    if (r && r->hasColumn(QStringLiteral("tamt"))) {
        const bool bales = r->hasColumn(QStringLiteral("bale"));
        QString lastBale;
        for (int i = 1; i <= r->rowCount(); ++i) {
            r->go(i);
            m_pcs += r->num(QStringLiteral("tpcs"));
            m_meter += r->num(QStringLiteral("tmeter"));
            m_amt += r->num(QStringLiteral("tamt"));
            if (!bales) continue;
            const QString bale = r->text(QStringLiteral("bale")).trimmed();
            // Bales are counted as changes between neighbouring rows, starting from 1: A, A, B
            // gives 2, while A, B, A gives 3. The count thus depends on the row order, and a grid
            // without a bale column stays at 1.
            if (i > 1 && bale != lastBale) ++m_bales;
            lastBale = bale;
        }
        // The loop has moved the set's cursor to the end, so it is put on the selected row here
        // before the line's values are read.
        if (row >= 0 && row < r->rowCount()) {
            r->go(row + 1);
            m_euid = r->integer(QStringLiteral("euid"));
            fromChallan = r->integer(QStringLiteral("uid_buid"));
        }
    }
    // Vouchers that carry amounts only report no quantities, whatever the columns hold.
    if (rules && rules->amountOnly()) {
        m_pcs = m_meter = Decimal();
        m_bales = 1;
    }
    // Layout a shows just descriptions and amounts, layout b counts pieces but no metres, so
    // quantities they do not show are kept out of the totals.
    if (m_layout == 'a') m_pcs = m_meter = Decimal();
    else if (m_layout == 'b') m_meter = Decimal();
    const LineAreaState s = state ? state() : LineAreaState();
    // An agency line taken over elsewhere is refused by Del with its reason.
    if ((s.family.subtype == u"SLI" || s.family.subtype == u"SHI") && s.family.bktype != 3 && !s.family.agency)
        btnDelete->setEnabled(fromChallan == 0);
}

HostLine SalesLineArea::currentLineValues() const
{
    HostLine d;
    ResultSet* r = rs(kGrid);
    // The line is looked up by its id rather than by the grid row, and read with valueAt() instead
    // of moving the cursor. If no row matches, the result is an empty HostLine.
    if (!r || m_euid <= 0) return d;
    for (int i = 1; i <= r->rowCount(); ++i) {
        if (r->valueAt(i, QStringLiteral("euid")).toLongLong() != m_euid) continue;
        d.euid = m_euid;
        // The columns are tested first because a rules layout or the empty substitute set may not
        // have them.
        if (r->hasColumn(QStringLiteral("id_mprd"))) d.product = r->valueAt(i, QStringLiteral("id_mprd")).toLongLong();
        if (r->hasColumn(QStringLiteral("id_mstcat"))) d.taxType = r->valueAt(i, QStringLiteral("id_mstcat")).toLongLong();
    }
    return d;
}

LineScreenCase SalesLineArea::screenCase(bool edit, bool fromOrderLine) const
{
    const LineAreaState s = state ? state() : LineAreaState();
    LineScreenCase c;
    c.subtype = s.family.subtype;
    c.crdtype = s.crdtype;
    c.busstype = ctx().busstype;
    c.bktype = s.family.bktype;
    c.costcenter = on("COSTCENTER");
    c.chzrlselect = on("CHZRLSELECT");
    c.orderSelect = s.orderSelect;
    c.stampininv = on("STAMPININV");
    c.istgrpt = on("IS_TGRPT");
    c.inwardList = on("INWRDLST_INSIP");
    // An order link has a meaning only for a stored line, so it is dropped when adding.
    c.fromOrderLine = edit && fromOrderLine;
    c.consumables = s.family.consumables;
    const QDate gst = setting(QStringLiteral("GSTDATE")).toDate();
    // With no valid start date in the settings every voucher counts as within the GST period.
    // Otherwise the first day itself is included, and a voucher without a valid date is not.
    c.gstPeriod = !gst.isValid() || (s.date.isValid() && s.date >= gst);
    c.billType = s.billType;
    return c;
}

// Works in stages that must keep their order: settle the line and refuse what may not be edited,
// choose the screen, fill the hand-over, run the screen, and then take the selection back from the
// grid.
void SalesLineArea::openLineScreen(bool edit, bool afterHeaderSave)
{
    const LineAreaState s = state ? state() : LineAreaState();
    bool fromOrder = false;
    if (rules) {
        // Under rules there is no reading of the line beforehand; an edit with nothing selected
        // simply ends, and a new line is marked with -99.
        if (edit && m_euid <= 0) return;
        if (!edit) m_euid = -99;
    } else if (edit) {
        // The line is read again from the table instead of the grid, so that a quantity issued
        // since the last build is noticed. Consumables get a constant 0 in place of the pcsr
        // column.
        ResultSet* line = nullptr;
        if (!s.family.invfll.isEmpty()
            && read(QStringLiteral("select euid, %1 as pcsr, ifnull(uid_recuid, 0) as uid_recuid from %2 where euid = %3")
                        .arg(s.family.consumables ? QStringLiteral("0") : QStringLiteral("ifnull(pcsr, 0)"), s.family.invfll,
                             idText(m_euid)),
                    QStringLiteral("invlineone")))
            line = rs(QStringLiteral("invlineone"));
        const bool agency = s.family.agency;
        if (!line || line->rowCount() == 0) {
            local::unUSE(QStringLiteral("invlineone"));
            msg::error(agency ? QStringLiteral("Cant Edit, Pleasee Select any one record !!") : QStringLiteral("Cant Edit, Please Select One!!"),
                       QStringLiteral("ZAV::Error"));
            return;
        }
        // Both values are taken out before unUSE() releases the set that line points into.
        const bool issued = !line->num(QStringLiteral("pcsr")).isZero();
        fromOrder = line->integer(QStringLiteral("uid_recuid")) != 0;
        local::unUSE(QStringLiteral("invlineone"));
        // An order line already drawn on is closed to editing unless NEG_ORDCLR is on. Orders kept
        // in bales (ORDINBALES) are exempt as well, but not in the agency trade.
        if (s.family.subtype == u"PZR" && !on("NEG_ORDCLR") && (agency || !on("ORDINBALES")) && issued) {
            msg::error(agency ? QStringLiteral("Cant Edit, Invoice Generated !!") : QStringLiteral("Cant Edit, Challan Generated !!"),
                       QStringLiteral("ZAV::Error"));
            return;
        }
    } else {
        // No stored line is current while a new one is being entered; rowChanged() at the end
        // restores the selection if the screen is left without saving.
        m_euid = -9;
    }
    LineScreenCase c = rules ? rules->lineScreenCase() : screenCase(edit, fromOrder);
    // An agency invoice's new line may be drawn from the party's order dues.
    if (!rules && !edit && s.family.agency && s.family.subtype == u"SLI") {
        c.orderSelect = msg::confirm(QStringLiteral("Generate From Order"), QStringLiteral("ZAV:Alert"), true);
        // Unasked, a plain line window would take the clerk's next key for its own boxes.
        if (!c.orderSelect && afterHeaderSave) {
            // After a header save nobody asked for a line, so answering No returns to the grid; a
            // click on Add goes on to the plain line window.
            pages->setCurrentIndex(0);
            grid->setFocus();
            return;
        }
    }
    // Everything must be in place before runScreen(), since a line window may copy the hand-over
    // as early as its constructor.
    HandOver& h = handover();
    h.uid21 = s.uid;
    h.euid21 = edit ? m_euid : -9;
    h.bkcode21 = QString::number(s.book);
    h.bktype21 = s.family.bktype;
    h.bksubtype21 = s.family.subtype;
    h.addmode21 = !edit;
    h.invItemLimit21 = s.family.itemLimit;
    h.callFromForm1 = host;
    if (s.family.consumables) {
        // Consumables windows get -99 for a new line where the others get -9, so this replaces the
        // value set above.
        h.euid21 = edit ? m_euid : -99;
        h.ISMAKEASK21 = s.makewise;
    }
    // The rules come after the standard values and can therefore override them.
    if (rules) rules->handOverLine(edit, h);
    pages->setCurrentIndex(0);
    // A module named by the rules wins; an empty name falls back to the screen table.
    const QString own = rules ? rules->lineScreenModule(edit) : QString();
    runScreen(!own.isEmpty() ? own : lineScreenFor(c, edit));
    if (rules) rules->lineScreenClosed(edit);
    // A line screen left without a save rebuilds nothing: the line to edit is the grid's again.
    rowChanged();
    grid->setFocus();
}

void SalesLineArea::addLine(bool afterHeaderSave)
{
    // The buttons' state is checked here because addLine() can also be called without a click, and
    // a locked panel or a reached item limit must stop that too.
    if (!panel->isEnabled() || !btnAdd->isEnabled()) return;
    const LineAreaState s = state ? state() : LineAreaState();
    if (!getrights(ctx().usercd, s.menuid, rightslv::kAdd)) return;
    openLineScreen(false, afterHeaderSave);
}

void SalesLineArea::editLine()
{
    const LineAreaState s = state ? state() : LineAreaState();
    // The right to edit is checked before the line is read, so a user without it causes no query.
    if (!getrights(ctx().usercd, s.menuid, rightslv::kEdit)) return;
    openLineScreen(true);
}

void SalesLineArea::deleteLine()
{
    const LineAreaState s = state ? state() : LineAreaState();
    if (!getrights(ctx().usercd, s.menuid, rightslv::kDelete)) return;
    // Nothing can be deleted from a voucher that is not stored, or while no line is current.
    if (s.uid <= 0 || m_euid == 0) return;
    if (rules) {
        // The rules also get the number of lines and decide for themselves; totals and grid are
        // renewed only if they report a deletion.
        if (m_euid > 0 && rules->deleteLine(m_euid, m_lines)) {
            if (runTotals) runTotals();
            build();
        }
        grid->setFocus();
        return;
    }
    // The ids are fixed in d before any question is shown, so guard, refusal and deletion all
    // speak of the same line.
    const LineDelete d{s.family, s.uid, m_euid, ctx().busstype};
    // Consumables: the question first, then the refusals.
    if (s.family.consumables) {
        // No writes nothing. After Yes the guard can still refuse, so consumables users answer the
        // question even for a line that cannot go.
        if (!msg::confirm(QStringLiteral("Are Sure to Delete Entry"), QStringLiteral("ZAV:Report"), true)) return;
        if (const auto g = lineDeleteGuard(d)) {
            msg::show({g->message, g->title, msg::Icon::Information, msg::Buttons::Ok});
            return;
        }
    } else if (const auto g = lineDeleteGuard(d)) {
        // The guard has decided already: the box offers Yes and No, but either answer ends the
        // deletion.
        msg::show({g->message, g->title, msg::Icon::Warning, msg::Buttons::YesNo});
        return;
    }
    if (!s.family.consumables && !msg::confirm(QStringLiteral("Are Sure to Delete Entry"), QStringLiteral("ZAV:Report"), true))
        return;
    // This second test comes after the confirmation in both families, directly before the
    // deletion.
    if (const auto r = lineDeleteRefusal(d)) {
        msg::error(r->message, r->title);
        return;
    }
    const SalesResult r = deleteSalesLine(d);
    if (!r.ok) msg::error(r.error);
    // Totals and grid are renewed after a failure too, so the screen shows what is stored; the
    // totals go first.
    if (runTotals) runTotals();
    build();
    grid->setFocus();
}

// ---- The challans -------------------------------------------------------------------------

bool SalesLineArea::switchPage()
{
    // False tells the caller that the challan page is closed for this voucher and the page was not
    // switched.
    if (!pages->isTabEnabled(1)) return false;
    if (pages->currentIndex() == 1) {
        showItems();
    } else {
        pages->setCurrentIndex(1);
        // The list is read each time the page is opened, as challans may have come or gone since.
        refreshChallans();
        challans->list1()->setFocus();
    }
    return true;
}

void SalesLineArea::showItems()
{
    pages->setCurrentIndex(0);
    // Ticking challans can add or remove lines, so the grid is read again on the way back.
    build();
    grid->setFocus();
}

void SalesLineArea::addChallanParties()
{
    // The row is added once; a later call finds the list in place and returns. Until then invChmas
    // is null, which challanParty() takes to mean that the voucher's party applies.
    if (invChmas) return;
    QWidget* chPage = challans->parentWidget();
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Party"), chPage));
    // Offers the parties of the debtor and creditor schedules and, in addition, the account types
    // 11 and 12.
    const QString sql = QStringLiteral("SELECT id, name, add1, city FROM mas WHERE %1 OR %2 OR atype IN (11, 12) ORDER BY name")
                            .arg(schedulesCondition(ctx().debsch), schedulesCondition(ctx().crdsch));
    invChmas = entryLookup(chPage, QStringLiteral("invChmas"), QStringLiteral("invChmas"), sql, QString(), 3,
                           QStringLiteral("220,150,100"));
    invChmas->setMinimumWidth(260);
    row->addWidget(invChmas);
    diffChallan = new QCheckBox(QStringLiteral("Challan in Diff. A/c"), chPage);
    diffChallan->setObjectName(QStringLiteral("diffChallan"));
    row->addWidget(diffChallan);
    row->addStretch(1);
    // Position 0 puts the row above the list. The cast relies on the constructor having given this
    // page a QVBoxLayout.
    static_cast<QVBoxLayout*>(chPage->layout())->insertLayout(0, row);
    // The former leave handler is captured and still runs, after the challans of the newly chosen
    // party have been read.
    invChmas->onLeave = [this, base = invChmas->onLeave] {
        refreshChallans();
        if (base) base();
    };
    connect(diffChallan, &QCheckBox::toggled, this, [this] { refreshChallans(); });
    invChmas->init();
}

qint64 SalesLineArea::challanParty(const LineAreaState& s)
{
    // Three cases: no party list gives the voucher's party; with "Diff. A/c" ticked the chosen
    // party counts; otherwise the list is set back to the voucher's party, so that what it shows
    // agrees with the challans read.
    if (!invChmas) return s.party;
    if (diffChallan->isChecked()) return lookupId(invChmas);
    if (lookupId(invChmas) != s.party) invChmas->setSeleval(s.party);
    return s.party;
}

void SalesLineArea::refreshChallans()
{
    const LineAreaState s = state ? state() : LineAreaState();
    // Challans are separated by unit only under cost centres with book kind 2.
    const bool unit = on("COSTCENTER") && s.family.bktype == 2;
    // A consumables bill lists its book's challans up to the end of the year that holds today.
    const QString sql = isGreyFamily(s.family) ? greyChallanListSql(s.family, s.uid, challanParty(s), s.book, ctx().dtendfyr)
                        : s.family.consumables ? challanListSql(s.family, s.uid, s.party, 0, getCurFynYear(today()).endcuryrdt, false, s.book)
                                               : challanListSql(s.family, s.uid, s.party, s.unit, ctx().dtendfyr, unit);
    // An empty statement means this voucher has no challans to offer. The substitute set keeps the
    // list bound to something valid, and as it has no pcs column the than total becomes 0.
    if (sql.isEmpty() || !read(sql, kChallans))
        local::create(kChallans, {{QStringLiteral("no"), Kind::Text, 30, 0}, {QStringLiteral("tik"), Kind::Text, 1, 0},
                                  {QStringLiteral("uid"), Kind::Integer, 10, 0}});
    lst* l = challans->list1();
    l->setRowSource(kChallans, {QStringLiteral("no"), QStringLiteral("date"), QStringLiteral("pcs"), QStringLiteral("tik"),
                                QStringLiteral("amt")});
    l->setListColumnCount(5);
    l->setColumnWidths({110, 90, 80, 40, 110});
    l->requery();
    // A first row is selected at once, so that Space has a challan to act on.
    if (ResultSet* r = rs(kChallans); r && r->rowCount() > 0) l->setCurrentRow(0);
    sumThan();
}

void SalesLineArea::sumThan()
{
    m_thanTotal = Decimal();
    if (ResultSet* r = rs(kChallans); r && r->hasColumn(QStringLiteral("pcs")))
        for (int i = 1; i <= r->rowCount(); ++i) {
            r->go(i);
            // Only ticked challans count, marked with "#": two ticked ones of 10 and 15 and an
            // unticked one of 20 give 25.00.
            if (r->text(QStringLiteral("tik")).trimmed() == u"#") m_thanTotal += r->num(QStringLiteral("pcs"));
        }
    thanTotal->setText(m_thanTotal.toString(2));
}

// Ticks or unticks one challan: the mark is changed in the local list first, the server follows,
// and a failure puts the mark back.
void SalesLineArea::toggleChallan(int row)
{
    const LineAreaState s = state ? state() : LineAreaState();
    const QString sub = s.family.subtype;
    // Consumables bills take their challans as the process bills do, totals and posting inside
    // the tick.
    const bool cons = s.family.consumables;
    const bool grey = isGreyFamily(s.family) || cons;
    // Grey and consumables vouchers take challans only for purchases (PUR), the others only for
    // SLI and SHI, and in both cases the family must have a challan table.
    if ((grey ? sub != u"PUR" : sub != u"SLI" && sub != u"SHI") || s.family.chflh.isEmpty()) return;
    ResultSet* r = rs(kChallans);
    if (!r || row < 0 || row >= r->rowCount()) return;
    r->go(row + 1);
    // The new state is the opposite of the present mark, so this flag also tells below which mark
    // to restore.
    const bool select = r->text(QStringLiteral("tik")).trimmed() != u"#";
    r->setValue(QStringLiteral("tik"), select ? QStringLiteral("#") : QStringLiteral(" "));
    ChallanPick p;
    p.family = s.family;
    p.bill = s.uid;
    p.billNo = s.billNo;
    p.billDate = s.date;
    p.challan = r->integer(QStringLiteral("uid"));
    // Purchases and sales have separate settings for whether the challan's lines are copied into
    // the bill.
    p.copyLines = on(grey ? "CHCOPYMODEPUR" : "CHCOPYMODE");
    p.costCentreUnit = !grey && on("COSTCENTER") && s.family.bktype == 2;
    // Here the totals are handed over to run as part of the tick itself; p.within being set then
    // keeps them from running a second time below.
    if (cons && p.copyLines && totalsInTick) p.within = totalsInTick;
    const SalesResult done = select ? selectChallan(p) : unselectChallan(p);
    if (!done.ok) {
        // Rolled back and logged: only the mark goes back. A process bill says why in copy mode.
        if (grey && p.copyLines && select)
            msg::error(QStringLiteral("Error Occured during Challan Conversion,\n") + done.statement, QStringLiteral("ZAV::Error"));
        else if (grey && p.copyLines)
            msg::error(QStringLiteral("Error To Delete"), QStringLiteral("ZAV:error"));
        // The set is fetched by name and positioned again, rather than trusting a pointer and
        // cursor from before the server call.
        r = rs(kChallans);
        r->go(row + 1);
        r->setValue(QStringLiteral("tik"), select ? QStringLiteral(" ") : QStringLiteral("#"));
    } else if (p.copyLines) {
        // A consumables entry rebuilds its grid with its own totals beneath.
        if (auto* h = cons ? handedOn<LineScreenHost>(host) : nullptr) h->rebuildLineGrid();
        else build();
        // Runs after the lines have been rebuilt. Without copied lines neither grid nor totals
        // have changed, so both steps are skipped.
        if (!p.within && runTotals) runTotals();
    }
    if (cons) {
        // The list as the server has it now (another desktop may have taken a challan).
        refreshChallans();
        challans->list1()->setCurrentRow(row);
        return;
    }
    // Other families do not read the challans again; the list is redrawn from the local set with
    // its changed mark, and the selection is put back afterwards.
    challans->list1()->requery();
    challans->list1()->setCurrentRow(row);
    sumThan();
}

int SalesLineArea::findChallan(const QString& prefix) const
{
    ResultSet* r = rs(kChallans);
    // An empty prefix would match every challan, so it counts as not found. The comparison is
    // case-sensitive and the first hit wins; the result is a list row from 0, or -1.
    if (!r || prefix.isEmpty()) return -1;
    for (int i = 1; i <= r->rowCount(); ++i)
        if (r->valueAt(i, QStringLiteral("no")).toString().trimmed().startsWith(prefix)) return i - 1;
    return -1;
}

void SalesLineArea::typeAhead(QChar ch)
{
    // A character is accepted only if some challan number still fits: with "12" in the box and no
    // number starting with 127, typing 7 leaves "12" and the selection as they are.
    const QString text = searchBox->text() + ch;
    const int row = findChallan(text);
    if (row < 0) return;
    searchBox->setText(text);
    challans->list1()->setCurrentRow(row);
}

bool SalesLineArea::searchEntered()
{
    // The text is trimmed before the search. An empty box therefore ends in the same message as an
    // unknown number, and the focus stays in the box.
    const int row = findChallan(searchBox->text().trimmed());
    if (row < 0) {
        msg::error(QStringLiteral("Entry Not Found"), QStringLiteral("Zav:Error"));
        return false;
    }
    challans->list1()->setCurrentRow(row);
    challans->list1()->setFocus();
    return true;
}

bool SalesLineArea::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses matter; other events go on to the base class untouched.
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    if (watched == challans->list1()) {
        // Space without modifiers ticks the current challan and is consumed, so the list does not
        // act on it as well.
        if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier) {
            toggleChallan(challans->list1()->currentRow());
            return true;
        }
        const QString t = k->text();
        // Codes 33 to 122 run from "!" to "z" and so cover digits and letters, but neither Space
        // nor control characters such as Backspace. Combinations with Ctrl are left to the list.
        if (t.size() == 1 && t[0].unicode() >= 33 && t[0].unicode() <= 122 && !(k->modifiers() & Qt::ControlModifier)) {
            typeAhead(t[0]);
            return true;
        }
    } else if (watched == searchBox && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
        // Enter is consumed even when nothing is found; otherwise it could go on to the
        // surrounding window and trigger something there.
        searchEntered();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
