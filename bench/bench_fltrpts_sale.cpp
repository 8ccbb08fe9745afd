// Party sales / purchase over 5,000 accounts and 300,000 ledger rows, written by its screen as a
// workbook, beside its one grouped SELECT (openings from the accounts' opening balances and the
// ledger before From, closings through To, the sales by conditional aggregates) run bare on the
// same connection and read to the end, in turns: the ratio is the rows and workbook of the
// screen's own code.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "fltrpts.h"
#include "msg.h"
#include "schedules.h"
#include "tablebuild.h"
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const char* kDb = "zavbench_fltrpts_sale";
constexpr int kAccounts = 5000, kLedger = 300000, kBills = 20000;
zavbench::Figures g_screen;
std::unique_ptr<fltrpts_sale> g_report;
std::unique_ptr<QTemporaryDir> g_dir;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    ctx().compdatabase = QLatin1String(kDb);
    ctx().compname = QStringLiteral("ZAV FELT FINISHERS");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    ctx().debsch = u',' + scheduleKey(1);
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "zlgr", "tslsh", "toprh"})) return false;
    const QString day = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-03-01', INTERVAL seq % 400 DAY), '%Y%m%d')");
    return conn()->exec(QStringLiteral("INSERT INTO mas (id, name, add1, rstno, pan, opbal, id_msch) SELECT seq, CONCAT('ACCOUNT ', LPAD(seq, 6, '0')), "
                                       "'RING ROAD', CONCAT('TIN', seq), CONCAT('PAN', seq), CAST(seq % 50 AS SIGNED) * 100 - 2000, seq % 3 + 1 "
                                       "FROM seq_1_to_%1").arg(QString::number(kAccounts))) > 0
        && conn()->exec(QStringLiteral("INSERT INTO zlgr (id_mas, date, amt) SELECT seq % %1 + 1, %2, CAST(seq % 1000 AS SIGNED) - 500 FROM seq_1_to_%3")
                            .arg(QString::number(kAccounts), day, QString::number(kLedger))) > 0
        && conn()->exec(QStringLiteral("INSERT INTO tslsh (uid, id_mas, date, netamt) SELECT seq, seq % %1 + 1, %2, seq % 9000 + 100 FROM seq_1_to_%3")
                            .arg(QString::number(kAccounts), day, QString::number(kBills))) > 0;
}

void BM_Report(benchmark::State& state)
{
    if (!g_report) {
        g_dir = std::make_unique<QTemporaryDir>();
        QFile::copy(QStringLiteral(ZAV_BIN_DIR "/xmlstyle.ddd"), g_dir->filePath(QStringLiteral("xmlstyle.ddd")));
        g_report = std::make_unique<fltrpts_sale>();
        g_report->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
    }
    const QString keep = ctx().progdir;
    ctx().progdir = g_dir->path();
    g_screen = zavbench::besideStatements(state, conn(), [] { return g_report->view(); }, {g_report->selection()});
    ctx().progdir = keep;
}

BENCHMARK(BM_Report)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    const int rc = zavbench::run(argc, argv, "bench_fltrpts_sale", prepare, [] {
        zavbench::printFigures(QStringLiteral("party sales of %1 accounts over %2 ledger rows written as a workbook")
                                   .arg(QString::number(kAccounts), QString::number(kLedger)),
                               g_screen, QStringLiteral("its SELECT bare on the same connection"));
    });
    g_report.reset();
    return rc;
}
