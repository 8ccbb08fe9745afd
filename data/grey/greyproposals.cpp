/*
 * Answers the questions a grey line asks while it is being entered, each with a single query
 * through columnOf(). The functions that return an optional keep two outcomes apart: nothing at
 * all means the server refused the read, while a blank, zero or false value means the read worked
 * and found no match. lotFromName() holds the text rule by itself, so it can be used without a
 * connection.
 */
#include "greyproposals.h"

#include "connection.h"
#include "dates.h"
#include "numbers.h"
#include "resultset.h"
#include "sqltext.h"

namespace {

// The first column of every row of `sql`; nothing when the server refused it.
std::optional<QStringList> columnOf(Connection* c, const QString& sql)
{
    static int serial = 0;
    // The running number gives each read its own set name, so it cannot replace a set that is
    // still open.
    const QString name = QStringLiteral("greyprop") + QString::number(++serial);
    if (c->query(sql, name) < 0) return std::nullopt;
    QStringList out;
    if (ResultSet* r = rs(name))
        for (int i = 1; i <= r->rowCount(); ++i) out << r->valueAt(i, r->columnNames().value(0)).toString();
    unUSE(name);
    return out;
}

// Lines of grey purchases of kind 1 and of job receipts.
const char* kCountedBooks = "(b.book = 'PUR' AND b.bktype = 1 OR b.book = 'PJR')";

} // namespace

QString lotFromName(const QString& productName, const QStringList& lots)
{
    // The cut comes before the trim: "Cotton Silk" gives "Cotton " and so the prefix "Cotton-".
    const QString prefix = productName.left(7).trimmed() + u'-';
    qint64 n = lots.size();
    QString proposal = prefix + QString::number(n + 1);
    // Two lots of which one is "Cotton-3" first propose "Cotton-3", find it taken and move on to
    // "Cotton-4". The step limit ends the search, and the last proposal is returned without
    // another test.
    for (int step = 0; step < 10 && lots.contains(proposal); ++step) proposal = prefix + QString::number(++n + 1);
    return proposal;
}

std::optional<QString> proposeProductLot(Connection* c, qint64 product, const QString& productName, const QDate& from, const QDate& to)
{
    // The book condition contains an OR, so its own parentheses are what keep the product and date
    // limits applied to both kinds of book.
    const auto lots = columnOf(c, QStringLiteral("SELECT TRIM(l.psno) FROM tpurl l JOIN mbook b ON b.id = l.id_mbook WHERE l.id_mprd = %1 "
                                                 "AND l.date BETWEEN %2 AND %3 AND %4")
                                      .arg(idText(product), sqlq(dtos(from)), sqlq(dtos(to)), QLatin1String(kCountedBooks)));
    if (!lots) return std::nullopt;
    return lotFromName(productName, *lots);
}

std::optional<QString> proposePartyLot(Connection* c, const QString& headerTable, qint64 voucher)
{
    // A party name starting "Mills" and the number 45 make "Mi45". A voucher that is not found
    // yields an empty text, not a failure.
    const auto v = columnOf(c, QStringLiteral("SELECT CONCAT(LEFT(m.name, 2), TRIM(h.bn)) FROM %1 h JOIN mas m ON m.id = h.id_mas WHERE h.uid = %2")
                                   .arg(headerTable, idText(voucher)));
    if (!v) return std::nullopt;
    return v->value(0).trimmed();
}

std::optional<Decimal> proposeGreyRate(Connection* c, qint64 product, qint64 party, const QDate& from, const QString& upto8)
{
    // The price is fetched as text so that it reaches Decimal without passing through a
    // floating-point value.
    const auto v = columnOf(c, QStringLiteral("SELECT CAST(l.price AS CHAR) FROM tpurl l JOIN mbook b ON b.id = l.id_mbook WHERE l.id_mprd = %1 AND l.id_mas = %2 "
                                              "AND b.book = 'PUR' AND b.bktype = 1 AND l.date BETWEEN %3 AND %4 ORDER BY l.date DESC, l.bn DESC LIMIT 1")
                                   .arg(idText(product), idText(party), sqlq(dtos(from)), sqlq(upto8)));
    if (!v) return std::nullopt;
    return v->isEmpty() ? Decimal() : Decimal::parse(v->first().trimmed()).value_or(Decimal());
}

std::optional<QString> lastGreyQualityLot(Connection* c, qint64 quality, const QDate& from, const QDate& to, const QString& upto8)
{
    // Both upper limits apply, so the earlier of the year's end and the voucher's date decides.
    // The match is on the grey quality in id_mprdg, not on the line's product.
    const auto v = columnOf(c, QStringLiteral("SELECT l.lotno FROM tpurl l JOIN mbook b ON b.id = l.id_mbook WHERE l.id_mprdg = %1 "
                                              "AND l.date BETWEEN %2 AND %3 AND l.date <= %4 AND %5 ORDER BY l.date DESC, l.euid DESC LIMIT 1")
                                   .arg(idText(quality), sqlq(dtos(from)), sqlq(dtos(to)), sqlq(upto8), QLatin1String(kCountedBooks)));
    if (!v) return std::nullopt;
    return v->value(0).trimmed();
}

std::optional<bool> inwardNoUsed(Connection* c, const QString& table, qint64 party, const QString& inward, const QDate& from,
                                 const QDate& to, qint64 except)
{
    // The party is compared with id_mas2, and leaving out the line being edited keeps it from
    // clashing with its own number.
    const auto v = columnOf(c, QStringLiteral("SELECT euid FROM %1 WHERE id_mas2 = %2 AND baleno = %3 AND date BETWEEN %4 AND %5 AND euid <> %6 LIMIT 1")
                                   .arg(table, idText(party), sqlq(inward.trimmed()), sqlq(dtos(from)), sqlq(dtos(to)), idText(except)));
    if (!v) return std::nullopt;
    return !v->isEmpty();
}
