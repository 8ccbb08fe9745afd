// The columnar address book of "Master Print" over 50,000 accounts: its query into the local rows
// beside the same query bare on the same connection, and its workbook beside the same cells
// written as plain CSV (the column fitting timed apart), each pair in turns; the whole print
// timed apart.
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "masacclist_prn.h"
#include "msg.h"
#include "tablebuild.h"
#include "listreport.h"
#include "resultset.h"
#include "xmlobj.h"
#include "benchsupport.h"
#include "reportbench.h"
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_masacclist";
constexpr int kAccounts = 50000;
zavbench::Figures g_read, g_workbook;
double g_fit = 0, g_whole = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "msch", "magm", "magt", "marea", "mtpt", "mcourier", "tslsh"})) return false;
    ctx().masterdbname = ctx().compdatabase;
    return conn()->exec(QStringLiteral("INSERT INTO msch (id, name, schtype) VALUES (1, 'SUNDRY DEBTORS', 1); "
                                       "INSERT INTO magm (id, name) VALUES (1, 'RETAIL'); "
                                       "INSERT INTO mtpt (id, name) VALUES (1, 'VRL LOGISTICS'); "
                                       "INSERT INTO mcourier (id, name) VALUES (1, 'DTDC')")) > 0 &&
           conn()->exec(QStringLiteral(
               "INSERT INTO mas (name, add1, add2, add3, city, con_prsn, phone1, phone2, smsno, email, pan, gstin, "
               "refphno, refadd1, id_msch, id_magm, id_mtpt, id_mcourier, courier) "
               "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
               "SELECT CONCAT('PARTY ', n), CONCAT('SHOP ', n), 'RING ROAD', 'NEAR STATION', 'SURAT', 'OWNER', "
               "'0261-2345678', IF(n % 2 = 0, '98250 11111', ''), 9825011111 + n, 'party@example.com', 'ABCPE1234F', "
               "'24ABCPE1234F1Z5', '', '', n % 2, 1, n % 3, n % 2, 'BY HAND' FROM s")
                            .arg(QString::number(kAccounts))) > 0;
}

const QString kRows = QStringLiteral("tmpmaslist");

// The print's read, its query into the local rows as the print sends it, beside that query bare.
void BM_Read(benchmark::State& state)
{
    masacclist_prn screen;
    const QString sql = screen.listQuery(masacclist_prn::List::AddressBook);
    g_read = zavbench::besideStatements(
        state, conn(),
        [&] {
            const bool read = conn()->query(sql, kRows) >= 0 && rs(kRows) && rs(kRows)->rowCount() == kAccounts;
            unUSE(kRows);
            return read;
        },
        {sql});
}

// The address book's report as the print builds it from those rows; each run below writes a copy.
const zavbench::ReportMaker g_copies = zavbench::copiesOf([](xmlobj& rep) {
    masacclist_prn screen;
    constexpr masacclist_prn::List book = masacclist_prn::List::AddressBook;
    const bool built = conn()->query(screen.listQuery(book), kRows) >= 0 && buildListReport(screen.report(book), kRows, rep);
    unUSE(kRows);
    return built;
});

void BM_Workbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, g_copies); }
void BM_Fit(benchmark::State& state) { g_fit = zavbench::fitTime(state, g_copies); }

// The whole print (query, local rows, workbook written), apart.
void BM_AddressBook(benchmark::State& state)
{
    msg::Responder quiet;   // the workbook is written, not opened
    msg::setResponder(&quiet);
    masacclist_prn screen;
    g_whole = zavbench::meanNs(state, [&] {
        QString file;
        if (!screen.makeList(masacclist_prn::List::AddressBook, &file)) state.SkipWithError("no workbook");
        QFile::remove(file);
    });
    msg::setResponder(nullptr);
}

BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Workbook)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Fit)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_AddressBook)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_masacclist", prepare, [] {
        zavbench::printFigures(QStringLiteral("columnar address book over %1 accounts, its read").arg(kAccounts), g_read,
                               QStringLiteral("the same query on the same connection"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
        std::printf("apart: the whole print %.0f ms\n", g_whole / 1e6);
        if (Connection* c = conn()) (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(kDb)));
    });
}
