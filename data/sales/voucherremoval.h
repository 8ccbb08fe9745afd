#pragma once
// The removal of a sales voucher with everything it owns, in one transaction on the company
// connection (a savepoint when the caller has one open). First what the voucher took from other
// documents goes back: the challans it billed are released, the pieces its challan lines took
// from order lines and inward job lines are given back, felt finish report lines it billed are
// pending again. Then its lines, line details, header, tax-summary rows, consignor row, colour
// rows, meter-report links, bale-issue rows and the second unit's inward voucher made from a
// job-work challan go, its ledger and bill-wise rows are deleted (each deletion logged), and the
// orders a challan drew on are recounted. A failed step rolls the whole removal back. A grey or
// job-work voucher goes by its row of effects in data/grey/greyremoval.
#include "orderbook.h"

struct VoucherFamily;

// An agency order any of whose pieces an invoice took stays (refusal Issued).
inline const QString kOrderInvoiced = QStringLiteral("Cant Delete, Converted into Challan ");

// `progname` names the program and place in the deletion log (the menu id, a blank, the place).
SalesResult removeVoucher(const VoucherFamily& family, qint64 uid, qint64 book, const QString& progname);
