/*
 * Tests how a table is built from the catalogue and how an existing one is brought in line with
 * it, against a live server. The suite writes a definition of one table, has the generator turn it
 * into catalogue files and loads these in place of the program's own. Each test starts without
 * tb_party and either has createTable() make it or creates a deviating one by hand for
 * checkTblStru(). The outcome is read back from INFORMATION_SCHEMA, while questions and errors go
 * through the responder, whose answers must be queued before the call that asks.
 */
#include "catalogue.h"
#include "resultset.h"
#include "sqltext.h"
#include "tablebuild.h"
#include "testdb.h"
#include <QProcess>
#include <QTemporaryDir>

TEST(FieldDefinitions, TypeMap)
{
    // The texts are compared exactly, down to the two blanks after DATE. For 'U' the length picks
    // the type: 10 gives INT, 20 gives BIGINT. An auto-increment column has no DEFAULT, which the
    // server would refuse beside AUTO_INCREMENT. An unknown type gives an empty text.
    struct Case { char type; int len, dec; bool autoinc; const char* def; } cases[] = {
        {'C', 30, 0, false, "VARCHAR(30) DEFAULT ''"},
        {'G', 0, 0, false, "longtext CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci NULL"},
        {'D', 0, 0, false, "DATE  DEFAULT '1990-12-31'"},
        {'N', 12, 2, false, "DECIMAL(12,2) DEFAULT 0"},
        {'L', 1, 0, false, "INT DEFAULT 0"},
        {'U', 10, 0, false, "INT (10) UNSIGNED NOT NULL DEFAULT 0"},
        {'U', 10, 0, true, "INT (10) UNSIGNED NOT NULL"},
        {'U', 20, 0, false, "BIGINT (20) UNSIGNED NOT NULL DEFAULT 0"},
        {'X', 5, 0, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getFieldNameStr(QChar(c.type), c.len, c.dec, c.autoinc), QLatin1String(c.def)) << c.type;
}

// A small catalogue of its own, built by the real generator, for one table.
class TableBuildTest : public DbTest {
protected:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        dir = new QTemporaryDir;
        QDir(dir->path()).mkdir(QStringLiteral("tables"));
        QFile f(dir->filePath(QStringLiteral("tables/tb_party.tbl")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The definition holds edge cases on purpose: qty has no decimals and must come out as 0,
        // and the key list of no_keys is only a comma, so no index of that name may appear on the
        // server.
        f.write("table tb_party Parties\n"
                "id    U 10 primary autoinc\n"
                "code  C 30\n"
                "name  C 40\n"
                "amt   N 12 2\n"
                "qty   N 12\n"
                "dt    D\n"
                "flag  L\n"
                "memo  G\n"
                "index party_code code\n"
                "index party_dt_code dt, code\n"
                "index no_keys ,\n"
                "unique party_name_dt name, dt\n");
        // Closing flushes the buffered text to disk; the generator is another process and could
        // otherwise read an empty file.
        f.close();
        QProcess gen;
        gen.start(QStringLiteral(ZAV_CATGEN), {dir->filePath(QStringLiteral("tables")), dir->filePath(QStringLiteral("smdata.str")),
                                               dir->filePath(QStringLiteral("smidx.str")), QStringLiteral("1.0.0")});
        // This is false also when the program could not be started, so exitCode() is looked at
        // only after a real run.
        ASSERT_TRUE(gen.waitForFinished());
        ASSERT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().constData();
        ASSERT_TRUE(Catalogue::reload(dir->filePath(QStringLiteral("smdata.str")), dir->filePath(QStringLiteral("smidx.str"))));
    }
    static void TearDownTestSuite()
    {
        // The catalogue is shared by the whole process, so the program's own must be loaded again
        // or later suites would work with the one-table catalogue.
        Catalogue::reload(ctx().progFile(ctx().smdata), ctx().progFile(ctx().smidx));
        delete dir;
        DbTest::TearDownTestSuite();
    }
    // All the tests use the same table name, so what an earlier one left behind has to go before
    // the next creates its own.
    void SetUp() override
    {
        DbTest::SetUp();
        ok(QStringLiteral("DROP TABLE IF EXISTS tb_party"));
    }
    // Gives one "name type" text per column in table order, such as "amt decimal(12,2)". It
    // queries afresh at each call and so shows the structure as it is now. The check is an EXPECT
    // because a gtest ASSERT can't be used in a function that returns a value.
    QStringList serverColumns()
    {
        EXPECT_GT(db()->query(QStringLiteral("SELECT COLUMN_NAME, COLUMN_TYPE FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA=%1 "
                                             "AND TABLE_NAME='tb_party' ORDER BY ORDINAL_POSITION").arg(sqlq(ctx().compdatabase)),
                              QStringLiteral("sc")), 0);
        QStringList out;
        ResultSet* r = rs(QStringLiteral("sc"));
        for (r->go(1); !r->eof(); r->skip())
            out << r->text(QStringLiteral("COLUMN_NAME")) + u' ' + r->text(QStringLiteral("COLUMN_TYPE"));
        return out;
    }
    static QTemporaryDir* dir;
};
QTemporaryDir* TableBuildTest::dir = nullptr;

TEST_F(TableBuildTest, CreatesInOrderWithPrimaryKeyAndIndexes)
{
    ASSERT_GT(createTable(QStringLiteral("tb_party")), 0);
    EXPECT_EQ(serverColumns(), (QStringList{QStringLiteral("id int(10) unsigned"), QStringLiteral("code varchar(30)"),
                                            QStringLiteral("name varchar(40)"), QStringLiteral("amt decimal(12,2)"),
                                            QStringLiteral("qty decimal(12,0)"), QStringLiteral("dt date"),
                                            QStringLiteral("flag int(11)"), QStringLiteral("memo longtext")}));
    // dt is left out so that its default can be read back below, and the Hindi text shows that
    // memo keeps characters beyond Latin.
    EXPECT_EQ(db()->insertGetId(QStringLiteral("INSERT INTO tb_party (code, memo) VALUES ('A', 'हिन्दी')")), 1);
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT memo FROM tb_party")).toString(), QStringLiteral("हिन्दी"));
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT dt FROM tb_party")).toDate(), QDate(1990, 12, 31));

    // The catalogue doesn't know this index; createIndex() has to remove it, as the full list
    // compared below has no place for it.
    ok(QStringLiteral("ALTER TABLE tb_party ADD INDEX stale (name)"));
    ASSERT_GT(createIndex(QStringLiteral("tb_party")), 0);
    // STATISTICS has one row for each column of an index. Grouping them in SEQ_IN_INDEX order
    // gives one row per index and also proves the column order, as in party_dt_code=dt,code.
    ASSERT_GT(db()->query(QStringLiteral("SELECT INDEX_NAME, GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) AS cols FROM INFORMATION_SCHEMA.STATISTICS "
                                         "WHERE TABLE_SCHEMA=%1 AND TABLE_NAME='tb_party' GROUP BY INDEX_NAME ORDER BY INDEX_NAME")
                              .arg(sqlq(ctx().compdatabase)),
                          QStringLiteral("ix")),
              0);
    QStringList idx;
    ResultSet* r = rs(QStringLiteral("ix"));
    for (r->go(1); !r->eof(); r->skip()) idx << r->text(QStringLiteral("INDEX_NAME")) + u'=' + r->text(QStringLiteral("cols"));
    // The server sorts by its collation and QStringList by character code, where the capitals of
    // PRIMARY come first. Sorting again makes the comparison independent of the collation.
    idx.sort();
    EXPECT_EQ(idx, (QStringList{QStringLiteral("PRIMARY=id"), QStringLiteral("party_code=code"), QStringLiteral("party_dt_code=dt,code"),
                                    QStringLiteral("party_name_dt=name,dt")}));

    // creatCursor takes the catalogue's widths and decimals.
    ASSERT_TRUE(creatCursor(QStringLiteral("cc"), QStringLiteral("tb_party")));
    ResultSet* cc = rs(QStringLiteral("cc"));
    const Column& amt = cc->columns()[cc->columnIndex(QStringLiteral("amt"))];
    const Column& qty = cc->columns()[cc->columnIndex(QStringLiteral("qty"))];
    EXPECT_EQ(amt.kind, Kind::Number);
    EXPECT_EQ(amt.len, 12);
    EXPECT_EQ(amt.dec, 2);
    EXPECT_EQ(qty.len, 12);
    EXPECT_EQ(qty.dec, 0);
}

// A unique index is made unique; rows that share its key keep it plain, said with the table.
TEST_F(TableBuildTest, UniqueIndexOnlyWhenNoRowsShareItsKey)
{
    ASSERT_GT(createTable(QStringLiteral("tb_party")), 0);
    // Rows 1 and 2 share the key (A, 2024-04-01) of party_name_dt; row 3 differs by its name.
    ok(QStringLiteral("INSERT INTO tb_party (name, dt) VALUES ('A', '2024-04-01'), ('A', '2024-04-01'), ('B', '2024-04-01')"));
    // NON_UNIQUE is 1 for a plain index and 0 for a unique one. The index has two columns and so
    // two rows in STATISTICS, which MIN folds into one value.
    const auto nonUnique = [this] {
        return db()->scalar(QStringLiteral("SELECT MIN(NON_UNIQUE) FROM INFORMATION_SCHEMA.STATISTICS WHERE TABLE_SCHEMA=%1 AND "
                                           "TABLE_NAME='tb_party' AND INDEX_NAME='party_name_dt'").arg(sqlq(ctx().compdatabase)))
            .toInt();
    };
    ASSERT_GT(createIndex(QStringLiteral("tb_party")), 0);
    EXPECT_EQ(nonUnique(), 1);
    ASSERT_EQ(responder.texts().size(), 1);
    EXPECT_TRUE(responder.texts().first().contains(QStringLiteral("tb_party"))) << qPrintable(responder.texts().first());
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM tb_party")).toInt(), 3);

    // Without row 2 no key occurs twice, so the same call can now make the index unique. The
    // responder is cleared so that the message of the first run isn't counted again.
    ok(QStringLiteral("DELETE FROM tb_party WHERE id = 2"));
    responder.clear();
    ASSERT_GT(createIndex(QStringLiteral("tb_party")), 0);
    EXPECT_EQ(nonUnique(), 0);
    EXPECT_TRUE(responder.texts().isEmpty());
    // Row 1 still holds this key, so the refusal shows that the server really enforces the index.
    EXPECT_LT(db()->exec(QStringLiteral("INSERT INTO tb_party (name, dt) VALUES ('A', '2024-04-01')")), 0);
}

TEST_F(TableBuildTest, AddsModifiesAndDropsOnlyOnExplicitYes)
{
    // Against the catalogue, name is missing, code is too short, qty too wide and extra unknown.
    // flag and memo differ in type as well, yet only code and qty are expected in toModify.
    ok(QStringLiteral("CREATE TABLE tb_party (ID INT UNSIGNED NOT NULL PRIMARY KEY, code VARCHAR(20), amt DECIMAL(12,2), "
                      "qty DECIMAL(14,0), extra VARCHAR(5), dt DATE, flag TINYINT, memo MEDIUMTEXT)"));
    ok(QStringLiteral("INSERT INTO tb_party (ID, code, extra) VALUES (1, 'abc', 'keep')"));

    StructureDiff diff;
    responder.push({msg::Answer::Timeout, msg::Answer::Timeout});   // adds: no answer is Yes; drop: no answer is No
    EXPECT_EQ(checkTblStru(QStringLiteral("tb_party"), &diff), 1);
    EXPECT_EQ(diff.toAdd, QStringList{QStringLiteral("name")});
    EXPECT_EQ(diff.toModify, (QStringList{QStringLiteral("code"), QStringLiteral("qty")}));
    EXPECT_EQ(diff.toDelete, QStringList{QStringLiteral("extra")});
    QStringList cols = serverColumns();
    EXPECT_TRUE(cols.contains(QStringLiteral("code varchar(30)")));
    EXPECT_TRUE(cols.contains(QStringLiteral("qty decimal(12,0)")));
    EXPECT_TRUE(cols.contains(QStringLiteral("name varchar(40)")));
    EXPECT_TRUE(cols.contains(QStringLiteral("extra varchar(5)")));   // not dropped by a time-out
    EXPECT_TRUE(cols.contains(QStringLiteral("ID int(10) unsigned"))); // case-only difference is in order

    // The first run has already added and modified the columns, so only the question about
    // dropping extra is left and one answer is enough.
    responder.push(msg::Answer::No);
    checkTblStru(QStringLiteral("tb_party"), &diff);
    EXPECT_TRUE(diff.toAdd.isEmpty());
    EXPECT_TRUE(diff.toModify.isEmpty());
    EXPECT_TRUE(serverColumns().contains(QStringLiteral("extra varchar(5)")));

    responder.push(msg::Answer::Yes);
    checkTblStru(QStringLiteral("tb_party"), &diff);
    EXPECT_FALSE(serverColumns().contains(QStringLiteral("extra varchar(5)")));
    // The row written before the three runs must still have its value.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT code FROM tb_party WHERE ID=1")).toString(), QStringLiteral("abc"));
}

TEST_F(TableBuildTest, MissingAutoIncrementKeyAddedInOneStatement)
{
    // There is no id column at all. The server accepts an AUTO_INCREMENT column only if it is a
    // key, so adding the column first and its key afterwards would fail.
    ok(QStringLiteral("CREATE TABLE tb_party (code VARCHAR(30), name VARCHAR(40), amt DECIMAL(12,2), qty DECIMAL(12,0), "
                      "dt DATE, flag INT, memo LONGTEXT)"));
    ok(QStringLiteral("INSERT INTO tb_party (code) VALUES ('a'), ('b')"));
    checkTblStru(QStringLiteral("tb_party"));
    EXPECT_TRUE(serverColumns().contains(QStringLiteral("id int(10) unsigned")));
    // The server numbers the rows that were there before, so 'a' and 'b' get 1 and 2.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT GROUP_CONCAT(id ORDER BY id) FROM tb_party")).toString(), QStringLiteral("1,2"));
    EXPECT_FALSE(responder.sawText(QStringLiteral("Error....")));
}

TEST_F(TableBuildTest, ModifyThatWouldCutDataIsRefusedAndTheRestGoesOn)
{
    ok(QStringLiteral("CREATE TABLE tb_party (id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, code VARCHAR(60), amt DECIMAL(16,2), "
                      "qty DECIMAL(12,0), dt DATE, flag INT, memo LONGTEXT)"));
    // 45 characters don't fit the catalogue's VARCHAR(30). The amount has 14 digits before the
    // point, while DECIMAL(12,2) has room for 10.
    const QString longCode(45, u'x');
    ok(QStringLiteral("INSERT INTO tb_party (code, amt) VALUES (%1, 12345678901234.50)").arg(sqlq(longCode)));
    checkTblStru(QStringLiteral("tb_party"));
    // Both cuts are refused and shown; the missing column is still added.
    EXPECT_EQ(responder.texts().filter(QStringLiteral("Error....ALTER TABLE `tb_party` MODIFY COLUMN")).size(), 2);
    QStringList cols = serverColumns();
    EXPECT_TRUE(cols.contains(QStringLiteral("name varchar(40)")));
    EXPECT_TRUE(cols.contains(QStringLiteral("code varchar(60)")));
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT code FROM tb_party")).toString(), longCode);
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT amt FROM tb_party")).value<Decimal>().toString(2), QStringLiteral("12345678901234.50"));
}

TEST_F(TableBuildTest, DateTextBecomesADateColumn)
{
    ok(QStringLiteral("CREATE TABLE tb_party (id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, code VARCHAR(30), name VARCHAR(40), "
                      "amt DECIMAL(12,2), qty DECIMAL(12,0), dt VARCHAR(8), flag INT, memo LONGTEXT)"));
    // One row for each kind of content: a date as yyyymmdd, an empty text, NULL, blanks only, and
    // text that is no date.
    ok(QStringLiteral("INSERT INTO tb_party (id, dt) VALUES (1, '20240611'), (2, ''), (3, NULL), (4, '  '), (5, 'junk')"));
    checkTblStru(QStringLiteral("tb_party"));
    EXPECT_TRUE(serverColumns().contains(QStringLiteral("dt date")));
    // GROUP_CONCAT skips NULL, so five dates also prove that no NULL is left. What can't be read
    // as a date becomes 1990-01-01, which is not the column's default of 1990-12-31.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT GROUP_CONCAT(dt ORDER BY id) FROM tb_party")).toString(),
              QStringLiteral("2024-06-11,1990-01-01,1990-01-01,1990-01-01,1990-01-01"));
    EXPECT_FALSE(responder.sawText(QStringLiteral("Error....")));
}
