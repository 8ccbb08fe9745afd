/*
 * Enters and edits one process-invoice line through the LineEntryBase hooks: processConfig
 * describes the boxes, lists and queries, proposeLine or loadLine fills them, and saveChecks,
 * lineColumns and saveExtras take them to the database. Choices cascade: the product decides the
 * markas, the cut and, on a new line, the price basis, while the chart decides the colours. A
 * dependent list therefore has to be refilled before anything is selected in it. The CLRDYESTK
 * setting switches chart and colour on in display, loading, checks and saving alike.
 */
#include "invshowprocprdadd.h"

#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "greyline.h"
#include "lookups.h"
#include "numbers.h"
#include "querybuilder.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sourcelinechecks.h"
#include "sqltext.h"
#include "txt.h"
#include "valuebag.h"
#include "voucherhosts.h"

#include <QLabel>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

LineEntryConfig processConfig()
{
    LineEntryConfig c;
    c.objectName = S("invshowprocprdadd");
    c.variant = LineVariant::Configured;
    c.priceOnLetters = S("PKM");
    c.priceOnRefusal = S("P=PCS,M=METER,K=KG.");
    // GST kinds from GSTDATE on, and for every invoice while GSTDATE is blank.
    c.gstKindsWithoutDate = true;
    c.insertByLineProgram = true;
    c.lineProgram = S("qry_tslslinsert");
    c.productSql = S("SELECT name, id, id_mstcat, id_mgrp, ignorecut, cut, priceon FROM mprd ORDER BY name");
    c.productCols = 1;
    c.productWidths = S("220");
    c.fields = {
        {"pcs", "Pcs", 1, 0, false, true, true, 6},
        {"cut", "Cut", 1, 2, false, false, true, 3},
        {"baleno", "Bale No", 0, 10},
        {"meter", "Meter", 1, 2, false, true, true, 6},
        {"priceon", "Price On", 0, 1, false, true},
        {"price", "Rate", 1, 3, false, true, true, 7},
        {"amt", "Amount", 1, 2, true, false, false, 7},
        {"grate", "Grey Rate", 1, 3, false, true, true, 7},
    };
    // The queries are functions of the screen, so Colour and Marka read the current choice when
    // they run: with product 12 chosen, Marka asks for id_mprd = 12. A change of product or chart
    // has to be followed by onInitproc on the dependent list, or it still holds the former rows.
    c.lists = {
        {"invRECmas", "recmasdisp", "Party", [](const LineEntryBase&) { return S("SELECT name, add1, city, id FROM mas ORDER BY name"); },
         "acc", 3, "200,160,100"},
        {"chrglst", "chrgdisp", "Process Charges", [](const LineEntryBase&) { return S("SELECT name, rate, id FROM mcharg ORDER BY name"); },
         "", 2, "200,80"},
        {"chrtlst", "chrtdisp", "Chart", [](const LineEntryBase&) { return S("SELECT name, id FROM mchart ORDER BY name"); }, "chartmas"},
        {"clrlst", "clrdisp", "Colour",
         [](const LineEntryBase& s) {
             return QStringLiteral("SELECT name, id FROM mclr WHERE id_mchart = %1 ORDER BY name").arg(idText(lookupId(s.list(S("chrtlst")))));
         }},
        {"markalst", "markadisp", "Marka",
         [](const LineEntryBase& s) {
             return QStringLiteral("SELECT name, id FROM mmarka WHERE id_mprd = %1 ORDER BY name").arg(idText(lookupId(s.product())));
         },
         "markamas"},
    };
    return c;
}

} // namespace

bool invshowprocprdadd::coloursKept() { return setting(S("CLRDYESTK")).toBool(); }

invshowprocprdadd::invshowprocprdadd(QWidget* parent) : LineEntryBase(processConfig(), parent)
{
    lastDetail()->hide();
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    box(S("amt"))->setEnabled(false);
    list(S("chrglst"))->onLeave = [this] { chargeLeft(); };
    list(S("chrtlst"))->onLeave = [this] { list(S("clrlst"))->onInitproc(); };
    // The order in which the lines are typed.
    QWidget* order[] = {product(), taxType(), list(S("invRECmas")), list(S("chrglst")), list(S("chrtlst")), list(S("clrlst")),
                        list(S("markalst")), box(S("pcs")), box(S("cut")), box(S("baleno")), box(S("meter")), box(S("priceon")),
                        box(S("price")), box(S("amt")), box(S("grate")), saveButton()};
    // Starts at 1 because each step links a widget to the one before it; the 16 entries give 15
    // links, made front to back so that Qt chains them.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void invshowprocprdadd::proposeLine()
{
    for (const char* n : {"pcs", "cut", "meter", "price", "amt", "grate"}) setNumber(S(n), {});
    setText(S("priceon"), S("P"));
    setText(S("baleno"), {});
    // Without a host the defaults are an empty HostLine, and a product of 0 leaves the product
    // list alone. The product goes first, as the ignore-cut flag and the marka query below read
    // it.
    const HostLine cur = host() ? host()->lineDefaults() : HostLine();
    if (cur.product) product()->setSeleval(cur.product);
    proposeTaxType(cur.taxType, cur.product);
    setIgnoreCut(productValue("ignorecut").toInt() == 1);
    list(S("markalst"))->onInitproc();
    // The invoice's own party, not the first account by name.
    list(S("invRECmas"))->setSeleval(party());
}

void invshowprocprdadd::loadLine()
{
    const QString name = S("procline") + uniq();
    // Opened under a unique name and released with unUSE at the end; when no stored line is found
    // the boxes stay as they are.
    ResultSet* r = storedLine(name);
    if (!r) return;
    product()->setSeleval(r->integer(S("id_mprd")));
    chooseIdOrNone(taxType(), r->integer(S("id_mstcat")));
    setText(S("baleno"), r->text(S("baleno")).trimmed());
    for (const char* n : {"amt", "pcs", "cut", "meter", "price", "grate"})
        if (r->hasColumn(S(n))) setNumber(S(n), r->num(S(n)));
    setText(S("priceon"), r->text(S("priceon")).trimmed());
    setIgnoreCut(r->logical(S("ignorecut")) || r->integer(S("ignorecut")) == 1);
    list(S("invRECmas"))->setSeleval(r->integer(S("id_recmas")));
    list(S("chrglst"))->setSeleval(r->integer(S("id_mcharg")));
    if (coloursKept()) {
        // Chart, refill, colour: the colour can only be found once the list holds the colours of
        // the stored chart.
        list(S("chrtlst"))->setSeleval(r->integer(S("id_mchart")));
        list(S("clrlst"))->onInitproc();
        list(S("clrlst"))->setSeleval(r->integer(S("id_mclr")));
    }
    list(S("markalst"))->onInitproc();
    list(S("markalst"))->setSeleval(r->integer(S("id_mmarka")));
    unUSE(name);
}

void invshowprocprdadd::showForSubtype()
{
    const bool colours = coloursKept();
    showControl(S("chrtlst"), colours);
    showControl(S("clrlst"), colours);
    box(S("cut"))->setEnabled(!ignoreCut());
}

void invshowprocprdadd::productChosen()
{
    setIgnoreCut(productValue("ignorecut").toInt() == 1);
    // On an edit the stored price basis, cut and tax type stand; only a new line takes them from
    // the product. The ignore-cut flag above follows the product in both cases.
    if (addMode()) {
        setText(S("priceon"), productValue("priceon").toString().trimmed());
        setNumber(S("cut"), decimalOf(productValue("cut")));
        productTaxType();
    }
    box(S("cut"))->setEnabled(!ignoreCut());
    dropdownlst* marka = list(S("markalst"));
    marka->onInitproc();
    // Rows count from 1 and the query sorts by name, so this proposes the product's first marka; a
    // product without markas gets none selected here.
    if (ResultSet* m = rs(marka->ialias); m && m->rowCount() > 0) marka->setSeleval(m->valueAt(1, S("id")));
}

void invshowprocprdadd::chargeLeft()
{
    dropdownlst* d = list(S("chrglst"));
    if (lookupId(d) > 0) setNumber(S("price"), decimalOf(listValue(d, S("rate"))));
    cmdAmtCal();
}

void invshowprocprdadd::computeLine()
{
    GreyFigures f;
    f.pcs = number(S("pcs"));
    f.cut = number(S("cut"));
    f.meter = number(S("meter"));
    f.rate = number(S("price"));
    f.priceOn = text(S("priceon"));
    f.ignoreCut = ignoreCut();
    // Meter is both input and result: the call may replace the typed figure, so it is written back
    // together with the amount.
    greyLineAmount(f);
    setNumber(S("meter"), f.meter);
    setNumber(S("amt"), f.amount);
}

QVector<SaveCheck> invshowprocprdadd::saveChecks()
{
    // The conditions are lambdas that read the screen when a check is run, not when this list is
    // built. Chart and colour are added only where they are shown, since the user could not fill a
    // hidden list.
    const bool colours = coloursKept();
    QVector<SaveCheck> c = {
        refusal([this] { return listId(product()) == 0; }, "Error in Product name", product()),
        taxCategoryCheck(),
        {[this] { return !number(S("pcs")).isPositive(); }, [] { return S("Pcs cant be zero, Please check"); }, S("ZAV::Error"),
         msg::Icon::Error, box(S("pcs"))},
        refusal([this] { return listId(list(S("chrglst"))) == 0; }, "Error in Process Charge List", list(S("chrglst"))),
    };
    if (colours) {
        c.push_back(refusal([this] { return listId(list(S("chrtlst"))) == 0; }, "Error in Chart List", list(S("chrtlst"))));
        c.push_back(refusal([this] { return listId(list(S("clrlst"))) == 0; }, "Error in Color List", list(S("clrlst"))));
    }
    c.push_back(refusal([this] { return listId(list(S("markalst"))) == 0; }, "Error in Marka List", list(S("markalst"))));
    return c;
}

void invshowprocprdadd::lineColumns(LineColumns& cols)
{
    cols.put(S("id_mprd"), listId(product()));
    cols.put(S("id_mgrp"), listValue(product(), S("id_mgrp")).toLongLong());
    cols.put(S("id_mstcat"), listId(taxType()));
    // Amount, cut and pieces go out with 2 decimals, meter and rate with 3: a meter of 104.1263
    // becomes 104.126. The grey rate is absent here because saveExtras writes it.
    cols.put(S("amt"), columnNumber(number(S("amt")), 2));
    cols.put(S("cut"), columnNumber(number(S("cut")), 2));
    cols.put(S("pcs"), columnNumber(number(S("pcs")), 2));
    cols.put(S("meter"), columnNumber(number(S("meter")), 3));
    cols.put(S("ignorecut"), ignoreCut() ? 1 : 0);
    cols.put(S("priceon"), text(S("priceon")).trimmed());
    cols.put(S("price"), columnNumber(number(S("price")), 3));
    cols.put(S("baleno"), text(S("baleno")).trimmed());
    cols.put(S("id_recmas"), listId(list(S("invRECmas"))));
    cols.put(S("id_mmarka"), listId(list(S("markalst"))));
    cols.put(S("id_mcharg"), listId(list(S("chrglst"))));
    // Without chart and colour a new line stores none; an edit keeps the stored ones.
    if (coloursKept()) {
        cols.put(S("id_mchart"), listId(list(S("chrtlst"))));
        cols.put(S("id_mclr"), listId(list(S("clrlst"))));
    } else if (addMode()) {
        cols.put(S("id_mchart"), 0);
        cols.put(S("id_mclr"), 0);
    }
    if (addMode()) {
        cols.put(S("id_mbook"), bookId());
        cols.put(S("id_mbrnch"), ctx().branchcode.trimmed().toLongLong());
    }
}

bool invshowprocprdadd::saveExtras(Connection* c, QString* error)
{
    // The grey rate apart, after the line is written: through the builder like the line.
    ValueBag bag;
    // The value sits in the bag under grate1 and is matched to the column grate below; lineeuid
    // likewise feeds the condition on euid, which confines the update to this line.
    bag.set(S("grate1"), number(S("grate")).rounded(2).toString(2));
    bag.set(S("lineeuid"), euid());
    StatementBuilder b(bag);
    b.QrySetFields(S("grate"), S("grate1"));
    b.WhereSetFields(S("where"), S("euid"), S("="), S("lineeuid"));
    // UpdQry only builds the statement and exec runs it, so each step has its own source for the
    // error text.
    if (b.UpdQry(family().invfll) < 0) {
        *error = b.error();
        return false;
    }
    if (c->exec(b.sqlquery()) < 0) {
        *error = c->lastError();
        return false;
    }
    return true;
}

// Bale number and price basis are not cleared either; on a new line productChosen sets the basis
// anew from the product.
void invshowprocprdadd::prepareNextLine()
{
    // The grey rate and the lists stay for the next line.
    for (const char* n : {"pcs", "cut", "meter", "price", "amt"}) setNumber(S(n), {});
    product()->onInitproc();
    product()->setFocus();
}

void registerInvshowprocprdadd()
{
    registerScreen(S("forms\\inv\\invshowprocprdadd"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invshowprocprdadd>();
        // When Load fails, the unique_ptr destroys the dialog and the caller gets null instead of
        // a screen.
        if (!s->Load()) return nullptr;
        return s;
    });
}
