// The interest memo list stepping a book of 50,000 memos (First, 100 times Next, Last), each memo
// shown with its lines, beside the same steps' statements (the stepping calls and each shown
// memo's one text reading its header with the party and agent, and its lines), taken from the
// list's connection and replayed bare on it, in turns. `--walks=N` times N walks a side (3 when
// not given), for a profile's longer run.
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "drshow.h"
#include "handover.h"
#include "msg.h"
#include "storedfunctions.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* kDb = "zavbench_drshow";
constexpr int kMemos = 50000, kLinesEach = 4, kNext = 100;
constexpr int kSteps = kNext + 2;
zavbench::Figures g_list;
msg::Responder g_quiet;

Connection* conn() { return Connection::get(ctx().compcn); }
bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb))) return false;
    msg::setResponder(&g_quiet);
    func();
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    const QString day = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL (n - 1) * 360 DIV %1 DAY), '%Y%m%d')").arg(kMemos);
    return exec(QStringLiteral("INSERT INTO mbook (id, book, name, type) VALUES (1, 'DRM', 'INTEREST MEMOS', 'O')"))
        && exec(QStringLiteral("INSERT INTO mas (id, name, city, add1, intrate, atype) ") + seq.arg(100)
                + QStringLiteral("SELECT n, CONCAT('PARTY ', n), 'SURAT', CONCAT(n, ' RING ROAD'), 18, 0 FROM s"))
        && exec(QStringLiteral("INSERT INTO magt (id, name) VALUES (1, 'AGENT ONE')"))
        && exec(QStringLiteral("INSERT INTO tdrnh (uid, id_mbook, id_mbrnch, id_mas, id_magt, slno, `date`, drtype, autogen, amt) ")
                + seq.arg(kMemos) + QStringLiteral("SELECT n, 1, 1, 1 + n % 100, 1, n, %1, 0, 0, 1000 FROM s").arg(day))
        && exec(QStringLiteral("INSERT INTO tdrnl (uid, enttype, id_mas, bn, bndt, bnamt, crdays, recamt1, recdate1, amt, `date`) ")
                + seq.arg(kMemos * kLinesEach)
                + QStringLiteral("SELECT 1 + (n - 1) DIV %1, 1 + n % 2, 1 + ((n - 1) DIV %1) % 100, CONCAT('B', n), '20240401', 10000, "
                                 "30, 2000, '20240601', 250, '20250331' FROM s")
                      .arg(kLinesEach));
}

void walk(drshow& list)
{
    list.btnFirst->click();
    for (int i = 0; i < kNext; ++i) list.btnNext->click();
    list.btnLast->click();
}

void ListSteps(benchmark::State& state)
{
    handover() = HandOver();
    handover().bksub = QStringLiteral("SDR");
    handover().bkcode21 = QStringLiteral("1");
    handover().menuid1 = QStringLiteral("drnotedeal");
    drshow list;
    list.Load();
    zavbench::Figures walks = zavbench::besideReplay(state, conn(), [&] {
        walk(list);
        return true;
    });
    if (list.invuid() != kMemos || list.text(QStringLiteral("billamt")) != QStringLiteral("40000.00"))
        state.SkipWithError("the memo was not shown whole");
    // A step's share of a walk.
    for (double* v : {&walks.system, &walks.baseline, &walks.systemMedian, &walks.baselineMedian}) *v /= kSteps;
    walks.statements /= kSteps;
    g_list = walks;
}

} // namespace

int main(int argc, char** argv)
{
    // Our own flag is taken off before the benchmark library reads the rest.
    int walks = 3, kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--walks=", 8) == 0) walks = std::max(1, std::atoi(argv[i] + 8));
        else argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::RegisterBenchmark("ListSteps", ListSteps)->Unit(benchmark::kMillisecond)->Iterations(walks)->UseRealTime();
    return zavbench::run(argc, argv, "bench_drshow", prepare, [] {
        zavbench::printFigures(
            QStringLiteral("interest memo list: a step in a book of %1 memos of %2 lines, shown whole").arg(QString::number(kMemos), QString::number(kLinesEach)),
            g_list, QStringLiteral("its statements a step bare on the same connection"));
        (void)conn()->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(kDb)));
    });
}
