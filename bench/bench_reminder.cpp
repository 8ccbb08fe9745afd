// The payment reminder's gathering over three firms of 50,000 bill-wise rows each (250 debtors
// with 100 bills and 100 receipts): the firm list read and the bills of every firm gathered in
// one snapshot, beside the same server work as bare statements on the company connection, in turns
// (the mixrpt read, the SCHEMATA check of the other firms, each firm's debtors of schedule type 1
// with their bill-wise statement, in one snapshot transaction).
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "registry.h"
#include "reminder.h"
#include "sqltext.h"
#include "tablebuild.h"
#include <benchmark/benchmark.h>

namespace {

const char* kSys = "zavbench_reminder_sys";
const QStringList kDbs{QStringLiteral("zavbench_reminder_a"), QStringLiteral("zavbench_reminder_b"), QStringLiteral("zavbench_reminder_c")};
constexpr int kParties = 250, kBills = 100;
const QDate kAsOn(2025, 3, 31);
zavbench::Figures g_fig;
int g_rows = 0;

Connection* conn() { return Connection::get(ctx().compcn); }
Connection* sys() { return Connection::get(ctx().softcon); }

// Leaves the named firm open as the current company connection, which conn() picks up right after.
// The first failing statement ends the && chain, and the whole set-up with it.
bool fill(const QString& name)
{
    if (!zavbench::openCompany(name, {"mas", "msch", "magt", "olgr", "psetup"})) return false;
    // Gives the rows 0 to n - 1, so seq(270) counts 0 to 269; the text ends in a space because the
    // SELECT is appended straight to it.
    const auto seq = [](int n) { return QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT n+1 FROM s WHERE n<%1) ").arg(n - 1); };
    // Row n is bill n DIV 250 of party n % 250 + 1: row 251 is bill 1 of party 2, dated 2 April
    // 2024, and the last bills fall on 9 July 2024. The space in '% 300' matters, as arg would
    // read %30 as a place marker.
    const QString billDay = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL (n DIV %1) % 300 DAY), '%Y%m%d')").arg(kParties);
    // Parties 1 to 250 are debtors and the 20 after them creditors without bills. A receipt
    // carries its bill's party, number and date: even-numbered bills of 1000 are met in full, odd
    // ones receive 400 and leave 600 due. Bill uids run from 100 to 25,099 and receipt uids start
    // at 900,000, so they do not overlap. ANALYZE refreshes the optimizer's statistics after the
    // bulk load.
    return conn()->exec(QStringLiteral("INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1), (2, 'CREDITORS', 2);"
                                       " INSERT INTO magt (id, name, city) VALUES (1, 'AGENT', 'SURAT')")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mas (id, name, city, id_msch, id_magt, outvw, intrate) "
                                       "SELECT n + 1, CONCAT('PARTY ', n), 'SURAT', 1 + (n >= %1), 1, 1, 18 FROM (")
                                .arg(kParties)
                        + seq(kParties + 20) + QStringLiteral("SELECT n FROM s) p")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO olgr (uid, id_mbook, id_mas, id_magt, date, bn, bndt, amt) ") + seq(kParties * kBills)
                        + QStringLiteral("SELECT 100 + n, 11, 1 + n % %1, 1, %2, CONCAT(n DIV %1), %2, -1000 FROM s").arg(QString::number(kParties), billDay)) > 0
        && conn()->exec(QStringLiteral("INSERT INTO olgr (uid, id_mbook, id_mas, id_magt, date, bn, bndt, amt) ") + seq(kParties * kBills)
                        + QStringLiteral("SELECT 900000 + n, 20, 1 + n % %1, 1, '20250301', CONCAT(n DIV %1), %2,"
                                         " IF((n DIV %1) % 2 = 0, 1000, 400) FROM s").arg(QString::number(kParties), billDay)) > 0
        && conn()->exec(QStringLiteral("ANALYZE TABLE olgr, mas")) > 0;
}

bool prepare()
{
    ctx().sysdbname = QLatin1String(kSys);
    ctx().softcon = zavbench::openDatabase(QLatin1String(kSys), true);
    if (ctx().softcon < 0
        || sys()->exec(QStringLiteral("CREATE TABLE mixrpt (id INT UNSIGNED NOT NULL PRIMARY KEY, fcode VARCHAR(5), compdb VARCHAR(64), "
                                      "compcode VARCHAR(20))")) < 0)
        return false;
    // Counting down makes the first firm the last one opened: c is filled and closed, then b, and
    // a stays open. The mixrpt rows therefore go in as ids 3, 2, 1, and the read below sorts them
    // by id.
    for (int i = kDbs.size() - 1; i >= 0; --i) {
        if (i < kDbs.size() - 1) Connection::close(ctx().compcn);
        if (!fill(kDbs[i])) return false;
        if (sys()->exec(QStringLiteral("INSERT INTO mixrpt VALUES (%1, %2, %3, '1')")
                            .arg(QString::number(i + 1), sqlq(QStringLiteral("F") + QString::number(i + 1)), sqlq(kDbs[i]))) < 0)
            return false;
    }
    return true;   // the first firm is the current one
}

void BM_GatherReminders(benchmark::State& state)
{
    // SET TRANSACTION without a scope applies to the next transaction only, so it stands directly
    // before START TRANSACTION; the consistent snapshot needs REPEATABLE READ. The system table is
    // named with its schema because these statements go over the company connection.
    QStringList names, sql = {QStringLiteral("SELECT id, fcode, compdb, compcode FROM %1.mixrpt ORDER BY id").arg(QLatin1String(kSys)),
                              QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"),
                              QStringLiteral("START TRANSACTION READ ONLY, WITH CONSISTENT SNAPSHOT")};
    // Starts at 1 because the first firm is the connection's own database; its statement below
    // gets an empty schema name, the others get theirs.
    for (int i = 1; i < kDbs.size(); ++i) names << sqlq(kDbs[i]);
    sql << QStringLiteral("SELECT SCHEMA_NAME FROM INFORMATION_SCHEMA.SCHEMATA WHERE SCHEMA_NAME IN (%1)").arg(names.join(QStringLiteral(", ")));
    sql << reminderSql(QString(), kAsOn, false);
    for (int i = 1; i < kDbs.size(); ++i) sql << reminderSql(kDbs[i], kAsOn, false);
    sql << QStringLiteral("COMMIT");
    g_fig = zavbench::besideStatements(
        state, conn(),
        [] {
            RemGathering g;
            QString why;
            const bool ok = gatherReminders(conn(), sys(), kAsOn, false, &g, &why);
            g_rows = int(g.rows.size());
            return ok;
        },
        sql);
    state.counters["rows"] = g_rows;
}

BENCHMARK(BM_GatherReminders)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_reminder", prepare, [] {
        zavbench::printFigures(QStringLiteral("reminder dues (%1 rows) from three firms of %2 bill-wise rows")
                                   .arg(QString::number(g_rows), QString::number(2 * kParties * kBills)),
                               g_fig, QStringLiteral("the bare statements"));
    });
}
