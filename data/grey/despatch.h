#pragma once
// Despatch lines drawn from received grey lines (goods despatches, grey returns, openings issued
// to processors, despatches to units): the pending received lines of a party and product, the
// check of the issued pieces against the received pieces of their meter reports, and what a
// line's save takes from its received line: its pieces on the line's pcsr and, under lot-wise
// working, its piece rows and the received pieces' recounted counters.
#include "decimal.h"
#include "orderbook.h"
#include <QString>
#include <QStringList>
#include <QVector>

class Connection;

// The received line of "none" on a despatch line.
inline constexpr qint64 kNoReceivedLine = 999999999;
inline const char* const kDespatchOverIssue = "Than/Pcs quantity is greater than from selected Available Lot list";
// A line whose stored piece rows another desktop changed since they were loaded.
inline const char* const kPiecesChanged = "The pieces of this line were changed on another desktop";
// A piece typed in a second row of one line's grid.
inline const char* const kPieceInAnotherRow = "This Pcs No is already entered in another row";

struct PendingReceived {
    qint64 party = 0, product = 0, marka = 0;
    qint64 storedLine = kNoReceivedLine;  // the edited line's received line
    Decimal storedPcs;                    // and its pieces as stored
    bool costCentre = false, lots = false;
    // The lot-wise despatch line's list: received lines of any book, outside cost-centre working
    // from `stockStart` (YYYYMMDD, empty: all); pieces and balance as whole numbers in 7.
    bool lotLine = false;
    QString stockStart;
};

// The received lines with pieces due, and the stored one whatever its balance, of the party
// (id_mas2) and product, oldest first: with lots one row per meter report (bale number = the
// report's lot number, rptuid its id), under cost-centre working one row per line of the marka,
// otherwise lines of PUR and PJR books. Columns: no, dt (dd/mm/yy), baleno, lotno, prdname, pcs,
// pcsdue (the balance; under cost-centre working with the stored pieces on the stored line),
// markaname, tik, amt, pcsr, euid, uid, id_mprd, id_mas, rptuid.
QString pendingReceivedSql(const PendingReceived& q);
// Runs it into `cursor`: 1, or negative with `statement` holding the refused text.
int loadPendingReceived(const QString& cursor, const PendingReceived& q, QString* statement);

// One issued piece of a despatch line (a row of the piece scratch set).
struct IssuedPiece {
    qint64 eruid = -99;     // the stored row; below 0 new
    qint64 oldEruid = 0;    // a stored row: the received piece it issued
    Decimal oldPcs;         // and its pieces then
    Decimal oldMeter;       // and its meter then
    qint64 rptuid = 0, eruidRec = 0;
    Decimal pcsno, pcs, meter, tpcount, mtrwt;
    QString lotno;
    bool blank() const { return pcs.isZero() && meter.isZero(); }
};

// A piece of a meter report as the checks key it: rows of one key are one piece.
QString lotPieceKey(qint64 report, const Decimal& pcsno);
// The row of `rows` other than `except` (0-based) that holds the piece of `row`, or -1.
int pieceInAnotherRow(const QVector<IssuedPiece>& rows, const IssuedPiece& row, int except);

// The faults of the rows with pieces or meter against the received pieces (`receivedPieces`,
// by meter report and piece number): a missing piece, or one whose balance (plus the rows' own
// earlier issue of it) is 0 or below the pieces of its rows so far (rows of one piece add up),
// one line each. `lock` reads the pieces
// FOR UPDATE (inside a save). False when the read failed (`error`).
bool pieceFaults(Connection* c, const QString& receivedPieces, const QVector<IssuedPiece>& rows, bool lock, QStringList* faults,
                 QString* error);

struct DespatchTake {
    QString receivedLines = QStringLiteral("tpurl");
    QString receivedPieces;         // tpurll with lot-wise working, else empty
    QString pieceTable;             // the line's piece rows (tgdill, tgdrll)
    QString headerTable;            // gets id_mas2
    qint64 uid = 0, euid = 0, book = 0;
    bool addMode = true;
    bool takesPieces = true;        // POP takes none
    bool balanceTest = true;        // the chosen line's balance must hold the pieces
    qint64 line = kNoReceivedLine;  // the chosen received line
    qint64 storedLine = kNoReceivedLine;
    Decimal pcs, storedPcs;
    qint64 party2 = 0, marka = 0, product = 0;
    bool lots = false;
    QVector<IssuedPiece> pieces;    // the scratch rows
    QVector<qint64> storedRows;     // eruids of the line's stored piece rows when loaded
};

// A line's piece rows as a save writes them: a new row with pieces and meter is inserted, a
// stored row left blank deleted, any other stored row updated, and the stored rows no longer in
// `pieces` deleted; each update and delete must touch its row (else kPiecesChanged).
struct PieceRowsWrite {
    QString table;
    qint64 uid = 0, euid = 0, book = 0, marka = 0, product = 0;
    qint64 party2 = 0;              // id_mascr
    bool wholeOnInsert = false;     // a new row's pieces as a whole number
    int meterDecimals = 2;          // of an updated row's meter
    QVector<IssuedPiece> pieces;
    QVector<qint64> storedRows;     // eruids of the line's stored rows when loaded
};
// The line's stored rows, locked, are still `storedRows` (else kPiecesChanged in `error`).
bool storedPieceRowsHeld(Connection* c, const PieceRowsWrite& w, QString* error);
// Inside the caller's transaction; false with the server's words (or kPiecesChanged).
bool writePieceRows(Connection* c, const PieceRowsWrite& w, QString* error);

// Inside the caller's transaction (as a savepoint of it, or one of its own): the stored line's
// pieces given back, the chosen line's taken under its lock and balance (OverIssue with the
// message above), the header's id_mas2, then with lots the received pieces locked and checked
// again (OverIssue with their fault lines), the piece rows written and the counters recounted
// for the chosen and the stored received line.
SalesResult takeDespatchPieces(const DespatchTake& t);

// A received piece as the lot issue grid tests a cell against it.
struct ReceivedPiece {
    qint64 eruid = 0;
    Decimal pcs, meter, pcsr, meterr;
};
enum class IssueCell { PieceNo, Pieces, Meter };
// The grid's rule for an edited cell of `row` (piece number, pieces or meter as typed): the
// row's pieces, meter and received piece worked out, or the refusal's text (the row as it was).
// `piece` is the received piece of the row's report and piece number (null: none); `storedLine`
// counts the row's own earlier issue of that piece as available.
QString issueCell(IssueCell cell, IssuedPiece& row, const ReceivedPiece* piece, bool storedLine);
// The meter a line keeps of its piece rows: rows with meter that the save stores (a new row
// needs pieces too); and their pieces.
struct PieceTotals {
    Decimal pcs, meter;
};
PieceTotals keptPieces(const QVector<IssuedPiece>& rows);
