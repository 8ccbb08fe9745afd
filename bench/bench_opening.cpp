// The opening-balance list over 20,000 accounts (half of them with an opening in the working
// branch): the screen's read of its list, totals and differences beside the bare statement of
// the list on the same connection, its rows read to the end, in turns.
#include "accopbal.h"
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "tablebuild.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const char* kDb = "zavbench_opening";
constexpr int kAccounts = 20000;
zavbench::Figures g_screen;
std::unique_ptr<accopbal> g_list;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "tmas", "olgr", "psetup"})) return false;
    ctx().branchcode = QStringLiteral("1");
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ").arg(kAccounts);
    return conn()->exec(QStringLiteral("INSERT INTO mas (id, name, city, outvw, opbal) ") + seq
                        + QStringLiteral("SELECT n, CONCAT('ACCOUNT ', LPAD(n, 6, '0')), 'SURAT', n % 3 = 0, (n % 200) - 100 FROM s")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO tmas (id, id_mbrnch, opbal) ") + seq
                        + QStringLiteral("SELECT n, 1, (n % 200) - 100 + (n % 7 = 0) FROM s WHERE n % 2 = 0")) > 0;
}

void BM_OpeningList(benchmark::State& state)
{
    if (!g_list) g_list = std::make_unique<accopbal>();
    g_screen = zavbench::besideStatements(
        state, conn(),
        [] {
            g_list->loadList();
            return true;
        },
        {accopbal::listSql(1)});
    state.counters["rows"] = g_list->listBox() ? kAccounts : 0;
}

BENCHMARK(BM_OpeningList)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    const int rc = zavbench::run(argc, argv, "bench_opening", prepare, [] {
        zavbench::printFigures(QStringLiteral("opening list of %1 accounts").arg(kAccounts), g_screen,
                               QStringLiteral("the bare statement on the same connection"));
    });
    g_list.reset();
    return rc;
}
