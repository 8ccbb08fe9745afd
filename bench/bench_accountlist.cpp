// The account list over 50,000 accounts (its query, the local set and the bound list, with the
// first account's panel) and its duplicate list over them, each beside the statements it sent
// replayed bare on the same connection and read to the end, in turns; medians beside means.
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
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

namespace {

const char* kDb = "zavbench_accountlist";
constexpr int kAccounts = 50000;
zavbench::Figures g_listFig, g_dupFig;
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

// Runs `step` on one list screen in turns with the statements its first run sent, replayed bare.
void timedList(benchmark::State& state, zavbench::Figures* out, const std::function<bool(masacc&)>& step)
{
    masacc list;
    *out = zavbench::besideReplay(state, conn(), [&] { return step(list); });
}

void AccountList(benchmark::State& state)
{
    timedList(state, &g_listFig, [](masacc& l) {
        l.refreshList();
        g_listed = l.rowCount();
        return g_listed > 0;
    });
}

void DuplicateList(benchmark::State& state)
{
    timedList(state, &g_dupFig, [](masacc& l) { return l.duplicateList(); });
    g_groups = conn()->scalar(QStringLiteral("SELECT COUNT(*) FROM (") + duplicateAccountQuery() + QStringLiteral(") d")).toInt();
}

BENCHMARK(AccountList)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(DuplicateList)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void print(const QString& what, const zavbench::Figures& f)
{
    zavbench::printFigures(what, f, QStringLiteral("its statements bare on the same connection"));
}

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_accountlist", prepare, [] {
        print(QStringLiteral("account list of %1 accounts (%2 listed)").arg(QString::number(kAccounts), QString::number(g_listed)), g_listFig);
        print(QStringLiteral("duplicate list (%1 groups, workbook written)").arg(g_groups), g_dupFig);
        if (Connection* c = conn()) (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(kDb)));
    });
}
