// The quality cost sheet's "Calculate Meter" over 50,000 grey purchase lines and 50,000 sales
// lines of one group (with 10,000 process bill lines and 10,000 process challan lines), beside
// its four reads sent bare on the same connection, in turns: the grey purchase lines, the sales
// sum, the process purchase lines and the pieces at process.
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "costsheet.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "msg.h"
#include "storedfunctions.h"
#include "tablebuild.h"
#include "tprdcost.h"
#include "txt.h"
#include "benchsupport.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_costsheet";
// Used for the grey purchase lines and for the sales lines alike, which is why the printed title
// can name one count for both.
constexpr int kLines = 50000;
constexpr int kProcess = 10000;
// The seeded days run from 1 April 2024 to 26 March 2025 (offsets 0 to 359), so no line lies after
// this date.
const QString kEffdate = QStringLiteral("20250331");
zavbench::Figures g_calc;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"tprdcost", "mgrp", "mprd", "mbook", "mas", "tpurl", "tslsl", "tprjl", "tpopl", "udata"
                                                    })) return false;
    func();
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    // The count is filled in before the text is joined to a SELECT; an arg call after the closing
    // SELECT literal fills that literal alone, since it binds tighter than the +.
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    const QString day = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n % 360 DAY), '%Y%m%d')");
    QStringList sql{
        QStringLiteral("INSERT INTO mgrp (id, name) VALUES (1, 'COTTON'), (2, 'SILK')"),
        QStringLiteral("INSERT INTO mprd (id, name, id_mgrp) ") + seq.arg(QString::number(40))
            + QStringLiteral("SELECT n, CONCAT('QUALITY ', n), 1 + n % 2 FROM s"),
        QStringLiteral("INSERT INTO mbook (id, book, type, bktype, name) VALUES (1, 'PUR', 'P', 1, 'GREY'), "
                       "(2, 'PUR', 'P', 2, 'PROCESS'), (3, 'SLI', 'S', 1, 'SALES'), (4, 'PHR', 'J', 5, 'CHALLANS')"),
        QStringLiteral("INSERT INTO mas (id, name, isfolding) ") + seq.arg(QString::number(100))
            + QStringLiteral("SELECT n, CONCAT('PARTY ', n), n % 10 = 0 FROM s"),
        QStringLiteral("INSERT INTO tpurl (id_mbook, id_mprd, id_mas, `date`, bn, pcs, meter, price, amt) ") + seq.arg(QString::number(kLines))
            + QStringLiteral("SELECT 1, 1 + n % 40, 1 + n % 100, %1, n, 10, 100, 50 + n % 7, 100 * (50 + n % 7) FROM s").arg(day),
        QStringLiteral("INSERT INTO tslsl (id_mbook, id_mprd, id_mas, `date`, bn, pcs, meter, price, amt) ") + seq.arg(QString::number(kLines))
            + QStringLiteral("SELECT 3, 1 + n % 40, 1 + n % 100, %1, n, 9, 90, 80, 7200 FROM s").arg(day),
        QStringLiteral("INSERT INTO tprjl (id_mbook, id_mprd, id_mas, `date`, bn, pcs, meter, price, amt) ") + seq.arg(QString::number(kProcess))
            + QStringLiteral("SELECT 2, 1 + n % 40, 1 + n % 100, %1, n, 5, 50, 8, 400 FROM s").arg(day),
        QStringLiteral("INSERT INTO tpopl (id_mbook, id_mprd, id_mas, `date`, pcs) ") + seq.arg(QString::number(kProcess))
            + QStringLiteral("SELECT IF(n % 2 = 0, 2, 4), 1 + n % 40, 1 + n % 100, %1, 5 FROM s").arg(day),
    };
    // Stops at the first statement with a negative result and prints the connection's error; a
    // zero result passes here.
    for (const QString& s : sql)
        if (conn()->exec(s) < 0) {
            std::fprintf(stderr, "%s\n", qPrintable(conn()->lastError()));
            return false;
        }
    return true;
}

void BM_CalculateMeter(benchmark::State& state)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    // Set before the screen is constructed, so its constructor and load() both run with these
    // values in place.
    handover().code21 = 0;
    handover().addmode = true;
    tprdcostadd screen;
    screen.load();
    // The group and date put on the screen must equal the 1 and kEffdate given to the four reads
    // below, or the two sides would cover different lines.
    screen.groupList()->setSeleval(1);
    screen.dateBox()->setValue(c8tod(kEffdate));
    const QStringList reads{costsheet::greyPurchasesSql(1, kEffdate), costsheet::greySalesSql(1, kEffdate),
                            costsheet::processLinesSql(1, kEffdate), costsheet::processPiecesSql(1, kEffdate)};
    // The calculation's own result is the turn's result, so a refused calculation is not timed as
    // a good one.
    g_calc = zavbench::besideStatements(state, conn(), [&] { return screen.cmdcalmeter(); }, reads);
    // quiet is local to this function, so the pointer to it has to be withdrawn before it goes out
    // of scope.
    msg::setResponder(nullptr);
}

// A fixed five iterations, where a minimum time would let the count vary with speed.
BENCHMARK(BM_CalculateMeter)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_costsheet", prepare, [] {
        zavbench::printFigures(QStringLiteral("Calculate Meter over %1 grey purchase and %1 sales lines").arg(kLines), g_calc,
                               QStringLiteral("its reads bare on the same connection"));
        // Dropped after the figures are printed, and skipped when there is no connection.
        if (Connection* c = conn()) (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(kDb)));
    });
}
