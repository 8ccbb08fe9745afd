// Account schedules and main schedules: the head choices both ways, the schedule lists after a
// save and an exit, duplicates, what an edit keeps, deletes, the alternate schedule and the
// printed list.
#include "dropdownlst.h"
#include "masmsch.h"
#include "massch.h"
#include "masterfixture.h"
#include "resultset.h"
#include "schedules.h"
#include "xmlwriter.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QXmlStreamReader>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

// Clears the three schedule tables before a test, so tests here can insert rows with ids of their
// own choosing and count whole tables without a WHERE.
class Schedules : public MasterScreens {
protected:
    void SetUp() override
    {
        MasterScreens::SetUp();
        for (const char* t : {"msch", "mmsch", "mas"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // The rows went by plain SQL, which leaves the lists held in ctx() as they were. Without
        // this rebuild debsch and crdsch could still carry keys of schedules from the test before.
        rebuildScheduleLists();
    }
    // Adds a schedule through the entry screen: name, head choice (1 to 8), type (1 to 5).
    bool add(const QString& name, int head = 1, int type = 5)
    {
        // Each call opens a new screen, so nothing typed for one schedule carries into the next.
        // The arguments count from 1 and the combo boxes from 0: head 3 selects index 2. The
        // result of save() is passed on, so callers can test refusals as well as saves.
        auto e = entry<masschadd>("masschadd", true);
        e->nameField()->setText(name);
        e->headField()->setCurrentIndex(head - 1);
        e->typeField()->setCurrentIndex(type - 1);
        return e->save();
    }
    qint64 schedule(const QString& name) { return idOf(QStringLiteral("msch"), name); }
    // Reads the given columns of one row as a single text joined by '|'. CONCAT_WS leaves out a
    // NULL together with its separator but keeps an empty string, so "0|" means that the second
    // column is empty and not NULL.
    QString row(const QString& table, qint64 id, const char* cols)
    {
        return text(QStringLiteral("SELECT CONCAT_WS('|', %1) FROM %2 WHERE id = %3").arg(QLatin1String(cols), table, QString::number(id)));
    }
};

TEST(ScheduleHeads, StoredHeadAndSideGiveTheirChoice)
{
    // The round trip also needs the pairs of the table to be unique: two equal pairs would give
    // one answer for two positions, and one of them would fail.
    for (int i = 0; i < scheduleHeads().size(); ++i)
        EXPECT_EQ(scheduleHeadChoice(scheduleHeads()[i].type, scheduleHeads()[i].subtype), i + 1) << i;
    // Pairs the table need not hold exactly. A type without its side, or with an unknown one such
    // as C with X, still finds a choice of that type; A ignores the side C; an empty or unknown
    // type ends at choice 1.
    struct Case { const char* type; const char* side; int choice; } cases[] = {
        {"D", "", 3}, {"C", "", 6}, {"C", "X", 6}, {"b", "", 1}, {"A", "C", 2}, {"", "", 1}, {"Z", "A", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(scheduleHeadChoice(QLatin1String(c.type), QLatin1String(c.side)), c.choice) << c.type << c.side;
    EXPECT_EQ(scheduleHeadText("D"), QStringLiteral("Profit & Loss"));
    // Unlike the choice, which falls back to 1, the text of an unknown type stays empty. The HEAD
    // column of the printed list shows the same for a row of type X.
    EXPECT_EQ(scheduleHeadText("E"), QString());
}

TEST_F(Schedules, EveryHeadChoiceIsStoredAndReopens)
{
    for (int choice = 1; choice <= 8; ++choice) {
        const QString name = QStringLiteral("HEAD %1").arg(choice);
        ASSERT_TRUE(add(name, choice));
        const qint64 id = schedule(name);
        // Choices count from 1 and the table from 0, so the entry for choice 7 is at index 6.
        const ScheduleHead& h = scheduleHeads()[choice - 1];
        EXPECT_EQ(row("msch", id, "type, subtype"), h.type + u'|' + h.subtype) << choice;
        // Reopened by id, the screen has to turn the stored type and side back into the same
        // choice, which checks the way from the database to the combo box.
        auto e = entry<masschadd>("masschadd", false, id);
        EXPECT_EQ(e->headField()->currentIndex(), choice - 1) << choice;
        EXPECT_EQ(e->headField()->currentText(), h.caption);
    }
    // Saved unchanged, a main schedule on the trading credit side keeps its head and side.
    auto m = entry<masmschadd>("masmschadd", true);
    m->nameField()->setText(QStringLiteral("GROUP C"));
    // Index 6 is the seventh choice; it has to end up as type C and side B in the last check of
    // this test.
    m->headField()->setCurrentIndex(6);
    ASSERT_TRUE(m->save());
    // SetUp emptied mmsch, so the one row in it is the schedule just saved.
    const qint64 mid = text("SELECT CONCAT(id) FROM mmsch").toLongLong();
    auto again = entry<masmschadd>("masmschadd", false, mid);
    EXPECT_EQ(again->headField()->currentText(), QStringLiteral("TRADING A/C CREDIT SIDE"));
    // Nothing is touched before this save. A screen that loaded the type but lost the side would
    // write another head back here.
    ASSERT_TRUE(again->save());
    EXPECT_EQ(row("mmsch", mid, "type, subtype, schtype"), "C|B|0");
}

TEST_F(Schedules, ListsChangeAfterSaveAndAfterExit)
{
    ASSERT_TRUE(add(QStringLiteral("SUNDRY DEBTORS"), 1, 1));
    const qint64 deb = schedule(QStringLiteral("SUNDRY DEBTORS"));
    // With one debtor schedule the list is a comma followed by its key; with none it is empty, as
    // the end of this test shows.
    EXPECT_EQ(ctx().debsch, u',' + scheduleKey(deb));
    ASSERT_TRUE(add(QStringLiteral("SUNDRY CREDITORS"), 2, 2));
    EXPECT_EQ(ctx().crdsch, u',' + scheduleKey(schedule(QStringLiteral("SUNDRY CREDITORS"))));
    // Another desktop's change reaches this one when the entry screen is left.
    ok(QStringLiteral("UPDATE msch SET schtype = 5 WHERE id = %1").arg(deb));
    // Opening the screen does not rebuild the lists: debsch still holds the key although the row
    // now has type 5. Only reject() brings the change in.
    auto e = entry<masschadd>("masschadd", true);
    EXPECT_FALSE(ctx().debsch.isEmpty());
    e->reject();
    EXPECT_EQ(ctx().debsch, QString());
}

TEST_F(Schedules, DuplicatesEmptyNamesAndEdits)
{
    ASSERT_TRUE(add(QStringLiteral("CAPITAL")));
    ASSERT_TRUE(add(QStringLiteral("LOANS")));
    responder.clear();
    // The spaces around the name are dropped before the duplicate check, and the message shows the
    // trimmed name.
    EXPECT_FALSE(add(QStringLiteral(" CAPITAL ")));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("Duplicate Entry"));
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("CAPITAL Already Exists"));
    // An empty name is saved once. The two spaces of the next add trim to the same empty name,
    // which now exists, so that add is refused.
    EXPECT_TRUE(add(QString()));
    EXPECT_FALSE(add(QStringLiteral("  ")));
    // CAPITAL, LOANS and the empty name; the two refused adds left nothing behind.
    EXPECT_EQ(text("SELECT COUNT(*) FROM msch"), "3");

    // An edit keeps what the screen does not show; stored type 0 and TDS alert 0 save as 5 and 2.
    const qint64 id = schedule(QStringLiteral("LOANS"));
    // Most values differ from one another, so a column that is reset or written into its neighbour
    // shows up in the joined text below.
    ok(QStringLiteral("UPDATE msch SET altid = 77, altname = 'OLD ALT', id_mmsch = 4, clbal = 10.5, tbal1 = 1, tbal2 = 2, "
                      "tbal3 = 3, tik = 1, opbal = 9, schtype = 0, tdsalert = 0 WHERE id = %1").arg(id));
    auto e = entry<masschadd>("masschadd", false, id);
    // The stored 0 is none of the five types and reads as Others, the fifth, which is why the save
    // writes 5. The TDS alert likewise reads as NO and is written as 2.
    EXPECT_EQ(e->typeField()->currentText(), QStringLiteral("Others"));
    EXPECT_EQ(e->tdsField()->currentText(), QStringLiteral("NO"));
    // The other row is already named CAPITAL, yet the save succeeds: the duplicate check that
    // refused the add above does not stop an edit.
    e->nameField()->setText(QStringLiteral("CAPITAL"));
    ASSERT_TRUE(e->save());
    EXPECT_EQ(row("msch", id, "name, altid, altname, id_mmsch, clbal, tbal1, tbal2, tbal3, tik, opbal, schtype, tdsalert"),
              "CAPITAL|77|OLD ALT|4|10.50|1.00|2.00|3.00|1|9.00|5|2");
    EXPECT_EQ(row("msch", id, "id_uedit"), ctx().authusercode);

    // Main schedules: the empty name once, an edit keeps the alternate.
    auto m = entry<masmschadd>("masmschadd", true);
    ASSERT_TRUE(m->save());
    // The name is still empty, so the same screen now meets the row it has just saved and is
    // refused.
    EXPECT_FALSE(m->save());
    ok("UPDATE mmsch SET altid = 5, altname = 'X'");
    auto me = entry<masmschadd>("masmschadd", false, text("SELECT CONCAT(id) FROM mmsch").toLongLong());
    me->nameField()->setText(QStringLiteral("GROUP"));
    ASSERT_TRUE(me->save());
    EXPECT_EQ(text("SELECT CONCAT_WS('|', name, altid, altname) FROM mmsch"), "GROUP|5|X");
}

TEST_F(Schedules, DeletesCountTheirLinks)
{
    ASSERT_TRUE(add(QStringLiteral("DEBTORS"), 1, 1));
    ASSERT_TRUE(add(QStringLiteral("SPARE")));
    const qint64 deb = schedule(QStringLiteral("DEBTORS"));
    // Both markers are %1, and arg() replaces them together, so A and B link to the same schedule.
    ok(QStringLiteral("INSERT INTO mas (name, id_msch) VALUES ('A', %1), ('B', %1)").arg(deb));
    ok(QStringLiteral("UPDATE msch SET altid = %1 WHERE name = 'SPARE'").arg(deb));
    auto l = list<massch>("massch");
    ASSERT_TRUE(l->chooseId(deb));
    // The answer has to be queued before deleteEntry(), which asks its question while it runs.
    responder.push(msg::Answer::Yes);
    l->deleteEntry();
    // The count is 2 and not 3: the two accounts count, while the alternate link from SPARE does
    // not. The space at the end belongs to the message.
    EXPECT_EQ(responder.texts().last(), QStringLiteral("This Entry Link with 2 Accounts "));
    EXPECT_EQ(responder.shown().last().title, QStringLiteral("Deletion Aborted"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM msch"), "2");

    // Without accounts it goes, though another schedule names it as its alternate.
    ok("DELETE FROM mas");
    ASSERT_TRUE(l->chooseId(deb));
    responder.push(msg::Answer::Yes);
    l->deleteEntry();
    EXPECT_EQ(text("SELECT COUNT(*) FROM msch"), "1");
    // SPARE keeps the altid of the deleted row. The detail box and the picker both show the fixed
    // text for a missing alternate and not an empty box.
    ASSERT_TRUE(l->chooseId(schedule(QStringLiteral("SPARE"))));
    EXPECT_EQ(l->detail(QStringLiteral("txtaltname"))->text(), kAltScheduleDeleted);
    EXPECT_EQ(l->picker()->text1()->text(), kAltScheduleDeleted);

    // A main schedule that a schedule names stays.
    ok("INSERT INTO mmsch (id, name) VALUES (3, 'GROUP')");
    ok("UPDATE msch SET id_mmsch = 3");
    auto m = list<masmsch>("masmsch");
    ASSERT_TRUE(m->chooseId(3));
    responder.push(msg::Answer::Yes);
    m->deleteEntry();
    // The text speaks of accounts, but for a main schedule the links counted are rows of msch.
    // SPARE is the one left, hence 1.
    EXPECT_EQ(responder.texts().last(), QStringLiteral("This Entry Link with 1 Accounts "));
    ok("UPDATE msch SET id_mmsch = 0");
    responder.push(msg::Answer::Yes);
    // Row 3 is still the chosen one after the refused delete, so no second chooseId() is needed.
    m->deleteEntry();
    EXPECT_EQ(text("SELECT COUNT(*) FROM mmsch"), "0");
    EXPECT_EQ(m->rowCount(), 0);
}

TEST_F(Schedules, DetailsAndTheAlternateSchedule)
{
    ok("INSERT INTO mmsch (id, name) VALUES (4, 'INCOME TAX GROUP')");
    ok("INSERT INTO msch (id, name, type, subtype, anex, ord, schtype, id_mmsch) VALUES "
       "(1, 'BANK OD', 'A', '', 'B', 7, 5, 4), (2, 'BANK', 'B', '', '', 0, 5, 0)");
    auto l = list<massch>("massch");
    ASSERT_TRUE(l->chooseId(1));
    const std::pair<const char*, const char*> shown[] = {
        {"txtname", "BANK OD"}, {"txtunder", "Liabilities"}, {"txtanex", "B"}, {"txtord", "7"}, {"txtaltname", ""},
        {"txtmmsch", "INCOME TAX GROUP"}};
    // Inside the loop the name text is the second string of the pair and hides the fixture's
    // text() method.
    for (const auto& [box, text] : shown) EXPECT_EQ(l->detail(QLatin1String(box))->text(), QLatin1String(text)) << box;
    EXPECT_EQ(l->picker()->text1()->text(), QString());

    // The picker holds the alternate while row 1 stays the chosen schedule, so saveAlternate()
    // writes the picker's id and name, 2 and BANK, into row 1.
    l->picker()->setSeleval(2);
    ASSERT_TRUE(l->saveAlternate());
    EXPECT_EQ(row("msch", 1, "altid, altname"), "2|BANK");
    ASSERT_TRUE(l->chooseId(1));
    EXPECT_EQ(l->detail(QStringLiteral("txtaltname"))->text(), QStringLiteral("BANK"));
    ASSERT_TRUE(l->clearAlternate());
    // Clearing resets both columns. The separator after the 0 shows that altname is an empty
    // string and not NULL.
    EXPECT_EQ(row("msch", 1, "altid, altname"), "0|");

    // A refused update is shown and changes nothing.
    ok("CREATE TRIGGER msch_refuse BEFORE UPDATE ON msch FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'closed'");
    responder.clear();
    ASSERT_TRUE(l->chooseId(1));
    l->picker()->setSeleval(2);
    EXPECT_FALSE(l->saveAlternate());
    // Dropped before the checks that follow, because a failing ASSERT leaves the test at once and
    // would otherwise leave msch refusing updates in later tests.
    ok("DROP TRIGGER msch_refuse");
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("Server Error"));
    EXPECT_EQ(row("msch", 1, "altid"), "0");
}

TEST_F(Schedules, PrintListHasItsColumnsAndLines)
{
    // The first row has an alternate that exists, while the second has an unknown type X and an
    // altid 9 without a row, so its line shows what the report prints when a lookup finds nothing.
    ok("INSERT INTO msch (id, name, type, anex, ord, schtype, altid) VALUES "
       "(1, 'SUNDRY DEBTORS', 'B', 'C', 3, 1, 2), (2, 'ADVANCES', 'X', '', 0, 5, 9)");
    auto l = list<massch>("massch");
    QString file;
    ASSERT_TRUE(l->printList(&file));
    EXPECT_EQ(responder.opened(), QStringList{report::openedFile(file)});   // the same report as .xlsx
    // The workbook read back: its cells in order and its page orientation.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(file);
    QXmlStreamReader x(&f);
    QStringList data;
    QString orientation;
    while (!x.atEnd()) {
        // readNextStartElement() returns false at an end tag as well, so false only means to read
        // on; atEnd() ends the loop, also after a parse error.
        if (!x.readNextStartElement()) continue;
        // Cell appends an empty string and Data fills it. A cell without Data therefore stays in
        // the list as an empty string, and the cells after it keep their column.
        if (x.name() == u"Layout") orientation = x.attributes().value(QStringLiteral("x:Orientation")).toString();
        else if (x.name() == u"Cell") data << QString();
        else if (x.name() == u"Data" && !data.isEmpty()) data.last() = x.readElementText();
    }
    EXPECT_EQ(orientation, QStringLiteral("Landscape"));
    const int title = int(data.indexOf(QStringLiteral("Schedule List")));
    // indexOf() gives -1 when the title is missing; stopping here keeps that value away from
    // mid().
    ASSERT_GE(title, 0);
    // One title, six column heads, then two lines of six cells in name order, so ADVANCES comes
    // first although its id is 2. Its type 5 prints as an empty TYPE, while the entry screen calls
    // that type Others.
    const QStringList expected = {QStringLiteral("Schedule List"), QStringLiteral("NAME"), QStringLiteral("HEAD"), QStringLiteral("ANNEX"),
                                  QStringLiteral("ORDER"), QStringLiteral("TYPE"), QStringLiteral("ALT SCHEDULE"),
                                  QStringLiteral("ADVANCES"), QString(), QString(), QStringLiteral("0"), QString(), QString(),
                                  QStringLiteral("SUNDRY DEBTORS"), QStringLiteral("Assets"), QStringLiteral("C"), QStringLiteral("3"),
                                  QStringLiteral("Trade Debtors"), QStringLiteral("ADVANCES")};
    EXPECT_EQ(data.mid(title), expected);
}

TEST_F(Schedules, ListWithItsDetailsOnScreen)
{
    ok("INSERT INTO mmsch (id, name) VALUES (1, 'CURRENT LIABILITIES')");
    ok("INSERT INTO msch (id, name, type, subtype, anex, ord, schtype, altid, id_mmsch) VALUES "
       "(1, 'SUNDRY DEBTORS', 'B', '', 'D', 4, 1, 0, 0), (2, 'SUNDRY CREDITORS', 'A', '', 'C', 3, 2, 1, 1), "
       "(3, 'BANK OVERDRAFT', 'A', '', '', 5, 5, 4, 1), (4, 'BANK ACCOUNTS', 'B', '', 'B', 2, 5, 0, 0), "
       "(5, 'FREIGHT INWARD', 'C', 'A', '', 0, 5, 0, 0), (6, 'SALARY', 'D', 'A', '', 0, 5, 0, 0)");
    auto l = list<massch>("massch");
    l->resize(1000, 560);
    l->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(l.get()));
    ASSERT_TRUE(l->chooseId(3));
    // The insert sets altid 4 but no altname, so the name shown comes from the row that altid
    // points to.
    EXPECT_EQ(l->detail(QStringLiteral("txtaltname"))->text(), QStringLiteral("BANK ACCOUNTS"));
    EXPECT_EQ(l->picker()->text1()->text(), QStringLiteral("BANK ACCOUNTS"));
    EXPECT_EQ(l->detail(QStringLiteral("txtmmsch"))->text(), QStringLiteral("CURRENT LIABILITIES"));
    for (const char* b : {"cmdsavealt", "cmdclearalt", "cmdprint", "cmduser"}) EXPECT_NE(l->button(QLatin1String(b)), nullptr) << b;
    // Pictures are written only when the variable is set; the checks above run either way.
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QTest::qWait(300);
        EXPECT_TRUE(l->grab().save(dir + QStringLiteral("/schedule-list.png")));
    }
}

// Tab and Enter go Name, Under Head, Anexure, SET SECHEDULE AS, Order, TDS ALERT and Save; Esc
// asks before a typed schedule is dropped.
TEST_F(Schedules, TabAndEnterReachEveryFieldAndEscAsksFirst)
{
    showScreens = true;
    auto e = entry<masschadd>("masschadd", true);
    e->resize(700, 420);
    e->move(0, 0);
    e->activateWindow();
    QApplication::setActiveWindow(e.get());
    // Without an active window focusWidget() can be null, and the key clicks below would have no
    // target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(e.get()));
    e->nameField()->setFocus();
    QTest::keyClicks(e->nameField(), QStringLiteral("SUNDRY"));
    QWidget* save = e->findChild<QPushButton*>(QStringLiteral("cmdsave"));
    // The expected stops after the name field, with Save last. The six key presses end when Save
    // gets the focus, so Enter never presses the button and no row is written.
    const QList<QWidget*> order = {e->headField(), e->anexField(), e->typeField(), e->orderField(), e->tdsField(), save};
    for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(k == Qt::Key_Tab ? "Tab" : "Enter");
        e->nameField()->setFocus();
        for (QWidget* next : order) {
            // The key goes to whatever holds the focus now and not to the expected field, so the
            // real chain is followed from one press to the next.
            QTest::keyClick(QApplication::focusWidget(), k);
            EXPECT_EQ(QApplication::focusWidget(), next) << qPrintable(next->objectName()) << " after "
                                                         << qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
            // tests/forms/masters/screenshot-schedules.sh: the focus on "SET SECHEDULE AS" after Tab.
            const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
            if (k == Qt::Key_Tab && next == e->typeField() && !dir.isEmpty()) {
                QTest::qWait(500);
                EXPECT_TRUE(e->screen()->grabWindow(0).save(dir + QStringLiteral("/schedule-entry-settype.png")));
            }
        }
    }
    // Esc on typed work: No keeps the screen and what was typed, Yes leaves without a row.
    responder.push(msg::Answer::No);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(e->isVisible());
    // The whole list of messages is compared, so walking through the fields twice must not have
    // raised a message either.
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Leave without saving SUNDRY ?")});
    EXPECT_EQ(e->nameField()->text(), QStringLiteral("SUNDRY"));
    responder.push(msg::Answer::Yes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM msch")), QStringLiteral("0"));
    // Nothing typed: Esc leaves without asking.
    responder.clear();
    auto blank = entry<masschadd>("masschadd", true);
    // reject() is called directly here, on a screen where nothing was typed.
    blank->reject();
    EXPECT_FALSE(blank->isVisible());
    EXPECT_TRUE(responder.texts().isEmpty());
}

} // namespace

// A frameless screen whose place the window system has lost (as openbox leaves it: the note says
// the desktop's top left while the screen stands elsewhere) still opens "Under Head" under the box.
TEST_F(Schedules, UnderHeadListOpensUnderItsBox)
{
    showScreens = true;
    auto e = entry<masschadd>("masschadd", true);
    e->move(300, 200);
    QApplication::processEvents();
    // The note goes stale: the window system's place changes, the screen is not told.
    struct KeepPlace : QObject {
        // Returning true swallows the Move event before the widget's own window handles it, so
        // pos() stays at the old place while the window handle reports the new one.
        bool eventFilter(QObject*, QEvent* ev) override { return ev->type() == QEvent::Move; }
    } keep;
    e->windowHandle()->installEventFilter(&keep);
    e->windowHandle()->setPosition(0, 0);
    // Runs while the filter is still installed, so that a pending Move event meets it. Removing
    // the filter first could let the screen learn of its new place.
    QApplication::processEvents();
    e->windowHandle()->removeEventFilter(&keep);
    // Confirms that the two places really differ; if they agreed, the checks below would pass
    // without testing anything.
    ASSERT_EQ(e->pos(), QPoint(300, 200));
    ASSERT_EQ(e->windowHandle()->position(), QPoint(0, 0));

    QComboBox* head = e->headField();
    head->showPopup();
    QApplication::processEvents();
    // The popup list is a window of its own, so its geometry is in desktop coordinates and can be
    // compared with the box.
    QWidget* list = head->view()->window();
    ASSERT_TRUE(list->isVisible());
    // Built from the known place 300, 200 and the box's offset inside the screen, so the expected
    // place does not depend on mapToGlobal(), which is itself checked below.
    const QRect box(QPoint(300, 200) + head->mapTo(e.get(), QPoint(0, 0)), head->size());
    EXPECT_EQ(list->x(), box.x());
    // Overlap is enough for the height, since a style may lay the list over the box and not right
    // below it. The left edge has to match exactly.
    EXPECT_TRUE(list->geometry().intersects(box)) << list->geometry().y() << " " << box.y();
    EXPECT_EQ(head->mapToGlobal(QPoint(0, 0)), box.topLeft());
    head->hidePopup();
}
