#pragma once
// Report-layout outputs of the voucher print screen (output kind 4): the named values and the
// line set PrintFllData that a book's layout reads, and the run of the layout for preview or
// into the print job that a Print Selected run keeps open from voucher to voucher.
#include "decimal.h"
#include "printlayout.h"

namespace printroute { struct Values; }

namespace invreport {

// The named values of a voucher from the print screen's sets (PrintFlh, mas, tpt, agt) and the
// book family's consignee table; `lines` the sums of PrintFllData.
struct LineSums {
    Decimal pcs, meter, amt;
};
printlayout::ReportValues billValues(const printroute::Values& v, const LineSums& lines);
// Builds PrintFllData from PrintFll with the product's and the pack's fields; its sums.
LineSums buildPrintFllData();

// Builds the values and the line set and runs the layout `file` (a layout of formats/); a
// missing layout says "Printing File does not exist" and skips this voucher. Closes
// PrintFllData. False only when the run must stop.
bool rptBillPrint(const printroute::Values& v, const QString& file);
// The report layout of formats/ that a name gives; a missing or unreadable one says "Printing
// File does not exist" and gives nothing. `path` gets its file.
std::optional<printlayout::Layout> reportLayout(const QString& name, QString* path = nullptr);
// The print screen's operation: the print file in force (the book's or the transport copy's).
bool RptPROC(const printroute::Values& v);

// Registers rptBillPrint and the memo outputs with the output router.
void registerReportWriters();

} // namespace invreport
