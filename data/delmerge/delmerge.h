#pragma once
// Delete and merge of masters. One engine finds every reference to a master row through the
// table-structure catalogue (Catalogue::instance()), so a table added to the catalogue takes
// part without a change here; each master is one descriptor row (delmergedefs.cpp) naming
// its reference rule, the columns named outside the rule, the row conditions, the side
// updates, the satellite tables and the checks made before anything is written.
//
// A delete and a merge are each one server transaction: the counts are taken again inside it,
// the record is deleted only when nothing refers to it any more, and any failure rolls
// everything back. The engine shows nothing; the screens show what it returns.
#include "decimal.h"
#include <QString>
#include <QStringList>
#include <QVector>

namespace delmerge {

// Rows of a reference column count only where `column` holds one of `values`.
struct RowRule {
    QString table;
    QString refColumn;          // empty: every reference column of the table
    QString column;
    QStringList values;
};

// A reference column of the catalogue that the name rule does not reach.
struct NamedColumn {
    QString table;
    QString column;
};

// A column of a definition that counts only the rows meeting `where`.
struct ColumnWhere {
    QString table;
    QString column;
    QString where;
};

// When re-pointed, rows whose `whenColumn` holds one of `whenValues` also take the survivor's
// value of `survivorColumn` into `setColumn`.
struct SideUpdate {
    QString table;
    QString whenColumn;
    QStringList whenValues;
    QString setColumn;
    QString survivorColumn;
};

enum class SatelliteKind {
    GoesWith,               // not a reference: its rows are deleted with the record
    MovesWhenNone,          // a reference; a merge moves it only when the survivor has none, else drops it
};
struct Satellite {
    QString table;
    QString column;
    SatelliteKind kind = SatelliteKind::GoesWith;
};

// Opening balances of a record, one row per branch, summed into a column of the record.
struct Balances {
    QString table;              // empty: the master has none
    QString keyColumn;
    QString branchColumn;
    QString amountColumn;
    QString totalColumn;        // the column of the master's row holding the sum
};

// Records of another master that a record owns (a cash or bank book's account): a record whose
// `kindColumn` holds one of `kinds` owns the rows of `table` whose `column` holds its id; they
// are checked and deleted with it by the descriptor `def`.
struct Owned {
    QString table;
    QString column;
    QString kindColumn;
    QStringList kinds;
    QString def;
};

struct Def {
    QString key;                // "account", "agent", ...
    QString table;              // the master table; its key is `id`
    // The reference rule: a catalogue column of type U whose upper-case name holds one of
    // `nameHolds`, or whose name is `nameIs` (case ignored).
    QStringList nameHolds;
    QString nameIs;
    QVector<NamedColumn> named;
    // Columns the rule catches that name a row of another master.
    QVector<NamedColumn> notNamed;
    QVector<ColumnWhere> wheres;        // columns counted only on the rows their condition selects
    QVector<RowRule> rows;
    QVector<SideUpdate> sides;
    QVector<Satellite> satellites;
    Balances balances;
    Owned owned;
    // A record whose `refuseColumn` is not 0 can be neither deleted nor merged.
    QString refuseColumn;
    QString refuseText;
    // A merge only joins records that agree on these columns (trimmed texts).
    QStringList sameColumns;
    QString sameText;
    // A record whose `noMergeColumn` holds one of `noMergeValues` is never merged, nor merged into.
    QString noMergeColumn;
    QStringList noMergeValues;
    QString noMergeText;
};

// Every descriptor, and one by its key (nullptr: none).
const QVector<Def>& defs();
const Def* def(const QString& key);

// One reference column found for a master, in catalogue order.
struct RefColumn {
    QString table;
    QString column;
    QString description;        // the table's catalogue description (its name when it has none)
    QString condColumn;         // row condition: only rows whose condColumn is in condValues
    QStringList condValues;
    bool movesWhenNone = false;
    QString where;              // a further row condition of the definition (Def::wheres)
};
QVector<RefColumn> references(const Def& def);

struct Hit {
    QString table;
    QString description;
    qint64 count = 0;
};
struct BranchBalance {
    qint64 branch = 0;
    Decimal amount;
};

enum class Refusal {
    None,
    Zero,               // id 0
    Missing,            // no such record
    Same,               // merged into itself
    Refused,            // refuseColumn set: the def's refuseText
    Balance,            // an opening balance in a branch
    Linked,             // references remain
    NotAlike,           // sameColumns differ: the def's sameText
    NoMerge,            // noMergeColumn: the def's noMergeText
    Server,             // the server refused a statement (error holds its text)
};

struct Result {
    bool ok = false;
    Refusal refusal = Refusal::None;
    QString error;                      // the server's text, or the def's refusal text
    QVector<BranchBalance> balances;    // non-zero opening balances found (a merge: carried)
    Decimal balanceSum;
    QVector<Hit> hits;                  // check and refused delete: references; merge: rows re-pointed
};

inline const QString kOpeningBalanceFound = QStringLiteral("Opening Balance found, Unable to Merge or Delete");
inline const QString kRecordGone = QStringLiteral("This entry is no longer in the master");
inline const QString kLinkedNow = QStringLiteral("Entries were linked after the check, nothing done");

// The references of the record (and the opening balances, which stop the check before the
// references are counted). ok false with a refusal when the record cannot be deleted or merged.
Result check(const Def& def, qint64 id);
// Deletes the record when nothing refers to it, with its satellites and owned records.
Result remove(const Def& def, qint64 id);
// Re-points every reference of `from` to `to` and deletes `from`.
Result merge(const Def& def, qint64 from, qint64 to);

// "Opening Balance :", the amount right-aligned in 12 with two decimals, " Branch:", the branch.
QString balanceLine(const BranchBalance& b);

// ---- Cities: accounts hold their city as text ------------------------------------------------
struct CityAccount {
    QString name;
    QString city;
};
struct CityResult {
    bool ok = false;
    QString error;              // the message to show
    QVector<CityAccount> accounts;
};
inline const QString kCityUpdateFailed = QStringLiteral("Error to update City in master ");
inline const QString kCityDeleteFailed = QStringLiteral("Error to delete City");
// The accounts whose city is `name` (the server's text comparison).
CityResult cityAccounts(const QString& name);
// Deletes every city row of the name when no account names it.
CityResult removeCity(const QString& name);
// Gives every account of city `from` the city, district, PIN and state of the city row `toId`
// and deletes the rows of `from`, in one transaction.
CityResult mergeCity(const QString& from, qint64 toId);

} // namespace delmerge
