/*
 * Builds the process stock reports: a ledger for one quality and party, two summaries and a
 * day-by-day flow register. A screen's run() checks the dates and choices, fills a query, hands it
 * to a builder on the company connection, and turns the rows into lines of the report member
 * m_rep, which showReport() then displays. Quantities carry a sign throughout: inward adds and
 * outward subtracts, and the sign is turned into a Dr or Cr mark when a line is written. A failed
 * query is reported and ends as Failed, while a query without rows ends as Empty. The screens
 * become reachable through the registration function at the end.
 */
#include "stkprocessrpts.h"
#include "analysisframe.h"
#include "booksets.h"
#include "connection.h"
#include "context.h"
#include "costledgerreport.h"
#include "daterange.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "runwriter.h"
#include "screens.h"
#include "sqltext.h"
#include "stkplainrpts.h"
#include "stockterms.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QHash>
#include <QSignalBlocker>
#include <algorithm>

using costrpt::num;

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

// The chosen option goes unchanged into the query's refin, so the order of these labels is part of
// its meaning and must not be altered alone.
const QStringList kFilters{S("All"), S("Without Redye/Refinish"), S("Only Redye/Refinish")};

// Callers set the meter figures to zero in the fetched rows before writing, so lines and totals
// agree; the meter columns themselves stay in place.
bool metersHidden() { return setting(S("STKMTRHIDE")).toBool(); }

QString shownName(dropdownlst* d) { return lookupValue(d, S("name")).toString().trimmed(); }

// The side of a balance: below zero the cloth lies with the party.
QString side(const Decimal& b, bool upper)
{
    // Texts of static storage: a long register's cells copy them without counting references.
    if (b.isNegative()) return upper ? QStringLiteral("DR") : QStringLiteral("Dr");
    // Exactly zero falls through both tests and gives an empty mark, so a settled balance shows
    // neither side.
    if (b.isPositive()) return upper ? QStringLiteral("CR") : QStringLiteral("Cr");
    return {};
}

// ---- the ledger's layouts -------------------------------------------------------------------

// A two-sided layout: where each side starts, what a debit line shows past its first four
// cells, where the balance and the totals go.
struct LedgerLayout {
    ProcessLayout layout;
    bool landscape, fitted;
    // Matched to the headings by position; a missing width is taken as 60.
    QList<int> widths;
    QStringList headings;
    // Counted from one, as the total lines count, while a line's cells count from zero. In the
    // Double layout 7 is the credit date, which is cell 6.
    int credit;             // first column of the credit side (0: one column)
    // Also decides what cell 4 holds: the plain bale number when set, the joined bale and lot text
    // when not.
    bool longDebit;         // the debit side's bale, lot, L.R., inward party and bill
    int totalsLabelCol;     // "Tot Without Bal"
};

const QString kBaleLot = S("BALE/\nLOT NO");

// The rows are found by their layout value, not by position, though the first one also serves as
// the fallback. The round brackets in QList<int>(15, 60) matter: they make fifteen widths of 60,
// where braces would make a list of two numbers.
const LedgerLayout kLayouts[] = {
    {ProcessLayout::Single, false, true, {60, 80, 70, 70, 80, 80, 80, 80, 80},
     {S("DATE"), S("REF.NO"), S("Dr. Stock"), S("Dr. Meter"), S("Cr. Stock"), S("Cr. Meter"), S("BALANCE"), S("BAL.Meter"), kBaleLot},
     0, false, 0},
    {ProcessLayout::Double, true, false, {60, 60, 80, 80, 60, 40, 60, 60, 80, 80, 60},
     {S("DATE"), S("REF.NO"), S("Debit. Stock"), S("Debit Meter"), kBaleLot, S("....."), S("DATE"), S("REF.NO"), S("Credit Stock"),
      S("Credit Meter"), kBaleLot},
     7, false, 11},
    {ProcessLayout::Long, true, true, QList<int>(15, 60),
     {S("DATE"), S("REF.NO"), S("Debit. Stock"), S("Debit. Meter"), S("BALE NO"), S("LOT NO"), S("LR.NO"), S("PARTY"), S("BN"), S("....."),
      S("DATE"), S("REF.NO"), S("Credit Stock"), S("Credit Meter"), kBaleLot},
     11, true, 8},
};

// Returns a reference into the static table, so the result stays valid for the life of the
// program. A value without a row gets the single column layout.
const LedgerLayout& layoutOf(ProcessLayout l)
{
    for (const LedgerLayout& r : kLayouts)
        if (r.layout == l) return r;
    return kLayouts[0];
}

// One side's rows by date, then reference as text.
std::vector<const LedgerRow*> sideRows(const std::vector<LedgerRow>& rows, bool debit)
{
    // The pointers lead into the caller's vector, which must neither change nor go away while the
    // result is in use.
    std::vector<const LedgerRow*> out;
    // Pieces decide the side. A row with both outward and inward pieces appears on both sides, and
    // one whose pieces on this side are zero is left out here and so out of this side's totals.
    for (const LedgerRow& r : rows)
        if ((debit ? r.outpcs : r.inpcs).isPositive()) out.push_back(&r);
    // Stable, so rows alike in date and reference keep the ledger's order. References compare as
    // text: "10" comes before "9".
    std::stable_sort(out.begin(), out.end(), [](const LedgerRow* a, const LedgerRow* b) {
        return a->date != b->date ? a->date < b->date : a->bn < b->bn;
    });
    return out;
}

} // namespace

// Writes the ledger in one of two ways. The single column layout prints a line per row with the
// running balance the row already carries; the two-sided layouts split the rows into debit and
// credit lists and print them next to each other, with the closing balance as a separate line
// below.
void writeProcessLedger(xmlobj& rep, const std::vector<LedgerRow>& rows, ProcessLayout layout, const QString& quality,
                        const QString& party, const QString& period)
{
    const LedgerLayout& l = layoutOf(layout);
    rep.nocolums = int(l.headings.size());
    rep.colhdngrows = 1;
    rep.pgorient = l.landscape ? S("Landscape") : S("Portrait");
    rep.autofitcols = l.fitted;
    rep.rowheight_ignore = true;
    rep.pg_varclear();
    for (int i = 0; i < l.headings.size(); ++i) {
        // The column number is kept counting from one, while the heading list beside it is indexed
        // from zero.
        rep.colidx.append({QString::number(i + 1), QString::number(l.widths.value(i, 60))});
        rep.colhdng1[i] = l.headings[i];
    }
    rep.hdng = S("Process Stock Ledger Quality : ") + quality;
    rep.hdng1 = S("Party: ") + party;
    rep.hdng2 = period;
    rep.pg_head();

    // A credit column of zero marks the single column layout, which keeps the rows in the order
    // given and needs no sorting or pairing.
    if (!l.credit) {
        Decimal outp, outm, inp, inm;
        for (const LedgerRow& r : rows) {
            outp += r.outpcs;
            outm += r.outmeter;
            inp += r.inpcs;
            inm += r.inmeter;
            rep.writeLine({analysis::longDate(r.date), r.bn, num(r.outpcs), num(r.outmeter), num(r.inpcs), num(r.inmeter), num(r.bal),
                           num(r.balmeter), r.baleno});
        }
        costrpt::totalLines(rep, {{{1, S("Total")}, {3, num(outp)}, {4, num(outm)}, {5, num(inp)}, {6, num(inm)}}});
        return;
    }

    const std::vector<const LedgerRow*> debit = sideRows(rows, true), credit = sideRows(rows, false);
    Decimal dp, dm, cp, cm;
    const int c = l.credit;
    // The k-th debit and the k-th credit share a line by position alone; they need not belong
    // together. With 3 debit and 5 credit rows, five lines are written, the last two with an empty
    // debit side, and then a blank line ends the loop.
    for (size_t k = 0;; ++k) {
        QVariantList line;
        // The line is filled to its full width first, because the cells below are set by index and
        // a side that has run out must still leave empty cells.
        for (int i = 0; i < rep.nocolums; ++i) line << QString();
        if (k >= debit.size() && k >= credit.size()) {
            rep.writeLine(line);
            break;
        }
        if (k < debit.size()) {
            const LedgerRow& r = *debit[k];
            dp += r.outpcs;
            dm += r.outmeter;
            line[0] = analysis::longDate(r.date);
            line[1] = r.bn;
            line[2] = num(r.outpcs);
            line[3] = num(r.outmeter);
            if (l.longDebit) {
                line[4] = r.plainbale;
                // Lot and L.R. number are shown for rows of kind GDI and left empty for other
                // kinds.
                line[5] = r.kind == S("GDI") ? r.lotno : QString();
                line[6] = r.kind == S("GDI") ? r.lrno : QString();
                line[7] = r.inparty.trimmed();
                line[8] = r.inbn.trimmed();
            } else {
                line[4] = r.baleno;
            }
        }
        if (k < credit.size()) {
            const LedgerRow& r = *credit[k];
            cp += r.inpcs;
            cm += r.inmeter;
            // The credit column counts from one, hence the minus one: in the Long layout 11 puts
            // the date in cell 10, just after the divider.
            line[c - 1] = analysis::longDate(r.date);
            line[c] = r.bn;
            line[c + 1] = num(r.inpcs);
            line[c + 2] = num(r.inmeter);
            line[c + 3] = r.baleno;
        }
        rep.writeLine(line);
    }
    // Taken from the last row in the ledger's own order, not from the sorted sides, since the
    // running balance is right only in that order.
    const Decimal closing = rows.empty() ? Decimal() : rows.back().bal;
    const Decimal closingm = rows.empty() ? Decimal() : rows.back().balmeter;
    if (!closing.isZero()) {
        rep.newline();
        // The balance goes on the side that falls short, to make the two sides meet. A closing of
        // 25 puts its label in column 2 and 25 under the debit pieces; a closing of -25 puts 25
        // under the credit pieces.
        const int at = closing.isPositive() ? 2 : c + 1;
        costrpt::totalLines(rep, {{{at, S("Balance")}, {at + 1, num(closing.abs())}, {at + 2, num(closingm.abs())}}});
    }
    // These sums hold just the printed rows, without the balance line above, which is what the
    // extra label tells the reader.
    costrpt::totalLines(rep, {{{1, S("Total")}, {3, num(dp)}, {4, num(dm)}, {c + 2, num(cp)}, {c + 3, num(cm)},
                               {l.totalsLabelCol, S("Tot Without Bal")}}});
}

stkprocesslgr::stkprocesslgr(QWidget* parent) : ReportScreen(plainstk::options(S("stkprocesslgr"), S("Stock Ledger (Process)")), parent)
{
    plainstk::noCloseBox(this);
    m_quality = plainstk::qualityLookup(this);
    addRow(S("Quality"), m_quality);
    m_party = plainstk::partyLookup(this);
    addRow(S("Party"), m_party);
    // The option number is cast straight to ProcessLayout in run(), so the labels must stand in
    // the order of its values.
    m_layout = addOptions(S("optlayout"), {S("Single Column"), S("Douoble Column"), S("Long Register")});
    m_filter = addOptions(S("optfilter"), kFilters);
    m_clear = new QCheckBox(S("Show inward upto closing balance Clear"), this);
    m_clear->setObjectName(S("chkclear"));
    addRow(QString(), m_clear);
    // Quality and party: the ones last chosen here, else none until the clerk picks them.
    for (dropdownlst* d : {m_quality, m_party}) {
        d->firstRowDefault = false;
        d->init();
    }
}

// Nothing is fetched until the period, quality and party have passed their checks. The flag passed
// in is not used.
ReportScreen::Outcome stkprocesslgr::run(bool)
{
    if (plainstk::rangeRefused(this)) return Outcome::Failed;
    if (!chosen(m_quality, S("Please Select Quality"), S("ZAV::Error")) || !chosen(m_party, S("Please Select Party"), S("ZAV::Error")))
        return Outcome::Failed;
    LedgerQuery q;
    // The stock start date comes from a setting and is separate from the period the clerk chose;
    // the query needs both. The period's dates travel as yyyyMMdd text, which sorts in date order.
    q.start = stockterms::startDate(S("STKSTRTDT"));
    q.from = dtos(fromDate());
    q.to = dtos(toDate());
    q.product = lookupId(m_quality);
    q.party = lookupId(m_party);
    q.refin = option(m_filter);
    q.clearClosing = m_clear->isChecked();
    LedgerResult res = buildLedger(Connection::get(ctx().compcn), LedgerKind::Process, q);
    if (!res.ok) {
        msg::serverError(res.error);
        return Outcome::Failed;
    }
    // Tested after the error check, so that a failed query is not mistaken for a period without
    // stock.
    if (res.rows.empty()) return Outcome::Empty;
    // Pieces are left alone, and as they decide the sides and the balance line, hiding the meters
    // moves no row.
    if (metersHidden())
        for (LedgerRow& r : res.rows) r.inmeter = r.outmeter = r.opnmeter = r.balmeter = Decimal();
    writeProcessLedger(m_rep, res.rows, ProcessLayout(option(m_layout)), shownName(m_quality), shownName(m_party),
                       costrpt::period(fromDate(), toDate()));
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

// ---- the summaries ---------------------------------------------------------------------------

namespace {

// Fills what the two summary screens share. The grouping is not set here, so a caller must still
// choose q.by and whatever narrows the query.
SummaryQuery processQuery(const ReportScreen& s, int refin)
{
    SummaryQuery q;
    q.stock = PlainStock::Process;
    q.start = stockterms::startDate(S("STKSTRTDT"));
    q.from = dtos(s.fromDate());
    q.to = dtos(s.toDate());
    q.refin = refin;
    return q;
}

// Shows the error itself, so a caller has only to return Failed. The result is overwritten even
// when the query fails.
bool fetch(const SummaryQuery& q, SummaryResult* out)
{
    *out = buildStockSummary(Connection::get(ctx().compcn), q);
    if (!out->ok) msg::serverError(out->error);
    return out->ok;
}

// A line is printed unless its opening, outward and balance are all zero.
bool printed(const SummaryRow& r) { return !(r.opn.isZero() && r.out.isZero() && r.balance().isZero()); }

} // namespace

// Two ways of asking share one screen: a quality with its parties, or a party with its qualities.
// The tick handlers keep the two from being on together, and the screen opens quality-wise.
stkprocesssummary::stkprocesssummary(QWidget* parent)
    : ReportScreen(plainstk::options(S("stkprocesssummary"), S("Stock Summary (Process)")), parent)
{
    plainstk::noCloseBox(this);
    m_quality = plainstk::qualityLookup(this);
    m_qualityWise = addTickedLookup(S("chkqltwise"), S("Quality Wise"), m_quality);
    m_party = plainstk::partyLookup(this);
    m_partyWise = addTickedLookup(S("chkpartywise"), S("Party Wise"), m_party);
    m_group = entryLookup(this, S("grpList"), S("procstk_grp"), S("SELECT name, id FROM mgrp ORDER BY name, id"));
    m_groupWise = addTickedLookup(S("chkgrpwise"), S("Product Group Wise"), m_group);
    m_closing = new QCheckBox(S("Only Closing Stock"), this);
    m_closing->setObjectName(S("chkclosing"));
    addRow(QString(), m_closing);
    m_filter = addOptions(S("optfilter"), kFilters);
    // Quality-wise leaves no group to choose; party-wise may narrow to one.
    connect(m_qualityWise, &QCheckBox::toggled, this, [this](bool on) {
        // Unticking does nothing. This also stops the two handlers from calling each other without
        // end: ticking one unticks the other, whose handler then returns here. Both boxes can
        // therefore be off, which run() has to catch.
        if (!on) return;
        m_partyWise->setChecked(false);
        m_groupWise->setChecked(false);
        m_groupWise->setEnabled(false);
    });
    connect(m_partyWise, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) return;
        m_qualityWise->setChecked(false);
        m_groupWise->setEnabled(true);
    });
    {
        // The first tick is made without its signal, so the handlers do not run while the screen
        // is being built; the enabled states that go with it are set by hand just below.
        const QSignalBlocker quiet(m_qualityWise);
        m_qualityWise->setChecked(true);
    }
    m_quality->setEnabled(true);
    m_groupWise->setEnabled(false);
    // Quality, party and group: the ones last chosen here, else none until the clerk picks one.
    for (dropdownlst* d : {m_quality, m_party, m_group}) {
        d->firstRowDefault = false;
        d->init();
    }
}

// The choice that is fixed and the way the rows are grouped are opposites: picking a quality lists
// parties, picking a party lists qualities. The heading, the line's cells and the total columns
// all follow from that one choice.
ReportScreen::Outcome stkprocesssummary::run(bool)
{
    const bool byQuality = m_qualityWise->isChecked();
    // Neither box is ticked after the clerk has unticked the active one, so there is nothing to
    // group by and the screen asks for a choice.
    if (!byQuality && !m_partyWise->isChecked()) {
        msg::error(kSelectWise, S("ZAV::Error"));
        m_qualityWise->setFocus(Qt::OtherFocusReason);
        return Outcome::Failed;
    }
    if (plainstk::rangeRefused(this)) return Outcome::Failed;
    // The group tick counts only party-wise; quality-wise it is ignored whatever its state.
    const bool byGroup = !byQuality && m_groupWise->isChecked();
    const QString title = S("ZAV::Error");
    // The checks run in order and stop at the first missing choice. The product group is required
    // only when its tick is in force.
    if (byQuality ? !chosen(m_quality, S("Please Select Quality"), title)
                  : !chosen(m_party, S("Please Select Party"), title) || (byGroup && !chosen(m_group, S("Please Select Product Group"), title)))
        return Outcome::Failed;
    SummaryQuery q = processQuery(*this, option(m_filter));
    if (byQuality) {
        q.by = SummaryBy::Party;
        q.product = lookupId(m_quality);
        q.noFolding = true;
    } else {
        q.by = SummaryBy::Quality;
        q.party = lookupId(m_party);
        if (byGroup) q.group = lookupId(m_group);
    }
    SummaryResult res;
    if (!fetch(q, &res)) return Outcome::Failed;
    if (res.rows.empty()) return Outcome::Empty;

    const QString period = costrpt::period(fromDate(), toDate());
    if (byQuality)
        plainstk::start(m_rep, {S("PARTY"), S("CITY"), S("OPENING BAL "), S("IN-WARD"), S("OUT-WARD"), S("BALANCE"), S("CR/DR")},
                        {160, 80, 70, 70, 70, 70, 30}, S("Process Stock Summary for Quality : ") + shownName(m_quality), period);
    else
        plainstk::start(m_rep, {S("QUALITY"), S("OP. BAL "), S("IN-WARD"), S("OUT-WARD"), S("BALANCE"), S("CR/DR")},
                        {200, 70, 70, 70, 70, 30}, S("Process Stock Summary for Party : ") + shownName(m_party), period);
    Decimal opn, in, out;
    // Holds the group heading back until a line is really printed, so a list whose lines are all
    // skipped gets no heading.
    bool groupLine = byGroup;
    for (const SummaryRow& r : res.rows) {
        // A skipped line is left out of the totals too, so they add up to what is on the page.
        if (!printed(r) || (m_closing->isChecked() && r.balance().isZero())) continue;
        if (groupLine) {
            m_rep.setvalue(m_rep.lastaddrow, 1, S("Group: ") + shownName(m_group), S("Str_Ar-B-10"), 4);
            m_rep.newline();
            groupLine = false;
        }
        opn += r.opn;
        in += r.in;
        out += r.out;
        const Decimal b = r.balance();
        if (byQuality)
            m_rep.writeLine({r.masname.trimmed(), r.mascity.trimmed(), num(r.opn), num(r.in), num(r.out), num(b.abs()), side(b, true)});
        else
            m_rep.writeLine({r.prdname.trimmed(), num(r.opn), num(r.in), num(r.out), num(b.abs()), side(b, false)});
    }
    // Worked out again from the column totals. An opening of 100, inward 40 and outward 160 give
    // -20, printed as 20 with the debit mark.
    const Decimal b = opn + in - out;
    // Party lines have a city column before the figures, so their totals begin one column further
    // right.
    const int at = byQuality ? 3 : 2;
    costrpt::totalLines(m_rep, {{{1, S("Total")}, {at, num(opn)}, {at + 1, num(in)}, {at + 2, num(out)}, {at + 3, num(b.abs())},
                                 {at + 4, side(b, byQuality)}}});
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

namespace {

// One quality's closing stock added up over the parties. Pieces keep their sign here; the
// valuation drops it.
struct QualityStock {
    qint64 product = 0;
    QString name;
    Decimal pcs, meter;
};

// The closing stock of every quality valued at its newest grey purchases (PUR books of the grey
// kind that post), newest first, the last line taken in part.
bool writeStockValue(xmlobj& rep, const std::vector<QualityStock>& stock, const QString& to)
{
    // The ids are numbers turned to text, so they can be joined into the SQL list without quoting.
    QStringList ids;
    for (const QualityStock& q : stock) ids << idText(q.product);
    struct Purchase {
        QString date, bn, baleno;
        Decimal pcs, meter, amt, adl;
    };
    QHash<qint64, std::vector<Purchase>> lines;
    // With no quality to value the query is skipped, as an empty IN () is not valid MySQL.
    if (!ids.isEmpty()) {
        // The order by date descending is what the valuation below leans on: rows are appended as
        // they come, so a quality's list starts with its newest purchase. The reference and euid
        // settle the order within a day, so a repeated run takes the same lines.
        const QString sql = S("SELECT l.id_mprd, l.`date`, l.bn, l.baleno, l.pcs, l.meter, l.amt, l.adl FROM tpurl l JOIN mbook b ON b.id = l.id_mbook "
                              "WHERE b.book = 'PUR' AND b.bktype = 1 AND IFNULL(b.notpost, 0) = 0 AND l.`date` <= %1 AND l.id_mprd IN (%2) "
                              "ORDER BY l.id_mprd, l.`date` DESC, l.bn COLLATE utf8mb4_bin, l.euid")
                                .arg(sqlq(to), ids.join(u','));
        Connection* c = Connection::get(ctx().compcn);
        // The row function fills the map while the query runs. A missing connection and a negative
        // result are handled alike: the error is shown and the caller is told to give up.
        if (!c || c->forEachRow(sql, [&](const RawRow& r) {
                lines[r.integer(0)].push_back({r.text(1), r.text(2), r.text(3), r.decimal(4), r.decimal(5), r.decimal(6), r.decimal(7)});
            }) < 0) {
            msg::serverError(c ? c->lastError() : S("No company connection"));
            return false;
        }
    }
    // This table stands below the summary in the same report and has columns of its own, so its
    // headings are written as an ordinary line.
    costrpt::totalLines(rep, {{{1, S("Quality")}, {3, S("Date")}, {4, S("Bn")}, {5, S("Bale No")}, {6, S("Pcs")}, {7, S("Meter")},
                               {8, S("Rate")}, {9, S("Amount")}}});
    // One style for a cell, nine in all; the styled ones are the sums of pieces, meters and
    // amount.
    const QStringList boxed{QString(), QString(), QString(), QString(), QString(), S("No_Colh1-B"), S("No_Colh1-B"), QString(), S("No_Colh1-B")};
    Decimal tp, tm, ta;
    for (const QualityStock& q : stock) {
        // Cloth lying with a party has a negative balance, so a stock of -30 is valued as 30
        // pieces.
        const Decimal want = q.pcs.abs();
        Decimal taken, sp, sm, sa;
        // A quality without purchases gives an empty list and gets just a zero subtotal. Where the
        // purchases add up to less than the stock, the value covers only the pieces they supply.
        for (const Purchase& p : lines.value(q.product)) {
            taken += p.pcs;
            // Says how much is still wanted after this line. For a stock of 100 with purchases of
            // 60 and then 70, it is 40 after the first, which is taken whole, and -30 after the
            // second.
            const Decimal rest = want - taken;
            // A line of no pieces has no rate.
            const Decimal rate = p.pcs.isZero() ? Decimal() : (p.amt + p.adl) / p.pcs;
            Decimal pcs = p.pcs, mtr = p.meter, amt = p.amt + p.adl;
            // The purchase goes past the stock, so only a part counts. In the example 70 - 30
            // leaves 40 pieces, with meters and amount cut in the same proportion. The amount uses
            // the unrounded rate; the rate is rounded just for printing.
            if (rest.isNegative()) {
                pcs = p.pcs + rest;
                mtr = p.pcs.isZero() ? Decimal() : (pcs * (p.meter / p.pcs)).rounded(2);
                amt = (rate * pcs).rounded(2);
            }
            sp += pcs;
            sm += mtr;
            sa += amt;
            rep.writeLine({QString(), q.name.trimmed(), c8toc8(p.date), p.bn.trimmed(), p.baleno, num(pcs), num(mtr), num(rate.rounded(2)), num(amt)});
            // Stops when the stock is covered, whether exactly or by a part line, so older
            // purchases have no say in the value.
            if (!rest.isPositive()) break;
        }
        rep.writeLine({QString(), QString(), QString(), QString(), QString(), num(sp), num(sm), QString(), num(sa)}, boxed);
        tp += sp;
        tm += sm;
        ta += sa;
    }
    costrpt::totalLines(rep, {{{1, S("Total ")}, {6, num(tp)}, {7, num(tm)}, {9, num(ta)}}});
    return true;
}

} // namespace

stkprocesssummaryall::stkprocesssummaryall(QWidget* parent)
    : ReportScreen(plainstk::options(S("stkprocesssummaryall"), S("Stock Summary Party Wise All Quality (Process)")), parent)
{
    plainstk::noCloseBox(this);
    m_filter = addOptions(S("optfilter"), kFilters);
    m_value = new QCheckBox(S("Stock Value "), this);
    m_value->setObjectName(S("chkstockvalue"));
    addRow(QString(), m_value);
}

// Walks the rows once for two results: the lines grouped by party for the printed summary, and the
// stock of a quality over its parties for the optional valuation.
ReportScreen::Outcome stkprocesssummaryall::run(bool)
{
    if (plainstk::rangeRefused(this)) return Outcome::Failed;
    SummaryQuery q = processQuery(*this, option(m_filter));
    q.by = SummaryBy::PartyQuality;
    q.allQualityBooks = true;
    q.noFolding = true;
    SummaryResult res;
    if (!fetch(q, &res)) return Outcome::Failed;
    if (res.rows.empty()) return Outcome::Empty;
    // Done before totals and lines are made from the rows, so party and grand totals show zero
    // meters as well.
    if (metersHidden())
        for (SummaryRow& r : res.rows) r.opnm = r.inm = r.outm = Decimal();

    costrpt::start(m_rep,
                   {S("PARTY"), S("QUALITY"), S("OPENING BAL "), S("OP.METER"), S("IN-WARD"), S("IN-METER"), S("OUT-WARD"), S("OUT-METER"),
                    S("BALANCE"), S("BAL.METER"), S("CR/DR")},
                   S("Process Stock Summary Party Wise All Quality"), costrpt::period(fromDate(), toDate()),
                   {150, 130, 60, 60, 60, 70, 30, 30, 30, 30, 30});
    // Party blocks on the group walker: the amounts are opening, inward and outward, pieces then
    // meters.
    auto totals = [](const QString& label, const RunTotals& t) {
        // The sums stand in the order of the amounts given with a line: opening, inward, outward,
        // with pieces at 0, 2 and 4 and meters at 1, 3 and 5. A change in one place must be made
        // in the other.
        const Decimal bal = t.sums.value(0) + t.sums.value(2) - t.sums.value(4), balm = t.sums.value(1) + t.sums.value(3) - t.sums.value(5);
        // The label, a blank for the quality column, six sums and three balance cells make eleven,
        // one for each heading.
        QVariantList l{label, QString()};
        for (int i = 0; i < 6; ++i) l << num(t.sums.value(i));
        l << num(bal.abs()) << num(balm.abs()) << side(bal, false);
        return l;
    };
    RunLevel party;
    party.totalRow = [totals](const RunTotals& t) { return totals(S("Party Total"), t); };
    party.totalWhen = [](const RunTotals& t) { return !(t.sums.value(0) - t.sums.value(2) + t.sums.value(4)).isZero(); };
    party.emptyRowWhen = [](const RunTotals& t) {
        return !t.sums.value(0).isZero() || (!t.sums.value(2).isZero() && !t.sums.value(4).isZero());
    };
    party.emptyRowAtEnd = true;
    RunReport def;
    def.levels = {party};
    def.grandTotal = [totals](const RunTotals& t) { return totals(S("Grand Total"), t); };
    std::vector<QualityStock> stock;
    // Keeps positions in the stock list, not pointers, because the list may move in memory as it
    // grows.
    QHash<qint64, size_t> stockAt;
    QVector<RunRow> lines;
    // Remembers the party of the last printed line so the name appears once a block. It moves on
    // only with printed lines, so skipping a party's first row does not lose its name.
    qint64 lastParty = -1;
    for (const SummaryRow& r : res.rows) {
        if (!printed(r)) continue;
        const Decimal b = r.balance(), bm = r.opnm + r.inm - r.outm;
        // The party id is the key the blocks are made by; names could be alike for two parties.
        // The last list holds the amounts to be summed and must keep the order that the totals
        // read.
        lines << RunRow{{QString::number(r.party)},
                        {r.party == lastParty ? QString() : r.masname.trimmed(), r.prdname.trimmed(), num(r.opn), num(r.opnm), num(r.in),
                         num(r.inm), num(r.out), num(r.outm), num(b.abs()), num(bm.abs()), side(b, false)},
                        {},
                        {r.opn, r.opnm, r.in, r.inm, r.out, r.outm}};
        lastParty = r.party;
        auto at = stockAt.constFind(r.product);
        if (at == stockAt.cend()) {
            // The position is noted before the entry is added, as the list's present size is the
            // place the new entry will take.
            at = stockAt.insert(r.product, stock.size());
            stock.push_back({r.product, r.prdname.left(40), {}, {}});
        }
        // Signed balances offset each other between parties: 20 with one and -50 with another
        // leave -30 for the quality.
        stock[*at].pcs += b;
        stock[*at].meter += bm;
    }
    if (lines.isEmpty())
        costrpt::totalLines(m_rep, {{{1, S("Grand Total")}}});
    else
        writeRuns(m_rep, def, lines);
    m_rep.newline();
    m_rep.newline();
    // A failed valuation abandons the whole report, including the finished summary; its error has
    // already been shown.
    if (m_value->isChecked() && !writeStockValue(m_rep, stock, q.to)) return Outcome::Failed;
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

// ---- the flow register -----------------------------------------------------------------------

namespace {

// A line of the register: the opening or a day's balance (each party's balance kept among the
// balances), a despatch, or challans only; the challans placed on a line are among `placed`. A
// line of no day is the blank between two days.
struct FlowLine {
    // Stays at -1 on the blank line, which must therefore not be used to look up a date.
    int day = -1;               // index into the shown dates
    int despatch = -1;          // index into the despatches
    // Counts whole sets of balances, one figure for each party, so the set starts at this number
    // times the number of parties.
    int balance = -1;           // which of the kept balances
    bool opening = false;
    Decimal gdpcs, gdmtr;       // a balance line's despatches of the day, rounded
    // A range in `placed` with the end left out; equal values mean no challans on the line.
    quint32 placedFrom = 0, placedTo = 0;
};
// A challan beside a line, in the columns of its party.
struct PlacedChallan {
    // Index into the register's lines. Indexes are used because both lists are still growing when
    // this is stored.
    quint32 line;
    int party;
    quint32 challan;
};

// A line's value set in place. Each thread's line keeps what its last line left there, and a
// column keeps its kind from line to line, so the value is only replaced, never cleared and made
// anew.
void setText(QVariant& v, const QString& t)
{
    // The kind is checked first, since the cast below is valid only when the variant really holds
    // a QString. The first use of a cell takes this branch and sets the kind.
    if (v.metaType() != QMetaType::fromType<QString>()) {
        v = t;
        return;
    }
    QString& s = *static_cast<QString*>(v.data());
    if (!sameText(s, t)) s = t;
}

void setAmount(QVariant& v, const Decimal& d)
{
    if (v.metaType() == QMetaType::fromType<Decimal>()) *static_cast<Decimal*>(v.data()) = d;
    else v = QVariant::fromValue(d);
}

} // namespace

// Works in two passes. The first goes through the calendar and records for each line where its
// contents are found; the second makes the cells from those records. The despatches, challans and
// moves must come in date order, as they are read forward once.
void writeFlowRegister(xmlobj& rep, const FlowResult& flow, const QString& from, const QString& to, const QString& quality,
                       const QString& period)
{
    const int n = int(flow.parties.size());
    // Five fixed columns, three for a party and two for the overall balance: four parties make 19.
    rep.nocolums = 7 + 3 * n;
    rep.colhdngrows = 2;
    rep.pgorient = S("Landscape");
    rep.pg_varclear();
    QList<int> widths{55, 50, 120, 45, 60};
    for (int p = 0; p < n; ++p) widths << 45 << 50 << 15;
    widths << 60 << 15;
    for (int c = 0; c < rep.nocolums; ++c) rep.colidx.append({QString::number(c + 1), QString::number(widths[c])});
    rep.colhdng1[1] = S("G.D. for Process");
    rep.colhdngs1[1] = S("Str_Colh2-B,3");
    const QStringList second{S("Date"), S("GD No"), S("Party"), S("PCS"), S("Meter")};
    for (int c = 0; c < 5; ++c) rep.colhdng2[c] = second[c];
    for (int p = 0; p < n; ++p) {
        // The first cell of the party's three, counted from zero: 5 for the first party, 11 for
        // the third. The second pass uses the same sum.
        const int at = 5 + 3 * p;
        rep.colhdng1[at] = flow.parties[size_t(p)].name.trimmed();
        rep.colhdngs1[at] = S("Str_Colh2-B,2");
        rep.colhdng2[at] = S("Challan");
        rep.colhdng2[at + 1] = S("PCS");
    }
    rep.colhdng1[5 + 3 * n] = S("Balance");
    rep.colhdngs1[5 + 3 * n] = S("Str_Colh2-B,1");
    rep.colhdng2[5 + 3 * n] = S("PCS");
    rep.hdng = S("Stock Flow Register for Quality : ") + quality;
    rep.hdng1 = period;
    rep.pg_head();
    rep.clearList(rep.colhdngs1);

    std::vector<Decimal> bal(static_cast<size_t>(n));
    for (int p = 0; p < n; ++p) bal[size_t(p)] = flow.parties[size_t(p)].opening;
    // The balances of the opening and of each day's balance line, n a line.
    std::vector<Decimal> balances;
    // Appends a copy of the current balances and notes which set it is. With three parties the
    // opening is set 0 and the first day's balance, added when three figures are present, is set
    // 1. The max() avoids dividing by zero when there are no parties.
    const auto keepBalance = [&](FlowLine& l) {
        l.balance = int(balances.size() / size_t(std::max(n, 1)));
        balances.insert(balances.end(), bal.begin(), bal.end());
    };
    // Reading positions in the moves, despatches and challans. They carry on from day to day and
    // do not go back.
    size_t mv = 0, gd = 0, ch = 0;
    const QDate last = QDate::fromString(to, S("yyyyMMdd"));
    // Every line of the register in order; only what sets a line apart is kept, its cells are
    // made from the flow as the lines are written.
    std::vector<QString> days;
    std::vector<FlowLine> rows;
    std::vector<PlacedChallan> placed;
    // For each party, the line its next challan of the day will go on.
    std::vector<quint32> next(static_cast<size_t>(n));
    // Both ends are included, and days without movement still get their balance line. A start date
    // that cannot be read gives no lines.
    for (QDate d = QDate::fromString(from, S("yyyyMMdd")); d.isValid() && d <= last; d = d.addDays(1)) {
        const QString day = dtos(d);
        const int dayNo = int(days.size());
        days.push_back(c8toc8(day));
        // The first day starts with the opening line; later days start with a blank line to part
        // them from the day before.
        if (!rows.empty()) {
            rows.emplace_back();
        } else {
            FlowLine o;
            o.day = dayNo;
            o.opening = true;
            keepBalance(o);
            rows.push_back(o);
        }
        // The day's despatches, then each party's challans beside them by position.
        const quint32 dayStart = quint32(rows.size());
        Decimal gdp, gdm;
        // Passes over despatches dated before the period, so the day's own come next.
        for (; gd < flow.despatches.size() && flow.despatches[gd].date < day; ++gd) {}
        for (; gd < flow.despatches.size() && flow.despatches[gd].date == day; ++gd) {
            FlowLine l;
            l.day = dayNo;
            l.despatch = int(gd);
            gdp += flow.despatches[gd].pcs;
            gdm += flow.despatches[gd].meter;
            rows.push_back(l);
        }
        for (; ch < flow.challans.size() && flow.challans[ch].date < day; ++ch) {}
        const size_t placedStart = placed.size();
        // All parties start again at the day's first line, so their challans stand beside its
        // despatches and beside each other.
        std::fill(next.begin(), next.end(), dayStart);
        for (; ch < flow.challans.size() && flow.challans[ch].date == day; ++ch) {
            const int party = flow.challans[ch].party;
            quint32& at = next[size_t(party)];
            // The party has used up the day's lines, so one without a despatch is added. With two
            // despatches and three challans of one party, the third challan opens a new line, and
            // another party's third challan then shares it.
            if (at == rows.size()) {
                FlowLine l;
                l.day = dayNo;
                rows.push_back(l);
            }
            placed.push_back({at, party, quint32(ch)});
            ++at;
        }
        // By line, and on a line by party, as the columns come.
        std::sort(placed.begin() + std::ptrdiff_t(placedStart), placed.end(), [](const PlacedChallan& a, const PlacedChallan& b) {
            // A party has at most one challan on a line, so no two entries are equal. The second
            // pass depends on this order, as it moves through a line's challans once while going
            // over the party columns.
            return a.line != b.line ? a.line < b.line : a.party < b.party;
        });
        for (size_t k = placedStart; k < placed.size();) {
            const quint32 line = placed[k].line;
            // Entries of one line now lie together, so a start and an end are enough to find them.
            rows[line].placedFrom = quint32(k);
            while (k < placed.size() && placed[k].line == line) ++k;
            rows[line].placedTo = quint32(k);
        }
        // Moves of the day change the running balances before the balance line copies them, so
        // that line shows the close of the day. Moves dated before the period are passed over
        // without being added.
        for (; mv < flow.moves.size() && flow.moves[mv].date <= day; ++mv)
            if (flow.moves[mv].date == day) bal[size_t(flow.moves[mv].party)] += flow.moves[mv].pcs;
        FlowLine b;
        b.day = dayNo;
        keepBalance(b);
        if (!gdp.isZero()) {
            // Rounded after adding up, not despatch by despatch, so small fractions do not pile up
            // in the day's total.
            b.gdpcs = gdp.rounded(0);
            b.gdmtr = gdm.rounded(3);
        }
        rows.push_back(b);
    }

    // The lines are made at once; the blank ones are rows without cells.
    rep.clearList(rep.xmlrow1);
    rep.clearList(rep.xmlrows1);
    // The filling function looks up a date by the line's day, so it depends on blank lines being
    // kept away from it.
    const auto blank = [&rows](size_t i) { return rows[i].day < 0; };
    const QString opening = S("Opening..."), balance = S("Balance");
    // Lines may be filled by several threads, so the function reads the finished lists and writes
    // to nothing but its own line. It sets every cell, since the line still holds what was there
    // before.
    rep.pg_lines(rows.size(), [&](size_t i, QVariantList& line) {
        const FlowLine& l = rows[i];
        const FlowDespatch* x = l.despatch >= 0 ? &flow.despatches[size_t(l.despatch)] : nullptr;
        const Decimal* b = l.balance >= 0 ? balances.data() + size_t(l.balance) * size_t(n) : nullptr;
        setText(line[0], days[size_t(l.day)]);
        // Four cases: the despatch number, nothing on a line with challans only, then the opening
        // or the balance label.
        setText(line[1], x ? x->slno.trimmed() : !b ? QString() : l.opening ? opening : balance);
        setText(line[2], x ? x->party.trimmed() : QString());
        // Lines without a despatch take the day's totals, which are zero except on a balance line
        // of a day with despatches.
        setAmount(line[3], x ? x->pcs.rounded(0) : l.gdpcs);
        setAmount(line[4], x ? x->meter.rounded(3) : l.gdmtr);
        const PlacedChallan* pc = placed.data() + l.placedFrom;
        const PlacedChallan* const pcEnd = placed.data() + l.placedTo;
        Decimal sum;
        for (int p = 0; p < n; ++p) {
            const int c = 5 + 3 * p;
            // Moves on only when the challan belongs to this column's party, which works because
            // the challans are sorted by party.
            if (pc != pcEnd && pc->party == p) {
                const FlowChallan& y = flow.challans[pc->challan];
                setText(line[c], y.bn.trimmed());
                setAmount(line[c + 1], y.pcs.rounded(0));
                setText(line[c + 2], QString());
                ++pc;
            } else if (b) {
                setText(line[c], QString());
                setAmount(line[c + 1], b[p].abs().rounded(0));
                setText(line[c + 2], side(b[p], false));
                // Added with its sign and unrounded. Parties at 30 and -50 show 30 Cr and 50 Dr,
                // and the last columns show 20 Dr.
                sum += b[p];
            } else {
                setText(line[c], QString());
                setAmount(line[c + 1], Decimal());
                setText(line[c + 2], QString());
            }
        }
        setAmount(line[5 + 3 * n], b ? sum.abs().rounded(0) : Decimal());
        setText(line[6 + 3 * n], b ? side(sum, false) : QString());
    }, blank);
    costrpt::totalLines(rep, {{}});
}

stkprocessflowregister::stkprocessflowregister(QWidget* parent)
    : ReportScreen(plainstk::options(S("stkprocessflowregister"), S("Stock Flow Register (Process)")), parent)
{
    plainstk::noCloseBox(this);
    m_quality = plainstk::qualityLookup(this);
    addRow(S("Quality"), m_quality);
    // The quality last chosen here, else none until the clerk picks one.
    m_quality->firstRowDefault = false;
    m_quality->init();
}

// A result without parties ends as Empty, so the register is written with at least one party's
// columns.
ReportScreen::Outcome stkprocessflowregister::run(bool)
{
    if (plainstk::rangeRefused(this)) return Outcome::Failed;
    if (!chosen(m_quality, S("Please Select Quality"), S("ZAV::Error"))) return Outcome::Failed;
    FlowQuery q;
    q.start = stockterms::startDate(S("STKSTRTDT"));
    q.from = dtos(fromDate());
    q.to = dtos(toDate());
    q.product = lookupId(m_quality);
    const FlowResult flow = buildProcessFlow(Connection::get(ctx().compcn), q);
    if (!flow.ok) {
        msg::serverError(flow.error);
        return Outcome::Failed;
    }
    if (flow.parties.empty()) return Outcome::Empty;
    // Passes on the same date texts the query was given, so the calendar covers exactly the period
    // that was fetched.
    writeFlowRegister(m_rep, flow, q.from, q.to, shownName(m_quality), costrpt::period(fromDate(), toDate()));
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

// Ties a path to a function that makes a fresh screen when called and hands it over as a
// unique_ptr, so the receiver owns it. The screens are made without a parent.
void registerProcessStockScreens()
{
    const QString path = S("forms\\invr\\");
    registerScreen(path + S("stkprocesslgr"), [] { return std::unique_ptr<QDialog>(new stkprocesslgr); });
    registerScreen(path + S("stkprocesssummary"), [] { return std::unique_ptr<QDialog>(new stkprocesssummary); });
    registerScreen(path + S("stkprocesssummaryall"), [] { return std::unique_ptr<QDialog>(new stkprocesssummaryall); });
    registerScreen(path + S("stkprocessflowregister"), [] { return std::unique_ptr<QDialog>(new stkprocessflowregister); });
}
