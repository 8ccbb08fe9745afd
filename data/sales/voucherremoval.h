#pragma once
// The removal of a sales voucher with everything it owns, in one transaction on the company
// connection: the challans it billed are released, then its lines, line details, tax-summary
// rows, header and colour rows, the second unit's inward voucher made from a job-work challan,
// and its ledger and bill-wise rows are deleted, each deletion of ledger or bill-wise rows
// logged. A failed step rolls the whole removal back.
#include "orderbook.h"

struct VoucherFamily;

// `progname` names the program and place in the deletion log (the menu id, a blank, the place).
SalesResult removeVoucher(const VoucherFamily& family, qint64 uid, qint64 book, const QString& progname);
