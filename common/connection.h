#pragma once
// One connection to the database server on Qt's QMYSQL driver. exec() and query() return a
// number, negative on failure, as the handle-based calls of the screens expect; query() lands
// the rows in a named local result set. Transactions nest through savepoints; inside one,
// a statement of the text that would start, end or autocommit it is refused and nothing sent.
// Every connection reads at READ COMMITTED.
#include "decimal.h"
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct st_mysql;

// One row of a read handed to a visitor: its columns' texts as the server sent them (a null
// pointer for NULL), valid only during the call.
struct RawRow {
    const char* const* values;
    const unsigned long* lengths;
    unsigned int count;
    unsigned int result = 0;            // which result of a multi-statement text, from 0
    const char* const* names = nullptr; // the columns' names
    bool isNull(unsigned int i) const { return values[i] == nullptr; }
    QByteArray bytes(unsigned int i) const { return values[i] ? QByteArray(values[i], qsizetype(lengths[i])) : QByteArray(); }
    // The text of a column read as UTF-8 (empty for NULL), without a copy of its bytes first.
    QString text(unsigned int i) const { return values[i] ? QString::fromUtf8(values[i], qsizetype(lengths[i])) : QString(); }
    qint64 integer(unsigned int i) const;   // 0 for NULL or a text that is no number
    Decimal decimal(unsigned int i) const;  // the same for a DECIMAL column's text
};

struct DsnParams {
    QString path;       // the data source file it came from
    QString server = QStringLiteral("localhost");
    int port = 3306;
    QString uid = QStringLiteral("root");
    QString socket;
    bool compress = false;
};

// Reads the [ODBC] section of a file data source.
DsnParams readDsn(const QString& path);
// The database server's password: one setting of the installation for all three programs,
// kept in a file readable by its owner only (ZAV_PASSWORD_FILE, else
// $ZAV_CONFIG_DIR/dbpassword, else ~/.config/zav/dbpassword).
QString passwordFilePath();
QString installationPassword();
// The backup account's password (server user zavwef), a setting of the installation beside the
// server's password: ZAV_BACKUP_PASSWORD_FILE, else backuppassword in the same folder. A file
// that others than its owner may read is not used. Empty when there is none.
QString backupPasswordFilePath();
QString backupPassword();
// A statement fit for a log or a message: literals of statements that carry a password are masked.
QString redactSql(const QString& sql);
// The connection text of a database: FILEDSN, DATABASE and option. The password is added at
// connect time from the installation setting and never put into a text.
QString connectionText(const QString& database);

class Connection {
public:
    // Opens a connection by connection text ("FILEDSN=...;DATABASE=...;"). Returns a handle
    // (1 and up) or a negative number; the failure is in lastOpenError().
    static int open(const QString& connText);
    static int openDsn(const DsnParams& dsn, const QString& database, const QString* password = nullptr);
    static Connection* get(int handle);
    static void close(int handle);
    static void closeAll();
    static QString lastOpenError();

    ~Connection();
    int handle() const { return m_handle; }
    QString database() const { return m_database; }
    QSqlDatabase db() const;
    bool isOpen() const { return m_mysql != nullptr; }

    // Runs one or several statements separated by semicolons, reading every result.
    // 1 on success, negative when any statement failed.
    [[nodiscard]] int exec(const QString& sql);
    // Runs a query; its rows land in the named result set (a later result of a multi-statement
    // text in name1, name2, ...). 1 on success, negative on failure.
    [[nodiscard]] int query(const QString& sql, const QString& name);
    // Several queries in one request, each landing in the result set of its own name (in order).
    [[nodiscard]] int query(const QString& sql, const QStringList& names);
    // Runs a query and hands every row to `visit`, keeping no local result set: for procedures
    // that read many rows once and work them out themselves, or a few rows many times a second.
    // Several queries in one text hand their rows in order, each row naming its result. 1 on
    // success, negative on failure (rows already handed over stay handed over).
    [[nodiscard]] int forEachRow(const QString& sql, const std::function<void(const RawRow&)>& visit);
    // An INSERT whose new id is read back: the id, or a negative number when the insert failed.
    [[nodiscard]] qint64 insertGetId(const QString& sql);
    // First column of the first row, or an invalid QVariant.
    QVariant scalar(const QString& sql);

    // Rows written by the last text; an UPDATE counts the rows it matched.
    qint64 affectedRows() const { return m_affected; }
    qint64 lastInsertId() const { return m_insertId; }
    QString lastError() const { return m_error; }
    int lastErrno() const { return m_errno; }
    // Position (0-based) of the statement of the last multi-statement text that the server
    // refused; -1 when none was.
    int failedStatement() const { return m_failedAt; }

    // A begin at the top sends nothing of its own: its START TRANSACTION goes at the head of
    // the level's first text, so a transaction's first reads cost no round trip of their own,
    // and a level that sent nothing ends without a word to the server.
    [[nodiscard]] int begin();
    // A begin whose reads all see one moment of the server (REPEATABLE READ for this transaction,
    // WITH CONSISTENT SNAPSHOT, read only): reports over several databases. Inside an open
    // transaction it is a begin like any other (a savepoint; the reads join the open work).
    [[nodiscard]] int beginSnapshot();
    [[nodiscard]] int commit();
    // Keeps lastError() of the failure that led to it when it works.
    int rollback();
    // The level's last writes and its end in one text: `sql`, then the commit (at the top) or
    // the savepoint's release. Negative when a statement failed: when one of `sql` did, the
    // level is still open for its rollback; a refused end has ended it as a refused commit
    // does. Nothing more of the level may follow: the inTransaction whose work it ends commits
    // nothing of its own. Outside a transaction, `sql` alone. The rows of reads among `sql` go
    // to `visit` as forEachRow hands them.
    [[nodiscard]] int execAndEnd(const QString& sql, const std::function<void(const RawRow&)>& visit = {});
    int transactionDepth() const { return m_depth; }
    // Runs `work` in a transaction level of its own (a savepoint inside an open one) and commits
    // that level. When `work` returns false or the commit is refused, the level goes back and
    // false is returned, lastError() still giving the server's reason; a refused begin runs
    // nothing. A failing step inside `work` needs no rollback of its own.
    [[nodiscard]] bool inTransaction(const std::function<bool()>& work);
    // The same over beginSnapshot(): `work` only reads.
    [[nodiscard]] bool inSnapshot(const std::function<bool()>& work);
    // True while the server holds a transaction open on this connection (a deadlock, say, has
    // not rolled it back).
    bool inServerTransaction() const;
    // Commits whatever is open, nested levels included, and returns to automatic commit: the
    // dispatcher's closing step after a task, nothing else.
    int commitAll();

    // Hands a copy of every text this connection sends to `sink` (none when it is empty): the
    // benchmarks replay exactly what a screen sent, captured on its own connection.
    void setSentSink(std::function<void(const QString&)> sink) { m_sent = std::move(sink); }

private:
    Connection() = default;
    int run(const QString& sql, const QString* name, const std::function<void(const RawRow&)>* visit = nullptr);
    // One text to the server as it stands, every result read (run() puts a held begin ahead).
    int send(const QString& sql, const QString* name, const std::function<void(const RawRow&)>* visit);
    int failed(const QString& sql);
    int guarded(const QString& sql, const QString* name, const std::function<void(const RawRow&)>* visit = nullptr);
    int refuseTx(const QString& sql, const QString& key);
    bool runLevel(int begun, const std::function<bool()>& work);

    int m_handle = -1;
    QString m_connName;
    QString m_database;
    st_mysql* m_mysql = nullptr;
    std::function<void(const QString&)> m_sent;
    qint64 m_affected = 0;
    qint64 m_insertId = 0;
    QString m_error;
    int m_errno = 0;
    int m_failedAt = -1;
    QStringList m_resultNames;  // names of the results of the running query(sql, names)
    int m_depth = 0;
    bool m_rawTop = false;      // the outermost level was opened by a raw statement
    bool m_beginHeld = false;   // the outermost level's START TRANSACTION, not sent yet
};

// The handle-based call of the screens: runs `sql` on connection `h`, landing rows in `cursor`
// when one is named. Negative on failure.
[[nodiscard]] int sqlexec(int h, const QString& sql, const QString& cursor = {});
void sqldisconnect(int h);
