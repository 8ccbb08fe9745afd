// 5,000 rows of an HDFC statement imported into a bank book, each in its own transaction,
// beside the same server work as bare statements on the same connection, in turns: per row, between
// its own START TRANSACTION and COMMIT, the book row locked, the day's highest number read,
// the duplicate test, the book row inserted, its uid_parent set and its ledger row inserted.
// Both sides are first checked to leave the same rows; the statements the system sent, replayed
// bare, are timed beside them too, which tells the client's own cost from its statements'.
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
zavbench::Figures g_fig, g_replay;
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
// import stored (read back after its first run) as INSERTs, the book row's link to itself set
// once it is in, as it must be: its uid is the server's.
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
    },
        [](qint64 uid) { return QStringList{QStringLiteral("UPDATE tcbl SET uid_parent=uid WHERE uid=%1").arg(QString::number(uid))}; },
        {{QStringLiteral("tcbl"), {{QStringLiteral("uid_parent"), QStringLiteral("0")}}}});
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
    const auto system = [&] { return runBankImport(bankLayouts()[0], book, 1, false, g, g).stored == kRows; };
    const auto reset = [&] {
        (void)conn()->exec(QStringLiteral("TRUNCATE tcbl; TRUNCATE zlgr"));
        g = grid();
    };
    if (!zavbench::sameRowsLeft(state, conn(), "bank import", system, bare, {QStringLiteral("tcbl"), QStringLiteral("zlgr")}, reset)) return;
    const std::vector<std::vector<qint64>> t = zavbench::inTurns(state,
                                                                 {[&] {
                                                                      if (!system()) state.SkipWithError("not every row was stored");
                                                                  },
                                                                  [&] {
                                                                      if (!zavbench::replay(conn(), bare)) state.SkipWithError("a statement failed");
                                                                  },
                                                                  [&] {
                                                                      if (!zavbench::replay(conn(), sent)) state.SkipWithError("a replayed statement failed");
                                                                  }},
                                                                 reset);
    const auto figures = [&](size_t side, const QStringList& texts) {
        return zavbench::Figures{zavbench::mean(t[0]), zavbench::mean(t[side]), zavbench::median(t[0]), zavbench::median(t[side]), int(texts.size())};
    };
    g_fig = figures(1, bare);
    g_replay = figures(2, sent);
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
        zavbench::printFigures(QStringLiteral("the same import"), g_replay, QStringLiteral("the statements it sent, replayed bare"));
    });
}
