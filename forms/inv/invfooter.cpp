/*
 * Builds the amount and lorry-receipt boxes of the sales voucher and moves their values to and
 * from the bill calculation. Leaving a box calls runTotals, for which sundries() collects what was
 * typed and showTotals() writes the computed figures back into the same boxes. The callbacks are
 * set by the owner and are tested before use, so the footer also works while some are empty. The
 * leave rules compare a box with its oldvalue, the value it had before the visit. The tax list is
 * filled separately from a summary table.
 */
#include "invfooter.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screenlook.h"
#include "txt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QtDebug>

namespace {

// The name of the local result set behind the tax list. Each fill replaces the set under this one
// name, whichever page asked for it.
const QString kTaxList = QStringLiteral("invtaxcoll");

// A box that holds no Decimal reads as a default Decimal, since QVariant::value returns a
// default-constructed value when it cannot convert.
Decimal num(const txt* b) { return b->value().value<Decimal>(); }
void setNum(txt* b, const Decimal& d) { b->setValue(QVariant::fromValue(d)); }

// A grid of its own on `page`, below what the entry placed there.
QGridLayout* section(QWidget* page)
{
    // The static cast requires the page to have a QGridLayout already. The new section goes into
    // the first row after the existing ones and spans every column.
    auto* g = static_cast<QGridLayout*>(page->layout());
    auto* w = new QWidget(page);
    auto* inner = new QGridLayout(w);
    inner->setContentsMargins(0, 1, 0, 1);   // the Setup buttons stand a pixel above and below their boxes
    pairGridSpacing(inner, 3);
    g->addWidget(w, g->rowCount(), 0, 1, -1);
    return inner;
}

} // namespace

SalesFooter::SalesFooter(QWidget* a, QWidget* lr, QObject* parent) : QObject(parent)
{
    QGridLayout* g = section(a);
    int at = 0;
    // Boxes are numbered from n and wrap after perRow pairs: with four per row, box 6 lands in row
    // 1, pair 2. The counter is passed by reference, so the order of the calls fixes the places.
    auto place = [&](QWidget* page, QGridLayout* grid, int& n, const char* name, const QString& caption, txt::Type t, int perRow) {
        auto* b = new txt(QLatin1String(name), page, t);
        auto* l = new QLabel(caption, page);
        // The first three letters are dropped, so "txtsst" gets the label "lblsst".
        l->setObjectName(QStringLiteral("lbl") + QLatin1String(name).mid(3));
        addPair(grid, n / perRow, n % perRow, l, b);
        ++n;
        return b;
    };
    auto amount = [&](const char* name, const char* caption, bool typed = true) {
        txt* b = place(a, g, at, name, QLatin1String(caption), txt::Type::Number, 4);
        b->setDecimals(2);
        b->setMaxLength(12);   // 999999999.99
        b->setMinimumWidth(90);
        // Computed boxes are read-only and skipped by Tab, because the next run of the totals
        // would overwrite them anyway.
        if (!typed) {
            b->setReadOnly(true);
            b->setFocusPolicy(Qt::NoFocus);
        }
        return b;
    };
    sst = amount("txtsst", "SST");
    onprcnt = amount("txtonprcnt", "On %");
    onamt = amount("txtonamt", "On Amount");
    forAmt = amount("txtfor", "FOR");
    less = amount("txtless", "Other Less");
    othlesspr = amount("txtothlesspr", "Less %");
    othless = amount("txtothless", "Less Amt");
    tpthan = amount("txttpthan", "TP LESS", false);
    fret = amount("txtfret", "Freight");
    insu = amount("txtinsu", "Insurance");
    postag = amount("txtpostag", "Forwad/Post");
    addamt = amount("txtaddamt", "Other Add");
    totless = amount("txttotless", "Tot.Less", false);
    totadd = amount("txttotadd", "Tot.Add", false);
    lstamt = amount("txtlstamt", "GST", false);
    roff = amount("txtroff", "R/off");
    roff->setReadOnly(true);   // it takes the focus: leaving it leads on to the LR page
    roff->setMaxLength(9);     // 999999.99
    netamt = amount("txtnetamt", "Net Amount", false);
    // The net amount is shown as grouped text rather than as a number, so this box is not one to
    // read back with num().
    netamt->setValueType(txt::Type::Text);
    tcsamt = amount("txttcsamt", "TCS Amount");
    tcsyn = new QComboBox(a);
    tcsyn->setObjectName(QStringLiteral("cmbtcsyn"));
    tcsyn->addItem(QStringLiteral("Yes"), 1);
    tcsyn->addItem(QStringLiteral("No"), 2);
    addPair(g, at / 4, at % 4, new QLabel(QStringLiteral("TCS Apply"), a), tcsyn);
    ++at;

    // The 18 boxes and the TCS choice make 19 places in rows 0 to 4; 19 / 4 + 1 puts the sums in
    // row 5, clear of them.
    int row = at / 4 + 1;
    totBales = new QLabel(a);
    totPcs = new QLabel(a);
    totMeter = new QLabel(a);
    totAmount = new QLabel(a);
    const QList<std::pair<const char*, QLabel*>> sums = {
        {"Tot.Bales", totBales}, {"Total Pcs", totPcs}, {"Total Meter", totMeter}, {"Total Amount", totAmount}};
    int pair = 0;
    for (const auto& [caption, l] : sums) addPair(g, row, pair++, new QLabel(QLatin1String(caption), a), l);
    totBales->setObjectName(QStringLiteral("lbltotbales"));
    taxList = new mygrid(QStringLiteral("lsttaxcoll"), a);
    taxList->setFocusPolicy(Qt::NoFocus);
    taxList->setMaximumHeight(56);
    addPair(g, row + 1, 0, new QLabel(QStringLiteral("Tax Collected Detail"), a), taxList, 2);

    QGridLayout* l = section(lr);
    int n = 0;
    grno = place(lr, l, n, "txtgrno", QStringLiteral("L.R.No."), txt::Type::Text, 3);
    grdt = place(lr, l, n, "txtgrdt", QStringLiteral("Date"), txt::Type::Date, 3);
    weightpcs = place(lr, l, n, "txtweightpcs", QStringLiteral("Appx.Weight"), txt::Type::Number, 3);
    tptfret = place(lr, l, n, "txttptfret", QStringLiteral("Freight"), txt::Type::Number, 3);
    confno = place(lr, l, n, "txtconfno", QStringLiteral("Party Order no & Date"), txt::Type::Text, 3);
    confdt = place(lr, l, n, "txtconfdt", QStringLiteral("Date"), txt::Type::Date, 3);
    for (txt* d : {grdt, confdt}) d->datecheck = false;
    for (txt* b : {grno, grdt, weightpcs, tptfret, confno, confdt}) watchLrBox(b);

    m_boxes = {sst, onprcnt, onamt, forAmt, less, othlesspr, othless, tpthan, fret, insu, postag, addamt,
               totless, totadd, lstamt, roff, netamt, tcsamt};
    // The computed boxes are left out here. The two percentages and the round-off get rules of
    // their own below.
    for (txt* b : {sst, onamt, forAmt, less, othless, fret, insu, postag, addamt, tcsamt})
        b->onLostevent = [this, b] { sundryLeft(b); };
    onprcnt->onLostevent = [this] { onPercentLeft(); };
    othlesspr->onLostevent = [this] { lessPercentLeft(); };
    roff->onLostevent = [this] {
        if (toLrPage) toLrPage();
    };
    // activated fires for a choice made by the user and not for setCurrentIndex, so loading a
    // voucher does not start the totals.
    connect(tcsyn, &QComboBox::activated, this, [this] {
        if (runTotals) runTotals();
    });
}

void SalesFooter::watchLrBox(txt* box)
{
    // A handler already on the box is kept and runs first, so watching a box adds to its rule
    // instead of replacing it. The totals run only when the value really changed.
    const auto before = box->onLostevent;
    box->onLostevent = [this, box, before] {
        if (before) before();
        if (box->value() != box->oldvalue && runTotals) runTotals();
    };
}

bool SalesFooter::ownsBox(const QWidget* w) const
{
    // m_boxes holds the number boxes of the amount page; the LR boxes are compared separately, and
    // the TCS choice belongs to neither group.
    for (const txt* b : m_boxes)
        if (b == w) return true;
    for (const txt* b : {grno, grdt, weightpcs, tptfret, confno, confdt})
        if (b == w) return true;
    return false;
}

BillSundries SalesFooter::sundries() const
{
    BillSundries s;
    s.sst = num(sst);
    s.onprcnt = num(onprcnt);
    s.onamt = num(onamt);
    s.forAmt = num(forAmt);
    s.less = num(less);
    s.othlesspr = num(othlesspr);
    s.othless = num(othless);
    s.tpthan = num(tpthan);
    s.fret = num(fret);
    s.insu = num(insu);
    s.postag = num(postag);
    s.addamt = num(addamt);
    // The choice is coded 1 for Yes and 2 for No. Anything but the second entry gives 1, so the 0
    // of a stored bill comes back as 1.
    s.tcsyn = tcsyn->currentIndex() == 1 ? 2 : 1;
    s.tcsamt = num(tcsamt);
    return s;
}

void SalesFooter::setSundries(const BillSundries& s, bool stored)
{
    setNum(sst, s.sst);
    setNum(onprcnt, s.onprcnt);
    setNum(onamt, s.onamt);
    setNum(forAmt, s.forAmt);
    setNum(less, s.less);
    setNum(othlesspr, s.othlesspr);
    setNum(othless, s.othless);
    setNum(tpthan, s.tpthan);
    setNum(fret, s.fret);
    setNum(insu, s.insu);
    setNum(postag, s.postag);
    setNum(addamt, s.addamt);
    // A stored bill shows its own choice (0, TCS not applying, reads as Yes); a new one keeps
    // the choice of the last voucher.
    if (stored) tcsyn->setCurrentIndex(s.tcsyn == 2 ? 1 : 0);
    // A new voucher starts without TCS even though the Yes/No choice above is carried over.
    setNum(tcsamt, stored ? s.tcsamt : Decimal());
}

void SalesFooter::showTotals(const BillTotals& t, int lines)
{
    // Only figures the calculation can change are written back; typed sundries such as freight
    // stay as they are. On % and On Amount are among those written, so a percentage can bring its
    // amount with it.
    setNum(onprcnt, t.onprcnt);
    setNum(onamt, t.onamt);
    setNum(insu, t.insu);
    setNum(tpthan, t.tpless);
    setNum(totless, t.deductions);
    setNum(totadd, t.additions);
    setNum(lstamt, t.lstamt1);
    setNum(roff, t.roamt);
    setNum(tcsamt, t.tcsamt);
    netamt->setText(indianGrouped(t.netamt, 0));
    // With no lines the bale count is shown as 0, whatever the totals carry.
    totBales->setText(QString::number(lines > 0 ? t.nobales : 0));
}

void SalesFooter::setLineTotals(const Decimal& pcs, const Decimal& meter, const Decimal& amt)
{
    totPcs->setText(pcs.toString(2));
    totMeter->setText(meter.toString(2));
    totAmount->setText(amt.toString(2));
}

void fillTaxCollected(mygrid* list, const QString& summaryTable, qint64 uid)
{
    // The query runs only for a saved voucher with a summary table. No connection, an error and
    // zero rows all end the same way: an empty local set is created, so the grid does not keep the
    // rows of the previous voucher.
    Connection* c = Connection::get(ctx().compcn);
    bool ok = false;
    if (c && !summaryTable.isEmpty() && uid > 0)
        ok = c->query(QStringLiteral("select t.name, lpad(cast(h.tsale as decimal(16,2)), 10, ' ') as tsale, "
                                     "lpad(cast(h.lstamt as decimal(16,2)), 10, ' ') as lstamt from %1 h "
                                     "inner join mstcat t on t.id = h.id_mstcat where h.uid = %2 order by t.name")
                             .arg(summaryTable, idText(uid)),
                         kTaxList)
             > 0;
    if (!ok) local::create(kTaxList, {{QStringLiteral("name"), Kind::Text, 30, 0}});
    list->setRowSource(kTaxList);
    list->cols = 3;
    list->colsheading = QStringLiteral("Tax Type,Collected on,Tax Amt");
    list->colswidth = QStringLiteral("80,80,80");
    list->my_init();
}

void SalesFooter::fillTaxList(const QString& summaryTable, qint64 uid) { fillTaxCollected(taxList, summaryTable, uid); }

// ---- Leave rules --------------------------------------------------------------------------

void SalesFooter::sundryLeft(txt* box)
{
    // A sundry cleared to 0 from another value runs the totals too, so the old amount does not
    // stay stored.
    const Decimal was = box->oldvalue.value<Decimal>();
    // Going from 0 to 0 does nothing, and 50 to 0 runs the totals. A value other than 0 runs them
    // even when it was not changed.
    if ((!num(box).isZero() || !was.isZero()) && runTotals) runTotals();
}

void SalesFooter::onPercentLeft()
{
    // The order of the conditions matters: the question appears only if the setting is on, and the
    // discounts are cleared only after Yes. The error is shown only when that clearing reports
    // failure; either way the percentage rule below still runs.
    if (setting(QStringLiteral("DISCAFTSSTLESS")).toBool()
        && msg::confirm(QStringLiteral("Update Item Detail"), QStringLiteral("ZAV:Alert"), true) && clearLineDiscounts
        && !clearLineDiscounts())
        msg::error(QStringLiteral("The line discounts could not be set to 0"));
    const Decimal p = num(onprcnt);
    if (p.isZero() || p == onprcnt->oldvalue.value<Decimal>()) return;
    // The old amount is cleared so that the run gets the new percentage with an amount of 0, not
    // with the amount of the former percentage.
    setNum(onamt, Decimal());
    if (runTotals) runTotals();
}

void SalesFooter::lessPercentLeft()
{
    const Decimal p = num(othlesspr);
    // A percentage of 0 or an unchanged one leaves the amount alone, so an amount typed by hand
    // survives passing through this box.
    if (p.isZero() || p == othlesspr->oldvalue.value<Decimal>()) return;
    const Decimal total = totalAmount ? totalAmount() : Decimal();
    // Not rounded here: the totals store it with two decimals.
    othless->setDecimals(5);
    // A line total of 1234.50 at 2.5 % gives 30.8625; two decimals would already cut that here.
    setNum(othless, total * p / Decimal(100));
    if (runTotals) runTotals();
}
