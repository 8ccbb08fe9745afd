/*
 * Dumps databases into zip files in a time-stamped folder with a manifest of row counts and
 * checksums, and restores them from there. The dump and load work is done by the mariadb client
 * programs, which get their sign-in from a temporary options file, while the locks, renames and
 * routines go through a server connection. Long work runs on a worker thread under runWithProgress
 * and shares a Job for progress and cancelling. A restore loads into a new database, compares it
 * with the manifest and then swaps the tables by rename, so the target is untouched until the
 * comparison has passed.
 */
#include "dbbackup.h"
#include "companies.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "resultset.h"
#include "sqltext.h"
#include "version.h"
#include "webutil.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cstdio>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <mutex>
#include <thread>
#include <zip.h>

namespace dbbackup {

namespace {

// The closing comment that the dump program writes last. Finding it near the end of the text is
// the proof of a whole dump, both while one is written and while one is loaded.
const QByteArray kDumpEnd = QByteArrayLiteral("-- Dump completed");
// The result-set name shared by the catalogue readers below. They copy their rows out and release
// the name with unUSE before another query takes it.
const QString kSums = QStringLiteral("bkpsums");

QString settingsFile()
{
    return QFileInfo(passwordFilePath()).absolutePath() + QStringLiteral("/backup.ini");
}

// The names are tried in order of preference, so the mariadb name wins over the mysql one when
// both are installed. An empty result means that none was found, which the callers report before
// they start anything.
QString clientProgram(const QStringList& names)
{
    for (const QString& n : names) {
        const QString p = QStandardPaths::findExecutable(n);
        if (!p.isEmpty()) return p;
    }
    return QString();
}

// An option-file value in double quotes, so that #, ; and blanks in a password stay whole.
QByteArray optionValue(const QString& v)
{
    QByteArray b = v.toUtf8();
    // Backslashes are doubled before the quotes are escaped: in the other order the backslash put
    // before a quote would be doubled too, and the quote would end the value. So a"b is written as
    // "a\"b".
    b.replace('\\', "\\\\");
    b.replace('"', "\\\"");
    return '"' + b + '"';
}

// The client programs' account, server and password in a defaults file of mode 600 that lives
// only while the program runs.
bool writeClientDefaults(QTemporaryFile& f, QString* error, const ClientAccount& account = {})
{
    // `f` belongs to the caller and must outlive the client program, since the file goes when the
    // object does. An `account` without a user means the user of the data source file with the
    // installation's password.
    const DsnParams dsn = readDsn(ctx().progFile(QStringLiteral("data.dsn")));
    QString host = dsn.server.trimmed();
    // The client reads localhost as a request for the local socket; the numeric address goes with
    // the TCP protocol set below and also switches compression off further down.
    if (host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
        host.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0)
        host = QStringLiteral("127.0.0.1");
    f.setFileTemplate(QDir::tempPath() + QStringLiteral("/zavclient-XXXXXX.cnf"));
    if (!f.open()) {
        *error = QStringLiteral("The client settings file could not be written in %1").arg(QDir::tempPath());
        return false;
    }
    // The mode is narrowed while the file is still empty, before the password is written into it.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QByteArray text = "[client]\n";
    const bool own = account.user.isEmpty();
    text += "user=" + optionValue(own ? dsn.uid : account.user) + '\n';
    text += "password=" + optionValue(own ? installationPassword() : account.password) + '\n';
    text += "host=" + optionValue(host) + '\n';
    text += "port=" + QByteArray::number(dsn.port) + '\n';
    text += "protocol=tcp\n";
    text += "default-character-set=utf8mb4\n";
    if (dsn.compress && !host.startsWith(QLatin1String("127."))) text += "compress\n";
    // The flush matters: the client is another process and would not see text still held in this
    // one's buffer.
    if (f.write(text) != text.size() || !f.flush()) {
        *error = QStringLiteral("The client settings file could not be written");
        return false;
    }
    return true;
}

QString lastLines(const QByteArray& err)
{
    QStringList lines = QString::fromUtf8(err).split(u'\n', Qt::SkipEmptyParts);
    while (lines.size() > 3) lines.removeFirst();
    return lines.join(u' ').trimmed();
}

// Why a client program ended without doing its work.
QString processFailure(QProcess& p, const QString& what)
{
    const QString err = lastLines(p.readAllStandardError());
    if (p.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("%1 was stopped before it ended%2").arg(what, err.isEmpty() ? QString() : QStringLiteral(": ") + err);
    return QStringLiteral("%1 ended with status %2%3")
        .arg(what, QString::number(p.exitCode()), err.isEmpty() ? QString() : QStringLiteral(": ") + err);
}

// The dump as it comes from mariadb-dump: a reader thread owns the process and queues its
// output, and libzip's source callback takes it from the queue, so that the server's dump and
// the compression run side by side.
struct DumpSource {
    Job* job = nullptr;
    int tables = 0;
    // Guards `queue`, `queued`, `finished`, `consumerGone` and `why` while both threads run; `cv`
    // is signalled when one of them has news for the other.
    std::mutex m;
    std::condition_variable cv;
    std::deque<QByteArray> queue;
    qsizetype queued = 0;
    bool finished = false;          // the reader is done; `why` says why when it failed
    bool consumerGone = false;      // libzip gave up: the reader stops the process
    QString why;
    QByteArray pending;
    zip_error_t err;

    // The reader thread: runs mariadb-dump with `args` and queues its output.
    void produce(const QString& program, const QStringList& args)
    {
        QString failure;
        // The process object is made, polled and destroyed in this one thread, and its output is
        // fetched by polling because no event loop runs here.
        QProcess proc;
        proc.setProcessChannelMode(QProcess::SeparateChannels);
        proc.start(program, args);
        if (!proc.waitForStarted(10000)) {
            failure = QStringLiteral("mariadb-dump could not be started");
        } else {
            job->pid = proc.processId();
            // The last 256 bytes received, carried from chunk to chunk so that the closing marker
            // is found even when it is split between two of them.
            QByteArray tail;
            int tablesSeen = 0;
            for (;;) {
                bool gone;
                {
                    std::lock_guard<std::mutex> lock(m);
                    gone = consumerGone;
                }
                // Both the user's cancel and a failed zip end the dump here. The loop comes round
                // about once a second at the latest, since neither wait below lasts longer.
                if (job->cancel || gone) {
                    proc.kill();
                    proc.waitForFinished(5000);
                    failure = QStringLiteral("Cancelled");
                    break;
                }
                // The end of the process is looked at just when no output is left to read, so text
                // written shortly before the exit is still queued.
                if (proc.bytesAvailable() == 0) {
                    if (proc.state() == QProcess::NotRunning) {
                        proc.waitForFinished(0);
                        // An exit code of 0 is not enough: the closing marker must be there as
                        // well, or the dump counts as cut off.
                        if (proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0)
                            failure = processFailure(proc, QStringLiteral("mariadb-dump"));
                        else if (!tail.contains(kDumpEnd))
                            failure = QStringLiteral("mariadb-dump stopped before the end of the dump");
                        break;
                    }
                    proc.waitForReadyRead(100);
                }
                const QByteArray chunk = proc.readAllStandardOutput();
                if (chunk.isEmpty()) continue;
                job->bytes += chunk.size();
                tablesSeen += int(chunk.count("\n-- Dumping data for table "));
                // With 40 tables, 10 headings seen give 25 per cent. The value stops at 99 because
                // the archive is not finished yet; dumpToZip sets 100.
                if (tables > 0) job->percent = qMin(99, tablesSeen * 100 / tables);
                tail = (tail + chunk).right(256);
                std::unique_lock<std::mutex> lock(m);
                // A bounded queue: the dump waits for the compression rather than filling memory.
                cv.wait_for(lock, std::chrono::seconds(1), [this] { return queued < (16 << 20) || consumerGone || job->cancel; });
                queue.push_back(chunk);
                queued += chunk.size();
                cv.notify_all();
            }
        }
        job->pid = 0;
        // `finished` and `why` are set under one lock, so read() cannot see the end without the
        // reason for it.
        std::lock_guard<std::mutex> lock(m);
        finished = true;
        why = failure;
        cv.notify_all();
    }

    // Called by libzip while zip_close runs. It waits for a chunk and hands it out in pieces of at
    // most `len` bytes: of a chunk of 70000 bytes with a `len` of 8192, 61808 stay in `pending`
    // for the next calls. Queued data is given out before a failure is reported.
    zip_int64_t read(char* data, zip_uint64_t len)
    {
        if (pending.isEmpty()) {
            std::unique_lock<std::mutex> lock(m);
            // No time limit is needed: produce() sets `finished` on each way out, a program that
            // did not start included.
            cv.wait(lock, [this] { return !queue.empty() || finished; });
            if (!queue.empty()) {
                pending = queue.front();
                queue.pop_front();
                queued -= pending.size();
                cv.notify_all();
            } else if (!why.isEmpty()) {
                // An error rather than an end of data makes zip_close fail, so that a cut-off dump
                // does not become an archive that looks complete.
                zip_error_set(&err, ZIP_ER_READ, 0);
                return -1;
            } else {
                return 0;
            }
        }
        const qsizetype n = qMin<qsizetype>(pending.size(), qsizetype(qMin<zip_uint64_t>(len, 1 << 30)));
        memcpy(data, pending.constData(), size_t(n));
        pending.remove(0, n);
        return n;
    }
};

// Routes libzip's commands to the DumpSource in `userdata`. The object lives on the stack of
// dumpToZip, so opening, closing and freeing have nothing to do.
zip_int64_t dumpSourceCallback(void* userdata, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    auto* s = static_cast<DumpSource*>(userdata);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_READ:
        return s->read(static_cast<char*>(data), len);
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        // Just a time is given and no size, because the length of the dump is unknown until it
        // ends.
        zip_stat_init(st);
        st->mtime = std::time(nullptr);
        st->valid |= ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&s->err, data, len);
    case ZIP_SOURCE_SUPPORTS:
        // No seek commands are listed, so libzip treats the source as a stream that is read once
        // from front to back, which is what a live process can offer.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&s->err, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

QString zipError(zip_t* z)
{
    return QString::fromUtf8(zip_strerror(z));
}

QString dumpEntryName(const QString& database) { return database + QStringLiteral(".sql"); }

// A connection to the server with no database chosen; -1 when it cannot be opened.
int openServer(QString* error)
{
    const int h = Connection::open(connectionText(QString()));
    if (h < 0) *error = QStringLiteral("Could not Establish Connection with Data Server");
    return h;
}

// Owns one server connection for the length of a scope. Test it before use: after a failed opening
// the handle is negative, and the reason is in the `error` given to the constructor.
struct ServerConnection {
    int h = -1;
    explicit ServerConnection(QString* error) : h(openServer(error)) {}
    ~ServerConnection()
    {
        if (h > 0) Connection::close(h);
    }
    Connection* operator->() const { return Connection::get(h); }
    explicit operator bool() const { return h > 0; }
};

bool existsOn(Connection* c, const QString& database)
{
    return c->scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = %1").arg(sqlq(database)))
               .toInt() > 0;
}

bool baseTables(Connection* c, const QString& database, QStringList* names, QString* error)
{
    names->clear();
    // Views are left out: the counts, checksums, locks and renames built from this list work on
    // base tables.
    const QString sql = QStringLiteral(
        "SELECT table_name AS t FROM information_schema.tables WHERE table_schema = %1 "
        "AND table_type = 'BASE TABLE' ORDER BY table_name").arg(sqlq(database));
    if (c->query(sql, kSums) < 0) {
        *error = c->lastError();
        return false;
    }
    ResultSet* r = rs(kSums);
    for (int i = 1; i <= r->rowCount(); ++i) *names << r->valueAt(i, QStringLiteral("t")).toString();
    unUSE(kSums);
    return true;
}

QString tableList(const QString& database, const QStringList& tables, const QString& suffix = {})
{
    QStringList parts;
    for (const QString& t : tables) parts << sqlIdent(database) + u'.' + sqlIdent(t) + suffix;
    return parts.join(QStringLiteral(", "));
}

// A database name of this process's own: prefix, process id, time and a random number.
QString randomName(const QString& prefix)
{
    return QStringLiteral("%1%2_%3_%4")
        .arg(prefix, QString::number(QCoreApplication::applicationPid()),
             QDateTime::currentDateTime().toString(QStringLiteral("yyMMddHHmmss")),
             QString::number(QRandomGenerator::global()->bounded(1000, 10000)));
}

// A statement's DEFINER=`user`@`host` as the account that runs it (DEFINER=CURRENT_USER): the
// load's account may not name another, and the restore's routines belong to the installation's
// account, not to the load's account that is dropped after it.
QByteArray ownDefiner(const QByteArray& statement)
{
    // The user and the host as either quoting writes them (`name`, "name" in the ANSI modes).
    static const QString part = QStringLiteral("(?:`(?:[^`]|``)*`|\"(?:[^\"]|\"\")*\"|'(?:[^']|'')*')");
    static const QRegularExpression definer(QStringLiteral("DEFINER\\s*=\\s*") + part + u'@' + part);
    const QString text = QString::fromUtf8(statement);
    // Just the first match is replaced: CREATE DEFINER=`abc`@`%` FUNCTION becomes CREATE
    // DEFINER=CURRENT_USER FUNCTION. A statement without one comes back byte for byte, not passed
    // through the UTF-8 conversion.
    const QRegularExpressionMatch m = definer.match(text);
    if (!m.hasMatch()) return statement;
    return (text.left(m.capturedStart()) + QStringLiteral("DEFINER=CURRENT_USER") + text.mid(m.capturedEnd())).toUtf8();
}

struct Routine {
    QString name, kind, schema;
    QString mode, body;     // read only by routineDefinitions
};

// The stored functions and procedures of `schema`, by name.
bool routinesOf(Connection* c, const QString& schema, QList<Routine>* out, QString* error)
{
    out->clear();
    const QString list = QStringLiteral(
        "SELECT routine_name AS n, routine_type AS k FROM information_schema.routines "
        "WHERE routine_schema = %1 ORDER BY routine_name, routine_type").arg(sqlq(schema));
    if (c->query(list, kSums) < 0) {
        *error = c->lastError();
        return false;
    }
    ResultSet* r = rs(kSums);
    for (int i = 1; i <= r->rowCount(); ++i)
        out->append({r->valueAt(i, QStringLiteral("n")).toString(), r->valueAt(i, QStringLiteral("k")).toString().toUpper(), schema, {}, {}});
    unUSE(kSums);
    return true;
}

// Reads the sql_mode and the creating statement of `rt`; a routine that cannot be named or
// read is a failure, never left out.
bool readDefinition(Connection* c, Routine& rt, QString* error)
{
    const bool function = rt.kind == QLatin1String("FUNCTION");
    const bool known = function || rt.kind == QLatin1String("PROCEDURE");
    const QString show = QStringLiteral("SHOW CREATE %1 %2.%3").arg(rt.kind, sqlIdent(rt.schema), sqlIdent(rt.name));
    // The kind and the name are part of the statement's text, so both are checked before the query
    // is sent; the order of the tests sees to that.
    if (!known || !isSafeIdentifier(rt.name) || c->query(show, kSums) < 0) {
        *error = QStringLiteral("The stored routine %1 could not be read%2")
                     .arg(rt.name, c->lastError().isEmpty() ? QString() : QStringLiteral(": ") + c->lastError());
        return false;
    }
    ResultSet* s = rs(kSums);
    rt.mode = s->valueAt(1, QStringLiteral("sql_mode")).toString();
    rt.body = s->valueAt(1, function ? QStringLiteral("Create Function") : QStringLiteral("Create Procedure")).toString();
    unUSE(kSums);
    // The server gives no text for a routine whose definition the account may not see. That counts
    // as a failure, because the caller may be about to drop the routine for which this is the
    // copy.
    if (rt.body.isEmpty()) {
        *error = QStringLiteral("The stored routine %1 could not be read").arg(rt.name);
        return false;
    }
    return true;
}

// Every routine of `schema` with its definition.
bool routineDefinitions(Connection* c, const QString& schema, QList<Routine>* out, QString* error)
{
    if (!routinesOf(c, schema, out, error)) return false;
    for (Routine& rt : *out)
        if (!readDefinition(c, rt, error)) return false;
    return true;
}

// Drops every routine of `schema` and makes `routines` there (read from another schema, or
// kept from this one); the session's sql_mode comes back afterwards.
bool replaceRoutines(Connection* c, const QString& schema, QList<Routine> routines, bool read, QString* error)
{
    // With `read` false, `routines` holds kept copies complete with mode and body, since the
    // originals are dropped here before the new ones are made. With `read` true the definitions
    // are fetched from the schema named in each entry, which must still exist and be another one
    // than `schema`.
    QList<Routine> present;
    if (!routinesOf(c, schema, &present, error)) return false;
    for (const Routine& rt : present) {
        if (!isSafeIdentifier(rt.name) || c->exec(QStringLiteral("DROP %1 IF EXISTS %2.%3").arg(rt.kind, sqlIdent(schema), sqlIdent(rt.name))) < 0) {
            *error = QStringLiteral("The stored routine %1 could not be dropped: %2").arg(rt.name, c->lastError());
            return false;
        }
    }
    const QString mode = c->scalar(QStringLiteral("SELECT @@SESSION.sql_mode")).toString();
    // A routine's creating statement carries no database name, so the session's default database
    // decides where it is made.
    if (c->exec(QStringLiteral("USE %1").arg(sqlIdent(schema))) < 0) {
        *error = c->lastError();
        return false;
    }
    for (Routine& rt : routines) {
        if (read && !readDefinition(c, rt, error)) return false;
        // The server stores the session's sql_mode with a routine when it is made, so the mode of
        // the original is set before each creation.
        if (c->exec(QStringLiteral("SET SESSION sql_mode = %1").arg(sqlq(rt.mode))) < 0
            || c->exec(QString::fromUtf8(ownDefiner(rt.body.toUtf8()))) < 0) {
            *error = QStringLiteral("The stored routine %1 could not be made: %2").arg(rt.name, c->lastError());
            return false;
        }
    }
    (void)c->exec(QStringLiteral("SET SESSION sql_mode = %1").arg(sqlq(mode)));
    return true;
}

} // namespace

// ---------------------------------------------------------------- manifest

const DatabaseEntry* Manifest::find(const QString& database) const
{
    for (const DatabaseEntry& d : databases)
        if (d.database.compare(database, Qt::CaseInsensitive) == 0) return &d;
    return nullptr;
}

bool writeManifest(const QString& folder, const Manifest& m, QString* error)
{
    QJsonArray dbs;
    for (const DatabaseEntry& d : m.databases) {
        QJsonArray tables;
        for (const TableSum& t : d.tables)
            tables.append(QJsonObject{{QStringLiteral("table"), t.table}, {QStringLiteral("rows"), double(t.rows)},
                                      {QStringLiteral("checksum"), t.checksum}});
        dbs.append(QJsonObject{{QStringLiteral("database"), d.database}, {QStringLiteral("company"), d.company},
                               {QStringLiteral("years"), d.years}, {QStringLiteral("file"), d.file},
                               {QStringLiteral("system"), d.system}, {QStringLiteral("tables"), tables}});
    }
    const QJsonObject root{{QStringLiteral("program"), QStringLiteral("zav")},
                           {QStringLiteral("programVersion"), m.programVersion},
                           {QStringLiteral("serverVersion"), m.serverVersion},
                           {QStringLiteral("created"), m.created},
                           {QStringLiteral("databases"), dbs}};
    // QSaveFile writes to a temporary file and renames it on commit, so an earlier manifest stays
    // whole when a write fails. backupDatabases relies on this, as it rewrites the manifest after
    // each database.
    QSaveFile f(QDir(folder).filePath(kManifest));
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(root).toJson()) < 0 || !f.commit()) {
        *error = QStringLiteral("The manifest could not be written in %1").arg(folder);
        return false;
    }
    return true;
}

bool readManifest(const QString& folder, Manifest* m, QString* error)
{
    QFile f(QDir(folder).filePath(kManifest));
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1 holds no backup (no %2)").arg(folder, kManifest);
        return false;
    }
    QJsonParseError perr;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &perr);
    const QJsonObject root = doc.object();
    // The `program` mark tells this manifest from other JSON files; a file without it is refused
    // before `m` is touched.
    if (perr.error != QJsonParseError::NoError || root.value(QStringLiteral("program")).toString() != QLatin1String("zav")) {
        *error = QStringLiteral("The manifest of %1 cannot be read").arg(folder);
        return false;
    }
    *m = Manifest{};
    m->programVersion = root.value(QStringLiteral("programVersion")).toString();
    m->serverVersion = root.value(QStringLiteral("serverVersion")).toString();
    m->created = root.value(QStringLiteral("created")).toString();
    for (const QJsonValue& v : root.value(QStringLiteral("databases")).toArray()) {
        const QJsonObject o = v.toObject();
        DatabaseEntry d;
        d.database = o.value(QStringLiteral("database")).toString();
        d.company = o.value(QStringLiteral("company")).toString();
        d.years = o.value(QStringLiteral("years")).toString();
        d.file = o.value(QStringLiteral("file")).toString();
        d.system = o.value(QStringLiteral("system")).toBool();
        // A missing row count becomes -1, which no real count equals, so the comparison after a
        // restore reports that table.
        for (const QJsonValue& t : o.value(QStringLiteral("tables")).toArray()) {
            const QJsonObject to = t.toObject();
            d.tables.append({to.value(QStringLiteral("table")).toString(), qint64(to.value(QStringLiteral("rows")).toDouble(-1)),
                             to.value(QStringLiteral("checksum")).toString()});
        }
        // Names that could reach a statement or leave the folder are refused here.
        if (!isSafeIdentifier(d.database) || d.file.contains(u'/') || d.file.contains(u'\\') || d.file.startsWith(u'.')) {
            *error = QStringLiteral("The manifest of %1 names a database or file that is not acceptable").arg(folder);
            return false;
        }
        for (const TableSum& t : d.tables)
            if (!isSafeIdentifier(t.table)) {
                *error = QStringLiteral("The manifest of %1 names a table that is not acceptable").arg(folder);
                return false;
            }
        // Entries accepted before a refusal stay in `m`, so its content counts just when the
        // result is true.
        m->databases.append(d);
    }
    return true;
}

// ---------------------------------------------------------------- folders

QString backupRoot()
{
    const QString saved = QSettings(settingsFile(), QSettings::IniFormat).value(QStringLiteral("backup/folder")).toString();
    return saved.isEmpty() ? ctx().progFile(QStringLiteral("backup")) : saved;
}

bool setBackupRoot(const QString& folder)
{
    QSettings s(settingsFile(), QSettings::IniFormat);
    s.setValue(QStringLiteral("backup/folder"), QDir::cleanPath(folder));
    s.sync();
    return s.status() == QSettings::NoError;
}

QString makeBackupFolder(const QString& root, QString* error)
{
    if (!QDir().mkpath(root)) {
        *error = QStringLiteral("The backup folder %1 cannot be made").arg(root);
        return QString();
    }
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QDir dir(root);
    QString name = stamp;
    // A second backup within the same second gets the stamp with -2, the next with -3. mkdir fails
    // if the name has been taken in the meantime, so two backups do not share a folder.
    for (int n = 2; dir.exists(name); ++n) name = stamp + u'-' + QString::number(n);
    if (!dir.mkdir(name)) {
        *error = QStringLiteral("The backup folder %1 cannot be made").arg(dir.filePath(name));
        return QString();
    }
    return dir.filePath(name);
}

QString zipFileName(const QString& shortName, const QString& database)
{
    // Blanks and apostrophes go as well. Without a short name the file is called after the
    // database alone: `abc` gives abc.zip.
    QString s = rmSpChr(shortName).remove(u' ').remove(u'\'');
    return (s.isEmpty() ? QString() : s + u'_') + database + QStringLiteral(".zip");
}

// ---------------------------------------------------------------- tables

namespace {

// Runs statements through the mariadb client (they come on its standard input) and gives the
// rows of their results, tab-separated fields, in order. Cancelling the job stops the client.
bool clientRows(const QString& sql, QList<QByteArrayList>* rows, Job* job, QString* error)
{
    const QString program = clientProgram({QStringLiteral("mariadb"), QStringLiteral("mysql")});
    if (program.isEmpty()) {
        *error = QStringLiteral("The mariadb client is not installed");
        return false;
    }
    QTemporaryFile defaults;
    if (!writeClientDefaults(defaults, error)) return false;
    QProcess p;
    p.start(program, {QStringLiteral("--defaults-file=") + defaults.fileName(), QStringLiteral("--batch"),
                      QStringLiteral("--skip-column-names")});
    if (!p.waitForStarted(10000)) {
        *error = QStringLiteral("The mariadb client could not be started");
        return false;
    }
    p.write(sql.toUtf8());
    p.closeWriteChannel();
    QByteArray out;
    // The wait is cut into steps of 200 ms so that a cancel is noticed while the client works;
    // `job` may be null, and then there is no cancelling.
    while (!p.waitForFinished(200)) {
        out += p.readAllStandardOutput();
        if (job && job->cancel) {
            p.kill();
            p.waitForFinished(5000);
            *error = QStringLiteral("Cancelled");
            return false;
        }
        // waitForFinished is false for a process that has already ended too; without this test the
        // loop would not stop.
        if (p.state() == QProcess::NotRunning) break;
    }
    out += p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = processFailure(p, QStringLiteral("The mariadb client"));
        return false;
    }
    rows->clear();
    // In batch mode the client writes tabs and line ends inside a value as escapes, so splitting
    // at the raw characters yields the real rows and fields.
    for (const QByteArray& line : out.split('\n'))
        if (!line.isEmpty()) rows->append(line.split('\t'));
    return true;
}

} // namespace

// Counts and checksums in a client process of its own, so it can run on another thread while the
// caller's connection holds the table locks, and `job` can stop it.
bool tableSums(const QString& database, const QStringList& tables, TableSums* sums, Job* job, QString* error)
{
    sums->clear();
    if (!isSafeIdentifier(database)) {
        *error = QStringLiteral("The database name %1 is not acceptable").arg(database);
        return false;
    }
    for (const QString& t : tables)
        if (!isSafeIdentifier(t)) {
            *error = QStringLiteral("The table name %1 of %2 is not acceptable").arg(t, database);
            return false;
        }
    // Without tables the joined statement would be empty and invalid; no tables is a valid answer
    // with no sums.
    if (tables.isEmpty()) return true;
    QStringList counts;
    for (const QString& t : tables)
        counts << QStringLiteral("SELECT %1, COUNT(*) FROM %2.%3").arg(sqlq(t), sqlIdent(database), sqlIdent(t));
    // The counts first, then one checksum row per table, in the order asked.
    const QString sql = counts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(";\nCHECKSUM TABLE ") +
                        tableList(database, tables) + QStringLiteral(";\n");
    QList<QByteArrayList> rows;
    if (!clientRows(sql, &rows, job, error)) return false;
    // For 3 tables 6 rows are expected: 0 to 2 are counts, 3 to 5 checksums. Another number would
    // shift the halves against each other, so it is refused.
    if (rows.size() != 2 * tables.size()) {
        *error = QStringLiteral("The tables of %1 could not be counted").arg(database);
        return false;
    }
    QHash<QString, qint64> counted;
    QHash<QString, QString> checks;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QByteArrayList& r = rows[i];
        if (r.size() < 2) continue;
        const QString name = QString::fromUtf8(r[0]);
        // CHECKSUM TABLE names its rows database.table, so the part up to the dot is cut off
        // there. Keys are in lower case because the server may give the names back in another case
        // than asked.
        if (i < tables.size()) counted.insert(name.toLower(), r[1].toLongLong());
        else checks.insert(name.mid(name.indexOf(u'.') + 1).toLower(), QString::fromUtf8(r[1]));
    }
    for (const QString& t : tables) sums->append({t, counted.value(t.toLower(), -1), checks.value(t.toLower())});
    return true;
}

bool tableSums(int conn, const QString& database, TableSums* sums, QString* error)
{
    Connection* c = Connection::get(conn);
    QStringList tables;
    sums->clear();
    if (!c || !isSafeIdentifier(database)) {
        *error = QStringLiteral("The database name %1 is not acceptable").arg(database);
        return false;
    }
    return baseTables(c, database, &tables, error) && tableSums(database, tables, sums, nullptr, error);
}

QString firstDifference(const TableSums& expected, const TableSums& actual)
{
    QHash<QString, const TableSum*> have;
    // `have` points into `actual` and loses the tables that match, so what is left at the end is
    // in `actual` alone. Names are compared without case.
    for (const TableSum& t : actual) have.insert(t.table.toLower(), &t);
    for (const TableSum& e : expected) {
        const TableSum* a = have.value(e.table.toLower());
        if (!a) return QStringLiteral("%1 is missing").arg(e.table);
        if (a->rows != e.rows)
            return QStringLiteral("%1 has %2 rows instead of %3").arg(e.table, QString::number(a->rows), QString::number(e.rows));
        if (a->checksum != e.checksum) return QStringLiteral("%1 differs from its checksum").arg(e.table);
        have.remove(e.table.toLower());
    }
    for (const TableSum& a : actual)
        if (have.contains(a.table.toLower())) return QStringLiteral("%1 is not in the backup").arg(a.table);
    return QString();
}

// ---------------------------------------------------------------- client programs

bool dumpToZip(const QString& database, const QString& zipPath, int tableCount, Job& job, QString* error)
{
    const QString program = clientProgram({QStringLiteral("mariadb-dump"), QStringLiteral("mysqldump")});
    if (program.isEmpty()) {
        *error = QStringLiteral("mariadb-dump is not installed");
        return false;
    }
    if (!isSafeIdentifier(database)) {
        *error = QStringLiteral("The database name %1 is not acceptable").arg(database);
        return false;
    }
    QTemporaryFile defaults;
    if (!writeClientDefaults(defaults, error)) return false;
    int zerr = 0;
    zip_t* z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
    if (!z) {
        *error = QStringLiteral("%1 cannot be written").arg(zipPath);
        return false;
    }
    DumpSource src;
    src.job = &job;
    src.tables = tableCount;
    zip_error_init(&src.err);
    zip_error_t serr;
    zip_error_init(&serr);
    // The source is read when zip_close runs, not here, so `src` must stay alive until then.
    zip_source_t* zs = zip_source_function_create(dumpSourceCallback, &src, &serr);
    const QByteArray entry = dumpEntryName(database).toUtf8();
    const zip_int64_t idx = zs ? zip_file_add(z, entry.constData(), zs, ZIP_FL_ENC_UTF_8) : -1;
    if (idx < 0) {
        // zip_file_add takes over the source just when it succeeds; after a failure it still has
        // to be freed here.
        if (zs) zip_source_free(zs);
        *error = QStringLiteral("%1 cannot be written: %2").arg(zipPath, zipError(z));
        zip_discard(z);
        zip_error_fini(&serr);
        return false;
    }
    // The fastest deflate level: the dump is compressed about as fast as the server sends it.
    zip_set_file_compression(z, zip_uint64_t(idx), ZIP_CM_DEFLATE, 1);
    // The reader starts before zip_close, which runs in this thread and pulls the data through
    // dumpSourceCallback. --single-transaction reads transactional tables from one consistent
    // snapshot, and --hex-blob writes binary columns as hex digits, which no character set
    // conversion can change.
    std::thread reader([&] {
        src.produce(program, {QStringLiteral("--defaults-file=") + defaults.fileName(), QStringLiteral("--single-transaction"),
                              QStringLiteral("--routines"), QStringLiteral("--triggers"), QStringLiteral("--events"),
                              QStringLiteral("--hex-blob"), QStringLiteral("--default-character-set=utf8mb4"), database});
    });
    // libzip writes a temporary file beside zipPath and renames it only when all went well.
    const bool ok = zip_close(z) == 0;
    {
        std::lock_guard<std::mutex> lock(src.m);
        // If zip_close failed early, the reader may be waiting for room in the queue or still
        // reading; the flag and the signal let it stop the dump, so that join() returns. After a
        // good close it has already come to its end.
        src.consumerGone = true;
        src.cv.notify_all();
    }
    reader.join();
    // The reader's own reason is preferred, since a failed dump shows up in libzip as a mere read
    // error. After a failed zip_close the archive handle is still open and must be discarded.
    if (!ok) {
        *error = src.why.isEmpty() ? QStringLiteral("%1 cannot be written: %2").arg(zipPath, zipError(z)) : src.why;
        zip_discard(z);
    }
    zip_error_fini(&src.err);
    zip_error_fini(&serr);
    if (ok) job.percent = 100;
    return ok;
}

namespace {

// The one entry of a dump file, open for reading; both close with the object.
struct DumpEntry {
    zip_t* z = nullptr;
    zip_file_t* f = nullptr;
    qint64 size = 0;
    ~DumpEntry()
    {
        // The entry is closed before its archive. zip_discard drops the archive without writing,
        // and the two tests also cover an openDump that failed halfway.
        if (f) zip_fclose(f);
        if (z) zip_discard(z);
    }
};

bool openDump(const QString& zipPath, DumpEntry* d, QString* error)
{
    int zerr = 0;
    d->z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &zerr);
    if (!d->z) {
        *error = QStringLiteral("%1 cannot be read").arg(zipPath);
        return false;
    }
    if (zip_get_num_entries(d->z, 0) != 1) {
        *error = QStringLiteral("%1 is not a dump of this system").arg(zipPath);
        return false;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(d->z, 0, 0, &st) != 0) {
        *error = QStringLiteral("%1 cannot be read").arg(zipPath);
        return false;
    }
    // 0 stands for an unknown size; loadShare then shows no percentage.
    d->size = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;
    d->f = zip_fopen_index(d->z, 0, 0);
    if (!d->f) {
        *error = QStringLiteral("%1 cannot be read: %2").arg(zipPath, zipError(d->z));
        return false;
    }
    return true;
}

// The share of a dump that one client loads, taken line by line as the dump is read: the lines
// before the first table go to every client, each table's section (structure, rows, triggers)
// to the client of its share, and what follows the tables (events, routines, views) to the
// first client only, once every table is made.
class DumpShare {
public:
    // The parts come in this order: Every until the first table heading, Table for the sections
    // that follow, and Last from the first events, routines or final view heading on, which is not
    // left again.
    enum class Part { Every, Table, Last };
    DumpShare(int client, const QHash<QByteArray, int>& clientOf) : m_client(client), m_clientOf(clientOf) {}

    // The lines of `block` for this client, in `out`; a line that could mark a section is held
    // until it is whole. `entersLast` is called once, where the part after the tables begins.
    void take(QByteArrayView block, QByteArray* out, const std::function<void()>& entersLast)
    {
        for (qsizetype i = 0; i < block.size();) {
            // A line whose first character cannot start a marker or a head is passed through in
            // pieces, so long INSERT lines are not collected in memory.
            if (m_atStart && m_held.isEmpty() && !heldLine(block[i])) m_atStart = false;
            const qsizetype nl = block.indexOf('\n', i);
            const qsizetype end = nl < 0 ? block.size() : nl + 1;
            if (m_atStart) {
                m_held += block.sliced(i, end - i);
                // The block ended inside a held line, for example after `-- Table str`; the rest
                // arrives with the next block and is added to it.
                if (nl < 0) return;
                // The marker is looked at before the line is passed on, so a heading already
                // belongs to the section that it opens.
                mark(entersLast);
                if (mine()) *out += headLine(m_held);
                m_held.clear();
            } else if (mine()) {
                *out += block.sliced(i, end - i);
            }
            m_atStart = nl >= 0;
            i = end;
        }
    }
    // A last line without its newline.
    void finish(QByteArray* out, const std::function<void()>& entersLast)
    {
        if (m_held.isEmpty()) return;
        mark(entersLast);
        if (mine()) *out += headLine(m_held);
        m_held.clear();
    }

private:
    // Comments, and the heads of statements that may name a definer (CREATE ..., and the
    // versioned comments that carry CREATE and DEFINER), are read whole; row data streams.
    static bool heldLine(char first) { return first == '-' || first == '/' || first == 'C'; }
    static QByteArray headLine(const QByteArray& line)
    {
        return line.startsWith("/*!") || line.startsWith("CREATE") ? ownDefiner(line) : line;
    }
    // In the part after the tables client 0 works alone, as routines and views may refer to tables
    // of both shares.
    bool mine() const { return m_part == Part::Every || (m_part == Part::Table ? m_table == m_client : m_client == 0); }
    void mark(const std::function<void()>& entersLast)
    {
        // Once in the last part no heading leads back to a table section, so the wait for the
        // other client happens once.
        if (m_part == Part::Last) return;
        const QByteArrayView line(m_held);
        if (line.startsWith("-- Dumping events for database") || line.startsWith("-- Dumping routines for database") ||
            line.startsWith("-- Final view structure for view")) {
            m_part = Part::Last;
            if (m_client == 0 && entersLast) entersLast();
            return;
        }
        for (const char* marker : {"-- Table structure for table `", "-- Temporary table structure for view `"}) {
            const QByteArrayView head(marker);
            if (!line.startsWith(head)) continue;
            const QByteArrayView rest = line.sliced(head.size());
            m_part = Part::Table;
            // The name runs up to the closing backquote. Names without a share, such as views,
            // which the sizes do not list, go to client 0.
            m_table = m_clientOf.value(rest.first(qMax<qsizetype>(0, rest.indexOf('`'))).toByteArray(), 0);
            return;
        }
    }

    const int m_client;
    // A reference: the hash must outlive the object. Both clients read it at the same time and
    // neither changes it.
    const QHash<QByteArray, int>& m_clientOf;
    Part m_part = Part::Every;
    int m_table = 0;        // the client of the section being read
    // True at the start of a line and while a held line is being collected; false inside a line
    // that streams.
    bool m_atStart = true;
    QByteArray m_held;
};

// The client of each table for a load by `clients` clients: the tables by their rows (making a
// table costs about as much as loading 500 rows) shared out so that the clients end together.
QHash<QByteArray, int> sharesOf(const TableSums& sizes, int clients)
{
    QList<const TableSum*> order;
    for (const TableSum& t : sizes) order << &t;
    // Largest first, and each table goes to the client with the least work so far. Rows of 10000,
    // 4000, 3000 and 0 give loads of 10500 and 8500 for two clients: the first table to client 0,
    // the others to client 1.
    std::stable_sort(order.begin(), order.end(), [](const TableSum* a, const TableSum* b) { return a->rows > b->rows; });
    QVector<qint64> load(clients, 0);
    QHash<QByteArray, int> out;
    for (const TableSum* t : order) {
        const int k = int(std::min_element(load.begin(), load.end()) - load.begin());
        load[k] += qMax<qint64>(0, t->rows) + 500;
        out.insert(t->table.toUtf8(), k);
    }
    return out;
}

// One client's load: the dump read through from `zipPath`, its share written to a mariadb
// client loading `into`. The first client gives the job its progress and process id and, before
// the part after the tables, waits for `othersDone` (false from it stops the load). `stop`
// stops the load too (another client failed): its failure is then not the one told.
bool loadShare(const QString& program, const QString& defaults, const QString& zipPath, const QString& into, int client,
               const QHash<QByteArray, int>& clientOf, Job& job, const std::atomic<bool>& stop, const std::function<bool()>& othersDone,
               QString* error)
{
    DumpEntry dump;
    // Each client reads the archive through a handle of its own, because both go through the whole
    // dump and a libzip handle is not for use from two threads at once.
    if (!openDump(zipPath, &dump, error)) return false;
    const bool first = client == 0;
    QProcess proc;
    proc.setProcessChannelMode(QProcess::SeparateChannels);
    // Output of the dump's statements is thrown away, so it cannot pile up unread; standard error
    // stays apart for processFailure.
    proc.setStandardOutputFile(QProcess::nullDevice());
    // --binary-mode keeps the client from converting line ends in the dump, --sandbox refuses
    // client commands that reach the file system, and --local-infile=0 turns off the loading of
    // local files.
    proc.start(program, {QStringLiteral("--defaults-file=") + defaults, QStringLiteral("--binary-mode"), QStringLiteral("--sandbox"),
                         QStringLiteral("--local-infile=0"), QStringLiteral("--max-allowed-packet=256M"),
                         QStringLiteral("--database=") + into});
    if (!proc.waitForStarted(10000)) {
        *error = QStringLiteral("The mariadb client could not be started");
        return false;
    }
    if (first) job.pid = proc.processId();
    DumpShare share(client, clientOf);
    bool othersFailed = false;
    // Runs inside DumpShare::take, which has no result to give back, so a failure is left in
    // `othersFailed` for the loop to see.
    const auto entersLast = [&] { othersFailed = othersDone && !othersDone(); };
    QByteArray tail, out;
    char buf[1 << 16];
    qint64 read = 0;
    bool ok = true;
    for (;;) {
        if (job.cancel || stop || othersFailed) {
            *error = QStringLiteral("Cancelled");
            ok = false;
            break;
        }
        const zip_int64_t got = zip_fread(dump.f, buf, sizeof buf);
        if (got < 0) {
            *error = QStringLiteral("%1 is damaged: %2").arg(zipPath, QString::fromUtf8(zip_file_strerror(dump.f)));
            ok = false;
            break;
        }
        out.clear();
        if (got == 0) share.finish(&out, entersLast);
        else share.take(QByteArrayView(buf, qsizetype(got)), &out, entersLast);
        if (got > 0) tail = (tail + QByteArray(buf, qsizetype(got))).right(256);
        if (!out.isEmpty() && proc.write(out) != out.size()) {
            ok = false;
            break;
        }
        // At most about 1 MiB waits for the client, so the dump is not read into memory faster
        // than the server takes it. A client that has ended breaks the wait and is caught just
        // below.
        while (proc.bytesToWrite() > (1 << 20))
            if (!proc.waitForBytesWritten(1000) && proc.state() == QProcess::NotRunning) break;
        if (proc.state() == QProcess::NotRunning) {
            // No text is set here: the client ended by itself, and its own message is fetched
            // below.
            ok = false;
            break;
        }
        if (got == 0) break;
        read += got;
        if (first) {
            job.bytes = read;
            // The share of the uncompressed dump read so far: 30 MB of 40 MB are 75 per cent. It
            // stops at 99 until loadFromZip has the results of its clients.
            if (dump.size > 0) job.percent = int(qMin<qint64>(99, read * 100 / dump.size));
        }
    }
    // The last block may itself enter the last part, and the loop ends there without another look
    // at the flag.
    if (ok && othersFailed) {
        *error = QStringLiteral("Cancelled");
        ok = false;
    }
    // Checked before the input is closed: a dump without its end marker is a failure even if the
    // client accepted what it got.
    if (ok && !tail.contains(kDumpEnd)) {
        *error = QStringLiteral("The dump in %1 is not whole").arg(zipPath);
        ok = false;
    }
    if (!ok) {
        proc.kill();
        proc.waitForFinished(10000);
        // An empty text means that the client ended on its own, so its error output gives the
        // reason. This relies on `error` being empty at the call.
        if (error->isEmpty()) *error = processFailure(proc, QStringLiteral("The mariadb client"));
        if (first) job.pid = 0;
        return false;
    }
    while (proc.bytesToWrite() > 0 && proc.waitForBytesWritten(1000)) {}
    proc.closeWriteChannel();
    while (!proc.waitForFinished(200)) {
        if (job.cancel || stop) {
            proc.kill();
            proc.waitForFinished(10000);
            *error = QStringLiteral("Cancelled");
            if (first) job.pid = 0;
            return false;
        }
        if (proc.state() == QProcess::NotRunning) break;
    }
    if (first) job.pid = 0;
    if (proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0) {
        *error = processFailure(proc, QStringLiteral("The mariadb client"));
        return false;
    }
    return true;
}

} // namespace

bool loadFromZip(const QString& zipPath, const QString& into, Job& job, QString* error, const TableSums& sizes,
                 const ClientAccount& account)
{
    const QString program = clientProgram({QStringLiteral("mariadb"), QStringLiteral("mysql")});
    if (program.isEmpty()) {
        *error = QStringLiteral("The mariadb client is not installed");
        return false;
    }
    {
        DumpEntry dump;
        if (!openDump(zipPath, &dump, error)) return false;
    }
    QTemporaryFile defaults;
    if (!writeClientDefaults(defaults, error, account)) return false;
    // Two clients share the tables when their sizes are known: most of a load is the server
    // making tables one after another, which a second client overlaps with the rows of the large
    // ones. The second runs beside the first, which makes the routines and views after both.
    const int clients = sizes.isEmpty() ? 1 : 2;
    const QHash<QByteArray, int> clientOf = sharesOf(sizes, clients);
    // One flag for each client, watched by the other as `stop`: client 0 is given failed[1],
    // client 1 failed[0].
    std::atomic<bool> failed[2] = {false, false};
    QString second;
    bool secondOk = true, secondJoined = clients < 2;
    std::thread other;
    if (clients > 1)
        other = std::thread([&] {
            secondOk = loadShare(program, defaults.fileName(), zipPath, into, 1, clientOf, job, failed[0], {}, &second);
            failed[1] = !secondOk;
        });
    // Called where client 0 reaches the part after the tables and again below. `secondJoined`
    // keeps the thread from being joined twice, and starts as true when there is no second client.
    // Both calls come from the same thread, so it needs no lock.
    const auto joinSecond = [&] {
        if (!secondJoined) other.join();
        secondJoined = true;
        return secondOk;
    };
    QString first;
    const bool firstOk = loadShare(program, defaults.fileName(), zipPath, into, 0, clientOf, job, failed[1], joinSecond, &first);
    // Set before the join, so that a second client still loading sees the failure and stops; the
    // join would otherwise wait for its whole share.
    failed[0] = !firstOk;
    // Needed even after a failure, or for a dump with no part after the tables: the thread uses
    // local variables of this function.
    joinSecond();
    if (firstOk && secondOk) {
        job.percent = 100;
        return true;
    }
    // The failure told is the one that stopped the load, not the other client's stop.
    *error = job.cancel || secondOk || first != QLatin1String("Cancelled") ? first : second;
    return false;
}

bool runWithProgress(const QString& text, const std::function<bool(Job&, QString*)>& work, QString* error, bool* cancelled)
{
    Job job;
    bool ok = false;
    QString why;
    QEventLoop loop;
    // `work` runs on its own thread, so the caller's event loop stays alive; `ok` and `why` are
    // read after the join. The quit is queued, so it also takes effect when the work ends before
    // the loop has started.
    std::thread worker([&] {
        ok = work(job, &why);
        QMetaObject::invokeMethod(&loop, [&loop] { loop.exit(0); }, Qt::QueuedConnection);
    });
    const bool waited = msg::waitCancellable(loop, text, 300, [&job] { return job.percent.load(); });
    // Cancelling is a request: the join waits until the work has seen the flag and ended, since it
    // uses local variables of this function.
    if (!waited) job.cancel = true;
    worker.join();
    // The finished work's queued quit must not reach a later wait.
    QCoreApplication::removePostedEvents(&loop);
    if (cancelled) *cancelled = !waited || job.cancel;
    if (!waited) ok = false;
    if (!ok) *error = waited ? why : QStringLiteral("Cancelled");
    return ok;
}

// ---------------------------------------------------------------- backup

QList<BackupItem> allDatabases(int softcon)
{
    QList<BackupItem> items;
    // The system database comes first and is in the list even when the companies cannot be read.
    items.append({ctx().sysdbname, QString(), QString(), QString(), true});
    Connection* sys = Connection::get(softcon);
    const QString list = QStringLiteral("bkplist");
    if (!sys || sys->query(QStringLiteral(
                               "SELECT company.name AS name, company.bkpnm AS bkpnm, years.dbname AS dbname, "
                               "years.dtbegfyr AS b, years.dtendfyr AS e FROM years INNER JOIN company ON company.code = years.code "
                               "ORDER BY company.name, years.dtbegfyr, years.id"),
                           list) < 0)
        return items;
    ResultSet* r = rs(list);
    for (int i = 1; i <= r->rowCount(); ++i) {
        const QDate b = r->valueAt(i, QStringLiteral("b")).toDate();
        const QDate e = r->valueAt(i, QStringLiteral("e")).toDate();
        items.append({r->valueAt(i, QStringLiteral("dbname")).toString().trimmed(), r->valueAt(i, QStringLiteral("name")).toString().trimmed(),
                      QStringLiteral("%1 - %2").arg(b.toString(QStringLiteral("dd/MM/yyyy")), e.toString(QStringLiteral("dd/MM/yyyy"))),
                      r->valueAt(i, QStringLiteral("bkpnm")).toString().trimmed(), false});
    }
    unUSE(list);
    return items;
}

BackupOutcome backupDatabases(const QList<BackupItem>& items, const QString& root)
{
    BackupOutcome out;
    out.folder = makeBackupFolder(root, &out.error);
    if (out.folder.isEmpty()) return out;
    ServerConnection server(&out.error);
    if (!server) return out;
    Manifest m;
    m.programVersion = VersionResource::fileVersion();
    m.serverVersion = server->scalar(QStringLiteral("SELECT VERSION()")).toString();
    m.created = QDateTime::currentDateTime().toString(Qt::ISODate);
    // The databases are done one after the other and the first failure ends the run; those already
    // finished stay in `out.done` and in the manifest.
    for (const BackupItem& item : items) {
        DatabaseEntry d;
        d.database = item.database;
        d.company = item.company;
        d.years = item.years;
        d.system = item.system;
        d.file = zipFileName(item.shortName, item.database);
        const QString zipPath = QDir(out.folder).filePath(d.file);
        QString why;
        // The tables stay read-locked from their counts to the end of the dump, so that the
        // manifest describes the very rows of the dump; other desktops wait meanwhile.
        QStringList tables;
        bool ok = existsOn(server.operator->(), d.database);
        if (!ok) why = QStringLiteral("The database does not exist");
        if (ok) ok = baseTables(server.operator->(), d.database, &tables, &why);
        QStringList locks;
        for (const QString& t : tables) locks << sqlIdent(d.database) + u'.' + sqlIdent(t) + QStringLiteral(" READ");
        // The lock belongs to this connection, while the dump and the counts use client
        // connections of their own, which may read under it. After 60 seconds of waiting for a
        // lock the server gives up and the database counts as failed.
        if (ok && !tables.isEmpty() &&
            (server->exec(QStringLiteral("SET SESSION lock_wait_timeout = 60")) < 0 ||
             server->exec(QStringLiteral("LOCK TABLES ") + locks.join(QStringLiteral(", "))) < 0)) {
            why = QStringLiteral("Its tables could not be locked: %1").arg(server->lastError());
            ok = false;
        }
        bool cancelled = false;
        // The counts and checksums are read while the dump runs: the lock keeps both on the same rows.
        if (ok)
            ok = runWithProgress(QStringLiteral("Backup of %1").arg(d.database), [&](Job& job, QString* e) {
                bool summed = false;
                QString sumError;
                std::thread sums([&] { summed = tableSums(d.database, tables, &d.tables, &job, &sumError); });
                const bool dumped = dumpToZip(d.database, zipPath, int(tables.size()), job, e);
                // A failed dump makes the counts pointless; the shared flag stops their client, so
                // the join does not wait for the checksums.
                if (!dumped) job.cancel = true;
                sums.join();
                if (dumped && !summed) *e = QStringLiteral("Its tables could not be counted: %1").arg(sumError);
                return dumped && summed;
            }, &why, &cancelled);
        (void)server->exec(QStringLiteral("UNLOCK TABLES"));
        if (ok) {
            m.databases.append(d);
            // The manifest is written again after each database, so it describes the finished ones
            // if a later one fails.
            ok = writeManifest(out.folder, m, &why);
        }
        if (!ok) {
            QFile::remove(zipPath);
            out.failed = d.database;
            out.error = why;
            out.cancelled = cancelled;
            // The entry is there just when writing the manifest was the step that failed. Its dump
            // has been removed, so it is taken out again.
            if (!m.databases.isEmpty() && m.databases.last().database == d.database) {
                m.databases.removeLast();
                QString ignored;
                (void)writeManifest(out.folder, m, &ignored);
            }
            break;
        }
        out.done << d.database;
    }
    if (out.done.isEmpty()) QDir(out.folder).removeRecursively();
    return out;
}

// ---------------------------------------------------------------- restore

namespace {

// A server account that lives for one load: rights on its database alone (no global right, no
// grant option), a random password that is never shown, logged or put on a command line, and
// dropped when the object goes. It signs in from where this program does.
class LoadAccount {
public:
    LoadAccount(Connection* c, const QString& database, QString* error) : m_c(c)
    {
        // The part of USER() after the last @ is the client host as the server sees it; an account
        // for that host lets the client programs sign in from this machine.
        const QString host = c->scalar(QStringLiteral("SELECT SUBSTRING_INDEX(USER(), '@', -1)")).toString();
        if (host.isEmpty()) {
            *error = QStringLiteral("The server did not tell where this program signs in from: %1").arg(c->lastError());
            return;
        }
        static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
        QRandomGenerator* g = QRandomGenerator::system();
        QString user = QStringLiteral("zavload_");
        // sizeof counts the closing zero and bounded() excludes its upper end, so the index stays
        // within the letters and digits.
        for (int i = 0; i < 10; ++i) user += QChar::fromLatin1(alphabet[g->bounded(int(sizeof alphabet) - 1)]);
        QString password;
        for (int i = 0; i < 32; ++i) password += QChar::fromLatin1(alphabet[g->bounded(int(sizeof alphabet) - 1)]);
        const QString who = sqlq(user) + u'@' + sqlq(host);
        if (c->exec(QStringLiteral("CREATE USER %1 IDENTIFIED BY %2").arg(who, sqlq(password))) < 0) {
            *error = QStringLiteral("The account for the restore could not be made: %1").arg(c->lastError());
            return;
        }
        // Kept as soon as the account exists, so the destructor drops it even when the grant
        // fails. `m_account` is filled last, which makes the bool test mean that account and
        // rights are both there.
        m_who = who;
        // In a grant "_" and "%" of a database name match any character: here they are the name's own.
        QString exact = sqlIdent(database);
        // For example `zavrst_12` becomes `zavrst\_12`; unescaped, the grant would also cover
        // names with another character in that place.
        exact.replace(u'_', QStringLiteral("\\_")).replace(u'%', QStringLiteral("\\%"));
        if (exact.isEmpty() || c->exec(QStringLiteral("GRANT ALL PRIVILEGES ON %1.* TO %2").arg(exact, who)) < 0) {
            *error = QStringLiteral("The account for the restore could not be given its database: %1").arg(c->lastError());
            return;
        }
        m_account = {user, password};
    }
    ~LoadAccount()
    {
        if (!m_who.isEmpty()) (void)m_c->exec(QStringLiteral("DROP USER IF EXISTS %1").arg(m_who));
    }
    LoadAccount(const LoadAccount&) = delete;
    LoadAccount& operator=(const LoadAccount&) = delete;
    explicit operator bool() const { return !m_account.user.isEmpty(); }
    const ClientAccount& account() const { return m_account; }

private:
    Connection* m_c;
    QString m_who;
    ClientAccount m_account;
};

} // namespace

bool databaseExists(const QString& database)
{
    QString error;
    ServerConnection server(&error);
    return server && existsOn(server.operator->(), database);
}

bool restoreDatabase(const QString& folder, const DatabaseEntry& entry, QString* error, bool* cancelled)
{
    if (cancelled) *cancelled = false;
    const QString target = entry.database;
    const QString zipPath = QDir(folder).filePath(entry.file);
    if (!isSafeIdentifier(target)) {
        *error = QStringLiteral("The database name %1 is not acceptable").arg(target);
        return false;
    }
    if (!QFile::exists(zipPath)) {
        *error = QStringLiteral("The dump %1 is missing").arg(zipPath);
        return false;
    }
    ServerConnection server(error);
    if (!server) return false;
    const QString fresh = randomName(QStringLiteral("zavrst_"));
    const QString dropFresh = QStringLiteral("DROP DATABASE IF EXISTS %1").arg(sqlIdent(fresh));
    if (server->exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(sqlIdent(fresh))) < 0) {
        *error = QStringLiteral("A database for the restore could not be made: %1").arg(server->lastError());
        return false;
    }
    // The way out for failures that leave the target in its former state: it drops the fresh
    // database and returns false for the caller to pass on. A holding database is not its concern
    // and has to be dropped before.
    const auto abandon = [&](const QString& why) {
        (void)server->exec(dropFresh);
        *error = QStringLiteral("%1 was not restored: %2. The database is left as it was.").arg(target, why);
        return false;
    };
    QString why;
    bool wasCancelled = false;
    TableSums got;
    // The dump is loaded by an account that can reach the fresh database only: a statement of
    // it that names another database, or the server's users, is refused by the server.
    bool done = false;
    {
        // The account is dropped at the end of this block, before the tables are moved into the
        // target.
        const LoadAccount loader(server.operator->(), fresh, &why);
        if (!loader) return abandon(why);
        done = runWithProgress(QStringLiteral("Restore of %1").arg(target), [&](Job& job, QString* e) {
            // `server` is not used on the worker thread; the table names come through a client
            // program, which a cancel can stop.
            if (!loadFromZip(zipPath, fresh, job, e, entry.tables, loader.account())) return false;
            QList<QByteArrayList> rows;
            if (!clientRows(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = %1 "
                                           "AND table_type = 'BASE TABLE' ORDER BY table_name;\n").arg(sqlq(fresh)),
                            &rows, &job, e))
                return false;
            QStringList names;
            for (const QByteArrayList& r : rows) names << QString::fromUtf8(r.value(0));
            return tableSums(fresh, names, &got, &job, e);
        }, &why, &wasCancelled);
    }
    if (!done) {
        if (cancelled) *cancelled = wasCancelled;
        return abandon(why);
    }
    const QString diff = firstDifference(entry.tables, got);
    if (!diff.isEmpty()) return abandon(QStringLiteral("the restored table %1").arg(diff));

    // Every table of the old database goes to a holding database and every restored one takes
    // its place in one atomic rename; the database's own name, and the grants on it, stay. The
    // old tables and the definitions of the old routines are kept until the restored routines
    // are made, so that any failure up to then puts the old database back as it was.
    const bool exists = existsOn(server.operator->(), target);
    QStringList old;
    QList<Routine> oldRoutines;
    QString hold;
    const auto dropHold = [&] {
        if (!hold.isEmpty()) (void)server->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(sqlIdent(hold)));
    };
    if (exists) {
        if (!baseTables(server.operator->(), target, &old, &why)) return abandon(why);
        if (!routineDefinitions(server.operator->(), target, &oldRoutines, &why))
            return abandon(QStringLiteral("its present stored routines could not be kept (%1)").arg(why));
        hold = randomName(QStringLiteral("zavold_"));
        if (server->exec(QStringLiteral("CREATE DATABASE %1").arg(sqlIdent(hold))) < 0) {
            const QString e = server->lastError();
            hold.clear();
            return abandon(e);
        }
    } else if (server->exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(sqlIdent(target))) < 0) {
        return abandon(server->lastError());
    }
    const auto moves = [](const QString& from, const QString& to, const QStringList& tables) {
        QStringList m;
        for (const QString& t : tables) m << QStringLiteral("%1.%2 TO %3.%2").arg(sqlIdent(from), sqlIdent(t), sqlIdent(to));
        return m;
    };
    QStringList restored;
    for (const TableSum& t : got) restored << t.table;
    // The server carries out the renames from left to right: the old tables leave the target
    // first, which frees their names for the restored ones. A table t gives target.t TO hold.t,
    // then fresh.t TO target.t. With a new target `old` is empty and the first half is missing.
    const QStringList swap = moves(target, hold, old) + moves(fresh, target, restored);
    if (!swap.isEmpty() &&
        (server->exec(QStringLiteral("SET SESSION lock_wait_timeout = 30")) < 0 ||
         server->exec(QStringLiteral("RENAME TABLE ") + swap.join(QStringLiteral(", "))) < 0)) {
        // The rename is atomic: nothing moved.
        const QString e = server->lastError();
        if (!exists) (void)server->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(sqlIdent(target)));
        dropHold();
        return abandon(QStringLiteral("its tables could not be put in place (%1)").arg(e));
    }
    QList<Routine> routines;
    QString routineError;
    // Renaming moves tables, not routines, so the restored ones are read from the fresh database,
    // which therefore must still exist here, and made anew in the target by the installation's
    // account.
    if (!routinesOf(server.operator->(), fresh, &routines, &routineError) ||
        !replaceRoutines(server.operator->(), target, routines, true, &routineError)) {
        // The restored tables go back to their database, the old ones and the old routines
        // return; only when all of that worked are the holding databases dropped.
        const QString step = QStringLiteral("its stored routines could not be made (%1)").arg(routineError);
        QString backError;
        const QStringList back = moves(target, fresh, restored) + moves(hold, target, old);
        bool putBack = back.isEmpty() || server->exec(QStringLiteral("RENAME TABLE ") + back.join(QStringLiteral(", "))) >= 0;
        if (!putBack) backError = server->lastError();
        // The old routines may already have been dropped or partly replaced, so they are made
        // again from the definitions read before the swap.
        if (putBack && exists) putBack = replaceRoutines(server.operator->(), target, oldRoutines, false, &backError);
        if (putBack && !exists) {
            putBack = server->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(sqlIdent(target))) >= 0;
            if (!putBack) backError = server->lastError();
        }
        // Nothing is dropped on this way out: if the rename back failed, the holding database has
        // the one copy of the old tables.
        if (!putBack) {
            *error = exists ? QStringLiteral("%1 was not restored: %2. The old database could not be put back (%3); its tables are kept in the database %4.")
                                  .arg(target, step, backError, hold)
                            : QStringLiteral("%1 was not restored: %2. The restored tables could not be taken away again (%3).")
                                  .arg(target, step, backError);
            return false;
        }
        dropHold();
        return abandon(step);
    }
    (void)server->exec(dropFresh);
    dropHold();
    return true;
}

} // namespace dbbackup
