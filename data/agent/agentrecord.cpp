/*
 * Counts matching locked rows of `magt` on the company connection; a missing connection counts as
 * blocked, just like a failed read.
 */
#include "agentrecord.h"
#include "connection.h"
#include "context.h"
#include "tempfiles.h"

bool agentBlocked(qint64 id)
{
    if (id <= 0) return false;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return true;
    const QVariant n = c->scalar(QStringLiteral("SELECT COUNT(*) FROM magt WHERE id = %1 AND locksales = 1").arg(id));
    if (!n.isValid()) {
        createlog(c->lastError());
        return true;
    }
    return n.toLongLong() > 0;
}
