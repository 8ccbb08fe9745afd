// The than despatch list over 50,000 than lines, each with three piece rows and every other one
// with an order link, written by its screen as a workbook, beside the screen's three statements
// (the lines with their headers and masters, the order links, the piece detail) bare on the same
// connection and read to the end, in turns: the ratio is the report's own cost.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "msg.h"
#include "rptpackingslip.h"
#include "tablebuild.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Seeds despatch headers, lines, order links and pieces whose keys are all computed from sequence
// numbers, then times one screen's view against the statements that same screen supplies. The
// screen is built on first use and kept in g_screen, with its output folder in g_dir. The
// context's program directory is switched to that folder only around the measurement. main
// releases the screen itself once the run is over.
const char* kDb = "zavbench_thandispatch";
constexpr int kLines = 50000;
zavbench::Figures g_fig;
std::unique_ptr<rptPackingSlip> g_screen;
std::unique_ptr<QTemporaryDir> g_dir;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    ctx().compdatabase = QLatin1String(kDb);
    ctx().compname = QStringLiteral("ZAV PROCESSORS");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    if (!zavbench::openCompany(QLatin1String(kDb), {"topenh", "topenl", "topnld", "tpzrh", "tpzrl", "mprd", "mtpt"})) return false;
    const QString day = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq % 365 DAY), '%Y%m%d')");
    const QString n = QString::number(kLines);
    return conn()->exec(QStringLiteral("INSERT INTO mprd (id, name) SELECT seq, CONCAT('QUALITY ', seq) FROM seq_1_to_300")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mtpt (id, name) SELECT seq, CONCAT('TRANSPORT ', seq) FROM seq_1_to_50")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO topenh (uid, date, id_mtpt, grno) SELECT seq, %1, seq % 50 + 1, CONCAT('LR', seq) "
                                       "FROM seq_1_to_%2").arg(day, QString::number(kLines / 5))) > 0
        && conn()->exec(QStringLiteral("INSERT INTO tpzrh (uid, bn, bdate) SELECT seq, CONCAT('Z', seq), '2024-03-01' FROM seq_1_to_1000")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO tpzrl (uid, euid, baleno) SELECT seq % 1000 + 1, seq, CONCAT('C', seq) FROM seq_1_to_%1")
                            .arg(n)) > 0
        && conn()->exec(QStringLiteral("INSERT INTO topenl (euid, uid, date, baleno, id_mprd, meter, pcs, ignorecut, uid_recuid) "
                                       "SELECT seq, (seq - 1) DIV 5 + 1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL MOD((seq - 1) DIV 5 + 1, 365) DAY), '%Y%m%d'), "
                                       "seq, seq % 300 + 1, 120.5, 3, 1, IF(seq % 2, seq, 0) FROM seq_1_to_%1")
                            .arg(n)) > 0
        && conn()->exec(QStringLiteral("INSERT INTO topnld (uid, euid, pcs, meter) SELECT (s.seq - 1) DIV 5 + 1, s.seq, 1, 40 + k.seq / 2 "
                                       "FROM seq_1_to_%1 s JOIN seq_1_to_3 k").arg(n)) > 0;
}

void BM_Report(benchmark::State& state)
{
    // The range and the button are set once, when the screen is created, and hold for any later
    // call. The button group must have a button with id 3, since button() returns null for an
    // unknown id.
    if (!g_screen) {
        g_dir = std::make_unique<QTemporaryDir>();
        g_screen = std::make_unique<rptPackingSlip>(QStringLiteral("thandispatch"));
        g_screen->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
        g_screen->billed()->button(3)->setChecked(true);
    }
    const QString keep = ctx().progdir;
    ctx().progdir = g_dir->path();
    // statements() is asked after the range and the button are set, so the baseline can follow the
    // same choices as the view.
    g_fig = zavbench::besideStatements(state, conn(), [] { return g_screen->view(); }, g_screen->statements());
    ctx().progdir = keep;
}

BENCHMARK(BM_Report)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    const int rc = zavbench::run(argc, argv, "bench_thandispatch", prepare, [] {
        zavbench::printFigures(QStringLiteral("than despatch list of %1 lines with their piece detail").arg(kLines), g_fig,
                               QStringLiteral("its three statements bare on the same connection"));
    });
    // Left to static destruction, the screen would outlive both the local responder quiet and
    // g_dir, which is declared after it and so destroyed first, together with its folder.
    g_screen.reset();
    return rc;
}
