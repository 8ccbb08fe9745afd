// The consumables voucher list's commands: the command table and its buttons, Add, Edit and
// Delete with their checks in order, and the finds.
#include "invshowpur.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "msg.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "sqltext.h"
#include "tempfiles.h"
#include "voucherremoval.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtDebug>

namespace {

const QString kAlert2 = QStringLiteral("ZAV::Alert");
const QString kError2 = QStringLiteral("ZAV::Error");
const QString kReport = QStringLiteral("ZAV:Report");

using Row = CommandRow<invshowpur>;
using Guard = GuardRow<invshowpur>;

QString screenPath(const char* name) { return QStringLiteral("forms\\inv\\") + QLatin1String(name); }
// Compares whole words of the space-separated list: "SLI POR" accepts POR, but not a part of it.
bool is(const invshowpur& s, const char* subs) { return QString::fromLatin1(subs).split(u' ').contains(s.subtype()); }
// The returned function keeps only the pointer, not the characters, so pass string literals or
// other text that lives as long as the guard tables.
std::function<QString(const invshowpur&)> text(const char* t)
{
    return [t](const invshowpur&) { return QString::fromLatin1(t); };
}

// These two screens get the voucher in lrinvuid21, where the other rows fill uid21.
void bookHandOver(const invshowpur& s)
{
    HandOver& h = handover();
    h.bkcode21 = QString::number(s.bookId());
    h.bksub = s.subtype();
    h.lrinvuid21 = s.invuid();
}

const QVector<Row>& commandRows()
{
    using W = CommandWhere;
    using A = CommandAfter;
    // Built once and kept for the whole run of the program, so every lambda takes the screen as an
    // argument; capturing one would leave a dangling reference after it closes. Buttons, offering
    // and running all read this one table, and the object name is the key that ties them together,
    // billFeed included. A row either names a screen with its hand-over, or does its work in the
    // last lambda.
    static const QVector<Row> rows = {
        {"btnAdd", "&Add (F2)", W::Bar, {}, {}, false, false, {}, {}, A::Nothing, [](invshowpur& s) { return s.addVoucher(); }},
        {"btnEdit", "&Edit (F3)", W::Bar, {}, {}, false, false, {}, {}, A::Nothing, [](invshowpur& s) { return s.editVoucher(); }},
        {"btnDelete", "&Del (F4)", W::Bar, {}, {}, false, false, {}, {}, A::Nothing, [](invshowpur& s) { return s.deleteVoucher(); }},
        // The GST-era print of this family (book, subtype and the shown voucher).
        {"btnPrint", "&Print", W::Bar, {}, {}, false, false, screenPath("invprint_gst_trade"),
         [](const invshowpur& s) {
             HandOver& h = handover();
             h.bkcode21 = QString::number(s.bookId());
             h.bkSub21 = s.subtype();
             h.uid21 = s.invuid();
         },
         A::Redisplay, {}},
        {"btnSrvTax", "Srv. Tax (F11)", W::Find, {}, {}, false, true, screenPath("tptbillfeed"),
         [](const invshowpur& s) {
             HandOver& h = handover();
             h.menuid1 = s.commandMenuId();
             h.bkcode21 = QString::number(s.bookId());
             h.bksub = s.subtype();
             h.uid21 = s.invuid();
             h.oprh21 = 1;
         },
         A::Return, {}},
        {"btnAdvSearch", "Advance Search", W::Find, {}, {}, false, false, {}, {}, A::Nothing,
         [](invshowpur& s) {
             s.openSearch(1);
             return true;
         }},
        {"btnConsigner", "Consigner", W::Header, [](const invshowpur& s) { return is(s, "SLI POR"); }, {}, false, false,
         screenPath("invshowadd_consinment"), bookHandOver, A::Redisplay, {}},
        {"btnSupplyFrom", "Supply From", W::Header, [](const invshowpur& s) { return is(s, "SLI POR"); }, {}, false, false,
         screenPath("invshowadd_supplyfrom"), bookHandOver, A::Redisplay, {}},
        {"btnUserDetail", "User Detail", W::Header, {}, {}, false, true, screenPath("invshow_sal_userlog"),
         [](const invshowpur& s) {
             HandOver& h = handover();
             h.bkcode21 = QString::number(s.bookId());
             h.bksub = s.subtype();
             h.uid21 = s.invuid();
         },
         A::Nothing, {}},
    };
    return rows;
}

// ---- The checks of Edit and Delete, in their order ------------------------------------------

QString lockMessage(const invshowpur& s) { return QStringLiteral("entries locked upto ") + dtoc(s.lockDate()); }
bool locked(const invshowpur& s)
{
    // The lock date itself is locked: with a lock of 31 March, a voucher of 31 March is refused
    // and one of 1 April passes. Without a valid lock date or voucher date nothing is locked.
    const QDate d = c8tod(s.headText("date"));
    return s.lockDate().isValid() && d.isValid() && d <= s.lockDate();
}
// The subtype is tested first, so the setting and billAdjusted are looked at only for these four.
// With FIFO on, the question is not asked at all.
bool adjustedBill(const invshowpur& s) { return is(s, "PUR PDR PCR POR") && !setting(QStringLiteral("FIFO")).toBool() && s.billAdjusted(); }
bool withTds(const invshowpur& s) { return is(s, "PUR") && s.tdsRows(); }
// A challan counts as billed as soon as its header carries a nonzero uid_buid.
bool billedChallan(const invshowpur& s) { return is(s, "PIC") && s.headInt("uid_buid") != 0; }
QString billedMessage(const invshowpur& s) { return QStringLiteral("Cant Delete, Converted into Bill ") + s.headText("pbn"); }
const QString kTdsDeducted = QStringLiteral("TDS Deducted, Edit or entry may affect tds data");
const QString kTdsChallan = QStringLiteral("TDS Challan Generated, Please Check");

// The lock date stands first, so a locked voucher is meant to be refused before the clerk is asked
// anything. Stop rows refuse outright, Ask rows leave the decision to the clerk.
const QVector<Guard>& editGuards()
{
    static const QVector<Guard> rows = {
        {locked, lockMessage, msg::kError, GuardKind::Stop},
        {adjustedBill, text("Bill adjusted or Payment Adjusted, are you sure to Edit"), msg::kError, GuardKind::Ask, true},
        {withTds, [](const invshowpur&) { return kTdsDeducted; }, kAlert2, GuardKind::Ask, true},
        {billedChallan, billedMessage, kError2, GuardKind::Stop},
        {[](const invshowpur& s) { return s.tdsChallan(); }, [](const invshowpur&) { return kTdsChallan; }, kAlert2, GuardKind::Stop},
    };
    return rows;
}

// There is no lock row here because deleteVoucher calls dateGuard before these guards; another
// caller would have to do the same. The general question has no condition and stands last, after
// the refusals.
const QVector<Guard>& deleteGuards()
{
    static const QVector<Guard> rows = {
        {billedChallan, billedMessage, kError2, GuardKind::Stop},
        {adjustedBill, text("Bill adjusted or Payment Adjusted, are you sure to Delete"), msg::kError, GuardKind::Ask, true},
        {withTds, [](const invshowpur&) { return kTdsDeducted; }, kAlert2, GuardKind::Ask, true},
        {[](const invshowpur& s) { return s.tdsChallan(); }, [](const invshowpur&) { return kTdsChallan; }, kAlert2, GuardKind::Stop},
        {{}, text("Are Sure to Delete the Bill"), kReport, GuardKind::Ask},
    };
    return rows;
}

void notFound(const QString& text) { msg::error(text); }

} // namespace

// ---- The command table and its buttons ------------------------------------------------------

void invshowpur::buildCommands()
{
    // The casts are unchecked: the find page must already have a horizontal layout and the first
    // page a grid layout before this runs.
    auto* findRow = static_cast<QHBoxLayout*>(findPage->layout());
    CommandPlaces places;
    places.header = static_cast<QGridLayout*>(m_pages->widget(0)->layout());
    places.find = [findRow](QPushButton* b) { findRow->addWidget(b); };
    // This assignment replaces the whole map, so the two find buttons, which are not in the
    // command table, must be inserted after it.
    m_commands = buildCommandButtons(commandRows(), places, [this](const QString& object) { runCommand(object); });
    setNavigationCaptions();
    m_commands.insert(QStringLiteral("btnFindDate"), addFindButton(findDate, QStringLiteral("btnFindDate"), [this] { findByDate(); }));
    m_commands.insert(QStringLiteral("btnFindNumber"), addFindButton(findNumber, QStringLiteral("btnFindNumber"), [this] { findByNumber(); }));
    clearOnFocus(findNumber);
}

void invshowpur::offerCommands() { offerCommandRows(*this, commandRows(), m_commands); }

bool invshowpur::runCommand(const QString& object) { return runCommandObject(*this, commandRows(), m_commands, object); }

bool invshowpur::billFeed()
{
    // Runs the table row itself, found by its object name, without going through m_commands; false
    // when no row has that name.
    for (const Row& r : commandRows())
        if (QLatin1String(r.object) == u"btnSrvTax") return runCommandRow(*this, r);
    return false;
}

QString invshowpur::commandMenuId() const { return m_menuid; }

// Both are needed: a positive id alone does not prove that a header row was loaded for it.
bool invshowpur::voucherShown() const { return m_invuid > 0 && !headText("uid").isEmpty(); }

// True means the voucher may be changed; the refusal message is shown here, so callers just
// return.
bool invshowpur::dateGuard() const
{
    if (!locked(*this)) return true;
    msg::error(lockMessage(*this));
    return false;
}

// ---- Add, Edit, Delete ----------------------------------------------------------------------

bool invshowpur::addVoucher()
{
    // The button's state is tested as well as the right, so a call that does not come from the
    // button is refused too while it is disabled.
    if (!btnAdd->isEnabled() || !getrights(ctx().usercd, m_menuid, rightslv::kAdd)) return false;
    HandOver& h = handover();
    h.menuid1 = m_menuid;
    h.bkcode21 = QString::number(m_book);
    h.bksub = m_subtype;
    h.GdwnCode21 = m_gdwn;
    // Handed over as the voucher to come back to: if the entry screen leaves it alone, the list
    // shows the same voucher again afterwards.
    h.currentUid21 = m_invuid;
    h.uid21 = -90;
    h.addmode21 = true;
    h.showrun = true;
    runScreen(screenPath("invshowpuradd"));
    showOrLast(handover().currentUid21);
    Init();
    return true;
}

bool invshowpur::editVoucher()
{
    if (!btnEdit->isEnabled() || !getrights(ctx().usercd, m_menuid, rightslv::kEditAlt)) return false;
    // voucherShown goes first because the guards read the header fields of the voucher on screen.
    if (!voucherShown() || !passGuards(*this, editGuards())) return false;
    HandOver& h = handover();
    h.menuid1 = m_menuid;
    h.bkcode21 = QString::number(m_book);
    h.bksub = m_subtype;
    h.GdwnCode21 = m_gdwn;
    // The id goes out in both fields, but only ouid21 is read back after the screen closes, so
    // that field decides which voucher the list returns to.
    h.uid21 = h.ouid21 = m_invuid;
    h.addmode21 = false;
    h.showrun = true;
    const QString trace = QStringLiteral("invpuradd.txt");
    printareaname(trace);
    runScreen(screenPath("invshowpuradd"));
    printareaname(trace);
    m_invuid = handover().ouid21;
    Init();
    return true;
}

bool invshowpur::deleteVoucher()
{
    if (!btnDelete->isEnabled() || !getrights(ctx().usercd, m_menuid, rightslv::kDelete)) return false;
    if (!voucherShown() || !dateGuard()) return false;
    // The voucher shown afterwards: the one before it, else its own (gone once deleted).
    const qint64 shown = m_invuid;
    // getuid moves m_invuid itself, so the shown id is saved before and restored after. With 41
    // before 42, next becomes 41 and m_invuid goes back to 42. This must come before the removal,
    // while 42 is still there to search from.
    getuid(QStringLiteral("PRV"));
    const qint64 next = m_invuid;
    m_invuid = shown;
    // m_invuid is already restored here, so a refusal leaves the list on its voucher with nothing
    // to undo.
    if (!passGuards(*this, deleteGuards())) return false;
    const SalesResult r = removeVoucher(m_family, shown, m_book, m_menuid + QStringLiteral(" invshowpur::deleteVoucher"));
    if (!r.ok) {
        // The detailed error goes to the log only; the clerk sees the general message, and the
        // same voucher is displayed again.
        qWarning().noquote() << "consumables list:" << r.error;
        msg::error(QStringLiteral("Error occured during Deleting... "), kError2);
        showVoucher();
        return false;
    }
    m_invuid = next;
    showVoucher();
    return true;
}

// ---- Finds ----------------------------------------------------------------------------------

bool invshowpur::findByDate()
{
    const QDate d = ctod(findDate->text());
    // A date that cannot be read does not end the search early: the condition is built with an
    // empty date text.
    return showFirstOf(m_family.invflh, m_book, QStringLiteral("date = ") + sqlq(d.isValid() ? dtos(d) : QString()),
                       QStringLiteral("Date Not Found"), notFound);
}

bool invshowpur::findByNumber()
{
    // The typed number travels as a bound value.
    const QString range = QStringLiteral("date between %1 and %2 and trim(bn) = ?").arg(sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr)));
    // Only vouchers dated within the current financial year, both end days included, are searched,
    // so the same number in another year is not found. Blanks around the number are trimmed on
    // both sides of the comparison.
    return showFirstOfBound(m_family.invflh, m_book, range, {findNumber->text().trimmed()}, QStringLiteral("Invoice Not Found"), notFound);
}
