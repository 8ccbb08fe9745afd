// The party-wise stage summary at the last stage over 2,000 qualities (200,000 cloth stock entry
// lines and 40,000 job-work challan lines of a year, ten parties; period the second half year):
// its reads and rows into the report, beside the same statements (the book and stage reads, the
// grouped balances for the day before From and for To, the grouped inward and outward sums, the
// qualities) replayed bare on the same connection; then its workbook beside the same cells as
// plain CSV; each pair in turns.
#include "clothstagerpts.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "registry.h"
#include "reportbench.h"
#include "storedfunctions.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <benchmark/benchmark.h>

namespace {

const char* kDb = "zavbench_stagesummary";
constexpr int kLines = 200000, kChallans = 40000, kProducts = 2000;
zavbench::Figures g_summary, g_workbook;
double g_fit = 0;
int g_rows = 0;   // cells written

Connection* conn() { return Connection::get(ctx().compcn); }

StageSummaryQuery query()
{
    StageSummaryQuery q;
    q.party = 1;
    q.stageNo = 2;
    q.stageName = QStringLiteral("Dyed");
    q.partyName = QStringLiteral("PARTY 1");
    q.from = QDate(2024, 10, 1);
    q.to = QDate(2025, 3, 31);
    return q;
}

bool fill(const char* table, int rows, const char* cols, const QString& values)
{
    return conn()->exec(QStringLiteral("INSERT INTO %1 (%2) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%3) "
                                       "SELECT %4 FROM s")
                            .arg(QLatin1String(table), QLatin1String(cols), QString::number(rows), values)) > 0;
}

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"tjcstk", "tjcstkl", "mstkstag", "topenl", "mbook", "mas", "mprd"})) return false;
    if (!installFunctions(valueFunctions())) return false;
    setSetting(QStringLiteral("STKSTRTDT"), SettingValue::date(QDate(2024, 4, 1)));
    if (conn()->exec(QStringLiteral("INSERT INTO mbook (id, book, type, bktype) VALUES (1,'CSE','C',0),(2,'CSE','C',0),(3,'JSL','S',2),"
                                    "(4,'SLI','S',1),(5,'PUR','P',1)")) < 0
        || conn()->exec(QStringLiteral("INSERT INTO mstkstag (id, stname, stage, inward) VALUES (1,'Grey',1,1),(2,'Grey',1,2),(3,'Dyed',2,1),"
                                       "(4,'Dyed',2,2)")) < 0)
        return false;
    const QString day = QStringLiteral("DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n%365 DAY), '%Y%m%d')");
    // Party 1+n%10, quality 1+(n DIV 10)%2000: every party holds every quality. A third of the
    // entries forward into stage 2.
    return fill("mas", 10, "id, name, city", QStringLiteral("n, CONCAT('PARTY ', n), 'SURAT'"))
           && fill("mprd", kProducts, "id, name", QStringLiteral("n, CONCAT('QUALITY ', LPAD(n, 4, '0'))"))
           && fill("tjcstk", 20000, "uid, chtype, id_mstage_out", QStringLiteral("n, IF(n%3=0, 1, 2), IF(n%3=0, 3, 0)"))
           && fill("tjcstkl", kLines, "euid, uid, id_mbook, `date`, id_mas, id_mprd, id_mstage, pcs, bn",
                   QStringLiteral("n, 1+n%20000, 1+n%2, %1, 1+n%10, 1+(n DIV 10)%2000, 1+(n DIV 7)%4, 1+n%9, CONCAT('R', n)").arg(day))
           && fill("topenl", kChallans, "euid, uid, id_mbook, `date`, id_mas, id_mprd, pcs, psno",
                   QStringLiteral("n, n, IF(n%5=0, 4, 3), %1, 1+n%10, 1+(n DIV 10)%2000, 1+n%3, CONCAT('P', n)").arg(day));
}

bool draw(xmlobj& rep)
{
    QString why;
    if (!writeStageSummary(rep, query(), &why)) {
        std::fprintf(stderr, "summary: %s\n", qPrintable(why));
        return false;
    }
    return true;
}

void StageSummary(benchmark::State& state)
{
    g_summary = zavbench::besideReplay(state, conn(), [] {
        xmlobj rep;
        const bool done = draw(rep);
        g_rows = int(rep.cell.size());
        return done;
    });
}

const zavbench::ReportMaker freshReport = zavbench::copiesOf(draw);

void Workbook(benchmark::State& state) { g_workbook = zavbench::workbookBesideCsv(state, freshReport); }
void Fit(benchmark::State& state) { g_fit = zavbench::fitTime(state, freshReport); }

BENCHMARK(StageSummary)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();
BENCHMARK(Workbook)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(Fit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The workbooks are written, not opened in an application.
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_stagesummary", prepare, [] {
        zavbench::printFigures(QStringLiteral("stage summary over %1 products (%2 entry and %3 challan lines, %4 cells)")
                                   .arg(QString::number(kProducts), QString::number(kLines), QString::number(kChallans), QString::number(g_rows)),
                               g_summary, QStringLiteral("its statements bare on the same connection"));
        zavbench::printWorkbookRatio(g_workbook, g_fit);
    });
}
