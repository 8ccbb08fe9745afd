#pragma once
// A report's workbook timed beside the same cells written as plain CSV: the two halves of the
// benchmark rule for a report file, shared by the report benchmarks.
#include "benchsupport.h"
#include "xmlobj.h"
#include "xmlwriter.h"
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace zavbench {

// A fresh copy of the benchmark's report each time (writing a workbook consumes its cells);
// null when it could not be made.
using ReportMaker = std::function<std::unique_ptr<xmlobj>()>;

// Copies of the report that `draw` fills once, at the first call (null when the drawing failed):
// writing a workbook consumes its cells, so each run writes a copy.
inline ReportMaker copiesOf(std::function<bool(xmlobj&)> draw)
{
    auto made = std::make_shared<std::unique_ptr<xmlobj>>();
    return [draw = std::move(draw), made]() -> std::unique_ptr<xmlobj> {
        if (!*made) {
            auto rep = std::make_unique<xmlobj>();
            if (!draw(*rep)) return nullptr;
            *made = std::move(rep);
        }
        return std::make_unique<xmlobj>(**made);
    };
}

// A timed side that draws a fresh report with `draw` and keeps its number of cells in `count`.
inline std::function<bool()> drawing(bool (*draw)(xmlobj&), size_t* count)
{
    return [draw, count] {
        xmlobj rep;
        const bool ok = draw(rep);
        *count = rep.cell.size();
        return ok;
    };
}

// The summary line of the workbook beside its CSV (timed in turns), with the column fitting timed
// apart.
inline void printWorkbookRatio(const Figures& f, double fit)
{
    if (f.baseline > 0 && f.baselineMedian > 0)
        std::printf("its workbook %.1f ms, the same cells as plain CSV %.1f ms, ratio %.2f (target 2); of the medians %.1f and "
                    "%.1f ms, ratio %.2f; column fitting apart %.1f ms\n",
                    f.system / 1e6, f.baseline / 1e6, f.system / f.baseline, f.systemMedian / 1e6, f.baselineMedian / 1e6,
                    f.systemMedian / f.baselineMedian, fit / 1e6);
}

// Writes the report's cells as plain CSV, row by row, into `path`.
inline void writeCsv(const xmlobj& rep, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QTextStream out(&f);
    int row = 0, col = 0;
    for (const ReportCell& c : rep.cell) {
        if (c.trow != row) {
            if (row != 0) out << '\n';
            row = c.trow;
            col = 1;
        }
        for (; col < c.cell; ++col) out << ',';
        if (c.number) out << c.celldata;
        else out << '"' << QString(c.celldata).replace(u'"', QStringLiteral("\"\"")) << '"';
    }
    out << '\n';
    out.flush();
}

// The workbook written as the report writer writes it (from a fresh copy, its column fitting made
// beforehand and not timed: fitTime times it) in turns with the same cells written as plain CSV;
// means and medians in ns.
inline Figures workbookBesideCsv(benchmark::State& state, const ReportMaker& make)
{
    const std::unique_ptr<xmlobj> plain = make();
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("cells.csv"));
    Turns t;
    QElapsedTimer clock;
    for (auto _ : state) {
        std::unique_ptr<xmlobj> rep = plain ? make() : nullptr;
        if (!rep) {
            state.SkipWithError("the report failed");
            break;
        }
        rep->autofitcols = false;
        rep->pruneStyles();
        report::ReportFit fit = report::fitReport(*rep);
        clock.start();
        const bool shown = report::writeWorkbookFiles(*rep, fit);
        t.first.push_back(clock.nsecsElapsed());
        if (!shown) state.SkipWithError("the workbook was not written");
        QFile::remove(rep->XMLNAME);
        QFile::remove(report::openedFile(rep->XMLNAME));
        clock.start();
        writeCsv(*plain, csv);
        t.second.push_back(clock.nsecsElapsed());
    }
    return figuresOf(t);
}

// The mean time of fitting the report's columns and rows.
inline double fitTime(benchmark::State& state, const ReportMaker& make)
{
    std::unique_ptr<xmlobj> rep = make();
    if (!rep) {
        state.SkipWithError("the report failed");
        return 0;
    }
    rep->pruneStyles();
    return meanNs(state, [&] { benchmark::DoNotOptimize(report::fitReport(*rep)); });
}

} // namespace zavbench
