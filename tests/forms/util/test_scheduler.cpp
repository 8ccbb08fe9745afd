// The time scheduler: reminders added, edited and deleted through its list and entry, the rights
// on each, the date and days it refuses, and the main window's lists asked to read them again.
#include "util_scheduler.h"
#include "dates.h"
#include "menuhooks.h"
#include "modal.h"
#include "rights.h"
#include "screens.h"
#include "screenshot.h"
#include "sqltext.h"
#include "testdb.h"
#include "txt.h"
#include "users.h"
#include <QLineEdit>
#include <QTest>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }

// Fixture with a logged-in user ASHA who holds one right on the scheduler, and a counter hooked in
// where the main window would read its lists again.
class Scheduler : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The screen registry outlives a single test, so it is emptied first and then holds the
        // scheduler's screens alone.
        clearScreens();
        registerSchedulerScreens();
        for (const char* t : {"tschd", "unames", "udata"}) ok(Q("DELETE FROM ") + Q(t));
        const UserSave s = addUser(ctx().compcn, Q("ASHA"), Q("pw"), false);
        ASSERT_TRUE(s.ok) << qPrintable(s.error);
        // The code must be in the session before grant() runs, because grant() writes it into the
        // rights row.
        ctx().usercd = ctx().authusercode = s.code;
        grant(1);
        // The hook captures this fixture, so TearDown() has to take it away again; a call after
        // the test would reach a destroyed object.
        menuHooks().refreshSchedules = [this] { ++refreshes; };
    }
    void TearDown() override
    {
        menuHooks().refreshSchedules = nullptr;
        ctx().time2delauth = 0;
        clearScreens();
        DbTest::TearDown();
    }
    // Deletes the old rights first, so a second call replaces the level set by SetUp() and does
    // not add a row beside it. Level 1 lets the tests edit and delete, level 3 does not.
    void grant(int level)
    {
        ok(Q("DELETE FROM udata"));
        ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, 'tsch', %2, 0)")
               .arg(sqlq(ctx().usercd), QString::number(level)));
    }
    // A name that matches no child gives null, and the callers use the result straight away, so
    // the names have to be the object names of the entry's boxes.
    static QLineEdit* box(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(Q(name)); }
    // Sets the date as text, as if typed, so that a test can also enter one that does not exist,
    // such as 31/02/2025.
    static void fill(util_scheduleradd* e, const QString& message, const QString& date, const char* before, const char* after)
    {
        box(e, "txtsmsg")->setText(message);
        e->dateBox()->setText(date);
        box(e, "txtbefored")->setText(Q(before));
        box(e, "txtnextd")->setText(Q(after));
    }
    // The whole table as one string, with | between cells and ; between rows, empty when there are
    // no rows. The days before come ahead of the days after, while the inserts in these tests give
    // nextd first: values 3, 0 there read back as 0|3 here.
    QString rows() const
    {
        QStringList out;
        (void)db()->forEachRow(Q("SELECT smsg, sdate, befored, nextd, edate FROM tschd ORDER BY id"), [&out](const RawRow& r) {
            QStringList cells;
            for (unsigned i = 0; i < r.count; ++i) cells << r.text(i);
            out << cells.join(u'|');
        });
        return out.join(u';');
    }
    int refreshes = 0;
};

TEST_F(Scheduler, AddEditAndDeleteEachReadTheMainWindowsListsAgain)
{
    util_scheduler l;
    l.refreshList();
    EXPECT_EQ(l.rowCount(), 0);
    const QString stamp = today().toString(Qt::ISODate);
    bool escKept = false;
    // Has to be set up before addEntry(), which does not return until the entry is closed; the
    // function runs while the entry is open. The locals it captures by reference therefore still
    // exist.
    zavtest::whenModal<util_scheduleradd>([&](util_scheduleradd* e) {
        e->show();
        QTest::keyClick(e, Qt::Key_Escape);
        // Kept in a variable and checked after the entry has closed. It starts false, so the test
        // also fails if the entry never opened.
        escKept = e->isVisible();
        fill(e, Q("Renew fire licence"), Q("15/08/2025"), "5", "2");
        EXPECT_TRUE(e->save());
        // An Add from the list stays open for the next one, its message emptied.
        EXPECT_TRUE(box(e, "txtsmsg")->text().isEmpty());
        // Needed because a saved Add stays open: without it addEntry() would not return.
        e->reject();
    });
    l.addEntry();
    EXPECT_TRUE(escKept) << "Esc closed the entry";
    EXPECT_EQ(rows(), Q("Renew fire licence|2025-08-15|5|2|") + stamp);
    EXPECT_EQ(refreshes, 1);
    ASSERT_EQ(l.rowCount(), 1);
    EXPECT_EQ(l.currentValue(Q("sdatetext")).toString(), Q("15/08/2025"));

    // No reject() in this one: an edit closes itself once it is saved.
    zavtest::whenModal<util_scheduleradd>([&](util_scheduleradd* e) {
        e->show();
        EXPECT_EQ(box(e, "txtsmsg")->text(), Q("Renew fire licence"));
        EXPECT_EQ(e->dateBox()->value().toDate(), QDate(2025, 8, 15));
        box(e, "txtnextd")->setText(Q("999"));
        EXPECT_TRUE(e->save());
    });
    l.editEntry();
    EXPECT_EQ(rows(), Q("Renew fire licence|2025-08-15|5|999|") + stamp);
    EXPECT_EQ(refreshes, 2);

    openDeleteWindow(600);
    // The answer is queued ahead of the call, because the question is asked and answered inside
    // deleteEntry().
    responder.push(msg::Answer::Yes);
    l.deleteEntry();
    EXPECT_EQ(rows(), QString());
    EXPECT_EQ(refreshes, 3);
    EXPECT_EQ(l.rowCount(), 0);
}

TEST_F(Scheduler, EditAndDeleteRefusedWithoutTheRight)
{
    ok(Q("INSERT INTO tschd (smsg, sdate, nextd, befored, edate) VALUES ('Pay rent', '2025-01-10', 3, 0, '2025-01-02')"));
    // Replaces the level 1 that SetUp() granted.
    grant(3);   // add only
    util_scheduler l;
    l.refreshList();
    bool opened = false;
    zavtest::whenModal<util_scheduleradd>([&](util_scheduleradd* e) {
        opened = true;
        // Closes an entry that should not have opened, so that editEntry() can return and the test
        // fails on the flag and does not hang.
        e->reject();
    }, 500);
    // One No for the refused edit and one for the refused delete.
    responder.push({msg::Answer::No, msg::Answer::No});
    l.editEntry();
    l.deleteEntry();
    EXPECT_FALSE(opened);
    EXPECT_EQ(responder.texts().filter(Q("Authorization failed")).size(), 2) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(rows(), Q("Pay rent|2025-01-10|0|3|2025-01-02"));
    EXPECT_EQ(refreshes, 0);
}

TEST_F(Scheduler, ADeleteOfARowAnotherDesktopDeletedSaysSo)
{
    ok(Q("INSERT INTO tschd (smsg, sdate, nextd, befored, edate) VALUES ('Pay rent', '2025-01-10', 3, 0, '2025-01-02')"));
    util_scheduler l;
    l.refreshList();
    // Done behind the list's back: the list still shows the row, so the delete gets as far as the
    // database and finds nothing there.
    ok(Q("DELETE FROM tschd"));
    openDeleteWindow(600);
    responder.push(msg::Answer::Yes);
    l.deleteEntry();
    EXPECT_TRUE(responder.sawText(master::kRowGone)) << qPrintable(responder.texts().join(u'|'));
    // Nothing was deleted from here, so the main window is not asked to read again, yet the list
    // itself is refreshed and drops the stale row.
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(l.rowCount(), 0);
}

TEST_F(Scheduler, DatesOutsideADateColumnAndDaysOutsideTheirRangeAreRefused)
{
    struct Case { const char* date; const char* before; const char* after; QString message; };
    // A MySQL DATE runs from 1000-01-01 to 9999-12-31, so 31/12/0999 is one day too early.
    // 31/02/2025 is no date at all and gets a different message. The days must be whole and not
    // negative, which 1.5 and -1 break.
    const Case cases[] = {
        {"31/12/0999", "1", "1", kScheduleDateRange},
        {"01/01/0001", "1", "1", kScheduleDateRange},
        {"31/02/2025", "1", "1", Q("Invalid Date")},
        {"", "1", "1", kScheduleDateMissing},
        {"01/01/2025", "1.5", "1", kScheduleDays},
        {"01/01/2025", "1", "-1", kScheduleDays},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        responder.clear();
        // The entry is opened here without its list, so the test itself hands over that this is a
        // new reminder. It does so in each round, before load().
        handover().addmode = true;
        handover().code21 = 0;
        handover().frmmaster = true;
        // A fresh entry per case, so no text of the previous case is left in its boxes.
        util_scheduleradd e;
        e.load();
        fill(&e, Q("Audit"), Q(c.date), c.before, c.after);
        EXPECT_FALSE(e.save());
        EXPECT_EQ(responder.texts(), QStringList{c.message});
    }
    EXPECT_EQ(rows(), QString());
    EXPECT_EQ(refreshes, 0);
    // The first and last days a date column holds are taken.
    util_scheduleradd e;
    e.load();
    // The last day a DATE takes, together with 0, the lowest number of days.
    fill(&e, Q("Far ahead"), Q("31/12/9999"), "0", "0");
    EXPECT_TRUE(e.save()) << qPrintable(responder.texts().join(u'|'));
    // Compares the start alone, leaving out the entry date at the end of the row.
    EXPECT_TRUE(rows().startsWith(Q("Far ahead|9999-12-31|0|0|")));
}

TEST_F(Scheduler, Picture)
{
    ok(Q("INSERT INTO tschd (smsg, sdate, nextd, befored, edate) VALUES "
         "('Renew the factory licence with the municipal corporation before the end of the month', '2025-08-15', 2, 10, '2025-07-01'), "
         "('Pay advance tax, second instalment', '2025-09-15', 5, 7, '2025-07-02'), ('Board meeting', '2025-07-30', 0, 3, '2025-07-03')"));
    util_scheduler l;
    l.refreshList();
    // The one check of this test; the rest produces the two pictures, with a long message in the
    // list to show how it is cut or fitted.
    EXPECT_EQ(l.rowCount(), 3);
    zavtest::displayShot(&l, "util_scheduler.png");
    handover().addmode = true;
    handover().frmmaster = true;
    util_scheduleradd e;
    e.load();
    fill(&e, Q("Renew the insurance of the godown stock"), Q("20/09/2025"), "15", "3");
    zavtest::displayShot(&e, "util_scheduleradd.png");
}

TEST_F(Scheduler, TheMenuEntriesOpenTheirScreens)
{
    EXPECT_TRUE(hasScreen(Q("forms\\util\\util_scheduler")));
    EXPECT_TRUE(hasScreen(Q("forms\\util\\util_scheduleradd")));
    std::unique_ptr<QDialog> l = makeScreen(Q("forms\\util\\util_scheduler"));
    // The cast gives null both for no screen and for a screen of another class, and the ASSERT
    // stops the test before the pointer is used below.
    ASSERT_NE(dynamic_cast<util_scheduler*>(l.get()), nullptr);
    EXPECT_EQ(l->windowTitle(), Q("Time Schedule"));
}

} // namespace
