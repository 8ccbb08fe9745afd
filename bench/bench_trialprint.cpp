// The trial balance's print style 6 (opening, transactions and closing by schedule) over 2,000
// accounts and 100,000 ledger rows: its cells beside its three grouped reads bare on the same
// connection, and its workbook beside the same cells written as plain CSV (the column fitting
// timed apart); each pair in turns.
#include "benchsupport.h"
#include "reportbench.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "msg.h"
#include "xmlwriter.h"
#include "tablebuild.h"
#include "trialbal.h"
#include "trialprint.h"
#include "xmlobj.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Fills a fixture database and builds the trial balance's working tables once, then lets three
// benchmarks draw on those same tables, so the build itself is not timed. prepare must come first:
// it sets the connection number that conn looks up, and it fills g_tables. The benchmarks leave
// their figures in the globals, and the closing callback in main prints them.
const char* kDb = "zavbench_trialprint";
constexpr int kAccounts = 2000;
constexpr int kRows = 100000;
const QDate kAsOn(2025, 3, 31);
zavbench::Figures g_cells, g_workbook;
double g_fit = 0;
size_t g_cellCount = 0;
std::unique_ptr<TrialWorkTables> g_tables;

Connection* conn() { return Connection::get(ctx().compcn); }

// The seed row is there whatever n is, so one row is the least it can make. Row n takes n - 1
// recursive steps: 100,000 ledger rows need 99,999, which is why prepare first raises the
// session's limit on the same connection.
QString upTo(int n) { return QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ").arg(n); }

// Ledger row n falls on 1 February 2024 plus n MOD 424 days: remainders 0 to 59 lie before the
// year, 60 is 1 April 2024, and 423 gives 30 March 2025, a day before kAsOn.
bool prepare()
{
    ctx().compdatabase = QLatin1String(kDb);
    ctx().compcn = zavbench::openDatabase(QLatin1String(kDb), true);
    if (ctx().compcn < 0) return false;
    for (const char* t : {"mas", "msch", "mbook", "tmas", "zlgr", "tcbl", "yrcstk"})
        if (createTable(QString::fromLatin1(t)) < 0 || createIndex(QString::fromLatin1(t)) < 0) return false;
    ctx().compname = QStringLiteral("DEEPAK SILK MILLS");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    (void)conn()->exec(QStringLiteral("SET SESSION max_recursive_iterations=2000000"));
    // The rows run from two months before the year, so that openings move too.
    const QStringList sqls{
        QStringLiteral("INSERT INTO msch (id, name, type, altid) ") + upTo(40) +
            QStringLiteral("SELECT n, CONCAT('SCHEDULE ', n), ELT(MOD(n, 4) + 1, 'A', 'B', 'C', 'D'), 0 FROM s"),
        QStringLiteral("INSERT INTO mbook (id, book, type, name, id_mas) VALUES (1, 'CSH', 'C', 'CASH BOOK', 1), (2, 'JRN', 'J', 'JOURNAL', 0), "
                       "(3, 'BNK', 'B', 'BANK', 2)"),
        QStringLiteral("INSERT INTO mas (id, name, city, id_msch, id_mbook) ") + upTo(kAccounts) +
            QStringLiteral("SELECT n, CONCAT('ACCOUNT ', LPAD(n, 5, '0'), ' TEXTILES PRIVATE LIMITED'), 'SURAT', MOD(n, 40) + 1, "
                           "IF(n = 1, 1, IF(n = 2, 3, 0)) FROM s"),
        QStringLiteral("INSERT INTO tmas (id, id_mbrnch, opbal) ") + upTo(kAccounts) +
            QStringLiteral("SELECT n, 1, IF(MOD(n, 2), 1000, -1000) + MOD(n, 7) FROM s"),
        QStringLiteral("INSERT INTO zlgr (uid, id_mas, date, id_mbook, amt) ") + upTo(kRows) +
            QStringLiteral("SELECT n, MOD(n, %1) + 1, DATE_FORMAT(DATE_ADD('2024-02-01', INTERVAL MOD(n, 424) DAY), '%Y%m%d'), "
                           "MOD(n DIV 7, 3) + 1, IF(MOD(n, 2), -1, 1) * (MOD(n, 900) + 100) FROM s")
                .arg(kAccounts),
        QStringLiteral("INSERT INTO tcbl (uid, id_mbook, id_mas, date, amt) ") + upTo(20000) +
            QStringLiteral("SELECT n, IF(MOD(n, 2), 1, 3), MOD(n, %1) + 1, DATE_FORMAT(DATE_ADD('2024-02-01', INTERVAL MOD(n, 424) DAY), "
                           "'%Y%m%d'), IF(MOD(n, 3), -1, 1) * (MOD(n, 500) + 50) FROM s")
                .arg(kAccounts),
    };
    for (const QString& sql : sqls)
        if (conn()->exec(sql) < 0) {
            std::fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(conn()->lastError()));
            return false;
        }
    // Needs the rows and the year's dates in place. fill comes before trialbld, and && skips the
    // build when the fill fails.
    g_tables = std::make_unique<TrialWorkTables>();
    return g_tables->fill(conn()) && trialbld(*g_tables, kAsOn);
}

void BM_Style6Cells(benchmark::State& state)
{
    g_cells = zavbench::besideStatements(
        state, conn(),
        [] {
            // A new report for each pass, so cells do not pile up from one to the next and
            // g_cellCount is the size of one report.
            xmlobj rep;
            const bool ok = trialReport(*g_tables, 6, false, kAsOn, rep);
            g_cellCount = rep.cell.size();
            return ok;
        },
        trialMovementSqls(dtos(ctx().dtbegfyr), dtos(kAsOn)));
}

// The report's cells, made once for each run below outside its timing.
std::unique_ptr<xmlobj> freshReport()
{
    auto rep = std::make_unique<xmlobj>();
    // A failed drawing gives no report at all instead of a half-filled one; the caller owns what
    // it gets.
    if (!trialReport(*g_tables, 6, false, kAsOn, *rep)) return nullptr;
    return rep;
}

void BM_Style6Workbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, freshReport); }

void BM_Style6Fit(benchmark::State& state) { g_fit = zavbench::fitTime(state, freshReport); }

// Wall time, because the server's share of the work is done in another process and does not show
// in this one's CPU time. With a minimum time the library may call a function more than once, and
// the global then keeps the last call's figures.
BENCHMARK(BM_Style6Cells)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();
BENCHMARK(BM_Style6Workbook)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_Style6Fit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_trialprint", prepare, [] {
        // Frees the tables while main is still running, not at static destruction; the figures
        // printed next do not need them.
        g_tables.reset();
        zavbench::printFigures(QStringLiteral("trial balance style 6 of %1 accounts over %2 ledger rows (%3 cells)")
                                   .arg(QString::number(kAccounts), QString::number(kRows), QString::number(g_cellCount)),
                               g_cells, QStringLiteral("its three grouped reads bare on the same connection"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
    });
}
