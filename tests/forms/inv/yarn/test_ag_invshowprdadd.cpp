// The yarn agency's line entry on a real company-year database, opened over the agency voucher
// entry: the amounts, the checks in order, the line row written with the bill calculated, the
// item limit, a refused update that loses nothing, and the order form of the screen.
#include "testdb.h"

#include "ag_invshow.h"
#include "ag_invshowadd.h"
#include "bookselect.h"
#include "ag_invshowprdadd.h"
#include "csetup.h"
#include "dates.h"
#include "dropdownlst.h"
#include "../entrycontext.h"
#include "handover.h"
#include "invdispatch.h"
#include "lookups.h"
#include "modal.h"
#include "mygrid.h"
#include "msg.h"
#include "screens.h"
#include "txt.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

#define L QStringLiteral

Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

class AgencyLines : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        setEntryContext(dir.path());
        ctx().busstype = 5;
        setToday(QDate(2024, 5, 15));
        registerAgInvshowprdaddScreen();
        for (const char* t : {"mbook", "mas", "mstcat", "mpterm", "mprd", "tslsh", "tslsl", "tslsh2", "tpzrh", "tpzrl", "zlgr", "olgr"})
            ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        ok("drop trigger if exists refuse_agency_line");
        ok("insert into mbook (id, book, name, type, bktype, itemlmt, notpost) values (3, 'SLI', 'AGENCY SALES', 'S', 1, 0, 1), "
           "(4, 'SLI', 'LIMITED SALES', 'S', 1, 3, 1), (8, 'PZR', 'ORDER REGISTER', 'O', 1, 0, 1)");
        ok("insert into mas (id, name, city, outvw) values (10, 'AMBIKA TEX', 'SURAT', 0), (11, 'BHAVANI MILLS', 'VAPI', 0)");
        ok("insert into mstcat (id, name, strate, cst, ftype, pursal) values (1, 'VAT 5%', 5, 0, 'T', 'S'), "
           "(2, 'CST 2%', 0, 2, 'T', 'S'), (3, 'PURCHASE VAT', 5, 0, 'T', 'P')");
        ok("insert into mpterm (id, name, crday, cdprcnt) values (1, '30 DAYS', 30, 1.5)");
        ok("insert into mprd (id, name, pack, id_mgrp) values (7, 'COTTON YARN 30S', 'RAW WHITE', 4)");
    }
    void TearDown() override
    {
        ok("drop trigger if exists refuse_agency_line");
        csetupClose();
        setToday({});
        clearScreens();
        DbTest::TearDown();
    }
    // A voucher header of the book with `lines` lines already.
    void header(const char* table, qint64 uid, qint64 book, int lines, const char* lineTable)
    {
        ok(QStringLiteral("insert into %1 (uid, date, bn, slno, id_mbook, id_mbrnch, id_mas, id_drcode, id_mstcat, id_mpterm) "
                          "values (%2, '20240420', '7', '0', %3, 1, 10, 11, 2, 1)")
               .arg(QLatin1String(table), QString::number(uid), QString::number(book)));
        for (int i = 0; i < lines; ++i)
            ok(QStringLiteral("insert into %1 (uid, id_mbook, id_mprd, id_mstcat, pcs, meter, price, gamt, amt, date) "
                              "values (%2, %3, 7, 1, 4, 100, 10, 1000, 1000, '20240420')")
                   .arg(QLatin1String(lineTable), QString::number(uid), QString::number(book)));
    }
    // The voucher entry on the voucher, as the browser opens it.
    std::unique_ptr<ag_invshowadd> entry(const char* sub, qint64 book, qint64 uid)
    {
        handover().bksub = QLatin1String(sub);
        handover().bkcode21 = QString::number(book);
        handover().menuid1 = L("salinv");
        handover().uid21 = uid;
        handover().addmode21 = false;
        handover().callFromForm1 = nullptr;
        auto s = std::make_unique<ag_invshowadd>();
        EXPECT_TRUE(s->Load());
        s->valfill();
        return s;
    }
    // The line screen as the entry opens it: a new line (euid -9) or the line `euid`.
    std::unique_ptr<ag_invshowprdadd> line(ag_invshowadd* host, qint64 euid = -9, const char* module = "forms\\inv\\yarn\\ag_invshowprdadd")
    {
        HandOver& h = handover();
        h.uid21 = host->invuid();
        h.euid21 = euid;
        h.bkcode21 = QString::number(bookOf(host));
        h.bksubtype21 = host->subtype();
        h.addmode21 = euid == -9;
        h.invItemLimit21 = itemLimit;
        h.callFromForm1 = host;
        std::unique_ptr<QDialog> d = makeScreen(QLatin1String(module));
        auto* s = dynamic_cast<ag_invshowprdadd*>(d.get());
        EXPECT_NE(s, nullptr);
        if (!s) return nullptr;
        d.release();
        std::unique_ptr<ag_invshowprdadd> out(s);
        out->show();
        return out;
    }
    qint64 bookOf(ag_invshowadd* host) { return one(QStringLiteral("select id_mbook from %1 where uid = %2")
                                                        .arg(host->family().invflh, QString::number(host->invuid()))).toLongLong(); }
    static void type(ag_invshowprdadd* s, std::initializer_list<std::pair<const char*, const char*>> values)
    {
        for (const auto& [name, v] : values) s->setText(QLatin1String(name), QLatin1String(v));
    }
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    int rows(const char* table) { return one(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt(); }

    QTemporaryDir dir;
    int itemLimit = 0;
};

} // namespace

TEST(AgencyLineAmounts, GrossOtherAddTaxAndCost)
{
    struct Case {
        const char *weight, *rate, *tpt, *insu, *cart, *less, *kind, *strate, *cst;
        const char *gross, *othadd, *tax, *cost;
    };
    const Case cases[] = {
        // weight x rate unrounded; the charge rates and CD% enter nothing.
        {"2.5", "10.25", "0", "0", "0", "0", "F", "0", "0", "25.625", "0", "0", "10.25"},
        {"100", "12.125", "100", "25.50", "40", "0", "F", "0", "0", "1212.5", "165.5", "0", "13.78"},
        // Kind T: the state rate, else the central rate, on the gross.
        {"100", "10", "0", "0", "0", "50", "T", "5", "2", "1000", "0", "50", "10"},
        {"100", "10", "0", "0", "0", "0", "TX", "0", "2", "1000", "0", "20", "10.2"},
        {"100", "10", "0", "0", "0", "0", "C", "5", "0", "1000", "0", "0", "10"},
        // No weight: no cost.
        {"0", "10", "30", "0", "0", "0", "T", "5", "0", "0", "30", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.weight) + " x " + c.rate + " " + c.kind);
        const AgencyLineAmounts a = agencyLineAmounts({D(c.weight), D(c.rate), D(c.tpt), D(c.insu), D(c.cart), D(c.less),
                                                       QLatin1String(c.kind), D(c.strate), D(c.cst), {}});
        EXPECT_EQ(a.gross, D(c.gross));
        EXPECT_EQ(a.othadd, D(c.othadd));
        EXPECT_EQ(a.tax, D(c.tax));
        EXPECT_EQ(a.cost, D(c.cost));
    }
}

TEST_F(AgencyLines, ANewLineIsWrittenTheBillCalculatedAndTheNextLineKeepsItsChoices)
{
    header("tslsh", 50, 3, 0, "tslsl");
    auto host = entry("SLI", 3, 50);
    auto s = line(host.get());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), L("Item Modification Window"));
    // A new line: the payment term's CD%, Exp/Loc L, zeros; leaving the product puts in the
    // header's category.
    EXPECT_EQ(s->number(L("cdprcnt")), D("1.5"));
    EXPECT_EQ(s->text(L("fressec")), L("L"));
    EXPECT_TRUE(s->box(L("tpt"))->isVisible());
    s->product()->setSeleval(7);
    s->productLeft();
    EXPECT_EQ(s->taxType()->storedCode().toLongLong(), 2);
    s->taxType()->setSeleval(1);
    type(s.get(), {{"pcs", "1"}, {"meter", "2.5"}, {"price", "10.25"}, {"fressec", "e"}, {"cdprcnt", "2"}, {"tpt", "100"},
                   {"insu", "25.50"}, {"cart", "40"}, {"tptrt", "1.5"}, {"insurt", "0.25"}, {"cartrt", "2"}});
    s->cmdAmtCal();
    EXPECT_EQ(s->amounts().gross, D("25.625"));
    EXPECT_EQ(s->number(L("othadd")), D("165.50"));
    EXPECT_EQ(s->number(L("gamt")), D("25.63"));   // shown with two decimals
    ASSERT_TRUE(s->save()) << qPrintable(responder.texts().join(u'|'));
    const qint64 euid = one("select max(euid) from tslsl").toLongLong();
    // The bill calculation puts the header's category (2) on the line.
    EXPECT_EQ(one("select concat_ws('|', uid, id_mprd, id_mgrp, id_mstcat, gamt, amt, pcs, cut, meter, price, fressec, cdprcnt, "
                  "othless, othadd, tpt, insu, cart, tptrt, insurt, cartrt, id_mbrnch, id_mbook) from tslsl"),
              L("50|7|4|2|25.63|25.63|1.00|0.00|2.500|10.2500|E|2.00|0.00|165.50|100.00|25.50|40.00|1.50|0.25|2.00|1|3"));
    // The entry stands on the new line with its grid and bill calculated again.
    EXPECT_EQ(host->currentLine(), euid);
    EXPECT_EQ(host->lines->lineCount(), 1);
    // 25.63 + 165.50 with 2 % central tax at the header's category: 194.95, rounded 195.
    EXPECT_EQ(one("select concat_ws('|', netamt, lstamt) from tslsh where uid = 50"), L("195.00|3.82"));
    EXPECT_EQ(host->netamtBox->text().trimmed(), L("195"));

    // The next line keeps product, category, Exp/Loc, CD% and other less; the rest is 0.
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->product()->storedCode().toLongLong(), 7);
    EXPECT_EQ(s->taxType()->storedCode().toLongLong(), 1);
    EXPECT_EQ(s->text(L("fressec")), L("E"));
    EXPECT_EQ(s->number(L("cdprcnt")), D("2"));
    for (const char* n : {"pcs", "meter", "price", "tpt", "insu", "cart", "tptrt", "insurt", "cartrt", "othadd", "gamt", "cost"})
        EXPECT_TRUE(s->number(QLatin1String(n)).isZero()) << n;
    // A rate of three decimals is stored as typed; the amount is weight x that rate.
    type(s.get(), {{"pcs", "2"}, {"meter", "10"}, {"price", "12.125"}});
    ASSERT_TRUE(s->save());
    EXPECT_EQ(one("select concat_ws('|', price, gamt, amt) from tslsl order by euid desc limit 1"), L("12.1250|121.25|121.25"));
    EXPECT_EQ(host->lines->lineCount(), 2);
}

TEST_F(AgencyLines, TheFourChecksInOrderAndTheCostAtNoWeight)
{
    struct Case {
        bool product, category;
        const char *pcs, *weight, *shown;
    };
    const Case cases[] = {
        {false, false, "0", "0", "Error in Product name"},
        {true, false, "0", "0", "Error in Tax Category "},
        {true, true, "0", "0", "Zero Pcs not allowed"},
        {true, true, "5", "0", "Zero Weight not allowed"},
    };
    header("tslsh", 50, 3, 0, "tslsl");
    auto host = entry("SLI", 3, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        ok("delete from mprd");
        if (c.product) ok("insert into mprd (id, name, id_mgrp) values (7, 'COTTON YARN 30S', 4)");
        ok(c.category ? "update mstcat set pursal = 'S' where id < 3" : "update mstcat set pursal = 'X' where id < 3");
        auto s = line(host.get());
        ASSERT_TRUE(s);
        if (c.product) s->product()->setSeleval(7);
        // A new line starts with no tax type (never the list's first): the clerk chooses one.
        if (c.category) s->taxType()->setSeleval(1);
        type(s.get(), {{"pcs", c.pcs}, {"meter", c.weight}, {"price", "10"}});
        responder.clear();
        EXPECT_FALSE(s->save());
        ASSERT_EQ(responder.shown().size(), 1) << qPrintable(responder.texts().join(u'|'));
        EXPECT_EQ(responder.shown()[0].text, QLatin1String(c.shown));
        EXPECT_EQ(responder.shown()[0].title, L("ZAV:Error"));
        EXPECT_EQ(responder.shown()[0].icon, msg::Icon::Error);
        EXPECT_EQ(rows("tslsl"), 0);
        // COST shows 0.00 while the weight is 0.
        EXPECT_EQ(s->text(L("cost")).trimmed(), L("0.00"));
    }
}

// Leaving the product puts in the voucher's tax category; a voucher without one gives the
// product's, or none: never the list's remembered or first row, and a save without one is
// refused by name with nothing written.
TEST_F(AgencyLines, TheTaxTypeIsTheVouchersElseTheProductsOrNone)
{
    ok("insert into mprd (id, name, pack, id_mgrp, id_mstcat) values (8, 'NYLON 40D', '', 4, 1)");
    header("tslsh", 50, 3, 0, "tslsl");
    auto host = entry("SLI", 3, 50);
    struct Case {
        qint64 headerTax, product, expected;
    };
    for (const Case& c : {Case{2, 8, 2}, Case{0, 8, 1}, Case{0, 7, 0}}) {
        SCOPED_TRACE(std::to_string(c.headerTax) + " " + std::to_string(c.product));
        ok(QStringLiteral("update tslsh set id_mstcat = %1 where uid = 50").arg(c.headerTax));
        auto s = line(host.get());
        ASSERT_TRUE(s);
        EXPECT_EQ(lookupId(s->taxType()), 0);
        s->product()->setSeleval(c.product);
        s->productLeft();
        EXPECT_EQ(lookupId(s->taxType()), c.expected);
        if (c.expected) continue;
        type(s.get(), {{"pcs", "1"}, {"meter", "2.5"}, {"price", "10"}});
        responder.clear();
        EXPECT_FALSE(s->save());
        EXPECT_EQ(responder.texts(), QStringList{L("Error in Tax Category : no Tax Type is chosen")});
        EXPECT_EQ(rows("tslsl"), 0);
        EXPECT_EQ(s->number(L("meter")), D("2.5"));
    }
}

TEST_F(AgencyLines, TheItemLimitClosesTheScreenAfterTheSavedLine)
{
    header("tslsh", 60, 4, 2, "tslsl");
    itemLimit = 3;
    auto host = entry("SLI", 4, 60);
    auto s = line(host.get());
    ASSERT_TRUE(s);
    s->product()->setSeleval(7);
    s->taxType()->setSeleval(1);
    type(s.get(), {{"pcs", "1"}, {"meter", "50"}, {"price", "100"}});
    ASSERT_TRUE(s->save());
    EXPECT_EQ(rows("tslsl"), 3);
    ASSERT_EQ(responder.shown().size(), 1) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(responder.shown()[0].text, L("Invoice Item Limit is Over"));
    EXPECT_EQ(responder.shown()[0].title, L("ZAV::Info"));
    EXPECT_FALSE(s->isVisible());
}

TEST_F(AgencyLines, ARefusedLineUpdateLosesNothing)
{
    header("tslsh", 50, 3, 1, "tslsl");
    auto host = entry("SLI", 3, 50);
    const qint64 before = host->currentLine();
    ASSERT_EQ(host->lines->lineCount(), 1);
    ok("create trigger refuse_agency_line before update on tslsl for each row "
       "signal sqlstate '45000' set message_text = 'invoice lines are closed'");
    auto s = line(host.get());
    ASSERT_TRUE(s);
    s->product()->setSeleval(7);
    s->taxType()->setSeleval(1);
    type(s.get(), {{"pcs", "1"}, {"meter", "50"}, {"price", "100"}});
    responder.clear();
    EXPECT_FALSE(s->save());
    EXPECT_TRUE(responder.sawText(L("invoice lines are closed")));
    EXPECT_EQ(rows("tslsl"), 1);
    EXPECT_EQ(host->lines->lineCount(), 1);
    EXPECT_EQ(host->currentLine(), before);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->number(L("meter")), D("50"));   // the fields as typed
    s.reset();

    // A line deleted on another desktop while it is edited is reported, not written again.
    ok("drop trigger refuse_agency_line");
    const qint64 euid = one("select euid from tslsl").toLongLong();
    auto e = line(host.get(), euid);
    ASSERT_TRUE(e);
    ok("delete from tslsl");
    responder.clear();
    EXPECT_FALSE(e->save());
    EXPECT_TRUE(responder.sawText(L("The line was deleted on another desktop")));
    EXPECT_EQ(rows("tslsl"), 0);
}

TEST_F(AgencyLines, AnOrderLineHidesAndKeepsItsChargesAndSuppliedPieces)
{
    header("tpzrh", 70, 8, 0, "tpzrl");
    auto host = entry("PZR", 8, 70);
    auto s = line(host.get(), -9, "forms\\inv\\agt_invshowprdadd_pzr");
    ASSERT_TRUE(s);
    for (const char* n : {"tpt", "insu", "cart", "tptrt", "insurt", "cartrt", "othadd", "othless"})
        EXPECT_FALSE(s->box(QLatin1String(n))->isVisible()) << n;
    EXPECT_TRUE(s->box(L("gamt"))->isVisible());
    EXPECT_TRUE(s->box(L("cost"))->isVisible());
    s->product()->setSeleval(7);
    s->taxType()->setSeleval(1);
    type(s.get(), {{"pcs", "10"}, {"meter", "453.6"}, {"price", "150"}});
    ASSERT_TRUE(s->save()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(one("select concat_ws('|', uid, pcs, meter, gamt, pcsr, ifnull(tpt, '-'), ifnull(tptrt, '-')) from tpzrl"),
              L("70|10.00|453.600|68040.00|0.00|0.00|0.00"));
    s.reset();

    // An edited order line: its charges and supplied pieces stay as stored.
    const qint64 euid = one("select euid from tpzrl").toLongLong();
    ok(QStringLiteral("update tpzrl set pcsr = 4, tpt = 50, cart = 9 where euid = %1").arg(euid));
    auto e = line(host.get(), euid);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->number(L("pcs")), D("10"));
    e->setText(L("pcs"), L("12"));
    ASSERT_TRUE(e->save()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(one("select concat_ws('|', pcs, pcsr, tpt, cart) from tpzrl"), L("12.00|4.00|50.00|9.00"));
    EXPECT_FALSE(e->isVisible());
}

// Pictures of the invoice and order forms on the whole display, when ZAV_SCREENSHOT_DIR names a
// folder (run under a real X display with a window manager).
TEST_F(AgencyLines, Pictures)
{
    const QString shots = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (shots.isEmpty()) GTEST_SKIP() << "no ZAV_SCREENSHOT_DIR";
    header("tslsh", 50, 3, 1, "tslsl");
    header("tpzrh", 70, 8, 0, "tpzrl");
    const std::pair<const char*, qint64> forms[] = {{"SLI", 50}, {"PZR", 70}};
    for (const auto& [sub, uid] : forms) {
        auto host = entry(sub, uid == 50 ? 3 : 8, uid);
        auto s = line(host.get());
        ASSERT_TRUE(s);
        s->product()->setSeleval(7);
        s->taxType()->setSeleval(1);
        type(s.get(), {{"pcs", "10"}, {"meter", "453.6"}, {"price", "152.125"}, {"fressec", "E"}});
        if (uid == 50) type(s.get(), {{"tpt", "250"}, {"insu", "35.50"}, {"cart", "40"}, {"tptrt", "1"}, {"cartrt", "4"}});
        s->cmdAmtCal();
        s->box(L("pcs"))->setFocus();
        QTest::qWait(600);
        s->screen()->grabWindow(0).save(shots + QStringLiteral("/ag_invshowprdadd-%1-1366x768.png").arg(QString::fromLatin1(sub).toLower()));
    }
}

// A fabric agency (business type 7) books through the same vouchers: its Sales Invoice book
// opens the agency list, and a voucher of two lines is saved, calculated and posted.
TEST_F(AgencyLines, AFabricAgencyReachesItsVouchersAndPostsABillOfTwoLines)
{
    ctx().busstype = 7;
    registerAgInvshowScreen();
    ok("insert into mbook (id, book, name, type, bktype, itemlmt, notpost) values (5, 'SLI', 'FABRIC SALES', 'S', 1, 0, 0)");
    ok("update mas set id_msch = 1, outvw = 1 where id = 10");
    ok("update mas set id_msch = 2 where id = 11");
    ok("insert into magt (id, name) values (1, 'RAMESH') on duplicate key update name = name");
    ok("insert into magy (id, name) values (1, 'SHREE AGENCY') on duplicate key update name = name");
    BookFacts f;
    f.busstype = 7;
    f.menuid = L("salinv");
    f.subtype = L("SLI");
    f.bktype = 1;
    const BookRule* r = chooseBookRule(invBookRules(), f);
    ASSERT_TRUE(r);
    handover().bksub = L("SLI");
    handover().bkcode21 = L("5");
    handover().menuid1 = L("salinv");
    std::unique_ptr<QDialog> opened = makeScreen(r->module);
    auto* list = dynamic_cast<ag_invshow*>(opened.get());
    ASSERT_TRUE(list) << qPrintable(r->module + u' ' + responder.texts().join(u'|'));
    EXPECT_EQ(list->family().invflh, L("tslsh"));
    EXPECT_TRUE(list->family().agency);
    opened.reset();

    // The entry as the list's Add opens it: the header saved, then two lines.
    handover().bksub = L("SLI");
    handover().bkcode21 = L("5");
    handover().menuid1 = L("salinv");
    handover().uid21 = -99;
    handover().addmode21 = true;
    handover().callFromForm1 = nullptr;
    auto host = std::make_unique<ag_invshowadd>();
    ASSERT_TRUE(host->Load());
    host->valfill();
    EXPECT_TRUE(host->family().agency);
    host->dateBox->setValue(QDate(2024, 4, 20));
    host->numberBox->setText(L("F-1"));
    host->partyList->setSeleval(10);
    host->supplierList->setSeleval(11);
    host->agentList->setSeleval(1);
    host->agencyList->setSeleval(1);
    host->taxList->setSeleval(1);
    ASSERT_TRUE(host->save()) << qPrintable(responder.texts().join(u'|'));
    const qint64 uid = host->invuid();
    ASSERT_GT(uid, 0);
    // Its lines as the entry takes them once the header stands.
    host = entry("SLI", 5, uid);
    const std::pair<const char*, const char*> lines[] = {{"100", "5"}, {"40", "6"}};
    for (const auto& [weight, rate] : lines) {
        auto s = line(host.get());
        ASSERT_TRUE(s);
        // The fabric agency's window tells an addition from a change.
        EXPECT_EQ(s->windowTitle(), L("Item Addition Window"));
        EXPECT_EQ(s->findChild<QLabel*>(L("lblHeading"))->text(), L("Item Addition Window"));
        s->product()->setSeleval(7);
        s->taxType()->setSeleval(1);
        type(s.get(), {{"pcs", "1"}, {"meter", weight}, {"price", rate}});
        ASSERT_TRUE(s->save()) << qPrintable(responder.texts().join(u'|'));
    }
    // 500 + 240 at 5 %: tax 25.00 + 12.00, net 777.
    EXPECT_EQ(one(QStringLiteral("select group_concat(concat_ws(',', gamt, lstamt) order by euid) from tslsl where uid = %1").arg(uid)),
              L("500.00,25.00,240.00,12.00"));
    EXPECT_EQ(one(QStringLiteral("select concat_ws('|', amt, lstamt, netamt) from tslsh where uid = %1").arg(uid)), L("740.00|37.00|777.00"));
    // Posted: the buyer owes the principal's bill, one bill-wise row.
    EXPECT_EQ(one(QStringLiteral("select group_concat(concat_ws(',', id_mas, amt) order by id_mas) from zlgr where uid = %1").arg(uid)),
              L("10,-777.00,11,777.00"));
    EXPECT_EQ(one(QStringLiteral("select group_concat(concat_ws(',', id_mas, id_mas2, amt) order by id_mas) from olgr where uid = %1").arg(uid)),
              L("10,11,-777.00"));
    auto edit = line(host.get(), one(QStringLiteral("select min(euid) from tslsl where uid = %1").arg(uid)).toLongLong());
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->windowTitle(), L("Item Modification Window"));
    EXPECT_EQ(edit->findChild<QLabel*>(L("lblHeading"))->text(), L("Item Modification Window"));
}

// Enter from the product goes through the boxes in the screen's order, each charge in its own
// box, then the line's tax type, and ends on Save (a picture of the line at Save under
// ZAV_SCREENSHOT_DIR).
TEST_F(AgencyLines, EnterGoesFromTheProductThroughEveryBoxToSave)
{
    header("tslsh", 50, 3, 0, "tslsl");
    auto host = entry("SLI", 3, 50);
    auto s = line(host.get());
    ASSERT_TRUE(s);
    s->move(0, 0);
    s->activateWindow();
    QApplication::setActiveWindow(s.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
    s->product()->setSeleval(7);
    s->product()->text1()->setFocus();
    QApplication::processEvents();
    const auto where = [] {
        QWidget* w = QApplication::focusWidget();
        for (QWidget* p = w; p; p = p->parentWidget())
            if (qobject_cast<dropdownlst*>(p)) return p->objectName();
        return w ? w->objectName() : QString();
    };
    QStringList seen{where()};
    const std::pair<const char*, const char*> typed[] = {{"price", "12.5"}, {"pcs", "2"}, {"fressec", "E"}, {"meter", "40"},
                                                         {"cdprcnt", "1"}, {"tpt", "100"}, {"insu", "20"}, {"cart", "30"}};
    for (int i = 0; i < 16 && seen.last() != u"cmdsave"; ++i) {
        for (const auto& [box, value] : typed)
            if (seen.last() == QLatin1String(box)) {
                txt* b = s->box(QLatin1String(box));
                b->selectAll();
                QTest::keyClicks(b, QLatin1String(value));
            }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        seen << where();
    }
    EXPECT_EQ(seen.join(u' '), L("prditdesp price pcs fressec meter cdprcnt tpt insu cart tptrt insurt cartrt stcList cmdsave"));
    // Each value in its own box.
    EXPECT_EQ(s->number(L("cdprcnt")), D("1"));
    EXPECT_EQ(s->number(L("tpt")), D("100"));
    EXPECT_EQ(s->number(L("meter")), D("40"));
    const QString shots = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        QTest::qWait(600);
        s->screen()->grabWindow(0).save(shots + L("/ag_invshowprdadd-enter-to-save.png"));
    }
    EXPECT_EQ(rows("tslsl"), 0);   // Enter on the way saved nothing
}

// F2 in the entry asks "Generate From Order"; once it is answered the line screen alone takes
// the keys: F2 there is its product picker's master key, which opens the agency product entry
// over the line screen, and nothing reaches the entry behind it.
TEST_F(AgencyLines, F2AfterTheOrderPromptIsTheLineScreensOwnKey)
{
    header("tslsh", 50, 3, 1, "tslsl");
    ok("delete from udata where ucode = '000002'");
    ok("insert into udata (ucode, fcd, lv) values ('000002', 'salinv', 1), ('000002', 'prdmas', 1)");
    QStringList opened;
    const auto activeName = [] {
        QWidget* a = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
        return a ? QString::fromLatin1(a->metaObject()->className()) : L("none");
    };
    registerScreen(L("forms\\masters\\yarn\\ag_masprdadd"), [&]() -> std::unique_ptr<QDialog> {
        opened << L("product entry over ") + activeName();
        return nullptr;
    });
    auto host = entry("SLI", 3, 50);
    host->show();
    host->activateWindow();
    QApplication::setActiveWindow(host.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    host->lines->grid->setFocus();
    responder.clear();
    responder.push(msg::Answer::No);    // "Generate From Order"
    zavtest::whenModal<ag_invshowprdadd>([&](ag_invshowprdadd* s) {
        QApplication::processEvents();
        opened << L("line screen, active ") + activeName();
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f);
        EXPECT_TRUE(s->product()->isAncestorOf(f)) << qPrintable(f->objectName());
        QTest::keyClick(f, Qt::Key_F2);
        QApplication::processEvents();
        opened << L("after F2, active ") + activeName();
        s->reject();
    });
    QTest::keyClick(host->lines->grid, Qt::Key_F2);
    EXPECT_EQ(opened.join(u'|'), L("line screen, active ag_invshowprdadd|product entry over ag_invshowprdadd|after F2, active ag_invshowprdadd"));
    // The one question was the prompt: the F2 of the line screen reached no screen behind it.
    EXPECT_EQ(responder.texts(), QStringList{L("Generate From Order")});
}
