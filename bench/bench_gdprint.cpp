// The goods-despatch workbook: a despatch of 1,000 lines, each taken from a received grey line,
// read as the print screen reads it and filled by gdprint into a workbook in memory laid out as
// its template, beside the statements that pass sent (the header, the lines, the masters and the
// one joined read of the received lines) replayed bare on the same connection, in turns.
// Saving the workbook and its PDF have no server counterpart; they are timed apart.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "invworkbook.h"
#include "msg.h"
#include "printroute.h"
#include "printselect.h"
#include "resultset.h"
#include "tablebuild.h"
#include "tradeworkbooks.h"
#include "xlobj.h"
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_gdprint";
constexpr int kLines = 1000;
zavbench::Figures g_fill;
double g_save = 0, g_pdf = 0;
size_t g_cells = 0;
msg::Responder g_quiet;
std::unique_ptr<XlWorkbook> g_wb;

Connection* conn() { return Connection::get(ctx().compcn); }
bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

printroute::Values values()
{
    printroute::Values v;
    v.kind = 2;
    v.subtype = QStringLiteral("PGD");
    v.bktype = 1;
    v.DosOrigDup = QStringLiteral("Orignal");
    return v;
}

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "magt", "mtpt", "mprd", "tgdih", "tgdil", "tpurh", "tpurl"})) return false;
    msg::setResponder(&g_quiet);
    ctx().compname = QStringLiteral("SHREE TEXTILES");
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    return exec(QStringLiteral("INSERT INTO mas (id, name, add1, city, rstno, phone1) ") + seq.arg(500)
                + QStringLiteral("SELECT n, CONCAT('PARTY ', n), 'MARKET', 'SURAT', 'R-1', '2345' FROM s"))
        && exec(QStringLiteral("INSERT INTO mtpt (id, name) VALUES (1, 'ROADWAYS')"))
        && exec(QStringLiteral("INSERT INTO mprd (id, name) ") + seq.arg(100) + QStringLiteral("SELECT n, CONCAT('QUALITY ', n) FROM s"))
        && exec(QStringLiteral("INSERT INTO tgdih (uid, bn, slno, `date`, id_mas, id_mtpt, cscr, nobales) "
                               "VALUES (1, 'GD-1', '1', '20240405', 7, 1, '1', 40)"))
        && exec(QStringLiteral("INSERT INTO tpurh (uid, bn, bdate, `date`, id_mas) ") + seq.arg(50)
                + QStringLiteral("SELECT n, CONCAT('GP-', n), '20240402', '20240402', 1 + n MOD 500 FROM s"))
        && exec(QStringLiteral("INSERT INTO tpurl (euid, uid, id_mprd, id_mprdg, id_mas, pcs, meter) ") + seq.arg(kLines)
                + QStringLiteral("SELECT n, 1 + n MOD 50, 1 + n MOD 100, 1 + (n + 7) MOD 100, 1 + n MOD 500, 20, 2000 FROM s"))
        && exec(QStringLiteral("INSERT INTO tgdil (euid, uid, id_mprd, baleno, pcs, cut, meter, price, amt, fold, priceon, lotno, "
                               "uid_recuid) ")
                + seq.arg(kLines)
                + QStringLiteral("SELECT n, 1, 1 + n MOD 100, CAST(n AS CHAR), 20, 100, 2000, 12.5, 25000, n MOD 2 * 95, 'M', "
                                 "CONCAT('L-', n), n FROM s"));
}

// The despatch's reads as the print screen makes them, then its fill into the workbook.
void fill()
{
    Connection* c = conn();
    // The header and lines in one request, each into its own set, as the screen reads them.
    (void)c->query(QStringLiteral("SELECT * FROM tgdih WHERE uid = 1; SELECT * FROM tgdil WHERE uid = 1"),
                   QStringList{QStringLiteral("PrintFlh"), QStringLiteral("PrintFll")});
    (void)loadDocumentAccounts();
    for (const auto& [table, set] : {std::pair{"mtpt", "tpt"}, {"magt", "agt"}, {"mprd", "prd"}})
        (void)c->query(QStringLiteral("SELECT * FROM ") + QLatin1String(table), QLatin1String(set));
    g_wb.reset();
    g_wb = std::make_unique<XlWorkbook>();
    g_wb->addSheet(QStringLiteral("hdata"));
    g_wb->addSheet(QStringLiteral("sheet1"))->setFormula(1, 1, QStringLiteral("hdata!B2&\"\""));
    int row = 1;
    QStringList names = tradeworkbooks::gdRequired(values());
    names << QStringLiteral("gstin") << QStringLiteral("tptfreight") << QStringLiteral("courier");
    for (const QString& n : names) g_wb->defineName(n, QStringLiteral("hdata!$B$%1").arg(++row));
    g_wb->activate(QStringLiteral("hdata"));
    WorkbookSink sink(g_wb.get());
    tradeworkbooks::gdprint(sink, values());
}

// The screen lets the workbook go after it is saved and printed, not as part of the fill: the
// last turn's is let go before each turn, off the timed path.
void FillDespatch(benchmark::State& state)
{
    g_fill = zavbench::besideReplay(
        state, conn(),
        [] {
            fill();
            return true;
        },
        [] { g_wb.reset(); });
}

// The part of the fill no statement stands for and nothing can leave out: the data sheet's cells
// the fill wrote, stored again into a new workbook's sheet (let go after the timing, as the
// fill's is), their values made beforehand. The median of a few passes, in ns.
double storeTheCells()
{
    fill();
    const XlSheet* filled = g_wb->sheet(QStringLiteral("hdata"));
    if (!filled) return 0;
    g_cells = filled->cells().size();
    std::vector<qint64> passes;
    QElapsedTimer t;
    for (int pass = 0; pass < 7; ++pass) {
        XlWorkbook wb;
        t.start();
        XlSheet* into = wb.addSheet(QStringLiteral("hdata"));
        for (const auto& [rc, cell] : filled->cells()) into->setValue(rc.first, rc.second, cell.value);
        passes.push_back(t.nsecsElapsed());
    }
    return zavbench::median(passes);
}

void SaveAndPdf(benchmark::State& state)
{
    static QTemporaryDir dir;
    qint64 saveNs = 0, pdfNs = 0, n = 0;
    for (auto _ : state) {
        fill();
        QElapsedTimer t;
        t.start();
        QString why;
        const QString path = dir.filePath(QStringLiteral("gd.xlsx"));
        if (!g_wb->save(path, &why)) state.SkipWithError("not saved");
        saveNs += t.nsecsElapsed();
        t.restart();
        if (!xlConvertToPdf(path, dir.filePath(QStringLiteral("gd.pdf")), &why)) state.SkipWithError("no PDF");
        pdfNs += t.nsecsElapsed();
        ++n;
    }
    g_save = n ? double(saveNs) / double(n) : 0;
    g_pdf = n ? double(pdfNs) / double(n) : 0;
}

BENCHMARK(FillDespatch)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(SaveAndPdf)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_gdprint", prepare, [] {
        zavbench::printFigures(QStringLiteral("a despatch of %1 lines filled into its workbook").arg(kLines), g_fill,
                               QStringLiteral("its statements bare on the same connection"));
        if (g_fill.systemMedian > 0) {
            const double store = storeTheCells();
            std::printf("of the %.1f ms beyond the statements (medians), storing the %zu cells alone %.1f ms\n",
                        (g_fill.systemMedian - g_fill.baselineMedian) / 1e6, g_cells, store / 1e6);
        }
        std::printf("apart: saved %.1f ms, its PDF %.1f ms\n", g_save / 1e6, g_pdf / 1e6);
    });
}
