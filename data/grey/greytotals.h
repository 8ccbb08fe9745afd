#pragma once
// The bill totals of a grey or job-work voucher: fold and discount from their percentages, the
// net additions spread over the lines with the residue on the last, each line's tax with its
// GST halves, the per-category totals, and the net amount rounded to whole rupees. Pure: the
// caller reads the lines and the footer and writes what comes out. The subtypes fall into
// three groups, and the table below says per subtype what a run reads, writes and posts.
#include "billtotals.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

enum class GreyGroup {
    Bill,       // PUR, PIC, PUC, PCR, PDR: amounts, taxes, summary rows
    Movement,   // PJR, PGD, PGR, PHR, POP, PGU: pieces, amount, transport, identity
    None,       // PSD: nothing
};

// What a run does for one subtype.
struct GreyRule {
    const char* subtypes;
    GreyGroup group;
    bool spread;            // the net additions go into the lines' adl
    bool posted;            // the ledger is written after the run
    bool billFromNet;       // the header's bill amount becomes the net amount
    bool percents;          // the fold and discount percentages are stored
    bool freight;           // the transport page's freight is stored
    // The header columns copied onto every line besides bn, date, id_mbook, id_mas.
    const char* lineCopy;
};
const GreyRule& greyRule(const QString& subtype);

// The typed amounts of the footer's first page.
struct GreyFooter {
    Decimal sst, tplamt, slamt, foldper, foldamt, discper, discount, less;
    Decimal postag, forwd, fret, insu, checking, packing, asso, commiti, addamt;
    Decimal tcsamt;
    Decimal totalLess() const { return sst + tplamt + slamt + foldamt + discount + less; }
    Decimal totalAdd() const { return postag + forwd + fret + insu + checking + packing + asso + commiti + addamt; }
};

// One line as read, and its results.
struct GreyLine {
    qint64 euid = 0;
    Decimal amt, pcs;
    Decimal adl;            // as stored; the spread replaces it
    qint64 idMstcat = 0;
    Decimal lstamt, strate, scstamt, sgstamt, cgstamt, igstamt;
};

struct GreyTotalsInput {
    QString subtype;
    GreyFooter footer;
    Decimal billAmount;
    QDate date;             // the voucher date on the screen
    QDate gstDate;          // GSTDATE; invalid when not set
    bool outOfState = false;
    QList<GreyLine> lines;  // in line-id order
    QList<BillCategory> stc;
};

struct GreyTotals {
    GreyFooter footer;      // with the fold and discount as derived
    QList<GreyLine> lines;
    QList<BillCategory> stc;   // the accumulators filled
    Decimal lineTotal, pcs;
    Decimal netAdditions;
    Decimal tax, surcharge;
    Decimal voucherAmount, roff, netamt;
    Decimal billDiff;       // net amount less the bill amount
};

GreyTotals computeGreyTotals(const GreyTotalsInput& in);

// The purchase bill brought to the GST rules of its date. The totals above already apply them,
// so this changes nothing; it is the one place a purchase's GST step calls.
void greyPurchaseGst(qint64 uid, const QString& header);

// The TDS step of a purchase bill: the TDS engine sets it; until then the step does nothing.
using PurchaseTds = std::function<void(qint64 uid, const QString& header)>;
void setPurchaseTds(PurchaseTds tds);
void runPurchaseTds(qint64 uid, const QString& header);
