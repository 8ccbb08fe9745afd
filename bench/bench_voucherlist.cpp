// The sales voucher list stepping through a book of 50,000 invoices of 5 lines (First, 100 times
// Next, Last, each voucher shown whole), and the voucher search matching "12" anywhere in the
// numbers of 100,000 invoices; each beside the same SELECTs run through the mariadb client. The
// list's statements are taken from the server's general log of one pass.
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "handover.h"
#include "invsearch.h"
#include "invshow.h"
#include "msg.h"
#include "resultset.h"
#include "stepping.h"
#include "storedfunctions.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_voucherlist";
constexpr int kStepped = 50000, kSearched = 100000, kNexts = 100, kSearches = 10;
double g_list = 0, g_listClient = 0, g_search = 0, g_searchClient = 0;
int g_statements = 0, g_found = 0;
QString g_listSql, g_searchSql;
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
    // Book 1 is stepped, book 2 searched; invoices of a book run through the year, about 140 a day.
    const QString day = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL (n - 1) * 360 DIV %1 DAY), '%Y%m%d')");
    const QString steppedDays = day.arg(kStepped);
    return exec(QStringLiteral("INSERT INTO mbook (id, book, name, type, bktype) VALUES (1, 'SLI', 'SALES BOOK', 'S', 1), "
                               "(2, 'SLI', 'SEARCHED BOOK', 'S', 1)"))
        && exec(QStringLiteral("INSERT INTO mas (id, name, city, add1, gstin) ") + seq.arg(100)
                + QStringLiteral("SELECT n, CONCAT('PARTY ', n), 'SURAT', CONCAT(n, ' RING ROAD'), '' FROM s"))
        && exec(QStringLiteral("INSERT INTO mprd (id, name) ") + seq.arg(50) + QStringLiteral("SELECT n, CONCAT('QUALITY ', n) FROM s"))
        && exec(QStringLiteral("INSERT INTO mstcat (id, name) VALUES (1, 'GST 5%'), (2, 'GST 12%')"))
        && exec(QStringLiteral("INSERT INTO tslsh (uid, id_mbook, id_mbrnch, id_mas, bn, `date`, netamt, lstamt, meter) ")
                + seq.arg(kStepped)
                + QStringLiteral("SELECT n, 1, 1, 1 + n % 100, n, %1, 10500, 500, 600 FROM s").arg(steppedDays))
        && exec(QStringLiteral("INSERT INTO tslsh (uid, id_mbook, id_mbrnch, id_mas, bn, `date`, netamt) ") + seq.arg(kSearched)
                + QStringLiteral("SELECT %1 + n, 2, 1, 1 + n % 100, n, %2, 1000 FROM s").arg(QString::number(kStepped), day.arg(kSearched)))
        && exec(QStringLiteral("INSERT INTO tslsl (uid, id_mbook, id_mprd, id_mstcat, baleno, pcs, meter, price, amt) ")
                + seq.arg(kStepped * 5)
                + QStringLiteral("SELECT 1 + (n - 1) DIV 5, 1, 1 + n % 50, 1 + n % 2, CONCAT('B', n), 2, 120, 16.5, 1980 FROM s"))
        && exec(QStringLiteral("INSERT INTO tslsh2 (uid, id_mstcat, tsale, lstamt) ") + seq.arg(kStepped)
                + QStringLiteral("SELECT n, 1 + n % 2, 10000, 500 FROM s"));
}

void stepThrough(invshow& list)
{
    list.getuid(QStringLiteral("FST"));
    list.showVoucher();
    for (int i = 0; i < kNexts; ++i) {
        list.getuid(QStringLiteral("NXT"));
        list.showVoucher();
    }
    list.getuid(QStringLiteral("LST"));
    list.showVoucher();
}

qint64 throughClient(const QString& sql) { return zavbench::clientNs(sql, QLatin1String(kDb)); }

void ListStepping(benchmark::State& state)
{
    handover() = HandOver();
    handover().bksub = QStringLiteral("SLI");
    handover().bkcode21 = QStringLiteral("1");
    handover().menuid1 = QStringLiteral("salinv");
    invshow list;
    list.Load();
    list.Init();
    // One pass under the general log gives the statements the list sends.
    if (g_listSql.isEmpty())
        g_listSql = zavbench::loggedStatements(conn(), [&] { stepThrough(list); }, &g_statements,
                                               [](const QString& s) { return s.startsWith(u"select", Qt::CaseInsensitive); });
    g_list = zavbench::meanNs(state, [&] { stepThrough(list); });
}

void ListStatementsInClient(benchmark::State& state)
{
    qint64 ns = 0, n = 0;
    for (auto _ : state) {
        const qint64 e = throughClient(g_listSql);
        if (e < 0) state.SkipWithError("the client failed");
        ns += e;
        ++n;
    }
    g_listClient = double(ns) / double(n);
}

void AnySearch(benchmark::State& state)
{
    handover() = HandOver();
    handover().bkSub21 = QStringLiteral("SLI");
    handover().bkcode21 = QStringLiteral("2");
    invsearch search;
    search.chooseOption(1);
    search.anyMatch()->setChecked(true);
    search.searchBox()->setText(QStringLiteral("12"));
    qint64 ns = 0, n = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        for (int i = 0; i < kSearches; ++i)
            if (!search.search()) state.SkipWithError("search refused");
        ns += t.nsecsElapsed();
        n += kSearches;
    }
    g_search = double(ns) / double(n);
    g_searchSql = search.lastStatement();
    if (ResultSet* r = local::find(QStringLiteral("tmpInvList"))) g_found = r->rowCount();
}

void SearchStatementInClient(benchmark::State& state)
{
    QString script;
    for (int i = 0; i < kSearches; ++i) script += g_searchSql + QStringLiteral(";\n");
    qint64 ns = 0, n = 0;
    for (auto _ : state) {
        const qint64 e = throughClient(script);
        if (e < 0) state.SkipWithError("the client failed");
        ns += e;
        n += kSearches;
    }
    g_searchClient = double(ns) / double(n);
}

BENCHMARK(ListStepping)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(ListStatementsInClient)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(AnySearch)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(SearchStatementInClient)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_voucherlist", prepare, [] {
        if (g_listClient > 0)
            std::printf("voucher list: First, %d x Next, Last shown whole %.0f ms, its %d SELECTs in the mariadb client "
                        "%.0f ms, ratio %.2f (target 1.3)\n",
                        kNexts, g_list / 1e6, g_statements, g_listClient / 1e6, g_list / g_listClient);
        if (g_searchClient > 0)
            std::printf("\"Any\" search over %d headers (%d found) %.1f ms, the same SELECT in the mariadb client %.1f ms, "
                        "ratio %.2f (target 1.3)\n",
                        kSearched, g_found, g_search / 1e6, g_searchClient / 1e6, g_search / g_searchClient);
        (void)conn()->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(kDb)));
    });
}
