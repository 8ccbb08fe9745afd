// The style-8 bill-by-receipt commission statement for 20 agents over a year of 100,000 bills
// and 300,000 bill-wise rows: the statement's cells beside the reads it sends (as the connection
// sent them: bills, returns, bill-wise rows, journal lines, account names and the bills'
// discounts) replayed bare on the same connection, and its workbook beside the same cells written
// as plain CSV (the column fitting timed apart); each pair in turns.
#include "agentstatement.h"
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "receiptcommission.h"
#include "msg.h"
#include "registry.h"
#include "reportbench.h"
#include "tablebuild.h"
#include "xmlobj.h"
#include <benchmark/benchmark.h>

namespace {

const QString kDb = QStringLiteral("zavbench_receiptcommission");
constexpr int kBills = 100000;
// Used for the agents in the inputs and, in the fixture, for the agent rows and for dealing
// parties out to agents, so the ids 1 to 20 match on both sides.
constexpr int kAgents = 20;
zavbench::Figures g_cells, g_workbook;
// Stays 0 until the fit benchmark has run; it is printed together with g_workbook.
double g_fit = 0;
size_t g_cellCount = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

// Builds the inputs in code where a user would have picked them: all 20 agents marked, over one
// full year. The opening bills in the fixture are dated 31 March 2024, the day before this range
// starts.
StatementInputs inputs()
{
    StatementInputs in;
    in.from = QDate(2024, 4, 1);
    in.to = QDate(2025, 3, 31);
    in.printPart = true;
    for (int id = 1; id <= kAgents; ++id) {
        StatementAgent a;
        a.id = id;
        // Pads the number to two digits, so id 1 becomes "AGENT 01", the same text the fixture
        // builds with LPAD for the agent table.
        a.name = QStringLiteral("AGENT %1").arg(id, 2, 10, QChar(u'0'));
        a.city = QStringLiteral("SURAT");
        a.trdisc = Decimal(5);
        a.comm = Decimal(2);
        a.marked = true;
        in.agents.append(a);
    }
    return in;
}

// Bill n goes to party n MOD 2000 + 1, and its agent is worked out from the party by the formula
// the party table uses: bill 1 has party 2 and agent 3 in both places. A settled bill nets to
// zero: bill 1,007 is 1,050 + 30 = 1,080, posted as -1,080, then 680 and 400. Bills up to 1,000
// keep just their debit row and stay open.
bool prepare()
{
    ctx().compcn = zavbench::openDatabase(kDb, true);
    if (ctx().compcn < 0) return false;
    ctx().compname = QStringLiteral("DEEPAK SILK MILLS");
    // tslsl and tpurh are created and indexed as well, though the fixture puts no rows in them.
    for (const char* t : {"tslsh", "tslsl", "olgr", "tjll", "mas", "magt", "mbook", "msch", "twslh", "tpurh", "tslshcalc", "mbillsnd"})
        if (createTable(QString::fromLatin1(t)) < 0 || createIndex(QString::fromLatin1(t)) < 0) return false;
    // The ids 5001 and 5002 have to match the two extra account rows in the fixture, its journal
    // lines and the account on the adjusted receipts. They lie above the 2,000 party ids, so they
    // cannot clash with a party. In the fixture itself, the credit notes are built from bill-wise
    // rows of book 2 and look up the party's agent, so they must come after both of those inserts.
    setSetting(QStringLiteral("cddisc"), SettingValue::account(5001));
    setSetting(QStringLiteral("cdintr"), SettingValue::account(5002));
    // 2,000 parties of 20 agents; every bill taxed and posted with its debit row, 99,000 of them
    // settled in two parts (every tenth by a journal, half of those with a discount line, every
    // seventh receipt with an adjustment remark), 1,000 opening bills, 2,000 credit notes against
    // bills; every fifth bill with a discount given in the bill.
    return conn()->exec(QStringLiteral(
               "INSERT INTO mbook (id, name, type, book, notpost) VALUES (1, 'SALES', 'S', 'SLI', 0), (2, 'RETURNS', 'S', 'SCR', 0), "
               "(3, 'JOURNAL', 'J', 'JRN', 0), (4, 'BANK', 'B', 'BNK', 0);"
               "INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1);"
               "INSERT INTO magt (id, name, city) SELECT seq, CONCAT('AGENT ', LPAD(seq, 2, '0')), 'SURAT' FROM seq_1_to_%2;"
               "INSERT INTO mas (id, name, city, id_magt, id_msch, lfno) SELECT seq, CONCAT('PARTY ', LPAD(seq, 4, '0')), 'SURAT', seq MOD %2 + 1, 1, "
               "CONCAT('F', seq) FROM seq_1_to_2000;"
               "INSERT INTO mas (id, name) VALUES (5001, 'DISCOUNT A/C'), (5002, 'INTEREST A/C');"
               "INSERT INTO tslsh (uid, id_mbook, id_mas, id_magt, bn, date, amt, lstamt, netamt) SELECT seq, 1, seq MOD 2000 + 1, "
               "(seq MOD 2000 + 1) MOD %2 + 1, seq, DATE_FORMAT('20240401' + INTERVAL seq MOD 360 DAY, '%Y%m%d'), 1000 + seq MOD 977, 50, "
               "1050 + seq MOD 977 FROM seq_1_to_%1;"
               "INSERT INTO mbillsnd (id, heading, trantype, linkmasdisc) VALUES (1, 'TRADE DISC', 1, 1), (2, 'FREIGHT', 2, 0);"
               "INSERT INTO tslshcalc (uid, id_mbillsnd, bvalue) SELECT uid, IF(uid MOD 10 = 0, 2, 1), uid MOD 8 FROM tslsh WHERE uid MOD 5 = 0;"
               "INSERT INTO olgr (id_mas, bn, bndt, date, amt, id_mbook, uid, idxkey) SELECT id_mas, bn, date, date, -netamt, 1, uid, date FROM tslsh;"
               "INSERT INTO olgr (id_mas, bn, bndt, date, amt, id_mbook, uid, idxkey) SELECT id_mas, bn, date, "
               "DATE_FORMAT(date + INTERVAL uid MOD 45 DAY, '%Y%m%d'), netamt - 400, IF(uid MOD 10 = 0, 3, 4), IF(uid MOD 10 = 0, uid + 1000000, 9), "
               "DATE_FORMAT(date + INTERVAL uid MOD 45 DAY, '%Y%m%d') FROM tslsh WHERE uid > 1000;"
               "UPDATE olgr SET adjamta = 25, id_mas_adja = 5001, adjrema = 'RATE DIFF' WHERE id_mbook = 4 AND amt > 400 AND bn MOD 7 = 0;"
               "INSERT INTO olgr (id_mas, bn, bndt, date, amt, id_mbook, uid, idxkey) SELECT id_mas, bn, date, "
               "DATE_FORMAT(date + INTERVAL uid MOD 60 DAY, '%Y%m%d'), 400, IF(uid MOD 50 = 0, 2, 4), IF(uid MOD 50 = 0, uid, 9), "
               "DATE_FORMAT(date + INTERVAL uid MOD 60 DAY, '%Y%m%d') FROM tslsh WHERE uid > 1000;"
               "INSERT INTO twslh (uid, id_mbook, id_mas, id_magt, bn, date, amt, lstamt, roamt, netamt) SELECT uid, 2, id_mas, "
               "(SELECT id_magt FROM mas WHERE id = olgr.id_mas), CONCAT('CN', uid), date, 400, 0, 0, 400 FROM olgr WHERE id_mbook = 2;"
               "INSERT INTO olgr (id_mas, bn, bndt, date, amt, id_mbook, uid, idxkey) SELECT seq MOD 2000 + 1, CONCAT('OP', seq), '20240331', "
               "'20240331', -500, 999999999, 999999999, '20240331' FROM seq_1_to_1000;"
               "INSERT INTO tjll (uid, euid, id_mbook, id_mas, amt) SELECT uid DIV 20, uid + 1000000, 3, id_mas, netamt FROM tslsh "
               "WHERE uid MOD 10 = 0 AND uid > 1000;"
               "INSERT INTO tjll (uid, euid, id_mbook, id_mas, amt) SELECT seq, 3000000 + seq, 3, IF(seq MOD 2 = 0, 5001, 5002), 10 "
               "FROM seq_51_to_%3")
                            .arg(QString::number(kBills), QString::number(kAgents), QString::number(kBills / 20))) > 0;
}

// Draws the whole statement into the report handed in and counts any outcome other than Done as a
// failure. Both the cells benchmark and the workbook benchmarks are built on it, so they deal with
// the same cells.
bool cells(xmlobj& rep)
{
    StatementHost host;
    // Stands in for showing the report: it does nothing and answers true, which leaves display out
    // of the timing.
    host.show = [](xmlobj&) { return true; };
    return runStatement(rep, inputs(), receiptCommissionStatement(), host) == StatementOutcome::Done;
}

void BM_Style8Cells(benchmark::State& state)
{
    // No statement list is passed in here; the replayed reads are those the connection sent for
    // the drawing. The cell count comes back through the pointer and is used in the printed
    // heading.
    g_cells = zavbench::besideReplay(state, conn(), zavbench::drawing(cells, &g_cellCount));
}

// This object is set up before main starts, when no database is open yet, so cells can run only
// later, once a benchmark asks for a report.
const zavbench::ReportMaker freshReport = zavbench::copiesOf(cells);

void BM_Style8Workbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, freshReport); }
// Timed by itself so the column fitting can be set against the workbook time when the ratio is
// printed.
void BM_Style8Fit(benchmark::State& state) { g_fit = zavbench::fitTime(state, freshReport); }

BENCHMARK(BM_Style8Cells)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Style8Workbook)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
// Runs for a minimum time rather than a fixed three iterations like the two above, so the library
// picks the count.
BENCHMARK(BM_Style8Fit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Installed before run so that it is in place for prepare and the benchmarks, and kept in main
    // so that it outlives them.
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_receiptcommission", prepare, [] {
        zavbench::printFigures(QStringLiteral("bill-by-receipt commission statement (style 8) of %1 agents over %2 bills (%3 cells)")
                                   .arg(QString::number(kAgents), QString::number(kBills), QString::number(g_cellCount)),
                               g_cells, QStringLiteral("its reads bare on the same connection"));
        // Needs the results of two benchmarks, the workbook figures and the separate fitting time.
        zavbench::printWorkbookRatio(g_workbook, g_fit);
    });
}
