#pragma once
// The table family of a sales voucher book: which server tables hold its headers, tax
// summaries, lines, line details, consignor rows and sundries, and which challans its vouchers
// may take over, with the values a voucher list or entry sets when it loads (second account,
// book kind, lock date, unit, challan selection, item limit). Chosen once per load from the
// subtype of the task; screens pass the result on instead of recomputing it.
#include <QDate>
#include <QString>

// The columns of the book row (mbook) that the family reads.
struct SalesBook {
    qint64 id = 0;
    QString book;           // book code
    QString name;
    int bktype = 0;         // book kind
    bool retbus = false;    // the voucher carries a second account
    QString booklock;       // lock date as server date text; empty when not locked
    qint64 idMas = 0;       // the book's unit under cost-centre working
    bool challansel = false;
    int itemlmt = 0;
    bool gstbook = false;   // "GST BOOK": grey entries that show a second account require it
    qint64 idDrhead = 0;    // the debit account the book's last grey purchase or note took
};

enum class FamilyScreen { List, Entry };

struct VoucherFamily {
    QString subtype;
    // Tables of the family; empty where the family has none.
    QString invflh, invflh2, invfll, invflld, invflht, invflhcalc, invfllcalc;
    // Grey and job-work books: the piece rows of the lines, and the statement programs that
    // insert a header and a line.
    QString invfll2, headerProgram, lineProgram;
    // The stored stepping function of the headers; empty for a subtype outside the six, whose
    // list looks nothing up.
    QString stepping;
    // Challans the voucher may take over; chflh empty means none. chfld and chflh2 are set by
    // the entry only; for SIP the entry's chfll names the order lines its lines draw on.
    QString chflh, chfll, chfld, chflh2;
    QString chfll2;         // grey entries: the piece rows of chfll

    bool askDbAc = false;   // a second account (id_drcode); grey entries: a second account is required
    int bktype = 0;         // book kind: the book's for SLI and SIP, else the business type
    QDate lockDate;         // vouchers dated on or before it are locked
    QString bookName;       // named by the lock's refusal
    qint64 unitId = 0;      // cost-centre working: the book's unit; unit challans (PUC): the
                            // opener's process unit
    int autogen = 0;        // unit challans: 1 the auto-generated ones, 0 the others
    int unitType = 0;       // and its type (filled by loadVoucherFamily)
    bool enableChallan = false; // entry: challans may be selected
    int itemLimit = 0;      // entry: item limit (0: none)
    bool orderLinesInOrderBook = false; // chfll is the order book's line table
    bool consumables = false;   // a voucher of the consumables and godown books
    bool agency = false;        // a voucher of the agency trade (business types 5 and 7)
};
// The agency trade books its principals' sales: the yarn agency (5) and the fabric agency (7)
// share its vouchers, lines and calculation.
inline bool agencyTrade(int busstype) { return busstype == 5 || busstype == 7; }
// A grey or job-work voucher: PUR and PIC of a consumables book share the grey letters but are
// consumables vouchers.
bool isGreyFamily(const VoucherFamily& f);

// The subtypes a consumables and godown book serves: godown receipts, issues, returns and
// opening stock and purchase returns always; purchase bills and challans of book kind 3; sales
// invoices of book kinds 4 and 6.
bool isConsumablesVoucher(const QString& subtype, int bookKind);

// The colour rows of the lines of a subtype's vouchers: tpzrlc for orders (PZR), topnlc for
// challans (SIP), empty for the others. Always the company's own table, as the lines are: an
// order entered here keeps its lines and their colour rows in this company also with
// PZRMULTIPLE on, which moves only the order book that challans draw on to its database.
// Screens that write the rows and procedures that delete them name the table through this.
QString lineColourTable(const QString& subtype);

// The family of `subtype` for `book`; the grey and job-work subtypes take the rows of
// data/grey/greybooks (their unit and auto-generated flag come from the opener). Pure: the order-book database is not applied here
// (see loadVoucherFamily).
VoucherFamily voucherFamily(const QString& subtype, const SalesBook& book, int busstype, bool costcenter,
                            FamilyScreen screen);

// Reads the book row by id. false when the book is missing or the read failed.
bool readSalesBook(int conn, qint64 id, SalesBook* out, QString* error = nullptr);
class ResultSet;
// The book of the current row of a result set holding mbook's columns (a screen's own read of
// the book row).
SalesBook salesBookOf(const ResultSet& row);

struct FamilyLoad {
    bool ok = false;
    VoucherFamily family;
    QString error;
};
// The family of the task as a screen loads it: the book row by id, the unit's type under
// cost-centre working (setting COSTCENTER) and the order lines in the order book's database.
// A book that cannot be read or an order database of an unusable name fails with the reason.
FamilyLoad loadVoucherFamily(const QString& subtype, qint64 bookId, FamilyScreen screen);
// The same for a book row the screen has read already.
FamilyLoad loadVoucherFamily(const QString& subtype, const SalesBook& book, FamilyScreen screen);
