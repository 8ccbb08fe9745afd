// The lot-wise grey meter report list over 50,000 reports of the branch (the list's one statement
// read into its local rows), beside the same statement bare on the same connection; and the
// list's "Print" report built from those rows, its workbook beside the same cells as plain CSV;
// each pair timed in turns.
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "handover.h"
#include "invmtr_lotrpt.h"
#include "listreport.h"
#include "lots.h"
#include "msg.h"
#include "resultset.h"
#include "tablebuild.h"
#include "xmlobj.h"
#include "xmlwriter.h"
#include "benchsupport.h"
#include "reportbench.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const char* kDb = "zavbench_lotrpt";
constexpr int kReports = 50000;
zavbench::Figures g_list, g_workbook;
double g_fit = 0;
std::unique_ptr<invmtr_lotrpt> g_screen;
std::unique_ptr<msg::Responder> g_quiet;   // nothing waits for a person

Connection* conn() { return Connection::get(ctx().compcn); }

GreyFilter period()
{
    GreyFilter f;
    f.from = ctx().dtbegfyr;
    f.to = ctx().dtendfyr;
    return f;
}

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"tjgrpt", "mas", "mprd", "mmarka", "tpurll"})) return false;
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    // Every report measures its own receipt line; four lines in five have 9 measured pieces and
    // one without meters, the rest none.
    return conn()->exec(QStringLiteral(
               "INSERT INTO mas (id, name, city) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<500) "
               "SELECT n, CONCAT('PARTY ', n), 'SURAT' FROM s; "
               "INSERT INTO mprd (id, name) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<200) "
               "SELECT n, CONCAT('QUALITY ', n) FROM s; "
               "INSERT INTO mmarka (id, name, id_mprd) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<200) "
               "SELECT n, CONCAT('MARKA ', n), n FROM s; "
               "INSERT INTO tjgrpt (`date`, rptno, lotno, id_mas, id_mprd, id_mmarka, id_mbrnch, uid_invuid, uid_recuid, pcs, meter, "
               "mtrwt, bn, bndt) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
               "SELECT DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n % 365 DAY), '%Y%m%d'), n, n % 900, 1 + n % 500, "
               "1 + n % 200, 1 + n % 200, 1, 0, n, 10, 500, 0.12, CONCAT('B-', n), '20240401' FROM s; "
               "INSERT INTO tpurll (euid, uid, pcsno, pcs, meter, uid_rptuid) WITH RECURSIVE s(n) AS "
               "(SELECT 0 UNION ALL SELECT n+1 FROM s WHERE n<%2) "
               "SELECT 1 + n DIV 10, 1, 1 + n % 10, IF(n % 10 = 9, 0, 1), IF(n % 10 = 9, 0, 50), 1 + n DIV 10 FROM s "
               "WHERE (n DIV 10) % 5 <> 4")
                                .arg(QString::number(kReports), QString::number(kReports * 10 - 1))) > 0;
}

void BM_List(benchmark::State& state)
{
    g_quiet = std::make_unique<msg::Responder>();
    msg::setResponder(g_quiet.get());
    handover().menuid1 = QStringLiteral("jgreyrpt");
    g_screen = std::make_unique<invmtr_lotrpt>();
    g_list = zavbench::besideStatements(
        state, conn(),
        [] {
            g_screen->refreshList();
            return g_screen->rowCount() == kReports;
        },
        {lotReportListSql(1, period())});
}

// The print's report as the screen builds it from the listed rows, its files written beside the
// same cells as plain CSV, the column fitting timed apart.
const zavbench::ReportMaker printed = zavbench::copiesOf([](xmlobj& rep) {
    return buildListReport(g_screen->printReport(), QStringLiteral("gryrptdisp"), rep);
});

void BM_Workbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, printed); }
void BM_Fit(benchmark::State& state) { g_fit = zavbench::fitTime(state, printed); }

BENCHMARK(BM_List)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Workbook)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_Fit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_lotrpt", prepare, [] {
        zavbench::printFigures(QStringLiteral("lot report list of %1 reports").arg(kReports), g_list,
                               QStringLiteral("its statement on the same connection"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
        g_screen.reset();
        msg::setResponder(nullptr);
        g_quiet.reset();
        if (Connection* c = conn()) (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(kDb)));
    });
}
