// A bank book of 100,000 rows in one year: the screen's load of its list (opening, rows with the
// running balance worked out by the server, totals) beside the statements it sent, replayed bare
// on the same connection and read to the end: the same opening, balance and totals. The two take
// turns; the medians beside the means.
#include "accshow.h"
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "handover.h"
#include "msg.h"
#include "registry.h"
#include "tablebuild.h"
#include "txt.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const char* kDb = "zavbench_cashbook";
// Sets both the number of rows seeded by prepare() and the number printed by main(), so the label
// follows the data.
constexpr int kRows = 100000;
zavbench::Figures g_fig;
// Built by the first benchmark call, shared by later ones and destroyed by main().
std::unique_ptr<accshow> g_list;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "tcbl", "mbook", "psetup", "tmas", "mbrnch", "magt", "mstcat", "olgr", "tslsh",
                                                    "tpurh"})) return false;
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    // The generator counts n from 1 to kRows. The date is 1 April 2024 plus n modulo 365 days,
    // which stays inside the year set above: n = 364 gives 31 March 2025 and n = 365 gives 1 April
    // 2024 again. Accounts run from 1 to 2000, matching the ids put into mas. Amounts are positive
    // when 3 divides n: n = 3 gives 103, n = 4 gives -104. QString::arg leaves a doubled percent
    // sign as it is, so the replace after it makes the SQL modulo operator.
    return conn()->exec(QStringLiteral("INSERT INTO mbook (id, name, type, id_mas, booklock) VALUES (1, 'HDFC BANK', 'B', 9001, '');"
                                       "INSERT INTO mbrnch (id, name) VALUES (1, 'MAIN');"
                                       "INSERT INTO mas (id, name, city, add1) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL "
                                       "SELECT n+1 FROM s WHERE n<2000) SELECT n, CONCAT('ACCOUNT ', LPAD(n, 6, '0')), 'SURAT', "
                                       "'RING ROAD' FROM s")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO tcbl (uid, uid_parent, id_mbook, id_mbrnch, date, clrdate, dvn, vn, id_mas, amt, desa) "
                                       "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                                       "SELECT n, n, 1, 1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n %% 365 DAY), '%Y%m%d'), '1990-01-01', "
                                       "n DIV 365 + 1, n, n %% 2000 + 1, IF(n %% 3, -1, 1) * (n %% 900 + 100), 'BEING CHEQUE' FROM s")
                            .arg(kRows)
                            .replace(QStringLiteral("%%"), QStringLiteral("%"))) > 0;
}

void BM_BankBookBesideBare(benchmark::State& state)
{
    // Google Benchmark may call this function several times while it settles the iteration count.
    // The guard keeps the handover values, the setting and the building of the list to the first
    // call, outside the timed part.
    if (!g_list) {
        handover().bk21 = 1;
        handover().LedgerEditMode = false;
        setSetting(QStringLiteral("CBKALLTRNS"), SettingValue::yesNo(true));
        g_list = std::make_unique<accshow>();
    }
    // Each call overwrites g_fig, so main() prints the figures of the last one.
    g_fig = zavbench::besideReplay(state, conn(), [] {
        g_list->load();
        return true;
    });
    state.counters["rows"] = g_list->rowCount();
}

BENCHMARK(BM_BankBookBesideBare)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    const int rc = zavbench::run(argc, argv, "bench_cashbook", prepare, [] {
        zavbench::printFigures(QStringLiteral("bank book of %1 rows with its balance").arg(kRows), g_fig,
                               QStringLiteral("its statements bare on the same connection"));
    });
    // Destroyed here while main() is still running. Left to static destruction, the list could
    // outlive globals of other source files that it uses. The result code is held in rc so this
    // can come after the run.
    g_list.reset();
    return rc;
}
