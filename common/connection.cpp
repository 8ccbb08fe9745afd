#include "connection.h"
#include "querysplit.h"
#include "resultset.h"
#include "msg.h"
#include "context.h"
#include "tempfiles.h"
#include <QFileInfo>
#include <QHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDriver>
#include <QSqlError>
#include <QStandardPaths>
#include <mysql.h>
#include <errmsg.h>
#include <cstdio>
#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <map>
#include <vector>

namespace {

std::map<int, std::unique_ptr<Connection>>& registry()
{
    static std::map<int, std::unique_ptr<Connection>> r;
    return r;
}
int g_nextHandle = 1;
QString g_openError;

const char* kSessionSqlMode = "STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION";

bool isLostConnection(int err)
{
    return err == CR_SERVER_GONE_ERROR || err == CR_SERVER_LOST || err == CR_CONNECTION_ERROR ||
           err == CR_CONN_HOST_ERROR || err == 4031 /* client idle timeout */;
}

// The sets the running querySplit deals its rows to, and the reader of the read before the
// split one when there is one; none outside one.
thread_local const QStringList* t_split = nullptr;
thread_local const std::function<void(const RawRow&)>* t_splitFirst = nullptr;

// Which columns hold dates (a zero date lands as null).
std::vector<bool> dateColumns(const QVector<Column>& cols)
{
    std::vector<bool> out(size_t(cols.size()));
    for (int i = 0; i < cols.size(); ++i) out[size_t(i)] = cols[i].kind == Kind::Date || cols[i].kind == Kind::DateTime;
    return out;
}

Column columnOf(const MYSQL_FIELD& f)
{
    Column c;
    c.name = QString::fromUtf8(f.name, int(f.name_length));
    switch (f.type) {
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL: {
        c.kind = Kind::Number;
        c.dec = int(f.decimals);
        int prec = int(f.length) - (f.decimals > 0 ? 1 : 0) - ((f.flags & UNSIGNED_FLAG) ? 0 : 1);
        c.len = prec > 0 ? prec : 20;
        break;
    }
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
        c.kind = Kind::Number;
        c.len = 20;
        c.dec = f.decimals < 31 ? int(f.decimals) : 8;
        break;
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_YEAR:
    case MYSQL_TYPE_BIT:
        c.kind = Kind::Integer;
        c.len = int(f.length);
        break;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        c.kind = Kind::Date;
        break;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        c.kind = Kind::DateTime;
        break;
    default: {
        c.kind = Kind::Text;
        unsigned int mb = 1;
        if (f.charsetnr != 63) {
            MY_CHARSET_INFO cs;
            (void)cs;
            mb = 4; // utf8mb4 on the session
        }
        c.len = int(f.length / mb);
        if (c.len <= 0) c.len = 1;
        break;
    }
    }
    return c;
}

// The columns of a result's fields for set `target`. A screen reads the same sets again and
// again: the columns last made for these very fields into a set of that name come back, shared,
// so the set's own compare finds them at once.
QVector<Column> columnsOf(const QString& target, const MYSQL_FIELD* fields, unsigned int n)
{
    // What columnOf reads of each field, its name after.
    using What = std::array<unsigned long, 6>;
    const auto what = [](const MYSQL_FIELD& f) {
        return What{f.name_length, f.length, f.decimals, f.flags, f.charsetnr, (unsigned long)f.type};
    };
    thread_local QHash<QString, std::pair<QByteArray, QVector<Column>>> known;
    auto& [sig, cols] = known[target];
    const auto same = [&] {
        qsizetype at = 0;
        for (unsigned int i = 0; i < n; ++i) {
            const What w = what(fields[i]);
            const qsizetype len = qsizetype(sizeof w + fields[i].name_length);
            if (at + len > sig.size() || std::memcmp(sig.constData() + at, w.data(), sizeof w) != 0
                || std::memcmp(sig.constData() + at + sizeof w, fields[i].name, fields[i].name_length) != 0)
                return false;
            at += len;
        }
        return at == sig.size();
    };
    if (cols.size() == int(n) && same()) return cols;
    sig.clear();
    cols.clear();
    cols.reserve(int(n));
    for (unsigned int i = 0; i < n; ++i) {
        const What w = what(fields[i]);
        sig.append(reinterpret_cast<const char*>(w.data()), qsizetype(sizeof w));
        sig.append(fields[i].name, qsizetype(fields[i].name_length));
        cols << columnOf(fields[i]);
    }
    return cols;
}

// Server date and time texts to the local engine's ISO text; zero dates become null.
bool isZeroDate(const char* v, unsigned long len)
{
    return len >= 10 && v[0] == '0' && v[1] == '0' && v[2] == '0' && v[3] == '0';
}

// One server row into `ins`, a zero date as null.
void landRow(ServerRows& ins, MYSQL_ROW row, const unsigned long* lens, const std::vector<bool>& isDate)
{
    for (size_t i = 0; i < isDate.size(); ++i) {
        if (!row[i] || (isDate[i] && isZeroDate(row[i], lens[i]))) ins.null(int(i));
        else ins.text(int(i), row[i], int(lens[i]));
    }
    ins.step();
}

// The rows of `res` dealt to the sets `names` by their last column; false with the reason in
// `error` when a set could not take them.
bool landSplit(MYSQL_RES* res, const QStringList& names, QString* error)
{
    const unsigned int n = mysql_num_fields(res);
    MYSQL_FIELD* fields = mysql_fetch_fields(res);
    QVector<Column> cols;
    for (unsigned int i = 0; i + 1 < n; ++i) cols << columnOf(fields[i]);
    std::vector<std::unique_ptr<ServerRows>> outs;
    bool ok = n > 0;
    if (!ok) *error = QStringLiteral("the split read has no column to deal its rows by");
    for (const QString& target : names) {
        ResultSet* out = ok ? local::create(target, cols) : nullptr;
        if (!out) {
            if (ok) *error = local::lastError();
            ok = false;
            break;
        }
        outs.push_back(std::make_unique<ServerRows>(out));
    }
    const std::vector<bool> isDate = dateColumns(cols);
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        if (!ok) continue;
        unsigned long* lens = mysql_fetch_lengths(res);
        if (!row[n - 1]) continue;
        const RawRow raw{row, lens, n, 0, nullptr};
        const qint64 k = raw.integer(n - 1);
        if (k >= 0 && k < qint64(outs.size())) landRow(*outs[size_t(k)], row, lens, isDate);
    }
    for (auto& out : outs)
        if (!out->finish() && ok) {
            ok = false;
            *error = QStringLiteral("rows not stored locally: ") + local::lastError();
        }
    return ok;
}

// The statements of a text, split at semicolons outside literals, quoted names and comments;
// each comes back upper-cased with its literals and comments blanked, enough to read its kind.
// A routine, trigger or event definition or an anonymous block holds statements of its own:
// the split stops there and the rest of the text counts as that one statement.
QStringList statementKeys(const QString& sql)
{
    static const QRegularExpression compound(
        QStringLiteral("^(CREATE(\\s+OR\\s+REPLACE)?(\\s+DEFINER\\s*=\\s*\\S+)?(\\s+AGGREGATE)?\\s+(FUNCTION|PROCEDURE|TRIGGER|EVENT)\\b|"
                       "BEGIN\\s+NOT\\s+ATOMIC\\b)"));
    // Only the start of a statement tells its kind: a bulk insert of many rows is scanned for
    // its separators but not copied.
    constexpr int kKeyChars = 300;
    QStringList out;
    QString cur;
    // Once its first word is known, a statement that starts none of the kinds that matter
    // here is not copied further.
    static const char* const kinds[] = {"START", "BEGIN", "COMMIT", "ROLLBACK", "SET", "CREATE"};
    int wordAt = -1;
    bool decided = false, plain = false;
    const auto add = [&](QChar c) {
        if (plain || cur.size() >= kKeyChars) return;
        cur += c;
        if (decided) return;
        if (wordAt < 0) {
            if (!c.isSpace()) wordAt = int(cur.size()) - 1;
            if (wordAt < 0 || c.isLetter()) return;
        } else if (c.isLetter()) {
            return;
        }
        decided = true;
        const QString word = cur.mid(wordAt, cur.size() - 1 - wordAt).toUpper();
        plain = std::none_of(std::begin(kinds), std::end(kinds), [&](const char* k) { return word == QLatin1String(k); });
    };
    // False when the statement opens a body of its own: the rest of the text belongs to it.
    const auto flush = [&] {
        const QString s = cur.simplified().toUpper();
        cur.clear();
        wordAt = -1;
        decided = plain = false;
        if (s.isEmpty()) return true;
        out << s;
        if (!s.startsWith(QLatin1String("CREATE")) && !s.startsWith(QLatin1String("BEGIN"))) return true;
        return !compound.match(s).hasMatch();
    };
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'`') {
            add(c == u'`' ? u'x' : u' ');
            for (++i; i < n; ++i) {
                if (sql[i] == u'\\' && c != u'`') { ++i; continue; }
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) { ++i; continue; }
                    break;
                }
            }
            add(c == u'`' ? u'x' : u' ');
        } else if (c == u'#' || (c == u'-' && i + 2 < n && sql[i + 1] == u'-' && sql[i + 2].isSpace())) {
            while (i < n && sql[i] != u'\n') ++i;
            add(u' ');
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int end = int(sql.indexOf(QStringLiteral("*/"), i + 2));
            i = end < 0 ? n : end + 1;
            add(u' ');
        } else if (c == u';') {
            if (!flush()) return out;
        } else {
            add(c);
        }
    }
    flush();
    return out;
}

// Whether a statement of the text may be one that statementKeys and txKind tell apart: a
// transaction's start or end, a SET, or a CREATE or BEGIN that may open a body of its own. Each
// statement starts the text or follows a semicolon, so only the first word after those is read:
// a semicolon inside a literal or a comment can only make the answer yes where the full scan would
// find nothing, never no where it would find one. A start that is no plain word (a comment, a
// literal, a character beyond ASCII) is left to the full scan.
bool mayHoldTxStatement(QStringView sql)
{
    static const char* const kinds[] = {"START", "BEGIN", "COMMIT", "ROLLBACK", "SET", "CREATE"};
    const qsizetype n = sql.size();
    for (qsizetype at = 0; at <= n;) {
        qsizetype i = at;
        while (i < n && (sql[i] == u' ' || (sql[i] >= u'\t' && sql[i] <= u'\r'))) ++i;
        if (i < n) {
            const char16_t c = sql[i].unicode();
            if (c >= 0x80 || c == u'\'' || c == u'"' || c == u'#' || c == u'-' || c == u'/') return true;
            qsizetype end = i;
            while (end < n && ((sql[end] >= u'A' && sql[end] <= u'Z') || (sql[end] >= u'a' && sql[end] <= u'z'))) ++end;
            if (end < n && sql[end].unicode() >= 0x80) return true;
            const QStringView word = sql.mid(i, end - i);
            if (std::any_of(std::begin(kinds), std::end(kinds), [&](const char* k) { return word.compare(QLatin1String(k), Qt::CaseInsensitive) == 0; }))
                return true;
        }
        const qsizetype semicolon = sql.indexOf(u';', i);
        if (semicolon < 0) break;
        at = semicolon + 1;
    }
    return false;
}

enum class TxStatement { None, Start, End, Autocommit };

TxStatement txKind(const QString& key)
{
    static const QRegularExpression start(QStringLiteral("^(START\\s+TRANSACTION\\b|BEGIN(\\s+WORK)?$)"));
    static const QRegularExpression end(QStringLiteral("^(COMMIT|ROLLBACK)\\b"));
    static const QRegularExpression toSavepoint(QStringLiteral("^ROLLBACK(\\s+WORK)?\\s+TO\\b"));
    static const QRegularExpression autocommit(QStringLiteral("^SET\\b.*\\bAUTOCOMMIT\\s*:?="));
    // Most statements start with none of the words below: no pattern needs to look at them.
    static const char* const words[] = {"START", "BEGIN", "COMMIT", "ROLLBACK", "SET"};
    if (std::none_of(std::begin(words), std::end(words), [&](const char* w) { return key.startsWith(QLatin1String(w)); }))
        return TxStatement::None;
    if (start.match(key).hasMatch()) return TxStatement::Start;
    if (end.match(key).hasMatch() && !toSavepoint.match(key).hasMatch()) return TxStatement::End;
    if (autocommit.match(key).hasMatch()) return TxStatement::Autocommit;
    return TxStatement::None;
}

} // namespace

// ---------------------------------------------------------------- data source and password

DsnParams readDsn(const QString& path)
{
    DsnParams p;
    p.path = path;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return p;
    bool inOdbc = false;
    while (!f.atEnd()) {
        QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            inOdbc = line.compare(QLatin1String("[ODBC]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inOdbc) continue;
        int eq = line.indexOf(u'=');
        if (eq <= 0) continue;
        QString key = line.left(eq).trimmed().toUpper();
        QString val = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("SERVER")) p.server = val;
        else if (key == QLatin1String("PORT")) p.port = val.toInt();
        else if (key == QLatin1String("UID") || key == QLatin1String("USER")) p.uid = val;
        else if (key == QLatin1String("SOCKET")) p.socket = val;
        else if (key == QLatin1String("COMPRESS")) p.compress = val == QLatin1String("1");
    }
    return p;
}

QString passwordFilePath()
{
    QString f = qEnvironmentVariable("ZAV_PASSWORD_FILE");
    if (!f.isEmpty()) return f;
    QString dir = qEnvironmentVariable("ZAV_CONFIG_DIR");
    if (dir.isEmpty()) {
        QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
        dir = (xdg.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : xdg) + QStringLiteral("/zav");
    }
    return dir + QStringLiteral("/dbpassword");
}

QString installationPassword()
{
    QFile f(passwordFilePath());
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll()).trimmed();
}

QString backupPasswordFilePath()
{
    const QString f = qEnvironmentVariable("ZAV_BACKUP_PASSWORD_FILE");
    if (!f.isEmpty()) return f;
    return QFileInfo(passwordFilePath()).absolutePath() + QStringLiteral("/backuppassword");
}

QString backupPassword()
{
    const QString path = backupPasswordFilePath();
    if (!QFile::exists(path)) return QString();
    if (QFile::permissions(path) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)) {
        std::fprintf(stderr, "%s may be read or changed by other users: it is not used (chmod 600)\n", qPrintable(path));
        return QString();
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll()).trimmed();
}

QString redactSql(const QString& sql)
{
    static const QRegularExpression carries(QStringLiteral("IDENTIFIED|PASSWORD|\\bPWD\\s*="),
                                            QRegularExpression::CaseInsensitiveOption);
    if (!carries.match(sql).hasMatch()) return sql;
    static const QRegularExpression literal(QStringLiteral("'(?:[^'\\\\]|\\\\.|'')*'|\"(?:[^\"\\\\]|\\\\.)*\""));
    static const QRegularExpression pwd(QStringLiteral("(PWD\\s*=)[^;]*"), QRegularExpression::CaseInsensitiveOption);
    QString out = sql;
    out.replace(literal, QStringLiteral("'***'"));
    out.replace(pwd, QStringLiteral("\\1***"));
    return out;
}

QString connectionText(const QString& database)
{
    return QStringLiteral("FILEDSN=%1;DATABASE=%2;option=67110912;")
        .arg(QDir::toNativeSeparators(ctx().progFile(QStringLiteral("data.dsn"))), database);
}

// ---------------------------------------------------------------- Connection

QString Connection::lastOpenError() { return g_openError; }

int Connection::open(const QString& connText)
{
    QString dsnPath, database, pwd;
    bool hasPwd = false;
    for (const QString& part : connText.split(u';', Qt::SkipEmptyParts)) {
        int eq = part.indexOf(u'=');
        if (eq <= 0) continue;
        QString key = part.left(eq).trimmed().toUpper();
        QString val = part.mid(eq + 1);
        if (key == QLatin1String("FILEDSN")) dsnPath = QDir::fromNativeSeparators(val.trimmed());
        else if (key == QLatin1String("DATABASE")) database = val.trimmed();
        else if (key == QLatin1String("PWD")) { pwd = val; hasPwd = true; }
    }
    if (dsnPath.isEmpty() || !QFile::exists(dsnPath)) {
        g_openError = QStringLiteral("data source file not found: %1").arg(dsnPath);
        std::fprintf(stderr, "connect: %s\n", qPrintable(g_openError));
        return -1;
    }
    DsnParams dsn = readDsn(dsnPath);
    // An explicit password in the text wins over the installation's; it is never logged.
    return openDsn(dsn, database, hasPwd ? &pwd : nullptr);
}

int Connection::openDsn(const DsnParams& dsn, const QString& database, const QString* password)
{
    auto c = std::unique_ptr<Connection>(new Connection());
    c->m_connName = QStringLiteral("zav_server_%1").arg(g_nextHandle);
    c->m_database = database;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), c->m_connName);
        // SERVER=localhost stays in the file, but the connection goes over TCP to 127.0.0.1:
        // the driver would otherwise take the system's default socket.
        QString host = dsn.server.trimmed();
        if (host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
            host.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0)
            host = QStringLiteral("127.0.0.1");
        bool loopback = host.startsWith(QLatin1String("127."));
        db.setHostName(host);
        db.setPort(dsn.port);
        db.setUserName(dsn.uid);
        db.setPassword(password ? *password : installationPassword());
        db.setDatabaseName(database);
        // Found rows: an update counts the rows it matched, so an update of a row that is there
        // but already holds the values is no "nothing updated".
        QStringList opts{QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10"), QStringLiteral("CLIENT_FOUND_ROWS")};
        // Compression slows fetches on loopback and a LAN; only for a remote server that asks for it.
        if (dsn.compress && !loopback) opts << QStringLiteral("CLIENT_COMPRESS");
        db.setConnectOptions(opts.join(u';'));
        if (!db.open()) {
            g_openError = db.lastError().text();
            std::fprintf(stderr, "connect to %s: %s\n", qPrintable(database), qPrintable(g_openError));
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(c->m_connName);
            return -1;
        }
        QVariant v = db.driver()->handle();
        if (v.isValid() && (qstrcmp(v.typeName(), "MYSQL*") == 0 || qstrcmp(v.typeName(), "st_mysql*") == 0))
            c->m_mysql = *static_cast<MYSQL* const*>(v.constData());
        else
            std::fprintf(stderr, "connect: unexpected driver handle %s\n", v.typeName());
    }
    if (!c->m_mysql) {
        g_openError = QStringLiteral("driver handle unavailable");
        QSqlDatabase::removeDatabase(c->m_connName);
        return -1;
    }
    // READ COMMITTED: a next number read under its book's row lock sees the latest committed
    // rows, and savers of different books take no gap locks that could deadlock them.
    if (c->exec(QStringLiteral("SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci; SET SESSION sql_mode='%1'; "
                               "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED")
                    .arg(QLatin1String(kSessionSqlMode))) < 0) {
        g_openError = c->m_error;
        return -1;
    }
    c->m_handle = g_nextHandle++;
    int h = c->m_handle;
    registry()[h] = std::move(c);
    return h;
}

Connection* Connection::get(int handle)
{
    auto it = registry().find(handle);
    return it == registry().end() ? nullptr : it->second.get();
}

void Connection::close(int handle)
{
    registry().erase(handle);
}

void Connection::closeAll()
{
    registry().clear();
}

Connection::~Connection()
{
    m_mysql = nullptr;
    if (!m_connName.isEmpty()) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connName, false);
            if (db.isOpen()) db.close();
        }
        QSqlDatabase::removeDatabase(m_connName);
    }
}

QSqlDatabase Connection::db() const
{
    return QSqlDatabase::database(m_connName, false);
}

int Connection::failed(const QString& sql)
{
    m_errno = int(mysql_errno(m_mysql));
    m_error = QString::fromUtf8(mysql_error(m_mysql));
    std::fprintf(stderr, "SQL error %d: %s\n  in: %s\n", m_errno, qPrintable(m_error), qPrintable(redactSql(sql)));
    if (isLostConnection(m_errno)) {
        m_depth = 0;
        m_rawTop = false;
        m_beginHeld = false;
        msg::serverError(QStringLiteral("Could not Establish Connection with Data Server"));
    }
    return -1;
}

int Connection::refuseTx(const QString& sql, const QString& key)
{
    m_error = QStringLiteral("%1 refused: it would end the open transaction").arg(key.left(40));
    m_errno = 0;
    std::fprintf(stderr, "SQL: %s\n  in: %s\n", qPrintable(m_error), qPrintable(redactSql(sql)));
    createlog(QStringLiteral("SQL: %1 in: %2").arg(m_error, redactSql(sql)));
    return -1;
}

int Connection::guarded(const QString& sql, const QString* name, const std::function<void(const RawRow&)>* visit)
{
    // Transaction statements keep the nesting count true. Inside a transaction that begin()
    // opened, a statement that would start, end or (through autocommit) commit it is refused
    // and nothing is sent: the server would silently commit the open work, and the caller's
    // rollback would then keep it. A transaction opened by a raw statement may be ended by one.
    if (!mayHoldTxStatement(sql)) return run(sql, name, visit);
    const QStringList keys = statementKeys(sql);
    bool any = false;
    for (const QString& k : keys) {
        const TxStatement kind = txKind(k);
        if (kind == TxStatement::None) continue;
        any = true;
        if (m_depth > 0 && (kind == TxStatement::Start || !m_rawTop)) return refuseTx(sql, k);
    }
    if (!any) return run(sql, name, visit);
    const int rc = run(sql, name, visit);
    // Where the text left the server is what the server says.
    if (!(m_mysql && (m_mysql->server_status & SERVER_STATUS_IN_TRANS))) {
        m_depth = 0;
        m_rawTop = false;
    } else if (m_depth == 0) {
        m_depth = 1;
        m_rawTop = true;
    }
    return rc;
}

bool Connection::inServerTransaction() const
{
    return m_mysql && (m_mysql->server_status & SERVER_STATUS_IN_TRANS);
}

int Connection::commitAll()
{
    m_beginHeld = false;
    const int rc = run(QStringLiteral("COMMIT; SET autocommit=1"), nullptr);
    m_depth = 0;
    m_rawTop = false;
    return rc;
}

int Connection::exec(const QString& sql)
{
    return guarded(sql, nullptr);
}

int Connection::query(const QString& sql, const QString& name)
{
    return guarded(sql, &name);
}

int Connection::query(const QString& sql, const QStringList& names)
{
    if (names.isEmpty()) return exec(sql);
    m_resultNames = names;
    const int rc = guarded(sql, &names.first());
    m_resultNames.clear();
    return rc;
}

int querySplit(Connection* c, const QString& sql, const QStringList& names)
{
    if (!c) return -1;
    if (names.isEmpty()) return c->exec(sql);
    t_split = &names;
    const int rc = c->query(sql, names.first());
    t_split = nullptr;
    if (rc < 0)
        for (const QString& n : names) unUSE(n);
    return rc;
}

int querySplit(Connection* c, const QString& sql, const QStringList& names, const std::function<void(const RawRow&)>& first)
{
    t_splitFirst = &first;
    const int rc = querySplit(c, sql, names);
    t_splitFirst = nullptr;
    return rc;
}

int Connection::forEachRow(const QString& sql, const std::function<void(const RawRow&)>& visit)
{
    return guarded(sql, nullptr, &visit);
}

Decimal RawRow::decimal(unsigned int i) const
{
    if (!values[i]) return Decimal();
    // The server's DECIMAL text: an optional sign, digits, a point and at most eight decimals.
    const char* p = values[i];
    const char* end = p + lengths[i];
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    // The digits in 64 bits as far as they fit, the wide sum only for the rest.
    quint64 head = 0, frac = 0;
    int digits = 0, decimals = 0;
    for (; p < end && *p >= '0' && *p <= '9' && digits < 18; ++p, ++digits) head = head * 10 + quint64(*p - '0');
    Decimal::Raw whole = Decimal::Raw(head);
    for (; p < end && *p >= '0' && *p <= '9' && digits < 28; ++p, ++digits) whole = whole * 10 + (*p - '0');
    if (p < end && *p == '.')
        for (++p; p < end && *p >= '0' && *p <= '9' && decimals < Decimal::kScale; ++p, ++decimals) frac = frac * 10 + quint64(*p - '0');
    if (p != end || (digits == 0 && decimals == 0))
        return Decimal::fromString(QString::fromLatin1(values[i], qsizetype(lengths[i])));
    static constexpr quint64 kTens[] = {100000000, 10000000, 1000000, 100000, 10000, 1000, 100, 10, 1};
    static_assert(std::size(kTens) == Decimal::kScale + 1);
    const Decimal::Raw raw = whole * Decimal::unit() + Decimal::Raw(frac * kTens[decimals]);
    return Decimal::fromRaw(negative ? -raw : raw);
}

qint64 RawRow::integer(unsigned int i) const
{
    if (!values[i]) return 0;
    // The server's integer text, nearly every one: digits with an optional sign, read directly.
    const char* p = values[i];
    const unsigned long n = lengths[i];
    const bool negative = n > 0 && *p == '-';
    const unsigned long digits = n - (negative ? 1 : 0);
    if (digits > 0 && digits <= 18) {
        qint64 v = 0;
        unsigned long k = negative ? 1 : 0;
        for (; k < n && p[k] >= '0' && p[k] <= '9'; ++k) v = v * 10 + (p[k] - '0');
        if (k == n) return negative ? -v : v;
    }
    bool ok = false;
    const qint64 v = QByteArrayView(values[i], qsizetype(lengths[i])).trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

qint64 Connection::insertGetId(const QString& sql)
{
    if (run(sql, nullptr) < 0) return -1;
    if (m_affected < 1) {
        m_error = QStringLiteral("insert wrote no row");
        return -1;
    }
    return m_insertId;
}

QVariant Connection::scalar(const QString& sql)
{
    static const QString tmp = QStringLiteral("zav_scalar_tmp");
    if (query(sql, tmp) < 0) return QVariant();
    QVariant v;
    if (ResultSet* r = local::find(tmp)) {
        if (r->rowCount() > 0 && !r->columns().isEmpty()) { r->go(1); v = r->value(0); }
    }
    unUSE(tmp);
    return v;
}

int Connection::run(const QString& sql, const QString* name, const std::function<void(const RawRow&)>* visit)
{
    m_error.clear();
    m_errno = 0;
    m_affected = 0;
    m_failedAt = -1;
    if (!m_mysql) {
        m_error = QStringLiteral("not connected");
        return -1;
    }
    // The held begin opens the text; the positions of its statements stay the caller's.
    const bool opening = m_beginHeld;
    m_beginHeld = false;
    const int rc = opening ? send(QStringLiteral("START TRANSACTION; ") + sql, name, visit) : send(sql, name, visit);
    if (opening && m_failedAt > 0) --m_failedAt;
    // Refused at its very start, the text opened nothing: the level's next text opens it.
    else if (opening && m_failedAt == 0 && m_depth > 0) m_beginHeld = true;
    return rc;
}

int Connection::send(const QString& sql, const QString* name, const std::function<void(const RawRow&)>* visit)
{
    if (m_sent) m_sent(sql);
    QByteArray b = sql.toUtf8();
    if (mysql_real_query(m_mysql, b.constData(), b.size()) != 0) {
        m_failedAt = 0;
        return failed(sql);
    }
    int resultNo = 0;
    int statementNo = 0;
    bool ok = true;
    for (;;) {
        MYSQL_RES* res = mysql_use_result(m_mysql);
        if (res) {
            const std::function<void(const RawRow&)>* rows = visit ? visit : t_split && t_splitFirst && resultNo == 0 ? t_splitFirst : nullptr;
            if (rows && ok) {
                const unsigned int n = mysql_num_fields(res);
                const MYSQL_FIELD* fields = mysql_fetch_fields(res);
                std::vector<const char*> names(n);
                for (unsigned int i = 0; i < n; ++i) names[i] = fields[i].name;
                while (MYSQL_ROW row = mysql_fetch_row(res))
                    (*rows)(RawRow{row, mysql_fetch_lengths(res), n, unsigned(resultNo), names.data()});
            } else if (name && ok && t_split) {
                ok = landSplit(res, *t_split, &m_error);
            } else if (name && ok) {
                QString target = resultNo < m_resultNames.size() ? m_resultNames[resultNo]
                                 : resultNo == 0                  ? *name
                                                                  : *name + QString::number(resultNo);
                const QVector<Column> cols = columnsOf(target, mysql_fetch_fields(res), mysql_num_fields(res));
                // A screen reads the same set again and again: its emptied set is kept.
                ResultSet* out = local::reuse(target, cols);
                if (!out) {
                    ok = false;
                    m_error = local::lastError();
                }
                if (out) {
                    // The rows stay in memory until local SQL or a write needs them in the table.
                    ServerRows ins(out);
                    const std::vector<bool> isDate = dateColumns(cols);
                    while (MYSQL_ROW row = mysql_fetch_row(res)) landRow(ins, row, mysql_fetch_lengths(res), isDate);
                    if (!ins.finish() && ok) {
                        // Rows the local table cannot hold fail the load.
                        ok = false;
                        m_error = QStringLiteral("rows not stored locally: ") + local::lastError();
                        std::fprintf(stderr, "SQL: %s\n  in: %s\n", qPrintable(m_error), qPrintable(redactSql(sql)));
                    }
                    if (!ok) unUSE(target);
                }
            } else {
                while (mysql_fetch_row(res)) {}
            }
            if (mysql_errno(m_mysql)) {
                mysql_free_result(res);
                if (m_failedAt < 0) m_failedAt = statementNo;
                failed(sql);
                ok = false;
            } else {
                mysql_free_result(res);
            }
            ++resultNo;
        } else if (mysql_field_count(m_mysql) == 0) {
            m_affected += qint64(mysql_affected_rows(m_mysql));
            m_insertId = qint64(mysql_insert_id(m_mysql));
        } else {
            if (m_failedAt < 0) m_failedAt = statementNo;
            failed(sql);
            ok = false;
        }
        ++statementNo;
        int next = mysql_next_result(m_mysql);
        if (next == 0) continue;
        if (next > 0) {
            if (m_failedAt < 0) m_failedAt = statementNo;
            failed(sql);
            ok = false;
        }
        break;
    }
    return ok ? 1 : -1;
}

int Connection::begin()
{
    if (m_depth == 0) {
        m_beginHeld = true;
    } else if (run(QStringLiteral("SAVEPOINT zav_sp%1").arg(m_depth), nullptr) < 0) {
        return -1;
    }
    ++m_depth;
    return 1;
}

int Connection::beginSnapshot()
{
    if (m_depth > 0) return begin();
    // The level applies to the next transaction only; the session keeps READ COMMITTED.
    if (run(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"), nullptr) < 0) return -1;
    if (run(QStringLiteral("START TRANSACTION READ ONLY, WITH CONSISTENT SNAPSHOT"), nullptr) < 0) return -1;
    ++m_depth;
    return 1;
}

int Connection::commit()
{
    if (m_depth <= 0) return run(QStringLiteral("COMMIT"), nullptr);
    --m_depth;
    if (m_depth == 0) {
        m_rawTop = false;
        if (m_beginHeld) {
            m_beginHeld = false;
            return 1;
        }
        return run(QStringLiteral("COMMIT"), nullptr);
    }
    return run(QStringLiteral("RELEASE SAVEPOINT zav_sp%1").arg(m_depth), nullptr);
}

int Connection::execAndEnd(const QString& sql, const std::function<void(const RawRow&)>& visit)
{
    const auto alone = [&] { return visit ? forEachRow(sql, visit) : exec(sql); };
    if (m_depth <= 0) return alone();
    if (m_rawTop) return alone() < 0 ? -1 : commit();
    if (mayHoldTxStatement(sql))
        for (const QString& k : statementKeys(sql))
            if (txKind(k) != TxStatement::None) return refuseTx(sql, k);
    QString text = sql.trimmed();
    while (text.endsWith(u';')) text = text.chopped(1).trimmed();
    if (text.isEmpty()) return commit();
    const bool top = m_depth == 1;
    text += top ? QStringLiteral(";\nCOMMIT") : QStringLiteral(";\nRELEASE SAVEPOINT zav_sp%1").arg(m_depth - 1);
    if (run(text, nullptr, visit ? &visit : nullptr) >= 0) {
        --m_depth;
        if (top) m_rawTop = false;
        return 1;
    }
    // A refused write leaves the level open (a lost connection has dropped it already).
    if (m_depth == 0 || m_failedAt < statementKeys(sql).size()) return -1;
    // The end itself was refused: the level is over; at the top, what the server may still
    // hold open goes back.
    --m_depth;
    if (m_depth == 0 && inServerTransaction()) (void)rollback();
    return -1;
}

int Connection::rollback()
{
    // The reason of the failure that led here stays readable after a rollback that worked.
    const QString why = m_error;
    const int no = m_errno;
    int rc;
    if (m_depth <= 0) {
        rc = run(QStringLiteral("ROLLBACK"), nullptr);
    } else if (--m_depth == 0) {
        m_rawTop = false;
        // A level that sent nothing has nothing to take back.
        rc = m_beginHeld ? 1 : run(QStringLiteral("ROLLBACK"), nullptr);
        m_beginHeld = false;
    } else {
        rc = run(QStringLiteral("ROLLBACK TO SAVEPOINT zav_sp%1").arg(m_depth), nullptr);
    }
    if (rc >= 0 && !why.isEmpty()) {
        m_error = why;
        m_errno = no;
    }
    return rc;
}

bool Connection::inTransaction(const std::function<bool()>& work) { return runLevel(begin(), work); }

bool Connection::inSnapshot(const std::function<bool()>& work) { return runLevel(beginSnapshot(), work); }

bool Connection::runLevel(int begun, const std::function<bool()>& work)
{
    if (begun < 0) return false;
    const int level = m_depth;
    if (!work()) {
        // A lost connection has dropped every level already, and a work that ended its level
        // with its last writes has left nothing of it open.
        if (m_depth >= level) (void)rollback();
        return false;
    }
    if (m_depth < level) return true;
    if (commit() >= 0) return true;
    // A refused commit has ended this level already; at the top, what the server may still
    // hold open goes back.
    if (m_depth == 0 && inServerTransaction()) (void)rollback();
    return false;
}

int sqlexec(int h, const QString& sql, const QString& cursor)
{
    Connection* c = Connection::get(h);
    if (!c) return -1;
    return cursor.isEmpty() ? c->exec(sql) : c->query(sql, cursor);
}

void sqldisconnect(int h)
{
    Connection::close(h);
}
