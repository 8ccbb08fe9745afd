// The consumable stock statement of a company without godowns: 500 consumables with a year of
// purchases, issues, chemical sales and dyeing batch lines, one ledger run (and last-cost
// write-back) per product, beside the same run's statements replayed bare on its connection; and
// its workbook beside the same cells as plain CSV; each pair timed in turns.
#include "chemstock.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "registry.h"
#include "resultset.h"
#include "stkrptchem.h"
#include "tablebuild.h"
#include "xmlobj.h"
#include "benchsupport.h"
#include "reportbench.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const char* kDb = "zavbench_chemstklgr";
// The last three are per product, so the seed holds 12,000 vouchers, 3,000 sales and 6,000 batch
// lines.
constexpr int kProducts = 500, kVouchersPerProduct = 24, kSalesPerProduct = 6, kBatchesPerProduct = 12;
zavbench::Figures g_statement, g_workbook;
int g_lines = 0;

Connection* conn() { return Connection::get(ctx().compcn); }
bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

// Builds in memory the same products that prepare() inserts: ids from 101, names from CHEMICAL
// 0000 to CHEMICAL 0499, and 3 as the last cost. The four-digit zero padding here mirrors LPAD in
// the SQL. Change one side and the other has to follow.
QVector<ChemStatementProduct> products()
{
    QVector<ChemStatementProduct> out;
    for (int i = 0; i < kProducts; ++i)
        out.append({101 + i, QStringLiteral("CHEMICAL %1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("COLOURS"), Decimal(3)});
    return out;
}

// Names no product; the statement gets its products as a separate list.
ChemStockQuery year()
{
    ChemStockQuery q;
    q.from = QDate(2024, 4, 1);
    q.to = QDate(2025, 3, 31);
    q.stockFrom = QDate(2024, 4, 1);
    q.gstFrom = QDate(2017, 7, 1);
    return q;
}

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"toprl", "tslsl", "tslsh", "tjboml", "tjbomh", "tfboml", "tfbomh", "tcboml", "tcbomh",
                                                    "tbboml", "tbbomh", "mcprd", "mgrp", "mas", "mbook"})) return false;
    ctx().branchcode = QStringLiteral("1");
    // Counts from 0 to the number given, hence the "- 1" at each use.
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    // An SQL expression, not a date: it is pasted into the SELECT texts, where n is the
    // generator's row number. The two-argument form of arg fills both places in one pass, so text
    // brought in by one value is not searched for markers.
    const QString day = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n MOD 360 DAY), '%Y%m%d')");
    // Held as text because that form of arg takes strings. Inside this function the name hides
    // products().
    const QString products = QString::number(kProducts);
    // Voucher n goes to product 101 + n MOD 500 and book 1 + n MOD 3. As 3 and 500 share no
    // factor, each product gets eight vouchers in each of the three books. Only book 1 carries an
    // amount, ten per piece: n = 3 is a purchase of 4 pieces for 40 on product 104, n = 4 has 5
    // pieces and amount 0. Batch types alternate with n, and since 500 is even a product keeps one
    // type: 101 has type 1, 102 type 2. Its twelve batch lines of 0.125 add up to 1.5.
    return exec(QStringLiteral("INSERT INTO mas (id, name) VALUES (30, 'SUPPLIER'), (40, 'BUYER'); INSERT INTO mgrp (id, name, stkupd) VALUES (1, 'COLOURS', 1); "
                               "INSERT INTO mbook (id, book, bktype) VALUES (1,'PUR',3),(2,'PTR',3),(3,'PTI',3),(4,'SLI',4); "
                               "INSERT INTO tslsh (uid, bn, id_mas, id_mbook) VALUES (1, '1', 40, 4); "
                               "INSERT INTO tjbomh (uid, batch, slno) VALUES (1, 'B1', 1)"))
           && exec(QStringLiteral("INSERT INTO mcprd (id, name, id_mgrp, lastcost) ") + seq.arg(kProducts - 1) +
                   QStringLiteral("SELECT 101 + n, CONCAT('CHEMICAL ', LPAD(n, 4, '0')), 1, 3 FROM s"))
           // Purchases, receipts and issues by turns, priced purchases first.
           && exec(QStringLiteral("INSERT INTO toprl (uid, id_mbook, id_mbrnch, id_mprd, id_mas, pcs, priceon, amt, lstamt, adl, bn, `date`) ") +
                   seq.arg(kProducts * kVouchersPerProduct - 1) +
                   QStringLiteral("SELECT 1 + n, 1 + n MOD 3, 1, 101 + n MOD %1, 30, 1 + n MOD 5, 'P', IF(n MOD 3 = 0, 10 * (1 + n MOD 5), 0), 0, 0, n, %2 FROM s")
                       .arg(products, day))
           && exec(QStringLiteral("INSERT INTO tslsl (uid, id_mbook, id_mbrnch, id_mprd, bn, psno, pcs, priceon, `date`) ") + seq.arg(kProducts * kSalesPerProduct - 1) +
                   QStringLiteral("SELECT 1, 4, 1, 101 + n MOD %1, n, n, 1, 'P', %2 FROM s").arg(products, day))
           && exec(QStringLiteral("INSERT INTO tjboml (uid, id_mcprd, id_mbrnch, `type`, qty, `date`) ") + seq.arg(kProducts * kBatchesPerProduct - 1) +
                   QStringLiteral("SELECT 1, 101 + n MOD %1, 1, 1 + n MOD 2, 0.125, %2 FROM s").arg(products, day));
}

void BM_Statement(benchmark::State& state)
{
    // The list is made before the timing, so building 500 names is not charged to the statement.
    const QVector<ChemStatementProduct> list = products();
    zavbench::settle(conn());
    g_statement = zavbench::besideReplay(state, conn(), [&] {
        const ChemStatementLines st = chemStatementLines(list, year());
        g_lines = int(st.lines.size());
        // One entry in lines is expected for each product asked for; a shorter or longer result
        // makes the run fail.
        return st.ok && st.lines.size() == kProducts;
    });
}

// The first call computes the statement and keeps its cells in the static pointer; later calls
// only copy them. A failed statement leaves the pointer empty, so the next call tries again.
const zavbench::ReportMaker kReport = [] {
    static std::unique_ptr<xmlobj> made;
    if (!made) {
        const ChemStatementLines st = chemStatementLines(products(), year());
        // Spelled out as an empty unique_ptr because the lambda has no declared return type, and
        // its returns must all deduce the same one; a bare nullptr would not compile.
        if (!st.ok) return std::unique_ptr<xmlobj>();
        made = std::make_unique<xmlobj>();
        chemStatementReport(*made, st, QString(), false, year().from, year().to);
    }
    return std::make_unique<xmlobj>(*made);
};

void BM_StatementWorkbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, kReport); }

BENCHMARK(BM_Statement)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_StatementWorkbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_chemstklgr", prepare, [] {
        // The line count comes from the last statement run, and stays 0 if BM_Statement was
        // filtered out.
        zavbench::printFigures(QStringLiteral("consumable stock statement of %1 products (%2 lines)")
                                   .arg(QString::number(kProducts), QString::number(g_lines)),
                               g_statement, QStringLiteral("its statements bare on the same connection"));
        zavbench::printFigures(QStringLiteral("its workbook"), g_workbook, QStringLiteral("the same cells as plain CSV"), 2);
    });
}
