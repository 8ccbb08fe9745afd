// The TDS challan screens on a real company-year database: the list's order, display, stepping
// and delete; the entry's proposal, first save and leaving; the line screen's bill ticks.
#include "testdb.h"

#include "clist.h"
#include "context.h"
#include "handover.h"
#include "mygrid.h"
#include "resultset.h"
#include "rights.h"
#include "rowsource.h"
#include "screens.h"
#include "screenshot.h"
#include "tdsshow.h"
#include "tdsshowadd.h"
#include "tdsshowlnadd.h"
#include "txt.h"

#include <QLabel>
#include <QPushButton>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// Filled by the screen factory that SetUp registers. It is global and outlives a test, so it has
// to be emptied before the next test compares it.
QStringList g_opened;

// SetUp leaves the same few masters for each test, and challans() adds the sample rows on top.
// Tests that open the entry or line screen put their choice into handover() before Load(), which
// reads it. Answers to message boxes are queued in responder before the call that asks.
class TdsScreensTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // With these tables emptied, a test can count a whole table, as with the 4 rows of tdsh
        // after a refused delete.
        for (const char* t : {"mas", "mbook", "mastds", "mtdsnt", "ttdsl", "tdsh", "tdsl", "zlgr", "olgr", "udata"})
            ok(QStringLiteral("DELETE FROM %1").arg(L(t)));
        // Must match the ucode of the udata row added below, which holds this user's tdsmanage
        // level.
        ctx().usercd = L("000002");
        openDeleteWindow(3600);
        // The year takes in sample challans 1 to 3 and shuts out the one dated 1 January 2016.
        ctx().dtbegfyr = QDate(2017, 4, 1);
        ctx().dtendfyr = QDate(2018, 3, 31);
        ok("INSERT INTO udata (ucode, fcd, lv) VALUES ('000002', 'tdsmanage', 1)");
        // Party 30 gets a mastds row below and party 31 gets none, so the list has to show both
        // the 194C suffix and the error text.
        ok("INSERT INTO mas (id, name, city) VALUES (30, 'SUPPLIER S', 'SURAT'), (31, 'NO SETUP', 'PUNE'), (27, 'TDS PAYABLE', '')");
        ok("INSERT INTO mtdsnt (id, name, ntype, id_mas) VALUES (1, '194C', 1, 27)");
        ok("INSERT INTO mastds (id_mas, id_mtdsnt, tdsrate, posttype) VALUES (30, 1, 2, 'C')");
        ok("INSERT INTO mbook (id, book, bktype, notpost, retbus) VALUES (10, 'TDS', 0, 0, 0)");
        g_opened.clear();
        clearScreens();
        // Registered after clearScreens(), which would otherwise wipe it. Because it returns
        // nullptr, no dialog opens to hold up the test; the log entry alone shows that the screen
        // was asked for.
        registerScreen(L("forms\\inv\\tdsshowlnadd"), []() -> std::unique_ptr<QDialog> {
            g_opened << L("tdsshowlnadd");
            return nullptr;
        });
        responder.clear();
    }
    void TearDown() override
    {
        clearScreens();
        DbTest::TearDown();
    }
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    // Reads what the grid displays, not what is stored: a crdate of 20170605 comes back as
    // 05/06/2017.
    QString cell(mygrid* g, int row, int col) { return g->model()->data(g->model()->index(row, col)).toString().trimmed(); }
    // Challans: 3 (1 May), 2 (10 June, serial 1), 1 (10 June, serial 2), and 4 of the year before.
    void challans()
    {
        // On 10 June uid and serial run against each other, so a list sorted by uid would fail the
        // order check. Serial 9 of the 2016 challan is the reason a newly saved one takes 10.
        ok("INSERT INTO tdsh (uid, slno, `date`, challanno, bsrcode) VALUES (1, 2, '20170610', 'C-2', '0510'), (2, 1, '20170610', 'C-1', ''),"
           "(3, 1, '20170501', 'C-0', ''), (4, 9, '20160101', 'OLD', '')");
        // Challan 1 adds up to 1000 + 500 = 1500 credit and 12 + 5 = 17 deposit; summing tdsamt in
        // place of tds would give 15. Challan 3 has no lines.
        ok("INSERT INTO tdsl (euid, uid, id_mas, cramt, crdate, tdsamt, tds, tdsrate, iscontradr, id_masdr) VALUES "
           "(1, 1, 30, 1000, '20170605', 10, 12, 1, 1, 27), (2, 1, 31, 500, '20170606', 5, 5, 1, 0, 0), (3, 2, 30, 100, '', 1, 1, 1, 0, 0)");
        // chuid holds the euid of the challan line that took the bill, not the uid of the challan;
        // both happen to be 1 here. tdsch 1 marks the bill as taken.
        ok("INSERT INTO ttdsl (uid, id_mbook, id_mas, `date`, bn, billamt, tdsamt, tdstot, tdsch, chuid) VALUES "
           "(1, 3, 30, '20170601', 'B1', 1000, 10, 10, 1, 1)");
    }
};

} // namespace

TEST_F(TdsScreensTest, ListStepsByDateAndSerialFromTheLastAndShowsTheLines)
{
    challans();
    tdsshow s;
    s.Load();
    EXPECT_EQ(s.windowTitle(), L("TDS"));
    EXPECT_EQ(s.challans(), (QVector<qint64>{3, 2, 1})) << "the working year only, by date then serial";
    EXPECT_EQ(s.text(L("slno")), L("2"));
    EXPECT_EQ(s.text(L("challanno")), L("C-2"));
    EXPECT_EQ(s.text(L("date")), L("10/06/2017"));
    EXPECT_EQ(s.creditTotal(), L("1500.00"));
    EXPECT_EQ(s.depositTotal(), L("17.00"));
    EXPECT_EQ(cell(s.grid(), 0, 0), L("SUPPLIER S 194C"));
    EXPECT_EQ(cell(s.grid(), 1, 0), L("**NO SETUP -Err"));
    EXPECT_EQ(cell(s.grid(), 0, 2), L("05/06/2017"));
    EXPECT_EQ(cell(s.grid(), 0, 12), L("Y"));
    EXPECT_EQ(cell(s.grid(), 0, 13), L("TDS PAYABLE"));
    QStringList captions;
    for (QPushButton* b : {s.btnAdd, s.btnEdit, s.btnDelete, s.btnFirst, s.btnLast, s.btnPrev, s.btnNext, s.btnExit}) captions << b->text();
    EXPECT_EQ(captions, (QStringList{"Add (F2)", "Edit (F3)", "Del (F4)", "First (Home)", "Last (End)", "Prev (PgUp)", "Next (PgDwn)", "Exit"}));
    // Load() stopped on the last challan, uid 1, so this step has nowhere to go.
    s.btnNext->click();
    EXPECT_EQ(s.invuid(), 1) << "Next stays on the last";
    s.btnPrev->click();
    EXPECT_EQ(s.invuid(), 2);
    EXPECT_EQ(s.creditTotal(), L("100.00"));
    s.btnFirst->click();
    s.btnPrev->click();
    EXPECT_EQ(s.invuid(), 3) << "Prev stays on the first";
    // Challan 3 has no lines, so the total must fall to zero and not keep the 100.00 of challan 2.
    EXPECT_EQ(s.creditTotal(), L("0.00"));
    s.btnLast->click();
    zavtest::shot(&s, "tdsshow.png");
    // The entry on the same challan.
    HandOver& h = handover();
    h.uid21 = 1;
    h.addmode21 = false;
    tdsshowadd e;
    ASSERT_TRUE(e.Load());
    EXPECT_EQ(e.heading->text(), L("TDS Challan : EDIT Mode"));
    EXPECT_EQ(e.challanNoBox->text(), L("C-2"));
    EXPECT_EQ(e.creditTotal(), L("1500.00"));
    EXPECT_EQ(cell(e.grid, 1, 0), L("NO SETUP")) << "the entry shows the name only";
    EXPECT_FALSE(e.btnAdd->isEnabled()) << "line buttons wait for a save or the grid";
    zavtest::shot(&e, "tdsshowadd.png");
}

TEST_F(TdsScreensTest, DeleteAsksThenRemovesAllAndShowsTheNeighbour)
{
    challans();
    tdsshow s;
    s.Load();
    // Queued first, because the question is asked and answered inside deleteChallan().
    responder.push(msg::Answer::No);
    EXPECT_FALSE(s.deleteChallan());
    EXPECT_EQ(responder.shown().last().text, L("Are you sure to delete this Challan"));
    EXPECT_EQ(responder.shown().last().title, L("Confirm"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM tdsh").toInt(), 4);
    responder.push(msg::Answer::Yes);
    ASSERT_TRUE(s.deleteChallan());
    EXPECT_EQ(one("SELECT COUNT(*) FROM tdsl WHERE uid = 1").toInt(), 0);
    // The bill row itself stays. Its mark and its link go back to 0, the state in which the line
    // screen offers a bill.
    EXPECT_EQ(one("SELECT CONCAT(tdsch, ':', chuid) FROM ttdsl"), L("0:0"));
    EXPECT_EQ(s.invuid(), 2) << "the last one gone, the one before it";
    EXPECT_EQ(s.challans(), (QVector<qint64>{4, 3, 2})) << "read again without the year limit";
    // After the reread the first challan is 4, of 2016, so this delete works on a row outside the
    // working year and moves on to 3.
    s.btnFirst->click();
    responder.push(msg::Answer::Yes);
    ASSERT_TRUE(s.deleteChallan());
    EXPECT_EQ(s.invuid(), 3) << "any other, the one after it";
}

TEST_F(TdsScreensTest, NewChallanProposesTheSerialAndTheFirstSaveOpensTheLine)
{
    challans();
    HandOver& h = handover();
    h.uid21 = 0;
    h.addmode21 = true;
    tdsshowadd e;
    ASSERT_TRUE(e.Load());
    EXPECT_EQ(e.heading->text(), L("TDS Challan : ADD Mode"));
    // The highest serial in the working year is 2, so 3 is proposed; the 9 of 2016 is not counted
    // until the save, which gives 9 + 1 = 10.
    EXPECT_EQ(e.serialBox->text().trimmed(), L("3"));
    EXPECT_EQ(e.dateBox->value().toDate(), QDate(2017, 6, 10));
    EXPECT_EQ(e.btnEdit->text(), L("Edit {F3)"));
    EXPECT_FALSE(e.btnAdd->isEnabled());
    e.dateBox->setValue(QDate());
    EXPECT_FALSE(e.cmdsave());
    EXPECT_EQ(responder.shown().last().text, L("Blank date not allowed"));
    e.dateBox->setValue(QDate(2017, 7, 1));
    ASSERT_TRUE(e.cmdsave());
    // Exactly one entry: the save refused for its blank date opened no line screen.
    EXPECT_EQ(g_opened, QStringList{L("tdsshowlnadd")});
    EXPECT_TRUE(e.btnAdd->isEnabled());
    const qint64 uid = e.challan();
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT(slno, ':', `date`) FROM tdsh WHERE uid = %1").arg(uid)), L("10:20170701"))
        << "the serial taken again at the save, over all challans";
    // Left without lines: the challan goes.
    e.exitEntry();
    EXPECT_EQ(responder.shown().last().text, L("Please Wait Posting Data in Ledger"));
    // The registered line screen added nothing to tdsl, so leaving finds the challan empty and
    // removes the row the first save wrote.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM tdsh WHERE uid = %1").arg(uid)).toInt(), 0);
}

TEST_F(TdsScreensTest, LineScreenTicksBillsAndSavesThem)
{
    challans();
    ok("INSERT INTO ttdsl (uid, id_mbook, id_mas, `date`, bn, billamt, tdsrt, tdsamt, tdseamt, tdshamt, tdstot, tdsch, chuid) VALUES "
       "(2, 3, 30, '20170602', 'B2', 2000, 1, 20, 1, 1, 22, 0, 0), (3, 3, 30, '20170603', 'B3', 3000, 1, 30, 0, 0, 30, 0, 0),"
       "(4, 3, 30, '20170604', 'B4', 100, 0, 0, 0, 0, 0, 0, 0)");
    HandOver& h = handover();
    h.uid21 = 2;
    h.euid21 = 0;
    h.addmode = true;
    h.crDt21 = L("20170615");
    h.callFromForm1 = nullptr;
    tdsshowlnadd l;
    ASSERT_TRUE(l.Load());
    EXPECT_EQ(l.windowTitle(), L("TDS Challan"));
    l.chooseParty(30);
    EXPECT_EQ(l.billCount(), 2) << "free bills with TDS only: not B1 (another line's), not B4 (no TDS)";
    // Set before the ticks, so that the later check can show that ticking fills the other boxes
    // and leaves this one alone.
    l.interestBox->setValue(QVariant::fromValue(Decimal(7)));
    ASSERT_TRUE(l.toggleBill(0));
    ASSERT_TRUE(l.toggleBill(1));
    // TDS is 20 + 30, cess is B2's 1 + 1 with nothing from B3, and credit is the bill amounts 2000
    // + 3000.
    EXPECT_EQ(numOf(l.tdsBox->value()).toString(2), L("50.00"));
    EXPECT_EQ(numOf(l.cessBox->value()).toString(2), L("2.00"));
    EXPECT_EQ(numOf(l.creditBox->value()).toString(2), L("5000.00"));
    EXPECT_EQ(numOf(l.interestBox->value()).toString(2), L("7.00")) << "typed amounts are kept";
    ASSERT_TRUE(l.cmdsave());
    // The stored tds is 50 + 2 + 7 interest = 59. Challan 2 already has a line of this party with
    // cramt 100, so cramt = 5000 picks out the new one.
    EXPECT_EQ(one("SELECT CONCAT(cramt, ':', tdsamt, ':', cess, ':', tds, ':', crdate) FROM tdsl WHERE uid = 2 AND id_mas = 30 AND cramt = 5000"),
              L("5000.00:50.00:2.00:59.00:20170615"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM ttdsl t JOIN tdsl l ON l.euid = t.chuid WHERE t.tdsch = 1 AND l.cramt = 5000").toInt(), 2);
    // The next line starts empty; no bill ticked: the rate and the credit make the TDS.
    l.chooseParty(30);
    // B2 and B3 were taken by the save just made, B1 was taken before, and B4 has no TDS.
    EXPECT_EQ(l.billCount(), 0);
    l.creditBox->setValue(QVariant::fromValue(Decimal(1234)));
    l.rateBox->setValue(QVariant::fromValue(Decimal::fromString(u"1.5")));
    l.rateLeft();
    // 1234 at 1.5 percent is 18.51. rateLeft() is called by hand in place of the focus leaving the
    // rate box.
    EXPECT_EQ(numOf(l.tdsBox->value()).toString(2), L("18.51"));
}
