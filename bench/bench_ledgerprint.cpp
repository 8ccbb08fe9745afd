// The ledger print "All A/cs" over 2,000 accounts and 500,000 ledger rows, folios written, beside
// the same server work as bare SQL on the same connection, in turns: the books, the openings and
// the ordered SELECTs of each page of accounts, their contra joins, and the folio UPDATEs in one
// transaction. The report's file is left out of both (file writing is timed on its
// own).
#include "benchsupport.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "folio.h"
#include "ledger.h"
#include "ledgerreader.h"
#include "msg.h"
#include "registry.h"
#include "tablebuild.h"
#include "txt.h"
#include <QAbstractButton>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const char* kDb = "zavbench_ledgerprint";
constexpr int kRows = 500000;
constexpr int kAccounts = 2000;
zavbench::Figures g_run;
int g_printed = 0, g_reportRows = 0;
std::unique_ptr<ledger> g_screen;

Connection* conn() { return Connection::get(ctx().compcn); }

const QString kFrom = QStringLiteral("20250322"), kTo = QStringLiteral("20250331");

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "msch", "magt", "mbook", "zlgr", "tpurh", "tprjh", "toprh", "twslh", "twslh2",
                                                    "mstcat", "tjll", "udata"})) return false;
    (void)conn()->exec(QStringLiteral("SET SESSION max_recursive_iterations=2000000"));
    // Rows over 400 days up to the end of the period, so that most of them fall before From.
    return conn()->exec(QStringLiteral("INSERT INTO msch (id, name, type) VALUES (1, 'DEBTORS', 'A');"
                                       "INSERT INTO mbook (id, book, type, name, retbus, bktype) VALUES (1, 'BNK', 'B', 'BANK', 0, 0), "
                                       "(2, 'J01', 'J', 'JOURNAL', 0, 0), (3, 'PUR', 'P', 'PURCHASE', 1, 1), (4, 'PCR', 'P', 'NOTE', 0, 0), "
                                       "(5, 'SCR', 'S', 'SALES NOTE', 0, 0);"
                                       "INSERT INTO mas (id, name, add1, city, id_msch, opbal, folio) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL "
                                       "SELECT n+1 FROM s WHERE n<%1) SELECT n, CONCAT('ACCOUNT ', LPAD(n, 5, '0')), 'RING ROAD', 'SURAT', 1, "
                                       "IF(n %% 2, 1000, -750), 3 FROM s")
                            .arg(kAccounts)
                            .replace(QStringLiteral("%%"), QStringLiteral("%"))) > 0
        && conn()->exec(QStringLiteral("INSERT INTO zlgr (id_mas, date, vn, entidx, uid, id_mbook, amt, desa, desb, chqnar) "
                                       "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                                       "SELECT n %% %2 + 1, DATE_FORMAT(DATE_SUB('2025-03-31', INTERVAL n %% 400 DAY), '%Y%m%d'), n DIV 400, 1, n, "
                                       "n DIV 10 %% 5 + 1, IF(n %% 3, -1, 1) * (n %% 900 + 100), 'BEING GOODS SOLD', IF(n %% 4, '', 'BALE 12'), '' FROM s")
                            .arg(QString::number(kRows), QString::number(kAccounts))
                            .replace(QStringLiteral("%%"), QStringLiteral("%"))) > 0;
}

void BM_LedgerPrintRun(benchmark::State& state)
{
    if (!g_screen) {
        g_screen = std::make_unique<ledger>();
        g_screen->printFromBox()->setValue(QDate(2025, 3, 22));
        g_screen->printToBox()->setValue(QDate(2025, 3, 31));
        g_screen->findChild<QAbstractButton*>(QStringLiteral("optallacs"))->click();
        g_screen->findChild<QAbstractButton*>(QStringLiteral("optprncontrayes"))->click();
        g_screen->printer().showReport = false;
    }
    const auto print = [] {
        g_screen->printAccounts()->setCurrentRow(0);
        g_screen->printLedger(false);
        return true;
    };
    // A first run gives the folios the bare side writes.
    print();
    // The account list is the screen's, read when it opened: the run reads none.
    QStringList script{QStringLiteral("SELECT id, book, name, retbus, bktype FROM mbook")};
    QVector<qint64> all;
    for (int i = 1; i <= kAccounts; ++i) all << i;
    const int page = g_screen->printer().pageAccounts;
    for (int i = 0; i < all.size(); i += page) {
        const QVector<qint64> ids = all.mid(i, page);
        script << ledgerPageBeforeSql(ids, kFrom, kTo) << ledgerPageRowsSql(ids, kFrom, kTo) << contraSqls(ids, kFrom, kTo);
    }
    const QVector<Folio> folios = g_screen->printer().folios;
    script << QStringLiteral("START TRANSACTION") << folioSqls(folios, false) << QStringLiteral("COMMIT");
    g_run = zavbench::besideStatements(state, conn(), print, script);
    g_printed = int(g_screen->printer().folios.size());
    g_reportRows = g_screen->printer().rep.lastaddrow;
    state.counters["accounts"] = g_printed;
}

BENCHMARK(BM_LedgerPrintRun)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_ledgerprint", prepare, [] {
        g_screen.reset();
        zavbench::printFigures(QStringLiteral("ledger print All A/cs of %1 accounts over %2 rows (%3 accounts printed, %4 report rows)")
                                   .arg(QString::number(kAccounts), QString::number(kRows), QString::number(g_printed),
                                        QString::number(g_reportRows)),
                               g_run, QStringLiteral("the same server work on the same connection"));
    });
}
