#pragma once
// Cloth stock ledgers of the cost-centre house: the grey godown ledger (one opening row per
// party, then every movement of the period), the ledger of one process unit, and their lot-wise
// members over piece rows; and the balance of a lot or a piece at a unit on a date.
//
// One engine: every ledger is a table of movement sources (line table, header, piece rows, book
// set, condition, owner, where the pieces go, the key texts, order key) rendered as one UNION ALL
// from the stock start to the period's end, joined to marka, owner and quality (a movement missing
// one is dropped), then walked once with a running balance over all parties. Everything runs on
// the caller's connection, so inside its open transaction; nothing is written.
#include "decimal.h"
#include <QString>
#include <optional>
#include <vector>

class Connection;

struct LedgerQuery {
    QString start;              // stock start YYYYMMDD; empty: no lower bound
    QString from, to;           // the period, YYYYMMDD
    qint64 product = 0, marka = 0;
    // Every marka of the product, of every product when product is 0: the rows carry their
    // product and marka ids and openings fold per party, product and marka (summaries read a
    // period once for all of them).
    bool allMarkas = false;
    qint64 party = 0;           // goods owner; 0 all parties
    qint64 branch = 0;          // 0 all branches (the grey ledger never applies one)
    qint64 unit = 0;            // process unit of the unit ledgers
    qint64 lotReport = 0;       // the lot (its grey meter report) of the unit lot ledger
    std::optional<Decimal> piece; // one piece number of the lot
    bool byPartyDate = false;   // grey ledger dated by the party's challan date
    qint64 leaveOutLine = 0;    // a unit challan line (euid) whose own rows do not count
    int bookUnit = 0;           // plain job ledger: the unit of its books (mbook.unitno)
    int redyeing = 0;           // plain job ledger: 1 re-dyeing goods only, 0 fresh goods only
    int refin = 1;              // process ledger: 2 only rows without the re-dye mark, 3 only marked ones
    bool clearClosing = false;  // process ledger: later challans taken as clearing rows up to the closing
};

// A row of the ledger work cursor; texts are cut to the cursor's widths.
struct LedgerRow {
    QString date, bn, baleno;
    qint64 id_mas2 = 0, id_mprd = 0, id_mmarka = 0;
    Decimal inpcs, outpcs, opnpcs;
    QString markaname, masname, mascity, prdname;
    Decimal bal;
    QString lrno, lotno;
    Decimal inmeter, outmeter, opnmeter;
    // Process ledger: the meter balance, the source kind (CHR, GDI, PUC, CHI), the inward line the
    // goods came from with its party and bill, and the plain bale number of a despatch.
    Decimal balmeter;
    QString kind;
    qint64 recuid = 0;
    QString inparty, inbn, plainbale;
};

struct LedgerResult {
    bool ok = false;
    QString error;              // the server's words when a read was refused (then no rows)
    std::vector<LedgerRow> rows;
};

// Plain kinds, of companies without cost centres, have no marka: one party's lines of the period
// in one quality, dated and ordered by date, kind (opening 0, inward 1, outward 2) and reference,
// behind one opening line (reference "Op.Stock", date From; a positive balance in inpcs, a
// negative one's magnitude in outpcs) of getGreyBal or getJobBal for the day before From.
//
// The process ledger of one party (an outside processor) in one quality: challans back from it
// (CHR, credit), despatches (GDI) and unit challans (PUC) to it and challans it sent on to another
// (CHI, debit), with meters; references "CHR-", "GD-"/"RD-", "GD-", "CHI-" ordered as binary text;
// the opening of getProcessBal with the same re-dye choice (never on PUC); zero rows kept; and
// with clearClosing the party's later challans (by date, then bill) up to the closing's pieces.
enum class LedgerKind { Grey, GreyByPartyDate, Unit, UnitLot, GreyLot, PlainGrey, PlainJob, Process };

LedgerResult buildLedger(Connection* c, LedgerKind kind, const LedgerQuery& q);
// The one statement a ledger reads (books already read into it); empty with `error` set when the
// books could not be read.
QString ledgerSql(Connection* c, LedgerKind kind, const LedgerQuery& q, QString* error);

// The members by their own names. The grey ledger hands over to its party-date variant when
// q.byPartyDate is set.
LedgerResult stk_cost_greylgr(Connection* c, const LedgerQuery& q);
LedgerResult stk_cost_greylgr_bdate(Connection* c, const LedgerQuery& q);
LedgerResult stk_cost_unitlgr(Connection* c, const LedgerQuery& q);
LedgerResult stk_cost_unitlgr_lot(Connection* c, const LedgerQuery& q);
LedgerResult stk_cost_greylgr_lot(Connection* c, const LedgerQuery& q);

// The grey ledger of every marka (q.allMarkas, q.byPartyDate as stk_cost_greylgr) added up: one
// row for each quality, marka and party of the period's rows, their sums in opnpcs, inpcs,
// outpcs, inmeter and outmeter, and one for each of its opening rows with their pcs and meters
// in opnpcs and opnmeter, named as stk_cost_greylgr names them. The same statement, read without
// making a row for every movement.
LedgerResult greyLedgerSums(Connection* c, const LedgerQuery& q);

// Fills the named local result set (made anew, in the ledger cursor's layout) with `rows`.
bool fillLedgerSet(const std::vector<LedgerRow>& rows, const QString& name);

// The balance of a lot, or of one piece of it, at a unit on a date.
struct LotCheckQuery {
    qint64 product = 0, marka = 0, party = 0, unit = 0;
    QString lotno;              // exactly as typed
    QString date;               // YYYYMMDD, the movements of the day itself count
    std::optional<Decimal> piece;
    qint64 leaveOutLine = 0;    // the unit challan line being edited: its pieces count as there
    // The lowest balance at the end of the date and of every later day: what a take on the date
    // can send without leaving a later day short.
    bool throughLater = false;
};
struct LotCheck {
    bool ok = false;            // false: the server refused a read (`reason` has its words)
    QString reason;             // "Ok" or why there is no stock
    Decimal pieces;             // the balance when reason is "Ok"
};
inline const QString kLotCheckOk = QStringLiteral("Ok");
inline const QString kLotNotFound = QStringLiteral("Lot No not found");
inline const QString kLotNoStock = QStringLiteral("Stock not found in given Lot No");
inline const QString kPieceNoStock = QStringLiteral("Stock not found in given Pcs No");

// The stock start is the setting STKSTRTDT. q.piece is not read by the lot check.
LotCheck stk_cost_unitlgr_lot_chk(Connection* c, const LotCheckQuery& q);
LotCheck stk_cost_unitlgr_lot_pcs_chk(Connection* c, const LotCheckQuery& q);
