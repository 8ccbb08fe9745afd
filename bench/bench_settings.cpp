// Seeding a full textile company's settings into an empty psetup and loading the registry from
// it; and the load alone beside its read of the table replayed bare on the same connection, in
// turns.
// Target: seeding and loading well under a second.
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
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_settings";
std::vector<qint64> g_seedLoad;
zavbench::Figures g_load;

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
    g_seedLoad.clear();
    for (auto _ : state) {
        if (conn()->exec(QStringLiteral("DELETE FROM psetup")) < 0) state.SkipWithError("clear failed");
        clearSettings();
        t.start();
        const SeedRun run = seedCompanySettings(1);
        const bool loaded = loadsetup();
        g_seedLoad.push_back(t.nsecsElapsed());
        if (!run.ok() || run.inserted == 0 || !loaded) state.SkipWithError("seed or load failed");
    }
}

void LoadBesideBare(benchmark::State& state)
{
    g_load = zavbench::besideReplay(state, conn(), [] { return loadsetup(); });
}

BENCHMARK(SeedAndLoadFullCompany)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(LoadBesideBare)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_settings", prepare, [] {
        std::printf("seed + load of a full company: %.1f ms, of the medians %.1f ms (target well under 1000 ms)\n",
                    zavbench::mean(g_seedLoad) / 1e6, zavbench::median(g_seedLoad) / 1e6);
        zavbench::printFigures(QStringLiteral("load alone"), g_load, QStringLiteral("its read of psetup bare on the same connection"));
    });
}
