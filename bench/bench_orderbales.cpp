// The Mix Firms due and dispatched bale register over three firm databases: 50,000 order lines
// in the order-holding firm and 150,000 challan lines (50,000 a firm, each billed), read by the
// screen (the firm list read and checked as the screen loads, then the order lines and the
// union of the firms' challans, their bales worked out and the rows grouped), beside the same
// server work as bare SQL on the same connection, in turns: the mixrpt read, the SCHEMATA check
// of the three names and the register's statements.
#include "companyyear.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "handover.h"
#include "msg.h"
#include "rptordduedispatch.h"
#include "sqltext.h"
#include "tablebuild.h"
#include <QCheckBox>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kSys = "zavbench_orderbales_sys";
const QStringList kDbs{QStringLiteral("zavbench_orderbales_a"), QStringLiteral("zavbench_orderbales_b"),
                       QStringLiteral("zavbench_orderbales_c")};
constexpr int kLines = 50000;
zavbench::Figures g_screen;
int g_rows = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

// Every firm gets challans made from the order lines of the first firm (its euid in uid_recuid).
bool fill(const QString& name, int firm)
{
    if (!zavbench::openFirm(name, {"tpzrh", "tpzrl", "topenl", "tslsh", "mtpt", "mprd", "mas", "magt", "mpack", "mgrp", "marea"})) return false;
    const QString n = QString::number(kLines);
    if (conn()->exec(QStringLiteral("INSERT INTO mtpt (id, name) SELECT seq, CONCAT('TRANSPORT ', seq) FROM seq_1_to_40;"
                                    "INSERT INTO tslsh (uid, bn, date, grno, grdt, station, id_mtpt) SELECT seq, seq, '20240601', "
                                    "CONCAT('LR', seq), '2024-06-02', 'DELHI', 1 + seq % 40 FROM seq_1_to_%1;"
                                    "INSERT INTO topenl (euid, uid, uid_recuid, baleno, pcs, meter, desa, desb, uid_buid, date) "
                                    "SELECT seq, seq, seq, CONCAT(%2, '-', seq), 20, 110, 'M', 'N', seq, '20240601' FROM seq_1_to_%3")
                         .arg(QString::number(kLines / 5), QString::number(firm), n))
        < 0)
        return false;
    if (firm != 0) return true;
    return conn()->exec(QStringLiteral(
               "INSERT INTO mprd (id, name, cut) SELECT seq, CONCAT('QUALITY ', seq), 5.5 FROM seq_1_to_300;"
               "INSERT INTO mpack (id, name) VALUES (1, 'BOX');"
               "INSERT INTO mas (id, name, city) SELECT seq, CONCAT('PARTY ', seq), 'SURAT' FROM seq_1_to_800;"
               "INSERT INTO magt (id, name, city) SELECT seq, CONCAT('AGENT ', seq), 'SURAT' FROM seq_1_to_60;"
               "INSERT INTO tpzrh (uid, slno, bn, date, bdate) SELECT seq, seq, seq, "
               "DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq % 300 DAY), '%Y%m%d'), '2024-04-01' FROM seq_1_to_%1;"
               "INSERT INTO tpzrl (euid, uid, date, id_mas, id_magt, id_mprd, id_mpack, pcs, price, desa, nbales, nbalesc, iscancel) "
               "SELECT seq, (seq - 1) DIV 4 + 1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL ((seq - 1) DIV 4 + 1) % 300 DAY), '%Y%m%d'), "
               "seq % 800 + 1, seq % 60 + 1, seq % 300 + 1, 1, 100, 12, 'MK', 5, 0, seq % 20 = 0 FROM seq_1_to_%2")
                                .arg(QString::number(kLines / 4), QString::number(kLines)))
           > 0;
}

// The first firm, holding the orders, stays the company connection.
bool prepare() { return zavbench::openMixFirms(kSys, kDbs, fill); }

std::unique_ptr<rptordduedispatch> screen()
{
    handover().isAssort21 = false;
    auto s = std::make_unique<rptordduedispatch>();
    s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
    s->mixFirms()->setChecked(true);
    return s;
}

void BM_Register(benchmark::State& state)
{
    const auto read = screen();
    const QStringList sql = zavbench::mixFirmsSql(kSys, kDbs) << read->lineSql() << read->challanSql();
    g_screen = zavbench::besideStatements(
        state, conn(),
        [] {
            auto s = screen();
            (void)s->gather();
            g_rows = int(s->rows().size());
            return true;
        },
        sql);
    state.counters["rows"] = g_rows;
}

BENCHMARK(BM_Register)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_orderbales", prepare, [] {
        zavbench::printFigures(QStringLiteral("Mix Firms due bale register over three firms, %1 order lines and %2 challan lines (%3 rows)")
                                   .arg(QString::number(kLines), QString::number(3 * kLines), QString::number(g_rows)),
                               g_screen, QStringLiteral("the bare statements"));
    });
}
