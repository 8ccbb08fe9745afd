#include "chemstock.h"

#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }
QString d8(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

} // namespace

QString chemStockCaption(const Decimal& balance, const QDate& date)
{
    return QStringLiteral("Stock :") + balance.toString(3).rightJustified(15, u' ') + u' ' + date.toString(QStringLiteral("dd/MM/yy"));
}

ChemStockResult chemstklgr_gdwn(const ChemStockQuery& q, const QString& temp)
{
    ChemStockResult r;
    r.priceLastDate = q.priceLastDate;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        r.error = L("No company connection");
        return r;
    }
    const QString prd = idText(q.product), gd = idText(q.godown);
    const QString lo = q.stockFrom.isValid() ? d8(q.stockFrom) : L("00000000"), hi = d8(q.to);
    const QString opening = d8(q.from.addDays(-1));
    const QString inRange = QStringLiteral(" BETWEEN '%1' AND '%2'").arg(lo, hi);
    const QString branch = q.branchwise ? QStringLiteral(" AND h.id_mbrnch = %1").arg(idText(q.branch)) : QString();
    const QString qty = L("IF(TRIM(l.priceon) IN ('M','K'), l.meter, l.pcs)");
    // The sources without a godown column (dyeing batches, sales lines) count only where the
    // stock is not kept godown-wise.
    const bool allGodowns = q.godown == 0;
    QStringList parts;
    // (1) Purchase challans, at the rate of the bill line that took them over.
    parts << QStringLiteral(
                 "SELECT l.`date` AS cdt, TRIM(h.bn) AS bn, TRIM(l.pbn) AS pbn, h.slno AS slno, %1 AS inqty, 0 AS outqty, "
                 "IFNULL(m.name, '') AS masname, l.uid AS uid, IFNULL(IF(b.sp_price <> 0, b.sp_price, b.price), 0) AS rate, "
                 "'0' AS `inout`, 'C' AS kind, IFNULL(b.price, 0) AS lastcost, IFNULL(IF(b.sp_price <> 0, b.sp_price, b.price), 0) AS pprice "
                 "FROM topcl l JOIN topch h ON h.uid = l.uid LEFT JOIN mas m ON m.id = h.id_mas "
                 "LEFT JOIN toprl b ON b.euid = (SELECT MIN(x.euid) FROM toprl x WHERE x.uid_cheuid = l.euid) "
                 "WHERE l.id_mprd = %2 AND l.id_mgdwn = %3 AND IFNULL(l.stkeff, 0) = 0 AND l.`date`%4%5")
                 .arg(qty, prd, gd, inRange, branch);
    // (2) The consumables and godown vouchers of the godown by their book's code.
    parts << QStringLiteral(
                 "SELECT IF(k.book = 'POB', '%1', l.`date`) AS cdt, TRIM(h.bn) AS bn, '' AS pbn, h.slno AS slno, "
                 "IF(k.book IN ('PTR','POB'), %2, 0) AS inqty, IF(k.book IN ('PTR','POB'), 0, %2) AS outqty, "
                 "CASE WHEN k.book = 'POB' THEN 'Opening Stock Feeded' "
                 "WHEN k.book = 'PTR' THEN CONCAT('Inward', IF(h.isgodown = 1, CONCAT('from ', IFNULL(g2.name, '')), '')) "
                 "WHEN h.isgodown = 1 THEN IFNULL(g2.name, '') ELSE IFNULL(u.name, '') END AS masname, "
                 "l.uid AS uid, l.price AS rate, IF(k.book = 'POB', '.', IF(k.book = 'PTR', '0', '1')) AS `inout`, "
                 "IF(k.book = 'POB', 'O', '') AS kind, l.price AS lastcost, "
                 "(l.amt + l.lstamt + l.adl) / IF(%2 = 0, 1, %2) AS pprice "
                 "FROM toprl l JOIN toprh h ON h.uid = l.uid JOIN mbook k ON k.id = l.id_mbook "
                 "LEFT JOIN mgdwn g2 ON g2.id = h.id_mgdwn2 LEFT JOIN munit u ON u.id = h.id_munit "
                 "WHERE l.id_mprd = %3 AND l.id_mgdwn = %4 AND IFNULL(l.stkeff, 0) = 0 AND k.book IN ('PTR','POB','PTI','OGR','POR') "
                 "AND l.`date`%5%6")
                 .arg(opening, qty, prd, gd, inRange, branch);
    if (allGodowns) {
        // (3) Dyeing batches.
        parts << QStringLiteral(
                     "SELECT l.`date` AS cdt, '' AS bn, '' AS pbn, h.slno AS slno, 0 AS inqty, l.ameter AS outqty, 'Cost Card' AS masname, "
                     "l.uid AS uid, 0 AS rate, '1' AS `inout`, '' AS kind, 0 AS lastcost, 0 AS pprice "
                     "FROM tjboml l JOIN tjbomh h ON h.uid = l.uid WHERE l.id_mcprd = %1 AND l.`date`%2%3")
                     .arg(prd, inRange, branch);
        // (4) Sales of consumables books.
        parts << QStringLiteral(
                     "SELECT l.`date` AS cdt, TRIM(h.bn) AS bn, '' AS pbn, 0 AS slno, 0 AS inqty, "
                     "IF(TRIM(l.priceon) IN ('M','K','F'), l.meter, l.pcs) AS outqty, IFNULL(m.name, '') AS masname, l.uid AS uid, "
                     "l.price AS rate, '1' AS `inout`, '' AS kind, 0 AS lastcost, 0 AS pprice "
                     "FROM tslsl l JOIN tslsh h ON h.uid = l.uid JOIN mbook k ON k.id = l.id_mbook LEFT JOIN mas m ON m.id = h.id_mas "
                     "WHERE l.id_mprd = %1 AND k.bktype IN (4, 6) AND IFNULL(l.stkeff, 0) = 0 AND l.`date`%2%3")
                     .arg(prd, inRange, branch);
    }
    // (5) Transfers naming the godown as the other one.
    parts << QStringLiteral(
                 "SELECT l.`date` AS cdt, TRIM(h.bn) AS bn, '' AS pbn, h.slno AS slno, IF(k.book = 'PTI', %1, 0) AS inqty, "
                 "IF(k.book = 'PTR', %1, 0) AS outqty, IFNULL(g.name, '') AS masname, l.uid AS uid, 0 AS rate, "
                 "IF(k.book = 'PTI', '0', '1') AS `inout`, '' AS kind, 0 AS lastcost, 0 AS pprice "
                 "FROM toprl l JOIN toprh h ON h.uid = l.uid JOIN mbook k ON k.id = l.id_mbook LEFT JOIN mgdwn g ON g.id = l.id_mgdwn "
                 "WHERE h.isgodown = 1 AND h.id_mgdwn2 = %2 AND l.id_mprd = %3 AND k.book IN ('PTI','PTR') AND IFNULL(l.stkeff, 0) = 0 "
                 "AND l.`date`%4%5")
                 .arg(qty, gd, prd, inRange, branch);
    const QString sql = QStringLiteral(
                            "SELECT CONCAT(SUBSTR(s.cdt,7,2), '/', SUBSTR(s.cdt,5,2), '/', SUBSTR(s.cdt,1,4)) AS `date`, s.bn, s.pbn, s.slno, "
                            "CAST(s.inqty AS DECIMAL(12,2)) AS inqty, CAST(s.outqty AS DECIMAL(12,2)) AS outqty, "
                            "CAST(SUM(s.inqty - s.outqty) OVER (ORDER BY s.cdt, s.`inout`, s.slno, s.uid "
                            "ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS DECIMAL(12,2)) AS balqty, "
                            "LEFT(s.masname, 30) AS masname, s.uid, s.cdt, CAST(s.rate AS DECIMAL(10,2)) AS rate, s.`inout`, s.kind, "
                            "s.lastcost, s.pprice FROM (%1) s ORDER BY s.cdt, s.`inout`, s.slno, s.uid")
                            .arg(parts.join(L(" UNION ALL ")));
    const bool ok = c->inTransaction([&] {
        if (c->query(sql, temp) < 0) {
            r.error = c->lastError();
            return false;
        }
        ResultSet* t = rs(temp);
        r.rows = t ? t->rowCount() : 0;
        if (r.rows > 0) {
            t->go(r.rows);
            r.closing = t->num(L("balqty"));
        }
        // The latest priced challan or opening line after the price date sets the product's price.
        int best = 0;
        for (int i = 1; i <= r.rows; ++i) {
            t->go(i);
            const QString kind = t->text(L("kind")).trimmed();
            const QDate d = c8tod(t->text(L("cdt")).trimmed());
            if (q.priceLastDate.isValid() && d <= q.priceLastDate) continue;
            if (kind == u"O" || (kind == u"C" && !t->num(L("rate")).isZero())) best = i;
        }
        if (best == 0) return true;
        t->go(best);
        const Decimal price = t->num(L("pprice"));
        const Decimal last = t->num(L("lastcost"));
        const QString upd = QStringLiteral("UPDATE mcprd SET price = %1, lastcost = %2 WHERE id = %3")
                                .arg(price.rounded(2).toString(2), last.rounded(2).toString(2), prd);
        if (c->exec(upd) < 0) {
            r.error = c->lastError();
            return false;
        }
        r.priceLastDate = c8tod(t->text(L("cdt")).trimmed());
        return true;
    });
    if (!ok) {
        if (r.error.isEmpty()) r.error = c->lastError();
        r.priceLastDate = q.priceLastDate;
        return r;
    }
    r.ok = true;
    return r;
}
