#include "orderbook.h"
#include "companies.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "tempfiles.h"
#include "voucherfamily.h"

namespace {

bool on(const char* name)
{
    return setting(QString::fromLatin1(name)).toBool();
}

QString id(qint64 v)
{
    return tin(Decimal(v));
}

// Runs `sql` on the company connection as one step of the caller's transaction: a savepoint
// inside an open one, else a transaction of its own. A failed step is rolled back and logged.
SalesResult step(const QString& what, const QStringList& sql)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return {false, QStringLiteral("%1: no company connection").arg(what)};
    if (c->begin() < 0) return {false, QStringLiteral("%1: %2").arg(what, c->lastError())};
    for (const QString& s : sql) {
        if (c->exec(s) < 0) {
            const QString why = QStringLiteral("%1: %2").arg(what, c->lastError());
            c->rollback();
            createlog(why);
            return {false, why};
        }
    }
    if (c->commit() < 0) {
        const QString why = QStringLiteral("%1: %2").arg(what, c->lastError());
        c->rollback();
        createlog(why);
        return {false, why};
    }
    return {};
}

// The slip lines of every counting database made from the lines of order `pzr`, as one derived
// table: firm sequence, slip line, order line, pieces, bale number.
QString slipLines(const QStringList& dbs, const QString& orderLines, qint64 pzr)
{
    QStringList parts;
    for (int i = 0; i < dbs.size(); ++i)
        parts << QStringLiteral("SELECT %1 AS fseq, euid AS leuid, uid_recuid, pcs, TRIM(baleno) AS bale "
                                "FROM %2.topenl WHERE uid_recuid IN (SELECT euid FROM %3 WHERE uid = %4)")
                     .arg(QString::number(i), sqlIdent(dbs[i]), orderLines, id(pzr));
    return parts.join(QStringLiteral(" UNION ALL "));
}

} // namespace

QString orderTableQuiet(const QString& name)
{
    if (!on("PZRMULTIPLE")) return name;
    const QString db = sqlIdent(ctx().masterdbname.trimmed());
    return db.isEmpty() ? QString() : db + u'.' + sqlIdent(name);
}

QString orderTable(const QString& name)
{
    const QString t = orderTableQuiet(name);
    if (t.isEmpty())
        msg::error(QStringLiteral("The database of the order book (%1) has a name that cannot be used; "
                                  "please check the order book company setting")
                       .arg(ctx().masterdbname.trimmed()));
    return t;
}

bool slipDatabases(QStringList* out, QString* error)
{
    out->clear();
    const QString own = ctx().compdatabase.trimmed();
    const bool all = on("PZRMULTIPLE");
    if (Connection* sys = Connection::get(ctx().softcon)) {
        const QString cursor = QStringLiteral("slipfirms");
        if (sys->query(QStringLiteral("SELECT compdb FROM mixrpt ORDER BY id"), cursor) < 0) {
            if (error) *error = sys->lastError();
            return false;
        }
        if (ResultSet* r = rs(cursor))
            for (r->first(); !r->eof(); r->skip()) {
                const QString db = r->text(QStringLiteral("compdb")).trimmed();
                if (all || db == own) out->append(db);
            }
        unUSE(cursor);
    }
    if (out->isEmpty()) out->append(own);
    for (const QString& db : *out)
        if (!isSafeIdentifier(db)) {
            if (error) *error = QStringLiteral("The combined-report list names a database that cannot be used: %1").arg(db);
            return false;
        }
    return true;
}

SalesResult releaseBilledChallans(const VoucherFamily& f, qint64 uid)
{
    if (f.chflh.isEmpty() || f.chfll.isEmpty()) return {};
    const QString match = QStringLiteral("uid_buid = %1 AND bntype = %2").arg(id(uid), sqlq(f.subtype));
    return step(QStringLiteral("Release of the billed challans"),
                {QStringLiteral("UPDATE %1 SET bn = '', uid_buid = 0, bndate = '', bntype = '' WHERE %2").arg(f.chflh, match),
                 QStringLiteral("UPDATE %1 SET bn = '', bill = 0, uid_buid = 0, bntype = '' WHERE %2").arg(f.chfll, match)});
}

SalesResult adjustIssuedPieces(const QString& challanLines, qint64 challanUid, const QString& sourceLines, int sign)
{
    if (challanLines.isEmpty() || sourceLines.isEmpty())
        return {false, QStringLiteral("Issued pieces: no table")};
    // Lines of one source line are summed first: an UPDATE joined to them row by row would
    // change the source line once only.
    return step(QStringLiteral("Issued pieces"),
                {QStringLiteral("UPDATE %1 s JOIN (SELECT uid_recuid, SUM(pcs) AS p FROM %2 "
                                "WHERE uid = %3 AND uid_recuid > 0 GROUP BY uid_recuid) d ON s.euid = d.uid_recuid "
                                "SET s.pcsr = ROUND(s.pcsr %4 d.p, 2)")
                     .arg(sourceLines, challanLines, id(challanUid), sign < 0 ? QStringLiteral("-") : QStringLiteral("+"))});
}

SalesResult updPzrOrdbales(qint64 pzr)
{
    if (!on("ORDINBALES")) return {};
    const QString what = QStringLiteral("Recount of order %1").arg(pzr);
    const QString lines = orderTable(QStringLiteral("tpzrl")), head = orderTable(QStringLiteral("tpzrh"));
    if (lines.isEmpty() || head.isEmpty()) return {false, what + QStringLiteral(": order book database")};
    QStringList dbs;
    QString why;
    if (!slipDatabases(&dbs, &why)) return {false, QStringLiteral("%1: %2").arg(what, why)};
    const QString wholeBale = on("ORDBDMETHOD") ? QStringLiteral("1") : QStringLiteral("w.share");

    // Working rows: each order line that has its party, agent, product and packing, with every
    // slip line made from it (or none).
    const QString work = QStringLiteral(
        "SELECT o.euid, o.nbales, o.nbalesc, o.iscancel, o.issettel, s.fseq, s.leuid, s.pcs, s.bale "
        "FROM %1 o JOIN %2 h ON h.uid = o.uid JOIN %3 pm ON pm.id = o.id_mas JOIN %4 pa ON pa.id = o.id_magt "
        "JOIN %5 pp ON pp.id = o.id_mprd JOIN %6 pk ON pk.id = o.id_mpack "
        "LEFT JOIN (%7) s ON s.uid_recuid = o.euid WHERE o.uid = %8")
        .arg(lines, head, orderTable(QStringLiteral("mas")), orderTable(QStringLiteral("magt")),
             orderTable(QStringLiteral("mprd")), orderTable(QStringLiteral("mpack")), slipLines(dbs, lines, pzr), id(pzr));
    // A bale's share among its n rows is round(1/n, 2); the last row in order takes what makes
    // the bale whole. A line counts each of its bales once, at its first row of that bale.
    const QString shares = QStringLiteral(
        "SELECT x.*, IF(x.bale IS NULL OR x.bale = '', 0, ROUND(1 / x.n, 2) "
        "+ IF(x.rn = x.n, 1 - ROUND(ROUND(1 / x.n, 2) * x.n, 2), 0)) AS share FROM ("
        "SELECT v.*, COUNT(*) OVER (PARTITION BY v.bale) AS n, "
        "ROW_NUMBER() OVER (PARTITION BY v.bale ORDER BY v.euid, v.fseq, v.leuid) AS rn, "
        "ROW_NUMBER() OVER (PARTITION BY v.euid, v.bale ORDER BY v.fseq, v.leuid) AS lrow "
        "FROM (%1) v) x").arg(work);
    const QString perLine = QStringLiteral(
        "SELECT q.*, SUM(q.disp) OVER () AS trec, SUM(q.canc) OVER () AS tcan FROM ("
        "SELECT p.euid, p.pcsr, p.disp, IF(p.iscancel = 1 OR p.issettel = 1, p.nbales - p.disp, p.nbalesc) AS canc FROM ("
        "SELECT w.euid, MAX(w.nbales) AS nbales, MAX(w.nbalesc) AS nbalesc, MAX(w.iscancel) AS iscancel, "
        "MAX(w.issettel) AS issettel, ROUND(COALESCE(SUM(w.pcs), 0), 0) AS pcsr, "
        "ROUND(SUM(IF(w.bale IS NOT NULL AND w.bale <> '' AND w.lrow = 1, %1, 0)), 2) AS disp "
        "FROM (%2) w GROUP BY w.euid) p) q").arg(wholeBale, shares);
    // One statement: the lines and the header change together or not at all.
    return step(what, {QStringLiteral(
        "UPDATE %1 h LEFT JOIN (%2) r ON 1 = 1 LEFT JOIN %3 o ON o.euid = r.euid "
        "SET o.pcsr = r.pcsr, o.nbalesd = r.disp, o.nbalesc = r.canc, "
        "h.ordb_rec = COALESCE(r.trec, 0), h.ordb_can = COALESCE(r.tcan, 0) WHERE h.uid = %4")
        .arg(head, perLine, lines, id(pzr))});
}

SalesResult updPzrOrd(qint64 pzr)
{
    if (on("ORDINBALES")) return {};
    const QString what = QStringLiteral("Recount of order %1").arg(pzr);
    const QString lines = orderTable(QStringLiteral("tpzrl"));
    if (lines.isEmpty()) return {false, what + QStringLiteral(": order book database")};
    QStringList dbs;
    QString why;
    if (!slipDatabases(&dbs, &why)) return {false, QStringLiteral("%1: %2").arg(what, why)};
    return step(what, {QStringLiteral(
        "UPDATE %1 o LEFT JOIN (SELECT s.uid_recuid, SUM(s.pcs) AS p FROM (%2) s GROUP BY s.uid_recuid) d "
        "ON d.uid_recuid = o.euid SET o.pcsr = ROUND(COALESCE(d.p, 0), 2) WHERE o.uid = %3")
        .arg(lines, slipLines(dbs, lines, pzr), id(pzr))});
}
