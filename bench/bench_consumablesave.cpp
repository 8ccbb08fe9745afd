// The first save of a consumables purchase bill in a book of 100,000 headers (the save's
// checks with the party's TDS set-up and the duplicate reference, then under the book's lock
// the serial, the insert through the book's program and the update of every saved column with
// the audit, one transaction), beside the bare statements that do the same work sent on the same
// connection, in turns.
#include "benchsupport.h"
#include "connection.h"
#include "consumablechecks.h"
#include "context.h"
#include "headersave.h"
#include "tablebuild.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

namespace {

// The seeding in prepare and both turns of BM_FirstSave work in this one database, so rows saved
// by one side also count in the other side's serial and duplicate reads.
const char* kDb = "zavbench_consumablesave";
constexpr int kHeaders = 100000;
zavbench::Figures g_save;
// Shared by both sides: firstSave and bareFirstSave each raise it before building a reference, so
// N-1, N-2 and so on never repeat within a run and the duplicate check cannot hit an earlier save.
int g_ref = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

// A result of zero counts as failure just as a negative one does, which ends the && chains in
// prepare and bareFirstSave.
bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"toprh", "mbook", "mastds"})) return false;
    // These bounds are the ones written out as 20240401 and 20250331 in bareFirstSave's scope;
    // change them together.
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    ctx().branchcode = QStringLiteral("1");
    ctx().authusercode = QStringLiteral("000002");
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    // The day offset is n * 300 DIV 100000, so header 1 falls on 1 April 2024 and header 100000 on
    // 26 January 2025, before the saves dated 1 February. Serials equal n, so the highest starts
    // at 100000, and the R- references cannot meet the N- ones of the saves.
    return exec(QStringLiteral("INSERT INTO mbook (id, book, name, type, bktype, retbus) VALUES (20, 'PUR', 'CONS PURCHASE', 'P', 3, 1); "
                               "INSERT INTO mastds (id_mas) VALUES (11)"))
           && exec(QStringLiteral("INSERT INTO toprh (uid, id_mas, id_mbook, id_mbrnch, slno, bn, date, netamt) ") + seq.arg(kHeaders)
                   + QStringLiteral("SELECT n, 11, 20, 1, n, CONCAT('R-', n), DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n * 300 DIV %1 DAY), "
                                    "'%Y%m%d'), 1000 FROM s")
                         .arg(kHeaders));
}

bool firstSave(const FamilyLoad& f)
{
    const QString ref = QStringLiteral("N-%1").arg(++g_ref);
    ConsumablesCheckInput c;
    c.subtype = QStringLiteral("PUR");
    c.party.id = 11;
    c.party.tdsalert = true;
    c.askDbAc = true;
    c.account = 17;
    c.agent = 1;
    c.date = QDate(2025, 2, 1);
    c.book = 20;
    c.reference = ref;
    // A true result from the checks ends the save as failed, before any header is written.
    if (consumablesSaveChecks(ctx().compcn, c)) return false;
    HeaderSave in;
    in.family = f.family;
    in.book = 20;
    in.branch = 1;
    in.bookKind = 3;
    in.number = QStringLiteral("1");
    in.date = QDate(2025, 2, 1);
    in.reference = ref;
    // The values set from here on have their counterparts in bareFirstSave's update, such as
    // ID_MAS1 with id_mas and timeStmp with uaddtime. A value changed on one side needs the same
    // change on the other, or the two turns no longer do equal work.
    in.values.set(QStringLiteral("ID_MAS1"), 11);
    in.values.set(QStringLiteral("ID_MAGT1"), 1);
    in.values.set(QStringLiteral("ID_DRCODE1"), 17);
    in.values.set(QStringLiteral("CSCR1"), QStringLiteral("1"));
    in.values.set(QStringLiteral("BILLAMT1"), QStringLiteral("1180.00"));
    in.values.set(QStringLiteral("ISONLYREV1"), 1);
    in.values.set(QStringLiteral("BILLTYPE1"), 1);
    in.values.set(QStringLiteral("NONITC1"), 1);
    in.values.set(QStringLiteral("timeStmp"), QStringLiteral("1798368675"));
    return saveHeader(ctx().compcn, in).ok;
}

// The same work by hand: the checks, then under the book's lock the serial, the insert and the
// update of the saved columns.
bool bareFirstSave()
{
    // Used for the duplicate search and for the highest serial, so both look at the same book,
    // branch and year.
    const QString scope = QStringLiteral("id_mbook = 20 and id_mbrnch = 1 and date between '20240401' and '20250331'");
    const QString ref = QStringLiteral("N-%1").arg(++g_ref);
    // The row lock on book 20 is taken inside the transaction and lasts until it ends, so no other
    // save that locks the same row can read the same highest serial meanwhile. The mastds row must
    // be found and the reference must not be.
    const bool checked = conn()->begin() > 0 && exec(QStringLiteral("SELECT id FROM mbook WHERE id = 20 FOR UPDATE"))
                         && conn()->scalar(QStringLiteral("SELECT 1 FROM mastds WHERE id_mas = 11 LIMIT 1")).isValid()
                         && !conn()->scalar(QStringLiteral("select 1 from toprh where id_mas = 11 and %1 and trim(bn) = '%2' limit 1")
                                                .arg(scope, ref))
                                 .isValid();
    // When a check fails, top stays invalid, uid becomes -1 and the function returns false without
    // inserting.
    const QVariant top = checked ? conn()->scalar(QStringLiteral("select max(slno) from toprh where %1").arg(scope)) : QVariant();
    const qint64 uid = top.isValid() ? conn()->insertGetId(QStringLiteral("insert into toprh (id_mbrnch) values (1)")) : -1;
    // The new serial is the highest plus one, so 100000 gives 100001. The commit is sent last,
    // after the update has succeeded.
    return uid > 0
           && exec(QStringLiteral("update toprh set date = '20250201', bn = '%1', id_mas = 11, cscr = '1', id_mbook = 20, "
                                  "isreverse = 0, isonlyrev = 1, billtype = 1, nonitc = 1, slno = %2, id_drcode = 17, "
                                  "billamt = 1180.00, id_magt = 1, bdate = '1990-01-01', id_uadd = '000002', "
                                  "uaddtime = '1798368675' where uid = %3")
                       .arg(ref, QString::number(top.toLongLong() + 1), QString::number(uid)))
           && conn()->commit() > 0;
}

void BM_FirstSave(benchmark::State& state)
{
    // Loaded once ahead of the turns, so reading the family is no part of the measured save.
    const FamilyLoad f = loadVoucherFamily(QStringLiteral("PUR"), 20, FamilyScreen::Entry);
    const zavbench::Turns t = zavbench::inTurns(
        state,
        [&] {
            if (!firstSave(f)) state.SkipWithError("the save failed");
        },
        [&] {
            if (!bareFirstSave()) state.SkipWithError("a bare statement failed");
        });
    g_save = zavbench::figuresOf(t);
}

// Real time is used because the wait for the server does not show in this process's CPU time.
BENCHMARK(BM_FirstSave)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_consumablesave", prepare, [] {
        zavbench::printFigures(QStringLiteral("first save of a purchase bill"), g_save,
                               QStringLiteral("bare statements on the same connection"));
    });
}
