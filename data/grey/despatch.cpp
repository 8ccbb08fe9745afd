/*
 * Issues received goods piece by piece: it lists the received lines still open, checks and
 * completes the piece rows as they are typed, and saves them. pendingReceivedSql and
 * loadPendingReceived supply the list, while issueCell, pieceInAnotherRow and keptPieces work on
 * rows in memory. takeDespatchPieces does the save in one transaction: it moves the counts on the
 * received lines, locks those lines, and then calls storedPieceRowsHeld, pieceFaults and
 * writePieceRows in that order before the recount. The locks those helpers take last only as long
 * as the caller's transaction, and a refusal at any step ends the save.
 */
#include "despatch.h"

#include "bizprocs.h"
#include "connection.h"
#include "context.h"
#include "numbers.h"
#include "sqltext.h"
#include "tempfiles.h"
#include <QHash>
#include <QSet>

namespace {

QString L1(const char* s) { return QString::fromLatin1(s); }

Connection* companyDb() { return Connection::get(ctx().compcn); }

// Zero, a negative id and the marker kNoReceivedLine each mean that no received line is behind the
// issue, so its counts must not be touched.
bool isReceivedLine(qint64 euid) { return euid > 0 && euid != kNoReceivedLine; }

// A count as the messages show it: whole numbers without decimals.
QString countText(const Decimal& d) { return d.rounded(0) == d ? d.toString(0) : d.rounded(2).toString(2); }

} // namespace

// Identifies a piece by meter report and piece number, as in 12/3. The number is written without
// decimals, so 3 and 3.00 give the same key whether they come from the server or from a typed row.
QString lotPieceKey(qint64 report, const Decimal& pcsno) { return idText(report) + u'/' + pcsno.toString(0); }

// Finds the index of another row that names the same piece of the same meter report, or -1. except
// is the row's own index, without which the row would find itself. A zero piece number matches
// nothing, so several unfilled rows can stand side by side.
int pieceInAnotherRow(const QVector<IssuedPiece>& rows, const IssuedPiece& row, int except)
{
    if (row.pcsno.isZero()) return -1;
    for (int i = 0; i < rows.size(); ++i)
        if (i != except && rows[i].rptuid == row.rptuid && rows[i].pcsno == row.pcsno) return i;
    return -1;
}

QString pendingReceivedSql(const PendingReceived& q)
{
    // Zero stands for no stored line. A real stored line stays in the list even when it is fully
    // issued, so an entry being edited can still show the line it came from.
    const QString stored = idText(isReceivedLine(q.storedLine) ? q.storedLine : 0);
    // The stored pieces count on their own line's balance under cost-centre working only.
    const QString balance = q.costCentre ? L1("l.pcs - l.pcsr + IF(l.euid = %1, %2, 0)").arg(stored, q.storedPcs.rounded(2).toString(2))
                                         : L1("l.pcs - l.pcsr");
    // Under cost-centre working, a line of 10 pieces with 10 issued, 4 of them by the stored
    // entry, shows a balance of 4. The other modes show plain pcs less pcsr.
    QString where = L1("l.id_mas2 = %1 AND l.id_mprd = %2 AND (l.pcs > l.pcsr OR l.euid = %3)").arg(idText(q.party), idText(q.product), stored);
    QString from = L1("tpurl l JOIN mprd p ON p.id = l.id_mprd LEFT JOIN mmarka m ON m.id = l.id_mmarka");
    QString bale = L1("l.baleno"), rpt = L1("0");
    if (q.costCentre) {
        where += L1(" AND l.id_mmarka = ") + idText(q.marka);
        // The inner join gives one row for each meter report of a line and drops lines without a
        // report. The report's uid then becomes rptuid, which is 0 in the other modes.
        if (q.lots) {
            from += L1(" JOIN tjgrpt r ON r.uid_recuid = l.euid");
            bale = L1("r.lotno");
            rpt = L1("r.uid");
        }
    } else if (q.lotLine) {
        // Any book; the received lines from the stock start date.
        if (!q.stockStart.isEmpty()) where += L1(" AND l.date >= ") + sqlq(q.stockStart);
    } else {
        from += L1(" JOIN mbook b ON b.id = l.id_mbook AND b.book IN ('PUR', 'PJR')");
    }
    // The shown numbers are made here, so the rows land in the list as they come.
    const QString shown = q.lotLine ? L1("LPAD(ROUND(%1, 0), 7, ' ')") : L1("ROUND(%1, 2)");
    // The date is shown as 05/04/24 for 20240405, but the order uses the stored column, because
    // the shown text would sort by day first.
    return L1("SELECT l.bn AS no, CONCAT(SUBSTRING(l.date, 7, 2), '/', SUBSTRING(l.date, 5, 2), '/', SUBSTRING(l.date, 3, 2)) AS dt, "
             "%1 AS baleno, l.lotno, p.name AS prdname, %6 AS pcs, %2 AS pcsdue, COALESCE(m.name, '') AS markaname, "
             "' ' AS tik, l.amt, l.pcsr, l.euid, l.uid, l.id_mprd, l.id_mas2 AS id_mas, %3 AS rptuid "
             "FROM %4 WHERE %5 ORDER BY l.date, l.euid, rptuid")
        .arg(bale, shown.arg(balance), rpt, from, where, shown.arg(L1("l.pcs")));
}

// statement is filled before the connection is looked up, so the caller has the text even on
// failure. The result is 1 for success, whatever the number of rows, and -1 for failure.
int loadPendingReceived(const QString& cursor, const PendingReceived& q, QString* statement)
{
    const QString sql = pendingReceivedSql(q);
    if (statement) *statement = sql;
    Connection* c = companyDb();
    if (!c) return -1;
    if (c->query(sql, cursor) < 0) {
        createlog(L1("Pending received lines: ") + c->lastError());
        return -1;
    }
    return 1;
}

// Tests the rows against the received pieces as the server has them now. False means the read
// failed; shortages and unknown pieces are reported through faults with a true result, so the
// caller must look at both.
bool pieceFaults(Connection* c, const QString& receivedPieces, const QVector<IssuedPiece>& rows, bool lock, QStringList* faults,
                 QString* error)
{
    faults->clear();
    QStringList keys;
    for (const IssuedPiece& p : rows)
        if (!p.blank()) keys << L1("(%1, %2)").arg(idText(p.rptuid), tin(p.pcsno));
    if (keys.isEmpty()) return true;
    struct Piece {
        qint64 eruid;
        Decimal pcs, pcsr;
    };
    QHash<QString, Piece> found;
    // One statement reads the pieces of the filled rows. With lock it also holds them, and the
    // order by eruid makes desktops lock the pieces in the same sequence instead of crosswise.
    const QString sql = L1("SELECT uid_rptuid, pcsno, eruid, pcs, pcsr FROM %1 WHERE (uid_rptuid, pcsno) IN (%2) ORDER BY eruid%3")
                            .arg(receivedPieces, keys.join(u','), lock ? L1(" FOR UPDATE") : QString());
    if (c->forEachRow(sql, [&](const RawRow& r) {
            found.insert(lotPieceKey(r.integer(0), r.decimal(1)), {r.integer(2), r.decimal(3), r.decimal(4)});
        }) < 0) {
        *error = c->lastError();
        return false;
    }
    // Rows of one piece add up: what the line's stored rows issued of it comes back once for
    // all of them, and each row is tested with the rows of the piece before it.
    QHash<QString, Decimal> own, issued;
    for (const IssuedPiece& p : rows) {
        if (p.blank()) continue;
        const QString key = lotPieceKey(p.rptuid, p.pcsno);
        const auto it = found.constFind(key);
        // Only a saved row that still points at the piece it was saved with gives its old count
        // back. A row moved to another piece gets no credit there, as it never issued from it.
        if (it != found.cend() && p.eruid > 0 && p.oldEruid == it->eruid) own[key] += p.oldPcs;
    }
    for (const IssuedPiece& p : rows) {
        if (p.blank()) continue;
        const QString key = lotPieceKey(p.rptuid, p.pcsno);
        const auto it = found.constFind(key);
        if (it == found.cend()) {
            *faults << L1("PCS No. ") + countText(p.pcsno) + L1(" not found in Meter Report ") + idText(p.rptuid);
            continue;
        }
        // For a piece of 10 with 6 issued, 4 of them by this line, the balance is 10 - 6 + 4 = 8.
        // Rows asking 5 and then 4 want 5 and 9 in turn, so the first passes and the second is a
        // fault. A piece with no balance fails even a row that asks for zero.
        const Decimal balance = it->pcs - it->pcsr + own.value(key);
        const Decimal wanted = issued[key] += p.pcs;
        if (balance <= Decimal() || balance < wanted)
            *faults << L1(" Sufficent stock of ") + countText(p.pcs) + L1(", not found in PCS No ") + countText(p.pcsno);
    }
    return true;
}

SalesResult takeDespatchPieces(const DespatchTake& t)
{
    Connection* c = companyDb();
    if (!c) return {false, L1("Despatch pieces: no company connection")};
    SalesResult out;
    // Keeps the reason in out and returns false, the value that ends the transaction body. If out
    // is still ok after a failure, the transaction itself failed and the connection's last error
    // is used.
    const auto failed = [&](const SalesResult& r) {
        out = r;
        return false;
    };
    const auto run = [&](const QString& sql) {
        if (c->exec(sql) >= 0) return true;
        return failed({false, c->lastError()});
    };
    const bool done = c->inTransaction([&] {
        // The old issue goes back before the new one is taken, so the balance test does not count
        // it against itself. With 100 pieces received and 100 issued, 40 of them by this entry, a
        // change to 30 is tested against 40 rather than 0.
        if (t.takesPieces && !t.addMode && isReceivedLine(t.storedLine)) {
            const SalesResult back = adjustIssuedPieces(t.receivedLines, t.storedLine, t.storedPcs, -1);
            if (!back.ok) return failed(back);
        }
        if (t.takesPieces && isReceivedLine(t.line)) {
            IssueFits fits;
            // Without balanceTest, fits stays empty and no balance condition is handed over.
            if (t.balanceTest) fits = [&t](const Decimal& pcs, const Decimal& pcsr) { return t.pcs <= pcs - pcsr; };
            const SalesResult take = adjustIssuedPieces(t.receivedLines, t.line, t.pcs, +1, fits, L1(kDespatchOverIssue));
            if (!take.ok) return failed(take);
        }
        if (!t.headerTable.isEmpty()) {
            if (!run(L1("UPDATE %1 SET id_mas2 = %2 WHERE uid = %3").arg(t.headerTable, idText(t.party2), idText(t.uid)))) return false;
            // No row touched is read as the voucher being gone, and the counts moved above must
            // not stand without it.
            if (c->affectedRows() < 1) return failed({false, L1("The voucher was removed by another desktop")});
        }
        // Without lots, or without the two piece tables, the save is complete here and the steps
        // above are kept.
        if (!t.lots || t.pieceTable.isEmpty() || t.receivedPieces.isEmpty()) return true;

        // The received lines first, in one order: the recount below rewrites every piece row of
        // a line, so desktops issuing different pieces of one line queue here instead of each
        // holding its own pieces and waiting for the other's.
        QStringList lines;
        for (qint64 line : {t.line, t.storedLine})
            if (isReceivedLine(line) && !lines.contains(idText(line))) lines << idText(line);
        // The rows themselves are not needed, hence the empty visitor; the read is there for its
        // locks.
        if (!lines.isEmpty() &&
            c->forEachRow(L1("SELECT euid FROM %1 WHERE euid IN (%2) ORDER BY euid FOR UPDATE").arg(t.receivedLines, lines.join(u',')),
                          [](const RawRow&) {})
                < 0)
            return failed({false, c->lastError()});
        // The received pieces stay locked to the end of the save: another desktop issuing them
        // waits, then sees these rows.
        PieceRowsWrite w;
        w.table = t.pieceTable;
        w.uid = t.uid;
        w.euid = t.euid;
        w.book = t.book;
        w.marka = t.marka;
        w.product = t.product;
        w.party2 = t.party2;
        w.pieces = t.pieces;
        w.storedRows = t.storedRows;
        QString why;
        if (!storedPieceRowsHeld(c, w, &why)) return failed({false, why});
        QStringList faults;
        if (!pieceFaults(c, t.receivedPieces, t.pieces, true, &faults, &why)) return failed({false, why});
        // Over-issue carries its own refusal kind, which sets it apart from the database errors
        // around it.
        if (!faults.isEmpty()) return failed({false, faults.join(u'\n'), IssueRefusal::OverIssue});
        if (!writePieceRows(c, w, &why)) return failed({false, why});
        // Both lines need a recount when the entry moved from one received line to another. If the
        // line is unchanged it is listed once, and a new entry has no old line to recount.
        QVector<qint64> recount;
        if (isReceivedLine(t.line)) recount << t.line;
        if (!t.addMode && isReceivedLine(t.storedLine) && t.storedLine != t.line) recount << t.storedLine;
        for (qint64 line : recount)
            if (!UpdLotStkEuid(line)) return failed({false, c->lastError()});
        return true;
    });
    if (done) return {};
    if (out.ok) out = {false, c->lastError()};
    createlog(L1("Despatch pieces: ") + out.error);
    return out;
}

bool storedPieceRowsHeld(Connection* c, const PieceRowsWrite& w, QString* error)
{
    // The line's own piece rows, locked, must be the ones loaded: rows another desktop added or
    // removed meanwhile would be saved over.
    QSet<qint64> stored;
    if (c->forEachRow(L1("SELECT eruid FROM %1 WHERE euid = %2 FOR UPDATE").arg(w.table, idText(w.euid)),
                      [&](const RawRow& r) { stored.insert(r.integer(0)); })
        < 0) {
        *error = c->lastError();
        return false;
    }
    // Compared as sets, so the order of the ids does not matter. A line with no rows loaded and
    // none on the server passes.
    if (stored != QSet<qint64>(w.storedRows.cbegin(), w.storedRows.cend())) {
        *error = L1(kPiecesChanged);
        return false;
    }
    return true;
}

// Sorts the rows into inserts, updates and deletes before anything is sent. The caller should have
// locked and compared the stored rows with storedPieceRowsHeld first; the affected-row tests here
// still stop the write when a row is not touched.
bool writePieceRows(Connection* c, const PieceRowsWrite& w, QString* error)
{
    const auto run = [&](const QString& sql) {
        if (c->exec(sql) >= 0) return true;
        *error = c->lastError();
        return false;
    };
    QSet<qint64> kept;
    QStringList writes, rowWrites;   // inserts; updates and deletes that must each touch their row
    for (const IssuedPiece& p : w.pieces) {
        // A row without meter counts no pieces.
        const Decimal pcs = p.meter.isZero() ? Decimal() : p.pcs;
        if (p.eruid <= 0) {
            // A new row needs both pieces and meter to be stored; with either at zero it is passed
            // over.
            if (pcs.isZero() || p.meter.isZero()) continue;
            writes << L1("INSERT INTO %1 (uid, euid, id_mmarka, id_mprd, id_mascr, id_mbook, lotno, pcs, meter, pcsno, tpcount, mtrwt, "
                        "uid_rptuid, eruid_rec) VALUES (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15)")
                          .arg(w.table, idText(w.uid), idText(w.euid), idText(w.marka), idText(w.product), idText(w.party2),
                               idText(w.book), sqlq(p.lotno.trimmed()),
                               w.wholeOnInsert ? tin(pcs) : pcs.rounded(2).toString(2), p.meter.rounded(2).toString(2),
                               tin(p.pcsno), tin(p.tpcount), p.mtrwt.rounded(2).toString(2), idText(p.rptuid), idText(p.eruidRec));
            continue;
        }
        // Marked as kept even when it is deleted just below. Otherwise its id would also land in
        // gone, where the second delete would find no row and the count test would fail the save.
        kept.insert(p.eruid);
        // pcs is already zero when the meter is, so a saved row is deleted as soon as its meter is
        // zero. A saved row with meter but no pieces is updated instead.
        if (pcs.isZero() && p.meter.isZero()) {
            rowWrites << L1("DELETE FROM %1 WHERE eruid = %2 AND euid = %3").arg(w.table, idText(p.eruid), idText(w.euid));
            continue;
        }
        rowWrites << L1("UPDATE %1 SET pcs = %2, meter = %3, tpcount = %4, mtrwt = %5, uid_rptuid = %6, eruid_rec = %7, pcsno = %8 "
                        "WHERE eruid = %9 AND euid = %10")
                         .arg(w.table, pcs.rounded(2).toString(2), p.meter.rounded(w.meterDecimals).toString(w.meterDecimals), tin(p.tpcount),
                              p.mtrwt.rounded(2).toString(2), idText(p.rptuid), idText(p.eruidRec), tin(p.pcsno), idText(p.eruid),
                              idText(w.euid));
    }
    QStringList gone;
    // Stored rows that are no longer in the list at all, as when the user removed them.
    for (qint64 e : w.storedRows)
        if (!kept.contains(e)) gone << idText(e);
    // Sent one at a time because affectedRows is tested after each statement; the inserts need no
    // such test and go out joined.
    for (const QString& sql : rowWrites) {
        if (!run(sql)) return false;
        if (c->affectedRows() < 1) {
            *error = L1(kPiecesChanged);
            return false;
        }
    }
    if (!writes.isEmpty() && !run(writes.join(L1("; ")))) return false;
    if (!gone.isEmpty()) {
        if (!run(L1("DELETE FROM %1 WHERE euid = %2 AND eruid IN (%3)").arg(w.table, idText(w.euid), gone.join(u','))))
            return false;
        if (c->affectedRows() != gone.size()) {
            *error = L1(kPiecesChanged);
            return false;
        }
    }
    return true;
}

// Completes a row after one cell was typed. An empty result means accepted; on a message the row
// keeps what was typed and its other cells are untouched, because the new values are built in a
// copy. A cell set to zero clears its dependent cells and is accepted without looking at the
// piece.
QString issueCell(IssueCell cell, IssuedPiece& row, const ReceivedPiece* piece, bool storedLine)
{
    static const QString notFound = L1("Pcs no is not found in stock");
    // The row's own saved issue is already inside pcsr and meterr, so it is added back: a piece of
    // 10 with 10 issued, 4 of them by this row, offers 4.
    const bool own = storedLine && piece && row.oldEruid == piece->eruid && row.oldEruid > 0;
    const Decimal availPcs = piece ? piece->pcs - piece->pcsr + (own ? row.oldPcs : Decimal()) : Decimal();
    const Decimal availMtr = piece ? piece->meter - piece->meterr + (own ? row.oldMeter : Decimal()) : Decimal();
    IssuedPiece out = row;
    switch (cell) {
    case IssueCell::PieceNo:
        if (row.pcsno.isZero()) {
            row.pcs = row.meter = Decimal();
            return {};
        }
        if (!piece || availPcs <= Decimal()) return notFound;
        out.pcs = availPcs;
        out.meter = availMtr;
        break;
    case IssueCell::Pieces:
        if (row.pcs.isZero()) {
            row.meter = Decimal();
            return {};
        }
        if (!piece) return notFound;
        if (row.pcs > availPcs) return L1("No Stock in Pcs no ");
        // The meter follows the share of pieces: 3 out of a piece entry of 4 with 100 meters gives
        // 75.00. An entry of one piece or less takes the available meter whole, which also keeps a
        // zero count out of the division.
        out.meter = piece->pcs > Decimal(1) ? (piece->meter / piece->pcs * row.pcs).rounded(2) : availMtr;
        break;
    case IssueCell::Meter:
        if (row.meter.isZero()) {
            row.pcs = Decimal();
            return {};
        }
        if (!piece) return notFound;
        if (row.pcs > availPcs) return L1("No Stock in Pcs no ");
        if (row.meter > availMtr) return L1("Meter Stock is not available in Pcs no, balance is") + availMtr.rounded(2).toString(2);
        break;
    }
    // piece is not null here, since each case that reaches this point has returned early without
    // one.
    out.eruidRec = piece->eruid;
    row = out;
    return {};
}

PieceTotals keptPieces(const QVector<IssuedPiece>& rows)
{
    PieceTotals t;
    for (const IssuedPiece& p : rows) {
        // Leaves out what writePieceRows would not store: rows without meter, and new rows without
        // pieces. A saved row with meter but no pieces still adds its meter, so the totals agree
        // with the saved rows.
        if (p.meter.isZero() || (p.eruid <= 0 && p.pcs.isZero())) continue;
        t.pcs += p.pcs;
        t.meter += p.meter;
    }
    return t;
}
