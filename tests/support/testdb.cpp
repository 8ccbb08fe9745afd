#include "testdb.h"
#include "catalogue.h"
#include "connection.h"
#include "resultset.h"
#include "sqltext.h"
#include "tablebuild.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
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

bool spreadYearIds(Connection* c, const QString& sysdb)
{
    const qint64 start = qint64(QRandomGenerator::global()->bounded(1000, 900000)) * 1000;
    return c && c->exec(QStringLiteral("ALTER TABLE `%1`.years AUTO_INCREMENT=%2").arg(sysdb, QString::number(start))) > 0;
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

// The empty company-year is built from the catalogue once per server and catalogue, into a
// template database; the pool's databases are copies of it.
QString templateName()
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString& f : {ctx().progFile(ctx().smdata), ctx().progFile(ctx().smidx)}) {
        QFile file(f);
        if (file.open(QIODevice::ReadOnly)) h.addData(file.readAll());
    }
    return QStringLiteral("zt_tpl_") + QString::fromLatin1(h.result().toHex().left(16));
}

namespace {

int tableCount(Connection* c, const QString& db)
{
    return c->scalar(QStringLiteral("SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_SCHEMA='%1'").arg(es(db))).toInt();
}

// The ready company-years of this template: zt_pool_<template's key>_<n>, each used by one suite at
// a time and brought back to the template when the next one takes it, so no suite waits for
// 192 tables to be made and dropped.
QString poolPrefix(const QString& tpl) { return QStringLiteral("zt_pool_") + tpl.mid(QStringLiteral("zt_tpl_").size()) + u'_'; }

// Pool databases of other templates, none in use, are dropped with their template.
void dropOtherPools(Connection* admin, const QString& tpl)
{
    const QString sql = QStringLiteral("SELECT SCHEMA_NAME FROM INFORMATION_SCHEMA.SCHEMATA WHERE SCHEMA_NAME LIKE 'zt\\_pool\\_%' "
                                       "AND LEFT(SCHEMA_NAME, %1) <> '%2' AND IS_FREE_LOCK(SCHEMA_NAME) = 1")
                            .arg(QString::number(poolPrefix(tpl).size()), es(poolPrefix(tpl)));
    QStringList old;
    (void)admin->forEachRow(sql, [&old](const RawRow& r) { old << r.text(0); });
    for (const QString& db : old)
        if (!sqlIdent(db).isEmpty()) (void)admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(sqlIdent(db)));
}

// Makes sure the template of this catalogue is complete; under a server lock, since every test
// process of a run starts at once. Templates of other catalogues are dropped, with their pools.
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
        dropOtherPools(admin, tpl);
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

// The first pool database whose lock `admin` gets; the lock lives as long as the connection, so
// a test process that dies frees its database.
QString claimPool(Connection* admin, const QString& tpl)
{
    for (int n = 1; n <= 500; ++n) {
        const QString db = poolPrefix(tpl) + QString::number(n);
        if (admin->scalar(QStringLiteral("SELECT GET_LOCK('%1', 0)").arg(es(db))).toInt() == 1) return db;
    }
    return {};
}

// A name as the server reads it, whatever a test called the thing.
QString quoted(const QString& name) { return u'`' + QString(name).replace(u'`', QStringLiteral("``")) + u'`'; }

// A table's definition without its counter: a used table shows AUTO_INCREMENT=n.
QString shape(QString create, bool* counted)
{
    static const QRegularExpression counter(QStringLiteral(" AUTO_INCREMENT=\\d+"));
    *counted = create.contains(counter);
    return create.remove(counter);
}

// The rows of the server's grant tables that give rights on `db` (its name as given, or with
// its underscores escaped as a pattern): `verb` ("SELECT Db FROM", "DELETE FROM") before each table,
// the statements joined by UNION ALL or `sep`.
QString grantsOn(const QString& db, const QString& verb, QChar sep = {})
{
    QString escaped = db;
    escaped.replace(u'_', QStringLiteral("\\_"));
    QStringList parts;
    for (const char* t : {"db", "tables_priv", "columns_priv", "procs_priv"})
        parts << QStringLiteral("%1 mysql.%2 WHERE Db IN ('%3', '%4')").arg(verb, QLatin1String(t), es(db), es(escaped));
    return parts.join(sep.isNull() ? QStringLiteral(" UNION ALL ") : QString(sep));
}

// Brings `db` back to the template: each catalogue table present with the template's definition,
// empty, its counter at the start; nothing else in it, and no rights granted on it. Only the
// tables that differ are touched.
bool resetPool(Connection* admin, const QString& tpl, const QString& db, QString* why)
{
    const QString d = sqlIdent(db), t = sqlIdent(tpl);
    if (d.isEmpty() || t.isEmpty() || admin->exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS %1").arg(d)) < 0) {
        *why = QStringLiteral("cannot create ") + db;
        return false;
    }
    QStringList tables;
    for (const QString& name : Catalogue::instance().tables()) tables << name.trimmed().toLower();
    // What the database holds beside the catalogue's tables, and the tables it has.
    QString fix;
    QSet<QString> present;
    QString charset[2];
    bool granted = false;
    const QString objects = QStringLiteral(
        "SELECT TABLE_TYPE, LOWER(TABLE_NAME) FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_SCHEMA='%1';"
        "SELECT ROUTINE_TYPE, ROUTINE_NAME FROM INFORMATION_SCHEMA.ROUTINES WHERE ROUTINE_SCHEMA='%1';"
        "SELECT 'TRIGGER', TRIGGER_NAME FROM INFORMATION_SCHEMA.TRIGGERS WHERE TRIGGER_SCHEMA='%1';"
        "SELECT 'EVENT', EVENT_NAME FROM INFORMATION_SCHEMA.EVENTS WHERE EVENT_SCHEMA='%1';"
        "SELECT SCHEMA_NAME = '%2', CONCAT('CHARACTER SET ', DEFAULT_CHARACTER_SET_NAME, ' COLLATE ', DEFAULT_COLLATION_NAME) "
        "FROM INFORMATION_SCHEMA.SCHEMATA WHERE SCHEMA_NAME IN ('%1', '%2');"
        "SELECT COUNT(*) FROM (%3) g").arg(es(db), es(tpl), grantsOn(db, QStringLiteral("SELECT Db FROM")));
    const int read = admin->forEachRow(objects, [&](const RawRow& r) {
        const QString kind = r.text(0), name = r.text(1);
        if (r.result == 0) {
            if (kind == QLatin1String("BASE TABLE") && tables.contains(name)) present.insert(name);
            else fix += QStringLiteral("DROP %1 %2.%3;").arg(kind == QLatin1String("VIEW") ? QStringLiteral("VIEW")
                                                             : kind == QLatin1String("SEQUENCE") ? QStringLiteral("SEQUENCE") : QStringLiteral("TABLE"),
                                                             d, quoted(name));
        } else if (r.result < 4) {
            fix += QStringLiteral("DROP %1 %2.%3;").arg(kind, d, quoted(name));
        } else if (r.result == 4) {
            charset[r.integer(0) ? 1 : 0] = name;
        } else {
            granted = r.integer(0) > 0;
        }
    });
    if (read < 0) {
        *why = QStringLiteral("cannot read ") + db + QStringLiteral(": ") + admin->lastError();
        return false;
    }
    if (charset[0] != charset[1]) fix += QStringLiteral("ALTER DATABASE %1 %2;").arg(d, charset[1]);
    // Rights a suite granted on the database or its tables go with it, so the next suite's
    // rights tests see only what they grant themselves.
    if (granted) fix += grantsOn(db, QStringLiteral("DELETE FROM"), u';') + QStringLiteral(";FLUSH PRIVILEGES;");
    // The tables it has, beside the template's, and which of them hold rows.
    QString shapes, filled;
    for (const QString& name : tables) {
        if (!present.contains(name)) continue;
        shapes += QStringLiteral("SHOW CREATE TABLE %1.%3;SHOW CREATE TABLE %2.%3;").arg(t, d, sqlIdent(name));
        filled += QStringLiteral("%1SELECT '%2' FROM DUAL WHERE EXISTS (SELECT 1 FROM %3.%4)")
                      .arg(filled.isEmpty() ? QString() : QStringLiteral(" UNION ALL "), name, d, sqlIdent(name));
    }
    QHash<QString, QString> templateShape;
    QSet<QString> rebuild, dirty;
    const int compared = shapes.isEmpty() ? 1 : admin->forEachRow(shapes + filled, [&](const RawRow& r) {
        const QString name = r.text(0).toLower();
        if (r.count == 1) {
            dirty.insert(name);
            return;
        }
        bool counted = false;
        const QString s = shape(r.text(1), &counted);
        if (r.result % 2 == 0) templateShape.insert(name, s);
        else if (s != templateShape.value(name)) rebuild.insert(name);
        else if (counted) dirty.insert(name);
    });
    if (compared < 0) {
        *why = QStringLiteral("cannot compare ") + db + QStringLiteral(" with the template: ") + admin->lastError();
        return false;
    }
    for (const QString& name : tables) {
        if (!present.contains(name) || rebuild.contains(name)) {
            if (present.contains(name)) fix += QStringLiteral("DROP TABLE %1.%2;").arg(d, sqlIdent(name));
            fix += QStringLiteral("CREATE TABLE %1.%3 LIKE %2.%3;").arg(d, t, sqlIdent(name));
        } else if (dirty.contains(name)) {
            fix += QStringLiteral("TRUNCATE TABLE %1.%2;").arg(d, sqlIdent(name));
        }
    }
    if (!fix.isEmpty() && admin->exec(QStringLiteral("SET SESSION foreign_key_checks=0;") + fix + QStringLiteral("SET SESSION foreign_key_checks=1")) < 0) {
        *why = QStringLiteral("cannot bring ") + db + QStringLiteral(" back to the template: ") + admin->lastError();
        return false;
    }
    return true;
}

} // namespace

bool resetToTemplate(const QString& db, QString* why)
{
    const int h = Connection::openDsn(readDsn(dsnPath()), QString());
    if (h <= 0) {
        *why = QStringLiteral("no server: ") + Connection::lastOpenError();
        return false;
    }
    Connection* a = Connection::get(h);
    const QString tpl = templateName();
    const bool done = ensureTemplate(a, tpl, why) && resetPool(a, tpl, db, why);
    Connection::close(h);
    return done;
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

namespace {
// The connection that holds the lock on the suite's pool database.
int s_poolLock = -1;
}

void DbTest::SetUpTestSuite()
{
    // Nothing may fail here: gtest reports the tests of a suite whose set-up failed as skipped,
    // which would pass a run without a server. SetUp fails each test instead.
    ctx().compcn = -1;
    auto why = [](const QString& what) { std::fprintf(stderr, "test database: %s\n", qPrintable(what)); };
    s_poolLock = Connection::openDsn(readDsn(zavtest::dsnPath()), QString());
    if (s_poolLock <= 0) return why(QStringLiteral("no server (scripts/server start): ") + Connection::lastOpenError());
    Connection* a = Connection::get(s_poolLock);
    // A table some other connection left locked refuses the suite rather than holding it.
    (void)a->exec(QStringLiteral("SET SESSION lock_wait_timeout=60"));
    const QString tpl = zavtest::templateName();
    QString failed;
    if (!zavtest::ensureTemplate(a, tpl, &failed)) return why(failed);
    const QString name = zavtest::claimPool(a, tpl);
    if (name.isEmpty()) return why(QStringLiteral("no free company-year in the pool"));
    if (!zavtest::resetPool(a, tpl, name, &failed)) return why(failed);
    ctx().compdatabase = name;
    ctx().compcn = Connection::openDsn(readDsn(zavtest::dsnPath()), name);
    if (ctx().compcn <= 0) return why(QStringLiteral("cannot open ") + name);
}

void DbTest::TearDownTestSuite()
{
    // The database stays for the next suite, which brings it back to the template; closing the
    // connection that holds its lock frees it.
    if (ctx().compcn > 0) Connection::close(ctx().compcn);
    ctx().compcn = -1;
    if (s_poolLock > 0) Connection::close(s_poolLock);
    s_poolLock = -1;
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
