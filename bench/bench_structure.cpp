// The structure check over the whole catalogue on an empty database (create, indexes), and a
// second check of the same database; the first beside the same CREATE TABLE and index statements
// sent bare, one after another on one connection, in turns (the database dropped untimed before
// each side).
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "structurecheck.h"
#include "tablebuild.h"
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

// The statements the check sends for a new database, one a text.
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
        out << QStringLiteral("CREATE TABLE %1 (%2%3)").arg(t, cols.join(QStringLiteral(", ")),
                                                             primary.isEmpty() ? QString() : QStringLiteral(", PRIMARY KEY (`%1`)").arg(primary));
        for (const CatIndex& i : Catalogue::instance().indexes(t)) {
            QStringList keys;
            for (const QString& k : i.idxKey.split(u',')) if (!k.trimmed().isEmpty()) keys << u'`' + k.trimmed() + u'`';
            if (!keys.isEmpty()) out << QStringLiteral("ALTER TABLE `%1` ADD INDEX `%2` (%3)").arg(t, i.idxName, keys.join(u','));
        }
    }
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
                           g_check, QStringLiteral("the same CREATE statements bare on one connection"));
    std::printf("second check %.0f ms\n", g_recheck / 1e6);
    return 0;
}
