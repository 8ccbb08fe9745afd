/*
 * The entry screen of one finishing batch: a header, its cloth lines, its chemical consumption and
 * the costs drawn from them. Load() takes the unit and process type, and valfill() shows a stored
 * batch or proposes a new one. The header has to be saved first, since the line pages stay
 * disabled until m_invuid names a stored batch. Each save or delete goes through a server routine
 * whose FinishResult is put back into the boxes by showTotals(), after which the costs are shown
 * again. The BatchKind decides which fields, tables and steps apply.
 */
#include "finishbatchentry.h"
#include "batchlistparts.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "jetrecipe.h"
#include "keycodes.h"
#include "lookups.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "txt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kError = QStringLiteral("ZAV:Error");
const QString kAlert = QStringLiteral("ZAV:Alert");
// Local result sets behind the two grids. kUsedSet is also given to the base class as its line
// set, so the shared consumption editor reads the rows that fillUsed() loads.
const QString kMarkaSet = QStringLiteral("MarkaTable");
const QString kUsedSet = QStringLiteral("JetTable");
// The field lists here and below are matched by position with the headings and widths in
// fillMarka() and fillUsed(), so a change of order has to be made in both places.
const QStringList kMarkaFields{QStringLiteral("marka"), QStringLiteral("than"), QStringLiteral("acut"), QStringLiteral("ameter"),
                               QStringLiteral("mweight"), QStringLiteral("weight")};
const QStringList kUsedFields{QStringLiteral("chem"), QStringLiteral("qty"), QStringLiteral("usedin"), QStringLiteral("rate"),
                              QStringLiteral("amt")};
// Process types count from 1, so type 3 is the entry at index 2, "Casting Pading".
const QStringList kProcessTypes{QStringLiteral("Desige Pading"), QStringLiteral("Desige Washing"), QStringLiteral("Casting Pading"),
                                QStringLiteral("Care"), QStringLiteral("Casting Washing")};

Connection* company() { return Connection::get(ctx().compcn); }
qint64 branch() { return ctx().branchcode.trimmed().toLongLong(); }

// Trade batches: cloth lines by product, each with its party, and per-drum weights.
bool byProduct(const BatchKind& k) { return k.id == BatchKindId::TradeFarmatex; }
const QStringList kClothFields{QStringLiteral("marka"), QStringLiteral("than"), QStringLiteral("acut"), QStringLiteral("ameter"),
                               QStringLiteral("mweight"), QStringLiteral("party")};
const QStringList kTradeUsedFields{QStringLiteral("chem"), QStringLiteral("pdqty"), QStringLiteral("qty"), QStringLiteral("usedin"),
                                   QStringLiteral("rate"), QStringLiteral("amt")};

Decimal numberIn(const txt* box) { return numOf(box->value()); }
void setNumber(txt* box, const Decimal& d) { box->setValue(QVariant::fromValue(d)); }

} // namespace

FinishBatchEntry::FinishBatchEntry(const QString& name, BatchKindId id, QWidget* parent)
    : ConsumptionBatchEntry(name, kUsedSet, parent), kind(batchKind(id))
{
    ownSets({kMarkaSet});
    setWindowTitle(QLatin1String(kind.caption));
    btnExit->setText(QStringLiteral("E&xit"));
    // The header comes before the pages, and the used page before grid is set, because each step
    // uses widgets made by the one before it.
    buildHeader();
    pages = new QTabWidget(lineArea);
    pages->setObjectName(QStringLiteral("pages"));
    static_cast<QVBoxLayout*>(lineArea->layout())->addWidget(pages, 1);
    buildMarkaPage();
    buildUsedPage();
    grid = usedGrid;
    footerPages->removeTab(1);
    // Removing a tab does not delete its page in Qt, so the page is hidden separately.
    lrPage->hide();
    footerPages->setTabText(0, QStringLiteral("Total Cost"));
    screenCosts = placeCosts(amountPage, QStringLiteral("lbl"), QStringLiteral("Total Cost Amount"));
    connect(btnSave, &QPushButton::clicked, this, [this] { (void)cmdsave(); });
    if (byProduct(kind)) {
        linePanel = new QWidget(lineArea);
        linePanel->setObjectName(QStringLiteral("linepanel"));
        auto* row = new QHBoxLayout(linePanel);
        panelMarka = new QPushButton(linePanel);
        panelChemical = new QPushButton(linePanel);
        // The bare digits 2 and 3 work as shortcuts while the panel is visible. Hidden buttons
        // don't react to theirs, so digits can be typed into the boxes at other times.
        panelMarka->setShortcut(Qt::Key_2);
        panelChemical->setShortcut(Qt::Key_3);
        row->addWidget(panelMarka);
        row->addWidget(panelChemical);
        row->addStretch(1);
        static_cast<QVBoxLayout*>(lineArea->layout())->addWidget(linePanel);
        linePanel->hide();
        connect(panelMarka, &QPushButton::clicked, this, [this] { openLine(true); });
        connect(panelChemical, &QPushButton::clicked, this, [this] { openLine(false); });
        // F2 opens the panel for adding and F3 for editing. Both keys are set for trade batches
        // alone, whose lines are entered on separate screens.
        setKeyTable({{keycode::F2, {}, [this] { showLinePanel(false); }}, {keycode::F3, {}, [this] { showLinePanel(true); }}});
    }
    resize(1280, 720);
}

void FinishBatchEntry::buildHeader()
{
    headerPages->setTabText(0, QStringLiteral("Header"));
    QWidget* h = headerPage;
    dateBox = place(h, QStringLiteral("txtdate"), new txt(QStringLiteral("txtdate"), h, txt::Type::Date), QStringLiteral("Date"));
    batchBox = place(h, QStringLiteral("txtbatch"), new txt(QStringLiteral("txtbatch"), h), QStringLiteral("Batch No."));
    batchBox->setMaxLength(10);
    serialBox = place(h, QStringLiteral("txtslno"), batchNumberBox(h, QStringLiteral("txtslno"), 10, 0), QStringLiteral("S.No"));
    qualityList = place(h, QStringLiteral("lstprd"),
                        entryLookup(h, QStringLiteral("lstprd"), QStringLiteral("batchprd"),
                                    QStringLiteral("SELECT name, acut, mweight, id FROM mprd ORDER BY name")),
                        QStringLiteral("Product / Quality"));
    // partyList stays null for a kind without a party, as issuedList does for one without process
    // types, so later code tests these pointers before using them.
    if (kind.hasParty) {
        const QString sql = QStringLiteral("SELECT name, id FROM mas WHERE %1 OR %2 ORDER BY name")
                                .arg(schedulesCondition(ctx().debsch), schedulesCondition(ctx().crdsch));
        partyList = place(h, QStringLiteral("lstparty"), entryLookup(h, QStringLiteral("lstparty"), QStringLiteral("batchparty"), sql),
                          QStringLiteral("Party"));
    }
    flagBox = place(h, QStringLiteral("chkredyeing"), new QCheckBox(QLatin1String(kind.flagCaption), h));
    // Skipped by Tab, as the batch screens have it.
    flagBox->setFocusPolicy(Qt::ClickFocus);
    if (kind.hasProcessType) {
        issuedList = place(h, QStringLiteral("lstisuto"), new QListWidget(h), QStringLiteral("Issued To"));
        issuedList->addItems({QStringLiteral("Casting Washing"), QStringLiteral("Care")});
        issuedList->setMaximumHeight(44);
        issuedList->setMaximumWidth(160);
    }
    baseLabel = place(h, QStringLiteral("lblbasemarka"), batchFramedLabel(h), QStringLiteral("Base Calculation On Marka"));
    baseLabel->setMinimumWidth(180);
    // Trade batches have the than typed here, and cmdsave() insists on it; for the other kinds the
    // box is read-only and is filled from the totals of the marka lines.
    thanBox = place(h, QStringLiteral("txtthan"), batchNumberBox(h, QStringLiteral("txtthan"), 8, 2, !byProduct(kind)), QStringLiteral("Than"));
    cutBox = place(h, QStringLiteral("txtacut"), batchNumberBox(h, QStringLiteral("txtacut"), 8, 3, true), QStringLiteral("Avg. Cut"));
    meterBox = place(h, QStringLiteral("txtameter"), batchNumberBox(h, QStringLiteral("txtameter"), 11, 3, true), QStringLiteral("Avg. Meter"));
    pmwBox = place(h, QStringLiteral("txtmweight"), batchNumberBox(h, QStringLiteral("txtmweight"), 11, 3, true), QStringLiteral("P.M. Weight"));
    weightBox = place(h, QStringLiteral("txtweight"), batchNumberBox(h, QStringLiteral("txtweight"), 11, 3, true), QStringLiteral("Total Weight"));
    masterBox = place(h, QStringLiteral("txtmqty"), batchNumberBox(h, QStringLiteral("txtmqty"), 12, 2, true), QStringLiteral("Master Weight"));
    factorBox = place(h, QStringLiteral("txtbchfactr"), batchNumberBox(h, QStringLiteral("txtbchfactr"), 3, 2), QStringLiteral("Batch Factor"));
    batchWeightBox = place(h, QStringLiteral("txtqty"), batchNumberBox(h, QStringLiteral("txtqty"), 11, 2), QStringLiteral("Batch Weight"));

    // A new batch takes the quality and party of the year's last batch; the year's first batch
    // none of either.
    for (dropdownlst* d : {qualityList, partyList})
        if (d) d->firstRowDefault = false;
    qualityList->onLeave = [this] { qualityLeft(); };
    // The factor and the batch weight depend on each other: leaving either box works out the other
    // from the master weight.
    factorBox->onLostevent = [this] { factorLeft(); };
    batchWeightBox->onLostevent = [this] { weightLeft(); };
}

void FinishBatchEntry::buildMarkaPage()
{
    markaPage = new QWidget(pages);
    markaPage->setObjectName(QStringLiteral("markapage"));
    pages->addTab(markaPage, QStringLiteral("Marka"));
    auto* v = new QVBoxLayout(markaPage);
    v->setContentsMargins(2, 2, 2, 2);
    markaGrid = new mygrid(QStringLiteral("grdmarka"), markaPage);
    v->addWidget(markaGrid, 1);
    QWidget* ed = batchPairArea(markaPage, v, QStringLiteral("markaeditor"));
    markaList = place(ed, QStringLiteral("lstmarka"),
                      entryLookup(ed, QStringLiteral("lstmarka"), QStringLiteral("batchmarka"),
                                  QStringLiteral("SELECT name, acut, mweight, id FROM mmarka ORDER BY name")),
                      QStringLiteral("Marka"));
    markaThanBox = place(ed, QStringLiteral("txtmthan"), batchNumberBox(ed, QStringLiteral("txtmthan"), 5, 2), QStringLiteral("Than"));
    auto* buttons = new QHBoxLayout;
    markaSave = new QPushButton(QStringLiteral("&Save"), markaPage);
    markaAdd = new QPushButton(QStringLiteral("Add"), markaPage);
    markaDelete = new QPushButton(QStringLiteral("Delete"), markaPage);
    markaSave->setObjectName(QStringLiteral("cmdmsave"));
    markaAdd->setObjectName(QStringLiteral("cmdmadd"));
    markaDelete->setObjectName(QStringLiteral("cmdmdel"));
    for (QPushButton* b : {markaSave, markaAdd, markaDelete}) buttons->addWidget(b);
    buttons->addStretch(1);
    v->addLayout(buttons);
    connect(markaSave, &QPushButton::clicked, this, [this] { (void)saveMarkaLine(); });
    connect(markaAdd, &QPushButton::clicked, this, [this] { newMarkaLine(); });
    connect(markaDelete, &QPushButton::clicked, this, [this] { deleteMarkaLine(); });
    // The selected row sets markaEuid, which Delete and, for trade batches, the edit panel act on.
    // The connection is needed even where the editor is hidden.
    connect(markaGrid, &mygrid::rowChanged, this, [this](int r) { markaChosen(r); });
    if (byProduct(kind)) {
        // Trade lines come from their own add screens; this page only lists and deletes them.
        ed->hide();
        markaSave->hide();
        markaAdd->hide();
        markaDelete->setText(QStringLiteral("Delete Marka"));
    }
}

void FinishBatchEntry::buildUsedPage()
{
    usedPage = new QWidget(pages);
    usedPage->setObjectName(QStringLiteral("usedpage"));
    // The trade row names no page of its own: it is the farmatex consumption.
    pages->addTab(usedPage, QLatin1String(*kind.consumptionPage ? kind.consumptionPage : batchKind(BatchKindId::Farmatex).consumptionPage));
    auto* v = new QVBoxLayout(usedPage);
    v->setContentsMargins(2, 2, 2, 2);
    usedGrid = new mygrid(QStringLiteral("grdused"), usedPage);
    v->addWidget(usedGrid, 1);
    QWidget* shared = batchPairArea(usedPage, v, QStringLiteral("usedshared"));
    processList = place(shared, QStringLiteral("lstproc"),
                        entryLookup(shared, QStringLiteral("lstproc"), QStringLiteral("batchproc"), std::function<QString()>([this] {
                                        // The query is built by a function because m_unit is not
                                        // known yet when the constructor runs; Load() sets it, and
                                        // the lookup gets the text when it asks for it.
                                        return QStringLiteral("SELECT name, id FROM mproc WHERE id_munit = %1 AND ptype = %2 ORDER BY name")
                                            .arg(idText(m_unit), QString::number(kind.machinePtype));
                                    })),
                        QStringLiteral("Process/Machine No."));
    contractorList = place(shared, QStringLiteral("lstcont"),
                           entryLookup(shared, QStringLiteral("lstcont"), QStringLiteral("batchcont"),
                                       QStringLiteral("SELECT name, id FROM mcont ORDER BY name")),
                           QStringLiteral("Contractor"));
    processDateBox = place(shared, QStringLiteral("txtpdate"), new txt(QStringLiteral("txtpdate"), shared, txt::Type::Date),
                           QStringLiteral("Process Date"));
    // Needs usedGrid, made above, because the shared editor connects to its row signal.
    QWidget* ed = buildConsumptionEditor(usedPage, v, QStringLiteral("batchcprd"), 3);
    pageCosts = placeCosts(batchPairArea(usedPage, v, QStringLiteral("usedtotals")), QStringLiteral("lblc"), QStringLiteral("Total Amount"));

    // The widgets are hidden but still made, since valfill() fills these lookups and boxes for
    // every kind of batch.
    if (byProduct(kind)) {
        shared->hide();
        ed->hide();
        usedSave->hide();
        usedAdd->hide();
        usedDelete->setText(QStringLiteral("Delete Chemical"));
    }
}

void FinishBatchEntry::Load()
{
    takeOpening();
    const HandOver& ho = handover();
    // The unit and the process type have to be set before valfill(), which uses them for the
    // title, the machine list and the search for the last batch.
    m_unit = ho.unitcd21;
    m_processType = ho.blchtype21;
    valfill();
}

BatchScope FinishBatchEntry::scope() const
{
    // Kinds without process types pass 0, so whatever type was handed over doesn't narrow their
    // scope.
    return {m_unit, branch(), kind.hasProcessType ? m_processType : 0, ctx().dtbegfyr, ctx().dtendfyr};
}

int FinishBatchEntry::issuedTo() const
{
    // The flag is true when the second row, "Care", is current. A kind without the list passes
    // false.
    return issuedToProcess(m_processType, issuedList && issuedList->currentRow() == 1);
}

void FinishBatchEntry::valfill()
{
    QString title = QLatin1String(kind.title);
    // Type 3 adds "Casting Pading" to the title. The range test keeps a type of 0 or one above 5
    // from reading outside the list.
    if (kind.hasProcessType && m_processType >= 1 && m_processType <= kProcessTypes.size())
        title += kProcessTypes.at(m_processType - 1);
    showModeCaption(m_addmode, title);
    initLookups({qualityList, markaList, processList, contractorList, chemicalList});
    if (partyList) initLookups({partyList});
    Connection* c = company();
    std::optional<FinishHeader> h;
    if (!m_addmode && m_invuid > 0) h = readFinishHeader(c, kind, m_invuid);
    if (!h) {
        // A batch asked for but not found is treated as a new one, so the flag and the id are both
        // reset before anything below relies on them.
        m_addmode = true;
        m_invuid = -99;
    }
    // Kept for cmdexit(): m_addmode turns false with the first save, but a batch begun on this
    // screen still counts as new when it is discarded.
    m_existedAtOpening = !m_addmode;
    FinishHeader shown;
    if (h) {
        shown = *h;
    } else if (const std::optional<FinishHeader> last = finishProposal(c, kind, scope())) {
        // Of the proposal the date, numbers, quality, party, flag and factor stay.
        shown.date = last->date;
        shown.batch = last->batch;
        // The number after the last batch's is proposed: 41 gives 42. With no earlier batch the
        // serial starts at 1.
        shown.serial = last->serial + 1;
        shown.quality = last->quality;
        shown.party = last->party;
        shown.refinish = last->refinish;
        shown.factor = last->factor;
    } else {
        shown.serial = 1;
    }
    dateBox->setValue(shown.date);
    batchBox->setText(shown.batch);
    setNumber(serialBox, Decimal(shown.serial));
    setNumber(thanBox, shown.than);
    setNumber(cutBox, shown.acut);
    setNumber(meterBox, shown.meters);
    setNumber(pmwBox, shown.perMeterWeight);
    setNumber(weightBox, shown.weight);
    setNumber(masterBox, shown.masterWeight);
    setNumber(factorBox, shown.factor);
    setNumber(batchWeightBox, shown.batchWeight);
    // An edit shows the quality and party the batch stores, or none.
    for (const auto& [d, id] : {std::pair{qualityList, shown.quality}, std::pair{partyList, shown.party}}) {
        if (!d) continue;
        if (h) chooseIdOrNone(d, id);
        else d->setSeleval(id);
    }
    flagBox->setChecked(shown.refinish);
    baseLabel->setText(shown.baseMarkaName);
    if (issuedList) {
        // Row 0 stands for process 5 and row 1 for any other stored value: a batch issued to 4
        // opens on "Care". A new batch starts on row 0.
        issuedList->setCurrentRow(h && h->issuedTo != 5 ? 1 : 0);
        // The choice applies to process type 3. For other types the list and its caption are
        // hidden, though the list still exists.
        const bool on = m_processType == 3;
        issuedList->setVisible(on);
        issuedList->setEnabled(on);
        if (QLabel* l = captionOf(QStringLiteral("lstisuto"))) l->setVisible(on);
    }
    processDateBox->setValue(QDate());
    // Loads both grids for m_invuid, which has its final value by now. The consumption rows are
    // also needed just below for the machine, contractor and date.
    rebuildLineGrid();
    // The shared boxes show the first consumption line's, as the server returns them.
    if (ResultSet* r = local::find(kUsedSet); r && r->rowCount() > 0) {
        processList->setSeleval(r->valueAt(1, QStringLiteral("id_mproc")).toLongLong());
        contractorList->setSeleval(r->valueAt(1, QStringLiteral("id_mcont")).toLongLong());
        processDateBox->setValue(c8tod(r->valueAt(1, QStringLiteral("pdate")).toString().trimmed()));
    }
    // Filling the grids may have chosen a row. These two calls put both editors back on a new
    // line, so a following save adds a line and doesn't overwrite one.
    newMarkaLine();
    newConsumptionLine();
    (void)cmdcalc();
    enableLines(!m_addmode);
    // Comes last because starting new lines moves the focus to the marka and chemical lookups.
    dateBox->setFocus();
}

void FinishBatchEntry::enableLines(bool on)
{
    markaPage->setEnabled(on);
    usedPage->setEnabled(on);
}

int FinishBatchEntry::storedLineCount() const
{
    Connection* c = company();
    // Counts lines of all types in the kind's own table. Without a connection the answer is 0, the
    // same as for a batch with no lines.
    return c ? c->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE uid = %2").arg(QLatin1String(kind.lines), idText(m_invuid))).toInt() : 0;
}

FinishHeader FinishBatchEntry::typedHeader() const
{
    FinishHeader h;
    // A new batch is sent with uid 0, not with the -99 that m_invuid holds on this screen.
    h.uid = m_addmode ? 0 : m_invuid;
    h.date = dateBox->value().toDate();
    h.batch = batchBox->text().trimmed();
    h.serial = numberIn(serialBox).toLongLong();
    h.quality = lookupId(qualityList);
    h.party = partyList ? lookupId(partyList) : 0;
    h.refinish = flagBox->isChecked();
    h.processType = m_processType;
    h.issuedTo = issuedTo();
    h.than = numberIn(thanBox);
    h.acut = numberIn(cutBox);
    h.meters = numberIn(meterBox);
    h.perMeterWeight = numberIn(pmwBox);
    h.weight = numberIn(weightBox);
    h.masterWeight = numberIn(masterBox);
    h.factor = numberIn(factorBox);
    h.batchWeight = numberIn(batchWeightBox);
    return h;
}

// Puts the figures of a server step into the boxes. The factor box is left alone, as its value was
// what the caller sent. Costs are not refreshed here, because callers decide that by the kind and
// by what changed.
void FinishBatchEntry::showTotals(const FinishResult& r)
{
    const FinishTotals& t = r.totals;
    setNumber(thanBox, t.than);
    setNumber(cutBox, t.acut);
    setNumber(meterBox, t.meters);
    setNumber(pmwBox, t.perMeterWeight);
    setNumber(weightBox, t.weight);
    setNumber(masterBox, r.masterWeight);
    setNumber(batchWeightBox, r.batchWeight);
    QString name;
    // The id belongs to a product for trade batches and to a marka for the rest, so the name comes
    // from a different table. With no base the caption is cleared.
    if (t.baseMarka > 0)
        if (Connection* c = company())
            name = c->scalar(QStringLiteral("SELECT name FROM %1 WHERE id = %2")
                                 .arg(byProduct(kind) ? QStringLiteral("mprd") : QStringLiteral("mmarka"), idText(t.baseMarka)))
                       .toString()
                       .trimmed();
    baseLabel->setText(name);
}

void FinishBatchEntry::showCostsNow()
{
    // Reads than and meters from the boxes, so showTotals() must have run first for the costs to
    // match the new totals. m_usedTotal comes from the last fillUsed().
    const UnitCosts u = unitCosts(m_usedTotal, numberIn(thanBox), numberIn(meterBox));
    showCosts(pageCosts, u);
    showCosts(screenCosts, u);
}

bool FinishBatchEntry::cmdcalc()
{
    FinishResult r;
    if (m_invuid > 0 && !m_addmode) {
        // The recalculation works from the stored lines and the factor on the screen. When it
        // fails, the boxes keep their earlier figures and the caller gets false.
        r = recalcFinishBatch(company(), kind, m_invuid, numberIn(factorBox), branch());
        if (!r.ok) {
            msg::serverError(r.message);
            return false;
        }
        handover().uid21 = m_invuid;
    }
    // A batch not yet stored has no lines: zero totals, no base marka.
    showTotals(r);
    if (kind.recalcCosts) showCostsNow();
    return true;
}

void FinishBatchEntry::qualityLeft()
{
    // With no quality chosen the boxes are left as they are. Otherwise the cut and weight come
    // from the columns the lookup already holds, rounded to the three places the boxes show.
    if (lookupId(qualityList) == 0) return;
    setNumber(cutBox, numOf(lookupValue(qualityList, QStringLiteral("acut"))).rounded(3));
    setNumber(pmwBox, numOf(lookupValue(qualityList, QStringLiteral("mweight"))).rounded(3));
    initLookups({markaList});
}

void FinishBatchEntry::factorLeft()
{
    const Decimal f = numberIn(factorBox);
    // A factor of zero is not used to work out a weight; the box keeps the one it had before the
    // recalculation.
    if (!f.isZero()) setNumber(batchWeightBox, finishBatchWeight(numberIn(masterBox), f));
    (void)cmdcalc();
}

void FinishBatchEntry::weightLeft()
{
    const Decimal w = numberIn(batchWeightBox);
    if (!w.isZero())
        if (const std::optional<Decimal> f = finishFactorFromWeight(w, numberIn(masterBox))) setNumber(factorBox, *f);
    (void)cmdcalc();
}

bool FinishBatchEntry::cmdsave()
{
    const FinishHeader h = typedHeader();
    // Checks run on the values as read from the boxes, before anything is sent. The than check is
    // for trade batches, and the party check is for kinds that have one.
    if (!passChecks({{h.quality == 0, QStringLiteral("Please Select Product/Quality"), qualityList},
                     {byProduct(kind) && h.than.isZero(), QStringLiteral("Than Zero Not Allowed"), thanBox},
                     {kind.hasParty && h.party == 0, QStringLiteral("Party Name Not Selected"), partyList},
                     {h.serial == 0, QStringLiteral("Serial No. Zero Not Allowed"), serialBox},
                     {h.batch.isEmpty(), QStringLiteral("Batch No Empty Not Allowed"), batchBox}}))
        return false;
    if (!headerDateInYear(dateBox)) return false;
    const FinishResult r = saveFinishHeader(company(), kind, scope(), h);
    if (!r.ok) {
        // A refused first save leaves the batch new: no uid, the pages off.
        if (r.duplicate) {
            // A duplicate is something the user can correct, so it gets a plain message and the
            // cursor in the batch number; other failures are shown as server errors.
            msg::error(r.message, kError);
            batchBox->setFocus();
        } else {
            msg::serverError(r.message);
        }
        return false;
    }
    // Remembered before m_addmode is cleared below, because the serial number is taken back from
    // the server on a first save only.
    const bool first = m_addmode;
    m_invuid = r.id;
    handover().uid21 = r.id;
    // Shows the serial number returned by the save, which is the one that counts if it differs
    // from the proposal.
    if (first) setNumber(serialBox, Decimal(r.serial));
    m_addmode = false;
    msg::info(QLatin1String(kind.headerSaved), QStringLiteral("ZAV:Info"));
    // A trade batch's first save wrote its first cloth line.
    if (byProduct(kind)) fillMarka();
    showTotals(r);
    if (kind.recalcCosts) showCostsNow();
    // From here m_invuid names a stored header, so lines can be attached to it.
    enableLines(true);
    return true;
}

// Loads the cloth lines, type 3, into the marka grid. A new batch asks for uid 0 in place of -99;
// the query still runs, as it gives the empty grid its columns. On failure the grid keeps what it
// showed before.
void FinishBatchEntry::fillMarka()
{
    Connection* c = company();
    const bool trade = byProduct(kind);
    // Trade cloth lines by product with their party; a line without a product is not listed.
    const QString sql = trade ? QStringLiteral("SELECT p.name AS marka, CAST(l.qty AS DECIMAL(14,2)) AS than, CAST(l.acut AS DECIMAL(14,3)) AS acut, "
                                               "l.ameter, l.mweight, IFNULL(a.name, '') AS party, l.euid, l.uid, l.id_mprd, l.id_mas, l.type "
                                               "FROM %1 l JOIN mprd p ON p.id = l.id_mprd LEFT JOIN mas a ON a.id = l.id_mas "
                                               "WHERE l.uid = %2 AND l.type = 3 ORDER BY l.euid")
                                    .arg(QLatin1String(kind.lines), idText(m_invuid > 0 ? m_invuid : 0))
                              : QStringLiteral("SELECT m.name AS marka, CAST(l.qty AS DECIMAL(14,2)) AS than, CAST(l.acut AS DECIMAL(14,3)) AS acut, l.ameter, "
                                       "l.mweight, l.weight, l.euid, l.uid, "
                                       "l.id_mmarka, l.type FROM %1 l JOIN mmarka m ON m.id = l.id_mmarka "
                                       "WHERE l.uid = %2 AND l.type = 3 ORDER BY l.euid")
                            .arg(QLatin1String(kind.lines), idText(m_invuid > 0 ? m_invuid : 0));
    if (!c || c->query(sql, kMarkaSet) < 0) {
        if (c) msg::serverError(c->lastError());
        return;
    }
    markaGrid->setRowSource(kMarkaSet, trade ? kClothFields : kMarkaFields);
    // Both layouts have six columns. They differ in the last one, which is the party for trade
    // batches and the total weight for the others.
    markaGrid->cols = 6;
    markaGrid->colsheading = trade ? QStringLiteral("Marka,Than,A.Cut,A.Meter,P.M. Weight,Party")
                                   : QStringLiteral("Marka,Than,A.Cut,A.Meter,P.M. Weight,Total Weight");
    markaGrid->colswidth = QStringLiteral("220,90,90,110,110,110");
    markaGrid->my_init();
}

void FinishBatchEntry::fillUsed()
{
    Connection* c = company();
    const bool trade = byProduct(kind);
    // Consumption lines are those of type 1. The third placeholder adds the per-drum weight for
    // trade batches and vanishes for the rest. SPACE(15) reserves a text column wide enough for
    // fillUsedIn() to write the process name into.
    const QString sql = QStringLiteral("SELECT p.name AS chem, %3l.qty, SPACE(15) AS usedin, CAST(l.rate AS DECIMAL(14,2)) AS rate, l.amt, l.euid, l.uid, p.ptype, "
                                       "l.id_mcprd, l.type, l.pdate, l.id_mcont, l.id_mproc FROM %1 l JOIN mcprd p ON p.id = l.id_mcprd "
                                       "WHERE l.uid = %2 AND l.type = 1 ORDER BY l.euid")
                            .arg(QLatin1String(kind.lines), idText(m_invuid > 0 ? m_invuid : 0), trade ? QStringLiteral("l.pdqty, ") : QString());
    if (!c || c->query(sql, kUsedSet) < 0) {
        if (c) msg::serverError(c->lastError());
        return;
    }
    // The query delivers the process column blank, so it is filled before the grid is bound.
    fillUsedIn(kUsedSet);
    ResultSet* r = local::find(kUsedSet);
    Decimal sum;
    // Adds up the line amounts: 120.50 and 79.50 give 200.00. The sum is kept in m_usedTotal, so
    // the costs can be shown again without reading the lines.
    for (int i = 1; i <= r->rowCount(); ++i) sum += numOf(r->valueAt(i, QStringLiteral("amt")));
    m_usedTotal = sum;
    if (trade) {
        usedGrid->setRowSource(kUsedSet, kTradeUsedFields);
        usedGrid->cols = 6;
        usedGrid->colsheading = QStringLiteral("Colour/Chemical,P.Drum Weight,Tot.Weight,Used In,Last Rate,Amount");
        usedGrid->colswidth = QStringLiteral("240,110,110,150,100,120");
    } else {
        usedGrid->setRowSource(kUsedSet, kUsedFields);
        usedGrid->cols = 5;
        usedGrid->colsheading = QStringLiteral("Colour/Chemical,Weight/Qty,Used In,Last Rate,Amout");
        usedGrid->colswidth = QStringLiteral("260,110,160,110,120");
    }
    usedGrid->my_init();
    // Uses the than and meters now in the boxes. After a save or delete the caller runs
    // showTotals() and then shows the costs once more.
    showCostsNow();
}

void FinishBatchEntry::rebuildLineGrid()
{
    fillMarka();
    fillUsed();
}

void FinishBatchEntry::newMarkaLine()
{
    // Makes the next save add a line. The marka stays chosen, while the than goes back to zero and
    // has to be typed.
    markaEuid = -99;
    setNumber(markaThanBox, Decimal());
    markaList->setFocus();
}

void FinishBatchEntry::markaChosen(int row)
{
    ResultSet* r = local::find(kMarkaSet);
    // A row outside the set leaves the editor and markaEuid on the line they had.
    if (!r || row < 0 || row >= r->rowCount()) return;
    markaEuid = r->valueAt(row + 1, QStringLiteral("euid")).toLongLong();
    markaList->setSeleval(r->valueAt(row + 1, QStringLiteral("id_mmarka")).toLongLong());
    setNumber(markaThanBox, numOf(r->valueAt(row + 1, QStringLiteral("than"))));
}

void FinishBatchEntry::chemicalLeft()
{
    const qint64 id = lookupId(chemicalList);
    // Leaving the lookup empty changes neither the process nor the rate.
    if (id == 0) return;
    showUsedIn();
    const Decimal price = numOf(lookupValue(chemicalList, QStringLiteral("price")));
    if (kind.rate.kind == RateRule::LastPurchase) {
        // A line loaded from the grid keeps its rate.
        if (usedEuid > 0) return;
        // Reached for a new line: usedEuid is -99 there, while a stored line with an id such as 17
        // has returned above. The rate is asked from the server for this product.
        setNumber(rateBox, proposedRate(company(), kind, id).rounded(2));
    } else {
        // Under the other rate rules the price in the lookup is taken, and it replaces the rate of
        // a line loaded from the grid as well.
        setNumber(rateBox, price.rounded(2));
    }
    amountAgain();
}

bool FinishBatchEntry::saveMarkaLine()
{
    // Lines hang on the uid of a stored header, so nothing is sent for a batch that has not been
    // saved.
    if (m_addmode || m_invuid <= 0) return false;
    FinishLine l;
    // A positive id changes that line; -99, set by newMarkaLine(), stands for a new one.
    l.euid = markaEuid;
    l.type = 3;
    l.than = numberIn(markaThanBox);
    if (l.than.isZero()) {
        msg::error(QStringLiteral("Than Zero Not Allowed"), kError);
        markaThanBox->setFocus();
        return false;
    }
    l.marka = lookupId(markaList);
    // The average cut and the weight are taken from the chosen marka at the time of saving, not
    // from the header boxes.
    l.acut = numOf(lookupValue(markaList, QStringLiteral("acut")));
    l.perMeterWeight = numOf(lookupValue(markaList, QStringLiteral("mweight")));
    // The header goes along as it now stands on the screen, including values typed since the last
    // header save.
    const FinishResult r = saveFinishLine(company(), kind, typedHeader(), l, branch());
    if (!r.ok) {
        msg::serverError(r.message);
        return false;
    }
    handover().uid21 = m_invuid;
    // The grid is read again so that it shows the line as stored; the totals and costs follow from
    // the result, and the editor is cleared last.
    fillMarka();
    showTotals(r);
    if (kind.recalcCosts) showCostsNow();
    newMarkaLine();
    return true;
}

bool FinishBatchEntry::saveConsumptionLine()
{
    if (m_addmode || m_invuid <= 0) return false;
    FinishLine l;
    l.euid = usedEuid;
    l.type = 1;
    l.processDate = processDateBox->value().toDate();
    l.process = lookupId(processList);
    l.contractor = lookupId(contractorList);
    // Machine, contractor and date sit above the line editor and apply to each line saved, so all
    // three must be filled before any consumption goes in.
    if (!passChecks({{!l.processDate.isValid(), QStringLiteral("Blank date not allowed"), processDateBox},
                     {l.process == 0, QStringLiteral("Process/Machine No. Not Selected"), processList},
                     {l.contractor == 0, QStringLiteral("Contractor Name Is Not Selected"), contractorList}}))
        return false;
    l.chemical = lookupId(chemicalList);
    // Without a chosen product there is no lookup row to read from, so the process type is 0.
    l.ptype = l.chemical ? int(numOf(lookupValue(chemicalList, QStringLiteral("ptype"))).toLongLong()) : 0;
    l.qty = numberIn(qtyBox);
    l.rate = numberIn(rateBox);
    const FinishResult r = saveFinishLine(company(), kind, typedHeader(), l, branch());
    if (!r.ok) {
        msg::serverError(r.message);
        return false;
    }
    handover().uid21 = m_invuid;
    fillUsed();
    showTotals(r);
    // The second time in this save: fillUsed() showed costs with the new amount but the old
    // totals, and showTotals() has since renewed the than and meters.
    showCostsNow();
    newConsumptionLine();
    return true;
}

// The shared delete for both grids. euid is a reference to markaEuid or usedEuid, so the caller's
// own marker is cleared after a delete. With no line chosen or no stored batch it returns false
// without asking.
bool FinishBatchEntry::deleteLineOf(qint64& euid, bool marka)
{
    if (euid <= 0 || m_invuid <= 0) return false;
    const QString question = !byProduct(kind) ? QStringLiteral("Are You Sure to Delete")
                             : marka          ? QStringLiteral("Delete Marka/Quality")
                                              : QStringLiteral("Delete Chemical");
    if (!msg::confirm(question, kAlert, true)) return false;
    const FinishResult r = deleteFinishLine(company(), kind, m_invuid, euid, numberIn(factorBox), branch());
    if (!r.ok) {
        msg::serverError(r.message);
        return false;
    }
    // The line is gone, so a second press of Delete finds no id and does nothing.
    euid = -99;
    if (marka) fillMarka();
    else fillUsed();
    showTotals(r);
    // Removing consumption changes the total amount, so costs are shown whatever the kind says;
    // removing cloth matters just for kinds that recalculate costs.
    if (kind.recalcCosts || !marka) showCostsNow();
    return true;
}

void FinishBatchEntry::deleteMarkaLine()
{
    // The editor is cleared after a real delete. A refused or failed one leaves the chosen line in
    // place.
    if (deleteLineOf(markaEuid, true)) newMarkaLine();
}

void FinishBatchEntry::deleteConsumptionLine()
{
    if (deleteLineOf(usedEuid, false)) newConsumptionLine();
}

QString FinishBatchEntry::lineScreen(bool) const
{
    // The choice rests on m_lineMarka and not on the argument, so openLine() has to set that flag
    // before it calls openLineScreen().
    return m_lineMarka ? QStringLiteral("forms\\inv\\cost_new\\invfershow_prd_markaadd")
                       : QStringLiteral("forms\\inv\\cost_new\\invfershow_prd_chemadd");
}

void FinishBatchEntry::showLinePanel(bool edit)
{
    // Nothing before the header's first save.
    if (!linePanel || m_addmode || m_invuid <= 0) return;
    // Remembered until one of the two buttons is pressed, when openLine() reads it to tell editing
    // from adding.
    m_panelEdit = edit;
    panelMarka->setText(edit ? QStringLiteral("2 Edit Marka") : QStringLiteral("2 Add Marka"));
    panelChemical->setText(edit ? QStringLiteral("3 Edit Chemical") : QStringLiteral("3 Add Chemical"));
    linePanel->show();
    panelMarka->setFocus();
}

void FinishBatchEntry::openLine(bool marka)
{
    linePanel->hide();
    const qint64 euid = marka ? markaEuid : usedEuid;
    // Edit with no line: nothing.
    if (m_panelEdit && euid <= 0) return;
    m_lineMarka = marka;
    // The id of the line chosen in the matching grid. When adding it may name an existing line or
    // be -99; the mode passed to openLineScreen() tells the two cases apart.
    m_euid = euid;
    handover().unitcd21 = m_unit;
    openLineScreen(m_panelEdit);
}

void FinishBatchEntry::cmdexit()
{
    Connection* c = company();
    const bool stored = m_invuid > 0 && !m_addmode;
    FinishExitState s;
    if (stored) {
        s = finishExitState(c, kind, m_invuid);
        if (!s.ok) {
            msg::serverError(s.message);
            // The screen stays open when the state can't be read, since it isn't known whether the
            // batch is complete.
            return;
        }
    }
    // An incomplete batch is not left behind silently. Missing cloth is asked about first, so a
    // batch lacking both kinds of line gets one question, not two.
    const QString question = s.markaLines == 0 ? QStringLiteral("Marka details not feeded, discard batch")
                             : s.consumptionLines == 0 ? QStringLiteral("Chemical Consumption details not feeded, discard batch")
                                                       : QString();
    if (!question.isEmpty()) {
        // Answering no returns to the screen, where the missing lines can still be entered.
        if (!msg::confirm(question, kError, true)) return;
        // A batch that was not saved has nothing on the server to remove, so the screen simply
        // closes.
        if (stored) {
            // A batch that was there before this screen needs the right to delete batches.
            if (m_existedAtOpening && !getrights(ctx().usercd, QStringLiteral("procbatch"), rightslv::kDelete)) return;
            const FinishResult d = discardFinishBatch(c, kind, m_invuid);
            if (!d.ok) {
                msg::serverError(d.message);
                return;
            }
        }
        closeEntry();
        return;
    }
    // Trade batches keep no tally or summary.
    if (!byProduct(kind)) {
        // Runs once both kinds of line are present, with the factor now on the screen. A failure
        // keeps the entry open, so leaving can be tried again.
        const FinishResult r = finishBatchExit(c, kind, m_invuid, numberIn(factorBox));
        if (!r.ok) {
            msg::serverError(r.message);
            return;
        }
    }
    // Leaves the uid of the finished batch in the hand-over before closing, for whoever reads it
    // next.
    handover().uid21 = m_invuid;
    closeEntry();
}
