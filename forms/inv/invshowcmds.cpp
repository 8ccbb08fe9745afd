// The sales voucher list's commands that change or guard the shown voucher: deletion, edit and
// their audit entries.
#include "invshow.h"
#include "billwisesheet.h"
#include "connection.h"
#include "headersave.h"
#include "mygrid.h"
#include "querybuilder.h"
#include "xmlobj.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include "valuebag.h"
#include "voucherremoval.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QtDebug>
#include <functional>

namespace {

const QString kErrorTitle = QStringLiteral("ZAV::Error");
const QString kReportTitle = QStringLiteral("ZAV:Report");

// The name is Latin-1 text as stored. The value is read through setting() on each call, so nothing
// in this file keeps a stale copy of a setting.
bool settingOn(const char* name) { return setting(QString::fromLatin1(name)).toBool(); }

Connection* companyConnection() { return Connection::get(ctx().compcn); }

// A Yes/No question with No the default.
bool askYes(const QString& text, const QString& title) { return msg::confirm(text, title, true); }

// The first value of a read; an invalid value when it failed (logged) or found no row.
QVariant firstValue(const QString& sql)
{
    Connection* c = companyConnection();
    if (!c) return {};
    const QVariant v = c->scalar(sql);
    // An empty result leaves lastError() empty and passes quietly, while a server error is logged
    // together with its statement. Both give the caller an invalid value, so a caller that must
    // not go on after a failed read has to test isValid() itself, as the PZR checks in
    // deleteVoucher() and editVoucher() do.
    if (!v.isValid() && !c->lastError().isEmpty()) qWarning().noquote() << "voucher list: read failed:" << c->lastError() << sql;
    return v;
}

} // namespace

// Reads from the local result set "head", whose row position is shared, hence the first() before
// the value is taken. No result set, no row or no such column all give false, so a flag the
// voucher's table does not have counts as not set.
bool invshow::headFlag(const char* column) const
{
    ResultSet* head = local::find(QStringLiteral("head"));
    if (!head || head->rowCount() == 0 || !head->hasColumn(QLatin1String(column))) return false;
    head->first();
    return head->logical(QLatin1String(column));
}

// Works like headFlag() but gives an empty string when there is nothing to read. Callers build on
// that: an empty uid means no voucher is loaded, and toLongLong() on an empty link column gives 0,
// which reads as not linked.
QString invshow::headText(const char* column) const
{
    ResultSet* head = local::find(QStringLiteral("head"));
    if (!head || head->rowCount() == 0 || !head->hasColumn(QLatin1String(column))) return {};
    head->first();
    return head->text(QLatin1String(column));
}

// Tells whether the bill's olgr rows no longer stand at the bill's own amount with the sign
// turned. With noRowsCount a bill of a nonzero amount that has no such rows counts as adjusted
// too; without it that bill counts as untouched.
bool invshow::billAdjusted(bool noRowsCount) const
{
    // The header as stored, then its bill's rows of the party; the sums compare rounded.
    const QString sql = QStringLiteral(
        "SELECT COUNT(o.amt), ROUND(COALESCE(SUM(o.amt), 0), 2), ROUND(h.netamt, 2) FROM %1 h "
        "LEFT JOIN olgr o ON o.id_mas = h.id_mas AND TRIM(o.bn) = TRIM(h.bn) AND o.bndt = h.date "
        "WHERE h.uid = %2 AND h.id_mbook = %3 GROUP BY h.uid, h.netamt")
                            .arg(m_h, idText(m_invuid), idText(m_book));
    Connection* c = companyConnection();
    if (!c) return false;
    qint64 rows = 0;
    Decimal sum, net;
    bool found = false;
    if (c->forEachRow(sql, [&](const RawRow& r) {
            found = true;
            rows = r.integer(0);
            sum = r.decimal(1);
            net = r.decimal(2);
        }) < 0) {
        qWarning().noquote() << "voucher list: bill-wise rows not read:" << c->lastError() << sql;
        return false;
    }
    // The LEFT JOIN keeps the header even when no olgr row fits it, so an empty read means that
    // the header itself was not found. A bill without rows comes back as one row with a count of
    // 0.
    if (!found) return false;
    if (rows == 0) return noRowsCount && !net.isZero();
    // The rows carry the opposite sign of the header. For a bill of 1000.00 with a single row of
    // -1000.00 the two agree and the result is false; a further row of 400.00 makes the sum
    // -600.00, which differs from -1000.00, and the bill counts as adjusted.
    return sum != -net;
}

// True means refused, and the user has already been told, so callers just return. The cheap tests
// on subtype, book type, setting and header flag come first and keep the query away from vouchers
// that cannot have a cross challan.
bool invshow::unitCrossChallan() const
{
    if (m_subtype != u"SIP" || m_bktype != 2 || !settingOn("SALCHTOUNIT") || !headFlag("is_unitout")) return false;
    const QVariant taken = firstValue(QStringLiteral("SELECT COALESCE(SUM(l.pcsr), 0) <> 0 FROM tpurl l JOIN tpurh h ON h.uid = l.uid "
                                                     "WHERE h.uid_opnh = %1").arg(idText(m_invuid)));
    // The statement yields 1 or 0, as it compares the summed pcsr with 0, and COALESCE makes a
    // challan without lines count as 0. Only a 1 blocks the voucher.
    if (taken.toInt() != 1) return false;
    msg::error(QStringLiteral("Cross Challan of 2nd Unit is generate In Favour of this Challan, Can't Delete/Edit"));
    return true;
}

// Builds the entry from the loaded header, so it has to run while "head" still describes the
// voucher concerned. The callers here leave the second argument to its default and do not look at
// the result: a failed entry is logged as a warning and does not stop the deletion or the edit.
bool invshow::audit(const QString& task, const std::source_location& where)
{
    ResultSet* head = local::find(QStringLiteral("head"));
    if (!head || head->rowCount() == 0) return false;
    head->first();
    // The four texts go into one arg() call, which fills all places in a single pass. With chained
    // calls a party name that holds a percent sign and a digit would be taken for a further place
    // marker.
    const QString remark = QStringLiteral("BN:%1 %2 %3 %4")
                               .arg(head->text(QStringLiteral("bn")).trimmed(), text(QStringLiteral("party")).trimmed(),
                                    text(QStringLiteral("agent")).trimmed(), head->num(QStringLiteral("netamt")).toString(2));
    ValueBag bag;
    bag.set(QStringLiteral("task1"), task);
    bag.set(QStringLiteral("REMARKS1"), remark);
    bag.set(QStringLiteral("log_ID_MBOOK"), m_book);
    bag.set(QStringLiteral("PROGNAME1"), QStringLiteral("%1 %2:%3").arg(m_menuid, QString::fromLatin1(where.function_name()),
                                                                         QString::number(where.line())));
    bag.set(QStringLiteral("log_UID"), m_invuid);
    const StmtResult r = qry_ztrnlog(bag, QStringLiteral("App"));
    if (!r.ok()) {
        qWarning().noquote() << "voucher list: audit entry not written:" << r.error << r.sqlquery;
        return false;
    }
    return true;
}

// Goes from rights, loaded voucher and date to the questions the user may answer with Yes, then to
// the links that refuse outright, then to the last question and the removal. True is returned only
// when this call removed the voucher; the list can have moved on with false as well, when the
// voucher was already gone.
bool invshow::deleteVoucher()
{
    if (!getrights(ctx().usercd, m_menuid, rightslv::kDelete)) return false;
    if (m_invuid <= 0 || headText("uid").isEmpty()) return false;
    if (!modifiable(c8tod(headText("date")))) return false;
    const bool sli = m_subtype == u"SLI", sip = m_subtype == u"SIP";
    const QString adjusted = QStringLiteral("Bill adjusted or Payment Recived, are you sure to Delete");
    if (sli && !settingOn("FIFO") && billAdjusted(false) && !askYes(adjusted, msg::kError)) return false;
    if (unitCrossChallan()) return false;
    // With the argument true, a bill of say 500.00 that has no olgr rows at all raises the
    // question too, which the call above with false lets pass.
    if (sli && !settingOn("FIFO") && billAdjusted(true) && !askYes(adjusted, msg::kError)) return false;
    if (settingOn("LRPSWLOCK") && !headText("grno").trimmed().isEmpty()) {
        if (!askYes(QStringLiteral("L.R. UPDATED, are you sure to Delete"), msg::kError)) return false;
        if (!getrights(ctx().usercd, m_menuid, rightslv::kDelete)) return false;
    }
    // Logged ahead of the link checks and the final question, so an entry "Delete" records that a
    // deletion was asked for and not that it was carried out. It also has to come before the
    // removal because the remark is taken from the loaded header.
    audit(QStringLiteral("Delete"));

    // The voucher the list shows afterwards: the one before it, else its own (none once deleted).
    const qint64 shown = m_invuid;
    // getuid() answers by changing m_invuid, so the shown uid is kept and put back right after.
    // The checks, the removal and the messages below must still refer to the voucher on the
    // screen; next is used only once that voucher is gone.
    getuid(QStringLiteral("PRV"));
    const qint64 next = m_invuid;
    m_invuid = shown;

    if (sip && headText("uid_buid").toLongLong() != 0) {
        msg::error(QStringLiteral("Cant Delete, Converted into Invoice/Challan ") + headText("bn"), kErrorTitle);
        return false;
    }
    // The same column serves two subtypes: on an SLI voucher it says that a meter report was made
    // from it, on an SCR voucher that it came out of one. Either way the deletion is refused, with
    // a message of its own.
    const bool meterLinked = headText("uid_invuid").toLongLong() != 0;
    if (sli && meterLinked) {
        msg::error(QStringLiteral("Cant Delete, Meter Report Generated "), kErrorTitle);
        return false;
    }
    if (m_subtype == u"SCR" && meterLinked) {
        msg::error(QStringLiteral("Cant Delete , Generated From Meter Report in Invoice : ") + headText("psno").trimmed(), kErrorTitle);
        return false;
    }
    if (m_subtype == u"PZR") {
        // An order any of whose pieces went into a challan stays.
        const QVariant converted = firstValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE uid = %2 AND pcsr <> 0").arg(m_l, idText(m_invuid)));
        // COUNT(*) gives a row whenever the statement runs, so an invalid value can only mean a
        // failed read. The order is then kept, as nobody knows whether pieces of it were used.
        if (!converted.isValid()) return false;
        if (converted.toLongLong() > 0) {
            msg::error(QStringLiteral("Cant Delete, Converted into Challan "), kErrorTitle);
            return false;
        }
    }
    if (!askYes(QStringLiteral("Are Sure to Delete?"), kReportTitle)) return false;

    const SalesResult r = removeVoucher(m_family, m_invuid, m_book, m_menuid + QStringLiteral(" invshow::deleteVoucher"));
    if (!r.ok) {
        qWarning().noquote() << "voucher list:" << r.error;
        // One removed on another desktop meanwhile says so, and the list moves on as after a delete.
        const bool gone = r.refusal == IssueRefusal::Gone;
        msg::error(gone ? r.error : QStringLiteral("Error occured during Deleting... "), kErrorTitle);
        // After any other failure m_invuid and the display stay as they are, so the user still has
        // the voucher in front of him and can try again.
        if (!gone) return false;
        m_invuid = next;
        showVoucher();
        return false;
    }
    m_invuid = next;
    showVoucher();
    return true;
}

// ---- The command table --------------------------------------------------------------------

namespace {

using Where = CommandWhere;
using After = CommandAfter;
using SalesCommand = CommandRow<invshow>;

QString screenPath(const char* name) { return QStringLiteral("forms\\inv\\") + QLatin1String(name); }

bool is(const invshow& s, const char* sub) { return s.subtype() == QLatin1String(sub); }
bool note(const invshow& s) { return is(s, "SCR") || is(s, "SCD"); }

// Puts the list's book, subtype and voucher into the one hand-over object that the screens share.
// It must run before the screen is opened, and it leaves the fields it does not name at whatever
// an earlier screen put there.
void bookHandOver(const invshow& s)
{
    HandOver& h = handover();
    h.bkcode21 = QString::number(s.bookId());
    h.bksub = s.subtype();
    h.lrinvuid21 = s.invuid();
}

// Sets both uid fields to the shown voucher. Rows that need the book as well call bookHandOver()
// too, since neither function covers the other's fields.
void returnHandOver(const invshow& s)
{
    handover().uid21 = s.invuid();
    handover().ouid21 = s.invuid();
}

// Each row either names a screen to open, mostly with a function that fills the hand-over first,
// or ends in a function that does the work itself. The table is built once and shared by every
// list, so its functions capture nothing: they take the list as a parameter and read settings at
// the moment they are called.
const QVector<SalesCommand>& commandRows()
{
    static const QVector<SalesCommand> rows = {
        {"btnAdd", "&Add (F2)", Where::Bar, {}, {}, false, false, {}, {}, After::Nothing,
         [](invshow& s) { return s.addVoucher(); }},
        {"btnEdit", "&Edit (F3)", Where::Bar, {}, {}, false, false, {}, {}, After::Nothing,
         [](invshow& s) { return s.editVoucher(); }},
        {"btnDelete", "&Del (F4)", Where::Bar, {}, {}, false, false, {}, {}, After::Nothing,
         [](invshow& s) { return s.deleteVoucher(); }},
        {"btnPrint", "&Print", Where::Bar, {}, {}, false, false, {},
         [](const invshow& s) {
             HandOver& h = handover();
             h.bkcode21 = QString::number(s.bookId());
             h.bkSub21 = s.subtype();
             // Written for the other subtypes as well, as 0, because the hand-over object is
             // shared and would otherwise still hold the series of a credit or debit note printed
             // before.
             h.NonGst1 = note(s) ? s.series() : 0;
             h.uid21 = s.invuid();
         },
         After::Redisplay, [](invshow& s) { return runScreen(s.printScreen()); }},
        {"btnMeterReport", "&Meter Report", Where::Bar, [](const invshow& s) { return is(s, "SLI") && s.bookKind() == 2; },
         rightslv::kEditAlt, true, true, screenPath("invmtrrptadd"), returnHandOver, After::Return, {}},
        {"btnCancelSett", "&Cancel/Sett.", Where::Bar, [](const invshow& s) { return is(s, "PZR") || is(s, "SIP"); },
         rightslv::kEditAlt, true, true, screenPath("invordermgmt"),
         [](const invshow& s) {
             returnHandOver(s);
             bookHandOver(s);
             // The three states are read from the loaded header and passed on as 1 or 0. A column
             // the header does not have goes over as 0, by way of headFlag().
             handover().iscancel21 = s.headFlag("iscancel") ? 1 : 0;
             handover().issettle21 = s.headFlag("issettel") ? 1 : 0;
             handover().isHold21 = s.headFlag("ishold") ? 1 : 0;
         },
         After::Return, {}},
        {"btnEwayBn", "E-&Way BN Edit", Where::Bar, [](const invshow& s) { return is(s, "SLI"); }, rightslv::kEditAlt, false, false,
         screenPath("invewaybill_bulk_upd"), bookHandOver, After::Redisplay, {}},
        {"btnConsigner", "Consigner", Where::Header,
         [](const invshow& s) { return is(s, "SLI") || is(s, "SIP") || is(s, "SCR"); }, rightslv::kEditAlt, true, true,
         screenPath("invshowadd_consinment"), bookHandOver, After::Redisplay, {}},
        {"btnSupplyFrom", "Supply From", Where::Header, {}, rightslv::kEditAlt, true, true, screenPath("invshowadd_supplyfrom"),
         bookHandOver, After::Redisplay, {}},
        {"btnUserDetail", "User Detail", Where::Header, {}, {}, false, true, screenPath("invshow_sal_userlog"),
         [](const invshow& s) {
             bookHandOver(s);
             handover().uid21 = s.invuid();
         },
         After::Nothing, {}},
        {"btnBillToBill", "Bill To Bill", Where::Bar,
         [](const invshow& s) {
             // Any one of these is enough: a note, a voucher that asks for the debit account, a
             // SIP voucher in a book of kind 2, or the setting, which offers the button for every
             // subtype.
             return note(s) || s.asksDebitAccount() || (is(s, "SIP") && s.bookKind() == 2) ||
                    setting(QStringLiteral("SALCHRECISU")).toBool();
         },
         {}, false, true, {}, {}, After::Nothing, [](invshow& s) { return !s.billToBill().isEmpty(); }},
        {"btnAdvSearch", "Adv. Search", Where::Find, {}, {}, false, false, {}, {}, After::Nothing,
         [](invshow& s) {
             s.openSearch(1);
             return true;
         }},
        // The summary counts the tables of this list's book.
        {"btnTptBales", "Tpt Bales", Where::Find, {}, {}, false, false, QStringLiteral("forms\\invr\\rpttptbaletot"),
         [](const invshow& s) {
             bookHandOver(s);
             handover().invflh.clear();
             handover().invfll.clear();
         },
         After::Nothing, {}},
        {"btnOrdNoSearch", "Srch By Ord No", Where::Find, {}, {}, false, false, {}, {}, After::Nothing,
         [](invshow& s) { return s.runCommand(QStringLiteral("#srchByOrdNo")); }},
        {"btnUpdateLrBulk", "&Update LR", Where::Find, {}, rightslv::kEditAlt, false, false, screenPath("invlrupdate_bulk"),
         bookHandOver, After::Redisplay, {}},
        {"btnUpdDesp", "Upd Desp.", Where::Find, [](const invshow& s) { return is(s, "PZR"); }, {}, false, true, {}, {},
         After::Nothing, [](invshow& s) { return s.runCommand(QStringLiteral("#updDesp")); }},
        {"btnRateUpd", "Rate Upd", Where::Find, [](const invshow& s) { return is(s, "SLI"); }, rightslv::kEditAlt, true, true,
         {}, {}, After::Nothing, [](invshow& s) { return s.runCommand(QStringLiteral("#rateUpd")); }},
        {"btnOrdSrch", "Ord.Srch", Where::Find,
         [](const invshow& s) { return is(s, "SLI") && setting(QStringLiteral("CHZRLSELECT")).toBool(); }, {}, false, false, {},
         {}, After::Nothing, [](invshow& s) { return s.runCommand(QStringLiteral("#ordSrch")); }},
        {"btnCopy", "C&opy", Where::Find, [](const invshow& s) { return is(s, "SIP"); }, rightslv::kAdd, false, true, {}, {},
         After::Nothing, [](invshow& s) { return s.copySlip(); }},
        {"btnLineInfo", "q", Where::Bar, {}, {}, false, false, {}, {}, After::Nothing,
         [](invshow& s) { return s.runCommand(QStringLiteral("#lineInfo")); }},
    };
    return rows;
}

// The printing screens, first rule that holds.
struct PrintRule {
    // Gets the list and the voucher's date, which printScreen() works out once for all the rules.
    // A rule that depends on neither may ignore both.
    std::function<bool(const invshow&, const QDate& date)> when;
    const char* screen;
};

// The order carries meaning. A SIP voucher in a book of kind 2 reaches "invprint_gst" only because
// the rule before it has taken the SIP vouchers of other kinds, and the date rule sees only what
// is neither SIP nor SLI. The last rule holds for everything and must stay last.
const QVector<PrintRule>& printRules()
{
    static const QVector<PrintRule> rules = {
        {[](const invshow&, const QDate&) { return ctx().busstype == 4; }, "ffp_invprint"},
        {[](const invshow& s, const QDate&) { return is(s, "SIP") && s.bookKind() != 2; }, "invprint_sip"},
        {[](const invshow& s, const QDate&) { return is(s, "SIP"); }, "invprint_gst"},
        {[](const invshow& s, const QDate&) { return is(s, "SLI"); }, "invprint_mode"},
        {[](const invshow&, const QDate& d) {
             // A voucher dated on GSTDATE itself already gets the newer screen. If either date is
             // invalid the rule does not hold and the plain "invprint" is taken.
             const QDate gst = setting(QStringLiteral("GSTDATE")).toDate();
             return gst.isValid() && d.isValid() && d >= gst;
         },
         "invprint_gst"},
        {[](const invshow&, const QDate&) { return true; }, "invprint"},
    };
    return rules;
}

} // namespace

QString invshow::printScreen() const
{
    const QDate date = c8tod(headText("date"));
    for (const PrintRule& r : printRules())
        if (r.when(*this, date)) return screenPath(r.screen);
    // Reached only if no rule holds, which the closing rule of the table rules out for now.
    return {};
}

// An unknown name gives a null pointer, so the result has to be tested before use.
QPushButton* invshow::commandButton(const QString& object) const { return m_commands.value(object); }

// Creates the table's buttons and the three find buttons and keeps them all in m_commands under
// their object names, which is where offerCommands(), toggleLineInfo() and commandButton() look
// them up. A click on a table button comes back through runCommand() with that name.
void invshow::buildCommands()
{
    // The cast is not checked at run time. The find page must keep a horizontal box layout and the
    // first page a grid layout; with another layout in the form these pointers would be used as
    // the wrong type.
    auto* findRow = static_cast<QHBoxLayout*>(findPage->layout());
    CommandPlaces places;
    places.header = static_cast<QGridLayout*>(m_pages->widget(0)->layout());
    places.find = [findRow](QPushButton* b) { findRow->addWidget(b); };
    m_commands = buildCommandButtons(commandRows(), places, [this](const QString& object) { runCommand(object); }, false);
    setNavigationCaptions();
    // The three finds, each beside its box.
    const struct {
        const char* object;
        QLineEdit* box;
        bool (invshow::*find)();
    } finds[] = {{"btnFindDate", findDate, &invshow::findByDate},
                 {"btnFindNumber", findNumber, &invshow::findByNumber},
                 {"btnFindBale", findBale, &invshow::findByBale}};
    for (const auto& f : finds) {
        // Copied out of the row because the array lives only as long as this method, while the
        // lambda runs at later clicks. It captures the member pointer by value for the same
        // reason.
        const auto find = f.find;
        m_commands.insert(QLatin1String(f.object), addFindButton(f.box, QLatin1String(f.object), [this, find] { (this->*find)(); }));
    }
    findDate->setPlaceholderText(QStringLiteral("Date"));
    findNumber->setPlaceholderText(QStringLiteral("Inv.No"));
    findBale->setPlaceholderText(QStringLiteral("Bale"));
    // The number and bale boxes start empty when they get the focus.
    for (QLineEdit* box : {findNumber, findBale}) clearOnFocus(box);
}

// Lets the table's own conditions decide first and then narrows them for "Rate Upd". That button
// needs m_rateUpdShown and a list that is not in ledger mode. As only an enabled button is
// touched, this step can take the offer away but cannot give back what the table refused.
void invshow::offerCommands()
{
    offerCommandRows(*this, commandRows(), m_commands, false);
    if (QPushButton* b = m_commands.value(QStringLiteral("btnRateUpd")); b && b->isEnabled()) {
        const bool on = m_rateUpdShown && !ledger();
        b->setVisible(on);
        b->setEnabled(on);
    }
}

// Takes button names as well as inner names that begin with #. A click on "btnUpdDesp" looks up
// its row, whose function calls back with "#updDesp", and that is answered here by updDesp()
// before the table is asked. A new inner name needs its own branch, as the table has no row for
// it.
bool invshow::runCommand(const QString& object)
{
    // Works of their own that the table's rows hand on to.
    if (object == u"#srchByOrdNo") return srchByOrdNo();
    if (object == u"#updDesp") return updDesp();
    if (object == u"#ordSrch") return ordSrch();
    if (object == u"#lineInfo") return toggleLineInfo();
    if (object == u"#rateUpd") {
        if (setting(QStringLiteral("COSTCENTER")).toBool()) return false;
        HandOver& h = handover();
        h.invuid21 = m_invuid;
        h.bkcode21 = QString::number(m_book);
        h.bksub = m_subtype;
        runScreen(screenPath("invshow_sale_rateupd"));
        // The row of this command asks for nothing afterwards, so the changed rates appear only
        // because the voucher is shown again here.
        showVoucher();
        return true;
    }
    return runCommandObject(*this, commandRows(), m_commands, object);
}

QString invshow::commandMenu() const { return m_menuid; }
// A positive uid alone is not enough, as the header read may have found no row. The uid text from
// the header shows that a voucher really is loaded.
bool invshow::voucherShown() const { return m_invuid > 0 && !headText("uid").isEmpty(); }
bool invshow::dateGuard() const { return modifiable(c8tod(headText("date"))); }

// A disabled button refuses here too, so a call that does not come from a click keeps to the same
// state. The shown voucher goes along in currentUid21, and the value found there after the screen
// closes decides what the list shows next.
bool invshow::addVoucher()
{
    if (!btnAdd->isEnabled() || !getrights(ctx().usercd, m_menuid, rightslv::kAdd)) return false;
    HandOver& h = handover();
    h.menuid1 = m_menuid;
    h.bkcode21 = QString::number(m_book);
    h.bksub = m_subtype;
    h.uid21 = -99;
    h.currentUid21 = m_invuid;
    h.addmode21 = true;
    if (m_subtype == u"SCR" || m_subtype == u"SCD") h.NonGst1 = m_nongst;
    runScreen(screenPath("invshowadd"));
    // Set again because the hand-over object is shared and the add screen may have left another
    // book in it.
    handover().bkcode21 = QString::number(m_book);
    showOrLast(handover().currentUid21);
    return true;
}

// Opens the same screen as addVoucher(), with addmode21 off and the shown voucher's uid. The
// guards resemble those of a deletion but are milder in two places: a bill without olgr rows
// raises no question, and a PZR order that is only partly converted may still be edited. True
// means that the screen was run, whether or not anything was changed in it.
bool invshow::editVoucher()
{
    if (!btnEdit->isEnabled() || !getrights(ctx().usercd, m_menuid, rightslv::kEditAlt)) return false;
    if (m_invuid <= 0 || headText("uid").isEmpty()) return false;
    if (!modifiable(c8tod(headText("date")))) return false;
    if (m_subtype == u"SLI" && !settingOn("FIFO") && billAdjusted(false) &&
        !askYes(QStringLiteral("Bill adjusted or Payment Recived, are you sure to Edit"), msg::kError))
        return false;
    if (settingOn("LRPSWLOCK") && !headText("grno").trimmed().isEmpty()) {
        if (!askYes(QStringLiteral("L.R. UPDATED, are you sure to Edit"), msg::kError)) return false;
        // Once grno is filled and the lock setting is on, the edit right does not suffice: the
        // user needs the delete right as well, even after answering Yes.
        if (!getrights(ctx().usercd, m_menuid, rightslv::kDelete)) return false;
    }
    audit(QStringLiteral("Edit Before"));
    if (m_subtype == u"SIP" && headText("uid_buid").toLongLong() != 0) {
        msg::error(QStringLiteral("Cant Edit, Converted into Bill "), kErrorTitle);
        return false;
    }
    if (unitCrossChallan()) return false;
    const bool meterLinked = headText("uid_invuid").toLongLong() != 0;
    if (m_subtype == u"SLI" && meterLinked) {
        msg::error(QStringLiteral("Cant Edit , Meter Report Generated "), kErrorTitle);
        return false;
    }
    if (m_subtype == u"SCR" && meterLinked) {
        msg::error(QStringLiteral("Cant Edit , Generated From Meter Report in Invoice : ") + headText("psno").trimmed(), kErrorTitle);
        return false;
    }
    if (m_subtype == u"PZR" && !settingOn("NEG_ORDCLR") && !settingOn("ORDINBALES")) {
        // Only an order with nothing left open is refused. With 10 pcs and 10 pcsr the difference
        // is 0 and the edit stops; with 10 and 6 there are 4 open and it goes on. COUNT(*) > 0
        // keeps an order without lines from passing as fully converted, since its sum is 0 too.
        const QVariant allConverted = firstValue(QStringLiteral("SELECT COUNT(*) > 0 AND COALESCE(SUM(pcs - pcsr), 0) = 0 FROM %1 WHERE uid = %2")
                                                     .arg(m_l, idText(m_invuid)));
        if (!allConverted.isValid()) return false;
        if (allConverted.toInt() == 1) {
            msg::error(QStringLiteral("Cant Edit, Converted into Challan "), kErrorTitle);
            return false;
        }
    }
    HandOver& h = handover();
    h.menuid1 = m_menuid;
    h.bkcode21 = QString::number(m_book);
    h.bksub = m_subtype;
    h.uid21 = m_invuid;
    h.ouid21 = m_invuid;
    h.addmode21 = false;
    if (m_subtype == u"SCR" || m_subtype == u"SCD") h.NonGst1 = m_nongst;
    const qint64 edited = m_invuid;
    runScreen(screenPath("invshowadd"));
    handover().bkcode21 = QString::number(m_book);
    // Put back so that the list returns to the voucher that was edited, whatever value m_invuid
    // took while the screen was open.
    m_invuid = edited;
    showVoucher();
    // Has to follow showVoucher(), as the remark is built from the loaded header: "Edit Before"
    // holds the party and amount as they were, this entry those shown after the edit.
    audit(QStringLiteral("Edit After"));
    return true;
}

// ---- Finds --------------------------------------------------------------------------------

namespace {

// The finds by number and bale look in the working year only.
QString yearRange()
{
    // Both end days belong to the range. The column name stands without a table alias, so the text
    // fits the header query of findByNumber() and the line query of findByBale() alike.
    return QStringLiteral("date BETWEEN %1 AND %2").arg(sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr)));
}

} // namespace

// match goes into the statement as SQL, so callers must quote typed text themselves with sqlq() or
// turn it into a number with numberValue().
bool invshow::showFirstMatch(const QString& table, const QString& match, const QString& notFound)
{
    return showFirstOf(table, m_book, match, notFound, [](const QString& text) { msg::error(text); });
}

bool invshow::findByDate()
{
    // This find does not use yearRange(), so the date alone decides, also for a voucher outside
    // the working year.
    const QDate d = ctod(findDate->text());
    return showFirstMatch(m_h, QStringLiteral("date = ") + sqlq(d.isValid() ? dtos(d) : QString()), QStringLiteral("Date Not Found"));
}

bool invshow::findByNumber()
{
    const QString typed = findNumber->text().trimmed();
    QString match;
    // Which column holds the number depends on the subtype. SHI and PZR compare as numbers, so a
    // stored 0012 equals a typed 12; the others compare trimmed text, where those two differ.
    if (m_subtype == u"SIP") match = QStringLiteral("TRIM(psno) = ") + sqlq(typed);
    else if (m_subtype == u"SHI" || m_subtype == u"PZR") match = QStringLiteral("CAST(slno AS DECIMAL(24,4)) = ") + numberValue(typed);
    else match = QStringLiteral("TRIM(bn) = ") + sqlq(typed);
    // Notes are looked for only in the series this list shows, so the same number in the other
    // series is not brought up.
    if (m_subtype == u"SCR" || m_subtype == u"SCD") match += QStringLiteral(" AND nongst = ") + QString::number(m_nongst);
    return showFirstMatch(m_h, yearRange() + QStringLiteral(" AND ") + match, QStringLiteral("Invoice Not Found"));
}

bool invshow::findByBale()
{
    // Searches the line table, which is why the series of a note has to be tested through a
    // subquery on the headers.
    QString match = QStringLiteral("TRIM(baleno) = %1 AND %2").arg(sqlq(findBale->text().trimmed()), yearRange());
    if (m_subtype == u"SCR" || m_subtype == u"SCD")
        match += QStringLiteral(" AND uid IN (SELECT uid FROM %1 WHERE nongst = %2)").arg(m_h, QString::number(m_nongst));
    return showFirstMatch(m_l, match, QStringLiteral("Invoice Not Found"));
}

bool invshow::srchByOrdNo()
{
    if (m_subtype != u"SLI") {
        msg::error(QStringLiteral("Applicable only in Sales Invoioce with Order Management"), QStringLiteral("ZAV:ERror"));
        return false;
    }
    // Preset to a negative value so that closing the search without a choice can be told from a
    // hit. Without it the uid of an earlier search would be taken for a new one.
    handover().SrchUid21 = -99;
    runScreen(screenPath("invsearch_bn_by_ord"));
    if (handover().SrchUid21 <= 0) return false;
    m_invuid = handover().SrchUid21;
    showVoucher();
    return true;
}

// Recomputes the shown order with the routine that fits the ORDINBALES setting. The voucher is
// shown again after a failure too, so the display follows what is stored.
bool invshow::updDesp()
{
    handover().PzrUid = m_invuid;
    const SalesResult r = settingOn("ORDINBALES") ? updPzrOrdbales(m_invuid) : updPzrOrd(m_invuid);
    if (!r.ok) msg::error(r.error);
    showVoucher();
    return r.ok;
}

bool invshow::ordSrch()
{
    HandOver& h = handover();
    h.olduid1 = m_invuid;
    // Here bkcode21 is the PZR book to search in and not the list's own book, which goes into
    // sipbkcode21. If there is no PZR book the value is an empty string.
    h.bkcode21 = firstValue(QStringLiteral("SELECT id FROM mbook WHERE book = 'PZR' LIMIT 1")).toString();
    h.sipbkcode21 = QString::number(m_book);
    h.bkSub21 = QStringLiteral("SIP");
    // The search screen receives a plain pointer to this list, so the list has to stay alive for
    // as long as that screen may use it.
    h.formName1 = this;
    h.callfrominv = true;
    return runScreen(settingOn("ORDINBALES") ? screenPath("invordsrch_bales") : screenPath("invordsrch"));
}

// Asks for the edit right in any case, and for a voucher whose grno is already filled also for a
// Yes and the delete right when the lock setting is on. The voucher reaches the screen in
// lrinvuid21, by way of bookHandOver().
bool invshow::updateLr()
{
    if (ledger() || m_invuid <= 0 || headText("uid").isEmpty()) return false;
    if (settingOn("LRPSWLOCK") && !headText("grno").trimmed().isEmpty()) {
        if (!askYes(QStringLiteral("L.R. UPDATED, are you sure to Edit"), msg::kError)) return false;
        if (!getrights(ctx().usercd, m_menuid, rightslv::kDelete)) return false;
    }
    if (!getrights(ctx().usercd, m_menuid, rightslv::kEditAlt)) return false;
    bookHandOver(*this);
    runScreen(m_subtype == u"SIP" && ctx().busstype == 6 ? screenPath("update_tptx") : screenPath("updatelr"));
    showVoucher();
    return true;
}

bool invshow::toggleLineInfo()
{
    m_lineInfo = !m_lineInfo;
    if (QWidget* panel = findChild<QWidget*>(QStringLiteral("lineInfoPanel"))) panel->setVisible(m_lineInfo);
    // The caption is the state indicator: q while the panel is closed, as in the command table,
    // and p while it is open.
    if (QPushButton* b = m_commands.value(QStringLiteral("btnLineInfo"))) b->setText(m_lineInfo ? QStringLiteral("p") : QStringLiteral("q"));
    return true;
}

// ---- Copy of a packing slip ---------------------------------------------------------------

bool invshow::copySlip()
{
    // An early answer from the header on the screen, which may be out of date. The check that
    // counts is made again inside the transaction, on the locked row.
    if (headText("uid_buid").toLongLong() != 0) {
        msg::error(QStringLiteral("Cant Edit, Converted into Bill "), kErrorTitle);
        return false;
    }
    Connection* c = companyConnection();
    if (!c) return false;
    const QString source = idText(m_invuid);
    const bool manual = settingOn("MANUALPSIP");
    ResultSet* bk = local::find(QStringLiteral("invbk"));
    // Without a book row, or with dupchl off, repeats stays false and the new number is checked
    // against the existing slips.
    const bool repeats = bk && bk->rowCount() > 0 && bk->logical(QStringLiteral("dupchl"));
    // A failing step keeps its reason; a refused begin or commit gives the server's.
    QString why;
    bool stepFailed = false, duplicate = false, billed = false;
    // Gives false so that a step can leave the transaction with "return failed(...)". The flag
    // separates a failing step from a refused begin or commit, while billed and duplicate return
    // plain false because they have messages of their own.
    const auto failed = [&](const QString& reason) {
        why = reason;
        stepFailed = true;
        return false;
    };
    QString number;
    qint64 uid = 0;
    const bool copied = c->inTransaction([&] {
        // The book's row stays locked until the copy is in: two copies never take one number.
        // The slip's header next, in the same text, as every save of the slip locks it first:
        // the copy waits for another desktop's save and then reads its header, lines and tax rows
        // as that left them, never a header of before beside lines of after; one billed
        // meanwhile is not copied.
        bool book = false, held = false;
        // Two statements travel in one text, and r.result says which of them a row belongs to: 0
        // is the book, the next is the slip. A missing book row ends the copy just as an error
        // does.
        if (c->forEachRow(QStringLiteral("SELECT id FROM mbook WHERE id = %1 FOR UPDATE; SELECT IFNULL(uid_buid, 0) FROM %2 WHERE uid = %3 FOR UPDATE")
                              .arg(idText(m_book), m_h, source),
                          [&](const RawRow& r) {
                              if (r.result == 0) {
                                  book = true;
                                  return;
                              }
                              held = true;
                              billed = r.integer(0) != 0;
                          })
                < 0
            || !book)
            return failed(c->lastError());
        if (!held) return failed(QStringLiteral("the slip is not there any more"));
        if (billed) return false;
        number = proposeNumber(m_family, m_book, 0).number.trimmed();
        if (!repeats) {
            // The number must be unused in the same book, branch and working year; the same number
            // in another year does not count as a duplicate.
            const QVariant dup = firstValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id_mbook = %2 AND id_mbrnch = %3 "
                                                           "AND date BETWEEN %4 AND %5 AND TRIM(psno) = %6")
                                                .arg(m_h, idText(m_book), idText(ctx().branchcode.trimmed().toLongLong()),
                                                     sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr)), sqlq(number)));
            if (dup.toLongLong() != 0) {
                duplicate = true;
                return false;
            }
        }
        // The copy is made on the server, every row in one statement a table. The copy's number
        // is right-aligned in ten characters, as every reader compares the trimmed number or reads
        // it as a number.
        const QString stamp = ctx().timeStmp.trimmed().isEmpty() ? QString::number(TIMESTAMP()) : ctx().timeStmp;
        // This is an SQL expression and not a value: 123 becomes seven spaces and 123. The number
        // has to fit into ten characters, as LPAD cuts anything longer.
        const QString padded = QStringLiteral("LPAD(%1, 10, ' ')").arg(sqlq(number));
        const QString bySource = QStringLiteral("uid = ") + source;
        // A new slip: this user's, unprinted, not cancelled, settled or billed, no lorry-receipt or
        // e-way bill edits, no party job received voucher.
        const QHash<QString, QVariant> fresh = {
            {QStringLiteral("id_uadd"), ctx().authusercode.trimmed().isEmpty() ? ctx().usercd : ctx().authusercode},
            {QStringLiteral("uaddtime"), stamp}, {QStringLiteral("id_uedit"), QString()}, {QStringLiteral("uedittime"), QString()},
            {QStringLiteral("printstr"), QString()}, {QStringLiteral("uid_pjr"), 0}, {QStringLiteral("iscancel"), 0},
            {QStringLiteral("cdate"), QString()}, {QStringLiteral("issettel"), 0}, {QStringLiteral("sdate"), QString()},
            {QStringLiteral("uid_buid"), 0}, {QStringLiteral("bn"), QString()}, {QStringLiteral("bndate"), QString()},
            {QStringLiteral("bntype"), QString()}, {QStringLiteral("id_uedit_lr"), QString()}, {QStringLiteral("id_uedit_eb"), QString()}};
        // Values such as the cleared fields go into the third argument and SQL expressions into
        // the fourth. If padded were passed as a value, the text of the LPAD call would be stored
        // in place of the number.
        const QString head = copyRowsSql(m_h, bySource, fresh, {{QStringLiteral("psno"), padded}});
        if (head.isEmpty()) return failed(QStringLiteral("the slip's header cannot be copied"));
        if (c->exec(head) < 0) return failed(c->lastError());
        if (c->affectedRows() < 1) return failed(QStringLiteral("the slip is not there any more"));
        // Must be read before the next insert on this connection, because the lines and tax rows
        // below need the header's new uid and a later insert replaces the value.
        uid = c->lastInsertId();
        if (uid <= 0) return failed(QStringLiteral("the copy has no number"));
        // Every line in the slip's order and every tax row, in one text.
        const QString key = QString::number(uid);
        // baleno takes the slip's new number as well, so that findByBale() finds the copy under
        // it. The links to a bill are cleared on the lines as they are on the header.
        const QString lines = copyRowsSql(m_l, bySource,
                                          {{QStringLiteral("bn"), QString()}, {QStringLiteral("bntype"), QString()},
                                           {QStringLiteral("bill"), 0}, {QStringLiteral("uid_buid"), 0}},
                                          {{QStringLiteral("uid"), key}, {QStringLiteral("psno"), padded}, {QStringLiteral("baleno"), padded}},
                                          QStringLiteral("euid"));
        const QString tax = copyRowsSql(m_h2, bySource, {}, {{QStringLiteral("uid"), key}});
        if (lines.isEmpty() || tax.isEmpty()) return failed(QStringLiteral("the slip's lines cannot be copied"));
        if (c->exec(lines + QStringLiteral("; ") + tax) < 0) return failed(c->lastError());
        // The orders the slip's lines drew on count the copy.
        const QString orderLines = orderTable(QStringLiteral("tpzrl"));
        if (orderLines.isEmpty()) return failed(QStringLiteral("the order book's database name is not usable"));
        // Read from the lines of the copy, whose uid_recuid still points to the order lines of the
        // source slip. DISTINCT makes an order that several lines draw on get recomputed once. The
        // uids are collected first, so the updates start after the read has ended.
        QList<qint64> orders;
        if (c->forEachRow(QStringLiteral("SELECT DISTINCT o.uid FROM %1 l JOIN %2 o ON o.euid = l.uid_recuid WHERE l.uid = %3 "
                                         "AND l.uid_recuid > 0")
                              .arg(m_l, orderLines, idText(uid)),
                          [&](const RawRow& r) { orders << r.integer(0); }) < 0)
            return failed(c->lastError());
        for (qint64 order : orders) {
            handover().PzrUid = order;
            const SalesResult r = settingOn("ORDINBALES") ? updPzrOrdbales(order) : updPzrOrd(order);
            // An order that cannot be updated fails the whole copy, so no slip is kept whose
            // pieces its order does not count.
            if (!r.ok) return failed(r.error);
        }
        return true;
    });
    if (!copied) {
        if (billed) {
            msg::error(QStringLiteral("Cant Edit, Converted into Bill "), kErrorTitle);
            return false;
        }
        if (duplicate) {
            msg::error(QStringLiteral("Duplicate Challan/Packing Slip No."));
            return false;
        }
        const QString reason = stepFailed ? why : c->lastError();
        qWarning().noquote() << "voucher list: slip not copied:" << reason;
        msg::error(QStringLiteral("Slip not copied: ") + reason);
        return false;
    }
    // Done only after the copy has succeeded. The header on the screen is still that of the source
    // slip, and its date also holds for the copy, since date is not among the fields that are
    // reset.
    if (manual) recordLastSlip(number, c8tod(headText("date")));
    m_invuid = uid;
    msg::info(QStringLiteral("Process Done"), QStringLiteral("ZAV:Alert"));
    showVoucher();
    return true;
}

// ---- Bill To Bill -------------------------------------------------------------------------

QString invshow::billToBill()
{
    Connection* c = companyConnection();
    if (!c) return {};
    const QString rowsName = QStringLiteral("invshow_b2b");
    // The loop below starts a new party when id_mas changes, and relies on this order by name and
    // city to bring a party's rows together.
    if (c->query(QStringLiteral("SELECT m.name, m.city, o.bndt, o.bn, o.amt, o.isnewadj, o.id_mas FROM olgr o "
                                "JOIN mas m ON m.id = o.id_mas WHERE o.uid = %1 AND o.id_mbook = %2 "
                                "ORDER BY m.name, m.city, o.bndt, o.bn")
                     .arg(idText(m_invuid), idText(m_book)),
                 rowsName) < 0) {
        qWarning().noquote() << "voucher list: bill-wise rows not read:" << c->lastError();
        return {};
    }
    ResultSet* r = local::find(rowsName);
    xmlobj rep;
    rep.nocolums = 6;
    rep.pgorient = QStringLiteral("Landscape");
    rep.pagelmt = 33;
    rep.endrow = 52;
    rep.sh = 7;
    rep.pg_varclear();
    rep.setup.footerText = QStringLiteral("&LZAV &C-:-:-:-:-:-:- Page &P of &n -:-:-:-:-:-:- &RPrepaird on &D &T");
    rep.hdng = QStringLiteral("Bill to Bill adjusted in Credit Note");
    billwise::head(rep);
    // Declared outside the loop and not reset, so the total after each party runs on: rows of 100
    // and 50 for the first party give 150, and a row of -30 for the second gives 120.
    Decimal running;
    // The outer loop does not advance by itself. The inner one consumes at least the row from
    // which party was taken, so each pass moves on and the loop ends.
    for (r->first(); !r->eof();) {
        const qint64 party = r->integer(QStringLiteral("id_mas"));
        bool first = true;
        for (; !r->eof() && r->integer(QStringLiteral("id_mas")) == party; r->skip()) {
            const Decimal amt = r->num(QStringLiteral("amt"));
            running += amt;
            billwise::line(rep, r, first, amt, r->integer(QStringLiteral("isnewadj")) == 1 ? QStringLiteral("*") : QString());
            first = false;
        }
        billwise::total(rep, running);
    }
    // The rows are released before the report is shown, as the sheet already holds what it needs.
    // An empty return value tells the button's row that nothing was shown.
    local::unUSE(rowsName);
    // An empty result stands for a report that was not shown, and the Bill To Bill row of the
    // command table turns it into false.
    return rep.xmlshow() ? rep.XMLNAME : QString();
}
