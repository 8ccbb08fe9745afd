// Del (F4) of the grey voucher list on a goods despatch of 500 lines under lot-wise working
// (setting COSTANDLOT): the checks, the pieces given back to the 500 received lines, the lines,
// header, piece rows and postings deleted and logged, the received pieces recounted, all in one
// transaction, and the list on the voucher before it. Beside it the same statements, taken from
// the connection in one pass, replayed bare on the same connection in their one transaction; the
// two take turns, medians beside means. The voucher is put back before every pass, untimed, and
// each side starts once InnoDB has purged the rows the pass before replaced.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "handover.h"
#include "invshowgrey.h"
#include "msg.h"
#include "registry.h"
#include "companyyear.h"
#include <benchmark/benchmark.h>

namespace {

const char* kDb = "zavbench_greydelete";
constexpr int kLines = 500;
constexpr qint64 kDespatch = 50;
zavbench::Figures g_fig;
msg::Responder g_answers;

Connection* conn() { return Connection::get(ctx().compcn); }
bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

// The despatch's rows and the received lines and pieces it changes, kept aside to put back.
const char* const kKept[] = {"tgdih", "tgdil", "tgdill", "tpurl", "tpurll", "zlgr", "olgr"};

bool prepare()
{
    msg::setResponder(&g_answers);
    if (!zavbench::openCompanyYear(QLatin1String(kDb))) return false;
    setSetting(QStringLiteral("COSTANDLOT"), SettingValue::yesNo(true));
    (void)conn()->exec(QStringLiteral("SET SESSION max_recursive_iterations=1000000"));
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ").arg(kLines);
    if (!exec(QStringLiteral(
            "INSERT INTO mbook (id, book, name, type, bktype, booklock) VALUES (1, 'PUR', 'GREY PURCHASE', 'P', 1, ''), "
            "(4, 'PGD', 'DESPATCH', 'P', 1, ''); INSERT INTO mas (id, name, city) VALUES (10, 'RAM TEXTILES', 'SURAT'); "
            "INSERT INTO mprd (id, name) VALUES (20, 'GREY 60'); INSERT INTO udata (ucode, fcd, lv) VALUES ('000002', 'incombill', 1); "
            "INSERT INTO tgdih (uid, date, slno, id_mbook, id_mbrnch, id_mas, id_mas2) VALUES (40, '20240601', 1, 4, 1, 10, 10), "
            "(50, '20240610', 2, 4, 1, 10, 10); "
            "INSERT INTO zlgr (id_mas, date, amt, uid, id_mbook) VALUES (10, '20240610', -1000, 50, 4), (10, '20240610', 1000, 50, 4); "
            "INSERT INTO olgr (id_mas, bn, bndt, date, amt, uid, id_mbook) VALUES (10, '2', '20240610', '20240610', -1000, 50, 4)")))
        return false;
    if (!exec(QStringLiteral("INSERT INTO tpurl (euid, uid, id_mbook, id_mbrnch, date, id_mprd, pcs, pcsr, meter) ") + seq +
              QStringLiteral("SELECT n, 1, 1, 1, '20240501', 20, 2, 2, 100 FROM s")) ||
        !exec(QStringLiteral("INSERT INTO tpurll (eruid, euid, pcs, meter, pcsr, meterr, pcsno) ") + seq +
              QStringLiteral("SELECT n, n, 2, 100, 2, 100, 1 FROM s")) ||
        !exec(QStringLiteral("INSERT INTO tgdil (euid, uid, id_mbook, id_mbrnch, date, id_mprd, uid_recuid, pcs, meter) ") + seq +
              QStringLiteral("SELECT 1000 + n, %1, 4, 1, '20240610', 20, n, 2, 100 FROM s").arg(kDespatch)) ||
        !exec(QStringLiteral("INSERT INTO tgdill (uid, euid, eruid_rec, pcs, meter) ") + seq +
              QStringLiteral("SELECT %1, 1000 + n, n, 2, 100 FROM s").arg(kDespatch)))
        return false;
    for (const char* t : kKept)
        if (!exec(QStringLiteral("CREATE TABLE keep_%1 AS SELECT * FROM %1").arg(QLatin1String(t)))) return false;
    return true;
}

// The despatch and what it took back as they were, the log of earlier passes gone; then the
// purge of the replaced rows caught up.
bool putBack()
{
    QString sql = QStringLiteral("DELETE FROM zlgrdellog; ");
    for (const char* t : kKept) sql += QStringLiteral("DELETE FROM %1; INSERT INTO %1 SELECT * FROM keep_%1; ").arg(QLatin1String(t));
    const bool done = exec(sql);
    zavbench::settle(conn());
    return done;
}

std::unique_ptr<invshowgrey> openList()
{
    handover() = HandOver();
    handover().bksub = QStringLiteral("PGD");
    handover().bkcode21 = QStringLiteral("4");
    handover().menuid1 = QStringLiteral("incombill");
    auto list = std::make_unique<invshowgrey>();
    list->Load();
    list->Init();
    return list;
}

bool deleteShown(invshowgrey& list)
{
    g_answers.clear();
    g_answers.push(msg::Answer::Yes);   // "Are Sure to Delete the Bill"
    return list.deleteVoucher() && list.invuid() == 40;
}

void show(invshowgrey& list)
{
    list.setInvuid(kDespatch);
    list.showVoucher();
}

void DeleteBesideBare(benchmark::State& state)
{
    auto list = openList();
    if (!putBack()) return state.SkipWithError("fixture");
    show(*list);
    bool done = true;
    const QStringList sent = zavbench::sentBy(conn(), [&] { done = deleteShown(*list); });
    if (!done) return state.SkipWithError("the deletion failed");
    const zavbench::Turns turns = zavbench::inTurns(
        state,
        [&] {
            if (!deleteShown(*list)) state.SkipWithError("the deletion failed");
        },
        [&] {
            if (!zavbench::replay(conn(), sent)) state.SkipWithError("a statement failed");
            if (conn()->scalar(QStringLiteral("SELECT COUNT(*) FROM tgdil")).toLongLong() != 0) state.SkipWithError("the replay left lines");
        },
        [&] {
            if (!putBack()) state.SkipWithError("fixture");
            show(*list);
        });
    g_fig = zavbench::figuresOf(turns, int(sent.size()));
}

BENCHMARK(DeleteBesideBare)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_greydelete", prepare, [] {
        zavbench::printFigures(QStringLiteral("Del (F4) of a despatch of %1 lines under lot-wise working").arg(kLines), g_fig,
                               QStringLiteral("its statements bare on the same connection"));
        (void)conn()->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(kDb)));
    });
}
