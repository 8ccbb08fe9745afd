#pragma once
// The drill-down of the ledger-like screens: from a row (its document `uid`, book `id_mbook` and
// server date) into the voucher screen of the row's book kind. Each caller has its own table of
// routes; the first row that fits decides. The router refuses, checks the menu id's rights,
// sets the hand-over in a scope that gives the caller its record back when the screen closes,
// and opens the screen through the registry; the caller then reads its own rows again.
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

// What a route's condition reads: the row's book (mbook) and the company.
struct DrillFacts {
    qint64 uid = 0, book = 0;
    QString type, code, name;   // type letter, book code, name
    int bktype = 0;
    bool newPosting = false;
    int busstype = 0;
    bool trading = false;       // cmpsoftmode 2
    // The note's crdtype in twslh (by uid and book), read when a condition asks for it.
    std::function<QString()> crdtype;
};

// Values a route hands over beside menuid1 and bksub.
enum DrillGive : unsigned {
    kGiveNonGst = 1,    // NonGst1: nongst of the note's twslh header
    kGiveNote = 2,      // bk1 "O", addmode21 false: the felt note entries
    kGiveBk21 = 4,      // bk21: the book (cash, bank and journal lists)
    kGiveAutogen0 = 8,  // autogen21 0
};

struct DrillRow {
    QString types;                              // the type letters the row takes ("CB")
    QStringList codes;                          // book codes; empty: any
    std::function<bool(const DrillFacts&)> when; // empty: always
    QString menuid1, bksub;                     // bksub "*": the row's book code; empty: not set
    unsigned gives = 0;
    QString module, moduleNew;                  // moduleNew: the book's newposting is 1 (empty: module)
};

// The working-year test of a caller: none, every book but sales invoices and party notes
// (SLI, SCR, SCD), or every book.
enum class DrillYear { None, ExemptSalesNotes, Every };
// The screen's mode: one voucher of a ledger (LedgerEditMode) or of the bill-wise list
// (OlgrEditMode).
enum class DrillMode { Ledger, BillWise };

struct DrillTable {
    QVector<DrillRow> rows;
    DrillYear year = DrillYear::Every;
    DrillMode mode = DrillMode::Ledger;
    // In trading mode every route starts from autogen21 0 and bksub the row's book code.
    bool tradingFirst = false;
};

const DrillTable& billWiseDrill();   // the bill-to-bill adjustment window
const DrillTable& ledgerDrill();     // the account ledger, trading mode first
const DrillTable& searchDrill();     // the ledger amount search
const DrillTable& reconDrill();      // the ledger against its bill-wise rows
const DrillTable& annexLedgerDrill(); // the annexure's ledger

struct DrillChoice {
    QString module, menuid1, bksub;
    unsigned gives = 0;
};
std::optional<DrillChoice> chooseDrill(const DrillTable& table, const DrillFacts& facts);

enum class DrillOutcome {
    Refused,    // out of the working year: said so; the caller reads nothing again
    NoBook,     // the row's book is not found
    NoRoute,    // no row of the table fits the book
    NoRights,   // the menu id's rights refused (after the authorisation question)
    Opened,     // the screen ran and closed
    NotOpened,  // the registry had no screen, or the screen refused to open
};
inline bool drillRefused(DrillOutcome o) { return o == DrillOutcome::Refused; }

inline const QString kOutOfYear = QStringLiteral("Entry modification not allowed out of working financial date");

// Runs the drill-down of the row through the table. `uidAfter`, when given, gets the uid21 the
// opened screen left (the row's uid when none opened).
DrillOutcome drillDown(const DrillTable& table, qint64 uid, qint64 book, const QString& date8, qint64* uidAfter = nullptr);
