// The interest memo list stepping a book of 50,000 memos (First, 100 times Next, Last), each memo
// shown with its lines, beside the same steps' statements (the stepping calls and each shown
// memo's header, line and party reads), taken from the server's general log, run through the
// mariadb client.
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "drshow.h"
#include "handover.h"
#include "msg.h"
#include "storedfunctions.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <QElapsedTimer>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_drshow";
constexpr int kMemos = 50000, kLinesEach = 4, kNext = 100;
constexpr int kSteps = kNext + 2;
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
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    const QString day = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL (n - 1) * 360 DIV %1 DAY), '%Y%m%d')").arg(kMemos);
    return exec(QStringLiteral("INSERT INTO mbook (id, book, name, type) VALUES (1, 'DRM', 'INTEREST MEMOS', 'O')"))
        && exec(QStringLiteral("INSERT INTO mas (id, name, city, add1, intrate, atype) ") + seq.arg(100)
                + QStringLiteral("SELECT n, CONCAT('PARTY ', n), 'SURAT', CONCAT(n, ' RING ROAD'), 18, 0 FROM s"))
        && exec(QStringLiteral("INSERT INTO magt (id, name) VALUES (1, 'AGENT ONE')"))
        && exec(QStringLiteral("INSERT INTO tdrnh (uid, id_mbook, id_mbrnch, id_mas, id_magt, slno, `date`, drtype, autogen, amt) ")
                + seq.arg(kMemos) + QStringLiteral("SELECT n, 1, 1, 1 + n % 100, 1, n, %1, 0, 0, 1000 FROM s").arg(day))
        && exec(QStringLiteral("INSERT INTO tdrnl (uid, enttype, id_mas, bn, bndt, bnamt, crdays, recamt1, recdate1, amt, `date`) ")
                + seq.arg(kMemos * kLinesEach)
                + QStringLiteral("SELECT 1 + (n - 1) DIV %1, 1 + n % 2, 1 + ((n - 1) DIV %1) % 100, CONCAT('B', n), '20240401', 10000, "
                                 "30, 2000, '20240601', 250, '20250331' FROM s")
                      .arg(kLinesEach));
}

void walk(drshow& list)
{
    list.btnFirst->click();
    for (int i = 0; i < kNext; ++i) list.btnNext->click();
    list.btnLast->click();
}

void ListSteps(benchmark::State& state)
{
    handover() = HandOver();
    handover().bksub = QStringLiteral("SDR");
    handover().bkcode21 = QStringLiteral("1");
    handover().menuid1 = QStringLiteral("drnotedeal");
    drshow list;
    list.Load();
    if (g_sql.isEmpty())
        g_sql = zavbench::loggedStatements(conn(), [&] { walk(list); }, &g_statements,
                                           [](const QString& s) { return s.startsWith(u"select", Qt::CaseInsensitive); });
    if (list.invuid() != kMemos || list.text(QStringLiteral("billamt")) != QStringLiteral("40000.00"))
        state.SkipWithError("the memo was not shown whole");
    qint64 ns = 0, n = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        walk(list);
        ns += t.nsecsElapsed();
        n += kSteps;
    }
    g_list = double(ns) / double(n);
}

void StatementsInClient(benchmark::State& state)
{
    qint64 ns = 0, n = 0;
    for (auto _ : state) {
        const qint64 e = zavbench::clientNs(g_sql, QLatin1String(kDb));
        if (e < 0) state.SkipWithError("the client failed");
        ns += e;
        n += kSteps;
    }
    g_client = double(ns) / double(n);
}

BENCHMARK(ListSteps)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(StatementsInClient)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_drshow", prepare, [] {
        if (g_client > 0)
            std::printf("interest memo list: a step in a book of %d memos of %d lines, shown whole %.2f ms, its %d SELECTs a step "
                        "in the mariadb client %.2f ms, ratio %.2f (target 1.3)\n",
                        kMemos, kLinesEach, g_list / 1e6, g_statements / kSteps, g_client / 1e6, g_list / g_client);
        (void)conn()->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(kDb)));
    });
}
