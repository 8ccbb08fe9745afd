// The year posting over 5,000 accounts and 100,000 ledger rows (a repost of 31/03/2025) beside
// the same server work bare on the same connection in one transaction, in turns: the closing
// book locked, the date's year posting looked up, its old rows deleted, the trial balance's
// grouped reads and the multi-row inserts of the new rows, as the posting sent them.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "registry.h"
#include "tablebuild.h"
#include "trialbal.h"
#include "yearclose.h"
#include <benchmark/benchmark.h>

namespace {

const char* kDb = "zavbench_yearclose";
constexpr int kAccounts = 5000;
constexpr int kRows = 100000;
const QDate kAsOn(2025, 3, 31);
zavbench::Figures g_fig;
QStringList g_sent;

Connection* conn() { return Connection::get(ctx().compcn); }

QString upTo(int n) { return QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ").arg(n); }

YearParams g_params;

bool post()
{
    TrialWorkTables t;
    return t.fill(conn()) && postYearClosing(t, kAsOn, g_params);
}

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "msch", "mbook", "tmas", "zlgr", "tcbl", "yrcstk", "yrent", "yrpara", "tslsh",
                                                    "tpurh"})) return false;
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = kAsOn;
    ctx().branchcode = QStringLiteral("1");
    ctx().cmpsoftmode = 1;
    setSetting(QStringLiteral("cdinve"), SettingValue::account(5));
    (void)conn()->exec(QStringLiteral("SET SESSION max_recursive_iterations=2000000"));
    const QStringList sqls{
        QStringLiteral("INSERT INTO msch (id, name, type, altid) ") + upTo(20) +
            QStringLiteral("SELECT n, CONCAT('SCHEDULE ', n), ELT(MOD(n, 4) + 1, 'A', 'B', 'C', 'D'), 0 FROM s"),
        QStringLiteral("INSERT INTO mbook (id, book, type, name, id_mas) VALUES (1, 'JRN', 'J', 'JOURNAL', 0), "
                       "(2, 'FYR', 'O', 'FINANCIAL YEARLY CLOSING', 0), (7, 'FAP', 'O', 'FINANCIAL BOOK ENTRIES', 0)"),
        QStringLiteral("INSERT INTO mas (id, name, city, id_msch) ") + upTo(kAccounts) +
            QStringLiteral("SELECT n, CONCAT('ACCOUNT ', LPAD(n, 5, '0')), 'SURAT', MOD(n, 20) + 1 FROM s"),
        QStringLiteral("INSERT INTO tmas (id, id_mbrnch, opbal) ") + upTo(kAccounts) +
            QStringLiteral("SELECT n, 1, IF(MOD(n, 2), 1000, -1000) FROM s"),
        QStringLiteral("INSERT INTO zlgr (uid, id_mas, date, id_mbook, amt) ") + upTo(kRows) +
            QStringLiteral("SELECT n, MOD(n, %1) + 1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL MOD(n, 365) DAY), '%Y%m%d'), "
                           "1, IF(MOD(n, 2), -1, 1) * (MOD(n, 900) + 100) FROM s")
                .arg(kAccounts),
        QStringLiteral("INSERT INTO yrcstk (name, id_maso, id_masc, clstock) ") + upTo(20) +
            QStringLiteral("SELECT CONCAT('STOCK ', LPAD(n, 3, '0')), 100 * n + 1, 100 * n + 41, 1000 + n FROM s"),
        QStringLiteral("INSERT INTO yrpara (trdac, pnlac, capid, capratio, tbdate) VALUES (21, 22, 3, 50, '20250331'), "
                       "(21, 22, 23, 30, '20250331'), (21, 22, 43, 20, '20250331')"),
    };
    for (const QString& sql : sqls)
        if (conn()->exec(sql) < 0) {
            std::fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(conn()->lastError()));
            return false;
        }
    QString why;
    if (!readYearParams(conn(), &g_params, &why)) return false;
    // The first posting makes the header; the timed runs repost it. The statements of one repost
    // are the bare side.
    if (!post()) return false;
    g_sent = zavbench::sentBy(conn(), [] { (void)post(); });
    return !g_sent.isEmpty();
}

void BM_YearPosting(benchmark::State& state)
{
    // The posting's own transaction statements are among those it sent.
    g_fig = zavbench::besideStatements(state, conn(), post, g_sent);
}

BENCHMARK(BM_YearPosting)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_yearclose", prepare, [] {
        zavbench::printFigures(QStringLiteral("year posting over %1 accounts and %2 ledger rows").arg(QString::number(kAccounts), QString::number(kRows)),
                               g_fig, QStringLiteral("the same server work bare on the same connection"));
    });
}
