// One invoice made from 20 challans of 50 lines with 5 detail rows a line (1,000 lines, 5,000
// detail rows): number, header, lines, detail copy, marks, bill totals and posting in one
// transaction, beside the statements the same run sent replayed bare on the same connection, in
// turns. The same for the due challan list's conversion of the ticked challans (smChallan2Inv:
// the book's lock, the number and duplicate reads, then the builder with the conversion's
// totals). The fixture is put back before each side, untimed, with the tables' counters reset,
// so every run writes the same ids.
#include "connection.h"
#include "context.h"
#include "challan2inv.h"
#include "invoicebuilder.h"
#include "resultset.h"
#include "registry.h"
#include "tablebuild.h"
#include "companyyear.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_invoicebuilder";
constexpr int kChallans = 20, kLinesEach = 50, kDetailsEach = 5;
zavbench::Figures g_build, g_convert;

Connection* conn() { return Connection::get(ctx().compcn); }

bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

bool prepare()
{
    const auto tables = {"tslsh", "tslsh2", "tslsl", "tslsld", "topenh", "topenl", "topnld", "mas", "mbook", "mstcat", "zlgr", "olgr",
                         "zlgrdellog", "mpack", "mprd", "tslshcalc", "mastds", "mtdsnt", "metax"};
    if (!zavbench::openBillingCompany(kDb, tables)) return false;
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    return exec(QStringLiteral("INSERT INTO mas (id, name, outvw) VALUES (1,'PARTY A',1),(10,'SALES',0),(11,'TAX',0),(14,'SGST',0),"
                               "(15,'CGST',0),(16,'IGST',0); INSERT INTO mbook (id, book, bktype) VALUES (1,'SLI',1),(2,'SIP',1); "
                               "INSERT INTO mstcat (id, name, ftype, strate, pursal, id_mass, id_mast, id_massgst, id_mascgst, id_masigst) "
                               "VALUES (1,'GST 5','C',5,'S',10,11,14,15,16),(2,'GST 12','C',12,'S',10,11,14,15,16); "
                               "INSERT INTO tslsh (uid, id_mbook, id_mbrnch, bn, date, id_mas) VALUES (1, 1, 1, '        11', '20240410', 1)"))
           && exec(QStringLiteral("INSERT INTO topenh (uid, id_mbook, id_mbrnch, psno, date, id_mas) ") + seq.arg(kChallans)
                   + QStringLiteral("SELECT n, 2, 1, n, '20240405', 1 FROM s"))
           && exec(QStringLiteral("INSERT INTO topenl (euid, uid, id_mbook, id_mas, id_mprd, id_mstcat, pcs, meter, price, amt, baleno, date) ")
                   + seq.arg(kChallans * kLinesEach)
                   + QStringLiteral("SELECT n, 1 + (n - 1) DIV %1, 2, 1, 1 + n MOD 9, 1 + n MOD 2, 10, 80 + n, 12.125, 970 + n, n, '20240405' FROM s")
                         .arg(kLinesEach))
           && exec(QStringLiteral("INSERT INTO topnld (uid, euid, pcs, meter, color, cut) ") + seq.arg(kChallans * kLinesEach * kDetailsEach)
                   + QStringLiteral("SELECT 1 + (n - 1) DIV %1, 1 + (n - 1) DIV %2, 2, 16 + n MOD 5, 'RED', 1 FROM s")
                         .arg(QString::number(kLinesEach * kDetailsEach), QString::number(kDetailsEach)))
           && zavbench::putBackBilling();
}

InvoiceBuild invoice()
{
    InvoiceBuild b;
    b.book = 1;
    b.family = loadVoucherFamily(QStringLiteral("SLI"), 1, FamilyScreen::Entry).family;
    b.branch = 1;
    b.date = QDate(2024, 4, 20);
    b.header.set(QStringLiteral("ID_MAS1"), qint64(1));
    b.header.set(QStringLiteral("NAME1"), QStringLiteral("PARTY A"));
    b.header.set(QStringLiteral("CSCR1"), QStringLiteral("1"));
    b.lineTable = QStringLiteral("topenl");
    QVector<qint64> challans;
    for (qint64 i = 1; i <= kChallans; ++i) challans << i;
    for (qint64 i = 1; i <= kChallans * kLinesEach; ++i) b.lineIds << i;
    b.maker = copyLines(QStringLiteral("topenl"));
    b.detailTable = QStringLiteral("topnld");
    b.marks = challanMarks(challans, b.lineIds);
    return b;
}

bool built() { return buildInvoices({invoice()}).ok; }

// The due challan list's working set, every challan ticked; read before the conversion runs.
bool ticked()
{
    return conn()->query(QStringLiteral("SELECT uid, psno, id_mas, '#' AS tik FROM topenh ORDER BY uid"), QStringLiteral("tmpChFll")) >= 0;
}

bool converted()
{
    Challan2Inv in;
    in.party = 1;
    in.book = 1;
    in.number = QStringLiteral("12");
    in.date = QDate(2024, 4, 20);
    in.fret = Decimal(100);
    int exeQry = 1;
    return smChallan2Inv(in, exeQry).ok;
}

// `run` in turns with the statements its first run sent; before each side the fixture is put back
// and `ready` reads the run's working set, untimed.
zavbench::Figures replayed(benchmark::State& state, bool (*run)(), bool (*ready)())
{
    return zavbench::besideReplay(state, conn(), run, [&] {
        if (!zavbench::putBackBilling() || !ready()) state.SkipWithError("the fixture was not put back");
    });
}

// Only the conversion reads the working set first.
bool none() { return true; }

void BM_Builder(benchmark::State& state) { g_build = replayed(state, built, none); }
void BM_Conversion(benchmark::State& state) { g_convert = replayed(state, converted, ticked); }

BENCHMARK(BM_Builder)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_Conversion)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_invoicebuilder", prepare, [] {
        zavbench::printFigures(QStringLiteral("invoice of %1 lines from %2 challans").arg(QString::number(kChallans * kLinesEach),
                                                                                            QString::number(kChallans)),
                               g_build, QStringLiteral("its statements bare on the same connection"));
        zavbench::printFigures(QStringLiteral("due challans of %1 lines into one bill").arg(kChallans * kLinesEach), g_convert,
                               QStringLiteral("its statements bare on the same connection"));
    });
}
