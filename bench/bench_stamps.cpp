// The upper list of the stamp list over 50,000 stamp rows (one line per stamp group, read into
// the list) beside its bare grouping query through the mariadb client.
#include "connection.h"
#include "context.h"
#include "masstamp.h"
#include "masterscreens.h"
#include "msg.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr const char* kDb = "zav_bench_stamps";
constexpr int kRows = 50000;
constexpr int kPerGroup = 4;
double g_list = 0, g_client = 0;
int g_lines = 0;
msg::Responder g_quiet;

Connection* conn() { return Connection::get(ctx().compcn); }
bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mstamp", "mprd", "mpack", "mas"})) return false;
    msg::setResponder(&g_quiet);
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    // Groups of four parties; the group's uid is the id of its first row.
    return exec(QStringLiteral("INSERT INTO mprd (id, name, cut) ") + seq.arg(500) + QStringLiteral("SELECT n, CONCAT('QUALITY ', n), (n % 7) * 0.5 FROM s"))
        && exec(QStringLiteral("INSERT INTO mpack (id, name) ") + seq.arg(20) + QStringLiteral("SELECT n, CONCAT('PACK ', n) FROM s"))
        && exec(QStringLiteral("INSERT INTO mas (id, name, city) ") + seq.arg(2000) + QStringLiteral("SELECT n, CONCAT('PARTY ', n), 'SURAT' FROM s"))
        && exec(QStringLiteral("INSERT INTO mstamp (id, uid, id_mas, id_mprd, id_mpack, stamp, mno, frmno, cut, chart, remark, prnttype) ")
                + seq.arg(kRows)
                + QStringLiteral("SELECT n, n - (n - 1) % %1, 1 + n % 2000, 1 + ((n - 1) DIV %1) % 500, 1 + ((n - 1) DIV %1) % 20, "
                                 "CONCAT('STAMP ', (n - 1) DIV %1), CONCAT('M', n % 90), CONCAT('F', n % 70), 1.25, 'SHADES', '', 1 FROM s")
                      .arg(kPerGroup));
}

void StampGroupList(benchmark::State& state)
{
    registerMasterScreens();
    QElapsedTimer t;
    t.start();
    for (auto _ : state) {
        masstamp list;
        list.refreshList();
        g_lines = list.rowCount();
        if (g_lines != kRows / kPerGroup) state.SkipWithError("the list does not hold one line per group");
    }
    g_list = double(t.nsecsElapsed()) / double(state.iterations());
}

void GroupingQueryInClient(benchmark::State& state)
{
    g_client = zavbench::clientTime(state, masterDef(QStringLiteral("masstamp"))->listQuery, QLatin1String(kDb));
}

BENCHMARK(StampGroupList)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(GroupingQueryInClient)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_stamps", prepare, [] {
        if (g_client > 0)
            std::printf("stamp list of %d rows in %d groups %.0f ms, its grouping query in the mariadb client %.0f ms, ratio %.2f "
                        "(target 1.3)\n",
                        kRows, g_lines, g_list / 1e6, g_client / 1e6, g_list / g_client);
        (void)conn()->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(kDb)));
    });
}
