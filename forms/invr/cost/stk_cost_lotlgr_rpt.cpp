/*
 * Prints a grey ledger piece by piece, either for the godown or for one lot at a process unit. A
 * flag set at construction picks the screen: it adds the unit list and decides which ledger
 * function run() calls. The lists form a chain of quality, marka, lot and piece, where a query
 * reads the choices made before it. Two flags, m_lotsFilled and m_piecesFilled, hold back the lot
 * and piece lists until they are first wanted, and on the unit screen run() gives no report before
 * both are set.
 */
#include "stk_cost_lotlgr_rpt.h"
#include "analysisframe.h"
#include "connection.h"
#include "context.h"
#include "costledgerreport.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "msg.h"
#include "resultset.h"
#include "stockledger.h"
#include "stockterms.h"
#include <QCheckBox>

// The flag is passed to the options lambda as an argument because the member is set only after the
// base class is built.
LotLedgerScreen::LotLedgerScreen(bool atUnit, QWidget* parent)
    : ReportScreen(
          [atUnit] {
              ReportScreen::Options o = analysis::screenOptions(
                  atUnit ? QStringLiteral("stk_cost_unitpartyqltlgr_lot") : QStringLiteral("stk_cost_greysummarypartyqltlgr_lot"),
                  atUnit ? QStringLiteral("Stock Unit Quality /marka Ledger ( LOT AND PCS WISE)")
                         : QStringLiteral("Stock Summary Party Wise All Quality Ledger (Grey)"),
                  analysis::Empty::Plain);
              o.printButton = false;
              return o;
          }(),
          parent),
      m_atUnit(atUnit)
{
    // Keeps the names given to the two screens' lists apart, such as unitlot_prd and greylot_prd.
    const QString p = atUnit ? QStringLiteral("unitlot_") : QStringLiteral("greylot_");
    m_quality = entryLookup(this, QStringLiteral("prdlst"), p + QStringLiteral("prd"), QStringLiteral("SELECT id, name FROM mprd ORDER BY name, id"));
    addRow(QStringLiteral("Select Product/Quality"), m_quality);
    // The query is built by a function, so it follows the quality chosen when the list is filled.
    m_marka = entryLookup(this, QStringLiteral("markalst"), p + QStringLiteral("marka"), std::function<QString()>([this] {
                              return QStringLiteral("SELECT id, name FROM mmarka WHERE id_mprd = %1 ORDER BY name, id").arg(lookupId(m_quality));
                          }));
    addRow(QStringLiteral("Select Marka"), m_marka);
    if (atUnit) {
        m_unit = entryLookup(this, QStringLiteral("unitlst"), p + QStringLiteral("unit"), QStringLiteral("SELECT id, name FROM munit ORDER BY name, id"));
        addRow(QStringLiteral("Select Unit"), m_unit);
    }
    m_party = entryLookup(this, QStringLiteral("masList"), p + QStringLiteral("mas"), QStringLiteral("SELECT name, city, id FROM mas ORDER BY name, id"),
                          QString(), 2, QStringLiteral("200,120"));
    addRow(QStringLiteral("Party"), m_party);
    m_partyWise = new QCheckBox(QStringLiteral("Party Wise"), this);
    m_partyWise->setObjectName(QStringLiteral("chkpartywise"));
    addRow(QString(), m_partyWise);
    // Lots by their number as a number, then date; the report's id is the code.
    m_lot = entryLookup(this, QStringLiteral("LotLst"), p + QStringLiteral("LotLst"), std::function<QString()>([this] {
                            // The party narrows the lots only while its box is ticked; otherwise
                            // lots of all parties are listed.
                            QString where = QStringLiteral("id_mprd = %1 AND id_mmarka = %2").arg(QString::number(lookupId(m_quality)), QString::number(lookupId(m_marka)));
                            if (m_partyWise->isChecked()) where += QStringLiteral(" AND id_mas = %1").arg(lookupId(m_party));
                            // Until the lots are wanted the query still runs, with its usual
                            // columns but no rows.
                            if (!m_lotsFilled) where = QStringLiteral("FALSE");
                            // The cast makes lot 9 come before lot 10, which sorted as text would
                            // stand the other way round.
                            return QStringLiteral("SELECT CAST(lotno AS DECIMAL(20,0)) AS lotno, `date`, bn, c8tod(bndt) AS bndt, uid AS id, "
                                                  "uid_recuid FROM tjgrpt WHERE %1 ORDER BY CAST(lotno AS DECIMAL(20,0)), `date`, uid")
                                .arg(where);
                        }),
                        QString(), 4, QStringLiteral("80,80,80,80"));
    m_lot->iorder = QStringLiteral("lotno");
    addRow(QStringLiteral("Select Lot"), m_lot);
    m_piece = entryLookup(this, QStringLiteral("PcsLst"), p + QStringLiteral("PcsLst"), std::function<QString()>([this] {
                              // The lot's row carries the uid of its receipt, and the pieces are
                              // that receipt's lines; 0 stands for no receipt asked for yet.
                              const qint64 receipt = m_piecesFilled ? lookupValue(m_lot, QStringLiteral("uid_recuid")).toLongLong() : 0;
                              return QStringLiteral("SELECT pcsno, pcs, meter, eruid AS id FROM tpurll WHERE euid = %1 ORDER BY pcsno, eruid")
                                  .arg(receipt);
                          }),
                          QString(), 3, QStringLiteral("80,80,80"));
    m_piece->iorder = QStringLiteral("pcsno");
    addRow(QStringLiteral("Piece"), m_piece);
    m_pieceWise = new QCheckBox(QStringLiteral("Pcs No Wise"), this);
    m_pieceWise->setObjectName(QStringLiteral("chkpcswise"));
    addRow(QString(), m_pieceWise);

    // Leaving the quality refills the markas; leaving the marka or party refills the lots and with
    // them the pieces; leaving the lot refills the pieces alone.
    m_quality->onLeave = [this] { m_marka->onInitproc(); };
    m_marka->onLeave = [this] { fillLots(); };
    m_party->onLeave = [this] { fillLots(); };
    m_lot->onLeave = [this] { fillPieces(); };
    // The grey screen has its lists filled as it opens, for the first quality and marka.
    if (!atUnit) m_lotsFilled = m_piecesFilled = true;
}

// The flag is set before the list is filled because the lot query reads it. The pieces come last,
// since they depend on the lot that the fresh list stands on.
void LotLedgerScreen::fillLots()
{
    m_lotsFilled = true;
    m_lot->onInitproc();
    fillPieces();
}

// Also called when the lot is left. The flag must be set first, or the query would still ask for
// receipt 0.
void LotLedgerScreen::fillPieces()
{
    m_piecesFilled = true;
    m_piece->onInitproc();
}

ReportScreen::Outcome LotLedgerScreen::run(bool)
{
    LedgerQuery q;
    q.start = stockterms::startDate(QStringLiteral("STKSTRTDT"));
    q.from = dtos(fromDate());
    q.to = dtos(toDate());
    q.product = lookupId(m_quality);
    q.marka = lookupId(m_marka);
    // Set only when ticked, so an unticked party list has no effect on the ledger, whatever it
    // shows.
    if (m_partyWise->isChecked()) q.party = lookupId(m_party);
    if (ctx().rpt_branchwise == 1) q.branch = ctx().rpt_branchcode;
    auto name = [](dropdownlst* d) { return lookupValue(d, QStringLiteral("name")).toString().trimmed(); };
    Connection* c = Connection::get(ctx().compcn);
    LedgerResult r;
    QString title;
    if (m_atUnit) {
        // Nothing to follow until a lot is chosen and its pieces listed.
        const qint64 lot = m_lotsFilled ? lookupId(m_lot) : 0;
        // An empty outcome rather than a failure, and reached before the database is asked for a
        // ledger.
        if (!lot || !m_piecesFilled) return Outcome::Empty;
        q.unit = lookupId(m_unit);
        // The lot is passed by the uid of its report row, which the list returns as its id, and
        // not by the lot number.
        q.lotReport = lot;
        // The piece goes by its number, not its row id; unticked, the query's piece keeps its
        // default.
        if (m_pieceWise->isChecked()) q.piece = numOf(lookupValue(m_piece, QStringLiteral("pcsno")));
        r = stk_cost_unitlgr_lot(c, q);
        title = QStringLiteral("Grey Stock Ledger of :") + name(m_quality) + QStringLiteral(" Marka :") + name(m_marka) +
                QStringLiteral(" Unit : ") + name(m_unit);
    } else {
        // The grey ledger is limited by dates, quality, marka, branch and a ticked party.
        r = stk_cost_greylgr_lot(c, q);
        title = QStringLiteral("Grey Stock Ledger of :") + name(m_quality) + QStringLiteral(" MARKA :") + name(m_marka);
    }
    // An error is shown before the empty test, so a refused read does not pass for a ledger
    // without rows.
    if (!r.ok) {
        msg::serverError(r.error);
        return Outcome::Failed;
    }
    if (r.rows.empty()) return Outcome::Empty;
    // The unit lot builder leaves the piece in bn and the lot in baleno; the grey one the voucher
    // in bn and the piece in baleno.
    const QStringList headings = m_atUnit ? QStringList{QStringLiteral("DATE"), QStringLiteral("LOT NO"), QStringLiteral("PCS NO"),
                                                        QStringLiteral("IN"), QStringLiteral("OUT"), QStringLiteral("BALANCE"),
                                                        QStringLiteral("PARTY")}
                                          : QStringList{QStringLiteral("DATE"), QStringLiteral("REF.NO"), QStringLiteral("PCS.NO"),
                                                        QStringLiteral("IN"), QStringLiteral("OUT"), QStringLiteral("BALANCE"),
                                                        QStringLiteral("PARTY")};
    // The flag and the headings follow the same choice of screen, because the two builders fill bn
    // and baleno differently; a change to one needs the other checked.
    costrpt::writePieceLedger(m_rep, r.rows, headings, !m_atUnit, title, costrpt::period(fromDate(), toDate()));
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}
