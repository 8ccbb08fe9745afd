// The transport bale summary with "Mix Firm" over two firms of 100,000 challan lines each (the
// firm list checked, the one union SELECT read and the bales counted), beside the same server
// work bare on the same connection, in turns: the mixrpt read, the check of the two names and the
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

namespace {

// Builds a system database and two firm databases, lists the firms in mixrpt, and times a freshly
// made screen gathering bales from both. Two connections are in play: softcon for the system
// database and compcn for a firm, the latter also carrying the baseline statements. The names in
// kFirms tie the parts together, as they name the databases, fill the mixrpt rows and form the
// baseline SQL. The last group count reaches main's printout through g_groups.
const char* kSys = "zavbench_tptbales_sys";
const QStringList kFirms{QStringLiteral("zavbench_tptbales_a"), QStringLiteral("zavbench_tptbales_b")};
constexpr int kLinesAFirm = 100000;
zavbench::Figures g_fig;
int g_groups = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    ctx().sysdbname = QLatin1String(kSys);
    ctx().softcon = zavbench::openDatabase(QLatin1String(kSys), true);
    if (ctx().softcon < 0) return false;
    QString why;
    if (!ensureSystemDatabase(ctx().softcon, &why)) return false;
    // Going from the last firm to the first leaves compcn on the first firm's connection, which
    // conn() then returns for the benchmark. The mixrpt ids still follow the list order, because
    // they come from i + 1.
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

// Returns a new screen on each call, with the firm list read again from mixrpt. The benchmark
// calls it inside the measured lambda, so this read and the construction count towards the
// screen's time, matched by the mixrpt read in the baseline.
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
    QStringList names, parts;
    const QString bale = leadingNumberSql(QStringLiteral("TRIM(l.baleno)"));
    // Each firm's name is needed in two forms: as a quoted string for the comparison with
    // SCHEMA_NAME, and as an identifier in front of the table names.
    for (const QString& db : kFirms) {
        names << sqlq(db);
        const QString q = sqlIdent(db);
        parts << QStringLiteral("SELECT l.baleno AS baleno, t.name AS tname, t.id AS tid, %1 AS baleord FROM %2.topenl l "
                                "JOIN %2.topenh h ON h.uid = l.uid JOIN %2.mtpt t ON t.id = h.id_mtpt "
                                "WHERE h.date BETWEEN '20240401' AND '20250331' AND TRIM(COALESCE(h.grno, '')) = ''")
                     .arg(bale, q);
    }
    // All three statements run on the first firm's connection, so mixrpt and the firms' tables are
    // qualified with their database. UNION ALL keeps bale numbers that occur in both firms, and
    // the final ORDER BY sorts the combined rows, not just the last SELECT.
    const QStringList sql{QStringLiteral("SELECT id, fcode, compdb, compcode FROM %1.mixrpt ORDER BY id").arg(QLatin1String(kSys)),
                          QStringLiteral("SELECT SCHEMA_NAME FROM INFORMATION_SCHEMA.SCHEMATA WHERE SCHEMA_NAME IN (%1)").arg(names.join(QStringLiteral(", "))),
                          parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY tname, baleord")};
    int lines = 0;
    g_fig = zavbench::besideStatements(
        state, conn(),
        [&] {
            // The firm list as the screen reads it when it opens, then one run.
            auto s = screen();
            const bool ok = s->gather(&lines);
            // Each run overwrites the count, so the printed figure is that of the last one.
            g_groups = int(s->lastGroups().size());
            return ok;
        },
        sql);
    state.counters["lines"] = lines;
}

BENCHMARK(BM_BaleSummary)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_tptbales", prepare, [] {
        zavbench::printFigures(QStringLiteral("bale summary over %1 firms of %2 challan lines (%3 groups)")
                                   .arg(QString::number(kFirms.size()), QString::number(kLinesAFirm), QString::number(g_groups)),
                               g_fig, QStringLiteral("the same statements bare on the same connection"));
    });
}
