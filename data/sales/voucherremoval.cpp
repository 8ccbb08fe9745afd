#include "voucherremoval.h"
#include "connection.h"
#include "context.h"
#include "greybooks.h"
#include "greyremoval.h"
#include "numbers.h"
#include "registry.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include "tempfiles.h"
#include "valuebag.h"
#include "voucherfamily.h"

#include <QStringList>

namespace {

bool on(const char* name) { return setting(QString::fromLatin1(name)).toBool(); }

} // namespace

SalesResult removeVoucher(const VoucherFamily& f, qint64 uid, qint64 book, const QString& progname)
{
    const QString what = QStringLiteral("Removal of voucher %1").arg(uid);
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return {false, what + QStringLiteral(": no company connection")};
    if (uid <= 0 || f.invflh.isEmpty()) return {};
    const bool outer = c->transactionDepth() == 0;
    // Automatic commit is on again after the outermost removal, whatever its outcome.
    const auto autocommit = [&] {
        if (outer && c->transactionDepth() == 0 && c->exec(QStringLiteral("SET @@autocommit=1")) < 0)
            createlog(QStringLiteral("%1: automatic commit not restored: %2").arg(what, c->lastError()));
    };
    // A failing step keeps its reason; a refused begin or commit gives the server's.
    QString why;
    bool stepFailed = false;
    bool gone = false, issued = false;
    const auto failed = [&](const QString& reason) {
        why = reason;
        stepFailed = true;
        return false;
    };
    const auto run = [&](const QString& sql) { return c->exec(sql) >= 0; };
    const QString s = f.subtype;
    const bool sli = s == u"SLI", sip = s == u"SIP";
    const QString key = idText(uid);
    const QString byUid = QStringLiteral(" WHERE uid = ") + key;
    bool began = false;
    // Ledger and bill-wise rows of the voucher, each deletion logged with the statement that ran.
    const auto ledgerRows = [&](std::initializer_list<const char*> tables) {
        for (const char* t : tables) {
            const QString del = QStringLiteral("DELETE FROM %1 WHERE uid = %2 AND id_mbook = %3").arg(QLatin1String(t), key, idText(book));
            if (!run(del)) return failed(c->lastError());
            ValueBag log;
            log.set(QStringLiteral("log_id_mbook"), book);
            log.set(QStringLiteral("log_uid"), uid);
            log.set(QStringLiteral("log_sqlqry"), del);
            log.set(QStringLiteral("log_progname"), progname);
            const StmtResult r = qry_zlgrdellog(log, kQueryBuilder);
            if (!r.ok()) return failed(r.error);
            if (!run(r.sqlquery)) return failed(c->lastError());
        }
        return true;
    };
    if (isGreyFamily(f)) {
        const GreyRemoval r = removeGreyVoucher(f, uid, book, progname);
        return {r.ok, r.error};
    }
    const bool removed = c->inTransaction([&] {
        began = true;
        // The header first: the tests below read what the voucher holds once no other desktop
        // can change it, and a voucher removed meanwhile is not removed twice.
        bool held = false;
        if (c->forEachRow(QStringLiteral("SELECT uid FROM %1%2 FOR UPDATE").arg(f.invflh, byUid), [&](const RawRow&) { held = true; }) < 0)
            return failed(c->lastError());
        if (!held) {
            gone = true;
            return failed(QStringLiteral("the voucher was removed on another desktop"));
        }
        bool unitOut = false;
        if (sip && f.bktype == 2 && on("SALCHTOUNIT")) {
            const QVariant v = c->scalar(QStringLiteral("SELECT is_unitout FROM %1%2").arg(f.invflh, byUid));
            if (!v.isValid() && !c->lastError().isEmpty()) return failed(c->lastError());
            unitOut = v.toInt() == 1;
        }

        // A consumables bill's challans open again, as by unticking them.
        if (f.consumables && s == u"PUR") {
            const QString billed = QStringLiteral(" WHERE uid_buid = ") + key;
            if (!run(QStringLiteral("UPDATE topch SET uid_buid = 0, pbn = '', bndate = '', bntype = ''") + billed)
                || !run(QStringLiteral("UPDATE topcl SET pbn = '', bill = 0, uid_buid = 0, bntype = ''") + billed))
                return failed(c->lastError());
        } else if (sli || s == u"SHI") {
            const SalesResult released = releaseBilledChallans(f, uid);
            if (!released.ok) return failed(released.error);
        }
        QList<qint64> orders;
        if (sip && f.bktype == 1) {
            const QString orderLines = orderTable(QStringLiteral("tpzrl"));
            if (orderLines.isEmpty()) return failed(QStringLiteral("the order book's database name is not usable"));
            if (on("ORDINBALES")) {
                const int read = c->forEachRow(QStringLiteral("SELECT DISTINCT o.uid FROM %1 l JOIN %2 o ON o.euid = l.uid_recuid "
                                                              "WHERE l.uid = %3 AND l.uid_recuid > 0")
                                                   .arg(f.invfll, orderLines, key),
                                               [&](const RawRow& r) { orders << r.integer(0); });
                if (read < 0) return failed(c->lastError());
            }
            const SalesResult back = adjustIssuedPieces(f.invfll, uid, orderLines, -1);
            if (!back.ok) return failed(back.error);
        }
        // An agency invoice gives back the pieces its lines took from the orders; an order any
        // piece of which was invoiced stays, as stored now.
        if (f.agency && sli) {
            const SalesResult back = adjustIssuedPieces(f.invfll, uid, f.chfll.isEmpty() ? QStringLiteral("tpzrl") : f.chfll, -1);
            if (!back.ok) return failed(back.error);
        }
        if (f.agency && s == u"PZR") {
            // The order's lines locked, then read: an invoice line taking their pieces either
            // committed before (and is seen here) or waits and then finds the order gone.
            bool taken = false;
            if (c->forEachRow(QStringLiteral("SELECT pcsr FROM %1 WHERE uid = %2 ORDER BY euid FOR UPDATE").arg(f.invfll, key),
                              [&](const RawRow& r) { taken = taken || !r.decimal(0).isZero(); })
                < 0)
                return failed(c->lastError());
            issued = taken;
            if (taken) return failed(kOrderInvoiced);
        }
        if (sip && ctx().busstype == 6) {
            const SalesResult back = adjustIssuedPieces(f.invfll, uid, QStringLiteral("tpurl"), -1);
            if (!back.ok) return failed(back.error);
        }
        if (sli && ctx().busstype == 4 &&
            !run(QStringLiteral("UPDATE tftrpt SET uid_buid = 0, uid_euid = 0 WHERE uid_buid = ") + key))
            return failed(c->lastError());

        QStringList steps;
        for (const QString& t : {f.invfll, f.invflld, f.invflh, f.invflh2, f.invflht})
            if (!t.isEmpty()) steps << QStringLiteral("DELETE FROM ") + t + byUid;
        for (const QString& sql : steps)
            if (!run(sql)) return failed(c->lastError());

        if (f.consumables) {
            // One batch of its ledger, bill-wise and TDS rows (a challan has none), logged once
            // with the last batch sent.
            QString batch = steps.join(QStringLiteral("; "));
            if (s != u"PIC") {
                QStringList posted;
                for (const char* t : {"zlgr", "olgr", "ttdsl"})
                    posted << QStringLiteral("DELETE FROM %1 WHERE uid = %2 AND id_mbook = %3").arg(QLatin1String(t), key, idText(book));
                batch = posted.join(QStringLiteral("; "));
                if (!run(batch)) return failed(c->lastError());
            }
            ValueBag log;
            log.set(QStringLiteral("log_id_mbook"), book);
            log.set(QStringLiteral("log_uid"), uid);
            log.set(QStringLiteral("log_sqlqry"), batch);
            log.set(QStringLiteral("log_progname"), progname);
            const StmtResult r = qry_zlgrdellog(log, kQueryBuilder);
            if (!r.ok()) return failed(r.error);
            if (!run(r.sqlquery)) return failed(c->lastError());
            return !sli || run(QStringLiteral("DELETE FROM tslshr") + byUid) || failed(c->lastError());
        }

        // Ledger and bill-wise rows, each deletion logged with the statement that ran.
        if ((sli || s == u"SCR" || s == u"SCD") && !ledgerRows({"zlgr", "olgr"})) return false;
        steps.clear();
        if (sli) steps << QStringLiteral("DELETE FROM tslshr") + byUid;
        if (const QString colours = lineColourTable(s); !colours.isEmpty()) steps << QStringLiteral("DELETE FROM ") + colours + byUid;
        if (sip) {
            // This firm's bale-issue rows of the challan.
            const QString issues = orderTable(QStringLiteral("tpzrhr"));
            if (issues.isEmpty()) return failed(QStringLiteral("the order book's database name is not usable"));
            steps << QStringLiteral("DELETE FROM %1 WHERE uid_issue = %2 AND TRIM(fcode) = %3")
                         .arg(issues, key, sqlq(ctx().mixcompcode.trimmed()));
        }
        if (unitOut) {
            steps << QStringLiteral("DELETE FROM tpurl WHERE uid IN (SELECT uid FROM tpurh WHERE uid_opnh = %1)").arg(key);
            steps << QStringLiteral("DELETE FROM tpurh WHERE uid_opnh = ") + key;
        }
        for (const QString& sql : steps)
            if (!run(sql)) return failed(c->lastError());
        // The orders recount from the challan lines as they stand inside this transaction.
        for (qint64 order : orders) {
            const SalesResult r = updPzrOrdbales(order);
            if (!r.ok) return failed(r.error);
        }
        return true;
    });
    if (!began) return {false, QStringLiteral("%1: %2").arg(what, c->lastError())};
    autocommit();
    if (removed) return {};
    const QString text = QStringLiteral("%1: %2").arg(what, stepFailed ? why : c->lastError());
    createlog(text);
    return SalesResult{false, text, gone ? IssueRefusal::Gone : issued ? IssueRefusal::Issued : IssueRefusal::None};
}
