#pragma once
// Stock balances of cloth: how many pieces of one product a party holds in one kind of stock
// on a date. Every term is one SUM on the server over the movement rows from the stock start
// date (setting STKSTRTDT; the folding members FLSTKSTRTDT; blank counts every row) up to the
// to-date `uptodt8` (YYYYMMDD, inclusive); a sum over no rows is 0. The result is pieces in
// less pieces out and may be negative. The members only read.
//
// Book-id lists: each book id as a comma and the id right-aligned in five characters
// (",    3,   12"); a row belongs to the list when str(id_mbook,5,0) occurs in the text.
// "ZZZZZ," or "--  -99" select no book.
//
// A failed query gives ok = false with the values at 0; nothing is shown.
#include "decimal.h"
#include <QString>
#include <QStringList>
#include <vector>

struct StockBal {
    Decimal pcs;
    bool ok = true;
    operator Decimal() const { return pcs; }
};

struct ProcessBal {
    Decimal pcs;
    Decimal opmtr;          // meter balance that goes with the pieces
    bool ok = true;
};

struct StageCostBal {
    Decimal pcs;
    Decimal mtrin;          // meters of the inward terms
    Decimal mtrout;         // meters of the outward terms
    bool ok = true;
};

struct FoldFinBal {
    Decimal pcs;
    Decimal balmeter1;      // meter balance that goes with the pieces
    bool ok = true;
};

// balpcsmeter of the unit members: element 1 pieces, element 2 meters.
struct UnitBal {
    Decimal pcs;
    Decimal meter;
    bool ok = true;
};

// A book-id list from ids: ",    3,   12". No ids give "ZZZZZ," (selects nothing).
QString bookIdList(const QList<qint64>& ids);

// Grey cloth of a party: strbkcd1 inward books, strbkcd2 outward books.
StockBal getGreyBal(qint64 mascd1, const QString& uptodt8, qint64 prdcd1,
                    const QString& strbkcd1, const QString& strbkcd2);
// Cloth received for job work and not yet sent back; redye1 1 counts re-dyeing vouchers only,
// any other value fresh ones only. The book lists are not read.
StockBal getJobBal(qint64 mascd1, const QString& uptodt8, qint64 prdcd1,
                   const QString& strbkcd1 = {}, const QString& strbkcd2 = {}, int redye1 = 0);
// getJobBal of every party and quality at once: the rows (id_mas, id_mprd, pcs signed) of its two
// terms, for a caller to group.
QString jobBalRowsSql(const QString& uptodt8, int redye1);
struct JobBalRow {
    qint64 party = 0, product = 0;
    Decimal pcs;
};
// Those rows summed per party and quality; ok false when the server refused the read.
std::vector<JobBalRow> getJobBalAll(const QString& uptodt8, int redye1, bool* ok);
// Despatches to the party less its challans of the books strbkcd1.
StockBal getJobBal2(qint64 mascd1, const QString& uptodt8, qint64 prdcd1,
                    const QString& strbkcd1, const QString& strbkcd2 = {});
// Job-work pieces of one marka: strbkcd1 outward (unit challan) books, strbkcd2 inward books.
StockBal getJobBal_Cost(qint64 mascd1, const QString& uptodt8, qint64 prdcd1,
                        const QString& strbkcd1, const QString& strbkcd2, qint64 markacd1);
// Received and not yet entered at the stage tinstagecd.
StockBal getTransitBal(qint64 mascd1, const QString& uptodt8, qint64 prdcd1,
                       const QString& strbkcd1, const QString& strcsecd2, qint64 tinstagecd);
// Pieces at stage number tinstageno (strbkcd1 is not read).
StockBal getStageBal(qint64 mascd1, const QString& uptodt8, qint64 prdcd1, const QString& strbkcd1,
                     const QString& strcsecd2, int tinstageno, const QString& strsalecd);
// getStageBal of every product of the party at once, with exactly its terms summed on the server
// per product; products without a row are absent. ok false when the server refused the read.
struct ProductBal {
    qint64 product = 0;
    Decimal pcs;
};
std::vector<ProductBal> getStageBalAll(qint64 mascd1, const QString& uptodt8, const QString& strcsecd2,
                                       int tinstageno, const QString& strsalecd, bool* ok);
// The pieces of the party that came in at stage tinstageno (its inward rows and cloth forwarded
// into them by chtype 1 entries) and went out of it (its outward rows and the strsalecd
// challans) from fromdt8 to uptodt8, both inclusive and not before the stock start, per product.
struct ProductMoves {
    qint64 product = 0;
    Decimal in, out;
};
std::vector<ProductMoves> getStageMovesAll(qint64 mascd1, const QString& fromdt8, const QString& uptodt8,
                                           const QString& strcsecd2, int tinstageno, const QString& strsalecd, bool* ok);
// The same without the entries that arrive as next stage.
StockBal getStageBal2(qint64 mascd1, const QString& uptodt8, qint64 prdcd1, const QString& strbkcd1,
                      const QString& strcsecd2, int tinstageno, const QString& strsalecd);
// Pieces of one marka at a stage, with the meters in and out. The grey-stage list "ZZZZZ,"
// also leaves out the grey returns.
StageCostBal getStageBal_cost(qint64 mascd1, const QString& uptodt8, qint64 prdcd1, const QString& strbkcd1,
                              const QString& strcsecd2, int tinstageno, const QString& strsalecd,
                              qint64 markacd, const QString& greystagecd);

// Re-dye/re-finish filter of the process members: 2 only rows without the mark, 3 only rows
// with it, anything else all rows.
// Cloth of a party under process: strbkcd1 challan books, strbkcd2 despatch books.
ProcessBal getProcessBal(qint64 mascd1, const QString& uptodt8, qint64 prdcd1,
                         const QString& strbkcd1, const QString& strbkcd2, int refin = 1);
// Pieces of one marka under process (no short pieces; issued pieces, not received ones).
StockBal getProcessBal_cost(qint64 mascd1, const QString& uptodt8, qint64 prdcd1, const QString& strbkcd1,
                            const QString& strbkcd2, qint64 markacd1, int refin = 1);
// Pieces in the folding department (the book lists are not read).
StockBal getFoldBal(const QString& uptodt8, qint64 prodcd1, const QString& strbkcd1 = {},
                    const QString& strbkcd2 = {});
// Finished folding stock; packcd1 and chartcd -99 count every pack and chart; onlyfgr 1 counts
// the receipts and the returns issued only.
FoldFinBal getFoldFinBal(const QString& uptodt8, qint64 prodcd1, qint64 packcd1, int onlyfgr,
                         qint64 chartcd = -99);

// Stock of a process unit: rows strictly before uptodt8 of the unit challan lines (tpucl) and
// the despatch lines to the unit (tgdul, PGU books) of the unit and product asked about, read
// from the server on the company connection (so inside the caller's transaction). When the
// caller has the local result sets tpucl and tgdul open in the older layout (f_mprd, f_mmarka,
// f_mclr, f_mchart, f_mbook book code, f_munit, f_mas, unitch, date as YYYYMMDD, pcs, meter), as
// the re-posting run does, those are read instead. ok is false when a read fails.
UnitBal getUnitProcessBal(qint64 unitcd1, const QString& uptodt8, qint64 prdcd1, qint64 chart1,
                          qint64 f_mmarka1, qint64 color1, const QString& strbkcd1);
UnitBal getUnitProcessBalPrd(qint64 unitcd1, const QString& uptodt8, qint64 prdcd1, qint64 f_mmarka1,
                             const QString& strbkcd1);
