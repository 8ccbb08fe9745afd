// The product list workbook of 20,000 products (the list read and written as a workbook) beside
// the list's bare query through the mariadb client.
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "masprd.h"
#include "masterscreens.h"
#include "msg.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr const char* kDb = "zav_bench_products";
constexpr int kProducts = 20000;
double g_workbook = 0, g_client = 0;
msg::Responder g_quiet;

Connection* conn() { return Connection::get(ctx().compcn); }
bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mprd", "mgrp", "mcmpny", "mcont", "mstcat"})) return false;
    msg::setResponder(&g_quiet);
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    return exec(QStringLiteral("INSERT INTO mgrp (id, name) ") + seq.arg(40) + QStringLiteral("SELECT n, CONCAT('GROUP ', n) FROM s"))
        && exec(QStringLiteral("INSERT INTO mcmpny (id, name) ") + seq.arg(20) + QStringLiteral("SELECT n, CONCAT('MAKE ', n) FROM s"))
        && exec(QStringLiteral("INSERT INTO mprd (id, name, id_mgrp, id_mcmpny, pack, cut, price, priceon, strppk, gyqlt) ")
                + seq.arg(kProducts)
                + QStringLiteral("SELECT n, CONCAT('QUALITY ', n), 1 + n % 40, 1 + n % 20, 'ASSORTED', (n % 7) * 0.5, 10 + n % 90, "
                                 "IF(n % 2, 'M', 'P'), 1, 1 FROM s"));
}

void ProductListWorkbook(benchmark::State& state)
{
    registerMasterScreens();
    QElapsedTimer t;
    t.start();
    for (auto _ : state) {
        masprd list;
        list.refreshList();
        if (list.rowCount() != kProducts || !list.printList()) state.SkipWithError("the list or its workbook failed");
    }
    g_workbook = double(t.nsecsElapsed()) / double(state.iterations());
}

void ListQueryInClient(benchmark::State& state)
{
    g_client = zavbench::clientTime(state, masterDef(QStringLiteral("masprd"))->listQuery, QLatin1String(kDb));
}

BENCHMARK(ProductListWorkbook)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(ListQueryInClient)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_products", prepare, [] {
        if (g_client > 0)
            std::printf("product list workbook of %d products %.0f ms, its list query in the mariadb client %.0f ms, ratio %.2f "
                        "(target 1.3)\n",
                        kProducts, g_workbook / 1e6, g_client / 1e6, g_workbook / g_client);
        (void)conn()->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(kDb)));
    });
}
