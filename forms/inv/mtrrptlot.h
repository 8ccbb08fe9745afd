#pragma once
// The meter report of a received grey line, or of a line despatched lot by lot to a unit, as a
// workbook: a copy of the template "meter_report_lot" with the voucher's and the line's header,
// the report's totals against the line, and one row per measured piece from the block between
// "start" and "end" of "sheet1", grown when the report has more pieces. Saved and left open in
// the spreadsheet application.
#include "decimal.h"
#include "printrows.h"
#include <QList>
#include <QVariant>

namespace mtrrptlot {

// What the grey voucher list shows when the button is pressed.
struct Source {
    bool shown = false;         // a voucher is shown
    bool processBook = false;   // a PUR book of kind 2: its lines have no piece rows
    // A despatch to a unit lot by lot: the line of tgdul and its issued pieces (tgdull), each
    // with its own meter weight and TP count.
    bool despatch = false;
    // A grey report's receipt line (the report list): its pieces' TP counts go into column E.
    bool report = false;
    qint64 euid = 0;            // the voucher's first line (a despatch: the current line)
    QString bn, grno;           // of the header
    QVariant bdate, grdt;
    QString transporter;        // as the footer shows it
};

struct Piece {
    Decimal pcsno, meter, weight;
    Decimal tpcount;            // despatches only (column E)
};

struct Report {
    printrows::Cells head;      // in the template's order; remark1 and remark2 only when they differ
    QList<Piece> pieces;
};

// The source of a grey report's receipt line `euid`: the voucher's bill number and date, L.R.
// number and date and transporter (empty when the voucher names none) read from the server.
// Not shown when the line is not there.
Source reportLineSource(qint64 euid);
// Reads the line, its party and its measured pieces (meter not 0, of a meter report), in
// piece order.
Report reportOf(const Source& s);
// The names the template must have for this report.
QStringList requiredOf(const Report& r);
// The whole run; false when it stopped (the message shown, nothing left behind).
bool meterReportLot(const Source& s);

} // namespace mtrrptlot
