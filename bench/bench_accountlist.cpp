// The account list over 50,000 accounts (its query, the local set and the bound list, with the
// first account's panel) and its duplicate list over them, each beside its bare SELECT run
// through the mariadb client.
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "masacc.h"
#include "masterscreens.h"
#include "msg.h"
#include "resultset.h"
#include "storedfunctions.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

namespace {

const char* kDb = "zavbench_accountlist";
constexpr int kAccounts = 50000;
double g_list = 0, g_listClient = 0, g_dup = 0, g_dupClient = 0;
int g_listed = 0, g_groups = 0;
msg::Responder g_quiet;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb))) return false;
    msg::setResponder(&g_quiet);
    func();
    registerMasterScreens();
    // Every 50th account is the twin of the one before (same name and city); a tenth are inactive.
    return conn()->exec(QStringLiteral("INSERT INTO msch (id, name, schtype) VALUES (3, 'DEBTORS', 1)")) > 0
        && conn()->exec(QStringLiteral(
               "INSERT INTO mas (name, id_msch, city, add1, gstin, phone1, inactive) WITH RECURSIVE s(n) AS "
               "(SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) SELECT CONCAT('PARTY ', IF(n MOD 50 = 0, n - 1, n)), 3, "
               "CONCAT('CITY ', IF(n MOD 50 = 0, n - 1, n) MOD 300), CONCAT(n, ' RING ROAD'), CONCAT('24ABCDE', LPAD(n, 5, '0'), 'Z5'), "
               "CONCAT('98', LPAD(n, 8, '0')), IF(n MOD 10 = 0, 1, 0) FROM s")
                            .arg(kAccounts)) > 0;
}

qint64 throughClient(const QString& sql) { return zavbench::clientNs(sql, QLatin1String(kDb)); }

void timedClient(benchmark::State& state, const QString& sql, double* mean)
{
    qint64 ns = 0, n = 0;
    for (auto _ : state) {
        const qint64 e = throughClient(sql + QStringLiteral(";\n"));
        if (e < 0) state.SkipWithError("the client failed");
        ns += e;
        ++n;
    }
    *mean = n ? double(ns) / double(n) : 0;
}

// Runs `step` once an iteration on one list screen; the mean in `mean`.
void timedList(benchmark::State& state, double* mean, const std::function<bool(masacc&)>& step)
{
    masacc list;
    qint64 ns = 0, n = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        if (!step(list)) state.SkipWithError("the list refused");
        ns += t.nsecsElapsed();
        ++n;
    }
    *mean = n ? double(ns) / double(n) : 0;
}

void AccountList(benchmark::State& state)
{
    timedList(state, &g_list, [](masacc& l) {
        l.refreshList();
        g_listed = l.rowCount();
        return g_listed > 0;
    });
}

void AccountListInClient(benchmark::State& state)
{
    timedClient(state, accountListQuery(AccountFilter(), false, false), &g_listClient);
}

void DuplicateList(benchmark::State& state)
{
    timedList(state, &g_dup, [](masacc& l) { return l.duplicateList(); });
    g_groups = conn()->scalar(QStringLiteral("SELECT COUNT(*) FROM (") + duplicateAccountQuery() + QStringLiteral(") d")).toInt();
}

void DuplicateQueryInClient(benchmark::State& state)
{
    timedClient(state, duplicateAccountQuery(), &g_dupClient);
}

BENCHMARK(AccountList)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(AccountListInClient)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(DuplicateList)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(DuplicateQueryInClient)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_accountlist", prepare, [] {
        if (g_listClient > 0 && g_dupClient > 0) {
            std::printf("account list of %d accounts (%d listed): %.0f ms, its SELECT in the mariadb client %.0f ms, ratio %.2f\n",
                        kAccounts, g_listed, g_list / 1e6, g_listClient / 1e6, g_list / g_listClient);
            std::printf("duplicate list (%d groups, workbook written): %.0f ms, its SELECT in the mariadb client %.0f ms, ratio %.2f\n",
                        g_groups, g_dup / 1e6, g_dupClient / 1e6, g_dup / g_dupClient);
        }
        if (Connection* c = conn()) (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(kDb)));
    });
}
