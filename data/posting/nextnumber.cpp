/*
 * Works out the next number of a series as one more than the highest, or the latest, number
 * stored, while row locks keep other savers of that series waiting. Most paths go through
 * lockStatement, which refuses without a transaction and prepares the lock on the book rows.
 * nextNumberStatements joins that lock and the MAX read into one text, and nextNumber runs it and
 * sorts the returned rows by result index. The variants that follow a last row, or queue on
 * another table's row, lock first and read in a second call through numberRead. A failure comes
 * back as ok false with a reason in error.
 */
#include "nextnumber.h"
#include "connection.h"
#include "context.h"
#include "numbers.h"
#include <algorithm>

NextNumber nextNumber(const QVector<qint64>& books, const QString& table, const QString& column, const QString& condition)
{
    return nextNumber(Connection::get(ctx().compcn), books, table, column, condition);
}

NextNumber nextNumber(int conn, const QVector<qint64>& books, const QString& table, const QString& column, const QString& condition)
{
    return nextNumber(Connection::get(conn), books, table, column, condition);
}

namespace {

// The statement locking the books in id order (empty for none), their list in `list`; empty
// with `r.error` outside a transaction.
bool lockStatement(Connection* c, const QVector<qint64>& books, const QString& table, QStringList* list, QString* sql, NextNumber& r)
{
    if (!c) {
        r.error = QStringLiteral("Next number : no connection to the company");
        return false;
    }
    // With no transaction open the row locks would end with their own statement, and two savers
    // could read the same highest number.
    if (c->transactionDepth() == 0) {
        r.error = QStringLiteral("Next number of %1 refused : it is taken only inside the save's transaction").arg(table);
        return false;
    }
    // Sorting gives every saver the same lock order: books {7, 3} and {3, 7} both lock 3 first, so
    // neither holds what the other waits for. Duplicates are dropped as well.
    QVector<qint64> ids = books;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (qint64 id : ids) *list << tin(id);
    // An empty list leaves the text empty, since IN () is not valid SQL; callers take an empty
    // text as nothing to lock.
    if (!list->isEmpty()) *sql = QStringLiteral("SELECT id FROM mbook WHERE id IN (%1) ORDER BY id FOR UPDATE").arg(list->join(u','));
    return true;
}

QString lockFailed(Connection* c) { return QStringLiteral("Next number : the book could not be locked : ") + c->lastError(); }

// Refused outside a transaction; otherwise the books locked in id order and their list.
bool lockBooks(Connection* c, const QVector<qint64>& books, const QString& table, QStringList* list, NextNumber& r)
{
    QString sql;
    if (!lockStatement(c, books, table, list, &sql, r)) return false;
    if (!sql.isEmpty() && c->exec(sql) < 0) {
        r.error = lockFailed(c);
        return false;
    }
    return true;
}

NextNumber numberRead(Connection* c, const QString& table, const QString& sql)
{
    NextNumber r;
    // The statements passed here always yield one row with a non-null value, so an invalid value
    // means the read failed, not that the series is empty.
    const QVariant v = c->scalar(sql);
    if (!v.isValid()) {
        r.error = QStringLiteral("Next number of %1 could not be read : ").arg(table) + c->lastError();
        return r;
    }
    r.ok = true;
    r.number = (v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>() : Decimal::fromString(v.toString())).toLongLong();
    return r;
}

} // namespace

bool lockBooks(Connection* c, const QVector<qint64>& books, QString* error)
{
    NextNumber r;
    QStringList list;
    // The phrase passed as the table name only fills the refusal text; no table of the series is
    // read here. A failure writes through error, so it must point to a string.
    if (lockBooks(c, books, QStringLiteral("the books"), &list, r)) return true;
    *error = r.error;
    return false;
}

NumberStatements nextNumberStatements(Connection* c, const QVector<qint64>& books, const QString& table, const QString& column,
                                      const QString& condition, const QString& latestOf)
{
    NumberStatements out;
    NextNumber r;
    QStringList list;
    QString lock;
    if (!lockStatement(c, books, table, &list, &lock, r)) {
        out.error = r.error;
        return out;
    }
    // With the books locked the savers of the series already queue, and a read committed MAX
    // sees their numbers: locking every row of a book-year would only block the desktops
    // editing its vouchers, and cost more as the year grows.
    const bool lockRows = list.isEmpty();
    // A condition replaces the book filter rather than adding to it, so it has to name the books
    // itself when the series is limited to them. With neither condition nor books the whole table
    // is read and locked.
    QString where = condition.trimmed();
    if (where.isEmpty() && !list.isEmpty()) where = QStringLiteral("id_mbook IN (%1)").arg(list.join(u','));
    // The latest of texts of digits (dates) by their bytes, which order them as the collation
    // does without its cost on each row of the year.
    const QString latest =
        latestOf.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("MAX(") + latestOf + QStringLiteral(" COLLATE utf8mb4_bin)");
    // The cast compares numbers even in a text column: '9' and '10' give 10, hence 11, where text
    // order would pick '9'. No rows give 0 + 1 = 1. The second column is NULL when no latest is
    // wanted, so the row keeps the shape numberOfRow reads. The placeholders are filled in a
    // single pass, so a percent sign and digit inside the condition stay as they are.
    const QString read = QStringLiteral("SELECT COALESCE(MAX(CAST(%1 AS DECIMAL(20,0))),0)+1, %2 FROM %3%4%5")
                             .arg(column, latest, table,
                                  where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where,
                                  lockRows ? QStringLiteral(" FOR UPDATE") : QString());
    out.ok = true;
    // The read is result 1 behind a lock statement and result 0 when it stands alone.
    out.result = lock.isEmpty() ? 0 : 1;
    out.sql = lock.isEmpty() ? read : lock + QStringLiteral("; ") + read;
    return out;
}

void numberOfRow(const RawRow& row, NextNumber& r)
{
    r.ok = true;
    r.number = row.decimal(0).toLongLong();
    r.latest = row.text(1).trimmed();
}

NextNumber nextNumber(Connection* c, const QVector<qint64>& books, const QString& table, const QString& column, const QString& condition,
                      const QString& latestOf, const QString& alsoRead, const std::function<void(const RawRow&)>& visit)
{
    NextNumber r;
    const NumberStatements st = nextNumberStatements(c, books, table, column, condition, latestOf);
    if (!st.ok) {
        r.error = st.error;
        return r;
    }
    const QString sql = alsoRead.isEmpty() ? st.sql : st.sql + QStringLiteral("; ") + alsoRead;
    if (c->forEachRow(sql, [&](const RawRow& row) {
            if (row.result == st.result) {
                numberOfRow(row, r);
            } else if (row.result > st.result && visit) {
                // The visitor gets a renumbered copy: behind a book lock the number is result 1,
                // so the first extra statement arrives as 2 and is passed on as 0.
                RawRow read = row;
                read.result -= st.result + 1;
                visit(read);
            }
        }) < 0) {
        // The number's row may already have set ok before a later statement failed, so it is taken
        // back here.
        r.ok = false;
        // Only a text that starts with the lock can blame the lock, and only when no statement
        // after the first is the failed one.
        r.error = st.result == 1 && c->failedStatement() <= 0 ? lockFailed(c)
                                                              : QStringLiteral("Next number of %1 could not be read : ").arg(table) + c->lastError();
        return r;
    }
    if (!r.ok) r.error = QStringLiteral("Next number of %1 could not be read : no row").arg(table);
    return r;
}

NextNumber nextAfterLast(Connection* c, const QVector<qint64>& books, const QString& table, const QString& column,
                         const QString& condition, const QStringList& order)
{
    NextNumber r;
    QStringList list;
    if (!lockBooks(c, books, table, &list, r)) return r;
    QString where = condition.trimmed();
    if (where.isEmpty() && !list.isEmpty()) where = QStringLiteral("id_mbook IN (%1)").arg(list.join(u','));
    QStringList last;
    // Every column needs its own DESC: date and vn become "date DESC, vn DESC". The order list
    // must not be empty, or the ORDER BY has nothing to sort by.
    for (const QString& o : order) last << o + QStringLiteral(" DESC");
    // With 9 stored on an earlier row and 5 on the last, the result is 6, not 10. The inner select
    // is NULL without rows, which COALESCE turns into 0.
    return numberRead(c, table, QStringLiteral("SELECT COALESCE((SELECT CAST(%1 AS DECIMAL(20,0)) FROM %2%3 ORDER BY %4 LIMIT 1),0)+1")
                                    .arg(column, table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where,
                                         last.join(QStringLiteral(", "))));
}

NextNumber nextNumberLockingRow(Connection* c, const QString& lockTable, qint64 lockId, const QString& table,
                                const QString& column, const QString& condition)
{
    NextNumber r;
    QStringList none;
    // With no books this sends nothing and only checks the connection and the open transaction.
    if (!lockBooks(c, {}, table, &none, r)) return r;
    const QVariant locked = c->scalar(QStringLiteral("SELECT id FROM %1 WHERE id = %2 FOR UPDATE").arg(lockTable, tin(lockId)));
    // An invalid value means either a missing row or a failed statement; an empty last error tells
    // the first from the second.
    if (!locked.isValid()) {
        r.error = c->lastError().isEmpty()
                      ? QStringLiteral("Next number of %1 refused : row %2 of %3 not found").arg(table, tin(lockId), lockTable)
                      : QStringLiteral("Next number : %1 could not be locked : ").arg(lockTable) + c->lastError();
        return r;
    }
    const QString where = condition.trimmed();
    return numberRead(c, table, QStringLiteral("SELECT COALESCE(MAX(CAST(%1 AS DECIMAL(20,0))),0)+1 FROM %2%3 FOR UPDATE")
                                    .arg(column, table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
}
