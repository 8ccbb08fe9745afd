// The Monthly Sum of the product-group-wise sales analysis over twelve months of 100,000 sales
// lines: the report's cells beside its one grouped read as bare SQL on the same connection, and
// its workbook beside the same cells written as plain CSV (the column fitting timed apart), each
// pair in turns.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "msg.h"
#include "rangedanalysis.h"
#include "reportbench.h"
#include "tablebuild.h"
#include "xmlobj.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const QString kDb = QStringLiteral("zavbench_monthsum");
constexpr int kLines = 100000;
const QDate kFrom(2024, 4, 1), kTo(2025, 3, 31);
zavbench::Figures g_cells, g_workbook;
double g_fit = 0;
size_t g_cellCount = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

QVector<rangedreport::Section> groups()
{
    QVector<rangedreport::Section> out;
    for (int id = 1; id <= 10; ++id) out.append({QString::number(id), QStringLiteral("GROUP %1").arg(id, 2, 10, QChar(u'0'))});
    return out;
}

bool prepare()
{
    if (!zavbench::openCompany(kDb, {"tslsl", "mprd", "mgrp", "mbook"})) return false;
    ctx().compname = QStringLiteral("DEEPAK SILK MILLS");
    // 10 groups of 20 qualities each, every quality sold on every day of the year.
    return conn()->exec(QStringLiteral(
               "INSERT INTO mbook (id, name, type, book, notpost) VALUES (1, 'SALES', 'S', 'SLI', 0);"
               "INSERT INTO mgrp (id, name) SELECT seq, CONCAT('GROUP ', LPAD(seq, 2, '0')) FROM seq_1_to_10;"
               "INSERT INTO mprd (id, name, id_mgrp) SELECT seq, CONCAT('QUALITY ', LPAD(seq, 3, '0')), (seq - 1) DIV 20 + 1 FROM seq_1_to_200;"
               "INSERT INTO tslsl (date, id_mprd, bn, baleno, pcs, meter, amt, adl) "
               "SELECT DATE_FORMAT('2024-04-01' + INTERVAL (seq MOD 365) DAY, '%Y%m%d'), seq MOD 200 + 1, seq DIV 4, seq DIV 3, 2, 110.5, "
               "5525.25, 12.5 FROM seq_0_to_%1")
                            .arg(QString::number(kLines - 1))) > 0;
}

bool cells(xmlobj& rep)
{
    QVector<rangedreport::MonthSum> sums;
    if (conn()->forEachRow(rangedreport::monthSumSql(kFrom, kTo, groups()),
                           [&](const RawRow& r) { sums.append(rangedreport::monthSumOf(r)); }) < 0)
        return false;
    rangedreport::writeMonths(rep, QStringLiteral("All Quality Group Wise Sales "), QStringLiteral("From :01/04/2024 Upto 31/03/2025"),
                              rangedreport::monthsOf(kFrom, kTo), sums);
    return !sums.isEmpty();
}

void BM_MonthSumCells(benchmark::State& state)
{
    // The sales-book check and the grouped read, as the report sends them.
    const QStringList read{QStringLiteral("SELECT id FROM mbook WHERE book LIKE 'SLI%' AND IFNULL(notpost, 0) = 0 ORDER BY id"),
                           rangedreport::monthSumSql(kFrom, kTo, groups())};
    g_cells = zavbench::besideStatements(
        state, conn(),
        zavbench::drawing(cells, &g_cellCount),
        read);
}

// The report's cells, made once; each run below writes a copy of them.
const zavbench::ReportMaker freshReport = zavbench::copiesOf(cells);

void BM_MonthSumWorkbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, freshReport); }
void BM_MonthSumFit(benchmark::State& state) { g_fit = zavbench::fitTime(state, freshReport); }

BENCHMARK(BM_MonthSumCells)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_MonthSumWorkbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_MonthSumFit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_monthsum", prepare, [] {
        zavbench::printFigures(QStringLiteral("Monthly Sum over %1 lines of twelve months (%2 cells)")
                                   .arg(QString::number(kLines), QString::number(g_cellCount)),
                               g_cells, QStringLiteral("its grouped read bare on the same connection"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
    });
}
