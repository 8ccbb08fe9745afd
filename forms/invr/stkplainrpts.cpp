/*
 * Runs the grey and job-work stock screens, each taking its names, titles and switches from a row
 * of kTables. A summary screen checks its inputs, fills a SummaryQuery through baseQuery, has
 * fetch run the engine, and lays out the rows after start has set up the page head. The ledger
 * follows the same path with its own query and buildLedger. Each run must test the date range
 * itself, because the shared options clear the base screen's message.
 */
#include "stkplainrpts.h"
#include "analysisframe.h"
#include "connection.h"
#include "context.h"
#include "costledgerreport.h"
#include "daterange.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "msg.h"
#include "runwriter.h"
#include "screens.h"
#include "stockledger.h"
#include "stockterms.h"
#include <QCheckBox>
#include <QSignalBlocker>
#include <QDialog>

using costrpt::num;

// Screens hold a reference to their row, which stays valid because kTables has static storage. The
// summary, all and ledger names go into the screen's options and also end its registration key, so
// changing one changes both.
struct StockTable {
    PlainStock stock;
    const char* summary;
    const char* summaryCaption;
    const char* all;
    const char* allCaption;
    const char* ledger;
    const char* ledgerCaption;
    const char* qualityTitle;
    const char* partyTitle;
    const char* allTitle;
    const char* ledgerTitle;
    bool redyeing;          // the "Redyeing" tick
    bool branchwise;        // the scope's branch narrows the summaries
    bool bareTotals;        // a party whose rows are all skipped still gets its "Party Total"
};

namespace {

// Grey must stay first and job work second, because tableOf picks by position. The initialisers
// are positional too: swapping two neighbouring strings still compiles and puts a title on the
// wrong report.
const StockTable kTables[] = {
    {PlainStock::Grey, "stkgreysummary", "Stock Summary (Grey)", "stkgreysummaryall", "Stock Summary Party Wise All Quality (Grey)",
     "stkgreylgr", "Stock Ledger (Grey)", "Grey Stock Summary for Quality : ", "Grey Stock Summary for Party : ",
     "Grey Stock Summary Party Wise All Quality", "Grey Stock Ledger Quality : ", false, true, false},
    {PlainStock::Job, "stkjobsummary", "Stock Summary (Job Work)", "stkjobsummaryall", "Stock Summary Party Wise All Quality (Job Work)",
     "stkjoblgr", "Stock Ledger (Job Work)", "Job Work Stock Summary for Quality : ", "Job Work Stock Summary for Party : ",
     "Job Work Stock Summary Party Wise All Quality", "Job Work Stock Ledger Quality : ", true, false, true},
};

const StockTable& tableOf(PlainStock s) { return kTables[s == PlainStock::Grey ? 0 : 1]; }
QString L(const char* s) { return QString::fromLatin1(s); }

// Gives null when the row has no such tick, so callers must test the pointer. The screen passes
// its own addRow in as `add`.
QCheckBox* redyeingTick(ReportScreen* s, const StockTable& t, const std::function<void(const QString&, QWidget*)>& add)
{
    if (!t.redyeing) return nullptr;
    auto* c = new QCheckBox(QStringLiteral("Redyeing"), s);
    c->setObjectName(QStringLiteral("chkredyeing"));
    add(QString(), c);
    return c;
}

// Fills what both summary screens share and leaves `by`, and the product and party where they
// apply, to the caller. A null `redye` counts as unticked. The branch is set only if the table row
// allows it and the context is branchwise; otherwise the query keeps its default.
SummaryQuery baseQuery(const StockTable& t, const ReportScreen& s, const QCheckBox* redye)
{
    SummaryQuery q;
    q.stock = t.stock;
    q.start = stockterms::startDate(QStringLiteral("STKSTRTDT"));
    q.from = dtos(s.fromDate());
    q.to = dtos(s.toDate());
    if (t.branchwise && ctx().rpt_branchwise == 1) q.branch = ctx().rpt_branchcode;
    q.unit = ctx().UnitFilter;
    q.redyeing = redye && redye->isChecked() ? 1 : 0;
    return q;
}

bool fetch(const SummaryQuery& q, SummaryResult* out)
{
    *out = buildStockSummary(Connection::get(ctx().compcn), q);
    if (!out->ok) msg::serverError(out->error);
    return out->ok;
}

// The four figures of a row as cells, and as what the totals add.
QVariantList figures(const SummaryRow& r) { return {num(r.opn), num(r.in), num(r.out), num(r.balance())}; }
// The four figures are appended, so `cells` must hold exactly the columns left of OP. BAL. The
// last list feeds the totals and must keep the order opening, in, out, balance that totalCells
// reads by index.
RunRow runRow(QStringList keys, QVariantList cells, const SummaryRow& r)
{
    cells << figures(r);
    return RunRow{std::move(keys), std::move(cells), {}, {r.opn, r.in, r.out, r.balance()}};
}
// A total row: the label, `blanks` empty cells, the sums.
QVariantList totalCells(const QString& label, int blanks, const RunTotals& t)
{
    // The blanks pad the label out to the first figure column: PARTY and CITY need one, giving 1 +
    // 1 + 4 = 6 cells; QUALITY alone needs none, giving 5.
    QVariantList l{label};
    for (int i = 0; i < blanks; ++i) l << QString();
    for (int i = 0; i < 4; ++i) l << num(t.sums.value(i));
    return l;
}

} // namespace

namespace plainstk {

ReportScreen::Options options(const QString& name, const QString& caption)
{
    ReportScreen::Options o = analysis::screenOptions(name, caption);
    o.printButton = false;
    o.rangeMessage.clear();     // tested by the screen, after its own choice
    o.emptyMessage = kPlainEmpty;
    o.emptyTitle = QStringLiteral("ZAV");
    return o;
}

// CustomizeWindowHint drops the default title-bar buttons and the title hint alone brings none
// back. Call it before the dialog is shown, since setWindowFlags hides a visible widget.
void noCloseBox(QDialog* d) { d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); }

dropdownlst* qualityLookup(QWidget* parent)
{
    return entryLookup(parent, QStringLiteral("prdstklst"), QStringLiteral("plainstk_prd"), QStringLiteral("SELECT name, id FROM mprd ORDER BY name, id"));
}
dropdownlst* partyLookup(QWidget* parent)
{
    return entryLookup(parent, QStringLiteral("masList"), QStringLiteral("plainstk_mas"), QStringLiteral("SELECT name, city, id FROM mas ORDER BY name, id"),
                       QString(), 2, QStringLiteral("200,120"));
}

// True means stop, with the message already shown. Equal dates pass, so a one-day report is
// allowed.
bool rangeRefused(ReportScreen* s)
{
    if (s->fromDate() <= s->toDate()) return false;
    msg::error(kInvalidRange, QStringLiteral("ZAV::Error"));
    s->dateRange()->focusFrom();
    return true;
}

void start(xmlobj& rep, const QStringList& headings, const QList<int>& widths, const QString& title, const QString& title1,
           const QString& title2)
{
    rep.nocolums = int(headings.size());
    rep.colhdngrows = 1;
    rep.pgorient = QStringLiteral("Portrait");
    rep.pagelmt = 52;
    rep.pg_varclear();
    for (int i = 0; i < headings.size(); ++i) {
        // Column numbers in colidx run from 1 while colhdng1 is filled from 0. A heading without a
        // width of its own gets 70.
        rep.colidx.append({QString::number(i + 1), QString::number(widths.value(i, 70))});
        rep.colhdng1[i] = headings[i];
    }
    rep.hdng = title;
    rep.hdng1 = title1;
    rep.hdng2 = title2;
    rep.pg_head();
}

} // namespace plainstk

using namespace plainstk;

// The base class is built before m_table is set, so its options call tableOf instead of reading
// the member.
PlainStockSummary::PlainStockSummary(PlainStock stock, QWidget* parent)
    : ReportScreen(options(L(tableOf(stock).summary), L(tableOf(stock).summaryCaption)), parent), m_table(tableOf(stock))
{
    noCloseBox(this);
    m_quality = qualityLookup(this);
    m_qualityWise = addTickedLookup(QStringLiteral("chkqltwise"), QStringLiteral("Quality Wise"), m_quality);
    m_party = partyLookup(this);
    m_partyWise = addTickedLookup(QStringLiteral("chkpartywise"), QStringLiteral("Party Wise"), m_party);
    m_redyeing = redyeingTick(this, m_table, [this](const QString& c, QWidget* w) { addRow(c, w); });
    // Ticking one unticks the other.
    connect(m_qualityWise, &QCheckBox::toggled, this, [this](bool on) {
        // Only ticking acts, so the untick this causes does not bounce back. Both boxes can
        // therefore end up off, which run tests for.
        if (on) m_partyWise->setChecked(false);
    });
    connect(m_partyWise, &QCheckBox::toggled, this, [this](bool on) {
        if (on) m_qualityWise->setChecked(false);
    });
    {
        // Ticked as the screen opens, without taking the focus there.
        const QSignalBlocker quiet(m_qualityWise);
        m_qualityWise->setChecked(true);
    }
    // With the tick's signals blocked, no slot connected to it has run, so the list is enabled by
    // hand.
    m_quality->setEnabled(true);
    chooseFirst(m_quality);
    chooseFirst(m_party);
}

// The tick is tested before the dates, so with both wrong the user sees the tick message first.
// The view flag is ignored, as there is no print button.
ReportScreen::Outcome PlainStockSummary::run(bool)
{
    const bool byQuality = m_qualityWise->isChecked();
    if (!byQuality && !m_partyWise->isChecked()) {
        msg::error(kSelectWise, QStringLiteral("ZAV::Error"));
        m_qualityWise->setFocus(Qt::OtherFocusReason);
        return Outcome::Failed;
    }
    if (rangeRefused(this)) return Outcome::Failed;
    SummaryQuery q = baseQuery(m_table, *this, m_redyeing);
    // The grouping is the opposite of the tick: one chosen quality is listed by party, one chosen
    // party by quality. Both ids are filled either way.
    q.by = byQuality ? SummaryBy::Party : SummaryBy::Quality;
    q.product = lookupId(m_quality);
    q.party = lookupId(m_party);
    SummaryResult res;
    if (!fetch(q, &res)) return Outcome::Failed;
    if (res.rows.empty()) return Outcome::Empty;

    const QString period = costrpt::period(fromDate(), toDate());
    if (byQuality)
        start(m_rep, {QStringLiteral("PARTY"), QStringLiteral("CITY"), QStringLiteral("OP. BAL "), QStringLiteral("IN"), QStringLiteral("OUT"), QStringLiteral("BALANCE")},
              {160, 80, 70, 70, 70, 70}, L(m_table.qualityTitle) + lookupValue(m_quality, QStringLiteral("name")).toString().trimmed(), period);
    else
        start(m_rep, {QStringLiteral("QUALITY"), QStringLiteral("OP. BAL "), QStringLiteral("IN"), QStringLiteral("OUT"), QStringLiteral("BALANCE")},
              {200, 70, 70, 70, 70}, L(m_table.partyTitle) + lookupValue(m_party, QStringLiteral("name")).toString().trimmed(), period);
    QVector<RunRow> rows;
    for (const SummaryRow& r : res.rows) {
        if (r.isZero()) continue;
        rows << (byQuality ? runRow({}, {r.masname, r.mascity}, r) : runRow({}, {r.prdname}, r));
    }
    RunReport def;
    def.grandTotal = [byQuality](const RunTotals& t) { return totalCells(QStringLiteral("Total"), byQuality ? 1 : 0, t); };
    // Every group all zero: the headings and a total line of zeros (the walker writes none for no rows).
    if (rows.isEmpty())
        costrpt::totalLines(m_rep, {{{1, QStringLiteral("Total")}}});
    else
        writeRuns(m_rep, def, rows);
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

// Depends on a party's rows standing together: a party that came back later in the list would get
// a second block and a second total.
void writePartyBlocks(xmlobj& rep, PlainStock stock, const std::vector<SummaryRow>& rows, const QString& period)
{
    const StockTable& table = tableOf(stock);
    start(rep,
          {QStringLiteral("PARTY"), QStringLiteral("QUALITY"), QStringLiteral("OP. BAL "), QStringLiteral("IN"), QStringLiteral("OUT"),
           QStringLiteral("BALANCE")},
          {150, 130, 60, 60, 60, 70}, L(table.allTitle), period);
    // Party by party: its written rows, then its total; a blank line before every block but the first.
    RunReport block;
    block.grandTotal = [](const RunTotals& t) { return totalCells(QStringLiteral("Party Total"), 1, t); };
    Decimal opn, in, out;
    bool first = true;
    // The outer loop has no step of its own; i moves to j, the first row of the next party. The
    // inner loop takes at least row i itself, so j ends past i.
    for (size_t i = 0; i < rows.size();) {
        size_t j = i;
        QVector<RunRow> written;
        for (; j < rows.size() && rows[j].party == rows[i].party; ++j) {
            const SummaryRow& r = rows[j];
            if (r.isZero()) continue;
            // The name goes on the first row written, not the first row read: if a party's first
            // quality is skipped as zero, its second one carries the name.
            written << runRow({}, {written.isEmpty() ? r.masname : QString(), r.prdname}, r);
            opn += r.opn;
            in += r.in;
            out += r.out;
        }
        i = j;
        // With nothing to show, a grey party is passed over before `first` is cleared, so it
        // leaves no blank line; a job-work party goes on to a lone total line.
        if (written.isEmpty() && !table.bareTotals) continue;
        if (!first) rep.newline();
        first = false;
        if (written.isEmpty())
            costrpt::totalLines(rep, {{{1, QStringLiteral("Party Total")}}});
        else
            writeRuns(rep, block, written);
    }
    // The balance comes from the three sums: 100 opening, 40 in and 30 out give 110. Column 2 is
    // QUALITY and gets no figure.
    costrpt::totalLines(rep, {{{1, QStringLiteral("Grand Total")}, {3, num(opn)}, {4, num(in)}, {5, num(out)}, {6, num(opn + in - out)}}});
}

PlainStockSummaryAll::PlainStockSummaryAll(PlainStock stock, QWidget* parent)
    : ReportScreen(options(L(tableOf(stock).all), L(tableOf(stock).allCaption)), parent), m_table(tableOf(stock))
{
    noCloseBox(this);
    m_redyeing = redyeingTick(this, m_table, [this](const QString& c, QWidget* w) { addRow(c, w); });
}

ReportScreen::Outcome PlainStockSummaryAll::run(bool)
{
    if (rangeRefused(this)) return Outcome::Failed;
    SummaryQuery q = baseQuery(m_table, *this, m_redyeing);
    q.by = SummaryBy::PartyQuality;
    q.allQualityBooks = m_table.stock == PlainStock::Grey;
    SummaryResult res;
    if (!fetch(q, &res)) return Outcome::Failed;
    if (res.rows.empty()) return Outcome::Empty;

    writePartyBlocks(m_rep, m_table.stock, res.rows, costrpt::period(fromDate(), toDate()));
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

PlainStockLedger::PlainStockLedger(PlainStock stock, QWidget* parent)
    : ReportScreen(options(L(tableOf(stock).ledger), L(tableOf(stock).ledgerCaption)), parent), m_table(tableOf(stock))
{
    noCloseBox(this);
    m_quality = qualityLookup(this);
    addRow(QStringLiteral("Quality"), m_quality);
    m_party = partyLookup(this);
    addRow(QStringLiteral("Party"), m_party);
    m_redyeing = redyeingTick(this, m_table, [this](const QString& c, QWidget* w) { addRow(c, w); });
    chooseFirst(m_quality);
    chooseFirst(m_party);
}

ReportScreen::Outcome PlainStockLedger::run(bool)
{
    if (rangeRefused(this)) return Outcome::Failed;
    // Filled here and not by baseQuery, since the ledger has its own query type. No branch is set,
    // so the table's branchwise switch has no effect on the ledger.
    LedgerQuery q;
    q.start = stockterms::startDate(QStringLiteral("STKSTRTDT"));
    q.from = dtos(fromDate());
    q.to = dtos(toDate());
    q.product = lookupId(m_quality);
    q.party = lookupId(m_party);
    q.bookUnit = ctx().UnitFilter;
    q.redyeing = m_redyeing && m_redyeing->isChecked() ? 1 : 0;
    const LedgerResult res = buildLedger(Connection::get(ctx().compcn), m_table.stock == PlainStock::Grey ? LedgerKind::PlainGrey : LedgerKind::PlainJob, q);
    if (!res.ok) {
        msg::serverError(res.error);
        return Outcome::Failed;
    }
    if (res.rows.empty()) return Outcome::Empty;

    start(m_rep,
          {QStringLiteral("DATE"), QStringLiteral("REF.NO"), QStringLiteral("IN"), QStringLiteral("OUT"), QStringLiteral("BALANCE"),
           QStringLiteral("BALE NO")},
          {60, 80, 70, 70, 80, 80}, L(m_table.ledgerTitle) + lookupValue(m_quality, QStringLiteral("name")).toString().trimmed(),
          QStringLiteral("Party: ") + lookupValue(m_party, QStringLiteral("name")).toString().trimmed(), costrpt::period(fromDate(), toDate()));
    Decimal in, out;
    for (const LedgerRow& r : res.rows) {
        in += r.inpcs;
        out += r.outpcs;
        m_rep.writeLine({analysis::longDate(r.date), r.bn, num(r.inpcs), num(r.outpcs), num(r.bal), r.baleno});
    }
    // Only IN and OUT are totalled; each row's balance comes ready from the engine. Rows of 50 in,
    // 20 in and 30 out give 70 and 30.
    costrpt::totalLines(m_rep, {{{1, QStringLiteral("Total")}, {3, num(in)}, {4, num(out)}}});
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

void registerPlainStockScreens()
{
    for (const StockTable& t : kTables) {
        // The lambdas copy the enum value and build a screen only when called. The key joins
        // folder and name, as in forms\invr\stkgreysummary.
        const PlainStock s = t.stock;
        registerScreen(L("forms\\invr\\") + L(t.summary), [s] { return std::unique_ptr<QDialog>(new PlainStockSummary(s)); });
        registerScreen(L("forms\\invr\\") + L(t.all), [s] { return std::unique_ptr<QDialog>(new PlainStockSummaryAll(s)); });
        registerScreen(L("forms\\invr\\") + L(t.ledger), [s] { return std::unique_ptr<QDialog>(new PlainStockLedger(s)); });
    }
}
