// The post-office directory search over 150,000 places (the grid's first page of 500 rows, read
// into the local result set) and a city rename that rewrites 20,000 accounts in one transaction,
// each beside the same SQL sent by hand on the same connection, in turns (the old name put back,
// untimed, before each rename).
#include "cityrecord.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "resultset.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QString kDb = QStringLiteral("zavbench_city");
// A database apart from the company's, so it needs its own creation in prepare() and its own drop
// at the end of main().
const QString kDirDb = QStringLiteral("zavbench_citydir");
constexpr int kPlaces = 150000, kAccounts = 20000;
zavbench::Figures g_search, g_rename;
// Global because prepare() installs its address, which has to stay valid after prepare() returns.
msg::Responder g_quiet;

Connection* conn() { return Connection::get(ctx().compcn); }

// The seed names a place "Nagar" when its number is a multiple of 5, which makes 30,000 of the
// 150,000, far more than one page.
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
    city::setDirectoryDatabase(kDirDb);
    const QString places = QString::number(kPlaces), accounts = QString::number(kAccounts);
    // The drop comes first so that a database left by a broken-off run does not make the CREATE
    // fail. seq_1_to_N is MariaDB's sequence table, which yields the numbers without stored rows.
    // Pin codes run from 100005 to 850000 and so fit the six-digit column. Accounts with an odd
    // number get 'SURAT' and even ones ' surat ', so a rename must ignore case and outer spaces to
    // reach all 20,000.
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
    // The query text is built once and given to both sides, so they differ in how the answer is
    // handled, not in the SQL. The program's side also checks that a full page arrived: fewer rows
    // than city::kDirectoryPage fail the run.
    const QString sql = city::directoryQuery(search(), 0, city::kDirectoryPage);
    g_search = zavbench::besideStatements(
        state, conn(),
        [&] { return conn()->query(sql, QStringLiteral("citydir")) >= 0 && rs(QStringLiteral("citydir"))->rowCount() == city::kDirectoryPage; },
        {sql});
}

// The rename by hand: the city's row and every account that names it, in one transaction.
QStringList renameSql(const QString& from, const QString& to, int kms)
{
    // The markers go by number, not by place: in the account update %1 is the new name, %2 the old
    // one to look for and %3 the distance. The city row is found by its id, so putting the old
    // name back also works when nothing was renamed yet; the account update then matches no row.
    return {QStringLiteral("START TRANSACTION"),
            QStringLiteral("UPDATE marea SET name = '%1', pin = '395003', disct = 'SURAT', pstate = 'GUJARAT', is_secpolicy = 0, "
                           "mintptcopy = 1, id_mstates = 24, kms = %2, id_uedit = 'U1', uedittime = '1700000000' WHERE id = 1")
                .arg(to, QString::number(kms)),
            QStringLiteral("UPDATE mas SET city = '%1', disct = 'SURAT', pin = '395003', pstate = 'GUJARAT', kms = %3 "
                           "WHERE LOWER(TRIM(city)) = LOWER(TRIM('%2'))")
                .arg(to, from, QString::number(kms)),
            QStringLiteral("COMMIT")};
}

// Each side renames SURAT to SURAT CITY, rewriting all the accounts; the old name is put back,
// untimed, before each.
void BM_Rename(benchmark::State& state)
{
    // The row's fields must carry the same values as renameSql() writes, or the two sides would do
    // different work. The distance goes to 11 here and back to 10 in the reset, so it changes
    // along with the name each time.
    g_rename = zavbench::besideStatements(
        state, conn(),
        [] {
            city::CityRow row;
            row.name = QStringLiteral("SURAT CITY");
            row.pin = QStringLiteral("395003");
            row.disct = QStringLiteral("SURAT");
            row.pstate = QStringLiteral("GUJARAT");
            row.stateId = 24;
            row.kms = 11;
            // The chain stops at the first failure: nothing is written unless the transaction
            // began, and the commit is reached only after a successful write.
            return conn()->begin() >= 0
                   && city::write(conn(), row, 1, QStringLiteral("SURAT"), QStringLiteral("U1"), QStringLiteral("1700000000"), nullptr)
                   && conn()->commit() >= 0;
        },
        renameSql(QStringLiteral("SURAT"), QStringLiteral("SURAT CITY"), 11),
        [&] {
            // Without the old name in place, the next rename would find no account under SURAT and
            // would time an update of nothing, so a failure here marks the benchmark as an error.
            if (!zavbench::replay(conn(), renameSql(QStringLiteral("SURAT CITY"), QStringLiteral("SURAT"), 10)))
                state.SkipWithError("the old name was not put back");
        });
}

BENCHMARK(BM_DirectorySearch)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Rename)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_city", prepare, [] {
        // Runs through the company's connection, since the directory has none of its own here, and
        // is skipped if there is no connection. The result is ignored, so the figures are printed
        // either way.
        if (Connection* c = conn()) (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(kDirDb));
        zavbench::printFigures(QStringLiteral("directory search over %1 places, first page").arg(kPlaces), g_search,
                               QStringLiteral("by hand on the same connection"));
        zavbench::printFigures(QStringLiteral("rename rewriting %1 accounts")
                                   .arg(kAccounts),
                               g_rename, QStringLiteral("by hand on the same connection"));
    });
}
