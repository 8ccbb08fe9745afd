#pragma once
// Lots: grey receipt lines (tpurl) that a grey meter report (tjgrpt) measured piece by piece,
// their inward pieces (tpurll) and the link tpurl.rptuid. The reads the lot screens share and
// the save of a lot-wise report: report row, links and pieces in one transaction.
#include "decimal.h"
#include "greyreports.h"
#include <QDate>
#include <QString>
#include <QVector>

class Connection;

// The receipt lines of PUR and PJR books whose goods are of `party` (id_mas2), of `product` and
// `marka`, dated from the stock start (STKSTRTDT, blank: no bound) up to `upto`, without a report
// or with `report` (0: none), by date. Columns: no (bill number), dt (dd/mm/yy), baleno,
// prdname, pcs (whole, right-aligned in 7), markaname, tik, euid, uid, id_mbook, id_mprd,
// id_mas2, rptuid, date (YYYYMMDD), meter, pcsr, thans (the pieces).
QString freeReceiptLinesSql(qint64 party, qint64 product, qint64 marka, const QDate& upto, qint64 report);

// One inward piece as the report entry works on it.
struct LotPiece {
    qint64 eruid = -99;   // below 0: not stored yet
    Decimal pcsno, pcs, meter, tpcount;
    qint64 rptuid = 0;    // the report it is stored under
    bool operator==(const LotPiece& o) const
    {
        return eruid == o.eruid && pcsno == o.pcsno && pcs == o.pcs && meter == o.meter && tpcount == o.tpcount && rptuid == o.rptuid;
    }
};

// The stored pieces of receipt line `euid`, oldest first; `lock` reads them FOR UPDATE (inside
// a save). False with the server's reason in `error`.
bool linePieces(Connection* c, qint64 euid, QVector<LotPiece>* out, QString* error, bool lock = false);

// An inward piece by its report and piece number: the first stored (lowest eruid) when several
// carry the pair. found false when none does; ok false when the server refused.
struct InwardPiece {
    bool ok = false, found = false;
    qint64 eruid = 0, uid = 0, euid = 0;
    Decimal pcs, meter, pcsr, meterr;
};
InwardPiece inwardPiece(Connection* c, qint64 rptuid, const Decimal& pcsno);

// A piece's lot number: the numeric value of the report's lot text ("012" gives "12").
QString pieceLotNo(const QString& reportLot);

struct LotReport {
    qint64 uid = 0;       // 0: a new report
    QDate date, bndt;
    qint64 rptno = 0;
    QString bn, lotno;
    Decimal pcs, meter, mtrwt;
    qint64 line = 0;      // the receipt line (euid)
    qint64 party = 0, product = 0, marka = 0, branch = 0;
};

struct LotSaveResult {
    bool ok = false;
    bool refused = false;     // the report's own refusal: `message` says it
    bool duplicate = false;   // the refusal is the number's
    QString message;          // the refusal, or the server's text
    qint64 id = 0;
};
inline const QString kLotLineTaken = QStringLiteral("Receipt Detail already has a Grey Report");
inline const QString kLotPiecesChanged = QStringLiteral("The pieces of this report were changed on another desktop");
inline const QString kLotReportGone = QStringLiteral("The report is no longer there");

// Saves `r` with its pieces in one transaction on connection `conn`. A new report's number must
// be free among the reports dated from `yearBegin` to `yearEnd` (any branch), tested under the
// grey reports' book locks. An edit locks its row and keeps the columns it does not own (L.R.
// number, rates, less, book, invoice link). The links of the edited report are cleared, then the
// line is linked only while it has no report or this one. `loaded` are the stored pieces of the
// line as the pieces were read: when the server's differ, the save is refused. New pieces are
// inserted with the line's voucher and book; stored ones get pieces (0 without meters), meter,
// TP count, meter weight and the report, their lot number and piece number kept.
LotSaveResult saveLotReport(int conn, const LotReport& r, const QVector<LotPiece>& pieces, const QVector<LotPiece>& loaded,
                            const QDate& yearBegin, const QDate& yearEnd);

// The list of lot-wise reports (the local result set gryrptdisp) in one statement: the reports of
// `branch` dated in the filter's period, narrowed by party and product only while the filter is
// enabled, with their party, quality and marka, beside the measured pieces of each report's
// receipt line (count and meters of the pieces with meters; empty when the line has none).
// Ordered as shown: the date text day/month/year, then the number text. Columns: cdate, crptno,
// lotno, cpcs, cmeter, party, quality, marka, shortpcs, shortmtr, dpcs, dmeter, then bn,
// bndate (dd/mm/yyyy), mtrwt, id (the report), uid_invuid, id_mbrnch, id_mas, id_mprd,
// uid_recuid, rptno, pcs, meter.
QString lotReportListSql(qint64 branch, const GreyFilter& f);

inline const QString kLotPiecesIssued = QStringLiteral("Report Pcs Issued, Can't Delete");
// Deletes a report in one transaction: refused while it is linked to an invoice (also when it was
// linked meanwhile) or while issue piece rows name it; the links of its receipt lines are cleared,
// each counted; its inward pieces stay.
LotSaveResult deleteLotReport(int conn, qint64 uid);
