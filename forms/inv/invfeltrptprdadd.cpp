/*
 * Lets the user enter or change one line of a felt report and hands the result back to the report
 * entry. The constructor builds the boxes and takes the report, line, mode and host from the
 * shared hand-over; Load() must run next, because it fills the lists and settles the mode. Leaving
 * a box recomputes the amount, and save() checks the values, stores them through saveFeltLine and
 * then makes the host redraw. m_addmode decides whether a save inserts and stays open or updates
 * and closes.
 */
#include "invfeltrptprdadd.h"
#include "context.h"
#include "connection.h"
#include "dropdownlst.h"
#include "feltreports.h"
#include "handover.h"
#include "lookups.h"
#include "numbers.h"
#include "resultset.h"
#include "screenlook.h"
#include "screens.h"
#include "txt.h"
#include "voucherhosts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

invfeltrptprdadd::invfeltrptprdadd(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("invfeltrptprdadd"));
    setWindowTitle(QStringLiteral("Item Modification Window"));
    plainModalScreen(this);
    // The hand-over is shared between screens, so its values are copied into members here; save()
    // later writes the stored line's id back into it.
    const HandOver& h = handover();
    m_invuid = h.uid21;
    m_euid = h.euid21;
    m_addmode = h.addmode21;
    m_host = handedOn<LineScreenHost>(h.callFromForm1);

    auto* top = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // Room for the boxes' appearance buttons at their right.
    g->setColumnMinimumWidth(2, 56);
    top->addLayout(g);
    int row = 0;
    // Each call fills one grid row, so the order of the put() calls is the order on screen. The
    // label takes its object name from the widget, which must therefore be named before it is
    // passed in.
    auto put = [&](const QString& caption, QWidget* w) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(QStringLiteral("lbl") + w->objectName());
        g->addWidget(l, row, 0);
        g->addWidget(w, row++, 1);
    };
    partyList = entryLookup(this, QStringLiteral("lstmas"), QStringLiteral("feltlinemas"),
                            QStringLiteral("select name, add1, city, id from mas order by name"), QStringLiteral("acc"), 3,
                            QStringLiteral("300,150,150"));
    productList = entryLookup(this, QStringLiteral("lstprd"), QStringLiteral("feltlineprd"),
                              QStringLiteral("select icode, name, cast(cast(price as decimal(14,2)) as char) as sprice, price, id "
                                             "from mprd order by icode, name"),
                              QStringLiteral("prd"), 3, QStringLiteral("120,150,70"));
    auto box = [this](const char* name, int digits, int decimals) {
        auto* t = new txt(QLatin1String(name), this, txt::Type::Number);
        t->setDecimals(decimals);
        // The length counts the decimal point as well: the rate with 7 digits and 3 decimals gets
        // 7 + 4 = 11 characters, the inward number with no decimals gets 6.
        t->setMaxLength(digits + (decimals > 0 ? decimals + 1 : 0));
        return t;
    };
    inwardBox = box("txtinwardno", 6, 0);
    outBox = box("txtoutno", 6, 0);
    pcsBox = box("txtpcs", 6, 2);
    rateBox = box("txtprice", 7, 3);
    amountBox = box("txtamt", 12, 2);
    amountBox->setEnabled(false);
    put(QStringLiteral("Party"), partyList);
    put(QStringLiteral("Product"), productList);
    put(QStringLiteral("Inward No"), inwardBox);
    put(QStringLiteral("Out. No"), outBox);
    put(QStringLiteral("THAN"), pcsBox);
    put(QStringLiteral("Rate"), rateBox);
    put(QStringLiteral("Amount"), amountBox);
    auto* buttons = new QHBoxLayout;
    btnSave = new QPushButton(QStringLiteral("&Save"), this);
    btnSave->setObjectName(QStringLiteral("cmdsave"));
    btnExit = new QPushButton(QStringLiteral("E&xit"), this);
    btnExit->setObjectName(QStringLiteral("cmdexit"));
    for (QPushButton* b : {btnSave, btnExit}) {
        // In a QDialog an auto-default button would be pressed by Enter from another box, which
        // could save the line too early.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    top->addLayout(buttons);
    productList->onLeave = [this] { productLeft(); };
    for (txt* t : {inwardBox, outBox, pcsBox, rateBox}) t->onLostevent = [this] { cmdAmtCal(); };
    connect(btnSave, &QPushButton::clicked, this, [this] { save(); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 300);
}

Decimal invfeltrptprdadd::value(txt* box) const { return numOf(box->value()); }

bool invfeltrptprdadd::Load()
{
    // The lists are filled before a stored party and product are selected in them further down.
    for (dropdownlst* d : {partyList, productList}) d->init();
    // Without a valid line id the window falls back to adding, even when the caller asked for an
    // edit.
    if (m_addmode || m_euid <= 0) {
        m_addmode = true;
        for (txt* t : {inwardBox, outBox, pcsBox, rateBox, amountBox}) t->setValue(QVariant::fromValue(Decimal()));
        partyList->setFocus();
        return true;
    }
    Connection* c = Connection::get(ctx().compcn);
    bool found = false;
    if (c)
        (void)c->forEachRow(QStringLiteral("select id_mas, id_mprd, inwardno, outno, pcs, price, amt from tftrpt where euid = %1")
                                .arg(idText(m_euid)),
                            [&](const RawRow& r) {
                                partyList->setSeleval(r.integer(0));
                                productList->setSeleval(r.integer(1));
                                txt* boxes[] = {inwardBox, outBox, pcsBox, rateBox, amountBox};
                                // Columns 0 and 1 are the two ids, so box i reads column i + 2.
                                // The boxes must stay in the order of the select list: inwardno,
                                // outno, pcs, price, amt.
                                for (unsigned i = 0; i < 5; ++i)
                                    boxes[i]->setValue(QVariant::fromValue(Decimal::fromString(QString::fromUtf8(r.bytes(i + 2)))));
                                found = true;
                            });
    if (!found) msg::error(QStringLiteral("The line is not there any more"));
    partyList->setFocus();
    return found;
}

void invfeltrptprdadd::productLeft()
{
    // A stored line keeps the rate it was saved with, even if its product is changed.
    if (!m_addmode) return;
    rateBox->setValue(QVariant::fromValue(numOf(lookupValue(productList, QStringLiteral("price"))).rounded(3)));
    cmdAmtCal();
}

void invfeltrptprdadd::cmdAmtCal() { amountBox->setValue(QVariant::fromValue(feltLineAmount(value(pcsBox), value(rateBox)))); }

QVector<SaveCheck> invfeltrptprdadd::saveChecks()
{
    return {
        {[this] { return !value(pcsBox).isPositive(); }, [] { return QStringLiteral("Than zero not allowed"); }, msg::kError, msg::Icon::Error, pcsBox},
        {[this] { return value(rateBox).isZero(); }, [] { return QStringLiteral("Zero Rate not allowed"); }, msg::kError, msg::Icon::Error,
         rateBox},
    };
}

bool invfeltrptprdadd::save()
{
    // The amount is computed again so that it matches the than and rate being stored, whichever
    // box had the focus last.
    cmdAmtCal();
    // The first check that fails stops the save, shows its text and puts the focus on its box;
    // nothing has been written by then.
    for (const SaveCheck& ch : saveChecks()) {
        if (!ch.fails()) continue;
        msg::show({ch.text(), ch.title, ch.icon});
        if (ch.focus) ch.focus->setFocus();
        return false;
    }
    FeltLine l;
    l.report = m_invuid;
    // Id 0 marks a new line. In add mode m_euid may already hold the line saved just before, so it
    // must not be passed on here.
    l.euid = m_addmode ? 0 : m_euid;
    l.party = lookupId(partyList);
    l.product = lookupId(productList);
    l.inwardno = value(inwardBox).toString(0).toLongLong();
    l.outno = value(outBox).toString(0).toLongLong();
    l.pcs = value(pcsBox);
    l.price = value(rateBox);
    const FeltResult r = saveFeltLine(l, ctx().branchcode.trimmed().toLongLong());
    if (!r.ok) {
        msg::serverError(r.message);
        return false;
    }
    m_euid = r.id;
    handover().euid21 = r.id;
    if (m_host) {
        // The host is told the line before it rebuilds, so that the rebuilt grid can stand on it;
        // cmdcalc() runs last, over the new rows.
        m_host->setCurrentLine(r.id);
        m_host->rebuildLineGrid();
        m_host->cmdcalc();
    }
    if (!m_addmode) {
        accept();
        return true;
    }
    // The next line: the same party, product and inward number, the next out number.
    for (txt* t : {pcsBox, rateBox, amountBox}) t->setValue(QVariant::fromValue(Decimal()));
    // An out number of 41 just saved gives 42 here. m_addmode stays true, so the next save stores
    // a further line.
    outBox->setValue(QVariant::fromValue(Decimal(l.outno + 1)));
    partyList->setFocus();
    return true;
}

void registerInvfeltrptprdaddScreen()
{
    registerScreen(QStringLiteral("forms\\inv\\invfeltrptprdadd"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invfeltrptprdadd>();
        // A null pointer tells the caller that there is no window to show; Load() has already
        // reported the reason.
        if (!s->Load()) return nullptr;
        return s;
    });
}
