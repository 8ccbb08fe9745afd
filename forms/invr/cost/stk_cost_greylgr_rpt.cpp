/*
 * Prints the grey ledger of one party, quality and marka, as a running list or with receipts
 * beside issues. run() gathers the screen's choices into a LedgerQuery, lets stk_cost_greylgr read
 * the rows and passes them to writeGreyLedger, which does the adding up and fills m_rep for
 * showReport. The writer works from its arguments alone and keeps the rows in the order they come.
 * The marka list hangs on the quality list, as its query takes the quality chosen at that moment.
 */
#include "stk_cost_greylgr_rpt.h"
#include "analysisframe.h"
#include "costledgerreport.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "msg.h"
#include "stockterms.h"
#include <QButtonGroup>
#include <QCheckBox>

using costrpt::num;

void writeGreyLedger(xmlobj& rep, const std::vector<LedgerRow>& rows, bool doubleColumn, const QString& quality,
                     const QString& marka, const QString& period)
{
    const QString title = QStringLiteral("Grey Stock Ledger of :") + quality + QStringLiteral(" MARKA :") + marka;
    // A row counts by its pieces alone: one with meters but no pieces is neither printed nor added
    // up in the single column layout.
    auto counted = [](const LedgerRow& r) { return !(r.opnpcs.isZero() && r.inpcs.isZero() && r.outpcs.isZero()); };
    if (!doubleColumn) {
        costrpt::start(rep,
                    {QStringLiteral("DATE"), QStringLiteral("BALENO/ SALE BN"), QStringLiteral("CHALLAN NO"), QStringLiteral("L.R.NO"),
                     QStringLiteral("LOTNO"), QStringLiteral("IN PCS"), QStringLiteral("IN MTR"), QStringLiteral("OUT PCS"),
                     QStringLiteral("OUT MTR"), QStringLiteral("BAL PCS"), QStringLiteral("BAL MTR")},
                    title, period);
        Decimal bal, balm, opn, in, inm, out, outm;
        for (const LedgerRow& r : rows) {
            if (!counted(r)) continue;
            // The balance runs in row order. An opening of 10, a receipt of 5 and an issue of 3
            // give 10, 15 and 12.
            bal = bal + r.opnpcs + r.inpcs - r.outpcs;
            balm = balm + r.opnmeter + r.inmeter - r.outmeter;
            opn = opn + r.opnpcs;
            in = in + r.inpcs;
            inm = inm + r.inmeter;
            out = out + r.outpcs;
            outm = outm + r.outmeter;
            // Opening figures are shown in the IN columns, though opn and in are summed apart for
            // the total line.
            rep.writeLine({c8toc8(r.date), r.bn, r.baleno, r.lrno, r.lotno, num(r.inpcs + r.opnpcs), num(r.inmeter + r.opnmeter),
                           num(r.outpcs), num(r.outmeter), num(bal), num(balm)});
        }
        // Columns count from 1 here. The opening pieces stand in column 4 and column 6 holds the
        // receipts without them, so 10 opening, 5 in and 3 out end in a balance of 12.
        costrpt::totalLines(rep, {{{1, QStringLiteral("Total")}, {4, num(opn)}, {6, num(in)}, {7, num(inm)}, {8, num(out)}, {9, num(outm)},
                          {10, num(bal)}, {11, num(balm)}}});
        return;
    }
    costrpt::start(rep,
                {QStringLiteral("DATE"), QStringLiteral("BALENO"), QStringLiteral("CHALLAN NO"), QStringLiteral("L.R.NO"),
                 QStringLiteral("LOTNO"), QStringLiteral("IN PCS"), QStringLiteral("IN MTR"), QStringLiteral("DATE"),
                 QStringLiteral("SALE BN"), QStringLiteral("CHALLAN NO"), QStringLiteral("OUT PCS"), QStringLiteral("OUT MTR")},
                title, period);
    // These point into rows, which must stay unchanged until the loop below is done. A row with
    // both sides goes into both lists; a side without positive pieces is left out together with
    // its meters.
    std::vector<const LedgerRow*> receipts, issues;
    for (const LedgerRow& r : rows) {
        if ((r.inpcs + r.opnpcs).isPositive()) receipts.push_back(&r);
        if (r.outpcs.isPositive()) issues.push_back(&r);
    }
    Decimal opn, opnm, in, inm, out, outm;
    // The halves are paired by position, not by lot or date: 3 receipts and 5 issues give 5 lines,
    // the last two with an empty left half.
    for (size_t i = 0; i < std::max(receipts.size(), issues.size()); ++i) {
        // Twelve empty cells, one per heading, so a half that has run out stays blank. Indexes
        // count from 0 here, so line[10] is column 11 of the totals.
        QVariantList line(12);
        if (i < receipts.size()) {
            const LedgerRow& r = *receipts[i];
            line[0] = c8toc8(r.date);
            line[1] = r.bn;
            line[2] = r.baleno;
            line[3] = r.lrno;
            line[4] = r.lotno;
            line[5] = num(r.inpcs + r.opnpcs);
            line[6] = num(r.inmeter + r.opnmeter);
            opn = opn + r.opnpcs;
            opnm = opnm + r.opnmeter;
            in = in + r.inpcs;
            inm = inm + r.inmeter;
        }
        if (i < issues.size()) {
            const LedgerRow& r = *issues[i];
            line[7] = c8toc8(r.date);
            line[8] = r.bn;
            // The right half has no lot column, so the lot goes on a second line within the
            // challan cell.
            line[9] = r.baleno + u'\n' + r.lotno;
            line[10] = num(r.outpcs);
            line[11] = num(r.outmeter);
            out = out + r.outpcs;
            outm = outm + r.outmeter;
        }
        rep.writeLine(line);
    }
    // The balance line brings the opening back in: 10 + 5 - 3 = 12 pieces, and the meters
    // likewise.
    costrpt::totalLines(rep, {{{1, QStringLiteral("Total")}, {4, num(opn)}, {6, num(in)}, {7, num(inm)}, {11, num(out)}, {12, num(outm)}},
                     {{1, QStringLiteral("Balance")}, {6, num(opn + in - out)}, {7, num(inm + opnm - outm)}}});
}

stk_cost_greysummarypartyqltlgr::stk_cost_greysummarypartyqltlgr(QWidget* parent)
    : ReportScreen(
          [] {
              ReportScreen::Options o = analysis::screenOptions(QStringLiteral("stk_cost_greysummarypartyqltlgr"),
                                                                QStringLiteral("Stock Ledger (Grey)"), analysis::Empty::Plain);
              o.printButton = false;
              return o;
          }(),
          parent)
{
    m_party = entryLookup(this, QStringLiteral("masList"), QStringLiteral("greylgr_mas"), QStringLiteral("SELECT name, city, id FROM mas ORDER BY name, id"),
                          QString(), 2, QStringLiteral("200,120"));
    addRow(QStringLiteral("Party"), m_party);
    m_partyWise = new QCheckBox(QStringLiteral("Party Wise"), this);
    m_partyWise->setObjectName(QStringLiteral("chkpartywise"));
    m_partyWise->setChecked(true);
    // The ledger is always the chosen party's.
    m_partyWise->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The attribute above stops the mouse alone; without this the box could still be reached with
    // Tab and unticked with the space bar.
    m_partyWise->setFocusPolicy(Qt::NoFocus);
    addRow(QString(), m_partyWise);
    m_quality = entryLookup(this, QStringLiteral("prdlst"), QStringLiteral("greylgr_prd"), QStringLiteral("SELECT id, name FROM mprd ORDER BY name, id"));
    addRow(QStringLiteral("Select Product/Quality"), m_quality);
    // Given as a function so that the quality is read when the query is built; a fixed text would
    // keep the quality of the moment the screen was made.
    m_marka = entryLookup(this, QStringLiteral("markalst"), QStringLiteral("greylgr_marka"), std::function<QString()>([this] {
                              return QStringLiteral("SELECT id, name FROM mmarka WHERE id_mprd = %1 ORDER BY name, id")
                                  .arg(lookupId(m_quality));
                          }));
    addRow(QStringLiteral("Select Marka"), m_marka);
    m_quality->onLeave = [this] { m_marka->onInitproc(); };
    m_dateOrder = addOptions(QStringLiteral("opt_dateorder"), {QStringLiteral("By Received Date"), QStringLiteral("By Party Challan Date")});
    m_style = addOptions(QStringLiteral("rptstyle"), {QStringLiteral("Single Col"), QStringLiteral("Double Co.")});
}

ReportScreen::Outcome stk_cost_greysummarypartyqltlgr::run(bool)
{
    LedgerQuery q;
    q.start = stockterms::startDate(QStringLiteral("STKSTRTDT"));
    q.from = dtos(fromDate());
    q.to = dtos(toDate());
    q.product = lookupId(m_quality);
    q.marka = lookupId(m_marka);
    q.party = lookupId(m_party);
    // Options count from 1, so 2 is "By Party Challan Date".
    q.byPartyDate = option(m_dateOrder) == 2;
    const LedgerResult r = stk_cost_greylgr(Connection::get(ctx().compcn), q);
    // Checked before the empty test, so a refused read is reported as an error and not as a period
    // without rows.
    if (!r.ok) {
        msg::serverError(r.error);
        return Outcome::Failed;
    }
    if (r.rows.empty()) return Outcome::Empty;
    writeGreyLedger(m_rep, r.rows, option(m_style) == 2, lookupValue(m_quality, QStringLiteral("name")).toString().trimmed(),
                    lookupValue(m_marka, QStringLiteral("name")).toString().trimmed(),
                    costrpt::period(fromDate(), toDate()));
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}
