// The yarn agency's invoice line drawn on an order line, opened over the agency voucher entry on
// a real company-year database: the worked line with the invoice parameters, the due check and
// the counters moved on a save and an edit, one tick at a time, and two desktops drawing the
// same last pieces.
#include "testdb.h"

#include "ag_invshowadd.h"
#include "ag_invshowprdsipadd.h"
#include "clist.h"
#include "csetup.h"
#include "dates.h"
#include "dropdownlst.h"
#include "../entrycontext.h"
#include "handover.h"
#include "msg.h"
#include "pcsduelist.h"
#include "screens.h"
#include "txt.h"

#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the invoice line screen against real tables, with the voucher entry as its host. The
// fixture seeds one invoice header (uid 50) and one order header (uid 70), and each test adds the
// order lines it needs. The usual path is to open the host, open the line screen through the
// shared handover, choose a product, tick a due row, change fields and save. Results are then read
// back with SQL: tslsl holds the invoice line and tpzrl.pcsr the pieces already supplied on an
// order line. Save must keep those two in step, and a refused save must leave both untouched.
#define L QStringLiteral

// Building decimals from text keeps expected values such as 0.444528 exact, which a double literal
// would not.
Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

// The seeded values differ on purpose, so an assertion can tell where a number came from: the
// product has price 5 and vatprice 6, and the order line's discount is 2 while the payment term's
// is 1.5.
class AgencyDueLines : public DbTest {
protected:
    // The business type, the date, the setup file and the registered screen are set outside this
    // object, so whatever is changed here needs its counterpart in TearDown.
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        setEntryContext(dir.path());
        ctx().busstype = 5;
        setToday(QDate(2024, 5, 15));
        registerAgInvshowprdsipaddScreen();
        // Rows left by an earlier test would alter the counts, and the queries that read tslsl or
        // tpzrl without a where clause.
        for (const char* t : {"mbook", "mas", "mstcat", "mpterm", "mprd", "tslsh", "tslsl", "tpzrh", "tpzrl", "zlgr", "olgr", "mtainv"})
            ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        ok("insert into mbook (id, book, name, type, bktype, itemlmt, notpost) values (3, 'SLI', 'AGENCY SALES', 'S', 1, 0, 1), "
           "(8, 'PZR', 'ORDER REGISTER', 'O', 1, 0, 1)");
        ok("insert into mas (id, name, city, outvw) values (10, 'AMBIKA TEX', 'SURAT', 0), (11, 'BHAVANI MILLS', 'VAPI', 0)");
        ok("insert into mstcat (id, name, strate, cst, ftype, pursal) values (1, 'VAT 5%', 5, 0, 'T', 'S'), (2, 'EXEMPT', 0, 0, 'F', 'S')");
        ok("insert into mpterm (id, name, crday, cdprcnt) values (1, '30 DAYS', 30, 1.5)");
        ok("insert into mprd (id, name, pack, id_mgrp, price, vatprice) values (7, 'COTTON YARN 30S', 'RAW WHITE', 4, 5, 6), "
           "(8, 'POLY YARN', 'DYED', 4, 9, 9)");
        // These three rates drive the expected charges: 5 per piece, 0.5 per unit of meter and 0.1
        // percent of the gross.
        ok("insert into mtainv (cart, tpt, insu) values (5, 0.5, 0.1)");
        // The header starts in category 2, whose state rate is 0; the rate test later switches it
        // to category 1 to get the other price.
        ok("insert into tslsh (uid, date, bn, slno, id_mbook, id_mbrnch, id_mas, id_drcode, id_mstcat, id_mpterm) "
           "values (50, '20240420', '7', '0', 3, 1, 10, 11, 2, 1)");
        ok("insert into tpzrh (uid, date, bn, slno, id_mbook, id_mbrnch, id_mas) values (70, '20240401', 'P1', '1', 8, 1, 10)");
    }
    void TearDown() override
    {
        ctx().busstype = 1;
        // The setup file lies in the temporary directory, which is removed when the fixture's
        // members are destroyed after TearDown, so it is closed first.
        csetupClose();
        setToday({});
        clearScreens();
        DbTest::TearDown();
    }
    // An order line of party 10 and product 7.
    void orderLine(qint64 euid, const char* pcs, const char* pcsr, const char* ref = "C1")
    {
        // Only the reference, the ordered pieces (pcs) and the supplied pieces (pcsr) vary. The
        // due is their difference, so "30" and "25" leave 5. Cut, meter, price, letter and
        // discount stay fixed whatever the pieces.
        ok(QStringLiteral("insert into tpzrl (euid, uid, date, bn, id_mas, id_mprd, id_mstcat, pcs, pcsr, cut, meter, price, fressec, cdprcnt) "
                          "values (%1, 70, '20240401', '%2', 10, 7, 2, %3, %4, 60.48, 600, 5, 'L', 2)")
               .arg(QString::number(euid), QLatin1String(ref), QLatin1String(pcs), QLatin1String(pcsr)));
    }
    std::unique_ptr<ag_invshowadd> entry()
    {
        // The handover is shared state, so every field is set again before the screen is built;
        // values from an earlier screen would otherwise remain.
        handover().bksub = L("SLI");
        handover().bkcode21 = L("3");
        handover().menuid1 = L("salinv");
        handover().uid21 = 50;
        handover().addmode21 = false;
        handover().callFromForm1 = nullptr;
        auto s = std::make_unique<ag_invshowadd>();
        EXPECT_TRUE(s->Load());
        s->valfill();
        return s;
    }
    // An euid of -9 stands for a new line and turns add mode on; any other value opens that stored
    // tslsl line for editing. The host must outlive the returned screen, which is handed a plain
    // pointer to it.
    std::unique_ptr<ag_invshowprdsipadd> line(ag_invshowadd* host, qint64 euid = -9)
    {
        HandOver& h = handover();
        h.uid21 = 50;
        h.euid21 = euid;
        h.bkcode21 = L("3");
        h.bksubtype21 = L("SLI");
        h.addmode21 = euid == -9;
        h.invItemLimit21 = 0;
        h.callFromForm1 = host;
        std::unique_ptr<QDialog> d = makeScreen(L("forms\\inv\\yarn\\ag_invshowprdsipadd"));
        // The cast comes before the release, so if the type is wrong the dialog is still owned by
        // d and is destroyed on the early return.
        auto* s = dynamic_cast<ag_invshowprdsipadd*>(d.get());
        EXPECT_NE(s, nullptr);
        if (!s) return nullptr;
        d.release();
        std::unique_ptr<ag_invshowprdsipadd> out(s);
        out->show();
        return out;
    }
    // The product chosen and the due row `row` (from 0) ticked.
    static void choose(ag_invshowprdsipadd* s, int row = 0)
    {
        // The order matters: leaving the product field fills the due list for that product, and
        // only then is there a row to select and tick.
        s->product()->setSeleval(7);
        s->productLeft();
        s->dues()->setCurrentRow(row);
        s->tick();
    }
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    QString pcsr() { return one("select group_concat(pcsr order by euid separator '|') from tpzrl"); }

    QTemporaryDir dir;
};

} // namespace

TEST(AgencyCharges, ExpLocLettersAndChargesFromTheParameters)
{
    const std::pair<const char*, const char*> letters[] = {{"E", "45.36"}, {"l", "60.48"}, {"C", "50"}, {"P", "60"}};
    // The fallback of -1 matches no expected cut, so an unknown letter fails the comparison
    // instead of reading an empty optional. The lower-case "l" shows that case is ignored.
    for (const auto& [l, cut] : letters) EXPECT_EQ(expLocCut(QLatin1String(l)).value_or(Decimal(-1)), D(cut)) << l;
    EXPECT_FALSE(expLocCut(L("X")));
    // With 2 pieces, 90.72 meter and a gross of 444.528: 2 x 5 = 10, 90.72 x 0.5 = 45.36, and 0.1
    // percent of 444.528 = 0.444528, left unrounded.
    const AgencyCharges c = agencyCharges(D("2"), D("90.72"), D("444.528"), {D("5"), D("0.5"), D("0.1")});
    EXPECT_EQ(c.cart, D("10"));
    EXPECT_EQ(c.tpt, D("45.36"));
    EXPECT_EQ(c.insu, D("0.444528"));
}

TEST_F(AgencyDueLines, TheWorkedLineIsSavedWithItsChargesAndDrawsOnTheOrderLine)
{
    orderLine(900, "10", "0");
    auto host = entry();
    auto s = line(host.get());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), L("Item Modification Window"));
    choose(s.get());
    // The ticked row fills the fields: its due, weight per piece, rate, letter and discount.
    EXPECT_EQ(s->chosenLine(), 900);
    EXPECT_EQ(s->number(L("pcs")), D("10"));
    EXPECT_EQ(s->text(L("fressec")), L("L"));
    EXPECT_EQ(s->number(L("cdprcnt")), D("2"));
    s->setText(L("pcs"), L("2"));
    s->setText(L("fressec"), L("E"));
    // Setting the text alone does not stand in for leaving the field, so the handler is called to
    // take the cut from the letter and work out the meter: 2 x 45.36 = 90.72.
    s->expLocLeft();
    EXPECT_EQ(s->number(L("cut")), D("45.36"));
    EXPECT_EQ(s->number(L("meter")), D("90.72"));
    // 90.72 x 5 = 453.60, less the order line's 2 percent (9.072), gives 444.528.
    EXPECT_EQ(s->amounts().gross, D("444.528"));
    EXPECT_EQ(s->charges().insu, D("0.444528"));
    EXPECT_EQ(s->number(L("cart")), D("10"));
    EXPECT_EQ(s->number(L("tpt")), D("45.36"));
    // 444.528 + 10 + 45.36 + 0.444528 = 500.332528, rounded to two places only here.
    EXPECT_EQ(s->number(L("netamt")), D("500.33"));
    ASSERT_TRUE(s->save()) << qPrintable(responder.texts().join(u'|'));
    // The three charges are stored together as othadd, 55.804528 rounded to 55.80, while the
    // line's own tpt stays zero or null. The amounts are stored rounded to 444.53.
    EXPECT_EQ(one("select concat_ws('|', pcs, cut, meter, price, fressec, cdprcnt, othadd, amt, gamt, uid_recuid, ifnull(tpt, 0)) from tslsl"),
              L("2.00|45.36|90.720|5.0000|E|2.00|55.80|444.53|444.53|900|0.00"));
    EXPECT_EQ(pcsr(), L("2.00"));
    // The entry stands on the line, and the bill adds the other additions once.
    EXPECT_EQ(host->currentLine(), one("select euid from tslsl").toLongLong());
    // The next line: the list read again with the counter moved, the order line still ticked.
    EXPECT_EQ(s->dues()->tickedLine(), 900);
    EXPECT_TRUE(s->number(L("pcs")).isZero());
}

TEST_F(AgencyDueLines, TheDueAllowsTheOrderedPiecesRoundedLessTheSuppliedAndChecksInOrder)
{
    orderLine(900, "12.6", "0");
    struct Case {
        const char *pcs, *meter;
        bool tick;
        const char* shown;
    };
    // The due of 12.6 rounds to 13, so 13.5 is refused and 13 passes. The accepted case stands
    // last because its save moves the counter and would shrink the due for any case after it.
    const Case cases[] = {
        {"13.5", nullptr, true, "Than/Pcs quantity is greater than from selected due list"},
        {"5", nullptr, false, "Please select Order/Assortment"},
        {"0", nullptr, true, "Zero Pcs not allowed"},
        {"13", nullptr, true, nullptr},
    };
    auto host = entry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pcs);
        auto s = line(host.get());
        ASSERT_TRUE(s);
        s->product()->setSeleval(7);
        s->productLeft();
        if (c.tick) {
            s->tick();
            EXPECT_EQ(s->number(L("pcs")), D("12.6"));
        }
        s->setText(L("pcs"), QLatin1String(c.pcs));
        // Cleared just before the save, so that exactly one message can be expected: the first
        // failed check stops the rest.
        responder.clear();
        const bool saved = s->save();
        EXPECT_EQ(saved, c.shown == nullptr) << qPrintable(responder.texts().join(u'|'));
        if (c.shown) {
            ASSERT_EQ(responder.shown().size(), 1);
            EXPECT_EQ(responder.shown()[0].text, QLatin1String(c.shown));
            EXPECT_EQ(responder.shown()[0].title, L("ZAV:Error"));
            EXPECT_EQ(one("select count(*) from tslsl"), L("0"));
            EXPECT_EQ(pcsr(), L("0.00"));
        }
    }
    EXPECT_EQ(pcsr(), L("13.00"));
}

TEST_F(AgencyDueLines, AnEditGivesTheOldPiecesBackAndMovesThemToAnotherTickedLine)
{
    orderLine(900, "30", "25", "C1");
    orderLine(901, "20", "0", "C2");
    ok("insert into tslsl (euid, uid, id_mbook, id_mprd, id_mstcat, pcs, cut, meter, price, gamt, amt, uid_recuid, date) "
       "values (600, 50, 3, 7, 2, 10, 60.48, 604.8, 5, 3024, 3024, 900, '20240420')");
    auto host = entry();
    {
        auto s = line(host.get(), 600);
        ASSERT_TRUE(s);
        // The old order line is listed and ticked although only 5 are due on it.
        EXPECT_EQ(s->oldLine(), 900);
        EXPECT_EQ(s->dues()->tickedLine(), 900);
        // The line's own 10 pieces are given back to the 5 still due, so 15 is the limit and 16 is
        // refused. Saving 12 then moves the counter to 25 - 10 + 12 = 27.
        s->setText(L("pcs"), L("16"));
        EXPECT_FALSE(s->save());
        EXPECT_TRUE(responder.sawText(L("Than/Pcs quantity is greater than from selected due list")));
        s->setText(L("pcs"), L("12"));
        ASSERT_TRUE(s->save()) << qPrintable(responder.texts().join(u'|'));
        EXPECT_EQ(pcsr(), L("27.00|0.00"));
    }
    auto s = line(host.get(), 600);
    ASSERT_TRUE(s);
    // A second row cannot be ticked while the first is.
    s->dues()->setCurrentRow(1);
    s->tick();
    EXPECT_EQ(s->dues()->tickedLine(), 900);
    // Ticking a ticked row clears it, which is what frees the second row to be ticked.
    s->dues()->setCurrentRow(0);
    s->tick();
    s->dues()->setCurrentRow(1);
    s->tick();
    EXPECT_EQ(s->dues()->tickedLine(), 901);
    s->setText(L("pcs"), L("8"));
    ASSERT_TRUE(s->save()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(pcsr(), L("15.00|8.00"));
    EXPECT_EQ(one("select concat_ws('|', pcs, uid_recuid) from tslsl"), L("8.00|901"));
}

TEST_F(AgencyDueLines, TwoDesktopsDrawingTheLastPiecesOneSucceeds)
{
    orderLine(900, "20", "15");
    auto host = entry();
    auto s = line(host.get());
    ASSERT_TRUE(s);
    choose(s.get());
    EXPECT_EQ(s->number(L("pcs")), D("5"));
    // Another desktop saves its line on the same last 5 pieces after this list was read.
    ok("update tpzrl set pcsr = pcsr + 5 where euid = 900");
    responder.clear();
    // The screen still shows 5 due, but the table now has 20 of 20 supplied. The save has to test
    // the stored counter, not the list it read earlier, or pcsr would reach 25.
    EXPECT_FALSE(s->save());
    EXPECT_TRUE(responder.sawText(L("Than/Pcs quantity is greater than from selected due list"))) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(pcsr(), L("20.00"));
    EXPECT_EQ(one("select count(*) from tslsl"), L("0"));
}

TEST_F(AgencyDueLines, ExpLocRefusesOtherLettersAndTheRateFollowsTheCategory)
{
    orderLine(900, "10", "0");
    auto host = entry();
    auto s = line(host.get());
    ASSERT_TRUE(s);
    s->setText(L("fressec"), L("X"));
    EXPECT_EQ(s->box(L("fressec"))->refusal(), L("E=Export,L=Local,P=Poplin,C=Cotton"));
    s->setText(L("fressec"), L("P"));
    EXPECT_TRUE(s->box(L("fressec"))->refusal().isEmpty());
    // The header's category 2 has no state rate: the product's price.
    s->product()->setSeleval(7);
    s->productLeft();
    EXPECT_EQ(s->number(L("price")), D("5"));
    ok("update tslsh set id_mstcat = 1 where uid = 50");
    // A second screen is opened after the header's category changes; with a state rate of 5 the
    // product's vatprice of 6 is used instead of its price of 5.
    auto vat = line(host.get());
    ASSERT_TRUE(vat);
    vat->product()->setSeleval(7);
    vat->productLeft();
    EXPECT_EQ(vat->number(L("price")), D("6"));
    // Another product: its own dues, none here.
    vat->product()->setSeleval(8);
    vat->productLeft();
    EXPECT_EQ(vat->dues()->rowCount(), 0);
}

// A picture of the screen with a ticked due row, when ZAV_SCREENSHOT_DIR names a folder.
TEST_F(AgencyDueLines, Picture)
{
    const QString shots = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (shots.isEmpty()) GTEST_SKIP() << "no ZAV_SCREENSHOT_DIR";
    orderLine(900, "10", "0", "C1");
    orderLine(901, "20", "5", "C2");
    auto host = entry();
    auto s = line(host.get());
    ASSERT_TRUE(s);
    choose(s.get(), 1);
    s->setText(L("pcs"), L("2"));
    s->setText(L("fressec"), L("E"));
    s->expLocLeft();
    s->box(L("pcs"))->setFocus();
    // The wait keeps the event loop running so that the window is painted before the display is
    // grabbed.
    QTest::qWait(600);
    s->screen()->grabWindow(0).save(shots + QStringLiteral("/ag_invshowprdsipadd-1366x768.png"));
}
