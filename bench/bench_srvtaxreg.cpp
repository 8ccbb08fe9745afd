// The transporter-wise service-tax register over 100,000 vouchers (half grey, half consumables)
// of 50 transporters, in detail and as the summary: the cells its View draws, each beside the
// statements they sent, replayed bare on the same connection and read to the end; and the
// detail's workbook beside the same cells written as plain CSV (the column fitting timed apart);
// each pair in turns, medians beside means.
#include "benchsupport.h"
#include "companyyear.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "msg.h"
#include "reportbench.h"
#include "rptlr.h"
#include "xmlobj.h"
#include <QCheckBox>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const QString kDb = QStringLiteral("zavbench_srvtaxreg");
constexpr int kVouchers = 100000, kTransporters = 50;
zavbench::Figures g_detail, g_summary, g_workbook;
double g_fit = 0;
// One screen serves all four benchmarks. It is empty until prepare has filled the tables, and main
// destroys it.
std::unique_ptr<rptsrvtaxreg> g_screen;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openCompanyYear(kDb)) return false;
    (void)conn()->exec(QStringLiteral("SET SESSION max_recursive_iterations=1000000"));
    // Counts from 0, so the bound is one less than the rows wanted: seq(50) yields 0 to 49. The
    // session's recursion limit is raised above because the vouchers need 50,000 steps a table.
    const auto seq = [](int n) { return QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT n+1 FROM s WHERE n<%1) ").arg(n - 1); };
    const QString cols = QStringLiteral("(uid, id_mbook, slno, date, bn, bdate, id_mtpt, nobales, station, grno, grdt, tptbill, tptbndt, tptramt, tptdisc, "
                                        "tptbamt, tptpdt, stxyn, weightpcs) ");
    // Row n goes to transporter 1 + n % 50, so n = 49 gets 50 and n = 50 starts again at 1,
    // matching the ids inserted into mtpt; each transporter has 1,000 vouchers a table. The
    // voucher dates run from 1 April 2024 to 31 March 2025 and the tptpdt dates from 5 April to 30
    // March, all inside the range set on the screen. %2 is left open for the grdt expression.
    const QString values = QStringLiteral("SELECT n + 1, 1, n, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n % 365 DAY), '%Y%m%d'), CONCAT('R', n), '20240401', "
                                          "1 + n % %1, 2, 'SURAT', CONCAT('L', n), %2, CONCAT('TB', n), DATE_ADD('2024-04-01', INTERVAL n % 365 DAY), "
                                          "0, 10, 1000 + n % 97, DATE_ADD('2024-04-05', INTERVAL n % 360 DAY), 0, 25 FROM s");
    // The chain stops at the first statement that fails. The two voucher tables take the same rows
    // except for grdt, a date expression in tpurh and yyyymmdd text in toprh. ANALYZE comes last
    // so that the optimizer's statistics describe the filled tables.
    const bool ok = conn()->exec(QStringLiteral("INSERT INTO mbook (id, name, book) VALUES (1, 'GREY PURCHASE', 'PUR')")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mtpt (id, name, stx, ecess, hcess) ") + seq(kTransporters)
                        + QStringLiteral("SELECT n + 1, CONCAT('TRANSPORT ', LPAD(n, 3, '0')), 12.36, 2, 1 FROM s")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO tpurh ") + cols + seq(kVouchers / 2)
                        + values.arg(QString::number(kTransporters), QStringLiteral("DATE_ADD('2024-04-01', INTERVAL n % 365 DAY)"))) > 0
        && conn()->exec(QStringLiteral("INSERT INTO toprh ") + cols + seq(kVouchers / 2)
                        + values.arg(QString::number(kTransporters), QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n % 365 DAY), '%Y%m%d')"))) > 0
        && conn()->exec(QStringLiteral("ANALYZE TABLE tpurh, toprh, mtpt, mbook")) > 0;
    if (!ok) return false;
    g_screen = std::make_unique<rptsrvtaxreg>();
    g_screen->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
    return true;
}

// The register's cells, drawn as View draws them.
bool drawn(xmlobj& rep) { return g_screen->cells(rep); }

void cellsBesideBare(benchmark::State& state, bool summary, zavbench::Figures* out)
{
    // Set before the timed runs, and on every call, because the shared screen keeps the tick left
    // by the benchmark before it.
    g_screen->summaryTick()->setChecked(summary);
    *out = zavbench::besideReplay(state, conn(), [] {
        // A new report for each run, so cells do not pile up from one run to the next.
        xmlobj rep;
        return drawn(rep);
    });
}

void BM_Detail(benchmark::State& state) { cellsBesideBare(state, false, &g_detail); }
void BM_Summary(benchmark::State& state) { cellsBesideBare(state, true, &g_summary); }

// The detail's cells, drawn once; each run below writes a copy of them.
const zavbench::ReportMaker detailReport = zavbench::copiesOf([](xmlobj& rep) {
    // BM_Summary leaves the tick on, so it is cleared here before the detail is drawn. This body
    // needs g_screen, which is still null when detailReport itself is initialized, before main.
    g_screen->summaryTick()->setChecked(false);
    return drawn(rep);
});

void BM_DetailWorkbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, detailReport); }
void BM_DetailFit(benchmark::State& state) { g_fit = zavbench::fitTime(state, detailReport); }

BENCHMARK(BM_Detail)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Summary)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_DetailWorkbook)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_DetailFit)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void print(const char* what, const zavbench::Figures& f)
{
    zavbench::printFigures(QStringLiteral("transporter-wise register of %1 vouchers, %2").arg(QString::number(kVouchers), QLatin1String(what)), f,
                           QStringLiteral("its statements bare on the same connection"));
}

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    // The result is held back so that the screen can be destroyed before main returns.
    const int rc = zavbench::run(argc, argv, "bench_srvtaxreg", prepare, [] {
        print("detail", g_detail);
        print("summary", g_summary);
        zavbench::printWorkbookRatio(g_workbook, g_fit);
    });
    // Done while the quiet responder is still in scope, instead of leaving the screen to static
    // destruction after main.
    g_screen.reset();
    return rc;
}
