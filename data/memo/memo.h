#pragma once
// Interest memos (memorandum debit notes of SDR books, tdrnh with its lines tdrnl): their
// status, the interest by computer of their lines, the header's save, the totals step that
// writes a memo's amounts into its header and its header into its lines, and their removal.
// Memos post nothing: no ledger, bill-wise or cash and bank row is ever written for them.
#include "decimal.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <memory>

class Connection;
struct RawRow;

// ---- Status ----------------------------------------------------------------------------------
enum class MemoStatus { Pending, Received, Canceled, Setteled };
MemoStatus memoStatus(const Decimal& cashrec, bool iscancel, bool isset);
// The same test as SQL over the header columns of `alias` (empty: unqualified): what the
// outstanding report and the registers count as a pending memo.
QString memoPendingSql(const QString& alias = {});

// ---- Interest by computer ------------------------------------------------------------------
// The entry screen shows 0 days on a combined line; the memo list counts them to the first receipt.
enum class MemoView { Entry, List };

struct MemoLineFigures {
    int enttype = 0;            // 0 combined, 1 bill, 2 receipt
    QDate memoDate;
    QDate bndt;
    int crdays = 0;
    Decimal bnamt, discper;
    Decimal recamt1;
    QDate recdate1;             // null when blank
};
// The day count N ("I.D"), before negatives are taken as 0.
int interestDays(const MemoLineFigures& l, MemoView view);
// The interest by computer ("Int.") at the party's rate `rate` (per cent a year), to 2 decimals.
Decimal interestByComputer(const MemoLineFigures& l, const Decimal& rate, MemoView view);

// A memo line as the entry's line list shows it.
struct MemoLine {
    qint64 euid = 0;
    int enttype = 0;
    QString bn;
    QString bndt, recdate1;     // server date text
    Decimal bnamt, received, recamt1, discr, discper, avgdays, shortAmt, interest, amt;
    int crdays = 0;
    QString desa, desb;
    int days = 0;               // "I.D"
    Decimal intcal;             // "Int."
};
// A memo holds thousands of lines: its list grows by moving their bytes.
Q_DECLARE_TYPEINFO(MemoLine, Q_RELOCATABLE_TYPE);
struct MemoLines {
    bool ok = false;
    QString statement;          // the read, for a failure's message
    QVector<MemoLine> lines;
    Decimal billAmt, recAmt, interest, disc, shortAmt, amt;
};
// The lines of memo `uid` in euid order, each joined to its party's account row (a line whose
// party is missing is left out), with the days and interest by computer worked out against the
// memo date `memoDate` (the lines' own date when null).
// `stored` (a generated memo): "I.D" and "Int." are the lines' stored latedays1 and intcal.
MemoLines loadMemoLines(Connection* c, qint64 uid, MemoView view, const QDate& memoDate = {}, bool stored = false);
// The same read taken row by row, for a caller that sends its statement in one text with reads
// of its own (the memo list sends the header's read and this in one trip): `memo` is called
// before the first row with the memo date and `stored` as above.
class MemoLineReader {
public:
    MemoLineReader(qint64 uid, MemoView view);
    ~MemoLineReader();
    MemoLineReader(const MemoLineReader&) = delete;
    MemoLineReader& operator=(const MemoLineReader&) = delete;
    const QString& statement() const { return m_out.statement; }
    void memo(const QDate& memoDate, bool stored);
    void take(const RawRow& r);
    // The lines taken and their sums; `ok` false when the read failed.
    MemoLines finish(bool ok);

private:
    struct Repeats;
    std::unique_ptr<Repeats> m_repeats;
    MemoView m_view;
    QDate m_memoDate;
    bool m_stored = false;
    MemoLines m_out;
};

// ---- Defaults of a new memo ----------------------------------------------------------------
struct MemoDefaults {
    qint64 slno = 1;            // one more than the highest serial of the book, branch and year
    QDate lastDate;             // the last memo's date, null when none
    qint64 lastParty = 0;
};
MemoDefaults memoDefaults(Connection* c, qint64 book, qint64 branch, const QDate& yearFrom, const QDate& yearTo);

// ---- Header save ---------------------------------------------------------------------------
struct MemoHeader {
    qint64 uid = 0;             // 0: a new memo
    qint64 book = 0, branch = 0;
    qint64 slno = 0;
    QDate date;
    qint64 party = 0, agent = 0, drcode = 0;
    int drtype = 0;             // 1 plain format
    QString name, add1, city, tin;   // written by the save of a stored memo
    QString user;               // the authorising user's code
    // A first save counts its serial in the book, branch and working year [yearFrom, yearTo]
    // (the company-year when not given):
    // a serial still the one the entry proposed becomes the next free one under the book's
    // lock; one typed that another memo there has is refused unless `serialConfirmed`.
    QDate yearFrom, yearTo;
    qint64 proposed = 0;
    bool serialConfirmed = false;
};
struct MemoResult {
    bool ok = false;
    qint64 uid = 0;
    qint64 slno = 0;            // a first save: the serial stored
    bool serialTaken = false;   // refused: the typed serial is another memo's
    QString message, title, statement;
};
inline const QString kMemoSerialTaken = QStringLiteral("Please Check, This Debit Note No Already Exist\nWant to Continue..");
inline const QString kMemoErrorTitle = QStringLiteral("Server Error");
// True when another memo of the book and branch, dated within the year, has this serial; read
// under the book row's lock, which is released on return. A failed read answers false with `why`.
bool memoSerialUsed(Connection* c, const MemoHeader& h, const QDate& yearFrom, const QDate& yearTo, QString* why);
// Inserts the header of a new memo with its audit columns, in one transaction, its serial taken
// or checked under the book's lock as MemoHeader says (refused with kMemoSerialTaken).
MemoResult insertMemoHeader(Connection* c, const MemoHeader& h);
// Rewrites the header of a stored memo (date, serial, party, agent, the shown party texts and
// the editing user); the plain-format mark and the counter account stay.
MemoResult updateMemoHeader(Connection* c, const MemoHeader& h);

// ---- Totals step ---------------------------------------------------------------------------
struct MemoTotalsInput {
    qint64 uid = 0;
    QString remark, remarkb;
    bool separate = false;      // setting DRNSEPAMTGEN
};
struct MemoTotals : MemoResult {
    Decimal amt, netamt, roamt;
};
inline const QString kNarationError = QStringLiteral("Error in Saving Naration, please retype naration ");
inline const QString kQryError = QStringLiteral("Error in Qry ");
// Sums the lines into the header (amount, its whole-rupee net and the round-off, the remarks),
// copies the header's date, book, party and agent into every line and, in the separate method
// on a memo without combined lines, puts the whole memo amount (short from the bills less the
// receipts, interest by computer of the lines as stored, less the discounts, to the rupee) on
// the last line. One transaction: a failure leaves header and lines as they were.
MemoTotals runMemoTotals(Connection* c, const MemoTotalsInput& in);

// ---- What became of a memo ------------------------------------------------------------------
// The receipt box of the memo list: each field's store is one statement on the memo's header.
enum class MemoMark { Total, Canceled, Setteled, FirstPart, SecondPart, Remark };
struct MemoReceipt {
    MemoMark field = MemoMark::Total;
    Decimal amount;             // whole rupees; for SecondPart the second part alone
    Decimal firstPart;          // SecondPart: the first part as on screen
    QDate date;                 // the date box beside the amount; null stores empty text
    bool marked = false;        // Canceled, Setteled
    QString remark;             // Remark
};
// Writes the field's store to memo `uid`; refused when the statement fails or the memo is no
// longer stored (message and statement in the result). Nothing here touches the ledger.
MemoResult recordMemoReceipt(Connection* c, qint64 uid, const MemoReceipt& r);

// ---- Removal -------------------------------------------------------------------------------
// Deletes one line; a memo's only line is never deleted (false, `onlyLine` set).
MemoResult deleteMemoLine(Connection* c, qint64 uid, qint64 euid, bool* onlyLine = nullptr);
// Deletes a memo: its lines, then its header. Joins an open transaction as a savepoint.
bool deleteMemo(Connection* c, qint64 uid, QString* why);
// Deletes the memo when it has no line (the entry left without one); true when nothing failed.
bool dropMemoWithoutLines(Connection* c, qint64 uid, QString* why);
qint64 memoLineCount(Connection* c, qint64 uid);
