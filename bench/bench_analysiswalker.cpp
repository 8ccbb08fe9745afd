// The analyses' group walker over 100,000 sales lines (party and quality groups, bales counted
// distinct per group, totals in their own styles) from the one SELECT of the lines into the
// report model, beside the same SELECT (columns, joins, order) bare on the same connection; and
// its workbook beside the same cells written as plain CSV (the column fitting timed apart); each
// pair timed in turns.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "reportbench.h"
#include "runwriter.h"
#include "tablebuild.h"
#include "xmlobj.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Seeds one company with generated lines, then times the path from SELECT to finished report, the
// workbook made from that report, and its column fitting. The walk function is shared: BM_Walker
// runs it against kSelect alone, and the workbook and fitting runs get their cells from it through
// freshReport. The results stay in the variables below until the closing callback in main prints
// them.
const QString kDb = QStringLiteral("zavbench_analysiswalker");
constexpr int kLines = 100000;
zavbench::Figures g_walker, g_workbook;
double g_fit = 0;
int g_rows = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

// The sort follows the group keys built in walk, name with city and then quality, so the lines of
// one group arrive together; euid settles the order inside a quality. The callback in walk reads
// these columns by position, 0 to 7, so a change here has to be made there too.
const QString kSelect = QStringLiteral(
    "SELECT m.name, m.city, p.name, l.baleno, l.bn, l.pcs, l.meter, l.amt + l.adl FROM tslsl l "
    "JOIN mas m ON m.id = l.id_mas JOIN mprd p ON p.id = l.id_mprd "
    "WHERE l.date BETWEEN '20240401' AND '20250331' ORDER BY m.name, m.city, p.name, l.euid");

bool prepare()
{
    // In the lines seeded below, seq 600 and 601 share bill 150 and bale 300 but go to parties 1
    // and 2, qualities 1 and 2. The two remainders repeat together after 600 lines, which gives
    // 300 parties with two qualities each, about 167 lines to a quality.
    if (!zavbench::openCompany(kDb, {"tslsl", "mas", "mprd"})) return false;
    // 300 parties, 40 qualities; lines of a bill share a bale number now and then.
    return conn()->exec(QStringLiteral("INSERT INTO mas (id, name, city) SELECT seq, CONCAT('PARTY ', LPAD(seq, 3, '0')), 'SURAT' FROM seq_1_to_300;"
                                       "INSERT INTO mprd (id, name, cut) SELECT seq, CONCAT('QUALITY ', LPAD(seq, 2, '0')), 12.5 FROM seq_1_to_40;"
                                       "INSERT INTO tslsl (date, id_mas, id_mprd, bn, baleno, pcs, meter, amt, adl) "
                                       "SELECT '20240510', seq MOD 300 + 1, seq MOD 40 + 1, seq DIV 4, seq DIV 2, 2, 110.5, 5525.25, 12.5 "
                                       "FROM seq_0_to_%1")
                            .arg(QString::number(kLines - 1))) > 0;
}

// Gathers all the lines in memory first and writes the report from them afterwards. It returns
// false only when the read fails.
bool walk(xmlobj& rep)
{
    QVector<RunRow> rows;
    rows.reserve(kLines);
    const int rc = conn()->forEachRow(kSelect, [&rows](const RawRow& r) {
        RunRow row;
        // Name and city form one key, so parties of the same name in two cities would stay apart.
        // The heading cuts the key at the separator again: "PARTY 002", separator, "SURAT" prints
        // as "PARTY: PARTY 002".
        row.keys = {r.text(0) + u'\x1f' + r.text(1), r.text(2)};
        row.bale = r.text(3);
        row.bill = r.text(4);
        const Decimal pcs = r.decimal(5), meter = r.decimal(6), amount = r.decimal(7);
        row.cells = {r.text(2), row.bill, row.bale, QVariant::fromValue(pcs), QVariant::fromValue(meter), QVariant::fromValue(amount)};
        row.amounts = {pcs, meter, amount};
        rows.append(std::move(row));
    });
    if (rc < 0) return false;
    // Makes a total row of six cells under the six headings: the word, a blank under Bill, the
    // bale count, then the sums in the order of row.amounts (pcs, meter, amount). The returned
    // function keeps only the pointer to the word, which is enough for string literals.
    auto totals = [](const char* word) {
        return [word](const RunTotals& t) {
            return QVariantList{QString::fromLatin1(word), QString(), QVariant::fromValue(t.bales), QVariant::fromValue(t.sums.value(0)),
                                QVariant::fromValue(t.sums.value(1)), QVariant::fromValue(t.sums.value(2))};
        };
    };
    RunReport def;
    RunLevel party, quality;
    party.heading = [](const RunRow& r) { return QVariantList{QStringLiteral("PARTY: ") + r.keys[0].section(u'\x1f', 0, 0)}; };
    party.totalRow = totals("Party Total ");
    quality.totalRow = totals("Total");
    quality.emptyRowAfter = false;
    // Outermost level first, in the same order as row.keys: party is keys[0], quality is keys[1].
    def.levels = {party, quality};
    def.grandTotal = totals("Grand Total");
    def.bales = BaleCount::Distinct;
    def.explicitTotalStyles = true;
    rep.nocolums = 6;
    rep.pg_varclear();
    rep.colhdng1 = {QStringLiteral("Quality"), QStringLiteral("Bill"), QStringLiteral("Bale"), QStringLiteral("Pcs"), QStringLiteral("Meter"),
                    QStringLiteral("Amount")};
    rep.hdng = QStringLiteral("Party-Quality Wise Sales Analysis");
    rep.pg_head();
    writeRuns(rep, def, rows);
    return true;
}

void BM_Walker(benchmark::State& state)
{
    g_walker = zavbench::besideStatements(
        state, conn(),
        [] {
            xmlobj rep;
            if (!walk(rep)) return false;
            // Kept for the counter below and for the title that main prints.
            g_rows = rep.lastaddrow;
            return true;
        },
        {kSelect});
    state.counters["rows"] = g_rows;
}

// The report's cells, made once; each run below writes a copy of them.
const zavbench::ReportMaker freshReport = zavbench::copiesOf(walk);

void BM_WalkerWorkbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, freshReport); }
void BM_WalkerFit(benchmark::State& state) { g_fit = zavbench::fitTime(state, freshReport); }

BENCHMARK(BM_Walker)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_WalkerWorkbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_WalkerFit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_analysiswalker", prepare, [] {
        zavbench::printFigures(QStringLiteral("group walker over %1 sales lines (%2 report rows)")
                                   .arg(QString::number(kLines), QString::number(g_rows)),
                               g_walker, QStringLiteral("the same SELECT bare on the same connection"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
    });
}
