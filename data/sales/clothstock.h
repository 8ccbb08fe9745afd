#pragma once
// Cloth stock entries (book code CSE): cloth of one party coming into a stock stage or going out
// of it, a header in tjcstk and lines in tjcstkl. An entry despatched to a unit names a next
// stage of the other direction (inward against outward) than its own stage. Every save and
// delete here is one transaction on the company connection.
#include "decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The line grid of the list and the entry: with cost-centre working the marka, cut and party
// (and on a batch-wise stage the than) join the product, lot, pieces and meters.
struct CseGridLayout {
    bool costcenter, batchwise;
    const char* fields;
    const char* headings;
    const char* widths;     // the list's widths; the entry widens the last column to 100
};
const CseGridLayout& cseGridLayout(bool costcenter, bool batchwise);
int cseGridColumns(const CseGridLayout& g);
// The grid rows of an entry in line order, each with its euid and the figures npcs and nmeter.
// With cost-centre working the lot is the trimmed batch number, "-" and the bale number, and
// only lines of a known party and marka are listed.
QString cseLinesSql(qint64 uid, bool costcenter);

// Bales of a grid: 1 plus the changes of the lot from one line to the next; 0 without lines.
int cseBales(const QStringList& lots);

// The proposal of a new entry in a book, branch and stage of the working year: the highest
// serial plus 1 (1 when there is none), and the date (with `lastDate`, else today) and party of
// the last entry by date and serial.
struct CseProposal {
    qint64 slno = 1;
    QDate date;
    qint64 party = 0;
};
CseProposal cseProposal(qint64 book, qint64 branch, qint64 stage, bool lastDate);

// The refusal of the despatch choice, or empty: "Yes" needs a next stage, and the next stage
// must be of the other direction (stock method 1 inward, 2 outward) than the entry's.
QString cseNextStageRefusal(bool dispatched, qint64 nextStage, int stageInward, int nextInward);

struct CseResult {
    bool ok = false;
    qint64 id = 0;          // the entry or line written
    qint64 slno = 0;        // the serial a new entry got
    QString message;        // a refusal in the screens' words, or the server's reason
    QString title;          // the refusal's box title
    bool refused = false;
};

struct CseHeader {
    qint64 uid = 0;         // 0: a new entry
    qint64 book = 0, branch = 0, stage = 0;
    QDate date, bdate;
    qint64 slno = 0;
    bool slnoProposed = false;  // still the proposal: taken again under the book's lock
    QString bn;
    qint64 party = 0;
    bool retgoods = false;
    bool dispatched = true;     // "Disp.To Unit" Yes
    qint64 nextStage = 0;
    QString remark, remarkb;
    QString user;               // written into id_uadd or id_uedit
};
struct CseContext {
    bool costcenter = false, batchwise = false;
};
// The checks of the header save in order (party, date, next stage, and on a new entry the
// party's Ref. No. in the stage this year), then the header: a new one inserted by its
// statement program and written, a stored one written and its totals and copies worked out.
CseResult saveCseHeader(const CseHeader& h, const CseContext& cx);
// The Ref. No. test alone: another entry of the party, branch and stage in the working year
// carries the trimmed `bn` (never for an empty one).
bool cseRefNoUsed(qint64 party, qint64 branch, qint64 stage, const QString& bn, qint64 exceptUid = 0);

// The first entry (by date and uid) of a book, branch and stage in the working year whose
// trimmed Ref. No. is `bn`; 0 when none.
qint64 cseFindRefNo(qint64 book, qint64 branch, qint64 stage, const QString& bn);

// The calculation step: the header's bales, pieces and meters from its grid lines, then one
// update copying the header's Ref. No., date, return goods and book, the stage and the branch
// onto every line (and the party, without cost-centre working on a stage not batch-wise).
CseResult cseCalc(qint64 uid, qint64 stage, qint64 branch, const CseContext& cx);

// A line and the calculation step; a line that is gone fails.
CseResult deleteCseLine(qint64 uid, qint64 euid, qint64 stage, qint64 branch, const CseContext& cx);
// Lines of an entry on the server; -1 when they cannot be counted.
qint64 cseLineCount(qint64 uid);
// Leaving the entry: an entry without lines is deleted (one statement). ok with id 1 when it was.
CseResult dropCseWithoutLines(qint64 uid);
// The entry with its lines, by the voucher removal.
CseResult deleteCseEntry(qint64 uid, qint64 book, const QString& menuid);
