// The interest memo register, style 2 over two firms of 10,000 memos each: the screen loaded and
// its cells drawn, beside the same server work as bare SQL on the company connection (the mixrpt
// read and every statement the screen sent on that connection: the pick lists, the SCHEMATA
// checks and the one UNION ALL of both firms' memos with their masters); and its workbook beside
// the same cells written as plain CSV (the column fitting timed apart); each pair in turns.
#include "benchsupport.h"
#include "companyyear.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "msg.h"
#include "register_sdr.h"
#include "reportbench.h"
#include "sqltext.h"
#include "xmlobj.h"
#include <QCheckBox>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const char* kSys = "zavbench_memoreg_sys";
const QStringList kDbs{QStringLiteral("zavbench_memoreg_a"), QStringLiteral("zavbench_memoreg_b")};
constexpr int kMemos = 10000;   // a firm
zavbench::Figures g_screen, g_workbook;
double g_fit = 0;
size_t g_cellCount = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

bool fill(const QString& name, int firm)
{
    if (!zavbench::openFirm(name, {"tdrnh", "tdrnl", "mas", "magt", "magtgrp", "mbook", "mbrnch"})) return false;
    // 400 parties and 20 agents of the same names in both firms, under other ids; a memo in four
    // received, one in ten cancelled.
    const QString off = QString::number(firm * 1000);
    return conn()->exec(QStringLiteral(
               "INSERT INTO mbrnch (id, name) VALUES (1, 'MAIN'); INSERT INTO mbook (id, book, name) VALUES (%1 + 1, 'SDR', 'INTEREST MEMO');"
               "INSERT INTO magtgrp (id, name) VALUES (%1 + 1, 'AG');"
               "INSERT INTO magt (id, name, city, id_magtgrp) SELECT seq + %1, CONCAT('AGENT ', seq), 'SURAT', %1 + 1 FROM seq_1_to_20;"
               "INSERT INTO mas (id, name, add1, city) SELECT seq + %1, CONCAT('PARTY ', seq), 'ROAD', 'SURAT' FROM seq_1_to_400;"
               "INSERT INTO tdrnh (uid, id_mbook, id_mbrnch, slno, date, id_mas, id_magt, amt, netamt, cashrec, iscancel, isset) SELECT seq, "
               "%1 + 1, 1, seq, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq % 300 DAY), '%Y%m%d'), seq % 400 + 1 + %1, seq % 20 + 1 + %1, "
               "150 + seq % 50, 150 + seq % 50, IF(seq % 4 = 0, 150 + seq % 50, 0), IF(seq % 10 = 0, 1, 0), 0 FROM seq_1_to_%2")
                            .arg(off, QString::number(kMemos))) > 0;
}

bool prepare()
{
    if (!zavbench::openMixFirms(kSys, kDbs, fill)) return false;
    ctx().compname = QStringLiteral("DEEPAK SILK MILLS");
    return true;
}

bool drawOnce(xmlobj& rep)
{
    register_sdr s;
    s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
    s.bookList()->setSeleval(1);
    s.mixTick()->setChecked(true);
    return s.cells(rep);
}

void BM_Register(benchmark::State& state)
{
    const auto draw = [] {
        xmlobj rep;
        const bool drawn = drawOnce(rep);
        g_cellCount = rep.cell.size();
        return drawn;
    };
    const QStringList bare = QStringList{zavbench::mixFirmsSql(kSys, kDbs).first()} + zavbench::sentBy(conn(), [&] { (void)draw(); });
    g_screen = zavbench::besideStatements(state, conn(), draw, bare);
}

// The report's cells, made once; each run below writes a copy of them.
const zavbench::ReportMaker freshReport = zavbench::copiesOf(drawOnce);

void BM_Workbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, freshReport); }
void BM_Fit(benchmark::State& state) { g_fit = zavbench::fitTime(state, freshReport); }

BENCHMARK(BM_Register)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_Workbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Fit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_memoregister", prepare, [] {
        zavbench::printFigures(QStringLiteral("memo register style 2 over two firms, %1 memos (%2 cells)")
                                   .arg(QString::number(2 * kMemos), QString::number(g_cellCount)),
                               g_screen, QStringLiteral("the bare statements"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
    });
}
