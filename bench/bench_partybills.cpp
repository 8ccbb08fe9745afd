// The party-product-bill wise list (type 2 of the Party Wise Sales Analysis) over 100,000 sales
// lines of 20,000 bills, each bill with a line sundry and a bill sundry: the line statement and
// the one grouped sundry read, beside the same two statements as bare SQL on the same connection;
// and its workbook beside the same cells written as plain CSV; each pair in turns.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "reportbench.h"
#include "rptsalespartywise.h"
#include "storedfunctions.h"
#include "tablebuild.h"
#include "xmlobj.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QString kDb = QStringLiteral("zavbench_partybills");
constexpr int kLines = 100000;
constexpr int kBills = 20000;
constexpr int kParties = 15;
zavbench::Figures g_cells, g_workbook;
double g_fit = 0;
size_t g_cellCount = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

BillWiseRun runOf()
{
    BillWiseRun run;
    run.from = QDate(2024, 4, 1);
    run.to = QDate(2025, 3, 31);
    // The ids 1 to 15 and the zero-padded names repeat what prepare puts in mas, where LPAD makes
    // the same PARTY 01 to PARTY 15.
    for (int i = 1; i <= kParties; ++i) run.parties.append({i, QStringLiteral("PARTY %1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("SURAT"), {}, {}});
    run.columns = {2, false, false, false};
    return run;
}

bool prepare()
{
    if (!zavbench::openCompany(kDb, {"tslsl", "tslsh", "mas", "mprd", "mpack", "mtpt", "mstamp", "mbillsnd", "tslslcalc", "tslshcalc"
                                     })) return false;
    if (!installFunctions(valueFunctions())) return false;
    // Five lines a bill, bills spread over the parties and the year's days.
    return conn()->exec(QStringLiteral(
               "INSERT INTO mas (id, name, city) SELECT seq, CONCAT('PARTY ', LPAD(seq, 2, '0')), 'SURAT' FROM seq_1_to_%3;"
               "INSERT INTO mprd (id, name, cut) SELECT seq, CONCAT('QUALITY ', LPAD(seq, 2, '0')), 5.5 FROM seq_1_to_40;"
               "INSERT INTO mpack (id, name) VALUES (1, 'BALE'); INSERT INTO mtpt (id, name) VALUES (1, 'FAST');"
               "INSERT INTO mbillsnd (id, heading, method, sortorder) VALUES (1, 'Freight', 1, 1), (2, 'Discount', 2, 1);"
               "INSERT INTO tslsh (uid, bn, date, id_mas, id_mtpt, netamt, fret, onamt, remark) SELECT seq, seq, "
               "DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq MOD 360 DAY), '%Y%m%d'), seq MOD %3 + 1, 1, 10000, 150, 250, 'R' "
               "FROM seq_1_to_%2;"
               "INSERT INTO tslsl (euid, uid, date, id_mas, id_mprd, id_mpack, baleno, price, pcs, cut, meter, amt) "
               "SELECT l.seq, h.uid, h.date, h.id_mas, l.seq MOD 40 + 1, 1, CONCAT('B', l.seq DIV 2), 50, 2, 5.5, 110, 5500 "
               "FROM seq_1_to_%1 l JOIN tslsh h ON h.uid = (l.seq - 1) DIV 5 + 1;"
               "INSERT INTO tslslcalc (uid, euid, id_mbillsnd, bvalue, ctype, sndamt) SELECT (seq - 1) DIV 5 + 1, seq, 1, 2, '3', 30 "
               "FROM seq_1_to_%1;"
               "INSERT INTO tslshcalc (uid, id_mbillsnd, bvalue, ctype, sndamt) SELECT seq, 2, 5, '1', 250 FROM seq_1_to_%2")
                            .arg(QString::number(kLines), QString::number(kBills), QString::number(kParties))) > 0;
}

bool cells(xmlobj& rep)
{
    rep.autofitcols = true;
    // An outcome other than Done becomes false, which tells the helpers that the run did not
    // complete.
    return billWiseReport(rep, runOf()) == AnalysisOutcome::Done;
}

void BM_Type2Cells(benchmark::State& state)
{
    // The address of g_cellCount goes in so that main can name the number of cells beside the
    // times; it stays 0 if this benchmark does not run.
    g_cells = zavbench::besideReplay(state, conn(), zavbench::drawing(cells, &g_cellCount));
}

// Built during static initialisation, before prepare has opened a database, so cells must not run
// at this point; the function is only handed over.
const zavbench::ReportMaker freshReport = zavbench::copiesOf(cells);

void BM_Type2Workbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, freshReport); }
void BM_Type2Fit(benchmark::State& state) { g_fit = zavbench::fitTime(state, freshReport); }

// The count is fixed at three here, while the two below run until their minimum time is met. Real
// time is used because waiting on the database server would not show in this process's CPU time.
BENCHMARK(BM_Type2Cells)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Type2Workbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Type2Fit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_partybills", prepare, [] {
        zavbench::printFigures(QStringLiteral("party-product-bill list (type 2) of %1 lines, %2 bills with sundries, %3 parties (%4 cells)")
                                   .arg(QString::number(kLines), QString::number(kBills), QString::number(kParties),
                                        QString::number(g_cellCount)),
                               g_cells, QStringLiteral("the same line statement and sundry read on the same connection"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
    });
}
