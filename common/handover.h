#pragma once
// The hand-over record: values an opener sets, field by field, just before it opens a screen,
// and that the screen copies when it is built (and may write back when it closes). A value
// that an opener does not set keeps whatever an earlier task left in it.
#include "decimal.h"
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// What the outstanding options hand the report screen at each show (the report screen reads
// them when it loads). date1 goes to ctx().date1 as well, which keeps it after the options close.
struct DueOptions {
    bool rcvbl = false;         // true receivables (debtors), false payables (creditors)
    int style1 = 1;             // format, 1 to 11
    int filtrType = 1;          // filter button, 1 to 7
    QString FltrMasName;        // MAS, AGT, AREA, AGM, SCH, AGRP or QLT
    bool fgrpsum1 = false;      // filter group summary
    int ag11 = 60, ag22 = 90, ag33 = 120;   // ageing limits in days
    QDate date1;                // as-on date
    QDate partdate1;            // part-upto date
    bool intp1 = false;         // interest print
    bool odp1 = false;          // over due days print
    bool is_drnlist1 = false;   // debit notes in the bill list
    int crday1 = 0;             // 1: less the party's credit days
    int abdue1 = 0;             // above due days; 0 no limit
    int ndyear1 = 365;          // days in a year
    bool is_sprate = false;     // special rate
    bool sumonly1 = false;      // summary only
    bool ageing1 = false;
    bool is_OnlyBill = false;   // only bills, no part information
    Decimal NetDueamt1;         // the total limit amount
    bool is_amtwise1 = false;   // "Total Outstanding Not More Than " ticked
};

class TrialWorkTables;

struct HandOver {
    QString menuid1;        // the menu id being run
    QString bk1;            // book kind: S sales, P purchase, O other, C cash, B bank, J journal
    QString bksub;          // screen subtype (SLI, SIP, PUR, CBK, ..., FMEMRPT)
    QString bkcode21;       // a book code (mbook.book) on the way into a book selection, the chosen
                            // book's id from there on
    int autogen21 = 0;      // 0: vouchers entered by hand
    qint64 unitcd21 = 0;    // unit challans and batch lists: the process unit (munit.id), also
                            // named unitcode21
    QString unitname21;     // batch lists: the process unit's name
    int blchtype21 = 0;     // mercerise batch lists: the mercerise process type (1 to 5)
    bool rcvbl21 = false;   // dues: true receivables, false payables
    bool istb1 = false;     // true: trial balance; false: a final-accounts statement
    QString lsch1;          // schedule kinds of the left and right side of a statement
    QString rsch1;
    int asch21 = 0;         // 0: all schedules
    QString grp21;          // empty: no group chosen
    TrialWorkTables* trialTables = nullptr;   // the opener's trial-balance tables (not owned)
    bool addmode21 = false; // a new voucher, line or user (false: an edit)
    QString ucode21;        // user screen: the user's code
    QString runmode;        // user screen: 'cpsw' for the password change
    QString uname21;        // rights editor: the user's name

    // Book selection: its list filter and subtype, from opening until Exit.
    QString fltrstr;
    QString bksubtyp;
    // Book selection's Continue.
    int BkType1 = 0;        // the chosen book's kind (mbook.bktype)
    int NewPosting1 = 0;    // the chosen book's "New Calculation Method"
    qint64 GdwnCode21 = 0;  // godown of a godown issue, inward or return; 0 for the others
    int FoldStockTyp1 = 2;  // 1 opening stock of lumps, 2 finish/packing folding register
    int FoldRectyp1 = 1;    // 1 goods receive, 2 goods issue
    qint64 Id_mStage1 = 0;  // stock stage of a cloth stock entry
    qint64 StageId1 = 0;    // cloth stock entry: the stage the entry screen adds to
    int NonGst1 = 0;        // note series: 0 GST, 1 non-GST

    // Sales vouchers: list, entry and line screens.
    qint64 uid21 = 0;       // voucher to open or work on; -99 for a new one
    qint64 currentUid21 = 0; // voucher the list shows after the entry closes
    bool showrun = false;   // a list opened the entry
    bool LedgerEditMode = false; // a ledger screen opens one voucher
    bool OlgrEditMode = false;   // the bill-wise adjustment opens one voucher
    qint64 euid21 = 0;      // line for a line screen; -9 for a new line
    QString crDt21;         // TDS challan line screen: the default credit date (year-month-day text)
    int bktype21 = 0;       // the entry's book kind
    QString bksubtype21;    // the entry's subtype
    int invItemLimit21 = 0; // the book's item limit (0: none)
    bool EntryCrossedLinkd = false; // grey entry: the edited job-receipt line was taken further
    QString CallFormName;   // grey entry: its name, set before the amount-only note line
    // Lot issue of a despatch line: its subtype and the line's stored received line.
    QString bksub21;
    qint64 old_recuid = 0;
    bool ISMAKEASK21 = false; // consumables lines ask the company of make (mbook.ismakeask)
    qint64 invuid21 = 0;    // voucher of the link and rate screens
    QString linkfll21;      // link viewers: the line table of the list's book
    QString bkSub21;        // search: subtype; print screens: the book's subtype
    bool TptCopyPrint = false; // print screen: open in transport-copy mode (no opener sets it)
    QString sipbkcode21;    // order search: the slip book a slip is generated for
    qint64 PurUid21 = 0;    // grey deal search: the grey voucher that takes the deal
    int defaopt21 = 0;      // search: option preselected (1 to 5)
    qint64 olduid1 = 0;     // search: uid shown before the search
    qint64 ouid21 = 0;      // voucher a screen opened from the list returns to
    int iscancel21 = 0;     // order management: the shown voucher's cancel, settle and hold marks
    int issettle21 = 0;
    int isHold21 = 0;
    qint64 lrinvuid21 = 0;  // e-way bill, consigner, supply-from and lorry-receipt screens: the voucher
    int oprh21 = 0;         // transport bill feed: 1 from the consumables purchase list (toprh), else tpurh
    qint64 SrchUid21 = 0;   // search by order number: the invoice found; -99 for none
    qint64 PzrUid = 0;      // order recount: the order
    bool callfrominv = false; // order search opened from a voucher list: no challan generation
    // The screen that opened a line screen, and the list a search screen answers; cast to the
    // interface the caller implements (a deleted screen reads as null).
    QPointer<QObject> callFromForm1;
    QPointer<QObject> formName1;
    // Transport bale summary: the header and line tables it counts (empty: those of the book in
    // bkcode21 and bksub).
    QString invflh, invfll;
    // Packing-slip report screen: the report it draws (performachallan, pslipsummary, ...).
    QString option1;
    // Cost report screens: the report type the Cost Reports menu sets before it opens one.
    int opt1 = 0;
    // Order report menus: the assortment book (else the order book), dispatched rather than due,
    // cancelled rather than settled.
    bool isAssort21 = false;
    bool isDispatch21 = false;
    bool isCancel21 = false;
    // Declaration form screens: true for VAT 47 forms, false for C forms.
    bool isVat47 = false;
    // Purchase register: PUR the purchase bills, PCR the goods returned to suppliers.
    QString runType;

    // Master entry screens (forms/shared/masterbase.h). The lookup lists and the list screens
    // set these just before they open an entry screen.
    QVariant code21 = -99;      // the row to edit; 0 for an add from a list, -99 from a lookup
    bool addmode = true;        // true: add; false: edit
    bool frmmaster = false;     // true: opened from the master's own list screen
    QString invkalias;          // the lookup's kind of master (masterKind())
    bool copyolddata = false;   // product screens: false, a new product starts empty
    // Product entry in copy mode: the other company-year database and its product, and the id
    // of the product added here (the caller sets -99; below 0: none added).
    QString dbname1;
    QVariant old_prd_id, id_mprdNew = -99;
    QVariant mas21, prd21, pack21;   // stamp kinds: party, product and packing of the stamp
    QString PrdId1, prdcode21;  // rate and batch kinds: the lookup's product
    // The row handed to a delete-and-merge screen, by the master's table.
    QVariant id_mas21, id_magt21, id_magm21, id_mtpt21;
    QString name21;             // cities: the trimmed name
    QVariant id21;              // books and TDS masters: the row in place of code21
    QVariant id_mbook21, id_mstcat21;
    // Item masters: the packing, chart, colour, product (or consumable) and marka handed to their
    // delete screens.
    QVariant id_mpack21, id_mchart21, id_mclr1, id_mprd21, id_mmarka21;
    QVariant idmas21, idmtdsnt21;    // TDS masters: the party and the nature
    QString Gstdata1;           // taxpayer details fetched for the account screen
    // Opening balances: the account's opening in the working branch, handed to the net feed
    // with mas21 (credit positive).
    QVariant opbal21;

    // Cash and bank books: the book chosen in the book selection and its name, the voucher the
    // entry edits (-99 a new one), receipt or payment, opened from the book list, and the row a
    // search across the bank books picked (-99 none).
    qint64 bk21 = 0;
    QString bkname;
    qint64 unq21 = -99;
    bool payrec21 = true;
    bool showmode = false;
    qint64 UidToJump = -99;

    // Outstanding options: set by its show just before a report screen opens.
    DueOptions dueopts;
    // Book reports: the register's side (1 receipts, 2 payments) and one row a month.
    int cbrep = 1;
    bool month21 = false;
    // Tick-list window (frmselemultimas): the open list shown, its leading columns shown, their
    // widths (comma separated) and the window title.
    QString MasAliaName;
    int Cols = 1;
    QString ColWdths;
    QString Title2Disp;

    // Sets one field by its name (case ignored); false for a name the record does not hold.
    bool set(const QString& field, const QVariant& value);
    // Every field by name, for traces and tests (a screen field by its object name).
    QVariantMap toMap() const;
};

HandOver& handover();

// Keeps the hand-over record as it stands and puts it back when the scope ends: an opener sets
// its values inside, and its caller finds its own record again when the opened screen closes.
class HandOverScope {
public:
    HandOverScope() : m_saved(handover()) {}
    ~HandOverScope() { handover() = m_saved; }
    HandOverScope(const HandOverScope&) = delete;
    HandOverScope& operator=(const HandOverScope&) = delete;
private:
    HandOver m_saved;
};
