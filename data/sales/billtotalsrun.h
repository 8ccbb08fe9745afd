#pragma once
// One run of the bill totals on a stored voucher: the lines, the header and the mstcat rows are
// read, the engine works them out, and lines, header, tax-summary rows and (for invoices and
// notes) the ledger are written in one transaction, a savepoint inside a caller's save. A
// refused statement, a failed TCS read or a refused posting rolls the whole run back.
#include "billtotals.h"
#include "voucherfamily.h"

struct BillRun {
    VoucherFamily family;       // subtype, tables and book kind
    qint64 uid = 0;
    // Stored: the sundries are the header's and the recalculation's rules apply; otherwise the
    // entry's footer values in `sundries` and the entry's rules.
    bool stored = true;
    BillSundries sundries;
    bool secondPolicy = false;
    Decimal insuPerBale;
    QString policyn;
};

struct BillRunResult {
    bool ok = false;
    QString error;              // shown with `title`
    QString title;
    BillTotals totals;
};

// Runs and writes the totals of `run.uid`; a failure has been shown.
BillRunResult runBillTotals(const BillRun& run);
