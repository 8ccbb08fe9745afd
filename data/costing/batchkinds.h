#pragma once
// The process batches as one table of kinds: jet and jigger, farmatex, mercerise, farmatex for
// trade costing and chemical batches differ only in the rows of this table (their tables and
// statement programs, how their serial is counted and tested, their party or process type, their
// rate proposal, their tally policy and summary builder, their captions); one engine serves all.
#include "decimal.h"
#include "valuebag.h"
#include <QDate>
#include <QString>
#include <QVector>

class Connection;
struct SummaryDescriptor;

enum class BatchKindId { JetJigger, Farmatex, Mercerise, TradeFarmatex, Chemical };

// How a new consumption line's rate is proposed.
struct RateRule {
    enum Kind { MasterPrice, LastPurchase };
    Kind kind = MasterPrice;
    // LastPurchase: the newest toprl line of the chemical in books of these codes; its additions
    // per unit of the `priceon` basis ("M" or "K": meter, else pcs) when `priceonSplit`, else per
    // meter; then `percent` of that rate, rounded to 2 decimals, added. No such line: the master price.
    const char* books = "";
    bool priceonSplit = false;
    int percent = 0;
};

// How the tally lines of a batch are made from its recipe and its consumption.
struct TallyPolicy {
    bool btypeFromRecipe = true;   // false: btype 0 on every tally line
    int ptype = 0;                 // ptype of every tally line
    bool factorFromWeights = false;// true: F = consumed weight / recipe weight; false: the batch factor given
};

struct BatchKind {
    BatchKindId id;
    const char* key;
    // Tables: header, lines, summary rows (none for chemical batches; trade batches only delete
    // them), recipe header and lines.
    const char* header;
    const char* lines;
    const char* summary;
    const char* recipeHeader;
    const char* recipeLines;
    // The recipe header's column that picks the recipe: the base marka, or the compound made.
    const char* recipeKey;
    // Statement programs: header insert and update, line insert and update, summary row insert.
    const char* headerInsert;
    const char* headerUpdate;
    const char* lineInsert;
    const char* lineUpdate;
    const char* summaryInsert;
    // Serial scope: branch and financial year always; also the unit, also the process type. The
    // savers of one scope queue on the row `serialLock` of the unit (munit) or the branch (mbrnch).
    bool serialByUnit;
    bool serialByProcessType;
    const char* serialLock;
    bool hasParty;          // id_mas on header and lines
    bool hasProcessType;    // proctype and isuproc on header and lines
    // A new batch whose trimmed number another batch of its scope has (compared case-sensitively)
    // is refused with `duplicateText` and that batch's date (DD/MM/YYYY); null: no test.
    const char* duplicateText;
    RateRule rate;
    // mproc.ptype of the machines offered ("Process/Machine No."); jet and jigger offer two lists.
    int machinePtype;
    int machinePtype2;
    bool recalcCosts;       // the recalculation recomputes the total and per-unit costs
    TallyPolicy tally;
    const SummaryDescriptor* summaryBuilder;   // null: no summary rows
    // Captions.
    const char* caption;
    const char* title;
    const char* flagCaption;
    const char* consumptionPage;
    const char* headerSaved;
};

const QVector<BatchKind>& batchKinds();
const BatchKind& batchKind(BatchKindId id);

// The scope a batch's serial is counted in.
struct BatchScope {
    qint64 unit = 0;
    qint64 branch = 0;
    int processType = 0;        // mercerise
    QDate yearBegin, yearEnd;   // the working financial year
};
// The condition over `kind`'s headers of that scope (dates compared as YYYYMMDD text).
QString batchScopeCondition(const BatchKind& kind, const BatchScope& scope);

struct BatchSerial {
    bool ok = false;
    qint64 serial = 0;
    bool duplicate = false;     // refused: the number is taken
    QString message;            // the refusal, in the screens' words, or the server's reason
};
// The next serial of the scope inside the save's transaction of `c`: the scope's lock row is
// locked, then every header of the scope counts (also one saved without lines yet); with a
// batch number given, the kind's duplicate test runs in the same transaction.
BatchSerial nextBatchSerial(Connection* c, const BatchKind& kind, const BatchScope& scope, const QString& batchNo = {});

struct BatchHeaderSave {
    bool ok = false;
    qint64 uid = 0;
    qint64 serial = 0;
    bool duplicate = false;
    QString message;
};
// Saves a new batch header in one transaction: the serial (the typed one is not used) and the
// duplicate test, then the kind's header insert with `values` (the program's input values; the
// serial, unit, process type and branch are set here). Nothing is written when refused. Without
// `testNumber` the kind's duplicate test is left out (a number that may serve several batches).
BatchHeaderSave insertBatchHeader(Connection* c, const BatchKind& kind, const BatchScope& scope, ValueBag values,
                                  bool testNumber = true);

// The rate proposed for a new consumption line of `chemical` (an mcprd id) by the kind's rule.
Decimal proposedRate(Connection* c, const BatchKind& kind, qint64 chemical);
