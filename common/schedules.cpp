/*
 * Builds the debtor and creditor lists from table msch and answers role questions by searching
 * them as text. The fixed width of scheduleKey makes that search exact: the key of 7 has nine
 * leading spaces and so does not occur inside the key of 17, which has eight.
 */
#include "schedules.h"
#include "connection.h"
#include "context.h"
#include "resultset.h"

#include <QStringList>

namespace {

const QString kCursor = QStringLiteral("zavschlists");

QString listOf(ResultSet* r, int schtype)
{
    // Rewinds first, because both lists are taken from the same result one after the other.
    QString list;
    for (r->first(); !r->eof(); r->skip())
        if (r->integer(QStringLiteral("schtype")) == schtype) list += u',' + scheduleKey(r->integer(QStringLiteral("id")));
    return list;
}

} // namespace

ScheduleLists readScheduleLists(Connection* c)
{
    ScheduleLists lists;
    if (c && c->query(QStringLiteral("SELECT id, schtype FROM msch WHERE schtype IN (1, 2) ORDER BY id"), kCursor) > 0) {
        ResultSet* r = rs(kCursor);
        lists.debsch = listOf(r, 1);
        lists.crdsch = listOf(r, 2);
    }
    unUSE(kCursor);
    return lists;
}

void rebuildScheduleLists()
{
    const ScheduleLists lists = readScheduleLists(Connection::get(ctx().compcn));
    ctx().debsch = lists.debsch;
    ctx().crdsch = lists.crdsch;
}

QString scheduleKey(qint64 id) { return QString::number(id).rightJustified(10, u' '); }

bool isDebtorSch(qint64 id) { return ctx().debsch.contains(scheduleKey(id)); }

bool isCreditorSch(qint64 id) { return ctx().crdsch.contains(scheduleKey(id)); }

bool isPartySch(qint64 id) { return (ctx().debsch + u',' + ctx().crdsch).contains(scheduleKey(id)); }

QString scheduleIds(const QString& list)
{
    QStringList ids;
    for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        // Trimming removes the padding of the key, so ",         3,        17" becomes "3,17".
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (ok) ids << QString::number(id);
    }
    return ids.join(u',');
}
