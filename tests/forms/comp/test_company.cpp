// Companies and their years on a system database of the test's own, the add screen creating
// the year's database with its first supervisor, the edit, the master copy and the upkeep.
#include "catalogue.h"
#include "compaddedit.h"
#include "companies.h"
#include "mascopy.h"
#include "passwords.h"
#include "resultset.h"
#include "sqltext.h"
#include "tableverify.h"
#include "sysdb.h"
#include "testdb.h"
#include "users.h"
#include <QCheckBox>
#include <QApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// A failed query is reported with its SQL and the server's message, but the helper still returns:
// toInt() of an invalid QVariant gives 0. A caller that expects 0 therefore passes its own
// comparison, and it is the expectation in here that fails the test.
int intOf(Connection* c, const QString& sql)
{
    const QVariant v = c->scalar(sql);
    EXPECT_TRUE(v.isValid()) << qPrintable(sql) << ": " << qPrintable(c->lastError());
    return v.toInt();
}

} // namespace

// The suite's company-year database serves as a source; the system database is the suite's own.
class Companies : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // The old name is kept before it is overwritten, so that the teardown can put it back for
        // whatever runs next in this process.
        s_keepSys = ctx().sysdbname;
        ctx().sysdbname = zavtest::uniqueDbName(QStringLiteral("sys"));
        // This connection names no database, because the one in ctx().sysdbname is only now being
        // made. It is closed once that is done, and softcon is then opened on the new name.
        const int admin = zavtest::openConnection();
        ASSERT_GT(admin, 0);
        QString why;
        ASSERT_TRUE(ensureSystemDatabase(admin, &why)) << qPrintable(why);
        Connection::close(admin);
        ctx().softcon = zavtest::openConnection(ctx().sysdbname);
        ASSERT_GT(ctx().softcon, 0);
        ASSERT_TRUE(zavtest::spreadYearIds(Connection::get(ctx().softcon), ctx().sysdbname));
    }
    // The order matters: the list of year databases is kept inside the system database, so it is
    // read and worked through first, and the system database is dropped after that, while softcon
    // is still open. Results of the drops are ignored, so one that fails does not hold up the
    // rest.
    static void TearDownTestSuite()
    {
        if (Connection* s = Connection::get(ctx().softcon)) {
            if (s->query(QStringLiteral("SELECT dbname FROM years"), QStringLiteral("ztyears")) > 0) {
                ResultSet* r = rs(QStringLiteral("ztyears"));
                // Rows of a ResultSet count from 1, so go(1) is the first one.
                for (r->go(1); !r->eof(); r->skip()) {
                    const QString db = r->text(QStringLiteral("dbname")).trimmed();
                    // The name goes between backticks without any escaping, so a name that
                    // isSafeIdentifier refuses is skipped instead of being put into the statement.
                    if (isSafeIdentifier(db)) (void)s->exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db));
                }
            }
            for (const QString& extra : s_extraDbs) (void)s->exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(extra));
            (void)s->exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(ctx().sysdbname));
            Connection::close(ctx().softcon);
        }
        // The handle was closed above; -1 keeps later code from looking up a closed connection by
        // its old number.
        ctx().softcon = -1;
        ctx().sysdbname = s_keepSys;
        DbTest::TearDownTestSuite();
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Set after the base SetUp, so these values stand at the start of each test whatever the
        // base or an earlier test left there.
        ctx().compmode = ctx().compmodeorg = 1;
        ctx().cmptype = 1;
    }
    // Looked up on each call and not stored, so it follows ctx().softcon. In the upkeep test,
    // which swaps that handle, sys() and sysOk() work on the swapped connection, which is why the
    // statement there still names its database in full.
    Connection* sys() const { return Connection::get(ctx().softcon); }
    // exec must return more than 0 even for statements such as RENAME TABLE that touch no rows.
    // The ASSERT leaves only this helper: the calling test is marked failed but goes on.
    void sysOk(const QString& sql) { ASSERT_GT(sys()->exec(sql), 0) << qPrintable(sql) << ": " << qPrintable(sys()->lastError()); }
    // The add screen with the supervisor answered.
    std::unique_ptr<compaddedit> addScreen(const QString& name, const QString& bkpnm = {})
    {
        auto s = std::make_unique<compaddedit>(true, QStringLiteral("x"));
        s->nameBox()->setText(name);
        s->scrnameBox()->setText(name);
        s->bkpnmBox()->setText(bkpnm);
        // Replacing the hook lets save() get its supervisor without a dialog waiting for input. A
        // test can set it again afterwards, for example to return an empty optional.
        s->askSupervisor = [] { return std::optional<SupervisorEntry>(SupervisorEntry{QStringLiteral("boss"), QStringLiteral("secret1")}); };
        return s;
    }
    // A new company-year database made by the structure check, as the add screen makes it.
    QString newYearDb()
    {
        const QString name = zavtest::uniqueDbName(QStringLiteral("yr"));
        // Noted before the structure check runs, so that a database left half made is dropped too.
        // It has no row in years, so the teardown would not find it otherwise.
        s_extraDbs << name;
        EXPECT_EQ(tableverify(TableVerifyInputs{true, name, false}).run().outcome, StructureCheckResult::Completed);
        return name;
    }
    // Static because the suite set-up and teardown are static, and because each test gets a
    // fixture object of its own: names added by one test must last until the end of the suite.
    static QString s_keepSys;
    static QStringList s_extraDbs;
};
QString Companies::s_keepSys;
QStringList Companies::s_extraDbs;

TEST_F(Companies, YearDatabaseNameFollowsTheRule)
{
    // The id is padded to five digits, and a longer one is kept whole, not cut.
    EXPECT_EQ(companyCode(12), QStringLiteral("COMP00012"));
    EXPECT_EQ(companyCode(123456), QStringLiteral("COMP123456"));
    // The parts are the company code, the first day 20240401, the last day 20250331 and the year's
    // id 27, with nothing between them.
    EXPECT_EQ(yearDbName(QStringLiteral("COMP00012"), QDate(2024, 4, 1), QDate(2025, 3, 31), 27),
              QStringLiteral("COMP00012202404012025033127"));
    for (const char* bad : {"a b", "x`y", "db;drop", "", "name-1", "über"}) EXPECT_FALSE(isSafeIdentifier(QString::fromUtf8(bad))) << bad;
    EXPECT_TRUE(isSafeIdentifier(QStringLiteral("COMP00012202404012025033127")));
}

// Expects code COMP00001 and id 1, so it has to stay ahead of the other tests that add a company
// to the shared system database.
TEST_F(Companies, FirstCompanyGetsCodeOneAndAWholeDatabaseWithItsSupervisor)
{
    auto s = addScreen(QStringLiteral("SHREE TEXTILES"), QStringLiteral("SHREE"));
    ASSERT_TRUE(s->save()) << qPrintable(responder.texts().join(u'\n'));
    const CompanyAdd& a = s->added();
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.code, QStringLiteral("COMP00001"));
    const QDate today = QDate::currentDate();
    // The year runs from 1 April to 31 March, so January to March belong to the year before: on 15
    // February 2025 y is 2024 and the dates are 20240401 and 20250331.
    const int y = today.month() >= 4 ? today.year() : today.year() - 1;
    EXPECT_EQ(a.dbname, QStringLiteral("COMP00001%1%2%3").arg(QDate(y, 4, 1).toString(QStringLiteral("yyyyMMdd")),
                                                            QDate(y + 1, 3, 31).toString(QStringLiteral("yyyyMMdd")))
                            .arg(a.yearId));
    EXPECT_EQ(sys()->scalar(QStringLiteral("SELECT code FROM company WHERE id=1")).toString(), QStringLiteral("COMP00001"));
    // The three leading ones are cmpmode, cmptype and softmode, followed by the short name.
    EXPECT_EQ(sys()->scalar(QStringLiteral("SELECT CONCAT(cmpmode, cmptype, softmode, bkpnm) FROM company WHERE id=1")).toString(),
              QStringLiteral("111SHREE"));
    EXPECT_EQ(sys()->scalar(QStringLiteral("SELECT dbname FROM years WHERE code='COMP00001'")).toString(), a.dbname);

    const int h = zavtest::openConnection(a.dbname);
    ASSERT_GT(h, 0);
    Connection* c = Connection::get(h);
    EXPECT_EQ(intOf(c, QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=%1").arg(sqlq(a.dbname))),
              Catalogue::instance().tables().size());
    EXPECT_GT(intOf(c, QStringLiteral("SELECT COUNT(*) FROM psetup")), 100);
    // MySQL has no str() of its own, so the new database must carry it as a stored function. The
    // result is filled with blanks on the left to 8 characters, and 12.5 stays 12.5 although 2
    // decimals are asked for.
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT str(12.5, 8, 2)")).toString(), QStringLiteral("    12.5"));
    const std::optional<UserRow> boss = findUserByName(h, QStringLiteral("boss"));
    ASSERT_TRUE(boss.has_value());
    EXPECT_EQ(boss->supervisor, 1);
    // The stored value is put through checkPassword and not compared with the plain text.
    EXPECT_TRUE(checkPassword(QStringLiteral("secret1"), boss->wpass));
    Connection::close(h);
}

TEST_F(Companies, EnterMovesOnFromTheNameThroughTheBoxes)
{
    compaddedit s(true, QStringLiteral("x"));
    s.show();
    QApplication::setActiveWindow(&s);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    s.nameBox()->setFocus();
    QTest::keyClicks(s.nameBox(), QStringLiteral("NEW FIRM"));
    // The key goes to whichever widget has the focus, not to a named box, so each step also
    // depends on the step before having moved the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s.scrnameBox());
    EXPECT_EQ(s.scrnameBox()->text(), QStringLiteral("NEW FIRM"));   // the display name follows the name
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s.bkpnmBox());
    EXPECT_TRUE(s.isVisible());   // nothing saved or closed on the way
    s.reject();
}

TEST_F(Companies, AFailedInsertLeavesNoCompanyAndNoYear)
{
    const int before = intOf(sys(), QStringLiteral("SELECT COUNT(*) FROM company"));
    // With years out of the way the company table is still there, so the save breaks on the year's
    // side and must take back whatever it did to company.
    sysOk(QStringLiteral("RENAME TABLE years TO years_away"));
    auto s = addScreen(QStringLiteral("NEVER SAVED"));
    // EXPECT and not ASSERT: returning here would leave the table renamed for the later tests and
    // for the teardown, which reads years.
    EXPECT_FALSE(s->save());
    sysOk(QStringLiteral("RENAME TABLE years_away TO years"));
    EXPECT_TRUE(responder.sawText(QStringLiteral("Company could not be saved")));
    EXPECT_EQ(intOf(sys(), QStringLiteral("SELECT COUNT(*) FROM company")), before);
    EXPECT_EQ(intOf(sys(), QStringLiteral("SELECT COUNT(*) FROM company WHERE name='NEVER SAVED'")), 0);
}

TEST_F(Companies, NamesHoldingArgumentMarkersAreStoredExactlyAndRunNothing)
{
    // Short enough that the display name (50 characters) holds the whole injected text.
    const QString trap = QStringLiteral("zti%1").arg(QCoreApplication::applicationPid());
    // Noted for the teardown, so the database would be dropped if the text below ever did run.
    s_extraDbs << trap;
    // With a seven-digit process id this comes to 44 characters, within the 50 of the display
    // name.
    const QString injected = QStringLiteral(",1,1,1,1,1,1); CREATE DATABASE %1; #").arg(trap);
    struct Case { QString name, scrname; };
    // Chained arg() calls would take a %2 inside an already inserted name for a marker and fill it
    // with a later value, so the names carry markers of several numbers.
    const Case cases[] = {{QStringLiteral("SHAH 100%2 FABRICS"), QStringLiteral("SHAH %1%3")},
                          {QStringLiteral("RAM %4 MILLS"), injected}};
    for (const Case& k : cases) {
        const CompanyAdd a = addCompany(ctx().softcon, CompanyInput{k.name, k.scrname, QString(), 1, 1}, 1);
        ASSERT_TRUE(a.ok) << qPrintable(a.error);
        const QString where = QStringLiteral(" FROM company WHERE code=%1").arg(sqlq(a.code));
        EXPECT_EQ(sys()->scalar(QStringLiteral("SELECT name") + where).toString(), k.name);
        EXPECT_EQ(sys()->scalar(QStringLiteral("SELECT scrname") + where).toString(), k.scrname);
        // The edit fills its text in one pass too.
        ASSERT_TRUE(updateCompany(ctx().softcon, a.code, CompanyInput{k.scrname, k.name, QString(), 2, 1}));
        // The edit swapped the two names and set type 2. The expected text is joined with +, since
        // arg() here would itself replace the markers in the names.
        EXPECT_EQ(sys()->scalar(QStringLiteral("SELECT CONCAT(name, '|', scrname, '|', cmptype)") + where).toString(),
                  k.scrname + u'|' + k.name + QStringLiteral("|2"));
    }
    EXPECT_EQ(intOf(sys(), QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME=%1").arg(sqlq(trap))), 0);
}

TEST_F(Companies, LeavingTheSupervisorBoxSavesNothing)
{
    const int before = intOf(sys(), QStringLiteral("SELECT COUNT(*) FROM company"));
    auto s = addScreen(QStringLiteral("NO SUPERVISOR"));
    // An empty optional is the answer of a user who leaves the box.
    s->askSupervisor = [] { return std::optional<SupervisorEntry>(); };
    EXPECT_FALSE(s->save());
    // A password that is too long is refused before anything is written too.
    s->askSupervisor = [] { return std::optional<SupervisorEntry>(SupervisorEntry{QStringLiteral("boss"), QString(16, u'x')}); };
    EXPECT_FALSE(s->save());
    EXPECT_TRUE(responder.sawText(QStringLiteral("password must have 1 to 15")));
    EXPECT_EQ(intOf(sys(), QStringLiteral("SELECT COUNT(*) FROM company")), before);
}

TEST_F(Companies, EditChangesOnlyNameTypeDisplayNameAndShortName)
{
    auto s = addScreen(QStringLiteral("OLD NAME"));
    s->openStructureCheck = [](const QString&) {};
    ASSERT_TRUE(s->save());
    const QString code = s->added().code;
    // Set to 2, unlike the 1 in ctx(), so an edit that wrote the current mode over it would show
    // below.
    sysOk(QStringLiteral("UPDATE company SET cmpmode=2 WHERE code=%1").arg(sqlq(code)));
    const QString years = sys()->scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id,dbname)) FROM years WHERE code=%1").arg(sqlq(code))).toString();

    compaddedit e(false, code);
    EXPECT_EQ(e.nameBox()->text(), QStringLiteral("OLD NAME"));
    // Quote and backslash both have a meaning inside a MySQL string, so the name comes back
    // unchanged only if both are escaped.
    const QString odd = QStringLiteral("RAM'S \\ CO");
    e.nameBox()->setText(odd);
    e.scrnameBox()->setText(QStringLiteral("RAMS"));
    e.bkpnmBox()->setText(QStringLiteral("RAMS"));
    // Index 1 is stored as cmptype 2, while index 1 of the softmode list is stored as 1.
    e.typeList()->setCurrentIndex(1);
    e.softmodeList()->setCurrentIndex(1);
    ASSERT_TRUE(e.save());
    ASSERT_GT(sys()->query(QStringLiteral("SELECT * FROM company WHERE code=%1").arg(sqlq(code)), QStringLiteral("ztc")), 0);
    ResultSet* r = rs(QStringLiteral("ztc"));
    ASSERT_EQ(r->rowCount(), 1);
    r->go(1);
    EXPECT_EQ(r->text(QStringLiteral("name")), odd);
    EXPECT_EQ(r->text(QStringLiteral("scrname")), QStringLiteral("RAMS"));
    EXPECT_EQ(r->integer(QStringLiteral("cmptype")), 2);
    EXPECT_EQ(r->integer(QStringLiteral("softmode")), 1);
    EXPECT_EQ(r->integer(QStringLiteral("cmpmode")), 2);
    EXPECT_EQ(sys()->scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id,dbname)) FROM years WHERE code=%1").arg(sqlq(code))).toString(), years);
    // The backup short name takes letters only.
    e.bkpnmBox()->clear();
    QTest::keyClicks(e.bkpnmBox(), QStringLiteral("Ab1 .x"));
    EXPECT_EQ(e.bkpnmBox()->text(), QStringLiteral("Abx"));
}

TEST_F(Companies, MasterCopyCarriesTheMastersWithTheirIds)
{
    ok(QStringLiteral("DELETE FROM mbrnch"));
    const CatField* name = Catalogue::instance().field(QStringLiteral("mbrnch"), QStringLiteral("name"));
    ASSERT_NE(name, nullptr);
    QStringList rows;
    // Ids run 2, 4 up to 240 against names 1 to 120, so a copy that numbered the rows afresh would
    // not have BRANCH 120 at id 240.
    for (int i = 1; i <= 120; ++i) rows << QStringLiteral("(%1, 'BRANCH %2')").arg(i * 2).arg(i);
    ok(QStringLiteral("INSERT INTO mbrnch (id, name) VALUES ") + rows.join(u','));
    // The target is made with settings of its own, so finding none there after the copy shows that
    // its rows were replaced, not added to.
    ok(QStringLiteral("DELETE FROM psetup"));
    const QString target = newYearDb();
    mascopy m(target, ctx().compdatabase);
    EXPECT_TRUE(m.run()) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_TRUE(responder.sawText(QStringLiteral("Master Copied Successfully")));
    // This is the count for the whole run, so the other tables copied must add no statement.
    EXPECT_EQ(m.insertStatements(), 3);                 // 50, 50 and 20 rows
    const int h = zavtest::openConnection(target);
    Connection* c = Connection::get(h);
    EXPECT_EQ(intOf(c, QStringLiteral("SELECT COUNT(*) FROM mbrnch")), 120);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT name FROM mbrnch WHERE id=240")).toString(), QStringLiteral("BRANCH 120"));
    EXPECT_EQ(intOf(c, QStringLiteral("SELECT COUNT(*) FROM psetup")), 0);     // the source's registry, empty here
    // The next id follows the highest one copied, 240.
    EXPECT_EQ(c->insertGetId(QStringLiteral("INSERT INTO mbrnch (name) VALUES ('NEW')")), 241);
    Connection::close(h);
}

TEST_F(Companies, FailedMasterCopyLeavesTheNewDatabaseAsItWas)
{
    const QString target = newYearDb();
    const int h = zavtest::openConnection(target);
    Connection* c = Connection::get(h);
    ASSERT_GT(c->exec(QStringLiteral("INSERT INTO mbrnch (id, name) VALUES (7, 'KEEP')")), 0);
    const int settings = intOf(c, QStringLiteral("SELECT COUNT(*) FROM psetup"));
    // With no settings to begin with, the unchanged counts below would prove nothing.
    ASSERT_GT(settings, 0);
    // A source that has only one of the masters: every other table fails to read.
    const QString source = zavtest::uniqueDbName(QStringLiteral("src"));
    s_extraDbs << source;
    sysOk(QStringLiteral("CREATE DATABASE `%1`").arg(source));
    sysOk(QStringLiteral("CREATE TABLE `%1`.mbrnch AS SELECT * FROM `%2`.mbrnch").arg(source, target));
    // This row exists in the source alone, so it would show up as 1OTHER in the target if the part
    // that was copied had stayed.
    sysOk(QStringLiteral("INSERT INTO `%1`.mbrnch (id, name) VALUES (1, 'OTHER')").arg(source));
    mascopy m(target, source);
    EXPECT_FALSE(m.run());
    EXPECT_FALSE(m.failedTables().isEmpty());
    EXPECT_TRUE(responder.sawText(QStringLiteral("Error found while copy master")));
    EXPECT_EQ(intOf(c, QStringLiteral("SELECT COUNT(*) FROM psetup")), settings);
    // The new database's own rows: the head office it was made with and the one added here.
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id, name) ORDER BY id) FROM mbrnch")).toString(),
              QStringLiteral("0HEAD OFFICE,7KEEP"));

    // A new database with one table more than the catalogue is refused before anything is sent.
    ASSERT_GT(c->exec(QStringLiteral("CREATE TABLE zt_extra (x INT)")), 0);
    // The whole list of texts is compared below, so the messages of the first run have to go.
    responder.clear();
    mascopy refused(target, ctx().compdatabase);
    EXPECT_FALSE(refused.run());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Database not matched from structure file")});
    EXPECT_EQ(intOf(c, QStringLiteral("SELECT COUNT(*) FROM psetup")), settings);
    Connection::close(h);
}

TEST_F(Companies, UpkeepBringsAnOldSystemDatabaseUp)
{
    const QString keep = ctx().sysdbname;
    const int keepcn = ctx().softcon;
    const QString old = zavtest::uniqueDbName(QStringLiteral("oldsys"));
    s_extraDbs << old;
    sysOk(QStringLiteral("CREATE DATABASE `%1`").arg(old));
    // The table has no cmpmode, softmode, scrname or bkpnm, and ALPHA is given type 0, so the
    // upkeep has both columns to add and a value to fill.
    sysOk(QStringLiteral("CREATE TABLE `%1`.company (id INT AUTO_INCREMENT PRIMARY KEY, name VARCHAR(80), code VARCHAR(20), cmptype INT(10) UNSIGNED NOT NULL DEFAULT 0)").arg(old));
    sysOk(QStringLiteral("INSERT INTO `%1`.company (name, code, cmptype) VALUES ('ALPHA', 'COMP00001', 0), ('BETA', 'COMP00002', 2)").arg(old));
    ctx().sysdbname = old;
    ctx().softcon = zavtest::openConnection(old);
    // Takes no arguments: it finds its database through ctx(), which is why the name and the
    // handle are swapped first.
    loadwefdef();
    Connection* c = Connection::get(ctx().softcon);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT DATABASE()")).toString(), old);
    // ALPHA's type 0 becomes 1, BETA keeps its 2, and both get mode 1, softmode 1, their name as
    // display name and an empty short name. CONCAT gives NULL if one part is NULL and GROUP_CONCAT
    // leaves NULLs out, so a column left NULL would make the company vanish from the text.
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(name, cmpmode, cmptype, softmode, scrname, '[', bkpnm, ']') ORDER BY id) FROM company")).toString(),
              QStringLiteral("ALPHA111ALPHA[],BETA121BETA[]"));
    EXPECT_EQ(intOf(c, QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='citydatabase' AND TABLE_NAME='citydata'")), 1);
    // A second run adds nothing and keeps the display names.
    sysOk(QStringLiteral("UPDATE `%1`.company SET scrname='A' WHERE id=1").arg(old));
    loadwefdef();
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT scrname FROM company WHERE id=1")).toString(), QStringLiteral("A"));
    // Closes the old database's connection; the suite's own stayed open in keepcn. The checks
    // above do not end the test when they fail, so this restoring is still reached.
    Connection::close(ctx().softcon);
    ctx().softcon = keepcn;
    ctx().sysdbname = keep;
}
