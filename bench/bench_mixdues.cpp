// Refresh Data of the multi-firm outstanding over three firms of 50,000 bill-wise rows each
// (250 bill-to-bill parties with 100 bills and 100 receipts), 20,000 ledger lines of 100 FIFO
// parties and 500 pending debit notes: the firm list read, the dues gathered in one snapshot and
// settled, beside the same server work as bare statements on the same connection, in turns (the
// mixrpt read, the SCHEMATA check, each firm's bill-wise, FIFO and debit-note statements, in one
// snapshot transaction, a firm's three in one text).
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "firmlist.h"
#include "mixdues.h"
#include "msg.h"
#include "registry.h"
#include "sqltext.h"
#include "tablebuild.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kSys = "zavbench_mixdues_sys";
const QStringList kDbs{QStringLiteral("zavbench_mixdues_a"), QStringLiteral("zavbench_mixdues_b"), QStringLiteral("zavbench_mixdues_c")};
// Each firm gets 250 * 100 = 25,000 bills and as many receipts in olgr, 100 * 200 = 20,000 lines
// in zlgr, and 500 debit notes of two lines each.
constexpr int kParties = 250, kBills = 100, kFifo = 100, kLines = 200, kNotes = 500;
zavbench::Figures g_refresh;
int g_rows = 0;

Connection* conn() { return Connection::get(ctx().compcn); }
Connection* sys() { return Connection::get(ctx().softcon); }

// Both dates lie past the newest generated rows, the debit notes of 10 March 2025, so the whole
// fill falls before them.
DueOptions options()
{
    DueOptions o;
    o.rcvbl = true;
    o.date1 = o.partdate1 = QDate(2025, 3, 31);
    o.FltrMasName = QStringLiteral("MAS");
    o.is_drnlist1 = true;
    return o;
}

// Fills one firm through the company connection, stopping at the first statement that fails. tmas
// takes its rows from mas, so mas has to be filled before it. Parties 1 to 250 get outvw 1 and
// their rows in olgr; parties 251 to 350 get outvw 0, their rows in zlgr and an opening of -500.
bool fill(const QString& name)
{
    if (!zavbench::openCompany(name, {"mas", "msch", "magt", "magtgrp", "magm", "olgr", "zlgr", "tmas", "tdrnh", "tdrnl", "psetup"
                                      })) return false;
    // Counts from 0 to n - 1, so seq(250) ends at 249 and the modulo and DIV arithmetic below
    // starts with the first party.
    const auto seq = [](int n) { return QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT n+1 FROM s WHERE n<%1) ").arg(n - 1); };
    const QString day = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL (n DIV %1) % 300 DAY), '%Y%m%d')");
    // The day moves on after each 250 rows: n 0 to 249 fall on 1 April 2024, n 250 to 499 on 2
    // April. A receipt works out its bndt from the same n as its bill, so the two agree on party,
    // bill number and bill date.
    const QString billDay = QString(day).replace(QStringLiteral("%1"), QString::number(kParties));
    // Half the bills stay open. For party 1, bill 0 is -1000 with a receipt of 1000 and comes to
    // 0, while bill 1 gets 400 and leaves -600. Receipt uids start at 900000, clear of the bills'
    // 100 to 25099. A FIFO party's 200 lines alternate -1000 and 700, which makes -30000 before
    // its opening.
    return conn()->exec(QStringLiteral("INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1), (2, 'CREDITORS', 2);"
                                       " INSERT INTO magtgrp (id, name) VALUES (1, 'NORTH');"
                                       " INSERT INTO magt (id, name, id_magtgrp) VALUES (1, 'AGENT', 1)")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO mas (id, name, city, id_msch, id_magt, outvw, intrate) "
                                       "SELECT n + 1, CONCAT('PARTY ', n), 'SURAT', 1, 1, n < %1, 18 FROM (")
                                .arg(kParties)
                        + seq(kParties + kFifo) + QStringLiteral("SELECT n FROM s) p")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO olgr (uid, id_mbook, id_mas, id_magt, date, bn, bndt, amt) ") + seq(kParties * kBills)
                        + QStringLiteral("SELECT 100 + n, 11, 1 + n % %1, 1, %2, CONCAT(n DIV %1), %2, -1000 FROM s").arg(QString::number(kParties), billDay)) > 0
        && conn()->exec(QStringLiteral("INSERT INTO olgr (uid, id_mbook, id_mas, id_magt, date, bn, bndt, amt) ") + seq(kParties * kBills)
                        + QStringLiteral("SELECT 900000 + n, 20, 1 + n % %1, 1, '20250301', CONCAT(n DIV %1), %2,"
                                         " IF((n DIV %1) % 2 = 0, 1000, 400) FROM s").arg(QString::number(kParties), billDay)) > 0
        && conn()->exec(QStringLiteral("INSERT INTO zlgr (uid, id_mbook, id_mas, date, bn, amt, desa) ") + seq(kFifo * kLines)
                        + QStringLiteral("SELECT n, 11, %1 + 1 + n % %2, %3, CONCAT(n DIV %2), IF((n DIV %2) % 2 = 0, -1000, 700), 'LINE' FROM s")
                              .arg(QString::number(kParties), QString::number(kFifo), billDay)) > 0
        && conn()->exec(QStringLiteral("INSERT INTO tmas (id, id_mbrnch, opbal) SELECT id, 1, -500 FROM mas WHERE outvw = 0")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO tdrnh (uid, id_mbook, slno, date, id_mas, netamt) ") + seq(kNotes)
                        + QStringLiteral("SELECT n + 1, 9, n + 1, '20250310', 1 + n % %1, 118 FROM s").arg(kParties)) > 0
        && conn()->exec(QStringLiteral("INSERT INTO tdrnl (uid, enttype, bn) ") + seq(2 * kNotes)
                        + QStringLiteral("SELECT 1 + n DIV 2, 1, CONCAT(100 + n) FROM s")) > 0
        && conn()->exec(QStringLiteral("ANALYZE TABLE olgr, zlgr, mas, tmas, tdrnh, tdrnl")) > 0;
}

bool prepare()
{
    ctx().sysdbname = QLatin1String(kSys);
    ctx().softcon = zavbench::openDatabase(QLatin1String(kSys), true);
    ctx().lgrfirstdate = QStringLiteral("20240401");
    if (ctx().softcon < 0
        || sys()->exec(QStringLiteral("CREATE TABLE mixrpt (id INT UNSIGNED NOT NULL PRIMARY KEY, fcode VARCHAR(5), compdb VARCHAR(64), "
                                      "compcode VARCHAR(20))")) < 0)
        return false;
    // Runs backwards so that the firm opened last is kDbs[0]. The mixrpt ids come from i and not
    // from the order of insertion, so a read by id still gives F1, F2, F3.
    for (int i = kDbs.size() - 1; i >= 0; --i) {
        // The first pass has no earlier firm to close; the later ones close the firm filled just
        // before.
        if (i < kDbs.size() - 1) Connection::close(ctx().compcn);
        if (!fill(kDbs[i])) return false;
        if (sys()->exec(QStringLiteral("INSERT INTO mixrpt VALUES (%1, %2, %3, '1')")
                            .arg(QString::number(i + 1), sqlq(QStringLiteral("F") + QString::number(i + 1)), sqlq(kDbs[i]))) < 0)
            return false;
    }
    return true;   // the first firm's connection stays the company connection
}

void BM_RefreshData(benchmark::State& state)
{
    const DueOptions o = options();
    const DuePolicy& p = duePolicy(DueKind::MultiFirm);
    // SET TRANSACTION without a scope holds for the next transaction alone, so it has to stand
    // before START TRANSACTION. The consistent snapshot needs REPEATABLE READ to take effect.
    QStringList names, sql = {QStringLiteral("SELECT id, fcode, compdb, compcode FROM %1.mixrpt ORDER BY id").arg(QLatin1String(kSys)),
                              QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"),
                              QStringLiteral("START TRANSACTION READ ONLY, WITH CONSISTENT SNAPSHOT")};
    for (const QString& d : kDbs) names << sqlq(d);
    sql << QStringLiteral("SELECT SCHEMA_NAME FROM INFORMATION_SCHEMA.SCHEMATA WHERE SCHEMA_NAME IN (%1)").arg(names.join(QStringLiteral(", ")));
    for (int i = 0; i < kDbs.size(); ++i) {
        // Has to carry the same values as the mixrpt row made in prepare(), or the bare statements
        // would no longer match the firms that the timed side reads.
        const Firm f{i + 1, QStringLiteral("F") + QString::number(i + 1), kDbs[i], QStringLiteral("1")};
        // A firm's three statements in one text, as the gathering sends them.
        sql << QStringList{mixBillwiseSql(f, o, p, false), mixFifoSql(f, o, p), mixDrNoteSql(f, o, p)}.join(QStringLiteral(";\n"));
    }
    // Ends the snapshot transaction, so the next round on this connection starts a fresh one.
    sql << QStringLiteral("COMMIT");
    g_refresh = zavbench::besideStatements(
        state, conn(),
        [&] {
            QVector<Firm> firms;
            QVector<MixRow> rows;
            QString why;
            if (!readFirms(sys(), &firms, &why) || !gatherMixDues(conn(), firms, o, duePolicy(DueKind::MultiFirm), false, &rows, &why))
                return false;
            g_rows = int(rows.size());
            return true;
        },
        sql);
    state.counters["rows"] = g_rows;
}

// Wall time is used because the server works outside this process, whose CPU time would leave that
// work out.
BENCHMARK(BM_RefreshData)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_mixdues", prepare, [] {
        zavbench::printFigures(QStringLiteral("multi-firm dues (%1 rows) from three firms of %2 bill-wise rows")
                                   .arg(QString::number(g_rows), QString::number(2 * kParties * kBills)),
                               g_refresh, QStringLiteral("the bare statements"));
    });
}
