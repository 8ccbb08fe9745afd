// The schedule-wise ledger balances across firms: 2,000 accounts of one schedule in each of
// three firms, 20 ledger rows each, gathered as "Print" gathers them (the firm list with its
// companies, the SCHEMATA check, one grouped statement a firm), beside the same server work as
// bare statements on the same connection, in turns.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "firmlist.h"
#include "ledgersummary.h"
#include "msg.h"
#include "sqltext.h"
#include "tablebuild.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kSys = "zavbench_lgrbal_sys";
const QStringList kDbs{QStringLiteral("zavbench_lgrbal_a"), QStringLiteral("zavbench_lgrbal_b"), QStringLiteral("zavbench_lgrbal_c")};
constexpr int kAccounts = 2000, kRows = 20;
zavbench::Figures g_gather;
int g_lines = 0;

// Looked up at each call, so it follows ctx().compcn as prepare() moves from firm to firm.
Connection* conn() { return Connection::get(ctx().compcn); }
Connection* sys() { return Connection::get(ctx().softcon); }

// The rows start on 1 April 2024 and this period on 1 July, so each firm has rows before From as
// well as within the period. The schedule is written as a plain 1 in the first two bare statements
// of BM_Gather; change them together.
BalanceQuery query()
{
    BalanceQuery q;
    q.schedule = 1;
    q.from8 = QStringLiteral("20240701");
    q.to8 = QStringLiteral("20250331");
    return q;
}

// Opens one firm's database and fills it. Accounts 1 to 2,000 go to schedule 1 and 500 more to
// schedule 2, so the schedule filter has rows to leave out. The 50,000 ledger rows give each of
// the 2,500 accounts 20.
bool fill(const QString& name)
{
    if (!zavbench::openCompany(name, {"mas", "msch", "zlgr"})) return false;
    // Counts from 0 to n - 1, which is exactly n rows, so seq(2500) gives 0 to 2499.
    const auto seq = [](int n) { return QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT n+1 FROM s WHERE n<%1) ").arg(n - 1); };
    // As 2,500 is even, all 20 rows of an account have the same parity of n and therefore the same
    // amount. Account 1 gets 20 times -250 and, with its opening 100, ends the year at -4,900;
    // account 2 gets 20 times 175 and ends at 3,600. No balance cancels to zero. ANALYZE comes
    // last so that the optimizer's statistics reflect the loaded rows.
    return conn()->exec(QStringLiteral("INSERT INTO msch (id, name, type) VALUES (1, 'DEBTORS', 'A'), (2, 'OTHERS', 'A')")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mas (id, name, city, opbal, id_msch) ") + seq(kAccounts + 500)
                        + QStringLiteral("SELECT n + 1, CONCAT('PARTY ', n), 'SURAT', 100, IF(n < %1, 1, 2) FROM s").arg(kAccounts)) > 0
        && conn()->exec(QStringLiteral("INSERT INTO zlgr (uid, id_mbook, id_mas, date, amt, desa) ") + seq((kAccounts + 500) * kRows)
                        + QStringLiteral("SELECT n, 11, 1 + n % %1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n % 365 DAY), '%Y%m%d'), "
                                         "IF(n % 2 = 0, -250, 175), 'LINE' FROM s")
                              .arg(kAccounts + 500)) > 0
        && conn()->exec(QStringLiteral("ANALYZE TABLE mas, zlgr")) > 0;
}

bool prepare()
{
    ctx().sysdbname = QLatin1String(kSys);
    ctx().softcon = zavbench::openDatabase(QLatin1String(kSys), true);
    if (ctx().softcon < 0
        || sys()->exec(QStringLiteral("CREATE TABLE mixrpt (id INT UNSIGNED NOT NULL PRIMARY KEY, fcode VARCHAR(5), compdb VARCHAR(64), "
                                      "compcode VARCHAR(20)); CREATE TABLE company (id INT UNSIGNED NOT NULL PRIMARY KEY, name VARCHAR(80), "
                                      "code VARCHAR(20), KEY company_code (code))")) < 0)
        return false;
    // Goes from the last firm to the first, closing the previous firm's connection before the next
    // is opened. The first pass has none to close, and the pass for firm 1 leaves its connection
    // open for the benchmark.
    for (int i = kDbs.size() - 1; i >= 0; --i) {
        if (i < kDbs.size() - 1) Connection::close(ctx().compcn);
        if (!fill(kDbs[i])) return false;
        const QString n = QString::number(i + 1);
        if (sys()->exec(QStringLiteral("INSERT INTO mixrpt VALUES (%1, %2, %3, %1); INSERT INTO company VALUES (%1, %4, %1)")
                            .arg(n, sqlq(QStringLiteral("F") + n), sqlq(kDbs[i]), sqlq(QStringLiteral("FIRM ") + n))) < 0)
            return false;
    }
    return true;   // the first firm's connection stays the company connection
}

void BM_Gather(benchmark::State& state)
{
    const BalanceQuery q = query();
    // The gather is given two connections, but these statements all run on the company's, so the
    // firm list names the system database in front of its tables.
    QStringList names, sql = {QStringLiteral("SELECT (SELECT name FROM msch WHERE id = 1)"),
                              QStringLiteral("SELECT name, city FROM mas WHERE id_msch = 1 ORDER BY id"),
                              QStringLiteral("SELECT m.id, m.fcode, m.compdb, m.compcode, c.name FROM %1.mixrpt m JOIN %1.company c "
                                             "ON c.code = m.compcode ORDER BY m.id")
                                  .arg(QLatin1String(kSys))};
    for (const QString& d : kDbs) names << sqlq(d);
    sql << QStringLiteral("SELECT SCHEMA_NAME FROM INFORMATION_SCHEMA.SCHEMATA WHERE SCHEMA_NAME IN (%1)").arg(names.join(QStringLiteral(", ")));
    // These firm values repeat what prepare() stored in mixrpt: id 1, code F1, the first database
    // and company code 1 for the first firm.
    for (int i = 0; i < kDbs.size(); ++i)
        sql << firmBalancesSql({i + 1, QStringLiteral("F") + QString::number(i + 1), kDbs[i], QString::number(i + 1)}, q);
    g_gather = zavbench::besideStatements(
        state, conn(),
        [&] {
            // Fresh vectors in each turn, so that no turn adds to the lines of the one before; a
            // failed read returns false.
            QVector<BalanceAccount> accounts;
            QVector<PartyBalance> lines;
            QString why;
            if (!readScheduleAccounts(conn(), q.schedule, &accounts, nullptr, &why)
                || !gatherPartyBalances(conn(), sys(), q, accounts, 50, &lines, &why))
                return false;
            g_lines = int(lines.size());
            return true;
        },
        sql);
    state.counters["lines"] = g_lines;
}

BENCHMARK(BM_Gather)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_lgrbal", prepare, [] {
        zavbench::printFigures(QStringLiteral("schedule-wise balances of %1 accounts over three firms (%2 lines)")
                                   .arg(QString::number(kAccounts), QString::number(g_lines)),
                               g_gather, QStringLiteral("the bare statements"));
    });
}
