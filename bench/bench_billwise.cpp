// The ledger against its bill-wise rows for one debtor among 100,000 bill-wise rows and 200,000
// ledger rows of 1,000 debtors: Refresh Data (the party's rows, its ledger with the opening
// and the running balance, the journal lines of its journal amounts, the lines built and
// stored), beside the same statements run bare on the same connection, in turns.
#include "benchsupport.h"
#include "due_lgr_recon.h"
#include "ledgerreader.h"
#include "msg.h"
#include "tablebuild.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const char* kDb = "zavbench_billwise";
constexpr qint64 kParty = 7;
zavbench::Figures g_screen;
int g_lines = 0;
std::unique_ptr<due_lgr_recon> g_recon;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "msch", "mbook", "zlgr", "olgr", "tjll"})) return false;
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    (void)conn()->exec(QStringLiteral("SET SESSION max_recursive_iterations=2000000"));
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    const QString date = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n MOD 365 DAY), '%Y%m%d')");
    return conn()->exec(QStringLiteral("INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1); "
                                       "INSERT INTO mbook (id, book, type, name) VALUES (1, 'BNK', 'B', 'BANK'), (2, 'J01', 'J', 'JOURNAL'), "
                                       "(3, 'SLI', 'S', 'SALES')")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mas (id, name, city, id_msch, opbal) ") + seq.arg(1000)
                        + QStringLiteral("SELECT n, CONCAT('PARTY ', LPAD(n, 4, '0')), 'SURAT', 1, -1000 FROM s")) > 0
        // Ledger rows: vouchers of three books; every other voucher has its bill-wise row.
        && conn()->exec(QStringLiteral("INSERT INTO zlgr (id_mas, date, vn, entidx, uid, id_mbook, amt, desa) ") + seq.arg(200000)
                        + QStringLiteral("SELECT n MOD 1000 + 1, %1, n, 1, n, n MOD 3 + 1, IF(n MOD 3 = 2, -1, 1) * (n MOD 900 + 100), "
                                         "'NARRATION' FROM s").arg(date)) > 0
        && conn()->exec(QStringLiteral("INSERT INTO olgr (uid, id_mas, id_mbook, date, bn, bndt, amt, disc, tds, intr, bcomm) ") + seq.arg(100000)
                        + QStringLiteral("SELECT 2 * n, (2 * n) MOD 1000 + 1, (2 * n) MOD 3 + 1, %1, CONCAT('B', n MOD 500), %1, "
                                         "IF((2 * n) MOD 3 = 2, -1, 1) * ((2 * n) MOD 900 + 100), 0, 0, 0, 0 FROM s").arg(date)) > 0
        && conn()->exec(QStringLiteral("INSERT INTO tjll (uid, id_mas, id_mbook, amt, date) ") + seq.arg(20000)
                        + QStringLiteral("SELECT n, n MOD 1000 + 1, 2, n MOD 900 + 100, %1 FROM s").arg(date)) > 0;
}

void BM_Recon(benchmark::State& state)
{
    if (!g_recon) {
        g_recon = std::make_unique<due_lgr_recon>();
        g_recon->chooseParty(kParty);
    }
    // A first refresh, untimed, gives the opening that the ledger rows' statement carries.
    g_recon->refreshData();
    LedgerSource s;
    s.accounts = {kParty};
    const QString from = QStringLiteral("20240401"), to = QStringLiteral("20250331");
    const QStringList sql{QStringLiteral("SELECT id, type, name FROM mbook"), ledgerOpeningSql({s}, from),
                          ledgerRowsSql({s}, from, to), due_lgr_recon::partyRowsSql(kParty),
                          due_lgr_recon::journalLinesSql(kParty, from, to)};
    g_screen = zavbench::besideStatements(
        state, conn(),
        [] {
            g_recon->refreshData();
            return true;
        },
        sql);
    g_lines = int(g_recon->lines().size());
    state.counters["lines"] = g_lines;
}

BENCHMARK(BM_Recon)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_billwise", prepare, [] {
        g_recon.reset();
        zavbench::printFigures(
            QStringLiteral("ledger against bill-wise rows, one debtor of 1000 (100,000 bill-wise and 200,000 ledger rows, %1 lines)").arg(g_lines),
            g_screen, QStringLiteral("its statements bare on the same connection"));
    });
}
