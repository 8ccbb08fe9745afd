/*
 * Ties challan lines in topenl to report rows in tfrpt by writing the report's uid into uid_rpt,
 * where 0 means the line is free. Saving and deleting run as callbacks inside transaction(); a
 * callback returns false to give up and leaves the reason in the FeltResult. The reads outside
 * those callbacks take no locks, so a proposed number or a count can be out of date by the time a
 * save or delete runs.
 */
#include "feltmemo.h"
#include "documentsave.h"

#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "sqltext.h"

#include <functional>

namespace feltmemo {

QString S(const char* s) { return QString::fromLatin1(s); }

Connection* company() { return Connection::get(ctx().compcn); }

using feltreporting::refuse;
using feltreporting::transaction;

const QString kChanged = S("The report was changed or removed on another desktop");
const QString kRemoved = S("The report was removed on another desktop");

// A rows value of 1 is for statements aimed at a single report row; -1 is for those whose row
// count is not known beforehand, such as attaching a day's lines.
bool step(Connection* c, FeltResult& r, const QString& sql, qint64 rows = -1) { return documentStep(c, r, sql, rows, kChanged); }

bool lockReport(Connection* c, FeltResult& r, qint64 report) { return documentLock(c, r, S("tfrpt"), report, kRemoved); }

} // namespace feltmemo

// The last report by date decides, not the highest number: with report 7 dated 3 April and report
// 5 dated 10 April the proposal is 6. Without a connection, or when nothing is read, it is 1.
// Nothing is reserved by asking.
qint64 memoNextReportNo(qint64 book, qint64 branch)
{
    using namespace feltmemo;
    Connection* c = company();
    if (!c) return 1;
    const QVariant v = c->scalar(S("SELECT CAST(rptno AS SIGNED) FROM tfrpt WHERE id_mbook = %1 AND id_mbrnch = %2 AND `date` BETWEEN %3 AND %4 "
                                   "ORDER BY `date` DESC, rptno DESC LIMIT 1")
                                     .arg(idText(book), idText(branch), sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr))));
    return v.isValid() ? v.toLongLong() + 1 : 1;
}

FeltResult saveMemoReport(const MemoReport& m)
{
    using namespace feltmemo;
    const QString date = sqlq(dtos(m.date));
    const QString book = idText(m.book);
    return transaction([&](Connection* c, FeltResult& r) {
        // Lock, then read: the free lines of the day stay free until they are attached.
        const QVariant pending = c->scalar(S("SELECT COUNT(*) FROM (SELECT euid FROM topenl WHERE `date` = %1 AND id_mbook = %2 "
                                             "AND uid_rpt = 0 FOR UPDATE) l")
                                               .arg(date, book));
        // A COUNT returns a row even when it counts nothing, so an invalid value here means the
        // query failed.
        if (!pending.isValid()) {
            r.message = c->lastError();
            return false;
        }
        // The lines are checked before the party, so an entry lacking both is told about the
        // lines. Both refusals come before the insert, so a refused save has written nothing.
        if (pending.toLongLong() == 0) return refuse(r, "No challan pending to generate report");
        if (m.party == 0) return refuse(r, "Error in party name please check");
        // The row is inserted with its date alone to obtain the uid; the update below fills in the
        // other columns, and the same uid then goes onto the lines.
        const qint64 uid = c->insertGetId(S("INSERT INTO tfrpt (`date`) VALUES (%1)").arg(date));
        if (uid <= 0) {
            r.message = c->lastError();
            return false;
        }
        r.id = uid;
        const QString id = idText(uid);
        // The lines are attached only after the header update succeeded. The condition uid_rpt = 0
        // leaves lines of other reports where they are, and IFNULL makes a line with no is_stock
        // value count as an ordinary one.
        return step(c, r,
                    S("UPDATE tfrpt SET `date` = %1, rptno = %2, id_mas = %3, id_mbook = %4, id_mbrnch = %5 WHERE uid = %6")
                        .arg(date, QString::number(m.rptno), idText(m.party), book, idText(m.branch), id),
                    1)
               && step(c, r,
                       S("UPDATE topenl SET uid_rpt = %1 WHERE `date` = %2 AND id_mbook = %3 AND uid_rpt = 0 AND IFNULL(is_stock, 0) <> 1")
                           .arg(id, date, book));
    });
}

qint64 memoLineCount(qint64 report)
{
    using namespace feltmemo;
    Connection* c = company();
    // Free lines carry uid_rpt 0, so asking the server about report 0 would count all of them; an
    // unsaved report is answered with 0 instead.
    if (!c || report <= 0) return c ? 0 : -1;
    const QVariant v = c->scalar(S("SELECT COUNT(*) FROM topenl WHERE uid_rpt = %1").arg(idText(report)));
    return v.isValid() ? v.toLongLong() : -1;
}

FeltResult dropMemoReportWithoutLines(qint64 report)
{
    using namespace feltmemo;
    return documentDropWithoutLines<FeltResult>(report, S("tfrpt"), S("topenl"), S("uid_rpt"), kRemoved, kChanged);
}

int memoReportBilled(qint64 report)
{
    using namespace feltmemo;
    Connection* c = company();
    if (!c) return -1;
    const QVariant v = c->scalar(S("SELECT COUNT(*) FROM topenl WHERE uid_rpt = %1 AND uid_buid <> 0").arg(idText(report)));
    // The result has three values: 1 billed, 0 not billed, -1 unreadable. Tested as a plain
    // condition, -1 would pass for billed.
    return v.isValid() ? (v.toLongLong() != 0 ? 1 : 0) : -1;
}

FeltResult deleteMemoReport(qint64 report)
{
    using namespace feltmemo;
    return transaction([&](Connection* c, FeltResult& r) {
        // The report row is locked before its lines are looked at, and the lock also finds out
        // whether another desktop has already removed it.
        if (!lockReport(c, r, report)) return false;
        // A bill of one of the lines meanwhile waits, then sees it free of the report.
        const int billed = documentLinesBilled(c, r, S("topenl"), S("uid_rpt"), report);
        if (billed < 0) return false;
        if (billed > 0) return refuse(r, "Cant Delete, Converted into Bill ");
        r.id = report;
        // Setting uid_rpt back to 0 makes the lines available to saveMemoReport again; deleting
        // only the report would leave them pointing at a missing row, never to be picked up. The
        // first step takes any number of lines, while the delete expects its one report row.
        return step(c, r, S("UPDATE topenl SET uid_rpt = 0 WHERE uid_rpt = %1").arg(idText(report)))
               && step(c, r, S("DELETE FROM tfrpt WHERE uid = %1").arg(idText(report)), 1);
    });
}

// The amount is worked out from the stored arate, not from the 3-decimal text beside it: 100
// pieces at 2.3456 show the rate 2.346 and the amount 234.56. The columns npcs and namt give
// quantity and amount as numbers next to their text forms.
QString memoLinesSql(qint64 report)
{
    // Than with 2 decimals, rate with 3 and amount with 2, as the grid shows them.
    return QStringLiteral("SELECT m.name AS party, p.name AS process, TRIM(l.baleno) AS inwardno, TRIM(l.psno) AS outno, "
                          "CAST(CAST(l.pcs AS DECIMAL(14,2)) AS CHAR) AS pcs, CAST(CAST(p.arate AS DECIMAL(14,3)) AS CHAR) AS rate, "
                          "CAST(CAST(l.pcs * p.arate AS DECIMAL(16,2)) AS CHAR) AS amt, l.pcs AS npcs, "
                          "CAST(l.pcs * p.arate AS DECIMAL(16,2)) AS namt, l.euid, l.uid, l.id_mprd "
                          "FROM topenl l JOIN mpack p ON p.id = l.id_mpack JOIN mas m ON m.id = l.id_mas "
                          "WHERE l.uid_rpt = %1 ORDER BY l.euid")
        .arg(idText(report));
}

MemoSheet readMemoSheet(qint64 report)
{
    using namespace feltmemo;
    MemoSheet s;
    Connection* c = company();
    if (!c) {
        s.error = S("No company is open");
        return s;
    }
    const QString id = idText(report);
    auto text = [](const RawRow& r, unsigned i) { return QString::fromUtf8(r.bytes(i)).trimmed(); };
    // The IN condition yields each process once, however many lines use it. Sheet lines refer to
    // these entries by process id.
    const int a = c->forEachRow(S("SELECT p.id, p.name, p.arate FROM mpack p WHERE p.id IN (SELECT id_mpack FROM topenl WHERE uid_rpt = %1) "
                                  "ORDER BY p.id")
                                    .arg(id),
                                [&](const RawRow& r) { s.processes.push_back({r.integer(0), text(r, 1), r.decimal(2)}); });
    // The challans in the numeric order of their numbers, each one's lines in line order; a party
    // gone from its master leaves its cells empty.
    const int b = a < 0 ? a
                        : c->forEachRow(S("SELECT IFNULL(m.name, ''), IFNULL(m.add1, ''), l.baleno, l.psno, l.id_mpack, l.pcs FROM topenl l "
                                          "LEFT JOIN mas m ON m.id = l.id_mas WHERE l.uid_rpt = %1 "
                                          "ORDER BY CAST(TRIM(l.psno) AS DECIMAL(30, 0)), l.uid, l.euid")
                                            .arg(id),
                                        [&](const RawRow& r) {
                                            // The values fill the Line members by position, so the
                                            // SELECT list and the struct must keep the same order.
                                            s.lines.push_back({text(r, 0), text(r, 1), text(r, 2), text(r, 3), r.integer(4), r.decimal(5)});
                                        });
    // The second read is skipped when the first fails and b then takes over its negative result,
    // so this one test covers both. A report without lines is still ok, with empty lists.
    s.ok = b >= 0;
    if (!s.ok) s.error = c->lastError();
    return s;
}
