// The product list of 20,000 products: the list read and its cells made beside the statements it
// sent replayed bare on the same connection, and its workbook beside the same cells written as
// plain CSV (the column fitting timed apart), each pair in turns.
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "masprd.h"
#include "masterscreens.h"
#include "msg.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include "reportbench.h"
#include "xmlobj.h"
#include <benchmark/benchmark.h>

namespace {

constexpr const char* kDb = "zav_bench_products";
constexpr int kProducts = 20000;
zavbench::Figures g_cells, g_workbook;
double g_fit = 0;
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

// The screen's list read and its cells made, as Print does before it writes the workbook.
bool cells(xmlobj& rep)
{
    masprd list;
    list.refreshList();
    return list.rowCount() == kProducts && list.listCells(rep);
}

void ProductListCells(benchmark::State& state)
{
    registerMasterScreens();
    g_cells = zavbench::besideReplay(state, conn(), [] {
        xmlobj rep;
        return cells(rep);
    });
}

const zavbench::ReportMaker freshReport = zavbench::copiesOf(cells);
void ProductListWorkbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, freshReport); }
void ProductListFit(benchmark::State& state) { g_fit = zavbench::fitTime(state, freshReport); }

BENCHMARK(ProductListCells)->Unit(benchmark::kMillisecond)->Iterations(7)->UseRealTime();
BENCHMARK(ProductListWorkbook)->Unit(benchmark::kMillisecond)->Iterations(7)->UseRealTime();
BENCHMARK(ProductListFit)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_products", prepare, [] {
        zavbench::printFigures(QStringLiteral("product list of %1 products, its cells").arg(kProducts), g_cells,
                               QStringLiteral("its statements bare on the same connection"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
    });
}
