// The ledger and bill-wise balance reconciliation over 20,000 debtors with 200,000 ledger lines
// and 200,000 bill-wise rows, beside the same server work as bare SQL on the same connection,
// in turns: the one grouped read of openings, ledger and bill-wise sums per account.
#include "balrecon.h"
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "tablebuild.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Seeds parties, openings, ledger rows and a bill-wise copy of them, then times one call of
// outOfBalance against the text of balancesSql run alone. Both sides must be given the same date
// and the same two numbers, or they would measure different work. The figures wait in g_run for
// the closing callback in main.
const char* kDb = "zavbench_balrecon";
constexpr int kParties = 20000;
constexpr int kRows = 200000;
// BM_Recon repeats this date as the text 20250131 for the bare statement; change both together.
const QDate kAsOn(2025, 1, 31);
zavbench::Figures g_run;

Connection* conn() { return Connection::get(ctx().compcn); }
// Gives the opening of a statement whose SELECT reads n from s, 1 to the given count. The count
// must stay below the recursion limit that prepare sets for the session.
QString upTo(int n) { return QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ").arg(n); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "msch", "tmas", "zlgr", "olgr"})) return false;
    (void)conn()->exec(QStringLiteral("SET SESSION max_recursive_iterations=2000000"));
    // Row 365 becomes party 366, 2024-04-01, -465. Each party gets ten rows, all of one sign
    // because 20,000 is even.
    const QString rows = QStringLiteral("SELECT n, MOD(n, %1) + 1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL MOD(n, 365) DAY), '%Y%m%d'), "
                                        "IF(MOD(n, 2), -1, 1) * (MOD(n, 900) + 100) FROM s")
                             .arg(kParties);
    // The order matters for the last text, which copies zlgr into olgr. It sets disc to 1 where
    // uid divides by 97, on 2,061 rows, and to 0 elsewhere.
    const QStringList sqls{
        QStringLiteral("INSERT INTO msch (id, name, type, schtype) VALUES (1, 'DEBTORS', 'B', 1), (2, 'CREDITORS', 'A', 2)"),
        QStringLiteral("INSERT INTO mas (id, name, city, add2, id_msch, outvw, id_magt) ") + upTo(kParties) +
            QStringLiteral("SELECT n, CONCAT('PARTY ', LPAD(n, 5, '0')), 'SURAT', '', MOD(n, 2) + 1, IF(MOD(n, 10), 1, 0), MOD(n, 30) FROM s"),
        QStringLiteral("INSERT INTO tmas (id, id_mbrnch, opbal) ") + upTo(kParties) + QStringLiteral("SELECT n, 1, -100 * MOD(n, 5) FROM s"),
        QStringLiteral("INSERT INTO zlgr (uid, id_mas, date, amt) ") + upTo(kRows) + rows,
        // The bill-wise rows follow the ledger, a few of them a little apart.
        QStringLiteral("INSERT INTO olgr (uid, id_mas, date, amt, disc, intr, tds, bcomm) SELECT uid, id_mas, date, amt, "
                       "IF(MOD(uid, 97) = 0, 1, 0), 0, 0, 0 FROM zlgr"),
    };
    for (const QString& sql : sqls)
        if (conn()->exec(sql) < 0) {
            std::fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(conn()->lastError()));
            return false;
        }
    return true;
}

void BM_Recon(benchmark::State& state)
{
    QVector<balrecon::Row> rows;
    // An empty result counts as a failure, so a run that finds no differences cannot pass for a
    // fast one.
    g_run = zavbench::besideStatements(
        state, conn(), [&] { return balrecon::outOfBalance(kAsOn, 1, -1, &rows, nullptr) && !rows.isEmpty(); },
        {balrecon::balancesSql(QStringLiteral("20250131"), 1, -1)});
}

BENCHMARK(BM_Recon)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_balrecon", prepare, [] {
        zavbench::printFigures(QStringLiteral("balance reconciliation of %1 parties over %2 ledger and %2 bill-wise rows")
                                   .arg(QString::number(kParties), QString::number(kRows)),
                               g_run, QStringLiteral("the same server work bare on the same connection"));
    });
}
