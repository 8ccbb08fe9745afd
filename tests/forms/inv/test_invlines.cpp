// The lines area of the sales voucher entry on a real company-year database: the line-screen
// table as cases against recording screens, the item limit at each grid build, the line
// deletion's refusals, and the challan list's keys.
#include "testdb.h"
#include "voucherhosts.h"

#include "clist.h"
#include "handover.h"
#include "invlines.h"
#include "mygrid.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "txt.h"

#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Checks the lines area of the voucher entry on two levels: the functions that pick a line screen,
// a grid layout and its headings are run over sets of inputs, and a SalesLineArea is driven
// against real tables. The area asks for the voucher's state through a callback and reports back
// through two others, which the fixture turns into a counter and a flag. A test changes the line
// rows first and then calls build() so that the area takes them up. Messages are collected by the
// responder, and an answer has to be pushed before the call that asks for it.
void yes(const char* name, bool on) { setSetting(QString::fromLatin1(name), SettingValue::yesNo(on)); }

// The limit is put into the book and again into the finished family, so the wanted limit holds
// whatever voucherFamily makes of the book's value.
VoucherFamily family(const char* sub, int bktype, int limit = 0)
{
    SalesBook b;
    b.bktype = bktype;
    b.challansel = true;
    b.itemlmt = limit;
    VoucherFamily f = voucherFamily(QString::fromLatin1(sub), b, 1, false, FamilyScreen::Entry);
    f.itemLimit = limit;
    return f;
}

} // namespace

TEST(LineScreenTable, CasesAddAndEdit)
{
    // Starts each case from business type 1 with the other fields at their defaults, so the lines
    // below set only what makes a case differ.
    auto c = [](const char* sub, int bktype) {
        LineScreenCase x;
        x.subtype = QLatin1String(sub);
        x.bktype = bktype;
        x.busstype = 1;
        return x;
    };
    struct Case {
        const char* what;
        LineScreenCase c;
        bool edit;
        const char* screen;
        int row;
    };
    LineScreenCase scr2 = c("SCR", 1);
    scr2.crdtype = 2;
    LineScreenCase felt = c("SLI", 1);
    felt.busstype = 4;
    LineScreenCase sip = c("SIP", 1);
    sip.chzrlselect = sip.orderSelect = true;
    // Copied from the slip above, so the stamp flag alone accounts for the other screen; the row
    // stays 4.
    LineScreenCase sipStamp = sip;
    sipStamp.stampininv = true;
    LineScreenCase sli = c("SLI", 2);
    sli.costcenter = true;
    // Run both ways below: the same input gives row 10 when adding and row 4 when editing, so the
    // edit flag must reach the table.
    LineScreenCase fromOrder = c("SIP", 1);
    fromOrder.fromOrderLine = true;
    LineScreenCase grey = c("SIP", 3);
    grey.busstype = 6;
    LineScreenCase inward = c("SIP", 2);
    inward.inwardList = true;
    LineScreenCase stock = c("SLI", 2);
    // Differs from the inward stock case in one flag. Both expect row 8 but different screens, so
    // the row number alone does not settle the screen.
    LineScreenCase tgr = stock;
    tgr.istgrpt = true;
    const Case cases[] = {
        {"credit note, amount only", scr2, false, "invshowprdadd_scr_desa", 1},
        {"felt business", felt, false, "invshowffpprdadd", 3},
        {"slip of a party order", sip, false, "invshowprdsipadd", 4},
        {"slip of a party order, stamps", sipStamp, false, "invshowprdsipadd_stamp", 4},
        {"cost-centre job invoice", sli, false, "invshowprocprdadd", 6},
        {"trading slip line of an order, add", fromOrder, false, "invshowprdadd", 10},
        {"trading slip line of an order, edit", fromOrder, true, "invshowprdsipadd", 4},
        {"grey slip of business 6, add", grey, false, "invshowgreysalesprdadd", 5},
        {"grey slip of business 6, edit", grey, true, "invshowprdadd3", 7},
        {"job slip, inward list", inward, false, "invshowprdadd_out_inward_list", 9},
        {"job invoice, inward stock", stock, false, "invshowprdadd_out_inward_stock", 8},
        {"job invoice, meter report", tgr, false, "invshowprdadd", 8},
        {"others", c("SHI", 1), false, "invshowprdadd", 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Set back for each case: no expected row is 0, so a call that leaves the row unwritten
        // fails instead of passing on the previous case's value.
        int row = 0;
        EXPECT_EQ(lineScreenFor(k.c, k.edit, &row), QStringLiteral("forms\\inv\\") + QLatin1String(k.screen));
        EXPECT_EQ(row, k.row);
    }
    // The row pointer may be left out, as here.
    EXPECT_TRUE(isOutsideSystem(lineScreenFor(inward, false)));
}

TEST(LineGridLayouts, ChosenByBookAndHeadingsInOrder)
{
    // Some of these calls form pairs that isolate one argument: 'd' and 'e' differ only in the
    // last flag, 'f' and 'g' only in the fourth argument, 3 against 2.
    EXPECT_EQ(lineLayoutFor(QStringLiteral("SCR"), 2, 1, 1, false, false), 'a');
    EXPECT_EQ(lineLayoutFor(QStringLiteral("SCD"), 1, 1, 1, false, false), 'h');
    EXPECT_EQ(lineLayoutFor(QStringLiteral("SLI"), 0, 4, 1, false, false), 'b');
    EXPECT_EQ(lineLayoutFor(QStringLiteral("PZR"), 0, 1, 1, false, false), 'c');
    EXPECT_EQ(lineLayoutFor(QStringLiteral("SLI"), 0, 1, 2, true, false), 'd');
    EXPECT_EQ(lineLayoutFor(QStringLiteral("SLI"), 0, 1, 2, true, true), 'e');
    EXPECT_EQ(lineLayoutFor(QStringLiteral("SIP"), 0, 1, 3, false, false), 'f');
    EXPECT_EQ(lineLayoutFor(QStringLiteral("SIP"), 0, 1, 2, false, false), 'g');
    // Joining the headings checks their texts, their number and their order in one comparison.
    EXPECT_EQ(lineLayoutHeadings('a').join(u','), QStringLiteral("Description,HSN/SAC,Amount,Tax Type"));
    EXPECT_EQ(lineLayoutHeadings('h').join(u','),
              QStringLiteral("Product,Bale No,Pcs,Cut,Meter,Full Meter,F/S,P.On,Rate,Amount,Sp.Rate,S.Net,Tax"));
}

class LineAreaTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        clearSettings();
        // Settings and hand-over are shared by the whole program, so what an earlier test left
        // there must go before the area reads it.
        handover() = HandOver();
        ctx().busstype = 1;
        ctx().usercd = QStringLiteral("000002");
        ctx().dtendfyr = QDate(2025, 3, 31);
        for (const char* t : {"tslsl", "tslsld", "topenh", "topenl", "topnld", "mprd", "mstcat", "udata"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // The user code matches ctx().usercd and the form code matches st.menuid; changing one of
        // them alone would part the rights row from the voucher.
        ok("INSERT INTO udata (ucode, fcd, lv) VALUES ('000002', 'salinv', 1)");
        ok("INSERT INTO mprd (id, name) VALUES (1, 'POPLIN')");
        ok("INSERT INTO mstcat (id, name) VALUES (1, 'GST 5%')");
        openDeleteWindow(3600);
        st.family = family("SLI", 1, 10);
        st.menuid = QStringLiteral("salinv");
        st.uid = 50;
        st.book = 3;
        st.party = 3;
        st.date = QDate(2024, 4, 20);
        st.billNo = QStringLiteral("501");
        // Returns a copy of st as it stands at the moment of the call, so a change to st needs no
        // new callback.
        area.state = [this] { return st; };
        area.runTotals = [this] { ++totals; };
        area.linesPresent = [this](bool on) { footer = on; };
    }
    void TearDown() override
    {
        // The screen makers a test registers hold references to its local variables, so they must
        // not outlive it.
        clearScreens();
        DbTest::TearDown();
    }
    void lines(int n, int from = 1, int buid = 0)
    {
        for (int i = from; i < from + n; ++i)
            ok(QStringLiteral("INSERT INTO tslsl (euid, uid, id_mprd, id_mstcat, pcs, meter, amt, uid_buid) VALUES (%1, 50, 1, 1, 2, 10.5, 100, %2)")
                   .arg(QString::number(i), QString::number(buid)));
    }
    // Puts title and text into one string, in the order shown. The titles are spelled differently
    // from message to message, so they are compared exactly.
    QStringList errors() const
    {
        QStringList out;
        for (const msg::Shown& s : responder.shown()) out << s.title + u'|' + s.text;
        return out;
    }

    LineAreaState st;
    SalesLineArea area;
    // Counts the runs of the totals, so a refused action can be shown to have started none.
    int totals = 0;
    bool footer = false;
};

TEST_F(LineAreaTest, ItemLimitAtEachBuild)
{
    area.build();
    EXPECT_FALSE(area.panel->isEnabled());
    EXPECT_FALSE(footer);
    lines(9);
    area.build();
    EXPECT_TRUE(area.panel->isEnabled());
    EXPECT_TRUE(area.btnAdd->isEnabled());
    EXPECT_TRUE(footer);
    // 9 lines of 10.5 meter make 94.50.
    EXPECT_EQ(area.totalMeter().toString(2), QStringLiteral("94.50"));
    // The tenth line reaches the limit of 10: Add goes off, but no message appears yet.
    lines(1, 10);
    area.build();
    EXPECT_FALSE(area.btnAdd->isEnabled());
    EXPECT_TRUE(responder.shown().isEmpty());
    // Challans copied in take the voucher past its limit: said at every build.
    lines(1, 11, 7);
    area.build();
    area.build();
    const QString over = QStringLiteral("ZAV:Error|Invoice Item Limit is over, Limit is 10");
    EXPECT_EQ(errors(), QStringList({over, over}));
}

// The line screens open through the screen registry with the line's hand-over values.
TEST_F(LineAreaTest, AddAndEditOpenTheTablesScreen)
{
    QStringList opened;
    HandOver seen;
    for (const char* p : {"invshowprdadd", "invshowprdsipadd"})
        registerScreen(QStringLiteral("forms\\inv\\") + QLatin1String(p), [&opened, &seen, p]() -> std::unique_ptr<QDialog> {
            // Records the hand-over at the moment of opening, then returns no dialog, so nothing
            // waits for input and the area has to cope with a null screen.
            opened << QLatin1String(p);
            seen = handover();
            return nullptr;
        });
    lines(2);
    area.build();
    area.addLine();
    // A new line is handed over as -9 with the add mode on; an edited line goes with its own
    // number and the add mode off.
    EXPECT_EQ(seen.euid21, -9);
    EXPECT_TRUE(seen.addmode21);
    EXPECT_EQ(seen.uid21, 50);
    EXPECT_EQ(seen.invItemLimit21, 10);
    area.setCurrentLine(2);
    area.editLine();
    EXPECT_EQ(seen.euid21, 2);
    EXPECT_FALSE(seen.addmode21);
    EXPECT_EQ(opened, QStringList({QStringLiteral("invshowprdadd"), QStringLiteral("invshowprdadd")}));
    // No line has number 99, so the edit ends in a message and opens no screen.
    area.setCurrentLine(99);
    area.editLine();
    EXPECT_EQ(errors().last(), QStringLiteral("ZAV::Error|Cant Edit, Please Select One!!"));
    // A new line's screen left without a save: Edit then takes the grid's current line again.
    area.build();
    area.grid->setCurrentRow(1);
    area.addLine();
    area.editLine();
    EXPECT_EQ(seen.euid21, 2);
    EXPECT_FALSE(seen.addmode21);
}

// A new line's screen starts on the product and tax type of the line the grid stands on.
TEST_F(LineAreaTest, CurrentLineValuesForANewLine)
{
    EXPECT_EQ(area.currentLineValues().product, 0);
    lines(2);
    ok("INSERT INTO mprd (id, name) VALUES (7, 'CAMBRIC')");
    ok("INSERT INTO mstcat (id, name) VALUES (4, 'GST 12%')");
    ok("UPDATE tslsl SET id_mprd = 7, id_mstcat = 4 WHERE euid = 2");
    area.build();
    area.setCurrentLine(2);
    const HostLine d = area.currentLineValues();
    EXPECT_EQ(d.euid, 2);
    EXPECT_EQ(d.product, 7);
    EXPECT_EQ(d.taxType, 4);
    area.setCurrentLine(1);
    EXPECT_EQ(area.currentLineValues().product, 1);
}

TEST_F(LineAreaTest, DeleteRefusesTheOnlyLineAndChallanLines)
{
    lines(1);
    area.build();
    area.deleteLine();
    EXPECT_EQ(errors().last(), QStringLiteral("ZAV:Report|At Least One item require in Voucher, If you want to delete complete "
                                              "Voucher. Please Exit and delete by F4"));
    // With a second line the only-line rule no longer applies, and the link to challan 7 is what
    // stops the deletion.
    lines(1, 2, 7);
    area.setCurrentLine(2);
    area.build();
    EXPECT_FALSE(area.btnDelete->isEnabled());
    // Yes is ready, so a line that stays was kept by the refusal and not by a No.
    responder.push({msg::Answer::Yes});
    area.deleteLine();
    EXPECT_EQ(errors().last(), QStringLiteral("ZAV:Error|Entry Linked From Challan/Slip/Order/G.D., Can't Delete"));
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM tslsl")).toInt(), 2);
    EXPECT_EQ(totals, 0);
    // A hand-typed line goes, and the totals run.
    lines(1, 3);
    area.setCurrentLine(3);
    area.build();
    responder.push({msg::Answer::Yes});
    area.deleteLine();
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT GROUP_CONCAT(euid ORDER BY euid) FROM tslsl")).toString(), QStringLiteral("1,2"));
    EXPECT_EQ(totals, 1);
}

TEST_F(LineAreaTest, ChallanListKeys)
{
    // By date the challans stand as 9, 120 and 12 on rows 0, 1 and 2. Only the last, uid 13, gets
    // a line and a meter detail, so it is the one that can be copied.
    ok("INSERT INTO topenh (uid, psno, date, id_mas, pcs, amt, uid_buid) VALUES "
       "(11, '9', '20240401', 3, 2, 20, 0), (12, '120', '20240402', 3, 4, 40, 0), (13, '12', '20240403', 3, 5, 50, 0)");
    ok("INSERT INTO topenl (euid, uid, pcs, amt, id_mprd, id_mstcat) VALUES (31, 13, 5, 50, 1, 1)");
    ok("INSERT INTO topnld (uid, euid, meter) VALUES (13, 31, 12)");
    lines(1);
    area.build();
    area.show();
    ASSERT_TRUE(area.switchPage());
    lst* l = area.challans->list1();
    EXPECT_EQ(area.pages->currentIndex(), 1);
    // Keys typed on the list gather in the search box and move the current row as they come.
    QTest::keyClicks(l, QStringLiteral("12"));
    EXPECT_EQ(l->currentRow(), 1);
    EXPECT_EQ(area.searchBox->text(), QStringLiteral("12"));

    // Copy mode: Space copies the challan of row 2 ("12" is the first number beginning so, by date).
    yes("CHCOPYMODE", true);
    l->setCurrentRow(2);
    QTest::keyClick(l, Qt::Key_Space);
    // The copied line carries the challan's uid in uid_buid, and the meter detail is copied along
    // with it under voucher 50.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM tslsl WHERE uid_buid = 13")).toInt(), 1);
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM tslsld WHERE uid = 50")).toInt(), 1);
    EXPECT_EQ(area.challanPcs().toString(2), QStringLiteral("5.00"));
    EXPECT_EQ(area.lineCount(), 2);
    EXPECT_EQ(totals, 1);
    // Space on a copied challan takes it out again: the typed line alone is left, and the challan
    // pcs fall from 5.00 to 0.00.
    QTest::keyClick(l, Qt::Key_Space);
    EXPECT_EQ(area.lineCount(), 1);
    EXPECT_EQ(area.challanPcs().toString(2), QStringLiteral("0.00"));

    area.searchBox->setText(QStringLiteral("77"));
    EXPECT_FALSE(area.searchEntered());
    EXPECT_EQ(errors().last(), QStringLiteral("Zav:Error|Entry Not Found"));
    // The same call leads back from the challan page to the lines.
    ASSERT_TRUE(area.switchPage());
    EXPECT_EQ(area.pages->currentIndex(), 0);
}
