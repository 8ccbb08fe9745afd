#pragma once
// Journal vouchers. A journal is a set of tjll lines of one journal book; every line has its
// own id (euid), the journal's id (uid) is the id of the first line stored. A line posts its
// ledger rows (zlgr) and its bill-wise rows (olgr) under its own line id and the book, so the
// rows of a journal are those whose (id_mbook, uid) is the (id_mbook, euid) of one of its lines.
//
// The entry keeps the lines in a local work set of the tjll layout, new lines under temporary
// ids from 900000001, and their bill-wise rows in a work set of the olgr layout (uid = the
// line's work id). The save writes all of it in one transaction and changes the work sets only
// after the commit, so a refused save can be repeated as it stands.
#include "decimal.h"
#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>

class PostingRows;
class ResultSet;

namespace journal {
// Ids from here on are temporary: lines not stored yet. A stored id must stay below.
constexpr qint64 kTempFloor = 900000000;
constexpr qint64 kFirstTempId = 900000001;

inline const QString kMismatch = QStringLiteral("Credit And Debit Amount mismatch");
inline const QString kPostingFailed = QStringLiteral("Error occured during Ledger Posting");
inline const QString kTitle = QStringLiteral("ZAV::Error");
inline const QString kChangedElsewhere =
    QStringLiteral("This journal was changed on another desktop after it was opened, so it is not saved. "
                   "Close it and open it again to see its lines as they are stored now.");
} // namespace journal

struct JournalSave {
    QString lines = QStringLiteral("CrsrJrnlList");
    QString bills = QStringLiteral("CrsrOlgr");
    qint64 book = 0;
    qint64 uid = 0;             // the stored journal; 0 for a new one
    QDate date;                 // the header's date and number, written to every line
    qint64 dvn = 0;
    QHash<qint64, Decimal> stored;  // the lines read from the server: id and amount as read
    QString addUser, addTime;   // an edited journal keeps its adder
};

struct JournalSaved {
    enum Result { Saved, Nothing, Refused };
    Result result = Refused;
    qint64 uid = 0;
    qint64 dvn = 0;
};

// One journal line as the save posts it: the amount signed (credit above 0), the discount,
// interest and TDS positive.
struct JournalLine {
    qint64 id = 0;          // work id: stored, or temporary
    qint64 account = 0;
    Decimal amt, disc, intrs, tds;
    qint64 discac = 0, tdsac = 0, agent = 0, branch = 0;
    bool igtcs = false;
    QString desa, desb, des3, des4;
};
// The lines of a set of the tjll layout (its current row kept).
QVector<JournalLine> readJournalLines(ResultSet* set);
// The ledger rows of one stored line `id` of the journal book `book` with its date text and
// voucher number; `name` is the line's account name.
void postJournalLine(PostingRows& p, const JournalLine& l, qint64 id, qint64 book, const QString& date, qint64 dvn,
                     const QString& name);

// The debit and credit totals of the lines (each line rounded to the paisa), both positive.
struct JournalTotals {
    Decimal debit, credit;
};
JournalTotals journalTotals(const QString& lines);

// The refusal of a journal of `book` dated `date` when the book is locked up to that date, as the
// cash and bank books refuse ("Entry date is locked , Locked Entries upto dd/mm/yyyy"); empty
// when the date is open. Reads the lock on the company connection, inside its open transaction.
QString journalLockRefusal(qint64 book, const QDate& date);

// Saves the journal: nothing when both totals are 0; "Credit And Debit Amount mismatch" when
// they differ; otherwise every line with its bill-wise and ledger rows and the audit columns in
// one transaction. An edited journal's stored lines are locked first and compared with the ones
// it was opened with (ids and amounts): when another desktop changed them the save is refused
// with kChangedElsewhere and writes nothing. A new journal takes its number under the lock of every journal book: the
// proposed one, or the next of the date when another journal of the date holds it. A failure
// has shown its statement and "Error occured during Ledger Posting", and the server keeps what
// it had. A journal dated inside the book's lock, or an edit of one stored inside it, is
// refused with journalLockRefusal's message and writes nothing.
JournalSaved saveJournal(const JournalSave& s);

// One more than the highest voucher number of the date over every book; 1 for a date without
// journals. -1 when the server could not be read.
qint64 proposedJournalNumber(const QDate& date);

// Deletes the journal `uid` of `book` with its bill-wise and ledger rows in one transaction;
// a journal dated inside the book's lock is refused (its lines locked and read first) with
// journalLockRefusal's message in `error`.
bool deleteJournal(qint64 uid, qint64 book, QString* error = nullptr);
// Deletes the bill-wise rows of the journal's lines in `book`; their count, or -1.
qint64 clearJournalBills(qint64 uid, qint64 book);
// True when a line of the journal was made by a cash or bank voucher (uid_tcbl set).
bool journalFromCashBank(qint64 uid);
