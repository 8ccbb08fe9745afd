// The felt discount register over 100,000 rows (receipt discounts, discount vouchers and claim
// discounts), written by its screen to salreg.txt, beside the register's one SELECT (the three
// sources, union distinct, party names joined, in the register's order) run bare on the same
// connection and read to the end, in turns: the ratio is the writer's own cost.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "feltregisters.h"
#include "msg.h"
#include "tablebuild.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const char* kDb = "zavbench_feltregisters";
constexpr int kReceipts = 60000, kVouchers = 20000, kClaims = 20000;
zavbench::Figures g_register;
std::unique_ptr<fltrpts_discreg> g_screen;
std::unique_ptr<QTemporaryDir> g_dir;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    ctx().compdatabase = QLatin1String(kDb);
    ctx().compname = QStringLiteral("ZAV FELT FINISHERS");
    ctx().compadd1 = QStringLiteral("PLOT 12, GIDC ESTATE");
    ctx().compcity = QStringLiteral("SURAT");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "tcbl", "twslh"})) return false;
    const QString day = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq % 365 DAY), '%Y%m%d')");
    return conn()->exec(QStringLiteral("INSERT INTO mas (id, name, city, add1) SELECT seq, CONCAT('ACCOUNT ', LPAD(seq, 6, '0')), 'SURAT', "
                                       "'RING ROAD' FROM seq_1_to_2000")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO tcbl (uid, date, id_mas, disc, discvn, discnar) SELECT seq, %1, seq % 2000 + 1, "
                                       "seq % 900 + 100, seq, CONCAT('BILL ', seq % 5000) FROM seq_1_to_%2")
                            .arg(day, QString::number(kReceipts))) > 0
        && conn()->exec(QStringLiteral("INSERT INTO twslh (uid, crdtype, date, slno, onamt, psno, id_mas, id_drcode, netamt, bn) "
                                       "SELECT seq, IF(seq <= %3, '2', '1'), %1, seq + 100000, seq % 700 + 50, CONCAT('BILL ', seq % 5000), "
                                       "seq % 2000 + 1, (seq + 7) % 2000 + 1, seq % 900, seq FROM seq_1_to_%2")
                            .arg(day, QString::number(kVouchers + kClaims), QString::number(kVouchers))) > 0;
}

void BM_Register(benchmark::State& state)
{
    if (!g_screen) {
        g_dir = std::make_unique<QTemporaryDir>();
        g_screen = std::make_unique<fltrpts_discreg>();
        g_screen->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
    }
    // salreg.txt goes to a folder of its own.
    const QString keep = ctx().progdir;
    ctx().progdir = g_dir->path();
    g_register = zavbench::besideStatements(state, conn(), [] { return g_screen->view(); }, {g_screen->selection()});
    ctx().progdir = keep;
}

BENCHMARK(BM_Register)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    const int rc = zavbench::run(argc, argv, "bench_feltregisters", prepare, [] {
        zavbench::printFigures(QStringLiteral("discount register of %1 rows written to salreg.txt")
                                   .arg(kReceipts + kVouchers + kClaims),
                               g_register,
                               QStringLiteral("its SELECT bare on the same connection"));
    });
    g_screen.reset();
    return rc;
}
