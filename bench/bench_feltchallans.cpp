// Felt association billing: 200 ticked challans of three parties with 2,000 lines and a detail
// row a line billed into one invoice (feltChallansToInvoice: the book's lock, the number and
// duplicate reads, header, lines and detail copy, the tax summary from the challans' summaries,
// the marks, the stored bill totals and the posting, in one transaction), beside the statements
// of the same run taken from its connection and replayed bare on it, in turns. The fixture is
// put back before each side, untimed, with the counters reset.
#include "connection.h"
#include "context.h"
#include "feltchallans.h"
#include "resultset.h"
#include "registry.h"
#include "tablebuild.h"
#include "companyyear.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_feltchallans";
constexpr int kChallans = 200, kLinesEach = 10, kDetailsEach = 1;
zavbench::Figures g_bill;

Connection* conn() { return Connection::get(ctx().compcn); }

bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

bool prepare()
{
    const auto tables = {"tslsh", "tslsh2", "tslsl", "tslsld", "topenh", "topenl", "topnld", "topnh2", "mas", "mbook", "mstcat", "zlgr",
                         "olgr", "zlgrdellog", "mpack", "mprd", "tslshcalc", "mastds", "mtdsnt", "metax"};
    if (!zavbench::openBillingCompany(kDb, tables)) return false;
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    return exec(QStringLiteral("INSERT INTO mas (id, name, outvw) VALUES (1,'PARTY A',1),(2,'PARTY B',1),(3,'PARTY C',1),(10,'SALES',0),(11,'TAX',0),(14,'SGST',0),"
                               "(15,'CGST',0),(16,'IGST',0); INSERT INTO mbook (id, book, bktype) VALUES (1,'SLI',1),(2,'SIP',1); "
                               "INSERT INTO mstcat (id, name, ftype, strate, pursal, id_mass, id_mast, id_massgst, id_mascgst, id_masigst) "
                               "VALUES (1,'GST 5','C',5,'S',10,11,14,15,16),(2,'GST 12','C',12,'S',10,11,14,15,16); "
                               "INSERT INTO tslsh (uid, id_mbook, id_mbrnch, bn, date, id_mas) VALUES (1, 1, 1, '        11', '20240410', 1)"))
           && exec(QStringLiteral("INSERT INTO topenh (uid, id_mbook, id_mbrnch, psno, date, id_mas) ") + seq.arg(kChallans)
                   + QStringLiteral("SELECT n, 2, 1, n, '20240405', 1 + n MOD 3 FROM s"))
           && exec(QStringLiteral("INSERT INTO topnh2 (uid, id_mstcat, tsale, lstamt) ") + seq.arg(kChallans)
                   + QStringLiteral("SELECT n, 1 + n MOD 2, 1000, 50 FROM s"))
           && exec(QStringLiteral("INSERT INTO topenl (euid, uid, id_mbook, id_mas, id_mprd, id_mstcat, pcs, meter, price, amt, baleno, date) ")
                   + seq.arg(kChallans * kLinesEach)
                   + QStringLiteral("SELECT n, 1 + (n - 1) DIV %1, 2, 1, 1 + n MOD 9, 1 + n MOD 2, 10, 80 + n, 12.125, 970 + n, n, '20240405' FROM s")
                         .arg(kLinesEach))
           && exec(QStringLiteral("INSERT INTO topnld (uid, euid, pcs, meter, color, cut) ") + seq.arg(kChallans * kLinesEach * kDetailsEach)
                   + QStringLiteral("SELECT 1 + (n - 1) DIV %1, 1 + (n - 1) DIV %2, 2, 16 + n MOD 5, 'RED', 1 FROM s")
                         .arg(QString::number(kLinesEach * kDetailsEach), QString::number(kDetailsEach)))
           && zavbench::putBackBilling();
}

// The screen's working set, every challan ticked; read before the run.
bool ticked()
{
    return conn()->query(QStringLiteral("SELECT uid, psno, id_mas, `date`, '#' AS tik FROM topenh ORDER BY uid"), QStringLiteral("tmpChFll")) >= 0;
}

bool billed()
{
    FeltChallanBill in;
    in.party = 2;
    in.book = 1;
    in.number = QStringLiteral("12");
    in.date = QDate(2024, 4, 20);
    int exeQry = 1;
    return feltChallansToInvoice(in, exeQry).ok;
}

// Before each side: the last side's detail copy checked, the fixture put back and the
// working set read.
void BM_FeltBill(benchmark::State& state)
{
    bool ran = false;
    g_bill = zavbench::besideReplay(state, conn(), billed, [&] {
        if (ran && conn()->scalar(QStringLiteral("SELECT COUNT(*) FROM tslsld")).toLongLong() != kChallans * kLinesEach * kDetailsEach)
            state.SkipWithError("the detail rows were not copied");
        ran = true;
        if (!zavbench::putBackBilling() || !ticked()) state.SkipWithError("the fixture was not put back");
    });
}

BENCHMARK(BM_FeltBill)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_feltchallans", prepare, [] {
        zavbench::printFigures(QStringLiteral("felt challans of %1 lines from %2 challans into one invoice")
                                   .arg(QString::number(kChallans * kLinesEach), QString::number(kChallans)),
                               g_bill, QStringLiteral("its statements bare on the same connection"));
    });
}
