#include "testdb.h"
#include "catalogue.h"
#include "resultset.h"
#include "sqltext.h"
#include "tablebuild.h"
#include <QCoreApplication>
#include <QCryptographicHash>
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

namespace {

// The empty company-year is built from the catalogue once per server and catalogue, into a
// template database; each suite copies its tables, which costs a small part of building them.
QString templateName()
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString& f : {ctx().progFile(ctx().smdata), ctx().progFile(ctx().smidx)}) {
        QFile file(f);
        if (file.open(QIODevice::ReadOnly)) h.addData(file.readAll());
    }
    return QStringLiteral("zt_tpl_") + QString::fromLatin1(h.result().toHex().left(16));
}

int tableCount(Connection* c, const QString& db)
{
    return c->scalar(QStringLiteral("SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_SCHEMA='%1'").arg(es(db))).toInt();
}

// Makes sure the template of this catalogue is complete; under a server lock, since every test
// process of a run starts at once. Templates of other catalogues are dropped.
bool ensureTemplate(Connection* admin, const QString& tpl, QString* why)
{
    const int want = Catalogue::instance().tables().size();
    if (admin->scalar(QStringLiteral("SELECT GET_LOCK('zav_test_template', 900)")).toInt() != 1) {
        *why = QStringLiteral("the template lock was not granted");
        return false;
    }
    bool ok = tableCount(admin, tpl) == want;
    if (!ok) {
        if (admin->query(QStringLiteral("SELECT SCHEMA_NAME AS n FROM INFORMATION_SCHEMA.SCHEMATA WHERE SCHEMA_NAME LIKE 'zt\\_tpl\\_%'"),
                         QStringLiteral("zt_templates")) >= 0) {
            if (ResultSet* r = local::find(QStringLiteral("zt_templates")))
                for (r->go(1); !r->eof(); r->skip())
                    (void)admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(r->text(QStringLiteral("n"))));
            unUSE(QStringLiteral("zt_templates"));
        }
        const QString keepDb = ctx().compdatabase;
        const int keepCn = ctx().compcn;
        ok = admin->exec(QStringLiteral("CREATE DATABASE %1").arg(tpl)) > 0;
        if (ok) {
            ctx().compdatabase = tpl;
            ctx().compcn = Connection::openDsn(readDsn(zavtest::dsnPath()), tpl);
            ok = ctx().compcn > 0 && zavtest::buildFromCatalogue() && tableCount(admin, tpl) == want;
            if (ctx().compcn > 0) Connection::close(ctx().compcn);
        }
        ctx().compdatabase = keepDb;
        ctx().compcn = keepCn;
        if (!ok) {
            (void)admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(tpl));
            *why = QStringLiteral("the template database could not be built");
        }
    }
    (void)admin->scalar(QStringLiteral("SELECT RELEASE_LOCK('zav_test_template')"));
    return ok;
}

// Copies every table of the template into `db`, in one server round trip.
bool copyTemplate(Connection* admin, const QString& tpl, const QString& db)
{
    QString sql;
    for (const QString& t : Catalogue::instance().tables())
        sql += QStringLiteral("CREATE TABLE %1.%2 LIKE %3.%2;").arg(db, sqlIdent(t.trimmed()), tpl);
    return admin->exec(sql) > 0 && tableCount(admin, db) == Catalogue::instance().tables().size();
}

} // namespace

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

namespace {

void rateKey(const char* kind)
{
    Connection* c = Connection::get(ctx().compcn);
    const QString sql = QStringLiteral("ALTER TABLE tmarka DROP INDEX tmarka_key, ADD %1 tmarka_key (id_mas, id_mprd, id_mmarka, id_mcharg)")
                            .arg(QLatin1String(kind));
    if (!c || c->exec(sql) < 0) ADD_FAILURE() << "the last rates' key: " << (c ? c->lastError().toStdString() : std::string("no connection"));
}

} // namespace

LegacyRateRows::LegacyRateRows() { rateKey("INDEX"); }

LegacyRateRows::~LegacyRateRows()
{
    if (Connection* c = Connection::get(ctx().compcn); !c || c->exec(QStringLiteral("DELETE FROM tmarka")) < 0) ADD_FAILURE() << "the last rates kept";
    rateKey("UNIQUE INDEX");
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
    Connection* a = Connection::get(admin);
    const QString tpl = zavtest::templateName();
    QString failed;
    if (!zavtest::ensureTemplate(a, tpl, &failed)) {
        Connection::close(admin);
        return why(failed);
    }
    bool made = a->exec(QStringLiteral("CREATE DATABASE %1").arg(name)) > 0;
    bool copied = made && zavtest::copyTemplate(a, tpl, name);
    Connection::close(admin);
    if (!made) return why(QStringLiteral("cannot create ") + name);
    ctx().compdatabase = name;
    ctx().compcn = Connection::openDsn(readDsn(zavtest::dsnPath()), name);
    if (ctx().compcn <= 0) return why(QStringLiteral("cannot open ") + name);
    if (!copied) {
        why(QStringLiteral("the catalogue's tables could not be copied from ") + tpl);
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
