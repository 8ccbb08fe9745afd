#pragma once
// The re-posting of the inventory documents and TDS challans of a date range: each kind loads its
// family's headers, tax summaries and bill sundries, the books and the accounts once, deletes the
// old rows of its books, and hands every document to the posting program in its re-posting mode
// (the tables positioned on the document), or every challan to tdspost2.
#include <QString>
#include <functional>

enum class RepostKind {
    Sales,            // books of type S that post and are no broker books
    PartyNotes,       // books SCR and SCD
    GreyPurchase,     // books of type P, kind 1
    ProcessPurchase,  // kind 2
    OtherPurchase,    // kind 3
    YarnPurchase,     // kind 5
    SupplierNotes,    // books PCR, POR and PDR, from the purchase and the other-purchase families
    TdsChallans,      // the challans (book TDS)
};

struct RepostResult {
    bool ok = true;       // false when the kind could not run (its tables or deletions failed)
    int documents = 0;    // documents (or challans) of the range
    int posted = 0;
    int skipped = 0;      // sales documents whose rows were whole (without `fresh`)
    int failed = 0;
    bool stopped = false; // the sales kind stops at its first failed document
};

// Re-posts the documents of `kind` dated from `from8` up to `upto8` (8-character date texts,
// both included). `fresh` (sales only) deletes every sales row of the range first; otherwise a
// document whose ledger rows exist and sum to 0 is left as it is. `progress` gets the running
// number and the count of documents after each one.
RepostResult repostInventory(RepostKind kind, const QString& from8, const QString& upto8, bool fresh = false,
                             const std::function<void(int, int)>& progress = {});
