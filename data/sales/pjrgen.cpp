/*
 * Builds the PJR voucher of a challan, or builds it again over the earlier one. The line count and
 * the book are read before the transaction; inside it the challan's header is locked and its
 * voucher looked up. One bag of header values serves both the rewrite and the insert, and both
 * paths meet at the copy of the lines and the link back to the challan.
 */
#include "pjrgen.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "querybuilder.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include "tempfiles.h"
#include "valuebag.h"

namespace {

QString id(qint64 v) { return tin(Decimal(v)); }

} // namespace

PjrResult pjrgen(const PjrChallan& ch)
{
    PjrResult r;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return {false, 0, QStringLiteral("Party job received: no company connection")};
    qint64 lines = 0, book = 0;
    if (c->forEachRow(QStringLiteral("SELECT (SELECT COUNT(*) FROM topenl WHERE uid = %1), (SELECT id FROM mbook "
                                     "WHERE TRIM(book) = 'PJR' AND unitno = 1 ORDER BY id LIMIT 1)").arg(id(ch.uid)),
                      [&](const RawRow& row) {
                          lines = row.integer(0);
                          book = row.integer(1);
                      }) < 0)
        return {false, 0, c->lastError()};
    // No lines is not a failure: the result stays ok with uid 0. A voucher made by an earlier run
    // is left as it is.
    if (lines == 0) return r;
    if (book <= 0) return {false, 0, kNoPjrBook};

    // Holds a reason from the statement builders, which the connection does not know. While it is
    // empty, the server's error is the one reported.
    QString why;
    const auto failed = [&why](const QString& reason) {
        why = reason;
        return false;
    };
    // Stays 0 when no voucher points back to this challan, which selects the insert below;
    // otherwise it is the voucher to write again.
    qint64 uid = 0;
    const bool done = c->inTransaction([&] {
        // Two completions of one challan queue on its row.
        if (c->forEachRow(QStringLiteral("SELECT (SELECT uid FROM tpurh WHERE uid_opnh = %1 ORDER BY uid LIMIT 1) FROM topenh "
                                         "WHERE uid = %1 FOR UPDATE").arg(id(ch.uid)),
                          [&](const RawRow& row) { uid = row.integer(0); }) < 0)
            return false;

        const QString number = ch.number.trimmed();
        const QString date = dtos(ch.date);
        ValueBag bag;
        bag.set(QStringLiteral("branchcode"), id(ch.branch));
        bag.set(QStringLiteral("ID_MBOOK1"), book);
        bag.set(QStringLiteral("DATE1"), date);
        bag.set(QStringLiteral("BDATE1"), date);
        bag.set(QStringLiteral("BN1"), number);
        bag.set(QStringLiteral("SLNO1"), Decimal::fromString(number));
        bag.set(QStringLiteral("ID_MAS1"), ch.party);
        bag.set(QStringLiteral("ID_MAS21"), ch.party);
        bag.set(QStringLiteral("ID_DRCODE1"), 0);
        bag.set(QStringLiteral("ID_MAGT1"), ch.agent);
        bag.set(QStringLiteral("ID_MTPT1"), ch.transport);
        bag.set(QStringLiteral("CSCR1"), QStringLiteral("2"));
        bag.set(QStringLiteral("BILLAMT1"), 0);
        bag.set(QStringLiteral("REDYEING1"), 0);
        bag.set(QStringLiteral("UID_OPNH1"), ch.uid);

        if (uid > 0) {
            // The header written again in full: every other column of the program empty.
            const StatementProgram* p = findStatementProgram(QStringLiteral("qry_tpurhinsert"));
            StatementBuilder b(bag);
            // A column whose value is not in the bag gets a made-up name: a column abc becomes
            // x_abc1. It is thus still part of the update, and an old value cannot outlast the
            // rewrite.
            for (const auto& [column, value] : programColumns(*p))
                b.QrySetFields(column, bag.lookup(value) ? value : QStringLiteral("x_") + column + u'1');
            bag.set(QStringLiteral("pjruid"), uid);
            b.WhereSetFields(QStringLiteral("where"), QStringLiteral("uid"), QStringLiteral("="), QStringLiteral("pjruid"));
            if (b.UpdQry(QStringLiteral("tpurh")) < 0) return failed(b.error());
            // The old lines go together with the header update, as the copy below adds the full
            // set again and would double them.
            if (c->exec(b.sqlquery() + QStringLiteral("; DELETE FROM tpurl WHERE uid = %1").arg(id(uid))) < 0)
                return false;
        } else {
            const StmtResult built = qry_tpurhinsert(bag, kQueryBuilder);
            if (!built.ok()) return failed(built.error);
            uid = c->insertGetId(built.sqlquery);
            // Without a new id the lines would have no header to belong to, so the work stops
            // here.
            if (uid <= 0) return false;
        }

        // The lines in the columns of the line program, copied on the server from the challan's
        // lines in one statement; the columns not named keep their empty defaults.
        const QString copy = QStringLiteral(
            "INSERT INTO tpurl (uid, id_mbook, id_mbrnch, date, bn, cscr, id_mas, id_mas2, id_magt, id_mprd, id_mgrp, id_mstcat, "
            "sprate, cut, pcs, meter, ignorecut, priceon, price, amt, psno, baleno, fold, fressec, pcsr) "
            "SELECT %1, %2, %3, %4, %5, '2', %6, %6, %7, id_mprd, id_mgrp, id_mstcat, sprate, cut, pcs, meter, ignorecut, priceon, "
            "price, amt, TRIM(psno), %5, 100, 'F', 0 FROM topenl WHERE uid = %8 ORDER BY euid; "
            "UPDATE topenh SET uid_pjr = %1 WHERE uid = %8")
                                 .arg(id(uid), id(book), id(ch.branch), sqlq(date), sqlq(number), id(ch.party), id(ch.agent), id(ch.uid));
        // By now uid is the voucher's id on either path. The copy and the challan's uid_pjr go in
        // one request, inside the same transaction.
        return c->exec(copy) >= 0;
    });
    if (done) {
        // Taken over only on success: after a rollback uid may still hold the id of a voucher that
        // was not kept.
        r.uid = uid;
        return r;
    }
    if (why.isEmpty()) why = c->lastError();
    createlog(QStringLiteral("Party job received of challan %1: %2").arg(id(ch.uid), why));
    return {false, 0, why};
}
