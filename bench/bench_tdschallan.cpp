// Posting of one TDS challan of 2,000 lines, one challan-wise supplier a line, beside the
// statements its first run sent replayed bare on the same connection, in turns: the challan's
// read (header with lines), the reads of the TDS book, the suppliers' TDS setups and the names,
// and in one transaction the locked read of the old bill-wise rows, the deletion of the challan's
// ledger and bill-wise rows, those rows as multi-row inserts and the bill-wise rows' old entry
// numbers kept, one UPDATE a row. Both sides replace rows that are there, each after the purge has caught up.
// Target: within 1.3 times the bare statements.
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "registry.h"
#include "tablebuild.h"
#include "tdschallan.h"
#include "benchsupport.h"
#include <benchmark/benchmark.h>

namespace {

const char* kDb = "zavbench_tdschallan";
constexpr int kLines = 2000;
zavbench::Figures g_fig;
msg::Responder g_quiet;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "mbook", "zlgr", "olgr", "zlgrdellog", "mastds", "mtdsnt", "tdsh", "tdsl"
                                                    })) return false;
    msg::setResponder(&g_quiet);
    const QString n = QString::number(kLines);
    const QString setup[] = {
        QStringLiteral("INSERT INTO mas (id, name, outvw) VALUES (27,'TDS PAYABLE',0),(23,'INTEREST PAID',0)"),
        QStringLiteral("INSERT INTO mas (id, name, outvw) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                       "SELECT 1000+n, CONCAT('SUPPLIER ', n), 1 FROM s").arg(n),
        QStringLiteral("INSERT INTO mbook (id, book, bktype, notpost, retbus) VALUES (10,'TDS',0,0,0)"),
        QStringLiteral("INSERT INTO mtdsnt (id, name, ntype, id_mas) VALUES (1,'194C',1,27)"),
        QStringLiteral("INSERT INTO mastds (id_mas, id_mtdsnt, posttype) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s "
                       "WHERE n<%1) SELECT 1000+n, 1, 'C' FROM s").arg(n),
        QStringLiteral("INSERT INTO tdsh (uid, slno, `date`) VALUES (5, 7, '20170615')"),
        QStringLiteral("INSERT INTO tdsl (uid, id_mas, tds) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                       "SELECT 5, 1000+n, 100 FROM s").arg(n),
    };
    for (const QString& sql : setup)
        if (conn()->exec(sql) < 0) return false;
    ctx().branchcode = QStringLiteral("1");
    setSetting(QStringLiteral("FIFO"), SettingValue::yesNo(false));
    setSetting(QStringLiteral("cdintrp"), SettingValue::account(23));
    return tdspost2(5);
}

void Tdspost2(benchmark::State& state)
{
    g_fig = zavbench::besideReplay(state, conn(), [] { return tdspost2(5); }, [] { zavbench::settle(conn()); });
    zavbench::settle(conn());
}

BENCHMARK(Tdspost2)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_tdschallan", prepare, [] {
        zavbench::printFigures(QStringLiteral("tdspost2 of a challan of %1 lines").arg(kLines), g_fig,
                               QStringLiteral("its statements bare on the same connection"));
    });
}
