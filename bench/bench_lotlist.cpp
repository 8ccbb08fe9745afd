// The lot list of a lot-wise despatch line over 100,000 received lines of one party, product and
// marka, each with its meter report: read into its local result set, beside the same statement
// (same joins and filters, all rows fetched) bare on the same connection, in turns.
#include "connection.h"
#include "context.h"
#include "despatch.h"
#include "pcsduelist.h"
#include "resultset.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_lotlist";
constexpr int kLines = 100000;
zavbench::Figures g_list;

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
    g_list = zavbench::besideStatements(
        state, conn(),
        [] {
            QString statement;
            if (loadPendingReceived(PcsDueList::kCursor, query(), &statement) < 0) return false;
            const ResultSet* r = rs(PcsDueList::kCursor);
            return r && r->rowCount() == kLines;
        },
        {pendingReceivedSql(query())});
}

BENCHMARK(BM_LotList)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_lotlist", prepare, [] {
        zavbench::printFigures(QStringLiteral("lot list of %1 received lines").arg(kLines), g_list,
                               QStringLiteral("its statement on the same connection"));
    });
}
