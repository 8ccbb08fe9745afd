// Opening a written file in the desktop's application: a failure says which file was written
// and why it could not be opened, at once or when the desktop's opener gives up.
#include "msg.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A desktop opener of our own making first on PATH: it prints `said` and ends with `code`.
struct FakeOpener {
    QTemporaryDir dir;
    QByteArray oldPath = qgetenv("PATH");
    FakeOpener(int code, const char* said)
    {
        QFile f(dir.filePath(QStringLiteral("xdg-open")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("#!/bin/sh\necho '") + said + "'\nexit " + QByteArray::number(code) + "\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", dir.path().toLocal8Bit() + ':' + oldPath);
    }
    ~FakeOpener() { qputenv("PATH", oldPath); }
};

QStringList waitForBoxes(const msg::Responder& r, int atLeast, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    while (r.texts().size() < atLeast && !deadline.hasExpired()) QTest::qWait(20);
    return r.texts();
}

} // namespace

TEST(OpenInApplication, AFailureNamesTheFileAndWhy)
{
    msg::Responder responder;
    responder.realOpens = true;
    msg::setResponder(&responder);
    QTemporaryDir out;
    const QString book = out.filePath(QStringLiteral("ledger.xml"));
    QFile f(book);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<Workbook/>");
    f.close();

    {
        // No program for the file: one line of ours naming where the file is, not the opener's output.
        FakeOpener opener(3, "xdg-open: no method available for opening");
        EXPECT_TRUE(msg::openInApplication(book));
        const QStringList texts = waitForBoxes(responder, 1);
        ASSERT_EQ(texts.size(), 1);
        EXPECT_EQ(texts[0], QStringLiteral("No program on this desktop opens this file; it is kept at ") + book);
        EXPECT_FALSE(texts[0].contains(QStringLiteral("xdg-open")));
        EXPECT_EQ(responder.shown()[0].title, msg::kError);
    }
    responder.clear();
    {
        // Another failure of the opener: the file and the opener's code.
        FakeOpener opener(1, "syntax error");
        EXPECT_TRUE(msg::openInApplication(book));
        const QStringList texts = waitForBoxes(responder, 1);
        ASSERT_EQ(texts.size(), 1);
        EXPECT_EQ(texts[0], book + QStringLiteral(" was written, but it could not be opened: the desktop's opener ended with code 1"));
    }
    responder.clear();
    {
        // An opener that does its work says nothing.
        FakeOpener opener(0, "");
        EXPECT_TRUE(msg::openInApplication(book));
        EXPECT_TRUE(waitForBoxes(responder, 1, 1500).isEmpty());
    }
    // A file that is not there.
    EXPECT_FALSE(msg::openInApplication(out.filePath(QStringLiteral("gone.xml"))));
    ASSERT_EQ(responder.texts().size(), 1);
    EXPECT_TRUE(responder.texts()[0].endsWith(QStringLiteral("could not be opened: the file is not there")));
    msg::setResponder(nullptr);
}
