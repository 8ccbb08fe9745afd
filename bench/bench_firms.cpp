// The multi-firm reading and the gap calculation, each beside the same server work as bare SQL
// on the firm connection, in turns: the firm list over three firm databases of 100,000 rows each (the
// mixrpt read, the check of the three names and the one union SELECT), and the gaps of a series
// of 1,000,000 used numbers (the same SELECT of the numbers).
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "firmlist.h"
#include "gaps.h"
#include "msg.h"
#include "sqltext.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kSys = "zavbench_firms_sys";
// The first name is the database the firm connection is opened on; prepare creates the other two
// through that connection.
const QStringList kFirms{QStringLiteral("zavbench_firm_a"), QStringLiteral("zavbench_firm_b"), QStringLiteral("zavbench_firm_c")};
constexpr int kRowsAFirm = 100000;
// How many numbers are used, not the highest one. The series runs to kNumbers * 7 / 6 = 1,166,666,
// and leaving out its 166,666 multiples of seven gives exactly 1,000,000.
constexpr int kNumbers = 1000000;
zavbench::Figures g_list, g_gaps;
qint64 g_missing = 0;

Connection* conn() { return Connection::get(ctx().compcn); }
Connection* sys() { return Connection::get(ctx().softcon); }

// Shared by the timed list and the bare union so that both send the same SELECT for a firm: %1 is
// the quoted firm code, %2 the qualified table.
const QString kPerFirm = QStringLiteral("SELECT %1 AS fcode, bn, amt FROM %2");

// The recursion limit is a session setting, so it is raised on the connection that runs the
// recursive inserts; the longest of them counts to 1,166,666, below the 2,000,000 allowed.
bool prepare()
{
    ctx().sysdbname = QLatin1String(kSys);
    ctx().softcon = zavbench::openDatabase(QLatin1String(kSys), true);
    ctx().compcn = zavbench::openDatabase(kFirms[0], true);
    if (ctx().softcon < 0 || ctx().compcn < 0) return false;
    (void)conn()->exec(QStringLiteral("SET SESSION max_recursive_iterations=2000000"));
    // CREATE TABLE affects no rows, so zero counts as success and only a negative result stops the
    // preparation.
    if (sys()->exec(QStringLiteral("CREATE TABLE mixrpt (id INT UNSIGNED NOT NULL PRIMARY KEY, fcode VARCHAR(5), compdb VARCHAR(64), "
                                   "compcode VARCHAR(20))")) < 0)
        return false;
    for (int i = 0; i < kFirms.size(); ++i) {
        const QString db = sqlIdent(kFirms[i]);
        // The first firm is skipped because its database is the connection's current one. Dropping
        // it would leave the connection with no default database, and the unqualified CREATE TABLE
        // series below would fail.
        if (i > 0 && conn()->exec(QStringLiteral("DROP DATABASE IF EXISTS %1; CREATE DATABASE %1").arg(db)) < 0) return false;
        // Qualified names let one connection fill every firm. Each bill number is padded on the
        // left with spaces to ten characters, and amounts run from 100 to 999.
        if (conn()->exec(QStringLiteral("CREATE TABLE %1.bills (bn VARCHAR(10), amt DECIMAL(14,2)); "
                                        "INSERT INTO %1.bills WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%2) "
                                        "SELECT LPAD(n, 10, ' '), n %% 900 + 100 FROM s")
                             .arg(db, QString::number(kRowsAFirm))
                             .replace(QStringLiteral("%%"), QStringLiteral("%"))) < 0
            || sys()->exec(QStringLiteral("INSERT INTO mixrpt VALUES (%1, %2, %3, '1')")
                               .arg(QString::number(i + 1), sqlq(QStringLiteral("F") + QString::number(i + 1)), sqlq(kFirms[i]))) < 0)
            return false;
    }
    // A series of a million used numbers, every seventh one missing.
    return conn()->exec(QStringLiteral("CREATE TABLE series (bn VARCHAR(10)); INSERT INTO series WITH RECURSIVE s(n) AS "
                                       "(SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) SELECT n FROM s WHERE n %% 7 <> 0")
                            .arg(QString::number(kNumbers * 7 / 6))
                            .replace(QStringLiteral("%%"), QStringLiteral("%"))) >= 0;
}

void BM_FirmList(benchmark::State& state)
{
    QStringList names, parts;
    for (int i = 0; i < kFirms.size(); ++i) {
        names << sqlq(kFirms[i]);
        // The codes F1, F2 and F3 are built from the index just as prepare stores them in mixrpt,
        // so the bare union carries the same codes as the list.
        parts << u'(' + kPerFirm.arg(sqlq(QStringLiteral("F") + QString::number(i + 1)), sqlIdent(kFirms[i]) + QStringLiteral(".`bills`")) + u')';
    }
    // The bare statements run on the firm connection, while the list reads mixrpt through sys();
    // hence the system database is named in the text.
    const QStringList bare{QStringLiteral("SELECT id, fcode, compdb, compcode FROM %1.mixrpt ORDER BY id").arg(QLatin1String(kSys)),
                           QStringLiteral("SELECT SCHEMA_NAME FROM INFORMATION_SCHEMA.SCHEMATA WHERE SCHEMA_NAME IN (%1)").arg(names.join(QStringLiteral(", "))),
                           parts.join(QStringLiteral(" UNION ALL "))};
    qint64 rows = 0;
    g_list = zavbench::besideStatements(
        state, conn(),
        [&] {
            FirmList list;
            QString why;
            // Reset in every turn, so the counter shows the rows of one pass, 300,000 when all
            // three firms are read, and not a running total.
            rows = 0;
            // Loading is repeated in each turn because the mixrpt read belongs to the measured
            // work; if it fails, no rows are asked for.
            return list.load(sys(), &why)
                   && list.forEachRow(
                       conn(), [](const Firm& f) { return kPerFirm.arg(sqlq(f.fcode), FirmList::table(f, QStringLiteral("bills"))); },
                       [&rows](const RawRow& r) { rows += r.count > 0; }, &why);
        },
        bare);
    state.counters["rows"] = double(rows);
}

// The table name has no database in front, so it is looked up in the firm connection's current
// database, where prepare created it.
const NumberSeries kSeries{QStringLiteral("series"), QStringLiteral("bn"), {}};

void BM_Gaps(benchmark::State& state)
{
    // Both sides search from 1 to the same upper end that prepare used to fill the series. A
    // smaller end would miss gaps, and a larger one would count numbers that were never part of
    // the series.
    g_gaps = zavbench::besideStatements(
        state, conn(),
        [] {
            g_missing = 0;
            QString why;
            // The callback only counts, which keeps the cost of storing or printing the gaps out
            // of the figure; a full pass should count 166,666.
            return missingNumbers(conn(), kSeries, 1, kNumbers * 7 / 6, [](qint64) { ++g_missing; }, &why);
        },
        {usedNumbersSql(kSeries, 1, kNumbers * 7 / 6)});
    state.counters["missing"] = double(g_missing);
}

BENCHMARK(BM_FirmList)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Gaps)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Registered by address, so it has to outlive the run; as a local of main it does.
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_firms", prepare, [] {
        zavbench::printFigures(QStringLiteral("firm list over %1 firms of %2 rows")
                                   .arg(QString::number(kFirms.size()), QString::number(kRowsAFirm)),
                               g_list, QStringLiteral("the same statements bare on the same connection"));
        zavbench::printFigures(QStringLiteral("gaps of a series of %1 used numbers").arg(kNumbers), g_gaps,
                               QStringLiteral("its SELECT bare on the same connection"));
    });
}
