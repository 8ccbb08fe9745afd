// The real program, run as its own process with the responder of the environment.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Starts the built program as a child process, steers it through environment variables and returns
// its exit code with the lines of its message log. Both tests pass their own arguments, then
// expect exit code 1 and exactly one logged message.
struct ProgramRun {
    // Stays -1 when the process fails to start or outlasts 20 seconds; a crash gives -2, so
    // neither passes for the expected 1.
    int exitCode = -1;
    QStringList logLines;
};

ProgramRun runZavapp(const QStringList& args)
{
    QTemporaryDir tmp;
    const QString log = tmp.filePath(QStringLiteral("shown.log"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZAV_MSG_SCRIPT"), QStringLiteral("Ok"));
    env.insert(QStringLiteral("ZAV_MSG_LOG"), log);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZAVAPP_BIN), args);
    ProgramRun r;
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    QFile f(log);
    // Without a log file the list stays empty, and the tests' size assertion stops them before
    // first() is called on it.
    if (f.open(QIODevice::ReadOnly | QIODevice::Text))
        r.logLines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    return r;
}

} // namespace

TEST(Program, WithoutArgumentItStopsWithTheMessage)
{
    const ProgramRun r = runZavapp({});
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(r.logLines.size(), 1) << r.logLines.join(u'|').toStdString();
    EXPECT_EQ(r.logLines.first(),
              QStringLiteral("box\tZAV:Error\tUnable to Find Company and Data, Can't Start Software (1) \tOk"));
}

TEST(Program, AParameterFileFromElsewhereIsRefusedWithoutACrash)
{
    QTemporaryDir tmp;
    const QString foreign = tmp.filePath(QStringLiteral("X1234567.tmp"));
    QFile f(foreign);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a record");
    // Flushes the buffered text to disk before the program starts.
    f.close();
    const ProgramRun r = runZavapp({foreign});
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(r.logLines.size(), 1) << r.logLines.join(u'|').toStdString();
    EXPECT_TRUE(r.logLines.first().startsWith(QStringLiteral("box\tZAV:Error\tUnable to Read Company and Data, Can't Start Software (2) ")))
        << r.logLines.first().toStdString();
    // Refusing the file must also leave it in place.
    EXPECT_TRUE(QFile::exists(foreign));
}
