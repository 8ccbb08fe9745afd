// 5,000 statement rows read by the import engine from a grid and stored by a sink of one INSERT
// a row, each row in its own transaction; beside the same 5,000 INSERTs, each between its own
// START TRANSACTION and COMMIT, sent by the mariadb client as the engine sends them.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "importengine.h"
#include "msg.h"
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_importengine";
constexpr int kRows = 5000;
double g_engine = 0, g_client = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    ctx().compdatabase = QLatin1String(kDb);
    ctx().compcn = zavbench::openDatabase(QLatin1String(kDb), true);
    return ctx().compcn >= 0
        && conn()->exec(QStringLiteral("CREATE TABLE zimp (n INT PRIMARY KEY, d CHAR(8), narr VARCHAR(90), amt DECIMAL(14,2))")) >= 0;
}

QString insertOf(int row, const QString& date, const QString& narration, const QString& amount)
{
    return QStringLiteral("INSERT INTO zimp VALUES (%1, '%2', '%3', %4)").arg(QString::number(row), date, narration, amount);
}

class InsertSink : public ImportRowSink {
public:
    bool store(const ImportRow& r, RowOutcome* out, QString* failure) override
    {
        if (conn()->exec(insertOf(r.row, r.date.toString(QStringLiteral("yyyyMMdd")), r.narration, r.amount().toString(2))) < 0) {
            *failure = QStringLiteral("Error Inserting Records");
            return false;
        }
        out->result = QStringLiteral("ok");
        out->message = QStringLiteral("Updated");
        return true;
    }
};

ImportLayout layout()
{
    ImportLayout l;
    l.caption = QStringLiteral("BENCH");
    l.signature = {QStringLiteral("A1"), CellTest::How::BeginsWith, QStringLiteral("BENCH BANK")};
    l.firstRow = 2;
    l.dateCol = 1, l.narrationCol = 2, l.withdrawalCol = 3, l.depositCol = 4;
    l.ends = {{ImportLayout::End::DateMarker, ImportLayout::Outcome::Completed},
              {ImportLayout::End::EmptyDate, ImportLayout::Outcome::WrongDate}};
    l.status = {6, 7, 8};
    return l;
}

ImportGrid grid()
{
    ImportGrid g;
    g.set(1, 1, QStringLiteral("BENCH BANK"));
    for (int i = 0; i < kRows; ++i) {
        const int r = i + 2;
        g.set(r, 1, QDate(2026, 4, 1).addDays(i % 300).toString(QStringLiteral("dd/MM/yyyy")));
        g.set(r, 2, QStringLiteral("NEFT FROM PARTY %1").arg(i));
        g.set(r, i % 3 ? 4 : 3, Decimal(100 + i));
    }
    g.set(kRows + 2, 1, QStringLiteral("** END **"));
    return g;
}

void BM_Engine(benchmark::State& state)
{
    const ImportLayout l = layout();
    QElapsedTimer t;
    qint64 ns = 0, n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        (void)conn()->exec(QStringLiteral("TRUNCATE zimp"));
        ImportGrid g = grid();
        InsertSink sink;
        state.ResumeTiming();
        t.start();
        const ImportResult res = ImportEngine(l, g, g, sink, conn()).run();
        ns += t.nsecsElapsed();
        ++n;
        if (res.stored != kRows) state.SkipWithError("not every row was stored");
    }
    g_engine = double(ns) / double(std::max<qint64>(1, n));
}

void BM_MariadbClient(benchmark::State& state)
{
    QString script = QStringLiteral("TRUNCATE zimp;\n");
    const ImportGrid g = grid();
    for (int i = 0; i < kRows; ++i) {
        const int r = i + 2;
        const Decimal amount = g.cell(r, 4).number - g.cell(r, 3).number;
        script += QStringLiteral("START TRANSACTION;\n") +
                  insertOf(r, QDate(2026, 4, 1).addDays(i % 300).toString(QStringLiteral("yyyyMMdd")), g.cell(r, 2).text,
                           amount.toString(2)) +
                  QStringLiteral(";\nCOMMIT;\n");
    }
    g_client = zavbench::clientTime(state, script, QLatin1String(kDb));
}

BENCHMARK(BM_Engine)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_MariadbClient)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_importengine", prepare, [] {
        if (g_client > 0)
            std::printf("import of %d rows, one transaction a row: %.1f ms, the same statements through the mariadb client %.1f ms, "
                        "ratio %.2f (target 1.3)\n",
                        kRows, g_engine / 1e6, g_client / 1e6, g_engine / g_client);
    });
}
