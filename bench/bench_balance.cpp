// A grey stock balance over a ledger of 200,000 movement rows (100,000 inward lines, 70,000
// despatch lines, 30,000 returns; 500 parties, 50 products, 20 books, one year), beside the bare
// aggregate statements it sends (the same four texts, read by the server connection without
// landing in a result set) and beside the same sums with a plain IN list of the books instead of
// the str() membership test.
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "registry.h"
#include "resultset.h"
#include "stockbal.h"
#include "stockterms.h"
#include "storedfunctions.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_balance";
constexpr int kIn = 100000, kOut = 70000, kRet = 30000;
zavbench::Figures g_bare, g_in;
const QString kUpto = QStringLiteral("20250331");
QString g_inList, g_outList;

Connection* conn() { return Connection::get(ctx().compcn); }

bool fill(const QString& table, int rows, const QString& cols, const QString& values)
{
    (void)conn()->exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
    if (createTable(table) < 0 || createIndex(table) < 0) return false;
    return conn()->exec(QStringLiteral("INSERT INTO %1 (%2) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s "
                                       "WHERE n<%3) SELECT %4 FROM s").arg(table, cols, QString::number(rows), values)) > 0;
}

bool prepare()
{
    ctx().compdatabase = QLatin1String(kDb);
    ctx().compcn = zavbench::openDatabase(QLatin1String(kDb), false);
    if (ctx().compcn < 0) return false;
    msg::Responder quiet;
    msg::setResponder(&quiet);
    const bool fns = installFunctions(valueFunctions());
    msg::setResponder(nullptr);
    if (!fns) return false;
    (void)conn()->exec(QStringLiteral("SET SESSION max_recursive_iterations=1000000"));
    // Party n % 500, product n % 50, book n % 20, a date of the year 2024-25.
    const QString cols = QStringLiteral("id_mas, id_mas2, id_mprd, id_mbook, `date`, pcs, meter");
    const QString vals = QStringLiteral("(n*7)%500, n%500, n%50, 1+n%20, "
                                        "DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n%365 DAY), '%Y%m%d'), 1+n%9, (1+n%9)*10.5");
    if (!fill(QStringLiteral("tpurl"), kIn, cols, vals)) return false;
    if (!fill(QStringLiteral("tgdil"), kOut, cols, vals)) return false;
    if (!fill(QStringLiteral("tgdrl"), kRet, cols, vals)) return false;
    setSetting(QStringLiteral("STKSTRTDT"), SettingValue::date(QDate(2024, 4, 1)));
    g_inList = bookIdList({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    g_outList = bookIdList({11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    return conn()->scalar(QStringLiteral("SELECT COUNT(*) FROM tpurl")).toLongLong() == kIn;
}

bool greyBalance()
{
    const StockBal b = getGreyBal(250, kUpto, 0, g_inList, g_outList);
    benchmark::DoNotOptimize(b.pcs);
    return b.ok;
}

// The statements the balance sends, with nothing around them.
void BareAggregateSql(benchmark::State& state)
{
    g_bare = zavbench::besideStatements(state, conn(), greyBalance, stockterms::greyBalSql(250, kUpto, 0, g_inList, g_outList));
}

// The same sums with the books as a plain IN list: what the str() membership test costs.
void PlainInListSql(benchmark::State& state)
{
    QStringList sql = stockterms::greyBalSql(250, kUpto, 0, g_inList, g_outList);
    for (QString& s : sql) {
        s.replace(stockterms::inBooks(QStringLiteral("l.id_mbook"), g_inList), QStringLiteral("l.id_mbook IN (1,2,3,4,5,6,7,8,9,10)"));
        s.replace(stockterms::inBooks(QStringLiteral("l.id_mbook"), g_outList),
                  QStringLiteral("l.id_mbook IN (11,12,13,14,15,16,17,18,19,20)"));
    }
    g_in = zavbench::besideStatements(state, conn(), greyBalance, sql);
}

BENCHMARK(BareAggregateSql)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(PlainInListSql)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_balance", prepare, [] {
        zavbench::printFigures(QStringLiteral("getGreyBal"), g_bare, QStringLiteral("its bare SQL on the same connection"));
        zavbench::printFigures(QStringLiteral("getGreyBal"), g_in, QStringLiteral("the same sums with a plain IN list"));
        (void)conn()->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(kDb)));
    });
}
