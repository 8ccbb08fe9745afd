// The main window: caption, version warning, schedule lists, supervisor buttons, the menu
// control, single-menu mode and the program-wide hot keys.
#include "bizprocs.h"
#include "connection.h"
#include "dates.h"
#include "policies.h"
#include "dispatch.h"
#include "handlers.h"
#include "hotkeys.h"
#include "lbl.h"
#include "menuhooks.h"
#include "menutable.h"
#include "modal.h"
#include "mygrid.h"
#include "passrights.h"
#include "pwmsetup.h"
#include "pwmuhotlist.h"
#include "registry.h"
#include "rights.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "startup.h"
#include "testdb.h"
#include "users.h"
#include "workdates.h"
#include "zavhotkey.h"
#include "menulist.h"
#include "zavwef.h"
#include "util_scheduler.h"
#include "txt.h"
#include <QApplication>
#include <QDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QScrollBar>
#include <QToolButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>

namespace {

// What the stand-in screens saw: "open <module>" and "close <module>", in order.
QStringList g_trace;
std::function<void(QDialog*)> g_inside;

// A stand-in for a business screen: records its opening, runs `g_inside` for the outer one,
// and closes itself.
void standIn(const QString& module, bool outer = false)
{
    // The factory builds a new dialog at each opening. The zero timer fires once the dialog's
    // event loop runs, so the trace is written while the screen is really open. The raw pointer is
    // needed because ownership leaves with the returned unique_ptr; using the dialog as the
    // timer's context cancels the call if the dialog is destroyed first.
    registerScreen(module, [module, outer]() -> std::unique_ptr<QDialog> {
        auto d = std::make_unique<QDialog>();
        d->setObjectName(module);
        QDialog* raw = d.get();
        QTimer::singleShot(0, raw, [raw, module, outer] {
            g_trace << QStringLiteral("open ") + module;
            // A screen opened from the hook runs to its end before the hook returns, so its two
            // trace lines stand between the outer screen's own. That nesting is what the hot key
            // tests read.
            if (outer && g_inside) g_inside(raw);
            g_trace << QStringLiteral("close ") + module;
            raw->accept();
        });
        return d;
    });
}

// Gives each test the same company, user and versions in the shared context and empties the tables
// the window reads. A test changes the context before it constructs its window, since the
// constructor already uses it for the caption, the buttons, the hot keys and the single-menu mode.
class MainWindow : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Context& c = ctx();
        // The trailing blanks here, in the user name and in the tax number are deliberate: the
        // expected caption has a single space after the company name and none before the hyphen or
        // the closing bracket.
        c.scrcompnm = QStringLiteral("Shree Textiles ");
        c.compcode = QStringLiteral("C001");
        c.dtbegfyr = QDate(2024, 4, 1);
        c.dtendfyr = QDate(2025, 3, 31);
        c.uname = QStringLiteral("ASHA ");
        c.usercd = QStringLiteral("000001");
        c.subver = QStringLiteral("1.0.0");
        c.prjbuildver = QStringLiteral("1.0.9");
        c.utypesup = 1;
        c.devmode = false;
        c.menu2run.clear();
        c.cmpsoftmode = 1;
        c.busstype = 2;
        setSetting(QStringLiteral("CGSTIN"), SettingValue::text(QStringLiteral("24AAACS1234F1Z5 ")));
        g_trace.clear();
        g_inside = nullptr;
        // Hot keys belong to one program-wide instance and not to a window, so bindings from an
        // earlier test would otherwise count in this one.
        removeHotKeys();
        ok(QStringLiteral("DELETE FROM tschd"));
        ok(QStringLiteral("DELETE FROM version"));
        ok(QStringLiteral("DELETE FROM muhotlist"));
        ok(QStringLiteral("DELETE FROM udata"));
    }
    void TearDown() override
    {
        // The keys go first, while the database and the context they act on are still there.
        removeHotKeys();
        DbTest::TearDown();
    }
    // After closeprog: the suite's database is opened again so that it can be dropped.
    static void reopen()
    {
        // Does nothing while a connection number above zero is held. Ending the program leaves
        // compcn at -1, and then the same database is opened again under a new number.
        if (ctx().compcn <= 0) ctx().compcn = zavtest::openConnection(ctx().compdatabase);
    }
    // Flattens a named list to one text per row, message, ISO date and days, such as "Pay
    // rent|2025-01-10|0", so that content and order are compared together. Rows count from 1. An
    // alias without a result set gives an empty list, the same as one without rows.
    static QStringList rowsOf(const QString& alias)
    {
        QStringList out;
        ResultSet* r = rs(alias);
        for (int i = 1; r && i <= r->rowCount(); ++i)
            out << QStringLiteral("%1|%2|%3").arg(r->valueAt(i, QStringLiteral("smsg")).toString().trimmed(),
                                               r->valueAt(i, QStringLiteral("sdate")).toDate().toString(Qt::ISODate),
                                               r->valueAt(i, QStringLiteral("days")).toString());
        return out;
    }
};

TEST_F(MainWindow, CaptionForTheCompanyAndAfterAYearChange)
{
    zavwef w;
    EXPECT_EQ(w.windowTitle(),
              QStringLiteral("ZAV:Shree Textiles 24AAACS1234F1Z5-C001, 01/04/2024 31/03/2025(ASHA), 1.0.0"));
    // After a change of year the caption keeps its separator before the build.
    zavtest::whenModal<workdates>([](workdates* d) {
        d->findChild<QDateEdit*>(QStringLiteral("txtFrom"))->setDate(QDate(2024, 4, 1));
        d->findChild<QDateEdit*>(QStringLiteral("txtTo"))->setDate(QDate(2024, 9, 30));
        d->findChild<QPushButton*>(QStringLiteral("cmdSet"))->click();
    });
    w.changeFinYear();
    EXPECT_EQ(w.windowTitle(),
              QStringLiteral("ZAV:Shree Textiles 24AAACS1234F1Z5-C001, 01/04/2024 30/09/2024(ASHA), 1.0.0"));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    // close() returns false when the widget refuses the close event, so the window has to be ended
    // by another way than its title bar.
    EXPECT_FALSE(w.close());   // the close box does nothing
}

TEST_F(MainWindow, VersionWarningByTheDatabaseVersion)
{
    struct Case { const char* db; const char* build; QString warning; };
    // Versions compare part by part as numbers. As text "1.0.10" would sort before "1.0.9", but 10
    // is above 9, so the database is newer. "2.0" against "1.10.99" is decided by the first part,
    // although the two have different numbers of parts. Equal versions give an empty warning.
    const Case cases[] = {
        {"1.0.10", "1.0.9", kDatabaseNewer},
        {"1.0.8", "1.0.9", kDatabaseOlder},
        {"1.0.9", "1.0.9", QString()},
        {"2.0", "1.10.99", kDatabaseNewer},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zavwef::versionWarning(QLatin1String(c.db), QLatin1String(c.build)), c.warning) << c.db;

    zavwef w;
    w.refreshWindow();
    // The window is never shown in this test, so isVisible would be false whatever the label's
    // state; isHidden tells whether the label itself is hidden.
    EXPECT_TRUE(w.warningLabel()->isHidden());   // no version row
    ok(QStringLiteral("INSERT INTO version (version) VALUES ('1.0.10')"));
    w.refreshWindow();
    EXPECT_FALSE(w.warningLabel()->isHidden());
    EXPECT_EQ(w.warningLabel()->text(), kDatabaseNewer);
    ok(QStringLiteral("UPDATE version SET version = '1.0.8'"));
    w.refreshWindow();
    EXPECT_EQ(w.warningLabel()->text(), kDatabaseOlder);
    ok(QStringLiteral("UPDATE version SET version = '1.0.9'"));
    w.refreshWindow();
    // Matching versions must hide the label again after it has been shown, not just leave it with
    // an old text.
    EXPECT_TRUE(w.warningLabel()->isHidden());
}

TEST_F(MainWindow, ScheduleListsByNearExpiryAndExpiry)
{
    // A fixed day makes the limits exact. An entry ahead is near when its days to go do not exceed
    // befored: 'Renew licence' is 3 days off with 5 allowed, 'Not yet' 3 days off with 2. A past
    // entry is expired while its days gone do not exceed nextd: 'Call bank' is 1 day gone with 1
    // allowed, 'Gone' 1 with 0, 'Too old' 9 with 5. An entry due today, 'Pay rent', counts as near
    // with 0 days.
    const QDate today(2025, 1, 10);
    ok(QStringLiteral(
        "INSERT INTO tschd (smsg, sdate, nextd, befored) VALUES "
        "('Renew licence', '2025-01-13', 0, 5), ('Not yet', '2025-01-13', 0, 2), ('Pay rent', '2025-01-10', 3, 0),"
        "('Call bank', '2025-01-09', 1, 0), ('Gone', '2025-01-09', 0, 0), ('Board meeting', '2025-01-12', 0, 4),"
        "('File return', '2025-01-05', 7, 0), ('Too old', '2025-01-01', 5, 0)"));
    zavwef w;
    EXPECT_TRUE(rowsOf(kNearExpireAlias).isEmpty());   // empty until asked for
    w.refreshSchedules(today);
    EXPECT_EQ(rowsOf(kNearExpireAlias), (QStringList{QStringLiteral("Pay rent|2025-01-10|0"),
                                                     QStringLiteral("Board meeting|2025-01-12|2"),
                                                     QStringLiteral("Renew licence|2025-01-13|3")}));
    // Both lists run from the earliest date to the latest, so the expired one starts with the
    // entry longest overdue.
    EXPECT_EQ(rowsOf(kExpiredAlias), (QStringList{QStringLiteral("File return|2025-01-05|5"),
                                                  QStringLiteral("Call bank|2025-01-09|1")}));
    EXPECT_EQ(w.nearGrid()->model()->rowCount(), 3);
    EXPECT_EQ(w.expiredGrid()->model()->rowCount(), 2);
    EXPECT_EQ(w.nearGrid()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Days Pending"));

    // A failed read leaves the lists as they were.
    ok(QStringLiteral("RENAME TABLE tschd TO tschd_away"));
    // The table is away only for this one read and comes back before the check, so a failed
    // expectation does not leave the next tests without it.
    w.refreshSchedules(today);
    ok(QStringLiteral("RENAME TABLE tschd_away TO tschd"));
    EXPECT_EQ(rowsOf(kNearExpireAlias).size(), 3);
}

TEST_F(MainWindow, SchedulesSavedThroughTheTimeScheduleShowInItsListsByTheirDays)
{
    registerZavappHandlers();
    ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES ('000001', 'tsch', 1, 0)"));
    zavwef w;
    // Saving refreshes the lists with no day passed in, so the dates are set relative to the
    // current day and not fixed as in the test before.
    const QDate today = QDate::currentDate();
    struct Typed { const char* message; QDate date; const char* before; const char* after; };
    const Typed typed[] = {{"Renew licence", today.addDays(3), "5", "0"}, {"Not yet", today.addDays(3), "2", "0"},
                           {"File return", today.addDays(-2), "0", "4"}, {"Gone by", today.addDays(-2), "0", "1"}};
    QString opened;
    // The two handlers are nested because the screens are: the inner one is armed only when the
    // list screen is up, right before addEntry opens the entry form. Each must close its dialog,
    // or the call that opened it would never return.
    zavtest::whenModal<util_scheduler>([&](util_scheduler* l) {
        opened = l->windowTitle();
        zavtest::whenModal<util_scheduleradd>([&](util_scheduleradd* e) {
            // One form takes all four entries, since it stays open after a save; the reject after
            // the loop is what closes it.
            for (const Typed& t : typed) {
                e->findChild<QLineEdit*>(QStringLiteral("txtsmsg"))->setText(QString::fromLatin1(t.message));
                e->dateBox()->setValue(t.date);
                e->findChild<QLineEdit*>(QStringLiteral("txtbefored"))->setText(QString::fromLatin1(t.before));
                e->findChild<QLineEdit*>(QStringLiteral("txtnextd"))->setText(QString::fromLatin1(t.after));
                EXPECT_TRUE(e->save()) << t.message;
            }
            e->reject();
        });
        l->addEntry();
        l->reject();
    });
    menurun(QStringLiteral("tsch"));
    EXPECT_EQ(opened, QStringLiteral("Time Schedule"));
    EXPECT_FALSE(responder.sawText(QStringLiteral("not built yet")));
    // Each save read the lists again, as the window's own button does.
    EXPECT_EQ(rowsOf(kNearExpireAlias), QStringList{QStringLiteral("Renew licence|%1|3").arg(today.addDays(3).toString(Qt::ISODate))});
    // Of the two entries 2 days past, 'File return' allows 4 days after and stays, 'Gone by'
    // allows 1 and drops out. In the near list 'Not yet' is missing in the same way, 3 days off
    // with 2 allowed.
    EXPECT_EQ(rowsOf(kExpiredAlias), QStringList{QStringLiteral("File return|%1|2").arg(today.addDays(-2).toString(Qt::ISODate))});
    EXPECT_EQ(w.nearGrid()->model()->rowCount(), 1);
    EXPECT_EQ(w.expiredGrid()->model()->rowCount(), 1);

    // The synchronisation of masters opens too.
    QString synced;
    zavtest::whenModal<QDialog>([&](QDialog* d) {
        synced = d->objectName();
        d->reject();
    });
    menurun(QStringLiteral("massync"));
    EXPECT_EQ(synced, QStringLiteral("util_syncmaster"));
    EXPECT_FALSE(responder.sawText(QStringLiteral("not built yet"))) << qPrintable(responder.texts().join(u'|'));
}

TEST_F(MainWindow, SupervisorButtonsOnlyForSupervisorsOrInDevelopment)
{
    struct Case { int sup; bool dev; bool shown; };
    // utypesup 1 shows the buttons by itself, while with 2 it takes devmode. The window is built
    // anew for each case, after the context is set.
    for (const Case& c : {Case{1, false, true}, Case{2, false, false}, Case{2, true, true}}) {
        ctx().utypesup = c.sup;
        ctx().devmode = c.dev;
        zavwef w;
        EXPECT_EQ(!w.changeYearButton()->isHidden(), c.shown) << c.sup << c.dev;
        EXPECT_EQ(!w.deleteAuthButton()->isHidden(), c.shown) << c.sup << c.dev;
        // Click focus keeps the buttons out of the Tab order, so they are not reached by keyboard
        // in passing.
        EXPECT_EQ(w.changeYearButton()->focusPolicy(), Qt::ClickFocus);
    }
}

TEST_F(MainWindow, TheMenuOffersTheUsersEntriesAndRunsThemThroughTheDispatcher)
{
    standIn(QStringLiteral("forms\\masters\\masacc"));
    // The one rights row is written before zavmenu runs, which in turn comes before the window, so
    // that the menu control finds the user's entries when it is built.
    ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES ('000001', 'amas', 5, 3)"));
    zavmenu();
    zavwef w;
    const QStringList heads = w.menuControl()->headings();
    EXPECT_TRUE(heads.contains(QStringLiteral("Masters")));
    EXPECT_EQ(heads.last(), QStringLiteral("Setup"));
    // The user's only rights row is for amas, so a supervisor gets these setup entries without
    // rows for them.
    EXPECT_EQ(w.menuControl()->entriesOf(QStringLiteral("Setup")),
              (QStringList{QStringLiteral("psetup"), QStringLiteral("usetup"), QStringLiteral("cpsw"),
                           QStringLiteral("userprg"), QStringLiteral("hotlist")}));
    EXPECT_TRUE(w.menuControl()->entriesOf(QStringLiteral("Masters")).contains(QStringLiteral("amas")));
    // An id the user's menu does not hold is refused with false and opens nothing: the trace
    // checked below has only the two lines from amas.
    EXPECT_FALSE(w.menuControl()->choose(QStringLiteral("salinv")));
    ASSERT_TRUE(w.menuControl()->choose(QStringLiteral("amas")));
    EXPECT_EQ(g_trace, (QStringList{QStringLiteral("open forms\\masters\\masacc"),
                                   QStringLiteral("close forms\\masters\\masacc")}));
    EXPECT_FALSE(w.menuControl()->isHidden());
}

TEST_F(MainWindow, HeadingsWithoutEntriesAreDisabledAndListsDropBelowTheBar)
{
    // A user without rights rows: the headings hold separators only, Setup its two entries.
    ctx().utypesup = 2;
    zavmenu();
    zavwef w;
    w.show();
    jmenu* m = w.menuControl();
    const QStringList heads = m->headings();
    ASSERT_GT(heads.size(), 5);
    // Compares both ways at once: Setup must be enabled and each other heading disabled, since
    // separators alone do not make a heading worth opening.
    for (int i = 0; i < heads.size(); ++i)
        EXPECT_EQ(m->headingButton(i)->isEnabled(), heads[i] == u"Setup") << qPrintable(heads[i]);
    // A heading without entries refuses to open and leaves no list behind, so callers can rely on
    // the return value.
    EXPECT_FALSE(m->openHeading(0));
    EXPECT_EQ(m->openList(), nullptr);

    // A supervisor with every right.
    ctx().utypesup = 1;
    ASSERT_TRUE(writeRightsProfile(db(), QStringLiteral("000001"), RightsLevel::AllRight));
    zavmenu();
    // The control already exists, so rebuilding the menu data is not enough; load makes it take
    // over the new rights. The position of Masters is looked up after this, as the headings may
    // have changed.
    m->load();
    const int masters = int(m->headings().indexOf(QStringLiteral("Masters")));
    ASSERT_GE(masters, 0);
    // Separators stand only between entries: never first, last or two together.
    for (const QString& heading : m->headings()) {
        const QStringList e = m->entriesOf(heading);
        for (int i = 0; i < e.size(); ++i) {
            if (e[i] == kSeparatorId) {
                // The two index checks come first and stop the evaluation, so e[i - 1] is never
                // read at position 0. Looking back at one neighbour is enough to find two
                // separators together.
                EXPECT_TRUE(i > 0 && i + 1 < e.size() && e[i - 1] != kSeparatorId) << qPrintable(heading) << " at " << i;
            }
        }
    }
    // Each heading has a mnemonic of its own.
    QSet<QChar> letters;
    for (int i = 0; i < m->headings().size(); ++i) {
        // The mnemonic is the letter after '&'. It is compared in upper case because Alt with a
        // letter does not tell 'm' from 'M'. The assertion before it guards the index: without an
        // '&' the position would be -1.
        const QString t = m->headingButton(i)->text();
        const int at = int(t.indexOf(u'&'));
        ASSERT_GE(at, 0) << qPrintable(t);
        EXPECT_FALSE(letters.contains(t[at + 1].toUpper())) << qPrintable(t);
        letters.insert(t[at + 1].toUpper());
    }
    // The long list stays below the bar and scrolls; its first entry is chosen. The window
    // stands low on the screen, so the list has less room than it needs.
    w.setWindowState(Qt::WindowNoState);
    w.setGeometry(0, 500, 1000, 300);
    QApplication::processEvents();
    QToolButton* head = m->headingButton(masters);
    ASSERT_TRUE(m->openHeading(masters));
    QListWidget* list = m->openList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(m->isShownOpen(masters));
    // The list's geometry is in screen coordinates, so the bottom edge of the heading button is
    // mapped to the screen before the two are compared.
    EXPECT_GE(list->geometry().top(), head->mapToGlobal(QPoint(0, head->height())).y());
    EXPECT_LE(list->geometry().bottom(), head->screen()->availableGeometry().bottom());
    // Lets the list finish its layout; the scroll bar has its final range only afterwards. A
    // maximum above 0 means that not all rows fit.
    QApplication::processEvents();
    EXPECT_GT(list->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Account Master"));
    // Right goes to the next heading; Esc closes the list and its highlight.
    QTest::keyClick(list, Qt::Key_Right);
    // Moving right closes one list and opens another, so the earlier list pointer must not be used
    // again. From here on the open list is fetched from the control for each key.
    EXPECT_EQ(m->openIndex(), masters + 1);
    EXPECT_FALSE(m->isShownOpen(masters));
    EXPECT_TRUE(m->isShownOpen(masters + 1));
    QTest::keyClick(m->openList(), Qt::Key_Escape);
    EXPECT_EQ(m->openList(), nullptr);
    EXPECT_FALSE(m->isShownOpen(masters + 1));
    // Alt with a heading's letter opens it.
    QTest::keyClick(&w, Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(m->openIndex(), masters);
    QTest::keyClick(m->openList(), Qt::Key_Escape);
    // F10 opens the first heading; Enter runs the chosen entry through the dispatcher.
    standIn(QStringLiteral("forms\\masters\\masacc"));
    m->load();
    QTest::keyClick(&w, Qt::Key_F10);
    // F10 succeeds now because the first heading has entries; for the user without rights the same
    // heading could not be opened.
    EXPECT_EQ(m->openIndex(), 0);
    QTest::keyClick(m->openList(), Qt::Key_Escape);
    ASSERT_TRUE(m->openHeading(masters));
    QTest::keyClick(m->openList(), Qt::Key_Return);
    QApplication::processEvents();
    // Only the first trace line is checked; value(0) gives an empty text instead of failing when
    // nothing was opened.
    EXPECT_EQ(g_trace.value(0), QStringLiteral("open forms\\masters\\masacc"));
    EXPECT_EQ(m->openList(), nullptr);
}

TEST_F(MainWindow, SingleMenuModeRunsOneIdAndEndsTheProgram)
{
    standIn(QStringLiteral("forms\\masters\\masacc"));
    // One id that opens a screen and one that is unknown: the program must end after both, or a
    // wrong id would leave it running with its menu hidden.
    for (const char* id : {"amas", "nosuchmenu"}) {
        g_trace.clear();
        // No effect in the first round. In the second it is needed, because ending the program has
        // closed the connection.
        reopen();
        ctx().menu2run = QString::fromLatin1(id);
        bool ended = false;
        // Stands in for the real end of the program, which would take the test run with it. The
        // lambda refers to a local of this round, so the handler is emptied after the block and
        // before that local is gone.
        startupHandlers().endProgram = [&ended] { ended = true; };
        {
            zavwef w;
            EXPECT_EQ(w.menuid(), QString::fromLatin1(id));
            EXPECT_TRUE(w.menuControl()->isHidden());
            EXPECT_TRUE(w.exitTimer()->isActive());
            EXPECT_EQ(w.exitTimer()->interval(), 500);
            // The wait runs the event loop, which the 500 ms timer needs in order to fire; 3000 ms
            // leaves room for the menu's own run before it.
            EXPECT_TRUE(QTest::qWaitFor([&ended] { return ended; }, 3000)) << id;
            EXPECT_FALSE(w.exitTimer()->isActive());
        }
        startupHandlers().endProgram = nullptr;
        EXPECT_EQ(ctx().compcn, -1);
        // The known id leaves exactly an "open" and a "close"; the unknown one opens no screen,
        // yet ended and compcn above show that the program finished normally.
        if (QLatin1String(id) == QLatin1String("amas"))
            EXPECT_EQ(g_trace.size(), 2);
        else
            EXPECT_TRUE(g_trace.isEmpty());
    }
    // The last round has closed the connection too, and TearDown needs it to drop the database.
    reopen();
}

TEST_F(MainWindow, AHotKeyRunsItsMenuWhileAnotherScreenIsOpen)
{
    standIn(QStringLiteral("forms\\masters\\masacc"));
    standIn(QStringLiteral("forms\\masters\\mascity"), true);
    // The menu id is stored with a trailing blank and must still run amas. The second row belongs
    // to another user and must not be bound.
    ok(QStringLiteral("INSERT INTO muhotlist (code, keylabel, fcd) VALUES ('000001', 'CTRL+F5', 'amas '), "
                      "('000002', 'CTRL+F6', 'amas')"));
    zavwef w;
    // Ctrl+F1 has no row in the table; the window binds it by itself.
    EXPECT_TRUE(HotKeys::instance().isBound(QKeySequence(Qt::CTRL | Qt::Key_F1)));
    EXPECT_TRUE(HotKeys::instance().isBound(QKeySequence(Qt::CTRL | Qt::Key_F5)));
    EXPECT_FALSE(HotKeys::instance().isBound(QKeySequence(Qt::CTRL | Qt::Key_F6)));   // another user's

    // The key goes to the open dialog and not to the main window, which shows that the binding
    // holds whichever window has the keyboard.
    g_inside = [](QDialog* outer) { QTest::keyClick(outer, Qt::Key_F5, Qt::ControlModifier); };
    menurun(QStringLiteral("citymas"));
    EXPECT_EQ(g_trace, (QStringList{QStringLiteral("open forms\\masters\\mascity"),
                                   QStringLiteral("open forms\\masters\\masacc"),
                                   QStringLiteral("close forms\\masters\\masacc"),
                                   QStringLiteral("close forms\\masters\\mascity")}));

    // While the open task holds a transaction, the key waits for that task to end.
    g_trace.clear();
    // The key is pressed between begin and commit. The commit comes before the hook returns, yet
    // the key's screen must open only after the outer one has closed, as the trace below shows. An
    // ASSERT in here leaves just this lambda, so a failed begin skips the key and shows up in the
    // trace as well.
    g_inside = [this](QDialog* outer) {
        ASSERT_GE(db()->begin(), 0);
        QTest::keyClick(outer, Qt::Key_F5, Qt::ControlModifier);
        ASSERT_GE(db()->commit(), 0);
    };
    menurun(QStringLiteral("citymas"));
    EXPECT_EQ(g_trace, (QStringList{QStringLiteral("open forms\\masters\\mascity"),
                                   QStringLiteral("close forms\\masters\\mascity"),
                                   QStringLiteral("open forms\\masters\\masacc"),
                                   QStringLiteral("close forms\\masters\\masacc")}));
}

TEST_F(MainWindow, AHotKeyInsideAnAuthorisedScreenLeavesItsAuthoriserToItsSave)
{
    const QString clerk = addUser(ctx().compcn, QStringLiteral("clerk"), QStringLiteral("pw1"), false).code;
    const QString boss = addUser(ctx().compcn, QStringLiteral("boss"), QStringLiteral("pw2"), false).code;
    ASSERT_FALSE(clerk.isEmpty());
    ASSERT_FALSE(boss.isEmpty());
    // The clerk is both the signed-in user and the one recorded for audit. authusercode then has
    // to go from clerk to boss for the city screen, to clerk during the key's task, back to boss,
    // and to clerk at the end.
    ctx().usercd = clerk;
    ctx().utypesup = 0;
    ctx().authusercode = clerk;
    // The clerk may open accounts but not cities; the boss may open cities.
    ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, 'amas', 1, 0), (%2, 'citymas', 1, 0)")
           .arg(sqlq(clerk), sqlq(boss)));
    ok(QStringLiteral("INSERT INTO muhotlist (code, keylabel, fcd) VALUES (%1, 'CTRL+F5', 'amas')").arg(sqlq(clerk)));
    standIn(QStringLiteral("forms\\masters\\mascity"), true);
    zavwef w;
    QString inKey, savedBy;
    registerScreen(QStringLiteral("forms\\masters\\masacc"), [&inKey]() -> std::unique_ptr<QDialog> {
        // Read when the key's screen is created. It must be the clerk: the boss authorised the
        // city screen only, and the clerk opens accounts by a right of his own.
        inKey = ctx().authusercode;
        auto d = std::make_unique<QDialog>();
        QTimer::singleShot(0, d.get(), &QDialog::accept);
        return d;
    });
    // The city screen saves after the key's task has ended: its audit user is the authoriser.
    g_inside = [&savedBy](QDialog* outer) {
        // The key's task runs to its end within this call, so the next line sees what the task has
        // left behind. If it reset the authoriser to the signed-in user, the city screen's save
        // would be recorded under the clerk.
        QTest::keyClick(outer, Qt::Key_F5, Qt::ControlModifier);
        savedBy = ctx().authusercode;
    };
    // Armed before menurun, which blocks on the sign-in. The dialog is rejected if it is still up
    // after the click, so a refused sign-in fails the test instead of hanging it.
    zavtest::whenModal<passrights>([](passrights* d) {
        d->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(QStringLiteral("boss"));
        d->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("pw2"));
        d->findChild<QPushButton*>(QStringLiteral("cmdAuthorize"))->click();
        if (d->isVisible()) d->reject();
    });
    responder.push(msg::Answer::Yes);      // "Get Authorization ?"
    menurun(QStringLiteral("citymas"));
    EXPECT_TRUE(g_trace.contains(QStringLiteral("open forms\\masters\\mascity")));
    EXPECT_EQ(inKey, clerk);
    EXPECT_EQ(savedBy, boss);
    EXPECT_EQ(ctx().authusercode, clerk);
}

TEST_F(MainWindow, HotKeysOfTheHotListAreBoundWhenTheWindowNextOpensAndCtrlF1ListsThem)
{
    registerZavappHandlers();
    standIn(QStringLiteral("forms\\masters\\masacc"));
    standIn(QStringLiteral("forms\\masters\\mascity"));
    ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES ('000001', 'amas', 1, 0), ('000001', 'citymas', 1, 0)"));
    zavmenu();
    // Each label the screen offers must be readable as a key, because one unreadable label in the
    // table ends the binding of those after it.
    for (const QString& label : pwmuhotlist::keyLabels()) EXPECT_FALSE(HotKeys::keyOfLabel(label).isEmpty()) << qPrintable(label);
    {
        pwmuhotlist screen;
        // Sets the two boxes as a user would. The menu box is searched by the menu id kept as item
        // data, not by the caption it shows.
        auto choose = [&screen](const char* key, const char* menuid) {
            screen.keyBox()->setCurrentText(QString::fromLatin1(key));
            screen.menuBox()->setCurrentIndex(screen.menuBox()->findData(QString::fromLatin1(menuid)));
        };
        choose("ALT+F7", "amas");
        ASSERT_TRUE(screen.addRow());
        choose("ALT+F7", "citymas");
        EXPECT_FALSE(screen.addRow());                      // one entry a key
        EXPECT_TRUE(responder.sawText(QStringLiteral("ALT+F7 already runs")));
        choose("SHIFT+F9", "amas");
        ASSERT_TRUE(screen.addRow());
        choose("SHIFT+F9", "citymas");
        // Changes the current SHIFT+F9 row from amas to citymas and adds none, so two rows are
        // left. Keeping its own key is not taken for a duplicate.
        ASSERT_TRUE(screen.changeRow());
        // Enter goes from the key and the menu entry on to Save and adds nothing.
        screen.show();
        QApplication::setActiveWindow(&screen);
        screen.keyBox()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(screen.keyBox(), Qt::Key_Return);
        QTest::keyClick(screen.menuBox(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), screen.findChild<QWidget*>(QStringLiteral("cmdSave")));
        EXPECT_EQ(screen.list()->model()->rowCount(), 2);
        screen.hide();
        ASSERT_TRUE(screen.save());
    }
    // Ordering by id gives the rows in the order they were saved, so the comparison also covers
    // the order of the list.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(keylabel, '=', fcd) ORDER BY id) FROM muhotlist "
                                          "WHERE code = '000001'")).toString(),
              QStringLiteral("ALT+F7=amas,SHIFT+F9=citymas"));

    // The window opened afterwards binds them; a key runs its entry.
    zavwef w;
    QTest::keyClick(&w, Qt::Key_F7, Qt::AltModifier);
    EXPECT_EQ(g_trace.value(0), QStringLiteral("open forms\\masters\\masacc"));

    // Ctrl+F1 lists them with their captions and runs the one chosen.
    QStringList shown;
    zavtest::whenModal<zavhotkey>([&shown](zavhotkey* d) {
        for (int r = 0; r < d->list()->model()->rowCount(); ++r)
            shown << d->list()->model()->index(r, 0).data().toString() + u'=' + d->list()->model()->index(r, 1).data().toString();
        // Rows count from 0 here, so row 1 is the second entry, SHIFT+F9, and the screen opened
        // must be the city one.
        d->list()->setCurrentRow(1);
        QTest::keyClick(d->list(), Qt::Key_Return);
    });
    g_trace.clear();
    QTest::keyClick(&w, Qt::Key_F1, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(shown, QStringList({"ALT+F7=Account Master", "SHIFT+F9=City/area [Towns]"}));
    EXPECT_EQ(g_trace.value(0), QStringLiteral("open forms\\masters\\mascity"));
    // Handlers and hooks are shared by the whole program; they are put back to empty ones so that
    // the next tests do not run with them.
    startupHandlers() = StartupHandlers();
    menuHooks() = MenuHooks();
}

// The setup entries change users, rights and settings: a clerk with the View profile who has
// them on hot keys meets the authorisation the setup menu asks, by key, by the menu and by the
// setup bar alike, and cannot reach User Setup to add a user without it.
TEST_F(MainWindow, SetupEntriesByHotKeyAskWhatTheSetupMenuAsks)
{
    registerZavappHandlers();
    standIn(QStringLiteral("forms\\setup"));
    // Leaves just the two users added below, so the later count shows at once if a user was added.
    ok(QStringLiteral("DELETE FROM unames"));
    const UserSave clerk = addUser(ctx().compcn, QStringLiteral("clerk"), QStringLiteral("pw1"), false);
    const UserSave boss = addUser(ctx().compcn, QStringLiteral("boss"), QStringLiteral("pw2"), true);
    ASSERT_TRUE(clerk.ok && boss.ok);
    // The clerk's profile gives viewing rights and the boss's gives full ones. This, and not the
    // password, decides which of the two sign-ins below is accepted.
    ASSERT_TRUE(writeRightsProfile(db(), clerk.code, RightsLevel::View));
    ASSERT_TRUE(writeAdministratorProfile(db(), boss.code));
    ctx().usercd = ctx().authusercode = clerk.code;
    ctx().utypesup = 0;
    ok(QStringLiteral("INSERT INTO muhotlist (code, keylabel, fcd) VALUES (%1, 'CTRL+F5', 'usetup'), (%1, 'CTRL+F6', 'psetup')")
           .arg(sqlq(clerk.code)));
    zavmenu();
    zavwef w;
    const auto users = [this] { return db()->scalar(QStringLiteral("SELECT COUNT(*) FROM unames")).toInt(); };
    const int usersBefore = users();

    // A way to reach a setup entry, with a name for the failure text. The loop puts all of them
    // through the same two refusals, so that none can ask less than the others.
    struct Door {
        const char* name;
        std::function<void()> run;
    };
    const Door doors[] = {
        {"Ctrl+F5 (usetup)", [&w] { QTest::keyClick(&w, Qt::Key_F5, Qt::ControlModifier); }},
        {"Ctrl+F6 (psetup)", [&w] { QTest::keyClick(&w, Qt::Key_F6, Qt::ControlModifier); }},
        {"menu usetup", [&w] { w.menuControl()->choose(QStringLiteral("usetup")); }},
        {"setup bar usetup", [] { setupmenu(QStringLiteral("usetup")); }},
    };
    // The two refusals end with different texts: answering No gives "Authorization failed", while
    // a sign-in without enough rights adds "try again".
    const QStringList declined{QStringLiteral("You are not authorized,\nGet Authorization ?"), QStringLiteral("Authorization failed")};
    const QStringList ownSignIn{QStringLiteral("You are not authorized,\nGet Authorization ?"),
                                QStringLiteral("Authorization failed, try again")};
    for (const Door& door : doors) {
        // No to the question; then the clerk's own sign-in, which lacks full rights.
        responder.clear();
        g_trace.clear();
        responder.push(msg::Answer::No);
        // After No there must be no sign-in window. The watch runs for 300 ms, and it and the
        // answer are set before the door is tried because the question comes up within that call.
        zavtest::noModal(300);
        door.run();
        EXPECT_EQ(responder.texts(), declined) << door.name;
        responder.clear();
        responder.push(msg::Answer::Yes);
        // The clerk's name and password are right, so what is refused here is the lack of full
        // rights, not a wrong sign-in.
        zavtest::signInWhenAsked("clerk", "pw1", 300);
        door.run();
        EXPECT_EQ(responder.texts(), ownSignIn) << door.name;
        EXPECT_TRUE(g_trace.isEmpty()) << door.name << qPrintable(g_trace.join(u','));
        EXPECT_EQ(users(), usersBefore) << door.name;
    }

    // The supervisor's authorisation opens User Setup by the key, and the settings by theirs
    // (once the watches for no window above have ended).
    QTest::qWait(350);
    bool userSetup = false;
    // Two windows follow one key press, first the sign-in and then User Setup, so both handlers
    // are armed before the key is sent.
    zavtest::whenModal<pwmsetup>([&userSetup](pwmsetup* d) {
        userSetup = true;
        d->reject();
    });
    responder.clear();
    responder.push(msg::Answer::Yes);
    zavtest::signInWhenAsked("boss", "pw2");
    QTest::keyClick(&w, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_TRUE(userSetup) << qPrintable(responder.texts().join(u'|'));
    g_trace.clear();
    // The authorisation given for the first key does not carry over: the second key needs its own
    // answer and its own sign-in.
    responder.push(msg::Answer::Yes);
    zavtest::signInWhenAsked("boss", "pw2");
    QTest::keyClick(&w, Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(g_trace.value(0), QStringLiteral("open forms\\setup"));
    // After both authorised runs the audit user is the clerk again, so later work is not recorded
    // under the boss.
    EXPECT_EQ(ctx().authusercode, clerk.code);
    startupHandlers() = StartupHandlers();
    menuHooks() = MenuHooks();
}

TEST_F(MainWindow, InDevelopmentModeNoKeyIsBound)
{
    ok(QStringLiteral("INSERT INTO muhotlist (code, keylabel, fcd) VALUES ('000001', 'CTRL+F5', 'amas')"));
    // Set before the window is built, as the keys are bound then. The count of 0 covers Ctrl+F1
    // too, which is otherwise bound without a row.
    ctx().devmode = true;
    zavwef w;
    EXPECT_EQ(HotKeys::instance().count(), 0);
}

TEST_F(MainWindow, AnUnreadableKeyLabelStopsTheBindingKeepingEarlierKeys)
{
    // The rows are taken in order. 'ALT+F7' is bound, 'WHATEVER' cannot be read and stops the
    // binding, so 'F9' stays unbound although it is a proper label by itself.
    ok(QStringLiteral("INSERT INTO muhotlist (code, keylabel, fcd) VALUES ('000001', 'ALT+F7', 'amas'), "
                      "('000001', 'WHATEVER', 'citymas'), ('000001', 'F9', 'bkmas'), ('000001', '  ', 'x')"));
    zavwef w;
    EXPECT_TRUE(HotKeys::instance().isBound(QKeySequence(Qt::ALT | Qt::Key_F7)));
    EXPECT_FALSE(HotKeys::instance().isBound(QKeySequence(Qt::Key_F9)));
    EXPECT_EQ(HotKeys::instance().count(), 2);   // Ctrl+F1 and Alt+F7
}

TEST(HotKeyLabels, ReadAsKeys)
{
    struct Case { const char* label; QKeySequence key; };
    // Case and outer blanks do not matter, and several modifiers may be joined, but they must come
    // before the key: "S+CTRL" gives nothing. A modifier without a key, a function key past F12
    // and an unknown word also give an empty sequence, which callers take as unreadable.
    const Case cases[] = {
        {"CTRL+F1", QKeySequence(Qt::CTRL | Qt::Key_F1)}, {"alt+s", QKeySequence(Qt::ALT | Qt::Key_S)},
        {"F12", QKeySequence(Qt::Key_F12)}, {"SHIFT+F2", QKeySequence(Qt::SHIFT | Qt::Key_F2)},
        {"CTRL+ALT+A", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A)}, {" PGDN ", QKeySequence(Qt::Key_PageDown)},
        {"CTRL+", QKeySequence()}, {"F13", QKeySequence()}, {"ALT", QKeySequence()}, {"BOGUS", QKeySequence()},
        {"S+CTRL", QKeySequence()},
    };
    for (const Case& c : cases) EXPECT_EQ(HotKeys::keyOfLabel(QLatin1String(c.label)), c.key) << c.label;
}

} // namespace

TEST_F(MainWindow, GetBalanceShowsTheActivePolicyAndItsBalance)
{
    // The routine that works out the balance is set from outside, and the day is fixed inside the
    // period of the data, so the result does not depend on when the test runs.
    setPolicyBalanceRoutine(insudtl);
    setToday(QDate(2024, 6, 15));
    ok(QStringLiteral("DELETE FROM tinsur"));
    ok(QStringLiteral("DELETE FROM tinsul"));
    ok(QStringLiteral("DELETE FROM tslsh"));
    ok(QStringLiteral("INSERT INTO tinsur (uid, policyno, date, amt, active) VALUES (1, 'POL1', '20240501', 100000, 1)"));
    ok(QStringLiteral("INSERT INTO tslsh (uid, date, policyn, netamt) VALUES (1, '20240601', 'POL1', 2500.5)"));
    zavwef w;
    responder.clear();
    w.getBalance();
    EXPECT_EQ(w.policyBox()->text(), QStringLiteral("POL1"));
    // The policy amount less the sale made under it: 100000 - 2500.5 = 97499.5, shown with two
    // decimals and filled with blanks on the left to 12 characters.
    EXPECT_EQ(w.balanceBox()->text(), QStringLiteral("    97499.50"));
    EXPECT_TRUE(responder.shown().isEmpty());
    // A failed read shows nothing new.
    ok(QStringLiteral("RENAME TABLE tslsh TO tslsh_away"));
    // With the sales table away the balance cannot be worked out. The box keeps its last figure
    // instead of showing the full 100000, and no message appears.
    w.getBalance();
    ok(QStringLiteral("RENAME TABLE tslsh_away TO tslsh"));
    EXPECT_EQ(w.balanceBox()->text(), QStringLiteral("    97499.50"));
    EXPECT_TRUE(responder.shown().isEmpty());
    // The day and the balance routine are program-wide, so both are cleared for the tests that
    // follow.
    setToday({});
    setPolicyBalanceRoutine({});
}
