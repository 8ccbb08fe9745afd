/*
 * Fills a local table with a book's vouchers for entering transport bills, and writes one
 * voucher's entry back. The list goes from the server into a raw table and from there into a
 * second one, created with stxyn as a logical column. Saving goes straight to the server and does
 * not touch the local list.
 */
#include "billfeed.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "resultset.h"
#include "sqltext.h"

QString billFeedTable(int oprh) { return oprh == 1 ? QStringLiteral("toprh") : QStringLiteral("tpurh"); }

bool readBillFeed(const QString& table, qint64 book, BillFeedOrder order, const QString& alias, QString* error)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        if (error) *error = QStringLiteral("No connection to the company database");
        return false;
    }
    const QString by = order == BillFeedOrder::RefNo ? QStringLiteral("h.bn") : order == BillFeedOrder::BillNo ? QStringLiteral("h.tptbill")
                                                                                                               : QStringLiteral("h.grno");
    const QString raw = alias + QStringLiteral("_raw");
    const QString sql =
        QStringLiteral("SELECT h.bn AS bn, h.grno AS grno, h.tptrecno AS tptrecno, h.tptbill AS tptbill, h.tptbndt AS tptbndt, "
                       "h.tptramt AS tptramt, h.tptdisc AS tptdisc, h.tptbamt AS tptbamt, h.tptpdt AS tptpdt, h.tptpamt AS tptpamt, "
                       "IFNULL(h.stxyn, 0) AS stxyn, '' AS savebtn, m.name AS name, h.uid AS uid, h.tptfret AS tptfret "
                       "FROM %1 h JOIN mas m ON m.id = h.id_mas WHERE h.id_mbook = %2 AND h.date BETWEEN %3 AND %4 ORDER BY %5, h.uid")
            .arg(sqlIdent(table), idText(book), sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr)), by);
    if (c->query(sql, raw) < 0) {
        if (error) *error = c->lastError();
        return false;
    }
    // The same rows with "Ig. Stx" as a yes/no column.
    ResultSet* from = rs(raw);
    QVector<Column> cols = from->columns();
    for (Column& col : cols)
        if (col.name.compare(QLatin1String("stxyn"), Qt::CaseInsensitive) == 0) col.kind = Kind::Logical;
    ResultSet* to = local::create(alias, cols);
    // SELECT * fills by position, so cols must keep the order and number of the raw columns.
    // Sorting by rowid keeps the server's order.
    const bool ok = to && local::exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2 ORDER BY rowid").arg(to->table(), from->table())) >= 0;
    if (ok) {
        // The rows went in by SQL, past the result set, so it is told to drop what it holds before
        // it moves to the first row.
        to->invalidate();
        to->first();
    } else if (error) {
        *error = local::lastError();
    }
    // Reached after a failed copy too, so the raw table does not stay open.
    unUSE(raw);
    return ok;
}

BillFeedResult saveTransportBill(const QString& table, qint64 uid, bool pjr, const TransportBill& b, QString* error)
{
    Connection* c = Connection::get(ctx().compcn);
    // Also serves a missing connection, which is why c is tested inside.
    auto refused = [&] {
        if (error) *error = c ? c->lastError() : QStringLiteral("No connection to the company database");
        return BillFeedResult::Refused;
    };
    if (!c) return refused();
    if (pjr) {
        const QVariant open = c->scalar(QStringLiteral("SELECT COUNT(*) FROM tpurl WHERE uid = %1 AND pcsr = 0").arg(idText(uid)));
        // An invalid value means that the count itself failed; taken as zero it would let the save
        // through.
        if (!open.isValid()) return refused();
        if (open.toLongLong() > 0) return BillFeedResult::NotDespatched;
    }
    auto day = [](const QDate& d) { return sqlq((d.isValid() ? d : QDate(1990, 1, 1)).toString(QStringLiteral("yyyy-MM-dd"))); };
    // One arg call fills all the places in a single pass, so a percent sign and digit typed in a
    // bill number are not taken for a placeholder.
    const QString sql =
        QStringLiteral("UPDATE %1 SET tptrecno = %2, tptbill = %3, tptbndt = %4, tptpdt = %5, tptramt = %6, tptdisc = %7, tptbamt = %8, "
                       "tptpamt = %9, stxyn = %10 WHERE uid = %11")
            .arg(sqlIdent(table), sqlq(b.recno.trimmed()), sqlq(b.bill.trimmed()), day(b.billDate), day(b.payDate), tn(b.cess, 14, 2),
                 tn(b.disc, 14, 2), tn(b.amount, 14, 2), tn(b.paid, 14, 2), b.ignoreStx ? QStringLiteral("1") : QStringLiteral("0"),
                 idText(uid));
    if (c->exec(sql) < 0) return refused();
    return c->affectedRows() > 0 ? BillFeedResult::Saved : BillFeedResult::Gone;
}
