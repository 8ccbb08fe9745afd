// The party-product statement (type 1 of the Party Wise Sales Analysis) with "Mix Firm" over
// three company-years of 50,000 sales lines each: the firm list read and checked as the screen
// loads it, then the run (the databases checked again and the one union over the firms), beside
// the same statements as bare SQL on the same connection; and its workbook beside the same cells
// written as plain CSV (the column fitting timed apart); each pair in turns.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "firmlist.h"
#include "msg.h"
#include "reportbench.h"
#include "rptsalespartywise.h"
#include "tablebuild.h"
#include "xmlobj.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QString kDbs[] = {QStringLiteral("zavbench_partywise_f1"), QStringLiteral("zavbench_partywise_f2"),
                        QStringLiteral("zavbench_partywise_f3")};
constexpr int kLines = 50000;
constexpr int kParties = 15;
zavbench::Figures g_cells, g_workbook;
double g_fit = 0;
size_t g_cellCount = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

PartyProductRun runOf(const FirmList& firms)
{
    PartyProductRun run;
    run.from = QDate(2024, 4, 1);
    run.to = QDate(2025, 3, 31);
    for (int i = 1; i <= kParties; ++i) run.parties.append({i, QStringLiteral("PARTY %1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("SURAT"), {}, {}});
    run.firms = &firms;
    return run;
}

bool prepare()
{
    // Each firm: 15 parties buying 40 qualities in two cuts; its own ids (shifted by firm).
    for (int f = 2; f >= 0; --f) {
        ctx().compcn = zavbench::openDatabase(kDbs[f], true);
        if (ctx().compcn < 0) return false;
        for (const char* t : {"tslsl", "mas", "mprd"})
            if (createTable(QString::fromLatin1(t)) < 0 || createIndex(QString::fromLatin1(t)) < 0) return false;
        const QString shift = QString::number(f * 100);
        if (conn()->exec(QStringLiteral(
                             "INSERT INTO mas (id, name, city) SELECT seq + %2, CONCAT('PARTY ', LPAD(seq, 2, '0')), 'SURAT' FROM seq_1_to_%3;"
                             "INSERT INTO mprd (id, name, cut) SELECT seq + %2, CONCAT('QUALITY ', LPAD((seq - 1) DIV 2 + 1, 2, '0')), "
                             "5 + seq MOD 2 FROM seq_1_to_80;"
                             "INSERT INTO tslsl (date, id_mas, id_mprd, pcs, meter, amt, adl, price) "
                             "SELECT '20240510', seq MOD %3 + 1 + %2, (seq DIV %3) MOD 80 + 1 + %2, 2, 110.5, 5525.25, 12.5, 50 + seq MOD 7 "
                             "FROM seq_0_to_%1")
                             .arg(QString::number(kLines - 1), shift, QString::number(kParties))) <= 0)
            return false;
        if (f > 0) Connection::close(ctx().compcn);
    }
    // The firm list in the first firm's database, read over the same connection.
    ctx().compname = QStringLiteral("DEEPAK SILK MILLS");
    ctx().softcon = ctx().compcn;
    return conn()->exec(QStringLiteral("CREATE TABLE mixrpt (id INT UNSIGNED NOT NULL PRIMARY KEY, fcode VARCHAR(5) NOT NULL DEFAULT '', "
                                       "compdb VARCHAR(64) NOT NULL DEFAULT '', compcode VARCHAR(20) NOT NULL DEFAULT '');"
                                       "INSERT INTO mixrpt VALUES (1, 'F1', '%1', ''), (2, 'F2', '%2', ''), (3, 'F3', '%3', '')")
                            .arg(kDbs[0], kDbs[1], kDbs[2])) > 0;
}

// What the screen does: the firm list as it loads, then the run into the report.
bool cells(xmlobj& rep)
{
    FirmList firms;
    QString why;
    if (!firms.load(Connection::get(ctx().softcon), &why)) return false;
    rep.autofitcols = true;
    return partyProductReport(rep, runOf(firms)) == AnalysisOutcome::Done;
}

// The screen's side in turns with the statements it and the run sent: the firm list, its check,
// the check again and the union.
void BM_Type1Cells(benchmark::State& state)
{
    g_cells = zavbench::besideReplay(state, conn(), zavbench::drawing(cells, &g_cellCount));
}

const zavbench::ReportMaker freshReport = zavbench::copiesOf(cells);

void BM_Type1Workbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, freshReport); }
void BM_Type1Fit(benchmark::State& state) { g_fit = zavbench::fitTime(state, freshReport); }

BENCHMARK(BM_Type1Cells)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Type1Workbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Type1Fit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_partywise", prepare, [] {
        zavbench::printFigures(QStringLiteral("party-product statement over 3 firms of %1 lines, %2 parties (%3 cells)")
                                   .arg(QString::number(kLines), QString::number(kParties), QString::number(g_cellCount)),
                               g_cells, QStringLiteral("the same firm list, checks and union on the same connection"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
    });
}
