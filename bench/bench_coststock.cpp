// The cost-centre grey stock summary (party by party, valued) and the stock position at the units
// over 200 qualities of 5 markas each, 50 parties and 5 registered units, a year of movements
// (100,000 receipt lines, 40,000 unit challan lines, 50,000 despatches to units, 30,000 sales
// challan lines, 10,000 grey returns), period its last nine months so that a quarter folds into
// the openings: each report's cells beside the statements its connection sends (captured as
// sent) replayed bare on the same connection; then each workbook beside the same cells as plain
// CSV; each pair timed in turns.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "msg.h"
#include "registry.h"
#include "reportbench.h"
#include "stk_cost_greysummary.h"
#include "stk_cost_unitsumm.h"
#include "tablebuild.h"
#include "xmlobj.h"
#include <QCheckBox>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const QString kDb = QStringLiteral("zavbench_coststock");
// Qualities times markas gives the 1000 marka ids that the seeding in prepare spreads its
// movements over.
constexpr int kQualities = 200, kMarkas = 5, kUnits = 5, kParties = 50;
// Line counts in the order receipts, unit challans, despatches to units, sales challans and
// returns.
constexpr int kIn = 100000, kUnitCh = 40000, kDesp = 50000, kSale = 30000, kRet = 10000;
const QDate kFrom(2024, 7, 1), kTo(2025, 3, 31);

// One report's figures: its cells beside its statements, its workbook beside its CSV.
struct ReportFigures {
    zavbench::Figures cells, workbook;
    double fit = 0;
    // Overwritten by each drawing in cells(), so print() shows the size of the last one.
    size_t cellCount = 0;
};
ReportFigures g_grey, g_units;
// Held by pointer and built at first use: the screens contain Qt widgets such as the valuation
// check box, and Qt does not allow a widget before the application object exists. main empties
// both pointers itself before it returns.
std::unique_ptr<stk_cost_greysummary> g_greyScreen;
std::unique_ptr<stk_cost_unitsumm> g_unitScreen;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    ctx().compdatabase = kDb;
    ctx().compname = QStringLiteral("ZAV PROCESSORS");
    if (!zavbench::openCompany(kDb, {"tpurl", "tpurh", "tpucl", "tpuch", "topenl", "topenh", "tgdrl", "tgdrh", "tgdul", "mbook", "mas",
                                     "mprd", "mmarka", "munit"})) return false;
    // The same day as the earliest seeded movement, so the quarter before kFrom lies between the
    // stock start and the report period.
    setSetting(QStringLiteral("STKSTRTDT"), SettingValue::date(QDate(2024, 4, 1)));
    // Marka n belongs to quality (n-1) DIV 5 + 1; a line's marka is 1 + seq % 1000, its party
    // 1 + (seq DIV 1000) % 50, so that every marka meets many parties; units are accounts
    // 501-505. Unit challans: every fifth one to another unit.
    const QString day = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq % 365 DAY), '%Y%m%d')");
    // For seq 1234 this gives marka 235, while the next two give quality 234 DIV 5 + 1 = 47 and
    // party 1 + 1 % 50 = 2. The mmarka insert puts marka 235 under quality (235 - 1) DIV 5 + 1 =
    // 47 too; the two formulas must stay in step, or lines would carry a quality that is not their
    // marka's.
    const QString marka = QStringLiteral("1 + seq % %1").arg(kQualities * kMarkas);
    const QString quality = QStringLiteral("(seq % %1) DIV %2 + 1").arg(QString::number(kQualities * kMarkas), QString::number(kMarkas));
    // The party moves on once per 1000 lines, so a table needs about 50,000 lines to reach every
    // party: the 100,000 receipts do, while the 10,000 returns stop at party 11.
    const QString party = QStringLiteral("1 + (seq DIV %1) % %2").arg(QString::number(kQualities * kMarkas), QString::number(kParties));
    // Fills six columns in a fixed order: date, id_mprd, id_mmarka, pcs, meter, id_mbrnch. The
    // line inserts that use it name these columns in that order straight after the party. For seq
    // 1234 the remainder by 9 is 1, giving 2 pieces and 21 metres.
    const QString common = QStringLiteral("%1, %2, %3, 1 + seq % 9, (1 + seq % 9) * 10.5, 1").arg(day, quality, marka);
    const QStringList script{
        QStringLiteral("INSERT INTO mbook (id, book, type, bktype) VALUES (1, 'PUR', 'P', 1), (2, 'PJR', 'P', 2), (3, 'PGD', 'G', 0), "
                       "(4, 'PGR', 'G', 0), (5, 'SLI', 'S', 2)"),
        QStringLiteral("INSERT INTO mprd (id, name) SELECT seq, CONCAT('QUALITY ', LPAD(seq, 3, '0')) FROM seq_1_to_%1").arg(kQualities),
        QStringLiteral("INSERT INTO mmarka (id, id_mprd, name, grate) SELECT seq, (seq - 1) DIV %1 + 1, CONCAT('MARKA ', (seq - 1) % %1 + 1), "
                       "10 + seq % 7 FROM seq_1_to_%2")
            .arg(QString::number(kMarkas), QString::number(kQualities * kMarkas)),
        QStringLiteral("INSERT INTO mas (id, name, city) SELECT seq, CONCAT('PARTY ', LPAD(seq, 3, '0')), CONCAT('CITY ', seq % 20) "
                       "FROM seq_1_to_%1")
            .arg(kParties),
        QStringLiteral("INSERT INTO munit (id, name, isunitreg) SELECT 500 + seq, CONCAT('UNIT ', seq), 1 FROM seq_1_to_%1").arg(kUnits),
        QStringLiteral("INSERT INTO tpurh (uid, bn, grno) SELECT seq, CONCAT('R', seq), CONCAT('LR', seq) FROM seq_1_to_10000"),
        QStringLiteral("INSERT INTO tpuch (uid, bn, grno, unitch) SELECT seq, CONCAT('U', seq), CONCAT('LU', seq), IF(seq % 5 = 0, 1, 0) "
                       "FROM seq_1_to_5000"),
        QStringLiteral("INSERT INTO topenh (uid, bn, grno) SELECT seq, CONCAT('S', seq), CONCAT('LS', seq) FROM seq_1_to_5000"),
        QStringLiteral("INSERT INTO tgdrh (uid, bn, grno) SELECT seq, CONCAT('G', seq), CONCAT('LG', seq) FROM seq_1_to_2000"),
        QStringLiteral("INSERT INTO tpurl (euid, uid, id_mas2, `date`, id_mprd, id_mmarka, pcs, meter, id_mbrnch, baleno, psno, id_mbook) "
                       "SELECT seq, 1 + seq % 10000, %1, %2, CONCAT('B', seq % 977), CONCAT('P', seq), 1 + seq % 2 FROM seq_1_to_%3")
            .arg(party, common, QString::number(kIn)),
        QStringLiteral("INSERT INTO tpucl (euid, uid, id_mas2, `date`, id_mprd, id_mmarka, pcs, meter, id_mbrnch, id_munit, id_mas, unitch, "
                       "bn, psno, lotno, id_mbook) SELECT seq, 1 + seq % 5000, %1, %2, 501 + seq % %3, 501 + (seq + 1) % %3, "
                       "IF(seq % 5 = 0, 1, 0), CONCAT('C', seq), CONCAT('P', seq), seq % 300, 3 FROM seq_1_to_%4")
            .arg(party, common, QString::number(kUnits), QString::number(kUnitCh)),
        QStringLiteral("INSERT INTO tgdul (euid, uid, id_mas2, `date`, id_mprd, id_mmarka, pcs, meter, id_mbrnch, id_mas, bn, baleno, "
                       "id_mbook) SELECT seq, 1 + seq % 5000, %1, %2, 501 + seq % %3, CONCAT('D', seq), CONCAT('DB', seq % 977), 3 "
                       "FROM seq_1_to_%4")
            .arg(party, common, QString::number(kUnits), QString::number(kDesp)),
        QStringLiteral("INSERT INTO topenl (euid, uid, id_mas, `date`, id_mprd, id_mmarka, pcs, meter, id_mbrnch, psno, lotno, id_mbook) "
                       "SELECT seq, 1 + seq % 5000, %1, %2, CONCAT('P', seq), seq % 300, 5 FROM seq_1_to_%3")
            .arg(party, common, QString::number(kSale)),
        QStringLiteral("INSERT INTO tgdrl (euid, uid, id_mas, `date`, id_mprd, id_mmarka, pcs, meter, id_mbrnch, psno, lotno, id_mbook) "
                       "SELECT seq, 1 + seq % 2000, %1, %2, CONCAT('P', seq), seq % 300, 4 FROM seq_1_to_%3")
            .arg(party, common, QString::number(kRet)),
    };
    // The first negative result ends the seeding with the server's message on stderr, so no report
    // is measured over a half-filled database.
    for (const QString& sql : script)
        if (conn()->exec(sql) < 0) {
            std::fprintf(stderr, "fixture: %s\n", qPrintable(conn()->lastError()));
            return false;
        }
    return true;
}

// The screens as a user leaves them: the whole period, party by party, valued.
stk_cost_greysummary& greyScreen()
{
    // Built once and then shared by the cell, workbook and fit benchmarks, so they draw with
    // identical settings and later calls cost no construction.
    if (!g_greyScreen) {
        g_greyScreen = std::make_unique<stk_cost_greysummary>();
        g_greyScreen->dateRange()->setRange(kFrom, kTo);
        g_greyScreen->valuation()->setChecked(true);
    }
    return *g_greyScreen;
}
stk_cost_unitsumm& unitScreen()
{
    if (!g_unitScreen) {
        g_unitScreen = std::make_unique<stk_cost_unitsumm>();
        // The period is the one setting made here; valuation is switched on for the grey summary
        // alone.
        g_unitScreen->dateRange()->setRange(kFrom, kTo);
    }
    return *g_unitScreen;
}

// One drawing in turns with the statements its first drawing sent, replayed bare.
template <class Screen>
void cells(benchmark::State& state, Screen& screen, ReportFigures& f)
{
    // Each drawing gets a fresh xmlobj, so cells do not pile up from one turn to the next. The
    // cell count is taken whether or not the drawing succeeded, and draw's result decides the
    // turn.
    f.cells = zavbench::besideReplay(state, conn(), [&] {
        xmlobj rep;
        const bool ok = screen.draw(rep);
        f.cellCount = rep.cell.size();
        return ok;
    });
}

// The screen is fetched as an argument, so building it is finished before cells() starts its
// turns.
void BM_GreySummaryCells(benchmark::State& state) { cells(state, greyScreen(), g_grey); }
void BM_StockPositionCells(benchmark::State& state) { cells(state, unitScreen(), g_units); }

// The lambda asks for the screen when it is called instead of holding a reference, because this
// constant is initialised before main, when no screen exists yet.
const zavbench::ReportMaker greyReport = zavbench::copiesOf([](xmlobj& rep) { return greyScreen().draw(rep); });
const zavbench::ReportMaker unitReport = zavbench::copiesOf([](xmlobj& rep) { return unitScreen().draw(rep); });

void BM_GreySummaryWorkbook(benchmark::State& state) { g_grey.workbook = zavbench::workbookBesideCsv(state, greyReport); }
// Stored beside the workbook figures of the same report, since print() hands the two together to
// printWorkbookRatio.
void BM_GreySummaryFit(benchmark::State& state) { g_grey.fit = zavbench::fitTime(state, greyReport); }
void BM_StockPositionWorkbook(benchmark::State& state) { g_units.workbook = zavbench::workbookBesideCsv(state, unitReport); }
void BM_StockPositionFit(benchmark::State& state) { g_units.fit = zavbench::fitTime(state, unitReport); }

// The cell benchmarks are registered first and therefore run first, so in a full run both screens
// already exist when the workbook benchmarks begin.
BENCHMARK(BM_GreySummaryCells)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_StockPositionCells)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_GreySummaryWorkbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_GreySummaryFit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_StockPositionWorkbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_StockPositionFit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

void print(const char* what, const ReportFigures& f)
{
    // The five values go in through one arg call, which replaces the markers in a single pass, so
    // text that was inserted is not searched for markers again.
    zavbench::printFigures(QStringLiteral("%1 over %2 qualities x %3 markas x %4 units (%5 cells)")
                               .arg(QLatin1String(what), QString::number(kQualities), QString::number(kMarkas), QString::number(kUnits),
                                    QString::number(f.cellCount)),
                           f.cells, QStringLiteral("its statements bare on the same connection"));
    // A baseline of zero or less means the workbook benchmark left no figures, so there is no
    // ratio to print.
    if (f.workbook.baseline <= 0) return;
    // The name is printed here, without a line end, because printWorkbookRatio is not given one
    // and its output has to follow on.
    std::printf("%s: ", what);
    zavbench::printWorkbookRatio(f.workbook, f.fit);
}

} // namespace

int main(int argc, char** argv)
{
    // Installed before the run so that it is in place when the screens are first built, and local
    // to main so that it is still alive when they are destroyed below.
    msg::Responder quiet;
    msg::setResponder(&quiet);
    // The result is kept rather than returned at once, because the screens still have to be
    // released after the run.
    const int rc = zavbench::run(argc, argv, "bench_coststock", prepare, [] {
        print("grey stock summary", g_grey);
        print("stock position at units", g_units);
        (void)conn()->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(kDb));
    });
    // Left to themselves these globals would be destroyed after main has returned, when quiet is
    // already gone.
    g_greyScreen.reset();
    g_unitScreen.reset();
    return rc;
}
