#pragma once
// Grey and job-work stock summaries of companies without cost centres: per party, per quality or
// per party and quality, the pieces before the period (opening), received and sent out in it.
// One engine over a table of sources per stock (line table, books, party column, where the
// pieces go, the span of dates): one grouped statement, inner-joined to party and quality, so a
// movement whose party or quality is missing drops out. Grey: inward books against the despatches
// and grey returns of the outward books; job work: PJR receipts against job-work sales challans of
// one unit, the opening as getJobBal of every party (both units' books), receipts of the period
// whose bill begins "OP" into the opening, and one re-dyeing choice on every figure. Process: the
// pieces and meters at outside processors, challans back from a party (with short pieces) in,
// challans it sent on and despatches (PGD) out, the opening as getProcessBal's terms before the
// period, opening stock issues (POP) of the period off the opening or, for the all-party
// summary, out; the re-dye choice on the line's own mark; parties listed by any line of the
// books up to To. Only reads.
#include "decimal.h"
#include <QString>
#include <vector>

class Connection;

enum class PlainStock { Grey, Job, Process };
enum class SummaryBy { Party, Quality, PartyQuality };

struct SummaryQuery {
    PlainStock stock = PlainStock::Grey;
    SummaryBy by = SummaryBy::Party;
    qint64 product = 0;         // SummaryBy::Party: the one quality
    qint64 party = 0;           // SummaryBy::Quality: the one party
    QString start;              // stock start YYYYMMDD; empty: no lower bound
    QString from, to;           // the period, YYYYMMDD
    qint64 branch = 0;          // grey: > 0 only lines of this branch
    int unit = 0;               // job work: the unit of the books (mbook.unitno)
    int redyeing = 0;           // job work: 1 re-dyeing goods only, 0 fresh goods only
    bool allQualityBooks = false;   // grey, process: the all-quality summary's books (POP goes out too)
    int refin = 1;              // process: 2 only lines without the re-dye mark, 3 only marked ones
    bool noFolding = false;     // process: folding parties left out
    qint64 group = 0;           // process, SummaryBy::Quality: > 0 only qualities of this group
};

struct SummaryRow {
    qint64 party = 0, product = 0;
    QString masname, mascity, prdname;
    Decimal opn, in, out;
    Decimal opnm, inm, outm;    // process: meters
    Decimal balance() const { return opn + in - out; }
    bool isZero() const { return opn.isZero() && in.isZero() && out.isZero(); }
};

struct SummaryResult {
    bool ok = false;
    QString error;              // the server's words when a read was refused (then no rows)
    std::vector<SummaryRow> rows;   // by party name and city, then quality name (text order)
};

SummaryResult buildStockSummary(Connection* c, const SummaryQuery& q);
// The one statement (books already read into it); empty with `error` set when they could not be.
QString stockSummarySql(Connection* c, const SummaryQuery& q, QString* error);
