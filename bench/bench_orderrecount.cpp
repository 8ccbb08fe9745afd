// The recount of one trading order of 200 lines drawn on by 5,000 slip lines (2,500 bales of
// two slip lines each, bale numbers shared across lines), beside the same server work as bare
// statements made beforehand and sent through the same connection, in turns: the read of the
// order's lines with their party, agent, product and packing and of the slip lines drawn on them
// (every row fetched), and the UPDATE that writes the three counters of those 200 lines and the
// order's two totals, without working them out. The texts are the ones the recount sent.
#include "connection.h"
#include "context.h"
#include "orderbook.h"
#include "registry.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_orderrecount";
constexpr int kLines = 200, kSlips = 5000;
zavbench::Figures g_recount;

Connection* conn() { return Connection::get(ctx().compcn); }

bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"tpzrh", "tpzrl", "topenl", "mas", "magt", "mprd", "mpack"})) return false;
    ctx().masterdbname = ctx().compdatabase;
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    const bool filled =
        exec(QStringLiteral("INSERT INTO mas (id, name) VALUES (1, 'P'); INSERT INTO magt (id, name) VALUES (1, 'A'); "
                            "INSERT INTO mprd (id, name) VALUES (1, 'Q'); INSERT INTO mpack (id, name) VALUES (1, 'K'); "
                            "INSERT INTO tpzrh (uid) VALUES (1)"))
        && exec(QStringLiteral("INSERT INTO tpzrl (euid, uid, id_mas, id_magt, id_mprd, id_mpack, nbales, iscancel) ")
                + seq.arg(QString::number(kLines)) + QStringLiteral("SELECT n, 1, 1, 1, 1, 1, 20, n % 10 = 0 FROM s"))
        && exec(QStringLiteral("INSERT INTO topenl (uid, uid_recuid, pcs, baleno) ") + seq.arg(QString::number(kSlips))
                + QStringLiteral("SELECT 1 + n DIV 50, 1 + n % 200, 10 + n % 7, CONCAT('B', n DIV 2) FROM s"));
    setSetting(QStringLiteral("ORDINBALES"), SettingValue::yesNo(true));
    setSetting(QStringLiteral("PZRMULTIPLE"), SettingValue::yesNo(false));
    setSetting(QStringLiteral("ORDBDMETHOD"), SettingValue::yesNo(false));
    return filled && updPzrOrdbales(1).ok;
}

void BM_Recount(benchmark::State& state)
{
    g_recount = zavbench::besideReplay(state, conn(), [] { return updPzrOrdbales(1).ok; });
}

BENCHMARK(BM_Recount)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_orderrecount", prepare, [] {
        zavbench::printFigures(QStringLiteral("order recount"), g_recount, QStringLiteral("its bare read and update"));
    });
}
