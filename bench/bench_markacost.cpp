// The job-work average cost's reads for 500 expense accounts over 300,000 ledger rows (and
// 20,000 sales lines of the book in 10 packings): timed beside the same server work as bare SQL
// in the mariadb client (the line read with its products and packings, the account list and the
// grouped ledger read the run sent); and its workbook beside the same cells written as plain
// CSV (the column fitting timed apart).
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

const QString kDb = QStringLiteral("zavbench_markacost");
constexpr int kAccounts = 500, kLedger = 300000, kLines = 20000;
double g_reads = 0, g_bare = 0, g_workbook = 0, g_csv = 0, g_fit = 0;
size_t g_cellCount = 0;
int g_statements = 0;
QString g_script;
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

anamarkatrdsal& screen()
{
    if (!g_screenObj) {
        g_screenObj = std::make_unique<anamarkatrdsal>();
        g_screenObj->books()->setSeleval(1);
        g_screenObj->fromBox()->setValue(QDate(2024, 4, 1));
        g_screenObj->toBox()->setValue(QDate(2025, 3, 31));
        ctx().cdate1 = QStringLiteral("20240401");
        ctx().cdate2 = QStringLiteral("20250331");
        ctx().frmto = QStringLiteral("From:01/04/2024 To:31/03/2025");
    }
    return *g_screenObj;
}

bool readOnce(anamarkatrdsal::Costing* c) { return screen().read(c) && c->found && c->accounts.size() == kAccounts; }

void BM_Reads(benchmark::State& state)
{
    bool ok = true;
    (void)screen();
    g_reads = zavbench::meanNs(state, [&] {
        anamarkatrdsal::Costing c;
        ok = readOnce(&c) && ok;
    });
    if (!ok) state.SkipWithError("the reads failed");
}

void BM_BareStatements(benchmark::State& state)
{
    if (g_script.isEmpty()) {
        (void)screen();
        g_script = zavbench::loggedStatements(conn(), [&] {
            anamarkatrdsal::Costing c;
            (void)readOnce(&c);
        }, &g_statements);
    }
    g_bare = zavbench::clientTime(state, g_script, kDb);
}

bool drawOnce(xmlobj& rep)
{
    anamarkatrdsal::Costing c;
    if (!readOnce(&c)) return false;
    screen().write(c, rep);
    g_cellCount = rep.cell.size();
    return true;
}
const zavbench::ReportMaker g_copies = zavbench::copiesOf(drawOnce);
void BM_Workbook(benchmark::State& state) { g_workbook = zavbench::workbookTime(state, g_copies); }
void BM_Fit(benchmark::State& state) { g_fit = zavbench::fitTime(state, g_copies); }
void BM_Csv(benchmark::State& state) { g_csv = zavbench::csvTime(state, g_copies); }

BENCHMARK(BM_Reads)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_BareStatements)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_Workbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Fit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_Csv)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    const int rc = zavbench::run(argc, argv, "bench_markacost", prepare, [] {
        if (g_bare > 0)
            std::printf("average cost reads, %d expense accounts over %d ledger rows and %d sales lines (%d statements): %.1f ms, "
                        "the bare statements %.1f ms, ratio %.2f (target 1.3)\n",
                        kAccounts, kLedger, kLines, g_statements, g_reads / 1e6, g_bare / 1e6, g_reads / g_bare);
        zavbench::printWorkbookRatio(g_workbook, g_csv, g_fit);
        std::printf("(%zu cells)\n", g_cellCount);
        g_screenObj.reset();
    });
    return rc;
}
