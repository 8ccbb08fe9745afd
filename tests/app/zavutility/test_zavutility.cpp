// Backup and restore on the private server: a company-year and a system database of the
// suite's own, dumped into a backup folder and restored; killed and altered dumps; the
// utility's window and its shutdown.
#include "backup.h"
#include "companies.h"
#include "connection.h"
#include "containers.h"
#include "context.h"
#include "dbbackup.h"
#include "resultset.h"
#include "restore.h"
#include "startup.h"
#include "sqltext.h"
#include "sysdb.h"
#include "testdb.h"
#include "users.h"
#include "modal.h"
#include "msg.h"
#include "zavutility.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
#include <thread>
#include <zip.h>

using namespace dbbackup;

namespace {

// Child processes of this test program whose command line holds `part`.
QList<qint64> childrenWith(const QString& part, QByteArray* cmdline = nullptr)
{
    // Linux lists a child under the thread that started it, so each thread of this process is
    // read. That is how a dump begun from a worker thread is found too. A thread or child that
    // ends while the scan runs makes an open fail and is passed over.
    QList<qint64> out;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(QStringLiteral("/proc/self/task/%1/children").arg(task));
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& pid : f.readAll().split(' ')) {
            if (pid.trimmed().isEmpty()) continue;
            QFile c(QStringLiteral("/proc/%1/cmdline").arg(QString::fromLatin1(pid.trimmed())));
            if (!c.open(QIODevice::ReadOnly)) continue;
            // The arguments in this file are parted by zero bytes, so `part` matches when it lies
            // within one argument, not across two.
            const QByteArray line = c.readAll();
            if (line.contains(part.toUtf8())) {
                out << pid.trimmed().toLongLong();
                if (cmdline) *cmdline = line;
            }
        }
    }
    return out;
}

// Unpacks the first entry of an archive into memory. An archive that cannot be opened gives an
// empty array, which the callers of backUpCompany catch by looking for the dump's closing line.
QByteArray readEntry(const QString& zipPath)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &err);
    if (!z) return {};
    QByteArray data;
    if (zip_file_t* f = zip_fopen_index(z, 0, 0)) {
        char buf[65536];
        zip_int64_t n;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0) data.append(buf, qsizetype(n));
        zip_fclose(f);
    }
    // Closes the archive without writing anything back, which suits one opened for reading.
    zip_discard(z);
    return data;
}

// Replaces the archive at `zipPath` by one with a single entry, so an altered dump stands under
// the very name the manifest gives.
bool writeEntry(const QString& zipPath, const QString& entry, const QByteArray& data)
{
    // ZIP_CREATE opens an archive that is already there, and adding an entry under a name it holds
    // fails without the overwrite flag. Removing the file first makes each call start from an
    // empty archive.
    QFile::remove(zipPath);
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE, &err);
    if (!z) return false;
    // libzip reads the source as late as zip_close, so it gets a copy that outlives this
    // function's view of `data`. The last argument 1 of zip_source_buffer hands over the
    // ownership, and libzip releases the copy with free, hence malloc and not new.
    auto* copy = static_cast<char*>(malloc(size_t(data.size())));
    memcpy(copy, data.constData(), size_t(data.size()));
    zip_source_t* s = zip_source_buffer(z, copy, zip_uint64_t(data.size()), 1);
    const bool added = zip_file_add(z, entry.toUtf8().constData(), s, 0) >= 0;
    // The entry is compressed and written here, so success needs both a good close and an accepted
    // entry. zip_close stands first in the condition so that it runs even when adding failed.
    return zip_close(z) == 0 && added;
}

} // namespace

// Fixture for all the tests here. The system database, program folder and configuration are made
// once and shared by the tests, while the ledger is emptied and the backup root made anew for each
// one. Tests that change the shared context must put it back themselves.
class Backups : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // Kept after the base set-up has run, so that TearDownTestSuite hands back to the base the
        // values it left here.
        s_keepProg = ctx().progdir;
        s_keepSys = ctx().sysdbname;
        s_config = new zavtest::PrivateConfig;
        s_prog = new QTemporaryDir;
        QFile::copy(zavtest::dsnPath(), s_prog->filePath(QStringLiteral("data.dsn")));
        ctx().progdir = s_prog->path();
        // The name must be in the context before ensureSystemDatabase, which is given nothing but
        // a connection opened without a database. The connection opened next selects this name.
        ctx().sysdbname = zavtest::uniqueDbName(QStringLiteral("bksys"));
        const int admin = Connection::openDsn(readDsn(zavtest::dsnPath()), QString());
        ensureSystemDatabase(admin);
        Connection::close(admin);
        ctx().softcon = Connection::openDsn(readDsn(zavtest::dsnPath()), ctx().sysdbname);
        // Two companies with one year each. The first points at the suite's real company database.
        // The second has no backup short name and a year whose database does not exist, which the
        // utility tests need for an unticked row and for a backup that fails.
        if (Connection* s = Connection::get(ctx().softcon))
            (void)s->exec(QStringLiteral("INSERT INTO company (id, name, code, cmpmode, cmptype, softmode, bkpnm) VALUES "
                                         "(1, 'SHAH FABRICS', 'COMP00001', 1, 1, 1, 'SHAH'), (2, 'NO SHORT', 'COMP00002', 1, 1, 1, ''); "
                                         "INSERT INTO years (code, dtbegfyr, dtendfyr, dbname) VALUES "
                                         "('COMP00001', '2024-04-01', '2025-03-31', %1), ('COMP00002', '2024-04-01', '2025-03-31', 'nosuchdb')")
                              .arg(sqlq(ctx().compdatabase)));
    }
    static void TearDownTestSuite()
    {
        // The database is dropped through its own connection, so this comes before the close. The
        // context is put back next, and the base tears down last, in the reverse order of the
        // set-up.
        if (Connection* s = Connection::get(ctx().softcon)) {
            (void)s->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(sqlIdent(ctx().sysdbname)));
            Connection::close(ctx().softcon);
        }
        ctx().softcon = -1;
        ctx().progdir = s_keepProg;
        ctx().sysdbname = s_keepSys;
        delete s_prog;
        delete s_config;
        DbTest::TearDownTestSuite();
    }

protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so the tests may take the
        // system connection and the backup root for granted. The ledger is emptied so that rows of
        // an earlier test do not count in this one's sums.
        DbTest::SetUp();
        ASSERT_GT(ctx().softcon, 0);
        ASSERT_TRUE(m_root.isValid());
        ok(QStringLiteral("DELETE FROM zlgr"));
    }
    // Ledger lines: `n` vouchers of two lines each.
    void seedVouchers(int n)
    {
        // seq_1_to_N is a virtual table of MariaDB's sequence engine, so one statement makes 2n
        // rows. Rows 2 and 3 both give 2 DIV 2 = 3 DIV 2 = 1 and so share UID 1: row 2 is a D line
        // of -0.14, row 3 a C line of 0.21. The cast is needed because seq is unsigned, and an
        // unsigned product times -1 would be out of range.
        ok(QStringLiteral("INSERT INTO zlgr (AMT, BN, CD, CHQNAR, DATE, ID_MAS, ID_MBOOK, ID_MBRNCH, UID, VN, ID_UADD, UADDTIME) "
                          "SELECT IF(seq % 2, 1, -1) * CAST(seq * 7 % 100000 AS SIGNED) / 100, CONCAT('B', seq DIV 2), IF(seq % 2, 'C', 'D'), "
                          "CONCAT('NARRATION OF VOUCHER ', seq DIV 2, ' PAID BY CHEQUE ', seq * 13), "
                          "DATE_FORMAT(DATE '2024-04-01' + INTERVAL (seq % 365) DAY, '%Y%m%d'), seq % 97 + 1, 3, 1, "
                          "seq DIV 2, seq DIV 2, 'U0001', '2024-04-01 10:00:00' FROM seq_1_to_%1").arg(n * 2));
    }
    QList<BackupItem> companyOnly() const
    {
        // The fourth value leads the archive's name: SHAH gives SHAH_<database>.zip, as the first
        // test checks.
        return {{ctx().compdatabase, QStringLiteral("SHAH FABRICS"), QString(), QStringLiteral("SHAH"), false}};
    }
    TableSums sumsNow(const QString& database) const
    {
        // Works for any database the company connection may read, not just its own, since the name
        // is passed along. A failure marks the test as failed but still returns, possibly with
        // empty sums.
        TableSums s;
        QString e;
        EXPECT_TRUE(tableSums(ctx().compcn, database, &s, &e)) << qPrintable(e);
        return s;
    }
    // A backup of the company-year alone: its folder, manifest entry, dump file and dump text.
    struct CompanyBackup {
        QString folder;
        DatabaseEntry entry;
        QString zipPath;
        QByteArray dump;
    };
    CompanyBackup backUpCompany()
    {
        // Uses EXPECT throughout, because ASSERT cannot stand in a function that returns a value.
        // After a failed backup `dump` stays empty, so callers assert that it holds "-- Dump
        // completed" before they alter it.
        CompanyBackup b;
        const BackupOutcome out = backupDatabases(companyOnly(), m_root.path());
        EXPECT_TRUE(out.error.isEmpty()) << qPrintable(out.error);
        Manifest m;
        QString e;
        EXPECT_TRUE(readManifest(out.folder, &m, &e)) << qPrintable(e);
        // The entry is copied because find points into `m`, which ends with this function.
        if (const DatabaseEntry* d = m.find(ctx().compdatabase)) b.entry = *d;
        b.folder = out.folder;
        b.zipPath = QDir(out.folder).filePath(b.entry.file);
        b.dump = readEntry(b.zipPath);
        return b;
    }
    QStringList leftovers() const
    {
        // Lists the databases whose names start with zavrst_ or zavold_ and this process's id, so
        // that another run on the same server does not count. The underscores are escaped since
        // LIKE takes a bare one for any character. An empty list after a restore, good or failed,
        // means it cleaned up behind it.
        QStringList out;
        Connection* c = db();
        if (c->query(QStringLiteral("SELECT schema_name AS s FROM information_schema.schemata WHERE schema_name LIKE %1 OR schema_name LIKE %2")
                         .arg(sqlq(QStringLiteral("zavrst\\_%1\\_%").arg(QCoreApplication::applicationPid())),
                              sqlq(QStringLiteral("zavold\\_%1\\_%").arg(QCoreApplication::applicationPid()))),
                     QStringLiteral("left")) > 0)
            for (int i = 1; i <= rs(QStringLiteral("left"))->rowCount(); ++i) out << rs(QStringLiteral("left"))->valueAt(i, QStringLiteral("s")).toString();
        return out;
    }

    // googletest builds a new fixture object for each test, so each gets its own empty root,
    // deleted with the object.
    QTemporaryDir m_root;
    // Static because SetUpTestSuite runs without a fixture object. Pointers let these objects be
    // made after the base set-up and deleted before the base teardown.
    static QTemporaryDir* s_prog;
    static zavtest::PrivateConfig* s_config;
    static QString s_keepProg, s_keepSys;
};
QTemporaryDir* Backups::s_prog = nullptr;
zavtest::PrivateConfig* Backups::s_config = nullptr;
QString Backups::s_keepProg;
QString Backups::s_keepSys;

TEST_F(Backups, BackupAndRestoreKeepEveryTableAndRoutine)
{
    seedVouchers(2000);
    ok(QStringLiteral("DROP FUNCTION IF EXISTS bk_twice"));
    ok(QStringLiteral("CREATE FUNCTION bk_twice(a INT) RETURNS INT DETERMINISTIC RETURN a * 2"));
    const TableSums before = sumsNow(ctx().compdatabase);

    // allDatabases puts the system database first, so mid(0, 1) takes it alone. The rest of that
    // list would bring in the year whose database does not exist, and the run would end with an
    // error.
    BackupOutcome out = backupDatabases(allDatabases(ctx().softcon).mid(0, 1) + companyOnly(), m_root.path());
    ASSERT_TRUE(out.error.isEmpty()) << qPrintable(out.error);
    EXPECT_EQ(out.done, (QStringList{ctx().sysdbname, ctx().compdatabase}));
    EXPECT_TRUE(QFile::exists(QDir(out.folder).filePath(QStringLiteral("SHAH_") + ctx().compdatabase + QStringLiteral(".zip"))));
    Manifest m;
    QString e;
    ASSERT_TRUE(readManifest(out.folder, &m, &e)) << qPrintable(e);
    EXPECT_FALSE(m.serverVersion.isEmpty());
    EXPECT_FALSE(m.programVersion.isEmpty());
    const DatabaseEntry* company = m.find(ctx().compdatabase);
    ASSERT_NE(company, nullptr);
    // firstDifference returns an empty string when the sums agree. This ties the manifest to the
    // state before the backup, and the later comparisons then tie the restored tables to the
    // manifest.
    EXPECT_EQ(firstDifference(company->tables, before), QString());
    ASSERT_NE(m.find(ctx().sysdbname), nullptr);
    EXPECT_TRUE(m.find(ctx().sysdbname)->system);

    // Later work that the restore takes back: a new row, a lost table, a lost routine.
    ok(QStringLiteral("INSERT INTO zlgr (AMT, UID) VALUES (5, 999999)"));
    ok(QStringLiteral("DROP TABLE mbook"));
    ok(QStringLiteral("DROP FUNCTION bk_twice"));
    // Restores over a database that still exists: the extra row has to go, and mbook and bk_twice
    // have to come back. The next lines check the tables by their sums and the function by calling
    // it.
    ASSERT_TRUE(restoreDatabase(out.folder, *company, &e)) << qPrintable(e);
    EXPECT_EQ(firstDifference(company->tables, sumsNow(ctx().compdatabase)), QString());
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT bk_twice(21)")).toInt(), 42);
    EXPECT_EQ(leftovers(), QStringList());

    // Into a server that lacks the database (as a fresh one would).
    ok(QStringLiteral("DROP DATABASE %1").arg(sqlIdent(ctx().compdatabase)));
    EXPECT_FALSE(databaseExists(ctx().compdatabase));
    ASSERT_TRUE(restoreDatabase(out.folder, *company, &e)) << qPrintable(e);
    EXPECT_EQ(firstDifference(company->tables, sumsNow(ctx().compdatabase)), QString());

    // The system database the same way.
    Connection* sys = Connection::get(ctx().softcon);
    ASSERT_GT(sys->exec(QStringLiteral("DELETE FROM years")), 0);
    ASSERT_TRUE(restoreDatabase(out.folder, *m.find(ctx().sysdbname), &e)) << qPrintable(e);
    // The two rows are the years entered in SetUpTestSuite. The database is named in full, so the
    // count does not depend on which database this connection has selected after the replacement.
    EXPECT_EQ(sys->scalar(QStringLiteral("SELECT COUNT(*) FROM %1.years").arg(sqlIdent(ctx().sysdbname))).toInt(), 2);
    // The company connection of the suite sees the restored tables under the old name.
    Connection::close(ctx().compcn);
    // The server unselects a dropped database for the session that drops it. Later tests name zlgr
    // without a database, so they need a connection opened on the restored one.
    ctx().compcn = Connection::openDsn(readDsn(zavtest::dsnPath()), ctx().compdatabase);
    ASSERT_GT(ctx().compcn, 0);
}

TEST_F(Backups, KilledDumpLeavesNoFileAndNoManifestEntry)
{
    // 150000 gives 300000 ledger rows, enough for the dump to be still at work when the watcher's
    // pause of 30 milliseconds is over.
    seedVouchers(150000);
    const QString password = installationPassword();
    // The flags are atomic because both threads use them while running. `seenCmdline` can be a
    // plain array: the watcher alone writes it, and the test reads it after join.
    std::atomic<bool> stop{false};
    std::atomic<bool> killed{false};
    QByteArray seenCmdline;
    // Watches for the company's dump, reads its command line, then kills it half-way.
    std::thread watcher([&] {
        while (!stop) {
            QByteArray line;
            const QList<qint64> pids = childrenWith(ctx().compdatabase, &line);
            // The database name alone could match another child, so the program's name is asked
            // for as well before anything is killed.
            if (!pids.isEmpty() && line.contains("mariadb-dump")) {
                seenCmdline = line;
                // Lets the dump get under way, so the kill meets a partly written file and not a
                // process that has just begun.
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                ::kill(pid_t(pids.first()), SIGKILL);
                killed = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
    // The system database goes first, so the run has one finished dump behind it when the
    // company's is killed. That shows that a failure keeps what was already done.
    QList<BackupItem> items = allDatabases(ctx().softcon).mid(0, 1);
    items += companyOnly();
    const BackupOutcome out = backupDatabases(items, m_root.path());
    // Lets the watcher leave its loop if it saw no dump, as join would otherwise wait for ever.
    // Both lines precede the first ASSERT, since returning with a thread not joined would end the
    // whole program.
    stop = true;
    watcher.join();
    ASSERT_TRUE(killed);
    EXPECT_FALSE(seenCmdline.isEmpty());
    // The command line of a process can be read by other users of the machine, so the password
    // must not be among the arguments.
    EXPECT_FALSE(seenCmdline.contains(password.toUtf8()));
    EXPECT_EQ(out.done, QStringList{ctx().sysdbname});
    EXPECT_EQ(out.failed, ctx().compdatabase);
    EXPECT_TRUE(out.error.contains(QStringLiteral("stopped"))) << qPrintable(out.error);
    // Only the system database's dump and the manifest are in the folder.
    const QStringList files = QDir(out.folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // Hidden files are listed too, so a half-written dump kept under a dotted name would also show
    // up here.
    EXPECT_EQ(files, (QStringList{kManifest, ctx().sysdbname + QStringLiteral(".zip")}));
    Manifest m;
    QString e;
    ASSERT_TRUE(readManifest(out.folder, &m, &e));
    EXPECT_EQ(m.find(ctx().compdatabase), nullptr);
    EXPECT_NE(m.find(ctx().sysdbname), nullptr);

    // A cancelled dump, likewise: nothing under its name; a run with nothing done leaves no folder.
    responder.cancelProgress = true;
    const BackupOutcome cancelled = backupDatabases(companyOnly(), m_root.path());
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_FALSE(QFileInfo::exists(cancelled.folder));
}

TEST_F(Backups, AlteredDumpIsRefusedAndTheDatabaseStays)
{
    seedVouchers(300);
    const CompanyBackup b = backUpCompany();
    const DatabaseEntry& entry = b.entry;
    const QByteArray& good = b.dump;
    ASSERT_TRUE(good.contains("-- Dump completed"));
    // This row is not in the dump. A refused restore must leave it, so it tells the untouched
    // database from one that was replaced after all.
    ok(QStringLiteral("INSERT INTO zlgr (AMT, UID) VALUES (7, 888888)"));
    const TableSums now = sumsNow(ctx().compdatabase);

    struct Case {
        const char* what;
        std::function<QByteArray(QByteArray)> alter;
        const char* expected;
    };
    const QList<Case> cases{
        {"one digit of a ledger amount", [](QByteArray d) {
             // The search starts at the ledger's rows and finds a narration whose voucher number
             // begins with 1. `digit` is the place of that 1, which becomes 2. The statement stays
             // valid and the row count the same, so the load succeeds and the table's checksum is
             // what gives the change away.
             const qsizetype at = d.indexOf("INSERT INTO `zlgr` VALUES");
             const qsizetype digit = d.indexOf("NARRATION OF VOUCHER 1", at) + int(strlen("NARRATION OF VOUCHER "));
             d[digit] = d[digit] == '1' ? '2' : '1';
             return d;
         }, "zlgr differs from its checksum"},
        {"the end cut off", [](QByteArray d) { return d.left(d.size() * 2 / 3); }, "not whole"},
        {"a broken statement", [](QByteArray d) { return d.replace("INSERT INTO `zlgr` VALUES", "INSERT INTO `zlgr` VALUS"); },
         "mariadb client ended with status 1"},
        // Each table a client of the load shares: a refused table stops the load as a refused row does.
        {"a broken table definition", [](QByteArray d) { return d.replace("CREATE TABLE `mbook`", "CREATE TABLE `mbook` ("); },
         "mariadb client ended with status 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case alters the good dump afresh, so the changes do not add up. The archive is
        // replaced in place, while the manifest entry stays that of the real backup.
        ASSERT_TRUE(writeEntry(b.zipPath, ctx().compdatabase + QStringLiteral(".sql"), c.alter(good)));
        QString error;
        EXPECT_FALSE(restoreDatabase(b.folder, entry, &error));
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.expected))) << qPrintable(error);
        EXPECT_TRUE(error.contains(QStringLiteral("left as it was"))) << qPrintable(error);
        // A load stopped by an error must be reported as that error, not as if the user had
        // cancelled it.
        EXPECT_FALSE(error.contains(QStringLiteral("Cancelled"))) << qPrintable(error);
        EXPECT_EQ(firstDifference(now, sumsNow(ctx().compdatabase)), QString());
        EXPECT_EQ(leftovers(), QStringList());
    }
}

// A dump is loaded by an account of its fresh database alone: statements that reach another
// company-year or the server's users are refused by the server, and neither that company-year
// nor the database being restored changes; the account is gone afterwards. The clean dump then
// restores as before.
TEST_F(Backups, DumpsThatReachAnotherDatabaseOrTheUsersAreRefused)
{
    seedVouchers(300);
    ok(QStringLiteral("DROP FUNCTION IF EXISTS bk_twice"));
    ok(QStringLiteral("CREATE FUNCTION bk_twice(a INT) RETURNS INT DETERMINISTIC RETURN a * 2"));
    const CompanyBackup b = backUpCompany();
    const DatabaseEntry& entry = b.entry;
    const QByteArray& good = b.dump;
    ASSERT_TRUE(good.contains("-- Dump completed"));
    QString e;

    // Another company-year with its own ledger, and later work in the one to restore.
    const QString other = zavtest::uniqueDbName(QStringLiteral("bkother"));
    ok(QStringLiteral("CREATE DATABASE %1").arg(sqlIdent(other)));
    ok(QStringLiteral("CREATE TABLE %1.zlgr LIKE zlgr").arg(sqlIdent(other)));
    ok(QStringLiteral("INSERT INTO %1.zlgr SELECT * FROM zlgr").arg(sqlIdent(other)));
    ok(QStringLiteral("CREATE TABLE %1.mbook LIKE mbook").arg(sqlIdent(other)));
    ok(QStringLiteral("INSERT INTO zlgr (AMT, UID) VALUES (7, 888888)"));
    const TableSums otherBefore = sumsNow(other);
    const TableSums now = sumsNow(ctx().compdatabase);
    // Two empty sums would compare as equal, so the later checks of the other database mean
    // something only if its two tables were really read.
    ASSERT_GE(otherBefore.size(), 2);
    // Accounts left with a grant on one of this process's fresh databases, and the dump's own.
    const auto accounts = [this] {
        // Adds two counts, so 0 means that neither kind is left. The pattern has % where the
        // database name has underscores, because a grant may store them escaped with a backslash.
        return db()->scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM mysql.db WHERE db LIKE %1) + "
                                           "(SELECT COUNT(*) FROM mysql.user WHERE user = 'intruder')")
                                .arg(sqlq(QStringLiteral("zavrst%") + QString::number(QCoreApplication::applicationPid()) + u'%')))
            .toInt();
    };

    // Each statement goes in before the first table, so that the rest of the dump follows it.
    const QByteArray o = sqlIdent(other).toUtf8();
    // The first two and the last two do their work at once. USE would instead turn the table
    // statements that follow it in the dump towards the other database, which is why the place of
    // insertion matters.
    const QList<QByteArray> statements{
        "DELETE FROM " + o + ".`zlgr`;",
        "DROP DATABASE " + o + ";",
        "USE " + o + ";",
        "GRANT ALL PRIVILEGES ON *.* TO 'intruder'@'%' IDENTIFIED BY 'x' WITH GRANT OPTION;",
        "CREATE USER 'intruder'@'%' IDENTIFIED BY 'x';",
    };
    for (const QByteArray& statement : statements) {
        SCOPED_TRACE(statement.constData());
        QByteArray dump = good;
        // This is the comment block the dump program writes before a table, so the first match
        // lies ahead of all table definitions. The ASSERT stops the test if the marker is not
        // found, as indexOf then gives -1.
        const qsizetype at = dump.indexOf("--\n-- Table structure for table");
        ASSERT_GT(at, 0);
        dump.insert(at, statement + '\n');
        ASSERT_TRUE(writeEntry(b.zipPath, ctx().compdatabase + QStringLiteral(".sql"), dump));
        QString error;
        EXPECT_FALSE(restoreDatabase(b.folder, entry, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("left as it was"))) << qPrintable(error);
        EXPECT_TRUE(databaseExists(other));
        EXPECT_EQ(firstDifference(otherBefore, sumsNow(other)), QString());
        EXPECT_EQ(firstDifference(now, sumsNow(ctx().compdatabase)), QString());
        // The function is called in the database being restored: 4 gives 8 as long as its routines
        // are still in place.
        EXPECT_EQ(db()->scalar(QStringLiteral("SELECT bk_twice(4)")).toInt(), 8);
        EXPECT_EQ(accounts(), 0);
        EXPECT_EQ(leftovers(), QStringList());
    }

    ASSERT_TRUE(writeEntry(b.zipPath, ctx().compdatabase + QStringLiteral(".sql"), good));
    ASSERT_TRUE(restoreDatabase(b.folder, entry, &e)) << qPrintable(e);
    // Compared with the manifest and not with `now`, since a restore that succeeds takes back the
    // row with UID 888888.
    EXPECT_EQ(firstDifference(entry.tables, sumsNow(ctx().compdatabase)), QString());
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT bk_twice(21)")).toInt(), 42);
    EXPECT_EQ(firstDifference(otherBefore, sumsNow(other)), QString());
    EXPECT_EQ(accounts(), 0);
    ok(QStringLiteral("DROP DATABASE %1").arg(sqlIdent(other)));
    ok(QStringLiteral("DROP FUNCTION IF EXISTS bk_twice"));
}

TEST_F(Backups, RestoreWhoseRoutinesCannotBeMadeKeepsTheOldDatabase)
{
    seedVouchers(200);
    ok(QStringLiteral("DROP FUNCTION IF EXISTS bk_twice"));
    ok(QStringLiteral("CREATE FUNCTION bk_twice(a INT) RETURNS INT DETERMINISTIC RETURN a * 2"));
    // Packages exist only in the Oracle mode of the server.
    const auto oracle = [](const QString& sql) {
        const int h = zavtest::openConnection(ctx().compdatabase);
        Connection* o = Connection::get(h);
        const bool done = o && o->exec(QStringLiteral("SET SESSION sql_mode = 'ORACLE'; ") + sql) > 0;
        if (o && !done) ADD_FAILURE() << qPrintable(o->lastError());
        Connection::close(h);
    };
    // A package: the dump carries it and loads it, but the restore cannot make it again.
    oracle(QStringLiteral("DROP PACKAGE IF EXISTS bk_pack; CREATE PACKAGE bk_pack AS FUNCTION one RETURN INT; END"));
    const BackupOutcome out = backupDatabases(companyOnly(), m_root.path());
    ASSERT_TRUE(out.error.isEmpty()) << qPrintable(out.error);
    Manifest m;
    QString e;
    ASSERT_TRUE(readManifest(out.folder, &m, &e)) << qPrintable(e);

    // Work after the backup that a failed restore must not take back.
    oracle(QStringLiteral("DROP PACKAGE bk_pack"));
    ok(QStringLiteral("INSERT INTO zlgr (AMT, UID) VALUES (9, 777777)"));
    ok(QStringLiteral("DROP FUNCTION bk_twice"));
    // The factor is now 3 where the dump has 2, so one call tells the two functions apart:
    // bk_twice(7) gives 21 from the kept database and 14 from the dump.
    ok(QStringLiteral("CREATE FUNCTION bk_twice(a INT) RETURNS INT DETERMINISTIC RETURN a * 3"));
    const TableSums now = sumsNow(ctx().compdatabase);
    // Makes sure that the database has moved on from the backup. Without a difference, the check
    // after the failed restore could not tell old tables from restored ones.
    EXPECT_NE(firstDifference(m.find(ctx().compdatabase)->tables, now), QString());

    QString error;
    EXPECT_FALSE(restoreDatabase(out.folder, *m.find(ctx().compdatabase), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("stored routines could not be made"))) << qPrintable(error);
    EXPECT_TRUE(error.contains(QStringLiteral("bk_pack"))) << qPrintable(error);
    EXPECT_TRUE(error.contains(QStringLiteral("left as it was"))) << qPrintable(error);
    // Every table, row and routine of the old database is where it was.
    EXPECT_EQ(firstDifference(now, sumsNow(ctx().compdatabase)), QString());
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT bk_twice(7)")).toInt(), 21);
    // The package was dropped after the backup, so finding it here would mean that a routine of
    // the dump had reached the old database.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.routines WHERE routine_schema = %1 "
                                          "AND routine_name = 'bk_pack'").arg(sqlq(ctx().compdatabase))).toInt(), 0);
    EXPECT_EQ(leftovers(), QStringList());
    ok(QStringLiteral("DROP FUNCTION IF EXISTS bk_twice"));
}

TEST_F(Backups, ManifestsThatCouldReachAStatementOrAnotherFolderAreRefused)
{
    struct Case {
        const char* what;
        QByteArray text;
    };
    // Each text breaks one rule. The backtick in the third would close a quoted name after `a` and
    // leave the rest to run as a statement, the "../" in the fourth leads out of the backup
    // folder, and the quote in the last would end a quoted string.
    const QList<Case> cases{
        {"no manifest", QByteArray()},
        {"not a manifest", "{\"program\":\"other\"}"},
        {"a database name with a statement", "{\"program\":\"zav\",\"databases\":[{\"database\":\"a`; DROP DATABASE b\",\"file\":\"a.zip\"}]}"},
        {"a file in another folder", "{\"program\":\"zav\",\"databases\":[{\"database\":\"a\",\"file\":\"../a.zip\"}]}"},
        {"a table name with a quote", "{\"program\":\"zav\",\"databases\":[{\"database\":\"a\",\"file\":\"a.zip\",\"tables\":[{\"table\":\"x'\"}]}]}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        // The empty text stands for no file at all, so that case reads an empty folder. For the
        // others, `f` goes out of scope at the end of this block, which closes the file and writes
        // it out before readManifest opens it.
        if (!c.text.isEmpty()) {
            QFile f(dir.filePath(kManifest));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.text);
        }
        Manifest m;
        QString e;
        EXPECT_FALSE(readManifest(dir.path(), &m, &e));
        EXPECT_FALSE(e.isEmpty());
    }
}

TEST_F(Backups, UtilityListsEveryDatabaseAndEndsLeavingOtherContainers)
{
    // exitProgram is called below, so the handler is replaced by one that does nothing and the
    // test program runs on. It is set back to null at the end.
    startupHandlers().endProgram = [] {};
    // The utility's start sets up the working context afresh; the suite's comes back at the end.
    const Context suite = ctx();
    zavutility w;
    ASSERT_TRUE(w.open()) << qPrintable(responder.texts().join(u'\n'));
    backuplist* list = w.list();
    // One row for the system database and one for each of the two years entered in SetUpTestSuite.
    // Column 2 holds the database name, column 1 the year and column 0 the company.
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_EQ(list->item(0, 2)->text(), ctx().sysdbname);
    EXPECT_EQ(list->item(1, 0)->text(), QStringLiteral("NO SHORT"));
    EXPECT_EQ(list->item(2, 1)->text(), QStringLiteral("01/04/2024 - 31/03/2025"));
    // A company without a backup short name starts unticked.
    QStringList ticked;
    for (const BackupItem& it : list->tickedItems()) ticked << it.database;
    EXPECT_EQ(ticked, (QStringList{suite.sysdbname, suite.compdatabase}));

    w.folderBox()->setFolder(m_root.path());
    EXPECT_TRUE(w.takeBackup()) << qPrintable(responder.texts().join(u'\n'));
    // Both ticked databases go into one folder. The next check shows that a backup also makes the
    // chosen folder the new backup root.
    EXPECT_EQ(QDir(m_root.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    EXPECT_EQ(backupRoot(), QDir(m_root.path()).absolutePath());
    EXPECT_TRUE(responder.sawText(QStringLiteral("Backup of 2 database(s) taken into")));
    // The database named in the list but missing on the server fails plainly.
    responder.clear();
    // Row 1 is the year of NO SHORT, whose database nosuchdb is not on the server.
    list->setTicked(1, true);
    EXPECT_FALSE(w.takeBackup());
    EXPECT_TRUE(responder.sawText(QStringLiteral("The backup of nosuchdb failed: The database does not exist")))
        << qPrintable(responder.texts().join(u'\n'));

    const QString tempdb = ctx().progFile(QStringLiteral("tempdb"));
    // A folder under tempdb that this window did not make. It must still be there after
    // exitProgram.
    ASSERT_TRUE(QDir().mkpath(tempdb + QStringLiteral("/ended")));
    w.exitProgram();
    EXPECT_EQ(ctx().softcon, -1);
    EXPECT_TRUE(QFileInfo::exists(tempdb + QStringLiteral("/ended")));
    // Brings back the suite's system connection too, which exitProgram left at -1 in the context.
    // SetUp of the next test demands a handle above 0.
    ctx() = suite;
    startupHandlers().endProgram = nullptr;
}

// The utility's Restore is the main program's Data Restore for a supervisor of the chosen
// company-year, who signs in first: without that sign-in nothing opens, and the restore screen
// offers that company-year and the system database only.
TEST_F(Backups, UtilityRestoresOnlyAfterASupervisorOfTheChosenYearSignsIn)
{
    ok(QStringLiteral("DELETE FROM unames"));
    // The last argument makes BOSS a supervisor, while CLERK is entered without it and is turned
    // away below for that reason.
    ASSERT_TRUE(addUser(ctx().compcn, QStringLiteral("BOSS"), QStringLiteral("pw1"), true).ok);
    ASSERT_TRUE(addUser(ctx().compcn, QStringLiteral("CLERK"), QStringLiteral("pw2"), false).ok);
    const QString other = zavtest::uniqueDbName(QStringLiteral("bkutil"));
    ok(QStringLiteral("CREATE DATABASE %1").arg(sqlIdent(other)));
    ok(QStringLiteral("CREATE TABLE %1.t (a INT)").arg(sqlIdent(other)));
    // The backup holds three databases, so the restore screen has one to leave out when it offers
    // two.
    const BackupOutcome out = backupDatabases(allDatabases(ctx().softcon).mid(0, 1) + companyOnly()
                                                  + QList<BackupItem>{{other, QStringLiteral("OTHER"), QString(), QString(), false}},
                                              m_root.path());
    ASSERT_TRUE(out.error.isEmpty()) << qPrintable(out.error);

    startupHandlers().endProgram = [] {};
    const Context suite = ctx();
    zavutility w;
    ASSERT_TRUE(w.open()) << qPrintable(responder.texts().join(u'\n'));
    ASSERT_EQ(w.list()->rowCount(), 3);
    struct Case {
        int row;                // 0 the system database, 1 a year not on the server, 2 the suite's year
        const char* name;       // nullptr: no sign-in is offered; "": Exit
        const char* password;
        QString shown;
    };
    const QString choose = QStringLiteral("Choose the company-year whose supervisor signs in for the restore");
    const Case cases[] = {
        {0, nullptr, nullptr, choose},
        {1, nullptr, nullptr, choose},
        {2, "", "", QStringLiteral("Authorization failed")},
        {2, "CLERK", "pw2", QStringLiteral("Only a supervisor may take a backup or restore one")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        responder.clear();
        // The current row chooses the company-year; the ticks play no part in it.
        w.list()->setCurrentCell(c.row, 0);
        // The test is for a null pointer, so the empty name of the third case still goes to the
        // sign-in. Either helper is set up before restoreBackup, which does not return while a
        // dialog is open.
        if (c.name) zavtest::signInWhenAsked(c.name, c.password, 300);
        else zavtest::noModal(300);
        EXPECT_FALSE(w.restoreBackup());
        // Compares the whole list, so a second message would fail the case as well as a wrong one.
        EXPECT_EQ(responder.texts(), QStringList{c.shown});
    }

    // The supervisor: the restore screen opens on the backup, offering this year and the system.
    QStringList offered;
    // Reads the names from the open screen and then closes it without restoring. `offered` is held
    // by reference, so it has to live until restoreBackup returns.
    zavtest::whenModal<restore>([&offered](restore* d) {
        for (int i = 0; i < d->list()->rowCount(); ++i) offered << d->list()->item(i, 2)->text();
        d->reject();
    });
    responder.clear();
    // The answer to the question for the backup folder, laid ready before it is asked.
    responder.reply(out.folder);
    w.list()->setCurrentCell(2, 0);
    // The user was entered as BOSS, so this also shows that the case of the name does not matter
    // at the sign-in.
    zavtest::signInWhenAsked("boss", "pw1");
    // True here means that the restore screen was reached, as the handler above rejects it without
    // restoring anything.
    EXPECT_TRUE(w.restoreBackup()) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(offered, (QStringList{suite.sysdbname, suite.compdatabase}));

    w.exitProgram();
    ctx() = suite;
    startupHandlers().endProgram = nullptr;
    ok(QStringLiteral("DROP DATABASE %1").arg(sqlIdent(other)));
}
