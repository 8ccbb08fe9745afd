/*
 * Lists the cancelled or the settled order lines of one book, grouped by party. The constructor
 * fixes the mode and caption from the handover; selection turns the mode and the frame's filters
 * into SQL, and run maps the result columns by position into report rows. The select list, the
 * cells built in run and the headings therefore have to keep the same order. The row writer breaks
 * the groups on the party id, while the query brings each party's lines together by sorting on the
 * party name.
 */
#include "rptzeroasortcancsettle.h"
#include "connection.h"
#include "dates.h"
#include "handover.h"
#include "runwriter.h"

namespace {

// For example, cancel with assort gives "Canceled Assortment", and neither gives "Settled
// Zero-Book".
QString cancelCaption(bool cancel, bool assort)
{
    return (cancel ? QStringLiteral("Canceled") : QStringLiteral("Settled"))
           + (assort ? QStringLiteral(" Assortment") : QStringLiteral(" Zero-Book"));
}


} // namespace

rptzeroasortcancsettle::rptzeroasortcancsettle(QWidget* parent)
    : OrderReportFrame(QStringLiteral("rptzeroasortcancsettle"), cancelCaption(handover().isCancel21, handover().isAssort21),
                       parent),
      m_cancel(handover().isCancel21)
{
    // Party is the only filter offered here, and its choice reaches the query through
    // filterConditions.
    addFilters(Party);
}

// No agent is joined: a line without one is listed too. The period is the order's own date.
QString rptzeroasortcancsettle::selection() const
{
    // The mode picks both the flag tested and the date shown: iscancel with cdate, or issettel
    // with sdate. A line without a chart stays in through the LEFT JOIN, while one without its
    // product or party record drops out. The filter text follows the flag condition directly, so
    // it has to bring its own AND.
    return QStringLiteral("SELECT l.id_mas, p.name, ch.name, l.desa, l.desb, l.bn, DATE_FORMAT(h.bdate, '%Y%m%d'), l.pcs, "
                          "%1, m.name FROM tpzrl l JOIN tpzrh h ON h.uid = l.uid JOIN mprd p ON p.id = l.id_mprd "
                          "JOIN mas m ON m.id = l.id_mas LEFT JOIN mchart ch ON ch.id = l.id_mchart "
                          "WHERE l.date BETWEEN %2 AND %3 AND %4 AND %5%6 "
                          "ORDER BY m.name, p.name, ch.name, h.bdate, l.bn, l.euid")
        .arg(m_cancel ? QStringLiteral("l.cdate") : QStringLiteral("l.sdate"), fromText(), toText(),
             bookCondition(QStringLiteral("l")), m_cancel ? QStringLiteral("l.iscancel = 1") : QStringLiteral("l.issettel = 1"),
             filterConditions(QStringLiteral("l")));
}

ReportScreen::Outcome rptzeroasortcancsettle::run(bool)
{
    QVector<RunRow> rows;
    // Only the seventh cell, the ordered pieces, has a number style; the empty entries before it
    // hold its position.
    const QStringList styles{{}, {}, {}, {}, {}, {}, QStringLiteral("No_Cell9")};
    // Column 0, the party id, becomes the group key and is not printed; columns 1 to 9 fill the
    // nine cells. The last member stays empty because this register adds nothing up.
    if (!fetchRows(selection(), [&rows, &styles](const RawRow& r) {
            rows.append({{QString::number(r.integer(0))},
                         {cellText(r, 1).trimmed(), cellText(r, 2).trimmed(), cellText(r, 3).trimmed(), cellText(r, 4).trimmed(),
                          cellText(r, 5).trimmed(), c8toc(cellText(r, 6)), QVariant::fromValue(r.decimal(7)), c8toc(cellText(r, 8)),
                          cellText(r, 9).trimmed()},
                         styles,
                         {}});
        }))
        return Outcome::Failed;
    // Tested before startReport, so an empty period starts no report.
    if (rows.isEmpty()) return Outcome::Empty;

    const QString word = m_cancel ? QStringLiteral("Canceled") : QStringLiteral("Settled");
    // Nine headings for the nine cells of a row; the eighth names the date that selection chose
    // for the mode.
    startReport({{QStringLiteral("Product"), 150},
                 {QStringLiteral("Chart"), 100},
                 {QStringLiteral("Marka"), 100},
                 {QStringLiteral("Stamp"), 90},
                 {QStringLiteral("Ref.No"), 60},
                 {QStringLiteral("Date"), 55},
                 {QStringLiteral("Order"), 50},
                 {m_cancel ? QStringLiteral("Cancel Date") : QStringLiteral("Settle Date"), 55},
                 {QStringLiteral("Party"), 90}},
                word + u' ' + bookWord() + QStringLiteral(" Register"), period(PeriodStyle::FromToColon), true, false);
    // An empty bold row closes each party, and one more the register; nothing is counted.
    RunReport def;
    // The single level matches the single key of each row.
    RunLevel party;
    party.totalRow = [](const RunTotals&) { return QVariantList(); };
    def.levels = {party};
    def.grandTotal = [](const RunTotals&) { return QVariantList(); };
    writeRuns(m_rep, def, rows);
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}
