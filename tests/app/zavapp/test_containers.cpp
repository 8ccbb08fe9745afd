/*
 * Checks the lifecycle of container files on a real disk: where they are created, what they hold,
 * and which run folders a clean-up may delete. Each test works in its own TempProgDir, so the
 * tempdb folder starts out empty and other runs are not touched. A run folder has a lock file
 * beside it, named after the folder with ".lock" added, and the second test forges such pairs to
 * play other programs.
 */
#include "containers.h"
#include "progdir.h"
#include "resultset.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <gtest/gtest.h>

TEST(Containers, OneFilePerConnectionInTheRunsOwnFolder)
{
    TempProgDir dir;
    const QString a = containers::create(QStringLiteral("conn_zavweft"), QStringLiteral("FILEDSN=x;DATABASE=A;"));
    const QString b = containers::create(QStringLiteral("conn_crtdbf"), QStringLiteral("FILEDSN=x;DATABASE=B;"));
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    EXPECT_NE(a, b);
    const QString folder = containers::runFolder();
    EXPECT_EQ(QFileInfo(a).absolutePath(), folder);
    EXPECT_EQ(QFileInfo(b).absolutePath(), folder);
    // The run folder lies directly under tempdb of the program folder, not deeper.
    EXPECT_EQ(QFileInfo(folder).absolutePath(), QFileInfo(dir.file(QStringLiteral("tempdb"))).absoluteFilePath());
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral(".lock")));

    // Opens the second file as a table to show that it holds its own connection's name, not the
    // first one's.
    ResultSet* r = local::useTable(b, QStringLiteral("cont"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->rowCount(), 1);
    EXPECT_EQ(r->text(QStringLiteral("connname")), QStringLiteral("conn_crtdbf"));
    // Closes the table before the folder with its file is deleted.
    unUSE(QStringLiteral("cont"));

    EXPECT_TRUE(containers::remove(a));
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_TRUE(QFile::exists(b));
    containers::removeRunFolder();
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral(".lock")));
}

// Sets up four folders: this run's own, one with a held lock, one whose lock names an ended
// process, and one without a lock. Only the first two may survive removeStale().
TEST(Containers, CleanUpRemovesOnlyOwnAndEndedRuns)
{
    TempProgDir dir;
    const QString own = containers::create(QStringLiteral("conn_zavweft"), QStringLiteral("x"));
    ASSERT_FALSE(own.isEmpty());
    QDir tempdb(dir.file(QStringLiteral("tempdb")));

    // A running program's folder: its lock is held (here by this process, as a live one).
    ASSERT_TRUE(tempdb.mkdir(QStringLiteral("runlive")));
    // Opening for writing creates the empty file; the temporary object closes it at the end of the
    // statement.
    QFile(tempdb.filePath(QStringLiteral("runlive/C1.dbc"))).open(QIODevice::WriteOnly);
    QLockFile live(tempdb.filePath(QStringLiteral("runlive.lock")));
    // Zero turns off expiry by age, so this lock does not become stale just because time passes.
    live.setStaleLockTime(0);
    ASSERT_TRUE(live.tryLock(0));

    // An ended program's folder: its lock names a process that no longer runs.
    ASSERT_TRUE(tempdb.mkdir(QStringLiteral("runended")));
    QFile(tempdb.filePath(QStringLiteral("runended/C2.dbc"))).open(QIODevice::WriteOnly);
    {
        QLockFile l(tempdb.filePath(QStringLiteral("runended.lock")));
        ASSERT_TRUE(l.tryLock(0));
        QFile f(tempdb.filePath(QStringLiteral("runended.lock")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Takes a genuine lock file as the pattern, so that the forged one differs only in its
        // process id.
        QByteArray content = f.readAll();
        f.close();
        // Unlocking deletes the lock file; the write below creates it again with no process
        // holding it.
        l.unlock();
        QProcess done;
        // A command that ends at once supplies a process id that was real. The id is read after
        // the start and before the wait for the end, since a finished QProcess no longer reports
        // it.
        done.start(QStringLiteral("true"), {});
        ASSERT_TRUE(done.waitForStarted());
        const qint64 deadPid = done.processId();
        ASSERT_TRUE(done.waitForFinished());
        // The id is the file's first line; the rest, from the first line break on, is kept. "4242"
        // followed by the program and host lines becomes, say, "4317" followed by the same lines.
        content = QByteArray::number(deadPid) + content.mid(content.indexOf('\n'));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // A folder without any lock (left by a crash before locking was possible).
    ASSERT_TRUE(tempdb.mkdir(QStringLiteral("runnolock")));

    containers::removeStale();
    EXPECT_TRUE(QFile::exists(own));
    EXPECT_TRUE(QFile::exists(tempdb.filePath(QStringLiteral("runlive/C1.dbc"))));
    EXPECT_FALSE(QFileInfo::exists(tempdb.filePath(QStringLiteral("runended"))));
    EXPECT_FALSE(QFile::exists(tempdb.filePath(QStringLiteral("runended.lock"))));
    EXPECT_FALSE(QFileInfo::exists(tempdb.filePath(QStringLiteral("runnolock"))));
    containers::removeRunFolder();
}
