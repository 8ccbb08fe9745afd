// 5,000 rows of a principal's CST sales register imported into an agency sales book, each row in
// its own transaction (the book locked, transporter and product found or made, the bill number
// tested, header and line inserted, the totals and tax summary written and the invoice posted),
// beside the same run's statements taken from the connection and replayed bare on it, and beside
// the same statements as a hand sends them (a row's reads with its start, its writes with its
// commit), checked to leave the same rows; the three in turns, the tables emptied untimed before
// each side.
#include "ag_sale_xls_import.h"
#include "benchsupport.h"
#include "handrows.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "registry.h"
#include "tablebuild.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_agsaleimport";
constexpr int kRows = 5000;
zavbench::WriteFigures g_import;
const QString kClear = QStringLiteral("TRUNCATE tslsh; TRUNCATE tslsl; TRUNCATE tslsh2; TRUNCATE zlgr; TRUNCATE olgr; TRUNCATE mtpt; "
                                      "TRUNCATE mprd;");

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"tslsh", "tslsh2", "tslsl", "mas", "msch", "magy", "mtpt", "mprd", "mgrp", "mpterm",
                                                    "mbook", "mstcat", "zlgr", "olgr", "zlgrdellog"})) return false;
    ctx().branchcode = QStringLiteral("1");
    ctx().authusercode = QStringLiteral("000002");
    ctx().busstype = 5;
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    setSetting(QStringLiteral("FIFO"), SettingValue::yesNo(false));
    return conn()->exec(QStringLiteral(
               "INSERT INTO mbook (id, book, name, type, bktype) VALUES (3, 'SLI', 'AGENCY SALES', 'S', 1);"
               "INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1), (2, 'CREDITORS', 2);"
               "INSERT INTO mas (id, name, id_msch, folio_a, id_magt) VALUES (10, 'AMBIKA TEX', 1, 'P100', 5), (11, 'BHAVANI MILLS', 2, '', 0),"
               "(12, 'CHAMUNDA SILK', 1, 'P200', 6);"
               "INSERT INTO magy (id, agcode, name) VALUES (1, 'AG1', 'BHAVANI MILLS');"
               "INSERT INTO mstcat (id, name, ftype, strate, cst, cstlst, pursal) VALUES (1, 'LOCAL 5%', 'T', 5, 0, 'L', 'S'),"
               "(2, 'CST 4%', 'T', 0, 4, 'C', 'S');"
               "INSERT INTO mpterm (id, name, cdprcnt) VALUES (1, 'NET', 0), (2, 'CD 5%', 5);"
               "INSERT INTO mgrp (id, name) VALUES (4, 'YARN')")) > 0;
}

ImportGrid grid()
{
    ImportGrid g;
    g.set(1, 1, QStringLiteral("Date"));
    for (int i = 0; i < kRows; ++i) {
        const int r = i + 2;
        const Decimal goods(10000 + i);
        g.set(r, 1, QDate(2024, 4, 1).addDays(i % 300));
        g.set(r, 2, QString::number(100000 + i));
        g.set(r, 4, QStringLiteral("AG1"));
        g.set(r, 6, i % 2 ? QStringLiteral("P100") : QStringLiteral("P200"));
        g.set(r, 7, QStringLiteral("PARTY"));
        g.set(r, 8, QStringLiteral("COTTON %1S").arg(i % 50));
        g.set(r, 10, Decimal(20));
        g.set(r, 11, Decimal(1000));
        g.set(r, 12, Decimal(500));
        g.set(r, 13, goods);
        g.set(r, 14, i % 3 ? Decimal() : Decimal(-500));
        g.set(r, 15, goods);
        g.set(r, 16, Decimal(100));
        // CST at 4 % of the goods, the principal's total rounded to the rupee: a fixed tax would
        // fall below any category's rate as the goods grow, and the import refuses such a row.
        const Decimal tax = (goods * Decimal(4) / Decimal(100)).rounded(2);
        g.set(r, 20, tax);
        g.set(r, 21, goods + Decimal(100) + tax.rounded(0));
        g.set(r, 23, QStringLiteral("CARRIER %1").arg(i % 10));
    }
    return g;
}

bool importOnce(ImportGrid& g) { return runAgencySaleImport(AgSaleLayout::Cst, 3, g, g).result.stored == kRows; }

void BM_Import(benchmark::State& state)
{
    ImportGrid g;
    g_import = zavbench::writeSides(state, conn(), "agency sales import", [&] { return importOnce(g); }, [&] {
        if (conn()->exec(kClear) < 0) state.SkipWithError("the tables were not emptied");
        g = grid();
        zavbench::settle(conn());
    });
}

BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_agsaleimport", prepare, [] {
        const QString what = QStringLiteral("agency sales register of %1 CST rows, one transaction a row").arg(kRows);
        zavbench::printFigures(what, g_import.replay, QStringLiteral("its statements bare on the same connection"));
        zavbench::printFigures(what, g_import.hand, QStringLiteral("by hand, two texts a transaction"));
    });
}
