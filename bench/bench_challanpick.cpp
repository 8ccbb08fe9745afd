// A challan of 200 lines with 1,000 detail rows taken into a bill and given back (locks, line
// and detail copies, marks, release), beside the statements it sends replayed bare on the same
// connection, in turns; and the bill totals of the bill with the challan's lines in it.
#include "billtotalsrun.h"
#include "connection.h"
#include "context.h"
#include "registry.h"
#include "salelines.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_challanpick";
// The two counts belong together: the seed puts five details on each line, so 1,000 details cover
// 200 lines. A higher kDetails alone would give details line numbers above 200.
constexpr int kLines = 200, kDetails = 1000;
zavbench::Figures g_pick;
// Mean time of one totals run in nanoseconds. Zero means it was not measured, and main() then
// prints no totals line.
double g_totals = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

// A zero or negative result counts as failure, which stops the && chain in prepare() at that
// statement.
bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

// Described in code, not read from the mbook table, so the book type here must agree with the row
// (1, 'SLI', 1) that prepare() inserts.
VoucherFamily family()
{
    SalesBook b;
    b.bktype = 1;
    b.challansel = true;
    return voucherFamily(QStringLiteral("SLI"), b, 1, false, FamilyScreen::Entry);
}

// The numbers are the keys of the seeded rows: bill uid 1 numbered 101 of 10 April 2024, and
// challan uid 7, dated five days earlier. Taking and giving back both use this function, so they
// name the same pair.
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
    // Fixed here so that the measured work does not hang on whatever defaults these settings have.
    for (const char* n : {"FIFO", "OSDATEEFF", "GSTAPPLY", "DISCAFTSSTLESS", "DISCNETPRICE", "TCSONSALE", "ADDINSUINALL"})
        setSetting(QLatin1String(n), SettingValue::yesNo(false));
    setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
    // A row generator for n = 1 up to the count given. It ends in a space and stands between the
    // INSERT column list and its SELECT.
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

void BM_TotalsWithTheChallan(benchmark::State& state)
{
    // The challan is taken once, before the timed part, so the totals are measured with its lines
    // already in the bill. It is given back at the end, because a later call of this function has
    // to take it again.
    if (!selectChallan(pick()).ok) {
        state.SkipWithError("selection failed");
        return;
    }
    BillRun run;
    run.family = family();
    run.uid = 1;
    // The error is reported from inside the lambda, since meanNs is handed a callable that returns
    // nothing.
    g_totals = zavbench::meanNs(state, [&] {
        if (!runBillTotals(run).ok) state.SkipWithError("totals failed");
    });
    (void)unselectChallan(pick());
}

// The challan taken and given back, in turns with the statements its first run sent.
void BM_PickAndRelease(benchmark::State& state)
{
    // One round is both steps, so the challan is free again when the next round begins. If the
    // taking fails, the giving back is not tried and the round returns false.
    g_pick = zavbench::besideReplay(state, conn(), [] { return selectChallan(pick()).ok && unselectChallan(pick()).ok; });
}

// Wall time is used because this thread mostly waits for the database server, and its own CPU time
// would miss that work.
BENCHMARK(BM_PickAndRelease)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_TotalsWithTheChallan)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_challanpick", prepare, [] {
        zavbench::printFigures(QStringLiteral("challan of %1 lines, %2 details taken and given back")
                                   .arg(QString::number(kLines), QString::number(kDetails)),
                               g_pick, QStringLiteral("its statements bare on the same connection"));
        // The mean is in nanoseconds, so dividing by a million gives milliseconds.
        if (g_totals > 0) std::printf("bill totals with its lines %.2f ms\n", g_totals / 1e6);
    });
}
