// The journal list of a year of 100,000 journal lines (50,000 journals of two lines in one book
// and branch): the screen's read of its list beside the bare statement of the list run through
// the mariadb client, its rows read to the end.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "handover.h"
#include "jrnlshow.h"
#include "msg.h"
#include "tablebuild.h"
#include <QElapsedTimer>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const char* kDb = "zavbench_journal";
constexpr int kLines = 100000;
double g_screen = 0, g_client = 0;
std::unique_ptr<jrnlshow> g_list;

Connection* conn() { return Connection::get(ctx().compcn); }

QString sql() { return jrnlshow::listSql(7, 1, 0, ctx().dtbegfyr, ctx().dtendfyr); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "tjll", "mbook", "psetup"})) return false;
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ").arg(kLines);
    return conn()->exec(QStringLiteral("INSERT INTO mas (id, name, city, add1) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL "
                                       "SELECT n+1 FROM s WHERE n<2000) SELECT n, CONCAT('ACCOUNT ', LPAD(n, 6, '0')), 'SURAT', "
                                       "'RING ROAD' FROM s")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO tjll (euid, uid, id_mbook, id_mbrnch, date, dvn, id_mas, amt, cd, desa) ") + seq
                        + QStringLiteral("SELECT n, n - 1 + n % 2, 7, 1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n % 365 DAY), '%Y%m%d'), "
                                         "(n + 1) DIV 2 % 200 + 1, n % 2000 + 1, IF(n % 2, -1, 1) * (n % 900 + 100), IF(n % 2, 'D', 'C'), "
                                         "'BEING JOURNAL' FROM s")) > 0;
}

void BM_JournalList(benchmark::State& state)
{
    if (!g_list) {
        handover().bkcode21 = QStringLiteral("7");
        handover().LedgerEditMode = false;
        g_list = std::make_unique<jrnlshow>();
    }
    g_screen = zavbench::meanNs(state, [&] { g_list->buildList(); });
    state.counters["rows"] = g_list->rowCount();
}

void BM_MariadbClient(benchmark::State& state)
{
    g_client = zavbench::clientTime(state, sql(), QLatin1String(kDb));
}

BENCHMARK(BM_JournalList)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_MariadbClient)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    const int rc = zavbench::run(argc, argv, "bench_journal", prepare, [] {
        if (g_client > 0)
            std::printf("journal list of %d lines: %.1f ms, the bare statement through the mariadb client %.1f ms, "
                        "ratio %.2f (target 1.3)\n",
                        kLines, g_screen / 1e6, g_client / 1e6, g_screen / g_client);
    });
    g_list.reset();
    return rc;
}
