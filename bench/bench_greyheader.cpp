// The first save of a grey purchase in a book of 100,000 purchases (the book's lock, the serial
// taken again, the insert through the book's program, the audit columns and the book's debit
// account, one transaction), beside the statements the save sent, taken from the server's
// general log and replayed by the mariadb client. The new header is removed before every pass,
// untimed.
#include "connection.h"
#include "context.h"
#include "headersave.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_greyheader";
constexpr int kHeaders = 100000;
double g_save = 0, g_client = 0;
int g_statements = 0;
QString g_script;

Connection* conn() { return Connection::get(ctx().compcn); }

bool exec(const QString& sql) { return conn()->exec(sql) >= 0; }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"tpurh", "mbook"})) return false;
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    ctx().branchcode = QStringLiteral("1");
    ctx().authusercode = QStringLiteral("000002");
    return exec(QStringLiteral("INSERT INTO mbook (id, book, name, type, bktype) VALUES (1, 'PUR', 'GREY PURCHASE', 'P', 1)"))
           && exec(QStringLiteral("INSERT INTO tpurh (uid, id_mas, id_mbook, id_mbrnch, slno, bn, date) "
                                  "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                                  "SELECT n, 10, 1, 1, n, CONCAT('R', n), DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n * 300 DIV %1 DAY), "
                                  "'%Y%m%d') FROM s")
                       .arg(kHeaders));
}

HeaderSave purchase()
{
    HeaderSave in;
    SalesBook book;
    book.bktype = 1;
    in.family = voucherFamily(QStringLiteral("PUR"), book, 1, false, FamilyScreen::Entry);
    in.book = 1;
    in.branch = 1;
    in.number = QString::number(kHeaders + 1);
    in.date = QDate(2025, 2, 1);
    for (const char* v : {"ID_MAS1=10", "ID_MAGT1=1", "ID_DRCODE1=0", "ID_MAS21=0", "CSCR1=1", "BN1=B-1", "BDATE1=20250201",
                          "BILLAMT1=1000", "CRDTYPE1=0", "REDYEING1=0"}) {
        const QStringList kv = QString::fromLatin1(v).split(u'=');
        in.values.set(kv[0], kv[1]);
    }
    return in;
}

bool putBack() { return exec(QStringLiteral("DELETE FROM tpurh WHERE uid > %1").arg(kHeaders)); }

void FirstSave(benchmark::State& state)
{
    if (!putBack()) return state.SkipWithError("fixture");
    bool done = false;
    g_script = zavbench::loggedStatements(conn(), [&] { done = saveHeader(ctx().compcn, purchase()).ok; }, &g_statements);
    if (!done) return state.SkipWithError("the save failed");
    // One transaction in the client too, when the log did not name its begin.
    if (!g_script.startsWith(QStringLiteral("START TRANSACTION"), Qt::CaseInsensitive)
        && !g_script.startsWith(QStringLiteral("BEGIN"), Qt::CaseInsensitive))
        g_script = QStringLiteral("START TRANSACTION;\n") + g_script + QStringLiteral("COMMIT;\n");
    QElapsedTimer t;
    qint64 ns = 0, n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!putBack()) state.SkipWithError("fixture");
        state.ResumeTiming();
        t.start();
        if (!saveHeader(ctx().compcn, purchase()).ok) state.SkipWithError("the save failed");
        ns += t.nsecsElapsed();
        ++n;
    }
    g_save = n ? double(ns) / double(n) : 0;
}

void StatementsInClient(benchmark::State& state)
{
    qint64 ns = 0, n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!putBack()) state.SkipWithError("fixture");
        state.ResumeTiming();
        const qint64 e = zavbench::clientNs(g_script, QLatin1String(kDb));
        if (e < 0) state.SkipWithError("the client failed");
        ns += e;
        ++n;
    }
    g_client = n ? double(ns) / double(n) : 0;
}

BENCHMARK(FirstSave)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(StatementsInClient)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_greyheader", prepare, [] {
        if (g_client > 0)
            std::printf("first save of a grey purchase: %.2f ms, its %d statements in the mariadb client %.2f ms, ratio %.2f "
                        "(target 1.3)\n",
                        g_save / 1e6, g_statements, g_client / 1e6, g_save / g_client);
    });
}
