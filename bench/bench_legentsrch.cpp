// The ledger amount search over 1,000,000 ledger rows: an amount range finding about 5,500 of
// them, shown in the list, beside the search's one statement bare on the same connection, in
// turns.
#include "benchsupport.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "legentsrch.h"
#include "msg.h"
#include "tablebuild.h"
#include "txt.h"
#include <QCheckBox>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const char* kDb = "zavbench_legentsrch";
// Sizes the range search. Leaving the sign aside, amounts are n MOD 900 + 100, so 100 to 104 needs
// a remainder of 0 to 4: five rows in each 900, or 5,559 of the million. The sign is minus unless
// n divides by 3, so 100 and 103 are stored as positive and 101, 102 and 104 as negative.
constexpr int kRows = 1000000;
zavbench::Figures g_search;
int g_shown = 0;
std::unique_ptr<legentsrch> g_screen;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "mbook", "zlgr"})) return false;
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    (void)conn()->exec(QStringLiteral("SET SESSION max_recursive_iterations=2000000"));
    // The 500 accounts match n MOD 500 + 1 and the three books match n MOD 3 + 1, so each ledger
    // row points to a stored account and book. MOD is spelled out, which leaves the date format as
    // the only percent signs beside arg()'s own numbered place, and arg() does not touch those.
    return conn()->exec(QStringLiteral("INSERT INTO mbook (id, book, type, name) VALUES (1, 'BNK', 'B', 'BANK'), (2, 'J01', 'J', 'JOURNAL'), "
                                       "(3, 'SLI', 'S', 'SALES');"
                                       "INSERT INTO mas (id, name, city) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL "
                                       "SELECT n+1 FROM s WHERE n<500) SELECT n, CONCAT('ACCOUNT ', n), 'SURAT' FROM s")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO zlgr (id_mas, date, vn, entidx, uid, id_mbook, amt, desa, chqnar) "
                                       "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                                       "SELECT n MOD 500 + 1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n MOD 365 DAY), '%Y%m%d'), n DIV 400, 1, n, "
                                       "n MOD 3 + 1, IF(n MOD 3, -1, 1) * (n MOD 900 + 100), 'BEING GOODS SOLD', '' FROM s")
                                .arg(QString::number(kRows))) > 0;
}

void BM_Search(benchmark::State& state)
{
    // The ticks and the range are set before statement() is called below, since its text is taken
    // once and has to describe the same search that the screen runs in each turn.
    if (!g_screen) {
        g_screen = std::make_unique<legentsrch>();
        g_screen->singleTick()->setChecked(false);
        g_screen->rangeTick()->setChecked(true);
        g_screen->rangeFrom()->setValue(QVariant::fromValue(Decimal(100)));
        g_screen->rangeTo()->setValue(QVariant::fromValue(Decimal(104)));
    }
    g_search = zavbench::besideStatements(
        state, conn(),
        [] {
            g_screen->search();
            return true;
        },
        {g_screen->statement()});
    // Read after the turns and kept, as the report is printed once the screen is gone.
    g_shown = g_screen->list()->list1()->model()->rowCount();
    state.counters["rows"] = g_shown;
}

BENCHMARK(BM_Search)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_legentsrch", prepare, [] {
        // The screen is released before quiet goes out of scope at the end of main().
        g_screen.reset();
        zavbench::printFigures(QStringLiteral("ledger amount search over %1 rows (%2 rows shown)")
                                   .arg(QString::number(kRows), QString::number(g_shown)),
                               g_search, QStringLiteral("its statement on the same connection"));
    });
}
