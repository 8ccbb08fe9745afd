// A challan of 200 lines with 1,000 detail rows taken into a bill and given back (locks, line
// and detail copies, marks, release), beside a script of the same statements sent through the
// mariadb client; and the bill totals of the bill with the challan's lines in it.
#include "billtotalsrun.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "registry.h"
#include "salelines.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_challanpick";
constexpr int kLines = 200, kDetails = 1000;
double g_pick = 0, g_bare = 0, g_totals = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

VoucherFamily family()
{
    SalesBook b;
    b.bktype = 1;
    b.challansel = true;
    return voucherFamily(QStringLiteral("SLI"), b, 1, false, FamilyScreen::Entry);
}

ChallanPick pick()
{
    ChallanPick p;
    p.family = family();
    p.bill = 1;
    p.billNo = QStringLiteral("101");
    p.billDate = QDate(2024, 4, 10);
    p.challan = 7;
    p.copyLines = true;
    return p;
}

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"topenh", "topenl", "topnld", "tslsh", "tslsh2", "tslsl", "tslsld", "mas", "mbook",
                                                    "mstcat", "zlgr", "olgr", "zlgrdellog", "mpack", "mprd", "tslshcalc", "mastds",
                                                    "mtdsnt", "metax"})) return false;
    ctx().branchcode = QStringLiteral("1");
    ctx().authusercode = QStringLiteral("000002");
    for (const char* n : {"FIFO", "OSDATEEFF", "GSTAPPLY", "DISCAFTSSTLESS", "DISCNETPRICE", "TCSONSALE", "ADDINSUINALL"})
        setSetting(QLatin1String(n), SettingValue::yesNo(false));
    setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    return exec(QStringLiteral("INSERT INTO mas (id, name, outvw) VALUES (1,'PARTY A',1),(10,'SALES',0),(11,'TAX',0),(14,'SGST',0),"
                               "(15,'CGST',0),(16,'IGST',0); INSERT INTO mbook (id, book, bktype) VALUES (1,'SLI',1); "
                               "INSERT INTO mstcat (id, name, ftype, strate, pursal, id_mass, id_mast, id_massgst, id_mascgst, id_masigst) "
                               "VALUES (1,'GST 5','C',5,'S',10,11,14,15,16); "
                               "INSERT INTO tslsh (uid, id_mbook, id_mbrnch, bn, date, id_mas) VALUES (1, 1, 1, '101', '20240410', 1); "
                               "INSERT INTO topenh (uid, psno, date, id_mas, uid_buid) VALUES (7, '55', '20240405', 1, 0)"))
           && exec(QStringLiteral("INSERT INTO topenl (uid, amt, price, pcs, meter, id_mstcat, baleno, date, uid_buid, bill) ")
                   + seq.arg(QString::number(kLines))
                   + QStringLiteral("SELECT 7, 1000 + n, 12.5, 10, 80 + n, 1, n DIV 4, '20240405', 0, '0' FROM s"))
           && exec(QStringLiteral("INSERT INTO topnld (uid, euid, pcs, meter, cut) ") + seq.arg(QString::number(kDetails))
                   + QStringLiteral("SELECT 7, 1 + (n - 1) DIV 5, 2, 16 + n MOD 3, 8 FROM s"));
}

void BM_PickAndRelease(benchmark::State& state)
{
    QElapsedTimer t;
    qint64 ns = 0, n = 0;
    for (auto _ : state) {
        t.start();
        if (!selectChallan(pick()).ok || !unselectChallan(pick()).ok) state.SkipWithError("selection failed");
        ns += t.nsecsElapsed();
        ++n;
    }
    g_pick = n ? double(ns) / double(n) : 0;
}

void BM_TotalsWithTheChallan(benchmark::State& state)
{
    if (!selectChallan(pick()).ok) {
        state.SkipWithError("selection failed");
        return;
    }
    BillRun run;
    run.family = family();
    run.uid = 1;
    QElapsedTimer t;
    qint64 ns = 0, n = 0;
    for (auto _ : state) {
        t.start();
        if (!runBillTotals(run).ok) state.SkipWithError("totals failed");
        ns += t.nsecsElapsed();
        ++n;
    }
    g_totals = n ? double(ns) / double(n) : 0;
    (void)unselectChallan(pick());
}

// The columns of `to` that `from` has, less the primary key, uid and `own`.
QString shared(const QString& from, const QString& to, const QString& own)
{
    QStringList source, cols;
    for (const CatField& f : Catalogue::instance().fields(from)) source << f.name.trimmed().toLower();
    for (const CatField& f : Catalogue::instance().fields(to)) {
        const QString n = f.name.trimmed().toLower();
        if (!f.isprimary && n != u"uid" && n != own && source.contains(n)) cols << QLatin1Char('`') + n + QLatin1Char('`');
    }
    return cols.join(QStringLiteral(", "));
}

// The same statements as one client script.
void BM_BareStatements(benchmark::State& state)
{
    const QString lineCols = shared(QStringLiteral("topenl"), QStringLiteral("tslsl"), QStringLiteral("uid_buid"));
    const QString detailCols = shared(QStringLiteral("topnld"), QStringLiteral("tslsld"), QStringLiteral("euid"));
    QString sql = QStringLiteral("USE %1;\nSTART TRANSACTION;\nSELECT IFNULL(uid_buid, 0) FROM topenh WHERE uid = 7 FOR UPDATE;\n"
                                 "SELECT euid FROM topenl WHERE uid = 7 ORDER BY euid FOR UPDATE;\n")
                      .arg(QLatin1String(kDb));
    for (int e = 1; e <= kLines; ++e)
        sql += QStringLiteral("INSERT INTO tslsl (%1, uid, uid_buid) SELECT %1, 1, 7 FROM topenl WHERE euid = %2;\n"
                              "INSERT INTO tslsld (%3, uid, euid) SELECT %3, 1, LAST_INSERT_ID() FROM topnld WHERE euid = %2 ORDER BY eruid;\n")
                   .arg(lineCols, QString::number(e), detailCols);
    sql += QStringLiteral("UPDATE topenh SET bn = '101', bntype = 'SLI', uid_buid = 1, bndate = '20240410' WHERE uid = 7 AND IFNULL(uid_buid, 0) = 0;\n"
                          "UPDATE topenl SET bn = '101', bntype = 'SLI', uid_buid = 1, bill = '1' WHERE uid = 7;\nCOMMIT;\n"
                          "START TRANSACTION;\nDELETE FROM tslsld WHERE euid IN (SELECT euid FROM tslsl WHERE uid = 1 AND uid_buid = 7);\n"
                          "DELETE FROM tslsl WHERE uid = 1 AND uid_buid = 7;\n"
                          "UPDATE topenh SET bn = '', uid_buid = 0, bndate = '', bntype = '' WHERE uid_buid = 1 AND bntype = 'SLI' AND uid = 7;\n"
                          "UPDATE topenl SET bn = '', bill = 0, uid_buid = 0, bntype = '' WHERE uid_buid = 1 AND bntype = 'SLI' AND uid = 7;\n"
                          "COMMIT;\n");
    g_bare = zavbench::clientTime(state, sql, QString());
}

BENCHMARK(BM_PickAndRelease)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_BareStatements)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_TotalsWithTheChallan)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_challanpick", prepare, [] {
        if (g_bare > 0)
            std::printf("challan of %d lines, %d details taken and given back: %.2f ms, mariadb client %.2f ms, ratio %.2f "
                        "(target 1.3); bill totals with its lines %.2f ms\n",
                        kLines, kDetails, g_pick / 1e6, g_bare / 1e6, g_pick / g_bare, g_totals / 1e6);
    });
}
