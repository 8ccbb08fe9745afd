#include "unitissue.h"

#include "connection.h"
#include "numbers.h"
#include "sqltext.h"
#include <QHash>

namespace {

QString L1(const char* s) { return QString::fromLatin1(s); }

const QString kNotInStock = QStringLiteral("Pcs no is not found in stock");

LotCheckQuery checkQuery(const UnitIssueWhere& w, const IssuedPiece& row)
{
    LotCheckQuery q;
    q.product = w.product;
    q.marka = w.marka;
    q.party = w.party;
    q.unit = w.unit;
    q.date = w.date;
    q.leaveOutLine = w.leaveOutLine;
    // A back-dated challan may not send a piece that a later one sent on.
    q.throughLater = true;
    // The row's lot number as the text of its whole number.
    q.lotno = tin(Decimal::fromString(row.lotno.trimmed()));
    q.piece = row.pcsno;
    return q;
}

// Meters of `pcs` pieces of the grey piece row; a row without pieces gives none.
Decimal metersOf(const Decimal& pcs, const GreyPiece& piece) { return (pcs * piece.meter / piece.pcs).rounded(2); }

} // namespace

QString unitIssueCell(IssuedPiece& row, const LotCheck& balance, const GreyPiece& piece)
{
    if (row.pcsno.isZero()) {
        row.pcs = row.meter = Decimal();
        return {};
    }
    if (balance.reason != kLotCheckOk) return balance.reason;
    if (row.pcs > balance.pieces) return kNotInStock;
    // A grey piece row of no pieces has no meters to share out.
    if (!piece.found || !piece.pcs.isPositive()) return kNotInStock;
    row.pcs = balance.pieces;
    row.meter = metersOf(balance.pieces, piece);
    return {};
}

bool readUnitPiece(Connection* c, const UnitIssueWhere& w, const IssuedPiece& row, LotCheck* balance, GreyPiece* piece,
                   QString* error)
{
    *balance = stk_cost_unitlgr_lot_pcs_chk(c, checkQuery(w, row));
    if (!balance->ok) {
        *error = balance->reason;
        return false;
    }
    *piece = {};
    const QString sql = L1("SELECT pcs, meter FROM tpurll WHERE uid_rptuid = %1 AND pcsno = %2 ORDER BY eruid LIMIT 1")
                            .arg(idText(row.rptuid), tin(row.pcsno));
    if (c->forEachRow(sql, [&](const RawRow& r) { *piece = {true, r.decimal(0), r.decimal(1)}; }) < 0) {
        *error = c->lastError();
        return false;
    }
    return true;
}

QString unitIssueLeave(Connection* c, const UnitIssueWhere& w, IssuedPiece& row)
{
    if (row.pcsno.isZero()) return unitIssueCell(row, {}, {});
    LotCheck balance;
    GreyPiece piece;
    QString error;
    if (!readUnitPiece(c, w, row, &balance, &piece, &error)) return error;
    return unitIssueCell(row, balance, piece);
}

bool unitIssueFaults(Connection* c, const UnitIssueWhere& w, QVector<IssuedPiece>& rows, QStringList* faults, QString* error)
{
    faults->clear();
    // Rows of one piece share its balance: a second row finds what the first one took gone.
    QHash<QString, Decimal> taken;
    for (IssuedPiece& row : rows) {
        if (row.blank()) continue;
        LotCheck balance;
        GreyPiece piece;
        if (!readUnitPiece(c, w, row, &balance, &piece, error)) return false;
        const QString no = tin(row.pcsno);
        if (balance.reason != kLotCheckOk) {
            *faults << L1(" Pcs No ") + no + u' ' + balance.reason + u'\r';
            continue;
        }
        Decimal& before = taken[lotPieceKey(row.rptuid, row.pcsno)];
        const Decimal left = balance.pieces - before;
        if (!left.isPositive() || row.pcs > left || !piece.found || !piece.pcs.isPositive()) {
            *faults << L1(" Pcs No ") + no + L1(" not found in stock ") + u'\r';
            continue;
        }
        row.pcs = left;
        row.meter = metersOf(left, piece);
        before += left;
    }
    return true;
}

UnitTakeResult takeUnitPieces(Connection* c, const UnitTake& t)
{
    UnitTakeResult out;
    if (!c) {
        out.error = L1("Unit challan pieces: no company connection");
        return out;
    }
    const auto failed = [&](const QString& why, bool negative = false) {
        out.error = why;
        out.negative = negative;
        return false;
    };
    const bool done = c->inTransaction([&] {
        // The lot's report and its pieces are locked first, so two desktops sending the lot on
        // take their turns; the checks below then read what the other one committed.
        bool reportFound = false;
        if (c->forEachRow(L1("SELECT uid FROM tjgrpt WHERE uid = %1 FOR UPDATE").arg(idText(t.report)),
                          [&](const RawRow&) { reportFound = true; })
            < 0)
            return failed(c->lastError());
        if (!reportFound) return failed(kLotNotFound);
        if (c->forEachRow(L1("SELECT eruid FROM tpurll WHERE uid_rptuid = %1 ORDER BY eruid FOR UPDATE").arg(idText(t.report)),
                          [](const RawRow&) {})
            < 0)
            return failed(c->lastError());
        QString why;
        if (!storedPieceRowsHeld(c, t.rows, &why)) return failed(why);

        Decimal pcs;
        for (const IssuedPiece& p : t.rows.pieces)
            if (!p.meter.isZero()) pcs += p.pcs;
        LotCheckQuery lot;
        lot.product = t.where.product;
        lot.marka = t.where.marka;
        lot.party = t.where.party;
        lot.unit = t.where.unit;
        lot.date = t.where.date;
        lot.lotno = t.lotno;
        lot.leaveOutLine = t.where.leaveOutLine;
        // Neither on the challan's date nor on any later day may the lot or a piece go short.
        lot.throughLater = true;
        const LotCheck held = stk_cost_unitlgr_lot_chk(c, lot);
        if (!held.ok) return failed(held.reason);
        if (held.reason != kLotCheckOk || pcs > held.pieces) return failed(L1(kUnitNegativeStock), true);
        QHash<QString, Decimal> wanted;   // the rows of one piece added up
        for (const IssuedPiece& p : t.rows.pieces) {
            if (p.blank()) continue;
            LotCheck balance;
            GreyPiece piece;
            if (!readUnitPiece(c, t.where, p, &balance, &piece, &why)) return failed(why);
            const Decimal all = wanted[lotPieceKey(p.rptuid, p.pcsno)] += p.pcs;
            if (balance.reason != kLotCheckOk || all > balance.pieces || !piece.found)
                return failed(L1(kUnitNegativeStock), true);
        }
        if (!writePieceRows(c, t.rows, &why)) return failed(why);
        return true;
    });
    if (done) {
        out = {true, false, {}};
        return out;
    }
    if (out.error.isEmpty()) out.error = c->lastError();
    return out;
}
