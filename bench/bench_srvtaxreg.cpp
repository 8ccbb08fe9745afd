// The transporter-wise service-tax register over 100,000 vouchers (half grey, half consumables)
// of 50 transporters, run through the screen's View in detail and as the summary; beside its
// one selection over tpurh and toprh as a bare statement in the mariadb client.
#include "companyyear.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "msg.h"
#include "rptlr.h"
#include <QCheckBox>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const QString kDb = QStringLiteral("zavbench_srvtaxreg");
constexpr int kVouchers = 100000, kTransporters = 50;
double g_detail = 0, g_summary = 0, g_bare = 0;
std::unique_ptr<rptsrvtaxreg> g_screen;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openCompanyYear(kDb)) return false;
    (void)conn()->exec(QStringLiteral("SET SESSION max_recursive_iterations=1000000"));
    const auto seq = [](int n) { return QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT n+1 FROM s WHERE n<%1) ").arg(n - 1); };
    const QString cols = QStringLiteral("(uid, id_mbook, slno, date, bn, bdate, id_mtpt, nobales, station, grno, grdt, tptbill, tptbndt, tptramt, tptdisc, "
                                        "tptbamt, tptpdt, stxyn, weightpcs) ");
    const QString values = QStringLiteral("SELECT n + 1, 1, n, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n % 365 DAY), '%Y%m%d'), CONCAT('R', n), '20240401', "
                                          "1 + n % %1, 2, 'SURAT', CONCAT('L', n), %2, CONCAT('TB', n), DATE_ADD('2024-04-01', INTERVAL n % 365 DAY), "
                                          "0, 10, 1000 + n % 97, DATE_ADD('2024-04-05', INTERVAL n % 360 DAY), 0, 25 FROM s");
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

void BM_Detail(benchmark::State& state)
{
    g_screen->summaryTick()->setChecked(false);
    g_detail = zavbench::meanNs(state, [&] {
        if (!g_screen->view()) state.SkipWithError("the run failed");
    });
}

void BM_Summary(benchmark::State& state)
{
    g_screen->summaryTick()->setChecked(true);
    g_summary = zavbench::meanNs(state, [&] {
        if (!g_screen->view()) state.SkipWithError("the run failed");
    });
}

void BM_BareSelection(benchmark::State& state)
{
    g_screen->summaryTick()->setChecked(false);
    g_bare = zavbench::clientTime(state, g_screen->selectionSql(false), kDb);
}

BENCHMARK(BM_Detail)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Summary)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BareSelection)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    const int rc = zavbench::run(argc, argv, "bench_srvtaxreg", prepare, [] {
        if (g_bare > 0)
            std::printf("transporter-wise register of %d vouchers: detail %.1f ms (ratio %.2f), summary %.1f ms (ratio %.2f), the bare selection %.1f ms "
                        "(target 1.3)\n",
                        kVouchers, g_detail / 1e6, g_detail / g_bare, g_summary / 1e6, g_summary / g_bare, g_bare / 1e6);
    });
    g_screen.reset();
    return rc;
}
