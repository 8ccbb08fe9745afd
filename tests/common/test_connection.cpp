#include "connection.h"
#include "querysplit.h"
#include "resultset.h"
#include "sqltext.h"
#include "testdb.h"
#include <QTemporaryDir>

class ConnectionTest : public DbTest {};

TEST_F(ConnectionTest, FailingSecondStatementIsNegativeAndNextCallWorks)
{
    ok(QStringLiteral("CREATE TABLE ms (a INT)"));
    EXPECT_LT(db()->exec(QStringLiteral("INSERT INTO ms VALUES (1); INSERT INTO nosuchtable VALUES (2); INSERT INTO ms VALUES (3)")), 0);
    EXPECT_FALSE(db()->lastError().isEmpty());
    // No "Commands out of sync": the connection is usable at once.
    EXPECT_GT(db()->exec(QStringLiteral("INSERT INTO ms VALUES (4)")), 0);
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT GROUP_CONCAT(a ORDER BY a) FROM ms")).toString(), QStringLiteral("1,4"));
    // Every result of a multi-statement query is read; later results land in name1, name2.
    ASSERT_GT(db()->query(QStringLiteral("SELECT 1 AS x; SELECT 2 AS y; SELECT 3 AS z"), QStringLiteral("mr")), 0);
    ASSERT_TRUE(rs(QStringLiteral("mr2")));
    EXPECT_EQ(rs(QStringLiteral("mr2"))->integer(QStringLiteral("z")), 3);
    EXPECT_GT(db()->exec(QStringLiteral("SELECT 1")), 0);
}

TEST_F(ConnectionTest, ColumnsKeepTheirKinds)
{
    ok(QStringLiteral("CREATE TABLE kinds (id INT UNSIGNED AUTO_INCREMENT PRIMARY KEY, d DATE, z DATE, amt DECIMAL(12,2), "
                      "name VARCHAR(30), flag INT, big DECIMAL(20,8))"));
    ok(QStringLiteral("INSERT INTO kinds (d, z, amt, name, flag, big) VALUES ('2024-02-29', NULL, 2.68, 'A  ', 1, 123456789012.12345678)"));
    ASSERT_GT(db()->query(QStringLiteral("SELECT * FROM kinds"), QStringLiteral("k")), 0);
    ResultSet* r = rs(QStringLiteral("k"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->columns()[r->columnIndex(QStringLiteral("d"))].kind, Kind::Date);
    EXPECT_EQ(r->value(QStringLiteral("d")).metaType().id(), QMetaType::QDate);
    EXPECT_EQ(r->date(QStringLiteral("d")), QDate(2024, 2, 29));
    EXPECT_TRUE(r->value(QStringLiteral("z")).isNull());
    EXPECT_EQ(r->num(QStringLiteral("amt")).toString(2), QStringLiteral("2.68"));
    EXPECT_EQ(r->columns()[r->columnIndex(QStringLiteral("amt"))].dec, 2);
    EXPECT_EQ(r->integer(QStringLiteral("flag")), 1);
    EXPECT_EQ(r->num(QStringLiteral("big")).toString(4), QStringLiteral("123456789012.1235"));
    // A date copied back to the server stays that date.
    ok(QStringLiteral("INSERT INTO kinds (d) VALUES ('%1')").arg(r->date(QStringLiteral("d")).toString(Qt::ISODate)));
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM kinds WHERE d='2024-02-29'")).toLongLong(), 2);
    // Local SQL over the set compares text ignoring trailing blanks.
    EXPECT_EQ(local::scalar(QStringLiteral("SELECT COUNT(*) FROM k WHERE name = 'A'")).toLongLong(), 1);
}

// Rows handed to a visitor carry the server's texts; numbers read from them are exact.
TEST_F(ConnectionTest, RowsHandedToAVisitorReadExactly)
{
    ok(QStringLiteral("CREATE TABLE raw (id INT, amt DECIMAL(14,2), big DECIMAL(20,8), t VARCHAR(5))"));
    ok(QStringLiteral("INSERT INTO raw VALUES (1, 12.50, 123456789012.12345678, 'B1'), (2, -0.01, 0, ''), (3, NULL, NULL, NULL)"));
    QStringList seen;
    ASSERT_GT(db()->forEachRow(QStringLiteral("SELECT id, amt, big, t, 'x1' FROM raw ORDER BY id"), [&](const RawRow& r) {
        EXPECT_EQ(r.count, 5u);
        seen << QStringLiteral("%1|%2|%3|%4|%5").arg(QString::number(r.integer(0)), r.decimal(1).toString(2), r.decimal(2).toString(8),
                                                     r.isNull(3) ? QStringLiteral("null") : QString::fromUtf8(r.bytes(3)),
                                                     QString::number(r.integer(4)));
    }), 0);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1|12.50|123456789012.12345678|B1|0"), QStringLiteral("2|-0.01|0.00000000||0"),
                                 QStringLiteral("3|0.00|0.00000000|null|0")}));
    EXPECT_LT(db()->forEachRow(QStringLiteral("SELECT nosuchcolumn FROM raw"), [](const RawRow&) { ADD_FAILURE(); }), 0);
    EXPECT_FALSE(db()->lastError().isEmpty());
}

// Long DECIMAL texts on both sides of what 64 bits hold read as the same text parsed in full.
TEST_F(ConnectionTest, LongDecimalTextsReadExactly)
{
    const QStringList texts{QStringLiteral("999999999999999999.99999999"), QStringLiteral("-1234567890123456789.10000000"),
                            QStringLiteral("123456789012345678901.00000001"), QStringLiteral("0.00000001"),
                            QStringLiteral("-0.50000000"), QStringLiteral("100000000000000000000.00000000")};
    QStringList parts;
    for (const QString& t : texts) parts << QStringLiteral("SELECT CAST('%1' AS DECIMAL(30,8))").arg(t);
    QStringList seen;
    ASSERT_GT(db()->forEachRow(parts.join(QStringLiteral(" UNION ALL ")), [&](const RawRow& r) { seen << r.decimal(0).toString(8); }), 0);
    QStringList want;
    for (const QString& t : texts) want << Decimal::fromString(t).toString(8);
    EXPECT_EQ(seen, want);
    EXPECT_EQ(seen[0], texts[0]);
    EXPECT_EQ(seen[2], texts[2]);
}

// One read dealt to several sets by its last column: each set keeps the server's order and
// column kinds without that column; a row of no set goes nowhere; a refused read leaves no set.
TEST_F(ConnectionTest, ASplitReadDealsItsRowsByTheLastColumn)
{
    ok(QStringLiteral("CREATE TABLE split (id INT, d DATE, amt DECIMAL(12,2), t VARCHAR(5))"));
    ok(QStringLiteral("INSERT INTO split VALUES (1, '2024-04-01', 10.50, 'A'), (2, '2024-04-02', -3.25, 'B'), (3, NULL, 7, 'C'), "
                      "(4, '2024-04-04', -1, 'D'), (5, '2024-04-05', 0, 'E'), (6, '2024-04-06', 2, 'F')"));
    const QStringList names{QStringLiteral("splitcr"), QStringLiteral("splitdr")};
    ASSERT_GT(querySplit(db(), QStringLiteral("SELECT id, d, amt, t, CASE WHEN id = 6 THEN NULL WHEN amt > 0 THEN 0 WHEN amt < 0 THEN 1 "
                                              "ELSE 7 END FROM split ORDER BY id DESC"),
                         names),
              0);
    const auto rows = [](const QString& name) {
        QStringList out;
        ResultSet* r = rs(name);
        if (!r) return QStringList{QStringLiteral("no set")};
        for (int i = 1; i <= r->rowCount(); ++i) {
            r->go(i);
            out << QStringLiteral("%1|%2|%3|%4").arg(QString::number(r->integer(QStringLiteral("id"))),
                                                     r->date(QStringLiteral("d")).toString(Qt::ISODate),
                                                     r->num(QStringLiteral("amt")).toString(2), r->text(QStringLiteral("t")));
        }
        return out;
    };
    EXPECT_EQ(rows(names[0]), (QStringList{QStringLiteral("3||7.00|C"), QStringLiteral("1|2024-04-01|10.50|A")}));
    EXPECT_EQ(rows(names[1]), (QStringList{QStringLiteral("4|2024-04-04|-1.00|D"), QStringLiteral("2|2024-04-02|-3.25|B")}));
    for (const QString& n : names) {
        ResultSet* r = rs(n);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->columnNames(), (QStringList{QStringLiteral("id"), QStringLiteral("d"), QStringLiteral("amt"), QStringLiteral("t")}));
        EXPECT_EQ(r->columns()[1].kind, Kind::Date);
        EXPECT_EQ(r->columns()[2].kind, Kind::Number);
    }
    // An empty side is an empty set; local SQL reads the dealt rows.
    ASSERT_GT(querySplit(db(), QStringLiteral("SELECT id, amt, 0 FROM split WHERE amt > 0 ORDER BY id"), names), 0);
    EXPECT_EQ(rs(names[0])->rowCount(), 3);
    ASSERT_TRUE(rs(names[1]));
    EXPECT_EQ(rs(names[1])->rowCount(), 0);
    EXPECT_EQ(numOf(local::scalar(QStringLiteral("SELECT SUM(amt) FROM splitcr"))).toString(2), QStringLiteral("19.50"));
    // A figure read first in the same text goes to its reader, not to a set.
    QStringList figures;
    ASSERT_GT(querySplit(db(), QStringLiteral("SELECT SUM(amt), COUNT(*) FROM split; SELECT id, amt, IF(amt < 0, 1, 0) FROM split ORDER BY id"),
                         names, [&](const RawRow& r) { figures << r.decimal(0).toString(2) + u'|' + QString::number(r.integer(1)); }),
              0);
    EXPECT_EQ(figures, QStringList{QStringLiteral("15.25|6")});
    EXPECT_EQ(rs(names[0])->rowCount(), 4);
    EXPECT_EQ(rs(names[1])->rowCount(), 2);
    // A refused read, alone or after a figure: neither set is left, and the server's reason is kept.
    for (const bool afterFigure : {false, true}) {
        SCOPED_TRACE(afterFigure);
        const QString refused = QStringLiteral("SELECT nosuchcolumn, 0 FROM split");
        EXPECT_LT(afterFigure ? querySplit(db(), QStringLiteral("SELECT 1; ") + refused, names, [](const RawRow&) {}) : querySplit(db(), refused, names),
                  0);
        EXPECT_FALSE(db()->lastError().isEmpty());
        EXPECT_FALSE(rs(names[0]));
        EXPECT_FALSE(rs(names[1]));
    }
}

TEST_F(ConnectionTest, InsertIdIsCheckedBeforeReading)
{
    ok(QStringLiteral("CREATE TABLE ids (id INT UNSIGNED AUTO_INCREMENT PRIMARY KEY, v VARCHAR(5) NOT NULL)"));
    qint64 first = db()->insertGetId(QStringLiteral("INSERT INTO ids (v) VALUES ('a')"));
    qint64 second = db()->insertGetId(QStringLiteral("INSERT INTO ids (v) VALUES ('b')"));
    EXPECT_GT(first, 0);
    EXPECT_EQ(second, first + 1);
    EXPECT_LT(db()->insertGetId(QStringLiteral("INSERT INTO ids (v) VALUES ('toolong')")), 0);
}

TEST_F(ConnectionTest, TransactionsNestThroughSavepoints)
{
    ok(QStringLiteral("CREATE TABLE tx (a INT) ENGINE=InnoDB"));
    ASSERT_GT(db()->begin(), 0);
    ok(QStringLiteral("INSERT INTO tx VALUES (1)"));
    ASSERT_GT(db()->begin(), 0);           // the posting program joins the save
    ok(QStringLiteral("INSERT INTO tx VALUES (2)"));
    db()->rollback();                       // inner rollback returns to the savepoint
    ASSERT_GT(db()->begin(), 0);
    ok(QStringLiteral("INSERT INTO tx VALUES (3)"));
    ASSERT_GT(db()->commit(), 0);           // inner commit releases, does not commit
    EXPECT_EQ(db()->transactionDepth(), 1);
    // A raw START TRANSACTION inside the open one is refused: it would commit the open work.
    EXPECT_LT(db()->exec(QStringLiteral("START TRANSACTION")), 0);
    db()->rollback();
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM tx")).toLongLong(), 0);

    // Raw transaction statements work when none is open.
    ok(QStringLiteral("START TRANSACTION"));
    ok(QStringLiteral("INSERT INTO tx VALUES (1)"));
    ok(QStringLiteral("INSERT INTO tx VALUES (3)"));
    ok(QStringLiteral("COMMIT"));
    EXPECT_EQ(db()->transactionDepth(), 0);
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT GROUP_CONCAT(a ORDER BY a) FROM tx")).toString(), QStringLiteral("1,3"));
}

TEST_F(ConnectionTest, WorkInATransactionGoesBackAloneAndKeepsTheReason)
{
    ok(QStringLiteral("CREATE TABLE tw (a INT PRIMARY KEY) ENGINE=InnoDB"));
    Connection* c = db();
    const auto insert = [c](int a) { return c->exec(QStringLiteral("INSERT INTO tw VALUES (%1)").arg(a)) >= 0; };
    ASSERT_GT(c->begin(), 0);
    ASSERT_TRUE(insert(1));
    // Inside an open level a failing work goes back to its savepoint only.
    EXPECT_FALSE(c->inTransaction([&] { return insert(2) && insert(1); }));
    EXPECT_TRUE(c->lastError().contains(QStringLiteral("Duplicate")));
    EXPECT_EQ(c->transactionDepth(), 1);
    EXPECT_TRUE(c->inTransaction([&] { return insert(3); }));
    EXPECT_EQ(c->transactionDepth(), 1);
    ASSERT_GT(c->commit(), 0);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT GROUP_CONCAT(a ORDER BY a) FROM tw")).toString(), QStringLiteral("1,3"));
    // At the top it commits, or leaves nothing of a work that said no.
    EXPECT_TRUE(c->inTransaction([&] { return insert(4); }));
    EXPECT_FALSE(c->inTransaction([&] { return insert(5) && false; }));
    EXPECT_EQ(c->transactionDepth(), 0);
    EXPECT_FALSE(c->inServerTransaction());
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT GROUP_CONCAT(a ORDER BY a) FROM tw")).toString(), QStringLiteral("1,3,4"));
}

// A level's begin goes with its first text and its last writes with its end: a transaction of
// reads and writes is two round trips, and is still one transaction.
TEST_F(ConnectionTest, ALevelOpensWithItsFirstTextAndEndsWithItsLastWrites)
{
    ok(QStringLiteral("CREATE TABLE tr (a INT PRIMARY KEY) ENGINE=InnoDB"));
    Connection* c = db();
    const int h = zavtest::openConnection(ctx().compdatabase);
    Connection* other = Connection::get(h);
    QStringList sent;
    c->setSentSink([&sent](const QString& sql) { sent << sql; });
    const auto count = [other] { return other->scalar(QStringLiteral("SELECT COUNT(*) FROM tr")).toInt(); };

    // Begun: nothing sent until the first text, which opens the transaction.
    ASSERT_GT(c->begin(), 0);
    EXPECT_TRUE(sent.isEmpty());
    ok(QStringLiteral("INSERT INTO tr VALUES (1)"));
    EXPECT_TRUE(c->inServerTransaction());
    EXPECT_EQ(count(), 0);
    // A failing statement is told by its place in the caller's text.
    EXPECT_LT(c->exec(QStringLiteral("INSERT INTO tr VALUES (2); INSERT INTO tr VALUES (1)")), 0);
    EXPECT_EQ(c->failedStatement(), 1);
    c->rollback();
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(sent.first(), QStringLiteral("START TRANSACTION; INSERT INTO tr VALUES (1)"));

    // A level that sent nothing ends without a word.
    sent.clear();
    ASSERT_GT(c->begin(), 0);
    ASSERT_GT(c->commit(), 0);
    EXPECT_TRUE(c->inTransaction([] { return true; }));
    EXPECT_FALSE(c->inTransaction([] { return false; }));
    EXPECT_TRUE(sent.isEmpty()) << qPrintable(sent.join(u'\n'));
    EXPECT_EQ(c->transactionDepth(), 0);

    // Reads with the begin, writes with the commit.
    EXPECT_TRUE(c->inTransaction([&] {
        return c->scalar(QStringLiteral("SELECT COUNT(*) FROM tr FOR UPDATE")).toInt() == 0
               && c->execAndEnd(QStringLiteral("INSERT INTO tr VALUES (3); INSERT INTO tr VALUES (4) ;")) > 0;
    }));
    EXPECT_EQ(sent, (QStringList{QStringLiteral("START TRANSACTION; SELECT COUNT(*) FROM tr FOR UPDATE"),
                                 QStringLiteral("INSERT INTO tr VALUES (3); INSERT INTO tr VALUES (4);\nCOMMIT")}));
    EXPECT_EQ(c->transactionDepth(), 0);
    EXPECT_FALSE(c->inServerTransaction());
    EXPECT_EQ(count(), 2);

    // Last writes refused: the level goes back whole and keeps the server's reason.
    EXPECT_FALSE(c->inTransaction([&] {
        return c->exec(QStringLiteral("INSERT INTO tr VALUES (5)")) > 0 && c->execAndEnd(QStringLiteral("INSERT INTO tr VALUES (3)")) > 0;
    }));
    EXPECT_TRUE(c->lastError().contains(QStringLiteral("Duplicate")));
    EXPECT_EQ(c->transactionDepth(), 0);
    EXPECT_FALSE(c->inServerTransaction());
    EXPECT_EQ(count(), 2);

    // Inside an open level it ends the inner level only, which the outer rollback takes back.
    ASSERT_GT(c->begin(), 0);
    EXPECT_TRUE(c->inTransaction([&] { return c->execAndEnd(QStringLiteral("INSERT INTO tr VALUES (6)")) > 0; }));
    EXPECT_EQ(c->transactionDepth(), 1);
    // A text that would end the transaction itself is refused, nothing sent.
    EXPECT_LT(c->execAndEnd(QStringLiteral("INSERT INTO tr VALUES (7); COMMIT")), 0);
    EXPECT_EQ(c->transactionDepth(), 1);
    c->rollback();
    EXPECT_EQ(count(), 2);
    EXPECT_FALSE(c->inServerTransaction());
    c->setSentSink({});
    Connection::close(h);
}

// The last writes of a level hand the rows of their reads over as they come: an id the server
// made, read back between two writes of the text that commits them.
TEST_F(ConnectionTest, ALevelsLastWritesHandTheirReadsOver)
{
    ok(QStringLiteral("CREATE TABLE tq (a INT AUTO_INCREMENT PRIMARY KEY, b INT) ENGINE=InnoDB"));
    Connection* c = db();
    qint64 id = 0;
    EXPECT_TRUE(c->inTransaction([&] {
        return c->execAndEnd(QStringLiteral("INSERT INTO tq (b) VALUES (7); SELECT @tq_row := LAST_INSERT_ID(); INSERT INTO tq (b) VALUES (@tq_row)"),
                             [&id](const RawRow& r) { id = r.integer(0); }) > 0;
    }));
    EXPECT_GT(id, 0);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT b FROM tq WHERE a > %1").arg(id)).toLongLong(), id);
    EXPECT_FALSE(c->inServerTransaction());
    EXPECT_EQ(c->transactionDepth(), 0);
}

TEST_F(ConnectionTest, StatementsThatWouldEndTheOpenTransactionAreRefusedAnywhereInTheText)
{
    ok(QStringLiteral("CREATE TABLE txg (a INT, t VARCHAR(40)) ENGINE=InnoDB"));
    const char* refused[] = {
        "START TRANSACTION; INSERT INTO txg (a) VALUES (1)",
        "SET autocommit=1; INSERT INTO txg (a) VALUES (2)",
        "INSERT INTO txg (a) VALUES (3); COMMIT",
        "INSERT INTO txg (a) VALUES (4);\n  begin ; INSERT INTO txg (a) VALUES (5)",
        "/* note */ rollback work; INSERT INTO txg (a) VALUES (6)",
        "INSERT INTO txg (a) VALUES (7); SET SESSION autocommit = 0",
        "INSERT INTO txg (a) VALUES (8); -- comment\nSET @@autocommit:=1",
        "COMMIT",
        "INSERT INTO txg (a, t) VALUES (13, 'a;b');\tCommit",
        "INSERT INTO txg (a) VALUES (14);Start Transaction",
        "INSERT INTO txg (a) VALUES (15); /* ; */ COMMIT",
    };
    ASSERT_GT(db()->begin(), 0);
    for (const char* sql : refused) {
        EXPECT_LT(db()->exec(QString::fromLatin1(sql)), 0) << sql;
        EXPECT_TRUE(db()->lastError().contains(QStringLiteral("refused"))) << sql;
        EXPECT_EQ(db()->transactionDepth(), 1) << sql;
    }
    // Transaction words inside literals, quoted names and comments, and savepoint statements, pass.
    ok(QStringLiteral("INSERT INTO txg (a, t) VALUES (9, 'x; COMMIT; START TRANSACTION'); # ; COMMIT\n"
                      "SAVEPOINT mine; INSERT INTO txg (a, `t`) VALUES (10, \"a\\\"; ROLLBACK\"); ROLLBACK TO SAVEPOINT mine"));
    db()->rollback();
    // Nothing of the refused texts was sent and the outer rollback leaves nothing.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM txg")).toLongLong(), 0);
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT @@in_transaction")).toInt(), 0);

    // Without an open transaction the text's own transaction is tracked from the server.
    ok(QStringLiteral("START TRANSACTION; INSERT INTO txg (a) VALUES (11)"));
    EXPECT_EQ(db()->transactionDepth(), 1);
    ok(QStringLiteral("INSERT INTO txg (a) VALUES (12); COMMIT"));
    EXPECT_EQ(db()->transactionDepth(), 0);
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT GROUP_CONCAT(a ORDER BY a) FROM txg")).toString(), QStringLiteral("11,12"));
    // A routine's body is one statement: its BEGIN is no transaction.
    ok(QStringLiteral("DROP FUNCTION IF EXISTS txg_f; CREATE FUNCTION txg_f(x INT) RETURNS INT DETERMINISTIC BEGIN "
                      "DECLARE y INT; SET y = x + 1; RETURN y; END"));
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT txg_f(1)")).toInt(), 2);
    EXPECT_EQ(db()->transactionDepth(), 0);
}

TEST_F(ConnectionTest, ConnectionsReadCommittedRows)
{
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT @@tx_isolation")).toString(), QStringLiteral("READ-COMMITTED"));
    ok(QStringLiteral("CREATE TABLE rc (a INT) ENGINE=InnoDB"));
    const int h = zavtest::openConnection(ctx().compdatabase);
    Connection* other = Connection::get(h);
    ASSERT_GT(db()->begin(), 0);
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM rc")).toInt(), 0);
    ASSERT_GT(other->exec(QStringLiteral("INSERT INTO rc VALUES (1)")), 0);
    // A row committed by another desktop after this transaction's first read is seen.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM rc")).toInt(), 1);
    db()->rollback();
    Connection::close(h);
}

TEST_F(ConnectionTest, LostConnectionGivesServerErrorNotACrash)
{
    int h = zavtest::openConnection(ctx().compdatabase);
    Connection* other = Connection::get(h);
    ASSERT_TRUE(other);
    qlonglong id = other->scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
    ok(QStringLiteral("KILL %1").arg(id));
    EXPECT_LT(other->exec(QStringLiteral("SELECT 1")), 0);
    EXPECT_LT(other->query(QStringLiteral("SELECT 1"), QStringLiteral("lost")), 0);
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().first().title, msg::kServerError);
    Connection::close(h);
}

TEST(ConnectionText, PasswordNeverInTextsOrLogs)
{
    ctx().progdir = QStringLiteral("/opt/zav");
    QString text = connectionText(QStringLiteral("COMP_2024"));
    EXPECT_EQ(text, QStringLiteral("FILEDSN=/opt/zav/data.dsn;DATABASE=COMP_2024;option=67110912;"));
    EXPECT_FALSE(text.contains(QStringLiteral("PWD")));
    ctx().progdir = QStringLiteral(ZAV_BIN_DIR);

    EXPECT_EQ(redactSql(QStringLiteral("CREATE USER 'zavwef'@'localhost' IDENTIFIED BY 's3cr\\'et'")),
              QStringLiteral("CREATE USER '***'@'***' IDENTIFIED BY '***'"));
    EXPECT_EQ(redactSql(QStringLiteral("FILEDSN=x;PWD=abc;option=1")), QStringLiteral("FILEDSN=x;PWD=***;option=1"));
    EXPECT_EQ(redactSql(QStringLiteral("SELECT 'a'")), QStringLiteral("SELECT 'a'"));
}

TEST(ConnectionText, DsnIsReadAndLocalhostGoesToLoopback)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("data.dsn")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    DsnParams real = readDsn(zavtest::dsnPath());
    f.write(QStringLiteral("[ODBC]\nDRIVER=MariaDB\nUID=root\nSERVER=localhost\nPORT=%1\n").arg(real.port).toUtf8());
    f.close();
    DsnParams p = readDsn(f.fileName());
    EXPECT_EQ(p.server, QStringLiteral("localhost"));
    EXPECT_EQ(p.port, real.port);
    int h = Connection::open(QStringLiteral("FILEDSN=%1;DATABASE=;option=67110912;").arg(f.fileName()));
    ASSERT_GT(h, 0) << qPrintable(Connection::lastOpenError());
    EXPECT_EQ(Connection::get(h)->scalar(QStringLiteral("SELECT @@collation_connection")).toString(), QStringLiteral("utf8mb4_unicode_ci"));
    EXPECT_FALSE(Connection::get(h)->scalar(QStringLiteral("SELECT @@sql_mode")).toString().contains(QStringLiteral("NO_BACKSLASH_ESCAPES")));
    Connection::close(h);
    EXPECT_LT(Connection::open(QStringLiteral("FILEDSN=/nonexistent/data.dsn;DATABASE=x;")), 0);
}

// Two columns of one name both load: the later one takes "_<position>", as local SQL names them.
TEST_F(ConnectionTest, ColumnsOfOneNameBothLoad)
{
    ASSERT_GT(db()->query(QStringLiteral("SELECT 1 AS id, 2 AS ID, 3 AS id_1"), QStringLiteral("dup")), 0);
    ResultSet* r = rs(QStringLiteral("dup"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->columnNames(), (QStringList{QStringLiteral("id"), QStringLiteral("ID_1"), QStringLiteral("id_1_2")}));
    EXPECT_EQ(r->integer(QStringLiteral("id")), 1);
    EXPECT_EQ(r->integer(QStringLiteral("ID_1")), 2);
    EXPECT_EQ(r->integer(QStringLiteral("id_1_2")), 3);
    ResultSet* l = local::selectInto(QStringLiteral("SELECT a.id, b.id FROM dup a, dup b"), QStringLiteral("dupl"));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->columnNames(), (QStringList{QStringLiteral("id"), QStringLiteral("id_1")}));
}

// One set read again and again: each read's columns are those of its own fields, however little
// they differ from the read before.
TEST_F(ConnectionTest, ASetReadAgainTakesTheColumnsOfEachRead)
{
    const struct {
        const char* sql;
        QStringList names;
        Kind kind;   // of the first column
        int len, dec;
        const char* value;
    } reads[] = {
        {"SELECT 1 AS a, 'x' AS b", {"a", "b"}, Kind::Integer, 1, 0, "1"},
        {"SELECT 1 AS a, 'x' AS b", {"a", "b"}, Kind::Integer, 1, 0, "1"},
        {"SELECT 'y' AS a, 'x' AS b", {"a", "b"}, Kind::Text, 1, 0, "y"},
        {"SELECT 'yz' AS a, 'x' AS b", {"a", "b"}, Kind::Text, 2, 0, "yz"},
        {"SELECT CAST(2.5 AS DECIMAL(6,2)) AS a, 'x' AS b", {"a", "b"}, Kind::Number, 6, 2, "2.5"},
        {"SELECT CAST(2.5 AS DECIMAL(6,3)) AS a, 'x' AS b", {"a", "b"}, Kind::Number, 6, 3, "2.5"},
        {"SELECT CAST(2.5 AS DECIMAL(6,3)) AS a, 'x' AS c", {"a", "c"}, Kind::Number, 6, 3, "2.5"},
        {"SELECT CAST(2.5 AS DECIMAL(6,3)) AS a", {"a"}, Kind::Number, 6, 3, "2.5"},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.sql);
        ASSERT_GT(db()->query(QLatin1String(r.sql), QStringLiteral("again")), 0);
        ResultSet* set = rs(QStringLiteral("again"));
        ASSERT_TRUE(set);
        EXPECT_EQ(set->columnNames(), r.names);
        EXPECT_EQ(set->columns()[0].kind, r.kind);
        EXPECT_EQ(set->columns()[0].len, r.len);
        EXPECT_EQ(set->columns()[0].dec, r.dec);
        if (r.kind == Kind::Text) EXPECT_EQ(set->text(QStringLiteral("a")), QLatin1String(r.value));
        else EXPECT_EQ(set->num(QStringLiteral("a")), numOf(QString::fromLatin1(r.value)));
    }
}

TEST_F(ConnectionTest, ASnapshotSeesOneMomentAndTheSessionStaysReadCommitted)
{
    ok(QStringLiteral("CREATE TABLE snap (a INT) ENGINE=InnoDB; INSERT INTO snap VALUES (1)"));
    const int h = zavtest::openConnection(ctx().compdatabase);
    Connection* other = Connection::get(h);
    QVector<int> seen;
    const auto count = [&] { seen << db()->scalar(QStringLiteral("SELECT COUNT(*) FROM snap")).toInt(); };
    EXPECT_TRUE(db()->inSnapshot([&] {
        count();
        // Committed after the snapshot began: not seen, before or after a later read.
        (void)other->exec(QStringLiteral("INSERT INTO snap VALUES (2)"));
        count();
        // Read only: a write is refused.
        return db()->exec(QStringLiteral("INSERT INTO snap VALUES (3)")) < 0;
    }));
    count();
    EXPECT_EQ(seen, (QVector<int>{1, 1, 2}));
    EXPECT_EQ(db()->transactionDepth(), 0);
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT @@tx_isolation")).toString(), QStringLiteral("READ-COMMITTED"));
    ok(QStringLiteral("DROP TABLE snap"));
    Connection::close(h);
}

namespace {
// A value with its kind, comparable as text.
QString cellKey(const QVariant& v)
{
    if (!v.isValid()) return QStringLiteral("invalid");
    if (v.metaType() == QMetaType::fromType<Decimal>()) return QStringLiteral("dec:") + v.value<Decimal>().toString(8);
    // An empty text is no null text.
    if (v.metaType().id() == QMetaType::QString) return (v.toString().isNull() ? QStringLiteral("nullstr:") : QStringLiteral("str:")) + v.toString();
    return QString::fromLatin1(v.metaType().name()) + (v.isNull() ? QStringLiteral(":null:") : QStringLiteral(":")) + v.toString();
}

QStringList allCells(ResultSet* r)
{
    QStringList out;
    for (int i = 1; i <= r->rowCount(); ++i)
        for (int c = 0; c < r->columns().size(); ++c) out << cellKey(r->valueAt(i, r->columns()[c].name));
    return out;
}
} // namespace

// A read's rows stay in memory until local SQL or a write needs them in the table: every value
// reads the same before and after, and the set behaves as one in the table throughout.
TEST_F(ConnectionTest, HeldRowsReadAsTheirTable)
{
    ok(QStringLiteral("CREATE TABLE held (n INT, amt DECIMAL(14,2), big DECIMAL(20,8), fine DECIMAL(30,10), dbl DOUBLE, flt FLOAT, "
                      "whole BIGINT, yr YEAR, d DATE, dt DATETIME, tm TIME, t VARCHAR(20), bin VARBINARY(8))"));
    ok(QStringLiteral("INSERT INTO held VALUES "
                      "(1, 12.50, 123456789012.12345678, 0.1234567891, 1.5e-5, 2.5, 9223372036854775807, 2024, '2024-02-29', "
                      "'2024-03-01 10:20:30', '10:00:00', 'A  ', 'x'), "
                      "(2, -0.01, 0, -12345.0000000001, 2.675, -0.1, -17, 1999, '1999-12-31', '1999-12-31 23:59:59', '-01:00:00', '', ''), "
                      "(3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
                      "(4, 99999999999.99, -0.00000001, 1, 1e20, 0, 0, 2000, '0001-01-01', '2024-01-01 00:00:00', '838:59:59', "
                      "'\u0a97\u0ac1\u0a9c \u0ab0', 'a\\0b'), "
                      "(5, 0.1, 2.675, 0.00001, 123456789.012345, 3.25, 42, 2155, '2024-12-01', NULL, NULL, ' lead', NULL)"));
    const QString sql = QStringLiteral("SELECT * FROM held ORDER BY n");
    ASSERT_GT(db()->query(sql, QStringLiteral("hl")), 0);
    ResultSet* r = rs(QStringLiteral("hl"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->held());
    EXPECT_EQ(r->recno(), 1);
    EXPECT_EQ(r->rowCount(), 5);
    const QStringList before = allCells(r);
    // Every cell's text and number by its column's index, as its value gives them.
    const auto byIndexAsValue = [&] {
        for (int row = 1; row <= r->rowCount(); ++row) {
            r->go(row);
            for (int c = 0; c < r->columns().size(); ++c) {
                const QVariant v = r->value(c);
                EXPECT_EQ(r->text(c), v.toString()) << row << ',' << c;
                EXPECT_EQ(r->text(c).isNull(), v.toString().isNull()) << row << ',' << c;
                EXPECT_EQ(r->num(c), numOf(v)) << row << ',' << c;
            }
        }
        r->go(1);
    };
    byIndexAsValue();
    QStringList stepped;
    ASSERT_TRUE(r->eachRow([&] { stepped << cellKey(r->value(QStringLiteral("amt"))) << cellKey(r->value(QStringLiteral("d"))); }));
    QStringList listed;
    ASSERT_TRUE(r->forEachRow({r->columnIndex(QStringLiteral("amt")), -1, r->columnIndex(QStringLiteral("d"))},
                              [&](const QVariantList& v) { listed << cellKey(v[0]) << cellKey(v[2]); }));
    EXPECT_EQ(stepped, listed);
    r->go(4);
    ASSERT_TRUE(r->materialize());
    EXPECT_FALSE(r->held());
    EXPECT_EQ(r->recno(), 4);
    EXPECT_EQ(allCells(r), before);
    byIndexAsValue();
    r->go(4);
    EXPECT_EQ(local::scalar(QStringLiteral("SELECT COUNT(*) FROM hl WHERE d IS NOT NULL")).toLongLong(), 4);

    // Local SQL, writes and appends find the rows where the table would have them.
    ASSERT_GT(db()->query(sql, QStringLiteral("hl")), 0);
    r = rs(QStringLiteral("hl"));
    ASSERT_TRUE(r && r->held());
    EXPECT_EQ(allCells(r), before);
    r->go(2);
    EXPECT_EQ(local::exec(QStringLiteral("UPDATE hl SET t = 'changed' WHERE rowid = %1").arg(r->rowidAt(5))), 1);
    EXPECT_EQ(r->valueAt(5, QStringLiteral("t")).toString(), QStringLiteral("changed"));
    EXPECT_EQ(r->recno(), 2);
    ASSERT_GT(db()->query(sql, QStringLiteral("hl")), 0);
    r = rs(QStringLiteral("hl"));
    r->go(3);
    ASSERT_TRUE(r->setValue(QStringLiteral("amt"), QVariant::fromValue(Decimal(7))));
    EXPECT_EQ(r->num(QStringLiteral("amt")), Decimal(7));
    EXPECT_EQ(r->append({{QStringLiteral("n"), 6}}), 6);
    EXPECT_EQ(r->valueAt(1, QStringLiteral("n")).toLongLong(), 1);
    EXPECT_EQ(r->valueAt(6, QStringLiteral("n")).toLongLong(), 6);
    ASSERT_GT(db()->query(sql, QStringLiteral("hl")), 0);
    r = rs(QStringLiteral("hl"));
    EXPECT_TRUE(r->zap());
    EXPECT_EQ(r->rowCount(), 0);
    EXPECT_EQ(local::scalar(QStringLiteral("SELECT COUNT(*) FROM hl")).toLongLong(), 0);

    // A text the engine converts in its own way sends the rows into the table at once.
    ASSERT_GT(db()->query(QStringLiteral("SELECT CAST(18446744073709551615 AS UNSIGNED) AS u, b'101' AS bits, n FROM held ORDER BY n"),
                          QStringLiteral("odd")),
              0);
    ResultSet* odd = rs(QStringLiteral("odd"));
    ASSERT_TRUE(odd);
    EXPECT_FALSE(odd->held());
    EXPECT_EQ(odd->rowCount(), 5);
    EXPECT_EQ(odd->integer(QStringLiteral("n")), 1);
}

// Local SQL takes into the table only the held sets it names, however it spells the name; the
// others stay in memory, and a set that stayed there is found by the SQL that names it later.
TEST_F(ConnectionTest, LocalSqlTakesOnlyTheSetsItNames)
{
    ok(QStringLiteral("CREATE TABLE few (n INT, t VARCHAR(10))"));
    ok(QStringLiteral("INSERT INTO few VALUES (1, 'a'), (2, 'b'), (3, 'c')"));
    const QString sql = QStringLiteral("SELECT n, t FROM few ORDER BY n");
    const auto load = [&](const char* name) {
        EXPECT_GT(db()->query(sql, QLatin1String(name)), 0);
        ResultSet* r = rs(QLatin1String(name));
        EXPECT_TRUE(r && r->held());
        return r;
    };
    ResultSet* list = load("marklist");
    ResultSet* master = load("mastr");
    ASSERT_TRUE(list && master);
    EXPECT_GE(local::exec(QStringLiteral("UPDATE marklist SET t = 'x' WHERE n = 2")), 0);
    EXPECT_FALSE(list->held());
    EXPECT_TRUE(master->held());
    EXPECT_EQ(list->valueAt(2, QStringLiteral("t")).toString(), QStringLiteral("x"));
    EXPECT_EQ(master->valueAt(2, QStringLiteral("t")).toString(), QStringLiteral("b"));
    EXPECT_EQ(local::scalar(QStringLiteral("SELECT COUNT(*) FROM marklist WHERE t = 'x'")).toLongLong(), 1);
    EXPECT_TRUE(master->held());

    for (const char* name : {"mastr", "MASTR", "\"mastr\"", "\"MaStR\"", "main.Mastr"}) {
        SCOPED_TRACE(name);
        const QString n = QLatin1String(name);
        master = load("mastr");
        ASSERT_TRUE(master);
        EXPECT_EQ(local::scalar(QStringLiteral("SELECT COUNT(*) FROM marklist l JOIN %1 m ON m.n = l.n").arg(n)).toLongLong(), 3);
        EXPECT_FALSE(master->held());
        load("mastr");
        ResultSet* got = local::selectInto(QStringLiteral("SELECT COUNT(*) AS c FROM %1").arg(n), QStringLiteral("counted"));
        ASSERT_TRUE(got);
        EXPECT_EQ(got->integer(QStringLiteral("c")), 3);
        master = load("mastr");
        EXPECT_GE(local::exec(QStringLiteral("UPDATE %1 SET t = 'y' WHERE n > 1").arg(n)), 0);
        EXPECT_EQ(master->valueAt(1, QStringLiteral("t")).toString(), QStringLiteral("a"));
        EXPECT_EQ(master->valueAt(3, QStringLiteral("t")).toString(), QStringLiteral("y"));
    }
}
