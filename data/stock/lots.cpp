/*
 * Builds the list queries of the lot screens as SQL text for the caller to run, and itself reads
 * pieces, saves and deletes grey meter reports over a Connection. A report is held in three places
 * that must agree: its row in tjgrpt, the rptuid link on the receipt line in tpurl, and uid_rptuid
 * on the pieces in tpurll. Save and delete therefore each run as a single transaction body, whose
 * false result gives up the whole change. The caller reads the pieces with linePieces first and
 * hands that same list back to the save, which compares it with the stored rows under lock before
 * writing any piece.
 */
#include "lots.h"
#include "connection.h"
#include "dates.h"
#include "greyreports.h"
#include "nextnumber.h"
#include "numbers.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include "stockterms.h"
#include "valuebag.h"

namespace {

QString L1(const char* s) { return QString::fromLatin1(s); }
// Rounds before printing, so the text put into the piece statements has exactly two decimals.
QString money(const Decimal& d) { return d.rounded(2).toString(2); }

} // namespace

// The joins to product and marka are outer joins, so a line whose master row is missing still
// appears, with an empty name; the join to mbook is an inner one and drops lines of other books.
// Dates are YYYYMMDD text cut into pieces: 20240305 is shown as 05/03/24. A report of 0 or below
// turns the last test into IN (0, 0), which leaves the unlinked lines.
QString freeReceiptLinesSql(qint64 party, qint64 product, qint64 marka, const QDate& upto, qint64 report)
{
    const QString dates = stockterms::dateRange(L1("l.`date`"), stockterms::startDate(L1("STKSTRTDT")), dtos(upto));
    return L1("SELECT TRIM(l.bn) AS no, CONCAT(SUBSTRING(l.date, 7, 2), '/', SUBSTRING(l.date, 5, 2), '/', SUBSTRING(l.date, 3, 2)) AS dt, "
              "TRIM(l.baleno) AS baleno, COALESCE(p.name, '') AS prdname, LPAD(ROUND(l.pcs, 0), 7, ' ') AS pcs, "
              "COALESCE(k.name, '') AS markaname, ' ' AS tik, l.euid, l.uid, l.id_mbook, l.id_mprd, l.id_mas2, l.rptuid, "
              "l.date, l.meter, l.pcsr, l.pcs AS thans "
              "FROM tpurl l JOIN mbook b ON b.id = l.id_mbook AND b.book IN ('PUR', 'PJR') "
              "LEFT JOIN mprd p ON p.id = l.id_mprd LEFT JOIN mmarka k ON k.id = l.id_mmarka "
              "WHERE l.id_mas2 = %1 AND l.id_mprd = %2 AND l.id_mmarka = %3 AND %4 AND l.rptuid IN (0, %5) "
              "ORDER BY l.date, l.euid")
        .arg(idText(party), idText(product), idText(marka), dates, idText(report > 0 ? report : 0));
}

// The order by eruid matters beyond display: saveLotReport compares two of these lists position by
// position, so both reads must give the rows in the same order. The list is emptied first, so
// nothing from an earlier read remains in it.
bool linePieces(Connection* c, qint64 euid, QVector<LotPiece>* out, QString* error, bool lock)
{
    out->clear();
    const QString sql = L1("SELECT eruid, pcsno, pcs, meter, tpcount, uid_rptuid FROM tpurll WHERE euid = %1 ORDER BY eruid%2")
                            .arg(idText(euid), lock ? L1(" FOR UPDATE") : QString());
    const int done = c->forEachRow(sql, [&](const RawRow& r) {
        LotPiece p;
        p.eruid = r.integer(0);
        p.pcsno = r.decimal(1);
        p.pcs = r.decimal(2);
        p.meter = r.decimal(3);
        p.tpcount = r.decimal(4);
        p.rptuid = r.integer(5);
        out->append(p);
    });
    if (done < 0 && error) *error = c->lastError();
    return done >= 0;
}

// ok and found answer different questions: ok comes from the result of the query, found is set by
// the row callback. A pair that no piece carries gives ok true and found false, with the numbers
// at their defaults.
InwardPiece inwardPiece(Connection* c, qint64 rptuid, const Decimal& pcsno)
{
    InwardPiece p;
    p.ok = c->forEachRow(L1("SELECT eruid, uid, euid, pcs, meter, pcsr, meterr FROM tpurll WHERE uid_rptuid = %1 AND pcsno = %2 "
                            "ORDER BY eruid LIMIT 1")
                             .arg(idText(rptuid), tin(pcsno)),
                         [&](const RawRow& r) {
                             p.found = true;
                             p.eruid = r.integer(0);
                             p.uid = r.integer(1);
                             p.euid = r.integer(2);
                             p.pcs = r.decimal(3);
                             p.meter = r.decimal(4);
                             p.pcsr = r.decimal(5);
                             p.meterr = r.decimal(6);
                         }) >= 0;
    return p;
}

// Used for the lot number of newly inserted pieces; the report row itself keeps the trimmed text
// as typed.
QString pieceLotNo(const QString& reportLot) { return tin(Decimal::fromString(reportLot.trimmed())); }

// Works in a fixed order: the report row, then the link of the receipt line, then the pieces. The
// row comes first because a new report's id exists only after its insert, and both the link and
// the pieces store that id.
LotSaveResult saveLotReport(int conn, const LotReport& r, const QVector<LotPiece>& pieces, const QVector<LotPiece>& loaded,
                            const QDate& yearBegin, const QDate& yearEnd)
{
    LotSaveResult out;
    Connection* c = Connection::get(conn);
    if (!c) {
        out.message = L1("no company connection");
        return out;
    }
    // Returns false so that a step inside the transaction can hand it straight back as its
    // failure, while the refused flag tells the code after the transaction that the message is
    // already set.
    auto refuse = [&out](const QString& text) {
        out.refused = true;
        out.message = text;
        return false;
    };
    if (r.party <= 0) {
        refuse(kGreyNoParty);
        return out;
    }
    QString why;
    // Keeps the server's text at the moment of failure. Steps that return false without filling
    // why fall back to the connection's last error after the transaction.
    auto run = [&](const QString& sql) {
        if (c->exec(sql) >= 0) return true;
        why = c->lastError();
        return false;
    };
    const bool adding = r.uid <= 0;
    qint64 uid = r.uid;
    const bool done = c->inTransaction([&] {
        ValueBag b;
        if (adding) {
            // One number per financial year over every branch: the test and the insert under the
            // grey reports' locks, so two desktops never both find a number free.
            if (!lockBooks(c, greyReportBooks(c), &why)) return false;
            // The year bounds are part of the test, so number 12 used before yearBegin does not
            // block a new number 12. An invalid result means the count could not be read and is
            // treated as a failure, not as zero.
            const QVariant n = c->scalar(L1("SELECT COUNT(*) FROM tjgrpt WHERE rptno = %1 AND `date` BETWEEN %2 AND %3")
                                             .arg(idText(r.rptno), sqlq(dtos(yearBegin)), sqlq(dtos(yearEnd))));
            if (!n.isValid()) return false;
            if (n.toLongLong() > 0) {
                out.duplicate = true;
                return refuse(kGreyDuplicate);
            }
            // Zero means not linked to an invoice, which is the state deleteLotReport requires
            // before it removes a row.
            b.set(L1("UID_INVUID1"), qint64(0));
            for (const char* k : {"SLIPNO1", "RATE1", "GRATE1", "LESS1"}) b.set(QLatin1String(k), Decimal());
            b.set(L1("ID_MBOOK1"), qint64(0));
        } else {
            // The columns this screen does not own go back as stored.
            bool found = false;
            // The row lock holds until the transaction ends, so the values copied into the bag
            // cannot change before the update writes them back. found separates a missing row from
            // a refused query.
            if (c->forEachRow(L1("SELECT slipno, rate, grate, less, id_mbook FROM tjgrpt WHERE uid = %1 FOR UPDATE").arg(idText(uid)),
                              [&](const RawRow& row) {
                                  found = true;
                                  b.set(L1("SLIPNO1"), row.decimal(0));
                                  b.set(L1("RATE1"), row.decimal(1));
                                  b.set(L1("GRATE1"), row.decimal(2));
                                  b.set(L1("LESS1"), row.decimal(3));
                                  b.set(L1("ID_MBOOK1"), row.integer(4));
                              }) < 0)
                return false;
            if (!found) return refuse(kLotReportGone);
            // Clears by report and not by line, because the edit may have moved the report to
            // another receipt line; the former line would otherwise stay linked to it.
            if (!run(L1("UPDATE tpurl SET rptuid = 0 WHERE rptuid = %1").arg(idText(uid)))) return false;
        }
        b.set(L1("DATE1"), dtos(r.date));
        b.set(L1("BNDT1"), dtos(r.bndt));
        b.set(L1("RPTNO1"), Decimal(r.rptno));
        b.set(L1("BN1"), r.bn.trimmed());
        b.set(L1("LOTNO1"), r.lotno.trimmed());
        b.set(L1("PCS1"), r.pcs);
        b.set(L1("METER1"), r.meter);
        b.set(L1("MTRWT1"), r.mtrwt);
        b.set(L1("UID_RECUID1"), r.line);
        b.set(L1("ID_MAS1"), r.party);
        b.set(L1("ID_MPRD1"), r.product);
        b.set(L1("ID_MMARKA1"), r.marka);
        b.set(L1("ID_MBRNCH1"), r.branch);
        if (!adding) b.set(L1("uid1"), uid);
        // The program returns the statement as text in sqlquery; it is executed below on c, so
        // that it belongs to this transaction.
        const StmtResult s = runStatementProgram(adding ? L1("qry_tjgrptins") : L1("qry_tjgrptupd"), b, kQueryBuilder);
        if (!s.ok()) {
            why = s.error;
            return false;
        }
        if (adding) {
            uid = c->insertGetId(s.sqlquery);
            if (uid <= 0) {
                why = c->lastError();
                return false;
            }
        } else {
            if (!run(s.sqlquery)) return false;
            if (c->affectedRows() < 1) return refuse(kLotReportGone);
        }
        // The line is linked only while no other report holds it (another desktop may have
        // reported it since it was listed).
        if (!run(L1("UPDATE tpurl SET rptuid = %1 WHERE euid = %2 AND rptuid IN (0, %1)").arg(idText(uid), idText(r.line)))) return false;
        // No row matches when another report's id is on the line. An edit that keeps its line
        // still counts one row, since the link was set to 0 above and now goes from 0 to the
        // report's id.
        if (c->affectedRows() != 1) return refuse(kLotLineTaken);
        qint64 voucher = 0, book = 0;
        // New pieces take their voucher and book from the receipt line as stored, not from the
        // caller.
        if (c->forEachRow(L1("SELECT uid, id_mbook FROM tpurl WHERE euid = ") + idText(r.line), [&](const RawRow& row) {
                voucher = row.integer(0);
                book = row.integer(1);
            }) < 0)
            return false;
        // The pieces as the screen read them, or another desktop changed them meanwhile.
        QVector<LotPiece> stored;
        if (!linePieces(c, r.line, &stored, &why, true)) return false;
        // Equality covers the number of pieces, their order and each field, including the report
        // they are stored under. If a piece was loaded with 10.50 meters and now holds 11.00, the
        // save is refused, although the report row and link were already written in this
        // transaction.
        if (stored != loaded) return refuse(kLotPiecesChanged);
        const QString lot = sqlq(pieceLotNo(r.lotno));
        QStringList writes;
        // Stored pieces absent from this list are left untouched, as no row is deleted here. To
        // empty a stored piece, pass it with zero meters: a piece of 1 with 0 meters is written as
        // 0.00 and 0.00.
        for (const LotPiece& p : pieces) {
            // A piece left without meters holds no piece.
            const Decimal pcs = p.meter.isZero() ? Decimal() : p.pcs;
            // An eruid of 0 or below, such as the default -99, means an insert. The update also
            // names the receipt line, so an eruid belonging to another line changes nothing there.
            if (p.eruid <= 0)
                writes << L1("INSERT INTO tpurll (uid, euid, id_mmarka, id_mprd, id_mascr, id_mbook, lotno, pcs, meter, pcsno, tpcount, mtrwt, "
                             "uid_rptuid) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13)")
                              .arg(idText(voucher), idText(r.line), idText(r.marka), idText(r.product), idText(r.party), idText(book), lot,
                                   money(pcs), money(p.meter), tin(p.pcsno), tin(p.tpcount), money(r.mtrwt), idText(uid));
            else
                writes << L1("UPDATE tpurll SET pcs = %1, meter = %2, tpcount = %3, mtrwt = %4, uid_rptuid = %5 WHERE eruid = %6 AND euid = %7")
                              .arg(money(pcs), money(p.meter), tin(p.tpcount), money(r.mtrwt), idText(uid), idText(p.eruid), idText(r.line));
        }
        // The stored rows were locked and compared above, so each update finds its row.
        return writes.isEmpty() || run(writes.join(L1("; ")));
    });
    // Refusals are handled before failures, so that their own message is not replaced by the
    // server's text.
    if (out.refused) return out;
    if (!done) {
        out.message = why.isEmpty() ? c->lastError() : why;
        return out;
    }
    out.ok = true;
    out.id = uid;
    return out;
}

QString lotReportListSql(qint64 branch, const GreyFilter& f)
{
    QString where = L1("t.id_mbrnch = %1 AND t.`date` BETWEEN %2 AND %3").arg(idText(branch), sqlq(dtos(f.from)), sqlq(dtos(f.to)));
    if (f.enabled && f.byParty) where += L1(" AND t.id_mas = ") + idText(f.party);
    if (f.enabled && f.byProduct) where += L1(" AND t.id_mprd = ") + idText(f.product);
    // Turns 20240305 into 05/03/2024. The list sorts on this text, so the day counts first:
    // 01/04/2024 comes before 02/03/2024.
    auto dmy = [](const char* column) {
        const QString c = QLatin1String(column);
        return L1("CONCAT(SUBSTRING(%1, 7, 2), '/', SUBSTRING(%1, 5, 2), '/', SUBSTRING(%1, 1, 4))").arg(c);
    };
    // The pieces are summed per receipt line before the join, so a report stays one row however
    // many pieces it has. The short columns are measured minus reported: 98 pieces measured
    // against 100 reported gives -2, and they are null without measured pieces. Padding the number
    // to 7 makes its text order follow its value, 12 before 100. A report whose party, product or
    // marka has no master row is not listed.
    return L1("SELECT %1 AS cdate, LPAD(CAST(t.rptno AS DECIMAL(10,0)), 7, ' ') AS crptno, t.lotno, "
              "LPAD(CAST(t.pcs AS DECIMAL(12,0)), 6, ' ') AS cpcs, LPAD(CAST(t.meter AS DECIMAL(14,2)), 10, ' ') AS cmeter, "
              "m.name AS party, p.name AS quality, k.name AS marka, "
              "CAST(d.dpcs - t.pcs AS DECIMAL(14,0)) AS shortpcs, CAST(d.dmeter - t.meter AS DECIMAL(14,2)) AS shortmtr, "
              "CAST(d.dpcs AS DECIMAL(14,0)) AS dpcs, CAST(d.dmeter AS DECIMAL(14,2)) AS dmeter, "
              "t.bn, %2 AS bndate, t.mtrwt, t.uid AS id, t.uid_invuid, t.id_mbrnch, t.id_mas, t.id_mprd, t.uid_recuid, "
              "t.rptno, t.pcs, t.meter "
              "FROM tjgrpt t JOIN mas m ON m.id = t.id_mas JOIN mprd p ON p.id = t.id_mprd JOIN mmarka k ON k.id = t.id_mmarka "
              "LEFT JOIN (SELECT euid, SUM(pcs) AS dpcs, SUM(meter) AS dmeter FROM tpurll WHERE meter <> 0 GROUP BY euid) d "
              "ON t.uid_recuid <> 0 AND d.euid = t.uid_recuid "
              "WHERE %3 ORDER BY cdate, crptno")
        .arg(dmy("t.`date`"), dmy("t.bndt"), where);
}

// Deletes first and checks afterwards; a later refusal returns false from the transaction body and
// so gives up the delete as well.
LotSaveResult deleteLotReport(int conn, qint64 uid)
{
    LotSaveResult out;
    Connection* c = Connection::get(conn);
    if (!c) {
        out.message = L1("no company connection");
        return out;
    }
    auto refuse = [&out](const QString& text) {
        out.refused = true;
        out.message = text;
        return false;
    };
    QString why;
    const QString id = idText(uid);
    const bool done = c->inTransaction([&] {
        // The invoice test sits in the DELETE itself, so no link can slip in between a separate
        // check and the removal. When no row goes, the count below tells a linked report from one
        // that no longer exists.
        if (c->exec(L1("DELETE FROM tjgrpt WHERE uid = %1 AND uid_invuid = 0").arg(id)) < 0) return false;
        if (c->affectedRows() != 1) {
            // Taken by an adjustment meanwhile, or gone.
            const QVariant there = c->scalar(L1("SELECT COUNT(*) FROM tjgrpt WHERE uid = %1").arg(id));
            if (!there.isValid()) return false;
            return refuse(there.toLongLong() > 0 ? kGreyLinked : kLotReportGone);
        }
        // Pieces issued from the lot: the unit and despatch checks count them against it.
        const QVariant issued = c->scalar(L1("SELECT EXISTS(SELECT 1 FROM tgdull WHERE uid_rptuid = %1) OR EXISTS(SELECT 1 FROM tgdill "
                                             "WHERE uid_rptuid = %1) OR EXISTS(SELECT 1 FROM tgdrll WHERE uid_rptuid = %1) OR "
                                             "EXISTS(SELECT 1 FROM tpucll WHERE uid_rptuid = %1)")
                                              .arg(id));
        if (!issued.isValid()) return false;
        if (issued.toLongLong() != 0) return refuse(kLotPiecesIssued);
        // Locks the linked receipt lines while counting them, for comparison with the number of
        // rows the update clears. A report without linked lines passes with 0 on both sides.
        const QVariant links = c->scalar(L1("SELECT COUNT(*) FROM tpurl WHERE rptuid = %1 FOR UPDATE").arg(id));
        if (!links.isValid()) return false;
        if (c->exec(L1("UPDATE tpurl SET rptuid = 0 WHERE rptuid = %1").arg(id)) < 0) return false;
        if (c->affectedRows() != links.toLongLong()) {
            // Sets why without calling refuse, so the caller gets this text as a failure with
            // refused still false.
            why = L1("The receipt lines of the report were changed on another desktop");
            return false;
        }
        return true;
    });
    if (out.refused) return out;
    if (!done) {
        out.message = why.isEmpty() ? c->lastError() : why;
        return out;
    }
    out.ok = true;
    out.id = uid;
    return out;
}
