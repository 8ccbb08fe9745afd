// The felt finish party report screens on a real company-year database: the list's stepping,
// finds and delete; the entry's proposals, header save and header-to-lines copy, its line
// window and leaving; the invoice generation screen's party choice and numbers.
#include "testdb.h"

#include "csetup.h"
#include "dates.h"
#include "dropdownlst.h"
#include "entrycontext.h"
#include "ffprpt_to_inv.h"
#include "handover.h"
#include "invfeltrpt.h"
#include "invfeltrptadd.h"
#include "invfeltrptprdadd.h"
#include "lookups.h"
#include "masaccadd.h"
#include "masterscreens.h"
#include "mygrid.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "storedfunctions.h"
#include "txt.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// The screen factories registered in SetUp append the path they were asked for and return no
// dialog. A test can thus check that a child screen was requested without a window opening. The
// list lives as long as the process, so SetUp clears it before each test.
QStringList g_opened;

// tests/forms/inv/screenshot-felt.sh: a picture of `w` under `name` in ZAV_SCREENSHOT_DIR.
void shot(QWidget* w, const char* name, const QSize& size)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    // With the variable unset, as in an ordinary run, the function returns here and the widget is
    // neither resized nor shown, so the calls scattered through the tests cost nothing.
    if (dir.isEmpty()) return;
    w->resize(size);
    w->show();
    w->move(0, 0);
    // The event loop runs for 400 ms so that the window is laid out and painted at its new size
    // before it is grabbed.
    QTest::qWait(400);
    w->grab().save(dir + u'/' + QLatin1String(name));
    w->hide();
}

class FeltScreensTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the statements below run through its database. A
        // failed ASSERT in SetUp keeps the test body from running, while TearDown still runs.
        DbTest::SetUp();
        // The settings file is made in this fixture's own temporary directory, so every test
        // begins with a new one. TearDown calls csetupClose before the directory member is
        // destroyed.
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        setEntryContext(dir.path());
        ctx().busstype = 4;
        // The date is pinned because the tests compare against it: a new report proposes 15 June
        // 2024, and the reports dated June 2023 belong to another working year. TearDown hands
        // back a null date.
        setToday(QDate(2024, 6, 15));
        openDeleteWindow(3600);
        // The rows below and in the tests use fixed ids, and several tests count whole tables, so
        // anything an earlier test left would clash with the inserts or falsify the counts.
        for (const char* t : {"mbook", "mas", "mprd", "tftrph", "tftrpt", "tslsh", "tslsl", "udata", "mstcat", "zlgr", "olgr"})
            ok(QStringLiteral("delete from %1").arg(L(t)));
        // Book 3 holds the reports and has no line limit. Book 1 is the sales book; its itemlmt of
        // 2 is what the generation test reads back as itemLimit.
        ok("insert into mbook (id, book, name, bktype, itemlmt) values (3, 'SLI', 'FELT REPORTS', 0, 0), (1, 'SLI', 'FELT SALES', 0, 2)");
        // Accounts 20 and 21 carry feltac 1 and can head a report. Accounts 1 and 2 do not; they
        // are the parties named on the lines. Account 10 is the one the sales category below
        // points to through id_mass.
        ok("insert into mas (id, name, add1, city, feltac, outvw) values (20, 'FELT ONE', '', '', 1, 0), (21, 'FELT TWO', '', '', 1, 0), "
           "(1, 'BHARAT', 'RING ROAD', 'SURAT', 0, 0), (2, 'ANAND', 'GIDC', 'VAPI', 0, 0), (10, 'SALES', '', '', 0, 0)");
        ok("insert into mprd (id, icode, name, price) values (8, 'F01', 'FELT FINISH', 12.5)");
        ok("insert into mstcat (id, name, ftype, strate, pursal, id_mass) values (7, 'SALES', 'C', 0, 'S', 10)");
        // Both menus get level 1 for this user, which lets the screens add, edit and delete. The
        // generation test later raises chtoinv to level 5 to see its run refused.
        for (const char* m : {"tfltrpt", "chtoinv"})
            ok(QStringLiteral("insert into udata (ucode, fcd, lv) values ('000002', '%1', 1)").arg(L(m)));
        for (const char* n : {"FIFO", "OSDATEEFF", "GSTAPPLY", "BACKDATEBILL", "COSTCENTER"})
            setSetting(QLatin1String(n), SettingValue::yesNo(false));
        setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
        // The test framework builds a new fixture object for each test, so the flag is static:
        // func() is called once in the process and not again for every test.
        static bool installed = false;
        if (!installed) func();
        installed = true;
        g_opened.clear();
        clearScreens();
        for (const char* m : {"invfeltrptadd", "invfeltrptprdadd"}) {
            const QString path = QStringLiteral("forms\\inv\\") + QLatin1String(m);
            // The path is captured by copy because the factory is called long after this loop's
            // local variable is gone. Returning nullptr means the caller has no dialog to run, so
            // the test does not block in a modal loop.
            registerScreen(path, [path]() -> std::unique_ptr<QDialog> {
                g_opened << path;
                return nullptr;
            });
        }
        responder.clear();
    }
    void TearDown() override
    {
        // The screen registry, the settings and the pinned date are shared by the whole test
        // program and outlive this object, so they are reset here before the base fixture
        // finishes.
        clearScreens();
        csetupClose();
        setToday({});
        DbTest::TearDown();
    }
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    QString one(const char* sql) { return one(L(sql)); }
    // Puts a header straight into the table, past the entry's own checks. The book is fixed at 3,
    // while the felt account and branch default to 20 and 1; a test passes another branch to get a
    // report the screens must leave out.
    void report(qint64 uid, const char* date, qint64 rptno, qint64 felt = 20, qint64 branch = 1)
    {
        // All five values go into one arg() call, which replaces the markers in a single pass, so
        // a percent sign inside a value could not be taken for a marker. That form takes strings,
        // hence the number conversions.
        ok(QStringLiteral("insert into tftrph (uid, `date`, rptno, id_mas, id_mbook, id_mbrnch) values (%1, '%2', %3, %4, 3, %5)")
               .arg(QString::number(uid), QLatin1String(date), QString::number(rptno), QString::number(felt), QString::number(branch)));
    }
    // The line's euid also serves as its outno, and a non-zero `billed` lands in uid_buid, which
    // marks the line as billed. The amount is stored as given and not computed: the default 25.00
    // matches 2 pieces at 12.5, but a caller may pass any other. Date, report number and felt
    // account are not copied from the header here.
    void line(qint64 euid, qint64 uid, qint64 billed = 0, const char* amt = "25.00")
    {
        ok(QStringLiteral("insert into tftrpt (euid, uid, id_mas, id_mprd, pcs, price, amt, inwardno, outno, uid_buid, id_mbrnch) "
                          "values (%1, %2, 1, 8, 2, 12.5, %3, 7, %1, %4, 1)")
               .arg(QString::number(euid), QString::number(uid), QLatin1String(amt), QString::number(billed)));
    }
    // The list learns its menu and book from the shared hand-over record, so the record has to be
    // filled before Load. A test inserts its reports before calling this, since Load also picks
    // the report the list opens on.
    std::unique_ptr<invfeltrpt> list()
    {
        HandOver& h = handover();
        h.menuid1 = L("tfltrpt");
        h.bkcode21 = L("3");
        h.bksub = L("FLR");
        auto s = std::make_unique<invfeltrpt>();
        s->Load();
        return s;
    }
    // A uid of -99 stands for a new report and turns addmode21 on; any other uid opens that report
    // for change. Load is checked with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    std::unique_ptr<invfeltrptadd> entry(qint64 uid = -99)
    {
        HandOver& h = handover();
        h.menuid1 = L("tfltrpt");
        h.bkcode21 = L("3");
        h.bksub = L("FLR");
        h.uid21 = uid;
        h.addmode21 = uid == -99;
        h.showrun = true;
        auto s = std::make_unique<invfeltrptadd>();
        EXPECT_TRUE(s->Load());
        s->valfill();
        return s;
    }
    // The line window as the entry opens it.
    std::unique_ptr<invfeltrptprdadd> lineWindow(invfeltrptadd* e, qint64 euid = -99)
    {
        // The window is tied to the report through e->invuid(), so the header must have been saved
        // before this is called. The entry is handed over as a raw pointer, and a saved line shows
        // up in the entry's totals, so `e` has to outlive the window; the tests declare it first
        // for that reason.
        HandOver& h = handover();
        h.uid21 = e->invuid();
        h.euid21 = euid;
        h.bkcode21 = L("3");
        h.addmode21 = euid == -99;
        h.callFromForm1 = e;
        auto w = std::make_unique<invfeltrptprdadd>();
        EXPECT_TRUE(w->Load());
        return w;
    }
    // Fills the window as a user would, with party 1 and product 8 fixed. Pieces and rate come as
    // text and are turned into Decimal, so a rate such as 1.234 is exact and takes no detour
    // through a binary fraction.
    static void figures(invfeltrptprdadd* w, int inward, int out, const char* pcs, const char* rate)
    {
        w->partyList->setSeleval(qint64(1));
        w->productList->setSeleval(qint64(8));
        w->inwardBox->setValue(QVariant::fromValue(Decimal(inward)));
        w->outBox->setValue(QVariant::fromValue(Decimal(out)));
        w->pcsBox->setValue(QVariant::fromValue(Decimal::fromString(QString::fromLatin1(pcs))));
        w->rateBox->setValue(QVariant::fromValue(Decimal::fromString(QString::fromLatin1(rate))));
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(FeltScreensTest, ListStepsReportsOfEqualDateAndNumberByUid)
{
    // Reports 11, 12 and 10 share date and number and are inserted out of uid order, so the
    // stepping cannot pass by following the order of insertion. The full order is 13 (20 May),
    // then 10, 11, 12 (1 June).
    report(11, "20240601", 5);
    report(12, "20240601", 5);
    report(10, "20240601", 5);
    report(13, "20240520", 9);
    report(14, "20230601", 1);   // another year
    report(15, "20240601", 5, 20, 2);   // another branch
    line(100, 12);
    line(101, 12, 0, "30.50");
    auto s = list();
    // The list opens on the last report in that order, which is 12. Its two lines give 2 bales, 2
    // + 2 = 4.00 pieces and 25.00 + 30.50 = 55.50.
    EXPECT_EQ(s->invuid(), 12);
    EXPECT_EQ(s->text(L("bookname")), L("FELT REPORTS"));
    EXPECT_EQ(s->text(L("party")), L("FELT ONE"));
    EXPECT_EQ(s->text(L("rptno")), L("5"));
    EXPECT_EQ(s->text(L("date")), L("01/06/2024"));
    EXPECT_EQ(s->text(L("totbales")), L("2"));
    EXPECT_EQ(s->text(L("totpcs")), L("4.00"));
    EXPECT_EQ(s->text(L("totamt")), L("55.50"));
    shot(s.get(), "invfeltrpt.png", QSize(1000, 620));
    QList<qint64> seen;
    // Three reports lie before 12, and the loop clicks four times: the fourth click finds nothing
    // earlier and leaves the screen on 13. Reports 14 and 15 must not turn up, being of another
    // year and another branch.
    for (int i = 0; i < 4; ++i) {
        s->btnPrev->click();
        seen << s->invuid();
    }
    EXPECT_EQ(seen, (QList<qint64>{11, 10, 13, 13}));
    // Report 13 has no lines, so its totals have to read as zero and must not keep the figures of
    // report 12.
    EXPECT_EQ(s->text(L("totbales")), L("0"));
    EXPECT_EQ(s->text(L("totamt")), L("0.00"));
    s->btnLast->click();
    EXPECT_EQ(s->invuid(), 12);
    // The finds: an exact date, a number of the working year.
    s->findNumber->setValue(QVariant::fromValue(Decimal(9)));
    EXPECT_TRUE(s->findByNumber());
    EXPECT_EQ(s->invuid(), 13);
    // Number 1 exists, but on report 14 of the previous year, so the find fails. Likewise 2 June
    // falls a day after three reports and is not rounded to them. After both failures the screen
    // still stands on 13.
    s->findNumber->setValue(QVariant::fromValue(Decimal(1)));
    EXPECT_FALSE(s->findByNumber());
    s->findDate->setValue(QDate(2024, 6, 2));
    EXPECT_FALSE(s->findByDate());
    EXPECT_EQ(responder.texts(), (QStringList{L("Invoice Not Found"), L("Date Not Found")}));
    EXPECT_EQ(s->invuid(), 13);
}

TEST_F(FeltScreensTest, ListKeepsAReportWithABilledLineButEditsIt)
{
    report(10, "20240601", 1);
    line(100, 10);
    line(101, 10, 55);
    auto s = list();
    // One billed line out of two is enough to refuse the deletion. The refusal is the sole
    // message: the user is not asked to confirm first, so no answer is queued here.
    EXPECT_FALSE(s->deleteReport());
    EXPECT_EQ(responder.texts(), QStringList{L("Cant Delete, Converted into Bill ")});
    EXPECT_EQ(one("select count(*) from tftrpt where uid = 10"), L("2"));
    // Editing stays open to such a report. The entry is asked for with uid 10 and addmode21 off,
    // and since the factory returns no dialog the list is expected to come back to the same
    // report.
    EXPECT_TRUE(s->editReport());
    EXPECT_EQ(g_opened, QStringList{L("forms\\inv\\invfeltrptadd")});
    EXPECT_EQ(handover().uid21, 10);
    EXPECT_FALSE(handover().addmode21);
    EXPECT_EQ(s->invuid(), 10);
}

TEST_F(FeltScreensTest, DeletingTheFirstReportLeavesAnEmptyScreenThatOnlyFirstAndLastLeave)
{
    report(10, "20240501", 1);
    report(11, "20240601", 2);
    line(100, 10);
    auto s = list();
    s->btnFirst->click();
    ASSERT_EQ(s->invuid(), 10);
    // Answers are queued before the call that asks, because deleteReport puts its question and
    // reads the answer within the call.
    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(s->deleteReport());
    EXPECT_EQ(responder.texts(), QStringList{L("Are Sure to Delete the Bill")});
    EXPECT_EQ(one("select count(*) from tftrph where uid = 10"), L("0"));
    EXPECT_EQ(one("select count(*) from tftrpt where uid = 10"), L("0"));
    // Report 11 still exists, yet the screen goes blank after the deletion and does not move to
    // it. Next and Previous have no current report to step from and leave the screen blank, while
    // First reads afresh and finds 11.
    EXPECT_EQ(s->text(L("rptno")), QString());
    EXPECT_EQ(s->text(L("totbales")), L("0"));
    s->btnNext->click();
    EXPECT_EQ(s->text(L("rptno")), QString());
    s->btnPrev->click();
    EXPECT_EQ(s->text(L("rptno")), QString());
    s->btnFirst->click();
    EXPECT_EQ(s->invuid(), 11);
    EXPECT_EQ(s->text(L("rptno")), L("2"));
    // No answered No: nothing goes.
    responder.push(msg::Answer::No);
    EXPECT_FALSE(s->deleteReport());
    EXPECT_EQ(one("select count(*) from tftrph"), L("1"));
}

TEST_F(FeltScreensTest, NewReportProposalsAndHeaderChecks)
{
    report(10, "20230601", 40);   // last year
    report(11, "20240601", 30, 20, 2);   // another branch
    auto e = entry();
    EXPECT_EQ(e->heading->text(), L("(ADDITION) FELT FINISSH PARTY"));
    EXPECT_EQ(e->bookLabel->text(), L("FELT REPORTS"));
    // The numbers 40 and 30 in the table belong to last year and to branch 2, so neither counts
    // and the new report is proposed as 1, not 41 or 31.
    EXPECT_EQ(numOf(e->numberBox->value()).toString(0), L("1"));
    EXPECT_EQ(e->dateBox->value().toDate(), QDate(2024, 6, 15));
    // Lines need a saved header to hang on, so the add button stays off until cmdsave has stored
    // one.
    EXPECT_FALSE(e->btnAdd->isEnabled());
    // Only felt accounts are offered.
    e->partyList->setSeleval(qint64(1));
    // Account 1 has feltac 0 and is not in the list, so asking for it leaves the proposed account
    // 20 selected.
    EXPECT_EQ(lookupId(e->partyList), 20);
    e->partyList->setSeleval(qint64(21));
    ASSERT_TRUE(e->cmdsave());
    // Saving a new header leads straight on to the line window, which here leaves just its path in
    // g_opened.
    EXPECT_EQ(g_opened, QStringList{L("forms\\inv\\invfeltrptprdadd")});
    EXPECT_EQ(one(QStringLiteral("select concat_ws(' ', `date`, rptno, id_mas, id_mbook, id_mbrnch) from tftrph where uid = %1").arg(e->invuid())),
              L("20240615 1 21 3 1"));
    // Left without a line: the report goes.
    const qint64 uid = e->invuid();
    e->cmdexit();
    EXPECT_EQ(one(QStringLiteral("select count(*) from tftrph where uid = %1").arg(uid)), L("0"));
    EXPECT_NE(handover().currentUid21, uid);
}

// A felt finisher makes its felt account through the account entry, "Is Felt A/c" ticked by the
// keyboard; the felt report's Party list offers it and a report is saved for it.
TEST_F(FeltScreensTest, AFeltAccountMadeThroughTheAccountEntryTakesAFeltReport)
{
    // The destructor restores the shared business type when the test ends, also when an ASSERT
    // returns from the middle of the function.
    struct Keep {
        int busstype = ctx().busstype;
        ~Keep() { ctx().busstype = busstype; }
    } keep;
    ctx().busstype = 4;
    // SetUp does not empty msch, so this test clears its own row first, in case an earlier run
    // stopped halfway, and removes it again further down.
    ok("delete from msch where id = 95");
    ok("insert into msch (id, name, type, schtype) values (95, 'FELT PARTIES', 'B', 5)");
    registerMasterScreens();
    HandOver& h = handover();
    h.code21 = -99;
    h.addmode = true;
    h.frmmaster = false;
    std::unique_ptr<QDialog> d = makeScreen(QStringLiteral("forms\\masters\\masaccadd"));
    auto* a = dynamic_cast<masaccadd*>(d.get());
    ASSERT_NE(a, nullptr);
    // The dialog is shown and made active because isVisible() is true only for a shown widget and
    // setFocus() takes effect only in the active window.
    a->show();
    QApplication::setActiveWindow(a);
    a->findChild<QLineEdit*>(L("txtname"))->setText(L("FELT THREE"));
    a->schedules()->setSeleval(qint64(95));
    a->schedules()->focusgained = true;
    QCheckBox* felt = a->findChild<QCheckBox*>(L("chkfeltac"));
    ASSERT_NE(felt, nullptr);
    EXPECT_TRUE(felt->isVisible());
    felt->setFocus(Qt::TabFocusReason);
    // Space is sent as a key press, and setChecked is not used, so the tick goes through the same
    // event path as a user's keyboard.
    QTest::keyClick(felt, Qt::Key_Space);
    EXPECT_TRUE(felt->isChecked());
    ASSERT_TRUE(a->save()) << responder.texts().join(u'|').toStdString();
    // Should no such account exist, the empty result converts to 0, which the next line catches
    // before the id is used.
    const qint64 id = one("select id from mas where name = 'FELT THREE' and feltac = 1").toLongLong();
    ASSERT_GT(id, 0);
    // This destroys the account entry, so the pointers `a` and `felt` must not be used below. The
    // felt report's entry is created only after the new account is stored, so its Party list can
    // read it.
    d.reset();
    ok("delete from msch where id = 95");

    auto e = entry();
    e->partyList->setSeleval(id);
    EXPECT_EQ(lookupId(e->partyList), id);
    ASSERT_TRUE(e->cmdsave());
    EXPECT_EQ(one(QStringLiteral("select id_mas from tftrph where uid = %1").arg(e->invuid())).toLongLong(), id);
}

TEST_F(FeltScreensTest, AReportNeedsAFeltAccount)
{
    // With no account marked as felt the Party list has nothing to select, so cmdsave must stop at
    // the party check, before it writes a header or asks for the line window.
    ok("update mas set feltac = 0");
    auto e = entry();
    EXPECT_FALSE(e->cmdsave());
    EXPECT_EQ(responder.texts(), QStringList{L("Error in party name please check")});
    EXPECT_EQ(one("select count(*) from tftrph"), L("0"));
    EXPECT_TRUE(g_opened.isEmpty());
}

// A header the server refuses: the screen stays on the new report as typed, nothing stored.
TEST_F(FeltScreensTest, ARefusedHeaderSaveLosesNothing)
{
    // The trigger makes the server reject the insert itself, after the screen's own checks have
    // passed. That is the one way here to reach the path where the statement fails.
    ok("CREATE TRIGGER tftrph_refuse BEFORE INSERT ON tftrph FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'closed'");
    auto e = entry();
    // Number 7, 12 June and account 21 all differ from the proposals 1, 15 June and 20, so a
    // screen that fell back to its proposals after the failure would be noticed.
    e->numberBox->setValue(QVariant::fromValue(Decimal(7)));
    e->dateBox->setValue(QDate(2024, 6, 12));
    e->partyList->setSeleval(qint64(21));
    EXPECT_FALSE(e->cmdsave());
    EXPECT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(e->addmode());
    EXPECT_EQ(e->heading->text(), L("(ADDITION) FELT FINISSH PARTY"));
    EXPECT_EQ(numOf(e->numberBox->value()).toString(0), L("7"));
    EXPECT_EQ(e->dateBox->value().toDate(), QDate(2024, 6, 12));
    EXPECT_EQ(lookupId(e->partyList), 21);
    EXPECT_FALSE(e->btnAdd->isEnabled());
    // With no line to delete, Del asks nothing.
    e->deleteLine();
    EXPECT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(g_opened.isEmpty());
    EXPECT_EQ(one("select count(*) from tftrph"), L("0"));
    // The trigger belongs to the database and would refuse the headers of later tests. The checks
    // above use EXPECT, which does not leave the function, so this line is reached even when one
    // of them fails.
    ok("DROP TRIGGER tftrph_refuse");
}

TEST_F(FeltScreensTest, LineWindowChecksSavesAndProposesTheNextOutNumber)
{
    auto e = entry();
    e->partyList->setSeleval(qint64(20));
    ASSERT_TRUE(e->cmdsave());
    auto w = lineWindow(e.get());
    EXPECT_EQ(w->windowTitle(), L("Item Modification Window"));
    // Each call breaks one rule: first zero pieces with a good rate, then good pieces with a zero
    // rate. The two messages below therefore show which check answered.
    figures(w.get(), 7, 41, "0", "1.234");
    EXPECT_FALSE(w->save());
    figures(w.get(), 7, 41, "3", "0");
    EXPECT_FALSE(w->save());
    EXPECT_EQ(responder.texts(), (QStringList{L("Than zero not allowed"), L("Zero Rate not allowed")}));
    // A new line takes the product's price as its rate.
    w->productLeft();
    EXPECT_EQ(numOf(w->rateBox->value()).toString(3), L("12.500"));
    figures(w.get(), 7, 41, "3", "1.234");
    ASSERT_TRUE(w->save());
    // The line holds both what was typed and what comes from the header: number 1, date, book 3,
    // felt account 20 and branch 1. The amount is 3 x 1.234 = 3.702, rounded to 3.70. A uid_buid
    // of 0 marks the line as not yet billed.
    EXPECT_EQ(one(QStringLiteral("select concat_ws(' ', id_mas, id_mprd, inwardno, outno, pcs, price, amt, rptno, `date`, id_mbook, "
                                 "id_masfelt, id_mbrnch, uid_buid) from tftrpt where uid = %1").arg(e->invuid())),
              L("1 8 7 41 3.00 1.234 3.70 1 20240615 3 20 1 0"));
    // Ready for the next: party, product and inward kept, the out number after it.
    EXPECT_EQ(lookupId(w->partyList), 1);
    EXPECT_EQ(lookupId(w->productList), 8);
    EXPECT_EQ(numOf(w->inwardBox->value()).toString(0), L("7"));
    EXPECT_EQ(numOf(w->outBox->value()).toString(0), L("42"));
    EXPECT_TRUE(numOf(w->pcsBox->value()).isZero());
    // A dialog that had been accepted would be hidden with result 1. Either alternative thus shows
    // that saving a new line leaves the window open for the next one.
    EXPECT_TRUE(w->isVisible() || w->result() == 0);
    EXPECT_EQ(e->balesLabel->text(), L("1"));
    EXPECT_EQ(e->amountLabel->text(), L("3.70"));
    shot(e.get(), "invfeltrptadd.png", QSize(1000, 600));
    // These figures are typed for the picture and never saved, so the report still has one line
    // when it is edited below.
    figures(w.get(), 7, 42, "2", "12.5");
    w->cmdAmtCal();
    w->pcsBox->setFocus();
    shot(w.get(), "invfeltrptprdadd.png", QSize(520, 300));
    EXPECT_TRUE(e->btnAdd->isEnabled());
    // An edited line closes the window.
    auto edit = lineWindow(e.get(), e->currentLine());
    edit->pcsBox->setValue(QVariant::fromValue(Decimal(4)));
    ASSERT_TRUE(edit->save());
    EXPECT_EQ(edit->result(), int(QDialog::Accepted));
    // The amount follows the changed pieces, 4 x 1.234 = 4.936, rounded to 4.94, and the entry's
    // total is brought up to date by the line window's save.
    EXPECT_EQ(e->amountLabel->text(), L("4.94"));
    // Left with a line: the list stands on it.
    const qint64 uid = e->invuid();
    e->cmdexit();
    EXPECT_EQ(handover().currentUid21, uid);
    EXPECT_EQ(one(QStringLiteral("select count(*) from tftrph where uid = %1").arg(uid)), L("1"));
}

TEST_F(FeltScreensTest, HeaderSaveRewritesEveryLineAndABilledLineIsNotDeleted)
{
    report(10, "20240601", 3, 20);
    line(100, 10);
    line(101, 10, 55);
    auto e = entry(10);
    EXPECT_EQ(e->heading->text(), L("(MODIFICATION) FELT FINISSH PARTY"));
    EXPECT_EQ(lookupId(e->partyList), 20);
    EXPECT_EQ(e->balesLabel->text(), L("2"));
    e->dateBox->setValue(QDate(2024, 6, 10));
    e->partyList->setSeleval(qint64(21));
    ASSERT_TRUE(e->cmdsave());
    EXPECT_EQ(one("select group_concat(concat_ws(' ', euid, `date`, id_masfelt, rptno, id_mbook, uid_buid) order by euid) from tftrpt"),
              L("100 20240610 21 3 3 0,101 20240610 21 3 3 55"));
    // The billed line stays; the other goes.
    e->grid->setCurrentRow(1);
    // Grid rows count from 0. The ASSERT makes sure the right line is selected, since the delete
    // below works on the current one.
    ASSERT_EQ(e->currentLine(), 101);
    // Unlike the list, the entry asks first and looks at the bill link afterwards. A Yes is
    // therefore used up even for the billed line, and both texts appear.
    responder.push(msg::Answer::Yes);
    e->deleteLine();
    EXPECT_EQ(responder.texts(), (QStringList{L("Are Sure to Delete Entry"), L("Entry Linked From Invoice, Can't Delete")}));
    EXPECT_EQ(one("select count(*) from tftrpt"), L("2"));
    e->grid->setCurrentRow(0);
    ASSERT_EQ(e->currentLine(), 100);
    responder.push(msg::Answer::Yes);
    e->deleteLine();
    EXPECT_EQ(one("select group_concat(euid) from tftrpt"), L("101"));
    EXPECT_EQ(e->balesLabel->text(), L("1"));
}

TEST_F(FeltScreensTest, EscOnANewReportWithALineStartsTheNextReport)
{
    auto e = entry();
    e->partyList->setSeleval(qint64(20));
    ASSERT_TRUE(e->cmdsave());
    auto w = lineWindow(e.get());
    figures(w.get(), 1, 1, "1", "10");
    ASSERT_TRUE(w->save());
    const qint64 first = e->invuid();
    responder.push(msg::Answer::Yes);
    e->escape();
    EXPECT_EQ(responder.texts(), QStringList{L("Add New Entry? (YES-New Entry) (NO-Exit)")});
    EXPECT_TRUE(e->addmode());
    // The first report took number 1 and stays stored, so the screen moves on to 2 with no lines.
    // No exit takes place, and the new header is not yet written.
    EXPECT_EQ(numOf(e->numberBox->value()).toString(0), L("2"));
    EXPECT_EQ(e->balesLabel->text(), L("0"));
    EXPECT_EQ(one(QStringLiteral("select count(*) from tftrph where uid = %1").arg(first)), L("1"));
    // Before its header is saved Esc asks nothing.
    responder.clear();
    e->escape();
    EXPECT_TRUE(responder.texts().isEmpty());
}

TEST_F(FeltScreensTest, GenerationBillsTheChosenPartyOrNoneAndProposesTheNextNumber)
{
    report(10, "20240615", 1);
    line(100, 10);
    line(101, 10);
    line(102, 10);
    ok("update tftrpt set id_mas = 2 where euid = 102");
    // Reports and invoices of one sales book.
    ok("update tftrph set id_mbook = 1");
    // The helper leaves date, book and felt account of a line unset, and the header was just moved
    // to book 1 by a plain update. This copies the header's values down, as a header save in the
    // entry would.
    ok("update tftrpt t join tftrph h on h.uid = t.uid set t.`date` = h.`date`, t.id_mbook = h.id_mbook, t.id_masfelt = h.id_mas");
    // An invoice already in the book supplies both proposals. Its number is stored with leading
    // blanks and still counts as 4, giving 5 as the next one, and its date of 12 June is proposed
    // again.
    ok("insert into tslsh (uid, id_mbook, id_mbrnch, bn, `date`, id_mas) values (1, 1, 1, '         4', '20240612', 2)");
    HandOver& h = handover();
    h.menuid1 = L("chtoinv");
    h.bkcode21 = L("1");
    h.bksub = L("SIP");
    ffprpt_to_inv s;
    s.Load();
    EXPECT_EQ(s.windowTitle(), L("Report To Invoice Generation"));
    // Read on opening: the book's limit, number and date.
    EXPECT_EQ(s.itemLimit(), 2);
    EXPECT_EQ(numOf(s.numberBox->value()).toString(0), L("5"));
    EXPECT_EQ(s.dateBox->value().toDate(), QDate(2024, 6, 12));
    EXPECT_EQ(s.partyCount(), 2);
    // The report is dated 15 June, so a range ending on the 14th lists no party and one ending on
    // the 15th lists both. The end date belongs to the range.
    s.toBox->setValue(QDate(2024, 6, 14));
    s.fromBox->setValue(QDate(2024, 6, 1));
    s.filterData();
    EXPECT_EQ(s.partyCount(), 0);
    s.toBox->setValue(QDate(2024, 6, 15));
    s.filterData();
    ASSERT_EQ(s.partyCount(), 2);
    shot(&s, "ffprpt_to_inv.png", QSize(820, 560));
    // Party Wise with no party chosen: nothing is written.
    s.partyWise->setChecked(true);
    // An empty choice is not an error: run() returns true, and the count shows that the earlier
    // invoice is still alone.
    EXPECT_TRUE(s.run());
    EXPECT_EQ(one("select count(*) from tslsh"), L("1"));
    // The second party listed (BHARAT) chosen: its two lines, one invoice.
    s.partyGrid->setCurrentRow(1);
    s.dateBox->setValue(QDate(2024, 6, 15));
    EXPECT_TRUE(s.run());
    // The condition uid > 1 leaves out the invoice inserted above. BHARAT's two lines just fill
    // the book's limit of 2, so they fit on one invoice with nobales 2.
    EXPECT_EQ(one("select group_concat(concat_ws(' ', trim(bn), `date`, id_mas, nobales) order by uid) from tslsh where uid > 1"),
              L("5 20240615 1 2"));
    // Billed lines drop out, which leaves ANAND alone in the list, and the next number moves from
    // 5 to 6.
    EXPECT_EQ(s.partyCount(), 1);
    EXPECT_EQ(numOf(s.numberBox->value()).toString(0), L("6"));
    EXPECT_EQ(s.dateBox->value().toDate(), QDate(2024, 6, 15));
    EXPECT_TRUE(responder.texts().isEmpty());
    // Without the add right no run.
    ok("update udata set lv = 5 where fcd = 'chtoinv'");
    // With the tick off a run is not held back by the missing choice, and ANAND's line is still
    // waiting. An unchanged count of 2 therefore shows that the right alone stopped it.
    s.partyWise->setChecked(false);
    EXPECT_FALSE(s.run());
    EXPECT_EQ(one("select count(*) from tslsh"), L("2"));
}
