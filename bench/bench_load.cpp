// Loading server rows into a named local result set, beside the bare fetch of the same rows
// through QSqlQuery on the same connection, in turns. Target: within 1.5 times the bare fetch.
#include "benchsupport.h"
#include "resultset.h"
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Times one SELECT over a generated table of 100,000 rows in two ways. prepare opens the
// connection and fills the table or keeps a full one, LoadResultSet times both ways and leaves the
// figures in g_load, and the step passed to run prints them. Both ways read through the connection
// numbered g_conn, so prepare has to succeed first.
constexpr int kRows = 100000;
const char* kDb = "zavbench_load";
int g_conn = -1;
zavbench::Figures g_load;

Connection* conn() { return Connection::get(g_conn); }

bool prepare()
{
    g_conn = zavbench::openDatabase(QLatin1String(kDb), false);
    if (g_conn < 0) return false;
    // A table is kept only if it exists and holds exactly kRows rows; one left at 40,000 rows by a
    // broken fill is dropped and made again. Columns and values are not compared, so after
    // changing them below, drop the old table by hand.
    if (conn()->scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema='%1' AND table_name='rows20'")
                           .arg(QLatin1String(kDb))).toLongLong() == 1 &&
        conn()->scalar(QStringLiteral("SELECT COUNT(*) FROM rows20")).toLongLong() == kRows)
        return true;
    (void)conn()->exec(QStringLiteral("DROP TABLE IF EXISTS rows20"));
    if (conn()->exec(QStringLiteral(
            "CREATE TABLE rows20 (uid INT UNSIGNED AUTO_INCREMENT PRIMARY KEY, billno VARCHAR(20), party VARCHAR(60), "
            "city VARCHAR(30), narr VARCHAR(100), code VARCHAR(10), amt DECIMAL(14,2), tax DECIMAL(12,2), qty DECIMAL(12,3), "
            "rate DECIMAL(12,4), disc DECIMAL(10,2), net DECIMAL(14,2), billdt DATE, duedt DATE, lrdt DATE, id_mas INT UNSIGNED, "
            "id_mbook INT UNSIGNED, id_mbrnch INT UNSIGNED, pcs INT, flag INT)")) < 0)
        return false;
    for (int base = 0; base < kRows; base += 1000) {
        QStringList vals;
        // For i = 1234 the row has bill B1234, party number 237, code C12, amount 8638.25 and
        // billdt 2024-04-03. The day is 1 + i % 28, so it exists in any month.
        for (int i = base; i < base + 1000; ++i)
            vals << QStringLiteral("('B%1','Party name number %2','Surat','Being goods sold as per bill %1','C%3',%4.25,%5.10,%6.125,%7.5,1.50,%4.75,"
                                   "'2024-04-%8','2024-05-%8','2024-04-%8',%2,%3,1,%9,1)")
                        .arg(QString::number(i), QString::number(i % 997), QString::number(i % 13), QString::number(i * 7 % 100000),
                             QString::number(i % 1000), QString::number(i % 500), QString::number(i % 90),
                             QString::number(1 + i % 28).rightJustified(2, u'0'), QString::number(i % 40));
        if (conn()->exec(QStringLiteral("INSERT INTO rows20 (billno, party, city, narr, code, amt, tax, qty, rate, disc, net, billdt, duedt, "
                                        "lrdt, id_mas, id_mbook, id_mbrnch, pcs, flag) VALUES ") + vals.join(u',')) < 0)
            return false;
    }
    return true;
}

const QString kSql = QStringLiteral("SELECT * FROM rows20");

void LoadResultSet(benchmark::State& state)
{
    const zavbench::Turns t = zavbench::inTurns(
        state,
        [&] {
            // A failed query ends the test before the result set is asked for its row count.
            if (conn()->query(kSql, QStringLiteral("bench")) < 0 || rs(QStringLiteral("bench"))->rowCount() != kRows)
                state.SkipWithError("load failed");
        },
        [&] {
            QSqlQuery q(conn()->db());
            q.setForwardOnly(true);
            q.exec(kSql);
            int n = q.record().count();
            qint64 rows = 0;
            while (q.next()) {
                // Each value is really read and kept from being optimized away; otherwise this
                // side would do less than a full fetch.
                for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(q.value(i));
                ++rows;
            }
            // The result of exec is not tested above: a failed statement yields no rows and is
            // caught here.
            if (rows != kRows) state.SkipWithError("row count");
        });
    g_load = zavbench::figuresOf(t);
}

// Wall-clock time is used because the server's work does not show in this process's CPU time.
BENCHMARK(LoadResultSet)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_load", prepare, [] {
        zavbench::printFigures(QStringLiteral("load of %1 rows into a result set").arg(kRows), g_load,
                               QStringLiteral("the bare QSqlQuery fetch"), 1.5);
    });
}
