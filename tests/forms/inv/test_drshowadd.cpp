// The interest memo entry on a real company-year database: the defaults of a new memo, the
// header save with its checks and duplicate question, the totals step after each line a line
// screen saved, the line buttons, Exit and the next memo.
#include "testdb.h"

#include "entrycontext.h"
#include "csetup.h"
#include "dates.h"
#include "drshowadd.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lookups.h"
#include "mygrid.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "txt.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// The ids are the ones kParties points at through id_magt. HeaderSaveRefusesInOrder empties both
// tables and then runs kParties and kAgents again, one at a time, to bring back first a party list
// and then an agent list.
const char* const kAgents = "insert into magt (id, name) values (1, 'RAMESH'), (2, 'SURESH')";
// 10 debtor, 11 creditor, 12 locked debtor, 13 other schedule, 14 cash sales.
const char* const kParties =
    "insert into mas (id, name, add1, city, id_msch, atype, `lock`, intrate, crday, rstno, id_magt) values "
    "(10, 'AMBIKA TEX', 'RING ROAD', 'SURAT', 1, 0, 0, 18, 30, ' 24ABC ', 1), "
    "(11, 'BHAVANI MILLS', 'GIDC', 'VAPI', 2, 0, 0, 12, 0, '', 2), "
    "(12, 'CHIRAG LOCKED', '', '', 1, 0, 1, 0, 0, '', 1), "
    "(13, 'DEEPAK BANK', '', '', 15, 0, 0, 0, 0, '', 1), "
    "(14, 'ESSAR CASH', '', '', 15, 11, 0, 0, 0, '', 2)";

// A line screen as the memo's line screens behave: it saves a line and calls back.
std::function<void(LineScreenHost*)> g_lineScreen;
// Paths of the line screens asked for, in the order asked. The factories made in SetUp append to
// it, so a test can tell which line screen a save chose and that a refused save opened none.
QStringList g_opened;

// Each test gets emptied memo tables, two agents, five parties, one memo book and a fixed date.
// The line screens are replaced by factories that note the path and run g_lineScreen in place of a
// dialog, so the test decides what a line screen saves. While g_lineScreen is empty, a line screen
// is asked for and saves nothing.
class MemoEntryTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The settings go to a new file in this test's own folder, so a setting changed by one
        // test, as ISLSTWDATE is, does not reach the next. The file is made first, then the
        // context is pointed at its folder.
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        setEntryContext(dir.path());
        // A fixed date keeps the defaults and the day counts the same on whatever day the tests
        // run.
        setToday(QDate(2024, 6, 15));
        openDeleteWindow(3600);
        for (const char* t : {"mbook", "mas", "magt", "tdrnh", "tdrnl", "udata"}) ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // A run that broke off can leave the trigger behind, and it would refuse the header
        // inserts or updates of later tests. The deletes above are not touched by it, since the
        // tests make it for insert or update.
        ok("DROP TRIGGER IF EXISTS refuse_it");
        // Id 3 is the book that open() hands over and storedMemo() writes. With itemlmt 0 a second
        // line can still be added, as EachSavedLineRunsTheTotalsStep does; the test of the limit
        // sets its own 5.
        ok("insert into mbook (id, book, name, type, itemlmt) values (3, 'DRM', 'DEBIT NOTE TO PARTY (MEMO)', 'O', 0)");
        ok(QLatin1String(kAgents));
        ok(QLatin1String(kParties));
        // The menu name has to match menuid1 in open(). The user code is the one a saved memo
        // carries in id_uadd.
        ok("insert into udata (ucode, fcd, lv) values ('000002', 'drnotedeal', 1)");
        g_opened.clear();
        g_lineScreen = nullptr;
        clearScreens();
        for (const char* m : {"drshowaddemode", "drshowprdadd_desa", "drshowprdaddbill", "drshowprdaddrec", "drshowprdadd"}) {
            const QString path = QStringLiteral("forms\\inv\\") + QLatin1String(m);
            // The path is captured by value, because the factory is called long after this turn of
            // the loop has ended. It returns no dialog, so whatever the line screen does is done
            // inside the factory call.
            registerScreen(path, [path]() -> std::unique_ptr<QDialog> {
                g_opened << path;
                // The memo is reached through callFromForm1 as a LineScreenHost. This is the
                // pointer lineOf() calls back on, so the memo must have set it before it asks for
                // the screen.
                if (g_lineScreen) g_lineScreen(handedOn<LineScreenHost>(handover().callFromForm1));
                return nullptr;
            });
        }
    }
    void TearDown() override
    {
        // IF EXISTS lets this run after a test that made no trigger or has already dropped it.
        ok("DROP TRIGGER IF EXISTS refuse_it");
        clearScreens();
        // The settings file is closed while its folder still exists: dir is a member, and removes
        // the folder when the fixture is destroyed, after TearDown.
        csetupClose();
        setToday({});
        DbTest::TearDown();
    }
    // Opens a memo in the order handover, construction, Load, valfill. The uid -99 stands for a
    // new memo and is the one value that turns addmode21 on; another uid opens that stored memo.
    // Tests mostly call reset() before opening the next screen, because in s = open() the new
    // screen is loaded first and the old one destroyed only after it.
    std::unique_ptr<drshowadd> open(qint64 uid = -99)
    {
        handover().menuid1 = QStringLiteral("drnotedeal");
        handover().bkcode21 = QStringLiteral("3");
        handover().bksub = QStringLiteral("SDR");
        handover().uid21 = uid;
        handover().addmode21 = uid == -99;
        auto s = std::make_unique<drshowadd>();
        EXPECT_TRUE(s->Load());
        s->valfill();
        return s;
    }
    // Gives a single value as text. Tests join columns with concat_ws so that one comparison
    // covers a whole row. As concat_ws skips NULL, a NULL column shows up as one field too few.
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    // A stored memo of date 15/06/2024 for party 10 with lines of these amounts.
    void storedMemo(qint64 uid, const QStringList& amounts)
    {
        // %1 fills both uid and slno, so storedMemo(4, ...) is memo 4 with serial 4. The header
        // gets no amounts; those are left for the totals step.
        ok(QStringLiteral("insert into tdrnh (uid, id_mbook, id_mbrnch, slno, date, id_mas, id_magt, drtype) values (%1, 3, 1, %1, '20240615', 10, 1, 0)")
               .arg(uid));
        // The lines go in by list order, so the first amount has the lowest euid. Bill number,
        // date, amount and credit days are the same on each, and amt alone tells them apart.
        for (const QString& a : amounts)
            ok(QStringLiteral("insert into tdrnl (uid, enttype, date, id_mbook, id_mas, id_magt, bn, bndt, bnamt, crdays, amt) "
                              "values (%1, 1, '20240615', 3, 10, 1, 'B', '20240501', 1000, 30, %2)")
                   .arg(QString::number(uid), a));
    }
    // The line screen's save of one bill line, then its calls back into the memo.
    static void lineOf(LineScreenHost* host, const char* amt)
    {
        Connection* c = Connection::get(ctx().compcn);
        // The line is stored without date, book, party and agent; cmdcalc() has to bring them over
        // from the header. Its uid comes from uid21, which was -99 when a new memo was opened, so
        // the header save must have put the stored uid there before it asks for the line screen.
        const qint64 euid =
            c->insertGetId(QStringLiteral("insert into tdrnl (uid, enttype, bn, bndt, bnamt, crdays, amt) values (%1, 1, 'B1', '20240501', "
                                          "10000, 30, %2)")
                               .arg(QString::number(handover().uid21), QLatin1String(amt)));
        // The new line is made current first, then the totals are taken, and the list is rebuilt
        // last, so that it is built from the lines as the totals step left them.
        host->setCurrentLine(euid);
        host->cmdcalc();
        host->rebuildLineGrid();
    }
    QStringList texts() const { return responder.texts(); }
    QTemporaryDir dir;
};

} // namespace

// Goes through three states: no stored memo, then four of which one has to be picked as the last,
// then that memo moved to a party with credit days.
TEST_F(MemoEntryTest, NewMemoDefaults)
{
    auto s = open();
    EXPECT_EQ(s->heading->text(), QStringLiteral("(ADDITION)DEBIT NOTE "));
    EXPECT_EQ(s->bookLabel->text(), QStringLiteral("DEBIT NOTE TO PARTY (MEMO)"));
    EXPECT_EQ(s->captionText(QStringLiteral("txtslno")), QStringLiteral("Serial No."));
    EXPECT_EQ(s->serialBox->text(), QStringLiteral("1"));
    EXPECT_EQ(s->dateBox->value().toDate(), QDate(2024, 6, 15));
    // Lines and footer stay shut until the header is stored, since a line is saved under the uid
    // of its header.
    EXPECT_FALSE(s->controlsPage->isEnabled());
    EXPECT_FALSE(s->footerPage->isEnabled());
    EXPECT_FALSE(s->isShown(QStringLiteral("lstdrcode")));
    QStringList ids;
    // Two of the five parties are left out: 12 is locked and 13 stands in schedule 15. Party 14
    // has that schedule too, but its atype 11 lets it in. Testing r first makes an absent result
    // set fail the comparison instead of crashing.
    ResultSet* r = rs(QStringLiteral("drmasdisp"));
    for (int i = 1; r && i <= r->rowCount(); ++i) ids << r->valueAt(i, QStringLiteral("id")).toString();
    EXPECT_EQ(ids, QStringList({QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("14")}));
    s.reset();

    // The last memo of the book, branch and year gives the serial, the party and (ISLSTWDATE) the date.
    ok("insert into tdrnh (uid, id_mbook, id_mbrnch, slno, date, id_mas, id_magt) values "
       "(5, 3, 1, 4, '20240610', 11, 1), (6, 3, 1, 2, '20240501', 10, 1), (7, 3, 2, 9, '20240612', 10, 1), (8, 3, 1, 20, '20240320', 10, 1)");
    // Memo 5 has to win. Memo 7 belongs to branch 2 and memo 8 is dated before April 2024. Memo 6
    // has a higher uid than 5, but serial 2 and an earlier date, so going by the newest uid would
    // propose 3 and not 4 + 1 = 5.
    for (bool lastDate : {true, false}) {
        setSetting(QStringLiteral("ISLSTWDATE"), SettingValue::yesNo(lastDate));
        s = open();
        EXPECT_EQ(s->serialBox->text(), QStringLiteral("5"));
        EXPECT_EQ(s->dateBox->value().toDate(), lastDate ? QDate(2024, 6, 10) : QDate(2024, 6, 15));
        EXPECT_EQ(lookupId(s->partyList), 11);
        // Memo 5 itself names agent 1, so this 2 cannot have been copied from the memo.
        EXPECT_EQ(lookupId(s->agentList), 2);   // the party's agent
        // The proposed party's details, as when it is chosen.
        EXPECT_EQ(s->addBox->text().trimmed(), QStringLiteral("GIDC"));
        EXPECT_EQ(s->cityBox->text().trimmed(), QStringLiteral("VAPI"));
        s.reset();
    }
    // A proposed party with credit days: they fill the header, so the same days typed on a line
    // ask nothing about the master.
    ok("update tdrnh set id_mas = 10 where uid = 5");
    s = open();
    EXPECT_EQ(lookupId(s->partyList), 10);
    EXPECT_EQ(s->addBox->text().trimmed(), QStringLiteral("RING ROAD"));
    EXPECT_EQ(s->cityBox->text().trimmed(), QStringLiteral("SURAT"));
    EXPECT_EQ(s->crdayBox->text().trimmed(), QStringLiteral("30"));
    // The last turn of the loop left ISLSTWDATE at no, so the date is 15/06/2024 and the due date
    // 15/07/2024.
    EXPECT_EQ(s->dueDateBox->value().toDate(), s->dateBox->value().toDate().addDays(30));
}

// The cases lean on each other. The first empties parties and agents, the second brings back the
// parties, the third the agents, which leaves the blank date as the one fault. Together they show
// that the party is checked before the agent and the agent before the date. Reordered or run
// alone, the rows would meet other faults than the message they expect.
TEST_F(MemoEntryTest, HeaderSaveRefusesInOrder)
{
    // Every case has a blank date; each puts back one of the faults of the one before.
    struct Case {
        const char* prepare;
        const char* message;
    } cases[] = {
        {"delete from mas; delete from magt", "Error in party name please check"},
        {kParties, "Error in agent/sales man name please check"},
        {kAgents, "Blank Date Not Allowed"},
    };
    for (const Case& c : cases) {
        ok(QLatin1String(c.prepare));
        auto s = open();
        // Opening proposes a date, so it has to be blanked afterwards. The responder is cleared
        // next, so that the first message counted is one of the save and not of the opening.
        s->dateBox->setValue(QDate());
        responder.clear();
        EXPECT_FALSE(s->cmdsave());
        ASSERT_FALSE(responder.shown().isEmpty()) << c.message;
        EXPECT_EQ(responder.shown().first().text, QLatin1String(c.message));
        EXPECT_EQ(responder.shown().first().title, QStringLiteral("ZAV:Error"));
        EXPECT_EQ(one("select count(*) from tdrnh"), QStringLiteral("0"));
    }
}

// plainBox settles two things at the save: drtype, 1 when ticked and 0 when not, and the line
// screen, drshowprdadd_desa or drshowaddemode. The first half saves with it ticked, the second
// without.
TEST_F(MemoEntryTest, SaveStoresTheHeaderAndAsksTheFirstLine)
{
    auto s = open();
    s->plainBox->setChecked(true);
    s->serialBox->setText(QStringLiteral("12"));
    ASSERT_TRUE(s->cmdsave()) << texts().join(u'|').toStdString();
    EXPECT_EQ(g_opened, QStringList({QStringLiteral("forms\\inv\\drshowprdadd_desa")}));
    // isVisibleTo tells whether the box itself was hidden although the screen was not shown;
    // isVisible would be false here in any case.
    EXPECT_FALSE(s->plainBox->isVisibleTo(s.get()));
    EXPECT_TRUE(s->controlsPage->isEnabled());
    // Party 10 and agent 1 were not chosen by the test: they are what a new memo proposes when
    // none is stored.
    EXPECT_EQ(one("select concat_ws('|', id_mbook, id_mbrnch, slno, date, id_mas, id_magt, drtype, id_uadd) from tdrnh"),
              QStringLiteral("3|1|12|20240615|10|1|1|000002"));
    EXPECT_FALSE(one("select uaddtime from tdrnh").trimmed().isEmpty());
    s.reset();

    // A used serial asks, No being the default; Yes stores the duplicate.
    g_opened.clear();
    // The refused turn has to come first, while one memo has serial 12; it leaves that one, and
    // the Yes turn makes it two. Without a pushed answer the responder takes the default of the
    // question.
    for (bool yes : {false, true}) {
        s = open();
        s->serialBox->setText(QStringLiteral("12"));
        responder.clear();
        if (yes) responder.push(msg::Answer::Yes);
        EXPECT_EQ(s->cmdsave(), yes);
        ASSERT_FALSE(responder.shown().isEmpty());
        EXPECT_EQ(responder.shown().first().text, QStringLiteral("Please Check, This Debit Note No Already Exist\nWant to Continue.."));
        EXPECT_EQ(responder.shown().first().title, QStringLiteral("ZAV:Confirm"));
        EXPECT_EQ(one("select count(*) from tdrnh where slno = 12"), yes ? QStringLiteral("2") : QStringLiteral("1"));
        s.reset();
    }
    // One path for two saves: the refused one stopped before it reached the line screen.
    EXPECT_EQ(g_opened, QStringList({QStringLiteral("forms\\inv\\drshowaddemode")}));
    EXPECT_EQ(one("select concat(drtype) from tdrnh order by uid desc limit 1"), QStringLiteral("0"));
}

// The header save asks for the first line and the Add button for the second, so the totals step
// runs twice on one header. Then the memo is opened again as a stored one and given another date.
TEST_F(MemoEntryTest, EachSavedLineRunsTheTotalsStep)
{
    const char* amounts[] = {"1000.40", "500.20"};
    int next = 0;
    // The lambda holds references to this test's next and amounts, and g_lineScreen outlives them.
    // The SetUp of the next test empties it before a screen can be opened.
    g_lineScreen = [&](LineScreenHost* host) {
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(host->bookSubtype(), QStringLiteral("SDR"));
        lineOf(host, amounts[next++]);
    };
    auto s = open();
    ASSERT_TRUE(s->cmdsave());
    s->btnAdd->click();
    ASSERT_EQ(next, 2);
    const QString uid = one("select uid from tdrnh");
    // 1000.40 + 500.20 = 1500.60. The net amount is rounded to 1501.00 and the difference of 0.40
    // is kept in roamt, so amt + roamt = netamt.
    EXPECT_EQ(one("select concat_ws('|', amt, netamt, roamt) from tdrnh"), QStringLiteral("1500.60|1501.00|0.40"));
    // Distinct folds equal lines into one, so a single group proves that both lines took date,
    // book, party and agent from the header.
    EXPECT_EQ(one("select group_concat(distinct concat_ws('|', date, id_mbook, id_mas, id_magt)) from tdrnl"), QStringLiteral("20240615|3|10|1"));
    EXPECT_EQ(s->lineCount(), 2);
    EXPECT_EQ(s->currentLine(), one("select max(euid) from tdrnl").toLongLong());
    EXPECT_EQ(s->totalLabel->text(), QStringLiteral("1500.60"));
    // 15/06 less 01/05 less 30 credit days, plus 1.
    EXPECT_EQ(s->lines().lines[0].days, 16);
    // The interest comes from the bill amount and not from the saved amt: 10,000 x 18 % / 360 is
    // 5.00 a day, so 80.00 a line for 16 days.
    EXPECT_EQ(s->interestLabel->text(), QStringLiteral("160.00"));   // twice 10,000 x 18 % / 360 x 16
    s.reset();

    // A new memo date of a stored memo reaches its lines and their days.
    s = open(uid.toLongLong());
    EXPECT_EQ(s->heading->text(), QStringLiteral("(MODIFICATION)DEBIT NOTE "));
    s->dateBox->setValue(QDate(2024, 6, 25));
    // Both entries of amounts are used up by now, so the test relies on this save opening no line
    // screen: a third call would read past the array.
    ASSERT_TRUE(s->cmdsave());
    EXPECT_EQ(one("select group_concat(distinct date) from tdrnl"), QStringLiteral("20240625"));
    // 25/06 less 01/05 is 55 days; less 30 credit days, plus 1, gives 26.
    EXPECT_EQ(s->lines().lines[0].days, 26);
    // The closing bar shows that tin holds an empty string: a NULL would have been skipped
    // together with its bar.
    EXPECT_EQ(one("select concat_ws('|', name, add1, city, tin) from tdrnh"), QStringLiteral("AMBIKA TEX|RING ROAD|SURAT|"));
}

// Uses a memo of its own for each rule: the last line of a memo is kept, one of several goes after
// a Yes, and Add closes once the book's limit is reached.
TEST_F(MemoEntryTest, LineDeleteAndTheLineLimit)
{
    storedMemo(1, {QStringLiteral("100.25")});
    auto s = open(1);
    s->deleteLine();
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().text,
              QStringLiteral("At Least One item require in Voucher, If you want to delete complete Voucher. Please Exit and delete by F4"));
    EXPECT_EQ(responder.shown().last().title, QStringLiteral("ZAV:Report"));
    EXPECT_EQ(one("select count(*) from tdrnl"), QStringLiteral("1"));
    s.reset();

    storedMemo(2, {QStringLiteral("7"), QStringLiteral("100.25"), QStringLiteral("100.25")});   // the first is current
    s = open(2);
    responder.clear();
    responder.push(msg::Answer::Yes);
    s->deleteLine();
    EXPECT_EQ(responder.shown().last().text, QStringLiteral("Are Sure to Delete Entry"));
    EXPECT_EQ(one("select group_concat(amt order by euid) from tdrnl where uid = 2"), QStringLiteral("100.25,100.25"));
    // The two equal lines both stay and both count: 100.25 + 100.25 = 200.50. The half is rounded
    // up to 201.00, with 0.50 in roamt.
    EXPECT_EQ(one("select concat_ws('|', amt, netamt, roamt) from tdrnh where uid = 2"), QStringLiteral("200.50|201.00|0.50"));
    EXPECT_EQ(s->lineCount(), 2);
    s.reset();

    ok("update mbook set itemlmt = 5");
    // 4 and 5 lie on either side of the point where the limit bites: with 4 lines there is room
    // for a fifth, with 5 there is none. Edit stays open in both, since it adds no line.
    for (int lines : {4, 5}) {
        // Both tables are emptied because each turn stores its memo under uid 3 again.
        ok("delete from tdrnh");
        ok("delete from tdrnl");
        storedMemo(3, QStringList(lines, QStringLiteral("1")));
        s = open(3);
        EXPECT_EQ(s->lineLimit(), 5);
        EXPECT_EQ(s->btnAdd->isEnabled(), lines < 5) << lines;
        EXPECT_TRUE(s->btnEdit->isEnabled());
        s.reset();
    }
}

// A header is stored before its first line, so giving up in the line screen leaves a memo without
// lines. Exit has to remove such a header and keep one that has lines.
TEST_F(MemoEntryTest, ExitKeepsOnlyMemosWithLines)
{
    auto s = open();
    ASSERT_TRUE(s->cmdsave());   // the line screen saves nothing
    EXPECT_EQ(one("select count(*) from tdrnh"), QStringLiteral("1"));
    s->btnExit->click();
    EXPECT_EQ(one("select count(*) from tdrnh"), QStringLiteral("0"));

    storedMemo(4, {QStringLiteral("10")});
    // Cleared so that the 4 found below must come from this opening and leaving of memo 4, and not
    // from something earlier.
    handover().currentUid21 = 0;
    s = open(4);
    s->cmdexit();
    EXPECT_EQ(handover().currentUid21, 4);
    EXPECT_EQ(one("select count(*) from tdrnh"), QStringLiteral("1"));
}

// The first half ends a memo just added and answers Yes, which starts another memo on the same
// screen. The second leaves a stored memo, where the question is about leaving, and answers No.
TEST_F(MemoEntryTest, LeavingTheFooterOffersTheNextMemoOrExit)
{
    g_lineScreen = [](LineScreenHost* host) { lineOf(host, "10"); };
    auto s = open();
    ASSERT_TRUE(s->cmdsave());
    responder.clear();
    responder.push(msg::Answer::Yes);
    s->leaveFooter(true);
    EXPECT_EQ(responder.shown().last().text, QStringLiteral("Add New Entry? (YES-New Entry) (NO-Exit)"));
    EXPECT_EQ(responder.shown().last().title, QStringLiteral("ZAV:Alert"));
    EXPECT_EQ(s->heading->text(), QStringLiteral("(ADDITION)DEBIT NOTE "));
    // The memo just saved took serial 1, so the next one is offered 2, with its line buttons shut
    // until its own header is saved.
    EXPECT_EQ(s->serialBox->text(), QStringLiteral("2"));
    EXPECT_FALSE(s->controlsPage->isEnabled());
    s.reset();

    storedMemo(9, {QStringLiteral("10")});
    s = open(9);
    responder.clear();
    responder.push(msg::Answer::No);
    s->leaveFooter(false);
    EXPECT_EQ(responder.shown().last().text, QStringLiteral("Exit From Entry"));
    EXPECT_EQ(responder.shown().last().title, QStringLiteral("ZAV:Alert"));
}

TEST_F(MemoEntryTest, RefusedTotalsShowTheirMessageAndKeepTheMemo)
{
    storedMemo(1, {QStringLiteral("40")});
    // The header gets values that differ from what the step would write, 5 against the line's 40
    // and OLD against NEW, so that even a partial write would show.
    ok("update tdrnh set amt = 5, remark = 'OLD'");
    auto s = open(1);
    // Made after open(), so the opening itself is not disturbed. SIGNAL with SQLSTATE 45000 makes
    // the server fail each update of tdrnh with an error.
    ok("CREATE TRIGGER refuse_it BEFORE UPDATE ON tdrnh FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
    s->remarkBox->setText(QStringLiteral("NEW"));
    responder.clear();
    EXPECT_FALSE(s->cmdcalc());
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().text, QStringLiteral("Error in Saving Naration, please retype naration "));
    EXPECT_EQ(responder.shown().last().title, QStringLiteral("Server Error"));
    EXPECT_EQ(one("select concat_ws('|', amt, remark) from tdrnh"), QStringLiteral("5.00|OLD"));
    EXPECT_EQ(one("select concat(amt) from tdrnl"), QStringLiteral("40.00"));
}

TEST_F(MemoEntryTest, MemoWithLinesOnShow)
{
    ok("insert into tdrnh (uid, id_mbook, id_mbrnch, slno, date, id_mas, id_magt, remark) values (1, 3, 1, 17, '20240615', 10, 1, 'LATE PAYMENT')");
    // Two bills, a receipt (enttype 2) and a combined line (enttype 0). SL/098 has the oldest bill
    // date but is inserted last and expected in the last row, so the list keeps the order of
    // entry.
    ok("insert into tdrnl (uid, enttype, date, id_mbook, id_mas, id_magt, bn, bndt, bnamt, crdays, discper, recamt1, recdate1, discr, short, interest, amt) values "
       "(1, 1, '20240615', 3, 10, 1, 'SL/101', '20240326', 48500, 30, 2, 0, '', 0, 0, 0, 0), "
       "(1, 1, '20240615', 3, 10, 1, 'SL/117', '20240409', 26250.50, 45, 0, 0, '', 0, 0, 0, 0), "
       "(1, 2, '20240615', 3, 10, 1, '', '', 0, 0, 0, 30000, '20240520', 0, 0, 0, 0), "
       "(1, 0, '20240615', 3, 10, 1, 'SL/098', '20240301', 15400, 30, 0, 15000, '20240525', 154, 400, 246.35, 646.35)");
    auto s = open(1);
    ASSERT_TRUE(s->cmdcalc());
    s->rebuildLineGrid();
    EXPECT_EQ(s->lineCount(), 4);
    EXPECT_EQ(s->crdayBox->text().trimmed(), QStringLiteral("30"));
    EXPECT_EQ(s->cityBox->text(), QStringLiteral("SURAT"));
    // What the list shows of each line: 48,500 less 2 % for 81 - 30 + 1 days at 18 %.
    const auto cell = [&](int row, int col) { return s->grid->model()->index(row, col).data().toString(); };
    // 48,500 less 970 is 47,530; x 18 % / 360 is 23.765 a day, and x 52 days gives 1,235.78. That
    // figure is set to the right in 12 characters in the last column, while the stored interest
    // and amt beside it remain 0.00.
    const QStringList first{QStringLiteral("SL/101"), QStringLiteral("26/03/2024"), QStringLiteral("48500.00"), QStringLiteral("30"),
                            QStringLiteral("0.00"),   QString(),                    QStringLiteral("0.00"),     QStringLiteral("0.00"),
                            QStringLiteral("0.00"),   QStringLiteral("0.00"),       QStringLiteral("0.00"),     QStringLiteral("52"),
                            QStringLiteral("     1235.78")};
    for (int col = 0; col < first.size(); ++col) EXPECT_EQ(cell(0, col), first[col]) << col;
    EXPECT_EQ(cell(2, 4), QStringLiteral("30000.00"));
    EXPECT_EQ(cell(2, 5), QStringLiteral("20/05/2024"));
    EXPECT_EQ(cell(3, 11), QStringLiteral("0"));   // a combined line counts no days here
    EXPECT_EQ(cell(3, 10), QStringLiteral("646.35"));
    // tests/forms/inv/screenshot-memo.sh: a picture of the memo.
    const QString shot = qEnvironmentVariable("ZAV_SCREENSHOT");
    // Runs only when the variable is set. The wait lets the event loop paint the window before it
    // is grabbed.
    if (!shot.isEmpty()) {
        s->resize(1340, 700);
        s->show();
        s->move(0, 0);
        QTest::qWait(400);
        s->grab().save(shot);
    }
}

// Three cases of the agent: a new memo, a stored memo whose party stays, and a stored memo whose
// party changes. Before each partyLeft() the agent differs from that of the party, so keeping and
// replacing give different results.
TEST_F(MemoEntryTest, LeavingThePartyFillsItsDetails)
{
    auto s = open();
    s->partyList->setSeleval(10);
    s->agentList->setSeleval(2);
    s->partyLeft();
    // The party's number is stored with blanks around it and shown without them.
    EXPECT_EQ(s->tinBox->text(), QStringLiteral("24ABC"));
    EXPECT_EQ(s->crdayBox->text().trimmed(), QStringLiteral("30"));
    EXPECT_EQ(s->dueDateBox->value().toDate(), QDate(2024, 7, 15));
    EXPECT_EQ(lookupId(s->agentList), 1);   // a new memo takes the party's agent
    s.reset();

    // A stored memo keeps its agent while its party stays.
    storedMemo(1, {QStringLiteral("10")});
    // Party 10 has agent 1, so agent 2 is a choice made on this memo, which would be lost if
    // leaving the party always took the party's agent.
    ok("update tdrnh set id_magt = 2");
    s = open(1);
    s->partyLeft();
    EXPECT_EQ(lookupId(s->agentList), 2);
    s->partyList->setSeleval(11);
    s->agentList->setSeleval(1);
    s->partyLeft();
    EXPECT_EQ(lookupId(s->agentList), 2);   // the new party's agent
}

// A refused insert has to leave the screen as it was before the save, line buttons shut and still
// in add mode, so that the same screen can save the memo once the server accepts it.
TEST_F(MemoEntryTest, RefusedInsertKeepsTheNewMemo)
{
    auto s = open();
    ok("CREATE TRIGGER refuse_it BEFORE INSERT ON tdrnh FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'full'");
    responder.clear();
    EXPECT_FALSE(s->cmdsave());
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().title, QStringLiteral("Server Error"));
    EXPECT_TRUE(g_opened.isEmpty());
    EXPECT_TRUE(s->addmode());
    // The plain choice stays open, because it is hidden only once a header is stored.
    EXPECT_TRUE(s->plainBox->isVisibleTo(s.get()));
    EXPECT_FALSE(s->controlsPage->isEnabled());
    ok("DROP TRIGGER refuse_it");
    EXPECT_TRUE(s->cmdsave());   // the same memo, saved now
    EXPECT_EQ(one("select count(*) from tdrnh"), QStringLiteral("1"));
}

// Every box of a new memo the server refuses stays as typed.
TEST_F(MemoEntryTest, RefusedInsertKeepsEveryBox)
{
    // The values set below differ from what a new memo proposes: 12/06 against 15/06, serial 31
    // against 1, plain ticked, party 11 against 10. If the refusal filled in the defaults again,
    // the checks would see it.
    auto s = open();
    ok("CREATE TRIGGER refuse_it BEFORE INSERT ON tdrnh FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'full'");
    s->dateBox->setValue(QDate(2024, 6, 12));
    s->serialBox->setText(QStringLiteral("31"));
    s->plainBox->setChecked(true);
    s->partyList->setSeleval(qint64(11));
    s->partyLeft();
    // Chosen after partyLeft(), which on a new memo puts in the party's agent, here 2. The other
    // way round the choice of agent 1 would be overwritten before the save.
    s->agentList->setSeleval(qint64(1));
    responder.clear();
    EXPECT_FALSE(s->cmdsave());
    EXPECT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(s->addmode());
    EXPECT_EQ(s->heading->text(), QStringLiteral("(ADDITION)DEBIT NOTE "));
    EXPECT_EQ(s->dateBox->value().toDate(), QDate(2024, 6, 12));
    EXPECT_EQ(s->serialBox->text(), QStringLiteral("31"));
    EXPECT_TRUE(s->plainBox->isChecked());
    EXPECT_EQ(lookupId(s->partyList), 11);
    EXPECT_EQ(lookupId(s->agentList), 1);
    EXPECT_EQ(s->addBox->text().trimmed(), QStringLiteral("GIDC"));
    EXPECT_EQ(s->cityBox->text().trimmed(), QStringLiteral("VAPI"));
    EXPECT_FALSE(s->btnAdd->isEnabled());
    EXPECT_TRUE(g_opened.isEmpty());
    EXPECT_EQ(one("select count(*) from tdrnh"), QStringLiteral("0"));
}

// Each line differs from the one before in one shown value, then the last goes back to the first:
// every cell shows its own line's value, never the line before's.
TEST_F(MemoEntryTest, LineListCellsFollowEachLine)
{
    const auto dec = [](const char* s) { return Decimal::fromString(QString::fromLatin1(s)); };
    // field names the column of the result set and set changes one value of a line. first and
    // changed are the texts the column shows before and after that change.
    struct Change {
        const char* field;
        std::function<void(MemoLine&)> set;
        QString first, changed;
    };
    // The expected texts are not the raw values: 500.5 shows as 500.50, 20240520 as 20/05/2024, a
    // blank date as nothing, and intcal is padded to 12 characters.
    const std::vector<Change> changes = {
        {"bn", [](MemoLine& l) { l.bn = QStringLiteral("SL/2"); }, QStringLiteral("SL/1"), QStringLiteral("SL/2")},
        {"bndt", [](MemoLine& l) { l.bndt = QString(); }, QStringLiteral("01/05/2024"), QString()},
        {"bnamt", [&](MemoLine& l) { l.bnamt = dec("2000"); }, QStringLiteral("1000.00"), QStringLiteral("2000.00")},
        {"crdays", [](MemoLine& l) { l.crdays = 45; }, QStringLiteral("30"), QStringLiteral("45")},
        {"recamt", [&](MemoLine& l) { l.received = dec("500.5"); }, QStringLiteral("0.00"), QStringLiteral("500.50")},
        {"recdate", [](MemoLine& l) { l.recdate1 = QStringLiteral("20240520"); }, QString(), QStringLiteral("20/05/2024")},
        {"discr", [&](MemoLine& l) { l.discr = dec("20"); }, QStringLiteral("0.00"), QStringLiteral("20.00")},
        {"avgdays", [&](MemoLine& l) { l.avgdays = dec("12"); }, QStringLiteral("0.00"), QStringLiteral("12.00")},
        {"short", [&](MemoLine& l) { l.shortAmt = dec("7"); }, QStringLiteral("0.00"), QStringLiteral("7.00")},
        {"interest", [&](MemoLine& l) { l.interest = dec("33.3"); }, QStringLiteral("0.00"), QStringLiteral("33.30")},
        {"amt", [&](MemoLine& l) { l.amt = dec("60.3"); }, QStringLiteral("0.00"), QStringLiteral("60.30")},
        {"days", [](MemoLine& l) { l.days = 52; }, QStringLiteral("0"), QStringLiteral("52")},
        {"intcal", [&](MemoLine& l) { l.intcal = dec("1235.78"); }, QStringLiteral("        0.00"), QStringLiteral("     1235.78")},
        {"descr", [](MemoLine& l) { l.desb = QStringLiteral(" LATE "); }, QStringLiteral("BILL"), QStringLiteral("BILL LATE")},
    };
    MemoLine first;
    first.euid = 1;
    first.enttype = 1;
    first.bn = QStringLiteral("SL/1");
    first.bndt = QStringLiteral("20240501");
    first.bnamt = dec("1000");
    first.crdays = 30;
    // The blanks here and in the LATE of the last change show that the two parts are trimmed and
    // joined by one space: BILL LATE, and plain BILL while the second part is empty.
    first.desa = QStringLiteral("BILL ");
    MemoLines lines;
    lines.lines << first;
    // The changes add up, as each line starts as a copy of the one before. Fourteen changes give
    // 15 lines, and the closing line, which puts all the fields back at once, makes 16.
    for (const Change& c : changes) {
        MemoLine l = lines.lines.last();
        c.set(l);
        l.euid = lines.lines.size() + 1;
        lines.lines << l;
    }
    first.euid = lines.lines.size() + 1;
    lines.lines << first;
    mygrid grid(QStringLiteral("grdmemocells"));
    showMemoLines(&grid, QStringLiteral("memocells"), lines, false);
    ResultSet* r = rs(QStringLiteral("memocells"));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->rowCount(), lines.lines.size());
    for (int row = 1; row <= r->rowCount(); ++row) {
        EXPECT_EQ(r->valueAt(row, QStringLiteral("euid")).toLongLong(), row);
        const bool last = row == r->rowCount();
        for (size_t k = 0; k < changes.size(); ++k) {
            // Change k, counted from 0, is first made in row k + 2 and stays until the row before
            // the last. For bnamt, k = 2: row 3 still shows 1000.00, and rows 4 to 15 show
            // 2000.00.
            const bool changed = !last && int(k) + 1 < row;
            EXPECT_EQ(r->valueAt(row, QLatin1String(changes[k].field)).toString(), changed ? changes[k].changed : changes[k].first)
                << "line " << row << ", " << changes[k].field;
        }
    }
}

// Bills and receipts in turns: a line shows its own values, whether they repeat the line before
// (of the other kind) or the last line of its own kind.
TEST_F(MemoEntryTest, LineListCellsFollowEachLineAmongOtherKinds)
{
    // Row 3, for example, repeats the A of row 1, its own kind, but the 20 and RECEIPT of row 2,
    // the other kind. Row 5 repeats 10 and SALE from the receipt above it, and row 6 the B and 10
    // of a bill although it is of a third kind. A list that left out repeated values would go
    // wrong in one of these.
    const struct {
        int enttype;
        const char *bn, *amt, *descr;
    } cases[] = {{1, "A", "10", "SALE"}, {2, "", "20", "RECEIPT"}, {1, "A", "20", "RECEIPT"},
                 {2, "", "10", "SALE"},  {1, "B", "10", "SALE"},   {0, "B", "10", "RECEIPT"}};
    MemoLines lines;
    for (const auto& c : cases) {
        MemoLine l;
        l.euid = lines.lines.size() + 1;
        l.enttype = c.enttype;
        l.bn = QLatin1String(c.bn);
        l.amt = Decimal::fromString(QString::fromLatin1(c.amt));
        l.desa = QLatin1String(c.descr);
        lines.lines << l;
    }
    mygrid grid(QStringLiteral("grdmemokinds"));
    showMemoLines(&grid, QStringLiteral("memokinds"), lines, false);
    ResultSet* r = rs(QStringLiteral("memokinds"));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->rowCount(), int(std::size(cases)));
    for (int row = 1; row <= r->rowCount(); ++row) {
        const auto& c = cases[row - 1];
        EXPECT_EQ(r->valueAt(row, QStringLiteral("enttype")).toInt(), c.enttype) << row;
        EXPECT_EQ(r->valueAt(row, QStringLiteral("bn")).toString(), QLatin1String(c.bn)) << row;
        EXPECT_EQ(r->valueAt(row, QStringLiteral("amt")).toString(), QLatin1String(c.amt) + QLatin1String(".00")) << row;
        EXPECT_EQ(r->valueAt(row, QStringLiteral("descr")).toString(), QLatin1String(c.descr)) << row;
    }
}
