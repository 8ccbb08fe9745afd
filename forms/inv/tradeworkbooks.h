#pragma once
// The workbook writers of grey deals (SOUDAPRINT), goods despatches (gdprint), trading orders
// (ordprint) and the condensed invoices of felt jobers (FeltMemBill), on the print screen's sets
// (PrintFlh, PrintFll, mas, tpt, agt, prd, mpack). Header cells and line rows go into a CellSink
// (the working copy's "hdata", or a map in tests); the felt bill's rows go into the block
// between "start" and "end" of "sheet1", grown to hold them.
#include "decimal.h"
#include <QList>
#include <QString>
#include <QStringList>

class CellSink;
class XlWorkbook;
namespace printroute { struct Values; }

namespace tradeworkbooks {

// The names a writer needs of its template before anything is written.
QStringList soudaRequired(const printroute::Values& v);
QStringList gdRequired(const printroute::Values& v);
QStringList ordRequired(const printroute::Values& v);
QStringList feltRequired(const printroute::Values& v);

void SOUDAPRINT(CellSink& sink, const printroute::Values& v);
// The received line of every despatched line comes from one read of the server.
void gdprint(CellSink& sink, const printroute::Values& v);
void ordprint(CellSink& sink, const printroute::Values& v);

// One row of the felt bill: the lines of one slip date, pack and rate.
struct FeltRow {
    QString psdt;       // 8-character server date
    qint64 pack = 0;
    QString packName;   // blank when the pack has no master row
    Decimal price, pcs, amt;
};
// The invoice's lines grouped by slip date, pack and rate, ascending.
QList<FeltRow> feltRows();
// Header into "hdata" (the sink), the bill rows into "sheet1"'s block; "hdata" left active.
void FeltMemBill(XlWorkbook* wb, CellSink& sink, const printroute::Values& v);

// One workbook output of the four writers (the print router's kind 2).
bool runTradeWorkbook(const printroute::Values& v, const QString& writer);
// Registers SOUDAPRINT, gdprint, ordprint and FeltMemBill with the output router.
void registerTradeWriters();

} // namespace tradeworkbooks
