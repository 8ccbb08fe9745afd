// The depreciation chart over 500 fixed assets in a ledger of 200,000 rows (a quarter of them on
// the assets, the rest on other accounts), beside the same server work as bare SQL on the same
// connection, in turns: the books, the fixed-asset accounts joined to their schedules, and the
// ledger sums grouped per account, book, half-year and narration kind.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "depreciation.h"
#include "msg.h"
#include "tablebuild.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Fills schedules, books, accounts and ledger rows, then times the whole depreciation chart
// against the three SELECTs behind it. The timed side reads books, assets and ledger sums into
// local containers and computes the chart from them; the bare side runs the SQL texts that the
// depreciation functions themselves supply. The gap between the two is thus the cost of turning
// rows into values plus the chart's arithmetic.
const char* kDb = "zavbench_deprichart";
constexpr int kAssets = 500;
// Ids 1 to 500 are the assets and 501 to 2000 the other accounts, so this must stay above kAssets:
// the ledger insert takes a modulo by the difference.
constexpr int kAccounts = 2000;
// The ledger insert recurses once per row, so this has to stay below the iteration limit prepare
// sets for the session.
constexpr int kRows = 200000;
zavbench::Figures g_run;

Connection* conn() { return Connection::get(ctx().compcn); }
// Returns only the opening of a statement, numbering n from 1; the caller puts its INSERT before
// it and a SELECT from s after it.
QString upTo(int n) { return QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ").arg(n); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "msch", "mbook", "zlgr"})) return false;
    // The timed side takes its period from here and the bare side from literals in BM_DepChart;
    // change both together.
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    (void)conn()->exec(QStringLiteral("SET SESSION max_recursive_iterations=2000000"));
    // Ledger row 28, traced: a multiple of 4, so asset 28 % 500 + 1 = 29; date 2023-10-29, before
    // the year begins; book 7 % 5 + 1 = 3; amount -128; and, as a multiple of 7, a sale narration.
    // Multiples of 4 reach asset ids 1, 5, 9 and so on up to 497, with 400 rows apiece.
    const QStringList sqls{
        QStringLiteral("INSERT INTO msch (id, name, type, schtype) VALUES (1, 'FIXED ASSETS', 'B', 4), (2, 'PLANT', 'B', 4), "
                       "(3, 'DEBTORS', 'B', 1), (4, 'EXPENSES', 'D', 0)"),
        QStringLiteral("INSERT INTO mbook (id, book, type, name) VALUES (1, 'JRN', 'J', 'JOURNAL'), (2, 'SLI', 'S', 'SALES'), "
                       "(3, 'DEP', 'J', 'DEPRECIATION'), (4, 'PUR', 'P', 'PURCHASE'), (5, 'POR', 'P', 'PURCHASE RETURN')"),
        QStringLiteral("INSERT INTO mas (id, name, id_msch, opbal, deprt, deprt1) ") + upTo(kAccounts) +
            QStringLiteral("SELECT n, CONCAT('ACCOUNT ', LPAD(n, 5, '0')), IF(n <= %1, MOD(n, 2) + 1, 3 + MOD(n, 2)), -1000 * n, "
                           "IF(n <= %1, MOD(n, 40), 0), IF(n <= %1, MOD(n, 20), 0) FROM s")
                .arg(kAssets),
        // A row in four on an asset; narrations that name a sale on some credits.
        QStringLiteral("INSERT INTO zlgr (uid, id_mas, date, id_mbook, amt, desa, desb) ") + upTo(kRows) +
            QStringLiteral("SELECT n, IF(MOD(n, 4) = 0, MOD(n, %1) + 1, MOD(n, %2 - %1) + %1 + 1), "
                           "DATE_FORMAT(DATE_ADD('2023-10-01', INTERVAL MOD(n, 540) DAY), '%Y%m%d'), MOD(n DIV 4, 5) + 1, "
                           "IF(MOD(n, 3), -1, 1) * (MOD(n, 900) + 100), IF(MOD(n, 7) = 0, 'Sale of old machine', 'Voucher'), 'Narration' FROM s")
                .arg(QString::number(kAssets), QString::number(kAccounts)),
    };
    // Stops at the first failure, as later steps would measure a half-filled ledger, and prints
    // the statement to show which one it was.
    for (const QString& sql : sqls)
        if (conn()->exec(sql) < 0) {
            std::fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(conn()->lastError()));
            return false;
        }
    return true;
}

void BM_DepChart(benchmark::State& state)
{
    const QStringList reads{depreciation::booksSql(), depreciation::assetsSql(),
                            depreciation::ledgerSql(QStringLiteral("20240401"), QStringLiteral("20250331"))};
    g_run = zavbench::besideStatements(
        state, conn(),
        [] {
            depreciation::Books books;
            QVector<depreciation::Asset> assets;
            QVector<depreciation::LedgerSums> sums;
            if (!depreciation::readBooks(&books, nullptr) || !depreciation::readAssets(&assets, nullptr)
                || !depreciation::readLedger(ctx().dtbegfyr, ctx().dtendfyr, &sums, nullptr))
                return false;
            const Decimal total = depreciation::chart(assets, sums, books).d;
            // Keeps the compiler from dropping the chart's arithmetic as unused.
            benchmark::DoNotOptimize(total);
            // A zero total reports the pass as failed, which catches a chart computed from no
            // rows.
            return !total.isZero();
        },
        reads);
}

BENCHMARK(BM_DepChart)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_deprichart", prepare, [] {
        zavbench::printFigures(QStringLiteral("depreciation chart of %1 assets over %2 ledger rows")
                                   .arg(QString::number(kAssets), QString::number(kRows)),
                               g_run, QStringLiteral("the same server work bare on the same connection"));
    });
}
