// The agent dispatch report (type 8 of the Agent Wise Sales Analysis) with "Mix Firm" over three
// company-years of 50,000 sales lines each, 15 of 60 agents taken: the firm list read and checked
// as the screen loads it, checked again and the one union of the lines with packing, bills,
// transporters, agents and parties, beside the same statements replayed bare on the same
// connection; and its workbook beside the same cells written as plain CSV (column fitting
// apart); each pair timed in turns.
#include "agentanalyses.h"
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "firmlist.h"
#include "msg.h"
#include "reportbench.h"
#include "tablebuild.h"
#include "xmlobj.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QString kDbs[] = {QStringLiteral("zavbench_agentdispatch_f1"), QStringLiteral("zavbench_agentdispatch_f2"),
                        QStringLiteral("zavbench_agentdispatch_f3")};
constexpr int kLines = 50000;
constexpr int kLinesPerBill = 5;
constexpr int kAgents = 60;
constexpr int kTaken = 15;
zavbench::Figures g_cells, g_workbook;
double g_fit = 0;
size_t g_cellCount = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    // Each firm: 60 agents, 300 parties, 80 qualities, 5 transporters, its own ids (shifted).
    for (int f = 2; f >= 0; --f) {
        ctx().compcn = zavbench::openDatabase(kDbs[f], true);
        if (ctx().compcn < 0) return false;
        for (const char* t : {"tslsh", "tslsl", "mas", "magt", "mprd", "mpack", "mtpt"})
            if (createTable(QString::fromLatin1(t)) < 0 || createIndex(QString::fromLatin1(t)) < 0) return false;
        const QString shift = QString::number(f * 1000);
        if (conn()->exec(QStringLiteral(
                             "INSERT INTO magt (id, name, city) SELECT seq + %2, CONCAT('AGENT ', LPAD(seq, 2, '0')), 'SURAT' FROM seq_1_to_%4;"
                             "INSERT INTO mas (id, name, city) SELECT seq + %2, CONCAT('PARTY ', LPAD(seq, 3, '0')), 'SURAT' FROM seq_1_to_300;"
                             "INSERT INTO mprd (id, name, cut) SELECT seq + %2, CONCAT('QUALITY ', LPAD(seq, 2, '0')), 5.5 FROM seq_1_to_80;"
                             "INSERT INTO mpack (id, name) VALUES (1 + %2, 'BALE');"
                             "INSERT INTO mtpt (id, name) SELECT seq + %2, CONCAT('TRANSPORT ', seq) FROM seq_1_to_5;"
                             "INSERT INTO tslsh (uid, bn, date, id_mas, id_magt, id_mtpt, netamt, grno, grdt, station, ordno, orddt, confno, confdt) "
                             "SELECT seq, seq, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq %% 300 DAY), '%Y%m%d'), seq %% 300 + 1 + %2, "
                             "seq %% %4 + 1 + %2, seq %% 5 + 1 + %2, 27626.25, CONCAT('LR', seq), '2024-04-02', 'SURAT', CONCAT('O', seq), "
                             "'1990-01-01', CONCAT('C', seq), '2024-04-01' FROM seq_1_to_%3;"
                             "INSERT INTO tslsl (euid, uid, bn, date, id_mas, id_magt, id_mprd, id_mpack, baleno, pcs, cut, meter, amt, price, desa) "
                             "SELECT seq, (seq - 1) DIV %5 + 1, (seq - 1) DIV %5 + 1, "
                             "DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL ((seq - 1) DIV %5 + 1) %% 300 DAY), '%Y%m%d'), "
                             "((seq - 1) DIV %5 + 1) %% 300 + 1 + %2, ((seq - 1) DIV %5 + 1) %% %4 + 1 + %2, seq %% 80 + 1 + %2, 1 + %2, "
                             "(seq - 1) DIV 2, 2, 5.5, 110.5, 5525.25, 50, 'MARKA' FROM seq_1_to_%1")
                             .arg(QString::number(kLines), shift, QString::number(kLines / kLinesPerBill), QString::number(kAgents),
                                  QString::number(kLinesPerBill))
                             .replace(QStringLiteral("%%"), QStringLiteral("%"))) <= 0)
            return false;
        if (f > 0) Connection::close(ctx().compcn);
    }
    ctx().compname = QStringLiteral("DEEPAK SILK MILLS");
    ctx().softcon = ctx().compcn;
    return conn()->exec(QStringLiteral("CREATE TABLE mixrpt (id INT UNSIGNED NOT NULL PRIMARY KEY, fcode VARCHAR(5) NOT NULL DEFAULT '', "
                                       "compdb VARCHAR(64) NOT NULL DEFAULT '', compcode VARCHAR(20) NOT NULL DEFAULT '');"
                                       "INSERT INTO mixrpt VALUES (1, 'F1', '%1', ''), (2, 'F2', '%2', ''), (3, 'F3', '%3', '')")
                            .arg(kDbs[0], kDbs[1], kDbs[2])) > 0;
}

// What the screen does: the firm list as it loads, checked again before the run, then the run.
bool cells(xmlobj& rep)
{
    FirmList loaded, firms;
    QString why;
    if (!loaded.load(Connection::get(ctx().softcon), &why) || !firms.check(conn(), loaded.firms(), &why)) return false;
    QVector<StatementAgent> agents;
    for (int i = 1; i <= kTaken; ++i) {
        StatementAgent a;
        a.id = i;
        a.name = QStringLiteral("AGENT ") + QString::number(i).rightJustified(2, u'0');
        a.city = QStringLiteral("SURAT");
        agents.append(a);
    }
    rep.autofitcols = true;
    return agentDispatchReport(rep, agents, &firms, QDate(2024, 4, 1), QDate(2025, 3, 31)) == AnalysisOutcome::Done;
}

// The statements the screen and the run send, captured from a first run and replayed.
void BM_Type8Cells(benchmark::State& state)
{
    g_cells = zavbench::besideReplay(state, conn(), zavbench::drawing(cells, &g_cellCount));
}

const zavbench::ReportMaker freshReport = zavbench::copiesOf(cells);

void BM_Type8Workbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, freshReport); }
void BM_Type8Fit(benchmark::State& state) { g_fit = zavbench::fitTime(state, freshReport); }

BENCHMARK(BM_Type8Cells)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_Type8Workbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Type8Fit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_agentdispatch", prepare, [] {
        zavbench::printFigures(QStringLiteral("agent dispatch report over 3 firms of %1 lines, %2 agents taken (%3 cells)")
                                   .arg(QString::number(kLines), QString::number(kTaken), QString::number(g_cellCount)),
                               g_cells, QStringLiteral("its statements (firm list, checks, union) bare on the same connection"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
    });
}
