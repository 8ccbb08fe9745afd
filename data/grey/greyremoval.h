#pragma once
// The removal of a grey or job-work voucher, one row of effects a subtype: what goes back to
// the documents it drew on (a process bill's challans un-billed, a despatch's pieces given back
// to its received lines), which tables of its family go, whether its postings go, and the lot
// recount of the received lines afterwards. All of it runs in one transaction on the company
// connection (a savepoint when the caller has one open): a failed step leaves every row as it
// was, the deletion log included.
#include "orderbook.h"

#include <QVector>

struct VoucherFamily;

struct GreyRemovalRow {
    const char* subtypes;   // blank-separated
    int bktype;             // PUR only: the book's kind; 0 any
    bool unbillsChallans;   // tpoph/tpopl billed by this voucher return to pending
    bool givesPieces;       // lines taken from received lines give their pieces back
    bool summary;           // the tax summary of the family goes
    bool pieceRows;         // with COSTANDLOT the piece rows of the family go
    bool postings;          // zlgr, olgr and ttdsl rows of this uid and book go
    bool logged = true;     // the batch goes into the deletion log
};

const QVector<GreyRemovalRow>& greyRemovalRows();
const GreyRemovalRow& greyRemovalRow(const QString& subtype, int bktype);

struct GreyRemoval {
    bool ok = true;
    QString error;
    QString batch;              // the delete batch as sent (and logged)
    QVector<qint64> sources;    // received lines given back to, in line order
};

// `progname` names the deleting operation and its place in the deletion log.
GreyRemoval removeGreyVoucher(const VoucherFamily& family, qint64 uid, qint64 book, const QString& progname);
// The same by an explicit row: a unit despatch by the FIFO method takes only its lines and
// header (fifoDespatchRemoval()).
GreyRemoval removeGreyVoucher(const VoucherFamily& family, qint64 uid, qint64 book, const QString& progname, const GreyRemovalRow& row);
const GreyRemovalRow& fifoDespatchRemoval();
// A unit despatch lot by lot: its lines give their pieces back, its piece rows and postings go
// with it and its received lines are recounted; no tax summary is touched and nothing logged.
const GreyRemovalRow& lotDespatchRemoval();

// The one-line form of the removal: the line `euid` of the family's line table gives its pieces
// back as a despatch line, goes with its piece rows (unit challans, and despatches under
// lot-wise working), and the received line's piece rows are recounted; one transaction, as the
// removal's.
GreyRemoval releaseLine(const VoucherFamily& family, qint64 euid);
