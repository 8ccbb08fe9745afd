// The trial balance on screen, "Name Wise", over 20,000 accounts with a balance: the list's
// rows made from the working tables (their amount texts and totals, the list pointed at them)
// beside the style's own SELECT on the same work tables (same columns, condition and order)
// stepped through bare in the local engine, in turns.
#include "benchsupport.h"
#include "bpt_trialview.h"
#include "connection.h"
#include "context.h"
#include "handover.h"
#include "msg.h"
#include "resultset.h"
#include "tablebuild.h"
#include "trialbal.h"
#include <QComboBox>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

// Builds a trial balance from accounts that have openings but no ledger rows, then times the
// screen's list against a plain SQLite read. The working tables and the screen are made once in
// prepare and shared by all passes, with the handover holding a plain pointer to the tables. The
// benchmark picks the style, runs the two sides and keeps the row count; main then takes the
// screen and tables down in the reverse order of their making.
const char* kDb = "zavbench_trialview";
constexpr int kAccounts = 20000;
const QDate kAsOn(2025, 3, 31);
zavbench::Figures g_fig;
int g_rows = 0;
std::unique_ptr<TrialWorkTables> g_tables;
std::unique_ptr<bpt_trialview> g_screen;

Connection* conn() { return Connection::get(ctx().compcn); }

QString upTo(int n) { return QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ").arg(n); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "msch", "mbook", "tmas", "zlgr", "tcbl", "yrcstk"})) return false;
    (void)conn()->exec(QStringLiteral("SET SESSION max_recursive_iterations=2000000"));
    // 7919 shares no factor with 20,000, so each account gets its own number in its name, out of
    // id order: 1, 2 and 3 become 07919, 15838 and 03757. No opening is zero: the first term is at
    // least 1,000 in size and the second adds at most 1.5, as in account 194 with -1000 * 1 + 1.25
    // = -998.75.
    const QStringList sqls{
        QStringLiteral("INSERT INTO msch (id, name, type, altid) ") + upTo(40) +
            QStringLiteral("SELECT n, CONCAT('SCHEDULE ', n), ELT(MOD(n, 4) + 1, 'A', 'B', 'C', 'D'), 0 FROM s"),
        QStringLiteral("INSERT INTO mas (id, name, city, add1, id_msch, id_mbook) ") + upTo(kAccounts) +
            QStringLiteral("SELECT n, CONCAT('ACCOUNT ', LPAD(MOD(n * 7919, %1), 5, '0'), ' TEXTILES PRIVATE LIMITED'), "
                           "ELT(MOD(n, 5) + 1, 'SURAT', 'MUMBAI', 'AHMEDABAD', 'VAPI', 'PUNE'), 'RING ROAD', MOD(n, 40) + 1, 0 FROM s")
                .arg(kAccounts),
        QStringLiteral("INSERT INTO tmas (id, id_mbrnch, opbal) ") + upTo(kAccounts) +
            QStringLiteral("SELECT n, 1, IF(MOD(n, 2), 1000, -1000) * (MOD(n, 97) + 1) + MOD(n, 7) / 4 FROM s"),
    };
    for (const QString& sql : sqls)
        if (conn()->exec(sql) < 0) {
            std::fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(conn()->lastError()));
            return false;
        }
    g_tables = std::make_unique<TrialWorkTables>();
    if (!g_tables->fill(conn()) || !trialbld(*g_tables, kAsOn)) return false;
    // g_tables stays the owner, so this pointer must be cleared before the tables are freed.
    handover().trialTables = g_tables.get();
    ctx().date2 = kAsOn;
    g_screen = std::make_unique<bpt_trialview>();
    return true;
}

void BM_NameWiseList(benchmark::State& state)
{
    // Changing the index would otherwise emit the combo box's change signal and run whatever is
    // connected to it, outside the measured passes.
    g_screen->styleChoice()->blockSignals(true);
    g_screen->styleChoice()->setCurrentIndex(bpt_trialview::NameWise);
    g_screen->styleChoice()->blockSignals(false);
    const QByteArray sql = bpt_trialview::styleSql(*g_tables, bpt_trialview::NameWise).toUtf8();
    const zavbench::Turns t = zavbench::inTurns(
        state,
        [&] {
            if (!g_screen->fillList()) state.SkipWithError("the list failed");
        },
        [&] {
            // Prepared and finalized in each pass, so the bare side also pays for parsing and
            // planning the SELECT.
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(local::handle(), sql.constData(), -1, &st, nullptr) != SQLITE_OK)
                return state.SkipWithError("the bare SELECT failed");
            qint64 n = 0;
            while (sqlite3_step(st) == SQLITE_ROW) {
                n += sqlite3_column_int64(st, 0) + sqlite3_column_bytes(st, 1) + sqlite3_column_bytes(st, 2);
                benchmark::DoNotOptimize(sqlite3_column_text(st, 1));
                benchmark::DoNotOptimize(sqlite3_column_text(st, 2));
                benchmark::DoNotOptimize(sqlite3_column_double(st, 3));
            }
            benchmark::DoNotOptimize(n);
            sqlite3_finalize(st);
        });
    g_fig = zavbench::figuresOf(t);
    // Counted here, from the last fill, because the screen is gone by the time the figures are
    // printed; no list counts as 0 rows.
    ResultSet* r = rs(g_screen->listName());
    g_rows = r ? r->rowCount() : 0;
}

BENCHMARK(BM_NameWiseList)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_trialview", prepare, [] {
        // The screen goes first, then the pointer, then the tables, so that neither is left
        // referring to freed tables.
        g_screen.reset();
        handover().trialTables = nullptr;
        g_tables.reset();
        zavbench::printFigures(QStringLiteral("trial balance on screen, Name Wise, %1 rows").arg(g_rows), g_fig,
                               QStringLiteral("the style's SELECT bare in the local engine"));
    });
}
