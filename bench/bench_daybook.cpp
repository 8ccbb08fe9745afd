// The day book of a cash book over a year of 100,000 book and ledger rows: the builder's
// opening and both columns read into local sets, beside the same statements (the opening and
// the one read of both columns) bare on the same connection and read to the end, in turns;
// medians beside means.
#include "benchsupport.h"
#include "cashvoucher.h"
#include "connection.h"
#include "context.h"
#include "jcbbuk.h"
#include "msg.h"
#include "resultset.h"
#include "tablebuild.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Fills a company database with made-up bank, cash, journal and ledger rows, then times the
// building of the cash book's day book against its bare statements. prepare runs the inserts and
// ends by reading book 2 into g_book; the benchmark takes both its SQL and its build from that one
// g_book, so the two sides cover the same book and dates. Figures and row count pass through
// globals to the closing print in main, which therefore has to come after the benchmark.
const char* kDb = "zavbench_daybook";
// The closing text counts journal lines as ledger rows, 50,000 + 10,000 = 60,000. The ledger
// insert spells out 40000 in its uid, so a new kBookRows has to be carried there by hand.
constexpr int kBookRows = 40000, kLedgerRows = 50000, kJournalLines = 10000;
const QDate kFrom(2024, 4, 1), kTo(2025, 3, 31);
zavbench::Figures g_figures;
qint64 g_rows = 0;
CashBook g_book;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "tcbl", "zlgr", "tjll", "mbook", "psetup", "tmas"})) return false;
    // Matches the id_mbrnch of 1 that the inserts below write.
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = kFrom;
    ctx().dtendfyr = kTo;
    // Puts the row count in for %1 first, then halves the doubled signs: "n %% 2" ends as "n % 2",
    // while the single signs of '%Y%m%d' pass through unchanged.
    auto rows = [](const char* sql, int n) { return QString::fromLatin1(sql).arg(n).replace(QStringLiteral("%%"), QStringLiteral("%")); };
    // Day offsets of n % 365 run from 0 to 364, so the dates stay within kFrom and kTo. Even n
    // goes to bank book 1, odd n to cash book 2. Row 50, for example, is a bank row of 2024-05-21
    // for -150 against 9002, the cash book's own account.
    const bool made =
        conn()->exec(QStringLiteral("INSERT INTO mbook (id, name, type, book, id_mas, booklock) VALUES (1,'HDFC BANK','B','BBK',9001,''),"
                                    "(2,'CASH BOOK','C','CBK',9002,''),(3,'JOURNAL','J','JBK',0,''),(4,'SALARY','O','MSS',0,'');"
                                    "INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (9002, 1, -20000);"
                                    "INSERT INTO mas (id, name, city) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL "
                                    "SELECT n+1 FROM s WHERE n<2000) SELECT n, CONCAT('ACCOUNT ', LPAD(n, 6, '0')), 'SURAT' FROM s;"
                                    "INSERT INTO mas (id, name, city) VALUES (9001,'HDFC BANK',''),(9002,'CASH','')")) > 0
        && conn()->exec(rows("INSERT INTO tcbl (uid, uid_parent, id_mbook, id_mbrnch, date, dvn, id_mas, amt, desa) "
                             "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                             "SELECT n, n, n %% 2 + 1, 1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n %% 365 DAY), '%Y%m%d'), "
                             "n DIV 365 + 1, IF(n %% 50 = 0, 9002, n %% 2000 + 1), IF(n %% 3, -1, 1) * (n %% 900 + 100), "
                             "IF(n %% 4 = 0, 'BEING PAID', '') FROM s",
                             kBookRows)) > 0
        && conn()->exec(rows("INSERT INTO zlgr (uid, id_mbook, id_mbrnch, date, id_mas, amt) "
                             "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                             "SELECT n %% 40000 + 1, IF(n %% 10 = 0, 4, n %% 2 + 1), 1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n %% 365 DAY), '%Y%m%d'), "
                             "n %% 2000 + 1, IF(n %% 3, -1, 1) * (n %% 900 + 100) FROM s",
                             kLedgerRows)) > 0
        && conn()->exec(rows("INSERT INTO tjll (uid, id_mbook, id_mbrnch, date, dvn, id_mas, amt) "
                             "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                             "SELECT n DIV 2 + 1, 3, 1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n %% 365 DAY), '%Y%m%d'), n DIV 2 + 1, "
                             "n %% 2000 + 1, IF(n %% 2, -1, 1) * (n %% 900 + 100) FROM s",
                             kJournalLines)) > 0;
    // The && keeps the book from being read when an insert failed.
    return made && readCashBook(2, g_book);
}

void BM_DayBookBesideBare(benchmark::State& state)
{
    const daybook::Statements s = daybook::statements(g_book, kFrom, kTo);
    g_figures = zavbench::besideStatements(
        state, conn(),
        [] {
            // The opening is asked for because the bare side runs s.opening as well; its value is
            // not used afterwards.
            Decimal opening;
            QString why;
            const bool built = daybook::build(g_book, kFrom, kTo, QStringLiteral("bcredit"), QStringLiteral("bdebit"), &opening, &why);
            // Overwritten on each build, so the count reported is that of the last one, both
            // columns together.
            g_rows = rs(QStringLiteral("bcredit"))->rowCount() + rs(QStringLiteral("bdebit"))->rowCount();
            return built;
        },
        {s.opening, s.both});
    state.counters["rows"] = double(g_rows);
}

// Wall-clock time is used because waiting for the server costs this process hardly any CPU time.
BENCHMARK(BM_DayBookBesideBare)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Handed over by address, so it has to outlive the run; as a local of main it does.
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_daybook", prepare, [] {
        zavbench::printFigures(QStringLiteral("day book of a year over %1 book and %2 ledger rows (%3 column rows), the View's reads")
                                   .arg(QString::number(kBookRows), QString::number(kLedgerRows + kJournalLines), QString::number(g_rows)),
                               g_figures, QStringLiteral("the same statements bare on the same connection"));
    });
}
