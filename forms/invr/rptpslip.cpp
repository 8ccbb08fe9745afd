/*
 * Builds a two-column menu as plain data and leaves the buttons to the ReportMenu base. Entries
 * made by mode share one module and differ in the value they pass to it, while those made by opens
 * name a module of their own and pass nothing.
 */
#include "rptpslip.h"

namespace {

// The second argument travels as the value of option1, so it is part of the call to the screen and
// not a label that can be reworded.
ReportButton mode(const char* caption, const char* option)
{
    return {QLatin1String(caption), QStringLiteral("forms\\invr\\rptPackingSlip"), {},
            {{QStringLiteral("option1"), QLatin1String(option)}}};
}

ReportButton opens(const char* caption, const char* module) { return {QLatin1String(caption), QLatin1String(module), {}, {}}; }

ReportMenu::Options menuOptions()
{
    ReportMenu::Options o;
    o.objectName = QStringLiteral("rptpslip");
    o.caption = QStringLiteral("Packing Slip Report");
    o.columns = 2;
    // The transport bales entry is written out in full because it passes two parameters, invflh
    // and invfll, which neither helper can do.
    o.buttons = {
        opens("Sales Challan Register", "forms\\invr\\registersaleschallan"),
        mode("Performa Challan Details", "performachallan"),
        mode("Dispatched Product wise Summary (All)", "pslipsummary"),
        mode("Than Dispatched Detail", "thandispatch"),
        mode("Fresh/Second/Regs/Defect Dispatch Summary", "fsrddispatch"),
        mode("Party Wise Than Dispatched Detail", "partythandispatch"),
        mode("Product Wise Stamp Detail", "stampdetail"),
        mode("With Stamp / Without Stamp Summary", "stampsummary"),
        mode("Party Wise Bale Summary", "partybales"),
        opens("Chart Wise Packing  Slips", "forms\\invr\\rptPackingSlipchtana"),
        opens("Transport Rukka", "forms\\invr\\rpttptrukka"),
        {QStringLiteral("Transport bales summary"), QStringLiteral("forms\\invr\\rpttptbaletot"), {},
         {{QStringLiteral("invflh"), QStringLiteral("topenh")}, {QStringLiteral("invfll"), QStringLiteral("topenl")}}},
        opens("Packing Slip Dispatched Details", "forms\\invr\\registerslipdispatched"),
        opens("Packing Slip Dispatched Details (Grey Meter Detail)", "forms\\invr\\registerslip_grey_dispatch"),
    };
    return o;
}

} // namespace

rptpslip::rptpslip(QWidget* parent) : ReportMenu(menuOptions(), parent) {}
