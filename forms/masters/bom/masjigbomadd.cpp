/*
 * Builds and runs the entry screen for a two-page recipe: a header is typed and stored first, and
 * its uid then keys the lines of both pages. valfill() loads a stored header or falls back to a
 * new one, fills the lookups and both grids, and leaves the pages disabled while no header is
 * stored. Edits to the cloth boxes run through calculator(), which derives meters and weight and
 * then has totals() restate the costs. Line saves and deletes write at once, reread their page and
 * refresh the totals. The mode flag m_addmode and the id m_invuid decide throughout whether a
 * write may happen and which recipe it belongs to.
 */
#include "masjigbomadd.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "masterbase.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "txt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Jet & Jiger Bill of Material");
const QString kError = QStringLiteral("ZAV:Error");
const QString kAlert = QStringLiteral("ZAV:Alert");
const QStringList kPurchaseBooks{QStringLiteral("PUR"), QStringLiteral("POB")};
// Grid columns in display order. The headings and widths given in pageRead() are plain comma lists
// matched by position, nine entries in each, so a column added here needs an entry in both.
const QStringList kLineFields{QStringLiteral("phase"), QStringLiteral("make"), QStringLiteral("item"), QStringLiteral("qty"),
                              QStringLiteral("usedin"), QStringLiteral("rate"), QStringLiteral("amt"), QStringLiteral("mround"),
                              QStringLiteral("heat_temp")};

// Looked up afresh at each call, so it follows the company held in ctx() at that moment. Code here
// that queries through the pointer itself tests it for null first.
Connection* company() { return Connection::get(ctx().compcn); }


} // namespace

// Call it after a write whose ok is false; it does not test that itself. The plain recipe screens
// report their refusals through it too.
void showRecipeRefusal(const RecipeWrite& w)
{
    if (w.gone) msg::error(w.message, kError);
    else msg::serverError(w.message);
}

masjigbomadd::masjigbomadd(QWidget* parent) : ProcessLinesEntry(QStringLiteral("masjigbomadd"), QStringLiteral("JetTable"), parent)
{
    // The type numbers are stored with the lines and choose headings, prompts and focus later, so
    // both pages get type and set name before they are built.
    jet.type = 1;
    jet.set = QStringLiteral("JetTable");
    jig.type = 2;
    jig.set = QStringLiteral("JigTable");
    ownSets({jig.set});
    buildHeader();
    pages = new QTabWidget(lineArea);
    pages->setObjectName(QStringLiteral("pages"));
    static_cast<QVBoxLayout*>(lineArea->layout())->addWidget(pages, 1);
    buildPage(jet, QStringLiteral("Jet"), QStringLiteral("jet"));
    buildPage(jig, QStringLiteral("Jiger"), QStringLiteral("jig"));
    // The inherited grid pointer can name one grid, and it is given the Jet page's. The Jiger grid
    // is reached through jig.
    grid = jet.grid;
    footerPages->removeTab(1);
    lrPage->hide();
    footerPages->setTabText(0, QStringLiteral("Total Cost"));
    screenCosts = placeCosts(amountPage, QStringLiteral("lbl"), QStringLiteral("Total Cost Amount"));
    connect(btnSave, &QPushButton::clicked, this, [this] { cmdsave(); });
    resize(1280, 720);
}

void masjigbomadd::buildHeader()
{
    headerPages->setTabText(0, QStringLiteral("Header"));
    QWidget* h = headerPage;
    dateBox = place(h, QStringLiteral("txtdate"), new txt(QStringLiteral("txtdate"), h, txt::Type::Date), QStringLiteral("Date"));
    edateBox = place(h, QStringLiteral("txtedate"), new txt(QStringLiteral("txtedate"), h, txt::Type::Date), QStringLiteral("Effective Date"));
    dateBox->datecheck = edateBox->datecheck = false;
    // Both forms of the query return the same acut, mweight, id_mprd and qlt columns, which
    // markaLeft() and typedHeader() read by name. The lot setting changes what the name column
    // holds: the product's name with the marka beside it, or the marka's name with the product
    // beside it. A column renamed in one form must be renamed in the other.
    const bool lot = lotMode();
    const QString markaSql = lot ? QStringLiteral("SELECT p.name AS name, k.name AS marka, k.acut, k.mweight, k.id_mprd, p.name AS qlt, k.id "
                                                  "FROM mmarka k JOIN mprd p ON p.id = k.id_mprd ORDER BY p.name, k.name")
                                 : QStringLiteral("SELECT k.name AS name, p.name AS qlt, k.acut, k.mweight, k.id_mprd, k.id "
                                                  "FROM mmarka k JOIN mprd p ON p.id = k.id_mprd ORDER BY p.name, k.name");
    markaList = place(h, QStringLiteral("lstmarka"),
                      entryLookup(h, QStringLiteral("lstmarka"), QStringLiteral("bommarka"), markaSql, {}, 2, QStringLiteral("150,150")),
                      QStringLiteral("Marka"));
    markaList->firstRowDefault = false;   // asked for at save, never the first marka
    qualityLabel = place(h, QStringLiteral("lblqlt"), new QLabel(h), QStringLiteral("Product / Quality"));
    qualityLabel->setFrameShape(QFrame::StyledPanel);
    qualityLabel->setMinimumWidth(200);
    // A recipe may name no chart or colour.
    chartList = place(h, QStringLiteral("lstchart"),
                      optionalMaster(entryLookup(h, QStringLiteral("lstchart"), QStringLiteral("bomchart"),
                                                 QStringLiteral("SELECT name, id FROM mchart ORDER BY name"))),
                      QStringLiteral("Chart"));
    // The query is a function, not a fixed text, because it depends on the chart chosen at the
    // time it is read. With no chart the id is 0 and the list is read for chart 0. Whoever changes
    // the chart must have this list read again, as chartLeft() and valfill() do.
    colourList = place(h, QStringLiteral("lstclr"),
                       entryLookup(h, QStringLiteral("lstclr"), QStringLiteral("bomclr"), std::function<QString()>([this] {
                                       return QStringLiteral("SELECT name, id FROM mclr WHERE id_mchart = %1 ORDER BY name")
                                           .arg(idText(lookupId(chartList)));
                                   })),
                       QStringLiteral("Colour"));
    colourList->optional = true;
    descBox = place(h, QStringLiteral("txtdesc"), new txt(QStringLiteral("txtdesc"), h), QStringLiteral("Description"));
    descBox->setMaxLength(50);
    upperCaseBox(descBox);
    batchBox = place(h, QStringLiteral("txtbatchno"), numberBox(h, QStringLiteral("txtbatchno"), 10, 0), QStringLiteral("Master Batch No"));
    place(h, QStringLiteral("lblbase"), new QLabel(QStringLiteral("Base Calculation On"), h), {}, true);
    thanBox = place(h, QStringLiteral("txtthan"), numberBox(h, QStringLiteral("txtthan"), 10, 0), QStringLiteral("Than"));
    cutBox = place(h, QStringLiteral("txtacut"), numberBox(h, QStringLiteral("txtacut"), 3, 2), QStringLiteral("Avg. Cut"));
    // The calculator makes the meters and the weight: they are shown, not typed.
    meterBox = place(h, QStringLiteral("txtameter"), numberBox(h, QStringLiteral("txtameter"), 6, 3, true), QStringLiteral("Avg. Meter"));
    pmwBox = place(h, QStringLiteral("txtmweight"), numberBox(h, QStringLiteral("txtmweight"), 4, 3), QStringLiteral("P.M. Weight"));
    weightBox = place(h, QStringLiteral("txtweight"), numberBox(h, QStringLiteral("txtweight"), 5, 3, true), QStringLiteral("Total Weight"));
    // The boxes take no more decimals than the recipe's columns store.
    columnRules(QStringLiteral("mjbomh"), {QStringLiteral("txtbatchno"), QStringLiteral("txtthan"), QStringLiteral("txtacut"),
                                           QStringLiteral("txtameter"), QStringLiteral("txtmweight"), QStringLiteral("txtweight")});

    markaList->onLeave = [this] { markaLeft(); };
    chartList->onLeave = [this] { chartLeft(); };
    batchBox->onLostevent = [this] { (void)batchNoLeft(); };
    // Than recalculates on every change of its text, also when code sets it; cut and weight per
    // meter do so through their leave hook. That is why markaLeft() and valfill(), which fill
    // these boxes themselves, end with their own call of calculator().
    connect(thanBox, &QLineEdit::textChanged, this, [this] { calculator(); });
    for (txt* b : {cutBox, pmwBox}) b->onLostevent = [this] { calculator(); };
}

// Used for both pages. The prefix goes into the object names and the lookup key, so the Jet and
// Jiger editors keep separate names for otherwise equal boxes, for example txtjetstage and
// txtjigstage.
void masjigbomadd::buildPage(LinePage& p, const QString& caption, const QString& prefix)
{
    startPage(p, pages, caption, prefix);
    QWidget* ed = pageArea(p, QStringLiteral("editor"));
    const QString pre = QStringLiteral("txt") + prefix;
    p.phase = place(ed, pre + QStringLiteral("stage"), numberBox(ed, pre + QStringLiteral("stage"), 3, 0), QStringLiteral("Phase"));
    p.round = place(ed, pre + QStringLiteral("mround"), numberBox(ed, pre + QStringLiteral("mround"), 3, 0), QStringLiteral("Round"));
    p.temp = place(ed, pre + QStringLiteral("heat_temp"), numberBox(ed, pre + QStringLiteral("heat_temp"), 3, 1), QStringLiteral("Temperature"));
    p.make = place(ed, QStringLiteral("lst") + prefix + QStringLiteral("make"),
                   optionalMaster(entryLookup(ed, QStringLiteral("lst") + prefix + QStringLiteral("make"), prefix + QStringLiteral("bommake"),
                                              QStringLiteral("SELECT name, id FROM mcmpny ORDER BY name"))),
                   QStringLiteral("Make/Brand"));
    placeLineBoxes(p, ed, 5, 3);
    placeLineButtons(p, {QStringLiteral("save"), QStringLiteral("add"), QStringLiteral("del")}, QStringLiteral("Save"));
    placePageCosts(p);
    wirePage(p);
}

// Lot mode does two things on this screen: it lists markas by product name, and it makes a zero
// weight a reason to refuse the header.
bool masjigbomadd::lotMode() const { return setting(QStringLiteral("GMTRCOSTLOT")).toBool(); }

void masjigbomadd::Load()
{
    takeOpening();
    valfill();
}

// Also the way back to an empty screen: in add mode, without a connection or when the uid finds no
// row, the default RecipeHeader is shown and the screen is put in add mode with id -99. The order
// matters. Lookups are read before their selections are set, and the focus is set last because
// newLine() moves it to a phase box.
void masjigbomadd::valfill()
{
    showModeCaption(m_addmode, kTitle);
    initLookups({markaList, chartList, jet.make, jet.item, jig.make, jig.item});
    bool found = false;
    RecipeHeader h;
    if (!m_addmode && m_invuid > 0) {
        if (Connection* c = company())
            (void)c->forEachRow(QStringLiteral("SELECT h.`date`, h.edate, h.batchno, h.`desc`, h.id_mmarka, h.id_mchart, h.id_mclr, "
                                               "h.than, h.acut, h.ameter, h.mweight, h.weight, IFNULL(p.name, '') FROM mjbomh h "
                                               "LEFT JOIN mprd p ON p.id = h.id_mprd WHERE h.uid = %1")
                                    .arg(idText(m_invuid)),
                                [&](const RawRow& r) {
                                    // Columns are read by position, so the indexes 0 to 12 must
                                    // follow the SELECT list exactly. The product name, last in
                                    // the list, goes straight to its label because it is shown but
                                    // not kept in the header record.
                                    found = true;
                                    h.date = c8tod(r.text(0).trimmed());
                                    h.edate = c8tod(r.text(1).trimmed());
                                    h.batchno = r.integer(2);
                                    h.desc = r.text(3).trimmed();
                                    h.marka = r.integer(4);
                                    h.chart = r.integer(5);
                                    h.colour = r.integer(6);
                                    h.than = r.decimal(7);
                                    h.acut = r.decimal(8);
                                    h.ameter = r.decimal(9);
                                    h.mweight = r.decimal(10);
                                    h.weight = r.decimal(11);
                                    qualityLabel->setText(r.text(12).trimmed());
                                });
    }
    if (!found) {
        m_addmode = true;
        m_invuid = -99;
        qualityLabel->clear();
    }
    dateBox->setValue(h.date);
    edateBox->setValue(h.edate);
    descBox->setText(h.desc);
    setNumber(batchBox, Decimal(h.batchno));
    setNumber(cutBox, h.acut);
    setNumber(meterBox, h.ameter);
    setNumber(pmwBox, h.mweight);
    setNumber(weightBox, h.weight);
    setNumber(thanBox, h.than);
    markaList->setSeleval(h.marka);
    chartList->setSeleval(h.chart);
    // Read after the chart is selected, since the colour query takes the chart's id from that box.
    // Read earlier, it would list the colours of the previously selected chart and the stored
    // colour might not be among them.
    initLookups({colourList});
    colourList->setSeleval(h.colour);
    newLine(jet);
    newLine(jig);
    rebuildLineGrid();
    calculator();
    enableLines(!m_addmode);
    dateBox->setFocus();
}

ClothBase masjigbomadd::cloth() const { return clothBase(numberIn(thanBox), numberIn(cutBox), numberIn(pmwBox)); }

// The meter box must be written before totals() runs, because the cost per meter is worked out
// from that box and not from the value computed here.
void masjigbomadd::calculator()
{
    const ClothBase b = cloth();
    setNumber(meterBox, b.meters);
    setNumber(weightBox, b.weight);
    totals();
}

bool masjigbomadd::cmdcalc()
{
    calculator();
    return true;
}

// With no marka chosen the boxes keep what they hold. Otherwise the master's figures replace
// anything typed, rounded to the decimals each box takes: a cut of 12.344 becomes 12.34 in a box
// with two decimals. calculator() then carries the new figures into meters, weight and costs.
void masjigbomadd::markaLeft()
{
    if (lookupId(markaList) == 0) return;
    setNumber(cutBox, numOf(lookupValue(markaList, QStringLiteral("acut"))).rounded(cutBox->decimals()));
    setNumber(pmwBox, numOf(lookupValue(markaList, QStringLiteral("mweight"))).rounded(pmwBox->decimals()));
    qualityLabel->setText(lookupValue(markaList, QStringLiteral("qlt")).toString().trimmed());
    calculator();
}

void masjigbomadd::chartLeft() { initLookups({colourList}); }

bool masjigbomadd::batchNoLeft()
{
    const qint64 no = numberIn(batchBox).toLongLong();
    if (no == 0) return true;
    // Number 0 means no batch and passes without a lookup. An unknown number is reset to 0, so
    // that leaving the box again does not repeat the message.
    const std::optional<BatchCloth> b = greyBatchCloth(company(), no);
    if (!b) {
        msg::error(QStringLiteral("Batch No Not found "), kError);
        setNumber(batchBox, Decimal());
        batchBox->setFocus();
        return false;
    }
    // The cut is the average piece length: 1000 meters in 8 pieces give 125.00. If either figure
    // is zero the cut is zero, which also avoids dividing by zero.
    setNumber(cutBox, b->meters.isZero() || b->pieces.isZero() ? Decimal() : b->meters.dividedBy(b->pieces, cutBox->decimals()));
    // Setting the pieces fires textChanged and so calculator(), which overwrites the meter box
    // from the rounded cut. The batch's own meters are therefore written after it. With 1000
    // meters in 3 pieces the cut is 333.33, which multiplied back gives 999.99, while the box ends
    // at 1000.
    setNumber(thanBox, b->pieces);
    setNumber(meterBox, b->meters);
    return true;
}

// A new recipe carries uid 0, not the -99 that m_invuid holds in add mode. The product is not
// typed: it comes from the chosen marka's row, and is 0 when no marka is chosen.
RecipeHeader masjigbomadd::typedHeader() const
{
    RecipeHeader h;
    h.uid = m_addmode ? 0 : m_invuid;
    h.date = dateBox->value().toDate();
    h.edate = edateBox->value().toDate();
    h.batchno = numberIn(batchBox).toLongLong();
    h.desc = descBox->text();
    h.marka = lookupId(markaList);
    h.product = h.marka ? lookupValue(markaList, QStringLiteral("id_mprd")).toLongLong() : 0;
    h.chart = lookupId(chartList);
    h.colour = lookupId(colourList);
    h.than = numberIn(thanBox);
    h.acut = numberIn(cutBox);
    h.ameter = numberIn(meterBox);
    h.mweight = numberIn(pmwBox);
    h.weight = numberIn(weightBox);
    return h;
}

bool masjigbomadd::cmdsave()
{
    const RecipeHeader h = typedHeader();
    if (!passChecks({{lotMode() && h.weight.isZero(), QStringLiteral("Please Enter Weight"), weightBox},
                     {h.marka == 0, QStringLiteral("Please Select Marka"), markaList},
                     {h.than.isZero(), QStringLiteral("Than Zero Not Allowed"), thanBox}}))
        return false;
    // Asked before anything is written. A stored recipe passes its own uid, a new one passes 0. An
    // earlier entry does not block the save: the user may accept it, and declining puts the focus
    // on the colour and leaves everything unsaved.
    if (const std::optional<QDate> d = newestSameRecipe(company(), h, m_addmode ? 0 : m_invuid)) {
        const QString q = QStringLiteral("Receipy already entered in Effective Date ") + dtoc(*d) + QStringLiteral(" for this colour, Accept this ");
        if (!msg::confirm(q, kAlert, true)) {
            colourList->setFocus();
            return false;
        }
    }
    const RecipeWrite w = saveRecipeHeader(h);
    if (!w.ok) {
        // A refused first save leaves the recipe new: no id, the pages off.
        showRecipeRefusal(w);
        return false;
    }
    msg::info(QStringLiteral("Header Data Saved Enter Jet/Jiger Data"), QStringLiteral("ZAV:Info"));
    // The first successful save turns the screen into one for a stored recipe. From here lines can
    // be saved under the new uid, and a further save of the header carries that uid instead of 0.
    if (m_addmode) {
        m_invuid = w.id;
        m_addmode = false;
        enableLines(true);
    }
    return true;
}

void masjigbomadd::enableLines(bool on)
{
    for (LinePage* p : {&jet, &jig}) p->page->setEnabled(on);
}

std::optional<Decimal> masjigbomadd::proposedRate(const ProcessPage& p, qint64 consumable, const Decimal& price) const
{
    return p.euid > 0 ? price : lastPurchaseRate(company(), consumable, kPurchaseBooks, price);
}

bool masjigbomadd::saveLine(LinePage& p)
{
    // A line needs the uid of a stored header. The pages are disabled until then, but this method
    // is public and can be called without them.
    if (m_addmode || m_invuid <= 0) return false;
    RecipeLine l;
    // An unsaved line is marked by a euid that is not positive, such as -99, and goes to the write
    // as 0.
    l.euid = p.euid > 0 ? p.euid : 0;
    l.uid = m_invuid;
    l.type = p.type;
    l.date = dateBox->value().toDate();
    l.edate = edateBox->value().toDate();
    l.stage = int(numberIn(p.phase).toLongLong());
    l.mround = int(numberIn(p.round).toLongLong());
    l.heatTemp = numberIn(p.temp);
    l.make = lookupId(p.make);
    l.consumable = lookupId(p.item);
    l.ptype = l.consumable ? int(numOf(lookupValue(p.item, QStringLiteral("ptype"))).toLongLong()) : 0;
    l.qty = numberIn(p.qty);
    l.rate = numberIn(p.rate);
    // The amount is worked out from the boxes at the moment of saving, not taken from the
    // displayed one: 2.345 at 10.50 is 24.6225, stored as 24.62.
    l.amt = (l.qty * l.rate).rounded(2);
    const RecipeWrite w = saveRecipeLine(l);
    if (!w.ok) showRecipeRefusal(w);
    else p.euid = w.id;
    fillPage(p);
    totals();
    // Runs after a refused save as well, so the editor is emptied either way and the grid shows
    // what is stored. newLine() puts the focus on the phase; on the Jiger page the next statement
    // moves it to the chemical.
    newLine(p);
    (p.type == 1 ? static_cast<QWidget*>(p.phase) : p.item)->setFocus();
    return w.ok;
}

void masjigbomadd::newLine(LinePage& p)
{
    clearLine(p);
    p.phase->setFocus();
}

// Does nothing for a line not yet stored. The page is read again after the attempt whatever its
// outcome, so a line that could not be deleted is still listed.
void masjigbomadd::deleteLine(LinePage& p)
{
    if (p.euid <= 0) return;
    const QString q = p.type == 1 ? QStringLiteral("Are You Sure to Delete ") + p.item->text1()->text().trimmed() + QStringLiteral(" Qty:")
                                        + numberIn(p.qty).toString(3)
                                  : QStringLiteral("Are You Sure to Delete");
    if (!msg::confirm(q, kAlert, true)) return;
    (void)removeLine(p.euid);
    p.euid = -99;
    fillPage(p);
    totals();
}

bool masjigbomadd::removeLine(qint64 euid)
{
    const RecipeWrite w = deleteRecipeLine(euid);
    if (!w.ok) showRecipeRefusal(w);
    return w.ok;
}

// Adds the boxes this screen has beyond the common line editor. The downcast holds because both
// pages of this screen are LinePage objects. The column names must be among those pageRead() asks
// for.
void masjigbomadd::lineShown(ProcessPage& page, const std::function<QVariant(const char*)>& at)
{
    auto& p = static_cast<LinePage&>(page);
    setNumber(p.phase, numOf(at("stage")));
    setNumber(p.round, numOf(at("mround")));
    setNumber(p.temp, numOf(at("heat_temp")));
    p.make->setSeleval(at("id_mcmpny").toLongLong());
}

masjigbomadd::PageRead masjigbomadd::pageRead(const ProcessPage& p) const
{
    PageRead d;
    d.table = QStringLiteral("mjboml");
    d.leadCols = {QStringLiteral("CONCAT('PHASE ', l.stage) AS phase")};
    d.masters = {{QStringLiteral("mcmpny"), QStringLiteral("m"), QStringLiteral("id_mcmpny"), QStringLiteral("make")}};
    // The raw stage and make id are fetched although the grid does not show them: the phase column
    // is a text such as "PHASE 2", and lineShown() needs the number and the id to refill the
    // editor.
    d.moreCols = {QStringLiteral("l.mround"), QStringLiteral("l.heat_temp"), QStringLiteral("l.stage"), QStringLiteral("l.id_mcmpny")};
    // Sorted on the stage itself and not on the phase text, where "PHASE 10" would come before
    // "PHASE 2". The euid at the end gives lines equal in all else a fixed order.
    d.order = QStringLiteral("l.stage, IFNULL(m.name, ''), IFNULL(c.name, ''), l.euid");
    d.fields = kLineFields;
    d.headings = p.type == 1 ? QStringLiteral("Phase,Make/Brand,Chemical/Colour,Weight/Qty,Used In,Last Rate,Amount,Round,Temperature")
                             : QStringLiteral("Phase,Make/Brand,Colour/Chemical,Weight/Qty,Used In,Last Rate,Amount,Round,Tempreature");
    d.widths = QStringLiteral("80,150,180,90,110,90,100,60,90");
    d.firstByDefault = true;
    return d;
}

void masjigbomadd::rebuildLineGrid()
{
    fillPage(jet);
    fillPage(jig);
    totals();
}

// Restates the costs from the line totals the pages already hold, without reading the database. It
// is therefore cheap enough to run at each change of than, but after a line changes the page must
// be filled first. The screen's figures are the sum of both pages.
void masjigbomadd::totals()
{
    const ClothBase b = clothBase(numberIn(thanBox), numberIn(cutBox), numberIn(pmwBox));
    for (LinePage* p : {&jet, &jig}) {
        p->figures = unitCosts(p->figures.total, b.than, numberIn(meterBox));
        showCosts(p->costs, p->figures);
    }
    showCosts(screenCosts, jet.figures + jig.figures);
}

// Counts the lines of both types together. Without a connection the answer is 0, the same as for a
// recipe that has no lines.
int masjigbomadd::storedLineCount() const
{
    Connection* c = company();
    return c ? c->scalar(QStringLiteral("SELECT COUNT(*) FROM mjboml WHERE uid = %1").arg(idText(m_invuid))).toInt() : 0;
}
