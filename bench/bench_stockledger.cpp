// The grey stock ledger of one quality and marka over 200,000 movement rows of a year (100,000
// receipt lines, 40,000 unit challan lines, 40,000 sales challan lines, 20,000 grey returns; 500
// parties, 20 books), period the second half year so that half the rows fold into the openings:
// built and walked, beside the statements it sent (the two book sets read, then its one UNION ALL
// statement of the same sources, joins, conditions and order) replayed bare on the same connection,
// in turns.
#include "connection.h"
#include "context.h"
#include "stockledger.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <benchmark/benchmark.h>

namespace {

const char* kDb = "zavbench_stockledger";
constexpr int kIn = 100000, kUnit = 40000, kSale = 40000, kRet = 20000;
zavbench::Figures g_fig;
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
    g_fig = zavbench::besideReplay(state, conn(), [] {
        const LedgerResult r = stk_cost_greylgr(conn(), query());
        g_rows = r.rows.size();
        return r.ok && !r.rows.empty();
    });
}

BENCHMARK(GreyLedger)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_stockledger", prepare, [] {
        zavbench::printFigures(QStringLiteral("grey ledger over %1 movement rows (%2 ledger rows)")
                                   .arg(QString::number(kIn + kUnit + kSale + kRet), QString::number(g_rows)),
                               g_fig, QStringLiteral("its statements bare on the same connection"));
    });
}
