// The stock abstract of one consumable over a year in 10 godowns with 20,000 movements (receipts,
// issues to a unit, opening lines and billed challans), with its price write-back, beside the
// same run's statements taken from its connection and replayed bare on it; and its workbook
// beside the same cells as plain CSV; each pair timed in turns.
#include "chemstock.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "registry.h"
#include "resultset.h"
#include "stkrptchem_gdwn.h"
#include "tablebuild.h"
#include "xmlobj.h"
#include "benchsupport.h"
#include "reportbench.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const char* kDb = "zavbench_chemabstract";
// kGodowns shapes the seed and is also the count that BM_StockAbstract expects back, so the two
// stay in step.
constexpr int kGodowns = 10, kMoves = 20000, kChallans = 200;
zavbench::Figures g_run, g_workbook;
// Taken from the latest abstract computed in BM_StockAbstract and used just for the printed label.
int g_days = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

// Product 1 is the one row of mcprd that prepare() makes. The stock is counted from the same day
// as the period starts.
ChemStockQuery year()
{
    ChemStockQuery q;
    q.product = 1;
    q.from = QDate(2024, 4, 1);
    q.to = QDate(2025, 3, 31);
    q.stockFrom = QDate(2024, 4, 1);
    return q;
}

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"toprh", "toprl", "topcl", "tjboml", "tjbomh", "tslsl", "tslsh", "mcprd", "mgdwn",
                                                    "munit", "mgrp", "mas", "mbook"})) return false;
    ctx().branchcode = QStringLiteral("1");
    // This generator starts at 0 and stops at the number given, so callers pass the count less
    // one: 9 yields n = 0 to 9, ten rows.
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    // Receipts (uid 2) and issues to a unit (uid 3) alternating over 360 days and the godowns, an
    // opening line per godown, and billed challans.
    return exec(QStringLiteral("INSERT INTO mgrp (id, name, stkupd) VALUES (1, 'COLOURS', 1); INSERT INTO munit (id, name) VALUES (1, 'DYEING'); "
                               "INSERT INTO mas (id, name) VALUES (30, 'SUPPLIER'); "
                               "INSERT INTO mbook (id, book, bktype) VALUES (1,'PUR',3),(2,'PTR',3),(3,'PTI',3),(4,'POB',3); "
                               "INSERT INTO mcprd (id, name, id_mgrp, price, lastcost) VALUES (1, 'SODA ASH LIGHT', 1, 1, 1); "
                               "INSERT INTO toprh (uid, id_mbook, slno, date, id_munit) VALUES (2, 2, 1, '20240401', 0), (3, 3, 2, '20240401', 1), "
                               "(4, 4, 3, '20240401', 0), (5, 1, 4, '20250301', 0)"))
           && exec(QStringLiteral("INSERT INTO mgdwn (id, name, isfolding) ") + seq.arg(kGodowns - 1) +
                   QStringLiteral("SELECT 11 + n, CONCAT('GODOWN ', CHAR(65 + n)), 0 FROM s"))
           && exec(QStringLiteral("INSERT INTO toprl (uid, id_mbook, id_mprd, id_mgdwn, pcs, priceon, price, amt, bn, `date`) ") + seq.arg(kMoves - 1) +
                   QStringLiteral("SELECT 2 + n MOD 2, 2 + n MOD 2, 1, 11 + (n DIV 2) MOD %1, 1 + n MOD 5, 'P', 3, 3, n, "
                                  "DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n MOD 360 DAY), '%Y%m%d') FROM s")
                       .arg(kGodowns))
           && exec(QStringLiteral("INSERT INTO toprl (uid, id_mbook, id_mprd, id_mgdwn, pcs, priceon, price, amt, bn, `date`) ") + seq.arg(kGodowns - 1) +
                   QStringLiteral("SELECT 4, 4, 1, 11 + n, 500, 'P', 4, 2000, 'OB', '20240401' FROM s"))
           && exec(QStringLiteral("INSERT INTO topcl (euid, uid, id_mbook, id_mprd, id_mgdwn, id_mas, bn, pcs, priceon, `date`) ") + seq.arg(kChallans - 1) +
                   QStringLiteral("SELECT 1 + n, 1, 1, 1, 11 + n MOD %1, 30, n, 50, 'P', "
                                  "DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n MOD 300 DAY), '%Y%m%d') FROM s")
                       .arg(kGodowns))
           && exec(QStringLiteral("INSERT INTO toprl (uid, id_mbook, id_mprd, pcs, priceon, price, sp_price, uid_cheuid, `date`) ") + seq.arg(kChallans - 1) +
                   QStringLiteral("SELECT 5, 1, 1, 50, 'P', 10 + n MOD 7, 0, 1 + n, '20250301' FROM s"));
}

void BM_StockAbstract(benchmark::State& state)
{
    const ChemStockQuery q = year();
    zavbench::settle(conn());
    // A run counts as good only if the abstract succeeded, its price write-back reported no error
    // and all ten godowns came back. The day count is stored before that test, so it is set even
    // by a run that fails it.
    g_run = zavbench::besideReplay(state, conn(), [&] {
        const ChemAbstract a = chemStockAbstract(q);
        g_days = int(a.days.size());
        return a.ok && a.priceError.isEmpty() && a.godowns.size() == kGodowns;
    });
}

// The abstract's cells, made once; the workbook and the CSV write the same cells.
const xmlobj* abstractCells()
{
    // The static pointer owns the report for the rest of the program, and callers get a plain
    // pointer they must not delete. After a failure it stays empty, so the next call computes the
    // abstract again.
    static std::unique_ptr<xmlobj> made;
    if (!made) {
        const ChemAbstract a = chemStockAbstract(year());
        if (!a.ok) return nullptr;
        made = std::make_unique<xmlobj>();
        stockAbstractReport(*made, a, QStringLiteral("SODA ASH LIGHT"));
    }
    return made.get();
}

// Each call hands out a fresh copy, so a writer that changes its report cannot spoil the cells for
// the next one. A null from abstractCells() is passed on. The body runs when called, not while
// globals are initialised, so no database is needed before main().
const zavbench::ReportMaker kAbstractReport = [] {
    const xmlobj* made = abstractCells();
    return made ? std::make_unique<xmlobj>(*made) : nullptr;
};

void BM_AbstractWorkbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, kAbstractReport); }

BENCHMARK(BM_StockAbstract)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
// Does not depend on BM_StockAbstract having run: abstractCells() computes its own abstract when
// first asked, which matters when a filter selects this benchmark alone.
BENCHMARK(BM_AbstractWorkbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Workbooks are written, not opened.
    msg::Responder quiet;
    // The responder is passed by address, so it is a local of main() that lives until the whole
    // run has ended.
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_chemabstract", prepare, [] {
        zavbench::printFigures(QStringLiteral("stock abstract of %1 movements in %2 godowns over a year (%3 days printed)")
                                   .arg(QString::number(kMoves), QString::number(kGodowns), QString::number(g_days)),
                               g_run, QStringLiteral("its statements bare on the same connection"));
        zavbench::printFigures(QStringLiteral("its workbook"), g_workbook, QStringLiteral("the same cells as plain CSV"), 2);
    });
}
