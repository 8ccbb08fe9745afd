// The bill totals of a 500-line invoice and its posting (lines, header, tax-summary rows and
// ledger in one transaction), beside the statements it sent, replayed bare on the same
// connection, and beside the same statements as a hand sends them (its reads with the start, its
// writes with the commit), checked to leave the same rows; the three take turns, medians beside
// means.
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

const char* kDb = "zavbench_billtotals";
constexpr int kLines = 500;
zavbench::WriteFigures g_figures;

Connection* conn() { return Connection::get(ctx().compcn); }

bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"tslsh", "tslsh2", "tslsl", "mas", "mbook", "mstcat", "zlgr", "olgr", "zlgrdellog",
                                                    "mpack", "mprd", "tslshcalc", "mastds", "mtdsnt", "metax"})) return false;
    ctx().branchcode = QStringLiteral("1");
    ctx().authusercode = QStringLiteral("000002");
    for (const char* n : {"FIFO", "OSDATEEFF", "GSTAPPLY", "DISCAFTSSTLESS", "DISCNETPRICE", "TCSONSALE", "ADDINSUINALL"})
        setSetting(QLatin1String(n), SettingValue::yesNo(false));
    setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
    return exec(QStringLiteral("INSERT INTO mas (id, name, outvw) VALUES (1,'PARTY A',1),(10,'SALES',0),(11,'TAX',0),(14,'SGST',0),"
                               "(15,'CGST',0),(16,'IGST',0); INSERT INTO mbook (id, book, bktype) VALUES (1,'SLI',1); "
                               "INSERT INTO mstcat (id, name, ftype, strate, pursal, id_mass, id_mast, id_massgst, id_mascgst, id_masigst) "
                               "VALUES (1,'GST 5','C',5,'S',10,11,14,15,16),(2,'GST 12','C',12,'S',10,11,14,15,16); "
                               "INSERT INTO tslsh (uid, id_mbook, id_mbrnch, bn, date, id_mas, fret, onprcnt) "
                               "VALUES (1, 1, 1, '101', '20240410', 1, 123.45, 2)"))
           && exec(QStringLiteral("INSERT INTO tslsl (uid, amt, price, pcs, meter, id_mstcat, baleno, date) "
                                  "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                                  "SELECT 1, 1000 + n, 12.5, 10, 80 + n, 1 + n MOD 2, n DIV 4, '20240410' FROM s").arg(kLines));
}

void BM_BillTotalsBesideBare(benchmark::State& state)
{
    BillRun run;
    run.family = voucherFamily(QStringLiteral("SLI"), SalesBook{}, 1, false, FamilyScreen::List);
    run.uid = 1;
    g_figures = zavbench::writeSides(state, conn(), "bill totals", [&] { return runBillTotals(run).ok; });
}

BENCHMARK(BM_BillTotalsBesideBare)->Unit(benchmark::kMillisecond)->MinTime(6.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_billtotals", prepare, [] {
        const QString what = QStringLiteral("bill totals of %1 lines with posting").arg(kLines);
        zavbench::printFigures(what, g_figures.replay, QStringLiteral("its statements bare on the same connection"));
        zavbench::printFigures(what, g_figures.hand, QStringLiteral("by hand, two texts a transaction"));
    });
}
