// The sales challan register by date over 10,000 challans of 50,000 lines (two piece rows a line),
// all challans with their bills and the colour column: the screen's cells drawn, beside the same
// server work bare on the same connection (the book list, the line statement and the grouped
// colour read, as the run sent them); and its workbook beside the same cells written as plain
// CSV; each pair in turns.
#include "benchsupport.h"
#include "companyyear.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "msg.h"
#include "registersaleschallan.h"
#include "reportbench.h"
#include "xmlobj.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const char* kDb = "zavbench_saleschallan";
constexpr int kChallans = 10000, kLines = 5;
zavbench::Figures g_screen, g_workbook;
double g_fit = 0;
size_t g_cellCount = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openFirm(QLatin1String(kDb), {"topenh", "topenl", "topnld", "mas", "mbook", "mprd", "mpack", "mchart"})) return false;
    // Half the challans billed, a tenth of those after the period.
    return conn()->exec(QStringLiteral(
               "INSERT INTO mbook (id, name, type) VALUES (1, 'SALES', 'S');"
               "INSERT INTO mas (id, name, city) SELECT seq, CONCAT('PARTY ', seq), 'SURAT' FROM seq_1_to_300;"
               "INSERT INTO mprd (id, name, cut) SELECT seq, CONCAT('QUALITY ', seq), seq % 7 FROM seq_1_to_60;"
               "INSERT INTO mpack (id, name) VALUES (1, 'BALE'), (2, 'ROLL'); INSERT INTO mchart (id, name) VALUES (1, 'RED');"
               "INSERT INTO topenh (uid, id_mbook, id_mas, date, psno, uid_buid, bn, bndate, iscancel, issettel) SELECT seq, 1, seq % 300 + 1, "
               "DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq % 360 DAY), '%Y%m%d'), seq, IF(seq % 2 = 0, seq, 0), IF(seq % 2 = 0, seq, ''), "
               "IF(seq % 2 = 0, IF(seq % 20 = 0, '20250420', '20250301'), ''), 0, 0 FROM seq_1_to_%1;"
               "INSERT INTO topenl (euid, uid, id_mprd, id_mpack, id_mchart, pcs, meter, cut, price) SELECT (h.uid - 1) * %2 + s.seq, h.uid, "
               "(h.uid + s.seq) % 60 + 1, s.seq % 3, 1, 10, 55, 5.5, 100 FROM topenh h JOIN seq_1_to_%2 s;"
               "INSERT INTO topnld (euid, uid, color) SELECT l.euid, l.uid, ELT(s.seq, 'RED', 'BLUE') FROM topenl l JOIN seq_1_to_2 s")
                            .arg(QString::number(kChallans), QString::number(kLines))) > 0;
}

std::unique_ptr<registersaleschallan> screen()
{
    auto s = std::make_unique<registersaleschallan>();
    s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
    s->bookList()->setSeleval(1);
    s->registerType()->setCurrentIndex(2);
    s->order()->button(2)->setChecked(true);
    s->colourTick()->setChecked(true);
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

BENCHMARK(BM_Register)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Workbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Fit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_saleschallan", prepare, [] {
        zavbench::printFigures(QStringLiteral("date register of %1 challans, %2 lines (%3 cells)")
                                   .arg(QString::number(kChallans), QString::number(kChallans * kLines), QString::number(g_cellCount)),
                               g_screen, QStringLiteral("the bare statements"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
    });
}
