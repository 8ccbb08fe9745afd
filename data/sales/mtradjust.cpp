/*
 * Works out the meter shortage between ticked invoices and reports, proposes a number for the
 * resulting credit note, and stores the whole adjustment. The arithmetic in compute and
 * proposeNumber touches no database; highestNote and noteNumberTaken read the stored notes that
 * the proposal depends on. save takes finished figures and replaces the earlier adjustment of the
 * invoice in one transaction: old marks and link row go first, then the new link row and marks are
 * written, then the note with its ledger rows. The invoice's uid, written as uid_invuid, ties
 * marked rows and notes to the adjustment.
 */
#include "mtradjust.h"

namespace mtradjust {

// Example: reports of 1000 meters, invoices of 950, 2 per cent shortage and a rate of 5.22. The
// allowed shortage is 20, diffMeter 980 and netMeter 30; the amount is 156.60, the net 157 and the
// round-off 0.40.
Figures compute(const Inputs& in)
{
    Figures f;
    for (const Row& r : in.invoices)
        if (r.ticked) {
            f.pcsI += r.pcs;
            f.meterI += r.meter;
        }
    // Rates are weighted by pieces: 10 pieces at 4 and 30 at 6 give 220 / 40 = 5.50, not the plain
    // mean of 5.
    Decimal weighted;
    for (const Row& r : in.reports)
        if (r.ticked) {
            f.pcsR += r.pcs;
            f.meterR += r.meter;
            weighted += r.pcs * r.rate;
        }
    f.totalThan = f.pcsR;
    f.avgRate = f.pcsR.isZero() ? Decimal() : weighted.dividedBy(f.pcsR, 2);
    // The fallback takes the first report of the list whether it is ticked or not; without reports
    // the rate stays 0.
    f.rate = in.rate.isZero() && !in.reports.isEmpty() ? in.reports.first().rate : in.rate;
    f.diffPcs = in.noPieceDifference ? Decimal() : f.pcsR - f.pcsI;
    f.shortage = in.shortagePercent.isZero() ? Decimal() : (f.meterR * in.shortagePercent).dividedBy(Decimal(100), 8);
    f.diffMeter = f.meterR - f.shortage;
    f.netMeter = f.diffMeter - f.meterI;
    // Manual mode wins even when the manual meter is 0; netMeter itself keeps the calculated
    // value.
    f.charged = in.manual ? in.manualMeter : f.netMeter;
    f.amount = (f.rate * f.charged).rounded(2);
    // Without a positive amount there is no note, so net and roundOff stay 0.
    if (f.notePositive()) {
        f.net = f.amount.rounded(0);
        f.roundOff = f.net - f.amount;
    }
    return f;
}

// With a highest number of 12, a linked note that kept 7 gets 7 and one that kept none gets 12.
// Without a linked note, a kept 7 is used again if it is free, otherwise 13 is proposed.
int proposeNumber(int highest, bool linkedNote, int kept, bool keptTaken)
{
    // A replaced note keeps its own number.
    if (linkedNote && kept > 0) return kept;
    if (linkedNote) return highest > 0 ? highest : 1;
    if (kept > 0 && !keptTaken) return kept;
    return highest + 1;
}

} // namespace mtradjust

// ---- the save ---------------------------------------------------------------------------------

#include "connection.h"
#include "context.h"
#include "dates.h"
#include "farepl.h"
#include "msg.h"
#include "nextnumber.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include "valuebag.h"

namespace mtradjust {

namespace {

QString id(qint64 v) { return QString::number(v); }
// Figures go into the SQL with two decimals, although compute works the shortage out to eight.
QString num(const Decimal& d) { return d.toString(2); }
// An empty list gives an empty string, which is not valid inside IN (); mark returns before it
// would use one.
QString ids(const QList<qint64>& list)
{
    QStringList out;
    for (qint64 v : list) out << id(v);
    return out.join(u',');
}
Connection* conn() { return Connection::get(ctx().compcn); }

// Shared by highestNote and noteNumberTaken, so that both judge the same set of notes; BETWEEN
// includes the first and last day.
QString yearNotes(qint64 book, qint64 branch, const QDate& from, const QDate& to)
{
    return QStringLiteral("id_mbook = %1 AND id_mbrnch = %2 AND date BETWEEN %3 AND %4")
        .arg(id(book), id(branch), sqlq(dtos(from)), sqlq(dtos(to)));
}

// The notes of this adjustment with their ledger and bill-wise rows.
bool deleteNotes(Connection* c, qint64 invoice)
{
    // The headers are locked and collected first, and the deletes run on the same connection once
    // that read has ended.
    QList<std::pair<qint64, qint64>> notes;
    if (c->forEachRow(QStringLiteral("SELECT uid, id_mbook FROM twslh WHERE uid_invuid = %1 FOR UPDATE").arg(id(invoice)),
                      [&](const RawRow& r) { notes << std::pair{r.integer(0), r.integer(1)}; }) < 0)
        return false;
    for (const auto& [uid, book] : notes)
        if (c->exec(QStringLiteral("DELETE FROM twsll WHERE uid = %1; DELETE FROM twslh2 WHERE uid = %1; "
                                   "DELETE FROM zlgr WHERE uid = %1 AND id_mbook = %2; DELETE FROM olgr WHERE uid = %1 AND id_mbook = %2; "
                                   "DELETE FROM twslh WHERE uid = %1")
                        .arg(id(uid), id(book))) < 0)
            return false;
    // Finding no note is also success, which save relies on when it makes none.
    return true;
}

// Marks the rows of `table` whose `key` is in `list` and that are free; every row of the
// header list must take the mark (another desk may have marked one meanwhile).
bool mark(Connection* c, const QString& table, const QString& key, const QList<qint64>& list, qint64 invoice, qint64 expect)
{
    if (list.isEmpty()) return true;
    // A row already marked for this invoice is accepted as well as a free one; a row held by
    // another adjustment is passed over and shows up as a lower count.
    if (c->exec(QStringLiteral("UPDATE %1 SET uid_invuid = %2 WHERE %3 IN (%4) AND uid_invuid IN (0, %2)")
                    .arg(table, id(invoice), key, ids(list))) < 0)
        return false;
    // A negative `expect` skips the count, as for invoice lines, whose number is not known from
    // the header list. A uid listed twice matches one row and would make the count fall short.
    return expect < 0 || c->affectedRows() == expect;
}

} // namespace

int highestNote(qint64 book, qint64 branch, const QDate& from, const QDate& to)
{
    Connection* c = conn();
    if (!c) return 0;
    // bn is blank-padded text, so it is trimmed and compared as a number; as plain text, 9 would
    // rank above 10.
    return int(numOf(c->scalar(QStringLiteral("SELECT COALESCE(MAX(CAST(TRIM(bn) AS SIGNED)), 0) FROM twslh WHERE ")
                               + yearNotes(book, branch, from, to))).toLongLong());
}

// `except` leaves one note out of the count. save passes none, because it has already deleted the
// linked note and its number is free again by then.
bool noteNumberTaken(qint64 book, qint64 branch, const QDate& from, const QDate& to, int number, qint64 except)
{
    Connection* c = conn();
    if (!c) return false;
    return numOf(c->scalar(QStringLiteral("SELECT COUNT(*) FROM twslh WHERE ") + yearNotes(book, branch, from, to)
                           + QStringLiteral(" AND CAST(TRIM(bn) AS SIGNED) = %1 AND uid <> %2").arg(id(number), id(except))))
               .toLongLong() > 0;
}

SaveResult save(const SaveInput& in)
{
    SaveResult r;
    Connection* c = conn();
    if (!c) return r;
    if (in.f.charged.isNegative()) msg::error(QStringLiteral("Negative Meter detected "));
    QString step;
    // Keeps the message and returns false, which makes the transaction roll back; the message is
    // shown only after the transaction has ended.
    const auto fail = [&](const char* message) {
        step = QLatin1String(message);
        return false;
    };
    const QString inv = id(in.invoice);
    // When this is false the figures and marks are still stored, only without a note.
    const bool note = in.f.notePositive() && !in.invoices.isEmpty() && !in.reports.isEmpty();
    qint64 created = 0;
    const bool done = c->inTransaction([&] {
        // The stored link row, under its lock.
        QString oldNumber;
        // The number has to be read before the link row is deleted below. It is written back with
        // the new row, so it survives a save that makes no note.
        qint64 oldNote = 0;
        if (c->forEachRow(QStringLiteral("SELECT crno, id_linkunq FROM tslshr WHERE uid = %1 FOR UPDATE").arg(inv), [&](const RawRow& row) {
                oldNumber = QString::fromUtf8(row.bytes(0)).trimmed();
                oldNote = row.integer(1);
            }) < 0)
            return fail("Error in Unmarking old Details ");
        // Clearing all marks of this invoice first frees the rows that are no longer ticked; the
        // marks set further down then cover just the current ticks.
        if (c->exec(QStringLiteral("UPDATE tslsh SET uid_invuid = 0 WHERE uid_invuid = %1; UPDATE tslsl SET uid_invuid = 0 WHERE uid_invuid = %1; "
                                   "UPDATE tjgrpt SET uid_invuid = 0 WHERE uid_invuid = %1; DELETE FROM tslshr WHERE uid = %1")
                        .arg(inv)) < 0)
            return fail("Error in Unmarking old Details ");
        if (oldNote != 0 && !deleteNotes(c, in.invoice)) return fail("Error in Deleting old Credit Note Details ");
        const Figures& f = in.f;
        // netmeter receives the charged meters, so the manual figure when one was used. id_linkunq
        // stays 0 until the note exists.
        if (c->exec(QStringLiteral("INSERT INTO tslshr (uid, meteri, meterr, diffmeter, sortagert, shortage, netmeter, rate, amt, id_mbrnch, "
                                   "pcsi, pcsr, diffpcs, crno, id_linkunq) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, 0)")
                        .arg(inv, num(f.meterI), num(f.meterR), num(f.diffMeter), num(in.shortagePercent), num(f.shortage), num(f.charged),
                             num(f.rate), num(f.amount), id(in.branch), num(f.pcsI), num(f.pcsR), num(f.diffPcs), sqlq(oldNumber))) < 0)
            return fail("Error in Generate Credit Note Link Detail ");
        if (!mark(c, QStringLiteral("tslsh"), QStringLiteral("uid"), in.invoices, in.invoice, in.invoices.size())
            || !mark(c, QStringLiteral("tslsl"), QStringLiteral("uid"), in.invoices, in.invoice, -1))
            return fail("Error in Marking Selected Invoices ");
        if (!mark(c, QStringLiteral("tjgrpt"), QStringLiteral("uid"), in.reports, in.invoice, in.reports.size()))
            return fail("Error in Marking Selected Report ");
        if (!note) return deleteNotes(c, in.invoice) || fail("Error in Updateing Credit Note Header ");
        // Tested only when a note is due. Returning false here also undoes the marks and the link
        // row written above.
        if (in.number == 0) {
            r.zeroNumber = true;
            return fail("Credit Note NO. Is Zero");
        }
        QString why;
        // The lock comes before the number test and the insert; testing first would leave a gap in
        // which another desk could take the number.
        if (!lockBooks(c, {in.book}, &why)) return fail("Error in Generating Credit Note Header ");
        if (noteNumberTaken(in.book, in.branch, in.yearFrom, in.yearTo, in.number)) return fail("Duplicate Bill No.");
        const QString date = dtos(in.date);
        ValueBag bag;
        bag.set(QStringLiteral("branchcode"), in.branch);
        // Number 42 becomes eight blanks followed by 42.
        bag.set(QStringLiteral("BN1"), QString::number(in.number).rightJustified(10, u' '));
        bag.set(QStringLiteral("DATE1"), date);
        bag.set(QStringLiteral("ID_MAS1"), in.party);
        bag.set(QStringLiteral("ID_MBOOK1"), in.book);
        bag.set(QStringLiteral("ID_MAGT1"), in.agent);
        bag.set(QStringLiteral("ID_DRCODE1"), in.returnAccount);
        bag.set(QStringLiteral("CRDTYPE1"), QStringLiteral("1"));
        bag.set(QStringLiteral("x_CSCR1"), QStringLiteral("1"));
        bag.set(QStringLiteral("x_DUEDATE1"), date);
        bag.set(QStringLiteral("x_PSNO1"), in.billNo);
        bag.set(QStringLiteral("x_CITY1"), QStringLiteral(" "));
        bag.set(QStringLiteral("x_TIN1"), QStringLiteral(" "));
        bag.set(QStringLiteral("x_AMT1"), f.amount);
        bag.set(QStringLiteral("x_ROAMT1"), f.roundOff);
        bag.set(QStringLiteral("x_NETAMT1"), f.net);
        const StmtResult built = qry_twslhins(bag, kQueryBuilder);
        if (!built.ok()) return fail("Error in Generating Credit Note Header ");
        created = c->insertGetId(built.sqlquery);
        if (created <= 0) return fail("Error in Generating Credit Note Header ");
        // The number right-aligned in ten, its leading blanks kept (the escaping helpers trim);
        // it is digits and blanks only.
        const QString bn = u'\'' + QString::number(in.number).rightJustified(10, u' ') + u'\'';
        // uid_invuid is what deleteNotes finds the note by when the adjustment is saved again.
        if (c->exec(QStringLiteral("UPDATE twslh SET uid_invuid = %1, bn = %2 WHERE uid = %3").arg(inv, bn, id(created))) < 0
            || c->affectedRows() != 1)
            return fail("Error in Updateing Credit Note Header ");
        if (c->exec(QStringLiteral("INSERT INTO twsll (uid, id_mbook, id_mbrnch, bn, date, id_mas, id_magt, id_mprd, id_mstcat, pcs, meter, "
                                   "priceon, price, amt) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, 'M', %12, %13)")
                        .arg(id(created), id(in.book), id(in.branch), bn, sqlq(date), id(in.party), id(in.agent), id(in.product),
                             id(in.category), num(f.diffPcs), num(f.charged), num(f.rate), num(f.amount))) < 0)
            return fail("Error in Generating Credit Note Line ");
        if (c->exec(QStringLiteral("INSERT INTO twslh2 (uid, bn, date, id_mstcat, tsale, sgstamt, cgstamt, igstamt, lstamt, scstamt, id_mbook, "
                                   "id_mbrnch) VALUES (%1, %2, %3, %4, %5, 0, 0, 0, 0, 0, %6, %7)")
                        .arg(id(created), bn, sqlq(date), id(in.category), num(f.net), id(in.book), id(in.branch))) < 0)
            return fail("Error in Updateing Credit Note Tax Info");
        // Only now is the note's uid known. A later save reads id_linkunq to decide whether an old
        // note has to be deleted.
        if (c->exec(QStringLiteral("UPDATE tslshr SET id_linkunq = %1, crno = %2 WHERE uid = %3")
                        .arg(id(created), sqlq(QString::number(in.number)), inv)) < 0
            || c->affectedRows() != 1)
            return fail("Error in Updateing Credit Note Link Details ");
        // The note's ledger rows, inside this transaction: a failed posting leaves no note.
        PostingInput p;
        p.bk1 = QStringLiteral("SCR");
        p.invflh = QStringLiteral("twslh");
        p.invflh2 = QStringLiteral("twslh2");
        int qryresult = 0;
        farepl(created, p, qryresult);
        // farepl reports through qryresult, where -1 means failure and so rolls back the note too.
        return qryresult != -1 || fail("Error occured during save ");
    });
    if (!done) {
        // A failed posting carries the same text as the general message, so it is not shown twice.
        if (!step.isEmpty() && step != u"Error occured during save ") msg::error(step);
        msg::error(QStringLiteral("Error occured during save "), QStringLiteral("ZAV::Error"));
        return r;
    }
    r.ok = true;
    r.note = note ? created : 0;
    return r;
}

} // namespace mtradjust
