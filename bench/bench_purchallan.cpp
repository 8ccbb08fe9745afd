// The purchase challan register of a process book over 10,000 challans of 30,000 lines, every
// line checked against the outward lot it names (a third despatch lots, a third outward process
// lots, the rest a mix with faults of every kind): the screen's cells drawn, beside the same
// server work bare on the same connection (the statements the run sent: the lines with their
// parties, products and the lot check's joins); and its workbook beside the same cells written as
// plain CSV (the column fitting timed apart); each pair in turns.
#include "benchsupport.h"
#include "companyyear.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "msg.h"
#include "registerpurchallan.h"
#include "registry.h"
#include "reportbench.h"
#include "xmlobj.h"
#include <QComboBox>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const char* kDb = "zavbench_purchallan";
constexpr int kChallans = 10000, kLines = 3, kLots = 15000;
zavbench::Figures g_screen, g_workbook;
double g_fit = 0;
size_t g_cellCount = 0;
int g_faultLines = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openFirm(QLatin1String(kDb), {"tpoph", "tpopl", "tgdih", "tgdil", "mas", "mbook", "mprd"})) return false;
    setSetting(QStringLiteral("LOTPROCIN"), SettingValue::yesNo(true));
    setSetting(QStringLiteral("STKSTRTDT"), SettingValue::date(QDate(2024, 4, 1)));
    // Outward lots: 15,000 despatch lines and 15,000 outward process lines, quality by euid.
    // Inward lines: the first of a challan on a despatch lot, the second on an outward process
    // lot, the third every fifth challan without a lot, a lot that does not exist, or a lot of
    // another quality, else clean.
    return conn()->exec(QStringLiteral(
               "INSERT INTO mbook (id, name, type, bktype, book) VALUES (1, 'PROCESS', 'P', 2, 'PJR'), (3, 'DESPATCH', 'S', 0, 'PGD'), "
               "(4, 'OUTWARD', 'S', 0, 'POU');"
               "INSERT INTO mas (id, name, city) SELECT seq, CONCAT('PROCESS HOUSE ', seq), IF(seq % 5 = 0, '', 'SURAT') FROM seq_1_to_300;"
               "INSERT INTO mprd (id, name) SELECT seq, CONCAT('QUALITY ', seq) FROM seq_1_to_60;"
               "INSERT INTO tgdih (uid, id_mbook, date) SELECT seq, 3, '20240401' FROM seq_1_to_1000;"
               "INSERT INTO tgdil (euid, uid, id_mprd) SELECT seq, seq % 1000 + 1, seq % 60 + 1 FROM seq_1_to_%3;"
               "INSERT INTO tpoph (uid, id_mbook, id_mas, date, bn, uid_buid, chonly) SELECT 100000 + seq, 4, seq % 300 + 1, '20240401', "
               "CONCAT('O', seq), 0, 0 FROM seq_1_to_1000;"
               "INSERT INTO tpopl (euid, uid, date, id_mprd, pcs, meter) SELECT 100000 + seq, 100000 + seq % 1000 + 1, '20240401', "
               "seq % 60 + 1, 10, 1000 FROM seq_1_to_%3;"
               "INSERT INTO tpoph (uid, id_mbook, id_mas, date, bn, pbn, bndate, uid_buid, chonly) SELECT seq, 1, seq % 300 + 1, "
               "DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq % 360 DAY), '%Y%m%d'), CONCAT('C', seq), IF(seq % 2 = 0, CONCAT('B', seq), ''), "
               "IF(seq % 2 = 0, '20250331', ''), IF(seq % 2 = 0, seq, 0), 0 FROM seq_1_to_%1;"
               "INSERT INTO tpopl (euid, uid, date, id_mprd, pcs, meter, shortpcs, shortmeter, id_mbook_rec, recuid) "
               "SELECT 200000 + (h.uid - 1) * %2 + s.seq, h.uid, h.date, (h.uid + s.seq) % %3 % 60 + 1, 10, 1000, IF(h.uid % 7 = 0, 1, 0), 0, "
               "IF(s.seq = 2, 4, 3), CASE WHEN s.seq = 1 THEN (h.uid + s.seq) % %3 WHEN s.seq = 2 THEN 100000 + (h.uid + s.seq) % %3 "
               "WHEN h.uid % 5 = 1 THEN 0 WHEN h.uid % 5 = 2 THEN 999999 ELSE (h.uid + s.seq + IF(h.uid % 5 = 3, 1, 0)) % %3 END "
               "FROM tpoph h JOIN seq_1_to_%2 s WHERE h.id_mbook = 1")
                            .arg(QString::number(kChallans), QString::number(kLines), QString::number(kLots))) > 0;
}

std::unique_ptr<registerpurchallan> screen()
{
    auto s = std::make_unique<registerpurchallan>();
    s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
    s->bookList()->setSeleval(1);
    s->registerType()->setCurrentIndex(2);
    return s;
}

bool drawOnce(xmlobj& rep) { return screen()->cells(rep); }

void BM_Register(benchmark::State& state)
{
    g_screen = zavbench::besideReplay(state, conn(), zavbench::drawing(drawOnce, &g_cellCount));
    xmlobj rep;
    if (!drawOnce(rep)) return;
    g_faultLines = 0;
    for (const ReportCell& c : rep.cell)
        if (c.celldata.endsWith(u',')) ++g_faultLines;
}

const zavbench::ReportMaker freshReport = zavbench::copiesOf(drawOnce);

void BM_Workbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, freshReport); }
void BM_Fit(benchmark::State& state) { g_fit = zavbench::fitTime(state, freshReport); }

BENCHMARK(BM_Register)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();
BENCHMARK(BM_Workbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Fit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_purchallan", prepare, [] {
        zavbench::printFigures(QStringLiteral("challan register of %1 challans, %2 lines with their lot check (%3 error lines, %4 cells)")
                                   .arg(QString::number(kChallans), QString::number(kChallans * kLines), QString::number(g_faultLines),
                                        QString::number(g_cellCount)),
                               g_screen, QStringLiteral("the bare statements"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
    });
}
