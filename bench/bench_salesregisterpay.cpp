// The collection book over two firms of 10,000 bills and 20,000 payments each, one state filter
// on: the screen loaded and its cells drawn, beside the same server work bare on the company
// connection (the mixrpt read, and every statement the screen sent on that connection: the pick
// lists, the SCHEMATA check, the run key, the filter insert and delete, the union of the bills and
// of the lines and each firm's grouped reads); and its workbook beside the same cells written as
// plain CSV (the column fitting timed apart); each pair in turns.
#include "benchsupport.h"
#include "reportbench.h"
#include "companyyear.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "msg.h"
#include "registerfilters.h"
#include "registersales_with_payment.h"
#include "resultset.h"
#include "sqltext.h"
#include "tablebuild.h"
#include "xmlobj.h"
#include <QCheckBox>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const char* kSys = "zavbench_collbook_sys";
const QStringList kDbs{QStringLiteral("zavbench_collbook_a"), QStringLiteral("zavbench_collbook_b")};
constexpr int kBills = 10000;   // a firm
zavbench::Figures g_screen, g_workbook;
double g_fit = 0;
size_t g_cellCount = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

bool fill(const QString& name, int firm)
{
    if (!zavbench::openFirm(name, {"tslsh", "tslsl", "tslsh2", "tslslcalc", "tslshcalc", "mbillsnd", "olgr", "tjll", "twslh", "mas",
                                   "magt", "magm", "marea", "mstates", "magtgrp", "mbook", "msch", "mprd", "mpack", "tmpmas", "tmpagt",
                                   "tmpara", "tmpagm", "tmpsch", "tmpagrp", "tmpstates", "tmpgrp"}))
        return false;
    // 400 parties of the same names in both firms, under other ids; two receipts a bill, one of
    // them through a journal with an adjustment slot; a freight sundry on every tenth bill.
    const QString off = QString::number(firm * 1000);
    return conn()->exec(QStringLiteral(
               "INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1); INSERT INTO magm (id, name) VALUES (1, 'G');"
               "INSERT INTO mstates (id, name) VALUES (1, 'GUJARAT'), (2, 'MAHARASHTRA');"
               "INSERT INTO marea (id, name, id_mstates) VALUES (1, 'SURAT', 1), (2, 'PUNE', 2);"
               "INSERT INTO magtgrp (id, name) VALUES (1, 'AG'); INSERT INTO magt (id, name, id_magtgrp) VALUES (1, 'RAM', 1);"
               "INSERT INTO mbook (id, book, bktype, name) VALUES (1, 'SLI', 1, 'SALES'), (2, 'CAS', 0, 'CASH'), (3, 'J01', 0, 'JOURNAL');"
               "INSERT INTO mprd (id, name) VALUES (1, 'SILK'); INSERT INTO mpack (id, name) VALUES (1, 'BALE');"
               "INSERT INTO mbillsnd (id, heading, method, sortorder) VALUES (1, 'FREIGHT', 1, 1);"
               "INSERT INTO mas (id, name, add1, city, phone1, lfno, id_msch, id_magm, outvw) SELECT seq + %1, CONCAT('PARTY ', seq), 'ROAD', "
               "'SURAT', '999', seq, 1, 1, 1 FROM seq_1_to_400;"
               "INSERT INTO tslsh (uid, id_mbook, id_mas, id_magt, date, bn, netamt, lstamt, fret) SELECT seq, 1, seq % 400 + 1 + %1, 1, "
               "DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq % 300 DAY), '%Y%m%d'), seq, 10500, 500, 10 FROM seq_1_to_%2;"
               "INSERT INTO tslsh2 (uid, sgstamt, cgstamt) SELECT seq, 250, 250 FROM seq_1_to_%2;"
               "INSERT INTO tslsl (uid, date, id_mprd, id_mpack, desa, price, amt, baleno) SELECT h.uid, h.date, 1, 1, 'PLAIN', 100, 10000, h.uid "
               "FROM tslsh h;"
               "INSERT INTO tslshcalc (uid, id_mbillsnd, bvalue, ctype, sndamt) SELECT seq * 10, 1, 10, 'A', 10 FROM seq_1_to_%3;"
               "INSERT INTO olgr (uid, id_mbook, id_mas, bn, bndt, date, amt) SELECT uid, 1, id_mas, bn, date, date, -netamt FROM tslsh;"
               "INSERT INTO olgr (uid, id_mbook, id_mas, bn, bndt, date, amt) SELECT uid + 100000, 2, id_mas, bn, date, "
               "DATE_FORMAT(DATE_ADD(STR_TO_DATE(date, '%Y%m%d'), INTERVAL 20 DAY), '%Y%m%d'), 6000 FROM tslsh;"
               "INSERT INTO olgr (uid, id_mbook, id_mas, bn, bndt, date, amt, intr, adjamta, id_mas_adja, adjrema) SELECT uid + 200000, 3, "
               "id_mas, bn, date, DATE_FORMAT(DATE_ADD(STR_TO_DATE(date, '%Y%m%d'), INTERVAL 40 DAY), '%Y%m%d'), 4500, 12, 12, id_mas, 'LATE' "
               "FROM tslsh;"
               "INSERT INTO tjll (euid, id_mbook, dvn) SELECT uid + 200000, 3, uid FROM tslsh")
                            .arg(off, QString::number(kBills), QString::number(kBills / 10))) > 0;
}

bool prepare()
{
    if (!zavbench::openMixFirms(kSys, kDbs, fill)) return false;
    ctx().compname = QStringLiteral("DEEPAK SILK MILLS");
    return true;
}

std::unique_ptr<registersales_with_payment> screen()
{
    auto s = std::make_unique<registersales_with_payment>();
    s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
    s->findChild<QCheckBox*>(QStringLiteral("chkMixFirm"))->setChecked(true);
    ResultSet* states = rs(QStringLiteral("SelStatesList2os"));
    if (states) {
        (void)local::exec(QStringLiteral("UPDATE %1 SET tik = '#' WHERE name = 'GUJARAT'").arg(states->table()));
        states->invalidate();
    }
    return s;
}

bool drawOnce(xmlobj& rep)
{
    auto s = screen();
    const bool ok = s->cells(rep);
    return ok;
}

void BM_Register(benchmark::State& state)
{
    QStringList sql{zavbench::mixFirmsSql(kSys, kDbs).first()};
    xmlobj first;
    sql += zavbench::sentBy(conn(), [&] { (void)drawOnce(first); });
    g_screen = zavbench::besideStatements(
        state, conn(),
        zavbench::drawing(drawOnce, &g_cellCount),
        sql);
}

// The report's cells, made once; each run below writes a copy of them.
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
    return zavbench::run(argc, argv, "bench_salesregisterpay", prepare, [] {
        zavbench::printFigures(QStringLiteral("collection book over two firms, %1 bills and %2 payments (%3 cells)")
                                   .arg(QString::number(2 * kBills), QString::number(4 * kBills), QString::number(g_cellCount)),
                               g_screen, QStringLiteral("the bare statements"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
    });
}
