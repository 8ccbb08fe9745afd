/*
 * Enters one chemical batch in two stages: cmdsave stores the header, and only then are the
 * consumption lines opened for entry. valfill loads a stored batch or proposes a new one, and
 * stored() tells the other methods whether there is a uid to work on. Each line save or delete
 * goes straight to the database, returns the batch's new totals in a ChemResult, and is followed
 * by a reread of the grid. cmdexit settles the batch at the end: one without lines is discarded
 * after a question, one with lines goes through chemBatchExit. The batch's uid goes back to the
 * calling screen through handover().uid21.
 */
#include "invchemshowadd.h"
#include "batchlistparts.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "jetrecipe.h"
#include "lookups.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "sqltext.h"
#include "txt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kError = QStringLiteral("ZAV:Error");
const QString kUsedSet = QStringLiteral("ChemTable");
// These are aliases of the query in rebuildLineGrid, so a renamed alias there has to be renamed
// here too.
const QStringList kUsedFields{QStringLiteral("chem"), QStringLiteral("qty"), QStringLiteral("usedin"), QStringLiteral("rate"),
                              QStringLiteral("amt")};

Connection* company() { return Connection::get(ctx().compcn); }
qint64 branch() { return ctx().branchcode.trimmed().toLongLong(); }

Decimal numberIn(const txt* box) { return numOf(box->value()); }
void setNumber(txt* box, const Decimal& d) { box->setValue(QVariant::fromValue(d)); }

} // namespace

// The order matters: buildUsedPage adds its tab to pages and creates usedGrid, so pages has to
// exist before the call and the inherited grid pointer can be set only after it.
invchemshowadd::invchemshowadd(QWidget* parent)
    : ConsumptionBatchEntry(QStringLiteral("invchemshowadd"), kUsedSet, parent), kind(batchKind(BatchKindId::Chemical))
{
    setWindowTitle(QLatin1String(kind.caption));
    btnSave->setText(QStringLiteral("&Save"));
    btnExit->setText(QStringLiteral("E&xit"));
    buildHeader();
    pages = new QTabWidget(lineArea);
    pages->setObjectName(QStringLiteral("pages"));
    // The cast relies on the base class having given lineArea a vertical box layout; the stretch
    // argument is not part of plain QLayout.
    static_cast<QVBoxLayout*>(lineArea->layout())->addWidget(pages, 1);
    buildUsedPage();
    grid = usedGrid;
    footerPages->hide();
    connect(btnSave, &QPushButton::clicked, this, [this] { (void)cmdsave(); });
    resize(1280, 700);
}

void invchemshowadd::buildHeader()
{
    headerPages->setTabText(0, QStringLiteral("Header"));
    QWidget* h = headerPage;
    dateBox = place(h, QStringLiteral("txtdate"), new txt(QStringLiteral("txtdate"), h, txt::Type::Date), QStringLiteral("Date"));
    serialBox = place(h, QStringLiteral("txtslno"), batchNumberBox(h, QStringLiteral("txtslno"), 10, 0), QStringLiteral("S.No"));
    compoundList = place(h, QStringLiteral("lstprd"),
                         entryLookup(h, QStringLiteral("lstprd"), QStringLiteral("chembatchprd"),
                                     QStringLiteral("SELECT name, id FROM mcprd ORDER BY name")),
                         QStringLiteral("Chemical/Colour"));
    batchBox = place(h, QStringLiteral("txtbatch"), new txt(QStringLiteral("txtbatch"), h), QStringLiteral("Batch"));
    batchBox->setMaxLength(20);
    weightBox = place(h, QStringLiteral("txtqty"), batchNumberBox(h, QStringLiteral("txtqty"), 11, 2, true), QStringLiteral("Batch Weight"));
}

void invchemshowadd::buildUsedPage()
{
    usedPage = new QWidget(pages);
    usedPage->setObjectName(QStringLiteral("usedpage"));
    pages->addTab(usedPage, QLatin1String(kind.consumptionPage));
    auto* v = new QVBoxLayout(usedPage);
    v->setContentsMargins(2, 2, 2, 2);
    usedGrid = new mygrid(QStringLiteral("grdused"), usedPage);
    v->addWidget(usedGrid, 1);
    QWidget* shared = batchPairArea(usedPage, v, QStringLiteral("usedshared"));
    totalAmount = place(shared, QStringLiteral("lbltamt"), batchFramedLabel(shared, true), QStringLiteral("Total Amt"));
    processDateBox = place(shared, QStringLiteral("txtpdate"), new txt(QStringLiteral("txtpdate"), shared, txt::Type::Date),
                           QStringLiteral("Process Date"));
    totalWeight = place(shared, QStringLiteral("lbltwght"), batchFramedLabel(shared, true), QStringLiteral("Total wght"));
    costLabel = place(shared, QStringLiteral("lblcost"), batchFramedLabel(shared, true), QStringLiteral("Cost"));
    buildConsumptionEditor(usedPage, v, QStringLiteral("chembatchcprd"), 2);
}

void invchemshowadd::Load()
{
    takeOpening();
    valfill();
}

// Both the proposal of a new header and its save take their branch and year from here, so the two
// work on the same range of batches.
BatchScope invchemshowadd::scope() const { return {0, branch(), 0, ctx().dtbegfyr, ctx().dtendfyr}; }

// Fills the whole screen for the batch in m_invuid. The lines are read before the process date and
// the opening totals, since both are taken from the line set, and the recalculation comes last.
void invchemshowadd::valfill()
{
    initLookups({compoundList, chemicalList});
    Connection* c = company();
    std::optional<ChemHeader> h;
    if (!m_addmode && m_invuid > 0) h = readChemHeader(c, m_invuid);
    // A batch that is asked for but cannot be read is turned into a new one here, so from this
    // point on m_addmode and m_invuid agree with what is shown.
    if (!h) {
        m_addmode = true;
        m_invuid = -99;
    }
    showModeCaption(m_addmode, QLatin1String(kind.title));
    // Remembered for cmdexit: a batch first stored from this screen may be discarded there without
    // the delete right, one that was already there may not. cmdsave changes m_addmode but leaves
    // this flag alone.
    m_existedAtOpening = !m_addmode;
    ChemHeader shown;
    if (h) {
        shown = *h;
    } else if (const std::optional<ChemHeader> last = chemProposal(c, scope())) {
        // A new batch starts from the last one's date, batch number and compound with the next
        // serial: after serial 41 the box shows 42. With no earlier batch the serial starts at 1.
        shown.date = last->date;
        shown.batch = last->batch;
        shown.compound = last->compound;
        shown.serial = last->serial + 1;
    } else {
        shown.serial = 1;
    }
    dateBox->setValue(shown.date);
    setNumber(serialBox, Decimal(shown.serial));
    batchBox->setText(shown.batch);
    compoundList->setSeleval(shown.compound);
    setNumber(weightBox, shown.weight);
    rebuildLineGrid();
    // A stored batch keeps its process date: saving a line writes it to every line of the batch.
    QDate processDate = today();
    // The first line stands for the whole batch. A new batch, one without lines or one with an
    // unreadable date gets today's date.
    if (ResultSet* r = local::find(kUsedSet); h && r && r->rowCount() > 0)
        if (const QDate d = c8tod(r->valueAt(1, QStringLiteral("pdate")).toString().trimmed()); d.isValid()) processDate = d;
    processDateBox->setValue(processDate);
    // "Total wght" and "Cost" are worked out at the opening only.
    Decimal weight, amount;
    if (ResultSet* r = local::find(kUsedSet))
        for (int i = 1; i <= r->rowCount(); ++i) {
            weight += numOf(r->valueAt(i, QStringLiteral("qty")));
            amount += numOf(r->valueAt(i, QStringLiteral("amt")));
        }
    totalWeight->setText(weight.toString(2));
    // Here the divisor is the sum of the line weights: 2250.00 over 150.00 gives 15.00. Zero
    // weight gives 0.00.
    costLabel->setText((weight.isZero() ? Decimal() : amount.dividedBy(weight, 2)).toString(2));
    newConsumptionLine();
    (void)cmdcalc();
    // Lines hang on the batch's uid, so the page stays off until cmdsave has obtained one.
    enableLines(!m_addmode);
    dateBox->setFocus();
}

void invchemshowadd::enableLines(bool on) { usedPage->setEnabled(on); }

int invchemshowadd::storedLineCount() const { return chemConsumptionLines(company(), m_invuid); }

// Collects the header from the boxes. A uid of 0 marks a header still to be inserted. The weight
// is not copied, because its box shows the result of the recalculation.
ChemHeader invchemshowadd::typedHeader() const
{
    ChemHeader h;
    h.uid = m_addmode ? 0 : m_invuid;
    h.date = dateBox->value().toDate();
    h.batch = batchBox->text().trimmed();
    h.serial = numberIn(serialBox).toLongLong();
    h.compound = lookupId(compoundList);
    return h;
}

void invchemshowadd::showTotals(const ChemResult& r)
{
    setNumber(weightBox, r.weight.rounded(2));
    totalAmount->setText(r.amount.toString(2));
}

// For a stored batch this recalculates in the database and shows the result. An unsaved batch has
// nothing to recalculate, so the totals of an empty ChemResult are shown and the call succeeds.
bool invchemshowadd::cmdcalc()
{
    ChemResult r;
    if (stored()) {
        r = recalcChemBatch(company(), m_invuid, branch());
        if (!r.ok) {
            msg::serverError(r.message);
            return false;
        }
        handover().uid21 = m_invuid;
    }
    showTotals(r);
    return true;
}

bool invchemshowadd::cmdsave()
{
    const ChemHeader h = typedHeader();
    // Each entry pairs the condition that refuses the save with its message and the box concerned.
    // The lookup gives 0 when no compound is chosen.
    if (!passChecks({{h.compound == 0, QStringLiteral("Please Select Product/Quality"), compoundList},
                     {h.serial == 0, QStringLiteral("Serial No. Zero Not Allowed"), serialBox},
                     {h.batch.isEmpty(), QStringLiteral("Batch No Empty Not Allowed"), batchBox}}))
        return false;
    if (!headerDateInYear(dateBox)) return false;
    const ChemResult r = saveChemHeader(company(), scope(), h);
    if (!r.ok) {
        // A refused first save leaves the batch new: no uid, the page off.
        msg::serverError(r.message);
        return false;
    }
    // From here stored() becomes true once m_addmode is cleared, and a second Save sends this uid,
    // changing the same header instead of adding another.
    m_invuid = r.id;
    handover().uid21 = r.id;
    // The serial stored is the branch's next at saving; the box keeps what it showed.
    m_addmode = false;
    msg::info(QLatin1String(kind.headerSaved), QStringLiteral("ZAV:Info"));
    showTotals(r);
    enableLines(true);
    return true;
}

// Rereads the lines into the set and binds the grid again. An unsaved batch asks for uid 0. After
// a failed query the method returns before touching the grid.
void invchemshowadd::rebuildLineGrid()
{
    Connection* c = company();
    const QString sql = QStringLiteral("SELECT p.name AS chem, l.qty, SPACE(15) AS usedin, CAST(l.rate AS DECIMAL(14,2)) AS rate, l.amt, "
                                       "l.euid, l.uid, p.ptype, l.id_mcprd, l.type, l.pdate FROM %1 l JOIN mcprd p ON p.id = l.id_mcprd "
                                       "WHERE l.uid = %2 AND l.type = 1 ORDER BY l.euid")
                            .arg(QLatin1String(kind.lines), idText(m_invuid > 0 ? m_invuid : 0));
    if (!c || c->query(sql, kUsedSet) < 0) {
        if (c) msg::serverError(c->lastError());
        return;
    }
    // The query delivers usedin as blanks together with each chemical's ptype; the text has to be
    // filled in before the grid is bound to the set.
    fillUsedIn(kUsedSet);
    usedGrid->setRowSource(kUsedSet, kUsedFields);
    usedGrid->cols = 5;
    usedGrid->colsheading = QStringLiteral("Colour/Chemical,Weight/Qty,Used In,Last Rate,Amout");
    usedGrid->colswidth = QStringLiteral("300,120,180,120,130");
    usedGrid->my_init();
}

// Choosing a chemical replaces the rate with its list price, rounded to 2 decimals, and the amount
// is worked out after that so that it uses the new rate. With nothing chosen the line stays as it
// is.
void invchemshowadd::chemicalLeft()
{
    if (lookupId(chemicalList) == 0) return;
    showUsedIn();
    setNumber(rateBox, numOf(lookupValue(chemicalList, QStringLiteral("price"))).rounded(2));
    amountAgain();
}

// Stores the line in the editor, new or existing according to usedEuid, then rereads the grid and
// clears the editor. A refused save returns before either, so the typed values remain for
// correction.
bool invchemshowadd::saveConsumptionLine()
{
    if (!stored()) return false;
    ChemLine l;
    l.euid = usedEuid;
    l.chemical = lookupId(chemicalList);
    // The process type comes from the chosen chemical's lookup row, not from a typed box.
    l.ptype = l.chemical ? int(numOf(lookupValue(chemicalList, QStringLiteral("ptype"))).toLongLong()) : 0;
    l.qty = numberIn(qtyBox);
    l.rate = numberIn(rateBox);
    l.processDate = processDateBox->value().toDate();
    const ChemResult r = saveChemLine(company(), m_invuid, l, branch());
    if (!r.ok) {
        msg::serverError(r.message);
        return false;
    }
    handover().uid21 = m_invuid;
    rebuildLineGrid();
    if (ResultSet* s = local::find(kUsedSet))
        for (int i = 1; i <= s->rowCount(); ++i)
            if (s->valueAt(i, QStringLiteral("euid")).toLongLong() == r.id) {
                // The set counts its rows from 1 and the grid from 0, so set row 3 is grid row 2.
                // The saved line is found by the euid in r.id, since its position may have changed
                // with the reread.
                usedGrid->selectRow(i - 1);
                break;
            }
    showTotals(r);
    newConsumptionLine();
    return true;
}

void invchemshowadd::deleteConsumptionLine()
{
    // A usedEuid of 0 or less means that the editor holds no stored line, so there is nothing to
    // delete.
    if (usedEuid <= 0 || !stored()) return;
    if (!msg::confirm(QStringLiteral("Are You Sure to Delete"), QStringLiteral("ZAV:Alert"), true)) return;
    const ChemResult r = deleteChemLine(company(), m_invuid, usedEuid, branch());
    if (!r.ok) {
        msg::serverError(r.message);
        return;
    }
    rebuildLineGrid();
    showTotals(r);
    newConsumptionLine();
}

// Leaves the entry by one of two ways, depending on whether the batch has stored lines. Any
// refusal or failure returns before closeEntry, so the screen stays open.
void invchemshowadd::cmdexit()
{
    Connection* c = company();
    int lines = 0;
    if (stored()) {
        lines = chemConsumptionLines(c, m_invuid);
        // A negative count is a failed read. It has to stop here, since taking it for "no lines"
        // would lead on to discarding a batch that may have some.
        if (lines < 0) {
            msg::serverError(c ? c->lastError() : QStringLiteral("No connection to the company"));
            return;
        }
    }
    // An unsaved batch also arrives here with a count of 0: the question is asked, but there is
    // nothing in the database to remove.
    if (lines == 0) {
        if (!msg::confirm(QStringLiteral("Chemical Consumption details not feeded, discard batch"), kError, true)) return;
        if (stored()) {
            // A batch that was there before this screen needs the right to delete batches.
            if (m_existedAtOpening && !getrights(ctx().usercd, QStringLiteral("chembatch"), rightslv::kDelete)) return;
            const ChemResult d = discardChemBatch(c, m_invuid);
            if (!d.ok) {
                msg::serverError(d.message);
                return;
            }
        }
        closeEntry();
        return;
    }
    const ChemResult r = chemBatchExit(c, m_invuid);
    if (!r.ok) {
        msg::serverError(r.message);
        return;
    }
    // The uid is handed back only once chemBatchExit has succeeded.
    handover().uid21 = m_invuid;
    closeEntry();
}
