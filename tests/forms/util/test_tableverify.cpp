// The structure check on the real server: create mode on a database of its own, the version
// gate, an older database brought up to date, and a failed table that stops the run.
#include "catalogue.h"
#include "lbl.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "storedfunctions.h"
#include "tableverify.h"
#include "testdb.h"
#include "version.h"
#include <QCoreApplication>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace {

QString build() { return VersionResource::fileVersion(); }

int count(Connection* c, const QString& sql)
{
    const QVariant v = c->scalar(sql);
    EXPECT_TRUE(v.isValid()) << qPrintable(sql) << ": " << qPrintable(c->lastError());
    return v.toInt();
}

// Every column of a database with its type, as one text: equal texts, equal structure.
QString columnsOf(Connection* c, const QString& db)
{
    return c->scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(TABLE_NAME,'.',COLUMN_NAME,':',COLUMN_TYPE) ORDER BY TABLE_NAME, "
                                    "ORDINAL_POSITION SEPARATOR ';') FROM information_schema.COLUMNS WHERE TABLE_SCHEMA=%1")
                         .arg(sqlq(db)))
        .toString();
}

QStringList catalogueTables()
{
    QStringList t;
    for (const QString& n : Catalogue::instance().tables())
        if (!t.contains(n.trimmed())) t << n.trimmed();
    t.sort();
    return t;
}

// Every secondary index of a database as "table:index:unique:columns", sorted.
QStringList serverIndexes(Connection* c, const QString& db)
{
    QStringList out;
    EXPECT_GE(c->forEachRow(QStringLiteral("SELECT CONCAT_WS(':', TABLE_NAME, INDEX_NAME, NON_UNIQUE = 0, "
                                           "LOWER(GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX))) FROM information_schema.STATISTICS "
                                           "WHERE TABLE_SCHEMA=%1 AND INDEX_NAME<>'PRIMARY' GROUP BY TABLE_NAME, INDEX_NAME, NON_UNIQUE")
                                .arg(sqlq(db)),
                            [&out](const RawRow& r) { out << r.text(0); }),
              0);
    out.sort();
    return out;
}

// The same as the catalogue lists them, for its tables.
QStringList catalogueIndexes()
{
    QStringList out;
    for (const QString& t : catalogueTables())
        for (const CatIndex& i : Catalogue::instance().indexes(t)) {
            QStringList keys;
            for (const QString& k : i.idxKey.split(u','))
                if (!k.trimmed().isEmpty()) keys << k.trimmed().toLower();
            if (!keys.isEmpty()) out << QStringLiteral("%1:%2:%3:%4").arg(t, i.idxName, i.unique ? QStringLiteral("1") : QStringLiteral("0"), keys.join(u','));
        }
    out.sort();
    return out;
}

// The tables of a database whose counter stands anywhere but at the start, as "table=next" (the
// version table aside: it holds the check's row).
QStringList movedCounters(Connection* c, const QString& db)
{
    QStringList out;
    EXPECT_GE(c->forEachRow(QStringLiteral("SELECT CONCAT(TABLE_NAME, '=', AUTO_INCREMENT) FROM information_schema.TABLES WHERE "
                                           "TABLE_SCHEMA=%1 AND AUTO_INCREMENT <> 1 AND TABLE_NAME <> 'version' ORDER BY TABLE_NAME")
                                .arg(sqlq(db)),
                            [&out](const RawRow& r) { out << r.text(0); }),
              0);
    return out;
}

// Catalogue tables with an automatic-increment key and at least `indexes` secondary indexes.
QStringList countedTables(int indexes)
{
    QStringList out;
    for (const QString& t : catalogueTables()) {
        bool counted = false;
        for (const CatField& f : Catalogue::instance().fields(t, true)) counted = counted || (f.isprimary && f.autoinc);
        if (counted && Catalogue::instance().indexes(t).size() >= indexes) out << t;
    }
    return out;
}

} // namespace

class TableVerify : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ctx().prjbuildver.clear();
        ctx().devmode = false;
    }
    void TearDown() override
    {
        ctx().prjbuildver.clear();
        ctx().devmode = false;
        DbTest::TearDown();
    }
    void setVersion(const QString& v)
    {
        ok(QStringLiteral("DELETE FROM version"));
        if (!v.isNull()) ok(QStringLiteral("INSERT INTO version (version) VALUES (%1)").arg(sqlq(v)));
    }
    QString version() { return db()->scalar(QStringLiteral("SELECT version FROM version LIMIT 1")).toString(); }
    bool hasColumn(const QString& table, const QString& col)
    {
        return count(db(), QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA=%1 AND TABLE_NAME=%2 AND COLUMN_NAME=%3")
                               .arg(sqlq(ctx().compdatabase), sqlq(table), sqlq(col))) == 1;
    }
    bool hasTable(const QString& table)
    {
        return count(db(), QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=%1 AND TABLE_NAME=%2")
                               .arg(sqlq(ctx().compdatabase), sqlq(table))) == 1;
    }
    // A non-primary text column of a catalogue table.
    CatField textColumn(const QString& table)
    {
        for (const CatField& f : Catalogue::instance().fields(table))
            if (f.type == u'C' && !f.isprimary) return f;
        ADD_FAILURE() << "no text column in " << qPrintable(table);
        return {};
    }
};

TEST_F(TableVerify, CreateModeMakesTheWholeDatabaseOnItsOwnConnection)
{
    const QString name = zavtest::uniqueDbName(QStringLiteral("tvnew"));
    const int keepcn = ctx().compcn;
    const QString keepdb = ctx().compdatabase;
    StructureCheckResult r;
    {
        tableverify tv(TableVerifyInputs{true, name, false});
        EXPECT_EQ(tv.mode(), CheckMode::Create);
        r = tv.run();
        EXPECT_EQ(tv.statusLine()->text(), QStringLiteral("Completed ....."));
        EXPECT_EQ(tv.progressBar()->value(), 100);
    }
    EXPECT_EQ(r.outcome, StructureCheckResult::Completed);
    EXPECT_EQ(ctx().compcn, keepcn);
    EXPECT_EQ(ctx().compdatabase, keepdb);
    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'\n'));

    const int h = zavtest::openConnection(name);
    ASSERT_GT(h, 0);
    Connection* c = Connection::get(h);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=%1").arg(sqlq(name))),
              catalogueTables().size());
    int wantIdx = 0;
    for (const QString& t : catalogueTables()) wantIdx += Catalogue::instance().indexes(t).size();
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(DISTINCT TABLE_NAME, INDEX_NAME) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA=%1 AND INDEX_NAME<>'PRIMARY'")
                           .arg(sqlq(name))),
              wantIdx);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT c8toc('20250401')")).toString(), QStringLiteral("01/04/2025"));
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT MasInvType(2)")).toString(), QStringLiteral("SEZ with Payment"));
    EXPECT_GT(count(c, QStringLiteral("SELECT COUNT(*) FROM psetup")), 100);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT version FROM version")).toString(), build());
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM version")), 1);
    // The backup account, when the installation has its password (scripts/server makes one).
    if (!backupPassword().isEmpty()) {
        EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM mysql.db WHERE User='zavwef' AND Host='localhost' AND Db=%1").arg(sqlq(name))), 1);
    }

    // A second check of the same database changes nothing and keeps the version.
    const QString before = columnsOf(c, name);
    ctx().compcn = h;
    ctx().compdatabase = name;
    testing::internal::CaptureStderr();
    const StructureCheckResult again = tableverify().run();
    const std::string err = testing::internal::GetCapturedStderr();
    ctx().compcn = keepcn;
    ctx().compdatabase = keepdb;
    // The second run prints no server error either (the backup account is not made again).
    EXPECT_EQ(err.find("SQL error"), std::string::npos) << err;
    EXPECT_EQ(again.outcome, StructureCheckResult::Completed);
    EXPECT_FALSE(again.versionWritten);
    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(columnsOf(c, name), before);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM version")), 1);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT version FROM version")).toString(), build());
    (void)c->exec(QStringLiteral("DROP DATABASE %1").arg(name));
    Connection::close(h);
}

TEST_F(TableVerify, OlderDatabaseIsBroughtUpToDateAndItsVersionRaised)
{
    const CatField f = textColumn(QStringLiteral("mbrnch"));
    ok(QStringLiteral("ALTER TABLE mbrnch DROP COLUMN `%1`").arg(f.name.toLower()));
    ok(QStringLiteral("ALTER TABLE mbrnch ADD COLUMN zt_extra INT"));
    setVersion(QStringLiteral("0.9.9"));
    // The dropping of a column waits for a real Yes; the rest goes on by itself.
    responder.push({msg::Answer::Timeout, msg::Answer::Yes});
    tableverify tv;
    const StructureCheckResult r = tv.run();
    EXPECT_EQ(r.outcome, StructureCheckResult::Completed);
    EXPECT_TRUE(hasColumn(QStringLiteral("mbrnch"), f.name.toLower()));
    EXPECT_FALSE(hasColumn(QStringLiteral("mbrnch"), QStringLiteral("zt_extra")));
    EXPECT_EQ(version(), build());
    EXPECT_FALSE(tv.startButton()->isEnabled());
    EXPECT_EQ(tv.addList()->count(), 0);
    // Pressing the start button again does not run again.
    tv.startButton()->click();
    EXPECT_EQ(tv.lastResult().tables, r.tables);
}

TEST_F(TableVerify, VersionGateCases)
{
    struct Case {
        const char* build;
        const char* db;
        bool devmode;
        bool passes;
        const char* message;
    } cases[] = {
        {"1.2.10", "1.2.9", true, true, nullptr},
        {"1.2.9", "1.2.10", true, false, "Your software is older version and database is already update from newer version"},
        {"99.0", "1.0", false, false, "Your software version and structer (str) version missmatch"},
        {"99.0", "1.0", true, true, nullptr},
        {"", "", false, true, nullptr},
    };
    for (const Case& k : cases) {
        ctx().prjbuildver = QString::fromLatin1(k.build);
        ctx().devmode = k.devmode;
        setVersion(QString::fromLatin1(k.db));
        ok(QStringLiteral("ALTER TABLE mbrnch ADD COLUMN zt_gate INT"));
        responder.clear();
        responder.push(msg::Answer::Yes);
        const StructureCheckResult r = tableverify().run();
        EXPECT_EQ(r.outcome == StructureCheckResult::Completed, k.passes) << k.build << " " << k.db;
        if (k.passes) {
            EXPECT_EQ(version(), *k.build ? QString::fromLatin1(k.build) : build()) << k.build;
            EXPECT_FALSE(hasColumn(QStringLiteral("mbrnch"), QStringLiteral("zt_gate")));
        } else {
            // Refused before any statement changed the database.
            EXPECT_EQ(version(), QString::fromLatin1(k.db));
            EXPECT_TRUE(hasColumn(QStringLiteral("mbrnch"), QStringLiteral("zt_gate")));
            ASSERT_EQ(responder.shown().size(), 1);
            EXPECT_EQ(responder.shown()[0].text, QString::fromLatin1(k.message));
            EXPECT_EQ(responder.shown()[0].title, msg::kError);
            ok(QStringLiteral("ALTER TABLE mbrnch DROP COLUMN zt_gate"));
        }
    }
}

TEST_F(TableVerify, EmptyVersionTableCountsAsOlderAndGetsItsRow)
{
    setVersion(QString());
    const StructureCheckResult r = tableverify().run();
    EXPECT_EQ(r.outcome, StructureCheckResult::Completed);
    EXPECT_TRUE(r.versionWritten);
    EXPECT_EQ(version(), build());
}

TEST_F(TableVerify, FailedTableStopsTheRunAndKeepsTheVersion)
{
    const QStringList tables = catalogueTables();
    ASSERT_GT(tables.size(), 3);
    const QString broken = tables[tables.size() / 2];
    const QString later = tables.last();
    setVersion(QStringLiteral("0.1"));
    // A view of the table's name: not a base table, so the run tries to create it and fails.
    ok(QStringLiteral("DROP TABLE `%1`").arg(broken));
    ok(QStringLiteral("CREATE VIEW `%1` AS SELECT 1 AS x").arg(broken));
    ok(QStringLiteral("DROP TABLE `%1`").arg(later));
    tableverify tv;
    const StructureCheckResult r = tv.run();
    EXPECT_EQ(r.outcome, StructureCheckResult::TableError);
    EXPECT_EQ(tv.statusLine()->text(), QStringLiteral("Error occured....."));
    EXPECT_TRUE(responder.sawText(QStringLiteral("Error....")));
    EXPECT_EQ(responder.texts().last(), QStringLiteral("Unknown Error occured "));
    EXPECT_EQ(responder.shown().last().title, msg::kServerError);
    EXPECT_FALSE(hasTable(later));                 // not visited
    EXPECT_EQ(version(), QStringLiteral("0.1"));   // the version stays until a whole check went through
    ok(QStringLiteral("DROP VIEW `%1`").arg(broken));
    responder.clear();
    EXPECT_EQ(tableverify().run().outcome, StructureCheckResult::Completed);
    EXPECT_TRUE(hasTable(later));
    EXPECT_EQ(version(), build());
}

// Among many tables, each ends with exactly its own catalogue indexes and its own counter: one
// missing an index gets it back, a stray one goes, a table made again starts at 1 whatever a
// table of that name counts in another database, and a table kept keeps its counter.
TEST_F(TableVerify, EachTableEndsWithItsOwnIndexesAndCounter)
{
    const QStringList two = countedTables(2), one = countedTables(1);
    ASSERT_GE(two.size(), 2);
    ASSERT_GE(one.size(), 4);
    const QString missing = two[two.size() / 2], made = one[one.size() / 2], kept = one.last();
    const QString stray = one.first() == made || one.first() == missing ? one[1] : one.first();
    ASSERT_NE(made, kept);
    ASSERT_NE(made, missing);
    ok(QStringLiteral("ALTER TABLE `%1` DROP INDEX `%2`").arg(missing, Catalogue::instance().indexes(missing).last().idxName));
    ok(QStringLiteral("ALTER TABLE `%1` ADD INDEX zt_stray (`%2`)").arg(stray, textColumn(stray).name));
    ok(QStringLiteral("ALTER TABLE `%1` AUTO_INCREMENT=7000").arg(kept));
    ok(QStringLiteral("DROP TABLE `%1`").arg(made));
    // The table to make counts on in a database of the same catalogue beside this one.
    const QString other = zavtest::uniqueDbName(QStringLiteral("tvother"));
    ok(QStringLiteral("CREATE DATABASE %1").arg(other));
    ok(QStringLiteral("CREATE TABLE %1.`%2` (id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, zt_col VARCHAR(10), "
                      "KEY zt_other (zt_col)) AUTO_INCREMENT=9000")
           .arg(other, made));

    const StructureCheckResult r = tableverify().run();
    EXPECT_EQ(r.outcome, StructureCheckResult::Completed);
    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(serverIndexes(db(), ctx().compdatabase), catalogueIndexes());
    EXPECT_EQ(movedCounters(db(), ctx().compdatabase), QStringList{kept + QStringLiteral("=7000")});

    // A new database beside both: every table at its start, with its indexes.
    const QString name = zavtest::uniqueDbName(QStringLiteral("tvcount"));
    EXPECT_EQ(runStructureCheck(CheckMode::Create, name, {}).outcome, StructureCheckResult::Completed);
    EXPECT_EQ(serverIndexes(db(), name), catalogueIndexes());
    EXPECT_EQ(movedCounters(db(), name), QStringList());
    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'\n'));
    ok(QStringLiteral("DROP DATABASE %1").arg(name));
    ok(QStringLiteral("DROP DATABASE %1").arg(other));
}

TEST_F(TableVerify, RegisteredForTheMenuInManualMode)
{
    registerTableVerifyScreen();
    EXPECT_TRUE(hasScreen(QStringLiteral("forms/util/tableverify")));
}

// The backup account is made once: later checks print no server error. A login that may not
// make accounts is told so once, and its stored functions carry it as their definer.
TEST_F(TableVerify, BackupAccountAndFunctionsFromALoginWithoutAccountRights)
{
    if (backupPassword().isEmpty()) GTEST_SKIP() << "no backup password";
    testing::internal::CaptureStderr();
    ensureBackupAccount(ctx().compcn, ctx().compdatabase);
    ensureBackupAccount(ctx().compcn, ctx().compdatabase);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("SQL error"), std::string::npos) << err;
    EXPECT_TRUE(responder.shown().isEmpty());

    const QString user = QStringLiteral("zt_lim_%1").arg(QCoreApplication::applicationPid());
    ok(QStringLiteral("CREATE USER '%1'@'127.0.0.1' IDENTIFIED BY 'zt-pass-1'").arg(user));
    ok(QStringLiteral("GRANT ALL PRIVILEGES ON `%1`.* TO '%2'@'127.0.0.1'").arg(ctx().compdatabase, user));
    DsnParams dsn = readDsn(zavtest::dsnPath());
    dsn.uid = user;
    const QString pw = QStringLiteral("zt-pass-1");
    const int h = Connection::openDsn(dsn, ctx().compdatabase, &pw);
    ASSERT_GT(h, 0) << qPrintable(Connection::lastOpenError());
    ensureBackupAccount(h, ctx().compdatabase);
    ensureBackupAccount(h, ctx().compdatabase);
    EXPECT_EQ(responder.texts().filter(QStringLiteral("server's own machine")).size(), 1) << qPrintable(responder.texts().join(u'\n'));

    const int keep = ctx().compcn;
    ctx().compcn = h;
    func();
    func2();
    ctx().compcn = keep;
    EXPECT_EQ(responder.texts().size(), 1) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT DEFINER FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA=%1 AND ROUTINE_NAME='Gettogrh_RecordNo'")
                               .arg(sqlq(ctx().compdatabase)))
                  .toString(),
              user + QStringLiteral("@127.0.0.1"));
    Connection::close(h);
    ok(QStringLiteral("DROP USER '%1'@'127.0.0.1'").arg(user));
}
