// The grey reports' "Print" over 50,000 reports of the branch: the list's query into the local
// rows beside its statements bare on the same connection, in turns; the workbook written from those
// rows has no server counterpart and is timed apart.
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "greyrpt.h"
#include "handover.h"
#include "msg.h"
#include "storedfunctions.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_greyrpt";
constexpr int kReports = 50000;
zavbench::Figures g_read;
// Mean time of one workbook in nanoseconds, set by BM_Print and divided by 1e6 for printing, so
// 5e8 shows as 500 ms.
double g_print = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

// Every report is in branch 1 and inside the financial year: n % 365 gives 0 to 364 days after 1
// April 2024, so the latest date is 31 March 2025. BM_Read and BM_Print rely on this when they
// expect all kReports rows. Report 10 links to invoice 1 and report 50,000 to invoice 5,000, the
// last one inserted; reports not divisible by ten carry 0.
bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"tjgrpt", "mas", "mprd", "tslsh", "mbook"})) return false;
    func();
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    // One report in ten is linked to an invoice.
    return conn()->exec(QStringLiteral(
               "INSERT INTO mas (id, name, city) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<500) "
               "SELECT n, CONCAT('PARTY ', n), 'SURAT' FROM s; "
               "INSERT INTO mprd (id, name) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<200) "
               "SELECT n, CONCAT('QUALITY ', n) FROM s; "
               "INSERT INTO tslsh (uid, bn, `date`) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<5000) "
               "SELECT n, CONCAT('S-', n), '20240901' FROM s; "
               "INSERT INTO tjgrpt (`date`, rptno, slipno, id_mas, id_mprd, id_mbrnch, uid_invuid, pcs, meter, grate, less, rate) "
               "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
               "SELECT DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n % 365 DAY), '%Y%m%d'), n, n % 9000, 1 + n % 500, "
               "1 + n % 200, 1, IF(n % 10 = 0, n / 10, 0), 4, 412.5, 50, 10, 45 FROM s")
                                .arg(QString::number(kReports))) > 0;
}

// The same screen is refreshed in each pass, and a pass succeeds only if the list then holds
// exactly kReports rows.
void BM_Read(benchmark::State& state)
{
    handover().menuid1 = QStringLiteral("jgreyrpt");
    greyrpt screen;
    g_read = zavbench::besideReplay(state, conn(), [&] {
        screen.refreshList();
        return screen.rowCount() == kReports;
    });
}

void BM_Print(benchmark::State& state)
{
    msg::Responder quiet;   // the workbook is written, not opened
    msg::setResponder(&quiet);
    handover().menuid1 = QStringLiteral("jgreyrpt");
    greyrpt screen;
    // The rows are read once before the timing, which keeps the query out of the workbook's
    // figure.
    screen.refreshList();
    g_print = zavbench::meanNs(state, [&] {
        QString file;
        // The row count is tested first, so a short list fails the benchmark before a smaller
        // workbook is written and timed as if it were full.
        if (screen.rowCount() != kReports || !screen.print(&file)) state.SkipWithError("no workbook");
        // Removing the workbook in each pass keeps the files from piling up; the removal is part
        // of the measured lambda.
        QFile::remove(file);
    });
    // The responder is a local of this function, so its address must be withdrawn before it goes
    // out of scope.
    msg::setResponder(nullptr);
}

BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Print)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_greyrpt", prepare, [] {
        zavbench::printFigures(QStringLiteral("grey report print of %1 reports, the list's read").arg(kReports), g_read,
                               QStringLiteral("its statements bare on the same connection"));
        std::printf("apart: its workbook written %.0f ms\n", g_print / 1e6);
        // The connection is tested before use, so the drop is skipped when there is none.
        if (Connection* c = conn()) (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(kDb)));
    });
}
