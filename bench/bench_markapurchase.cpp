// The cost-centre summary of the product-wise purchase analysis over 100,000 process lines of
// 50 qualities, 200 markas and 10 process charges: its cells drawn, beside the same server work
// as bare SQL on the same connection (the grouped statement of the lines with their marka, charge
// and quality that the run sent); and its workbook beside the same cells written as plain CSV
// (the column fitting timed apart); each pair in turns.
#include "anacprdpur.h"
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "msg.h"
#include "registry.h"
#include "reportbench.h"
#include "tablebuild.h"
#include "txt.h"
#include "xmlobj.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Fills a database with process purchase lines and has one anacprdpur screen draw its summary from
// them. BM_Summary times the whole draw, reading and cells together, against the statements it
// sent; the workbook and fitting benchmarks take their cells from the same drawOnce. Results
// collect in file-level variables and are printed by the closing step in main. The screen depends
// on the connection, period and setting made in prepare, so it is created only when a benchmark
// first asks for it.
const QString kDb = QStringLiteral("zavbench_markapurchase");
constexpr int kLines = 100000;
// g_screen holds the timings of the draw; the screen itself is g_screenObj.
zavbench::Figures g_screen, g_workbook;
double g_fit = 0;
size_t g_cellCount = 0;
std::unique_ptr<anacprdpur> g_screenObj;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openCompany(kDb, {"tprjl", "mas", "mbook", "mprd", "mcprd", "mmarka", "mcharg", "mgrp", "mproc"})) return false;
    ctx().compname = QStringLiteral("RAJ PROCESSORS");
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    // Set before the screen exists, so that both its construction and its draws find it on.
    setSetting(QStringLiteral("COSTCENTER"), SettingValue::yesNo(true));
    return conn()->exec(QStringLiteral(
               "INSERT INTO mbook (id, book, type, bktype, name) VALUES (1, 'PUR', 'P', 2, 'PROCESS PURCHASE');"
               "INSERT INTO mas (id, name, city) SELECT seq, CONCAT('PROCESSOR ', LPAD(seq, 3, '0')), 'SURAT' FROM seq_1_to_100;"
               "INSERT INTO mprd (id, name) SELECT seq, CONCAT('QUALITY ', LPAD(seq, 3, '0')) FROM seq_1_to_50;"
               "INSERT INTO mmarka (id, name, id_mprd) SELECT seq, CONCAT('MARKA ', LPAD(seq, 4, '0')), seq MOD 50 + 1 FROM seq_1_to_200;"
               "INSERT INTO mcharg (id, name) SELECT seq, CONCAT('CHARGE ', LPAD(seq, 2, '0')) FROM seq_1_to_10;"
               "INSERT INTO tprjl (uid, id_mbook, id_mbrnch, date, bn, id_mas, id_mprd, id_mmarka, id_mcharg, pcs, meter, price, priceon, amt, adl) "
               "SELECT (seq + 1) DIV 2, 1, 1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq MOD 360 DAY), '%Y%m%d'), seq DIV 2, seq MOD 100 + 1, "
               "seq MOD 200 MOD 50 + 1, seq MOD 200 + 1, seq DIV 200 MOD 10 + 1, 10, 1000.5, 12.5, IF(seq MOD 3 = 0, 'P', 'M'), 12506.25, 0 "
               "FROM seq_1_to_%1")
                            .arg(QString::number(kLines))) > 0;
}

anacprdpur& screen()
{
    if (!g_screenObj) {
        g_screenObj = std::make_unique<anacprdpur>();
        // Must match the id of the one book inserted by prepare.
        g_screenObj->books()->setSeleval(1);
        g_screenObj->fromBox()->setValue(QDate(2024, 4, 1));
        g_screenObj->toBox()->setValue(QDate(2025, 3, 31));
    }
    return *g_screenObj;
}

bool drawOnce(xmlobj& rep) { return screen().draw(true, rep); }

void BM_Summary(benchmark::State& state)
{
    (void)screen();
    // screen() was called beforehand to keep the building of the screen out of the timing.
    g_screen = zavbench::besideReplay(state, conn(), [] {
        // A new report for each pass, so the count below is that of one draw and does not grow
        // with the iterations.
        xmlobj rep;
        const bool drawn = drawOnce(rep);
        g_cellCount = rep.cell.size();
        return drawn;
    });
}

// Initialized before main, so it may only take the function; drawing needs the database that
// prepare opens.
const zavbench::ReportMaker g_copies = zavbench::copiesOf(drawOnce);
void BM_Workbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, g_copies); }
void BM_Fit(benchmark::State& state) { g_fit = zavbench::fitTime(state, g_copies); }

// Measured by the clock, since the time spent waiting for the server is part of the result.
// Repeated calls overwrite g_screen, and the last one counts.
BENCHMARK(BM_Summary)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_Workbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Fit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    const int rc = zavbench::run(argc, argv, "bench_markapurchase", prepare, [] {
        // The cell count comes from BM_Summary alone; if a filter leaves that benchmark out, it
        // prints as 0.
        zavbench::printFigures(QStringLiteral("quality/marka/charge summary, %1 process lines (%2 cells)")
                                   .arg(QString::number(kLines), QString::number(g_cellCount)),
                               g_screen, QStringLiteral("the bare statements"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
        // Released before main returns, because the responder set above is a local of main and
        // ends with it.
        g_screenObj.reset();
    });
    return rc;
}
