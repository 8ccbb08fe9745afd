/*
 * Fills, computes, checks and stores one voucher line through the hooks of LineEntryBase.
 * ffpConfig() supplies the boxes and lists, loadLine() fills them from a stored row, and choosing
 * a product puts in its rate and recomputes the amount. saveChecks() names the conditions that
 * refuse a save, and lineColumns() turns the boxes into column values. The line's state stays in
 * the boxes and lists, as the class has no fields of its own.
 */
#include "invshowffpprdadd.h"

#include "dropdownlst.h"
#include "lookups.h"
#include "resultset.h"
#include "sourcelinechecks.h"
#include "txt.h"

#include <QLabel>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

LineEntryConfig ffpConfig()
{
    LineEntryConfig c;
    c.objectName = S("invshowffpprdadd");
    c.variant = LineVariant::Configured;
    c.itemLimit = false;
    c.productSql = S("SELECT icode, name, price, id FROM mprd ORDER BY icode");
    c.productCols = 3;
    c.productWidths = S("80,200,80");
    c.fields = {
        {"lotno", "Report No", 0, 10, false, true}, {"baleno", "Inward No", 0, 10, false, true},
        {"psno", "Outward No", 0, 10, false, true}, {"pcs", "Pcs", 1, 2, false, true},
        {"price", "Rate", 1, 3, false, true},       {"amt", "Amount", 1, 2, true},
    };
    // Both lists read mas; the where text narrows the felt list to accounts with feltac = 1.
    const auto accounts = [](const char* where) {
        return [w = QString::fromLatin1(where)](const LineEntryBase&) {
            return S("SELECT name, add1, city, id FROM mas ") + w + S(" ORDER BY name");
        };
    };
    c.lists = {
        {"maslst", "ffpmas", "Party", accounts(""), "acc", 3, "200,160,100"},
        {"feltlist", "ffpfelt", "Felt", accounts("WHERE feltac = 1"), "", 3, "200,160,100"},
    };
    return c;
}

} // namespace

invshowffpprdadd::invshowffpprdadd(QWidget* parent) : LineEntryBase(ffpConfig(), parent)
{
    lastDetail()->hide();
    showControl(S("stcList"), false);
}

void invshowffpprdadd::proposeLine()
{
    for (const char* n : {"pcs", "price", "amt"}) setNumber(S(n), {});
}

void invshowffpprdadd::loadLine()
{
    // The cursor opened under this name is released at the end, after the last read of r.
    const QString name = S("ffpline") + uniq();
    ResultSet* r = storedLine(name);
    if (!r) return;
    for (const char* n : {"pcs", "price", "amt"}) setNumber(S(n), r->num(S(n)));
    for (const char* n : {"lotno", "baleno", "psno"}) setText(S(n), r->text(S(n)).trimmed());
    product()->setSeleval(r->integer(S("id_mprd")));
    list(S("maslst"))->setSeleval(r->integer(S("id_mas")));
    list(S("feltlist"))->setSeleval(r->integer(S("id_recmas")));
    unUSE(name);
}

void invshowffpprdadd::showForSubtype() { showControl(S("stcList"), false); }

void invshowffpprdadd::productChosen()
{
    // An edited line keeps its own rate when the product is chosen again; a new line takes the
    // product's price.
    if (addMode()) setNumber(S("price"), decimalOf(productValue("price")));
    computeLine();
}

// For example, 12 pieces at 2.125 give 25.50.
void invshowffpprdadd::computeLine() { setNumber(S("amt"), (number(S("pcs")) * number(S("price"))).rounded(2)); }

QVector<SaveCheck> invshowffpprdadd::saveChecks()
{
    return {refusal([this] { return !number(S("pcs")).isPositive(); }, "Than zero not allowed", box(S("pcs"))),
            refusal([this] { return number(S("price")).isZero(); }, "Zero Rate not allowed", box(S("price")))};
}

void invshowffpprdadd::lineColumns(LineColumns& cols)
{
    cols.put(S("id_mprd"), listId(product()));
    // The amount is worked out again from pieces and rate, so the stored figure does not depend on
    // the amount box being up to date.
    cols.put(S("amt"), columnNumber(number(S("pcs")) * number(S("price")), 2));
    cols.put(S("pcs"), columnNumber(number(S("pcs")), 2));
    for (const char* n : {"baleno", "psno", "lotno"}) cols.put(S(n), text(S(n)).trimmed());
    cols.put(S("price"), columnNumber(number(S("price")), 3));
    cols.put(S("id_mas"), listId(list(S("maslst"))));
    cols.put(S("id_recmas"), listId(list(S("feltlist"))));
}

void invshowffpprdadd::prepareNextLine()
{
    // The report, inward and outward numbers are left standing for the next line.
    for (const char* n : {"pcs", "price", "amt"}) setNumber(S(n), {});
    list(S("maslst"))->setFocus();
}
