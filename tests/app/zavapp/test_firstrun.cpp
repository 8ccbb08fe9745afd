#include "companies.h"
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

    // The demo company is ready to post: schedules, GST from 01/07/2017 and applied, GST
    // categories of each rate for both sides with their accounts, an agent, a transport, the
    // books of every kind the menus open, two parties and a quality.
    auto one = [&](const char* sql) {
        return c->scalar(QString::fromLatin1(sql).replace(QStringLiteral("DB."), QStringLiteral("`%1`.").arg(first.dbname)));
    };
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.msch").toInt(), 9);
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.msch WHERE schtype IN (1, 2, 3)").toInt(), 3);
    EXPECT_EQ(one("SELECT dvalue FROM DB.psetup WHERE UPPER(TRIM(mvar)) = 'GSTDATE'").toString().trimmed(), QStringLiteral("20170701"));
    EXPECT_EQ(one("SELECT CAST(lvalue AS SIGNED) FROM DB.psetup WHERE UPPER(TRIM(mvar)) = 'GSTAPPLY'").toInt(), 1);
    // Each GST setting is described as itself.
    EXPECT_EQ(one("SELECT TRIM(`desc`) FROM DB.psetup WHERE UPPER(TRIM(mvar)) = 'GSTAPPLY'").toString(),
              QStringLiteral("GST WORKED OUT AND POSTED BY THE SOFTWARE FROM THE GST EFFETIVE DATE"));
    EXPECT_EQ(one("SELECT GROUP_CONCAT(CONCAT(TRIM(pursal), ROUND(strate)) ORDER BY pursal, strate) FROM DB.mstcat WHERE TRIM(ftype) = 'C'")
                  .toString(),
              QStringLiteral("P5,P12,P18,S5,S12,S18"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.mstcat t JOIN DB.mas s ON s.id = t.id_massgst JOIN DB.mas g ON g.id = t.id_mascgst "
                  "JOIN DB.mas i ON i.id = t.id_masigst WHERE s.atype = 91 AND g.atype = 92 AND i.atype = 93 "
                  "AND (t.id_mass > 0 OR t.id_masp > 0)")
                  .toInt(),
              6);
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.magt WHERE TRIM(name) = 'DIRECT'").toInt(), 1);
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.mtpt WHERE TRIM(name) = 'SELF'").toInt(), 1);
    for (const char* kind : {"SLI", "PUR", "PGD", "CSE", "PZR", "SDR", "TDS", "CBK", "BBK", "J01"})
        EXPECT_GE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.mbook WHERE TRIM(book) = %2").arg(first.dbname, sqlq(QLatin1String(kind)))).toInt(), 1)
            << kind;
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.mbook b JOIN DB.mas a ON a.id = b.id_mas WHERE TRIM(b.type) IN ('C', 'B')").toInt(), 2);
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.mas m JOIN DB.msch s ON s.id = m.id_msch WHERE s.schtype IN (1, 2) AND m.id_magt > 0 AND m.id_mtpt > 0")
                  .toInt(),
              2);
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.mprd p JOIN DB.mstcat t ON t.id = p.id_mstcat").toInt(), 1);
    // The purchase book's lines are consumables: one with a purchase tax category.
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.mcprd p JOIN DB.mstcat t ON t.id = p.id_mstcat AND t.pursal = 'P'").toInt(), 1);
    const int masters = one("SELECT (SELECT COUNT(*) FROM DB.mas) + (SELECT COUNT(*) FROM DB.mbook) + (SELECT COUNT(*) FROM DB.mstcat)").toInt();

    // A second run finds what is there and adds nothing.
    const FirstRun again = prepareFirstRun(false);
    ASSERT_TRUE(again.ok) << qPrintable(again.error);
    EXPECT_EQ(again.dbname, first.dbname);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.company").arg(ctx().sysdbname)).toInt(), 1);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.psetup").arg(first.dbname)).toInt(), settings);
    EXPECT_EQ(one("SELECT (SELECT COUNT(*) FROM DB.mas) + (SELECT COUNT(*) FROM DB.mbook) + (SELECT COUNT(*) FROM DB.mstcat)").toInt(), masters);

    // A company made by the company screens' own procedure gets none of the demo masters.
    CompanyInput other;
    other.name = other.scrname = QStringLiteral("OTHER TEXTILES");
    other.bkpnm = QStringLiteral("OTHER");
    const int sys = zavtest::openConnection();
    ASSERT_GT(Connection::get(sys)->exec(QStringLiteral("USE `%1`").arg(ctx().sysdbname)), 0);
    const CompanyAdd added = addCompany(sys, other, 1);
    Connection::close(sys);
    ASSERT_TRUE(added.ok) << qPrintable(added.error);
    const QString otherDb = added.dbname;
    ASSERT_FALSE(otherDb.isEmpty());
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.msch").arg(otherDb)).toInt(), 0);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.mstcat").arg(otherDb)).toInt(), 0);
    (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(otherDb));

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
