#pragma once
// The TDS arithmetic of purchase bills, with no server: whether a supplier is liable on a bill
// (single-bill limit, yearly total by bill number, "TDS on All Bills"), which rates apply (the
// supplier's, or a lower-deduction certificate's), and the TDS with its two cesses in whole
// rupees, the cesses worked on the rounded TDS.
#include "decimal.h"
#include <QString>
#include <QVector>

struct TdsRates {
    Decimal tds, edu, sec;      // per cent; the cesses are per cent of the TDS
};

struct TdsAmounts {
    Decimal tds, edu, sec, total;
};

// A lower-deduction certificate; dates are 8-character texts year-month-day.
struct TdsCertificate {
    QString datefrom, dateupto;
    Decimal lwrlmt;             // 0: the certificate is never used
    TdsRates rates;
};

// A bill of the supplier in the book, as the calculation needs it.
struct TdsBill {
    qint64 uid = 0;
    QString date;               // voucher date, 8-character text
    QString bn;
    QString bdate;              // the supplier's bill date as stored
    Decimal billamt, lstamt, roamt;
    Decimal tdstot;             // what the header carries now
    bool hasRow = false;        // a ttdsl row exists
    bool inChallan = false;     // and a challan line holds it
};

// TDS = base x rate / 100, each cess = TDS x its rate / 100, all to whole rupees.
TdsAmounts tdsAmounts(const Decimal& base, const TdsRates& rates);
// The cesses and total of a TDS already worked out.
TdsAmounts tdsWithCesses(const Decimal& tds, const TdsRates& rates);

// The amount the TDS is worked on: with `gross` and a bill not under reverse charge (the
// flag of the bill being saved decides for the whole run) the bill less tax and round-off.
Decimal tdsBase(const TdsBill& b, bool gross, bool reverse);

// Where the yearly total starts: the TDS period's start, or (unless `fromPeriodStart`) the
// start of the first certificate lying wholly inside the period.
QString tdsCountStart(const QVector<TdsCertificate>& certs, const QString& begdt, const QString& enddt, bool fromPeriodStart);

// The yearly total T: full bill amounts of `bills` dated from `from` to `upto` whose number
// reads as at most the number of `bn`.
Decimal tdsYearlyTotal(const QVector<TdsBill>& bills, const QString& from, const QString& upto, const QString& bn);

// Any bill above the single-bill limit.
bool tdsOverSingleBill(const QVector<TdsBill>& bills, const Decimal& lmtbill);

// The rates of a bill dated `date` against the total `total`: the first certificate covering
// the date whose limit is set and above the total, else the supplier's.
TdsRates tdsRatesFor(const QVector<TdsCertificate>& certs, const QString& date, const Decimal& total, const TdsRates& supplier);
