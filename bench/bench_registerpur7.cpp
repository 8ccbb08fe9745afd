// The purchase register of all listed books, style 7, over 50,000 grey and yarn bills of four
// books and 400 parties with two lines and two tax-summary rows each: its cells drawn, beside the
// same server work as bare SQL in the mariadb client (the statements the run sent: the bills with
// their parties, accounts and the four books, and the grouped tax-summary and line sums); and its
// workbook beside the same cells written as plain CSV (the column fitting timed apart).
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

namespace {

const QString kDb = QStringLiteral("zavbench_registerpur7");
constexpr int kBills = 50000;
// Each benchmark leaves its time here in nanoseconds, and the closing callback in main divides by
// 1e6 to print milliseconds. Zero means that the benchmark has not run, so g_bare and g_csv also
// decide whether the two lines are printed.
double g_screen = 0, g_bare = 0, g_workbook = 0, g_csv = 0, g_fit = 0;
size_t g_cellCount = 0;
int g_statements = 0;
QString g_script;
std::unique_ptr<registerpur> g_screenObj;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    ctx().compcn = zavbench::openDatabase(kDb, true);
    if (ctx().compcn < 0) return false;
    ctx().compname = QStringLiteral("DEEPAK SILK MILLS");
    for (const char* t : {"tpurh", "tpurl", "tpurh2", "mas", "msch", "mbook", "mtpt", "mprd", "mbrnch", "mstcat"})
        if (createTable(QString::fromLatin1(t)) < 0 || createIndex(QString::fromLatin1(t)) < 0) return false;
    // Every figure comes from the sequence number: bill 5 falls in book 5 MOD 4 + 1 = 2, to party
    // 6, on 6 April 2024, and day offsets of 0 to 359 end at 26 March 2025, inside the range
    // screen() sets. The lines and tax rows count to 100,000 and (seq + 1) DIV 2 pairs them, so 1
    // and 2 both belong to bill 1, in categories 2 and 1. The arg call replaces only a % followed
    // by a digit, which leaves '%Y%m%d' for the server.
    return conn()->exec(QStringLiteral(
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
                            .arg(QString::number(kBills), QString::number(2 * kBills))) > 0;
}

registerpur& screen()
{
    // Built on first use and kept, so its construction is paid once and later draws reuse the same
    // choices.
    if (!g_screenObj) {
        HandOverScope keep;
        handover().runType = QStringLiteral("PUR");
        g_screenObj = std::make_unique<registerpur>();
        g_screenObj->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
        g_screenObj->bookList()->setSeleval(1);
        g_screenObj->regType()->setValue(7);
        // Only the presence of the variable counts, so an empty value or 0 also turns the day
        // totals on; it is read just once, when the screen is built.
        if (qEnvironmentVariableIsSet("ZAV_BENCH_DAYTOTAL")) g_screenObj->tick(QStringLiteral("isDayTotal"))->setChecked(true);
    }
    return *g_screenObj;
}

bool drawOnce(xmlobj& rep) { return screen().cells(rep); }

void BM_Register(benchmark::State& state)
{
    bool ok = true;
    (void)screen();
    g_screen = zavbench::meanNs(state, [&] {
        xmlobj rep;
        // The draw stands on the left of && so that it still runs after an earlier failure; with
        // the operands swapped, the remaining iterations would time nothing.
        ok = drawOnce(rep) && ok;
        g_cellCount = rep.cell.size();
    });
    if (!ok) state.SkipWithError("the register failed");
}

void BM_BareStatements(benchmark::State& state)
{
    // The library may call this function several times while it settles the iteration count, so
    // the script is recorded on the first call only. The screen is made before recording to keep
    // statements of its construction out of the script.
    if (g_script.isEmpty()) {
        xmlobj rep;
        (void)screen();
        g_script = zavbench::loggedStatements(conn(), [&] { (void)drawOnce(rep); }, &g_statements);
    }
    g_bare = zavbench::clientTime(state, g_script, kDb);
}

std::unique_ptr<xmlobj> freshReport()
{
    // The register is drawn once and each call hands out a separate copy, so a caller may change
    // its report without touching the next one. After a failed draw the kept object is dropped,
    // which makes the next call draw again instead of copying a half-filled report.
    static std::unique_ptr<xmlobj> made;
    if (!made) {
        made = std::make_unique<xmlobj>();
        if (!drawOnce(*made)) {
            made.reset();
            return nullptr;
        }
    }
    return std::make_unique<xmlobj>(*made);
}

void BM_Workbook(benchmark::State& state) { g_workbook = zavbench::workbookTime(state, freshReport); }
void BM_Fit(benchmark::State& state) { g_fit = zavbench::fitTime(state, freshReport); }
void BM_Csv(benchmark::State& state) { g_csv = zavbench::csvTime(state, freshReport); }

// Wall-clock time is asked for because the server works in another process, whose effort this
// process's CPU time would not show.
BENCHMARK(BM_Register)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_BareStatements)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_Workbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Fit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_Csv)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    const int rc = zavbench::run(argc, argv, "bench_registerpur7", prepare, [] {
        if (g_bare > 0)
            std::printf("purchase register style 7, %d bills of four books (%zu cells, %d statements): %.1f ms, the bare statements %.1f ms, "
                        "ratio %.2f (target 1.3)\n",
                        kBills, g_cellCount, g_statements, g_screen / 1e6, g_bare / 1e6, g_screen / g_bare);
        if (g_csv > 0)
            std::printf("its workbook %.1f ms, the same cells as plain CSV %.1f ms, ratio %.2f (target 2); column fitting apart %.1f ms\n",
                        g_workbook / 1e6, g_csv / 1e6, g_workbook / g_csv, g_fit / 1e6);
        // As a global, the screen would otherwise live until static destruction, after main has
        // returned.
        g_screenObj.reset();
    });
    return rc;
}
