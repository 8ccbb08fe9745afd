// The data backup and restore screens of the main program: supervisors only; a backup of the
// signed-in company-year into the chosen folder; a restore that asks before it overwrites.
#include "backup.h"
#include "companies.h"
#include "formscreens.h"
#include "restore.h"
#include "screens.h"
#include "sysdb.h"
#include "testdb.h"
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class BackupScreens : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_keepSys = ctx().sysdbname;
        ctx().sysdbname = zavtest::uniqueDbName(QStringLiteral("bfsys"));
        const int admin = zavtest::openConnection();
        ASSERT_TRUE(ensureSystemDatabase(admin));
        Connection::close(admin);
        ctx().softcon = zavtest::openConnection(ctx().sysdbname);
        ctx().compname = QStringLiteral("SHAH FABRICS");
        ctx().utypesup = 1;
        registerFormsScreens();
    }
    void TearDown() override
    {
        if (Connection* s = Connection::get(ctx().softcon))
            (void)s->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(sqlIdent(ctx().sysdbname)));
        Connection::close(ctx().softcon);
        ctx().softcon = -1;
        ctx().sysdbname = m_keepSys;
        ctx().utypesup = 0;
        DbTest::TearDown();
    }
    QString m_keepSys;
    zavtest::PrivateConfig m_config;
    QTemporaryDir m_root;
};

TEST_F(BackupScreens, OnlyASupervisorMayOpenThem)
{
    for (const char* module : {"forms\\backup", "forms\\restore"}) {
        SCOPED_TRACE(module);
        responder.clear();
        ctx().utypesup = 0;
        EXPECT_FALSE(runScreen(QString::fromLatin1(module)));
        EXPECT_EQ(responder.texts(), QStringList{kSupervisorOnly});
    }
}

TEST_F(BackupScreens, SupervisorBacksUpIntoTheChosenFolderAndRestoresOnlyWhenAllowed)
{
    ok(QStringLiteral("INSERT INTO zlgr (AMT, UID, CHQNAR) VALUES (12.50, 1, 'FIRST'), (-12.50, 1, 'SECOND')"));
    backup screen;
    ASSERT_EQ(screen.list()->rowCount(), 2);
    EXPECT_EQ(screen.list()->item(1, 2)->text(), ctx().compdatabase);
    // The folder comes from the folder box.
    responder.reply(m_root.path());
    screen.folderBox()->choose();
    EXPECT_EQ(screen.folderBox()->folder(), m_root.path());
    QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("cmdBackup")), Qt::LeftButton);
    const QStringList made = QDir(m_root.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(made.size(), 1) << qPrintable(responder.texts().join(u'\n'));
    const QString folder = QDir(m_root.path()).filePath(made.first());
    QStringList files{dbbackup::kManifest, ctx().compdatabase + QStringLiteral(".zip"), ctx().sysdbname + QStringLiteral(".zip")};
    files.sort();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), files);

    // The restore lists only the databases of this company-year and the system database.
    ok(QStringLiteral("DELETE FROM zlgr WHERE CHQNAR = 'SECOND'"));
    restore back({ctx().compdatabase});
    responder.reply(folder);
    back.chooseFolder();
    ASSERT_EQ(back.list()->rowCount(), 1);
    back.list()->setTicked(0, true);
    // The overwrite question's default is No: nothing changes.
    responder.clear();
    EXPECT_EQ(back.restoreTicked(), 0);
    EXPECT_EQ(responder.texts(), QStringList{overwriteQuestion(ctx().compdatabase)});
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM zlgr")).toInt(), 1);
    responder.push(msg::Answer::Yes);
    EXPECT_EQ(back.restoreTicked(), 1) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM zlgr")).toInt(), 2);
}

// The restore opens on "...", the first box that takes input (the folder box only shows the
// choice); Enter there opens the folder chooser.
TEST_F(BackupScreens, RestoreOpensOnTheFolderChooser)
{
    restore screen({ctx().compdatabase});
    screen.show();
    QApplication::setActiveWindow(&screen);
    QApplication::processEvents();
    auto* pick = screen.findChild<QPushButton*>(QStringLiteral("cmdFolder"));
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), pick);
    responder.reply(QString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().kind, QStringLiteral("file"));
    EXPECT_EQ(responder.shown().last().title, QStringLiteral("Backup to Restore"));
    screen.hide();
}
