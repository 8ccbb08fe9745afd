/*
 * Takes a despatch line from its proposal or loading, through the piece details, to the save. The
 * rules row picked by kind(), together with the cost-centre and lot settings, decides what is
 * shown, checked and written. Ticking a pending received line sets m_recuid and fills the boxes,
 * while m_oldrecuid and m_oldpcs remember what a stored line had already taken. Piece rows are
 * held in a scratch cursor that must be built before a lot-wise save, and takeDespatchPieces()
 * receives the outcome in saveExtras().
 */
#include "invshowgdprdadd.h"

#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lbl.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "pcsduelist.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"
#include "voucherhosts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }
bool on(const char* name) { return setting(S(name)).toBool(); }
// Wraps a constant message as a function, the form in which a SaveCheck takes its text. The text
// is copied into the closure.
auto fixed(const char* t)
{
    return [s = QString::fromLatin1(t)] { return s; };
}
// The connection is looked up by ctx().compcn at each use rather than held by the form.
Connection* db() { return Connection::get(ctx().compcn); }

// The columns written into the line row, as data. Insert: every column a new line gets (each
// table takes those it has). Edit: the update of each case.
const QStringList kInsertCols = {"id_mbook", "id_mbrnch", "bn",   "date",     "id_mas",   "cscr",     "id_magt",   "id_munit", "id_mprd",
                                 "id_mgrp",  "id_mas2",   "pcs",  "meter",    "fold",     "amt",      "baleno",    "psno",     "desa",
                                 "desb",     "goodsdtl",  "psdt", "uid_recuid", "rate_cont", "id_mgdrate", "id_mmarka", "id_mchart", "id_mclr"};
// PGU, and PGD, PGR and POP under cost-centre working.
const QStringList kEditMarka = {"id_mprd", "id_mgrp", "pcs", "fold", "meter", "baleno", "id_mas2", "uid_recuid", "psno", "desa", "desb", "id_mmarka"};
// POP outside cost-centre working.
const QStringList kEditOpening = {"id_mprd", "id_mgrp", "pcs", "fold", "meter", "baleno", "id_mas2", "psno", "desa", "desb"};
// PGD and PGR outside cost-centre working.
const QStringList kEditPlain = {"id_mprd", "id_mgrp", "pcs", "fold", "meter", "baleno", "id_mas2", "lotno", "desa", "desb",
                                "rate_cont", "id_mgdrate", "uid_recuid"};
// The lot-wise line to a unit: a new line's columns, and a stored line's.
const QStringList kLotInsert = {"id_mbook", "id_mbrnch", "id_mprd", "id_mgrp", "pcs", "meter", "baleno",
                                "id_mas2",  "uid_recuid", "id_mmarka", "id_mchart", "id_mclr"};
// The edit list leaves out book, branch, chart and colour, so a stored row keeps the values it was
// inserted with.
const QStringList kLotEdit = {"id_mprd", "id_mgrp", "pcs", "meter", "baleno", "id_mas2", "uid_recuid", "id_mmarka"};

// Describes the boxes and lists of the ordinary form. The list queries are functions of the form,
// so each refill uses the product, marka and party standing at that time.
LineEntryConfig gdConfig()
{
    LineEntryConfig c;
    c.objectName = S("invshowgdprdadd");
    c.variant = LineVariant::Configured;
    // id_mgrp comes along because columnValue() reads it from the chosen product's row.
    c.productSql = S("SELECT name, id, id_mgrp FROM mprd ORDER BY name");
    c.productCols = 1;
    c.productWidths = S("260");
    c.fields = {
        {"pcs", "Pcs", 1, 0},        {"meter", "Meter", 1, 2},       {"baleno", "Bale/Challn No.", 0, 10}, {"psno", "Lot No.", 0, 10},
        {"amt", "Apx.Amt", 1, 2},    {"fold", "Fold", 1, 2},         {"desa", "Remark", 0, 50},            {"desb", "", 0, 50},
        {"goodsdtl", "Ref.No & Date", 0, 10}, {"psdt", "", 3, 0},    {"rate_cont", "Contract Rate", 1, 2},
        {"ratedesa", "", 0, 80, true},
    };
    c.lists = {
        {"invRECmas", "gdrecmas", "Goods Receved From Party",
         [](const LineEntryBase&) { return S("SELECT name, add1, city, id FROM mas ORDER BY name"); }, "acc", 3, "200,160,100"},
        {"markalst", "gdmarka", "Marka",
         [](const LineEntryBase& s) {
             // Without a refill after a product change, this list would go on offering the former
             // product's markas.
             return QStringLiteral("SELECT name, id FROM mmarka WHERE id_mprd = %1 ORDER BY name").arg(idText(lookupId(s.product())));
         },
         "markamas"},
        {"RateContList", "gdratecont", "Prcess & Rate Contract",
         [](const LineEntryBase& s) {
             // Outside cost-centre working the product's id stands in the marka's place.
             const qint64 prd = lookupId(s.product());
             const qint64 marka = on("COSTCENTER") ? lookupId(s.list(S("markalst"))) : prd;
             // Offers the rates agreed with the voucher's party for this product and marka, dated
             // no later than the voucher. Dates are yyyymmdd text, so comparing them as text
             // follows the calendar; the display form is dd/mm/yyyy. rateLeft() reads the name,
             // rate and dt columns, so their names must stay.
             return QStringLiteral("SELECT c.name, g.rate, CONCAT(SUBSTRING(g.date, 7, 2), '/', SUBSTRING(g.date, 5, 2), '/', "
                                   "SUBSTRING(g.date, 1, 4)) AS dt, g.id FROM mgdrate g JOIN mcharg c ON c.id = g.id_mcharg "
                                   "WHERE g.id_mas = %1 AND g.id_mprd = %2 AND g.id_mmarka = %3 AND g.date <= %4 "
                                   "ORDER BY c.name, g.date, g.rate")
                 .arg(idText(s.party()), idText(prd), idText(marka), sqlq(s.headerDate()));
         },
         "", 3, "160,70,90"},
        {"ContRacterList", "gdcontractor", "Contractor", [](const LineEntryBase&) { return S("SELECT name, id FROM mcont ORDER BY name"); }},
    };
    return c;
}

} // namespace

// One row of the summary by subtype.
struct invshowgdprdadd::Rules {
    const char* subtype;
    bool balanceTest;   // a marked row and its balance, unless a redyeing or FIFO-stock voucher
    bool takesPieces;   // from the received line's pcsr
    bool markaAlways;   // marka required in every mode (else under cost-centre working)
    bool rateContract;  // rate contract and contractor
    bool pieceRows;     // issued piece rows under lot-wise working
};



// Finds the rules for this form. The lot-wise line has a fixed row whatever its subtype; otherwise
// the subtype is looked up in the table. A subtype that is not listed gets the first row, PGD, so
// the order of the table matters.
const invshowgdprdadd::Rules& invshowgdprdadd::kind() const
{
    static const Rules kinds[] = {
        {"PGD", true, true, false, true, true},
        {"PGR", true, true, false, false, true},
        {"POP", false, false, false, false, true},
        {"PGU", true, true, true, false, false},
    };
    // The lot-wise line to a unit: marka only under cost-centre working, piece rows.
    static const Rules lotLine = {"PGU", true, true, false, false, true};
    if (m_lotLine) return lotLine;
    for (const Rules& k : kinds)
        if (subtype() == QLatin1String(k.subtype)) return k;
    return kinds[0];
}

invshowgdprdadd::invshowgdprdadd(QWidget* parent) : invshowgdprdadd(gdConfig(), false, parent) {}

// Shared by the ordinary form and the lot-wise one, which may bring its own configuration. That is
// why several methods test a list or box for null before using it.
invshowgdprdadd::invshowgdprdadd(const LineEntryConfig& config, bool lotLine, QWidget* parent)
    : LineEntryBase(config, parent), m_lotLine(lotLine)
{
    lastDetail()->hide();
    showControl(S("stcList"), false);
    // The search box is made first because the pending list takes it in its constructor.
    m_srch = PcsDueList::makeSearchBox(this);
    m_due = new PcsDueList(m_srch, this);
    m_due->setMinimumHeight(150);
    m_due->setMaximumHeight(190);
    m_due->canTick = [] { return true; };
    // Ticks and unticks both arrive in marked(), which keeps m_recuid in step with the list.
    m_due->onToggle = [this](qint64 euid, bool ticked) { marked(euid, ticked); };
    m_pcsdtl = new QPushButton(S("&Pcs Details"), this);
    m_pcsdtl->setObjectName(S("pcsdtl"));
    connect(m_pcsdtl, &QPushButton::clicked, this, [this] { pieceDetails(); });
    // Leaving the pieces box recomputes the amount, since the amount is a share by pieces.
    box(S("pcs"))->onLostevent = [this] { shareAmount(); };

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new lbl(S("lblsrch"), this, S("Search in List")));
    searchRow->addWidget(m_srch);
    searchRow->addStretch(1);
    searchRow->addWidget(m_pcsdtl);
    if (auto* body = qobject_cast<QVBoxLayout*>(layout())) {
        // Above the buttons.
        const int at = std::max(0, body->count() - 1);
        // Both inserts use the same index, so the second pushes the first down. With three items
        // and the buttons at index 2, the list ends at 2, the search row at 3 and the buttons at
        // 4.
        body->insertLayout(at, searchRow);
        body->insertWidget(at, m_due);
    }
    wireLists();
    // The piece details are the last step before Save, reached by the keys like every box.
    m_pcsdtl->setAutoDefault(false);
    if (m_lotLine) {
        // The keys in the order of the work: the goods, the lot ticked in the list, its number,
        // pieces and meters, the piece details, Save.
        setKeyOrder({product(), list(S("markalst")), list(S("invRECmas")), m_due->list1(), box(S("baleno")), box(S("pcs")), box(S("meter")),
                     m_pcsdtl, saveButton()});
    }
}

void invshowgdprdadd::wireLists()
{
    // A new line's received-from party is the current line's; the voucher's first line has none.
    list(S("invRECmas"))->firstRowDefault = false;
    // The pending received lines are filtered by this party, so they are read again once it is
    // settled.
    list(S("invRECmas"))->onLeave = [this] { reloadPending(); };
    list(S("markalst"))->onLeave = [this] {
        // The rate query uses the marka, so the rate list is refilled before the pending lines are
        // read.
        if (dropdownlst* r = list(S("RateContList"))) r->onInitproc();
        reloadPending();
    };
    if (dropdownlst* r = list(S("RateContList"))) r->onLeave = [this] { rateLeft(); };
}

invshowgdprdadd::~invshowgdprdadd()
{
    // Both cursors go by fixed names rather than belonging to this object, so they are released
    // here; the scratch one is named even if piece details were never opened.
    unUSE(PcsDueList::kCursor);
    unUSE(kScratch);
}

bool invshowgdprdadd::costCentre() const { return on("COSTCENTER"); }
// Tells whether the line keeps single piece rows. The ordinary form needs both settings, a rules
// row with pieceRows and a family that has a received-pieces table; PGU therefore never has them
// here.
bool invshowgdprdadd::lots() const
{
    // The lot-wise line is opened only under lot-wise working.
    if (m_lotLine) return costCentre();
    return costCentre() && on("COSTANDLOT") && kind().pieceRows && !family().chfll2.isEmpty();
}
// Shown under cost-centre working for all kinds, and without it just where the rules row says
// markaAlways, as for PGU on the ordinary form.
bool invshowgdprdadd::markaShown() const { return costCentre() || kind().markaAlways; }
bool invshowgdprdadd::markaRequired() const { return m_lotLine || markaShown(); }
// Falls back to tpurll when the voucher family names no received-pieces table.
QString invshowgdprdadd::receivedPieces() const { return family().chfll2.isEmpty() ? S("tpurll") : family().chfll2; }
QVariant invshowgdprdadd::head(const char* col) const { return m_head.value(S(col)); }

// Decides whether a ticked row and its balance are demanded. It reads the header values that
// loadExtras() stored, so it means nothing before that call.
bool invshowgdprdadd::balanceTested() const
{
    return kind().balanceTest && decimalOf(head("redyeing")).isZero() && decimalOf(head("fifostock")).isZero();
}

// Keeps the voucher's header row in m_head, from which balanceTested() takes its flags and
// columnValue() the party, agent and other copied columns.
bool invshowgdprdadd::loadExtras(Connection* c)
{
    return readHeaderRow(c, &m_head);
}

// Starts a new line: forgets any received line and clears the figures, then takes over the host's
// current product and party, and the marka on the ordinary form.
void invshowgdprdadd::proposeLine()
{
    m_recuid = m_oldrecuid = kNoReceivedLine;
    m_oldpcs = m_lotPcs = m_lotAmt = {};
    for (const char* n : {"pcs", "meter", "amt", "fold", "rate_cont"}) setNumber(S(n), {});
    for (const char* n : {"desa", "desb", "goodsdtl", "ratedesa"}) setText(S(n), {});
    if (txt* d = box(S("psdt"))) d->setValue(QDate());
    const HostLine cur = host() ? host()->lineDefaults() : HostLine();
    if (cur.product) product()->setSeleval(cur.product);
    // The product must be set before this refill, and the marka can be selected after it, because
    // the list holds one product's markas.
    list(S("markalst"))->onInitproc();
    if (cur.party2) list(S("invRECmas"))->setSeleval(cur.party2);
    if (cur.marka && !m_lotLine) list(S("markalst"))->setSeleval(cur.marka);
}

// Fills the form from the stored row and remembers what that row had taken, so that its own pieces
// can be counted back in later tests.
void invshowgdprdadd::loadLine()
{
    const QString name = S("gdline") + uniq();
    ResultSet* r = storedLine(name);
    if (!r) return;
    // The line tables differ in their columns, so a box whose column is missing is left alone.
    const auto num = [&](const char* b, const char* col) {
        if (r->hasColumn(S(col))) setNumber(S(b), r->num(S(col)));
    };
    const auto str = [&](const char* b, const char* col) {
        if (r->hasColumn(S(col))) setText(S(b), r->text(S(col)).trimmed());
    };
    m_recuid = m_oldrecuid = r->integer(S("uid_recuid"));
    // Zero and negative ids are brought to the one value that the other methods compare with.
    if (m_recuid <= 0) m_recuid = m_oldrecuid = kNoReceivedLine;
    m_oldpcs = r->num(S("pcs"));
    for (const char* n : {"pcs", "meter", "amt", "fold"}) num(n, n);
    str("baleno", "baleno");
    // lineColumns() writes the lot number box to lotno in either way of working on the ordinary
    // form; psno is read under cost-centre working.
    str("psno", costCentre() ? "psno" : "lotno");
    str("goodsdtl", "goodsdtl");
    str("desa", "desa");
    str("desb", "desb");
    if (txt* d = box(S("psdt")); d && r->hasColumn(S("psdt"))) d->setValue(c8tod(r->text(S("psdt")).trimmed()));
    product()->setSeleval(r->integer(S("id_mprd")));
    list(S("markalst"))->onInitproc();
    chooseIdOrNone(list(S("invRECmas")), r->integer(S("id_mas2")));
    list(S("markalst"))->setSeleval(r->integer(S("id_mmarka")));
    if (kind().rateContract) {
        num("rate_cont", "rate_cont");
        // The refill comes after product, party and marka are set, since it depends on the form's
        // choices; a refill after the selection would read the list anew.
        list(S("RateContList"))->onInitproc();
        list(S("RateContList"))->setSeleval(r->integer(S("id_mgdrate")));
        list(S("ContRacterList"))->setSeleval(r->integer(S("id_mcont")));
    }
    unUSE(name);
    // Cleared before the lots() test so that rows of a line loaded earlier cannot remain when this
    // line has none.
    m_storedPieces.clear();
    if (!lots()) return;
    Connection* c = db();
    const QString sql = QStringLiteral("SELECT eruid, uid_rptuid, eruid_rec, pcsno, pcs, meter, tpcount, mtrwt, lotno FROM %1 "
                                       "WHERE euid = %2 ORDER BY eruid")
                            .arg(family().invfll2, idText(euid()));
    // Values are taken by position, so the indexes 0 to 8 must follow the order of the columns in
    // the SELECT above.
    if (c->forEachRow(sql, [&](const RawRow& w) {
            IssuedPiece p;
            p.eruid = w.integer(0);
            p.rptuid = w.integer(1);
            // The received piece, pieces and meters are kept twice: one copy can change with
            // editing, the old copy records what was stored.
            p.eruidRec = p.oldEruid = w.integer(2);
            p.pcsno = w.decimal(3);
            p.pcs = p.oldPcs = w.decimal(4);
            p.meter = p.oldMeter = w.decimal(5);
            p.tpcount = w.decimal(6);
            p.mtrwt = w.decimal(7);
            p.lotno = QString::fromUtf8(w.bytes(8)).trimmed();
            m_storedPieces << p;
        }) < 0)
        msg::serverError(c->lastError());
}

// Fits the controls to the kind of voucher and the settings, then fills the pending list.
void invshowgdprdadd::showForSubtype()
{
    showControl(S("stcList"), false);
    for (const char* n : {"RateContList", "rate_cont", "ratedesa", "ContRacterList"}) showControl(S(n), kind().rateContract);
    showControl(S("markalst"), markaShown());
    m_pcsdtl->setVisible(lots());
    m_pcsdtl->setEnabled(lots());
    const bool cc = costCentre();
    if (m_lotLine) {
        // Field names, headings and widths are matched by position. Under cost-centre working
        // there are eight of each, otherwise seven; a column added to one list needs its place in
        // the other two.
        m_due->setColumns(cc ? QStringList{S("no"), S("dt"), S("baleno"), S("prdname"), S("pcs"), S("pcsdue"), S("markaname"), S("tik")}
                             : QStringList{S("no"), S("dt"), S("baleno"), S("prdname"), S("pcs"), S("pcsdue"), S("tik")},
                          cc ? S("Ref.No,Date ,Lot.No.,Product/Quality,PCS/Than, Bal.,Marka,#") : S("Ref.No,Date ,Lot.No.,Product/Quality,PCS/Than, Bal.,#"),
                          cc ? S("90,70,80,200,90,90,100,10") : S("90,70,80,200,90,90,10"));
        reloadPending();
        return;
    }
    // Ten columns under cost-centre working and nine without. The amount column must stay, because
    // marked() reads the lot's amount from the ticked row.
    m_due->setColumns(cc ? QStringList{S("no"), S("dt"), S("baleno"), S("lotno"), S("prdname"), S("pcs"), S("pcsdue"), S("markaname"), S("tik"), S("amt")}
                         : QStringList{S("no"), S("dt"), S("baleno"), S("lotno"), S("prdname"), S("pcs"), S("pcsdue"), S("tik"), S("amt")},
                      cc ? S("Ref.No,Date ,Bale.No.,Lot No,Product/Quality,PCS/Than, Bal.,Marka,#,Amount")
                         : S("Ref.No,Date ,Bale No,Lot.No.,Product/Quality,PCS/Than, Bal.,#,Amount"),
                      cc ? S("70,62,70,60,170,64,56,110,16,80") : S("70,62,70,60,200,64,56,16,90"));
    reloadPending();
}

// Reads the received lines that can still be drawn on, from the party, product and marka now
// chosen. Called whenever one of these changes the selection, and after a line is finished on the
// ordinary form.
void invshowgdprdadd::reloadPending()
{
    PendingReceived q;
    q.party = lookupId(list(S("invRECmas")));
    q.product = lookupId(product());
    q.marka = lookupId(list(S("markalst")));
    // An edit names the received line it already draws on and the pieces it took; a new line has
    // neither.
    q.storedLine = addMode() ? kNoReceivedLine : m_oldrecuid;
    q.storedPcs = addMode() ? Decimal() : m_oldpcs;
    q.costCentre = costCentre();
    q.lots = lots();
    q.lotLine = m_lotLine;
    if (m_lotLine) {
        const QDate start = setting(S("STKSTRTDT")).toDate();
        // A missing or invalid start date leaves the text empty.
        q.stockStart = start.isValid() ? dtos(start) : QString();
    }
    // The closure holds its own copy of q, so it remains usable after this method has returned.
    m_due->build([q](const QString& cursor, QString* statement) { return loadPendingReceived(cursor, q, statement); },
                 addMode() ? 0 : m_oldrecuid);
    // Rows count from 1 and 0 means none ticked. m_rptuid later goes into the empty piece rows
    // made by buildScratch().
    if (const int row = m_due->tickedRow()) m_rptuid = rs(PcsDueList::kCursor)->valueAt(row, S("rptuid")).toLongLong();
}

void invshowgdprdadd::productChosen()
{
    // The markas are those of the chosen product wherever the list is shown.
    if (markaShown()) list(S("markalst"))->onInitproc();
    // Under cost-centre working the pending list waits for the marka, whose onLeave reloads it;
    // without it the product settles the choice.
    if (!costCentre()) reloadPending();
    // Done after the marka refill, since the rate query looks at the marka too.
    if (dropdownlst* r = list(S("RateContList"))) r->onInitproc();
}

// Copies the chosen contract into the rate box and builds its description. A row named Dyeing at
// 12.5 gives "For Process/Job Work : Dyeing,12.50," followed by the date.
void invshowgdprdadd::rateLeft()
{
    dropdownlst* d = list(S("RateContList"));
    // With no contract chosen, the rate and description stay as they are.
    if (lookupId(d) == 0) return;
    const Decimal rate = decimalOf(listValue(d, S("rate")));
    setNumber(S("rate_cont"), rate);
    setText(S("ratedesa"), S("For Process/Job Work : ") + listValue(d, S("name")).toString().trimmed() + u',' + rate.rounded(2).toString(2) + u',' +
                               listValue(d, S("dt")).toString().trimmed());
}

// Gives the pieces still free on the ticked received line, or zero with none ticked. In an edit
// the line's own stored pieces count as free while the same received line stays ticked: 100
// received, 60 issued and 20 of those by this line leave 100 - 60 + 20 = 60.
Decimal invshowgdprdadd::markedBalance() const
{
    Decimal pcs, pcsr;
    const qint64 line = m_due->tickedLine(&pcs, &pcsr);
    if (line == 0) return {};
    return pcs - pcsr + (!addMode() && line == m_oldrecuid ? m_oldpcs : Decimal());
}

// Takes over the ticked received line: its id, balance, meter and numbers go into the form.
void invshowgdprdadd::marked(qint64 euid, bool ticked)
{
    if (!ticked) {
        // Unticking drops the link to the received line but leaves the figures in the boxes.
        m_recuid = kNoReceivedLine;
        return;
    }
    m_recuid = euid;
    ResultSet* r = rs(PcsDueList::kCursor);
    const int row = m_due->tickedRow();
    if (!r || row == 0) return;
    // Needed before piece details are opened, as buildScratch() stamps it on the empty rows.
    m_rptuid = r->valueAt(row, S("rptuid")).toLongLong();
    if (m_lotLine) {
        // The received line read afresh: its due pieces and its meter.
        Connection* c = db();
        const QString sql = QStringLiteral("SELECT pcs - pcsr, meter FROM %1 WHERE euid = %2")
                                .arg(family().chfll.isEmpty() ? S("tpurl") : family().chfll, idText(euid));
        if (c->forEachRow(sql, [&](const RawRow& w) {
                setNumber(S("pcs"), w.decimal(0));
                setNumber(S("meter"), w.decimal(1));
            }) < 0)
            msg::serverError(c->lastError());
        setText(S("baleno"), r->valueAt(row, S("baleno")).toString().trimmed());
        return;
    }
    setNumber(S("pcs"), markedBalance());
    // The meter is not among the columns of the pending list, so it is read from the received line
    // itself.
    setNumber(S("meter"), decimalOf(db()->scalar(QStringLiteral("SELECT meter FROM tpurl WHERE euid = %1").arg(idText(euid)))));
    setText(S("baleno"), r->valueAt(row, S("baleno")).toString().trimmed());
    setText(S("psno"), r->valueAt(row, S("lotno")).toString().trimmed());
    // The whole lot's pieces and amount are remembered so that shareAmount() can work out the
    // share again each time the pieces box is left.
    m_lotPcs = decimalOf(r->valueAt(row, S("pcs")));
    m_lotAmt = decimalOf(r->valueAt(row, S("amt")));
    shareAmount();
}

void invshowgdprdadd::shareAmount()
{
    // The picked pieces' share of the received lot's amount.
    if (m_lotLine || m_recuid == kNoReceivedLine || !m_lotPcs.isPositive()) return;
    // With a lot of 40 pieces worth 1000, picking 10 gives 1000 * 10 / 40 = 250.00. Multiplying
    // first leaves the division to the last step, and the test above keeps the divisor positive.
    setNumber(S("amt"), (m_lotAmt * number(S("pcs")) / m_lotPcs).rounded(2));
}

// ---- Piece details --------------------------------------------------------------------------

void invshowgdprdadd::buildScratch()
{
    // These column names are the contract with scratchRows(), which reads the rows back by name; a
    // renamed column must change in both places.
    local::create(kScratch, {{S("eruid"), Kind::Integer, 10, 0},     {S("uid"), Kind::Integer, 10, 0},      {S("euid"), Kind::Integer, 10, 0},
                             {S("id_mmarka"), Kind::Integer, 10, 0}, {S("id_mprd"), Kind::Integer, 10, 0},  {S("id_mascr"), Kind::Integer, 10, 0},
                             {S("id_mbook"), Kind::Integer, 10, 0},  {S("lotno"), Kind::Text, 20, 0},       {S("pcs"), Kind::Number, 12, 2},
                             {S("meter"), Kind::Number, 14, 2},      {S("pcsno"), Kind::Number, 10, 0},     {S("tpcount"), Kind::Number, 10, 0},
                             {S("mtrwt"), Kind::Number, 12, 2},      {S("uid_rptuid"), Kind::Integer, 10, 0}, {S("eruid_rec"), Kind::Integer, 10, 0},
                             {S("old_eruid"), Kind::Integer, 10, 0}, {S("old_pcs"), Kind::Number, 12, 2},
                             {S("old_meter"), Kind::Number, 14, 2}});
    ResultSet* t = rs(kScratch);
    // The empty rows below start with the lot number taken from the baleno box.
    const QString lot = tin(Decimal::fromString(text(S("baleno")).trimmed()));
    // The stored rows stay only while the line keeps its received line.
    if (!addMode() && m_recuid == m_oldrecuid)
        for (const IssuedPiece& p : m_storedPieces)
            t->append({{S("eruid"), p.eruid}, {S("uid"), invuid()}, {S("euid"), euid()}, {S("lotno"), p.lotno},
                       {S("pcs"), QVariant::fromValue(p.pcs)}, {S("meter"), QVariant::fromValue(p.meter)}, {S("pcsno"), QVariant::fromValue(p.pcsno)},
                       {S("tpcount"), QVariant::fromValue(p.tpcount)}, {S("mtrwt"), QVariant::fromValue(p.mtrwt)}, {S("uid_rptuid"), p.rptuid},
                       {S("eruid_rec"), p.eruidRec}, {S("old_eruid"), p.oldEruid}, {S("old_pcs"), QVariant::fromValue(p.oldPcs)},
                       {S("old_meter"), QVariant::fromValue(p.oldMeter)}});
    while (t->rowCount() < 200) t->append({{S("eruid"), -99}, {S("lotno"), lot}, {S("uid_rptuid"), m_rptuid}});
    // Marks the scratch as built and for which received line, so pieceDetails() can tell whether
    // it may be used again.
    m_scratch = true;
    m_scratchFor = m_recuid;
}

// Turns the scratch rows back into pieces. Every row is returned, including the untouched ones
// that pad the table to 200, so callers must do their own sorting out.
QVector<IssuedPiece> invshowgdprdadd::scratchRows() const
{
    QVector<IssuedPiece> out;
    ResultSet* t = rs(kScratch);
    // Rows are numbered from 1; a scratch cursor that is not open gives an empty result.
    for (int i = 1; t && i <= t->rowCount(); ++i) {
        IssuedPiece p;
        p.eruid = t->valueAt(i, S("eruid")).toLongLong();
        p.oldEruid = t->valueAt(i, S("old_eruid")).toLongLong();
        p.oldPcs = decimalOf(t->valueAt(i, S("old_pcs")));
        p.oldMeter = decimalOf(t->valueAt(i, S("old_meter")));
        p.rptuid = t->valueAt(i, S("uid_rptuid")).toLongLong();
        p.eruidRec = t->valueAt(i, S("eruid_rec")).toLongLong();
        p.pcsno = decimalOf(t->valueAt(i, S("pcsno")));
        p.pcs = decimalOf(t->valueAt(i, S("pcs")));
        p.meter = decimalOf(t->valueAt(i, S("meter")));
        p.tpcount = decimalOf(t->valueAt(i, S("tpcount")));
        p.mtrwt = decimalOf(t->valueAt(i, S("mtrwt")));
        p.lotno = t->valueAt(i, S("lotno")).toString().trimmed();
        out << p;
    }
    return out;
}

// Brings the pieces and meter boxes into line with the piece rows, replacing whatever was typed
// there.
void invshowgdprdadd::piecesFromScratch()
{
    if (m_lotLine) {
        // The line's meter is that of the rows its save keeps.
        const PieceTotals kept = keptPieces(scratchRows());
        setNumber(S("pcs"), kept.pcs);
        setNumber(S("meter"), kept.meter);
        return;
    }
    Decimal pcs, meter;
    for (const IssuedPiece& p : scratchRows()) {
        // A row without meters does not count as pieces. Rows of 1 piece with 20 m, 1 with 0 m and
        // 1 with 30.5 m give 2 pieces and 50.50 m.
        if (!p.meter.isZero()) pcs += p.pcs;
        meter += p.meter;
    }
    setNumber(S("pcs"), pcs);
    setNumber(S("meter"), meter);
}

// Opens the piece rows of the ticked lot, then takes their totals and checks them. Save is enabled
// or disabled by the outcome, so correcting the rows here is what releases it again.
void invshowgdprdadd::pieceDetails()
{
    // Pressed where the keys stand (Enter on the button), not by its access key from another box.
    const bool byKeys = m_pcsdtl->hasFocus();
    if (m_due->tickedRow() == 0) {
        msg::show({S("Please select A Lot"), msg::kError, msg::Icon::Error});
        m_due->setFocus();
        return;
    }
    // Rows entered earlier are kept when the details are opened again for the same received line;
    // another line gets a fresh table.
    if (!m_scratch || m_scratchFor != m_recuid) buildScratch();
    // The opened screen takes no arguments in the call, so the choices are placed in the shared
    // hand-over record before it runs.
    HandOver& h = handover();
    h.id_mmarka21 = lookupId(list(S("markalst")));
    h.id_mprd21 = lookupId(product());
    h.id_mas21 = lookupId(list(S("invRECmas")));
    h.bksub21 = subtype();
    h.addmode21 = addMode();
    h.old_recuid = m_oldrecuid;
    runScreen(kLotIssue);
    // The totals are refreshed before the checks, so the boxes show the entered rows even when
    // faults are found.
    piecesFromScratch();
    QStringList faults;
    QString error;
    if (!pieceFaults(db(), receivedPieces(), scratchRows(), false, &faults, &error)) {
        msg::serverError(error);
        // A check that could not be carried out blocks Save just as a found fault does.
        saveButton()->setEnabled(false);
        return;
    }
    saveButton()->setEnabled(faults.isEmpty());
    if (!faults.isEmpty()) msg::show({faults.join(u'\n'), msg::kError, msg::Icon::Error});
    // A clean run taken from the keys goes on to Save; the piece details are not opened again.
    else if (byKeys) saveButton()->setFocus(Qt::TabFocusReason);
}

// ---- Save -----------------------------------------------------------------------------------

QVector<SaveCheck> invshowgdprdadd::saveChecks()
{
    QVector<SaveCheck> c;
    // Stands first because it does more than test: under lot-wise working it rewrites the pieces
    // box from the piece rows, and the balance check below compares that box. Without built piece
    // rows it refuses the save.
    c.push_back({[this] {
                     if (!lots() && !m_lotLine) return false;
                     if (!m_scratch) return true;
                     piecesFromScratch();
                     return false;
                 },
                 fixed("PCS No Detail Not feeded"), msg::kError, msg::Icon::Error, m_pcsdtl});
    c.push_back({[this] { return balanceTested() && m_due->tickedRow() == 0; }, fixed("Please select A Lot"), msg::kError, msg::Icon::Error, m_due});
    // With a balance of 60, 60 pieces pass and 61 are refused. An edit has its own stored pieces
    // included in that balance.
    c.push_back({[this] { return balanceTested() && number(S("pcs")) > markedBalance(); },
                 fixed(kDespatchOverIssue), msg::kError, msg::Icon::Error, box(S("pcs"))});
    const SaveCheck party{[this] { return listId(list(S("invRECmas"))) == 0; }, fixed("Error in Party name"), msg::kError, msg::Icon::Error,
                          list(S("invRECmas"))};
    const SaveCheck prd{[this] { return listId(product()) == 0; }, fixed("Error in Product name"), msg::kError, msg::Icon::Error, product()};
    // The lot-wise line asks for the product first.
    c.push_back(m_lotLine ? prd : party);
    c.push_back(m_lotLine ? party : prd);
    c.push_back({[this] { return markaRequired() && listId(list(S("markalst"))) == 0; }, fixed("Error in Marka List"), msg::kError,
                 msg::Icon::Error, list(S("markalst"))});
    return c;
}

// Gives the value for one column name, so the lists at the top can be kept as plain data. A name
// without a case here ends at the final 0, so a column added to those lists needs its own branch.
QVariant invshowgdprdadd::columnValue(const QString& col) const
{
    const QString table = family().invfll;
    // Rounds a box to the decimals the catalogue holds for that column, or 2 if the column is not
    // found: 12.5 becomes 12.50. Inside this function box is the field's name and hides the
    // method.
    const auto n = [&](const char* box) {
        const CatField* f = Catalogue::instance().field(table, col);
        const int dec = f ? f->dec : 2;
        return QVariant(number(S(box)).rounded(dec).toString(dec));
    };
    const bool pgd = kind().rateContract;
    if (col == u"id_mbook") return bookId();
    if (col == u"id_mbrnch") return ctx().branchcode.trimmed().toLongLong();
    if (col == u"date") return headerDate();
    // These are copied from the voucher header. A missing or null value becomes empty text for bn
    // and cscr and 0 for the ids.
    if (col == u"bn" || col == u"id_mas" || col == u"cscr" || col == u"id_magt" || col == u"id_munit") {
        const QVariant v = m_head.value(col);
        return v.isValid() && !v.isNull() ? v : QVariant(col == u"bn" || col == u"cscr" ? QVariant(QString()) : QVariant(0));
    }
    if (col == u"id_mprd") return listId(product());
    if (col == u"id_mgrp") return listValue(product(), S("id_mgrp")).toLongLong();
    if (col == u"id_mas2") return listId(list(S("invRECmas")));
    // A hidden marka list is not read; the column gets 0.
    if (col == u"id_mmarka") return markaShown() ? listId(list(S("markalst"))) : 0;
    if (col == u"pcs" || col == u"meter" || col == u"fold" || col == u"amt") return n(col.toLatin1().constData());
    if (col == u"baleno") return text(S("baleno")).trimmed();
    // Both columns come from the one lot number box, which lets loadLine() read back whichever
    // suits the way of working.
    if (col == u"psno" || col == u"lotno") return text(S("psno")).trimmed();
    if (col == u"desa" || col == u"desb") return text(col);
    if (col == u"goodsdtl") return text(S("goodsdtl")).trimmed();
    if (col == u"psdt") {
        // An empty or invalid date is written as empty text.
        const QDate d = box(S("psdt"))->value().toDate();
        return d.isValid() ? dtos(d) : QString();
    }
    // The row ticked now takes precedence; with none ticked the line keeps the received line it
    // had.
    if (col == u"uid_recuid") return m_due->tickedRow() ? m_due->tickedLine() : m_recuid;
    // pgd follows the rateContract rule, so kinds without a contract write zero rather than a
    // hidden box's content.
    if (col == u"rate_cont") return pgd ? n("rate_cont") : QVariant(S("0"));
    if (col == u"id_mgdrate") return pgd ? listId(list(S("RateContList"))) : 0;
    if (col == u"id_mcont") return pgd ? listId(list(S("ContRacterList"))) : 0;
    return 0;   // id_mchart, id_mclr
}

// Chooses the columns to write by mode, subtype and cost-centre working, and fetches each value
// through columnValue().
void invshowgdprdadd::lineColumns(LineColumns& cols)
{
    if (m_lotLine) {
        for (const QString& col : addMode() ? kLotInsert : kLotEdit) cols.put(col, columnValue(col));
        return;
    }
    const bool cc = costCentre();
    const QString sub = subtype();
    // The order of the tests matters: cost-centre working sends POP to kEditMarka before its own
    // case is reached.
    const QStringList& names = addMode()                               ? kInsertCols
                               : (sub == u"PGU" || cc)                 ? kEditMarka
                               : sub == u"POP"                         ? kEditOpening
                                                                       : kEditPlain;
    // Both modes: the marka under cost-centre working, the amount, lot number, reference and
    // (goods despatches) the contractor.
    QStringList all = names;
    if (cc) all << S("id_mmarka");
    all << S("amt") << S("lotno") << S("goodsdtl") << S("psdt");
    if (kind().rateContract) all << S("id_mcont");
    // The additions overlap with the chosen list, and a column should be put once. A PGD edit
    // without cost centres starts with 13 names; of the five added, lotno is already there, which
    // leaves 17.
    all.removeDuplicates();
    for (const QString& col : std::as_const(all)) cols.put(col, columnValue(col));
}

// Gathers everything the received side needs to know about this line and passes it to
// takeDespatchPieces(). A false result carries the error text back to the caller.
bool invshowgdprdadd::saveExtras(Connection*, QString* error)
{
    DespatchTake t;
    t.receivedLines = family().chfll.isEmpty() ? S("tpurl") : family().chfll;
    // The piece tables are named just under lot-wise working; otherwise the texts stay empty.
    t.receivedPieces = lots() ? receivedPieces() : QString();
    t.pieceTable = lots() ? family().invfll2 : QString();
    t.headerTable = family().invflh;
    t.uid = invuid();
    t.euid = euid();
    t.book = bookId();
    t.addMode = addMode();
    t.takesPieces = kind().takesPieces;
    t.balanceTest = balanceTested();
    // Taken through columnValue() so that the take and the written row name the same received
    // line.
    t.line = columnValue(S("uid_recuid")).toLongLong();
    // The former received line and its pieces go along with the new ones, since an edit may change
    // either.
    t.storedLine = m_oldrecuid;
    t.pcs = number(S("pcs"));
    t.storedPcs = m_oldpcs;
    t.party2 = listId(list(S("invRECmas")));
    t.marka = listId(list(S("markalst")));
    t.product = listId(product());
    t.lots = lots();
    if (t.lots) {
        t.pieces = scratchRows();
        // The ids loaded with the line travel beside the current rows, as the two sets can differ
        // after editing.
        for (const IssuedPiece& p : m_storedPieces) t.storedRows << p.eruid;
    }
    const SalesResult r = takeDespatchPieces(t);
    // An over-issue is remembered here for showRefusal(); any other outcome clears the title.
    m_refusalTitle = r.refusal == IssueRefusal::OverIssue ? msg::kError : QString();
    if (!r.ok) *error = r.error;
    return r.ok;
}

// Shows an over-issue in its own box and returns to the pieces. Returning false leaves any other
// error to the caller.
bool invshowgdprdadd::showRefusal(const QString& error)
{
    if (m_refusalTitle.isEmpty()) return false;
    msg::show({error, m_refusalTitle, msg::Icon::Error});
    // The title serves one message; left set, it could be applied to a later error.
    m_refusalTitle.clear();
    box(S("pcs"))->setFocus();
    return true;
}

void invshowgdprdadd::prepareNextLine()
{
    // A new line starts from its own defaults: nothing of the line before but its product,
    // party and marka.
    m_recuid = m_oldrecuid = kNoReceivedLine;
    m_lotPcs = m_lotAmt = {};
    // The boxes are tested first because the configuration handed to the constructor may lack some
    // of them.
    for (const char* n : {"pcs", "meter", "amt", "fold", "rate_cont"})
        if (box(S(n))) setNumber(S(n), {});
    for (const char* n : {"baleno", "psno", "desa", "desb", "goodsdtl", "ratedesa"})
        if (box(S(n))) setText(S(n), {});
    if (txt* d = box(S("psdt"))) d->setValue(QDate());
    unUSE(kScratch);
    // The next line must build its own piece rows: under lot-wise working the save is refused
    // until piece details have been opened again.
    m_scratch = false;
    m_scratchFor = 0;
    // The lot-wise line keeps its list as it was; the other lines' list comes unmarked.
    if (!m_lotLine) reloadPending();
    product()->setFocus();
}

// ---- Registration ---------------------------------------------------------------------------

void registerInvshowgdprdadd()
{
    // The factory returns null when Load() fails, and the unique_ptr destroys the half-prepared
    // dialog.
    registerScreen(S("forms\\inv\\invshowgdprdadd"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invshowgdprdadd>();
        if (!s->Load()) return nullptr;
        return s;
    });
}
