// "TDS Calculated": the popup's grid, read-only or editable by the setting, the total kept as the
// sum of the three amounts, and the recalculating list worked again from its bill amount.
#include "mygrid.h"
#include "registry.h"
#include "resultset.h"
#include "rowsource.h"
#include "screenshot.h"
#include "tdspur.h"
#include "tdsview.h"
#include "tds.h"
#include "screens.h"
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }

// Builds the named set the popup works on, so it has to run before a tdsview is constructed. The
// figures agree with each other: 1 percent of 50050 is 500.5, held as 501; 2 percent and 1 percent
// of 501 are held as 10 and 5; the sum is 516.
void fill(bool withBillAmount)
{
    ResultSet* d = makeTdsDisp();
    const auto row = [d](const char* nm1, const char* vl1, const char* nm2, const char* vl2) {
        d->append({{Q("nm1"), Q(nm1)}, {Q("vl1"), QVariant::fromValue(Decimal::fromString(QString::fromLatin1(vl1)))}, {Q("nm2"), Q(nm2)},
                   {Q("vl2"), QVariant::fromValue(Decimal::fromString(QString::fromLatin1(vl2)))}});
    };
    // The bill amount goes on top and moves the other rows down by one, so the total is row 4 of
    // the plain set and row 5 of this one.
    if (withBillAmount) row("", "0", "Bill Amount", "50050");
    row("TDS %", "1", "TDS Amount", "501");
    row("TDS Edu. Cess %", "2", "TDS Edu.Cess Amount", "10");
    row("TDS Sec.Edu. Cess %", "1", "TDS Sec.Edu.Cess Amount", "5");
    row("", "0", "Total TDS Amount", "516");
}

// Rows of the result set count from 1 and rows of the grid from 0: amount(4) reads what the grid
// shows in row 3.
QString amount(int row) { return numOf(rs(kTdsDisp)->valueAt(row, Q("vl2"))).toString(2); }

// Types a cell's text as the grid's editor would hand it over.
void type(tdsview& v, int row, int col, const char* text)
{
    // Writing through the model does not move the current cell, so the totals wait until a test
    // calls setCurrentCell(). A failed ASSERT here leaves this helper but not the calling test.
    RowSourceModel* m = v.grid()->rowModel();
    ASSERT_TRUE(m->setData(m->index(row, col), Q(text), Qt::EditRole));
}

class TdsViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings outlast a test and several tests switch these on, so both go back to no before
        // each one.
        setSetting(Q("TDSEDITABLE"), SettingValue::yesNo(false));
        setSetting(Q("TDSCALCEDIT"), SettingValue::yesNo(false));
    }
    void TearDown() override { unUSE(kTdsDisp); }
};

} // namespace

TEST_F(TdsViewTest, ShowsTheFourRowsReadOnlyWithoutTheSetting)
{
    fill(false);
    tdsview v;
    EXPECT_EQ(v.windowTitle(), Q("TDS Calculated"));
    EXPECT_TRUE(v.isModal());
    QStringList heads;
    for (int c = 0; c < 4; ++c) heads << v.grid()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(heads, (QStringList{"TDS Desc", "TDS Rates", "Desc", "TDS Amount"}));
    EXPECT_EQ(v.grid()->model()->rowCount(), 4);
    EXPECT_EQ(v.grid()->model()->data(v.grid()->model()->index(3, 2)).toString().trimmed(), Q("Total TDS Amount"));
    for (int c = 0; c < 4; ++c) EXPECT_FALSE(v.grid()->model()->flags(v.grid()->model()->index(0, c)) & Qt::ItemIsEditable) << c;
    zavtest::shot(&v, "tdsview.png");
}

// Enter presses OK: from the read-only list at once, from an editable one after its last figure.
TEST_F(TdsViewTest, EnterPressesOk)
{
    // Each pass builds its own set and closes it at the end, so the second popup does not start
    // from the first one's rows.
    for (bool editable : {false, true}) {
        SCOPED_TRACE(editable);
        setSetting(Q("TDSEDITABLE"), SettingValue::yesNo(editable));
        fill(false);
        tdsview v;
        ASSERT_NE(v.okButton(), nullptr);
        EXPECT_EQ(v.okButton()->text(), Q("OK"));
        v.show();
        // Qt gives keyboard focus to widgets of the active window; without this and the processed
        // events, hasFocus() on the button would fail.
        QApplication::setActiveWindow(&v);
        v.grid()->setFocus();
        QApplication::processEvents();
        if (editable) {
            // Row 3, column 3 is the last amount of the four-row list, the one place from which
            // Enter goes on to the button.
            v.grid()->setCurrentCell(3, 3);
            QTest::keyClick(v.grid(), Qt::Key_Return);
            EXPECT_TRUE(v.isVisible()) << "Enter on the last figure moves to OK";
            EXPECT_TRUE(v.okButton()->hasFocus());
            QTest::keyClick(v.okButton(), Qt::Key_Return);
        } else {
            QTest::keyClick(v.grid(), Qt::Key_Return);
        }
        EXPECT_FALSE(v.isVisible());
        EXPECT_EQ(v.result(), QDialog::Accepted);
        unUSE(kTdsDisp);
    }
}

TEST_F(TdsViewTest, PlainListKeepsItsTotalTheSumOfTheAmounts)
{
    setSetting(Q("TDSEDITABLE"), SettingValue::yesNo(true));
    setSetting(Q("TDSCALCEDIT"), SettingValue::yesNo(true));   // four rows: plain all the same
    fill(false);
    tdsview v;
    EXPECT_FALSE(v.recalculating());
    const auto editable = [&](int c) { return bool(v.grid()->model()->flags(v.grid()->model()->index(0, c)) & Qt::ItemIsEditable); };
    EXPECT_FALSE(editable(0));
    EXPECT_TRUE(editable(1));
    EXPECT_FALSE(editable(2));
    EXPECT_TRUE(editable(3));
    type(v, 0, 3, "400");
    type(v, 0, 1, "9");
    // The move to another cell is what adds up the amounts again: 400 + 10 + 5 = 415. The typed
    // rate of 9 plays no part.
    v.grid()->setCurrentCell(1, 3);
    EXPECT_EQ(amount(4), Q("415.00"));
    EXPECT_EQ(amount(1), Q("400.00")) << "a rate changes no amount";
    // The set holds the new total at once; the grid's own text is checked after pending events
    // have run.
    QApplication::processEvents();
    EXPECT_EQ(v.grid()->model()->data(v.grid()->model()->index(3, 3)).toString().trimmed(), Q("415.00"));
}

TEST_F(TdsViewTest, RecalculatingListWorksTheAmountsFromTheBillAmount)
{
    setSetting(Q("TDSEDITABLE"), SettingValue::yesNo(true));
    setSetting(Q("TDSCALCEDIT"), SettingValue::yesNo(true));
    fill(true);
    tdsview v;
    ASSERT_TRUE(v.recalculating());
    type(v, 0, 3, "60000");
    v.grid()->setCurrentCell(1, 3);
    EXPECT_EQ(amount(2), Q("501.00")) << "only a move onto the first row works the amounts again";
    // Coming back to the bill row works everything from 60000: 1 percent is 600, then 2 percent
    // and 1 percent of that 600 are 12 and 6, and the sum is 618.
    v.grid()->setCurrentCell(0, 1);
    EXPECT_EQ((QStringList{amount(2), amount(3), amount(4), amount(5)}), (QStringList{"600.00", "12.00", "6.00", "618.00"}));
    QApplication::processEvents();
    zavtest::shot(&v, "tdsview-recalc.png");
    // A typed cess amount counts in the total at the next move.
    type(v, 2, 3, "20");
    // This move lands on row 3, not on the bill row, so the typed 20 is not overwritten by 12, and
    // the total becomes 600 + 20 + 6 = 626.
    v.grid()->setCurrentCell(3, 3);
    EXPECT_EQ(amount(5), Q("626.00"));
}

// The TDS menu: its ten screens in order; the TCS and transport RCM screens are outside this system.
TEST(TdsMenu, ListsTheTdsScreensAndNamesTheOthersOutside)
{
    // Has to come before makeScreen(), which finds the menu by its registered path.
    registerTdsMenu();
    std::unique_ptr<QDialog> d = makeScreen(Q("forms\\inv\\tds"));
    ASSERT_NE(d, nullptr);
    // static_cast checks nothing at run time, so the screen registered under this path has to be a
    // ReportMenu.
    auto* m = static_cast<ReportMenu*>(d.get());
    EXPECT_EQ(m->windowTitle(), Q("T.D.S./T.C.S."));
    QStringList captions, outside;
    for (const ReportButton& b : m->options().buttons) {
        captions << b.caption;
        if (isOutsideSystem(b.module)) outside << b.caption;
    }
    EXPECT_EQ(captions, (QStringList{"TDS Challan Feeding", "TDS Register", "TDS Deposited Details", "26Q", "Transport RCM Register",
                                     "TCS Liability Register", "TCS Challan Feeding", "TCS Deposite Detail",
                                     "TCS on Payment Paid to Credit Check Register", "TCS Collected in Purchase Bills Register"}));
    // One transport RCM and five TCS captions; the four others belong to the system. The test is
    // made on the button's module, not on its caption.
    EXPECT_EQ(outside.size(), 6);
    EXPECT_FALSE(outside.contains(Q("26Q")));
    EXPECT_NE(m->exitButton(), nullptr);
}
