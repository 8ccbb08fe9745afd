/*
 * Finds unused numbers by having the server sort the used ones: missingNumbers feeds them to a
 * GapWalk as they arrive and finishes the walk after the last.
 */
#include "gaps.h"
#include "connection.h"
#include "stepping.h"
#include <algorithm>

QString usedNumbersSql(const NumberSeries& s, qint64 from, qint64 to)
{
    const QString n = leadingNumberSql(QStringLiteral("TRIM(") + s.column + u')');
    return QStringLiteral("SELECT used FROM (SELECT %1 AS used FROM %2%3) u WHERE used >= %4 AND used <= %5 ORDER BY used")
        .arg(n, s.table, s.condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + s.condition,
             QString::number(std::max<qint64>(1, from)), QString::number(to));
}

GapWalk::GapWalk(qint64 from, qint64 to, std::function<void(qint64)> missing)
    : m_next(std::max<qint64>(1, from)), m_to(to), m_missing(std::move(missing))
{
}

// `m_next` is the lowest number not settled yet. With 3 there and a range to 10, a used 6 reports
// 3, 4 and 5 and moves it to 7.
void GapWalk::used(qint64 n)
{
    if (n < m_next) return;         // below the range, or a number used again
    for (const qint64 last = std::min(n - 1, m_to); m_next <= last; ++m_next) m_missing(m_next);
    m_next = std::max(m_next, n + 1);
}

void GapWalk::finish()
{
    for (; m_next <= m_to; ++m_next) m_missing(m_next);
}

bool missingNumbers(Connection* c, const NumberSeries& series, qint64 from, qint64 to,
                    const std::function<void(qint64)>& missing, QString* error)
{
    GapWalk walk(from, to, missing);
    if (c->forEachRow(usedNumbersSql(series, from, to), [&walk](const RawRow& r) { walk.used(r.integer(0)); }) < 0) {
        if (error) *error = c->lastError();
        return false;
    }
    // Left out after a failed read, which would otherwise report the whole rest of the range as
    // missing.
    walk.finish();
    return true;
}
