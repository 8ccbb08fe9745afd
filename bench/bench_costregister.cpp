// The jet and jigger costing register over 50,000 summary rows of 10,000 batches: its grouped
// selection read and walked into register lines, beside the same statement (same joins,
// conditions, aggregates and order) run bare on the same connection and read to the end (target
// 1.3); and the register's workbook beside its cells written as plain CSV (target 2); each pair
// timed in turns.
#include "benchsupport.h"
#include "reportbench.h"
#include "connection.h"
#include "context.h"
#include "costregister.h"
#include "costregisterscreen.h"
#include "msg.h"
#include "tablebuild.h"
#include "xmlwriter.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_costregister";
// kRows has to stay five times kBatches: prepare gives summary row seq to batch (seq - 1) DIV 5 +
// 1, so more rows would point at batches without a header and fewer would leave batches empty.
constexpr int kBatches = 10000, kRows = 50000;
zavbench::Figures g_select, g_workbook;
double g_fit = 0;
// Written by BM_Register and read by registerReport, so the workbook benchmarks depend on a
// selection having run first.
QVector<RegisterLine> g_lines;

Connection* conn() { return Connection::get(ctx().compcn); }

RegisterFilter yearFilter()
{
    RegisterFilter f;
    f.from = QDate(2024, 4, 1);
    f.to = QDate(2025, 3, 31);
    return f;
}

// Summary rows 1 to 5 make batch 1, with k running from 0 to 4. Rows k = 0 to 3 are type 1, on
// groups 1, 1, 2, 2 and markas 3, 4, 3, 4; row k = 4 is type 2, on group 2, process 2 and marka 3,
// with amt 4 * 3 + 1 + 0.25 = 13.25.
bool prepare()
{
    ctx().compdatabase = QLatin1String(kDb);
    ctx().compname = QStringLiteral("ZAV DYEING HOUSE");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    if (!zavbench::openCompany(QLatin1String(kDb), {"tjbomh", "tjboms", "mmarka", "mprd", "mgrp", "mchart", "mclr", "mproc", "mcutchart",
                                                    "mcutchartl"})) return false;
    // The offset runs from 0 to 364, so the batches fall between 1 April 2024 and 31 March 2025,
    // inside yearFilter. The seq_1_to_N tables come from MariaDB's sequence engine. In text passed
    // through QString::arg the space after a modulo sign matters, since % directly followed by a
    // digit is a place marker.
    const QString day = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq % 365 DAY), '%Y%m%d')");
    // Each batch: two markas on two groups on the jet, one jigger row.
    return conn()->exec(QStringLiteral("INSERT INTO mprd (id, name) SELECT seq, CONCAT('QUALITY ', LPAD(seq, 3, '0')) FROM seq_1_to_20")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mmarka (id, name, id_mprd) SELECT seq, CONCAT('MARKA ', LPAD(seq, 4, '0')), seq % 20 + 1 "
                                       "FROM seq_1_to_200")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mgrp (id, name) VALUES (1, 'DYES'), (2, 'AUXILIARIES')")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mproc (id, name, ptype) VALUES (1, 'JET 1', 1), (2, 'JIG 1', 2)")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mchart (id, name) SELECT seq, CONCAT('CHART ', seq) FROM seq_1_to_5")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mclr (id, name, id_mchart) SELECT seq, CONCAT(seq, 'A'), seq % 5 + 1 FROM seq_1_to_100")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO tjbomh (uid, date, slno, batch, than, ameter, redyeing, ddyeing, id_mbrnch, id_mchart, "
                                       "id_mclr) SELECT seq, %1, seq, CONCAT('J-', seq), 40, 4000, seq % 10 = 0, seq % 7 = 0, 1, "
                                       "seq % 100 % 5 + 1, seq % 100 + 1 FROM seq_1_to_%2")
                            .arg(day, QString::number(kBatches))) > 0
        && conn()->exec(QStringLiteral(
                            "INSERT INTO tjboms (uid, type, id_mgrp, id_mmarka, id_mprd, id_mproc, id_mchart, id_mclr, than, meter, amt, bamt) "
                            "SELECT b, IF(k = 4, 2, 1), IF(k = 4, 2, k DIV 2 + 1), m, m % 20 + 1, IF(k = 4, 2, 1), b % 100 % 5 + 1, b % 100 + 1, "
                            "20, 2000, k * 3 + b % 50 + 0.25, b % 17 FROM (SELECT (seq - 1) DIV 5 + 1 AS b, (seq - 1) % 5 AS k, "
                            "((((seq - 1) DIV 5 + 1) * 2 + (seq - 1) % 5 % 2) % 200) + 1 AS m FROM seq_1_to_%1) x")
                            .arg(QString::number(kRows))) > 0;
}

void BM_Register(benchmark::State& state)
{
    const RegisterFilter f = yearFilter();
    // The statement given as the baseline is built from the same kind and filter as the fetch, so
    // both sides select the same rows.
    g_select = zavbench::besideStatements(
        state, conn(),
        [&] {
            QVector<RegisterRow> rows;
            QString why;
            // A failed read returns false before g_lines is touched, leaving the lines of the last
            // good selection.
            if (!fetchRegisterRows(conn(), RegisterKind::JetJigger, f, &rows, &why)) return false;
            g_lines = registerLines(registerLayout(RegisterKind::JetJigger), rows, false);
            return true;
        },
        {registerSelection(RegisterKind::JetJigger, f)});
}

// The register's workbook as the screen fills it, from the lines the last selection walked.
const zavbench::ReportMaker registerReport = zavbench::copiesOf([](xmlobj& rep) {
    fillRegisterWorkbook(rep, registerLayout(RegisterKind::JetJigger), g_lines, QStringLiteral("All Jet & Jiger Wise Batch Resiger "),
                         QStringLiteral("From :01/04/2024 Upto 31/03/2025 "), false);
    // Without lines the maker reports failure, so an empty workbook is not taken for a good one.
    return !g_lines.isEmpty();
});

void BM_Workbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, registerReport); }
// Timed apart from the workbook, and handed with its figures to printWorkbookRatio at the end.
void BM_Fit(benchmark::State& state) { g_fit = zavbench::fitTime(state, registerReport); }

// Google Benchmark runs benchmarks in the order they are registered, so BM_Register has to stay
// first to fill g_lines for the two below.
BENCHMARK(BM_Register)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Workbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Fit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The responder is held by address, so it is declared here in main, where it outlives the
    // whole run.
    msg::Responder quiet;
    msg::setResponder(&quiet);
    // The printing callback reads g_select, g_workbook and g_fit, which hold figures once the
    // benchmarks have filled them.
    return zavbench::run(argc, argv, "bench_costregister", prepare, [] {
        zavbench::printFigures(QStringLiteral("jet register of %1 summary rows: selection read and walked").arg(kRows), g_select,
                               QStringLiteral("its statement bare on the same connection"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
    });
}
