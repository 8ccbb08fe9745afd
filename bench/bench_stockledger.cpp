// The grey stock ledger of one quality and marka over 200,000 movement rows of a year (100,000
// receipt lines, 40,000 unit challan lines, 40,000 sales challan lines, 20,000 grey returns; 500
// parties, 20 books), period the second half year so that half the rows fold into the openings:
// built and walked, beside its one UNION ALL statement (same sources, joins, conditions, order) run
// as bare SQL through the mariadb client.
#include "connection.h"
#include "context.h"
#include "stockledger.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_stockledger";
constexpr int kIn = 100000, kUnit = 40000, kSale = 40000, kRet = 20000;
double g_ledger = 0, g_bare = 0;
size_t g_rows = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

LedgerQuery query()
{
    LedgerQuery q;
    q.start = QStringLiteral("20240401");
    q.from = QStringLiteral("20241001");
    q.to = QStringLiteral("20250331");
    q.product = 1;
    q.marka = 1;
    return q;
}

bool fill(const char* table, int rows, const char* cols, const char* values)
{
    return conn()->exec(QStringLiteral("INSERT INTO %1 (%2) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%3) "
                                       "SELECT %4 FROM s")
                            .arg(QLatin1String(table), QLatin1String(cols), QString::number(rows), QLatin1String(values))) > 0;
}

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"tpurl", "tpurh", "tpucl", "tpuch", "topenl", "topenh", "tgdrl", "tgdrh", "mbook",
                                                    "mas", "mprd", "mmarka"})) return false;
    // Books 1-5 grey purchase, 6-8 party job received, 9-10 proforma, 11-13 despatch, 14-15
    // return, 16-18 sales, 19-20 other.
    if (conn()->exec(QStringLiteral(
            "INSERT INTO mbook (id, book, type, bktype) VALUES (1,'PUR','P',1),(2,'PUR','P',1),(3,'PUR','P',1),(4,'PUR','P',1),"
            "(5,'PUR','P',1),(6,'PJR','P',2),(7,'PJR','P',2),(8,'PJR','P',2),(9,'PHR','P',0),(10,'PHR','P',0),(11,'PGD','G',0),"
            "(12,'PGD','G',0),(13,'PGD','G',0),(14,'PGR','G',0),(15,'PGR','G',0),(16,'SLI','S',2),(17,'SLI','S',2),(18,'SLI','S',1),"
            "(19,'XYZ','S',1),(20,'XYZ','P',3);"
            "INSERT INTO mprd (id, name) VALUES (1, 'GREY 60'); INSERT INTO mmarka (id, name, id_mprd) VALUES (1, 'SHREE', 1)"))
        < 0)
        return false;
    const char* day = "DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n%365 DAY), '%Y%m%d')";
    const QString lines = QStringLiteral("n, 1+n%5000, 1+n%500, 1, 1, %1, 1+n%9, (1+n%9)*10.5, CONCAT('B', n%977), CONCAT('P', n%991), "
                                         "CONCAT(n%50), 1+n%3").arg(QLatin1String(day));
    const QByteArray l = lines.toLatin1();
    return fill("mas", 500, "id, name, city", "n, CONCAT('PARTY ', n), CONCAT('CITY ', n%40)")
           && fill("tpurh", 5000, "uid, bn, grno", "n, CONCAT('R', n), CONCAT('LR', n)")
           && fill("tpuch", 5000, "uid, bn, grno, unitch", "n, CONCAT('U', n), CONCAT('LU', n), IF(n%5=0, 1, 0)")
           && fill("topenh", 5000, "uid, bn, grno", "n, CONCAT('S', n), CONCAT('LS', n)")
           && fill("tgdrh", 5000, "uid, bn, grno", "n, CONCAT('G', n), CONCAT('LG', n)")
           && fill("tpurl", kIn, "euid, uid, id_mas2, id_mprd, id_mmarka, `date`, pcs, meter, baleno, psno, lotno, id_mbrnch, id_mbook",
                   (l + ", 1+n%10").constData())
           && fill("tpucl", kUnit, "euid, uid, id_mas2, id_mprd, id_mmarka, `date`, pcs, meter, baleno, psno, lotno, id_mbrnch, id_mbook",
                   (l + ", 16+n%5").constData())
           && fill("topenl", kSale, "euid, uid, id_mas, id_mprd, id_mmarka, `date`, pcs, meter, baleno, psno, lotno, id_mbrnch, id_mbook",
                   (l + ", 11+n%10").constData())
           && fill("tgdrl", kRet, "euid, uid, id_mas, id_mprd, id_mmarka, `date`, pcs, meter, baleno, psno, lotno, id_mbrnch, id_mbook",
                   (l + ", 11+n%10").constData());
}

void GreyLedger(benchmark::State& state)
{
    QElapsedTimer t;
    qint64 ns = 0, n = 0;
    for (auto _ : state) {
        t.start();
        const LedgerResult r = stk_cost_greylgr(conn(), query());
        ns += t.nsecsElapsed();
        ++n;
        if (!r.ok || r.rows.empty()) state.SkipWithError("ledger failed");
        g_rows = r.rows.size();
    }
    g_ledger = n ? double(ns) / double(n) : 0;
}

void BareUnionSql(benchmark::State& state)
{
    QString why;
    const QString sql = ledgerSql(conn(), LedgerKind::Grey, query(), &why);
    if (sql.isEmpty()) {
        state.SkipWithError("no statement");
        return;
    }
    g_bare = zavbench::clientTime(state, sql, QLatin1String(kDb));
}

BENCHMARK(GreyLedger)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BareUnionSql)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_stockledger", prepare, [] {
        if (g_bare > 0)
            std::printf("grey ledger over %d movement rows (%zu ledger rows): %.2f ms, its statement through the mariadb client %.2f ms, "
                        "ratio %.2f (target 1.3)\n",
                        kIn + kUnit + kSale + kRet, g_rows, g_ledger / 1e6, g_bare / 1e6, g_ledger / g_bare);
        (void)conn()->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(kDb)));
    });
}
