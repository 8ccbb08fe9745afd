// Backup and restore of a company-year of 100,000 ledger rows (with every catalogue table),
// beside mariadb-dump into a file and the mariadb client loading that file, run by hand on
// the same database; each pair in turns, medians beside means.
#include "benchsupport.h"
#include "catalogue.h"
#include "companies.h"
#include "dbbackup.h"
#include "msg.h"
#include "sqltext.h"
#include "tablebuild.h"
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace {

// Seeds one database and times two pairs, the second of which lives on what the first leaves
// behind. The backup benchmark stores its folder and manifest entry in g_folder and g_entry and
// has the dump written to hand.sql; the restore benchmark reads all three. The client programs run
// as child processes through runClient. The closing callback in main prints both figures, then
// drops the database and removes the temporary directory.
const QString kDb = QStringLiteral("zavbench_backup");
constexpr int kRows = 100000;
QTemporaryDir* g_dir = nullptr;
QString g_folder;
dbbackup::DatabaseEntry g_entry;
zavbench::Figures g_backup, g_restore;
// At file scope because prepare hands over its address and returns before the benchmarks run.
msg::Responder g_quiet;

// A defaults file for the client programs run by hand, as a person would keep one.
QString handDefaults()
{
    // The name is empty until the file has been opened, so the first call writes it and later
    // calls return the same path. Being static, the file stays on disk until the program ends.
    static QTemporaryFile f;
    if (f.fileName().isEmpty() && f.open()) {
        const DsnParams dsn = readDsn(ctx().progFile(QStringLiteral("data.dsn")));
        f.write(QStringLiteral("[client]\nuser=%1\npassword=\"%2\"\nhost=127.0.0.1\nport=%3\n")
                    .arg(dsn.uid, installationPassword(), QString::number(dsn.port)).toUtf8());
        // The client is another process and reads the file from disk, so the text must leave this
        // program's buffer before the path is handed out.
        f.flush();
    }
    return f.fileName();
}

// An empty in or out leaves that stream unredirected. The result is true only if the program
// started, ended and returned 0.
bool runClient(const QString& program, const QStringList& args, const QString& in, const QString& out)
{
    QProcess p;
    if (!in.isEmpty()) p.setStandardInputFile(in);
    if (!out.isEmpty()) p.setStandardOutputFile(out);
    // The client programs accept --defaults-file only as their first option, so it goes before
    // args.
    p.start(program, QStringList{QStringLiteral("--defaults-file=") + handDefaults()} + args);
    // The wait has no time limit, since a dump or load may outlast the default of 30 seconds.
    return p.waitForFinished(-1) && p.exitCode() == 0;
}

bool prepare()
{
    ctx().compcn = zavbench::openDatabase(kDb, true);
    if (ctx().compcn < 0) return false;
    ctx().compdatabase = kDb;
    msg::setResponder(&g_quiet);
    for (const QString& t : Catalogue::instance().tables()) (void)createTable(t);
    Connection* c = Connection::get(ctx().compcn);
    // Two rows make a voucher: seq 14 gives account 15, -0.98, D, 2024-04-15 and seq 15 gives
    // account 16, 1.05, C, 2024-04-16, both with uid 7.
    const bool seeded = c->exec(QStringLiteral(
        "INSERT INTO zlgr (AMT, BN, CD, CHQNAR, DATE, ID_MAS, ID_MBOOK, ID_MBRNCH, UID, VN, ID_UADD, UADDTIME) "
        "SELECT IF(seq % 2, 1, -1) * CAST(seq * 7 % 100000 AS SIGNED) / 100, CONCAT('B', seq DIV 2), IF(seq % 2, 'C', 'D'), "
        "CONCAT('NARRATION OF VOUCHER ', seq DIV 2), DATE_FORMAT(DATE '2024-04-01' + INTERVAL (seq % 365) DAY, '%Y%m%d'), "
        "seq % 97 + 1, 3, 1, seq DIV 2, seq DIV 2, 'U0001', '2024-04-01 10:00:00' FROM seq_1_to_%1").arg(kRows)) > 0;
    g_dir = new QTemporaryDir;
    return seeded && g_dir->isValid();
}

void BM_BackupBesideDump(benchmark::State& state)
{
    g_backup = zavbench::figuresOf(zavbench::inTurns(
        state,
        [&] {
            const dbbackup::BackupOutcome out =
                dbbackup::backupDatabases({{kDb, QStringLiteral("BENCH"), QString(), QString(), false}}, g_dir->path());
            if (!out.error.isEmpty()) state.SkipWithError(qPrintable(out.error));
            g_folder = out.folder;
            dbbackup::Manifest m;
            QString e;
            // The entry is copied out because m ends with this round. Each round overwrites folder
            // and entry, so the restore works from the last backup made.
            if (dbbackup::readManifest(g_folder, &m, &e) && m.find(kDb)) g_entry = *m.find(kDb);
        },
        [&] {
            // With a bare database name the dump holds no CREATE DATABASE or USE, which lets the
            // restore benchmark load it into a database of another name.
            if (!runClient(QStringLiteral("mariadb-dump"),
                           {QStringLiteral("--single-transaction"), QStringLiteral("--routines"), QStringLiteral("--triggers"),
                            QStringLiteral("--events"), QStringLiteral("--hex-blob"), kDb},
                           {}, g_dir->filePath(QStringLiteral("hand.sql"))))
                state.SkipWithError("mariadb-dump failed");
        }));
}

void BM_RestoreBesideLoad(benchmark::State& state)
{
    const QString into = kDb + QStringLiteral("_hand");
    Connection* c = Connection::get(ctx().compcn);
    // The last function makes the hand database anew, so that a load starts from an empty one.
    g_restore = zavbench::figuresOf(zavbench::inTurns(
        state,
        [&] {
            QString e;
            if (!dbbackup::restoreDatabase(g_folder, g_entry, &e)) state.SkipWithError(qPrintable(e));
        },
        [&] {
            if (!runClient(QStringLiteral("mariadb"), {into}, g_dir->filePath(QStringLiteral("hand.sql")), {}))
                state.SkipWithError("mariadb failed");
        },
        [&] { (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1; CREATE DATABASE %1").arg(into)); }));
    (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(into));
}

// Benchmarks run in the order they are registered, and the restore needs the backup's files, so
// this line stays first.
BENCHMARK(BM_BackupBesideDump)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RestoreBesideLoad)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_backup", prepare, [] {
        zavbench::printFigures(QStringLiteral("backup of %1 ledger rows").arg(kRows), g_backup,
                               QStringLiteral("mariadb-dump into a file by hand"));
        zavbench::printFigures(QStringLiteral("restore of %1 ledger rows with its checks").arg(kRows), g_restore,
                               QStringLiteral("the mariadb client loading that file by hand"));
        if (Connection* c = Connection::get(ctx().compcn)) (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(kDb));
        delete g_dir;
    });
}
