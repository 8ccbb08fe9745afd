// The declaration form reports and updates of the purchase side, the C form request list and
// the buyers' C forms of the sales side, on a real company-year database: rows as the reader
// sees them, the messages of empty runs, and the marks the updates leave.
#include "daterange.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "formreports.h"
#include "handover.h"
#include "invrscreens.h"
#include "reportcells.h"
#include "saleforms.h"
#include "screens.h"
#include "tempfiles.h"
#include "testdb.h"
#include "txt.h"
#include "vatcformrequestform.h"
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Puts a report's rows into one string, cells parted by a bar and rows by a line break, so that a
// whole report is compared at once and a failure prints readably. An empty row stays as an empty
// line, which lets the tests check spacing rows too.
std::string text(const QVector<QStringList>& r)
{
    QStringList out;
    for (const QStringList& l : r) out << l.join(u'|');
    return out.join(u'\n').toStdString();
}
// Builds the expected side in the same form as text().
std::string lines(std::initializer_list<const char*> l)
{
    QStringList out;
    for (const char* s : l) out << QString::fromUtf8(s);
    return out.join(u'\n').toStdString();
}
// Compares the full cell, so the trailing space that some titles carry counts.
bool hasCell(const ReportScreen& s, const QString& t)
{
    for (const ReportCell& c : s.lastCells())
        if (c.celldata == t) return true;
    return false;
}
// Checks the option by its id in the group; the next view() then runs with it.
void choose(QButtonGroup* g, int option) { g->button(option)->setChecked(true); }
// Selects the entry by its id and then marks it in the multiple-choice list. Calls for different
// ids add up, as the request list shows with 5 and 6.
void tick(dropdownlst* d, int id)
{
    d->setSeleval(id);
    d->multiseleevt(false);
}

// The common ground of the tests: emptied tables, a user with the edit right, the year from April
// 2024 to March 2025, two parties outside the state and one inside, a posting and a non-posting
// purchase book, and one central and one local tax category.
class FormReports : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mcform", "toprh", "toprl", "mas", "mbook", "mstcat", "mcprd", "tslsh", "tslsl", "magt", "magy"})
            ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // A test that ended early could leave its trigger behind, and every later update of that
        // table would then be refused. The deletes above are not hindered, since both triggers act
        // on updates.
        ok("drop trigger if exists formmarks_locked");
        ok("drop trigger if exists salebill_locked");
        ctx().usercd = QStringLiteral("000001");
        ok("delete from udata");
        // Level 1 lets the user run the updates; the test of the edit right changes it to 2 and is
        // refused.
        ok("insert into udata (ucode, fcd, lv, und) values ('000001', 'formmgmt', 1, 0)");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        // The registered screens outlast a single test, so they are registered just the first
        // time.
        if (!hasScreen(QStringLiteral("forms\\invr\\rptformcregister"))) registerInvReportScreens();
        ok("insert into mas (id, name, city, rstno, pstate, outofstat) values (1, 'ZETA TEXTILES', 'DELHI', 'T-1', 'DELHI', 1), "
           "(2, 'OMKAR SILK', 'KOLKATA', 'T-2', 'WEST BENGAL', 1), (3, 'LOCAL MILLS', 'SURAT', 'T-3', 'GUJARAT', 0)");
        // Book 2 is marked as not posting, so its bills must stay out of the request list.
        ok("insert into mbook (id, name, book, notpost) values (1, 'PURCHASE', 'PUR', 0), (2, 'PUR MEMO', 'PUR', 1), (3, 'SALES', 'SLI', 0)");
        ok("insert into mstcat (id, name, cstlst) values (5, 'CST 2%', 'C'), (6, 'VAT 5%', 'L')");
        // Product 7 is the sole product with a master row. Lines with product 99 test what the
        // reports show when the name cannot be found.
        ok("insert into mcprd (id, name, commlist, commdes, purpose) values (7, 'DYE RED', 'Dyes', 'Reactive dye', 'Manufacture')");
    }
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    // Writes every form as number:issued received/party/issue date in one string, for example
    // 0008:11/1/20240601. Comparing it before and after shows a change to any mark of any form.
    QString marks() { return one("select group_concat(concat(formno, ':', issued, received, '/', id_mas, '/', issuedt) order by euid separator ' ') from mcform"); }
    zavtest::ReportFolder folder;
};

// ---- the two updates ----

TEST_F(FormReports, UpdatesRebuildTheMarksFromTheBills)
{
    ok("insert into mcform (euid, bookno, recdate, formno, issued, id_mas, isform47, issuedt, received) values "
       "(1, 'B1', '20240402', '0007', 1, 1, 0, '20240501', 1), (2, 'B1', '20240402', '0008', 0, 0, 0, '', 0),"
       "(3, 'B1', '20240402', '0009', 0, 0, 0, '', 0), (4, 'V1', '20240402', '47-1', 1, 1, 1, '20240410', 0),"
       "(5, 'V1', '20240402', '47-2', 1, 1, 1, '20240410', 0), (6, 'V1', '20240402', '47-3', 0, 0, 1, '', 0),"
       "(7, 'V1', '20240402', '47-4', 1, 2, 1, '20240410', 1)");
    // 0007's bill has lost its number; 0009 stands on two bills, the later one of party 2.
    ok("insert into toprh (uid, id_mbook, id_mas, date, bn, cform, cformdt, stform) values "
       "(1, 1, 1, '20240510', 'Z-1', '0008', '20240601', ''), (2, 1, 1, '20240601', 'Z-2', ' 0009', '20240602', ''),"
       "(3, 1, 2, '20240701', 'O-1', '0009 ', '20240703', ''), (4, 1, 2, '20240701', 'O-2', '', '', '47-1'),"
       "(5, 1, 1, '20240701', 'Z-3', '', '', '47-2'), (6, 1, 1, '20240701', 'Z-4', '', '', '47-3'), (8, 1, 1, '20240801', 'Z-5', '', '', '')");
    formmnage menu;
    const QString before = marks();
    // Answers are queued before the call because the question is asked and answered inside it.
    responder.push(msg::Answer::No);
    EXPECT_FALSE(menu.updateForms(false));
    EXPECT_EQ(responder.shown().value(0).title, "ZAV::Confirm");
    EXPECT_EQ(marks(), before);

    responder.clear();
    responder.push(msg::Answer::Yes);
    // The button must do the same as updateForms(false); the marks compared below come from this
    // click and from the VAT 47 update after it.
    menu.buttonByCaption("C Form Update")->click();
    EXPECT_TRUE(responder.sawText("Updation Completed ...... "));
    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(menu.updateForms(true));
    // 0007 loses its marks and 0009 takes party and date from the later bill. Of the VAT 47 forms
    // just 47-2 is received, because its bill's party is the one it was issued to; 47-4 loses the
    // received mark and keeps its issue.
    EXPECT_EQ(marks().toStdString(), "0007:00/0/ 0008:11/1/20240601 0009:11/2/20240703 47-1:10/1/20240410 47-2:11/1/20240410 "
                                     "47-3:00/0/ 47-4:10/2/20240410");

    // No bill at all: every C form in hand, every VAT 47 form not received.
    ok("delete from toprh");
    responder.push({msg::Answer::Yes, msg::Answer::Yes});
    ASSERT_TRUE(menu.updateForms(false));
    ASSERT_TRUE(menu.updateForms(true));
    EXPECT_EQ(marks().toStdString(), "0007:00/0/ 0008:00/0/ 0009:00/0/ 47-1:10/1/20240410 47-2:10/1/20240410 "
                                     "47-3:00/0/ 47-4:10/2/20240410");
}

// Proves that an update which fails half way takes back what it had already changed.
TEST_F(FormReports, RefusedUpdateLeavesTheMarksAsTheyWere)
{
    ok("insert into mcform (euid, bookno, recdate, formno, issued, id_mas, isform47, issuedt, received) values "
       "(1, 'B1', '20240402', '0007', 1, 1, 0, '20240501', 1), (2, 'B1', '20240402', '0008', 0, 0, 0, '', 0)");
    ok("insert into toprh (uid, id_mbook, id_mas, date, bn, cform, cformdt) values (1, 1, 2, '20240510', 'O-1', '0008', '20240601')");
    // The trigger refuses just a row that becomes received. Clearing 0007, which has no bill,
    // would pass, while marking 0008 from its bill fails, so unchanged marks mean that no partial
    // result was kept.
    ok("create trigger formmarks_locked before update on mcform for each row "
       "begin if new.received = 1 then signal sqlstate '45000' set message_text = 'form marks are locked'; end if; end");
    const QString before = marks();
    formmnage menu;
    responder.push(msg::Answer::Yes);
    EXPECT_FALSE(menu.updateForms(false));
    // Dropped before the checks, so that a failed check cannot leave the table locked.
    ok("drop trigger formmarks_locked");
    EXPECT_EQ(marks(), before);
    EXPECT_TRUE(responder.sawText("form marks are locked"));
    EXPECT_FALSE(responder.sawText("Updation Completed"));
}

// A user without the edit right on the form management changes nothing (default No to the
// authorisation question).
TEST_F(FormReports, UpdateNeedsTheEditRight)
{
    // The form is marked but has no bill: an update that ran in spite of the missing right would
    // clear it, and the comparison would show that.
    ok("insert into mcform (euid, bookno, recdate, formno, issued, id_mas, isform47, issuedt, received) values "
       "(1, 'B1', '20240402', '0007', 1, 1, 0, '20240501', 1)");
    ok("update udata set lv = 2");
    const QString before = marks();
    formmnage menu;
    responder.push(msg::Answer::Yes);
    EXPECT_FALSE(menu.updateForms(false));
    EXPECT_EQ(marks(), before);
    EXPECT_TRUE(responder.sawText("You are not authorized"));
    EXPECT_FALSE(responder.sawText("Updation Completed"));
}

// The same screen serves both kinds of form, and the button tells it which one through the first
// value it sets: false for C forms, true for VAT 47, as with the argument of updateForms.
TEST_F(FormReports, ManagementMenuHandsTheKindToTheBookScreens)
{
    formmnage menu;
    EXPECT_EQ(menu.windowTitle(), "C Form Management");
    QStringList kinds;
    for (const ReportButton& b : menu.options().buttons) {
        // An empty module is allowed for buttons that open no screen; any other name must be
        // registered, or the button would lead nowhere.
        EXPECT_TRUE(b.module.isEmpty() || hasScreen(b.module)) << qPrintable(b.module);
        if (!b.sets.isEmpty()) kinds << b.caption + u'=' + b.sets[0].second.toString();
    }
    EXPECT_EQ(kinds.join(u';').toStdString(), "C From No Feeding in Invoice=false;VAT 47 From No Feeding in Invoice=true;"
                                              "C Form Feed=false;VAT 47 Form Feed=true");
}

// ---- the registers ----

class FormRegisters : public FormReports {
protected:
    void SetUp() override
    {
        FormReports::SetUp();
        ok("insert into mcform (euid, bookno, recdate, formno, issued, id_mas, isform47, issuedt, received) values "
           "(1, 'B1', '20240402', 'A1', 1, 1, 0, '20240601', 1), (2, 'B1', '20240403', 'A2', 0, 0, 0, '', 0),"
           "(3, 'B1', '20240402', 'A3', 1, 2, 0, '20240601', 1),"
           "(4, 'V1', '20240402', 'V-1', 1, 1, 1, '20240415', 0), (5, 'V1', '20240402', 'V-2', 0, 0, 1, '', 0),"
           "(6, 'V1', '20240402', 'V-3', 1, 2, 1, '20240420', 0)");
        // A1 on two bills (the second out of the year), A3 on none; V-1 on a bill of another party.
        ok("insert into toprh (uid, id_mbook, id_mas, date, bn, bdate, billamt, cform, cformdt, stform) values "
           "(1, 1, 1, '20240510', 'Z-1', '2024-05-09', 1000, 'A1', '20240601', ''),"
           "(2, 1, 1, '20250405', 'Z-2', '2025-04-01', 500, 'A1 ', '20250406', ''),"
           "(3, 1, 2, '20240610', 'O-1', '2024-06-08', 70, '', '', 'V-1')");
        // Bill 1 has product 99 on its first line and 7 on its second. The register must pass over
        // the one without a master row and show DYE RED.
        ok("insert into toprl (euid, uid, id_mprd, id_mstcat) values (1, 1, 99, 5), (2, 1, 7, 5)");
    }
};

// One form can cover several bills: the form's own columns are filled on its first row and left
// blank on the next. A3, issued but on no bill, is not listed.
TEST_F(FormRegisters, CFormRegisterListsEachFormWithItsBills)
{
    rptformcregister s;
    EXPECT_EQ(s.windowTitle(), "C Form Register");
    s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
    ASSERT_TRUE(s.view());
    EXPECT_TRUE(hasCell(s, "C Form Register (All)"));
    EXPECT_EQ(text(shownRows(s, "Rec.Date")),
              lines({"02/04/2024|B1|A1|ZETA TEXTILES|T-1|Z-1|09/05/2024|01/06/2024|1000.00|DYE RED",
                     "|||ZETA TEXTILES|T-1|Z-2|01/04/2025|06/04/2025|500.00", "03/04/2024|B1|A2", "||||||||1500.00"}));

    // The choice of used forms applies the dates: Z-2, entered on 5 April 2025, drops out and the
    // total falls from 1500 to 1000.
    choose(s.choice(), 2);
    ASSERT_TRUE(s.view());
    EXPECT_TRUE(hasCell(s, "C Form Register (Used) From :01/04/2024 To 31/03/2025"));
    EXPECT_EQ(text(shownRows(s, "Rec.Date")),
              lines({"02/04/2024|B1|A1|ZETA TEXTILES|T-1|Z-1|09/05/2024|01/06/2024|1000.00|DYE RED", "||||||||1000.00"}));

    choose(s.choice(), 3);
    ASSERT_TRUE(s.view());
    EXPECT_TRUE(hasCell(s, "C Form Register (In Hand)"));
    // A form in hand has no bill and so no amount, which leaves the closing row empty.
    EXPECT_EQ(text(shownRows(s, "Rec.Date")), lines({"03/04/2024|B1|A2", ""}));

    // The VAT 47 forms stay in the table, and the C form register must still report that it has
    // nothing.
    ok("delete from mcform where isform47 = 0");
    choose(s.choice(), 1);
    // Messages pile up in the responder, so it is cleared to make the first one belong to this
    // run.
    responder.clear();
    EXPECT_FALSE(s.view());
    EXPECT_EQ(responder.texts().value(0), "No Transaction !!");
    EXPECT_EQ(responder.shown().value(0).title, "ZAV::Error");
}

TEST_F(FormRegisters, Form47RegisterHasEightColumnsAndNoTotal)
{
    rptform47register s;
    // The range ends on 16 April, and V-1 is listed by its issue date of the 15th although its
    // bill is dated 10 June.
    s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 16));
    ASSERT_TRUE(s.view());
    // In hand first (no issue date); a bill of another party still lists under its form.
    EXPECT_EQ(text(shownRows(s, "Rec.Date")),
              lines({"02/04/2024|V1|V-2", "02/04/2024|V1|V-1|ZETA TEXTILES|T-1|O-1|08/06/2024|15/04/2024", ""}));
    s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 6, 30));
    choose(s.choice(), 2);
    ASSERT_TRUE(s.view());
    EXPECT_TRUE(hasCell(s, "Form 47 Register (Used) From :01/04/2024 To 30/06/2024"));
    EXPECT_EQ(text(shownRows(s, "Rec.Date")), lines({"02/04/2024|V1|V-1|ZETA TEXTILES|T-1|O-1|08/06/2024|15/04/2024", ""}));
    // In hand whatever the dates.
    s.dateRange()->setRange(QDate(2025, 3, 1), QDate(2025, 3, 2));
    choose(s.choice(), 3);
    ASSERT_TRUE(s.view());
    EXPECT_EQ(text(shownRows(s, "Rec.Date")), lines({"02/04/2024|V1|V-2", ""}));
    // The highest cell number gives the width of the whole sheet, heads included; the single form
    // in hand fills just three columns itself.
    int columns = 0;
    for (const ReportCell& c : s.lastCells()) columns = std::max(columns, c.cell);
    EXPECT_EQ(columns, 8);
}

// Pending means issued and not yet received: V-2 was never issued and does not appear. V-1 stays
// even though a bill carries it, because that bill is of another party.
TEST_F(FormRegisters, Form47PendingDropsAReceivedForm)
{
    rptform47pending s;
    ASSERT_TRUE(s.view());
    EXPECT_TRUE(hasCell(s, "Party Wise Form 47 Pending to Receive "));
    EXPECT_TRUE(hasCell(s, "From:01/04/2024 To:31/03/2025"));
    EXPECT_EQ(text(shownRows(s, "Party")), lines({"OMKAR SILK|KOLKATA|V-3|20/04/2024", "", "", "ZETA TEXTILES|DELHI|V-1|15/04/2024", ""}));
    // V-3 carried by a bill of its own party: received by the update, gone from the list.
    ok("update toprh set stform = 'V-3' where uid = 3");
    formmnage menu;
    responder.push(msg::Answer::Yes);
    ASSERT_TRUE(menu.updateForms(true));
    ASSERT_TRUE(s.view());
    EXPECT_EQ(text(shownRows(s, "Party")), lines({"ZETA TEXTILES|DELHI|V-1|15/04/2024", ""}));
    ok("update mcform set received = 1 where isform47 = 1");
    responder.clear();
    EXPECT_FALSE(s.view());
    EXPECT_EQ(responder.texts().value(0), "No Transaction/Pending Form !! ");
    EXPECT_EQ(responder.shown().value(0).title, "ZAV");
}

TEST_F(FormReports, CFormPendingListsBillsOfTickedCategories)
{
    // Three bills qualify: Z-1, O-1, whose form number is a single space and counts as empty, and
    // Z-4. Z-2 has no line of the ticked category, L-1 is of a party inside the state, and Z-3
    // already has its form.
    ok("insert into toprh (uid, id_mbook, id_mas, date, bn, bdate, billamt, cform) values "
       "(1, 1, 1, '20240510', 'Z-1', '2024-05-09', 1000, ''), (2, 1, 2, '20240601', 'O-1', '2024-05-20', 200, ' '),"
       "(3, 1, 1, '20240610', 'Z-2', '2024-06-09', 300, ''), (4, 1, 3, '20240610', 'L-1', '2024-06-09', 40, ''),"
       "(5, 1, 1, '20240610', 'Z-3', '2024-06-10', 50, 'C-9'), (6, 1, 1, '20240620', 'Z-4', '2024-06-19', 60, '')");
    // Bill 6 has one line in category 6 and one in 5. A single line of a ticked category is
    // enough, and the bill is listed once.
    ok("insert into toprl (euid, uid, id_mstcat) values (1, 1, 5), (2, 2, 5), (3, 3, 6), (4, 4, 5), (5, 5, 5), (6, 6, 6), (7, 6, 5)");
    rptformcissuepending s;
    s.show();
    // With no category ticked the run stops at a message instead of reporting an empty list.
    EXPECT_FALSE(s.view());
    EXPECT_EQ(responder.texts().value(0), "No Tax Cat. Selected, Please Select One");
    EXPECT_EQ(responder.shown().value(0).title, "ZAV::Error");
    tick(s.taxCats(), 5);
    ASSERT_TRUE(s.view());
    EXPECT_TRUE(hasCell(s, "Party Wise C Form Pending to Issue "));
    EXPECT_EQ(text(shownRows(s, "Party")), lines({"OMKAR SILK|KOLKATA|01/06/2024|20/05/2024|O-1|200.00", "", "",
                                                  "ZETA TEXTILES|DELHI|10/05/2024|09/05/2024|Z-1|1000.00",
                                                  "ZETA TEXTILES|DELHI|20/06/2024|19/06/2024|Z-4|60.00", ""}));
    // The second order goes by date across the parties, so O-1 of 1 June falls between the two
    // bills of ZETA TEXTILES and the blank rows between parties disappear.
    choose(s.order(), 2);
    ASSERT_TRUE(s.view());
    EXPECT_EQ(text(shownRows(s, "Party")), lines({"ZETA TEXTILES|DELHI|10/05/2024|09/05/2024|Z-1|1000.00",
                                                  "OMKAR SILK|KOLKATA|01/06/2024|20/05/2024|O-1|200.00",
                                                  "ZETA TEXTILES|DELHI|20/06/2024|19/06/2024|Z-4|60.00", ""}));
    s.dateRange()->setRange(QDate(2025, 1, 1), QDate(2025, 1, 31));
    responder.clear();
    EXPECT_FALSE(s.view());
    EXPECT_EQ(responder.texts().value(0), "No Transaction !! ");
    EXPECT_EQ(responder.shown().value(0).title, "ZAV");
}

// ---- the request list ----

TEST_F(FormReports, RequestListHasOneRowABillOfPostingBooks)
{
    // Z-1's own date, 30 March 2024, lies before the year, while its entry date of 10 May lies
    // inside it. The entry date decides that it is listed; the bill's own date is what is printed.
    ok("insert into toprh (uid, id_mbook, id_mas, id_drcode, date, bn, bdate, billamt) values "
       "(1, 1, 1, 9, '20240510', 'Z-1', '2024-03-30', 1000), (2, 2, 1, 9, '20240511', 'Z-2', '2024-05-01', 70),"
       "(3, 1, 2, 8, '20240512', 'O-1', '2024-05-02', 200)");
    ok("insert into toprl (euid, uid, id_mprd, id_mstcat) values (1, 1, 7, 6), (2, 1, 7, 5), (3, 2, 7, 5), (4, 3, 99, 5)");
    ok("insert into mas (id, name, city) values (8, 'PURCHASE CST', ''), (9, 'PURCHASE VAT', '')");
    vatcformrequestform s;
    s.show();
    EXPECT_EQ(s.windowTitle(), "Vat: C Form Request Purchase List");
    EXPECT_FALSE(s.view());
    EXPECT_EQ(responder.texts().value(0), "No Tax Cat. Selected, Please Select One");
    tick(s.taxCats(), 5);
    tick(s.taxCats(), 6);
    ASSERT_TRUE(s.view());
    EXPECT_TRUE(hasCell(s, "C form Request Purcase List"));
    // O-1 has a product without a master row: its three product columns stay blank, but the bill
    // is not lost.
    EXPECT_EQ(text(shownRows(s, "Form Type")),
              lines({"CST Form - C|Verbal|30/03/2024|Z-1|30/03/2024|T-1|DELHI|ZETA TEXTILES|Dyes|Reactive dye|Manufacture|1000.00",
                     "CST Form - C|Verbal|02/05/2024|O-1|02/05/2024|T-2|WEST BENGAL|OMKAR SILK||||200.00",
                     "Total|||||||||||1200.00"}));
    // The ticks stay across runs; a debit account narrows the list.
    s.debitTick()->setChecked(true);
    s.accounts()->setSeleval(8);
    ASSERT_TRUE(s.view());
    EXPECT_TRUE(hasCell(s, "C form Request Purcase List of Head : PURCHASE CST"));
    // Account 8 is the debit account of bill 3 alone, so one bill and the total remain.
    EXPECT_EQ(shownRows(s, "Form Type").size(), 2);
}

// ---- the sales side ----

class SaleForms : public FormReports {
protected:
    void SetUp() override
    {
        FormReports::SetUp();
        // The log of the last form lies in a file, which emptying the tables does not touch. A
        // leftover one would be proposed as the next number.
        QFile::remove(ctx().progFile(QStringLiteral("formdata.txt")));
        // 1, 2: central header and lines; 3: central header, local lines; 4: local header,
        // central line; 5: a later quarter.
        ok("insert into tslsh (uid, id_mbook, id_mas, id_mstcat, date, bn, netamt, cform, cfrmdt) values "
           "(1, 3, 1, 5, '20240510', 'S-1', 1000, '', ''), (2, 3, 1, 5, '20240512', 'S-2', 400, 'C-77', '20240601'),"
           "(3, 3, 2, 5, '20240515', 'S-3', 90, '', ''), (4, 3, 2, 6, '20250110', 'S-4', 300, ' ', ''),"
           "(5, 3, 1, 5, '20240815', 'S-5', 250, '', '')");
        ok("insert into tslsl (uid, id_mstcat) values (1, 5), (1, 5), (2, 5), (3, 6), (4, 5), (5, 5)");
    }
    QString bill(int uid) { return one(QStringLiteral("select concat(cform, '/', cfrmdt) from tslsh where uid = %1").arg(uid)); }
    // A missing file reads as (none), which keeps it apart from a log that exists and is empty.
    QString log()
    {
        QFile f(ctx().progFile(QStringLiteral("formdata.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(none)");
    }
    // The form entry screen takes its bill and party from the shared handover, so this must be
    // called before that screen is built.
    void open(int uid)
    {
        handover().uid21 = uid;
        handover().id_mas21 = one(QStringLiteral("select id_mas from tslsh where uid = %1").arg(uid)).toLongLong();
    }
};

TEST_F(SaleForms, FeedingListsCentralHeadersAndProposesTheLastForm)
{
    sale_forminv list;
    EXPECT_EQ(list.windowTitle(), "C From No. Feeding");
    // Bills 1, 2, 3 and 5 have the central category on the header. Bill 4 has it on a line alone,
    // so it is neither counted nor selectable.
    EXPECT_EQ(list.rowCount(), 4);
    EXPECT_FALSE(list.chooseUid(4));

    // No log: the bill's own values, its bill date for a missing form date.
    open(1);
    {
        sale_forminvadd a;
        EXPECT_EQ(a.windowTitle(), "ZETA TEXTILES");
        EXPECT_EQ(a.formNo()->text(), "");
        EXPECT_EQ(a.formDate()->value().toDate(), QDate(2024, 5, 10));
    }
    // The log holds one form as number, comma and date. The bill has no number yet, so both values
    // are proposed from it in place of the bill date.
    createFormLog(QStringLiteral("C-101,05/03/2024"));
    {
        sale_forminvadd a;
        EXPECT_EQ(a.formNo()->text(), "C-101");
        EXPECT_EQ(a.formDate()->value().toDate(), QDate(2024, 3, 5));
        EXPECT_TRUE(a.save());
    }
    EXPECT_EQ(bill(1), "C-101/20240305");
    // A save writes the number and date back to the log, ready to be proposed for the next bill.
    EXPECT_EQ(log(), "C-101,05/03/2024\r\n");
    // A bill holding a number keeps it.
    open(2);
    {
        sale_forminvadd a;
        EXPECT_EQ(a.formNo()->text(), "C-77");
        EXPECT_EQ(a.formDate()->value().toDate(), QDate(2024, 6, 1));
        // Blanks are trimmed to an empty number, which takes the form off the bill. Its date
        // stays, and the log receives the empty number as well.
        a.formNo()->setText("  ");
        EXPECT_TRUE(a.save());
    }
    EXPECT_EQ(bill(2), "/20240601");
    EXPECT_EQ(log(), ",01/06/2024\r\n");
    // A number holding a comma comes back whole.
    createFormLog(QStringLiteral("C-1,2,05/03/2024"));
    open(5);
    // The text must be split at its last comma: the date follows it, and all before it, C-1,2, is
    // the number.
    sale_forminvadd b;
    EXPECT_EQ(b.formNo()->text(), "C-1,2");
}

// The log may change just after the server has accepted the bill. Were it written first, the
// refused C-6 would be proposed for the next bill.
TEST_F(SaleForms, RefusedSaveShowsTheServerAndKeepsTheLog)
{
    createFormLog(QStringLiteral("C-5,01/05/2024"));
    ok("create trigger salebill_locked before update on tslsh for each row "
       "begin signal sqlstate '45000' set message_text = 'bill is locked'; end");
    open(1);
    sale_forminvadd a;
    a.formNo()->setText("C-6");
    EXPECT_FALSE(a.save());
    ok("drop trigger salebill_locked");
    EXPECT_TRUE(responder.sawText("bill is locked"));
    EXPECT_EQ(log(), "C-5,01/05/2024\r\n");
    EXPECT_EQ(bill(1), "/");
}

// Two accounts of one name and city stay two buyer groups in the quarter summary, whatever
// their bills' dates.
TEST_F(SaleForms, QuarterSummaryGroupsByAccount)
{
    ok("insert into mas (id, name, city) values (4, 'ZETA TEXTILES', 'DELHI')");
    // Bill 6, dated 11 May, falls between the two open bills of account 1. A summary that went by
    // name and date would mix the two accounts; by account it gives 1250 and 5 separately.
    ok("insert into tslsh (uid, id_mbook, id_mas, id_mstcat, date, bn, netamt, cform) values (6, 3, 4, 5, '20240511', 'S-6', 5, '')");
    ok("insert into tslsl (uid, id_mstcat) values (6, 5)");
    // Leaves out the other party's bills, so that the groups shown are just the two accounts of
    // the same name.
    ok("delete from tslsh where id_mas = 2");
    sale_form_c_pending p;
    p.summary()->setChecked(true);
    ASSERT_TRUE(p.view());
    EXPECT_EQ(text(shownRows(p, "Party")), lines({"ZETA TEXTILES|DELHI|Qtr-1|1.00|1000.00", "||Qtr-2|1.00|250.00", "||Total|2.00|1250.00", "",
                                                  "ZETA TEXTILES|DELHI|Qtr-1|1.00|5.00", "||Total|1.00|5.00", "", "Total||||1255.00"}));
    // Counting back from the grand total row, one row up is blank and two up is the last party's
    // total; column 5 holds its amount, which has a style of its own.
    EXPECT_EQ(cellStyle(p, p.lastCells().back().trow - 2, 5), "No_Colh1-B");
}

// Goes by the category of the lines: bill 4 counts through its central line although its header is
// local, and its form number of one space counts as empty. The total is 300 + 1000 + 250 = 1550.
TEST_F(SaleForms, PendingAndReceivedFollowTheCentralLines)
{
    sale_form_c_pending p;
    EXPECT_EQ(p.windowTitle(), "Pending C Form Register");
    ASSERT_TRUE(p.view());
    EXPECT_TRUE(hasCell(p, "Party Wise C Form Pending "));
    // Bill 3 (central header only) is neither pending nor received; bill 1's two lines count once.
    EXPECT_EQ(text(shownRows(p, "Party")), lines({"OMKAR SILK|KOLKATA|10/01/2025|S-4|300.00", "", "",
                                                  "ZETA TEXTILES|DELHI|10/05/2024|S-1|1000.00", "ZETA TEXTILES|DELHI|15/08/2024|S-5|250.00",
                                                  "Total||||1550.00"}));
    // Quarters count from April: May falls in Qtr-1, August in Qtr-2 and January in Qtr-4. The
    // figure before the amount is the number of bills.
    p.summary()->setChecked(true);
    ASSERT_TRUE(p.view());
    EXPECT_EQ(text(shownRows(p, "Party")), lines({"OMKAR SILK|KOLKATA|Qtr-4|1.00|300.00", "||Total|1.00|300.00", "",
                                                  "ZETA TEXTILES|DELHI|Qtr-1|1.00|1000.00", "||Qtr-2|1.00|250.00", "||Total|2.00|1250.00", "",
                                                  "Total||||1550.00"}));
    sale_form_c_rec r;
    ASSERT_TRUE(r.view());
    EXPECT_EQ(text(shownRows(r, "Party")), lines({"ZETA TEXTILES|DELHI|12/05/2024|S-2|400.00|C-77|01/06/24", "Total||||400.00"}));
    // Once no bill holds a form number, the received report has nothing to list and must say so.
    ok("update tslsh set cform = ''");
    responder.clear();
    EXPECT_FALSE(r.view());
    EXPECT_EQ(responder.texts().value(0), "No Transaction !! ");
    EXPECT_EQ(responder.shown().value(0).title, "ZAV");
}

} // namespace

namespace {

// Each of the seven reports as its reader gets it: LibreOffice's PDF of the workbook, its
// pages and orientation, its title and its total line.
class FormReportPdfs : public SaleForms {};

TEST_F(FormReportPdfs, EveryReportPrintsItsTitleAndTotal)
{
    // The sales set-up is inherited; these rows give the purchase reports something to print, with
    // each form on a bill of the party it was issued to.
    ok("insert into mcform (euid, bookno, recdate, formno, issued, id_mas, isform47, issuedt, received) values "
       "(1, 'B1', '20240402', 'A1', 1, 1, 0, '20240601', 1), (2, 'V1', '20240402', 'V-1', 1, 1, 1, '20240415', 0)");
    ok("insert into toprh (uid, id_mbook, id_mas, date, bn, bdate, billamt, cform, cformdt, stform) values "
       "(1, 1, 1, '20240510', 'Z-1', '2024-05-09', 1000, 'A1', '20240601', 'V-1'), (2, 1, 2, '20240610', 'O-1', '2024-06-08', 70, '', '', '')");
    ok("insert into toprl (euid, uid, id_mprd, id_mstcat) values (1, 1, 7, 5), (2, 2, 7, 5)");
    struct Case {
        const char* shot;
        // A function instead of a ready screen, so that a report is built when its turn comes.
        // Those that need a tax category are also shown and ticked here, or view() would stop at
        // the message.
        std::function<std::unique_ptr<ReportScreen>()> make;
        const char* title;
        const char* total;   // empty: the report has no total
        bool landscape;
    };
    // The request list totals 1000 + 70 = 1070 and is the one report expected in landscape. Titles
    // stand without the trailing space of their cells, since they are looked for in the squeezed
    // text of the page.
    const std::vector<Case> cases = {
        {"rptformcregister", [] { return std::make_unique<rptformcregister>(); }, "C Form Register (All)", "1000.00", false},
        {"rptformcissuepending", [] { auto s = std::make_unique<rptformcissuepending>(); s->show(); tick(s->taxCats(), 5); return s; },
         "Party Wise C Form Pending to Issue", "", false},
        {"rptform47register", [] { return std::make_unique<rptform47register>(); }, "Form 47 Register (All)", "", false},
        {"rptform47pending", [] { return std::make_unique<rptform47pending>(); }, "Party Wise Form 47 Pending to Receive", "", false},
        {"vatcformrequestform", [] { auto s = std::make_unique<vatcformrequestform>(); s->show(); tick(s->taxCats(), 5); return s; },
         "C form Request Purcase List", "Total 1070.00", true},
        {"sale_form_c_pending", [] { return std::make_unique<sale_form_c_pending>(); }, "Party Wise C Form Pending", "Total 1550.00", false},
        {"sale_form_c_rec", [] { return std::make_unique<sale_form_c_rec>(); }, "C Form Received", "Total 400.00", false},
    };
    for (const Case& c : cases) {
        // The workbook is found as the first file written, so those of the report before must be
        // gone.
        folder.clear();
        std::unique_ptr<ReportScreen> s = c.make();
        ASSERT_TRUE(s->view()) << c.shot << ": " << responder.texts().join(u'\n').toStdString();
        const QStringList files = folder.written();
        ASSERT_FALSE(files.isEmpty()) << c.shot;
        const zavtest::PdfFacts f = workbookPdf(folder.path() + QStringLiteral("/excel/") + files.first(), c.shot);
        ASSERT_TRUE(f.ok) << c.shot << ": " << f.error.toStdString();
        // A total's label and amount lie in separate cells with a varying gap between them in the
        // page text; squeezing lets them be found as one phrase.
        const QString text = zavtest::squeezed(f.text);
        std::printf("%s: %d page(s), %s\n", c.shot, f.pages, f.landscape ? "landscape" : "portrait");
        EXPECT_EQ(f.pages, 1) << c.shot;
        EXPECT_EQ(f.landscape, c.landscape) << c.shot;
        EXPECT_TRUE(text.contains(QLatin1String(c.title))) << c.shot << "\n" << text.toStdString();
        if (*c.total) {
            EXPECT_TRUE(text.contains(QLatin1String(c.total))) << c.shot << "\n" << text.toStdString();
        }
    }
}

} // namespace

namespace {

// The screens built here as a clerk leaves them, each with the name of its picture.
class FormReportScreens : public SaleForms {
protected:
    std::vector<std::pair<std::unique_ptr<QWidget>, const char*>> screens()
    {
        std::vector<std::pair<std::unique_ptr<QWidget>, const char*>> out;
        out.emplace_back(std::make_unique<formmnage>(), "formmnage.png");
        // These three are built by module name, and their picture names lack the file ending that
        // the picture test then adds.
        for (const char* m : {"rptformc", "rptform47", "sale_formmanage"})
            out.emplace_back(makeScreen(QStringLiteral("forms\\invr\\") + QLatin1String(m)), m);
        out.emplace_back(std::make_unique<rptformcregister>(), "rptformcregister.png");
        out.emplace_back(std::make_unique<rptform47register>(), "rptform47register.png");
        auto p = std::make_unique<rptformcissuepending>();
        p->show();
        tick(p->taxCats(), 5);
        out.emplace_back(std::move(p), "rptformcissuepending.png");
        out.emplace_back(std::make_unique<rptform47pending>(), "rptform47pending.png");
        auto r = std::make_unique<vatcformrequestform>();
        r->show();
        tick(r->taxCats(), 5);
        out.emplace_back(std::move(r), "vatcformrequestform.png");
        out.emplace_back(std::make_unique<sale_forminv>(), "sale_forminv.png");
        // The entry screen reads the handover while it is built, so the bill is set first.
        open(1);
        out.emplace_back(std::make_unique<sale_forminvadd>(), "sale_forminvadd.png");
        out.emplace_back(std::make_unique<sale_form_c_pending>(), "sale_form_c_pending.png");
        out.emplace_back(std::make_unique<sale_form_c_rec>(), "sale_form_c_rec.png");
        // Two screens had to be shown for their ticks. All are hidden again, so that the tests can
        // show them one at a time.
        for (auto& [w, name] : out) w->hide();
        return out;
    }
};

// Every button and caption shows whole on a screen that fits the display.
TEST_F(FormReportScreens, EveryButtonAndCaptionShowsWhole)
{
    for (auto& [w, name] : screens()) {
        SCOPED_TRACE(name);
        // A screen built by module name can come back null, which must end the test before it is
        // used.
        ASSERT_TRUE(w);
        w->show();
        // Layout and first painting happen in the event loop; before that the sizes and visible
        // regions would not be final.
        QApplication::processEvents();
        EXPECT_LE(w->width(), 1366);
        EXPECT_LE(w->height(), 768);
        for (QWidget* c : w->findChildren<QWidget*>()) {
            // Controls that a screen hides on purpose are passed over, as a hidden widget has no
            // visible region to compare.
            if (!c->isVisible() || !(qobject_cast<QAbstractButton*>(c) || qobject_cast<QLabel*>(c))) continue;
            // Children with a window of their own, such as popups, are not laid out inside the
            // screen being checked.
            if (c->window() != w.get()) continue;
            // The visible region shrinks when a parent cuts the widget off or a neighbour lies
            // over it, so equality with the full rectangle rules out both.
            EXPECT_EQ(c->visibleRegion(), QRegion(c->rect())) << c->objectName().toStdString() << " is cut or covered";
        }
        w->hide();
    }
}

// ZAV_SCREENSHOT_DIR set, on an X display of 1366 x 768 with a window manager: the whole display
// with each screen on it.
TEST_F(FormReportScreens, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "pictures only on request";
    // The bare display keeps whatever was drawn on it: a plain desk behind the screens.
    QWidget desk;
    desk.setStyleSheet(QStringLiteral("background: #3a5f7f"));
    desk.setGeometry(QGuiApplication::primaryScreen()->geometry());
    // The desk is shown before the screens, which are then raised above it one by one.
    desk.showFullScreen();
    QTest::qWait(300);
    for (auto& [w, name] : screens()) {
        QString file = QLatin1String(name);
        if (!file.endsWith(QLatin1String(".png"))) file += QLatin1String(".png");
        w->show();
        w->raise();
        w->activateWindow();
        // The window manager needs time to place, frame and activate the window, and a picture
        // taken at once could miss it.
        QTest::qWait(800);
        // Window 0 stands for the whole display, so the picture includes the frame and shows where
        // the screen lies on it.
        QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(dir).filePath(file));
        w->hide();
        QTest::qWait(300);
    }
}

} // namespace
