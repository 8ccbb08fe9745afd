// The bill totals of a 500-line invoice and its posting (lines, header, tax-summary rows and
// ledger in one transaction), beside a script of the same statements sent through the mariadb
// client.
#include "billtotalsrun.h"
#include "connection.h"
#include "context.h"
#include "registry.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_billtotals";
constexpr int kLines = 500;
double g_run = 0, g_bare = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"tslsh", "tslsh2", "tslsl", "mas", "mbook", "mstcat", "zlgr", "olgr", "zlgrdellog",
                                                    "mpack", "mprd", "tslshcalc", "mastds", "mtdsnt", "metax"})) return false;
    ctx().branchcode = QStringLiteral("1");
    ctx().authusercode = QStringLiteral("000002");
    for (const char* n : {"FIFO", "OSDATEEFF", "GSTAPPLY", "DISCAFTSSTLESS", "DISCNETPRICE", "TCSONSALE", "ADDINSUINALL"})
        setSetting(QLatin1String(n), SettingValue::yesNo(false));
    setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
    return exec(QStringLiteral("INSERT INTO mas (id, name, outvw) VALUES (1,'PARTY A',1),(10,'SALES',0),(11,'TAX',0),(14,'SGST',0),"
                               "(15,'CGST',0),(16,'IGST',0); INSERT INTO mbook (id, book, bktype) VALUES (1,'SLI',1); "
                               "INSERT INTO mstcat (id, name, ftype, strate, pursal, id_mass, id_mast, id_massgst, id_mascgst, id_masigst) "
                               "VALUES (1,'GST 5','C',5,'S',10,11,14,15,16),(2,'GST 12','C',12,'S',10,11,14,15,16); "
                               "INSERT INTO tslsh (uid, id_mbook, id_mbrnch, bn, date, id_mas, fret, onprcnt) "
                               "VALUES (1, 1, 1, '101', '20240410', 1, 123.45, 2)"))
           && exec(QStringLiteral("INSERT INTO tslsl (uid, amt, price, pcs, meter, id_mstcat, baleno, date) "
                                  "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                                  "SELECT 1, 1000 + n, 12.5, 10, 80 + n, 1 + n MOD 2, n DIV 4, '20240410' FROM s").arg(kLines));
}

void BM_BillTotals(benchmark::State& state)
{
    BillRun run;
    run.family = voucherFamily(QStringLiteral("SLI"), SalesBook{}, 1, false, FamilyScreen::List);
    run.uid = 1;
    QElapsedTimer t;
    qint64 ns = 0, n = 0;
    for (auto _ : state) {
        t.start();
        if (!runBillTotals(run).ok) state.SkipWithError("failed");
        ns += t.nsecsElapsed();
        ++n;
    }
    g_run = n ? double(ns) / double(n) : 0;
}

// The same reads and writes as one script: header, lines and categories read, one update a
// line, the header, the tax rows and the ledger rows, in one transaction.
void BM_BareStatements(benchmark::State& state)
{
    QString sql = QStringLiteral("USE %1;\nSTART TRANSACTION;\n").arg(QLatin1String(kDb));
    sql += QStringLiteral("SELECT h.*, m.outofstat FROM tslsh h LEFT JOIN mas m ON m.id = h.id_mas WHERE h.uid = 1;\n"
                          "SELECT euid, amt, price, pcs, meter, tpthan, invdisc, invdiscamt, baleno, date, id_mstcat, wcessamt "
                          "FROM tslsl WHERE uid = 1 ORDER BY euid;\nSELECT * FROM mstcat ORDER BY id;\n");
    for (int i = 1; i <= kLines; ++i)
        sql += QStringLiteral("UPDATE tslsl SET sprate=12.2500, invdiscamt=%1.00, adl=0.25, lstamt=51.26, strate=5.00, scstamt=0, "
                              "sgstamt=25.63, cgstamt=25.63, igstamt=0 WHERE euid=%2;\n").arg(QString::number(20 + i % 7), QString::number(i));
    sql += QStringLiteral("UPDATE tslsh SET onprcnt=2, nobales=126, pcs=5000, meter=165250, amt=625250, othlesspr=0, othless=0, "
                          "scstamt=0, netamt=700000, lstamt=60000, roamt=0.2, sst=0, onamt=12505, tpthan=0, `for`=0, fret=123.45, "
                          "insu=0, postag=0, addamt=0, `less`=0 WHERE uid=1;\n"
                          "DELETE FROM tslsh2 WHERE uid=1;\n"
                          "INSERT INTO tslsh2 (uid, bn, date, id_mstcat, tsale, sgstamt, cgstamt, igstamt, lstamt, id_mbook, id_mbrnch) "
                          "VALUES (1,'101','20240410',1,312000,7800,7800,0,15600,1,1),(1,'101','20240410',2,313000,18780,18780,0,37560,1,1);\n"
                          "SELECT * FROM tslsh WHERE uid=1;\nSELECT * FROM tslsh2 WHERE uid=1;\n"
                          "DELETE FROM zlgr WHERE uid=1 AND id_mbook=1;\nDELETE FROM olgr WHERE uid=1 AND id_mbook=1;\n");
    for (const char* row : {"(625250,'101','C','20240410','INV.-(101) PARTY A',10,1,1,1)", "(26580,'101','C','20240410','SGST',14,1,1,1)",
                            "(26580,'101','C','20240410','CGST',15,1,1,1)", "(-678410,'101','D','20240410','INV.-(101)',1,1,1,1)"})
        sql += QStringLiteral("INSERT INTO zlgr (amt, bn, cd, date, desa, id_mas, id_mbook, id_mbrnch, uid) VALUES %1;\n").arg(QLatin1String(row));
    sql += QStringLiteral("INSERT INTO olgr (amt, bn, cd, date, desa, id_mas, id_mbook, id_mbrnch, uid) "
                          "VALUES (-678410,'101','D','20240410','INV.-(101)',1,1,1,1);\nCOMMIT;\n");
    g_bare = zavbench::clientTime(state, sql, QString());
}

BENCHMARK(BM_BillTotals)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_BareStatements)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_billtotals", prepare, [] {
        if (g_bare > 0)
            std::printf("bill totals of %d lines with posting: %.2f ms, bare statements through the client %.2f ms, ratio %.2f (target 1.3)\n",
                        kLines, g_run / 1e6, g_bare / 1e6, g_run / g_bare);
    });
}
