// The interest memo list on a real company-year database: stepping, showing a memo with its
// address line and lines, the receipt box's stores, delete, finds, and the screens it opens.
#include "testdb.h"

#include "csetup.h"
#include "dates.h"
#include "drshow.h"
#include "entrycontext.h"
#include "handover.h"
#include "keycodes.h"
#include "mygrid.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "storedfunctions.h"
#include "txt.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

QStringList g_opened;
HandOver g_handed;
bool g_headOpen = false;
qint64 g_pick = 0;

class MemoListTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The setup table has to exist in the temporary directory before the entry context is
        // pointed there.
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        setEntryContext(dir.path());
        // Pins the day, so that the accounting year, and with it which memos the list takes in,
        // does not depend on when the tests run.
        setToday(QDate(2024, 6, 15));
        openDeleteWindow(3600);
        for (const char* t : {"mbook", "mas", "magt", "tdrnh", "tdrnl", "udata"}) ok(QStringLiteral("delete from %1").arg(L(t)));
        ok("DROP TRIGGER IF EXISTS refuse_it");
        // The stored functions stay in the database once created, so one installation per test
        // process is enough.
        static bool installed = false;
        if (!installed) func();
        installed = true;
        // The second book exists so that a memo in it can be shown to stay out of the list of book
        // 3.
        ok("insert into mbook (id, book, name, type, itemlmt) values (3, 'DRM', 'INTEREST MEMOS', 'O', 0), (4, 'DRN', 'OTHER MEMOS', 'O', 0)");
        ok("insert into magt (id, name) values (1, 'RAMESH')");
        // 10 a debtor at 18 % a year, 14 a cash-sales account.
        ok("insert into mas (id, name, add1, city, id_msch, atype, intrate, crday) values "
           "(10, 'AMBIKA TEX', ' RING ROAD ', ' SURAT ', 1, 0, 18, 30), (14, 'ESSAR CASH', 'NOWHERE', 'NONE', 15, 11, 0, 0)");
        // Level 1 lets the user edit and delete without a question. The test of rights raises it
        // to 5 to bring up the authorization prompt.
        ok("insert into udata (ucode, fcd, lv) values ('000002', 'drnotedeal', 1)");
        g_opened.clear();
        g_headOpen = false;
        g_pick = 0;
        clearScreens();
        for (const char* m : {"drshowadd", "invdrprint", "invsearch"}) {
            const QString path = QStringLiteral("forms\\inv\\") + L(m);
            // The path is captured by value because the factory runs long after this loop.
            // Returning nullptr means no dialog opens and the test goes on at once.
            registerScreen(path, [path]() -> std::unique_ptr<QDialog> {
                g_opened << path;
                g_handed = handover();
                g_headOpen = local::find(QStringLiteral("head")) != nullptr;
                // Plays the search screen's part: the caller is reached through formName1, given
                // the chosen uid and told to refresh.
                if (g_pick > 0) {
                    VoucherBrowser* list = handedOn<VoucherBrowser>(handover().formName1);
                    list->setInvuid(g_pick);
                    list->valfill();
                }
                return nullptr;
            });
        }
        responder.clear();
    }
    void TearDown() override
    {
        // A trigger outlives the test in the database and would block deletes from tdrnh in the
        // next one.
        ok("DROP TRIGGER IF EXISTS refuse_it");
        clearScreens();
        csetupClose();
        setToday({});
        DbTest::TearDown();
    }
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    // The name and city stored here, with blanks to be trimmed, are the memo's own. They show in
    // the address line for a cash-sales account, while a debtor's address comes from the account.
    void memo(qint64 uid, const char* date, qint64 slno, qint64 party = 10, qint64 branch = 1, qint64 book = 3, int autogen = 0)
    {
        ok(QStringLiteral("insert into tdrnh (uid, id_mbook, id_mbrnch, slno, `date`, id_mas, id_magt, drtype, autogen, name, city, "
                          "remark) values (%1, %2, %3, %4, '%5', %6, 1, 0, %7, ' WALK IN ', ' VAPI ', 'LATE PAYMENT')")
               .arg(QString::number(uid), QString::number(book), QString::number(branch), QString::number(slno), L(date),
                    QString::number(party), QString::number(autogen)));
    }
    // A bill line of 10,000 of 01/05/2024 at 30 days, with its stored interest days and interest.
    void billLine(qint64 uid, const char* latedays = "0", const char* intcal = "0")
    {
        // The two amounts feed different totals: amt, 250, goes into totamt and bnamt, 10,000,
        // into billamt.
        ok(QStringLiteral("insert into tdrnl (uid, enttype, id_mas, bn, bndt, bnamt, crdays, amt, latedays1, intcal) "
                          "values (%1, 1, 10, 'B1', '20240501', 10000, 30, 250, %2, %3)")
               .arg(QString::number(uid), L(latedays), L(intcal)));
    }
    // The screen takes its menu id, book and sub-book from the shared hand-over, so these are
    // filled before it is created and loaded. A test that wants ledger mode sets its own fields
    // there before calling this.
    std::unique_ptr<drshow> open(qint64 book = 3)
    {
        HandOver& h = handover();
        h.menuid1 = L("drnotedeal");
        h.bkcode21 = QString::number(book);
        h.bksub = L("SDR");
        auto s = std::make_unique<drshow>();
        s->Load();
        return s;
    }
    // Joins the columns with "|" for one comparison. concat_ws skips NULLs, so a gap such as
    // "0.00||" means the column holds an empty string; a NULL would shorten the result instead.
    QString stored(qint64 uid, const char* cols)
    {
        return one(QStringLiteral("select concat_ws('|', %1) from tdrnh where uid = %2").arg(L(cols), QString::number(uid)));
    }
    // Setting the text stores nothing by itself. The Return key is what makes the box write to the
    // database.
    static void enter(txt* box, const QString& value)
    {
        box->setText(value);
        QTest::keyClick(box, Qt::Key_Return);
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(MemoListTest, StepsInDateSerialAndUidOrder)
{
    {
        // With no memo in the list nothing may be edited, deleted or opened. The block closes this
        // screen before the memos are added.
        auto s = open();
        EXPECT_FALSE(s->shown());
        EXPECT_EQ(s->text(L("totamt")), L("0.00"));
        EXPECT_FALSE(s->editMemo());
        EXPECT_FALSE(s->deleteMemo());
        s->userDetail();
        EXPECT_TRUE(g_opened.isEmpty());
    }
    // Order: 21 (05/05), 23 and 22 (06/05, serials 1 and 2), 24 and 25 (07/05, serial 1, by uid).
    memo(22, "20240506", 2);
    memo(25, "20240507", 1);
    memo(21, "20240505", 9);
    memo(24, "20240507", 1);
    memo(23, "20240506", 1);
    memo(30, "20240508", 3, 10, 2);       // another branch
    memo(31, "20250410", 1);              // the next year
    memo(32, "20240508", 3, 10, 1, 4);    // another book
    auto s = open();
    // The list opens on its last memo. Uids 30, 31 and 32 would sort after 25, so landing on 25
    // shows that branch, year and book are all filtered.
    EXPECT_EQ(s->invuid(), 25);
    EXPECT_EQ(s->windowFlags() & Qt::WindowTitleHint, Qt::WindowFlags());
    QList<qint64> seen;
    s->btnFirst->click();
    seen << s->invuid();
    s->btnPrev->click();
    seen << s->invuid();
    for (int i = 0; i < 5; ++i) {
        s->btnNext->click();
        seen << s->invuid();
    }
    // First gives 21 and Prev stays there. Five times Next gives 23, 22, 24, 25 and 25 again:
    // stepping stops at either end and does not wrap round.
    EXPECT_EQ(seen, (QList<qint64>{21, 21, 23, 22, 24, 25, 25}));
    EXPECT_TRUE(s->handleKey(keycode::PgUp));
    EXPECT_EQ(s->invuid(), 24);
    s->btnLast->click();
    EXPECT_EQ(s->invuid(), 25);
    EXPECT_EQ(s->text(L("slno")), L("1"));
    EXPECT_EQ(s->text(L("date")), L("07/05/2024"));
    // Esc does nothing.
    s->show();
    QTest::keyClick(s.get(), Qt::Key_Escape);
    EXPECT_TRUE(s->isVisible());
}

TEST_F(MemoListTest, LedgerEditModeShowsOneMemoWithItsKeysOff)
{
    memo(21, "20240505", 1);
    memo(22, "20240506", 2);
    // Set before open(), which loads the screen. The list then shows uid21, here 21, instead of
    // its last memo, 22.
    handover().LedgerEditMode = true;
    handover().uid21 = 21;
    auto s = open();
    EXPECT_EQ(s->invuid(), 21);
    for (QPushButton* b : {s->btnAdd, s->btnFirst, s->btnLast, s->btnPrev, s->btnNext}) EXPECT_FALSE(b->isEnabled());
    // False means the key was not taken. The add, step and search keys must be off along with the
    // buttons, or they would lead away from the one memo.
    for (int key : {keycode::F2, keycode::PgDn, keycode::PgUp, keycode::F7}) EXPECT_FALSE(s->handleKey(key));
    EXPECT_EQ(s->invuid(), 21);
    EXPECT_TRUE(g_opened.isEmpty());
}

TEST_F(MemoListTest, AddressLineAndLines)
{
    struct Case {
        qint64 party;
        // Account 14 shows the memo's name and city, not its own NOWHERE and NONE. Account 10
        // shows its first address line and city. Both come out trimmed and joined by " -".
        const char* address;
    } cases[] = {{14, "WALK IN -VAPI"}, {10, "RING ROAD -SURAT"}};
    for (const Case& c : cases) {
        ok("delete from tdrnh");
        memo(21, "20240615", 1, c.party);
        auto s = open();
        EXPECT_EQ(s->text(L("address")), L(c.address)) << c.party;
    }
    // By computer: 10,000 from 01/05 to 15/06 less 30 days, plus 1: 16 days at 18 %: 80.00.
    ok("delete from tdrnh");
    // The stored 99 days and 1234.5 differ on purpose from the computed figures, so the test can
    // tell which were shown. For this memo it is 10,000 x 18 % x 16 / 360 = 80.00.
    memo(21, "20240615", 1);
    billLine(21, "99", "1234.5");
    memo(22, "20240616", 2, 10, 1, 3, 1);
    billLine(22, "99", "1234.5");
    auto s = open();
    // The list opened on memo 22, the later one, so one step back reaches the computed memo.
    s->btnPrev->click();
    ResultSet* r = local::find(L("ilnsdesp"));
    ASSERT_TRUE(r && r->first());
    EXPECT_EQ(r->text(L("days")).trimmed(), L("16"));
    EXPECT_EQ(r->text(L("intcal")).trimmed(), L("80.00"));
    EXPECT_EQ(s->text(L("intcal")), L("80.00"));
    EXPECT_EQ(s->text(L("billamt")), L("10000.00"));
    EXPECT_EQ(s->text(L("agent")), L("RAMESH"));
    EXPECT_EQ(s->text(L("remark")), L("LATE PAYMENT"));
    // A generated memo shows what was stored, and is neither changed nor deleted here.
    s->btnNext->click();
    // Looked up again after the step, as the earlier pointer may belong to the lines of the memo
    // before.
    r = local::find(L("ilnsdesp"));
    ASSERT_TRUE(r && r->first());
    EXPECT_EQ(r->text(L("days")).trimmed(), L("99"));
    EXPECT_EQ(r->text(L("intcal")).trimmed(), L("1234.50"));
    responder.clear();
    EXPECT_FALSE(s->editMemo());
    EXPECT_FALSE(s->deleteMemo());
    ASSERT_EQ(responder.shown().size(), 2);
    for (const msg::Shown& m : responder.shown()) {
        EXPECT_EQ(m.text, L("Autogenerated Debit Note"));
        EXPECT_EQ(m.title, L("ZAV:Error"));
    }
    EXPECT_EQ(one(L("select count(*) from tdrnh where uid = 22")), L("1"));
    EXPECT_TRUE(g_opened.isEmpty());
    // Its receipt is still recorded.
    enter(s->cashBox, L("500"));
    EXPECT_EQ(stored(22, "cashrec"), L("500.00"));

    // Optional: with ZAV_SCREENSHOT set, a picture of memo 21 is saved to that path. Without it
    // the test ends here, and no check depends on it.
    const QString shot = qEnvironmentVariable("ZAV_SCREENSHOT");
    if (!shot.isEmpty()) {
        s->btnPrev->click();
        s->resize(1366, 768);
        s->show();
        QTest::qWait(300);
        s->grab().save(shot);
    }
}

// A plain memo (its kind a number column) shows as plain: the box ticked and no interest
// figures; the memo after it as it is.
TEST_F(MemoListTest, PlainMemoShowsAsPlain)
{
    memo(21, "20240615", 1);
    billLine(21);
    // The bill line of 10,000 stays in place, so the 0.00 in billamt comes from the memo's kind
    // and not from missing lines.
    ok("update tdrnh set drtype = 1 where uid = 21");
    memo(22, "20240616", 2);
    billLine(22);
    auto s = open();
    const struct {
        bool plain;
        const char* billamt;
    } want[] = {{true, "0.00"}, {false, "10000.00"}};
    for (int i = 0; i < 2; ++i) {
        if (i == 0) s->btnPrev->click();
        else s->btnNext->click();
        EXPECT_EQ(s->plainBox->isChecked(), want[i].plain) << i;
        EXPECT_EQ(s->text(L("billamt")), L(want[i].billamt)) << i;
    }
}

// Two memos alike in nothing the list shows: stepping from one to the other and back shows each
// with its own header, party, agent, receipt box, lines and line columns, nothing kept from the
// memo shown before.
TEST_F(MemoListTest, SteppingShowsEachMemoWhole)
{
    memo(21, "20240615", 4);
    billLine(21);
    // The receipt agrees with itself, as the box would have stored it: 200 + 300 = 500, with the
    // receipt date equal to that of the second part.
    ok("update tdrnh set remarkb = 'SECOND', cashrec = 500, recdate = '20240620', part1amt = 200, part1dt = '20240610', "
       "part2amt = 300, part2dt = '20240620', paidrem = 'BY CHEQUE' where uid = 21");
    memo(22, "20240616", 7, 14);
    // Agent 0 and the empty remark matter as much as the filled fields of memo 21: a box not
    // cleared on stepping would still show RAMESH or LATE PAYMENT.
    ok("update tdrnh set id_magt = 0, drtype = 1, remark = '', iscancel = 1 where uid = 22");
    // Two lines without a bill, 75 + 25 = 100.00 in totamt and nothing in billamt. A plain memo's
    // grid has 2 columns starting with Description, against 13 starting with Bill No.
    ok("insert into tdrnl (uid, enttype, id_mas, bn, amt, desa) values (22, 0, 14, '', 75, 'FREIGHT'), (22, 0, 14, '', 25, 'POSTAGE')");
    struct Shown {
        qint64 uid;
        const char *date, *slno, *party, *address, *agent, *remark, *remarkb, *cash, *paidrem, *part1, *part2, *totamt, *billamt;
        QDate recdate, part1dt, part2dt;
        bool plain, cancelled;
        int rows, columns;
        const char* firstHeading;
    };
    const Shown memos[] = {
        {21, "15/06/2024", "4", "AMBIKA TEX", "RING ROAD -SURAT", "RAMESH", "LATE PAYMENT", "SECOND", "500", "BY CHEQUE", "200", "300",
         "250.00", "10000.00", QDate(2024, 6, 20), QDate(2024, 6, 10), QDate(2024, 6, 20), false, false, 1, 13, "Bill No"},
        {22, "16/06/2024", "7", "ESSAR CASH", "WALK IN -VAPI", "", "", "", "0", "", "0", "0", "100.00", "0.00", QDate(), QDate(), QDate(),
         true, true, 2, 2, "Description"},
    };
    auto s = open();
    // A failed ASSERT leaves just this lambda, not the test, so the later steps still run. The
    // trace adds the uid to a failure, since the same checks serve both memos.
    auto check = [&](const Shown& w) {
        SCOPED_TRACE(w.uid);
        ASSERT_EQ(s->invuid(), w.uid);
        EXPECT_TRUE(s->shown());
        for (const auto& [name, want] : {std::pair{"date", w.date}, {"slno", w.slno}, {"party", w.party}, {"address", w.address},
                                         {"agent", w.agent}, {"remark", w.remark}, {"remarkb", w.remarkb}, {"totamt", w.totamt},
                                         {"billamt", w.billamt}})
            EXPECT_EQ(s->text(L(name)), L(want)) << name;
        EXPECT_EQ(s->findNumber->text(), L(w.slno));
        EXPECT_EQ(s->cashBox->text().trimmed(), L(w.cash));
        EXPECT_EQ(s->part1Box->text().trimmed(), L(w.part1));
        EXPECT_EQ(s->part2Box->text().trimmed(), L(w.part2));
        EXPECT_EQ(s->paidRemBox->text(), L(w.paidrem));
        EXPECT_EQ(s->recDateBox->value().toDate(), w.recdate);
        EXPECT_EQ(s->part1DateBox->value().toDate(), w.part1dt);
        EXPECT_EQ(s->part2DateBox->value().toDate(), w.part2dt);
        EXPECT_EQ(s->plainBox->isChecked(), w.plain);
        EXPECT_EQ(s->cancelBox->isChecked(), w.cancelled);
        // A received memo is neither cancelled nor settled here; a cancelled one takes no receipt.
        EXPECT_EQ(s->cancelBox->isEnabled(), w.cancelled);
        EXPECT_EQ(s->cashBox->isEnabled(), !w.cancelled);
        const QAbstractItemModel* m = s->findChild<mygrid*>()->model();
        EXPECT_EQ(m->rowCount(), w.rows);
        EXPECT_EQ(m->columnCount(), w.columns);
        EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), L(w.firstHeading));
    };
    // The list opens on memo 22, so the first Next stays at the end and reads that memo again. The
    // following steps then cross from one memo to the other in both directions.
    for (int i : {1, 0, 1, 0}) {
        if (i == 0) s->btnPrev->click();
        else s->btnNext->click();
        check(memos[i]);
    }
    // What was typed and never entered goes when the memo is shown again, though it means the
    // value the memo has.
    s->btnNext->click();
    QTest::keyClicks(s->part1Box, L("00"));
    s->btnNext->click();
    EXPECT_EQ(s->part1Box->text().trimmed(), L("0"));
    check(memos[1]);
    s->btnPrev->click();
    check(memos[0]);
    // Its header deleted from another desktop, the memo read again shows nothing of it, not even
    // the lines left behind.
    ok("delete from tdrnh where uid = 21");
    // Reads the same uid again. The line of memo 21 is still in tdrnl, so an empty grid shows that
    // lines are not displayed without their header.
    s->showVoucher();
    EXPECT_FALSE(s->shown());
    for (const char* name : {"date", "party", "agent", "remarkb"}) EXPECT_EQ(s->text(L(name)), QString()) << name;
    EXPECT_EQ(s->cashBox->text().trimmed(), L("0"));
    EXPECT_EQ(s->findChild<mygrid*>()->model()->rowCount(), 0);
}

TEST_F(MemoListTest, ReceiptBoxStores)
{
    memo(21, "20240615", 1);
    auto s = open();
    const char* const cols = "cashrec, recdate, part1amt, part1dt, part2amt, part2dt, iscancel, isset";
    // Cancel and settle are expected to be enabled together, so a false here means that at least
    // one of them is off.
    auto marksEnabled = [&] { return s->cancelBox->isEnabled() && s->settleBox->isEnabled(); };

    // A part left by Tab stores nothing; Enter stores it.
    s->part1Box->setText(L("3000"));
    QTest::keyClick(s->part1Box, Qt::Key_Tab);
    EXPECT_EQ(stored(21, cols), L("0.00||0.00||0.00||0|0"));
    // The date is put in its box first because Enter on the amount stores both. The first part
    // alone leaves cashrec at 0.00.
    s->part1DateBox->setValue(QDate(2024, 7, 1));
    enter(s->part1Box, L("3000"));
    EXPECT_EQ(stored(21, cols), L("0.00||3000.00|20240701|0.00||0|0"));
    EXPECT_FALSE(marksEnabled());
    s->part2DateBox->setValue(QDate(2025, 8, 2));   // any year
    enter(s->part2Box, L("2000"));
    // The second part completes the receipt: cashrec becomes 3000 + 2000 = 5000 and recdate takes
    // the date of the second part. The total and its date are also shown in their boxes at once.
    EXPECT_EQ(stored(21, cols), L("5000.00|20250802|3000.00|20240701|2000.00|20250802|0|0"));
    EXPECT_EQ(s->cashBox->text().trimmed(), L("5000"));
    EXPECT_EQ(s->recDateBox->value().toDate(), QDate(2025, 8, 2));
    EXPECT_FALSE(marksEnabled());
    s->showVoucher();
    EXPECT_FALSE(marksEnabled());
    enter(s->part2Box, L("0"));
    // Entering 0 for the second part takes back the total and both dates that came with it. The
    // first part and its date stay.
    EXPECT_EQ(stored(21, cols), L("0.00||3000.00|20240701|0.00||0|0"));
    EXPECT_TRUE(marksEnabled());

    // Cancelling keeps the first part; unmarking enables all three.
    s->cancelBox->click();
    EXPECT_EQ(stored(21, cols), L("0.00||3000.00|20240701|0.00||1|0"));
    EXPECT_FALSE(s->settleBox->isEnabled());
    EXPECT_FALSE(s->cashBox->isEnabled());
    // Reading the memo again shows that the mark and the disabled boxes come from the stored
    // columns, not from the click just made.
    s->showVoucher();
    EXPECT_TRUE(s->cancelBox->isChecked());
    EXPECT_FALSE(s->settleBox->isEnabled());
    s->cancelBox->click();
    EXPECT_EQ(stored(21, "iscancel"), L("0"));
    EXPECT_TRUE(marksEnabled() && s->cashBox->isEnabled());

    // Settled, then unmarked.
    s->settleBox->click();
    // Settling sets its own column and leaves the cancel mark and the receipt alone. As with
    // cancelling, the other mark and the cash box go off until it is unmarked.
    EXPECT_EQ(stored(21, "isset, iscancel, cashrec"), L("1|0|0.00"));
    s->showVoucher();
    EXPECT_FALSE(s->cancelBox->isEnabled());
    EXPECT_FALSE(s->cashBox->isEnabled());
    s->settleBox->click();
    EXPECT_EQ(stored(21, "isset"), L("0"));
    EXPECT_TRUE(marksEnabled() && s->cashBox->isEnabled());

    // The total received, then back to 0.
    s->recDateBox->setValue(QDate(2024, 9, 9));
    // A total can be entered directly, without parts, and takes the date from the receipt date
    // box. Entering 0 afterwards empties the stored date too.
    enter(s->cashBox, L("7000"));
    EXPECT_EQ(stored(21, "cashrec, recdate"), L("7000.00|20240909"));
    enter(s->cashBox, L("0"));
    EXPECT_EQ(stored(21, "cashrec, recdate"), L("0.00|"));
    // The remark, trimmed and escaped.
    enter(s->paidRemBox, L("  paid by 'cheque' %1  "));
    // The quotes must survive the SQL statement, and the "%1" must not be taken for a placeholder
    // when the statement is put together. The box then shows the trimmed text.
    EXPECT_EQ(stored(21, "paidrem"), L("paid by 'cheque' %1"));
    EXPECT_EQ(s->paidRemBox->text(), L("paid by 'cheque' %1"));

    // What the stored columns mean, through the shared predicate.
    struct Status {
        const char* set;
        MemoStatus status;
    } statuses[] = {{"cashrec = 0, iscancel = 0, isset = 0", MemoStatus::Pending},
                    {"cashrec = 10, iscancel = 0, isset = 0", MemoStatus::Received},
                    {"cashrec = 0, iscancel = 1, isset = 0", MemoStatus::Canceled},
                    {"cashrec = 0, iscancel = 0, isset = 1", MemoStatus::Setteled}};
    // The status is worked out twice, by an SQL condition and by memoStatus() from the column
    // values. Each row goes through both, so a change to one that the other does not follow fails
    // here.
    for (const Status& st : statuses) {
        ok(QStringLiteral("update tdrnh set %1 where uid = 21").arg(L(st.set)));
        const QString pending = one(QStringLiteral("select count(*) from tdrnh where uid = 21 and %1").arg(memoPendingSql()));
        EXPECT_EQ(pending == L("1"), st.status == MemoStatus::Pending) << st.set;
        EXPECT_EQ(memoStatus(Decimal::fromString(stored(21, "cashrec")), stored(21, "iscancel") == L("1"), stored(21, "isset") == L("1")),
                  st.status)
            << st.set;
    }
}

TEST_F(MemoListTest, StatusWritesNeedTheEditRight)
{
    memo(21, "20240615", 1);
    auto s = open();
    // Raised after the screen is open, so the right has to be checked when writing and not just on
    // loading.
    ok("update udata set lv = 5 where fcd = 'drnotedeal'");
    responder.push(msg::Answer::No);
    s->part1DateBox->setValue(QDate(2024, 7, 1));
    enter(s->part1Box, L("3000"));
    s->cancelBox->click();
    EXPECT_TRUE(responder.sawText(L("Get Authorization ?")));
    // Neither the part nor the cancel mark was stored, and both boxes go back to what the database
    // holds, so a refused entry does not look saved.
    EXPECT_EQ(stored(21, "part1amt, iscancel"), L("0.00|0"));
    EXPECT_FALSE(s->cancelBox->isChecked());
    EXPECT_EQ(s->part1Box->text().trimmed(), L("0"));

    // A memo deleted by another desktop: the write is refused, and the box shows it again.
    ok("update udata set lv = 1 where fcd = 'drnotedeal'");
    ok("delete from tdrnh where uid = 21");
    responder.clear();
    enter(s->part1Box, L("3000"));
    // Must be an ASSERT, because last() on an empty list is undefined.
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().title, L("Server Error"));
}

TEST_F(MemoListTest, DeleteRemovesLinesAndHeader)
{
    memo(21, "20240505", 1);
    billLine(21);
    memo(22, "20240506", 2);
    billLine(22);
    billLine(22);
    auto s = open();
    ASSERT_EQ(s->invuid(), 22);

    // Answers the confirmation with No. The memo's two lines are still there afterwards.
    responder.push(msg::Answer::No);
    EXPECT_FALSE(s->deleteMemo());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, L("Are Sure to Delete?"));
    EXPECT_EQ(responder.shown()[0].title, L("ZAV:Report"));
    EXPECT_EQ(one(L("select count(*) from tdrnl where uid = 22")), L("2"));

    // A refused header delete keeps lines and header.
    ok("CREATE TRIGGER refuse_it BEFORE DELETE ON tdrnh FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kept'");
    responder.clear();
    responder.push(msg::Answer::Yes);
    EXPECT_FALSE(s->deleteMemo());
    EXPECT_TRUE(responder.sawText(L("Error occured during Deleting... ")));
    EXPECT_EQ(responder.shown().last().title, L("ZAV::Error"));
    // The refusal concerns the header alone, yet both lines are still there: lines and header are
    // deleted together or not at all, and the screen stays on the memo.
    EXPECT_EQ(one(L("select count(*) from tdrnl where uid = 22")), L("2"));
    EXPECT_EQ(s->invuid(), 22);
    ok("DROP TRIGGER refuse_it");

    responder.clear();
    // One Yes for each of the two deletes that follow. After the first the list moves to the
    // remaining memo, 21; after the second it is empty and shows nothing.
    responder.push({msg::Answer::Yes, msg::Answer::Yes});
    EXPECT_TRUE(s->deleteMemo());
    EXPECT_EQ(one(L("select count(*) from tdrnl where uid = 22")), L("0"));
    EXPECT_EQ(one(L("select count(*) from tdrnh where uid = 22")), L("0"));
    EXPECT_EQ(s->invuid(), 21);
    EXPECT_TRUE(s->deleteMemo());
    EXPECT_FALSE(s->shown());
    EXPECT_EQ(one(L("select count(*) from tdrnl")), L("0"));
}

TEST_F(MemoListTest, Finds)
{
    memo(21, "20240505", 12);
    memo(22, "20240506", 7);
    // Serials repeat from year to year: 12 must find uid 21 and not 23, and 7 must find 22 and not
    // 24. Serial 3 exists in another branch only and is therefore not found.
    memo(23, "20250406", 12);   // next year
    memo(24, "20230406", 7);    // last year
    memo(25, "20240506", 3, 10, 2);
    auto s = open();
    struct Case {
        const char* typed;
        qint64 found;
    } numbers[] = {{"12", 21}, {"7", 22}, {"7a", 0}, {"3", 0}};
    for (const Case& c : numbers) {
        responder.clear();
        s->findNumber->setText(L(c.typed));
        // "7a" is refused as a whole and not read as 7, which would have found a memo.
        EXPECT_EQ(s->findByNumber(), c.found != 0) << c.typed;
        if (c.found) EXPECT_EQ(s->invuid(), c.found) << c.typed;
        else {
            ASSERT_EQ(responder.shown().size(), 1);
            EXPECT_EQ(responder.shown()[0].text, L("Invoice Not Found"));
            EXPECT_EQ(responder.shown()[0].title, L("ZAV:Error"));
            EXPECT_EQ(responder.shown()[0].icon, msg::Icon::None);
        }
    }
    s->findDate->setValue(QDate(2024, 5, 5));
    EXPECT_TRUE(s->findByDate());
    EXPECT_EQ(s->invuid(), 21);
    responder.clear();
    s->findDate->setValue(QDate(2024, 5, 7));
    // No memo has this date, and the next later or earlier one is not taken instead. The memo
    // shown before stays on the screen.
    EXPECT_FALSE(s->findByDate());
    EXPECT_EQ(responder.shown().value(0).text, L("Date Not Found"));
    EXPECT_EQ(responder.shown().value(0).icon, msg::Icon::None);
    EXPECT_EQ(s->invuid(), 21);

    // Advance Search and its keys: the pick is shown.
    g_pick = 22;
    struct Key {
        int code;
        int option;
    } keys[] = {{keycode::F7, 1}, {keycode::F8, 2}, {keycode::CtrlF11, 3}};
    for (const Key& k : keys) {
        EXPECT_TRUE(s->handleKey(k.code));
        EXPECT_EQ(g_handed.defaopt21, k.option);
        EXPECT_EQ(g_handed.bkSub21, L("SDR"));
        EXPECT_EQ(g_handed.bkcode21, L("3"));
    }
    EXPECT_EQ(s->invuid(), 22);
    EXPECT_EQ(s->text(L("slno")), L("7"));
}

TEST_F(MemoListTest, OpensEntryPrintAndOthers)
{
    memo(21, "20240505", 1);
    auto s = open();
    s->btnPrint->click();
    ASSERT_EQ(g_opened, QStringList{L("forms\\inv\\invdrprint")});
    EXPECT_EQ(g_handed.bkcode21, L("3"));
    EXPECT_EQ(g_handed.bkSub21, L("SDR"));
    EXPECT_EQ(g_handed.uid21, 21);
    // The cursor was open at the moment the print screen was asked for, so that screen can read
    // the memo's header from it.
    EXPECT_TRUE(g_headOpen);

    g_opened.clear();
    EXPECT_TRUE(s->editMemo());
    EXPECT_EQ(g_handed.uid21, 21);
    // Editing hands the memo over as uid21 and ouid21 with add mode off. F2 hands over -99 with
    // add mode on, and passes the memo on the screen as currentUid21.
    EXPECT_EQ(g_handed.ouid21, 21);
    EXPECT_FALSE(g_handed.addmode21);
    EXPECT_TRUE(s->handleKey(keycode::F2));
    EXPECT_EQ(g_handed.uid21, -99);
    EXPECT_TRUE(g_handed.addmode21);
    EXPECT_EQ(g_handed.currentUid21, 21);
    EXPECT_EQ(g_opened, (QStringList{L("forms\\inv\\drshowadd"), L("forms\\inv\\drshowadd")}));
    // Neither entry screen came back with a new uid, so the list still shows the memo it had.
    EXPECT_EQ(s->invuid(), 21);

    // These two buttons answer with a message. The text is cleared before each click so that the
    // second cannot pass on the first one's message.
    for (QPushButton* b : {s->btnBulk, s->btnUserDetail}) {
        responder.clear();
        b->click();
        EXPECT_TRUE(responder.sawText(L("is not part of this system"))) << b->text().toStdString();
    }
}
