/*
 * Builds SQL text for the company database from column names and loosely typed values, and sends
 * some of it. The catalogue gives each column's type, length and decimals, and appendLiteral turns
 * a value into a literal of that type or refuses it; the single-row builder, the bulk copies and
 * the row updates all rely on it. StatementBuilder makes one INSERT or UPDATE from pairs of column
 * and value name, the copy functions make multi-row INSERTs, and RowUpdates gathers changes by key
 * and folds them into few UPDATEs. StatementBatch collects finished statements, sends them in one
 * request and finds out which one the server refused.
 */
#include "querybuilder.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "resultset.h"
#include "sqltext.h"
#include "tempfiles.h"
#include <QFile>
#include <QRegularExpression>
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>

namespace {

// Absent means that the caller gave no value at all, Null that it gave an empty one. Both write
// the column type's empty literal, but UpdQry leaves a column alone when its value is absent.
enum class VKind { Absent, Null, Text, Number, Date, DateTime, Logical, Session, Other };

VKind kindOf(const QVariant* v)
{
    if (!v) return VKind::Absent;
    if (!v->isValid() || v->isNull()) return VKind::Null;
    // Decimal and SessionValue are registered types whose ids are only known at run time, so they
    // cannot be case labels and are compared before the switch.
    if (v->metaType() == QMetaType::fromType<Decimal>()) return VKind::Number;
    if (v->metaType() == QMetaType::fromType<qb::SessionValue>()) return VKind::Session;
    switch (v->metaType().id()) {
    case QMetaType::QString:
    case QMetaType::QChar:
        return VKind::Text;
    case QMetaType::Bool:
        return VKind::Logical;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return VKind::Number;
    case QMetaType::QDate:
        return VKind::Date;
    case QMetaType::QDateTime:
        return VKind::DateTime;
    default:
        return VKind::Other;
    }
}

// Expects a value that kindOf has called a Number. Unsigned 64-bit values go through their text,
// because toLongLong would turn those above the signed range negative.
Decimal numberOf(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>();
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Decimal::fromDouble(v.toDouble());
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return Decimal::fromString(QString::number(v.toULongLong()));
    default:
        return Decimal(static_cast<long long>(v.toLongLong()));
    }
}

// The first `len` characters as the server counts them (code points, not UTF-16 units).
QString leftChars(const QString& s, int len)
{
    // A string never has more code points than UTF-16 units, so one with at most `len` units fits
    // without counting.
    if (s.size() <= len) return s;
    int pos = 0, count = 0;
    while (pos < s.size() && count < len) {
        // A surrogate pair counts as one character and is never split. With len 2, the letter a,
        // an emoji and the letter b give positions 1 and 3, so three units are kept.
        pos += (s.at(pos).isHighSurrogate() && pos + 1 < s.size() && s.at(pos + 1).isLowSurrogate()) ? 2 : 1;
        ++count;
    }
    return s.left(pos);
}

QString quotedName(const QString& name) { return u'`' + name.trimmed() + u'`'; }

void logLine(const QString& text) { std::fprintf(stderr, "statement builder: %s\n", qPrintable(text)); }

// The handler lives in a function-local static, so it exists from its first use on. It is empty
// until setConsoleHandler fills it, hence the test before it is called.
std::function<void(const QString&)>& consoleHandler()
{
    static std::function<void(const QString&)> h;
    return h;
}

// May be null; callers answer that with NoConnection.
Connection* company() { return Connection::get(ctx().compcn); }

} // namespace

namespace qb {

namespace {

// A number's text exactly as Decimal::toString(decimals) writes it, so that it stands for
// itself: an optional minus (never on zero), the whole digits without a leading zero, and
// `decimals` decimals.
bool isWrittenNumber(QStringView s, int decimals)
{
    // With two decimals, "-0.50" and "12.50" pass, while "-0.00", "007.00", ".50" and "12.5" do
    // not. A text that fails here is not refused by that: appendLiteral goes on to parse it as a
    // number.
    const bool neg = !s.isEmpty() && s[0] == u'-';
    qsizetype i = neg ? 1 : 0;
    const qsizetype from = i;
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') ++i;
    const qsizetype whole = i - from;
    if (whole == 0 || whole > 18 || (whole > 1 && s[from] == u'0')) return false;
    // The first digit speaks for the whole part, since a leading zero was let through only when it
    // stands alone.
    bool nonzero = s[from] != u'0';
    if (decimals > 0) {
        if (i >= s.size() || s[i] != u'.') return false;
        // `i` stands on the point when the loop starts and on the last decimal when it ends; the
        // step after the loop moves it past that digit. The final comparison with the size
        // therefore also rejects text with anything trailing.
        for (int k = 0; k < decimals; ++k) {
            if (++i >= s.size() || s[i] < u'0' || s[i] > u'9') return false;
            nonzero = nonzero || s[i] != u'0';
        }
        ++i;
    }
    return i == s.size() && (!neg || nonzero);
}

} // namespace

namespace {

// A text as sqlq writes it (trimmed, quoted, its quotes and backslashes escaped), added to `out`.
void appendQuoted(QString& out, QStringView text)
{
    // Trimming comes before the copy, so outer blanks never reach the statement. Runs without
    // special characters are copied whole, with `from` marking where the current run starts:
    // O'Brien is added as O, then the backslash and the quote, then Brien.
    text = text.trimmed();
    out.reserve(out.size() + text.size() + 2);
    out += u'\'';
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\\' && c != u'\'' && c != u'"') continue;
        out += text.mid(from, i - from);
        out += u'\\';
        out += c;
        from = i + 1;
    }
    out += text.mid(from);
    out += u'\'';
}

// Gives -1 when a character is not an ASCII digit. The caller must have checked that the text
// reaches as far as from + count.
int digitsAt(QStringView s, qsizetype from, qsizetype count)
{
    int v = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// The date of a text of eight digits (YYYYMMDD) or ISO form, as QDate::fromString reads it: the
// plain digits of a year from 1000 on are read here, anything else by QDate::fromString.
QDate dateOfText(const QString& s)
{
    int y = -1, m = -1, d = -1;
    if (s.size() == 8) {
        y = digitsAt(s, 0, 4), m = digitsAt(s, 4, 2), d = digitsAt(s, 6, 2);
    } else if (s.size() == 10 && s[4] == u'-' && s[7] == u'-') {
        y = digitsAt(s, 0, 4), m = digitsAt(s, 5, 2), d = digitsAt(s, 8, 2);
    }
    // "20240315" gives 2024, 3 and 15 and needs no format parsing. Digits that form no real date,
    // such as "20240230", give an invalid QDate, which the caller has to test.
    if (y >= 1000 && m >= 0 && d >= 0) return QDate(y, m, d);
    return QDate::fromString(s, s.size() == 8 ? QStringLiteral("yyyyMMdd") : QStringLiteral("yyyy-MM-dd"));
}

// A session value's name: a plain identifier.
bool isPlainName(const QString& name)
{
    // Most names are plain ASCII identifiers, told at once; the pattern decides the others.
    bool plain = !name.isEmpty() && !(name[0] >= u'0' && name[0] <= u'9');
    for (qsizetype i = 0; plain && i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    }
    if (plain) return true;
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

} // namespace

// An empty result means refused. It cannot be mistaken for a written value, because even an empty
// text is written as two quotes; the callers' isEmpty tests depend on this.
QString renderLiteral(const CatField& f, const std::optional<QVariant>& value, QString* refusal)
{
    QString out;
    if (!appendLiteral(out, f, value ? &*value : nullptr, refusal)) return QString();
    return out;
}

// The column's type picks the form of the literal and the value's kind decides whether it can be
// converted. Literals are added to `out` directly, so long statements grow without a temporary
// string per value. `value` may be null, which stands for a value not given.
bool appendLiteral(QString& out, const CatField& f, const QVariant* value, QString* refusal)
{
    const VKind k = kindOf(value);
    if (refusal) refusal->clear();
    const QChar type = f.type.toUpper();
    // A value of another kind is converted only when the conversion is exact; anything else
    // is refused (nothing added), so a wrong kind never writes '' or 0 in place of the value.
    const auto refuse = [&](const char* what) {
        if (refusal)
            *refusal = QStringLiteral("%1 value \"%2\" does not fit column type %3")
                           .arg(QLatin1String(what), value ? value->toString().left(40) : QString(), QString(type));
        return false;
    };
    const auto kindName = [k] {
        switch (k) {
        case VKind::Text: return "text";
        case VKind::Number: return "number";
        case VKind::Date: return "date";
        case VKind::DateTime: return "date and time";
        case VKind::Logical: return "logical";
        default: return "other";
        }
    };
    // A session value becomes a reference to a server variable, resolved when the statement runs.
    // It is written bare, not quoted, so its name must be a plain identifier, and only the numeric
    // column types accept it.
    if (k == VKind::Session) {
        const QString name = value->value<SessionValue>().name;
        if (!isPlainName(name) || (type != u'U' && type != u'L' && type != u'N')) return refuse("session");
        out += u'@';
        out += name;
        return true;
    }
    const bool missing = k == VKind::Absent || k == VKind::Null;
    // Gives no number for dates and other kinds and for text that does not parse, and the caller
    // then refuses the value. Logical values count as 1 and 0.
    const auto asNumber = [&]() -> std::optional<Decimal> {
        if (k == VKind::Number) return numberOf(*value);
        if (k == VKind::Logical) return Decimal(value->toBool() ? 1 : 0);
        if (k == VKind::Text) {
            const QString s = value->toString().trimmed();
            // A blank box is no number: zero, as an empty numeric field reads.
            if (s.isEmpty()) return Decimal();
            return Decimal::parse(s);
        }
        return std::nullopt;
    };
    switch (type.unicode()) {
    case 'C':
    case 'G': {
        if (missing) {
            out += QLatin1String("''");
            return true;
        }
        // Text for a C column is cut to the column's length before it is escaped, so the added
        // backslashes do not use up length and a cut cannot separate a backslash from its
        // character. "Main Road" in a column of 5 is cut to "Main " and written as 'Main'.
        QString s;
        if (k == VKind::Text) {
            s = value->toString();
        } else if (k == VKind::Number && numberOf(*value) == numberOf(*value).truncated(0)) {
            s = numberOf(*value).toString();   // a whole number as its digits
        } else {
            return refuse(kindName());
        }
        // Long text keeps its whole content, escaped.
        if (type == u'G') appendQuoted(out, s);
        else appendQuoted(out, QStringView(leftChars(s.trimmed(), f.len)).trimmed());
        return true;
    }
    case 'N': {
        if (missing) {
            out += u'0';
            return true;
        }
        // Text already written as the column writes it goes as it is, unparsed.
        if (k == VKind::Text && f.dec >= 0 && f.dec <= Decimal::kScale) {
            const QString s = value->toString();
            if (isWrittenNumber(s, f.dec)) {
                out += s;
                return true;
            }
        }
        const std::optional<Decimal> n = asNumber();
        if (!n) return refuse(kindName());
        // Never cut to the column's width: a number too wide is refused by the server.
        n->appendTo(out, f.dec > 0 ? f.dec : 0);
        return true;
    }
    case 'U':
    case 'L': {
        if (missing) {
            out += u'0';
            return true;
        }
        // Plain digits such as "42" skip the parsing. Text like "42.00" is parsed and accepted as
        // 42, while "42.5" is refused further down.
        if (k == VKind::Text) {
            const QString s = value->toString();
            if (isWrittenNumber(s, 0)) {
                out += s;
                return true;
            }
        }
        const std::optional<Decimal> n = asNumber();
        if (!n) return refuse(kindName());
        // An id or flag given as text must be a whole number; a number is rounded as before.
        if (k == VKind::Text && *n != n->truncated(0)) return refuse(kindName());
        n->appendTo(out, 0);
        return true;
    }
    case 'D': {
        const QLatin1String none("'1990-01-01'");
        if (missing) {
            out += none;
            return true;
        }
        QDate d;
        if (k == VKind::Date) {
            d = value->toDate();
            if (!d.isValid()) {
                out += none;
                return true;
            }
        } else if (k == VKind::DateTime && value->toDateTime().time() == QTime(0, 0)) {
            d = value->toDateTime().date();
        } else if (k == VKind::Text) {
            const QString s = value->toString().trimmed();
            if (s.isEmpty()) {
                out += none;
                return true;
            }
            d = dateOfText(s);
        }
        if (!d.isValid()) return refuse(kindName());
        out += u'\'';
        out += getDateServerFormat(d);
        out += u'\'';
        return true;
    }
    default:
        return false;
    }
}

// For a column qty the names are x_qty1 and xqty1, in either case of letters. UpdQry uses this to
// tell a column that is to be emptied from one whose value was simply not given: a missing value
// under such a name still writes the type's empty literal.
bool isEmptyOnPurpose(const QString& column, const QString& valueName)
{
    const QString c = column.trimmed(), v = valueName.trimmed();
    return v.compare(QStringLiteral("x_") + c + u'1', Qt::CaseInsensitive) == 0 ||
           v.compare(u'x' + c + u'1', Qt::CaseInsensitive) == 0;
}

} // namespace qb

// The result is empty when the catalogue lacks the column, which is not logged here, or when the
// value does not fit, which is. A name that the bag does not hold gives the type's empty literal,
// not an empty string.
QString varCast(const QString& valueName, const QString& table, const QString& column, const ValueBag& bag)
{
    const CatField* f = Catalogue::instance().field(table, column);
    if (!f) return QString();
    QString why;
    const QString lit = qb::renderLiteral(*f, bag.lookup(valueName), &why);
    if (lit.isEmpty()) logLine(QStringLiteral("%1.%2: %3").arg(table.trimmed(), column.trimmed(), why));
    return lit;
}

// ---------------------------------------------------------------- StatementBuilder

void StatementBuilder::QrySetFields(const QString& column, const QString& valueName)
{
    // Only the names are noted. The catalogue check and the lookup of the value happen when the
    // statement is built, so the bag's content at that moment is what counts.
    m_fields.push_back({column, valueName});
}

void StatementBuilder::WhereSetFields(const QString& connector, const QString& column, const QString& op, const QString& valueName)
{
    m_where.push_back({connector, column, op, valueName});
}

// Go by the returned code, not by the text: after a failure m_sql can hold the part built so far,
// for instance an UPDATE still without its condition. `everyRow` matters only for an update that
// has no condition entries.
int StatementBuilder::QryGen(bool insert, const QString& table, bool everyRow)
{
    m_sql.clear();
    return insert ? InsQry(table) : UpdQry(table, everyRow);
}

int StatementBuilder::fail(int code, const QString& why)
{
    m_error = why;
    logLine(why);
    return code;
}

// Besides the error text and the console line that fail gives, this leaves an entry through
// createlog, as column does for an unknown column.
int StatementBuilder::wrongKind(const QString& table, const QString& column, const QString& valueName, const QString& why)
{
    fail(qb::WrongKind, QStringLiteral("table %1 column %2: %3 (%4)").arg(table, column.trimmed(), why, valueName.trimmed()));
    createlog(QStringLiteral("Statement not built: ") + m_error);
    return qb::WrongKind;
}

const CatField* StatementBuilder::column(const QString& table, const QString& name)
{
    const CatField* f = Catalogue::instance().field(table, name);
    if (!f) {
        fail(qb::NoCatalogueRow, QStringLiteral("table %1 has no catalogue row for column %2").arg(table, name.trimmed()));
        createlog(QStringLiteral("Statement not built: ") + m_error);
    }
    return f;
}

// Each column listed is written. A value missing from the bag becomes the type's empty literal,
// unlike in UpdQry, where the column would be left out.
int StatementBuilder::InsQry(const QString& tableIn)
{
    const QString table = tableIn.trimmed();
    m_error.clear();
    m_sql = QStringLiteral(" Insert into ") + table + QStringLiteral(" (");
    if (m_fields.isEmpty()) return fail(qb::EmptyColumn, QStringLiteral("insert into %1 without columns").arg(table));
    QStringList names, values;
    names.reserve(m_fields.size());
    values.reserve(m_fields.size());
    for (const qb::FieldPair& p : m_fields) {
        if (p.column.trimmed().isEmpty()) {
            m_sql += names.join(u',');
            return fail(qb::EmptyColumn, QStringLiteral("insert into %1 with an empty column name").arg(table));
        }
        const CatField* f = column(table, p.column);
        if (!f) return qb::NoCatalogueRow;
        // `names` and `values` grow in step, one entry each per field, because the server matches
        // them by position.
        names << quotedName(p.column);
        QString why;
        values << qb::renderLiteral(*f, m_bag.lookup(p.valueName), &why);
        if (values.last().isEmpty()) return wrongKind(table, p.column, p.valueName, why);
    }
    m_sql += names.join(u',') + QStringLiteral(") values (") + values.join(u',') + u')';
    return qb::Ok;
}

// Checks run in the order of the text: the SET list first, then the conditions. Columns without a
// given value drop out of the SET list, so an update can end up with nothing to set, and that is
// reported as an error of its own instead of being sent.
int StatementBuilder::UpdQry(const QString& tableIn, bool everyRow)
{
    const QString table = tableIn.trimmed();
    m_error.clear();
    m_sql = QStringLiteral(" Update ") + table + QStringLiteral(" Set ");
    if (m_fields.isEmpty()) return fail(qb::EmptyColumn, QStringLiteral("update of %1 without columns").arg(table));
    QStringList sets;
    for (const qb::FieldPair& p : m_fields) {
        if (p.column.trimmed().isEmpty()) return fail(qb::EmptyColumn, QStringLiteral("update of %1 with an empty column name").arg(table));
        if (p.valueName.trimmed().isEmpty())
            return fail(qb::EmptyValueName, QStringLiteral("update of %1.%2 without a value name").arg(table, p.column.trimmed()));
        const CatField* f = column(table, p.column);
        if (!f) return qb::NoCatalogueRow;
        const std::optional<QVariant> v = m_bag.lookup(p.valueName);
        // A value the caller did not give keeps the stored content of its column.
        if (!v && !qb::isEmptyOnPurpose(p.column, p.valueName)) continue;
        QString why;
        const QString lit = qb::renderLiteral(*f, v, &why);
        if (lit.isEmpty()) return wrongKind(table, p.column, p.valueName, why);
        sets << quotedName(p.column) + u'=' + lit;
    }
    if (sets.isEmpty()) return fail(qb::NothingToSet, QStringLiteral("update of %1 with no value to set").arg(table));
    m_sql += sets.join(u',');

    // A missing condition would change the whole table, so it is accepted only when the caller
    // asked for every row.
    if (m_where.isEmpty()) {
        if (everyRow) return qb::Ok;
        return fail(qb::NoCondition, QStringLiteral("update of %1 without a condition refused").arg(table));
    }
    // No WHERE is added here, so the first entry's connector has to be that word and later ones
    // AND or OR. The entry where, id, = and a name holding 7 adds: where `id` = 7.
    for (const qb::WhereEntry& w : m_where) {
        const QString conn = w.connector.trimmed(), col = w.column.trimmed(), op = w.op.trimmed(), val = w.valueName.trimmed();
        if (conn.isEmpty() || col.isEmpty() || op.isEmpty() || val.isEmpty())
            return fail(qb::NoCondition, QStringLiteral("update of %1 with an incomplete condition refused").arg(table));
        const CatField* f = column(table, col);
        if (!f) return qb::NoCatalogueRow;
        const std::optional<QVariant> v = m_bag.lookup(val);
        // A missing key stops the build before renderLiteral sees it. That function would write 0
        // or an empty text for it, and the update would then hit whatever rows hold that value.
        if (!v || !v->isValid() || v->isNull())
            return fail(qb::NoKeyValue, QStringLiteral("update of %1: no value %2 for the key %3").arg(table, val, col));
        // A key given as numeric text is converted; any other text is no key at all.
        QString why;
        const QString lit = qb::renderLiteral(*f, v, &why);
        if (lit.isEmpty())
            return fail(qb::NoKeyValue, QStringLiteral("update of %1: the key %2 has no usable value %3: %4").arg(table, col, val, why));
        m_sql += u' ' + conn + u' ' + quotedName(col) + u' ' + op + u' ' + lit + u' ';
    }
    return qb::Ok;
}

// ---------------------------------------------------------------- bulk copy

namespace {

constexpr int kRowsPerInsert = 500;

// The columns a copy into `table` writes: the non-primary catalogue columns (all with ids).
QVector<CatField> copyFields(const QString& table, bool withIds)
{
    QVector<CatField> fields;
    for (const CatField& f : Catalogue::instance().fields(table))
        if (withIds || !f.isprimary) fields << f;
    // An empty list is the sign for callers to give up.
    if (fields.isEmpty()) logLine(QStringLiteral("copy into %1: the catalogue has no columns for the table").arg(table));
    return fields;
}

// Ends inside the opened parenthesis of the first value list, so the caller adds the values,
// separates rows with "),(" and closes the last one itself.
QString copyPrefix(const QString& table, const QVector<CatField>& fields)
{
    QStringList names;
    for (const CatField& f : fields) names << quotedName(f.name);
    return QStringLiteral(" Insert into ") + table + QStringLiteral(" (") + names.join(u',') + QStringLiteral(") values (");
}

// One row's value list (without its parentheses) after `sql`; `valueAt(i)` gives field i's value,
// null when the source lacks the column. False (logged) when a value does not fit.
template <typename ValueAt>
bool appendCopyRow(QString& sql, const QString& table, const QVector<CatField>& fields, int recno, const ValueAt& valueAt)
{
    QString why;
    for (int i = 0; i < fields.size(); ++i) {
        if (i) sql += u',';
        // Literals go straight into `sql`, so after a refusal it ends in an unfinished row and
        // must not be sent; the callers drop it or clear it.
        if (!qb::appendLiteral(sql, fields[i], valueAt(i), &why)) {
            logLine(QStringLiteral("copy into %1 not sent: row %2 column %3: %4").arg(table, QString::number(recno), fields[i].name, why));
            return false;
        }
    }
    return true;
}

// Reads the local result set row by row, builds the whole request as one text and sends it only
// when each row could be written. An empty result set counts as success and returns 1 without
// needing a connection. Other returns are the result of the server call, or a negative code or -1
// on failure.
int copyCursor(const QString& cursor, const QString& tableIn, bool withIds, bool sendToLog)
{
    const QString table = tableIn.trimmed();
    ResultSet* r = rs(cursor);
    if (!r) {
        logLine(QStringLiteral("copy into %1: no result set %2").arg(table, cursor.trimmed()));
        return qb::NoResultSet;
    }
    const QVector<CatField> fields = copyFields(table, withIds);
    if (fields.isEmpty()) return qb::NoCatalogueRow;
    if (r->rowCount() == 0) return 1;
    Connection* c = company();
    if (!c) return qb::NoConnection;

    // Catalogue columns are matched to the result set by name, once for all rows. A column that
    // the result set lacks has a negative index, and its value is then written as the type's empty
    // literal.
    QVector<int> source;
    for (const CatField& f : fields) source << r->columnIndex(f.name);
    const QString prefix = copyPrefix(table, fields);

    // Rows go as INSERTs of up to kRowsPerInsert value lists each, all in one request: the
    // server parses and answers a few hundred statements instead of one per row. The last row
    // is a statement of its own, so LAST_INSERT_ID() still gives the id of the last row.
    const int rows = r->rowCount();
    QString sql;
    // Only an estimate to avoid repeated growing: about eight characters per value, and two
    // prefixes beyond the full groups for the remainder and the separate last row.
    sql.reserve(rows * fields.size() * 8 + (rows / kRowsPerInsert + 2) * prefix.size());
    sqlite3_stmt* st = nullptr;
    const QByteArray select = QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(r->table()).toUtf8();
    if (sqlite3_prepare_v2(local::handle(), select.constData(), -1, &st, nullptr) != SQLITE_OK) {
        logLine(QStringLiteral("copy into %1: cannot read %2: %3").arg(table, r->name(), QString::fromUtf8(sqlite3_errmsg(local::handle()))));
        return -1;
    }
    const int ncols = sqlite3_column_count(st);
    int recno = 0, inStatement = 0;
    QVariant cell;   // the value last read, until the next is
    // The pointer returned leads to the one shared `cell`, so it holds only until the next call.
    // appendCopyRow writes each value before it asks for another.
    const auto valueAt = [&](int i) -> const QVariant* {
        const int col = source[i];
        if (col < 0 || col >= ncols) return nullptr;
        cell = r->readValue(st, col, col);
        return &cell;
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++recno;
        if (sendToLog && consoleHandler()) consoleHandler()(QStringLiteral("%1").arg(recno, 10));
        const bool lastRow = recno == rows;
        // With 1200 rows the statements hold 500, 500, 199 and 1 rows. Row 1200 closes the third
        // statement early and opens its own. `inStatement` is still 0 at the very first row, so
        // nothing is closed there, even when that row is also the last.
        if (inStatement > 0 && (inStatement == kRowsPerInsert || lastRow)) {
            sql += QStringLiteral(");");
            inStatement = 0;
        }
        sql += inStatement == 0 ? prefix : QStringLiteral("),(");
        ++inStatement;
        if (!appendCopyRow(sql, table, fields, recno, valueAt)) {
            // The prepared statement is released on this path too; the one after the loop is not
            // reached.
            sqlite3_finalize(st);
            return qb::WrongKind;
        }
    }
    if (inStatement > 0) sql += QStringLiteral(");");
    sqlite3_finalize(st);
    // One transaction (a savepoint inside the caller's): a failed copy leaves no partial rows.
    int rc = -1;
    // `rc` is returned only when the transaction went through as well, so rows that were accepted
    // but not committed still count as a failure.
    return c->inTransaction([&] { return (rc = c->exec(sql)) >= 0; }) ? rc : -1;
}

} // namespace

int CursorToMysql(const QString& cursor, const QString& table) { return copyCursor(cursor, table, false, false); }

QString copyRowsSql(const QString& tableIn, const QString& where, const QHash<QString, QVariant>& values,
                    const QHash<QString, QString>& expressions, const QString& order)
{
    const QString table = tableIn.trimmed();
    const QVector<CatField> fields = copyFields(table, false);
    if (fields.isEmpty()) return {};
    QStringList names, selected;
    for (const CatField& f : fields) {
        const QString col = quotedName(f.name), key = f.name.trimmed().toLower();
        names << col;
        // An expression wins over a value given for the same column, and a column with neither is
        // copied from the source row. The lookup uses the lower-case column name, so the callers'
        // keys must be in lower case.
        if (const auto e = expressions.constFind(key); e != expressions.constEnd()) {
            // Expressions, like `where` and `order`, go into the statement as they are, without
            // quoting or conversion, so they must be complete SQL.
            selected << *e;
        } else if (const auto v = values.constFind(key); v != values.constEnd()) {
            QString why;
            const QString lit = qb::renderLiteral(f, *v, &why);
            if (lit.isEmpty()) {
                logLine(QStringLiteral("copy of %1 not sent: column %2: %3").arg(table, f.name, why));
                return {};
            }
            selected << lit;
        } else {
            // What a row read into a local result set and written back from it holds.
            switch (f.type.toUpper().unicode()) {
            case 'C':
            case 'G': selected << QStringLiteral("TRIM(IFNULL(%1, ''))").arg(col); break;
            case 'D': selected << QStringLiteral("IFNULL(%1, '1990-01-01')").arg(col); break;
            default: selected << QStringLiteral("IFNULL(%1, 0)").arg(col); break;
            }
        }
    }
    // Source and target are the same table. `where` must not be empty, because the keyword before
    // it is written in any case. The primary columns were left out of the list, so the copies do
    // not carry over the ids of their source rows.
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4%5")
        .arg(table, names.join(u','), selected.join(u','), where, order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order);
}

int CursorToMysqlWithId(const QString& cursor, const QString& table, bool sendToLog)
{
    return copyCursor(cursor, table, true, sendToLog);
}

void setConsoleHandler(std::function<void(const QString&)> handler) { consoleHandler() = std::move(handler); }

// Only builds the text. No rows gives 1 with an empty `sql`, so the caller must look at the text
// before sending. Unlike copyCursor it gives the last row no statement of its own: 1200 rows make
// statements of 500, 500 and 200.
int rowsInsertSql(const QString& tableIn, const QStringList& columns, const QVector<QVariantList>& rows, QString* sql)
{
    sql->clear();
    const QString table = tableIn.trimmed();
    QVector<CatField> fields;
    for (const QString& name : columns) {
        const CatField* f = Catalogue::instance().field(table, name);
        if (!f) {
            logLine(QStringLiteral("copy into %1: the catalogue has no column %2").arg(table, name));
            return qb::NoCatalogueRow;
        }
        fields << *f;
    }
    if (fields.isEmpty()) return qb::NoCatalogueRow;
    if (rows.isEmpty()) return 1;
    const QString prefix = copyPrefix(table, fields);
    sql->reserve(int(rows.size()) * int(fields.size()) * 8 + (int(rows.size()) / kRowsPerInsert + 1) * prefix.size());
    for (int n = 0; n < rows.size(); ++n) {
        // Each 500th row closes the statement before it and opens a new one; row 0 has nothing to
        // close.
        if (n % kRowsPerInsert == 0) *sql += (n ? QStringLiteral(");") : QString()) + prefix;
        else *sql += QStringLiteral("),(");
        const QVariantList& row = rows[n];
        // A row shorter than the column list is allowed; the columns it does not reach get their
        // type's empty literal.
        const auto valueAt = [&](int i) -> const QVariant* { return i < row.size() ? &row[i] : nullptr; };
        if (!appendCopyRow(*sql, table, fields, n + 1, valueAt)) {
            sql->clear();
            return qb::WrongKind;
        }
    }
    *sql += u')';
    return 1;
}

// ---------------------------------------------------------------- development aids

namespace {

// Replaces what the file held. A failure to open it is logged and otherwise ignored, since callers
// get no result.
void writeFile(const QString& path, const QString& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        logLine(QStringLiteral("cannot write %1").arg(path));
        return;
    }
    f.write(text.toUtf8());
}

} // namespace

void SelCursor(const QString& tableIn)
{
    const QString table = tableIn.trimmed();
    const QVector<CatField> fields = Catalogue::instance().fields(table);
    // Only a catalogue table names the file, so the name cannot lead out of the folder.
    if (fields.isEmpty()) {
        logLine(QStringLiteral("report select: no catalogue table %1").arg(table));
        return;
    }
    // Each column is renamed to table_column, so that a column a of table t is selected as t.`a`
    // as t_a.
    QStringList cols;
    for (const CatField& f : fields)
        cols << table + u'.' + quotedName(f.name) + QStringLiteral(" as ") + table + u'_' + f.name.trimmed();
    const QString sql = QStringLiteral(" select ") + cols.join(u',') + QStringLiteral(" from ") + table + u' ';
    writeFile(ctx().progFile(fields.first().fl + QStringLiteral("_rpt.qry")), sql);
}

void genqry(const ValueBag& bag)
{
    if (!ctx().devmode) return;
    const std::optional<QVariant> v = bag.lookup(QStringLiteral("msgresult"));
    if (!v) return;
    writeFile(ctx().progFile(QStringLiteral("x1.qry")), v->toString());
}

// ---------------------------------------------------------------- batches

bool StatementBatch::add(const QString& sql, int buildCode, const QString& why)
{
    if (buildCode < 0) {
        if (!m_spoilt) m_refused = why.isEmpty() ? sql : why;
        m_spoilt = true;
        return false;
    }
    // The text is kept twice: run together for a plain send, and one by one for joining inserts
    // and for naming the statement that was refused.
    m_text += sql;
    m_text += QLatin1String(" ;");
    m_statements.append(sql);
    ++m_count;
    return true;
}

int StatementBatch::send(Connection* on, bool endLevel, const std::function<void(const RawRow&)>& visit)
{
    // A result from an earlier send must not be taken for this one's.
    m_refusedAt = -1;
    if (m_spoilt) {
        logLine(QStringLiteral("batch not sent: one of its statements could not be built: ") + m_refused);
        return -1;
    }
    Connection* c = on ? on : company();
    // An empty batch is a success, but with `endLevel` the connection still has to be called,
    // because the caller's transaction level would otherwise stay open.
    if (m_count == 0) return !endLevel ? 1 : !c ? qb::NoConnection : c->execAndEnd(QString());
    if (!c) return qb::NoConnection;
    const auto run = [c, endLevel, &visit](const QString& text) {
        return endLevel ? c->execAndEnd(text, visit) : visit ? c->forEachRow(text, visit) : c->exec(text);
    };
    if (!m_join) {
        const int rc = run(m_text);
        if (rc < 0) {
            // Without joining, each added text is one entry in the request, so the connection's
            // index of the failed statement is also the index of the added one.
            m_refusedAt = c->failedStatement();
            m_refused = m_statements.value(m_refusedAt);
            m_error = c->lastError();
        }
        return rc;
    }
    // The statements sent, each the first of the added statements it holds.
    QString text;
    QVector<int> firsts;
    QStringView lastHead;
    // Joining recognises inserts by these exact pieces of text, which are the ones InsQry writes.
    // Changing the wording or the spaces there would not break a batch, but its inserts would no
    // longer be joined.
    static const QString insert = QStringLiteral(" Insert into ");
    static const QString values = QStringLiteral(") values (");
    for (int i = 0; i < m_count; ++i) {
        const QString& st = m_statements[i];
        const qsizetype at = st.startsWith(insert) ? st.indexOf(values) : -1;
        // The head runs up to, but not including, the parenthesis that opens the values. Two
        // inserts with the same table and columns, with values (1) and (2), therefore become one
        // ending in values (1),(2).
        const QStringView head = at > 0 ? QStringView(st).left(at + values.size() - 1) : QStringView();
        // Only neighbours are joined. Any other statement between two like inserts resets
        // `lastHead`, so the order in which the statements take effect stays as added.
        if (!head.isEmpty() && head == lastHead) {
            text += u',';
            text += QStringView(st).mid(head.size());
            continue;
        }
        if (!text.isEmpty()) text += QStringLiteral(" ;");
        text += st;
        lastHead = head;
        firsts << i;
    }
    text += QStringLiteral(" ;");
    const int rc = run(text);
    if (rc >= 0) return rc;
    m_error = c->lastError();
    const int sent = c->failedStatement();
    if (sent >= firsts.size()) {
        // The level's end was refused, after every row was written.
        m_refusedAt = m_count;
        m_refused.clear();
        return rc;
    }
    // Maps the refused statement back to the added ones it was made of, from its first up to the
    // first of the next sent statement. If these start at 0, 3 and 4 and the second is refused,
    // only number 3 is meant; if the first is refused, 0 to 2 are.
    const int from = firsts.value(sent, 0), to = sent + 1 < firsts.size() ? firsts[sent + 1] : m_count;
    m_refusedAt = from;
    // A refused multi-row insert: its rows one by one tell which of them the server refuses,
    // in a savepoint of the transaction that is still open; nothing of the probe stays.
    if (to - from > 1 && c->transactionDepth() > 0 && c->inServerTransaction())
        (void)c->inTransaction([&] {
            for (int i = from; i < to; ++i)
                if (c->exec(m_statements[i]) < 0) {
                    m_refusedAt = i;
                    m_error = c->lastError();
                    break;
                }
            // Returning false makes inTransaction undo the savepoint, even when every probed row
            // was accepted. In that case `m_refusedAt` stays at the first row of the group and the
            // first error text is kept.
            return false;
        });
    m_refused = m_statements.value(m_refusedAt);
    return rc;
}

// ---------------------------------------------------------------- row updates

RowUpdates::RowUpdates(const QString& table, const QString& keyColumn) : m_table(table.trimmed()), m_key(keyColumn.trimmed()) {}

// Each column gets a fixed index the first time it is named, and rows refer to columns by it. The
// catalogue's pointer is stored with it, null for a column the table lacks, so the catalogue must
// keep its fields in place while this object is in use.
int RowUpdates::columnOf(const QString& name)
{
    const QString column = name.trimmed();
    auto it = m_columnAt.constFind(column);
    if (it == m_columnAt.cend()) {
        it = m_columnAt.insert(column, int(m_columns.size()));
        m_columns.append({Catalogue::instance().field(m_table, column), quotedName(column), column});
    }
    return *it;
}

bool RowUpdates::add(qint64 key, const QList<QPair<QString, QVariant>>& values)
{
    QVector<Value> v;
    v.reserve(values.size());
    for (const auto& [column, value] : values) v.append({column, value});
    return addValues(key, v);
}

// Adds to the row of this key, or starts one, so each key ends up in a single row. A row is one
// text, the key's literal followed by the values with commas between, and `ends` holds where each
// literal stops. Key 7 with 'A' and 5 is stored as 7,'A',5 with ends 1, 5 and 7.
bool RowUpdates::addValues(qint64 key, const QVector<Value>& values)
{
    if (failed()) return false;
    // Appends the literal of `v` to `out`; false (spoilt) when it does not fit. A column the
    // table lacks adds nothing.
    const auto render = [&](const CatField* f, const QString& column, const QVariant& v, QString& out) {
        if (!f) return true;
        QString why;
        if (qb::appendLiteral(out, *f, &v, &why)) return true;
        m_error = QStringLiteral("table %1 column %2: %3").arg(m_table, column.trimmed(), why);
        logLine(m_error);
        return false;
    };
    // A number whose column keeps its decimals is its text, written straight; any other goes
    // as its text would.
    const auto renderValue = [&](const CatField* f, const Value& v, QString& out) {
        if (v.decimals < 0) return render(f, v.column, v.value, out);
        if (!f) return true;
        if (f->dec == v.decimals && v.decimals <= Decimal::kScale && !v.number.isOverflow() && f->type.toUpper() == u'N') {
            v.number.appendTo(out, v.decimals);
            return true;
        }
        return render(f, v.column, v.number.toString(v.decimals), out);
    };
    auto it = m_at.constFind(key);
    if (it == m_at.cend()) {
        Row r;
        r.key = key;
        if (m_keyAt < 0) m_keyAt = columnOf(m_key);
        const int keyAt = m_keyAt;
        r.text.reserve(m_rowChars);
        if (!render(m_columns[keyAt].field, m_key, QVariant(key), r.text)) return false;
        // render adds nothing for a column without a catalogue entry. For a value that means
        // leaving it out, but without a key the row could not be addressed, so here it is an
        // error.
        if (r.text.isEmpty()) {
            m_error = QStringLiteral("table %1 has no catalogue row for column %2").arg(m_table, m_key);
            logLine(m_error);
            return false;
        }
        r.ends << r.text.size();
        r.columns.reserve(values.size());
        it = m_at.insert(key, int(m_rows.size()));
        m_rows.append(std::move(r));
    }
    Row& r = m_rows[*it];
    // Holds the column index that each position had in the call before. Callers that give the same
    // columns in the same order for each row are spared the hash lookup; -1 marks a position with
    // no such memory.
    m_lastColumns.resize(values.size(), -1);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const Value& v = values[i];
        int& hint = m_lastColumns[i];
        if (hint < 0 || m_columns[hint].name != v.column) hint = columnOf(v.column);
        const int at = hint;
        const CatField* f = m_columns[at].field;
        const qsizetype was = r.columns.indexOf(at);
        if (was < 0) {
            // Written in place at the end; taken back when it wrote nothing.
            const qsizetype from = r.text.size();
            r.text += u',';
            if (!renderValue(f, v, r.text)) return false;
            // Only the comma was written, so the column is unknown to the catalogue. It must not
            // enter `columns`, whose entries have to match the literals in the text one for one.
            if (r.text.size() == from + 1) {
                r.text.truncate(from);
                continue;
            }
            r.columns << at;
            r.ends << r.text.size();
            continue;
        }
        QString lit;
        if (!renderValue(f, v, lit)) return false;
        if (lit.isEmpty()) continue;
        // A column given again: its literal replaced, those after it moved along.
        const qsizetype from = r.ends[was] + 1, length = r.ends[was + 1] - from;
        r.text.replace(from, length, lit);
        for (qsizetype k = was + 1; k < r.ends.size(); ++k) r.ends[k] += lit.size() - length;
    }
    m_rowChars = std::max(m_rowChars, r.text.size());
    return true;
}

// Rows that set the same columns in the same order share one statement; the same columns in
// another order make a group of their own, because rows are matched by position. Statements follow
// the order in which the groups first appeared.
QStringList RowUpdates::statements() const
{
    if (failed()) return {};
    // The rows by their set of columns, each set in the order it first came.
    QVector<QVector<int>> sets;
    QHash<QVector<int>, QVector<int>> rowsOf;
    // Rows mostly set the columns of the row before: that set is found again without a hash.
    QVector<int>* last = nullptr;
    const QVector<int>* lastSet = nullptr;
    for (int i = 0; i < m_rows.size(); ++i) {
        const QVector<int>& set = m_rows[i].columns;
        // A row whose columns were all unknown to the catalogue has nothing to set.
        if (set.isEmpty()) continue;
        if (!lastSet || *lastSet != set) {
            auto at = rowsOf.find(set);
            if (at == rowsOf.end()) {
                sets << set;
                at = rowsOf.insert(set, {});
            }
            // The pointer into the hash stays good while the set does not change. An insert, which
            // could move the entries, happens only when another set turns up, and then the pointer
            // is taken anew.
            last = &*at;
            lastSet = &set;
        }
        *last << i;
    }
    const QString key = quotedName(m_key);
    QStringList out;
    for (const QVector<int>& set : sets) {
        const QVector<int>& rows = rowsOf[set];
        const Row& first = m_rows[rows.first()];
        QString sql = QStringLiteral("UPDATE ") + m_table;
        // A lone row needs no derived table and becomes a plain UPDATE by its key.
        if (rows.size() == 1) {
            sql += QStringLiteral(" SET ");
            for (int c = 0; c < set.size(); ++c) {
                if (c) sql += u',';
                sql += m_columns[set[c]].quoted;
                sql += u'=';
                sql += first.literal(c);
            }
            sql += QStringLiteral(" WHERE ");
            sql += key;
            sql += QStringLiteral(" = ");
            sql += first.keyLiteral();
            out << sql;
            continue;
        }
        // The first row names the derived table's columns; the others follow by position. The
        // text is written in place, its size reckoned beforehand.
        qsizetype size = 0;
        // The 18 is the length of the text " UNION ALL SELECT " that goes before each further row.
        for (int n : rows) size += 18 + m_rows[n].text.size();
        sql.reserve(sql.size() + size + 64 * set.size() + 100);
        sql += QStringLiteral(" zav_t JOIN (SELECT ");
        sql += first.keyLiteral();
        sql += QStringLiteral(" AS zav_key");
        for (int c = 0; c < set.size(); ++c) {
            sql += u',';
            sql += first.literal(c);
            sql += QStringLiteral(" AS ");
            sql += m_columns[set[c]].quoted;
        }
        for (int n = 1; n < rows.size(); ++n) {
            sql += QStringLiteral(" UNION ALL SELECT ");
            // The stored text already is the key and the values in the group's column order, so it
            // serves as a select list unchanged.
            sql += m_rows[rows[n]].text;
        }
        // Keys 7 and 9 setting qty to 5 and 6 in table t with key id give: UPDATE t zav_t JOIN
        // (SELECT 7 AS zav_key,5 AS `qty` UNION ALL SELECT 9,6) zav_v ON zav_t.`id` =
        // zav_v.zav_key SET zav_t.`qty` = zav_v.`qty`. The key's separate alias keeps it apart
        // from a set column of the same name.
        sql += QStringLiteral(") zav_v ON zav_t.") + key + QStringLiteral(" = zav_v.zav_key SET ");
        for (int c = 0; c < set.size(); ++c)
            sql += (c ? QStringLiteral(",zav_t.") : QStringLiteral("zav_t.")) + m_columns[set[c]].quoted + QStringLiteral(" = zav_v.") +
                   m_columns[set[c]].quoted;
        out << sql;
    }
    return out;
}
