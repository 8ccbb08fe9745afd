// The grey and job-work voucher list on a real company-year database: captions and the table
// family by subtype, the three modes, stepping, the line layouts with their totals, the footer,
// and a line query the server refuses.
#include "invlistfixture.h"

#include "handover.h"
#include "invshowgrey.h"
#include "keycodes.h"
#include "msg.h"
#include "mygrid.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Widens the narrow literals kept in the case tables, so that a table can hold plain const char
// pointers and convert them where they are compared or handed over.
QString L(const char* s) { return QString::fromLatin1(s); }
void yes(const char* name, bool on) { setSetting(L(name), SettingValue::yesNo(on)); }

// Seeds one small set of masters with fixed ids that the tests quote directly: books 1 to 6,
// accounts 10 and 11, products 20 and 21, tax category 30 and marka 40. Changing an id here means
// changing the SQL texts and expected values in the tests below.
class InvShowGrey : public InvListTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the lines after it already use the context, the
        // settings and the database.
        InvListTest::SetUp();
        ctx().busstype = 1;
        yes("COSTCENTER", false);
        yes("CLRDYESTK", false);
        setSetting(L("JOBSTKTYPE"), SettingValue::number(Decimal(1)));
        // The inserts below give explicit ids, and the list opens on the last voucher it finds, so
        // rows left by an earlier test would collide with them or change which voucher is shown.
        emptyTables({"mbook", "mas", "magt", "mtpt", "munit", "mprd", "mstcat", "mmarka", "mcharg", "mcont", "tpurh",
                     "tpurl", "tpurh2", "tsodh", "tprjh", "tprjl", "tpoph", "tpopl", "tgdih", "tgdil", "tpuch", "tpucl"});
        // Book 1 is locked up to 31 May 2024, so a test that edits its vouchers needs a June date
        // or must clear booklock. Book 5 has no vouchers unless a test adds one. Books 2 and 3
        // have bktype 2, which sets them apart from the business type 1 of the set-up.
        ok("insert into mbook (id, book, name, type, bktype, retbus, booklock) values "
           "(1, 'PUR', 'GREY PURCHASE', 'P', 1, 0, '20240531'), (2, 'PUR', 'PROCESS PURCHASE', 'P', 2, 1, ''), "
           "(3, 'PJR', 'JOB INWARD', 'P', 2, 0, ''), (4, 'PGD', 'DESPATCH', 'P', 1, 0, ''), (5, 'PUR', 'EMPTY', 'P', 1, 0, ''), "
           "(6, 'PCR', 'DEBIT NOTES', 'P', 1, 0, '')");
        // Account 11 has neither address nor city; the tests use it as the second account of a
        // voucher, such as the debit account.
        ok("insert into mas (id, name, add1, city) values (10, 'RAM TEXTILES', 'RING ROAD', 'SURAT'), (11, 'DEBIT AC', '', '')");
        ok("insert into mprd (id, name) values (20, 'GREY 60'), (21, 'POPLIN')");
        ok("insert into mstcat (id, name) values (30, 'GST 5%')");
        ok("insert into mmarka (id, name) values (40, 'STAR')");
    }
    // Settings and context are not members of the fixture, so they are put back to the values of
    // SetUp before the base class takes its own part down.
    void TearDown() override
    {
        yes("COSTCENTER", false);
        yes("CLRDYESTK", false);
        setSetting(L("JOBSTKTYPE"), SettingValue::number(Decimal(1)));
        ctx().busstype = 1;
        InvListTest::TearDown();
    }
    // Opens a list the way a menu does: subtype, book and menu go into the hand-over before the
    // screen is built, then Load and Init run in that order. The other hand-over fields are left
    // alone, so a test picks a mode, a unit or a voucher by setting them before this call.
    std::unique_ptr<invshowgrey> grey(const char* sub, qint64 book, const char* menu = "incombill")
    {
        handover().bksub = L(sub);
        handover().bkcode21 = QString::number(book);
        handover().menuid1 = L(menu);
        auto s = std::make_unique<invshowgrey>();
        s->Load();
        s->Init();
        return s;
    }
    void purh(int uid, const char* date, int slno, int book = 1)
    {
        // The uid fills both the key and the bill number, so voucher 5 has bill B5. Branch 1 and
        // party 10 are fixed. The four values go in through one arg call, which replaces both uses
        // of %1 together.
        ok(QStringLiteral("insert into tpurh (uid, date, slno, bn, id_mbook, id_mbrnch, id_mas) values (%1, '%2', %3, 'B%1', %4, 1, 10)")
               .arg(QString::number(uid), QLatin1String(date), QString::number(slno), QString::number(book)));
    }
    // A line of `table` for voucher `uid`: product, bale, pieces, meters and gross meters.
    void line(const char* table, int uid, const char* bale, const char* pcs, const char* meter, const char* gmeter = "0",
              int product = 20, int marka = 0)
    {
        // Every line written here has tax category 30 and an amount of 100. Pieces and meters
        // arrive as text and are placed unquoted, so a value such as 10.5 reaches the server
        // exactly as the test wrote it.
        ok(QStringLiteral("insert into %1 (uid, id_mprd, id_mstcat, id_mmarka, baleno, pcs, meter, gmeter, amt) "
                          "values (%2, %3, 30, %4, '%5', %6, %7, %8, 100)")
               .arg(QLatin1String(table), QString::number(uid), QString::number(product), QString::number(marka),
                    QLatin1String(bale), QLatin1String(pcs), QLatin1String(meter), QLatin1String(gmeter)));
    }
};

// Books 2 and 3 are each opened under two subtypes. Book 3 keeps the tpurh header but changes its
// captions between PHR and PJR, while book 2 moves from tprjh under PUR to tpoph under PIC.
TEST_F(InvShowGrey, CaptionsAndFamilyBySubtype)
{
    // The label of a PUR or PCR row equals the name of its book in mbook, whereas the PHR, POP and
    // PJR labels differ from the book's name. The trailing blank in the POP heading is part of the
    // expected text.
    struct Case {
        const char *sub, *label, *heading, *number, *header;
        qint64 book;
    } cases[] = {
        {"PUR", "GREY PURCHASE", "PURCHASE BOOK", "Serial No.", "tpurh", 1},
        {"PUR", "PROCESS PURCHASE", "PURCHASE BOOK", "Serial No.", "tprjh", 2},
        {"PCR", "DEBIT NOTES", "DEBIT NOTE", "Dr Note No.", "tpurh", 6},
        {"PHR", "PEFROMA/CHALLAN INWARD", "PERFORMA/CHALLAN INWARD", "Serial No.", "tpurh", 3},
        {"POP", "OPENING STOCK AT PROCESS", "OPENING STOCK AT PROCESS ", "Serial No.", "tgdih", 4},
        {"PIC", "PROCESS PURCHASE", "PURCHASE CHALLAN", "Serial No.", "tpoph", 2},
        {"PJR", "PARTY JOB FOR PROCESS", "JOB GOODS IN-WARD", "Serial No.", "tpurh", 3},
    };
    for (const Case& c : cases) {
        auto s = grey(c.sub, c.book);
        EXPECT_EQ(s->text("booklabel"), L(c.label)) << c.sub;
        EXPECT_EQ(s->text("heading"), L(c.heading)) << c.sub;
        EXPECT_EQ(s->text("slnoCaption"), L(c.number)) << c.sub;
        EXPECT_EQ(s->family().invflh, L(c.header)) << c.sub;
    }
    // The list keeps the book's kind for PUR and PJR, the business type for the others; the lock
    // date is the book's; a process purchase has no piece rows.
    ctx().busstype = 3;
    // Business type 3 differs from the kind of both books, so the source of each answer is
    // visible: 2 can only be the bktype of book 3, and 3 cannot come from book 4, whose bktype is
    // 1.
    EXPECT_EQ(grey("PJR", 3)->bookKind(), 2);
    EXPECT_EQ(grey("PGD", 4)->bookKind(), 3);
    EXPECT_EQ(grey("PUR", 1)->lockDate(), QDate(2024, 5, 31));
    auto gd = grey("PGD", 4);
    EXPECT_EQ(gd->family().invfll2, L("tgdill"));
    auto pur2 = grey("PUR", 2);
    EXPECT_TRUE(pur2->family().invfll2.isEmpty());
    EXPECT_TRUE(pur2->family().askDbAc);
}

// Two flags of the hand-over choose the mode. With either one set the list stays on the handed
// voucher 1; with neither it opens on the last voucher, 2. That is why uid21 is 1 in each case
// although a later voucher exists.
TEST_F(InvShowGrey, ModesAndTheirKeys)
{
    purh(1, "20240501", 1);
    purh(2, "20240502", 2);
    // Edit needs the menu's edit right.
    ctx().usercd = L("000002");
    // The right is looked up by user code and menu name, so the row must carry the same menu that
    // grey() hands over by default.
    emptyTables({"udata"});
    ok("insert into udata (ucode, fcd, lv) values ('000002', 'incombill', 4)");
    // Both vouchers are dated in May, on or before the lock date of book 1. With the lock left in
    // place F3 would be refused for that reason and the case would say nothing about the mode.
    ok("update mbook set booklock = '' where id = 1");
    int searched = 0;
    // The factory notes the option handed to the search screen and returns no dialog, so F7 can be
    // observed without a window waiting for input.
    registerScreen(L("forms\\inv\\invsearch"), [&]() -> std::unique_ptr<QDialog> {
        searched = handover().defaopt21;
        return nullptr;
    });
    // The last two fields say whether F3 and F7 are acted on. A bill-wise list takes neither, a
    // ledger list that is not bill-wise takes F3, and the plain list takes both.
    struct Case {
        bool ledger, billwise;
        qint64 shown;
        bool f3Acts, f7Acts;
    } cases[] = {{false, true, 1, false, false}, {true, true, 1, false, false}, {true, false, 1, true, false},
                 {false, false, 2, true, true}};
    for (const Case& c : cases) {
        // The whole hand-over is renewed, because opening the entry in the case before has written
        // into it.
        handover() = HandOver();
        handover().LedgerEditMode = c.ledger;
        handover().OlgrEditMode = c.billwise;
        handover().uid21 = 1;
        auto s = grey("PUR", 1);
        EXPECT_EQ(s->invuid(), c.shown);
        // Serial and uid are equal for these two vouchers, so one expected number serves both. The
        // serial is padded to five places: 1 is shown as four blanks and the digit.
        EXPECT_EQ(s->text("slno"), QStringLiteral("    ") + QString::number(c.shown));
        responder.clear();
        // The return value tells whether the key was acted on, so a refused key is seen as false
        // and not only as a missing window.
        EXPECT_EQ(s->handleKey(keycode::F3), c.f3Acts);
        if (c.f3Acts) {
            // The entry opens on the shown voucher.
            EXPECT_TRUE(responder.sawText(QStringLiteral("invshowgreyadd")));
            EXPECT_EQ(handover().uid21, c.shown);
            EXPECT_FALSE(handover().addmode21);
            EXPECT_TRUE(handover().showrun);
        }
        // Reset for each case, since a value left from an earlier search would hide a key that did
        // nothing.
        searched = 0;
        EXPECT_EQ(s->handleKey(keycode::F7), c.f7Acts);
        EXPECT_EQ(searched, c.f7Acts ? 1 : 0);
        // The bill feed's key goes with the Find page too.
        EXPECT_EQ(s->handleKey(keycode::F11), c.f7Acts);
        // The stepping buttons follow the same two flags: they work only where the list was not
        // opened on one given voucher.
        EXPECT_EQ(s->btnPrev->isEnabled(), !c.ledger && !c.billwise);
    }
    // The factory holds a reference to the local variable searched, so it has to be unregistered
    // before this test returns.
    clearScreens();
}

// The vouchers are inserted out of order on purpose, so that neither the insert order nor the uid
// alone can produce the expected steps.
TEST_F(InvShowGrey, SteppingAnEmptyBookAndEqualPositions)
{
    auto empty = grey("PUR", 5);
    // The uid -99 stands for no voucher. The totals then read zero in their usual format while the
    // header texts are empty.
    EXPECT_EQ(empty->invuid(), -99);
    EXPECT_EQ(empty->text("totitems"), QStringLiteral("0"));
    EXPECT_EQ(empty->text("totmeter"), QStringLiteral("0.00"));
    EXPECT_EQ(empty->text("party"), QString());
    // The stepping keys still count as handled in an empty book; there is just no voucher to move
    // to.
    EXPECT_TRUE(empty->handleKey(keycode::PgUp));
    EXPECT_TRUE(empty->handleKey(keycode::PgDn));
    EXPECT_EQ(empty->invuid(), -99);

    // Equal date and serial step by uid; 9 lies outside the year and 8 in another book.
    purh(5, "20240601", 3);
    purh(3, "20240601", 3);
    purh(4, "20240601", 3);
    // The earliest date has the highest serial, 7. It must still come first, which shows that the
    // date is compared before the serial.
    purh(2, "20240501", 7);
    purh(9, "20250401", 1);
    purh(8, "20240701", 1, 5);
    auto s = grey("PUR", 1);
    EXPECT_EQ(s->invuid(), 5);
    // The order is 2, then 3, 4 and 5, which share 1 June and serial 3. Stepping back from 5 gives
    // 4, 3 and 2, and a fourth step stays on 2, because the first voucher is the end and the list
    // does not wrap.
    const qint64 back[] = {4, 3, 2, 2};
    for (qint64 uid : back) {
        s->handleKey(keycode::PgUp);
        EXPECT_EQ(s->invuid(), uid);
    }
    s->btnLast->click();
    EXPECT_EQ(s->invuid(), 5);
    // The same holds at the other end: uid 9 falls in the next year, so after 5 there is nothing
    // to step to.
    s->handleKey(keycode::PgDn);
    EXPECT_EQ(s->invuid(), 5);
    EXPECT_EQ(s->text("party"), QStringLiteral("RAM TEXTILES"));
    // The address line is the first address and the city joined by a blank and a dash.
    EXPECT_EQ(s->text("address"), QStringLiteral("RING ROAD -SURAT"));
    EXPECT_EQ(s->text("date"), QStringLiteral("01/06/2024"));
}

// A purchase shows the Dr. A/c it stores, whether or not its book asks for one; none stored, none shown.
TEST_F(InvShowGrey, APurchaseShowsTheDebitAccountItStores)
{
    purh(1, "20240501", 1);
    purh(2, "20240502", 2);
    ok("update tpurh set id_drcode = 11 where uid = 2");
    auto s = grey("PUR", 1);
    ASSERT_EQ(s->invuid(), 2);
    EXPECT_EQ(s->text("dracc"), QStringLiteral("DEBIT AC"));
    // The list is moved to the voucher without an account after one that has it, so a text left
    // over from voucher 2 would be caught. The tests set the uid first and then fill the page from
    // it.
    s->setInvuid(1);
    s->valfill();
    EXPECT_EQ(s->text("dracc"), QString());
}

// The item count counts changes of bale number along the lines, not different bales: A, B, A gives
// 3 because A starts again after B, while A, A, A gives 1.
TEST_F(InvShowGrey, BaleCountAndReportMeter)
{
    struct Case {
        const char* bales[3];
        const char* items;
    } cases[] = {{{"A", "B", "A"}, "3"}, {{"A", "A", "A"}, "1"}};
    // Used as uid and serial alike on one date, so the voucher added in each round is the last one
    // and the list opens on it.
    int uid = 1;
    for (const Case& c : cases) {
        purh(uid, "20240501", uid);
        for (const char* b : c.bales) line("tpurl", uid, b, "1", "10");
        auto s = grey("PUR", 1);
        EXPECT_EQ(s->invuid(), uid);
        EXPECT_EQ(s->text("totitems"), L(c.items));
        EXPECT_EQ(s->text("totmeter"), QStringLiteral("30.00"));
        // The grid still has a row for each line; lines of the same bale are merged in the count
        // alone.
        EXPECT_EQ(s->grid()->model()->rowCount(), 3);
        ++uid;
    }

    // A job receipt of the new job-stock method with cost centres: the gross meters are the
    // "Meter" column, the meters the report meters; a later voucher that agrees shows no caption.
    yes("COSTCENTER", true);
    // The list is opened again after each change of these settings, so that it picks its layout
    // with the new values.
    setSetting(L("JOBSTKTYPE"), SettingValue::number(Decimal(3)));
    purh(10, "20240601", 1, 3);
    // With partychrec at 0 the header says the party's challan is still awaited; voucher 11 below
    // has 1 and hides that caption.
    ok("update tpurh set partychrec = 0 where uid = 10");
    line("tpurl", 10, "1", "1", "100", "102");
    line("tpurl", 10, "2", "1", "50", "49");
    auto pjr = grey("PJR", 3, "partyjob");
    ASSERT_EQ(pjr->invuid(), 10);
    EXPECT_EQ(pjr->layout(), 8);
    // The meters 100 and 50 make the report meter 150, the gross meters 102 and 49 make 151. The
    // difference is report less gross, 150 - 151 = -1.00, so a negative figure means that the
    // report came out short.
    EXPECT_EQ(pjr->text("rptmeter"), QStringLiteral("150.00"));
    EXPECT_EQ(pjr->text("totmeter"), QStringLiteral("151.00"));
    EXPECT_EQ(pjr->text("mtrdiff"), QStringLiteral("Diff. in Meter :  -1.00"));
    EXPECT_EQ(pjr->text("meterreport"), QStringLiteral("METER REPORT PENDING"));
    EXPECT_EQ(pjr->text("partychallan"), QStringLiteral("PARTY CHALLAN PENDING"));
    EXPECT_TRUE(pjr->shown("rptmeter"));

    purh(11, "20240602", 2, 3);
    ok("update tpurh set partychrec = 1 where uid = 11");
    line("tpurl", 11, "1", "1", "100", "100");
    // A line with a report uid has its meter report, so the pending caption must go. Voucher 10
    // has none and keeps it.
    ok("update tpurl set rptuid = 7 where uid = 11");
    pjr = grey("PJR", 3, "partyjob");
    ASSERT_EQ(pjr->invuid(), 11);
    EXPECT_EQ(pjr->text("mtrdiff"), QString());
    EXPECT_FALSE(pjr->shown("meterreport"));
    EXPECT_FALSE(pjr->shown("partychallan"));

    // Without cost centres the same voucher takes layout 12, whose report meter is the line meters.
    yes("COSTCENTER", false);
    pjr = grey("PJR", 3, "partyjob");
    // Voucher 11 is the later one and the list opens on it, so voucher 10 has to be selected by
    // hand.
    pjr->setInvuid(10);
    pjr->valfill();
    // The total of the line meters, 100 + 50, is now itself the report figure. There is no second
    // figure to compare, so no difference is shown even though the gross meters still differ.
    EXPECT_EQ(pjr->layout(), 12);
    EXPECT_EQ(pjr->text("rptmeter"), QStringLiteral("150.00"));
    EXPECT_EQ(pjr->text("mtrdiff"), QString());
}

// One voucher with figures chosen so that each footer field has its own value, which makes a
// swapped field visible.
TEST_F(InvShowGrey, FooterDealCaptionAndMissingMasters)
{
    purh(1, "20240501", 1);
    ok("update tpurh set netamt = 1234567.5, billamt = 1234000, discount = 10, less = 2.5, lstamt = 60, tdstot = 12 "
       "where uid = 1");
    // Bales A and B have 10.5 and 5 meters and 2 and 1 pieces. The half meter makes a total built
    // from rounded numbers differ from the stored one.
    line("tpurl", 1, "A", "2", "10.5");
    line("tpurl", 1, "B", "1", "5", "0", 99);   // its product row is gone
    ok("update tpurl set amt = 1234567890.25 where baleno = 'B'");   // wider than the grid's 12 places
    auto s = grey("PUR", 1);
    // Amounts in the footer are grouped the Indian way, in thousands first and then in pairs of
    // digits.
    EXPECT_EQ(s->text("netamt"), QStringLiteral("12,34,567.50"));
    // The difference is the net amount less the bill amount: 1234567.50 - 1234000 = 567.50.
    EXPECT_EQ(s->text("diff"), QStringLiteral("567.50"));
    // Discount and less are added for the one figure: 10 + 2.50.
    EXPECT_EQ(s->text("totless"), QStringLiteral("12.50"));
    EXPECT_EQ(s->text("gst"), QStringLiteral("60.00"));
    EXPECT_EQ(s->text("tds"), QStringLiteral("12.00"));
    // Without a linked deal the caption stays visible and keeps its comma, with nothing in the
    // places of serial and date.
    EXPECT_EQ(s->text("souda"), QStringLiteral("Grey Souda:  , "));
    EXPECT_TRUE(s->shown("souda"));
    EXPECT_EQ(s->layout(), 5);
    ASSERT_EQ(s->grid()->model()->rowCount(), 2);
    EXPECT_EQ(s->cell(0, 0), QStringLiteral("GREY 60 ()"));
    // A line whose product is missing is still listed with an empty name. If it were dropped from
    // the grid, the totals below would no longer match the voucher.
    EXPECT_EQ(s->cell(1, 0), QStringLiteral(" ()"));
    // Totals come from the stored values, not the rounded texts.
    EXPECT_EQ(s->totals().meter, Decimal::fromString(QStringLiteral("15.5")));
    // The two amounts add to 100 + 1234567890.25. The second has 13 characters and does not fit
    // the grid's column, so a total read back from the cells would come out wrong.
    EXPECT_EQ(s->text("totamt"), QStringLiteral("1234567990.25"));
    EXPECT_EQ(s->text("totpcs"), QStringLiteral("3.00"));

    // A linked deal shows its serial and date; under cost centres a line whose marka row is gone
    // is still listed, with a blank marka.
    ok("insert into tsodh (uid, slno, date, id_mbook) values (70, 44, '20240420', 9)");
    ok("update tpurh set uid_sodh = 70 where uid = 1");
    // Marka 41 has no row in mmarka, where the set-up adds 40 only.
    ok("update tpurl set id_mmarka = 41");
    yes("COSTCENTER", true);
    s = grey("PUR", 1);
    // The deal's date is written with a two-digit year, unlike the voucher's own date, which has
    // four digits.
    EXPECT_EQ(s->text("souda"), QStringLiteral("Grey Souda:  44, 20/04/24"));
    EXPECT_EQ(s->layout(), 9);
    ASSERT_EQ(s->grid()->model()->rowCount(), 2);
    // Column 1 is the marka in layout 9, which comes after the product and before the bale.
    EXPECT_EQ(s->cell(0, 1).trimmed(), QString());
    EXPECT_EQ(s->text("totitems"), QStringLiteral("2"));
}

// The grid's columns depend on subtype, book, business type and two switches together. The
// headings are compared as one comma-separated text, so a column added, renamed or moved in a
// layout fails here.
TEST_F(InvShowGrey, LineLayoutByBookAndSwitches)
{
    // Several rows differ in one input only: PJR goes from layout 8 to 12 and PGU from 7 to 13
    // when cost centres are off, and PUC goes from 10 to 11 when colours are on.
    struct Case {
        const char* sub;
        qint64 book;
        int bus;
        bool cc, colours;
        int layout;
        const char* heads;
    } cases[] = {
        {"PUR", 1, 3, false, false, 1, "Product,Bale No,Pcs/Than,Gross Meter,Fold,Meter,Rate,Amount"},
        {"PIC", 2, 1, false, false, 4, "Product,Bale No,Pcs,Cut,Meter,F/S,P.On,Rate,Amount,Sp.Rate,Tax,GD"},
        {"PUR", 2, 1, false, false, 5, "Product,Bale No,Pcs,Cut,Meter,F/S,P.On,Rate,Amount,Sp.Rate,Tax,GD"},
        {"PGD", 4, 1, false, false, 6, "Product,Bale/Challan,LOT No,Pcs,Cut,Meter,Party"},
        {"PGU", 4, 1, true, false, 7, "Product,Marka,Bale/Challan,Lot No,Pcs,Cut,Meter,Party"},
        {"PJR", 3, 1, true, false, 8, "Product,Marka,Bale No,Lot No.,Pcs,Cut,Meter,Report Meter,GD"},
        {"PSD", 1, 1, true, false, 9, "Product,Marka,In.No/Bale,Pcs,Meter,Rate,Amount,S.Rate"},
        {"PUC", 2, 1, true, false, 10, "Product,Marka,Process,Inwd. No,Lot No,Pcs,Meter,Rate,Amount,S.Rate"},
        {"PUC", 2, 1, true, true, 11, "Product,Marka,Chart,Colour,Process,Inwd. No,Pcs,Cut,Meter,GD"},
        {"PJR", 3, 1, false, false, 12, "Product,Bale No,Lot No.,Pcs,Cut,Meter,PriceOn,Price,GD"},
        {"PHR", 3, 1, false, false, 13, "Product,Bale No,Pcs,Cut,Meter,GD"},
        {"PGU", 4, 1, false, false, 13, "Product,Bale No,Pcs,Cut,Meter,GD"},
    };
    // Business type and both switches are set before each list is built, so no case depends on
    // what the one before it left behind.
    for (const Case& c : cases) {
        ctx().busstype = c.bus;
        yes("COSTCENTER", c.cc);
        yes("CLRDYESTK", c.colours);
        auto s = grey(c.sub, c.book);
        EXPECT_EQ(s->layout(), c.layout) << c.sub;
        EXPECT_EQ(s->grid()->colsheading, L(c.heads)) << c.sub;
    }
    yes("CLRDYESTK", false);

    // A goods despatch names the line's party and its contractor, whose part is empty without one.
    ctx().busstype = 1;
    yes("COSTCENTER", false);
    ok("insert into mcont (id, name) values (80, 'KISHAN CONTRACTORS')");
    ok("insert into tgdih (uid, date, slno, id_mbook, id_mbrnch, id_mas) values (1, '20240501', 1, 4, 1, 10)");
    ok("insert into tgdil (uid, id_mprd, id_mas2, id_mcont, baleno, pcs, meter) values "
       "(1, 20, 10, 80, 'C1', 2, 20), (1, 20, 10, 0, 'C2', 1, 10)");
    // Business type and cost centres were set back above, so the despatch takes layout 6, where
    // column 6 is the party.
    auto gd = grey("PGD", 4, "goodsdesp");
    ASSERT_EQ(gd->grid()->model()->rowCount(), 2);
    EXPECT_EQ(gd->cell(0, 6), QStringLiteral("RAM TEXTILES -KISHAN CONTRACTORS"));
    // The separator is written even when the contractor is missing, so the text ends in a dash.
    EXPECT_EQ(gd->cell(1, 6), QStringLiteral("RAM TEXTILES -"));
    EXPECT_EQ(gd->text("totitems"), QStringLiteral("2"));
    // The despatch layout has no amount column, and the amount total is then zero rather than
    // empty.
    EXPECT_EQ(gd->text("totamt"), QStringLiteral("0.00"));
}

// A note has one of two layouts by its crdtype: type 3 gives layout 3, and type 2 gives layout 2,
// whose lines are texts with an amount. For the second kind pieces, meters and items stay zero
// even though the lines store them.
TEST_F(InvShowGrey, NotesOfAnAmountSumOnlyTheirAmounts)
{
    purh(1, "20240501", 1, 6);
    purh(2, "20240502", 2, 6);
    ok("update tpurh set crdtype = '2', id_drcode = 11 where uid = 1");
    ok("update tpurh set crdtype = '3' where uid = 2");
    ok("insert into tpurl (uid, id_mstcat, desa, hsncode, pcs, meter, amt) values "
       "(1, 30, 'RATE DIFFERENCE', '5208', 4, 40, 250.5), (1, 30, 'SHORTAGE', '5208', 1, 10, 49.5)");
    auto s = grey("PCR", 6, "partycrdr");
    // Voucher 2 has the later date and comes up first, so the type 3 note is checked before the
    // list is moved to the type 2 note.
    ASSERT_EQ(s->invuid(), 2);
    EXPECT_EQ(s->text("notekind"), QStringLiteral("DRN: Rate Diff & Others"));
    EXPECT_EQ(s->layout(), 3);
    s->setInvuid(1);
    s->valfill();
    EXPECT_EQ(s->text("notekind"), QStringLiteral("DRN: Other"));
    EXPECT_EQ(s->text("dracc"), QStringLiteral("DEBIT AC"));
    EXPECT_EQ(s->layout(), 2);
    // The first column holds the description stored in the line; these lines were inserted without
    // a product.
    EXPECT_EQ(s->cell(0, 0), QStringLiteral("RATE DIFFERENCE"));
    // The amounts are 250.50 + 49.50. The stored pieces, 4 and 1, and meters, 40 and 10, must not
    // appear in the totals that follow.
    EXPECT_EQ(s->text("totamt"), QStringLiteral("300.00"));
    EXPECT_EQ(s->text("totpcs"), QStringLiteral("0.00"));
    EXPECT_EQ(s->text("totmeter"), QStringLiteral("0.00"));
    EXPECT_EQ(s->text("totitems"), QStringLiteral("0"));
    EXPECT_FALSE(s->shown("refno"));
    EXPECT_FALSE(s->shown("billamt"));
}

// Makes the line query fail for a real reason, a missing select right on one joined table, while
// the header's own queries still work. The list must then show the header with an empty grid and
// report the error in the log, not in a box.
TEST_F(InvShowGrey, ARefusedLineQueryIsLoggedAndTheHeaderStays)
{
    // Cost centres bring the marka column into the layout, and with it the table that the
    // restricted account may not read.
    yes("COSTCENTER", true);
    purh(1, "20240501", 1);
    line("tpurl", 1, "A", "1", "10", "0", 20, 40);
    // An account that may read every table but the markas.
    const QString dbName = ctx().compdatabase;
    // The accounts are dropped before they are created, because a run that stopped halfway leaves
    // them on the server and the create would then fail. Both host forms are made since the server
    // chooses the account by the host a client comes from.
    QStringList grants{QStringLiteral("drop user if exists 'zt_grey'@'%'"), QStringLiteral("drop user if exists 'zt_grey'@'localhost'"),
                       QStringLiteral("create user 'zt_grey'@'%' identified by 'Grey#61pw'"),
                       QStringLiteral("create user 'zt_grey'@'localhost' identified by 'Grey#61pw'")};
    for (const char* host : {"%", "localhost"}) {
        grants << QStringLiteral("grant execute on `%1`.* to 'zt_grey'@'%2'").arg(dbName, QLatin1String(host));
        // Each table that the list needs for header and lines is named here except mmarka. A table
        // newly joined by the header has to be added, or the header fails as well and the test no
        // longer checks what it is for.
        for (const QString& t : {L("mbook"), L("mas"), L("magt"), L("mtpt"), L("munit"), L("mprd"), L("mstcat"), L("tpurh"),
                                 L("tpurh2"), L("tpurl"), L("tsodh")})
            grants << QStringLiteral("grant select on `%1`.`%2` to 'zt_grey'@'%3'").arg(dbName, t, QLatin1String(host));
    }
    // Run through the test's own connection, which must have the right to create users and to
    // grant.
    for (const QString& g : grants) ok(g);
    // The restricted connection uses the same server entry as the tests; only the user and the
    // password differ.
    DsnParams dsn = readDsn(zavtest::dsnPath());
    dsn.uid = QStringLiteral("zt_grey");
    const QString pw = QStringLiteral("Grey#61pw");
    const int limited = Connection::openDsn(dsn, dbName, &pw);
    // A connection number above zero means success. Going on without it would run the list on no
    // connection at all, so the test stops here with the reason.
    ASSERT_GT(limited, 0) << Connection::lastOpenError().toStdString();
    const int own = ctx().compcn;

    // Static because a message handler is a plain function pointer: the lambda cannot capture, but
    // it can reach a static variable. Being static it also survives a repeated run, hence the
    // clear.
    static QStringList logged;
    logged.clear();
    QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { logged << m; });
    // The list takes its connection from the context, so the switch covers exactly the building
    // and filling of this one list.
    ctx().compcn = limited;
    auto s = grey("PUR", 1);
    // The own connection is restored before the limited one is closed, so the context never points
    // to a closed connection. The accounts can be dropped only with the own connection back in
    // place, too.
    ctx().compcn = own;
    qInstallMessageHandler(before);
    Connection::close(limited);
    ok("drop user 'zt_grey'@'%'");
    ok("drop user 'zt_grey'@'localhost'");

    EXPECT_EQ(s->invuid(), 1);
    EXPECT_EQ(s->text("party"), QStringLiteral("RAM TEXTILES"));
    // No half-filled grid remains: the refused query leaves no rows, and the item count follows
    // it.
    EXPECT_EQ(s->grid()->model()->rowCount(), 0);
    EXPECT_EQ(s->text("totitems"), QStringLiteral("0"));
    EXPECT_TRUE(logged.filter(QStringLiteral("mmarka")).size() > 0) << logged.join(u'\n').toStdString();
    EXPECT_TRUE(responder.shown().isEmpty());
    // Read through the restored connection, this shows that the line itself is still in the table
    // and only its display was refused.
    EXPECT_EQ(db()->scalar(QStringLiteral("select concat(count(*), ':', sum(meter)) from tpurl")).toString(), QStringLiteral("1:10.00"));
}

// One registration call must make the list reachable under three module names, since callers open
// screens by name. A name missing here would leave a menu entry without its screen.
TEST_F(InvShowGrey, RegisteredUnderItsThreeModules)
{
    registerInvshowgreyScreen();
    for (const char* m : {"forms\\inv\\invshowgrey", "forms\\inv\\invshow_new_grey", "forms\\inv\\invshowgrey_souda"})
        EXPECT_TRUE(hasScreen(L(m))) << m;
    EXPECT_FALSE(isOutsideSystem(L("forms\\inv\\invshow_new_grey")));
    EXPECT_TRUE(isOutsideSystem(L("forms\\inv\\link_pjrdetail")));
    // A purchase book liable to TDS opens the purchase list of its book, whose entry runs the TDS.
    ok("insert into mbook (id, book, name, type, bktype, retbus, booklock) values (7, 'PUR', 'TDS PURCHASE', 'P', 4, 0, '')");
    // The book needs a voucher of its own, so that the list's uid proves which book it was opened
    // on.
    purh(90, "20240610", 1, 7);
    // These fields are set by hand because makeScreen creates the dialog here and the grey()
    // helper is not involved.
    handover().bksub = L("PUR");
    handover().bkcode21 = L("7");
    handover().menuid1 = L("incombill");
    std::unique_ptr<QDialog> d = makeScreen(L("forms\\inv\\invshowpur_tds"));
    // makeScreen returns a general dialog pointer; the cast proves that the class behind the TDS
    // name is this same list.
    auto* list = dynamic_cast<invshowgrey*>(d.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->family().invflh, L("tpurh"));
    EXPECT_EQ(list->invuid(), 90);
}

} // namespace

namespace {

// A job receipt filled in almost every header field, with four lines, so that captions, totals and
// the page pictures are taken from a realistic voucher.
TEST_F(InvShowGrey, JobReceiptOfAFeltJober)
{
    // Business type 6 heads the job receipt's columns "TP" and "Priceon".
    ctx().busstype = 6;
    ok("insert into mtpt (id, name) values (50, 'SHREE ROADWAYS')");
    ok("insert into magt (id, name) values (60, 'MOHAN AGENCIES')");
    purh(1, "20240612", 17, 3);
    // The second account becomes the owner of the goods, shown under "Goods of"; the other fields
    // fill the transport and remark places of the pages.
    ok("update tpurh set bn = 'CH-4471', bdate = '20240610', id_mas2 = 11, id_magt = 60, id_mtpt = 50, nobales = 3, "
       "grno = 'LR-90812', grdt = '20240611', station = 'SURAT', vehno = 'GJ05AB1234', tptfret = 850, "
       "remark = 'GREY FOR DYEING', redyeing = 0 where uid = 1");
    // Each row gives bale, pieces, meters, lot and price basis. Two lines in a row share bale 101,
    // so four lines make three items.
    const char* rows[][5] = {{"101", "12", "1210.5", "L-31", "M"}, {"101", "8", "802.25", "L-31", "M"},
                             {"102", "15", "1498", "L-32", "M"}, {"103", "10", "1003.75", "L-33", "P"}};
    for (auto& r : rows)
        ok(QStringLiteral("insert into tpurl (uid, id_mprd, id_mstcat, baleno, pcs, meter, psno, priceon, price, cut, pcsr) "
                          "values (1, 20, 30, '%1', %2, %3, '%4', '%5', 4.75, 100, 0)")
               .arg(QLatin1String(r[0]), QLatin1String(r[1]), QLatin1String(r[2]), QLatin1String(r[3]), QLatin1String(r[4])));
    // Pieces of bale 103 have gone out, which puts the "$" in the last column, GD, of that line.
    // The other lines have pcsr 0 and an empty cell.
    ok("update tpurl set pcsr = 5 where baleno = '103'");
    auto s = grey("PJR", 3, "partyjob");
    ASSERT_EQ(s->invuid(), 1);
    EXPECT_EQ(s->layout(), 12);
    const QStringList heads = s->grid()->colsheading.split(u',');
    // Columns 4 to 6 are the ones this business type renames; compared with layout 12 elsewhere,
    // "Cut" becomes "TP" and "PriceOn" becomes "Priceon".
    EXPECT_EQ(heads.mid(4, 3), (QStringList{L("TP"), L("Meter"), L("Priceon")}));
    EXPECT_EQ(s->cell(3, 8), QStringLiteral("$"));
    EXPECT_EQ(s->cell(0, 8), QString());
    EXPECT_EQ(s->text("totitems"), QStringLiteral("3"));
    // The meters are 1210.50 + 802.25 + 1498 + 1003.75 = 4514.50.
    EXPECT_EQ(s->text("totmeter"), QStringLiteral("4514.50"));
    EXPECT_EQ(s->text("partyCaption"), QStringLiteral("Rec.From"));
    EXPECT_EQ(s->text("draccCaption"), QStringLiteral("Goods of"));
    EXPECT_EQ(s->text("dracc"), QStringLiteral("DEBIT AC"));
    // This asks whether the check box is on the page, not whether it is ticked: redyeing is 0 in
    // the header and the box is still shown.
    EXPECT_TRUE(s->checkShown(QStringLiteral("redyeing")));
    EXPECT_FALSE(s->checkShown(QStringLiteral("unitch")));

    // tests/forms/inv/screenshot-grey.sh: the voucher with its lines, on each page.
    const QString shot = qEnvironmentVariable("ZAV_SCREENSHOT");
    // Pictures are taken only when the variable names a file, so an ordinary run opens no window
    // here.
    if (!shot.isEmpty()) {
        s->show();
        for (int i = 0; i < s->pages()->count(); ++i) {
            s->pages()->setCurrentIndex(i);
            // Gives the event loop time to lay out and paint the page before it is grabbed.
            QTest::qWait(300);
            // replace changes the string it is called on, so each round works on a copy. The name
            // x.png becomes x-1.png, x-2.png and so on, one for each page.
            s->grab().save(QString(shot).replace(QStringLiteral(".png"), QStringLiteral("-%1.png").arg(i + 1)));
        }
    }
}

} // namespace

namespace {

TEST_F(InvShowGrey, UnitChallansStepByUnitAndFlag)
{
    ok("insert into munit (id, name) values (90, 'DYEING UNIT'), (91, 'PRINTING UNIT')");
    ok("insert into tpuch (uid, date, slno, id_mbook, id_mbrnch, id_mas, id_munit, autogen, unitch, chonly) values "
       "(1, '20240501', 1, 2, 1, 90, 90, 0, 1, 1), (2, '20240502', 2, 2, 1, 90, 90, 1, 1, 0), "
       "(3, '20240503', 3, 2, 1, 10, 91, 0, 0, 0), (4, '20240504', 4, 2, 1, 90, 90, 0, 1, 0)");
    // Unit 90 has challans 1 and 4 with the flag off and challan 2 with it on; unit 91 has challan
    // 3. So the first case runs from 4 back to 1 and passes over 2 and 3, while the other two
    // cases have a single challan for first and last.
    struct Case {
        qint64 unit;
        int autogen;
        qint64 last, first;
    } cases[] = {{90, 0, 4, 1}, {90, 1, 2, 2}, {91, 0, 3, 3}};
    for (const Case& c : cases) {
        // Set before grey(), because the list takes both filters from the hand-over when it opens.
        handover().unitcd21 = c.unit;
        handover().autogen21 = c.autogen;
        auto s = grey("PUC", 2, "unitch");
        EXPECT_EQ(s->invuid(), c.last) << c.unit << ' ' << c.autogen;
        s->btnFirst->click();
        EXPECT_EQ(s->invuid(), c.first) << c.unit << ' ' << c.autogen;
    }
    // A challan for a unit names the unit as its party; "STOCK ONLY" follows the header.
    handover().unitcd21 = 90;
    handover().autogen21 = 0;
    auto s = grey("PUC", 2, "unitch");
    s->btnFirst->click();
    // The party id is 90, which exists in munit but not in mas. The name can be found only because
    // unitch in the header sends the search to the units.
    EXPECT_EQ(s->text("party"), QStringLiteral("DYEING UNIT"));
    EXPECT_EQ(s->text("address"), QStringLiteral("Company Unit "));
    EXPECT_EQ(s->text("partyCaption"), QStringLiteral("Issue To"));
    EXPECT_EQ(s->text("agentCaption"), QStringLiteral("Rec.From"));
    EXPECT_EQ(s->text("stockonly"), QStringLiteral("STOCK ONLY"));
    EXPECT_TRUE(s->checked(QStringLiteral("unitch")));
    // Challan 4 has chonly 0, so the caption set by challan 1 has to disappear again.
    s->btnLast->click();
    EXPECT_FALSE(s->shown("stockonly"));
}

// One key can lead to different screens. Ctrl+F2 on a job receipt opens link_pgddetail, but
// link_pjrdetail for business type 6, and on a despatch link_pgdrecdtl.
TEST_F(InvShowGrey, LinkKeysBySubtypeAndBusiness)
{
    purh(1, "20240501", 1, 3);
    // The header is marked as settled; the settlement screen must get this as issettle21 = 1.
    ok("update tpurh set cse_sett = 1 where uid = 1");
    ok("insert into tgdih (uid, date, slno, id_mbook, id_mbrnch, id_mas) values (5, '20240501', 1, 4, 1, 10)");
    QString opened;
    qint64 handed = 0;
    for (const char* m : {"link_pgddetail", "link_pjrdetail", "link_pgdrecdtl", "inv_readpeakwtupd", "invpjr_settel_cse"})
        registerScreen(QStringLiteral("forms\\inv\\") + L(m), [&, m]() -> std::unique_ptr<QDialog> {
            opened = L(m);
            // The settlement screen receives the voucher in uid21, the other screens in invuid21,
            // so the factory reads the field that belongs to its module.
            handed = QString::fromLatin1(m).startsWith(u"invpjr") ? handover().uid21 : handover().invuid21;
            return nullptr;
        });
    // An empty screen name marks a key that this subtype does not take: the list must return
    // false, open nothing and hand over no uid.
    struct Case {
        const char* sub;
        qint64 book;
        int bus, key;
        const char* screen;
        qint64 uid;
    } cases[] = {
        {"PJR", 3, 1, keycode::CtrlF2, "link_pgddetail", 1}, {"PJR", 3, 6, keycode::CtrlF2, "link_pjrdetail", 1},
        {"PGD", 4, 1, keycode::CtrlF2, "link_pgdrecdtl", 5}, {"PJR", 3, 1, keycode::CtrlF12, "inv_readpeakwtupd", 1},
        {"PJR", 3, 1, keycode::CtrlF10, "invpjr_settel_cse", 1}, {"PGD", 4, 1, keycode::CtrlF10, "", 0},
    };
    for (const Case& c : cases) {
        ctx().busstype = c.bus;
        auto s = grey(c.sub, c.book);
        opened.clear();
        handed = 0;
        EXPECT_EQ(s->handleKey(c.key), *c.screen != 0) << c.screen;
        EXPECT_EQ(opened, L(c.screen));
        EXPECT_EQ(handed, c.uid) << c.screen;
        if (c.key == keycode::CtrlF10 && *c.screen) {
            EXPECT_EQ(handover().issettle21, 1);
            // The list stays on its voucher after the settlement screen is done.
            EXPECT_EQ(s->invuid(), 1);
        }
    }
    // The factories refer to the locals opened and handed, so they must not outlive the test.
    clearScreens();
}

} // namespace

namespace {

// The list's actions: rights of user 000002 on the menu (level 1 unless a case says), the
// delete window not under test, the entry and G.D. screens stood in by factories that record
// what they were handed.
class GreyActions : public InvShowGrey {
protected:
    void SetUp() override
    {
        InvShowGrey::SetUp();
        ctx().usercd = QStringLiteral("000002");
        ctx().devmode = true;
        // The list writes a trace file into the program directory, so that directory is pointed at
        // a temporary one, which is removed together with the fixture.
        ctx().progdir = dir.path();
        for (const char* s : {"FIFO", "LOTPROCIN", "COSTANDLOT"}) yes(s, false);
        // Lies well before the 2024 dates of the vouchers, so they all fall under GST.
        setSetting(L("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
        emptyTables({"udata", "zlgr", "olgr", "ttdsl", "zlgrdellog", "tpurll", "tgdill", "tgdrl", "topenl", "tjbatchl", "tgduh",
                     "tgdul"});
        // A run that stopped between creating and dropping the trigger would leave it behind, and
        // deletes from tgdih would then fail in other tests.
        ok("drop trigger if exists refuse_tgdih");
        ok("insert into mbook (id, book, name, type, bktype, retbus, booklock) values (7, 'PUC', 'UNIT CHALLANS', 'P', 1, 0, ''), "
           "(8, 'PIC', 'PROCESS CHALLANS', 'P', 1, 0, '')");
        ok("insert into munit (id, name) values (90, 'DYEING UNIT')");
        rights(1);
        for (const char* m : {"invshowgreyadd", "gdgenerate", "invprint", "invprint_gst"})
            registerScreen(QStringLiteral("forms\\inv\\") + L(m), [this, m]() -> std::unique_ptr<QDialog> {
                opened << L(m);
                handed = handover();
                // Plays the part of an entry that saved a voucher: in add mode it reports the new
                // uid in currentUid21. With savedUid at 0 it acts like an entry left without
                // saving.
                if (L(m) == u"invshowgreyadd" && handover().addmode21 && savedUid > 0) handover().currentUid21 = savedUid;
                return nullptr;
            });
    }
    void TearDown() override
    {
        ok("drop trigger if exists refuse_tgdih");
        // The factories capture this fixture by pointer and must be gone before it is destroyed.
        clearScreens();
        ctx().devmode = false;
        for (const char* s : {"FIFO", "LOTPROCIN", "COSTANDLOT"}) yes(s, false);
        InvShowGrey::TearDown();
    }
    // Replaces the user's rights on both menus used here, so a test can lower or raise the level
    // while a list is already open.
    void rights(int level)
    {
        ok("delete from udata");
        ok(QStringLiteral("insert into udata (ucode, fcd, lv) values ('000002', 'incombill', %1), ('000002', 'unitch', %1)")
               .arg(level));
    }
    QString value(const QString& sql) { return db()->scalar(sql).toString(); }
    QString value(const char* sql) { return value(L(sql)); }
    // A PUR of book 1 dated in June (after the lock date), with its bill-wise row.
    void pur(int uid, int slno = 1, const char* bn = "B")
    {
        // The bill number is put into the SQL text as it comes, so a caller must double an
        // apostrophe itself, as Finds does with O''NEIL/7.
        ok(QStringLiteral("insert into tpurh (uid, date, slno, bn, id_mbook, id_mbrnch, id_mas) values (%1, '20240601', %2, '%3', 1, 1, 10)")
               .arg(QString::number(uid), QString::number(slno), QLatin1String(bn)));
    }
    // Opens the challans of unit 90 in book 7; both filters have to be in the hand-over before the
    // list is built.
    std::unique_ptr<invshowgrey> puc(int autogen = 0)
    {
        handover().unitcd21 = 90;
        handover().autogen21 = autogen;
        return grey("PUC", 7, "unitch");
    }
    QTemporaryDir dir;
    QStringList opened;
    HandOver handed;
    qint64 savedUid = 0;
};

// Each case sets up one obstacle to editing and lists the boxes it must bring, in order. The texts
// are compared as a whole list, so an extra question fails a case just as a missing one does.
TEST_F(GreyActions, EditChecksInOrder)
{
    // Two postings carry the same party and bill number: -500 from the voucher itself and 200 from
    // another book. The second one is what makes the bill count as adjusted.
    const char* adjusted = "insert into olgr (uid, id_mbook, id_mas, bn, bndt, amt) values (1, 1, 10, 'B', '20240601', -500), "
                           "(77, 9, 10, 'B', '20240601', 200)";
    struct Case {
        const char* name;
        const char* setup;
        const char* sub;
        qint64 book;
        int autogen, level;
        bool fifo;
        QList<msg::Answer> answers;
        QStringList shown;   // the boxes, in order
        bool opens;
    };
    // The locked voucher is dated exactly on the lock date, so the limit includes that day.
    // Refusals open nothing; the despatched case is only a notice, and the entry opens after it.
    const QList<Case> cases = {
        {"locked", "update tpurh set date = '20240531'", "PUR", 1, 0, 1, false, {}, {L("entries locked upto 31/05/2024")}, false},
        {"autogenerated",
         "insert into tpuch (uid, date, slno, id_mbook, id_mbrnch, id_mas, id_munit, autogen) values (3, '20240601', 1, 7, 1, 90, 90, 1)",
         "PUC", 7, 1, 1, false, {}, {L("Addition is Not Allowed in Autogenerated Vouchers")}, false},
        {"adjusted, No", adjusted, "PUR", 1, 0, 1, false, {msg::Answer::No},
         {L("Bill adjusted or Payment Adjusted, are you sure to Edit")}, false},
        // Yes asks the delete level, which an add/edit user lacks (and does not get).
        {"adjusted, Yes without the level", adjusted, "PUR", 1, 0, 6, false, {msg::Answer::Yes, msg::Answer::No},
         {L("Bill adjusted or Payment Adjusted, are you sure to Edit"), L("You are not authorized,\nGet Authorization ?"),
          L("Authorization failed")},
         false},
        {"adjusted, Yes", adjusted, "PUR", 1, 0, 1, false, {msg::Answer::Yes},
         {L("Bill adjusted or Payment Adjusted, are you sure to Edit")}, true},
        {"adjusted under FIFO", adjusted, "PUR", 1, 0, 1, true, {}, {}, true},
        {"tds", "insert into ttdsl (uid, id_mbook, tdsch) values (1, 1, 0)", "PUR", 1, 0, 1, false, {msg::Answer::No},
         {L("TDS Deducted, Edit or entry may affect tds data")}, false},
        {"billed challan",
         "insert into tpoph (uid, date, slno, id_mbook, id_mbrnch, id_mas, uid_buid, pbn) values (2, '20240601', 1, 8, 1, 10, 9, '45')",
         "PIC", 8, 0, 1, false, {}, {L("Cant Edit, Converted into Bill 45")}, false},
        {"despatched", "insert into tpurl (uid, pcs, pcsr) values (1, 5, 2)", "PUR", 1, 0, 1, false, {},
         {L("G.D. Generated, Plz don't change Quality and Party name")}, true},
    };
    for (const Case& c : cases) {
        // Each case uses the same uids again, so the rows of the case before must go first.
        emptyTables({"tpurh", "tpurl", "olgr", "ttdsl", "tpoph", "tpuch"});
        yes("FIFO", c.fifo);
        rights(c.level);
        // Voucher 1 is added in every case, also for the unit and process challans, which bring
        // their own row in the setup statement.
        pur(1);
        ok(L(c.setup));
        handover().autogen21 = c.autogen;
        handover().unitcd21 = 90;
        auto s = grey(c.sub, c.book, c.book == 7 ? "unitch" : "incombill");
        // Cleared after the list is open and before the answers are queued, so that the comparison
        // covers the boxes of the edit alone.
        responder.clear();
        for (msg::Answer a : c.answers) responder.push(a);
        opened.clear();
        EXPECT_EQ(s->editVoucher(), c.opens) << c.name;
        EXPECT_EQ(responder.texts(), c.shown) << c.name;
        EXPECT_EQ(opened.contains(L("invshowgreyadd")), c.opens) << c.name;
        if (c.opens) {
            EXPECT_FALSE(handed.addmode21);
            // The entry gets the voucher twice, as uid21 and as ouid21, with add mode off.
            EXPECT_EQ(handed.uid21, s->invuid());
            EXPECT_EQ(handed.ouid21, s->invuid());
        }
    }
    // The titles: the lock date's and the bill's refusal, the despatch notice.
    ASSERT_FALSE(responder.shown().isEmpty());
    // The despatched case stands last in the table, so the last box is its notice. A case added
    // after it would change what this line checks.
    EXPECT_EQ(responder.shown().last().title, L("ZAV::Alert"));
}

// Shows two different orders. Pieces already sent out are reported after the user has confirmed,
// whereas process challans stop the delete before any question is asked.
TEST_F(GreyActions, DeleteRefusalsAndTheirOrder)
{
    // A despatched grey purchase is confirmed first, then refused.
    pur(1);
    ok("insert into tpurl (uid, pcs, pcsr) values (1, 5, 2)");
    auto s = grey("PUR", 1);
    responder.push(msg::Answer::Yes);
    EXPECT_FALSE(s->deleteVoucher());
    ASSERT_EQ(responder.texts(), (QStringList{L("Are Sure to Delete the Bill"), L("Cant Delete, G.D. Generated")}));
    EXPECT_EQ(responder.shown()[0].title, L("ZAV:Report"));
    EXPECT_EQ(value("select count(*) from tpurh"), L("1"));

    // Process challans of the despatch's lines, by line, date and serial.
    yes("LOTPROCIN", true);
    ok("insert into tgdih (uid, date, slno, id_mbook, id_mbrnch, id_mas) values (5, '20240601', 1, 4, 1, 10)");
    ok("insert into tgdil (euid, uid, id_mbook, pcs) values (101, 5, 4, 1), (102, 5, 4, 1)");
    ok("insert into tpoph (uid, date, slno, bn, id_mbook, id_mbrnch) values (13, '20240402', 13, ' B2 ', 8, 1), "
       "(12, '20240401', 12, 'A1', 8, 1), (14, '20240403', 14, 'C3', 8, 1)");
    ok("insert into tpopl (uid, id_mbook_rec, recuid) values (13, 4, 101), (12, 4, 101), (14, 4, 102), (14, 1, 102)");
    auto gd = grey("PGD", 4);
    responder.clear();
    EXPECT_FALSE(gd->deleteVoucher());
    // Within a line the challans are ordered by date, 12 before 13 although 13 was inserted first,
    // and joined by a comma. The next line's challan follows without one. The blanks around B2 are
    // trimmed. A single box and no queued answer show that no confirmation came first.
    EXPECT_EQ(responder.texts(),
              QStringList{L("Process Challan Found= {12(A1) Date:01/04/2024},{13(B2) Date:02/04/2024}{14(C3) Date:03/04/2024}")});
    EXPECT_EQ(responder.shown()[0].title, L("ZAV:Error"));
}

// Deleting a voucher must also undo its effect on other tables, and touch no rows that merely
// share its uid in another book.
TEST_F(GreyActions, DeleteRemovesWhatItOwnsAndGivesBack)
{
    // The array has room for six checks; a case with fewer fills the rest with "select 1", because
    // each entry is run as a statement.
    struct Case {
        const char* sub;
        qint64 book;
        const char* setup;
        const char* checks[6][2];   // statement, value afterwards
    } cases[] = {
        // Two sourced lines give their pieces back; a line of no source gives nothing.
        {"PGD", 4,
         "insert into tgdih (uid, date, slno, id_mbook, id_mbrnch, id_mas) values (5, '20240601', 1, 4, 1, 10);"
         "insert into tgdil (euid, uid, uid_recuid, pcs) values (101, 5, 501, 4), (102, 5, 502, 5), (103, 5, 999999999, 3);"
         "insert into tpurl (euid, uid, pcs, pcsr) values (501, 1, 10, 6.5), (502, 1, 5, 5);"
         "insert into zlgr (uid, id_mbook) values (5, 4), (5, 1);"
         "insert into olgr (uid, id_mbook) values (5, 4)",
         {{"select group_concat(pcsr order by euid) from tpurl", "2.50,0.00"},
          {"select count(*) from tgdil", "0"},
          {"select count(*) from tgdih", "0"},
          {"select group_concat(id_mbook) from zlgr", "1"},
          {"select count(*) from olgr", "0"},
          {"select count(*) from zlgrdellog where uid = 5 and id_mbook = 4 and sqlqry like '%DELETE FROM tgdih%'", "1"}}},
        // A process bill frees the challans it took over.
        {"PUR", 2,
         "insert into tprjh (uid, date, slno, id_mbook, id_mbrnch, id_mas) values (6, '20240601', 1, 2, 1, 10);"
         "insert into tprjl (uid) values (6);"
         "insert into tpoph (uid, date, id_mbook, uid_buid, pbn, bndate) values (70, '20240501', 8, 6, 'X', '20240601');"
         "insert into tpopl (uid, uid_buid, pbn, bill) values (70, 6, 'X', '1')",
         {{"select concat(uid_buid, '/', pbn, '/', bndate) from tpoph", "0//"},
          {"select concat(uid_buid, '/', pbn, '/', bill) from tpopl", "0//0"},
          {"select count(*) from tprjh", "0"},
          {"select count(*) from tprjl", "0"},
          {"select 1", "1"},
          {"select 1", "1"}}},
        // A challan posts nothing and deletes no posting of its uid.
        {"PIC", 8,
         "insert into tpoph (uid, date, slno, id_mbook, id_mbrnch, id_mas) values (7, '20240601', 1, 8, 1, 10);"
         "insert into tpopl (uid) values (7);"
         "insert into zlgr (uid, id_mbook) values (7, 8)",
         {{"select count(*) from zlgr where uid = 7", "1"},
          {"select count(*) from tpoph", "0"},
          {"select count(*) from tpopl", "0"},
          {"select 1", "1"},
          {"select 1", "1"},
          {"select 1", "1"}}},
    };
    for (const Case& c : cases) {
        emptyTables({"tpurh", "tpurl", "tgdih", "tgdil", "tprjh", "tprjl", "tpoph", "tpopl", "zlgr", "olgr", "zlgrdellog"});
        // The setup holds several statements separated by semicolons, so no value inside them may
        // contain one.
        for (const QString& sql : L(c.setup).split(u';')) ok(sql);
        auto s = grey(c.sub, c.book);
        ASSERT_GT(s->invuid(), 0) << c.sub;
        responder.clear();
        responder.push(msg::Answer::Yes);
        EXPECT_TRUE(s->deleteVoucher()) << c.sub << responder.texts().join(u'|').toStdString();
        for (const auto& check : c.checks) EXPECT_EQ(value(L(check[0])), L(check[1])) << c.sub << ' ' << check[0];
        // The only voucher of the book was shown: afterwards none is.
        EXPECT_EQ(s->text("party"), QString()) << c.sub;
        EXPECT_EQ(s->grid()->model()->rowCount(), 0) << c.sub;
    }
}

// The same delete is tried twice on the same rows, first with the server refusing its header
// statement and then without. The first attempt proves that the steps hold together as one
// transaction, the second that the counts are right.
TEST_F(GreyActions, DeleteUnderLotsRecountsAndAFailureLosesNothing)
{
    yes("COSTANDLOT", true);
    const char* setup[] = {
        "insert into tgdih (uid, date, slno, id_mbook, id_mbrnch, id_mas) values (4, '20240520', 1, 4, 1, 10), "
        "(5, '20240601', 2, 4, 1, 10)",
        "insert into tgdil (euid, uid, uid_recuid, pcs) values (101, 5, 501, 2), (102, 5, 502, 1)",
        "insert into tgdill (uid, euid, eruid_rec, pcs, meter) values (5, 101, 1, 1, 10), (5, 101, 2, 1, 12), (5, 102, 3, 1, 9)",
        "insert into tpurl (euid, uid, pcs, pcsr) values (501, 1, 2, 2), (502, 1, 1, 1)",
        "insert into tpurll (eruid, euid, pcs, meter, pcsr, meterr) values (1, 501, 1, 10, 1, 10), (2, 501, 1, 12, 1, 12), "
        "(3, 502, 1, 9, 1, 9)",
        "insert into zlgr (uid, id_mbook) values (5, 4)",
    };
    for (const char* sql : setup) ok(L(sql));
    // Folds all tables concerned into one text: pieces given out by receipt line, then pieces and
    // meters by single piece, then five row counts. One comparison then shows whether anything at
    // all has changed.
    const char* state = "select concat((select group_concat(pcsr order by euid) from tpurl), '|', "
                        "(select group_concat(concat(pcsr, ':', meterr) order by eruid) from tpurll), '|', "
                        "(select count(*) from tgdill), (select count(*) from tgdil), (select count(*) from tgdih), "
                        "(select count(*) from zlgr), (select count(*) from zlgrdellog))";
    const QString before = value(state);

    // The server refuses the header's delete: the message, and every row as it was.
    ok("create trigger refuse_tgdih before delete on tgdih for each row signal sqlstate '45000' set message_text = 'kept'");
    auto s = grey("PGD", 4);
    ASSERT_EQ(s->invuid(), 5);
    responder.push(msg::Answer::Yes);
    EXPECT_FALSE(s->deleteVoucher());
    EXPECT_EQ(responder.texts().last(), L("Error Occurs while perofrming Deletion"));
    EXPECT_EQ(responder.shown().last().title, L("ZAV::Error"));
    // The refusal comes from the header's delete, yet lines, piece rows, postings and the log
    // match the earlier state, so nothing done before it was kept.
    EXPECT_EQ(value(state), before);
    EXPECT_EQ(s->invuid(), 5);

    // Allowed: pieces given back, piece rows gone, the received pieces recounted; the list
    // shows the voucher before it.
    ok("drop trigger refuse_tgdih");
    responder.clear();
    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(s->deleteVoucher());
    EXPECT_EQ(value(state), L("0.00,0.00|0.00:0.00,0.00:0.00,0.00:0.00|00101"));
    EXPECT_EQ(s->invuid(), 4);
}

// A find that succeeds moves the list; one that fails shows a box and leaves the list where it
// opened, on the last voucher.
TEST_F(GreyActions, Finds)
{
    pur(1, 1, "O''NEIL/7");
    pur(2, 2, "B2");
    ok("update tpurh set date = '20240605' where uid = 2");
    // The lot is stored with blanks around it and must still be found by L-9.
    ok("insert into tpurl (uid, id_mbook, id_mbrnch, date, lotno, id_mprd, id_mstcat, baleno, pcs, meter, price, amt) values "
       "(1, 1, 1, '20240601', ' L-9 ', 20, 30, 'B1', 2, 110, 12.5, 1375)");
    ok("insert into tgdih (uid, date, slno, id_mbook, id_mbrnch, id_mas) values (5, '20240601', 7, 4, 1, 10)");
    struct Case {
        const char* sub;
        qint64 book;
        // A pointer to the method lets one loop run the three finds, each with the box it reads
        // from.
        bool (invshowgrey::*find)();
        const char* box;
        const char* typed;
        qint64 shown;        // afterwards
        const char* refusal; // or empty
    } cases[] = {
        {"PUR", 1, &invshowgrey::findByNumber, "srchbn", "O'NEIL/7", 1, ""},
        {"PUR", 1, &invshowgrey::findByNumber, "srchbn", "7", 2, "Voucher Not Found"},
        {"PGD", 4, &invshowgrey::findByNumber, "srchbn", "007", 5, ""},
        {"PUR", 1, &invshowgrey::findByDate, "srchdt", "01/06/2024", 1, ""},
        {"PUR", 1, &invshowgrey::findByDate, "srchdt", "02/06/2024", 2, "Date Not Found"},
        {"PUR", 1, &invshowgrey::findByLot, "srchlot", "L-9", 1, ""},
        {"PUR", 1, &invshowgrey::findByLot, "srchlot", "L-8", 2, "Lot No Not Found"},
    };
    // A purchase is found by its whole bill number, so 7 does not match O'NEIL/7, while a despatch
    // is found by its serial, so 007 finds 7. A date between two vouchers is refused and does not
    // go to the nearest one.
    for (const Case& c : cases) {
        auto s = grey(c.sub, c.book);
        s->findChild<QLineEdit*>(L(c.box))->setText(L(c.typed));
        responder.clear();
        EXPECT_EQ((s.get()->*c.find)(), !*c.refusal) << c.typed;
        EXPECT_EQ(s->invuid(), c.shown) << c.typed;
        if (*c.refusal) {
            ASSERT_EQ(responder.texts(), QStringList{L(c.refusal)});
            EXPECT_EQ(responder.shown()[0].title, L("ZAV:Error"));
            EXPECT_EQ(responder.shown()[0].icon, msg::Icon::None);
        }
    }
    // tests/forms/inv/screenshot-greyfind.sh: the list on a voucher found by its lot, with the
    // boxes and commands of its Find page.
    const QString shot = qEnvironmentVariable("ZAV_SCREENSHOT");
    if (!shot.isEmpty()) {
        auto s = grey("PUR", 1);
        s->findLot->setText(L("L-9"));
        s->findByLot();
        s->show();
        QTest::qWait(300);
        s->grab().save(shot);
    }
}

// Covers the way a new voucher comes back to the list, and the conditions for generating a G.D.
TEST_F(GreyActions, AddAndGenerateGd)
{
    // G.D. on an auto-generated list of unit challans is refused.
    ok("insert into tpuch (uid, date, slno, id_mbook, id_mbrnch, id_mas, id_munit, autogen) values (3, '20240601', 1, 7, 1, 90, 90, 1)");
    EXPECT_FALSE(puc(1)->generateGd());
    EXPECT_EQ(responder.texts(), QStringList{L("Task is Not Allowed in Autogenerated Vouchers")});
    EXPECT_TRUE(opened.isEmpty());
    responder.clear();

    pur(1);
    rights(5);
    auto s = grey("PUR", 1);
    // The right is checked when the command is given, not when the list is opened: the same list
    // refuses at level 5 and accepts after the level is changed.
    EXPECT_FALSE(s->addVoucher());
    EXPECT_TRUE(opened.isEmpty());
    rights(1);
    pur(9, 2);
    savedUid = 9;
    EXPECT_TRUE(s->addVoucher());
    EXPECT_EQ(opened, QStringList{L("invshowgreyadd")});
    EXPECT_TRUE(handed.addmode21);
    EXPECT_EQ(handed.uid21, -99);
    EXPECT_EQ(handed.currentUid21, 1);
    EXPECT_EQ(s->invuid(), 9);
    QFile trace(dir.filePath(L("invpurgretadd.txt")));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_EQ(trace.readAll().count("head "), 2);   // the open sets, before and after

    // G.D.: refused when pieces went; opened otherwise.
    opened.clear();
    // Sent pieces on the shown voucher, 9, are what marks the G.D. as already generated; setting
    // pcsr to 0 lifts the refusal on the same list without opening it again.
    ok("insert into tpurl (uid, pcs, pcsr) values (9, 5, 5)");
    responder.clear();
    EXPECT_FALSE(s->generateGd());
    EXPECT_EQ(responder.texts(), QStringList{L("G.D. Already Generated")});
    ok("update tpurl set pcsr = 0");
    EXPECT_TRUE(s->generateGd());
    EXPECT_EQ(opened, QStringList{L("gdgenerate")});
    EXPECT_EQ(handed.uid21, 9);
}

// Follows a challan that was turned into bill 45 through the two keys made for it: Ctrl+F12 lets
// it be edited, Ctrl+F6 cuts the link to the bill.
TEST_F(GreyActions, UnitChallanBillKeys)
{
    ok("insert into tpuch (uid, date, slno, id_mbook, id_mbrnch, id_mas, id_munit, autogen, uid_buid, pbn, bndate) values "
       "(3, '20240601', 1, 7, 1, 90, 90, 0, 8, '45', '20240610')");
    ok("insert into tpucl (uid, uid_buid, pbn, bill) values (3, 8, '45', '1'), (3, 8, '45', '1')");
    auto s = puc();
    ASSERT_EQ(s->invuid(), 3);
    // A billed challan is not edited until Ctrl+F12, then plain F3 passes too.
    EXPECT_FALSE(s->editVoucher());
    EXPECT_EQ(responder.texts(), QStringList{L("Cant Edit, Converted into Bill 45")});
    // The key both grants the edit and opens the entry at once. The permission then stays with
    // this list, which is why a plain edit passes afterwards.
    EXPECT_TRUE(s->handleKey(keycode::CtrlF12));
    EXPECT_TRUE(s->billedEditAllowed());
    EXPECT_EQ(opened.count(L("invshowgreyadd")), 1);
    EXPECT_TRUE(s->editVoucher());
    EXPECT_EQ(opened.count(L("invshowgreyadd")), 2);
    // Its delete stays refused.
    responder.clear();
    // The permission covers editing only; the link to the bill still blocks a delete.
    EXPECT_FALSE(s->deleteVoucher());
    EXPECT_EQ(responder.texts(), QStringList{L("Cant Delete, Converted into Bill ")});

    // Ctrl+F6 un-links header and lines together.
    responder.clear();
    EXPECT_TRUE(s->handleKey(keycode::CtrlF6));
    ASSERT_EQ(responder.texts(), QStringList{L("Process Over")});
    EXPECT_EQ(responder.shown()[0].title, L("ZAV:Alert"));
    EXPECT_EQ(value("select concat(uid_buid, '/', pbn, '/', bndate) from tpuch"), L("0//"));
    // Both lines must be freed along with the header, otherwise they would still count as billed.
    EXPECT_EQ(value("select group_concat(concat(uid_buid, '/', pbn, '/', bill)) from tpucl"), L("0//0,0//0"));
    // On or before the lock date it is refused with the edit's message.
    ok("update mbook set booklock = '20240630' where id = 7");
    // Links the header again, so there is something to cut when the lock is tested.
    ok("update tpuch set uid_buid = 8");
    // A new list is opened after booklock was changed, so that it works with the new lock date.
    // The challan's date, 1 June, now lies before it.
    auto locked = puc();
    responder.clear();
    EXPECT_FALSE(locked->unlinkChallan());
    EXPECT_EQ(responder.texts(), QStringList{L("entries locked upto 30/06/2024")});
    EXPECT_EQ(value("select uid_buid from tpuch"), L("8"));
}

// Compares the complete set of commands on offer, so a button that appears where it should not is
// caught as well as one that is missing.
TEST_F(GreyActions, CommandsOfferedBySubtypeSettingsAndMode)
{
    // The buttons found are collected in this order, so the expected lists below must keep it too.
    const QStringList all = {L("btnPrint"), L("btnGD"), L("btnSettle"), L("btnSettlePjr"), L("btnShortage"), L("btnSupplyFrom"),
                             L("btnPartyChStat"), L("btnSelectSouda"), L("btnBulkUpdateLr"), L("btnRateUpd"), L("btnAdd"),
                             L("btnDelete"), L("btnAdvSearch")};
    struct Case {
        const char* sub;
        qint64 book;
        bool costcenter, jst3, ledger, billwise;
        QStringList on;   // of `all`
    };
    // Cost centres take the G.D. away from a grey purchase. A ledger list of despatches loses
    // adding, bulk update and search but keeps delete, and a bill-wise one loses delete as well.
    const QList<Case> cases = {
        {"PUR", 1, false, false, false, false, {L("btnGD"), L("btnSelectSouda"), L("btnBulkUpdateLr"), L("btnAdd"), L("btnDelete"), L("btnAdvSearch")}},
        {"PUR", 1, true, false, false, false, {L("btnSelectSouda"), L("btnBulkUpdateLr"), L("btnAdd"), L("btnDelete"), L("btnAdvSearch")}},
        {"PUR", 2, false, false, false, false, {L("btnBulkUpdateLr"), L("btnAdd"), L("btnDelete"), L("btnAdvSearch")}},
        {"PCR", 6, false, false, false, false, {L("btnPrint"), L("btnSupplyFrom"), L("btnBulkUpdateLr"), L("btnAdd"), L("btnDelete"), L("btnAdvSearch")}},
        {"PJR", 3, false, true, false, false, {L("btnPrint"), L("btnGD"), L("btnSettlePjr"), L("btnShortage"), L("btnPartyChStat"), L("btnAdd"), L("btnDelete"), L("btnAdvSearch")}},
        {"PGD", 4, false, false, false, false, {L("btnPrint"), L("btnSettle"), L("btnBulkUpdateLr"), L("btnAdd"), L("btnDelete"), L("btnAdvSearch")}},
        {"PUC", 7, false, false, false, false, {L("btnPrint"), L("btnBulkUpdateLr"), L("btnRateUpd"), L("btnAdd"), L("btnDelete"), L("btnAdvSearch")}},
        {"PGD", 4, false, false, true, false, {L("btnPrint"), L("btnSettle"), L("btnDelete")}},
        {"PGD", 4, false, false, true, true, {L("btnPrint"), L("btnSettle")}},
    };
    for (const Case& c : cases) {
        yes("COSTCENTER", c.costcenter);
        setSetting(L("JOBSTKTYPE"), SettingValue::number(Decimal(c.jst3 ? 3 : 1)));
        handover() = HandOver();
        handover().LedgerEditMode = c.ledger;
        handover().OlgrEditMode = c.billwise;
        handover().unitcd21 = 90;
        auto s = grey(c.sub, c.book);
        // A widget reports itself visible only once its window is shown, so without this each
        // button would look absent.
        s->show();
        QStringList on;
        for (const QString& b : all)
            if (s->commandButton(b)->isVisible() && s->commandButton(b)->isEnabled()) on << b;
        EXPECT_EQ(on, c.on) << c.sub << ' ' << c.book << ' ' << c.costcenter << c.ledger << c.billwise;
    }
}

} // namespace

namespace {

// The button follows a different switch for each subtype: COSTANDLOT for a purchase, and for a job
// receipt either job-stock method 3 or GMTRCOSTLOT. A despatch does not get it even with
// COSTANDLOT on.
TEST_F(GreyActions, MeterReportButton)
{
    struct Case {
        const char* sub;
        qint64 book;
        bool costandlot, jst3, gmtr, on;
    };
    const Case cases[] = {{"PUR", 1, false, false, false, false}, {"PUR", 1, true, false, false, true},
                          {"PJR", 3, false, false, false, false}, {"PJR", 3, false, true, false, true},
                          {"PJR", 3, false, false, true, true},   {"PGD", 4, true, false, false, false}};
    for (const Case& c : cases) {
        yes("COSTANDLOT", c.costandlot);
        // The common set-up and tear-down do not touch this setting; the last case of the table
        // leaves it off.
        yes("GMTRCOSTLOT", c.gmtr);
        setSetting(L("JOBSTKTYPE"), SettingValue::number(Decimal(c.jst3 ? 3 : 1)));
        handover() = HandOver();
        auto s = grey(c.sub, c.book);
        s->show();
        QPushButton* b = s->commandButton(L("cmdMtrRpt"));
        // Stops here if the name is unknown, since the next line uses the pointer.
        ASSERT_TRUE(b);
        EXPECT_EQ(b->isVisible(), c.on) << c.sub << ' ' << c.costandlot << c.jst3 << c.gmtr;
    }
    // A process book's lines have no piece rows.
    yes("COSTANDLOT", true);
    handover() = HandOver();
    auto s = grey("PUR", 2);
    responder.clear();
    // Runs the command directly, as the button would, on a book without piece rows; the user gets
    // a message in place of an empty report.
    s->runCommand(L("cmdMtrRpt"));
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().text, L("No Data to Print"));
}

} // namespace
