// The merge of an account referred to by 100,000 rows over ten tables (every catalogue table
// present, so the counts run over all of them), beside the same UPDATE statements and the
// delete sent through the mariadb client in one transaction.
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "delmerge.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

namespace {

const char* kDb = "zavbench_delmerge";
constexpr int kRowsPerTable = 10000;
const char* kTables[] = {"olgr", "zlgr", "tcbl", "tjll", "tslsh", "tslsl", "tpurh", "tpurl", "twslh", "topenh"};
double g_merge = 0, g_client = 0;

Connection* conn() { return Connection::get(ctx().compcn); }
bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

// Account 1 again, with every row of the ten tables pointing to it.
bool reset()
{
    bool ok = exec(QStringLiteral("INSERT IGNORE INTO mas (id, name) VALUES (1, 'MERGED'), (2, 'SURVIVOR')"));
    for (const char* t : kTables) ok = ok && exec(QStringLiteral("UPDATE %1 SET ID_MAS = 1").arg(QLatin1String(t)));
    return ok;
}

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb))) return false;
    ctx().masterdbname = ctx().compdatabase;
    for (const char* t : kTables)
        if (!exec(QStringLiteral("INSERT INTO %1 (ID_MAS) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%2) "
                                 "SELECT 1 FROM s")
                      .arg(QLatin1String(t), QString::number(kRowsPerTable))))
            return false;
    return reset();
}

// Runs `step` once an iteration after the reset, timing only the step; the mean in `meanNs`.
void timed(benchmark::State& state, double* meanNs, const std::function<QString()>& step)
{
    qint64 ns = 0, n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!reset()) state.SkipWithError("reset failed");
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        const QString failed = step();
        ns += t.nsecsElapsed();
        ++n;
        if (!failed.isEmpty()) state.SkipWithError(qPrintable(failed));
    }
    *meanNs = n ? double(ns) / double(n) : 0;
}

void BM_Merge(benchmark::State& state)
{
    const delmerge::Def& account = *delmerge::def(QStringLiteral("account"));
    timed(state, &g_merge, [&] {
        const delmerge::Result r = delmerge::merge(account, 1, 2);
        return r.ok ? QString() : QStringLiteral("merge failed: ") + r.error;
    });
}

void BM_MariadbClient(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("merge.sql"));
    {
        QString sql = QStringLiteral("START TRANSACTION;\n");
        for (const char* t : kTables) sql += QStringLiteral("UPDATE %1 SET ID_MAS = 2 WHERE ID_MAS = 1;\n").arg(QLatin1String(t));
        sql += QStringLiteral("DELETE FROM mas WHERE id = 1;\nCOMMIT;\n");
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly)) state.SkipWithError("no script");
        f.write(sql.toUtf8());
    }
    // The password goes in an option file of the owner's only, never on the command line.
    const DsnParams dsn = readDsn(ctx().progFile(QStringLiteral("data.dsn")));
    const QString cnf = dir.filePath(QStringLiteral("client.cnf"));
    {
        QFile f(cnf);
        if (!f.open(QIODevice::WriteOnly)) state.SkipWithError("no option file");
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write(QStringLiteral("[client]\nhost=127.0.0.1\nport=%1\nuser=%2\npassword=\"%3\"\n")
                    .arg(QString::number(dsn.port), dsn.uid, installationPassword())
                    .toUtf8());
    }
    timed(state, &g_client, [&] {
        QProcess p;
        p.setStandardInputFile(script);
        p.start(QStringLiteral("mariadb"), {QStringLiteral("--defaults-file=") + cnf, QStringLiteral("--batch"), QLatin1String(kDb)});
        p.waitForFinished(120000);
        return p.exitCode() == 0 ? QString() : QStringLiteral("client failed: ") + QString::fromUtf8(p.readAllStandardError());
    });
}

BENCHMARK(BM_Merge)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_MariadbClient)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_delmerge", prepare, [] {
        if (g_client > 0)
            std::printf("account merge over %d rows in ten tables: %.0f ms, the same updates through the mariadb client %.0f ms, "
                        "ratio %.2f\n",
                        int(kRowsPerTable * std::size(kTables)), g_merge / 1e6, g_client / 1e6, g_merge / g_client);
        if (Connection* c = conn()) (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(kDb)));
    });
}
