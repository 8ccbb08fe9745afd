/*
 * Runs one joined query on the company connection and turns the rows into InwardLine values; a
 * query that matches nothing is a success with an empty list.
 */
#include "inwardlines.h"

#include "connection.h"
#include "context.h"
#include "numbers.h"
#include "sqltext.h"

bool inwardLines(const QString& number, qint64 party, QVector<InwardLine>* out, QString* error)
{
    // Emptied before the connection test, so a refused call does not leave the rows of an earlier
    // one.
    out->clear();
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        *error = QStringLiteral("No company is open");
        return false;
    }
    // The issued sums per inward line in a derived table, so each line is read once.
    const QString sql = QStringLiteral(
        "SELECT l.euid, l.id_mprd, l.pcs, l.pcsr, l.meter, l.cut, l.price, IFNULL(i.pcs, 0), IFNULL(i.meter, 0) "
        "FROM tpurl l JOIN mbook b ON b.id = l.id_mbook "
        "LEFT JOIN (SELECT uid_recuid, SUM(pcs) AS pcs, SUM(meter) AS meter FROM topenl WHERE uid_recuid > 0 GROUP BY uid_recuid) i "
        "ON i.uid_recuid = l.euid "
        "WHERE TRIM(b.book) = 'PJR' AND TRIM(l.baleno) = %1 AND l.id_mas2 = %2 ORDER BY l.euid")
                            .arg(sqlq(number.trimmed()), idText(party));
    // The indexes follow the order of the SELECT list, so a change there must be matched here; a
    // line without challan lines gets 0 issued through IFNULL.
    const int r = c->forEachRow(sql, [out](const RawRow& w) {
        InwardLine l;
        l.euid = w.integer(0);
        l.product = w.integer(1);
        l.pcs = w.decimal(2);
        l.pcsr = w.decimal(3);
        l.meter = w.decimal(4);
        l.cut = w.decimal(5);
        l.price = w.decimal(6);
        l.issuedPcs = w.decimal(7);
        l.issuedMeter = w.decimal(8);
        out->push_back(l);
    });
    if (r < 0) {
        *error = c->lastError();
        return false;
    }
    return true;
}
