// The drill-down router on the real server: each caller's table by recording voucher screens
// (module and every hand-over value), the working-year refusal and its exemptions, the rights
// check, and the hand-over record given back when the screen closes.
#include "drilldown.h"
#include "handover.h"
#include "screens.h"
#include "sqltext.h"
#include "testdb.h"
#include "users.h"
#include <QDialog>

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// SetUp registers a recorder for each of these paths and TearDown walks the same array to take
// them out again, so a module added here is covered by both. Only the part after the last
// backslash reaches the recorded line, so those last parts have to stay distinct.
const char* const kModules[] = {
    "forms\\inv\\invshow", "forms\\inv\\invshow_new", "forms\\inv\\invshowgrey", "forms\\inv\\invshow_new_grey",
    "forms\\inv\\invshowpur", "forms\\inv\\invshowgreysales", "forms\\inv\\gen_invshow", "forms\\inv\\yarn\\ag_invshow",
    "forms\\inv\\agt_invshow", "forms\\inv\\ffp_claimadd", "forms\\inv\\ffp_discvadd", "forms\\acc\\accshow",
    "forms\\acc\\ag_accshow", "forms\\acc\\agt_accshow", "forms\\acc\\agt_accshow_vch", "forms\\acc\\jrnlshow"};

} // namespace

// Runs the router against registered factories that write down the hand-over record and create no
// dialog. A test sets the context, calls drillDown, then reads `seen` for what was opened and
// `responder` for what was asked or shown.
class DrillDown : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The tables are emptied so that the rows below are the only books and vouchers; this is
        // what makes book 99 an unknown one in the cases.
        for (const char* t : {"mbook", "twslh", "udata", "unames"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        ctx().utypesup = 1;
        ctx().busstype = 1;
        ctx().cmpsoftmode = 1;
        // The felt notes open for an edit, after the edit right of their menu.
        const UserSave admin = addUser(ctx().compcn, Q("ADMIN"), Q("pw"), true);
        // A fatal failure here ends SetUp and the test body is skipped, while TearDown still runs.
        ASSERT_TRUE(admin.ok) << qPrintable(admin.error);
        // Both codes are set together: the rights test later checks that a declined authorization
        // leaves authusercode at the user's own code.
        ctx().usercd = ctx().authusercode = admin.code;
        // QString::arg replaces every occurrence of %1, so both rows carry the same user code.
        ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, 'crdrdealer', 1, 0), (%1, 'ffpdiscvch', 1, 0)")
               .arg(sqlq(admin.code)));
        // The books differ in just the columns the routes depend on. Books 2 and 3 share code and
        // type and differ in name alone, yet for business type 7 the ledger opens agt_accshow_vch
        // for "Bulk Cash" and agt_accshow for "MAIN CASH".
        ok("INSERT INTO mbook (id, book, type, name, bktype, newposting) VALUES "
           "(1, 'SCR', 'O', 'CREDIT NOTES', 0, 0), (2, 'CBK', 'C', 'Bulk Cash', 0, 0), (3, 'CBK', 'C', 'MAIN CASH', 0, 0), "
           "(4, 'SL2', 'S', 'SALES TWO', 1, 0), (5, 'J01', 'J', 'JOURNAL', 0, 0), (6, 'SLI', 'S', 'GREY SALES', 3, 0), "
           "(7, 'PUR', 'P', 'PURCHASE TDS', 4, 0), (8, 'PDR', 'O', 'SUPPLIER NOTES', 0, 0), (9, 'RCP', 'B', 'HDFC BANK', 0, 0), "
           "(10, 'SLI', 'S', 'SALES', 1, 0), (11, 'SLI', 'S', 'CHEMICAL SALES', 4, 0), (12, 'SLI', 'S', 'GENERAL SALES', 6, 1), "
           "(13, 'PUR', 'P', 'CONS PURCHASE', 3, 0)");
        // Both vouchers lie in book 1, so only these columns can separate them: for business type
        // 4, crdtype 1 opens ffp_claimadd and 2 opens ffp_discvadd. The nongst of 62 comes back as
        // gst1 in the invshow cases. The other uids used by the tests have no row here.
        ok("INSERT INTO twslh (uid, id_mbook, crdtype, nongst) VALUES (61, 1, '1', 0), (62, 1, '2', 1)");
        for (const char* m : kModules) {
            const QString module = Q(m);
            // The module is captured by value because the factory outlives this loop step. It also
            // holds `this`, so it must be unregistered before the fixture goes away.
            registerScreen(module, [this, module]() -> std::unique_ptr<QDialog> {
                // The record is read at the moment the screen is asked for; once drillDown has
                // returned, the caller's values are back and the handed-over ones are gone.
                const HandOver& h = handover();
                // An empty bksub leaves two blanks in a row, as in "cashbk  uid70", and the
                // expected strings have to keep them. The edit modes print as L or O, with a dash
                // for the one that is off.
                seen << QStringLiteral("%1 %2 %3 uid%4 bk%5/%6 %7%8 bk1=%9").arg(module.section(u'\\', -1), h.menuid1, h.bksub,
                            QString::number(h.uid21), h.bkcode21, QString::number(h.bk21), h.LedgerEditMode ? Q("L") : Q("-"),
                            h.OlgrEditMode ? Q("O") : Q("-"), h.bk1)
                     + QStringLiteral(" add%1 auto%2 gst%3 fold%4").arg(h.addmode21 ? Q("1") : Q("0"), QString::number(h.autogen21),
                                                                       QString::number(h.NonGst1), QString::number(h.FoldRectyp1));
                // With no dialog made, drillDown reports NotOpened. In these tests that outcome
                // therefore means a route was found and its screen was requested.
                return nullptr;
            });
        }
        // What the caller's record held before: it comes back after every drill-down.
        HandOver& h = handover();
        // Start from a default record, so that a field not set below cannot carry a value from
        // elsewhere.
        h = HandOver();
        h.menuid1 = Q("lgr");
        h.bk1 = Q("S");
        h.addmode21 = true;
        // These values differ from what routes write, which makes a change visible: auto5 in an
        // expected line is this value left alone, auto0 one the route put in, and fold1 replaces
        // the 2 below.
        h.autogen21 = 5;
        h.FoldRectyp1 = 2;
    }
    void TearDown() override
    {
        // Registering nullptr replaces the recorders, whose captured `this` is about to become
        // invalid.
        for (const char* m : kModules) registerScreen(Q(m), nullptr);
        ctx().utypesup = 0;
        ctx().busstype = 1;
        ctx().cmpsoftmode = 1;
        handover() = HandOver();
        DbTest::TearDown();
    }
    // One line per screen requested, in order; the tests clear it before a call whose result they
    // compare.
    QStringList seen;
};

TEST_F(DrillDown, EachCallersTableOpensItsScreenWithItsValues)
{
    struct Case {
        const DrillTable& table;
        int busstype, softmode;
        qint64 uid, book;
        const char* opened;   // nullptr: nothing opens
    };
    const DrillTable &L = ledgerDrill(), &S = searchDrill(), &B = billWiseDrill();
    // The number after the slash is bk21: it repeats the book id for cash, bank and journal books
    // and is 0 for the rest. The caller's table matters as much as the book: in mode 2, book 4
    // goes to gen_invshow with SL2 from the ledger, but to invshow with SLI from the search.
    const Case cases[] = {
        // The ledger.
        {L, 4, 1, 61, 1, "ffp_claimadd ffpdiscvch DVC uid61 bk1/0 L- bk1=O add0 auto5 gst0 fold1"},
        {L, 4, 1, 62, 1, "ffp_discvadd ffpdiscvch DVC uid62 bk1/0 L- bk1=O add0 auto5 gst0 fold1"},
        {L, 7, 1, 70, 2, "agt_accshow_vch cashbk  uid70 bk2/2 L- bk1=S add1 auto5 gst0 fold1"},
        {L, 7, 1, 71, 3, "agt_accshow cashbk  uid71 bk3/3 L- bk1=S add1 auto5 gst0 fold1"},
        {L, 5, 1, 71, 9, "ag_accshow bankbk  uid71 bk9/9 L- bk1=S add1 auto5 gst0 fold1"},
        {L, 1, 2, 72, 4, "gen_invshow salinv SL2 uid72 bk4/0 L- bk1=S add1 auto0 gst0 fold1"},
        {L, 1, 2, 62, 1, "gen_invshow crdrdealer SCR uid62 bk1/0 L- bk1=S add1 auto0 gst0 fold1"},
        {L, 1, 2, 73, 5, "jrnlshow jrnl J01 uid73 bk5/5 L- bk1=S add1 auto0 gst0 fold1"},
        {L, 1, 1, 62, 1, "invshow crdrdealer SCR uid62 bk1/0 L- bk1=S add1 auto5 gst1 fold1"},
        {L, 1, 1, 74, 6, "invshowgreysales salinv SLI uid74 bk6/0 L- bk1=S add1 auto5 gst0 fold1"},
        {L, 5, 1, 75, 10, "ag_invshow salinv SLI uid75 bk10/0 L- bk1=S add1 auto5 gst0 fold1"},
        {L, 1, 1, 76, 8, "invshowgrey supcrn PDR uid76 bk8/0 L- bk1=S add1 auto5 gst0 fold1"},
        {L, 1, 1, 77, 7, nullptr},
        {L, 1, 1, 78, 99, nullptr},
        // The amount search: fewer cases told apart.
        {S, 5, 1, 75, 10, "invshow salinv SLI uid75 bk10/0 L- bk1=S add1 auto5 gst0 fold1"},
        {S, 7, 1, 70, 2, "accshow cashbk  uid70 bk2/2 L- bk1=S add1 auto5 gst0 fold1"},
        {S, 4, 1, 61, 1, "ffp_claimadd ffpdiscvch DVC uid61 bk1/0 L- bk1=O add0 auto5 gst0 fold1"},
        {S, 1, 2, 72, 4, "invshow salinv SLI uid72 bk4/0 L- bk1=S add1 auto5 gst0 fold1"},
        {S, 1, 1, 76, 8, nullptr},
        // The bill-wise window.
        {B, 1, 1, 62, 1, "invshow crdrdealer SCR uid62 bk1/0 -O bk1=S add1 auto5 gst1 fold1"},
        {B, 1, 1, 76, 8, "invshowgrey supcrn PDR uid76 bk8/0 -O bk1=S add1 auto0 gst0 fold1"},
        {B, 7, 1, 70, 2, nullptr},
        // Consumables books: purchase bills of kind 3 and the sales books of kinds 4 and 6 from
        // both the ledger and the bill-wise window.
        {L, 1, 1, 80, 11, "invshowpur salinv SLI uid80 bk11/0 L- bk1=S add1 auto5 gst0 fold1"},
        {L, 8, 1, 81, 12, "invshowpur salinv SLI uid81 bk12/0 L- bk1=S add1 auto5 gst0 fold1"},
        {L, 1, 1, 82, 13, "invshowpur incombill PUR uid82 bk13/0 L- bk1=S add1 auto5 gst0 fold1"},
        {B, 1, 1, 80, 11, "invshowpur salinv SLI uid80 bk11/0 -O bk1=S add1 auto5 gst0 fold1"},
        {B, 1, 1, 81, 12, "invshowpur salinv SLI uid81 bk12/0 -O bk1=S add1 auto5 gst0 fold1"},
        {B, 1, 1, 82, 13, "invshowpur incombill PUR uid82 bk13/0 -O bk1=S add1 auto5 gst0 fold1"},
    };
    for (const Case& c : cases) {
        // Taken afresh for each case, so the comparison below also covers the cases in which
        // nothing opens.
        const QVariantMap before = handover().toMap();
        ctx().busstype = c.busstype;
        ctx().cmpsoftmode = c.softmode;
        seen.clear();
        // The date lies inside the working year, which keeps the year check out of these results.
        const DrillOutcome o = drillDown(c.table, c.uid, c.book, Q("20240510"));
        const QString where = QStringLiteral("book %1 uid %2 bus %3 mode %4").arg(QString::number(c.book), QString::number(c.uid),
                                                                                 QString::number(c.busstype), QString::number(c.softmode));
        // The whole list is compared, so a second screen opened by one call fails as well.
        EXPECT_EQ(seen, c.opened ? QStringList{Q(c.opened)} : QStringList()) << qPrintable(where);
        // Book 99 is not in mbook and gives NoBook. Book 7 exists but the ledger has no screen for
        // it, which gives NoRoute.
        EXPECT_EQ(o, c.opened ? DrillOutcome::NotOpened : c.book == 99 ? DrillOutcome::NoBook : DrillOutcome::NoRoute) << qPrintable(where);
        EXPECT_EQ(handover().toMap(), before) << qPrintable(where);
    }
    // Unknown books and missing routes are reported by the outcome alone, without a message.
    EXPECT_TRUE(responder.shown().isEmpty());
}

TEST_F(DrillDown, OutOfTheWorkingYearIsRefusedBeforeAnythingOpens)
{
    struct Case {
        const DrillTable& table;
        qint64 book;
        const char* date;
        bool refused;
    };
    const DrillTable &L = ledgerDrill(), &S = searchDrill(), &B = billWiseDrill();
    // Both ends of the year count as inside: 20240401 and 20250331 pass. The exemption depends on
    // table and book together: on 20240331 sales book 10 passes from the ledger but is refused
    // from the search, and cash book 3 is refused from the ledger.
    const Case cases[] = {
        {L, 3, "20240331", true},  {L, 10, "20240331", false}, {L, 1, "20250401", false}, {L, 3, "20250331", false},
        {S, 10, "20240331", true}, {S, 3, "20240401", false},  {B, 1, "20200101", false},
    };
    for (const Case& c : cases) {
        responder.clear();
        seen.clear();
        const DrillOutcome o = drillDown(c.table, 62, c.book, Q(c.date));
        EXPECT_EQ(o == DrillOutcome::Refused, c.refused) << c.book << c.date;
        EXPECT_EQ(seen.isEmpty(), c.refused) << c.book << c.date;
        if (c.refused) {
            // Fatal, because first() on an empty list is not allowed.
            ASSERT_EQ(responder.shown().size(), 1);
            EXPECT_EQ(responder.shown().first().text, kOutOfYear);
            EXPECT_EQ(responder.shown().first().title, Q("ZAV:Error"));
        }
    }
}

TEST_F(DrillDown, WithoutRightsOnTheMenuIdNothingOpens)
{
    ctx().utypesup = 0;
    const UserSave s = addUser(ctx().compcn, Q("RAMESH"), Q("pw"), false);
    ASSERT_TRUE(s.ok) << qPrintable(s.error);
    ctx().usercd = ctx().authusercode = s.code;
    // The right covers salinv only, while book 3 routes to the menu id cashbk, so the first call
    // has to ask.
    ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, 'salinv', 1, 0)").arg(sqlq(s.code)));
    // The answer is queued before the call, since the question comes up inside drillDown.
    responder.push(msg::Answer::No);   // "Get Authorization ?"
    EXPECT_EQ(drillDown(ledgerDrill(), 71, 3, Q("20240510")), DrillOutcome::NoRights);
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(responder.texts().value(0), Q("You are not authorized,\nGet Authorization ?"));
    EXPECT_EQ(ctx().authusercode, s.code);
    // The sales list of the same user opens.
    responder.clear();
    EXPECT_EQ(drillDown(ledgerDrill(), 75, 10, Q("20240510")), DrillOutcome::NotOpened);
    EXPECT_TRUE(seen.value(0).startsWith(Q("invshow salinv SLI uid75"))) << qPrintable(seen.join(u','));
    EXPECT_TRUE(responder.shown().isEmpty());
}

// A ledger row of a journal opens the journal list under the journal book's menu entry: a clerk
// holding only that entry's rights gets in, one without them is asked and stays out.
TEST_F(DrillDown, AJournalOpensUnderTheJournalBooksRights)
{
    ctx().utypesup = 0;
    const UserSave s = addUser(ctx().compcn, Q("SUNIL"), Q("pw"), false);
    ASSERT_TRUE(s.ok) << qPrintable(s.error);
    ctx().usercd = ctx().authusercode = s.code;
    // The right is held on jrnbvc although the record handed to the screen says jrnl: the entry
    // checked and the menu id passed on are different values here.
    ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, 'jrnbvc', 5, 0)").arg(sqlq(s.code)));
    for (const DrillTable* t : {&ledgerDrill(), &searchDrill(), &reconDrill(), &annexLedgerDrill()}) {
        // Without this, value(0) would still read the line recorded for the previous table.
        seen.clear();
        EXPECT_EQ(drillDown(*t, 73, 5, Q("20240510")), DrillOutcome::NotOpened);
        EXPECT_TRUE(seen.value(0).startsWith(Q("jrnlshow jrnl  uid73 bk5/5"))) << qPrintable(seen.join(u','));
    }
    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'|'));

    // The row stays and only its level drops from 5 to 2, so it is the level that shuts the user
    // out.
    ok(QStringLiteral("UPDATE udata SET lv = 2 WHERE ucode = %1").arg(sqlq(s.code)));
    seen.clear();
    responder.push(msg::Answer::No);   // "Get Authorization ?"
    EXPECT_EQ(drillDown(ledgerDrill(), 73, 5, Q("20240510")), DrillOutcome::NoRights);
    EXPECT_TRUE(seen.isEmpty());
    // Answering No gives a second message after the question, and both are expected in this order.
    EXPECT_EQ(responder.texts(), (QStringList{Q("You are not authorized,\nGet Authorization ?"), Q("Authorization failed")}));
}
