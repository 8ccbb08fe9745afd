#include "testdb.h"
#include "catalogue.h"
#include "resultset.h"
#include "sqltext.h"
#include "tablebuild.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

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

struct PrivateConfig::Dir {
    QTemporaryDir dir;
};

PrivateConfig::PrivateConfig() : m_keep(qgetenv("ZAV_PASSWORD_FILE")), m_dir(new Dir)
{
    const QString pw = installationPassword();
    const QString file = m_dir->dir.filePath(QStringLiteral("dbpassword"));
    QFile f(file);
    if (f.open(QIODevice::WriteOnly)) f.write(pw.toUtf8());
    f.close();
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    qputenv("ZAV_PASSWORD_FILE", file.toLocal8Bit());
}

PrivateConfig::~PrivateConfig()
{
    if (m_keep.isEmpty()) qunsetenv("ZAV_PASSWORD_FILE");
    else qputenv("ZAV_PASSWORD_FILE", m_keep);
    delete m_dir;
}

QString PrivateConfig::path() const { return m_dir->dir.path(); }

SystemDatabase::SystemDatabase(const QString& name) : m_keepName(ctx().sysdbname), m_keepConn(ctx().softcon)
{
    ctx().sysdbname = name;
    ctx().softcon = openConnection(name);
}

SystemDatabase::~SystemDatabase()
{
    Connection::close(ctx().softcon);
    ctx().softcon = m_keepConn;
    ctx().sysdbname = m_keepName;
}

ReportFolder::ReportFolder() : m_keep(ctx().progdir)
{
    m_ready = QFile::copy(QStringLiteral(ZAV_BIN_DIR "/xmlstyle.ddd"), m_dir.filePath(QStringLiteral("xmlstyle.ddd")));
    ctx().progdir = m_dir.path();
}

ReportFolder::~ReportFolder() { ctx().progdir = m_keep; }

QStringList ReportFolder::written() const { return QDir(m_dir.filePath(QStringLiteral("excel"))).entryList(QDir::Files); }

void ReportFolder::clear() { QDir(m_dir.filePath(QStringLiteral("excel"))).removeRecursively(); }

ReadOnlyFolder::ReadOnlyFolder(const QString& path) : m_path(path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (::geteuid() == 0) m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
    QFile probe(QDir(path).filePath(QStringLiteral("probe.tmp")));
    m_ok = !probe.open(QIODevice::WriteOnly);
    if (!m_ok) probe.remove();
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (m_immutable) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace zavtest

void DbTest::SetUpTestSuite()
{
    // Nothing may fail here: gtest reports the tests of a suite whose set-up failed as skipped,
    // which would pass a run without a server. SetUp fails each test instead.
    ctx().compcn = -1;
    const QString name = zavtest::uniqueDbName(QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_suite()->name()));
    auto why = [](const QString& what) { std::fprintf(stderr, "test database: %s\n", qPrintable(what)); };
    int admin = Connection::openDsn(readDsn(zavtest::dsnPath()), QString());
    if (admin <= 0) return why(QStringLiteral("no server (scripts/server start): ") + Connection::lastOpenError());
    bool made = Connection::get(admin)->exec(QStringLiteral("CREATE DATABASE %1").arg(name)) > 0;
    Connection::close(admin);
    if (!made) return why(QStringLiteral("cannot create ") + name);
    ctx().compdatabase = name;
    ctx().compcn = Connection::openDsn(readDsn(zavtest::dsnPath()), name);
    if (ctx().compcn <= 0) return why(QStringLiteral("cannot open ") + name);
    if (!zavtest::buildFromCatalogue()) {
        why(QStringLiteral("the catalogue's tables could not be built"));
        Connection::close(ctx().compcn);
        ctx().compcn = -1;
    }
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
