// A bank book of 50,000 bank slips in one year: the register's load of its list (the opening
// sum, the rows with the running balance worked out by the server, the panel) beside the same
// two statements run bare on the same connection and read to the end, in turns.
#include "accbslip.h"
#include "bankslip.h"
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "handover.h"
#include "msg.h"
#include "tablebuild.h"
#include "txt.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Fills a company database with one bank book and its slips, then times a register screen against
// its own SQL. main hands zavbench::run both prepare, which seeds the tables, and a printing
// callback; BM_SlipRegister leaves its result in g_screen for that callback. The screen lives in
// g_list and is built before the timed part.
const char* kDb = "zavbench_bankslip";
constexpr int kRows = 50000;
zavbench::Figures g_screen;
std::unique_ptr<accbslip> g_list;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "magt", "mbook", "tbslip", "psetup"})) return false;
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    // Slip n falls n % 365 days after 1 April 2024, so every slip lies inside the year set above,
    // whose last day is offset 364. Slip 3 gets +103 (3 % 900 + 100) and slip 4 gets -104, as only
    // multiples of three are positive. QString::arg leaves %% as it is, hence the replace that
    // turns it into SQL's modulo sign.
    return conn()->exec(QStringLiteral("INSERT INTO mbook (id, name, type, id_mas, booklock, bsliplock, bopbal) VALUES (1, 'HDFC BANK', 'B', 9001, '', '', -5000);"
                                       "INSERT INTO magt (id, name) VALUES (1, 'MOHAN');"
                                       "INSERT INTO mas (id, name, city, add1, lfno, folio_a, id_magt) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL "
                                       "SELECT n+1 FROM s WHERE n<2000) SELECT n, CONCAT('ACCOUNT ', LPAD(n, 6, '0')), 'SURAT', "
                                       "'RING ROAD', CONCAT('L', n), CONCAT('F', n), n % 2 FROM s")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO tbslip (uid, uid_parent, id_mbook, id_mbrnch, date, slipno, vn, vndt, id_mas, id_magt, amt, bank, desa) "
                                       "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                                       "SELECT n, n, 1, 1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n %% 365 DAY), '%Y%m%d'), n DIV 365 + 1, "
                                       "n, '20240401', n %% 2000 + 1, n %% 2, IF(n %% 3, -1, 1) * (n %% 900 + 100), 'SBI KOTA', 'BEING CHEQUE' FROM s")
                            .arg(kRows)
                            .replace(QStringLiteral("%%"), QStringLiteral("%"))) > 0;
}

void BM_SlipRegister(benchmark::State& state)
{
    // Google Benchmark may call this function several times while it settles the iteration count,
    // so the screen is built on the first call only.
    if (!g_list) {
        handover().bk21 = 1;
        handover().menuid1 = QStringLiteral("bslip");
        g_list = std::make_unique<accbslip>();
        g_list->dateFrom->setValue(QDate(2024, 4, 1));
        g_list->dateTo->setValue(QDate(2025, 3, 31));
    }
    bslip::SlipBook book;
    bslip::readSlipBook(1, book);
    const QDate from(2024, 4, 1), to(2025, 3, 31);
    // Worked out once, before timing, because the list statement takes the opening as an argument.
    const Decimal opening = bslip::slipOpening(book, from);
    g_screen = zavbench::besideStatements(
        state, conn(),
        [] {
            g_list->load();
            return true;
        },
        {bslip::slipOpeningSql(book, from), bslip::slipListSql(book, from, to, {}, opening)});
    state.counters["rows"] = g_list->rowCount();
}

BENCHMARK(BM_SlipRegister)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    const int rc = zavbench::run(argc, argv, "bench_bankslip", prepare, [] {
        zavbench::printFigures(QStringLiteral("slip register of %1 slips with its balance").arg(kRows), g_screen,
                               QStringLiteral("the same statements bare on the same connection"));
    });
    // Destroys the screen while quiet is still alive; left to static destruction, it would outlive
    // the responder declared in main.
    g_list.reset();
    return rc;
}
