// The grey voucher list's commands: the command table and its buttons, Add, Edit and Delete
// with their checks in order, G.D. generation, printing, the finds and the unit challans' bill
// link keys.
#include "invshowgrey.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "greyremoval.h"
#include "handover.h"
#include "msg.h"
#include "mtrrptlot.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "sqltext.h"
#include "tdspur.h"
#include "tempfiles.h"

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

using Row = CommandRow<invshowgrey>;
using Guard = GuardRow<invshowgrey>;

bool settingOn(const char* name) { return setting(QString::fromLatin1(name)).toBool(); }
QString screenPath(const char* name) { return QStringLiteral("forms\\inv\\") + QLatin1String(name); }
// Matches the whole subtype code, with case, against a list separated by single spaces.
bool is(const invshowgrey& s, const char* subs) { return QString::fromLatin1(subs).split(u' ').contains(s.subtype()); }
// The received vouchers that despatches take pieces from.
bool received(const invshowgrey& s) { return (is(s, "PUR") && s.bookKind() == 1) || is(s, "PJR PHR"); }
// Decides two buttons in opposite ways: "Party Challan" is offered when it holds and "Bulk Update
// LR" is not.
bool pjrReport(const invshowgrey& s) { return is(s, "PJR") && s.jobStock3() && s.bookKind() == 2; }

// "Meter Report": PUR under lot-wise working; PJR under lot-wise working, the third job-stock
// method on process books, or piece-wise grey reports.
bool meterReportOffered(const invshowgrey& s)
{
    // Tested before the subtype, so a lot-by-lot despatch list offers the report whatever the
    // settings say.
    if (s.lotDespatch()) return true;
    if (is(s, "PUR")) return settingOn("COSTANDLOT");
    return is(s, "PJR") && (settingOn("COSTANDLOT") || (s.jobStock3() && s.bookKind() == 2) || settingOn("GMTRCOSTLOT"));
}

// Collects what the report needs from the list as it stands, so the report code does not have to
// know the list's class.
mtrrptlot::Source meterReportSource(const invshowgrey& s)
{
    mtrrptlot::Source src;
    // A uid alone is not enough: after a deletion the list may hold the uid of a voucher that has
    // no header row any more.
    src.shown = s.invuid() > 0 && !s.headText("uid").isEmpty();
    src.processBook = is(s, "PUR") && s.bookKind() == 2;
    src.despatch = s.lotDespatch();
    src.euid = s.euid();
    src.bn = s.headText("bn");
    src.grno = s.headText("grno");
    // The two dates are taken as raw values, since headText() would turn them into trimmed text.
    // Without a header row they stay unset.
    if (ResultSet* head = local::find(QStringLiteral("head")); head && head->rowCount() > 0) {
        head->first();
        src.bdate = head->value(QStringLiteral("bdate"));
        src.grdt = head->value(QStringLiteral("grdt"));
    }
    src.transporter = s.text(QStringLiteral("through"));
    return src;
}

std::function<QString(const invshowgrey&)> text(const char* t)
{
    // Captures the pointer, not a copy of the characters. The function lives on in the static
    // guard tables, so it may be given only string literals or other text that lasts as long.
    return [t](const invshowgrey&) { return QString::fromLatin1(t); };
}

// Writes the shared hand-over, so it has to run before the screen that reads it opens. It sets
// lrinvuid21 but not uid21; a screen that needs the latter must have it set separately.
void bookHandOver(const invshowgrey& s)
{
    HandOver& h = handover();
    h.bkcode21 = QString::number(s.bookId());
    h.bksub = s.subtype();
    h.lrinvuid21 = s.invuid();
}

void settleHandOver(const invshowgrey& s)
{
    HandOver& h = handover();
    // The voucher goes into both uid fields, overwriting whatever an earlier command left in them.
    h.uid21 = h.ouid21 = s.invuid();
    h.issettle21 = int(s.headInt("issettel"));
}

const QVector<Row>& commandRows()
{
    using W = CommandWhere;
    using A = CommandAfter;
    // A row either names a screen to open or brings its own action, which returns whether it did
    // its work; both kinds may fill the hand-over first. The object name is the key of the button
    // in m_commands and must be unique: the two "&Settle" rows share a caption but have their own
    // names, subtypes and screens. The table is static, so its functions capture nothing and get
    // the voucher list as a parameter.
    static const QVector<Row> rows = {
        {"btnAdd", "&Add (F2)", W::Bar, {}, {}, false, false, {}, {}, A::Nothing, [](invshowgrey& s) { return s.addVoucher(); }},
        {"btnEdit", "&Edit (F3)", W::Bar, {}, {}, false, false, {}, {}, A::Nothing, [](invshowgrey& s) { return s.editVoucher(); }},
        {"btnDelete", "&Del (F4)", W::Bar, {}, {}, false, false, {}, {}, A::Nothing,
         [](invshowgrey& s) { return s.deleteVoucher(); }},
        {"btnPrint", "&Print", W::Bar, [](const invshowgrey& s) {
             // The FIFO despatch list prints whatever its subtype, the lot-by-lot one only if its
             // subtype is in the list that follows. PUR, for one, is absent from it and gets no
             // Print button.
             return (s.fifoDespatch() && !s.lotDespatch()) || is(s, "PIC PCR PDR PJR PGD PGR PUC PSD");
         }, {}, false, false,
         {},
         [](const invshowgrey& s) {
             HandOver& h = handover();
             h.bkcode21 = QString::number(s.bookId());
             h.bkSub21 = s.subtype();
             h.uid21 = s.invuid();
         },
         A::Nothing, [](invshowgrey& s) { return runScreen(s.printScreen()); }},
        {"btnGD", "&Generate GD", W::Bar, [](const invshowgrey& s) { return received(s) && !s.costCentre(); },
         {}, false, false, {}, {}, A::Nothing, [](invshowgrey& s) { return s.generateGd(); }},
        {"cmdMtrRpt", "&Meter Report", W::Bar, meterReportOffered, {}, false, false, {},
         [](const invshowgrey& s) { handover().uid21 = s.invuid(); }, A::Nothing,
         [](invshowgrey& s) {
             mtrrptlot::meterReportLot(meterReportSource(s));
             return true;
         }},
        {"btnSettle", "&Settle", W::Bar, [](const invshowgrey& s) { return is(s, "PIC PGD"); }, {}, false, true,
         screenPath("invshowgrey_gd_popl_settel"), settleHandOver, A::Return, {}},
        {"btnSettlePjr", "&Settle", W::Bar, [](const invshowgrey& s) { return is(s, "PJR"); }, {}, false, true,
         screenPath("invpjr_settel"), settleHandOver, A::Return, {}},
        {"btnShortage", "Shortage/Excess", W::Bar, [](const invshowgrey& s) { return is(s, "PJR"); }, {}, false, true,
         screenPath("inv_grey_pjr_shortexcess_upd"),
         [](const invshowgrey& s) {
             HandOver& h = handover();
             h.invuid21 = s.invuid();
             h.bkcode21 = QString::number(s.bookId());
             h.bkSub21 = s.subtype();
         },
         A::Return, {}},
        {"btnUserDetail", "User Detail", W::Bar, [](const invshowgrey& s) { return !s.fifoDespatch(); }, {}, false, true, screenPath("invshow_sal_userlog"),
         [](const invshowgrey& s) {
             // bookHandOver() leaves uid21 alone, so the voucher is set here in addition.
             bookHandOver(s);
             handover().uid21 = s.invuid();
         },
         A::Nothing, {}},
        {"btnSupplyFrom", "Supply From", W::Header, [](const invshowgrey& s) { return is(s, "PCR PDR"); }, {}, false, false,
         screenPath("invshowadd_supplyfrom"), bookHandOver, A::Return, {}},
        {"btnPartyChStat", "Party Challan", W::Find, pjrReport, {}, false, false, screenPath("invshowgrey_pjr_party_ch_stat"), {},
         A::Nothing, {}},
        {"btnSrvTax", "&Srv. Tax (F11)", W::Find, {}, {}, false, true, {}, {}, A::Nothing,
         [](invshowgrey& s) {
             s.billFeed();
             return true;
         }},
        {"btnAdvSearch", "Advance Search", W::Find, {}, {}, false, false, {}, {}, A::Nothing,
         [](invshowgrey& s) {
             s.openSearch(1);
             return true;
         }},
        {"btnUpdateLr", "Update LR", W::Find, {}, {}, false, false, {}, bookHandOver, A::Return,
         [](invshowgrey& s) {
             // Only a PJR under busstype 6 gets its own update screen; a PJR of another business
             // type uses the common one.
             return runScreen(is(s, "PJR") && ctx().busstype == 6 ? screenPath("update_tptx") : screenPath("updatelr"));
         }},
        {"btnSelectSouda", "Select Souda", W::Find, [](const invshowgrey& s) { return is(s, "PUR") && s.bookKind() == 1; }, {}, false,
         false, screenPath("invshowgrey_souda_srch"),
         [](const invshowgrey& s) {
             // The search screen writes into the voucher named by PurUid21. The subtype can be a
             // literal because the button is offered for PUR alone.
             HandOver& h = handover();
             h.PurUid21 = s.invuid();
             h.sipbkcode21 = QString::number(s.bookId());
             h.bkSub21 = QStringLiteral("PUR");
             // Rows receive the list as const while the hand-over field takes a modifiable
             // pointer. It is a plain pointer without ownership, so the list must outlive the
             // search screen.
             h.formName1 = const_cast<invshowgrey*>(&s);
         },
         A::Return, {}},
        {"btnBulkUpdateLr", "Bulk Update LR", W::Find, [](const invshowgrey& s) { return !pjrReport(s) && !s.fifoDespatch(); }, {}, false, false,
         screenPath("invlrupdate_bulk_grey"), bookHandOver, A::Return, {}},
        {"btnRateUpd", "Rate Upd", W::Find, [](const invshowgrey& s) { return is(s, "PUC"); }, {}, false, false,
         screenPath("invshow_sale_rateupd_puc_only"),
         [](const invshowgrey& s) {
             HandOver& h = handover();
             h.invuid21 = s.invuid();
             h.bkcode21 = QString::number(s.bookId());
             h.bksub = s.subtype();
         },
         A::Return, {}},
    };
    return rows;
}

// The checks of Edit and Delete that the two share, by their wording.
QString lockMessage(const invshowgrey& s) { return QStringLiteral("entries locked upto ") + dtoc(s.lockDate()); }
// The lock date itself is included: locked up to 31 March, a voucher of 31 March is refused and
// one of 1 April passes. Without a valid lock date or voucher date nothing counts as locked.
bool locked(const invshowgrey& s)
{
    const QDate d = c8tod(s.headText("date"));
    return s.lockDate().isValid() && d.isValid() && d <= s.lockDate();
}
bool autogenerated(const invshowgrey& s) { return s.autogen() == 1; }
// The cheap tests stand first, so billAdjusted() is asked only for bills and notes and only with
// FIFO off. The guards below are built in the same way.
bool adjustedBill(const invshowgrey& s) { return is(s, "PUR PCR PDR") && !settingOn("FIFO") && s.billAdjusted(); }
bool withTds(const invshowgrey& s) { return is(s, "PUR") && s.tdsDeducted(); }
// uid_buid holds the bill made from the challan and is 0 while there is none. unlinkChallan() sets
// it back to 0, after which this no longer holds.
bool billedChallan(const invshowgrey& s) { return is(s, "PIC PUC") && s.headInt("uid_buid") != 0; }
bool batchCard(const invshowgrey& s) { return is(s, "PGU") && s.headInt("uid_tjbomh") != 0; }
bool generatedBilled(const invshowgrey& s) { return is(s, "PIC") && s.costCentre() && s.generatedChallanBilled(); }
// Applies to the vouchers despatches take pieces from; other subtypes are answered without a
// query.
bool despatched(const invshowgrey& s) { return received(s) && !s.despatchedPieces().isZero(); }
bool inTdsChallan(const invshowgrey& s) { return is(s, "PUR") && s.tdsChallan(); }
const QString kAuto = QStringLiteral("Addition is Not Allowed in Autogenerated Vouchers");
const QString& kTdsDeducted = kTdsDeductedText;
const QString& kTdsChallan = kTdsChallanText;

// Each row has a condition, the message, the box title and what happens when the condition holds:
// Stop refuses, Ask leaves it to the user, Inform only tells. Despatched pieces merely inform
// here, with a warning about quality and party, whereas they stop a deletion.
const QVector<Guard>& editGuards()
{
    static const QVector<Guard> rows = {
        {locked, lockMessage, msg::kError, GuardKind::Stop},
        {autogenerated, [](const invshowgrey&) { return kAuto; }, msg::kError, GuardKind::Stop},
        {adjustedBill, text("Bill adjusted or Payment Adjusted, are you sure to Edit"), msg::kError, GuardKind::Ask, true},
        {withTds, [](const invshowgrey&) { return kTdsDeducted; }, kAlert2, GuardKind::Ask, true},
        {[](const invshowgrey& s) { return billedChallan(s) && !s.billedEditAllowed(); },
         [](const invshowgrey& s) { return QStringLiteral("Cant Edit, Converted into Bill ") + s.headText("pbn"); }, kError2,
         GuardKind::Stop},
        {batchCard, text("Cant Edit, Autogenerated from batch card"), kError2, GuardKind::Stop},
        {generatedBilled, text("Cant Edit, Autogenerated Challan linked with entry is converted into invoice "), kError2,
         GuardKind::Stop},
        {despatched, text("G.D. Generated, Plz don't change Quality and Party name"), kAlert2, GuardKind::Inform},
        {inTdsChallan, [](const invshowgrey&) { return kTdsChallan; }, kAlert2, GuardKind::Ask},
    };
    return rows;
}

// Stricter than the edit table: a TDS challan and despatched pieces stop here, where an edit is
// only asked about or informed. The row with an empty condition is the confirmation, which applies
// to each deletion that gets that far.
const QVector<Guard>& deleteGuards()
{
    static const QVector<Guard> rows = {
        {locked, lockMessage, msg::kError, GuardKind::Stop},
        {autogenerated, [](const invshowgrey&) { return kAuto; }, msg::kError, GuardKind::Stop},
        {[](const invshowgrey& s) { return is(s, "PJR") && s.linkedToLaterDocuments(); }, text("Job /Lot Linked to Batch Packing Slip"),
         msg::kError, GuardKind::Stop},
        {[](const invshowgrey& s) { return is(s, "PGD PIC") && settingOn("LOTPROCIN") && !s.processChallans().isEmpty(); },
         [](const invshowgrey& s) { return QStringLiteral("Process Challan Found= ") + s.processChallans(); }, msg::kError,
         GuardKind::Stop},
        {adjustedBill, text("Bill adjusted or Payment Adjusted, are you sure to Delete"), msg::kError, GuardKind::Ask, true},
        {withTds, [](const invshowgrey&) { return kTdsDeducted; }, kAlert2, GuardKind::Ask, true},
        {billedChallan, text("Cant Delete, Converted into Bill "), kError2, GuardKind::Stop},
        {batchCard, text("Cant Delete, Autogenerated from batch card"), kError2, GuardKind::Stop},
        {generatedBilled, text("Cant Delete, Autogenerated Challan linked with entry is converted into invoice "), kError2,
         GuardKind::Stop},
        {inTdsChallan, [](const invshowgrey&) { return kTdsChallan; }, kAlert2, GuardKind::Stop},
        {{}, text("Are Sure to Delete the Bill"), kReport, GuardKind::Ask},
        // Asked after the confirmation.
        {despatched, text("Cant Delete, G.D. Generated"), kError2, GuardKind::Stop},
    };
    return rows;
}

// Unit despatches by the FIFO method: generated vouchers and TDS challans stop an edit, a batch
// card a delete; no lock date, bill-wise or despatched-pieces check applies.
const QVector<Guard>& fifoEditGuards()
{
    // The TDS row calls tdsChallan() directly because inTdsChallan() holds for PUR only and would
    // never apply to a despatch.
    static const QVector<Guard> rows = {
        {autogenerated, [](const invshowgrey&) { return kAuto; }, msg::kError, GuardKind::Stop},
        {batchCard, text("Cant Edit, Autogenerated from batch card"), kError2, GuardKind::Stop},
        {[](const invshowgrey& s) { return s.tdsChallan(); }, [](const invshowgrey&) { return kTdsChallan; }, kAlert2, GuardKind::Stop},
    };
    return rows;
}

// Lot by lot only a batch card stops an edit.
const QVector<Guard>& lotEditGuards()
{
    static const QVector<Guard> rows = {
        {batchCard, text("Cant Edit, Autogenerated from batch card"), kError2, GuardKind::Stop},
    };
    return rows;
}

const QVector<Guard>& fifoDeleteGuards()
{
    // The batch card is tested first, so the user is not asked to confirm a deletion that is then
    // refused.
    static const QVector<Guard> rows = {
        {batchCard, text("Cant Delete, Autogenerated from batch card"), kError2, GuardKind::Stop},
        {{}, text("Are Sure to Delete the Bill"), kReport, GuardKind::Ask},
    };
    return rows;
}

// A find's refusal: an OK box without an icon.
void notFound(const QString& text) { msg::show(msg::Box{text, msg::kError, msg::Icon::None, msg::Buttons::Ok}); }

} // namespace

// ---- The shown voucher --------------------------------------------------------------------

QString invshowgrey::headText(const char* column) const
{
    // Reads the header row last loaded into the local result set "head", not the server. No result
    // set, no row or an unknown column all give an empty text, so callers can test columns that
    // only some subtypes have.
    ResultSet* head = local::find(QStringLiteral("head"));
    if (!head || head->rowCount() == 0 || !head->hasColumn(QLatin1String(column))) return {};
    // Moves the shared result set to its first row; code that walks "head" itself must not count
    // on its position after this call.
    head->first();
    return head->text(QLatin1String(column)).trimmed();
}

qint64 invshowgrey::headInt(const char* column) const
{
    ResultSet* head = local::find(QStringLiteral("head"));
    // Gives 0 in the same cases in which headText() gives an empty text. Guards such as
    // billedChallan() thus read a column that is not there as "no link".
    if (!head || head->rowCount() == 0 || !head->hasColumn(QLatin1String(column))) return 0;
    head->first();
    return numOf(head->value(QLatin1String(column))).toLongLong();
}

// Both halves are needed. After the first voucher of a book is deleted, m_invuid can still hold
// its uid, and only the empty header tells that nothing is shown.
bool invshowgrey::voucherShown() const { return m_invuid > 0 && !headText("uid").isEmpty(); }

bool invshowgrey::dateGuard() const
{
    // The lock check for commands that do not run through a guard table, such as unlinkChallan();
    // it uses the same test and the same wording as the tables.
    if (!locked(*this)) return true;
    msg::error(lockMessage(*this));
    return false;
}

Decimal invshowgrey::despatchedPieces() const
{
    // A family without a line table has no pieces to add up, and the query could not be built
    // without the table name.
    if (m_family.invfll.isEmpty()) return {};
    Connection* c = Connection::get(ctx().compcn);
    // The sum over no rows is null in SQL; coalesce makes it 0, so a voucher without lines counts
    // as not despatched.
    return c ? numOf(c->scalar(QStringLiteral("select coalesce(sum(pcsr), 0) from %1 where uid = %2").arg(m_family.invfll, tin(m_invuid))))
             : Decimal();
}

bool invshowgrey::billAdjusted() const { return billAdjustedElsewhere(headInt("id_mas"), m_book); }

// The method of this class hides the one of the same name taking a book, so the call has to be
// qualified.
bool invshowgrey::tdsDeducted() const { return VoucherList::tdsDeducted(m_book); }

bool invshowgrey::tdsChallan() const { return tdsChallanMade(m_book); }

QString invshowgrey::processChallans() const
{
    // Per line of the voucher its process challans by date and serial: "{serial(ref) Date:d}"
    // joined by "," within a line, the lines' groups one after another.
    if (m_family.invfll.isEmpty()) return {};
    // The challan line is matched by book and line id together, since recuid on its own does not
    // name the book. Sorting by f.euid first keeps the challans of one line adjacent, which the
    // comma rule below depends on.
    const QString sql = QStringLiteral(
        "select f.euid, h.slno, h.bn, h.date from %1 f join tpopl l on l.id_mbook_rec = f.id_mbook and l.recuid = f.euid "
        "join tpoph h on h.uid = l.uid where f.uid = %2 order by f.euid, h.date, h.slno")
                            .arg(m_family.invfll, tin(m_invuid));
    Connection* c = Connection::get(ctx().compcn);
    QString out;
    qint64 line = -1;
    if (!c || c->forEachRow(sql, [&](const RawRow& r) {
            if (r.integer(0) == line) out += u',';
            line = r.integer(0);
            out += QStringLiteral("{%1(%2) Date:%3}")
                       .arg(r.decimal(1).toString(0), QString::fromUtf8(r.bytes(2)).trimmed(), c8toc(QString::fromUtf8(r.bytes(3))));
        }) < 0) {
        qWarning().noquote() << "grey list: process challans not read:" << (c ? c->lastError() : QString()) << sql;
        return {};
    }
    return out;
}

// The same four tables that jobLineLinked() of the entry asks about, here for all lines of the
// voucher at once through the subquery. A new kind of later document has to be added in both
// places.
bool invshowgrey::linkedToLaterDocuments() const
{
    const QString lines = QStringLiteral("(select euid from %1 where uid = %2)").arg(m_family.invfll, tin(m_invuid));
    QStringList any;
    for (const char* t : {"tjbatchl", "topenl", "tgdrl", "tpucl"})
        any << QStringLiteral("exists (select 1 from %1 where uid_recuid in %2)").arg(QLatin1String(t), lines);
    return one(QStringLiteral("select ") + any.join(QStringLiteral(" or "))).toInt() == 1;
}

// uid_auto names the voucher a challan was generated from. One generated challan with a bill is
// enough to make this true.
bool invshowgrey::generatedChallanBilled() const
{
    return one(QStringLiteral("select count(*) from tpuch where uid_auto = %1 and uid_buid <> 0").arg(tin(m_invuid))).toLongLong() > 0;
}

// ---- The command table and its buttons ------------------------------------------------------

void invshowgrey::buildCommands()
{
    auto* findGrid = static_cast<QGridLayout*>(findPage->layout());
    CommandPlaces places;
    places.header = static_cast<QGridLayout*>(m_pages->widget(0)->layout());
    int findColumn = 0;
    // Places the find buttons from left to right in the second row of the grid. The counter is a
    // local captured by reference, which works because the function is called only while the
    // buttons are being built, within this method.
    places.find = [findGrid, &findColumn](QPushButton* b) { findGrid->addWidget(b, 1, findColumn++); };
    // The buttons report their object name, and runCommand() looks the row up by it, so the click
    // needs no connection of its own per command.
    m_commands = buildCommandButtons(commandRows(), places, [this](const QString& object) { runCommand(object); });
    btnSrvTax = m_commands.value(QStringLiteral("btnSrvTax"));
    setNavigationCaptions();
    // Each find's button beside its box.
    const struct {
        const char* object;
        QLineEdit* box;
        // A pointer to the member function, so that the three finds can share one loop.
        bool (invshowgrey::*find)();
    } finds[] = {{"btnFindDate", findDate, &invshowgrey::findByDate},
                 {"btnFindNumber", findNumber, &invshowgrey::findByNumber},
                 {"btnFindLot", findLot, &invshowgrey::findByLot}};
    for (const auto& f : finds) {
        // Copied before the lambda takes it: the table is a local that is gone by the time the
        // button is clicked.
        const auto find = f.find;
        // Find buttons join the same map as the commands, although commandRows() has no row for
        // them.
        m_commands.insert(QLatin1String(f.object), addFindButton(f.box, QLatin1String(f.object), [this, find] { (this->*find)(); }));
    }
    // The number and lot boxes start empty when they get the focus.
    clearOnFocus(findNumber);
    // The date box is left out on purpose of the rule above, so it keeps its text when it gets the
    // focus.
    clearOnFocus(findLot);
}

void invshowgrey::offerCommands() { offerCommandRows(*this, commandRows(), m_commands); }

bool invshowgrey::runCommand(const QString& object) { return runCommandObject(*this, commandRows(), m_commands, object); }

QString invshowgrey::printScreen() const
{
    // FIFO despatches have a single print screen, so the dates are not looked at.
    if (m_fifo) return screenPath("invprint");
    const QDate gst = setting(QStringLiteral("GSTDATE")).toDate(), date = c8tod(headText("date"));
    // The start day counts as GST: a voucher dated on GSTDATE gets invprint_gst, one dated the day
    // before invprint. If either date is not valid, the plain screen is used.
    return screenPath(gst.isValid() && date.isValid() && date >= gst ? "invprint_gst" : "invprint");
}

// ---- Add, Edit, Delete ----------------------------------------------------------------------

bool invshowgrey::openEntry(bool add)
{
    // Fills the shared hand-over, runs the entry screen and then brings the list up to date.
    // Rights and guards are the callers' business; nothing is checked here.
    HandOver& h = handover();
    h.menuid1 = m_menuid;
    h.bkcode21 = QString::number(m_book);
    h.bksub = m_subtype;
    h.unitcd21 = m_family.unitId;
    // -99 tells the entry screen to start a new voucher.
    h.uid21 = add ? -99 : m_invuid;
    // For a new voucher the one now shown is passed along as well. It is read back after the
    // screen closes, so if the screen leaves it unchanged the list returns to the same voucher.
    if (add) h.currentUid21 = m_invuid;
    else h.ouid21 = m_invuid;
    h.addmode21 = add;
    h.showrun = true;
    const QString trace = QStringLiteral("invpurgretadd.txt");
    if (add) printareaname(trace);
    // m_lot has to be asked before m_fifo, since a lot-by-lot list can have both set and would
    // otherwise open the FIFO entry.
    runScreen(screenPath(m_lot ? "invshowgreypgu_add" : m_fifo ? "invshowgreyadd_pgu_fifo" : "invshowgreyadd"));
    if (add) printareaname(trace);
    // Screens opened from the entry write the same hand-over, so the list puts its own book back.
    handover().bkcode21 = QString::number(m_book);
    // After an addition the voucher to show comes from the hand-over, read afresh; after an edit
    // m_invuid has not changed and only its contents are loaded again.
    if (add) showOrLast(handover().currentUid21);
    else showVoucher();
    return true;
}

bool invshowgrey::addVoucher()
{
    // The button state is tested as well as the right, so a call that does not come from a click
    // obeys the same rule.
    if (!btnAdd->isEnabled() || !getrights(ctx().usercd, m_menuid, rightslv::kAdd)) return false;
    if (autogenerated(*this)) {
        msg::error(kAuto);
        return false;
    }
    return openEntry(true);
}

bool invshowgrey::editVoucher()
{
    if (!btnEdit->isEnabled() || !getrights(ctx().usercd, m_menuid, rightslv::kEdit)) return false;
    // The lot table is chosen first because such a list can also be a FIFO list. The guards read
    // the header, so the test for a shown voucher has to come before them.
    if (!voucherShown() || !passGuards(*this, m_lot ? lotEditGuards() : m_fifo ? fifoEditGuards() : editGuards())) return false;
    return openEntry(false);
}

bool invshowgrey::editBilledChallan()
{
    // This route asks for the delete right, and editVoucher() then asks for the edit right too, so
    // the user needs both.
    if (!getrights(ctx().usercd, m_menuid, rightslv::kDelete)) return false;
    m_slipeditbillgen = true;
    return editVoucher();
}

bool invshowgrey::deleteVoucher()
{
    if (!btnDelete->isEnabled() || !getrights(ctx().usercd, m_menuid, rightslv::kDelete)) return false;
    // No separate lot table exists for deletion: lot-by-lot lists use the FIFO guards and differ
    // only in the removal below.
    if (!voucherShown() || !passGuards(*this, m_fifo ? fifoDeleteGuards() : deleteGuards())) return false;
    // The voucher shown afterwards: the one before it, else none (its own uid stays, deleted).
    const qint64 shown = m_invuid;
    // getuid() changes m_invuid, so the uid is saved, moved and put back. With 120 shown and 117
    // before it, next becomes 117 while m_invuid is 120 again during the removal.
    getuid(QStringLiteral("PRV"));
    const qint64 next = m_invuid;
    m_invuid = shown;
    const QString prog = m_menuid + QStringLiteral(" invshowgrey::deleteVoucher");
    // The FIFO and lot-by-lot lists pass their own removal rules; the other lists take the default
    // of removeGreyVoucher().
    const GreyRemoval r = m_fifo ? removeGreyVoucher(m_family, shown, m_book, prog, m_lot ? lotDespatchRemoval() : fifoDespatchRemoval())
                                 : removeGreyVoucher(m_family, shown, m_book, prog);
    // The detailed reason goes to the log and the user sees a general message. m_invuid still
    // names the original voucher, so reloading shows it as it is now stored.
    if (!r.ok) {
        qWarning().noquote() << "grey list:" << r.error;
        msg::error(QStringLiteral("Error Occurs while perofrming Deletion"), kError2);
        showVoucher();
        return false;
    }
    // Moved only after success. Where there was no earlier voucher, next is the deleted uid itself
    // and the reload finds no header.
    m_invuid = next;
    showVoucher();
    return true;
}

// ---- G.D. generation ------------------------------------------------------------------------

bool invshowgrey::generateGd()
{
    // Tests the same condition as Add and Edit but with its own wording.
    if (autogenerated(*this)) {
        msg::error(QStringLiteral("Task is Not Allowed in Autogenerated Vouchers"));
        return false;
    }
    if (!getrights(ctx().usercd, m_menuid, rightslv::kAdd)) return false;
    HandOver& h = handover();
    h.bkcode21 = QString::number(m_book);
    h.bksub = m_subtype;
    h.uid21 = m_invuid;
    // Pieces already taken from any line mean a despatch exists, and generating again is refused.
    if (voucherShown() && despatched(*this)) {
        msg::error(QStringLiteral("G.D. Already Generated"), kError2);
        return false;
    }
    const bool shown = voucherShown();
    if (shown) runScreen(screenPath("gdgenerate"));
    // Runs even when no voucher is shown, so the line grid is refreshed in either case; the return
    // value tells whether the generation screen was opened.
    listLines();
    return shown;
}

// ---- Unit challans and their bill ------------------------------------------------------------

bool invshowgrey::unlinkChallan()
{
    // Taking a challan off its bill needs the delete right, and the lock date applies to it as to
    // an edit.
    if (!getrights(ctx().usercd, m_menuid, rightslv::kDelete)) return false;
    if (!voucherShown() || !dateGuard()) return false;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return false;
    const QString uid = tin(m_invuid);
    QString why;
    const bool done = c->inTransaction([&] {
        // The challan is locked first: one gone meanwhile is refused, one never billed still passes.
        if (!c->scalar(QStringLiteral("select uid from %1 where uid = %2 for update").arg(m_family.invflh, uid)).isValid()) {
            why = c->lastError().isEmpty() ? QStringLiteral("the challan is no longer stored") : c->lastError();
            return false;
        }
        // Clears the bill on the header and on the lines in one transaction, so the two cannot end
        // up disagreeing. Here %3 stands in both statements and takes the same uid.
        if (c->exec(QStringLiteral("update %1 set uid_buid = 0, pbn = '', bndate = '' where uid = %3; "
                                   "update %2 set pbn = '', bill = 0, uid_buid = 0 where uid = %3")
                        .arg(m_family.invflh, m_family.invfll, uid)) < 0) {
            why = c->lastError();
            return false;
        }
        return true;
    });
    if (!done) {
        qWarning().noquote() << "grey list: challan not unlinked:" << why;
        // `why` is filled only inside the function. When it is empty the transaction itself
        // failed, and the connection's last error is shown instead.
        msg::error(QStringLiteral("Challan not unlinked from its bill: ") + (why.isEmpty() ? c->lastError() : why));
        return false;
    }
    showVoucher();
    msg::show(msg::Box{QStringLiteral("Process Over"), QStringLiteral("ZAV:Alert"), msg::Icon::Error, msg::Buttons::Ok});
    return true;
}

// ---- Finds ----------------------------------------------------------------------------------

namespace {

QString yearRange(const char* column)
{
    // Both ends are included, so vouchers of the first and the last day of the working year are
    // found.
    return QStringLiteral("%1 between %2 and %3").arg(QLatin1String(column), sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr)));
}

} // namespace

bool invshowgrey::findByDate()
{
    const QDate d = ctod(findDate->text());
    // Searches the whole book without yearRange(), unlike the other two finds, as the date already
    // settles the year.
    return showFirstOf(m_family.invflh, m_book, QStringLiteral("date = ") + sqlq(d.isValid() ? dtos(d) : QString()),
                          QStringLiteral("Date Not Found"), notFound);
}

bool invshowgrey::findByNumber()
{
    const QString typed = findNumber->text().trimmed();
    // These four subtypes are found by the numeric serial, the others by the voucher number as
    // text. The text must match in full after trimming: "12" does not find "12/A".
    const QString match = is(*this, "PUC PGD PCR PDR") ? QStringLiteral("slno = ") + numberValue(typed)
                                                        : QStringLiteral("trim(bn) = ") + sqlq(typed);
    return showFirstOf(m_family.invflh, m_book, yearRange("date") + QStringLiteral(" and ") + match,
                          QStringLiteral("Voucher Not Found"), notFound);
}

bool invshowgrey::findByLot()
{
    // A PJR keeps the lot number in psno, the other subtypes in lotno.
    const QString column = m_subtype == u"PJR" ? QStringLiteral("psno") : QStringLiteral("lotno");
    // Searches the line table, since the lot belongs to a line and not to the header.
    return showFirstOf(m_family.invfll, m_book,
                          QStringLiteral("%1 and trim(%2) = %3").arg(yearRange("date"), column, sqlq(findLot->text().trimmed())),
                          QStringLiteral("Lot No Not Found"), notFound);
}
