// The dispatch report of all parties over 200,000 invoice lines (50,000 invoices of 2,000 parties,
// 20 agents and 10 transporters): the screen's one statement with its rows read into report rows,
// beside the same SELECT bare on the same connection, in turns. The whole View (rows grouped by
// party, bills and totals written into the workbook) has no server counterpart beyond that
// SELECT; it is timed apart.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "msg.h"
#include "quickdispatch.h"
#include "tablebuild.h"
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_quickdispatch";
constexpr int kInvoices = 50000;
// With 50,000 invoices this makes the 200,000 lines. The number is also passed into the fixture as
// the divisor that assigns lines to invoices.
constexpr int kLinesPerInvoice = 4;
zavbench::Figures g_fig;
// Held in nanoseconds, as meanNs gives it, and turned into milliseconds when printed.
double g_view = 0;
int g_lines = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    // The connection number goes into the context before the check below, because conn() and the
    // table building that follow work through the context.
    ctx().compdatabase = QLatin1String(kDb);
    ctx().compcn = zavbench::openDatabase(QLatin1String(kDb), true);
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    if (ctx().compcn < 0) return false;
    // Stops at the first table or index that reports a negative result, before any row is
    // inserted.
    for (const char* t : {"tslsh", "tslsl", "mprd", "mpack", "mtpt", "magt", "mas"})
        if (createTable(QString::fromLatin1(t)) < 0 || createIndex(QString::fromLatin1(t)) < 0) return false;
    return conn()->exec(QStringLiteral(
               "INSERT INTO mprd (id, name, cut) SELECT seq, CONCAT('QUALITY ', seq), 5.5 FROM seq_1_to_300;"
               "INSERT INTO mpack (id, name) VALUES (1, 'BOX');"
               "INSERT INTO mtpt (id, name) SELECT seq, CONCAT('TRANSPORT ', seq) FROM seq_1_to_10;"
               "INSERT INTO magt (id, name, city) SELECT seq, CONCAT('AGENT ', seq), 'SURAT' FROM seq_1_to_20;"
               "INSERT INTO mas (id, name, city) SELECT seq, CONCAT('PARTY ', seq), 'SURAT' FROM seq_1_to_2000;"
               "INSERT INTO tslsh (uid, bn, date, id_mas, id_magt, id_mtpt, grno, grdt, ordno, orddt, confno, confdt, netamt) "
               "SELECT seq, seq, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq % 360 DAY), '%Y%m%d'), seq % 2000 + 1, "
               "seq % 20 + 1, seq % 10 + 1, CONCAT('LR', seq), '2024-04-02', CONCAT('C', seq), '2024-04-01', "
               "CONCAT('P', seq), '1990-01-01', 4000 FROM seq_1_to_%1;"
               "INSERT INTO tslsl (euid, uid, bn, date, baleno, id_mprd, id_mpack, id_mas, pcs, meter, price, amt, desa) "
               "SELECT seq, (seq - 1) DIV %2 + 1, (seq - 1) DIV %2 + 1, "
               "DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL ((seq - 1) DIV %2 + 1) % 360 DAY), '%Y%m%d'), seq, seq % 300 + 1, 1, "
               "((seq - 1) DIV %2 + 1) % 2000 + 1, 10, 100, 10, 1000, 'MK' FROM seq_1_to_%3")
                                .arg(QString::number(kInvoices), QString::number(kLinesPerInvoice),
                                     QString::number(kInvoices * kLinesPerInvoice)))
           > 0;
}

// Each benchmark makes a screen of its own over the full year, so nothing is carried over from the
// rows benchmark to the view benchmark.
std::unique_ptr<QuickDispatch> screen()
{
    auto s = std::make_unique<QuickDispatch>(QuickDispatch::Member::AllParties);
    s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
    return s;
}

void BM_AllPartyRows(benchmark::State& state)
{
    auto s = screen();
    g_fig = zavbench::besideStatements(
        state, conn(),
        [&] {
            // Declared inside the run, so each fetch fills a new, empty vector and the cost of
            // growing it is part of the measured time.
            QVector<DispatchLine> lines;
            const bool ok = s->fetch(&lines);
            // Overwritten on each run, so it ends as the line count of the last fetch, which the
            // counter and the printed heading both use.
            g_lines = int(lines.size());
            return ok;
        },
        {s->querySql()});
    state.counters["lines"] = g_lines;
}

void BM_AllPartyView(benchmark::State& state)
{
    auto s = screen();
    // The lambda is timed as a whole, so removing the files counts towards the mean along with the
    // View.
    g_view = zavbench::meanNs(state, [&] {
        (void)s->view();
        // The workbook (and a converted copy beside it) is not kept.
        const QString book = s->report().XMLNAME;
        // The second name is the first with an x added, as .xls would become .xlsx. QFile::remove
        // just returns false for a file that is not there, so a missing copy does no harm.
        for (const QString& f : {book, book + u'x'}) QFile::remove(f);
    });
}

BENCHMARK(BM_AllPartyRows)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_AllPartyView)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The responder is a local of main and is installed by address; it stays valid because run
    // returns before main does. Installing it first also covers messages raised while prepare
    // works.
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_quickdispatch", prepare, [] {
        zavbench::printFigures(QStringLiteral("All-party dispatch report over %1 invoice lines (%2 read): the statement and its rows")
                                   .arg(QString::number(kInvoices * kLinesPerInvoice), QString::number(g_lines)),
                               g_fig, QStringLiteral("the bare SELECT"));
        std::printf("the whole View with its workbook %.1f ms\n", g_view / 1e6);
    });
}
