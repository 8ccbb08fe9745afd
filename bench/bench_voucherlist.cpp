// The sales voucher list stepping through a book of 50,000 invoices of 5 lines (First, 100 times
// Next, Last, each voucher shown whole), and the voucher search matching "12" anywhere in the
// numbers of 100,000 invoices; each beside the same statements bare on the same connection, in
// turns. The list's statements are those its connection sent in one pass.
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "handover.h"
#include "invsearch.h"
#include "invshow.h"
#include "msg.h"
#include "resultset.h"
#include "stepping.h"
#include "storedfunctions.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const char* kDb = "zavbench_voucherlist";
// AnySearch runs kSearches searches in each timed turn and later divides its figures by that
// number.
constexpr int kStepped = 50000, kSearched = 100000, kNexts = 100, kSearches = 10;
// Each benchmark fills its own figures and main's summary reads them after the run. Figures left
// at zero are printed as "not timed".
zavbench::Figures g_list, g_search;
int g_found = 0;
msg::Responder g_quiet;

Connection* conn() { return Connection::get(ctx().compcn); }
// Only a positive result counts as success, so a statement returning zero also ends the chain in
// prepare().
bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb))) return false;
    // The responder stays installed after prepare() returns, so it lives at namespace scope to
    // outlast the benchmarks.
    msg::setResponder(&g_quiet);
    func();
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    ctx().busstype = 1;
    // %1 is the number of rows to generate. The largest count here, 250,000 voucher lines, stays
    // below the million recursions openCompany allows the session.
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    // Book 1 is stepped, book 2 searched; invoices of a book run through the year, about 140 a day.
    const QString day = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL (n - 1) * 360 DIV %1 DAY), '%Y%m%d')");
    // Row 139 gives 138 * 360 DIV 50000 = 0, still 1 April; row 140 gives 1, the next day. The
    // last row gives 359, 26 March 2025, so the dates stay inside the financial year set above.
    const QString steppedDays = day.arg(kStepped);
    return exec(QStringLiteral("INSERT INTO mbook (id, book, name, type, bktype) VALUES (1, 'SLI', 'SALES BOOK', 'S', 1), "
                               "(2, 'SLI', 'SEARCHED BOOK', 'S', 1)"))
        && exec(QStringLiteral("INSERT INTO mas (id, name, city, add1, gstin) ") + seq.arg(100)
                + QStringLiteral("SELECT n, CONCAT('PARTY ', n), 'SURAT', CONCAT(n, ' RING ROAD'), '' FROM s"))
        && exec(QStringLiteral("INSERT INTO mprd (id, name) ") + seq.arg(50) + QStringLiteral("SELECT n, CONCAT('QUALITY ', n) FROM s"))
        && exec(QStringLiteral("INSERT INTO mstcat (id, name) VALUES (1, 'GST 5%'), (2, 'GST 12%')"))
        && exec(QStringLiteral("INSERT INTO tslsh (uid, id_mbook, id_mbrnch, id_mas, bn, `date`, netamt, lstamt, meter) ")
                + seq.arg(kStepped)
                + QStringLiteral("SELECT n, 1, 1, 1 + n % 100, n, %1, 10500, 500, 600 FROM s").arg(steppedDays))
        && exec(QStringLiteral("INSERT INTO tslsh (uid, id_mbook, id_mbrnch, id_mas, bn, `date`, netamt) ") + seq.arg(kSearched)
                + QStringLiteral("SELECT %1 + n, 2, 1, 1 + n % 100, n, %2, 1000 FROM s").arg(QString::number(kStepped), day.arg(kSearched)))
        && exec(QStringLiteral("INSERT INTO tslsl (uid, id_mbook, id_mprd, id_mstcat, baleno, pcs, meter, price, amt) ")
                + seq.arg(kStepped * 5)
                + QStringLiteral("SELECT 1 + (n - 1) DIV 5, 1, 1 + n % 50, 1 + n % 2, CONCAT('B', n), 2, 120, 16.5, 1980 FROM s"))
        && exec(QStringLiteral("INSERT INTO tslsh2 (uid, id_mstcat, tsale, lstamt) ") + seq.arg(kStepped)
                + QStringLiteral("SELECT n, 1 + n % 2, 10000, 500 FROM s"));
}

// One pass shows 102 vouchers. Starting from the first makes each pass cover the same ground
// wherever the last one ended, as the replayed statements require.
void stepThrough(invshow& list)
{
    list.getuid(QStringLiteral("FST"));
    list.showVoucher();
    for (int i = 0; i < kNexts; ++i) {
        list.getuid(QStringLiteral("NXT"));
        list.showVoucher();
    }
    list.getuid(QStringLiteral("LST"));
    list.showVoucher();
}

void ListStepping(benchmark::State& state)
{
    // Cleared first, so that nothing set by another benchmark carries over.
    handover() = HandOver();
    handover().bksub = QStringLiteral("SLI");
    handover().bkcode21 = QStringLiteral("1");
    handover().menuid1 = QStringLiteral("salinv");
    invshow list;
    // Loading comes before besideReplay begins its capture, so its statements are neither timed
    // nor replayed.
    list.Load();
    list.Init();
    g_list = zavbench::besideReplay(state, conn(), [&] {
        stepThrough(list);
        return true;
    });
}

void AnySearch(benchmark::State& state)
{
    handover() = HandOver();
    handover().bkSub21 = QStringLiteral("SLI");
    handover().bkcode21 = QStringLiteral("2");
    invsearch search;
    search.chooseOption(1);
    search.anyMatch()->setChecked(true);
    search.searchBox()->setText(QStringLiteral("12"));
    // This untimed search makes lastStatement() available for the baseline. On failure g_search
    // keeps its zeros.
    if (!search.search()) return state.SkipWithError("search refused");
    QStringList statements;
    // The baseline repeats the one SELECT as often as the timed side searches, so both turns do
    // equal work.
    for (int i = 0; i < kSearches; ++i) statements << search.lastStatement();
    zavbench::Figures f = zavbench::besideStatements(
        state, conn(),
        [&] {
            for (int i = 0; i < kSearches; ++i)
                if (!search.search()) return false;
            return true;
        },
        statements);
    // One search's figures.
    for (double* v : {&f.system, &f.baseline, &f.systemMedian, &f.baselineMedian}) *v /= kSearches;
    // besideStatements counted ten statements, but the figures now stand for a single search.
    f.statements = 1;
    g_search = f;
    if (ResultSet* r = local::find(QStringLiteral("tmpInvList"))) g_found = r->rowCount();
}

// Real time is used because the server works in another process, whose time this program's CPU
// clock would miss. The benchmark's own line covers both sides of a turn together; the summary
// separates them.
BENCHMARK(ListStepping)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(AnySearch)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // prepare runs once before the benchmarks and the summary after them, even when one stopped
    // with an error; the exit code is then 1.
    return zavbench::run(argc, argv, "bench_voucherlist", prepare, [] {
        zavbench::printFigures(QStringLiteral("voucher list: First, %1 x Next, Last shown whole").arg(kNexts), g_list,
                               QStringLiteral("its statements bare on the same connection"));
        zavbench::printFigures(QStringLiteral("\"Any\" search over %1 headers (%2 found)").arg(QString::number(kSearched), QString::number(g_found)),
                               g_search, QStringLiteral("the same SELECT bare on the same connection"));
    });
}
