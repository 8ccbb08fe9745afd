/*
 * Records in ttdsl which challan line holds each deduction, and gives out the next challan serial.
 * A held row has tdsch=1 and the line's euid in chuid; a free row has both at 0. Taking and
 * freeing are single UPDATEs whose WHERE tests those marks, so no earlier read of them is relied
 * on. The serial's lock lasts only as long as the caller's transaction, which must therefore also
 * do the insert.
 */
#include "tdsclaim.h"
#include "connection.h"
#include "numbers.h"
#include <QStringList>

namespace {

// An empty list would give "IN ()", which MySQL rejects, so callers test for it first.
QString idList(const QVector<qint64>& ids)
{
    QStringList l;
    for (qint64 id : ids) l << idText(id);
    return l.join(u',');
}

// `sql` in a transaction level of its own; false with the server's text.
bool run(Connection* c, const QString& sql, QString* why)
{
    if (!c) {
        if (why) *why = QStringLiteral("no company connection");
        return false;
    }
    if (c->inTransaction([&] { return c->exec(sql) > 0; })) return true;
    if (why) *why = c->lastError();
    return false;
}

// Ends in WHERE: each user must append a condition.
const QString kFree = QStringLiteral("UPDATE ttdsl SET tik='', tdsch=0, chuid=0 WHERE ");

} // namespace

bool tdsTake(Connection* c, const QVector<qint64>& euids, qint64 line, QString* why)
{
    if (euids.isEmpty()) return true;
    if (!c || line <= 0) {
        if (why) *why = QStringLiteral("no challan line");
        return false;
    }
    bool heldElsewhere = false;
    const bool done = c->inTransaction([&] {
        if (c->exec(QStringLiteral("UPDATE ttdsl SET tdsch=1, chuid=%1 WHERE euid IN (%2) AND (COALESCE(tdsch,0)=0 OR chuid=%1)")
                        .arg(idText(line), idList(euids))) < 0)
            return false;
        // Rows held by another line, or gone, are not matched: then nothing is taken.
        heldElsewhere = c->affectedRows() != euids.size();
        // With three bills ticked and one held by another line, two rows are updated; 2 differs
        // from 3, and returning false undoes both. An id listed twice also fails the count.
        return !heldElsewhere;
    });
    if (done) return true;
    if (why) *why = heldElsewhere ? kTdsTakenText : c->lastError();
    return false;
}

bool tdsFreeLine(Connection* c, qint64 line, const QVector<qint64>& keep, QString* why)
{
    if (line <= 0) return true;
    QString sql = kFree + QStringLiteral("chuid=%1 AND tdsch=1").arg(idText(line));
    if (!keep.isEmpty()) sql += QStringLiteral(" AND euid NOT IN (%1)").arg(idList(keep));
    return run(c, sql, why);
}

bool tdsFreeChallan(Connection* c, qint64 uid, QString* why)
{
    // The lines are found through tdsl, so this must run before they are deleted.
    return run(c, kFree + QStringLiteral("tdsch=1 AND chuid IN (SELECT euid FROM tdsl WHERE uid=%1)").arg(idText(uid)), why);
}

qint64 tdsBook(Connection* c)
{
    if (!c) return -1;
    qint64 book = 0;
    if (c->forEachRow(QStringLiteral("SELECT id FROM mbook WHERE book='TDS' ORDER BY id LIMIT 1"),
                      [&](const RawRow& r) { book = r.integer(0); }) < 0)
        return -1;
    return book;
}

NextNumber tdsChallanSerial(Connection* c)
{
    const qint64 book = tdsBook(c);
    // A null connection also ends here, as tdsBook gives -1 for it.
    if (book < 0) return {false, 0, c ? c->lastError() : QStringLiteral("no company connection"), {}};
    QVector<qint64> books;
    if (book > 0) {
        books << book;
    } else if (c->transactionDepth() > 0 && c->exec(QStringLiteral("SELECT id FROM version ORDER BY id LIMIT 1 FOR UPDATE")) < 0) {
        // Without a TDS book the company's version row is the lock, so two first challans of
        // an empty table still queue.
        return {false, 0, QStringLiteral("Next number : the challans could not be locked : ") + c->lastError(), {}};
    }
    return nextNumber(c, books, QStringLiteral("tdsh"), QStringLiteral("slno"), QStringLiteral("1=1"));
}
