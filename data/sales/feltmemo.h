#pragma once
// The felt memo reports: a report row (tfrpt: date, number, party, book, branch) gathers the
// sales challan lines (topenl) of one day of one sales book through their uid_rpt. Saving a
// report attaches every free line of its date and book that is not of a stock-only challan,
// whatever its party; deleting detaches them. Each save and delete is one transaction.
#include "feltreports.h"

#include <QDate>
#include <QString>
#include <QVector>

// The proposal of a new report: the number of the last report of the book in the branch and
// working year (by date, then number) plus 1; 1 for the first.
qint64 memoNextReportNo(qint64 book, qint64 branch);

struct MemoReport {
    QDate date;
    qint64 rptno = 0;
    qint64 party = 0;
    qint64 book = 0, branch = 0;
};
// Creates the report and attaches its lines. Refused (in the entry's words) when no line of the
// date and book is free, or without a party; `id` is the new report's uid.
FeltResult saveMemoReport(const MemoReport& m);
// The lines attached to a report; -1 when they cannot be counted.
qint64 memoLineCount(qint64 report);
// Leaving the entry: a report without lines is deleted (id 1 then).
FeltResult dropMemoReportWithoutLines(qint64 report);
// Detaches the lines and deletes the report, refused while any of them is billed ("Cant Delete,
// Converted into Bill ").
FeltResult deleteMemoReport(qint64 report);
// Whether any line of the report is billed; -1 when it cannot be read.
int memoReportBilled(qint64 report);

// The grid of the list: party, process, inward, outward, than, rate and amount (than times the
// process's rate) of the lines whose process and party exist, in line order.
QString memoLinesSql(qint64 report);
inline const char* const kMemoLineFields = "party,process,inwardno,outno,pcs,rate,amt";
inline const char* const kMemoLineHeadings = "Party,Process,Inward,OutWard,Than,Rate,Amount";
inline const char* const kMemoLineWidths = "280,180,90,90,90,90,100";

// What the report's workbook shows, read in three statements.
struct MemoSheet {
    struct Process {
        qint64 id = 0;
        QString name;
        Decimal rate;
    };
    struct Line {
        QString party, address, inward, outward;
        qint64 process = 0;
        Decimal pcs;
    };
    QVector<Process> processes;     // by id
    QVector<Line> lines;            // by challan in numeric challan order, then line order
    bool ok = false;
    QString error;
};
MemoSheet readMemoSheet(qint64 report);
