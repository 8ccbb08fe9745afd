// The product list workbook of 20,000 products (the list read and written as a workbook) beside
// the statements it sent replayed bare on the same connection, in turns.
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "masprd.h"
#include "masterscreens.h"
#include "msg.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <benchmark/benchmark.h>

namespace {

constexpr const char* kDb = "zav_bench_products";
constexpr int kProducts = 20000;
zavbench::Figures g_fig;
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
    g_fig = zavbench::besideReplay(state, conn(), [] {
        masprd list;
        list.refreshList();
        return list.rowCount() == kProducts && list.printList();
    });
}

BENCHMARK(ProductListWorkbook)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_products", prepare, [] {
        zavbench::printFigures(QStringLiteral("product list workbook of %1 products").arg(kProducts), g_fig,
                               QStringLiteral("its statements bare on the same connection"));
    });
}
