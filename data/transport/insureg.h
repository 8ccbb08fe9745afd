#pragma once
// The insurance register of one policy over a period: the documents declared under it, their
// declared values, and the policy's balance before the period, its renewals and the balance
// carried forward. The figures are pure functions; the reads fetch each kind's documents with
// one query (the grey value of sales invoices by one aggregate join) and the earlier documents
// as sums.
#include "decimal.h"
#include "policies.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// ---- Figures ----------------------------------------------------------------------------------
struct PolicyOpening {
    Decimal balance;
    qint64 serial = 0;
};
// The balance and serial a policy starts a period from, before the earlier documents and
// renewals: the brought-forward balance (the sum when it is 0) and last serial when the policy
// is dated on or before the year's first day or a document was declared before that day;
// otherwise the sum and serial 0. The active policy's balance shares it.
PolicyOpening policyOpening(const QDate& policyDate, const QDate& yearStart, bool declaredBeforeYear, const Decimal& amt,
                            const Decimal& bal, qint64 lastsno);

// The date after which "Taxable Amount in Declaration" takes a document at its amount less tax.
QDate declarationCutoff(bool oldRevise);

enum class InsuKind { Sales, GreyPurchase, NonInsurance };

// A document's declared value: its amount (bill total or bill amount), less its tax when
// taxable is asked and the document is dated after the cut-off (a sales invoice of the period
// whatever its date), plus the grey value (sales invoices only; 0 otherwise).
Decimal declaredValue(InsuKind kind, const Decimal& amount, const Decimal& tax, const QDate& date, bool ofPeriod, bool taxable,
                      const QDate& cutoff, const Decimal& grey = {});

// The documents declared under the policy before the period, as sums.
struct EarlierDocs {
    qint64 count = 0;
    QDate firstDate;            // the earliest bill date; null when none
    Decimal amount;             // amounts
    Decimal taxAfterCutoff;     // tax of the documents dated after the cut-off
    Decimal grey;               // grey value (sales invoices with the setting on)
};
Decimal earlierDeclared(const EarlierDocs& e, bool taxable);

struct RegisterFigures {
    Decimal opening;            // "Prev. Balance "
    qint64 serial = 0;          // the serial before the first row
    Decimal renewals;           // "Insu.Renewal (+) "
    Decimal declared;           // "Decl. Balance (-) "
    Decimal carried;            // "Balance C/F "
};
struct ManualOpening {
    bool on = false;
    Decimal balance;
    qint64 serial = 0;
};
RegisterFigures registerFigures(const InsurancePolicy& p, const QDate& yearStart, const EarlierDocs& earlier, bool taxable,
                                const Decimal& renewedBefore, const Decimal& renewedInPeriod, const ManualOpening& manual,
                                const Decimal& periodDeclared);

// Bale numbers two to a row: the first trimmed, ", " and the second padded or cut to five.
QStringList baleRows(const QStringList& bales);

// ---- Reads ------------------------------------------------------------------------------------
struct RegisterChoice {
    InsuKind kind = InsuKind::Sales;
    QDate from, to;
    bool lrDateWise = false;
    bool taxable = false;
    bool oldRevise = false;
    bool baleNos = false;
    ManualOpening manual;
};

struct RegisterDoc {
    QString transport, grno, station, party, city, bn, policyn;
    QDate grdt, date;
    qint64 nobales = 0;
    Decimal declared;           // the bill total in the list without insurance
    QStringList bales;          // with bale numbers asked, in order of bale number
};

struct InsuranceRegister {
    std::vector<RegisterDoc> docs;
    RegisterFigures figures;
};

// The register of policy `p`; false with the server's reason when a read failed.
bool readInsuranceRegister(const InsurancePolicy& p, const RegisterChoice& choice, InsuranceRegister* out, QString* error);
