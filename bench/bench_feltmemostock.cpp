// The felt memo stock register over 100,000 inward lines and 200,000 challan lines made from
// them, written by its screen as a workbook, beside its two SELECTs (the inward lines of the
// range with header, party, product; the challan lines up to the end joined to their inward
// lines and packs) run bare on the same connection and read to the end, in turns: the ratio is
// our rows and workbook.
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
zavbench::Figures g_register;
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
    g_register = zavbench::besideStatements(state, conn(), [] { return g_screen->view(); }, g_screen->selections());
    ctx().progdir = keep;
}

BENCHMARK(BM_StockRegister)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    const int rc = zavbench::run(argc, argv, "bench_feltmemostock", prepare, [] {
        zavbench::printFigures(QStringLiteral("felt memo stock register of %1 inward and %2 challan lines as a workbook")
                                   .arg(QString::number(kInward), QString::number(kChallanLines)),
                               g_register, QStringLiteral("its two SELECTs bare on the same connection"));
    });
    g_screen.reset();
    return rc;
}
