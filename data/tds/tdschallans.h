#pragma once
// Saving and removing TDS challans (tdsh with its lines tdsl) with the deductions their lines
// hold (see tdsclaim.h). Every step is one transaction (a savepoint inside a caller's); a
// refusal is shown (the server's text, or the message of the rule) and leaves the challan, its
// lines and the deductions' marks as they were.
#include "decimal.h"
#include <QString>
#include <QVector>

inline const QString kTdsBlankDateText = QStringLiteral("Blank date not allowed");

struct TdsChallanHeader {
    qint64 uid = 0;         // 0: a new challan, given its uid and serial by the first save
    qint64 slno = 0;
    QString date, challanno, chdate, chqno, chqdt, bsrcode, chbank, branch;   // dates year-month-day
};

struct TdsChallanLine {
    qint64 euid = 0;        // 0: a new line
    qint64 uid = 0;         // the challan
    qint64 party = 0;
    Decimal cramt, tdsrate, tdsamt, surcharge, cess, interest, penalty, other;
    QString crdate, remark;
    bool contra = false;
    qint64 contraAccount = 0;
    QString conrem;
    Decimal total() const { return tdsamt + surcharge + cess + penalty + other + interest; }
};

// Saves the header; a new challan takes the next serial inside the insert's transaction. A saved
// challan's header fields are copied to its lines.
bool saveTdsChallanHeader(TdsChallanHeader& h);
// Writes the challan's date, challan number and date, cheque number, BSR code and bank into
// each of its lines.
bool copyTdsHeaderToLines(qint64 uid);
// Saves the line with the bills `ticked` held by it; the bills it held that are not ticked are
// freed. A bill held by another line refuses the save.
bool saveTdsChallanLine(TdsChallanLine& l, const QVector<qint64>& ticked);
// Deletes a line and frees its bills.
bool deleteTdsChallanLine(qint64 euid);
// Deletes the challan: its lines, its header, the bills' marks and the ledger and bill-wise rows
// of the "TDS" book.
bool deleteTdsChallan(qint64 uid);
// Leaving the entry: a challan without lines goes (header and ledger rows), one with lines is
// posted again.
bool leaveTdsChallan(qint64 uid);
