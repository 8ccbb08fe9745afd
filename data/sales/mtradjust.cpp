#include "mtradjust.h"

namespace mtradjust {

Figures compute(const Inputs& in)
{
    Figures f;
    for (const Row& r : in.invoices)
        if (r.ticked) {
            f.pcsI += r.pcs;
            f.meterI += r.meter;
        }
    Decimal weighted;
    for (const Row& r : in.reports)
        if (r.ticked) {
            f.pcsR += r.pcs;
            f.meterR += r.meter;
            weighted += r.pcs * r.rate;
        }
    f.totalThan = f.pcsR;
    f.avgRate = f.pcsR.isZero() ? Decimal() : weighted.dividedBy(f.pcsR, 2);
    f.rate = in.rate.isZero() && !in.reports.isEmpty() ? in.reports.first().rate : in.rate;
    f.diffPcs = in.noPieceDifference ? Decimal() : f.pcsR - f.pcsI;
    f.shortage = in.shortagePercent.isZero() ? Decimal() : (f.meterR * in.shortagePercent).dividedBy(Decimal(100), 8);
    f.diffMeter = f.meterR - f.shortage;
    f.netMeter = f.diffMeter - f.meterI;
    f.charged = in.manual ? in.manualMeter : f.netMeter;
    f.amount = (f.rate * f.charged).rounded(2);
    if (f.notePositive()) {
        f.net = f.amount.rounded(0);
        f.roundOff = f.net - f.amount;
    }
    return f;
}

int proposeNumber(int highest, bool linkedNote, int kept, bool keptTaken)
{
    // A replaced note keeps its own number.
    if (linkedNote && kept > 0) return kept;
    if (linkedNote) return highest > 0 ? highest : 1;
    if (kept > 0 && !keptTaken) return kept;
    return highest + 1;
}

} // namespace mtradjust
