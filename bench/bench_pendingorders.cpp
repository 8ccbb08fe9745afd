// The pending order lines of a party with 20,000 open order lines of one product, kept in the
// order book's own database, read into the line screen's list, beside the bare SELECT of the
// same rows through the mariadb client.
#include "connection.h"
#include "context.h"
#include "orderlines.h"
#include "registry.h"
#include "resultset.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_pendingorders";
const char* kOrders = "zavbench_pendingorders_book";
constexpr int kLines = 20000;
double g_list = 0, g_client = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    // The order book's company-year first, then the company's own.
    ctx().compdatabase = QLatin1String(kOrders);
    ctx().compcn = zavbench::openDatabase(QLatin1String(kOrders), true);
    if (ctx().compcn < 0 || createTable(QStringLiteral("tpzrl")) < 0 || createIndex(QStringLiteral("tpzrl")) < 0) return false;
    (void)conn()->exec(QStringLiteral("SET SESSION max_recursive_iterations=1000000"));
    // The party's lines, and as many of another party.
    const bool filled = conn()->exec(QStringLiteral(
        "INSERT INTO tpzrl (uid, bn, date, baleno, pcs, pcsr, desa, desb, id_mas, id_mprd, issettel, iscancel) "
        "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
        "SELECT 1 + n DIV 20, CONCAT('ORD', n DIV 20), DATE_FORMAT('2024-04-01' + INTERVAL n % 300 DAY, '%Y%m%d'), "
        "CONCAT('C', n), 100 + n % 7, n % 50, 'MARKA', 'DESIGN', 1 + n % 2, 1, 0, 0 FROM s")
                                         .arg(QString::number(2 * kLines))) > 0;
    Connection::close(ctx().compcn);
    ctx().compdatabase = QLatin1String(kDb);
    ctx().compcn = zavbench::openDatabase(QLatin1String(kDb), true);
    ctx().masterdbname = QLatin1String(kOrders);
    setSetting(QStringLiteral("PZRMULTIPLE"), SettingValue::yesNo(true));
    setSetting(QStringLiteral("ORDINBALES"), SettingValue::yesNo(false));
    return filled && ctx().compcn > 0;
}

void PendingList(benchmark::State& state)
{
    QElapsedTimer t;
    qint64 ns = 0, n = 0;
    for (auto _ : state) {
        t.start();
        if (loadPendingOrderLines(QStringLiteral("ilnsLinePcsDue"), 1, 1, -99, nullptr) < 0) state.SkipWithError("list failed");
        ns += t.nsecsElapsed();
        ++n;
    }
    ResultSet* r = rs(QStringLiteral("ilnsLinePcsDue"));
    if (!r || r->rowCount() != kLines) state.SkipWithError("not every line listed");
    g_list = double(ns) / double(n);
}

void BareSelectInClient(benchmark::State& state)
{
    g_client = zavbench::clientTime(state,
                                    QStringLiteral("SELECT bn, date, baleno, pcs, desa, desb, pcsr, euid, uid, id_mprd, id_mas "
                                                   "FROM %1.tpzrl WHERE id_mas = 1 AND id_mprd = 1 AND pcs - pcsr > 0 "
                                                   "AND issettel = 0 AND iscancel = 0 ORDER BY date")
                                        .arg(QLatin1String(kOrders)),
                                    QLatin1String(kDb));
}

BENCHMARK(PendingList)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BareSelectInClient)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_pendingorders", prepare, [] {
        if (g_client > 0)
            std::printf("pending list of %d order lines %.1f ms, the bare SELECT in the mariadb client %.1f ms, ratio %.2f "
                        "(target 1.3)\n",
                        kLines, g_list / 1e6, g_client / 1e6, g_list / g_client);
        (void)conn()->exec(QStringLiteral("DROP DATABASE IF EXISTS %1; DROP DATABASE IF EXISTS %2")
                               .arg(QLatin1String(kDb), QLatin1String(kOrders)));
    });
}
