#pragma once
// One bill from the ticked pending challans (topenh, SIP) of a party: a sales invoice (SLI) of the
// due-challan screen's book or a proforma challan (SHI) of a proforma book, written by the
// invoice builder in one transaction: under the target book's lock the number is tested again,
// then the header, the challans' lines and line details in the working set's order, the marks
// that bill the challans (each one still pending, or nothing is written), the bill totals by the
// conversion's rules and, for an invoice, its posting.
#include "decimal.h"

#include <QDate>
#include <QString>
#include <functional>

struct Challan2Inv {
    // The working set of pending challans (uid, psno, id_mas, tik '#' ticked), in its order.
    QString workingSet = QStringLiteral("tmpChFll");
    qint64 party = 0;
    QString number;             // the bill number as the screen holds it
    QDate date;
    qint64 book = 0;            // the target book
    QString subtype = QStringLiteral("SLI");    // SLI or SHI
    // The back-date question was asked on the screen and answered Yes.
    bool backDateAccepted = false;
    // The footer.
    Decimal sst, onprcnt, onamt, forAmt, less, tpthan, fret, insu, postag, addamt, amt, lstamt, roamt, netamt;
    // The L.R. details.
    qint64 transport = 0, agent = 0;
    Decimal nobales;
    QString grno;
    QDate grdt;                 // invalid or 01/01/1990: the bill date
    QString remark, remarkb, ordno;
    QDate orddt;
    QString confno;
    QDate confdt;
    QString policyn;
    Decimal weightpcs, tptfret;
    QString station;
    bool isseplr = false, istptcopy = false;
};

struct Challan2InvResult {
    bool ok = false;
    qint64 uid = 0;
    QString number;
    QString error;              // the failure as shown (empty: nothing was ticked)
};

// The ticked challans of the party in `in.workingSet`, in its order.
QVector<qint64> tickedChallans(const QString& workingSet, qint64 party, QStringList* numbers = nullptr);

// Writes the bill; `exeQry` is negative after a failure (shown), as it is when nothing of the
// party is ticked (nothing shown). The failure leaves the server as it was.
Challan2InvResult smChallan2Inv(const Challan2Inv& in, int& exeQry);

// The last bill of `book` in the working year and branch of the target header table (by date,
// then number): its trimmed number and date; false when the book has none.
bool lastBillOf(const QString& headerTable, qint64 book, QString* number, QDate* date);
// The new number sorts after the last one as trimmed text while the date is before its date.
bool backDated(const QString& number, const QDate& date, const QString& lastNumber, const QDate& lastDate);

// The next bill of `book` in the target header table for the working year and branch: its
// highest number read as unsigned plus 1 (1 for the first), the latest bill date (today for
// the first) and the book's item limit.
struct NextBill {
    bool ok = false;
    qint64 number = 1;
    QDate date;
    int itemLimit = 0;
    QString error;
};
NextBill nextBillOf(const QString& headerTable, qint64 book);
