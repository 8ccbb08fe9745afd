#pragma once
// The book list of a cash or bank book: its opening, its rows with the running balance (worked
// out by the server in the query that reads them), the daily cash sales and purchase rows of a
// cash book, and the changes made from the list: the delete of a voucher, the settled flag of
// its bill-wise rows, the clearing date and the discount columns of a row.
#include "cashvoucher.h"
#include "decimal.h"
#include <QDate>
#include <QString>
#include <optional>

// Rows that the list adds to a cash book (one a day of cash sales, one of cash purchases)
// carry this book id and are refused by edit and delete.
inline constexpr qint64 kAutoPostedBook = 999999999;

// A listed value as an amount: a number column comes back from the local set as a Decimal, a
// text column as its text.
Decimal amountOf(const QVariant& v);

struct CashBookRange {
    QDate from, to;
    qint64 single = 0;          // above 0: only this voucher (single-voucher mode)
    bool clearOrder = false;    // by clearing date (bank books); else by entry date
};

// True when the range's list is in the clearing-date order: asked for, a bank book, and not in
// trading mode.
bool clearDateOrder(const CashBook& book, bool asked);
// Whose rows a book balance counts: the working branch's, one branch's or every branch's.
struct BookBranches {
    enum class Rule { Working, One, All };
    Rule rule = Rule::Working;
    qint64 branch = 0;          // Rule::One
    static BookBranches one(qint64 id) { return {Rule::One, id}; }
    static BookBranches all() { return {Rule::All, 0}; }
};

// The book's balance at the start of `from`: minus the book account's opening (tmas) plus the
// book's rows before `from` (by entry date, or, in the clear-date order, the rows cleared after
// 1990 before `from`), both of the branches the rule names (the list: the working branch). With
// `cashSales` a cash book adds the earlier cash sales and less the earlier cash purchases when
// settings name their accounts, so a list's balance never depends on where its range starts.
Decimal cashBookOpening(const CashBook& book, const QDate& from, bool clearOrder, const BookBranches& branches = {},
                        bool cashSales = true);
// Its statement; `accounts` the opening's part alone (the tmas sum of the rule's branches).
// `accountBranches`, when given, names the branches of the account's opening apart from those
// of the rows.
QString cashBookOpeningSql(const CashBook& book, const QDate& from, bool clearOrder, const BookBranches& branches, bool cashSales,
                           const std::optional<BookBranches>& accountBranches = std::nullopt);
QString bookAccountOpeningSql(const CashBook& book, const BookBranches& branches);
// The rule's condition on id_mbrnch (" AND ..."; empty for every branch).
QString branchCondition(const BookBranches& branches, const QString& column = QStringLiteral("id_mbrnch"));
// The list's query: the first seven columns are what the list shows (dt, dvn, vn, masname,
// rec, pay, bal), the rest the row's stored columns and names. `opening` starts the running
// balance.
QString cashBookListSql(const CashBook& book, const CashBookRange& range, const Decimal& opening);
// The same rows without the running balance (the benchmark's bare query).
QString cashBookBareSql(const CashBook& book, const CashBookRange& range);

// Deletes the voucher whose book row `uid` is in `book`, in one transaction: its book rows in
// every book (a contra's two), its ledger and bill-wise rows in the book, the slip link (the
// slip is pending again), the first interest memo made from it with its lines, its back-dated
// allowance journal with that journal's ledger and bill-wise rows, and the deletion log. False
// with the server's reason when any statement is refused; nothing is then changed.
// A bank row reconciled in the bank reconciliation (`clear` not 0) is refused with
// kReconciledEntry in `why`.
bool deleteCashVoucher(const CashBook& book, qint64 uid, QString* why = nullptr);
inline const QString kReconciledEntry = QStringLiteral("Entry Reconciled in Bank Reconciliation");
// The first interest memo made from the voucher whose uid_parent is `parent`: its uid, serial
// and date; uid 0 when none.
struct MemoFound {
    qint64 uid = 0;
    qint64 slno = 0;
    QString date;               // YYYYMMDD
};
MemoFound memoOfVoucher(qint64 parent);

// Flips the settled flag of the voucher's bill-wise rows in the book: all 0 when the first is
// 1, else all 1. The new value, or -1 when the server refused.
int toggleSettled(qint64 book, qint64 uid);
// The flag of the voucher's first bill-wise row in the book.
bool isSettled(qint64 book, qint64 uid);
// Sets the clearing date of the book row `uid`; an empty date writes 1 January 1990.
bool setClearDate(qint64 uid, const QDate& date);
// True when a stored clearing date means cleared: neither empty nor a 1990 date.
bool clearedOn(const QDate& clrdate);

// The discount columns of one book row, as the feed writes them. A row deleted meanwhile (on
// another desktop) is refused with `why` saying so; a refusal of the server leaves `why` empty.
bool saveDiscount(qint64 uid, const Decimal& disc, const Decimal& discvn, const QString& discnar, QString* why = nullptr);
inline const char* const kDiscountRowGone = "This entry is no longer in the book; it was deleted on another desktop";
// The feed's rows of `book` from `from` to `to` into the local result set `cursor`: every
// branch's for a bank book, the working branch's for a cash book.
bool readDiscountRows(qint64 book, bool bank, const QDate& from, const QDate& to, const QString& cursor);
