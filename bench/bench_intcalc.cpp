// The interest statement's all-accounts run: 1,000 accounts of one schedule with 200,000 ledger
// rows, "Summary Only", the rate stored on every account ("Update Int.Rate to Master" Yes), run
// through the screen's View; beside the same server work as bare statements on the same
// connection, in turns: the party list, the openings and the ordered rows of the 1,000 accounts,
// and the 1,000 updates in one transaction.
#include "companyyear.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "intcalc.h"
#include "ledgerreader.h"
#include "msg.h"
#include "schedules.h"
#include "txt.h"
#include <QCheckBox>
#include <QComboBox>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Measures one screen action against its bare SQL. prepare loads the accounts and ledger rows,
// then builds the screen once and sets its inputs, so BM_AllAccounts times only view() on the
// shared g_screen. The dates, rate and account ids set there are repeated in the bare statements
// and must be changed together. main releases the screen after the run.
const QString kDb = QStringLiteral("zavbench_intcalc");
// Each account gets 200 rows. As 1,000 is even, an account's rows share one parity: account 1 has
// only -250 amounts in book 1, account 2 only 175 in book 2.
constexpr int kAccounts = 1000, kRows = 200000;
zavbench::Figures g_run;
std::unique_ptr<intcalc> g_screen;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openCompanyYear(kDb)) return false;
    (void)conn()->exec(QStringLiteral("SET SESSION max_recursive_iterations=1000000"));
    // Counts from 0 to n - 1, one recursion step a row, so the 200,000 ledger rows need the
    // session limit raised above.
    const auto seq = [](int n) { return QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT n+1 FROM s WHERE n<%1) ").arg(n - 1); };
    // The chain stops at the first failure. In the longer inserts .arg(kAccounts) binds to the
    // last literal alone, not to the joined text.
    const bool ok = conn()->exec(QStringLiteral("INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1); "
                                                "INSERT INTO mbook (id, name, book) VALUES (1, 'SALES', 'SLI'), (2, 'BANK', 'BNK'); "
                                                "INSERT INTO udata (ucode, fcd, lv, und) VALUES ('000002', 'amas', 1, 0)")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mas (id, name, city, opbal, id_msch, intrate) ") + seq(kAccounts)
                        + QStringLiteral("SELECT n + 1, CONCAT('PARTY ', LPAD(n, 4, '0')), 'SURAT', -1000, 1, 12 FROM s")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO zlgr (uid, vn, id_mbook, id_mas, date, amt, desa) ") + seq(kRows)
                        + QStringLiteral("SELECT n, n, 1 + n % 2, 1 + n % %1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n % 365 DAY), '%Y%m%d'), "
                                         "IF(n % 2 = 0, -250, 175), 'LINE' FROM s")
                              .arg(kAccounts)) > 0
        && conn()->exec(QStringLiteral("ANALYZE TABLE mas, zlgr")) > 0;
    if (!ok) return false;
    // Comes after the schedule is inserted and before the screen is made, whose list is then set
    // to that schedule's id, 1.
    rebuildScheduleLists();
    g_screen = std::make_unique<intcalc>();
    g_screen->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
    // Differs from the 12 stored by the fixture, so the first update changes the rate; later ones
    // write the value already there.
    g_screen->rateBox()->setValue(QVariant::fromValue(Decimal(18)));
    g_screen->scheduleTick()->setChecked(true);
    g_screen->scheduleList()->setSeleval(1);
    g_screen->summaryTick()->setChecked(true);
    g_screen->updateMaster()->setCurrentIndex(0);
    return true;
}

void BM_AllAccounts(benchmark::State& state)
{
    QVector<qint64> ids;
    for (int i = 1; i <= kAccounts; ++i) ids.append(i);
    // With the transaction's two ends and the updates this makes 1,005 statements. Without the
    // transaction, under autocommit, every update would be a commit of its own.
    QStringList sql = {QStringLiteral("SELECT name, add1, city, id, id_msch, id_magm, intrate, crday, opbal, pan FROM mas ORDER BY name"),
                       ledgerPageBeforeSql(ids, QStringLiteral("20240401"), QStringLiteral("20250331")),
                       ledgerPageRowsSql(ids, QStringLiteral("20240401"), QStringLiteral("20250331")), QStringLiteral("START TRANSACTION")};
    for (qint64 id : ids) sql << QStringLiteral("UPDATE mas SET intrate = 18.00, crday = 0 WHERE id = %1").arg(QString::number(id));
    sql << QStringLiteral("COMMIT");
    g_run = zavbench::besideStatements(state, conn(), [] { return g_screen->view(); }, sql);
}

BENCHMARK(BM_AllAccounts)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    const int rc = zavbench::run(argc, argv, "bench_intcalc", prepare, [] {
        zavbench::printFigures(QStringLiteral("interest summary of %1 accounts (%2 ledger rows), rate stored on each")
                                   .arg(QString::number(kAccounts), QString::number(kRows)),
                               g_run, QStringLiteral("the bare statements"));
    });
    // Otherwise the screen would last until static destruction, after main has returned and the
    // responder is gone.
    g_screen.reset();
    return rc;
}
