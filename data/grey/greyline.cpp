/*
 * Works out the amounts of grey and job-work lines and looks after what later entries are offered:
 * lot numbers, rates and stamps. The calculations touch only their arguments, while the database
 * functions read through greyTexts() and write through greyRun() on the connection the caller
 * hands in. Nothing here opens a transaction, so the row locks taken by keepRate() and keepStamp()
 * outlast their own read only inside one the caller has opened.
 */
#include "greyline.h"

#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "resultset.h"
#include "sqltext.h"

namespace {

// The texts of the first column of a read, or nothing when it failed.
std::optional<QStringList> greyTexts(Connection* c, const QString& sql)
{
    // The set name is fixed, so the rows are copied into the list and the set released before
    // another read can reuse the name.
    const QString set = QStringLiteral("greylinetexts");
    if (c->query(sql, set) < 0) return std::nullopt;
    QStringList out;
    if (ResultSet* r = rs(set))
        for (int i = 1; i <= r->rowCount(); ++i) {
            const QVariant v = r->valueAt(i, r->columnNames().value(0));
            out << (v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().toString(8) : v.toString());
        }
    unUSE(set);
    return out;
}

QString rateKeyCondition(const RateKey& k)
{
    // Reading and writing share this condition, so keepRate() changes the row that
    // rememberedRate() would find, provided both get the same latestUid.
    return QStringLiteral("id_mas = %1 AND id_mprd = %2 AND id_mmarka = %3 AND id_mcharg = %4")
        .arg(idText(k.party), idText(k.product), idText(k.marka), idText(k.charge));
}

bool greyRun(Connection* c, const QString& sql, QString* error)
{
    if (c->exec(sql) >= 0) return true;
    *error = c->lastError();
    return false;
}

} // namespace

void greyLineAmount(GreyFigures& f)
{
    if (f.ignoreCut) {
        // With 8 pieces and 100 meters a job receipt gets a cut of 12.5. Zero pieces leave the cut
        // as it came, which also avoids dividing by zero.
        if (f.jobReceipt && !f.pcs.isZero()) f.cut = f.meter / f.pcs;
    } else {
        f.meter = f.pcs * f.cut;
    }
    // The meter must be settled by now because the amount may read it. 10 pieces of cut 12.5 at
    // rate 4 make 125 meters: 500 on M, 40 on any other basis.
    const bool onMeter = f.priceOn.trimmed().toUpper() == u"M";
    f.amount = ((onMeter ? f.meter : f.pcs) * f.rate).rounded(2);
    if (f.spRate.isZero()) f.spRate = f.rate;
}

void greySalesAmount(GreySalesFigures& f)
{
    // 200 gross meters at fold 95 give 190 meters, and at rate 10 an amount of 1900.
    f.meter = f.gmeter * f.fold / Decimal(100);
    f.amount = f.meter * f.rate;
}

PieceSum pieceSum(const QVector<Decimal>& meters)
{
    PieceSum s;
    for (const Decimal& m : meters) {
        // A zero meter is no piece: 10, 0 and 12.5 sum to 2 pieces and 22.5 meters.
        if (m.isZero()) continue;
        ++s.pieces;
        s.meter += m;
    }
    return s;
}

QString nextLotNo(const QStringList& lots)
{
    // The search starts from zero, so a negative lot cannot win. Fractions are cut off before
    // adding one: lots 7 and 12.9 give 13.
    Decimal high;
    for (const QString& l : lots) {
        const Decimal n = Decimal::parse(l.trimmed()).value_or(Decimal());
        if (n > high) high = n;
    }
    return QString::number(high.truncated(0).toLongLong() + 1);
}

QString proposeLot(Connection* c, const QString& table, qint64 book, const QDate& from, const QDate& to)
{
    const auto lots = greyTexts(c, QStringLiteral("SELECT psno FROM %1 WHERE id_mbook = %2 AND date BETWEEN %3 AND %4")
                                   .arg(table, idText(book), sqlq(dtos(from)), sqlq(dtos(to))));
    return lots ? nextLotNo(*lots) : QString();
}

std::optional<bool> lotUsedElsewhere(Connection* c, const QString& lot, qint64 voucher, const QDate& from, const QDate& to)
{
    const auto hits = greyTexts(c, QStringLiteral("SELECT l.euid FROM tpurl l JOIN mprd p ON p.id = l.id_mprd JOIN mmarka m ON m.id = l.id_mmarka "
                                              "WHERE TRIM(l.psno) = %1 AND l.uid <> %2 AND l.date BETWEEN %3 AND %4 LIMIT 1")
                                   .arg(sqlq(lot.trimmed()), idText(voucher), sqlq(dtos(from)), sqlq(dtos(to))));
    if (!hits) return std::nullopt;
    // One hit is enough. The query leaves out the voucher's own lines, so a lot repeated within
    // that voucher does not count as used.
    return !hits->isEmpty();
}

std::optional<Decimal> rememberedRate(Connection* c, const RateKey& k, bool latestUid)
{
    const auto prices = greyTexts(c, QStringLiteral("SELECT price FROM tmarka WHERE %1 ORDER BY date DESC, uid%2 LIMIT 1")
                                         .arg(rateKeyCondition(k), latestUid ? QStringLiteral(" DESC") : QString()));
    // A failed read and a key without a row look the same to the caller; a stored price that
    // cannot be parsed comes back as 0 instead.
    if (!prices || prices->isEmpty()) return std::nullopt;
    return Decimal::parse(prices->first().trimmed()).value_or(Decimal());
}

bool keepRate(Connection* c, const RateKey& k, const Decimal& rate, const QString& date8, QString* error, bool latestUid)
{
    // The lock keeps another save from changing the chosen row between this read and the update
    // below, as long as the caller's transaction stays open.
    const auto uids = greyTexts(c, QStringLiteral("SELECT uid FROM tmarka WHERE %1 ORDER BY date DESC, uid%2 LIMIT 1 FOR UPDATE")
                                       .arg(rateKeyCondition(k), latestUid ? QStringLiteral(" DESC") : QString()));
    if (!uids) {
        *error = c->lastError();
        return false;
    }
    const QString price = rate.rounded(2).toString(2);
    if (!uids->isEmpty())
        return greyRun(c, QStringLiteral("UPDATE tmarka SET price = %1, date = %2 WHERE uid = %3").arg(price, sqlq(date8), idText(uids->first().toLongLong())),
                   error);
    // No row to lock yet: the first one goes in under the key, so a desktop that inserted it
    // meanwhile has it updated instead of a second one made.
    return greyRun(c, QStringLiteral("INSERT INTO tmarka (date, id_mas, id_mprd, id_mmarka, id_mcharg, price) VALUES (%1, %2, %3, %4, %5, %6) "
                                     "ON DUPLICATE KEY UPDATE price = VALUES(price), date = VALUES(date)")
                      .arg(sqlq(date8), idText(k.party), idText(k.product), idText(k.marka), idText(k.charge), price),
               error);
}

bool keepStamp(Connection* c, qint64 party, qint64 product, qint64 marka, const QString& markaName, QString* error)
{
    // Should several rows exist for the key, the one with the lowest id is kept up to date.
    const auto ids = greyTexts(c, QStringLiteral("SELECT id FROM mstamp WHERE id_mas = %1 AND id_mprd = %2 AND id_mmarka = %3 ORDER BY id LIMIT 1 FOR UPDATE")
                                  .arg(idText(party), idText(product), idText(marka)));
    if (!ids) {
        *error = c->lastError();
        return false;
    }
    // User and time serve both branches: an update stores them as the edit, an insert as the
    // addition, and an insert that meets an existing key turns them into that row's edit.
    const QString user = sqlq(ctx().authusercode.trimmed());
    const QString when = sqlq(QString::number(TIMESTAMP()));
    if (!ids->isEmpty())
        return greyRun(c, QStringLiteral("UPDATE mstamp SET stamp = %1, id_uedit = %2, uedittime = %3 WHERE id = %4")
                          .arg(sqlq(markaName.trimmed()), user, when, idText(ids->first().toLongLong())),
                   error);
    // No row to lock yet: the first one goes in under the key, so a desktop that inserted it
    // meanwhile has it updated instead of a second one made.
    return greyRun(c, QStringLiteral("INSERT INTO mstamp (id_mas, id_mprd, id_mmarka, stamp, id_uadd, uaddtime) VALUES (%1, %2, %3, %4, %5, %6) "
                                     "ON DUPLICATE KEY UPDATE stamp = VALUES(stamp), id_uedit = VALUES(id_uadd), uedittime = VALUES(uaddtime)")
                      .arg(idText(party), idText(product), idText(marka), sqlq(markaName.trimmed()), user, when),
               error);
}
