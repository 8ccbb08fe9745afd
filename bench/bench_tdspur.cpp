// TDS of the last of 5,000 purchase bills of one supplier in the period: the calculation reads
// the supplier's setup, certificates and bills with their deductions, recalculates the 4,999
// earlier ones, records them all and posts the bill. The baseline is the same server work as bare
// statements in one transaction on the same connection: the reads, the multi-row insert-or-update
// of the deductions with the headers' totals, and the posting's read, deletions and inserts. Both
// sides start from deductions already recorded and are timed in turns, each after the purge has
// caught up. Target: within 1.3 times.
#include "connection.h"
#include "context.h"
#include "farepl.h"
#include "msg.h"
#include "registry.h"
#include "tablebuild.h"
#include "tdspur.h"
#include "benchsupport.h"
#include <QStringList>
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

// The bare statements of one run.
QStringList bareStatements()
{
    QStringList s{QStringLiteral("START TRANSACTION")};
    const QString last = QString::number(kBills);
    const QString lastDate = QDate(2017, 4, 1).addDays(kBills / 20).toString(QStringLiteral("yyyyMMdd"));
    const QString lastIso = QDate(2017, 4, 1).addDays(kBills / 20).toString(Qt::ISODate);
    s << QStringLiteral("SELECT uid, id_mbook, id_mas, `date`, bn, bdate, billamt, lstamt, roamt, tdstot, 0 FROM tpurh WHERE uid=%1").arg(last);
    s << QStringLiteral("SELECT t.autodud, t.tdsonallbn, t.tdsrate, t.educess, t.seducess, t.posttype, n.lmtbill, n.lmtexmpt "
                        "FROM mastds t LEFT JOIN mtdsnt n ON n.id=t.id_mtdsnt WHERE t.id_mas=30 ORDER BY t.id LIMIT 1");
    s << QStringLiteral("SELECT datefrom, dateupto, lwrlmt, tdsrate, educess, seducess FROM mtdlwr WHERE id_mas=30 ORDER BY id");
    s << QStringLiteral("SELECT h.uid, h.`date`, h.bn, h.bdate, h.billamt, h.lstamt, h.roamt, h.tdstot, t.uid IS NOT NULL, COALESCE(t.tdsch,0) "
                        "FROM tpurh h LEFT JOIN ttdsl t ON t.uid=h.uid AND t.id_mbook=h.id_mbook WHERE h.id_mas=30 AND h.id_mbook=3 "
                        "AND h.`date`>='20170401' AND h.`date`<=(SELECT `date` FROM tpurh WHERE uid=%1) ORDER BY h.`date`, h.uid").arg(last);
    QStringList sets;
    for (const char* k : {"id_mas", "date", "bn", "bdate", "billamt", "tdsrt", "tdsamt", "tdsecess", "tdseamt", "tdshcess", "tdshamt",
                          "tdssc", "tdssamt", "tdstot"})
        sets << QStringLiteral("`%1`=IF(COALESCE(tdsch,0)=0,VALUES(`%1`),`%1`)").arg(QLatin1String(k));
    for (int from = 1; from <= kBills; from += 400) {
        QStringList values, ids;
        for (int uid = from; uid < from + 400 && uid <= kBills; ++uid) {
            const QString d = QDate(2017, 4, 1).addDays(uid / 20).toString(QStringLiteral("yyyyMMdd"));
            values << QStringLiteral("(%1,3,30,'%2','%1','%3',10000.00,1.00,100.00,2.00,2.00,1.00,1.00,0,0,103.00,0,0,'')")
                          .arg(QString::number(uid), d, QDate(2017, 4, 1).addDays(uid / 20).toString(Qt::ISODate));
            ids << QString::number(uid);
        }
        s << QStringLiteral("INSERT INTO ttdsl (uid,id_mbook,id_mas,`date`,bn,bdate,billamt,tdsrt,tdsamt,tdsecess,tdseamt,tdshcess,"
                            "tdshamt,tdssc,tdssamt,tdstot,tdsch,chuid,tik) VALUES %1 ON DUPLICATE KEY UPDATE %2")
                 .arg(values.join(u','), sets.join(u','));
        s << QStringLiteral("UPDATE tpurh h JOIN ttdsl t ON t.uid=h.uid AND t.id_mbook=h.id_mbook SET h.tdstot=t.tdstot "
                            "WHERE h.id_mbook=3 AND h.uid IN (%1) AND COALESCE(t.tdsch,0)=0").arg(ids.join(u','));
    }
    // The posting: the bill with its book, accounts and tax summary, the supplier's TDS setup
    // and the names, the old rows' deletion and the new rows.
    s << QStringLiteral("SELECT h.*, b.id, b.book, b.bktype, b.notpost, b.retbus, a.id, a.name, a.outvw, a.id_magt, s.uid, s.id_mstcat, "
                        "s.tsale, s.lstamt, s.sgstamt, s.cgstamt, s.igstamt FROM tpurh h LEFT JOIN mbook b ON b.id=h.id_mbook "
                        "LEFT JOIN mas a ON a.id=h.id_mas LEFT JOIN tpurh2 s ON s.uid=h.uid WHERE h.uid=%1 ORDER BY s.id").arg(last);
    s << QStringLiteral("SELECT t.posttype, n.id_mas FROM mastds t LEFT JOIN mtdsnt n ON n.id=t.id_mtdsnt WHERE t.id_mas=30 LIMIT 1");
    s << QStringLiteral("SELECT id, name FROM mas WHERE id IN (27,30)");
    s << QStringLiteral("DELETE FROM zlgr WHERE uid=%1 AND id_mbook=3").arg(last);
    s << QStringLiteral("DELETE FROM olgr WHERE uid=%1 AND id_mbook=3").arg(last);
    const QString row = QStringLiteral("(%2,'%1','%3','','%6','','','%4','',0,0,%5,3,1,3,%1,%1,%1)");
    s << QStringLiteral("INSERT INTO zlgr (amt,bn,cd,chqnar,`date`,des3,des4,desa,desb,disclgr,entidx,id_mas,id_mbook,id_mbrnch,id_pstbook,"
                        "uid,uid_pstunq,vn) VALUES ") +
             QStringList{row.arg(last, QStringLiteral("-10000.00"), QStringLiteral("D"), QStringLiteral("INV. -(5000) SUPPLIER S"), QStringLiteral("31"), lastDate),
                         row.arg(last, QStringLiteral("10000.00"), QStringLiteral("C"), QStringLiteral("INV. -(5000)"), QStringLiteral("30"), lastDate),
                         row.arg(last, QStringLiteral("-103.00"), QStringLiteral("D"), QStringLiteral("TDS PAYABLE"), QStringLiteral("30"), lastDate),
                         row.arg(last, QStringLiteral("103.00"), QStringLiteral("C"), QStringLiteral("SUPPLIER S"), QStringLiteral("27"), lastDate)}
                 .join(u',');
    s << QStringLiteral("INSERT INTO olgr (amt,bn,bndt,cd,`date`,duedate,id_mas,id_mbook,id_mbrnch,uid,vn,vndt) VALUES "
                        "(10000.00,'%1','%2','C','%2','%3',30,3,1,%1,%1,'%2'),"
                        "(-103.00,'%1','%2','D','%2','%3',30,3,1,%1,%1,'%2')").arg(last, lastDate, lastIso);
    s << QStringLiteral("COMMIT");
    return s;
}

void Tdspur(benchmark::State& state)
{
    g_fig = zavbench::besideStatements(
        state, conn(), [] { return tdspur(kBills, QStringLiteral("tpurh")); }, bareStatements(), [] { zavbench::settle(conn()); });
    zavbench::settle(conn());
}

BENCHMARK(Tdspur)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_tdspur", prepare, [] {
        zavbench::printFigures(QStringLiteral("tdspur on bill %1 of one supplier").arg(kBills), g_fig,
                               QStringLiteral("bare statements of its reads, writes and posting"));
    });
}
