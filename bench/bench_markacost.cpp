// The job-work average cost's reads for 500 expense accounts over 300,000 ledger rows (and
// 20,000 sales lines of the book in 10 packings): timed beside the same server work as bare SQL on
// the same connection (the line read with its products and packings, the account list and the
// grouped ledger read the run sent); and its workbook beside the same cells written as plain
// CSV (the column fitting timed apart); each pair in turns.
#include "anamchrgsum.h"
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "msg.h"
#include "registry.h"
#include "reportbench.h"
#include "tablebuild.h"
#include "txt.h"
#include "xmlobj.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Fills a database with accounts, ledger rows and sales lines, then drives one anamarkatrdsal
// screen over it. BM_Reads times the screen's read alone, while the workbook and fitting
// benchmarks start from a report that drawOnce reads and writes into cells. The figures wait in
// file-level variables until the closing step in main prints them. The screen works on the company
// connection and period in ctx(), so prepare must run before screen() is first called.
const QString kDb = QStringLiteral("zavbench_markacost");
constexpr int kAccounts = 500, kLedger = 300000, kLines = 20000;
zavbench::Figures g_reads, g_workbook;
double g_fit = 0;
size_t g_cellCount = 0;
std::unique_ptr<anamarkatrdsal> g_screenObj;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    ctx().compcn = zavbench::openDatabase(kDb, true);
    if (ctx().compcn < 0) return false;
    ctx().compname = QStringLiteral("RAJ PROCESSORS");
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    for (const char* t : {"tslsl", "mas", "msch", "mbook", "mprd", "mpack", "zlgr"})
        if (createTable(QString::fromLatin1(t)) < 0 || createIndex(QString::fromLatin1(t)) < 0) return false;
    // 500 expense accounts in two schedules among 500 parties; the ledger spread over all of them.
    return conn()->exec(QStringLiteral(
               "INSERT INTO mbook (id, book, type, name) VALUES (1, 'SAL', 'S', 'JOB SALES');"
               "INSERT INTO msch (id, name, type) VALUES (1, 'MFG EXPENSES', 'D'), (2, 'TRADING', 'C'), (3, 'DEBTORS', 'A');"
               "INSERT INTO mas (id, name, city, id_msch) SELECT seq, CONCAT('ACCOUNT ', LPAD(seq, 4, '0')), 'SURAT', "
               "IF(seq <= %1, seq MOD 2 + 1, 3) FROM seq_1_to_%2;"
               "INSERT INTO mprd (id, name) SELECT seq, CONCAT('QUALITY ', LPAD(seq, 3, '0')) FROM seq_1_to_50;"
               "INSERT INTO mpack (id, name) SELECT seq, CONCAT('PROCESS ', LPAD(seq, 2, '0')) FROM seq_1_to_10;"
               "INSERT INTO zlgr (id_mas, date, vn, entidx, uid, id_mbook, amt) SELECT seq MOD %3 + 1, "
               "DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq MOD 360 DAY), '%Y%m%d'), seq, 1, seq, 1, IF(seq MOD 7 = 0, 125.5, -250.25) "
               "FROM seq_1_to_%4;"
               "INSERT INTO tslsl (uid, euid, id_mbook, id_mbrnch, date, bn, id_mas, id_mprd, id_mpack, pcs, price, amt) "
               "SELECT (seq + 1) DIV 2, seq, 1, 1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq MOD 360 DAY), '%Y%m%d'), seq DIV 2, "
               "seq MOD 100 + %1 + 1, seq MOD 50 + 1, seq MOD 10 + 1, 2, 15.5, 31 FROM seq_1_to_%5")
                            .arg(QString::number(kAccounts), QString::number(kAccounts + 500), QString::number(kAccounts + 500),
                                 QString::number(kLedger), QString::number(kLines))) > 0;
}

// Built at the first call and shared by all three benchmarks, so a change made to its boxes would
// carry over to the later ones.
anamarkatrdsal& screen()
{
    if (!g_screenObj) {
        g_screenObj = std::make_unique<anamarkatrdsal>();
        // 1 is the id of the book that prepare inserts.
        g_screenObj->books()->setSeleval(1);
        g_screenObj->fromBox()->setValue(QDate(2024, 4, 1));
        g_screenObj->toBox()->setValue(QDate(2025, 3, 31));
        // The same period as in the two date boxes, here as text; change them together, with the
        // label below.
        ctx().cdate1 = QStringLiteral("20240401");
        ctx().cdate2 = QStringLiteral("20250331");
        ctx().frmto = QStringLiteral("From:01/04/2024 To:31/03/2025");
    }
    return *g_screenObj;
}

// Requiring exactly kAccounts entries makes a read fail if it misses an expense account or lets in
// one of the 500 parties.
bool readOnce(anamarkatrdsal::Costing* c) { return screen().read(c) && c->found && c->accounts.size() == kAccounts; }

void BM_Reads(benchmark::State& state)
{
    (void)screen();
    // The screen was built just above, so its construction stays out of the timed step. Each pass
    // reads into a new Costing and carries nothing over from the last.
    g_reads = zavbench::besideReplay(state, conn(), [] {
        anamarkatrdsal::Costing c;
        return readOnce(&c);
    });
}

bool drawOnce(xmlobj& rep)
{
    anamarkatrdsal::Costing c;
    if (!readOnce(&c)) return false;
    screen().write(c, rep);
    // Counted only when a report is drawn; a run filtered to BM_Reads leaves it at 0.
    g_cellCount = rep.cell.size();
    return true;
}
// This initializer runs before main, when no database is open, so drawOnce is handed over as a
// function and not called here.
const zavbench::ReportMaker g_copies = zavbench::copiesOf(drawOnce);
void BM_Workbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, g_copies); }
void BM_Fit(benchmark::State& state) { g_fit = zavbench::fitTime(state, g_copies); }

// With a minimum time the library may call the function several times with more iterations; each
// call overwrites the figures, so the last one is printed.
BENCHMARK(BM_Reads)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_Workbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Fit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    const int rc = zavbench::run(argc, argv, "bench_markacost", prepare, [] {
        zavbench::printFigures(QStringLiteral("average cost reads, %1 expense accounts over %2 ledger rows and %3 sales lines")
                                   .arg(QString::number(kAccounts), QString::number(kLedger), QString::number(kLines)),
                               g_reads, QStringLiteral("the bare statements"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
        std::printf("(%zu cells)\n", g_cellCount);
        // Destroyed here, while quiet still exists; left to static destruction, the screen would
        // outlive it.
        g_screenObj.reset();
    });
    return rc;
}
