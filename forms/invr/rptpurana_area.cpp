/*
 * Sums the lines of one purchase book over a period by city and party. One query does the summing
 * and sorting, each party becomes a row keyed by its city, and writeRuns adds the city totals and
 * the grand total. The headings, cells, styles and total rows all follow the same six columns, so
 * a new column has to be added to each of them.
 */
#include "rptpurana_area.h"
#include "analysisframe.h"
#include "connection.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "runwriter.h"
#include "sqltext.h"
#include "xmlobj.h"

namespace {

// Party, city and four sums. The heading loop runs to this count, so heads needs as many entries.
constexpr int kCols = 6;

// Puts the label under Party and leaves City empty, so the four sums land in columns three to six,
// under the figures they add up.
QVariantList sumCells(const QString& label, const QVector<Decimal>& sums)
{
    QVariantList v{label, QString()};
    for (const Decimal& d : sums) v << QVariant::fromValue(d);
    return v;
}

} // namespace

// The options are adjusted inside a lambda because the base constructor needs them finished before
// this body runs.
rptpurana_area::rptpurana_area(QWidget* parent)
    : ReportScreen(
          [] {
              ReportScreen::Options o =
                  analysis::screenOptions(QStringLiteral("rptpurana_area"), QStringLiteral("Area Wise Grey Purchase Analysis"));
              o.printButton = false;
              return o;
          }(),
          parent)
{
    m_books = entryLookup(this, QStringLiteral("bkLst"), QStringLiteral("areaBkLst"),
                          QStringLiteral("SELECT name, id FROM mbook WHERE type = 'P' AND bktype IN (1, 5) ORDER BY name"));
    addRow(QStringLiteral("SELECT BOOK"), m_books);
    // The book last chosen here, else none until the clerk picks one.
    m_books->firstRowDefault = false;
    // Comes after firstRowDefault is switched off, so that the setting already stands when the
    // list is set up.
    m_books->init();
}

// The inner query groups by bill, the outer one by city and party. A bill of 5 bales with 3 lines
// thus adds 5, where a plain join would add 15. Lines whose bn starts with "op" in either case are
// left out, and a bill with no other lines in the period disappears together with its bales.
ReportScreen::Outcome rptpurana_area::run(bool)
{
    if (!chosen(m_books, QStringLiteral("Please Select Book"))) return Outcome::Failed;
    // Each bill's lines summed first, its bales beside them once: a sum over the plain join of
    // header and lines would count the bales once a line.
    const QString sql =
        QStringLiteral("SELECT g.city, g.name, SUM(g.bales), SUM(g.pcs), SUM(g.meter), SUM(g.amt) FROM ("
                       "SELECT h.uid, IFNULL(m.city, '') AS city, m.name AS name, IFNULL(h.nobales, 0) AS bales, SUM(l.pcs) AS pcs, "
                       "SUM(l.meter) AS meter, SUM(IFNULL(l.amt, 0) + IFNULL(l.adl, 0)) AS amt FROM tpurh h JOIN tpurl l ON l.uid = h.uid "
                       "JOIN mas m ON m.id = h.id_mas WHERE h.id_mbook = %1 AND l.date BETWEEN %2 AND %3 "
                       "AND LEFT(LOWER(TRIM(IFNULL(l.bn, ''))), 2) <> 'op' GROUP BY h.uid, city, name, bales) g "
                       "GROUP BY g.city, g.name ORDER BY g.city, g.name")
            .arg(QString::number(lookupId(m_books)), sqlq(dtos(fromDate())), sqlq(dtos(toDate())));
    const QStringList rowStyles = {QStringLiteral("Str_Arn-9"), QStringLiteral("Str_Arn-9"), QStringLiteral("No_Cell7"),
                                   QStringLiteral("No_Cell7"),  QStringLiteral("No_Cell7"),  QStringLiteral("No_Cell7")};
    QVector<RunRow> rows;
    if (!fetchRows(sql, [&](const RawRow& r) {
            const QString city = r.text(0).trimmed();
            // In the order of columns three to six. The same values go into the cells for printing
            // and into the row's sums for the totals.
            const QVector<Decimal> sums = {r.decimal(2), r.decimal(3), r.decimal(4), r.decimal(5)};
            QVariantList cells{r.text(1).trimmed(), city};
            for (const Decimal& d : sums) cells << QVariant::fromValue(d);
            // The single key is the trimmed city, matching the single level defined below; a
            // second level would need a second key here.
            rows.append({{city}, cells, rowStyles, sums});
        }))
        return Outcome::Failed;
    if (rows.isEmpty()) return Outcome::Empty;

    xmlobj rep;
    rep.pgorient = QStringLiteral("Portrait");
    rep.nocolums = kCols;
    rep.colhdngrows = 1;
    rep.pg_varclear();
    const QVector<QPair<QString, int>> heads = {{"Party", 200}, {"City", 150}, {"Bales", 72}, {"Pcs/Than", 72}, {"Meter", 72}, {"Amount", 72}};
    for (int i = 0; i < kCols; ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(heads[i].second)});
        rep.colhdng1[i] = heads[i].first;
    }
    rep.hdng = QStringLiteral("Area/Party Wise Grey Purchase ");
    rep.hdng1.clear();
    rep.hdng2 = period(PeriodStyle::AsOnDate);
    rep.pg_head();

    const QStringList totals = {QStringLiteral("Str_Colh2-B"), QStringLiteral("Str_Colh2-B"), QStringLiteral("No_Colh7-B"),
                                QStringLiteral("No_Colh7-B"),  QStringLiteral("No_Colh7-B"),  QStringLiteral("No_Colh7-B")};
    // Describes the totals only; the detail rows bring their own cells and styles.
    RunReport def;
    def.explicitTotalStyles = true;
    RunLevel city;
    city.totalRow = [](const RunTotals& t) { return sumCells(QStringLiteral("City Total"), t.sums); };
    city.totalStyles = totals;
    // Leaves an empty row after a city's total, before the next city begins.
    city.emptyRowAtEnd = true;
    def.levels.append(city);
    def.grandTotal = [](const RunTotals& t) { return sumCells(QStringLiteral("Grand Total"), t.sums); };
    def.grandTotalStyles = totals;
    // The query's ORDER BY keeps a city's parties together, so each city forms one run with one
    // total; unsorted rows would split a city into several.
    writeRuns(rep, def, rows);
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}
