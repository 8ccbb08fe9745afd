// The merge of an account referred to by 100,000 rows over ten tables (every catalogue table
// present, so the counts run over all of them), beside the statements it sends (its reads, the
// counts, the updates and the delete, in its one transaction) replayed bare on the same
// connection, in turns, every row pointed back to the account untimed before each.
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "delmerge.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_delmerge";
constexpr int kRowsPerTable = 10000;
const char* kTables[] = {"olgr", "zlgr", "tcbl", "tjll", "tslsh", "tslsl", "tpurh", "tpurl", "twslh", "topenh"};
zavbench::Figures g_merge;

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

void BM_Merge(benchmark::State& state)
{
    const delmerge::Def& account = *delmerge::def(QStringLiteral("account"));
    g_merge = zavbench::besideReplay(
        state, conn(), [&] { return delmerge::merge(account, 1, 2).ok; },
        [&] {
            if (!reset()) state.SkipWithError("reset failed");
        });
}

BENCHMARK(BM_Merge)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_delmerge", prepare, [] {
        zavbench::printFigures(QStringLiteral("account merge over %1 rows in ten tables")
                                   .arg(int(kRowsPerTable * std::size(kTables))),
                               g_merge,
                               QStringLiteral("its statements bare on the same connection"));
        if (Connection* c = conn()) (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(kDb)));
    });
}
