// The party step and the save-time checks of the sales voucher entry for a party with 200,000
// bill-wise rows (100,000 bills, each with a part receipt), 100,000 invoices and 200,000 ledger
// rows, beside the bare queries that read the same figures on the same connection, in turns.
#include "connection.h"
#include "context.h"
#include "partychecks.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_partychecks";
constexpr int kBills = 100000;
zavbench::Figures g_checks;

Connection* conn() { return Connection::get(ctx().compcn); }

bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

// Each n makes an invoice, a bill of -1000 and a receipt against it. The receipt is 1000 - (n % 3
// = 0), so two bills in three close at zero and the third stays open at -1, which gives the
// open-bill search something to find; the earliest are dated 20240401, from n = 360. Invoice 1
// goes to party 2, leaving party 1 with 99,999. Receipts take uid 100,000 + n and book 20, apart
// from the bills' own numbers.
bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"tslsh", "olgr", "zlgr", "tmas", "mas", "marea", "mstates"})) return false;
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ").arg(kBills);
    const QString day = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n % 360 DAY), '%Y%m%d')");
    return exec(QStringLiteral("INSERT INTO mas (id, name, city) VALUES (1, 'P', 'SURAT'), (2, 'Q', 'SURAT'); "
                               "INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (1, 1, -1000)"))
           && exec(QStringLiteral("INSERT INTO tslsh (uid, id_mas, id_mbook, id_mbrnch, bn, date, netamt) ") + seq
                   + QStringLiteral("SELECT n, 1 + (n = 1), 3, 1, n, %1, 1000 FROM s").arg(day))
           && exec(QStringLiteral("INSERT INTO olgr (id_mas, bn, bndt, date, amt, disc, intr, tds, uid, id_mbook, isnewadj) ") + seq
                   + QStringLiteral("SELECT 1, n, %1, %1, -1000, 0, 0, 0, n, 3, 0 FROM s").arg(day))
           && exec(QStringLiteral("INSERT INTO olgr (id_mas, bn, bndt, date, amt, disc, intr, tds, uid, id_mbook, isnewadj) ") + seq
                   + QStringLiteral("SELECT 1, n, %1, %1, 1000 - (n % 3 = 0), 0, 0, 0, %2 + n, 20, 0 FROM s").arg(day, QString::number(kBills)))
           && exec(QStringLiteral("INSERT INTO zlgr (id_mas, date, amt, uid, id_mbook) ") + seq
                   + QStringLiteral("SELECT 1, %1, IF(n % 2, -1000, 999), n, 3 FROM s").arg(day))
           && exec(QStringLiteral("INSERT INTO zlgr (id_mas, date, amt, uid, id_mbook) ") + seq
                   + QStringLiteral("SELECT 1, %1, 5, %2 + n, 20 FROM s").arg(day, QString::number(kBills)));
}

// The voucher is row n = 5 of prepare, of party 1, saved again under the date 1 March 2025. The
// fields billed, partyChangeLock and storedParty are left for the timed lambda to fill.
SaveCheckInput input()
{
    SaveCheckInput in;
    in.subtype = QStringLiteral("SLI");
    in.party.id = 1;
    in.party.pan = QStringLiteral("ABCXE1234F");
    in.party.limitinday = 1;
    // The oldest open bill, of 1 April 2024, is 334 days old on the voucher's date, which is below
    // this 400.
    in.party.limitdays = 400;
    in.party.lmtvalid = true;
    in.party.crlimit = Decimal(1000000000);
    in.agentId = 1;
    in.billLimit = Decimal(200000);
    in.date = QDate(2025, 3, 1);
    in.uid = 5;
    in.book = 3;
    // These callbacks do nothing and askAccept answers yes, so none of them waits for a person
    // during the timing.
    in.alert = [](const QString&) {};
    in.error = [](const QString&) {};
    in.askAccept = [](const QString&) { return true; };
    return in;
}

void BM_PartyStepAndSaveChecks(benchmark::State& state)
{
    const SaveCheckInput in = input();
    // The literals repeat input() and must change with it: party 1, uid 5, book 3 and 20250301.
    // Bill 5 is looked up under 20240406 because prepare adds 5 % 360 days to 1 April. The
    // condition not (uid = 5 and id_mbook = 3) keeps the voucher's own ledger rows out of the
    // balance.
    const QStringList sql{
        QStringLiteral("select sum(netamt) from tslsh where id_mas = 1 and date between '20240401' and '20250331'"),
        QStringLiteral("select id_mas, bn, date, netamt from tslsh where uid = 5 and id_mbook = 3"),
        QStringLiteral("select count(*), sum(amt) from olgr where id_mas = 1 and trim(bn) = '5' and bndt = '20240406'"),
        QStringLiteral("select bndt from olgr where id_mas = 1 and date <= '20250301' "
                       "and not (uid = 5 and id_mbook = 3 and ifnull(isnewadj, 0) <> 1) group by bndt, bn "
                       "having round(sum(amt + disc - intr + tds), 2) <> 0 order by bndt, bn limit 1"),
        QStringLiteral("select opbal from tmas where id = 1 limit 1"),
        QStringLiteral("select sum(amt) from zlgr where id_mas = 1 and date <= '20250301' and not (uid = 5 and id_mbook = 3)"),
    };
    g_checks = zavbench::besideStatements(
        state, conn(),
        [&] {
            // The party step's reads, then the checks of the save.
            const Decimal billed = billedAmount(ctx().compcn, 1, ctx().dtbegfyr, ctx().dtendfyr);
            const bool lock = partyChangeLock(ctx().compcn, QStringLiteral("tslsh"), 5, 3);
            // Copied so that each turn starts from the same input.
            SaveCheckInput run = in;
            run.billed = billed;
            run.partyChangeLock = lock;
            // Equal to party.id, so this is a save that keeps the stored party.
            run.storedParty = 1;
            // The lambda answers true for a good run, so the result is turned round: the input
            // above has to bring a false out of saveTimeChecks.
            return !saveTimeChecks(ctx().compcn, run);
        },
        sql);
}

BENCHMARK(BM_PartyStepAndSaveChecks)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_partychecks", prepare, [] {
        zavbench::printFigures(QStringLiteral("party step and save checks"), g_checks, QStringLiteral("bare queries"));
    });
}
