// The agency invoice parameters on a company-year database: the row made on a fresh table,
// the rates written into every row with their decimals, the edit right, and a refused update
// that shows the server's reason and no notice.
#include "ag_masinvpara.h"
#include "masterfixture.h"
#include "txt.h"
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// Defined after the includes, so none of the headers sees the one-letter name.
#define L QStringLiteral

// Drives the invoice parameter screen against the mtainv table. Opening the screen makes a row of
// zeros if the table is empty, type() fills the three rate boxes, and save() writes them to the
// table, where rows() reads them back. A test may also put a trigger on the table to make the
// server refuse the update.
class AgencyInvoiceParameters : public MasterScreens {
protected:
    void SetUp() override
    {
        MasterScreens::SetUp();
        ok("DELETE FROM mtainv");
        // Dropped here as well as in TearDown, in case an earlier run ended before its own
        // clean-up.
        ok("DROP TRIGGER IF EXISTS mtainv_refused");
        grant(ramesh, L("aginvpara"), 1);
    }
    void TearDown() override
    {
        // The trigger belongs to the table and would outlast the test, refusing updates in later
        // ones.
        ok("DROP TRIGGER IF EXISTS mtainv_refused");
        MasterScreens::TearDown();
    }
    std::unique_ptr<ag_masinvpara> open() { return build<ag_masinvpara>(L("yarn\\ag_masinvpara")); }
    // One text for the whole table: '/' between rates, '|' between rows, lowest id first. The
    // column scales show, so 5, 0.5 and 0.1234567 read 5.00/0.50/0.1234567.
    QString rows() { return text(L("SELECT GROUP_CONCAT(CONCAT_WS('/', cart, tpt, insu) ORDER BY id SEPARATOR '|') FROM mtainv")); }
    static void type(ag_masinvpara* s, const char* cart, const char* tpt, const char* insu)
    {
        s->cartage()->setText(QLatin1String(cart));
        s->transport()->setText(QLatin1String(tpt));
        s->insurance()->setText(QLatin1String(insu));
    }
};

} // namespace

TEST_F(AgencyInvoiceParameters, AFreshTableGetsItsRowOfZerosOnceAndTheRatesComeBackExactly)
{
    auto s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), L("Yarn Agency Invoice Parameter"));
    // A fabric agency's parameters are titled as its own.
    const int keep = ctx().busstype;
    ctx().busstype = 7;
    EXPECT_EQ(open()->windowTitle(), L("Fabric Agency Invoice Parameter"));
    ctx().busstype = keep;
    // The screen has been opened twice by now, so a single row of zeros also shows that the second
    // opening added none.
    EXPECT_EQ(rows(), L("0.00/0.00/0.0000000"));
    EXPECT_TRUE(s->cartage()->value().value<Decimal>().isZero());
    type(s.get(), "5", "0.5", "0.1234567");
    ASSERT_TRUE(s->save()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(responder.texts(), QStringList{L("Paramters Updated")});
    EXPECT_EQ(responder.shown().last().title, L("ZAV:Alert"));
    EXPECT_EQ(responder.shown().last().icon, msg::Icon::Question);
    EXPECT_FALSE(s->isVisible());
    // A second opening makes no second row and shows what was written.
    auto again = open();
    ASSERT_TRUE(again);
    EXPECT_EQ(rows(), L("5.00/0.50/0.1234567"));
    // Compared as Decimal, so the seven places must match exactly, with no rounding through
    // floating point.
    EXPECT_EQ(again->insurance()->value().value<Decimal>(), Decimal::fromString(u"0.1234567"));
    EXPECT_EQ(again->transport()->value().value<Decimal>(), Decimal::fromString(u"0.5"));
}

TEST_F(AgencyInvoiceParameters, EveryRowTakesTheRatesAndTheFirstByIdIsShown)
{
    // Id 9 goes in first, so seeing 1.25 from id 4 proves that the screen picks by id and not by
    // order of entry.
    ok("INSERT INTO mtainv (id, cart, tpt, insu) VALUES (9, 7, 7, 7), (4, 1.25, 2.5, 0.5)");
    auto s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->cartage()->value().value<Decimal>(), Decimal::fromString(u"1.25"));
    type(s.get(), "12.5", "3", "0.75");
    ASSERT_TRUE(s->save());
    EXPECT_EQ(rows(), L("12.50/3.00/0.7500000|12.50/3.00/0.7500000"));
}

TEST_F(AgencyInvoiceParameters, ARefusedUpdateOrAMissingRightChangesNothingAndSaysNoNotice)
{
    struct Case {
        const char* what;
        bool trigger;
        int level;
        // Part of the message expected on screen; empty when it is enough that some message
        // appears.
        const char* shown;
    };
    const Case cases[] = {
        {"the server refuses", true, 1, "rates are locked"},
        {"a viewer", false, 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once per test, not per case, so the table, the trigger and the right are set
        // anew in each pass. A trigger left from the first case would refuse the viewer's update
        // too and hide the effect of the right.
        ok("DELETE FROM mtainv");
        ok("DROP TRIGGER IF EXISTS mtainv_refused");
        // The trigger fires on UPDATE alone, so opening the screen can still insert its row of
        // zeros. SQLSTATE 45000 is the general state for errors raised by SQL code, and its text
        // goes back to the client.
        if (c.trigger)
            ok("CREATE TRIGGER mtainv_refused BEFORE UPDATE ON mtainv FOR EACH ROW "
               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'rates are locked'");
        grant(ramesh, L("aginvpara"), c.level);
        auto s = open();
        ASSERT_TRUE(s);
        // Shown first, because the last check, that the screen stays open after a failed save,
        // means nothing for a window never shown.
        s->show();
        // Forgets messages from opening and from the case before, so those checked below come from
        // this save.
        responder.clear();
        type(s.get(), "5", "5", "5");
        EXPECT_FALSE(s->save());
        EXPECT_EQ(rows(), L("0.00/0.00/0.0000000"));
        EXPECT_FALSE(responder.sawText(L("Paramters Updated")));
        if (*c.shown) {
            EXPECT_TRUE(responder.sawText(QLatin1String(c.shown))) << qPrintable(responder.texts().join(u'|'));
        }
        EXPECT_FALSE(responder.shown().isEmpty());
        EXPECT_TRUE(s->isVisible());
    }
}

// A picture of the screen on the whole display, when ZAV_SCREENSHOT_DIR names a folder.
TEST_F(AgencyInvoiceParameters, Picture)
{
    const QString shots = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    // Leaves the test before the table or the screen is touched.
    if (shots.isEmpty()) GTEST_SKIP() << "no ZAV_SCREENSHOT_DIR";
    ok("INSERT INTO mtainv (cart, tpt, insu) VALUES (5, 0.5, 0.1234567)");
    auto s = open();
    ASSERT_TRUE(s);
    s->show();
    s->cartage()->setFocus();
    QTest::qWait(600);
    // Window 0 means the whole display, not just this screen. The size in the file name is fixed
    // text, while the picture takes the size of the display in use.
    EXPECT_TRUE(s->screen()->grabWindow(0).save(shots + L("/ag_masinvpara-1366x768.png")));
}
