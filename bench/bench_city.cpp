// The post-office directory search over 150,000 places (the grid's first page of 500 rows, read
// into the local result set) and a city rename that rewrites 20,000 accounts in one transaction,
// each beside the same SQL sent by hand through the mariadb client.
#include "cityrecord.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "resultset.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QString kDb = QStringLiteral("zavbench_city");
const QString kDirDb = QStringLiteral("zavbench_citydir");
constexpr int kPlaces = 150000, kAccounts = 20000;
double g_search = 0, g_searchHand = 0, g_rename = 0, g_renameHand = 0;
msg::Responder g_quiet;

Connection* conn() { return Connection::get(ctx().compcn); }

// The SQL sent by hand: one client run over a script file.
QTemporaryDir* g_dir = nullptr;

bool client(const QString& sql)
{
    const QString script = g_dir->filePath(QStringLiteral("hand.sql"));
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.write(sql.toUtf8());
    f.close();
    return zavbench::mariadbClient(*g_dir, script, kDb) == 0;
}

city::DirectorySearch search()
{
    city::DirectorySearch s;
    s.text = QStringLiteral("NAGAR");
    return s;
}

bool prepare()
{
    if (!zavbench::openCompany(kDb, {"marea", "mas", "mstates"})) return false;
    msg::setResponder(&g_quiet);
    g_dir = new QTemporaryDir;
    city::setDirectoryDatabase(kDirDb);
    const QString places = QString::number(kPlaces), accounts = QString::number(kAccounts);
    return conn()->exec(QStringLiteral(
               "DROP DATABASE IF EXISTS %1; CREATE DATABASE %1 DEFAULT CHARACTER SET latin1; "
               "CREATE TABLE %1.citydata (id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, name VARCHAR(60) NULL, "
               "pincode DECIMAL(6,0) NOT NULL, Districtname VARCHAR(60) NOT NULL, statename VARCHAR(80) NOT NULL) DEFAULT CHARSET=latin1; "
               "INSERT INTO %1.citydata (name, pincode, Districtname, statename) SELECT "
               "CONCAT(ELT(1 + seq % 5, 'Nagar', 'Pura', 'Gam', 'Wadi', 'Pur'), ' ', seq), 100000 + seq * 5 % 800000, "
               "CONCAT('District ', seq % 640), CONCAT('State ', seq % 36) FROM seq_1_to_%2")
               .arg(kDirDb, places)) > 0
        && conn()->exec(QStringLiteral(
               "INSERT INTO mstates (id, name, tincode) VALUES (24, 'GUJARAT', '24'); "
               "INSERT INTO marea (id, name, pin, disct, pstate, id_mstates, kms) VALUES (1, 'SURAT', '395003', 'SURAT', 'GUJARAT', 24, 10); "
               "INSERT INTO mas (name, city) SELECT CONCAT('PARTY ', seq), IF(seq % 2, 'SURAT', ' surat ') FROM seq_1_to_%1")
               .arg(accounts)) > 0;
}

void BM_DirectorySearch(benchmark::State& state)
{
    g_search = zavbench::meanNs(state, [&] {
        const QString sql = city::directoryQuery(search(), 0, city::kDirectoryPage);
        if (conn()->query(sql, QStringLiteral("citydir")) < 0 || rs(QStringLiteral("citydir"))->rowCount() != city::kDirectoryPage)
            state.SkipWithError("search failed");
    });
}

void BM_DirectorySearchByHand(benchmark::State& state)
{
    const QString sql = city::directoryQuery(search(), 0, city::kDirectoryPage) + u';';
    g_searchHand = zavbench::meanNs(state, [&] {
        if (!client(sql)) state.SkipWithError("mariadb failed");
    });
}

// Renames SURAT and back, so every run rewrites all the accounts.
QString g_name = QStringLiteral("SURAT");

void BM_Rename(benchmark::State& state)
{
    QElapsedTimer t;
    qint64 ns = 0, n = 0;
    for (auto _ : state) {
        city::CityRow row;
        row.name = g_name == u"SURAT" ? QStringLiteral("SURAT CITY") : QStringLiteral("SURAT");
        row.pin = QStringLiteral("395003");
        row.disct = QStringLiteral("SURAT");
        row.pstate = QStringLiteral("GUJARAT");
        row.stateId = 24;
        row.kms = 10 + n % 2;
        t.start();
        QString why;
        const bool done = conn()->begin() >= 0 && city::write(conn(), row, 1, g_name, QStringLiteral("U1"), QStringLiteral("1700000000"), &why)
                          && conn()->commit() >= 0;
        ns += t.nsecsElapsed();
        if (!done) state.SkipWithError(qPrintable(why));
        g_name = row.name;
        ++n;
    }
    g_rename = double(ns) / double(n);
}

void BM_RenameByHand(benchmark::State& state)
{
    QElapsedTimer t;
    qint64 ns = 0, n = 0;
    for (auto _ : state) {
        const QString to = g_name == u"SURAT" ? QStringLiteral("SURAT CITY") : QStringLiteral("SURAT");
        const QString sql = QStringLiteral(
            "START TRANSACTION; UPDATE marea SET name = '%1', pin = '395003', disct = 'SURAT', pstate = 'GUJARAT', is_secpolicy = 0, "
            "mintptcopy = 1, id_mstates = 24, kms = %3, id_uedit = 'U1', uedittime = '1700000000' WHERE id = 1; "
            "UPDATE mas SET city = '%1', disct = 'SURAT', pin = '395003', pstate = 'GUJARAT', kms = %3 "
            "WHERE LOWER(TRIM(city)) = LOWER(TRIM('%2')); COMMIT;").arg(to, g_name, QString::number(10 + n % 2));
        t.start();
        if (!client(sql)) state.SkipWithError("mariadb failed");
        ns += t.nsecsElapsed();
        g_name = to;
        ++n;
    }
    g_renameHand = double(ns) / double(n);
}

BENCHMARK(BM_DirectorySearch)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_DirectorySearchByHand)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Rename)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_RenameByHand)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_city", prepare, [] {
        if (Connection* c = conn()) (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(kDirDb));
        if (g_searchHand > 0 && g_renameHand > 0)
            std::printf("directory search over %d places, first page: %.1f ms, by hand through mariadb %.1f ms, ratio %.2f; "
                        "rename rewriting %d accounts: %.1f ms, by hand %.1f ms, ratio %.2f\n",
                        kPlaces, g_search / 1e6, g_searchHand / 1e6, g_search / g_searchHand, kAccounts, g_rename / 1e6,
                        g_renameHand / 1e6, g_rename / g_renameHand);
    });
}
