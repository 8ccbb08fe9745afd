/*
 * Runs the dialog in which one voucher line is typed, priced and stored. Free functions at the top
 * do the arithmetic on a LineFigures or on detail rows; the dialog copies its boxes into those
 * structs, calls them and copies the results back. The order of calls is constructor, Load (table
 * names, party, date, lists), then the first show, which fills the boxes from a stored line or
 * from proposals. Boxes and detail grids feed the amount calculation as they are left, and save
 * recalculates, runs the checks and writes line, details and host totals in one transaction. Three
 * members steer most of it: m_addmode separates new lines from edits, m_grid says which detail
 * grid counts, and m_filling silences the grids while the screen fills them itself. Result sets
 * are found by name, so each screen adds its own serial number to those names.
 */
#include "lineentry.h"
#include "typedwork.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "keycodes.h"
#include "lbl.h"
#include "lookups.h"
#include "mygrid.h"
#include "numbers.h"
#include "querybuilder.h"
#include "catalogue.h"
#include "registry.h"
#include "resultset.h"
#include "rowsource.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include "stockbal.h"
#include "txt.h"
#include "voucherhosts.h"
#include <QApplication>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QSet>
#include <QSignalBlocker>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

// ---- Figures --------------------------------------------------------------------------------

namespace {

const Decimal kHundred(100);

// A less-meter of 100 % or more would leave nothing (or divide by 0): it counts as none.
bool lessApplies(const LineFigures& f) { return f.lessMeter && f.lessPct < kHundred; }

// Rounds to no decimals before the conversion, so 12.00 becomes "12" in a bundle text or a bale
// number.
QString wholeText(const Decimal& d) { return QString::number(d.rounded(0).toLongLong()); }

} // namespace

// Takes the measured meter as the full meter and derives the net meter from it. With 200 measured
// and 5 % less, fullmeter is 200 and meter 200 - 200 x 5 / 100 = 190. Nothing is rounded here; the
// callers round to 2 decimals afterwards.
void applyLessMeter(LineFigures& f, const Decimal& measured)
{
    f.fullmeter = measured;
    if (!lessApplies(f)) {
        f.meter = measured;
        return;
    }
    f.meter = measured - measured * f.lessPct / kHundred;
}

// The reverse of applyLessMeter, for a typed net meter: 190 at 5 % less gives 190 x 100 / 95 =
// 200. The test in lessApplies keeps the divisor above 0.
void fullFromNet(LineFigures& f)
{
    // 0 % leaves the full meter equal to the meter.
    f.fullmeter = lessApplies(f) ? f.meter * kHundred / (kHundred - f.lessPct) : f.meter;
}

// Settles the quantities first, then the discount, then the amount, all in place in f. The order
// matters because each step reads what the one before it left. meterRows is empty when the line
// has no meter rows to count; the amount itself leaves here unrounded.
void lineAmount(LineFigures& f, const std::optional<DetailSum>& meterRows, const AmountRules& rules)
{
    const QString on = f.priceOn.trimmed().toUpper();
    // The earlier rules stop here, so discount, net rate, full meter and special rate stay as they
    // came in. Without ignoreCut the meter is pieces x cut (10 x 6.3 = 63) and a cut of 0 gives a
    // meter of 0. An M line is priced on the meter before it is rounded; each other letter prices
    // by pieces.
    if (rules.earlier) {
        if (!f.ignoreCut) f.meter = f.cut.isZero() ? Decimal() : f.pcs * f.cut;
        f.amount = (on == u"M" ? f.meter : f.pcs) * f.rate;
        f.meter = f.meter.rounded(2);
        return;
    }
    // Rows whose meters add up to 0 count as not filled, so an untouched grid does not replace the
    // typed pieces and meter with zeros.
    const bool rowsFilled = f.ignoreCut && meterRows && !meterRows->meter.isZero();
    if (f.ignoreCut && (on == u"M" || on == u"F")) {
        // With the meter check on, the typed figures stand and the rows are compared with them
        // elsewhere. Without it, filled rows replace both pieces and meter.
        if (!rowsFilled || rules.meterCheck) {
            fullFromNet(f);
        } else {
            f.pcs = meterRows->pcs;
            applyLessMeter(f, meterRows->meter);
        }
    } else if (on == u"K") {
        // A K line takes no less-meter: 10 pieces with a cut of 6 give a meter of 60 whatever the
        // product's percentage, and the full meter stays as it came in.
        f.meter = f.pcs * f.cut;
    } else if (!f.cut.isZero()) {
        applyLessMeter(f, f.pcs * f.cut);
    } else {
        fullFromNet(f);
    }
    // Both meters are rounded before they are priced, so the amount of an M or F line agrees with
    // the two decimals the boxes hold.
    f.meter = f.meter.rounded(2);
    f.fullmeter = f.fullmeter.rounded(2);

    // The discount per unit is rounded to 4 decimals before it is taken off. A rate of 33.335 at
    // 7.5 % gives 2.500125, rounded to 2.5001, and so a net rate of 30.8349.
    const Decimal d = (f.rate * f.disc / kHundred).rounded(4);
    f.netRate = f.rate - d;
    // Under the meter check an M line is priced on the rows' own total, before any less-meter,
    // while f.meter keeps the typed figure.
    const Decimal meter = rules.meterCheck && rowsFilled ? meterRows->meter : f.meter;
    const Decimal qty = on == u"M" ? meter : on == u"F" ? f.fullmeter : f.pcs;
    // The discount sits either in the rate or in its own figure, not in both. For 10 pieces at 100
    // with 5 %, discNetPrice gives an amount of 950 and a discount amount of 0; otherwise the
    // amount is 1000 and the discount amount 50. A reader of amount must know which of the two was
    // in force.
    if (rules.discNetPrice) {
        f.amount = qty * f.netRate;
        f.discAmt = Decimal();
    } else {
        f.amount = qty * f.rate;
        f.discAmt = (f.amount * f.disc / kHundred).rounded(2);
    }
    // A special rate of 0 takes the rate the amount was priced at.
    if (f.spRate.isZero()) f.spRate = rules.discNetPrice ? f.netRate : f.rate;
}

// In a job book a row's meter is already the row's total; elsewhere it is the meter of one piece.
// A row of 3 pieces and 20 meters adds 20 in the first case and 60 in the second, so outside a job
// book a row without pieces adds no meter.
DetailSum meterRowSum(const QVector<MeterRow>& rows, bool jobBook)
{
    DetailSum s;
    for (const MeterRow& r : rows) {
        if (r.pcs.isZero() && r.meter.isZero()) continue;
        s.pcs += r.pcs;
        s.meter += jobBook ? r.meter : r.meter * r.pcs;
    }
    return s;
}

// Changes the rows as well as adding them up: a row with a cut gets its meter as pieces x cut (4 x
// 5.5 = 22), and a row without one keeps the meter it has. detailMoved compares the changed rows
// with the set to see which meters to write back.
DetailSum sareeRowSum(QVector<MeterRow>& rows)
{
    DetailSum s;
    for (MeterRow& r : rows) {
        if (!r.cut.isZero()) r.meter = r.pcs * r.cut;
        s.pcs += r.pcs;
        s.meter += r.meter;
    }
    return s;
}

// A row counts when it has both bundles and pieces per bundle: 2 bundles of 12 add 24 pieces. fall
// changes the unit word in the text and not the number. detailMoved takes an empty text as the
// sign that no row counted, so a counted row must add something to the text. earlier goes before
// pcsFirst when both are set.
BundleSum bundleSum(const QVector<BundleRow>& rows, bool fall, bool pcsFirst, bool earlier)
{
    BundleSum s;
    const QString unit = fall ? QStringLiteral("DOZ") : QStringLiteral("PCS");
    for (const BundleRow& r : rows) {
        if (r.bdl.isZero() || r.pcs.isZero()) continue;
        s.pcs += r.pcs * r.bdl;
        if (earlier)
            s.text += QStringLiteral("%1 BDL x %2 PCS ").arg(wholeText(r.bdl), wholeText(r.pcs));
        else if (pcsFirst)
            s.text += QStringLiteral("%1 %2 x %3 BDL , ").arg(wholeText(r.pcs), unit, wholeText(r.bdl));
        else
            s.text += QStringLiteral("%1 BDL x %2 %3 ,").arg(wholeText(r.bdl), wholeText(r.pcs), unit);
    }
    return s;
}

// Null, empty and unreadable values all come out as 0. A caller that must tell a missing value
// from a zero has to test the variant first, as lastDetails does for the job rate.
Decimal decimalOf(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>();
    return Decimal::parse(v.toString().trimmed()).value_or(Decimal());
}

// Drops any decimals, adds 1 and pads with blanks on the left to 10 characters: "41" becomes "42"
// behind eight blanks. Text that does not parse as a number counts as 0 and gives 1. A longer
// number is not cut off.
QString nextBaleNo(const QString& last)
{
    const Decimal n = Decimal::parse(last.trimmed()).value_or(Decimal()).truncated(0) + Decimal(1);
    return wholeText(n).rightJustified(10, u' ');
}

// ---- The screen -----------------------------------------------------------------------------

namespace {

bool lineOn(const char* name) { return setting(QLatin1String(name)).toBool(); }

// "Price On" holds one of `letters`; an empty box (a product without a price basis) is asked for
// by name.
QString priceOnRefusal(const QString& typed, const QString& letters, const QString& refusal, bool locked = false)
{
    // A locked box is filled from the product only: the clerk is sent where that is set.
    if (typed.isEmpty() && locked)
        return QStringLiteral("Price On can not be blank: it is locked here (PRICEONLOCK), set the product's Price On in the product master "
                              "(F3 on Product)");
    if (typed.isEmpty()) return QStringLiteral("Price On can not be blank: ") + refusal;
    // An empty result means accepted. The length test is needed because contains looks for a
    // substring: "PK" is found in "PKM" but is not one letter.
    return typed.size() == 1 && letters.contains(typed) ? QString() : refusal;
}

// A field whose own rule keeps the focus until its value is accepted.
class LineBox : public txt {
public:
    LineBox(LineEntryBase* owner, const QString& name, txt::Type type) : txt(name, owner, type), m_owner(owner) {}

protected:
    // Asks the same fieldRefusal that priceOnCheck asks on save, so a box and the save judge
    // "Price On" alike. The screen's own rule comes first; txt's rule is asked once that one is
    // content.
    bool valid() override
    {
        // A locked box cannot be put right here: the focus goes on, the save names the fault.
        if (isReadOnly()) return txt::valid();
        const QString why = m_owner->fieldRefusal(this);
        if (why.isEmpty()) return txt::valid();
        reclaimFocus(why);
        return false;
    }

private:
    // Not owned: the screen whose fieldRefusal judges this box, also handed to txt on
    // construction.
    LineEntryBase* m_owner;
};

// One row of the fixed field table. The meaning of decimals depends on type: digits after the
// point for a number, longest text for a text box, unused for a logical one.
struct FieldDef {
    const char* name;
    const char* caption;
    int type;           // 0 text, 1 number, 2 logical
    int decimals;       // numbers; text: the length
    bool shownOnly;
};

// The order of the rows is the order in which the boxes are placed. The names are the object names
// that box(), figures, kCalcOnLeave and the visibility table look up, so a renamed row drops out
// of all of them without an error. An empty caption makes the box the second part of the row
// before it.
const FieldDef kFields[] = {
    {"baleno", "Bale No", 0, 10, false},   {"pcs", "Pcs", 1, 2, false},
    {"cut", "Cut", 1, 3, false},           {"meter", "Meter", 1, 2, false},
    {"fullmeter", "Full Meter", 1, 2, true}, {"priceon", "Price On", 0, 1, false},
    {"price", "Rate", 1, 3, false},        {"invdisc", "Disc%", 1, 2, false},
    {"netprice", "Net Rate", 1, 4, true},  {"invdiscamt", "Disc.Amount", 1, 2, true},
    {"amt", "Amount", 1, 2, true},         {"spprice", "Sp.Rate", 1, 2, false},
    {"fressec", "Fresh/Sec", 0, 1, false}, {"desa", "Marka", 0, 40, false},
    {"desb", "Design", 0, 40, false},      {"goodsdtl", "Goods", 0, 40, false},
    {"goodsdtlb", "", 0, 40, false},       {"spmarka", "Sp.Marka", 0, 10, false},
    {"sn", "Super Net", 2, 0, false},      {"tpthan", "TP", 1, 2, false},
    {"hsncode", "HSN/SAC", 0, 10, false},
};

// Controls that a setting left off hides.
struct Hidden {
    // Name of the setting; applyVisibility hides the listed controls when it reads as off.
    const char* setting;
    QList<const char*> controls;
};
// Built at the first call and shared by the screens after that. The entries are object names, and
// a name that a variant did not build is skipped when hiding.
const QList<Hidden>& hiddenBySetting()
{
    static const QList<Hidden> t = {
        {"CHRTININV", {"chrtlist"}}, {"COMPININV", {"complst"}}, {"PACKININV", {"packlst"}},
        {"SPMININV", {"spmarka"}},   {"GDSININV", {"goodsdtl", "goodsdtlb"}}, {"SPRTININV", {"spprice"}},
        {"SNININV", {"sn"}},         {"STAMPININV", {"stamplst"}},
    };
    return t;
}

// Fields of each variant besides the item screen's full set.
const QStringList kEarlierOut = {"invdisc", "netprice", "invdiscamt", "tpthan", "fullmeter", "goodsdtlb", "hsncode"};
// The amount-only screen names the fields it takes, while the earlier screen names those it leaves
// out. A field added to kFields therefore turns up on the earlier screen by itself, but not on the
// amount-only one.
const QStringList kAmountOnlyIn = {"desa", "desb", "hsncode", "amt"};

// Fields whose leaving runs the amount calculation.
const QStringList kCalcOnLeave = {"pcs", "meter", "priceon", "price", "fressec", "desa", "desb", "goodsdtl",
                                  "goodsdtlb", "spmarka", "sn", "invdisc"};

Connection* lineDb() { return Connection::get(ctx().compcn); }

// Without a connection the result is an invalid variant, which decimalOf reads as 0.
QVariant lineScalar(const QString& sql)
{
    Connection* c = lineDb();
    return c ? c->scalar(sql) : QVariant();
}

// Counts up for as long as the program runs, so two line screens open together do not share a
// result set name.
int lineSerial()
{
    static int n = 0;
    return ++n;
}

} // namespace

// Copies what the opener handed over, builds the controls and installs the hot keys. Nothing is
// read from the database yet: the line table's name is known after Load.
LineEntryBase::LineEntryBase(const LineEntryConfig& config, QWidget* parent) : QDialog(parent), m_config(config)
{
    setObjectName(config.objectName);
    setWindowTitle(config.caption);
    plainModalScreen(this);
    m_uniq = QString::number(lineSerial());
    const HandOver& h = handover();
    m_invuid = h.uid21;
    m_euid = h.euid21;
    m_bkcode = h.bkcode21.trimmed().toLongLong();
    m_bktype = h.bktype21;
    m_addmode = h.addmode21;
    m_itemLimit = h.invItemLimit21;
    // May be null. Then the subtype comes from the hand-over and the book kind from the voucher
    // family in Load, and a save skips the totals, the line grid and the bill number. With a host,
    // its own subtype and kind replace the handed-over ones.
    m_host = handedOn<LineScreenHost>(h.callFromForm1);
    if (m_host) {
        m_subtype = m_host->bookSubtype().trimmed().toUpper();
        m_bktype = m_host->bookKind();
    }
    buildControls();
    // Code 23 works on each variant; F6 and 17 need the item screen or a configured screen with a
    // piece grid, and are passed on elsewhere. A taken key reports true even when
    // toggleDetailFocus finds no grid to go to.
    new ScreenKeyFilter(this, [this](int code) {
        const bool item = m_config.variant == LineVariant::Item || (configured() && m_mtrGrid);
        if (code == 23 || (item && (code == keycode::F6 || code == 17))) {
            toggleDetailFocus();
            return true;
        }
        return false;
    });
}

// The sets are kept by name and not as members, so they would outlive the dialog if they were not
// released here.
LineEntryBase::~LineEntryBase()
{
    for (const QString& n : {meterSet(), sareeSet(), bundleSet(), QStringLiteral("Prd_invHeader") + m_uniq,
                             QStringLiteral("FllBkList") + m_uniq})
        unUSE(n);
}

// Null when this variant did not build the box. The four accessors below rely on it: reading a
// missing box gives 0 or an empty text, and writing to one does nothing, so shared code can name
// fields that a variant lacks.
txt* LineEntryBase::box(const QString& name) const { return findChild<txt*>(name); }

Decimal LineEntryBase::number(const QString& name) const
{
    txt* b = box(name);
    return b ? b->value().value<Decimal>() : Decimal();
}

void LineEntryBase::setNumber(const QString& name, const Decimal& v)
{
    if (txt* b = box(name)) b->setValue(QVariant::fromValue(v));
}

// A logical box reads as "Y" or "N", the same letters setText takes, so "sn" can be handled like a
// text field.
QString LineEntryBase::text(const QString& name) const
{
    txt* b = box(name);
    if (!b) return {};
    if (b->valueType() == txt::Type::Logical) return b->value().toBool() ? QStringLiteral("Y") : QStringLiteral("N");
    return b->text();
}

void LineEntryBase::setText(const QString& name, const QString& v)
{
    txt* b = box(name);
    if (!b) return;
    if (b->valueType() == txt::Type::Logical) b->setValue(v.trimmed().toUpper() == u"Y");
    else b->setText(v);
}

bool LineEntryBase::selectOn(const char* name) const { return lineOn(name); }

// Creates the controls once, in the order they appear on the screen, which is also Qt's starting
// tab order. A configured screen gets its fields and lists from m_config, the others from kFields
// and the blocks below. Data comes later: Load fills the lists, and prepare lays out the grid
// columns and fills the boxes.
void LineEntryBase::buildControls()
{
    const LineVariant v = m_config.variant;
    auto* grid = new QGridLayout;
    pairGridSpacing(grid, 3);
    // Two fields a row. A box without a caption of its own is the second part of the field before
    // it (a remark's second line, a reference's date): it stands under that field's box, and the
    // fields after it flow on around it.
    int row = 0, col = 0, lastRow = -1, lastCol = 0;
    QSet<int> taken;   // row * 2 + column of the cells a second part holds
    auto place = [&](const QString& name, const QString& caption, QWidget* w) {
        auto* cap = new lbl(QStringLiteral("lbl") + name, this, caption);
        m_captions.insert(name, cap);
        // Goes straight below the box placed last and marks that cell as taken. If that box stood
        // at row 2, column 1, this one takes row 3, column 1 (key 7); the next field fills row 3,
        // column 0, and the one after it skips to row 4. Several such boxes in a row stack
        // downwards.
        if (caption.isEmpty() && lastRow >= 0) {
            addPair(grid, ++lastRow, lastCol, cap, w);
            taken.insert(lastRow * 2 + lastCol);
            return cap;
        }
        auto next = [&] {
            if (++col == 2) {
                col = 0;
                ++row;
            }
        };
        while (taken.contains(row * 2 + col)) next();
        addPair(grid, row, col, cap, w);
        lastRow = row;
        lastCol = col;
        next();
        return cap;
    };

    const QString db = ctx().compdatabase;
    // Inside this function the name means this helper and hides the member list(name). The alias
    // gets the screen's serial number, as the other set names do.
    auto list = [&](const char* name, const char* alias, const QString& sql, const char* kind = "", int cols = 1,
                    const char* widths = "") {
        dropdownlst* d = entryLookup(this, QLatin1String(name), QLatin1String(alias) + m_uniq, sql, QLatin1String(kind), cols,
                                     QLatin1String(widths));
        d->scope = db;
        return d;
    };
    // A memo line has no product and no tax type.
    if (v != LineVariant::Memo) {
        // A screen may bring its own product query. The columns behind the displayed ones in the
        // standard query are there for productValue, which asks for them by name (isfall, issaree,
        // ignorecut, lessmtr, id_mstcat and others), so dropping one changes the pricing or the
        // choice of grid.
        m_prd = !m_config.productSql.isEmpty()
                    ? entryLookup(this, QStringLiteral("prditdesp"), QStringLiteral("prditdisp") + m_uniq, m_config.productSql,
                                  QStringLiteral("prd"), m_config.productCols, m_config.productWidths)
                    : list("prditdesp", "prditdisp",
                     QStringLiteral("SELECT name, LPAD(CAST(ROUND(cut,2) AS CHAR),5,' ') AS scut, pack, id, cut, id_mstcat, id_mgrp, "
                                    "ignorecut, fressec, price, priceon, isfall, dozmeter, issaree, islessmtr, lessmtr, id_mcont FROM mprd "
                                    "ORDER BY name"),
                     "prd", v == LineVariant::Earlier ? 2 : 3, "220,50,120");
        m_prd->scope = db;
        // The true marks a product left by the clerk; the job balance and the meter report in
        // productLeft run for that case alone.
        m_prd->onLeave = [this] { productLeft(true); };
        place(QStringLiteral("prditdesp"), v == LineVariant::AmountOnly ? QStringLiteral("Product") : QStringLiteral("Product"), m_prd);
    }

    for (const LineField& f : m_config.fields) {
        const QString name = QLatin1String(f.name);
        const txt::Type type = f.type == 1 ? txt::Type::Number : f.type == 2 ? txt::Type::Logical
                                                            : f.type == 3 ? txt::Type::Date : txt::Type::Text;
        auto* b = new LineBox(this, name, type);
        if (f.type == 1) {
            b->setDecimals(f.size);
            // A configured digit count of 0 keeps the box's own number of digits; the sign rule is
            // set in either case.
            b->setNumberRule(f.digits > 0 ? f.digits : b->digits(), !f.noSign);
        } else if (f.type == 0) b->setMaxLength(f.size);
        // A line's dates name other documents (the party's challan, the bill a memo or a return
        // names), which may be of any year; an empty one is no date.
        else if (f.type == 3) b->datecheck = false;
        b->setFixedWidth(f.type == 0 && f.size > 15 ? 240 : 110);
        if (f.shownOnly) {
            b->setReadOnly(true);
            b->setFocusPolicy(Qt::NoFocus);
        }
        // textEdited is sent for the user's typing and not for setText, so changing the text to
        // capitals here does not call itself again.
        if (name == u"priceon")
            connect(b, &QLineEdit::textEdited, b, [b](const QString& t) { b->setText(t.toUpper()); });
        if (f.calc) b->onLostevent = [this] { cmdAmtCal(); };
        lbl* cap = place(name, QLatin1String(f.caption), b);
        if (name == u"baleno") m_baleCap = cap;
    }
    for (const FieldDef& f : kFields) {
        // A configured screen takes nothing from the fixed table; its fields were all placed by
        // the loop above.
        if (configured()) break;
        const QString name = QLatin1String(f.name);
        if (v == LineVariant::Earlier && kEarlierOut.contains(name)) continue;
        if (v == LineVariant::AmountOnly && !kAmountOnlyIn.contains(name)) continue;
        if (v != LineVariant::AmountOnly && name == u"hsncode") continue;
        const txt::Type type = f.type == 1 ? txt::Type::Number : f.type == 2 ? txt::Type::Logical : txt::Type::Text;
        auto* b = new LineBox(this, name, type);
        // The earlier screen keeps a cut to 2 decimals, the others to 3, the same counts writeLine
        // and writeDetails store.
        if (f.type == 1) b->setDecimals(name == u"cut" && v == LineVariant::Earlier ? 2 : f.decimals);
        else if (f.type == 0) b->setMaxLength(f.decimals);
        b->setFixedWidth(f.type == 0 && f.decimals > 10 ? 240 : 110);
        if (f.shownOnly) {
            b->setReadOnly(true);
            b->setFocusPolicy(Qt::NoFocus);
        }
        if (name == u"priceon" || name == u"fressec")
            connect(b, &QLineEdit::textEdited, b, [b](const QString& t) { b->setText(t.toUpper()); });
        // The item screen calculates when one of these boxes is left. Cut is not in the list; its
        // new value counts at the next calculation, at the latest the one in save.
        if (kCalcOnLeave.contains(name) && v == LineVariant::Item) b->onLostevent = [this] { cmdAmtCal(); };
        if (v == LineVariant::Earlier && name == u"baleno") b->onLostevent = [this] { inwardLookup(); };
        if (v == LineVariant::Earlier && (name == u"pcs" || name == u"meter" || name == u"priceon" || name == u"price"
                                          || name == u"fressec" || name == u"desa" || name == u"desb" || name == u"goodsdtl"
                                          || name == u"spmarka" || name == u"sn"))
            b->onLostevent = [this] { cmdAmtCal(); };
        // On an order line, entering the pieces box opens the colour rows, whose sum then gives
        // the pieces.
        if (name == u"pcs") b->onGotevent = [this] { pcsEntered(); };
        // A new line: the rate is the special rate too.
        if (v == LineVariant::Item && name == u"price")
            b->onLostevent = [this] {
                // This handler replaces the one set above and is not added to it, so it has to
                // call cmdAmtCal itself. An edit keeps its stored special rate when the rate
                // changes.
                if (m_addmode) setNumber(QStringLiteral("spprice"), number(QStringLiteral("price")));
                cmdAmtCal();
            };
        // The field table marks the amount as shown only, because the other variants compute it.
        // Here it is the one figure the clerk types, so both locks are taken off again.
        if (name == u"amt" && v == LineVariant::AmountOnly) {
            b->setReadOnly(false);
            b->setFocusPolicy(Qt::StrongFocus);
        }
        QString caption = QLatin1String(f.caption);
        if (v == LineVariant::AmountOnly && name == u"desa") caption = QStringLiteral("Description");
        if (v == LineVariant::AmountOnly && name == u"desb") caption.clear();
        if (v == LineVariant::Earlier && name == u"goodsdtl") caption = QStringLiteral("Goods Dtl");
        lbl* cap = place(name, caption, b);
        if (name == u"baleno") m_baleCap = cap;
    }

    // Sales categories (for the earlier screen purchase ones outside sales subtypes and orders)
    // of the kinds of the voucher's date: GST ones from GSTDATE on.
    if (v != LineVariant::Memo) {
        // The query is a function and not a text because taxSide and gstTaxKinds depend on the
        // subtype and the voucher date, and both may still be unknown while the controls are
        // built.
        m_stc = entryLookup(this, QStringLiteral("stcList"), QStringLiteral("stcdisp") + m_uniq, std::function<QString()>([this, v] {
            const bool sales = taxSide() == u"S";
            const bool gstKinds = gstTaxKinds();
            const QString kinds = m_config.allTaxKinds ? QString()
                                  : gstKinds           ? QStringLiteral(" AND TRIM(ftype) IN ('A','B','C')")
                                                       : QStringLiteral(" AND TRIM(ftype) IN ('F','P','T')");
            return QStringLiteral("SELECT name, strate, cst, scst, id FROM mstcat WHERE TRIM(pursal) = '%1'%2 ORDER BY name")
                .arg(sales ? QStringLiteral("S") : QStringLiteral("P"), kinds);
        }));
        m_stc->scope = db;
        m_stc->optional = true;   // a product or line may have no tax type
        place(QStringLiteral("stcList"), QStringLiteral("Tax Type"), m_stc);
    }
    for (const LineList& l : m_config.lists) {
        // The function is copied into the lambda and given this screen, so its SQL is built from
        // the party, date and choices that hold when the list asks for it.
        const auto sql = l.sql;
        dropdownlst* d = entryLookup(this, QLatin1String(l.name), QLatin1String(l.alias) + m_uniq,
                                     std::function<QString()>([this, sql] { return sql(*this); }), QLatin1String(l.masterKind), l.cols,
                                     QLatin1String(l.widths));
        d->scope = db;
        m_lists.insert(QLatin1String(l.name), d);
        place(QLatin1String(l.name), QLatin1String(l.caption), d);
    }
    if (v == LineVariant::Item || v == LineVariant::Earlier) {
        m_chart = list("chrtlist", "chrtdisp", QStringLiteral("SELECT name, id FROM mchart ORDER BY name"), "chartmas");
        place(QStringLiteral("chrtlist"), QStringLiteral("Chart"), m_chart);
        m_pack = list("packlst", "packdisp", QStringLiteral("SELECT name, id FROM mpack ORDER BY name"), "packmas");
        place(QStringLiteral("packlst"), QStringLiteral("Packing"), m_pack);
        m_comp = list("complst", "compdisp",
                      QStringLiteral("SELECT name, id, tpcs_frm, tpcs_to, ppcs_frm, ppcs_to FROM mcompi ORDER BY name"), "compmas");
        place(QStringLiteral("complst"), QStringLiteral("Comp."), m_comp);
        // The focus may land on the list or on the typing box inside it, and both count as
        // entering. Using m_comp as the context object ends the connection when the list is
        // destroyed, though the signal belongs to the application.
        connect(qApp, &QApplication::focusChanged, m_comp, [this](QWidget*, QWidget* now) {
            if (now && (now == m_comp || m_comp->isAncestorOf(now)) && m_addmode) compEntered();
        });
    }
    if (v == LineVariant::Item) {
        // The stamps depend on party, product and packing. The list therefore has to be filled
        // again whenever one of them changes, which the leave handlers of product and packing do
        // through onInitproc.
        m_stamp = entryLookup(this, QStringLiteral("stamplst"), QStringLiteral("stampdisp") + m_uniq, std::function<QString()>([this] {
            return QStringLiteral("SELECT stamp AS name, frmno, mno, id FROM mstamp WHERE id_mas = %1 AND id_mprd = %2 AND id_mpack = %3 "
                                  "ORDER BY stamp")
                .arg(idText(m_party), idText(m_prd ? lookupId(m_prd) : 0), idText(m_pack ? lookupId(m_pack) : 0));
        }), {}, 3, QStringLiteral("120,80,80"));
        m_stamp->scope = db;
        m_stamp->onLeave = [this] { stampLeft(); };
        place(QStringLiteral("stamplst"), QStringLiteral("Stamp"), m_stamp);
        m_pack->onLeave = [this] { m_stamp->onInitproc(); };
        m_cont = list("invcontlist", "contdisp", QStringLiteral("SELECT name, id FROM mcont ORDER BY name"));
        place(QStringLiteral("invcontlist"), QStringLiteral("Fold.Cont"), m_cont);
    }

    auto* details = new QStackedWidget(this);
    if (configured() && !m_config.pieceGridFields.isEmpty()) {
        m_mtrGrid = new mygrid(QStringLiteral("mtrdtl"), this);
        local::create(meterSet(), {{QStringLiteral("designno"), Kind::Text, 15},
                                   {QStringLiteral("pcs"), Kind::Number, 9, 2},
                                   {QStringLiteral("meter"), Kind::Number, 9, 2},
                                   {QStringLiteral("colour"), Kind::Text, 15},
                                   {QStringLiteral("cut"), Kind::Number, 5, 2}});
        details->addWidget(m_mtrGrid);
        // A configured screen has this one grid, so m_grid stays at 1 from here on and gridInUse
        // returns it.
        m_grid = 1;
        // Filling the grid from code also moves its current cell; without the test, each refill
        // would run the piece calculation on half-filled rows.
        connect(m_mtrGrid, &mygrid::cellMoved, this, [this] {
            if (!m_filling) detailMoved();
        });
    }
    if (v != LineVariant::AmountOnly && !configured()) {
        m_mtrGrid = new mygrid(QStringLiteral("mtrdtl"), this);
        m_sareeGrid = new mygrid(QStringLiteral("sareedtl"), this);
        m_pcsGrid = new mygrid(QStringLiteral("pcsdtl"), this);
        const int pcsDec = v == LineVariant::Earlier ? 0 : 2;
        // The meter and saree sets hold the same columns in a different order. loadStored fills
        // either of them by column name, so the names have to stay equal in both.
        local::create(meterSet(), {{QStringLiteral("designno"), Kind::Text, 15},
                                   {QStringLiteral("pcs"), Kind::Number, 9, pcsDec},
                                   {QStringLiteral("meter"), Kind::Number, 9, 2},
                                   {QStringLiteral("colour"), Kind::Text, 15},
                                   {QStringLiteral("cut"), Kind::Number, 5, 2}});
        local::create(sareeSet(), {{QStringLiteral("designno"), Kind::Text, 15},
                                   {QStringLiteral("pcs"), Kind::Number, 9, pcsDec},
                                   {QStringLiteral("cut"), Kind::Number, 5, 2},
                                   {QStringLiteral("colour"), Kind::Text, 15},
                                   {QStringLiteral("meter"), Kind::Number, 9, 2}});
        local::create(bundleSet(), {{QStringLiteral("bdl"), Kind::Number, 5, 0}, {QStringLiteral("pcs"), Kind::Number, 5, 0}});
        for (mygrid* g : {m_pcsGrid, m_mtrGrid, m_sareeGrid}) {
            details->addWidget(g);
            connect(g, &mygrid::cellMoved, this, [this, g] {
                // The screen's own refills move the grid too; only the user's moves count.
                if (g == gridInUse() && !m_filling) detailMoved();
            });
        }
    }
    // The detail rows are reached by their hot keys or the mouse: Enter through the boxes ends on Save.
    for (mygrid* g : {m_pcsGrid, m_mtrGrid, m_sareeGrid})
        if (g) g->setFocusPolicy(Qt::ClickFocus);
    if (v == LineVariant::AmountOnly || (configured() && !m_mtrGrid)) details->hide();
    details->setMinimumWidth(260);

    m_capStock = new QLabel(this);
    m_capStock->setObjectName(QStringLiteral("CapStock"));
    m_lastDetail = new QLabel(this);
    m_lastDetail->setObjectName(QStringLiteral("lastdetail"));
    m_lastDetail->setFrameShape(QFrame::Box);
    m_meterCheck = new QLabel(this);
    m_meterCheck->setObjectName(QStringLiteral("lblMeterThanTot"));
    m_save = new btn(QStringLiteral("cmdsave"), this, QStringLiteral("&Save"));
    m_exit = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));
    // In a dialog, Qt lets Enter press an auto-default button. Switched off, Enter in a box does
    // not trigger Save or Exit.
    m_save->setAutoDefault(false);
    m_exit->setAutoDefault(false);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* side = new QVBoxLayout;
    side->addWidget(details, 1);
    side->addWidget(m_capStock);
    side->addWidget(m_meterCheck);
    side->addWidget(m_lastDetail);
    auto* top = new QHBoxLayout;
    top->addLayout(grid);
    top->addLayout(side);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_exit);
    QVBoxLayout* body = headedBody(this, screenHeading(windowTitle(), this));
    body->addLayout(top);
    body->addSpacing(6);   // the last box's Setup button is taller than the box
    body->addLayout(buttons);
    m_capStock->setVisible(v == LineVariant::Item);
    m_lastDetail->setVisible(v != LineVariant::AmountOnly && v != LineVariant::Memo);
    m_meterCheck->setVisible(v == LineVariant::Item && m_config.meterListCheck && lineOn("MTRFSTCHK"));
}

// Tightens the configured boxes to what the line table can hold. It needs m_family, so Load calls
// it once the table is known. Boxes other than text and number, and columns without a rule, are
// left as they were built.
void LineEntryBase::applyFieldRules()
{
    for (const LineField& f : m_config.fields) {
        txt* b = box(QLatin1String(f.name));
        if (!b || (f.type != 0 && f.type != 1)) continue;
        const int length = b->maxLength();
        if (!b->setColumnRule(m_family.invfll, QLatin1String(f.name))) continue;
        // setColumnRule may have changed the length, so the one read before it is compared: a
        // configured 40 over a column of 25 gives 25, and a configured 10 stays 10. For numbers,
        // the configured digit count is put back over the column's.
        if (f.type == 0) b->setMaxLength(std::min(length, b->maxLength()));
        else if (f.digits > 0) b->setNumberRule(f.digits, !f.noSign);
    }
}

// The steps build on each other: the subtype finds the voucher family, the family names the
// tables, the header gives party and date, and the lists use all of these in their queries, so
// they are filled last. False means the screen is not ready to be shown; apart from a missing
// connection, the failures handled here have shown their message.
bool LineEntryBase::Load()
{
    Connection* c = lineDb();
    if (!c) return false;
    if (m_subtype.isEmpty()) m_subtype = handover().bksubtype21.trimmed().toUpper();
    if (m_config.variant == LineVariant::Memo) {
        // The memo tables are no voucher family's: the screen names them.
        m_family.subtype = m_subtype;
        m_family.invflh = m_config.headerTable;
        m_family.invfll = m_config.lineTable;
    } else {
        const FamilyLoad fam = loadVoucherFamily(m_subtype, m_bkcode, FamilyScreen::Entry);
        if (!fam.ok) {
            msg::error(fam.error);
            return false;
        }
        m_family = fam.family;
    }
    if (!m_host) m_bktype = m_family.bktype;
    applyFieldRules();
    const QString head = QStringLiteral("Prd_invHeader") + m_uniq;
    if (c->query(QStringLiteral("SELECT id_mas, date FROM %1 WHERE uid = %2").arg(m_family.invflh, idText(m_invuid)), head) < 0) {
        msg::serverError(c->lastError());
        return false;
    }
    // A header that is not found does not stop Load; party and date then stay as they were. The
    // save looks for the header again, under a lock, and refuses the line if it is missing.
    if (ResultSet* r = rs(head); r && r->rowCount() > 0) {
        r->go(1);
        m_party = r->integer(QStringLiteral("id_mas"));
        m_flhdate = r->text(QStringLiteral("date")).trimmed();
    }
    // The party's own discount, proposed on each new item line by proposeNew. A party without one
    // gives 0.
    m_masinvdisc = decimalOf(lineScalar(QStringLiteral("SELECT invdisc FROM mas WHERE id = %1").arg(idText(m_party))));
    if (c->query(QStringLiteral("SELECT * FROM mbook WHERE id = %1").arg(idText(m_bkcode)), QStringLiteral("FllBkList") + m_uniq) < 0) {
        msg::serverError(c->lastError());
        return false;
    }
    if (!loadExtras(c)) return false;
    fillLists();
    return true;
}

// The stamp list comes last because its query reads the chosen product and packing.
void LineEntryBase::fillLists()
{
    for (dropdownlst* d : {m_prd, m_stc, m_chart, m_pack, m_comp, m_cont, m_stamp})
        if (d) d->init();
    for (dropdownlst* d : std::as_const(m_lists)) d->init();
}

// Looks among the configured lists; null for a name that is not there.
dropdownlst* LineEntryBase::list(const QString& name) const { return m_lists.value(name); }

// Puts the header's columns into head under lower-case names, on top of what the map already
// holds. A header that is not there adds nothing and still returns true; false means the query
// failed and the message has been shown.
bool LineEntryBase::readHeaderRow(Connection* c, QVariantMap* head) const
{
    const QString name = QStringLiteral("lineheadrow") + m_uniq;
    if (c->query(QStringLiteral("SELECT * FROM %1 WHERE uid = %2").arg(m_family.invflh, idText(m_invuid)), name) < 0) {
        msg::serverError(c->lastError());
        return false;
    }
    if (ResultSet* r = rs(name); r && r->rowCount() > 0) {
        r->go(1);
        for (const QString& n : r->columnNames()) head->insert(n.toLower(), r->value(n));
    }
    unUSE(name);
    return true;
}

// With a valid GSTDATE the voucher's date decides: the day itself counts as GST, the day before
// does not, and a date that cannot be read does not either. Without a valid GSTDATE the screen's
// configuration decides.
bool LineEntryBase::gstTaxKinds() const
{
    const QDate gst = setting(QStringLiteral("GSTDATE")).toDate();
    return gst.isValid() ? c8tod(m_flhdate).isValid() && c8tod(m_flhdate) >= gst : m_config.gstKindsWithoutDate;
}

// Words the refusal and leaves the decision to its callers. The save checks pass it as a function,
// so the count on the server is made when a check has failed and not on each save.
QString LineEntryBase::taxCategoryRefusal() const
{
    // With GST categories made but no GST date, the list cannot offer them: say why.
    if (!m_config.allTaxKinds && !setting(QStringLiteral("GSTDATE")).toDate().isValid() && !gstTaxKinds()) {
        Connection* c = Connection::get(ctx().compcn);
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM mstcat WHERE TRIM(pursal) = %1 AND TRIM(ftype) IN ('A','B','C')").arg(sqlq(taxSide()));
        if (c && c->scalar(sql).toLongLong() > 0) return QStringLiteral("GST effective date is not set (GSTDATE in the settings), so the GST tax categories cannot be used");
    }
    // Categories to choose from and none chosen (the product has none): the clerk is told where;
    // a screen that does not let the tax type be chosen sends the clerk to the product.
    if (const ResultSet* r = m_stc ? rs(m_stc->ialias) : nullptr; r && r->rowCount() > 0) {
        // isVisibleTo asks whether the list would show inside this dialog, so the answer does not
        // depend on the dialog being on the screen at that moment.
        if (!m_stc->isEnabled() || !m_stc->isVisibleTo(this))
            return QStringLiteral("Error in Tax Category : no Tax Type is chosen; set the product's Tax Type in the product master "
                                  "(F3 on Product)");
        return QStringLiteral("Error in Tax Category : no Tax Type is chosen");
    }
    return QStringLiteral("Error in Tax Category ");
}

// Both tests are functions, so the list is read when save runs the check; the focus target is
// fixed when the row is made.
SaveCheck LineEntryBase::taxCategoryCheck()
{
    return {[this] { return listId(taxType()) <= 0; }, [this] { return taxCategoryRefusal(); }, msg::kError, msg::Icon::Error, taxType()};
}

// A screen without this box passes the check, since a null box ends the test before fieldRefusal
// is asked.
SaveCheck LineEntryBase::priceOnCheck()
{
    txt* on = box(QStringLiteral("priceon"));
    // A locked box is put right in the product master, reached from the product.
    QWidget* focus = on && on->isReadOnly() ? static_cast<QWidget*>(m_prd) : on;
    return {[this, on] { return on && !fieldRefusal(on).isEmpty(); }, [this, on] { return fieldRefusal(on); }, msg::kError,
            msg::Icon::Error, focus};
}

// Tries the proposed category first, then the product's own, and returns whether one of them was
// chosen. m_taxProduct remembers whose tax type the line carries. It stays 0 when the given
// product is not the one chosen in the list; productTaxType then takes the product's category when
// the clerk leaves it, and the fallback here is skipped.
bool LineEntryBase::proposeTaxType(qint64 proposed, qint64 product)
{
    if (!m_stc) return false;
    // A product the list only falls back to is not the line's until the clerk leaves it.
    m_taxProduct = product > 0 && lookupId(m_prd) == product ? product : 0;
    if (chooseIdOrNone(m_stc, proposed)) return true;
    return m_taxProduct > 0 && chooseIdOrNone(m_stc, productValue("id_mstcat").toLongLong());
}

// Searches the rows now in the tax list, so a category its query leaves out is not found. The
// first match in list order wins, and 0 means none.
qint64 LineEntryBase::taxTypeNamed(const QString& part, Qt::CaseSensitivity cs) const
{
    const ResultSet* r = m_stc ? rs(m_stc->ialias) : nullptr;
    for (int i = 1; r && i <= r->rowCount(); ++i)
        if (r->valueAt(i, QStringLiteral("name")).toString().contains(part, cs)) return r->valueAt(i, QStringLiteral("id")).toLongLong();
    return 0;
}

// Acts when the product differs from the one the tax type was taken for. Passing through the same
// product again therefore keeps a tax type the clerk chose by hand. If the new product's category
// cannot be taken, the list is emptied, so the former product's category does not stay on the
// line.
void LineEntryBase::productTaxType()
{
    if (!m_addmode || !m_stc) return;
    const qint64 chosen = lookupId(m_prd);
    if (chosen != m_taxProduct && !takeTaxType(productValue("id_mstcat").toLongLong())) m_stc->chooseNone();
    m_taxProduct = chosen;
}

// Screens other than the earlier one are on the sales side. There, SLI or an empty subtype gives
// S, as does PZR in spite of its first letter, and PJR gives P.
QString LineEntryBase::taxSide() const
{
    const bool sales = m_config.variant != LineVariant::Earlier || m_subtype.isEmpty() || m_subtype.startsWith(u'S') || m_subtype == u"PZR";
    return sales ? QStringLiteral("S") : QStringLiteral("P");
}

// A hidden control is disabled too, because several rules ask isEnabled to decide whether a field
// is in play, among them the zero-cut rule and the tax refusal.
void LineEntryBase::showControl(const QString& name, bool shown)
{
    if (QWidget* w = findChild<QWidget*>(name)) {
        w->setVisible(shown);
        w->setEnabled(shown);
    }
    if (QWidget* cap = m_captions.value(name)) cap->setVisible(shown);
}

void LineEntryBase::setKeyOrder(const QList<QWidget*>& controls)
{
    // A list is its own stop and its typing box's, one after the other, as the keys move through it.
    QList<QWidget*> order;
    for (QWidget* w : controls) {
        if (!w) continue;
        order << w;
        if (auto* d = qobject_cast<dropdownlst*>(w)) order << d->text1();
    }
    // Chains the stops pair by pair from the front. Each call puts the second widget right after
    // the first, so the calls have to run in this order to give one continuous chain. Null entries
    // were dropped above, which lets callers name controls that a variant lacks.
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void LineEntryBase::setCaption(const QString& name, const QString& caption)
{
    if (auto* cap = qobject_cast<lbl*>(m_captions.value(name))) cap->setText(caption);
}

// A dialog can be shown more than once, so m_prepared keeps a later show from filling the boxes
// over what was typed. TypedWork is made after prepare and so meets boxes that are already filled.
void LineEntryBase::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_prepared) return;
    prepare();
    m_work = new TypedWork(this);
}

// Exit and Escape both end here, where TypedWork may keep the screen open. A successful save
// closes through accept and does not ask. Before the first show there is no m_work, and the screen
// simply closes.
void LineEntryBase::reject()
{
    if (m_work && !m_work->mayLeave(m_prd ? m_prd->text1()->text() : QString())) return;
    QDialog::reject();
}

// m_grid is 0 for bundles, 1 for meter rows and 2 for saree rows. The result is null where the
// variant did not build that grid, so callers either test it or run where the grids exist.
mygrid* LineEntryBase::gridInUse() const
{
    return m_grid == 2 ? m_sareeGrid : m_grid == 1 ? m_mtrGrid : m_pcsGrid;
}

// Empties the detail sets and gives them the configured number of blank rows to type in. The rows
// are put into the sets first and the grids read them afterwards.
void LineEntryBase::blankDetails()
{
    if (m_config.variant == LineVariant::AmountOnly) return;
    // prepare calls this with m_filling already set and nextLine calls it without. Putting the
    // former value back, and not false, keeps the grids silent for the rest of prepare.
    const bool keep = m_filling;
    m_filling = true;
    if (configured()) {
        if (ResultSet* r = m_mtrGrid ? rs(meterSet()) : nullptr) {
            r->zap();
            for (int i = 0; i < m_config.meterRows; ++i) r->append();
            m_mtrGrid->requery();
        }
        m_filling = keep;
        return;
    }
    for (const QString& n : {meterSet(), sareeSet()}) {
        ResultSet* r = rs(n);
        r->zap();
        for (int i = 0; i < m_config.meterRows; ++i) r->append();
    }
    ResultSet* b = rs(bundleSet());
    b->zap();
    for (int i = 0; i < m_config.bundleRows; ++i) b->append();
    // New blank rows have not given any pieces yet, so passing through them must not clear a typed
    // count.
    m_bundlesCounted = false;
    for (mygrid* g : {m_mtrGrid, m_sareeGrid, m_pcsGrid}) g->requery();
    m_filling = keep;
}

// Runs once, at the first show. m_filling stays set throughout, so the grid moves caused by
// filling do not recalculate a line that is half loaded. Configured screens take the short way
// through their own hooks and return early.
void LineEntryBase::prepare()
{
    m_prepared = true;
    m_filling = true;
    const LineVariant v = m_config.variant;
    if (!m_addmode) {
        // What an edit's save compares the stored line with.
        bool found = false;
        QString error;
        m_loadedLine.clear();
        // The result is not looked at here. If the read fails or finds no row, m_loadedLine does
        // not match the stored line, and updateLine then refuses the save.
        if (Connection* c = lineDb()) (void)storedLine(c, false, &m_loadedLine, &found, &error);
    }
    if (m_host && m_subtype.isEmpty()) m_subtype = m_host->bookSubtype().trimmed().toUpper();
    blankDetails();
    if (configured()) {
        if (m_mtrGrid) {
            m_mtrGrid->setRowSource(meterSet(), m_config.pieceGridFields);
            m_mtrGrid->cols = int(m_config.pieceGridFields.size());
            m_mtrGrid->colsheading = m_config.pieceGridHeads.join(u',');
            m_mtrGrid->colswidth = QStringLiteral("64,64,70,56");
            m_mtrGrid->my_init();
            m_mtrGrid->setEditable(true);
        }
        // A new line's tax type is what the screen proposes or the clerk chooses: none first.
        if (m_addmode && m_stc) m_stc->chooseNone();
        // A configured screen proposes or loads the line through its own functions; proposeNew,
        // loadStored and chooseGrid are for the other screens.
        if (m_addmode) proposeLine();
        else loadLine();
        showForSubtype();
        m_filling = false;
        return;
    }
    if (v != LineVariant::AmountOnly) {
        // The grid columns by the settings.
        QStringList mf, mh;
        // Fields and headings are two lists matched by position, so each column has to be added to
        // both in the same place. A METER_THANWINDO of 2 puts the meter before the pieces on the
        // item screen.
        if (lineOn("IS_DESIGN")) mf << "designno", mh << "DESIGN";
        if (v == LineVariant::Item && setting(QStringLiteral("METER_THANWINDO")).toInt() == 2) mf << "meter" << "pcs", mh << "Meter" << "Than";
        else mf << "pcs" << "meter", mh << "Than" << "Meter";
        if (lineOn("IS_COLOR")) mf << "colour", mh << "Colour";
        QStringList sf, sh;
        if (lineOn("IS_DESIGN")) sf << "designno", sh << "DESIGN";
        sf << "pcs" << "cut", sh << "PCS" << "CUT";
        if (lineOn("IS_COLOR")) sf << "colour", sh << "COLOUR";
        sf << "meter", sh << "METER";
        QStringList bf, bh;
        if (v == LineVariant::Item && setting(QStringLiteral("PCSWINDO")).toInt() == 2) bf << "pcs" << "bdl", bh << "PCS" << "Bandal";
        else bf << "bdl" << "pcs", bh << "Bandal" << "PCS";
        auto lay = [](mygrid* g, const QString& set, const QStringList& f, const QStringList& h) {
            g->setRowSource(set, f);
            g->cols = int(f.size());
            g->colsheading = h.join(u',');
            g->colswidth = QStringLiteral("70,70,70,70,70");
            g->my_init();
            g->setEditable(true);
        };
        lay(m_mtrGrid, meterSet(), mf, mh);
        lay(m_sareeGrid, sareeSet(), sf, sh);
        // The meter was added last and is computed from pieces x cut, so the last column is
        // locked. With design and colour shown there are 5 columns and its index is 4; with
        // neither there are 3 and it is 2.
        m_sareeGrid->setColumnReadOnly(int(sf.size()) - 1);
        lay(m_pcsGrid, bundleSet(), bf, bh);
        if (m_cont) {
            const bool sip = m_subtype == u"SIP";
            m_cont->setVisible(sip);
            m_cont->setEnabled(sip);
            m_captions.value(QStringLiteral("invcontlist"))->setVisible(sip);
        }
    }
    // The line is filled before a grid is chosen, because chooseGrid reads the product's flags and
    // the m_grid that loadStored sets from the stored line. The item screen's own hooks come after
    // that and find the boxes filled and the grid in place.
    if (m_addmode) proposeNew();
    else loadStored();
    applyVisibility();
    if (v != LineVariant::AmountOnly) chooseGrid();
    if (v == LineVariant::Item) {
        if (m_addmode) proposeLine();
        else loadLine();
        showForSubtype();
    }
    m_filling = false;
}

// Fills a new line with its starting values. The last line's product may be preselected first,
// then the amounts are cleared, and the bale number comes at the end because its source depends on
// the subtype.
void LineEntryBase::proposeNew()
{
    const LineVariant v = m_config.variant;
    // The tax type is the product's or the clerk's: a new line starts with none, never with a
    // row the list remembers or its first.
    m_stc->chooseNone();
    if (v == LineVariant::AmountOnly) {
        setNumber(QStringLiteral("amt"), {});
        return;
    }
    const QString branch = idText(ctx().branchcode.trimmed().toLongLong());
    // Product and packing of this party's newest line in the same book and branch. For SLI the
    // bale lookup further down sets the product once more, from the last line whichever party it
    // belongs to.
    if (v == LineVariant::Item && m_config.lastLinePreselect) {
        Connection* c = lineDb();
        const QString last = QStringLiteral("lastline") + m_uniq;
        if (c->query(QStringLiteral("SELECT id_mprd, id_mpack FROM %1 WHERE id_mbook = %2 AND id_mbrnch = %3 AND id_mas = %4 "
                                    "ORDER BY euid DESC LIMIT 1")
                         .arg(m_family.invfll, idText(m_bkcode), branch, idText(m_party)),
                     last) > 0) {
            if (ResultSet* r = rs(last); r && r->rowCount() > 0) {
                r->go(1);
                m_prd->setSeleval(r->integer(QStringLiteral("id_mprd")));
                m_pack->setSeleval(r->integer(QStringLiteral("id_mpack")));
            }
        }
        unUSE(last);
    }
    for (const char* n : {"pcs", "cut", "meter", "fullmeter", "price", "spprice", "netprice", "invdiscamt", "amt", "tpthan"})
        setNumber(QLatin1String(n), {});
    if (v == LineVariant::Item) {
        setNumber(QStringLiteral("invdisc"), m_masinvdisc);
        setText(QStringLiteral("sn"), lineOn("SNNOINV") ? QStringLiteral("Y") : QStringLiteral("N"));
    } else {
        setText(QStringLiteral("priceon"), QStringLiteral("P"));
    }
    m_mstamp = 0;
    // The last bale number comes from the whole book on the earlier screen and from this branch on
    // the item screen. When no line is found the number starts from nothing.
    if (m_subtype == u"SLI") {
        const QString last = QStringLiteral("lastbale") + m_uniq;
        Connection* c = lineDb();
        const QString sql = v == LineVariant::Item
                                ? QStringLiteral("SELECT baleno, id_mprd FROM %1 WHERE id_mbook = %2 AND id_mbrnch = %3 ORDER BY euid DESC LIMIT 1")
                                      .arg(m_family.invfll, idText(m_bkcode), branch)
                                : QStringLiteral("SELECT baleno, id_mprd FROM %1 WHERE id_mbook = %2 ORDER BY uid DESC, euid DESC LIMIT 1")
                                      .arg(m_family.invfll, idText(m_bkcode));
        QString bale;
        bool any = false;
        if (c->query(sql, last) > 0) {
            if (ResultSet* r = rs(last); r && r->rowCount() > 0) {
                r->go(1);
                any = true;
                bale = r->text(QStringLiteral("baleno"));
                if (v == LineVariant::Item) m_prd->setSeleval(r->integer(QStringLiteral("id_mprd")));
            }
        }
        unUSE(last);
        // With BALEININV on, 41 is followed by 42 and a book without lines starts at 1. With it
        // off, the last number is repeated, for several lines from one bale.
        if (lineOn("BALEININV")) setText(QStringLiteral("baleno"), nextBaleNo(any ? bale : QString()));
        else setText(QStringLiteral("baleno"), bale);
    } else if (m_subtype == u"SIP" && isJobBook()) {
        // A job book's SIP line is typed against an inward number, so the box starts empty under
        // another caption.
        setText(QStringLiteral("baleno"), {});
        m_baleCap->setText(QStringLiteral("INWD.No"));
    } else {
        // The remaining subtypes propose the voucher's own bill number, set to the right in 10
        // characters; without a host the box gets ten blanks.
        setText(QStringLiteral("baleno"), (m_host ? m_host->headerBillNo().trimmed() : QString()).rightJustified(10, u' '));
    }
}

// Null stands for both a failed query, which has shown its message, and a line that is not there,
// which has not. When a set is returned it stands on its first row, and the caller has to release
// it by name.
ResultSet* LineEntryBase::storedLine(const QString& name) const
{
    Connection* c = lineDb();
    if (c->query(QStringLiteral("SELECT * FROM %1 WHERE euid = %2").arg(m_family.invfll, idText(m_euid)), name) < 0) {
        msg::serverError(c->lastError());
        return nullptr;
    }
    ResultSet* r = rs(name);
    if (!r || r->rowCount() == 0) {
        unUSE(name);
        return nullptr;
    }
    r->go(1);
    return r;
}

// Fills the boxes from the stored line, then the grid that belongs to it from the detail table,
// and for an item order line the colour rows too. If the line cannot be read, the screen keeps its
// blank boxes.
void LineEntryBase::loadStored()
{
    Connection* c = lineDb();
    const QString line = QStringLiteral("storedline") + m_uniq;
    ResultSet* r = storedLine(line);
    if (!r) return;
    const LineVariant v = m_config.variant;
    // A field is copied when both the box and the column exist, so one list of names serves line
    // tables and variants that differ. The parameter named box hides the member function, hence
    // this->box.
    auto num = [&](const char* box, const char* col) {
        if (this->box(QLatin1String(box)) && r->hasColumn(QLatin1String(col))) setNumber(QLatin1String(box), r->num(QLatin1String(col)));
    };
    auto str = [&](const char* box, const char* col) {
        if (this->box(QLatin1String(box)) && r->hasColumn(QLatin1String(col))) setText(QLatin1String(box), r->text(QLatin1String(col)).trimmed());
    };
    if (v == LineVariant::AmountOnly) {
        str("desa", "desa");
        str("desb", "desb");
        str("hsncode", "hsncode");
        num("amt", "amt");
        chooseIdOrNone(m_stc, r->integer(QStringLiteral("id_mstcat")));
        unUSE(line);
        return;
    }
    // The product goes first: the stamp list below and the saree flag further down both depend on
    // the chosen product.
    m_prd->setSeleval(r->integer(QStringLiteral("id_mprd")));
    for (auto [b, col] : {std::pair{"pcs", "pcs"}, {"amt", "amt"}, {"cut", "cut"}, {"meter", "meter"}, {"price", "price"},
                          {"spprice", "sprate"}, {"tpthan", "tpthan"}, {"invdisc", "invdisc"}, {"invdiscamt", "invdiscamt"},
                          {"netprice", "netprice"}, {"fullmeter", "fullmeter"}})
        num(b, col);
    for (auto [b, col] : {std::pair{"priceon", "priceon"}, {"desa", "desa"}, {"desb", "desb"}, {"goodsdtl", "goodsdtl"},
                          {"goodsdtlb", "goodsdtlb"}, {"baleno", "baleno"}, {"spmarka", "spmarka"}, {"fressec", "fressec"}})
        str(b, col);
    setText(QStringLiteral("sn"), r->integer(QStringLiteral("sn")) == 1 ? QStringLiteral("Y") : QStringLiteral("N"));
    if (m_chart) m_chart->setSeleval(r->integer(QStringLiteral("id_mchart")));
    if (m_comp) m_comp->setSeleval(r->integer(QStringLiteral("id_mcomp")));
    if (m_pack) m_pack->setSeleval(r->integer(QStringLiteral("id_mpack")));
    chooseIdOrNone(m_stc, r->integer(QStringLiteral("id_mstcat")));
    if (v == LineVariant::Item) {
        m_mstamp = r->integer(QStringLiteral("id_mstamp"));
        // The list is filled again for the stored product and packing before the stamp is chosen;
        // otherwise the stored stamp might not be among its rows.
        m_stamp->onInitproc();
        m_stamp->setSeleval(m_mstamp);
        if (invoiceOrSlip() && r->hasColumn(QStringLiteral("id_mcont"))) m_cont->setSeleval(r->integer(QStringLiteral("id_mcont")));
    }
    // Read as a logical and as a number, and either form counts. It is taken before the set is
    // released below, since r must not be used after that.
    const bool ignore = r->logical(QStringLiteral("ignorecut")) || r->integer(QStringLiteral("ignorecut")) == 1;
    unUSE(line);

    const bool saree = productValue("issaree").toInt() == 1;
    const QString det = QStringLiteral("storeddetail") + m_uniq;
    if (c->query(QStringLiteral("SELECT pcs, meter, color, cut, designno FROM %1 WHERE euid = %2 ORDER BY eruid")
                     .arg(m_family.invflld, idText(m_euid)),
                 det) < 0) {
        msg::serverError(c->lastError());
        return;
    }
    ResultSet* d = rs(det);
    if (ignore || saree) {
        ResultSet* t = rs(saree ? sareeSet() : meterSet());
        // The stored rows replace the blank ones and are then filled up to the configured number:
        // 3 stored rows with meterRows at 10 leave 7 blank ones to type in. More stored rows than
        // that are all kept.
        t->zap();
        for (d->first(); !d->eof(); d->skip())
            t->append({{QStringLiteral("designno"), d->text(QStringLiteral("designno")).trimmed()},
                       {QStringLiteral("pcs"), QVariant::fromValue(d->num(QStringLiteral("pcs")))},
                       {QStringLiteral("meter"), QVariant::fromValue(d->num(QStringLiteral("meter")))},
                       {QStringLiteral("colour"), d->text(QStringLiteral("color")).trimmed()},
                       {QStringLiteral("cut"), QVariant::fromValue(d->num(QStringLiteral("cut")))}});
        while (t->rowCount() < m_config.meterRows) t->append();
    } else {
        ResultSet* t = rs(bundleSet());
        int i = 1;
        // Bundles use the same detail table, with the number of bundles in the meter column, as
        // writeDetails stores them. They are written into the blank rows that blankDetails made,
        // so the loop ends at bundleRows.
        for (d->first(); !d->eof() && i <= m_config.bundleRows; d->skip(), ++i) {
            t->go(i);
            t->setValue(QStringLiteral("bdl"), QVariant::fromValue(d->num(QStringLiteral("meter"))));
            t->setValue(QStringLiteral("pcs"), QVariant::fromValue(d->num(QStringLiteral("pcs"))));
        }
    }
    unUSE(det);
    for (mygrid* g : {m_mtrGrid, m_sareeGrid, m_pcsGrid}) g->requery();
    if (v == LineVariant::Item && isOrderLine()) {
        const QString col = QStringLiteral("storedcolours") + m_uniq;
        const QString colours = lineColourTable(m_subtype);
        if (c->query(QStringLiteral("SELECT * FROM %1 WHERE euid = %2 ORDER BY id").arg(colours, idText(m_euid)), col) > 0) {
            // When the set is not there yet, it is created from the colour table first, so the
            // rows copied below find the columns they name.
            ResultSet* cr = rs(colourSet());
            if (!cr) {
                creatCursor(colourSet(), colours);
                cr = rs(colourSet());
            }
            ResultSet* s = rs(col);
            for (s->first(); !s->eof(); s->skip()) {
                QVariantMap m;
                for (const QString& n : s->columnNames()) m.insert(n, s->value(n));
                cr->append(m);
            }
        }
        unUSE(col);
    }
    // The grid follows the stored flag, not the product's.
    m_grid = saree ? 2 : ignore ? 1 : 0;
}

// Works from the settings and runs after the boxes are filled, so a hidden box still holds its
// value. fressec in a job book, for instance, is hidden here but still written by writeLine.
void LineEntryBase::applyVisibility()
{
    const LineVariant v = m_config.variant;
    auto hide = [this](const QString& name) {
        if (QWidget* w = findChild<QWidget*>(name)) {
            w->setVisible(false);
            w->setEnabled(false);
        }
        if (QWidget* cap = m_captions.value(name)) cap->setVisible(false);
    };
    if (v == LineVariant::AmountOnly) {
        hide(QStringLiteral("prditdesp"));
        return;
    }
    for (const Hidden& h : hiddenBySetting()) {
        if (lineOn(h.setting)) continue;
        if (v == LineVariant::Earlier && QLatin1String(h.setting) == QLatin1String("STAMPININV")) continue;
        for (const char* c : h.controls) hide(QLatin1String(c));
    }
    if (isJobBook()) hide(QStringLiteral("fressec"));
    // With the box locked, LineBox lets the focus pass and the save does the judging:
    // priceOnRefusal sends the clerk to the product, and another check compares the box with the
    // product's value.
    if (v == LineVariant::Item && lineOn("PRICEONLOCK")) box(QStringLiteral("priceon"))->setReadOnly(true);
}

QVariant LineEntryBase::productValue(const char* col) const { return listValue(m_prd, QLatin1String(col)); }

// Outside a save this returns false, and the caller looks the choice up afresh. During a save the
// first request for a list reads its choice and notes the list; later requests return true
// straight away. The checks and the statements thus work with one reading of each list.
bool LineEntryBase::listRead(dropdownlst* d) const
{
    if (!m_saving || m_listsRead.contains(d)) return m_saving;
    (void)d->seleval();
    m_listsRead << d;
    return true;
}

// The code kept from that reading during a save, a fresh lookup at other times; 0 stands for
// nothing chosen.
qint64 LineEntryBase::listId(dropdownlst* d) const
{
    return listRead(d) ? d->storedCode().toString().trimmed().toLongLong() : lookupId(d);
}

QVariant LineEntryBase::listValue(dropdownlst* d, const QString& col) const
{
    return listRead(d) ? lookupRowValue(d, col) : lookupValue(d, col);
}

// m_grid is input as well as result: productLeft or loadStored sets it to 1 for a line that
// ignores the cut. A fall product on the item screen gets bundles even if it is also a saree, and
// a saree gets its own grid even if it ignores the cut. What is left takes meter rows or bundles.
void LineEntryBase::chooseGrid()
{
    const LineVariant v = m_config.variant;
    const bool fall = v == LineVariant::Item && productValue("isfall").toInt() == 1;
    const bool saree = productValue("issaree").toInt() == 1;
    const bool ignore = box(QStringLiteral("cut")) && m_grid == 1;
    txt* cut = box(QStringLiteral("cut"));
    if (fall) {
        m_grid = 0;
        cut->setEnabled(true);
    } else if (saree) {
        m_grid = 2;
        if (v == LineVariant::Earlier) cut->setEnabled(false);
    } else if (ignore) {
        m_grid = 1;
        // Such a line is measured in the rows, so no cut is asked for; a disabled box is also
        // excused from the zero-cut rule in fieldRefusal.
        cut->setEnabled(false);
    } else {
        m_grid = 0;
        // A product that does not ignore cut takes the cut again.
        cut->setEnabled(true);
    }
    // Follows the grid finally chosen and not the product's flag, so a fall or saree line is
    // priced and stored as one that does not ignore the cut.
    m_ignoreCut = m_grid == 1;
    for (mygrid* g : {m_mtrGrid, m_sareeGrid, m_pcsGrid}) {
        const bool used = g == gridInUse();
        g->setEnabled(used);
        if (auto* st = qobject_cast<QStackedWidget*>(g->parentWidget()); st && used) st->setCurrentWidget(g);
    }
}

// Takes over what the product decides, in layers: the product's own values, then the grid, then
// the party's last line, which may replace the rate. An edit keeps its stored values apart from
// the cut of a fall product, but its grid still follows the new product.
void LineEntryBase::productLeft(bool byKey)
{
    const LineVariant v = m_config.variant;
    if (v == LineVariant::AmountOnly) return;
    if (configured()) {
        productChosen();
        return;
    }
    const bool ignore = productValue("ignorecut").toInt() == 1;
    if (m_addmode) {
        // The product's price basis; a product without one leaves the earlier screen its "P" and
        // the item screen an empty box that asks for it.
        const QString on = productValue("priceon").toString().trimmed().toUpper();
        if (!on.isEmpty() || v == LineVariant::Item) setText(QStringLiteral("priceon"), on);
        if (v == LineVariant::Item) setNumber(QStringLiteral("price"), decimalOf(productValue("price")));
        setNumber(QStringLiteral("cut"), decimalOf(productValue("cut")));
        const QString fs = productValue("fressec").toString().trimmed();
        setText(QStringLiteral("fressec"), fs.isEmpty() ? QStringLiteral("F") : fs);
        if (v == LineVariant::Item && m_config.productTaxType) productTaxType();
        if (v == LineVariant::Earlier || invoiceOrSlip()) setText(QStringLiteral("desb"), productValue("pack").toString().trimmed());
    }
    // Input for chooseGrid below, which may still decide for another grid.
    m_grid = ignore ? 1 : 0;
    // A fall product's cut is its dozmeter; this replaces the cut set above and applies to edits
    // too.
    if (v == LineVariant::Item && productValue("isfall").toInt() == 1)
        setNumber(QStringLiteral("cut"), decimalOf(productValue("dozmeter")));
    chooseGrid();
    const bool lastOnes = v == LineVariant::Earlier || invoiceOrSlip() || isOrderLine();
    // Has to follow the product's defaults, because the rate and descriptions last given to this
    // party are meant to replace them.
    if (m_addmode && lastOnes) lastDetails();
    if (v == LineVariant::Item && isJobBook() && invoiceOrSlip() && byKey) showJobBalance();
    if (v == LineVariant::Item && isJobBook() && lineOn("IS_TGRPT") && m_subtype == u"SLI" && byKey) {
        Connection* c = lineDb();
        if (c->query(QStringLiteral("SELECT * FROM tjgrpt WHERE (uid_invuid = %1 OR uid_invuid = 0) AND date <= %2 AND id_mprd = %3 "
                                    "AND id_mas = %4 ORDER BY date, rptno")
                         .arg(idText(m_invuid), sqlq(m_flhdate), idText(lookupId(m_prd)), idText(m_party)),
                     QStringLiteral("rptAvailable"))
            > 0)
            runScreen(QStringLiteral("forms\\inv\\invshowprdaddmeterreport"));
        unUSE(QStringLiteral("rptAvailable"));
    }
    // The stamps on offer depend on the product, so the list is filled again.
    if (m_stamp) m_stamp->onInitproc();
}

// Looks up the party's newest line for this product in the line table, whichever book it stands
// in, takes its rates and descriptions and shows them beside the grid. Without such a line the
// boxes keep what the product gave them.
void LineEntryBase::lastDetails()
{
    Connection* c = lineDb();
    const qint64 prd = lookupId(m_prd);
    const QString last = QStringLiteral("lastdetail") + m_uniq;
    const LineVariant v = m_config.variant;
    const QString cols = v == LineVariant::Item ? QStringLiteral("price, desa, desb, goodsdtl, goodsdtlb, spmarka, sprate, sn, bn, baleno, date")
                                                : QStringLiteral("price, desa, desb, goodsdtl, spmarka, sprate, sn, bn, baleno, date");
    if (c->query(QStringLiteral("SELECT %1 FROM %2 WHERE id_mas = %3 AND id_mprd = %4 ORDER BY euid DESC LIMIT 1")
                     .arg(cols, m_family.invfll, idText(m_party), idText(prd)),
                 last) > 0) {
        if (ResultSet* r = rs(last); r && r->rowCount() > 0) {
            r->go(1);
            // With DISLSTRATE on, the item screen keeps the product's rate; the descriptions and
            // the sn flag are taken over all the same.
            if (v == LineVariant::Earlier || !lineOn("DISLSTRATE")) {
                setNumber(QStringLiteral("price"), r->num(QStringLiteral("price")));
                setNumber(QStringLiteral("spprice"), r->num(QStringLiteral("sprate")));
            }
            for (const char* n : {"desa", "desb", "goodsdtl", "goodsdtlb", "spmarka"})
                if (box(QLatin1String(n)) && r->hasColumn(QLatin1String(n))) setText(QLatin1String(n), r->text(QLatin1String(n)).trimmed());
            setText(QStringLiteral("sn"), r->integer(QStringLiteral("sn")) == 1 ? QStringLiteral("Y") : QStringLiteral("N"));
            const QString bn = r->text(QStringLiteral("bn")).trimmed();
            m_lastDetail->setText(QStringLiteral("Last Detail\nSlip/Inv. No. %1\nDate %2\nPrice %3\nSp.Marka %4\nSp.Price %5")
                                      .arg(bn.isEmpty() ? r->text(QStringLiteral("baleno")).trimmed() : bn,
                                           c8toc(r->text(QStringLiteral("date"))), r->num(QStringLiteral("price")).toString(2),
                                           r->text(QStringLiteral("spmarka")).trimmed(), r->num(QStringLiteral("sprate")).toString(2)));
        }
    }
    unUSE(last);
    if (invoiceOrSlip() && isJobBook()) {
        // In a job book the rate agreed for party and product goes before both the product's and
        // the last line's, so it is set last. Without a row the result is invalid and the rate
        // stays, which a plain conversion to 0 would not allow.
        const QVariant rate = lineScalar(QStringLiteral("SELECT price FROM tmarka WHERE id_mas = %1 AND id_mprd = %2 ORDER BY date DESC, uid DESC LIMIT 1")
                                      .arg(idText(m_party), idText(prd)));
        if (rate.isValid()) setNumber(QStringLiteral("price"), decimalOf(rate));
    }
}

// Keeps three states apart for the save: not read, read with a failure, and read. A failure shows
// "?" and makes saveChecks refuse a new line; a balance that was not read is not judged there.
void LineEntryBase::showJobBalance()
{
    const StockBal b = getJobBal(m_party, m_flhdate, lookupId(m_prd), {}, {}, 0);
    m_jobBalRead = true;
    m_jobBalOk = b.ok;
    m_jobbal = b.pcs;
    m_capStock->setText(b.ok ? QStringLiteral("Cl.Balance  : ") + b.pcs.toString(2) : QStringLiteral("Cl.Balance  : ?"));
}

// Chooses the first row whose range holds the pieces, both ends included. For 12 pieces, ranges of
// 1 to 12 and 12 to 24 both fit and the one earlier in the list wins. A line that ignores the cut
// uses the tpcs columns, others the ppcs columns. If none fits, the choice stays as it is.
void LineEntryBase::compEntered()
{
    ResultSet* r = rs(m_comp->ialias);
    if (!r) return;
    const Decimal pcs = number(QStringLiteral("pcs"));
    const bool ignore = m_ignoreCut;
    for (int i = 1; i <= r->rowCount(); ++i) {
        const Decimal from = decimalOf(r->valueAt(i, ignore ? QStringLiteral("tpcs_frm") : QStringLiteral("ppcs_frm")));
        const Decimal to = decimalOf(r->valueAt(i, ignore ? QStringLiteral("tpcs_to") : QStringLiteral("ppcs_to")));
        if (pcs >= from && pcs <= to) {
            m_comp->setSeleval(r->valueAt(i, QStringLiteral("id")));
            return;
        }
    }
}

// The stamp's name becomes the first description; with no stamp chosen, a typed description stays.
void LineEntryBase::stampLeft()
{
    const QVariant s = lookupValue(m_stamp, QStringLiteral("name"));
    if (s.isValid()) setText(QStringLiteral("desa"), s.toString().trimmed());
}

namespace {

// The named columns of every row of a local set in one pass (a missing column reads null).
void eachRow(const QString& set, std::initializer_list<const char*> names, const std::function<void(const QVariantList&)>& fn)
{
    ResultSet* r = rs(set);
    if (!r) return;
    QVector<int> cols;
    // The values reach fn in the order of names, and the callers below pick them by position, so
    // names and positions have to be changed together.
    for (const char* n : names) cols << r->columnIndex(QLatin1String(n));
    (void)r->forEachRow(cols, fn);
}

} // namespace

QVector<MeterRow> LineEntryBase::meterRowsOf(const QString& set) const
{
    QVector<MeterRow> rows;
    eachRow(set, {"pcs", "meter", "cut"}, [&](const QVariantList& v) { rows.push_back({numOf(v[0]), numOf(v[1]), numOf(v[2])}); });
    return rows;
}

// Like meterRowsOf, with colour and design added. save reads the grid through this one, since the
// same rows are priced and then written.
QVector<LineEntryBase::GridRow> LineEntryBase::gridRowsOf(const QString& set) const
{
    QVector<GridRow> rows;
    eachRow(set, {"pcs", "meter", "cut", "colour", "designno"}, [&](const QVariantList& v) {
        rows.push_back({{numOf(v[0]), numOf(v[1]), numOf(v[2])}, v[3].toString().trimmed(), v[4].toString().trimmed()});
    });
    return rows;
}

QVector<BundleRow> LineEntryBase::bundleRows() const
{
    QVector<BundleRow> rows;
    eachRow(bundleSet(), {"bdl", "pcs"}, [&](const QVariantList& v) { rows.push_back({numOf(v[0]), numOf(v[1])}); });
    return rows;
}

// Gathers what lineAmount needs: boxes, the ignore-cut flag and the product's less-meter. A box
// the variant lacks reads as 0 or empty.
LineFigures LineEntryBase::figures() const
{
    LineFigures f;
    f.pcs = number(QStringLiteral("pcs"));
    f.cut = number(QStringLiteral("cut"));
    f.meter = number(QStringLiteral("meter"));
    f.fullmeter = number(QStringLiteral("fullmeter"));
    f.rate = number(QStringLiteral("price"));
    f.disc = number(QStringLiteral("invdisc"));
    f.spRate = number(QStringLiteral("spprice"));
    f.priceOn = text(QStringLiteral("priceon"));
    f.ignoreCut = m_ignoreCut;
    f.lessMeter = productValue("islessmtr").toInt() == 1;
    f.lessPct = decimalOf(productValue("lessmtr"));
    f.netRate = number(QStringLiteral("netprice"));
    f.discAmt = number(QStringLiteral("invdiscamt"));
    f.amount = number(QStringLiteral("amt"));
    return f;
}

// Writes back the seven figures lineAmount can change. Cut, rate, discount and price basis are its
// inputs and stay as typed.
void LineEntryBase::setFigures(const LineFigures& f)
{
    setNumber(QStringLiteral("pcs"), f.pcs);
    setNumber(QStringLiteral("meter"), f.meter);
    setNumber(QStringLiteral("fullmeter"), f.fullmeter);
    setNumber(QStringLiteral("netprice"), f.netRate);
    setNumber(QStringLiteral("invdiscamt"), f.discAmt);
    setNumber(QStringLiteral("amt"), f.amount);
    setNumber(QStringLiteral("spprice"), f.spRate);
}

void LineEntryBase::cmdAmtCal() { amountFrom(nullptr); }

// The one way into the pricing. A caller that has already read the meter rows passes them so they
// are not read twice; null makes this function read them when they are needed. The amount-only
// screen has nothing to compute, and a configured one uses its own computeLine.
void LineEntryBase::amountFrom(const QVector<MeterRow>* meterRows)
{
    if (m_config.variant == LineVariant::AmountOnly) return;
    if (configured()) {
        computeLine();
        return;
    }
    LineFigures f = figures();
    std::optional<DetailSum> rows;
    // Stays empty for bundle and saree lines, whose totals are already in the boxes; lineAmount
    // then does not look for rows.
    if (m_ignoreCut) rows = meterRowSum(meterRows ? *meterRows : meterRowsOf(meterSet()), isJobBook());
    lineAmount(f, rows, {lineOn("DISCNETPRICE"), m_config.variant == LineVariant::Earlier, meterCheckOn()});
    // The earlier rules change just meter and amount, so the other figures are not written back.
    if (m_config.variant == LineVariant::Earlier) {
        setNumber(QStringLiteral("meter"), f.meter);
        setNumber(QStringLiteral("amt"), f.amount);
        return;
    }
    setFigures(f);
}

// Runs after the user moves within the grid in use and carries its totals into the boxes. Bundles
// give pieces and a text; saree and meter rows give pieces and meter, less the product's
// percentage on the item screen.
void LineEntryBase::detailMoved()
{
    if (configured()) {
        piecesMoved();
        return;
    }
    const bool earlier = m_config.variant == LineVariant::Earlier;
    if (m_grid == 0) {
        const bool fall = !earlier && productValue("isfall").toInt() == 1;
        const BundleSum s = bundleSum(bundleRows(), fall, !earlier && setting(QStringLiteral("PCSWINDO")).toInt() == 2, earlier);
        // Passing through bundle rows that never held a bundle keeps the typed pieces; once
        // they have, they give the pieces, none left included.
        const bool counted = !s.text.isEmpty();
        if (!counted && !m_bundlesCounted) return;
        // Rows of 2 bundles of 12 set the pieces to 24 and this flag. If they are then cleared,
        // the flag lets the next move set the pieces to 0 and is dropped; moves after that leave a
        // typed count alone.
        m_bundlesCounted = counted;
        setNumber(QStringLiteral("pcs"), s.pcs);
        if (earlier || lineOn("PCSBDLINDESB")) setText(QStringLiteral("desb"), s.text);
        if (!earlier) cmdAmtCal();
        return;
    }
    DetailSum s;
    if (m_grid == 2) {
        QVector<MeterRow> rows = meterRowsOf(sareeSet());
        // The meters worked out here exist in the copied rows at first. The loop below writes back
        // those that differ, so a move that changes nothing does not refresh the grid.
        s = sareeRowSum(rows);
        ResultSet* r = rs(sareeSet());
        bool changed = false;
        for (int i = 0; i < rows.size(); ++i) {
            const Decimal stored = decimalOf(r->valueAt(i + 1, QStringLiteral("meter")));
            if (stored != rows[i].meter) {
                r->go(i + 1);
                r->setValue(QStringLiteral("meter"), QVariant::fromValue(rows[i].meter));
                changed = true;
            }
        }
        if (changed) {
            const int cur = m_sareeGrid->currentRow(), col = m_sareeGrid->currentColumn();
            // Refreshing the grid moves its current cell. The signals are held back so that this
            // does not lead into detailMoved again, and the clerk's cell is put back afterwards.
            QSignalBlocker block(m_sareeGrid->selectionModel());
            m_sareeGrid->requery();
            m_sareeGrid->setCurrentCell(cur, col);
        }
    } else {
        const QVector<MeterRow> rows = meterRowsOf(meterSet());
        s = meterRowSum(rows, isJobBook());
        if (meterCheckOn()) {
            // The rows check the typed boxes: the totals are shown and held for the save.
            showMeterCheck(netMeterTotals(rows));
            amountFrom(&rows);
            return;
        }
    }
    if (earlier) {
        setNumber(QStringLiteral("meter"), s.meter);
        setNumber(QStringLiteral("pcs"), s.pcs);
        return;
    }
    LineFigures f = figures();
    // The rows give the measured meter: a total of 200 with 5 % less puts 200 in the full meter
    // and 190 in the meter. The boxes are set before cmdAmtCal because it reads its figures from
    // them.
    applyLessMeter(f, s.meter);
    setNumber(QStringLiteral("fullmeter"), f.fullmeter.rounded(2));
    setNumber(QStringLiteral("meter"), f.meter.rounded(2));
    setNumber(QStringLiteral("pcs"), s.pcs);
    cmdAmtCal();
}

// Holds for the item screen with meter rows in use, when both the screen's configuration and the
// setting ask for it. m_grid is part of the test, so the answer can change with the product.
bool LineEntryBase::meterCheckOn() const
{
    return m_config.variant == LineVariant::Item && m_config.meterListCheck && m_grid == 1 && lineOn("MTRFSTCHK");
}

// Brings the rows to the same terms as the typed boxes, less-meter taken off and rounded to 2
// decimals, so that the comparison with them is exact.
DetailSum LineEntryBase::netMeterTotals(const QVector<MeterRow>& rows) const
{
    const DetailSum s = meterRowSum(rows, isJobBook());
    LineFigures f = figures();
    applyLessMeter(f, s.meter);
    return {s.pcs, f.meter.rounded(2)};
}

void LineEntryBase::showMeterCheck(const DetailSum& net)
{
    // Kept for saveChecks, which compares it with the boxes again. save calls this before the
    // checks, so the held totals belong to the rows being written.
    m_meterHeld = net;
    QString t = QStringLiteral("Than/Pcs :") + net.pcs.toString(2) + QStringLiteral(", Meter :") + net.meter.toString(2);
    if (net.meter != number(QStringLiteral("meter"))) t += QStringLiteral("( METER Not Match)");
    if (net.pcs != number(QStringLiteral("pcs"))) t += QStringLiteral("( PCS Not Match)");
    m_meterCheck->setText(t);
}

void LineEntryBase::toggleDetailFocus()
{
    mygrid* g = gridInUse();
    if (!g) return;
    // While a cell is being edited the focus is on an editor inside the grid, so being the focus
    // widget's ancestor counts as well.
    if (g->hasFocus() || g->isAncestorOf(focusWidget())) {
        box(QStringLiteral("pcs"))->setFocus();
    } else {
        g->setFocus();
        if (g->currentRow() < 0) g->setCurrentCell(0, 0);
    }
}

void LineEntryBase::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Tries a category and puts the earlier choice back if the list does not offer it, so a failed
// attempt leaves the line as it was. A category of 0 or less is refused without touching the list.
bool LineEntryBase::takeTaxType(qint64 category)
{
    if (!m_stc || category <= 0) return false;
    const qint64 before = m_stc->blank() ? 0 : lookupId(m_stc);
    if (chooseIdOrNone(m_stc, category)) return true;
    chooseIdOrNone(m_stc, before);
    return false;
}

// Returns the reason a box is refused, or an empty text. The focus rule in LineBox and the "Price
// On" check on save both ask it, so it changes nothing and shows nothing. Letters are compared in
// capitals.
QString LineEntryBase::fieldRefusal(const txt* b) const
{
    const QString n = b->objectName();
    const QString t = b->text().trimmed().toUpper();
    const bool earlier = m_config.variant == LineVariant::Earlier;
    if (configured()) {
        if (n == u"cut" && m_config.cutZeroRefused && b->isEnabled() && !b->value().value<Decimal>().isPositive())
            return QStringLiteral("Zero Not Allowed");
        if (n == u"priceon") return priceOnRefusal(t, m_config.priceOnLetters, m_config.priceOnRefusal, b->isReadOnly());
        return {};
    }
    // A disabled cut is excused, because a line that ignores the cut may have none; an enabled one
    // has to be above 0.
    if (n == u"cut" && !earlier && m_config.variant == LineVariant::Item && b->isEnabled() && !b->value().value<Decimal>().isPositive())
        return QStringLiteral("Zero Not Allowed");
    if (n == u"fressec" && !QStringList{"F", "S", "D", "R"}.contains(t)) return QStringLiteral("F=Fress,S=Second,D=Defect,R=Regz.");
    if (n == u"priceon") {
        // The earlier screen does not take F, since its pricing has no full meter.
        if (earlier) return priceOnRefusal(t, QStringLiteral("PKM"), QStringLiteral("P=PCS,M=METER,K=KG."), b->isReadOnly());
        return priceOnRefusal(t, QStringLiteral("PKMF"),
                              m_config.priceOnRefusal.isEmpty() ? QStringLiteral("P=PCS,M=METER,K=KG., F=FOLD WISE") : m_config.priceOnRefusal,
                              b->isReadOnly());
    }
    return {};
}

// Fills a new line from the party's newest PJR line with the typed inward number: price basis,
// rate, product and pieces. When there is none, a message is shown and the boxes stay as they are.
void LineEntryBase::inwardLookup()
{
    if (!m_addmode) return;
    const QString typed = text(QStringLiteral("baleno")).trimmed();
    const QString in = QStringLiteral("inward") + m_uniq;
    Connection* c = lineDb();
    if (c->query(QStringLiteral("SELECT l.priceon, l.price, l.id_mprd, l.pcs FROM tpurl l JOIN mbook b ON b.id = l.id_mbook "
                                "WHERE TRIM(b.book) = 'PJR' AND TRIM(l.baleno) = %1 AND l.id_mas = %2 ORDER BY l.euid DESC LIMIT 1")
                     .arg(sqlq(typed), idText(m_party)),
                 in) < 0) {
        msg::serverError(c->lastError());
        return;
    }
    ResultSet* r = rs(in);
    if (r && r->rowCount() > 0) {
        r->go(1);
        setText(QStringLiteral("priceon"), r->text(QStringLiteral("priceon")).trimmed());
        setNumber(QStringLiteral("price"), r->num(QStringLiteral("price")));
        m_prd->setSeleval(r->integer(QStringLiteral("id_mprd")));
        setNumber(QStringLiteral("pcs"), r->num(QStringLiteral("pcs")));
    } else {
        msg::error(QStringLiteral("Inward No Not Found !!"), QStringLiteral("ZAV"));
    }
    unUSE(in);
}

// Opens the colour rows when the pieces box is entered on an item order line and adds up their
// pieces. A new line takes the sum without asking, 0 included; an edit asks first, and then when
// the sum differs from the box.
void LineEntryBase::pcsEntered()
{
    if (m_config.variant != LineVariant::Item || !isOrderLine() || !lineOn("IS_CLRDES")) return;
    if (!rs(colourSet())) creatCursor(colourSet(), lineColourTable(m_subtype));
    editColours();
    Decimal sum;
    if (ResultSet* r = rs(colourSet()))
        for (int i = 1; i <= r->rowCount(); ++i) sum += decimalOf(r->valueAt(i, QStringLiteral("pcs")));
    if (m_addmode) {
        setNumber(QStringLiteral("pcs"), sum);
    } else if (sum != number(QStringLiteral("pcs"))) {
        msg::Box b{QStringLiteral("Update PCS from Color Descripton ? "), QStringLiteral("Confirm"), msg::Icon::Warning, msg::Buttons::YesNo};
        if (msg::show(b) == msg::Answer::Yes) setNumber(QStringLiteral("pcs"), sum);
    }
}

// ---- Save -----------------------------------------------------------------------------------

QVector<SaveCheck> LineEntryBase::saveChecks()
{
    // save stops at the first row that fails, so the order here decides which message the clerk
    // sees. The rows hold functions, which read the boxes when they are run.
    const LineVariant v = m_config.variant;
    QVector<SaveCheck> c;
    auto fixed = [](const char* t) { return [s = QString::fromLatin1(t)] { return s; }; };
    const auto taxCategory = [this] { return taxCategoryRefusal(); };
    if (v == LineVariant::AmountOnly) {
        c.push_back({[this] { return listId(m_stc) == 0; }, taxCategory, msg::kError, msg::Icon::Error, m_stc});
        c.push_back({[this] { return number(QStringLiteral("amt")).isZero(); }, fixed("Zero Amount not allowed"), msg::kError,
                     msg::Icon::Error, box(QStringLiteral("amt"))});
        return c;
    }
    const bool item = v == LineVariant::Item;
    if (item && meterCheckOn())
        c.push_back({[this] {
                         // Both totals must agree with the boxes for an invoice or slip; for other
                         // subtypes the difference is shown on the screen but does not stop the
                         // save.
                         return invoiceOrSlip()
                             && (m_meterHeld.pcs != number(QStringLiteral("pcs")) || m_meterHeld.meter != number(QStringLiteral("meter")));
                     },
                     fixed("Pcs and Meter Total not match plz check"), QStringLiteral("ZAV:ERror"), msg::Icon::Error, box(QStringLiteral("pcs"))});
    if (item) {
        c.push_back({[this] { return lineOn("PRICEONLOCK") && productValue("priceon").toString().trimmed() != text(QStringLiteral("priceon")).trimmed(); },
                     fixed("Price On Changed, Please Check")});
        // A balance that could not be read is never taken as 0.
        c.push_back({[this] { return isJobBook() && invoiceOrSlip() && m_addmode && m_jobBalRead && !m_jobBalOk; },
                     fixed("Balance for this quality could not be read"), msg::kError, msg::Icon::Error});
        // For a new job-book line, a balance of 40 and 45 pieces would leave -5, which is refused
        // unless NEG_JOBCHL is on. An edit is not tested.
        c.push_back({[this] {
                         return isJobBook() && m_jobBalRead && m_jobBalOk && invoiceOrSlip() && m_addmode
                             && (m_jobbal - number(QStringLiteral("pcs"))).isNegative() && !lineOn("NEG_JOBCHL");
                     },
                     [this] { return QStringLiteral("Balance for this quality is negative ") + (m_jobbal - number(QStringLiteral("pcs"))).toString(2).rightJustified(12, u' '); },
                     msg::kError, msg::Icon::Error});
        c.push_back({[this] { return productValue("islessmtr").toInt() == 1 && invoiceOrSlip() && number(QStringLiteral("fullmeter")).isZero(); },
                     fixed("Please check full meter is zero")});
        c.push_back({[this] {
                         // The test itself asks the question, and any answer but Yes counts as
                         // failing. The true at the end of the row marks it as a question, so save
                         // shows no second message and just moves the focus to the tax list.
                         if (m_subtype != u"SLI" && !m_config.taxQuestionEverySubtype) return false;
                         // No tax type at all is refused below, by name.
                         if (listId(m_stc) <= 0) return false;
                         if (decimalOf(listValue(m_stc, QStringLiteral("strate"))) == Decimal(5)) return false;
                         msg::Box b{QStringLiteral("5% tax type is not selected, Accept this ") + listValue(m_stc, QStringLiteral("name")).toString().trimmed(),
                                    QStringLiteral("ZAV:Alert"), msg::Icon::Question, msg::Buttons::YesNo, 2};
                         return msg::show(b) != msg::Answer::Yes;
                     },
                     {}, msg::kError, msg::Icon::None, m_stc, true});
    }
    c.push_back({[this] { return listId(m_prd) == 0; }, fixed("Error in Product name"), msg::kError, msg::Icon::Error, m_prd});
    // Chart, packing and complimentary item are required when their setting is on, the same
    // setting that makes the box visible.
    c.push_back({[this] { return lineOn("CHRTININV") && listId(m_chart) == 0; }, fixed("Error in Chart name"), msg::kError, msg::Icon::Error, m_chart});
    c.push_back({[this] { return lineOn("PACKININV") && listId(m_pack) == 0; }, fixed("Error in Packing name"), msg::kError, msg::Icon::Error, m_pack});
    c.push_back({[this] { return lineOn("COMPININV") && listId(m_comp) == 0; }, fixed("Error in Complimentry Item"), msg::kError, msg::Icon::Error, m_comp});
    c.push_back({[this] { return listId(m_stc) == 0; }, taxCategory, msg::kError, msg::Icon::Error, m_stc});
    c.push_back(priceOnCheck());
    c.push_back({[this] { return !number(QStringLiteral("pcs")).isPositive(); }, fixed("Zero Pcs not allowed"), msg::kError, msg::Icon::Error,
                 box(QStringLiteral("pcs"))});
    if (item)
        c.push_back({[this] {
                         // A negative meter is refused whatever the subtype. A meter of 0 passes
                         // for job books, SIP and PZR; elsewhere it needs INVMTRZERO, and then a
                         // notice may be shown although the check passes.
                         if (number(QStringLiteral("meter")).isNegative()) return true;
                         if (!number(QStringLiteral("meter")).isZero() || isJobBook() || m_subtype == u"SIP" || m_subtype == u"PZR") return false;
                         if (!lineOn("INVMTRZERO")) return true;
                         if (m_config.zeroMeterNotice) msg::show({QStringLiteral("Zero Meter"), msg::kError, msg::Icon::Information});
                         return false;
                     },
                     fixed("Zero Meter not allowed"), msg::kError, msg::Icon::Error, box(QStringLiteral("meter"))});
    else
        c.push_back({[this] { return number(QStringLiteral("meter")).isNegative() || (number(QStringLiteral("meter")).isZero() && !isJobBook() && m_subtype != u"SIP"); },
                     fixed("Zero Meter not allowed"), msg::kError, msg::Icon::Error, box(QStringLiteral("meter"))});
    if (item)
        c.push_back({[this] { return number(QStringLiteral("amt")).isZero() && invoiceOrSlip() && !lineOn("ACCEPTZERO"); },
                     fixed("Zero Amount not allowed"), msg::kError, msg::Icon::Error, box(QStringLiteral("meter"))});
    return c;
}

// Recalculates, checks, writes in one transaction and then either closes or goes on to the next
// line. True means the line is stored. After a refusal the screen stays open with what was typed,
// and m_euid is as it was before.
bool LineEntryBase::save()
{
    // Each list is read once through the checks and the statements (see listId).
    struct Reading {
        LineEntryBase* s;
        // Opens the span in which listRead keeps its readings. The destructor closes it on the
        // early returns; a second call of done changes nothing.
        explicit Reading(LineEntryBase* l) : s(l) { s->m_saving = true; s->m_listsRead.clear(); }
        ~Reading() { done(); }
        void done() { s->m_saving = false; s->m_listsRead.clear(); }
    } reading(this);
    // The grid's rows are read once, for the amount and for the rows written.
    QVector<GridRow> gridRows;
    // Stays empty for bundles, which writeDetails reads itself.
    if (m_config.variant != LineVariant::AmountOnly && !configured() && m_grid != 0) gridRows = gridRowsOf(m_grid == 2 ? sareeSet() : meterSet());
    // The item line is priced once more from the boxes as they now stand, so that the checks below
    // and the stored line agree on the amount. This has to come before saveChecks.
    if (m_config.variant == LineVariant::Item) {
        QVector<MeterRow> meterRows;
        if (m_grid == 1)
            for (const GridRow& r : gridRows) meterRows.push_back(r.m);
        amountFrom(m_grid == 1 ? &meterRows : nullptr);
        if (meterCheckOn()) showMeterCheck(netMeterTotals(meterRows));
    }
    for (const SaveCheck& ch : saveChecks()) {
        if (!ch.fails()) continue;
        if (!ch.question) msg::show({ch.text(), ch.title, ch.icon});
        if (ch.focus) ch.focus->setFocus();
        return false;
    }
    Connection* c = lineDb();
    if (!c) return false;
    // The insert below sets m_euid inside the transaction. If the transaction fails, that number
    // belongs to no line, and this one is put back.
    const qint64 keepEuid = m_euid;
    // A failing step keeps its reason; a refused begin or commit gives the server's. A failed
    // totals run has shown its message; the line goes back with it.
    QString error;
    bool totalsFailed = false;
    m_lineRefused = false;
    const bool ok = c->inTransaction([&] {
        // Lock, then write: the voucher's header is held before its line is, so a voucher
        // another desktop deleted takes no line and the totals below read this one's lines.
        if (!m_family.invflh.isEmpty()) {
            bool held = false;
            if (c->forEachRow(QStringLiteral("SELECT uid FROM %1 WHERE uid = %2 FOR UPDATE").arg(m_family.invflh, idText(m_invuid)),
                              [&](const RawRow&) { held = true; })
                < 0) {
                error = c->lastError();
                return false;
            }
            if (!held) {
                m_lineRefused = true;
                error = QStringLiteral("The voucher was deleted on another desktop");
                return false;
            }
        }
        if (m_addmode) {
            // A new line is inserted nearly empty and then filled by the same UPDATE an edit uses.
            // When the screen asks for it, a statement program builds the insert from the voucher
            // and book numbers; the screen's own program goes before the family's.
            QString insert = QStringLiteral("INSERT INTO %1 (uid) VALUES (%2)").arg(m_family.invfll, idText(m_invuid));
            const QString program = !m_config.lineProgram.isEmpty() ? m_config.lineProgram : m_family.lineProgram;
            if (m_config.insertByLineProgram && !program.isEmpty()) {
                ValueBag bag;
                bag.set(QStringLiteral("UID1"), m_invuid);
                bag.set(QStringLiteral("ID_MBOOK1"), m_bkcode);
                const StmtResult built = runStatementProgram(program, bag, kQueryBuilder);
                if (!built.ok()) {
                    error = built.error;
                    return false;
                }
                insert = built.sqlquery;
            }
            const qint64 id = c->insertGetId(insert);
            if (id <= 0) {
                error = c->lastError();
                return false;
            }
            // The details, colours and extras written below are stored under this number, so it
            // has to be known before them.
            m_euid = id;
        }
        if (configured()) {
            if (!writeConfigured(c, &error) || !writeLineDetails(c, &error) || !saveExtras(c, &error)) return false;
        } else if (!writeLine(c, &error) || !writeDetails(c, &error, gridRows) || !writeJobRate(c, &error) || !writeColours(c, &error) ||
            !saveExtras(c, &error))
            return false;
        // The host's totals run inside the transaction, after the line's rows are written: they
        // count the new figures, and a failure takes the line back too.
        if (m_host && !m_host->cmdcalc()) {
            totalsFailed = true;
            return false;
        }
        return true;
    });
    // Ends the shared readings before anything below can go on to another line, whose lists have
    // to be looked up afresh.
    reading.done();
    if (!ok) {
        // No step left a reason, so the transaction's own begin or commit was refused. A refusal
        // by this screen is shown in its own words, and a failed totals run adds no second
        // message.
        if (error.isEmpty()) error = c->lastError();
        m_euid = keepEuid;
        if (m_lineRefused) msg::error(error);
        else if (!totalsFailed && !showRefusal(error)) msg::serverError(error);
        return false;
    }
    // Emptied once the line is stored, so the next order line does not begin with this one's
    // colours.
    if (ResultSet* cr = rs(colourSet()); cr && isOrderLine() && lineOn("IS_CLRDES")) cr->zap();
    handover().euid21 = m_euid;
    if (m_host) {
        m_host->setCurrentLine(m_euid);
        m_host->rebuildLineGrid();
    }
    if (!m_addmode) {
        // An edit's screen closes on its save. What it loaded no longer describes the stored
        // line, so a later save of this same screen is refused as changed, never written over.
        m_loadedLine.clear();
        accept();
        return true;
    }
    // A limit of 0 means none. With a limit of 10, storing the tenth line closes the screen. The
    // host has rebuilt its grid by now, so its count includes this line; without a host, or with a
    // negative count from it, the server is asked.
    if (m_itemLimit != 0 && m_config.itemLimit) {
        const int listed = m_host ? m_host->listedLineCount() : -1;
        const qint64 lines = listed >= 0 ? listed : lineScalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE uid = %2").arg(m_family.invfll, idText(m_invuid))).toLongLong();
        if (lines >= m_itemLimit) {
            msg::show({QStringLiteral("Invoice Item Limit is Over"), QStringLiteral("ZAV::Info"), msg::Icon::Warning});
            accept();
            return true;
        }
    }
    // The line is stored, so it must no longer count as typed work when the clerk leaves the
    // screen.
    if (m_work) m_work->reset();
    nextLine();
    return true;
}

// Collects the columns of the standard line and hands them to updateLine. Numbers go in as text
// with a fixed number of decimals, and ids come through listId, so they are the ones the checks
// saw.
bool LineEntryBase::writeLine(Connection* c, QString* error)
{
    const LineVariant v = m_config.variant;
    ValueBag bag;
    QStringList cols;
    auto put = [&](const char* col, const QVariant& value) {
        // The value is kept under the column's name with a 1 added; updateLine joins the two again
        // by the same rule, so both have to change together.
        bag.set(QLatin1String(col) + u'1', value);
        cols << QLatin1String(col);
    };
    auto dec = [](const Decimal& d, int n) { return d.toString(n); };
    put("id_mstcat", listId(m_stc));
    put("amt", dec(number(QStringLiteral("amt")), 2));
    put("id_mbrnch", ctx().branchcode.trimmed().toLongLong());
    put("id_mbook", m_bkcode);
    put("desa", text(QStringLiteral("desa")).trimmed());
    put("desb", text(QStringLiteral("desb")).trimmed());
    if (v == LineVariant::AmountOnly) {
        put("hsncode", text(QStringLiteral("hsncode")).trimmed());
        put("pcs", QStringLiteral("0"));
        put("meter", QStringLiteral("0"));
    } else {
        const bool item = v == LineVariant::Item;
        put("id_mprd", listId(m_prd));
        put("id_mgrp", productValue("id_mgrp").toLongLong());
        put("cut", dec(number(QStringLiteral("cut")), item ? 3 : 2));
        put("pcs", dec(number(QStringLiteral("pcs")), 2));
        put("meter", dec(number(QStringLiteral("meter")), 3));
        // loadStored reads this flag back to choose between meter rows and bundles when the line
        // is opened again.
        put("ignorecut", m_ignoreCut ? 1 : 0);
        put("priceon", text(QStringLiteral("priceon")).trimmed());
        put("fressec", text(QStringLiteral("fressec")).trimmed());
        // The rate is kept as entered (3 decimals), so the amount is pieces x the stored rate.
        put("price", dec(number(QStringLiteral("price")), 3));
        put("goodsdtl", text(QStringLiteral("goodsdtl")).trimmed());
        put("spmarka", text(QStringLiteral("spmarka")).trimmed());
        put("sprate", dec(number(QStringLiteral("spprice")), 2));
        put("sn", text(QStringLiteral("sn")) == u"Y" ? 1 : 0);
        put("id_mchart", listId(m_chart));
        put("id_mpack", listId(m_pack));
        put("id_mcomp", listId(m_comp));
        put("baleno", text(QStringLiteral("baleno")).trimmed());
        if (item) {
            put("id_mstamp", lineOn("STAMPININV") ? listId(m_stamp) : 0);
            put("tpthan", dec(number(QStringLiteral("tpthan")), 2));
            put("goodsdtlb", text(QStringLiteral("goodsdtlb")).trimmed());
            put("fullmeter", dec(number(QStringLiteral("fullmeter")), 2));
            put("invdisc", dec(number(QStringLiteral("invdisc")), 2));
            put("invdiscamt", dec(number(QStringLiteral("invdiscamt")), 2));
            put("netprice", dec(number(QStringLiteral("netprice")), 4));
            if (invoiceOrSlip()) put("id_mcont", listId(m_cont));
            // Set to 0 when an order line is created. An edit leaves the column out, so its stored
            // value stays.
            if (isOrderLine() && m_addmode) put("pcsr", QStringLiteral("0"));
        }
    }
    // The screen's own columns, those its line table has; one of the base's is replaced.
    LineColumns extra;
    lineColumns(extra);
    // Columns the line table does not have are dropped. For a column already named above, just the
    // value in the bag is replaced, because naming it twice would put it into the UPDATE twice.
    for (const auto& [col, value] : extra.columns()) {
        if (!Catalogue::instance().field(m_family.invfll, col)) continue;
        if (!cols.contains(col)) cols << col;
        bag.set(col + u'1', value);
    }
    return updateLine(c, error, bag, cols);
}

// Reads the whole line into one text, which prepare keeps and updateLine compares. A line that is
// not there is no error: the result is true with found false. With lock, the row is held until the
// transaction ends, so it cannot change between the comparison and the write.
bool LineEntryBase::storedLine(Connection* c, bool lock, QString* text, bool* found, QString* error) const
{
    *found = false;
    text->clear();
    const int rc = c->forEachRow(QStringLiteral("SELECT * FROM %1 WHERE euid = %2%3")
                                     .arg(m_family.invfll, idText(m_euid), lock ? QStringLiteral(" FOR UPDATE") : QString()),
                                 [&](const RawRow& r) {
                                     *found = true;
                                     // The separator keeps "1" and "23" apart from "12" and "3",
                                     // and the mark for null keeps a null apart from an empty
                                     // text, so such changes are noticed too.
                                     for (unsigned i = 0; i < r.count; ++i)
                                         *text += (r.isNull(i) ? QStringLiteral("\\N") : r.text(i)) + QChar(0x1f);
                                 });
    if (rc >= 0) return true;
    *error = c->lastError();
    return false;
}

// The last step for standard and configured lines alike. A new line skips the comparison because
// it was inserted in this same transaction. m_lineRefused tells save to show the text as it stands
// and not as a server error.
bool LineEntryBase::updateLine(Connection* c, QString* error, ValueBag& bag, const QStringList& cols)
{
    if (!m_addmode) {
        // Locked, then compared: an edit never writes over another desktop's delete or edit.
        QString now;
        bool found = false;
        if (!storedLine(c, true, &now, &found, error)) return false;
        if (!found || now != m_loadedLine) {
            m_lineRefused = true;
            *error = found ? QStringLiteral("The line was changed on another desktop, Please open it again")
                           : QStringLiteral("The line was deleted on another desktop");
            return false;
        }
    }
    bag.set(QStringLiteral("lineeuid"), m_euid);
    StatementBuilder b(bag);
    for (const QString& col : cols) b.QrySetFields(col, col + u'1');
    b.WhereSetFields(QStringLiteral("where"), QStringLiteral("euid"), QStringLiteral("="), QStringLiteral("lineeuid"));
    if (b.UpdQry(m_family.invfll) < 0) {
        *error = b.error();
        return false;
    }
    if (c->exec(b.sqlquery()) < 0) {
        *error = c->lastError();
        return false;
    }
    return true;
}

// Replaces the line's detail rows as a whole, so nothing has to be matched with the rows stored
// before. Rounding is done here: pieces to 2 decimals, meter to 3, the cut to 2 on the earlier
// screen and 3 elsewhere.
bool LineEntryBase::writeDetails(Connection* c, QString* error, const QVector<GridRow>& gridRows)
{
    if (m_config.variant == LineVariant::AmountOnly) return true;
    const bool earlier = m_config.variant == LineVariant::Earlier;
    // The rows go from the grid's set straight into one multi-row INSERT, sent with the DELETE
    // of the old rows in one request: a line may have hundreds.
    QVector<QVariantList> rows;
    rows.reserve(m_grid == 0 ? 0 : gridRows.size());
    auto n = [](const Decimal& d, int dec) { return QVariant::fromValue(d.rounded(dec)); };
    const QVariant uid = m_invuid, euid = m_euid;
    auto row = [&](const Decimal& pcs, const Decimal& meter, const QString& color, const Decimal& cut, const QString& design) {
        rows.push_back({uid, euid, n(pcs, 2), n(meter, 3), color, n(cut, earlier ? 2 : 3), design});
    };
    if (m_grid == 0) {
        // The number of bundles goes into the meter column: 2 bundles of 12 are stored as pcs 12
        // and meter 2. loadStored reads them back the same way.
        for (const BundleRow& r : bundleRows())
            if (!r.bdl.isZero() && !r.pcs.isZero()) row(r.pcs, r.bdl, {}, {}, {});
    } else {
        for (const GridRow& r : gridRows) {
            const Decimal &p = r.m.pcs, &m = r.m.meter;
            // The earlier screen drops a row when either figure is 0, the item screen when both
            // are, which matches the rows meterRowSum leaves out.
            if (earlier ? (p.isZero() || m.isZero()) : (p.isZero() && m.isZero())) continue;
            row(p, m, r.colour, r.m.cut, r.design);
        }
    }
    QString ins;
    if (rowsInsertSql(m_family.invflld, {QStringLiteral("uid"), QStringLiteral("euid"), QStringLiteral("pcs"), QStringLiteral("meter"),
                                         QStringLiteral("color"), QStringLiteral("cut"), QStringLiteral("designno")},
                      rows, &ins)
        < 0) {
        *error = QStringLiteral("the detail rows could not be gathered");
        return false;
    }
    QString sql = QStringLiteral("DELETE FROM %1 WHERE uid = %2 AND euid = %3").arg(m_family.invflld, idText(m_invuid), idText(m_euid));
    // With no rows left the DELETE goes alone, which clears the details of an edited line whose
    // rows were emptied.
    if (!ins.isEmpty()) sql += QStringLiteral(";") + ins;
    if (c->exec(sql) < 0) {
        *error = c->lastError();
        return false;
    }
    return true;
}

// Remembers the rate of a new job-book line for party and product, where lastDetails looks it up
// for the next one. The newest row is updated if there is one. Otherwise a row is inserted, and
// the duplicate-key clause covers a row with the same key that is already there.
bool LineEntryBase::writeJobRate(Connection* c, QString* error)
{
    if (m_config.variant == LineVariant::AmountOnly || !invoiceOrSlip() || !isJobBook() || !m_addmode) return true;
    const qint64 prd = listId(m_prd);
    const QString price = number(QStringLiteral("price")).toString(2);
    const QVariant last = c->scalar(QStringLiteral("SELECT uid FROM tmarka WHERE id_mas = %1 AND id_mprd = %2 ORDER BY date DESC, uid DESC LIMIT 1")
                                        .arg(idText(m_party), idText(prd)));
    const QString date = getDateServerFormat(m_flhdate);
    const QString sql = last.isValid()
                            ? QStringLiteral("UPDATE tmarka SET price = %1, date = %2 WHERE uid = %3").arg(price, sqlq(date), idText(last.toLongLong()))
                            : QStringLiteral("INSERT INTO tmarka (date, id_mas, id_mprd, price) VALUES (%1, %2, %3, %4) "
                                             "ON DUPLICATE KEY UPDATE price = VALUES(price), date = VALUES(date)")
                                  .arg(sqlq(date), idText(m_party), idText(prd), price);
    if (c->exec(sql) < 0) {
        *error = c->lastError();
        return false;
    }
    return true;
}

bool LineEntryBase::writeColours(Connection* c, QString* error)
{
    if (m_config.variant != LineVariant::Item || !isOrderLine() || !lineOn("IS_CLRDES")) return true;
    ResultSet* r = rs(colourSet());
    // No set means the colour rows were not opened in this screen, so the stored ones are left
    // untouched.
    if (!r) return true;
    for (r->first(); !r->eof();) {
        if (decimalOf(r->value(QStringLiteral("pcs"))).isZero()) {
            r->deleteRow();
            // Goes on without skip: the loop counts on deleteRow leaving the set at the row that
            // followed, and a further step would pass over that one.
            continue;
        }
        r->setValue(QStringLiteral("uid"), m_invuid);
        r->setValue(QStringLiteral("euid"), m_euid);
        r->skip();
    }
    const QString colours = lineColourTable(m_subtype);
    // The old rows are deleted before the set is copied in, so a colour taken out of the set does
    // not remain in the table.
    if (c->exec(QStringLiteral("DELETE FROM %1 WHERE uid = %2 AND euid = %3").arg(colours, idText(m_invuid), idText(m_euid))) < 0
        || CursorToMysql(colourSet(), colours) < 0) {
        *error = c->lastError();
        return false;
    }
    return true;
}

// A screen with tables of its own overrides this. It runs inside the transaction, after the line
// and its details and before the host's totals; returning false with a reason undoes the whole
// save.
bool LineEntryBase::saveExtras(Connection*, QString*) { return true; }

// The configured screen's counterpart of writeLine: lineColumns names the values, and those the
// line table has are written.
bool LineEntryBase::writeConfigured(Connection* c, QString* error)
{
    LineColumns cols;
    lineColumns(cols);
    ValueBag bag;
    QStringList names;
    const Catalogue& cat = Catalogue::instance();
    for (const auto& [col, value] : cols.columns()) {
        // Each table takes the columns it has.
        if (!cat.field(m_family.invfll, col)) continue;
        bag.set(col + u'1', value);
        names << col;
    }
    return updateLine(c, error, bag, names);
}

// Finds the last bale number in the whole book or in this branch. With followSetting and BALEININV
// off it is returned unchanged; otherwise the next number is returned, which is 1 when no line is
// found.
QString LineEntryBase::proposedBale(bool allBranches, bool followSetting) const
{
    const QString sql = allBranches
                            ? QStringLiteral("SELECT baleno FROM %1 WHERE id_mbook = %2 ORDER BY uid DESC, euid DESC LIMIT 1").arg(m_family.invfll, idText(m_bkcode))
                            : QStringLiteral("SELECT baleno FROM %1 WHERE id_mbook = %2 AND id_mbrnch = %3 ORDER BY euid DESC LIMIT 1")
                                  .arg(m_family.invfll, idText(m_bkcode), idText(ctx().branchcode.trimmed().toLongLong()));
    const QString last = lineScalar(sql).toString();
    if (followSetting && !lineOn("BALEININV")) return last;
    return nextBaleNo(last);
}

// Clears the screen for another new line after a save. Product, tax type, price basis, discount
// and descriptions stay, and m_taxProduct stays with them, so leaving the same product again keeps
// a tax type chosen by hand.
void LineEntryBase::nextLine()
{
    const LineVariant v = m_config.variant;
    // The stored line's number is given up here; the next save's insert sets a new one.
    m_euid = -9;
    if (configured()) {
        blankDetails();
        prepareNextLine();
        return;
    }
    if (v == LineVariant::AmountOnly) {
        setNumber(QStringLiteral("amt"), {});
        box(QStringLiteral("desa"))->setFocus();
        return;
    }
    // A new line's amounts start blank, as the first line's did: the last line's net rate is not
    // this line's.
    for (const char* n : {"pcs", "cut", "meter", "fullmeter", "price", "spprice", "netprice", "invdiscamt", "amt"})
        setNumber(QLatin1String(n), {});
    if (m_subtype == u"SLI") {
        // The item screen goes on to the next number whatever BALEININV says; the earlier screen
        // repeats the last number when that setting is off.
        setText(QStringLiteral("baleno"), proposedBale(true, v == LineVariant::Earlier));
    } else if (m_subtype == u"SIP" && isJobBook()) {
        setText(QStringLiteral("baleno"), {});
        m_baleCap->setText(QStringLiteral("INWD.No"));
    } else {
        setText(QStringLiteral("baleno"), (m_host ? m_host->headerBillNo().trimmed() : QString()).rightJustified(10, u' '));
    }
    blankDetails();
    if (v == LineVariant::Earlier) box(QStringLiteral("baleno"))->setFocus();
    else m_prd->setFocus();
}
