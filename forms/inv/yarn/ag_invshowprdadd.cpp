/*
 * Edits one line of an agency invoice, note or order on top of the generic line screen
 * LineEntryBase. Loading takes the voucher's tax category, the payment term's discount and a table
 * of tax categories into members; from then on amounts() gathers the fields through lineInput()
 * and hands them to the pure agencyLineAmounts(), whose result feeds both the shown figures and
 * the written row. lineInput() and writesCharges() are virtual, so a derived screen can send other
 * figures through the same arithmetic. The tax table has to be filled before an amount is worked
 * out, or the line shows no tax.
 */
#include "ag_invshowprdadd.h"

#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lookups.h"
#include "numbers.h"
#include "resultset.h"
#include "screens.h"
#include "sourcelinechecks.h"
#include "sqltext.h"
#include "txt.h"

#include <QLabel>
#include <QTimer>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

// The charges and their rates: not shown, not written on an order line.
const char* const kCharges[] = {"tpt", "insu", "cart", "tptrt", "insurt", "cartrt"};

} // namespace

LineEntryConfig ag_invshowprdadd::agencyConfig()
{
    LineEntryConfig c;
    c.objectName = S("ag_invshowprdadd");
    // A fabric agency's window says whether it adds a line or changes one (the mode handed over).
    if (ctx().busstype == 7 && handover().addmode21) c.caption = S("Item Addition Window");
    c.variant = LineVariant::Configured;
    // lineColumns() takes the line's group from the id_mgrp of the chosen row, so that column must
    // stay in this select.
    c.productSql = S("SELECT name, pack, id, id_mstcat, id_mgrp, cut, price, vatprice FROM mprd ORDER BY name");
    c.productCols = 2;
    c.productWidths = S("300,110");
    // Every sales (or purchase) category is offered; the tax rule itself looks at the kind.
    c.allTaxKinds = true;
    c.cutZeroRefused = false;
    // name, caption, type, decimals, shown only, calculates, no sign, whole digits
    c.fields = {
        {"price", "Rate", 1, 3, false, true, true, 7},
        {"pcs", "Pcs", 1, 2, false, true, true, 5},
        {"cut", "Wt/Cone", 1, 2, true},
        {"fressec", "Exp/Loc", 0, 1},
        {"meter", "Weight", 1, 3, false, true, true, 6},
        {"cdprcnt", "CD%", 1, 2, false, true, true, 2},
        {"othless", "Other Less", 1, 2, true},
        {"othadd", "Other Add", 1, 2, true},
        {"tpt", "Transportation", 1, 2, false, true, true, 6},
        {"insu", "Insuurance", 1, 2, false, true, true, 6},
        {"cart", "Cartage", 1, 2, false, true, true, 6},
        {"tptrt", "Tpt %", 1, 2, false, true, true, 2},
        {"insurt", "Insuurance %", 1, 2, false, true, true, 2},
        {"cartrt", "Cart. Per Pcs", 1, 2, false, true, true, 2},
        {"gamt", "Amount", 1, 2, true},
        {"cost", "COST", 1, 2, true},
    };
    return c;
}

// Weight 100 at rate 50 with a cash discount of 2 gives gross 5000 - 100 = 4900. Charges of 30, 10
// and 20 make othadd 60, so net is 4960 when nothing is taken off. A T category with strate 5 adds
// tax 245.00, and the cost is 5205 / 100 = 52.05.
AgencyLineAmounts agencyLineAmounts(const AgencyLineInput& in)
{
    AgencyLineAmounts a;
    a.gross = in.weight * in.rate;
    if (!in.cashDiscount.isZero()) a.gross -= a.gross * in.cashDiscount / Decimal(100);
    a.othadd = in.tpt + in.insu + in.cart;
    a.net = a.gross - in.othless + a.othadd;
    // Tax is worked on the gross, before other less and the charges. An empty kind, as an unknown
    // category has, gives none; strate wins over cst whenever it is not zero.
    if (in.taxKind.trimmed().startsWith(u'T')) {
        const Decimal rate = in.strate.isZero() ? in.cst : in.strate;
        a.tax = (a.gross * rate / Decimal(100)).rounded(2);
    }
    // The guard keeps an empty line from dividing by zero; its cost stays 0.
    if (!in.weight.isZero()) a.cost = ((a.net + a.tax) / in.weight).rounded(2);
    return a;
}

ag_invshowprdadd::ag_invshowprdadd(QWidget* parent) : ag_invshowprdadd(agencyConfig(), parent) {}

// Derived screens come in here with a changed configuration, which must still hold a fressec field
// because its box is used at once.
ag_invshowprdadd::ag_invshowprdadd(const LineEntryConfig& config, QWidget* parent) : LineEntryBase(config, parent)
{
    lastDetail()->hide();
    txt* grade = box(S("fressec"));
    // setText() raises textChanged again; the comparison ends that second pass, since the text
    // then equals its upper case.
    connect(grade, &QLineEdit::textChanged, grade, [grade](const QString& t) {
        if (t != t.toUpper()) grade->setText(t.toUpper());
    });
}

// An order is on the sales side although its subtype PZR starts with P; without the orderLine()
// test it would fall to the purchase side.
QString ag_invshowprdadd::taxSide() const
{
    return subtype().startsWith(u'S') || orderLine() ? S("S") : S("P");
}

bool ag_invshowprdadd::loadExtras(Connection* c)
{
    QVariantMap head;
    if (!readHeaderRow(c, &head)) return false;
    m_headerTax = head.value(S("id_mstcat")).toLongLong();
    // A voucher without a payment term proposes a discount of 0 and costs no query.
    const qint64 term = head.value(S("id_mpterm")).toLongLong();
    m_termDisc = term > 0 ? decimalOf(c->scalar(S("SELECT cdprcnt FROM mpterm WHERE id = %1").arg(idText(term)))) : Decimal();
    // The kinds and rates of the categories, for the tax of the cost.
    m_taxes.clear();
    const QString name = S("agtaxrates") + uniq();
    if (c->query(S("SELECT id, ftype, strate, cst FROM mstcat"), name) < 0) {
        msg::serverError(c->lastError());
        return false;
    }
    if (ResultSet* r = rs(name))
        for (r->first(); !r->eof(); r->skip())
            m_taxes.insert(r->integer(S("id")), {r->text(S("ftype")), r->num(S("strate")), r->num(S("cst"))});
    unUSE(name);
    return true;
}

AgencyLineInput ag_invshowprdadd::lineInput() const
{
    AgencyLineInput in{number(S("meter")), number(S("price")), number(S("tpt")), number(S("insu")), number(S("cart")),
                       number(S("othless")), {}, {}, {}, {}};
    // A category id that is not in the table yields an empty kind and zero rates, so the line is
    // simply untaxed. The cash discount is left at zero here, which keeps CD% a noted figure that
    // does not lower the gross.
    const TaxCategory t = m_taxes.value(lookupId(taxType()));
    in.taxKind = t.kind;
    in.strate = t.strate;
    in.cst = t.cst;
    return in;
}

AgencyLineAmounts ag_invshowprdadd::amounts() const { return agencyLineAmounts(lineInput()); }

void ag_invshowprdadd::computeLine()
{
    const AgencyLineAmounts a = amounts();
    setNumber(S("othadd"), a.othadd);
    setNumber(S("gamt"), a.gross);
    setNumber(S("cost"), a.cost);
}

void ag_invshowprdadd::proposeLine()
{
    // The tax type is the voucher's, or the product's, when the product is chosen: none yet.
    for (const char* n : {"pcs", "cut", "meter", "price", "othadd", "othless", "gamt", "cost"}) setNumber(S(n), {});
    // With the charges at zero a new line starts with no additions; only CD% and Exp/Loc get
    // proposed values.
    for (const char* n : kCharges) setNumber(S(n), {});
    setNumber(S("cdprcnt"), m_termDisc);
    setText(S("fressec"), S("L"));
}

void ag_invshowprdadd::loadLine()
{
    const QString name = S("aglineedit") + uniq();
    ResultSet* r = storedLine(name);
    // Without a stored row the fields stay as they are and no amounts are worked out.
    if (!r) return;
    for (const char* n : {"pcs", "cut", "meter", "price", "cdprcnt", "othadd", "othless", "gamt"}) setNumber(S(n), r->num(S(n)));
    for (const char* n : kCharges) setNumber(S(n), r->num(S(n)));
    setText(S("fressec"), r->text(S("fressec")).trimmed().toUpper());
    product()->setSeleval(r->integer(S("id_mprd")));
    chooseIdOrNone(taxType(), r->integer(S("id_mstcat")));
    unUSE(name);
    computeLine();
}

void ag_invshowprdadd::showForSubtype()
{
    // The resize waits for the event loop, so the hidden controls have left the layout by then;
    // tying the timer to this drops the call if the dialog is destroyed first.
    const bool charges = !orderLine();
    for (const char* n : kCharges) showControl(S(n), charges);
    for (const char* n : {"othadd", "othless"}) showControl(S(n), charges);
    // The rows left are laid out without the room of the hidden ones.
    if (!charges) QTimer::singleShot(0, this, [this] { adjustSize(); });
}

// chooseIdOrNone() runs only when the header has a category, and its false result leads to the
// product's own.
void ag_invshowprdadd::productChosen()
{
    // The voucher's tax category when it has one the list offers, else the product's.
    if (m_headerTax <= 0 || !chooseIdOrNone(taxType(), m_headerTax)) productTaxType();
    computeLine();
}

QVector<SaveCheck> ag_invshowprdadd::lineChecks()
{
    // Each condition reads its field when the check is run, not when the list is built. Weight is
    // not among them because a derived screen may allow a line without weight.
    return {
        refusal([this] { return listId(product()) <= 0; }, "Error in Product name", product()),
        taxCategoryCheck(),
        refusal([this] { return number(S("pcs")).isZero(); }, "Zero Pcs not allowed", box(S("pcs"))),
    };
}

QVector<SaveCheck> ag_invshowprdadd::saveChecks()
{
    computeLine();
    return lineChecks() << refusal([this] { return number(S("meter")).isZero(); }, "Zero Weight not allowed", box(S("meter")));
}

void ag_invshowprdadd::lineColumns(LineColumns& cols)
{
    // The amounts are worked out afresh here and not read back from the boxes, so amt and gamt
    // follow the current fields. Both carry the same gross.
    const AgencyLineAmounts a = amounts();
    cols.put(S("id_mprd"), listId(product()));
    cols.put(S("id_mgrp"), listValue(product(), S("id_mgrp")).toLongLong());
    cols.put(S("id_mstcat"), listId(taxType()));
    cols.put(S("amt"), columnNumber(a.gross, 2));
    cols.put(S("gamt"), columnNumber(a.gross, 2));
    cols.put(S("cut"), columnNumber(number(S("cut")), 2));
    cols.put(S("pcs"), columnNumber(number(S("pcs")), 2));
    cols.put(S("meter"), columnNumber(number(S("meter")), 3));
    // The rate as typed: the amount is weight x the stored rate.
    cols.put(S("price"), columnNumber(number(S("price")), 3));
    cols.put(S("fressec"), text(S("fressec")).trimmed().toUpper());
    cols.put(S("cdprcnt"), columnNumber(number(S("cdprcnt")), 2));
    cols.put(S("othless"), columnNumber(number(S("othless")), 2));
    cols.put(S("othadd"), columnNumber(a.othadd, 2));
    // A new line without charges starts its supplied count pcsr at 0. A changed one writes no pcsr
    // at all, because resetting it would lose the pieces already supplied.
    if (writesCharges())
        for (const char* n : kCharges) cols.put(S(n), columnNumber(number(S(n)), 2));
    else if (addMode())
        cols.put(S("pcsr"), QStringLiteral("0"));
    cols.put(S("id_mbrnch"), ctx().branchcode.trimmed().toLongLong());
    cols.put(S("id_mbook"), bookId());
}

void ag_invshowprdadd::prepareNextLine()
{
    // The product, tax category, Exp/Loc, CD% and other less stay for the next line.
    for (const char* n : {"pcs", "cut", "meter", "price", "gamt"}) setNumber(S(n), {});
    for (const char* n : kCharges) setNumber(S(n), {});
    // After the clearing this brings other add and cost back to 0 as well.
    computeLine();
    product()->setFocus();
}

void registerAgInvshowprdaddScreen()
{
    registerScreen(QStringLiteral("forms\\inv\\yarn\\ag_invshowprdadd"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<ag_invshowprdadd>();
        // A failed Load() destroys the half-built dialog and hands null to whoever asked for the
        // screen.
        if (!s->Load()) return nullptr;
        return s;
    });
    // The order's own line screen is this one: an order line shows it in its order form.
    registerScreenAlias(QStringLiteral("forms\\inv\\agt_invshowprdadd_pzr"), QStringLiteral("forms\\inv\\yarn\\ag_invshowprdadd"));
}
