// A run of the report-to-invoice generation over 2,000 pending felt report lines of 200 parties
// (one invoice a party, posted), beside a bare loop of the same server work per party through
// the same connection: its pending lines read; begin, the book's row locked, the highest
// number, the header's insert with its totals and its update, the lines' multi-row insert, the
// marks of the report lines, the posting's reads, the ledger and bill-wise rows deleted and
// written, commit. The fixture is put back before each side, untimed; the two take turns.
#include "connection.h"
#include "context.h"
#include "feltinvoices.h"
#include "numbers.h"
#include "registry.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_feltinvoices";
// kLinesEach is also the number of felt reports: each of the ten reports holds one line for each
// of the 200 parties.
constexpr int kParties = 200, kLinesEach = 10;
zavbench::Figures g_fig;
// Filled once by the counting run in BM_RunBesideBare and read when the figures are printed.
int g_statements = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

// Returns the tables to the state both sides start from: one old invoice, no ledger or bill-wise
// rows, every report line pending (uid_buid = 0).
bool putBack()
{
    // Invoice 1 stays because its number, 11, makes 12 the next one. The delete comes before the
    // counter reset, as InnoDB will not set a counter below the highest id still in the table.
    QString sql = QStringLiteral("DELETE FROM tslsh WHERE uid > 1; ALTER TABLE tslsh AUTO_INCREMENT = 2; UPDATE tftrpt SET uid_buid = 0");
    for (const char* t : {"tslsl", "zlgr", "olgr", "zlgrdellog"})
        sql += QStringLiteral("; DELETE FROM %1; ALTER TABLE %1 AUTO_INCREMENT = 1").arg(QLatin1String(t));
    return exec(sql);
}

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"tslsh", "tslsh2", "tslsl", "tslsld", "tftrph", "tftrpt", "mas", "mbook", "mstcat",
                                                    "zlgr", "olgr", "zlgrdellog", "mprd", "tslshcalc", "mastds", "mtdsnt", "metax"
                                                    })) return false;
    ctx().branchcode = QStringLiteral("1");
    ctx().authusercode = QStringLiteral("000002");
    ctx().busstype = 4;
    // The bare loop's scope spells out these same two dates, so both must change together.
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    for (const char* n : {"FIFO", "OSDATEEFF", "GSTAPPLY", "BACKDATEBILL", "ISLSTWDATE", "COSTCENTER"})
        setSetting(QLatin1String(n), SettingValue::yesNo(false));
    setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
    // Counts from 1 to %1 inclusive, so the seeded ids start at 1.
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    // Accounts 9001 and 9010 lie clear of the party ids 1 to 200. Report line n = 25 goes to
    // report 1 + 24 MOD 10 = 5 and party 1 + 24 DIV 10 = 3. Each line is 2 pcs at 12.125 = 24.25,
    // so a party's ten lines come to 242.50, the amount the bare loop posts as a constant.
    return exec(QStringLiteral("INSERT INTO mas (id, name, outvw, feltac) VALUES (9001,'FELT',0,1),(9010,'SALES',0,0); "
                               "INSERT INTO mbook (id, book, bktype, itemlmt) VALUES (1,'SLI',0,0); "
                               "INSERT INTO mstcat (id, name, ftype, strate, pursal, id_mass) VALUES (1,'SALES','C',0,'S',9010); "
                               "INSERT INTO tslsh (uid, id_mbook, id_mbrnch, bn, date, id_mas) VALUES (1, 1, 1, '        11', '20240410', 9001)"))
           && exec(QStringLiteral("INSERT INTO mas (id, name, add1, city, outvw) ") + seq.arg(kParties)
                   + QStringLiteral("SELECT n, CONCAT('PARTY ', LPAD(n, 4, '0')), 'ROAD', 'SURAT', 1 FROM s"))
           && exec(QStringLiteral("INSERT INTO tftrph (uid, `date`, rptno, id_mas, id_mbook, id_mbrnch) ") + seq.arg(kLinesEach)
                   + QStringLiteral("SELECT n, '20240420', n, 9001, 1, 1 FROM s"))
           && exec(QStringLiteral("INSERT INTO tftrpt (euid, uid, id_mas, id_mprd, pcs, price, amt, inwardno, outno, rptno, `date`, "
                                  "id_mbook, id_mbrnch, id_masfelt, uid_buid) ")
                   + seq.arg(kParties * kLinesEach)
                   + QStringLiteral("SELECT n, 1 + (n - 1) MOD %1, 1 + (n - 1) DIV %1, 1, 2, 12.125, 24.25, n, n, 1 + (n - 1) MOD %1, "
                                    "'20240420', 1, 1, 9001, 0 FROM s")
                         .arg(kLinesEach))
           && putBack();
}

FeltRun run()
{
    FeltRun r;
    r.book = 1;
    r.branch = 1;
    r.date = QDate(2024, 4, 20);
    // Follows the seeded invoice 11; the bare loop reaches the same 12 by reading the highest
    // number.
    r.number = QStringLiteral("12");
    for (qint64 p = 1; p <= kParties; ++p) r.parties << p;
    return r;
}

// The same server work per party, written out as bare statements.
bool bare()
{
    Connection* c = conn();
    const QString scope = QStringLiteral("id_mbook = 1 AND id_mbrnch = 1 AND `date` BETWEEN '20240401' AND '20250331'");
    for (qint64 p = 1; p <= kParties; ++p) {
        const QString party = idText(p);
        QVector<QStringList> lines;
        // The lines are copied out as text, and the code below picks them by position in this
        // select list: l[0] is euid, l[5] the amount, l[9] the date. A column added in the middle
        // shifts them all.
        if (c->forEachRow(QStringLiteral("SELECT euid, id_masfelt, id_mprd, pcs, price, amt, rptno, inwardno, outno, `date` FROM tftrpt "
                                         "WHERE id_mas = %1 AND id_mbrnch = 1 AND uid_buid = 0 ORDER BY id_masfelt, `date`, outno, euid")
                              .arg(party),
                          [&](const RawRow& r) {
                              QStringList l;
                              for (unsigned i = 0; i < r.count; ++i) l << QString::fromUtf8(r.bytes(i));
                              lines << l;
                          })
            < 0)
            return false;
        if (c->begin() < 0) return false;
        // The row lock lasts until commit or rollback, so another transaction taking this lock
        // cannot read the same highest number meanwhile. An absent book row makes ok false.
        bool ok = c->scalar(QStringLiteral("SELECT id FROM mbook WHERE id = 1 FOR UPDATE")).isValid();
        // Numbers are stored as padded text, so they are trimmed and cast before MAX. An empty
        // scope would give 1; here the first party gets 12 and, as each commit is seen by the next
        // read, the last gets 211.
        const qint64 number = c->scalar(QStringLiteral("SELECT CAST(IFNULL(MAX(CAST(TRIM(bn) AS DECIMAL(20,0))), 0) + 1 AS SIGNED) FROM tslsh WHERE ")
                                        + scope)
                                  .toLongLong();
        // This is an SQL expression, not a value, so the statements below insert it without
        // quotes.
        const QString bn = QStringLiteral("LPAD('%1', 10, ' ')").arg(number);
        // Summed as Decimal, so ten times 24.25 is exactly 242.50.
        Decimal total;
        for (const QStringList& l : lines) total += Decimal::fromString(l[5]);
        const qint64 uid = c->insertGetId(QStringLiteral("INSERT INTO tslsh (bn, `date`, id_mbrnch, id_mbook, id_mas, cscr, name, add1, city, amt, netamt, "
                                                         "nobales) VALUES (%1, '20240420', 1, 1, %2, '1', 'PARTY', 'ROAD', 'SURAT', %3, %3, %4)")
                                              .arg(bn, party, total.toString(2), QString::number(lines.size())));
        // From here each step runs only while ok holds, so the first failure skips the rest and
        // leads to the rollback.
        ok = ok && uid > 0 && c->exec(QStringLiteral("UPDATE tslsh SET id_magt = 0, id_mtpt = 0, grdt = '20240420', orddt = '20240420' WHERE uid = %1").arg(uid)) > 0;
        QStringList values, ids;
        for (const QStringList& l : lines) {
            // The row is built from two templates, each filled before they are joined, so the
            // second can number its places from %1 again. The order must match the column list of
            // the INSERT below. The report line's euid, l[0], goes in twice, as uid_recuid and as
            // uid_buid.
            values << QStringLiteral("(%1, %2, '20240420', 1, 1, %3, '1', 0, %4, %5, %6, %7, 0, %8, 'P', %9, 1, ")
                          .arg(idText(uid), bn, party, l[0], l[1], l[2], l[3], l[4], l[5])
                          + QStringLiteral("LPAD('%1', 10, ' '), LPAD('%2', 10, ' '), LPAD('%3', 10, ' '), '%4', %5)").arg(l[6], l[7], l[8], l[9], l[0]);
            ids << l[0];
        }
        ok = ok && c->exec(QStringLiteral("INSERT INTO tslsl (uid, bn, `date`, id_mbrnch, id_mbook, id_mas, cscr, id_magt, uid_recuid, id_recmas, "
                                          "id_mprd, pcs, meter, price, priceon, amt, id_mstcat, lotno, baleno, psno, psdt, uid_buid) VALUES ")
                           + values.join(u',')) > 0;
        // Storing the invoice's uid takes the lines out of the pending read above; the uid_buid =
        // 0 condition leaves alone a line that is already billed.
        ok = ok && c->exec(QStringLiteral("UPDATE tftrpt SET uid_buid = %1 WHERE euid IN (%2) AND uid_buid = 0").arg(idText(uid), ids.join(u','))) > 0;
        // The posting's reads, then its rows.
        ok = ok && c->forEachRow(QStringLiteral("SELECT * FROM tslsh WHERE uid = %1; SELECT * FROM mbook WHERE id = 1; SELECT * FROM mas WHERE id = %2; "
                                                "SELECT * FROM mstcat ORDER BY id").arg(idText(uid), party),
                                 [](const RawRow&) {}) > 0;
        // The two ledger rows balance, 242.50 to the sales account 9010 and -242.50 to the party.
        // The constants hold only for the seeded price and ten lines a party, so changing the
        // fixture means changing them here.
        ok = ok && c->exec(QStringLiteral("DELETE FROM zlgr WHERE uid = %1 AND id_mbook = 1; DELETE FROM olgr WHERE uid = %1 AND id_mbook = 1; "
                                          "INSERT INTO zlgr (uid, id_mbook, id_pstbook, uid_pstunq, id_mbrnch, id_mas, `date`, amt, cd, bn, desa) VALUES "
                                          "(%1, 1, 1, %1, 1, 9010, '20240420', 242.50, 'C', %2, 'INV.-(x)'), "
                                          "(%1, 1, 1, %1, 1, %3, '20240420', -242.50, 'D', %2, 'INV.-(x)'); "
                                          "INSERT INTO olgr (uid, id_mbook, id_mas, `date`, bn, bndt, amt) VALUES (%1, 1, %3, '20240420', %2, '20240420', -242.50)")
                                          .arg(idText(uid), bn, party)) > 0;
        // Only this party's work is undone. Invoices committed for earlier parties stay until the
        // next putBack.
        if (!ok) {
            (void)c->rollback();
            return false;
        }
        // One transaction a party, so a full turn makes 200 commits.
        if (c->commit() < 0) return false;
    }
    return true;
}

// The run and the bare loop take turns, the fixture put back untimed before each; the medians
// beside the means. One run's statements are counted first.
void BM_RunBesideBare(benchmark::State& state)
{
    if (!putBack()) {
        state.SkipWithError("the fixture was not put back");
        return;
    }
    (void)zavbench::loggedStatements(conn(), [] { (void)runFeltInvoices(run()); }, &g_statements);
    // Catches a side that ended without billing everything, which would look fast for the wrong
    // reason. Both sides call it, so its count query weighs on them equally.
    const auto pending = [&] {
        if (conn()->scalar(QStringLiteral("SELECT COUNT(*) FROM tftrpt WHERE uid_buid = 0")).toLongLong() != 0) state.SkipWithError("lines left pending");
    };
    // The counting run above has already billed all the lines, so even the first turn depends on
    // the put-back given as the last argument.
    const zavbench::Turns turns = zavbench::inTurns(
        state,
        [&] {
            if (!runFeltInvoices(run()).ok) state.SkipWithError("the run failed");
            pending();
        },
        [&] {
            if (!bare()) state.SkipWithError("the bare loop failed");
            pending();
        },
        [&] {
            if (!putBack()) state.SkipWithError("the fixture was not put back");
        });
    g_fig = zavbench::figuresOf(turns);
}

BENCHMARK(BM_RunBesideBare)->Unit(benchmark::kMillisecond)->MinTime(6.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_feltinvoices", prepare, [] {
        zavbench::printFigures(QStringLiteral("run over %1 lines of %2 parties").arg(QString::number(kParties * kLinesEach), QString::number(kParties)),
                               g_fig, QStringLiteral("the bare loop"));
        // Skipped when there is no measured baseline. The cast keeps the fraction: 3,100
        // statements over 200 parties would print 15.5, not 15.
        if (g_fig.baseline > 0) std::printf("the run's statements: %d, %.1f an invoice\n", g_statements, double(g_statements) / kParties);
    });
}
