// The consumables voucher list on a real company-year database: captions and stepping by
// subtype and godown, the display rules, the edit and delete checks through the responder, the
// one-transaction delete that loses nothing, the one-voucher modes and the finds.
#include "invlistfixture.h"

#include "handover.h"
#include "invshowpur.h"
#include "keycodes.h"
#include "msg.h"
#include "mygrid.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }
// The setting stays written after a test ends, so TearDown() turns off again the two names this
// fixture switches.
void yes(const char* name, bool on) { setSetting(L(name), SettingValue::yesNo(on)); }

// Fixture for the voucher list. The screens that the list opens are registered as factories which
// note their name and a copy of the hand-over and return no dialog, so a test can check where a
// command leads and with what values without a window coming up.
class InvShowPur : public InvListTest {
protected:
    void SetUp() override
    {
        InvListTest::SetUp();
        ctx().busstype = 1;
        ctx().usercd = L("000002");
        ctx().devmode = true;
        // The program directory is the test's temporary one, so the invpuradd.txt that the edit
        // leaves behind is looked for there and goes away with the fixture.
        ctx().progdir = dir.path();
        yes("GDWNSTK", true);
        yes("FIFO", false);
        emptyTables({"mbook", "mas", "magt", "mtpt", "mgdwn", "munit", "mcprd", "mstcat", "mproc", "toprh", "toprh2", "toprl", "topch",
                     "topch2", "topcl", "tslsh", "tslsh2", "tslsl", "olgr", "zlgr", "ttdsl", "zlgrdellog", "udata"});
        ok("drop trigger if exists olgr_keep");
        // Book 20 is locked up to and including 31/05/2024, which is why the vouchers of the tests
        // are dated from 01/06/2024 on. Book 26 carries the code PUR although it is also opened as
        // PIC, book 30 stays without vouchers, and book 31 has the subtype that the list refuses.
        ok("insert into mbook (id, book, name, type, bktype, retbus, booklock) values "
           "(20, 'PUR', 'CONS PURCHASE', 'P', 3, 1, '20240531'), (22, 'PTR', 'GODOWN IN', 'O', 0, 0, ''), "
           "(23, 'PTI', 'GODOWN OUT', 'O', 0, 0, ''), (24, 'POB', 'OPENING', 'O', 0, 0, ''), (25, 'OGR', 'GODOWN RETURN', 'O', 0, 0, ''), "
           "(26, 'PUR', 'CONS CHALLANS', 'P', 3, 0, ''), (27, 'POR', 'PURCHASE RETURN', 'P', 3, 0, ''), "
           "(28, 'SLI', 'CHEMICAL SALES', 'S', 4, 0, ''), (29, 'SLI', 'GENERAL SALES', 'S', 6, 0, ''), (30, 'PUR', 'EMPTY', 'P', 3, 0, ''), "
           "(31, 'PCR', 'SUPPLIER NOTES', 'O', 3, 0, '')");
        ok("insert into mgdwn (id, name) values (1, 'MAIN GODOWN'), (2, 'SECOND GODOWN')");
        ok("insert into munit (id, name) values (1, 'DYEING UNIT')");
        // Party 12 differs from party 11 by gstreverse = 1; that flag alone makes DisplayRules
        // expect the reverse-charge box for its voucher.
        ok("insert into mas (id, name, add1, city, gstreverse) values (11, 'BHAVANI CHEM', 'GIDC', 'VAPI', 0), "
           "(12, 'CHETAN REV', 'RING ROAD', 'SURAT', 1), (17, 'PURCHASE A/C', '', '', 0)");
        ok("insert into magt (id, name) values (1, 'RAMESH')");
        ok("insert into mcprd (id, name, hsncode) values (40, 'SODA ASH', '2836'), (41, 'ACETIC ACID', '2915')");
        ok("insert into mstcat (id, name) values (30, 'GST 18%'), (31, 'IGST 18%')");
        ok("insert into mproc (id, name) values (50, 'DYEING')");
        // The user code is the one put into ctx() above, and incombill, gwdrec and pchallan are
        // menu ids that the tests hand over through pur().
        ok("insert into udata (ucode, fcd, lv) values ('000002', 'incombill', 1), ('000002', 'gwdrec', 1), ('000002', 'pchallan', 1)");
        // The factories capture `this` and write into the fixture's members, so they must be
        // cleared before the fixture is gone; TearDown() does that. The hand-over is copied at the
        // moment of opening, so a later change to the shared one doesn't alter what a test then
        // checks.
        for (const char* m : {"invshowpuradd", "invprint_gst_trade", "tptbillfeed", "invsearch"})
            registerScreen(QStringLiteral("forms\\inv\\") + L(m), [this, m]() -> std::unique_ptr<QDialog> {
                opened << L(m);
                handed = handover();
                return nullptr;
            });
        // The real list is registered as well, because the supplier-notes case opens it by its
        // path through makeScreen() and not through pur().
        registerInvshowpurScreen();
    }
    void TearDown() override
    {
        // An ASSERT that fails while the trigger stands leaves the test body at once. Without this
        // drop the trigger would go on refusing deletes from olgr in whatever test runs next.
        ok("drop trigger if exists olgr_keep");
        clearScreens();
        ctx().devmode = false;
        yes("GDWNSTK", false);
        yes("FIFO", false);
        InvListTest::TearDown();
    }
    // Opens the list the way a menu does: the hand-over is filled first, then Load() and Init()
    // run in that order. Just four fields are set here, so anything a test put into the shared
    // hand-over before, such as LedgerEditMode and uid21, is still there when the screen reads it,
    // and remains for the next call too.
    std::unique_ptr<invshowpur> pur(const char* sub, qint64 book, qint64 godown = 1, const char* menu = "incombill")
    {
        handover().bksub = L(sub);
        handover().bkcode21 = QString::number(book);
        handover().menuid1 = L(menu);
        handover().GdwnCode21 = godown;
        auto s = std::make_unique<invshowpur>();
        s->Load();
        s->Init();
        return s;
    }
    // A header of toprh (or `table`) in book `book`.
    void head(int uid, int book, const char* date, int slno, int party = 11, const char* more = "", const char* table = "toprh")
    {
        // `more` adds columns as "names=values" and is cut at its first '='. With "id_mgdwn,
        // id_munit=1, 1" the names go into the column list and "1, 1" into the values. The voucher
        // number is built from the uid, so uid 1 gets 'B1', which the number find relies on.
        // Branch and agent are fixed at 1.
        ok(QStringLiteral("insert into %1 (uid, id_mbook, id_mbrnch, date, slno, bn, id_mas, id_magt%6) values (%2, %3, 1, '%4', %5, "
                          "'B%2', %7, 1%8)")
               .arg(QLatin1String(table), QString::number(uid), QString::number(book), QLatin1String(date), QString::number(slno),
                    *more ? QStringLiteral(", ") + QString::fromLatin1(more).section(u'=', 0, 0) : QString(), QString::number(party),
                    *more ? QStringLiteral(", ") + QString::fromLatin1(more).section(u'=', 1) : QString()));
    }
    // The figures agree with each other: 2 pieces of 25 make 50, and 50 at 40 makes 2000. The
    // totals expected in DisplayRules are built from them.
    void line(int uid, int product = 40, int tax = 30, const char* desa = "")
    {
        ok(QStringLiteral("insert into toprl (uid, id_mprd, id_mstcat, desa, pcs, cut, meter, priceon, price, amt) "
                          "values (%1, %2, %3, '%4', 2, 25, 50, 'K', 40, 2000)")
               .arg(QString::number(uid), QString::number(product), QString::number(tax), QLatin1String(desa)));
    }
    // Gives one value as text, so counts are compared with "2" and not 2, and several columns can
    // be checked at once by joining them in SQL.
    QString value(const char* sql) { return db()->scalar(L(sql)).toString(); }
    QTemporaryDir dir;
    // The screen names in the order of opening; a test that looks at a single command clears the
    // list first or reads its last entry.
    QStringList opened;
    // The hand-over as it stood when the latest recorded screen was opened.
    HandOver handed;
};

TEST_F(InvShowPur, CaptionsAndFamilyBySubtype)
{
    // `header` is the expected header table. PIC is opened on book 26, whose own code is PUR, and
    // still expects topch, so the subtype handed over decides the table and not the code kept in
    // the book.
    struct Case {
        const char *sub, *title1, *title2, *number, *header;
        qint64 book;
    } cases[] = {
        {"PUR", "CONS PURCHASE", "CONSUMABLES PURCHASE", "Serial No.", "toprh", 20},
        {"PIC", "CONS CHALLANS", "CONSUMABLES PURCHASE", "Serial No.", "topch", 26},
        {"POR", "PURCHASE RETURN", "GOODS RETURN", "Dr Note ", "toprh", 27},
        {"PTR", "RECEIPT BOOK: MAIN GODOWN", "Stock In (Godown Inward)", "Invoice No.", "toprh", 22},
        {"PTI", "ISSUE BOOK: MAIN GODOWN", "Stock Out (Godown Issue)", "Invoice No.", "toprh", 23},
        {"OGR", "Godown Stock Return", "Godown :MAIN GODOWN", "Invoice No.", "toprh", 25},
        {"POB", "Godown Opening Stock", "CONSUMABLES PURCHASE", "Invoice No.", "toprh", 24},
        {"SLI", "CHEMICAL SALES", "SALES", "Invoice No.", "tslsh", 28},
    };
    for (const Case& c : cases) {
        auto s = pur(c.sub, c.book);
        EXPECT_EQ(s->text(L("title1")), L(c.title1)) << c.sub;
        EXPECT_EQ(s->text(L("title2")), L(c.title2)) << c.sub;
        EXPECT_EQ(s->caption(L("slno")), L(c.number)) << c.sub;
        EXPECT_EQ(s->family().invflh, L(c.header)) << c.sub;
        // Only purchases show TDS; only sales and returns the consignor boxes.
        EXPECT_EQ(s->shown(L("tds")), L(c.sub) == u"PUR") << c.sub;
        // The screen is not shown here, so isVisible() would be false for any button.
        // isVisibleTo() tells whether the button would appear if its screen did.
        EXPECT_EQ(s->commandButton(L("btnConsigner"))->isVisibleTo(s.get()), L(c.sub) == u"SLI" || L(c.sub) == u"POR") << c.sub;
    }
    // An empty book opens on an empty voucher; Edit, Delete and User Detail do nothing.
    auto e = pur("PUR", 30);
    // -99 is the uid that stands for no voucher.
    EXPECT_EQ(e->invuid(), -99);
    EXPECT_EQ(e->text(L("party")), QString());
    // Cleared after opening, so that the empty list checked below speaks of the commands alone.
    responder.clear();
    EXPECT_FALSE(e->editVoucher());
    EXPECT_FALSE(e->deleteVoucher());
    EXPECT_FALSE(e->runCommand(L("btnUserDetail")));
    e->btnNext->click();
    EXPECT_EQ(e->invuid(), -99);
    EXPECT_TRUE(responder.texts().isEmpty()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_TRUE(opened.isEmpty());

    // Supplier notes of a consumables book: the notice, no screen, nothing written.
    handover().bksub = L("PCR");
    handover().bkcode21 = L("31");
    responder.clear();
    // The refusal comes from the registered factory: the notice is shown and no screen object is
    // returned, so the caller must be ready for nullptr.
    EXPECT_EQ(makeScreen(L("forms\\inv\\invshowpur")), nullptr);
    EXPECT_TRUE(responder.sawText(L("is not part of this system")));
}

TEST_F(InvShowPur, SteppingByGodownAndBook)
{
    // Godown receipts page through the chosen godown's vouchers only; returns through the book.
    head(1, 22, "20240601", 1, 11, "id_mgdwn=1");
    // Voucher 2 lies between 1 and 3 by date and serial but belongs to godown 2. Stepping back
    // from 3 must therefore land on 1 and pass over it.
    head(2, 22, "20240602", 2, 11, "id_mgdwn=2");
    head(3, 22, "20240603", 3, 11, "id_mgdwn=1");
    auto r = pur("PTR", 22, 1, "gwdrec");
    // The list opens on the last voucher of its range, not the first.
    EXPECT_EQ(r->invuid(), 3);
    r->btnPrev->click();
    EXPECT_EQ(r->invuid(), 1);
    r->btnPrev->click();
    // Previous on the first voucher stays where it is; it neither wraps round nor empties the
    // screen.
    EXPECT_EQ(r->invuid(), 1);
    r->btnNext->click();
    EXPECT_EQ(r->invuid(), 3);
    EXPECT_EQ(pur("PTR", 22, 2, "gwdrec")->invuid(), 2);
    head(4, 25, "20240601", 1, 11, "id_mgdwn=1");
    head(5, 25, "20240602", 2, 11, "id_mgdwn=2");
    auto o = pur("OGR", 25, 1);
    // Godown 1 is handed over, yet the list opens on voucher 5 of godown 2: for OGR the godown
    // doesn't narrow the stepping.
    EXPECT_EQ(o->invuid(), 5);
    o->btnPrev->click();
    EXPECT_EQ(o->invuid(), 4);
}

TEST_F(InvShowPur, DisplayRules)
{
    // 1: three lines, one of them with its process; 2: reverse charge; 3: no lines; 4: short detail.
    head(1, 20, "20240601", 1, 11, "netamt, billamt, lstamt=123456789.5, 123456000, 2500");
    // Two lines of 2 pieces and 2000 and the one of 1 piece and 300 below make the 5 pieces and
    // 4300.00 expected for voucher 1.
    line(1);
    line(1);
    ok("insert into toprl (uid, id_mprd, id_mstcat, id_mproc, pcs, meter, amt) values (1, 41, 30, 50, 1, 10, 300)");
    line(1, 99);   // a product no longer kept: not listed
    ok("insert into toprh2 (uid, id_mstcat, tsale, lstamt, sgstamt, cgstamt, igstamt) values (1, 30, 4300, 774, 387, 387, 0), "
       "(1, 31, 100, 18, 0, 0, 1234567.25)");
    head(2, 20, "20240602", 2, 12, "netamt=500");
    head(3, 20, "20240603", 3, 11, "netamt=0");
    head(4, 20, "20240604", 4, 11, "billtype=2");
    // Product 0 with its own text: on a short-detail bill the description comes from the line and
    // not from a product.
    line(4, 0, 30, "FREIGHT CHARGES");
    auto s = pur("PUR", 20);
    ASSERT_EQ(s->invuid(), 4);
    EXPECT_EQ(s->layout(), 1);
    EXPECT_EQ(s->grid()->model()->headerData(0, Qt::Horizontal).toString(), L("Description"));
    EXPECT_EQ(s->grid()->model()->index(0, 0).data().toString().trimmed(), L("FREIGHT CHARGES"));
    // The stored line has 2 pieces and 50 metres, but a short-detail bill shows neither, so its
    // totals stay zero.
    EXPECT_EQ(s->text(L("totpcs")), L("0.00"));
    EXPECT_EQ(s->text(L("totmeter")), L("0.00"));

    s->btnFirst->click();
    ASSERT_EQ(s->invuid(), 1);
    EXPECT_EQ(s->layout(), 3);
    // Four lines are stored and 3 are counted, because the one whose product 99 has no row in
    // mcprd is left out of the count as well as of the totals.
    EXPECT_EQ(s->text(L("totbags")), L("3"));
    EXPECT_EQ(s->text(L("totpcs")), L("5.00"));
    EXPECT_EQ(s->text(L("totamt")), L("4300.00"));
    EXPECT_EQ(s->grid()->model()->index(2, 0).data().toString().trimmed(), L("ACETIC ACID-DYEING"));
    // Amounts are grouped the Indian way, the last three digits and then pairs: 123456789.50 shows
    // as 12,34,56,789.50. The totals of the lines above are shown without grouping.
    EXPECT_EQ(s->text(L("p_netamt")), L("12,34,56,789.50"));
    // The tax boxes add up the voucher's toprh2 rows: 0 and 1234567.25 here, 387 and 0 for the
    // next one.
    EXPECT_EQ(s->text(L("p_igst")), L("12,34,567.25"));
    EXPECT_EQ(s->text(L("p_sgst")), L("387.00"));
    // The difference is the net amount less the bill amount, 123456789.50 - 123456000 = 789.50.
    EXPECT_EQ(s->text(L("diff")), L("789.50"));
    EXPECT_EQ(s->text(L("party")), L("BHAVANI CHEM"));
    EXPECT_EQ(s->text(L("address")), L("GIDC -VAPI"));
    EXPECT_EQ(s->taxGrid()->model()->rowCount(), 2);
    // isHidden() asks whether the box itself was hidden, which can be answered although the screen
    // was never shown.
    EXPECT_FALSE(s->purchaseBox()->isHidden());

    s->btnNext->click();
    ASSERT_EQ(s->invuid(), 2);
    EXPECT_FALSE(s->reverseBox()->isHidden());
    EXPECT_TRUE(s->purchaseBox()->isHidden());
    EXPECT_EQ(s->caption(L("r_gst")), L("REVERSE GST"));
    s->btnNext->click();
    ASSERT_EQ(s->invuid(), 3);
    // Stepping on from the reverse-charge voucher has to bring the purchase box back and hide the
    // other one; a box set just once at opening would be wrong here.
    EXPECT_FALSE(s->purchaseBox()->isHidden());
    EXPECT_TRUE(s->reverseBox()->isHidden());
    EXPECT_EQ(s->text(L("totbags")), L("0"));

    // Godown vouchers: an issue to a unit and a transfer, a receipt without a transfer.
    head(10, 23, "20240601", 1, 11, "id_mgdwn, id_munit=1, 1");
    head(11, 23, "20240602", 2, 11, "id_mgdwn, isgodown, id_mgdwn2=1, 1, 2");
    // Opens on voucher 11, the transfer, because it is the later of the two. The godown shown is
    // then the receiving one, id_mgdwn2, and not the issuing one.
    auto i = pur("PTI", 23, 1, "gwdisu");
    EXPECT_EQ(i->text(L("transfer")), L("INTER GODOWN TRANSFER"));
    EXPECT_EQ(i->text(L("godown")), L("SECOND GODOWN"));
    EXPECT_EQ(i->caption(L("party")), L("Isu.To"));
    EXPECT_TRUE(i->purchaseBox()->isHidden());
    i->btnPrev->click();
    // For an issue to a unit the same box changes both its caption and its source: it is named
    // UNIT and shows the name from munit.
    EXPECT_EQ(i->caption(L("godown")), L("UNIT"));
    EXPECT_EQ(i->text(L("godown")), L("DYEING UNIT"));
    EXPECT_EQ(i->text(L("transfer")), L("CONSUMPTION"));
    head(12, 22, "20240601", 1, 11, "id_mgdwn=1");
    auto r = pur("PTR", 22, 1, "gwdrec");
    EXPECT_FALSE(r->shown(L("godown")));
    EXPECT_FALSE(r->shown(L("party")));
}

TEST_F(InvShowPur, DateColumnsShowAsDayMonthYear)
{
    // The party's reference date is a date column, the L.R. date the server's date text; both
    // show as the voucher's own date does.
    head(5, 20, "20240605", 5, 11, "bdate, grdt='2024-05-28', '20240530'");
    auto s = pur("PUR", 20);
    ASSERT_EQ(s->invuid(), 5);
    EXPECT_EQ(s->text(L("date")), L("05/06/2024"));
    EXPECT_EQ(s->text(L("refdate")), L("28/05/2024"));
    EXPECT_EQ(s->text(L("grdt")), L("30/05/2024"));
}

TEST_F(InvShowPur, EditChecksInOrder)
{
    // Two bill-wise rows of one party, number and date. The first belongs to the voucher itself
    // (uid 1, book 20); the second, from another voucher, sets 200 against its 500, and so the
    // bill counts as adjusted.
    const char* adjusted = "insert into olgr (uid, id_mbook, id_mas, bn, bndt, amt) values (1, 20, 11, 'B1', '20240601', -500), "
                           "(77, 9, 11, 'B1', '20240601', 200)";
    // `answers` are handed to the questions in order, `shown` is the full list of boxes expected,
    // and `opens` says whether the entry screen is reached.
    struct Case {
        const char* name;
        const char* setup;
        const char* sub;
        qint64 book;
        bool fifo;
        QList<msg::Answer> answers;
        QStringList shown;
        const char* title;   // of the last box
        bool opens;
    };
    // The two TDS cases differ in tdsch. With 0 the question decides. With 1 the answer Yes leads
    // on to a second box about the challan, and the edit is refused in spite of the Yes.
    const QList<Case> cases = {
        {"locked on its day", "update toprh set date = '20240531'", "PUR", 20, false, {}, {L("entries locked upto 31/05/2024")},
         "ZAV:Error", false},
        {"adjusted, No", adjusted, "PUR", 20, false, {msg::Answer::No}, {L("Bill adjusted or Payment Adjusted, are you sure to Edit")},
         "ZAV:Error", false},
        {"adjusted, Yes", adjusted, "PUR", 20, false, {msg::Answer::Yes}, {L("Bill adjusted or Payment Adjusted, are you sure to Edit")},
         "ZAV:Error", true},
        {"adjusted under FIFO", adjusted, "PUR", 20, true, {}, {}, "", true},
        {"tds", "insert into ttdsl (uid, id_mbook, tdsch) values (1, 20, 0)", "PUR", 20, false, {msg::Answer::No},
         {L("TDS Deducted, Edit or entry may affect tds data")}, "ZAV::Alert", false},
        {"billed challan", "update topch set uid_buid = 9, pbn = '45'", "PIC", 26, false, {}, {L("Cant Delete, Converted into Bill 45")},
         "ZAV::Error", false},
        {"tds challan", "insert into ttdsl (uid, id_mbook, tdsch) values (1, 20, 1)", "PUR", 20, false, {msg::Answer::Yes},
         {L("TDS Deducted, Edit or entry may affect tds data"), L("TDS Challan Generated, Please Check")}, "ZAV::Alert", false},
    };
    for (const Case& c : cases) {
        // The setups update without a condition, so each case starts again from a single header.
        // Both tables get a uid 1 because the cases open either family.
        emptyTables({"toprh", "topch", "olgr", "ttdsl"});
        yes("FIFO", c.fifo);
        head(1, 20, "20240601", 1);
        head(1, 26, "20240601", 1, 11, "", "topch");
        ok(L(c.setup));
        auto s = pur(c.sub, c.book, 1, c.book == 26 ? "pchallan" : "incombill");
        responder.clear();
        for (msg::Answer a : c.answers) responder.push(a);
        opened.clear();
        EXPECT_EQ(s->editVoucher(), c.opens) << c.name;
        EXPECT_EQ(responder.texts(), c.shown) << c.name;
        // Without a box there is no last one to read, as in the FIFO case.
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(responder.shown().last().title, L(c.title)) << c.name;
        }
        EXPECT_EQ(opened.contains(L("invshowpuradd")), c.opens) << c.name;
        if (c.opens) {
            // The entry is told to change an existing voucher: no add mode, and the shown uid in
            // ouid21.
            EXPECT_FALSE(handed.addmode21);
            EXPECT_EQ(handed.ouid21, 1);
            EXPECT_TRUE(handed.showrun);
            EXPECT_TRUE(QFile::exists(dir.filePath(L("invpuradd.txt")))) << c.name;
        }
    }
}

TEST_F(InvShowPur, DeleteOfABillThatTookAChallan)
{
    // Bill 2 with rows in the tables that the delete must clear, and challan 60 marked as taken
    // into it. The second zlgr row has the same uid but book 28, so a delete by uid alone would
    // show up as a lost row.
    const auto fixture = [this] {
        emptyTables({"toprh", "toprh2", "toprl", "zlgr", "olgr", "ttdsl", "topch", "topcl", "zlgrdellog"});
        head(1, 20, "20240601", 1);
        head(2, 20, "20240602", 2);
        line(2);
        ok("insert into toprh2 (uid, id_mstcat) values (2, 30)");
        ok("insert into zlgr (id_mas, date, amt, uid, id_mbook) values (11, '20240602', 100, 2, 20), (11, '20240602', 5, 2, 28)");
        ok("insert into olgr (id_mas, bn, bndt, date, amt, uid, id_mbook) values (11, 'B2', '20240602', '20240602', 100, 2, 20)");
        ok("insert into ttdsl (uid, id_mbook) values (2, 20)");
        ok("insert into topch (uid, date, slno, id_mbook, id_mbrnch, id_mas, uid_buid, pbn, bndate) values "
           "(60, '20240505', 3, 20, 1, 11, 2, 'B2', '20240602')");
        ok("insert into topcl (uid, pbn, bill, uid_buid) values (60, 'B2', 1, 2)");
    };
    fixture();
    auto s = pur("PUR", 20);
    ASSERT_EQ(s->invuid(), 2);
    // Asked first; No keeps everything.
    responder.push({msg::Answer::Yes, msg::Answer::No});
    // The Yes answers the TDS question and the No the final one, so the refusal comes at the last
    // moment before anything is deleted.
    EXPECT_FALSE(s->deleteVoucher());
    EXPECT_EQ(responder.texts(), (QStringList{L("TDS Deducted, Edit or entry may affect tds data"), L("Are Sure to Delete the Bill")}));
    EXPECT_EQ(responder.shown().last().title, L("ZAV:Report"));
    EXPECT_EQ(value("select count(*) from toprh"), L("2"));

    // A trigger refusing the bill-wise delete: the message, every row and mark kept.
    ok("create trigger olgr_keep before delete on olgr for each row signal sqlstate '45000' set message_text = 'Keep the bills'");
    responder.clear();
    responder.push({msg::Answer::Yes, msg::Answer::Yes});
    EXPECT_FALSE(s->deleteVoucher());
    EXPECT_EQ(responder.texts().last(), L("Error occured during Deleting... "));
    EXPECT_EQ(responder.shown().last().title, L("ZAV::Error"));
    // 2 headers, 1 line, 1 tax row, 2 ledger rows, 1 bill-wise row and 1 TDS row make 8. Any part
    // of the delete surviving the refused statement would lower the sum.
    EXPECT_EQ(value("select (select count(*) from toprh) + (select count(*) from toprl) + (select count(*) from toprh2) + "
                    "(select count(*) from zlgr) + (select count(*) from olgr) + (select count(*) from ttdsl)"),
              L("8"));
    EXPECT_EQ(value("select concat(uid_buid, pbn) from topch"), L("2B2"));
    // The log row belongs to the same transaction, so it has gone with the rest.
    EXPECT_EQ(value("select count(*) from zlgrdellog"), L("0"));
    EXPECT_EQ(s->invuid(), 2);
    ok("drop trigger olgr_keep");

    responder.clear();
    responder.push({msg::Answer::Yes, msg::Answer::Yes});
    EXPECT_TRUE(s->deleteVoucher());
    EXPECT_EQ(value("select count(*) from toprh where uid = 2"), L("0"));
    EXPECT_EQ(value("select (select count(*) from toprl) + (select count(*) from toprh2) + (select count(*) from olgr) + "
                    "(select count(*) from ttdsl) + (select count(*) from zlgr where id_mbook = 20)"),
              L("0"));
    // The ledger row with the same uid in book 28 must still be there: a voucher is known by its
    // uid and book together.
    EXPECT_EQ(value("select count(*) from zlgr where id_mbook = 28"), L("1"));
    EXPECT_EQ(value("select count(*) from zlgrdellog"), L("1"));
    // The challan is open again: no bill uid, no bill number, no bill date.
    EXPECT_EQ(value("select concat(uid_buid, '|', pbn, '|', bndate) from topch"), L("0||"));
    EXPECT_EQ(value("select concat(bill, uid_buid, '|', pbn) from topcl"), L("00|"));
    // The list stands on the voucher before it.
    EXPECT_EQ(s->invuid(), 1);
}

TEST_F(InvShowPur, OneVoucherModesAndFinds)
{
    head(1, 20, "20240601", 1);
    head(2, 20, "20240602", 2);
    handover().LedgerEditMode = true;
    handover().uid21 = 1;
    auto l = pur("PUR", 20);
    // Voucher 2 is the last of the book, but LedgerEditMode with uid21 opens the voucher asked
    // for.
    EXPECT_EQ(l->invuid(), 1);
    for (QPushButton* b : {l->btnFirst, l->btnNext, l->btnAdd}) EXPECT_FALSE(b->isVisibleTo(l.get()));
    EXPECT_TRUE(l->btnEdit->isVisibleTo(l.get()));
    EXPECT_FALSE(l->findPage->isVisibleTo(l.get()));
    // The search keys and the transport bill feed stay.
    l->handleKey(keycode::F8);
    ASSERT_EQ(opened, QStringList{L("invsearch")});
    EXPECT_EQ(handed.defaopt21, 2);
    EXPECT_EQ(handed.bkSub21, L("PUR"));
    l->handleKey(keycode::F11);
    EXPECT_EQ(opened.last(), L("tptbillfeed"));
    EXPECT_EQ(handed.oprh21, 1);
    EXPECT_EQ(handed.uid21, 1);

    // pur() leaves the mode fields alone, so without this reset LedgerEditMode would still be on
    // for the next screen.
    handover() = HandOver();
    handover().OlgrEditMode = true;
    handover().uid21 = 2;
    auto b = pur("PUR", 20);
    EXPECT_EQ(b->invuid(), 2);
    EXPECT_FALSE(b->btnEdit->isVisibleTo(b.get()));
    EXPECT_FALSE(b->btnDelete->isVisibleTo(b.get()));
    EXPECT_TRUE(b->btnPrint->isVisibleTo(b.get()));
    // The call itself is refused too, not merely its button hidden.
    EXPECT_FALSE(b->deleteVoucher());

    // The number find binds the typed text; nothing found keeps the voucher.
    handover() = HandOver();
    auto s = pur("PUR", 20);
    s->findNumber->setText(L("B1"));
    EXPECT_TRUE(s->findByNumber());
    EXPECT_EQ(s->invuid(), 1);
    responder.clear();
    // Pasted into the statement, the quote would end the text and the added condition would hold
    // for any row. As a bound value it is just a number that no voucher has.
    s->findNumber->setText(L("B1' or '1'='1"));
    EXPECT_FALSE(s->findByNumber());
    EXPECT_EQ(responder.texts(), QStringList{L("Invoice Not Found")});
    EXPECT_EQ(s->invuid(), 1);
    // Typed as day, month and year, while the voucher is stored as 20240602.
    s->findDate->setText(L("02/06/2024"));
    EXPECT_TRUE(s->findByDate());
    EXPECT_EQ(s->invuid(), 2);
    // Print goes to the family's GST print with the shown voucher.
    opened.clear();
    s->btnPrint->click();
    EXPECT_EQ(opened, QStringList{L("invprint_gst_trade")});
    EXPECT_EQ(handed.uid21, 2);
    EXPECT_EQ(handed.bkSub21, L("PUR"));
}

} // namespace

namespace {

// Shows a purchase bill with taxes on its line and footer pages; with ZAV_SCREENSHOT_DIR set the
// pages are photographed (run it on a real X server: screenshot-purlist.sh).
TEST_F(InvShowPur, APurchaseWithTaxesOnShow)
{
    ok("insert into mtpt (id, name) values (1, 'VRL LOGISTICS')");
    // The figures fit together: 25000 of goods, 4500 of tax and 0.40 of rounding make the net
    // 29500.40. The column names end at the '=' that closes the first literal, and the values
    // follow in the second.
    head(1, 20, "20240612", 118, 11,
         "bdate, billamt, amt, lstamt, roamt, netamt, tcsamt, addtx, id_mtpt, grno, grdt, nobales, remark, tptfret, tdstot="
         "'12/06/2024', 29500, 25000, 4500, 0.40, 29500.40, 0, 0, 1, 'LR-5531', '20240612', 4, 'URGENT DELIVERY', 850, 250");
    line(1);
    ok("insert into toprl (uid, id_mprd, id_mstcat, id_mproc, pcs, cut, meter, priceon, price, amt, sp_price) values "
       "(1, 41, 30, 50, 10, 35, 350, 'K', 65.714, 23000, 0)");
    ok("insert into toprh2 (uid, id_mstcat, tsale, lstamt, sgstamt, cgstamt, igstamt) values (1, 30, 25000, 4500, 2250, 2250, 0)");
    // head() has numbered the voucher 'B1'; the picture needs a number as a supplier would write
    // it.
    ok("update toprh set bn = 'GC/2024/118' where uid = 1");
    auto s = pur("PUR", 20);
    ASSERT_EQ(s->invuid(), 1);
    EXPECT_EQ(s->text(L("p_netamt")), L("29,500.40"));
    EXPECT_EQ(s->text(L("p_sgst")), L("2,250.00"));
    EXPECT_EQ(s->text(L("tds")), L("250.00"));
    // This local name hides the fixture's temporary directory; pictures go to the place named in
    // the environment.
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    s->resize(1366, 768);
    s->move(0, 0);
    s->show();
    auto* pages = s->findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    for (const auto& [page, file] : {std::pair{1, "invshowpur-lines.png"}, std::pair{2, "invshowpur-footer.png"}}) {
        pages->setCurrentIndex(page);
        // Lays out and paints the page also when no picture is wanted, so that much of showing it
        // is exercised in a plain run.
        QApplication::processEvents();
        if (!dir.isEmpty()) {
            QTest::qWait(400);
            s->grab().save(dir + u'/' + QLatin1String(file));
        }
    }
    s->hide();
}

} // namespace
