/*
 * One dyeing batch is entered or edited here: a header, the cloth (marka) lines, and the jet and
 * jigger consumption lines with their costs. The header is saved first, because the lines need its
 * id; until then the line pages are disabled. Each line save writes to the database at once,
 * refills its grid from there and runs cmdcalc, which reads the totals again, writes them back to
 * the batch and shows the costs. Lookups depend on one another, marka on product and colour on
 * chart, so they are loaded in that order. Leaving the screen either discards a batch without
 * cloth or consumption lines, or builds its summary.
 */
#include "invjetshowadd.h"
#include "batchlistparts.h"
#include "batchsummary.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "invjetshow.h"
#include "invjetshow_batchselect.h"
#include "invunitslc.h"
#include "jetrecipe.h"
#include "lookups.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Jet & Jiger Batch ");
const QString kError = QStringLiteral("ZAV:Error");
const QString kAlert = QStringLiteral("ZAV:Alert");
const QString kInfo = QStringLiteral("ZAV:Info");
const QString kMarkaSet = QStringLiteral("MarkaTable");
// The batch pick dialog binds its list to a set of this same name, so the two have to change
// together.
const QString kBaleData = QStringLiteral("BaleData");
const QString kPick = QStringLiteral("forms\\inv\\cost\\invjetshow_batchselect");
// The grid columns in order; the headings and widths set in fillMarkaPage follow the same order
// and count.
const QStringList kMarkaFields{QStringLiteral("marka"), QStringLiteral("than"), QStringLiteral("acut"), QStringLiteral("ameter"),
                               QStringLiteral("mweight"), QStringLiteral("weight"), QStringLiteral("lotno")};

Connection* company() { return Connection::get(ctx().compcn); }

// The rows of `sql` (name, id) by name after a blank row of id 0: a page's machine and
// contractor stay empty until the clerk chooses them.
QString withBlankChoice(const QString& sql)
{
    // The helper column k is 0 for the blank row and 1 for the others, so the blank row sorts
    // first whatever the names are. The inner query needs to yield exactly name and id and must
    // carry no ORDER BY of its own for the order to count.
    return QStringLiteral("SELECT name, id FROM (SELECT '' AS name, 0 AS id, 0 AS k UNION ALL SELECT name, id, 1 FROM (%1) r) x "
                          "ORDER BY k, name, id")
        .arg(sql);
}

// A batch that is gone or a duplicate number is an outcome the clerk can act on and gets the plain
// error box; other failures are shown as server errors.
void showWrite(const JetWrite& w)
{
    if (w.gone || w.duplicate) msg::error(w.message, kError);
    else msg::serverError(w.message);
}

} // namespace

// Line types tell the three kinds of line apart in tjboml: 1 jet, 2 jigger and 3 marka. The jet
// and jigger types are set before buildPage runs, since that reads p.type for its process query
// and its boxes.
invjetshowadd::invjetshowadd(QWidget* parent) : ProcessLinesEntry(QStringLiteral("invjetshowadd"), kMarkaSet, parent)
{
    setWindowTitle(QStringLiteral("Dyeing Batch"));
    jet.type = 1;
    jet.set = QStringLiteral("JetTable");
    jig.type = 2;
    jig.set = QStringLiteral("JigTable");
    ownSets({jet.set, jig.set, kBaleData});
    buildHeader();
    pages = new QTabWidget(lineArea);
    pages->setObjectName(QStringLiteral("pages"));
    static_cast<QVBoxLayout*>(lineArea->layout())->addWidget(pages, 1);
    buildMarkaPage();
    buildPage(jet, QStringLiteral("&Jet"), QStringLiteral("jet"));
    buildPage(jig, QStringLiteral("J&iger"), QStringLiteral("jig"));
    // The marka grid stands as the screen's main grid; the jet and jigger grids belong to their
    // own pages.
    grid = markaGrid;
    footerPages->removeTab(1);
    lrPage->hide();
    footerPages->setTabText(0, QStringLiteral("Total Cost"));
    screenCosts = placeCosts(amountPage, QStringLiteral("lbl"), QStringLiteral("Total Cost Amount"));
    waitLabel = place(amountPage, QStringLiteral("lblwait"), new QLabel(QStringLiteral("Plz Wait Creating Summary..."), amountPage), {}, true);
    waitLabel->hide();
    btnExit->setText(QStringLiteral("E&xit"));
    connect(btnSave, &QPushButton::clicked, this, [this] { (void)cmdsave(); });
    resize(1300, 720);
}

// Places the header controls and connects the leave handlers. Queries given as functions are
// worked out when the lookup is loaded, so they see the parent chosen at that time; a change of
// parent therefore needs initLookups on the child, which the leave handlers do.
void invjetshowadd::buildHeader()
{
    headerPages->setTabText(0, QStringLiteral("Header"));
    QWidget* h = headerPage;
    dateBox = place(h, QStringLiteral("txtdate"), new txt(QStringLiteral("txtdate"), h, txt::Type::Date), QStringLiteral("Date"));
    batchBox = place(h, QStringLiteral("txtbatch"), new txt(QStringLiteral("txtbatch"), h), QStringLiteral("Batch No."));
    batchBox->setMaxLength(10);
    slnoBox = place(h, QStringLiteral("txtslno"), batchNumberBox(h, QStringLiteral("txtslno"), 10, 0), QStringLiteral("S.No"));
    productList = place(h, QStringLiteral("lstprd"),
                        entryLookup(h, QStringLiteral("lstprd"), QStringLiteral("jetprd"),
                                    QStringLiteral("SELECT name, acut, mweight, id FROM mprd ORDER BY name")),
                        QStringLiteral("Product / Quality"));
    // The markas of the chosen product. With no product the id is 0, so the list has to be loaded
    // after the product is set.
    markaList = place(h, QStringLiteral("lstmarka"),
                      entryLookup(h, QStringLiteral("lstmarka"), QStringLiteral("jetmarka"), std::function<QString()>([this] {
                                      return QStringLiteral("SELECT name, acut, mweight, id_mprd, id FROM mmarka WHERE id_mprd = %1 "
                                                            "ORDER BY name")
                                          .arg(idText(lookupId(productList)));
                                  })),
                      QStringLiteral("Marka"));
    markaName = place(h, QStringLiteral("lblmarkaname"), panel(h));
    chartList = place(h, QStringLiteral("lstchart"),
                      entryLookup(h, QStringLiteral("lstchart"), QStringLiteral("jetchart"),
                                  QStringLiteral("SELECT name, id FROM mchart ORDER BY name")),
                      QStringLiteral("Chart"));
    // Colours belong to a chart, so this list is reloaded by chartLeft and, on opening, after the
    // chart has been set.
    colourList = place(h, QStringLiteral("lstclr"),
                       entryLookup(h, QStringLiteral("lstclr"), QStringLiteral("jetclr"), std::function<QString()>([this] {
                                       return QStringLiteral("SELECT name, shade, id FROM mclr WHERE id_mchart = %1 ORDER BY name")
                                           .arg(idText(lookupId(chartList)));
                                   })),
                       QStringLiteral("Colour"));
    shadeLabel = place(h, QStringLiteral("lblshade"), panel(h), QStringLiteral("Shade"));
    // Dates are stored as yyyymmdd text, so the query cuts them into day/month/year for display:
    // 20240307 shows as 07/03/2024. The comparison with the batch date and the descending order
    // work on the stored text, which sorts by time as it stands.
    cardList = place(h, QStringLiteral("lstcard"),
                     entryLookup(h, QStringLiteral("lstcard"), QStringLiteral("jetcard"), std::function<QString()>([this] {
                                     // The recipes of the working product, marka, chart and colour dated on or
                                     // before the batch date, newest effective date first.
                                     return QStringLiteral("SELECT CONCAT(SUBSTR(edate, 7, 2), '/', SUBSTR(edate, 5, 2), '/', "
                                                           "SUBSTR(edate, 1, 4)) AS name, than, ameter, weight, `desc`, uid AS id "
                                                           "FROM mjbomh WHERE id_mprd = %1 AND id_mmarka = %2 AND id_mchart = %3 "
                                                           "AND id_mclr = %4 AND `date` <= %5 ORDER BY edate DESC, uid DESC")
                                         .arg(idText(m_wProduct), idText(m_wMarka), idText(m_wChart), idText(m_wColour),
                                              sqlq(dtos(dateBox->value().toDate())));
                                 }),
                                 {}, 5, QStringLiteral("80,60,80,70,150")),
                     QStringLiteral("Master Card"));
    // Folding godowns are left out; a null flag counts as not folding.
    godownList = place(h, QStringLiteral("lstgdwn"),
                       entryLookup(h, QStringLiteral("lstgdwn"), QStringLiteral("jetgdwn"),
                                   QStringLiteral("SELECT name, id FROM mgdwn WHERE IFNULL(isfolding, 0) = 0 ORDER BY name")),
                       QStringLiteral("Colour Godown"));
    redyeingBox = place(h, QStringLiteral("chkredyeing"), new QCheckBox(QStringLiteral("Redyeing"), h));
    ddyeingBox = place(h, QStringLiteral("chkddyeing"), new QCheckBox(QStringLiteral("Double Dyeing"), h));
    // The two flags take the focus by mouse only, so tabbing through the header passes over them.
    for (QCheckBox* b : {redyeingBox, ddyeingBox}) b->setFocusPolicy(Qt::ClickFocus);
    place(h, QStringLiteral("lblbase"), new QLabel(QStringLiteral("Base Calculation On Marka"), h), {}, true);
    thanBox = place(h, QStringLiteral("txtthan"), batchNumberBox(h, QStringLiteral("txtthan"), 7, 3, true), QStringLiteral("Than"));
    cutBox = place(h, QStringLiteral("txtacut"), batchNumberBox(h, QStringLiteral("txtacut"), 3, 3, true), QStringLiteral("Avg. Cut"));
    meterBox = place(h, QStringLiteral("txtameter"), batchNumberBox(h, QStringLiteral("txtameter"), 6, 3, true), QStringLiteral("Avg. Meter"));
    pmwBox = place(h, QStringLiteral("txtmweight"), batchNumberBox(h, QStringLiteral("txtmweight"), 4, 3, true), QStringLiteral("P.M. Weight"));
    weightBox = place(h, QStringLiteral("txtweight"), batchNumberBox(h, QStringLiteral("txtweight"), 6, 3, true), QStringLiteral("Total Weight"));

    // The handlers are set after the controls exist, and they copy the chosen ids into the working
    // fields that the master card query reads.
    productList->onLeave = [this] { productLeft(); };
    markaList->onLeave = [this] { markaLeft(); };
    chartList->onLeave = [this] { chartLeft(); };
    colourList->onLeave = [this] { colourLeft(); };
    batchBox->onLostevent = [this] { (void)greyBatchLeft(true); };
}

// Builds the cloth page: the grid over the stored lines, the editor for one line and its three
// buttons. Choosing a grid row loads it into the editor through markaChosen; Add empties the line
// id so that the next Save stores a new line.
void invjetshowadd::buildMarkaPage()
{
    markaPage = new QWidget(pages);
    markaPage->setObjectName(QStringLiteral("markapage"));
    pages->addTab(markaPage, QStringLiteral("&Marka"));
    auto* v = new QVBoxLayout(markaPage);
    v->setContentsMargins(2, 2, 2, 2);
    markaGrid = new mygrid(QStringLiteral("markagrid"), markaPage);
    v->addWidget(markaGrid, 1);
    auto* ed = new QWidget(markaPage);
    ed->setObjectName(QStringLiteral("markaeditor"));
    auto* g = new QGridLayout(ed);
    g->setContentsMargins(0, 4, 6, 4);
    v->addWidget(ed);
    mBatch = place(ed, QStringLiteral("txtmbatch"), new txt(QStringLiteral("txtmbatch"), ed), QStringLiteral("Batch No."));
    mBatch->setMaxLength(10);
    // One marka name can exist under several products, so the product's name stands beside it and
    // id_mprd travels along for markaSave.
    mMarka = place(ed, QStringLiteral("lstmmarka"),
                   entryLookup(ed, QStringLiteral("lstmmarka"), QStringLiteral("jetmmarka"),
                               QStringLiteral("SELECT k.name AS name, p.name AS prd, k.acut, k.mweight, k.id_mprd, k.id FROM mmarka k "
                                              "JOIN mprd p ON p.id = k.id_mprd ORDER BY k.name, p.name"),
                               {}, 2, QStringLiteral("150,150")),
                   QStringLiteral("Marka"));
    mThan = place(ed, QStringLiteral("txtmthan"), batchNumberBox(ed, QStringLiteral("txtmthan"), 5, 3), QStringLiteral("Than"));
    mMeter = place(ed, QStringLiteral("txtmmeter"), batchNumberBox(ed, QStringLiteral("txtmmeter"), 5, 3), QStringLiteral("Meter"));
    mCut = place(ed, QStringLiteral("txtmacut"), batchNumberBox(ed, QStringLiteral("txtmacut"), 5, 3), QStringLiteral("Avg. Cut"));
    mPmw = place(ed, QStringLiteral("txtmmweight"), batchNumberBox(ed, QStringLiteral("txtmmweight"), 4, 3), QStringLiteral("P.M. Weight"));
    mWeight = place(ed, QStringLiteral("txtmweight2"), batchNumberBox(ed, QStringLiteral("txtmweight2"), 6, 3), QStringLiteral("Total Weight"));
    auto* buttons = new QHBoxLayout;
    mAdd = new QPushButton(QStringLiteral("Add"), markaPage);
    mSave = new QPushButton(QStringLiteral("Save"), markaPage);
    mDel = new QPushButton(QStringLiteral("Delete"), markaPage);
    mAdd->setObjectName(QStringLiteral("cmdmadd"));
    mSave->setObjectName(QStringLiteral("cmdmsave"));
    mDel->setObjectName(QStringLiteral("cmdmdel"));
    for (QPushButton* b : {mAdd, mSave, mDel}) buttons->addWidget(b);
    buttons->addStretch(1);
    v->addLayout(buttons);

    mMarka->onLeave = [this] { markaListLeft(); };
    mBatch->onLostevent = [this] { (void)greyBatchLeft(false); };
    // A zero cut is passed over, because markaCutLeft would otherwise multiply it into an empty
    // meter box or replace it at once by meter over than.
    mCut->onLostevent = [this] {
        if (!numberIn(mCut).isZero()) markaCutLeft();
    };
    mPmw->onLostevent = [this] { markaCutLeft(); };
    connect(mAdd, &QPushButton::clicked, this, [this] { markaAdd(); });
    connect(mSave, &QPushButton::clicked, this, [this] { (void)markaSave(); });
    connect(mDel, &QPushButton::clicked, this, [this] { markaDelete(); });
    connect(markaGrid, &mygrid::rowChanged, this, [this](int r) { markaChosen(r); });
}

// Builds the jet or the jigger page from the same code; the page's type and the prefix of its
// control names make the difference.
void invjetshowadd::buildPage(LinePage& p, const QString& caption, const QString& prefix)
{
    startPage(p, pages, caption, prefix);
    placePageCosts(p);
    QWidget* top = pageArea(p, QStringLiteral("machine"));
    const QString lst = QStringLiteral("lst") + prefix;
    // The type is copied by value for the query function, which runs later, each time the process
    // list is loaded.
    const int ptype = p.type;
    p.process = place(top, lst + QStringLiteral("proc"),
                      entryLookup(top, lst + QStringLiteral("proc"), prefix + QStringLiteral("jetproc"), std::function<QString()>([this, ptype] {
                                      return withBlankChoice(QStringLiteral("SELECT name, id FROM mproc WHERE id_munit = %1 AND ptype = %2")
                                                                 .arg(idText(unit), QString::number(ptype)));
                                  })),
                      QStringLiteral("Process/Machine No."));
    p.contractor = place(top, lst + QStringLiteral("cont"),
                         entryLookup(top, lst + QStringLiteral("cont"), prefix + QStringLiteral("jetcont"),
                                     withBlankChoice(QStringLiteral("SELECT name, id FROM mcont"))),
                         QStringLiteral("Contractor"));
    p.pdate = place(top, QStringLiteral("txt") + prefix + QStringLiteral("pdate"),
                    new txt(QStringLiteral("txt") + prefix + QStringLiteral("pdate"), top, txt::Type::Date), QStringLiteral("Process Date"));
    QWidget* ed = pageArea(p, QStringLiteral("editor"));
    p.charge = place(ed, lst + QStringLiteral("charge"),
                     entryLookup(ed, lst + QStringLiteral("charge"), prefix + QStringLiteral("jetcharg"),
                                 QStringLiteral("SELECT name, id FROM mcharg ORDER BY name")),
                     QStringLiteral("Process Name"));
    placeLineBoxes(p, ed, 8, p.type == 1 ? 5 : 6);
    placeLineButtons(p, {QStringLiteral("add"), QStringLiteral("del"), QStringLiteral("save")}, QStringLiteral("&Save"));
    wirePage(p);
    // The handlers keep a pointer to the page, which holds because jet and jig are members of this
    // screen and do not move.
    LinePage* lp = &p;
    // lineSave reads processId and contractorId and not the lists, so a choice counts once its
    // list has been left.
    p.process->onLeave = [lp] { lp->processId = lookupId(lp->process); };
    p.contractor->onLeave = [lp] { lp->contractorId = lookupId(lp->contractor); };
}

// In lot mode a batch number refers to a grey batch: it is looked up on leaving the box, product
// and marka must agree with it, and the marka editor shows its batch, cut and weight boxes.
// Otherwise the number is free text that may not be empty.
bool invjetshowadd::lotMode() const { return setting(QStringLiteral("GMTRCOSTLOT")).toBool(); }
// When this is set, a consumption line needs a process name (p.charge); otherwise that list is
// disabled and lineAdd starts at the item.
bool invjetshowadd::chargeNeeded() const { return setting(QStringLiteral("PROCINJETJIG")).toBool(); }

// The unit comes from the hand-over, so the opener has to set unitcd21 before this screen is
// created.
void invjetshowadd::Load()
{
    takeOpening();
    unit = handover().unitcd21;
    // Recorded before valfill and kept afterwards, because cmdsave clears m_addmode for a new
    // batch too. discard needs to know whether the batch was there before the screen opened.
    m_existed = !m_addmode && m_invuid > 0;
    valfill();
}

// Fills the whole screen from one header row. When editing, that is the batch itself; when adding,
// it is the unit's latest batch in the branch and year, whose product, marka, chart and colour are
// proposed again. It ends in cmdcalc, so opening a stored batch also writes its totals back.
void invjetshowadd::valfill()
{
    showModeCaption(m_addmode, kTitle);
    initLookups({productList, chartList, godownList, mMarka, jet.contractor, jet.charge, jet.item, jig.contractor, jig.charge,
                 jig.item, jet.process, jig.process});
    Connection* c = company();
    const BatchScope scope{unit, ctx().branchcode.toLongLong(), 0, ctx().dtbegfyr, ctx().dtendfyr};
    // The scope condition limits the search to this unit, branch and financial year; the highest
    // serial number comes first and the higher uid breaks a tie.
    const QString where = m_addmode ? batchScopeCondition(batchKind(BatchKindId::JetJigger), scope) + QStringLiteral(" ORDER BY slno DESC, uid DESC LIMIT 1")
                                    : QStringLiteral("uid = %1").arg(idText(m_invuid));
    JetBatchHeader h;
    bool found = false;
    if (c)
        (void)c->forEachRow(QStringLiteral("SELECT `date`, batch, slno, id_mprd, id_mmarka, id_mchart, id_mclr, than, acut, ameter, "
                                           "mweight, redyeing, ddyeing FROM tjbomh WHERE ")
                                + where,
                            [&](const RawRow& r) {
                                found = true;
                                h.date = c8tod(r.text(0).trimmed());
                                h.batch = r.text(1).trimmed();
                                h.slno = r.integer(2);
                                h.product = r.integer(3);
                                h.marka = r.integer(4);
                                h.chart = r.integer(5);
                                h.colour = r.integer(6);
                                h.than = r.decimal(7);
                                h.acut = r.decimal(8);
                                h.ameter = r.decimal(9);
                                h.mweight = r.decimal(10);
                                h.redyeing = r.integer(11) != 0;
                                h.ddyeing = r.integer(12) != 0;
                            });
    // The batch asked for no longer exists, so the screen turns into an add with the header's
    // default values. The id -99 stands for no batch; the code tests ids with > 0 or <= 0.
    if (!m_addmode && !found) {
        m_addmode = true;
        m_invuid = -99;
    }
    dateBox->setValue(h.date);
    // The serial proposed is the last one plus one, so after 41 the box shows 42. It is a
    // proposal: cmdsave shows the serial that was really stored.
    slnoBox->setValue(QVariant::fromValue(Decimal(m_addmode ? h.slno + 1 : h.slno)));
    batchBox->setText(m_addmode ? QString() : h.batch);
    setNumber(thanBox, h.than);
    setNumber(cutBox, h.acut);
    setNumber(meterBox, h.ameter);
    setNumber(pmwBox, h.mweight);
    redyeingBox->setChecked(h.redyeing);
    ddyeingBox->setChecked(h.ddyeing);
    // The order matters from here on: the marka list is queried by product and the colour list by
    // chart, so each parent is set before its child is loaded and given its value.
    productList->setSeleval(h.product);
    m_wProduct = lookupId(productList);
    initLookups({markaList});
    markaList->setSeleval(h.marka);
    chartList->setSeleval(h.chart);
    initLookups({colourList});
    colourList->setSeleval(h.colour);
    // With these at 0 the card query looks for marka, chart and colour 0 on opening. The ids are
    // filled as the clerk leaves the fields, and colourLeft then loads the list again.
    m_wMarka = m_wChart = m_wColour = 0;
    initLookups({cardList});
    chooseFirst(cardList);
    shadeLabel->setText(lookupValue(colourList, QStringLiteral("shade")).toString().trimmed());
    markaName->setText(h.marka ? lookupValue(markaList, QStringLiteral("name")).toString().trimmed() : QString());
    fillMarkaPage();
    // The header row read above has no godown; it is taken from the first marka line, and a batch
    // without such lines starts with none chosen.
    if (ResultSet* r = local::find(kMarkaSet); r && r->rowCount() > 0) godownList->setSeleval(r->valueAt(1, QStringLiteral("id_mgdwn")));
    else godownList->setSeleval(0);
    fillPage(jet);
    fillPage(jig);
    markaAdd();
    lineAdd(jet);
    lineAdd(jig);
    // The grey batch number and the cut and weight boxes of the marka editor belong to lot mode.
    for (txt* b : {mBatch, mCut, mPmw, mWeight}) showControl(b->objectName(), lotMode());
    (void)cmdcalc();
    for (LinePage* p : {&jet, &jig}) p->charge->setEnabled(chargeNeeded());
    // Lines carry the header's uid, so the pages stay closed until cmdsave has stored the header
    // and opens them.
    enableLines(!m_addmode);
    dateBox->setFocus();
}

void invjetshowadd::enableLines(bool on) { pages->setEnabled(on); }

// ------------------------------------------------------------------ header

void invjetshowadd::productLeft()
{
    // Leaving the product refreshes what hangs on it. A chosen product brings its standard cut and
    // per meter weight into the header; with none chosen those boxes keep their values.
    m_wProduct = lookupId(productList);
    if (m_wProduct) {
        setNumber(cutBox, numOf(lookupValue(productList, QStringLiteral("acut"))));
        setNumber(pmwBox, numOf(lookupValue(productList, QStringLiteral("mweight"))));
    }
    // The header's marka list is queried by product and must be loaded again, or it would still
    // offer the markas of the former product.
    initLookups({markaList, mMarka});
}

void invjetshowadd::markaLeft()
{
    m_wMarka = lookupId(markaList);
    markaName->setText(m_wMarka ? lookupValue(markaList, QStringLiteral("name")).toString().trimmed() : QString());
}

void invjetshowadd::chartLeft()
{
    // The colours on offer are those of the chart just left, so the list is loaded again.
    m_wChart = lookupId(chartList);
    initLookups({colourList});
}

void invjetshowadd::colourLeft()
{
    // The working id is set before cardList is loaded, because the card query reads it together
    // with product, marka and chart. The first card, the one with the newest effective date, is
    // then chosen.
    m_wColour = lookupId(colourList);
    shadeLabel->setText(m_wColour ? lookupValue(colourList, QStringLiteral("shade")).toString().trimmed() : QString());
    initLookups({cardList});
    chooseFirst(cardList);
}

// Looks up a typed grey batch and takes product and marka from it, for the header (true) or for
// the marka line editor (false). Both ways also set the header's product and marka and the
// greyProduct and greyMarka that cmdsave compares with. Returns false when the number is not
// found, the pick is left with Esc or the query fails; an unknown number is also cleared from the
// box.
bool invjetshowadd::greyBatchLeft(bool header)
{
    txt* box = header ? batchBox : mBatch;
    const QString typed = box->text().trimmed();
    // Outside lot mode the number is free text, and an empty box has nothing to look up; both
    // count as accepted.
    if (!lotMode() || typed.isEmpty()) return true;
    const qint64 no = numOf(QVariant(typed)).toLongLong();
    Connection* c = company();
    if (!c) return false;
    const QString n = idText(no);
    // Every grey batch of that number, its lines totalled by product and marka.
    const QString sql = QStringLiteral(
                            "SELECT b.slno AS batchno, CONCAT(SUBSTR(MAX(b.`date`), 7, 2), '/', SUBSTR(MAX(b.`date`), 5, 2), '/', "
                            "SUBSTR(MAX(b.`date`), 1, 4)) AS bdate, IFNULL(p.name, '') AS product, SUM(l.pcs) AS pcs, "
                            "SUM(l.meter) AS meter, MIN(l.lotno) AS lotno, l.id_mprd, IFNULL(k.name, '') AS marka, MIN(b.uid) AS bid, "
                            "MIN(l.euid) AS euid, l.id_mmarka, (SELECT IFNULL(SUM(t.weight), 0) FROM tjbatch t WHERE t.slno = %1) AS weight "
                            "FROM tjbatch b JOIN tjbatchl l ON l.uid = b.uid LEFT JOIN mprd p ON p.id = l.id_mprd "
                            "LEFT JOIN mmarka k ON k.id = l.id_mmarka WHERE b.slno = %1 "
                            "GROUP BY b.slno, l.id_mprd, l.id_mmarka, p.name, k.name ORDER BY MAX(b.`date`) DESC, MIN(l.euid)")
                            .arg(n);
    // The weight comes from a subquery on the batch rows alone. Summed through the join it would
    // be counted once for each line: a batch of 60 with three lines would give 180.
    if (c->query(sql, kBaleData) < 0) {
        msg::serverError(c->lastError());
        return false;
    }
    ResultSet* r = local::find(kBaleData);
    if (!r || r->rowCount() == 0) {
        msg::error(QStringLiteral("Batch No Not found "), kError);
        box->clear();
        return false;
    }
    if (r->rowCount() > 1) {
        // Several product and marka groups share the number, so the clerk picks one. The set is at
        // its end afterwards if the pick was left with Esc, and then nothing on the screen is
        // changed.
        r->go(1);
        (void)runScreen(kPick);
        r = local::find(kBaleData);
        if (!r || r->eof()) return false;
    } else {
        r->go(1);
    }
    // The picked row is remembered, so that the set can be put back on it at the end.
    const int taken = r->recno();
    const qint64 product = r->integer(QStringLiteral("id_mprd"));
    const qint64 marka = r->integer(QStringLiteral("id_mmarka"));
    greyProduct = product;
    greyMarka = marka;
    // The product is set before the marka list is loaded, since that query reads it; markaLeft
    // then copies the marka into its working id and name label.
    productList->setSeleval(product);
    m_wProduct = lookupId(productList);
    initLookups({markaList});
    markaList->setSeleval(marka);
    markaLeft();
    Decimal pieces, meters;
    QVector<GreyBatchGroup> groups;
    // Pieces and meters are summed over all groups of the number and not just the picked one, in
    // line with the weight, which is also that of the whole number.
    for (int i = 1; i <= r->rowCount(); ++i) {
        const Decimal pc = numOf(r->valueAt(i, QStringLiteral("pcs")));
        const Decimal mt = numOf(r->valueAt(i, QStringLiteral("meter")));
        pieces += pc;
        meters += mt;
        groups.push_back({r->valueAt(i, QStringLiteral("id_mprd")).toLongLong(), r->valueAt(i, QStringLiteral("id_mmarka")).toLongLong(), pc, mt});
    }
    // The header keeps the groups for cmdsave, which hands them over when a new batch is stored.
    // The marka editor is not touched on this path.
    if (header) {
        greyGroups = groups;
        r->go(taken);
        return true;
    }
    mMarka->setSeleval(marka);
    // While greyWeight is not zero, markaListLeft and markaCutLeft leave the weight boxes alone,
    // so the weight of the grey batch is not replaced by a standard one.
    greyWeight = numOf(r->valueAt(taken, QStringLiteral("weight")));
    setNumber(mThan, pieces);
    setNumber(mMeter, meters);
    setNumber(mWeight, greyWeight);
    // The cut is meters per piece and the per meter weight is weight over meters, each guarded
    // against a zero divisor. Groups of 10 pieces with 200 m and 5 with 100 m, weighing 60
    // together, give 15 pieces, 300 m, a cut of 20 and 0.2 per meter.
    setNumber(mCut, meters.isZero() || pieces.isZero() ? Decimal() : meters / pieces);
    if (!meters.isZero() && !greyWeight.isZero()) setNumber(mPmw, greyWeight / meters);
    r->go(taken);
    return true;
}

// Checks and stores the header, then opens the line pages. The checks run before anything is
// written, and a failed one leaves the screen as it was. For a new batch the id returned becomes
// m_invuid, which the lines, the totals and leave depend on.
bool invjetshowadd::cmdsave()
{
    const bool lot = lotMode();
    const QString batch = batchBox->text().trimmed();
    const qint64 product = lookupId(productList);
    if (!passChecks({{product == 0, QStringLiteral("Please Select Product/Quality"), productList},
                     {numberIn(slnoBox).isZero(), QStringLiteral("Serial No. Zero Not Allowed"), slnoBox}}))
        return false;
    // In lot mode an empty batch number is allowed, but the clerk has to agree to costing on
    // averages first.
    if (lot && batch.isEmpty()
        && !msg::confirm(QStringLiteral("Blank Batch, Costing will be calculate on average basis"), kError, true)) {
        batchBox->setFocus();
        return false;
    }
    // greyProduct and greyMarka were set when a grey batch was looked up, so a product or marka
    // changed by hand after that is refused here.
    if (!passChecks({{lot && !batch.isEmpty() && product != greyProduct,
                      QStringLiteral("Difrent Product/Quality from batch, Plz select quality of batch"), productList},
                     {lot && !batch.isEmpty() && lookupId(markaList) != greyMarka,
                      QStringLiteral("Difrent Marka from batch, Plz select Marka of batch"), productList},
                     {!lot && batch.isEmpty(), QStringLiteral("Batch No Empty Not Allowed"), batchBox}}))
        return false;
    if (!headerDateInYear(dateBox)) return false;
    // A uid of 0 marks a header to be inserted; otherwise the stored row's id goes along.
    const bool adding = m_addmode || m_invuid <= 0;
    JetBatchHeader h;
    h.uid = adding ? 0 : m_invuid;
    h.date = dateBox->value().toDate();
    h.batch = batch;
    h.slno = numberIn(slnoBox).toLongLong();
    h.unit = unit;
    h.product = product;
    h.marka = lookupId(markaList);
    h.chart = lookupId(chartList);
    h.colour = lookupId(colourList);
    h.than = numberIn(thanBox);
    h.acut = numberIn(cutBox);
    h.ameter = numberIn(meterBox);
    h.mweight = numberIn(pmwBox);
    h.weight = numberIn(weightBox);
    h.redyeing = redyeingBox->isChecked();
    h.ddyeing = ddyeingBox->isChecked();
    const BatchScope scope{unit, ctx().branchcode.toLongLong(), 0, ctx().dtbegfyr, ctx().dtendfyr};
    // The grey groups go along for a new batch with a number in lot mode; for an edited one, or
    // without a number, the list is empty.
    const JetWrite w = saveJetBatchHeader(company(), h, scope, lot, lot && adding && !batch.isEmpty() ? greyGroups : QVector<GreyBatchGroup>{},
                                          stamp());
    if (!w.ok) {
        // On a refusal m_addmode and m_invuid are unchanged, so the clerk can correct the header
        // and save again.
        showWrite(w);
        if (w.duplicate) batchBox->setFocus();
        return false;
    }
    if (adding) {
        // The id is set before fillMarkaPage runs, because that reads the lines by m_invuid. It
        // also goes to the hand-over, where the opener can find the new batch.
        m_invuid = w.id;
        handover().uid21 = m_invuid;
        slnoBox->setValue(QVariant::fromValue(Decimal(w.serial)));
    }
    totals = w.totals;
    fillMarkaPage();
    msg::info(QStringLiteral("Header Data Saved Enter Jet/Jiger Data"), kInfo);
    if (adding) {
        // Cleared before cmdcalc, which takes a batch as stored when it has an id and m_addmode is
        // off; otherwise the totals would come out as zero.
        m_addmode = false;
        enableLines(true);
    }
    (void)cmdcalc();
    // The cloth comes next: its lines' Add.
    pages->setCurrentWidget(markaPage);
    mAdd->setFocus();
    return true;
}

// Gathers the header values that writeBackBatch and the header save take besides the header
// itself. The godown travels this way alone: neither JetBatchHeader nor headerLine is given one
// here.
JetBatchStamp invjetshowadd::stamp() const
{
    JetBatchStamp s;
    s.date = dateBox->value().toDate();
    s.chart = lookupId(chartList);
    s.colour = lookupId(colourList);
    s.godown = lookupId(godownList);
    s.unit = unit;
    s.branch = ctx().branchcode.toLongLong();
    s.marka = lookupId(markaList);
    s.redyeing = redyeingBox->isChecked();
    s.ddyeing = ddyeingBox->isChecked();
    return s;
}

// Starts a line with what it shares with the header. Callers add the rest, and markaSave replaces
// product and marka by those of the line.
JetBatchLine invjetshowadd::headerLine(int type) const
{
    JetBatchLine l;
    l.uid = m_invuid;
    l.type = type;
    l.date = dateBox->value().toDate();
    l.unit = unit;
    l.product = lookupId(productList);
    l.marka = lookupId(markaList);
    l.chart = lookupId(chartList);
    l.colour = lookupId(colourList);
    l.redyeing = redyeingBox->isChecked();
    l.ddyeing = ddyeingBox->isChecked();
    return l;
}

// The page's process and contractor come from the ids kept on leaving the lists or on filling the
// page, as in lineSave.
JetPageStamp invjetshowadd::pageStamp(const LinePage& p) const
{
    return {p.type, p.processId, p.contractorId, p.pdate->value().toDate()};
}

// ------------------------------------------------------------------ recalculation

bool invjetshowadd::cmdcalc()
{
    Connection* c = company();
    // A batch not yet stored has no lines to read, so its totals are empty and nothing is written.
    const bool stored = m_invuid > 0 && !m_addmode;
    totals = stored ? readBatchTotals(c, m_invuid) : BatchTotals{};
    // The master card is offered for a batch that has cloth but no consumption lines yet. It comes
    // before the write back so that lines taken from the card are counted in it. If the clerk
    // declines, the counts stay as they are and the next recalculation asks again.
    if (stored && lookupId(cardList) > 0 && totals.jetLines + totals.jigLines == 0 && totals.markaLines > 0) offerCard();
    if (stored) {
        // The totals returned by the write replace those read above; after a failure the ones read
        // stay on show.
        const JetWrite w = writeBackBatch(c, m_invuid, stamp());
        if (!w.ok) showWrite(w);
        else totals = w.totals;
    }
    markaName->setText(lookupId(markaList) ? lookupValue(markaList, QStringLiteral("name")).toString().trimmed() : QString());
    showTotals();
    return true;
}

// Puts the totals in the header boxes and works the costs out again. No database access here: it
// relies on totals and on the cost total held in each page's figures.
void invjetshowadd::showTotals()
{
    setNumber(thanBox, totals.than);
    setNumber(cutBox, totals.cut);
    setNumber(meterBox, totals.meters);
    setNumber(pmwBox, totals.perMeterWeight);
    setNumber(weightBox, totals.weight);
    for (LinePage* p : {&jet, &jig}) {
        // The unit costs depend on than and meters, so both pages are worked out again when the
        // cloth changes, even if their own lines did not.
        p->figures = unitCosts(p->figures.total, totals.than, totals.meters);
        showCosts(p->costs, p->figures);
    }
    showCosts(screenCosts, jet.figures + jig.figures);
}

// Fills the jet and jigger lines from the chosen master card once the clerk agrees. It needs
// totals to be current, as the cloth figures are handed to the fill, and it leaves the write back
// to its caller cmdcalc.
void invjetshowadd::offerCard()
{
    if (!msg::confirm(QStringLiteral("Add Colour/Chemicals from Selected Master Card"), kAlert, true)) return;
    // Process, contractor and date are read from the two pages as they stand; they may still be
    // empty, and the closing message asks the clerk to change them.
    const JetPageStamp js{1, lookupId(jet.process), lookupId(jet.contractor), jet.pdate->value().toDate()};
    const JetPageStamp gs{2, lookupId(jig.process), lookupId(jig.contractor), jig.pdate->value().toDate()};
    const CardFill f = fillFromMasterCard(company(), lookupId(cardList), lotMode(), totals, headerLine(1), js, gs);
    if (!f.ok) {
        // A card with zero figures is a matter of data and gets the plain error box, not the
        // server error one.
        if (f.message == zeroCardText()) msg::error(f.message, kError);
        else msg::serverError(f.message);
        return;
    }
    // The warning is shown once for each time the fill counted a conversion to meters, so a count
    // of 2 gives two boxes.
    for (int i = 0; i < f.meterScaled; ++i)
        msg::show({QStringLiteral("Weight not feeded in Master or Current Batch, Calculation Converted to Meter"), kAlert,
                   msg::Icon::Warning, msg::Buttons::Ok});
    msg::info(QStringLiteral("Process Completed,Plz Change Process Date,Contractor"), kInfo);
    fillPage(jet);
    fillPage(jig);
}

void invjetshowadd::rebuildLineGrid()
{
    // All three grids are read from the database again; showTotals comes last because it needs the
    // page figures.
    fillMarkaPage();
    fillPage(jet);
    fillPage(jig);
    showTotals();
}

// ------------------------------------------------------------------ Marka page

void invjetshowadd::fillMarkaPage()
{
    Connection* c = company();
    // The line id is copied first: choosing a grid row runs markaChosen, which overwrites
    // markaEuid. The row with the copied id is selected again at the end.
    const qint64 keep = markaEuid;
    const QString sql = QStringLiteral("SELECT k.name AS marka, ROUND(l.qty, 3) AS than, l.acut, l.ameter, l.mweight, l.weight, l.lotno, "
                                       "IFNULL(c.name, '') AS colour, IFNULL(ch.name, '') AS chart, l.euid, l.uid, l.id_mmarka, l.id_mclr, l.id_mchart, l.type, "
                                       "l.uid_recuid, l.id_mas2, l.batchno, l.id_mgdwn FROM tjboml l JOIN mmarka k ON k.id = l.id_mmarka "
                                       "LEFT JOIN mchart ch ON ch.id = l.id_mchart LEFT JOIN mclr c ON c.id = l.id_mclr "
                                       "WHERE l.uid = %1 AND l.type = 3 ORDER BY l.euid")
                            .arg(idText(m_invuid > 0 ? m_invuid : 0));
    // An id of 0 finds no lines, which gives a new batch an empty grid. If the query fails the
    // grid is left as it was.
    if (!c || c->query(sql, kMarkaSet) < 0) {
        if (c) msg::serverError(c->lastError());
        return;
    }
    ResultSet* r = local::find(kMarkaSet);
    // The set holds more than the seven columns shown: markaChosen needs euid, id_mmarka and
    // batchno, and valfill reads id_mgdwn.
    markaGrid->setRowSource(kMarkaSet, kMarkaFields);
    markaGrid->cols = 7;
    markaGrid->colsheading = QStringLiteral("Marka,Than,A.Cut,A.Meter,P.M. Weight,Total Weight,Lot No.");
    markaGrid->colswidth = QStringLiteral("200,90,90,100,100,110,90");
    markaGrid->my_init();
    // Set rows count from 1 and grid rows from 0, so set row 3 is grid row 2.
    for (int i = 1; i <= r->rowCount(); ++i)
        if (r->valueAt(i, QStringLiteral("euid")).toLongLong() == keep) markaGrid->setCurrentRow(i - 1);
}

void invjetshowadd::markaChosen(int row)
{
    ResultSet* r = local::find(kMarkaSet);
    // Row changes can arrive with no valid row, for example while the grid is empty; the editor
    // then keeps its contents.
    if (!r || row < 0 || row >= r->rowCount()) return;
    auto at = [&](const char* col) { return r->valueAt(row + 1, QLatin1String(col)); };
    mBatch->setText(at("batchno").toString().trimmed());
    // A positive id makes the next markaSave update this line instead of adding one, and gives
    // markaDelete its target.
    markaEuid = at("euid").toLongLong();
    setNumber(mThan, numOf(at("than")));
    setNumber(mMeter, numOf(at("ameter")));
    mMarka->setSeleval(at("id_mmarka").toLongLong());
}

void invjetshowadd::markaListLeft()
{
    // Proposes the chosen marka's standards: the cut if that box is still zero, the per meter
    // weight if no grey batch weight is in force. A cut already entered is kept.
    if (lookupId(mMarka) == 0) return;
    if (numberIn(mCut).isZero()) setNumber(mCut, numOf(lookupValue(mMarka, QStringLiteral("acut"))));
    if (greyWeight.isZero()) setNumber(mPmw, numOf(lookupValue(mMarka, QStringLiteral("mweight"))));
}

void invjetshowadd::markaCutLeft()
{
    // Keeps than, cut, meter and weight in step. With an empty meter box, 10 than at a cut of 20
    // give 200 m; with 210 m entered, the cut becomes 21. The meter thus wins once it is there,
    // and a zero than leaves the cut alone.
    const Decimal than = numberIn(mThan);
    if (numberIn(mMeter).isZero()) setNumber(mMeter, numberIn(mCut) * than);
    else if (!than.isZero()) setNumber(mCut, numberIn(mMeter) / than);
    // Weight is meters times per meter weight, 200 m at 0.25 being 50, unless the grey batch
    // brought its own weight.
    if (greyWeight.isZero()) setNumber(mWeight, numberIn(mMeter) * numberIn(mPmw));
}

void invjetshowadd::markaAdd()
{
    // No line is chosen from now on, so the next save inserts. The than is emptied, while the
    // other boxes stay filled for a further line of the same cloth.
    markaEuid = -99;
    setNumber(mThan, Decimal());
    (lotMode() ? static_cast<QWidget*>(mBatch) : mMarka)->setFocus();
}

bool invjetshowadd::markaSave()
{
    // Without a stored header there is no uid for the line to belong to.
    if (m_invuid <= 0 || m_addmode) return false;
    const Decimal than = numberIn(mThan);
    if (than.isZero()) {
        msg::error(QStringLiteral("Than Zero Not Allowed"), kError);
        mThan->setFocus();
        return false;
    }
    JetBatchLine l = headerLine(3);
    // A euid of 0 marks a new line; -99 on this screen means the same, that none is chosen.
    l.euid = markaEuid > 0 ? markaEuid : 0;
    // The product of the line is that of its own marka, which may differ from the header's, so the
    // value from headerLine is dropped first.
    l.product = 0;
    l.marka = lookupId(mMarka);
    if (l.marka) l.product = lookupValue(mMarka, QStringLiteral("id_mprd")).toLongLong();
    l.batchno = mBatch->text();
    l.qty = than;
    // An entered meter decides and the cut follows from it: 180 m over 8 than stores a cut of
    // 22.5. Without a meter it runs the other way, than times cut. The division is sound because a
    // zero than was refused above.
    if (!numberIn(mMeter).isZero()) {
        l.ameter = numberIn(mMeter);
        l.acut = l.ameter / than;
    } else {
        l.acut = numberIn(mCut);
        l.ameter = l.acut * than;
    }
    l.mweight = numberIn(mPmw);
    // The stored weight is worked out from meter and per meter weight; the total weight box is not
    // read.
    l.weight = l.ameter * l.mweight;
    const JetWrite w = saveJetBatchLine(company(), l);
    if (!w.ok) showWrite(w);
    fillMarkaPage();
    (void)cmdcalc();
    // This comes after fillMarkaPage, whose selection of a row can set markaEuid again. The editor
    // is then ready for a new line, and not for overwriting the one just saved.
    markaEuid = -99;
    setNumber(mThan, Decimal());
    mMarka->setFocus();
    return w.ok;
}

void invjetshowadd::markaDelete()
{
    if (markaEuid <= 0) return;
    if (!msg::confirm(QStringLiteral("Are You Sure to Delete"), kAlert, true)) return;
    (void)removeLine(markaEuid);
    // Cleared before the grid is filled again, so that the fill does not look for the line just
    // deleted.
    markaEuid = -99;
    fillMarkaPage();
}

// Shared by the three kinds of line, since they are rows of one table told apart by type; a
// refusal is shown here, so callers need not report it.
bool invjetshowadd::removeLine(qint64 euid)
{
    const JetWrite w = deleteJetBatchLine(company(), euid);
    if (!w.ok) showWrite(w);
    return w.ok;
}

int invjetshowadd::storedLineCount() const
{
    // Counted from the database and not from the totals held here, so the answer is right even if
    // these have not been refreshed.
    const BatchTotals t = readBatchTotals(company(), m_invuid);
    return t.markaLines + t.jetLines + t.jigLines;
}

// ------------------------------------------------------------------ Jet and Jiger pages

invjetshowadd::PageRead invjetshowadd::pageRead(const ProcessPage&) const
{
    // Describes how a page's lines are read and shown; jet and jigger differ by type alone, so the
    // page itself is not looked at. The l. prefix is the alias of tjboml in the query.
    PageRead d;
    d.table = QStringLiteral("tjboml");
    d.rateCol = QStringLiteral("ROUND(l.rate, 2)");
    // Not shown in the grid, but pageFilled reads the process, contractor and date from them and
    // lineShown the process name.
    d.moreCols = {QStringLiteral("l.id_mcharg"), QStringLiteral("l.id_mproc"), QStringLiteral("l.id_mcont"), QStringLiteral("l.pdate")};
    d.order = QStringLiteral("l.euid");
    d.fields = {QStringLiteral("item"), QStringLiteral("qty"), QStringLiteral("usedin"), QStringLiteral("rate"), QStringLiteral("amt")};
    d.headings = QStringLiteral("Colour/Chemical,Weight/Qty,Used In,Last Rate,Amout");
    d.widths = QStringLiteral("260,110,150,100,110");
    return d;
}

void invjetshowadd::pageFilled(ProcessPage& page)
{
    // The cast holds because the pages of this screen, jet and jig, are both LinePage.
    auto& p = static_cast<LinePage&>(page);
    ResultSet* r = local::find(p.set);
    const bool any = r && r->rowCount() > 0;
    // The page's process, contractor and process date: those of its first line.
    p.processId = any ? r->valueAt(1, QStringLiteral("id_mproc")).toLongLong() : 0;
    // An empty page gets id 0 and a blank date, so lineSave will ask for all three before it
    // stores the first line.
    p.contractorId = any ? r->valueAt(1, QStringLiteral("id_mcont")).toLongLong() : 0;
    p.pdate->setValue(any ? c8tod(r->valueAt(1, QStringLiteral("pdate")).toString().trimmed()) : QDate());
    p.process->setSeleval(p.processId);
    p.contractor->setSeleval(p.contractorId);
}

void invjetshowadd::lineShown(ProcessPage& page, const std::function<QVariant(const char*)>& at)
{
    // Restores the process name of the chosen line, the one list in the editor that this screen
    // adds to the common boxes.
    static_cast<LinePage&>(page).charge->setSeleval(at("id_mcharg").toLongLong());
}

std::optional<Decimal> invjetshowadd::proposedRate(const ProcessPage& p, qint64 consumable, const Decimal& price) const
{
    // A stored line keeps the rate it was saved with; a rate is looked up from purchases for a new
    // line only.
    if (p.euid > 0) return std::nullopt;
    return lastPurchaseRate(company(), consumable, {QStringLiteral("PUR")}, price);
}

void invjetshowadd::lineAdd(LinePage& p)
{
    // Clears the editor and puts the focus on the first field the clerk has to fill: the process
    // name if it is required, otherwise the item.
    clearLine(p);
    (chargeNeeded() ? p.charge : p.item)->setFocus();
}

// Stores one consumption line, then fills the page again and recalculates the batch. Returns
// whether the line was stored; the editor is cleared for the next line in either case.
bool invjetshowadd::lineSave(LinePage& p)
{
    if (m_invuid <= 0 || m_addmode) return false;
    // Date, process and contractor belong to the page and not to the single line, yet they must be
    // there before a line is saved, because they are stored with it.
    if (!passChecks({{!p.pdate->value().toDate().isValid(), QStringLiteral("Blank date not allowed"), p.pdate},
                     {p.processId == 0, QStringLiteral("Process/Machine No. Not Selected"), p.process},
                     {p.contractorId == 0, QStringLiteral("Contractor Name Is Not Selected"), p.contractor},
                     {chargeNeeded() && lookupId(p.charge) == 0, QStringLiteral("Please Select A process"), p.charge}}))
        return false;
    JetBatchLine l = headerLine(p.type);
    l.euid = p.euid > 0 ? p.euid : 0;
    l.consumable = lookupId(p.item);
    l.ptype = l.consumable ? int(numOf(lookupValue(p.item, QStringLiteral("ptype"))).toLongLong()) : 0;
    l.qty = numberIn(p.qty);
    l.rate = numberIn(p.rate);
    // The amount is fixed to two decimals when stored: 2.345 at 17.5 is 41.0375 and becomes 41.04.
    l.amt = (l.qty * l.rate).rounded(2);
    l.charge = lookupId(p.charge);
    l.process = p.processId;
    l.contractor = p.contractorId;
    l.pdate = p.pdate->value().toDate();
    // The page's process, contractor and date are handed over a second time as a stamp, apart from
    // the line's own copy; marka lines are saved without one.
    const JetPageStamp s = pageStamp(p);
    const JetWrite w = saveJetBatchLine(company(), l, &s);
    if (!w.ok) showWrite(w);
    else p.euid = w.id;
    // The page is filled before cmdcalc runs, so that the costs shown start from a page total that
    // includes this line.
    fillPage(p);
    (void)cmdcalc();
    lineAdd(p);
    return w.ok;
}

void invjetshowadd::lineDelete(LinePage& p)
{
    if (p.euid <= 0) return;
    if (!msg::confirm(QStringLiteral("Are You Sure to Delete"), kAlert, true)) return;
    (void)removeLine(p.euid);
    // The id is cleared before the page is filled again, as it no longer names a stored line.
    p.euid = -99;
    fillPage(p);
}

// ------------------------------------------------------------------ Exit

bool invjetshowadd::discard()
{
    // Nothing has been stored yet, so there is nothing to delete and leaving may go on.
    if (m_invuid <= 0 || m_addmode) return true;
    // A batch stored before this screen opened is deleted only with the right to delete batches.
    if (m_existed && !getrights(ctx().usercd, QStringLiteral("procbatch"), rightslv::kDelete)) return false;
    // Reached for a batch first stored on this screen, without the delete right, or for an older
    // one with it. A refusal keeps the screen open through the false result.
    const JetWrite w = discardJetBatch(company(), m_invuid);
    if (!w.ok) {
        showWrite(w);
        return false;
    }
    return true;
}

// Closes the screen, or returns false to keep it open. A batch lacking cloth or consumption lines
// cannot be left as it is: the clerk agrees to discard it or stays. A complete one is recalculated
// and its summary built before closing.
bool invjetshowadd::leave()
{
    waitLabel->show();
    waitLabel->repaint();
    const bool stored = m_invuid > 0 && !m_addmode;
    const BatchTotals t = stored ? readBatchTotals(company(), m_invuid) : BatchTotals{};
    // Asks, discards and closes in one step. A No and a discard that was refused end alike: the
    // wait label is hidden again and the screen stays.
    const auto ask = [&](const QString& q) {
        if (!msg::confirm(q, kError, true) || !discard()) {
            waitLabel->hide();
            return false;
        }
        handover().uid21 = m_invuid;
        closeEntry();
        return true;
    };
    // A header never saved has empty totals and also comes this way; discard then has nothing to
    // delete and a Yes just closes the screen.
    if (t.markaLines == 0) return ask(QStringLiteral("Marka details not feeded, discard batch"));
    if (t.jetLines + t.jigLines == 0) return ask(QStringLiteral("Chemical Consumption details not feeded, discard batch"));
    (void)cmdcalc();
    handover().uid21 = m_invuid;
    // Built after cmdcalc has run, so the summary is made from a batch whose totals have been
    // written back.
    const SummaryBuild s = jetsumupdate(company(), m_invuid);
    // The batch's lines stay stored; a summary refused is told, and the list can build it again.
    if (!s.ok) msg::serverError(s.error);
    closeEntry();
    return true;
}

// Registers this entry screen, the batch pick, the batch list and the unit selection under the
// names by which runScreen opens them.
void registerJetBatchScreens()
{
    registerScreen(QStringLiteral("forms\\inv\\cost\\invjetshowadd"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invjetshowadd>();
        // Load runs inside the factory and reads the hand-over, so the opener has to fill that
        // before asking for the screen.
        s->Load();
        return s;
    });
    // No Load is needed here, as the pick reads its set in the constructor; greyBatchLeft fills
    // that set before it runs the screen.
    registerScreen(kPick, [] { return std::unique_ptr<QDialog>(new invjetshow_batchselect); });
    registerJetBatchList();
    registerUnitSelection();
}
