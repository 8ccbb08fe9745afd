/*
 * Works on copies of the input's lines, categories and footer: it spreads the before-tax
 * adjustments, taxes each line into its category, then builds the invoice, round-off, net and
 * entry tax. The order matters, because tax is charged on a line's amount plus its share. Challans
 * leave once the lines are totalled, and sales leave before the bill comparison.
 */
#include "constotals.h"

namespace {
const Decimal kHundred(100);
Decimal pct(const Decimal& base, const Decimal& rate) { return (base * rate / kHundred).rounded(2); }
} // namespace

bool consPosted(const QString& subtype) { return subtype == u"PUR" || subtype == u"POR" || subtype == u"SLI"; }

ConsTotals computeConsTotals(const ConsTotalsInput& in)
{
    ConsTotals t;
    t.footer = in.footer;
    t.lines = in.lines;
    t.stc = in.stc;
    t.billAmount = in.billAmount;
    t.challan = in.subtype == u"PIC";
    for (BillCategory& c : t.stc) c.tamt = c.tstamt = c.tstamton = c.sgstam = c.cgstam = c.igstam = Decimal();
    for (const ConsLine& l : t.lines) t.lineTotal += l.amt;
    ConsFooter& f = t.footer;

    if (!t.challan) {
        if (!f.discper.isZero()) f.lesstx = pct(t.lineTotal, f.discper);
        const Decimal spread = (f.addtx - f.lesstx).rounded(2);
        Decimal shares;
        for (ConsLine& l : t.lines) {
            l.adl = Decimal();
            // Three lines of 100 sharing 10.00 each get 33.33%, which is 3.33; the missing 0.01
            // goes to the last line, making it 3.34. With a zero line total every share is zero
            // and the last line takes the whole spread.
            if (!t.lineTotal.isZero()) l.adl = pct(spread, ratioRounded(l.amt * kHundred, t.lineTotal, 2));
            shares += l.adl;
        }
        const Decimal rest = (spread - shares).rounded(2);
        if (!rest.isZero() && !t.lines.isEmpty()) t.lines.last().adl += rest;
    }

    const bool gst = in.gstDate.isValid() && in.date >= in.gstDate && (t.challan || in.gstApply);
    for (ConsLine& l : t.lines) {
        // Points into t.stc, so that list must not grow while the pointer is in use. A line
        // without a matching category still counts in the tax totals but carries no surcharge.
        BillCategory* cat = nullptr;
        for (BillCategory& c : t.stc)
            if (c.id == l.idMstcat) cat = &c;
        const Decimal a = l.amt + l.adl;
        l.lstamt = l.cstamt = l.scstamt = l.sgstamt = l.cgstamt = l.igstamt = Decimal();
        if (gst) {
            l.lstamt = pct(a, l.strate);
            if (in.outOfState) {
                l.igstamt = l.lstamt;
            } else if (t.challan) {
                l.sgstamt = (l.lstamt / Decimal(2)).rounded(2);
                l.cgstamt = l.lstamt - l.sgstamt;
            } else {
                // A tax of 10.05 has no equal halves in whole hundredths. Here the line's tax is
                // reset to the sum of two equal halves, while a challan keeps 10.05 with halves
                // 0.01 apart.
                l.sgstamt = (l.lstamt / Decimal(2)).rounded(2);
                l.cgstamt = l.sgstamt;
                l.lstamt = l.sgstamt + l.cgstamt;
            }
            if (cat) l.scstamt = pct(l.lstamt, cat->scst);
        } else if (!l.strate.isZero()) {
            l.lstamt = pct(a, l.strate);
        } else {
            l.cstamt = pct(a, l.cstrate);
        }
        if (cat) {
            cat->tamt += a;
            cat->tstamt += l.lstamt + l.cstamt;
            cat->sgstam += l.sgstamt;
            cat->cgstam += l.cgstamt;
            cat->igstam += l.igstamt;
            t.surcharge[cat->id] += l.scstamt;
        }
        t.tax += l.lstamt;
        t.cst += l.cstamt;
    }
    for (const BillCategory& c : taxSummaryCategories(t.stc)) t.surchargeTotal += t.surcharge.value(c.id);
    if (t.challan) {
        t.netamt = t.lineTotal;
        return t;
    }

    const Decimal& L = t.lineTotal;
    const Decimal A = f.addtx - f.lesstx + f.addamt - f.less;
    const QString& s = in.subtype;
    // A sale leaves out TCS and surcharge. A reverse-charge purchase leaves out the tax, though
    // t.tax still reports it.
    if (s == u"SLI") t.invoice = L + t.tax + t.cst + A;
    else if (s == u"PUR" && in.revBook) t.invoice = L + A + f.tcsamt + t.surchargeTotal;
    else if (s == u"PUR" || s == u"POR") t.invoice = L + t.tax + t.cst + A + f.tcsamt + t.surchargeTotal;
    else t.invoice = L + t.tax + t.cst + A + t.surchargeTotal;

    // Only a bill amount of whole rupees (or none) rounds the net; a sale always rounds.
    if (s == u"SLI" || in.billAmount == in.billAmount.rounded(0)) t.roff = t.invoice.rounded(0) - t.invoice;
    // An invoice of 1000.40 against a bill of 1000 nets 1000.00 with a round-off of -0.40; against
    // a bill of 1000.50 it stays 1000.40.
    t.netamt = t.invoice + t.roff;
    if (s == u"SLI") return t;

    if (s == u"POR") t.billAmount = t.netamt;
    t.billDiff = t.netamt - t.billAmount;
    if (in.etax.on) {
        t.etRate = in.etax.rate;
        t.etBase = t.billAmount + in.etax.charge1 + in.etax.charge2;
        t.etAmount = (t.etBase * t.etRate / kHundred).rounded(in.etax.roundOff ? 0 : 2);
    }
    return t;
}
