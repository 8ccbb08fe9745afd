#pragma once
// The order book as challans see it: the order tables in the database that holds the order
// book, the release of challans from a deleted bill, the pieces that challan lines take from
// their source lines, and the recount of an order from the challans made from it.
//
// Every procedure runs on the company connection inside the caller's transaction when one is
// open (as a savepoint of it), else in one of its own, and reports a failure
// instead of leaving half of its writes behind.
#include "decimal.h"
#include <QString>
#include <QStringList>
#include <functional>

struct VoucherFamily;

// Why a take of pieces from a source line was refused, when it was the line's doing; Issued: a
// removal refused because pieces of the document were taken meanwhile.
enum class IssueRefusal { None, Gone, OverIssue, Issued };

struct SalesResult {
    bool ok = true;
    QString error;
    IssueRefusal refusal = IssueRefusal::None;
    QString statement{};    // a failed change: the statement it was at, when one was prepared
};

// The balance test of a take on the locked source line: its pieces and issued pieces as stored
// now; false refuses the take.
using IssueFits = std::function<bool(const Decimal& pcs, const Decimal& pcsr)>;

// The order-book table `name` as a statement names it: with setting PZRMULTIPLE on, the
// database of ctx().masterdbname, a point and the table; else the table alone. Empty, with a
// message, when that database name is not a plain identifier.
QString orderTable(const QString& name);
// As orderTable, without the message.
QString orderTableQuiet(const QString& name);

// The company databases whose challan lines count for an order: every database of the
// combined-report list with PZRMULTIPLE on, else this company's row of it; this database when
// the list has no such row. Names that are not plain identifiers fail the call.
bool slipDatabases(QStringList* out, QString* error);

// Un-marks the challans billed by voucher `uid` of `family` (SLI, SHI): headers and lines whose
// billing link is this voucher and its subtype; only challan `challan` when it is not 0.
// Nothing to do for a family without challans.
SalesResult releaseBilledChallans(const VoucherFamily& family, qint64 uid, qint64 challan = 0);

// Adds `sign` times the pieces of the lines of challan `challanUid` (table `challanLines`) to
// the issued pieces (pcsr) of the lines they were made from (table `sourceLines`, by euid =
// uid_recuid), with two decimals. Lines of one source line count together. Refused, with
// nothing changed, when a source line the challan's lines name is no longer stored.
SalesResult adjustIssuedPieces(const QString& challanLines, qint64 challanUid, const QString& sourceLines, int sign);
// Adds `sign` times `pieces` to the issued pieces of source line `sourceEuid` of `sourceLines`,
// relative to the stored value (so concurrent issues all count), with two decimals. The line is
// locked first and read as stored (the caller's transaction keeps the lock to its end): refused
// (Gone) when it is no longer stored, and (OverIssue, with `overIssue` as the message) when
// `fits` is given and refuses its stored figures.
SalesResult adjustIssuedPieces(const QString& sourceLines, qint64 sourceEuid, const Decimal& pieces, int sign,
                               const IssueFits& fits = {}, const QString& overIssue = {});

// Recounts trading order `pzrUid` from the slip lines made from its lines when setting
// ORDINBALES is on: per line the pieces, bales dispatched and bales cancelled, and the order's
// bale totals. Nothing with ORDINBALES off.
SalesResult updPzrOrdbales(qint64 pzrUid);

// Brings the dispatched pieces of trading order `pzrUid` up to date from its slip lines when
// setting ORDINBALES is off. Nothing with ORDINBALES on.
SalesResult updPzrOrd(qint64 pzrUid);
