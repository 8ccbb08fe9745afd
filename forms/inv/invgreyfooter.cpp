/*
 * Builds the amount page of grey and job-work vouchers and carries its values between the boxes
 * and the entry's calculation. Leaving a changed box calls runTotals; footer() gathers the typed
 * amounts for it, and showTotals() puts the derived ones back. A voucher is first shown through
 * clearForNew() or showStored(), while applySubtype() decides which parts are visible. The bill
 * difference is also kept as a number beside its box, because the box holds formatted text.
 */
#include "invgreyfooter.h"
#include "invfooter.h"
#include "mygrid.h"
#include "numbers.h"
#include "screenlook.h"
#include "txt.h"

#include <QGridLayout>
#include <QLabel>

namespace {

Decimal num(const txt* b) { return b->value().value<Decimal>(); }
void setNum(txt* b, const Decimal& d) { b->setValue(QVariant::fromValue(d)); }

} // namespace

GreyAmountPage::GreyAmountPage(QWidget* page, QObject* parent) : QObject(parent)
{
    // The page must already have a QGridLayout, to which two sections are added: purdtl, which can
    // be hidden, and below it the part that stays.
    auto* outer = static_cast<QGridLayout*>(page->layout());
    purdtl = new QWidget(page);
    purdtl->setObjectName(QStringLiteral("PURDTL"));
    auto* g = new QGridLayout(purdtl);
    g->setContentsMargins(0, 1, 0, 1);
    pairGridSpacing(g, 3);
    outer->addWidget(purdtl, outer->rowCount(), 0, 1, -1);
    int at = 0;
    // Places run four to a row through the shared counter, so inserting a box moves all the later
    // ones.
    const auto box = [&](QWidget* parent, QGridLayout* grid, const char* name, const char* caption, int digits, bool typed) {
        auto* b = new txt(QLatin1String(name), parent, txt::Type::Number);
        b->setDecimals(2);
        // Three more characters make room for the point and two decimals: 9 digits give 12, and
        // the percentages with 2 digits give 5, enough for 99.99.
        b->setMaxLength(digits + 3);
        b->setMinimumWidth(90);
        auto* l = new QLabel(QLatin1String(caption), parent);
        l->setObjectName(QStringLiteral("lbl") + QLatin1String(name));
        addPair(grid, at / 4, at % 4, l, b);
        ++at;
        if (!typed) {
            b->setReadOnly(true);
            b->setFocusPolicy(Qt::NoFocus);
        }
        return b;
    };
    sst = box(purdtl, g, "sst", "SST", 9, true);
    tplamt = box(purdtl, g, "tplamt", "TPL Amt", 9, true);
    slamt = box(purdtl, g, "slamt", "Sl Amount", 9, true);
    foldper = box(purdtl, g, "foldper", "Fold %", 2, true);
    foldamt = box(purdtl, g, "foldamt", "Fold", 9, true);
    discper = box(purdtl, g, "discper", "Dis %", 2, true);
    discount = box(purdtl, g, "discount", "Discount", 9, true);
    less = box(purdtl, g, "less", "Other Less", 9, true);
    postag = box(purdtl, g, "postag", "Post", 9, true);
    forwd = box(purdtl, g, "forwd", "Forwarding", 9, true);
    fret = box(purdtl, g, "fret", "Freight", 9, true);
    insu = box(purdtl, g, "insu", "Insurance", 9, true);
    checking = box(purdtl, g, "checking", "Checking", 9, true);
    packing = box(purdtl, g, "packing", "Packing", 9, true);
    asso = box(purdtl, g, "asso", "Association", 9, true);
    commiti = box(purdtl, g, "commiti", "Commity", 9, true);
    addamt = box(purdtl, g, "addamt", "Other Add", 9, true);
    tcsamt = box(purdtl, g, "tcsamt", "TCS", 9, true);
    totless = box(purdtl, g, "totless", "Tot.Less", 9, false);
    totadd = box(purdtl, g, "totadd", "Tot.Add", 9, false);
    lstamt = box(purdtl, g, "lstamt", "GST/TAX", 9, false);
    roff = box(purdtl, g, "roff", "R/off", 9, false);
    netamt = box(purdtl, g, "netamt", "Net Amount", 9, false);
    // Net amount and bill difference are shown with digit grouping, which a number box would not
    // hold, so both are switched to text.
    netamt->setValueType(txt::Type::Text);
    bnd = box(purdtl, g, "bnd", "Bill Diff.", 9, false);
    bnd->setValueType(txt::Type::Text);
    // The caption is found by the object name that box() built from "lbl" and the box name;
    // renaming the box would leave this pointer null.
    bndCaption = purdtl->findChild<QLabel*>(QStringLiteral("lblbnd"));

    // The line totals and the tax list are shown for every subtype.
    auto* rest = new QWidget(page);
    auto* r = new QGridLayout(rest);
    r->setContentsMargins(0, 1, 0, 1);
    pairGridSpacing(r, 3);
    outer->addWidget(rest, outer->rowCount(), 0, 1, -1);
    totBales = new QLabel(rest);
    totPcs = new QLabel(rest);
    totMeter = new QLabel(rest);
    totAmount = new QLabel(rest);
    int pair = 0;
    for (const auto& [caption, l] : std::initializer_list<std::pair<const char*, QLabel*>>{
             {"Tot.Bales", totBales}, {"Total Pcs", totPcs}, {"Total Meter", totMeter}, {"Total Amount", totAmount}})
        addPair(r, 0, pair++, new QLabel(QLatin1String(caption), rest), l);
    taxList = new mygrid(QStringLiteral("taxdtl"), rest);
    // The list only displays, so it is kept out of the Tab order.
    taxList->setFocusPolicy(Qt::NoFocus);
    taxList->setMaximumHeight(56);
    addPair(r, 1, 0, new QLabel(QStringLiteral("Tax Collected Detail"), rest), taxList, 2);

    // The computed boxes are missing here because they cannot be typed in. Unlike those of the
    // sales footer, these boxes run nothing when left with an unchanged value, zero or not.
    for (txt* b : {sst, tplamt, slamt, foldper, foldamt, discper, discount, less, postag, forwd, fret, insu, checking,
                   packing, asso, commiti, addamt})
        b->onLostevent = [this, b] {
            if (b->value() != b->oldvalue && runTotals) runTotals();
        };
    // The totals come first, so the header is up to date before the focus goes to the transport
    // page. The page changes even when TCS was not touched.
    tcsamt->onLostevent = [this] {
        if (tcsamt->value() != tcsamt->oldvalue && runTotals) runTotals();
        if (toLrPage) toLrPage();
    };
}

void GreyAmountPage::applySubtype(bool block, bool billDiff)
{
    purdtl->setVisible(block);
    // The state is held in a flag because a widget's isVisible() is also false while its tab is in
    // the background. The box lies inside the block, so both conditions are needed: with the block
    // hidden, billDiff() returns 0.
    m_billDiffShown = block && billDiff;
    bnd->setVisible(billDiff);
    if (bndCaption) bndCaption->setVisible(billDiff);
}

void GreyAmountPage::showBillDiff(const Decimal& d)
{
    // The exact value is kept for billDiff(), which then need not parse the grouped text.
    m_billDiff = d;
    bnd->setText(indianGrouped(d, 2));
}

GreyFooter GreyAmountPage::footer() const
{
    // Only typed amounts are collected; tax, round-off and net amount are results and do not go
    // back into the calculation.
    GreyFooter f;
    f.sst = num(sst);
    f.tplamt = num(tplamt);
    f.slamt = num(slamt);
    f.foldper = num(foldper);
    f.foldamt = num(foldamt);
    f.discper = num(discper);
    f.discount = num(discount);
    f.less = num(less);
    f.postag = num(postag);
    f.forwd = num(forwd);
    f.fret = num(fret);
    f.insu = num(insu);
    f.checking = num(checking);
    f.packing = num(packing);
    f.asso = num(asso);
    f.commiti = num(commiti);
    f.addamt = num(addamt);
    f.tcsamt = num(tcsamt);
    return f;
}

void GreyAmountPage::clearForNew(bool percents)
{
    // Round-off is absent from this list, and the two percentages follow only on request, so those
    // boxes keep what they showed for the previous voucher.
    for (txt* b : {sst, tplamt, slamt, foldamt, discount, less, postag, forwd, fret, insu, checking, packing, asso, commiti,
                   addamt, tcsamt, lstamt, totless, totadd})
        setNum(b, Decimal());
    if (percents) {
        setNum(foldper, Decimal());
        setNum(discper, Decimal());
    }
    netamt->setText(indianGrouped(Decimal(), 2));
    showBillDiff(Decimal());
}

void GreyAmountPage::showStored(const GreyFooter& f, bool percents, const Decimal& tax, const Decimal& net, const Decimal& billamt)
{
    const std::pair<txt*, Decimal> values[] = {
        {sst, f.sst}, {tplamt, f.tplamt}, {slamt, f.slamt}, {foldamt, f.foldamt}, {discount, f.discount}, {less, f.less},
        {postag, f.postag}, {forwd, f.forwd}, {fret, f.fret}, {insu, f.insu}, {checking, f.checking}, {packing, f.packing},
        {asso, f.asso}, {commiti, f.commiti}, {addamt, f.addamt}, {tcsamt, f.tcsamt}, {lstamt, tax}};
    for (const auto& [b, v] : values) setNum(b, v);
    if (percents) {
        setNum(foldper, f.foldper);
        setNum(discper, f.discper);
    }
    // Both sums are derived from the stored amounts, so they need no columns of their own in the
    // call.
    setNum(totless, f.totalLess());
    setNum(totadd, f.totalAdd());
    setNum(roff, Decimal());
    netamt->setText(indianGrouped(net, 2));
    // A net amount of 10500.00 against a party's bill of 10450.00 shows 50.00; a bill above the
    // net amount gives a negative difference.
    showBillDiff(net - billamt);
}

void GreyAmountPage::showTotals(const GreyTotals& t)
{
    // Fold and discount are written back because the calculation may derive them from their
    // percentages. The other typed amounts are left untouched.
    setNum(foldamt, t.footer.foldamt);
    setNum(discount, t.footer.discount);
    setNum(lstamt, t.tax);
    setNum(roff, t.roff);
    netamt->setText(indianGrouped(t.netamt, 2));
    showBillDiff(t.billDiff);
}

void GreyAmountPage::setLineTotals(int bales, const Decimal& pcs, const Decimal& meter, const Decimal& amt)
{
    totBales->setText(QString::number(bales));
    totPcs->setText(pcs.toString(2));
    totMeter->setText(meter.toString(2));
    totAmount->setText(amt.toString(2));
}

// Uses the same routine as the sales footer, and so the same local result set.
void GreyAmountPage::fillTaxList(const QString& summaryTable, qint64 uid) { fillTaxCollected(taxList, summaryTable, uid); }
