// The columnar address book of "Master Print" over 50,000 accounts (query, local rows, workbook
// written), beside the bare SQL of the same query sent through the mariadb client.
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "masacclist_prn.h"
#include "msg.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

namespace {

const char* kDb = "zavbench_masacclist";
constexpr int kAccounts = 50000;
double g_screen = 0, g_client = 0;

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

// Times `step` once an iteration; the mean in nanoseconds. A step that fails ends the run.
double timed(benchmark::State& state, const std::function<bool()>& step, const char* failure)
{
    qint64 ns = 0, n = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const bool done = step();
        ns += t.nsecsElapsed();
        ++n;
        if (!done) state.SkipWithError(failure);
    }
    return n ? double(ns) / double(n) : 0;
}

void BM_AddressBook(benchmark::State& state)
{
    msg::Responder quiet;   // the workbook is written, not opened
    msg::setResponder(&quiet);
    masacclist_prn screen;
    g_screen = timed(state, [&] {
        QString file;
        const bool made = screen.makeList(masacclist_prn::List::AddressBook, &file);
        QFile::remove(file);
        return made;
    }, "no workbook");
    msg::setResponder(nullptr);
}

void BM_MariadbClient(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("book.sql"));
    {
        masacclist_prn screen;
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly)) state.SkipWithError("no script");
        f.write((screen.listQuery(masacclist_prn::List::AddressBook) + QStringLiteral(";\n")).toUtf8());
    }
    g_client = timed(state, [&] { return zavbench::mariadbClient(dir, script, QLatin1String(kDb)) == 0; }, "client failed");
}

BENCHMARK(BM_AddressBook)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_MariadbClient)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_masacclist", prepare, [] {
        if (g_client > 0)
            std::printf("columnar address book over %d accounts: %.0f ms, the same query through the mariadb client %.0f ms, "
                        "ratio %.2f\n",
                        kAccounts, g_screen / 1e6, g_client / 1e6, g_screen / g_client);
        if (Connection* c = conn()) (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(kDb)));
    });
}
