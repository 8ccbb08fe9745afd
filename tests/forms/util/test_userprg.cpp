// The user-program screen: a script file writes to the console, reads a setting and the
// connection; errors, Esc and rights.
#include "lbl.h"
#include "registry.h"
#include "screens.h"
#include "testdb.h"
#include "userprg.h"
#include "utilprograms.h"
#include "webutil.h"
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

// The fixture runs each test as a supervisor with just two known settings, and puts back the
// program directory and the user type that it changes in the shared context.
class UserPrg : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        keepProgdir = ctx().progdir;
        keepSup = ctx().utypesup;
        ctx().utypesup = 1;
        // Cleared first, so a name such as NOSUCHSETTING is sure to be absent when a script asks
        // for it.
        clearSettings();
        setSetting(QStringLiteral("ZAVALTID"), SettingValue::text(QStringLiteral("ALT-77")));
        setSetting(QStringLiteral("FIFO"), SettingValue::yesNo(true));
    }
    void TearDown() override
    {
        ctx().progdir = keepProgdir;
        ctx().utypesup = keepSup;
        clearSettings();
        DbTest::TearDown();
    }
    // The file closes, and so is flushed, when f leaves scope, before the caller can run it.
    // Opening for writing truncates, so a name used twice holds only the later text.
    QString script(const QString& name, const QByteArray& text)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }
    QStringList lines(userprg& s)
    {
        QStringList out;
        for (int i = 0; i < s.console()->count(); ++i) out << s.console()->item(i)->text();
        return out;
    }
    // Each test gets a new fixture object and with it a new directory, so scripts and the log
    // never carry over from one test to the next.
    QTemporaryDir dir;
    QString keepProgdir;
    int keepSup = 0;
};

TEST_F(UserPrg, ScriptWritesToTheConsoleAndReadsSettingsAndTheServer)
{
    // The yes/no setting prints as true and the absent one as undefined. The server adds 0.1 and
    // 0.2 as exact decimals and gives 0.3, where script arithmetic would give 0.30000000000000004.
    // The query leaves its rows under the name "sc" for rows() to fetch; r[1] is the second half
    // of the union, whose quote must survive sqlq.
    const QString path = script(QStringLiteral("report.js"), R"JS(
        consoletext("start");
        consoletext("id " + setting("ZAVALTID") + " fifo " + setting("FIFO"));
        consoletext("missing " + setting("NOSUCHSETTING"));
        consoletext("db " + db.scalar("SELECT DATABASE()").toLowerCase());
        consoletext("sum " + db.scalar("SELECT 0.1 + 0.2"));
        db.query("SELECT 'A''s' AS t UNION ALL SELECT " + lib.sqlq("b'c"), "sc");
        var r = rows("sc");
        consoletext("rows " + r.length + " " + r[1].t);
        consoletext("gstin " + lib.ValidateGstin("24ABCDE9999F1Z2") + " user " + ctx.usercd);
    )JS");
    ctx().usercd = QStringLiteral("SUP001");
    // Set before the run, because the log file read back below is looked for in this directory.
    ctx().progdir = dir.path();
    userprg screen;
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Run User Defined Programs"));
    screen.fileBox()->setText(path);
    ASSERT_TRUE(screen.runProgram()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(lines(screen), (QStringList{QStringLiteral("start"), QStringLiteral("id ALT-77 fifo true"),
                                          QStringLiteral("missing undefined"),
                                          QStringLiteral("db ") + ctx().compdatabase.toLower(),
                                          QStringLiteral("sum 0.3"), QStringLiteral("rows 2 b'c"),
                                          QStringLiteral("gstin OK:GSTIN user SUP001")}));
    EXPECT_EQ(screen.console()->currentRow(), screen.console()->count() - 1);
    EXPECT_TRUE(responder.texts().isEmpty());

    // The run is logged with the file's name and hash.
    QFile log(dir.filePath(QStringLiteral("logdata.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(logged.contains(path)) << logged.toStdString();
    EXPECT_TRUE(logged.contains(QStringLiteral("sha256 ") + sha256File(path))) << logged.toStdString();
}

TEST_F(UserPrg, EmptyPathDoesNothingAndErrorsKeepTheScreen)
{
    userprg screen;
    EXPECT_FALSE(screen.runProgram());
    EXPECT_TRUE(responder.shown().isEmpty());

    // The fault arises at run time, not in parsing, so the first line still writes its text and
    // the third is never reached.
    screen.fileBox()->setText(script(QStringLiteral("bad.js"), "consoletext('before');\nnosuch();\nconsoletext('after');"));
    EXPECT_FALSE(screen.runProgram());
    EXPECT_EQ(lines(screen), QStringList{QStringLiteral("before")});
    ASSERT_EQ(responder.texts().size(), 1);
    EXPECT_TRUE(responder.texts()[0].contains(QStringLiteral("ReferenceError"))) << responder.texts()[0].toStdString();
    EXPECT_TRUE(responder.texts()[0].contains(QStringLiteral("line 2")));
    // A failed run must release the screen, or the user could not correct the script and start it
    // again.
    EXPECT_FALSE(screen.isRunning());
    EXPECT_TRUE(screen.runButton()->isEnabled());
}

TEST_F(UserPrg, EscInterruptsARunningScript)
{
    userprg screen;
    screen.show();
    // Loops that call into the program and loops that never do.
    for (const char* program : {"var i = 0; for (;;) { consoletext('line ' + (++i)); }",
                                "consoletext('start'); for (;;) {}"}) {
        SCOPED_TRACE(program);
        // Without this the second pass could succeed on the message left by the first.
        responder.clear();
        screen.console()->clear();
        screen.fileBox()->setText(script(QStringLiteral("loop.js"), program));
        int served = 0;     // the window goes on serving its events while the script runs
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&served] { ++served; });
        tick.start(10);
        // Armed beforehand because runProgram returns only when the script ends; it fires only if
        // events are served meanwhile. The event queue owns and deletes the posted key event.
        QTimer::singleShot(150, &screen, [&screen] {
            QCoreApplication::postEvent(screen.console(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        });
        EXPECT_FALSE(screen.runProgram());
        EXPECT_TRUE(responder.sawText(QStringLiteral("Program interrupted: loop.js")));
        EXPECT_TRUE(screen.isVisible());    // Esc stopped the script, not the screen
        EXPECT_GT(screen.console()->count(), 0);
        // About 15 ticks fit into the 150 ms before Esc; asking for more than 3 leaves room for a
        // slow machine.
        EXPECT_GT(served, 3);
    }
}

TEST_F(UserPrg, FileLoadTakesTheChosenPathOrKeepsTheBox)
{
    userprg screen;
    screen.fileBox()->setText(QStringLiteral("old.js"));
    screen.fileLoad();     // cancelled
    EXPECT_EQ(screen.fileBox()->text(), QStringLiteral("old.js"));
    responder.reply(QStringLiteral("/x/new.js"));
    screen.fileLoad();
    EXPECT_EQ(screen.fileBox()->text(), QStringLiteral("/x/new.js"));
    const auto files = responder.shownOf(QStringLiteral("file"));
    // The cancelled call counts too: both showed the dialog.
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0].title, QStringLiteral("Program File"));
}

TEST_F(UserPrg, OpenToSupervisorsOnly)
{
    registerRemoteAndUserProgramScreens();
    EXPECT_TRUE(hasScreen(QStringLiteral("forms\\userprg")));
    EXPECT_TRUE(hasScreen(QStringLiteral("forms\\remoteadd")));
    ctx().utypesup = 0;
    EXPECT_FALSE(runScreen(QStringLiteral("forms\\userprg")));
    EXPECT_TRUE(responder.sawText(QStringLiteral("supervisors only")));

    // A screen opened by a supervisor still refuses a run once the user is no supervisor.
    userprg screen;
    // Building the screen directly goes round runScreen, so the refusal here has to come from
    // runProgram itself.
    screen.fileBox()->setText(script(QStringLiteral("p.js"), "consoletext('ran');"));
    EXPECT_FALSE(screen.runProgram());
    // An empty console shows the script never started, as its only statement would have written a
    // line.
    EXPECT_EQ(screen.console()->count(), 0);
}
