/*
 * Runs startup() against real databases and checks what a start leaves behind: the context, the
 * connections, the local files, the container files and the messages. The two databases, the user
 * and the program folder are built once and shared by the tests, so set-up before each test clears
 * the rows and files an earlier one may have left. A test writes a parameter file, passes its path
 * to startup() and compares ctx() with the rows it inserted. A separate admin connection does the
 * inserting and checking, and so stays usable when a start fails or the program is closed. Message
 * boxes go to a responder, and the window and menu callbacks become counters.
 */
#include "catalogue.h"
#include "connection.h"
#include "containers.h"
#include "context.h"
#include "csetup.h"
#include "dates.h"
#include "docutil.h"
#include "handlers.h"
#include "menulist.h"
#include "paramfile.h"
#include "progdir.h"
#include "registry.h"
#include "resultset.h"
#include "seed.h"
#include "sqltext.h"
#include "startup.h"
#include "sysdb.h"
#include "testdb.h"
#include "users.h"
#include "version.h"
#include "xlobj.h"
#include <QPushButton>
#include <QTest>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <memory>

// A system database and a company-year database of unique names, one company of software base
// 2 with its year, one user, and a program folder of its own with an empty appearance store.
class Startup : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        // The folder comes first because the catalogue files, the parameter files and the
        // appearance store are all addressed through it.
        dir = std::make_unique<TempProgDir>();
        Catalogue::reload(dir->file(QStringLiteral("smdata.str")), dir->file(QStringLiteral("smidx.str")));
        admin = zavtest::openConnection();
        ASSERT_GT(admin, 0);
        // The name is kept before it is overwritten, so that the suite can put it back at the end.
        // The unique name must be in the context before ensureSystemDatabase() runs.
        keepSysdb = ctx().sysdbname;
        ctx().sysdbname = zavtest::uniqueDbName(QStringLiteral("sys"));
        QString why;
        ASSERT_TRUE(ensureSystemDatabase(admin, &why)) << why.toStdString();

        compdb = zavtest::uniqueDbName(QStringLiteral("comp"));
        ASSERT_GT(sql(QStringLiteral("CREATE DATABASE %1").arg(compdb)), 0);
        ctx().compdatabase = compdb;
        // This company connection serves only to build the tables and seed settings and user. It
        // is closed below and compcn goes back to -1, so that a start has to open its own.
        ctx().compcn = zavtest::openConnection(compdb);
        ASSERT_GT(ctx().compcn, 0);
        ASSERT_TRUE(zavtest::buildFromCatalogue());
        msg::Responder quiet;
        msg::setResponder(&quiet);
        ASSERT_TRUE(seedCompanySettings(2).ok());
        const UserSave u = addUser(ctx().compcn, QStringLiteral("clerk"), QStringLiteral("secret"), false);
        msg::setResponder(nullptr);
        ASSERT_TRUE(u.ok) << u.error.toStdString();
        // The code is given out by addUser(), so it is stored for record() to send and for the
        // tests to compare with.
        usercode = u.code;
        Connection::close(ctx().compcn);
        ctx().compcn = -1;
        // Tables of masters this start reads that are not built yet.
        ASSERT_GT(sql(QStringLiteral("CREATE TABLE IF NOT EXISTS %1.msch (id INT UNSIGNED NOT NULL PRIMARY KEY, "
                                     "schtype INT NOT NULL DEFAULT 0)").arg(compdb)), 0);
        ASSERT_GT(sql(QStringLiteral("CREATE TABLE IF NOT EXISTS %1.mbrnch (id INT UNSIGNED NOT NULL PRIMARY KEY, "
                                     "name VARCHAR(50) DEFAULT '')").arg(compdb)), 0);

        const QString s = ctx().sysdbname;
        // The blanks around the names are deliberate: the first test expects them trimmed to TEST
        // TEXTILES and TT. Code, cmpmode and cmptype match what record() sends, and softmode 2 is
        // expected back as cmpsoftmode.
        ASSERT_GT(sql(QStringLiteral("INSERT INTO %1.company (name, code, cmpmode, cmptype, softmode, scrname) "
                                     "VALUES ('  TEST TEXTILES  ', 'COMP00001', 1, 1, 2, ' TT ')").arg(s)), 0);
        // Ties the company code to the company database for the same year that record() carries.
        ASSERT_GT(sql(QStringLiteral("INSERT INTO %1.years (code, dtbegfyr, dtendfyr, dbname) "
                                     "VALUES ('COMP00001', '2024-04-01', '2025-03-31', %2)").arg(s, sqlq(compdb))), 0);

        // The appearance store through the store's own code, as scripts/run makes it.
        ASSERT_TRUE(objfilegen(dir->file(QStringLiteral("CSETUP.DBF"))));
        // Closing the store leaves its opening to startup(), which the first test checks with
        // csetupIsOpen().
        csetupClose();
    }

    static void TearDownTestSuite()
    {
        (void)sql(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(compdb));
        (void)sql(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(ctx().sysdbname));
        // Comes after the two drops, which run over this connection. The context name is restored
        // later still, because the second drop reads it to find the test's own system database.
        Connection::close(admin);
        ctx().sysdbname = keepSysdb;
        dir.reset();
    }

protected:
    void SetUp() override
    {
        // admin stays at -1 until the suite has opened it, so a failed connection stops the test
        // here and not inside its body.
        ASSERT_GT(admin, 0);
        msg::setResponder(&responder);
        registerZavappHandlers();
        // The handlers are registered first and four of them then replaced, so that the test's
        // counters are what the program calls. The lambdas hold this fixture object, which is why
        // TearDown() must clear them.
        StartupHandlers& h = startupHandlers();
        h.openMainWindow = [this] { ++windows; };
        h.buildMenu = [this] { ++menus; };
        h.setMainCaption = [this](const QString& c) { caption = c; };
        h.endProgram = [this] { ++ended; };
        // Rows from an earlier test would change the lists, the default branch and the first
        // ledger date. The tables can already be empty here, so the result above zero stands for
        // success and not for a number of rows.
        for (const char* t : {"msch", "mbrnch", "zlgr"}) ASSERT_GT(sql(QStringLiteral("DELETE FROM %1.%2").arg(compdb, QLatin1String(t))), 0);
        ASSERT_GT(sql(QStringLiteral("DELETE FROM %1.mixrpt").arg(ctx().sysdbname)), 0);
        // Removing the files makes the next start create them anew. The result is ignored, since a
        // file that is not there is no error.
        for (const char* f : {"error.ddd", "lstslip.ddd", "tbldate.ddd"}) QFile::remove(dir->file(QLatin1String(f)));
    }

    void TearDown() override
    {
        // The program is closed while the responder and the counting handlers are still in place,
        // and only then are those taken away. Tests that have already called closeprog() get a
        // second call here, so it has to bear being repeated.
        closeprog();
        csetupClose();
        msg::setResponder(nullptr);
        startupHandlers() = StartupHandlers();
    }

    // Runs a statement on the admin connection and gives -1 when that connection is not open. A
    // negative result is recorded as a failure with the statement and the server's error. It uses
    // ADD_FAILURE because a fatal assertion cannot stand in a function that returns a value;
    // callers that must stop wrap the call in ASSERT_GT.
    static int sql(const QString& text)
    {
        Connection* c = Connection::get(admin);
        const int r = c ? c->exec(text) : -1;
        if (r < 0) ADD_FAILURE() << text.toStdString() << ": " << (c ? c->lastError().toStdString() : "");
        return r;
    }

    // The parameters of a start that succeeds, matching the rows made for the suite; failure cases
    // change one field of it. The company code is in small letters on purpose, as the context is
    // expected to hold COMP00001.
    static ParamRecord record()
    {
        ParamRecord r;
        r.PCompCode = QStringLiteral("comp00001");
        r.PCompDb = compdb;
        r.pCompMode = 1;
        r.pCmpType = 1;
        r.pUserCd = usercode;
        r.pDtBegFyr = QDate(2024, 4, 1);
        r.pDtEndFyr = QDate(2025, 3, 31);
        return r;
    }

    // Writes a new file at each call, which is needed because startup() deletes the file it is
    // given. The default argument is evaluated per call, so it picks up the current user code and
    // database name.
    static QString paramFile(const ParamRecord& r = record())
    {
        QString why;
        const QString p = writeParamFile(r, &why);
        EXPECT_FALSE(p.isEmpty()) << why.toStdString();
        return p;
    }

    // Folders of this process under tempdb/.
    static QStringList ownRunFolders()
    {
        // The underscore in the pattern ends the process number: process 12 looks for run12_* and
        // does not pick up a folder of process 123.
        return QDir(dir->file(QStringLiteral("tempdb")))
            .entryList({QStringLiteral("run%1_*").arg(QCoreApplication::applicationPid())}, QDir::Dirs);
    }

    static std::unique_ptr<TempProgDir> dir;
    static int admin;
    static QString compdb;
    static QString usercode;
    static QString keepSysdb;
    // GoogleTest makes a new fixture object for each test, so the messages, counters and caption
    // below start empty, unlike the static members above.
    msg::Responder responder;
    int windows = 0, menus = 0, ended = 0;
    QString caption;
};

std::unique_ptr<TempProgDir> Startup::dir;
int Startup::admin = -1;
QString Startup::compdb;
QString Startup::usercode;
QString Startup::keepSysdb;

TEST_F(Startup, ContextOfAStartedProgram)
{
    // Ids 5 and 12 have type 1 and are expected in debsch, id 7 has type 2 and belongs in crdsch,
    // and id 3 has type 3 and must appear in neither.
    for (const char* row : {"(5, 1)", "(12, 1)", "(7, 2)", "(3, 3)"})
        ASSERT_GT(sql(QStringLiteral("INSERT INTO %1.msch (id, schtype) VALUES %2").arg(compdb, QLatin1String(row))), 0);
    // The expected default branch is 4, the lowest id. Branch 9 is inserted first and also comes
    // first by name, so neither of those orders would give the right answer.
    ASSERT_GT(sql(QStringLiteral("INSERT INTO %1.mbrnch (id, name) VALUES (9, 'NORTH'), (4, 'SOUTH')").arg(compdb)), 0);
    ParamRecord rec = record();
    rec.pDevMode = true;
    const QString param = paramFile(rec);

    ASSERT_TRUE(startup({param})) << responder.texts().join(u'|').toStdString();
    // A reference and not a copy, so the checks after logout() and closeprog() see the changed
    // context.
    const Context& c = ctx();
    EXPECT_TRUE(responder.shown().isEmpty()) << responder.texts().join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(param));
    EXPECT_GT(c.softcon, 0);
    EXPECT_GT(c.compcn, 0);
    EXPECT_EQ(c.compname, QStringLiteral("TEST TEXTILES"));
    EXPECT_EQ(c.scrcompnm, QStringLiteral("TT"));
    EXPECT_EQ(c.compcode, QStringLiteral("COMP00001"));
    EXPECT_EQ(c.compdatabase, compdb.toUpper());
    EXPECT_EQ(c.cmpsoftmode, 2);
    // 999 belongs to this company of software base 2. The textile test below switches to base 1
    // and gets 4 and 5 from the BUSSTYPE setting.
    EXPECT_EQ(c.busstype, 999);
    EXPECT_EQ(c.uname, QStringLiteral("CLERK"));
    EXPECT_EQ(c.usercd, usercode);
    EXPECT_EQ(c.authusercode, usercode);
    EXPECT_EQ(c.utypesup, 2);
    EXPECT_EQ(c.branchcode, QStringLiteral("4"));
    // Each id follows a comma and is padded on the left to ten characters: nine blanks before 5,
    // eight before 12.
    EXPECT_EQ(c.debsch, QStringLiteral(",         5,        12"));
    EXPECT_EQ(c.crdsch, QStringLiteral(",         7"));
    // SetUp() emptied zlgr and mixrpt, so there is no first ledger date, the master database falls
    // back to the company's own, and no mix code is found. DefaultsFromTheLedgerAndTheFirmList
    // fills both tables.
    EXPECT_EQ(c.lgrfirstdate, QString());
    EXPECT_EQ(c.masterdbname, c.compdatabase);
    EXPECT_EQ(c.mixcompcode, QString());
    EXPECT_EQ(c.dtbegfyr, QDate(2024, 4, 1));
    EXPECT_EQ(c.dtendfyr, QDate(2025, 3, 31));
    EXPECT_EQ(c.begcuryrdt, getCurFynYear().begcuryrdt);
    EXPECT_EQ(c.version, QStringLiteral("Weftra GST Ready "));
    EXPECT_EQ(c.subver, c.prjbuildver);
    // The development flag counts only in a development build.
    EXPECT_EQ(c.devmode, VersionResource::developmentBuild());
    EXPECT_TRUE(c.menu2run.isEmpty());
    EXPECT_EQ(rs(QStringLiteral("Company")), nullptr);
    EXPECT_TRUE(csetupIsOpen());
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(windows, 1);

    // Every stored setting became a value.
    Connection* a = Connection::get(admin);
    ASSERT_GT(a->query(QStringLiteral("SELECT MVAR FROM %1.psetup").arg(compdb), QStringLiteral("allsettings")), 0);
    ResultSet* all = rs(QStringLiteral("allsettings"));
    // Without this lower limit the loop below would pass on an empty result and prove nothing.
    ASSERT_GT(all->rowCount(), 50);
    for (all->first(); !all->eof(); all->skip())
        EXPECT_TRUE(hasSetting(all->text(QStringLiteral("MVAR")))) << all->text(QStringLiteral("MVAR")).toStdString();
    unUSE(QStringLiteral("allsettings"));

    // The local files were made, each with its one blank record where it has one.
    for (const char* f : {"error.ddd", "lstslip.ddd", "tbldate.ddd"}) EXPECT_TRUE(QFile::exists(dir->file(QLatin1String(f)))) << f;
    ResultSet* slip = local::useTable(dir->file(QStringLiteral("lstslip.ddd")), QStringLiteral("slip"));
    ASSERT_NE(slip, nullptr);
    EXPECT_EQ(slip->rowCount(), 1);
    unUSE(QStringLiteral("slip"));

    // Both containers lie in this run's folder while it runs.
    const QString sysContainer = c.zavdbname, compContainer = c.cmpdbname;
    // The two paths were copied out of c because c follows the live context, while the files are
    // checked again after logout() and closeprog().
    EXPECT_TRUE(QFile::exists(sysContainer));
    EXPECT_TRUE(QFile::exists(compContainer));
    EXPECT_EQ(ownRunFolders().size(), 1);

    // Logging out ends only the company half: its connection and container go, while the system
    // connection and container stay for another company. The menu is built a second time and the
    // caption no longer names a company.
    logout();
    EXPECT_EQ(c.compcn, -1);
    EXPECT_GT(c.softcon, 0);
    EXPECT_FALSE(QFile::exists(compContainer));
    EXPECT_TRUE(QFile::exists(sysContainer));
    EXPECT_EQ(caption, QStringLiteral("ZAV Warpion :Weftra GST Ready ") + c.prjbuildver + u' ');
    EXPECT_EQ(menus, 2);

    // Ends the system half as well. With the last container gone the run folder must go too, and
    // endProgram is called once.
    closeprog();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(c.softcon, -1);
    EXPECT_FALSE(QFile::exists(sysContainer));
    EXPECT_TRUE(ownRunFolders().isEmpty());
}

TEST_F(Startup, TextileCompanyTakesItsBusinessTypeAndAddressFromItsSettings)
{
    const QString s = ctx().sysdbname;
    // The databases are shared by the suite, so these changes must be undone however the test
    // ends. The destructor also runs when a fatal assertion returns early, and it is declared
    // before the first update so that a half-done change is covered.
    struct Restore {
        QString s, db;
        ~Restore()
        {
            (void)sql(QStringLiteral("UPDATE %1.company SET softmode = 2").arg(s));
            (void)sql(QStringLiteral("DELETE FROM %1.psetup WHERE MVAR = 'BUSSTYPE'").arg(db));
            (void)sql(QStringLiteral("UPDATE %1.psetup SET CVALUE = '' WHERE MVAR IN ('CADDR', 'CADDR2', 'CCITY')").arg(db));
        }
    } restore{s, compdb};
    ASSERT_GT(sql(QStringLiteral("UPDATE %1.company SET softmode = 1").arg(s)), 0);
    // The WHERE clause lets only three names through, so the ELSE branch can only reach CCITY.
    ASSERT_GT(sql(QStringLiteral("UPDATE %1.psetup SET CVALUE = CASE MVAR WHEN 'CADDR' THEN '12 Mill Road' "
                                 "WHEN 'CADDR2' THEN 'Near Station' ELSE 'Bhilwara' END "
                                 "WHERE MVAR IN ('CADDR', 'CADDR2', 'CCITY')").arg(compdb)), 0);
    // The row starts at 0 and each case below sets its own type in it. The backticks are needed
    // because DESC is a reserved word in MySQL.
    ASSERT_GT(sql(QStringLiteral("INSERT INTO %1.psetup (`SETUP`, MVAR, `DESC`, `TYPE`, NVALUE) "
                                 "VALUES ('Define Business Type', 'BUSSTYPE', '', 4, 0)").arg(compdb)), 0);
    // present and absent are menu ids separated by blanks, which must and must not be in the menu
    // for that business type.
    struct Case { int type; const char* present; const char* absent; };
    const Case cases[] = {
        {4, "tfltrpt fltrptadd ffpdiscvch", "drndealer agency"},      // felt finish
        {5, "agency aginvpara agimpsale", "challan tfltrpt"},          // yarn agency
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        ASSERT_GT(sql(QStringLiteral("UPDATE %1.psetup SET NVALUE = %2 WHERE MVAR = 'BUSSTYPE'").arg(compdb, QString::number(k.type))), 0);
        ASSERT_TRUE(startup({paramFile()})) << responder.texts().join(u'|').toStdString();
        EXPECT_EQ(ctx().cmpsoftmode, 1);
        EXPECT_EQ(ctx().busstype, k.type);
        menulist();
        ResultSet* mnu = rs(QStringLiteral("mnu"));
        ASSERT_NE(mnu, nullptr);
        QStringList ids, inventory;
        // Collects the trimmed ids of the whole menu, and apart from them those lying directly
        // under entry 1, in menu order.
        for (mnu->go(1); !mnu->eof(); mnu->skip()) {
            ids << mnu->text(QStringLiteral("menuid")).trimmed();
            if (mnu->integer(QStringLiteral("under")) == 1) inventory << ids.last();
        }
        for (const QString& id : QString::fromLatin1(k.present).split(u' ')) EXPECT_TRUE(ids.contains(id)) << qPrintable(id);
        for (const QString& id : QString::fromLatin1(k.absent).split(u' ')) EXPECT_FALSE(ids.contains(id)) << qPrintable(id);
        // Comparing the lists checks order and completeness too, so an extra or moved entry under
        // 1 fails where the contains() checks would not notice.
        if (k.type == 5) {
            EXPECT_EQ(inventory, QStringList({"salinv", "zeroasso", "crdrdealer", "drndealer", "agimpsale"}));
        }
        // Each case changes a setting that is read at the start, so the program is closed and
        // started again for the next one.
        closeprog();
    }

    // The page heads of a started company carry its address.
    ASSERT_TRUE(startup({paramFile()}));
    // The text head keeps the two address parts apart, in items 1 and 3 with the city in 4. The
    // sheet head further down joins them with a blank into one cell, 12 Mill Road Near Station.
    DmpSheet head;
    dmp_pghead(head);
    EXPECT_EQ(head.items(1).value(0).text, QStringLiteral("12 Mill Road"));
    EXPECT_EQ(head.items(3).value(0).text, QStringLiteral("Near Station"));
    EXPECT_EQ(head.items(4).value(0).text, QStringLiteral("Bhilwara"));
    xlobj x;
    x.nocolums = 2;
    x.pg_varclear();
    x.pg_head();
    XlSheet* sheet = xlg().xlsheet;
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->value(2, 1) == XlValue("12 Mill Road Near Station"));
    EXPECT_TRUE(sheet->value(3, 1) == XlValue("Bhilwara"));
    // Closes the workbooks one by one until none is active, or stops at once when there is no
    // application object.
    while (XlApplication* app = xlg().xlapp) {
        if (!app->activeWorkbook()) break;
        app->close(app->activeWorkbook());
    }
    // The global pointer must not outlive the workbook its sheet belonged to.
    xlg().xlsheet = nullptr;
}

TEST_F(Startup, DefaultsFromTheLedgerAndTheFirmList)
{
    // The first date is the lowest one that is not blank. As yyyymmdd text sorts by date, 20230401
    // comes before 20240101 and 20240405, while a plain minimum would pick the empty string.
    ASSERT_GT(sql(QStringLiteral("INSERT INTO %1.zlgr (`DATE`) VALUES ('20240405'), (''), ('20230401'), ('20240101')").arg(compdb)), 0);
    ASSERT_GT(sql(QStringLiteral("UPDATE %1.psetup SET CVALUE = 'F1' WHERE MVAR = 'PZRCOMPID'").arg(compdb)), 0);
    // Row 8 matches the PZRCOMPID setting F1 once trimmed and gives the master database
    // ORDERBOOKDB. Row 9 names this company's own database and gives the mix code F2. Row 7 fits
    // neither and must be passed over.
    ASSERT_GT(sql(QStringLiteral("INSERT INTO %1.mixrpt (id, fcode, compdb) VALUES (7, 'F9', 'NOTTHIS'), (8, ' F1 ', ' ORDERBOOKDB '), "
                                 "(9, 'F2 ', ' %2 ')").arg(ctx().sysdbname, compdb.toUpper())), 0);
    ASSERT_TRUE(startup({paramFile()})) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(setting(QStringLiteral("PZRCOMPID")).toText(), QStringLiteral("F1"));
    EXPECT_EQ(ctx().lgrfirstdate, QStringLiteral("20230401"));
    EXPECT_EQ(ctx().masterdbname, QStringLiteral("ORDERBOOKDB"));
    EXPECT_EQ(ctx().mixcompcode, QStringLiteral("F2"));
    EXPECT_EQ(ctx().debsch, QString());
    // No branch rows: the default branch stays.
    EXPECT_EQ(ctx().branchcode, QStringLiteral("1"));
}

TEST_F(Startup, LocalFilesThatExistAreLeftAsTheyAre)
{
    const QString slipPath = dir->file(QStringLiteral("lstslip.ddd"));
    // SetUp() has removed the file, so this makes a new one. The values appended below tell it
    // apart from the file a start would make, which holds one blank record.
    ASSERT_TRUE(local::createTableFile(slipPath, {{QStringLiteral("psno"), Kind::Number, 10, 0}, {QStringLiteral("psdt"), Kind::Date, 8, 0}}));
    ResultSet* slip = local::useTable(slipPath, QStringLiteral("slip"));
    ASSERT_NE(slip, nullptr);
    slip->append({{QStringLiteral("psno"), QVariant::fromValue(Decimal(42))}, {QStringLiteral("psdt"), QDate(2024, 6, 1)}});
    unUSE(QStringLiteral("slip"));

    ASSERT_TRUE(startup({paramFile()}));
    // There is no closeprog() between the two calls, so the second start meets a program that is
    // still running.
    ASSERT_TRUE(startup({paramFile()}));   // a second start in the same folder
    slip = local::useTable(slipPath, QStringLiteral("slip"));
    ASSERT_NE(slip, nullptr);
    // Two rows would mean that a start had added its blank record to an existing file; a row
    // without 42 would mean that it had made the file again.
    EXPECT_EQ(slip->rowCount(), 1);
    EXPECT_EQ(slip->num(QStringLiteral("psno")), Decimal(42));
    EXPECT_EQ(slip->date(QStringLiteral("psdt")), QDate(2024, 6, 1));
    unUSE(QStringLiteral("slip"));
    ResultSet* err = local::useTable(dir->file(QStringLiteral("error.ddd")), QStringLiteral("errs"));
    ASSERT_NE(err, nullptr);
    // This file was made by the start itself and, unlike lstslip.ddd, gets no blank record.
    EXPECT_EQ(err->rowCount(), 0);
    unUSE(QStringLiteral("errs"));
}

// The city entry searches the post-office directory: a start on a server without it makes it
// empty, on the system connection, which stays on the system database; a later start leaves it.
TEST_F(Startup, StartMakesTheEmptyCityDirectoryWhereTheServerHasNone)
{
    // A unique name makes sure that the server has no such directory yet, which the count of 0
    // before the start confirms.
    const QString cityDb = zavtest::uniqueDbName(QStringLiteral("citydir"));
    setCityDatabaseName(cityDb);
    // The collation is part of the condition, so a citydata table made with another one counts as
    // 0 and fails the check after the start.
    const QString table = QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = %1 "
                                         "AND TABLE_NAME = 'citydata' AND TABLE_COLLATION = 'latin1_swedish_ci'")
                              .arg(sqlq(cityDb.toLower()));
    Connection* a = Connection::get(admin);
    ASSERT_EQ(a->scalar(table).toInt(), 0);
    ASSERT_TRUE(startup({paramFile()})) << responder.texts().join(u'|').toStdString();
    EXPECT_TRUE(responder.shown().isEmpty()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(a->scalar(table).toInt(), 1);
    EXPECT_EQ(a->scalar(QStringLiteral("SELECT COUNT(*) FROM %1.citydata").arg(cityDb)).toInt(), 0);
    // Making the directory must not leave the system connection switched to it. Both names are
    // lowered because the server may report the name in another case.
    EXPECT_EQ(Connection::get(ctx().softcon)->scalar(QStringLiteral("SELECT DATABASE()")).toString().toLower(),
              ctx().sysdbname.toLower());

    // This row is the marker: if the next start made the table again, the count at the end would
    // be 0 and not 1.
    ASSERT_GT(sql(QStringLiteral("INSERT IGNORE INTO %1.citydata (name, pincode) VALUES ('MUMBAI GPO', 400001)").arg(cityDb)), 0);
    closeprog();
    ASSERT_TRUE(startup({paramFile()}));
    EXPECT_EQ(a->scalar(QStringLiteral("SELECT COUNT(*) FROM %1.citydata").arg(cityDb)).toInt(), 1);
    (void)sql(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(cityDb));
    setCityDatabaseName({});
}

TEST_F(Startup, FailuresEndTheStartWithTheirMessages)
{
    const QString store = dir->file(QStringLiteral("CSETUP.DBF"));
    struct Case {
        const char* what;
        // A function and not a ready list, because the parameter file and the damage must be made
        // just before the case's own start and not while the table is being built.
        std::function<QStringList()> args;   // also breaks what the case needs broken
        std::function<void()> repair;
        QString text;
        QString title;
    };
    // The suite's own system database name, needed to repair the second case. It differs from
    // keepSysdb, which holds the name from before the suite.
    const QString keepSys = ctx().sysdbname;
    // A wrong company mode is expected to give the same message as an unknown code, so the mode
    // takes part in finding the company.
    const QList<Case> cases = {
        {"no argument", [] { return QStringList(); }, [] {}, kNoParameterFile, msg::kError},
        {"system connection refused",
         [] { ctx().sysdbname = QStringLiteral("zt_no_such_system_db"); return QStringList{paramFile()}; },
         [keepSys] { ctx().sysdbname = keepSys; }, kNoSystemConnection, msg::kServerError},
        {"company not found",
         [] { ParamRecord r = record(); r.PCompCode = QStringLiteral("COMP99999"); return QStringList{paramFile(r)}; },
         [] {}, kNoCompany, msg::kError},
        {"company of another mode",
         [] { ParamRecord r = record(); r.pCompMode = 2; return QStringList{paramFile(r)}; }, [] {}, kNoCompany, msg::kError},
        {"appearance store missing",
         [store] { QFile::rename(store, store + QStringLiteral(".away")); return QStringList{paramFile()}; },
         [store] { QFile::rename(store + QStringLiteral(".away"), store); }, kNoAppearanceStore, msg::kServerError},
        {"company connection refused",
         [] { ParamRecord r = record(); r.PCompDb = QStringLiteral("zt_no_such_company_db"); return QStringList{paramFile(r)}; },
         [] {}, kNoCompanyConnection, msg::kServerError},
        {"user not found",
         [] { ParamRecord r = record(); r.pUserCd = QStringLiteral("999999"); return QStringList{paramFile(r)}; },
         [] {}, kNoUser, msg::kError},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Messages of the case before would otherwise break the count of exactly one.
        responder.clear();
        const QStringList args = k.args();
        const bool started = startup(args);
        // The repair comes before the checks, so that a fatal assertion cannot leave the store
        // renamed or the system name wrong for later tests.
        k.repair();
        EXPECT_FALSE(started);
        ASSERT_EQ(responder.shown().size(), 1) << responder.texts().join(u'|').toStdString();
        EXPECT_EQ(responder.shown().first().text, k.text);
        EXPECT_EQ(responder.shown().first().title, k.title);
        EXPECT_EQ(responder.shown().first().icon, msg::Icon::Error);
        // A start that fails late has already opened connections and made containers, so these
        // checks ask that it takes back what it had done.
        EXPECT_EQ(ctx().softcon, -1);
        EXPECT_EQ(ctx().compcn, -1);
        EXPECT_TRUE(ownRunFolders().isEmpty()) << "containers left behind";
        // The first case passes no argument, and first() must not be called on an empty list.
        if (!args.isEmpty()) {
            EXPECT_FALSE(QFile::exists(args.first())) << "parameter file left behind";
        }
    }
}

TEST_F(Startup, UnreadableParameterFileGetsAClearMessage)
{
    const QString bad = dir->file(QStringLiteral("tempdata/BROKEN01.tmp"));
    {
        // The inner block destroys the QFile, which flushes and closes it, so startup() finds all
        // 3000 bytes on disk.
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(3000, '\x7f'));
    }
    EXPECT_FALSE(startup({bad}));
    ASSERT_EQ(responder.shown().size(), 1);
    // Only the beginning is compared, which leaves room for details after the fixed text.
    EXPECT_TRUE(responder.shown().first().text.startsWith(kParamFileUnreadable)) << responder.shown().first().text.toStdString();
    EXPECT_EQ(responder.shown().first().title, msg::kError);
    // A file that cannot be read is still removed, just as one that was used.
    EXPECT_FALSE(QFile::exists(bad));
}
