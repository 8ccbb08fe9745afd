/*
 * Stores, changes, deletes and lists the grey reports kept in tjgrpt. Saves run in a transaction
 * on the connection named by the caller and end in one of three ways: done, refused by a rule with
 * a text for the user, or failed with a technical reason. A refusal raised inside a transaction is
 * kept in the result while the body returns false, so the refusal has to be tested before the
 * failure. The link uid_invuid ties a report to an adjustment; a report is added with 0 there and
 * can be deleted only while it is 0.
 */
#include "greyreports.h"
#include "connection.h"
#include "dates.h"
#include "nextnumber.h"
#include "numbers.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include "valuebag.h"

namespace {

GreyResult failed(Connection* c, const QString& why = {})
{
    GreyResult r;
    // A reason given by the caller wins, then the server's last message; the fixed text is for a
    // connection that could not be had at all.
    r.message = !why.isEmpty() ? why : c ? c->lastError() : QStringLiteral("no company connection");
    return r;
}

GreyResult refusal(const QString& text)
{
    GreyResult r;
    // The flag separates a broken rule from a technical failure and is what the callers test after
    // their transaction.
    r.refused = true;
    r.message = text;
    return r;
}

// The values of an insert and of an update; the lot columns, the link and the book are an
// insert's alone, so an update leaves them as stored.
ValueBag reportValues(const GreyReport& r)
{
    ValueBag b;
    b.set(QStringLiteral("DATE1"), dtos(r.date));
    b.set(QStringLiteral("RPTNO1"), Decimal(r.rptno));
    b.set(QStringLiteral("SLIPNO1"), Decimal(r.slipno));
    b.set(QStringLiteral("PCS1"), Decimal(r.pcs));
    b.set(QStringLiteral("METER1"), r.meter);
    b.set(QStringLiteral("GRATE1"), r.grate);
    b.set(QStringLiteral("LESS1"), r.less);
    b.set(QStringLiteral("RATE1"), r.rate);
    b.set(QStringLiteral("ID_MAS1"), r.party);
    b.set(QStringLiteral("ID_MPRD1"), r.product);
    b.set(QStringLiteral("ID_MBRNCH1"), r.branch);
    return b;
}

// Builds the program's statement and sends it on `c` (the save's own connection); false with
// the reason in `why`. An update must touch its row.
bool send(Connection* c, const char* program, const ValueBag& b, QString* why)
{
    // The statement is built first and sent separately, so a program that cannot build it fails
    // before anything reaches the server.
    const StmtResult s = runStatementProgram(QLatin1String(program), b, kQueryBuilder);
    if (!s.ok()) {
        *why = s.error;
        return false;
    }
    if (c->exec(s.sqlquery) < 0) {
        *why = c->lastError();
        return false;
    }
    if (s.sqlquery.startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive) && c->affectedRows() < 1) {
        *why = QStringLiteral("The report is no longer there");
        return false;
    }
    return true;
}

} // namespace

GreyProposal greyReportProposal(Connection* c)
{
    GreyProposal p;
    if (!c) {
        p.error = QStringLiteral("no company connection");
        return p;
    }
    // The newest date decides, then the highest number on that date: report 57 dated the 3rd beats
    // report 60 dated the 1st and leads to 58. An empty table is still a success and leaves date
    // and number at their defaults. Nothing is reserved, so addGreyReport() tests the number
    // again.
    p.ok = c->forEachRow(QStringLiteral("SELECT `date`, rptno FROM tjgrpt ORDER BY `date` DESC, rptno DESC LIMIT 1"),
                         [&](const RawRow& row) {
                             p.date = c8tod(QString::fromUtf8(row.bytes(0)));
                             p.number = Decimal::fromString(QString::fromUtf8(row.bytes(1))).toLongLong() + 1;
                         }) >= 0;
    if (!p.ok) p.error = c->lastError();
    return p;
}

Decimal greyNetRate(const Decimal& grate, const Decimal& less)
{
    // The reduction is a percentage and the result is not rounded: a rate of 50 less 4 gives 48.
    // Without a reduction the rate is returned untouched.
    if (less == Decimal()) return grate;
    return grate - grate * less / Decimal(100);
}

QVector<qint64> greyReportBooks(Connection* c)
{
    // These books are what addGreyReport() locks before testing a number. The ascending id gives
    // each save the same order, which matters when several rows are locked by competing saves.
    QVector<qint64> books;
    (void)c->forEachRow(QStringLiteral("SELECT id FROM mbook WHERE (book = 'PUR' AND bktype = 1) OR book IN ('PJR', 'PHR') ORDER BY id"),
                        [&](const RawRow& r) { books.append(r.integer(0)); });
    // With no grey book present the lowest book id stands in, so that saves still have a common
    // row to lock. MIN over an empty table yields one NULL row, which the HAVING clause drops.
    if (books.isEmpty())
        (void)c->forEachRow(QStringLiteral("SELECT MIN(id) FROM mbook HAVING MIN(id) IS NOT NULL"),
                            [&](const RawRow& r) { books.append(r.integer(0)); });
    return books;
}

GreyResult addGreyReport(int conn, const GreyReport& r)
{
    // The party is tested before the connection is fetched, so this refusal needs no database.
    if (r.party <= 0) return refusal(kGreyNoParty);
    Connection* c = Connection::get(conn);
    if (!c) return failed(c);
    GreyResult out;
    QString why;
    const bool done = c->inTransaction([&] {
        // The lock must come before the count. Two desktops saving the same number would otherwise
        // both count 0 and both insert.
        if (!lockBooks(c, greyReportBooks(c), &why)) return false;
        const QVariant n = c->scalar(QStringLiteral("SELECT COUNT(*) FROM tjgrpt WHERE rptno = %1").arg(idText(r.rptno)));
        // The reason stays empty here, so failed() falls back on the server's message.
        if (!n.isValid()) return false;
        if (n.toLongLong() > 0) {
            // The refusal goes into the outer result because the body can only return false, which
            // also rolls the transaction back.
            out = refusal(kGreyDuplicate);
            return false;
        }
        ValueBag b = reportValues(r);
        // A new report starts without an adjustment, lot or book. The 0 in this link is the state
        // that deleteGreyReport() asks for.
        b.set(QStringLiteral("UID_INVUID1"), qint64(0));
        b.set(QStringLiteral("BN1"), QString());
        b.set(QStringLiteral("BNDT1"), QString());
        b.set(QStringLiteral("LOTNO1"), QString());
        b.set(QStringLiteral("ID_MMARKA1"), qint64(0));
        b.set(QStringLiteral("MTRWT1"), Decimal());
        b.set(QStringLiteral("UID_RECUID1"), qint64(0));
        b.set(QStringLiteral("ID_MBOOK1"), qint64(0));
        if (!send(c, "qry_tjgrptins", b, &why)) return false;
        // Read directly after the insert, before another statement on the connection can change
        // it. An id of 0 counts as failure and undoes the insert.
        out.id = c->lastInsertId();
        return out.id > 0;
    });
    // Comes before the test of done, which is false for a refusal too and would replace its text
    // with a failure message.
    if (out.refused) return out;
    if (!done) return failed(c, why);
    out.ok = true;
    return out;
}

GreyResult updateGreyReport(int conn, const GreyReport& r)
{
    if (r.party <= 0) return refusal(kGreyNoParty);
    Connection* c = Connection::get(conn);
    if (!c) return failed(c);
    QString why;
    const bool done = c->inTransaction([&] {
        ValueBag b = reportValues(r);
        // The uid is the one value added to the shared ones; it selects the row, and the result
        // hands it back as the id.
        b.set(QStringLiteral("uid1"), r.uid);
        return send(c, "qry_tjgrptupd", b, &why);
    });
    if (!done) return failed(c, why);
    GreyResult out;
    out.ok = true;
    out.id = r.uid;
    return out;
}

GreyResult deleteGreyReport(int conn, qint64 uid)
{
    Connection* c = Connection::get(conn);
    if (!c) return failed(c);
    GreyResult out;
    const bool done = c->inTransaction([&] {
        // Testing the link inside the DELETE makes check and deletion one step, so an adjustment
        // cannot take the report in between.
        if (c->exec(QStringLiteral("DELETE FROM tjgrpt WHERE uid = %1 AND uid_invuid = 0").arg(idText(uid))) < 0) return false;
        if (c->affectedRows() == 1) return true;
        // Not deleted: taken by an adjustment meanwhile, or gone.
        const QVariant linked = c->scalar(QStringLiteral("SELECT COUNT(*) FROM tjgrpt WHERE uid = %1").arg(idText(uid)));
        if (!linked.isValid()) return false;
        // The second look only explains why nothing was deleted: a row still there is held by its
        // link, a count of 0 means it is gone.
        out = refusal(linked.toLongLong() > 0 ? kGreyLinked : QStringLiteral("The report is no longer there"));
        return false;
    });
    if (out.refused) return out;
    if (!done) return failed(c);
    out.ok = true;
    out.id = uid;
    return out;
}

QString greyReportListSql(qint64 branch, const GreyFilter& f)
{
    QString where = QStringLiteral("t.id_mbrnch = ") + idText(branch);
    // The dates narrow the list only together with a party or a product. An enabled filter with
    // neither chosen still lists the whole branch.
    if (f.enabled && (f.byParty || f.byProduct)) {
        if (f.byParty) where += QStringLiteral(" AND t.id_mas = ") + idText(f.party);
        if (f.byProduct) where += QStringLiteral(" AND t.id_mprd = ") + idText(f.product);
        where += QStringLiteral(" AND t.`date` BETWEEN %1 AND %2").arg(sqlq(dtos(f.from)), sqlq(dtos(f.to)));
    }
    // Figures come twice, as padded text for display and as raw columns: report 42 is also "
    // 42". Party and product are inner joins, so a report lacking either master row is not listed.
    // The invoice is a left join whose missing number and date become blank, which keeps reports
    // without an adjustment in the list.
    return QStringLiteral(
               "SELECT c8toc(t.`date`) AS cdate, LPAD(CAST(t.rptno AS DECIMAL(10,0)), 6, ' ') AS crptno, "
               "LPAD(CAST(t.slipno AS DECIMAL(10,0)), 6, ' ') AS cslipno, LPAD(CAST(t.pcs AS DECIMAL(12,0)), 5, ' ') AS cpcs, "
               "LPAD(CAST(t.meter AS DECIMAL(14,2)), 10, ' ') AS cmeter, LPAD(CAST(t.rate AS DECIMAL(14,2)), 10, ' ') AS crate, "
               "m.name AS party, p.name AS marka, t.less, t.grate, t.uid AS id, t.uid_invuid, t.id_mbrnch, "
               "t.id_mas, t.id_mprd, t.rptno, t.slipno, t.pcs, t.meter, t.rate, "
               "COALESCE(s.bn, '') AS invbn, COALESCE(c8toc(s.`date`), '') AS invdate "
               "FROM tjgrpt t JOIN mas m ON m.id = t.id_mas JOIN mprd p ON p.id = t.id_mprd "
               "LEFT JOIN tslsh s ON t.uid_invuid <> 0 AND s.uid = t.uid_invuid "
               "WHERE %1 ORDER BY t.`date`, t.rptno")
        .arg(where);
}
