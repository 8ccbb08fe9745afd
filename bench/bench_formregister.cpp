// The C form register over 20,000 forms and 50,000 purchase bills: its cells beside its one
// selection (forms, bills and parties with period, kind and order, as the connection sent it)
// run as bare SQL through the mariadb client; the C form update over the same rows beside its
// two statements run bare; and the register's workbook beside the same cells as plain CSV (the
// column fitting timed apart).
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
double g_cells = 0, g_read = 0, g_update = 0, g_updateBare = 0, g_workbook = 0, g_csv = 0, g_fit = 0;
size_t g_cellCount = 0;
QString g_sql, g_updateSql;
int g_statements = 0, g_updates = 0;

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
    bool ok = true;
    g_cells = zavbench::meanNs(state, [&] {
        xmlobj rep;
        ok = cells(rep) && ok;
        g_cellCount = rep.cell.size();
    });
    if (!ok) state.SkipWithError("the register failed");
}

void BM_RegisterRead(benchmark::State& state)
{
    if (g_sql.isEmpty())
        g_sql = zavbench::loggedStatements(conn(), [] {
            xmlobj rep;
            cells(rep);
        }, &g_statements, [](const QString& s) { return s.startsWith(u"select", Qt::CaseInsensitive); });
    g_read = zavbench::clientTime(state, g_sql, kDb);
}

void BM_Update(benchmark::State& state)
{
    bool ok = true;
    g_update = zavbench::meanNs(state, [&] { ok = formbooks::updateCForms().ok && ok; });
    if (!ok) state.SkipWithError("the update failed");
}

void BM_UpdateBare(benchmark::State& state)
{
    if (g_updateSql.isEmpty())
        g_updateSql = zavbench::loggedStatements(conn(), [] { (void)formbooks::updateCForms(); }, &g_updates,
                                                 [](const QString& s) { return s.startsWith(u"update", Qt::CaseInsensitive); });
    g_updateBare = zavbench::clientTime(state, g_updateSql, kDb);
}

const zavbench::ReportMaker freshReport = zavbench::copiesOf(cells);

void BM_RegisterWorkbook(benchmark::State& state) { g_workbook = zavbench::workbookTime(state, freshReport); }
void BM_RegisterFit(benchmark::State& state) { g_fit = zavbench::fitTime(state, freshReport); }
void BM_RegisterCsv(benchmark::State& state) { g_csv = zavbench::csvTime(state, freshReport); }

BENCHMARK(BM_RegisterCells)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_RegisterRead)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_Update)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_UpdateBare)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_RegisterWorkbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_RegisterFit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_RegisterCsv)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_formregister", prepare, [] {
        if (g_read > 0)
            std::printf("C form register over %d forms and %d bills: %.1f ms (%zu cells), its %d selection through the mariadb client "
                        "%.1f ms, ratio %.2f (target 1.3)\n",
                        kForms, kBills, g_cells / 1e6, g_cellCount, g_statements, g_read / 1e6, g_cells / g_read);
        if (g_updateBare > 0)
            std::printf("C form update over the same rows: %.1f ms, its %d statements through the mariadb client %.1f ms, ratio %.2f "
                        "(target 1.3)\n",
                        g_update / 1e6, g_updates, g_updateBare / 1e6, g_update / g_updateBare);
        zavbench::printWorkbookRatio(g_workbook, g_csv, g_fit);
    });
}
