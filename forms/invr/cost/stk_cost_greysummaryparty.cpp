/*
 * Lets one SQL query work out the opening, receipts and issues of grey pieces per party, quality
 * and marka, then prints the result under party headings. One class serves both screens: its flag
 * adds the party list, the party condition and the matching titles. run() builds four selects of
 * the same shape, one for receipts and three for issues, joins them to the names and groups them.
 * The printing loop relies on the query's order to keep a party's and a quality's lines together.
 */
#include "stk_cost_greysummaryparty.h"
#include "analysisframe.h"
#include "connection.h"
#include "context.h"
#include "costledgerreport.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "sqltext.h"
#include "stockterms.h"

using costrpt::num;

// The options are made before the base class is built, when m_oneParty is not yet set, so the
// lambda captures the argument instead.
GreyStockSummaryQuery::GreyStockSummaryQuery(bool oneParty, QWidget* parent)
    : ReportScreen(
          [oneParty] {
              ReportScreen::Options o = analysis::screenOptions(
                  oneParty ? QStringLiteral("stk_cost_greysummarypartyqlt") : QStringLiteral("stk_cost_greysummaryall"),
                  oneParty ? QStringLiteral("Stock Summary Party Wise All Quality (Grey)")
                           : QStringLiteral("Stock Summary All Quality & All Party (Grey)"));
              o.printButton = false;
              o.emptyMessage = QStringLiteral("No Transaction !! ");
              o.emptyTitle = QStringLiteral("ZAV");
              return o;
          }(),
          parent),
      m_oneParty(oneParty)
{
    // Without this list m_party stays null; run() reads it only when m_oneParty is set.
    if (oneParty) {
        m_party = entryLookup(this, QStringLiteral("masList"), QStringLiteral("greysumq_mas"),
                              QStringLiteral("SELECT name, city, id FROM mas ORDER BY name, id"), QString(), 2, QStringLiteral("200,120"));
        addRow(QStringLiteral("Party"), m_party);
    }
}

ReportScreen::Outcome GreyStockSummaryQuery::run(bool)
{
    const QString start = stockterms::startDate(QStringLiteral("STKSTRTDT"));
    const QString from = sqlq(dtos(fromDate()));
    // Receipts are the purchase books of type P with bktype 1, plus two books named outright
    // whatever their type.
    const QString receipts = QStringLiteral("SELECT id FROM mbook WHERE (type = 'P' AND bktype = 1) OR book IN ('PHR', 'PJR')");
    const QString issues = QStringLiteral("SELECT id FROM mbook WHERE book IN ('PGD', 'PGR')");
    // One source: its lines of the counted dates (and of the scope), pieces before the period
    // into the opening with `sign`, those within into in or out.
    auto source = [&](const char* table, const QString& books, bool in) {
        // The range begins at the stock start date and not at the period's, because the earlier
        // lines make up the opening.
        QStringList where{stockterms::dateRange(QStringLiteral("`date`"), start, dtos(toDate()))};
        // No book list means that all books of the table count, as for tgdul.
        if (!books.isEmpty()) where << QStringLiteral("id_mbook IN (%1)").arg(books);
        if (ctx().rpt_branchwise == 1) where << QStringLiteral("id_mbrnch = %1").arg(QString::number(ctx().rpt_branchcode));
        if (m_oneParty) where << QStringLiteral("id_mas2 = %1").arg(QString::number(lookupId(m_party)));
        // With a period from 1 April, a March receipt of 10 gives opn 10, a March issue of 4 gives
        // opn -4 and an April issue of 3 gives outp 3: opening 6, out 3, balance 3.
        return QStringLiteral("SELECT id_mas2, id_mprd, id_mmarka, IF(`date` < %1, %2pcs, 0) AS opn, %3 AS inp, %4 AS outp FROM %5 WHERE %6")
            .arg(from, in ? QString() : QStringLiteral("-"),
                 in ? QStringLiteral("IF(`date` >= %1, pcs, 0)").arg(from) : QStringLiteral("0"),
                 in ? QStringLiteral("0") : QStringLiteral("IF(`date` >= %1, pcs, 0)").arg(from), QLatin1String(table),
                 where.join(QStringLiteral(" AND ")));
    };
    // UNION ALL is needed because the selects carry no line id: a plain UNION would count two
    // equal receipts once. The joins drop lines whose marka, party or quality has no record.
    const QString sql =
        QStringLiteral("SELECT s.id_mas2, m.name, m.city, q.name, k.name, SUM(s.opn), SUM(s.inp), SUM(s.outp) FROM (%1 UNION ALL %2 UNION ALL "
                       "%3 UNION ALL %4) s JOIN mmarka k ON k.id = s.id_mmarka JOIN mas m ON m.id = s.id_mas2 JOIN mprd q ON q.id = s.id_mprd "
                       "GROUP BY s.id_mas2, s.id_mprd, s.id_mmarka, m.name, m.city, q.name, k.name ORDER BY m.name, q.name, k.name, s.id_mas2")
            .arg(source("tpurl", receipts, true), source("tgdil", issues, false), source("tgdrl", issues, false),
                 source("tgdul", QString(), false));
    struct Line {
        qint64 owner;
        QString name, city, quality, marka;
        Decimal opn, in, out;
    };
    std::vector<Line> lines;
    // Read by position, so these indexes must follow the select list above.
    if (!fetchRows(sql, [&](const RawRow& r) {
            auto text = [&](int i) { return QString::fromUtf8(r.bytes(i)); };
            lines.push_back({r.integer(0), text(1), text(2), text(3), text(4), r.decimal(5), r.decimal(6), r.decimal(7)});
        }))
        return Outcome::Failed;
    if (lines.empty()) return Outcome::Empty;

    costrpt::start(m_rep,
                   {QStringLiteral("QUALITY"), QStringLiteral("MARKA"), QStringLiteral("OP. BAL "), QStringLiteral("IN"), QStringLiteral("OUT"),
                    QStringLiteral("BALANCE")},
                   m_oneParty ? QStringLiteral("Grey Stock Summary for Party Wise & All Quality ")
                              : QStringLiteral("Grey Stock Summary for All Quality & All Party: "),
                   costrpt::period(fromDate(), toDate()), {160, 80, 70, 70, 70, 70}, false);
    Decimal opn, in, out;
    // No party yet, so the first printed line gets a heading.
    qint64 party = -1;
    QString quality;
    // Needed beside the comparison, since a first quality with an empty name would otherwise look
    // like a repeat.
    bool first = true;
    for (const Line& l : lines) {
        // Tested before the heading, so a party with nothing but zero lines gets none.
        if (l.opn.isZero() && l.in.isZero() && l.out.isZero()) continue;
        // Compared by id, so two parties of the same name keep separate headings.
        if (l.owner != party) {
            m_rep.writeLine({l.name.trimmed() + QStringLiteral(", ") + l.city.trimmed()}, {QStringLiteral("Str_Ar-B-10,4")});
            party = l.owner;
        }
        // The quality once for its run of data rows, also across a party heading.
        m_rep.writeLine({first || l.quality != quality ? l.quality : QString(), l.marka, num(l.opn), num(l.in), num(l.out),
                         num(l.opn + l.in - l.out)});
        quality = l.quality;
        first = false;
        opn = opn + l.opn;
        in = in + l.in;
        out = out + l.out;
    }
    costrpt::totalLines(m_rep, {{{1, QStringLiteral("Total")}, {3, num(opn)}, {4, num(in)}, {5, num(out)}, {6, num(opn + in - out)}}});
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}
