// The agent/party order-book quick report with "Mix Firms" over two firm databases: 100,000
// order lines of one agent in the order-holding firm and 300,000 challan lines (150,000 a firm),
// read by the screen (firm list read and checked as it loads, the one order-book statement, the
// bales of every line counted and the register type applied), beside the same server work bare on
// the same connection, in turns: the mixrpt read, the SCHEMATA check of the two names, and the
// agent list and the union SELECT as the screen sent them.
#include "companyyear.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "msg.h"
#include "quickagentorders.h"
#include "sqltext.h"
#include "tablebuild.h"
#include <QCheckBox>
#include <benchmark/benchmark.h>

namespace {

const char* kSys = "zavbench_quickorder_sys";
const QStringList kDbs{QStringLiteral("zavbench_quickorder_a"), QStringLiteral("zavbench_quickorder_b")};
constexpr int kLines = 100000;
zavbench::Figures g_fig;
int g_lines = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

// Each firm has 1.5 challan lines an order line of the first firm (bale numbers repeat across firms).
bool fill(const QString& name, int firm)
{
    if (!zavbench::openFirm(name, {"tpzrh", "tpzrl", "topenl", "mprd", "mas", "magt", "mpack"})) return false;
    if (conn()->exec(QStringLiteral("INSERT INTO topenl (euid, uid, uid_recuid, baleno, date) "
                                    "SELECT seq, seq, (seq - 1) % %1 + 1, CONCAT('B', seq % 7), '20240601' FROM seq_1_to_%2")
                         .arg(QString::number(kLines), QString::number(kLines * 3 / 2)))
        < 0)
        return false;
    if (firm != 0) return true;
    return conn()->exec(QStringLiteral(
               "INSERT INTO mprd (id, name, cut) SELECT seq, CONCAT('QUALITY ', seq), 5.5 FROM seq_1_to_300;"
               "INSERT INTO mpack (id, name) VALUES (1, 'BOX');"
               "INSERT INTO mas (id, name, city) SELECT seq, CONCAT('PARTY ', seq), 'SURAT' FROM seq_1_to_800;"
               "INSERT INTO magt (id, name, city) VALUES (1, 'AGENT', 'SURAT');"
               "INSERT INTO tpzrh (uid, slno, bn, date, bdate) SELECT seq, seq, seq, "
               "DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq % 300 DAY), '%Y%m%d'), '2024-04-01' FROM seq_1_to_%1;"
               "INSERT INTO tpzrl (euid, uid, date, id_mas, id_magt, id_mprd, id_mpack, price, desa, nbales, nbalesc, iscancel) "
               "SELECT seq, (seq - 1) DIV 4 + 1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL ((seq - 1) DIV 4 + 1) % 300 DAY), '%Y%m%d'), "
               "seq % 800 + 1, 1, seq % 300 + 1, 1, 12, 'MK', 5, 0, 0 FROM seq_1_to_%2")
                                .arg(QString::number(kLines / 4), QString::number(kLines)))
           > 0;
}

// The first firm, holding the orders, stays the company connection.
bool prepare() { return zavbench::openMixFirms(kSys, kDbs, fill); }

std::unique_ptr<quickagentorders> screen()
{
    auto s = std::make_unique<quickagentorders>(quickagentorders::Member::AgentParty);
    s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
    s->agents()->init();
    s->agents()->setSeleval(1);
    s->mixFirms()->setChecked(true);
    return s;
}

void BM_QuickAgentOrder(benchmark::State& state)
{
    const auto run = [] {
        auto s = screen();
        QVector<quickagentorders::Line> kept;
        (void)s->gather(&kept);
        g_lines = int(kept.size());
        return !kept.isEmpty();
    };
    // The firm list's reads go through the system connection; the rest as the company connection sent it.
    const QStringList sql = zavbench::mixFirmsSql(kSys, kDbs) + zavbench::sentBy(conn(), [&] { (void)run(); });
    g_fig = zavbench::besideStatements(state, conn(), run, sql);
    state.counters["lines"] = g_lines;
}

BENCHMARK(BM_QuickAgentOrder)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_quickagentorder", prepare, [] {
        zavbench::printFigures(QStringLiteral("Mix Firms agent/party quick report over two firms, %1 order lines and %2 challan lines "
                                              "(%3 lines kept)")
                                   .arg(QString::number(kLines), QString::number(3 * kLines), QString::number(g_lines)),
                               g_fig, QStringLiteral("the bare statements"));
    });
}
