#pragma once
// TDS on a saved purchase bill: decides whether the supplier is liable, works out the TDS and
// cesses (see tdscalc.h), lets the user confirm them in the popup, records the deduction of the
// bill in ttdsl and the header's tdstot, recalculates (oldchk) or withdraws (olddel) the free
// deductions of the supplier's earlier bills of the period, and posts the bill again.
// Everything is worked out with reads only; the popup is shown with no transaction open; then
// all the writes and postings go in one transaction (a savepoint inside a caller's), so a
// refused statement leaves the bills, their deductions and their ledger rows as they were.
#include <QString>
#include <functional>

// The local table the popup shows and edits in place: nm1 (rate's caption), vl1 (rate),
// nm2 (amount's caption), vl2 (amount).
inline const QString kTdsDisp = QStringLiteral("tmpDisp");
class ResultSet;
// Makes kTdsDisp afresh, empty.
ResultSet* makeTdsDisp();

// The popup over kTdsDisp; the screens register it at start-up. Without one the figures are
// taken as worked out.
using TdsConfirm = std::function<void()>;
void setTdsConfirm(TdsConfirm confirm);

// The bill `uid` of header table `invflh` (tpurh, tprjh or toprh). Nothing happens with
// TDSENABLE off; a bill dated from 1 April 2018 is handed to tdspurnew. False after a failure,
// which has been shown.
bool tdspur(qint64 uid, const QString& invflh);
// The calculation of bills from 1 April 2018: tdspur's rules, and with TDSCALCEDIT the popup
// lists the base first ("Bill Amount") so that editing it works the amounts again.
bool tdspurnew(qint64 uid, const QString& invflh);

// The deduction row of a bill, for the guards of the voucher lists.
enum class TtdslState { None, Deducted, InChallan, Unknown };
TtdslState ttdslState(qint64 uid, qint64 book);
inline const QString kTdsDeductedText = QStringLiteral("TDS Deducted, Edit or entry may affect tds data");
inline const QString kTdsChallanText = QStringLiteral("TDS Challan Generated, Please Check");
