// The process stock flow register of one quality over a year with 80 process parties (60,000
// process challan lines and 40,000 despatch lines of 10 qualities over fifteen months): read and
// written into the report, beside the statements it sends (the book sets, the openings and day
// moves of getProcessBal's terms, the names of their parties, the period's despatches and
// challans; same joins, conditions and order) replayed bare on the same connection; then its
// workbook beside the same cells as plain CSV; each pair in turns.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "processflow.h"
#include "registry.h"
#include "reportbench.h"
#include "stkprocessrpts.h"
#include "tablebuild.h"
#include <benchmark/benchmark.h>

namespace {

const char* kDb = "zavbench_processflow";
constexpr int kChallans = 60000, kDespatches = 40000, kParties = 80;
zavbench::Figures g_flow, g_workbook;
double g_fit = 0;
size_t g_cells = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

FlowQuery query()
{
    FlowQuery q;
    q.start = QStringLiteral("20240401");
    q.from = QStringLiteral("20240701");
    q.to = QStringLiteral("20250630");
    q.product = 1;
    return q;
}

bool fill(const char* table, int rows, const char* cols, const char* values)
{
    return conn()->exec(QStringLiteral("INSERT INTO %1 (%2) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%3) "
                                       "SELECT %4 FROM s")
                            .arg(QLatin1String(table), QLatin1String(cols), QString::number(rows), QLatin1String(values))) > 0;
}

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"tpopl", "tgdil", "tgdih", "mbook", "mas", "mprd"})) return false;
    // Challan books 1 (process purchases) and 2 (PHR), issues 3 (PGD) and 4 (POP), 5 of neither.
    if (conn()->exec(QStringLiteral("INSERT INTO mbook (id, book, type, bktype) VALUES (1,'PRC','P',2),(2,'PHR','P',0),(3,'PGD','G',0),"
                                    "(4,'POP','G',0),(5,'XYZ','G',0)"))
        < 0)
        return false;
    setSetting(QStringLiteral("STKSTRTDT"), SettingValue::date(QDate(2024, 4, 1)));
    const char* day = "DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n%456 DAY), '%Y%m%d')";
    const QByteArray ch = QStringLiteral("1+n%%1, IF(n%9=0, 1+(n+7)%%1, 0), 1+(n DIV 7)%10, %2, 1+n%12, n%3, 10*(1+n%12), n%5, n%4, n%40, "
                                         "CONCAT('C', n), IF(n%17=0, 5, 1+MOD(n, 2)), IF(n%13=0, 1, 0)")
                              .arg(QString::number(kParties), QLatin1String(day))
                              .toLatin1();
    const QByteArray gd = QStringLiteral("n, 1+n%%1, 1+(n DIV 5)%10, %2, 1+n%9, 9*(1+n%9), IF(n%19=0, 4, IF(n%23=0, 5, 3)), IF(n%11=0, 1, 0), "
                                         "CONCAT('B', n%977), CONCAT('L', n%311)")
                              .arg(QString::number(kParties + 5), QLatin1String(day))
                              .toLatin1();
    return fill("mas", kParties + 5, "id, name, city, isfolding", "n, CONCAT('PARTY ', LPAD(n, 3, '0')), 'SURAT', IF(n>80, 1, 0)")
           && fill("mprd", 10, "id, name", "n, CONCAT('QUALITY ', n)")
           && fill("tgdih", kDespatches, "uid, slno, redyeing, grno", "n, n, IF(n%11=0, 1, 0), CONCAT('LR', n)")
           && fill("tpopl", kChallans, "id_mas, id_mas2, id_mprd, `date`, pcs, shortpcs, meter, shortmeter, recpcs, recmeter, bn, id_mbook, redyefin",
                   ch.constData())
           && fill("tgdil", kDespatches, "uid, id_mas, id_mprd, `date`, pcs, meter, id_mbook, redyeing, baleno, lotno", gd.constData());
}

bool draw(xmlobj& rep)
{
    const FlowQuery q = query();
    const FlowResult r = buildProcessFlow(conn(), q);
    if (!r.ok || r.parties.empty()) return false;
    writeFlowRegister(rep, r, q.from, q.to, QStringLiteral("QUALITY 1"), QStringLiteral("FROM: 01/07/2024  UPTO: 30/06/2025"));
    g_cells = rep.cell.size();
    return true;
}

void FlowRegister(benchmark::State& state)
{
    g_flow = zavbench::besideReplay(state, conn(), [] {
        xmlobj rep;
        return draw(rep);
    });
}

const zavbench::ReportMaker freshReport = zavbench::copiesOf(draw);

void Workbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, freshReport); }
void Fit(benchmark::State& state) { g_fit = zavbench::fitTime(state, freshReport); }

BENCHMARK(FlowRegister)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();
BENCHMARK(Workbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(Fit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_processflow", prepare, [] {
        zavbench::printFigures(QStringLiteral("flow register of a year, %1 process parties (%2 cells)")
                                   .arg(QString::number(kParties), QString::number(g_cells)),
                               g_flow, QStringLiteral("its statements bare on the same connection"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
    });
}
