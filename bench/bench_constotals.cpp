// The totals of a 500-line consumables purchase bill and its posting (line shares and taxes,
// tax-summary rows, header and ledger in one transaction), and the godown stock ledger of a
// consumable over 200,000 lines with its price refresh, and the stock statement of 500 consumables
// in 10 godowns over a year with its price refresh; each beside the same run's statements
// taken from its connection and replayed bare on it, and the statement's workbook beside the
// same cells as plain CSV; each pair timed in turns. The purchase totals also beside the same
// statements as a hand sends them (its reads with the start, its writes with the commit),
// checked to leave the same rows.
#include "billtotalsrun.h"
#include "chemstock.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "registry.h"
#include "xmlwriter.h"
#include "resultset.h"
#include "stklgrcprd.h"
#include "xmlobj.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include "handrows.h"
#include "reportbench.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const char* kDb = "zavbench_constotals";
// Lines of the purchase bill. Their amounts, 1001 to 1500, add up to 625,250.
constexpr int kLines = 500;
constexpr int kLedgerRows = 200000;
// Moves are counted per product and godown: 500 x 10 x 24 makes 120,000 rows, besides the 200,000
// of the ledger product.
constexpr int kProducts = 500, kGodowns = 10, kMovesPerGodown = 24;
// Carries two comparisons, the bare replay and the statements sent by hand; main() prints them
// separately.
zavbench::WriteFigures g_run;
zavbench::Figures g_ledger, g_statement, g_workbook;

Connection* conn() { return Connection::get(ctx().compcn); }

bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

// Book 1 of type 3, bill uid 1, its date and the amount of 700,000 repeat the mbook and toprh rows
// from prepare(). Nothing here reads them from the database, so a change to the seed has to be
// made here too.
BillRun purchase()
{
    SalesBook book;
    book.id = 1;
    book.bktype = 3;
    BillRun run;
    run.family = voucherFamily(QStringLiteral("PUR"), book, 1, false, FamilyScreen::List);
    run.uid = 1;
    run.stored = false;
    run.date = QDate(2024, 4, 10);
    // Made from text, so no binary floating-point value stands between 123.45 and the Decimal.
    run.cons.footer.addtx = Decimal::fromString(QStringLiteral("123.45"));
    run.cons.footer.discper = Decimal(2);
    run.cons.billAmount = Decimal(700000);
    run.cons.transport = 5;
    run.cons.grno = QStringLiteral("LR 17");
    return run;
}

// Product 1 in godown 1 holds the 200,000 ledger rows and nothing else. statementRows() keeps
// clear of it by using products from 101 and godowns from 11, and that is why BM_GodownLedger can
// expect an exact row count.
ChemStockQuery ledger()
{
    ChemStockQuery q;
    q.product = 1;
    q.godown = 1;
    q.from = QDate(2024, 4, 1);
    q.to = QDate(2025, 3, 31);
    q.stockFrom = QDate(2024, 4, 1);
    q.priceLastDate = QDate(2024, 4, 1);
    return q;
}

// 500 consumables of a stocked group (ids from 101) in godowns 11 to 20: receipts and issues to
// a unit through the year, and a billed challan per product and godown (its bill lines under a
// voucher of their own, apart from the bill of the totals).
bool statementRows()
{
    // Rows are numbered from 0 up to and including the number given, so each use passes its count
    // less one.
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    // 120,000 moves, and 5,000 challans, one for each pair of product and godown.
    const int moves = kProducts * kGodowns * kMovesPerGodown, challans = kProducts * kGodowns;
    // The UPDATE gives the issue voucher its unit and needs the header with uid 3, so prepare()
    // must insert that first. Moves fill one godown with all products before going on: n = 0 to
    // 499 are in godown 11, 500 to 999 in 12, and 5000 is back at 11. As 500 is even, a product's
    // moves stay on one voucher: 101 has receipts, 102 issues. Challan n has euid 1 + n, which its
    // bill line repeats in uid_cheuid. The latest challan is of 25 January 2025, before the bill
    // lines of 1 March.
    return exec(QStringLiteral("INSERT INTO mgrp (id, name, stkupd) VALUES (1, 'COLOURS', 1); INSERT INTO munit (id, name) VALUES (1, 'DYEING'); "
                               "UPDATE toprh SET id_munit = 1 WHERE uid = 3"))
           && exec(QStringLiteral("INSERT INTO mgdwn (id, name, isfolding) ") + seq.arg(kGodowns - 1) +
                   QStringLiteral("SELECT 11 + n, CONCAT('GODOWN ', CHAR(65 + n)), 0 FROM s"))
           && exec(QStringLiteral("INSERT INTO mcprd (id, name, id_mgrp, price, lastcost) ") + seq.arg(kProducts - 1) +
                   QStringLiteral("SELECT 101 + n, CONCAT('CHEMICAL ', LPAD(n, 4, '0')), 1, 1, 1 FROM s"))
           && exec(QStringLiteral("INSERT INTO toprl (uid, id_mbook, id_mprd, id_mgdwn, pcs, priceon, price, amt, bn, `date`) ") + seq.arg(moves - 1) +
                   QStringLiteral("SELECT 2 + n MOD 2, 2 + n MOD 2, 101 + n MOD %1, 11 + (n DIV %1) MOD %2, 1 + n MOD 5, 'P', 3, 3, n, "
                                  "DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n MOD 360 DAY), '%Y%m%d') FROM s")
                       .arg(QString::number(kProducts), QString::number(kGodowns)))
           && exec(QStringLiteral("INSERT INTO topcl (euid, uid, id_mbook, id_mprd, id_mgdwn, id_mas, bn, pcs, priceon, `date`) ") + seq.arg(challans - 1) +
                   QStringLiteral("SELECT 1 + n, 1, 1, 101 + n MOD %1, 11 + n DIV %1, 30, n, 50, 'P', "
                                  "DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n MOD 300 DAY), '%Y%m%d') FROM s")
                       .arg(kProducts))
           && exec(QStringLiteral("INSERT INTO toprl (uid, id_mbook, id_mprd, pcs, priceon, price, sp_price, uid_cheuid, `date`) ") + seq.arg(challans - 1) +
                   QStringLiteral("SELECT 4, 1, 101 + n MOD %1, 50, 'P', 10 + n MOD 7, 0, 1 + n, '20250301' FROM s").arg(kProducts));
}

// Unlike ledger(), sets neither product nor godown, since the statement covers many of both.
ChemStockQuery statementYear()
{
    ChemStockQuery q;
    q.from = QDate(2024, 4, 1);
    q.to = QDate(2025, 3, 31);
    q.stockFrom = QDate(2024, 4, 1);
    q.godownNames = GodownNames::NotFolding;
    return q;
}

bool prepare()
{
    // The database name and connection go into the context first, because conn() looks its
    // connection up there and the steps below work through it.
    ctx().compdatabase = QLatin1String(kDb);
    ctx().compcn = zavbench::openDatabase(QLatin1String(kDb), true);
    if (ctx().compcn < 0) return false;
    ctx().branchcode = QStringLiteral("1");
    ctx().authusercode = QStringLiteral("000002");
    ctx().busstype = 3;
    // For each table the index step runs only if the table was created, and the first failure ends
    // the preparation.
    for (const char* t : {"toprh", "toprh2", "toprl", "topch", "topcl", "tjboml", "tjbomh", "tslsl", "tslsh", "mcprd", "mgdwn", "munit", "mgrp",
                          "mas", "mbook", "mstcat", "zlgr", "olgr", "zlgrdellog", "mastds", "mtdsnt", "metax"})
        if (createTable(QString::fromLatin1(t)) < 0 || createIndex(QString::fromLatin1(t)) < 0) return false;
    for (const char* n : {"FIFO", "OSDATEEFF"}) setSetting(QLatin1String(n), SettingValue::yesNo(false));
    setSetting(QStringLiteral("GSTAPPLY"), SettingValue::yesNo(true));
    setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
    (void)conn()->exec(QStringLiteral("SET SESSION max_recursive_iterations=1000000"));
    // The ledger lines come from a recursive query that adds one row per iteration, so 200,000
    // rows need about that many; the session limit set just above leaves room for them. Bill line
    // n has rate 5 and tax category 1 when n is even, rate 12 and category 2 when odd, so rate and
    // category agree. Even ledger rows go to voucher 2 and odd ones to voucher 3. statementRows()
    // stands last because it builds on the headers inserted here.
    return exec(QStringLiteral("INSERT INTO mas (id, name, outvw) VALUES (30,'SUPPLIER',1),(31,'PURCHASE',0),(11,'TAX',0),"
                               "(14,'SGST',0),(15,'CGST',0); "
                               "INSERT INTO mbook (id, book, bktype) VALUES (1,'PUR',3),(2,'PTR',3),(3,'PTI',3); "
                               "INSERT INTO mstcat (id, name, ftype, strate, pursal, id_masp, id_mast, id_massgst, id_mascgst) "
                               "VALUES (1,'GST 5','C',5,'P',31,11,14,15),(2,'GST 12','C',12,'P',31,11,14,15); "
                               "INSERT INTO toprh (uid, id_mbook, id_mbrnch, bn, slno, date, id_mas, id_drcode, billamt) "
                               "VALUES (1, 1, 1, '101', 7, '20240410', 30, 31, 700000); "
                               "INSERT INTO mcprd (id, name) VALUES (1, 'SODA'); INSERT INTO mgdwn (id, name) VALUES (1, 'MAIN'); "
                               "INSERT INTO toprh (uid, id_mbook, slno, date) VALUES (2, 2, 1, '20240401'), (3, 3, 2, '20240401')"))
           && exec(QStringLiteral("INSERT INTO toprl (uid, id_mbook, amt, pcs, meter, strate, id_mstcat) "
                                  "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                                  "SELECT 1, 1, 1000 + n, 10, 80 + n, IF(n MOD 2 = 0, 5, 12), 1 + n MOD 2 FROM s").arg(kLines))
           && exec(QStringLiteral("INSERT INTO toprl (uid, id_mbook, id_mprd, id_mgdwn, pcs, priceon, price, amt, `date`) "
                                  "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                                  "SELECT 2 + n MOD 2, 2 + n MOD 2, 1, 1, 1 + n MOD 7, 'P', 3, 3, "
                                  "DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n MOD 360 DAY), '%Y%m%d') FROM s")
                       .arg(kLedgerRows))
           && statementRows();
}

void BM_ConsTotals(benchmark::State& state)
{
    const BillRun run = purchase();
    zavbench::settle(conn());
    // The same run is used every time, so each round works on bill 1 again and does not add bills
    // to the database.
    g_run = zavbench::writeSides(state, conn(), "consumables purchase totals", [&] { return runBillTotals(run).ok; });
}

void BM_GodownLedger(benchmark::State& state)
{
    const ChemStockQuery q = ledger();
    // The result set named temp is let go inside the timed part, so that step is included in the
    // figure. The row count is read from the returned result afterwards and so does not depend on
    // temp. Anything but exactly 200,000 rows fails the run.
    g_ledger = zavbench::besideReplay(state, conn(), [&] {
        const ChemStockResult r = chemstklgr_gdwn(q);
        unUSE(QStringLiteral("temp"));
        return r.ok && r.rows == kLedgerRows;
    });
}

void BM_StockStatement(benchmark::State& state)
{
    const ChemStockQuery q = statementYear();
    g_statement = zavbench::besideReplay(state, conn(), [&] {
        const ChemStatement st = chemStockStatement(q);
        // The 500 rows expected are products 101 to 600. Product 1 was inserted without a group
        // and is not among them, although its godown is counted.
        return st.ok && st.rows.size() == kProducts && st.godowns.size() == kGodowns + 1;   // and the ledger's MAIN
    });
}

// The statement's cells, made once; the workbook and the CSV write the same cells.
const xmlobj* statementCells()
{
    // Kept for the whole program and owned here, so callers must not delete what they get. If the
    // statement fails nothing is stored, and the next call computes it anew.
    static std::unique_ptr<xmlobj> made;
    if (!made) {
        const ChemStatement st = chemStockStatement(statementYear());
        if (!st.ok) return nullptr;
        made = std::make_unique<xmlobj>();
        stockStatementReport(*made, st, statementYear().from, statementYear().to);
    }
    return made.get();
}

// A copy of the statement's cells for each write.
const zavbench::ReportMaker kStatementReport = [] {
    const xmlobj* made = statementCells();
    // When the cells could not be made, the null goes on to the caller instead of being copied.
    return made ? std::make_unique<xmlobj>(*made) : nullptr;
};

void BM_StatementWorkbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, kStatementReport); }

BENCHMARK(BM_ConsTotals)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_GodownLedger)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_StockStatement)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
// Can be run alone through a filter, because statementCells() computes a statement itself if none
// is kept yet.
BENCHMARK(BM_StatementWorkbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Workbooks are written, not opened.
    msg::Responder quiet;
    // Only the address is handed over, so the responder has to outlive the run; as a local of
    // main() it does.
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_constotals", prepare, [] {
        const QString bare = QStringLiteral("its statements bare on the same connection");
        const QString totals = QStringLiteral("consumables purchase totals of %1 lines with posting").arg(kLines);
        // The same label is printed twice, once against each of the two comparisons that
        // writeSides returned in g_run.
        zavbench::printFigures(totals, g_run.replay, bare);
        zavbench::printFigures(totals, g_run.hand, QStringLiteral("by hand, two texts a transaction"));
        zavbench::printFigures(QStringLiteral("godown stock ledger of %1 rows").arg(kLedgerRows), g_ledger, bare);
        zavbench::printFigures(QStringLiteral("stock statement of %1 consumables in %2 godowns")
                                   .arg(QString::number(kProducts), QString::number(kGodowns)),
                               g_statement, bare);
        zavbench::printFigures(QStringLiteral("its workbook"), g_workbook, QStringLiteral("the same cells as plain CSV"), 2);
    });
}
