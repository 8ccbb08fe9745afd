// The consumables voucher list stepping Next onto a purchase bill of 500 lines in a book of
// 100,000 bills (the stepping function's call, the header with its joined names, the lines with
// theirs, the tax-summary rows, all shown), beside the same SELECTs run through the mariadb
// client. The list's statements are taken from the server's general log of one step.
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "handover.h"
#include "invshowpur.h"
#include "msg.h"
#include "resultset.h"
#include "stepping.h"
#include "storedfunctions.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_purlist";
constexpr int kBills = 100000, kLines = 500, kTarget = 50000, kSteps = 20;
double g_list = 0, g_client = 0;
int g_statements = 0;
QString g_sql;
msg::Responder g_quiet;

Connection* conn() { return Connection::get(ctx().compcn); }
bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb))) return false;
    msg::setResponder(&g_quiet);
    func();
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    ctx().busstype = 1;
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    const QString day = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL (n - 1) * 360 DIV %1 DAY), '%Y%m%d')").arg(kBills);
    return exec(QStringLiteral("INSERT INTO mbook (id, book, name, type, bktype, retbus) VALUES (1, 'PUR', 'CONS PURCHASE', 'P', 3, 1)"))
        && exec(QStringLiteral("INSERT INTO mas (id, name, city, add1) ") + seq.arg(100)
                + QStringLiteral("SELECT n, CONCAT('PARTY ', n), 'SURAT', CONCAT(n, ' RING ROAD') FROM s"))
        && exec(QStringLiteral("INSERT INTO magt (id, name) VALUES (1, 'RAMESH')"))
        && exec(QStringLiteral("INSERT INTO mtpt (id, name) VALUES (1, 'VRL LOGISTICS')"))
        && exec(QStringLiteral("INSERT INTO mproc (id, name) VALUES (1, 'DYEING')"))
        && exec(QStringLiteral("INSERT INTO mcprd (id, name, hsncode) ") + seq.arg(50)
                + QStringLiteral("SELECT n, CONCAT('CHEMICAL ', n), '2836' FROM s"))
        && exec(QStringLiteral("INSERT INTO mstcat (id, name) VALUES (1, 'GST 18%'), (2, 'GST 12%')"))
        && exec(QStringLiteral("INSERT INTO toprh (uid, id_mbook, id_mbrnch, id_mas, id_magt, id_mtpt, id_drcode, slno, bn, `date`, "
                               "netamt, lstamt, billamt) ")
                + seq.arg(kBills)
                + QStringLiteral("SELECT n, 1, 1, 1 + n % 100, 1, 1, 2, n, CONCAT('B', n), %1, 10500, 500, 10500 FROM s").arg(day))
        && exec(QStringLiteral("INSERT INTO toprl (uid, id_mbook, id_mprd, id_mstcat, id_mproc, pcs, cut, meter, priceon, price, amt) ")
                + seq.arg(kLines)
                + QStringLiteral("SELECT %1, 1, 1 + n % 50, 1 + n % 2, n % 2, 2, 25, 50, 'K', 40, 2000 FROM s").arg(kTarget))
        && exec(QStringLiteral("INSERT INTO toprh2 (uid, id_mstcat, tsale, lstamt, sgstamt, cgstamt) VALUES "
                               "(%1, 1, 500000, 90000, 45000, 45000), (%1, 2, 500000, 60000, 30000, 30000)")
                    .arg(kTarget));
}

void stepOnto(invshowpur& list)
{
    list.setInvuid(kTarget - 1);
    list.getuid(QStringLiteral("NXT"));
    list.showVoucher();
}

void NextOntoTheBill(benchmark::State& state)
{
    handover() = HandOver();
    handover().bksub = QStringLiteral("PUR");
    handover().bkcode21 = QStringLiteral("1");
    handover().menuid1 = QStringLiteral("incombill");
    invshowpur list;
    list.Load();
    list.Init();
    if (g_sql.isEmpty())
        g_sql = zavbench::loggedStatements(conn(), [&] { stepOnto(list); }, &g_statements,
                                           [](const QString& s) { return s.startsWith(u"select", Qt::CaseInsensitive); });
    if (list.invuid() != kTarget || list.totals().amount.isZero()) state.SkipWithError("not on the bill of 500 lines");
    qint64 ns = 0, n = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        for (int i = 0; i < kSteps; ++i) stepOnto(list);
        ns += t.nsecsElapsed();
        n += kSteps;
    }
    g_list = double(ns) / double(n);
}

void StatementsInClient(benchmark::State& state)
{
    QString script;
    for (int i = 0; i < kSteps; ++i) script += g_sql + QStringLiteral(";\n");
    qint64 ns = 0, n = 0;
    for (auto _ : state) {
        const qint64 e = zavbench::clientNs(script, QLatin1String(kDb));
        if (e < 0) state.SkipWithError("the client failed");
        ns += e;
        n += kSteps;
    }
    g_client = double(ns) / double(n);
}

BENCHMARK(NextOntoTheBill)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(StatementsInClient)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_purlist", prepare, [] {
        if (g_client > 0)
            std::printf("consumables list: Next onto a bill of %d lines in a book of %d, shown whole %.1f ms, its %d SELECTs in the "
                        "mariadb client %.1f ms, ratio %.2f (target 1.3)\n",
                        kLines, kBills, g_list / 1e6, g_statements, g_client / 1e6, g_list / g_client);
        (void)conn()->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(kDb)));
    });
}
