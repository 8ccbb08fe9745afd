#pragma once
// The felt finish party reports: a header per report (tftrph: number, date, felt account, book,
// branch) and its lines (tftrpt: party, product, inward and out numbers, than, rate, amount and
// the copies of the header). A line is pending while its uid_buid is 0 and billed once an
// invoice holds it. Every save and delete here is one transaction on the company connection.
#include "decimal.h"

#include <QDate>
#include <QString>

#include <functional>

// The eight columns of the report grids (party, product, inward, out number, than, "P", rate,
// amount) with the line's euid, in euid order; lines whose product or party is gone are left out.
QString feltLinesSql(qint64 report);
inline const char* const kFeltLineFields = "party,product,inwardno,outno,pcs,pon,price,amt";
inline const char* const kFeltLineHeadings = "Party,Product,Inward,OutWard,Than,P.On,Rate,Amount";
inline const char* const kFeltLineWidths = "280,180,90,90,90,20,90,100";

// The proposal of a new report: the highest number of the book in the branch and working year
// plus 1.
qint64 feltNextReportNo(qint64 book, qint64 branch);

struct FeltResult {
    bool ok = false;
    qint64 id = 0;          // the report or line written
    QString message;        // a refusal in the screens' words, or the server's reason
    bool refused = false;   // the message is a refusal (not a server failure)
};

class Connection;
namespace feltreporting {
// Runs `work` in one transaction on the company connection; a failed step keeps its reason, a
// refusal its own words. The felt saves share it.
FeltResult transaction(const std::function<bool(Connection*, FeltResult&)>& work);
// Sets a refusal in the screens' words; false, for `return refuse(...)`.
bool refuse(FeltResult& r, const char* text);
} // namespace feltreporting

struct FeltHeader {
    qint64 uid = 0;         // 0: a new report
    QDate date;
    qint64 rptno = 0;
    qint64 felt = 0;        // the felt account
    qint64 book = 0, branch = 0;
};
// Inserts a new report or updates a stored one; a stored one's lines take its copies.
FeltResult saveFeltHeader(const FeltHeader& h);
// The header-to-lines copy: number, date, book and felt account of the stored header, and the
// working branch, on every line of the report.
FeltResult copyFeltHeader(qint64 report, qint64 branch);

struct FeltLine {
    qint64 report = 0;
    qint64 euid = 0;        // 0: a new line
    qint64 party = 0, product = 0;
    qint64 inwardno = 0, outno = 0;
    Decimal pcs, price;
};
// Than times rate, as stored: the rate kept to 3 decimals, the amount rounded to 2.
Decimal feltLineAmount(const Decimal& pcs, const Decimal& price);
// Writes the line and copies the header onto the report's lines.
FeltResult saveFeltLine(const FeltLine& l, qint64 branch);
// Deletes a pending line ("Entry Linked From Invoice, Can't Delete" for a billed one) and copies
// the header onto the rest.
FeltResult deleteFeltLine(qint64 report, qint64 euid, qint64 branch);
// Deletes a report with its lines while none is billed ("Cant Delete, Converted into Bill ").
FeltResult deleteFeltReport(qint64 report);
// The lines of a report on the server; -1 when they cannot be counted.
qint64 feltLineCount(qint64 report);
// Leaving the entry: a report without lines is deleted. ok with id 1 when it was deleted.
FeltResult dropFeltReportWithoutLines(qint64 report);
