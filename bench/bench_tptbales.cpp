// The transport bale summary with "Mix Firm" over two firms of 100,000 challan lines each (the
// firm list checked, the one union SELECT read and the bales counted), beside the same server
// work as bare SQL in the mariadb client: the mixrpt read, the check of the two names and the
// union SELECT.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "firmlist.h"
#include "msg.h"
#include "rpttptbaletot.h"
#include "sqltext.h"
#include "stepping.h"
#include "sysdb.h"
#include "tablebuild.h"
#include <QCheckBox>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kSys = "zavbench_tptbales_sys";
const QStringList kFirms{QStringLiteral("zavbench_tptbales_a"), QStringLiteral("zavbench_tptbales_b")};
constexpr int kLinesAFirm = 100000;
double g_summary = 0, g_client = 0;
int g_groups = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    ctx().sysdbname = QLatin1String(kSys);
    ctx().softcon = zavbench::openDatabase(QLatin1String(kSys), true);
    if (ctx().softcon < 0) return false;
    QString why;
    if (!ensureSystemDatabase(ctx().softcon, &why)) return false;
    for (int i = kFirms.size() - 1; i >= 0; --i) {
        ctx().compcn = zavbench::openDatabase(kFirms[i], true);
        if (ctx().compcn < 0) return false;
        for (const char* t : {"topenh", "topenl", "mtpt"})
            if (createTable(QString::fromLatin1(t)) < 0 || createIndex(QString::fromLatin1(t)) < 0) return false;
        (void)conn()->exec(QStringLiteral("SET SESSION max_recursive_iterations=1000000"));
        // 40 transporters, 2,000 vouchers of 50 lines; bale numbers repeat across the firms.
        if (conn()->exec(QStringLiteral("INSERT INTO mtpt (id, name) SELECT seq, CONCAT('TRANSPORT ', LPAD(seq, 3, '0')) FROM seq_1_to_40;"
                                        "INSERT INTO topenh (uid, date, id_mtpt, grno) SELECT seq, '20240410', seq %% 40 + 1, "
                                        "IF(seq %% 5 = 0, 'LR', '') FROM seq_1_to_2000;"
                                        "INSERT INTO topenl (uid, date, baleno) SELECT seq DIV 50 + 1, '20240410', seq %% 30000 + 1 "
                                        "FROM seq_0_to_%1")
                             .arg(QString::number(kLinesAFirm - 1))
                             .replace(QStringLiteral("%%"), QStringLiteral("%"))) < 0
            || Connection::get(ctx().softcon)->exec(QStringLiteral("INSERT INTO mixrpt (id, fcode, compdb, compcode) VALUES (%1, %2, %3, '1')")
                                                        .arg(QString::number(i + 1), sqlq(QStringLiteral("F") + QString::number(i + 1)), sqlq(kFirms[i]))) < 0)
            return false;
    }
    return true;
}

std::unique_ptr<rpttptbaletot> screen()
{
    QVector<Firm> firms;
    (void)readFirms(Connection::get(ctx().softcon), &firms);
    auto s = std::make_unique<rpttptbaletot>(baleTables(QStringLiteral("topenh"), QStringLiteral("topenl")), firms, QString());
    s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
    s->mixFirm()->setChecked(true);
    return s;
}

void BM_BaleSummary(benchmark::State& state)
{
    int lines = 0;
    g_summary = zavbench::meanNs(state, [&] {
        // The firm list as the screen reads it when it opens, then one run.
        auto s = screen();
        if (!s->gather(&lines)) state.SkipWithError("the summary failed");
        g_groups = int(s->lastGroups().size());
    });
    state.counters["lines"] = lines;
}

void BM_BaleSummaryClient(benchmark::State& state)
{
    QStringList names, parts;
    const QString bale = leadingNumberSql(QStringLiteral("TRIM(l.baleno)"));
    for (const QString& db : kFirms) {
        names << sqlq(db);
        const QString q = sqlIdent(db);
        parts << QStringLiteral("SELECT l.baleno AS baleno, t.name AS tname, t.id AS tid, %1 AS baleord FROM %2.topenl l "
                                "JOIN %2.topenh h ON h.uid = l.uid JOIN %2.mtpt t ON t.id = h.id_mtpt "
                                "WHERE h.date BETWEEN '20240401' AND '20250331' AND TRIM(COALESCE(h.grno, '')) = ''")
                     .arg(bale, q);
    }
    const QString script = QStringLiteral("SELECT id, fcode, compdb, compcode FROM %1.mixrpt ORDER BY id;\n"
                                          "SELECT SCHEMA_NAME FROM INFORMATION_SCHEMA.SCHEMATA WHERE SCHEMA_NAME IN (%2);\n%3 ORDER BY tname, baleord;\n")
                               .arg(QLatin1String(kSys), names.join(QStringLiteral(", ")), parts.join(QStringLiteral(" UNION ALL ")));
    g_client = zavbench::clientTime(state, script, kFirms[0]);
}

BENCHMARK(BM_BaleSummary)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_BaleSummaryClient)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_tptbales", prepare, [] {
        if (g_client > 0)
            std::printf("bale summary over %d firms of %d challan lines (%d groups): %.1f ms, the same statements through the "
                        "mariadb client %.1f ms, ratio %.2f (target 1.3)\n",
                        int(kFirms.size()), kLinesAFirm, g_groups, g_summary / 1e6, g_client / 1e6, g_summary / g_client);
    });
}
