// The annexure's opening, debit, credit and closing summary of one schedule of 5,000 accounts
// over 200,000 ledger rows: its lines beside the same grouped reads as bare SQL on the same
// connection (the schedule's accounts, its type, the openings of every branch with the rows
// before the year, the period's debits and credits), and its workbook beside the same cells
// written as plain CSV (the column fitting timed apart); each pair timed in turns.
#include "annex.h"
#include "benchsupport.h"
#include "reportbench.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "ledgersummary.h"
#include "listreport.h"
#include "msg.h"
#include "resultset.h"
#include "tablebuild.h"
#include "xmlobj.h"
#include "xmlwriter.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const char* kDb = "zavbench_annexsummary";
constexpr int kAccounts = 5000;
constexpr int kRows = 200000;
const QDate kAsOn(2025, 3, 31);
const QString kSet = QStringLiteral("anxbench");
zavbench::Figures g_lines, g_workbook;
double g_fit = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

QString upTo(int n) { return QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ").arg(n); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "msch", "tmas", "zlgr"})) return false;
    ctx().compname = QStringLiteral("DEEPAK SILK MILLS");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = kAsOn;
    (void)conn()->exec(QStringLiteral("SET SESSION max_recursive_iterations=2000000"));
    // The rows run from two months before the year, so that openings move too.
    const QStringList sqls{
        QStringLiteral("INSERT INTO msch (id, name, type, altid) VALUES (1, 'UNSECURED LOANS', 'A', 0), (2, 'OTHERS', 'B', 0)"),
        QStringLiteral("INSERT INTO mas (id, name, city, id_msch) ") + upTo(kAccounts + 100) +
            QStringLiteral("SELECT n, CONCAT('ACCOUNT ', LPAD(n, 5, '0'), ' TEXTILES PRIVATE LIMITED'), 'SURAT', IF(n <= %1, 1, 2) FROM s")
                .arg(kAccounts),
        QStringLiteral("INSERT INTO tmas (id, id_mbrnch, opbal) ") + upTo(kAccounts) +
            QStringLiteral("SELECT n, 1 + MOD(n, 2), IF(MOD(n, 3), 1000, -1000) + MOD(n, 7) FROM s"),
        QStringLiteral("INSERT INTO zlgr (uid, id_mas, date, id_mbook, amt) ") + upTo(kRows) +
            QStringLiteral("SELECT n, MOD(n, %1) + 1, DATE_FORMAT(DATE_ADD('2024-02-01', INTERVAL MOD(n, 424) DAY), '%Y%m%d'), "
                           "1, IF(MOD(n, 2), -1, 1) * (MOD(n, 900) + 100) FROM s")
                .arg(kAccounts + 100),
    };
    for (const QString& sql : sqls)
        if (conn()->exec(sql) < 0) {
            std::fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(conn()->lastError()));
            return false;
        }
    return true;
}

void BM_SummaryLines(benchmark::State& state)
{
    FigureQuery q;
    q.from8 = dtos(ctx().dtbegfyr);
    q.to8 = dtos(kAsOn);
    q.schedule = 1;
    const QStringList reads{annexure::scheduleAccountsSql(1), QStringLiteral("SELECT type FROM msch WHERE id=1"), figureOpeningsSql(q),
                            figurePeriodSql(q)};
    g_lines = zavbench::besideStatements(
        state, conn(),
        [] {
            ListReport r;
            return annexure::summaryReport(1, QStringLiteral("UNSECURED LOANS"), kAsOn, kSet, &r);
        },
        reads);
}

// The report's cells, made once for each run below outside its timing.
std::unique_ptr<xmlobj> freshReport()
{
    ListReport r;
    if (!annexure::summaryReport(1, QStringLiteral("UNSECURED LOANS"), kAsOn, kSet, &r)) return nullptr;
    auto rep = std::make_unique<xmlobj>();
    if (!buildListReport(r, kSet, *rep)) return nullptr;
    return rep;
}

void BM_SummaryWorkbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, freshReport); }

void BM_SummaryFit(benchmark::State& state) { g_fit = zavbench::fitTime(state, freshReport); }

BENCHMARK(BM_SummaryLines)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_SummaryWorkbook)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_SummaryFit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_annexsummary", prepare, [] {
        unUSE(kSet);
        zavbench::printFigures(QStringLiteral("annexure summary of %1 accounts over %2 ledger rows")
                                   .arg(QString::number(kAccounts), QString::number(kRows)),
                               g_lines, QStringLiteral("its grouped reads bare on the same connection"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
    });
}
