// The bill-to-bill ledger's Show of one debtor with 200 bill-wise rows, in a company of 10,000
// bill-wise rows of 50 debtors and of 100,000 of 500, beside the same statements (captured from
// the screen's own connection) run bare on that connection, their rows read to the end, the two
// taking turns. A Show reads the chosen party's rows alone, so its time stays flat as the company
// grows.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "duelist_billrecdtl.h"
#include "msg.h"
#include "tablebuild.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

const char* kDb = "zavbench_billledger";
constexpr int kParties = 500, kPartyRows = 200;
constexpr qint64 kParty = 7;
struct Timing {
    double screen = 0, client = 0, screenMedian = 0, clientMedian = 0, open = 0;
    int lines = 0;
};
std::map<int, Timing> g_timing;   // by the company's bill-wise rows
int g_rows = 0;                   // the bill-wise rows now in the database

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    ctx().compdatabase = QLatin1String(kDb);
    ctx().compcn = zavbench::openDatabase(QLatin1String(kDb), true);
    if (ctx().compcn < 0) return false;
    for (const char* t : {"mas", "msch", "magt", "magm", "olgr"})
        if (createTable(QString::fromLatin1(t)) < 0 || createIndex(QString::fromLatin1(t)) < 0) return false;
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    ctx().debsch = QStringLiteral(",         1");
    ctx().crdsch = QStringLiteral(",         2");
    (void)conn()->exec(QStringLiteral("SET SESSION max_recursive_iterations=1000000"));
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    return conn()->exec(QStringLiteral("INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1), (2, 'CREDITORS', 1); "
                                       "INSERT INTO magt (id, name) VALUES (1, 'AGENT ONE'), (2, 'AGENT TWO'); "
                                       "INSERT INTO magm (id, name) VALUES (1, 'GROUP ONE')")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mas (id, name, city, phone1, phone2, id_msch, id_magt, id_magm) ") + seq.arg(kParties)
                        + QStringLiteral("SELECT n, CONCAT('PARTY ', LPAD(n, 4, '0')), 'SURAT', '0261-000000', '98250 00000', 1, "
                                         "n MOD 2 + 1, 1 FROM s")) > 0;
}

// The company's bill-wise rows made `rows` long, `kPartyRows` a party: bills and, for two in
// three, a receipt against each.
bool fill(int rows)
{
    if (g_rows == rows) return true;
    const QString date = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL (n DIV 2) MOD 300 DAY), '%Y%m%d')");
    const QString paid = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL (n DIV 2) MOD 300 + 20 DAY), '%Y%m%d')");
    const bool ok =
        conn()->exec(QStringLiteral("TRUNCATE TABLE olgr")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO olgr (uid, id_mas, id_mbook, date, bn, bndt, vn, amt, disc, tds, intr, bcomm) "
                                       "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                                       "SELECT IF(n MOD 2, n, n + 1000000), (n DIV 2) MOD %2 + 1, IF(n MOD 2, 3, 1), IF(n MOD 2, %3, %4), "
                                       "CONCAT(n DIV 2), %3, n, IF(n MOD 2, -1000, IF(n MOD 3, 900, 0)), IF(n MOD 2, 0, 10), 0, 0, 0 FROM s")
                            .arg(QString::number(rows), QString::number(rows / kPartyRows), date, paid)) > 0
        && conn()->exec(QStringLiteral("ANALYZE TABLE olgr, mas")) > 0;
    if (ok) g_rows = rows;
    zavbench::settle(conn());
    return ok;
}

// A Show and its statements bare take turns, each iteration one of each, so a machine or server
// slower for a while slows both sides alike; the medians beside the means.
void BM_ShowBesideBare(benchmark::State& state)
{
    const int rows = int(state.range(0));
    if (!fill(rows)) {
        state.SkipWithError("the rows could not be made");
        return;
    }
    auto s = std::make_unique<duelist_billrecdtl>();
    s->chooseParty(kParty);
    const QStringList sent = zavbench::sentBy(conn(), [&] { (void)s->showParty(); });
    const zavbench::Turns turns = zavbench::inTurns(
        state,
        [&] {
            if (!s->showParty()) state.SkipWithError("Show failed");
        },
        [&] {
            if (!zavbench::replay(conn(), sent)) state.SkipWithError("a statement failed");
        });
    const std::vector<qint64>& screen = turns.first;
    const std::vector<qint64>& bare = turns.second;
    Timing& tm = g_timing[rows];
    tm.screen = zavbench::mean(screen);
    tm.client = zavbench::mean(bare);
    tm.screenMedian = zavbench::median(screen);
    tm.clientMedian = zavbench::median(bare);
    tm.lines = int(s->lines().size());
    state.counters["lines"] = tm.lines;
}

// Opening the screen: the party list, Refresh Data and the first Show.
void BM_Open(benchmark::State& state)
{
    if (!fill(int(state.range(0)))) {
        state.SkipWithError("the rows could not be made");
        return;
    }
    g_timing[int(state.range(0))].open = zavbench::meanNs(state, [] { benchmark::DoNotOptimize(std::make_unique<duelist_billrecdtl>()); });
}

BENCHMARK(BM_Open)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ShowBesideBare)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_billledger", prepare, [] {
        for (const auto& [rows, t] : g_timing)
            if (t.client > 0 && t.clientMedian > 0)
                std::printf("bill-to-bill ledger Show of one debtor of %d (%d lines) over %d bill-wise rows: %.2f ms, its statements "
                            "bare on the same connection %.2f ms, ratio %.2f (target 1.5); of the medians %.2f and %.2f ms, ratio %.2f\n",
                            rows / kPartyRows, t.lines, rows, t.screen / 1e6, t.client / 1e6, t.screen / t.client, t.screenMedian / 1e6,
                            t.clientMedian / 1e6, t.screenMedian / t.clientMedian);
        for (const auto& [rows, t] : g_timing) std::printf("bill-to-bill ledger opened over %d bill-wise rows: %.2f ms\n", rows, t.open / 1e6);
    });
}
