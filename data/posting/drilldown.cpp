/*
 * Finds the screen that shows the voucher behind a listed row and opens it on that voucher. Five
 * tables, each built once on first call, hold ordered rows of conditions, a menu id, a screen path
 * and flags for extra values to hand over. drillDown reads the book's row from mbook into a
 * DrillFacts, applies the table's year rule, lets chooseDrill take the first matching row, checks
 * rights, fills the shared handover and runs the screen. Row order carries meaning throughout:
 * narrow conditions must stand before the general rows they overlap.
 */
#include "drilldown.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "sqltext.h"

namespace {

using When = std::function<bool(const DrillFacts&)>;

QString S(const char* s) { return QString::fromLatin1(s); }

When bus(int b) { return [b](const DrillFacts& f) { return f.busstype == b; }; }
When bktype(std::initializer_list<int> kinds)
{
    // Copied into a vector because the array behind an initializer_list ends with the call, while
    // the returned lambda lives on in a table row.
    const QVector<int> k(kinds);
    return [k](const DrillFacts& f) { return k.contains(f.bktype); };
}
// No lower bound, so a book of kind 0 matches as well.
When bktypeAtMost(int n) { return [n](const DrillFacts& f) { return f.bktype <= n; }; }
// The business type is tested first because crdtype is a callback that queries the server. A
// company of another type never pays for that query, and facts without the callback simply do not
// match.
When claim() { return [](const DrillFacts& f) { return f.busstype == 4 && f.crdtype && f.crdtype().trimmed() == u"1"; }; }
// A narrower case of bus(7), so its rows must come before the bus(7) rows; after them they would
// never be reached.
When bulk() { return [](const DrillFacts& f) { return f.busstype == 7 && f.name.toUpper().contains(u"BULK"); }; }
When trading() { return [](const DrillFacts& f) { return f.trading; }; }
// A row of the tables that hold outside trading mode.
When other(When w = {})
{
    // An unset condition means no further test. The mode is checked before w, so a claim test
    // wrapped in this runs no query in trading mode.
    return [w](const DrillFacts& f) { return !f.trading && (!w || w(f)); };
}
// Both conditions must be set: unlike other(), this calls them without looking, and calling an
// empty std::function throws.
When either(When a, When b) { return [a, b](const DrillFacts& f) { return a(f) || b(f); }; }

// The constants are also compared by value: drillDown picks the edit right of a felt note by
// testing the chosen module against kClaim.
const QString kInv = S("forms\\inv\\invshow"), kInvNew = S("forms\\inv\\invshow_new"), kGrey = S("forms\\inv\\invshowgrey"),
              kGreyNew = S("forms\\inv\\invshow_new_grey"), kPur = S("forms\\inv\\invshowpur"),
              kGreySales = S("forms\\inv\\invshowgreysales"), kGen = S("forms\\inv\\gen_invshow"),
              kAgInv = S("forms\\inv\\yarn\\ag_invshow"), kAgtInv = S("forms\\inv\\agt_invshow"), kClaim = S("forms\\inv\\ffp_claimadd"),
              kDiscV = S("forms\\inv\\ffp_discvadd"), kAcc = S("forms\\acc\\accshow"), kAgAcc = S("forms\\acc\\ag_accshow"),
              kAgtAcc = S("forms\\acc\\agt_accshow"), kAgtAccVch = S("forms\\acc\\agt_accshow_vch"), kJrnl = S("forms\\acc\\jrnlshow");

// An empty codes list accepts any book code, an empty when accepts any facts, and a bksub of "*"
// stands for the book's own code. With moduleNew left out, a book with newposting 1 opens the same
// module as the others.
DrillRow row(const char* types, QStringList codes, When when, const char* menuid1, const char* bksub, unsigned gives, QString module,
             QString moduleNew = {})
{
    return {S(types), std::move(codes), std::move(when), S(menuid1), S(bksub), gives, std::move(module), std::move(moduleNew)};
}

// Sales rows of the bill-wise window and the ledger: agency companies, consumables books, grey
// sales and the rest.
void salesRows(QVector<DrillRow>& t, When guard)
{
    // Joins the table's guard to each row's own condition. Both are called unchecked, so a table
    // without a restriction must pass a guard that returns true, as billWiseDrill does, and not an
    // empty When.
    const auto g = [guard](When w) { return [guard, w](const DrillFacts& f) { return guard(f) && w(f); }; };
    t << row("S", {}, g(bus(5)), "salinv", "SLI", 0, kAgInv) << row("S", {}, g(bus(7)), "salinv", "SLI", 0, kAgtInv);
    // Consumables sales books (kinds 4 and 6) and kind 5 open the consumables list.
    t << row("S", {}, g(bktype({4, 5, 6})), "salinv", "SLI", 0, kPur);
}

// The party credit notes: the felt claim and discount entries in business type 4, else the list.
void creditNoteRows(QVector<DrillRow>& t, unsigned listGives)
{
    // The claim row has to precede the bus(4) row, which matches claims too. listGives reaches
    // just the last row; the two felt rows hand over kGiveNote whatever the caller passes.
    t << row("O", {S("SCR")}, claim(), "ffpdiscvch", "DVC", kGiveNote, kClaim)
      << row("O", {S("SCR")}, bus(4), "ffpdiscvch", "DVC", kGiveNote, kDiscV)
      << row("O", {S("SCR")}, {}, "crdrdealer", "SCR", listGives, kInv);
}

// The cash, bank and journal rows of the ledger: agency companies' lists, else the book.
void bookRows(QVector<DrillRow>& t)
{
    // Tested from narrow to general: a business type 7 book with BULK in its name takes the first
    // row, other type 7 books the second, type 5 the third, and the unconditional row catches the
    // rest.
    for (const auto& [type, menu] : {std::pair{"C", "cashbk"}, {"B", "bankbk"}}) {
        t << row(type, {}, bulk(), menu, "", kGiveBk21, kAgtAccVch) << row(type, {}, bus(7), menu, "", kGiveBk21, kAgtAcc)
          << row(type, {}, bus(5), menu, "", kGiveBk21, kAgAcc) << row(type, {}, {}, menu, "", kGiveBk21, kAcc);
    }
    t << row("J", {}, {}, "jrnl", "", kGiveBk21, kJrnl);
}

// The menu id whose rights open a route's screen: the journal list is handed "jrnl" (opened
// from a ledger), which no menu entry has; it opens under the journal book's entry.
QString rightsMenu(const QString& menuid1) { return menuid1 == u"jrnl" ? S("jrnbvc") : menuid1; }

} // namespace

// Bill-wise routes, with no year check. There are no rows for types C, B and J, and a purchase
// book of kind 4 matches none either, so those end as NoRoute. A sales book of kind 3 outside
// business types 5 and 7 passes salesRows and opens kGreySales, or kInvNew when its newposting is
// 1.
const DrillTable& billWiseDrill()
{
    static const DrillTable t = [] {
        DrillTable d;
        d.year = DrillYear::None;
        d.mode = DrillMode::BillWise;
        QVector<DrillRow>& r = d.rows;
        const When any = [](const DrillFacts&) { return true; };
        const QStringList feltNotes{S("SCR"), S("SDP"), S("SCD")};
        r << row("O", feltNotes, claim(), "ffpdiscvch", "DVC", kGiveNote, kClaim)
          << row("O", feltNotes, bus(4), "ffpdiscvch", "DVC", kGiveNote, kDiscV)
          << row("O", {S("SCR")}, {}, "crdrdealer", "SCR", kGiveNonGst, kInv, kInvNew)
          << row("O", {S("SDP"), S("SCD")}, {}, "drndealer", "*", kGiveNonGst, kInv, kInvNew)
          << row("O", {S("PDR")}, {}, "supcrn", "PDR", kGiveAutogen0, kGrey, kGreyNew)
          << row("O", {S("PCR")}, {}, "partycrdr", "PCR", kGiveAutogen0, kGrey, kGreyNew);
        salesRows(r, any);
        r << row("S", {}, bktype({3}), "salinv", "SLI", kGiveAutogen0, kGreySales, kInvNew)
          << row("S", {}, {}, "salinv", "SLI", 0, kInv, kInvNew)
          << row("P", {}, bktype({3}), "incombill", "PUR", 0, kPur)
          << row("P", {}, either(bktypeAtMost(2), bktype({5})), "incombill", "PUR", kGiveAutogen0, kGrey, kGreyNew);
        return d;
    }();
    return t;
}

// Ledger routes. The note, purchase and sales rows come in two sets that exclude each other,
// trading() and other(), so a new row of these types needs one of the two guards. The cash, bank
// and journal rows at the end carry no guard and serve both modes.
const DrillTable& ledgerDrill()
{
    static const DrillTable t = [] {
        DrillTable d;
        d.year = DrillYear::ExemptSalesNotes;
        d.tradingFirst = true;
        QVector<DrillRow>& r = d.rows;
        // Trading mode: every note, purchase and sales row opens the trading list.
        const unsigned tr = 0;
        r << row("O", {S("SCR")}, trading(), "crdrdealer", "*", tr, kGen) << row("O", {S("SCD")}, trading(), "drndealer", "*", tr, kGen)
          << row("O", {S("PCR")}, trading(), "partycrdr", "*", tr, kGen) << row("O", {S("PDR")}, trading(), "supcrn", "*", tr, kGen)
          << row("P", {}, trading(), "incombill", "*", tr, kGen) << row("S", {}, trading(), "salinv", "*", tr, kGen);
        const QStringList notes{S("SCR"), S("SCD")};
        r << row("O", notes, other(claim()), "ffpdiscvch", "DVC", kGiveNote, kClaim)
          << row("O", notes, other(bus(4)), "ffpdiscvch", "DVC", kGiveNote, kDiscV)
          << row("O", {S("SCR")}, other(), "crdrdealer", "SCR", kGiveNonGst, kInv, kInvNew)
          << row("O", {S("SCD")}, other(), "drndealer", "SCD", kGiveNonGst, kInv, kInvNew)
          << row("O", {S("PCR")}, other(), "partycrdr", "PCR", 0, kGrey, kGreyNew)
          << row("O", {S("PDR")}, other(), "supcrn", "PDR", 0, kGrey, kGreyNew);
        salesRows(r, other());
        r << row("S", {}, other(bktype({3})), "salinv", "SLI", 0, kGreySales, kInvNew)
          << row("S", {}, other(), "salinv", "SLI", 0, kInv, kInvNew)
          << row("P", {}, other(bktype({3})), "incombill", "PUR", 0, kPur)
          << row("P", {}, other(either(bktypeAtMost(2), bktype({5}))), "incombill", "PUR", 0, kGrey, kGreyNew);
        bookRows(r);
        return d;
    }();
    return t;
}

// Search routes. No row names a second module, so a book's newposting flag changes nothing here,
// and sales rows open one list for all business types and book kinds.
const DrillTable& searchDrill()
{
    static const DrillTable t = [] {
        DrillTable d;
        d.year = DrillYear::Every;
        QVector<DrillRow>& r = d.rows;
        creditNoteRows(r, kGiveNonGst);
        r << row("O", {S("PCR")}, {}, "partycrdr", "PCR", 0, kGrey)
          << row("S", {}, {}, "salinv", "SLI", 0, kInv)
          << row("P", {}, bktype({3}), "incombill", "PUR", 0, kPur)
          << row("P", {}, bktypeAtMost(2), "incombill", "PUR", 0, kGrey)
          << row("C", {}, {}, "cashbk", "", kGiveBk21, kAcc)
          << row("B", {}, {}, "bankbk", "", kGiveBk21, kAcc)
          << row("J", {}, {}, "jrnl", "", kGiveBk21, kJrnl);
        return d;
    }();
    return t;
}

// Reconciliation routes. The sales rows are written out instead of taken from salesRows, because
// here books of kinds 4, 5 and 6 open the general sales list and not kPur.
const DrillTable& reconDrill()
{
    static const DrillTable t = [] {
        DrillTable d;
        d.year = DrillYear::Every;
        QVector<DrillRow>& r = d.rows;
        // Notes to suppliers (PCR) and purchase books of other kinds open nothing.
        creditNoteRows(r, 0);
        r << row("S", {}, bus(5), "salinv", "SLI", 0, kAgInv) << row("S", {}, bus(7), "salinv", "SLI", 0, kAgtInv)
          << row("S", {}, {}, "salinv", "SLI", 0, kInv)
          << row("P", {}, bktype({3}), "incombill", "PUR", 0, kPur)
          << row("P", {}, bktypeAtMost(2), "incombill", "PUR", 0, kGrey);
        bookRows(r);
        return d;
    }();
    return t;
}

// Routes without any test of the business type: a credit note of a type 4 company opens the list,
// not a felt entry.
const DrillTable& annexLedgerDrill()
{
    static const DrillTable t = [] {
        DrillTable d;
        d.year = DrillYear::Every;
        QVector<DrillRow>& r = d.rows;
        // Notes to suppliers (PCR), purchase books of kinds 4 and 5 and books of other codes
        // (depreciation, year closing) open nothing.
        r << row("O", {S("SCR")}, {}, "crdrdealer", "SCR", kGiveNonGst, kInv)
          << row("S", {}, {}, "salinv", "SLI", 0, kInv)
          << row("P", {}, bktype({3}), "incombill", "PUR", 0, kPur)
          << row("P", {}, bktypeAtMost(2), "incombill", "PUR", 0, kGrey)
          << row("C", {}, {}, "cashbk", "", kGiveBk21, kAcc)
          << row("B", {}, {}, "bankbk", "", kGiveBk21, kAcc)
          << row("J", {}, {}, "jrnl", "", kGiveBk21, kJrnl);
        return d;
    }();
    return t;
}

// Returns the first row that passes all three tests. For example, an S book of kind 3 in business
// type 5 takes the bus(5) row of the bill-wise table, since it stands before the kind 3 row.
std::optional<DrillChoice> chooseDrill(const DrillTable& table, const DrillFacts& f)
{
    const QString type = f.type.trimmed().left(1).toUpper(), code = f.code.trimmed().toUpper();
    // Needed because contains() is true for an empty string, so a blank type would match the types
    // of any row.
    if (type.isEmpty()) return std::nullopt;
    for (const DrillRow& r : table.rows) {
        if (!r.types.contains(type)) continue;
        if (!r.codes.isEmpty() && !r.codes.contains(code)) continue;
        if (r.when && !r.when(f)) continue;
        const QString module = f.newPosting && !r.moduleNew.isEmpty() ? r.moduleNew : r.module;
        return DrillChoice{module, r.menuid1, r.bksub == u"*" ? code : r.bksub, r.gives};
    }
    return std::nullopt;
}

// Every early return happens before the handover is filled, and leaves *uidAfter at the uid passed
// in. The out-of-year refusal shows its message here; the other outcomes are just returned for the
// caller to handle.
DrillOutcome drillDown(const DrillTable& table, qint64 uid, qint64 book, const QString& date8, qint64* uidAfter)
{
    if (uidAfter) *uidAfter = uid;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return DrillOutcome::NoBook;
    const QString kBook = S("drill_book");
    DrillFacts f;
    f.uid = uid;
    f.book = book;
    f.busstype = ctx().busstype;
    f.trading = ctx().cmpsoftmode == 2;
    bool found = false;
    if (c->query(QStringLiteral("SELECT type, book, name, bktype, newposting FROM mbook WHERE id = %1").arg(idText(book)), kBook) >= 0) {
        ResultSet* r = rs(kBook);
        if (r && r->first()) {
            found = true;
            f.type = r->text(S("type"));
            f.code = r->text(S("book")).trimmed().toUpper();
            f.name = r->text(S("name"));
            f.bktype = int(r->integer(S("bktype")));
            f.newPosting = r->integer(S("newposting")) == 1;
        }
    }
    unUSE(kBook);

    // Dates are compared as text, so date8 must have the same form as dtos gives. An empty date
    // counts as inside the year, and so do the year's first and last days. The book is read
    // earlier because the exemption depends on its code; a book that was not found has an empty
    // code and is never exempt.
    const QString d = date8.trimmed();
    const bool outside = !d.isEmpty() && (d < dtos(ctx().dtbegfyr) || d > dtos(ctx().dtendfyr));
    const bool exempt = table.year == DrillYear::ExemptSalesNotes && QStringList{S("SLI"), S("SCR"), S("SCD")}.contains(f.code);
    if (table.year != DrillYear::None && outside && !exempt) {
        msg::error(kOutOfYear, msg::kError);
        return DrillOutcome::Refused;
    }
    if (!found) return DrillOutcome::NoBook;

    // Deferred until a claim row asks for it, so most drills skip this query.
    f.crdtype = [c, uid, book] {
        return c->scalar(QStringLiteral("SELECT crdtype FROM twslh WHERE uid = %1 AND id_mbook = %2").arg(idText(uid), idText(book))).toString();
    };
    const std::optional<DrillChoice> route = chooseDrill(table, f);
    if (!route) return DrillOutcome::NoRoute;

    AuthUserScope auth;
    HandOverScope scope;
    if (!mayOpen(rightsMenu(route->menuid1))) return DrillOutcome::NoRights;
    // A felt note opens in its entry for an edit, so the edit right of its own menu comes first.
    if ((route->gives & kGiveNote) && !getrights(ctx().usercd, route->module == kClaim ? S("crdrdealer") : S("ffpdiscvch"), rightslv::kEditAlt))
        return DrillOutcome::NoRights;
    HandOver& h = handover();
    h.uid21 = uid;
    h.bkcode21 = idText(book);
    // The mode flags are set before the gives are applied, because kGiveNote turns LedgerEditMode
    // on again. A felt note opened from the bill-wise table therefore runs with both flags true.
    h.LedgerEditMode = table.mode == DrillMode::Ledger;
    h.OlgrEditMode = table.mode == DrillMode::BillWise;
    h.FoldRectyp1 = 1;
    h.menuid1 = route->menuid1;
    // The book code set here stays for cash, bank and journal rows, whose own bksub is empty; a
    // route with a bksub replaces it just below.
    if (table.tradingFirst && f.trading) {
        h.autogen21 = 0;
        h.bksub = f.code;
    }
    if (!route->bksub.isEmpty()) h.bksub = route->bksub;
    if (route->gives & kGiveNonGst)
        h.NonGst1 = int(c->scalar(QStringLiteral("SELECT nongst FROM twslh WHERE uid = %1").arg(idText(uid))).toLongLong());
    if (route->gives & kGiveNote) {
        h.LedgerEditMode = true;
        h.bk1 = S("O");
        h.addmode21 = false;
    }
    if (route->gives & kGiveBk21) h.bk21 = book;
    if (route->gives & kGiveAutogen0) h.autogen21 = 0;
    const bool opened = runScreen(route->module);
    // Read back after the screen has run, so the caller gets whatever uid the handover then holds,
    // also when the screen did not open. It must happen before the return, where the two scope
    // objects end.
    if (uidAfter) *uidAfter = handover().uid21;
    return opened ? DrillOutcome::Opened : DrillOutcome::NotOpened;
}
