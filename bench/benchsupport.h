#pragma once
// What every benchmark program needs: the program folder, a database of its own on the private
// server, and the run of the registered benchmarks followed by a summary line.
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "csetup.h"
#include "tablebuild.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <numeric>
#include <utility>
#include <vector>

namespace zavbench {

// Opens a connection to `db` on the private server, creating the database (anew when `fresh`).
// Negative when there is no server.
inline int openDatabase(const QString& db, bool fresh)
{
    const DsnParams dsn = readDsn(ctx().progFile(QStringLiteral("data.dsn")));
    int admin = Connection::openDsn(dsn, QString());
    if (admin < 0) return -1;
    const QString sql = fresh ? QStringLiteral("DROP DATABASE IF EXISTS %1; CREATE DATABASE %1").arg(db)
                              : QStringLiteral("CREATE DATABASE IF NOT EXISTS %1").arg(db);
    const bool made = Connection::get(admin)->exec(sql) > 0;
    Connection::close(admin);
    return made ? Connection::openDsn(dsn, db) : -1;
}

// Opens a fresh database `db` as the company (ctx's compdatabase and compcn) with the catalogue's
// `tables` and their indexes, every catalogue table when none are named, and lets the fixtures'
// recursive row generators run to a million rows. False when a step failed.
inline bool openCompany(const QString& db, std::initializer_list<const char*> tables = {})
{
    ctx().compdatabase = db;
    ctx().compcn = openDatabase(db, true);
    if (ctx().compcn < 0 || Catalogue::instance().tables().isEmpty()) return false;
    QStringList names;
    for (const char* t : tables) names << QString::fromLatin1(t);
    if (names.isEmpty()) names = Catalogue::instance().tables();
    for (const QString& t : names)
        if (createTable(t) < 0 || createIndex(t) < 0) return false;
    (void)Connection::get(ctx().compcn)->exec(QStringLiteral("SET SESSION max_recursive_iterations=1000000"));
    return true;
}

// Runs the mariadb client on the private server with `script` as its input (its output thrown
// away), in database `db` when one is named. The client reads the address and the
// installation's password from an option file of its own in `dir`, so the password never
// shows on a command line. The client's exit code, or -1 when it did not run.
inline int mariadbClient(const QTemporaryDir& dir, const QString& script, const QString& db = {})
{
    const DsnParams dsn = readDsn(ctx().progFile(QStringLiteral("data.dsn")));
    const QString cnf = QDir(dir.path()).filePath(QStringLiteral("client.cnf"));
    if (!QFile::exists(cnf)) {
        QFile f(cnf);
        if (!f.open(QIODevice::WriteOnly)) return -1;
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write(QStringLiteral("[client]\nhost=127.0.0.1\nport=%1\nuser=%2\npassword=\"%3\"\n")
                    .arg(QString::number(dsn.port), dsn.uid, installationPassword())
                    .toUtf8());
    }
    QProcess p;
    p.setStandardInputFile(script);
    p.setStandardOutputFile(QProcess::nullDevice());
    QStringList args{QStringLiteral("--defaults-file=") + cnf, QStringLiteral("--batch")};
    if (!db.isEmpty()) args << db;
    p.start(QStringLiteral("mariadb"), args);
    if (!p.waitForFinished(600000)) return -1;
    if (p.exitStatus() != QProcess::NormalExit) return -1;
    if (p.exitCode() != 0) std::fprintf(stderr, "mariadb: %s\n", p.readAllStandardError().constData());
    return p.exitCode();
}

// Runs `sql` through the mariadb client in database `db`; the elapsed nanoseconds, or -1.
inline qint64 clientNs(const QString& sql, const QString& db)
{
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("statements.sql"));
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly)) return -1;
    f.write(sql.toUtf8());
    f.close();
    QElapsedTimer t;
    t.start();
    const int rc = mariadbClient(dir, script, db);
    return rc == 0 ? t.nsecsElapsed() : -1;
}

// Times `work` for each iteration of `state` (what it does between PauseTiming and ResumeTiming
// aside); the mean in ns.
inline double meanNs(benchmark::State& state, const std::function<void()>& work)
{
    QElapsedTimer t;
    qint64 ns = 0, n = 0;
    for (auto _ : state) {
        t.start();
        work();
        ns += t.nsecsElapsed();
        ++n;
    }
    return double(ns) / double(std::max<qint64>(1, n));
}

// Sides timed in turns, one of each an iteration, so a machine or server slower for a while
// slows all alike; `before`, when given, runs untimed ahead of each side. Each side's times in ns,
// in the order of `sides`; after a side's error the others of its turn are left out.
inline std::vector<std::vector<qint64>> inTurns(benchmark::State& state, const std::vector<std::function<void()>>& sides,
                                                const std::function<void()>& before = {})
{
    std::vector<std::vector<qint64>> out(sides.size());
    QElapsedTimer t;
    for (auto _ : state)
        for (size_t i = 0; i < sides.size() && !state.error_occurred(); ++i) {
            if (before) {
                state.PauseTiming();
                before();
                state.ResumeTiming();
            }
            t.start();
            sides[i]();
            out[i].push_back(t.nsecsElapsed());
        }
    return out;
}

// Two sides timed in turns (see above).
struct Turns {
    std::vector<qint64> first, second;
};
inline Turns inTurns(benchmark::State& state, const std::function<void()>& first, const std::function<void()>& second,
                     const std::function<void()>& before = {})
{
    std::vector<std::vector<qint64>> t = inTurns(state, std::vector<std::function<void()>>{first, second}, before);
    return {std::move(t[0]), std::move(t[1])};
}

// The mean and the median of timed turns, in ns.
inline double mean(const std::vector<qint64>& v)
{
    return v.empty() ? 0.0 : double(std::accumulate(v.begin(), v.end(), qint64(0))) / double(v.size());
}
inline double median(std::vector<qint64> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? double(v[m]) : (double(v[m - 1]) + double(v[m])) / 2;
}

// The system's side and its baseline timed in turns: their means and medians in ns, and how many
// statements the baseline sends (0 when not counted).
struct Figures {
    double system = 0, baseline = 0, systemMedian = 0, baselineMedian = 0;
    int statements = 0;
};
inline Figures figuresOf(const Turns& t, int statements = 0)
{
    return {mean(t.first), mean(t.second), median(t.first), median(t.second), statements};
}

// One summary line: "<what>: <system> ms, <baseline> <b> ms, ratio <r> (target <t>); of the
// medians <sm> and <bm> ms, ratio <rm>". Nothing when a side was not timed.
inline void printFigures(const QString& what, const Figures& f, const QString& baseline, double target = 1.3)
{
    if (f.system <= 0 || f.baseline <= 0 || f.baselineMedian <= 0) {
        std::printf("%s: not timed\n", qPrintable(what));
        return;
    }
    const QString base = f.statements > 0 ? baseline + QStringLiteral(" (%1 statements)").arg(f.statements) : baseline;
    std::printf("%s: %.1f ms, %s %.1f ms, ratio %.2f (target %.1f); of the medians %.1f and %.1f ms, ratio %.2f\n",
                qPrintable(what), f.system / 1e6, qPrintable(base), f.baseline / 1e6, f.system / f.baseline, target,
                f.systemMedian / 1e6, f.baselineMedian / 1e6, f.systemMedian / f.baselineMedian);
}

// Runs `pass` and returns the texts that connection `c` sent meanwhile (those `keep` accepts, all
// when none is given), each ended by ";\n", as one script for the mariadb client; `count` gets
// their number. Captured on the connection itself, so benchmarks running at once on one server
// never cut each other's capture.
inline QString loggedStatements(Connection* c, const std::function<void()>& pass, int* count = nullptr,
                                const std::function<bool(const QString&)>& keep = {})
{
    QString script;
    int n = 0;
    c->setSentSink([&](const QString& sent) {
        const QString s = sent.trimmed();
        if (s.isEmpty() || (keep && !keep(s))) return;
        script += s;
        if (!s.endsWith(u';')) script += u';';
        script += u'\n';
        ++n;
    });
    pass();
    c->setSentSink({});
    if (count) *count = n;
    return script;
}

// The texts connection `c` sent while `pass` ran, one a text, for replay().
inline QStringList sentBy(Connection* c, const std::function<void()>& pass)
{
    QStringList sent;
    c->setSentSink([&sent](const QString& sql) { sent << sql; });
    pass();
    c->setSentSink({});
    return sent;
}

// Runs `texts` on `c` one after another, reading every row; false when one failed.
inline bool replay(Connection* c, const QStringList& texts)
{
    for (const QString& sql : texts)
        if (c->forEachRow(sql, [](const RawRow& r) { benchmark::DoNotOptimize(r.values); }) < 0) return false;
    return true;
}

// `system` (false when it failed) in turns with `baseline`, statements run on `c` one after
// another and read to the end; `before`, when given, runs untimed ahead of each side (a write timed
// again needs its rows put back).
inline Figures besideStatements(benchmark::State& state, Connection* c, const std::function<bool()>& system,
                                const QStringList& baseline, const std::function<void()>& before = {})
{
    const Turns t = inTurns(
        state,
        [&] {
            if (!system()) state.SkipWithError("the system's side failed");
        },
        [&] {
            if (!replay(c, baseline)) state.SkipWithError("a baseline statement failed");
        },
        before);
    return figuresOf(t, int(baseline.size()));
}

// `system` in turns with the statements its first run sent on `c`, replayed bare on the same
// connection (see besideStatements).
inline Figures besideReplay(benchmark::State& state, Connection* c, const std::function<bool()>& system,
                            const std::function<void()>& before = {})
{
    if (before) before();
    bool ran = true;
    const QStringList sent = sentBy(c, [&] { ran = system(); });
    if (!ran) {
        state.SkipWithError("the system's side failed");
        for (auto _ : state) {
        }
        return {};
    }
    return besideStatements(state, c, system, sent, before);
}

// The length of the server's undo history: rows deleted or replaced that the purge has not
// removed yet.
inline qint64 historyLength(Connection* c)
{
    return c->scalar(QStringLiteral("SELECT `COUNT` FROM information_schema.INNODB_METRICS WHERE NAME = 'trx_rseg_history_len'"))
        .toLongLong();
}

// The history length when the program began, before its own work.
inline qint64 g_historyAtStart = 0;

// Waits until the purge has caught up with this program's own deletes and replacements, which
// would otherwise slow whichever side runs later: until the history is back to where it was when
// the program began, or stops shrinking for a second (another client is writing), at most 20 s.
inline void settle(Connection* c)
{
    QElapsedTimer total, still;
    total.start();
    still.start();
    qint64 least = historyLength(c);
    while (least > g_historyAtStart && total.elapsed() < 20000 && still.elapsed() < 1000) {
        QThread::msleep(50);
        const qint64 now = historyLength(c);
        if (now < least) {
            least = now;
            still.restart();
        }
    }
}

// The benchmarks' databases on the server (their names begin "zavbench" or "zav_bench").
inline QStringList benchDatabases(Connection* c)
{
    QStringList out;
    (void)c->forEachRow(QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA "
                                       "WHERE SCHEMA_NAME LIKE 'zavbench%' OR SCHEMA_NAME LIKE 'zav\\_bench%'"),
                        [&out](const RawRow& r) { out << QString::fromUtf8(r.bytes(0)); });
    return out;
}

// Drops the benchmarks' databases that were not there in `before`: those this program made (the
// programs run one after another), so a run leaves the server as it found it.
inline void dropMadeDatabases(const QStringList& before)
{
    const int admin = Connection::openDsn(readDsn(ctx().progFile(QStringLiteral("data.dsn"))), QString());
    if (admin < 0) return;
    Connection* c = Connection::get(admin);
    for (const QString& db : benchDatabases(c))
        if (!before.contains(db)) (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db));
    Connection::close(admin);
}

inline int run(int argc, char** argv, const char* name, const std::function<bool()>& prepare,
               const std::function<void()>& summary)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ctx().progdir = QStringLiteral(ZAV_BIN_DIR);
    QStringList before;
    if (const int admin = Connection::openDsn(readDsn(ctx().progFile(QStringLiteral("data.dsn"))), QString()); admin > 0) {
        g_historyAtStart = historyLength(Connection::get(admin));
        before = benchDatabases(Connection::get(admin));
        Connection::close(admin);
    }
    // The screens' appearance store, as the application opens it at sign-in.
    QTemporaryDir looks;
    const QString store = looks.filePath(QStringLiteral("CSETUP.DBF"));
    if (!objfilegen(store) || !csetupOpen(store)) std::fprintf(stderr, "%s: no appearance store\n", name);
    if (!prepare()) {
        std::fprintf(stderr, "%s: no server or catalogue (scripts/server start)\n", name);
        dropMadeDatabases(before);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    // A benchmark that stopped with an error fails the program, so that a run of them all says so.
    struct Reporter : benchmark::ConsoleReporter {
        Reporter() : ConsoleReporter(OO_None) {}   // plain, as the logs are read as text
        bool failed = false;
        void ReportRuns(const std::vector<Run>& runs) override
        {
            for (const Run& r : runs) failed = failed || r.error_occurred;
            ConsoleReporter::ReportRuns(runs);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    summary();
    // The company connection may hold a database open; close it before the drop.
    if (ctx().compcn > 0) Connection::close(ctx().compcn);
    dropMadeDatabases(before);
    if (reporter.failed) std::fprintf(stderr, "%s: a benchmark stopped with an error\n", name);
    return reporter.failed ? 1 : 0;
}

} // namespace zavbench
