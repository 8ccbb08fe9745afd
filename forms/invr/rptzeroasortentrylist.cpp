/*
 * Lists the order lines of one period as a numbered register with a closing total of pieces. The
 * constructor sets up the filters, selection() turns them and the period into one SELECT, and
 * run() reads its rows into memory before it writes any. The report is begun only once rows are in
 * hand, so a refused or empty read returns with no report started.
 */
#include "rptzeroasortentrylist.h"
#include "connection.h"
#include "dates.h"
#include "handover.h"
#include "registry.h"
#include <QCheckBox>

namespace {

QString entryCaption(bool assort)
{
    return assort ? QStringLiteral("Entries of  Assortment") : QStringLiteral("Entries of Order-Book");
}

QVariant num(const RawRow& r, unsigned i) { return QVariant::fromValue(r.decimal(i)); }

} // namespace

rptzeroasortentrylist::rptzeroasortentrylist(QWidget* parent)
    : OrderReportFrame(QStringLiteral("rptzeroasortentrylist"), entryCaption(handover().isAssort21), parent)
{
    addFilters(Party | Agent | Product);
    // Offered with the colour setting as on the due register; the register does not read it.
    m_colour = new QCheckBox(QStringLiteral("Include Color Description"), this);
    m_colour->setObjectName(QStringLiteral("withColorDes"));
    // The setting decides both things at once: where it is off the box is hidden and unticked.
    const bool colours = setting(QStringLiteral("IS_CLRDES")).toBool();
    m_colour->setChecked(colours);
    m_colour->setVisible(colours);
    addRow(QString(), m_colour);
}

QString rptzeroasortentrylist::selection() const
{
    // The period tests the line's own date, while the Date column and the order of rows come from
    // the header's bdate. The inner joins drop a line whose header, product, party or agent is not
    // found; a line without a chart stays, with no chart name. In '%Y%m%d' no percent sign stands
    // before a digit, so arg() leaves the format as it is.
    return QStringLiteral("SELECT l.bn, DATE_FORMAT(h.bdate, '%Y%m%d'), p.name, ch.name, l.baleno, l.desa, l.pcs, l.cut "
                          "FROM tpzrl l JOIN tpzrh h ON h.uid = l.uid JOIN mprd p ON p.id = l.id_mprd "
                          "JOIN mas m ON m.id = l.id_mas JOIN magt a ON a.id = l.id_magt "
                          "LEFT JOIN mchart ch ON ch.id = l.id_mchart "
                          "WHERE l.date BETWEEN %1 AND %2 AND %3%4 ORDER BY h.bdate, l.bn, l.euid")
        .arg(fromText(), toText(), bookCondition(QStringLiteral("l")), filterConditions(QStringLiteral("l")));
}

ReportScreen::Outcome rptzeroasortentrylist::run(bool)
{
    struct Line {
        QVariantList cells;
        Decimal pcs;
    };
    QVector<Line> lines;
    if (!fetchRows(selection(), [&lines](const RawRow& r) {
            // The first cell stays blank until the serial is known. The ordered pieces are kept
            // twice, as a cell to print and as a Decimal to add up.
            lines.append({{QString(), cellText(r, 0).trimmed(), c8toc(cellText(r, 1)), cellText(r, 2).trimmed(),
                           cellText(r, 3).trimmed(), cellText(r, 4).trimmed(), cellText(r, 5).trimmed(), num(r, 6), num(r, 7)},
                          r.decimal(6)});
        }))
        return Outcome::Failed;
    if (lines.isEmpty()) return Outcome::Empty;

    QVector<Column> cols;
    for (const char* h : {"SrNo", "Ref.No", "Date", "Product", "Chart", "Conf.No", "Stamp", "Order", "Cut"})
        cols.append({QLatin1String(h), 30});
    startReport(cols, u' ' + bookWord() + QStringLiteral(" Register"), secondTitle(), true, true);
    Decimal total;
    int serial = 0;
    for (Line& l : lines) {
        l.cells[0] = QVariant::fromValue(Decimal(++serial));
        m_rep.writeLine(l.cells, {QStringLiteral("No_Cell9"), {}, {}, {}, {}, {}, {}, QStringLiteral("No_Cell9")});
        total += l.pcs;
    }
    m_rep.clearList(m_rep.xmlrow1);
    // Index 7, counted from SrNo as 0, is the Order column, so the total stands under the figures
    // it adds.
    m_rep.xmlrow1[7] = QVariant::fromValue(total);
    m_rep.nolnprint = 1;
    m_rep.pg_ftline();
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}
