#pragma once
// Business procedures of the library that screens of several areas call: the recount of lot
// pieces, the transit-insurance balance and policy, the invoice description layout, stamp and
// invoice-type names, book type codes, the trial-balance date and the order-line recount.
#include "decimal.h"
#include <QDate>
#include <QString>
#include <functional>

// ---- Lot pieces ------------------------------------------------------------------------------
// Recounts pcsr and meterr (meters with their decimals) of every piece row of the inward line
// `euid` from the issues, despatches and returns that took from it. All updates go in one
// server transaction. False when a statement failed (nothing is then changed).
bool UpdLotStkEuid(qint64 euid);

// ---- Transit insurance -----------------------------------------------------------------------
struct PolicyBalance {
    QString policynm1;      // the active policy's number, trimmed; empty when none is active
    Decimal netbal1;        // its balance today
    bool ok = true;         // false when a read failed: no balance, not "no active policy"
};
// The policy-balance routine of the transit-insurance area; until it is registered the
// balance is that of "no active policy".
void setPolicyBalanceRoutine(std::function<PolicyBalance()> routine);
// "policy number,balance" with the balance right-aligned in 12 characters and 2 decimals.
QString PolicyBal();
// The routine's answer itself, and its text.
PolicyBalance policyBalance();
QString PolicyBal(const PolicyBalance& b);
// The number of the first active policy in the server's order (empty when none); also sets
// ctx().defapolicyn.
QString loadPolicy();

// ---- Invoice description layout (table tbilldsn) ---------------------------------------------
// Five rows of eight columns: row number, field 1, separator, field 2, separator, separator,
// field 3, separator. Rows not stored stay empty (codes 0).
struct PrdLayout {
    QString cell[5][8];
    int code(int row, int col) const { return cell[row][col].toInt(); }   // 0-based
};
// Field and separator names in code order (code = position + 1).
const QStringList& prdFieldNames();       // "Product Name" ... "No Print"
const QStringList& prdSeparatorNames();   // "Space", "(", ")"
// The stored layout as it is (rows with rowno 1 to 5, row n in place n).
PrdLayout getPrdFormatFromDb(bool* ok = nullptr);
// The stored layout as codes: each name replaced by its position in the lists, 0 when absent.
PrdLayout getPrdFormatFromDb2Prn(bool* ok = nullptr);

// The field values of the current invoice line.
struct PrdValues {
    QString prdname, markaname, designname, goodsdtl1, goodsdtl2, packname;
};
// The description text of an invoice line by the layout, lines joined by "$$"; `preview`
// uses sample values instead of `values`. A code outside the lists prints nothing.
QString PrdPrevInInv(bool preview, const PrdLayout& codes, const PrdValues& values = {});
QString PrdDataInInv(int fieldCode, const PrdValues& values);
QString PrdSepDataInInv(int separatorCode);

// ---- Names ------------------------------------------------------------------------------------
QString StampPrnt(int kind);            // 1 GOLD ... 5 PLAIN W/S, any other GOLD
QString MasInvType(int type);           // 1 Regular ... 4 Deemed Export, any other Regular
// A random whole number from 11 to 99 (from 1001 to 9999 for the backup utility's build).
int Rand4Dg(bool backupBuild = false);
// "890", Rand4Dg and the clock seconds, each as whole-number text.
QString foldBarCodeGen();
inline bool BRNCHREPL() { return true; }

// ---- Book types and the trial-balance date ---------------------------------------------------
// Appends the 46 book types (NAME caption, TYPE code) to the open result set `booktypes`.
// False when the set is not open.
bool InsBookTyp(const QString& set = QStringLiteral("booktypes"));
// tbdate of the first yrpara row; the end of the working year when none is stored.
QDate getTbDate();
// Writes the date into every yrpara row; adds none when there is none.
bool setTbDate(const QDate& d);

// ---- Orders ---------------------------------------------------------------------------------
// Sets pcsr of the order line `euidupd` to the number of sales lines drawn from it.
bool agt_upd_pzr(qint64 euidupd);
