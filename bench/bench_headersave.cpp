// The first save of an invoice in a book of 100,000 invoices (the book's lock, the back-date
// and duplicate checks, the insert through the book's program and the audit update, one
// transaction), and the party job received voucher of a 200-line job challan, each beside the
// bare statements that do the same work sent on the same connection, in turns. The new invoice is
// removed before every pass, untimed.
#include "connection.h"
#include "context.h"
#include "headersave.h"
#include "pjrgen.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

namespace {

const char* kDb = "zavbench_headersave";
constexpr int kInvoices = 100000, kLines = 200;
zavbench::Figures g_save, g_pjr;

Connection* conn() { return Connection::get(ctx().compcn); }

bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

// Sets up two separate cases: 100,000 invoices in sales book 3 for the first save, and job challan
// 1 in book 5 with 200 lines for the job received voucher in book 13. Invoice dates follow the
// uid, the last being 100000 * 300 DIV 100000 = 300 days after 1 April 2024, 26 January 2025.
// Invoice numbers are padded with spaces to ten characters. No rows go into tpurh or tpurl.
bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"tslsh", "mbook", "topenh", "topenl", "tpurh", "tpurl"})) return false;
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    ctx().branchcode = QStringLiteral("1");
    ctx().authusercode = QStringLiteral("000002");
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    return exec(QStringLiteral("INSERT INTO mbook (id, book, name, type, bktype, unitno) VALUES (3, 'SL', 'SALES', 'S', 1, 0), "
                               "(5, 'JB', 'JOB', 'S', 2, 0), (13, 'PJR', 'JOB RECEIVED', 'P', 0, 1); "
                               "INSERT INTO topenh (uid, date, psno, id_mbook, id_mbrnch, id_mas) VALUES (1, '20240601', '21', 5, 1, 10)"))
           && exec(QStringLiteral("INSERT INTO tslsh (uid, id_mas, id_mbook, id_mbrnch, bn, date, netamt) ") + seq.arg(kInvoices)
                   + QStringLiteral("SELECT n, 10, 3, 1, LPAD(n, 10, ' '), DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n * 300 DIV %1 DAY), "
                                    "'%Y%m%d'), 1000 FROM s")
                         .arg(kInvoices))
           && exec(QStringLiteral("INSERT INTO topenl (uid, id_mprd, pcs, meter, price, amt, psno) ") + seq.arg(kLines)
                   + QStringLiteral("SELECT 1, 7, 2, 100.5, 12.5, 1256.25, n FROM s"));
}

// Builds the input for one save. The fixture's latest invoice is of 26 January 2025, so 1 February
// puts this one after all of them, and a number above kInvoices is not yet taken in the book.
HeaderSave invoice(int number)
{
    HeaderSave in;
    in.family = voucherFamily(QStringLiteral("SLI"), SalesBook{}, 1, false, FamilyScreen::Entry);
    in.book = 3;
    in.branch = 1;
    in.number = QString::number(number);
    in.date = QDate(2025, 2, 1);
    in.values.set(QStringLiteral("ID_MAS1"), 10);
    in.values.set(QStringLiteral("ID_MAGT1"), 1);
    in.values.set(QStringLiteral("NAME1"), QStringLiteral("AMBIKA TEX"));
    // Thirty days after the invoice date, given as yyyyMMdd text, the form in which the fixture
    // also stores its dates.
    in.values.set(QStringLiteral("DUEDATE1"), QStringLiteral("20250303"));
    // Answers yes to whatever the save asks, so that it runs through with nobody at the screen.
    in.ask = [](const QString&, const QString&) { return true; };
    return in;
}

// Both sides of `state` in turns, each failing the benchmark when it answers false; `before` runs
// untimed ahead of each.
zavbench::Figures sides(benchmark::State& state, const std::function<bool()>& system, const std::function<bool()>& bare,
                        const std::function<void()>& before = {})
{
    // Turns a side that answers true or false into one that returns nothing and marks the
    // benchmark as failed on false. The side is captured by value, so the wrapper keeps its own
    // copy, while the state is shared by reference.
    const auto failing = [&state](const std::function<bool()>& side) {
        return [&state, side] {
            if (!side()) state.SkipWithError("failed");
        };
    };
    return zavbench::figuresOf(zavbench::inTurns(state, failing(system), failing(bare), before));
}

// The invoice saved after the book's last, the new row taken away again before each pass.
void BM_FirstSave(benchmark::State& state)
{
    // Book, branch and financial year together bound both checks on the bare side, the search for
    // the latest invoice and the search for a duplicate.
    const QString scope = QStringLiteral("id_mbook = 3 and id_mbrnch = 1 and date between '20240401' and '20250331'");
    const QString number = QString::number(kInvoices + 1);
    g_save = sides(
        state, [&] { return saveHeader(ctx().compcn, invoice(kInvoices + 1)).ok; },
        [&] {
            // The row lock on the book comes first and lasts until the commit, so another save
            // that locks the same book waits and cannot take the number between check and insert.
            // The two lookups are judged in opposite ways: the latest invoice must be found, while
            // a row with number 100001 must not be.
            const bool checked = conn()->begin() > 0 && exec(QStringLiteral("SELECT id FROM mbook WHERE id = 3 FOR UPDATE"))
                                 && conn()->scalar(QStringLiteral("select cast(bn as unsigned), date from tslsh where %1 "
                                                                  "order by date desc, cast(bn as unsigned) desc limit 1").arg(scope)).isValid()
                                 && !conn()->scalar(QStringLiteral("select 1 from tslsh where %1 and trim(bn) = '%2' limit 1").arg(scope, number))
                                         .isValid();
            // The insert is sent only when the lock and both checks succeeded; otherwise uid is -1
            // and the test below ends the pass as failed.
            const qint64 uid = checked ? conn()->insertGetId(QStringLiteral(
                                             "insert into tslsh (bn, date, duedate, id_mas, id_magt, id_mbook, id_mbrnch, name) values "
                                             "('%1', '20250201', '20250303', 10, 1, 3, 1, 'AMBIKA TEX')").arg(number))
                                       : -1;
            // The audit columns and the padding need the uid the insert gave, so they follow it
            // inside the same transaction. The padding turns '100001' into four spaces and the
            // number, the same ten characters as the fixture's rows.
            return uid > 0
                   && exec(QStringLiteral("update tslsh set is_debacpost = 0, id_drcode = 0, id_uadd = '000002', uaddtime = '1798368675' "
                                          "where uid = %1").arg(uid))
                   && exec(QStringLiteral("UPDATE tslsh SET bn = LPAD(TRIM(bn), 10, ' ') WHERE uid = %1").arg(uid)) && conn()->commit() > 0;
        },
        [&] {
            // Fixture uids end at kInvoices, so only invoices saved by an earlier pass go. Without
            // this the number 100001 would already be in the book and the duplicate check on the
            // bare side would fail.
            if (!exec(QStringLiteral("DELETE FROM tslsh WHERE uid > %1").arg(kInvoices))) state.SkipWithError("fixture");
        });
}

// Compares pjrgen with hand-written statements on the same challan. Nothing is put back between
// passes, so once the voucher exists both sides work on the same one.
void BM_Pjrgen(benchmark::State& state)
{
    // These values repeat what prepare stored for the challan: uid 1, 1 June 2024, number 21,
    // party 10, branch 1.
    PjrChallan ch;
    ch.uid = 1;
    ch.date = QDate(2024, 6, 1);
    ch.number = QStringLiteral("21");
    ch.party = 10;
    ch.agent = 1;
    ch.branch = 1;
    // The bare side repeats a run: the header written again, the lines replaced, the challan linked.
    g_pjr = sides(state, [&] { return pjrgen(ch).ok; }, [] {
        // Finds the voucher by its link to the challan. As the fixture has no purchase headers,
        // this succeeds only after pjrgen has written one; otherwise the side answers false before
        // it opens a transaction.
        const QVariant pjr = conn()->scalar(QStringLiteral("SELECT uid FROM tpurh WHERE uid_opnh = 1 LIMIT 1"));
        const QString uid = pjr.toString();
        // The challan's header is locked before the voucher is touched. The old lines must be
        // deleted before the new ones are copied from topenl, or each pass would add another 200
        // lines. The link back to the voucher is written last, and all of it is committed
        // together.
        return pjr.isValid() && conn()->begin() > 0 && exec(QStringLiteral("SELECT uid FROM topenh WHERE uid = 1 FOR UPDATE"))
               && exec(QStringLiteral("UPDATE tpurh SET id_mbook = 13, id_mbrnch = 1, date = '20240601', bdate = '20240601', bn = '21', "
                                      "slno = 21, id_mas = 10, id_mas2 = 10, id_magt = 1, cscr = '2', uid_opnh = 1 WHERE uid = %1").arg(uid))
               && exec(QStringLiteral("DELETE FROM tpurl WHERE uid = %1").arg(uid))
               && exec(QStringLiteral("INSERT INTO tpurl (uid, id_mbook, id_mbrnch, date, bn, cscr, id_mas, id_mas2, id_magt, id_mprd, "
                                      "id_mgrp, id_mstcat, sprate, cut, pcs, meter, ignorecut, priceon, price, amt, psno, baleno, fold, "
                                      "fressec, pcsr) SELECT %1, 13, 1, '20240601', '21', '2', 10, 10, 1, id_mprd, id_mgrp, id_mstcat, "
                                      "sprate, cut, pcs, meter, ignorecut, priceon, price, amt, TRIM(psno), '21', 100, 'F', 0 "
                                      "FROM topenl WHERE uid = 1 ORDER BY euid").arg(uid))
               && exec(QStringLiteral("UPDATE topenh SET uid_pjr = %1 WHERE uid = 1").arg(uid)) && conn()->commit() > 0;
    });
}

// No fixed number of passes is set: the library picks the count so that the timing lasts at least
// about three seconds. The delete before each pass keeps the book at the same size however many
// passes that takes.
BENCHMARK(BM_FirstSave)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_Pjrgen)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_headersave", prepare, [] {
        zavbench::printFigures(QStringLiteral("first save"), g_save, QStringLiteral("bare statements"));
        zavbench::printFigures(QStringLiteral("party job received of %1 lines").arg(kLines), g_pjr, QStringLiteral("bare statements"));
    });
}
