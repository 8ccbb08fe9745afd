// The master list and entry screens on a company-year database: the shared save, delete, keys,
// rights and "User Detail", and the transporter master.
#include "clist.h"
#include "dates.h"
#include "delmrgscreen.h"
#include "dropdownlst.h"
#include "handover.h"
#include "hotkeys.h"
#include "listreport.h"
#include "masterbase.h"
#include "masters.h"
#include "masterscreens.h"
#include "mastpt.h"
#include "modal.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "masterfixture.h"
#include "testdb.h"
#include "users.h"
#include "xmlobj.h"
#include "xmlwriter.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QXmlStreamReader>

using zavtest::whenModal;

namespace {

using Masters = MasterScreens;

// ---- "User Detail" ----------------------------------------------------------------------------

TEST(UserDetailTime, StoredSecondsShownAtAFixedMoment)
{
    // The current moment is passed in, so the results don't depend on the day the test runs.
    const QDateTime now(QDate(2024, 6, 1), QTime(10, 0, 0));
    // Built with TIMESTAMP, so the test also holds userDetailTime to being its inverse: 14:07:09
    // goes in and 02:07:09 PM comes out.
    const qint64 added = TIMESTAMP(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    // Empty and blank stored values count as zero seconds and show the start of 1970, with
    // midnight written as 12:00:00 AM. The last case is a stored time equal to the current moment.
    struct Case { QString stored; const char* shown; } cases[] = {
        {QString::number(added), "05/03/2024 02:07:09 PM"},
        {QStringLiteral("0"), "01/01/1970 12:00:00 AM"},
        {QString(), "01/01/1970 12:00:00 AM"},
        {QStringLiteral("  "), "01/01/1970 12:00:00 AM"},
        {QString::number(TIMESTAMP(now)), "01/06/2024 10:00:00 AM"},
    };
    for (const Case& c : cases) EXPECT_EQ(userDetailTime(c.stored, now), QString::fromLatin1(c.shown)) << qPrintable(c.stored);
}

TEST_F(Masters, UserDetailNamesTheAddingAndEditingUsers)
{
    const qint64 added = TIMESTAMP(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    // The edit columns hold empty strings, as in a row not yet edited. The message must then still
    // have its second line, with an empty name and the zero time.
    ok(QStringLiteral("INSERT INTO mtpt (name, id_uadd, uaddtime, id_uedit, uedittime) VALUES ('BLUE DART', %1, %2, '', '')")
           .arg(sqlq(ramesh), sqlq(QString::number(added))));
    auto l = list("mastpt");
    ASSERT_EQ(l->rowCount(), 1);
    l->userDetail(QDateTime(QDate(2025, 1, 1), QTime(9, 0)));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Info"));
    EXPECT_EQ(responder.shown()[0].text,
              QStringLiteral("Added By :RAMESH, 05/03/2024 02:07:09 PM\nEdited By :, 01/01/1970 12:00:00 AM"));
}

// ---- Transporters ---------------------------------------------------------------------------

TEST_F(Masters, TransporterSaveChecksNameAndGstinAndWarnsOfDuplicates)
{
    auto e = entry<mastptadd>(QStringLiteral("mastptadd"), true);
    // A blank name and a GSTIN that fails the offline check stop the save with nothing written.
    box(e.get(), QStringLiteral("txtname"))->setText(QStringLiteral("  "));
    EXPECT_FALSE(e->save());
    box(e.get(), QStringLiteral("txtname"))->setText(QStringLiteral("ABC"));
    // Differs from the accepted number further down in the last character alone, which is the
    // check character of a GSTIN. The length and layout are right, so the refusal must come from
    // the checksum.
    box(e.get(), QStringLiteral("txtgstin"))->setText(QStringLiteral("27AAPFU0939F1ZX"));
    EXPECT_FALSE(e->save());
    // One message from each refused save: the blank name first, then the GSTIN once the name is
    // filled.
    EXPECT_EQ(responder.texts(), (QStringList{QStringLiteral("Blank Not Allowed"), kGstinError}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mtpt")), 0);

    responder.clear();
    box(e.get(), QStringLiteral("txtgstin"))->setText(QStringLiteral("27AAPFU0939F1ZV"));
    box(e.get(), QStringLiteral("txtcity"))->setText(QStringLiteral("SURAT"));
    // The box counts from zero and the column from one, so index 2 must be stored as tptmode 3.
    e->findChild<QComboBox*>(QStringLiteral("cmbtptmode"))->setCurrentIndex(2);
    box(e.get(), QStringLiteral("txtstx"))->setText(QStringLiteral("12.5"));
    ASSERT_TRUE(e->save());
    EXPECT_TRUE(responder.texts().isEmpty());
    // Opened from the list: the name is emptied, the rest kept, the screen stays for the next one.
    EXPECT_EQ(e->result(), 0);
    EXPECT_TRUE(box(e.get(), QStringLiteral("txtname"))->text().isEmpty());
    EXPECT_EQ(box(e.get(), QStringLiteral("txtcity"))->text(), QStringLiteral("SURAT"));
    // The trailing space must not hide the duplicate, and the warning shows the name without it.
    // As with markas, the warning lets the save go on.
    box(e.get(), QStringLiteral("txtname"))->setText(QStringLiteral("ABC "));
    ASSERT_TRUE(e->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("ABC Already Exists")});
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("Duplicate Entry"));
    // Only the name was typed again, so a count of 2 proves that city, mode, rate and GSTIN
    // carried over into the second row. The test doesn't touch isincdisp; 1 is what a new entry
    // stores.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mtpt WHERE name = 'ABC' AND city = 'SURAT' AND tptmode = 3 "
                                   "AND stx = 12.5 AND gstin = '27AAPFU0939F1ZV' AND isincdisp = 1")),
              2);
    // An added row has its adding user and time filled and its editing user as an empty string.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mtpt WHERE id_uadd = %1 AND uaddtime <> '' AND id_uedit = ''")
                        .arg(sqlq(ramesh))),
              2);
}

TEST_F(Masters, TransporterModeZeroOpensAsRoadAndSavesOne)
{
    // Mode 0 lies outside the stored range that starts at one. The entry must show it as the first
    // choice, ROAD, and the save then turns the 0 into 1.
    ok(QStringLiteral("INSERT INTO mtpt (name, tptmode, stx, iginins, isincdisp) VALUES ('VRL', 0, 5, 1, 0)"));
    const qint64 id = db()->scalar(QStringLiteral("SELECT id FROM mtpt")).toLongLong();
    auto e = entry<mastptadd>(QStringLiteral("mastptadd"), false, id);
    EXPECT_EQ(e->findChild<QComboBox*>(QStringLiteral("cmbtptmode"))->currentText(), QStringLiteral("ROAD"));
    EXPECT_EQ(box(e.get(), QStringLiteral("txtname"))->text(), QStringLiteral("VRL"));
    EXPECT_TRUE(e->findChild<QCheckBox*>(QStringLiteral("chkiginins"))->isChecked());
    EXPECT_FALSE(e->findChild<QCheckBox*>(QStringLiteral("chkisincdisp"))->isChecked());
    ASSERT_TRUE(e->save());
    // Saving an edit closes the screen as accepted, while an add from the list leaves the result
    // at 0 and stays open.
    EXPECT_EQ(e->result(), int(QDialog::Accepted));
    // The last part is a comparison inside SQL, which gives 1 when the edit time was filled. The
    // exact time can't be known here, so only its presence is checked.
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(tptmode, '|', stx, '|', iginins, '|', id_uedit, '|', uedittime <> '') FROM mtpt")),
              QStringLiteral("1|5.00|1|%1|1").arg(ramesh));
}

TEST_F(Masters, RefusedInsertShowsTheServerAndKeepsTheFields)
{
    // The trigger makes the server itself refuse the row. The fields are valid, so the save gets
    // past the screen's own checks and fails at the insert.
    ok(QStringLiteral("CREATE TRIGGER mtpt_refuse BEFORE INSERT ON mtpt FOR EACH ROW "
                      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'transporters are closed'"));
    auto e = entry<mastptadd>(QStringLiteral("mastptadd"), true);
    box(e.get(), QStringLiteral("txtname"))->setText(QStringLiteral("SAFE CARRIERS"));
    box(e.get(), QStringLiteral("txtcity"))->setText(QStringLiteral("PUNE"));
    // The result is kept in a variable so that the trigger is dropped before the first ASSERT,
    // which could end the test early.
    const bool saved = e->save();
    ok(QStringLiteral("DROP TRIGGER mtpt_refuse"));
    EXPECT_FALSE(saved);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("Server Error"));
    EXPECT_TRUE(responder.shown()[0].text.contains(QStringLiteral("transporters are closed")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mtpt")), 0);
    EXPECT_EQ(box(e.get(), QStringLiteral("txtname"))->text(), QStringLiteral("SAFE CARRIERS"));
    EXPECT_EQ(box(e.get(), QStringLiteral("txtcity"))->text(), QStringLiteral("PUNE"));
    // The failed save must also have ended its transaction. One left open would take in whatever
    // is written next on this connection.
    EXPECT_EQ(db()->transactionDepth(), 0);
}

TEST_F(Masters, TransporterFromALookupClosesAfterOneAdd)
{
    // The last argument opens the entry as a lookup would, not as the list does. This is why one
    // save closes it, where the list's entry stays for the next name.
    auto e = entry<mastptadd>(QStringLiteral("mastptadd"), true, 0, false);
    box(e.get(), QStringLiteral("txtname"))->setText(QStringLiteral("GATI"));
    ASSERT_TRUE(e->save());
    EXPECT_EQ(e->result(), int(QDialog::Accepted));
    // The transporter screen leaves code21 as the lookup gave it.
    EXPECT_TRUE(isNewCode(handover().code21));
}

TEST_F(Masters, TransporterListPrintsItsReport)
{
    // The phones carry stray spaces and the second row has blanks, to test how the report joins
    // two numbers into one cell.
    ok(QStringLiteral("INSERT INTO mtpt (name, con_prsn, phone1, phone2, iginins, gstin) VALUES "
                      "('A ONE', 'MOHAN', ' p1 ', ' p2', 1, '24AAA'), ('B TWO', '', 'p1', '  ', 0, '')"));
    auto l = list<mastpt>(QStringLiteral("mastpt"));
    // The report as built: its page set-up and its cells in row order.
    xmlobj rep;
    ASSERT_TRUE(buildListReport(mastpt::listReport(), QStringLiteral("mastpt"), rep));
    EXPECT_EQ(rep.pgorient, QStringLiteral("Landscape"));
    EXPECT_EQ(rep.pagelmt, 52);
    EXPECT_TRUE(rep.autofitrows);
    QStringList data;
    for (const ReportCell* c : report::orderedCells(rep, false)) data << c->celldata;
    // Cells may stand ahead of the title, so the comparison starts where the title is found.
    const int title = int(data.indexOf(QStringLiteral("Transport List")));
    ASSERT_GE(title, 0);
    // Five headings, then five cells for each transporter. The phones ' p1 ' and ' p2' become 'p1
    // p2', and 'p1' with a blank second number stays 'p1' without a trailing space. Empty contact
    // and GSTIN cells must be present, or the later cells would shift to the left.
    const QStringList expected = {
        QStringLiteral("Transport List"), QStringLiteral(" all Transport"), QStringLiteral("NAME"),
        QStringLiteral("CONTACT PERSON"), QStringLiteral("PHONE"), QStringLiteral("IGNORE IN INS"), QStringLiteral("GSTIN"),
        QStringLiteral("A ONE"), QStringLiteral("MOHAN"), QStringLiteral("p1 p2"), QStringLiteral("Yes"),
        QStringLiteral("24AAA"), QStringLiteral("B TWO"), QString(), QStringLiteral("p1"), QStringLiteral("No"), QString()};
    EXPECT_EQ(data.mid(title), expected);
    EXPECT_EQ(rep.colidx.size(), 5);
    EXPECT_EQ(rep.colidx[0].width, QStringLiteral("250"));

    // "Print List" writes the workbook and opens it.
    QString file;
    ASSERT_TRUE(l->printList(&file));
    EXPECT_EQ(responder.opened(), QStringList{report::openedFile(file)});   // the same report as .xlsx
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The written file is XML text, so the joined phone cell can be found by plain search.
    EXPECT_TRUE(f.readAll().contains("<Data ss:Type=\"String\">p1 p2</Data>"));
}

TEST_F(Masters, AnAlwaysOpenLookupListWorksLikeATitledList)
{
    ok(QStringLiteral("INSERT INTO mtpt (name, city) VALUES ('ZETA', 'PUNE'), ('ALFA', 'SURAT'), ('MIDI', 'VAPI')"));
    // A copy, so that the changes below don't reach the registered definition used by the other
    // tests.
    MasterDef def = *masterDef(QStringLiteral("mastpt"));
    def.listKind = master::ListKind::Lookup;
    // The id is the third column, beyond the two counted in colnos. It must stay in the query
    // because chooseId and currentId work by it.
    def.listQuery = QStringLiteral("SELECT name, city, id FROM mtpt ORDER BY name");
    def.colnos = 2;
    MasterListBase l(def);
    l.refreshList();
    // The kind of list decides which control exists: the lookup is built and the titled list stays
    // null.
    ASSERT_NE(l.lookupBox(), nullptr);
    EXPECT_EQ(l.listBox(), nullptr);
    EXPECT_EQ(l.rowCount(), 3);
    EXPECT_EQ(l.currentName(), QStringLiteral("ALFA"));
    const qint64 midi = idOf(QStringLiteral("mtpt"), QStringLiteral("MIDI"));
    ASSERT_TRUE(l.chooseId(midi));
    EXPECT_EQ(l.currentId(), midi);
    EXPECT_EQ(l.currentValue(QStringLiteral("city")).toString().trimmed(), QStringLiteral("VAPI"));
    // The highlighted row stays highlighted when the list is read again.
    ok(QStringLiteral("INSERT INTO mtpt (name) VALUES ('BETA')"));
    // BETA sorts between ALFA and MIDI and moves MIDI from the second row to the third. The
    // highlight must follow the record; kept by row number, it would now be on BETA.
    l.refreshList();
    EXPECT_EQ(l.rowCount(), 4);
    EXPECT_EQ(l.currentName(), QStringLiteral("MIDI"));
}

// ---- Keys and rights ------------------------------------------------------------------------

TEST_F(Masters, FunctionKeysPressTheButtonsAheadOfHotKeys)
{
    ok(QStringLiteral("INSERT INTO mtpt (name) VALUES ('ONE')"));
    int hotKeyRuns = 0;
    // F2 is bound as a hot key too. The counter must stay at zero, which shows that the list's
    // button took the key first.
    HotKeys::instance().bind(QKeySequence(Qt::Key_F2), [&] { ++hotKeyRuns; });
    auto l = list<mastpt>(QStringLiteral("mastpt"));
    l->show();
    l->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(l.get()));
    // Each key is tried with the focus on the list and on a button, because the focused widget
    // sees the key before the window does. F2 must open an add and F3 an edit.
    struct Case { Qt::Key key; const char* focus; bool add; } cases[] = {
        {Qt::Key_F2, "clist1", true}, {Qt::Key_F3, "clist1", false}, {Qt::Key_F2, "cmdexit", true},
        {Qt::Key_F3, "cmdprint", false},
    };
    for (const Case& c : cases) {
        // The list asks for the activation back when the entry screen closes.
        ASSERT_TRUE(QTest::qWaitForWindowActive(l.get()));
        QWidget* focus = l->findChild<QWidget*>(QString::fromLatin1(c.focus));
        ASSERT_NE(focus, nullptr);
        // The clist is a container; the focus and the key have to go to the list inside it.
        if (auto* cl = qobject_cast<clist*>(focus)) focus = cl->list1();
        focus->setFocus();
        // Starts as the opposite of the expected mode, so the check below can't pass unless the
        // callback has run.
        bool opened = false, addmode = !c.add;
        // Set up before the key press, since the press opens the entry screen. The callback also
        // has to close it, and reject does that without saving.
        whenModal<mastptadd>([&](mastptadd* d) {
            opened = true;
            addmode = d->addmode;
            d->reject();
        });
        QTest::keyClick(focus, c.key);
        EXPECT_TRUE(opened) << c.focus;
        EXPECT_EQ(addmode, c.add) << c.focus;
    }
    ASSERT_TRUE(QTest::qWaitForWindowActive(l.get()));
    // Del hands the row over to the transporters' delete-and-merge screen.
    QString merger;
    whenModal<DelMergeScreen>([&](DelMergeScreen* d) {
        merger = d->objectName();
        d->findChild<QPushButton*>(QStringLiteral("cmdexit"))->click();
    });
    // F4 stands for the Del button here. The highlighted row's id must be in the handover for the
    // merge screen to work on.
    QTest::keyClick(l.get(), Qt::Key_F4);
    EXPECT_EQ(handover().id_mtpt21.toLongLong(), l->currentId());
    EXPECT_EQ(merger, QStringLiteral("mastpt_delmrg"));
    // The hot key table is shared and outlives this test, while the bound function refers to a
    // local counter.
    HotKeys::instance().unbind(QKeySequence(Qt::Key_F2));
    EXPECT_EQ(hotKeyRuns, 0);
}

TEST_F(Masters, AnInvokingLookupKeepsF2)
{
    ok(QStringLiteral("INSERT INTO mtpt (name) VALUES ('ONE')"));
    auto l = list<mastpt>(QStringLiteral("mastpt"));
    // The lookup reads its rows from this named result, so it must be opened before the lookup is
    // set up and is released at the end of the test.
    ASSERT_GT(db()->query(QStringLiteral("SELECT name, id FROM mtpt"), QStringLiteral("lkptpt")), 0);
    auto* look = new dropdownlst(QStringLiteral("lsttpt"), l.get());
    look->ialias = look->source = QStringLiteral("lkptpt");
    look->codevalue = QStringLiteral("id");
    look->iorder = QStringLiteral("name");
    look->codesele = true;
    look->invokemaster = true;
    look->invokealias = QStringLiteral("tpt");
    // The source type is set from the control's own initialisation callback, after the fields
    // above have been filled.
    look->onInitproc = [look] { look->setSourcetype(2); };
    l->show();
    l->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(l.get()));
    look->text1()->setFocus();
    // Starts as true and turns false only when an entry opens that doesn't come from the list. The
    // list has F2 for its own add as well, so this tells which of the two took the key.
    bool fromList = true;
    whenModal<mastptadd>([&](mastptadd* d) {
        fromList = d->frmmaster;
        d->reject();
    });
    QTest::keyClick(look->text1(), Qt::Key_F2);
    EXPECT_FALSE(fromList);
    unUSE(QStringLiteral("lkptpt"));
}

TEST_F(Masters, AUserWithoutTheRightIsAskedAndNoOpensNothing)
{
    // This grant leaves the user without the right to add, so addEntry must ask for authorization
    // before opening anything.
    grant(ramesh, QStringLiteral("tptmas"), 2);
    auto l = list<mastpt>(QStringLiteral("mastpt"));
    bool opened = false;
    // No entry should open. If one did, the callback would note it and close it, and the test
    // would fail instead of waiting on the screen.
    whenModal<mastptadd>([&](mastptadd* d) {
        opened = true;
        d->reject();
    }, 500);
    // The answer is queued before the call because the question is asked inside addEntry.
    responder.push(msg::Answer::No);
    l->addEntry();
    EXPECT_FALSE(opened);
    // Exactly two messages: the question, and after the No the notice that authorization failed.
    // For the question only the ending is compared.
    ASSERT_EQ(responder.shown().size(), 2);
    EXPECT_TRUE(responder.shown()[0].text.endsWith(QStringLiteral("Get Authorization ?")));
    EXPECT_EQ(responder.shown()[1].text, QStringLiteral("Authorization failed"));
}

} // namespace
