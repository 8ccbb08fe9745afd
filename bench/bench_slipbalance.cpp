// A bank book of 100,000 rows and 20,000 bank slips in one year, set against each other over
// one month: the read of both openings and both sides' per-day sums with the day walk, beside
// the statements it sent (the book, both openings and both sides' days) replayed bare on the same
// connection, read to the end, in turns.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "slipreconcile.h"
#include "tablebuild.h"
#include <benchmark/benchmark.h>

namespace {

const char* kDb = "zavbench_slipbalance";
constexpr int kBookRows = 100000, kSlips = 20000;
// The month starts 153 days into the year begun in prepare, so both sides have earlier rows to add
// into their openings as well as rows inside the period.
const QDate kFrom(2024, 9, 1), kTo(2024, 9, 30);
zavbench::Figures g_fig;
qint64 g_days = 0;

// Looked up at each call, since the handle in the context is good only once prepare has opened the
// company.
Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "tcbl", "tbslip", "mbook", "psetup", "tmas"})) return false;
    // Branch 1 is the branch of the opening balance row and of every slip inserted below; the book
    // rows alternate between branches 1 and 2.
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    // The row count goes in for %1 first, then each doubled percent sign becomes the single one
    // SQL takes as modulo: "n %% 365" ends as "n % 365". The single signs of the date format pass
    // through unchanged.
    auto rows = [](const char* sql, int n) { return QString::fromLatin1(sql).arg(n).replace(QStringLiteral("%%"), QStringLiteral("%")); };
    // Rows cycle through the 365 days, and the voucher or slip number goes up by one each cycle: n
    // = 1 falls on 2 April 2024 with number 1, n = 366 on the same day with number 2. Accounts
    // stay within the 2,000 made here. Book amounts are positive on every third row, slip amounts
    // negative on every fourth, so both signs occur on both sides.
    return conn()->exec(QStringLiteral("INSERT INTO mbook (id, name, type, id_mas, booklock, bopbal) VALUES (1, 'HDFC BANK', 'B', 9001, '', -20000);"
                                       "INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (9001, 1, -20000);"
                                       "INSERT INTO mas (id, name, city, add1) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL "
                                       "SELECT n+1 FROM s WHERE n<2000) SELECT n, CONCAT('ACCOUNT ', LPAD(n, 6, '0')), 'SURAT', "
                                       "'RING ROAD' FROM s")) > 0
        && conn()->exec(rows("INSERT INTO tcbl (uid, uid_parent, id_mbook, id_mbrnch, date, dvn, id_mas, amt) "
                             "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                             "SELECT n, n, 1, n %% 2 + 1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n %% 365 DAY), '%Y%m%d'), "
                             "n DIV 365 + 1, n %% 2000 + 1, IF(n %% 3, -1, 1) * (n %% 900 + 100) FROM s",
                             kBookRows)) > 0
        && conn()->exec(rows("INSERT INTO tbslip (uid, uid_parent, id_mbook, id_mbrnch, date, slipno, id_mas, amt) "
                             "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                             "SELECT n, n, 1, 1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n %% 365 DAY), '%Y%m%d'), n DIV 365 + 1, "
                             "n %% 2000 + 1, IF(n %% 4, 1, -1) * (n %% 700 + 100) FROM s",
                             kSlips)) > 0;
}

void BM_BookAgainstSlips(benchmark::State& state)
{
    // Each run reads into a fresh result, and a false return reports the run as failed. The day
    // count is kept for the counter and the printed line.
    g_fig = zavbench::besideReplay(state, conn(), [] {
        SlipRecon out;
        QString why;
        const bool ok = readSlipRecon(1, kFrom, kTo, out, &why);
        g_days = out.days.size();
        return ok;
    });
    state.counters["days"] = double(g_days);
}

BENCHMARK(BM_BookAgainstSlips)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_slipbalance", prepare, [] {
        zavbench::printFigures(QStringLiteral("book of %1 rows against %2 slips over a month (%3 days listed): the read")
                                   .arg(QString::number(kBookRows), QString::number(kSlips), QString::number(g_days)),
                               g_fig, QStringLiteral("the same statements bare on the same connection"));
    });
}
