// Gathering the receivables' dues from 100,000 bill-wise rows (500 bill-to-bill parties, 100
// bills each with one adjustment, half of them settled) and 200,000 ledger lines (500 FIFO
// parties, bills and receipts, each with an opening), settled first in, first out, beside the
// same server work as bare statements on the same connection, in turns: the accounts with their
// schedule sides, the grouped bill-wise SELECT with its first-row join, the FIFO ledger lines and
// the openings, as the gathering sends them.
#include "benchsupport.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dues.h"
#include "msg.h"
#include "registry.h"
#include "tablebuild.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_dues";
constexpr int kParties = 500, kBills = 100, kLines = 400;
zavbench::Figures g_gather;
int g_rows = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

DueOptions options()
{
    DueOptions o;
    o.rcvbl = true;
    o.date1 = o.partdate1 = QDate(2025, 3, 31);
    o.FltrMasName = QStringLiteral("MAS");
    return o;
}

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "msch", "magt", "magtgrp", "olgr", "zlgr", "tmas", "psetup"})) return false;
    ctx().lgrfirstdate = QStringLiteral("20240401");
    const auto seq = [](int n) { return QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT n+1 FROM s WHERE n<%1) ").arg(n - 1); };
    const QString day = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL (n DIV %1) %2 300 DAY), '%Y%m%d')");
    const QString billDay = day.arg(QString::number(kParties), QStringLiteral("%"));
    return conn()->exec(QStringLiteral("INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1), (2, 'CREDITORS', 2);"
                                       " INSERT INTO magtgrp (id, name) VALUES (1, 'NORTH');"
                                       " INSERT INTO magt (id, name, id_magtgrp) VALUES (1, 'AGENT', 1)")) > 0
        // Parties 1..500 bill to bill, 501..1000 first in, first out.
        && conn()->exec(QStringLiteral("INSERT INTO mas (id, name, city, id_msch, id_magt, outvw, intrate) "
                                       "SELECT n + 1, CONCAT('PARTY ', n), 'SURAT', 1, 1, n < %1, 18 FROM (")
                                .arg(kParties)
                        + seq(2 * kParties) + QStringLiteral("SELECT n FROM s) p")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO olgr (uid, id_mbook, id_mas, date, bn, bndt, amt) ") + seq(kParties * kBills)
                        + QStringLiteral("SELECT 100 + n, 11, 1 + n % %1, %2, CONCAT(n DIV %1), %2, -1000 FROM s").arg(QString::number(kParties), billDay)) > 0
        && conn()->exec(QStringLiteral("INSERT INTO olgr (uid, id_mbook, id_mas, date, bn, bndt, amt) ") + seq(kParties * kBills)
                        + QStringLiteral("SELECT 900000 + n, 20, 1 + n % %1, '20250301', CONCAT(n DIV %1), %2,"
                                         " IF((n DIV %1) % 2 = 0, 1000, 400) FROM s").arg(QString::number(kParties), billDay)) > 0
        && conn()->exec(QStringLiteral("INSERT INTO zlgr (uid, id_mbook, id_mas, date, bn, amt, desa) ") + seq(kParties * kLines)
                        + QStringLiteral("SELECT n, 11, %1 + 1 + n % %1, %2, CONCAT(n DIV %1), IF((n DIV %1) % 2 = 0, -1000, 700), 'LINE' FROM s")
                              .arg(QString::number(kParties), billDay)) > 0
        && conn()->exec(QStringLiteral("INSERT INTO tmas (id, id_mbrnch, opbal) SELECT id, 1, -500 FROM mas WHERE outvw = 0")) > 0
        && conn()->exec(QStringLiteral("ANALYZE TABLE olgr, zlgr, mas, tmas")) > 0;
}

// The gathering beside the same reads as bare statements: the sides of the accounts, the grouped
// bill-wise rows joined to the row that raised each bill, the FIFO parties' ledger lines and
// their openings.
void BM_GatherDues(benchmark::State& state)
{
    const DueOptions o = options();
    const DuePolicy& p = duePolicy(DueKind::Outstanding);
    // The statements the gathering sends, as they stand.
    QStringList billwise, fifo;
    for (int i = 1; i <= kParties; ++i) {
        billwise << QString::number(i);
        fifo << QString::number(kParties + i);
    }
    const QStringList sql{dueAccountsSql(o), dueBillwiseSql(o, p, billwise.join(u',')), dueFifoSql(o, p, fifo.join(u','))};
    g_gather = zavbench::besideStatements(
        state, conn(),
        [&] {
            const DueGathering g = gatherDues(o, p, false);
            g_rows = int(g.rows.size());
            return g.ok();
        },
        sql);
    state.counters["rows"] = g_rows;
}

BENCHMARK(BM_GatherDues)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_dues", prepare, [] {
        zavbench::printFigures(QStringLiteral("dues gathered (%1 rows) from %2 bill-wise rows and %3 ledger lines")
                                   .arg(QString::number(g_rows), QString::number(2 * kParties * kBills), QString::number(kParties * kLines)),
                               g_gather, QStringLiteral("the bare statements on the same connection"));
    });
}
