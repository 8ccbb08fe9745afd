// Rebuilding the cost summary rows of 2,000 farmatex batches of 5 chemical groups and 4 markas,
// each batch in its transaction (header lock, grouped reads, delete, multi-row inserts, tally
// updates), beside the statements the same run sent, replayed on the same connection, the two in
// turns. Target: 1.3.
#include "batchsummary.h"
#include "companyyear.h"
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Seeds batches whose summaries have a known size, rebuilds them all through fersumupdate and
// measures that against a replay of the SQL it sent. prepare must have filled the tables before
// rebuildAll runs, since rebuildAll walks the same uids, 1 to kBatches, that the seeding produced.
// The figures pass through g_fig to the printing callback in main, which also counts the summary
// rows in the database.
const char* kDb = "zavbench_batchsummary";
constexpr int kBatches = 2000;
zavbench::Figures g_fig;

Connection* conn() { return Connection::get(ctx().compcn); }

bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

// The WITH list is left open at its end, so a statement can append a second series such as m(k) or
// c(k); the cross join with s then gives each batch its own set of lines.
const QString kSeries = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ").arg(kBatches);

bool prepare()
{
    if (!zavbench::openCompanyYear(QLatin1String(kDb))) return false;
    (void)conn()->exec(QStringLiteral("SET SESSION max_recursive_iterations=1000000"));
    // Each batch gets 4 marka lines (type 3), 10 chemical lines (type 1) and 5 more (type 4) for
    // the odd chemicals, one from each group. Amount is rate times quantity: chemical 4 of type 1
    // has 1.25 * 4 = 5 at 13.5, so 67.5. The chain stops at the first insert that fails.
    return exec(QStringLiteral("INSERT INTO munit (id, name, utype) VALUES (1, 'FARMATEX', 2); "
                               "INSERT INTO mgrp (id, name) VALUES (1,'G1'),(2,'G2'),(3,'G3'),(4,'G4'),(5,'G5'); "
                               "INSERT INTO mcprd (id, name, id_mgrp) VALUES (1,'C1',1),(2,'C2',1),(3,'C3',2),(4,'C4',2),(5,'C5',3),"
                               "(6,'C6',3),(7,'C7',4),(8,'C8',4),(9,'C9',5),(10,'C10',5); "
                               "INSERT INTO mproc (id, name, ptype, id_munit) VALUES (1, 'STENTER', 3, 1); "
                               "INSERT INTO mcont (id, name) VALUES (1, 'RAM'); INSERT INTO mprd (id, name) VALUES (1, 'POPLIN'); "
                               "INSERT INTO mmarka (id, name, id_mprd) VALUES (1,'A',1),(2,'B',1),(3,'C',1),(4,'D',1)"))
           && exec(QStringLiteral("INSERT INTO tfbomh (uid, slno, batch, date, id_mas, id_munit, id_mbrnch) ") + kSeries +
                   QStringLiteral("SELECT n, n, CONCAT('B', n), '20240410', 30, 1, 1 FROM s"))
           && exec(QStringLiteral("INSERT INTO tfboml (uid, type, id_mmarka, qty, ameter, id_munit, id_mbrnch) ") + kSeries +
                   QStringLiteral(", m(k) AS (SELECT 1 UNION ALL SELECT k+1 FROM m WHERE k<4) "
                                  "SELECT n, 3, k, 5 * k, 520.5 * k, 1, 1 FROM s, m"))
           && exec(QStringLiteral("INSERT INTO tfboml (uid, type, id_mcprd, qty, rate, amt, id_mproc, id_mcont, id_munit, id_mbrnch) ") +
                   kSeries +
                   QStringLiteral(", c(k) AS (SELECT 1 UNION ALL SELECT k+1 FROM c WHERE k<10) "
                                  "SELECT n, 1, k, 1.25 * k, 13.5, 13.5 * 1.25 * k, 1, 1, 1, 1 FROM s, c"))
           && exec(QStringLiteral("INSERT INTO tfboml (uid, type, id_mcprd, qty, rate, amt, atype, btype, id_munit, id_mbrnch) ") +
                   kSeries +
                   QStringLiteral(", c(k) AS (SELECT 1 UNION ALL SELECT k+1 FROM c WHERE k<10) "
                                  "SELECT n, 4, k, 1.2 * k, 13.5, 13.5 * 1.2 * k, 1, 1, 1, 1 FROM s, c WHERE k MOD 2 = 1"));
}

bool rebuildAll()
{
    for (qint64 uid = 1; uid <= kBatches; ++uid) {
        const SummaryBuild b = fersumupdate(conn(), uid);
        // Five groups times four markas make 20 rows, so another count fails the run even when the
        // call reports success.
        if (!b.ok || b.rows != 20) {
            std::fprintf(stderr, "batch %lld: %s (%d rows)\n", static_cast<long long>(uid), qPrintable(b.error), b.rows);
            return false;
        }
    }
    return true;
}

// The run in turns with its statements replayed on the same connection, so a server busier for a
// while slows both alike.
void BM_RebuildSummaries(benchmark::State& state) { g_fig = zavbench::besideReplay(state, conn(), rebuildAll); }

// The iteration count is fixed at five rather than grown to fill a time. Wall-clock time is used
// because waiting on the server does not show in this process's CPU time.
BENCHMARK(BM_RebuildSummaries)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_batchsummary", prepare, [] {
        // Without a connection the count is printed as 0; 2,000 batches of 20 rows make 40,000.
        const int rows = conn() ? conn()->scalar(QStringLiteral("SELECT COUNT(*) FROM tfboms")).toInt() : 0;
        zavbench::printFigures(QStringLiteral("batch summaries: %1 batches, %2 rows").arg(QString::number(kBatches), QString::number(rows)),
                               g_fig, QStringLiteral("its statements replayed on the same connection"));
    });
}
