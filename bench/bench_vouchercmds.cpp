// Two commands of the sales voucher list on large vouchers: Del (F4) on an invoice of 200 lines,
// 1,000 line details and its ledger and bill-wise rows (checks, removal in one transaction,
// the list on the voucher before it), and Copy of a packing slip of 200 lines (the copy shown
// afterwards). Each beside the statements its connection sent in one pass, replayed bare on the
// same connection, in turns; the voucher is put back before every pass, untimed.
#include "connection.h"
#include "context.h"
#include "handover.h"
#include "invshow.h"
#include "msg.h"
#include "companyyear.h"
#include <benchmark/benchmark.h>

namespace {

// Times two list commands, each against the SQL it sent, on vouchers that must look the same at
// the start of every pass. prepare fills the company year, then sets a copy of the invoice's rows
// aside. Before each pass a step restores the data and shows the voucher again, since both
// commands move the list to another one. Questions are answered from g_answers, which is shared by
// the whole program and loaded just before the deletion.
const char* kDb = "zavbench_vouchercmds";
constexpr int kLines = 200, kDetails = 1000;
// Both numbers are also written out in the SQL of the fixture and of the steps that restore it, so
// a change here must be made there too.
constexpr qint64 kInvoice = 50, kSlip = 10;
zavbench::Figures g_delete, g_copy;
msg::Responder g_answers;

Connection* conn() { return Connection::get(ctx().compcn); }
bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

// The invoice's rows, kept aside to put it back.
const char* const kInvoiceTables[] = {"tslsh", "tslsl", "tslsld", "tslsh2", "tslsht", "zlgr", "olgr"};

bool prepare()
{
    msg::setResponder(&g_answers);
    if (!zavbench::openCompanyYear(QLatin1String(kDb))) return false;
    ctx().mixcompcode = QStringLiteral("F1");
    (void)conn()->exec(QStringLiteral("SET SESSION max_recursive_iterations=1000000"));
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    // The invoice balances: the party's -105000 against 100000 of sales and 2500 each of SGST and
    // CGST, and its 200 lines of 500 make the 100000. Voucher 40 is in the same book, so the list
    // has somewhere to go after the deletion.
    if (!exec(QStringLiteral(
            "INSERT INTO mbook (id, book, name, type, bktype, booklock) VALUES (3, 'SL', 'SALES BOOK', 'S', 1, ''), "
            "(4, 'CH', 'CHALLANS', 'S', 1, ''); INSERT INTO mas (id, name, city) VALUES (10, 'RAM TEXTILES', 'SURAT'), "
            "(20, 'SALES', ''), (21, 'SGST', ''), (22, 'CGST', ''); INSERT INTO magt (id, name) VALUES (1, 'SURESH'); "
            "INSERT INTO mprd (id, name) VALUES (7, 'SAREE'); INSERT INTO mstcat (id, name) VALUES (1, 'GST 5'); "
            "INSERT INTO udata (ucode, fcd, lv) VALUES ('000002', 'sales', 1), ('000002', 'sales', 3); "
            "INSERT INTO tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas, id_magt, netamt) VALUES "
            "(40, '20240605', '         9', 3, 1, 10, 1, 500), (50, '20240610', '        11', 3, 1, 10, 1, 105000); "
            "INSERT INTO tslsh2 (uid, id_mstcat, tsale) VALUES (50, 1, 100000); INSERT INTO tslsht (uid, name) VALUES (50, 'CONSIGNOR'); "
            "INSERT INTO zlgr (id_mas, date, amt, uid, id_mbook) VALUES (10, '20240610', -105000, 50, 3), "
            "(20, '20240610', 100000, 50, 3), (21, '20240610', 2500, 50, 3), (22, '20240610', 2500, 50, 3); "
            "INSERT INTO olgr (id_mas, bn, bndt, date, amt, uid, id_mbook) VALUES (10, '11', '20240610', '20240610', -105000, 50, 3); "
            "INSERT INTO topenh (uid, date, psno, id_mbook, id_mbrnch, id_mas, id_magt, netamt) VALUES "
            "(10, '20240601', '5', 4, 1, 10, 1, 100000); INSERT INTO topnh2 (uid, id_mstcat, tsale) VALUES (10, 1, 100000)")))
        return false;
    const QString line = QStringLiteral("SELECT n, %1, %2, '20240610', 10, 1, 7, 1, CONCAT('B', n), 5, 100 + n, 5, 500, 'P' FROM s");
    if (!exec(QStringLiteral("INSERT INTO tslsl (euid, uid, id_mbook, date, id_mas, id_magt, id_mprd, id_mstcat, baleno, pcs, meter, "
                             "price, amt, priceon) ")
              + seq.arg(kLines) + line.arg(QString::number(kInvoice), QStringLiteral("3")))
        || !exec(QStringLiteral("INSERT INTO tslsld (uid, euid, pcs, meter, cut) ") + seq.arg(kDetails)
                 + QStringLiteral("SELECT 50, 1 + (n - 1) DIV 5, 1, 20 + n MOD 3, 20 FROM s"))
        || !exec(QStringLiteral("INSERT INTO topenl (euid, uid, id_mbook, date, id_mas, id_magt, id_mprd, id_mstcat, baleno, pcs, meter, "
                                "price, amt, priceon) ")
                 + seq.arg(kLines) + line.arg(QString::number(kSlip), QStringLiteral("4")).replace(QLatin1String("SELECT n,"), QLatin1String("SELECT 1000 + n,")))
        || !exec(QStringLiteral("INSERT INTO topnld (uid, euid, pcs, meter, cut) ") + seq.arg(kDetails)
                 + QStringLiteral("SELECT 10, 1000 + 1 + (n - 1) DIV 5, 1, 20 + n MOD 3, 20 FROM s")))
        return false;
    // Taken after all rows are in and before any pass deletes them. The copies keep the columns in
    // order, which SELECT * relies on when the rows go back.
    for (const char* t : kInvoiceTables)
        if (!exec(QStringLiteral("CREATE TABLE keep_%1 AS SELECT * FROM %1 WHERE uid = 50").arg(QLatin1String(t)))) return false;
    return true;
}

// The invoice back as it was, the logs of earlier passes gone.
bool putBackInvoice()
{
    QString sql = QStringLiteral("DELETE FROM zlgrdellog; DELETE FROM ztrnlog; ");
    // Deletes before it inserts, so rows are not doubled when the invoice is still there, as it is
    // before the first pass.
    for (const char* t : kInvoiceTables)
        sql += QStringLiteral("DELETE FROM %1 WHERE uid = 50; INSERT INTO %1 SELECT * FROM keep_%1; ").arg(QLatin1String(t));
    return exec(sql);
}

// Only the slip, no copy of it.
bool dropCopies()
{
    // The order matters: the server does not set the counter below the highest uid present, so the
    // copies must go first. With the counter at 11 each pass's copy gets the same number, and
    // statements recorded in one pass still fit the next.
    return exec(QStringLiteral("DELETE FROM topenh WHERE uid > 10; DELETE FROM topenl WHERE uid > 10; DELETE FROM topnh2 WHERE uid > 10; "
                               "ALTER TABLE topenh AUTO_INCREMENT = 11"));
}

std::unique_ptr<invshow> openList(const char* sub, const char* book)
{
    // Starts from a fresh handover so that nothing set for an earlier list carries over, and fills
    // it before the list is made.
    handover() = HandOver();
    handover().bksub = QLatin1String(sub);
    handover().bkcode21 = QLatin1String(book);
    handover().menuid1 = QStringLiteral("sales");
    auto list = std::make_unique<invshow>();
    list->Load();
    list->Init();
    return list;
}

void show(invshow& list, qint64 uid)
{
    list.setInvuid(uid);
    list.showVoucher();
}

bool deleteShown(invshow& list)
{
    g_answers.clear();
    // The bill-wise questions and "Are Sure to Delete?".
    g_answers.push({msg::Answer::Yes, msg::Answer::Yes, msg::Answer::Yes, msg::Answer::Yes});
    // Voucher 40 is the one before invoice 50; a list that ends anywhere else makes the pass a
    // failure.
    return list.deleteVoucher() && list.invuid() == 40;
}

void DeleteInvoice(benchmark::State& state)
{
    auto list = openList("SLI", "3");
    g_delete = zavbench::besideReplay(
        state, conn(), [&] { return deleteShown(*list); },
        [&] {
            if (!putBackInvoice()) state.SkipWithError("fixture");
            show(*list, kInvoice);
        });
    // All of the fixture's lines belong to the invoice, so the table must be empty after the last
    // pass, whichever side ran it.
    if (conn()->scalar(QStringLiteral("SELECT COUNT(*) FROM tslsl")).toLongLong() != 0) state.SkipWithError("the statements left lines");
}

bool copyShown(invshow& list)
{
    g_answers.clear();
    // A copy has a higher uid than the slip, so a list still on 10 fails the pass.
    return list.runCommand(QStringLiteral("btnCopy")) && list.invuid() > kSlip;
}

void CopySlip(benchmark::State& state)
{
    auto list = openList("SIP", "4");
    g_copy = zavbench::besideReplay(
        state, conn(), [&] { return copyShown(*list); },
        [&] {
            if (!dropCopies()) state.SkipWithError("fixture");
            show(*list, kSlip);
        });
}

// With a fixed count the library does not call the function again to find one, so one list serves
// all 20 iterations.
BENCHMARK(DeleteInvoice)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(CopySlip)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_vouchercmds", prepare, [] {
        zavbench::printFigures(QStringLiteral("Del (F4) of an invoice of %1 lines, %2 details and its ledger rows")
                                   .arg(QString::number(kLines), QString::number(kDetails)),
                               g_delete, QStringLiteral("its statements bare on the same connection"));
        zavbench::printFigures(QStringLiteral("Copy of a slip of %1 lines").arg(kLines), g_copy,
                               QStringLiteral("its statements bare on the same connection"));
    });
}
