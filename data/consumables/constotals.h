#pragma once
// The totals of a consumables or godown voucher: the bill's additions less deductions before
// tax spread over the lines (the residue on the last), each line's GST (or VAT/CST before the
// GST date), the per-category totals, the invoice amount by subtype, the round-off and the
// entry tax. Pure: the caller reads the lines and the footer and writes what comes out.
// Challans (PIC) keep their lines' shares and store central tax as the rest of the tax; the
// other subtypes halve the tax into two equal rounded halves.
#include "billtotals.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

struct ConsFooter {
    Decimal addtx, lesstx, discper, addamt, less, tcsamt;
};

// The entry-tax boxes; `rate` is the chosen master's.
struct ConsEntryTax {
    bool on = false;
    Decimal rate, charge1, charge2;
    bool roundOff = false;     // ETAXROFF
};

struct ConsLine {
    qint64 euid = 0;
    Decimal amt, adl, strate, cstrate;
    qint64 idMstcat = 0;
    // Results.
    Decimal lstamt, cstamt, scstamt, sgstamt, cgstamt, igstamt;
};

struct ConsTotalsInput {
    QString subtype;            // PUR PIC POR PTR PTI POB OGR SLI
    QDate date;
    QDate gstDate;              // invalid: not set
    bool gstApply = true;       // GSTAPPLY (challans do not ask it)
    bool outOfState = false;
    bool revBook = false;       // a reverse-charge purchase book
    ConsFooter footer;
    Decimal billAmount;
    ConsEntryTax etax;
    QList<ConsLine> lines;      // in line-id order
    QList<BillCategory> stc;    // scst read; the accumulators are zeroed here
};

struct ConsTotals {
    ConsFooter footer;          // lesstx derived from the discount %
    QList<ConsLine> lines;
    QList<BillCategory> stc;
    QMap<qint64, Decimal> surcharge;    // per category id
    Decimal lineTotal;          // L
    Decimal tax, cst, surchargeTotal;   // X, C, S
    Decimal invoice, roff, netamt;
    Decimal billAmount;         // POR: the net
    Decimal billDiff;
    Decimal etRate, etBase, etAmount;
    bool challan = false;
};

ConsTotals computeConsTotals(const ConsTotalsInput& in);

// The subtypes whose run posts (with at least one line).
bool consPosted(const QString& subtype);
