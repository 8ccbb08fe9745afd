// The overall costing over a year of 200,000 ledger rows and 50,000 cost summary rows: its figures
// read and laid out, beside its statements (the three process steps' grouped reads, the overheads
// and the challan pieces, same joins, conditions and grouping) bare on the same connection
// (target 1.3); and the workbook of the jet and jigger analysis over the same summary rows beside
// its cells written as plain CSV (target 2, column fitting timed apart); each pair in turns.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "costanalysis.h"
#include "costregisterscreen.h"
#include "msg.h"
#include "overallcosting.h"
#include "reportbench.h"
#include "tablebuild.h"
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_overallcost";
// The summary rows come to 30,000 + 2 * 10,000 = 50,000, as kFinish fills two pairs of tables.
// Keep kJet and kFinish multiples of five: batches makes rows / 5 headers, and a remainder would
// leave summary rows without one.
constexpr int kLedger = 200000, kJet = 30000, kFinish = 10000, kChallans = 20000;
zavbench::Figures g_overall, g_workbook;
double g_fit = 0;
size_t g_lines = 0;

Connection* conn() { return Connection::get(ctx().compcn); }
const QDate kFrom(2024, 4, 1), kTo(2025, 3, 31);

// The inserts form one chain of &&, so the first whose exec result is not above zero stops the
// rest and fails the preparation. The seq_1_to_N tables are MariaDB's Sequence engine, which
// yields the numbers 1 to N without stored rows.
bool prepare()
{
    ctx().compdatabase = QLatin1String(kDb);
    ctx().compname = QStringLiteral("ZAV DYEING HOUSE");
    ctx().dtbegfyr = kFrom;
    ctx().dtendfyr = kTo;
    if (!zavbench::openCompany(QLatin1String(kDb), {"tjbomh", "tjboms", "tfbomh", "tfboms", "tbbomh", "tbboms", "mmarka", "mprd", "mgrp",
                                                    "mchart", "mclr", "mproc", "mas", "zlgr", "munit", "tpucl"})) return false;
    // Offsets run from 0 to 364, which keeps each date inside kFrom to kTo: seq 365 gives 20240401
    // and seq 364 gives 20250331.
    const QString day = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq % 365 DAY), '%Y%m%d')");
    const auto batches = [&](const char* header, const char* summary, int rows) {
        // Five rows a batch: two markas on two groups, and a jigger row on jet and jigger batches.
        const int n = rows / 5;
        // Summary row seq belongs to batch b = (seq - 1) DIV 5 + 1 at place k = (seq - 1) % 5. Row
        // 7 is thus batch 2, place 1: marka (2 * 2 + 1) % 5000 + 1 = 6, quality 6 % 20 + 1 = 7,
        // process 2, amount 3 + 2 + 0.25 = 5.25. The quality formula is the one mmarka is filled
        // with, so a row and its marka agree. The last argument is 1 just for tjboms, where place
        // 4 then gets type 2; with 0 the type stays 1.
        return conn()->exec(QStringLiteral("INSERT INTO %1 (uid, date, slno, batch, redyeing, id_mbrnch) SELECT seq, %2, seq, "
                                           "CONCAT('B-', seq), seq % 10 = 0, seq % 2 + 1 FROM seq_1_to_%3")
                                .arg(QLatin1String(header), day, QString::number(n))) > 0
            && conn()->exec(QStringLiteral(
                                "INSERT INTO %1 (uid, type, id_mgrp, id_mmarka, id_mprd, id_mproc, id_mchart, id_mclr, than, meter, amt, bamt) "
                                "SELECT b, IF(k = 4 AND %3, 2, 1), k % 3 + 1, m, m % 20 + 1, k % 2 + 1, b % 5 + 1, b % 100 + 1, 20, 2000, "
                                "k * 3 + b % 50 + 0.25, 0 FROM (SELECT (seq - 1) DIV 5 + 1 AS b, (seq - 1) % 5 AS k, "
                                "((((seq - 1) DIV 5 + 1) * 2 + (seq - 1) % 5 % 2) % 5000) + 1 AS m FROM seq_1_to_%2) x")
                                .arg(QLatin1String(summary), QString::number(rows),
                                     QLatin1String(QLatin1String(summary) == QLatin1String("tjboms") ? "1" : "0"))) > 0;
    };
    // The masters have to cover the ids that the summary formulas reach, such as markas up to
    // 5,000 and mclr up to 100, or rows would point at nothing. In mas, account 10 gets costacs 10
    // DIV 10 % 7 + 1 = 2 and account 11 gets 8. The ledger gives each of the 2,000 accounts 100
    // rows, and the added 0.5 keeps amounts from being zero.
    return conn()->exec(QStringLiteral("INSERT INTO mprd (id, name) SELECT seq, CONCAT('QUALITY ', LPAD(seq, 3, '0')) FROM seq_1_to_20")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mmarka (id, name, id_mprd) SELECT seq, CONCAT('MARKA ', LPAD(seq, 4, '0')), seq % 20 + 1 "
                                       "FROM seq_1_to_5000")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mgrp (id, name) VALUES (1, 'DYES'), (2, 'AUXILIARIES'), (3, 'SOFTENERS')")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mproc (id, name, ptype) VALUES (1, 'JET 1', 1), (2, 'JIG 1', 2)")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mchart (id, name) SELECT seq, CONCAT('CHART ', seq) FROM seq_1_to_5")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mclr (id, name, id_mchart) SELECT seq, CONCAT(seq, 'A'), seq % 5 + 1 FROM seq_1_to_100")) > 0
        && batches("tjbomh", "tjboms", kJet) && batches("tfbomh", "tfboms", kFinish) && batches("tbbomh", "tbboms", kFinish)
        // 2,000 accounts, one in ten a cost account of kinds 1 to 7.
        && conn()->exec(QStringLiteral("INSERT INTO mas (id, name, costacs) SELECT seq, CONCAT('ACCOUNT ', seq), "
                                       "IF(seq % 10 = 0, seq DIV 10 % 7 + 1, 8) FROM seq_1_to_2000")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO zlgr (uid, id_mbook, id_mas, date, amt) SELECT seq DIV 2 + 1, 1, seq % 2000 + 1, %1, "
                                       "IF(seq % 3 = 0, 1, -1) * (seq % 997 + 0.5) FROM seq_1_to_%2")
                            .arg(day, QString::number(kLedger))) > 0
        && conn()->exec(QStringLiteral("INSERT INTO munit (id, name, utype) SELECT seq, CONCAT('UNIT ', seq), seq % 7 + 1 FROM seq_1_to_40")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO tpucl (uid, id_munit, date, pcs) SELECT seq, seq % 40 + 1, %1, seq % 9 + 1 "
                                       "FROM seq_1_to_%2")
                            .arg(day, QString::number(kChallans))) > 0;
}

void BM_Overall(benchmark::State& state)
{
    // The bare side takes the same dates and the same nullopt as the fetch below, so that both
    // cover the same period and branches. The texts are built here, before the measuring call.
    QStringList bare;
    for (const OverallProcess& p : overallProcesses())
        bare << analysisSelection(p.kind, processFilter(kFrom, kTo, std::nullopt), processGrouping(p));
    bare << overheadSelection(kFrom, kTo) << challanSelection(kFrom, kTo);
    g_overall = zavbench::besideStatements(
        state, conn(),
        [] {
            OverallFigures f;
            QString why;
            if (!fetchOverallFigures(conn(), kFrom, kTo, std::nullopt, &f, &why)) return false;
            // Nothing reads the laid-out lines, so without DoNotOptimize the compiler could drop
            // them and the laying out might vanish from the measured time.
            benchmark::DoNotOptimize(overallLines(f));
            return true;
        },
        bare);
}

// Hands out a copy of one workbook that is read and filled on the first call. BM_Workbook and
// BM_Fit share it, so the rows are fetched once whichever runs first. A failed read returns null
// with made still empty, and the next call tries again.
std::unique_ptr<xmlobj> analysisReport()
{
    static std::unique_ptr<xmlobj> made;
    if (!made) {
        RegisterFilter f;
        f.from = kFrom;
        f.to = kTo;
        QVector<AnalysisRow> rows;
        QString why;
        if (!fetchAnalysisRows(conn(), RegisterKind::JetJigger, f, AnalysisGrouping(), &rows, &why)) return nullptr;
        AnalysisConfig c;
        c.kind = RegisterKind::JetJigger;
        const QVector<RegisterLine> lines = analysisLines(c, rows, false);
        g_lines = size_t(lines.size());
        CostSheet sheet;
        sheet.headings = analysisHeadings(c);
        sheet.widths = analysisWidths(c);
        sheet.title = QStringLiteral("Summary: All Jet & Jigers, ");
        sheet.subtitle = QStringLiteral(" All Branch : ");
        // Fixed text, to be changed by hand together with kFrom and kTo.
        sheet.period = QStringLiteral("From :01/04/2024 Upto 31/03/2025");
        made = std::make_unique<xmlobj>();
        fillCostWorkbook(*made, sheet, lines);
    }
    return std::make_unique<xmlobj>(*made);
}

void BM_Workbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, analysisReport); }
void BM_Fit(benchmark::State& state) { g_fit = zavbench::fitTime(state, analysisReport); }

BENCHMARK(BM_Overall)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
// With MinTime the library chooses the iteration count and may call the function several times to
// find it. Each call overwrites g_workbook, so the last one is what gets printed.
BENCHMARK(BM_Workbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Fit)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // setResponder receives only the address, so quiet has to live until run returns; as a local
    // of main it does.
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_overallcost", prepare, [] {
        zavbench::printFigures(QStringLiteral("overall costing of %1 ledger and %2 summary rows, figures read and laid out")
                                   .arg(QString::number(kLedger), QString::number(kJet + 2 * kFinish)),
                               g_overall, QStringLiteral("its statements on the same connection"));
        std::printf("the jet analysis of %zu lines: ", g_lines);
        zavbench::printWorkbookRatio(g_workbook, g_fit);
    });
}
