// The TDS register over 100,000 deductions of 1,000 parties in two natures: the register's
// read of its rows beside the statement it sent (its one SELECT) replayed bare on the same
// connection, in turns; and the whole View (read, grouping and the workbook written) for the
// record.
#include "benchsupport.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "msg.h"
#include "resultset.h"
#include "rpttds.h"
#include "storedfunctions.h"
#include "tablebuild.h"
#include <QDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Fills one company with deductions that all lie inside a single financial year, then times the
// register's read alone and the screen's whole run. The literal dates in the seeding SQL have to
// agree with kFrom and kTo, and the party numbers it produces with the list from parties(),
// because the read is checked against the exact row count. The results reach the closing lambda in
// main through g_read and g_view.
const char* kDb = "zavbench_tdsregister";
constexpr int kRows = 100000;
constexpr int kParties = 1000;
const QDate kFrom(2024, 4, 1), kTo(2025, 3, 31);
zavbench::Figures g_read;
double g_view = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

QList<qint64> parties()
{
    QList<qint64> ids;
    for (int i = 1; i <= kParties; ++i) ids << i;
    return ids;
}

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"ttdsl", "mas", "mastds", "mtdsnt", "mtdlwr", "tdsh", "tdsl", "mbook"})) return false;
    func();
    ctx().dtbegfyr = kFrom;
    ctx().dtendfyr = kTo;
    // Party 1 + n % 1000 stays within 1 to 1000: row 999 belongs to party 1000 and row 1000 to
    // party 1. The offset n % 365 ends at 364, which is 31 March 2025, the last day of the range.
    // The space in n % 2 keeps QString::arg from reading it as a placeholder.
    return conn()->exec(QStringLiteral(
               "INSERT INTO mtdsnt (id, name) VALUES (1, '194C'), (2, '194J');"
               "INSERT INTO mas (id, name, city, pan) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
               "SELECT n, CONCAT('PARTY ', n), 'SURAT', CONCAT('ABCDE', LPAD(n, 4, '0'), 'F') FROM s;"
               "INSERT INTO mastds (id_mas, id_mtdsnt, tdsrate, educess, seducess) WITH RECURSIVE s(n) AS "
               "(SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) SELECT n, 1 + n % 2, 1, 2, 1 FROM s;"
               "INSERT INTO mtdlwr (id_mas, tdsrate, datefrom, dateupto) WITH RECURSIVE s(n) AS "
               "(SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<100) SELECT n * 10, 0.5, '20240401', '20250331' FROM s;"
               "INSERT INTO ttdsl (uid, id_mbook, id_mas, date, bn, billamt, tdsrt, tdsamt, tdsecess, tdseamt, tdshcess, tdshamt, tdstot, tdsch) "
               "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%2) "
               "SELECT n, 9, 1 + n % %1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n % 365 DAY), '%Y%m%d'), CONCAT('B-', n), "
               "10000 + n % 977, 1, 100, 2, 2, 1, 1, 103, 0 FROM s")
                                .arg(QString::number(kParties), QString::number(kRows))) > 0;
}

void BM_Read(benchmark::State& state)
{
    g_read = zavbench::besideReplay(state, conn(), [] {
        std::vector<TdsRegisterRow> rows;
        QString why;
        // The row count is tested too, so that a date or party falling out of the selection cannot
        // pass as a faster read.
        return readTdsRegister(ctx().compcn, true, kFrom, kTo, parties(), &rows, &why) && rows.size() == size_t(kRows);
    });
}

void BM_View(benchmark::State& state)
{
    msg::Responder quiet;   // the workbook is written, not opened
    msg::setResponder(&quiet);
    QTemporaryDir folder;
    const QString keep = ctx().progdir;
    QFile::copy(QStringLiteral(ZAV_BIN_DIR "/xmlstyle.ddd"), folder.filePath(QStringLiteral("xmlstyle.ddd")));
    // With progdir on the temporary folder, the excel folder deleted after each view is the one
    // under it, not one in the real program directory.
    ctx().progdir = folder.path();
    rpttdsregister screen;
    screen.dateRange()->setRange(kFrom, kTo);
    g_view = zavbench::meanNs(state, [&] {
        if (!screen.view()) state.SkipWithError("no register");
        QDir(folder.filePath(QStringLiteral("excel"))).removeRecursively();
    });
    ctx().progdir = keep;
    // quiet is a local object, so it is unregistered before it goes out of scope.
    msg::setResponder(nullptr);
}

BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_View)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_tdsregister", prepare, [] {
        zavbench::printFigures(QStringLiteral("TDS register of %1 deductions: its read").arg(kRows), g_read,
                               QStringLiteral("its SELECT bare on the same connection"));
        // g_view holds nanoseconds, so 2,500,000,000 prints as 2500 ms; it is still 0 if BM_View
        // did not run.
        std::printf("the whole View with its workbook %.0f ms\n", g_view / 1e6);
    });
}
