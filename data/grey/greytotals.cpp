/*
 * Works out a bill's totals in memory from the lines and footer handed in. The subtype picks a
 * rule, and only a Bill subtype goes past the plain sums of amounts and pieces. From there the
 * order is fixed: fold, discount, net additions, their spread over the lines, tax per line, then
 * the net amount, each building on earlier results. The GST and TDS steps at the end stand apart
 * and take only a voucher's uid and header.
 */
#include "greytotals.h"

#include <QtDebug>

namespace {

const Decimal kGreyHundred(100);

// The last row is also the answer for an unknown subtype, so the row that does nothing has to stay
// last.
const GreyRule kRules[] = {
    {"PUR", GreyGroup::Bill, true, true, false, true, false, "id_magt"},
    {"PCR PDR", GreyGroup::Bill, true, true, true, false, false, "id_magt"},
    {"PIC PUC", GreyGroup::Bill, false, false, false, false, false, "id_magt"},
    {"PJR PHR", GreyGroup::Movement, false, false, false, false, true, "id_mas2"},
    {"PGD PGR POP PGU", GreyGroup::Movement, false, false, false, false, true, ""},
    {"PSD", GreyGroup::None, false, false, false, false, false, ""},
};

} // namespace

const GreyRule& greyRule(const QString& subtype)
{
    const QString s = subtype.trimmed().toUpper();
    for (const GreyRule& r : kRules)
        if (QString::fromLatin1(r.subtypes).split(u' ').contains(s)) return r;
    return kRules[std::size(kRules) - 1];
}

GreyTotals computeGreyTotals(const GreyTotalsInput& in)
{
    GreyTotals t;
    t.footer = in.footer;
    t.lines = in.lines;
    t.stc = in.stc;
    const GreyRule& rule = greyRule(in.subtype);
    for (const GreyLine& l : t.lines) {
        t.lineTotal += l.amt;
        t.pcs += l.pcs;
    }
    if (rule.group != GreyGroup::Bill) return t;

    // An amount typed in Fold or Discount wins over its percentage.
    GreyFooter& f = t.footer;
    if (f.foldamt.isZero()) f.foldamt = (t.lineTotal * f.foldper / kGreyHundred).rounded(2);
    // The discount is taken on what the fold leaves: lines of 1000 with fold 2% and discount 5%
    // give 20.00 and 49.00, not 50.00.
    if (f.discount.isZero()) f.discount = ((t.lineTotal - f.foldamt) * f.discper / kGreyHundred).rounded(2);
    t.netAdditions = f.totalAdd() - f.totalLess();

    // Without the spread the lines keep the adl they came with, and it still counts in their tax
    // base.
    if (rule.spread && !t.lines.isEmpty()) {
        if (t.lineTotal.isZero()) {
            for (GreyLine& l : t.lines) l.adl = Decimal();
            t.lines.last().adl = t.netAdditions;
        } else {
            Decimal shares;
            for (GreyLine& l : t.lines) {
                // Three lines of 100 sharing 10.00 get 33.33% each, so 3.33 each and 9.99
                // together; the last line takes the missing 0.01 and ends at 3.34.
                const Decimal percent = ratioRounded(l.amt * kGreyHundred, t.lineTotal, 2);
                l.adl = (t.netAdditions * percent / kGreyHundred).rounded(2);
                shares += l.adl;
            }
            t.lines.last().adl += (t.netAdditions - shares).rounded(2);
        }
    }

    for (BillCategory& c : t.stc) c.tamt = c.tstamt = c.tstamton = c.sgstam = c.cgstam = c.igstam = Decimal();
    const bool gst = isGstEra(in.date, in.gstDate);
    for (GreyLine& l : t.lines) {
        BillCategory* cat = nullptr;
        for (BillCategory& c : t.stc)
            if (c.id == l.idMstcat) cat = &c;
        const Decimal base = l.amt + l.adl;
        l.lstamt = l.scstamt = l.sgstamt = l.cgstamt = l.igstamt = l.strate = Decimal();
        if (cat) l.strate = cat->strate;
        if (cat && cat->taxable()) {
            l.lstamt = (base * cat->strate / kGreyHundred).rounded(2);
            l.scstamt = (l.lstamt * cat->scst / kGreyHundred).rounded(2);
            if (gst && in.outOfState) {
                l.igstamt = l.lstamt;
            } else if (gst) {
                // Both halves are the same rounded figure and the line tax becomes their sum, so
                // it can end 0.01 away from the tax first worked out; the surcharge was taken from
                // that first figure.
                l.sgstamt = (l.lstamt / Decimal(2)).rounded(2);
                l.cgstamt = l.sgstamt;
                l.lstamt = l.sgstamt + l.cgstamt;
            }
        }
        if (cat) {
            cat->tamt += base;
            cat->tstamt += l.lstamt;
            cat->sgstam += l.sgstamt;
            cat->cgstam += l.cgstamt;
            cat->igstam += l.igstamt;
        }
        t.tax += l.lstamt;
        t.surcharge += l.scstamt;
    }

    t.voucherAmount = t.lineTotal + t.tax + t.surcharge + t.netAdditions + f.tcsamt;
    // Only a bill amount of whole rupees (or none) rounds the net.
    if (in.billAmount == in.billAmount.rounded(0)) t.roff = t.voucherAmount.rounded(0) - t.voucherAmount;
    // A voucher of 1049.60 against a bill of 1050 gets roff 0.40 and nets 1050; against a bill of
    // 1049.60 it stays as it is.
    t.netamt = t.voucherAmount + t.roff;
    t.billDiff = t.netamt - in.billAmount;
    return t;
}

void greyPurchaseGst(qint64 uid, const QString& header)
{
    static bool logged = false;
    if (logged) return;
    logged = true;
    qInfo().noquote() << "purchase GST step: voucher" << uid << "of" << header << "already carries the GST of its date";
}

namespace {
PurchaseTds& purchaseTds()
{
    static PurchaseTds f;
    return f;
}
} // namespace

void setPurchaseTds(PurchaseTds tds) { purchaseTds() = std::move(tds); }

void runPurchaseTds(qint64 uid, const QString& header)
{
    if (purchaseTds()) {
        purchaseTds()(uid, header);
        return;
    }
    static bool logged = false;
    if (logged) return;
    logged = true;
    qInfo().noquote() << "purchase TDS step: no TDS engine; voucher" << uid << "of" << header << "left as it is";
}
