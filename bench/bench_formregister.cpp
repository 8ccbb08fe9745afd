// The C form register over 20,000 forms and 50,000 purchase bills: its cells beside its one
// selection (forms, bills and parties with period, kind and order, as the connection sent it)
// replayed bare on the same connection; the C form update over the same rows beside its
// statements replayed bare; and the register's workbook beside the same cells as plain CSV (the
// column fitting timed apart); each pair timed in turns.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "formbooks.h"
#include "formreports.h"
#include "msg.h"
#include "registry.h"
#include "reportbench.h"
#include "tablebuild.h"
#include "xmlobj.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QString kDb = QStringLiteral("zavbench_formregister");
constexpr int kForms = 20000;
constexpr int kBills = 50000;
zavbench::Figures g_cells, g_update, g_workbook;
double g_fit = 0;
size_t g_cellCount = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openCompany(kDb, {"mcform", "toprh", "toprl", "mas", "mcprd", "mbook"})) return false;
    ctx().compname = QStringLiteral("DEEPAK SILK MILLS");
    // 2,000 parties; three forms in four issued, each issued form on two or three bills; every
    // bill has two lines, the first of a product that is no consumable one on every fifth bill.
    return conn()->exec(QStringLiteral(
               "INSERT INTO mbook (id, name, type, book, notpost) VALUES (1, 'PURCHASE', 'P', 'PUR', 0);"
               "INSERT INTO mas (id, name, city, rstno, outofstat) SELECT seq, CONCAT('PARTY ', LPAD(seq, 4, '0')), 'DELHI', "
               "CONCAT('TIN', seq), 1 FROM seq_1_to_2000;"
               "INSERT INTO mcprd (id, name) SELECT seq, CONCAT('PRODUCT ', seq) FROM seq_1_to_50;"
               "INSERT INTO mcform (bookno, recdate, formno, issued, id_mas, isform47, issuedt, received) SELECT CONCAT('B', seq DIV 50), "
               "'20240401', LPAD(seq, 6, '0'), IF(seq <= %3, 1, 0), IF(seq <= %3, seq MOD 2000 + 1, 0), 0, "
               "IF(seq <= %3, DATE_FORMAT('20240401' + INTERVAL seq MOD 360 DAY, '%Y%m%d'), ''), IF(seq <= %3, 1, 0) FROM seq_1_to_%1;"
               "INSERT INTO toprh (uid, id_mbook, id_mas, date, bn, bdate, billamt, cform, cformdt) SELECT seq, 1, "
               "(seq MOD %3) MOD 2000 + 1, DATE_FORMAT('20240401' + INTERVAL seq MOD 360 DAY, '%Y%m%d'), CONCAT('BILL-', seq), "
               "DATE_FORMAT('20240401' + INTERVAL seq MOD 360 DAY, '%Y-%m-%d'), 1000 + seq MOD 977, "
               "IF(seq <= 40000, LPAD(seq MOD %3 + 1, 6, '0'), ''), IF(seq <= 40000, DATE_FORMAT('20240401' + INTERVAL seq MOD 360 DAY, '%Y%m%d'), '') "
               "FROM seq_1_to_%2;"
               "INSERT INTO toprl (uid, id_mprd, id_mstcat) SELECT uid, IF(uid MOD 5 = 0, 999, uid MOD 50 + 1), 1 FROM toprh;"
               "INSERT INTO toprl (uid, id_mprd, id_mstcat) SELECT uid, uid MOD 50 + 1, 1 FROM toprh")
                            .arg(QString::number(kForms), QString::number(kBills), QString::number(kForms * 3 / 4))) > 0;
}

bool cells(xmlobj& rep)
{
    bool empty = false;
    return FormRegister::registerCells(rep, false, 1, QDate(2024, 4, 1), QDate(2025, 3, 31), &empty);
}

void BM_RegisterCells(benchmark::State& state)
{
    g_cells = zavbench::besideReplay(state, conn(), zavbench::drawing(cells, &g_cellCount));
}

void BM_Update(benchmark::State& state)
{
    g_update = zavbench::besideReplay(state, conn(), [] { return formbooks::updateCForms().ok; });
}

const zavbench::ReportMaker freshReport = zavbench::copiesOf(cells);

void BM_RegisterWorkbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, freshReport); }
void BM_RegisterFit(benchmark::State& state) { g_fit = zavbench::fitTime(state, freshReport); }

BENCHMARK(BM_RegisterCells)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_Update)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_RegisterWorkbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_RegisterFit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_formregister", prepare, [] {
        zavbench::printFigures(QStringLiteral("C form register over %1 forms and %2 bills (%3 cells)")
                                   .arg(QString::number(kForms), QString::number(kBills), QString::number(g_cellCount)),
                               g_cells, QStringLiteral("its selection bare on the same connection"));
        zavbench::printFigures(QStringLiteral("C form update over the same rows"), g_update,
                               QStringLiteral("its statements bare on the same connection"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
    });
}
