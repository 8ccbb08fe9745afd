/*
 * Prints a register of cancelled or settled order lines with the bales ordered, sent and left for
 * each order. run fetches the lines, then the bale numbers of their challans, and joins the two in
 * memory through the line's euid. Both queries take their lines from lineSource, so a new
 * condition there reaches both. The sent bales are gathered over the whole order before the first
 * row is built, because an order's figures stand on its first row.
 */
#include "rptordcancelsettel.h"
#include "billtotals.h"
#include "connection.h"
#include "dates.h"
#include "handover.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QHash>

namespace {

QString cancelSettelCaption(bool assort)
{
    return assort ? QStringLiteral(" Cancel/Settel Assortment Reports") : QStringLiteral(" Cancel/Settel Order-Book Reports");
}

} // namespace

rptordcancelsettel::rptordcancelsettel(QWidget* parent)
    : OrderBaleFrame(QStringLiteral("rptordcancelsettel"), cancelSettelCaption(handover().isAssort21), parent)
{
    addFilters(Party | Agent | Product);
    addMixFirms();
    m_kind = addOptions(QStringLiteral("RegType"), {QStringLiteral("Cancel"), QStringLiteral("Settel")}, 1);
}

QString rptordcancelsettel::lineSource() const
{
    // The filter text follows the flag test with nothing between, so a non-empty one has to bring
    // its own leading AND. The flag tested is the line's, not the header's.
    QString where = QStringLiteral("l.date BETWEEN %1 AND %2 AND %3%4")
                        .arg(fromText(), toText(), option(m_kind) == 2 ? QStringLiteral("l.issettel = 1") : QStringLiteral("l.iscancel = 1"),
                             filterConditions(QStringLiteral("l")));
    if (assortment()) where += QStringLiteral(" AND h.isassort = 1");
    return QStringLiteral("tpzrl l JOIN tpzrh h ON h.uid = l.uid JOIN mas m ON m.id = l.id_mas JOIN magt a ON a.id = l.id_magt "
                          "JOIN mprd p ON p.id = l.id_mprd JOIN mpack k ON k.id = l.id_mpack WHERE ")
           + where;
}

QString rptordcancelsettel::lineSql() const
{
    // The party leads with Mix Firms and the agent without it. The later keys bring an order's
    // lines together, which run needs, as it compares each order with the one just before.
    const QString order = mixFirms()->isChecked() ? QStringLiteral("m.name, m.city, h.date, h.slno, l.euid")
                                                  : QStringLiteral("a.name, m.name, m.city, h.date, h.slno, l.euid");
    // The percent signs of DATE_FORMAT survive arg(), which replaces only a percent sign followed
    // by a number. run reads these columns by position, so a column put in the middle shifts the
    // indexes there.
    return QStringLiteral("SELECT l.euid, l.uid, h.slno, h.date, h.bn, DATE_FORMAT(h.bdate, '%Y%m%d'), p.name, p.cut, k.name, "
                          "l.desa, l.pcs, h.ordbales, h.iscancel, h.cdate, h.sdate, l.id_magt, a.name, a.city, l.id_mas, m.name, "
                          "m.city FROM %1 ORDER BY %2")
        .arg(lineSource(), order);
}

// The challan lines of the listed lines dated up to To.
QString rptordcancelsettel::challanSql() const
{
    // The whole line selection becomes a subselect, so a challan counts by the order line it was
    // made from, while its own date is tested against To alone and may lie before From.
    const QString lines = QStringLiteral("(SELECT l.euid FROM ") + lineSource() + u')';
    const QString to = toText();
    return challanUnion(
        [&](const QString& fno, const QString& topenl, const QString&, const QString&) {
            return QStringLiteral("SELECT %1 AS fno, t.euid AS ceuid, t.uid_recuid AS rec, t.baleno AS baleno FROM %2 t "
                                  "WHERE t.date <= %3 AND t.uid_recuid IN %4")
                .arg(fno, topenl, to, lines);
        },
        QStringLiteral("x.rec, x.fno, x.ceuid"));
}

ReportScreen::Outcome rptordcancelsettel::run(bool)
{
    if (!firmsUsable()) return Outcome::Failed;
    // Mix Firms with no firm listed ends as an empty report, not as an error.
    if (mixFirms()->isChecked() && firms().isEmpty()) return Outcome::Empty;
    struct Line {
        qint64 euid = 0, order = 0, agent = 0, party = 0;
        QVariantList cells;     // columns 1 to 9 and 13, 14
        Decimal ordbales;
        QString agentHead, partyHead, slno;
    };
    QVector<Line> lines;
    if (!fetchRows(lineSql(), [&lines](const RawRow& r) {
            Line l;
            l.euid = r.integer(0);
            l.order = r.integer(1);
            // Padded on the left to five places, so 42 becomes three blanks and 42 and the numbers
            // line up.
            l.slno = cellText(r, 2).trimmed().rightJustified(5, u' ');
            const bool cancelled = r.integer(12) == 1;
            // The header holds a date for cancelling and one for settling, and its cancel flag
            // picks between them. A blank date stays blank and is not sent through c8toc.
            const QString when = cellText(r, cancelled ? 13 : 14).trimmed();
            l.cells = {QString(), c8toc8(cellText(r, 3)), cellText(r, 4).trimmed(), c8toc8(cellText(r, 5)), cellText(r, 6).trimmed(),
                       QVariant::fromValue(r.decimal(7)), cellText(r, 8).trimmed(), cellText(r, 9).trimmed(),
                       QVariant::fromValue(r.decimal(10)), QString(), QString(), QString(),
                       cancelled ? QStringLiteral("Cance") : QStringLiteral("Settel"), when.isEmpty() ? QString() : c8toc(when)};
            l.ordbales = r.decimal(11);
            l.agent = r.integer(15);
            l.agentHead = cellText(r, 16).trimmed() + QStringLiteral(", ") + cellText(r, 17).trimmed();
            l.party = r.integer(18);
            l.partyHead = cellText(r, 19).trimmed() + QStringLiteral(", ") + cellText(r, 20).trimmed();
            lines.append(std::move(l));
        }))
        return Outcome::Failed;
    if (lines.isEmpty()) return Outcome::Empty;

    QHash<qint64, QStringList> balesOfLine;
    if (!fetchRows(challanSql(), [&balesOfLine](const RawRow& r) { balesOfLine[r.integer(2)] << cellText(r, 3); }))
        return Outcome::Failed;
    // Dispatched bales of an order: its distinct bale numbers over all its lines and firms.
    QHash<qint64, QStringList> balesOfOrder;
    // A line without challans adds an empty list. Repeats are kept here: lines with bales 1, 2 and
    // 2, 3 give the order four entries, and countBales is left to deal with them.
    for (const Line& l : lines) balesOfOrder[l.order] << balesOfLine.value(l.euid);

    QVector<RunRow> rows;
    Decimal allOrdered, allSent;
    // Has to differ from any real order uid, or the first order would print without its number and
    // figures.
    qint64 lastOrder = -1;
    for (const Line& l : lines) {
        // The ids come before the headings, so two parties with the same name and city still have
        // different keys.
        const QStringList keys{QString::number(l.agent), QString::number(l.party), l.agentHead, l.partyHead};
        // A line gives one row for each challan entry found for it, and one row when there is
        // none: three entries make three rows with the same line details.
        const int n = std::max<int>(1, int(balesOfLine.value(l.euid).size()));
        for (int i = 0; i < n; ++i) {
            QVariantList cells = l.cells;
            QVector<Decimal> amounts;
            // Number, bales and amounts go on the order's first row alone; the other rows carry no
            // amounts. An order of 10 bales with 4 sent shows 6 due and adds 10 and 4 once,
            // however many lines and challans it has.
            if (l.order != lastOrder) {
                const Decimal sent(countBales(balesOfOrder.value(l.order)));
                cells[0] = l.slno;
                cells[9] = QVariant::fromValue(l.ordbales);
                cells[10] = QVariant::fromValue(sent);
                cells[11] = QVariant::fromValue(l.ordbales - sent);
                amounts = {l.ordbales, sent};
                allOrdered += l.ordbales;
                allSent += sent;
                lastOrder = l.order;
            }
            rows.append({keys, cells, {}, amounts});
        }
    }

    const bool settel = option(m_kind) == 2;
    startBaleReport(14, {{0, QStringLiteral("ORDER DETAILS|Str_Colh1-B,11")}, {12, QStringLiteral("Cancel / Settel |Str_Colh1-B,1")}},
                    {QStringLiteral("Conf No."), QStringLiteral("Date"), QStringLiteral("Party No"), QStringLiteral("Date"),
                     QStringLiteral("Quality"), QStringLiteral("Cut"), QStringLiteral("Packing"), QStringLiteral("Order.Marka"),
                     QStringLiteral("Order Pcs"), QStringLiteral("Bales"), QStringLiteral("Despatched"), QStringLiteral("Due"),
                     QStringLiteral("Remark"), QStringLiteral("Date")},
                    (settel ? QStringLiteral(" Settel") : QStringLiteral(" Cancel"))
                        + (assortment() ? QStringLiteral(" Assortment") : QStringLiteral(" Order-Book")) + QStringLiteral(" Register"));
    // Uses the same places 9 to 11 as the rows, so the totals stand under their columns. Due is
    // worked out from the two sums, not added up separately.
    const auto totalCells = [](const QString& label, const Decimal& ordered, const Decimal& sent) {
        QVariantList v;
        for (int i = 0; i < 14; ++i) v << QString();
        v[4] = label;
        v[9] = QVariant::fromValue(ordered);
        v[10] = QVariant::fromValue(sent);
        v[11] = QVariant::fromValue(ordered - sent);
        return v;
    };
    // Sums 0 and 1 follow the order in which amounts was filled, ordered and then sent. value()
    // gives a default Decimal if a group has no such sum.
    writeRuns(m_rep, agentPartyRuns([totalCells](const QString& label, const RunTotals& t) {
                  return totalCells(label, t.sums.value(0), t.sums.value(1));
              }),
              rows);
    const QVariantList grand = totalCells(QStringLiteral("Grand Total:"), allOrdered, allSent);
    // The grand total does not pass through writeRuns; its cells are put into the report's row by
    // hand after the old ones are cleared, and before pg_ftline is called.
    m_rep.clearList(m_rep.xmlrow1);
    for (int i = 0; i < grand.size(); ++i) m_rep.xmlrow1[i] = grand[i];
    m_rep.nolnprint = 1;
    m_rep.pg_ftline();
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}
