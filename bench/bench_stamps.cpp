// The upper list of the stamp list over 50,000 stamp rows (one line per stamp group, read into
// the list) beside the statements it sent (its grouping query) replayed bare on the same
// connection, in turns.
#include "connection.h"
#include "context.h"
#include "masstamp.h"
#include "masterscreens.h"
#include "msg.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <benchmark/benchmark.h>

namespace {

constexpr const char* kDb = "zav_bench_stamps";
constexpr int kRows = 50000;
constexpr int kPerGroup = 4;
zavbench::Figures g_fig;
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
    g_fig = zavbench::besideReplay(state, conn(), [] {
        masstamp list;
        list.refreshList();
        g_lines = list.rowCount();
        return g_lines == kRows / kPerGroup;
    });
}

BENCHMARK(StampGroupList)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_stamps", prepare, [] {
        zavbench::printFigures(QStringLiteral("stamp list of %1 rows in %2 groups").arg(QString::number(kRows), QString::number(g_lines)),
                               g_fig, QStringLiteral("its grouping query bare on the same connection"));
    });
}
