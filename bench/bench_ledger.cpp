// The account ledger's View of one account of 100,000 rows among 1,000,000, with its contra
// accounts, beside the same server work as bare SQL on the same connection, in turns: the opening
// read, the sum before From, the windowed SELECT of the period rows and the five contra joins.
#include "benchsupport.h"
#include "clist.h"
#include "dropdownlst.h"
#include "connection.h"
#include "context.h"
#include "ledger.h"
#include "ledgerreader.h"
#include "msg.h"
#include "registry.h"
#include "tablebuild.h"
#include "txt.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const char* kDb = "zavbench_ledger";
constexpr int kRows = 1000000;
// The spread of prepare()'s rows depends on this being 10. Account 1 gets the rows whose n divides
// by 10, which is 100,000 of them, and the book comes from n DIV 10 so that those rows still go
// through all five books; a plain n % 5 would put every one of them in book 1.
constexpr int kAccounts = 10;
zavbench::Figures g_view;
int g_shown = 0;
std::unique_ptr<ledger> g_screen;

Connection* conn() { return Connection::get(ctx().compcn); }

// Dates run over 400 days from 1 March 2024. Account 1 only meets day offsets 0, 10, 20 up to 390,
// and of these 40 the first four fall in March, before From. So 10,000 of its rows go into the
// opening and 90,000 lie in the period. In the SQL a doubled percent sign is a modulo, turned into
// a single one after arg() has filled the numbered places.
bool prepare()
{
    ctx().compdatabase = QLatin1String(kDb);
    ctx().compcn = zavbench::openDatabase(QLatin1String(kDb), true);
    if (ctx().compcn < 0) return false;
    // Indexes are made along with the tables, before the rows go in; a negative result from either
    // call ends the run.
    for (const char* t : {"mas", "msch", "magt", "mbook", "zlgr", "tpurh", "tprjh", "toprh", "twslh", "twslh2", "mstcat", "tjll"})
        if (createTable(QString::fromLatin1(t)) < 0 || createIndex(QString::fromLatin1(t)) < 0) return false;
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    (void)conn()->exec(QStringLiteral("SET SESSION max_recursive_iterations=2000000"));
    // Every tenth row is the account's; books of each kind the contra rule reads.
    return conn()->exec(QStringLiteral("INSERT INTO msch (id, name, type) VALUES (1, 'DEBTORS', 'A');"
                                       "INSERT INTO mbook (id, book, type, name, retbus, bktype) VALUES (1, 'BNK', 'B', 'BANK', 0, 0), "
                                       "(2, 'J01', 'J', 'JOURNAL', 0, 0), (3, 'PUR', 'P', 'PURCHASE', 1, 1), (4, 'PCR', 'P', 'NOTE', 0, 0), "
                                       "(5, 'SCR', 'S', 'SALES NOTE', 0, 0);"
                                       "INSERT INTO mas (id, name, city, id_msch, opbal) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL "
                                       "SELECT n+1 FROM s WHERE n<%1) SELECT n, CONCAT('ACCOUNT ', n), 'SURAT', 1, 1000 FROM s")
                            .arg(kAccounts)) > 0
        && conn()->exec(QStringLiteral("INSERT INTO zlgr (id_mas, date, vn, entidx, uid, id_mbook, amt, desa, chqnar) "
                                       "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                                       "SELECT n %% %2 + 1, DATE_FORMAT(DATE_ADD('2024-03-01', INTERVAL n %% 400 DAY), '%Y%m%d'), n DIV 400, 1, n, "
                                       "n DIV 10 %% 5 + 1, IF(n %% 3, -1, 1) * (n %% 900 + 100), 'BEING GOODS SOLD', '' FROM s")
                            .arg(QString::number(kRows), QString::number(kAccounts))
                            .replace(QStringLiteral("%%"), QStringLiteral("%"))) > 0;
}

void BM_LedgerView(benchmark::State& state)
{
    if (!g_screen) {
        g_screen = std::make_unique<ledger>();
        g_screen->accountList()->init();
        g_screen->chooseAccount(1);
        g_screen->fromBox()->setValue(QDate(2024, 4, 1));
        g_screen->toBox()->setValue(QDate(2025, 3, 31));
        g_screen->setContra(true);
    }
    LedgerSource s;
    s.accounts << 1;
    // The same period as the From and To boxes above, as yyyymmdd text. Change both together, or
    // the bare SQL would cover other rows than the screen.
    const QString from = QStringLiteral("20240401"), to = QStringLiteral("20250331");
    Ledger l;
    QString why;
    // An untimed read of the same account and period, made only to report a failure with its
    // reason; the rows in l are not used afterwards.
    if (!readLedger(conn(), {s}, from, to, &l, &why)) state.SkipWithError(qPrintable(why));
    QStringList script{ledgerOpeningSql({s}, from), ledgerRowsSql({s}, from, to), QStringLiteral("SELECT id, book, name, retbus, bktype FROM mbook")};
    script << contraSqls(s.accounts, from, to);
    g_view = zavbench::besideStatements(
        state, conn(),
        [] {
            g_screen->view();
            return true;
        },
        script);
    // Counted after the turns, from what the last View left in the list, and kept in a global
    // because main() destroys the screen before it prints.
    g_shown = g_screen->ledgerList()->list1()->model()->rowCount();
    state.counters["rows"] = g_shown;
}

BENCHMARK(BM_LedgerView)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_ledger", prepare, [] {
        // Destroyed here, while quiet is still alive, and not at static destruction after main()
        // has returned.
        g_screen.reset();
        zavbench::printFigures(QStringLiteral("ledger View of one account of %1 rows among %2 (%3 rows shown)")
                                   .arg(QString::number(kRows / kAccounts), QString::number(kRows), QString::number(g_shown)),
                               g_view, QStringLiteral("the same server work on the same connection"));
    });
}
