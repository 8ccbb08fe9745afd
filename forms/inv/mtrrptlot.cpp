/*
 * Reads one line with its measured pieces and fills a copy of the report template with them. A
 * Source says which tables to read; reportLineSource builds one from a receipt line's key alone.
 * reportOf finishes all reading before the template is opened, and the template is checked for
 * every needed sheet and name before the first cell is written. Heading cells go in by name,
 * pieces by row and column.
 */
#include "mtrrptlot.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "invworkbook.h"
#include "msg.h"
#include "numbers.h"
#include "xlobj.h"
#include <QDir>
#include <QFile>

namespace mtrrptlot {

namespace {

using namespace printrows;
QString S(const char* s) { return QString::fromLatin1(s); }
const QString kTemplate = QStringLiteral("meter_report_lot");
const QString kNoData = QStringLiteral("No Data to Print");

// An unreadable or empty date becomes empty text.
QString dmy(const QVariant& v)
{
    const QDate d = dateOf(v);
    return d.isValid() ? d.toString(S("dd/MM/yyyy")) : QString();
}

QString difference(const char* label, const Decimal& d) { return QLatin1String(label) + tn(d, 12, 2).trimmed(); }

} // namespace

Source reportLineSource(qint64 euid)
{
    Source s;
    s.report = true;
    s.euid = euid;
    Connection* c = Connection::get(ctx().compcn);
    if (!c || euid <= 0) return s;
    (void)c->forEachRow(S("SELECT h.bn, h.bdate, h.grno, h.grdt, COALESCE(t.name, '') FROM tpurl l JOIN tpurh h ON h.uid = l.uid "
                          "LEFT JOIN mtpt t ON h.id_mtpt <> 0 AND t.id = h.id_mtpt WHERE l.euid = ") + tin(Decimal(euid)),
                        [&](const RawRow& r) {
                            // Set only when a row arrives, so a missing connection, a refused
                            // query and an unknown line all come back as not shown, which
                            // meterReportLot answers with its no-data message.
                            s.shown = true;
                            s.bn = QString::fromUtf8(r.bytes(0)).trimmed();
                            // The dates stay as the server's text here; reportOf parses them for
                            // the heading.
                            s.bdate = QString::fromUtf8(r.bytes(1));
                            s.grno = QString::fromUtf8(r.bytes(2)).trimmed();
                            s.grdt = QString::fromUtf8(r.bytes(3));
                            s.transporter = QString::fromUtf8(r.bytes(4)).trimmed();
                        });
    return s;
}

Report reportOf(const Source& s)
{
    Report out;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return out;
    const QString euid = tin(Decimal(s.euid));
    QString quality, marka, baleno, party, city;
    Decimal pcs, meter;
    // A despatch reads its own line and pieces; the weight per meter is the piece's own there,
    // and a piece without a grey report still counts.
    const QString lines = s.despatch ? S("tgdul") : S("tpurl");
    // Both statements give the same seven columns in the same order, so one reader below serves
    // both. A change to one list must be made in the other and in the column numbers.
    const QString pieces =
        s.despatch ? S("SELECT p.pcsno, p.pcs, p.meter, p.mtrwt, g.rptno, g.date, p.tpcount FROM tgdull p "
                       "LEFT JOIN tjgrpt g ON g.uid = p.uid_rptuid")
                   : S("SELECT p.pcsno, p.pcs, p.meter, g.mtrwt, g.rptno, g.date, p.tpcount FROM tpurll p JOIN tjgrpt g ON g.uid = p.uid_rptuid");
    (void)c->forEachRow(S("SELECT p.name, k.name, l.baleno, l.pcs, l.meter, m.name, m.city FROM ") + lines +
                            S(" l LEFT JOIN mprd p ON p.id = l.id_mprd LEFT JOIN mmarka k ON k.id = l.id_mmarka "
                              "LEFT JOIN mas m ON m.id = l.id_mas2 WHERE l.euid = ") + euid,
                        [&](const RawRow& r) {
                            quality = QString::fromUtf8(r.bytes(0));
                            marka = QString::fromUtf8(r.bytes(1));
                            baleno = QString::fromUtf8(r.bytes(2));
                            pcs = r.decimal(3);
                            meter = r.decimal(4);
                            party = QString::fromUtf8(r.bytes(5));
                            city = QString::fromUtf8(r.bytes(6));
                        });
    QString rptno, rptdate;
    Decimal rptpcs, rptmeter, firstWeight;
    // The report's number, date and weight per meter come from the first piece in piece order and
    // stand for the whole report in the heading.
    bool first = true;
    (void)c->forEachRow(pieces + S(" WHERE p.euid = ") + euid + S(" AND p.meter <> 0 ORDER BY p.pcsno, p.eruid"),
                        [&](const RawRow& r) {
                            const Decimal m = r.decimal(2), w = r.decimal(3);
                            if (first) {
                                // Inner spaces go too: "12 34" becomes "1234".
                                rptno = QString::fromUtf8(r.bytes(4)).remove(u' ');
                                rptdate = dmy(QString::fromUtf8(r.bytes(5)));
                                firstWeight = w;
                                first = false;
                            }
                            rptpcs += r.decimal(1);
                            rptmeter += m;
                            // The weight is meter times weight per meter: 40 m at 0.125 give 5.
                            out.pieces << Piece{r.decimal(0), m, m * w, r.decimal(6)};
                        });
    const Context& x = ctx();
    // dateValue turns a blank date into an invalid one, so GRDT stays empty instead of printing
    // it.
    const QDate grdt = dateValue(s.grdt);
    Cells& h = out.head;
    // Each name given to req becomes one the template must have, through requiredOf; adding a cell
    // here without adding its name to the template stops the report. The heading's rptwght is
    // total meter times the first piece's weight per meter, not the sum of the piece weights.
    h << req("compnm", x.compname) << req("compad1", x.compadd1.trimmed()) << req("compad2", x.compadd2.trimmed())
      << req("compcity", x.compcity.trimmed()) << req("pname", party) << req("PCITY", city) << req("TPT", s.transporter)
      << req("BN", s.bn) << req("BNDATE", quoted(dmy(s.bdate))) << req("GRNO", s.grno)
      << req("GRDT", grdt.isValid() ? quoted(grdt.toString(S("dd/MM/yyyy"))) : QString()) << req("quality", quality)
      << req("marka", marka) << req("than", dec(pcs)) << req("meter", dec(meter)) << req("baleno", baleno)
      << req("rptno", rptno) << req("rptdate", rptdate) << req("rptpcs", dec(rptpcs)) << req("rptmeter", dec(rptmeter))
      << req("rptwght", dec(rptmeter * firstWeight));
    // The difference is report minus line, so 98 pieces measured against 100 give minus 2. The
    // remark names are demanded of the template only when a remark is printed.
    if (rptpcs != pcs) h << req("remark1", difference("Diffrence Pcs : ", rptpcs - pcs));
    if (rptmeter != meter) h << req("remark2", difference("Diffrence Meter: ", rptmeter - meter));
    return out;
}

// These two names bound the block of piece rows and are not heading cells, so they are added by
// hand.
QStringList requiredOf(const Report& r) { return printrows::requiredOf(r.head) << S("start") << S("end"); }

bool meterReportLot(const Source& s)
{
    // A process book's lines have no piece rows: nothing to report.
    if (!s.shown || s.processBook || s.euid <= 0) {
        msg::error(kNoData, S("ZAV:Error"));
        return false;
    }
    const Report r = reportOf(s);
    XlWorkbook* wb = xlOpenTemplate(kTemplate, kNoPrintFile, kPrintTitle);
    if (!wb) return false;
    XlApplication* app = xlg().xlapp;
    // Missing sheets and names are collected first, so one message lists them all.
    QStringList missing;
    for (const char* sheet : {"hdata", "sheet1"})
        if (!wb->sheet(QLatin1String(sheet))) missing << QLatin1String(sheet);
    missing += xlMissingNames(*wb, requiredOf(r));
    if (!missing.isEmpty()) {
        msg::error(S("Template ") + kTemplate + S(" lacks: ") + missing.join(S(", ")), S("ZAV:Error"));
        // The path has to be taken while the workbook is still open; the copy is deleted only
        // after it is closed.
        const QString copy = wb->path();
        app->close(wb);
        QFile::remove(copy);
        return false;
    }
    wb->activate(S("hdata"));
    WorkbookSink sink(wb);
    write(sink, r.head);
    wb->activate(S("sheet1"));
    // Without pieces the block is left as the template has it, and first = 0 keeps the loop below
    // from writing.
    const int first = r.pieces.isEmpty() ? 0 : wb->fitBlock(S("start"), S("end"), int(r.pieces.size()), {});
    // Resolved after the block was fitted, so the position is the one that holds now.
    const auto start = wb->resolveName(S("start"));
    if (start) {
        XlSheet* sh = start->first;
        // Piece i goes to row first + i: with first = 8 the third piece lands in row 10.
        for (int i = 0; first > 0 && i < r.pieces.size(); ++i) {
            const Piece& p = r.pieces[i];
            sh->setValue(first + i, 2, p.pcsno);
            sh->setValue(first + i, 3, p.meter);
            sh->setValue(first + i, 4, p.weight);
            // For a receipt line from the voucher list the count is read but column E stays
            // untouched.
            if (s.despatch || s.report) sh->setValue(first + i, 5, p.tpcount);
        }
        wb->activate(sh->name());
        // Leaves the selection on the start cell, where the user begins when the workbook is
        // shown.
        sh->selection = XlRange::cell(start->second.r1, start->second.c1);
    }
    return app->show(wb);
}

} // namespace mtrrptlot
