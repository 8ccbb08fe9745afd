// Writing a 50,000-line, 10-column report through the report model into a workbook file,
// beside writing the same cells as plain CSV with QTextStream.
#include "context.h"
#include "xmlobj.h"
#include "xmlwriter.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kLines = 50000;
constexpr int kCols = 10;
double g_csv = 0, g_workbook = 0;

QVariant cellValue(int line, int col)
{
    if (col % 2 == 1) return QStringLiteral("Party %1 & Sons, col %2").arg(QString::number(line), QString::number(col));
    return QVariant::fromValue(Decimal(line) * Decimal::fromString(u"1.25") + Decimal(col));
}

QString tmpFile(const char* name)
{
    static QTemporaryDir dir;
    return dir.filePath(QLatin1String(name));
}

void Csv(benchmark::State& state)
{
    QElapsedTimer t;
    t.start();
    for (auto _ : state) {
        QFile f(tmpFile("report.csv"));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QTextStream out(&f);
        for (int line = 1; line <= kLines; ++line) {
            for (int c = 1; c <= kCols; ++c) {
                const QVariant v = cellValue(line, c);
                if (c > 1) out << ',';
                if (v.typeId() == QMetaType::QString) out << '"' << v.toString().replace(u'"', QStringLiteral("\"\"")) << '"';
                else out << v.value<Decimal>().toString(4);
            }
            out << '\n';
        }
        out.flush();
        f.close();
    }
    g_csv = double(t.elapsed()) / double(state.iterations());
}

void Workbook(benchmark::State& state)
{
    QElapsedTimer t;
    t.start();
    for (auto _ : state) {
        xmlobj r;
        r.nocolums = kCols;
        r.pagebrk = true;
        r.pg_varclear();
        for (int c = 1; c <= kCols; ++c) r.colidx.append({QString::number(c), QStringLiteral("80")});
        r.hdng = QStringLiteral("BENCH REPORT");
        r.pg_head();
        r.nolnprint = 1;
        for (int line = 1; line <= kLines; ++line) {
            r.xmlrow1.clear();
            for (int c = 1; c <= kCols; ++c) r.xmlrow1.append(cellValue(line, c));
            r.pg_line();
        }
        r.pruneStyles();
        QFile f(tmpFile("report.xls"));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        report::XML_gen(r, &f);
        f.close();
    }
    g_workbook = double(t.elapsed()) / double(state.iterations());
}

} // namespace

BENCHMARK(Csv)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(Workbook)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ctx().progdir = QStringLiteral(ZAV_BIN_DIR);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_csv > 0)
        std::printf("%d lines x %d columns: workbook %.0f ms, plain CSV %.0f ms, ratio %.1f\n", kLines, kCols,
                    g_workbook, g_csv, g_workbook / g_csv);
    return 0;
}
