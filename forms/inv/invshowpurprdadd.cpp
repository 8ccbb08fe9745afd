/*
 * Runs the dialog for one line of a purchase-side voucher, in four variants picked by the Kind
 * given at construction. purConfig turns the kind into the boxes and lists that the base class
 * builds; the overrides then fill them, from the book's earliest line for a new entry or from the
 * stored line for an edit. Choosing a product or a tax category refreshes price and rates,
 * computeLine derives the amount, and lineColumns hands the values to the base's save.
 * m_storedProduct decides whether choosing a product may overwrite what the line holds, while
 * m_godown and m_date feed the stock caption.
 */
#include "invshowpurprdadd.h"

#include "chemstock.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "invshowpuradd.h"
#include "lookups.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sourcelinechecks.h"
#include "txt.h"

#include <QLabel>

namespace {

QString P(const char* s) { return QString::fromLatin1(s); }

// The largest amount a line's amount column (14, 2) holds.
const Decimal kMaxAmount = Decimal::fromString(QStringLiteral("999999999999.99"));

// GeneralGst returns before a product query is set, so the methods below leave early for that kind
// or test product() and box() first.
LineEntryConfig purConfig(invshowpurprdadd::Kind kind)
{
    using K = invshowpurprdadd::Kind;
    LineEntryConfig c;
    c.objectName = kind == K::Gst ? P("invshowpurprdadd_gst") : kind == K::GeneralGst ? P("invshowpurprdadd_general_gst")
                   : kind == K::MiscSaleGst ? P("invshowpurprdadd_miscsale_gst") : P("invshowpurprdadd");
    c.itemLimit = false;
    c.lastLinePreselect = false;
    c.productTaxType = false;
    if (kind == K::GeneralGst) {
        c.variant = LineVariant::AmountOnly;
        return c;
    }
    c.variant = LineVariant::Configured;
    // The columns after name and icode are read back through productValue: priceon, price,
    // id_mstcat and hsncode when a product is chosen, id_mgrp when the line is saved. Dropping one
    // here breaks those reads.
    c.productSql = P("SELECT name, icode, priceon, price, id, id_mgrp, id_mstcat, hsncode FROM mcprd ORDER BY name");
    c.productCols = 2;
    c.productWidths = P("240,80");
    c.priceOnLetters = P("PMK");
    c.priceOnRefusal = P("P=PCS,M=METER,K=KG.");
    if (kind == K::MiscSaleGst) {
        c.fields = {{"hsncode", "HSN/SAC", 0, 10}, {"amt", "Amount", 1, 2}};
        return c;
    }
    // Each box takes what its column holds: pieces, unit and meter two decimals, the rate three.
    c.fields = {
        {"pcs", "Pcs", 1, 2, false, true},          {"unit", "Unit", 1, 2, false, true},
        {"meter", "Meter/K.G.", 1, 2, false, true}, {"priceon", "Price On", 0, 1, false, true},
        {"price", "Rate", 1, 3, false, true},       {"sp_price", "Payment Price", 1, 2, false, true},
        {"cstrate", "CST Rate", 1, 2, false, true}, {"strate", kind == K::Gst ? "GST Rate" : "VAT/LST Rate", 1, 2, kind == K::Gst, true},
        {"amt", "Amount", 1, 2, true},
    };
    // Both lists are set up for Earlier and Gst whatever the subtype, and showForSubtype hides the
    // unwanted ones. That is why loadLine can set both without testing for them.
    c.lists = {
        {"lstcmpny", "purprdcmp", "Make", [](const LineEntryBase&) { return P("SELECT name, id FROM mcmpny ORDER BY name"); }, "cmp", 1,
         "240"},
        {"lstgdwn", "purprdgdwn", "Godown", [](const LineEntryBase&) { return P("SELECT name, id FROM mgdwn ORDER BY name"); }, "", 1,
         "240"},
    };
    return c;
}

} // namespace

invshowpurprdadd::invshowpurprdadd(Kind kind, QWidget* parent) : LineEntryBase(purConfig(kind), parent), m_kind(kind)
{
    lastDetail()->hide();
    if (product()) product()->invokealias = P("cprd");
    // Leaving the tax list refreshes the rates; productChosen calls the same method itself after
    // it has set the category.
    if (taxType()) taxType()->onLeave = [this] { taxLeft(); };
    m_makeAsked = handover().ISMAKEASK21;
    // The cast gives null when the calling form is of another type or gone. The godown then stays
    // 0 and the date invalid until loadExtras takes the header's date.
    if (auto* entry = qobject_cast<invshowpuradd*>(handover().callFromForm1.data())) {
        m_godown = entry->gdwnid();
        m_date = entry->voucherDate();
    }
}

bool invshowpurprdadd::loadExtras(Connection*)
{
    if (!m_date.isValid()) m_date = c8tod(headerDate());
    return true;
}

// A subtype beginning with S, such as SLI, gives S; other subtypes, an empty one included, give P.
QString invshowpurprdadd::taxSide() const { return subtype().startsWith(u'S') ? P("S") : P("P"); }

bool invshowpurprdadd::gstTaxKinds() const { return m_kind != Kind::Earlier && LineEntryBase::gstTaxKinds(); }

// Decides both whether the godown list is visible and, in lineColumns, whether the saved godown
// comes from that list or from the entry form.
bool invshowpurprdadd::godownShown() const
{
    return setting(P("GDWNSTK")).toBool() && (subtype() == u"PUR" || subtype() == u"PIC" || subtype() == u"OGR");
}

void invshowpurprdadd::showForSubtype()
{
    if (m_kind == Kind::GeneralGst || m_kind == Kind::MiscSaleGst) return;
    showControl(P("lstcmpny"), m_makeAsked);
    showControl(P("lstgdwn"), godownShown());
    showControl(P("cstrate"), m_kind == Kind::Earlier);
    // The caption stays hidden until showStock fills it for a chosen product.
    if (balanceLabel()) balanceLabel()->setVisible(false);
}

void invshowpurprdadd::proposeLine()
{
    if (m_kind == Kind::GeneralGst) return;
    // Each box is tested because MiscSaleGst has just the amount among these names.
    for (const char* n : {"pcs", "unit", "meter", "price", "sp_price", "amt", "cstrate", "strate"})
        if (box(P(n))) setNumber(P(n), {});
    if (box(P("priceon"))) setText(P("priceon"), P("P"));
    // The book's earliest line gives the starting product, category and rates.
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return;
    // For the tslsl table a constant 0 stands under the cstrate alias, so the reading below needs
    // no second case.
    const QString cst = family().invfll == u"tslsl" ? P("0") : P("cstrate");
    const QString sql = QStringLiteral("SELECT strate, %1 AS cstrate, id_mprd, id_mstcat FROM %2 WHERE id_mbook = %3 ORDER BY euid LIMIT 1")
                            .arg(cst, family().invfll, idText(bookId()));
    const QString name = P("purprdfirst") + uniq();
    if (c->query(sql, name) > 0) {
        // A book without lines leaves the blank figures and the P price basis set above.
        if (ResultSet* r = rs(name); r && r->rowCount() > 0) {
            r->go(1);
            if (box(P("strate"))) setNumber(P("strate"), r->num(P("strate")));
            if (box(P("cstrate"))) setNumber(P("cstrate"), r->num(P("cstrate")));
            product()->setSeleval(r->integer(P("id_mprd")));
            chooseIdOrNone(taxType(), r->integer(P("id_mstcat")));
        }
    }
    unUSE(name);
}

void invshowpurprdadd::loadLine()
{
    if (m_kind == Kind::GeneralGst) return;
    const QString name = P("purprdline") + uniq();
    ResultSet* r = storedLine(name);
    if (!r) return;
    // A column the table lacks reads as zero, so the list of names below needs no variant for each
    // table.
    const auto num = [r](const char* col) { return r->hasColumn(P(col)) ? r->num(P(col)) : Decimal(); };
    if (m_kind == Kind::MiscSaleGst) {
        setNumber(P("amt"), num("amt"));
        setText(P("hsncode"), r->text(P("hsncode")).trimmed());
    } else {
        for (const char* n : {"amt", "pcs", "meter", "price", "sp_price", "cstrate", "strate"}) setNumber(P(n), num(n));
        // The Unit box is stored in the column cut; lineColumns writes it back under the same
        // name.
        setNumber(P("unit"), num("cut"));
        setText(P("priceon"), r->text(P("priceon")).trimmed());
        list(P("lstcmpny"))->setSeleval(r->integer(P("id_mcmpny")));
        list(P("lstgdwn"))->setSeleval(r->integer(P("id_mgdwn")));
    }
    // Remembered so that productChosen can tell the line's own product from a changed one. On an
    // edit, the stored price, basis and HSN survive for as long as the product stays the same.
    m_storedProduct = r->integer(P("id_mprd"));
    product()->setSeleval(m_storedProduct);
    chooseIdOrNone(taxType(), r->integer(P("id_mstcat")));
    unUSE(name);
}

void invshowpurprdadd::productChosen()
{
    if (m_kind == Kind::GeneralGst) return;
    const qint64 chosen = listId(product());
    if (m_kind == Kind::MiscSaleGst) {
        if (addMode() || chosen != m_storedProduct) setText(P("hsncode"), productValue("hsncode").toString().trimmed());
        return;
    }
    if (addMode() || chosen != m_storedProduct) {
        const QString on = productValue("priceon").toString().trimmed().toUpper();
        // A product without a price basis is priced by pieces.
        setText(P("priceon"), on.isEmpty() ? P("P") : on);
        // The category goes in before the rates, since taxLeft reads them from the selected
        // category. Outside add mode taxLeft returns at once, so an edited line keeps its rates
        // even when the product changes.
        setNumber(P("price"), decimalOf(productValue("price")).rounded(3));
        // The product's own category, where it carries one, with its rates.
        if (takeTaxType(productValue("id_mstcat").toLongLong())) taxLeft();
    }
    computeLine();
    if (subtype() == u"PTI" || subtype() == u"PTR") showStock();
}

void invshowpurprdadd::taxLeft()
{
    if (m_kind == Kind::GeneralGst || m_kind == Kind::MiscSaleGst || !addMode()) return;
    Connection* c = Connection::get(ctx().compcn);
    const qint64 cat = listId(taxType());
    // Without a connection or a category the kind stays empty, which counts as T further down.
    const QString kind = c && cat > 0 ? c->scalar(QStringLiteral("SELECT ftype FROM mstcat WHERE id = %1").arg(idText(cat))).toString().trimmed().toUpper()
                                      : QString();
    const Decimal cst = decimalOf(lookupValue(taxType(), P("cst")));
    const Decimal rate = decimalOf(lookupValue(taxType(), P("strate")));
    if (m_kind == Kind::Gst) {
        setNumber(P("strate"), rate);
        return;
    }
    // For the Earlier kind at most one of the two rates is filled. A T category with cst 2 and
    // strate 5 gives CST 2 and local rate 0; with cst 0 it gives CST 0 and local rate 5. A
    // category of another kind sets both to zero.
    const bool t = kind == u"T" || kind.isEmpty();
    setNumber(P("cstrate"), t && !cst.isZero() ? cst : Decimal());
    setNumber(P("strate"), t && cst.isZero() ? rate : Decimal());
}

void invshowpurprdadd::computeLine()
{
    if (m_kind == Kind::GeneralGst || m_kind == Kind::MiscSaleGst) return;
    // Meter is derived just while it is zero: 10 pieces of unit 2.5 give 25.00. A figure already
    // in the box is kept, so a typed weight is not overwritten.
    if (number(P("meter")).isZero()) setNumber(P("meter"), (number(P("pcs")) * number(P("unit"))).rounded(2));
    const QString on = text(P("priceon")).trimmed().toUpper();
    // M and K price by the meter box, anything else by pieces. With 10 pieces, 25 meters and a
    // rate of 12.34, M gives 308.50 and P gives 123.40. lineColumns repeats this choice, so both
    // must change together.
    const Decimal qty = on == u"M" || on == u"K" ? number(P("meter")) : number(P("pcs"));
    setNumber(P("amt"), (qty * number(P("price")).rounded(3)).rounded(2));
}

void invshowpurprdadd::showStock()
{
    QLabel* cap = balanceLabel();
    if (!cap) return;
    ChemStockQuery q;
    q.product = listId(product());
    q.godown = setting(P("GDWNSTK")).toBool() ? m_godown : 0;
    q.to = m_date;
    q.from = m_date;
    q.stockFrom = setting(P("CHEMSTKDT")).toDate();
    const QString temp = P("temp") + uniq();
    const ChemStockResult r = chemstklgr_gdwn(q, temp);
    unUSE(temp);
    // A failed query is shown as a closing stock of zero, in red like an empty stock.
    cap->setText(chemStockCaption(r.ok ? r.closing : Decimal(), m_date));
    cap->setStyleSheet(r.ok && r.closing > Decimal() ? P("color: darkblue;") : P("color: red;"));
    cap->setVisible(true);
}

QVector<SaveCheck> invshowpurprdadd::saveChecks()
{
    // Recomputed first so that the checks judge the amount that follows from the boxes as they now
    // stand.
    computeLine();
    QVector<SaveCheck> c;
    if (m_kind != Kind::GeneralGst) c << refusal([this] { return listId(product()) <= 0; }, "Error in Product name", product());
    c << taxCategoryCheck();
    if (box(P("priceon"))) c << priceOnCheck();
    if (m_kind == Kind::Earlier || m_kind == Kind::Gst) {
        // Negative figures are refused along with zero. The meter check can pass on an empty box
        // because computeLine has just filled it from pieces and unit.
        c << refusal([this] { return !number(P("pcs")).isPositive(); }, "Zero Pcs Not Allowed", box(P("pcs")));
        c << refusal([this] { return !number(P("meter")).isPositive(); }, "Zero Weight not allowed", box(P("meter")));
    }
    // Taking the absolute value applies the limit to negative amounts too.
    c << refusal([this] { return number(P("amt")).abs() > kMaxAmount; }, "The amount is too large for the line", box(P("amt")));
    return c;
}

void invshowpurprdadd::lineColumns(LineColumns& cols)
{
    if (m_kind == Kind::GeneralGst || m_kind == Kind::MiscSaleGst) {
        // The GST rate is the category's; the line's tax is worked out from it.
        cols.put(P("strate"), columnNumber(decimalOf(lookupValue(taxType(), P("strate"))), 2));
        if (m_kind == Kind::GeneralGst) return;
        cols.put(P("id_mprd"), listId(product()));
        cols.put(P("id_mgrp"), productValue("id_mgrp").toLongLong());
        cols.put(P("id_mstcat"), listId(taxType()));
        cols.put(P("hsncode"), text(P("hsncode")).trimmed());
        cols.put(P("amt"), columnNumber(number(P("amt")), 2));
        cols.put(P("id_mbrnch"), ctx().branchcode.trimmed().toLongLong());
        cols.put(P("id_mbook"), bookId());
        return;
    }
    // The amount is worked out again from quantity and rate, not read from its box, so the stored
    // figures agree with each other.
    const Decimal price = number(P("price")).rounded(3);
    const QString on = text(P("priceon")).trimmed().toUpper();
    const Decimal qty = on == u"M" || on == u"K" ? number(P("meter")) : number(P("pcs"));
    cols.put(P("id_mprd"), listId(product()));
    cols.put(P("id_mgrp"), productValue("id_mgrp").toLongLong());
    cols.put(P("id_mstcat"), listId(taxType()));
    // The amount is the quantity times the rate as stored (three decimals).
    cols.put(P("amt"), columnNumber(qty * price, 2));
    cols.put(P("pcs"), columnNumber(number(P("pcs")), 2));
    cols.put(P("meter"), columnNumber(number(P("meter")), 2));
    cols.put(P("sp_price"), columnNumber(number(P("sp_price")), 2));
    if (m_makeAsked) cols.put(P("id_mcmpny"), listId(list(P("lstcmpny"))));
    // The visible list wins, even when nothing is chosen in it; otherwise the entry's godown is
    // used. When neither applies, the column is not put at all.
    if (godownShown()) cols.put(P("id_mgdwn"), listId(list(P("lstgdwn"))));
    else if (m_godown > 0) cols.put(P("id_mgdwn"), m_godown);
    cols.put(P("priceon"), on);
    cols.put(P("price"), columnNumber(price, 3));
    cols.put(P("strate"), columnNumber(number(P("strate")), 2));
    cols.put(P("cstrate"), columnNumber(number(P("cstrate")), 2));
    cols.put(P("cut"), columnNumber(number(P("unit")), 2));
    cols.put(P("id_mbook"), bookId());
    cols.put(P("id_mbrnch"), ctx().branchcode.trimmed().toLongLong());
}

void invshowpurprdadd::prepareNextLine()
{
    if (m_kind == Kind::MiscSaleGst) {
        setNumber(P("amt"), {});
    } else {
        // Product, category, rates, price basis and payment price carry over to the next line.
        // Meter must be cleared here, because computeLine fills it just when it is zero and would
        // otherwise keep the previous line's figure.
        for (const char* n : {"pcs", "meter", "unit", "price", "amt"}) setNumber(P(n), {});
    }
    product()->setFocus();
}

void registerInvshowpurprdaddScreens()
{
    using K = invshowpurprdadd::Kind;
    const std::pair<const char*, K> screens[] = {{"forms\\inv\\invshowpurprdadd", K::Earlier},
                                                  {"forms\\inv\\invshowpurprdadd_gst", K::Gst},
                                                  {"forms\\inv\\invshowpurprdadd_general_gst", K::GeneralGst},
                                                  {"forms\\inv\\invshowpurprdadd_miscsale_gst", K::MiscSaleGst}};
    // Each factory copies its own kind, as it runs long after this loop has ended. A screen whose
    // Load fails is destroyed and null is returned.
    for (const auto& [path, kind] : screens)
        registerScreen(QString::fromLatin1(path), [kind]() -> std::unique_ptr<QDialog> {
            auto s = std::make_unique<invshowpurprdadd>(kind);
            if (!s->Load()) return nullptr;
            return s;
        });
}
