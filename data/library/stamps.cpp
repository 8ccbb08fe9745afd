/*
 * Saves and deletes rows of the stamp master, one row a party, where rows of one stamp share a
 * group number in uid. A new group takes the id of its first row as its number, so that row is
 * inserted nearly empty and filled in by a second statement. The public functions run their work
 * through inTransaction, which turns the outcome into a Result, so a save is kept whole or not at
 * all.
 */
#include "stamps.h"
#include "connection.h"
#include "context.h"
#include "querybuilder.h"
#include "resultset.h"
#include "sqltext.h"
#include "tempfiles.h"
#include "dates.h"
#include "numbers.h"
#include <functional>

namespace stamps {

namespace {

const QString kTable = QStringLiteral("mstamp");

// Runs `work` in one transaction. An error text set by the work takes precedence; otherwise the
// server's is used. Values the work put into the result, such as group and id, stay there after a
// failure, so callers must look at `ok` first.
Result inTransaction(const std::function<bool(Connection*, Result&)>& work)
{
    Result res;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        res.error = QStringLiteral("no company connection");
        return res;
    }
    res.ok = c->inTransaction([&] { return work(c, res); });
    if (!res.ok) {
        if (res.error.isEmpty()) res.error = c->lastError();
        createlog(res.error);
    }
    return res;
}

// `built` is the builder's own result: below 0 there is no statement to send, and the reason is in
// the builder. After a refused statement res.error stays empty, which lets inTransaction fill in
// the server's text.
bool send(Connection* c, const StatementBuilder& b, int built, Result& res)
{
    if (built < 0) {
        res.error = b.error();
        return false;
    }
    return c->exec(b.sqlquery()) >= 0;
}

// A row holding only the quality and the add audit; its id (0 when refused).
qint64 firstRow(Connection* c, qint64 prd, Result& res)
{
    // The quality is all that is needed here, because the caller wants the id first and writes the
    // remaining columns with writeRow.
    ValueBag bag;
    bag.set(QStringLiteral("ID_MPRD1"), prd);
    bag.set(QStringLiteral("timeStmp"), tin(Decimal(static_cast<long long>(TIMESTAMP()))));
    StatementBuilder b(bag);
    b.QrySetFields(QStringLiteral("ID_MPRD"), QStringLiteral("ID_MPRD1"));
    b.QrySetFields(QStringLiteral("ID_UADD"), QStringLiteral("AuthUserCode"));
    b.QrySetFields(QStringLiteral("UADDTIME"), QStringLiteral("timeStmp"));
    if (!send(c, b, b.InsQry(kTable), res)) return 0;
    return c->lastInsertId();
}

// None is for a row that firstRow has just inserted, whose add audit is already written.
enum class Audit { Add, Edit, None };

// Writes one party's row: row `id` updated, or (id 0) a row inserted whose id is written back.
bool writeRow(Connection* c, const Values& v, qint64 group, qint64 party, const QString& remark, qint64& id, Audit audit,
              Result& res)
{
    // Bag names are the column names with "1" added, and the loop below relies on that to pair
    // them. A new column needs an entry in both places.
    ValueBag bag;
    bag.set(QStringLiteral("STAMP1"), v.stamp);
    bag.set(QStringLiteral("MNO1"), v.mno);
    bag.set(QStringLiteral("FRMNO1"), v.frmno);
    bag.set(QStringLiteral("CHART1"), v.chart);
    bag.set(QStringLiteral("ID_MPRD1"), v.prd);
    bag.set(QStringLiteral("ID_MPACK1"), v.pack);
    bag.set(QStringLiteral("CUT1"), v.cut.rounded(2));
    bag.set(QStringLiteral("PRNTTYPE1"), v.prnttype);
    bag.set(QStringLiteral("UID1"), group);
    bag.set(QStringLiteral("ID_MAS1"), party);
    bag.set(QStringLiteral("REMARK1"), remark);
    bag.set(QStringLiteral("id1"), id);
    bag.set(QStringLiteral("timeStmp"), tin(Decimal(static_cast<long long>(TIMESTAMP()))));
    StatementBuilder b(bag);
    for (const char* col : {"STAMP", "MNO", "FRMNO", "CHART", "ID_MPRD", "ID_MPACK", "CUT", "PRNTTYPE", "UID", "ID_MAS", "REMARK"})
        b.QrySetFields(QLatin1String(col), QLatin1String(col) + u'1');
    if (audit == Audit::Add) {
        b.QrySetFields(QStringLiteral("ID_UADD"), QStringLiteral("AuthUserCode"));
        b.QrySetFields(QStringLiteral("UADDTIME"), QStringLiteral("timeStmp"));
    } else if (audit == Audit::Edit) {
        b.QrySetFields(QStringLiteral("ID_UEDIT"), QStringLiteral("AuthUserCode"));
        b.QrySetFields(QStringLiteral("UEDITTIME"), QStringLiteral("timeStmp"));
    }
    // The id decides between update and insert, not the audit kind.
    if (id > 0) {
        b.WhereSetFields(QStringLiteral("where"), QStringLiteral("id"), QStringLiteral("="), QStringLiteral("id1"));
        if (!send(c, b, b.UpdQry(kTable), res)) return false;
        // No affected rows can also mean that the row already held these values. The count tells
        // that apart from a row deleted meanwhile, and just the latter is an error.
        if (c->affectedRows() == 0 && c->scalar(QStringLiteral("SELECT COUNT(*) FROM mstamp WHERE id = %1").arg(idText(id))).toInt() == 0) {
            res.error = QStringLiteral("This stamp is no longer in the master");
            return false;
        }
        return true;
    }
    if (!send(c, b, b.InsQry(kTable), res)) return false;
    // `id` is a reference, so the new id goes straight back into the caller's variable.
    id = c->lastInsertId();
    return true;
}

} // namespace

// With group 0 a new group is made: if firstRow returns 57, the first party takes row 57, and
// parties without an id are inserted with uid 57. Otherwise the rows go into the group given.
Result saveGroup(const Values& v, QVector<PartyRow>& parties, qint64 group)
{
    // Ids are written into a copy, so after a rollback the caller's list does not hold ids of rows
    // that were undone.
    QVector<PartyRow> work = parties;
    Result res = inTransaction([&](Connection* c, Result& r) {
        // An empty list is refused before work[0] is touched.
        if (work.isEmpty()) return false;
        if (group == 0) {
            group = firstRow(c, v.prd, r);
            if (group == 0) return false;
            work[0].id = group;
        }
        r.group = group;
        for (PartyRow& p : work)
            if (!writeRow(c, v, group, p.party, p.remark, p.id, p.id > 0 ? Audit::Edit : Audit::Add, r)) return false;
        return true;
    });
    if (res.ok) parties = work;
    return res;
}

// With an id the row is updated; without one a row is added, joining a group with the same stamp
// text, quality and packing when there is one.
Result saveOne(const Values& v, qint64 party, const QString& remark, qint64 idIn)
{
    return inTransaction([&](Connection* c, Result& r) {
        qint64 id = idIn;
        qint64 group = 0;
        if (id > 0) {
            // An edit keeps the row's group.
            const QVariant g = c->scalar(QStringLiteral("SELECT uid FROM mstamp WHERE id = %1 FOR UPDATE").arg(idText(id)));
            // The row was read with FOR UPDATE, so it stays locked until the transaction ends. An
            // invalid value means a missing row or a failed query; the message is set for the
            // first, and the server's text is left for the second.
            if (!g.isValid()) {
                if (r.error.isEmpty() && c->lastError().isEmpty()) r.error = QStringLiteral("This stamp is no longer in the master");
                return false;
            }
            group = g.toLongLong();
        } else {
            // The group of the rows that carry this text for the quality and packing, if any.
            const QVariant g = c->scalar(QStringLiteral("SELECT uid FROM mstamp WHERE id_mprd = %1 AND id_mpack = %2 AND uid > 0 "
                                                        "AND TRIM(stamp) = %3 ORDER BY id LIMIT 1")
                                             .arg(idText(v.prd), idText(v.pack), sqlq(v.stamp.trimmed())));
            // Finding no group is normal and goes on; a server error stops the save before a row
            // is inserted.
            if (!c->lastError().isEmpty() && !g.isValid()) return false;
            group = g.isValid() ? g.toLongLong() : 0;
            id = firstRow(c, v.prd, r);
            if (id == 0) return false;
            // Without a matching group the new row starts its own, numbered by its id.
            if (group == 0) group = id;
        }
        r.group = group;
        r.id = id;
        return writeRow(c, v, group, party, remark, id, idIn > 0 ? Audit::Edit : Audit::None, r);
    });
}

// An id that matches no row still counts as success. Deleting the row that gave a group its number
// leaves uid in the other rows as it is.
Result removeRow(qint64 id)
{
    return inTransaction([&](Connection* c, Result&) { return c->exec(QStringLiteral("DELETE FROM mstamp WHERE id = %1").arg(idText(id))) >= 0; });
}

Result removeGroup(qint64 uid)
{
    return inTransaction([&](Connection* c, Result& r) {
        // Rows outside a group can share uid 0, so a delete by that value would take unrelated
        // stamps together.
        if (uid <= 0) {
            r.error = QStringLiteral("Rows outside a stamp group are not deleted together");
            return false;
        }
        return c->exec(QStringLiteral("DELETE FROM mstamp WHERE uid = %1").arg(idText(uid))) >= 0;
    });
}

} // namespace stamps
