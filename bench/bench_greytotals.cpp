// The bill totals of a 500-line grey purchase bill and its posting (line shares and taxes,
// tax-summary rows, header, line identity and ledger in one transaction), beside the statements
// the run sent replayed bare on the same connection, and beside the same statements as a hand
// sends them (its reads with the start, its writes with the commit), checked to leave the same
// rows; the three in turns. Each run rewrites every line, so each side starts once the purge
// has caught up.
#include "billtotalsrun.h"
#include "connection.h"
#include "context.h"
#include "registry.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include "handrows.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_greytotals";
constexpr int kLines = 500;
zavbench::WriteFigures g_figures;

Connection* conn() { return Connection::get(ctx().compcn); }

bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

BillRun purchase()
{
    SalesBook book;
    book.id = 1;
    book.bktype = 1;
    BillRun run;
    run.family = voucherFamily(QStringLiteral("PUR"), book, 1, false, FamilyScreen::List);
    run.uid = 1;
    run.stored = false;
    run.date = QDate(2024, 4, 10);
    run.grey.footer.addamt = Decimal::fromString(QStringLiteral("123.45"));
    run.grey.footer.foldper = Decimal(2);
    run.grey.billAmount = Decimal(700000);
    run.grey.transport = 5;
    run.grey.grno = QStringLiteral("LR 17");
    return run;
}

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"tpurh", "tpurh2", "tpurl", "mas", "mbook", "mstcat", "zlgr", "olgr", "zlgrdellog",
                                                    "mastds", "mtdsnt", "metax"})) return false;
    ctx().branchcode = QStringLiteral("1");
    ctx().authusercode = QStringLiteral("000002");
    for (const char* n : {"FIFO", "OSDATEEFF", "GSTAPPLY"}) setSetting(QLatin1String(n), SettingValue::yesNo(false));
    setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
    return exec(QStringLiteral("INSERT INTO mas (id, name, outvw) VALUES (30,'SUPPLIER',1),(31,'PURCHASE',0),(11,'TAX',0); "
                               "INSERT INTO mbook (id, book, bktype) VALUES (1,'PUR',1); "
                               "INSERT INTO mstcat (id, name, ftype, strate, pursal, id_masp, id_mast) "
                               "VALUES (1,'GST 5','C',5,'P',31,11),(2,'GST 12','C',12,'P',31,11); "
                               "INSERT INTO tpurh (uid, id_mbook, id_mbrnch, bn, slno, date, id_mas, billamt) "
                               "VALUES (1, 1, 1, '101', 7, '20240410', 30, 700000)"))
           && exec(QStringLiteral("INSERT INTO tpurl (uid, amt, pcs, meter, id_mstcat) "
                                  "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                                  "SELECT 1, 1000 + n, 10, 80 + n, 1 + n MOD 2 FROM s").arg(kLines));
}

void BM_GreyTotals(benchmark::State& state)
{
    const BillRun run = purchase();
    g_figures = zavbench::writeSides(state, conn(), "grey totals", [&] { return runBillTotals(run).ok; }, [] { zavbench::settle(conn()); });
}

BENCHMARK(BM_GreyTotals)->Unit(benchmark::kMillisecond)->Iterations(40)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_greytotals", prepare, [] {
        const QString what = QStringLiteral("grey purchase totals of %1 lines with posting").arg(kLines);
        zavbench::printFigures(what, g_figures.replay, QStringLiteral("its statements bare on the same connection"));
        zavbench::printFigures(what, g_figures.hand, QStringLiteral("by hand, two texts a transaction"));
    });
}
