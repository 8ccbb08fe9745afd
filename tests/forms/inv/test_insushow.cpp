// The policy list and its entry screens on a real company-year database: the list of the
// working branch, the entry screens' defaults and refusals, the questions and the rights.
#include "testdb.h"

#include "entrycontext.h"
#include "csetup.h"
#include "dates.h"
#include "handover.h"
#include "insushow.h"
#include "lbl.h"
#include "mygrid.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "txt.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Each test starts from the same small database of three policies and two lines, with the date
// held at 15 June 2024. The screens read their mode and record ids from handover(), so a test
// fills those fields before it constructs a screen. Answers to questions are queued in the
// responder before the call that asks them, and the messages shown are read back from it
// afterwards. Saved data is checked by SQL, not through the screen that wrote it.
class InsuranceScreenTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        setEntryContext(dir.path());
        // The add screen proposes the current date, and one test compares it with 15/06/2024, so
        // the result must not depend on the day of the run.
        setToday(QDate(2024, 6, 15));
        openDeleteWindow(3600);
        // Emptied first because the tests compare whole-table counts and fixed ids, which any
        // leftover row would upset.
        for (const char* t : {"tinsur", "tinsul", "tslsh", "udata", "mas", "mtpt", "marea"})
            ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // The menu id here must equal menuid1 below. Level 1 lets the buttons open their screens;
        // the buttons test raises it to 5 and expects nothing to open.
        ok("insert into udata (ucode, fcd, lv) values ('000002', 'insudtls', 1)");
        // Policies 1 and 2 belong to branch 1 and policy 3 to branch 2, so the list shows two rows
        // while the duplicate check can still meet POL-7. Policy 2 is inactive and has the earlier
        // date.
        ok("insert into tinsur (uid, date, policyno, company, amt, bal, active, id_mbrnch, lastsno) values "
           "(1, '20240501', 'POL-1', 'NEW INDIA', 500000, 1000, 1, 1, 12), (2, '20240401', 'POL-2', 'ORIENTAL', 200000, 0, 0, 1, 3), "
           "(3, '20240301', 'POL-7', 'OTHER BRANCH', 1, 0, 0, 2, 0)");
        ok("insert into tinsul (euid, uid, date, policyno, rendate, actdate, amount, active) values "
           "(10, 1, '20240501', 'POL-1', '20240501', '20240501', 500000, 1), (11, 1, '20240501', 'POL-1', '20240610', '20240610', 1000, 0)");
        handover().menuid1 = QStringLiteral("insudtls");
        clearScreens();
        registerInsuranceScreens();
    }
    void TearDown() override
    {
        // A test may have registered its own screens, so the registry is emptied again before the
        // next test.
        clearScreens();
        csetupClose();
        setToday({});
        DbTest::TearDown();
    }
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    // Text is trimmed, so padding does not matter. An invalid index also reads as an empty string,
    // which is why the list test asserts row counts before it looks at cells.
    static QString cell(mygrid* g, int row, int col) { return g->model()->index(row, col).data().toString().trimmed(); }
    // Holds the settings table for one test. The folder is removed when the fixture is destroyed,
    // which is after TearDown has called csetupClose().
    QTemporaryDir dir;
};

} // namespace

TEST_F(InsuranceScreenTest, ListShowsTheWorkingBranchAndTheSelectedPolicysLines)
{
    insushow s;
    EXPECT_EQ(s.windowTitle(), "Insurance Sheet Management");
    ASSERT_EQ(s.policyGrid->model()->rowCount(), 2);
    EXPECT_EQ(cell(s.policyGrid, 0, 0), "01/04/2024");
    EXPECT_EQ(cell(s.policyGrid, 0, 1), "POL-2");
    EXPECT_EQ(cell(s.policyGrid, 0, 5), "N");
    EXPECT_EQ(cell(s.policyGrid, 1, 5), "Y");
    EXPECT_EQ(s.policyGrid->model()->headerData(4, Qt::Horizontal).toString(), "Balance B/f(yr)");
    // currentPolicy() gives the uid, not the row: row 0 holds policy 2, and it is selected without
    // a click.
    EXPECT_EQ(s.currentPolicy(), 2);
    EXPECT_EQ(s.lineGrid->model()->rowCount(), 0);
    // Moving the selection alone must refill the line grid, from no rows for policy 2 to two for
    // policy 1.
    s.policyGrid->setCurrentRow(1);
    EXPECT_EQ(s.currentPolicy(), 1);
    ASSERT_EQ(s.lineGrid->model()->rowCount(), 2);
    EXPECT_EQ(cell(s.lineGrid, 1, 0), "10/06/2024");
    EXPECT_EQ(cell(s.lineGrid, 0, 4), "Y");
    EXPECT_EQ(cell(s.lineGrid, 1, 4), "N");
    EXPECT_EQ(cell(s.lineGrid, 1, 5), "");
    EXPECT_EQ(s.btnUpdate->text(), "&Update In Sales");
    EXPECT_EQ(s.btnLineAdd->text(), "Add");
}

// POL-7 exists only in branch 2, so the number must be unique across branches and not just within
// the visible list. The spaces typed around it must not hide the match.
TEST_F(InsuranceScreenTest, AddRefusesATakenNumberAndKeepsTheScreen)
{
    handover().addmode21 = true;
    handover().uid21 = 0;
    insushowadd a;
    EXPECT_EQ(a.windowTitle(), "Insurance Modification Window ( ADD )");
    EXPECT_EQ(a.dateBox->value().toDate(), QDate(2024, 6, 15));
    a.show();
    // hasFocus() is true only inside the active window, so the window is activated before the
    // refused save moves the focus.
    QApplication::setActiveWindow(&a);
    a.policyBox->setText(QStringLiteral(" POL-7 "));
    a.amtBox->setValue(QVariant::fromValue(Decimal(250000)));
    EXPECT_FALSE(a.save());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, "Duplicate Policy No.");
    EXPECT_EQ(responder.shown()[0].title, "ZAV:Error");
    EXPECT_TRUE(a.isVisible());
    EXPECT_TRUE(a.policyBox->hasFocus());
    EXPECT_EQ(one("select count(*) from tinsur"), "3");

    a.policyBox->setText(QStringLiteral(" POL-9 "));
    EXPECT_TRUE(a.save());
    // The number is stored without its spaces, or this lookup would find no row. The new policy
    // itself starts inactive.
    EXPECT_EQ(one("select concat_ws('|', date, amt, active) from tinsur where policyno = 'POL-9'"), "20240615|250000.00|0");
    // Saving a new policy also writes its first line, with the policy's date as renewal and active
    // date, its amount, and the active flag set.
    EXPECT_EQ(one("select concat_ws('|', rendate, actdate, amount, active) from tinsul where policyno = 'POL-9'"),
              "20240615|20240615|250000.00|1");
}

TEST_F(InsuranceScreenTest, EditAsksToRewriteLinesOnlyWhenThereAreLines)
{
    handover().addmode21 = false;
    handover().uid21 = 1;
    insushowadd e;
    EXPECT_EQ(e.windowTitle(), "Insurance Modification Window ( EDIT )");
    EXPECT_EQ(e.policyBox->text(), "POL-1");
    e.policyBox->setText(QStringLiteral("POL-1X"));
    e.dateBox->setValue(QDate(2023, 12, 1));   // any date, outside the year too
    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(e.save());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, "Update Insurance Line Details");
    EXPECT_EQ(responder.shown()[0].title, "ZAV:Alert");
    // A Yes copies the new date and number into both lines but leaves their renewal dates at 1 May
    // and 10 June.
    EXPECT_EQ(one("select group_concat(concat(date, policyno, rendate) order by euid) from tinsul where uid = 1"),
              "20231201POL-1X20240501,20231201POL-1X20240610");

    responder.clear();
    handover().uid21 = 2;
    insushowadd none;
    EXPECT_TRUE(none.save());
    EXPECT_TRUE(responder.shown().isEmpty());
    // With no lines to rewrite there is no question; the save creates a first line from the
    // policy's own date and amount.
    EXPECT_EQ(one("select concat_ws('|', rendate, amount, active) from tinsul where uid = 2"), "20240401|200000.00|1");
}

TEST_F(InsuranceScreenTest, LineScreenDefaultsAndRefusals)
{
    handover().addmode21 = true;
    handover().uid21 = 2;
    handover().euid21 = 0;
    insushowlineadd l;
    EXPECT_EQ(l.windowTitle(), "Insurance Modification Window ( ADD )");
    EXPECT_EQ(l.policyBox->text(), "POL-2");
    EXPECT_TRUE(l.policyBox->isReadOnly());
    EXPECT_EQ(l.activeBox->value().toBool(), false);   // an inactive policy starts with N
    // The defaults come from the policy record: its date of 1 April and its lastsno of 3.
    EXPECT_EQ(l.rendateBox->value().toDate(), QDate(2024, 4, 1));
    EXPECT_EQ(numOf(l.lstsnoBox->value()).toLongLong(), 3);
    l.rendateBox->setValue(QDate(2024, 6, 10));          // a renewal date of POL-1
    l.show();
    QApplication::setActiveWindow(&l);
    EXPECT_FALSE(l.save());
    EXPECT_EQ(responder.texts(), QStringList{"Duplicate Renewation of Policy"});
    EXPECT_TRUE(l.rendateBox->hasFocus());
    l.rendateBox->setValue(QDate(2024, 7, 1));
    l.activeBox->setValue(true);
    EXPECT_TRUE(l.save());
    EXPECT_EQ(one("select group_concat(concat(uid, ':', active) order by uid) from tinsur"), "1:0,2:1,3:0");
    EXPECT_EQ(one("select count(*) from tinsul where active <> 0"), "1");

    handover().addmode21 = true;
    handover().uid21 = 2;
    insushowlineadd active;
    EXPECT_EQ(active.activeBox->value().toBool(), true);
}

TEST_F(InsuranceScreenTest, DeleteAndUpdateInSalesFromTheList)
{
    // The invoice carries the number in lower case with spaces, and it must still count as a use
    // of POL-2.
    ok("insert into tslsh (uid, date, policyn) values (1, '20240601', ' pol-2 ')");
    insushow s;
    ASSERT_EQ(s.currentPolicy(), 2);
    responder.push(msg::Answer::Yes);
    s.deletePolicy();
    EXPECT_EQ(responder.texts(), QStringList({"Are You Sure?", "Policy Active And Used In Invoices"}));
    EXPECT_EQ(one("select count(*) from tinsur where uid = 2"), "1");

    responder.clear();
    responder.push(msg::Answer::No);
    s.updateSales();
    EXPECT_EQ(one("select policyn from tslsh"), " pol-2 ");
    responder.push(msg::Answer::Yes);
    s.updateSales();
    // The responder was not cleared between the two runs, so the question answered No is still in
    // the list.
    EXPECT_EQ(responder.texts(), QStringList({"This Process can't undo", "This Process can't undo", "Process Complete"}));
    EXPECT_EQ(one("select policyn from tslsh"), "POL-2");

    // A line deleted, then the policy once no invoice carries its number.
    ok("update tslsh set policyn = ''");
    responder.clear();
    s.policyGrid->setCurrentRow(1);
    ASSERT_EQ(s.currentLine(), 10);
    // One Yes is for the line and one for the policy.
    responder.push({msg::Answer::Yes, msg::Answer::Yes});
    s.deleteLine();
    EXPECT_EQ(one("select group_concat(euid) from tinsul"), "11");
    s.deletePolicy();
    EXPECT_EQ(one("select group_concat(uid order by uid) from tinsur"), "2,3");
    EXPECT_EQ(one("select count(*) from tinsul"), "0");
}

TEST_F(InsuranceScreenTest, ButtonsHandTheEntryScreensTheirValues)
{
    // Both lambdas hold a reference to this local list and stay registered until TearDown, so
    // neither screen may be opened after the test body ends.
    QStringList seen;
    // Registering under the real name replaces the entry screen. The values are noted at the
    // moment of opening, and the null result means no dialog runs.
    registerScreen(QStringLiteral("forms\\inv\\insushowadd"), [&seen]() -> std::unique_ptr<QDialog> {
        const HandOver& h = handover();
        seen << QStringLiteral("add %1 %2 %3 %4").arg(h.bkcode21, h.menuid1, QString::number(h.uid21), h.addmode21 ? "Y" : "N");
        return nullptr;
    });
    registerScreen(QStringLiteral("forms\\inv\\insushowlineadd"), [&seen]() -> std::unique_ptr<QDialog> {
        const HandOver& h = handover();
        seen << QStringLiteral("line %1 %2 %3 %4").arg(QString::number(h.uid21), QString::number(h.euid21), h.addmode21 ? "Y" : "N", h.menuid1);
        return nullptr;
    });
    insushow s;
    QTest::keyClick(s.policyGrid, Qt::Key_F2);
    s.policyGrid->setCurrentRow(1);
    QTest::keyClick(s.policyGrid, Qt::Key_F3);
    EXPECT_EQ(s.currentPolicy(), 2);   // the list re-read, its first row selected
    s.policyGrid->setCurrentRow(1);
    s.addLine();
    s.editLine();
    // Adding hands over id 0 and Y, editing the selected id and N. For lines the policy stays 1
    // while the line id is 0 for a new line and 10 for the first existing one.
    EXPECT_EQ(seen, QStringList({"add 0 insudtls 0 Y", "add 0 insudtls 1 N", "line 1 0 Y insudtls", "line 1 10 N insudtls"}));
    EXPECT_EQ(s.currentPolicy(), 1);   // the same policy stays selected after a line screen

    // Without the right nothing opens.
    ok("update udata set lv = 5");
    seen.clear();
    responder.push(msg::Answer::No);
    s.addPolicy();
    EXPECT_TRUE(seen.isEmpty());
}

TEST_F(InsuranceScreenTest, ARefusedSaveShowsServerErrorAndKeepsTheScreen)
{
    // A trigger left by an interrupted run would make the CREATE below fail.
    ok("DROP TRIGGER IF EXISTS refuse_it");
    ok("CREATE TRIGGER refuse_it BEFORE UPDATE ON tinsur FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
    handover().addmode21 = false;
    handover().uid21 = 1;
    handover().euid21 = 11;
    insushowlineadd l;
    l.amountBox->setValue(QVariant::fromValue(Decimal(777)));
    // An active line also changes the policy's active flag, which brings the save to the tinsur
    // update that the trigger refuses.
    l.activeBox->setValue(true);
    l.show();
    EXPECT_FALSE(l.save());
    // Dropped before the assertions, since a failed ASSERT leaves the test at once and the trigger
    // would then refuse updates in later tests.
    ok("DROP TRIGGER refuse_it");
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, "Server Error");
    EXPECT_TRUE(responder.shown()[0].text.contains(QStringLiteral("refused")));
    EXPECT_TRUE(l.isVisible());
    EXPECT_EQ(numOf(l.amountBox->value()).toString(2), "777.00");   // what was typed stays
    EXPECT_EQ(one("select group_concat(concat(euid, ':', amount, ':', active) order by euid) from tinsul"), "10:500000.00:1,11:1000.00:0");
}

// tests/forms/inv/screenshot-insurance.sh: pictures of the list and the entry screens.
TEST_F(InsuranceScreenTest, Pictures)
{
    // This local name hides the fixture's temporary folder, so the pictures go to the requested
    // directory and outlive the test.
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "pictures only on request";
    insushow s;
    s.policyGrid->setCurrentRow(1);
    s.show();
    s.move(0, 0);
    // The wait runs the event loop, so the window is painted before it is grabbed.
    QTest::qWait(400);
    EXPECT_TRUE(s.grab().save(dir + QStringLiteral("/insushow.png")));
    handover().addmode21 = false;
    handover().uid21 = 1;
    insushowadd a;
    a.show();
    a.move(0, 0);
    QTest::qWait(300);
    EXPECT_TRUE(a.grab().save(dir + QStringLiteral("/insushowadd.png")));
    handover().euid21 = 11;
    insushowlineadd l;
    l.show();
    l.move(0, 0);
    QTest::qWait(300);
    EXPECT_TRUE(l.grab().save(dir + QStringLiteral("/insushowlineadd.png")));
}
