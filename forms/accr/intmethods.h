#pragma once
// The methods of the interest statement over one account's lines in the period: the two-sided
// product-wise layout, the Mahajani method (products in months of 30 days) and the simple
// interest of every entry ("Fifo"). Each writes its lines into a report, or with no report only
// works out the account's summary values. Products and interest are kept as exact ratios and
// rounded only where the statement rounds (the whole-rupee interest and TDS).
#include "decimal.h"
#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>

class xmlobj;

// One ledger entry of the account inside the period (`lgrint`).
struct IntEntry {
    QString date;           // YYYYMMDD
    QString desa;
    Decimal amt;            // above zero a credit
    qint64 book = 0;
    QString bn;
};

struct IntParams {
    QDate from, to;
    Decimal rate;           // the rate charged (the account's stored rate in the product-wise runs)
    int crday = 0, crdayRev = 0;
    int nodyear = 365;
    bool lessCrOpening = false;
    bool addDay = true;
    bool onlyAnk = false;
    enum class Kind { Neither, Debtor, Creditor } kind = Kind::Neither;
    QHash<qint64, QString> bookType;   // mbook id -> book type (SLI, SCR, PUR, ...)
};

struct IntSummary {
    Decimal debit, credit;      // amount totals, the opening included on its side
    Decimal closing;            // |credit - debit|
    QString cd;                 // "Dr", "Cr" or empty
    Decimal rate;
    Decimal interest;           // size of the net interest
    bool payable = false;
    Decimal tds;
    QString direction() const { return payable ? QStringLiteral("Payable") : QStringLiteral("Receivable"); }
};

// `rep` null: only the summary values ("Summary Only").
IntSummary prdcmd1(const QVector<IntEntry>& lines, const Decimal& opening, const IntParams& p, xmlobj* rep);
IntSummary prdcmdDrCr(const QVector<IntEntry>& lines, const Decimal& opening, const IntParams& p, xmlobj* rep);
// The opening days of the Fifo method: To - From + 1, less the credit days when asked, never below 0.
int fifoOpeningDays(const IntParams& p);
IntSummary fifocmd1(const QVector<IntEntry>& lines, const Decimal& opening, int openingDays, const IntParams& p, xmlobj* rep);

// A line in the writer's total style.
void intTotalLine(xmlobj& rep, const QVariantList& cells);
