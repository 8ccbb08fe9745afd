#pragma once
// Backup and restore of whole databases. Each database is dumped by mariadb-dump into a ZIP file
// of its own inside a backup folder named by date and time, beside a manifest that holds every
// table's row count and checksum, taken under a read lock so that they describe the dump. A
// restore loads a dump into a fresh database of a temporary name, compares every table with the
// manifest, and only then moves its tables in place of the old database's; otherwise the old
// database is left as it was. The client programs get the account and its password through a
// defaults file readable by its owner only, never on their command line.
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

namespace dbbackup {

struct TableSum {
    QString table;
    qint64 rows = -1;
    QString checksum;
};
using TableSums = QList<TableSum>;

struct DatabaseEntry {
    QString database;
    QString company;        // the company's name; blank for the system database
    QString years;          // "01/04/2024 - 31/03/2025"; blank for the system database
    QString file;           // the ZIP file in the backup folder
    bool system = false;
    TableSums tables;
};

struct Manifest {
    QString programVersion;
    QString serverVersion;
    QString created;        // ISO date and time
    QList<DatabaseEntry> databases;
    const DatabaseEntry* find(const QString& database) const;
};

inline const QString kManifest = QStringLiteral("manifest.json");

bool readManifest(const QString& folder, Manifest* m, QString* error);
bool writeManifest(const QString& folder, const Manifest& m, QString* error);

// The folder under which backups go: an installation setting (backup.ini beside the server's
// password), by default backup/ in the program folder.
QString backupRoot();
bool setBackupRoot(const QString& folder);
// A new folder root/yyyyMMdd-HHmmss (with a suffix when that exists); empty with the reason.
QString makeBackupFolder(const QString& root, QString* error);
// The ZIP file's name: the short name (cleaned) before the database name.
QString zipFileName(const QString& shortName, const QString& database);

// What a running client program and the screen that waits for it share.
struct Job {
    std::atomic<bool> cancel{false};
    std::atomic<int> percent{0};
    std::atomic<qint64> pid{0};      // the client program's process id while it runs
    std::atomic<qint64> bytes{0};    // bytes of the dump passed so far
};

// The row counts and checksums of `tables` of `database`, read through the mariadb client so
// that a long count never holds up the screens (any thread; cancelling `job` stops it).
bool tableSums(const QString& database, const QStringList& tables, TableSums* sums, Job* job, QString* error);
// The same for every base table of `database`, in name order, listed on the connection `conn`.
bool tableSums(int conn, const QString& database, TableSums* sums, QString* error);
// The first table of `expected` that `actual` lacks or holds with another row count or
// checksum, or the first table `actual` has beyond `expected`; empty when they agree.
QString firstDifference(const TableSums& expected, const TableSums& actual);

// Dumps `database` into `zipPath` (one entry, database.sql). Any thread. A file appears under
// `zipPath` only when the dump ran to its end.
bool dumpToZip(const QString& database, const QString& zipPath, int tableCount, Job& job, QString* error);
// The server account a client program signs in with; empty: the installation's own.
struct ClientAccount {
    QString user, password;
};
// Loads the dump held in `zipPath` into the existing database `into`; with the tables' `sizes`
// (their rows) two clients share the tables. The client runs in its sandbox (no shell or file
// commands of the dump) and makes routines, triggers and views for the account it signs in as.
// Any thread.
bool loadFromZip(const QString& zipPath, const QString& into, Job& job, QString* error, const TableSums& sizes = {},
                 const ClientAccount& account = {});

// Runs `work` on a thread of its own while a progress box with Cancel shows `text`. False with
// the reason when the work failed or was cancelled (`cancelled` tells which).
bool runWithProgress(const QString& text, const std::function<bool(Job&, QString*)>& work,
                     QString* error, bool* cancelled = nullptr);

struct BackupItem {
    QString database;
    QString company;
    QString years;
    QString shortName;
    bool system = false;
};
struct BackupOutcome {
    QString folder;         // the backup folder made for this run
    QStringList done;       // databases whose dumps are in the folder and the manifest
    QString failed;         // the database that failed or was cancelled
    QString error;          // why
    bool cancelled = false;
};
// Backs up the items, in order, into a new folder under `root`; stops at the first failure.
BackupOutcome backupDatabases(const QList<BackupItem>& items, const QString& root);

bool databaseExists(const QString& database);
// Restores one database of the backup in `folder` under its own name. The caller has asked
// whether an existing database may be overwritten. The dump is loaded by an account made for
// the run with rights on the fresh database alone, and dropped afterwards, so that a dump that
// names another database or the server's users is refused by the server and changes nothing. A failure of any step (the load, the
// comparison with the manifest, the tables' switch, the routines) leaves the old database as
// it was, and the message names the step.
bool restoreDatabase(const QString& folder, const DatabaseEntry& entry, QString* error, bool* cancelled = nullptr);

// The list of the backup utility: the system database, then every company-year.
QList<BackupItem> allDatabases(int softcon);

} // namespace dbbackup
