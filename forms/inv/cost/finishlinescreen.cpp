/*
 * Adds or edits one line of a trade costing batch, either a cloth line or a chemical line, as the
 * flag given to the constructor decides. The constructor builds only the boxes of that variant.
 * Load must follow, as it takes the batch, the unit and the line from the hand-over, fills the
 * lists and reads a stored line. While the user types, the calculated labels follow the boxes.
 * Saving checks the entries, writes the line, and then has the host screen rebuild its grid and
 * calculate again.
 */
#include "finishlinescreen.h"
#include "batchlistparts.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "finishbatch.h"
#include "handover.h"
#include "jetrecipe.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "txt.h"
#include "voucherhosts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Both variants work on the trade kind only, so its tables and rate rule hold for the whole
// screen.
const BatchKind& tradeKind() { return batchKind(BatchKindId::TradeFarmatex); }
Connection* company() { return Connection::get(ctx().compcn); }
Decimal numberIn(const txt* box) { return numOf(box->value()); }
void setNumber(txt* box, const Decimal& d) { box->setValue(QVariant::fromValue(d)); }

} // namespace

FinishLineScreen::FinishLineScreen(const QString& name, bool chem, QWidget* parent) : QDialog(parent), chemical(chem)
{
    setObjectName(name);
    setWindowTitle(chem ? QStringLiteral("Add Chemical") : QStringLiteral("Add Marka"));
    auto* v = new QVBoxLayout(this);
    // Caption, box, and room beside the box for a number box's "Setup" button.
    auto* grid = new QGridLayout;
    grid->setColumnMinimumWidth(2, 80);
    grid->setColumnStretch(2, 1);
    v->addLayout(grid);
    // Appends each caption and box in a new row by reading the row count at each call, so the
    // order of the calls is the order on the screen.
    struct Rows {
        QGridLayout* g;
        void addRow(const QString& caption, QWidget* w)
        {
            const int r = g->rowCount();
            g->addWidget(new QLabel(caption, w->parentWidget()), r, 0);
            g->addWidget(w, r, 1);
        }
    } rows{grid};
    Rows* f = &rows;
    if (!chem) {
        productList = entryLookup(this, QStringLiteral("lstprd"), QStringLiteral("lineprd"),
                                  QStringLiteral("SELECT name, acut, mweight, id FROM mprd ORDER BY name"));
        // A party is offered if it meets the condition for either set of schedules, debsch or
        // crdsch.
        const QString sql = QStringLiteral("SELECT name, id FROM mas WHERE %1 OR %2 ORDER BY name")
                                .arg(schedulesCondition(ctx().debsch), schedulesCondition(ctx().crdsch));
        partyList = entryLookup(this, QStringLiteral("lstparty"), QStringLiteral("lineparty"), sql);
        thanBox = batchNumberBox(this, QStringLiteral("txtthan"), 5, 2);
        cutLabel = batchFramedLabel(this, true);
        meterLabel = batchFramedLabel(this, true);
        weightLabel = batchFramedLabel(this, true);
        f->addRow(QStringLiteral("Product / Quality"), productList);
        f->addRow(QStringLiteral("Party"), partyList);
        f->addRow(QStringLiteral("Than"), thanBox);
        f->addRow(QStringLiteral("A.Cut"), cutLabel);
        f->addRow(QStringLiteral("A.Meter"), meterLabel);
        f->addRow(QStringLiteral("P.M. Weight"), weightLabel);
        // Two events lead to the same calculation: leaving the product list, which may change the
        // cut, and any change of the than.
        productList->onLeave = [this] { productLeft(); };
        connect(thanBox, &QLineEdit::textChanged, this, [this] { productLeft(); });
    } else {
        chemicalList = entryLookup(this, QStringLiteral("lstcprd"), QStringLiteral("linecprd"),
                                   QStringLiteral("SELECT name, ptype, price, id FROM mcprd ORDER BY name"));
        pdqtyBox = batchNumberBox(this, QStringLiteral("txtpdqty"), 5, 3);
        qtyBox = batchNumberBox(this, QStringLiteral("txtcqty"), 5, 3);
        usedInLabel = batchFramedLabel(this);
        rateBox = batchNumberBox(this, QStringLiteral("txtrate"), 6, 2);
        amountLabel = batchFramedLabel(this, true);
        // Given as a function and not as finished text, because m_unit is only set in Load. Text
        // built here would hold the unit from before that.
        processList = entryLookup(this, QStringLiteral("lstproc"), QStringLiteral("lineproc"), std::function<QString()>([this] {
                                      return QStringLiteral("SELECT name, id FROM mproc WHERE id_munit = %1 AND ptype = %2 ORDER BY name")
                                          .arg(idText(m_unit), QString::number(tradeKind().machinePtype));
                                  }));
        contractorList = entryLookup(this, QStringLiteral("lstcont"), QStringLiteral("linecont"),
                                     QStringLiteral("SELECT name, id FROM mcont ORDER BY name"));
        processDateBox = new txt(QStringLiteral("txtpdate"), this, txt::Type::Date);
        f->addRow(QStringLiteral("Colour / Chemical"), chemicalList);
        f->addRow(QStringLiteral("P.Drum Weight"), pdqtyBox);
        f->addRow(QStringLiteral("Tot.Weight"), qtyBox);
        f->addRow(QStringLiteral("Used In"), usedInLabel);
        f->addRow(QStringLiteral("Last Rate"), rateBox);
        f->addRow(QStringLiteral("Amount"), amountLabel);
        f->addRow(QStringLiteral("Process/Machine No."), processList);
        f->addRow(QStringLiteral("Contractor"), contractorList);
        f->addRow(QStringLiteral("Process Date"), processDateBox);
        chemicalList->onLeave = [this] { chemicalLeft(); };
        // Quantity and rate both drive the amount. The per-drum weight has no such link, as it
        // does not enter into the amount.
        connect(qtyBox, &QLineEdit::textChanged, this, [this] { amountAgain(); });
        connect(rateBox, &QLineEdit::textChanged, this, [this] { amountAgain(); });
    }
    auto* buttons = new QHBoxLayout;
    btnSave = new QPushButton(QStringLiteral("&Save"), this);
    btnExit = new QPushButton(QStringLiteral("E&xit"), this);
    btnSave->setObjectName(QStringLiteral("cmdsave"));
    btnExit->setObjectName(QStringLiteral("cmdexit"));
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    v->addLayout(buttons);
    // The dialog closes only after a successful save; a refusal or a failed write leaves it open
    // with the entries in place.
    connect(btnSave, &QPushButton::clicked, this, [this] {
        if (cmdsave()) accept();
    });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

void FinishLineScreen::Load()
{
    const HandOver& h = handover();
    m_host = handedOn<LineScreenHost>(h.callFromForm1);
    m_uid = h.uid21;
    m_unit = h.unitcd21;
    // -99 marks a new line. The code tests only whether m_euid is above 0, so zero or any negative
    // number is treated as new as well.
    m_euid = h.addmode21 ? -99 : h.euid21;
    // Only one variant's lists exist, and those of the other must be null to be skipped here. This
    // comes before the stored line is read, because its ids are selected in lists that have been
    // set up.
    for (dropdownlst* d : {productList, partyList, chemicalList, processList, contractorList})
        if (d) {
            d->init();
            if (d->onInitproc) d->onInitproc();
        }
    Connection* c = company();
    // A new line, or no connection, ends here with a blank date, which cmdsave refuses until one
    // is entered.
    if (m_euid <= 0 || !c) {
        if (processDateBox) processDateBox->setValue(QDate());
        productLeft();
        return;
    }
    setWindowTitle(chemical ? QStringLiteral("Edit Chemical") : QStringLiteral("Edit Marka"));
    // One query serves both variants, and each takes its own columns by position; qty is the than
    // of a cloth line and the weight of a chemical line.
    const QString sql = QStringLiteral("SELECT id_mprd, id_mas, qty, id_mcprd, pdqty, rate, id_mproc, id_mcont, pdate FROM %1 WHERE euid = %2")
                            .arg(QLatin1String(tradeKind().lines), idText(m_euid));
    if (c->forEachRow(sql, [&](const RawRow& r) {
            if (!chemical) {
                productList->setSeleval(r.text(0).toLongLong());
                partyList->setSeleval(r.text(1).toLongLong());
                setNumber(thanBox, r.decimal(2));
            } else {
                chemicalList->setSeleval(r.text(3).toLongLong());
                setNumber(pdqtyBox, r.decimal(4));
                setNumber(qtyBox, r.decimal(2));
                setNumber(rateBox, r.decimal(5));
                processList->setSeleval(r.text(6).toLongLong());
                contractorList->setSeleval(r.text(7).toLongLong());
                processDateBox->setValue(c8tod(r.text(8).trimmed()));
                // Comes after the chemical has been selected, since the ptype is looked up from
                // the list's current choice.
                usedInLabel->setText(procname(int(numOf(lookupValue(chemicalList, QStringLiteral("ptype"))).toLongLong())));
            }
        }) < 0)
        msg::serverError(c->lastError());
    // Both are called for either variant, as each does nothing on the one it is not meant for.
    productLeft();
    amountAgain();
}

void FinishLineScreen::productLeft()
{
    if (chemical) return;
    // Cut and per-meter weight from the product; meters from the than.
    const Decimal cut = numOf(lookupValue(productList, QStringLiteral("acut")));
    const Decimal pmw = numOf(lookupValue(productList, QStringLiteral("mweight")));
    cutLabel->setText(cut.toString(3));
    // A cut of 1.115 and a than of 2.25 make 2.50875, shown as 2.509.
    meterLabel->setText((cut * numberIn(thanBox)).rounded(3).toString(3));
    weightLabel->setText(pmw.toString(3));
}

void FinishLineScreen::chemicalLeft()
{
    const qint64 id = lookupId(chemicalList);
    if (id == 0) return;
    // Comes before the test for a stored line, so the label follows a changed chemical even where
    // the rate is left alone.
    usedInLabel->setText(procname(int(numOf(lookupValue(chemicalList, QStringLiteral("ptype"))).toLongLong())));
    // A stored line keeps its rate.
    if (m_euid > 0) return;
    const BatchKind& k = tradeKind();
    // The kind's rule decides between the proposed rate and the price in the chemical list. Either
    // is rounded to the two decimals the rate box takes.
    setNumber(rateBox, (k.rate.kind == RateRule::LastPurchase ? proposedRate(company(), k, id)
                                                              : numOf(lookupValue(chemicalList, QStringLiteral("price"))))
                           .rounded(2));
    amountAgain();
}

void FinishLineScreen::amountAgain()
{
    // A quantity of 1.255 at a rate of 45.30 makes 56.8515, shown as 56.85.
    if (chemical) amountLabel->setText((numberIn(qtyBox) * numberIn(rateBox)).rounded(2).toString(2));
}

bool FinishLineScreen::cmdsave()
{
    // Shows the message, moves the focus to the box concerned and returns false, so that each
    // check can leave cmdsave in one statement.
    auto refuse = [](const char* text, QWidget* focus) {
        msg::error(QString::fromLatin1(text), QStringLiteral("ZAV:Error"));
        focus->setFocus();
        return false;
    };
    FinishLine l;
    l.euid = m_euid;
    if (!chemical) {
        // The type tells the lines of one table apart: the batch list reads type 3 into its cloth
        // grid and type 1 into its consumption grid.
        l.type = 3;
        l.product = lookupId(productList);
        l.party = lookupId(partyList);
        l.than = numberIn(thanBox);
        if (l.product == 0) return refuse("Please Select Product/Quality", productList);
        if (l.than.isZero()) return refuse("Than Zero Not Allowed", thanBox);
        // Taken from the product list and not from the labels, which hold text cut to three
        // decimals.
        l.acut = numOf(lookupValue(productList, QStringLiteral("acut")));
        l.perMeterWeight = numOf(lookupValue(productList, QStringLiteral("mweight")));
    } else {
        l.type = 1;
        l.processDate = processDateBox->value().toDate();
        l.process = lookupId(processList);
        l.contractor = lookupId(contractorList);
        if (!l.processDate.isValid()) return refuse("Blank date not allowed", processDateBox);
        if (l.process == 0) return refuse("Process/Machine No. Not Selected", processList);
        if (l.contractor == 0) return refuse("Contractor Name Is Not Selected", contractorList);
        l.chemical = lookupId(chemicalList);
        l.ptype = l.chemical ? int(numOf(lookupValue(chemicalList, QStringLiteral("ptype"))).toLongLong()) : 0;
        l.pdqty = numberIn(pdqtyBox);
        l.qty = numberIn(qtyBox);
        l.rate = numberIn(rateBox);
    }
    Connection* c = company();
    // The header is read at each save and not kept from Load, so the line is stored against the
    // batch as it stands now. Without a connection or a header nothing is written.
    const std::optional<FinishHeader> h = c ? readFinishHeader(c, tradeKind(), m_uid) : std::nullopt;
    if (!h) {
        msg::serverError(c ? c->lastError() : QString());
        return false;
    }
    const FinishResult r = saveFinishLine(c, tradeKind(), *h, l, ctx().branchcode.trimmed().toLongLong());
    if (!r.ok) {
        msg::serverError(r.message);
        return false;
    }
    // The host is optional. It is told the id of the saved line before its grid is rebuilt. The
    // result of cmdcalc is ignored, because the line is already stored and the dialog can close
    // either way.
    if (m_host) {
        m_host->setCurrentLine(r.id);
        m_host->rebuildLineGrid();
        (void)m_host->cmdcalc();
    }
    return true;
}
