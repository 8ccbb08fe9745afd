// Opening the outstanding screen in summary over 100,000 bill-wise rows (500 bill-to-bill
// parties, 100 bills each with one adjustment): the filter list, the gathering, Show of every
// party and the grid, beside the same server work as bare statements on the same connection, in
// turns: the filter list's query, the gathering's statements and the agent and group names.
#include "benchsupport.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dues.h"
#include "dueshow3.h"
#include "handover.h"
#include "msg.h"
#include "mygrid.h"
#include "tablebuild.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_dueshow3";
// Each bill gets one adjustment, so the seed writes 500 x 100 bills plus as many adjustments,
// 100,000 rows in olgr.
constexpr int kParties = 500, kBills = 100;
zavbench::Figures g_open;
int g_lines = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

DueOptions options()
{
    DueOptions o;
    o.rcvbl = true;
    o.sumonly1 = true;
    o.date1 = o.partdate1 = QDate(2025, 3, 31);
    o.FltrMasName = QStringLiteral("MAS");
    return o;
}

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "msch", "magt", "magtgrp", "magm", "olgr", "zlgr", "tmas", "psetup"
                                                    })) return false;
    ctx().lgrfirstdate = QStringLiteral("20240401");
    // The id is padded to ten characters after a comma. It is the DEBTORS row seeded below, which
    // every party carries as id_msch.
    ctx().debsch = QStringLiteral(",         1");
    // dueshow3 is constructed without arguments, so its options are left here. The bare statements
    // are built from the same options(), which keeps both sides on the same question.
    handover().dueopts = options();
    // Yields 0 to n - 1, hence the bound of n - 1: seq(500) gives 500 rows, 0 to 499.
    const auto seq = [](int n) { return QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT n+1 FROM s WHERE n<%1) ").arg(n - 1); };
    // Rows 500 apart belong to one party and one block of 500 shares a bill number and day. For n
    // = 1234 the party is 1 + 1234 % 500 = 235, the bill number 2 and the day 3 April 2024. The
    // adjustment computes the same three from the same n, so its 400 meets the bill's -1000 and
    // leaves -600.
    const QString billDay = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL (n DIV %1) % 300 DAY), '%Y%m%d')").arg(kParties);
    // The chain stops at the first statement that does not return above zero, and prepare then
    // reports failure.
    return conn()->exec(QStringLiteral("INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1), (2, 'CREDITORS', 2);"
                                       " INSERT INTO magm (id, name) VALUES (1, 'GROUP');"
                                       " INSERT INTO magt (id, name, id_magtgrp) VALUES (1, 'AGENT', 0)")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mas (id, name, city, phone1, id_msch, id_magt, id_magm, outvw, intrate) "
                                       "SELECT n + 1, CONCAT('PARTY ', n), CONCAT('CITY ', n % 20), '98250 11111', 1, 1, 1, 1, 18 FROM (")
                        + seq(kParties) + QStringLiteral("SELECT n FROM s) p")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO olgr (uid, id_mbook, id_mas, date, bn, bndt, amt) ") + seq(kParties * kBills)
                        + QStringLiteral("SELECT 100 + n, 11, 1 + n % %1, %2, CONCAT(n DIV %1), %2, -1000 FROM s").arg(QString::number(kParties), billDay)) > 0
        && conn()->exec(QStringLiteral("INSERT INTO olgr (uid, id_mbook, id_mas, date, bn, bndt, amt) ") + seq(kParties * kBills)
                        + QStringLiteral("SELECT 900000 + n, 20, 1 + n % %1, '20250301', CONCAT(n DIV %1), %2, 400 FROM s")
                              .arg(QString::number(kParties), billDay)) > 0
        && conn()->exec(QStringLiteral("ANALYZE TABLE olgr, mas")) > 0;
}

// The screen opened beside the same reads as bare statements.
void BM_OpenSummary(benchmark::State& state)
{
    const DueOptions o = options();
    const DuePolicy& p = duePolicy(DueKind::Outstanding);
    QStringList billwise;
    for (int i = 1; i <= kParties; ++i) billwise << QString::number(i);
    // All 500 seeded ids go into the bill-wise list, so the FIFO statement gets 0, an id no party
    // has.
    const QStringList sql{dueshow3::filterSql(o.FltrMasName, o.rcvbl), dueAccountsSql(o), dueBillwiseSql(o, p, billwise.join(u',')),
                          dueFifoSql(o, p, QStringLiteral("0")), QStringLiteral("SELECT id, name FROM magt"),
                          QStringLiteral("SELECT id, name FROM magm")};
    g_open = zavbench::besideStatements(
        state, conn(),
        [] {
            // Local to the lambda, so every turn opens a new screen; the row count must be copied
            // out before it is destroyed.
            dueshow3 s;
            g_lines = s.grid()->model()->rowCount();
            return true;
        },
        sql);
    state.counters["lines"] = g_lines;
}

// Wall time, because the server's share of the work does not show in this process's CPU time.
BENCHMARK(BM_OpenSummary)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Lives in main because setResponder takes its address and the benchmarks run while it is
    // installed.
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_dueshow3", prepare, [] {
        zavbench::printFigures(QStringLiteral("outstanding screen opened in summary (%1 lines) over %2 bill-wise rows")
                                   .arg(QString::number(g_lines), QString::number(2 * kParties * kBills)),
                               g_open, QStringLiteral("the bare statements on the same connection"));
    });
}
