/*
 * Works out a sales bill in memory, from the goods total to the rounded net. Line discounts come
 * first, because their sum can become the bill's discount amount; that feeds the deductions, the
 * additions less the deductions are spread over the lines, and a line's tax is taken on its amount
 * plus that share. Lines and categories are changed in place and later steps read what earlier
 * ones left there, so the order of the steps matters. BillOptions picks the variant of a step.
 */
#include "billtotals.h"

#include "registry.h"

#include <QSet>

namespace {

const Decimal kHundred(100);

// Left unrounded because the callers need different places: 4 for prices, 2 for amounts.
Decimal pct(const Decimal& amount, const Decimal& rate) { return amount * rate / kHundred; }

// Lines dated on or after this take the net-price discount without their per cent and rate.
const QString kNetPriceFrom = QStringLiteral("20171021");

} // namespace

// An invalid date on either side gives false, so a voucher without a date counts as before GST;
// the GST date itself is already in.
bool isGstEra(const QDate& date, const QDate& gstDate) { return gstDate.isValid() && date.isValid() && date >= gstDate; }

bool isGstEra(const QDate& date) { return isGstEra(date, setting(QStringLiteral("GSTDATE")).toDate()); }

BillSettings BillSettings::fromCompany()
{
    BillSettings s;
    s.discAftSstLess = setting(QStringLiteral("DISCAFTSSTLESS")).toBool();
    s.discNetPrice = setting(QStringLiteral("DISCNETPRICE")).toBool();
    s.addInsuInAll = setting(QStringLiteral("ADDINSUINALL")).toBool();
    s.gstDate = setting(QStringLiteral("GSTDATE")).toDate();
    const QDate w = setting(QStringLiteral("WCESSDATE")).toDate();
    // Kept as yyyyMMdd text so that comparing it with a line's date8 as strings gives date order.
    s.wcessDate8 = w.isValid() ? w.toString(QStringLiteral("yyyyMMdd")) : QString();
    return s;
}

BillOptions BillOptions::recalculation()
{
    BillOptions o;
    o.discountAlwaysWritten = true;
    o.discountAmountByTotal = true;
    o.insuranceFromBales = false;
    o.storedTpLess = true;
    // Has to stay off while keepStoredTcsAndCess is on: a fresh cess and the stored one go into
    // the same total, so both together would count it twice.
    o.waterCess = false;
    o.scstFromCategory = true;
    o.computeTcs = false;
    o.keepStoredTcsAndCess = true;
    return o;
}

BillOptions BillOptions::challanConversion()
{
    BillOptions o;
    o.discountAlwaysWritten = true;
    o.discountByLineRate = true;
    o.discountAmountInGstEra = true;
    o.insuranceFromBales = false;
    o.storedTpLess = true;
    o.waterCess = false;
    o.scstFromCategory = true;
    o.gstSplit = GstSplit::HalvesOfTax;
    o.balesFromLines = false;
    o.tcsWhenItApplies = true;
    return o;
}

BillOptions BillOptions::rateUpdate()
{
    BillOptions o;
    o.discountOnGoodsTotal = true;
    o.insuranceFromBales = false;
    o.storedTpLess = true;
    o.waterCess = false;
    o.scstFromCategory = true;
    o.computeTcs = false;
    o.keepStoredTcsAndCess = true;
    o.gstSplit = GstSplit::HalfAndRest;
    o.balesFromLines = false;
    return o;
}

int countBales(const QStringList& balenos)
{
    // Compared after trimming and by case: "12", "12 " and an empty text give 2 bales.
    QSet<QString> bales;
    for (const QString& b : balenos)
        bales.insert(b.trimmed());
    return int(bales.size());
}

int countBales(const QList<BillLine>& lines)
{
    QStringList balenos;
    balenos.reserve(lines.size());
    for (const BillLine& l : lines)
        balenos << l.baleno;
    return countBales(balenos);
}

void stswinv1(const BillLine& line, QList<BillCategory>& stc, Decimal& tamt1, Decimal& lstamt1)
{
    tamt1 += line.amt;
    for (BillCategory& c : stc) {
        if (c.id != line.idMstcat)
            continue;
        // The category's goods include the line's share of the adjustment, tamt1 does not: amt
        // 1000 with adl -50 adds 950 here and 1000 there.
        c.tamt += line.amt + line.adl;
        const QChar t = c.type();
        if (t == u'T' || t == u'C') {
            c.tstamt += line.lstamt;
            lstamt1 += line.lstamt;
        }
        if (t == u'C') {
            c.sgstam += line.sgstamt;
            c.cgstam += line.cgstamt;
            c.igstam += line.igstamt;
        }
        return;
    }
}

QList<BillCategory> taxSummaryCategories(const QList<BillCategory>& stc)
{
    // Only an exact zero drops out; a negative total keeps its row.
    QList<BillCategory> out;
    for (const BillCategory& c : stc)
        if (!c.tamt.isZero())
            out.append(c);
    std::stable_sort(out.begin(), out.end(), [](const BillCategory& a, const BillCategory& b) { return a.id < b.id; });
    return out;
}

BillTotals computeBillTotals(const BillContext& ctx, const BillSundries& s, QList<BillLine>& lines,
                             QList<BillCategory>& stc, const BillSettings& settings, const BillOptions& options,
                             const TcsFunction& tcs)
{
    BillTotals r;
    const bool gstEra = isGstEra(ctx.date, settings.gstDate);

    // Line discounts.
    Decimal G;
    for (const BillLine& l : lines)
        G += l.amt;
    Decimal P = s.onprcnt;
    const Decimal S = s.sst + s.othless;
    const Decimal onamtAtStart = s.onamt;
    for (BillLine& l : lines) {
        l.writeInvdisc = l.writeSprate = l.writeInvdiscamt = false;
        if (options.discountOnGoodsTotal) {
            continue;
        } else if (settings.discAftSstLess) {
            // The share is a percentage rounded to 2 places before it is used: a line of 1000 in
            // goods of 3000 has 33.33, so it bears 199.98 of an S of 600.
            const Decimal share = ratioRounded(l.amt * kHundred, G, 2);
            const Decimal lessShare = pct(S, share).rounded(2);
            Decimal p = P;
            if (options.discountByLineRate) {
                p = l.invdisc;
            } else if (P.isZero()) {
                p = l.invdisc;
                // With no On % on the bill, the first line rate that is not 0 becomes P for the
                // lines after it and for the result: line rates 0, 5, 3 are worked at 0, 5, 5.
                P = l.invdisc;
            }
            const Decimal net = (l.price - pct(l.price, p).rounded(4)).rounded(4);
            // The discount is on what the less share and the TP less leave: amt 1000, share 33.33,
            // tpthan 1 at price 50 and 5 per cent give 5 per cent of 916.67, so 45.83.
            const Decimal disc = pct(l.amt - lessShare - l.tpthan * l.price, p).rounded(2);
            l.invdiscamt = disc;
            l.writeInvdiscamt = true;
            if (options.discountAlwaysWritten || !settings.discNetPrice || l.date8 < kNetPriceFrom) {
                l.invdisc = p;
                l.sprate = net;
                l.writeInvdisc = l.writeSprate = true;
            }
            r.discountTotal += disc;
        } else if (options.discountByLineRate) {
            r.discountTotal += l.invdiscamt;
        } else if (!P.isZero() && (l.invdiscamt.isZero() || onamtAtStart.isZero())) {
            // Reached when the line has no discount amount yet or the bill came without an On
            // Amount; otherwise the next branch keeps the line's own amount.
            l.sprate = (l.price - pct(l.price, P).rounded(4)).rounded(4);
            l.invdiscamt = pct(l.amt, P).rounded(2);
            l.writeSprate = l.writeInvdiscamt = true;
            r.discountTotal += l.invdiscamt;
        } else if (!l.invdiscamt.isZero()) {
            r.discountTotal += l.invdiscamt;
        }
        r.tpless += l.tpthan * l.price;
    }
    r.onprcnt = P;
    if (options.discountOnGoodsTotal) {
        r.onamt = pct(G, P).rounded(2);
        r.tpless = s.tpthan;
    } else if (options.discountAmountInGstEra)
        r.onamt = !gstEra ? s.onamt : settings.discNetPrice ? Decimal() : r.discountTotal;
    else if (options.discountAmountByTotal)
        r.onamt = settings.discNetPrice ? Decimal() : r.discountTotal;
    else
        r.onamt = gstEra ? r.discountTotal : s.onamt;
    const int bales = countBales(lines);

    // Deductions and additions.
    const Decimal tpless = options.storedTpLess ? s.tpthan : r.tpless;
    r.deductions = s.sst + r.onamt + s.forAmt + s.less + tpless + s.othless;
    r.insu = s.insu;
    // The given insurance stands when it is exactly 0.01 or there is no rate per bale. Otherwise
    // 12 bales at 2.50 replace it with 30, provided the second policy applies, or ADDINSUINALL is
    // on and the policy number is longer than 4 characters.
    if (options.insuranceFromBales && s.insu != Decimal::fromRaw(Decimal::unit() / 100) && !ctx.insuPerBale.isZero()
        && (ctx.secondPolicy || (settings.addInsuInAll && ctx.policyn.trimmed().size() > 4)))
        r.insu = Decimal(bales) * ctx.insuPerBale;
    r.additions = s.fret + r.insu + s.postag + s.addamt;
    r.adjustment = r.additions - r.deductions;
    // stswinv1() adds to these, so totals left from an earlier run would be counted again.
    for (BillCategory& c : stc)
        c.tamt = c.tstamt = c.tstamton = c.sgstam = c.cgstam = c.igstam = Decimal();

    // Spread of the adjustment; the residue goes to the last line.
    Decimal spread;
    for (BillLine& l : lines) {
        l.adl = G.isZero() ? Decimal() : pct(r.adjustment, ratioRounded(l.amt * kHundred, G, 2)).rounded(2);
        spread += l.adl;
    }
    // An adjustment of 100 over three equal lines gives 33.33 each, 99.99 in all, and the last
    // line becomes 33.34. When G is 0 the shares are 0 and the last line takes the whole
    // adjustment.
    if (!lines.isEmpty() && spread != r.adjustment)
        lines.last().adl += r.adjustment - spread;

    // Quantities, water cess and the tax of each line.
    r.nobales = bales;
    for (BillLine& l : lines) {
        r.pcs += l.pcs;
        r.meter += l.meter;
        Decimal taxable = l.amt + l.adl;
        l.cessWritten = false;
        if (options.waterCess && ctx.bktype == 2 && (settings.wcessDate8.isEmpty() || l.date8 >= settings.wcessDate8)
            && l.price > Decimal(1) && l.cessFlag) {
            // The cess is not rounded and is taxed with the goods: 200 meters at 0.05 add 10 to
            // the taxable.
            const Decimal cess = (l.cessOn.trimmed().compare(u"P", Qt::CaseInsensitive) == 0 ? l.pcs : l.meter) * l.cessRate;
            l.cessWritten = true;
            l.wcessrt = l.cessRate;
            l.wcessamt = cess;
            l.wcessrton = l.cessOn;
            r.cessTotal += cess;
            taxable += cess;
        }
        if (options.keepStoredTcsAndCess)
            r.cessTotal += l.storedWcessamt;
        // Cleared ahead of the two exits below, so a line without a category, or with an untaxed
        // one, keeps no tax from an earlier run.
        l.lstamt = l.strate = l.scstamt = l.sgstamt = l.cgstamt = l.igstamt = Decimal();
        const BillCategory* cat = nullptr;
        for (const BillCategory& c : stc)
            if (c.id == l.idMstcat) {
                cat = &c;
                break;
            }
        if (!cat)
            continue;
        l.strate = cat->strate;
        if (!cat->taxable())
            continue;
        const Decimal tax = pct(taxable, cat->strate).rounded(2);
        if (options.scstFromCategory)
            l.scstamt = pct(tax, cat->scst).rounded(2);
        l.lstamt = tax;
        // A voucher of the VAT era keeps its VAT or CST whole, however often it is worked out again.
        if (gstEra) {
            if (ctx.outOfState) {
                l.igstamt = tax;
            } else if (options.gstSplit == BillOptions::GstSplit::HalvesOfTax) {
                // A tax of 10.05 gives 5.03 twice, so lstamt becomes 10.06.
                l.sgstamt = (tax / Decimal(2)).rounded(2);
                l.cgstamt = l.sgstamt;
                l.lstamt = l.sgstamt + l.cgstamt;
            } else if (options.gstSplit == BillOptions::GstSplit::HalfAndRest) {
                // The same 10.05 gives 5.03 and 5.02, and lstamt stays 10.05.
                l.sgstamt = (tax / Decimal(2)).rounded(2);
                l.cgstamt = tax - l.sgstamt;
            } else {
                // Taxable 100.20 at 5 per cent: the half rate 2.5 gives 2.51 twice, 5.02 in all,
                // where the whole rate gave 5.01.
                const Decimal half = (cat->strate / Decimal(2)).rounded(2);
                l.sgstamt = pct(taxable, half).rounded(2);
                l.cgstamt = l.sgstamt;
                l.lstamt = l.sgstamt + l.cgstamt;
            }
        }
    }

    // Category totals.
    for (const BillLine& l : lines)
        stswinv1(l, stc, r.tamt1, r.lstamt1);

    // Net amount.
    r.base = r.tamt1 + r.additions - r.deductions + r.cessTotal;
    if (options.keepStoredTcsAndCess) {
        r.tcsyn = s.tcsyn;
        r.tcsamt = s.tcsyn == 1 ? s.tcsamt : Decimal();
    } else if (options.computeTcs) {
        // tcsCalcOnSale answers tcsyn 0 itself when TCS is off or the bill predates it.
        const int yn = s.tcsyn == 1 || options.tcsWhenItApplies ? 1 : 2;
        // The TCS is asked on base, which holds the cess but not the line taxes; those join the
        // net afterwards.
        const TcsResult t = tcs ? tcs(r.base, ctx, yn)
                                : tcsCalcOnSale(r.base, ctx.date.toString(QStringLiteral("yyyyMMdd")), ctx.bn, ctx.party, yn);
        // Lines and categories have already been changed here while the net is still 0, so the
        // caller has to test ok before it writes anything.
        if (!t.ok) {
            r.ok = false;
            r.error = QStringLiteral("The TCS of the bill could not be read.");
            return r;
        }
        r.tcsyn = t.tcsyn1;
        r.tcsamt = t.tcsyn1 == 1 ? t.tcsamt1 : Decimal();
    }
    r.netBeforeRound = r.base + r.tcsamt + r.lstamt1;
    // Can be negative: 1234.56 gives 0.44, 1234.40 gives -0.40.
    r.roamt = r.netBeforeRound.rounded(0) - r.netBeforeRound;
    r.netamt = r.netBeforeRound + r.roamt;
    return r;
}
