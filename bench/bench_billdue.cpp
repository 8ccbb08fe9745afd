// Loading one party's open items into the bill-to-bill adjustment set from 100,000 bill-wise
// rows of 20 parties (2,500 bills a party, each with an adjustment, half of them settled),
// beside the bare statement of the same result on the same connection: the grouping, joined back
// to each item's first row for its columns, in the items' order, its rows landing in a local
// result set. The two take turns; the medians beside the means.
#include "benchsupport.h"
#include "billdue.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "resultset.h"
#include "tablebuild.h"
#include <benchmark/benchmark.h>

namespace {

const char* kDb = "zavbench_billdue";
constexpr int kParties = 20, kBills = 2500;
zavbench::Figures g_fig;
int g_items = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "olgr", "psetup"})) return false;
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT n+1 FROM s WHERE n<%1) ")
                            .arg(kParties * kBills - 1);
    // Bill rows, then one adjustment row each: the even bills settled, the odd ones half paid.
    const QString bill = QStringLiteral(
        "SELECT 100 + n, 11, 1 + n %% %1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL (n DIV %1) %% 300 DAY), '%Y%m%d'),"
        " CONCAT(n DIV %1), DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL (n DIV %1) %% 300 DAY), '%Y%m%d'), -1000 FROM s")
                             .arg(kParties);
    const QString adj = QStringLiteral(
        "SELECT 900000 + n, 20, 1 + n %% %1, '20250301', CONCAT(n DIV %1),"
        " DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL (n DIV %1) %% 300 DAY), '%Y%m%d'), IF((n DIV %1) %% 2 = 0, 990, 500) FROM s")
                            .arg(kParties);
    const QString cols = QStringLiteral("INSERT INTO olgr (uid, id_mbook, id_mas, date, bn, bndt, amt) ");
    return conn()->exec(QStringLiteral("INSERT INTO mas (id, name, outvw) SELECT n + 1, CONCAT('PARTY ', n), 1 FROM (") + seq
                        + QStringLiteral("SELECT n FROM s WHERE n < %1) p").arg(kParties)) > 0
        && conn()->exec(cols + seq + QString(bill).replace(QStringLiteral("%%"), QStringLiteral("%"))) > 0
        && conn()->exec(cols + seq + QString(adj).replace(QStringLiteral("%%"), QStringLiteral("%"))) > 0
        && conn()->exec(QStringLiteral("UPDATE olgr SET disc = 10 WHERE uid >= 900000 AND amt = 990")) > 0
        && conn()->exec(QStringLiteral("ANALYZE TABLE olgr")) > 0;
}

BillDueRequest request()
{
    BillDueRequest r;
    r.idf1 = QStringLiteral("TMPBENCH");
    r.mas21 = 7;
    r.amt21 = Decimal(1000);
    r.date21 = r.refdt21 = QStringLiteral("20250331");
    r.bkCode21 = 20;
    r.bkSub21 = QStringLiteral("C");
    return r;
}

void BM_LoadBesideBare(benchmark::State& state)
{
    const BillDueRequest r = request();
    const QString sql = QStringLiteral(
        "SELECT o.id_mas, TRIM(o.bn) AS bn, o.bndt, g.net AS amt, o.date, o.uid, o.id_mbook, o.id_magt, o.duedate,"
        " o.id_magy, o.bnadlamt, o.taxonamt, o.billsett, o.crnote, o.drnote, o.crrem, o.drrem, o.isnewadj,"
        " o.adjrema, o.adjremb, o.adjremc, o.adjremd, o.adjreme"
        " FROM (SELECT MIN(euid) AS fe, SUM(amt + disc - intr + tds + bcomm) AS net FROM olgr"
        " WHERE id_mas = 7 AND date <= '20250331' GROUP BY bndt, TRIM(bn) HAVING net <> 0) g"
        " JOIN olgr o ON o.euid = g.fe ORDER BY o.bndt, TRIM(o.bn)");
    const zavbench::Turns turns = zavbench::inTurns(
        state,
        [&] {
            if (loadOpenItems(r, r.date21) != BillDueLoad::Ok) state.SkipWithError("load failed");
        },
        [&] {
            if (conn()->query(sql, QStringLiteral("benchbare")) < 0) state.SkipWithError("query failed");
        });
    g_fig = zavbench::figuresOf(turns);
    g_items = rs(r.idf1) ? rs(r.idf1)->rowCount() : 0;
    state.counters["items"] = g_items;
    if (!rs(QStringLiteral("benchbare")) || rs(QStringLiteral("benchbare"))->rowCount() != g_items) state.SkipWithError("the two sides differ");
}

BENCHMARK(BM_LoadBesideBare)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_billdue", prepare, [] {
        zavbench::printFigures(QStringLiteral("open items of one party (%1) from %2 bill-wise rows")
                                   .arg(QString::number(g_items), QString::number(kParties * kBills * 2)),
                               g_fig, QStringLiteral("the same statement bare"));
    });
}
