// The order due and dispatched register over 100,000 order lines and 300,000 challan lines (three
// a line, one of them after the To date), with two colour rows a line and one a challan line: the
// screen's reads and its grouped rows, in the Due mode product wise with the colour balances and
// in the All mode agent and party wise with the challan rows, beside the same statements run by
// the mariadb client and read to the end. The whole View (the workbook written too) is shown for
// information.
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
constexpr int kLines = 100000;
double g_due = 0, g_dueClient = 0, g_all = 0, g_allClient = 0, g_view = 0;
size_t g_dueRows = 0, g_allRows = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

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

void BM_DueProductWise(benchmark::State& state)
{
    auto s = screen(1, false);
    g_due = zavbench::meanNs(state, [&] {
        (void)s->gather();
        g_dueRows = size_t(s->rows().size());
    });
}

void BM_DueProductWiseClient(benchmark::State& state)
{
    g_dueClient = zavbench::clientTime(state, screen(1, false)->statements().join(QStringLiteral(";\n")), QLatin1String(kDb));
}

void BM_AllAgentWise(benchmark::State& state)
{
    auto s = screen(3, true);
    g_all = zavbench::meanNs(state, [&] {
        (void)s->gather();
        g_allRows = size_t(s->rows().size());
    });
}

void BM_AllAgentWiseClient(benchmark::State& state)
{
    g_allClient = zavbench::clientTime(state, screen(3, true)->statements().join(QStringLiteral(";\n")), QLatin1String(kDb));
}

void BM_DueView(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString keep = ctx().progdir;
    ctx().progdir = dir.path();
    auto s = screen(1, false);
    g_view = zavbench::meanNs(state, [&] {
        if (!s->view()) state.SkipWithError("the register was not written");
    });
    ctx().progdir = keep;
}

BENCHMARK(BM_DueProductWise)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_DueProductWiseClient)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_AllAgentWise)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_AllAgentWiseClient)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_DueView)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_orderdue", prepare, [] {
        if (g_dueClient > 0)
            std::printf("due register product wise with colours over %d order lines (%zu rows): %.1f ms, its statements through the "
                        "mariadb client %.1f ms, ratio %.2f (target 1.3)\n",
                        kLines, g_dueRows, g_due / 1e6, g_dueClient / 1e6, g_due / g_dueClient);
        if (g_allClient > 0)
            std::printf("all lines agent and party wise with challan rows (%zu rows): %.1f ms, client %.1f ms, ratio %.2f "
                        "(target 1.3)\n",
                        g_allRows, g_all / 1e6, g_allClient / 1e6, g_all / g_allClient);
        if (g_view > 0) std::printf("the due View with its workbook written: %.1f ms\n", g_view / 1e6);
    });
}
