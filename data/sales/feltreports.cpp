/*
 * Maintains reports whose lines in tftrpt repeat the number, date, book and account of their
 * header in tftrph. Writes run as callbacks in one transaction and those that change a stored
 * report's header or its lines finish by running copySql, so the repeated values follow the
 * header. Saving or deleting a line, and deleting a report, first lock the header row, which makes
 * such work on one report take turns. Billed lines, those with a nonzero uid_buid, block deletion.
 */
#include "feltreports.h"
#include "documentsave.h"

#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "sqltext.h"

#include <functional>

namespace feltreporting {

QString S(const char* s) { return QString::fromLatin1(s); }

Connection* company() { return Connection::get(ctx().compcn); }

FeltResult transaction(const std::function<bool(Connection*, FeltResult&)>& work) { return documentTransaction(work); }

// With oneRow the statement is expected to touch exactly one row; without it the count is left
// open, as for copySql, which may meet many lines or none.
bool step(Connection* c, FeltResult& r, const QString& sql, bool oneRow = false)
{
    return documentStep(c, r, sql, oneRow ? 1 : -1, S("The report was changed or removed on another desktop"));
}

bool refuse(FeltResult& r, const char* text)
{
    r.message = QString::fromLatin1(text);
    r.refused = true;
    return false;
}

// The report's header row, locked: false when it is gone.
bool lockHeader(Connection* c, FeltResult& r, qint64 report)
{
    return documentLock(c, r, S("tftrph"), report, S("The report was removed on another desktop"));
}

// The branch is the caller's, not the one stored in the header; the other copied values come from
// the header row. The placeholders go by number, so %1 is the report although it stands last in
// the text.
QString copySql(qint64 report, qint64 branch)
{
    return S("UPDATE tftrpt l JOIN tftrph h ON h.uid = l.uid SET l.rptno = h.rptno, l.`date` = h.`date`, l.id_mbook = h.id_mbook, "
             "l.id_masfelt = h.id_mas, l.id_mbrnch = %2 WHERE l.uid = %1")
        .arg(idText(report), idText(branch));
}

} // namespace feltreporting

QString feltLinesSql(qint64 report)
{
    return feltreporting::S("SELECT a.name AS party, p.name AS product, CAST(l.inwardno AS CHAR) AS inwardno, "
                            "CAST(l.outno AS CHAR) AS outno, CAST(CAST(l.pcs AS DECIMAL(14,2)) AS CHAR) AS pcs, 'P' AS pon, "
                            "CAST(CAST(l.price AS DECIMAL(14,3)) AS CHAR) AS price, CAST(CAST(l.amt AS DECIMAL(16,2)) AS CHAR) AS amt, "
                            "l.euid, l.pcs AS npcs, l.amt AS namt, l.uid_buid FROM tftrpt l JOIN mprd p ON p.id = l.id_mprd "
                            "JOIN mas a ON a.id = l.id_mas WHERE l.uid = %1 ORDER BY l.euid")
        .arg(idText(report));
}

// The highest number counts here, whatever its date: with report 7 dated 3 April and report 5
// dated 10 April the proposal is 8. IFNULL turns an empty year into 1, which is also the answer
// without a connection.
qint64 feltNextReportNo(qint64 book, qint64 branch)
{
    using namespace feltreporting;
    Connection* c = company();
    if (!c) return 1;
    return c->scalar(S("SELECT CAST(IFNULL(MAX(rptno), 0) + 1 AS SIGNED) FROM tftrph WHERE id_mbook = %1 AND id_mbrnch = %2 AND `date` BETWEEN %3 AND %4")
                         .arg(idText(book), idText(branch), sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr))))
        .toLongLong();
}

FeltResult saveFeltHeader(const FeltHeader& h)
{
    using namespace feltreporting;
    return transaction([&](Connection* c, FeltResult& r) {
        qint64 uid = h.uid;
        // A new report is inserted with its date alone to get a uid, then filled by the same
        // update that serves a stored one. A stored one is locked first and the save ends if it is
        // gone.
        if (uid <= 0) {
            uid = c->insertGetId(S("INSERT INTO tftrph (`date`) VALUES (%1)").arg(sqlq(dtos(h.date))));
            if (uid <= 0) {
                r.message = c->lastError();
                return false;
            }
        } else if (!lockHeader(c, r, uid)) {
            return false;
        }
        r.id = uid;
        if (!step(c, r,
                  S("UPDATE tftrph SET `date` = %2, rptno = %3, id_mas = %4, id_mbook = %5, id_mbrnch = %6 WHERE uid = %1")
                      .arg(idText(uid), sqlq(dtos(h.date)), QString::number(h.rptno), idText(h.felt), idText(h.book), idText(h.branch)),
                  true))
            return false;
        // The test uses the caller's h.uid because the local uid is set by now in both cases. A
        // report just inserted has no lines yet, so there is nothing to copy onto.
        return h.uid <= 0 || step(c, r, copySql(uid, h.branch));
    });
}

FeltResult copyFeltHeader(qint64 report, qint64 branch)
{
    using namespace feltreporting;
    return transaction([&](Connection* c, FeltResult& r) {
        r.id = report;
        return step(c, r, copySql(report, branch));
    });
}

// Both factors are rounded before multiplying, so the amount agrees with the stored rate: 100 at
// 12.3456 becomes 100 times 12.346, or 1234.60, where the unrounded rate would give 1234.56.
Decimal feltLineAmount(const Decimal& pcs, const Decimal& price) { return (pcs.rounded(2) * price.rounded(3)).rounded(2); }

FeltResult saveFeltLine(const FeltLine& l, qint64 branch)
{
    using namespace feltreporting;
    return transaction([&](Connection* c, FeltResult& r) {
        if (!lockHeader(c, r, l.report)) return false;
        qint64 euid = l.euid;
        if (euid <= 0) {
            // Only the link to the report is stored at first; the update below writes the entry's
            // values and copySql adds the header's.
            euid = c->insertGetId(S("INSERT INTO tftrpt (uid) VALUES (%1)").arg(idText(l.report)));
            if (euid <= 0) {
                r.message = c->lastError();
                return false;
            }
        }
        r.id = euid;
        const Decimal pcs = l.pcs.rounded(2), price = l.price.rounded(3);
        // Matching on both euid and uid ensures that the line belongs to the report locked above;
        // a line of another report is not changed.
        return step(c, r,
                    S("UPDATE tftrpt SET id_mprd = %3, amt = %4, pcs = %5, inwardno = %6, outno = %7, price = %8, id_mas = %9 "
                      "WHERE euid = %1 AND uid = %2")
                        .arg(idText(euid), idText(l.report), idText(l.product), tn(feltLineAmount(pcs, price), 14, 2), tn(pcs, 12, 2),
                             QString::number(l.inwardno), QString::number(l.outno), tn(price, 12, 3), idText(l.party)),
                    true)
               && step(c, r, copySql(l.report, branch));
    });
}

FeltResult deleteFeltLine(qint64 report, qint64 euid, qint64 branch)
{
    using namespace feltreporting;
    return transaction([&](Connection* c, FeltResult& r) {
        if (!lockHeader(c, r, report)) return false;
        // FOR UPDATE holds the line until the transaction ends, so it cannot become billed between
        // this check and the delete.
        const QVariant billed = c->scalar(S("SELECT uid_buid FROM tftrpt WHERE euid = %1 AND uid = %2 FOR UPDATE").arg(idText(euid), idText(report)));
        if (!billed.isValid()) {
            // No value and no error means that no row matched, so the line is gone; otherwise the
            // server's reason is passed on.
            r.message = c->lastError().isEmpty() ? S("The line was removed on another desktop") : c->lastError();
            return false;
        }
        if (billed.toLongLong() != 0) return refuse(r, "Entry Linked From Invoice, Can't Delete");
        return step(c, r, S("DELETE FROM tftrpt WHERE euid = %1 AND uid_buid = 0").arg(idText(euid)), true)
               && step(c, r, copySql(report, branch));
    });
}

FeltResult deleteFeltReport(qint64 report)
{
    using namespace feltreporting;
    return transaction([&](Connection* c, FeltResult& r) {
        if (!lockHeader(c, r, report)) return false;
        // A run that bills one of the lines meanwhile waits, then finds it gone and leaves its
        // invoice unwritten.
        const int billed = documentLinesBilled(c, r, S("tftrpt"), S("uid"), report);
        if (billed < 0) return false;
        if (billed > 0) return refuse(r, "Cant Delete, Converted into Bill ");
        r.id = report;
        // Both deletes travel in one string, lines before header. Their row count depends on the
        // number of lines, so no single row is asked for.
        return step(c, r, S("DELETE FROM tftrpt WHERE uid = %1 AND uid_buid = 0; DELETE FROM tftrph WHERE uid = %1").arg(idText(report)));
    });
}

qint64 feltLineCount(qint64 report)
{
    using namespace feltreporting;
    Connection* c = company();
    if (!c) return -1;
    const QVariant v = c->scalar(S("SELECT COUNT(*) FROM tftrpt WHERE uid = %1").arg(idText(report)));
    // A COUNT gives 0 for a report without lines, so -1 is left to mean that the question could
    // not be answered.
    return v.isValid() ? v.toLongLong() : -1;
}

FeltResult dropFeltReportWithoutLines(qint64 report)
{
    using namespace feltreporting;
    // The linking column is uid because a line's uid names its header; the line's own key is euid.
    return documentDropWithoutLines<FeltResult>(report, S("tftrph"), S("tftrpt"), S("uid"), S("The report was removed on another desktop"),
                                                S("The report was changed or removed on another desktop"));
}
