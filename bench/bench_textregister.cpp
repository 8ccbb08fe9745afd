// The discount register of 100,000 receipts' discounts, written by the system's own register
// screen to its file (rows read from the server, laid out in pages with date lines, day and
// grand totals and breaks, the file written whole), beside the screen's own SELECT bare on the
// same connection and read to the end, in turns.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "feltregisters.h"
#include "msg.h"
#include "tablebuild.h"
#include <QFileInfo>
#include <benchmark/benchmark.h>

namespace {

const char* kDb = "zavbench_textregister";
constexpr int kRows = 100000;
zavbench::Figures g_fig;
qint64 g_bytes = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    ctx().compdatabase = QLatin1String(kDb);
    ctx().compname = QStringLiteral("ZAV TEXTILES");
    ctx().compadd1 = QStringLiteral("12 RING ROAD");
    ctx().compcity = QStringLiteral("SURAT");
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "tcbl", "twslh"})) return false;
    return conn()->exec(QStringLiteral("INSERT INTO mas (id, name, city, add1) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL "
                                       "SELECT n+1 FROM s WHERE n<2000) SELECT n, CONCAT('ACCOUNT ', LPAD(n, 6, '0')), 'SURAT', "
                                       "'RING ROAD' FROM s")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO tcbl (uid, uid_parent, id_mbook, id_mbrnch, date, dvn, vn, id_mas, amt, disc, discvn, discnar) "
                                       "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                                       "SELECT n, n, 1, 1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n %% 365 DAY), '%Y%m%d'), "
                                       "n DIV 365 + 1, n, n %% 2000 + 1, 5000, n %% 900 + 100, n, 'AGAINST BILL' FROM s")
                            .arg(kRows)
                            .replace(QStringLiteral("%%"), QStringLiteral("%"))) > 0;
}

std::unique_ptr<fltrpts_discreg> g_screen;

fltrpts_discreg& screen()
{
    if (!g_screen) {
        g_screen = std::make_unique<fltrpts_discreg>();
        g_screen->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
    }
    return *g_screen;
}

void BM_Register(benchmark::State& state)
{
    fltrpts_discreg& s = screen();
    g_fig = zavbench::besideStatements(state, conn(), [&] { return s.view(); }, {s.selection()});
    const QFileInfo written(ctx().progFile(QStringLiteral("salreg.txt")));
    g_bytes = written.exists() ? written.size() : 0;
    state.counters["bytes"] = double(g_bytes);
}

BENCHMARK(BM_Register)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_textregister", prepare, [] {
        zavbench::printFigures(QStringLiteral("discount register of %1 rows written to its file").arg(kRows), g_fig,
                               QStringLiteral("its SELECT bare on the same connection"));
    });
}
