// The felt memo stock register over 100,000 inward lines and 200,000 challan lines made from
// them: its rows read and its cells drawn by the screen, beside its two SELECTs (the inward lines
// of the range with header, party, product; the challan lines up to the end joined to their
// inward lines and packs) run bare on the same connection and read to the end; then its workbook
// beside the same cells written as plain CSV (the column fitting timed apart); each pair in
// turns.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "feltmem_rpts.h"
#include "msg.h"
#include "reportbench.h"
#include "tablebuild.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const char* kDb = "zavbench_feltmemostock";
constexpr int kInward = 100000, kChallanLines = 200000;
zavbench::Figures g_register, g_workbook;
double g_fit = 0;
size_t g_cells = 0;
std::unique_ptr<feltmem_in_out_stk> g_screen;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    ctx().compdatabase = QLatin1String(kDb);
    ctx().compname = QStringLiteral("ZAV FELT FINISHERS");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "mprd", "mpack", "mbook", "tpurh", "tpurl", "topenl"})) return false;
    const QString day = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq % 365 DAY), '%Y%m%d')");
    return conn()->exec(QStringLiteral("INSERT INTO mas (id, name, city, add1) SELECT seq, CONCAT('ACCOUNT ', LPAD(seq, 6, '0')), 'SURAT', "
                                       "'RING ROAD' FROM seq_1_to_2000")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mprd (id, name) SELECT seq, CONCAT('MARKA ', seq) FROM seq_1_to_50")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mpack (id, name, rate) SELECT seq, CONCAT('PROCESS ', seq), seq FROM seq_1_to_20")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mbook (id, name, book, bktype) VALUES (1, 'PHR', 'PHR', 0), (2, 'PJR', 'PJR', 0), (3, 'GREY', 'PUR', 1)")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO tpurh (uid, id_mbook, slno, bn, `date`) SELECT seq, seq % 3 + 1, seq, CONCAT('R', seq), %1 "
                                       "FROM seq_1_to_%2")
                            .arg(day, QString::number(kInward))) > 0
        && conn()->exec(QStringLiteral("INSERT INTO tpurl (euid, uid, id_mbook, `date`, id_mas, id_mas2, id_mprd, pcs, cut) "
                                       "SELECT seq, seq, seq % 3 + 1, %1, seq % 2000 + 1, (seq + 7) % 2000 + 1, seq % 50 + 1, 10, 2 FROM seq_1_to_%2")
                            .arg(day, QString::number(kInward))) > 0
        && conn()->exec(QStringLiteral("INSERT INTO topenl (euid, uid_recuid, `date`, psno, psdt, pcs, cut, id_mpack) "
                                       "SELECT seq, (seq - 1) % %2 + 1, %1, CONCAT('', seq), %1, 4, 2, seq % 20 + 1 FROM seq_1_to_%3")
                            .arg(day, QString::number(kInward), QString::number(kChallanLines))) > 0;
}

feltmem_in_out_stk& screen()
{
    if (!g_screen) {
        g_screen = std::make_unique<feltmem_in_out_stk>();
        g_screen->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
    }
    return *g_screen;
}

bool drawOnce(xmlobj& rep) { return screen().cells(rep); }

// The register's totals (inward and outward pcs) beside the sums of the pcs its two statements
// read: the two sides give the same rows.
bool sameTotals(const QStringList& sql)
{
    xmlobj rep;
    if (sql.size() != 2 || !drawOnce(rep)) return false;
    double bare[2] = {0, 0};
    const int pcs[2] = {7, 5};
    for (int k = 0; k < 2; ++k)
        if (conn()->forEachRow(sql[k], [&](const RawRow& r) { bare[k] += r.text(unsigned(pcs[k])).toDouble(); }) < 0) return false;
    int totalRow = -1;
    double drawn[2] = {-1, -1};
    for (const ReportCell& c : rep.cell) {
        if (c.cell == 1 && c.celldata.trimmed() == u"Total") totalRow = c.trow;
        if (c.trow != totalRow) continue;
        if (c.cell == 5) drawn[0] = c.celldata.toDouble();
        if (c.cell == 13) drawn[1] = c.celldata.toDouble();
    }
    std::printf("check: inward pcs %.0f drawn, %.0f read; outward %.0f drawn, %.0f read\n", drawn[0], bare[0], drawn[1], bare[1]);
    return drawn[0] == bare[0] && drawn[1] == bare[1];
}

void BM_StockRegister(benchmark::State& state)
{
    if (!sameTotals(screen().selections())) {
        state.SkipWithError("the register and its statements differ");
        for (auto _ : state) {
        }
        return;
    }
    g_register = zavbench::besideStatements(state, conn(), zavbench::drawing(drawOnce, &g_cells), screen().selections());
}

const zavbench::ReportMaker freshReport = zavbench::copiesOf(drawOnce);

void BM_Workbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, freshReport); }
void BM_Fit(benchmark::State& state) { g_fit = zavbench::fitTime(state, freshReport); }

BENCHMARK(BM_StockRegister)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Workbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Fit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    const int rc = zavbench::run(argc, argv, "bench_feltmemostock", prepare, [] {
        zavbench::printFigures(QStringLiteral("felt memo stock register of %1 inward and %2 challan lines, its cells (%3)")
                                   .arg(QString::number(kInward), QString::number(kChallanLines), QString::number(g_cells)),
                               g_register, QStringLiteral("its two SELECTs bare on the same connection"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
    });
    g_screen.reset();
    return rc;
}
