/*
 * Runs the launcher from the company list through sign-in and working dates to the parameter file
 * handed to the main program, and also its exit with the offer of a backup. Shell scripts stand in
 * for the started programs and record their arguments, which the tests read back from disk.
 * LauncherTest builds one system database for the suite, whose openable companies all share the
 * suite's single company database, and resets users and branches before each test. The exit tests
 * have a fixture without any database. Dialogs are answered by handlers that must be registered
 * before the call that opens them. Much of the state lies in the global context, so the fixtures
 * save and restore what they redirect.
 */
#include "compslc.h"
#include "connection.h"
#include "containers.h"
#include "context.h"
#include "launcher.h"
#include "modal.h"
#include "paramfile.h"
#include "passget.h"
#include "passrights.h"
#include "passwords.h"
#include "querybuilder.h"
#include "rights.h"
#include "resultset.h"
#include "sqltext.h"
#include "startup.h"
#include "sysdb.h"
#include "testdb.h"
#include "users.h"
#include "workdates.h"
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using zavtest::whenModal;

namespace launchertest {

// A program folder of its own: the data source, and stand-ins for zavapp and zavutility that
// record the arguments they were started with.
struct ProgFolder {
    QTemporaryDir dir;
    // Only zavapp is there from the start; zavutility is added by the tests that need it, because
    // its absence is a case of its own.
    ProgFolder()
    {
        QFile::copy(zavtest::dsnPath(), dir.filePath(QStringLiteral("data.dsn")));
        addProgram(QStringLiteral("zavapp"));
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    void addProgram(const QString& name) const
    {
        QFile f(path(name));
        f.open(QIODevice::WriteOnly);
        // The script writes each argument on a line of its own to a file named after the program.
        // Taking the folder from $0 puts that file beside the script whatever the working
        // directory is. Started without arguments, it still writes one line break.
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/%1.args\"\n").arg(name).toUtf8());
        f.close();
        // Without the execute permission the script could not be started as a program.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // The lines a stand-in recorded, waiting for it to run; null when it never ran.
    QStringList startedWith(const QString& name, int waitMs = 5000) const
    {
        QFile f(path(name + QStringLiteral(".args")));
        // Looks every 20 ms, so the default allows about 250 rounds and a wait of 300 allows 15.
        // Tests that expect no start pass the short wait, since they always use it up.
        for (int t = 0; t < waitMs && !f.exists(); t += 20) QTest::qWait(20);
        // The shell creates the file before printf fills it, so its mere existence does not mean
        // the lines are there yet.
        QTest::qWait(50);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList out = QString::fromUtf8(f.readAll()).split(u'\n');
        // The final line break leaves an empty last piece: one argument "a" reads as "a" and "",
        // and is cut to "a".
        if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
        // A start without arguments gives a list holding one empty string, so that an empty list
        // can only mean that nothing could be read.
        return out.isEmpty() ? QStringList{QString()} : out;
    }
};

// Prepares the answer to the next sign-in; a null name stands for leaving by Exit. It must come
// before the call that shows the dialog.
void typeLogin(const char* name, const char* pass)
{
    whenModal<passget>([=](passget* d) {
        if (!name) { d->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click(); return; }
        d->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(QString::fromLatin1(name));
        d->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QString::fromLatin1(pass));
        d->findChild<QPushButton*>(QStringLiteral("cmdLogin"))->click();
        // A refused sign-in leaves the dialog open, and the call that showed it would never return
        // to the test.
        if (d->isVisible()) d->reject();
    });
}

void setDates(const QDate& from)
{
    whenModal<workdates>([=](workdates* d) {
        d->findChild<QDateEdit*>(QStringLiteral("txtFrom"))->setDate(from);
        // Setting the date from code moves no focus, so the step that follows leaving the field is
        // called by hand before Set is clicked.
        d->fromLeft();
        d->findChild<QPushButton*>(QStringLiteral("cmdSet"))->click();
    });
}

} // namespace launchertest
using namespace launchertest;

// The system database and program folder are made once and kept in static members, so a test that
// adds companies has to take them out again. Users, branches and the context's modes are set
// afresh for each test.
class LauncherTest : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        keepProgdir = ctx().progdir;
        // Read after the base class has done its set-up, and kept because a sign-in can change
        // compdatabase.
        suiteDb = ctx().compdatabase;
        folder = new ProgFolder;
        ctx().progdir = folder->dir.path();
        ctx().sysdbname = zavtest::uniqueDbName(QStringLiteral("sys"));
        ctx().softcon = zavtest::openConnection();
        QString err;
        ASSERT_TRUE(ensureSystemDatabase(ctx().softcon, &err)) << qPrintable(err);
        Connection* sys = Connection::get(ctx().softcon);
        // The inserts below name their tables without a database, so the connection needs this one
        // as its default.
        ASSERT_GT(sys->exec(QStringLiteral("USE %1").arg(ctx().sysdbname)), 0);
        // Four companies point at the same suite database, so opening any of them reaches real
        // tables. Only COMP00005 names one that is not there.
        const QString db = sqlq(suiteDb);
        // Two normal companies (listed by display name), a hidden one, a personal one and one
        // whose database does not exist.
        ASSERT_GT(sys->exec(QStringLiteral(
            "INSERT INTO company (name, code, cmpmode, cmptype, softmode, scrname) VALUES "
            "('ZETA MILLS','COMP00001',1,1,1,'ZETA'),('ALPHA TEX','COMP00002',1,1,1,'ALPHA'),"
            "('SECRET','COMP00003',2,1,1,'HIDDEN'),('HOME','COMP00004',1,2,1,'PERSONAL'),"
            "('GONE','COMP00005',1,1,1,'MISSING');"
            "INSERT INTO years (code, dtbegfyr, dtendfyr, dbname) VALUES "
            "('COMP00001','2023-04-01','2024-03-31',%1),('COMP00002','2023-04-01','2024-03-31',%1),"
            "('COMP00003','2023-04-01','2024-03-31',%1),('COMP00004','2023-04-01','2024-03-31',%1),"
            "('COMP00005','2023-04-01','2024-03-31','zt_no_such_database')").arg(db)), 0);
    }
    static void TearDownTestSuite()
    {
        if (Connection* sys = Connection::get(ctx().softcon)) {
            (void)sys->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(ctx().sysdbname));
            // Closed only after the drop, which runs on this same connection.
            Connection::close(ctx().softcon);
        }
        ctx().softcon = -1;
        ctx().progdir = keepProgdir;
        // Deleting the object removes the folder from disk, so progdir is pointed back to the old
        // one first.
        delete folder;
        DbTest::TearDownTestSuite();
    }
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Some tests enter wrong passwords on purpose and should not be held up by the pause after
        // each.
        setFailedPasswordDelay(0);
        // A test may leave the list on hidden companies, as the sign-in test does with mode 2, so
        // the modes are set again here.
        ctx().compmode = ctx().compmodeorg = 1;
        ctx().cmptype = 1;
        ctx().devmode = false;
        ok(QStringLiteral("DELETE FROM unames"));
        ok(QStringLiteral("CREATE TABLE IF NOT EXISTS mbrnch (id INT UNSIGNED NOT NULL PRIMARY KEY, name VARCHAR(50))"));
        ok(QStringLiteral("DELETE FROM mbrnch"));
        // The ids run against the alphabet on purpose: AHMEDABAD has id 2, so a default branch of
        // 2 shows that the list is ordered by name and not by id.
        ok(QStringLiteral("INSERT INTO mbrnch (id, name) VALUES (1,'SURAT'),(2,'AHMEDABAD')"));
        // A record left by an earlier test would be taken for a new start, because startedWith()
        // returns as soon as the file exists.
        QFile::remove(folder->path(QStringLiteral("zavapp.args")));
        // Added to an emptied table, so ADMIN gets code 000001 and a user added by a test gets
        // 000002.
        ASSERT_TRUE(addUser(ctx().compcn, QStringLiteral("ADMIN"), QStringLiteral("Secret9"), true).ok);
        companyConn = ctx().compcn;
    }
    void TearDown() override
    {
        // The suite's own connection stays the database's handle for the suite's end.
        // A sign-in releases the company connection it finds, the suite's own included.
        if (ctx().compcn != companyConn && ctx().compcn > 0) Connection::close(ctx().compcn);
        // cmpdbname is the container file of the last sign-in; it is empty when none was made or
        // it was already released.
        if (!ctx().cmpdbname.isEmpty()) containers::remove(ctx().cmpdbname);
        ctx().cmpdbname.clear();
        ctx().compdatabase = suiteDb;
        // If a sign-in has closed the suite's connection, a new one is opened to the same
        // database, so that the base class and the next test find a usable handle.
        ctx().compcn = Connection::get(companyConn) ? companyConn : zavtest::openConnection(suiteDb);
        DbTest::TearDown();
    }
    static QStringList column(QTableWidget* t, int col)
    {
        QStringList out;
        for (int i = 0; i < t->rowCount(); ++i) out << t->item(i, col)->text();
        return out;
    }
    // Gives -1 for a name that is not listed, which openRow() treats as no current row.
    static int rowOf(QTableWidget* t, const QString& scrname) { return column(t, 0).indexOf(scrname); }

    // The handle found at the start of the test. It may be closed by the time TearDown runs, which
    // therefore looks it up before using it again.
    int companyConn = -1;
    static ProgFolder* folder;
    static QString keepProgdir;
    static QString suiteDb;
};
QString LauncherTest::suiteDb;
ProgFolder* LauncherTest::folder = nullptr;
QString LauncherTest::keepProgdir;

TEST_F(LauncherTest, CompanyListAndHiddenCompanies)
{
    compslc w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Company Selection  "));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // HIDDEN is left out by its mode 2 and PERSONAL by its type 2. MISSING is listed although its
    // database does not exist, so a missing database shows only when the row is opened.
    EXPECT_EQ(column(w.list(), 0), (QStringList{QStringLiteral("ALPHA"), QStringLiteral("MISSING"), QStringLiteral("ZETA")}));
    EXPECT_EQ(column(w.list(), 1), (QStringList{QStringLiteral("COMP00002"), QStringLiteral("COMP00005"), QStringLiteral("COMP00001")}));
    EXPECT_EQ(column(w.list(), 2)[0], suiteDb);
    ResultSet* r = rs(QStringLiteral("Company"));
    ASSERT_TRUE(r);
    // Only the first seven columns are fixed here; further ones may follow them.
    EXPECT_EQ(r->columnNames().mid(0, 7).join(u',').toLower(),
              QStringLiteral("scrname,code,dbname,dtbegfyr,dtendfyr,yearid,softmode"));

    // Ctrl+F12 exchanges the two lists rather than joining them: hidden companies alone, then the
    // three normal ones again.
    QTest::keyClick(w.list(), Qt::Key_F12, Qt::ControlModifier);
    EXPECT_EQ(ctx().compmode, 2);
    EXPECT_EQ(column(w.list(), 0), QStringList{QStringLiteral("HIDDEN")});
    QTest::keyClick(w.list(), Qt::Key_F12, Qt::ControlModifier);
    EXPECT_EQ(ctx().compmode, 1);
    EXPECT_EQ(w.list()->rowCount(), 3);

    // The close box does not close the list.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
}

// A company-year added while the list is open (the company set-up) shows when the list gets the
// focus back, and on F5; the highlighted company stays highlighted.
TEST_F(LauncherTest, TheListReadsNewCompaniesOnFocusAndF5)
{
    compslc w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(w.list()->rowCount(), 3);
    // ZETA sorts last, so each new company pushes it down, from row 2 to 3 after BETA and to 4
    // after GAMMA. The highlight has to follow the company, not the row number.
    w.list()->setCurrentCell(2, 0);   // ZETA
    Connection* sys = Connection::get(ctx().softcon);
    struct Step {
        const char* code;
        const char* scrname;
        bool byFocus;
    };
    for (const Step& st : {Step{"COMP00006", "BETA", true}, Step{"COMP00007", "GAMMA", false}}) {
        SCOPED_TRACE(st.scrname);
        ASSERT_GT(sys->exec(QStringLiteral("INSERT INTO company (name, code, cmpmode, cmptype, softmode, scrname) VALUES (%1, %2, 1, 1, 1, %3);"
                                           "INSERT INTO years (code, dtbegfyr, dtendfyr, dbname) VALUES (%2, '2023-04-01', '2024-03-31', %4)")
                                .arg(sqlq(QLatin1String(st.scrname)), sqlq(QLatin1String(st.code)), sqlq(QLatin1String(st.scrname)),
                                     sqlq(QStringLiteral("zt_") + QString::fromLatin1(st.code).toLower()))),
                  0);
        if (st.byFocus) {
            // Sent by hand, so the test needs no second window to take the focus away and give it
            // back.
            QEvent activate(QEvent::ActivationChange);
            QApplication::sendEvent(&w, &activate);
        } else {
            QTest::keyClick(w.list(), Qt::Key_F5);
        }
        EXPECT_TRUE(column(w.list(), 0).contains(QLatin1String(st.scrname))) << qPrintable(column(w.list(), 0).join(u','));
        EXPECT_EQ(w.list()->item(w.list()->currentRow(), 0)->text(), QStringLiteral("ZETA"));
    }
    EXPECT_EQ(w.list()->rowCount(), 5);
    // The system database serves the whole suite, and other tests count on exactly three listed
    // companies.
    ASSERT_GT(sys->exec(QStringLiteral("DELETE FROM years WHERE code IN ('COMP00006', 'COMP00007');"
                                       "DELETE FROM company WHERE code IN ('COMP00006', 'COMP00007')")),
              0);
    w.refresh();
}

TEST_F(LauncherTest, SignInWritesTheParameterFileAndStartsTheMainProgram)
{
    compslc w;
    w.show();
    EXPECT_FALSE(w.openRow(-1));    // no current row: nothing happens
    EXPECT_TRUE(responder.shown().isEmpty());

    // Typed with spaces and in other letter case than the stored ADMIN and Secret9, to show that
    // neither matters at sign-in.
    typeLogin(" admin ", "secret9");
    setDates(QDate(2023, 6, 15));
    // The sign-in and then the dates dialog run inside this call, each answered by the handler
    // registered above.
    ASSERT_TRUE(w.openRow(rowOf(w.list(), QStringLiteral("ALPHA"))));
    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'|'));

    const QStringList args = folder->startedWith(QStringLiteral("zavapp"));
    // The main program gets a single argument, the path of the parameter file; everything else
    // travels inside that file.
    ASSERT_EQ(args.size(), 1);
    const QString path = args[0];
    EXPECT_TRUE(path.startsWith(QDir(folder->path(QStringLiteral("tempdata"))).absolutePath())) << qPrintable(path);
    EXPECT_TRUE(path.endsWith(QStringLiteral(".tmp")));
    // The file has the nine fields in their order.
    ResultSet* file = local::useTable(path, QStringLiteral("paramcheck"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->columnNames(), (QStringList{QStringLiteral("PCompCode"), QStringLiteral("PCompDb"), QStringLiteral("pCompMode"),
                                                QStringLiteral("pCmpType"), QStringLiteral("pUserCd"), QStringLiteral("pDevMode"),
                                                QStringLiteral("pDtBegFyr"), QStringLiteral("pDtEndFyr"), QStringLiteral("pMenuCode")}));
    EXPECT_EQ(file->rowCount(), 1);
    // Releases the test's own hold on the table before readParamFile() reads the same file.
    unUSE(QStringLiteral("paramcheck"));
    ParamRecord rec;
    QString why;
    ASSERT_TRUE(readParamFile(path, rec, &why)) << qPrintable(why);
    EXPECT_EQ(rec.PCompCode, QStringLiteral("COMP00002"));
    // The database name is expected in capitals, whatever the case of the suite's own name.
    EXPECT_EQ(rec.PCompDb, suiteDb.toUpper());
    EXPECT_EQ(rec.pCompMode, 1);
    EXPECT_EQ(rec.pCmpType, 1);
    EXPECT_EQ(rec.pUserCd, QStringLiteral("000001"));
    EXPECT_FALSE(rec.pDevMode);
    // The file carries the chosen start, 15 June, and not 1 April, where the company-year begins.
    EXPECT_EQ(rec.pDtBegFyr, QDate(2023, 6, 15));
    EXPECT_EQ(rec.pDtEndFyr, QDate(2024, 3, 31));
    EXPECT_TRUE(rec.pMenuCode.trimmed().isEmpty());
    EXPECT_EQ(ctx().usercd, QStringLiteral("000001"));
    // Supervisors have type 1 here; an ordinary user gets 2, as the login test below checks.
    EXPECT_EQ(ctx().utypesup, 1);
    EXPECT_EQ(ctx().branchcode, QStringLiteral("2"));   // AHMEDABAD comes first by name

    // The list stays, and the next row can be opened at once: the earlier company's
    // connection and container are released first. A hidden company hands its mode on.
    EXPECT_TRUE(w.isVisible());
    // Both values are replaced by the next sign-in, so they are kept now to check that the old
    // connection and container are gone.
    const int firstConn = ctx().compcn;
    const QString firstContainer = ctx().cmpdbname;
    EXPECT_TRUE(QFile::exists(firstContainer));
    // Otherwise the wait below would find the first start's record and return the old path.
    QFile::remove(folder->path(QStringLiteral("zavapp.args")));
    w.toggleHidden();
    typeLogin("ADMIN", "SECRET9");
    setDates(QDate(2024, 2, 10));
    // After the switch the list holds only HIDDEN, so row 0 is COMP00003.
    ASSERT_TRUE(w.openRow(0));
    EXPECT_EQ(Connection::get(firstConn), nullptr);
    EXPECT_FALSE(QFile::exists(firstContainer));
    const QStringList again = folder->startedWith(QStringLiteral("zavapp"));
    ASSERT_EQ(again.size(), 1);
    ASSERT_TRUE(readParamFile(again[0], rec, &why)) << qPrintable(why);
    EXPECT_EQ(rec.PCompCode, QStringLiteral("COMP00003"));
    EXPECT_EQ(rec.pCompMode, 2);
    EXPECT_EQ(rec.pDtEndFyr, QDate(2024, 3, 31));
}

TEST_F(LauncherTest, LoginLeftByExitOrUnreachableDatabaseStartsNothing)
{
    compslc w;
    typeLogin(nullptr, nullptr);
    EXPECT_FALSE(w.openRow(rowOf(w.list(), QStringLiteral("ALPHA"))));
    // The sign-in had already released the suite's connection when Exit was pressed, so none is
    // left; TearDown opens a new one.
    EXPECT_EQ(ctx().compcn, -1);
    EXPECT_TRUE(ctx().cmpdbname.isEmpty());
    EXPECT_TRUE(ctx().usercd.isEmpty());

    // No login handler is registered, since the connection fails before any sign-in is shown.
    EXPECT_FALSE(w.openRow(rowOf(w.list(), QStringLiteral("MISSING"))));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Could not Establish Connection with Data Server"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("Server Error"));
    EXPECT_EQ(ctx().compcn, -1);
    EXPECT_TRUE(folder->startedWith(QStringLiteral("zavapp"), 300).isEmpty());
    EXPECT_EQ(w.list()->rowCount(), 3);

    // Enter on the highlighted company opens its sign-in, as a double click does.
    bool loginShown = false;
    // The flag is set while the key press below is still being handled, because the dialog runs
    // inside it.
    whenModal<passget>([&](passget* d) {
        loginShown = true;
        d->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
    });
    w.list()->setCurrentCell(rowOf(w.list(), QStringLiteral("ALPHA")), 0);
    QTest::keyClick(w.list(), Qt::Key_Return);
    EXPECT_TRUE(loginShown);
    EXPECT_EQ(ctx().compcn, -1);
}

TEST_F(LauncherTest, LoginFindsUsersByNameAndPassword)
{
    ASSERT_TRUE(addUser(ctx().compcn, QStringLiteral("RAMESH"), QStringLiteral("pass1"), false).ok);
    passget d;
    d.show();
    auto* name = d.findChild<QLineEdit*>(QStringLiteral("txtUserName"));
    auto* pass = d.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
    EXPECT_EQ(name->maxLength(), 15);
    EXPECT_EQ(pass->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d.findChild<QListWidget*>(QStringLiteral("lstBranch"))->currentItem()->text(), QStringLiteral("AHMEDABAD"));

    EXPECT_FALSE(d.login());        // empty name: nothing
    EXPECT_TRUE(responder.shown().isEmpty());
    // Only the beginning of RAMESH, to show that a name must match as a whole.
    name->setText(QStringLiteral("rame"));
    EXPECT_FALSE(d.login());
    EXPECT_EQ(responder.texts().last(), QStringLiteral("User Not Found"));
    name->setText(QStringLiteral("ramesh"));
    pass->setText(QStringLiteral("pass2"));
    EXPECT_FALSE(d.login());
    EXPECT_EQ(responder.texts().last(), QStringLiteral("Please Check Password"));
    EXPECT_EQ(responder.shown().last().title, QStringLiteral("ZAV:Error"));
    // The name stays as typed; the wrong password is gone and its box takes the retyping.
    EXPECT_EQ(name->text(), QStringLiteral("ramesh"));
    EXPECT_TRUE(pass->text().isEmpty());
    EXPECT_TRUE(ctx().usercd.isEmpty());
    // Spaces around the password and its letter case are ignored, so this matches the stored
    // pass1.
    pass->setText(QStringLiteral(" PASS1 "));
    EXPECT_TRUE(d.login());
    EXPECT_EQ(ctx().usercd, QStringLiteral("000002"));
    EXPECT_EQ(ctx().uname, QStringLiteral("RAMESH"));
    EXPECT_EQ(ctx().utypesup, 2);
    // The password is cleared after a successful login too, not only after a refused one.
    EXPECT_TRUE(pass->text().isEmpty());
}

TEST_F(LauncherTest, EnterLeadsThroughTheLogin)
{
    ASSERT_TRUE(addUser(ctx().compcn, QStringLiteral("RAMESH"), QStringLiteral("pass1"), false).ok);
    // The pass with branches must come first, because the second deletes their rows from the
    // table.
    for (const bool branches : {true, false}) {
        SCOPED_TRACE(branches);
        if (!branches) ok(QStringLiteral("DELETE FROM mbrnch"));
        passget d;
        d.show();
        d.activateWindow();
        // A widget reports the focus only in the active window, so the checks below depend on
        // this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("txtUserName"));
        auto* pass = d.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
        auto* list = d.findChild<QListWidget*>(QStringLiteral("lstBranch"));
        // Without branch rows there is no list to choose from.
        EXPECT_EQ(list->isVisible(), branches);
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("ramesh"));
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_TRUE(pass->hasFocus());
        // Two branches: Enter in the password goes on to the list, and Enter there logs in.
        auto enterPassword = [&](const char* typed) {
            QTest::keyClicks(pass, QString::fromLatin1(typed));
            QTest::keyClick(pass, Qt::Key_Return);
            // Without a branch list, Enter in the password box has already tried the login.
            if (!branches) return;
            EXPECT_TRUE(list->hasFocus());
            EXPECT_TRUE(d.isVisible());
            QTest::keyClick(list, Qt::Key_Return);
        };
        enterPassword("wrong");
        EXPECT_TRUE(responder.sawText(QStringLiteral("Please Check Password")));
        // The focus is back in the password box, so the second attempt can type straight away
        // without the name being entered again.
        EXPECT_TRUE(pass->hasFocus());
        EXPECT_TRUE(pass->text().isEmpty());
        EXPECT_EQ(name->text(), QStringLiteral("ramesh"));
        EXPECT_TRUE(d.isVisible());
        enterPassword("pass1");
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(ctx().uname, QStringLiteral("RAMESH"));
    }
}

TEST_F(LauncherTest, FirstSupervisorOnlyWhereNoneExists)
{
    // Removes the ADMIN that SetUp has added, which leaves the database without a supervisor.
    ok(QStringLiteral("DELETE FROM unames"));
    // Four companies share this database, yet it is named once, and the one that does not exist is
    // not named at all.
    EXPECT_EQ(databasesWithoutSupervisor(), QStringList{suiteDb});
    QString err;
    // An empty password is refused with code 2 and a message, and the count below shows that no
    // user was written.
    EXPECT_EQ(createFirstSupervisor(QStringLiteral("boss"), QString(), &err), 2);
    EXPECT_FALSE(err.isEmpty());
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM unames")).toInt(), 0);
    err.clear();
    // Code 0 means success. The name is trimmed and found as BOSS, and the password given as Top1
    // is accepted as top1.
    EXPECT_EQ(createFirstSupervisor(QStringLiteral(" boss "), QStringLiteral("Top1"), &err), 0) << qPrintable(err);
    std::optional<UserRow> u = findUserByName(ctx().compcn, QStringLiteral("BOSS"));
    ASSERT_TRUE(u);
    EXPECT_EQ(u->supervisor, 1);
    EXPECT_TRUE(checkPassword(QStringLiteral("top1"), u->wpass));
    EXPECT_TRUE(databasesWithoutSupervisor().isEmpty());
    // The first supervisor holds full rights to the entries of the menu, so the menus open.
    EXPECT_GT(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM udata WHERE ucode = %1 AND lv = 1").arg(sqlq(u->code))).toInt(), 100);
    // Exactly one row for a single entry, so the rights were not written twice.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM udata WHERE ucode = %1 AND fcd = 'amas'").arg(sqlq(u->code))).toInt(), 1);
}

// "Exit" ends the launcher: no company-year database is needed.
class LauncherExitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        keep = ctx().progdir;
        ctx().progdir = folder.dir.path();
        ctx().devmode = false;
        // Without connections, nothing in these tests can depend on a database server.
        ctx().softcon = ctx().compcn = -1;
        msg::setResponder(&responder);
        // Only notes the request, so that the test process goes on and can check it.
        startupHandlers().endProgram = [this] { ended = true; };
    }
    void TearDown() override
    {
        startupHandlers().endProgram = nullptr;
        msg::setResponder(nullptr);
        ctx().progdir = keep;
    }
    // Replaces the whole file, including the data source that ProgFolder copied in, so each case
    // sees its own lines only.
    void writeDsn(const QByteArray& text)
    {
        QFile f(folder.path(QStringLiteral("data.dsn")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    ProgFolder folder;
    msg::Responder responder;
    QString keep;
    bool ended = false;
};

TEST_F(LauncherExitTest, ServerLineRule)
{
    // Spaces and letter case count in the key but not in the value: " LocalHost " passes, while
    // "server" is no match. For "localhost=extra" only the part up to the second equals sign is
    // compared.
    struct Case { const char* dsn; bool local; } cases[] = {
        {"[ODBC]\nUID=root\nSERVER=localhost\nPORT=3306\n", true},
        {"SERVER = LocalHost \r\n", true},
        {"SERVER=localhost=extra\n", true},
        {"server=localhost\n", false},          // the key must be in capitals
        {"Server=localhost\nSERVER=localhost\n", true},
        {"SERVER=192.168.1.5\nSERVER=localhost\n", false},   // only the first SERVER line counts
        {"SERVERNAME=localhost\n", true},       // six characters are compared, as the rule says
        {"UID=root\n", false},
    };
    for (const Case& c : cases) {
        writeDsn(c.dsn);
        EXPECT_EQ(dsnNamesLocalServer(folder.path(QStringLiteral("data.dsn"))), c.local) << c.dsn;
    }
}

TEST_F(LauncherExitTest, BackupOfferedOnlyUnderItsConditions)
{
    // The first row meets all three conditions: a local server, the utility present and no
    // development mode. Each of the others breaks just one, so a failure points at the condition
    // concerned.
    struct Case { const char* dsn; bool utility; bool dev; bool offered; } cases[] = {
        {"SERVER=localhost\n", true, false, true},
        {"SERVER=localhost\n", false, false, false},
        {"SERVER=localhost\n", true, true, false},
        {"SERVER=10.0.0.2\n", true, false, false},
    };
    for (const Case& c : cases) {
        writeDsn(c.dsn);
        // The program and its record may be left from the row before, and either would falsify
        // this one.
        QFile::remove(folder.path(QStringLiteral("zavutility")));
        QFile::remove(folder.path(QStringLiteral("zavutility.args")));
        if (c.utility) folder.addProgram(QStringLiteral("zavutility"));
        ctx().devmode = c.dev;
        responder.clear();
        ended = false;
        compslc w;
        w.exitList();
        EXPECT_TRUE(ended);
        EXPECT_EQ(w.list()->rowCount(), 0);
        EXPECT_EQ(rs(QStringLiteral("Company")), nullptr);
        ASSERT_EQ(responder.shown().size(), c.offered ? 1 : 0) << c.dsn << c.utility << c.dev;
        if (c.offered) {
            EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Take Backup "));
            EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Backup"));
            // No answer was pushed, so the responder gives the question's own default.
            EXPECT_EQ(responder.shown()[0].answer, msg::Answer::No);   // No is the default
            EXPECT_TRUE(folder.startedWith(QStringLiteral("zavutility"), 300).isEmpty());
        }
    }
    // Yes starts the backup utility with no argument.
    writeDsn("SERVER=localhost\n");
    folder.addProgram(QStringLiteral("zavutility"));
    ctx().devmode = false;
    responder.clear();
    // Queued beforehand, so it answers the backup question that exitList() asks.
    responder.push(msg::Answer::Yes);
    compslc w;
    w.exitList();
    // One empty string means the utility ran without arguments; an empty list would mean it never
    // ran.
    EXPECT_EQ(folder.startedWith(QStringLiteral("zavutility")), QStringList{QString()});
}

// After an authorisation by another user, the record saved next carries the authoriser's code
// in its audit column, written by the statement builder from the working context.
TEST_F(LauncherTest, AuthorisedSaveCarriesTheAuthoriser)
{
    const QString clerk = addUser(ctx().compcn, QStringLiteral("CLERK"), QStringLiteral("c1"), false).code;
    const QString boss = findUserByName(ctx().compcn, QStringLiteral("ADMIN"))->code;
    ok(QStringLiteral("DELETE FROM udata"));
    // On this entry the clerk holds level 5, which is not enough for adding, and ADMIN holds level
    // 1, so the clerk's request needs the other user's authorisation.
    ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1,'jvent',5,0),(%2,'jvent',1,0)").arg(sqlq(clerk), sqlq(boss)));
    // Starts as the clerk's code, so finding ADMIN's code in the saved row shows that the
    // authorisation replaced it.
    ctx().authusercode = clerk;
    // Answers the question that comes before the authorisation dialog; the handler below then
    // signs in there as ADMIN.
    responder.push(msg::Answer::Yes);
    whenModal<passrights>([](passrights* d) {
        d->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(QStringLiteral("admin"));
        d->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("secret9"));
        d->findChild<QPushButton*>(QStringLiteral("cmdAuthorize"))->click();
        if (d->isVisible()) d->reject();
    });
    ASSERT_TRUE(getrights(clerk, QStringLiteral("jvent"), rightslv::kAdd));

    ValueBag bag;
    bag.set(QStringLiteral("amt1"), Decimal::fromString(QStringLiteral("10.00")));
    StatementBuilder b(bag);
    b.QrySetFields(QStringLiteral("AMT"), QStringLiteral("amt1"));
    // The bag holds only amt1, so the value for this field has to come from the working context.
    b.QrySetFields(QStringLiteral("ID_UADD"), QStringLiteral("authusercode"));
    ASSERT_EQ(b.InsQry(QStringLiteral("zlgr")), 0) << qPrintable(b.error());
    ok(b.sqlquery());
    // The highest euid is the row just inserted, so older rows in the table do not matter.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT ID_UADD FROM zlgr ORDER BY euid DESC LIMIT 1")).toString().trimmed(), boss);
}
