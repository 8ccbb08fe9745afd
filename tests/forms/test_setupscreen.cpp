// The settings screen: the rows it lists, and each kind of value stored and read back.
#include "clist.h"
#include "lbl.h"
#include "registry.h"
#include "resultset.h"
#include "setup.h"
#include "testdb.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the settings screen over psetup, where TYPE decides which column holds a setting's value:
// 1 LVALUE, 2 DVALUE, 3 CVALUE, 4 NVALUE; the row of type 5 has its value in AVALUE. A test
// normally picks a setting with chooseMvar(), calls editValue(), fills the box for that kind and
// calls saveValue(), then reads the column back through stored(). Messages gather in the shared
// responder, so a test can check what was said and how often. Some tests also reload the registry
// to check how stored values are read.
class SetupScreen : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ok(QStringLiteral("DELETE FROM psetup"));
        // Seven rows, deliberately out of caption order: the TCS row goes in first but must be
        // listed last. Two rows share a caption and differ only in MVAR.
        ok(QStringLiteral(
            "INSERT INTO psetup (`SETUP`, MVAR, `DESC`, `TYPE`, LVALUE, DVALUE, CVALUE, NVALUE, AVALUE) VALUES "
            "('TCS:TCS ON SALES APPLICABLE', 'TCSAPPL', 'Charge TCS on sales', 1, 1, '', '', 0, 0),"
            "('Acc:BOOKS LOCKED UPTO', 'LOCKDT', 'Lock date', 2, 0, '20240331', '', 0, 0),"
            "('Cmp:PRINT NAME', 'PRNNAME', 'Name on prints', 3, 0, '', 'OLD NAME', 0, 0),"
            "('Acc:INTEREST RATE', 'INTRATE', 'Interest', 4, 0, '', '', 18.5, 0),"
            "('Acc:CASH ACCOUNT', 'CASHAC', 'Posting', 5, 0, '', '', 0, 12),"
            "('Cmp:SAME CAPTION', 'SAMEA', 'First', 3, 0, '', 'A', 0, 0),"
            "('Cmp:SAME CAPTION', 'SAMEB', 'Second', 3, 0, '', 'B', 0, 0)"));
    }
    // The cast lets columns of different types be compared as text. Both arguments are pasted into
    // the statement, so pass plain column names and ids without quotes.
    QVariant stored(const char* mvar, const char* column)
    {
        return db()->scalar(QStringLiteral("SELECT CAST(%1 AS CHAR) FROM psetup WHERE MVAR = '%2'")
                                .arg(QLatin1String(column), QLatin1String(mvar)));
    }
};

TEST_F(SetupScreen, ListsTypesOneToFourInOrderOfCaption)
{
    setup s;
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Softwares Parameters"));
    ResultSet* r = rs(kSetupListAlias);
    // Six of the seven rows remain, as CASHAC has type 5. Rows of the result set count from 1, so
    // the last is row 6.
    ASSERT_EQ(r->rowCount(), 6);
    EXPECT_EQ(r->valueAt(1, QStringLiteral("SETUP")).toString().trimmed(), QStringLiteral("Acc:BOOKS LOCKED UPTO"));
    EXPECT_EQ(r->valueAt(6, QStringLiteral("SETUP")).toString().trimmed(), QStringLiteral("TCS:TCS ON SALES APPLICABLE"));
    for (int i = 1; i <= r->rowCount(); ++i) EXPECT_NE(r->valueAt(i, QStringLiteral("MVAR")).toString().trimmed(), QStringLiteral("CASHAC"));
    // The first row shown in every box.
    EXPECT_EQ(s.nameBox()->text(), QStringLiteral("Acc:BOOKS LOCKED UPTO"));
    EXPECT_EQ(s.dateBox()->text(), QStringLiteral("31/03/2024"));
    // Showing a value does not open it for typing; the box stays disabled until editValue().
    EXPECT_FALSE(s.dateBox()->isEnabled());
}

TEST_F(SetupScreen, EditAndSaveEachKindOfValue)
{
    setup s;
    // Yes/No: "No" stores 2, which the registry reads as false.
    ASSERT_TRUE(s.chooseMvar(QStringLiteral("TCSAPPL")));
    s.editValue();
    EXPECT_TRUE(s.editing());
    EXPECT_TRUE(s.yesNoBox()->isEnabled());
    // The list and Exit are locked during an edit, so the chosen setting cannot change under a
    // half-entered value.
    EXPECT_FALSE(s.parameterList()->isEnabled());
    EXPECT_FALSE(s.exitButton()->isEnabled());
    EXPECT_EQ(s.yesNoBox()->currentText(), QStringLiteral("Yes"));
    // Index 0 is "Yes" and index 1 is "No", while LVALUE holds 1 and 2.
    s.yesNoBox()->setCurrentIndex(1);
    ASSERT_TRUE(s.saveValue());
    EXPECT_FALSE(s.editing());
    EXPECT_TRUE(s.parameterList()->isEnabled());
    EXPECT_EQ(stored("TCSAPPL", "LVALUE").toInt(), 2);

    // Date: an empty date stores a blank text; a date its server text.
    ASSERT_TRUE(s.chooseMvar(QStringLiteral("LOCKDT")));
    s.editValue();
    s.dateBox()->clear();
    ASSERT_TRUE(s.saveValue());
    EXPECT_EQ(stored("LOCKDT", "DVALUE").toString().trimmed(), QString());
    // A date box without a date still shows its separators, so its text is "//" and not empty.
    EXPECT_EQ(s.dateBox()->text(), QStringLiteral("//"));
    // The setting stays chosen after a save, so it can be edited again without another
    // chooseMvar().
    s.editValue();
    s.dateBox()->setText(QStringLiteral("05/04/2025"));
    ASSERT_TRUE(s.saveValue());
    // The box takes day, month, year and the column holds year, month, day: 05/04/2025 becomes
    // 20250405.
    EXPECT_EQ(stored("LOCKDT", "DVALUE").toString(), QStringLiteral("20250405"));

    // Text: at most 100 characters typed, blanks at the ends not stored.
    ASSERT_TRUE(s.chooseMvar(QStringLiteral("PRNNAME")));
    s.editValue();
    s.textBox()->clear();
    // 2 blanks, 14 letters and 120 times x make 136 keys, of which the box keeps 100.
    QTest::keyClicks(s.textBox(), QStringLiteral("  Shree Textiles") + QString(120, u'x'));
    EXPECT_EQ(s.textBox()->text().size(), 100);
    // The apostrophe would end the SQL text early if the save did not escape it. Inner blanks
    // stay; only those at the ends go.
    s.textBox()->setText(QStringLiteral("  Shree O'Brien Textiles  "));
    ASSERT_TRUE(s.saveValue());
    EXPECT_EQ(stored("PRNNAME", "CVALUE").toString(), QStringLiteral("Shree O'Brien Textiles"));

    // Number: three decimals kept.
    ASSERT_TRUE(s.chooseMvar(QStringLiteral("INTRATE")));
    s.editValue();
    // With two decimals this value could not come back as 0.075.
    s.numberBox()->setText(QStringLiteral("0.075"));
    ASSERT_TRUE(s.saveValue());
    EXPECT_EQ(stored("INTRATE", "NVALUE").toString(), QStringLiteral("0.075"));
    EXPECT_EQ(s.numberBox()->text(), QStringLiteral("0.075"));

    // The registry reloaded from the stored rows.
    clearSettings();
    ASSERT_TRUE(loadsetup());
    EXPECT_FALSE(setting(QStringLiteral("TCSAPPL")).toBool());
    EXPECT_EQ(setting(QStringLiteral("LOCKDT")).toDate(), QDate(2025, 4, 5));
    EXPECT_EQ(setting(QStringLiteral("PRNNAME")).toText(), QStringLiteral("Shree O'Brien Textiles"));
    EXPECT_EQ(setting(QStringLiteral("INTRATE")).toDecimal(), Decimal::fromString(u"0.075"));
    // Not one of the successful saves above may have shown a message.
    EXPECT_TRUE(responder.shown().isEmpty());
}

TEST_F(SetupScreen, ASettingTheMenusFollowSaysWhenTheyChange)
{
    // Added before the screen is built, so that its list already has both rows.
    ok(QStringLiteral("INSERT INTO psetup (`SETUP`, MVAR, `DESC`, `TYPE`, LVALUE, DVALUE, CVALUE, NVALUE, AVALUE) VALUES "
                      "('Inv.Setup:COST CENTER WORKING', 'COSTCENTER', 'Cost centres', 1, 2, '', '', 0, 0), "
                      "('Cmp:Define Business Type', 'BUSSTYPE', 'Business type', 4, 0, '', '', 1, 0)"));
    setup s;
    struct Case { const char* mvar; bool told; };
    for (const Case& c : {Case{"COSTCENTER", true}, Case{"BUSSTYPE", true}, Case{"TCSAPPL", false}}) {
        responder.clear();
        ASSERT_TRUE(s.chooseMvar(QLatin1String(c.mvar)));
        s.editValue();
        // No box was changed: saving one of the first two settings is enough to bring the notice,
        // and TCSAPPL brings none.
        ASSERT_TRUE(s.saveValue());
        EXPECT_EQ(responder.sawText(menusAtNextStartText()), c.told) << c.mvar;
    }
    // Edit on a number: the figure typed replaces the stored one.
    ASSERT_TRUE(s.chooseMvar(QStringLiteral("BUSSTYPE")));
    s.show();
    QApplication::setActiveWindow(&s);
    s.editValue();
    // The stored figure is 1. If typing did not replace it, the box would hold the old digits
    // together with the 4.
    QTest::keyClicks(s.numberBox(), QStringLiteral("4"));
    EXPECT_EQ(s.numberBox()->text(), QStringLiteral("4"));
    ASSERT_TRUE(s.saveValue());
    // Compared as a number because the column's text may carry decimals.
    EXPECT_EQ(stored("BUSSTYPE", "NVALUE").toDouble(), 4.0);
}

TEST_F(SetupScreen, EnterInTheValueReachesSaveAndSaves)
{
    setup s;
    s.show();
    QApplication::setActiveWindow(&s);
    // Qt reports a focus widget only for an active window, and the keys below are sent to that
    // widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    auto* save = s.findChild<QPushButton*>(QStringLiteral("cmdsave"));
    ASSERT_TRUE(save);
    struct Case {
        const char* mvar;
        const char* column;
        const char* stored;
    };
    // One case each for the text, date and yes/no boxes, with the column and the text expected in
    // it afterwards.
    for (const Case& c : {Case{"PRNNAME", "CVALUE", "NEW NAME"}, Case{"LOCKDT", "DVALUE", ""}, Case{"TCSAPPL", "LVALUE", "2"}}) {
        SCOPED_TRACE(c.mvar);
        ASSERT_TRUE(s.chooseMvar(QLatin1String(c.mvar)));
        s.editValue();
        if (QLatin1String(c.mvar) == u"PRNNAME") s.textBox()->setText(QStringLiteral("NEW NAME"));
        if (QLatin1String(c.mvar) == u"LOCKDT") s.dateBox()->clear();   // half a date emits no returnPressed
        if (QLatin1String(c.mvar) == u"TCSAPPL") s.yesNoBox()->setCurrentIndex(1);
        // The first Enter only moves the focus to Save; the second one presses it. The focus
        // widget is therefore asked for anew each time.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), save);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(s.editing());
        EXPECT_EQ(stored(c.mvar, c.column).toString().trimmed(), QLatin1String(c.stored));
    }
}

TEST_F(SetupScreen, AnEmptyDateLoadsAsNoDate)
{
    setup s;
    ASSERT_TRUE(s.chooseMvar(QStringLiteral("LOCKDT")));
    s.editValue();
    s.dateBox()->clear();
    ASSERT_TRUE(s.saveValue());
    clearSettings();
    ASSERT_TRUE(loadsetup());
    // The blank text in DVALUE has to load as a null date, so callers can test for "no date" with
    // isNull().
    EXPECT_TRUE(setting(QStringLiteral("LOCKDT")).toDate().isNull());
}

TEST_F(SetupScreen, SavingRightAfterOpeningWritesTheShownValueAgain)
{
    setup s;
    // Neither chooseMvar() nor editValue() was called: opening the screen has already chosen the
    // first row, LOCKDT, and its shown date goes back as 20240331.
    ASSERT_TRUE(s.saveValue());
    EXPECT_EQ(stored("LOCKDT", "DVALUE").toString(), QStringLiteral("20240331"));
}

TEST_F(SetupScreen, TheRowIsUpdatedByItsNameNotByItsCaption)
{
    setup s;
    // SAMEA and SAMEB have the same caption, so an update by caption would change both rows.
    ASSERT_TRUE(s.chooseMvar(QStringLiteral("SAMEB")));
    s.editValue();
    s.textBox()->setText(QStringLiteral("CHANGED"));
    ASSERT_TRUE(s.saveValue());
    EXPECT_EQ(stored("SAMEB", "CVALUE").toString(), QStringLiteral("CHANGED"));
    EXPECT_EQ(stored("SAMEA", "CVALUE").toString(), QStringLiteral("A"));
}

TEST_F(SetupScreen, ARefusedUpdateShowsItsStatementAndTheStoredValue)
{
    setup s;
    // Reading still works with this trigger; only the update fails, so the screen can fetch the
    // stored value again afterwards.
    ok(QStringLiteral("CREATE TRIGGER psetup_refuse BEFORE UPDATE ON psetup FOR EACH ROW "
                      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'"));
    ASSERT_TRUE(s.chooseMvar(QStringLiteral("PRNNAME")));
    s.editValue();
    s.textBox()->setText(QStringLiteral("NEW NAME"));
    EXPECT_FALSE(s.saveValue());
    ok(QStringLiteral("DROP TRIGGER psetup_refuse"));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown().first().title, QStringLiteral("ZAV:Error"));
    // The message carries the full statement and is compared letter for letter, so a change in how
    // the UPDATE is built shows up here.
    EXPECT_EQ(responder.shown().first().text,
              QStringLiteral("Error Updateing Setup: UPDATE psetup SET CVALUE = 'NEW NAME' WHERE MVAR = 'PRNNAME'"));
    // A refusal by the server ends the edit and puts the stored text back, so what was typed is
    // lost. An impossible date, tested below, keeps the edit open instead.
    EXPECT_EQ(s.textBox()->text(), QStringLiteral("OLD NAME"));
    EXPECT_FALSE(s.editing());
}

TEST_F(SetupScreen, AnUpdateOfASettingThatIsGoneShowsTheUpdateError)
{
    setup s;
    ASSERT_TRUE(s.chooseMvar(QStringLiteral("PRNNAME")));
    s.editValue();
    s.textBox()->setText(QStringLiteral("NEW NAME"));
    ok(QStringLiteral("DELETE FROM psetup WHERE MVAR = 'PRNNAME'"));
    // The UPDATE is valid but matches no row, so success cannot be judged by the absence of a
    // server error. A count of changed rows is not enough either: MySQL by default reports 0 when
    // the value is the same, and saving an unchanged value must succeed.
    EXPECT_FALSE(s.saveValue());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown().first().text,
              QStringLiteral("Error Updateing Setup: UPDATE psetup SET CVALUE = 'NEW NAME' WHERE MVAR = 'PRNNAME'"));
}

TEST_F(SetupScreen, AnImpossibleDateIsRefusedAndTheEditGoesOn)
{
    setup s;
    ASSERT_TRUE(s.chooseMvar(QStringLiteral("LOCKDT")));
    s.editValue();
    // The text has the right shape, but February 2025 ends on the 28th.
    s.dateBox()->setText(QStringLiteral("31/02/2025"));
    EXPECT_FALSE(s.saveValue());
    EXPECT_TRUE(s.editing());
    EXPECT_TRUE(responder.sawText(QStringLiteral("Invalid Date")));
    EXPECT_EQ(stored("LOCKDT", "DVALUE").toString(), QStringLiteral("20240331"));
}

// "Edit Parameter Value" of a date puts the focus in the date box, which takes typed digits from
// its first position, over a shown date as into an empty one.
TEST_F(SetupScreen, TypedDigitsFillTheDateFromItsFirstPosition)
{
    // OSDATE starts without a date and LOCKDT with one, so the loop covers typing into an empty
    // box and over a shown date.
    ok(QStringLiteral("INSERT INTO psetup (`SETUP`, MVAR, `DESC`, `TYPE`, LVALUE, DVALUE, CVALUE, NVALUE, AVALUE) VALUES "
                      "('Acc:O/S DATE', 'OSDATE', 'From', 2, 0, '', '', 0, 0)"));
    setup s;
    s.show();
    QApplication::setActiveWindow(&s);
    auto* edit = s.findChild<QPushButton*>(QStringLiteral("cmdedit"));
    for (const char* mvar : {"LOCKDT", "OSDATE"}) {
        SCOPED_TRACE(mvar);
        ASSERT_TRUE(s.chooseMvar(QLatin1String(mvar)));
        edit->setFocus();
        // Enter on the button is used instead of editValue(), so the focus change is tested the
        // way a user causes it.
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_TRUE(s.dateBox()->hasFocus());
        // Only the eight digits are typed; the box supplies the slashes.
        QTest::keyClicks(s.dateBox(), QStringLiteral("05042025"));
        EXPECT_EQ(s.dateBox()->text(), QStringLiteral("05/04/2025"));
        ASSERT_TRUE(s.saveValue());
        EXPECT_EQ(stored(mvar, "DVALUE").toString(), QStringLiteral("20250405"));
    }
    // A click into the box does the same once the click is over.
    ASSERT_TRUE(s.chooseMvar(QStringLiteral("OSDATE")));
    s.editValue();
    // The box gives up focus and content first, so that the click alone decides where typing
    // starts.
    s.dateBox()->clearFocus();
    s.dateBox()->clear();
    // Four pixels from the right edge, where a plain click would leave the cursor behind the first
    // position.
    QTest::mouseClick(s.dateBox(), Qt::LeftButton, Qt::NoModifier, QPoint(s.dateBox()->width() - 4, s.dateBox()->height() / 2));
    // Work queued during the click has to run before the first digit arrives.
    QApplication::processEvents();
    QTest::keyClicks(s.dateBox(), QStringLiteral("01012025"));
    EXPECT_EQ(s.dateBox()->text(), QStringLiteral("01/01/2025"));
    s.hide();
}

} // namespace
