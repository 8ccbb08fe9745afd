// The first save of a grey purchase in a book of 100,000 purchases (the book's lock, the serial
// taken again, the insert through the book's program, the audit columns and the book's debit
// account, one transaction), beside the statements the save sent replayed bare on the same
// connection, in turns. The new header is removed before every pass, untimed.
#include "connection.h"
#include "context.h"
#include "headersave.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_greyheader";
constexpr int kHeaders = 100000;
zavbench::Figures g_save;

Connection* conn() { return Connection::get(ctx().compcn); }

bool exec(const QString& sql) { return conn()->exec(sql) >= 0; }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"tpurh", "mbook"})) return false;
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    ctx().branchcode = QStringLiteral("1");
    ctx().authusercode = QStringLiteral("000002");
    return exec(QStringLiteral("INSERT INTO mbook (id, book, name, type, bktype) VALUES (1, 'PUR', 'GREY PURCHASE', 'P', 1)"))
           && exec(QStringLiteral("INSERT INTO tpurh (uid, id_mas, id_mbook, id_mbrnch, slno, bn, date) "
                                  "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                                  "SELECT n, 10, 1, 1, n, CONCAT('R', n), DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n * 300 DIV %1 DAY), "
                                  "'%Y%m%d') FROM s")
                       .arg(kHeaders));
}

HeaderSave purchase()
{
    HeaderSave in;
    SalesBook book;
    book.bktype = 1;
    in.family = voucherFamily(QStringLiteral("PUR"), book, 1, false, FamilyScreen::Entry);
    in.book = 1;
    in.branch = 1;
    in.number = QString::number(kHeaders + 1);
    in.date = QDate(2025, 2, 1);
    for (const char* v : {"ID_MAS1=10", "ID_MAGT1=1", "ID_DRCODE1=0", "ID_MAS21=0", "CSCR1=1", "BN1=B-1", "BDATE1=20250201",
                          "BILLAMT1=1000", "CRDTYPE1=0", "REDYEING1=0"}) {
        const QStringList kv = QString::fromLatin1(v).split(u'=');
        in.values.set(kv[0], kv[1]);
    }
    return in;
}

bool putBack() { return exec(QStringLiteral("DELETE FROM tpurh WHERE uid > %1").arg(kHeaders)); }

void FirstSave(benchmark::State& state)
{
    g_save = zavbench::besideReplay(
        state, conn(), [] { return saveHeader(ctx().compcn, purchase()).ok; },
        [&] {
            if (!putBack()) state.SkipWithError("fixture");
        });
}

BENCHMARK(FirstSave)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_greyheader", prepare, [] {
        zavbench::printFigures(QStringLiteral("first save of a grey purchase"), g_save,
                               QStringLiteral("its statements bare on the same connection"));
    });
}
