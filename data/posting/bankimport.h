#pragma once
// The rows a bank statement import writes into one bank book: the tests of a statement row
// (zero amount, lock date, already in the book), and its store, which a caller runs inside a
// transaction of the row's own: the day number under the book's lock, the book row (tcbl) with
// its uid_parent, and the account's ledger row (zlgr), balanced against the book row as a
// voucher saved by hand.
#include "cashvoucher.h"
#include <QHash>
#include <QSet>
#include <QVector>
#include <functional>

struct RawRow;

// The entries a book holds already, read as a run needs them, by which an imported row is known again:
// by its number and amount on or after its date, or by a text, amount and date.
class KnownEntries {
public:
    struct Entry {
        QDate date;
        qint64 vn = 0;
        Decimal amt;
        QString text, who;      // who: name, address line 1 and city
        // The message's tail: ", " and the entry's date and party follow the refusal.
        QString said() const;
    };
    // `sql` gives date (YYYYMMDD), vn, amt, the text compared, name, add1, city and uid, in the
    // order the entries are found in; rows whose uid is in `skip` are left out. The entries are
    // result `result` of `sql`; the rows of the others go to `other`. False with the server's
    // reason.
    bool read(const QString& sql, QString* error, const QSet<qint64>& skip = {}, unsigned result = 0,
              const std::function<void(const RawRow&)>& other = {});
    const Entry* byNumber(qint64 vn, const Decimal& amt, const QDate& onOrAfter) const;
    // Trailing blanks of the texts aside.
    const Entry* byText(const QString& text, const Decimal& amt, const QDate& date) const;
    // Puts `later`'s entries, found after these in the order, behind these.
    void append(const KnownEntries& later);

private:
    void index(int at);
    QVector<Entry> m_entries;
    QHash<QString, QVector<int>> m_byNumber, m_byText;  // keys into m_entries, in their order
};

// What sets a bank's layout apart in the rows it writes.
struct BankImportRules {
    bool chequeNarration = false;   // the ledger row gets the cheque narration
    bool continuousDvn = false;     // numbers through the year when DVNCONTYN is on
    bool cleared = true;            // clear 1
    bool byNarration = false;       // an entry is known again by number or by narration and date
};

// One statement row as the import derives it.
struct BankStatementRow {
    QDate date;
    QDate valueDate;                // clears the row when valid (else the date does)
    QString narration, reference;
    Decimal amount;                 // above 0 a receipt
};

// The number the reference begins with (leading blanks aside); 0 for none or above
// 99,999,999,999.
qint64 statementChequeNumber(const QString& reference);

class BankImport {
public:
    BankImport(const CashBook& book, qint64 account, const BankImportRules& rules);

    // The start of a run: the account's bill-wise keeping; false with the server's reason. The
    // book's entries are read as the rows need them, from the earliest date a row has (no entry
    // before it can know a row again); the store tests its row again under the book's lock.
    bool readEntries(QString* error);
    // The rows the run is to meet: the entries of every day a row known by its day needs are
    // read in one text when the first of them is tested.
    void expect(const QVector<BankStatementRow>& rows);

    struct Check {
        enum Kind { Fine, ZeroAmount, TooManyZeros, Refused } kind = Fine;
        QString message;
    };
    // The tests before anything is written, in their order; the zero amounts count over the run.
    Check check(const BankStatementRow& r);

    enum class Step { Row, Link, Ledger };
    // The row's statements; the caller's transaction level must be open, and the row's last
    // writes end it (the caller commits nothing more). False at the first failing step, named
    // in `failedAt`, with the text its status cell takes, the level still open for its
    // rollback; `uid` gets the book row.
    bool store(const BankStatementRow& r, qint64* uid, Step* failedAt, QString* failure);

    // The cheque narration of a row (empty when the layout builds none).
    QString chequeNarration(const BankStatementRow& r) const;

private:
    bool readParty(QString* error);
    // The book's entries, with `alsoWhere` (" AND ...") narrowing them.
    bool readEntries(KnownEntries& into, const QString& alsoWhere, QString* error) const;
    // With `who`, the entries' accounts; without, empty texts in their place.
    QString entriesSql(const QString& alsoWhere, bool who = true) const;
    // The entries dated from `from` on (every one for no date) read, those before the ones read
    // already put in front of them; nothing read when they are in. False with the server's reason.
    bool entriesFrom(const QDate& from, QString* error);
    // The entries of the day `d` read into the days' entries, once a run, with those of the
    // days expected and not read yet.
    bool entriesOf(const QDate& d, QString* error);
    // The cheque number a row is known again by, or 0 when it is known by its text and date.
    qint64 knownByNumber(const BankStatementRow& r) const;
    // A row whose test meets only the entries of its own day.
    bool knownByDay(const BankStatementRow& r) const { return r.date.isValid() && !knownByNumber(r); }
    // The text a row is known again by when it has no number.
    QString knownText(const BankStatementRow& r) const;
    const KnownEntries::Entry* alreadyIn(const KnownEntries& entries, const BankStatementRow& r) const;
    // The message refusing a row `entries` know already; empty when they do not.
    QString refusal(const KnownEntries& entries, const BankStatementRow& r) const;
    bool m_billWise = false;                           // the account is kept bill by bill
    qint64 m_agent = 0;
    CashBook m_book;
    qint64 m_account;
    BankImportRules m_rules;
    int m_zeros = 0;
    int m_refWidth = 30;                               // chqref's width
    KnownEntries m_entries;
    QDate m_entriesFrom;                               // the entries are read from this date on
    bool m_entriesRead = false;                        // some are (all of them for no date)
    // A row known by its text and date can only meet entries of its day: only its day's are read.
    KnownEntries m_days;
    QSet<QDate> m_daysRead;
    QVector<QDate> m_daysAhead;                        // the days expected, in their rows' order
    // The rows this run stored: a row is tested against the book as the run found it and against
    // what other desktops stored since, never against the run's own rows (two equal rows of one
    // statement are both stored).
    QSet<qint64> m_stored;
};
