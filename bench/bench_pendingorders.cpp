// The pending order lines of a party with 20,000 open order lines of one product, kept in the
// order book's own database, read into the line screen's list, beside the bare SELECT of the
// same rows on the same connection, in turns.
#include "connection.h"
#include "context.h"
#include "orderlines.h"
#include "registry.h"
#include "resultset.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_pendingorders";
const char* kOrders = "zavbench_pendingorders_book";
constexpr int kLines = 20000;
zavbench::Figures g_list;

// Fetched on each call because prepare moves ctx().compcn from the order book's connection to the
// company's; a kept pointer would still mean the closed one.
Connection* conn() { return Connection::get(ctx().compcn); }

// Of the 40,000 rows written, those with an even n go to party 1, which makes exactly kLines. pcs
// is 100 to 106 and pcsr at most 49, so at least 51 pieces remain and each row counts as open.
bool prepare()
{
    // The order book's company-year first, then the company's own.
    ctx().compdatabase = QLatin1String(kOrders);
    // createTable and createIndex are given only a table name, so the context has to point at the
    // order book's database before they are called.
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
    // From here compcn is the company's own database and masterdbname names the order book's, so
    // the list is read across the two.
    ctx().masterdbname = QLatin1String(kOrders);
    setSetting(QStringLiteral("PZRMULTIPLE"), SettingValue::yesNo(true));
    setSetting(QStringLiteral("ORDINBALES"), SettingValue::yesNo(false));
    return filled && ctx().compcn > 0;
}

void PendingList(benchmark::State& state)
{
    // The table is qualified with kOrders because the connection was opened on kDb, where prepare
    // makes no tpzrl.
    const QString bare = QStringLiteral("SELECT bn, date, baleno, pcs, desa, desb, pcsr, euid, uid, id_mprd, id_mas "
                                        "FROM %1.tpzrl WHERE id_mas = 1 AND id_mprd = 1 AND pcs - pcsr > 0 "
                                        "AND issettel = 0 AND iscancel = 0 ORDER BY date")
                             .arg(QLatin1String(kOrders));
    g_list = zavbench::besideStatements(
        state, conn(),
        [] {
            if (loadPendingOrderLines(QStringLiteral("ilnsLinePcsDue"), 1, 1, -99, nullptr) < 0) return false;
            const ResultSet* r = rs(QStringLiteral("ilnsLinePcsDue"));
            // A list of another length fails the run, as the two sides would then not be reading
            // the same 20,000 rows.
            return r && r->rowCount() == kLines;
        },
        {bare});
}

BENCHMARK(PendingList)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The closing lambda also drops both databases, so it must not be called before the
    // measurements are over, and the connection has to be open still.
    return zavbench::run(argc, argv, "bench_pendingorders", prepare, [] {
        zavbench::printFigures(QStringLiteral("pending list of %1 order lines").arg(kLines), g_list,
                               QStringLiteral("the bare SELECT on the same connection"));
        (void)conn()->exec(QStringLiteral("DROP DATABASE IF EXISTS %1; DROP DATABASE IF EXISTS %2")
                               .arg(QLatin1String(kDb), QLatin1String(kOrders)));
    });
}
