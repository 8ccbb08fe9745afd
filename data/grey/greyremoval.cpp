/*
 * Deletes a grey voucher or one of its lines and undoes what it did to other documents. A
 * GreyRemovalRow chosen by subtype and kind, or handed in by the caller, switches the optional
 * steps on. The order inside the transaction matters: pieces are given back while the lines can
 * still be read, then the rows are deleted, and the received lines are recounted last. giveBack()
 * fills the list of received lines that recount() works through, and finished() turns the outcome
 * into the result for both entry points.
 */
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

namespace {

// The pieces of the lines of `lines` matching `filter` go back to their received lines: lines
// of one received line together, the received lines in line order into `sources`. A line saved
// without a picked lot names none.
bool giveBack(Connection* c, const QString& lines, const QString& filter, QVector<qint64>* sources, QString* why)
{
    // A family without a line table has nothing to give back, which counts as success.
    if (lines.isEmpty()) return true;
    // The sums are collected first and applied after the read has ended, since each adjustment
    // does database work of its own. Two lines of 3 and 5 pieces from one received line become a
    // single adjustment of 8.
    QVector<std::pair<qint64, Decimal>> back;
    if (c->forEachRow(QStringLiteral("SELECT uid_recuid, SUM(pcs) FROM %1 WHERE %2 AND uid_recuid > 0 AND uid_recuid <> %3 "
                                     "GROUP BY uid_recuid ORDER BY MIN(euid)")
                          .arg(lines, filter, idText(kNoReceivedLine)),
                      [&](const RawRow& r) { back.append({r.integer(0), r.decimal(1)}); }) < 0) {
        *why = c->lastError();
        return false;
    }
    for (const auto& [line, pcs] : back) {
        // The sign -1 reverses the issue. A failure here leaves earlier adjustments in place, so
        // the caller's transaction has to roll them back.
        const SalesResult r = adjustIssuedPieces(QStringLiteral("tpurl"), line, pcs, -1);
        if (!r.ok) {
            *why = r.error;
            return false;
        }
        *sources << line;
    }
    return true;
}

// Lot-wise working: the issued pieces and meters of the received lines' piece rows recounted.
bool recount(Connection* c, const QVector<qint64>& sources, QString* why)
{
    // Stops at the first line that fails; the caller then returns false and the whole removal is
    // undone.
    for (qint64 line : sources)
        if (!UpdLotStkEuid(line)) {
            *why = c->lastError();
            return false;
        }
    return true;
}

// After the transaction: automatic commit back when it was the outermost, and a failure logged
// with its reason (the server's when the step gave none).
GreyRemoval finished(Connection* c, bool outer, bool done, const QString& what, const QString& why, GreyRemoval out)
{
    // Only the outermost caller may switch automatic commit on again; doing so inside a caller's
    // transaction would commit that caller's work early. A failure here is logged but does not
    // change the result.
    if (outer && c->transactionDepth() == 0 && c->exec(QStringLiteral("SET @@autocommit=1")) < 0)
        createlog(QStringLiteral("%1: automatic commit not restored: %2").arg(what, c->lastError()));
    if (done) return out;
    out.ok = false;
    out.error = QStringLiteral("%1: %2").arg(what, why.isEmpty() ? c->lastError() : why);
    // The give-backs were rolled back with the rest, so no received line may be reported. The
    // batch stays in the result to show what was attempted.
    out.sources.clear();
    createlog(out.error);
    return out;
}

} // namespace

// Order counts, because the lookup takes the first match. A PUR of a kind other than 1 or 2 passes
// both PUR rows and ends at the blank one, which removes summary and postings but no piece rows.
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
        // Splitting makes the comparison one of whole subtypes. "PGR" matches the sixth row, while
        // a row with no subtypes accepts whatever reaches it, so it must stay last.
        const QStringList subs = QString::fromLatin1(r.subtypes).split(u' ', Qt::SkipEmptyParts);
        if (subs.isEmpty()) return r;
        if (subs.contains(subtype) && (r.bktype == 0 || r.bktype == bktype)) return r;
    }
    return rows.last();
}

const GreyRemovalRow& fifoDespatchRemoval()
{
    // With every switch off, only the deletions that depend on no switch remain. The lookup never
    // returns this row, as PGU finds the table's own; a caller has to pass it explicitly.
    static const GreyRemovalRow row{"PGU", 0, false, false, false, false, false, false};
    return row;
}

const GreyRemovalRow& lotDespatchRemoval()
{
    // Differs from the table's row for PGU only in the last value, which turns the deletion log
    // off.
    static const GreyRemovalRow row{"PGU", 0, false, true, false, true, true, false};
    return row;
}

GreyRemoval removeGreyVoucher(const VoucherFamily& f, qint64 uid, qint64 book, const QString& progname)
{
    // The family's own subtype and kind pick the row, so the family must have been built for the
    // kind of the book being deleted from.
    return removeGreyVoucher(f, uid, book, progname, greyRemovalRow(f.subtype, f.bktype));
}

GreyRemoval removeGreyVoucher(const VoucherFamily& f, qint64 uid, qint64 book, const QString& progname, const GreyRemovalRow& row)
{
    GreyRemoval out;
    const QString what = QStringLiteral("Removal of voucher %1").arg(uid);
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return {false, what + QStringLiteral(": no company connection"), {}, {}};
    // No voucher or no header table means there is nothing to remove, and that is reported as
    // success with an empty batch.
    if (uid <= 0 || f.invflh.isEmpty()) return out;
    const bool lots = setting(QStringLiteral("COSTANDLOT")).toBool();
    const QString key = idText(uid), byUid = QStringLiteral(" WHERE uid = ") + key;
    QString why;
    // Returns false so that a step can record its reason and leave the transaction body in one
    // expression.
    const auto failed = [&](const QString& reason) {
        why = reason;
        return false;
    };
    const auto run = [&](const QString& sql) { return c->exec(sql) >= 0 || failed(c->lastError()); };
    // Must be read before the transaction starts, because inside it the depth no longer tells
    // whether a caller had one open.
    const bool outer = c->transactionDepth() == 0;
    const bool done = c->inTransaction([&] {
        // giveBack() only appends, so the body starts from an empty list; otherwise a repeated run
        // would list lines twice.
        out.sources.clear();
        if (row.unbillsChallans) {
            const QString billed = QStringLiteral(" WHERE uid_buid = ") + key;
            // Both updates travel in one call and find their rows by uid_buid, the link to the
            // bill, which they clear along with the bill's number.
            if (!run(QStringLiteral("UPDATE tpoph SET pbn = '', bndate = '', uid_buid = 0") + billed +
                     QStringLiteral("; UPDATE tpopl SET pbn = '', bill = 0, uid_buid = 0") + billed))
                return false;
        }
        // Has to come before the batch, which deletes the very lines whose pieces are summed here.
        if (row.givesPieces && !giveBack(c, f.invfll, QStringLiteral("uid = ") + key, &out.sources, &why)) return false;
        QStringList batch;
        if (!f.invfll.isEmpty()) batch << QStringLiteral("DELETE FROM ") + f.invfll + byUid;
        batch << QStringLiteral("DELETE FROM ") + f.invflh + byUid;
        if (row.summary && !f.invflh2.isEmpty()) batch << QStringLiteral("DELETE FROM ") + f.invflh2 + byUid;
        if (row.pieceRows && lots && !f.invfll2.isEmpty()) batch << QStringLiteral("DELETE FROM ") + f.invfll2 + byUid;
        // Postings are matched on book as well as uid, unlike the family's own tables, where the
        // uid alone selects the rows.
        if (row.postings)
            for (const char* t : {"zlgr", "olgr", "ttdsl"})
                batch << QStringLiteral("DELETE FROM %1 WHERE uid = %2 AND id_mbook = %3").arg(QLatin1String(t), key, idText(book));
        out.batch = batch.join(QStringLiteral("; "));
        if (!run(out.batch)) return false;
        if (row.logged) {
            ValueBag log;
            log.set(QStringLiteral("log_ID_MBOOK"), book);
            log.set(QStringLiteral("log_PROGNAME"), progname);
            // The log receives the delete batch only; un-billing and give-backs are not part of
            // its text. The log row is written on the same connection, so it is rolled back with
            // the deletions.
            log.set(QStringLiteral("log_SQLQRY"), out.batch);
            log.set(QStringLiteral("log_UID"), uid);
            const StmtResult logged = qry_zlgrdellog(log, kQueryBuilder);
            if (!logged.ok()) return failed(logged.error);
            if (!run(logged.sqlquery)) return false;
        }
        // Without give-backs or without lot-wise working there is nothing to recount and the body
        // succeeds; otherwise the recount decides.
        return !(row.givesPieces && lots) || recount(c, out.sources, &why);
    });
    return finished(c, outer, done, what, why, out);
}

GreyRemoval releaseLine(const VoucherFamily& f, qint64 euid)
{
    GreyRemoval out;
    const QString what = QStringLiteral("Deletion of line %1").arg(euid);
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return {false, what + QStringLiteral(": no company connection"), {}, {}};
    // Unlike the removal of a whole voucher, a missing line number or line table is an error here.
    if (euid <= 0 || f.invfll.isEmpty()) return {false, what + QStringLiteral(": no line"), {}, {}};
    const GreyRemovalRow& row = greyRemovalRow(f.subtype, f.bktype);
    const bool lots = setting(QStringLiteral("COSTANDLOT")).toBool();
    // A purchase's piece rows are its meter reports, which stay; unit challans and despatches
    // own theirs.
    const bool pieceRows = lots && !f.invfll2.isEmpty() && (row.givesPieces || f.subtype == u"PUC");
    const QString key = idText(euid), byEuid = QStringLiteral("euid = ") + key;
    QString why;
    const bool outer = c->transactionDepth() == 0;
    const bool done = c->inTransaction([&] {
        out.sources.clear();
        bool found = false;
        // Locking the line makes a second deletion of it wait and then find nothing. Without the
        // lock two desktops could both give the same pieces back.
        if (c->forEachRow(QStringLiteral("SELECT euid FROM %1 WHERE %2 FOR UPDATE").arg(f.invfll, byEuid),
                          [&](const RawRow&) { found = true; }) < 0) {
            why = c->lastError();
            return false;
        }
        if (!found) {
            why = QStringLiteral("the line is no longer stored; it was deleted meanwhile");
            return false;
        }
        if (row.givesPieces && !giveBack(c, f.invfll, byEuid, &out.sources, &why)) return false;
        // Only the line and, where they are its own, its piece rows are deleted; header, tax
        // summary and postings stay as they are, and no deletion log is written.
        QStringList batch{QStringLiteral("DELETE FROM %1 WHERE %2").arg(f.invfll, byEuid)};
        if (pieceRows) batch << QStringLiteral("DELETE FROM %1 WHERE %2").arg(f.invfll2, byEuid);
        out.batch = batch.join(QStringLiteral("; "));
        if (c->exec(out.batch) < 0) {
            why = c->lastError();
            return false;
        }
        return !(row.givesPieces && lots) || recount(c, out.sources, &why);
    });
    return finished(c, outer, done, what, why, out);
}
