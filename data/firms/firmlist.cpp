/*
 * Holds a list of firms whose databases were found on the server and runs statements over them.
 * load or check must succeed first: they fill m_firms, which unionSql, forEachRow and forEachFirm
 * then walk in list order. The static helpers need no loaded list; they build table names, match
 * keys and SQL conditions, and test the selection limit.
 */
#include "firmlist.h"
#include "connection.h"
#include "sqltext.h"
#include <QSet>

QString firmFailure(const Firm& f, const QString& why) { return QStringLiteral("Firm ") + f.fcode + QStringLiteral(": ") + why; }

bool FirmList::load(Connection* sys, QString* error)
{
    QVector<Firm> firms;
    if (!readFirms(sys, &firms, error)) return false;
    return check(sys, firms, error);
}

// Empties the held list first and fills it only after the last test, so after a failed check the
// run methods find no firm and send nothing.
bool FirmList::check(Connection* c, QVector<Firm> firms, QString* error)
{
    m_firms.clear();
    QStringList names;
    for (const Firm& f : firms) {
        if (sqlIdent(f.compdb).isEmpty()) {
            // The server's own words for a name it would not take.
            if (error) *error = firmFailure(f, QStringLiteral("Incorrect database name '%1'").arg(f.compdb));
            return false;
        }
        names << sqlq(f.compdb);
    }
    // An empty list skips the query, since IN () is not valid SQL. Names are compared in lower
    // case because the server may return one in another case than the list has.
    if (!firms.isEmpty()) {
        QSet<QString> found;
        const int rc = c->forEachRow(QStringLiteral("SELECT SCHEMA_NAME FROM INFORMATION_SCHEMA.SCHEMATA WHERE SCHEMA_NAME IN (%1)")
                                         .arg(names.join(QStringLiteral(", "))),
                                     [&found](const RawRow& r) { found.insert(QString::fromUtf8(r.bytes(0)).toLower()); });
        if (rc < 0) {
            if (error) *error = c->lastError();
            return false;
        }
        for (const Firm& f : firms)
            if (!found.contains(f.compdb.toLower())) {
                if (error) *error = firmFailure(f, QStringLiteral("Unknown database '%1'").arg(f.compdb));
                return false;
            }
    }
    m_firms = std::move(firms);
    return true;
}

QString FirmList::table(const Firm& f, const QString& table) { return sqlIdent(f.compdb) + u'.' + sqlIdent(table); }

// Each SELECT stands in parentheses, so it can carry its own ORDER BY or LIMIT. UNION ALL keeps
// equal rows of two firms, which a plain UNION would merge into one.
QString FirmList::unionSql(const std::function<QString(const Firm&)>& perFirm) const
{
    QStringList parts;
    for (const Firm& f : m_firms) parts << u'(' + perFirm(f) + u')';
    return parts.join(QStringLiteral(" UNION ALL "));
}

bool FirmList::forEachRow(Connection* c, const std::function<QString(const Firm&)>& perFirm,
                          const std::function<void(const RawRow&)>& visit, QString* error, const QString& order) const
{
    if (m_firms.isEmpty()) return true;
    const QString sql = order.isEmpty() ? unionSql(perFirm) : QStringLiteral("SELECT * FROM (") + unionSql(perFirm) + QStringLiteral(") u ORDER BY ") + order;
    if (c->forEachRow(sql, visit) < 0) {
        if (error) *error = c->lastError();
        return false;
    }
    return true;
}

bool FirmList::forEachFirm(Connection* c, const std::function<QString(const Firm&)>& sql,
                           const std::function<void(const Firm&, const QVector<QStringList>&)>& visit, QString* error) const
{
    // Sized before the loop, so the reference taken into it below stays valid while a firm's rows
    // are appended.
    QVector<QVector<QStringList>> results(m_firms.size());
    for (int i = 0; i < m_firms.size(); ++i) {
        QVector<QStringList>& rows = results[i];
        const int rc = c->forEachRow(sql(m_firms[i]), [&rows](const RawRow& r) {
            QStringList cells;
            for (unsigned k = 0; k < r.count; ++k) cells << QString::fromUtf8(r.bytes(k));
            rows.append(cells);
        });
        if (rc < 0) {
            if (error) *error = firmFailure(m_firms[i], c->lastError());
            return false;
        }
    }
    for (int i = 0; i < m_firms.size(); ++i) visit(m_firms[i], results[i]);
    return true;
}

QString FirmList::numberText(const Firm& f, const QString& number) { return f.fcode + u'-' + number.trimmed(); }

QString FirmList::partyKey(const QString& name, const QString& city) { return name.trimmed() + u'\x1f' + city.trimmed(); }

// A cut of 5.5 becomes 5.50 in the key, the same two decimals that productMatch compares in SQL.
QString FirmList::productKey(const QString& name, const Decimal& cut) { return name.trimmed() + u'\x1f' + cut.toString(2); }

QString FirmList::partyMatch(const QString& alias, const QString& name, const QString& city)
{
    // One arg call fills the three places in a single pass, so a party name that itself contains
    // %3 is not expanded again.
    return QStringLiteral("TRIM(%1.name) = %2 AND TRIM(%1.city) = %3").arg(alias, sqlq(name.trimmed()), sqlq(city.trimmed()));
}

QString FirmList::productMatch(const QString& alias, const QString& name, const Decimal& cut)
{
    return QStringLiteral("TRIM(%1.name) = %2 AND ROUND(%1.cut, 2) = %3").arg(alias, sqlq(name.trimmed()), cut.toString(2));
}

bool FirmList::withinLimit(int count, const QString& noun, QString* message)
{
    // 15 passes and 16 fails; message is written only on failure.
    if (count <= kMaxItems) return true;
    if (message) *message = QStringLiteral("Maximum limit to %1 select is %2").arg(noun, QString::number(kMaxItems));
    return false;
}
