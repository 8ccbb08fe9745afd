#pragma once
// The meter-report adjustment of a job-work invoice: the figures worked out from the ticked
// invoices and grey reports (allowed shortage, meters short, the amount of the shortage credit
// note and its round-off), and the proposal of the credit note's number.
#include "decimal.h"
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

} // namespace mtradjust
