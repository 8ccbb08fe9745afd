// The agent/party/quality analysis (type 5 of the Agent Wise Sales Analysis) over 100,000 sales
// lines of 20 agents: the report's cells beside its one grouped read as bare SQL on the same
// connection, and its workbook beside the same cells written as plain CSV (the column fitting
// timed apart), each pair in turns.
#include "agentanalyses.h"
#include "benchsupport.h"
#include "reportbench.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "tablebuild.h"
#include "xmlobj.h"
#include "xmlwriter.h"
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const QString kDb = QStringLiteral("zavbench_agentanalyses");
constexpr int kLines = 100000;
constexpr int kAgents = 20;
zavbench::Figures g_cells, g_workbook;
double g_fit = 0;
size_t g_cellCount = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

StatementInputs inputs()
{
    StatementInputs in;
    in.from = QDate(2024, 4, 1);
    in.to = QDate(2025, 3, 31);
    for (int id = 1; id <= kAgents; ++id) {
        StatementAgent a;
        a.id = id;
        a.name = QStringLiteral("AGENT %1").arg(id, 2, 10, QChar(u'0'));
        a.marked = true;
        in.agents.append(a);
    }
    return in;
}

bool prepare()
{
    if (!zavbench::openCompany(kDb, {"tslsl", "mas", "mprd", "magt", "mbook"})) return false;
    ctx().compname = QStringLiteral("DEEPAK SILK MILLS");
    // 300 parties among 20 agents, each buying every one of 40 qualities in two cuts (24,000
    // report rows); bale numbers shared by a few lines, some with a letter after the number.
    return conn()->exec(QStringLiteral(
               "INSERT INTO mbook (id, name, type, book, notpost) VALUES (1, 'SALES', 'S', 'SLI', 0);"
               "INSERT INTO magt (id, name, city) SELECT seq, CONCAT('AGENT ', LPAD(seq, 2, '0')), 'SURAT' FROM seq_1_to_%2;"
               "INSERT INTO mas (id, name, city, id_magt) SELECT seq, CONCAT('PARTY ', LPAD(seq, 3, '0')), 'SURAT', seq MOD %2 + 1 FROM seq_1_to_300;"
               "INSERT INTO mprd (id, name, cut) SELECT seq, CONCAT('QUALITY ', LPAD(seq, 2, '0')), 12.5 FROM seq_1_to_40;"
               "INSERT INTO tslsl (date, id_mas, id_magt, id_mprd, cut, bn, baleno, pcs, meter, amt, adl) "
               "SELECT '20240510', seq MOD 300 + 1, seq MOD %2 + 1, (seq DIV 300) MOD 40 + 1, 5 + (seq DIV 12000) MOD 2, seq DIV 4, "
               "CONCAT(seq DIV 3, IF(seq MOD 5 = 0, 'A', '')), 2, 110.5, 5525.25, 12.5 FROM seq_0_to_%1")
                            .arg(QString::number(kLines - 1), QString::number(kAgents))) > 0;
}

bool cells(xmlobj& rep)
{
    rep.autofitcols = true;
    return agentAnalysis(5, rep, inputs(), [](xmlobj&) { return true; }) == AnalysisOutcome::Done;
}

void BM_Type5Cells(benchmark::State& state)
{
    const StatementInputs in = inputs();
    // The sales-book check and the grouped read, as the report sends them.
    const QStringList read{QStringLiteral("SELECT id FROM mbook WHERE book LIKE 'SLI%' AND IFNULL(notpost, 0) = 0 ORDER BY id"),
                           qualityRowsSql(in, in.agents, false)};
    g_cells = zavbench::besideStatements(
        state, conn(),
        zavbench::drawing(cells, &g_cellCount),
        read);
}

// The report's cells, made once; each run below writes a copy of them.
const zavbench::ReportMaker freshReport = zavbench::copiesOf(cells);

void BM_Type5Workbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, freshReport); }

void BM_Type5Fit(benchmark::State& state) { g_fit = zavbench::fitTime(state, freshReport); }

BENCHMARK(BM_Type5Cells)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_Type5Workbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Type5Fit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_agentanalyses", prepare, [] {
        zavbench::printFigures(QStringLiteral("agent/party/quality analysis over %1 lines of %2 agents (%3 cells)")
                                   .arg(QString::number(kLines), QString::number(kAgents), QString::number(g_cellCount)),
                               g_cells, QStringLiteral("its grouped read bare on the same connection"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
    });
}
