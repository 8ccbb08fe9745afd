#pragma once
// Bank slips (tbslip): one row per instrument paid into or drawn on a bank book, and a contra
// row in the other book when the party is the own account of another cash or bank book (the
// two rows share uid_parent, the main row's uid). Here: the register's reads (opening, the
// list with its filters and running balance), a slip's state and the one guard every command
// passes, the state changes (settle, re-open, delete), the entry's proposals and save, and the
// transfer into the bank book with its cancel. Every change runs in one transaction and only
// when the slip is still in the state the register saw; a slip changed on another desktop is
// refused with its state's message.
#include "decimal.h"
#include <QDate>
#include <QString>

class Connection;
class ValueBag;

namespace bslip {

struct SlipBook {
    qint64 id = 0;
    QString name;
    qint64 account = 0;         // the book's own account
    QString accnum;
    QString shrtnm;             // the book's short name, the bank of a payment slip
    QString slipLock;           // bsliplock as stored (YYYYMMDD, blank: none)
    Decimal bopbal;             // the opening as per bank, as stored (credit above 0)
};
// The book's mbook row; false when it cannot be read.
bool readSlipBook(qint64 id, SlipBook& b);
// A slip dated on or before the slip lock date, when that is after 1 April 2000.
bool slipLocked(const SlipBook& b, const QDate& date);
QString lockMessage(const SlipBook& b);

enum class State { Pending, Settled, Transferred, Gone };
State stateOf(qint64 uidTcbl, int issettel);
// The rows of one slip: those sharing its uid_parent, or the row alone when it has none.
QString slipRows(qint64 uid, qint64 uidParent);
// The state the server holds now (Gone when the row is no longer there).
State storedState(qint64 uid);
// What a command refused for a slip in `s` says.
QString stateMessage(State s);

enum class Action { Edit, Delete, Settle, Transfer, Cancel };
// The guard of every command on the selected slip, in this order: the state's refusal, the
// slip lock, a state in which the command does nothing, the rights (the register's menu id
// `menuid`, or the bank book's). True when the command may go on; a refusal has been shown.
bool guard(Action a, State s, const QDate& date, const SlipBook& b, const QString& menuid);

// ---- The register's list -----------------------------------------------------------------
struct SlipFilter {
    qint64 party = 0;           // 0: every party
    QString lf1, lf2;           // folio beginnings
    Decimal amount;             // signed; 0: any
    qint64 chq = 0;             // digits the cheque number contains; 0: any
    QString bankHas, descHas;   // texts the bank and the description contain
    int kind = 0;               // 0 all, 1 receipts, 2 payments
    int state = 0;              // 0 all, 1 pending, 2 transferred
};
// Minus the book's bopbal plus every slip of the book before `from`.
Decimal slipOpening(const SlipBook& b, const QDate& from);
QString slipOpeningSql(const SlipBook& b, const QDate& from);
// The list: the twelve shown columns first (dt, slipno, masname, city, lfno, vn, bank, rec,
// pay, bal, tfr, desa), then the row's own columns and the names; the balance runs from
// `opening` over the listed rows in the list's order.
QString slipListSql(const SlipBook& b, const QDate& from, const QDate& to, const SlipFilter& f, const Decimal& opening);
// The search over every book: the same filters (Pending takes every slip not transferred, the
// settled ones too) over the slips whose party is in the account master, ordered by book name,
// date, slip number and amount from the highest; each row with its book's name (bookname) and
// no balance.
QString slipSearchSql(const QDate& from, const QDate& to, const SlipFilter& f);

// The slip programs' insert of a new row (its date and book; the row's uid, else -1) and the
// update of a row's values (it must find its row). Nothing is shown: `why` gets the reason.
qint64 insertSlipRow(Connection* c, const QString& date8text, qint64 book, QString* why);
bool updateSlipRow(Connection* c, qint64 uid, ValueBag& bag, QString* why);

// ---- State changes -----------------------------------------------------------------------
enum class Outcome { Done, Changed, Failed };
// Settles (or re-opens) every row of the slip while it is pending (settled) and not
// transferred. Changed: the slip is no longer so; `now` gets its stored state.
Outcome setSettled(qint64 uid, qint64 uidParent, bool settle, State* now = nullptr);
// Deletes every row of the slip while it is not transferred.
Outcome deleteSlip(qint64 uid, qint64 uidParent, State* now = nullptr);

// ---- The entry ---------------------------------------------------------------------------
struct SlipProposal {
    qint64 slipno = 1;
    QDate date;                 // the last slip's, today when there is none
    bool transfer = false;      // type "Transfer"
    bool credit = false;
};
// From the last slip of the whole table by date and slip number.
SlipProposal proposeNext();

struct SlipEntry {
    qint64 uid = 0;             // 0: a new slip
    qint64 uidParent = 0;       // an edit: the row's uid_parent as loaded
    QDate date, vndt;
    qint64 slipno = 0, vn = 0;
    int transfer = 1;           // 1 "Clearing", 2 "Transfer"
    qint64 party = 0, agent = 0, branch = 0;
    bool credit = false;        // a receipt: the amount stored positive
    Decimal amount;             // as typed, without sign
    QString bank, desc, chqref;
    bool isNew() const { return uid <= 0; }
};
// Reads the slip row `uid` into `e`; false when it is not there.
bool loadSlip(qint64 uid, SlipEntry& e);
// The first cash or bank book whose own account is `account`; 0 when none.
qint64 contraBookOf(qint64 account);
// True when the account is the own account of a cash or bank book (mas.id_mbook not 0).
bool isBookAccount(qint64 account);

struct SlipSaveResult {
    bool ok = false;
    qint64 uid = 0;
    QString focus;              // a refused check's box: "vn"
};
// The lock and duplicate checks, then the slip's row, its uid_parent and its contra row in one
// transaction. A refusal has been shown and writes nothing.
SlipSaveResult saveSlip(const SlipBook& b, SlipEntry& e);

// ---- Transfer and cancel -----------------------------------------------------------------
struct SlipRow {
    qint64 uid = 0, uidParent = 0, uidTcbl = 0;
    qint64 book = 0;            // id_mbook
    int issettel = 0;
    QDate date, vndt;
    qint64 vn = 0, party = 0, agent = 0, branch = 0, slipno = 0;
    int transfer = 1;
    Decimal amt;
    QString bank, desa, chqref;
    State state() const { return stateOf(uidTcbl, issettel); }
};
bool readSlip(qint64 uid, SlipRow& s);
// Writes the bank-book voucher of the slip (book row, slip link, ledger rows) in one
// transaction, while the slip is still pending. The voucher's uid; 0 when refused (shown).
// Without `narrations` the book row gets no narration lines.
qint64 transferSlip(const SlipBook& b, const SlipRow& s, bool narrations = true);
// Removes the slip's voucher with its ledger and bill-wise rows and makes the slip pending, in
// one transaction. The refusals of a voucher delete come first; a voucher no longer there only
// frees the slip. True when the slip is pending again.
bool cancelTransfer(const SlipBook& b, const SlipRow& s);

} // namespace bslip
