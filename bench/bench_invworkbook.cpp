// The workbook output of invoices: 200 invoices of 20 lines each read as the print screen reads
// them (a voucher's header, lines, tax rows, line details and consignor row in one request, then
// the accounts it names) and filled by BILLPRINT into
// a map of cells, beside the statements that pass sent replayed bare on the same connection, in
// turns. Working copies, their saves and their PDFs have no server counterpart; they are timed
// apart.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "invworkbook.h"
#include "msg.h"
#include "printroute.h"
#include "printselect.h"
#include "resultset.h"
#include "tablebuild.h"
#include "xlobj.h"
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_invworkbook";
constexpr int kInvoices = 200, kLines = 20;
zavbench::Figures g_fill;
double g_copy = 0, g_pdf = 0, g_store = 0;
int g_cells = 0;
msg::Responder g_quiet;

Connection* conn() { return Connection::get(ctx().compcn); }
bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "magt", "mtpt", "mprd", "mpack", "tslsh", "tslsl", "tslsh2", "tslsld",
                                                    "tslsht"})) return false;
    msg::setResponder(&g_quiet);
    ctx().compname = QStringLiteral("SHREE TEXTILES");
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ");
    return exec(QStringLiteral("INSERT INTO mas (id, name, add1, city, pin, rstno, phone1) ") + seq.arg(500)
                + QStringLiteral("SELECT n, CONCAT('PARTY ', n), 'MARKET', 'SURAT', '395002', 'R-1', '2345' FROM s"))
        && exec(QStringLiteral("INSERT INTO magt (id, name) ") + seq.arg(20) + QStringLiteral("SELECT n, CONCAT('AGENT ', n) FROM s"))
        && exec(QStringLiteral("INSERT INTO mtpt (id, name) ") + seq.arg(30) + QStringLiteral("SELECT n, CONCAT('TRANSPORT ', n) FROM s"))
        && exec(QStringLiteral("INSERT INTO mprd (id, name, ignorecut) ") + seq.arg(100)
                + QStringLiteral("SELECT n, CONCAT('QUALITY ', n), n MOD 2 FROM s"))
        && exec(QStringLiteral("INSERT INTO mpack (id, name) ") + seq.arg(10) + QStringLiteral("SELECT n, CONCAT('PACK ', n) FROM s"))
        && exec(QStringLiteral("INSERT INTO tslsh (uid, id_mbook, id_mbrnch, id_mas, id_magt, id_mtpt, bn, `date`, amt, netamt, cscr) ")
                + seq.arg(kInvoices)
                + QStringLiteral("SELECT n, 1, 1, 1 + n MOD 500, 1 + n MOD 20, 1 + n MOD 30, CAST(n AS CHAR), '20240405', "
                                 "n * 1000, n * 1000.55, '1' FROM s"))
        && exec(QStringLiteral("INSERT INTO tslsl (euid, uid, id_mprd, id_mpack, pcs, meter, price, amt, priceon, desa, psdt) ")
                + seq.arg(kInvoices * kLines)
                + QStringLiteral("SELECT n, 1 + (n - 1) DIV %1, 1 + n MOD 100, 1 + n MOD 10, 3, 145, 50, 7250, 'M', "
                                 "CONCAT('DESIGN ', n), '20240405' FROM s")
                      .arg(kLines))
        && exec(QStringLiteral("INSERT INTO tslsld (eruid, uid, euid, pcs, meter) ") + seq.arg(kInvoices * kLines * 2)
                + QStringLiteral("SELECT n, 1 + (1 + (n - 1) DIV 2 - 1) DIV %1, 1 + (n - 1) DIV 2, 1 + n MOD 2, 45 + n MOD 7 FROM s")
                      .arg(kLines));
}

printroute::Values values()
{
    printroute::Values v;
    v.kind = 2;
    v.subtype = QStringLiteral("SLI");
    v.bktype = 1;
    v.DosOrigDup = QStringLiteral("Orignal");
    v.invflht = QStringLiteral("tslsht");
    return v;
}

// One invoice's reads as the print screen makes them, then its fill; its cells into `keep`
// when given.
int fillOne(int uid, SinkCells* keep = nullptr)
{
    const QString id = QString::number(uid);
    Connection* c = conn();
    // The voucher's sets in one request, each into its own, as the screen reads them.
    (void)c->query(QStringLiteral("SELECT * FROM tslsh WHERE uid = %1; SELECT * FROM tslsl WHERE uid = %1; "
                                  "SELECT * FROM tslsh2 WHERE uid = %1; SELECT * FROM tslsld WHERE uid = %1; "
                                  "SELECT * FROM tslsht WHERE uid = %1")
                       .arg(id),
                   QStringList{QStringLiteral("PrintFlh"), QStringLiteral("PrintFll"), QStringLiteral("PrintFlh2"),
                               QStringLiteral("PrintFlld"), QStringLiteral("PrintFlht")});
    (void)loadDocumentAccounts();
    MapSink sink({QStringLiteral("*")});
    invworkbook::BILLPRINT(sink, values());
    if (keep) *keep = sink.cells;
    return int(sink.cells.size());
}

void loadMasters()
{
    for (const auto& [table, set] : {std::pair{"mtpt", "tpt"}, {"magt", "agt"}, {"mprd", "prd"}, {"mpack", "mpack"}})
        (void)conn()->query(QStringLiteral("SELECT * FROM ") + QLatin1String(table), QLatin1String(set));
}

void FillInvoices(benchmark::State& state)
{
    g_fill = zavbench::besideReplay(state, conn(), [] {
        loadMasters();
        g_cells = 0;
        for (int uid = 1; uid <= kInvoices; ++uid) g_cells += fillOne(uid);
        return true;
    });
    state.counters["cells"] = g_cells;
}

// The part of the fill no statement stands for and nothing can leave out: the same cells stored
// again as the fill's sink keeps them, their keys and values made beforehand. The median of a
// few passes, in ns.
double storeTheCells()
{
    loadMasters();
    QList<SinkCells> filled(kInvoices);
    for (int uid = 1; uid <= kInvoices; ++uid) fillOne(uid, &filled[uid - 1]);
    QList<QList<std::pair<QString, XlValue>>> made;
    for (const SinkCells& cells : std::as_const(filled)) {
        QList<std::pair<QString, XlValue>> one;
        cells.forEach([&](const QString& key, const XlValue& v) { one.append({key, v}); });
        made.append(one);
    }
    std::vector<qint64> passes;
    QElapsedTimer t;
    for (int pass = 0; pass < 7; ++pass) {
        t.start();
        for (const QList<std::pair<QString, XlValue>>& cells : std::as_const(made)) {
            SinkCells into;
            for (const auto& [key, v] : cells) into.insert(key, XlValue(v));
            benchmark::DoNotOptimize(into);
        }
        passes.push_back(t.nsecsElapsed());
    }
    return zavbench::median(passes);
}

// The working copy of the plain template, filled, saved and turned into a PDF.
void CopiesAndPdfs(benchmark::State& state)
{
    static QTemporaryDir dir;
    qint64 copyNs = 0, pdfNs = 0, n = 0;
    loadMasters();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        XlWorkbook* wb = xlOpenTemplate(QStringLiteral("inv-plain"));
        if (!wb) {
            state.SkipWithError("no template (bin/formats)");
            break;
        }
        fillOne(1 + int(n % kInvoices));
        wb->activate(QStringLiteral("hdata"));
        WorkbookSink sink(wb);
        invworkbook::BILLPRINT(sink, values());
        wb->activate(QStringLiteral("sheet1"));
        wb->save();
        copyNs += t.nsecsElapsed();
        t.restart();
        QString why;
        if (!xlConvertToPdf(wb->path(), dir.filePath(QStringLiteral("bill.pdf")), &why)) state.SkipWithError("no PDF");
        pdfNs += t.nsecsElapsed();
        const QString path = wb->path();
        xlg().xlapp->close(wb);
        QFile::remove(path);
        ++n;
    }
    g_copy = n ? double(copyNs) / double(n) : 0;
    g_pdf = n ? double(pdfNs) / double(n) : 0;
}

BENCHMARK(FillInvoices)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(CopiesAndPdfs)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_invworkbook", prepare, [] {
        zavbench::printFigures(QStringLiteral("%1 invoices of %2 lines filled into cells").arg(QString::number(kInvoices), QString::number(kLines)),
                               g_fill, QStringLiteral("their statements bare on the same connection"));
        if (g_fill.systemMedian > 0) {
            g_store = storeTheCells();
            std::printf("of the %.1f ms beyond the statements (medians), storing the %d cells alone %.1f ms\n",
                        (g_fill.systemMedian - g_fill.baselineMedian) / 1e6, g_cells, g_store / 1e6);
        }
        std::printf("apart: working copy filled and saved %.1f ms, its PDF %.1f ms\n", g_copy / 1e6, g_pdf / 1e6);
    });
}
