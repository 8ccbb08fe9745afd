// The voucher print screen's selection list invWiseList built for a book of 100,000 invoices of
// the year (party, transporter and agent joined, ordered by number), beside the same SELECT bare
// on the same connection and read to the end, in turns. Then Print Selected of 200 marked
// invoices of 20 lines each, every one read as the screen reads it (header, lines, tax rows,
// details and its accounts) and filled by BILLPRINT into a map of cells, beside the statements
// the run sent replayed bare on the same connection, in turns.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "csetup.h"
#include "handover.h"
#include "invprint.h"
#include "invworkbook.h"
#include "msg.h"
#include "printselect.h"
#include "resultset.h"
#include "tablebuild.h"
#include "txt.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const char* kDb = "zavbench_printselect";
constexpr int kVouchers = 100000, kPrinted = 200, kLines = 20;
zavbench::Figures g_fig, g_print;
int g_rows = 0;
qint64 g_cells = 0;
msg::Responder g_quiet;
// Made by BuildList, used again by PrintMarked and released in main's closing callback, so it is
// not left to static destruction after main has returned.
std::unique_ptr<PrintSelect> g_screen;

Connection* conn() { return Connection::get(ctx().compcn); }
bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mbook", "mas", "magt", "mtpt", "tslsh", "tslsl", "tslsh2", "tslsld", "tslsht", "mprd",
                                                    "mstcat", "mpack", "mcompi", "mchart", "mcharg", "mstamp"})) return false;
    msg::setResponder(&g_quiet);
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    // Holds one marker, the row count. In the sums below each arg binds only to the string right
    // before it, so seq.arg(500) does not touch the SELECT text that follows.
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    return exec(QStringLiteral("INSERT INTO mbook (id, book, name, type, bktype, invtype) VALUES (1, 'SLI', 'SALES', 'S', 1, 2)"))
        && exec(QStringLiteral("INSERT INTO mas (id, name, city, tptperc) ") + seq.arg(500)
                + QStringLiteral("SELECT n, CONCAT('PARTY ', n), 'SURAT', n MOD 3 FROM s"))
        && exec(QStringLiteral("INSERT INTO magt (id, name) ") + seq.arg(20) + QStringLiteral("SELECT n, CONCAT('AGENT ', n) FROM s"))
        && exec(QStringLiteral("INSERT INTO mtpt (id, name) ") + seq.arg(30) + QStringLiteral("SELECT n, CONCAT('TRANSPORT ', n) FROM s"))
        && exec(QStringLiteral("INSERT INTO tslsh (uid, id_mbook, id_mbrnch, id_mas, id_magt, id_mtpt, bn, `date`, netamt) ")
                + seq.arg(kVouchers)
                + QStringLiteral("SELECT n, 1, 1, 1 + n MOD 500, 1 + n MOD 20, 1 + n MOD 30, CAST(n AS CHAR), "
                                 "DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL (n - 1) * 360 DIV %1 DAY), '%Y%m%d'), n * 1.5 FROM s")
                      .arg(kVouchers))
        && exec(QStringLiteral("INSERT INTO mprd (id, name) ") + seq.arg(100) + QStringLiteral("SELECT n, CONCAT('QUALITY ', n) FROM s"))
        && exec(QStringLiteral("INSERT INTO tslsl (euid, uid, id_mbook, id_mprd, pcs, meter, price, amt, priceon, desa) ")
                + seq.arg(kPrinted * kLines)
                + QStringLiteral("SELECT n, 1 + (n - 1) DIV %1, 1, 1 + n MOD 100, 3, 145, 50, 7250, 'M', CONCAT('DESIGN ', n) FROM s")
                      .arg(kLines));
}

void BuildList(benchmark::State& state)
{
    // Static, so the folder outlasts this function, as the screen does.
    static QTemporaryDir dir;
    objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF")));
    const QString keep = ctx().progdir;
    // The program folder is swapped only while the screen is made and loaded. SkipWithError does
    // not leave the function, so the old folder is put back after a failed Load as well.
    ctx().progdir = dir.path();
    // Cleared first so that no earlier value remains; the fields then name book 1, SLI, the only
    // book prepare stored.
    handover() = HandOver();
    handover().bkcode21 = QStringLiteral("1");
    handover().bkSub21 = QStringLiteral("SLI");
    handover().uid21 = 1;
    g_screen = std::make_unique<PrintSelect>(invprintDef());
    if (!g_screen->Load()) state.SkipWithError("no book");
    ctx().progdir = keep;
    g_fig = zavbench::besideStatements(
        state, conn(),
        [] {
            g_screen->buildList();
            return true;
        },
        {invprintDef().listSql(g_screen->listQuery())});
    // Read after the timing from the last list built; without that cursor the count stays as it
    // was.
    if (ResultSet* r = rs(QStringLiteral("invWiseList"))) g_rows = r->rowCount();
    state.counters["rows"] = g_rows;
}

void PrintMarked(benchmark::State& state)
{
    // Benchmarks run in the order they are registered, so BuildList normally has made the screen.
    // A filter that leaves it out ends here instead of in a null pointer.
    if (!g_screen) {
        state.SkipWithError("no screen");
        return;
    }
    // Takes the place of a written workbook: the cells go into a map in memory, and their number
    // is added up over the invoices of a run.
    printroute::registerWriter(QStringLiteral("BILLPRINT"), [](const printroute::Values& v, QString*) {
        MapSink sink({QStringLiteral("*")});
        invworkbook::BILLPRINT(sink, v);
        g_cells += sink.cells.size();
        return true;
    });
    g_screen->Init();
    g_screen->findChild<txt*>(QStringLiteral("txtInvFrom"))->setValue(QVariant::fromValue(Decimal(1)));
    g_screen->findChild<txt*>(QStringLiteral("txtInvUpto"))->setValue(QVariant::fromValue(Decimal(kPrinted)));
    // The exact count guards the choice. Invoice numbers are stored as text, and compared as text
    // the range 1 to 200 would take in 1000 and leave out 3.
    if (!g_screen->selectByNumber() || g_screen->marked().size() != kPrinted) state.SkipWithError("not marked");
    g_print = zavbench::besideReplay(state, conn(), [] {
        // Reset on each run, so the counter shows the cells of one run and not the sum of the
        // rounds.
        g_cells = 0;
        return g_screen->printSelected();
    });
    state.counters["cells"] = double(g_cells);
}

// Keep this registration first, since PrintMarked depends on the screen made here.
BENCHMARK(BuildList)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(PrintMarked)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_printselect", prepare, [] {
        g_screen.reset();
        zavbench::printFigures(QStringLiteral("print selection list of %1 vouchers").arg(g_rows), g_fig,
                               QStringLiteral("its SELECT bare on the same connection"));
        zavbench::printFigures(QStringLiteral("Print Selected of %1 invoices of %2 lines filled into cells").arg(QString::number(kPrinted), QString::number(kLines)),
                               g_print, QStringLiteral("its statements bare on the same connection"));
    });
}
