#include "orderbook.h"
#include "firmlist.h"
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
#include <QHash>
#include <algorithm>
#include <tuple>
#include <vector>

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
    // One statement changes all of its rows or none by itself, also inside the caller's
    // transaction: it needs no savepoint.
    const auto run = [c](const QString& s) { return c->exec(s) > 0; };
    if (sql.size() == 1 ? run(sql.first()) : c->inTransaction([&] { return std::all_of(sql.begin(), sql.end(), run); }))
        return {};
    const QString why = QStringLiteral("%1: %2").arg(what, c->lastError());
    createlog(why);
    return {false, why};
}

// One UPDATE that must change `rows` rows (it counts the rows it matched): fewer means a row it
// is meant for is gone, and the step is refused with `gone` and undone.
SalesResult stepOnRows(const QString& what, const QString& sql, qint64 rows, const QString& gone)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return {false, QStringLiteral("%1: no company connection").arg(what)};
    bool missing = false;
    if (c->inTransaction([&] {
            if (c->exec(sql) < 0) return false;
            missing = c->affectedRows() < rows;
            return !missing;
        }))
        return {};
    const QString why = missing ? gone : QStringLiteral("%1: %2").arg(what, c->lastError());
    createlog(why);
    return {false, why};
}

// "order line" for the order book's lines, "line" for the others (inward lines).
QString sourceLineWord(const QString& sourceLines)
{
    return sourceLines.endsWith(QLatin1String("tpzrl"), Qt::CaseInsensitive) ? QStringLiteral("order line") : QStringLiteral("line");
}

// The slip lines of every counting database made from the lines of order `pzr`, one statement:
// order line, pieces, bale number.
QString slipLines(const QStringList& dbs, const QString& orderLines, qint64 pzr)
{
    QStringList parts;
    for (int i = 0; i < dbs.size(); ++i)
        parts << QStringLiteral("SELECT uid_recuid, pcs, baleno FROM %1.topenl WHERE uid_recuid IN (SELECT euid FROM %2 WHERE uid = %3)")
                     .arg(sqlIdent(dbs[i]), orderLines, id(pzr));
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
        // Only the firms the recount reads are checked: a stale row of another firm does not
        // stop a firm that reads its own database alone.
        QVector<Firm> listed, used;
        if (!readFirms(sys, &listed, error)) return false;
        for (const Firm& f : listed)
            if (all || f.compdb == own) used.append(f);
        FirmList firms;
        if (!firms.check(sys, used, error)) return false;
        for (const Firm& f : firms.firms()) out->append(f.compdb);
    }
    if (out->isEmpty()) out->append(own);
    return true;
}

SalesResult releaseBilledChallans(const VoucherFamily& f, qint64 uid, qint64 challan)
{
    if (f.chflh.isEmpty() || f.chfll.isEmpty()) return {};
    if (isGreyFamily(f) || f.consumables) {
        // Process and consumables challans keep the bill's number in pbn (bn is the party's challan number), and
        // a copy-mode tick writes no bntype.
        QString match = QStringLiteral("uid_buid = %1").arg(id(uid));
        if (challan != 0) match += QStringLiteral(" AND uid = ") + id(challan);
        return step(QStringLiteral("Release of the billed challans"),
                    {QStringLiteral("UPDATE %1 SET pbn = '', uid_buid = 0, bndate = '', bntype = '' WHERE %2").arg(f.chflh, match),
                     QStringLiteral("UPDATE %1 SET pbn = '', bill = 0, uid_buid = 0, bntype = '' WHERE %2").arg(f.chfll, match)});
    }
    QString match = QStringLiteral("uid_buid = %1 AND bntype = %2").arg(id(uid), sqlq(f.subtype));
    if (challan != 0) match += QStringLiteral(" AND uid = ") + id(challan);
    return step(QStringLiteral("Release of the billed challans"),
                {QStringLiteral("UPDATE %1 SET bn = '', uid_buid = 0, bndate = '', bntype = '' WHERE %2").arg(f.chflh, match),
                 QStringLiteral("UPDATE %1 SET bn = '', bill = 0, uid_buid = 0, bntype = '' WHERE %2").arg(f.chfll, match)});
}

SalesResult adjustIssuedPieces(const QString& challanLines, qint64 challanUid, const QString& sourceLines, int sign)
{
    if (challanLines.isEmpty() || sourceLines.isEmpty())
        return {false, QStringLiteral("Issued pieces: no table")};
    const QString what = QStringLiteral("Issued pieces");
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return {false, what + QStringLiteral(": no company connection")};
    // Every source line the challan's lines name must take its pieces.
    const QString count = QStringLiteral("SELECT COUNT(DISTINCT uid_recuid) FROM %1 WHERE uid = %2 AND uid_recuid > 0").arg(challanLines, id(challanUid));
    const QVariant sources = c->scalar(count);
    if (!sources.isValid()) return {false, QStringLiteral("%1: %2").arg(what, c->lastError())};
    // Lines of one source line are summed first: an UPDATE joined to them row by row would
    // change the source line once only.
    return stepOnRows(what,
                      QStringLiteral("UPDATE %1 s JOIN (SELECT uid_recuid, SUM(pcs) AS p FROM %2 "
                                     "WHERE uid = %3 AND uid_recuid > 0 GROUP BY uid_recuid) d ON s.euid = d.uid_recuid "
                                     "SET s.pcsr = ROUND(s.pcsr %4 d.p, 2)")
                          .arg(sourceLines, challanLines, id(challanUid), sign < 0 ? QStringLiteral("-") : QStringLiteral("+")),
                      sources.toLongLong(),
                      QStringLiteral("One of the %1s that challan %2 was made from is no longer stored; it was deleted meanwhile")
                          .arg(sourceLineWord(sourceLines), id(challanUid)));
}

SalesResult adjustIssuedPieces(const QString& sourceLines, qint64 sourceEuid, const Decimal& pieces, int sign,
                               const IssueFits& fits, const QString& overIssue)
{
    if (sourceLines.isEmpty()) return {false, QStringLiteral("Issued pieces: no table")};
    const QString what = QStringLiteral("Issued pieces");
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return {false, what + QStringLiteral(": no company connection")};
    // Lock, then read: the balance is the stored one, not the one a list showed, and another
    // desktop taking from the line waits until this save ends.
    SalesResult out;
    const QString key = id(sourceEuid);
    const bool done = c->inTransaction([&] {
        bool found = false;
        Decimal pcs, pcsr;
        const QString lock = QStringLiteral("SELECT pcs, pcsr FROM %1 WHERE euid = %2 FOR UPDATE").arg(sourceLines, key);
        if (c->forEachRow(lock, [&](const RawRow& r) {
                found = true;
                pcs = r.decimal(0);
                pcsr = r.decimal(1);
            }) < 0)
            return false;
        if (!found) {
            out = {false, QStringLiteral("The %1 %2 is no longer stored; it was deleted meanwhile").arg(sourceLineWord(sourceLines), key),
                   IssueRefusal::Gone};
            return false;
        }
        if (fits && !fits(pcs, pcsr)) {
            out = {false, overIssue, IssueRefusal::OverIssue};
            return false;
        }
        if (c->exec(QStringLiteral("UPDATE %1 SET pcsr = ROUND(pcsr %2 %3, 2) WHERE euid = %4")
                        .arg(sourceLines, sign < 0 ? QStringLiteral("-") : QStringLiteral("+"), pieces.rounded(2).toString(2), key))
            < 0)
            return false;
        if (c->affectedRows() < 1) {
            out = {false, QStringLiteral("The %1 %2 is no longer stored; it was deleted meanwhile").arg(sourceLineWord(sourceLines), key),
                   IssueRefusal::Gone};
            return false;
        }
        return true;
    });
    if (done) return {};
    if (out.ok) out = {false, QStringLiteral("%1: %2").arg(what, c->lastError())};
    createlog(out.error);
    return out;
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
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return {false, QStringLiteral("%1: no company connection").arg(what)};
    const bool wholeBales = on("ORDBDMETHOD");

    // The order's lines that have their party, agent, product and packing, then the slip lines
    // made from the order's lines (a slip line of another line is left out): one request, the
    // slip lines as narrow rows. The counters are worked out here and written back in one
    // statement.
    const QString sql = QStringLiteral(
        "SELECT o.euid, o.nbales, o.nbalesc, o.iscancel = 1 OR o.issettel = 1 "
        "FROM %1 o JOIN %2 h ON h.uid = o.uid JOIN %3 pm ON pm.id = o.id_mas JOIN %4 pa ON pa.id = o.id_magt "
        "JOIN %5 pp ON pp.id = o.id_mprd JOIN %6 pk ON pk.id = o.id_mpack WHERE o.uid = %7; %8")
        .arg(lines, head, orderTable(QStringLiteral("mas")), orderTable(QStringLiteral("magt")),
             orderTable(QStringLiteral("mprd")), orderTable(QStringLiteral("mpack")), id(pzr), slipLines(dbs, lines, pzr));
    struct Line {
        qint64 euid;
        Decimal nbales, nbalesc, pcs, disp;
        bool closed;
    };
    struct Bale {
        int rows = 0;       // its slip lines among the order's
        qint64 top = 0;     // the highest order line holding it
    };
    std::vector<Line> order;
    std::vector<Bale> baleOf;
    QHash<qint64, int> lineAt;
    QHash<QByteArray, int> bales;
    std::vector<quint64> lineBale;   // (line, bale) of each slip line in a bale
    bales.reserve(4096);
    lineBale.reserve(8192);
    const int read = c->forEachRow(sql, [&](const RawRow& r) {
        if (r.result == 0) {
            lineAt.insert(r.integer(0), int(order.size()));
            order.push_back({r.integer(0), r.decimal(1), r.decimal(2), Decimal(), Decimal(), r.integer(3) != 0});
            return;
        }
        const auto at = lineAt.constFind(r.integer(0));
        if (at == lineAt.cend()) return;
        Line& l = order[size_t(*at)];
        l.pcs += r.decimal(1);
        if (r.isNull(2)) return;
        // The bale number without its blanks, as TRIM gives it.
        const char* b = r.values[2];
        const char* e = b + r.lengths[2];
        while (b < e && *b == ' ') ++b;
        while (e > b && e[-1] == ' ') --e;
        if (b == e) return;
        auto it = bales.constFind(QByteArray::fromRawData(b, e - b));
        if (it == bales.cend()) {
            it = bales.insert(QByteArray(b, e - b), int(baleOf.size()));
            baleOf.emplace_back();
        }
        Bale& bale = baleOf[size_t(*it)];
        ++bale.rows;
        bale.top = std::max(bale.top, l.euid);
        lineBale.push_back((quint64(quint32(*at)) << 32) | quint32(*it));
    });
    if (read < 0) {
        why = QStringLiteral("%1: %2").arg(what, c->lastError());
        createlog(why);
        return {false, why};
    }
    // In the order of the working rows (order line, firm, slip line) a bale's share among its n
    // rows is round(1/n, 2) and its last row takes what makes the bale whole; a line counts
    // each of its bales once, at its first row of that bale. That first row is the bale's last
    // only on the highest line holding the bale, and only when the line holds one row of it.
    QHash<int, std::pair<Decimal, Decimal>> shares;   // by n: the share, and the last row's
    std::sort(lineBale.begin(), lineBale.end());
    for (size_t i = 0, j = 0; i < lineBale.size(); i = j) {
        const quint64 key = lineBale[i];
        while (j < lineBale.size() && lineBale[j] == key) ++j;
        Line& l = order[size_t(key >> 32)];
        const Bale& bale = baleOf[size_t(key & 0xffffffffu)];
        if (wholeBales) {
            l.disp += Decimal(1);
            continue;
        }
        auto sh = shares.find(bale.rows);
        if (sh == shares.end()) {
            const Decimal part = (Decimal(1) / Decimal(bale.rows)).rounded(2);
            sh = shares.insert(bale.rows, {part, part + Decimal(1) - (part * Decimal(bale.rows)).rounded(2)});
        }
        l.disp += bale.top == l.euid && j - i == 1 ? sh->second : sh->first;
    }
    Decimal received, cancelled;
    QStringList values;
    for (Line& l : order) {
        l.disp = l.disp.rounded(2);
        const Decimal canc = l.closed ? l.nbales - l.disp : l.nbalesc;
        received += l.disp;
        cancelled += canc;
        // The first row names the columns of the derived table, the others follow as VALUES.
        values << (values.isEmpty() ? QStringLiteral("SELECT %1 AS euid, %2 AS pcsr, %3 AS disp, %4 AS canc")
                                    : QStringLiteral("(%1, %2, %3, %4)"))
                      .arg(tin(l.euid), tin(l.pcs.rounded(0)), tn(l.disp, 12, 2), tn(canc, 12, 2));
    }
    // One statement: the lines and the header change together or not at all.
    const QString totals = QStringLiteral("h.ordb_rec = %1, h.ordb_can = %2").arg(tn(received, 12, 2), tn(cancelled, 12, 2));
    if (values.isEmpty())
        return step(what, {QStringLiteral("UPDATE %1 h SET %2 WHERE h.uid = %3").arg(head, totals, id(pzr))});
    const QString first = values.takeFirst();
    const QString derived = values.isEmpty() ? first : first + QStringLiteral(" UNION ALL VALUES ") + values.join(u',');
    return step(what, {QStringLiteral(
        "UPDATE %1 h JOIN (%2) r JOIN %3 o ON o.euid = r.euid AND o.uid = h.uid "
        "SET o.pcsr = r.pcsr, o.nbalesd = r.disp, o.nbalesc = r.canc, %4 WHERE h.uid = %5")
        .arg(head, derived, lines, totals, id(pzr))});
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
