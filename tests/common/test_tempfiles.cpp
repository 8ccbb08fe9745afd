/*
 * Tests the helpers that write logs, temporary files and the hand-over file into the program
 * folder, that start documents and programs, and that list the open result sets. The fixture
 * points ctx().progdir at a temporary folder and installs a responder that records what would be
 * shown or opened. Both settings are global, so TearDown() puts them back after each test.
 */
#include "context.h"
#include "msg.h"
#include "tempfiles.h"
#include "resultset.h"
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each test works in a program folder of its own.
class TempFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        saved = ctx().progdir;
        ctx().progdir = dir.path();
        msg::setResponder(&responder);
    }
    void TearDown() override
    {
        // The responder is a member of the fixture and dies with it, so the global pointer must be
        // cleared first.
        msg::setResponder(nullptr);
        ctx().progdir = saved;
    }
    // A file that can't be opened gives the same empty result as an empty file.
    QByteArray read(const QString& name)
    {
        QFile f(QDir(dir.path()).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    QString saved;
    msg::Responder responder;
};

namespace {
// Six groups with the day first. The pattern is put into larger ones by arg(), so groups 1 to 6
// belong to the first stamp there.
const char* kStamp = "(\\d\\d)/(\\d\\d)/(\\d{4}) (\\d\\d):(\\d\\d):(\\d\\d)";

} // namespace

TEST_F(TempFiles, LogEntriesHaveTheirExactForm)
{
    createlog(QStringLiteral("UPDATE mas SET x=1 failed"));
    createlog(QString());
    QByteArray log = read(QStringLiteral("logdata.txt"));
    // The helpers end a line with two carriage returns and a line feed, and each entry starts with
    // such a break. The second entry shows that an empty message still gets its stamp.
    QRegularExpression form(QStringLiteral("^\r\r\n%1 : UPDATE mas SET x=1 failed\r\r\n\r\r\n%1 : \r\r\n$")
                                .arg(QLatin1String(kStamp)));
    QRegularExpressionMatch m = form.match(QString::fromUtf8(log));
    ASSERT_TRUE(m.hasMatch()) << log.toStdString();
    QDate logged(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    // A day of difference is allowed, as midnight may pass between writing and checking.
    EXPECT_LE(qAbs(logged.daysTo(QDate::currentDate())), 1);

    // The file only grows.
    createlog(QStringLiteral("third"));
    EXPECT_TRUE(read(QStringLiteral("logdata.txt")).startsWith(log));

    createText(QStringLiteral("ImpYarn.txt"), QStringLiteral("A/c 1203 not found"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\r\r\n%1 : A/c 1203 not found\r\r\n$").arg(QLatin1String(kStamp)))
                    .match(QString::fromUtf8(read(QStringLiteral("ImpYarn.txt")))).hasMatch());

    ErrorLog(QStringLiteral("err.txt"), QStringLiteral("one"));
    ErrorLog(QStringLiteral("err.txt"), QStringLiteral("two"));
    EXPECT_EQ(read(QStringLiteral("err.txt")), QByteArray("one\r\r\ntwo\r\r\n"));

    // With the old log gone, the text found next can only come from errhand().
    QFile::remove(QDir(dir.path()).filePath(QStringLiteral("logdata.txt")));
    // The parts of the message follow each other without a separator, which the expected text
    // repeats.
    errhand(1526, QStringLiteral("Connectivity error"), QStringLiteral("x = 1"), QStringLiteral("invshow"), 42);
    EXPECT_TRUE(QString::fromUtf8(read(QStringLiteral("logdata.txt"))).contains(QStringLiteral(
        " : Error number: 1526Error message: Connectivity errorLine of code with error: x = 1"
        "Line number of error: 42Program with error: invshow\r\r\n")));
}

TEST_F(TempFiles, TemporaryNamesAreNewFiles)
{
    QDir temp(QDir(dir.path()).filePath(QStringLiteral("tempdata")));
    QSet<QString> seen;
    for (int i = 0; i < 300; ++i) {
        QString name = TMPFILE();
        ASSERT_FALSE(name.isEmpty());
        QFileInfo fi(name);
        EXPECT_EQ(fi.absolutePath(), temp.absolutePath());
        EXPECT_EQ(fi.suffix(), QLatin1String("tmp"));
        EXPECT_EQ(fi.completeBaseName().size(), 8);
        EXPECT_TRUE(fi.exists());
        // The name comes with an empty file already in place, which keeps it reserved; the count
        // of 300 files below confirms it for the whole loop.
        EXPECT_EQ(fi.size(), 0);
        EXPECT_FALSE(seen.contains(name)) << name.toStdString();
        seen.insert(name);
    }
    EXPECT_EQ(temp.entryList(QDir::Files).size(), 300);

    EXPECT_TRUE(tmpzip().endsWith(QLatin1String(".zip")));
    QString xls = tmpxls();
    EXPECT_EQ(QFileInfo(xls).absolutePath(), QDir(dir.path()).filePath(QStringLiteral("excel")));
    EXPECT_TRUE(xls.endsWith(QLatin1String(".xls")));
    EXPECT_TRUE(tmpxml().endsWith(QLatin1String(".xml")));
    EXPECT_TRUE(tmphtml().endsWith(QLatin1String(".html")));
    QString htm = tmphtm();
    // Unlike the others, tmphtm() returns the bare name of 8 characters, without folder or
    // extension; its file lies in the program folder itself.
    EXPECT_EQ(htm.size(), 8);
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(htm + QStringLiteral(".HTM"))));
}

TEST_F(TempFiles, TwoProcessesNeverShareAName)
{
    QList<QProcess*> children;
    for (int i = 0; i < 2; ++i) children << new QProcess;
    // Both children are started before either is waited for, so that they ask for names at the
    // same time.
    for (QProcess* p : children) p->start(QStringLiteral(TEMPNAMES_CHILD), {dir.path()});
    QStringList names;
    for (QProcess* p : children) {
        ASSERT_TRUE(p->waitForFinished(60000));
        for (const QByteArray& line : p->readAllStandardOutput().split('\n'))
            if (line.contains("tempdata")) names << QString::fromLocal8Bit(line.trimmed());
        delete p;
    }
    // The two outputs together must give 800 names. The set shows that none occurs twice, and the
    // folder that each has its file.
    EXPECT_EQ(names.size(), 800);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 800);
    EXPECT_EQ(QDir(QDir(dir.path()).filePath(QStringLiteral("tempdata"))).entryList(QDir::Files).size(), 800);
}

TEST_F(TempFiles, HandOverFile)
{
    // Before anything is handed over, reading gives a blank, a comma and a blank instead of an
    // empty text.
    EXPECT_EQ(ReadFormLog(), QLatin1String(" , "));
    createFormLog(QStringLiteral("A,05/04/2019"));
    EXPECT_EQ(ReadFormLog(), QLatin1String("A,05/04/2019\r\n"));
    // The file holds only the last text: unlike the logs, it is replaced and doesn't grow.
    createFormLog(QStringLiteral("B"));
    EXPECT_EQ(read(QStringLiteral("formdata.txt")), QByteArray("B\r\n"));
}

TEST_F(TempFiles, StartingDocumentsAndPrograms)
{
    // Only this folder's associations count: text files open with a registered program,
    // nothing is registered for anything else.
    QDir xdg(dir.path());
    xdg.mkpath(QStringLiteral("xdg/applications"));
    auto write = [&](const QString& name, const QByteArray& text) {
        QFile f(xdg.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(QStringLiteral("xdg/applications/zavview.desktop"),
          "[Desktop Entry]\nType=Application\nName=View\nExec=true %f\n");
    write(QStringLiteral("xdg/mimeapps.list"), "[Default Applications]\ntext/plain=zavview.desktop\n");
    write(QStringLiteral("letter.txt"), "Dear Sir\n");
    // The length is passed because the data contains a zero byte, at which a plain C string would
    // end.
    write(QStringLiteral("data.zzq9"), QByteArray("\x01\x02\x03\x00\xff", 5));
    QByteArray xdgDir = xdg.filePath(QStringLiteral("xdg")).toLocal8Bit();
    // The environment must be set before the first runEXE(), or the associations of the machine's
    // user would decide the result.
    for (const char* var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) qputenv(var, xdgDir);
    // The system's data folders still hold the type database.
    qputenv("XDG_DATA_DIRS", xdgDir + ":/usr/local/share:/usr/share");

    EXPECT_TRUE(runEXE(xdg.filePath(QStringLiteral("letter.txt"))));
    EXPECT_EQ(responder.opened(), QStringList{xdg.filePath(QStringLiteral("letter.txt"))});
    EXPECT_TRUE(responder.texts().isEmpty());

    responder.clear();
    // The file exists but its type has no program. The missing file further down gets a different
    // message, so the two cases stay distinct.
    EXPECT_FALSE(runEXE(xdg.filePath(QStringLiteral("data.zzq9"))));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, QLatin1String("Error"));
    EXPECT_EQ(responder.shown()[0].text, QLatin1String("No application association"));
    EXPECT_TRUE(responder.opened().isEmpty());

    responder.clear();
    EXPECT_FALSE(runEXE(xdg.filePath(QStringLiteral("missing.pdf"))));
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Bad Association")});

    // A program starts with its arguments as a list; a name with shell characters stays a name.
    responder.clear();
    EXPECT_TRUE(runEXE(QStringLiteral("true"), {QStringLiteral("a b"), QStringLiteral("; rm -rf x")}));
    ASSERT_EQ(responder.opened().size(), 1);
    EXPECT_TRUE(responder.opened()[0].endsWith(QLatin1String("/true")));
    responder.clear();
    // The whole text is taken as one name, and no program or file is called that; a shell would
    // have run true.
    EXPECT_FALSE(runEXE(QStringLiteral("true; rm -rf x")));
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Bad Association")});
}

TEST_F(TempFiles, TraceOfOpenResultSets)
{
    // Sets left open by other tests would take slots, and the trace expects invh in 1 and invl in
    // 2.
    local::closeAll();
    local::create(QStringLiteral("invh"), {{QStringLiteral("a"), Kind::Text, 5, 0}});
    local::create(QStringLiteral("invl"), {{QStringLiteral("a"), Kind::Text, 5, 0}});
    printareaname(QStringLiteral("invshow.txt"));
    EXPECT_EQ(local::currentSlot(), 1000);
    // The trace mixes two line ends: \r\r\n before each stamp, \r\n after it and after each set. A
    // second stamp closes the list.
    QRegularExpression form(QStringLiteral("^\r\r\n%1\r\ninvh 1\r\ninvl 2\r\n\r\r\n%1\r\n$").arg(QLatin1String(kStamp)));
    EXPECT_TRUE(form.match(QString::fromUtf8(read(QStringLiteral("invshow.txt")))).hasMatch()) << read(QStringLiteral("invshow.txt")).toStdString();
    local::closeAll();
}
