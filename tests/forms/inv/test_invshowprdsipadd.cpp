// The order-linked challan line screen on a real company-year database: picking an order line,
// its colour balance, the bundle rows, the save against the order's balance and its hand-back.
#include "testdb.h"

#include "csetup.h"
#include "dropdownlst.h"
#include "handover.h"
#include "invshowprdadd.h"
#include "invshowprdsipadd.h"
#include "invshowprdsipadd_stamp.h"
#include "lookups.h"
#include "modal.h"
#include "mygrid.h"
#include "pcsduelist.h"
#include "clist.h"
#include "registry.h"
#include "resultset.h"
#include "rowsource.h"
#include "txt.h"
#include "voucherhosts.h"
#include <QTemporaryDir>
#include <QTest>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }
// Decimals are built from text, so an expected 43.21 or 4321.50 is exact and never passes through
// a double.
Decimal D(const char* s) { return Decimal::fromString(Q(s)); }

// Stands in for the entry form that owns the challan. It counts recalculations and grid rebuilds
// and keeps the last line id it was told, so a test can check what a save reported back.
class Entry : public QObject, public LineScreenHost {
public:
    int calcs = 0, rebuilds = 0;
    qint64 current = 0;
    QString bookSubtype() const override { return Q("SIP"); }
    int bookKind() const override { return 1; }
    QString headerBillNo() const override { return Q("12"); }
    void setCurrentLine(qint64 euid) override { current = euid; }
    bool cmdcalc() override { ++calcs; return true; }
    void rebuildLineGrid() override { ++rebuilds; }
};

} // namespace

// SetUp seeds the same small book, party, product and two order lines for each test. The tests
// then open the real screen through the handover, drive it by keys and setters, and read the
// outcome back from the screen and from SQL.
class SipLineTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The settings file is generated in this test's own temporary folder, and progdir is
        // pointed there before any setting is written. A failure here is fatal, so the test body
        // does not run.
        ASSERT_TRUE(objfilegen(dir.filePath(Q("CSETUP.DBF"))));
        ctx().branchcode = Q("1");
        ctx().progdir = dir.path();
        ctx().masterdbname = ctx().compdatabase;
        // The handover outlives a test and still holds the previous test's ids and its pointer to
        // that test's entry, so it starts blank each time.
        handover() = HandOver();
        clearSettings();
        setSetting(Q("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
        for (const char* t : {"mbook", "mas", "mprd", "mstcat", "mchart", "mpack", "mcompi", "mcont", "mstamp", "topenh", "topenl", "topnld", "topnlc",
                              "tpzrh", "tpzrl", "tpzrlc"})
            ok(Q("DELETE FROM %1").arg(Q(t)));
        ok("INSERT INTO mbook (id, book, name, type, bktype) VALUES (6, 'CH', 'CHALLANS', 'S', 1)");
        ok("INSERT INTO mas (id, name) VALUES (10, 'AMBIKA TEX')");
        // The product's own price of 99 differs from both order prices, so a test can tell when it
        // has been taken by mistake.
        ok("INSERT INTO mprd (id, name, cut, priceon, price, id_mgrp, id_mcont) VALUES (20, 'COTTON', 5.5, 'P', 99, 4, 3)");
        ok("INSERT INTO mstcat (id, name, strate, pursal, ftype) VALUES (1, 'GST 5%', 5, 'S', 'A')");
        ok("INSERT INTO mchart (id, name) VALUES (1, 'CHART')");
        ok("INSERT INTO mpack (id, name) VALUES (1, 'PACK')");
        ok("INSERT INTO mcompi (id, name) VALUES (1, 'NONE')");
        ok("INSERT INTO mcont (id, name) VALUES (3, 'FOLDER')");
        ok("INSERT INTO topenh (uid, date, bn, id_mbook, id_mbrnch, id_mas) VALUES (200, '20240510', '        12', 6, 1, 10)");
        ok("INSERT INTO tpzrh (uid, bn, bdate) VALUES (1, 'ORD1', '20240401'), (2, 'ORD2', '20240402')");
        ok("INSERT INTO tpzrl (euid, uid, bn, date, baleno, pcs, pcsr, amt, cut, price, priceon, desa, id_mas, id_mprd, id_mchart, id_mpack, "
           "id_mcomp) VALUES (1, 1, 'ORD1', '20240401', 'C1', 100, 60, 4321.50, 2, 43.21, 'P', 'MK', 10, 20, 1, 1, 1), "
           "(2, 2, 'ORD2', '20240402', 'C2', 50, 0, 500, 2, 10, 'P', 'MK2', 10, 20, 1, 1, 1)");
        ok("INSERT INTO tpzrlc (uid, euid, colornm, pcs) VALUES (1, 1, 'RED', 10), (1, 1, 'BLUE', 6)");
        ok("INSERT INTO topenl (euid, uid, uid_recuid, pcs) VALUES (90, 150, 1, 4)");
        ok("INSERT INTO topnlc (uid, euid, colornm, pcs) VALUES (150, 90, 'RED', 4)");
    }
    void TearDown() override
    {
        // A test that stops early could leave the trigger behind, and it would then refuse the
        // line updates of later tests.
        ok("DROP TRIGGER IF EXISTS topenl_refuse");
        csetupClose();
        DbTest::TearDown();
    }
    // Fills the handover, which has to be complete before the screen is built and loaded, and
    // returns the shown screen. An euid of -9 means a new line and sets add mode; any other value
    // edits that line. With chooseProduct false the screen is left just as Load made it.
    template <typename T = invshowprdsipadd>
    std::unique_ptr<T> open(qint64 euid = -9, bool chooseProduct = true)
    {
        HandOver& h = handover();
        h.uid21 = 200;
        h.euid21 = euid;
        h.bkcode21 = Q("6");
        h.bktype21 = 1;
        h.addmode21 = euid == -9;
        h.bksubtype21 = Q("SIP");
        h.callFromForm1 = &entry;
        auto s = std::make_unique<T>();
        // EXPECT is used because the fatal ASSERT form only compiles in functions returning void.
        EXPECT_TRUE(s->Load());
        s->show();
        if (!chooseProduct) return s;
        s->product()->setSeleval(20);
        s->productChosen();
        return s;
    }
    // Toggles the tick on a pending order line the way a user does. The row must be current before
    // the key is sent, as the key carries no row of its own.
    void space(invshowprdsipadd& s, int row)
    {
        s.pending()->setCurrentRow(row);
        QTest::keyClick(s.pending()->list1(), Qt::Key_Space);
    }
    // Lists the colour work rows as "RED 6", without decimals. The result is empty both when the
    // set is not open and when it holds no rows.
    QStringList colours()
    {
        QStringList out;
        if (ResultSet* r = rs(LineEntryBase::colourSet()))
            for (r->first(); !r->eof(); r->skip()) out << r->text(Q("colornm")) + u' ' + r->num(Q("pcs")).toString(0);
        return out;
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }

    Entry entry;
    QTemporaryDir dir;
};

TEST_F(SipLineTest, PickTakesTheBalanceAndTheWholeAmountWithTheColourBalance)
{
    auto s = open();
    ASSERT_EQ(s->pending()->rowCount(), 2);
    space(*s, 0);
    // Pieces come as the open balance, 100 - 60 = 40, while the amount is the order line's whole
    // 4321.50 and not the 1728.40 that 40 pieces would cost.
    EXPECT_EQ(s->number(Q("pcs")), D("40"));
    EXPECT_EQ(s->number(Q("amt")), D("4321.50"));
    EXPECT_EQ(s->number(Q("price")), D("43.21"));
    EXPECT_EQ(s->text(Q("desa")), Q("MK"));
    EXPECT_EQ(s->recuid(), 1);
    EXPECT_EQ(colours(), (QStringList{Q("RED 6"), Q("BLUE 6")}));
    // The picture is taken only when the environment variable names a target file; a normal run
    // skips this block.
    const QString shot = qEnvironmentVariable("ZAV_SCREENSHOT");
    if (!shot.isEmpty()) {
        // The colour rows as the colour screen lists them, beside the ticked order line.
        auto* grid = new lst(Q("colourrows"), s.get());
        grid->setRowSource(LineEntryBase::colourSet(), {Q("colornm"), Q("pcs")});
        grid->setColumnWidths({120, 60});
        grid->setGeometry(s->width() - 220, 40, 200, 90);
        grid->show();
        s->resize(1200, 760);
        QTest::qWait(300);
        s->grab().save(shot);
    }
    // Another row while one is ticked: nothing changes.
    space(*s, 1);
    // Had the second row been taken, pieces would read 50 and recuid 2.
    EXPECT_EQ(s->number(Q("pcs")), D("40"));
    EXPECT_EQ(s->recuid(), 1);
    EXPECT_EQ(colours().size(), 2);
    // The ticked row again: unticked, the colour rows go.
    space(*s, 0);
    EXPECT_TRUE(colours().isEmpty());
    EXPECT_EQ(s->pending()->tickedLine(), 0);
}

TEST_F(SipLineTest, ColourScreenOverTheBalanceGivesThePieces)
{
    setSetting(Q("IS_CLRDES"), SettingValue::yesNo(true));
    auto s = open();
    space(*s, 0);
    // Pieces are zeroed first, so the 12 checked at the end can only come from the colour rows,
    // RED 6 + BLUE 6.
    s->setNumber(Q("pcs"), D("0"));
    bool colourFixed = false, piecesOpen = false;
    int rows = 0;
    // The handler is registered before piecesEntered because the modal screen blocks that call
    // until it is closed. What it sees is kept in locals and checked afterwards.
    zavtest::whenModal<invshow_coloradd>([&](invshow_coloradd* d) {
        colourFixed = !d->grid()->rowModel()->isEditableColumn(0);
        piecesOpen = d->grid()->rowModel()->isEditableColumn(1);
        rows = d->grid()->rowModel()->rowCount();
        d->escape();
    });
    s->piecesEntered();
    EXPECT_TRUE(colourFixed);
    EXPECT_TRUE(piecesOpen);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(s->number(Q("pcs")), D("12"));
}

TEST_F(SipLineTest, SaveAfterAPickStoresTheOrderLinesAmountAndPreparesTheNextLine)
{
    auto s = open();
    // The product's rate is not taken; its folding contractor is.
    EXPECT_EQ(s->number(Q("price")), Decimal());
    EXPECT_EQ(lookupId(s->contractor()), 3);
    EXPECT_FALSE(s->box(Q("baleno"))->isVisible());
    space(*s, 0);
    s->taxType()->setSeleval(1);
    ASSERT_TRUE(s->saveLine()) << responder.texts().join(u'|').toStdString();
    // The order's bale number C1 is stored as contno, while baleno, hidden on this screen, gets
    // the bill number 12. CONCAT_WS skips NULLs, so a column left NULL would shorten the text and
    // fail the comparison.
    EXPECT_EQ(text("SELECT CONCAT_WS('|', uid_recuid, pcs, amt, baleno, contno, ordno, orddt, id_mcont) FROM topenl WHERE uid = 200"),
              Q("1|40.00|4321.50|12|C1|ORD1|2024-04-01|3"));
    // The 40 saved pieces are added to the order line's used count: 60 + 40 = 100.
    EXPECT_EQ(text("SELECT CONCAT(pcsr, '') FROM tpzrl WHERE euid = 1"), Q("100.00"));
    EXPECT_EQ(entry.calcs, 1);
    EXPECT_EQ(entry.rebuilds, 1);
    EXPECT_EQ(entry.current, text("SELECT euid FROM topenl WHERE uid = 200").toLongLong());
    EXPECT_EQ(handover().euid21, entry.current);
    // Still open for the next line, which needs a fresh pick once the product is left.
    EXPECT_EQ(s->number(Q("pcs")), Decimal());
    EXPECT_EQ(s->number(Q("amt")), Decimal());
    s->productChosen();
    EXPECT_EQ(s->pending()->rowCount(), 1);
    s->setNumber(Q("pcs"), D("5"));
    s->setNumber(Q("amt"), D("50"));
    EXPECT_FALSE(s->saveLine());
    EXPECT_EQ(responder.texts().last(), Q("Please select Order/Assortment"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM topenl WHERE uid = 200"), Q("1"));
}

TEST_F(SipLineTest, EditedLineStandsTickedOnItsOrderLineAndClosesOnSave)
{
    // The used count of 100 already includes the 30 pieces of the line being edited. Those 30
    // count as open again while it is edited, which keeps the fully used order line in the list.
    ok("UPDATE tpzrl SET pcsr = 100 WHERE euid = 1");
    ok("INSERT INTO topenl (euid, uid, uid_recuid, pcs, amt, price, id_mprd, id_mstcat, id_mchart, id_mpack, id_mcomp, priceon) "
       "VALUES (91, 200, 1, 30, 900, 30, 20, 1, 1, 1, 1, 'P')");
    // Three bundles of ten.
    ok("INSERT INTO topnld (uid, euid, pcs, meter) VALUES (200, 91, 10, 3)");
    auto s = open(91);
    EXPECT_EQ(s->number(Q("amt")), D("900"));
    EXPECT_EQ(s->number(Q("pcs")), D("30"));
    ASSERT_EQ(s->pending()->rowCount(), 2);
    EXPECT_EQ(s->pending()->currentRow(), 0);
    EXPECT_EQ(s->pending()->tickedLine(), 1);
    // The limit is 100 - 100 + 30 = 30, so 31 is refused and 30 passes.
    s->setNumber(Q("pcs"), D("31"));
    EXPECT_FALSE(s->saveLine());
    EXPECT_EQ(responder.texts().last(), Q("Than/Pcs quantity is greater than from selected due list"));
    s->setNumber(Q("pcs"), D("30"));
    ASSERT_TRUE(s->saveLine()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(s->result(), QDialog::Accepted);
    // Saving hands back the old 30 and takes the new 30, so the count stays at 100 instead of
    // rising to 130.
    EXPECT_EQ(text("SELECT CONCAT(pcsr, '') FROM tpzrl WHERE euid = 1"), Q("100.00"));
}

TEST_F(SipLineTest, BundleRowsGivePiecesAndMeterFromTheCut)
{
    auto s = open();
    s->setNumber(Q("cut"), D("1.5"));
    ResultSet* b = rs(LineEntryBase::bundleSet());
    // Values go into the current row, so the set is placed on its first row before it is written.
    b->go(1);
    b->setValue(Q("bdl"), 12);
    b->setValue(Q("pcs"), 10);
    s->detailMoved();
    // 12 bundles of 10 give 120 pieces, and 120 x the cut of 1.5 gives 180 meters.
    EXPECT_EQ(s->number(Q("pcs")), D("120"));
    EXPECT_EQ(s->number(Q("meter")), D("180"));
}

TEST_F(SipLineTest, EmptyChartMasterRefusesWhateverTheSetting)
{
    ok("DELETE FROM mchart");
    auto s = open();
    // An order line and a tax type are chosen first, so the empty chart master is what the save
    // refuses on.
    space(*s, 0);
    s->taxType()->setSeleval(1);
    EXPECT_FALSE(s->saveLine());
    EXPECT_EQ(responder.texts().last(), Q("Error in Chart name"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM topenl WHERE uid = 200"), Q("0"));
}

TEST_F(SipLineTest, NewLineStartsOnPieceBasisWithoutTheLastLinesProduct)
{
    ok("INSERT INTO mprd (id, name, cut, priceon) VALUES (21, 'SILK', 1, 'M')");
    ok("INSERT INTO mpack (id, name) VALUES (2, 'ZZ BOX')");
    // This earlier line has the same book, branch and party as the new one, but product 21, which
    // is priced by the meter, and packing 2. Carrying anything over from it would show in the
    // checks below.
    ok("INSERT INTO topenl (euid, uid, id_mbook, id_mbrnch, id_mas, id_mprd, id_mpack) VALUES (95, 150, 6, 1, 10, 21, 2)");
    // The product is left unchosen, since open would otherwise put product 20 over whatever Load
    // had set.
    auto s = open(-9, false);
    EXPECT_EQ(s->text(Q("priceon")), Q("P"));
    EXPECT_NE(lookupId(s->product()), 21);
    EXPECT_NE(lookupId(s->packing()), 2);
}

TEST_F(SipLineTest, FieldChecksSayThisScreensPriceOnText)
{
    auto s = open();
    struct Case {
        const char* box;
        const char* text;
        const char* refusal;
    };
    // An empty refusal means the value is accepted. The trailing space in the first text is part
    // of what is compared.
    const Case cases[] = {
        {"priceon", "Q", "P=PCS, M=METER, K=KG., F = FOLD WISE "},
        {"priceon", "F", ""},
        {"fressec", "X", "F=Fress,S=Second,D=Defect,R=Regz."},
        {"cut", "0", "Zero Not Allowed"},
    };
    for (const Case& c : cases) {
        txt* b = s->box(Q(c.box));
        b->setText(Q(c.text));
        EXPECT_EQ(s->fieldRefusal(b), Q(c.refusal)) << c.box << " " << c.text;
    }
}

TEST_F(SipLineTest, PickedLineBringsItsIgnoreCutFlagToTheAmountAndTheSave)
{
    // ORD2 is measured by the meter whatever its product does; the grid stays the product's.
    ok("UPDATE tpzrl SET ignorecut = 1, meter = 75, priceon = 'M' WHERE euid = 2");
    struct Case {
        int row;
        bool flag;
        const char* meter;
        const char* amount;
    };
    // Without the flag the meter is pieces x cut: 40 x 2; with it the order's 75 stays.
    const Case cases[] = {{0, false, "80", "1728.40"}, {1, true, "75", "750"}};
    for (const Case& c : cases) {
        ok("DELETE FROM topenl WHERE uid = 200");
        ok("UPDATE tpzrl SET pcsr = IF(euid = 1, 60, 0)");
        auto s = open();
        space(*s, c.row);
        EXPECT_EQ(s->ignoreCut(), c.flag) << c.row;
        EXPECT_EQ(s->detailGrid(), 0) << c.row;
        s->cmdAmtCal();
        EXPECT_EQ(s->number(Q("meter")), D(c.meter)) << c.row;
        EXPECT_EQ(s->number(Q("amt")), D(c.amount)) << c.row;
        s->taxType()->setSeleval(1);
        ASSERT_TRUE(s->saveLine()) << responder.texts().join(u'|').toStdString();
        EXPECT_EQ(text("SELECT ignorecut FROM topenl WHERE uid = 200"), c.flag ? Q("1") : Q("0")) << c.row;
        // Choosing the product again takes its own flag back.
        s->product()->setSeleval(20);
        s->productChosen();
        EXPECT_FALSE(s->ignoreCut());
    }
}

// The stamp variant: the order's checks and balance as the plain screen, its stamp and fold
// stored; a line moved to another order line that the server refuses to update
// leaves both order lines and the line as they were.
TEST_F(SipLineTest, StampLineSavesAgainstTheOrderWithItsStamp)
{
    setSetting(Q("STAMPININV"), SettingValue::yesNo(true));
    // The stamp belongs to party 10, product 20 and packing 1, so the line gets its product and
    // packing before the stamp list is filled and stamp 5 chosen.
    ok("INSERT INTO mstamp (id, stamp, id_mas, id_mprd, id_mpack) VALUES (5, 'LION', 10, 20, 1)");
    auto s = open<invshowprdsipadd_stamp>();
    EXPECT_EQ(s->objectName(), Q("invshowprdsipadd_stamp"));
    space(*s, 0);
    s->taxType()->setSeleval(1);
    s->packing()->setSeleval(1);
    s->stamp()->onInitproc();
    s->stamp()->setSeleval(5);
    s->setNumber(Q("pcs"), D("41"));
    EXPECT_FALSE(s->saveLine());
    EXPECT_EQ(responder.texts().last(), Q("Than/Pcs quantity is greater than from selected due list"));
    s->setNumber(Q("pcs"), D("30"));
    ASSERT_TRUE(s->saveLine()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(text("SELECT CONCAT_WS('|', uid_recuid, pcs, id_mstamp, fold, baleno) FROM topenl WHERE uid = 200"),
              Q("1|30.00|5|100.00|12"));
    // Only the accepted save counts: 60 + 30 = 90, with nothing left from the refused 41.
    EXPECT_EQ(text("SELECT CONCAT(pcsr, '') FROM tpzrl WHERE euid = 1"), Q("90.00"));

    const qint64 line = text("SELECT euid FROM topenl WHERE uid = 200").toLongLong();
    auto e = open<invshowprdsipadd_stamp>(line);
    ASSERT_EQ(e->pending()->tickedLine(), 1);
    // The old tick has to be cleared first, because a key on another row is ignored while one is
    // ticked.
    space(*e, 0);   // cleared
    space(*e, 1);   // order line 2
    ASSERT_EQ(e->recuid(), 2);
    e->setNumber(Q("pcs"), D("30"));
    // The trigger makes the server refuse just the update of the challan line, so the test can see
    // whether the order balances move without it.
    ok("CREATE TRIGGER topenl_refuse BEFORE UPDATE ON topenl FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no lines today'");
    EXPECT_FALSE(e->saveLine());
    ok("DROP TRIGGER topenl_refuse");
    EXPECT_TRUE(responder.texts().last().contains(Q("no lines today"))) << responder.texts().last().toStdString();
    EXPECT_EQ(text("SELECT GROUP_CONCAT(pcsr ORDER BY euid) FROM tpzrl"), Q("90.00,0.00"));
    EXPECT_EQ(text(Q("SELECT CONCAT_WS('|', uid_recuid, pcs) FROM topenl WHERE euid = %1").arg(line)), Q("1|30.00"));
}
