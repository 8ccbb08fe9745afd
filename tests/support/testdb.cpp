#include "testdb.h"
#include "catalogue.h"
#include "resultset.h"
#include "sqltext.h"
#include "tablebuild.h"
#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>

namespace zavtest {

QString dsnPath()
{
    QString env = qEnvironmentVariable("ZAV_DSN");
    if (!env.isEmpty()) return env;
    QString beside = ctx().progFile(QStringLiteral("data.dsn"));
    if (QFile::exists(beside)) return beside;
    return QStringLiteral(ZAV_BIN_DIR "/../../.zav/data.dsn");
}

int openConnection(const QString& database)
{
    int h = Connection::openDsn(readDsn(dsnPath()), database);
    EXPECT_GT(h, 0) << "no server: " << qPrintable(Connection::lastOpenError()) << " (scripts/server start)";
    return h;
}

QString uniqueDbName(const QString& suite)
{
    return QStringLiteral("zt_%1_%2_%3")
        .arg(suite.toLower().left(24))
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->bounded(100000));
}

bool buildFromCatalogue()
{
    msg::Responder quiet;
    msg::Responder* keep = msg::responder();
    msg::setResponder(&quiet);
    bool ok = true;
    for (const QString& t : Catalogue::instance().tables())
        ok = createTable(t) >= 0 && createIndex(t) >= 0 && ok;
    msg::setResponder(keep);
    return ok;
}

} // namespace zavtest

void DbTest::SetUpTestSuite()
{
    const QString name = zavtest::uniqueDbName(QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_suite()->name()));
    int admin = zavtest::openConnection();
    ASSERT_GT(admin, 0);
    ASSERT_GT(Connection::get(admin)->exec(QStringLiteral("CREATE DATABASE %1").arg(name)), 0);
    Connection::close(admin);
    ctx().compdatabase = name;
    ctx().compcn = zavtest::openConnection(name);
    ASSERT_GT(ctx().compcn, 0);
    ASSERT_TRUE(zavtest::buildFromCatalogue());
}

void DbTest::TearDownTestSuite()
{
    if (Connection* c = Connection::get(ctx().compcn)) {
        (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(ctx().compdatabase));
        Connection::close(ctx().compcn);
    }
    ctx().compcn = -1;
    local::closeAll();
}

void DbTest::SetUp()
{
    // A suite whose database could not be made fails every test instead of skipping it.
    ASSERT_GT(ctx().compcn, 0) << "no company-year database for this suite";
    msg::setResponder(&responder);
}

void DbTest::TearDown()
{
    msg::setResponder(nullptr);
}

void DbTest::ok(const QString& sql)
{
    ASSERT_NE(db(), nullptr);
    ASSERT_GT(db()->exec(sql), 0) << qPrintable(sql) << ": " << qPrintable(db()->lastError());
}
