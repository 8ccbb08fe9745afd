#pragma once
// The bill of a yarn-agency voucher: each line taxed at the header's category, the totals, the
// per-category accumulation and the net rounded to the rupee. Pure: the caller reads the lines
// and the categories and writes the result.
#include "billtotals.h"
#include "decimal.h"

#include <QList>

// One line as read, and its tax as worked out.
struct AgencyLine {
    qint64 euid = 0;
    Decimal pcs, meter, gamt, othadd, amt, adl;
    // Results: every line takes the header's category.
    Decimal lstamt, strate, scstamt;
    qint64 idMstcat = 0;
};

struct AgencyBill {
    Decimal rate;               // the header category's rate
    Decimal pcs, meter;
    Decimal addamt;             // "Other Add": the lines' other additions
    Decimal goods;              // the lines' amounts
    Decimal tax;                // the lines' taxes
    Decimal netBeforeRound, roamt, netamt;
    int nobales = 1;
};

// The rate of a category: strate, else cst, for a type beginning with "T"; 0 for any other
// type and for no category.
Decimal agencyRate(const BillCategory* c);

// Works out `lines` (in the order read) under the header's category `category`; the
// accumulators of `stc` are zeroed first and hold the per-category totals afterwards.
AgencyBill computeAgencyBill(QList<AgencyLine>& lines, qint64 category, QList<BillCategory>& stc, const Decimal& otherLess);

// The bill of lines that keep their stored tax and category (an invoice read from a principal's
// sales register): the additions are the caller's, the rest as computeAgencyBill.
AgencyBill computeStoredAgencyBill(const QList<AgencyLine>& lines, QList<BillCategory>& stc, const Decimal& additions,
                                   const Decimal& otherLess);
