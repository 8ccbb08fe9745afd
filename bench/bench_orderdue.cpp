// The order due and dispatched register over 100,000 order lines and 300,000 challan lines (three
// a line, one of them after the To date), with two colour rows a line and one a challan line: the
// screen's reads and its grouped rows, in the Due mode product wise with the colour balances and
// in the All mode agent and party wise with the challan rows, beside the same statements bare on
// the same connection and read to the end, in turns. The whole View (the workbook written too) is
// shown for information.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "handover.h"
#include "msg.h"
#include "registry.h"
#include "rptzeroasortduedispatch.h"
#include "tablebuild.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const char* kDb = "zavbench_orderdue";
// The other sizes follow from this one: 25,000 orders of four lines, three challan lines and two
// order colour rows a line. The fill below uses MariaDB's seq_N_to_M tables, which supply the
// numbers without any table being created.
constexpr int kLines = 100000;
zavbench::Figures g_due, g_all;
// Mean time of one View in nanoseconds. It stays 0 when BM_DueView is filtered out of the run, and
// main() then prints no line for it.
double g_view = 0;
size_t g_dueRows = 0, g_allRows = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

// Sets the company context, opens the tables and fills them. The inserts draw on sequence tables
// and not on each other's rows, so what ties them together is the arithmetic on seq; a change to
// one formula has to be carried into the others.
bool prepare()
{
    ctx().compdatabase = QLatin1String(kDb);
    ctx().compname = QStringLiteral("ZAV TRADERS");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    if (!zavbench::openCompany(QLatin1String(kDb), {"tpzrh", "tpzrl", "tpzrlc", "topenl", "topnlc", "mprd", "mas", "magt", "mchart"
                                                    })) return false;
    setSetting(QStringLiteral("IS_CLRDES"), SettingValue::yesNo(true));
    const QString n = QString::number(kLines);
    // Spreads the order headers over 300 days, from 1 April 2024 to 25 January 2025, all inside
    // the range that screen() sets.
    const QString day = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq % 300 DAY), '%Y%m%d')");
    return conn()->exec(QStringLiteral("INSERT INTO mprd (id, name, cut) SELECT seq, CONCAT('QUALITY ', seq), 5.5 FROM seq_1_to_300;"
                                       "INSERT INTO mas (id, name, city) SELECT seq, CONCAT('PARTY ', seq), 'SURAT' FROM seq_1_to_800;"
                                       "INSERT INTO magt (id, name) SELECT seq, CONCAT('AGENT ', seq) FROM seq_1_to_60;"
                                       "INSERT INTO mchart (id, name) SELECT seq, CONCAT('CHART ', seq) FROM seq_1_to_30"))
               > 0
        && conn()->exec(QStringLiteral("INSERT INTO tpzrh (uid, bn, bdate, date) SELECT seq, seq, DATE_ADD('2024-04-01', INTERVAL seq % 300 DAY), "
                                       "%1 FROM seq_1_to_%2")
                            .arg(day, QString::number(kLines / 4)))
               > 0
        && conn()->exec(QStringLiteral("INSERT INTO tpzrl (euid, uid, bn, date, id_mas, id_magt, id_mprd, id_mchart, baleno, desa, pcs, cut, "
                                       "price, ishold, expdeldate) SELECT seq, (seq - 1) DIV 4 + 1, (seq - 1) DIV 4 + 1, "
                                       "DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL ((seq - 1) DIV 4 + 1) % 300 DAY), '%Y%m%d'), "
                                       "seq % 800 + 1, seq % 60 + 1, seq % 300 + 1, seq % 31, CONCAT('C', seq), 'STAMP', 100, 5.5, 12.5, "
                                       "seq % 50 = 0, IF(seq % 3 = 0, '', '20240901') FROM seq_1_to_%1")
                            .arg(n))
               > 0
        && conn()->exec(QStringLiteral("INSERT INTO topenl (euid, uid, uid_recuid, date, pcs, baleno, id_mas, id_magt, id_mprd, id_mchart) "
                                       "SELECT s.seq * 3 + k.seq, s.seq, s.seq, IF(k.seq = 2, '20250320', '20240601'), 10 + k.seq * (s.seq % 20), "
                                       "CONCAT('B', s.seq, '-', k.seq), s.seq % 800 + 1, s.seq % 60 + 1, s.seq % 300 + 1, s.seq % 31 "
                                       "FROM seq_1_to_%1 s JOIN seq_0_to_2 k")
                            .arg(n))
               > 0
        && conn()->exec(QStringLiteral("INSERT INTO tpzrlc (uid, euid, colornm, pcs) SELECT 1, s.seq, IF(k.seq, 'RED', 'BLUE'), 50 "
                                       "FROM seq_1_to_%1 s JOIN seq_0_to_1 k;"
                                       "INSERT INTO topnlc (uid, euid, colornm, pcs) SELECT 1, seq, IF(seq % 2, 'RED', 'BLUE'), 5 "
                                       "FROM seq_4_to_%2")
                            .arg(n, QString::number(kLines * 3 + 2)))
               > 0;
}

// Makes a register screen with its choices set but nothing gathered. The handover flags are shared
// state, so they are cleared before the screen is made. The range ends on 28 February 2025, which
// leaves the third challan of each line, dated 20 March, after it.
std::unique_ptr<rptzeroasortduedispatch> screen(int mode, bool agentParty)
{
    handover().isAssort21 = false;
    handover().isDispatch21 = false;
    auto s = std::make_unique<rptzeroasortduedispatch>();
    s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 2, 28));
    s->mode()->button(mode)->setChecked(true);
    s->agentPartyWise()->setChecked(agentParty);
    s->colourDescription()->setChecked(true);
    return s;
}

// The screen of `mode` gathering its rows (their count into `rows`) in turns with its statements.
zavbench::Figures gathered(benchmark::State& state, int mode, bool agentParty, size_t* rows)
{
    // The screen is built once, outside the timed work, and the same one gathers again in each
    // round.
    auto s = screen(mode, agentParty);
    // The list from statements() is made before the call starts, so building those texts is not
    // part of either timing.
    return zavbench::besideStatements(
        state, conn(),
        [&] {
            (void)s->gather();
            *rows = size_t(s->rows().size());
            return true;
        },
        s->statements());
}

// The mode number is the button's id in the screen's group: 1 is Due here, and 3 below is All.
void BM_DueProductWise(benchmark::State& state) { g_due = gathered(state, 1, false, &g_dueRows); }
void BM_AllAgentWise(benchmark::State& state) { g_all = gathered(state, 3, true, &g_allRows); }

// Times the whole View with progdir pointing at a temporary folder, which is removed when the
// function ends. The old progdir is put back before that, so the context is not left naming a
// deleted folder.
void BM_DueView(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString keep = ctx().progdir;
    ctx().progdir = dir.path();
    auto s = screen(1, false);
    g_view = zavbench::meanNs(state, [&] {
        // A View that fails marks the benchmark as failed, so its time is not taken for a good
        // result.
        if (!s->view()) state.SkipWithError("the register was not written");
    });
    ctx().progdir = keep;
}

BENCHMARK(BM_DueProductWise)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_AllAgentWise)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DueView)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_orderdue", prepare, [] {
        zavbench::printFigures(QStringLiteral("due register product wise with colours over %1 order lines (%2 rows)")
                                   .arg(QString::number(kLines), QString::number(g_dueRows)),
                               g_due, QStringLiteral("its statements on the same connection"));
        zavbench::printFigures(QStringLiteral("all lines agent and party wise with challan rows (%1 rows)").arg(g_allRows), g_all,
                               QStringLiteral("its statements on the same connection"));
        // The mean is in nanoseconds, so dividing by 1e6 gives milliseconds.
        if (g_view > 0) std::printf("the due View with its workbook written: %.1f ms\n", g_view / 1e6);
    });
}
