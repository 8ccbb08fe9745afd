// The unit registers of a process house, each beside the same server work bare on the same
// connection, in turns: the missing unit challan check over the range 1 to 999,999 of a unit with
// 200,000 challans in the year (the same SELECT of its used numbers), and the unit challan
// register of all 20,000 challans of a unit, 40,000 lines, in style 1 (its one selection with the
// same joins and order, as the run sent it); and that register's workbook beside the same cells as
// plain CSV, in turns.
#include "benchsupport.h"
#include "companyyear.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "gaps.h"
#include "msg.h"
#include "registerunitchallan.h"
#include "reportbench.h"
#include "rptmissingunit.h"
#include "xmlobj.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QSpinBox>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const char* kDb = "zavbench_unitregisters";
constexpr int kChallans = 20000, kLines = 2, kNumbered = 200000;
zavbench::Figures g_check, g_screen, g_workbook;
double g_fit = 0;
qint64 g_missing = 0;
size_t g_cellCount = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    if (!zavbench::openFirm(QLatin1String(kDb), {"tpuch", "tpucl", "tpurl", "mas", "munit", "mcharg", "mmarka"})) return false;
    // Unit 1's register: challans of 300 parties, half billed, a line of each from a grey line.
    // Unit 2's numbering: every fifth number of the first 250,000 unused.
    return conn()->exec(QStringLiteral(
               "INSERT INTO munit (id, name, utype) VALUES (1, 'DYEING HOUSE', 1), (2, 'FARMATEX', 2);"
               "INSERT INTO mas (id, name, city) SELECT seq, CONCAT('PARTY ', seq), 'SURAT' FROM seq_1_to_300;"
               "INSERT INTO mcharg (id, name) SELECT seq, CONCAT('PROCESS ', seq) FROM seq_1_to_12;"
               "INSERT INTO mmarka (id, name) SELECT seq, CONCAT('MARKA ', seq) FROM seq_1_to_40;"
               "INSERT INTO tpurl (euid, id_mprd, id_mmarka, id_mas) SELECT seq, 1, seq % 40 + 1, seq % 300 + 1 FROM seq_1_to_5000;"
               "INSERT INTO tpuch (uid, id_munit, slno, date, id_mbrnch, chonly, id_mas2, id_recmas, unitch, id_mas, uid_buid, bn, bndate) "
               "SELECT seq, 1, seq, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq % 360 DAY), '%Y%m%d'), 1, 0, seq % 300 + 1, "
               "(seq * 7) % 300 + 1, seq % 2, IF(seq % 2 = 1, 2, seq % 300 + 1), IF(seq % 2 = 0, seq, 0), CONCAT('B', seq), '20250310' "
               "FROM seq_1_to_%1;"
               "INSERT INTO tpucl (euid, uid, id_mcharg, id_mmarka, baleno, pcs, price, amt, uid_recuid, id_mprd, id_mas) "
               "SELECT (h.uid - 1) * %2 + s.seq, h.uid, (h.uid + s.seq) % 12 + 1, h.uid % 40 + 1, CONCAT('IN', h.uid), 10, 12.5, 125, "
               "IF(s.seq = 1, h.uid % 6000 + 1, 0), 1, h.id_mas2 FROM tpuch h JOIN seq_1_to_%2 s;"
               "INSERT INTO tpuch (uid, id_munit, slno, date, id_mbrnch, chonly) SELECT %1 + seq, 2, seq, '20240601', seq % 3 + 1, 0 "
               "FROM seq_1_to_250000 WHERE seq % 5 <> 0 LIMIT %3")
                            .arg(QString::number(kChallans), QString::number(kLines), QString::number(kNumbered))) > 0;
}

NumberSeries challanSeries() { return missingUnitChallanMember().series(ctx().dtbegfyr, ctx().dtendfyr, 2); }

void BM_MissingCheck(benchmark::State& state)
{
    const NumberSeries series = challanSeries();
    g_check = zavbench::besideStatements(
        state, conn(),
        [&] {
            // The rows of six, as the screen builds them.
            QVector<QVector<qint64>> rows;
            QVector<qint64> row;
            QString why;
            const bool ok = missingNumbers(conn(), series, 1, 999999, [&](qint64 n) {
                row.append(n);
                if (row.size() == 6) rows.append(std::exchange(row, {}));
            }, &why);
            if (!row.isEmpty()) rows.append(row);
            g_missing = 0;
            for (const auto& r : rows) g_missing += r.size();
            return ok;
        },
        {usedNumbersSql(series, 1, 999999)});
    state.counters["missing"] = double(g_missing);
}

std::unique_ptr<registerunitchallan> screen()
{
    auto s = std::make_unique<registerunitchallan>();
    s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
    s->unitList()->setSeleval(1);
    s->registerType()->setCurrentIndex(2);
    s->styleBox()->setValue(1);
    return s;
}

bool drawOnce(xmlobj& rep) { return screen()->cells(rep); }

void BM_Register(benchmark::State& state)
{
    g_screen = zavbench::besideReplay(state, conn(), zavbench::drawing(drawOnce, &g_cellCount));
}

const zavbench::ReportMaker freshReport = zavbench::copiesOf(drawOnce);

void BM_Workbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, freshReport); }
void BM_Fit(benchmark::State& state) { g_fit = zavbench::fitTime(state, freshReport); }

BENCHMARK(BM_MissingCheck)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();
BENCHMARK(BM_Register)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();
BENCHMARK(BM_Workbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Fit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_unitregisters", prepare, [] {
        zavbench::printFigures(QStringLiteral("missing unit challans over 1-999,999 (%1 used, %2 missing)")
                                   .arg(QString::number(kNumbered), QString::number(g_missing)),
                               g_check, QStringLiteral("the bare SELECT"));
        zavbench::printFigures(QStringLiteral("unit challan register of %1 challans, %2 lines (%3 cells)")
                                   .arg(QString::number(kChallans), QString::number(kChallans * kLines), QString::number(g_cellCount)),
                               g_screen, QStringLiteral("the bare selection"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
    });
}
