/*
 * Works out the TCS of a sales bill, and the pieces and meters left in the trading goods godown,
 * from queries on the company database. tcsCalcOnSale tests the setting, the start date and the
 * party's sales of the year in that order, and fixes the rate by whether the party has a PAN.
 * getTGRStock takes issues from receipts under the same filters. A refused SELECT gives ok false
 * and zero amounts.
 */
#include "tcs.h"
#include "../stock/stockterms.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"

namespace {

// A number setting; its default when the registry has no row of it.
Decimal numSetting(const char* name, const char* fallback)
{
    const QString n = QLatin1String(name);
    return hasSetting(n) ? setting(n).toDecimal() : Decimal::fromString(QString::fromLatin1(fallback));
}

} // namespace

TcsResult tcsCalcOnSale(const Decimal& amount, const QString& billdate8, const QString&, qint64 masid, int tcsyn1)
{
    TcsResult r;
    r.tcsyn1 = tcsyn1;
    if (!setting(QStringLiteral("TCSONSALE")).toBool()) {
        r.tcsyn1 = 0;
        return r;
    }
    const QDate billDate = c8tod(billdate8);
    const QDate appDate = setting(QStringLiteral("TCSAPPDATE")).toDate();
    // An unreadable bill date counts as before the start date. Without a valid start date this
    // test lets the bill through.
    if (appDate.isValid() && (!billDate.isValid() || billDate < appDate)) {
        r.tcsyn1 = 0;
        return r;
    }

    Connection* c = Connection::get(ctx().compcn);
    static const QString party = QStringLiteral("tcs_mas");
    if (!c || c->query(QStringLiteral("SELECT gstin, pan FROM mas WHERE id=%1").arg(tin(masid)), party) < 0) {
        unUSE(party);
        return TcsResult{tcsyn1, Decimal(), false};
    }
    QString gstin, pan;
    if (ResultSet* m = rs(party); m && m->rowCount() > 0) {
        m->go(1);
        gstin = m->text(QStringLiteral("gstin")).trimmed();
        pan = m->text(QStringLiteral("pan")).trimmed();
    }
    unUSE(party);
    if (pan.isEmpty() && !gstin.isEmpty()) {
        // Skips the two leading characters of the GSTIN and takes the next ten: 27ABCDE1234F1Z5
        // gives ABCDE1234F.
        pan = gstin.mid(2, 10).trimmed();
        // The PAN stays in the master, so later bills find it without deriving it again.
        if (!pan.isEmpty()) (void)c->exec(QStringLiteral("UPDATE mas SET pan=%1 WHERE id=%2").arg(sqlq(pan), tin(masid)));
    }
    const Decimal rate = pan.isEmpty() ? numSetting("TCSNONPAN", "0.75") : numSetting("TCSONPAN", "0.075");

    const QString yearStart = dtos(ctod(getWrkYear(billDate).begyrdt));
    const stockterms::Sums sales = stockterms::sum(
        QStringLiteral("SELECT SUM(netamt-roamt-lstamt), COUNT(*) FROM tslsh WHERE id_mas=%1 AND `date`>=%2 AND `date`<=%3")
            .arg(tin(masid), sqlq(yearStart), sqlq(billdate8)));
    if (!sales.ok) return TcsResult{tcsyn1, Decimal(), false};
    // The count guards the case of no bills, where the sum reads as 0 and would pass a limit of 0.
    // Sales equal to the limit count as reached.
    const bool reached = !sales.b.isZero() && sales.a >= numSetting("TCSAMTLIMIT", "5000000");
    // The rate is per cent: 200000 at 0.075 gives 150.00. Below the limit the amount stays 0 while
    // tcsyn1 keeps the caller's value.
    if (reached || setting(QStringLiteral("TCSONSALEALL")).toBool())
        r.tcsamt1 = (amount * rate / Decimal(100)).rounded(2);
    return r;
}

TgrStock getTGRStock(const QString& uptodt8, qint64 prdcd, qint64 chartcd, qint64 packcd, qint64 gdwncd, qint64 markacd)
{
    // An id of 0 or less adds no condition. The texts use the aliases l and h, which both queries
    // below must therefore define.
    auto filters = [&] {
        QString f;
        if (packcd > 0) f += QStringLiteral(" AND l.id_mpack=%1").arg(tin(packcd));
        if (chartcd > 0) f += QStringLiteral(" AND l.id_mchart=%1").arg(tin(chartcd));
        if (gdwncd > 0) f += QStringLiteral(" AND h.id_mgdwn=%1").arg(tin(gdwncd));
        if (markacd > 0) f += QStringLiteral(" AND l.id_mstamp IN (SELECT id FROM mstamp WHERE id_mmarka=%1)").arg(tin(markacd));
        return f;
    };
    const QString common = QStringLiteral("h.`date`<=%1 AND l.id_mprd=%2%3").arg(sqlq(uptodt8), tin(prdcd), filters());
    const stockterms::Sums in = stockterms::sum(
        QStringLiteral("SELECT SUM(l.pcs),SUM(l.meter) FROM togrl l JOIN togrh h ON h.uid=l.uid "
                       "JOIN mbook b ON b.id=l.id_mbook WHERE b.book='TGR' AND %1").arg(common));
    const stockterms::Sums out = stockterms::sum(
        QStringLiteral("SELECT SUM(l.pcs),SUM(l.meter) FROM topenl l JOIN topenh h ON h.uid=l.uid "
                       "JOIN mbook b ON b.id=l.id_mbook "
                       "WHERE ((b.book='SLI' AND b.isopen=1 AND b.bktype=1) OR b.book='TGI') AND %1").arg(common));
    if (!in.ok || !out.ok) return TgrStock{Decimal(), Decimal(), false};
    return TgrStock{in.a - out.a, in.b - out.b, true};
}
