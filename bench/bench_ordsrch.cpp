// The order search's "Any" search over 100,000 trading orders of 500,000 lines (pending test,
// date order, the first order's lines into the grid), beside the same SELECT and the first
// order's line read run through the mariadb client.
#include "catalogue.h"
#include "csetup.h"
#include "handover.h"
#include "invordsrch.h"
#include "msg.h"
#include "registry.h"
#include "resultset.h"
#include "storedfunctions.h"
#include "tablebuild.h"
#include "txt.h"
#include "benchsupport.h"
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_ordsrch";
constexpr int kOrders = 100000, kLinesPerOrder = 5;
double g_search = 0, g_client = 0;
int g_found = 0;
QString g_sql;
msg::Responder g_answers;

Connection* conn() { return Connection::get(ctx().compcn); }
bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

bool prepare()
{
    ctx().compdatabase = QLatin1String(kDb);
    ctx().compcn = zavbench::openDatabase(QLatin1String(kDb), true);
    if (ctx().compcn < 0) return false;
    msg::setResponder(&g_answers);
    for (const char* t : {"tpzrh", "tpzrl", "mas", "mprd", "mchart", "mcompi", "mpack", "tinsur", "mbook"})
        if (createTable(QLatin1String(t)) < 0 || createIndex(QLatin1String(t)) < 0) return false;
    func();
    func2();
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    (void)conn()->exec(QStringLiteral("SET SESSION max_recursive_iterations=1000000"));
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    // Every fifth order is fully put on slips.
    return exec(QStringLiteral("INSERT INTO mas (id, name, city) ") + seq.arg(500) + QStringLiteral("SELECT n, CONCAT('PARTY ', n), 'SURAT' FROM s"))
           && exec(QStringLiteral("INSERT INTO mprd (id, name) VALUES (1, 'QUALITY')"))
           && exec(QStringLiteral("INSERT INTO tpzrh (uid, id_mbook, id_mbrnch, bn, slno, date, id_mas) ") + seq.arg(kOrders)
                   + QStringLiteral("SELECT n, 7, 1, CONCAT('R', n), n, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n MOD 360 DAY), '%Y%m%d'), "
                                    "1 + n MOD 500 FROM s"))
           && exec(QStringLiteral("INSERT INTO tpzrl (euid, uid, id_mprd, baleno, pcs, pcsr, cut, meter, priceon, price, date) ")
                   + seq.arg(kOrders * kLinesPerOrder)
                   + QStringLiteral("SELECT n, 1 + (n - 1) DIV %1, 1, CONCAT('C', n), 10, IF(((n - 1) DIV %1) MOD 5 = 0, 10, n MOD 10), "
                                    "5.5, 55, 'M', 12.5, '20240501' FROM s")
                         .arg(kLinesPerOrder));
}

void AnySearch(benchmark::State& state)
{
    static QTemporaryDir dir;
    objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF")));
    const QString keep = ctx().progdir;
    ctx().progdir = dir.path();
    handover() = HandOver();
    handover().bkcode21 = QStringLiteral("7");
    handover().sipbkcode21 = QStringLiteral("4");
    handover().callfrominv = true;
    invordsrch screen;
    screen.anyMatch()->setChecked(true);
    screen.searchBox()->setText(QStringLiteral("12"));
    g_search = zavbench::meanNs(state, [&] {
        if (!screen.search()) state.SkipWithError("search refused");
    });
    ResultSet* r = local::find(QStringLiteral("tmpInvList"));
    g_found = r ? r->rowCount() : 0;
    if (g_found == 0 || screen.currentOrder() <= 0) state.SkipWithError("nothing found");
    g_sql = screen.lastStatement() + QStringLiteral(";\nSELECT p.name, l.baleno, l.pcs, l.cut, l.meter, l.priceon, l.price, l.sprate, "
                                                    "l.pcsr, l.date, l.desa, l.desb, l.spmarka, l.goodsdtl, l.id_mchart, l.id_mcomp, "
                                                    "l.id_mpack, l.euid FROM tpzrl l JOIN mprd p ON p.id = l.id_mprd WHERE l.uid = %1 "
                                                    "ORDER BY l.euid;")
                                         .arg(screen.currentOrder());
    ctx().progdir = keep;   // the client reads data.dsn there
}

void BareSelectInClient(benchmark::State& state)
{
    if (g_sql.isEmpty()) {
        state.SkipWithError("no search ran");
        return;
    }
    g_client = zavbench::clientTime(state, g_sql, QLatin1String(kDb));
}

BENCHMARK(AnySearch)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BareSelectInClient)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_ordsrch", prepare, [] {
        if (g_client > 0)
            std::printf("order search \"Any\" over %d orders of %d lines (%d found) %.1f ms, the bare statements in the mariadb "
                        "client %.1f ms, ratio %.2f (target 1.3)\n",
                        kOrders, kOrders * kLinesPerOrder, g_found, g_search / 1e6, g_client / 1e6, g_search / g_client);
        (void)conn()->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(kDb)));
    });
}
