#pragma once
// The interest of the memo line screens (a 365-day year at the line's rate, beside the 360-day
// interest by computer of memo.h), the bill look-ups that fill a line, and the party's credit
// days and rate kept in its account master.
#include "decimal.h"

#include <QDate>
#include <QString>
#include <array>

class Connection;

// ---- Interest of a line ----------------------------------------------------------------------
struct MemoPart {
    Decimal amount;
    QDate date;             // null when blank
};

// A combined line: one bill with up to three part receipts.
struct CombinedLine {
    Decimal bill, tax, discPct, rate, discInAc;
    int crdays = 0;
    QDate billDate;
    std::array<MemoPart, 3> parts;
};
struct CombinedFigures {
    Decimal taxable, maxDisc;               // A = bill - tax, M = A x P / 100 to the rupee
    std::array<int, 3> lateDays{};          // receipt date - due date; 0 for a part without date
    std::array<int, 3> days{};              // receipt date - bill date ("Day.")
    std::array<Decimal, 3> partInterest;    // each to the rupee
    Decimal interest, shortAmt, finalAmt;
};
// The remainder (taxable less the parts) goes to the last part with an amount for the interest
// only; a part without a date carries no interest.
CombinedFigures combinedInterest(const CombinedLine& l);

// A bill line: interest from the due date to the memo date (at least 0) on taxable - M.
struct BillLineFigures {
    Decimal maxDisc;
    int days = 0;
    Decimal interest;                       // not rounded
};
BillLineFigures billLineInterest(const Decimal& bill, const Decimal& tax, const Decimal& discPct, const Decimal& rate,
                                 const QDate& billDate, int crdays, const QDate& memoDate);

// A receipt line: interest from the receipt date to the memo date (at least 0).
struct ReceiptLineFigures {
    int days = 0;
    Decimal interest;                       // not rounded
};
ReceiptLineFigures receiptLineInterest(const Decimal& received, const Decimal& rate, const QDate& receivedOn, const QDate& memoDate);

// The maximum discount amount on a taxable amount, to the rupee.
Decimal memoMaxDisc(const Decimal& taxable, const Decimal& discPct);

// ---- Look-ups ---------------------------------------------------------------------------------
struct MemoBillLookup {
    bool ok = false;                        // false: a read failed (`error`)
    QString error;
    bool billFound = false;
    QDate billDate;
    Decimal netamt, lstamt;
    int credits = 0;                        // credit rows of the bill in the outstanding
    std::array<MemoPart, 3> parts;          // parts[k] meaningful when credits > k
    Decimal disc, intr;
    int crday = 0;
    Decimal intrate;
};
// The combined screen's look-up: the party's first sales bill of the trimmed number dated in
// [from, to], and the bill's credits of the outstanding rows (by date): parts 1 and 2, the sum
// of the rest with the third's date as part 3.
MemoBillLookup lookupCombinedBill(Connection* c, qint64 party, const QString& bn, const QDate& from, const QDate& to);
// The bill line's look-up: the party's sales bill of that number and date; no outstanding rows.
MemoBillLookup lookupMemoBill(Connection* c, qint64 party, const QString& bn, const QDate& date);

// The party's interest rate in its account master (0 when none).
Decimal partyInterestRate(Connection* c, qint64 party);
// Writes the party's credit days or interest rate; false with `why` when refused.
bool setPartyCreditDays(Connection* c, qint64 party, int days, QString* why);
bool setPartyInterestRate(Connection* c, qint64 party, const Decimal& rate, QString* why);
