/*
 * Zeroes the accumulators in `stc`, sums the pieces and metres of the lines and hands the amounts
 * to totalUp, which both entry points call last because it passes each line's tax and category on
 * to stswinv1. The two differ in where that tax comes from: worked out here from the header's
 * category, or taken as stored on the line.
 */
#include "agencybill.h"

namespace {

bool taxedType(const BillCategory& c) { return c.ftype.trimmed().startsWith(u'T', Qt::CaseInsensitive); }

// The lines' goods and tax summed by category, and the net with its rounding.
void totalUp(const QList<AgencyLine>& lines, QList<BillCategory>& stc, const Decimal& otherLess, AgencyBill& b)
{
    for (const AgencyLine& l : lines) {
        BillLine s;
        s.amt = l.amt;
        s.adl = l.adl;
        s.lstamt = l.lstamt;
        s.idMstcat = l.idMstcat;
        stswinv1(s, stc, b.goods, b.tax);
    }
    b.netBeforeRound = b.goods + b.tax + b.addamt - otherLess;
    // A net of 1050.40 becomes 1050 with a `roamt` of -0.40, so the unrounded net plus `roamt`
    // gives `netamt` again.
    b.netamt = b.netBeforeRound.rounded(0);
    b.roamt = b.netamt - b.netBeforeRound;
}

} // namespace

Decimal agencyRate(const BillCategory* c)
{
    if (!c || !taxedType(*c)) return Decimal();
    return c->strate.isZero() ? c->cst : c->strate;
}

AgencyBill computeAgencyBill(QList<AgencyLine>& lines, qint64 category, QList<BillCategory>& stc, const Decimal& otherLess)
{
    for (BillCategory& c : stc) c.tamt = c.tstamt = c.tstamton = c.sgstam = c.cgstam = c.igstam = Decimal();
    const BillCategory* cat = nullptr;
    for (const BillCategory& c : stc)
        if (c.id == category) cat = &c;
    const bool taxed = cat && taxedType(*cat);
    AgencyBill b;
    b.rate = agencyRate(cat);
    const Decimal hundred(100);
    for (AgencyLine& l : lines) {
        b.pcs += l.pcs;
        b.meter += l.meter;
        b.addamt += l.othadd;
        l.strate = b.rate;
        l.idMstcat = category;
        // `taxed` implies that `cat` is not null. At rate 5, goods of 1000 with 50 added give a
        // tax of 52.50, and a `scst` of 10 then gives 5.25, taken on that tax and not on the
        // goods.
        l.lstamt = taxed ? ((l.gamt + l.othadd) * b.rate / hundred).rounded(2) : Decimal();
        l.scstamt = taxed ? (l.lstamt * cat->scst / hundred).rounded(2) : Decimal();
    }
    totalUp(lines, stc, otherLess, b);
    return b;
}

AgencyBill computeStoredAgencyBill(const QList<AgencyLine>& lines, QList<BillCategory>& stc, const Decimal& additions,
                                   const Decimal& otherLess)
{
    for (BillCategory& c : stc) c.tamt = c.tstamt = c.tstamton = c.sgstam = c.cgstam = c.igstam = Decimal();
    AgencyBill b;
    b.addamt = additions;
    for (const AgencyLine& l : lines) {
        b.pcs += l.pcs;
        b.meter += l.meter;
    }
    totalUp(lines, stc, otherLess, b);
    return b;
}
