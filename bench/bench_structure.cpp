// The structure check over the whole catalogue on an empty database (create, indexes), and a
// second check of the same database; the first beside the same tables made bare, a CREATE TABLE
// a table with its indexes, one after another on one connection, in turns (the database dropped
// untimed before each side).
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "structurecheck.h"
#include "tablebuild.h"
#include "version.h"
#include "benchsupport.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QString kDb = QStringLiteral("zavbench_structure");
zavbench::Figures g_check;
double g_recheck = 0;

int admin()
{
    return Connection::openDsn(readDsn(ctx().progFile(QStringLiteral("data.dsn"))), QString());
}

void dropDb()
{
    const int a = admin();
    if (Connection* c = Connection::get(a)) (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(kDb));
    Connection::close(a);
}

// The tables the check makes in a new database, the fewest statements that make them.
QStringList createStatements()
{
    // Built from the same catalogue and column type map as the check's own statements.
    QStringList out{QStringLiteral("CREATE DATABASE %1").arg(kDb), QStringLiteral("USE %1").arg(kDb)};
    QStringList tables = Catalogue::instance().tables();
    tables.removeDuplicates();
    tables.sort();
    for (const QString& t : tables) {
        QStringList cols;
        QString primary;
        for (const CatField& f : Catalogue::instance().fields(t, true)) {
            QString def = getFieldNameStr(f.type, f.len, f.dec, f.autoinc);
            if (f.isprimary && primary.isEmpty()) {
                primary = f.name.toLower();
                if (f.autoinc) def += QStringLiteral(" AUTO_INCREMENT");
            }
            cols << u'`' + f.name.toLower() + QStringLiteral("` ") + def;
        }
        if (!primary.isEmpty()) cols << QStringLiteral("PRIMARY KEY (`%1`)").arg(primary);
        // Each index with its table: an ALTER of its own costs about a table's CREATE again.
        for (const CatIndex& i : Catalogue::instance().indexes(t)) {
            QStringList keys;
            for (const QString& k : i.idxKey.split(u',')) if (!k.trimmed().isEmpty()) keys << u'`' + k.trimmed() + u'`';
            if (!keys.isEmpty())
                cols << QStringLiteral("%1 `%2` (%3)").arg(i.unique ? QStringLiteral("UNIQUE INDEX") : QStringLiteral("INDEX"), i.idxName, keys.join(u','));
        }
        out << QStringLiteral("CREATE TABLE %1 (%2)").arg(t, cols.join(QStringLiteral(", ")));
    }
    // The build's version row, as the check writes it.
    out << QStringLiteral("INSERT INTO version (version) VALUES ('%1')").arg(VersionResource::fileVersion());
    return out;
}

// The database's structure as one text: every column with its type, default and null rule, every
// index with its columns and kind, and each table's counter.
QString structureOf(Connection* c)
{
    QString out;
    (void)c->forEachRow(QStringLiteral("SELECT CONCAT_WS(':', TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, IFNULL(COLUMN_DEFAULT, '-'), IS_NULLABLE) "
                                       "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA='%1' ORDER BY TABLE_NAME, ORDINAL_POSITION;"
                                       "SELECT CONCAT_WS(':', TABLE_NAME, INDEX_NAME, NON_UNIQUE, GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX)) "
                                       "FROM information_schema.STATISTICS WHERE TABLE_SCHEMA='%1' GROUP BY TABLE_NAME, INDEX_NAME, NON_UNIQUE "
                                       "ORDER BY TABLE_NAME, INDEX_NAME;"
                                       "SELECT CONCAT_WS(':', TABLE_NAME, IFNULL(AUTO_INCREMENT, '-')) FROM information_schema.TABLES "
                                       "WHERE TABLE_SCHEMA='%1' ORDER BY TABLE_NAME")
                            .arg(kDb),
                        [&out](const RawRow& r) { out += r.text(0) + u'\n'; });
    return out;
}

void BM_StructureCheckCreate(benchmark::State& state)
{
    const int a = admin();
    Connection* c = Connection::get(a);
    if (!c) {
        state.SkipWithError("no server");
        for (auto _ : state) {
        }
        return;
    }
    // Both sides make the same tables, columns, indexes and counters.
    dropDb();
    const bool made = runStructureCheck(CheckMode::Create, kDb, {}).outcome == StructureCheckResult::Completed;
    const QString checked = structureOf(c);
    dropDb();
    const bool bare = zavbench::replay(c, createStatements());
    if (!made || !bare || checked.isEmpty() || structureOf(c) != checked) {
        state.SkipWithError("the check and the bare statements made different structures");
        for (auto _ : state) {
        }
        Connection::close(a);
        return;
    }
    g_check = zavbench::besideStatements(
        state, c, [] { return runStructureCheck(CheckMode::Create, kDb, {}).outcome == StructureCheckResult::Completed; },
        createStatements(), dropDb);
    Connection::close(a);
}

void BM_StructureCheckAgain(benchmark::State& state)
{
    // The database as the check made it (the turns above may have ended on the bare statements).
    dropDb();
    if (runStructureCheck(CheckMode::Create, kDb, {}).outcome != StructureCheckResult::Completed) state.SkipWithError("structure check failed");
    const int h = Connection::open(connectionText(kDb));
    ctx().compcn = h;
    ctx().compdatabase = kDb;
    g_recheck = zavbench::meanNs(state, [&] {
        if (runStructureCheck(CheckMode::Manual, QString(), {}).outcome != StructureCheckResult::Completed)
            state.SkipWithError("second check failed");
    });
    Connection::close(h);
    ctx().compcn = -1;
}

} // namespace

BENCHMARK(BM_StructureCheckCreate)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_StructureCheckAgain)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ctx().progdir = QStringLiteral(ZAV_BIN_DIR);
    msg::Responder quiet;
    msg::setResponder(&quiet);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    dropDb();
    zavbench::printFigures(QStringLiteral("catalogue: %1 tables; structure check of a new database").arg(Catalogue::instance().tables().size()),
                           g_check, QStringLiteral("the same tables with their indexes bare on one connection"));
    std::printf("second check %.0f ms\n", g_recheck / 1e6);
    return 0;
}
