// An interest memo of 5,000 lines: its header and its lines read with the party's current rate,
// each line's days and interest by computer worked out, beside the same header and line reads
// bare on the same connection and read to the end. The entry screen's line list (the same read
// and the rows of its grid) is timed beside the statements it sent, replayed bare. Each pair in
// turns.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "drshowadd.h"
#include "handover.h"
#include "memo.h"
#include "msg.h"
#include "numbers.h"
#include "tablebuild.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const char* kDb = "zavbench_memo";
constexpr int kLines = 5000;
zavbench::Figures g_load, g_screen;
Decimal g_interest;

Connection* conn() { return Connection::get(ctx().compcn); }

const QString kHeader = QStringLiteral("select * from tdrnh where uid = 1 and id_mbrnch = 1");

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "magt", "mbook", "tdrnh", "tdrnl"})) return false;
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    // Bill lines and receipt lines by turns, each of its bill date and amount.
    return conn()->exec(QStringLiteral(
               "INSERT INTO mbook (id, book, name, type) VALUES (3, 'DRM', 'DEBIT NOTE TO PARTY (MEMO)', 'O');"
               "INSERT INTO magt (id, name) VALUES (1, 'RAMESH');"
               "INSERT INTO mas (id, name, intrate, crday, id_magt) VALUES (10, 'AMBIKA TEX', 18, 30, 1);"
               "INSERT INTO tdrnh (uid, id_mbook, id_mbrnch, slno, date, id_mas, id_magt) VALUES (1, 3, 1, 1, '20250331', 10, 1);"
               "INSERT INTO tdrnl (uid, enttype, date, id_mbook, id_mas, id_magt, bn, bndt, bnamt, crdays, discper, recamt1, "
               "recdate1, amt) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
               "SELECT 1, IF(n MOD 2, 1, 2), '20250331', 3, 10, 1, IF(n MOD 2, CONCAT('SL/', n), ''), "
               "IF(n MOD 2, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n MOD 300 DAY), '%Y%m%d'), ''), "
               "IF(n MOD 2, 1000 + n, 0), IF(n MOD 2, 30, 0), IF(n MOD 2, 2, 0), IF(n MOD 2, 0, 500 + n), "
               "IF(n MOD 2, '', DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n MOD 360 DAY), '%Y%m%d')), n MOD 97 FROM s")
                            .arg(kLines)) > 0;
}

void BM_MemoLoad(benchmark::State& state)
{
    const QStringList bare{kHeader, loadMemoLines(nullptr, 1, MemoView::Entry).statement};
    g_load = zavbench::besideStatements(
        state, conn(),
        [] {
            if (conn()->query(kHeader, QStringLiteral("drheadadd")) < 0) return false;
            const MemoLines l = loadMemoLines(conn(), 1, MemoView::Entry);
            g_interest = l.interest;
            return l.lines.size() == kLines;
        },
        bare);
    state.counters["lines"] = kLines;
}

void BM_EntryLineList(benchmark::State& state)
{
    HandOver& h = handover();
    h.menuid1 = QStringLiteral("drnotedeal");
    h.bkcode21 = QStringLiteral("3");
    h.bksub = QStringLiteral("SDR");
    h.uid21 = 1;
    h.addmode21 = false;
    auto s = std::make_unique<drshowadd>();
    if (!s->Load()) state.SkipWithError("no book");
    s->valfill();
    g_screen = zavbench::besideReplay(state, conn(), [&] {
        s->rebuildLineGrid();
        return true;
    });
}

BENCHMARK(BM_MemoLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_EntryLineList)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_memo", prepare, [] {
        zavbench::printFigures(QStringLiteral("memo of %1 lines with its interest by computer (%2)").arg(QString::number(kLines), g_interest.toString(2)),
                               g_load, QStringLiteral("the header and line reads on the same connection"));
        zavbench::printFigures(QStringLiteral("the entry's line list of %1 lines").arg(kLines), g_screen,
                               QStringLiteral("its statements on the same connection"));
    });
}
