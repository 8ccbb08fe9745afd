/*
 * Saves, deletes and closes TDS challans: a header in tdsh, its lines in tdsl and the ledger rows
 * posted for it. Each change runs as one transaction through Step, so a refused statement undoes
 * the whole step and the user then sees one message. Header fields are repeated on the lines,
 * which is why header and line saves both end with copySql. On leaving a challan, one with lines
 * goes on to tdspost2 and an empty one is removed.
 */
#include "tdschallans.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "numbers.h"
#include "sqltext.h"
#include "tdschallan.h"
#include "tdsclaim.h"
#include <QStringList>
#include <cstdio>
#include <functional>

namespace {

Connection* db() { return Connection::get(ctx().compcn); }

// A refused statement inside a step: its text is shown once the step is rolled back.
struct Step {
    Connection* c = db();
    QString why;
    QString failText;       // shown instead of the reason (titled "ZAV::Error")
    bool exec(const QString& sql)
    {
        if (c->exec(sql) > 0) return true;
        why = c->lastError();
        return false;
    }
    // An UPDATE or DELETE that must touch the row.
    bool touch(const QString& sql, const QString& gone)
    {
        if (!exec(sql)) return false;
        if (c->affectedRows() > 0) return true;
        why = gone;
        return false;
    }
    // Runs the work in one transaction and reports a failure after it has ended. The reason left
    // by the work comes first; without one, as when the transaction itself fails, the connection's
    // last error is used.
    bool run(const std::function<bool()>& work)
    {
        if (!c) {
            msg::serverError(QStringLiteral("no company connection"));
            return false;
        }
        if (c->inTransaction(work)) return true;
        const QString reason = why.isEmpty() ? c->lastError() : why;
        // This text is shown as it is, even when the step has a failText.
        if (reason == kTdsTakenText) {
            msg::error(reason);
        } else if (failText.isEmpty()) {
            msg::serverError(reason);
        } else {
            // The user sees only the general text, so the real reason goes to stderr.
            std::fprintf(stderr, "%s: %s\n", qPrintable(failText), qPrintable(reason));
            msg::show({failText, QStringLiteral("ZAV::Error"), msg::Icon::Error});
        }
        return false;
    }
};

const QString kDeleteFailed = QStringLiteral("Error Deletion Data");

QString n2(const Decimal& d) { return d.toString(2); }

// Brings the lines of one challan level with its header. The inner join makes it change nothing
// when the challan has no lines.
QString copySql(qint64 uid)
{
    return QStringLiteral("UPDATE tdsl l JOIN tdsh h ON h.uid=l.uid SET l.`date`=h.`date`, l.chdate=h.chdate, l.chbank=h.chbank, "
                          "l.chqno=h.chqno, l.challanno=h.challanno, l.bsrcode=h.bsrcode WHERE l.uid=%1")
        .arg(idText(uid));
}

// The challan's ledger and bill-wise rows (book "TDS").
bool dropLedger(Step& s, qint64 uid)
{
    // A negative result is a failed read and stops the step; 0 means there is no such book, so
    // there are no rows to delete.
    const qint64 book = tdsBook(s.c);
    if (book < 0) {
        s.why = s.c->lastError();
        return false;
    }
    if (book == 0) return true;
    return s.exec(QStringLiteral("DELETE FROM zlgr WHERE uid=%1 AND id_mbook=%2; DELETE FROM olgr WHERE uid=%1 AND id_mbook=%2")
                      .arg(idText(uid), idText(book)));
}

const QString kChallanGone = QStringLiteral("The challan was deleted on another desktop");

// The challan's header row, locked to the end of the transaction; false when it is gone.
bool lockChallan(Step& s, qint64 uid)
{
    // The callback runs only when a row comes back, which tells a missing challan from a refused
    // query. Saving a line and deleting the challan both take this lock, so one waits for the
    // other.
    bool found = false;
    if (s.c->forEachRow(QStringLiteral("SELECT uid FROM tdsh WHERE uid=%1 FOR UPDATE").arg(idText(uid)),
                        [&](const RawRow&) { found = true; }) < 0) {
        s.why = s.c->lastError();
        return false;
    }
    if (!found) s.why = kChallanGone;
    return found;
}

} // namespace

bool saveTdsChallanHeader(TdsChallanHeader& h)
{
    if (h.date.trimmed().isEmpty()) {
        msg::error(kTdsBlankDateText);
        return false;
    }
    Step s;
    // The work fills a copy, and the caller's header changes only after the commit. A failed first
    // save thus leaves uid unset, and the next try inserts again.
    TdsChallanHeader out = h;
    const bool saved = s.run([&] {
        // A new challan is inserted with its serial number alone, then filled by the same UPDATE
        // that serves an existing one.
        if (out.uid <= 0) {
            const NextNumber n = tdsChallanSerial(s.c);
            if (!n.ok) {
                s.why = n.error;
                return false;
            }
            const qint64 id = s.c->insertGetId(QStringLiteral("INSERT INTO tdsh (slno) VALUES (%1)").arg(idText(n.number)));
            if (id <= 0) {
                s.why = s.c->lastError();
                return false;
            }
            out.uid = id;
            out.slno = n.number;
        }
        const QString set = QStringLiteral("`date`=%1, challanno=%2, chdate=%3, chqno=%4, chqdt=%5, bsrcode=%6, chbank=%7, branch=%8")
                                .arg(sqlq(out.date), sqlq(out.challanno), sqlq(out.chdate), sqlq(out.chqno), sqlq(out.chqdt),
                                     sqlq(out.bsrcode), sqlq(out.chbank), sqlq(out.branch));
        // The header must be written first, since copySql reads its values from the table.
        return s.touch(QStringLiteral("UPDATE tdsh SET %1 WHERE uid=%2").arg(set, idText(out.uid)), kChallanGone) &&
               s.exec(copySql(out.uid));
    });
    if (saved) h = out;
    return saved;
}

bool copyTdsHeaderToLines(qint64 uid)
{
    Step s;
    return s.run([&] { return s.exec(copySql(uid)); });
}

bool saveTdsChallanLine(TdsChallanLine& l, const QVector<qint64>& ticked)
{
    Step s;
    TdsChallanLine out = l;
    const bool saved = s.run([&] {
        // The challan first: a challan deleted on another desktop takes no line.
        if (!lockChallan(s, out.uid)) return false;
        if (out.euid <= 0) {
            const qint64 id = s.c->insertGetId(QStringLiteral("INSERT INTO tdsl (uid) VALUES (%1)").arg(idText(out.uid)));
            if (id <= 0) {
                s.why = s.c->lastError();
                return false;
            }
            out.euid = id;
        }
        // Without contra the account is written as 0 and conrem as empty, which clears what an
        // earlier save left. The remark is cut to one character and conrem to ten, and tds is the
        // total worked out from the line.
        const QString set =
            QStringLiteral("cramt=%1, crdate=%2, tdsamt=%3, surcharge=%4, cess=%5, interest=%6, penalty=%7, other=%8, tds=%9, "
                           "tdsrate=%10, remark=%11, id_mas=%12, id_masdr=%13, iscontradr=%14, conrem=%15")
                .arg(n2(out.cramt), sqlq(out.crdate), n2(out.tdsamt), n2(out.surcharge), n2(out.cess), n2(out.interest),
                     n2(out.penalty), n2(out.other), n2(out.total()), out.tdsrate.toString(4), sqlq(out.remark.left(1)),
                     idText(out.party), idText(out.contra ? out.contraAccount : 0), out.contra ? QStringLiteral("1") : QStringLiteral("0"),
                     sqlq(out.contra ? out.conrem.trimmed().left(10) : QString()));
        if (!s.touch(QStringLiteral("UPDATE tdsl SET %1 WHERE euid=%2").arg(set, idText(out.euid)),
                     QStringLiteral("The challan line was deleted on another desktop")))
            return false;
        QString why;
        // A refusal in either call also rolls back the line's insert and update, so the line and
        // its ticked bills are saved together or not at all.
        if (!tdsFreeLine(s.c, out.euid, ticked, &why) || !tdsTake(s.c, ticked, out.euid, &why)) {
            s.why = why;
            return false;
        }
        // A new line has no header fields yet and gets them here.
        return s.exec(copySql(out.uid));
    });
    if (saved) l = out;
    return saved;
}

bool deleteTdsChallanLine(qint64 euid)
{
    Step s;
    s.failText = kDeleteFailed;
    return s.run([&] {
        QString why;
        if (!tdsFreeLine(s.c, euid, {}, &why)) {
            s.why = why;
            return false;
        }
        return s.touch(QStringLiteral("DELETE FROM tdsl WHERE euid=%1").arg(idText(euid)), kDeleteFailed);
    });
}

bool deleteTdsChallan(qint64 uid)
{
    Step s;
    s.failText = kDeleteFailed;
    return s.run([&] {
        QString why;
        if (!lockChallan(s, uid)) {
            // Replaces the reason lockChallan left, whether the challan was gone or the query
            // refused.
            s.why = kDeleteFailed;
            return false;
        }
        if (!tdsFreeChallan(s.c, uid, &why)) {
            s.why = why;
            return false;
        }
        // Lines, header and ledger rows go in one transaction, so a failure at the ledger also
        // brings the challan back.
        return s.exec(QStringLiteral("DELETE FROM tdsl WHERE uid=%1").arg(idText(uid))) &&
               s.touch(QStringLiteral("DELETE FROM tdsh WHERE uid=%1").arg(idText(uid)), kDeleteFailed) &&
               dropLedger(s, uid);
    });
}

bool leaveTdsChallan(qint64 uid)
{
    // A challan that was not saved has nothing to post or remove.
    if (uid <= 0) return true;
    Connection* c = db();
    if (!c) return false;
    const QVariant lines = c->scalar(QStringLiteral("SELECT COUNT(*) FROM tdsl WHERE uid=%1").arg(idText(uid)));
    // An invalid value means the count failed. It must not pass for 0, which would delete the
    // header below.
    if (!lines.isValid()) {
        msg::serverError(c->lastError());
        return false;
    }
    if (lines.toLongLong() > 0) return tdspost2(uid);
    Step s;
    // Uses exec and not touch, so the step does not ask that a header row was really deleted.
    return s.run([&] { return s.exec(QStringLiteral("DELETE FROM tdsh WHERE uid=%1").arg(idText(uid))) && dropLedger(s, uid); });
}
