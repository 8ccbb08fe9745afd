#pragma once
// The bill totals of a sales voucher: line discounts, each line's share of the bill's additions
// less deductions, water cess, line taxes, the per-category totals and the net amount. Pure: the
// caller reads the lines and sundries (from the entry's footer or from the stored header) and
// writes the result; the TCS of the bill comes through a callback so the engine stays testable.
// Amounts are exact decimals; ROUND is half away from zero at the places noted.
#include "decimal.h"
#include "tcs.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// true when the company has a GST date (setting GSTDATE) and `date` is on or after it. Every
// GST-era test of the sales vouchers goes through this.
bool isGstEra(const QDate& date);
bool isGstEra(const QDate& date, const QDate& gstDate);

// The bill sundries: the footer's values, or the stored header columns of the same meaning.
struct BillSundries {
    Decimal sst, onprcnt, onamt, othlesspr, othless, forAmt, less;
    Decimal fret, insu, postag, addamt;
    Decimal tpthan;         // the stored TP less (recalculation only)
    int tcsyn = 2;          // 1 Yes, 2 No (a stored 0 reads as No)
    Decimal tcsamt;         // the stored TCS (recalculation keeps it)
};

// What the voucher says besides its sundries.
struct BillContext {
    QString subtype;        // SLI, SIP, SHI, SCR, SCD
    int bktype = 0;         // 2: job work (water cess)
    QDate date;
    QString bn;
    qint64 party = 0;
    bool outOfState = false;    // the party's outofstat
    bool secondPolicy = false;  // the party's city takes the second insurance policy
    Decimal insuPerBale;
    QString policyn;
};

// One line as read, and what the engine works out for it.
struct BillLine {
    qint64 euid = 0;
    Decimal amt, price, pcs, meter, tpthan, invdisc, invdiscamt;
    QString baleno;
    QString date8;          // YYYYMMDD
    qint64 idMstcat = 0;
    // Water cess as the caller looked it up (pack or process charge; product or marka).
    bool cessFlag = false;
    Decimal cessRate;
    QString cessOn;         // P: on pieces, else on meters
    Decimal storedWcessamt;

    // Results. The write flags say which discount columns the run changes.
    bool writeInvdisc = false, writeSprate = false, writeInvdiscamt = false;
    Decimal sprate;
    Decimal adl;
    bool cessWritten = false;
    Decimal wcessrt, wcessamt;
    QString wcessrton;
    Decimal lstamt, strate, scstamt, sgstamt, cgstamt, igstamt;
};

// One tax category of the working list and its accumulators.
struct BillCategory {
    qint64 id = 0;
    QString name, ftype;
    Decimal strate, scst, cst;
    Decimal tamt, tstamt, tstamton, sgstam, cgstam, igstam;
    // The tax type: the first letter of ftype.
    QChar type() const { return ftype.trimmed().isEmpty() ? QChar() : ftype.trimmed().at(0).toUpper(); }
    bool taxable() const { return type() == u'T' || type() == u'C'; }
};

// The company settings the engine reads.
struct BillSettings {
    bool discAftSstLess = false, discNetPrice = false, addInsuInAll = false;
    QDate gstDate;
    QString wcessDate8;     // empty: no limit
    static BillSettings fromCompany();
};

// Where the recalculation of a saved voucher differs from the entry's totals.
struct BillOptions {
    bool discountAlwaysWritten = false; // every line gets invdisc, sprate and invdiscamt
    bool discountAmountByTotal = false; // On Amount: 0 under DISCNETPRICE, else the lines' total
    bool insuranceFromBales = true;
    bool storedTpLess = false;          // deductions take the stored TP less
    bool waterCess = true;
    bool scstFromCategory = false;
    bool computeTcs = true;
    bool keepStoredTcsAndCess = false;  // the net keeps the stored TCS and the lines' stored cess
    // SGST and CGST of a line inside the state: HalfRate, each the taxable at half the rate;
    // HalvesOfTax, each the line's tax halved and rounded, the tax then their sum;
    // HalfAndRest, SGST the tax halved and rounded, CGST the rest, the tax as it stands.
    enum class GstSplit { HalfRate, HalvesOfTax, HalfAndRest };
    GstSplit gstSplit = GstSplit::HalfRate;
    // Each line's discount by its own invdisc (not the bill's On %, which is left as given);
    // without DISCAFTSSTLESS the lines' stored discount amounts count as they stand.
    bool discountByLineRate = false;
    // On Amount from the lines' discounts (0 under DISCNETPRICE) in the GST era only; before it
    // the given one.
    bool discountAmountInGstEra = false;
    bool balesFromLines = true;         // false: the header keeps its number of bales
    bool tcsWhenItApplies = false;      // the TCS counts whenever it applies, whatever the bill's yes/no
    // No line discounts: On Amount = round(line total × On % / 100, 2) and the TP less as stored.
    bool discountOnGoodsTotal = false;
    static BillOptions entry() { return {}; }
    static BillOptions recalculation();
    // A bill made from ticked challans.
    static BillOptions challanConversion();
    // A saved invoice or packing slip after its rates were changed.
    static BillOptions rateUpdate();
};

struct BillTotals {
    bool ok = true;
    QString error;
    Decimal onprcnt;        // P as the run leaves it
    Decimal onamt;          // the bill's discount amount
    Decimal discountTotal;
    Decimal tpless;
    Decimal insu;
    Decimal deductions, additions, adjustment;
    Decimal pcs, meter;
    int nobales = 0;
    Decimal cessTotal;
    Decimal tamt1, lstamt1;     // line-amount total, tax total
    Decimal base;
    Decimal tcsamt;
    int tcsyn = 0;
    Decimal netBeforeRound, roamt, netamt;
};

// TCS of a bill on `base`; the default asks tcsCalcOnSale.
using TcsFunction = std::function<TcsResult(const Decimal& base, const BillContext& ctx, int tcsyn)>;

// Runs the totals over `lines` (in line-id order) and the categories `stc` (accumulators zeroed
// here). A TCS read that fails makes the result not ok; nothing else fails.
BillTotals computeBillTotals(const BillContext& ctx, const BillSundries& sundries, QList<BillLine>& lines,
                             QList<BillCategory>& stc, const BillSettings& settings,
                             const BillOptions& options = BillOptions::entry(), const TcsFunction& tcs = {});

// Adds one line to the running totals and to its category (T: amount and tax; C: also SGST,
// CGST, IGST; any other type: amount only; a missing category: tamt1 only).
void stswinv1(const BillLine& line, QList<BillCategory>& stc, Decimal& tamt1, Decimal& lstamt1);

// The categories that get a tax-summary row: tamt not 0, by ascending id.
QList<BillCategory> taxSummaryCategories(const QList<BillCategory>& stc);

// The number of bales: distinct trimmed bale numbers.
int countBales(const QList<BillLine>& lines);
// The same rule over bale number texts (an empty number counts as one number like any other).
int countBales(const QStringList& balenos);

