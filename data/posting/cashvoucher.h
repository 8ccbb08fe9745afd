#pragma once
// A voucher of a cash or bank book (a receipt, a payment or a contra between two books): the
// rules its entry screen proposes and shows by (numbers, narration, GST halves, balances, the
// cheque book), and its save. The save runs its checks in order and then writes everything in
// one transaction: the old rows of an edit, the book rows (tcbl), their links, the ledger rows
// through the posting row writer, the bill-wise step and lgrok. An edit keeps the voucher's uid
// and uid_parent, so every link that points to it survives.
#include "decimal.h"
#include "valuebag.h"
#include <QDate>
#include <QString>

struct CashBook {
    qint64 id = 0;
    QString name, shrtnm;
    QChar kind;                 // 'C' cash, 'B' bank
    qint64 account = 0;         // the book's own account (mbook.id_mas)
    QString gstin;
    QDate lock;                 // on or before 1 April 2000: not locked
    bool isBank() const { return kind == u'B'; }
    bool isCash() const { return kind == u'C'; }
    bool locked(const QDate& d) const;
};

// The book's mbook row; false when it cannot be read.
bool readCashBook(qint64 id, CashBook& book);

struct CashVoucher {
    // Identity as loaded (0 for a new voucher) and links.
    qint64 uid = 0, uidParent = 0, uidBslip = 0, uidJrnl = 0;
    qint64 chqbk = 0;           // the cheque-book row found for its number
    QString addUser, addTime;   // the first adder of a loaded voucher
    bool receipt = true;
    bool contra = false;
    QDate date, vndt, vchdate, clrdate;
    bool clear = false;
    qint64 dvn = 0, vn = 0, bslno = 0;
    qint64 proposedDvn = -1, proposedSlip = -1;   // the screen's proposals (-1: none)
    qint64 account = 0, agent = 0, discac = 0, tdsac = 0, branch = 0, gstType = 0;
    qint64 second = 0, agency = 0;   // id_mas2 (an agency voucher's principal) and id_magy
    QString accountName;
    Decimal amt, disc, intr, commi, scheme, tds;   // as entered, positive
    Decimal gst, sgst, cgst, igst;
    Decimal loadedAmt;          // the amount at load (edit), positive
    int gstInAmt = 1;           // 1 "GST Included"; a stored 2 is kept but posts as 1
    QString bank, bank2, chqref, gstin, hsncode;
    QString des[4];
    bool tcsIgnore = false;
    qint64 discvn = 0;
    QString discnar;
    // The bill-by-bill adjustment: bill-wise for this voucher, the amount last adjusted, and
    // the names of the adjustment set and of the back-dated allowance table it was made in.
    bool billWise = false;
    Decimal adjusted;
    QString idf1, didf;
    bool isNew() const { return uid == 0; }
};

// ---- Rules of the entry ------------------------------------------------------------------
// The daily voucher number: one more than the highest of the book on the date (with
// `continuous`, in the working financial year); 1 when there is none.
qint64 proposeDvn(qint64 book, const QDate& date, bool continuous);
// The slip number of a bank receipt: 1 when the year has none; the highest plus one when the
// date is after that slip's date; else the highest itself (the open slip).
qint64 proposeSlip(qint64 book, const QDate& date);
// Cash in hand at the end of `date` in the working branch, by the book list's rule: minus the
// book account's opening, plus the book's rows, plus the cash sales and less the cash purchases
// when settings name their accounts.
Decimal cashInHand(const CashBook& book, const QDate& date);
// The account's balance up to `date` in the working branch with its opening (0 for a book's
// own account).
Decimal accountBalance(qint64 account, const QDate& date);
// The side of a balance text: the voucher entry's "CR" above 0, "DR" below and none at 0; the
// ledger's "Cr" at 0 and above, "Dr" below.
enum class BalanceSides { Voucher, Ledger };
// "     1234.50 CR": the absolute value right-aligned in 12, a blank, the side.
QString balanceText(const Decimal& balance, BalanceSides sides = BalanceSides::Voucher);

struct GstSplit {
    Decimal sgst, cgst, igst;
};
// All of the GST as IGST for another state; else SGST is half rounded to 2 decimals and CGST
// the rest, so the two always add up to the GST.
GstSplit splitGst(const Decimal& gst, bool otherState);
// True when the GSTIN's state differs from the company's (setting cgstin).
bool otherStateGstin(const QString& gstin);

// The first narration line from the bank name, the transfer reference and the number. `style`
// 1 is NARSTYLE 1; `type4` the business type 4 style (which wins).
QString cashNarration(const CashBook& book, bool receipt, const QString& bank, const QString& ref,
                      qint64 number, int style, bool type4);

struct ChequeFound {
    qint64 uid = 0;             // 0: not in the cheque book
    bool cancelled = false;
    QString info;               // the information line
};
// The cheque `number` in the book's cheque book (active rows only).
ChequeFound findCheque(qint64 book, qint64 number);

// ---- The save ----------------------------------------------------------------------------
struct CashSaveResult {
    bool ok = false;
    qint64 uid = 0;             // the saved voucher's uid
    QString focus;              // a refused check's field: "date", "amt", "account", "adjust"
};

// The checks, in order (a refusal has shown its message and writes nothing), then the
// transaction. On success `v` holds the saved identity and numbers; on failure it keeps the
// identity it was loaded with, so a second save starts from the same state.
CashSaveResult saveCashVoucher(const CashBook& book, CashVoucher& v);

// The rows whose highest daily number the next one follows: the book's on the date, or with
// `continuous` its rows of the working financial year.
QString cashDvnCondition(qint64 book, const QDate& date, bool continuous);
// The statement program's values of a book row of the voucher (uid_parent 0: set after the
// insert, when the row's uid is known).
ValueBag cashBookRowBag(const CashBook& book, const CashVoucher& v);
// Inserts a book row and reads its uid back, in one checked step: -1 when the statement cannot
// be built or the server refuses it (`error` says why; `sql` gets the statement when built).
qint64 insertCashBookRow(const ValueBag& bag, QString* error, QString* sql = nullptr);

class PostingRows;
// The values every ledger row of the voucher `uid` carries (book, branch, date, number, the
// save narration).
void cashLedgerValues(PostingRows& p, const CashBook& book, const CashVoucher& v, qint64 uid);
// The ledger rows of the voucher `uid` (no contra) in one send: Save replaces every ledger and
// bill-wise row of an edited voucher; Repost replaces its ledger rows and the pending-interest
// bill (INT.DUE) that the posting writes, leaving its bill-by-bill adjustment alone.
enum class CashPosting { Save, Repost };
bool postCashLedger(const CashBook& book, const CashVoucher& v, qint64 uid, const QString& delPlace, CashPosting mode);
// The narration stored with the voucher's ledger rows.
QString cashSaveNarration(const CashBook& book, const CashVoucher& v);
