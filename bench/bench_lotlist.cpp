// The lot list of a lot-wise despatch line over 100,000 received lines of one party, product and
// marka, each with its meter report: read into its local result set, beside the same statement
// (same joins and filters, all rows fetched) through the mariadb client.
#include "connection.h"
#include "context.h"
#include "despatch.h"
#include "pcsduelist.h"
#include "resultset.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_lotlist";
constexpr int kLines = 100000;
double g_list = 0, g_bare = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

PendingReceived query()
{
    PendingReceived q;
    q.party = 11;
    q.product = 30;
    q.marka = 40;
    q.costCentre = true;
    q.lots = true;
    q.lotLine = true;
    return q;
}

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"tpurl", "tjgrpt", "mprd", "mmarka"})) return false;
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ").arg(QString::number(kLines));
    return conn()->exec(QStringLiteral("INSERT INTO mprd (id, name) VALUES (30, 'GREY 60'); INSERT INTO mmarka (id, name, id_mprd) VALUES (40, 'SHREE', 30)")) >= 0
           && conn()->exec(QStringLiteral("INSERT INTO tpurl (euid, uid, bn, date, id_mas2, id_mprd, id_mmarka, pcs, pcsr, meter) ") + seq +
                           QStringLiteral("SELECT n, 1 + n DIV 20, CONCAT('R', n), DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n MOD 300 DAY), "
                                          "'%Y%m%d'), 11, 30, 40, 20, n MOD 10, 2000 FROM s")) > 0
           && conn()->exec(QStringLiteral("INSERT INTO tjgrpt (uid, uid_recuid, lotno) ") + seq +
                           QStringLiteral("SELECT n, n, CONCAT(n) FROM s")) > 0;
}

void BM_LotList(benchmark::State& state)
{
    QElapsedTimer t;
    qint64 ns = 0, n = 0;
    for (auto _ : state) {
        t.start();
        QString statement;
        if (loadPendingReceived(PcsDueList::kCursor, query(), &statement) < 0) state.SkipWithError("list failed");
        ns += t.nsecsElapsed();
        ++n;
        if (ResultSet* r = rs(PcsDueList::kCursor); !r || r->rowCount() != kLines) state.SkipWithError("rows missing");
    }
    g_list = n ? double(ns) / double(n) : 0;
}

void BM_QueryAlone(benchmark::State& state) { g_bare = zavbench::clientTime(state, pendingReceivedSql(query()), QLatin1String(kDb)); }

BENCHMARK(BM_LotList)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_QueryAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_lotlist", prepare, [] {
        if (g_bare > 0)
            std::printf("lot list of %d received lines: %.2f ms, mariadb client %.2f ms, ratio %.2f (target 1.3)\n", kLines, g_list / 1e6,
                        g_bare / 1e6, g_list / g_bare);
    });
}
