#include "resultset.h"
#include <algorithm>
#include <set>
#include "msg.h"
#include <QThread>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <sqlite3.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <cstring>
#include <memory>
#include <type_traits>

namespace {

constexpr int kSlots = 1000;

QString norm(const QString& n) { return n.trimmed().toLower(); }

// norm(name) == n, without making norm(name) for a name of plain letters (nearly every one):
// a screen looks its sets up by name many times a second.
bool sameName(const QString& name, const QString& n)
{
    const QStringView t = QStringView(name).trimmed();
    if (std::any_of(t.begin(), t.end(), [](QChar c) { return c.unicode() >= 0x80; })) return norm(name) == n;
    if (t.size() != n.size()) return false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        char16_t c = t[i].unicode();
        if (c >= u'A' && c <= u'Z') c = char16_t(c + (u'a' - u'A'));
        if (c != n[i].unicode()) return false;
    }
    return true;
}

void appendQuoted(QString& to, const QString& n)
{
    to += u'"';
    if (n.contains(u'"')) to += QString(n).replace(u'"', QStringLiteral("\"\""));
    else to += n;
    to += u'"';
}

QString quoteIdent(const QString& n)
{
    QString s;
    s.reserve(n.size() + 2);
    appendQuoted(s, n);
    return s;
}

// The column list of a local table's CREATE statement.
QString definition(const QVector<Column>& cols)
{
    if (cols.isEmpty()) return QStringLiteral("\"_none\" INTEGER");
    QString defs;
    defs.reserve(cols.size() * 40);
    for (const Column& c : cols) {
        if (!defs.isEmpty()) defs += u',';
        appendQuoted(defs, c.name);
        defs += u' ';
        defs += declaredType(c);
    }
    return defs;
}

// Whether two column lists declare the same table (the same names and declared types):
// compared for every set a read lands, against the emptied table kept for the name, without
// writing either definition out.
bool sameDefinition(const QVector<Column>& a, const QVector<Column>& b)
{
    const auto same = [](const Column& x, const Column& y) {
        if (x.kind != y.kind || x.name != y.name) return false;
        const auto len = [](const Column& c, int none) { return c.len > 0 ? c.len : none; };
        if (x.kind == Kind::Text) return len(x, 254) == len(y, 254);
        if (x.kind == Kind::Number) return len(x, 20) == len(y, 20) && x.dec == y.dec;
        return true;
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

// Whether two of the columns share a name without case: nearly never, so checked on sorted
// hashes of the folded names rather than a set of names built for every read. Two hashes alike,
// or a name beyond plain ASCII, leave it to the careful way.
bool namesRepeat(const QVector<Column>& cols)
{
    std::vector<quint64> hashes;
    hashes.reserve(size_t(cols.size()));
    for (const Column& c : cols) {
        quint64 h = 1469598103934665603ULL;
        for (const QChar ch : c.name) {
            const char16_t u = ch.unicode();
            if (u >= 0x80) return true;
            h = (h ^ quint64(u >= u'A' && u <= u'Z' ? u + (u'a' - u'A') : u)) * 1099511628211ULL;
        }
        hashes.push_back(h);
    }
    std::sort(hashes.begin(), hashes.end());
    return std::adjacent_find(hashes.begin(), hashes.end()) != hashes.end();
}

struct Session {
    QSqlDatabase db;
    sqlite3* h = nullptr;
    // slot -> result set; slot numbers 1..kSlots
    std::map<int, std::unique_ptr<ResultSet>> sets;
    // Tables of closed result sets, emptied and kept with their column definitions for the
    // next set of that name and those columns: procedures that open and close the same sets
    // for every document would otherwise change the schema twice a set, and every change makes
    // SQLite parse the whole schema again.
    std::map<QString, QVector<Column>> spare;
    std::map<QString, QVector<Column>> defs;    // the columns of the open sets' tables
    // ResultSet::rowMap()'s keys of the last set of each table, with the columns they are of.
    std::map<QString, std::pair<QVector<Column>, std::shared_ptr<const ResultSet::RowKeys>>> rowKeys;
    int current = 1;
    int attachCounter = 0;
    QString lastError;

    Session()
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("zav_local_session"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open()) {
            std::fprintf(stderr, "local engine: %s\n", qPrintable(db.lastError().text()));
            return;
        }
        QVariant v = db.driver()->handle();
        if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
            h = *static_cast<sqlite3* const*>(v.constData());
        exec("PRAGMA journal_mode=OFF");
        exec("PRAGMA synchronous=OFF");
        exec("PRAGMA temp_store=MEMORY");
    }

    int exec(const char* sql)
    {
        char* err = nullptr;
        int rc = sqlite3_exec(h, sql, nullptr, nullptr, &err);
        if (rc != SQLITE_OK) {
            lastError = QString::fromUtf8(err ? err : sqlite3_errmsg(h));
            sqlite3_free(err);
            return -1;
        }
        return 1;
    }
    int exec(const QString& sql) { return exec(sql.toUtf8().constData()); }

    ResultSet* byName(const QString& name, int* slotOut = nullptr)
    {
        const QString n = norm(name);
        for (auto& [slot, r] : sets)
            if (sameName(r->name(), n)) {
                if (slotOut) *slotOut = slot;
                return r.get();
            }
        return nullptr;
    }

    int firstFree() const
    {
        for (int i = 1; i <= kSlots; ++i)
            if (!sets.count(i)) return i;
        return kSlots + 1;
    }

    void close(int slot)
    {
        auto it = sets.find(slot);
        if (it == sets.end()) return;
        ResultSet* r = it->second.get();
        if (r->file().isEmpty()) {
            const auto d = defs.find(r->table());
            // Rows still held in memory never reached the table: it is empty already.
            if (d != defs.end() && (r->held() || exec(QStringLiteral("DELETE FROM %1").arg(r->table())) > 0)) spare[r->table()] = d->second;
            else exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(r->table()));
            if (d != defs.end()) defs.erase(d);
        } else {
            QString schema = r->table().section(u'.', 0, 0);
            exec(QStringLiteral("DROP VIEW IF EXISTS temp.%1").arg(quoteIdent(norm(r->name()))));
            sets.erase(it);
            exec(QStringLiteral("DETACH DATABASE %1").arg(schema));
            return;
        }
        sets.erase(it);
    }
};

Session& session()
{
    static Session s;
    return s;
}

void fail(const char* where)
{
    Session& s = session();
    s.lastError = QString::fromUtf8(sqlite3_errmsg(s.h));
    std::fprintf(stderr, "local engine (%s): %s\n", where, qPrintable(s.lastError));
}

// A plain decimal text ("-1234.56"): its digits as a whole number and how many of them are
// decimals. False for anything else or more than 15 significant digits.
bool plainDecimal(const char* p, const char* end, long long* digits, int* decimals, bool* negative)
{
    *negative = p < end && *p == '-';
    if (*negative) ++p;
    long long v = 0;
    int seen = 0, significant = 0, dec = -1;
    for (; p < end; ++p) {
        if (*p >= '0' && *p <= '9') {
            ++seen;
            if ((v != 0 || *p != '0') && ++significant > 15) return false;
            v = v * 10 + (*p - '0');
            if (dec >= 0) ++dec;
        } else if (*p == '.' && dec < 0) {
            dec = 0;
        } else {
            return false;
        }
    }
    if (seen == 0) return false;
    if (v == 0) *negative = false;   // "-0.00" is 0
    *digits = v;
    *decimals = dec < 0 ? 0 : dec;
    return true;
}

// A server's DECIMAL or floating text as the double the engine stores for it; false when the
// text is not plainly a number.
// Up to 15 digits over a power of ten up to 10^22 are both exact doubles, so their one division
// is the correctly rounded value of a plain decimal text.
constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool serverDouble(const char* utf8, int len, double* out, int* decimals)
{
    long long digits = 0;
    int dec = 0;
    bool negative = false;
    if (len > 0 && plainDecimal(utf8, utf8 + len, &digits, &dec, &negative) && dec <= 22) {
        const double v = double(digits) / kTens[dec];
        *out = negative ? -v : v;
        *decimals = dec;
        return true;
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(utf8, utf8 + len, v);
    if (ec == std::errc() && end == utf8 + len && len > 0 && std::isfinite(v)) {
        *out = v;
        *decimals = -1;
        return true;
    }
    return false;
}

bool serverWhole(const char* utf8, int len, long long* out)
{
    const auto [end, ec] = std::from_chars(utf8, utf8 + len, *out);
    return ec == std::errc() && end == utf8 + len && len > 0;
}

} // namespace

// A value of a server read kept in memory, as the engine would store it. Plain data: a block
// of rows is taken without making its cells, each row's made as it is begun.
struct ResultSet::HeldCell {
    enum Tag : qint8 { Null, Real, Whole, Text };
    union {
        double d;     // a number that is no plain decimal
        qint64 i;     // a whole number, or a plain decimal's digits
        const char* p;   // a text, in the rows' bytes
    };
    qint32 len;   // a text's length
    Tag tag;
    qint8 dec;    // a plain decimal's decimals; -1 for a number kept as `d`
    static constexpr HeldCell null()
    {
        HeldCell c{};
        c.i = 0;
        c.len = 0;
        c.tag = Null;
        c.dec = -1;
        return c;
    }
};
static_assert(std::is_trivially_default_constructible_v<ResultSet::HeldCell>);

// Rows of a server read kept in memory, in blocks that never move once filled: a read of
// unknown length grows without copying what it holds.
struct ResultSet::Held {
    static constexpr int kBlockRows = 1024;
    static constexpr size_t kTextBlock = 1 << 20;
    int ncols = 0;
    int rows = 0;
    // kBlockRows rows each, row after row; a block's room is taken whole, a row's cells made as
    // the row is begun, so a short read makes only its own rows' cells.
    std::vector<std::unique_ptr<HeldCell[]>> blocks;
    std::vector<std::unique_ptr<char[]>> texts;
    size_t textFree = 0;           // room left in the last text block
    bool needsTable = false;       // a text the engine converts in its own way
    const HeldCell& at(int row, int col) const
    {
        return blocks[size_t(row / kBlockRows)][size_t(row % kBlockRows) * size_t(ncols) + size_t(col)];
    }
    HeldCell& at(int row, int col) { return blocks[size_t(row / kBlockRows)][size_t(row % kBlockRows) * size_t(ncols) + size_t(col)]; }
    // Begins row `row`: its cells NULL, or those of `from`.
    HeldCell* rowCells(int row, const HeldCell* from = nullptr)
    {
        if (size_t(row / kBlockRows) >= blocks.size())
            blocks.push_back(std::make_unique_for_overwrite<HeldCell[]>(size_t(kBlockRows) * size_t(std::max(ncols, 1))));
        HeldCell* cells = blocks[size_t(row / kBlockRows)].get() + size_t(row % kBlockRows) * size_t(ncols);
        if (from)
            std::copy_n(from, ncols, cells);
        else
            std::fill_n(cells, ncols, HeldCell::null());
        return cells;
    }
    const char* keep(const char* utf8, int len)
    {
        if (len <= 0) return "";   // an empty text, which is no NULL
        if (size_t(len) > textFree) {
            const size_t size = std::max(kTextBlock, size_t(len));
            texts.push_back(std::make_unique_for_overwrite<char[]>(size));
            if (texts.size() == 1) firstTextSize = size;
            textNext = texts.back().get();
            textFree = size;
        }
        char* at = textNext;
        std::memcpy(at, utf8, size_t(len));
        textNext += len;
        textFree -= size_t(len);
        return at;
    }
    // Emptied for another read of the same columns, keeping the room of its first block of rows
    // and of texts: a screen that fills one set again and again allocates once.
    void recycle()
    {
        borrowed.clear();
        rows = 0;
        needsTable = false;
        filling = nullptr;
        if (blocks.size() > 1) blocks.resize(1);
        if (texts.size() > 1) texts.resize(1);
        textNext = texts.empty() ? nullptr : texts.front().get();
        textFree = texts.empty() ? 0 : firstTextSize;
    }
    char* textNext = nullptr;
    size_t firstTextSize = 0;
    HeldCell* filling = nullptr;   // the cells of the row a read is filling
    // Other sets' rows whose texts cells of these point into (see ServerRows::copy): kept while
    // these are, and never emptied for another read meanwhile (zap recycles only rows no one
    // else holds).
    std::vector<std::shared_ptr<const Held>> borrowed;
};

// ---------------------------------------------------------------- column types

QString declaredType(const Column& c)
{
    switch (c.kind) {
    case Kind::Text: return QStringLiteral("VARCHAR(") + QString::number(c.len > 0 ? c.len : 254) + QStringLiteral(") COLLATE RTRIM");
    case Kind::Number:
        return QStringLiteral("REAL(") + QString::number(c.len > 0 ? c.len : 20) + u',' + QString::number(c.dec) + u')';
    case Kind::Date: return QStringLiteral("DATE");
    case Kind::DateTime: return QStringLiteral("DATETIME");
    case Kind::Logical: return QStringLiteral("BOOLEAN");
    case Kind::Integer: return QStringLiteral("INTEGER");
    }
    return QStringLiteral("TEXT");
}

Kind kindOfDeclaredType(const QString& declIn, int* len, int* dec)
{
    QString decl = declIn.toUpper();
    int l = 0, d = 0;
    int open = decl.indexOf(u'(');
    if (open >= 0) {
        QString inner = decl.mid(open + 1, decl.indexOf(u')', open) - open - 1);
        l = inner.section(u',', 0, 0).trimmed().toInt();
        d = inner.section(u',', 1, 1).trimmed().toInt();
    }
    if (len) *len = l;
    if (dec) *dec = d;
    if (decl.startsWith(QLatin1String("DATETIME")) || decl.startsWith(QLatin1String("TIMESTAMP"))) return Kind::DateTime;
    if (decl.startsWith(QLatin1String("DATE"))) return Kind::Date;
    if (decl.startsWith(QLatin1String("BOOL"))) return Kind::Logical;
    if (decl.contains(QLatin1String("INT"))) return Kind::Integer;
    if (decl.contains(QLatin1String("REAL")) || decl.contains(QLatin1String("NUM")) ||
        decl.contains(QLatin1String("DEC")) || decl.contains(QLatin1String("DOUB")) ||
        decl.contains(QLatin1String("FLOA")))
        return Kind::Number;
    return Kind::Text;
}

// ---------------------------------------------------------------- ResultSet

namespace {
// One count for all sets, so that a set made where another was never takes its mark.
quint64 nextVersion()
{
    static quint64 count = 0;
    return ++count;
}
} // namespace

ResultSet::ResultSet(QString name, QString table, QVector<Column> cols, int slot, QString file)
    : m_name(name.trimmed()), m_table(std::move(table)), m_file(std::move(file)), m_cols(std::move(cols)), m_slot(slot)
{
    // A result set begins on an empty table of its own (see local::create).
    if (m_file.isEmpty()) m_emptyAt = sqlite3_total_changes64(session().h);
    m_version = nextVersion();
}

ResultSet::~ResultSet()
{
    sqlite3_finalize(m_rowStmt);
    for (sqlite3_stmt* st : m_setStmts) sqlite3_finalize(st);
    for (sqlite3_stmt* st : std::as_const(m_setManyStmts)) sqlite3_finalize(st);
}

QStringList ResultSet::columnNames() const
{
    QStringList out;
    for (const Column& c : m_cols) out << c.name;
    return out;
}

int ResultSet::columnIndex(const QString& name) const
{
    // Reports ask for the same few names row after row.
    const auto known = m_colIndex.constFind(name);
    if (known != m_colIndex.constEnd()) return known.value();
    const QString n = name.trimmed();
    int found = -1;
    // Names alike but for case are of one length.
    for (int i = 0; i < m_cols.size() && found < 0; ++i)
        if (m_cols[i].name.size() == n.size() && m_cols[i].name.compare(n, Qt::CaseInsensitive) == 0) found = i;
    if (m_colIndex.size() < 1024) m_colIndex.insert(name, found);
    return found;
}

void ResultSet::invalidate() const
{
    m_idsValid = false;
    m_curValid = false;
    m_version = nextVersion();
}

std::pair<quint64, qint64> ResultSet::rowsMark() const
{
    // Rows in memory change only through this set; a table also through any local SQL, which
    // the engine's count of rows written shows.
    return {m_version, m_held ? -1 : sqlite3_total_changes64(session().h)};
}

// No row of any local table written since this set's was made empty, by any way of writing: it
// is empty still, without asking (every read lands in a new set).
bool ResultSet::knownEmpty() const
{
    if (m_emptyAt >= 0 && sqlite3_total_changes64(session().h) == m_emptyAt) return true;
    m_emptyAt = -1;
    return false;
}

void ResultSet::loadRowIds() const
{
    if (m_idsValid) return;
    m_rowids.clear();
    if (knownEmpty()) {
        m_idsValid = true;
        return;
    }
    sqlite3_stmt* st = nullptr;
    QByteArray sql = QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid").arg(m_table).toUtf8();
    if (sqlite3_prepare_v2(session().h, sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) m_rowids.push_back(sqlite3_column_int64(st, 0));
    } else {
        fail("row ids");
    }
    sqlite3_finalize(st);
    m_idsValid = true;
}

int ResultSet::rowCount() const
{
    if (m_held) return m_held->rows;
    loadRowIds();
    return int(m_rowids.size());
}

qint64 ResultSet::rowidAt(int recno) const
{
    // Held rows go into a table of their own, in order: their rowids are their recnos.
    if (m_held) return recno >= 1 && recno <= m_held->rows ? recno : -1;
    loadRowIds();
    if (recno < 1 || recno > int(m_rowids.size())) return -1;
    return m_rowids[size_t(recno - 1)];
}

bool ResultSet::go(int recno)
{
    int n = rowCount();
    m_curValid = false;
    if (n == 0) { m_recno = 0; return false; }
    if (recno < 1) { m_recno = 1; return false; }
    if (recno > n) { m_recno = n + 1; return false; }
    m_recno = recno;
    return true;
}

bool ResultSet::skip(int n)
{
    int target = m_recno + n;
    int count = rowCount();
    m_curValid = false;
    if (target > count) { m_recno = count + 1; return false; }
    if (target < 1) { m_recno = count ? 1 : 0; return false; }
    m_recno = target;
    return true;
}

QVariant ResultSet::readValue(sqlite3_stmt* st, int i, int col) const
{
    int type = sqlite3_column_type(st, i);
    if (type == SQLITE_NULL) return QVariant();
    switch (m_cols[col].kind) {
    case Kind::Text:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
    case Kind::Number:
        if (type == SQLITE_TEXT)
            return QVariant::fromValue(Decimal::fromString(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)))));
        if (type == SQLITE_INTEGER) return QVariant::fromValue(Decimal(static_cast<long long>(sqlite3_column_int64(st, i))));
        return QVariant::fromValue(Decimal::fromDouble(sqlite3_column_double(st, i)));
    case Kind::Date: {
        QDate d = QDate::fromString(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))).left(10), Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
    }
    case Kind::DateTime: {
        QString t = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        t.replace(u' ', u'T');
        return QDateTime::fromString(t, Qt::ISODate);
    }
    case Kind::Logical: return sqlite3_column_int64(st, i) != 0;
    case Kind::Integer: return static_cast<qlonglong>(sqlite3_column_int64(st, i));
    }
    return QVariant();
}

void ResultSet::bindValue(sqlite3_stmt* st, int index, int col, const QVariant& v) const
{
    if (!v.isValid() || v.isNull()) { sqlite3_bind_null(st, index); return; }
    switch (m_cols[col].kind) {
    case Kind::Text: {
        QByteArray b = v.toString().toUtf8();
        sqlite3_bind_text(st, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    case Kind::Number: {
        Decimal d = v.canConvert<Decimal>() && v.metaType() == QMetaType::fromType<Decimal>()
                        ? v.value<Decimal>()
                        : Decimal::fromString(v.toString());
        sqlite3_bind_double(st, index, d.toDouble());
        return;
    }
    case Kind::Date: {
        QDate d = v.metaType().id() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
        if (!d.isValid()) { sqlite3_bind_null(st, index); return; }
        QByteArray b = d.toString(Qt::ISODate).toUtf8();
        sqlite3_bind_text(st, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    case Kind::DateTime: {
        QDateTime d = v.toDateTime();
        if (!d.isValid()) { sqlite3_bind_null(st, index); return; }
        QByteArray b = d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        sqlite3_bind_text(st, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    case Kind::Logical:
        sqlite3_bind_int(st, index, v.toBool() ? 1 : 0);
        return;
    case Kind::Integer:
        sqlite3_bind_int64(st, index, v.toLongLong());
        return;
    }
}

bool ResultSet::forEachRow(const QVector<int>& cols, const std::function<void(const QVariantList&)>& fn, int first,
                           int last) const
{
    if (m_held) {
        // The rows stay readable to the end even when `fn` sends them into the table.
        const std::shared_ptr<Held> h = m_held;
        first = std::max(first, 1);
        last = last < 1 ? h->rows : std::min(last, h->rows);
        QVariantList row;
        row.reserve(cols.size());
        for (int r = first; r <= last; ++r) {
            row.clear();
            for (int c : cols) row << (c >= 0 && c < m_cols.size() ? heldValue(*h, r - 1, c) : QVariant());
            fn(row);
        }
        return true;
    }
    if (knownEmpty()) return true;
    // Only the wanted columns are selected: the local engine decodes every selected column.
    QStringList names;
    QVector<int> at;   // the statement's column of each wanted one, -1 for none
    for (int c : cols) {
        if (c < 0 || c >= m_cols.size()) {
            at << -1;
            continue;
        }
        at << int(names.size());
        names << quoteIdent(m_cols[c].name);
    }
    if (names.isEmpty()) names << QStringLiteral("NULL");
    sqlite3_stmt* st = nullptr;
    // The rows between two recnos are those between their rowids: the set's order is the rowid's.
    QString range;
    if (first > 1 || last >= 1) {
        const int n = rowCount();
        first = std::max(first, 1);
        last = last < 1 ? n : std::min(last, n);
        if (first > last) return true;
        range = QStringLiteral(" WHERE rowid BETWEEN %1 AND %2").arg(QString::number(rowidAt(first)), QString::number(rowidAt(last)));
    }
    const QByteArray sql = QStringLiteral("SELECT %1 FROM %2%3 ORDER BY rowid").arg(names.join(u','), m_table, range).toUtf8();
    if (sqlite3_prepare_v2(session().h, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        fail("read rows");
        sqlite3_finalize(st);
        return false;
    }
    QVariantList row;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        row.clear();
        for (int i = 0; i < cols.size(); ++i) row << (at[i] >= 0 ? readValue(st, at[i], cols[i]) : QVariant());
        fn(row);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) fail("read rows");
    return rc == SQLITE_DONE;
}

bool ResultSet::eachRow(const std::function<void()>& fn)
{
    const int keep = m_recno;
    if (m_held) {
        // value() reads each cell it is asked for straight from the held rows.
        const int rows = m_held->rows;
        for (int r = 1; r <= rows; ++r) {
            m_curValid = false;
            m_recno = r;
            fn();
        }
        m_recno = keep;
        m_curValid = false;
        return true;
    }
    loadRowIds();
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(m_table).toUtf8();
    if (sqlite3_prepare_v2(session().h, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        fail("read rows");
        sqlite3_finalize(st);
        return false;
    }
    const int n = std::min<int>(sqlite3_column_count(st), m_cols.size());
    int rc = SQLITE_ROW;
    int recno = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        m_cur.clear();
        for (int i = 0; i < n; ++i) m_cur << readValue(st, i, i);
        m_curValid = true;
        m_recno = ++recno;
        fn();
    }
    sqlite3_finalize(st);
    m_recno = keep;
    m_curValid = false;
    if (rc != SQLITE_DONE) fail("read rows");
    return rc == SQLITE_DONE;
}

bool ResultSet::readRow(qint64 rowid, QVariantList* out) const
{
    if (m_held) {
        if (rowid < 1 || rowid > m_held->rows) return false;
        for (int i = 0; i < m_cols.size(); ++i) *out << heldValue(*m_held, int(rowid - 1), i);
        return true;
    }
    if (!m_rowStmt) {
        const QByteArray sql = QStringLiteral("SELECT * FROM %1 WHERE rowid=?").arg(m_table).toUtf8();
        if (sqlite3_prepare_v2(session().h, sql.constData(), -1, &m_rowStmt, nullptr) != SQLITE_OK) {
            fail("read row");
            sqlite3_finalize(m_rowStmt);
            m_rowStmt = nullptr;
            return false;
        }
    }
    sqlite3_bind_int64(m_rowStmt, 1, rowid);
    const bool found = sqlite3_step(m_rowStmt) == SQLITE_ROW;
    if (found) {
        const int n = std::min<int>(sqlite3_column_count(m_rowStmt), m_cols.size());
        for (int i = 0; i < n; ++i) *out << readValue(m_rowStmt, i, i);
    }
    sqlite3_reset(m_rowStmt);
    return found;
}

void ResultSet::loadCurrent() const
{
    if (m_curValid) return;
    m_cur.clear();
    const qint64 id = rowidAt(m_recno);
    if (id >= 0) readRow(id, &m_cur);
    m_curValid = true;
}

QVariant ResultSet::value(int col) const
{
    if (col < 0 || col >= m_cols.size()) return QVariant();
    if (m_held) return m_recno >= 1 && m_recno <= m_held->rows ? heldValue(*m_held, m_recno - 1, col) : QVariant();
    loadCurrent();
    return col < m_cur.size() ? m_cur[col] : QVariant();
}

QVariant ResultSet::value(const QString& col) const { return value(columnIndex(col)); }

QVariant ResultSet::valueAt(int recno, const QString& col) const
{
    // Another row is read on its own: the current row and its values stay as they are.
    if (recno == m_recno) return value(col);
    const int c = columnIndex(col);
    if (m_held) return c >= 0 && recno >= 1 && recno <= m_held->rows ? heldValue(*m_held, recno - 1, c) : QVariant();
    const qint64 id = rowidAt(recno);
    QVariantList row;
    if (c < 0 || id < 0 || !readRow(id, &row)) return QVariant();
    return c < row.size() ? row[c] : QVariant();
}

QVariantList ResultSet::rowValues() const
{
    loadCurrent();
    return m_cur;
}

QVariantMap ResultSet::rowMap() const
{
    if (!m_rowKeys) {
        // A document's sets are read again for every document, of the same columns: their
        // order by name is worked out once for each table and its names.
        auto& [names, keys] = session().rowKeys[m_table];
        const auto sameNames = [](const Column& a, const Column& b) { return a.name == b.name; };
        if (!keys || !std::equal(names.begin(), names.end(), m_cols.begin(), m_cols.end(), sameNames)) {
            auto made = std::make_shared<RowKeys>();
            made->reserve(size_t(m_cols.size()));
            for (int i = 0; i < m_cols.size(); ++i) made->emplace_back(m_cols[i].name.toLower(), i);
            std::stable_sort(made->begin(), made->end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            names = m_cols;
            keys = std::move(made);
        }
        m_rowKeys = keys;
    }
    // In key order, each name placed at the end of the map without a search.
    QVariantMap out;
    if (m_held) {
        const bool on = m_recno >= 1 && m_recno <= m_held->rows;
        for (const auto& [name, col] : *m_rowKeys) out.insert(out.cend(), name, on ? heldValue(*m_held, m_recno - 1, col) : QVariant());
        return out;
    }
    const QVariantList v = rowValues();
    for (const auto& [name, col] : *m_rowKeys) out.insert(out.cend(), name, v.value(col));
    return out;
}

QString ResultSet::text(const QString& col) const { return value(col).toString(); }

Decimal numOf(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>();
    // A flag's text is "true" or "false", no number.
    if (v.metaType() == QMetaType::fromType<bool>()) return Decimal(v.toBool() ? 1 : 0);
    return Decimal::fromString(v.toString());
}

namespace {
Decimal heldDecimal(const ResultSet::HeldCell& c);
} // namespace

Decimal ResultSet::num(const QString& col) const { return num(columnIndex(col)); }

const ResultSet::HeldCell* ResultSet::heldCell(int col) const
{
    if (!m_held || col < 0 || col >= m_cols.size() || m_recno < 1 || m_recno > m_held->rows) return nullptr;
    return &m_held->at(m_recno - 1, col);
}

Decimal ResultSet::num(int col) const
{
    // A held number is made straight from its cell, without a QVariant between.
    if (const HeldCell* c = heldCell(col)) {
        if (c->tag == HeldCell::Real) return heldDecimal(*c);
        if (c->tag == HeldCell::Null) return Decimal();
    }
    return numOf(value(col));
}

QString ResultSet::text(int col) const
{
    // A held text of a text column is made straight from its bytes.
    if (const HeldCell* c = heldCell(col); c && m_cols[col].kind == Kind::Text) {
        if (c->tag == HeldCell::Text) return QString::fromUtf8(c->p, c->len);
        if (c->tag == HeldCell::Null) return QString();
    }
    return value(col).toString();
}

QDate ResultSet::date(const QString& col) const { return value(col).toDate(); }
bool ResultSet::logical(const QString& col) const { return value(col).toBool(); }
qlonglong ResultSet::integer(const QString& col) const { return integer(columnIndex(col)); }

qlonglong ResultSet::integer(int col) const
{
    if (const HeldCell* c = heldCell(col)) {
        if (c->tag == HeldCell::Real) return heldDecimal(*c).toLongLong();
        if (c->tag == HeldCell::Whole && m_cols[col].kind != Kind::Logical) return c->i;
    }
    QVariant v = value(col);
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>().toLongLong();
    return v.toLongLong();
}

namespace {
// A write statement kept for the set's life: prepared on first use, null again when it failed.
bool prepareOnce(sqlite3_stmt*& st, const QString& sql)
{
    if (st) return true;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(session().h, text.constData(), -1, &st, nullptr) == SQLITE_OK) return true;
    sqlite3_finalize(st);
    st = nullptr;
    return false;
}
} // namespace

bool ResultSet::setValue(const QString& colName, const QVariant& v)
{
    materialize();
    int col = columnIndex(colName);
    qint64 id = rowidAt(m_recno);
    if (col < 0 || id < 0) return false;
    if (m_setStmts.size() < size_t(m_cols.size())) m_setStmts.resize(size_t(m_cols.size()), nullptr);
    sqlite3_stmt*& st = m_setStmts[size_t(col)];
    bool ok = prepareOnce(st, QStringLiteral("UPDATE %1 SET %2=? WHERE rowid=?").arg(m_table, quoteIdent(m_cols[col].name)));
    if (ok) {
        bindValue(st, 1, col, v);
        sqlite3_bind_int64(st, 2, id);
        ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    if (!ok) fail("set value");
    m_curValid = false;
    return ok;
}

bool ResultSet::setValues(const QStringList& colNames, const QVariantList& v)
{
    materialize();
    QVector<int> cols;
    QStringList sets;
    for (const QString& n : colNames) {
        const int col = columnIndex(n);
        if (col < 0) return false;
        cols << col;
        sets << quoteIdent(m_cols[col].name) + QStringLiteral("=?");
    }
    const qint64 id = rowidAt(m_recno);
    if (id < 0 || cols.isEmpty() || v.size() != cols.size()) return false;
    const QString key = sets.join(u',');
    sqlite3_stmt*& st = m_setManyStmts[key];
    bool ok = prepareOnce(st, QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(m_table, key));
    if (ok) {
        for (int i = 0; i < cols.size(); ++i) bindValue(st, i + 1, cols[i], v[i]);
        sqlite3_bind_int64(st, int(cols.size()) + 1, id);
        ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    if (!ok) fail("set values");
    m_curValid = false;
    return ok;
}

int ResultSet::append(const QVariantMap& values)
{
    materialize();
    QStringList names, marks;
    QVector<int> cols;
    QVariantList vals;
    for (auto it = values.begin(); it != values.end(); ++it) {
        int c = columnIndex(it.key());
        if (c < 0) continue;
        names << quoteIdent(m_cols[c].name);
        marks << QStringLiteral("?");
        cols << c;
        vals << it.value();
    }
    QString sql = names.isEmpty()
                      ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_table)
                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_table, names.join(u','), marks.join(u','));
    sqlite3_stmt* st = nullptr;
    QByteArray b = sql.toUtf8();
    bool ok = sqlite3_prepare_v2(session().h, b.constData(), -1, &st, nullptr) == SQLITE_OK;
    if (ok) {
        for (int i = 0; i < cols.size(); ++i) bindValue(st, i + 1, cols[i], vals[i]);
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    if (!ok) fail("append");
    sqlite3_finalize(st);
    if (!ok) return 0;
    qint64 id = sqlite3_last_insert_rowid(session().h);
    if (m_idsValid) m_rowids.push_back(id);
    m_recno = rowCount();
    m_curValid = false;
    return m_recno;
}

bool ResultSet::deleteRow()
{
    materialize();
    qint64 id = rowidAt(m_recno);
    if (id < 0) return false;
    int rc = session().exec(QStringLiteral("DELETE FROM %1 WHERE rowid=%2").arg(m_table, QString::number(id)));
    invalidate();
    if (m_recno > rowCount()) m_recno = rowCount() + (rowCount() ? 1 : 0);
    return rc > 0;
}

bool ResultSet::zap()
{
    if (m_held) {
        // The table holds none of them: it is empty, without asking it. Rows no reader holds
        // any more leave their room to the next read.
        if (m_held.use_count() == 1) {
            m_held->recycle();
            m_spare = std::move(m_held);
        }
        m_held.reset();
        invalidate();
        m_rowids.clear();
        m_idsValid = true;
        m_recno = 0;
        return true;
    }
    // A table no local row was written to since it was emptied is empty still.
    if (knownEmpty()) {
        invalidate();
        m_rowids.clear();
        m_idsValid = true;
        m_recno = 0;
        return true;
    }
    int rc = session().exec(QStringLiteral("DELETE FROM %1").arg(m_table));
    invalidate();
    if (rc > 0) {
        m_rowids.clear();
        m_idsValid = true;
        if (m_file.isEmpty()) m_emptyAt = sqlite3_total_changes64(session().h);
    }
    m_recno = 0;
    return rc > 0;
}

// ---------------------------------------------------------------- held rows

namespace {
// The double the engine stores for a held number.
double heldDouble(const ResultSet::HeldCell& c)
{
    if (c.dec < 0) return c.d;
    const double v = double(c.i < 0 ? -c.i : c.i) / kTens[c.dec];
    return c.i < 0 ? -v : v;
}

// The Decimal the engine's value of a held number reads back as (see heldValue()).
Decimal heldDecimal(const ResultSet::HeldCell& c)
{
    // A plain decimal of up to 15 digits and 8 decimals is the double's shortest text, the
    // value Decimal::fromDouble() gives; it is taken from the digits without the text.
    if (c.dec >= 0 && c.dec <= Decimal::kScale) {
        Decimal::Raw raw = c.i;
        for (int k = c.dec; k < Decimal::kScale; ++k) raw *= 10;
        return Decimal::fromRaw(raw);
    }
    return Decimal::fromDouble(heldDouble(c));
}

bool digit(char c) { return c >= '0' && c <= '9'; }

// The cell of a number column that `d` makes, as its plain decimal text would (its digits
// without trailing zeros, up to 15 of them); false for a number kept otherwise. Worked in 64
// bits: an amount's raw value fits them.
bool plainNumberCell(const Decimal& d, ResultSet::HeldCell* c)
{
    if (d.isOverflow()) return false;
    const Decimal::Raw whole = d.raw();
    constexpr Decimal::Raw kWide = Decimal::Raw(1) << 62;
    if (whole <= -kWide || whole >= kWide) return false;
    qint64 raw = qint64(whole);
    int dec = Decimal::kScale;
    while (dec > 0 && raw % 10 == 0) {
        raw /= 10;
        --dec;
    }
    if ((raw < 0 ? -raw : raw) >= 1000000000000000LL) return false;
    *c = ResultSet::HeldCell::null();
    c->tag = ResultSet::HeldCell::Real;
    c->i = raw;
    c->dec = qint8(dec);
    return true;
}
} // namespace

QVariant ResultSet::heldValue(const Held& h, int row, int col) const
{
    // What readValue() gives for the value the engine would hold.
    const HeldCell& c = h.at(row, col);
    const Kind kind = m_cols[col].kind;
    switch (c.tag) {
    case HeldCell::Null: return QVariant();
    case HeldCell::Real: return QVariant::fromValue(heldDecimal(c));
    case HeldCell::Whole:
        if (kind == Kind::Logical) return c.i != 0;
        return static_cast<qlonglong>(c.i);
    case HeldCell::Text: break;
    }
    const char* p = c.p;
    switch (kind) {
    case Kind::Text: return QString::fromUtf8(p, c.len);
    case Kind::Date: {
        QDate d;
        if (c.len >= 10 && digit(p[0]) && digit(p[1]) && digit(p[2]) && digit(p[3]) && p[4] == '-' && digit(p[5]) &&
            digit(p[6]) && p[7] == '-' && digit(p[8]) && digit(p[9]) && (c.len == 10 || !digit(p[10])))
            d = QDate((p[0] - '0') * 1000 + (p[1] - '0') * 100 + (p[2] - '0') * 10 + (p[3] - '0'), (p[5] - '0') * 10 + (p[6] - '0'),
                      (p[8] - '0') * 10 + (p[9] - '0'));
        else
            d = QDate::fromString(QString::fromUtf8(p, c.len).left(10), Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
    }
    case Kind::DateTime: {
        QString t = QString::fromUtf8(p, c.len);
        t.replace(u' ', u'T');
        return QDateTime::fromString(t, Qt::ISODate);
    }
    case Kind::Number: return QVariant::fromValue(Decimal::fromString(QString::fromUtf8(p, c.len)));
    case Kind::Logical:
    case Kind::Integer: return QVariant();   // such texts go into the table at once
    }
    return QVariant();
}

bool ResultSet::materialize()
{
    if (!m_held) return true;
    // The inserter below must see the set as a table of its own.
    const std::shared_ptr<Held> h = std::move(m_held);
    m_held.reset();
    const int keep = m_recno;
    bool ok = true;
    {
        RowInserter ins(this);
        for (int row = 0; row < h->rows && ok; ++row) {
            for (int col = 0; col < h->ncols; ++col) {
                const HeldCell& c = h->at(row, col);
                switch (c.tag) {
                case HeldCell::Null: ins.bindNull(col); break;
                case HeldCell::Real: ins.bindDouble(col, heldDouble(c)); break;
                case HeldCell::Whole: ins.bindWhole(col, c.i); break;
                case HeldCell::Text: ins.bindText(col, c.p, c.len); break;
                }
            }
            ok = ins.step();
        }
        ok = ins.finish() && ok;
    }
    if (!ok) std::fprintf(stderr, "local engine: the rows of %s not stored: %s\n", qPrintable(m_name), qPrintable(session().lastError));
    invalidate();
    m_recno = keep;
    return ok;
}

bool ResultSet::writeRows(const QVector<int>& cols, const QVector<std::pair<int, QVariantList>>& rows)
{
    for (int col : cols)
        if (col < 0 || col >= m_cols.size()) return false;
    for (const auto& [recno, values] : rows)
        if (recno < 1 || recno > rowCount() || values.size() != cols.size()) return false;
    if (rows.isEmpty() || cols.isEmpty()) return true;
    m_curValid = false;
    if (m_held) {
        // Every value made a cell before any is written: the rows take all of them in memory, or
        // all go through the table.
        std::vector<HeldCell> cells;
        cells.reserve(size_t(rows.size()) * size_t(cols.size()));
        bool held = true;
        for (const auto& [recno, values] : rows)
            for (int i = 0; held && i < cols.size(); ++i) {
                const QVariant& v = values[i];
                HeldCell& c = cells.emplace_back(HeldCell::null());
                if (!v.isValid() || v.isNull()) continue;
                switch (m_cols[cols[i]].kind) {
                case Kind::Number:
                    held = plainNumberCell(numOf(v), &c);
                    break;
                case Kind::Integer:
                case Kind::Logical:
                    c.tag = HeldCell::Whole;
                    c.i = m_cols[cols[i]].kind == Kind::Logical ? qint64(v.toBool()) : qint64(v.toLongLong());
                    break;
                default: held = false; break;
                }
            }
        if (held) {
            size_t k = 0;
            for (const auto& row : rows)
                for (int col : cols) m_held->at(row.first - 1, col) = cells[k++];
            m_version = nextVersion();
            return true;
        }
        if (!materialize()) return false;
    }
    QStringList sets;
    for (int col : cols) sets << quoteIdent(m_cols[col].name) + QStringLiteral("=?");
    const QString key = sets.join(u',');
    sqlite3_stmt*& st = m_setManyStmts[key];
    if (!prepareOnce(st, QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(m_table, key))) {
        fail("write rows");
        return false;
    }
    bool ok = true;
    session().exec("SAVEPOINT zav_rows");
    for (auto row = rows.cbegin(); ok && row != rows.cend(); ++row) {
        for (int i = 0; i < cols.size(); ++i) bindValue(st, i + 1, cols[i], row->second[i]);
        sqlite3_bind_int64(st, int(cols.size()) + 1, rowidAt(row->first));
        ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
    }
    sqlite3_clear_bindings(st);
    if (!ok) fail("write rows");
    session().exec("RELEASE zav_rows");
    return ok;
}

ServerRows::ServerRows(ResultSet* rs) : m_rs(rs), m_h(std::move(rs->m_spare))
{
    if (!m_h) m_h = std::make_shared<ResultSet::Held>();
    m_h->ncols = int(rs->columns().size());
    for (const Column& c : rs->columns()) m_kinds.push_back(c.kind);
    // Rows after rows of the table keep their order only in the table.
    if (rs->rowCount() > 0) m_h->needsTable = true;
}

ServerRows::~ServerRows() { finish(); }

ResultSet::HeldCell* ServerRows::beginRow()
{
    if (!m_h->filling) m_h->filling = m_h->rowCells(m_h->rows);
    return m_h->filling;
}

// Once a field: the row is begun by its first.
inline ResultSet::HeldCell& ServerRows::cell(int col) { return (m_h->filling ? m_h->filling : beginRow())[col]; }

void ServerRows::text(int col, const QString& v)
{
    char ascii[256];
    const qsizetype n = v.size();
    bool plain = n <= qsizetype(sizeof ascii);
    for (qsizetype i = 0; plain && i < n; ++i) {
        const char16_t u = v.at(i).unicode();
        plain = u < 0x80;
        ascii[i] = char(u);
    }
    if (plain) return text(col, ascii, int(n));
    const QByteArray b = v.toUtf8();
    text(col, b.constData(), int(b.size()));
}

void ServerRows::text(int col, const char* utf8, int len)
{
    if (col < 0 || col >= m_h->ncols) return;
    if (!utf8) return null(col);
    ResultSet::HeldCell& c = cell(col);
    switch (m_kinds[size_t(col)]) {
    case Kind::Number: {
        long long digits = 0;
        int dec = 0;
        bool negative = false;
        if (len > 0 && plainDecimal(utf8, utf8 + len, &digits, &dec, &negative) && dec <= 22) {
            c.tag = ResultSet::HeldCell::Real;
            c.i = negative ? -digits : digits;
            c.dec = qint8(dec);
            return;
        }
        double v = 0;
        if (serverDouble(utf8, len, &v, &dec)) {
            c.tag = ResultSet::HeldCell::Real;
            c.d = v;
            c.dec = -1;
            return;
        }
        m_h->needsTable = true;
        break;
    }
    case Kind::Integer:
    case Kind::Logical: {
        long long v = 0;
        if (serverWhole(utf8, len, &v)) {
            c.tag = ResultSet::HeldCell::Whole;
            c.i = v;
            return;
        }
        m_h->needsTable = true;
        break;
    }
    case Kind::Date:
    case Kind::DateTime:
        // The engine keeps a text as text where it is no number: a date's "yyyy-" is none.
        if (!(len >= 5 && digit(utf8[0]) && digit(utf8[1]) && digit(utf8[2]) && digit(utf8[3]) && utf8[4] == '-'))
            m_h->needsTable = true;
        break;
    case Kind::Text: break;
    }
    c.tag = ResultSet::HeldCell::Text;
    c.p = m_h->keep(utf8, len);
    c.len = len;
}

void ServerRows::number(int col, const Decimal& d)
{
    if (col < 0 || col >= m_h->ncols) return;
    // text() takes up to 15 significant digits as they are.
    if (ResultSet::HeldCell c; m_kinds[size_t(col)] == Kind::Number && plainNumberCell(d, &c)) {
        cell(col) = c;
        return;
    }
    const QByteArray t = d.toString(Decimal::kScale).toLatin1();
    text(col, t.constData(), int(t.size()));
}

void ServerRows::number(int col, qint64 v)
{
    if (col < 0 || col >= m_h->ncols) return;
    if (m_kinds[size_t(col)] == Kind::Number && v > -1000000000000000LL && v < 1000000000000000LL) {
        ResultSet::HeldCell& c = cell(col);
        c.tag = ResultSet::HeldCell::Real;
        c.i = v;
        c.dec = 0;
        return;
    }
    if (m_kinds[size_t(col)] == Kind::Integer) {
        ResultSet::HeldCell& c = cell(col);
        c.tag = ResultSet::HeldCell::Whole;
        c.i = v;
        return;
    }
    const QByteArray t = QByteArray::number(v);
    text(col, t.constData(), int(t.size()));
}

void ServerRows::null(int col)
{
    if (col < 0 || col >= m_h->ncols) return;
    cell(col).tag = ResultSet::HeldCell::Null;
}

void ServerRows::step()
{
    beginRow();
    ++m_h->rows;
    m_h->filling = nullptr;
}

void ServerRows::startAs(int row)
{
    if (row < 0 || row >= m_h->rows) return;
    m_h->filling = m_h->rowCells(m_h->rows, &m_h->at(row, 0));
}

bool ServerRows::copy(int col, const ResultSet& src, int row, int srcCol)
{
    const ResultSet::Held* from = src.m_held.get();
    if (col < 0 || col >= m_h->ncols || !from || from == m_h.get() || row < 0 || row >= from->rows || srcCol < 0
        || srcCol >= from->ncols || src.m_cols[srcCol].kind != m_kinds[size_t(col)])
        return false;
    const ResultSet::HeldCell& c = from->at(row, srcCol);
    if (c.tag == ResultSet::HeldCell::Null) return false;
    if (c.tag == ResultSet::HeldCell::Text) borrow(src);
    cell(col) = c;
    return true;
}

bool ServerRows::startFrom(const ResultSet& src, int row)
{
    const ResultSet::Held* from = src.m_held.get();
    if (!from || from == m_h.get() || row < 0 || row >= from->rows || from->ncols > m_h->ncols) return false;
    if (m_rowsLike != from) {
        for (int col = 0; col < from->ncols; ++col)
            if (src.m_cols[col].kind != m_kinds[size_t(col)]) return false;
        m_rowsLike = from;
        borrow(src);
    }
    m_h->filling = m_h->rowCells(m_h->rows);
    std::copy_n(&from->at(row, 0), from->ncols, m_h->filling);
    return true;
}

void ServerRows::borrow(const ResultSet& src)
{
    std::vector<std::shared_ptr<const ResultSet::Held>>& b = m_h->borrowed;
    if ((b.empty() || b.back() != src.m_held) && std::find(b.begin(), b.end(), src.m_held) == b.end()) b.push_back(src.m_held);
}

bool ServerRows::finish()
{
    if (m_done) return m_ok;
    m_done = true;
    // No rows landed: the table is as it was, and so are its rowids.
    if (m_h->rows > 0) {
        m_rs->m_held = m_h;
        m_rs->invalidate();
    }
    if (m_h->needsTable) m_ok = m_rs->materialize();
    m_rs->go(1);
    return m_ok;
}

// ---------------------------------------------------------------- RowInserter

RowInserter::RowInserter(ResultSet* rs, const QVector<int>& only) : m_rs(rs)
{
    rs->materialize();
    QStringList names, marks;
    const QVector<Column>& cols = rs->columns();
    m_param.assign(size_t(cols.size()), 0);
    for (int i = 0; i < cols.size(); ++i) {
        const Column& c = cols[i];
        m_bind.push_back(c.kind == Kind::Number                                  ? Bind::Real
                         : c.kind == Kind::Integer || c.kind == Kind::Logical ? Bind::Whole
                                                                                : Bind::Text);
        if (!only.isEmpty() && !only.contains(i)) continue;
        marks << QStringLiteral("?");
        names << quoteIdent(c.name);
        m_param[size_t(i)] = int(marks.size());
    }
    const QString into = only.isEmpty() ? rs->table() : QStringLiteral("%1 (%2)").arg(rs->table(), names.join(u','));
    QByteArray sql = QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(into, marks.join(u',')).toUtf8();
    session().exec("SAVEPOINT zav_bulk");
    if (sqlite3_prepare_v2(session().h, sql.constData(), -1, &m_st, nullptr) != SQLITE_OK) {
        fail("bulk insert");
        m_ok = false;
    }
}

RowInserter::~RowInserter() { finish(); }

void RowInserter::bindText(int col, const char* utf8, int len)
{
    if (!m_st) return;
    // Numbers are bound as numbers: the engine would otherwise copy the text and parse it again
    // for the column's affinity, most of the cost of storing a server's rows. Text that is not
    // plainly a number (blanks, a fraction in a whole-number column) goes to the engine as before.
    const int p = param(col);
    if (p == 0) return;
    const Bind b = m_bind[size_t(col)];
    if (b == Bind::Real) {
        double v = 0;
        int decimals = 0;
        if (serverDouble(utf8, len, &v, &decimals)) {
            sqlite3_bind_double(m_st, p, v);
            return;
        }
    } else if (b == Bind::Whole) {
        long long v = 0;
        if (serverWhole(utf8, len, &v)) {
            sqlite3_bind_int64(m_st, p, v);
            return;
        }
    }
    sqlite3_bind_text(m_st, p, utf8, len, SQLITE_STATIC);
}

void RowInserter::bindNull(int col)
{
    if (const int p = param(col)) sqlite3_bind_null(m_st, p);
}

void RowInserter::bindDouble(int col, double v)
{
    if (const int p = param(col)) sqlite3_bind_double(m_st, p, v);
}

void RowInserter::bindWhole(int col, qint64 v)
{
    if (const int p = param(col)) sqlite3_bind_int64(m_st, p, v);
}

void RowInserter::bindValue(int col, const QVariant& v)
{
    if (const int p = param(col)) m_rs->bindValue(m_st, p, col, v);
}

bool RowInserter::step()
{
    if (!m_st || !m_ok) return false;
    if (sqlite3_step(m_st) != SQLITE_DONE) {
        fail("bulk insert");
        m_ok = false;
    }
    sqlite3_reset(m_st);
    return m_ok;
}

bool RowInserter::finish()
{
    if (m_done) return m_ok;
    m_done = true;
    sqlite3_finalize(m_st);
    m_st = nullptr;
    session().exec("RELEASE zav_bulk");
    m_rs->invalidate();
    m_rs->go(1);
    return m_ok;
}

// ---------------------------------------------------------------- local namespace

namespace local {

namespace {
// Local SQL may read or write any set: held rows go into their tables first.
void materializeAll()
{
    for (auto& [slot, r] : session().sets) r->materialize();
}

// The same for the sets a text of local SQL can reach: those it names. The engine finds a table
// only by its name, so a set whose name the text lacks stays held, and with it the speed of its
// reads: a screen that marks its list with an UPDATE leaves its masters in memory.
void materializeNamed(const QString& sql)
{
    for (auto& [slot, r] : session().sets)
        if (r->held() && (sql.contains(norm(r->name()), Qt::CaseInsensitive) || sql.contains(r->table(), Qt::CaseInsensitive)))
            r->materialize();
}
} // namespace

QSqlDatabase db()
{
    materializeAll();
    return session().db;
}
sqlite3* handle()
{
    materializeAll();
    return session().h;
}
QString lastError() { return session().lastError; }

ResultSet* create(const QString& name, const QVector<Column>& given)
{
    Session& s = session();
    // Two columns of one name (a join's "a.*, b.*") both stay: each later one takes the
    // suffix "_<its position from 0>", the first keeps its name.
    QVector<Column> cols = given;
    if (namesRepeat(cols)) {
        QSet<QString> taken;
        taken.reserve(cols.size());
        for (int i = 0; i < cols.size(); ++i) {
            while (taken.contains(cols[i].name.toCaseFolded())) cols[i].name += u'_' + QString::number(i);
            taken.insert(cols[i].name.toCaseFolded());
        }
    }
    int slot = 0;
    if (s.byName(name, &slot)) s.close(slot);
    else slot = s.firstFree();
    if (slot > kSlots) {
        s.lastError = QStringLiteral("no free slot");
        return nullptr;
    }
    const QString table = quoteIdent(norm(name));
    const auto kept = s.spare.find(table);
    const bool reuse = kept != s.spare.end() && sameDefinition(kept->second, cols);   // empty, of these columns
    if (kept != s.spare.end()) s.spare.erase(kept);
    if (!reuse && (s.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table)) < 0 ||
                   s.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, definition(cols))) < 0)) {
        std::fprintf(stderr, "local engine (create %s): %s\n", qPrintable(name), qPrintable(s.lastError));
        return nullptr;
    }
    s.defs[table] = cols;
    auto r = std::make_unique<ResultSet>(name, table, cols, slot);
    ResultSet* out = r.get();
    s.sets[slot] = std::move(r);
    s.current = slot;
    return out;
}

ResultSet* reuse(const QString& name, const QVector<Column>& cols)
{
    Session& s = session();
    int slot = 0;
    ResultSet* r = s.byName(name, &slot);
    const auto same = [](const Column& a, const Column& b) {
        return a.kind == b.kind && a.len == b.len && a.dec == b.dec && a.name.compare(b.name, Qt::CaseInsensitive) == 0;
    };
    // Columns the set was made of, handed again, are its own.
    const bool itsOwn = r && cols.constData() == r->columns().constData() && cols.size() == r->columns().size();
    if (!r || !r->file().isEmpty() || (!itsOwn && !std::equal(cols.begin(), cols.end(), r->columns().begin(), r->columns().end(), same)))
        return create(name, cols);
    if (!r->zap()) return create(name, cols);
    s.current = slot;
    return r;
}

ResultSet* find(const QString& name) { return session().byName(name); }

int exec(const QString& sql)
{
    materializeNamed(sql);
    Session& s = session();
    int rc = s.exec(sql);
    for (auto& [slot, r] : s.sets) r->invalidate();
    if (rc < 0) std::fprintf(stderr, "local engine: %s in: %s\n", qPrintable(s.lastError), qPrintable(sql));
    return rc;
}

QVariant scalar(const QString& sql)
{
    materializeNamed(sql);
    sqlite3_stmt* st = nullptr;
    QByteArray b = sql.toUtf8();
    QVariant out;
    if (sqlite3_prepare_v2(session().h, b.constData(), -1, &st, nullptr) == SQLITE_OK) {
        if (sqlite3_step(st) == SQLITE_ROW) {
            switch (sqlite3_column_type(st, 0)) {
            case SQLITE_INTEGER: out = static_cast<qlonglong>(sqlite3_column_int64(st, 0)); break;
            case SQLITE_FLOAT: out = QVariant::fromValue(Decimal::fromDouble(sqlite3_column_double(st, 0))); break;
            case SQLITE_TEXT: out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))); break;
            default: break;
            }
        }
    } else {
        fail("scalar");
    }
    sqlite3_finalize(st);
    return out;
}

ResultSet* selectInto(const QString& sql, const QString& name)
{
    materializeNamed(sql);
    Session& s = session();
    sqlite3_stmt* st = nullptr;
    QByteArray b = sql.toUtf8();
    if (sqlite3_prepare_v2(s.h, b.constData(), -1, &st, nullptr) != SQLITE_OK) {
        fail("select");
        return nullptr;
    }
    // Kinds from the source columns' declared types; expressions by their first value.
    int n = sqlite3_column_count(st);
    QVector<Column> cols;
    int rc = sqlite3_step(st);
    for (int i = 0; i < n; ++i) {
        Column c;
        c.name = QString::fromUtf8(sqlite3_column_name(st, i));
        const char* decl = sqlite3_column_decltype(st, i);
        if (decl) {
            c.kind = kindOfDeclaredType(QString::fromUtf8(decl), &c.len, &c.dec);
        } else if (rc == SQLITE_ROW) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: c.kind = Kind::Integer; break;
            case SQLITE_FLOAT: c.kind = Kind::Number; c.len = 20; c.dec = 8; break;
            default: c.kind = Kind::Text; break;
            }
        }
        cols << c;
    }
    // The source may be the destination itself ("SELECT ... FROM x INTO x"): read all first.
    std::vector<std::vector<QVariant>> rows;
    ResultSet tmp(name, QString(), cols, 0);
    while (rc == SQLITE_ROW) {
        std::vector<QVariant> row(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) row[size_t(i)] = tmp.readValue(st, i, i);
        rows.push_back(std::move(row));
        rc = sqlite3_step(st);
    }
    bool ok = rc == SQLITE_DONE;
    if (!ok) fail("select");
    sqlite3_finalize(st);
    if (!ok) return nullptr;
    ResultSet* out = create(name, cols);
    if (!out) return nullptr;
    RowInserter ins(out);
    for (auto& row : rows) {
        for (int i = 0; i < n; ++i) ins.bindValue(i, row[size_t(i)]);
        if (!ins.step()) break;
    }
    if (!ins.finish()) {
        local::unUSE(name);
        return nullptr;
    }
    out->go(1);
    return out;
}

bool createTableFile(const QString& path, const QVector<Column>& cols)
{
    QFileInfo fi(path);
    QDir().mkpath(fi.absolutePath());
    sqlite3* h = nullptr;
    if (sqlite3_open(QFile::encodeName(fi.absoluteFilePath()).constData(), &h) != SQLITE_OK) {
        sqlite3_close(h);
        return false;
    }
    QStringList defs;
    for (const Column& c : cols) defs << quoteIdent(c.name) + u' ' + declaredType(c);
    QByteArray sql = QStringLiteral("DROP TABLE IF EXISTS %1; CREATE TABLE %1 (%2);")
                         .arg(quoteIdent(fi.completeBaseName().toLower()), defs.join(u','))
                         .toUtf8();
    char* err = nullptr;
    bool ok = sqlite3_exec(h, sql.constData(), nullptr, nullptr, &err) == SQLITE_OK;
    if (!ok) session().lastError = QString::fromUtf8(err);
    sqlite3_free(err);
    sqlite3_close(h);
    return ok;
}

ResultSet* useTable(const QString& path, const QString& aliasIn)
{
    Session& s = session();
    QFileInfo fi(path);
    if (!fi.exists()) {
        s.lastError = QStringLiteral("File does not exist: %1").arg(path);
        return nullptr;
    }
    QString alias = aliasIn.trimmed().isEmpty() ? fi.completeBaseName() : aliasIn.trimmed();
    int slot = 0;
    if (s.byName(alias, &slot)) s.close(slot);
    else slot = s.firstFree();
    if (slot > kSlots) return nullptr;
    QString schema = QStringLiteral("lt_%1").arg(++s.attachCounter);
    QString file = fi.absoluteFilePath();
    QString lit = file;
    lit.replace(u'\'', QStringLiteral("''"));
    if (s.exec(QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(lit, schema)) < 0) return nullptr;
    QString base = fi.completeBaseName().toLower();
    // Columns from the stored declared types.
    QVector<Column> cols;
    sqlite3_stmt* st = nullptr;
    QByteArray q = QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, quoteIdent(base)).toUtf8();
    if (sqlite3_prepare_v2(s.h, q.constData(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            Column c;
            c.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            c.kind = kindOfDeclaredType(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))), &c.len, &c.dec);
            cols << c;
        }
    }
    sqlite3_finalize(st);
    if (cols.isEmpty()) {
        s.lastError = QStringLiteral("No table %1 in %2").arg(base, path);
        s.exec(QStringLiteral("DETACH DATABASE %1").arg(schema));
        return nullptr;
    }
    QString table = schema + u'.' + quoteIdent(base);
    s.exec(QStringLiteral("CREATE TEMP VIEW %1 AS SELECT * FROM %2").arg(quoteIdent(norm(alias)), table));
    auto r = std::make_unique<ResultSet>(alias, table, cols, slot, file);
    ResultSet* out = r.get();
    s.sets[slot] = std::move(r);
    s.current = slot;
    out->go(1);
    return out;
}

bool selealia(const QString& name)
{
    Session& s = session();
    int slot = 0;
    if (s.byName(name, &slot)) {
        s.current = slot;
        return true;
    }
    s.current = kSlots;
    return false;
}

bool unUSE(const QString& name)
{
    Session& s = session();
    int slot = 0;
    if (s.byName(name, &slot)) {
        s.close(slot);
        s.current = slot;
    } else {
        s.current = kSlots;
    }
    return true;
}

bool seledbf(const QString& path)
{
    Session& s = session();
    QString want = QFileInfo(path.trimmed()).absoluteFilePath();
    for (auto& [slot, r] : s.sets)
        if (!r->file().isEmpty() && r->file().compare(want, Qt::CaseInsensitive) == 0) {
            s.current = slot;
            return true;
        }
    s.current = kSlots;
    return false;
}

int barea()
{
    Session& s = session();
    int slot = s.firstFree();
    s.current = slot > kSlots ? kSlots : slot;
    return slot;
}

void allclose()
{
    Session& s = session();
    std::vector<int> open;
    for (auto& [slot, r] : s.sets)
        if (slot < kSlots) open.push_back(slot);
    for (int slot : open) s.close(slot);
}

void closeAll()
{
    Session& s = session();
    std::vector<int> open;
    for (auto& [slot, r] : s.sets) open.push_back(slot);
    for (int slot : open) s.close(slot);
    for (const auto& [table, cols] : s.spare) s.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
    s.spare.clear();
}

int currentSlot() { return session().current; }

QVector<QPair<int, QString>> openSets()
{
    Session& s = session();
    QVector<QPair<int, QString>> out;
    for (auto& [slot, r] : s.sets) out.append({slot, r->file().isEmpty() ? r->name() : r->name() + QStringLiteral(" (") + r->file() + u')'});
    s.current = kSlots;
    return out;
}

ResultSet* current()
{
    Session& s = session();
    auto it = s.sets.find(s.current);
    return it == s.sets.end() ? nullptr : it->second.get();
}

} // namespace local

// ---------------------------------------------------------------- copying

namespace {
bool copyCurrent(ResultSet* src, ResultSet* dst, bool strict)
{
    QVariantMap row;
    for (const Column& c : dst->columns()) {
        int i = src->columnIndex(c.name);
        if (i < 0) {
            if (strict) return false;
            continue;
        }
        row.insert(c.name, src->value(i));
    }
    return dst->append(row) > 0;
}
} // namespace

bool ScaGatAll(const QString& source, const QString& dest)
{
    ResultSet* src = local::find(source);
    ResultSet* dst = local::find(dest);
    if (!src || !dst) return false;
    bool ok = true;
    for (src->go(1); !src->eof(); src->skip()) ok = copyCurrent(src, dst, false) && ok;
    return ok;
}

bool ScaGatRec(const QString& source, const QString& dest)
{
    ResultSet* src = local::find(source);
    ResultSet* dst = local::find(dest);
    if (!src || !dst || src->eof()) return false;
    return copyCurrent(src, dst, false);
}

// ---------------------------------------------------------------- locks

namespace {
// Files whose lock the session holds. The lock is taken on the session's own connection, the
// one the program writes the files through: a second connection holding it would shut out
// the holder's own writes as well. The session's transaction lasts until FLUSH.
std::set<QString>& heldLocks()
{
    static std::set<QString> m;
    return m;
}

bool lockCurrent(const QString& notice)
{
    ResultSet* r = local::current();
    if (!r || r->file().isEmpty()) return false;
    auto& held = heldLocks();
    if (held.count(r->file())) return false;
    sqlite3* h = session().h;
    if (held.empty() && sqlite3_get_autocommit(h) && sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    // A write that changes nothing takes the file's write lock; another desktop holding the
    // file makes it busy: tell the user and try again.
    const QByteArray take = QStringLiteral("DELETE FROM %1 WHERE 0").arg(r->table()).toUtf8();
    int rc = SQLITE_OK;
    while ((rc = sqlite3_exec(h, take.constData(), nullptr, nullptr, nullptr)) == SQLITE_BUSY) msg::waitNotice(notice, 2000);
    if (rc != SQLITE_OK) {
        fail("lock");
        if (held.empty()) sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    held.insert(r->file());
    return false;
}
} // namespace

bool filelock() { return lockCurrent(QStringLiteral("Please Wait File Locking")); }
bool reclock() { return lockCurrent(QStringLiteral("Please Wait Record Locking")); }

void FLUSH()
{
    // Changes of local tables are kept: the session's transaction is committed, which releases
    // the locks.
    if (!heldLocks().empty() && !sqlite3_get_autocommit(session().h))
        if (sqlite3_exec(session().h, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fail("release of the locks");
    heldLocks().clear();
}
