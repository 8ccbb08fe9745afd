// A 50,000-line, 10-column report through the report model: its cells laid out, and its workbook
// (both files) beside the same cells written as plain CSV in turns, the column fitting timed apart.
#include "context.h"
#include "reportbench.h"
#include "xmlobj.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kLines = 50000;
constexpr int kCols = 10;
double g_cells = 0, g_fit = 0;
zavbench::Figures g_workbook;

QVariant cellValue(int line, int col)
{
    if (col % 2 == 1) return QStringLiteral("Party %1 & Sons, col %2").arg(QString::number(line), QString::number(col));
    return QVariant::fromValue(Decimal(line) * Decimal::fromString(u"1.25") + Decimal(col));
}

// Columns and heading are set before pg_head, and each pg_line call then follows the filling of
// xmlrow1 with one row. The result is always true, so Cells can ignore it.
bool draw(xmlobj& r)
{
    r.nocolums = kCols;
    r.pagebrk = true;
    r.pg_varclear();
    for (int c = 1; c <= kCols; ++c) r.colidx.append({QString::number(c), QStringLiteral("80")});
    r.hdng = QStringLiteral("BENCH REPORT");
    r.pg_head();
    r.nolnprint = 1;
    for (int line = 1; line <= kLines; ++line) {
        // The cells are appended, so the row is emptied first to hold exactly ten.
        r.xmlrow1.clear();
        for (int c = 1; c <= kCols; ++c) r.xmlrow1.append(cellValue(line, c));
        r.pg_line();
    }
    return true;
}

const zavbench::ReportMaker report = zavbench::copiesOf(draw);

void Cells(benchmark::State& state)
{
    g_cells = zavbench::meanNs(state, [] {
        xmlobj r;
        draw(r);
    });
}
void Workbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, report); }
void Fit(benchmark::State& state) { g_fit = zavbench::fitTime(state, report); }

} // namespace

BENCHMARK(Cells)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(Workbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(Fit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

int main(int argc, char** argv)
{
    // Qt picks its platform when the application object is built, so this must come first;
    // offscreen lets the run do without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ctx().progdir = QStringLiteral(ZAV_BIN_DIR);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("%d lines x %d columns laid out in %.1f ms\n", kLines, kCols, g_cells / 1e6);
    zavbench::printWorkbookRatio(g_workbook, g_fit);
    return 0;
}
