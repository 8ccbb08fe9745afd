// The financial book of a bank book of 100,000 rows in one year: the report's read (the book,
// the period's opening, the period's rows with the balance the server sums in the report's
// order) beside the same statements bare on the same connection and read to the end, in turns;
// medians beside means.
#include "benchsupport.h"
#include "bookreport.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "tablebuild.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_finbook";
// Spread by prepare over the 365 days from 1 April 2024, which puts 83,287 of these rows inside
// the period that request() asks for.
constexpr int kRows = 100000;
zavbench::Figures g_figures;
qint64 g_listed = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

// The timed read and the bare statements both take their period from here, so they cover the same
// rows. It starts on 1 June, two months into the year, so the rows of April and May fall before
// it.
BookReportRequest request()
{
    BookReportRequest r;
    r.book = 1;
    r.from = QDate(2024, 6, 1);
    r.to = QDate(2025, 3, 31);
    r.yearStart = QDate(2024, 4, 1);
    r.branches = BookBranches::all();
    return r;
}

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "tcbl", "mbook", "psetup", "tmas", "mbrnch"})) return false;
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    // Account 9001 opens with -50,000 and -7,000 on two branches, and the rows alternate between
    // them: an odd n goes to branch 2, an even one to branch 1. Row n is dated n modulo 365 days
    // after 1 April, so n = 61 falls on 1 June. Only every third amount is positive: n = 3 gives
    // 103, n = 4 gives -104. QString::arg does not turn a doubled percent sign into one, so the
    // replace after it does.
    return conn()->exec(QStringLiteral("INSERT INTO mbook (id, name, type, id_mas, booklock) VALUES (1, 'HDFC BANK', 'B', 9001, '');"
                                       "INSERT INTO mbrnch (id, name) VALUES (1, 'MAIN'), (2, 'SECOND');"
                                       "INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (9001, 1, -50000), (9001, 2, -7000);"
                                       "INSERT INTO mas (id, name, city, add1) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL "
                                       "SELECT n+1 FROM s WHERE n<2000) SELECT n, CONCAT('ACCOUNT ', LPAD(n, 6, '0')), 'SURAT', "
                                       "'RING ROAD' FROM s")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO tcbl (uid, uid_parent, id_mbook, id_mbrnch, date, clrdate, dvn, vn, id_mas, amt, commi, desa) "
                                       "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                                       "SELECT n, n, 1, n %% 2 + 1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n %% 365 DAY), '%Y%m%d'), NULL, "
                                       "n DIV 365 + 1, n, n %% 2000 + 1, IF(n %% 3, -1, 1) * (n %% 900 + 100), IF(n %% 7, 0, 5), "
                                       "'BEING CHEQUE' FROM s")
                            .arg(kRows)
                            .replace(QStringLiteral("%%"), QStringLiteral("%"))) > 0;
}

void BM_FinancialBookBesideBare(benchmark::State& state)
{
    CashBook book;
    readCashBook(1, book);
    const BookReportRequest r = request();
    // The rows' statement needs the opening as a value, so scalar() fetches it once before the
    // turns start. The same text also stands in the bare list, because the opening is part of the
    // work being compared.
    const QString opening = QStringLiteral("SELECT (%1), 0").arg(bookReportOpeningSql(book, r));
    const QStringList bare{QStringLiteral("SELECT id, name, shrtnm, type, id_mas, gstin, booklock FROM mbook WHERE id=1"), opening,
                           bookReportSql(book, r, amountOf(conn()->scalar(opening)), std::nullopt)};
    g_figures = zavbench::besideStatements(
        state, conn(),
        [] {
            BookReport out;
            QString why;
            const bool read = readBookReport(request(), out, &why);
            // Kept in a global because the closing printout needs the count after the benchmark
            // has returned.
            g_listed = out.rows.size();
            return read;
        },
        bare);
    state.counters["rows"] = double(g_listed);
}

// Wall time is what counts here: waiting for the server uses hardly any CPU time in this process.
BENCHMARK(BM_FinancialBookBesideBare)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_finbook", prepare, [] {
        zavbench::printFigures(QStringLiteral("financial book of a bank book of %1 rows (%2 in the period), the report's read")
                                   .arg(QString::number(kRows), QString::number(g_listed)),
                               g_figures, QStringLiteral("the same statements bare on the same connection"));
    });
}
