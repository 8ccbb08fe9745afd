// The remote-host screen on the private server: refusals, a grant and its revoke.
#include "clist.h"
#include "installcfg.h"
#include "remoteadd.h"
#include "resultset.h"
#include "testdb.h"
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

// Fixture that points the screen at an account of its own: the name is read from a services file
// written here, and both name and host are built from the process id, so two runs going on at once
// on one machine never touch each other's grants.
class RemoteAdd : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        const qint64 pid = QCoreApplication::applicationPid();
        account = QStringLiteral("zavrmt%1").arg(pid);
        // The low 24 bits of the process id fill the last three octets, each masked to 0..255 so
        // that the result is a valid address for any id. For example 70000 gives 70000 >> 16 = 1,
        // 273 & 255 = 17 and 70000 & 255 = 112, so the host is 10.1.17.112.
        host = QStringLiteral("10.%1.%2.%3").arg((pid >> 16) & 255).arg((pid >> 8) & 255).arg(pid & 255);
        useAccount(account);
    }
    void TearDown() override
    {
        (void)db()->exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(account, host));
        // The variable goes before the reload; the other way round the reload would still find
        // this test's file and keep its account.
        qunsetenv("ZAV_SERVICES_FILE");
        installcfg::reload();
        DbTest::TearDown();
    }
    // Can be called again inside a test to switch accounts, as the whole file is rewritten. A
    // screen has to be made after the call to be sure of seeing the new name.
    void useAccount(const QString& name)
    {
        const QString path = dir.filePath(QStringLiteral("services.ini"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("[database]\nremote_account=%1\n").arg(name).toUtf8());
        // Closing flushes what QFile still buffers, so the reload below reads the complete file.
        f.close();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        qputenv("ZAV_SERVICES_FILE", path.toLocal8Bit());
        installcfg::reload();
    }
    // Gives the grants one to a line, or an empty string when the server refuses the query, as it
    // does for an account that does not exist.
    QString grants()
    {
        // The server names the one column of SHOW GRANTS after the account, so the value is
        // fetched below by the first column's name and not by a fixed one.
        if (db()->query(QStringLiteral("SHOW GRANTS FOR '%1'@'%2'").arg(account, host), QStringLiteral("g")) < 0)
            return QString();
        QStringList out;
        ResultSet* r = rs(QStringLiteral("g"));
        for (int i = 1; i <= r->rowCount(); ++i) out << r->valueAt(i, r->columns()[0].name).toString();
        return out.join(u'\n');
    }
    // Counts by user name whatever the host, so an account made under a different host than the
    // one typed is noticed too.
    int accounts()
    {
        return db()->scalar(QStringLiteral("SELECT COUNT(*) FROM mysql.user WHERE user = '%1'").arg(account)).toInt();
    }
    // Runs no query: it reads the rows the screen last left in rmtusers, and so shows whether the
    // screen refreshed its list. Without that result set the answer is an empty list.
    QStringList listed()
    {
        QStringList out;
        ResultSet* r = rs(QStringLiteral("rmtusers"));
        for (int i = 1; r && i <= r->rowCount(); ++i) out << r->valueAt(i, QStringLiteral("host")).toString().trimmed();
        return out;
    }
    QTemporaryDir dir;
    QString account, host;
};

TEST_F(RemoteAdd, RefusesBadHostsAndSendsNothing)
{
    remoteadd screen;
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("CLIENT/REMOTE PRIVILEGES "));
    // 15 is the length of the longest dotted address, 255.255.255.255.
    EXPECT_EQ(screen.hostBox()->maxLength(), 15);
    // The expected message also fixes the order of the checks: 10.0.0.% is no valid address
    // either, but must be refused for its wildcard. Both % and _ are wildcards in a MySQL host,
    // and all of 127.x.x.x is loopback, not just 127.0.0.1.
    struct Case {
        const char* host;
        const char* message;
    } cases[] = {
        {"", "Blank Not Allowed"},
        {"   ", "Blank Not Allowed"},
        {"%", "Wildcard hosts are not allowed: %"},
        {"10.0.0.%", "Wildcard hosts are not allowed: 10.0.0.%"},
        {"10.0.0._", "Wildcard hosts are not allowed: 10.0.0._"},
        {"127.0.0.1", "The loopback address 127.0.0.1 can not be changed"},
        {"127.1.2.3", "The loopback address 127.1.2.3 can not be changed"},
        {"300.1.1.1", "Not a valid IP Address: 300.1.1.1"},
        {"10.1.1", "Not a valid IP Address: 10.1.1"},
        {"1.2.3.4'--", "Not a valid IP Address: 1.2.3.4'--"},
        {"localhost", "Not a valid IP Address: localhost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        for (bool revoke : {false, true}) {
            responder.clear();
            screen.hostBox()->setText(QString::fromLatin1(c.host));
            EXPECT_FALSE(revoke ? screen.deleteHost() : screen.addHost());
            // One text means that the delete path refused the host before asking its question.
            ASSERT_EQ(responder.texts().size(), 1);
            EXPECT_EQ(responder.texts()[0], QString::fromLatin1(c.message));
            EXPECT_EQ(responder.shown()[0].title, msg::kError);
        }
    }
    // Eleven hosts tried two ways make 22 attempts, none of which may leave an account behind.
    EXPECT_EQ(accounts(), 0);
}

TEST_F(RemoteAdd, RootIsNeverTheRemoteAccount)
{
    useAccount(QStringLiteral("root"));
    remoteadd screen;
    screen.hostBox()->setText(host);
    EXPECT_FALSE(screen.addHost());
    EXPECT_TRUE(responder.sawText(QStringLiteral("root account")));
    // The count names root itself, because accounts() looks for the fixture's account, which
    // useAccount() does not change.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM mysql.user WHERE user = 'root' AND host = '%1'").arg(host)).toInt(), 0);
}

TEST_F(RemoteAdd, GrantOnTheSystemsDatabasesThenRevoke)
{
    remoteadd screen;
    EXPECT_FALSE(listed().contains(host));
    screen.hostBox()->setText(QStringLiteral(" ") + host);
    ASSERT_TRUE(screen.addHost()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(responder.texts().last(), QStringLiteral("PRIVILEGES ADDED"));
    EXPECT_EQ(responder.shown().last().title, QStringLiteral("ZAV:Informatioin"));
    EXPECT_TRUE(listed().contains(host));
    QString g = grants();
    EXPECT_TRUE(g.contains(QStringLiteral("GRANT ALL PRIVILEGES ON `comp%`.*"))) << g.toStdString();
    // In a grant an unescaped _ matches any one character, so the name must reach the server with
    // its underscores escaped, or the grant would cover other databases too.
    EXPECT_TRUE(g.contains(QStringLiteral("ON `zavweftra\\_1\\_1`.*"))) << g.toStdString();
    EXPECT_TRUE(g.contains(QStringLiteral("ON `citydatabase`.*"))) << g.toStdString();
    EXPECT_FALSE(g.contains(QStringLiteral("ALL PRIVILEGES ON *.*"))) << g.toStdString();
    EXPECT_FALSE(g.contains(QStringLiteral("WITH GRANT OPTION"))) << g.toStdString();

    // Adding again grants again and keeps the one account.
    responder.clear();
    ASSERT_TRUE(screen.addHost());
    EXPECT_EQ(accounts(), 1);

    responder.clear();
    responder.push(msg::Answer::No);
    EXPECT_FALSE(screen.deleteHost());
    // The question is the sole text, so a No ends the delete without a result message.
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("User on Host :") + host});
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:error"));
    EXPECT_TRUE(grants().contains(QStringLiteral("`comp%`")));

    responder.clear();
    responder.push(msg::Answer::Yes);
    ASSERT_TRUE(screen.deleteHost()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(responder.texts().last(), QStringLiteral("PRIVILEGES REMOVED FROM ") + host);
    g = grants();
    EXPECT_FALSE(g.contains(QStringLiteral("`comp%`"))) << g.toStdString();
    // USAGE stands for no privileges. The line also proves that the account still exists, since
    // grants() would be empty for a dropped one.
    EXPECT_TRUE(g.contains(QStringLiteral("GRANT USAGE ON *.*"))) << g.toStdString();
    // The account stays, so its host stays listed; filling the list puts its row in the box.
    EXPECT_EQ(listed(), QStringList{host});
    screen.hostBox()->clear();
    screen.loadList();
    EXPECT_EQ(screen.hostBox()->text(), host);

    // A host that was never granted is said so.
    responder.clear();
    screen.hostBox()->setText(QStringLiteral("10.255.255.254"));
    responder.push(msg::Answer::Yes);
    EXPECT_FALSE(screen.deleteHost());
    EXPECT_TRUE(responder.sawText(QStringLiteral("No access was granted to 10.255.255.254")));
}
