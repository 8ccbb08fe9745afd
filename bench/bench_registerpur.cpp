// The purchase register over 50,000 bills of 400 parties with two lines and two tax-summary rows
// each: its cells drawn, beside the statements the run sent replayed bare on the same connection
// and read to the end; and its workbook beside the same cells written as plain CSV (the column
// fitting timed apart); each pair in turns, medians beside means. Built three times: bench_registerpur runs style 2 over one grey
// book (with day totals when ZAV_BENCH_DAYTOTAL is set), bench_registerpur7 style 7, the register
// of all listed books, over two grey and two yarn books, and bench_registersales the sales
// register (style 2 of the same screen) over 50,000 invoices of one sales book.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "handover.h"
#include "msg.h"
#include "registerpur.h"
#include "reportbench.h"
#include "tablebuild.h"
#include "xmlobj.h"
#include <QCheckBox>
#include <QSpinBox>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

#ifndef ZAV_REGISTER_STYLE
// Applies when the build does not define a style; the style 7 program gets its value from the
// build.
#define ZAV_REGISTER_STYLE 2
#endif

namespace {

#ifndef ZAV_REGISTER_SALES
// Off unless the build turns it on, so a plain build measures the purchase register.
#define ZAV_REGISTER_SALES 0
#endif

constexpr int kStyle = ZAV_REGISTER_STYLE;
constexpr bool kSales = ZAV_REGISTER_SALES;
// Sales is tested before the style, so a sales build has its own database whatever the style is.
// Separate names keep the three programs from filling each other's tables.
const QString kDb = kSales ? QStringLiteral("zavbench_registersales")
                  : kStyle == 7 ? QStringLiteral("zavbench_registerpur7") : QStringLiteral("zavbench_registerpur");
constexpr int kBills = 50000;
zavbench::Figures g_cells, g_workbook;
double g_fit = 0;
size_t g_cellCount = 0;
// One screen shared by the benchmarks, made on first use by screen() and released in main once the
// figures are printed.
std::unique_ptr<registerpur> g_screenObj;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    ctx().compcn = zavbench::openDatabase(kDb, true);
    if (ctx().compcn < 0) return false;
    ctx().compname = QStringLiteral("DEEPAK SILK MILLS");
    QStringList tables{QStringLiteral("tpurh"), QStringLiteral("tpurl"), QStringLiteral("tpurh2"), QStringLiteral("mas"), QStringLiteral("msch"),
                       QStringLiteral("mbook"), QStringLiteral("mtpt"), QStringLiteral("mprd"), QStringLiteral("mbrnch")};
    // Style 7 needs the tax category names as well, which its fixture inserts.
    if (kStyle == 7) tables << QStringLiteral("mstcat");
    // Replaces the list rather than adding to it, so in a sales build the purchase tables, and
    // anything the line above added, are dropped.
    if (kSales) tables = QStringList{QStringLiteral("tslsh"), QStringLiteral("tslsl"), QStringLiteral("tslsh2"), QStringLiteral("mas"),
                                     QStringLiteral("msch"), QStringLiteral("mbook"), QStringLiteral("mprd"), QStringLiteral("mbrnch")};
    for (const QString& t : tables)
        if (createTable(t) < 0 || createIndex(t) < 0) return false;
    // Style 2: one grey book. Style 7: two grey and two yarn books, with the columns its tax
    // summary and line sums read.
    const QString sales = QStringLiteral(
        "INSERT INTO mbook (id, book, type, bktype, gstbook, name) VALUES (1, 'SLI', 'S', 0, 1, 'GST SALES');"
        "INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1);"
        "INSERT INTO mas (id, name, city, gstin, id_msch) SELECT seq, CONCAT('BUYER ', LPAD(seq, 3, '0')), 'SURAT', "
        "CONCAT('24AAACB', LPAD(seq, 4, '0'), 'A1Z5'), 1 FROM seq_1_to_400;"
        "INSERT INTO tslsh (uid, id_mbook, id_mas, date, bn, slno, netamt, addamt, less, roamt) SELECT seq, 1, seq MOD 400 + 1, "
        "DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq MOD 360 DAY), '%Y%m%d'), seq, seq, 10500.40, 12, 2, 0.40 FROM seq_1_to_%1;"
        "INSERT INTO tslsl (uid, id_mbook, id_mprd, pcs, meter, amt) SELECT (seq + 1) DIV 2, 1, 1, 10, 1000.5, 5000 FROM seq_1_to_%2;"
        "INSERT INTO tslsh2 (uid, id_mstcat, tsale, sgstamt, cgstamt, igstamt) SELECT (seq + 1) DIV 2, seq MOD 2 + 1, 5000, 125, 125, 0 "
        "FROM seq_1_to_%2");
    // The three fixtures share one pattern: rows 1 and 2 go to bill 1 and rows 99,999 and 100,000
    // to bill 50,000, through (seq + 1) DIV 2. Since seq MOD 2 + 1 gives 2 for odd rows and 1 for
    // even ones, a bill has one summary row of each tax category. In style 7, bill n goes to book
    // n MOD 4 + 1, and its amounts add up: two lines of 5,000, two taxes of 250 and 0.40 of
    // rounding make 10,500.40.
    const QString fixture = kSales ? sales : kStyle == 7 ? QStringLiteral(
               "INSERT INTO mbook (id, book, type, bktype, gstbook, name) VALUES (1, 'PUR', 'P', 1, 1, 'GREY PURCHASE'), "
               "(2, 'PUR', 'P', 1, 1, 'GREY PURCHASE B'), (3, 'PUR', 'P', 5, 1, 'YARN PURCHASE'), (4, 'PUR', 'P', 5, 1, 'YARN PURCHASE B');"
               "INSERT INTO mstcat (id, name) VALUES (1, 'GST 5%'), (2, 'GST 12%');"
               "INSERT INTO msch (id, name, schtype) VALUES (1, 'CREDITORS', 2);"
               "INSERT INTO mas (id, name, city, gstin, rstno, id_msch) SELECT seq, CONCAT('SUPPLIER ', LPAD(seq, 3, '0')), 'SURAT', "
               "CONCAT('24AAACS', LPAD(seq, 4, '0'), 'A1Z5'), CONCAT('TIN', seq), 1 FROM seq_1_to_400;"
               "INSERT INTO tpurh (uid, id_mbook, id_mas, date, bn, slno, amt, netamt, lstamt, billamt, roamt, etaxyn, etaxamt) SELECT seq, "
               "seq MOD 4 + 1, seq MOD 400 + 1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq MOD 360 DAY), '%Y%m%d'), seq, seq, "
               "10000, 10500, 500, 10500.40, 0.40, seq MOD 2, 12 FROM seq_1_to_%1;"
               "INSERT INTO tpurl (uid, id_mbook, id_mprd, id_mstcat, pcs, meter, amt, adl) SELECT (seq + 1) DIV 2, 1, 1, seq MOD 2 + 1, 10, "
               "1000.5, 5000, 2 FROM seq_1_to_%2;"
               "INSERT INTO tpurh2 (uid, id_mstcat, tsale, lstamt, sgstamt, cgstamt, igstamt) SELECT (seq + 1) DIV 2, seq MOD 2 + 1, 5000, 250, "
               "125, 125, 0 "
               "FROM seq_1_to_%2")
                                        : QStringLiteral(
               "INSERT INTO mbook (id, book, type, bktype, gstbook, name) VALUES (1, 'PUR', 'P', 1, 1, 'GREY PURCHASE');"
               "INSERT INTO msch (id, name, schtype) VALUES (1, 'CREDITORS', 2);"
               "INSERT INTO mas (id, name, city, gstin, id_msch) SELECT seq, CONCAT('SUPPLIER ', LPAD(seq, 3, '0')), 'SURAT', "
               "CONCAT('24AAACS', LPAD(seq, 4, '0'), 'A1Z5'), 1 FROM seq_1_to_400;"
               "INSERT INTO tpurh (uid, id_mbook, id_mas, date, bn, slno, billamt, roamt) SELECT seq, 1, seq MOD 400 + 1, "
               "DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq MOD 360 DAY), '%Y%m%d'), seq, seq, 10500.40, 0.40 FROM seq_1_to_%1;"
               "INSERT INTO tpurl (uid, id_mbook, id_mprd, pcs, meter, amt) SELECT (seq + 1) DIV 2, 1, 1, 10, 1000.5, 5000 FROM seq_1_to_%2;"
               "INSERT INTO tpurh2 (uid, id_mstcat, tsale, sgstamt, cgstamt, igstamt) SELECT (seq + 1) DIV 2, seq MOD 2 + 1, 5000, 125, 125, 0 "
               "FROM seq_1_to_%2");
    // Any fixture picked above must use %1 for the number of bills and %2 for the number of line
    // and summary rows, twice as many. The date format's %Y%m%d is untouched, as arg() replaces
    // numbered markers.
    return conn()->exec(fixture.arg(QString::number(kBills), QString::number(2 * kBills))) > 0;
}

// The first call builds and sets up the screen, and later calls return the same one, so settings
// are read once and changes made to the screen would carry over to later runs.
registerpur& screen()
{
    if (!g_screenObj) {
        // Lives to the end of this block, so it spans both the change to the handover and the
        // building of the screen.
        HandOverScope keep;
        // Set before the register is constructed on the next line; this is what makes the one
        // class serve as the sales or the purchase register here.
        handover().runType = kSales ? QStringLiteral("SALE") : QStringLiteral("PUR");
        g_screenObj = std::make_unique<registerpur>();
        g_screenObj->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
        g_screenObj->bookList()->setSeleval(1);
        // Style 2 is not set anywhere, so it relies on the control's initial value. Building with
        // another style number would need its own line here, because the printed heading takes the
        // number straight from the macro.
        if (kStyle == 7) g_screenObj->regType()->setValue(7);
        // Tests that the variable exists, not what it holds, so an empty value or "0" turns day
        // totals on too.
        if (qEnvironmentVariableIsSet("ZAV_BENCH_DAYTOTAL")) g_screenObj->tick(QStringLiteral("isDayTotal"))->setChecked(true);
    }
    return *g_screenObj;
}

// Despite its name it draws anew on each call, using the shared screen and writing into the
// caller's report.
bool drawOnce(xmlobj& rep) { return screen().cells(rep); }

// Calls screen() first so that building the form, with whatever it reads while loading, happens
// outside the compared runs.
void BM_Register(benchmark::State& state)
{
    (void)screen();
    g_cells = zavbench::besideReplay(state, conn(), [] {
        // A new report for each run, so cells do not pile up and the count below is that of a
        // single drawing.
        xmlobj rep;
        const bool drawn = drawOnce(rep);
        g_cellCount = rep.cell.size();
        return drawn;
    });
}

// The register's cells, drawn once; each run below writes a copy of them.
const zavbench::ReportMaker freshReport = zavbench::copiesOf(drawOnce);

// Works from the shared set of cells, and reaches screen() through drawOnce, so it does not depend
// on the register benchmark having run before it.
void BM_Workbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, freshReport); }
void BM_Fit(benchmark::State& state) { g_fit = zavbench::fitTime(state, freshReport); }

BENCHMARK(BM_Register)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
// The workbook and fit benchmarks run for a minimum time, while the register, which also waits on
// the server, has a fixed three iterations.
BENCHMARK(BM_Workbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Fit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    // Tested in the same order as the database name, so the reported program name and the database
    // belong to the same variant.
    const char* name = kSales ? "bench_registersales" : kStyle == 7 ? "bench_registerpur7" : "bench_registerpur";
    const int rc = zavbench::run(argc, argv, name, prepare, [] {
        // The fourth value is empty except in style 7, so the text reads "50000 bills of four
        // books" there and plain "50000 bills" otherwise.
        zavbench::printFigures(QStringLiteral("%1 register style %2, %3 bills%4 (%5 cells)")
                                   .arg(kSales ? QStringLiteral("sales") : QStringLiteral("purchase"), QString::number(kStyle),
                                        QString::number(kBills), kStyle == 7 ? QStringLiteral(" of four books") : QString(),
                                        QString::number(g_cellCount)),
                               g_cells, QStringLiteral("its statements bare on the same connection"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
        // The screen holds Qt widgets, which must not outlive the application object. Left alone,
        // this namespace-scope pointer would destroy them only after main had returned.
        g_screenObj.reset();
    });
    return rc;
}
