#pragma once
// Bill-to-bill adjustment of one amount against a party's open bills.
//
// The adjustment set is a named local result set with the olgr layout of the catalogue: one row
// per open item of the party (its bill number, bill date and net outstanding in `amt`, credit
// positive) or per new reference (amt 0, isnewadj 1). The window "forms\acc\accbilldue" fills
// `recamt` (credit positive), `disc`, `intr`, `tds` (with the sign of the adjustment side),
// `bcomm` and `sretadj` (as entered), `tik` (1 while ticked), `billsett` and, with OSMULTIACS,
// the five adjustment accounts. The opener owns the set: it may open the window on it again
// (the set is then shown as it stands) and turns it into its bill-wise rows with toBillRows
// when the voucher is saved.
#include "decimal.h"
#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

class Connection;
struct RawRow;

// What an opener hands the window. Dates are 8-digit texts (YYYYMMDD).
struct BillDueRequest {
    QString idf1;             // name of the adjustment set
    qint64 mas21 = 0;         // the party (mas.id)
    Decimal amt21;            // the amount as the voucher carries it
    bool recvbl21 = true;     // true: the entry credits the party (its debit items are cleared)
    QString date21;           // as-on date: rows dated up to it are read
    QString refdt21;          // reference date: new references and the day counts
    QString refno21;          // kept; not otherwise used
    QString nar21;            // default remark of adjustments
    bool addmode21 = true;    // false: a saved voucher whose own adjustments are restored
    qint64 uid21 = 0;         // the voucher's uid (a journal: the line's id)
    qint64 bkCode21 = 0;      // the voucher's book (mbook.id)
    QString bkSub21;          // C, B, J...: F10 allowed; SCR, SCD: no drill-down; ADJ: no return adjustment
    std::optional<int> DispOnly;  // set: display only
    QString CrsrOlgr;         // journal openers: the journal's bill-wise rows being entered
    bool aborted = false;     // written back: left with F10
};

inline const QString kBillDueScreen = QStringLiteral("forms\\acc\\accbilldue");
inline const QString kNoBillDueSet = QStringLiteral("Error Creating Tempoprary File to Store Data");

// Opens the window on `req` modally through the screen registry (so that any area may open it)
// and leaves `aborted` in it. False when the window did not open.
bool runBillDue(BillDueRequest& req);
// The request of the window being built by runBillDue; null otherwise.
BillDueRequest* pendingBillDue();

// Side of an amount of the set: 'C' above 0, 'D' below, ' ' at 0.
QChar billSide(const Decimal& amt);
// A number of the set as an amount to the paisa (local sets hold reals).
Decimal paisa(const QVariant& v);

// The first as-on date of a request: "20290331" when NETOSBILL is on, else date21.
QString billDueAsOn(const BillDueRequest& req);

// Loads the party's open items dated up to `asOn` into a fresh set named req.idf1:
// groups of (bill date, trimmed bill number) whose net is not 0, the first row of each group
// giving its other columns; a saved voucher's own rows are left out of the read (its new
// references kept) and restored as its adjustments. For journal books the rows of the journal's
// other lines count from req.CrsrOlgr only: their stored rows are left out of the read.
enum class BillDueLoad { Ok, NoSet, ServerFailed };
BillDueLoad loadOpenItems(const BillDueRequest& req, const QString& asOn);

// Proposed number of a new reference of `party`, from the count n of the party's olgr rows
// dated `countDate8` with an amount above 0 (receivable) or below 0 (payable): "PART" for n 0,
// else "PART" and n+1 (Window) or n (Voucher). A number that the party already has with the
// bill date `billDate8` (empty: the count date), or that stands in the set `set`, moves on to
// the next free one, so two new references never become one bill.
enum class PartNumbering { Window, Voucher };
QString proposePartNumber(qint64 party, const QString& countDate8, bool receivable, PartNumbering rule,
                          const QString& set = {}, const QString& billDate8 = {});

// The same in two steps, for a caller that sends the reads with statements of its own: the two
// reads (the count, then the numbers taken) as one text, and the number once their rows are in.
struct PartNumberReads {
    QString sql;
    qint64 count = 0;
    QSet<QString> taken;
    // Takes a row of the reads' results `first` (the count) and `first` + 1 (the numbers).
    void read(const RawRow& row, unsigned first);
    QString number(PartNumbering rule) const;
};
PartNumberReads partNumberReads(qint64 party, const QString& countDate8, bool receivable, const QString& billDate8 = {});

// The existing items of the set that carry an adjustment (recamt, disc, intr, tds or bcomm not
// 0), by trimmed bill number and bill date, at the outstanding the window showed.
QHash<QString, Decimal> adjustedOpenItems(const QString& set);
// Inside the save's transaction: locks the party's row, then reads its items again (the rows of
// voucher (uid, book) left out as the window leaves them out) and sets `agree` false when one of
// `shown` is no longer open by what the window showed (another desktop adjusted it meanwhile).
// False when the server refused the lock or the read.
bool openItemsAgree(Connection* c, qint64 party, qint64 uid, qint64 book, const QHash<QString, Decimal>& shown, bool& agree);

// A fresh copy of the set `source` as `copy` (an empty set of the olgr layout when `source` is
// not open): a save works on the copy, so a refused save leaves the set as the window left it.
bool copyBillSet(const QString& source, const QString& copy);

// The voucher's side of a saved adjustment: the set turned, in place, into the voucher's
// bill-wise rows ready for CursorToMysql. Rows without effect are dropped (CashBank: recamt +
// disc - intr + tds + bcomm is 0; Journal: first recamt + disc + intr + tds is 0, then the same
// test); adjusted existing bills get isnewadj 0; every row gets amt = recamt, recamt 0, the
// stamp's values and cd "D" below 0, else "C". False when the set is not open.
enum class EmptyRowRule { CashBank, Journal };
struct BillRowStamp {
    qint64 uid = 0, book = 0, branch = 0, agent = 0, party = 0;
    QString date8;
};
bool toBillRows(const QString& set, EmptyRowRule rule, const BillRowStamp& stamp);

// The voucher list that shows the voucher of a bill-wise item, by its book (mbook `type`,
// `book`, `bktype`, `NewPosting`) and the business type, from the window's table of the
// drill-down router (drilldown.h): consumables sales books of kinds 4 to 6 open invshowpur; none for opening bills, cash, bank and journal books and the
// other books. `nongst`: the note series travels with it.
struct DrillRoute {
    QString menuid1, bksub, module;
    bool nongst = false;
    // A felt finishing company's note (an "O" book SCR, SDP or SCD in business type 4): a claim
    // (crdtype 1) opens ffp_claimadd, any other note `module`, the discount voucher entry.
    bool feltNote = false;
};
std::optional<DrillRoute> drillRoute(const QString& type, const QString& book, int bktype, bool newPosting, int busstype);
// Opens the voucher that made item (uid, id_mbook) for viewing through the route's screen, with
// the hand-over of a single voucher from the bill-wise list; a felt note opens its entry for an
// edit as a ledger line does, after the edit right of its menu ("641"). False when nothing opened.
bool openSourceVoucher(qint64 uid, qint64 book);
