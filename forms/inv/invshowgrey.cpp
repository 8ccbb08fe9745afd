/*
 * Shows one stored voucher of a grey, job or purchase book as header boxes, a footer of totals, a
 * tax list and a line grid, and maps keys to the commands and linked screens for it. Load takes
 * the book and subtype from the hand-over and must run before Init, which sets the book's captions
 * and draws the voucher. showVoucher reads the header row, fills the boxes and ends in listLines,
 * which picks the grid layout and adds up the lines. What differs between books is held in static
 * tables whose conditions are tested against a View of the header row. The methods share the
 * header and line rows as result sets found by name, which the destructor drops.
 */
#include "invshowgrey.h"
#include "masterbase.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "invlines.h"
#include "keycodes.h"
#include "mygrid.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtDebug>
#include <functional>

namespace {

// Result sets are reached by these names, not by kept pointers: showVoucher fills "head", while
// viewOf and settle look it up again. A name changed in one place would leave the others reading
// an absent set.
const QString kHead = QStringLiteral("head");
const QString kBook = QStringLiteral("invbk");
const QString kLines = QStringLiteral("ilnsdesp");
const QString kTax = QStringLiteral("invshowgrey_tax");

// Compares whole codes and is case-sensitive: "PGD" is in "PGD PGR", but "PG" is not. This is why
// Load trims and upper-cases the subtype first.
bool in(const QString& sub, const char* subs) { return QString::fromLatin1(subs).split(u' ').contains(sub); }

// What the tables below decide on: the book, the switches and the shown header.
struct View {
    // A View is built for one pass through the tables. Its head pointer is borrowed from the named
    // result set, so a View must not outlive the next read or drop of "head".
    QString sub;
    int bktype = 0;
    int busstype = 0;
    bool cc = false;        // cost-centre working
    bool jst3 = false;      // job stock method 3
    bool clrdyestk = false; // dyeing-unit stock by colour
    bool askdbac = false;
    bool fifo = false;      // unit despatches by the FIFO method
    bool lot = false;       // unit despatches lot by lot
    ResultSet* head = nullptr;
    // viewOf leaves this empty and showVoucher sets it afterwards. The View that listLines builds
    // has no lookup, so a layout condition must not call name: calling an empty std::function
    // throws.
    std::function<QString(const char*, qint64)> name;

    bool is(const char* subs) const { return in(sub, subs); }
    // False both for a voucher that was not found and for a column this book's header table lacks.
    // The readers below then give an empty text or zero, which lets one table of conditions serve
    // books with different header columns.
    bool has(const char* col) const { return head && head->rowCount() > 0 && head->hasColumn(QLatin1String(col)); }
    QString h(const char* col) const { return has(col) ? head->text(QLatin1String(col)).trimmed() : QString(); }
    Decimal n(const char* col) const { return has(col) ? head->num(QLatin1String(col)) : Decimal(); }
    qint64 i(const char* col) const { return has(col) ? head->integer(QLatin1String(col)) : 0; }
    // Decides three things together: whether the report-meter box shows, whether a pending meter
    // report is looked for instead of the tax list, and whether layout 12 takes its report meter
    // from the line meters.
    bool pjrReport() const { return sub == u"PJR" && bktype == 2 && jst3; }
};

// The view of the shown header (the result set "head", on its row).
View viewOf(const QString& sub, int bktype, bool cc, bool jst3, bool clrdyestk, bool askdbac, bool fifo = false, bool lot = false)
{
    View v;
    v.fifo = fifo;
    v.lot = lot;
    v.sub = sub;
    v.bktype = bktype;
    v.busstype = ctx().busstype;
    v.cc = cc;
    v.jst3 = jst3;
    v.clrdyestk = clrdyestk;
    v.askdbac = askdbac;
    v.head = local::find(kHead);
    // The readers of View take the current row of the shared set, so it is put on its first row
    // here in case other code has moved it.
    if (v.head && v.head->rowCount() > 0) v.head->first();
    return v;
}

using When = std::function<bool(const View&)>;
using Value = std::function<QString(const View&)>;

// ---- Captions by subtype: book label (empty: the book's name), heading, number label ------
struct Captions {
    const char *sub, *label, *heading, *number;
};
const Captions kCaptions[] = {
    {"PUR", "", "PURCHASE BOOK", "Serial No."},
    {"PIC", "", "PURCHASE CHALLAN", "Serial No."},
    {"PCR", "", "DEBIT NOTE", "Dr Note No."},
    {"PDR", "", "CREDIT NOTE", "Cr Note No."},
    {"PJR", "PARTY JOB FOR PROCESS", "JOB GOODS IN-WARD", "Serial No."},
    {"PHR", "PEFROMA/CHALLAN INWARD", "PERFORMA/CHALLAN INWARD", "Serial No."},
    {"PGD", "GOODS DESPATCH (G.D.)", "PROCESS OUT-WARD", "Serial No."},
    {"PGR", "GOODS RETURN (G.R.)", "GREY/JOB GOODS RETURN", "Serial No."},
    {"POP", "OPENING STOCK AT PROCESS", "OPENING STOCK AT PROCESS ", "Serial No."},
    {"PGU", "GOODS DESPATCH (G.D.)", "PROCESS UNIT ", "Serial No."},
    {"PUC", "UNIT DESPATCH CHALLAN", "JOB GOODS OUT-WARD", "Serial No."},
    {"PSD", "", "GREY SOUDA ", "Serial No."},
};

// ---- Header boxes: the first row of a box whose condition holds fills it --------------------
struct BoxRow {
    // Order within a box matters: special cases come first and the row without a condition last,
    // since a row placed after an unconditional one is never reached. A box for which no row holds
    // is not written and stays blank from the clear in showVoucher, as "refno" does on PCR and
    // PDR.
    const char* box;
    When when;
    Value value;
};

// Both read an id out of the named header column, but from different masters. The same column can
// point to either: id_mas is a unit for PGU and for a PUC with unitch 1, and an account in the
// other cases, so the condition and the lookup must be changed together.
QString unitName(const View& v, const char* col) { return v.name("munit", v.i(col)); }
QString masName(const View& v, const char* col) { return v.name("mas", v.i(col)); }

const QVector<BoxRow>& boxRows()
{
    static const QVector<BoxRow> t = {
        {"party", [](const View& v) { return v.sub == u"PGU" || (v.sub == u"PUC" && v.i("unitch") == 1); },
         [](const View& v) { return unitName(v, "id_mas"); }},
        {"party", {}, [](const View& v) { return masName(v, "id_mas"); }},
        {"address", [](const View& v) { return v.sub == u"PGU" || (v.sub == u"PUC" && v.i("unitch") == 1); },
         [](const View& v) { return v.has("uid") ? QStringLiteral("Company Unit ") : QString(); }},
        {"address", {}, [](const View& v) {
             // Without this test a missing voucher would show the bare separator " -" as its
             // address.
             if (!v.has("uid")) return QString();
             return v.name("mas.add1", v.i("id_mas")) + QStringLiteral(" -") + v.name("mas.city", v.i("id_mas"));
         }},
        {"agent", [](const View& v) { return v.sub == u"PIC" && v.cc; }, [](const View& v) { return unitName(v, "id_munit"); }},
        {"agent", [](const View& v) { return v.sub == u"PUC"; }, [](const View& v) { return masName(v, "id_recmas"); }},
        {"agent", {}, [](const View& v) { return v.name("magt", v.i("id_magt")); }},
        // A purchase shows the account it stores, even where the entry no longer asks for one.
        {"dracc", [](const View& v) { return v.is("PCR PDR") || (v.sub == u"PUR" && (v.askdbac || v.i("id_drcode") > 0)); },
         [](const View& v) { return masName(v, "id_drcode"); }},
        {"dracc", [](const View& v) { return v.sub == u"PIC" && v.cc; },
         [](const View& v) { return v.i("unitch") == 1 ? unitName(v, "id_mas2") : masName(v, "id_mas2"); }},
        {"dracc", [](const View& v) { return v.is("PIC PJR PHR PUC"); }, [](const View& v) { return masName(v, "id_mas2"); }},
        {"dracc", {}, [](const View&) { return QString(); }},
        {"refno", [](const View& v) { return !v.is("PCR PDR"); }, [](const View& v) { return v.h("bn"); }},
        {"refdate", [](const View& v) { return v.sub == u"PUC"; }, [](const View& v) { return c8toc(v.h("bndate")); }},
        {"refdate", [](const View& v) { return !v.is("PCR PDR"); }, [](const View& v) {
             // This date is read as a date value, while PUC keeps its reference date as text in
             // bndate, hence the separate row above. An invalid date gives a blank box.
             const QDate d = v.has("bdate") ? dateOf(v.head->value(QStringLiteral("bdate"))) : QDate();
             return d.isValid() ? dtoc(d) : QString();
         }},
        {"billamt", [](const View& v) { return v.sub == u"PUR"; },
         [](const View& v) { return v.has("uid") ? v.n("billamt").toString(2) : QString(); }},
        {"billamt", [](const View& v) { return v.sub == u"PIC"; }, [](const View& v) { return v.h("pbn"); }},
    };
    return t;
}

// ---- Labels that change with the book; a box without a row keeps its first caption ---------
struct LabelRow {
    // The box name may be that of a board field or of a check box. showVoucher looks among the
    // check boxes first, which is how the "unitch" row changes the text of a check box through the
    // same table.
    const char* box;
    const char* caption;
    When when;
};

const QVector<LabelRow>& labelRows()
{
    static const QVector<LabelRow> t = {
        {"party", "Rec. From", [](const View& v) { return v.sub == u"PIC" && v.cc; }},
        {"party", "Rec.From", [](const View& v) { return v.sub == u"PJR"; }},
        {"party", "Issue To", [](const View& v) { return v.sub == u"PUC"; }},
        {"agent", "Bill Unit", [](const View& v) { return v.sub == u"PIC" && v.cc; }},
        {"agent", "Rec.From", [](const View& v) { return v.sub == u"PUC"; }},
        {"dracc", "Issue To", [](const View& v) { return v.sub == u"PIC" && v.cc; }},
        {"dracc", "Goods of", [](const View& v) { return v.is("PJR PUC"); }},
        {"billamt", "Pur.Bill.No", [](const View& v) { return v.sub == u"PIC"; }},
        {"unitch", "Received In Unit", [](const View& v) { return v.sub == u"PIC" && v.cc; }},
    };
    return t;
}

// ---- Check boxes: shown when, and the column they show --------------------------------------
struct CheckRow {
    // The constructor makes one disabled check box for each row, and showVoucher decides for each
    // voucher whether it shows and which column ticks it.
    const char *box, *caption;
    When when;
    Value column;
};

const QVector<CheckRow>& checkRows()
{
    // The second box reads a differently named column by subtype: redyefin on PIC, redyeing on PJR
    // and PGD.
    static const QVector<CheckRow> t = {
        {"unitch", "Despatch to Unit", [](const View& v) { return v.sub == u"PUC" || (v.sub == u"PIC" && v.cc); },
         [](const View&) { return QStringLiteral("unitch"); }},
        {"redyeing", "Redyeing", [](const View& v) { return v.is("PIC PJR PGD"); },
         [](const View& v) { return v.sub == u"PIC" ? QStringLiteral("redyefin") : QStringLiteral("redyeing"); }},
    };
    return t;
}

// ---- Status captions of the header page --------------------------------------------------
struct StatusRow {
    // Unlike the header boxes, these rows do not exclude each other, as each has a label of its
    // own. A PGD that is settled and has fifostock 1 shows both captions. showVoucher tests that a
    // voucher exists before it asks the condition, so a row need not.
    const char* name;
    When when;
    Value text;
};

QString noteKind(const View& v)
{
    // The prefix depends on the subtype alone and the rest on crdtype: a PCR with crdtype 1 reads
    // "DRN: Return Item Wise". An unknown or zero crdtype leaves just the prefix.
    const QString pre = v.sub == u"PDR" ? QStringLiteral("CRN:") : QStringLiteral("DRN:");
    switch (v.i("crdtype")) {
    case 1: return pre + QStringLiteral(" Return Item Wise");
    case 2: return pre + QStringLiteral(" Other");
    case 3: return pre + QStringLiteral(" Rate Diff & Others");
    default: return pre;
    }
}

const QVector<StatusRow>& statusRows()
{
    static const QVector<StatusRow> t = {
        {"souda", [](const View& v) { return v.sub == u"PUR" && v.bktype == 1; },
         [](const View& v) {
             // Number and date stay empty when the bill has no deal, and the caption still shows
             // with nothing after it. With a deal, both come through name(), which finds tsodh by
             // uid because the table name begins with "t".
             QString no, date;
             if (const qint64 deal = v.i("uid_sodh"); deal > 0) {
                 no = v.name("tsodh.slno", deal);
                 date = c8toc8(v.name("tsodh.date", deal));
             }
             return QStringLiteral("Grey Souda:  ") + no + QStringLiteral(", ") + date;
         }},
        {"settled", [](const View& v) { return v.is("PIC PGD PJR") && v.i("issettel") == 1; },
         [](const View& v) { return QStringLiteral("Settled : ") + c8toc(v.h("sdate")); }},
        {"godown", [](const View& v) { return v.sub == u"PJR" && v.i("cse_sett") == 1; },
         [](const View&) { return QStringLiteral("GREY GODOWN SETTELED"); }},
        {"withoutlot", [](const View& v) { return v.sub == u"PGD" && v.i("fifostock") == 1; },
         [](const View&) { return QStringLiteral("WITHOUT LOT ENTRY"); }},
        {"stockonly", [](const View& v) { return v.sub == u"PUC" && v.i("chonly") == 1; },
         [](const View&) { return QStringLiteral("STOCK ONLY"); }},
        {"partychallan", [](const View& v) { return v.pjrReport() && v.has("uid") && v.i("partychrec") == 0; },
         [](const View&) { return QStringLiteral("PARTY CHALLAN PENDING"); }},
        {"notekind", [](const View& v) { return v.is("PCR PDR"); }, noteKind},
    };
    return t;
}

// ---- Line grid layouts -----------------------------------------------------------------------
// Over the line l, the product p, the tax category t, the marka mk, the process g, the chart c,
// the colour r, the line's party m2 and the contractor ct.
#define P_ "p mprd id_mprd"
// Each of these macros is a triple of alias, table and line column. A layout strings several
// together with ";" by joining adjacent literals, and its column expressions must use the aliases
// given here.
#define T_ "t mstcat id_mstcat"
#define MK "mk mmarka id_mmarka"
#define M2 "m2 mas id_mas2"
#define G_ "g mcharg id_mcharg"
// Shared by the layouts of notes, plain PIC challans and grey bills, which differ in the product
// expression and the decimals of the pieces. Layout 5 passes a concat that adds the lot number.
// Its ifnull calls are needed because concat is null as soon as one part is null: a line without a
// lot shows "name ()" instead of nothing.
#define NOTE_COLS(product, pcsDecimals)                                                                           \
    {{"Product", product}, {"Bale No", "l.baleno"}, {"Pcs", "l.pcs", pcsDecimals, 'P'}, {"Cut", "l.cut", 2},       \
     {"Meter", "l.meter", 2, 'M'}, {"F/S", "l.fressec"}, {"P.On", "l.priceon"}, {"Rate", "l.price", 3},           \
     {"Amount", "l.amt", 2, 'A'}, {"Sp.Rate", "l.sprate", 3}, {"Tax", "t.name"}, {"GD", "GD"}}

const QVector<GridLayoutRow>& greyLayouts()
{
    // The first number is the key by which layoutChoices picks a layout. listLines also tests for
    // 2 and 12 by number, so renumbering a layout means changing both places. Expressions in
    // percent signs are placeholders that listLines replaces before the query runs.
    static const QVector<GridLayoutRow> t = {
        {1, P_ ";" T_, "",
         {{"Product", "p.name"}, {"Bale No", "l.baleno"}, {"Pcs/Than", "l.pcs", 0, 'P'}, {"Gross Meter", "l.gmeter", 2},
          {"Fold", "l.fold", 2}, {"Meter", "l.meter", 2, 'M'}, {"Rate", "l.price", 3}, {"Amount", "l.amt", 2, 'A'}}},
        {2, T_, "",
         {{"Description", "l.desa"}, {"HSN/SAC", "l.hsncode"}, {"Amount", "l.amt", 2, 'A'}, {"Tax", "t.name"}}},
        {3, P_ ";" T_, "", NOTE_COLS("p.name", 0)},
        {4, P_ ";" T_, "", NOTE_COLS("p.name", 0)},
        {5, P_ ";" T_, "", NOTE_COLS("concat(ifnull(p.name, ''), ' (', trim(ifnull(l.lotno, '')), ')')", 2)},
        {6, P_ ";" M2, "left join mcont ct on ct.id = l.id_mcont",
         {{"Product", "p.name"}, {"Bale/Challan", "l.baleno"}, {"LOT No", "l.lotno"}, {"Pcs", "l.pcs", 0, 'P'},
          {"Cut", "l.cut", 2}, {"Meter", "l.meter", 2, 'M'}, {"Party", "%PARTY%"}}},
        {7, P_ ";" M2 ";" MK, "",
         {{"Product", "p.name"}, {"Marka", "mk.name"}, {"Bale/Challan", "l.baleno"}, {"Lot No", "l.psno"},
          {"Pcs", "l.pcs", 0, 'P'}, {"Cut", "l.cut", 2}, {"Meter", "l.meter", 2, 'M'}, {"Party", "m2.name"}}},
        {8, P_ ";" T_, "left join mmarka mk on mk.id = l.id_mmarka",
         {{"Product", "p.name"}, {"Marka", "mk.name"}, {"Bale No", "l.baleno"}, {"Lot No.", "l.psno"},
          {"Pcs", "l.pcs", 0, 'P'}, {"Cut", "l.cut", 2}, {"Meter", "%METER%", 2, 'M'}, {"Report Meter", "l.meter", 2, 'R'},
          {"GD", "GD"}}},
        {9, P_ ";" T_ ";" MK, "",
         {{"Product", "p.name"}, {"Marka", "mk.name"}, {"In.No/Bale", "trim(l.baleno)"}, {"Pcs", "l.pcs", 0, 'P'},
          {"Meter", "l.meter", 2, 'M'}, {"Rate", "l.price", 3}, {"Amount", "l.amt", 2, 'A'}, {"S.Rate", "l.sprate", 3}}},
        {10, P_ ";" T_ ";" MK ";" G_, "",
         {{"Product", "p.name"}, {"Marka", "mk.name"}, {"Process", "g.name"}, {"Inwd. No", "trim(l.baleno)"},
          {"Lot No", "%LOTNO%"}, {"Pcs", "l.pcs", 0, 'P'}, {"Meter", "l.meter", 2, 'M'}, {"Rate", "l.price", 3},
          {"Amount", "l.amt", 2, 'A'}, {"S.Rate", "l.sprate", 3}}},
        {11, P_ ";" T_ ";" MK "; c mchart id_mchart; r mclr id_mclr;" G_, "",
         {{"Product", "p.name"}, {"Marka", "mk.name"}, {"Chart", "c.name"}, {"Colour", "r.name"}, {"Process", "g.name"},
          {"Inwd. No", "trim(l.baleno)"}, {"Pcs", "l.pcs", 0, 'P'}, {"Cut", "l.cut", 2}, {"Meter", "l.meter", 2, 'M'},
          {"GD", "GD"}}},
        {12, P_ ";" T_, "",
         {{"Product", "p.name"}, {"Bale No", "l.baleno"}, {"Lot No.", "l.psno"}, {"Pcs", "l.pcs", 0, 'P'},
          {"Cut", "l.cut", 2}, {"Meter", "l.meter", 2, 'M'}, {"PriceOn", "l.priceon"}, {"Price", "l.price", 3},
          {"GD", "GD"}}},
        {13, P_ ";" T_, "",
         {{"Product", "p.name"}, {"Bale No", "l.baleno"}, {"Pcs", "l.pcs", 0, 'P'}, {"Cut", "l.cut", 2},
          {"Meter", "l.meter", 2, 'M'}, {"GD", "GD"}}},
        // Despatches by the FIFO method: no received line, no taken pieces, no tax category.
        {14, P_ ";" M2 ";" MK, "",
         {{"Product", "p.name"}, {"Marka", "mk.name"}, {"Lot No", "l.baleno"}, {"Pcs", "l.pcs", 0, 'P'}, {"Cut", "l.cut", 2},
          {"Meter", "l.meter", 2, 'M'}, {"Party", "m2.name"}}},
        {15, P_, "",
         {{"Product", "p.name"}, {"Bale No", "l.baleno"}, {"Pcs", "l.pcs", 0, 'P'}, {"Cut", "l.cut", 2},
          {"Meter", "l.meter", 2, 'M'}, {"GD", "''"}}},
        // Despatches lot by lot: the lot number in the bale column; a line without its product,
        // party or marka is not listed.
        {16, P_ ";" M2 ";" MK, "",
         {{"Product", "p.name"}, {"Marka", "mk.name"}, {"Lot No", "l.baleno"}, {"Pcs", "l.pcs", 0, 'P', 6},
          {"Cut", "l.cut", 2, 0, 6}, {"Meter", "l.meter", 2, 'M', 9}, {"Party", "m2.name"}},
         kLotDespatchWidths},
    };
    return t;
}

// Which layout a book takes: the first row whose condition holds.
struct LayoutChoice {
    int layout;
    When when;
};

const QVector<LayoutChoice>& layoutChoices()
{
    // The order carries meaning. Lot lists also have fifo set, so 16 must stand before 14 and 15.
    // Layout 1 stands before 5 and 9, so a PUR under busstype 3 takes it with or without cost
    // centres. A PUR of book type 2 otherwise goes to 5 without cost centres and to 10 with them.
    static const QVector<LayoutChoice> t = {
        {16, [](const View& v) { return v.lot; }},
        {14, [](const View& v) { return v.fifo && v.cc; }},
        {15, [](const View& v) { return v.fifo; }},
        {1, [](const View& v) { return v.sub == u"PUR" && v.busstype == 3; }},
        {2, [](const View& v) { return v.is("PCR PDR") && v.i("crdtype") == 2; }},
        {3, [](const View& v) { return v.is("PCR PDR") && (v.i("crdtype") == 1 || v.i("crdtype") == 3); }},
        {4, [](const View& v) { return v.sub == u"PIC" && !v.cc; }},
        {5, [](const View& v) { return ((v.sub == u"PUR" && (v.bktype == 1 || v.bktype == 2)) || v.sub == u"PSD") && !v.cc; }},
        {6, [](const View& v) { return v.is("PGD PGR POP") && !v.cc; }},
        {7, [](const View& v) { return v.is("PGU PGD PGR POP") && v.cc; }},
        {8, [](const View& v) { return v.sub == u"PJR" && v.cc; }},
        {9, [](const View& v) { return ((v.sub == u"PUR" && v.bktype == 1) || v.sub == u"PSD") && v.cc; }},
        {10, [](const View& v) {
             // A PUC is taken here only while stock is not kept by colour. With clrdyestk on, it
             // falls through to layout 11, which adds the chart and colour columns.
             return v.cc && ((v.sub == u"PUC" && !v.clrdyestk) || v.sub == u"PIC" ||
                             (v.sub == u"PUR" && v.bktype == 2));
         }},
        {11, [](const View& v) { return v.cc && v.sub == u"PUC"; }},
        {12, [](const View& v) { return v.sub == u"PJR"; }},
        {13, {}},
    };
    return t;
}

int layoutFor(const View& v)
{
    // An empty condition counts as a match, so the last row, 13, answers for whatever no earlier
    // row took. The test for emptiness must come first, as calling an empty function throws.
    for (const LayoutChoice& c : layoutChoices())
        if (!c.when || c.when(v)) return c.layout;
    return 13;
}

} // namespace

// ---- The screen ------------------------------------------------------------------------------

invshowgrey::invshowgrey(QWidget* parent, bool fifoDespatch, bool lotDespatch)
    : VoucherList(QStringLiteral("invshowgrey"), parent), m_fifo(fifoDespatch || lotDespatch), m_lot(lotDespatch)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* top = new QVBoxLayout(this);
    auto* titles = new QWidget(this);
    titles->setLayout(new QGridLayout);
    // Boxes are found again by the names given here. The tables above, Init and showVoucher all
    // use the same words, so a renamed box must be renamed in each of them.
    m_board.add(titles, QStringLiteral("booklabel"), {}, 2);
    m_board.add(titles, QStringLiteral("heading"), {}, 2);
    for (const char* n : {"booklabel", "heading"}) {
        QFont f = m_board.field(QLatin1String(n))->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 2);
        m_board.field(QLatin1String(n))->setFont(f);
    }
    top->addWidget(titles);

    m_pages = new QTabWidget(this);
    top->addWidget(m_pages);
    QWidget* header = FieldBoard::addPage(m_pages, QStringLiteral("Invoice Header"));
    QWidget* footer = FieldBoard::addPage(m_pages, QStringLiteral("FOOTER"));

    const char* headerBoxes[][2] = {
        {"party", "Party"}, {"slno", "Serial No."}, {"date", "Date"}, {"address", ""}, {"agent", "Agt/S.Man"},
        {"refno", "Ref. No."}, {"dracc", "Dr. A/c"}, {"billamt", "Bill Amount"}, {"refdate", "Ref Date"},
    };
    for (auto& b : headerBoxes) m_board.add(header, QLatin1String(b[0]), QString::fromUtf8(b[1]), 3);
    auto* hg = static_cast<QGridLayout*>(header->layout());
    // Taken once, after the header boxes are in place, so that the check boxes start on the first
    // free row and the status captions go on the row beneath. The layout's own row count grows as
    // soon as a check box is added.
    int row = hg->rowCount();
    for (const CheckRow& c : checkRows()) {
        auto* box = new QCheckBox(QString::fromLatin1(c.caption), header);
        box->setObjectName(QLatin1String(c.box));
        // The text from the table is kept on the widget, because showVoucher may replace it with a
        // label row's caption and must be able to put it back.
        box->setProperty("firstCaption", box->text());
        // The box only displays a stored value; it is ticked by showVoucher and not by the user.
        box->setEnabled(false);
        // The count is read before the box is inserted: the first box goes to column 0, the second
        // to column 2, each spanning two columns.
        hg->addWidget(box, row, m_checks.size() * 2, 1, 2);
        m_checks.insert(QLatin1String(c.box), box);
    }
    auto* statusRow = new QWidget(header);
    statusRow->setLayout(new QGridLayout);
    for (const StatusRow& s : statusRows()) {
        m_board.add(statusRow, QLatin1String(s.name), {}, 4);
        QLabel* l = m_board.field(QLatin1String(s.name));
        l->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    }
    // This caption has no status row, because it depends on a count over the line table and not on
    // the header row. showVoucher writes it itself.
    m_board.add(statusRow, QStringLiteral("meterreport"), {}, 4);
    m_board.field(QStringLiteral("meterreport"))->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    hg->addWidget(statusRow, row + 1, 0, 1, 6);

    // Footer: the transport box, the bill totals, the tax list and the line totals.
    auto* fg = static_cast<QGridLayout*>(footer->layout());
    auto* transport = new QWidget(footer);
    transport->setObjectName(QStringLiteral("transportBox"));
    transport->setLayout(new QGridLayout);
    const char* transportBoxes[][2] = {
        {"through", "Through"}, {"nobales", "No.Bales"}, {"grno", "L.R.No."}, {"grdt", "Date"}, {"remark", "Remark"},
        {"remarkb", ""}, {"tptfret", "Frt."}, {"station", "Station"}, {"vehno", "Vehicle No"},
    };
    for (auto& b : transportBoxes) m_board.add(transport, QLatin1String(b[0]), QString::fromUtf8(b[1]), 2);
    fg->addWidget(transport, 0, 0);

    // Kept as a member because Init shows or hides the whole panel by subtype.
    m_billPanel = new QWidget(footer);
    m_billPanel->setObjectName(QStringLiteral("billPanel"));
    m_billPanel->setLayout(new QGridLayout);
    const char* billBoxes[][2] = {
        {"tpsst", "TP/SST/SL"}, {"fold", "FOLD"}, {"discount", "DISCOUNT"}, {"less", "Other Less"},
        {"forwad", "Forwad/Post"}, {"freight", "Freight/Insu."}, {"checkpack", "Check/Pack/ Asso/Comm"},
        {"addamt", "Other Add"}, {"tcs", "TCS"}, {"totadd", "Tot.Add"}, {"totless", "Tot.Less"}, {"roff", "R/off"},
        {"gst", "GST/TAX"}, {"netamt", "Net Amount"},
    };
    for (auto& b : billBoxes) m_board.add(m_billPanel, QLatin1String(b[0]), QString::fromUtf8(b[1]), 2);
    fg->addWidget(m_billPanel, 0, 1);

    auto* side = new QWidget(footer);
    side->setLayout(new QGridLayout);
    auto* taxCaption = new QLabel(QStringLiteral("Tax Collected Detail"), side);
    taxCaption->setObjectName(QStringLiteral("taxCaption"));
    static_cast<QGridLayout*>(side->layout())->addWidget(taxCaption, 0, 0, 1, 2);
    m_tax = new mygrid(QStringLiteral("taxGrid"), side);
    m_tax->setMaximumHeight(90);
    static_cast<QGridLayout*>(side->layout())->addWidget(m_tax, 1, 0, 1, 2);
    const char* sideBoxes[][2] = {{"diff", "Diff."}, {"tds", "TDS"}};
    for (auto& b : sideBoxes) m_board.add(side, QLatin1String(b[0]), QString::fromUtf8(b[1]), 1);
    fg->addWidget(side, 0, 2);

    // The line grid, with its totals beneath.
    m_grid = new mygrid(QStringLiteral("ilns"), this);
    top->addWidget(m_grid, 1);
    auto* totals = new QWidget(this);
    totals->setObjectName(QStringLiteral("lineTotals"));
    totals->setLayout(new QGridLayout);
    const char* totalBoxes[][2] = {
        {"totitems", "Tot.Items"}, {"totpcs", "Total Pcs"}, {"totmeter", "Total Meter"}, {"totamt", "Total Amount"}};
    for (auto& b : totalBoxes) m_board.add(totals, QLatin1String(b[0]), QString::fromUtf8(b[1]), 6);
    // The report meter and the difference sit in a box of their own, so that showVoucher can hide
    // both with one call for books without meter reports.
    m_rptBox = new QWidget(totals);
    m_rptBox->setObjectName(QStringLiteral("reportMeterBox"));
    m_rptBox->setLayout(new QGridLayout);
    m_board.add(m_rptBox, QStringLiteral("rptmeter"), QStringLiteral("Report Meter"), 2);
    m_board.add(m_rptBox, QStringLiteral("mtrdiff"), {}, 2);
    static_cast<QGridLayout*>(totals->layout())->addWidget(m_rptBox, 0, 8, 1, 4);
    top->addWidget(totals);

    // The Find page: the three finds, each box with its caption, and the commands of the page.
    auto* findGrid = new QGridLayout(findPage);
    // Each row points to the member that receives its box, so this loop also sets findDate,
    // findNumber and findLot. Code that uses them must come after it.
    const struct {
        const char *object, *caption;
        QLineEdit** box;
    } findBoxes[] = {{"srchdt", "Srch Dt", &findDate}, {"srchbn", "Srch Bn", &findNumber}, {"srchlot", "Srch Lot No", &findLot}};
    int findColumn = 0;
    for (const auto& f : findBoxes) {
        // The caption and box take two columns and a third is left free: captions land in columns
        // 0, 3 and 6, boxes in 1, 4 and 7.
        findGrid->addWidget(new QLabel(QString::fromLatin1(f.caption), findPage), 0, findColumn++);
        *f.box = new QLineEdit(findPage);
        (*f.box)->setObjectName(QLatin1String(f.object));
        enterMovesOn(*f.box);
        findGrid->addWidget(*f.box, 0, findColumn);
        findColumn += 2;   // the box's Find button goes beside it
    }
    findDate->setText(dtoc(today()));
    top->addWidget(findPage);
    top->addWidget(commandBar);

    buildCommands();
    // Must run before the first showVoucher, which overwrites these captions and later restores
    // them from this map. A box listed in labelRows gets its first caption back on each draw, so a
    // caption set elsewhere, such as that of "slno" in Init, lasts only while labelRows has no row
    // for that box.
    for (const LabelRow& r : labelRows())
        if (QLabel* l = m_board.caption(QLatin1String(r.box))) m_firstCaptions.insert(QLatin1String(r.box), l->text());
    // Lot lists enter here too, since the constructor sets m_fifo for both kinds. The caption of
    // the lot find has no name of its own and is recognised by its text, so a change to that text
    // in findBoxes must be made here as well.
    if (m_fifo) {
        // A despatch by the FIFO method counts its bales by runs of one lot, and has no lot find.
        m_board.setCaption(QStringLiteral("totitems"), QStringLiteral("Tot.Bales"));
        findLot->hide();
        if (QPushButton* b = m_commands.value(QStringLiteral("btnFindLot"))) b->hide();
        if (auto* g = qobject_cast<QGridLayout*>(findPage->layout()))
            for (int i = 0; i < g->count(); ++i)
                if (auto* l = qobject_cast<QLabel*>(g->itemAt(i)->widget()); l && l->text() == u"Srch Lot No") l->hide();
    }
    // Captions are again matched by their text: the date and number finds get longer wording and
    // other labels keep theirs.
    if (m_lot)
        if (auto* g = qobject_cast<QGridLayout*>(findPage->layout()))
            for (int i = 0; i < g->count(); ++i)
                if (auto* l = qobject_cast<QLabel*>(g->itemAt(i)->widget()))
                    l->setText(l->text() == u"Srch Dt" ? QStringLiteral("Search By Date")
                               : l->text() == u"Srch Bn" ? QStringLiteral("Search By Inv.No")
                                                         : l->text());
    resize(1340, 700);
    keyTable();
}

invshowgrey::~invshowgrey()
{
    // The sets are held by name outside the screen and would otherwise remain after it closes.
    local::unUSE(kLines);
    local::unUSE(kHead);
    local::unUSE(kBook);
    local::unUSE(kTax);
}

QWidget* invshowgrey::footerPage() const { return m_pages->widget(1); }

bool invshowgrey::checked(const QString& box) const
{
    QCheckBox* b = m_checks.value(box);
    return b && b->isChecked();
}

bool invshowgrey::checkShown(const QString& box) const
{
    // isHidden tells whether the box itself was hidden. isVisible would also be false while the
    // dialog is not yet on screen, and the answer would then depend on when it is asked.
    QCheckBox* b = m_checks.value(box);
    return b && !b->isHidden();
}

QString invshowgrey::cell(int row, int col) const
{
    // Gives an empty text while the grid has no model.
    QAbstractItemModel* m = m_grid->model();
    return m ? m->index(row, col).data().toString() : QString();
}

// ---- Load and Init ---------------------------------------------------------------------------

void invshowgrey::Load()
{
    takeMode();
    const HandOver& h = handover();
    m_menuid = h.menuid1;
    // A blank or non-numeric book code becomes 0. The book read below then depends on whether a
    // row with that id exists.
    m_book = h.bkcode21.trimmed().toLongLong();
    m_subtype = h.bksub.trimmed().toUpper();

    read(QStringLiteral("select * from mbook where id = %1").arg(tin(m_book)), kBook);
    ResultSet* bk = local::find(kBook);
    SalesBook book;
    // With no book row the default SalesBook goes on to voucherFamily, so the family is still
    // built from the subtype and settings.
    if (bk && bk->first()) book = salesBookOf(*bk);
    // A fresh family each load: no table name of an earlier book stays behind.
    m_costcenter = setting(QStringLiteral("COSTCENTER")).toBool();
    m_jst3 = setting(QStringLiteral("JOBSTKTYPE")).toInt() == 3;
    m_clrdyestk = setting(QStringLiteral("CLRDYESTK")).toBool();
    m_family = voucherFamily(m_subtype, book, ctx().busstype, m_costcenter, FamilyScreen::List);
    const bool puc = m_subtype == u"PUC";
    // Only PUC takes a unit from the hand-over. Others get 0 here but -1 in the stepping call
    // below, so the two values must not be interchanged.
    m_family.unitId = puc ? h.unitcd21 : 0;
    m_family.autogen = puc || m_fifo ? h.autogen21 : 0;
    m_bktype = m_family.bktype;
    m_lockdate = m_family.lockDate;
    setStepping(m_family.stepping, m_book, -1, puc ? m_family.unitId : -1, m_family.autogen);
    // Asks for the last voucher only in ordinary mode, and only after setStepping has received the
    // book, the unit and the autogen value.
    if (mode() == Mode::Ordinary) getuid(QStringLiteral("LST"));
}

void invshowgrey::Init()
{
    offerCommands();
    applyMode();
    const bool pur = m_subtype == u"PUR", note = m_subtype == u"PCR" || m_subtype == u"PDR";
    m_board.setShown(QStringLiteral("tds"), pur);

    ResultSet* bk = local::find(kBook);
    const QString bookName = bk && bk->rowCount() > 0 ? bk->valueAt(1, QStringLiteral("name")).toString().trimmed() : QString();
    // A subtype without a row keeps the captions it was built with and gets no book label or
    // heading.
    for (const Captions& c : kCaptions) {
        if (m_subtype != QLatin1String(c.sub)) continue;
        m_board.put(QStringLiteral("booklabel"), *c.label ? QString::fromLatin1(c.label) : bookName);
        m_board.put(QStringLiteral("heading"), QString::fromLatin1(c.heading));
        m_board.setCaption(QStringLiteral("slno"), QString::fromLatin1(c.number));
    }
    const bool refs = !note;
    for (const char* b : {"refno", "refdate"}) m_board.setShown(QLatin1String(b), refs);
    m_board.setShown(QStringLiteral("billamt"), !note && m_subtype != u"PSD");
    m_board.setShown(QStringLiteral("dracc"), m_subtype != u"PSD");
    // PIC counts as a bill for what is visible, so its panel shows. showVoucher does not count it
    // when it sums, so the amounts there read 0.00.
    const bool bill = pur || note || m_subtype == u"PIC";
    m_billPanel->setVisible(bill);
    m_board.setShown(QStringLiteral("diff"), bill);
    m_tax->setVisible(bill);
    findChild<QLabel*>(QStringLiteral("taxCaption"))->setVisible(bill);
    // Comes last, and its clear spares the book label and heading written above.
    showVoucher();
}

QString invshowgrey::name(const char* tableIn, qint64 id)
{
    // "mas" is read once a row for its name, address and city ("mas.add1", "mas.city"); a
    // "table.column" reads that column; any other table its name.
    if (id <= 0) return {};
    const QString ref = QLatin1String(tableIn);
    const QString table = ref.section(u'.', 0, 0), column = ref.section(u'.', 1);
    // Cache keys look like "munit:12", or "tsodh:7.slno" when a column is asked for. Empty answers
    // are cached too, so a missing row is not queried again.
    const QString key = table + u':' + QString::number(id);
    if (table == u"mas") {
        if (!m_names.contains(key)) {
            const QString cursor = QStringLiteral("invshowgrey_mas");
            if (read(QStringLiteral("select name, add1, city from mas where id = %1").arg(tin(id)), cursor)) {
                ResultSet* r = local::find(cursor);
                const bool found = r && r->rowCount() > 0;
                for (const char* c : {"name", "add1", "city"})
                    m_names.insert(key + u'.' + QLatin1String(c),
                                   found ? r->valueAt(1, QLatin1String(c)).toString().trimmed() : QString());
                // The bare key "mas:12" holds no value. It marks the row as read, even if the read
                // failed, and the next call for any of its columns goes straight to the cache.
                m_names.insert(key, {});
            }
            local::unUSE(cursor);
        }
        return m_names.value(key + u'.' + (column.isEmpty() ? QStringLiteral("name") : column));
    }
    const QString full = column.isEmpty() ? key : key + u'.' + column;
    // Voucher headers are keyed by uid, masters by id.
    const QString keyColumn = table.startsWith(u't') ? QStringLiteral("uid") : QStringLiteral("id");
    // The cast to text lets names, numbers and dates come back through the same string path; the
    // status rows format a date afterwards.
    if (!m_names.contains(full))
        m_names.insert(full, one(QStringLiteral("select cast(%1 as char) from %2 where %3 = %4")
                                     .arg(column.isEmpty() ? QStringLiteral("name") : column, table, keyColumn, tin(id)))
                                 .trimmed());
    return m_names.value(full);
}

// ---- The view ----------------------------------------------------------------------------------

void invshowgrey::showVoucher()
{
    // Blanks the boxes of the previous voucher, which matters because several are written only if
    // a condition holds. The two titles belong to the book and stay.
    m_board.clear({QStringLiteral("booklabel"), QStringLiteral("heading")});
    // The cache lasts for one drawing. Since showVoucher also runs after linked screens close, a
    // master changed there is read again.
    m_names.clear();
    // Linked screens take the voucher from the hand-over, so it has to follow each change of the
    // shown voucher.
    handover().uid21 = m_invuid;
    const QString& sub = m_subtype;

    // 1. The header row.
    if (m_family.invflh.isEmpty() ||
        !read(QStringLiteral("select * from %1 where uid = %2").arg(m_family.invflh, tin(m_invuid)), kHead))
        local::create(kHead, {});
    View v = viewOf(sub, m_bktype, m_costcenter, m_jst3, m_clrdyestk, m_family.askDbAc, m_fifo, m_lot);
    // Set here and not in viewOf, because the lookup needs the screen's cache. It must be in place
    // before the box rows and status rows below are evaluated.
    v.name = [this](const char* table, qint64 id) { return name(table, id); };
    const bool has = v.has("uid");

    // 2. The report-meter box and its pending caption, or the tax list.
    m_rptBox->setVisible(v.pjrReport());
    // A single line whose rptuid is null or 0 is enough to call the meter report pending. Books of
    // this kind skip the tax list.
    if (v.pjrReport()) {
        const bool pending = has && !m_family.invfll.isEmpty() &&
                             one(QStringLiteral("select count(*) from %1 where uid = %2 and ifnull(rptuid, 0) = 0")
                                     .arg(m_family.invfll, tin(m_invuid)))
                                     .toLongLong() > 0;
        m_board.setShown(QStringLiteral("meterreport"), pending);
        m_board.put(QStringLiteral("meterreport"), pending ? QStringLiteral("METER REPORT PENDING") : QString());
    } else {
        m_board.setShown(QStringLiteral("meterreport"), false);
        refreshTaxList();
    }

    // 3 and 4. Party, address, agent, debit account; the labels that change with the book.
    QSet<QString> filled;
    // The first row that holds claims its box and later rows for it are passed over. For a PUC
    // with unitch 1, the unit row fills "party" and the account row is not evaluated.
    for (const BoxRow& r : boxRows()) {
        const QString box = QLatin1String(r.box);
        if (filled.contains(box) || (r.when && !r.when(v))) continue;
        filled.insert(box);
        m_board.put(box, r.value(v));
    }
    const QHash<QString, QString>& firstCaptions = m_firstCaptions;
    QSet<QString> labelled;
    for (const LabelRow& r : labelRows()) {
        const QString box = QLatin1String(r.box);
        if (labelled.contains(box) || !r.when(v)) continue;
        labelled.insert(box);
        if (QCheckBox* c = m_checks.value(box)) c->setText(QString::fromLatin1(r.caption));
        else m_board.setCaption(box, QString::fromLatin1(r.caption));
    }
    // Boxes that no label row claimed return to their first captions, so the result does not
    // depend on what was drawn before.
    for (auto it = firstCaptions.begin(); it != firstCaptions.end(); ++it)
        if (!labelled.contains(it.key())) m_board.setCaption(it.key(), it.value());
    for (QCheckBox* c : m_checks)
        if (!labelled.contains(c->objectName())) c->setText(c->property("firstCaption").toString());
    // Zero on anything but a note, so a stale kind cannot carry over from another voucher.
    m_crdtype = (sub == u"PCR" || sub == u"PDR") ? int(v.i("crdtype")) : 0;

    // 5. The transport box, the date and the find page.
    m_board.put(QStringLiteral("through"), name("mtpt", v.i("id_mtpt")));
    // Works only because these boxes bear the same names as their header columns.
    for (const char* f : {"remark", "remarkb", "grno", "station", "vehno"}) m_board.put(QLatin1String(f), v.h(f));
    m_board.put(QStringLiteral("nobales"), has ? v.n("nobales").toString(0) : QString());
    m_board.put(QStringLiteral("grdt"), v.has("grdt") ? dtoc(dateOf(v.head->value(QStringLiteral("grdt")))) : QString());
    m_board.put(QStringLiteral("tptfret"), has ? v.n("tptfret").toString(2) : QString());
    m_board.put(QStringLiteral("date"), c8toc(v.h("date")));
    // With no voucher the date last shown stays, today's at first, while the number box beside it
    // is emptied.
    if (has) findDate->setText(c8toc(v.h("date")));
    findNumber->setText(has ? v.n("slno").toString(0) : QString());

    // 6. Number, check boxes, status captions; the bill totals of bills and notes.
    m_board.put(QStringLiteral("slno"), has ? v.n("slno").toString(0).rightJustified(5) : QString());
    for (const CheckRow& c : checkRows()) {
        QCheckBox* box = m_checks.value(QLatin1String(c.box));
        const bool on = c.when(v);
        box->setVisible(on);
        // The tick needs both the condition and a stored 1, so a hidden box is also unticked. The
        // temporary Latin-1 text lives until the end of this statement, long enough for v.i to
        // read it.
        box->setChecked(on && v.i(c.column(v).toLatin1().constData()) == 1);
    }
    for (const StatusRow& s : statusRows()) {
        // Text is worked out only for a caption that will show, so the deal of a bill is not
        // looked up when the row does not apply.
        const bool on = has && s.when(v);
        m_board.setShown(QLatin1String(s.name), on);
        m_board.put(QLatin1String(s.name), on ? s.text(v) : QString());
    }
    // PIC enters the block but is not a bill: sum then returns zero without reading a column, and
    // put2 writes 0.00. A bill or note without a voucher gets blank boxes instead.
    const bool bill = sub == u"PUR" || sub == u"PCR" || sub == u"PDR";
    if (bill || sub == u"PIC") {
        auto sum = [&](std::initializer_list<const char*> cols) {
            Decimal d;
            if (bill)
                for (const char* c : cols) d += v.n(c);
            return d;
        };
        auto put2 = [&](const char* box, const Decimal& d) { m_board.put(QLatin1String(box), has || !bill ? d.toString(2) : QString()); };
        // Built from the header columns and not from the boxes, several of which group columns.
        // With sst 10 and tplamt 5, the "tpsst" box shows 15.00 and the same 15 is part of the
        // total less. TCS, round-off and GST are in neither total. A new charge column must be
        // added to its box and to its total.
        const Decimal totAdd = sum({"postag", "forwd", "fret", "insu", "checking", "packing", "asso", "commiti", "addamt"});
        const Decimal totLess = sum({"sst", "tplamt", "slamt", "foldamt", "discount", "less"});
        put2("tpsst", sum({"sst", "tplamt", "slamt"}));
        put2("fold", sum({"foldamt"}));
        put2("discount", sum({"discount"}));
        put2("less", sum({"less"}));
        put2("forwad", sum({"postag", "forwd"}));
        put2("freight", sum({"fret", "insu"}));
        put2("checkpack", sum({"checking", "packing", "asso", "commiti"}));
        put2("addamt", sum({"addamt"}));
        put2("tcs", sum({"tcsamt"}));
        put2("totadd", totAdd);
        put2("totless", totLess);
        put2("roff", sum({"roamt"}));
        put2("gst", sum({"lstamt"}));
        m_board.put(QStringLiteral("netamt"), has || !bill ? indianGrouped(sum({"netamt"}), 2) : QString());
        // Net amount minus the entered bill amount: 1050 against 1000 gives 50.00, and a negative
        // figure means the entered bill is the larger.
        put2("diff", bill ? v.n("netamt") - v.n("billamt") : Decimal());
    }

    // 7. TDS of purchase bills (the deal caption is a status row).
    if (sub == u"PUR") m_board.put(QStringLiteral("tds"), has ? v.n("tdstot").toString(2) : QString());

    // 9. The lines.
    listLines();
}

void invshowgrey::refreshTaxList()
{
    // A family without a tax table returns before the grid is touched.
    if (m_family.invflh2.isEmpty()) return;
    // The inner join leaves out tax rows whose category no longer exists. The order of the columns
    // must match the headings set below, where lstamt stands under "Total GST".
    if (!read(QStringLiteral("select t.name, cast(h.tsale as decimal(16,2)) as tsale, cast(h.lstamt as decimal(16,2)) as lstamt, "
                             "cast(h.sgstamt as decimal(16,2)) as sgstamt, cast(h.cgstamt as decimal(16,2)) as cgstamt, "
                             "cast(h.igstamt as decimal(16,2)) as igstamt from %1 h inner join mstcat t on t.id = h.id_mstcat "
                             "where h.uid = %2 order by t.name")
                  .arg(m_family.invflh2, tin(m_invuid)),
              kTax))
        local::create(kTax, {});
    m_tax->setRowSource(kTax);
    // Count, headings and widths are comma lists that must stay at one entry per selected column.
    // They are set before my_init, which builds the grid from them.
    m_tax->cols = 6;
    m_tax->colsheading = QStringLiteral("Tax Type,Collected on,Total GST, SGST,CGST,IGST");
    m_tax->colswidth = QStringLiteral("150,100,100,90,90,90");
    m_tax->my_init();
}

void invshowgrey::listLines()
{
    const bool jst3 = m_jst3;
    // Built afresh from the same "head" set, which showVoucher must have filled, because the
    // layout of a note depends on crdtype in the header.
    const View v = viewOf(m_subtype, m_bktype, m_costcenter, m_jst3, m_clrdyestk, m_family.askDbAc, m_fifo, m_lot);
    m_layout = layoutFor(v);
    const GridLayoutRow& lay = gridLayoutRow(greyLayouts(), m_layout);

    LineQueryOptions o;
    // Lot lists turn this off, which leaves out lines lacking their product, party or marka; other
    // lists keep such lines.
    o.keepMissing = !m_lot;
    const QString sub = m_subtype;
    o.source = [&](const QString& e) -> QString {
        // In layout 8 job stock method 3 shows the gross meter beside the report meter, so the two
        // columns can differ. Otherwise both columns read l.meter and agree.
        if (e == u"%METER%") return jst3 ? QStringLiteral("l.gmeter") : QStringLiteral("l.meter");
        if (e == u"%LOTNO%") return sub == u"PUC" ? QStringLiteral("l.lotno") : QStringLiteral("''");
        if (e == u"%PARTY%")
            return sub == u"PGD" ? QStringLiteral("concat(trim(ifnull(m2.name, '')), ' -', trim(ifnull(ct.name, '')))")
                                 : QStringLiteral("m2.name");
        return e;
    };
    // Fetched on top of the layout's columns: euid gives the current line further down, and bale
    // gives the bale count an untrimmed column whatever the layout displays.
    o.extra << QStringLiteral("l.euid, l.uid, l.baleno as bale");
    QStringList heads = gridHeads(lay);
    // Only headings change for this business type, not the columns. Both texts must exist in
    // layout 12, since the index returned by indexOf is used without a test.
    if (m_layout == 12 && ctx().busstype == 6) {
        heads[heads.indexOf(QStringLiteral("Cut"))] = QStringLiteral("TP");
        heads[heads.indexOf(QStringLiteral("PriceOn"))] = QStringLiteral("Priceon");
    }
    bool ok = false;
    if (!m_family.invfll.isEmpty() && m_invuid > 0) ok = read(lineGridSql(lay, m_family.invfll, m_invuid, o), kLines);
    // An empty set with just the euid column takes the place of the previous voucher's lines, and
    // the code below can then run without a special case.
    if (!ok) local::create(kLines, {{QStringLiteral("euid"), Kind::Integer, 10, 0}});
    applyGridLayout(m_grid, lay, kLines, heads);

    // Notes of an amount count neither pieces, meters nor bales.
    m_totals = gridTotals(kLines, m_layout == 2 ? QString() : QStringLiteral("bale"));
    // A job receipt of the new job-stock method without cost centres has no report-meter
    // column; its report meter is the sum of the line meters.
    if (m_layout == 12 && v.pjrReport()) m_totals.reportMeter = m_totals.meter;
    ResultSet* r = local::find(kLines);
    // Zero stands for a voucher without lines, both here and in the hand-over.
    m_euid = r && r->rowCount() > 0 ? r->valueAt(1, QStringLiteral("euid")).toLongLong() : 0;
    if (r && r->rowCount() > 0) m_grid->setCurrentRow(0);
    handover().euid21 = m_euid;

    m_board.put(QStringLiteral("totitems"), QString::number(m_totals.bales));
    m_board.put(QStringLiteral("totpcs"), m_totals.pcs.toString(2));
    m_board.put(QStringLiteral("totmeter"), m_totals.meter.toString(2));
    m_board.put(QStringLiteral("totamt"), m_totals.amount.toString(2));
    m_board.put(QStringLiteral("rptmeter"), m_totals.reportMeter.toString(2));
    // Report meter minus line meter: 98 against 100 reads -2.00, and equal sums leave the box
    // blank. The text is also written for books without a meter report, where the box around it is
    // hidden.
    m_board.put(QStringLiteral("mtrdiff"), m_totals.meter == m_totals.reportMeter
                                               ? QString()
                                               : QStringLiteral("Diff. in Meter :  ") +
                                                     (m_totals.reportMeter - m_totals.meter).toString(2));
}

// ---- Keys and the screens they open ------------------------------------------------------------

void invshowgrey::openSearch(int option) { openVoucherSearch(m_book, m_subtype, option); }

void invshowgrey::openLink(const QString& module)
{
    // The linked screen needs the name of the line table as well as the voucher, because it
    // differs by book. Both must be set before runScreen.
    handover().invuid21 = m_invuid;
    handover().linkfll21 = m_family.invfll;
    runScreen(module);
}

void invshowgrey::settle()
{
    ResultSet* head = local::find(kHead);
    HandOver& h = handover();
    // ouid21 is both input and answer. It starts as the shown voucher, so if the settlement screen
    // leaves it alone, the same voucher is drawn again afterwards.
    h.uid21 = h.ouid21 = m_invuid;
    h.issettle21 = head && head->rowCount() > 0 && head->hasColumn(QStringLiteral("cse_sett"))
                       ? int(numOf(head->valueAt(1, QStringLiteral("cse_sett"))).toLongLong())
                       : 0;
    runScreen(QStringLiteral("forms\\inv\\invpjr_settel_cse"));
    m_invuid = handover().ouid21;
    showVoucher();
}

void invshowgrey::billFeed()
{
    // Only with a current voucher; the feed reads the book's vouchers of the year itself.
    if (m_invuid <= 0) return;
    // The hand-over is shared between screens and may hold another screen's values by now, so the
    // menu, book and subtype are written again from this screen's own copies.
    HandOver& h = handover();
    h.menuid1 = m_menuid;
    h.bkcode21 = QString::number(m_book);
    h.bksub = m_subtype;
    h.uid21 = m_invuid;
    h.oprh21 = 0;
    runScreen(QStringLiteral("forms\\inv\\tptbillfeed"));
    showVoucher();
}

void invshowgrey::keyTable()
{
    auto finds = [this] { return findPage->isEnabled(); };
    // The returned condition keeps the pointer, not the text, so it must be given string literals,
    // which outlive the key table.
    auto is = [this](const char* subs) { return [this, subs] { return in(m_subtype, subs); }; };
    // Some keys appear more than once, and their conditions must stay exclusive. Ctrl+F2 opens one
    // link for PUR and for PJR outside busstype 6, another for PJR under busstype 6, and a third
    // for PGD and PGR; Ctrl+F12 serves PUC in one row and PJR in another. The command keys test
    // their buttons, so a disabled button also disables its key.
    setKeyTable({
        {keycode::F2, [this] { return btnAdd->isEnabled(); }, [this] { addVoucher(); }},
        {keycode::F3, [this] { return btnEdit->isEnabled(); }, [this] { editVoucher(); }},
        {keycode::CtrlF12, [this] { return m_subtype == u"PUC" && btnEdit->isEnabled(); }, [this] { editBilledChallan(); }},
        {keycode::F4, [this] { return btnDelete->isEnabled(); }, [this] { deleteVoucher(); }},
        {keycode::PgUp, [this] { return btnPrev->isEnabled(); }, [this] { step(QStringLiteral("PRV")); }},
        {keycode::PgDn, [this] { return btnNext->isEnabled(); }, [this] { step(QStringLiteral("NXT")); }},
        {keycode::CtrlF2, [this] { return in(m_subtype, "PJR PUR") && !(m_subtype == u"PJR" && ctx().busstype == 6); },
         [this] { openLink(QStringLiteral("forms\\inv\\link_pgddetail")); }},
        {keycode::CtrlF2, [this] { return m_subtype == u"PJR" && ctx().busstype == 6; },
         [this] { openLink(QStringLiteral("forms\\inv\\link_pjrdetail")); }},
        {keycode::CtrlF2, is("PGD PGR"), [this] { openLink(QStringLiteral("forms\\inv\\link_pgdrecdtl")); }},
        {keycode::CtrlF6, is("PUC"), [this] { unlinkChallan(); }},
        {keycode::F7, finds, [this] { openSearch(1); }},
        {keycode::F8, finds, [this] { openSearch(2); }},
        {keycode::ShiftF9, finds, [this] { openSearch(3); }},
        // Lot by lot the backslash opens the same search, but types itself into a text box.
        {keycode::Backslash, [this, finds] { return m_lot && finds() && !qobject_cast<QLineEdit*>(QApplication::focusWidget()); },
         [this] { openSearch(3); }},
        {keycode::F9, finds, [this] { openSearch(4); }},
        {keycode::CtrlF11, finds, [this] { openSearch(5); }},
        {keycode::F10, finds, [this] { runCommand(QStringLiteral("btnUpdateLr")); }},
        {keycode::F11, [this] { return findPage->isEnabled() && m_invuid > 0; }, [this] { billFeed(); }},
        {keycode::CtrlF12, is("PJR"),
         [this] {
             // Uses its own set of hand-over fields: the subtype goes into bkSub21 here, while
             // billFeed writes bksub.
             HandOver& h = handover();
             h.invuid21 = m_invuid;
             h.bkcode21 = QString::number(m_book);
             h.bkSub21 = m_subtype;
             runScreen(QStringLiteral("forms\\inv\\inv_readpeakwtupd"));
         }},
        {keycode::CtrlF10, [this] { return m_subtype == u"PJR" && m_invuid > 0; }, [this] { settle(); }},
    });
}

void registerInvshowgreyScreen()
{
    // New-posting grey books, grey deals and the purchase books liable to TDS (whose entry runs
    // the TDS on purchase bills) are served by this list with the same hand-over.
    for (const char* module :
         {"forms\\inv\\invshowgrey", "forms\\inv\\invshow_new_grey", "forms\\inv\\invshowgrey_souda", "forms\\inv\\invshowpur_tds"})
        registerScreen(QLatin1String(module), []() -> std::unique_ptr<QDialog> {
            auto s = std::make_unique<invshowgrey>();
            // Load must come before Init, which relies on the subtype, book row and family that
            // Load sets. The dialog is returned with its voucher already drawn.
            s->Load();
            s->Init();
            return s;
        });
    registerScreen(QStringLiteral("forms\\inv\\invshowgrey_pgu_fifo"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invshowgrey>(nullptr, true);
        s->Load();
        s->Init();
        return s;
    });
    registerScreen(QStringLiteral("forms\\inv\\invshowgreypgu"), []() -> std::unique_ptr<QDialog> {
        // Only the lot flag is passed; the constructor turns the FIFO flag on with it.
        auto s = std::make_unique<invshowgrey>(nullptr, false, true);
        s->Load();
        s->Init();
        return s;
    });
}
