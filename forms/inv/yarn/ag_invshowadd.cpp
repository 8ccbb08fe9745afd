/*
 * Enters and edits one invoice, note or order: its header, its lines, the amounts and the L.R.
 * details. Load takes the hand-over and the voucher family, and valfill then fills the controls
 * from the stored header or prepares a new voucher. The header has to be saved before lines can be
 * entered; after that, line changes, a further save and leaving certain footer boxes run cmdcalc,
 * which works out the bill and shows it. m_addmode and m_invuid together tell whether the voucher
 * is stored, being true and -99 until the first save. The exit settles a note against its bills
 * and removes a voucher that has no lines.
 */
#include "ag_invshowadd.h"
#include "bookrecord.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "entryparts.h"
#include "handover.h"
#include "headersave.h"
#include "invfooter.h"
#include "keycodes.h"
#include "lookups.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "tempfiles.h"
#include "txt.h"
#include "voucherremoval.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtDebug>

namespace {

// The first three sets are released by this screen. invmasdisp and invptermdisp belong to the
// party and term lists and are not released here.
const QString kHead = QStringLiteral("HEADADD");
const QString kBook = QStringLiteral("invbkadd");
const QString kTaxes = QStringLiteral("stc");
const QString kParties = QStringLiteral("invmasdisp");
const QString kTerms = QStringLiteral("invptermdisp");
const QString kTrace = QStringLiteral("invshowadd.txt");
const QString kAlert = QStringLiteral("ZAV:Alert");

Connection* company() { return Connection::get(ctx().compcn); }

bool on(const char* name) { return setting(QLatin1String(name)).toBool(); }

// Credit and debit notes are the subtypes with a bill-to-bill step and a stored adjustment.
bool isNote(const QString& s) { return s == u"SCR" || s == u"SCD"; }

// ---- Headings by subtype ------------------------------------------------------------------
struct Heading {
    const char* sub;
    const char* heading;        // behind "(ADDITION)" or "(MODIFICATION)"
    const char* numberLabel;
};
// The sales invoice has to stay the fourth row: headingOf falls back on index 3 for a subtype that
// is not listed.
const Heading kHeadings[] = {
    {"SCR", " CREDIT NOTE", "Invoice No."},
    {"SCD", " DEBIT NOTE", "Invoice No."},
    {"PZR", " ORDER BOOK", "Serial No."},
    {"SLI", " SALES INVOICE", "Invoice No."},
};

const Heading& headingOf(const QString& sub)
{
    for (const Heading& h : kHeadings)
        if (sub == QLatin1String(h.sub)) return h;
    return kHeadings[3];
}

// The party list: debtors, creditors and the cash sale and purchase accounts.
QString partySql()
{
    // The agent, transport and station come along so that partyLeft can copy them without another
    // query. A null outvw reads as 0, which takePartyFlag treats as not bill-wise.
    return QStringLiteral("select name, add1, city, id, id_magt, id_mtpt, station, ifnull(outvw, 0) as outvw from mas "
                          "where %1 or %2 or atype in (11, 12) order by name")
        .arg(schedulesCondition(ctx().debsch), schedulesCondition(ctx().crdsch));
}

QString supplierSql()
{
    // Creditors only, without the debtors and cash accounts that the party list has.
    return QStringLiteral("select name, add1, city, id from mas where %1 order by name").arg(schedulesCondition(ctx().crdsch));
}

Decimal num(const txt* b) { return b->value().value<Decimal>(); }

// The list's chosen row of its result set; false when it has none.
bool chosenRow(dropdownlst* d, ResultSet** out)
{
    // Finds the row whose id is the list's stored code and leaves the set standing on it, so the
    // callers can read other columns of the same row. Rows count from 1. A code of 0 means nothing
    // is chosen, and then *out is left untouched.
    ResultSet* r = rs(d->ialias);
    const qint64 id = d->storedCode().toLongLong();
    if (!r || id == 0) return false;
    for (int i = 1; i <= r->rowCount(); ++i)
        if (r->valueAt(i, QStringLiteral("id")).toLongLong() == id) {
            r->go(i);
            *out = r;
            return true;
        }
    return false;
}

// Nothing chosen gives 0, which callers cannot tell from a stored 0; for ids both mean none.
qint64 chosenInt(dropdownlst* d, const QString& col)
{
    ResultSet* r = nullptr;
    return chosenRow(d, &r) ? r->integer(col) : 0;
}

QString chosenText(dropdownlst* d, const QString& col)
{
    ResultSet* r = nullptr;
    return chosenRow(d, &r) ? r->text(col).trimmed() : QString();
}

} // namespace

ag_invshowadd::ag_invshowadd(QWidget* parent) : VoucherEntry(QStringLiteral("ag_invshowadd"), parent)
{
    buildControls();
    resize(1180, 700);
    // The two calculation steps are called through these members, and an empty one is skipped by
    // its callers.
    billCalculation = [this] { return calculate(); };
    billToBill = [this] { billtobill(); };
}

ag_invshowadd::~ag_invshowadd()
{
    // cmdexit releases the same sets; this covers a screen that goes away without passing through
    // it.
    for (const QString& n : {kHead, kBook, kTaxes}) local::unUSE(n);
}

// The order matters: calcTriggers and keyTable at the end use the boxes, the line area and the
// footer pages, so these must exist by then.
void ag_invshowadd::buildControls()
{
    QWidget* h = headerPage;
    // The names given here are used again later: showParts shows, hides and captions controls by
    // them, and Load derives column names from some of them.
    auto box = [this](QWidget* page, const char* name, const QString& caption, txt::Type t = txt::Type::Text) {
        return place(page, QLatin1String(name), new txt(QLatin1String(name), page, t), caption);
    };
    auto amount = [&](QWidget* page, const char* name, const QString& caption, bool editable) {
        txt* b = box(page, name, caption, txt::Type::Number);
        b->setDecimals(2);
        b->setMaxLength(12);
        b->setReadOnly(!editable);
        return b;
    };
    auto lookup = [&](const char* name, const QString& caption, const QString& alias, const QString& sql, const QString& master,
                      int cols = 1, const QString& widths = {}) {
        return place(h, QLatin1String(name), voucherEntryLookup(h, QLatin1String(name), alias, sql, master, cols, widths), caption);
    };
    dateBox = box(h, "txtdate", QStringLiteral("Date"), txt::Type::Date);
    numberBox = box(h, "txtbn", QStringLiteral("Invoice No."));
    numberBox->setMaxLength(10);
    partyList = lookup("lstparty", QStringLiteral("Party"), kParties, partySql(), QStringLiteral("acc"), 3,
                       QStringLiteral("280,280,150"));
    supplierList = lookup("lstdrcode", QStringLiteral("Supp."), QStringLiteral("invsuppdisp"), supplierSql(), QStringLiteral("acc"), 3,
                          QStringLiteral("280,280,150"));
    agentList = lookup("lstagent", QStringLiteral("Broker/Agt"), QStringLiteral("invagtdisp"),
                       QStringLiteral("select name, id from magt order by name"), QStringLiteral("agt"));
    agencyList = lookup("lstagency", QStringLiteral("Agency"), QStringLiteral("invagydisp"),
                        QStringLiteral("select name, id from magy order by name"), QString());
    taxList = lookup("lststcat", QStringLiteral("Form"), QStringLiteral("invstcdisp"),
                     QStringLiteral("select name, id from mstcat order by name"), QString());
    // crday feeds dueDate. A null is read as 0, which makes the bill due on its own date.
    termList = lookup("lstpterm", QStringLiteral("Paymet Term"), kTerms,
                      QStringLiteral("select name, id, ifnull(crday, 0) as crday, ifnull(cdprcnt, 0) as cdprcnt from mpterm order by name"),
                      QString());
    selectOrderButton = place(h, QStringLiteral("cmdselorder"), new QPushButton(QStringLiteral("Select Order"), h));
    selectOrderButton->setAutoDefault(false);
    connect(selectOrderButton, &QPushButton::clicked, this, &ag_invshowadd::selectOrder);
    connect(btnSave, &QPushButton::clicked, this, &ag_invshowadd::cmdsave);
    // The handler already on the list is copied before it is replaced and runs first. Assigning
    // without it would drop whatever voucherEntryLookup had attached.
    partyList->onLeave = [this, stored = partyList->onLeave] {
        if (stored) stored();
        partyLeft();
    };

    lines = new SalesLineArea(lineArea);
    lineArea->layout()->addWidget(lines);
    // Hidden and not removed, so the page indexes stay as they are.
    lines->pages->setTabVisible(1, false);
    lines->host = this;
    // Asked anew whenever the line area needs it, so it sees the boxes and the voucher number as
    // they are at that moment. A voucher not yet saved is reported as -99.
    lines->state = [this] {
        LineAreaState s;
        s.family = m_family;
        s.menuid = m_menuid;
        s.uid = m_addmode ? -99 : m_invuid;
        s.book = m_book;
        s.party = lookupId(partyList);
        s.date = dateBox->value().toDate();
        s.billNo = numberBox->text().trimmed();
        return s;
    };
    lines->runTotals = [this] { cmdcalc(); };
    lines->linesPresent = [this](bool any) { footerPages->setEnabled(any); };
    // Connected after the area's own command: the totals of what the deletion left.
    connect(lines->btnDelete, &QPushButton::clicked, this, [this] {
        // After a deletion the line area stands on another line. m_euid follows it, because
        // rebuildLineGrid later hands it back as the line to stand on.
        m_euid = lines->currentLine();
        showTotals();
    });

    // "Amt Calculations"
    QWidget* a = amountPage;
    taxCollected = place(a, QStringLiteral("grdtax"), new mygrid(QStringLiteral("grdtax"), a), QStringLiteral("Tax Collected Detail"));
    taxCollected->setMinimumHeight(70);
    taxCollected->setMaximumHeight(110);
    othlessBox = amount(a, "txtothless", QStringLiteral("Other Less"), true);
    othaddBox = amount(a, "txtothadd", QStringLiteral("Other Add"), true);
    lstamtBox = amount(a, "txtlstamt", QStringLiteral("VAT/TAX"), false);
    roffBox = amount(a, "txtroff", QStringLiteral("R/off"), false);
    // A text box and not a number box, because it shows the amount with grouping.
    netamtBox = box(a, "txtnetamt", QStringLiteral("Net Amount"));
    netamtBox->setReadOnly(true);
    netamtBox->setAlignment(Qt::AlignRight);
    totPcs = place(a, QStringLiteral("lbltotpcs"), new QLabel(a), QStringLiteral("Total Pcs"));
    totWeight = place(a, QStringLiteral("lbltotweight"), new QLabel(a), QStringLiteral("Total Weight"));
    totAmount = place(a, QStringLiteral("lbltotamt"), new QLabel(a), QStringLiteral("Total Amount"));

    // "LR Details"
    QWidget* l = lrPage;
    place(l, QStringLiteral("lbllrdetails"), new QLabel(QStringLiteral("L.R. Details"), l));
    transportList = place(l, QStringLiteral("lsttpt"),
                          voucherEntryLookup(l, QStringLiteral("lsttpt"), QStringLiteral("invtptdisp"),
                                             QStringLiteral("select name, id from mtpt order by name"), QStringLiteral("tpt")),
                          QStringLiteral("Through"));
    balesBox = box(l, "txtnobales", QStringLiteral("No.Bales"), txt::Type::Number);
    grnoBox = box(l, "txtgrno", QStringLiteral("L.R.No."));
    grdtBox = box(l, "txtgrdt", QStringLiteral("Date"), txt::Type::Date);
    remarkBox = box(l, "txtremark", QStringLiteral("Remark"));
    remarkbBox = box(l, "txtremarkb", QString());
    stationBox = box(l, "txtstation", QStringLiteral("Station"));
    stationBox->setMaxLength(20);
    // setText moves the cursor to the end, so its place is noted and restored; otherwise typing in
    // the middle of the word would jump. textEdited is not sent for setText, so this does not call
    // itself.
    connect(stationBox, &QLineEdit::textEdited, stationBox, [b = stationBox](const QString& t) {
        if (t != t.toUpper()) {
            const int at = b->cursorPosition();
            b->setText(t.toUpper());
            b->setCursorPosition(at);
        }
    });
    ordnoBox = box(l, "txtordno", QStringLiteral("Order No"));
    orddtBox = box(l, "txtorddt", QStringLiteral("Order Date"), txt::Type::Date);
    freightBox = amount(l, "txttptfret", QStringLiteral("Freight"), true);
    ordrem1Box = box(l, "txtordrem1", QStringLiteral("Remark"));
    ordrem2Box = box(l, "txtordrem2", QString());
    ordrem3Box = box(l, "txtordrem3", QString());
    for (txt* d : {grdtBox, orddtBox}) d->datecheck = false;
    // On entering an empty L.R. date the voucher's date is offered. 1990-01-01 counts as empty.
    grdtBox->onGotevent = [this] {
        const QDate d = grdtBox->value().toDate();
        if (!d.isValid() || d == QDate(1990, 1, 1)) grdtBox->setValue(dateBox->value());
    };
    // Has to come before the next assignment, which wraps the handler set here. The other way
    // round, the focus would move to the L.R. page before the bill was calculated.
    calcTriggers();
    // Leaving "Other Add" turns to the LR page, after its calculation.
    othaddBox->onLostevent = [this, calc = othaddBox->onLostevent] {
        if (calc) calc();
        footerPages->setCurrentWidget(lrPage);
        transportList->setFocus();
    };
    remarkbBox->installEventFilter(this);
    connect(footerPages, &QTabWidget::currentChanged, this, [this](int i) {
        // The focus is left alone while the pages are not visible, and when the list is disabled,
        // as escapeToFooter leaves it on a debit note.
        if (footerPages->widget(i) == lrPage && footerPages->isVisible() && transportList->isEnabled()) transportList->setFocus();
    });
    keyTable();
}

// The boxes whose leaving calculates the bill again; a line saved or deleted (the line area's
// runTotals), "Save" of a stored voucher and the end of the bill-to-bill step calculate too.
void ag_invshowadd::calcTriggers()
{
    // Other Less and Other Add calculate when left with an amount, changed or not. The "Changed"
    // boxes calculate only when their value differs from oldvalue, so tabbing through them costs
    // nothing.
    enum class Leave { NotZero, Always, Changed };
    struct Trigger {
        QWidget* box;
        Leave when;
    };
    const Trigger triggers[] = {
        {othlessBox, Leave::NotZero}, {othaddBox, Leave::NotZero}, {transportList, Leave::Always},
        {balesBox, Leave::Changed},   {grnoBox, Leave::Changed},   {grdtBox, Leave::Changed},
        {remarkBox, Leave::Changed},  {remarkbBox, Leave::Changed}, {stationBox, Leave::Changed},
        {ordnoBox, Leave::Changed},   {orddtBox, Leave::Changed},  {freightBox, Leave::Changed},
        {ordrem1Box, Leave::Changed}, {ordrem2Box, Leave::Changed}, {ordrem3Box, Leave::Changed},
    };
    for (const Trigger& t : triggers) {
        // The list has another kind of leave handler and calculates each time it is left, without
        // looking at the condition. The continue keeps it from the cast below, which is valid only
        // because every other entry is a txt.
        if (auto* list = qobject_cast<dropdownlst*>(t.box)) {
            list->onLeave = [this, before = list->onLeave] {
                if (before) before();
                cmdcalc();
            };
            continue;
        }
        auto* b = static_cast<txt*>(t.box);
        // Runs the earlier handler first and takes b, when and before by value, since the trigger
        // table is gone when the box is left.
        b->onLostevent = [this, b, when = t.when, before = b->onLostevent] {
            if (before) before();
            const bool wanted = when == Leave::NotZero ? !num(b).isZero() : when == Leave::Always || b->value() != b->oldvalue;
            if (!wanted) return;
            // Left once: Enter on the second remark calculates before the focus has gone.
            b->oldvalue = b->value();
            cmdcalc();
        };
    }
}

// ---- Keys ---------------------------------------------------------------------------------

bool ag_invshowadd::focusInFooter() const
{
    // Climbs from the focused widget through its parents, so a box at any depth inside the footer
    // counts. With no focus at all the answer is false.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == footerPages) return true;
    return false;
}

void ag_invshowadd::keyTable()
{
    auto keys = [] { return entryScreenKeysOn(); };
    auto line = [this, keys](QPushButton* b) { return [this, keys, b] { return keys() && lines->panel->isEnabled() && b->isEnabled(); }; };
    // Two rows share Esc. Outside the footer both conditions can hold, so the one that leads into
    // the footer has to stay before the one that ends the voucher. The second is off while a new
    // voucher in an addition run is still unsaved.
    setKeyTable({
        {keycode::F12, keys, [this] {
             lines->pages->setCurrentIndex(0);
             lines->grid->setFocus();
         }},
        {keycode::F2, line(lines->btnAdd), [this] { lines->btnAdd->click(); }},
        {keycode::F3, line(lines->btnEdit), [this] { lines->btnEdit->click(); }},
        {keycode::F4, line(lines->btnDelete), [this] { lines->btnDelete->click(); }},
        // Esc by where the focus is: from the header or the lines into the footer; in the footer
        // the end of the voucher.
        {keycode::Esc, [this, keys] { return keys() && !focusInFooter(); }, [this] { escapeToFooter(); }},
        {keycode::Esc, [this, keys] { return keys() && (!m_contadd || !m_addmode); }, [this] { footerEnd(false); }},
    });
}

bool ag_invshowadd::eventFilter(QObject* watched, QEvent* event)
{
    // Enter or Tab leaving the second remark ends the voucher as Esc in the footer does.
    if (watched == remarkbBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
            // The focus has not moved yet, so the box's leave step is run by hand; without it the
            // remark just typed would miss the calculation. Returning true then uses up the key,
            // and the focus stays where footerEnd put it.
            if (remarkbBox->onLostevent) remarkbBox->onLostevent();
            footerEnd(true);
            return true;
        }
    }
    return VoucherEntry::eventFilter(watched, event);
}

void ag_invshowadd::escapeToFooter()
{
    // Before the first save, or with no lines, there is nothing for the footer to work on.
    if (m_invuid <= 0 || m_addmode || lines->lineCount() == 0) return;
    footerPages->setEnabled(true);
    // Switched on each time because the debit note branch below switches four of them off again.
    for (QWidget* w : std::initializer_list<QWidget*>{transportList, balesBox, grdtBox, grnoBox, remarkBox, remarkbBox})
        w->setEnabled(true);
    const QString sub = m_family.subtype;
    // An order has its fields on the L.R. page and a debit note uses only the remarks there. The
    // other subtypes stay on the page in front and start at its first entry box.
    if (sub == u"PZR") {
        footerPages->setCurrentWidget(lrPage);
        transportList->setFocus();
    } else if (sub == u"SCD") {
        footerPages->setCurrentWidget(lrPage);
        for (QWidget* w : std::initializer_list<QWidget*>{transportList, balesBox, grdtBox, grnoBox}) w->setEnabled(false);
        remarkBox->setFocus();
    } else if (footerPages->currentWidget() == amountPage) {
        othlessBox->setFocus();
    } else {
        transportList->setFocus();
    }
}

// Ends the voucher in one of two ways. Outside an addition run it asks whether to leave; in an
// addition run it goes on to the next new voucher. byEnter only decides where the focus goes when
// the user chooses to stay.
void ag_invshowadd::footerEnd(bool byEnter)
{
    if (!m_contadd) {
        if (msg::confirm(QStringLiteral("Exit From Entry"), kAlert, false)) {
            cmdexit();
            return;
        }
        footerPages->setCurrentWidget(amountPage);
        if (byEnter) partyList->setFocus();
        else othlessBox->setFocus();
        return;
    }
    if (m_addmode || m_invuid <= 0) return;
    footerPages->setCurrentWidget(amountPage);
    // A voucher without lines stays on the screen, and so does one after which the user wants no
    // new entry.
    if (lineCount() == 0 || !newEntryWanted()) return;
    // Has to come before the reset below, because billtobill returns at once when m_addmode is on
    // or the number is not positive.
    if (billToBill && isNote(m_family.subtype)) billToBill();
    m_addmode = true;
    // valfill reads the header by m_invuid, so the number must be cleared first or the finished
    // voucher would be filled in again.
    m_invuid = -99;
    m_euid = 0;
    valfill();
}

// ---- Loading and filling ------------------------------------------------------------------

bool ag_invshowadd::Load()
{
    const Opening o = takeHandOver();
    m_menuid = o.menuid;
    m_book = o.book;
    // Kept here because callFromForm1 changes later: selectOrder puts this screen into it, while
    // cmdexit needs the list that opened the entry.
    m_browser = handover().callFromForm1;
    const FamilyLoad fl = loadVoucherFamily(o.subtype, m_book, FamilyScreen::Entry);
    // Without a family there are no tables to work on. The false makes the registration return no
    // screen at all.
    if (!fl.ok) {
        msg::error(fl.error.isEmpty() ? QStringLiteral("Book not found") : fl.error);
        return false;
    }
    m_family = fl.family;
    Connection* c = company();
    // The name is used for the label and the lock message only, so a failed read leaves it blank
    // and does not stop the entry.
    if (c && c->query(QStringLiteral("select * from mbook where id = %1").arg(idText(m_book)), kBook) > 0)
        if (ResultSet* bk = rs(kBook); bk && bk->first()) m_bookName = bk->text(QStringLiteral("name")).trimmed();
    for (txt* t : {remarkBox, remarkbBox, ordrem1Box, ordrem2Box, ordrem3Box}) {
        t->tablenm = m_family.invflh;
        // Cuts the three letters "txt" from the box's name to get its column: txtremarkb becomes
        // remarkb.
        t->fieldnm = t->objectName().mid(3);
    }
    return true;
}

QString ag_invshowadd::headerText(const QString& col) const { return entryHeaderText(kHead, col); }
qint64 ag_invshowadd::headerInt(const QString& col) const { return entryHeaderInt(kHead, col); }
// A default Decimal when the set is missing, has no row or lacks the column.
Decimal ag_invshowadd::headerNum(const QString& col) const
{
    ResultSet* r = rs(kHead);
    return r && r->rowCount() > 0 && r->hasColumn(col) ? r->num(col) : Decimal();
}

QDate ag_invshowadd::headerDate(const QString& col) const
{
    ResultSet* r = rs(kHead);
    return r && r->rowCount() > 0 && r->hasColumn(col) ? dateOf(r->value(col)) : QDate();
}

// Takes the file name without folder and extension as the key under which the bill-to-bill step
// collects its rows.
void ag_invshowadd::newIdf1() { m_idf1 = QFileInfo(TMPFILE()).completeBaseName(); }

void ag_invshowadd::takePartyFlag()
{
    // outvw 1 marks a party whose bills are settled one by one. Unless FIFO is on, each such
    // choice draws a new key, so it does not share one with the party chosen before.
    m_billwise = chosenInt(partyList, QStringLiteral("outvw")) == 1;
    if (m_billwise && !on("FIFO")) newIdf1();
}

// The book name, the heading and the footer parts of the subtype.
void ag_invshowadd::showParts()
{
    const QString sub = m_family.subtype;
    const bool order = sub == u"PZR";
    const Heading& h = headingOf(sub);
    bookLabel->setText(order ? QStringLiteral("ORDER") : m_bookName);
    heading->setText((m_contadd ? QStringLiteral("(ADDITION)") : QStringLiteral("(MODIFICATION)")) + QLatin1String(h.heading));
    setCaption(QStringLiteral("txtbn"), QLatin1String(h.numberLabel));
    // Hidden for orders, whose branch in copyHeader returns before it would fill most of these.
    for (const char* n : {"grdtax", "txtothless", "txtothadd", "txtlstamt", "txtroff", "txtnetamt", "lbltotamt", "txtnobales",
                          "txttptfret", "txtgrno", "txtgrdt", "txtordno", "txtorddt"})
        showControl(QLatin1String(n), !order);
    for (const char* n : {"txtordrem1", "txtordrem2", "txtordrem3"}) showControl(QLatin1String(n), order);
}

// Fills the screen for m_invuid. It runs on opening, after each finished voucher of an addition
// run and after Select Order. The header row is read first because the lists, the boxes and the
// line grid depend on it.
void ag_invshowadd::valfill()
{
    const bool isNew = m_invuid <= 0;
    readEntryHeader(m_family.invflh, isNew ? 0 : m_invuid, kHead);
    // The row that came back decides, not the number asked for: if the voucher is gone, the screen
    // turns to a new one with -99.
    const bool stored = headerInt(QStringLiteral("uid")) > 0;
    buildTaxCategories(kTaxes);
    newIdf1();
    showParts();
    m_invuid = stored ? headerInt(QStringLiteral("uid")) : -99;
    m_addmode = !stored;
    // A stored note keeps its adjustment until its bill-to-bill step sums it again.
    m_adjust = {};
    // The calculation is given these amounts on every run, so without this a stored note would be
    // recalculated with an adjustment of zero.
    if (stored && isNote(m_family.subtype))
        m_adjust = {headerNum(QStringLiteral("disc")), headerNum(QStringLiteral("intr")), headerNum(QStringLiteral("tds")),
                    headerNum(QStringLiteral("bcomm"))};
    // A new voucher passes 0, so no tax rows of the last one remain.
    fillTaxCollected(taxCollected, m_family.invflh2, stored ? m_invuid : 0);

    // Every list: the header's value, else the one last chosen here, else its first row. The
    // parties and agents are read again for each voucher.
    for (dropdownlst* d : {partyList, agentList}) {
        // On the first run the lists are fresh from being built. Later runs read them again, so an
        // account or agent added meanwhile appears.
        if (m_listsRead && d->onInitproc) d->onInitproc();
        d->init();
    }
    m_listsRead = true;
    // A new voucher's party is the clerk's to choose: it starts empty, not on the first account.
    if (stored) partyList->setSeleval(headerInt(QStringLiteral("id_mas")));
    else partyList->chooseNone();
    // Reads the flag from the chosen party's row, so it has to follow the choice above.
    takePartyFlag();
    const qint64 party = partyList->storedCode().toLongLong();
    supplierList->init();
    supplierList->setSeleval(headerInt(QStringLiteral("id_drcode")));
    agencyList->init();
    agencyList->setSeleval(headerInt(QStringLiteral("id_magy")));
    taxList->init();
    taxList->setSeleval(headerInt(QStringLiteral("id_mstcat")));
    termList->init();
    termList->setSeleval(headerInt(QStringLiteral("id_mpterm")));
    transportList->init();
    // A stored voucher keeps its own agent and transport, even if the party's usual ones have
    // changed since.
    if (stored) {
        agentList->setSeleval(headerInt(QStringLiteral("id_magt")));
        transportList->setSeleval(headerInt(QStringLiteral("id_mtpt")));
    } else if (party > 0) {
        agentList->setSeleval(chosenInt(partyList, QStringLiteral("id_magt")));
        transportList->setSeleval(chosenInt(partyList, QStringLiteral("id_mtpt")));
    } else {
        // They follow the party when it is chosen.
        agentList->chooseNone();
        transportList->chooseNone();
    }

    // Offered on a new sales invoice only; cmdsave hides it once the header is stored.
    showControl(QStringLiteral("cmdselorder"), !stored && m_family.subtype == u"SLI");
    copyHeader(!stored);
    rebuildLineGrid();
    if (!stored) {
        // After copyHeader, which would otherwise blank the proposed number and date again.
        const NumberProposal p = proposeNumber(m_family, m_book, 0);
        dateBox->setValue(p.date);
        numberBox->setText(p.number);
        // An order can be proposed with a party as well. The flag is taken again because the first
        // reading was made before this choice.
        if (m_family.subtype == u"PZR" && p.party > 0) {
            partyList->setSeleval(p.party);
            takePartyFlag();
        }
        // Lines are stored under the voucher's number, so they and the footer stay closed until
        // cmdsave has obtained one.
        lines->pages->setEnabled(false);
        lines->panel->setEnabled(false);
        footerPages->setEnabled(false);
    } else {
        lines->pages->setEnabled(true);
    }
    // Covers the case in which neither the stored header nor the proposal gave a date.
    if (dateBox->value().toDate().isNull()) dateBox->setValue(today());
    numberBox->setFocus();
    printareaname(kTrace);
}

// The boxes from the stored header (a new voucher's read empty).
void ag_invshowadd::copyHeader(bool isNew)
{
    const auto amount = [&](txt* b, const char* col) {
        b->setValue(QVariant::fromValue(m_contadd && isNew ? Decimal() : headerNum(QLatin1String(col))));
    };
    remarkBox->setText(headerText(QStringLiteral("remark")));
    remarkbBox->setText(headerText(QStringLiteral("remarkb")));
    balesBox->setValue(QVariant::fromValue(headerNum(QStringLiteral("nobales"))));
    dateBox->setValue(c8tod(headerText(QStringLiteral("date"))));
    // An order is numbered by slno and has three remarks of its own. The return skips the boxes
    // below, which showParts hides for it.
    if (m_family.subtype == u"PZR") {
        numberBox->setText(headerText(QStringLiteral("slno")));
        ordrem1Box->setText(headerText(QStringLiteral("ordrem1")));
        ordrem2Box->setText(headerText(QStringLiteral("ordrem2")));
        ordrem3Box->setText(headerText(QStringLiteral("ordrem3")));
        stationBox->setText(headerText(QStringLiteral("station")));
        return;
    }
    numberBox->setText(headerText(QStringLiteral("bn")));
    amount(othlessBox, "less");
    amount(othaddBox, "addamt");
    amount(roffBox, "roamt");
    amount(lstamtBox, "lstamt");
    const Decimal net = m_contadd && isNew ? Decimal() : headerNum(QStringLiteral("netamt"));
    netamtBox->setText(indianGrouped(net, 0));
    grnoBox->setText(headerText(QStringLiteral("grno")));
    const QDate grdt = headerDate(QStringLiteral("grdt"));
    // The placeholder 1990-01-01 becomes an empty box, here and for the order date below.
    grdtBox->setValue(grdt.isValid() && grdt != QDate(1990, 1, 1) ? grdt : QDate());
    ordnoBox->setText(headerText(QStringLiteral("ordno")));
    const QDate orddt = headerDate(QStringLiteral("orddt"));
    orddtBox->setValue(orddt == QDate(1990, 1, 1) ? QDate() : orddt);
    freightBox->setValue(QVariant::fromValue(headerNum(QStringLiteral("tptfret"))));
    // In an addition run the station is cleared and comes from the party when it is chosen. An
    // invoice just made from an order keeps the station it was given.
    if (!m_contadd || m_autoslipgenerated) stationBox->setText(headerText(QStringLiteral("station")));
    else stationBox->clear();
}

// Copies the party's station, agent and transport when the voucher is new or its party has
// changed. With stored party 12, leaving the list at 12 keeps what the voucher has and only fills
// a blank station; changing to 15 replaces all three.
void ag_invshowadd::partyLeft()
{
    takePartyFlag();
    const QString station = chosenText(partyList, QStringLiteral("station"));
    const bool isNew = m_addmode || m_invuid <= 0;
    if (isNew || lookupId(partyList) != headerInt(QStringLiteral("id_mas"))) {
        stationBox->setText(station);
        agentList->setSeleval(chosenInt(partyList, QStringLiteral("id_magt")));
        transportList->setSeleval(chosenInt(partyList, QStringLiteral("id_mtpt")));
    } else if (stationBox->text().trimmed().isEmpty()) {
        stationBox->setText(station);
    }
}

// ---- Lines --------------------------------------------------------------------------------

qint64 ag_invshowadd::lineCount() const
{
    Connection* c = company();
    if (!c || m_invuid <= 0 || m_family.invfll.isEmpty()) return 0;
    // Counted in the lines table and not in the grid, so the answer does not depend on what the
    // screen has loaded.
    return c->scalar(QStringLiteral("select count(*) from %1 where uid = %2").arg(m_family.invfll, idText(m_invuid))).toLongLong();
}

void ag_invshowadd::showTotals()
{
    totPcs->setText(lines->totalPcs().toString(2));
    // As in the list, the total weight is the sum of the meter column.
    totWeight->setText(lines->totalMeter().toString(2));
    totAmount->setText(lines->totalAmount().toString(2));
}

void ag_invshowadd::rebuildLineGrid()
{
    // Hands the wanted line in and takes the resulting one back, since the wanted line may not
    // exist after the rebuild.
    lines->setCurrentLine(m_euid);
    lines->build();
    m_euid = lines->currentLine();
    showTotals();
}

// The tax rows are read after the calculation, so the grid shows them as it left them. They are
// read again even when the calculation was refused, and the refusal is returned to the caller.
bool ag_invshowadd::cmdcalc()
{
    const bool ok = billCalculation ? billCalculation() : true;
    fillTaxCollected(taxCollected, m_family.invflh2, m_invuid > 0 ? m_invuid : 0);
    return ok;
}

QString ag_invshowadd::headerBillNo() const { return numberBox->text().trimmed(); }

BillRun ag_invshowadd::calculationRun() const
{
    // Takes the details from the boxes and not from the stored header, so footer changes reach the
    // calculation without a separate save.
    BillRun run;
    run.family = m_family;
    run.uid = m_invuid;
    run.stored = false;
    run.date = dateBox->value().toDate();
    EntryDetails& d = run.details;
    d.transport = lookupId(transportList);
    d.grno = grnoBox->text().trimmed();
    d.grdt = grdtBox->value().toDate();
    d.remark = remarkBox->text().trimmed();
    d.remarkb = remarkbBox->text().trimmed();
    d.station = stationBox->text().trimmed();
    d.ordno = ordnoBox->text().trimmed();
    d.orddt = orddtBox->value().toDate();
    d.tptfret = num(freightBox);
    d.ordrem1 = ordrem1Box->text().trimmed();
    d.ordrem2 = ordrem2Box->text().trimmed();
    d.ordrem3 = ordrem3Box->text().trimmed();
    // For a note these come from its last bill-to-bill step, or from the stored header until that
    // step has run. For other subtypes valfill leaves them empty.
    d.disc = m_adjust.disc;
    d.intr = m_adjust.intr;
    d.tds = m_adjust.tds;
    d.bcomm = m_adjust.bcomm;
    AgencyBillEntry& a = run.agency;
    a.category = lookupId(taxList);
    a.agency = lookupId(agencyList);
    a.supplier = lookupId(supplierList);
    a.dueDate = dueDate();
    a.otherLess = num(othlessBox);
    return run;
}

bool ag_invshowadd::calculate()
{
    // An unsaved voucher has nothing to calculate. That counts as success, so the caller is not
    // stopped.
    if (m_invuid <= 0 || m_addmode) return true;
    const BillRunResult r = runBillTotals(calculationRun());
    showCalculation(r);
    return r.ok;
}

void ag_invshowadd::showCalculation(const BillRunResult& r)
{
    // After a refusal the boxes keep their earlier figures. An order has no amount boxes to fill.
    if (!r.ok || m_family.subtype == u"PZR") return;
    const AgencyBill& b = r.agency;
    balesBox->setValue(QVariant::fromValue(Decimal(b.nobales)));
    othaddBox->setValue(QVariant::fromValue(b.addamt));
    lstamtBox->setValue(QVariant::fromValue(b.tax));
    roffBox->setValue(QVariant::fromValue(b.roamt));
    netamtBox->setText(indianGrouped(b.netamt, 0));
}

// Lets the user match the note against bills and stores the outcome. It runs from footerEnd and
// cmdexit through the billToBill member, while the note is still the current voucher.
void ag_invshowadd::billtobill()
{
    if (!isNote(m_family.subtype) || m_invuid <= 0 || m_addmode) return;
    NoteHeader h;
    NoteRequestRules rules;
    rules.osDateTest = false;
    rules.narration = m_family.subtype == u"SCR" ? QStringLiteral("Credit Note ") : QStringLiteral("Debit Note ");
    std::optional<BillDueRequest> req = noteBillRequest(m_family, m_invuid, dateBox->value().toDate(), m_billwise, m_idf1, &h, rules);
    // No request, a failed run and a cancelled one all end here, with the note and m_adjust
    // unchanged.
    if (!req || !runBillDue(*req) || req->aborted) return;
    h.second = lookupId(supplierList);
    // calculationRun reads m_adjust inside the transaction, so the new amounts must be in place
    // before it starts. The old ones are kept to be put back if it fails.
    const NoteAdjustment before = m_adjust;
    m_adjust = noteAdjustment(req->idf1);
    Connection* c = company();
    QString why;
    BillRunResult calc;
    // The note's bill-wise rows and its calculation land together or not at all.
    const bool ok = c && c->inTransaction([&] {
        // Returning false undoes the whole transaction. The rows are written first, and a
        // calculation refused after that takes them back.
        if (!writeNoteBillRows(req->idf1, h, &why)) return false;
        calc = runBillTotals(calculationRun());
        return calc.ok;
    });
    if (!ok) {
        m_adjust = before;
        // A refused calculation has shown its own message.
        if (!why.isEmpty()) msg::error(why, kNoteBillsTitle);
        return;
    }
    // Shown only after the transaction has succeeded, so the screen never shows figures that were
    // rolled back.
    showCalculation(calc);
    fillTaxCollected(taxCollected, m_family.invflh2, m_invuid);
}

// ---- Save ---------------------------------------------------------------------------------

QDate ag_invshowadd::dueDate() const
{
    // The voucher date plus the term's credit days: 10 March with 30 days gives 9 April. Without a
    // chosen term it is the voucher date itself, and without a date it stays null.
    const QDate d = dateBox->value().toDate();
    if (d.isNull()) return d;
    ResultSet* r = nullptr;
    return chosenRow(termList, &r) ? d.addDays(r->num(QStringLiteral("crday")).toLongLong()) : d;
}

// Returns the first failure together with the control to go to, in the order of the table. The
// payment term is not among the checks, so it may be left empty.
std::optional<AgencyHeaderRefusal> ag_invshowadd::saveChecks()
{
    struct Check {
        dropdownlst* list;      // none: the date
        const char* message;
    };
    const Check checks[] = {
        {partyList, "Error in party name please check"},
        {supplierList, "Error in Debit A/c, please check"},
        {agentList, "Error in agent/sales man name please check"},
        {agencyList, "Error in Agency man name please check"},
        {taxList, "Error in Tax/Form name please check"},
        {nullptr, "Blank Date Not Allowed"},
    };
    for (const Check& c : checks) {
        // The date is tested last in this table, so the lock test further down always has a date
        // to compare.
        const bool chosen = c.list ? lookupId(c.list) != 0 : !dateBox->value().toDate().isNull();
        if (!chosen) return AgencyHeaderRefusal{QLatin1String(c.message), c.list ? static_cast<QWidget*>(c.list) : dateBox};
    }
    // The book's lock holds here as in every voucher entry.
    if (m_family.lockDate.isValid() && dateBox->value().toDate() <= m_family.lockDate)
        return AgencyHeaderRefusal{book::lockRefusal(QStringLiteral("Book is Locked upto "), m_bookName, m_family.lockDate), dateBox};
    return std::nullopt;
}

// Stores the header only. On refusal the message is shown, the focus goes to the control at fault
// when one of the checks failed, and m_invuid keeps its value.
bool ag_invshowadd::save()
{
    if (const auto no = saveChecks()) {
        msg::error(no->message, msg::kError);
        no->focus->setFocus();
        return false;
    }
    HeaderSave in;
    in.family = m_family;
    in.book = m_book;
    in.branch = ctx().branchcode.trimmed().toLongLong();
    in.bookKind = m_family.bktype;
    // Either sign of an unsaved voucher makes this an insert, and then 0 is passed as the number
    // instead of -99.
    in.addmode = m_addmode || m_invuid <= 0;
    in.uid = in.addmode ? 0 : m_invuid;
    in.number = numberBox->text();
    in.date = dateBox->value().toDate();
    ValueBag& v = in.values;
    // saveHeader receives these by name, so the keys have to be spelled exactly as it expects
    // them.
    v.set(QStringLiteral("ID_MAS1"), lookupId(partyList));
    v.set(QStringLiteral("ID_DRCODE1"), lookupId(supplierList));
    v.set(QStringLiteral("ID_MAGT1"), lookupId(agentList));
    v.set(QStringLiteral("ID_MAGY1"), lookupId(agencyList));
    v.set(QStringLiteral("ID_MSTCAT1"), lookupId(taxList));
    v.set(QStringLiteral("ID_MPTERM1"), lookupId(termList));
    v.set(QStringLiteral("DUEDATE1"), dtos(dueDate()));
    const HeaderSaveResult r = saveHeader(ctx().compcn, in);
    if (!r.ok) {
        msg::error(r.message, msg::kError);
        return false;
    }
    // From here on the number stands for a stored row. m_addmode is left to cmdsave, which still
    // has to treat a first save differently.
    m_invuid = r.uid;
    return true;
}

void ag_invshowadd::cmdsave()
{
    // Must be noted before save, which replaces m_invuid with the stored number.
    const bool wasNew = m_addmode || m_invuid <= 0;
    if (!save()) return;
    lines->pages->setEnabled(true);
    footerPages->setEnabled(true);
    lines->enableCommands(false);
    if (wasNew) {
        m_addmode = false;
        showControl(QStringLiteral("cmdselorder"), false);
        // After the first save the first line is opened for entry. Nothing is calculated yet,
        // because there are no lines.
        lines->addLine(true);
        return;
    }
    // The header of a stored voucher may have changed in ways that affect the bill, such as tax
    // type or date.
    cmdcalc();
    lines->grid->setFocus();
}

// ---- Select Order -------------------------------------------------------------------------

QString ag_invshowadd::proposedSlipNo() const { return numberBox->text().trimmed(); }
QDate ag_invshowadd::proposedSlipDate() const { return dateBox->value().toDate(); }

void ag_invshowadd::selectOrder()
{
    HandOver& h = handover();
    // The search needs the order book in the same hand-over field that holds the invoice book, so
    // the old value is noted and put back after it closes.
    const QString keepBook = h.bkcode21;
    Connection* c = company();
    // The order book with the lowest id is taken. Without a connection the code is empty.
    h.bkcode21 = c ? c->scalar(QStringLiteral("select id from mbook where trim(book) = 'PZR' order by id limit 1")).toString() : QString();
    // The book into which the invoice is to be written.
    h.sipbkcode21 = QString::number(m_book);
    h.callFromForm1 = this;
    // Cleared first because slipGenerated sets it while the search is running; afterwards it tells
    // whether an invoice was made or the search was just closed.
    m_autoslipgenerated = false;
    runScreen(QStringLiteral("forms\\inv\\yarn\\ag_invordsrch"));
    h.bkcode21 = keepBook;
    if (!m_autoslipgenerated) return;
    // Loads the invoice that was made, with the flag still on so that its station is kept. As
    // m_addmode is off by now, cmdsave takes its path for a stored voucher and calculates the
    // bill.
    valfill();
    cmdsave();
    footerPages->setEnabled(true);
    lines->grid->setFocus();
}

// Only notes the number. The screen is filled by selectOrder once the search has closed.
void ag_invshowadd::slipGenerated(qint64 uid)
{
    m_addmode = false;
    m_invuid = uid;
    m_autoslipgenerated = true;
}

// ---- Exit ---------------------------------------------------------------------------------

void ag_invshowadd::cmdexit()
{
    printareaname(kTrace);
    if (m_invuid > 0 && !m_addmode) {
        // A saved header that never got a line is removed, so leaving the entry early does not
        // keep an empty voucher. If the removal fails the message is shown and the screen closes
        // all the same.
        if (lineCount() == 0) {
            const SalesResult r = removeVoucher(m_family, m_invuid, m_book, m_menuid + QStringLiteral(" cmdexit"));
            if (!r.ok) msg::error(r.error);
        } else {
            // The note's bills are matched one last time here, while its number is still current.
            if (billToBill && isNote(m_family.subtype)) billToBill();
            handover().currentUid21 = m_invuid;
            // The list is told directly as well as through currentUid21, which its addVoucher
            // reads after the entry has closed.
            if (auto* b = handedOn<VoucherBrowser>(m_browser)) b->setInvuid(m_invuid);
        }
    }
    for (const QString& n : {kHead, kBook, kTaxes}) local::unUSE(n);
    m_idf1.clear();
    closeEntry();
}

void registerAgInvshowaddScreen()
{
    registerScreen(QStringLiteral("forms\\inv\\yarn\\ag_invshowadd"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<ag_invshowadd>();
        // Load has already shown the reason, and the null tells the caller that there is no screen
        // to run.
        if (!s->Load()) return nullptr;
        s->valfill();
        return s;
    });
}
