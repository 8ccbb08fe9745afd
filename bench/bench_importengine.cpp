// 5,000 statement rows read by the import engine from a grid and stored by a sink of one INSERT
// a row, each row in its own transaction; beside the same 5,000 INSERTs, each between its own
// START TRANSACTION and COMMIT, sent bare on the same connection, in turns. The table is emptied
// and the grid made before each side, untimed.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "importengine.h"
#include "msg.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_importengine";
constexpr int kRows = 5000;
zavbench::Figures g_engine;

Connection* conn() { return Connection::get(ctx().compcn); }

// Opens the database and notes its name and connection in the context, where conn() looks it up. A
// negative connection number means failure, and the table is then not created. The grid row is the
// primary key, so a second import into a filled table would fail on its first row.
bool prepare()
{
    ctx().compdatabase = QLatin1String(kDb);
    ctx().compcn = zavbench::openDatabase(QLatin1String(kDb), true);
    return ctx().compcn >= 0
        && conn()->exec(QStringLiteral("CREATE TABLE zimp (n INT PRIMARY KEY, d CHAR(8), narr VARCHAR(90), amt DECIMAL(14,2))")) >= 0;
}

// Both sides build their INSERT here, so they send the same form of text. The values go in through
// a single arg call, which does not search inserted text again, so a narration holding something
// like %1 would stay as it is.
QString insertOf(int row, const QString& date, const QString& narration, const QString& amount)
{
    return QStringLiteral("INSERT INTO zimp VALUES (%1, '%2', '%3', %4)").arg(QString::number(row), date, narration, amount);
}

// Stores one row with one INSERT and leaves the transaction to its caller. Only a negative result
// counts as failure: the sink then sets the failure text and returns false, leaving the outcome
// untouched.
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

// Describes the sheet that grid() makes, so the two must change together: the signature in A1,
// data from row 2, and date, narration, withdrawal and deposit in columns 1 to 4.
ImportLayout layout()
{
    ImportLayout l;
    l.caption = QStringLiteral("BENCH");
    l.signature = {QStringLiteral("A1"), CellTest::How::BeginsWith, QStringLiteral("BENCH BANK")};
    l.firstRow = 2;
    l.dateCol = 1, l.narrationCol = 2, l.withdrawalCol = 3, l.depositCol = 4;
    // Reaching the end marker counts as a completed import, while an empty date before it ends the
    // import as a wrong date.
    l.ends = {{ImportLayout::End::DateMarker, ImportLayout::Outcome::Completed},
              {ImportLayout::End::EmptyDate, ImportLayout::Outcome::WrongDate}};
    l.status = {6, 7, 8};
    return l;
}

// Row i of the data lies in grid row i + 2, below the signature. Every third row is a withdrawal
// in column 3 and the others are deposits in column 4: i = 0 gives a withdrawal of 100 and i = 1 a
// deposit of 101. The dates start again after 300 days.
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
    // The data fills rows 2 to 5001, so the marker falls in row 5002, directly below the last row,
    // with no empty date in between.
    g.set(kRows + 2, 1, QStringLiteral("** END **"));
    return g;
}

void BM_Engine(benchmark::State& state)
{
    const ImportLayout l = layout();
    QStringList bare;
    const ImportGrid g = grid();
    for (int i = 0; i < kRows; ++i) {
        const int r = i + 2;
        // One of the two cells was left unset by grid(), so the difference gives the signed
        // amount: 101 for the deposit at i = 1 and -100 for the withdrawal at i = 0.
        const Decimal amount = g.cell(r, 4).number - g.cell(r, 3).number;
        // Three statements a row, 15,000 in all, are made ready before the comparison, so that
        // building their text is not counted against the bare side.
        bare << QStringLiteral("START TRANSACTION")
             << insertOf(r, QDate(2026, 4, 1).addDays(i % 300).toString(QStringLiteral("yyyyMMdd")), g.cell(r, 2).text,
                         amount.toString(2))
             << QStringLiteral("COMMIT");
    }
    // Declared outside the lambdas because one refills it before each side and the other hands it
    // to the engine.
    ImportGrid fresh;
    g_engine = zavbench::besideStatements(
        state, conn(),
        [&] {
            InsertSink sink;
            // The pass counts as good only if all 5,000 rows were stored; a run that ends early or
            // rejects a row fails.
            return ImportEngine(l, fresh, fresh, sink, conn()).run().stored == kRows;
        },
        bare,
        [&] {
            (void)conn()->exec(QStringLiteral("TRUNCATE zimp"));
            fresh = grid();
        });
}

BENCHMARK(BM_Engine)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Lives in main so that it outlasts the whole run, during which the message code holds its
    // address.
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_importengine", prepare, [] {
        zavbench::printFigures(QStringLiteral("import of %1 rows, one transaction a row").arg(kRows), g_engine,
                               QStringLiteral("the same statements bare on the same connection"));
    });
}
