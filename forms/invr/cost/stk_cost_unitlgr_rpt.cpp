/*
 * Shows the running ledger of one quality and marka at one unit. The constructor builds the pick
 * lists, with the marka list depending on the quality list. run turns the choices and the working
 * branch into a LedgerQuery, has stk_cost_unitlgr compute the rows, and writes them into m_rep
 * before showing it. Reading and balancing are done by the ledger function; this screen only
 * gathers the choices and labels the result.
 */
#include "stk_cost_unitlgr_rpt.h"
#include "analysisframe.h"
#include "connection.h"
#include "context.h"
#include "costledgerreport.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "msg.h"
#include "stockledger.h"
#include "stockterms.h"
#include <QCheckBox>

stk_cost_unitpartyqltlgr::stk_cost_unitpartyqltlgr(QWidget* parent)
    : ReportScreen(
          [] {
              ReportScreen::Options o = analysis::screenOptions(QStringLiteral("stk_cost_unitpartyqltlgr"),
                                                                QStringLiteral("Stock Unit Quality /marka Ledger (Grey)"), analysis::Empty::Plain);
              // With no second button there is one way to run the report, which is why run ignores
              // its `view` argument.
              o.printButton = false;
              return o;
          }(),
          parent)
{
    m_quality = entryLookup(this, QStringLiteral("prdlst"), QStringLiteral("unitlgr_prd"), QStringLiteral("SELECT id, name FROM mprd ORDER BY name, id"));
    addRow(QStringLiteral("Select Product/Quality"), m_quality);
    // The query is passed as a function, not as text, so that it reads the quality standing when
    // the list is filled. With quality 7 chosen it asks for id_mprd = 7; a fixed string would keep
    // the quality of construction time.
    m_marka = entryLookup(this, QStringLiteral("markalst"), QStringLiteral("unitlgr_marka"), std::function<QString()>([this] {
                              return QStringLiteral("SELECT id, name FROM mmarka WHERE id_mprd = %1 ORDER BY name, id").arg(lookupId(m_quality));
                          }));
    addRow(QStringLiteral("Select Marka"), m_marka);
    // Leaving the quality refills the markas; without this the list would still offer those of the
    // quality chosen before.
    m_quality->onLeave = [this] { m_marka->onInitproc(); };
    // Every process unit, registered or not.
    m_unit = entryLookup(this, QStringLiteral("unitlst"), QStringLiteral("unitlgr_unit"), QStringLiteral("SELECT id, name FROM munit ORDER BY name, id"));
    addRow(QStringLiteral("Select Unit"), m_unit);
    // Here id comes last, so its zero-based position 2 is given; it must move along if the SELECT
    // is reordered.
    m_party = entryLookup(this, QStringLiteral("masList"), QStringLiteral("unitlgr_mas"), QStringLiteral("SELECT name, city, id FROM mas ORDER BY name, id"),
                          QString(), 2, QStringLiteral("200,120"));
    addRow(QStringLiteral("Party"), m_party);
    m_partyWise = new QCheckBox(QStringLiteral("Party Wise"), this);
    m_partyWise->setObjectName(QStringLiteral("chkpartywise"));
    addRow(QString(), m_partyWise);
}

ReportScreen::Outcome stk_cost_unitpartyqltlgr::run(bool)
{
    LedgerQuery q;
    q.start = stockterms::startDate(QStringLiteral("STKSTRTDT"));
    q.from = dtos(fromDate());
    q.to = dtos(toDate());
    q.product = lookupId(m_quality);
    q.marka = lookupId(m_marka);
    q.unit = lookupId(m_unit);
    // Unticked, the party picked in the list has no effect and the query keeps its own starting
    // value, so the goods of all parties are mixed.
    if (m_partyWise->isChecked()) q.party = lookupId(m_party);
    if (ctx().rpt_branchwise == 1) q.branch = ctx().rpt_branchcode;
    const LedgerResult r = stk_cost_unitlgr(Connection::get(ctx().compcn), q);
    // Tested before the rows are looked at, since a failed read could otherwise pass for an empty
    // period.
    if (!r.ok) {
        msg::serverError(r.error);
        return Outcome::Failed;
    }
    if (r.rows.empty()) return Outcome::Empty;
    // Takes the shown name of a chosen row for the title, where the query above needs its id.
    auto name = [](dropdownlst* d) { return lookupValue(d, QStringLiteral("name")).toString().trimmed(); };
    costrpt::writePieceLedger(m_rep, r.rows,
                              {QStringLiteral("DATE"), QStringLiteral("B.N."), QStringLiteral("REF.NO"), QStringLiteral("IN"),
                               QStringLiteral("OUT"), QStringLiteral("BALANCE"), QStringLiteral("PARTY")},
                              true,
                              QStringLiteral("Grey Stock Ledger of :") + name(m_quality) + QStringLiteral(" MARKA :") + name(m_marka) +
                                  QStringLiteral(" Unit : ") + name(m_unit),
                              costrpt::period(fromDate(), toDate()));
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}
