// The journal list of a year of 100,000 journal lines (50,000 journals of two lines in one book
// and branch): the screen's read of its list beside the bare statement of the list on the same
// connection, its rows read to the end, in turns.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "handover.h"
#include "jrnlshow.h"
#include "msg.h"
#include "tablebuild.h"
#include <QProcess>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const char* kDb = "zavbench_journal";
constexpr int kLines = 100000;
zavbench::Figures g_screen;
std::unique_ptr<jrnlshow> g_list;

Connection* conn() { return Connection::get(ctx().compcn); }

// Book 7 and branch 1 must match the values prepare() writes into the tjll rows and the book the
// screen gets through handover(). The dates come from ctx(), so call this only after prepare() has
// set them.
QString sql() { return jrnlshow::listSql(7, 1, 0, ctx().dtbegfyr, ctx().dtendfyr); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "tjll", "mbook", "psetup"})) return false;
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    // The recursion starts at 1 and adds rows while n is below the limit, so it yields exactly 1
    // to 100,000. An odd n and the even one after it make one journal: n = 1 and n = 2 both get
    // uid 1 and dvn 2, with amounts -101 as 'D' and 102 as 'C'. n % 365 stays within 0 to 364,
    // which keeps the dates inside the year set above.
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
    // The screen is built once, before the timed turns, and kept if the function is entered again.
    if (!g_list) {
        handover().bkcode21 = QStringLiteral("7");
        handover().LedgerEditMode = false;
        g_list = std::make_unique<jrnlshow>();
    }
    g_screen = zavbench::besideStatements(
        state, conn(),
        [] {
            g_list->buildList();
            return true;
        },
        {sql()});
    state.counters["rows"] = g_list->rowCount();
}

BENCHMARK(BM_JournalList)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    const int rc = zavbench::run(argc, argv, "bench_journal", prepare, [] {
        zavbench::printFigures(QStringLiteral("journal list of %1 lines").arg(kLines), g_screen,
                               QStringLiteral("the bare statement on the same connection"));
    });
    // The screen goes while quiet still exists; left to static destruction it would outlive the
    // responder, which is local to main().
    g_list.reset();
    return rc;
}
