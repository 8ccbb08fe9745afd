// The consumables voucher list stepping Next onto a purchase bill of 500 lines in a book of
// 100,000 bills (the stepping function's call, the header with its joined names, the lines with
// theirs, the tax-summary rows, all shown), beside the same statements bare on the same
// connection, in turns. The list's statements are those its connection sent in one step.
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "handover.h"
#include "invshowpur.h"
#include "msg.h"
#include "resultset.h"
#include "stepping.h"
#include "storedfunctions.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <benchmark/benchmark.h>

namespace {

const char* kDb = "zavbench_purlist";
// Only bill 50,000 gets lines and tax-summary rows in prepare; the other bills are headers alone.
// kSteps is how many steps make up one timed run, and the figures are divided by it afterwards.
constexpr int kBills = 100000, kLines = 500, kTarget = 50000, kSteps = 20;
zavbench::Figures g_fig;
// It lives at namespace scope because prepare installs its address and returns while the benchmark
// still has to run.
msg::Responder g_quiet;

Connection* conn() { return Connection::get(ctx().compcn); }
// A zero result counts as failure just as a negative one does, so the && chain in prepare stops at
// the first insert that does not report more than zero.
bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb))) return false;
    msg::setResponder(&g_quiet);
    func();
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    ctx().busstype = 1;
    // A recursive counter giving n from 1 up to the number filled in: seq.arg(100) yields 1 to
    // 100, as the WHERE stops the recursion once n has reached 100.
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    // Spreads the bills evenly over 360 days with dates that never fall as n rises: n = 1 gives
    // day 0 (1 April 2024), n = 50,000 gives 49,999 * 360 DIV 100,000 = 179, and n = 100,000 gives
    // 359 (26 March 2025), still inside the year set above. The %Y%m%d part passes through arg(),
    // which replaces numbered markers.
    const QString day = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL (n - 1) * 360 DIV %1 DAY), '%Y%m%d')").arg(kBills);
    // The target's lines alternate between the two tax categories, 250 lines of 2,000 in each,
    // which gives the 500,000 of each tax-summary row; 18% of that is the 90,000 and 12% the
    // 60,000, halved into the two tax columns. A change to kLines or the line amount has to be
    // carried into those rows by hand.
    return exec(QStringLiteral("INSERT INTO mbook (id, book, name, type, bktype, retbus) VALUES (1, 'PUR', 'CONS PURCHASE', 'P', 3, 1)"))
        && exec(QStringLiteral("INSERT INTO mas (id, name, city, add1) ") + seq.arg(100)
                + QStringLiteral("SELECT n, CONCAT('PARTY ', n), 'SURAT', CONCAT(n, ' RING ROAD') FROM s"))
        && exec(QStringLiteral("INSERT INTO magt (id, name) VALUES (1, 'RAMESH')"))
        && exec(QStringLiteral("INSERT INTO mtpt (id, name) VALUES (1, 'VRL LOGISTICS')"))
        && exec(QStringLiteral("INSERT INTO mproc (id, name) VALUES (1, 'DYEING')"))
        && exec(QStringLiteral("INSERT INTO mcprd (id, name, hsncode) ") + seq.arg(50)
                + QStringLiteral("SELECT n, CONCAT('CHEMICAL ', n), '2836' FROM s"))
        && exec(QStringLiteral("INSERT INTO mstcat (id, name) VALUES (1, 'GST 18%'), (2, 'GST 12%')"))
        && exec(QStringLiteral("INSERT INTO toprh (uid, id_mbook, id_mbrnch, id_mas, id_magt, id_mtpt, id_drcode, slno, bn, `date`, "
                               "netamt, lstamt, billamt) ")
                + seq.arg(kBills)
                + QStringLiteral("SELECT n, 1, 1, 1 + n % 100, 1, 1, 2, n, CONCAT('B', n), %1, 10500, 500, 10500 FROM s").arg(day))
        && exec(QStringLiteral("INSERT INTO toprl (uid, id_mbook, id_mprd, id_mstcat, id_mproc, pcs, cut, meter, priceon, price, amt) ")
                + seq.arg(kLines)
                + QStringLiteral("SELECT %1, 1, 1 + n % 50, 1 + n % 2, n % 2, 2, 25, 50, 'K', 40, 2000 FROM s").arg(kTarget))
        && exec(QStringLiteral("INSERT INTO toprh2 (uid, id_mstcat, tsale, lstamt, sgstamt, cgstamt) VALUES "
                               "(%1, 1, 500000, 90000, 45000, 45000), (%1, 2, 500000, 60000, 30000, 30000)")
                    .arg(kTarget));
}

void stepOnto(invshowpur& list)
{
    // Puts the list back on bill 49,999 before the step, so repeated calls keep landing on the
    // same bill. Without it the second step would start from 50,000 and leave the one bill that
    // has lines.
    list.setInvuid(kTarget - 1);
    list.getuid(QStringLiteral("NXT"));
    list.showVoucher();
}

void NextOntoTheBill(benchmark::State& state)
{
    // Starts from a default HandOver, so just the three fields below differ from their defaults,
    // and they are in place before the list is built and loaded.
    handover() = HandOver();
    handover().bksub = QStringLiteral("PUR");
    handover().bkcode21 = QStringLiteral("1");
    handover().menuid1 = QStringLiteral("incombill");
    Connection* c = conn();
    invshowpur list;
    list.Load();
    list.Init();
    // This step is taken ahead of the timed part, so recording its statements adds nothing to the
    // figures.
    const QStringList step = zavbench::sentBy(c, [&] { stepOnto(list); });
    if (list.invuid() != kTarget || list.totals().amount.isZero()) state.SkipWithError("not on the bill of 500 lines");
    QStringList steps;
    // The replay gets the recorded step 20 times over, to match the 20 steps the other side takes
    // in one run.
    for (int i = 0; i < kSteps; ++i) steps += step;
    zavbench::Figures f = zavbench::besideStatements(
        state, c,
        [&] {
            for (int i = 0; i < kSteps; ++i) stepOnto(list);
            return true;
        },
        steps);
    // One step's figures.
    for (double* v : {&f.system, &f.baseline, &f.systemMedian, &f.baselineMedian}) *v /= kSteps;
    // Taken from the single step's list, because the replayed list holds those statements 20
    // times.
    f.statements = int(step.size());
    g_fig = f;
}

// Wall-clock time is used since waiting for the database server does not show up in this process's
// CPU time.
BENCHMARK(NextOntoTheBill)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_purlist", prepare, [] {
        zavbench::printFigures(QStringLiteral("consumables list: Next onto a bill of %1 lines in a book of %2, shown whole")
                                   .arg(QString::number(kLines), QString::number(kBills)),
                               g_fig, QStringLiteral("its statements bare on the same connection"));
    });
}
