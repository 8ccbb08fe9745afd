// TDS of the last of 5,000 purchase bills of one supplier in the period: the calculation reads
// the supplier's setup, certificates and bills with their deductions, recalculates the 4,999
// earlier ones, records them all and posts the bill. The baseline is the statements its first run
// sent, replayed bare on the same connection: the reads, the multi-row insert-or-update of the
// deductions with the headers' totals, and the posting's reads, locked reads, deletions (logged),
// inserts and kept entry numbers, in one transaction. Both sides start from deductions already
// recorded and are timed in turns, each after the purge has caught up. Target: within 1.3 times.
#include "connection.h"
#include "context.h"
#include "farepl.h"
#include "msg.h"
#include "registry.h"
#include "tablebuild.h"
#include "tdspur.h"
#include "benchsupport.h"
#include <benchmark/benchmark.h>

namespace {

const char* kDb = "zavbench_tdspur";
constexpr int kBills = 5000;
zavbench::Figures g_fig;
msg::Responder g_quiet;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "mbook", "mstcat", "tpurh", "tpurh2", "zlgr", "olgr", "zlgrdellog", "mastds",
                                                    "mtdsnt", "mtdlwr", "ttdsl"})) return false;
    msg::setResponder(&g_quiet);
    const QString n = QString::number(kBills);
    const QString setup[] = {
        QStringLiteral("INSERT INTO mas (id, name, outvw) VALUES (30,'SUPPLIER S',1),(31,'PURCHASE 1',0),(11,'TAX 1',0),(27,'TDS PAYABLE',0)"),
        QStringLiteral("INSERT INTO mbook (id, book, bktype, notpost, retbus) VALUES (3,'PUR',1,0,0)"),
        QStringLiteral("INSERT INTO mstcat (id, pursal, id_mass, id_masp, id_mast) VALUES (1,'S',31,31,11)"),
        QStringLiteral("INSERT INTO mtdsnt (id, name, ntype, lmtbill, lmtexmpt, id_mas) VALUES (1,'194C',1,30000,75000,27)"),
        QStringLiteral("INSERT INTO mastds (id_mas, id_mtdsnt, tdsrate, educess, seducess, autodud, tdsonallbn, posttype) VALUES (30,1,1,2,1,1,0,'B')"),
        QStringLiteral("INSERT INTO tpurh (uid, id_mbook, id_mbrnch, id_mas, bn, `date`, bdate, billamt, netamt) WITH RECURSIVE s(n) AS "
                       "(SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) SELECT n, 3, 1, 30, n, "
                       "DATE_FORMAT(DATE_ADD('2017-04-01', INTERVAL n DIV 20 DAY), '%Y%m%d'), "
                       "DATE_FORMAT(DATE_ADD('2017-04-01', INTERVAL n DIV 20 DAY), '%Y%m%d'), 10000, 10000 FROM s").arg(n),
        QStringLiteral("INSERT INTO tpurh2 (uid, id_mstcat, tsale, lstamt) WITH RECURSIVE s(n) AS "
                       "(SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) SELECT n, 1, 10000, 0 FROM s").arg(n),
    };
    for (const QString& sql : setup)
        if (conn()->exec(sql) < 0) return false;
    ctx().busstype = 1;
    ctx().cmpsoftmode = 1;
    ctx().branchcode = QStringLiteral("1");
    for (const char* s : {"FIFO", "OSDATEEFF", "GSTAPPLY", "TDSEDITABLE", "TDSCALCEDIT", "TDSONGROSS"}) setSetting(QLatin1String(s), SettingValue::yesNo(false));
    for (const char* s : {"TDSENABLE", "TDSLMTSTRT"}) setSetting(QLatin1String(s), SettingValue::yesNo(true));
    setSetting(QStringLiteral("TDSBEGDT"), SettingValue::date(QDate(2017, 4, 1)));
    setSetting(QStringLiteral("TDSENDDT"), SettingValue::date(QDate(2018, 3, 31)));
    // Every bill carries its deduction already, as the supplier's period has it.
    return tdspur(kBills, QStringLiteral("tpurh"));
}

void Tdspur(benchmark::State& state)
{
    g_fig = zavbench::besideReplay(state, conn(), [] { return tdspur(kBills, QStringLiteral("tpurh")); }, [] { zavbench::settle(conn()); });
    zavbench::settle(conn());
}

BENCHMARK(Tdspur)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_tdspur", prepare, [] {
        zavbench::printFigures(QStringLiteral("tdspur on bill %1 of one supplier").arg(kBills), g_fig,
                               QStringLiteral("its statements bare on the same connection"));
    });
}
