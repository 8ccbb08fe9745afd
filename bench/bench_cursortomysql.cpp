// Copying a local result set of 10,000 rows and 30 columns into a server table with
// CursorToMysql, beside one hand-built multi-row INSERT of the same rows read from the same
// result set, in turns, the table emptied untimed before each. Target: within 1.5 times the
// multi-row INSERT.
#include "catalogue.h"
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "querybuilder.h"
#include "resultset.h"
#include "sqltext.h"
#include "tablebuild.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>

namespace {

constexpr int kRows = 10000;
const char* kDb = "zavbench_copy";
const QString kTable = QStringLiteral("olgr");
const QString kSet = QStringLiteral("benchcopy");
zavbench::Figures g_copy;

Connection* conn() { return Connection::get(ctx().compcn); }

// 30 written columns of the bill-by-bill table, as a result set of the same kinds.
QVector<CatField> g_fields;

bool prepare()
{
    ctx().compdatabase = QLatin1String(kDb);
    ctx().compcn = zavbench::openDatabase(QLatin1String(kDb), false);
    if (ctx().compcn < 0) return false;
    (void)conn()->exec(QStringLiteral("DROP TABLE IF EXISTS olgr"));
    if (createTable(kTable) < 0) return false;

    QVector<Column> cols;
    for (const CatField& f : Catalogue::instance().fields(kTable)) {
        if (f.isprimary || f.name.startsWith(QLatin1String("ID_U")) || f.name.contains(QLatin1String("TIME"))) continue;
        // Its first 30 columns of text, number and logical kinds: the table grows,
        // the measured copy stays the same.
        if (f.type != u'C' && f.type != u'N' && f.type != u'L') continue;
        if (g_fields.size() == 30) break;
        g_fields << f;
        Kind k = f.type == u'C' ? Kind::Text : f.type == u'N' ? Kind::Number : f.type == u'L' ? Kind::Logical : Kind::Integer;
        cols << Column{f.name, k, f.len, f.dec};
    }
    if (cols.size() != 30) {
        std::fprintf(stderr, "bench_cursortomysql: expected 30 columns, found %d\n", int(cols.size()));
        return false;
    }
    ResultSet* r = local::create(kSet, cols);
    RowInserter ins(r);
    for (int i = 0; i < kRows; ++i) {
        for (int c = 0; c < cols.size(); ++c) {
            const Column& col = cols[c];
            QVariant v;
            switch (col.kind) {
            case Kind::Text:
                v = col.len == 8 ? QStringLiteral("202404%1").arg(1 + i % 28, 2, 10, QChar(u'0'))
                                 : QStringLiteral("Bill %1 of party's %2").arg(QString::number(i), QString::number(c)).left(col.len);
                break;
            case Kind::Number: v = QVariant::fromValue(Decimal::fromString(QStringLiteral("%1.25").arg(i % 100000))); break;
            case Kind::Logical: v = (i % 2) == 0; break;
            default: v = qlonglong(i % 5000); break;
            }
            ins.bindValue(c, v);
        }
        ins.step();
    }
    return ins.finish() && r->rowCount() == kRows;
}

// The same rows as one INSERT with many value lists, built by hand from the result set.
bool handBuiltInsert(const QStringList& names)
{
    ResultSet* r = rs(kSet);
    QString sql = QStringLiteral("INSERT INTO olgr (") + names.join(u',') + QStringLiteral(") VALUES ");
    sqlite3_stmt* st = nullptr;
    const QByteArray select = QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(r->table()).toUtf8();
    sqlite3_prepare_v2(local::handle(), select.constData(), -1, &st, nullptr);
    bool first = true;
    while (sqlite3_step(st) == SQLITE_ROW) {
        sql += first ? QStringLiteral("(") : QStringLiteral(",(");
        first = false;
        for (int c = 0; c < g_fields.size(); ++c) {
            if (c) sql += u',';
            const QVariant v = r->readValue(st, c, c);
            switch (g_fields[c].type.unicode()) {
            case 'C': sql += sqlq(v.toString()); break;
            case 'N': sql += v.value<Decimal>().toString(g_fields[c].dec); break;
            case 'L': sql += v.toBool() ? u'1' : u'0'; break;
            default: sql += QString::number(v.toLongLong()); break;
            }
        }
        sql += u')';
    }
    sqlite3_finalize(st);
    return conn()->exec(sql) >= 0;
}

// Both copies in turns; before each, untimed, the last copy's rows are counted and the table
// emptied.
void CopyBesideMultiRowInsert(benchmark::State& state)
{
    QStringList names;
    for (const CatField& f : g_fields) names << u'`' + f.name + u'`';
    bool copied = false;
    const zavbench::Turns t = zavbench::inTurns(
        state,
        [&] {
            if (CursorToMysql(kSet, kTable) < 0) state.SkipWithError("copy failed");
        },
        [&] {
            if (!handBuiltInsert(names)) state.SkipWithError("insert failed");
        },
        [&] {
            if (copied && conn()->scalar(QStringLiteral("SELECT COUNT(*) FROM olgr")).toLongLong() != kRows) state.SkipWithError("row count");
            copied = true;
            (void)conn()->exec(QStringLiteral("TRUNCATE TABLE olgr"));
        });
    g_copy = zavbench::figuresOf(t);
}

BENCHMARK(CopyBesideMultiRowInsert)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_cursortomysql", prepare, [] {
        zavbench::printFigures(QStringLiteral("CursorToMysql of %1 rows of 30 columns").arg(kRows), g_copy,
                               QStringLiteral("a hand-built multi-row INSERT on the same connection"), 1.5);
    });
}
