#pragma once
// The back-dated allowances of a cash or bank voucher sent to the older accounting
// installation instead of a journal of this database (BRELIKEXP with OLDDPATH): a journal
// appended to its journal file (mjl.dbf) and ledger file (mlgr.dbf), the discount marked on its
// sales bills (msls.dbf), and the party's opening bills and opening here lowered by the same
// allowances. It runs inside the voucher's save: the files are copied aside and locked while
// written, and put back when the save fails afterwards, so they never keep rows of a voucher
// that was not saved. A voucher whose rows the journal file already holds is not exported again.
#include "cashvoucher.h"
#include <QString>
#include <functional>

inline const QString kAlreadyExported = QStringLiteral("Already Exported");

// Exports the allowances of the back-dated rows `backRows` (the olgr layout, their posting date
// in `date`) of the voucher `uid`. False stops the save (the message shown; the files as before).
bool exportBackDatedAllowances(const QString& backRows, const CashBook& book, const CashVoucher& v, qint64 uid);
// The end of the save that exported: the copies dropped (saved) or put back.
void finishAllowanceExport(bool saved);
// Where the progress texts go (the entry's information line); none by default.
void setAllowanceExportProgress(std::function<void(const QString&)> show);
