// 5,000 rows of an HDFC statement imported into a bank book, each in its own transaction,
// beside the same server work as bare statements on the same connection, in turns: per row, between
// its own START TRANSACTION and COMMIT, the book row locked, the day's highest number read,
// the duplicate test, the book row inserted, its uid_parent set and its ledger row inserted.
#include "banklayouts.h"
#include "benchsupport.h"
#include "handrows.h"
#include "msg.h"
#include "registry.h"
#include "tablebuild.h"
#include <benchmark/benchmark.h>

namespace {

const char* kDb = "zavbench_bankimport";
constexpr int kRows = 5000;
zavbench::Figures g_fig;
int g_statements = 0;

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

// The bare statements of the import: per row, between its own START TRANSACTION and COMMIT, the
// book locked, the day's highest number, the repeat test by its key, and the very rows the
// import stored (read back after its first run) as INSERTs.
QStringList bareStatements(const zavbench::Marks& marks)
{
    QHash<qint64, QStringList> row;
    (void)conn()->forEachRow(QStringLiteral("SELECT uid, `date`, chqref, amt FROM tcbl WHERE %1").arg(marks.above(QStringLiteral("tcbl"))),
                             [&](const RawRow& r) { row.insert(r.integer(0), {r.text(1), r.text(2), r.text(3)}); });
    return zavbench::writtenByHand(conn(), marks, {"tcbl", "zlgr"}, [&](qint64 uid) {
        const QStringList r = row.value(uid);
        if (r.size() < 3) return QStringList{};
        return QStringList{QStringLiteral("SELECT id FROM mbook WHERE id IN (1) ORDER BY id FOR UPDATE"),
                           QStringLiteral("SELECT COALESCE(MAX(CAST(dvn AS DECIMAL(20,0))),0)+1 FROM tcbl WHERE id_mbook=1 AND date=%1").arg(sqlq(r[0])),
                           QStringLiteral("SELECT uid FROM tcbl WHERE id_mbook=1 AND chqref=%1 AND amt=%2 AND date=%3 LIMIT 1")
                               .arg(sqlq(r[1]), r[2], sqlq(r[0]))};
    });
}

void BM_ImportBesideBare(benchmark::State& state)
{
    CashBook book;
    if (!readCashBook(1, book)) state.SkipWithError("no book");
    ImportGrid g = grid();
    (void)conn()->exec(QStringLiteral("TRUNCATE tcbl; TRUNCATE zlgr"));
    const zavbench::Marks marks = zavbench::Marks::of(conn(), {"tcbl.uid", "zlgr.euid"});
    const QStringList sent = zavbench::sentBy(conn(), [&] { (void)runBankImport(bankLayouts()[0], book, 1, false, g, g); });
    g_statements = int(sent.size());
    const QStringList bare = bareStatements(marks);
    const zavbench::Turns turns = zavbench::inTurns(
        state,
        [&] {
            const ImportResult res = runBankImport(bankLayouts()[0], book, 1, false, g, g);
            if (res.stored != kRows) state.SkipWithError("not every row was stored");
        },
        [&] {
            for (const QString& sql : bare)
                if (conn()->forEachRow(sql, [](const RawRow& r) { benchmark::DoNotOptimize(r.values); }) < 0) state.SkipWithError("a statement failed");
        },
        [&] {
            (void)conn()->exec(QStringLiteral("TRUNCATE tcbl; TRUNCATE zlgr"));
            g = grid();
        });
    g_fig = zavbench::figuresOf(turns, int(bare.size()));
}

BENCHMARK(BM_ImportBesideBare)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_bankimport", prepare, [] {
        zavbench::printFigures(QStringLiteral("bank statement import of %1 rows, one transaction a row (%2 statements sent)")
                                   .arg(QString::number(kRows), QString::number(g_statements)),
                               g_fig, QStringLiteral("the same server work bare on the same connection"));
    });
}
