// The yarn agency's voucher list stepping through a book of 50,000 invoices of 5 lines (First,
// 100 times Next, Last, each voucher shown), beside the same statements replayed bare on the same
// connection, in turns: the stepping calls and each shown voucher's header with its names, its
// lines and its tax rows, as captured from one pass on the list's own connection.
#include "ag_invshow.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "handover.h"
#include "msg.h"
#include "storedfunctions.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_agencylist";
constexpr int kStepped = 50000, kNexts = 100;
// Global because AgencyStepping fills it and the closing lambda in main() prints it.
zavbench::Figures g_list;
msg::Responder g_quiet;

Connection* conn() { return Connection::get(ctx().compcn); }
// A count of zero counts as failure too, so an insert that adds no rows stops prepare().
bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb))) return false;
    msg::setResponder(&g_quiet);
    func();
    // Branch, year and book type are set before any screen exists; the branch matches the
    // id_mbrnch of 1 given to each invoice below.
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    ctx().busstype = 5;
    // Number series from 1 to %1; each insert fills in its own length.
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    // Spreads the invoices evenly over 360 days, in number order: invoice 1 falls on day 0
    // (20240401) and invoice 50,000 on day 359 (20250326), inside the year set above.
    const QString day = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL (n - 1) * 360 DIV %1 DAY), '%Y%m%d')").arg(kStepped);
    return exec(QStringLiteral("INSERT INTO mbook (id, book, name, type, bktype, retbus) VALUES (1, 'SLI', 'AGENCY SALES', 'S', 1, 1)"))
        && exec(QStringLiteral("INSERT INTO mas (id, name, city, add1, atype) ") + seq.arg(100)
                + QStringLiteral("SELECT n, CONCAT('PARTY ', n), 'SURAT', CONCAT(n, ' RING ROAD'), 0 FROM s"))
        && exec(QStringLiteral("INSERT INTO magt (id, name) VALUES (1, 'RAMESH')"))
        && exec(QStringLiteral("INSERT INTO magy (id, name) VALUES (1, 'SHREE AGENCY')"))
        && exec(QStringLiteral("INSERT INTO mprd (id, name) ") + seq.arg(50) + QStringLiteral("SELECT n, CONCAT('YARN ', n) FROM s"))
        && exec(QStringLiteral("INSERT INTO mstcat (id, name) VALUES (1, 'GST 5%'), (2, 'GST 12%')"))
        && exec(QStringLiteral("INSERT INTO tslsh (uid, id_mbook, id_mbrnch, id_mas, id_drcode, id_magt, id_magy, id_mstcat, bn, `date`, "
                               "netamt, lstamt) ")
                + seq.arg(kStepped) + QStringLiteral("SELECT n, 1, 1, 1 + n % 100, 1 + (n + 1) % 100, 1, 1, 1, n, %1, 10500, 500 FROM s").arg(day))
        && exec(QStringLiteral("INSERT INTO tslsl (uid, id_mbook, id_mprd, id_mstcat, fressec, pcs, cut, meter, price, gamt, amt) ")
                + seq.arg(kStepped * 5)
                + QStringLiteral("SELECT 1 + (n - 1) DIV 5, 1, 1 + n % 50, 1 + n % 2, 'L', 20, 2.5, 50, 200, 10000, 10500 FROM s"))
        && exec(QStringLiteral("INSERT INTO tslsh2 (uid, id_mstcat, tsale, lstamt) ") + seq.arg(kStepped)
                + QStringLiteral("SELECT n, 1 + n % 2, 10000, 500 FROM s"));
}

// One pass shows 102 vouchers. It begins with FST, so each pass covers the same vouchers although
// the one before ended at the last.
void stepThrough(ag_invshow& list)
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

void AgencyStepping(benchmark::State& state)
{
    // Cleared first so that no earlier values remain, then filled before the list is built and
    // loaded; book SLI with id 1 is the mbook row from prepare().
    handover() = HandOver();
    handover().bksub = QStringLiteral("SLI");
    handover().bkcode21 = QStringLiteral("1");
    handover().menuid1 = QStringLiteral("salinv");
    ag_invshow list;
    list.Load();
    list.Init();
    // Load() and Init() are done by now, so the measured step holds only the stepping and showing.
    g_list = zavbench::besideReplay(state, conn(), [&] {
        stepThrough(list);
        return true;
    });
}

// Wall time, since the database server's work does not appear in this process's CPU time.
BENCHMARK(AgencyStepping)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The closing step prints the figures, then drops the database that prepare() filled.
    return zavbench::run(argc, argv, "bench_agencylist", prepare, [] {
        zavbench::printFigures(QStringLiteral("agency voucher list: First, %1 x Next, Last shown").arg(kNexts), g_list,
                               QStringLiteral("its statements bare on the same connection"));
        (void)conn()->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(kDb)));
    });
}
