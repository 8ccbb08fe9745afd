/*
 * Writes each server connection's name and text into a one-row local table file and opens the
 * connection from that same text, keeping a process's files in one locked folder. create() asks
 * runFolder() for the folder, which is made and locked on first use and remembered in the static
 * Run behind run(). removeRunFolder() and removeStale() read the same state, one to give the
 * folder up, the other to pass it by. The two open functions leave handle and file path in ctx().
 */
#include "containers.h"
#include "connection.h"
#include "context.h"
#include "resultset.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <cstdio>
#include <memory>

namespace containers {
namespace {

// The three members are set together once a folder exists and cleared together. A QLockFile
// unlocks when it is destroyed, so the folder stays claimed only while `lock` owns its object.
struct Run {
    QString tempdb;                       // the tempdb/ folder this run's folder lies in
    QString folder;
    std::unique_ptr<QLockFile> lock;
};

Run& run()
{
    static Run r;
    return r;
}

QString tempdbPath() { return ctx().progFile(QStringLiteral("tempdb")); }

// A folder is locked by "<folder>.lock" beside it.
QString lockPathOf(const QString& folder) { return folder + QStringLiteral(".lock"); }

// Lock held by nobody (its process has ended) or missing.
bool isStale(const QString& folder)
{
    const QString lp = lockPathOf(folder);
    if (!QFile::exists(lp)) return true;
    QLockFile probe(lp);
    probe.setStaleLockTime(0);           // a long run never turns stale by age
    if (!probe.tryLock(0)) return false; // a live process holds it
    // The probe has itself taken the lock here; unlocking also deletes the lock file.
    probe.unlock();
    return true;
}

} // namespace

QString runFolder()
{
    Run& r = run();
    const QString tempdb = tempdbPath();
    // Reused while tempdb/ stays the same. After a change of progdir a new folder is made, and
    // replacing r.lock below releases the old folder's lock.
    if (!r.folder.isEmpty() && r.tempdb == tempdb) return r.folder;
    if (!QDir().mkpath(tempdb)) return {};
    for (int tries = 0; tries < 100; ++tries) {
        // Process 4120 drawing 57 gets run4120_000057.
        const QString name = QStringLiteral("run%1_%2")
                                 .arg(QString::number(QCoreApplication::applicationPid()),
                                      QString::number(QRandomGenerator::global()->bounded(1000000)).rightJustified(6, u'0'));
        const QString folder = QDir(tempdb).filePath(name);
        // The lock comes first: a folder without its lock is taken for a stale one.
        auto lock = std::make_unique<QLockFile>(lockPathOf(folder));
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0)) continue;
        // A folder already there may hold an ended run's files, so it is not adopted: the lock is
        // given back and another number drawn, up to 100 times.
        if (QFileInfo::exists(folder) || !QDir().mkdir(folder)) {
            lock->unlock();
            continue;
        }
        r.tempdb = tempdb;
        r.folder = folder;
        r.lock = std::move(lock);
        return folder;
    }
    return {};
}

QString create(const QString& connName, const QString& connText)
{
    const QString folder = runFolder();
    if (folder.isEmpty()) return {};
    static int counter = 0;
    for (int tries = 0; tries < 1000; ++tries) {
        // The first name drawn on 5 April 2019 at 14:03:05.042 is C20190405140305042001. The
        // counter tells names of one millisecond apart and goes from 999 to 000.
        const QString name = QStringLiteral("C%1%2")
                                 .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")),
                                      QString::number(++counter % 1000).rightJustified(3, u'0'));
        const QString path = QDir(folder).filePath(name + QStringLiteral(".dbc"));
        QFile f(path);
        // Exclusive creation: a name in use is never reused, another one is drawn.
        if (!f.open(QIODevice::NewOnly | QIODevice::WriteOnly)) continue;
        f.close();
        const QVector<Column> cols{{QStringLiteral("connname"), Kind::Text, 30, 0},
                                   {QStringLiteral("conntext"), Kind::Text, 254, 0}};
        const QString alias = QStringLiteral("zavcontainer");
        ResultSet* rs = local::createTableFile(path, cols) ? local::useTable(path, alias) : nullptr;
        bool ok = false;
        if (rs) {
            QVariantMap row;
            row.insert(QStringLiteral("connname"), connName);
            row.insert(QStringLiteral("conntext"), connText);
            ok = rs->append(row) > 0;
        }
        // Runs after success and failure alike and before the removal below, since every container
        // is opened under this one alias.
        unUSE(alias);
        if (!ok) {
            QFile::remove(path);
            return {};
        }
        return path;
    }
    return {};
}

bool remove(const QString& path)
{
    if (path.isEmpty()) return false;
    // A file that is already gone counts as removed; the files beside it do not affect the result.
    bool ok = QFile::remove(path) || !QFile::exists(path);
    for (const char* side : {"-journal", "-wal", "-shm"}) QFile::remove(path + QLatin1String(side));
    return ok;
}

void removeRunFolder()
{
    Run& r = run();
    if (r.folder.isEmpty()) return;
    // The files go while the lock is still held, so another process's removeStale() keeps off the
    // folder meanwhile.
    QDir(r.folder).removeRecursively();
    if (r.lock) r.lock->unlock();
    r.lock.reset();
    r.folder.clear();
    r.tempdb.clear();
}

int removeStale()
{
    const QString tempdb = tempdbPath();
    QDir dir(tempdb);
    if (!dir.exists()) return 0;
    int removed = 0;
    const QString own = run().folder;
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = fi.absoluteFilePath();
        if (folder == own || !isStale(folder)) continue;
        if (QDir(folder).removeRecursively()) ++removed;
        // The lock file goes even when the folder could not be removed entirely; without one the
        // folder counts as stale, so a later call tries it again.
        QFile::remove(lockPathOf(folder));
    }
    // Lock files whose folder is gone, once nobody holds them.
    for (const QFileInfo& fi : dir.entryInfoList({QStringLiteral("*.lock")}, QDir::Files)) {
        QString folder = fi.absoluteFilePath();
        folder.chop(5);
        // A held lock without a folder can be a runFolder() between its lock and its mkdir;
        // isStale() is false for it, so it stays.
        if (folder != own && !QFileInfo::exists(folder) && isStale(folder)) QFile::remove(fi.absoluteFilePath());
    }
    return removed;
}

int openSystemConnection()
{
    Context& c = ctx();
    const QString text = connectionText(c.sysdbname);
    c.zavdbname = create(QStringLiteral("conn_zavweft"), text);
    // Only reported: the connection is opened from the text, not from the container, so it can
    // still succeed with zavdbname empty.
    if (c.zavdbname.isEmpty()) std::fprintf(stderr, "connection: tempdb/ cannot be written\n");
    c.softcon = Connection::open(text);
    if (c.softcon < 0) c.softcon = -1;
    return c.softcon;
}

int openCompanyConnection(const QString& database)
{
    Context& c = ctx();
    const QString text = connectionText(database);
    c.cmpdbname = create(QStringLiteral("conn_crtdbf"), text);
    if (c.cmpdbname.isEmpty()) std::fprintf(stderr, "connection: tempdb/ cannot be written\n");
    c.compcn = Connection::open(text);
    if (c.compcn < 0) c.compcn = -1;
    return c.compcn;
}

} // namespace containers
