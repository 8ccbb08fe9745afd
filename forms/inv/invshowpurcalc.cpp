// The consumables entry's calculation: the footer on screen goes to the bill totals run, and
// what the run worked out comes back into the footer's shown boxes.
#include "invshowpuradd.h"

#include "dropdownlst.h"
#include "greytotals.h"
#include "registry.h"
#include "txt.h"

#include <QCheckBox>
#include <QLabel>

namespace {
Decimal dec(const txt* t) { return t->value().value<Decimal>(); }
// A picker that is missing or not visible gives 0, so a choice left in a control the subtype does
// not show never reaches the run. isVisible is also false while the screen itself is hidden.
qint64 code(dropdownlst* l) { return l && l->isVisible() ? l->seleval().toLongLong() : 0; }
} // namespace

ConsEntry invshowpuradd::consEntry()
{
    ConsEntry e;
    // The amounts container is hidden where the subtype has no amounts: zero throughout.
    if (amountPage->isVisibleTo(this) || m_subtype == u"SLI" || m_subtype == u"PUR" || m_subtype == u"POR") {
        e.footer = {dec(addtxBox), dec(lesstxBox), dec(discperBox), dec(addamtBox), dec(lessBox), dec(tcsBox)};
        e.etax = etaxBox->isChecked();
        // The master and the two accounts count only while the box is ticked; unticked they go as
        // 0, even if the pickers still hold a choice. The charges and the date below are read
        // either way.
        e.etaxMaster = e.etax ? etaxList->seleval().toLongLong() : 0;
        e.etAccount1 = e.etax ? etAccount1->seleval().toLongLong() : 0;
        e.etAccount2 = e.etax ? etAccount2->seleval().toLongLong() : 0;
        e.etcharg = dec(etchargBox);
        e.etcharg1 = dec(etcharg1Box);
        e.etdate = etdateBox->value().toDate();
    }
    e.billAmount = dec(billAmtBox);
    e.transport = transportList->seleval().toLongLong();
    e.nobales = dec(balesBox);
    e.grno = grnoBox->text();
    e.grdt = grdtBox->value().toDate();
    e.remark = remarkBox->text();
    e.remarkb = remarkbBox->text();
    e.tptfret = dec(freightBox);
    e.revBook = m_isrevbook;
    e.godown = m_gdwnid;
    e.godownPicked = code(godownList);
    e.unitPicked = code(unitList);
    e.transfer = transferBox->isChecked();
    e.stamp = clock ? clock() : 0;
    return e;
}

bool invshowpuradd::cmdcalc()
{
    if (m_invuid <= 0) return false;
    BillRun run;
    run.family = m_family;
    run.uid = m_invuid;
    run.stored = false;
    run.date = voucherDate();
    run.cons = consEntry();
    run.consumablesEntry = true;
    // The run gets a snapshot of the boxes, so a refused run leaves the footer exactly as the
    // clerk typed it.
    const BillRunResult r = runBillTotals(run);
    if (!r.ok) return false;
    const ConsTotals& t = r.cons;
    const auto show = [](txt* box, const Decimal& v) { box->setValue(QVariant::fromValue(v)); };
    show(lstBox, t.tax);
    show(cstBox, t.cst);
    // A challan refreshes only the two tax boxes above; its rounding, net and less-tax boxes keep
    // what they held.
    if (!t.challan) {
        show(lesstxBox, t.footer.lesstx);
        show(roBox, t.roff);
        show(netBox, t.netamt);
        // SLI has no bill difference to show. POR takes its Bill Amount from the run, while for
        // other subtypes the clerk's own figure stays and only the difference is shown.
        if (m_subtype != u"SLI") {
            show(billDiffBox, t.billDiff);
            if (m_subtype == u"POR") show(billAmtBox, t.billAmount);
        }
    }
    return true;
}

void invshowpuradd::cmdGSTCalc()
{
    if (m_subtype != u"PUR" || m_invuid <= 0) return;
    const QDate gst = setting(QStringLiteral("GSTDATE")).toDate();
    // The start date itself counts: with GSTDATE 1 July, a voucher of 30 June is skipped and one
    // of 1 July runs.
    if (!gst.isValid() || voucherDate() < gst) return;
    greyPurchaseGst(m_invuid, m_family.invflh);
}

void invshowpuradd::cmdTDS()
{
    if (m_subtype != u"PUR" || m_invuid <= 0) return;
    runPurchaseTds(m_invuid, m_family.invflh);
}

void invshowpuradd::cmdRevChange()
{
    const bool rev = m_isreverse;
    lstBox->setToolTip(rev ? QStringLiteral("REVERSE GST") : QStringLiteral("GST/TAX"));
    // The label is found by object name, "lbl" plus the box's name; renaming either one leaves
    // only the tooltip changing.
    if (QLabel* l = findChild<QLabel*>(QStringLiteral("lbl") + lstBox->objectName())) l->setText(rev ? QStringLiteral("REVERSE GST") : QStringLiteral("GST/TAX"));
    cstBox->setVisible(!rev);
    if (!rev)
        for (txt* b : {addtxBox, lesstxBox, discperBox, cstBox}) b->setVisible(true);
}

void invshowpuradd::calcTriggers()
{
    // The earlier hook is kept and runs first, so the calculation sees its changes. Each call of
    // calcTriggers wraps the hooks again, so a second call would run cmdcalc twice per leaving.
    const auto chain = [this](std::function<void()>& hook, bool onlyChanged, txt* box) {
        std::function<void()> before = hook;
        hook = [this, before, onlyChanged, box] {
            if (before) before();
            if (!onlyChanged || box->value() != box->oldvalue) cmdcalc();
        };
    };
    for (txt* b : {addtxBox, lesstxBox, discperBox}) chain(b->onLostevent, false, b);
    for (txt* b : {lstBox, addamtBox, lessBox, tcsBox, grnoBox, balesBox, grdtBox, remarkBox, remarkbBox, freightBox, etchargBox,
                   etcharg1Box, etdateBox})
        chain(b->onLostevent, true, b);
    for (dropdownlst* l : {transportList, etaxList, etAccount2}) {
        std::function<void()> before = l->onLeave;
        l->onLeave = [this, before] {
            if (before) before();
            cmdcalc();
        };
    }
    // clicked comes only from the user, not from setChecked, so filling the box while loading
    // starts no run.
    connect(etaxBox, &QCheckBox::clicked, this, [this] { cmdcalc(); });
}
