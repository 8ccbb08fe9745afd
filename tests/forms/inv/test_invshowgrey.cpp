// The grey and job-work voucher list on a real company-year database: captions and the table
// family by subtype, the three modes, stepping, the line layouts with their totals, the footer,
// and a line query the server refuses.
#include "invlistfixture.h"

#include "handover.h"
#include "invshowgrey.h"
#include "keycodes.h"
#include "mygrid.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"

#include <QAbstractItemModel>
#include <QPushButton>
#include <QTest>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }
void yes(const char* name, bool on) { setSetting(L(name), SettingValue::yesNo(on)); }

class InvShowGrey : public InvListTest {
protected:
    void SetUp() override
    {
        InvListTest::SetUp();
        ctx().busstype = 1;
        yes("COSTCENTER", false);
        yes("CLRDYESTK", false);
        setSetting(L("JOBSTKTYPE"), SettingValue::number(Decimal(1)));
        emptyTables({"mbook", "mas", "magt", "mtpt", "munit", "mprd", "mstcat", "mmarka", "mcharg", "mcont", "tpurh",
                     "tpurl", "tpurh2", "tsodh", "tprjh", "tprjl", "tpoph", "tpopl", "tgdih", "tgdil", "tpuch", "tpucl"});
        ok("insert into mbook (id, book, name, type, bktype, retbus, booklock) values "
           "(1, 'PUR', 'GREY PURCHASE', 'P', 1, 0, '20240531'), (2, 'PUR', 'PROCESS PURCHASE', 'P', 2, 1, ''), "
           "(3, 'PJR', 'JOB INWARD', 'P', 2, 0, ''), (4, 'PGD', 'DESPATCH', 'P', 1, 0, ''), (5, 'PUR', 'EMPTY', 'P', 1, 0, ''), "
           "(6, 'PCR', 'DEBIT NOTES', 'P', 1, 0, '')");
        ok("insert into mas (id, name, add1, city) values (10, 'RAM TEXTILES', 'RING ROAD', 'SURAT'), (11, 'DEBIT AC', '', '')");
        ok("insert into mprd (id, name) values (20, 'GREY 60'), (21, 'POPLIN')");
        ok("insert into mstcat (id, name) values (30, 'GST 5%')");
        ok("insert into mmarka (id, name) values (40, 'STAR')");
    }
    void TearDown() override
    {
        yes("COSTCENTER", false);
        yes("CLRDYESTK", false);
        setSetting(L("JOBSTKTYPE"), SettingValue::number(Decimal(1)));
        ctx().busstype = 1;
        InvListTest::TearDown();
    }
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
        ok(QStringLiteral("insert into tpurh (uid, date, slno, bn, id_mbook, id_mbrnch, id_mas) values (%1, '%2', %3, 'B%1', %4, 1, 10)")
               .arg(QString::number(uid), QLatin1String(date), QString::number(slno), QString::number(book)));
    }
    // A line of `table` for voucher `uid`: product, bale, pieces, meters and gross meters.
    void line(const char* table, int uid, const char* bale, const char* pcs, const char* meter, const char* gmeter = "0",
              int product = 20, int marka = 0)
    {
        ok(QStringLiteral("insert into %1 (uid, id_mprd, id_mstcat, id_mmarka, baleno, pcs, meter, gmeter, amt) "
                          "values (%2, %3, 30, %4, '%5', %6, %7, %8, 100)")
               .arg(QLatin1String(table), QString::number(uid), QString::number(product), QString::number(marka),
                    QLatin1String(bale), QLatin1String(pcs), QLatin1String(meter), QLatin1String(gmeter)));
    }
};

TEST_F(InvShowGrey, CaptionsAndFamilyBySubtype)
{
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
    EXPECT_EQ(grey("PJR", 3)->bookKind(), 2);
    EXPECT_EQ(grey("PGD", 4)->bookKind(), 3);
    EXPECT_EQ(grey("PUR", 1)->lockDate(), QDate(2024, 5, 31));
    auto gd = grey("PGD", 4);
    EXPECT_EQ(gd->family().invfll2, L("tgdill"));
    auto pur2 = grey("PUR", 2);
    EXPECT_TRUE(pur2->family().invfll2.isEmpty());
    EXPECT_TRUE(pur2->family().askDbAc);
}

TEST_F(InvShowGrey, ModesAndTheirKeys)
{
    purh(1, "20240501", 1);
    purh(2, "20240502", 2);
    int searched = 0;
    registerScreen(L("forms\\inv\\invsearch"), [&]() -> std::unique_ptr<QDialog> {
        searched = handover().defaopt21;
        return nullptr;
    });
    struct Case {
        bool ledger, billwise;
        qint64 shown;
        bool f3Acts, f7Acts;
    } cases[] = {{false, true, 1, false, false}, {true, true, 1, false, false}, {true, false, 1, true, false},
                 {false, false, 2, true, true}};
    for (const Case& c : cases) {
        handover() = HandOver();
        handover().LedgerEditMode = c.ledger;
        handover().OlgrEditMode = c.billwise;
        handover().uid21 = 1;
        auto s = grey("PUR", 1);
        EXPECT_EQ(s->invuid(), c.shown);
        EXPECT_EQ(s->text("slno"), QStringLiteral("    ") + QString::number(c.shown));
        responder.clear();
        EXPECT_EQ(s->handleKey(keycode::F3), c.f3Acts);
        if (c.f3Acts) {
            // The entry opens on the shown voucher.
            EXPECT_TRUE(responder.sawText(QStringLiteral("invshowgreyadd")));
            EXPECT_EQ(handover().uid21, c.shown);
            EXPECT_FALSE(handover().addmode21);
            EXPECT_TRUE(handover().showrun);
        }
        searched = 0;
        EXPECT_EQ(s->handleKey(keycode::F7), c.f7Acts);
        EXPECT_EQ(searched, c.f7Acts ? 1 : 0);
        EXPECT_EQ(s->btnPrev->isEnabled(), !c.ledger && !c.billwise);
    }
    clearScreens();
}

TEST_F(InvShowGrey, SteppingAnEmptyBookAndEqualPositions)
{
    auto empty = grey("PUR", 5);
    EXPECT_EQ(empty->invuid(), -99);
    EXPECT_EQ(empty->text("totitems"), QStringLiteral("0"));
    EXPECT_EQ(empty->text("totmeter"), QStringLiteral("0.00"));
    EXPECT_EQ(empty->text("party"), QString());
    EXPECT_TRUE(empty->handleKey(keycode::PgUp));
    EXPECT_TRUE(empty->handleKey(keycode::PgDn));
    EXPECT_EQ(empty->invuid(), -99);

    // Equal date and serial step by uid; 9 lies outside the year and 8 in another book.
    purh(5, "20240601", 3);
    purh(3, "20240601", 3);
    purh(4, "20240601", 3);
    purh(2, "20240501", 7);
    purh(9, "20250401", 1);
    purh(8, "20240701", 1, 5);
    auto s = grey("PUR", 1);
    EXPECT_EQ(s->invuid(), 5);
    const qint64 back[] = {4, 3, 2, 2};
    for (qint64 uid : back) {
        s->handleKey(keycode::PgUp);
        EXPECT_EQ(s->invuid(), uid);
    }
    s->btnLast->click();
    EXPECT_EQ(s->invuid(), 5);
    s->handleKey(keycode::PgDn);
    EXPECT_EQ(s->invuid(), 5);
    EXPECT_EQ(s->text("party"), QStringLiteral("RAM TEXTILES"));
    EXPECT_EQ(s->text("address"), QStringLiteral("RING ROAD -SURAT"));
    EXPECT_EQ(s->text("date"), QStringLiteral("01/06/2024"));
}

TEST_F(InvShowGrey, BaleCountAndReportMeter)
{
    struct Case {
        const char* bales[3];
        const char* items;
    } cases[] = {{{"A", "B", "A"}, "3"}, {{"A", "A", "A"}, "1"}};
    int uid = 1;
    for (const Case& c : cases) {
        purh(uid, "20240501", uid);
        for (const char* b : c.bales) line("tpurl", uid, b, "1", "10");
        auto s = grey("PUR", 1);
        EXPECT_EQ(s->invuid(), uid);
        EXPECT_EQ(s->text("totitems"), L(c.items));
        EXPECT_EQ(s->text("totmeter"), QStringLiteral("30.00"));
        EXPECT_EQ(s->grid()->model()->rowCount(), 3);
        ++uid;
    }

    // A job receipt of the new job-stock method with cost centres: the gross meters are the
    // "Meter" column, the meters the report meters; a later voucher that agrees shows no caption.
    yes("COSTCENTER", true);
    setSetting(L("JOBSTKTYPE"), SettingValue::number(Decimal(3)));
    purh(10, "20240601", 1, 3);
    ok("update tpurh set partychrec = 0 where uid = 10");
    line("tpurl", 10, "1", "1", "100", "102");
    line("tpurl", 10, "2", "1", "50", "49");
    auto pjr = grey("PJR", 3, "partyjob");
    ASSERT_EQ(pjr->invuid(), 10);
    EXPECT_EQ(pjr->layout(), 8);
    EXPECT_EQ(pjr->text("rptmeter"), QStringLiteral("150.00"));
    EXPECT_EQ(pjr->text("totmeter"), QStringLiteral("151.00"));
    EXPECT_EQ(pjr->text("mtrdiff"), QStringLiteral("Diff. in Meter :  -1.00"));
    EXPECT_EQ(pjr->text("meterreport"), QStringLiteral("METER REPORT PENDING"));
    EXPECT_EQ(pjr->text("partychallan"), QStringLiteral("PARTY CHALLAN PENDING"));
    EXPECT_TRUE(pjr->shown("rptmeter"));

    purh(11, "20240602", 2, 3);
    ok("update tpurh set partychrec = 1 where uid = 11");
    line("tpurl", 11, "1", "1", "100", "100");
    ok("update tpurl set rptuid = 7 where uid = 11");
    pjr = grey("PJR", 3, "partyjob");
    ASSERT_EQ(pjr->invuid(), 11);
    EXPECT_EQ(pjr->text("mtrdiff"), QString());
    EXPECT_FALSE(pjr->shown("meterreport"));
    EXPECT_FALSE(pjr->shown("partychallan"));

    // Without cost centres the same voucher takes layout 12, whose report meter is the line meters.
    yes("COSTCENTER", false);
    pjr = grey("PJR", 3, "partyjob");
    pjr->setInvuid(10);
    pjr->valfill();
    EXPECT_EQ(pjr->layout(), 12);
    EXPECT_EQ(pjr->text("rptmeter"), QStringLiteral("150.00"));
    EXPECT_EQ(pjr->text("mtrdiff"), QString());
}

TEST_F(InvShowGrey, FooterDealCaptionAndMissingMasters)
{
    purh(1, "20240501", 1);
    ok("update tpurh set netamt = 1234567.5, billamt = 1234000, discount = 10, less = 2.5, lstamt = 60, tdstot = 12 "
       "where uid = 1");
    line("tpurl", 1, "A", "2", "10.5");
    line("tpurl", 1, "B", "1", "5", "0", 99);   // its product row is gone
    ok("update tpurl set amt = 1234567890.25 where baleno = 'B'");   // wider than the grid's 12 places
    auto s = grey("PUR", 1);
    EXPECT_EQ(s->text("netamt"), QStringLiteral("12,34,567.50"));
    EXPECT_EQ(s->text("diff"), QStringLiteral("567.50"));
    EXPECT_EQ(s->text("totless"), QStringLiteral("12.50"));
    EXPECT_EQ(s->text("gst"), QStringLiteral("60.00"));
    EXPECT_EQ(s->text("tds"), QStringLiteral("12.00"));
    EXPECT_EQ(s->text("souda"), QStringLiteral("Grey Souda:  , "));
    EXPECT_TRUE(s->shown("souda"));
    EXPECT_EQ(s->layout(), 5);
    ASSERT_EQ(s->grid()->model()->rowCount(), 2);
    EXPECT_EQ(s->cell(0, 0), QStringLiteral("GREY 60 ()"));
    EXPECT_EQ(s->cell(1, 0), QStringLiteral(" ()"));
    // Totals come from the stored values, not the rounded texts.
    EXPECT_EQ(s->totals().meter, Decimal::fromString(QStringLiteral("15.5")));
    EXPECT_EQ(s->text("totamt"), QStringLiteral("1234567990.25"));
    EXPECT_EQ(s->text("totpcs"), QStringLiteral("3.00"));

    // A linked deal shows its serial and date; under cost centres a line whose marka row is gone
    // is still listed, with a blank marka.
    ok("insert into tsodh (uid, slno, date, id_mbook) values (70, 44, '20240420', 9)");
    ok("update tpurh set uid_sodh = 70 where uid = 1");
    ok("update tpurl set id_mmarka = 41");
    yes("COSTCENTER", true);
    s = grey("PUR", 1);
    EXPECT_EQ(s->text("souda"), QStringLiteral("Grey Souda:  44, 20/04/24"));
    EXPECT_EQ(s->layout(), 9);
    ASSERT_EQ(s->grid()->model()->rowCount(), 2);
    EXPECT_EQ(s->cell(0, 1).trimmed(), QString());
    EXPECT_EQ(s->text("totitems"), QStringLiteral("2"));
}

TEST_F(InvShowGrey, LineLayoutByBookAndSwitches)
{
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
    auto gd = grey("PGD", 4, "goodsdesp");
    ASSERT_EQ(gd->grid()->model()->rowCount(), 2);
    EXPECT_EQ(gd->cell(0, 6), QStringLiteral("RAM TEXTILES -KISHAN CONTRACTORS"));
    EXPECT_EQ(gd->cell(1, 6), QStringLiteral("RAM TEXTILES -"));
    EXPECT_EQ(gd->text("totitems"), QStringLiteral("2"));
    EXPECT_EQ(gd->text("totamt"), QStringLiteral("0.00"));
}

TEST_F(InvShowGrey, NotesOfAnAmountSumOnlyTheirAmounts)
{
    purh(1, "20240501", 1, 6);
    purh(2, "20240502", 2, 6);
    ok("update tpurh set crdtype = '2', id_drcode = 11 where uid = 1");
    ok("update tpurh set crdtype = '3' where uid = 2");
    ok("insert into tpurl (uid, id_mstcat, desa, hsncode, pcs, meter, amt) values "
       "(1, 30, 'RATE DIFFERENCE', '5208', 4, 40, 250.5), (1, 30, 'SHORTAGE', '5208', 1, 10, 49.5)");
    auto s = grey("PCR", 6, "partycrdr");
    ASSERT_EQ(s->invuid(), 2);
    EXPECT_EQ(s->text("notekind"), QStringLiteral("DRN: Rate Diff & Others"));
    EXPECT_EQ(s->layout(), 3);
    s->setInvuid(1);
    s->valfill();
    EXPECT_EQ(s->text("notekind"), QStringLiteral("DRN: Other"));
    EXPECT_EQ(s->text("dracc"), QStringLiteral("DEBIT AC"));
    EXPECT_EQ(s->layout(), 2);
    EXPECT_EQ(s->cell(0, 0), QStringLiteral("RATE DIFFERENCE"));
    EXPECT_EQ(s->text("totamt"), QStringLiteral("300.00"));
    EXPECT_EQ(s->text("totpcs"), QStringLiteral("0.00"));
    EXPECT_EQ(s->text("totmeter"), QStringLiteral("0.00"));
    EXPECT_EQ(s->text("totitems"), QStringLiteral("0"));
    EXPECT_FALSE(s->shown("refno"));
    EXPECT_FALSE(s->shown("billamt"));
}

TEST_F(InvShowGrey, ARefusedLineQueryIsLoggedAndTheHeaderStays)
{
    yes("COSTCENTER", true);
    purh(1, "20240501", 1);
    line("tpurl", 1, "A", "1", "10", "0", 20, 40);
    // An account that may read every table but the markas.
    const QString dbName = ctx().compdatabase;
    QStringList grants{QStringLiteral("drop user if exists 'zt_grey'@'%'"), QStringLiteral("drop user if exists 'zt_grey'@'localhost'"),
                       QStringLiteral("create user 'zt_grey'@'%' identified by 'Grey#61pw'"),
                       QStringLiteral("create user 'zt_grey'@'localhost' identified by 'Grey#61pw'")};
    for (const char* host : {"%", "localhost"}) {
        grants << QStringLiteral("grant execute on `%1`.* to 'zt_grey'@'%2'").arg(dbName, QLatin1String(host));
        for (const QString& t : {L("mbook"), L("mas"), L("magt"), L("mtpt"), L("munit"), L("mprd"), L("mstcat"), L("tpurh"),
                                 L("tpurh2"), L("tpurl"), L("tsodh")})
            grants << QStringLiteral("grant select on `%1`.`%2` to 'zt_grey'@'%3'").arg(dbName, t, QLatin1String(host));
    }
    for (const QString& g : grants) ok(g);
    DsnParams dsn = readDsn(zavtest::dsnPath());
    dsn.uid = QStringLiteral("zt_grey");
    const QString pw = QStringLiteral("Grey#61pw");
    const int limited = Connection::openDsn(dsn, dbName, &pw);
    ASSERT_GT(limited, 0) << Connection::lastOpenError().toStdString();
    const int own = ctx().compcn;

    static QStringList logged;
    logged.clear();
    QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { logged << m; });
    ctx().compcn = limited;
    auto s = grey("PUR", 1);
    ctx().compcn = own;
    qInstallMessageHandler(before);
    Connection::close(limited);
    ok("drop user 'zt_grey'@'%'");
    ok("drop user 'zt_grey'@'localhost'");

    EXPECT_EQ(s->invuid(), 1);
    EXPECT_EQ(s->text("party"), QStringLiteral("RAM TEXTILES"));
    EXPECT_EQ(s->grid()->model()->rowCount(), 0);
    EXPECT_EQ(s->text("totitems"), QStringLiteral("0"));
    EXPECT_TRUE(logged.filter(QStringLiteral("mmarka")).size() > 0) << logged.join(u'\n').toStdString();
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_EQ(db()->scalar(QStringLiteral("select concat(count(*), ':', sum(meter)) from tpurl")).toString(), QStringLiteral("1:10.00"));
}

TEST_F(InvShowGrey, RegisteredUnderItsThreeModules)
{
    registerInvshowgreyScreen();
    for (const char* m : {"forms\\inv\\invshowgrey", "forms\\inv\\invshow_new_grey", "forms\\inv\\invshowgrey_souda"})
        EXPECT_TRUE(hasScreen(L(m))) << m;
    EXPECT_FALSE(isOutsideSystem(L("forms\\inv\\invshow_new_grey")));
    EXPECT_TRUE(isOutsideSystem(L("forms\\inv\\link_pjrdetail")));
}

} // namespace

namespace {

TEST_F(InvShowGrey, JobReceiptOfAFeltJober)
{
    // Business type 6 heads the job receipt's columns "TP" and "Priceon".
    ctx().busstype = 6;
    ok("insert into mtpt (id, name) values (50, 'SHREE ROADWAYS')");
    ok("insert into magt (id, name) values (60, 'MOHAN AGENCIES')");
    purh(1, "20240612", 17, 3);
    ok("update tpurh set bn = 'CH-4471', bdate = '20240610', id_mas2 = 11, id_magt = 60, id_mtpt = 50, nobales = 3, "
       "grno = 'LR-90812', grdt = '20240611', station = 'SURAT', vehno = 'GJ05AB1234', tptfret = 850, "
       "remark = 'GREY FOR DYEING', redyeing = 0 where uid = 1");
    const char* rows[][5] = {{"101", "12", "1210.5", "L-31", "M"}, {"101", "8", "802.25", "L-31", "M"},
                             {"102", "15", "1498", "L-32", "M"}, {"103", "10", "1003.75", "L-33", "P"}};
    for (auto& r : rows)
        ok(QStringLiteral("insert into tpurl (uid, id_mprd, id_mstcat, baleno, pcs, meter, psno, priceon, price, cut, pcsr) "
                          "values (1, 20, 30, '%1', %2, %3, '%4', '%5', 4.75, 100, 0)")
               .arg(QLatin1String(r[0]), QLatin1String(r[1]), QLatin1String(r[2]), QLatin1String(r[3]), QLatin1String(r[4])));
    ok("update tpurl set pcsr = 5 where baleno = '103'");
    auto s = grey("PJR", 3, "partyjob");
    ASSERT_EQ(s->invuid(), 1);
    EXPECT_EQ(s->layout(), 12);
    const QStringList heads = s->grid()->colsheading.split(u',');
    EXPECT_EQ(heads.mid(4, 3), (QStringList{L("TP"), L("Meter"), L("Priceon")}));
    EXPECT_EQ(s->cell(3, 8), QStringLiteral("$"));
    EXPECT_EQ(s->cell(0, 8), QString());
    EXPECT_EQ(s->text("totitems"), QStringLiteral("3"));
    EXPECT_EQ(s->text("totmeter"), QStringLiteral("4514.50"));
    EXPECT_EQ(s->text("partyCaption"), QStringLiteral("Rec.From"));
    EXPECT_EQ(s->text("draccCaption"), QStringLiteral("Goods of"));
    EXPECT_EQ(s->text("dracc"), QStringLiteral("DEBIT AC"));
    EXPECT_TRUE(s->checkShown(QStringLiteral("redyeing")));
    EXPECT_FALSE(s->checkShown(QStringLiteral("unitch")));

    // tests/forms/inv/screenshot-grey.sh: the voucher with its lines, on each page.
    const QString shot = qEnvironmentVariable("ZAV_SCREENSHOT");
    if (!shot.isEmpty()) {
        s->show();
        for (int i = 0; i < s->pages()->count(); ++i) {
            s->pages()->setCurrentIndex(i);
            QTest::qWait(300);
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
    struct Case {
        qint64 unit;
        int autogen;
        qint64 last, first;
    } cases[] = {{90, 0, 4, 1}, {90, 1, 2, 2}, {91, 0, 3, 3}};
    for (const Case& c : cases) {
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
    EXPECT_EQ(s->text("party"), QStringLiteral("DYEING UNIT"));
    EXPECT_EQ(s->text("address"), QStringLiteral("Company Unit "));
    EXPECT_EQ(s->text("partyCaption"), QStringLiteral("Issue To"));
    EXPECT_EQ(s->text("agentCaption"), QStringLiteral("Rec.From"));
    EXPECT_EQ(s->text("stockonly"), QStringLiteral("STOCK ONLY"));
    EXPECT_TRUE(s->checked(QStringLiteral("unitch")));
    s->btnLast->click();
    EXPECT_FALSE(s->shown("stockonly"));
}

TEST_F(InvShowGrey, LinkKeysBySubtypeAndBusiness)
{
    purh(1, "20240501", 1, 3);
    ok("update tpurh set cse_sett = 1 where uid = 1");
    ok("insert into tgdih (uid, date, slno, id_mbook, id_mbrnch, id_mas) values (5, '20240501', 1, 4, 1, 10)");
    QString opened;
    qint64 handed = 0;
    for (const char* m : {"link_pgddetail", "link_pjrdetail", "link_pgdrecdtl", "inv_readpeakwtupd", "invpjr_settel_cse"})
        registerScreen(QStringLiteral("forms\\inv\\") + L(m), [&, m]() -> std::unique_ptr<QDialog> {
            opened = L(m);
            handed = QString::fromLatin1(m).startsWith(u"invpjr") ? handover().uid21 : handover().invuid21;
            return nullptr;
        });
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
            EXPECT_EQ(s->invuid(), 1);
        }
    }
    clearScreens();
}

} // namespace
