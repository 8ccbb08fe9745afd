// Posting of 10,000 sales invoices of two tax categories, each in its own transaction, beside
// the statements the posting sent replayed bare on the same connection, in turns: for each
// invoice the read of the invoice with its book, party and tax summary, and in one transaction
// the locked read of its old bill-wise rows, the deletion of its old ledger and bill-wise rows
// and the multi-row inserts of the new ones. Both sides replace rows that are there, each after
// the purge has caught up. Target: within 1.3 times the bare statements.
#include "connection.h"
#include "context.h"
#include "farepl.h"
#include "msg.h"
#include "registry.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <benchmark/benchmark.h>

namespace {

const char* kDb = "zavbench_posting";
constexpr int kDocs = 10000;
zavbench::Figures g_fig;
msg::Responder g_quiet;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "mbook", "mstcat", "tslsh", "tslsh2", "zlgr", "olgr", "zlgrdellog", "mastds",
                                                    "mtdsnt"})) return false;
    msg::setResponder(&g_quiet);
    const char* setup[] = {
        "INSERT INTO mas (id, name, outvw) VALUES (1,'PARTY A',1),(10,'SALES 1',0),(11,'TAX 1',0),(12,'SALES 2',0),(13,'TAX 2',0)",
        "INSERT INTO mbook (id, book, bktype, notpost, retbus) VALUES (1,'SLI',0,0,0)",
        "INSERT INTO mstcat (id, pursal, id_mass, id_mast) VALUES (1,'S',10,11),(2,'S',12,13)",
        "INSERT INTO tslsh (uid, id_mbook, id_mbrnch, id_mas, bn, `date`, netamt, lstamt) WITH RECURSIVE s(n) AS "
        "(SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<10000) SELECT n, 1, 1, 1, n, '20240410', 3160, 150 FROM s",
        "INSERT INTO tslsh2 (uid, id_mstcat, tsale, lstamt) WITH RECURSIVE s(n) AS "
        "(SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<10000) SELECT n, 1, 1000, 50 FROM s UNION ALL "
        "SELECT n, 2, 2000, 100 FROM s",
    };
    for (const char* sql : setup)
        if (conn()->exec(QLatin1String(sql)) < 0) return false;
    ctx().busstype = 1;
    ctx().cmpsoftmode = 1;
    for (const char* n : {"FIFO", "OSDATEEFF", "GSTAPPLY"}) setSetting(QLatin1String(n), SettingValue::yesNo(false));
    return loadPostingCategories() > 0;
}

void PostingBesideBare(benchmark::State& state)
{
    PostingInput in;
    in.bk1 = QStringLiteral("SLI");
    in.invflh = QStringLiteral("tslsh");
    in.invflh2 = QStringLiteral("tslsh2");
    const auto postAll = [&] {
        for (qint64 uid = 1; uid <= kDocs; ++uid) {
            int qr = 0;
            farepl(uid, in, qr);
            if (qr < 0) return false;
        }
        return true;
    };
    // A first pass leaves every invoice's rows in place, as a posted period has them.
    if (!postAll()) return state.SkipWithError("posting failed");
    g_fig = zavbench::besideReplay(state, conn(), postAll, [] { zavbench::settle(conn()); });
    zavbench::settle(conn());
}

BENCHMARK(PostingBesideBare)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_posting", prepare, [] {
        zavbench::printFigures(QStringLiteral("farepl of %1 invoices").arg(kDocs), g_fig,
                               QStringLiteral("their statements bare on the same connection"));
    });
}
