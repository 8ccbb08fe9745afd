#pragma once
// The steps the saves of a header-and-lines document share (cloth stock entries, felt party
// reports, felt memo reports): one transaction on the company connection whose failed step keeps
// its reason, statements that must touch the rows they name, the header locked before it is
// read or changed, and the drop of a header left without lines. `Result` carries ok, id and
// message.
#include "connection.h"
#include "context.h"
#include "numbers.h"

#include <QString>
#include <functional>

// Runs `work` in one transaction; a failed step keeps its reason, a refusal its own words.
template <class Result>
Result documentTransaction(const std::function<bool(Connection*, Result&)>& work)
{
    Result r;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        r.message = QStringLiteral("No company is open");
        return r;
    }
    bool ran = false;
    r.ok = c->inTransaction([&] {
        ran = true;
        return work(c, r);
    });
    if (!r.ok && r.message.isEmpty()) r.message = c->lastError();
    if (!ran && r.message.isEmpty()) r.message = QStringLiteral("No transaction could be started");
    return r;
}

// Runs `sql`; with `rows` 0 or more it must touch exactly that many rows, else `changed`.
template <class Result>
bool documentStep(Connection* c, Result& r, const QString& sql, qint64 rows, const QString& changed)
{
    if (c->exec(sql) < 0) {
        r.message = c->lastError();
        return false;
    }
    if (rows >= 0 && c->affectedRows() != rows) {
        r.message = changed;
        return false;
    }
    return true;
}

// Locks the row `uid` of `table`; false with `removed` (or the server's reason) when it is gone.
template <class Result>
bool documentLock(Connection* c, Result& r, const QString& table, qint64 uid, const QString& removed)
{
    if (c->scalar(QStringLiteral("SELECT uid FROM %1 WHERE uid = %2 FOR UPDATE").arg(table, idText(uid))).isValid()) return true;
    r.message = c->lastError().isEmpty() ? removed : c->lastError();
    return false;
}

// The lines of `uid` (its `lineColumn` in `lineTable`) locked until the transaction ends, so a
// bill of one of them waits: 1 when one is billed already, 0 when none is, -1 after a failure
// (its reason kept).
template <class Result>
int documentLinesBilled(Connection* c, Result& r, const QString& lineTable, const QString& lineColumn, qint64 uid)
{
    const QVariant billed = c->scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT uid_buid FROM %1 WHERE %2 = %3 FOR UPDATE) l "
                                                     "WHERE l.uid_buid <> 0")
                                          .arg(lineTable, lineColumn, idText(uid)));
    if (!billed.isValid()) {
        r.message = c->lastError();
        return -1;
    }
    return billed.toLongLong() != 0 ? 1 : 0;
}

// The header `uid` of `table`, locked, is deleted when `lineTable` holds no row whose
// `lineColumn` is it; id 1 when it was.
template <class Result>
Result documentDropWithoutLines(qint64 uid, const QString& table, const QString& lineTable, const QString& lineColumn, const QString& removed,
                                const QString& changed)
{
    return documentTransaction<Result>([&](Connection* c, Result& r) {
        if (!documentLock(c, r, table, uid, removed)) return false;
        const QVariant n = c->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(lineTable, lineColumn, idText(uid)));
        if (!n.isValid()) {
            r.message = c->lastError();
            return false;
        }
        if (n.toLongLong() != 0) return true;
        r.id = 1;
        return documentStep(c, r, QStringLiteral("DELETE FROM %1 WHERE uid = %2").arg(table, idText(uid)), 1, changed);
    });
}
