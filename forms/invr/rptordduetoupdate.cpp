/*
 * Lists orders whose lines add up to no ordered bales, showing the bale count held in the header.
 * One query supplies everything, and run turns each fetched row into a report row inside the
 * callback, adding up the grand totals as it goes. Bale figures belong to the order and not to the
 * line, so they are taken on the order's first row, which relies on the sorting in selection.
 */
#include "rptordduetoupdate.h"
#include "connection.h"
#include "dates.h"
#include "handover.h"
#include <QButtonGroup>

rptordduetoupdate::rptordduetoupdate(QWidget* parent)
    : OrderBaleFrame(QStringLiteral("rptordduetoupdate"),
                     handover().isAssort21 ? QStringLiteral(" Assortment Reports") : QStringLiteral(" Order-Book Reports"), parent)
{
    addFilters(Party | Agent | Product);
    m_type = addOptions(QStringLiteral("ordtype"), {QStringLiteral("Only Due to Dispatch"), QStringLiteral("All Orders")}, 1);
}

// Open orders of the period whose lines add up to no ordered bales; masters of the header's party
// and agent, of the line's product and packing.
QString rptordduetoupdate::selection() const
{
    // The inner sum runs over the whole order, including lines that the outer date and filters
    // leave out, so one line with bales removes the order. If nbales is NULL on all its lines the
    // sum is NULL, which is not equal to 0, and the order is left out too.
    QString where = QStringLiteral("l.date BETWEEN %1 AND %2 AND h.iscancel = 0 AND h.issettel = 0 "
                                   "AND (SELECT SUM(z.nbales) FROM tpzrl z WHERE z.uid = l.uid) = 0%3")
                        .arg(fromText(), toText(), filterConditions(QStringLiteral("l")));
    // Keeps orders with less received in the header than ordered: 8 of 10 stays, 10 of 10 goes.
    if (option(m_type) == 1) where += QStringLiteral(" AND h.ordb_rec < h.ordbales");
    if (assortment()) where += QStringLiteral(" AND h.isassort = 1");
    // run reads the columns by position. Agent and party come from the header, so the lines of an
    // order share one group even if the ids on the lines differ.
    return QStringLiteral("SELECT l.uid, h.slno, h.date, h.bn, DATE_FORMAT(h.bdate, '%Y%m%d'), p.name, p.cut, k.name, l.desa, l.pcs, "
                          "h.ordbales, l.nbalesd, l.nbalesc, h.id_magt, a.name, a.city, h.id_mas, m.name, m.city "
                          "FROM tpzrl l JOIN tpzrh h ON h.uid = l.uid JOIN mas m ON m.id = h.id_mas JOIN magt a ON a.id = h.id_magt "
                          "JOIN mprd p ON p.id = l.id_mprd JOIN mpack k ON k.id = l.id_mpack WHERE %1 "
                          "ORDER BY a.name, m.name, m.city, h.date, h.slno, l.euid")
        .arg(where);
}

ReportScreen::Outcome rptordduetoupdate::run(bool)
{
    QVector<RunRow> rows;
    Decimal allB, allD, allC;
    qint64 lastOrder = -1;
    if (!fetchRows(selection(), [&](const RawRow& r) {
            const qint64 order = r.integer(0);
            // Worked out before lastOrder is overwritten, as the figures and the number below
            // depend on it.
            const bool first = order != lastOrder;
            lastOrder = order;
            // b comes from the header, d and c from the first line fetched. Later lines of the
            // order get zeros, so 10 bales on an order of three lines add 10 to the totals and not
            // 30.
            const Decimal b = first ? r.decimal(10) : Decimal(), d = first ? r.decimal(11) : Decimal(),
                          c = first ? r.decimal(12) : Decimal();
            QVariantList cells{first ? cellText(r, 1).trimmed().rightJustified(5, u' ') : QString(),
                               c8toc8(cellText(r, 2)), cellText(r, 3).trimmed(), c8toc8(cellText(r, 4)),
                               cellText(r, 5).trimmed(), QVariant::fromValue(r.decimal(6)), cellText(r, 7).trimmed(),
                               cellText(r, 8).trimmed(), QVariant::fromValue(r.decimal(9)), QVariant::fromValue(b),
                               QVariant::fromValue(d), QVariant::fromValue(c), QVariant::fromValue(b - d - c)};
            const QStringList keys{QString::number(r.integer(13)), QString::number(r.integer(16)),
                                   cellText(r, 14).trimmed() + QStringLiteral(", ") + cellText(r, 15).trimmed(),
                                   cellText(r, 17).trimmed() + QStringLiteral(", ") + cellText(r, 18).trimmed()};
            // The amounts stand in the order ordered, dispatched, cancelled, which the totals
            // below read back as sums 0, 1 and 2.
            rows.append({keys, cells, {}, {b, d, c}});
            allB += b;
            allD += d;
            allC += c;
        }))
        return Outcome::Failed;
    // Checked before the report is started, so an empty selection writes nothing.
    if (rows.isEmpty()) return Outcome::Empty;

    startBaleReport(13, {{0, QStringLiteral("ORDER DETAILS|Str_Colh1-B,12")}},
                    {QStringLiteral("Conf No."), QStringLiteral("Date"), QStringLiteral("Party No"), QStringLiteral("Date"),
                     QStringLiteral("Quality"), QStringLiteral("Cut"), QStringLiteral("Packing"), QStringLiteral("Order.Marka"),
                     QStringLiteral("Order Pcs"), QStringLiteral("Bales"), QStringLiteral("Despatched"), QStringLiteral("Canceled"),
                     QStringLiteral("Due")},
                    QStringLiteral("Pending Order bales to update "));
    // Has as many cells as there are headings, 13, with the figures in the same places 9 to 12 as
    // in the rows. Due is worked out again from the sums.
    const auto totalCells = [](const QString& label, const Decimal& b, const Decimal& d, const Decimal& c) {
        QVariantList v;
        for (int i = 0; i < 13; ++i) v << QString();
        v[4] = label;
        v[9] = QVariant::fromValue(b);
        v[10] = QVariant::fromValue(d);
        v[11] = QVariant::fromValue(c);
        v[12] = QVariant::fromValue(b - d - c);
        return v;
    };
    writeRuns(m_rep, agentPartyRuns([totalCells](const QString& label, const RunTotals& t) {
                  return totalCells(label, t.sums.value(0), t.sums.value(1), t.sums.value(2));
              }),
              rows);
    // Uses the totals gathered while fetching, not those of the groups, and is written by hand
    // after the last group.
    const QVariantList grand = totalCells(QStringLiteral("Grand Total:"), allB, allD, allC);
    m_rep.clearList(m_rep.xmlrow1);
    for (int i = 0; i < grand.size(); ++i) m_rep.xmlrow1[i] = grand[i];
    m_rep.nolnprint = 1;
    m_rep.pg_ftline();
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}
