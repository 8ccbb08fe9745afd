// The grey voucher list stepping Next onto a voucher of 500 lines in a book of 100,000 grey
// purchases, the voucher shown whole (header, names, tax list, footer, lines and totals), beside
// the same steps' statements replayed bare on the same connection, in turns.
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "handover.h"
#include "invshowgrey.h"
#include "msg.h"
#include "stepping.h"
#include "storedfunctions.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_greylist";
// Uids, serials and bill numbers all run from 1 to kVouchers, so kVouchers is at once the count of
// vouchers and the uid of the last one, the voucher that carries kLines lines.
constexpr int kVouchers = 100000, kLines = 500, kSteps = 20;
zavbench::Figures g_list;
msg::Responder g_quiet;

Connection* conn() { return Connection::get(ctx().compcn); }
// A result of zero counts as failure here, and the && chain in prepare stops at the first
// statement that gives one.
bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

// Fills the masters first and then 100,000 headers, 99,999 single lines, the 500 lines of the last
// voucher and one tax row per header. ListNext depends on these exact counts when it checks what
// was shown.
bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb))) return false;
    msg::setResponder(&g_quiet);
    func();
    installSteppingFunctions(conn());
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    ctx().busstype = 1;
    // The row count is put in by seq.arg(...) before the SELECT is joined on, so the SELECT's own
    // %1 stays free for a later arg.
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    // Spreads the vouchers evenly over the year in uid order: voucher 1 gets 0 days, 1 April 2024,
    // and voucher 100,000 gets 99999 * 360 DIV 100000 = 359 days, 26 March 2025. Dates never fall
    // as uids rise, so the last voucher by uid also carries the latest date.
    const QString day = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL (n - 1) * 360 DIV %1 DAY), '%Y%m%d')").arg(kVouchers);
    // The last voucher holds the 500 lines; every other one line.
    return exec(QStringLiteral("INSERT INTO mbook (id, book, name, type, bktype) VALUES (1, 'PUR', 'GREY PURCHASE', 'P', 1)"))
        && exec(QStringLiteral("INSERT INTO mas (id, name, city, add1) ") + seq.arg(100)
                + QStringLiteral("SELECT n, CONCAT('PARTY ', n), 'SURAT', CONCAT(n, ' RING ROAD') FROM s"))
        && exec(QStringLiteral("INSERT INTO mprd (id, name) ") + seq.arg(50) + QStringLiteral("SELECT n, CONCAT('GREY ', n) FROM s"))
        && exec(QStringLiteral("INSERT INTO mstcat (id, name) VALUES (1, 'GST 5%'), (2, 'GST 12%')"))
        && exec(QStringLiteral("INSERT INTO magt (id, name) VALUES (1, 'AGENT ONE')"))
        && exec(QStringLiteral("INSERT INTO mtpt (id, name) VALUES (1, 'ROAD LINES')"))
        && exec(QStringLiteral("INSERT INTO tpurh (uid, id_mbook, id_mbrnch, id_mas, id_magt, id_mtpt, slno, bn, `date`, netamt, "
                               "billamt, lstamt) ")
                + seq.arg(kVouchers) + QStringLiteral("SELECT n, 1, 1, 1 + n % 100, 1, 1, n, n, %1, 10500, 10500, 500 FROM s").arg(day))
        && exec(QStringLiteral("INSERT INTO tpurl (uid, id_mbook, id_mprd, id_mstcat, baleno, lotno, pcs, cut, meter, price, amt) ")
                + seq.arg(kVouchers - 1)
                + QStringLiteral("SELECT n, 1, 1 + n % 50, 1 + n % 2, CONCAT('B', n), n, 2, 60, 120, 16.5, 1980 FROM s"))
        && exec(QStringLiteral("INSERT INTO tpurl (uid, id_mbook, id_mprd, id_mstcat, baleno, lotno, pcs, cut, meter, price, amt) ")
                + seq.arg(kLines)
                + QStringLiteral("SELECT %1, 1, 1 + n % 50, 1 + n % 2, CONCAT('B', n DIV 3), n, 2, 60, 120.25, 16.5, 1984.13 FROM s")
                      .arg(kVouchers))
        && exec(QStringLiteral("INSERT INTO tpurh2 (uid, id_mstcat, tsale, lstamt) ") + seq.arg(kVouchers)
                + QStringLiteral("SELECT n, 1 + n % 2, 10000, 500 FROM s"));
}

// One pass of the benchmark: kSteps times the list is set back to the voucher before the last and
// stepped forward, so each step lands on the 500-line voucher and does the same work.
void nextOnto(invshowgrey& list)
{
    for (int i = 0; i < kSteps; ++i) {
        // Without this reset the second step would start from the last voucher, with nothing after
        // it in the book.
        list.setInvuid(kVouchers - 1);
        list.getuid(QStringLiteral("NXT"));
        list.showVoucher();
    }
}

// Prepares the screen and makes one pass outside the comparison, so that the result can be checked
// before anything is compared.
void ListNext(benchmark::State& state)
{
    // Starts from an empty hand-over, so that nothing set earlier reaches the screen along with
    // the three fields below. They must be filled before Load and Init.
    handover() = HandOver();
    handover().bksub = QStringLiteral("PUR");
    handover().bkcode21 = QStringLiteral("1");
    handover().menuid1 = QStringLiteral("incombill");
    invshowgrey list;
    list.Load();
    list.Init();
    nextOnto(list);
    // Both halves matter: the uid shows that Next moved from 99,999 to 100,000, and the line count
    // shows that all 500 lines were read.
    if (list.invuid() != kVouchers || list.totals().lines != kLines) state.SkipWithError("the voucher was not shown whole");
    // The lambda answers true without looking at the result, as the check above has already
    // covered the same steps.
    g_list = zavbench::besideReplay(state, conn(), [&] {
        nextOnto(list);
        return true;
    });
}

// Real time is used because much of the work is done by the database server, whose time is missing
// from this process's CPU time.
BENCHMARK(ListNext)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_greylist", prepare, [] {
        zavbench::printFigures(QStringLiteral("grey voucher list: %1 steps Next onto a voucher of %2 lines in a book of %3, shown whole")
                                   .arg(QString::number(kSteps), QString::number(kLines), QString::number(kVouchers)),
                               g_list, QStringLiteral("its statements bare on the same connection"));
        (void)conn()->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(kDb)));
    });
}
