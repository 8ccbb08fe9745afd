// The trial balance build over 5,000 accounts and 200,000 ledger rows in trading mode, the
// closing-stock feed changing every one of its 50 lines, beside the same server work as bare SQL
// on the same connection: the accounts joined to their schedules, the schedules, the closing
// book, the stock list, the edit right, the stock UPDATEs in one transaction, the book sums, the
// openings, the ledger sums and the cash bills' joins. The tables' statistics are fresh, as
// a company's are after the server has looked at them; the two sides take turns.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "tablebuild.h"
#include "trialbal.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const char* kDb = "zavbench_trialbal";
constexpr int kAccounts = 5000;
constexpr int kRows = 200000;
constexpr int kStock = 50;
constexpr qint64 kCashPurchase = 3;
const QString kAsOn8 = QStringLiteral("20250331");
zavbench::Figures g_fig;

Connection* conn() { return Connection::get(ctx().compcn); }

// A recursive row source of 1..n.
QString upTo(int n) { return QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ").arg(n); }

// Each stock line takes one of two values, the other from the one stored, so every run changes all.
QString stockA(int id) { return QString::number(1000 + id); }
QString stockB(int id) { return QString::number(2000 + id); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "msch", "mbook", "tmas", "zlgr", "tcbl", "yrcstk", "tslsh", "tpurh", "udata"
                                                    })) return false;
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    ctx().usercd = QStringLiteral("000002");
    ctx().cmpsoftmode = 2;
    setSetting(QStringLiteral("cdinve"), SettingValue::account(4));
    setSetting(QStringLiteral("cshpur"), SettingValue::account(kCashPurchase));
    (void)conn()->exec(QStringLiteral("SET SESSION max_recursive_iterations=2000000"));
    const QStringList sqls{
        QStringLiteral("INSERT INTO msch (id, name, type, altid) ") + upTo(20) +
            QStringLiteral("SELECT n, CONCAT('SCHEDULE ', n), ELT(MOD(n, 4) + 1, 'A', 'B', 'C', 'D'), IF(MOD(n, 4) = 0, n + 1, 0) FROM s"),
        QStringLiteral("INSERT INTO mbook (id, book, type, name, id_mas) VALUES (1, 'CSH', 'C', 'CASH BOOK', 1), (2, 'FYR', 'J', 'YEAR END', 0), "
                       "(3, 'JRN', 'J', 'JOURNAL', 0), (4, 'SAL', 'S', 'SALES', 0), (5, 'PUR', 'P', 'PURCHASE', 0), (6, 'BNK', 'B', 'BANK', 2)"),
        QStringLiteral("INSERT INTO mas (id, name, city, id_msch, id_mbook) ") + upTo(kAccounts) +
            QStringLiteral("SELECT n, IF(n = 1, 'CASH A/C', CONCAT('ACCOUNT ', LPAD(n, 5, '0'))), 'SURAT', MOD(n, 20) + 1, "
                           "IF(n = 1, 1, IF(n = 2, 6, 0)) FROM s"),
        QStringLiteral("INSERT INTO tmas (id, id_mbrnch, opbal) ") + upTo(kAccounts) +
            QStringLiteral("SELECT n, 1, IF(MOD(n, 2), 1000, -1000) + MOD(n, 7) FROM s"),
        QStringLiteral("INSERT INTO zlgr (uid, id_mas, date, id_mbook, amt) ") + upTo(kRows) +
            QStringLiteral("SELECT n, MOD(n, %1) + 1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL MOD(n, 365) DAY), '%Y%m%d'), "
                           "MOD(n DIV 7, 6) + 1, IF(MOD(n, 2), -1, 1) * (MOD(n, 900) + 100) FROM s")
                .arg(kAccounts),
        // No year-end posting of the stock accounts on the day: the stored values are offered.
        QStringLiteral("DELETE FROM zlgr WHERE id_mbook = 2 AND date = '20250331'"),
        QStringLiteral("INSERT INTO tcbl (uid, id_mbook, id_mas, date, amt) ") + upTo(20000) +
            QStringLiteral("SELECT n, IF(MOD(n, 2), 1, 6), MOD(n, %1) + 1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL MOD(n, 365) DAY), "
                           "'%Y%m%d'), IF(MOD(n, 3), -1, 1) * (MOD(n, 500) + 50) FROM s")
                .arg(kAccounts),
        QStringLiteral("INSERT INTO tslsh (uid, id_mbook, id_mas, date, cscr) SELECT uid, id_mbook, id_mas, date, '2' FROM zlgr "
                       "WHERE id_mbook = 4 AND MOD(uid, 10) = 0"),
        QStringLiteral("INSERT INTO tpurh (uid, id_mbook, id_mas, date, cscr) SELECT uid, id_mbook, id_mas, date, '2' FROM zlgr "
                       "WHERE id_mbook = 5 AND MOD(uid, 10) = 0"),
        QStringLiteral("INSERT INTO zlgr (uid, id_mas, date, id_mbook, amt) SELECT uid, %1, date, id_mbook, 500 FROM tpurh")
            .arg(kCashPurchase),
        QStringLiteral("INSERT INTO yrcstk (id, name, id_maso, id_masc, clstock) ") + upTo(kStock) +
            QStringLiteral("SELECT n, CONCAT('STOCK ', LPAD(n, 3, '0')), 100 + n, 200 + n, 1000 + n FROM s"),
        QStringLiteral("INSERT INTO udata (ucode, fcd, lv) VALUES ('000002', 'tbal', 1)"),
        QStringLiteral("ANALYZE TABLE mas, msch, mbook, tmas, zlgr, tcbl, yrcstk, tslsh, tpurh, udata"),
    };
    for (const QString& sql : sqls)
        if (conn()->exec(sql) < 0) {
            std::fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(conn()->lastError()));
            return false;
        }
    return true;
}

// The statements of a build with its feed, as bare SQL.
QString bareScript()
{
    QStringList script{
        QStringLiteral("SELECT m.id, m.name, m.city, m.add1, m.add2, m.id_msch, m.outvw, m.id_magm, m.id_magt, m.id_mbook, m.pan, "
                       "m.id_msch, 0, 0 FROM mas m JOIN msch s ON s.id=m.id_msch ORDER BY m.id"),
        QStringLiteral("SELECT id, altid, type, name, altname, schtype, ord, anex, id_mmsch, subtype, 0, 0 FROM msch ORDER BY id"),
        trialClosingBookSql(), trialStockSql(2, kAsOn8),
        QStringLiteral("SELECT CAST(lv AS SIGNED) AS lv FROM udata WHERE ucode = '000002' AND TRIM(fcd) = 'tbal'"),
        QStringLiteral("START TRANSACTION")};
    // The run writes one of two values; as a fixed script, the line turns to the other one.
    for (int id = 1; id <= kStock; ++id)
        script << QStringLiteral("UPDATE yrcstk SET clstock=IF(clstock=%1, %2, %1) WHERE id=%3").arg(stockA(id), stockB(id), QString::number(id));
    script << QStringLiteral("COMMIT") << trialBookSumsSql(kAsOn8) << groupOpeningsSql() << trialLedgerSumsSql(2, kAsOn8)
           << trialCashBillsSql(kCashPurchase, kAsOn8);
    return script.join(QStringLiteral(";\n"));
}

void BM_TrialBuildBesideBare(benchmark::State& state)
{
    StockFeed feed;
    feed.menuId = QStringLiteral("tbal");
    feed.show = [](const QString& list) {
        ResultSet* l = rs(list);
        for (l->first(); !l->eof(); l->skip()) {
            const int id = int(l->integer(QStringLiteral("id")));
            const bool a = l->num(QStringLiteral("clstock")) == Decimal::fromString(stockA(id));
            l->setValue(QStringLiteral("clstock"), QVariant::fromValue(Decimal::fromString(a ? stockB(id) : stockA(id))));
        }
    };
    const QString bare = bareScript();
    bool ok = true;
    const zavbench::Turns turns = zavbench::inTurns(
        state,
        [&] {
            TrialWorkTables tables;
            ok = tables.fill(conn()) && trialbld(tables, QDate(2025, 3, 31), &feed) && ok;
        },
        [&] {
            if (conn()->forEachRow(bare, [](const RawRow& r) { benchmark::DoNotOptimize(r.values); }) < 0)
                state.SkipWithError("a statement failed");
        });
    if (!ok) state.SkipWithError("the build failed");
    g_fig = zavbench::figuresOf(turns);
}

BENCHMARK(BM_TrialBuildBesideBare)->Unit(benchmark::kMillisecond)->MinTime(6.0)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_trialbal", prepare, [] {
        zavbench::printFigures(QStringLiteral("trial balance build of %1 accounts over %2 ledger rows, %3 stock lines written")
                                   .arg(QString::number(kAccounts), QString::number(kRows), QString::number(kStock)),
                               g_fig, QStringLiteral("the same server work bare on the same connection"));
    });
}
