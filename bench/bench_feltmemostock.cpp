// The felt memo stock register over 100,000 inward lines and 200,000 challan lines made from
// them, written by its screen as a workbook, beside its two SELECTs (the inward lines of the
// range with header, party, product; the challan lines up to the end joined to their inward
// lines and packs) run by the mariadb client and read to the end: the ratio is our rows and
// workbook.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "feltmem_rpts.h"
#include "msg.h"
#include "tablebuild.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const char* kDb = "zavbench_feltmemostock";
constexpr int kInward = 100000, kChallanLines = 200000;
double g_register = 0, g_client = 0;
std::unique_ptr<feltmem_in_out_stk> g_screen;
std::unique_ptr<QTemporaryDir> g_dir;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    ctx().compdatabase = QLatin1String(kDb);
    ctx().compname = QStringLiteral("ZAV FELT FINISHERS");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "mprd", "mpack", "mbook", "tpurh", "tpurl", "topenl"})) return false;
    const QString day = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq % 365 DAY), '%Y%m%d')");
    return conn()->exec(QStringLiteral("INSERT INTO mas (id, name, city, add1) SELECT seq, CONCAT('ACCOUNT ', LPAD(seq, 6, '0')), 'SURAT', "
                                       "'RING ROAD' FROM seq_1_to_2000")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mprd (id, name) SELECT seq, CONCAT('MARKA ', seq) FROM seq_1_to_50")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mpack (id, name, rate) SELECT seq, CONCAT('PROCESS ', seq), seq FROM seq_1_to_20")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mbook (id, name, book, bktype) VALUES (1, 'PHR', 'PHR', 0), (2, 'PJR', 'PJR', 0), (3, 'GREY', 'PUR', 1)")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO tpurh (uid, id_mbook, slno, bn, `date`) SELECT seq, seq % 3 + 1, seq, CONCAT('R', seq), %1 "
                                       "FROM seq_1_to_%2")
                            .arg(day, QString::number(kInward))) > 0
        && conn()->exec(QStringLiteral("INSERT INTO tpurl (euid, uid, id_mbook, `date`, id_mas, id_mas2, id_mprd, pcs, cut) "
                                       "SELECT seq, seq, seq % 3 + 1, %1, seq % 2000 + 1, (seq + 7) % 2000 + 1, seq % 50 + 1, 10, 2 FROM seq_1_to_%2")
                            .arg(day, QString::number(kInward))) > 0
        && conn()->exec(QStringLiteral("INSERT INTO topenl (euid, uid_recuid, `date`, psno, psdt, pcs, cut, id_mpack) "
                                       "SELECT seq, (seq - 1) % %2 + 1, %1, CONCAT('', seq), %1, 4, 2, seq % 20 + 1 FROM seq_1_to_%3")
                            .arg(day, QString::number(kInward), QString::number(kChallanLines))) > 0;
}

void BM_StockRegister(benchmark::State& state)
{
    if (!g_screen) {
        g_dir = std::make_unique<QTemporaryDir>();
        g_screen = std::make_unique<feltmem_in_out_stk>();
        g_screen->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
    }
    const QString keep = ctx().progdir;
    ctx().progdir = g_dir->path();
    g_register = zavbench::meanNs(state, [&] {
        if (!g_screen->view()) state.SkipWithError("the register was not written");
    });
    ctx().progdir = keep;
}

void BM_MariadbClient(benchmark::State& state)
{
    feltmem_in_out_stk s;
    s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
    g_client = zavbench::clientTime(state, s.selections().join(QStringLiteral(";\n")), QLatin1String(kDb));
}

BENCHMARK(BM_StockRegister)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_MariadbClient)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    const int rc = zavbench::run(argc, argv, "bench_feltmemostock", prepare, [] {
        if (g_client > 0)
            std::printf("felt memo stock register of %d inward and %d challan lines as a workbook: %.1f ms, its two SELECTs through the "
                        "mariadb client %.1f ms, ratio %.2f (target 1.3)\n",
                        kInward, kChallanLines, g_register / 1e6, g_client / 1e6, g_register / g_client);
    });
    g_screen.reset();
    return rc;
}
