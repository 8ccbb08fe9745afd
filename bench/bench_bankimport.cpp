// 5,000 rows of an HDFC statement imported into a bank book, each in its own transaction,
// beside the same server work as bare statements through the mariadb client: per row, between
// its own START TRANSACTION and COMMIT, the book row locked, the day's highest number read,
// the duplicate test, the book row inserted, its uid_parent set and its ledger row inserted.
#include "banklayouts.h"
#include "benchsupport.h"
#include "msg.h"
#include "registry.h"
#include "tablebuild.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_bankimport";
constexpr int kRows = 5000;
double g_import = 0, g_client = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "tcbl", "mbook", "psetup", "zlgr", "olgr", "zlgrdellog"})) return false;
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    setSetting(QStringLiteral("DVNCONTYN"), SettingValue::yesNo(false));
    return conn()->exec(QStringLiteral("INSERT INTO mbook (id, name, shrtnm, type, id_mas, booklock) VALUES (1, 'HDFC BANK', 'HDFC', 'B', 9001, '');"
                                       "INSERT INTO mas (id, name, add1, city, id_mbook) VALUES (1, 'RAM TEXTILES', 'RING ROAD', 'SURAT', 0),"
                                       "(9001, 'HDFC BANK', '', '', 1)")) > 0;
}

QDate dayOf(int i) { return QDate(2024, 4, 1).addDays(i % 300); }
QString referenceOf(int i) { return QStringLiteral("NEFT%1").arg(QString::number(100000 + i)); }
Decimal amountOf(int i) { return Decimal(i % 3 ? 100 + i : -(100 + i)); }

ImportGrid grid()
{
    ImportGrid g;
    g.set(1, 1, QStringLiteral("HDFC BANK Ltd."));
    for (int i = 0; i < kRows; ++i) {
        const int r = 23 + i;
        g.set(r, 1, dayOf(i).toString(QStringLiteral("dd/MM/yyyy")));
        g.set(r, 2, QStringLiteral("NEFT FROM PARTY %1").arg(i));
        g.set(r, 3, referenceOf(i));
        g.set(r, amountOf(i).isNegative() ? 5 : 6, amountOf(i).abs());
    }
    g.set(23 + kRows, 1, QStringLiteral("********"));
    return g;
}

void BM_Import(benchmark::State& state)
{
    CashBook book;
    if (!readCashBook(1, book)) state.SkipWithError("no book");
    QElapsedTimer t;
    qint64 ns = 0, n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        (void)conn()->exec(QStringLiteral("TRUNCATE tcbl; TRUNCATE zlgr"));
        ImportGrid g = grid();
        state.ResumeTiming();
        t.start();
        const ImportResult res = runBankImport(bankLayouts()[0], book, 1, false, g, g);
        ns += t.nsecsElapsed();
        ++n;
        if (res.stored != kRows) state.SkipWithError("not every row was stored");
    }
    g_import = double(ns) / double(std::max<qint64>(1, n));
}

void BM_MariadbClient(benchmark::State& state)
{
    QString script = QStringLiteral("TRUNCATE tcbl;\nTRUNCATE zlgr;\n");
    for (int i = 0; i < kRows; ++i) {
        const QString d = dayOf(i).toString(QStringLiteral("yyyyMMdd")), ref = referenceOf(i), amt = amountOf(i).toString(2);
        const QString narr = QStringLiteral("NEFT FROM PARTY %1").arg(i);
        script += QStringLiteral(
                      "START TRANSACTION;\n"
                      "SELECT id FROM mbook WHERE id IN (1) ORDER BY id FOR UPDATE;\n"
                      "SELECT COALESCE(MAX(CAST(dvn AS DECIMAL(20,0))),0)+1 FROM tcbl WHERE id_mbook=1 AND date='%1' FOR UPDATE;\n"
                      "SELECT uid FROM tcbl WHERE id_mbook=1 AND chqref='%2' AND amt=%3 AND date='%1' LIMIT 1;\n"
                      "INSERT INTO tcbl (id_mbook, id_mbrnch, id_mas, date, dvn, vn, chqref, amt, desa, clear, clrdate) "
                      "VALUES (1, 1, 1, '%1', 1, 0, '%2', %3, '%4', 1, '%1');\n"
                      "UPDATE tcbl SET uid_parent=LAST_INSERT_ID() WHERE uid=LAST_INSERT_ID();\n"
                      "INSERT INTO zlgr (uid, id_mbook, id_mas, id_mbrnch, date, vn, amt, cd, desa, chqnar) "
                      "VALUES (LAST_INSERT_ID(), 1, 1, 1, '%1', 0, %3, 'C', '%4', 'REF.%2');\n"
                      "COMMIT;\n")
                      .arg(d, ref, amt, narr);
    }
    g_client = zavbench::clientTime(state, script, QLatin1String(kDb));
}

BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_MariadbClient)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_bankimport", prepare, [] {
        if (g_client > 0)
            std::printf("bank statement import of %d rows, one transaction a row: %.1f ms, the same server work through the mariadb "
                        "client %.1f ms, ratio %.2f (target 1.3)\n",
                        kRows, g_import / 1e6, g_client / 1e6, g_import / g_client);
    });
}
