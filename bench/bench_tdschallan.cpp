// Posting of one TDS challan of 2,000 lines, one challan-wise supplier a line, beside the same
// server work as bare statements in one transaction on the same connection, in turns: the challan's
// read (header with lines), the reads of the TDS book, the suppliers' TDS setups and the names,
// the deletion of the challan's ledger and bill-wise rows and those rows as multi-row inserts.
// Both sides replace rows that are there, each after the purge has caught up. Target: within 1.3
// times the bare statements.
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "registry.h"
#include "tablebuild.h"
#include "tdschallan.h"
#include "benchsupport.h"
#include <QStringList>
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

QStringList bareStatements()
{
    QStringList s{QStringLiteral("START TRANSACTION")};
    s << QStringLiteral("SELECT h.slno, h.date, l.id_mas, l.id_masdr, l.cramt, l.tds, l.interest + l.penalty + l.other, l.iscontradr, "
                        "l.conrem FROM tdsh h JOIN tdsl l ON l.uid = h.uid WHERE h.uid = 5 ORDER BY l.euid");
    s << QStringLiteral("SELECT id FROM mbook WHERE book = 'TDS' ORDER BY id LIMIT 1");
    s << QStringLiteral("SELECT t.id_mas, t.posttype, COALESCE(n.id_mas, 0) FROM mastds t LEFT JOIN mtdsnt n ON n.id = t.id_mtdsnt ORDER BY t.id");
    s << QStringLiteral("SELECT id, name FROM mas");
    s << QStringLiteral("DELETE FROM zlgr WHERE uid=5 AND id_mbook=10");
    s << QStringLiteral("DELETE FROM olgr WHERE uid=5 AND id_mbook=10");
    const QString zl = QStringLiteral("INSERT INTO zlgr (amt,bn,cd,`date`,des3,des4,desa,desb,id_mas,id_mbook,id_mbrnch,id_pstbook,uid,"
                                      "uid_pstunq,vn) VALUES ");
    const QString ol = QStringLiteral("INSERT INTO olgr (amt,bn,bndt,cd,`date`,duedate,desa,desb,remark,disc,intr,tds,bcomm,recamt,"
                                      "isnewadj,id_mas,id_mbook,id_mbrnch,uid,vn,vndt) VALUES ");
    for (int from = 1; from <= kLines; from += 500) {
        QStringList z, o, c;
        for (int i = from; i < from + 500 && i <= kLines; ++i) {
            const QString party = QString::number(1000 + i);
            z << QStringLiteral("(-100.00,'TDS:7','D','20170615','','','TDS PAYABLE','Inv.No. :TDS:7',%1,10,1,10,5,5,0)").arg(party);
            o << QStringLiteral("(-100.00,'TDS:7','20170615','D','20170615','2017-06-15','','','',0,0,0,0,0,0,%1,10,1,5,0,'20170615')")
                     .arg(party);
            c << QStringLiteral("(100.00,'TDS:7','C','20170615','','','SUPPLIER %1','',27,10,1,10,5,5,7)").arg(QString::number(i));
        }
        s << zl + z.join(u',') << ol + o.join(u',') << zl + c.join(u',');
    }
    s << QStringLiteral("COMMIT");
    return s;
}

void Tdspost2(benchmark::State& state)
{
    g_fig = zavbench::besideStatements(state, conn(), [] { return tdspost2(5); }, bareStatements(), [] { zavbench::settle(conn()); });
    zavbench::settle(conn());
}

BENCHMARK(Tdspost2)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_tdschallan", prepare, [] {
        zavbench::printFigures(QStringLiteral("tdspost2 of a challan of %1 lines").arg(kLines), g_fig,
                               QStringLiteral("bare statements of its reads, deletions and inserts"));
    });
}
