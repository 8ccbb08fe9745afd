#pragma once
// What the bill-wise reports share: a party's bill-wise rows, the voucher behind a row (one
// table of book kinds and the tables their vouchers lie in), the one delete of bill-wise rows
// that the voucher check and the repairs run, and the two line builders: the bills with their
// payments, and the ledger lines beside their bill-wise rows. The builders are pure.
#include "decimal.h"
#include <QHash>
#include <QString>
#include <QVector>
#include <string>
#include <string_view>

class Connection;
struct RawRow;

inline constexpr qint64 kOpeningUid = 999999999;

// One bill-wise row (olgr) with the names of its party.
struct BillwiseRow {
    qint64 uid = 0, book = 0, party = 0;
    QString date, bn, bndt;         // posting and bill dates as YYYYMMDD
    qint64 vn = 0;
    Decimal amt, disc, tds, intr, bcomm;
    QString drrem;
    QString name, city, phone1, phone2;
    qint64 schedule = 0, agent = 0, group = 0;
    QString agtname, grpname;
    // amt + disc + tds - intr + bcomm: what the row settles.
    Decimal settles() const { return amt + disc + tds - intr + bcomm; }
};

// The select list of a bill-wise row of `olgr o` joined with its party `mas m`, and its reader.
QString billwiseRowColumns();
BillwiseRow readBillwiseRow(const RawRow& r);
// Without the party's name, city and phones when `partyTexts` is false.
BillwiseRow readBillwiseRow(const RawRow& r, bool partyTexts);
// True when the schedule is one of the debtor schedules.
bool debtorSchedule(qint64 schedule);

// ---- the voucher behind a row ----

struct VoucherKind {
    const char* type;       // book type letter
    const char* code;       // book code; nullptr: any
    int bktype;             // book kind; -1: any
    const char* table;
    const char* key;        // the column the row's uid is looked up by
    const char* number;
    const char* amount;
    bool wholeNumber;       // the number is shown as a whole number
    const char* text;
};
// The kinds in the order they are tried; `adjustments` puts the bill-to-bill adjustment
// vouchers first.
QVector<VoucherKind> voucherKinds(bool adjustments);

struct VoucherLookup {
    enum class Outcome { Found, NotFound, UnknownKind, Failed } outcome = Outcome::Failed;
    QString text;           // Found: the information text; Failed: the server's text
};
// Looks the voucher of `uid` in book `book` up by the book's kind.
VoucherLookup lookupVoucher(Connection* c, qint64 uid, qint64 book, bool adjustments);

// ---- the delete of bill-wise rows ----

// Either one voucher's rows of a party (every sign) or a party's payment rows (amt > 0) posted
// from `from8` to `to8`, opening bills left.
struct BillwiseDelete {
    qint64 party = 0;
    qint64 uid = 0, book = 0;       // one voucher
    QString from8, to8;             // the payments of a period (uid 0)
};
struct DeleteOutcome {
    bool ok = false;
    int rows = 0;
    QString error;                  // the server's text; empty when refused by rights
};
// After the delete right of "payrec" (a supervisor passes): in one transaction the rows are
// locked and counted voucher by voucher, each voucher's rows deleted and the count checked;
// a log line for each voucher (party, uid, book, count) once it is committed.
DeleteOutcome deleteBillwiseRows(const BillwiseDelete& what);

// ---- the bill-to-bill ledger ----

// A party's bill-wise row as the ledger takes it. Its dates (YYYYMMDD) carry their numbers
// where they are eight digits, -1 otherwise: eight digits order as their numbers. The bill
// number carries a number made of its first eight characters where each is below U+0100
// (zeros after a shorter one), whose order is theirs: most bill numbers are ordered by it.
struct BillLedgerRow {
    qint64 uid = 0, book = 0, party = 0, vn = 0;
    QString date, bn, bndt, drrem;
    qint64 dateKey = -1, bndtKey = -1;
    quint64 bnKey = 0;
    bool bnKeyed = false;
    Decimal amt;
    Decimal adj;                    // disc + tds + bcomm - intr
};
// Two rows' bill dates and numbers in the order of their texts (QString::compare): negative,
// zero or positive.
int compareBillDates(const BillLedgerRow& a, const BillLedgerRow& b);
int compareBillNumbers(const BillLedgerRow& a, const BillLedgerRow& b);
// The rows in the order posting date, bill number, bill date, the order kept where they tie;
// `room` is used for the moving and left with the rows' husks.
void sortBillLedgerRows(QVector<BillLedgerRow>* rows, QVector<BillLedgerRow>* room);
// The party's texts and keys, the same on every row of its read.
struct BillLedgerParty {
    qint64 schedule = 0, agent = 0, group = 0;
    QString name, city, phone1, phone2;
};
// Reads a party's rows (of billwiseRowColumns()) one after another: a text the row before had
// (the bill's number and dates, which a bill's payments repeat) is shared, not made again; the
// party's own texts are read from its first row.
class BillLedgerReader {
public:
    void read(const RawRow& r, BillLedgerRow* into);
    const BillLedgerParty& party() const { return m_party; }
private:
    struct Kept {
        bool read = false, null = false;
        std::string bytes;
        QString text;
        qint64 key = -1;        // a date's number
        quint64 bnKey = 0;      // a bill number's
        bool bnKeyed = false;
    } m_kept[4];
    bool m_partyRead = false;
    BillLedgerParty m_party;
};

// A line of the ledger. A bill line shows the party's texts beside it; the others leave them
// empty.
struct BillLedgerLine {
    enum class Kind { Blank, Bill, Payment, Total, Unmatched, Grand } kind = Kind::Blank;
    bool paid = false;              // a bill line carrying its first payment
    QString bdate, bn;
    Decimal bamt;
    QString pdate, pbn;
    Decimal pamt;
    int rdays = 0;
    Decimal padj, Netdue;
    QString rem;
    qint64 id_mas = 0, id_mbook = 0, uid = 0;
};
// Days from the bill date to the payment date, both counted; 0 without a readable date, and
// held to the four places of the field.
int billDays(const QString& bndt8, const QString& paid8);
// The lines of one party's rows (in the order posting date, bill number, bill date):
// bills with their payments, the payments no bill took, the grand total.
QVector<BillLedgerLine> buildBillLedger(const QVector<BillLedgerRow>& rows, bool receivable);

// ---- the ledger against its bill-wise rows ----

struct ReconLedgerLine {
    QString date;                   // YYYYMMDD
    qint64 uid = 0, book = 0, vn = 0;
    Decimal amt, balance;
    QString desa;
};
struct ReconLine {
    QString date, desa;             // date DD/MM/YY
    Decimal dramt, cramt, bal;
    QString balcd, olgbndt, olgbn;
    Decimal olgamt;
    QString olgcd;
    Decimal olgdiff;
    QString diff;
    int rcno = 0;
    qint64 id_mas = 0, id_mbook = 0, uid = 0;
    int olgrextra = 0;              // 0 ledger and its rows, 9 blank and title, 1 extra
    QString dt;                     // YYYYMMDD on the ledger line itself
};
struct ReconFacts {
    qint64 party = 0;
    QString from8;
    QVector<ReconLedgerLine> ledger;            // in the ledger's order
    QVector<BillwiseRow> rows;                  // the party's rows by posting date, bill number, bill date
    QHash<qint64, QString> bookNames;
    QHash<qint64, bool> journalBooks;
    // A journal ledger line's journal line: book and amount (two decimals) to euid.
    QHash<QString, qint64> journalLines;
    static QString journalKey(qint64 book, const Decimal& amt);
};
QVector<ReconLine> buildRecon(const ReconFacts& f);
