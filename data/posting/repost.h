#pragma once
// The re-posting of a date range, kind by kind: the kinds are the rows of one table (their
// boxes and captions, books, document families, selection, skip rule and what a failure does)
// run by one runner. Every document is one transaction: its row locked and read after the lock
// (a document saved meanwhile posts as saved), its own rows replaced by the routine that its
// save uses (the cash and bank rows, the journal lines, the posting program in its re-posting
// mode, the challan posting); a failed document keeps its old rows. When a kind gets to its end,
// the rows of its books in the range that no document of the kind owns are removed.
#include "decimal.h"
#include <QString>
#include <QVector>
#include <functional>

enum class RepostKind {
    CashBank,         // books of type C and B: the single-row vouchers of tcbl
    Journal,          // books of type J: the journals of tjll
    Sales,            // books of type S that post and are no broker books
    PartyNotes,       // books SCR and SCD
    GreyPurchase,     // books of type P, kind 1
    ProcessPurchase,  // kind 2
    OtherPurchase,    // kind 3
    YarnPurchase,     // kind 5
    SupplierNotes,    // books PCR, POR and PDR, from the purchase and the other-purchase families
    TdsChallans,      // the challans (book TDS)
    MissingSales,     // sales invoices without ledger rows or without bill-wise rows
    Salary,           // salary sheets: no posting of them exists, the box stays disabled
};

enum class RepostRoutine { CashBank, Journal, Posting, TdsChallans, MissingSales, None };

struct RepostFamily {
    const char *h, *h2, *calc;
};

struct RepostKindRow {
    RepostKind kind;
    const char* box;          // check box name
    const char* label;        // check box caption
    const char* start;        // caption when the kind starts
    const char* voucher;      // caption of each document ("" for none)
    RepostRoutine routine;
    const char* books;        // the kind's books: a condition on mbook b
    QVector<RepostFamily> families;   // in trading mode every purchase kind reads tpurh
    bool purchase;            // a purchase kind (trading mode reads it from tpurh)
    const char* selection;    // a further condition on the header h
    bool skipWhole;           // without "fresh": a document whose rows exist and sum to 0 stays
    bool stopOnFailure;       // the kind stops at its first failed document
    bool cleanup;             // rows of its books in the range that no document owns go at the end
    bool inAll;               // ticked by "All"
    bool enabled;
};

// The kinds in the order a run takes them.
const QVector<RepostKindRow>& repostKinds();
const RepostKindRow& repostKind(RepostKind kind);

struct RepostResult {
    bool ok = true;       // false when the kind could not run (a read or delete failed)
    int documents = 0;    // documents (or challans) of the range
    int posted = 0;
    int skipped = 0;      // documents left as they were
    int failed = 0;
    bool stopped = false; // the kind stopped at a failed document
};

// A sales invoice missing in the ledger ("Zlgr") or in the bill-wise rows ("Olgr").
struct MissingSale {
    qint64 uid = 0, book = 0, party = 0;
    QString part, date8, bn, partyName, city;
    Decimal netamt;
    bool billWise = false;
};

struct RepostOptions {
    QString from8, upto8;     // 8-character date texts, both included
    bool fresh = false;       // sales: every row of the range is posted again
    // After each document posted: its caption (the kind's, or the part's for missing sales),
    // its running number among those read, the count, and how many were posted (skipped ones
    // move no bar).
    std::function<void(const QString& caption, int done, int count, int posted)> progress;
    // The missing sales found, before any is posted (not called when there are none).
    std::function<void(const QVector<MissingSale>&)> missingFound;
};

RepostResult runRepostKind(const RepostKindRow& kind, const RepostOptions& options);

// The same for one kind with its plain options.
RepostResult repostInventory(RepostKind kind, const QString& from8, const QString& upto8, bool fresh = false,
                             const std::function<void(int, int)>& progress = {});
