#include "connection.h"
#include "context.h"
#include "firstrun.h"
#include "handlers.h"
#include "screens.h"
#include "progdir.h"
#include "resultset.h"
#include "sqltext.h"
#include "sysdb.h"
#include "testdb.h"
#include <QFile>

// A first run on a new installation: its own system database and program folder.
TEST(FirstRun, PreparesOneCompanyYearOnceWithEverythingItNeeds)
{
    TempProgDir dir;
    msg::Responder responder;
    msg::setResponder(&responder);
    const QString keepSys = ctx().sysdbname;
    ctx().sysdbname = zavtest::uniqueDbName(QStringLiteral("firstrun_sys"));
    const QString cityDb = zavtest::uniqueDbName(QStringLiteral("firstrun_city"));
    setCityDatabaseName(cityDb);

    const FirstRun first = prepareFirstRun(false);
    ASSERT_TRUE(first.ok) << qPrintable(first.error);
    const int h = zavtest::openConnection();
    Connection* c = Connection::get(h);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT GROUP_CONCAT(code) FROM `%1`.company").arg(ctx().sysdbname)).toString(),
              QStringLiteral("COMP00001"));
    EXPECT_TRUE(first.dbname.startsWith(QStringLiteral("COMP00001")));
    const QString db = sqlq(first.dbname.toLower());
    // Every catalogue table, the stored functions and the seeded settings.
    EXPECT_GT(c->scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=%1").arg(db)).toInt(), 100);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA=%1 AND ROUTINE_NAME='c8toc'").arg(db)).toInt(), 1);
    const int settings = c->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.psetup").arg(first.dbname)).toInt();
    EXPECT_GT(settings, 250);
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("CSETUP.DBF"))));
    // The post-office directory the city entry searches, empty.
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=%1 AND TABLE_NAME='citydata'")
                            .arg(sqlq(cityDb.toLower())))
                  .toInt(),
              1);

    // A second run finds what is there and adds nothing.
    const FirstRun again = prepareFirstRun(false);
    ASSERT_TRUE(again.ok) << qPrintable(again.error);
    EXPECT_EQ(again.dbname, first.dbname);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.company").arg(ctx().sysdbname)).toInt(), 1);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.psetup").arg(first.dbname)).toInt(), settings);

    // A company whose database has gone gets it built again.
    ASSERT_GT(c->exec(QStringLiteral("DROP DATABASE `%1`").arg(first.dbname)), 0);
    const FirstRun rebuilt = prepareFirstRun(false);
    ASSERT_TRUE(rebuilt.ok) << qPrintable(rebuilt.error);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.psetup").arg(first.dbname)).toInt(), settings);

    (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`; DROP DATABASE IF EXISTS `%2`; DROP DATABASE IF EXISTS `%3`")
                      .arg(first.dbname, ctx().sysdbname, cityDb));
    setCityDatabaseName({});
    Connection::close(h);
    ctx().sysdbname = keepSys;
    msg::setResponder(nullptr);
}

// The screens the main program's own menu entries open are all registered at start-up.
TEST(ZavappScreens, SetupAndUtilityEntriesOpenTheirScreens)
{
    clearScreens();
    registerZavappHandlers();
    for (const char* module : {"forms\\util\\tableverify", "forms\\setup", "forms\\pwmsetup", "forms\\pwmaddedit",
                               "forms\\remoteadd", "forms\\userprg", "forms\\util\\softpara"})
        EXPECT_TRUE(hasScreen(QString::fromLatin1(module))) << module;
}
