// The suites' company-year: whatever a test leaves in it, the next suite gets the template back.
#include "connection.h"
#include "context.h"
#include "sqltext.h"
#include "testdb.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

class CompanyYear : public DbTest {
protected:
    // Rows of a query over INFORMATION_SCHEMA for one database, `%1` standing for its name.
    QStringList rows(const char* sql, const QString& schema)
    {
        QStringList out;
        EXPECT_GT(db()->forEachRow(S(sql).arg(sqlq(schema)), [&out](const RawRow& r) {
            QStringList cells;
            for (unsigned int i = 0; i < r.count; ++i) cells << (r.isNull(i) ? S("NULL") : r.text(i));
            out << cells.join(u'|');
        }), 0) << db()->lastError().toStdString();
        return out;
    }
    QStringList definition(const QString& schema)
    {
        return rows("SELECT TABLE_NAME, TABLE_TYPE, ENGINE, TABLE_COLLATION, AUTO_INCREMENT FROM INFORMATION_SCHEMA.TABLES "
                    "WHERE TABLE_SCHEMA = %1 ORDER BY TABLE_NAME", schema)
             + rows("SELECT TABLE_NAME, COLUMN_NAME, ORDINAL_POSITION, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT, EXTRA, COLLATION_NAME "
                    "FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = %1 ORDER BY TABLE_NAME, ORDINAL_POSITION", schema)
             + rows("SELECT TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX, COLUMN_NAME, NON_UNIQUE FROM INFORMATION_SCHEMA.STATISTICS "
                    "WHERE TABLE_SCHEMA = %1 ORDER BY TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX", schema)
             + rows("SELECT ROUTINE_NAME FROM INFORMATION_SCHEMA.ROUTINES WHERE ROUTINE_SCHEMA = %1", schema)
             + rows("SELECT TRIGGER_NAME FROM INFORMATION_SCHEMA.TRIGGERS WHERE TRIGGER_SCHEMA = %1", schema);
    }
};

TEST_F(CompanyYear, ComesBackAsTheTemplateWhateverATestLeftInIt)
{
    const QString year = ctx().compdatabase;
    const QString tpl = zavtest::templateName();
    ASSERT_EQ(definition(year), definition(tpl));
    // Rows, counters, columns, tables gone, renamed and added, a view, a function and a trigger.
    ok(S("INSERT INTO mnar (NAME) VALUES ('KEPT?'), ('KEPT TOO?')"));
    ok(S("INSERT INTO mbook (BOOK) VALUES ('X')"));
    ok(S("DELETE FROM mbook"));
    ok(S("ALTER TABLE mbrnch ADD COLUMN zt_extra INT, ADD INDEX zt_extra_i (zt_extra)"));
    ok(S("DROP TABLE zlgr"));
    ok(S("RENAME TABLE tslsh TO tslsh_away"));
    ok(S("CREATE TABLE `zt left-over` (a INT)"));
    ok(S("CREATE VIEW zt_seen AS SELECT NAME FROM mnar"));
    ok(S("CREATE FUNCTION zt_one() RETURNS INT RETURN 1"));
    ok(S("CREATE TRIGGER zt_stamp BEFORE INSERT ON mnar FOR EACH ROW SET NEW.NAME = UPPER(NEW.NAME)"));
    ASSERT_NE(definition(year), definition(tpl));

    QString why;
    ASSERT_TRUE(zavtest::resetToTemplate(year, &why)) << why.toStdString();
    EXPECT_EQ(definition(year), definition(tpl));
    EXPECT_EQ(db()->scalar(S("SELECT COUNT(*) FROM mnar")).toInt(), 0);
    // Counters start again: the first row of each table is 1.
    EXPECT_EQ(db()->insertGetId(S("INSERT INTO mnar (NAME) VALUES ('first')")), 1);
    EXPECT_EQ(db()->insertGetId(S("INSERT INTO mbook (BOOK) VALUES ('Y')")), 1);
    EXPECT_EQ(db()->scalar(S("SELECT NAME FROM mnar")).toString(), S("first"));
}

// Rights granted on the company-year, on it as a whole (by its name and by its name as a
// pattern), on a table and on a column, are gone when the next suite takes it.
TEST_F(CompanyYear, RightsGrantedOnItAreGoneForTheNextSuite)
{
    const QString year = ctx().compdatabase;
    const QString who = S("'zt_pooled'@'localhost'");
    ok(S("CREATE USER IF NOT EXISTS ") + who);
    QString pattern = year;
    pattern.replace(u'_', S("\\_"));
    ok(S("GRANT SELECT ON `%1`.* TO %2").arg(year, who));
    ok(S("GRANT INSERT ON `%1`.* TO %2 WITH GRANT OPTION").arg(pattern, who));
    ok(S("GRANT DELETE ON `%1`.mnar TO %2 WITH GRANT OPTION").arg(year, who));
    ok(S("GRANT UPDATE (NAME) ON `%1`.mbook TO %2").arg(year, who));
    const auto grants = [&] {
        QStringList out;
        EXPECT_GT(db()->forEachRow(S("SHOW GRANTS FOR ") + who, [&out](const RawRow& r) { out << r.text(0); }), 0);
        return out;
    };
    ASSERT_EQ(grants().size(), 5) << grants().join(u'\n').toStdString();

    QString why;
    const bool reset = zavtest::resetToTemplate(year, &why);
    const QStringList left = grants();
    ok(S("DROP USER ") + who);
    ASSERT_TRUE(reset) << why.toStdString();
    EXPECT_EQ(left, QStringList{S("GRANT USAGE ON *.* TO `zt_pooled`@`localhost`")});
}

} // namespace
