// The cloth stock entry screens on a real company-year database: the list's stepping within one
// stage, its finds and delete; the entry's proposals, header checks, serials, calculation step,
// leaving and questions; the plain and cost-centre line screens.
#include "testdb.h"

#include "clothstock.h"
#include "csetup.h"
#include "dates.h"
#include "dropdownlst.h"
#include "entrycontext.h"
#include "handover.h"
#include "invshowgrey_cse.h"
#include "invshowgrey_cse_prd.h"
#include "lookups.h"
#include "mygrid.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "storedfunctions.h"
#include "txt.h"

#include <QApplication>
#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Makes a QString from a char pointer held in a variable, such as a loop item or a field of a case
// table, which QStringLiteral cannot take.
QString L(const char* s) { return QString::fromLatin1(s); }

// Paths of the screens the code under test asked for, in order of request. The factories
// registered in SetUp append to it, and tests clear it before a step whose openings they compare
// as a whole list.
QStringList g_opened;

// tests/forms/inv/screenshot-clothstock.sh: a picture of `w` under `name` in ZAV_SCREENSHOT_DIR.
void shot(QWidget* w, const char* name, const QSize& size)
{
    // Without the variable nothing is shown or written, so the calls to shot() cost an ordinary
    // run nothing.
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    w->resize(size);
    w->show();
    w->move(0, 0);
    // Runs the event loop for a moment so that the resized window is laid out and painted before
    // it is grabbed.
    QTest::qWait(400);
    w->grab().save(dir + u'/' + QLatin1String(name));
    w->hide();
}

// Gives each test the same small set of books, accounts, products and stages, and helpers that put
// rows in the tables directly or open a screen through the hand-over. Rows written by header() and
// line() bypass the screens, so a test can build states that a save would refuse or number
// differently.
class ClothStockTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure here ends SetUp, and googletest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        setEntryContext(dir.path());
        // The fixed day is what a new entry proposes as its date. The rows dated June 2023 are
        // meant to fall in the year before it.
        setToday(QDate(2024, 6, 15));
        openDeleteWindow(3600);
        // Emptying the tables first lets the inserts below use fixed ids and lets the tests
        // compare bare row counts.
        for (const char* t : {"mbook", "mas", "mprd", "mmarka", "mstkstag", "tjcstk", "tjcstkl", "udata"})
            ok(QStringLiteral("delete from %1").arg(L(t)));
        // A test that stops at a failed ASSERT never reaches its own DROP. A trigger left behind
        // would refuse the inserts or deletes of later tests, so the names are dropped here as
        // well as in TearDown.
        for (const char* t : {"tjcstk_refuse", "tjcstk_keep"}) ok(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(L(t)));
        ok("insert into mbook (id, book, name, bktype) values (3, 'CSE', 'GREY STOCK', 0), (4, 'CSE', 'FINISH STOCK', 0)");
        // Accounts 1 and 2 stand in schedules 1 and 2, and 5 is listed for its atype 11 in spite
        // of schedule 9. Account 6 has neither, so the party list must not offer it.
        ok("insert into mas (id, name, add1, city, id_msch, atype) values (1, 'BHARAT', 'RING ROAD', 'SURAT', 1, 0), "
           "(2, 'ANAND', 'GIDC', 'VAPI', 2, 0), (5, 'CASH SALES', '', '', 9, 11), (6, 'EXPENSES', '', '', 9, 0)");
        ok("insert into mprd (id, icode, name) values (8, 'G1', 'GREY 44'), (9, 'F1', 'FINISH 44')");
        ok("insert into mmarka (id, name, id_mprd) values (30, 'STAR', 8)");
        // Stage 1 inward, 2 outward, 3 inward and batch-wise.
        ok("insert into mstkstag (id, name, stage, stname, inward, isbatchwise) values (1, 'GREY IN', 1, 'MILL', 1, 0), "
           "(2, 'TO PROCESS', 1, 'DYEING', 2, 0), (3, 'BATCH IN', 2, 'MILL', 1, 1)");
        // The right is stored under the same menu name that list() and entry() hand over as
        // menuid1.
        ok("insert into udata (ucode, fcd, lv) values ('000002', 'tjcsent', 1)");
        // Both settings start off; the tests on cost-centre lines and on the last entry's date
        // switch on the one they need.
        for (const char* n : {"COSTCENTER", "ISLSTWDATE"}) setSetting(QLatin1String(n), SettingValue::yesNo(false));
        // googletest builds a new fixture object for each test, so only a static can remember that
        // func() has already run in this process.
        static bool installed = false;
        if (!installed) func();
        installed = true;
        g_opened.clear();
        clearScreens();
        for (const char* m : {"invshowgrey_cse_add", "invshowgrey_cse_prd_add", "invshowgrey_cse_prd_add_cost", "invshowgrey_cse_prd_add_cost_batch",
                              "invprint_gst", "invpjr_settel_cse", "invshowgrey_cse_search"}) {
            const QString path = QStringLiteral("forms\\inv\\") + QLatin1String(m);
            // The factory notes the path and returns no dialog, so a command that opens a further
            // screen comes straight back and the test can look at what was handed over. It
            // captures path by copy because it outlives this turn of the loop.
            registerScreen(path, [path]() -> std::unique_ptr<QDialog> {
                g_opened << path;
                return nullptr;
            });
        }
        // Tests compare responder.texts() as a complete list, so a message left from the set-up
        // would make them fail.
        responder.clear();
    }
    // The triggers go while the database is still open, and the setup file is closed before dir,
    // which is destroyed with the fixture after TearDown, removes its folder.
    void TearDown() override
    {
        for (const char* t : {"tjcstk_refuse", "tjcstk_keep"}) ok(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(L(t)));
        clearScreens();
        csetupClose();
        setToday({});
        DbTest::TearDown();
    }
    // Reads one value as text, so a count is compared with "2" and not with a number. Tests that
    // check several columns join them with concat_ws in the SQL; that function leaves NULL out, so
    // a column without a value shortens the string and the comparison fails.
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    QString one(const char* sql) { return one(L(sql)); }
    // Stores an entry of party 1 with the Ref. No. "R" and its uid, so uid 10 gets R10. The
    // parameters run stage, branch, book, while the SQL takes book, branch, stage. A non-empty
    // extra must start with a comma and give four values: ", 0, 2, 1, 1" means chtype 0, next
    // stage 2, settled 1 and return goods 1.
    void header(qint64 uid, const char* date, qint64 slno, qint64 stage = 1, qint64 branch = 1, qint64 book = 3, const char* extra = "")
    {
        ok(QStringLiteral("insert into tjcstk (uid, `date`, slno, id_mas, id_mbook, id_mbrnch, id_mstage, bn%1) values (%2, '%3', %4, 1, %5, %6, %7, 'R%2'%8)")
               .arg(QLatin1String(*extra ? ", chtype, id_mstage_out, cse_sett, retgoods" : ""), QString::number(uid), QLatin1String(date),
                    QString::number(slno), QString::number(book), QString::number(branch), QString::number(stage),
                    QLatin1String(*extra ? extra : "")));
    }
    // Stores a line with key euid under the entry uid, with product 8, party 1 and marka 30; the
    // lot goes to baleno. The totals in the header row are not touched, so a test that needs them
    // must save through the line screen.
    void line(qint64 euid, qint64 uid, const char* lot, const char* pcs = "2", const char* meter = "10.5")
    {
        ok(QStringLiteral("insert into tjcstkl (euid, uid, id_mprd, id_mas, id_mmarka, baleno, batchno, pcs, meter) values (%1, %2, 8, 1, 30, '%3', 'B', %4, %5)")
               .arg(QString::number(euid), QString::number(uid), QLatin1String(lot), QLatin1String(pcs), QLatin1String(meter)));
    }
    // Opens the list as the menu would: the hand-over is one shared object which the screen reads,
    // so its fields are set before Load.
    std::unique_ptr<invshowgrey_cse> list(qint64 stage = 1)
    {
        HandOver& h = handover();
        h.menuid1 = L("tjcsent");
        h.bkcode21 = L("3");
        h.bksub = L("CSE");
        h.Id_mStage1 = stage;
        auto s = std::make_unique<invshowgrey_cse>();
        s->Load();
        return s;
    }
    // Opens the entry screen, with uid -99 standing for a new entry and any other uid for an edit
    // of that row; addmode21 follows from it. valfill comes after Load and fills the boxes the
    // tests then read or change.
    std::unique_ptr<invshowgrey_cse_add> entry(qint64 uid = -99, qint64 stage = 1, const char* book = "3")
    {
        HandOver& h = handover();
        h.menuid1 = L("tjcsent");
        h.bkcode21 = L(book);
        h.bksub = L("CSE");
        h.uid21 = uid;
        h.addmode21 = uid == -99;
        h.showrun = true;
        h.StageId1 = stage;
        auto s = std::make_unique<invshowgrey_cse_add>();
        // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in
        // a function that returns one.
        EXPECT_TRUE(s->Load());
        s->valfill();
        return s;
    }
    // Opens a line screen on the entry e, whose header must already be stored so that invuid()
    // names a row. An euid of -99 starts a new line; cost and batchwise choose the form.
    std::unique_ptr<invshowgrey_cse_prd_add> lineScreen(invshowgrey_cse_add* e, bool cost = false, bool batchwise = false, qint64 euid = -99)
    {
        HandOver& h = handover();
        h.uid21 = e->invuid();
        h.euid21 = euid;
        h.bkcode21 = L("3");
        h.addmode21 = euid == -99;
        // A plain pointer: saving a line refreshes the totals shown on e, so e has to outlive the
        // screen. The tests declare e first, and locals are destroyed in reverse order.
        h.callFromForm1 = e;
        auto w = std::make_unique<invshowgrey_cse_prd_add>(cost, batchwise);
        EXPECT_TRUE(w->Load());
        w->prepare();
        return w;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(ClothStockTest, ListStepsTheStageOfItsBookBranchAndYearOnly)
{
    // Entries 10, 11 and 12 belong to the list. The four after them each differ in one respect,
    // stage, branch, year or book, and must never be reached by stepping.
    header(10, "20240601", 1);
    header(12, "20240601", 2, 1, 1, 3, ", 0, 2, 1, 1");   // stored without chtype, settled
    header(11, "20240520", 3, 1, 1, 3, ", 1, 2, 0, 0");
    header(20, "20240602", 4, 2);           // another stage
    header(21, "20240603", 5, 1, 2);        // another branch
    header(22, "20230603", 6);              // last year
    header(23, "20240604", 7, 1, 1, 4);     // another book
    for (auto [euid, lot] : {std::pair{100, "A"}, {101, "A"}, {102, "B"}, {103, "A"}}) line(euid, 12, lot);
    auto s = list();
    EXPECT_EQ(s->invuid(), 12);
    EXPECT_EQ(s->text(L("bookname")), L("GREY STOCK -GREY IN"));
    EXPECT_EQ(s->text(L("heading")), L("CLOTH STOCK ENTRIES "));
    EXPECT_EQ(s->text(L("party")), L("BHARAT RING ROAD -SURAT"));
    // Entry 12 has stage 2 as its next stage, but with chtype 0 the list shows two dots. Entry 11,
    // with the same stage and chtype 1, shows TO PROCESS further down.
    EXPECT_EQ(s->text(L("nextstage")), L(".."));
    EXPECT_TRUE(s->retGoods->isChecked());
    EXPECT_TRUE(s->fieldShown(L("settled")));
    // The lots run A, A, B, A, and a bale begins wherever the lot changes, which makes 3. The
    // other totals are 4 lines of 2 pcs and 4 of 10.5 meter; they come from the lines, as line()
    // wrote nothing to the header.
    EXPECT_EQ(s->text(L("totbales")), L("3"));
    EXPECT_EQ(s->text(L("totpcs")), L("8"));
    EXPECT_EQ(s->text(L("totmeter")), L("42.00"));
    // The headings with COSTCENTER off; the entry's grid in the cost-centre test also has Marka,
    // Than and Party.
    EXPECT_EQ(s->grid()->colsheading.toStdString(), "Product,LOT No,Pcs,Cut,Meter");
    shot(s.get(), "invshowgrey_cse.png", QSize(1080, 640));
    QList<qint64> seen;
    for (int i = 0; i < 3; ++i) {
        s->btnPrev->click();
        seen << s->invuid();
    }
    // The order goes by date and then by serial: 11 has serial 3 but is dated 20 May, so it comes
    // before 10 and 12 of 1 June. A third step back stays on the first entry.
    EXPECT_EQ(seen, (QList<qint64>{10, 11, 11}));
    EXPECT_EQ(s->text(L("nextstage")), L("TO PROCESS"));
    EXPECT_FALSE(s->fieldShown(L("settled")));
    EXPECT_EQ(s->text(L("totbales")), L("0"));
    s->btnLast->click();
    EXPECT_EQ(s->invuid(), 12);

    // The finds stay in the stage, branch and year; the Ref. No. goes to the server as a value.
    s->findSlno->setValue(QVariant::fromValue(Decimal(3)));
    EXPECT_TRUE(s->findBySlno());
    EXPECT_EQ(s->invuid(), 11);
    // These serials exist, on entries 20 to 23, which lie outside the stage, branch, year or book
    // of the list.
    for (int n : {4, 5, 6, 7}) {
        s->findSlno->setValue(QVariant::fromValue(Decimal(n)));
        EXPECT_FALSE(s->findBySlno());
    }
    // Blanks around the typed reference are ignored: " R10 " finds R10.
    s->findRefNo->setValue(L(" R10 "));
    EXPECT_TRUE(s->findByRefNo());
    EXPECT_EQ(s->invuid(), 10);
    for (const char* ref : {"R20", "R21", "R22", "x' OR '1'='1"}) {
        s->findRefNo->setValue(L(ref));
        EXPECT_FALSE(s->findByRefNo());
    }
    // Entry 20 has this very date but belongs to stage 2, so the find fails.
    s->findDate->setValue(QDate(2024, 6, 2));
    EXPECT_FALSE(s->findByDate());
    s->findDate->setValue(QDate(2024, 5, 20));
    EXPECT_TRUE(s->findByDate());
    EXPECT_EQ(s->invuid(), 11);
    QStringList expected;
    // Four failed serials and four failed references, then the one failed date.
    for (int i = 0; i < 8; ++i) expected << L("Voucher Not Found");
    expected << L("Date Not Found");
    EXPECT_EQ(responder.texts(), expected);
    for (const msg::Shown& b : responder.shown()) {
        // The finds use a title with one colon, while a failed delete is titled "ZAV::Error" with
        // two; both are compared to the letter.
        EXPECT_EQ(b.title.toStdString(), "ZAV:Error");
        EXPECT_EQ(b.icon, msg::Icon::None);
    }
}

// The registered factories give no dialog, so each command ends once it has filled the hand-over,
// and the test reads that back. The entry is stored settled, the value settle() must pass on as
// issettle21.
TEST_F(ClothStockTest, ListCommandsHandOverTheShownEntry)
{
    header(10, "20240601", 1, 1, 1, 3, ", 1, 2, 1, 0");
    auto s = list();
    EXPECT_TRUE(s->editEntry());
    EXPECT_EQ(handover().uid21, 10);
    EXPECT_EQ(handover().StageId1, 1);
    EXPECT_FALSE(handover().addmode21);
    EXPECT_TRUE(s->settle());
    EXPECT_EQ(handover().issettle21, 1);
    s->advancedSearch(3);
    EXPECT_EQ(handover().defaopt21, 3);
    EXPECT_EQ(handover().Id_mStage1, 1);
    s->print();
    EXPECT_EQ(handover().uid21, 10);
    // Adding succeeds although the entry screen never came up, and hands over the uid -99 that
    // marks a new entry.
    EXPECT_TRUE(s->addEntry());
    EXPECT_EQ(handover().uid21, -99);
    EXPECT_EQ(s->invuid(), 10);   // nothing stored: the entry shown before
    EXPECT_EQ(g_opened, (QStringList{L("forms\\inv\\invshowgrey_cse_add"), L("forms\\inv\\invpjr_settel_cse"),
                                     L("forms\\inv\\invshowgrey_cse_search"), L("forms\\inv\\invprint_gst"),
                                     L("forms\\inv\\invshowgrey_cse_add")}));
    // The keys: F8 the search on its second option, "g" the settle screen, but not while typing.
    g_opened.clear();
    // The window must be visible and active for keys to reach its widgets and shortcuts as they do
    // in use.
    s->show();
    s->activateWindow();
    QTest::keyClick(s->btnFirst, Qt::Key_F8);
    EXPECT_EQ(handover().defaopt21, 2);
    QTest::keyClick(s->btnFirst, Qt::Key_G);
    // In a text box the letter is typed text, so the settle screen is expected once in the list
    // below and not twice.
    QTest::keyClick(s->findRefNo, Qt::Key_G);
    EXPECT_EQ(g_opened, (QStringList{L("forms\\inv\\invshowgrey_cse_search"), L("forms\\inv\\invpjr_settel_cse")}));
    s->hide();
    // A stage without entries: nothing to edit, delete or settle.
    auto empty = list(2);
    g_opened.clear();
    EXPECT_FALSE(empty->editEntry());
    EXPECT_FALSE(empty->deleteEntry());
    EXPECT_FALSE(empty->settle());
    EXPECT_TRUE(g_opened.isEmpty());
}

TEST_F(ClothStockTest, DeleteShowsTheEntryBeforeNoneAfterTheFirstAndARefusalKeepsAll)
{
    header(10, "20240501", 1);
    header(11, "20240601", 2);
    line(100, 10, "1");
    line(101, 11, "1");
    auto s = list();
    ASSERT_EQ(s->invuid(), 11);
    // The trigger refuses the header row only. That the line of entry 11 is still there afterwards
    // shows that lines and header are deleted together or not at all.
    ok("CREATE TRIGGER tjcstk_keep BEFORE DELETE ON tjcstk FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kept'");
    // The answer is queued before the call, because deleteEntry asks its question and goes on
    // within the same call.
    responder.push(msg::Answer::Yes);
    EXPECT_FALSE(s->deleteEntry());
    EXPECT_EQ(responder.texts(), (QStringList{L("Are Sure to Delete the Bill"), L("Error Occurs while perofrming Deletion")}));
    EXPECT_EQ(responder.shown().last().title.toStdString(), "ZAV::Error");
    EXPECT_EQ(one("select count(*) from tjcstkl where uid = 11"), L("1"));
    EXPECT_EQ(one("select count(*) from tjcstk where uid = 11"), L("1"));
    ok("DROP TRIGGER tjcstk_keep");
    responder.clear();
    responder.push(msg::Answer::No);
    EXPECT_FALSE(s->deleteEntry());
    EXPECT_EQ(one("select count(*) from tjcstk"), L("2"));
    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(s->deleteEntry());
    // After a delete the list stands on the entry before the deleted one; once the last entry is
    // gone, the serial is blank and the bales read 0.
    EXPECT_EQ(s->invuid(), 10);
    EXPECT_EQ(one("select count(*) from tjcstkl where uid = 11"), L("0"));
    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(s->deleteEntry());
    EXPECT_EQ(one("select count(*) from tjcstk"), L("0"));
    EXPECT_EQ(s->text(L("slno")), QString());
    EXPECT_EQ(s->text(L("totbales")), L("0"));
}

TEST_F(ClothStockTest, ProposalsFollowTheHighestSerialAndTheLastEntry)
{
    // Serials 40, 30 and 20 must all be passed over: numbering is separate for each year, branch
    // and stage, so the first entry here gets 1.
    header(10, "20230601", 40);             // last year
    header(11, "20240601", 30, 1, 2);       // another branch
    header(12, "20240601", 20, 2);          // another stage
    auto first = entry();
    EXPECT_EQ(first->heading->text(), L("(ADDITION) "));
    EXPECT_EQ(numOf(first->serialBox->value()).toString(0), L("1"));
    EXPECT_EQ(first->dateBox->value().toDate(), QDate(2024, 6, 15));
    EXPECT_EQ(first->dispatchBox->currentText(), L("Yes"));
    EXPECT_FALSE(first->btnAdd->isEnabled());
    // A number typed over counts; the book does not, the stage does.
    header(13, "20240610", 7, 1, 1, 4);
    // Entry 14 was stored later but has an earlier date and a lower serial than 13. The proposals
    // therefore show that serial 7 + 1 = 8, the date 10 June and party 2 come from entry 13 and
    // not from the newest uid.
    header(14, "20240605", 3, 1, 1, 3);
    ok("update tjcstk set id_mas = 2 where uid = 13");
    // With this setting on, a new entry starts from the last entry's date; with it off, as for the
    // first one above, from today.
    setSetting(L("ISLSTWDATE"), SettingValue::yesNo(true));
    auto next = entry(-99, 1, "4");
    EXPECT_EQ(numOf(next->serialBox->value()).toString(0), L("8"));
    EXPECT_EQ(next->dateBox->value().toDate(), QDate(2024, 6, 10));
    EXPECT_EQ(lookupId(next->partyList), 2);
    // Accounts of the debtor and creditor schedules and cash accounts only: another stands on none.
    next->partyList->setSeleval(qint64(6));
    // Choosing an id that is not in the list leaves it on no row, which lookupId reports as 0.
    EXPECT_EQ(lookupId(next->partyList), 0);
    next->partyList->setSeleval(qint64(5));
    EXPECT_EQ(lookupId(next->partyList), 5);
}

TEST_F(ClothStockTest, HeaderChecksWriteNothing)
{
    // The stored entry that the Ref. No. cases meet: party 1 and stage 1, but in book 4, while the
    // new entries are made in book 3.
    header(10, "20240601", 1, 1, 1, 4);
    ok("update tjcstk set bn = 'INV9' where uid = 10");
    struct Case {
        const char* name;
        qint64 party;
        bool date;
        int dispatch;   // 0 Yes, 1 No
        qint64 next;
        const char* ref;
        const char* refusal;   // nullptr: stored
    };
    // Stage 1 is inward, so a despatched entry needs an outward next stage: 3 is inward and 0 is
    // none, and both are refused. With despatch on No the chosen stage does not matter; the last
    // case picks 3 and is stored with 0. The duplicate reference is a question, and with no answer
    // queued the save does not go through.
    const Case cases[] = {
        {"no date", 1, false, 1, 0, "", "Blank Date Not Allowed"},
        {"inward to inward", 1, true, 0, 3, "", "Next Stage is not proper"},
        {"yes without a stage", 1, true, 0, 0, "", "Next Stage is not proper"},
        {"ref of the party in the stage, other book", 1, true, 1, 0, " INV9 ", "Please Check, This Bill No Already Exist\nWant to Continue.."},
        {"ref of another party", 2, true, 1, 0, "INV9", nullptr},
        {"no ref", 1, true, 0, 2, "", nullptr},
        {"no stores no stage", 1, true, 1, 3, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        responder.clear();
        g_opened.clear();
        // Counted afresh for each case, since accepted cases leave their rows for the following
        // ones.
        const QString before = one("select count(*) from tjcstk");
        auto e = entry();
        e->partyList->setSeleval(c.party);
        e->dateBox->setValue(c.date ? QVariant(QDate(2024, 6, 12)) : QVariant(QDate()));
        e->dispatchBox->setCurrentIndex(c.dispatch);
        e->stageList->setSeleval(c.next);
        e->refNoBox->setValue(L(c.ref));
        if (c.refusal) {
            EXPECT_FALSE(e->cmdsave());
            EXPECT_EQ(responder.texts(), QStringList{L(c.refusal)});
            EXPECT_EQ(one("select count(*) from tjcstk"), before);
            EXPECT_TRUE(g_opened.isEmpty());
            continue;
        }
        ASSERT_TRUE(e->cmdsave());
        EXPECT_EQ(g_opened, QStringList{L("forms\\inv\\invshowgrey_cse_prd_add")});
        // For the case "no ref" this reads "1 2 1 3 1 20240612 20240612": chtype 1, next stage 2,
        // stage 1, book 3, branch 1 and both dates. Despatch on No gives chtype 2 and next stage
        // 0. The Ref. date is stored as the entry's date although its box was not touched.
        EXPECT_EQ(one(QStringLiteral("select concat_ws(' ', chtype, id_mstage_out, id_mstage, id_mbook, id_mbrnch, `date`, bdate) from tjcstk "
                                     "where uid = %1")
                          .arg(e->invuid())),
                  c.dispatch == 0 ? QStringLiteral("1 %1 1 3 1 20240612 20240612").arg(c.next) : L("2 0 1 3 1 20240612 20240612"));
    }
    // An edit skips the Ref. No. test.
    ok("update tjcstk set bn = 'INV9', id_mas = 1 where uid = (select max(uid) from (select uid from tjcstk) t)");
    responder.clear();
    auto edit = entry(db()->scalar(L("select max(uid) from tjcstk")).toLongLong());
    EXPECT_EQ(edit->heading->text(), L("(MODIFICATION) "));
    EXPECT_EQ(edit->refNoBox->text(), L("INV9"));
    EXPECT_TRUE(edit->cmdsave());
    EXPECT_TRUE(responder.texts().isEmpty());
}

// A new entry of an inward stage despatched to a unit proposes the first outward stage, which
// its save takes as it stands.
TEST_F(ClothStockTest, ANewEntryProposesANextStageItsSaveTakes)
{
    auto e = entry();
    EXPECT_EQ(e->dispatchBox->currentText(), L("Yes"));
    // Stage 2 is the one outward stage in the set-up.
    EXPECT_EQ(lookupId(e->stageList), 2);
    e->partyList->setSeleval(qint64(1));
    responder.clear();
    ASSERT_TRUE(e->cmdsave()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(one(QStringLiteral("select concat_ws(' ', chtype, id_mstage_out) from tjcstk where uid = %1").arg(e->invuid())), L("1 2"));
    // An outward stage proposes an inward one.
    auto out = entry(-99, 2);
    // Tested first, as id 0 would match no stage and leave the next check with an empty string to
    // explain. Stages 1 and 3 are both inward, so either will do.
    EXPECT_NE(lookupId(out->stageList), 0);
    EXPECT_EQ(one(QStringLiteral("select cast(inward as char) from mstkstag where id = %1").arg(lookupId(out->stageList))), L("1"));
}

// Figures below zero are refused with a word, the boxes keeping what was typed; Tab goes through
// the line as it is laid out.
TEST_F(ClothStockTest, ALineRefusesFiguresBelowZeroAndTabsInLayoutOrder)
{
    // With cost centres on and the batch-wise stage 3, the line screen has its full row of boxes,
    // which the Tab order at the end needs.
    setSetting(L("COSTCENTER"), SettingValue::yesNo(true));
    auto e = entry(-99, 3);
    e->partyList->setSeleval(qint64(2));
    ASSERT_TRUE(e->cmdsave());
    auto w = lineScreen(e.get(), true, true);
    w->show();
    QApplication::setActiveWindow(w.get());
    w->product()->setSeleval(qint64(8));
    w->list(L("markalst"))->setSeleval(qint64(30));
    w->list(L("maslst"))->setSeleval(qint64(1));
    // Types as a user does, so the box's own handling of the minus sign takes part, which
    // setNumber would not exercise. selectAll makes the typing replace the 1 already there.
    const auto typeInto = [](txt* b, const char* t) {
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, QLatin1String(t));
    };
    const struct { const char *box, *typed, *refusal; } cases[] = {
        {"pcs", "-3", "Negative Pcs not allowed"}, {"meter", "-10", "Negative Meter not allowed"}, {"than", "-1", "Negative Than not allowed"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        // Sets the figures back to 1 so that the box under test is the only one below zero and its
        // refusal the only one expected.
        for (const char* n : {"pcs", "meter", "cut", "than"}) w->setNumber(L(n), Decimal(1));
        typeInto(w->box(L(c.box)), c.typed);
        responder.clear();
        EXPECT_FALSE(w->save());
        EXPECT_EQ(responder.texts(), QStringList{L(c.refusal)});
        EXPECT_EQ(w->number(L(c.box)).toString(0), L(c.typed));
    }
    EXPECT_EQ(one("select count(*) from tjcstkl"), L("0"));

    const QList<std::pair<QWidget*, QString>> named = {
        {w->product(), L("product")},          {w->box(L("batchno")), L("batchno")}, {w->box(L("baleno")), L("baleno")},
        {w->box(L("pcs")), L("pcs")},          {w->box(L("cut")), L("cut")},         {w->box(L("meter")), L("meter")},
        {w->box(L("than")), L("than")},        {w->list(L("markalst")), L("marka")}, {w->list(L("maslst")), L("party")},
        {w->saveButton(), L("save")}};
    // Names the field that has the focus. A lookup passes the focus to a widget inside it, so
    // ancestors count as a match; an unknown widget gives its object name, which then shows up in
    // the failed comparison.
    const auto nameOf = [&](QWidget* f) -> QString {
        for (const auto& [c, n] : named)
            if (f && (f == c || c->isAncestorOf(f))) return n;
        return f ? f->objectName() : QString();
    };
    w->product()->setFocus();
    QApplication::processEvents();
    QStringList order{nameOf(QApplication::focusWidget())};
    // The limit of 30 ends the test even if Tab never arrives at the save button.
    for (int i = 0; i < 30 && order.last() != L("save"); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        const QString n = nameOf(QApplication::focusWidget());
        // Several stops within one field count once.
        if (n != order.last()) order << n;
    }
    EXPECT_EQ(order, (QStringList{"product", "batchno", "baleno", "pcs", "cut", "meter", "than", "marka", "party", "save"}));
}

// The stage's first entry proposes no party, and no account to list leaves none either: the save
// asks for one and writes nothing. An entry stored without a party is edited with none.
TEST_F(ClothStockTest, AnEntryNeedsAParty)
{
    header(20, "20240601", 1, 2);
    ok("update tjcstk set id_mas = 0 where uid = 20");
    {
        // The block closes this screen before its row is deleted.
        auto edited = entry(20, 2);
        EXPECT_EQ(edited->heading->text(), L("(MODIFICATION) "));
        EXPECT_EQ(edited->partyList->text1()->text(), QString());
        EXPECT_EQ(lookupId(edited->partyList), 0);
    }
    ok("delete from tjcstk");
    for (const bool accountsListed : {true, false}) {
        SCOPED_TRACE(accountsListed);
        // Moves the accounts to schedule 9 with atype 0, as account 6 has from the start, so the
        // party list comes up empty.
        if (!accountsListed) ok("update mas set id_msch = 9, atype = 0");
        responder.clear();
        auto e = entry();
        EXPECT_EQ(e->partyList->text1()->text(), QString());
        // Despatch on No keeps the next-stage check out, leaving the party as the thing to refuse.
        e->dispatchBox->setCurrentIndex(1);
        EXPECT_FALSE(e->cmdsave());
        EXPECT_EQ(responder.texts(), QStringList{L("Error in party name please check")});
        EXPECT_EQ(one("select count(*) from tjcstk"), L("0"));
        EXPECT_TRUE(g_opened.isEmpty());
    }
}

TEST_F(ClothStockTest, SerialsAtTheirProposalAreTakenAgainTypedOnesKept)
{
    auto a = entry();
    auto b = entry();   // opened at the same time: both propose 1
    a->partyList->setSeleval(qint64(1));
    b->partyList->setSeleval(qint64(2));
    for (invshowgrey_cse_add* x : {a.get(), b.get()}) x->dispatchBox->setCurrentIndex(1);
    ASSERT_TRUE(a->cmdsave());
    // b still shows the proposed 1, which a has stored meanwhile. A serial left at its proposal is
    // worked out again on saving, so b is stored as 2 and its box follows.
    ASSERT_TRUE(b->cmdsave());
    EXPECT_EQ(one(QStringLiteral("select cast(slno as char) from tjcstk where uid = %1").arg(a->invuid())), L("1"));
    EXPECT_EQ(one(QStringLiteral("select cast(slno as char) from tjcstk where uid = %1").arg(b->invuid())), L("2"));
    EXPECT_EQ(numOf(b->serialBox->value()).toString(0), L("2"));
    auto typed = entry();
    typed->partyList->setSeleval(qint64(1));
    // This screen would propose 3. The typed 2 is already used by b and is stored all the same: a
    // typed serial is neither replaced nor refused.
    typed->serialBox->setValue(QVariant::fromValue(Decimal(2)));
    typed->dispatchBox->setCurrentIndex(1);
    ASSERT_TRUE(typed->cmdsave());
    EXPECT_EQ(one(QStringLiteral("select cast(slno as char) from tjcstk where uid = %1").arg(typed->invuid())), L("2"));
}

// Two desktops storing one Ref. No. of the party in the stage at once: the test is made again
// under the party's lock, so one is stored and the other refused. A Ref. No. longer than its
// column is refused as typed, never stored cut.
TEST_F(ClothStockTest, OneRefNoOfAPartyIsStoredOnceInAStage)
{
    // QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> savers;
    for (int i = 0; i < 2; ++i) {
        savers.push_back(std::make_unique<QProcess>());
        savers.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Both programs are started before either is waited for, so that their saves overlap.
        savers.back()->start(L(CSE_SAVER), {zavtest::dsnPath(), ctx().compdatabase, L("R-77"), L("400")});
    }
    QList<int> codes;
    for (auto& p : savers) {
        ASSERT_TRUE(p->waitForFinished(60000));
        codes << p->exitCode();
    }
    // Either program may win, so the exit codes are sorted: one 0 and one 1 are wanted, whichever
    // came first.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (QList<int>{0, 1}));
    EXPECT_EQ(one("select concat(count(*), ' ', max(slno)) from tjcstk where trim(bn) = 'R-77'"), L("1 1"));

    CseHeader h;
    h.book = 3;
    h.branch = 1;
    h.stage = 1;
    h.date = QDate(2024, 6, 12);
    h.slnoProposed = true;
    h.party = 1;
    h.dispatched = false;
    // 19 and 2 make 21, one more than the column holds. No stored entry has the first 20
    // characters as its reference, so a save that cut the text would succeed and the row count
    // below would show it.
    h.bn = QString(19, u'X') + L("YZ");   // 21 characters; the first 20 are free
    const CseResult r = saveCseHeader(h, {});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, L("Ref. No. is longer than 20 characters"));
    EXPECT_EQ(one("select count(*) from tjcstk"), L("1"));
}

TEST_F(ClothStockTest, ARefusedHeaderInsertLeavesNoRow)
{
    ok("CREATE TRIGGER tjcstk_refuse BEFORE INSERT ON tjcstk FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'closed'");
    auto e = entry();
    e->partyList->setSeleval(qint64(1));
    e->dispatchBox->setCurrentIndex(1);
    EXPECT_FALSE(e->cmdsave());
    // The text is compared to the letter, with its three trailing blanks.
    EXPECT_EQ(responder.texts(), QStringList{L("Unable to Inseret Header Data   ")});
    EXPECT_EQ(responder.shown().last().title.toStdString(), "ZAV::Error");
    EXPECT_EQ(one("select count(*) from tjcstk"), L("0"));
    // A refused insert leaves the screen in add mode, so it does not take itself for the edit of a
    // stored entry.
    EXPECT_TRUE(e->addmode());
}

// Every box of a new entry the server refuses stays as typed.
TEST_F(ClothStockTest, ARefusedHeaderSaveKeepsEveryBox)
{
    ok("CREATE TRIGGER tjcstk_refuse BEFORE INSERT ON tjcstk FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'closed'");
    auto e = entry();
    // Date and serial differ from the proposals, 15 June and 1, so a screen that filled itself
    // again after the refusal would be noticed.
    e->dateBox->setValue(QDate(2024, 6, 12));
    e->serialBox->setValue(QVariant::fromValue(Decimal(17)));
    e->partyList->setSeleval(qint64(2));
    e->refNoBox->setValue(L("R-9"));
    e->refDateBox->setValue(QDate(2024, 6, 11));
    e->retGoodsBox->setChecked(true);
    e->dispatchBox->setCurrentIndex(0);
    e->stageList->setSeleval(qint64(2));
    e->remarkBox->setValue(L("FIRST"));
    e->remarkbBox->setValue(L("SECOND"));
    EXPECT_FALSE(e->cmdsave());
    EXPECT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(e->addmode());
    EXPECT_EQ(e->heading->text(), L("(ADDITION) "));
    EXPECT_EQ(e->dateBox->value().toDate(), QDate(2024, 6, 12));
    EXPECT_EQ(numOf(e->serialBox->value()).toString(0), L("17"));
    EXPECT_EQ(lookupId(e->partyList), 2);
    EXPECT_EQ(e->refNoBox->text(), L("R-9"));
    EXPECT_EQ(e->refDateBox->value().toDate(), QDate(2024, 6, 11));
    EXPECT_TRUE(e->retGoodsBox->isChecked());
    EXPECT_EQ(e->dispatchBox->currentIndex(), 0);
    EXPECT_EQ(lookupId(e->stageList), 2);
    EXPECT_EQ(e->remarkBox->text(), L("FIRST"));
    EXPECT_EQ(e->remarkbBox->text(), L("SECOND"));
    EXPECT_FALSE(e->btnAdd->isEnabled());
    EXPECT_TRUE(g_opened.isEmpty());
    EXPECT_EQ(one("select count(*) from tjcstk"), L("0"));
}

TEST_F(ClothStockTest, LinesTotalTheHeaderAndCarryItsValues)
{
    auto e = entry();
    e->partyList->setSeleval(qint64(2));
    e->refNoBox->setValue(L("P-77"));
    e->retGoodsBox->setChecked(true);
    e->dispatchBox->setCurrentIndex(1);
    ASSERT_TRUE(e->cmdsave());
    auto w = lineScreen(e.get());
    EXPECT_EQ(w->windowTitle(), L("Item Modification Window"));
    w->product()->setSeleval(qint64(8));
    // The lots 5, 5, 6, 5 make 3 bales, since the last 5 starts anew after the 6. The pcs add to 2
    // + 3 + 0 + 1 = 6 and the meters to 10.25 + 11 + 4.5 = 25.75. The line with no figures is
    // accepted and still counts as a bale.
    for (auto [lot, pcs, meter] : {std::tuple{"5", 2, "10.25"}, {"5", 3, "11"}, {"6", 0, "0"}, {"5", 1, "4.5"}}) {
        w->setText(L("baleno"), L(lot));
        w->setNumber(L("pcs"), Decimal(pcs));
        w->setNumber(L("meter"), Decimal::fromString(L(meter)));
        ASSERT_TRUE(w->save());
        // The lot and the product stay, the figures go.
        EXPECT_EQ(w->text(L("baleno")), L(lot));
        EXPECT_EQ(lookupId(w->product()), 8);
        EXPECT_TRUE(w->number(L("pcs")).isZero());
    }
    EXPECT_EQ(e->balesLabel->text(), L("3"));
    EXPECT_EQ(e->pcsLabel->text(), L("6"));
    EXPECT_EQ(e->meterLabel->text(), L("25.75"));
    const QString uid = QString::number(e->invuid());
    EXPECT_EQ(one(L("select concat_ws(' ', nobales, pcs, meter) from tjcstk where uid = ") + uid), L("3 6.00 25.75"));
    // A line holds copies of these header values, which is why saving the header again has to
    // bring its lines up to date.
    EXPECT_EQ(one(L("select count(*) from tjcstkl where uid = ") + uid +
                  L(" and bn = 'P-77' and `date` = '20240615' and retgoods = 1 and id_mbook = 3 and id_mstage = 1 and id_mbrnch = 1 and id_mas = 2")),
              L("4"));
    // A stored header's save works the step out again: the lines follow the new party.
    auto again = entry(e->invuid());
    again->partyList->setSeleval(qint64(1));
    EXPECT_EQ(again->dispatchBox->currentText(), L("No"));
    ASSERT_TRUE(again->cmdsave());
    EXPECT_EQ(one(L("select count(*) from tjcstkl where id_mas = 1 and uid = ") + uid), L("4"));
    // Deleting a line works them out too.
    responder.push(msg::Answer::Yes);
    again->deleteLine();
    // The line removed is the last, lot 5 with 1 pcs and 4.5 meter. Lots 5, 5, 6 remain, giving 2
    // bales, 5 pcs and 21.25 meter.
    EXPECT_EQ(one(L("select concat_ws(' ', nobales, pcs, meter) from tjcstk where uid = ") + uid), L("2 5.00 21.25"));
}

TEST_F(ClothStockTest, CostCentreLinesKeepTheirPartyAndShowBatchAndLot)
{
    setSetting(L("COSTCENTER"), SettingValue::yesNo(true));
    // Stage 3 is batch-wise, and together with the setting this selects the form for cost and
    // batch.
    auto e = entry(-99, 3);
    e->partyList->setSeleval(qint64(2));
    e->stageList->setSeleval(qint64(2));
    ASSERT_TRUE(e->cmdsave());
    EXPECT_EQ(g_opened, QStringList{L("forms\\inv\\invshowgrey_cse_prd_add_cost_batch")});
    auto w = lineScreen(e.get(), true, true);
    w->product()->setSeleval(qint64(8));
    w->list(L("markalst"))->setSeleval(qint64(30));
    // The header has party 2 and the lines party 1. The query below finds 1 on the lines, whereas
    // plain lines take over the header's party.
    w->list(L("maslst"))->setSeleval(qint64(1));
    w->setText(L("batchno"), L("B7"));
    for (const char* lot : {"A", "A", "B", "A"}) {
        w->setText(L("baleno"), L(lot));
        w->setNumber(L("pcs"), Decimal(1));
        w->setNumber(L("cut"), Decimal::fromString(L("1.5")));
        w->setNumber(L("meter"), Decimal(10));
        w->setNumber(L("than"), Decimal(2));
        ASSERT_TRUE(w->save());
    }
    EXPECT_EQ(e->balesLabel->text(), L("3"));
    EXPECT_EQ(e->grid->colsheading.toStdString(), "Product,Marka,LOT No,Pcs,Cut,Meter,Than,Party");
    const QString uid = QString::number(e->invuid());
    EXPECT_EQ(one(L("select concat_ws(' ', count(*), min(id_mas), min(batchno), min(than), min(cut), min(id_mmarka)) from tjcstkl where uid = ") + uid),
              L("4 1 B7 2.00 1.50 30"));
    shot(e.get(), "invshowgrey_cse_add_cost.png", QSize(1180, 620));
    shot(w.get(), "invshowgrey_cse_prd_add_cost_batch.png", QSize(560, 380));
}

TEST_F(ClothStockTest, ALineNeedsAProductAndACostCentreLineAMarka)
{
    setSetting(L("COSTCENTER"), SettingValue::yesNo(true));
    auto e = entry();
    e->partyList->setSeleval(qint64(1));
    e->dispatchBox->setCurrentIndex(1);
    // The header is stored before products and markas are deleted, because a line screen needs a
    // stored entry.
    ASSERT_TRUE(e->cmdsave());
    ok("delete from mprd");
    ok("delete from mmarka");
    // With both tables empty the cost-centre form names the product too, so the product is checked
    // before the marka.
    for (bool cost : {false, true}) {
        auto w = lineScreen(e.get(), cost);
        EXPECT_FALSE(w->save());
    }
    EXPECT_EQ(responder.texts(), (QStringList{L("Error in Product name"), L("Error in Product name")}));
    ok("insert into mprd (id, icode, name) values (8, 'G1', 'GREY 44')");
    responder.clear();
    // A new screen is opened to read the product just put back. None is picked here, yet the save
    // gets past the product check and stops at the marka.
    auto w = lineScreen(e.get(), true);
    EXPECT_FALSE(w->save());
    EXPECT_EQ(responder.texts(), QStringList{L("Error in Marka List")});
    EXPECT_EQ(one("select count(*) from tjcstkl"), L("0"));
}

TEST_F(ClothStockTest, LeavingRemovesAnEntryWithoutLinesAndEscAsks)
{
    auto e = entry();
    e->escape();   // a new header not stored: nothing
    EXPECT_TRUE(responder.texts().isEmpty());
    e->partyList->setSeleval(qint64(1));
    e->dispatchBox->setCurrentIndex(1);
    ASSERT_TRUE(e->cmdsave());
    const qint64 stored = e->invuid();
    e->escape();   // no lines yet: nothing
    EXPECT_TRUE(responder.texts().isEmpty());
    e->cmdexit();
    EXPECT_EQ(one(QStringLiteral("select count(*) from tjcstk where uid = %1").arg(stored)), L("0"));
    // The hand-over must not go on naming an entry that has been removed.
    EXPECT_NE(handover().currentUid21, stored);

    // A further entry after one with lines keeps its return-goods tick.
    handover().currentUid21 = 0;
    auto f = entry();
    f->partyList->setSeleval(qint64(1));
    f->retGoodsBox->setChecked(true);
    f->dispatchBox->setCurrentIndex(1);
    ASSERT_TRUE(f->cmdsave());
    // Written past the screen, yet escape() then asks its question, so the lines are looked for in
    // the database and not in what the screen holds.
    line(200, f->invuid(), "1");
    // Kept now because a Yes to the question turns the same screen to a new entry, and f no longer
    // stands for this one.
    const qint64 kept = f->invuid();
    responder.push(msg::Answer::Yes);
    f->escape();
    EXPECT_EQ(responder.texts(), QStringList{L("Add New Entry? (YES-New Entry) (NO-Exit)")});
    EXPECT_EQ(responder.shown().last().title.toStdString(), "ZAV:Alert");
    EXPECT_TRUE(f->addmode());
    EXPECT_TRUE(f->retGoodsBox->isChecked());
    EXPECT_EQ(numOf(f->serialBox->value()).toString(0), L("2"));

    // A stored entry whose lines went is removed on leaving; Esc asks first.
    auto g = entry(kept);
    // Takes the lines away behind the open screen; leaving must look again and remove the header
    // that now has none.
    ok(QStringLiteral("delete from tjcstkl where uid = %1").arg(kept));
    responder.clear();
    responder.push(msg::Answer::Yes);
    g->escape();
    EXPECT_EQ(responder.texts(), QStringList{L("Exit From Entry")});
    EXPECT_EQ(one(QStringLiteral("select count(*) from tjcstk where uid = %1").arg(kept)), L("0"));
}

// Needs no fixture: the two rules work on their arguments alone, without a database.
TEST(ClothStockRules, BalesAndNextStage)
{
    EXPECT_EQ(cseBales({}), 0);
    EXPECT_EQ(cseBales({L("5")}), 1);
    // Counts the runs of equal neighbours and not the different lots, which would give 2 here. The
    // order of the lines therefore matters.
    EXPECT_EQ(cseBales({L("5"), L("5"), L("6"), L("5")}), 3);
    EXPECT_EQ(cseBales({L("A"), L("A"), L("B"), L("A")}), 3);
    // The arguments are whether the entry is despatched, the next stage's id, and the inward value
    // of this stage and of the next. Not despatched passes whatever the stages are; otherwise the
    // two must be of opposite kinds, so 2 to 2 is refused, as is the id 0 for no stage.
    EXPECT_EQ(cseNextStageRefusal(false, 3, 1, 1), QString());
    EXPECT_EQ(cseNextStageRefusal(true, 2, 1, 2), QString());
    EXPECT_EQ(cseNextStageRefusal(true, 2, 2, 1), QString());
    EXPECT_EQ(cseNextStageRefusal(true, 3, 2, 2), L("Next Stage is not proper"));
    EXPECT_EQ(cseNextStageRefusal(true, 0, 1, -1), L("Next Stage is not proper"));
}
