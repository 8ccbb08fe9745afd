#pragma once
// The meter-report adjustment of a job-work invoice: the figures worked out from the ticked
// invoices and grey reports (allowed shortage, meters short, the amount of the shortage credit
// note and its round-off), and the proposal of the credit note's number.
#include "decimal.h"
#include <QDate>
#include <QList>
#include <QString>

namespace mtradjust {

// One row of the "Invoices" or "Reports" list.
struct Row {
    bool ticked = false;
    Decimal pcs, meter;
    Decimal rate;   // a report's net rate
};

struct Inputs {
    QList<Row> invoices, reports;   // in their lists' order
    Decimal shortagePercent, rate;
    bool manual = false;            // "Calculate From Manual Meter"
    Decimal manualMeter;
    // The deciding product (the invoice's first by name) is a saree quality or priced per meter:
    // then no piece difference.
    bool noPieceDifference = false;
};

struct Figures {
    Decimal pcsI, pcsR, diffPcs;
    Decimal meterI, meterR;
    Decimal shortage;       // allowed shortage in meters
    Decimal diffMeter;      // report meters less the allowed shortage
    Decimal netMeter;       // "Net Meter Short"
    Decimal charged;        // the meters charged
    Decimal rate;           // the rate used (the first listed report's when 0)
    Decimal amount;         // rounded to 2 decimals
    Decimal roundOff, net;  // of the credit note
    Decimal totalThan, avgRate;   // the ticked reports', information only
    bool notePositive() const { return amount > Decimal(); }
};

Figures compute(const Inputs& in);

// The number proposed for the credit note. `highest`: the highest number among the notes of the
// book, branch and year (0 without notes). `linkedNote`: the link row names a created note;
// `kept`: the number the link row keeps (0 none); `keptTaken`: a note of the book, branch and year
// has that number.
int proposeNumber(int highest, bool linkedNote, int kept, bool keptTaken);

// The highest note number of the credit-note book in the branch and the dates of the year (0
// without notes), and whether `number` is held by one of them.
int highestNote(qint64 book, qint64 branch, const QDate& from, const QDate& to);
bool noteNumberTaken(qint64 book, qint64 branch, const QDate& from, const QDate& to, int number, qint64 except = 0);

// What a save stores: the ticks, the figures and the credit note's number and date, with what
// the note takes from the adjusting invoice's first line.
struct SaveInput {
    qint64 invoice = 0;                 // the adjusting invoice (tslsh.uid)
    QList<qint64> invoices, reports;    // ticked
    Figures f;
    Decimal shortagePercent;
    qint64 book = 0;                    // the credit-note book
    qint64 branch = 0;
    QDate yearFrom, yearTo;
    int number = 0;
    QDate date;
    QString billNo;                     // the adjusting invoice's bill number
    qint64 party = 0, agent = 0, product = 0, category = 0;
    qint64 returnAccount = 0;           // the category's id_masr
};
struct SaveResult {
    bool ok = false;
    bool zeroNumber = false;            // "Credit Note NO. Is Zero": the focus goes to "Rate"
    qint64 note = 0;                    // the credit note made, 0 none
};
// Steps in one transaction: the old marks and link row cleared, the old note deleted with its
// ledger and bill-wise rows, the link row, the marks (only on free rows; every tick must take),
// the note and its posting (a savepoint of the same transaction). A failed step shows its message
// and "Error occured during save ", and nothing of the save is left.
SaveResult save(const SaveInput& in);

} // namespace mtradjust
