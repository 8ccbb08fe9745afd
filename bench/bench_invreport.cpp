// The report-layout output of invoices: one invoice of 2,000 lines read as the print screen reads
// it, its named values and its line set PrintFllData built, beside the statements that pass sent
// replayed bare on the same connection, in turns. Laying its pages out and painting them into a
// PDF has no server counterpart; it is timed apart.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "invreport.h"
#include "msg.h"
#include "printlayout.h"
#include "printroute.h"
#include "resultset.h"
#include "tablebuild.h"
#include <QElapsedTimer>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Times two stages of printing one invoice. valuesOnce reads the voucher and masters into named
// result sets and builds the report values from them; ValuesAndLineSet compares that with its own
// statements replayed, while PagesToPdf uses its result as fixed input for layout and painting.
// Averages and the page count pass through globals to main's printing callback, which runs with
// whatever the benchmarks left there.
const char* kDb = "zavbench_invreport";
constexpr int kLines = 2000;
zavbench::Figures g_values;
// Mean nanoseconds per pass; main divides by 1e6, so 12,500,000 prints as 12.5 ms.
double g_layout = 0, g_paint = 0;
int g_pages = 0;
// At namespace scope because prepare hands out its address and returns long before the benchmarks
// run.
msg::Responder g_quiet;

Connection* conn() { return Connection::get(ctx().compcn); }
bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "magt", "mtpt", "mprd", "mpack", "tslsh", "tslsl", "tslsht"})) return false;
    msg::setResponder(&g_quiet);
    ctx().compname = QStringLiteral("SHREE TEXTILES");
    // Counts from 1 to the given number. Each arg() call returns a new string, so the pattern can
    // be reused for every table.
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    return exec(QStringLiteral("INSERT INTO mas (id, name, add1, city, pin, rstno, phone1) ") + seq.arg(500)
                + QStringLiteral("SELECT n, CONCAT('PARTY ', n), 'MARKET', 'SURAT', '395002', 'R-1', '2345' FROM s"))
        && exec(QStringLiteral("INSERT INTO magt (id, name) ") + seq.arg(20) + QStringLiteral("SELECT n, CONCAT('AGENT ', n) FROM s"))
        && exec(QStringLiteral("INSERT INTO mtpt (id, name) ") + seq.arg(30) + QStringLiteral("SELECT n, CONCAT('TRANSPORT ', n) FROM s"))
        && exec(QStringLiteral("INSERT INTO mprd (id, name, cut, ignorecut) ") + seq.arg(100)
                + QStringLiteral("SELECT n, CONCAT('QUALITY ', n), 45, n MOD 2 FROM s"))
        && exec(QStringLiteral("INSERT INTO mpack (id, name) ") + seq.arg(10) + QStringLiteral("SELECT n, CONCAT('PACK ', n) FROM s"))
        && exec(QStringLiteral("INSERT INTO tslsh (uid, id_mbook, id_mbrnch, id_mas, id_magt, id_mtpt, bn, `date`, amt, netamt, "
                               "cscr, roamt, `less`, istptcopy) VALUES (1, 1, 1, 7, 3, 4, '17', '20240405', 7250000, 7250000.40, "
                               "'1', -0.40, 10, 1)"))
        && exec(QStringLiteral("INSERT INTO tslsht (uid, is_consign, send_name, dlr_name, dlr_city) VALUES (1, 1, 'SENDER', 'DEALER', 'NASIK')"))
        && exec(QStringLiteral("INSERT INTO tslsl (euid, uid, id_mprd, id_mpack, pcs, meter, price, amt, priceon, desa, baleno) ")
                + seq.arg(kLines)
                + QStringLiteral("SELECT n, 1, 1 + n MOD 100, 1 + n MOD 10, 3, 145, 50, 7250, 'M', CONCAT('DESIGN ', n), "
                                 "CONCAT('B', n) FROM s"));
}

printroute::Values values()
{
    printroute::Values v;
    v.kind = 4;
    v.subtype = QStringLiteral("SLI");
    v.DosOrigDup = QStringLiteral("Orignal");
    // Names the table in which prepare put the consignor row of voucher 1.
    v.invflht = QStringLiteral("tslsht");
    return v;
}

// The invoice's reads as the print screen makes them, then its values and line set.
printlayout::ReportValues valuesOnce()
{
    // The reads leave their rows under set names such as PrintFlh and PrintFll. buildPrintFllData
    // takes no arguments, so the sets must be filled before the last line calls it.
    Connection* c = conn();
    (void)c->query(QStringLiteral("SELECT * FROM tslsh WHERE uid = 1"), QStringLiteral("PrintFlh"));
    (void)c->query(QStringLiteral("SELECT * FROM tslsl WHERE uid = 1"), QStringLiteral("PrintFll"));
    (void)c->query(QStringLiteral("SELECT * FROM mas"), QStringLiteral("mas"));
    // Pairs a table with the differing name its set goes by, as mtpt with tpt. The first element
    // spells out std::pair so that the type of the braced list can be deduced.
    for (const auto& [table, set] : {std::pair{"mtpt", "tpt"}, {"magt", "agt"}, {"mprd", "prd"}, {"mpack", "mpack"}})
        (void)c->query(QStringLiteral("SELECT * FROM ") + QLatin1String(table), QLatin1String(set));
    return invreport::billValues(values(), invreport::buildPrintFllData());
}

void ValuesAndLineSet(benchmark::State& state)
{
    // No list of SQL is kept here: the other side replays what this run sends, so a changed read
    // in valuesOnce is followed by itself.
    g_values = zavbench::besideReplay(state, conn(), [] {
        valuesOnce();
        return true;
    });
}

void PagesToPdf(benchmark::State& state)
{
    // Static, so one directory serves repeated calls of this function and is removed at program
    // exit; each pass writes over the same bill.pdf.
    static QTemporaryDir dir;
    QString why;
    const std::optional<printlayout::Layout> l =
        printlayout::loadFile(printlayout::formatsLayoutPath(QStringLiteral("invoice_report")), &why);
    if (!l) {
        // Returning here leaves the page count and both averages at zero, which main still prints.
        state.SkipWithError("no layout (bin/formats)");
        return;
    }
    // Read once before the loop, so no server time enters the layout or painting figures.
    const printlayout::ReportValues v = valuesOnce();
    qint64 layoutNs = 0, paintNs = 0, n = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const auto pages = printlayout::layoutReport(*l, v);
        layoutNs += t.nsecsElapsed();
        t.restart();
        QPdfWriter pdf(dir.filePath(QStringLiteral("bill.pdf")));
        // Set before painting, since the page's size in device pixels follows from the resolution.
        pdf.setResolution(300);
        // A page count of -1 means that the layout gave no pages and nothing was painted.
        g_pages = pages ? printlayout::paintReport(*pages, &pdf) : -1;
        // Taken while the writer still exists, so its destruction counts in the benchmark's own
        // time but not here.
        paintNs += t.nsecsElapsed();
        ++n;
    }
    // Guards against dividing by zero when no pass was completed.
    g_layout = n ? double(layoutNs) / double(n) : 0;
    g_paint = n ? double(paintNs) / double(n) : 0;
}

BENCHMARK(ValuesAndLineSet)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
// Does its own reads, so it can be run alone through a benchmark filter.
BENCHMARK(PagesToPdf)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_invreport", prepare, [] {
        zavbench::printFigures(QStringLiteral("an invoice of %1 lines to its named values and line set").arg(kLines), g_values,
                               QStringLiteral("its statements bare on the same connection"));
        std::printf("apart: %d pages laid out %.1f ms, painted into a PDF %.1f ms\n", g_pages, g_layout / 1e6, g_paint / 1e6);
    });
}
