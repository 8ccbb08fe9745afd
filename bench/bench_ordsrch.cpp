// The order search's "Any" search over 100,000 trading orders of 500,000 lines (pending test,
// date order, the first order's lines into the grid), beside the same SELECT and the first
// order's line read bare on the same connection; and the bale-wise search over the same orders
// kept in a second database as another firm's order book (pending by due bales); each pair in
// turns.
#include "catalogue.h"
#include "csetup.h"
#include "handover.h"
#include "invordsrch.h"
#include "msg.h"
#include "registry.h"
#include "resultset.h"
#include "storedfunctions.h"
#include "tablebuild.h"
#include "txt.h"
#include "benchsupport.h"
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

namespace {

const char* kDb = "zavbench_ordsrch";
const char* kBook = "zavbench_ordbook";
// Gives 500,000 order lines. An order's lines are found by DIV kLinesPerOrder, but the bale totals
// in prepare() have the 5 written out, so the two have to be changed together.
constexpr int kOrders = 100000, kLinesPerOrder = 5;
// The plain search [0] and the bale-wise one [1].
zavbench::Figures g_search[2];
// Rows found by the untimed first search, with the same index as g_search. A 0 here makes
// anySearch() skip the benchmark.
int g_found[2] = {0, 0};
// Global because prepare() installs it and it has to last through the benchmarks that follow.
msg::Responder g_answers;

Connection* conn() { return Connection::get(ctx().compcn); }
bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

// Fills the company database and then copies it into the second one. The copy has to come last: it
// takes the orders with the bale counts that the UPDATE has just set, and without those the
// bale-wise search would have no due bales to go by.
bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"tpzrh", "tpzrl", "mas", "mprd", "mchart", "mcompi", "mpack", "tinsur", "mbook"
                                                    })) return false;
    msg::setResponder(&g_answers);
    func();
    func2();
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    // Every fifth order is fully put on slips.
    return exec(QStringLiteral("INSERT INTO mas (id, name, city) ") + seq.arg(500) + QStringLiteral("SELECT n, CONCAT('PARTY ', n), 'SURAT' FROM s"))
           && exec(QStringLiteral("INSERT INTO mprd (id, name) VALUES (1, 'QUALITY')"))
           && exec(QStringLiteral("INSERT INTO tpzrh (uid, id_mbook, id_mbrnch, bn, slno, date, id_mas) ") + seq.arg(kOrders)
                   + QStringLiteral("SELECT n, 7, 1, CONCAT('R', n), n, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n MOD 360 DAY), '%Y%m%d'), "
                                    "1 + n MOD 500 FROM s"))
           && exec(QStringLiteral("INSERT INTO tpzrl (euid, uid, id_mprd, baleno, pcs, pcsr, cut, meter, priceon, price, date) ")
                   + seq.arg(kOrders * kLinesPerOrder)
                   + QStringLiteral("SELECT n, 1 + (n - 1) DIV %1, 1, CONCAT('C', n), 10, IF(((n - 1) DIV %1) MOD 5 = 0, 10, n MOD 10), "
                                    "5.5, 55, 'M', 12.5, '20240501' FROM s")
                         .arg(kLinesPerOrder))
           // Every fifth order has all its bales dispatched; the others have 3 of 5 due.
           && exec(QStringLiteral("UPDATE tpzrh SET ordbales = 5, ordb_rec = IF(uid MOD 5 = 1, 5, 2); "
                                  "UPDATE tpzrl SET nbales = 1, nbalesd = IF(uid MOD 5 = 1, 1, 0)"))
           && exec(QStringLiteral("DROP DATABASE IF EXISTS %1; CREATE DATABASE %1; CREATE TABLE %1.tpzrh LIKE tpzrh; "
                                  "CREATE TABLE %1.tpzrl LIKE tpzrl; CREATE TABLE %1.mas LIKE mas; CREATE TABLE %1.mprd LIKE mprd; "
                                  "CREATE TABLE %1.mchart LIKE mchart; CREATE TABLE %1.mcompi LIKE mcompi; CREATE TABLE %1.mpack LIKE mpack; "
                                  "INSERT INTO %1.tpzrh SELECT * FROM tpzrh; INSERT INTO %1.tpzrl SELECT * FROM tpzrl; "
                                  "INSERT INTO %1.mas SELECT * FROM mas; INSERT INTO %1.mprd SELECT * FROM mprd")
                       .arg(QLatin1String(kBook)));
}

// Runs the "Any" search for "12" of screen `screen`, kind `k`, in turns with its statements: the
// search's SELECT and the found order's line read, as a first search sent them.
void anySearch(benchmark::State& state, invordsrch& screen, int k, const std::function<QString(qint64)>& lineSql)
{
    screen.anyMatch()->setChecked(true);
    screen.searchBox()->setText(QStringLiteral("12"));
    // This search is not timed. It has to run first because the bare side needs the statement it
    // sent and the order it stopped on.
    const bool searched = screen.search();
    // The search leaves its result in the local cursor tmpInvList; a missing cursor counts as
    // nothing found.
    ResultSet* r = local::find(QStringLiteral("tmpInvList"));
    g_found[k] = r ? r->rowCount() : 0;
    if (!searched || g_found[k] == 0 || screen.currentOrder() <= 0) {
        state.SkipWithError("nothing found");
        return;
    }
    // Both bare texts are fixed here, before the timing. The timed searches repeat the same text
    // and options, so they keep matching those two statements.
    g_search[k] = zavbench::besideStatements(state, conn(), [&] { return screen.search(); },
                                             {screen.lastStatement(), lineSql(screen.currentOrder())});
}

void AnySearch(benchmark::State& state)
{
    // Static, so the folder outlives the function and serves again if the benchmark library calls
    // it more than once.
    static QTemporaryDir dir;
    objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF")));
    const QString keep = ctx().progdir;
    ctx().progdir = dir.path();
    // Clears what an earlier screen may have left before the fields for this one are set. Book 7
    // is the id_mbook that prepare() gave the orders; with another code the generated orders would
    // not belong to the book asked for.
    handover() = HandOver();
    handover().bkcode21 = QStringLiteral("7");
    handover().sipbkcode21 = QStringLiteral("4");
    handover().callfrominv = true;
    invordsrch screen;
    // The column list and order have to follow the line read that the screen itself sends, or the
    // two sides would no longer do the same server work.
    anySearch(state, screen, 0, [](qint64 order) {
        return QStringLiteral("SELECT p.name, l.baleno, l.pcs, l.cut, l.meter, l.priceon, l.price, l.sprate, l.pcsr, l.date, l.desa, l.desb, "
                             "l.spmarka, l.goodsdtl, l.id_mchart, l.id_mcomp, l.id_mpack, l.euid FROM tpzrl l JOIN mprd p ON p.id = l.id_mprd "
                              "WHERE l.uid = %1 ORDER BY l.euid").arg(order);
    });
    ctx().progdir = keep;
}


void BaleSearchOfAnotherFirm(benchmark::State& state)
{
    static QTemporaryDir dir;
    objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF")));
    const QString keep = ctx().progdir;
    ctx().progdir = dir.path();
    // This setting and masterdbname below stay changed after the function ends, while progdir is
    // put back. AnySearch is meant to run without them, so it has to stay registered ahead of this
    // benchmark.
    setSetting(QStringLiteral("PZRMULTIPLE"), SettingValue::yesNo(true));
    ctx().masterdbname = QLatin1String(kBook);
    handover() = HandOver();
    handover().bkcode21 = QStringLiteral("7");
    handover().sipbkcode21 = QStringLiteral("4");
    handover().callfrominv = true;
    invordsrch_bales screen;
    anySearch(state, screen, 1, [](qint64 order) {
        // Tables carry the database name because the connection's own database is the company's.
        // The last column is the due bales of a line: 1 - 0 = 1 for a line of order 2, and 1 - 1 =
        // 0 for one of order 1.
        return QStringLiteral("SELECT p.name, l.baleno, l.pcs, l.cut, l.meter, l.priceon, l.price, l.sprate, l.pcsr, l.date, l.desa, l.desb, "
                             "l.spmarka, l.goodsdtl, l.id_mchart, l.id_mcomp, l.id_mpack, l.euid, IFNULL(l.nbales, 0) - IFNULL(l.nbalesd, 0) "
                             "FROM %1.tpzrl l JOIN %1.mprd p ON p.id = l.id_mprd WHERE l.uid = %2 ORDER BY l.euid")
            .arg(QLatin1String(kBook), QString::number(order));
    });
    ctx().progdir = keep;
}


BENCHMARK(AnySearch)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BaleSearchOfAnotherFirm)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

// The closing function prints both searches and then drops the two databases, so the figures have
// to be read before that and a later run starts from an empty state.
int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_ordsrch", prepare, [] {
        const char* what[2] = {"order search", "bale-wise order search of another firm's order book"};
        for (int k = 0; k < 2; ++k)
            zavbench::printFigures(QStringLiteral("%1 \"Any\" over %2 orders of %3 lines (%4 found)")
                                       .arg(QLatin1String(what[k]), QString::number(kOrders), QString::number(kOrders * kLinesPerOrder),
                                            QString::number(g_found[k])),
                                   g_search[k], QStringLiteral("the bare statements"));
        (void)conn()->exec(QStringLiteral("DROP DATABASE IF EXISTS %1; DROP DATABASE IF EXISTS %2").arg(QLatin1String(kDb), QLatin1String(kBook)));
    });
}
