// The structure check over the whole catalogue on an empty database (create, indexes), and a
// second check of the same database, beside the same CREATE TABLE and index statements sent
// through the mariadb client in one file.
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "structurecheck.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QString kDb = QStringLiteral("zavbench_structure");
double g_check = 0, g_recheck = 0, g_client = 0;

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

// The statements the check sends for a new database, as one client script.
QString createScript()
{
    // Built from the same catalogue and column type map as the check's own statements.
    QString out = QStringLiteral("CREATE DATABASE %1;\nUSE %1;\n").arg(kDb);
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
        out += QStringLiteral("CREATE TABLE %1 (%2%3);\n").arg(t, cols.join(QStringLiteral(", ")),
                                                             primary.isEmpty() ? QString() : QStringLiteral(", PRIMARY KEY (`%1`)").arg(primary));
        for (const CatIndex& i : Catalogue::instance().indexes(t)) {
            QStringList keys;
            for (const QString& k : i.idxKey.split(u',')) if (!k.trimmed().isEmpty()) keys << u'`' + k.trimmed() + u'`';
            if (!keys.isEmpty()) out += QStringLiteral("ALTER TABLE `%1` ADD INDEX `%2` (%3);\n").arg(t, i.idxName, keys.join(u','));
        }
    }
    return out;
}

void BM_StructureCheckCreate(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        dropDb();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        const StructureCheckResult r = runStructureCheck(CheckMode::Create, kDb, {});
        g_check = t.elapsed();
        if (r.outcome != StructureCheckResult::Completed) state.SkipWithError("structure check failed");
    }
}

void BM_StructureCheckAgain(benchmark::State& state)
{
    const int h = Connection::open(connectionText(kDb));
    ctx().compcn = h;
    ctx().compdatabase = kDb;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const StructureCheckResult r = runStructureCheck(CheckMode::Manual, QString(), {});
        g_recheck = t.elapsed();
        if (r.outcome != StructureCheckResult::Completed) state.SkipWithError("second check failed");
    }
    Connection::close(h);
    ctx().compcn = -1;
}

void BM_MariadbClient(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("create.sql"));
    {
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        f.write(createScript().toUtf8());
    }
    for (auto _ : state) {
        state.PauseTiming();
        dropDb();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        const int rc = zavbench::mariadbClient(dir, script);
        g_client = t.elapsed();
        if (rc != 0) state.SkipWithError("the mariadb client failed");
    }
}

} // namespace

BENCHMARK(BM_StructureCheckCreate)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_StructureCheckAgain)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_MariadbClient)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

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
    std::printf("catalogue: %d tables; structure check of a new database %.0f ms, second check %.0f ms, "
                "the same CREATE statements through the mariadb client %.0f ms\n",
                int(Catalogue::instance().tables().size()), g_check, g_recheck, g_client);
    return 0;
}
