#include "voucherremoval.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "numbers.h"
#include "stmtprograms.h"
#include "tempfiles.h"
#include "valuebag.h"
#include "voucherfamily.h"

#include <QStringList>

namespace {

QString id(qint64 v) { return tin(Decimal(v)); }

} // namespace

SalesResult removeVoucher(const VoucherFamily& f, qint64 uid, qint64 book, const QString& progname)
{
    const QString what = QStringLiteral("Removal of voucher %1").arg(uid);
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return {false, what + QStringLiteral(": no company connection")};
    if (uid <= 0 || f.invflh.isEmpty()) return {};
    const auto failed = [&](const QString& why) {
        c->rollback();
        const QString text = QStringLiteral("%1: %2").arg(what, why);
        createlog(text);
        return SalesResult{false, text};
    };
    if (c->begin() < 0) return {false, QStringLiteral("%1: %2").arg(what, c->lastError())};
    const SalesResult released = releaseBilledChallans(f, uid);
    if (!released.ok) return failed(released.error);

    const QString byUid = QStringLiteral(" WHERE uid = %1").arg(id(uid));
    QStringList steps;
    for (const QString& t : {f.invfll, f.invflld, f.invflh2, f.invflh})
        if (!t.isEmpty()) steps << QStringLiteral("DELETE FROM ") + t + byUid;
    if (f.subtype == u"SIP") {
        steps << QStringLiteral("DELETE FROM topnlc") + byUid;
        steps << QStringLiteral("DELETE FROM tpurl WHERE uid IN (SELECT uid FROM tpurh WHERE uid_opnh = %1)").arg(id(uid));
        steps << QStringLiteral("DELETE FROM tpurh WHERE uid_opnh = %1").arg(id(uid));
    } else if (f.subtype == u"PZR") {
        const QString colours = orderTable(QStringLiteral("tpzrlc"));
        if (colours.isEmpty()) return failed(QStringLiteral("the order book's database name is not usable"));
        steps << QStringLiteral("DELETE FROM ") + colours + byUid;
    }
    for (const QString& s : steps)
        if (c->exec(s) < 0) return failed(c->lastError());

    // Ledger and bill-wise rows, each deletion logged with the statement that ran.
    for (const char* t : {"zlgr", "olgr"}) {
        const QString del = QStringLiteral("DELETE FROM %1 WHERE uid = %2 AND id_mbook = %3").arg(QLatin1String(t), id(uid), id(book));
        if (c->exec(del) < 0) return failed(c->lastError());
        ValueBag log;
        log.set(QStringLiteral("log_id_mbook"), book);
        log.set(QStringLiteral("log_uid"), uid);
        log.set(QStringLiteral("log_sqlqry"), del);
        log.set(QStringLiteral("log_progname"), progname);
        const StmtResult r = qry_zlgrdellog(log, kQueryBuilder);
        if (!r.ok()) return failed(r.error);
        if (c->exec(r.sqlquery) < 0) return failed(c->lastError());
    }
    if (c->commit() < 0) return failed(c->lastError());
    return {};
}
