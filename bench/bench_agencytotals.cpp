// The calculation and posting of a 300-line yarn-agency invoice (line taxes, header, tax summary,
// the invoice's bill row and the agency posting in one transaction), beside the same run's
// statements taken from the connection and replayed bare on the same connection in one
// transaction, and beside the same statements as a hand sends them (its reads with the start,
// its writes with the commit), checked to leave the same rows; the three take turns, medians
// beside means.
#include "benchsupport.h"
#include "handrows.h"
#include "billtotalsrun.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "registry.h"
#include "tablebuild.h"
#include "voucherfamily.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_agencytotals";
constexpr int kLines = 300;
zavbench::WriteFigures g_fig;

Connection* conn() { return Connection::get(ctx().compcn); }

bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

BillRun invoice()
{
    SalesBook book;
    book.id = 3;
    book.bktype = 1;
    BillRun run;
    run.family = voucherFamily(QStringLiteral("SLI"), book, 5, false, FamilyScreen::Entry);
    run.uid = 1;
    run.stored = false;
    run.date = QDate(2024, 4, 20);
    run.details.transport = 4;
    run.details.grno = QStringLiteral("LR 17");
    run.details.remark = QStringLiteral("TWO BALES");
    run.agency.category = 1;
    run.agency.agency = 1;
    run.agency.supplier = 11;
    run.agency.dueDate = QDate(2024, 5, 20);
    run.agency.otherLess = Decimal::fromString(QStringLiteral("0.25"));
    return run;
}

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"tslsh", "tslsh2", "tslsl", "mas", "mbook", "mstcat", "zlgr", "olgr", "zlgrdellog"
                                                    })) return false;
    ctx().branchcode = QStringLiteral("1");
    ctx().authusercode = QStringLiteral("000002");
    ctx().busstype = 5;
    setSetting(QStringLiteral("FIFO"), SettingValue::yesNo(false));
    return exec(QStringLiteral("INSERT INTO mas (id, name, outvw) VALUES (10, 'AMBIKA TEX', 1), (11, 'BHAVANI MILLS', 0); "
                               "INSERT INTO mbook (id, book, name, type, bktype) VALUES (3, 'SLI', 'AGENCY SALES', 'S', 1); "
                               "INSERT INTO mstcat (id, name, ftype, strate, cst, scst) VALUES (1, 'VAT 4%', 'T', 4, 0, 10), (2, 'CST 2%', 'T', 0, 2, 0); "
                               "INSERT INTO tslsh (uid, id_mbook, id_mbrnch, bn, `date`, duedate, id_mas, id_drcode, id_magt, id_magy, id_mstcat) "
                               "VALUES (1, 3, 1, '15', '20240420', '20240520', 10, 11, 2, 1, 1)"))
           && exec(QStringLiteral("INSERT INTO tslsl (uid, id_mbook, id_mstcat, pcs, meter, gamt, othadd, amt) "
                                  "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                                  "SELECT 1, 3, 2, 4, 181.44, 27000 + n, n MOD 3 * 25, 27000 + n FROM s")
                       .arg(kLines));
}

QStringList inTransaction(QStringList sent)
{
    const bool open = !sent.isEmpty() && (sent.first().trimmed().startsWith(QStringLiteral("START TRANSACTION"), Qt::CaseInsensitive)
                                          || sent.first().trimmed().startsWith(QStringLiteral("BEGIN"), Qt::CaseInsensitive));
    if (!open) sent = QStringList{QStringLiteral("START TRANSACTION")} + sent + QStringList{QStringLiteral("COMMIT")};
    return sent;
}

void BM_AgencyTotalsBesideBare(benchmark::State& state)
{
    const BillRun run = invoice();
    zavbench::settle(conn());
    g_fig = zavbench::writeSides(state, conn(), "agency totals", [&] { return runBillTotals(run).ok; }, {}, inTransaction);
}

BENCHMARK(BM_AgencyTotalsBesideBare)->Unit(benchmark::kMillisecond)->MinTime(6.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_agencytotals", prepare, [] {
        const QString what = QStringLiteral("agency invoice of %1 lines calculated and posted").arg(kLines);
        zavbench::printFigures(what, g_fig.replay, QStringLiteral("its statements bare on the same connection"));
        zavbench::printFigures(what, g_fig.hand, QStringLiteral("by hand, two texts a transaction"));
    });
}
