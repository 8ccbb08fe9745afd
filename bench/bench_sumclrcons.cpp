// The colour and chemical consumption summary over 100,000 batch lines of the jet, jigger,
// farmatex and chemical batches: its one statement read and laid out as summary lines, beside the
// same statement (same UNION ALL, grouping, filter and order) bare on the same connection and read
// to the end (target 1.3); and the summary's workbook beside its cells as plain CSV (target 2);
// each pair in turns.
#include "benchsupport.h"
#include "reportbench.h"
#include "connection.h"
#include "consumption.h"
#include "context.h"
#include "costregisterscreen.h"
#include "msg.h"
#include "tablebuild.h"
#include "xmlwriter.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>

namespace {

const char* kDb = "zavbench_sumclrcons";
constexpr int kLines = 100000, kProducts = 600;
zavbench::Figures g_select, g_workbook;
double g_fit = 0;
QVector<RegisterLine> g_lines;

Connection* conn() { return Connection::get(ctx().compcn); }

ConsumptionFilter yearFilter()
{
    ConsumptionFilter f;
    f.from = QDate(2024, 4, 1);
    f.to = QDate(2025, 3, 31);
    f.branch = 1;
    return f;
}

bool prepare()
{
    ctx().compdatabase = QLatin1String(kDb);
    ctx().compname = QStringLiteral("ZAV DYEING HOUSE");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    if (!zavbench::openCompany(QLatin1String(kDb), {"tjboml", "tfboml", "tcboml", "mcprd", "mgrp"})) return false;
    const QString day = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq %% 365 DAY), '%Y%m%d')").replace(QStringLiteral("%%"), QStringLiteral("%"));
    const QString n = QString::number(kLines / 4);
    // A quarter of the lines in each of the jet, jigger, farmatex and chemical batch kinds; two branches.
    auto lines = [&](const char* table, int type, bool redyeing) {
        return conn()->exec(QStringLiteral("INSERT INTO %1 (uid, type, id_mcprd, qty, amt, `date`, %2id_mbrnch) SELECT seq DIV 10 + 1, %3, "
                                           "seq %% %4 + 1, seq %% 7 + 0.5, seq %% 50 + 0.25, %5, %6seq %% 2 + 1 FROM seq_1_to_%7")
                                .arg(QLatin1String(table), redyeing ? QStringLiteral("redyeing, ") : QString(), QString::number(type),
                                     QString::number(kProducts), day, redyeing ? QStringLiteral("seq %% 5 = 0, ") : QString(), n)
                                .replace(QStringLiteral("%%"), QStringLiteral("%"))) > 0;
    };
    return conn()->exec(QStringLiteral("INSERT INTO mgrp (id, name) SELECT seq, CONCAT('GROUP ', LPAD(seq, 2, '0')) FROM seq_1_to_12")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mcprd (id, name, id_mgrp) SELECT seq, CONCAT('CHEMICAL ', LPAD(seq, 4, '0')), "
                                       "seq %% 12 + 1 FROM seq_1_to_%1").arg(kProducts).replace(QStringLiteral("%%"), QStringLiteral("%"))) > 0
        && lines("tjboml", 1, true) && lines("tjboml", 2, true) && lines("tfboml", 1, true) && lines("tcboml", 1, false);
}

void BM_Summary(benchmark::State& state)
{
    const ConsumptionFilter f = yearFilter();
    g_select = zavbench::besideStatements(
        state, conn(),
        [&] {
            QString why;
            return fetchConsumptionLines(conn(), f, &g_lines, &why);
        },
        {consumptionSelection(f)});
}

// The summary's workbook as the screen fills it, from the lines the last selection read.
const zavbench::ReportMaker summaryReport = zavbench::copiesOf([](xmlobj& rep) {
    CostSheet sheet;
    sheet.headings = consumptionHeadings();
    sheet.widths = {120, 180, 80, 80, 90};
    sheet.title = QStringLiteral("Colour/Chemical Consumption Summary");
    sheet.subtitle = QStringLiteral(" Branch : MAIN");
    sheet.period = QStringLiteral("From :01/04/2024 Upto 31/03/2025");
    sheet.portrait = true;
    fillCostWorkbook(rep, sheet, g_lines);
    return !g_lines.isEmpty();
});

void BM_Workbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, summaryReport); }
void BM_Fit(benchmark::State& state) { g_fit = zavbench::fitTime(state, summaryReport); }

BENCHMARK(BM_Summary)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();
BENCHMARK(BM_Workbook)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();
BENCHMARK(BM_Fit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_sumclrcons", prepare, [] {
        zavbench::printFigures(QStringLiteral("consumption summary of %1 batch lines: statement read and laid out").arg(kLines), g_select,
                               QStringLiteral("the same statement bare on the same connection"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
    });
}
