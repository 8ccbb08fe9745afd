// The VAT 07-A annexure over 50,000 purchase vouchers of 400 suppliers with two tax rows each:
// its cells drawn, beside the same server work bare on the same connection (the one grouped
// statement of the vouchers with their dealers and their exempt and other sums, as the run sent
// it); and its workbook beside the same cells written as plain CSV (the column fitting timed
// apart); each pair in turns.
#include "benchsupport.h"
#include "branchselect.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "msg.h"
#include "reportbench.h"
#include "tablebuild.h"
#include "vatreports.h"
#include "xmlobj.h"
#include <QCheckBox>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const QString kDb = QStringLiteral("zavbench_vat07a");
constexpr int kVouchers = 50000;
zavbench::Figures g_screen, g_workbook;
double g_fit = 0;
size_t g_cellCount = 0;
std::unique_ptr<vat07a> g_screenObj;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openCompany(kDb, {"toprh", "toprh2", "toprl", "mas", "mstcat", "mbook", "mbrnch"})) return false;
    ctx().compname = QStringLiteral("DEEPAK SILK MILLS");
    // Every voucher of the working branch, one taxed and one exempt row; a tenth of the
    // suppliers cash purchases with a typed seller.
    const QString fixture = QStringLiteral(
        "INSERT INTO mbrnch (id, name) VALUES (1, 'MAIN');"
        "INSERT INTO mbook (id, book, name, notpost, prdmfg) VALUES (1, 'PUR', 'PURCHASE', 0, 0);"
        "INSERT INTO mstcat (id, name, ftype) VALUES (1, 'VAT 5%', 'V'), (2, 'EXEMPT', 'F');"
        "INSERT INTO mas (id, name, city, rstno, atype, outofstat) SELECT seq, CONCAT('SUPPLIER ', LPAD(seq, 3, '0')), ' SURAT', "
        "CONCAT('24', LPAD(seq, 9, '0')), IF(seq MOD 10 = 0, 12, 0), 0 FROM seq_1_to_400;"
        "INSERT INTO toprh (uid, id_mbook, id_mas, id_mbrnch, date, bn, lstamt, name, city, tin) SELECT seq, 1, seq MOD 400 + 1, 1, "
        "DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq MOD 360 DAY), '%Y%m%d'), seq, 250, IF(seq MOD 7 = 0, CONCAT('SELLER ', seq MOD 50), ''), "
        "'VAPI', CONCAT('T', seq MOD 50) FROM seq_1_to_%1;"
        "INSERT INTO toprh2 (uid, id_mstcat, tsale, lstamt) SELECT (seq + 1) DIV 2, seq MOD 2 + 1, 5000, IF(seq MOD 2 = 0, 250, 0) FROM seq_1_to_%2");
    return conn()->exec(fixture.arg(QString::number(kVouchers), QString::number(2 * kVouchers))) > 0;
}

vat07a& screen()
{
    if (!g_screenObj) {
        ctx().branchcode = QStringLiteral("1");
        g_screenObj = std::make_unique<vat07a>();
        g_screenObj->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
    }
    return *g_screenObj;
}

bool drawOnce(xmlobj& rep) { return screen().cells(rep); }

void BM_Annexure(benchmark::State& state)
{
    (void)screen();
    g_screen = zavbench::besideReplay(state, conn(), zavbench::drawing(drawOnce, &g_cellCount));
}

const zavbench::ReportMaker freshReport = zavbench::copiesOf(drawOnce);

void BM_Workbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, freshReport); }
void BM_Fit(benchmark::State& state) { g_fit = zavbench::fitTime(state, freshReport); }

BENCHMARK(BM_Annexure)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();
BENCHMARK(BM_Workbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Fit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    const int rc = zavbench::run(argc, argv, "bench_vat07a", prepare, [] {
        zavbench::printFigures(QStringLiteral("VAT 07-A annexure, %1 vouchers (%2 cells)").arg(QString::number(kVouchers), QString::number(g_cellCount)),
                               g_screen, QStringLiteral("the bare statements"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
        g_screenObj.reset();
    });
    return rc;
}
