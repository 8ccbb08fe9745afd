// Seeding a full textile company's settings into an empty psetup and loading the registry from
// it, beside the bare read of the same table. Target: seeding and loading well under a second.
#include "catalogue.h"
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "registry.h"
#include "resultset.h"
#include "seed.h"
#include "tablebuild.h"
#include "msg.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_settings";
double g_bare = 0, g_seedLoad = 0, g_load = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    ctx().compdatabase = QLatin1String(kDb);
    ctx().compcn = zavbench::openDatabase(QLatin1String(kDb), true);
    if (ctx().compcn < 0) return false;
    msg::Responder quiet;
    msg::setResponder(&quiet);
    const bool ok = createTable(QStringLiteral("psetup")) >= 0 && createIndex(QStringLiteral("psetup")) >= 0;
    msg::setResponder(nullptr);
    return ok;
}

void SeedAndLoadFullCompany(benchmark::State& state)
{
    QElapsedTimer t;
    qint64 total = 0;
    for (auto _ : state) {
        if (conn()->exec(QStringLiteral("DELETE FROM psetup")) < 0) state.SkipWithError("clear failed");
        clearSettings();
        t.start();
        const SeedRun run = seedCompanySettings(1);
        const bool loaded = loadsetup();
        total += t.nsecsElapsed();
        if (!run.ok() || run.inserted == 0 || !loaded) state.SkipWithError("seed or load failed");
    }
    g_seedLoad = double(total) / double(state.iterations());
}

void LoadOnly(benchmark::State& state)
{
    QElapsedTimer t;
    qint64 total = 0;
    for (auto _ : state) {
        t.start();
        if (!loadsetup()) state.SkipWithError("load failed");
        total += t.nsecsElapsed();
    }
    g_load = double(total) / double(state.iterations());
}

void BareSelect(benchmark::State& state)
{
    QElapsedTimer t;
    qint64 total = 0;
    for (auto _ : state) {
        t.start();
        QSqlQuery q(conn()->db());
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT * FROM psetup"));
        const int n = q.record().count();
        int rows = 0;
        while (q.next()) {
            for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(q.value(i));
            ++rows;
        }
        total += t.nsecsElapsed();
        if (rows == 0) state.SkipWithError("no rows");
    }
    g_bare = double(total) / double(state.iterations());
}

BENCHMARK(SeedAndLoadFullCompany)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(LoadOnly)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BareSelect)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_settings", prepare, [] {
        std::printf("seed + load of a full company: %.1f ms (target well under 1000 ms); "
                    "load alone %.2f ms; bare SELECT * FROM psetup %.2f ms\n",
                    g_seedLoad / 1e6, g_load / 1e6, g_bare / 1e6);
    });
}
