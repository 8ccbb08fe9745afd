// The sales voucher entry's lines area, footer and key table: how the entry hands its voucher to
// the lines area, what leaving the footer boxes does, and the keys that move between header,
// lines and footer.
#include "invshowadd.h"
#include "rights.h"
#include "policies.h"
#include "entryparts.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "keycodes.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "handover.h"
#include "txt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>

namespace {

bool on(const char* name) { return setting(QLatin1String(name)).toBool(); }

} // namespace

// Wires the lines area and the footer to this voucher through callbacks that capture the screen,
// so each reads the voucher as it stands when called, not as it was at build time. The LR boxes,
// the transport list and the pages must already exist when this runs, since it configures them.
// The lines area is made first because the footer's amount callback asks it for its total.
void invshowadd::buildLinesAndFooter()
{
    lines = new SalesLineArea(lineArea);
    lineArea->layout()->addWidget(lines);
    lines->host = this;
    lines->state = [this] { return lineState(); };
    lines->runTotals = [this] { cmdcalc(); };
    lines->linesPresent = [this](bool any) {
        amountPage->setEnabled(any);
        lrPage->setEnabled(any);
    };

    footer = new SalesFooter(amountPage, lrPage, this);
    footer->runTotals = [this] { cmdcalc(); };
    footer->totalAmount = [this] { return lines->totalAmount(); };
    // Focus is set here as well as in the tab handler below, because QTabWidget emits
    // currentChanged only when the page really changes; a call with the LR page already in front
    // would otherwise leave the focus where it was.
    footer->toLrPage = [this] {
        footerPages->setCurrentWidget(lrPage);
        transportList->setFocus();
    };
    // Answers true only when the UPDATE reports at least one row. Without a connection or a line
    // table name it answers false and runs no statement.
    footer->clearLineDiscounts = [this] {
        Connection* c = Connection::get(ctx().compcn);
        return c && !m_family.invfll.isEmpty()
               && c->exec(QStringLiteral("UPDATE %1 SET invdisc = 0 WHERE uid = %2").arg(m_family.invfll, idText(m_invuid))) > 0;
    };
    // focusInFooterBox repeats this list of LR boxes; a box added here belongs there too, or Esc
    // pressed in it counts as pressed outside the footer.
    for (txt* t : {balesBox, stationBox, ordnoBox, orddtBox, policyBox, remarkBox, remarkbBox, ordrem1Box, ordrem2Box, ordrem3Box})
        footer->watchLrBox(t);
    // The field name is the object name less its first three characters, so a three-letter prefix
    // followed by "remark" gives "remark". policyBox is in the loop as well, but its field is set
    // explicitly just after, so that assignment has to stay below this one.
    for (txt* t : {policyBox, remarkBox, remarkbBox, ordrem1Box, ordrem2Box, ordrem3Box}) t->fieldnm = t->objectName().mid(3);
    policyBox->tablenm = QStringLiteral("tinsur");
    policyBox->fieldnm = QStringLiteral("policyno");
    orddtBox->datecheck = false;
    policyBox->onGotevent = [this] { policyEntered(); };
    footer->grdt->onGotevent = [this] {
        const QDate d = footer->grdt->value().toDate();
        // 1 January 1990 is treated like an invalid date: entering the box with either one puts in
        // the voucher date, while another valid date is kept.
        if (!d.isValid() || d == QDate(1990, 1, 1)) footer->grdt->setValue(dateBox->value());
    };
    stationBox->setMaxLength(40);
    remarkBox->setMaxLength(30);
    remarkbBox->setMaxLength(30);
    remarkbBox->installEventFilter(this);
    // The visibility test keeps a page switch made while the tabs are hidden from moving the
    // focus.
    connect(footerPages, &QTabWidget::currentChanged, this, [this](int i) {
        if (footerPages->widget(i) == lrPage && footerPages->isVisible()) transportList->setFocus();
    });
    // The transport list runs the totals before it stores its choice.
    const auto stored = transportList->onLeave;
    // The handler already on the list is copied first, because this assignment replaces it, and
    // the copy is called after the totals. A later plain assignment to onLeave would drop the
    // totals run.
    transportList->onLeave = [this, stored] {
        cmdcalc();
        if (stored) stored();
    };
    keyTable();
}

// Builds a fresh snapshot on each call, so edits to the party, date or number boxes count even
// before a save. A voucher not yet saved is passed as -99 instead of m_invuid.
LineAreaState invshowadd::lineState() const
{
    LineAreaState s;
    s.family = m_family;
    s.menuid = m_menuid;
    s.uid = m_addmode ? -99 : m_invuid;
    s.book = m_book;
    // The combo index counts from 0 and the type from 1: the first entry gives 1, and no selection
    // (-1) gives 0.
    s.crdtype = crdtypeBox->currentIndex() + 1;
    s.orderSelect = orderSelectBox->isChecked();
    s.party = chosenParty().id;
    s.date = dateBox->value().toDate();
    s.billNo = numberBox->text().trimmed();
    s.unit = m_family.unitId;
    return s;
}

void invshowadd::policyEntered()
{
    // chosenParty puts the party list on the party's row.
    const bool partyIgnores = chosenParty().id != 0 && rs(QStringLiteral("invmasdisp"))
                              && rs(QStringLiteral("invmasdisp"))->integer(QStringLiteral("iginins")) == 1;
    PolicyFacts f;
    f.bookIgnores = m_bookIgnoresInsurance;
    f.partyIgnores = partyIgnores;
    // Code 0 means no transporter is chosen, and the test on it comes first so that no query runs
    // then.
    f.transportIgnores = transportList->storedCode().toLongLong() != 0 && transportIgnoresInsurance();
    f.citySecondary = m_is_secpolicy;
    f.activePolicy = m_policyno;
    const QString policy = policyRule(PolicyUse::Entry, f, policyBox->text());
    if (policy != policyBox->text()) policyBox->setText(policy);
}

bool invshowadd::transportIgnoresInsurance() const
{
    Connection* c = Connection::get(ctx().compcn);
    const qint64 id = transportList->storedCode().toLongLong();
    return c && c->scalar(QStringLiteral("SELECT IFNULL(iginins, 0) FROM mtpt WHERE id = %1").arg(idText(id))).toInt() == 1;
}

// ---- Keys ---------------------------------------------------------------------------------

bool invshowadd::screenKeysOn() const { return entryScreenKeysOn(); }

// Decides whether Esc may jump to the footer. Without a focus widget the answer is false, so the
// key then counts as pressed outside.
bool invshowadd::focusInFooterBox() const
{
    QWidget* w = QApplication::focusWidget();
    if (!w) return false;
    if (footer->ownsBox(w) || w == meterUpdateButton) return true;
    for (txt* t : {balesBox, stationBox, ordnoBox, orddtBox, policyBox, remarkBox, remarkbBox, ordrem1Box, ordrem2Box, ordrem3Box})
        if (t == w) return true;
    return false;
}

void invshowadd::keyTable()
{
    // Captured by value in the table's conditions, since this local is gone by the time a key is
    // pressed.
    auto keys = [this] { return screenKeysOn(); };
    // The three Esc conditions overlap: with the focus outside the footer boxes and both m_contadd
    // and m_addmode false, all three hold. Keep their order when adding rows.
    setKeyTable({
        {keycode::F12, [this, keys] { return keys() && lines->pages->isTabEnabled(1); }, [this] { lines->switchPage(); }},
        {keycode::CtrlN, [this, keys] { return keys() && completionOffered(); }, [this] { completeVoucher(true); }},
        {keycode::Esc, [this, keys] { return keys() && !focusInFooterBox(); }, [this] { escapeToFooter(); }},
        {keycode::Esc, [this, keys] { return keys() && !m_contadd; }, [this] { exitQuestion(false); }},
        {keycode::Esc, [this, keys] { return keys() && !m_addmode; }, [this] {
             footerPages->setCurrentIndex(0);
             completeVoucher(false);
         }},
        {keycode::F2, [this, keys] { return keys() && lines->panel->isEnabled() && lines->btnAdd->isEnabled(); },
         [this] { lines->addLine(); }},
        {keycode::F3, [this, keys] { return keys() && lines->panel->isEnabled() && lines->btnEdit->isEnabled(); },
         [this] { lines->editLine(); }},
        {keycode::F4, [this, keys] { return keys() && lines->panel->isEnabled() && lines->btnDelete->isEnabled(); },
         [this] { lines->deleteLine(); }},
    });
}

void invshowadd::escapeToFooter()
{
    // Needs a saved voucher with at least one line in the grid; otherwise nothing is enabled and
    // the focus stays.
    if (m_invuid <= 0 || m_addmode || lines->lineCount() == 0) return;
    // Enabled before any setFocus below, because Qt gives no focus to a disabled widget.
    for (QWidget* w : std::initializer_list<QWidget*>{transportList, balesBox, footer->grdt, footer->grno, remarkBox, remarkbBox})
        w->setEnabled(true);
    // These two subtypes go to the LR page whichever page is in front. The others stay on the LR
    // page if it is showing, and otherwise land on the footer's sst box.
    if (m_subtype == u"SIP" || m_subtype == u"PZR") {
        footerPages->setCurrentWidget(lrPage);
        lrPage->setEnabled(true);
        transportList->setFocus();
        return;
    }
    if (footerPages->currentWidget() == lrPage) {
        transportList->setFocus();
        return;
    }
    if (m_subtype == u"SLI" && m_family.bktype == 2 && on("IS_TGRPT")) openMeterReport();
    footer->sst->setFocus();
}

void invshowadd::openMeterReport()
{
    // The same edit right as the list's command.
    if (!getrights(ctx().usercd, m_menuid, rightslv::kEditAlt)) return;
    // Both hand-over ids get this voucher, and they must be set before the screen is run.
    handover().uid21 = handover().ouid21 = m_invuid;
    runScreen(QStringLiteral("forms\\inv\\invmtrrptadd"));
}

void invshowadd::exitQuestion(bool byEnter)
{
    if (msg::confirm(QStringLiteral("Exit From Entry"), kAlertTitle, false)) {
        // Exit closes the screen, so nothing further is done here after it.
        cmdexit();
        return;
    }
    if (byEnter) {
        footerPages->setCurrentIndex(0);
        partyList->setFocus();
    }
}

bool invshowadd::eventFilter(QObject* watched, QEvent* event)
{
    // Enter or Tab leaving the second remark ends the voucher.
    if (watched == remarkbBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Shift+Tab arrives in Qt as Key_Backtab, so it is not caught here and still moves
        // backwards.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
            // The totals run only when the remark changed since oldvalue, which is then brought up
            // to date so that a second Enter on the same text does not run them again.
            if (remarkbBox->value() != remarkbBox->oldvalue) cmdcalc();
            remarkbBox->oldvalue = remarkbBox->value();
            if (!m_contadd) exitQuestion(true);
            else if (completionOffered()) completeVoucher(false);
            // The key is swallowed, so the usual move to the next box does not compete with the
            // focus set by the question.
            return true;
        }
    }
    return VoucherEntry::eventFilter(watched, event);
}

// After a load or a save: the grid, the challans and the footer of the voucher.
void invshowadd::showLines()
{
    rebuildLineGrid();
    if (m_family.enableChallan) lines->refreshChallans();
    footer->fillTaxList(m_family.invflh2, m_addmode ? 0 : m_invuid);
}

// The footer's boxes from the stored header: the sundries (with the TCS choice of a stored bill)
// and the LR details the header holds besides the entry's own boxes.
void invshowadd::loadFooterBoxes(bool isNew)
{
    BillSundries s;
    ResultSet* r = isNew ? nullptr : rs(QStringLiteral("HEADADD"));
    // A new voucher and an empty HEADADD are handled alike: with no row, num gives a default
    // Decimal for each amount, as it does for a column the row lacks.
    if (r && r->rowCount() < 1) r = nullptr;
    const auto num = [r](const char* col) {
        const QString c = QLatin1String(col);
        return r && r->hasColumn(c) ? r->num(c) : Decimal();
    };
    s.sst = num("sst");
    s.onprcnt = num("onprcnt");
    s.onamt = num("onamt");
    s.othlesspr = num("othlesspr");
    s.othless = num("othless");
    s.forAmt = num("for");
    s.less = num("less");
    s.fret = num("fret");
    s.insu = num("insu");
    s.postag = num("postag");
    s.addamt = num("addamt");
    s.tpthan = num("tpthan");
    // 1 Yes, 2 No; a bill where TCS did not apply stored 0 and shows Yes.
    s.tcsyn = headerInt(QStringLiteral("tcsyn")) == 2 ? 2 : 1;
    s.tcsamt = num("tcsamt");
    footer->setSundries(s, !isNew);
    footer->grno->setText(headerText(QStringLiteral("grno")));
    footer->grdt->setValue(headerDate(QStringLiteral("grdt")));
    footer->confno->setText(headerText(QStringLiteral("confno")));
    footer->confdt->setValue(headerDate(QStringLiteral("confdt")));
    footer->weightpcs->setValue(QVariant::fromValue(num("weightpcs")));
    footer->tptfret->setValue(QVariant::fromValue(num("tptfret")));
    // lstamt and roff get their stored values just below, roff from the column roamt; totless and
    // totadd are not read from the header and keep the default here.
    for (txt* t : {footer->totless, footer->totadd, footer->lstamt, footer->roff}) t->setValue(QVariant::fromValue(Decimal()));
    footer->netamt->setText(indianGrouped(num("netamt"), 0));
    footer->lstamt->setValue(QVariant::fromValue(num("lstamt")));
    footer->roff->setValue(QVariant::fromValue(num("roamt")));
}

// Before a run of the totals: the footer's values are what the run reads.
void invshowadd::footerToRun()
{
    // Only these six details are refreshed; the rest of m_details stays as it was. The sundries
    // are not copied, as footerSundries reads them straight from the footer.
    m_details.grno = footer->grno->text().trimmed();
    m_details.grdt = footer->grdt->value().toDate();
    m_details.confno = footer->confno->text().trimmed();
    m_details.confdt = footer->confdt->value().toDate();
    // Rounded to two decimals, so 12.344 goes into the run as 12.34.
    m_details.weightpcs = footer->weightpcs->value().value<Decimal>().rounded(2);
    m_details.tptfret = footer->tptfret->value().value<Decimal>().rounded(2);
}

// After a run: the footer shows what it computed.
void invshowadd::runToFooter()
{
    // After a failed run the footer keeps the figures it already shows.
    if (!m_totals.ok) return;
    footer->showTotals(m_totals.totals, lines->lineCount());
    footer->fillTaxList(m_family.invflh2, m_invuid);
}

void invshowadd::rebuildLineGrid()
{
    // The wanted line is handed over before the build and read back after it, as the grid may
    // settle on another one, for example when that line was deleted. The footer's line totals are
    // taken last, from the rebuilt grid.
    lines->setCurrentLine(m_euid);
    lines->build();
    m_euid = lines->currentLine();
    footer->setLineTotals(lines->totalPcs(), lines->totalMeter(), lines->totalAmount());
}
