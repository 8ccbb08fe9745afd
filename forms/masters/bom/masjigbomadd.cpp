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
const QStringList kLineFields{QStringLiteral("phase"), QStringLiteral("make"), QStringLiteral("item"), QStringLiteral("qty"),
                              QStringLiteral("usedin"), QStringLiteral("rate"), QStringLiteral("amt"), QStringLiteral("mround"),
                              QStringLiteral("heat_temp")};

Connection* company() { return Connection::get(ctx().compcn); }

Decimal numberIn(const txt* box) { return numOf(box->value()); }
void setNumber(txt* box, const Decimal& d) { box->setValue(QVariant::fromValue(d)); }

txt* numberBox(QWidget* page, const QString& name, int digits, int decimals)
{
    auto* b = new txt(name, page, txt::Type::Number);
    b->setDecimals(decimals);
    b->setNumberRule(digits, false);
    return b;
}

} // namespace

void showRecipeRefusal(const RecipeWrite& w)
{
    if (w.gone) msg::error(w.message, kError);
    else msg::serverError(w.message);
}

masjigbomadd::masjigbomadd(QWidget* parent) : HeaderLinesEntryBase(QStringLiteral("masjigbomadd"), QStringLiteral("JetTable"), parent)
{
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
    const bool lot = lotMode();
    const QString markaSql = lot ? QStringLiteral("SELECT p.name AS name, k.name AS marka, k.acut, k.mweight, k.id_mprd, p.name AS qlt, k.id "
                                                  "FROM mmarka k JOIN mprd p ON p.id = k.id_mprd ORDER BY p.name, k.name")
                                 : QStringLiteral("SELECT k.name AS name, p.name AS qlt, k.acut, k.mweight, k.id_mprd, k.id "
                                                  "FROM mmarka k JOIN mprd p ON p.id = k.id_mprd ORDER BY p.name, k.name");
    markaList = place(h, QStringLiteral("lstmarka"),
                      entryLookup(h, QStringLiteral("lstmarka"), QStringLiteral("bommarka"), markaSql, {}, 2, QStringLiteral("150,150")),
                      QStringLiteral("Marka"));
    qualityLabel = place(h, QStringLiteral("lblqlt"), new QLabel(h), QStringLiteral("Product / Quality"));
    qualityLabel->setFrameShape(QFrame::StyledPanel);
    qualityLabel->setMinimumWidth(200);
    chartList = place(h, QStringLiteral("lstchart"),
                      entryLookup(h, QStringLiteral("lstchart"), QStringLiteral("bomchart"),
                                  QStringLiteral("SELECT name, id FROM mchart ORDER BY name")),
                      QStringLiteral("Chart"));
    colourList = place(h, QStringLiteral("lstclr"),
                       entryLookup(h, QStringLiteral("lstclr"), QStringLiteral("bomclr"), std::function<QString()>([this] {
                                       return QStringLiteral("SELECT name, id FROM mclr WHERE id_mchart = %1 ORDER BY name")
                                           .arg(idText(lookupId(chartList)));
                                   })),
                       QStringLiteral("Colour"));
    descBox = place(h, QStringLiteral("txtdesc"), new txt(QStringLiteral("txtdesc"), h), QStringLiteral("Description"));
    descBox->setMaxLength(50);
    upperCaseBox(descBox);
    batchBox = place(h, QStringLiteral("txtbatchno"), numberBox(h, QStringLiteral("txtbatchno"), 10, 0), QStringLiteral("Master Batch No"));
    place(h, QStringLiteral("lblbase"), new QLabel(QStringLiteral("Base Calculation On"), h), {}, true);
    thanBox = place(h, QStringLiteral("txtthan"), numberBox(h, QStringLiteral("txtthan"), 10, 0), QStringLiteral("Than"));
    cutBox = place(h, QStringLiteral("txtacut"), numberBox(h, QStringLiteral("txtacut"), 3, 2), QStringLiteral("Avg. Cut"));
    meterBox = place(h, QStringLiteral("txtameter"), numberBox(h, QStringLiteral("txtameter"), 6, 3), QStringLiteral("Avg. Meter"));
    pmwBox = place(h, QStringLiteral("txtmweight"), numberBox(h, QStringLiteral("txtmweight"), 4, 3), QStringLiteral("P.M. Weight"));
    weightBox = place(h, QStringLiteral("txtweight"), numberBox(h, QStringLiteral("txtweight"), 5, 3), QStringLiteral("Total Weight"));
    // The boxes take no more decimals than the recipe's columns store.
    columnRules(QStringLiteral("mjbomh"), {QStringLiteral("txtbatchno"), QStringLiteral("txtthan"), QStringLiteral("txtacut"),
                                           QStringLiteral("txtameter"), QStringLiteral("txtmweight"), QStringLiteral("txtweight")});

    markaList->onLeave = [this] { markaLeft(); };
    chartList->onLeave = [this] { chartLeft(); };
    batchBox->onLostevent = [this] { (void)batchNoLeft(); };
    connect(thanBox, &QLineEdit::textChanged, this, [this] { calculator(); });
    for (txt* b : {cutBox, meterBox, pmwBox}) b->onLostevent = [this] { calculator(); };
}

void masjigbomadd::buildPage(LinePage& p, const QString& caption, const QString& prefix)
{
    p.page = new QWidget(pages);
    p.page->setObjectName(prefix + QStringLiteral("page"));
    pages->addTab(p.page, caption);
    auto* v = new QVBoxLayout(p.page);
    v->setContentsMargins(2, 2, 2, 2);
    p.grid = new mygrid(prefix + QStringLiteral("grid"), p.page);
    p.grid->setRowSource(p.set, kLineFields);
    v->addWidget(p.grid, 1);
    auto pairPage = [&](const QString& name) {
        auto* w = new QWidget(p.page);
        w->setObjectName(name);
        auto* g = new QGridLayout(w);
        // Room above and below the rows for the boxes' companion buttons.
        g->setContentsMargins(0, 4, 6, 4);
        v->addWidget(w);
        return w;
    };
    QWidget* ed = pairPage(prefix + QStringLiteral("editor"));
    const QString pre = QStringLiteral("txt") + prefix;
    p.phase = place(ed, pre + QStringLiteral("stage"), numberBox(ed, pre + QStringLiteral("stage"), 3, 0), QStringLiteral("Phase"));
    p.round = place(ed, pre + QStringLiteral("mround"), numberBox(ed, pre + QStringLiteral("mround"), 3, 0), QStringLiteral("Round"));
    p.temp = place(ed, pre + QStringLiteral("heat_temp"), numberBox(ed, pre + QStringLiteral("heat_temp"), 3, 1), QStringLiteral("Temperature"));
    p.make = place(ed, QStringLiteral("lst") + prefix + QStringLiteral("make"),
                   entryLookup(ed, QStringLiteral("lst") + prefix + QStringLiteral("make"), prefix + QStringLiteral("bommake"),
                               QStringLiteral("SELECT name, id FROM mcmpny ORDER BY name")),
                   QStringLiteral("Make/Brand"));
    p.item = place(ed, QStringLiteral("lst") + prefix + QStringLiteral("item"),
                   entryLookup(ed, QStringLiteral("lst") + prefix + QStringLiteral("item"), prefix + QStringLiteral("bomitem"),
                               QStringLiteral("SELECT name, ptype, price, id FROM mcprd ORDER BY name"), QStringLiteral("cprd")),
                   QStringLiteral("Colour / Chemical"));
    p.qty = place(ed, pre + QStringLiteral("qty"), numberBox(ed, pre + QStringLiteral("qty"), 5, 3), QStringLiteral("Weight/Qty"));
    p.usedIn = place(ed, QStringLiteral("lbl") + prefix + QStringLiteral("usedin"), new QLabel(ed), QStringLiteral("Maximum Used In Process"));
    p.rate = place(ed, pre + QStringLiteral("rate"), numberBox(ed, pre + QStringLiteral("rate"), 6, 2), QStringLiteral("Last Rate"));
    p.amount = place(ed, QStringLiteral("lbl") + prefix + QStringLiteral("amt"), new QLabel(ed), QStringLiteral("Amount"));
    for (QLabel* l : {p.usedIn, p.amount}) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(110);
    }
    p.amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* buttons = new QHBoxLayout;
    p.save = new QPushButton(QStringLiteral("Save"), p.page);
    p.add = new QPushButton(QStringLiteral("Add"), p.page);
    p.del = new QPushButton(QStringLiteral("Delete"), p.page);
    p.save->setObjectName(QStringLiteral("cmd") + prefix + QStringLiteral("save"));
    p.add->setObjectName(QStringLiteral("cmd") + prefix + QStringLiteral("add"));
    p.del->setObjectName(QStringLiteral("cmd") + prefix + QStringLiteral("del"));
    buttons->addWidget(p.save);
    buttons->addWidget(p.add);
    buttons->addWidget(p.del);
    buttons->addStretch(1);
    v->addLayout(buttons);
    p.costs = placeCosts(pairPage(prefix + QStringLiteral("totals")), QStringLiteral("lbl") + prefix, QStringLiteral("Total Amount"));

    LinePage* lp = &p;
    p.item->onLeave = [this, lp] { itemLeft(*lp); };
    p.rate->onLostevent = [this, lp] { amountAgain(*lp); };
    connect(p.rate, &QLineEdit::textChanged, this, [this, lp] { amountAgain(*lp); });
    connect(p.save, &QPushButton::clicked, this, [this, lp] { (void)saveLine(*lp); });
    connect(p.add, &QPushButton::clicked, this, [this, lp] { newLine(*lp); });
    connect(p.del, &QPushButton::clicked, this, [this, lp] { deleteLine(*lp); });
    connect(p.grid, &mygrid::rowChanged, this, [this, lp](int r) { lineChosen(*lp, r); });
}

bool masjigbomadd::lotMode() const { return setting(QStringLiteral("GMTRCOSTLOT")).toBool(); }

void masjigbomadd::Load()
{
    takeOpening();
    valfill();
}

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
    const std::optional<BatchCloth> b = greyBatchCloth(company(), no);
    if (!b) {
        msg::error(QStringLiteral("Batch No Not found "), kError);
        setNumber(batchBox, Decimal());
        batchBox->setFocus();
        return false;
    }
    setNumber(cutBox, b->meters.isZero() || b->pieces.isZero() ? Decimal() : b->meters.dividedBy(b->pieces, cutBox->decimals()));
    setNumber(thanBox, b->pieces);
    setNumber(meterBox, b->meters);
    return true;
}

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

void masjigbomadd::itemLeft(LinePage& p)
{
    const qint64 id = lookupId(p.item);
    if (id == 0) return;
    const Decimal price = numOf(lookupValue(p.item, QStringLiteral("price")));
    const Decimal rate = p.euid > 0 ? price : lastPurchaseRate(company(), id, kPurchaseBooks, price);
    setNumber(p.rate, rate.rounded(p.rate->decimals()));
    p.usedIn->setText(procname(int(numOf(lookupValue(p.item, QStringLiteral("ptype"))).toLongLong())));
    amountAgain(p);
}

void masjigbomadd::amountAgain(LinePage& p) { p.amount->setText((numberIn(p.qty) * numberIn(p.rate)).rounded(2).toString(2)); }

bool masjigbomadd::saveLine(LinePage& p)
{
    if (m_addmode || m_invuid <= 0) return false;
    RecipeLine l;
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
    l.amt = (l.qty * l.rate).rounded(2);
    const RecipeWrite w = saveRecipeLine(l);
    if (!w.ok) showRecipeRefusal(w);
    else p.euid = w.id;
    fillPage(p);
    totals();
    newLine(p);
    (p.type == 1 ? static_cast<QWidget*>(p.phase) : p.item)->setFocus();
    return w.ok;
}

void masjigbomadd::newLine(LinePage& p)
{
    p.euid = -99;
    for (txt* b : {p.qty, p.rate}) setNumber(b, Decimal());
    p.amount->setText(Decimal().toString(2));
    p.usedIn->clear();
    p.phase->setFocus();
}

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

void masjigbomadd::lineChosen(LinePage& p, int row)
{
    ResultSet* r = local::find(p.set);
    if (!r || row < 0 || row >= r->rowCount()) return;
    auto at = [&](const char* col) { return r->valueAt(row + 1, QLatin1String(col)); };
    setNumber(p.phase, numOf(at("stage")));
    setNumber(p.round, numOf(at("mround")));
    setNumber(p.temp, numOf(at("heat_temp")));
    p.euid = at("euid").toLongLong();
    setNumber(p.qty, numOf(at("qty")));
    setNumber(p.rate, numOf(at("rate")));
    p.amount->setText(numOf(at("amt")).toString(2));
    p.usedIn->setText(at("usedin").toString().trimmed());
    p.item->setSeleval(at("id_mcprd").toLongLong());
    p.make->setSeleval(at("id_mcmpny").toLongLong());
}

void masjigbomadd::fillPage(LinePage& p)
{
    const qint64 keep = p.euid;
    Connection* c = company();
    const QString sql = QStringLiteral("SELECT CONCAT('PHASE ', l.stage) AS phase, m.name AS make, p.name AS item, l.qty, "
                                       "SPACE(15) AS usedin, l.rate, l.amt, l.mround, l.heat_temp, l.euid, l.uid, p.ptype, "
                                       "l.id_mcprd, l.type, l.stage, l.id_mcmpny FROM mjboml l JOIN mcprd p ON p.id = l.id_mcprd "
                                       "JOIN mcmpny m ON m.id = l.id_mcmpny WHERE l.uid = %1 AND l.type = %2 "
                                       "ORDER BY l.stage, m.name, p.name")
                            .arg(idText(m_invuid > 0 ? m_invuid : 0), QString::number(p.type));
    if (!c || c->query(sql, p.set) < 0) {
        if (c) msg::serverError(c->lastError());
        return;
    }
    fillUsedIn(p.set);
    ResultSet* r = local::find(p.set);
    int at = 0;
    Decimal sum;
    for (int i = 1; i <= r->rowCount(); ++i) {
        r->go(i);
        sum += r->num(QStringLiteral("amt"));
        if (r->integer(QStringLiteral("euid")) == keep) at = i - 1;
    }
    p.figures.total = sum;
    p.grid->setRowSource(p.set, kLineFields);
    p.grid->cols = 9;
    p.grid->colsheading = p.type == 1
        ? QStringLiteral("Phase,Make/Brand,Chemical/Colour,Weight/Qty,Used In,Last Rate,Amount,Round,Temperature")
        : QStringLiteral("Phase,Make/Brand,Colour/Chemical,Weight/Qty,Used In,Last Rate,Amount,Round,Tempreature");
    p.grid->colswidth = QStringLiteral("80,150,180,90,110,90,100,60,90");
    p.grid->my_init();
    if (r->rowCount() > 0) p.grid->setCurrentRow(at);
}

void masjigbomadd::rebuildLineGrid()
{
    fillPage(jet);
    fillPage(jig);
    totals();
}

void masjigbomadd::totals()
{
    const ClothBase b = clothBase(numberIn(thanBox), numberIn(cutBox), numberIn(pmwBox));
    for (LinePage* p : {&jet, &jig}) {
        p->figures = unitCosts(p->figures.total, b.than, numberIn(meterBox));
        showCosts(p->costs, p->figures);
    }
    showCosts(screenCosts, jet.figures + jig.figures);
}

int masjigbomadd::storedLineCount() const
{
    Connection* c = company();
    return c ? c->scalar(QStringLiteral("SELECT COUNT(*) FROM mjboml WHERE uid = %1").arg(idText(m_invuid))).toInt() : 0;
}
