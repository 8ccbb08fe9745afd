#include "greyremoval.h"
#include "bizprocs.h"
#include "connection.h"
#include "context.h"
#include "despatch.h"
#include "numbers.h"
#include "registry.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include "tempfiles.h"
#include "valuebag.h"
#include "voucherfamily.h"

#include <QStringList>

const QVector<GreyRemovalRow>& greyRemovalRows()
{
    // subtypes, kind, un-bill, give back, summary, piece rows, postings
    static const QVector<GreyRemovalRow> rows = {
        {"PUR", 2, true, false, true, false, true},
        {"PUR", 1, false, false, true, true, true},
        {"PCR PDR PJR PHR PSD", 0, false, false, true, false, true},
        {"PIC", 0, false, false, true, false, false},
        {"PUC", 0, false, false, true, true, false},
        {"PGD POP PGR PGU", 0, false, true, false, true, true},
        {"", 0, false, false, true, false, true},
    };
    return rows;
}

const GreyRemovalRow& greyRemovalRow(const QString& subtype, int bktype)
{
    const QVector<GreyRemovalRow>& rows = greyRemovalRows();
    for (const GreyRemovalRow& r : rows) {
        const QStringList subs = QString::fromLatin1(r.subtypes).split(u' ', Qt::SkipEmptyParts);
        if (subs.isEmpty()) return r;
        if (subs.contains(subtype) && (r.bktype == 0 || r.bktype == bktype)) return r;
    }
    return rows.last();
}

GreyRemoval removeGreyVoucher(const VoucherFamily& f, qint64 uid, qint64 book, const QString& progname)
{
    GreyRemoval out;
    const QString what = QStringLiteral("Removal of voucher %1").arg(uid);
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return {false, what + QStringLiteral(": no company connection"), {}, {}};
    if (uid <= 0 || f.invflh.isEmpty()) return out;
    const GreyRemovalRow& row = greyRemovalRow(f.subtype, f.bktype);
    const bool lots = setting(QStringLiteral("COSTANDLOT")).toBool();
    const QString key = idText(uid), byUid = QStringLiteral(" WHERE uid = ") + key;
    QString why;
    const auto failed = [&](const QString& reason) {
        why = reason;
        return false;
    };
    const auto run = [&](const QString& sql) { return c->exec(sql) >= 0 || failed(c->lastError()); };
    const bool outer = c->transactionDepth() == 0;
    const bool done = c->inTransaction([&] {
        out.sources.clear();
        if (row.unbillsChallans) {
            const QString billed = QStringLiteral(" WHERE uid_buid = ") + key;
            if (!run(QStringLiteral("UPDATE tpoph SET pbn = '', bndate = '', uid_buid = 0") + billed +
                     QStringLiteral("; UPDATE tpopl SET pbn = '', bill = 0, uid_buid = 0") + billed))
                return false;
        }
        if (row.givesPieces && !f.invfll.isEmpty()) {
            // Lines of one received line give back together; the received lines in line order.
            QVector<std::pair<qint64, Decimal>> back;
            if (c->forEachRow(QStringLiteral("SELECT uid_recuid, SUM(pcs) FROM %1 WHERE uid = %2 AND uid_recuid > 0 AND uid_recuid <> %3 "
                                             "GROUP BY uid_recuid ORDER BY MIN(euid)")
                                  .arg(f.invfll, key, idText(kNoReceivedLine)),
                              [&](const RawRow& r) { back.append({r.integer(0), r.decimal(1)}); }) < 0)
                return failed(c->lastError());
            for (const auto& [line, pcs] : back) {
                const SalesResult r = adjustIssuedPieces(QStringLiteral("tpurl"), line, pcs, -1);
                if (!r.ok) return failed(r.error);
                out.sources << line;
            }
        }
        QStringList batch;
        if (!f.invfll.isEmpty()) batch << QStringLiteral("DELETE FROM ") + f.invfll + byUid;
        batch << QStringLiteral("DELETE FROM ") + f.invflh + byUid;
        if (row.summary && !f.invflh2.isEmpty()) batch << QStringLiteral("DELETE FROM ") + f.invflh2 + byUid;
        if (row.pieceRows && lots && !f.invfll2.isEmpty()) batch << QStringLiteral("DELETE FROM ") + f.invfll2 + byUid;
        if (row.postings)
            for (const char* t : {"zlgr", "olgr", "ttdsl"})
                batch << QStringLiteral("DELETE FROM %1 WHERE uid = %2 AND id_mbook = %3").arg(QLatin1String(t), key, idText(book));
        out.batch = batch.join(QStringLiteral("; "));
        if (!run(out.batch)) return false;
        ValueBag log;
        log.set(QStringLiteral("log_ID_MBOOK"), book);
        log.set(QStringLiteral("log_PROGNAME"), progname);
        log.set(QStringLiteral("log_SQLQRY"), out.batch);
        log.set(QStringLiteral("log_UID"), uid);
        const StmtResult logged = qry_zlgrdellog(log, kQueryBuilder);
        if (!logged.ok()) return failed(logged.error);
        if (!run(logged.sqlquery)) return false;
        if (row.givesPieces && lots)
            for (qint64 line : out.sources)
                if (!UpdLotStkEuid(line)) return failed(c->lastError());
        return true;
    });
    if (outer && c->transactionDepth() == 0 && c->exec(QStringLiteral("SET @@autocommit=1")) < 0)
        createlog(QStringLiteral("%1: automatic commit not restored: %2").arg(what, c->lastError()));
    if (done) return out;
    out.ok = false;
    out.error = QStringLiteral("%1: %2").arg(what, why.isEmpty() ? c->lastError() : why);
    out.sources.clear();
    createlog(out.error);
    return out;
}
