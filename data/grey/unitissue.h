#pragma once
// Pieces of a lot sent on from a process unit by unit challan: every piece goes out with its
// whole balance at the unit on the challan's date (the piece check of the unit lot ledger), no
// more than any later day leaves there, its meters in proportion to its grey piece row; rows of
// one piece share its balance. The cell rule of the unit challan grid, the
// re-check of a line's rows after the grid, and the save's check under the lot's locks with the
// piece rows written.
#include "despatch.h"
#include "stockledger.h"

class Connection;

// Where and when the pieces are counted.
struct UnitIssueWhere {
    qint64 product = 0, marka = 0;
    qint64 party = 0;           // the goods-of party
    qint64 unit = 0;
    QString date;               // YYYYMMDD
    qint64 leaveOutLine = 0;    // the line being saved or edited: its own pieces count as there
};

// A grey piece row (tpurll) of a report and piece number.
struct GreyPiece {
    bool found = false;
    Decimal pcs, meter;
};

// The grid's rule on leaving "Pcs No." or "Pcs" of `row`, given the piece's balance check and its
// grey piece row: the refusal, or empty with the row's pieces at the balance and its meters in
// proportion. A piece number 0 clears the row (nothing is read for it).
QString unitIssueCell(IssuedPiece& row, const LotCheck& balance, const GreyPiece& piece);

// The piece check and the grey piece row of `row`; false when the server refused a read (`error`).
bool readUnitPiece(Connection* c, const UnitIssueWhere& w, const IssuedPiece& row, LotCheck* balance, GreyPiece* piece,
                   QString* error);

// The grid's cell leave on the server: the refusal (or the server's words), or empty.
QString unitIssueLeave(Connection* c, const UnitIssueWhere& w, IssuedPiece& row);

// The re-check of every row with pieces or meters, in order: a line per failing row (each ending
// in a carriage return); the others take their whole balance. False when a read was refused.
bool unitIssueFaults(Connection* c, const UnitIssueWhere& w, QVector<IssuedPiece>& rows, QStringList* faults, QString* error);

inline const char* const kUnitNegativeStock = "Negative stock is not accepted";

struct UnitTake {
    UnitIssueWhere where;
    QString lotno;              // the line's lot text, trimmed
    qint64 report = 0;          // the lot's grey meter report
    PieceRowsWrite rows;        // the line's piece rows (table tpucll)
};
struct UnitTakeResult {
    bool ok = false;
    bool negative = false;      // refused for stock: kUnitNegativeStock
    QString error;
};

// Inside the caller's transaction (a savepoint of it): the lot's report and its grey piece rows
// locked, the line's stored piece rows still those loaded, the lot's balance at the unit holding
// the line's pieces and every piece its own, then the piece rows written. Another desktop sending
// the same lot on waits for this one's commit and then finds the pieces gone.
UnitTakeResult takeUnitPieces(Connection* c, const UnitTake& t);
