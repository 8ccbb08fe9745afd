// The sales voucher list on a real company-year database: the party checks, stepping through a
// book in its three modes, and what the display makes of a voucher's rows.
#include "invlistfixture.h"

#include "dates.h"
#include "handover.h"
#include "invsearch.h"
#include "invshow.h"
#include "clist.h"
#include "screens.h"
#include "keycodes.h"
#include "mygrid.h"
#include "partyfindings.h"
#include "registry.h"
#include "resultset.h"
#include "stepping.h"
#include "storedfunctions.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>

namespace {

// The fixture behind the tests below: googletest builds a new object and runs SetUp() before each
// of them, but the database, the settings, ctx() and handover() live outside that object. A test
// that needs more than the bare tables fills them itself, before it opens a screen, and several
// switch their settings off again at the end.
class InvShow : public InvListTest {
protected:
    void SetUp() override
    {
        // The base goes first, so that the values set below stand over whatever it puts in ctx()
        // and the tables.
        InvListTest::SetUp();
        ctx().busstype = 1;
        // Tables not named here keep their rows from test to test. Those that need udata, topenh
        // or topenl empty delete the rows themselves.
        emptyTables({"mbook", "mas", "magt", "mtpt", "marea", "mstates", "tslsh", "tslsl", "tslsh2", "twslh", "tpzrh", "tpzrl",
                     "tsmslog", "mprd", "mstcat", "unames"});
        // The ids are what open() is given: open("SLI", 3) works on the sales book, 4 is a book
        // left without vouchers, 5 holds the notes and 6 the orders. A test that needs a locked
        // book inserts its own.
        ok("insert into mbook (id, book, name, type, bktype) values (3, 'SL', 'SALES BOOK', 'S', 1), "
           "(4, 'SE', 'EMPTY BOOK', 'S', 1), (5, 'CN', 'CREDIT NOTES', 'S', 1), (6, 'OR', 'ORDERS', 'P', 1)");
        // A day fixed by an earlier test, such as 13 June 2024 for the order lines, must not carry
        // over into this one.
        setToday({});
    }
    // Inserts a bare voucher header in branch 1. The text goes between quotes as it is, so it may
    // not hold an apostrophe. extra fills printstr: given, it adds both the column and its value,
    // and empty it adds neither, so the two lists stay the same length. It must not be null,
    // because its first character is read.
    void slsh(int uid, const char* date, const char* bn, int book = 3, const char* extra = "")
    {
        ok(QStringLiteral("insert into tslsh (uid, date, bn, id_mbook, id_mbrnch%1) values (%2, '%3', '%4', %5, 1%6)")
               .arg(QLatin1String(*extra ? ", printstr" : ""), QString::number(uid), QLatin1String(date),
                    QLatin1String(bn), QString::number(book),
                    *extra ? QStringLiteral(", '%1'").arg(QLatin1String(extra)) : QString()));
    }
};

// Runs the party checks without a screen: partyFindings() judges the numbers against the state and
// city masters, then gstinLine() and panLine() turn the findings into the text shown.
TEST_F(InvShow, PartyFindings)
{
    ok("insert into mstates (id, name, tincode) values (24, 'GUJARAT', '24'), (38, 'LADAKH', '38')");
    // NOWHERE has state 0, which counts as no state selected. The doubled quote stores D'SOUZA
    // NAGAR, a city whose name would break a query that did not escape it. MUMBAI is left out on
    // purpose of the cases below.
    ok("insert into marea (name, id_mstates) values ('SURAT', 24), ('LEH', 38), ('NOWHERE', 0), ('D''SOUZA NAGAR', 24)");
    // A GSTIN has 15 characters: two digits of state code, the ten of the PAN, an entity digit,
    // the letter Z and a check character. Here that is 24, ABCPE1234F, 1, Z and 5.
    const char* good = "24ABCPE1234F1Z5";
    // words is what follows the number on the line, and empty means nothing was found. Length
    // comes into it first: 0 or 10 characters count as un-registered, while 14 characters are a
    // number that is not proper. State codes 39 and 00 are errors in themselves, whereas 38 is
    // valid and is refused just where the city belongs to state 24.
    struct Case { const char* gstin; const char* city; const char* words; } cases[] = {
        {"24ABCPE123", "SURAT", " PARTY IS UN-REGISTERED"},
        {"", "SURAT", " PARTY IS UN-REGISTERED"},
        {"24ABCPE1234F1Z", "SURAT", " of party is not proper"},
        {good, "SURAT", ""},
        {good, "D'SOUZA NAGAR", ""},
        {"39ABCPE1234F1Z5", "SURAT", " : error in state code "},
        {"00ABCPE1234F1Z5", "SURAT", " : error in state code "},
        {"38ABCPE1234F1Z5", "LEH", ""},
        {"38ABCPE1234F1Z5", "SURAT", " State code and city master state code not matched"},
        {"38ABCPE1234F1X5", "LEH", " is not in proper format"},
        {good, "NOWHERE", " error in city master no state selected"},
        {good, "MUMBAI", " code and city master is not matched"},
        {"24ABCXE1234F1Z5", "SURAT", " is not in proper format"},
    };
    for (const Case& c : cases) {
        // The PAN stays the same throughout, so the differences between the cases come from the
        // GSTIN and the city.
        const PartyFindings f = partyFindings(ctx().compcn, QStringLiteral("ABCPE1234F"), QLatin1String(c.gstin),
                                              QString::fromUtf8(c.city));
        EXPECT_EQ(gstinLine(QLatin1String(c.gstin), f), QStringLiteral("GSTIN: ") + QLatin1String(c.gstin) + QLatin1String(c.words))
            << c.gstin << " " << c.city;
    }
    // The line repeats the PAN as it was given, with ",err" behind it when it fails. Lower case
    // and blanks at the ends pass and are shown unchanged. ABCXE1234F has the right length but
    // fails for its fourth letter, where P, H and F pass.
    struct Pan { const char* pan; const char* shown; } pans[] = {
        {"ABCPE1234F", "ABCPE1234F"}, {"ABCXE1234F", "ABCXE1234F,err"}, {"", ",err"}, {" ABCHE1234F ", " ABCHE1234F "},
        {"abcfe1234f", "abcfe1234f"}, {"ABC", "ABC,err"},
    };
    // GSTIN and city are left empty, so what panLine() says rests on the PAN alone.
    for (const Pan& p : pans)
        EXPECT_EQ(panLine(QLatin1String(p.pan), partyFindings(ctx().compcn, QLatin1String(p.pan), {}, {})),
                  QLatin1String(p.shown)) << p.pan;
}

TEST_F(InvShow, PartyLinesOnScreen)
{
    ok("insert into mstates (id, name, tincode) values (24, 'GUJARAT', '24')");
    ok("insert into marea (name, id_mstates) values ('NOWHERE', 0)");
    // Two separate errors in one party: the city has no state, and the PAN has X as its fourth
    // letter. Each must turn up on its own line, and the GSTIN itself is well formed.
    ok("insert into mas (id, name, add1, city, pan, gstin) values (7, 'SHREE', 'RING ROAD', 'NOWHERE', 'ABCXE1234F', "
       "'24ABCPE1234F1Z5')");
    ok("insert into tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas) values (1, '20240501', '1', 3, 1, 7)");
    auto s = open("SLI", 3);
    EXPECT_EQ(s->text("gstin"), QStringLiteral("GSTIN: 24ABCPE1234F1Z5 error in city master no state selected"));
    EXPECT_EQ(s->text("pan"), QStringLiteral("ABCXE1234F,err"));
    EXPECT_EQ(s->text("address"), QStringLiteral("RING ROAD -NOWHERE"));
    EXPECT_EQ(s->text("party"), QStringLiteral("SHREE"));

    // A book without a voucher has no party to check.
    ok("delete from tslsh");
    // A second screen is opened because the first one read its voucher before the delete.
    auto empty = open("SLI", 3);
    EXPECT_EQ(empty->text("pan"), QString());
    EXPECT_EQ(empty->text("gstin"), QString());
    EXPECT_EQ(empty->text("party"), QString());
}

// Checks the order of the vouchers first through getuid(), which moves the uid, and then through a
// button and a key, which also refresh the screen.
TEST_F(InvShow, SteppingThroughABook)
{
    // By date, then number read as a number, then uid; 9 is outside the year, 8 in another book.
    slsh(4, "20240601", "2");
    // The order to expect is 3, 2, 4, 5. Read as text, "10" would come before "9" and put 2 ahead
    // of 3; 4 and 5 share date and number, so their uids decide.
    slsh(2, "20240501", "10");
    slsh(3, "20240501", "9");
    slsh(5, "20240601", "2");
    // The year runs to 31 March 2025, so this voucher lies one day past it. If it counted, the
    // list would open on 9 and not on 5.
    slsh(9, "20250401", "1");
    slsh(8, "20240701", "1", 4 + 1);
    auto s = open("SLI", 3);
    EXPECT_EQ(s->invuid(), 5);
    EXPECT_EQ(s->text("invno"), QStringLiteral("2"));
    // The steps start from 5, where the list opened. NXT at the last voucher and PRV at the first
    // stay put: 5 stays 5, and the second PRV on 3 gives 3 again.
    struct Step { const char* button; qint64 uid; } steps[] = {
        {"NXT", 5}, {"PRV", 4}, {"PRV", 2}, {"PRV", 3}, {"PRV", 3}, {"NXT", 2}, {"LST", 5}, {"FST", 3},
    };
    for (const Step& st : steps) {
        // The result is true at either end of the book as well, so it does not tell whether the
        // voucher changed.
        ASSERT_TRUE(s->getuid(QLatin1String(st.button)));
        EXPECT_EQ(s->invuid(), st.uid) << st.button;
    }
    // The keys and buttons step and show.
    s->btnLast->click();
    EXPECT_EQ(s->invuid(), 5);
    EXPECT_TRUE(s->handleKey(keycode::PgUp));
    EXPECT_EQ(s->invuid(), 4);
    // The voucher shown is also written to the hand-over, so the uid there follows the stepping.
    EXPECT_EQ(handover().uid21, 4);

    auto empty = open("SLI", 4);
    // -99 stands for no voucher. Stepping in an empty book still succeeds and leaves it at -99,
    // and the titles are filled all the same, since they come from the kind of list and the book.
    EXPECT_EQ(empty->invuid(), -99);
    EXPECT_TRUE(empty->getuid(QStringLiteral("NXT")));
    EXPECT_EQ(empty->invuid(), -99);
    EXPECT_EQ(empty->text("title2"), QStringLiteral("SALES INVOICE"));
    EXPECT_EQ(empty->text("title1"), QStringLiteral("EMPTY BOOK"));
}

// Leaving Add the list stands on a voucher of the book: the one the entry saved, else the last,
// even where the entry hands back none (a fresh voucher left unsaved) or a voucher since gone.
// From there the keys step as the buttons do.
TEST_F(InvShow, AfterAddTheListStandsOnAVoucherAndTheKeysStep)
{
    ok("delete from udata");
    // Rights are rows of udata, and an earlier test may have left some. This row gives the user
    // set below the sales right.
    ok("insert into udata (ucode, fcd, lv) values ('000002', 'sales', 1)");
    ctx().usercd = QStringLiteral("000002");
    slsh(1, "20240501", "1");
    slsh(2, "20240502", "2");
    // Whatever uid is handed back, 3 must be shown: it is either the one saved or the last of the
    // book. -99 and 0 stand for none, and 77 is a uid that no voucher has.
    struct Case { qint64 handedBack; qint64 shown; } cases[] = {{3, 3}, {-99, 3}, {77, 3}, {0, 3}};
    for (const Case& c : cases) {
        ok("delete from tslsh where uid = 3");
        auto s = open("SLI", 3);
        ASSERT_EQ(s->invuid(), 2);
        // Takes the place of the entry screen: it saves voucher 3, leaves a uid in the hand-over
        // and returns no dialog, so no window waits for input. It holds c by reference, so it may
        // be called just within this round; it is registered anew in the next one and cleared
        // after the loop.
        registerScreen(QStringLiteral("forms\\inv\\invshowadd"), [&]() -> std::unique_ptr<QDialog> {
            slsh(3, "20240503", "3");
            handover().currentUid21 = c.handedBack;
            return nullptr;
        });
        ASSERT_TRUE(s->handleKey(keycode::F2)) << c.handedBack;
        EXPECT_EQ(s->invuid(), c.shown) << c.handedBack;
        EXPECT_EQ(s->text("invno"), QStringLiteral("3")) << c.handedBack;
        EXPECT_EQ(s->text("date"), QStringLiteral("03/05/2024")) << c.handedBack;
    }
    clearScreens();

    auto s = open("SLI", 3);
    s->show();
    s->activateWindow();
    // Key events go to the focus widget, and there is none until the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
    // The focus sits on a button, so the keys have to reach the list from one of its child
    // widgets.
    s->btnAdd->setFocus();
    // The list opens on 3. Page Up goes 2, 1 and stays at 1, End and Page Down stay at 3, Home
    // gives 1, and the row of keys ends on 3, which the check after the find box relies on.
    struct Key { Qt::Key key; qint64 uid; } keys[] = {
        {Qt::Key_PageUp, 2}, {Qt::Key_PageUp, 1}, {Qt::Key_PageUp, 1}, {Qt::Key_End, 3}, {Qt::Key_PageDown, 3},
        {Qt::Key_Home, 1}, {Qt::Key_PageDown, 2}, {Qt::Key_End, 3},
    };
    for (const Key& k : keys) {
        // The focus widget is asked for again at each key, because showing a voucher can move the
        // focus.
        QTest::keyClick(QApplication::focusWidget(), k.key);
        EXPECT_EQ(s->invuid(), k.uid) << QKeySequence(k.key).toString().toStdString();
        // In this data the number of a voucher equals its uid, so one expected value serves for
        // both.
        EXPECT_EQ(s->text("invno"), QString::number(k.uid)) << QKeySequence(k.key).toString().toStdString();
    }
    // In a find box Home and End move the cursor and leave the voucher.
    s->findDate->setFocus();
    // setText() leaves the cursor behind the last character, so finding it at 0 afterwards shows
    // that Home did move it.
    s->findDate->setText(QStringLiteral("01/05/2024"));
    QTest::keyClick(s->findDate, Qt::Key_Home);
    EXPECT_EQ(s->findDate->cursorPosition(), 0);
    // Had Home stepped the list as well, voucher 1 would be showing.
    EXPECT_EQ(s->invuid(), 3);
}

// A notes book holds two series told apart by nongst, and the hand-over says which one the list
// walks.
TEST_F(InvShow, NotesKeepTheirSeries)
{
    // Series 1 has vouchers 2 and 4, series 0 has 1 and 3, interleaved by date so that a step
    // which ignored the series would land in the other one. crdtype picks the words after "CRN:",
    // and 9 has none.
    ok("insert into twslh (uid, date, bn, id_mbook, id_mbrnch, nongst, crdtype) values "
       "(1, '20240501', '1', 5, 1, 0, 1), (2, '20240502', '2', 5, 1, 1, 2), (3, '20240503', '3', 5, 1, 0, 3), "
       "(4, '20240504', '4', 5, 1, 1, 9)");
    // The series must be set before the screen is opened.
    handover().NonGst1 = 1;
    auto s = open("SCR", 5);
    EXPECT_EQ(s->invuid(), 4);
    EXPECT_EQ(s->text("notekind"), QStringLiteral("CRN:"));
    s->btnPrev->click();
    EXPECT_EQ(s->invuid(), 2);
    EXPECT_EQ(s->text("notekind"), QStringLiteral("CRN: Other"));
    EXPECT_EQ(s->layout(), 1);
    s->btnPrev->click();
    // Voucher 1 is older but belongs to series 0, so 2 is the first of this series and Previous
    // stays there.
    EXPECT_EQ(s->invuid(), 2);
    EXPECT_EQ(handover().NonGst1, 1);

    handover().NonGst1 = 0;
    auto g = open("SCR", 5);
    // Voucher 4 is newer but belongs to the other series, so this list opens on 3.
    EXPECT_EQ(g->invuid(), 3);
    EXPECT_EQ(g->text("notekind"), QStringLiteral("CRN: Rate Diff Item Wise"));
    EXPECT_EQ(g->text("title1"), QStringLiteral("CREDIT NOTE"));
}

// Opened from a ledger or a bill-wise list, the screen shows the one voucher it was handed and
// offers no way to leave it.
TEST_F(InvShow, LedgerAndBillWiseModes)
{
    slsh(1, "20240501", "1");
    slsh(2, "20240502", "2");
    // The bill-wise flag also takes away Edit and Delete, and it prevails when both flags are set.
    struct Case { bool ledger, billwise; bool editShown; } cases[] = {{true, false, true}, {false, true, false}, {true, true, false}};
    for (const Case& c : cases) {
        handover().LedgerEditMode = c.ledger;
        handover().OlgrEditMode = c.billwise;
        // Set in each round because the list writes the uid it shows back to the hand-over.
        // Voucher 1 is not the last one, so opening on it proves that the uid was taken from here.
        handover().uid21 = 1;
        auto s = open("SLI", 3);
        EXPECT_EQ(s->invuid(), 1);
        EXPECT_EQ(s->text("invno"), QStringLiteral("1"));
        // The list needs a single element type, so the buttons are cast to the QWidget pointer
        // that findPage already is.
        for (QWidget* w : {static_cast<QWidget*>(s->btnFirst), static_cast<QWidget*>(s->btnLast),
                           static_cast<QWidget*>(s->btnAdd), static_cast<QWidget*>(s->btnNext),
                           static_cast<QWidget*>(s->btnPrev), s->findPage}) {
            // isHidden() tells what was set on the widget itself. isVisible() would be false for
            // each of them, because the window is not shown in this test.
            EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        }
        EXPECT_EQ(!s->btnEdit->isHidden(), c.editShown);
        EXPECT_EQ(!s->btnDelete->isHidden(), c.editShown);
        // Stepping keys do nothing in these modes.
        s->handleKey(keycode::PgDn);
        // Page Down in the plain mode would go on to voucher 2.
        EXPECT_EQ(s->invuid(), 1);
    }
    handover().LedgerEditMode = handover().OlgrEditMode = false;
    auto o = open("SLI", 3);
    // With both flags off the uid in the hand-over no longer counts, and the list opens on the
    // last voucher as usual.
    EXPECT_EQ(o->invuid(), 2);
    EXPECT_FALSE(o->btnFirst->isHidden());
}

// Three screen names lead to the same class. A name that was not registered would count as outside
// the system.
TEST_F(InvShow, OpensForTheListsItServesWithTheirHandOver)
{
    slsh(1, "20240501", "1");
    slsh(2, "20240502", "2");
    registerInvshowScreen();
    for (const char* m : {"forms\\inv\\invshow_new", "forms\\inv\\gen_invshow", "forms\\inv\\invshowgreysales"}) {
        EXPECT_FALSE(isOutsideSystem(QLatin1String(m))) << m;
        // makeScreen() takes just a name, so the book, its kind, the menu entry, the mode and the
        // voucher travel through the hand-over and must be in place before the call.
        handover().bksub = QStringLiteral("SLI");
        handover().bkcode21 = QStringLiteral("3");
        handover().menuid1 = QStringLiteral("salinv");
        handover().LedgerEditMode = true;
        handover().uid21 = 1;
        auto w = makeScreen(QLatin1String(m));
        // makeScreen() returns a general dialog pointer. The cast gives null if some other class
        // was built for the name.
        auto* s = dynamic_cast<invshow*>(w.get());
        ASSERT_NE(s, nullptr) << m;
        // Voucher 2 is the last of the book, so showing 1 means that both the ledger mode and the
        // uid were read.
        EXPECT_EQ(s->invuid(), 1) << m;
        EXPECT_TRUE(s->btnAdd->isHidden()) << m;
    }
    handover().LedgerEditMode = false;
}

// Voucher 1 carries the full set of amounts and voucher 2 hardly any, so one step back shows the
// display in both states.
TEST_F(InvShow, CopiesAmountsAndMessageStatus)
{
    ok("insert into mas (id, name, smsno) values (7, 'SHREE', '9800000001')");
    ok("insert into magt (id, name, smsno) values (2, 'RAMESH', '9800000002')");
    // `for` is a reserved word in MySQL and needs the backticks. The digits of printstr choose the
    // copy labels: '12' shows the first two, '1' the first alone.
    ok("insert into tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas, id_magt, printstr, netamt, lstamt, roamt, sst, "
       "onamt, `for`, less, othless, tpthan, fret, insu, postag, addamt) values "
       "(1, '20240501', '11', 3, 1, 7, 2, '12', 1234567, 100, 0.40, 1, 2, 3, 4, 5, 100, 10, 20, 30, 40), "
       "(2, '20240502', '12', 3, 1, 7, 2, '1', 999, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
    // The messages are told apart by phone number: one ending in 1 is the party's, one ending in 2
    // the agent's. Voucher 1 has two for the party, and the later one, with an empty status,
    // decides, which gives "Report Pending" although the earlier one was delivered.
    ok("insert into tsmslog (id_mbook, uid, smstype, smsno, datetime, smsstat) values "
       "(3, 1, 1, 9800000001, '20240501100000', 'DELIVERED'), (3, 1, 1, 9800000001, '20240501110000', ''), "
       "(3, 2, 1, 9800000002, '20240502100000', 'FAILED')");
    auto s = open("SLI", 3);
    EXPECT_EQ(s->invuid(), 2);
    EXPECT_TRUE(s->shown("copy1"));
    for (const char* f : {"copy2", "copy3", "copy4", "copy5"}) EXPECT_FALSE(s->shown(QLatin1String(f))) << f;
    EXPECT_EQ(s->text("partysms"), QStringLiteral("Party.SMS Not Sent"));
    EXPECT_EQ(s->text("agentsms"), QStringLiteral("Agent.SMS:FAILED"));
    s->btnPrev->click();
    EXPECT_EQ(s->invuid(), 1);
    const char* copies[][2] = {{"copy1", "Orginal"}, {"copy2", "Agent"}};
    for (auto& c : copies) {
        EXPECT_TRUE(s->shown(QLatin1String(c[0])));
        EXPECT_EQ(s->text(QLatin1String(c[0])), QLatin1String(c[1]));
    }
    for (const char* f : {"copy3", "copy4", "copy5"}) EXPECT_FALSE(s->shown(QLatin1String(f))) << f;
    EXPECT_EQ(s->text("partysms"), QStringLiteral("Party.SMS:Report Pending"));
    EXPECT_EQ(s->text("agentsms"), QStringLiteral("Agent.SMS Not Sent"));
    // Digits are grouped the Indian way, three at the end and then in twos.
    EXPECT_EQ(s->text("netamt"), QStringLiteral("12,34,567"));
    // The sum is sst 1, onamt 2, `for` 3, less 4 and othless 5. With tpthan it would be 115.
    EXPECT_EQ(s->text("totless"), QStringLiteral("15.00"));   // the TP less is shown, not added
    EXPECT_EQ(s->text("tpthan"), QStringLiteral("100.00"));
    // The freight 10, insurance 20, postage 30 and other add 40. Neither the tax in lstamt nor the
    // round-off belongs to this total.
    EXPECT_EQ(s->text("totadd"), QStringLiteral("100.00"));
    EXPECT_EQ(s->text("roamt"), QStringLiteral("0.40"));
    EXPECT_TRUE(s->btnPrint->isEnabled());
}

// Two invoices that differ in every value the list shows of them: stepping from one to the other
// and back shows each one's own, nothing left over from the other.
TEST_F(InvShow, SteppingBackAndForthShowsEachVouchersOwnValues)
{
    ok("insert into mas (id, name, add1, city, smsno) values (7, 'SHREE', 'RING ROAD', 'SURAT', '9800000001'), "
       "(8, 'LAXMI', 'STATION ROAD', 'BARODA', '9800000003')");
    ok("insert into magt (id, name, smsno) values (2, 'RAMESH', '9800000002'), (3, 'SURESH', '9800000004')");
    ok("insert into mtpt (id, name) values (4, 'VRL'), (5, 'GATI')");
    ok("insert into unames (code, name) values ('A1', 'ANIL'), ('E1', 'EKTA'), ('A2', 'ASHA'), ('E2', 'ELLA')");
    ok("insert into mprd (id, name) values (1, 'COTTON SAREE'), (2, 'SILK')");
    ok("insert into mstcat (id, name) values (1, 'GST 5%'), (2, 'GST 12%')");
    ok("insert into tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas, id_magt, id_mtpt, id_uadd, id_uedit, netamt, grno) values "
       "(1, '20240501', '11', 3, 1, 7, 2, 4, 'A1', 'E1', 1050, 'LR1'), "
       "(2, '20240502', '12', 3, 1, 8, 3, 5, 'A2', 'E2', 2240, 'LR2')");
    ok("insert into tslsl (euid, uid, id_mprd, id_mstcat, baleno, pcs, meter, price, amt) values "
       "(10, 1, 1, 1, 'B1', 2, 100, 10, 1000), (20, 2, 2, 2, 'B2', 3, 200, 10, 2000)");
    ok("insert into tslsh2 (uid, id_mstcat, tsale, lstamt) values (1, 1, 1000, 50), (2, 2, 2000, 240)");
    // One message each: voucher 1 has the party's, voucher 2 the agent's. Each status line thus
    // has to change to "Not Sent" and back.
    ok("insert into tsmslog (id_mbook, uid, smstype, smsno, datetime, smsstat) values "
       "(3, 1, 1, 9800000001, '20240501100000', 'DELIVERED'), (3, 2, 1, 9800000004, '20240502100000', 'FAILED')");
    // The two value columns belong to vouchers 1 and 2. No pair is equal, so a value left over
    // from the other voucher fails the comparison.
    struct Field { const char* name; const char* first; const char* second; } fields[] = {
        {"party", "SHREE", "LAXMI"},
        {"address", "RING ROAD -SURAT", "STATION ROAD -BARODA"},
        {"agent", "RAMESH", "SURESH"},
        {"through", "VRL", "GATI"},
        {"users", "Add:ANIL,  Edit:EKTA,  LR:,  EB:", "Add:ASHA,  Edit:ELLA,  LR:,  EB:"},
        {"invno", "11", "12"},
        {"date", "01/05/2024", "02/05/2024"},
        {"grno", "LR1", "LR2"},
        {"netamt", "1,050", "2,240"},
        {"totpcs", "2.00", "3.00"},
        {"totamt", "1000.00", "2000.00"},
        {"partysms", "Party.SMS:DELIVERED", "Party.SMS Not Sent"},
        {"agentsms", "Agent.SMS Not Sent", "Agent.SMS:FAILED"},
    };
    auto s = open("SLI", 3);
    // This visits 1, 2, 1, 2, so both vouchers are also shown after the other one has filled the
    // fields and grids.
    for (const char* step : {"FST", "NXT", "PRV", "NXT"}) {
        ASSERT_TRUE(s->getuid(QLatin1String(step)));
        // getuid() just changes the current uid; the fields, find boxes and grids are filled here.
        s->showVoucher();
        const bool first = s->invuid() == 1;
        for (const Field& f : fields)
            EXPECT_EQ(s->text(QLatin1String(f.name)), QLatin1String(first ? f.first : f.second)) << step << ' ' << f.name;
        EXPECT_EQ(s->findNumber->text(), first ? QStringLiteral("11") : QStringLiteral("12")) << step;
        EXPECT_EQ(s->findDate->text(), first ? QStringLiteral("01/05/2024") : QStringLiteral("02/05/2024")) << step;
        QAbstractItemModel* lines = s->grid()->model();
        ASSERT_EQ(lines->rowCount(), 1) << step;
        EXPECT_EQ(lines->index(0, 0).data().toString(), first ? QStringLiteral("COTTON SAREE") : QStringLiteral("SILK")) << step;
        // The uid of the current line has to follow the refilled grid as well, not only the cells.
        EXPECT_EQ(s->euid(), first ? 10 : 20) << step;
        QAbstractItemModel* tax = s->taxGrid()->model();
        ASSERT_EQ(tax->rowCount(), 1) << step;
        EXPECT_EQ(tax->index(0, 0).data().toString(), first ? QStringLiteral("GST 5%") : QStringLiteral("GST 12%")) << step;
        // The heading is read again at each step, because it has to survive the refilling of the
        // grid.
        EXPECT_EQ(tax->headerData(3, Qt::Horizontal).toString().trimmed(), QStringLiteral("SGST")) << step;
    }
}

// Where the list shows the consignee and the debit account, each voucher shows its own, and one
// that names none shows none.
TEST_F(InvShow, ConsigneeAndDebitAccountOfEachVoucher)
{
    // With these two settings on, the address line holds the consignee's name and city where it
    // otherwise holds the party's address, and the debit account is shown.
    setSetting(QStringLiteral("CONSIGNEEASK"), SettingValue::yesNo(true));
    setSetting(QStringLiteral("SALCHRECISU"), SettingValue::yesNo(true));
    ok("insert into mas (id, name, add1, city, gstin) values (7, 'SHREE', 'RING ROAD', 'SURAT', ''), "
       "(8, 'BUYER ONE', '', 'BARODA', '24AAAAA0000A1Z5'), (9, 'SALES A/C', '', '', '')");
    ok("insert into tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas, id_masbuyer, id_drcode) values "
       "(1, '20240501', '1', 3, 1, 7, 8, 9), (2, '20240502', '2', 3, 1, 7, 0, 0)");
    // Voucher 2 names neither account and comes between two showings of voucher 1. Its lines must
    // fall back to the bare " - " and the bare caption, and then fill again.
    struct Row { qint64 uid; const char* address; const char* shipgstin; const char* dracc; } rows[] = {
        {1, "BUYER ONE - BARODA", "SHIP TO GSTIN:24AAAAA0000A1Z5", "SALES A/C"},
        {2, " - ", "SHIP TO GSTIN:", ""},
        {1, "BUYER ONE - BARODA", "SHIP TO GSTIN:24AAAAA0000A1Z5", "SALES A/C"},
    };
    auto s = open("SLI", 3);
    for (const Row& r : rows) {
        // Sets the voucher directly and fills the screen, without going through the stepping.
        s->setInvuid(r.uid);
        s->valfill();
        EXPECT_EQ(s->text("party"), QStringLiteral("SHREE")) << r.uid;
        EXPECT_EQ(s->text("address"), QLatin1String(r.address)) << r.uid;
        EXPECT_EQ(s->text("shipgstin"), QLatin1String(r.shipgstin)) << r.uid;
        EXPECT_EQ(s->text("dracc"), QLatin1String(r.dracc)) << r.uid;
    }
    // Other tests expect the plain form, such as "RING ROAD -SURAT", so the settings go off again.
    setSetting(QStringLiteral("CONSIGNEEASK"), SettingValue::yesNo(false));
    setSetting(QStringLiteral("SALCHRECISU"), SettingValue::yesNo(false));
}

// What the user typed into a find box and did not enter goes when the list shows a voucher, the
// same one again included.
TEST_F(InvShow, AFindBoxTypedInIsResetByTheNextShowing)
{
    ok("insert into tslsh (uid, date, bn, id_mbook, id_mbrnch) values (1, '20240501', '11', 3, 1)");
    auto s = open("SLI", 3);
    ASSERT_EQ(s->invuid(), 1);
    // The second pair types just what the voucher already holds. The text then looks right without
    // a reset, so the modified flag is what shows whether one took place.
    struct Typed { const char* number; const char* date; } typed[] = {{"99", "09/09/2024"}, {"11", "01/05/2024"}};
    for (const Typed& t : typed) {
        s->findNumber->clear();
        s->findDate->clear();
        // The text is typed key by key because setText() would clear the modified flag that this
        // test needs set.
        QTest::keyClicks(s->findNumber, QLatin1String(t.number));
        QTest::keyClicks(s->findDate, QLatin1String(t.date));
        ASSERT_TRUE(s->findNumber->isModified());
        s->showVoucher();
        EXPECT_EQ(s->findNumber->text(), QStringLiteral("11")) << t.number;
        EXPECT_EQ(s->findDate->text(), QStringLiteral("01/05/2024")) << t.date;
        EXPECT_FALSE(s->findNumber->isModified()) << t.number;
        EXPECT_FALSE(s->findDate->isModified()) << t.date;
    }
}

// The invoice page in full: what is listed, how numbers are formatted, where the totals come from
// and how the current line is tracked.
TEST_F(InvShow, LinesTaxesAndTotals)
{
    ok("insert into mprd (id, name) values (1, 'COTTON SAREE'), (2, 'SILK')");
    ok("insert into mstcat (id, name) values (1, 'GST 5%'), (2, 'GST 12%')");
    // The header amount of 999 matches no sum of the lines. The total shown below can therefore
    // come just from the lines.
    ok("insert into tslsh (uid, date, bn, id_mbook, id_mbrnch, amt) values (1, '20240501', '1', 3, 1, 999)");
    // The third line has tax category 0. It is left out of the grid and of the totals too: the
    // pieces are 20 + 2.5 = 22.50, the meters 110 + 10.25 = 120.25 and the amount 1357.99 + 102.50
    // = 1460.49.
    ok("insert into tslsl (euid, uid, id_mprd, id_mstcat, baleno, pcs, cut, meter, price, amt, sn) values "
       "(10, 1, 1, 1, 'B1', 20, 5.5, 110, 12.3456, 1357.99, 1), (11, 1, 2, 2, 'B2', 2.5, 0, 10.25, 10, 102.5, 0), "
       "(12, 1, 2, 0, 'B3', 1, 0, 1, 1, 1, 0)");
    ok("insert into tslsh2 (uid, id_mstcat, tsale, lstamt, sgstamt, cgstamt, igstamt) values "
       "(1, 2, 102.5, 12.3, 6.15, 6.15, 0), (1, 1, 1357.99, 67.9, 33.95, 33.95, 0)");
    auto s = open("SLI", 3);
    EXPECT_EQ(s->layout(), 7);
    QAbstractItemModel* m = s->grid()->model();
    ASSERT_EQ(m->rowCount(), 2);   // the line without a tax category is not listed
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString().trimmed(), QStringLiteral("Product"));
    EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("COTTON SAREE"));
    EXPECT_EQ(m->index(0, 2).data().toString().trimmed(), QStringLiteral("20.00"));
    EXPECT_EQ(m->index(0, 3).data().toString().trimmed(), QStringLiteral("5.500"));
    // The price is shown to three decimals, so 12.3456 is rounded up. Pieces have two decimals and
    // the cut three.
    EXPECT_EQ(m->index(0, 8).data().toString().trimmed(), QStringLiteral("12.346"));
    // Column 11 turns the sn flag of the line into a letter, 1 into Y and 0 into N.
    EXPECT_EQ(m->index(0, 11).data().toString(), QStringLiteral("Y"));
    EXPECT_EQ(m->index(1, 11).data().toString(), QStringLiteral("N"));
    EXPECT_EQ(s->text("totpcs"), QStringLiteral("22.50"));
    EXPECT_EQ(s->text("totmeter"), QStringLiteral("120.25"));
    EXPECT_EQ(s->text("totamt"), QStringLiteral("1460.49"));
    EXPECT_EQ(s->euid(), 10);
    // Grid rows count from 0, so this is the second line. Moving to it changes the current line
    // uid on the screen and in the hand-over together.
    s->grid()->setCurrentRow(1);
    EXPECT_EQ(s->euid(), 11);
    EXPECT_EQ(handover().euid21, 11);

    QAbstractItemModel* t = s->taxGrid()->model();
    ASSERT_EQ(t->rowCount(), 2);
    EXPECT_EQ(t->index(0, 0).data().toString(), QStringLiteral("GST 12%"));
    EXPECT_EQ(t->index(0, 3).data().toString().trimmed(), QStringLiteral("6.15"));

    // tests/forms/inv/screenshot.sh: pictures of the pages of this invoice.
    const QString shot = qEnvironmentVariable("ZAV_SCREENSHOT");
    // Runs just when the variable is set, so an ordinary run opens no window here.
    if (!shot.isEmpty()) {
        s->show();
        auto* pages = s->findChild<QTabWidget*>();
        ASSERT_TRUE(pages);
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            QTest::qWait(300);
            // The pages are numbered from 1: with "inv.png" they become "inv-1.png", "inv-2.png"
            // and so on. replace() works in place, hence the copy of the constant string.
            s->grab().save(QString(shot).replace(QStringLiteral(".png"), QStringLiteral("-%1.png").arg(i + 1)));
        }
    }
}

// An order book lists what is still to be delivered, so today's date matters as well as the rows.
TEST_F(InvShow, OrderLinesAndBales)
{
    // The lines are dated 1 June, which makes them 12 days old on this day. Without a fixed day
    // the expected texts would change daily.
    setToday(QDate(2024, 6, 13));
    setSetting(QStringLiteral("ORDINBALES"), SettingValue::yesNo(true));
    ok("insert into mprd (id, name) values (1, 'COTTON SAREE')");
    ok("insert into mstcat (id, name) values (1, 'GST 5%')");
    // Of 10 bales ordered, 3 are received and 1 cancelled, which leaves 10 - 3 - 1 = 6 due.
    ok("insert into tpzrh (uid, date, slno, bn, bdate, id_mbook, id_mbrnch, ordbales, ordb_rec, ordb_can, isassort) values "
       "(1, '20240601', 7, 'PO-1', '2024-05-28', 6, 1, 10, 3, 1, 1)");
    // Pending pieces are pcs less pcsr: 15, 0, 20 and 15. The fourth line has no readable date, so
    // no age can be worked out for it.
    ok("insert into tpzrl (euid, uid, id_mprd, id_mstcat, date, pcs, pcsr) values "
       "(1, 1, 1, 1, '20240601', 20, 5), (2, 1, 1, 1, '20240601', 20, 20), (3, 1, 1, 1, '20240601', 20, 0), "
       "(4, 1, 1, 1, 'XX', 20, 5)");
    auto s = open("PZR", 6);
    EXPECT_EQ(s->invuid(), 1);
    EXPECT_EQ(s->layout(), 3);
    EXPECT_EQ(s->text("title2"), QStringLiteral("SALES ORDER "));
    // The number shown is slno and not bn, set to the right in five places.
    EXPECT_EQ(s->text("invno"), QStringLiteral("    7"));
    EXPECT_EQ(s->text("slipno"), QStringLiteral("Yes"));
    EXPECT_EQ(s->text("refdate"), QStringLiteral("28/05/2024"));
    EXPECT_EQ(s->text("dracc"), QStringLiteral("Order: 10, Desp.:3, Canc.:1, Due=") + QStringLiteral("6").rightJustified(10));
    QAbstractItemModel* m = s->grid()->model();
    ASSERT_EQ(m->rowCount(), 4);
    // Pending pieces and status by line. The age is added while something is pending; the line
    // with an unreadable date gets an empty status although part of it has gone out.
    const char* expect[][2] = {{"15.00", "Partly Dispatched : 12 Days"}, {"0.00", "Despatched"}, {"20.00", "12 Days"}, {"15.00", ""}};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(m->index(r, 8).data().toString().trimmed(), QLatin1String(expect[r][0])) << r;
        EXPECT_EQ(m->index(r, 9).data().toString(), QLatin1String(expect[r][1])) << r;
    }
    setSetting(QStringLiteral("ORDINBALES"), SettingValue::yesNo(false));
}

// ---------------------------------------------------------------- the search screens

// The numbers listed by a search screen, in order.
QStringList found(invsearch&)
{
    QStringList out;
    // The rows are taken from the result set by its name and not from the screen passed in, so
    // this returns whatever the latest search left there. Without such a set the list is empty.
    // Its rows count from 1.
    ResultSet* rs = local::find(QStringLiteral("tmpInvList"));
    for (int r = 1; rs && r <= rs->rowCount(); ++r) out << rs->valueAt(r, QStringLiteral("c1")).toString().trimmed();
    return out;
}

TEST_F(InvShow, SearchByNumberAnyAndExact)
{
    ok("insert into mas (id, name, city) values (7, 'SHREE', 'SURAT')");
    // % and _ are wildcards of SQL LIKE. Unescaped, a search for "%" would find all seven numbers
    // and not the one that contains it.
    const char* numbers[] = {"12", "112", "120", "A12", "21", "1%2", "1_2"};
    int uid = 1;
    // The three values go into one arg() call, which replaces the places in a single pass. Chained
    // calls would take the %2 inside the number 1%2 for a place to fill. The day rises with the
    // uid, so newest first is the array read backwards.
    for (const char* n : numbers)
        ok(QStringLiteral("insert into tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas, netamt) values (%1, '2024050%2', '%3', 3, 1, 7, 10)")
               .arg(QString::number(uid), QString::number(uid), QLatin1String(n))), ++uid;
    // Three more vouchers numbered 12 that must not be found: one dated after the year, one in
    // another book and one whose party does not exist.
    ok("insert into tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas) values (20, '20250501', '12', 3, 1, 7), "
       "(21, '20240501', '12', 4, 1, 7), (22, '20240501', '12', 3, 1, 99)");
    handover().bkcode21 = QStringLiteral("3");
    handover().bkSub21 = QStringLiteral("SLI");
    handover().defaopt21 = 1;
    invsearch s;
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Advance Search for Invoice "));
    // Any-match finds 12 anywhere in the number, and exact match ignores blanks around the search
    // text. The apostrophe has to reach the query as plain text: the search succeeds and finds
    // nothing.
    struct Case { const char* text; bool any; QStringList expect; } cases[] = {
        {"12", true, {"A12", "120", "112", "12"}},   // newest first
        {"12", false, {"12"}},
        {" 12 ", false, {"12"}},
        {"%", true, {"1%2"}},
        {"_", true, {"1_2"}},
        {"1'2", true, {}},
    };
    for (const Case& c : cases) {
        // The comparison picks the radio button, and checking it is how the mode is set.
        s.searchBox()->setText(QLatin1String(c.text));
        (c.any ? s.anyMatch() : s.exactMatch())->setChecked(true);
        ASSERT_TRUE(s.search()) << c.text;
        EXPECT_EQ(found(s), c.expect) << c.text << (c.any ? " any" : " exact");
    }
    EXPECT_TRUE(responder.texts().isEmpty());
    ResultSet* rs = local::find(QStringLiteral("tmpInvList"));
    s.searchBox()->setText(QStringLiteral("12"));
    s.exactMatch()->setChecked(true);
    ASSERT_TRUE(s.search());
    // The set is looked up again because the search has filled tmpInvList anew since the pointer
    // was last fetched.
    rs = local::find(QStringLiteral("tmpInvList"));
    ASSERT_EQ(rs->rowCount(), 1);
    EXPECT_EQ(rs->valueAt(1, QStringLiteral("c2")).toString(), QStringLiteral("01/05/2024"));
    EXPECT_EQ(rs->valueAt(1, QStringLiteral("c3")).toString(), QStringLiteral("SHREE"));
    EXPECT_EQ(rs->valueAt(1, QStringLiteral("c4")).toString(), QStringLiteral("SURAT"));
}

// Three ways to get nothing out of the search screen, each with its own message, collected in
// order by the responder.
TEST_F(InvShow, SearchRefusalsAndTheFirstGo)
{
    handover().bkcode21 = QStringLiteral("3");
    handover().bkSub21 = QStringLiteral("SLI");
    handover().defaopt21 = 3;
    invsearch s;
    EXPECT_TRUE(s.anyMatch()->isChecked());   // lorry receipts match anywhere
    s.chooseOption(1);
    EXPECT_TRUE(s.anyMatch()->isChecked());   // and it stays so
    // go() before a search has no result to hand over and gives the first message.
    s.go();
    s.searchBox()->setText(QStringLiteral("  "));
    EXPECT_FALSE(s.search());
    // The box still holds blanks, yet the message is the one about the list: the option is checked
    // before the text.
    s.chooseOption(5);
    EXPECT_FALSE(s.search());
    ASSERT_EQ(responder.shown().size(), 3);
    const char* texts[] = {"No Search Result, Please search somthing to go", "Search Text cant be blank !!",
                           "Error in selected list"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(responder.shown()[i].text, QLatin1String(texts[i]));
        EXPECT_EQ(responder.shown()[i].title, QStringLiteral("ZAV:Error"));
    }
    // A refused search leaves no result set behind.
    EXPECT_EQ(local::find(QStringLiteral("tmpInvList")), nullptr);
}

TEST_F(InvShow, SearchBalesNotesAndCaptions)
{
    ok("insert into mas (id, name) values (7, 'SHREE')");
    ok("insert into twslh (uid, date, bn, id_mbook, id_mbrnch, id_mas, nongst) values "
       "(1, '20240501', '5', 5, 1, 7, 0), (2, '20240502', '5', 5, 1, 7, 1)");
    ok("insert into tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas) values (1, '20240501', '1', 3, 1, 7)");
    // Bale B7 is on two lines of one voucher. The search goes by line, so that voucher is listed
    // twice.
    ok("insert into tslsl (uid, baleno) values (1, 'B7'), (1, 'B7'), (1, 'B8')");
    handover().bkcode21 = QStringLiteral("3");
    handover().bkSub21 = QStringLiteral("SLI");
    handover().defaopt21 = 4;
    {
        // The screen lives in its own block, so it is gone before the hand-over is changed for the
        // next one.
        invsearch s;
        s.searchBox()->setText(QStringLiteral("B7"));
        ASSERT_TRUE(s.search());
        EXPECT_EQ(found(s), (QStringList{"1", "1"}));
    }
    handover().bkcode21 = QStringLiteral("5");
    handover().bkSub21 = QStringLiteral("SCR");
    handover().defaopt21 = 1;
    // Both notes have number 5 and differ just in their series, so one row per search shows that
    // the series was respected.
    for (int series : {0, 1}) {
        handover().NonGst1 = series;
        invsearch s;
        s.searchBox()->setText(QStringLiteral("5"));
        ASSERT_TRUE(s.search());
        ResultSet* rs = local::find(QStringLiteral("tmpInvList"));
        ASSERT_EQ(rs->rowCount(), 1);
        // c6 holds the uid of the voucher. Series 0 owns uid 1 and series 1 uid 2, hence series +
        // 1.
        EXPECT_EQ(rs->valueAt(1, QStringLiteral("c6")).toLongLong(), series + 1);
    }
    // The caption depends on both the kind of list and the option: option 8 reads "SR.NO" for PUR
    // but "Party Ref. No." for SLI, and PIC has "SR.NO" on option 1.
    struct Caption { const char* sub; int option; const char* caption; } captions[] = {
        {"SIP", 1, "CH/PS.NO"}, {"SLI", 1, "Invoice No"}, {"PZR", 1, "CONF.NO"}, {"PGD", 1, "G.D.NO"},
        {"PUR", 1, "REF .NO"}, {"PUR", 8, "SR.NO"}, {"SLI", 8, "Party Ref. No."}, {"PIC", 1, "SR.NO"},
    };
    for (const Caption& c : captions) {
        handover().bkSub21 = QLatin1String(c.sub);
        // A new screen is built for each row, after the kind has been put in the hand-over.
        invsearch s;
        EXPECT_EQ(s.optionCaption(c.option), QLatin1String(c.caption)) << c.sub << c.option;
    }
}

TEST_F(InvShow, F8SearchesTodayAndShowsInTheList)
{
    setToday(QDate(2025, 6, 2));   // after the working year
    ok("insert into mas (id, name) values (7, 'SHREE')");
    // Vouchers 3 and 4 carry today's date, which is past the year. The list therefore opens on 2,
    // but the date search must find them.
    ok("insert into tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas) values (1, '20240501', '1', 3, 1, 7), "
       "(2, '20240502', '2', 3, 1, 7), (3, '20250602', '90', 3, 1, 7), (4, '20250602', '91', 3, 1, 7)");
    auto list = open("SLI", 3);
    ASSERT_EQ(list->invuid(), 2);
    int opened = 0;
    // Called while the F8 key is being handled. It plays the user on a search screen of its own
    // and returns no dialog, so the list has nothing further to run.
    registerScreen(QStringLiteral("forms\\inv\\invsearch"), [&]() -> std::unique_ptr<QDialog> {
        ++opened;
        invsearch s;
        EXPECT_EQ(s.option(), 2);
        EXPECT_EQ(s.searchBox()->text(), QStringLiteral("02/06/2025"));
        EXPECT_TRUE(s.search());
        EXPECT_EQ(found(s), (QStringList{"91", "90"}));
        // A double-click shows the row in the list; the search stays open for another.
        s.results()->list1()->setCurrentRow(1);
        EXPECT_TRUE(s.handOver());
        EXPECT_EQ(list->invuid(), 3);
        EXPECT_EQ(list->text("invno"), QStringLiteral("90"));
        EXPECT_FALSE(s.result() == QDialog::Accepted);
        s.results()->list1()->setCurrentRow(0);
        // go() hands over the row as a double-click does, but also accepts and so closes the
        // search.
        s.go();
        EXPECT_EQ(list->invuid(), 4);
        EXPECT_EQ(s.result(), QDialog::Accepted);
        return nullptr;
    });
    EXPECT_TRUE(list->handleKey(keycode::F8));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(list->text("invno"), QStringLiteral("91"));
    EXPECT_EQ(handover().defaopt21, 2);
    // The hand-over keeps the voucher that was showing before the search, which is 2, although the
    // list now stands on 4.
    EXPECT_EQ(handover().olduid1, 2);
    clearScreens();
}

// ---------------------------------------------------------------- releasing a challan's billing link

TEST_F(InvShow, CtrlF12ReleasesTheBillingLinkWhole)
{
    ok("delete from udata");
    ok("delete from topenh");
    ok("delete from topenl");
    // MySQL keeps a trigger until it is dropped. One left by a run that stopped halfway would
    // refuse the line updates here.
    ok("drop trigger if exists refuse_line_update");
    // The lock date is 10 May 2024: challan 1 of 5 May is locked, challan 2 of 1 June is not.
    ok("insert into mbook (id, book, name, type, bktype, booklock) values (7, 'SP', 'CHALLANS', 'S', 1, '20240510')");
    ok("insert into topenh (uid, date, psno, id_mbook, id_mbrnch, bn, bndate, bntype, uid_buid) values "
       "(1, '20240505', '1', 7, 1, '55', '20240506', 'SLI', 9), (2, '20240601', '2', 7, 1, '56', '20240602', 'SLI', 10)");
    // Challan 2 has two lines, so that releasing one line and forgetting the other would show.
    ok("insert into topenl (uid, bn, bntype, bill, uid_buid) values (1, '55', 'SLI', '55', 9), (2, '56', 'SLI', '56', 10), "
       "(2, '56', 'SLI', '56', 10)");
    setSetting(QStringLiteral("CHBILLUNLINK"), SettingValue::yesNo(true));
    ctx().devmode = true;   // the delete rule's supervisor window is not under test here
    ctx().usercd = QStringLiteral("000002");
    // Puts a challan's link into one string: bill number, bill uid and the number of lines still
    // linked. "56/10/2" is fully linked and "/0/0" fully released.
    auto linked = [&](int uid) {
        return db()->scalar(QStringLiteral("select concat(h.bn, '/', h.uid_buid, '/', (select count(*) from topenl l "
                                           "where l.uid = h.uid and l.uid_buid <> 0)) from topenh h where h.uid = %1")
                                .arg(uid)).toString();
    };
    auto s = open("SIP", 7);
    ASSERT_EQ(s->invuid(), 2);

    // No rights: refused, nothing changes.
    EXPECT_TRUE(s->handleKey(keycode::CtrlF12));
    EXPECT_EQ(linked(2), QStringLiteral("56/10/2"));

    ok("insert into udata (ucode, fcd, lv) values ('000002', 'sales', 1)");
    // A trigger refusing the line update: the header keeps its link too.
    ok("create trigger refuse_line_update before update on topenl for each row "
       "signal sqlstate '45000' set message_text = 'refused'");
    responder.clear();
    // The header and the lines are one change. When the lines are refused, an update of the header
    // has to be undone, or the challan would look unbilled while its lines still point to the
    // bill.
    EXPECT_FALSE(s->releaseBillingLink());
    EXPECT_EQ(linked(2), QStringLiteral("56/10/2"));
    EXPECT_EQ(responder.shown().size(), 1);
    ok("drop trigger refuse_line_update");

    EXPECT_TRUE(s->releaseBillingLink());
    EXPECT_EQ(linked(2), QStringLiteral("/0/0"));
    // A released line has empty text in bn and bntype but '0' in bill.
    EXPECT_EQ(db()->scalar("select count(*) from topenl where uid = 2 and bn = '' and bntype = '' and bill = '0'").toInt(), 2);
    EXPECT_EQ(s->text("refno"), QStringLiteral("-Chl"));

    // On or before the lock date.
    s->btnPrev->click();
    ASSERT_EQ(s->invuid(), 1);
    responder.clear();
    // The rights are in place by now, so the refusal comes from the lock date alone, and its
    // message names that date.
    EXPECT_FALSE(s->releaseBillingLink());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("entries locked upto 10/05/2024")});
    EXPECT_EQ(linked(1), QStringLiteral("55/9/1"));

    setSetting(QStringLiteral("CHBILLUNLINK"), SettingValue::yesNo(false));
    ctx().devmode = false;
}

// Recalculation writes new amounts to header, lines and ledger, but has to leave the fields that
// are not amounts as they were.
TEST_F(InvShow, CtrlF3RecalculatesTheShownVoucher)
{
    ok("delete from udata");
    ok("insert into mas (id, name, outvw) values (1, 'PARTY A', 1), (10, 'SALES', 0), (11, 'TAX', 0), (14, 'SGST', 0), "
       "(15, 'CGST', 0), (16, 'IGST', 0)");
    ok("insert into mstcat (id, name, ftype, strate, pursal, id_mass, id_mast, id_massgst, id_mascgst, id_masigst) values "
       "(1, 'GST 5', 'C', 5, 'S', 10, 11, 14, 15, 16)");
    // Dated before the GST date, with a stored TCS, cess on the line, Other Add, LR, cash and edit stamp.
    ok("insert into tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas, onprcnt, addamt, tcsyn, tcsamt, grno, cashrec, "
       "recno, id_uedit, uedittime, netamt) values (1, '20240510', '1', 3, 1, 1, 10, 5, 1, 100, 'LR9', 'Y', 'R7', 'U1', '123', 7)");
    ok("insert into tslsl (uid, amt, price, pcs, id_mstcat, baleno, date, wcessamt) values "
       "(1, 1000, 100, 10, 1, '1', '20240510', 12.50)");
    setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate(2024, 6, 1)));
    for (const char* n : {"DISCAFTSSTLESS", "DISCNETPRICE"}) setSetting(QLatin1String(n), SettingValue::yesNo(true));
    for (const char* n : {"GSTAPPLY", "FIFO"}) setSetting(QLatin1String(n), SettingValue::yesNo(false));
    ctx().usercd = QStringLiteral("000002");
    // Joins the header fields into one text, so a single comparison covers both the amounts that
    // change and the stamps that must not.
    const auto header = [&] {
        return db()->scalar("select concat_ws(',', netamt, roamt, onamt, lstamt, addamt, tcsamt, grno, cashrec, recno, id_uedit, uedittime) "
                            "from tslsh where uid = 1").toString();
    };
    const QString stored = header();
    auto s = open("SLI", 3);
    ASSERT_EQ(s->invuid(), 1);

    // Setting off, then no Edit right: nothing happens.
    setSetting(QStringLiteral("UTILSHRTKEY"), SettingValue::yesNo(false));
    s->handleKey(keycode::CtrlF3);
    setSetting(QStringLiteral("UTILSHRTKEY"), SettingValue::yesNo(true));
    // The setting is on now, but udata was emptied above, so it is the missing right that stops
    // the key.
    s->handleKey(keycode::CtrlF3);
    EXPECT_EQ(header(), stored);

    ok("insert into udata (ucode, fcd, lv) values ('000002', 'sales', 1)");
    responder.clear();
    // Taxable is 1000 + 5 = 1005, and 5 percent of it is 50.25. With cess 12.50 and TCS 100 that
    // makes 1167.75; rounding to the whole rupee adds 0.25 and gives 1168.00.
    EXPECT_TRUE(s->recalculate()) << qPrintable(responder.texts().join(u'\n'));
    // 1000 less nothing (DISCNETPRICE: On Amount 0) plus 5, tax 50.25 whole (dated before the GST
    // date, so no SGST and CGST), cess 12.50, TCS 100.
    EXPECT_EQ(header(), QStringLiteral("1168.00,0.25,0.00,50.25,5.00,100.00,LR9,Y,R7,U1,123"));
    // The 10 percent reaches the line as information: price 100 becomes 90.0000 and the discount
    // 100.00, though nothing is taken off the header. The line also carries the 5.00 of other add.
    EXPECT_EQ(db()->scalar("select concat_ws(',', invdisc, sprate, invdiscamt, adl, sgstamt, cgstamt, wcessamt) from tslsl").toString(),
              QStringLiteral("10.00,90.0000,100.00,5.00,0.00,0.00,12.50"));
    // The ledger entries of the voucher are written in the same go.
    EXPECT_GT(db()->scalar("select count(*) from zlgr where uid = 1").toInt(), 0);

    // On or before the lock date: the Edit message, nothing written.
    ok("update mbook set booklock = '20240510' where id = 3");
    // Changed behind the screen's back: with 9 in place of 5 a recalculation would give 1172.00,
    // so finding 1168.00 afterwards proves that nothing was written.
    ok("update tslsh set addamt = 9 where uid = 1");
    auto locked = open("SLI", 3);
    responder.clear();
    // The voucher is dated on the lock date itself, which counts as locked.
    EXPECT_FALSE(locked->recalculate());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("entries locked upto 10/05/2024")});
    EXPECT_TRUE(header().startsWith(QStringLiteral("1168.00,")));
    // Switched off again, since these settings change how amounts are worked out and whether the
    // key acts at all.
    for (const char* n : {"DISCAFTSSTLESS", "DISCNETPRICE", "UTILSHRTKEY"}) setSetting(QLatin1String(n), SettingValue::yesNo(false));
    setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate()));
}

} // namespace
