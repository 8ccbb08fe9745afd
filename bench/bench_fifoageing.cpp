// The debtors' FIFO outstanding with ageing over one schedule of 2,000 accounts with 200,000
// ledger lines (bills and receipts, an opening each), settled and listed, beside the same
// server work as bare statements on the same connection, in turns: the schedule's accounts with
// their openings, the first line read that dates the openings, what settling needs of the
// accounts' ledger lines, and the bill numbers of the open items.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "fifoageing.h"
#include "msg.h"
#include "tablebuild.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_fifoageing";
constexpr int kAccounts = 2000, kLines = 200000;
zavbench::Figures g_run;
int g_items = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

AgeingRun run()
{
    AgeingRun r;
    r.rcvbl = true;
    r.asOn = r.payUpto = QDate(2025, 3, 31);
    return r;
}

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "msch", "zlgr", "tmas"})) return false;
    ctx().dtbegfyr = QDate(2024, 4, 1);
    const auto seq = [](int n) { return QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT n+1 FROM s WHERE n<%1) ").arg(n - 1); };
    return conn()->exec(QStringLiteral("INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1), (2, 'OTHERS', 1)")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mas (id, name, city, id_msch) SELECT n + 1, CONCAT('ACCOUNT ', n), 'SURAT', IF(n < %1, 1, 2) FROM (")
                                .arg(kAccounts)
                        + seq(kAccounts + 200) + QStringLiteral("SELECT n FROM s) p")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO zlgr (uid, id_mbook, id_mas, date, bn, amt, desa) ") + seq(kLines)
                        + QStringLiteral("SELECT n, 11, 1 + n % %1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL (n DIV %1) * 3 DAY), '%Y%m%d'),"
                                         " CONCAT(n DIV %1), IF((n DIV %1) % 3 = 2, 1500, -1000), 'LINE' FROM s")
                              .arg(QString::number(kAccounts))) > 0
        && conn()->exec(QStringLiteral("INSERT INTO tmas (id, id_mbrnch, opbal) SELECT id, 1, -500 FROM mas")) > 0
        && conn()->exec(QStringLiteral("ANALYZE TABLE zlgr, mas, tmas")) > 0;
}

// The run beside the statements it sends (the accounts, the first line, the lines and the bill
// numbers of the open items), replayed bare.
void BM_FifoAgeing(benchmark::State& state)
{
    const AgeingRun r = run();
    g_run = zavbench::besideReplay(state, conn(), [&] {
        QVector<AgeItem> items;
        QString error;
        if (!gatherFifoAgeing(conn(), 1, r, &items, &error)) return false;
        const AgeListing l = ageingListing(items, AgeingOption::PayableAndExcess);
        g_items = int(items.size());
        benchmark::DoNotOptimize(l.amt);
        return true;
    });
    state.counters["items"] = g_items;
}

BENCHMARK(BM_FifoAgeing)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_fifoageing", prepare, [] {
        zavbench::printFigures(QStringLiteral("FIFO ageing of %1 accounts (%2 items) from %3 ledger lines")
                                   .arg(QString::number(kAccounts), QString::number(g_items), QString::number(kLines)),
                               g_run, QStringLiteral("the bare statements on the same connection"));
    });
}
