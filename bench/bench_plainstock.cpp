// The job-work all-quality stock summary over 500 parties and 20 qualities (100,000 PJR receipt
// lines, 60,000 job-work challan lines of a year, both units; period the second half year):
// summed by the engine and written into the report, beside its grouped statement (same terms,
// joins and grouping) run as bare SQL on the same connection; then its workbook beside the same
// cells as plain CSV; each pair in turns.
#include "connection.h"
#include "context.h"
#include "reportbench.h"
#include "registry.h"
#include "stkplainrpts.h"
#include "stocksummary.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_plainstock";
// Lines are spread evenly over the 500 × 20 = 10,000 party-quality pairs, so each pair gets 10
// receipt lines and 6 challan lines; totals that are not multiples of 10,000 would break this
// evenness.
constexpr int kIn = 100000, kOut = 60000;
zavbench::Figures g_summary, g_workbook;
double g_fit = 0;
size_t g_rows = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

// Both the summary and the bare statement take their terms from here, so a change reaches the two
// sides together. The start lies before the period: days 0 to 182 of the year fall before 1
// October, days 183 to 364 inside the period.
SummaryQuery query()
{
    SummaryQuery q;
    q.stock = PlainStock::Job;
    q.by = SummaryBy::PartyQuality;
    q.start = QStringLiteral("20240401");
    q.from = QStringLiteral("20241001");
    q.to = QStringLiteral("20250331");
    return q;
}

// Numbers the rows 1 to rows with a recursive query, one step a row, so the server's recursion
// limit must allow that depth. The four texts go in with a single arg call, which does not scan
// inserted text again; chained calls could take the n%5 inside values for a place marker. An
// insert that adds no row counts as failure.
bool fill(const char* table, int rows, const char* cols, const char* values)
{
    return conn()->exec(QStringLiteral("INSERT INTO %1 (%2) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%3) "
                                       "SELECT %4 FROM s")
                            .arg(QLatin1String(table), QLatin1String(cols), QString::number(rows), QLatin1String(values))) > 0;
}

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"tpurl", "tpurh", "topenl", "mbook", "mas", "mprd"})) return false;
    // Books: PJR of units 0 and 1, job-work sales of units 0 and 1, and others.
    if (conn()->exec(QStringLiteral("INSERT INTO mbook (id, book, type, bktype, unitno) VALUES (1,'PJR','P',4,0),(2,'PJR','P',4,1),"
                                    "(3,'JSL','S',2,0),(4,'JS2','S',2,1),(5,'SLI','S',1,0),(6,'PUR','P',1,0)"))
        < 0)
        return false;
    setSetting(QStringLiteral("STKSTRTDT"), SettingValue::date(QDate(2024, 4, 1)));
    // n%365 gives 0 to 364, that is 1 April 2024 to 31 March 2025, so no line falls outside the
    // year.
    const char* day = "DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n%365 DAY), '%Y%m%d')";
    // Quality uses n DIV 500 because 20 divides 500: with n%20 each party would meet just one
    // quality. So n=20 is party 21 with quality 1, and n=500 is party 1 with quality 2. The single
    // arg call fills only the lowest marker, %1, and leaves %50, %20 and the like as SQL
    // remainders; a lower or equal marker added here would be replaced too.
    const QByteArray in = QStringLiteral("n, 1+n%5000, 1+n%500, 1+(n DIV 500)%20, %1, 1+n%9, CONCAT('B', n%977), CONCAT('R', n%5000), "
                                         "IF(n%7=0, 2, 1)").arg(QLatin1String(day)).toLatin1();
    const QByteArray out = QStringLiteral("n, 1+n%5000, 1+n%500, 1+(n DIV 500)%20, %1, 1+n%5, CONCAT('B', n%977), CONCAT('C', n), "
                                          "IF(n%7=0, 4, 3), IF(n%11=0, 1, 0)").arg(QLatin1String(day)).toLatin1();
    return fill("mas", 500, "id, name, city", "n, CONCAT('PARTY ', n), CONCAT('CITY ', n%40)")
           && fill("mprd", 20, "id, name", "n, CONCAT('QUALITY ', n)")
           && fill("tpurh", 5000, "uid, bn, redyeing", "n, IF(n%50=0, CONCAT('OP', n), CONCAT('J', n)), IF(n%13=0, 1, 0)")
           && fill("tpurl", kIn, "euid, uid, id_mas2, id_mprd, `date`, pcs, baleno, bn, id_mbook", in.constData())
           && fill("topenl", kOut, "euid, uid, id_mas, id_mprd, `date`, pcs, baleno, psno, id_mbook, redyeing", out.constData());
}

bool draw(xmlobj& rep)
{
    // An empty summary counts as failure, so a fault in the filling cannot pass as a very fast
    // run.
    const SummaryResult r = buildStockSummary(conn(), query());
    if (!r.ok || r.rows.empty()) return false;
    g_rows = r.rows.size();
    // The caption is typed by hand and has to follow the from and to dates of query().
    writePartyBlocks(rep, PlainStock::Job, r.rows, QStringLiteral("FROM: 01/10/2024  UPTO: 31/03/2025"));
    return true;
}
// Initialised before main, when prepare has not yet opened the company, so draw can succeed only
// later, once a benchmark runs.
const zavbench::ReportMaker freshReport = zavbench::copiesOf(draw);

void JobSummaryAll(benchmark::State& state)
{
    QString why;
    const QString sql = stockSummarySql(conn(), query(), &why);
    if (sql.isEmpty()) {
        state.SkipWithError("no statement");
        return;
    }
    g_summary = zavbench::besideStatements(
        state, conn(),
        [] {
            // A new report each round keeps the cells of one round from piling up on the next.
            xmlobj rep;
            return draw(rep);
        },
        {sql});
}

void Workbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, freshReport); }
void Fit(benchmark::State& state) { g_fit = zavbench::fitTime(state, freshReport); }

// Real time is used because the server works outside this process, where the benchmark's own CPU
// time would not show it.
BENCHMARK(JobSummaryAll)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(Workbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(Fit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_plainstock", prepare, [] {
        zavbench::printFigures(QStringLiteral("job all-quality summary over %1 movement rows (%2 party-quality rows)")
                                   .arg(QString::number(kIn + kOut), QString::number(g_rows)),
                               g_summary, QStringLiteral("its grouped statement on the same connection"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
        (void)conn()->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(kDb)));
    });
}
