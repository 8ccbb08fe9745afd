/*
 * Builds the line dialogs of a cloth stock entry out of one class and two flags, and registers
 * three screen paths for them. cseConfig turns the flags into the fields and lists handed to
 * LineEntryBase; the overrides then test a flag or the presence of a box, so the plain screen does
 * not reach for a control it was built without. loadLine fills the controls from a stored line,
 * saveChecks lists the refusals, lineColumns names the values to store, and prepareNextLine
 * readies the boxes for another line.
 */
#include "invshowgrey_cse_prd.h"

#include "dropdownlst.h"
#include <QLabel>
#include "resultset.h"
#include "screens.h"
#include "sourcelinechecks.h"
#include "txt.h"

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

// `batchwise` counts only together with `cost`, because the plain field set returns before `than`
// is considered. For example, (true, true) gives batchno, baleno, pcs, cut, meter and than with
// both lists, while (false, true) still gives pcs, baleno and meter and no list.
LineEntryConfig cseConfig(bool cost, bool batchwise)
{
    LineEntryConfig c;
    c.objectName = !cost ? S("invshowgrey_cse_prd_add") : batchwise ? S("invshowgrey_cse_prd_add_cost_batch") : S("invshowgrey_cse_prd_add_cost");
    c.variant = LineVariant::Configured;
    c.itemLimit = false;
    c.insertByLineProgram = true;
    c.productSql = S("SELECT name, id FROM mprd ORDER BY name");
    c.productCols = 1;
    c.productWidths = S("280");
    if (!cost) {
        c.fields = {{"pcs", "Pcs", 1, 0}, {"baleno", "Lot No.", 0, 10}, {"meter", "Meter", 1, 2}};
        return c;
    }
    c.fields = {{"batchno", "Batch No.", 0, 20}, {"baleno", "Lot No.", 0, 10}, {"pcs", "Pcs", 1, 0}, {"cut", "Cut", 1, 2},
                {"meter", "Meter", 1, 2}};
    if (batchwise) c.fields.push_back({"than", "Than", 1, 2});
    c.lists = {
        {"markalst", "csemarka", "Marka", [](const LineEntryBase&) { return S("SELECT name, id FROM mmarka ORDER BY name"); }, "", 1, "240"},
        {"maslst", "csemas", "Party", [](const LineEntryBase&) { return S("SELECT name, add1, city, id FROM mas ORDER BY name"); }, "acc", 3,
         "200,160,100"},
    };
    return c;
}

} // namespace

invshowgrey_cse_prd_add::invshowgrey_cse_prd_add(bool cost, bool batchwise, QWidget* parent)
    : LineEntryBase(cseConfig(cost, batchwise), parent), m_cost(cost), m_batchwise(batchwise)
{
    lastDetail()->hide();
    showControl(S("stcList"), false);
    // Pieces up to 999999, meters up to 999999.99. A typed sign stays, so that the save can say
    // why it refuses it rather than the box dropping it.
    box(S("pcs"))->setNumberRule(6, true);
    box(S("meter"))->setNumberRule(6, true);
}

void invshowgrey_cse_prd_add::proposeLine()
{
    for (const char* n : {"pcs", "meter", "cut", "than"})
        if (box(S(n))) setNumber(S(n), {});
}

// Without a stored line the controls keep what they had. The lists are touched under m_cost only,
// as cseConfig defines them just for the cost screens, and the result set is released under the
// same name it was opened with.
void invshowgrey_cse_prd_add::loadLine()
{
    const QString name = S("cseline") + uniq();
    ResultSet* r = storedLine(name);
    if (!r) return;
    product()->setSeleval(r->integer(S("id_mprd")));
    for (const char* n : {"pcs", "meter", "cut", "than"})
        if (box(S(n))) setNumber(S(n), r->num(S(n)));
    for (const char* n : {"baleno", "batchno"})
        if (box(S(n))) setText(S(n), r->text(S(n)).trimmed());
    if (m_cost) {
        list(S("markalst"))->setSeleval(r->integer(S("id_mmarka")));
        list(S("maslst"))->setSeleval(r->integer(S("id_mas")));
    }
    unUSE(name);
}

void invshowgrey_cse_prd_add::showForSubtype()
{
    showControl(S("stcList"), false);
    product()->setFocus();
}

QVector<SaveCheck> invshowgrey_cse_prd_add::saveChecks()
{
    QVector<SaveCheck> checks{refusal([this] { return listId(product()) <= 0; }, "Error in Product name", product())};
    // Zero is accepted; a figure below it never.
    const std::pair<const char*, const char*> figures[] = {
        {"pcs", "Negative Pcs not allowed"}, {"cut", "Negative Cut not allowed"}, {"meter", "Negative Meter not allowed"}, {"than", "Negative Than not allowed"}};
    // A box is null where the field set lacks that name, so `cut` on the plain screen adds no
    // check. The lambda owns a copy of the name, since it runs after this loop has ended.
    for (const auto& [name, why] : figures)
        if (txt* b = box(S(name))) checks << refusal([this, n = S(name)] { return number(n).isNegative(); }, why, b);
    if (m_cost) {
        dropdownlst* marka = list(S("markalst"));
        dropdownlst* party = list(S("maslst"));
        checks << refusal([this, marka] { return listId(marka) <= 0; }, "Error in Marka List", marka)
               << refusal([this, party] { return listId(party) <= 0; }, "Error in Party name", party);
    }
    return checks;
}

void invshowgrey_cse_prd_add::lineColumns(LineColumns& cols)
{
    cols.put(S("id_mbook"), bookId());
    cols.put(S("id_mprd"), listId(product()));
    cols.put(S("pcs"), columnNumber(number(S("pcs")), 0));
    cols.put(S("meter"), columnNumber(number(S("meter")), 2));
    cols.put(S("baleno"), text(S("baleno")).trimmed());
    // The plain screen must stop here: the boxes and lists named below do not exist on it.
    if (!m_cost) return;
    cols.put(S("batchno"), text(S("batchno")).trimmed());
    cols.put(S("cut"), columnNumber(number(S("cut")), 2));
    if (m_batchwise) cols.put(S("than"), columnNumber(number(S("than")), 2));
    cols.put(S("id_mmarka"), listId(list(S("markalst"))));
    cols.put(S("id_mas"), listId(list(S("maslst"))));
}

// Only pieces and meters are emptied. On the cost screens cut, than, batch, marka and party keep
// their values here as well.
void invshowgrey_cse_prd_add::prepareNextLine()
{
    // The lot and the product stay for the next line.
    for (const char* n : {"pcs", "meter"}) setNumber(S(n), {});
    product()->setFocus();
}

void registerClothStockLineScreens()
{
    const auto reg = [](const char* path, bool cost, bool batchwise) {
        // Load runs inside the factory, so a refused load gives the caller a null pointer and the
        // half-built dialog is destroyed on return.
        registerScreen(QLatin1String(path), [cost, batchwise]() -> std::unique_ptr<QDialog> {
            auto s = std::make_unique<invshowgrey_cse_prd_add>(cost, batchwise);
            if (!s->Load()) return nullptr;
            return s;
        });
    };
    reg("forms\\inv\\invshowgrey_cse_prd_add", false, false);
    reg("forms\\inv\\invshowgrey_cse_prd_add_cost", true, false);
    reg("forms\\inv\\invshowgrey_cse_prd_add_cost_batch", true, true);
}
