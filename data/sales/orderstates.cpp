/*
 * Sets or clears a cancel, settle or hold flag and its date on a voucher's header and lines. The
 * table pair is checked first, then one SET text is built for both updates, which run in one
 * transaction with the header first, so a voucher that is gone stops the change before its lines
 * are touched.
 */
#include "orderstates.h"

#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"

bool changeOrderState(const OrderStateChange& ch, QString* error)
{
    const auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // Both names go into the SQL text as they are, so only these two pairs pass; tpzrh with topenl
    // is refused.
    const bool order = ch.header == u"tpzrh" && ch.lines == u"tpzrl";
    const bool slip = ch.header == u"topenh" && ch.lines == u"topenl";
    if (!order && !slip) return fail(QStringLiteral("Order states are kept on orders and packing slips only"));
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return fail(QStringLiteral("No company connection"));
    const char* flag = ch.state == OrderState::Cancel ? "iscancel" : ch.state == OrderState::Settle ? "issettel" : "ishold";
    const char* when = ch.state == OrderState::Cancel ? "cdate" : ch.state == OrderState::Settle ? "sdate" : "holddt";
    const QString set = QStringLiteral("%1 = %2, %3 = '%4'")
                            .arg(QLatin1String(flag), ch.set ? QStringLiteral("1") : QStringLiteral("0"), QLatin1String(when),
                                 dtos(ch.set ? ch.date : QDate(1990, 1, 1)));
    // Cancelling and settling write off what is still undispatched.
    const QString bales = ch.set && ch.state != OrderState::Hold ? QStringLiteral(", nbalesc = nbales - nbalesd") : QString();
    const QString uid = idText(ch.uid);
    QString why;
    const bool ok = c->inTransaction([&] {
        const QString head = QStringLiteral("UPDATE %1 SET %2 WHERE uid = %3").arg(ch.header, set, uid);
        if (c->exec(head) < 0) return false;
        if (c->affectedRows() != 1) {
            why = QStringLiteral("The voucher is no longer stored");
            return false;
        }
        // Only a negative result fails here, so a voucher without lines still succeeds.
        return c->exec(QStringLiteral("UPDATE %1 SET %2%3 WHERE uid = %4").arg(ch.lines, set, bales, uid)) >= 0;
    });
    if (!ok) return fail(why.isEmpty() ? c->lastError() : why);
    return true;
}
