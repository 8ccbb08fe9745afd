// New rates for an invoice of 300 lines billed from 30 packing slips: the rates on invoice and
// slip lines, the invoice's bill and posting, each slip's bill, in one transaction; beside a
// script of the same statements sent through the mariadb client.
#include "rateupdate.h"
#include "connection.h"
#include "context.h"
#include "registry.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_rateupdate";
constexpr int kSlips = 30, kPerSlip = 10, kLines = kSlips * kPerSlip;
double g_run = 0, g_bare = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"tslsh", "tslsh2", "tslsl", "topenh", "topnh2", "topenl", "mas", "mbook", "mstcat",
                                                    "mprd", "zlgr", "olgr", "zlgrdellog", "mpack", "tslshcalc", "topenhcalc", "mastds",
                                                    "mtdsnt", "metax"})) return false;
    ctx().branchcode = QStringLiteral("1");
    ctx().authusercode = QStringLiteral("000002");
    for (const char* n : {"FIFO", "OSDATEEFF", "GSTAPPLY", "DISCAFTSSTLESS", "DISCNETPRICE", "TCSONSALE", "ADDINSUINALL", "COSTCENTER"})
        setSetting(QLatin1String(n), SettingValue::yesNo(false));
    setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
    return exec(QStringLiteral("INSERT INTO mas (id, name, outvw) VALUES (1,'PARTY A',1),(10,'SALES',0),(11,'TAX',0),(14,'SGST',0),"
                               "(15,'CGST',0),(16,'IGST',0); INSERT INTO mbook (id, book, bktype) VALUES (1,'SLI',1); "
                               "INSERT INTO mprd (id, name) VALUES (7,'SHIRTING'); "
                               "INSERT INTO mstcat (id, name, ftype, strate, pursal, id_mass, id_mast, id_massgst, id_mascgst, id_masigst) "
                               "VALUES (1,'GST 5','C',5,'S',10,11,14,15,16),(2,'GST 12','C',12,'S',10,11,14,15,16); "
                               "INSERT INTO tslsh (uid, id_mbook, id_mbrnch, bn, date, id_mas, fret, onprcnt) "
                               "VALUES (1, 1, 1, '101', '20240410', 1, 123.45, 2)"))
           && exec(QStringLiteral("INSERT INTO topenh (uid, id_mbook, id_mbrnch, psno, date, id_mas, uid_buid) "
                                  "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                                  "SELECT n, 1, 1, LPAD(n, 5, ' '), '20240405', 1, 1 FROM s").arg(kSlips))
           && exec(QStringLiteral("INSERT INTO topenl (euid, uid, amt, price, pcs, meter, priceon, id_mprd, id_mstcat, psno, date) "
                                  "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                                  "SELECT n, 1 + (n - 1) DIV %2, 1000, 12.5, 80, 80, 'M', 7, 1 + n MOD 2, LPAD(1 + (n - 1) DIV %2, 5, ' '), "
                                  "'20240405' FROM s").arg(QString::number(kLines), QString::number(kPerSlip)))
           && exec(QStringLiteral("INSERT INTO tslsl (euid, uid, amt, price, pcs, meter, priceon, id_mprd, id_mstcat, psno, uid_buid, date) "
                                  "SELECT euid, 1, amt, price, pcs, meter, priceon, id_mprd, id_mstcat, psno, euid, '20240410' FROM topenl"));
}

QList<NewRate> g_rates[2];

void BM_RateUpdate(benchmark::State& state)
{
    for (int k = 0; k < 2; ++k)
        for (int i = 1; i <= kLines; ++i)
            g_rates[k].append({i, Decimal::fromString(k ? QStringLiteral("12.75") : QStringLiteral("12.5"))});
    QElapsedTimer t;
    qint64 ns = 0, n = 0;
    for (auto _ : state) {
        t.start();
        if (!updateInvoiceRates(1, g_rates[n % 2])) state.SkipWithError("failed");
        ns += t.nsecsElapsed();
        ++n;
    }
    g_run = n ? double(ns) / double(n) : 0;
}

// The same server work as one script in one transaction.
void BM_BareStatements(benchmark::State& state)
{
    QString sql = QStringLiteral("USE %1;\nSTART TRANSACTION;\n").arg(QLatin1String(kDb));
    sql += QStringLiteral("SELECT id_mbook FROM tslsh WHERE uid = 1 FOR UPDATE;\n"
                          "SELECT l.euid, o.euid, o.uid, l.priceon, l.pcs, l.meter, l.fullmeter FROM tslsl l JOIN mprd p ON p.id = l.id_mprd "
                          "JOIN topenl o ON o.euid = l.uid_buid WHERE l.uid = 1 ORDER BY l.psno, l.euid FOR UPDATE;\n");
    for (int i = 1; i <= kLines; ++i)
        sql += QStringLiteral("UPDATE tslsl SET price = 12.750, amt = 1020.00 WHERE euid = %1;\n"
                              "UPDATE topenl SET price = 12.750, amt = 1020.00 WHERE euid = %1;\n").arg(i);
    // The invoice's bill: reads, line, header and tax-summary writes, its ledger rows.
    sql += QStringLiteral("SELECT h.*, m.outofstat FROM tslsh h LEFT JOIN mas m ON m.id = h.id_mas WHERE h.uid = 1;\n"
                          "SELECT euid, amt, price, pcs, meter, tpthan, invdisc, invdiscamt, baleno, date, id_mstcat, wcessamt "
                          "FROM tslsl WHERE uid = 1 ORDER BY euid;\nSELECT id, name, strate, scst, ftype FROM mstcat ORDER BY id;\n");
    for (int i = 1; i <= kLines; ++i)
        sql += QStringLiteral("UPDATE tslsl SET adl = -20.00, lstamt = 50.00, strate = 5.00, scstamt = 0, sgstamt = 25.00, "
                              "cgstamt = 25.00, igstamt = 0 WHERE euid = %1;\n").arg(i);
    sql += QStringLiteral("UPDATE tslsh SET onprcnt=2, pcs=24000, meter=24000, amt=306000, othlesspr=0, othless=0, scstamt=0, "
                          "netamt=330000, lstamt=30000, roamt=0.2, sst=0, onamt=6120, tpthan=0, `for`=0, fret=123.45, insu=0, "
                          "postag=0, addamt=0, `less`=0 WHERE uid=1;\nDELETE FROM tslsh2 WHERE uid=1;\n"
                          "INSERT INTO tslsh2 (uid, bn, date, id_mstcat, tsale, sgstamt, cgstamt, igstamt, lstamt, id_mbook, id_mbrnch) "
                          "VALUES (1,'101','20240410',1,150000,3750,3750,0,7500,1,1),(1,'101','20240410',2,150000,9000,9000,0,18000,1,1);\n"
                          "SELECT * FROM tslsh WHERE uid=1;\nSELECT * FROM tslsh2 WHERE uid=1;\n"
                          "DELETE FROM zlgr WHERE uid=1 AND id_mbook=1;\nDELETE FROM olgr WHERE uid=1 AND id_mbook=1;\n");
    for (const char* row : {"(306000,'101','C','20240410','INV.-(101) PARTY A',10,1,1,1)", "(12750,'101','C','20240410','SGST',14,1,1,1)",
                            "(12750,'101','C','20240410','CGST',15,1,1,1)", "(-331500,'101','D','20240410','INV.-(101)',1,1,1,1)"})
        sql += QStringLiteral("INSERT INTO zlgr (amt, bn, cd, date, desa, id_mas, id_mbook, id_mbrnch, uid) VALUES %1;\n").arg(QLatin1String(row));
    sql += QStringLiteral("INSERT INTO olgr (amt, bn, cd, date, desa, id_mas, id_mbook, id_mbrnch, uid) "
                          "VALUES (-331500,'101','D','20240410','INV.-(101)',1,1,1,1);\n");
    // Each slip's bill: its book, reads, line, header and tax-row writes.
    for (int s = 1; s <= kSlips; ++s) {
        sql += QStringLiteral("SELECT id_mbook FROM topenh WHERE uid = %1;\n"
                              "SELECT h.*, m.outofstat FROM topenh h LEFT JOIN mas m ON m.id = h.id_mas WHERE h.uid = %1;\n"
                              "SELECT euid, amt, price, pcs, meter, tpthan, invdisc, invdiscamt, baleno, date, id_mstcat, wcessamt "
                              "FROM topenl WHERE uid = %1 ORDER BY euid;\nSELECT id, name, strate, scst, ftype FROM mstcat ORDER BY id;\n")
                   .arg(s);
        for (int i = 1; i <= kPerSlip; ++i)
            sql += QStringLiteral("UPDATE topenl SET adl = 0, lstamt = 51.00, strate = 5.00, scstamt = 0, sgstamt = 25.50, "
                                  "cgstamt = 25.50, igstamt = 0 WHERE euid = %1;\n").arg((s - 1) * kPerSlip + i);
        sql += QStringLiteral("UPDATE topenh SET onprcnt=0, pcs=800, meter=800, amt=10200, othlesspr=0, othless=0, scstamt=0, "
                              "netamt=10710, lstamt=510, roamt=0, sst=0, onamt=0, tpthan=0, `for`=0, fret=0, insu=0, postag=0, addamt=0, "
                              "`less`=0 WHERE uid=%1;\nDELETE FROM topnh2 WHERE uid=%1;\n"
                              "INSERT INTO topnh2 (uid, bn, date, id_mstcat, tsale, sgstamt, cgstamt, igstamt, lstamt, id_mbook, id_mbrnch) "
                              "VALUES (%1,'','20240405',1,5100,127.5,127.5,0,255,1,1),(%1,'','20240405',2,5100,306,306,0,612,1,1);\n")
                   .arg(s);
    }
    sql += QStringLiteral("COMMIT;\n");
    g_bare = zavbench::clientTime(state, sql, QString());
}

BENCHMARK(BM_RateUpdate)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_BareStatements)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_rateupdate", prepare, [] {
        if (g_bare > 0)
            std::printf("rate update of %d lines from %d slips: %.2f ms, bare statements through the client %.2f ms, ratio %.2f (target 1.3)\n",
                        kLines, kSlips, g_run / 1e6, g_bare / 1e6, g_run / g_bare);
        // The requests one update sends to the server (each a round trip).
        if (!g_rates[0].isEmpty()) {
            int requests = 0;
            (void)zavbench::loggedStatements(conn(), [] { (void)updateInvoiceRates(1, g_rates[0]); }, &requests);
            std::printf("one rate update sends %d requests\n", requests);
        }
    });
}
