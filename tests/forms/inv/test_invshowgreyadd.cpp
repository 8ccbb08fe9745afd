// The grey and job-work voucher entry on a real company-year database: the subtype table, the
// proposals, the checks of Save in their order, what a first save stores, Exit and the keys,
// and saves the server refuses.
#include "testdb.h"

#include "entrycontext.h"
#include "csetup.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "headersave.h"
#include "invgreyfooter.h"
#include "invshowgreyadd.h"
#include "invshowgreyprdadd.h"
#include "invmtr_lotissueadd_gd.h"
#include "invshowgdprdadd.h"
#include "invshowpuc_prd_lot.h"
#include "keycodes.h"
#include "lookups.h"
#include "mygrid.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "tablebuild.h"
#include "txt.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QScreen>
#include <QGuiApplication>
#include <QTimer>
#include <thread>

namespace {

// The case tables hold plain char pointers so that they stay simple aggregates. This turns such a
// literal into a QString at the moment it is compared or handed over, reading its bytes as
// Latin-1.
QString L(const char* s) { return QString::fromLatin1(s); }
// Settings are shared by the whole process, so a value set here stays on for later screens in the
// same test. It goes when the test sets it back, calls clearSettings or reaches TearDown.
void yes(const char* name, bool on) { setSetting(L(name), SettingValue::yesNo(on)); }

// Common ground for the voucher tests. Each test starts from the same few books, accounts and
// units and opens the screen through open() as the menu would. Message boxes are answered from the
// responder's queue, and the GST and TDS calculations are replaced by counters, so a test can tell
// how often they ran.
class GreyEntry : public DbTest {
protected:
    // The base class goes first, because the statements below need its database. TearDown mirrors
    // this and calls the base last.
    void SetUp() override
    {
        DbTest::SetUp();
        // A failed ASSERT in SetUp keeps gtest from running the test body, so no test goes on
        // without the setup file. The entry context is then pointed at the same temporary folder.
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        setEntryContext(dir.path());
        ctx().authusercode = QStringLiteral("000007");
        ctx().timeStmp = QStringLiteral("1717000000");
        // Today is pinned because a proposal with no earlier voucher takes its date from it.
        // 15/06/2024 lies inside the year 01/04/2024 to 31/03/2025 that the tests expect.
        setToday(QDate(2024, 6, 15));
        // Answers pushed to the responder are used up by the message boxes in turn, so a test must
        // queue them before the action that asks.
        msg::setResponder(&responder);
        // Rows left by an earlier test would shift the proposed serial numbers, trip the duplicate
        // checks and spoil the row counts, so the tables the tests write to start empty.
        for (const char* t : {"mbook", "mas", "msch", "magt", "mtpt", "munit", "mastds", "tpurh", "tpurl", "tpurh2", "tpoph", "tpopl",
                              "tpuch", "tpucl", "tgdih", "tgdil", "tsodh", "zlgr", "olgr", "ttdsl", "mstcat"})
            ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // A test that stops at an ASSERT never reaches its own drop statement. Its trigger would
        // then go on refusing writes in the tests after it, so both are dropped before anything is
        // inserted.
        for (const char* t : {"tpurh", "mbook"}) ok(QStringLiteral("drop trigger if exists refuse_%1").arg(QLatin1String(t)));
        // Book 1 is locked up to 31/05/2024, so 01/06/2024 is the first date it accepts. Book 6 is
        // the one with gstbook set here; the tests that need another combination update the row
        // before they open the screen.
        ok("insert into mbook (id, book, name, type, bktype, retbus, booklock, gstbook, id_drhead) values "
           "(1, 'PUR', 'GREY PURCHASE', 'P', 1, 0, '20240531', 0, 0), (2, 'PJR', 'JOB INWARD', 'P', 1, 0, '', 0, 0), "
           "(3, 'PUC', 'UNIT CHALLANS', 'P', 1, 0, '', 0, 0), (4, 'PIC', 'PROCESS CHALLANS', 'P', 1, 0, '', 0, 0), "
           "(5, 'PCR', 'DEBIT NOTES', 'P', 1, 0, '', 0, 0), (6, 'PGD', 'DESPATCH', 'P', 1, 0, '', 1, 0), "
           "(7, 'PHR', 'INWARD', 'P', 1, 0, '', 0, 0), (8, 'PSD', 'DEALS', 'P', 1, 0, '', 0, 0)");
        // Schedule 2 carries the TDS alert. Account 10 is under it and has no row in mastds, so
        // saving with it raises the TDS question, while accounts 11 and 12 are under schedule 1.
        ok("insert into msch (id, name, schtype, tdsalert) values (1, 'DEBTORS', 1, 0), (2, 'CREDITORS', 2, 1)");
        // 10 creditor liable to TDS, 11 locked, 12 debtor; 20 a second account.
        ok("insert into mas (id, name, id_msch, id_magt, id_mtpt, plock, gstin) values "
           "(10, 'AMBIKA MILLS', 2, 1, 5, 0, '24AAAAA0000A1Z5'), (11, 'LOCKED MILLS', 1, 1, 0, 1, ''), "
           "(12, 'RAM TEXTILES', 1, 1, 0, 0, ''), (20, 'PURCHASE A/C', 3, 0, 0, 0, '')");
        ok("insert into magt (id, name) values (1, 'RAMESH')");
        ok("insert into mtpt (id, name) values (5, 'ROADWAYS')");
        // With this row and a schedule without the alert, account 12 passes the TDS check in
        // silence. That is why the tests that want a plain successful save use it as the party.
        ok("insert into mastds (id, id_mas) values (1, 12)");
        ok("insert into munit (id, name, utype, unitch) values (1, 'UNIT ONE', 1, 0), (2, 'UNIT TWO', 2, 0)");
        gst = tds = 0;
    }
    // Undoes what SetUp and the tests left in shared state: the responder, the clock, the date and
    // the settings. The responder is unhooked first because it is a member of this fixture and is
    // destroyed with it.
    void TearDown() override
    {
        msg::setResponder(nullptr);
        ctx().timeStmp.clear();
        setToday(QDate());
        clearSettings();
        DbTest::TearDown();
    }
    // Opens the screen the way the menu does: the hand-over values are filled, then Load runs,
    // then the two calculation hooks are replaced, then refresh fills the screen. The default uid
    // of -99 means a new voucher, and the result is null when Load refuses.
    std::unique_ptr<invshowgreyadd> open(const char* sub, qint64 book, qint64 uid = -99, qint64 unit = 0)
    {
        HandOver& h = handover();
        h.menuid1 = L("greymenu");
        h.bksub = L(sub);
        h.bkcode21 = QString::number(book);
        h.uid21 = uid;
        // Add or edit follows from the uid alone: -99 gives add mode, a stored uid such as 50
        // gives edit mode.
        h.addmode21 = uid <= 0;
        h.unitcd21 = unit;
        h.showrun = true;
        auto s = std::make_unique<invshowgreyadd>();
        // A refused Load must end here, because refresh would work on a screen that has no
        // voucher. Callers therefore check the pointer, and one test expects the null.
        if (!s->Load()) return nullptr;
        // The hooks capture the fixture, so a screen must not outlive it; the tests keep screens
        // in locals. They are set after Load and before refresh, and a test that expects no
        // calculation simply finds both counters at 0.
        s->gstCalc = [this] { ++gst; };
        s->tdsCalc = [this] { ++tds; };
        s->refresh();
        return s;
    }
    // The value is read as a whole number, which suits counts and ids. Amounts with decimals are
    // compared through text() instead.
    qint64 count(const QString& sql) { return db()->scalar(sql).toLongLong(); }
    // Trailing blanks are cut, so an expectation does not depend on how a column pads its values.
    QString text(const QString& sql) { return db()->scalar(sql).toString().trimmed(); }
    // A ready new voucher: party, agent and date.
    void fill(invshowgreyadd* s, qint64 party, const QDate& date = QDate(2024, 6, 15))
    {
        s->partyList->setSeleval(party);
        s->agentList->setSeleval(1);
        s->dateBox->setValue(date);
    }

    // The folder is deleted together with the fixture, so the setup file written into it exists
    // for exactly one test.
    QTemporaryDir dir;
    msg::Responder responder;
    int gst = 0, tds = 0;
};

} // namespace

// One row per subtype gives the captions and the boxes that must be shown. PJR is there twice
// because PJRREC_FRMYN changes one thing in its row, whether the second account can be edited.
TEST_F(GreyEntry, SubtypeTable)
{
    // The labels are compared letter by letter, so they stand here as the screen spells them. For
    // PUR and PSD the expected book label equals the name stored in mbook. For PHR it does not:
    // the book is stored as INWARD and the screen shows a longer text.
    struct Case {
        const char* sub;
        qint64 book;
        bool pjrFrom;
        const char *bookLabel, *heading, *partyLabel, *secondLabel;
        bool secondShown, secondEnabled, refShown, billShown, agentShown, unitShown;
    } cases[] = {
        {"PUR", 1, false, "GREY PURCHASE", "(ADDITION) PURCHASE BOOK", "Party", "Dr.A/c", false, false, true, true, true, false},
        {"PHR", 7, false, "PEFROMA/CHALLAN INWARD", "PERFORMA/CHALLAN INWARD", "Party", "Dr.A/c", true, true, true, false, false, false},
        {"PJR", 2, false, "PARTY JOB FOR PROCESS", "JOB GOODS IN-WARD", "Rec.From", "Goods of", true, false, true, false, false, false},
        {"PJR", 2, true, "PARTY JOB FOR PROCESS", "JOB GOODS IN-WARD", "Rec.From", "Goods of", true, true, true, false, false, false},
        {"PUC", 3, false, "UNIT DESPATCH CHALLAN", "JOB GOODS OUT-WARD", "Issued To", "Goods of", true, true, false, false, false, true},
        {"PGD", 6, false, "GOODS DESPATCH (G.D.)", "PROCESS OUT-WARD", "Party", "", false, false, true, false, false, false},
        {"PSD", 8, false, "DEALS", "GREY SOUDA", "Party", "", false, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        // Written for each row, also when false, because the value from the row before would
        // otherwise still be in force. It has to come before open(), which builds the screen from
        // it.
        yes("PJRREC_FRMYN", c.pjrFrom);
        auto s = open(c.sub, c.book, -99, 1);
        ASSERT_TRUE(s) << c.sub;
        const std::string at = std::string(c.sub) + (c.pjrFrom ? " from" : "");
        EXPECT_EQ(s->bookLabel->text(), L(c.bookLabel)) << at;
        EXPECT_EQ(s->heading->text(), L(c.heading)) << at;
        EXPECT_EQ(s->captionText(L("pnmlst")), L(c.partyLabel)) << at;
        EXPECT_EQ(s->captionText(L("bn")), QStringLiteral("Serial No.")) << at;
        EXPECT_EQ(s->isShown(L("invmas2")), c.secondShown) << at;
        // Where the second account is hidden, its caption and state are not compared. The "Dr.A/c"
        // in the PUR row is therefore no statement about what the hidden label holds.
        if (c.secondShown) {
            EXPECT_EQ(s->captionText(L("invmas2")), L(c.secondLabel)) << at;
            EXPECT_EQ(s->secondList->isEnabled(), c.secondEnabled) << at;
        }
        EXPECT_EQ(s->isShown(L("pbn")), c.refShown) << at;
        EXPECT_EQ(s->isShown(L("billamt")), c.billShown) << at;
        EXPECT_EQ(s->isShown(L("agtdisp")), c.agentShown) << at;
        EXPECT_EQ(s->isShown(L("unitch")), c.unitShown) << at;
        EXPECT_FALSE(s->isShown(L("cscr"))) << at;
    }
    // A process challan under cost centres: its party roles and the unit box.
    yes("COSTCENTER", true);
    // This case stands outside the table because it needs two settings at once. Both are on before
    // open(), so the party captions, the unit box and the billing party are set up for cost
    // centres from the start.
    yes("PICTOPUCAGEN", true);
    auto pic = open("PIC", 4);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->captionText(L("pnmlst")), QStringLiteral("Rec. From"));
    EXPECT_EQ(pic->captionText(L("invmas2")), QStringLiteral("Issue To"));
    EXPECT_EQ(pic->unitBox->text(), QStringLiteral("Received in Unit"));
    EXPECT_TRUE(pic->isShown(L("unitlst")) && pic->isShown(L("billmas")));
    // Switched off again so that the debit note below opens without cost centres. The other
    // setting stays on until TearDown clears it.
    yes("COSTCENTER", false);
    // A debit note in Edit.
    ok("insert into tpurh (uid, date, slno, id_mbook, id_mbrnch, id_mas, id_drcode, crdtype) values "
       "(50, '20240610', 4, 5, 1, 10, 20, '2')");
    auto note = open("PCR", 5, 50);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->heading->text(), QStringLiteral("(MODIFICATION) DEBIT NOTE"));
    EXPECT_EQ(note->crdtypeBox->currentIndex(), 1);
    EXPECT_EQ(lookupId(note->secondList), 20);
}

// A new bill with no earlier one to follow starts with its supplier and its account empty, not
// on the lists' first rows (a debtor, any account).
TEST_F(GreyEntry, ANewBillStartsWithoutASupplierOrAccount)
{
    // Both the id and the visible text are checked, since a list could hold id 0 and still display
    // a name, which a user would take for a choice.
    auto s = open("PUR", 1);
    EXPECT_EQ(lookupId(s->partyList), 0);
    EXPECT_TRUE(s->partyList->text1()->text().isEmpty());
    EXPECT_EQ(lookupId(s->secondList), 0);
    EXPECT_TRUE(s->secondList->text1()->text().isEmpty());
}

// Shows which stored vouchers feed a proposal. The screen is opened anew after each change,
// because the proposal belongs to the screen that was opened and does not follow later inserts.
TEST_F(GreyEntry, Proposals)
{
    auto s = open("PUR", 1);
    EXPECT_EQ(s->proposal().number, QStringLiteral("1"));
    EXPECT_EQ(s->dateBox->value().toDate(), QDate(2024, 6, 15));
    // With this setting on and no voucher stored there is no last date to follow, so the date must
    // still be today's, 15/06/2024.
    yes("ISLSTWDATE", true);
    EXPECT_EQ(open("PUR", 1)->proposal().date, QDate(2024, 6, 15));
    // The latest date, and among its vouchers the highest serial, gives date and party; the
    // serial is the highest of the year.
    ok("insert into tpurh (uid, date, slno, id_mbook, id_mbrnch, id_mas) values "
       "(1, '20240612', 9, 1, 1, 10), (2, '20240614', 3, 1, 1, 12), (3, '20240614', 2, 1, 1, 10), (4, '20240613', 7, 1, 2, 10)");
    const NumberProposal p = open("PUR", 1)->proposal();
    EXPECT_EQ(p.number, QStringLiteral("10"));
    EXPECT_EQ(p.date, QDate(2024, 6, 14));
    EXPECT_EQ(p.party, 12);
    // Unit challans count per process unit.
    ok("insert into tpuch (uid, date, slno, id_mbook, id_mbrnch, id_mas, id_munit) values (1, '20240610', 5, 3, 1, 10, 1)");
    EXPECT_EQ(open("PUC", 3, -99, 2)->proposal().number, QStringLiteral("1"));
    EXPECT_EQ(open("PUC", 3, -99, 1)->proposal().number, QStringLiteral("6"));
}

// Each case is built to get past the checks before its own and stop at that one. The row count and
// the add mode afterwards show that the refusal left both the table and the screen as they were.
TEST_F(GreyEntry, ChecksInOrderWriteNothing)
{
    // The setup field is SQL that stores a rival voucher, or empty for none. The answers are
    // queued for questions; a case without answers is refused outright. Text and title are those
    // of the last message, the one at which Save stopped.
    struct Case {
        const char* sub;
        qint64 book, party;
        QDate date;
        const char* setup;
        QList<msg::Answer> answers;
        // The rival of the PUR bill number is stored under book 7, not under book 1 that is being
        // entered, so the number is looked for beyond the own book. For PIC a blank bill number
        // already counts as a repeat of another blank one.
        const char *text, *title;
    } cases[] = {
        {"PUR", 1, 12, QDate(2024, 5, 31), "", {},
         "Book is Locked upto 31/05/2024\nBook: GREY PURCHASE. The lock is changed in Masters > Book Master, \"Entry Lock Upto\".", "ZAV:Error"},
        {"PUR", 1, 11, QDate(2024, 6, 1), "", {}, "Party Locked !!!\nTransaction not aceptable, \nplease contact administrator ",
         "ZAV:Error"},
        {"PUR", 1, 10, QDate(2024, 6, 1), "", {msg::Answer::No},
         "Please Check, This A/c is not added in TDS Setup\nand schedule of this party is tds libiality \nwant to continue..",
         "ZAV:Alert"},
        {"PUR", 1, 12, QDate(2024, 6, 1), "insert into tpurh (uid, date, slno, bn, id_mbook, id_mbrnch, id_mas) values "
                                          "(90, '20240601', 1, 'R1', 7, 1, 12)",
         {msg::Answer::No}, "Please Check, This Bill No Already Exist\nWant to Continue..", "ZAV:Error"},
        {"PIC", 4, 12, QDate(2024, 6, 1), "insert into tpoph (uid, date, slno, bn, id_mbook, id_mbrnch, id_mas) values "
                                          "(90, '20240601', 1, '', 4, 1, 12)",
         {msg::Answer::No}, "Please Check, This Bill No Already Exist\nWant to Continue..", "ZAV:Confirm"},
        {"PGD", 6, 12, QDate(2024, 6, 1), "insert into tgdih (uid, date, slno, id_mbook, id_mbrnch, id_mas) values "
                                          "(90, '20240601', 1, 6, 1, 12)",
         {}, "Please Check, This Serial No Already Exist", "ZAV:Error"},
        {"PUC", 3, 12, QDate(2024, 6, 1), "insert into tpuch (uid, date, slno, id_mbook, id_mbrnch, id_mas, id_munit) values "
                                          "(90, '20240601', 1, 3, 1, 12, 1)",
         {msg::Answer::No}, "Please Check, This Serial No Already Exist\nWant to Continue..", "ZAV:Confirm"},
    };
    for (const Case& c : cases) {
        // The rival row of the case before would raise a duplicate message here and hide the check
        // under test.
        for (const char* t : {"tpurh", "tpoph", "tgdih", "tpuch"}) ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        if (*c.setup) ok(c.setup);
        auto s = open(c.sub, c.book, -99, 1);
        ASSERT_TRUE(s) << c.sub;
        fill(s.get(), c.party, c.date);
        // The bill number is set to match the stored rival: R1 for the purchase, blank for the
        // process challan.
        if (QLatin1String(c.text).startsWith(QLatin1String("Please Check, This Bill"))) s->refNoBox->setText(c.sub == QLatin1String("PIC") ? QString() : L("R1"));
        // With serial 1 already stored the screen proposes 2, which repeats nothing. Typing 1 over
        // it is what brings up the serial check.
        if (c.sub == QLatin1String("PGD") || c.sub == QLatin1String("PUC")) s->serialBox->setValue(QVariant::fromValue(Decimal(1)));
        // Drops whatever opening the screen has shown, so that the last message below comes from
        // Save. The answers must be pushed after this and before the save.
        responder.clear();
        for (msg::Answer a : c.answers) responder.push(a);
        // The count includes the rival from the setup, so it is 1 in the cases that store one in
        // the same table. What matters is that it is the same after the refused save.
        const qint64 before = count(QStringLiteral("select count(*) from %1").arg(s->family().invflh));
        EXPECT_FALSE(s->save()) << c.text;
        ASSERT_FALSE(responder.shown().isEmpty()) << c.text;
        EXPECT_EQ(responder.shown().last().text, L(c.text));
        EXPECT_EQ(responder.shown().last().title, L(c.title)) << c.text;
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1").arg(s->family().invflh)), before) << c.text;
        // The screen must still be adding, or the next Save would try to update a voucher that was
        // never stored.
        EXPECT_TRUE(s->addmode()) << c.text;
    }
    // The day after the lock passes.
    ok("delete from tpurh");
    // The lock runs to 31/05/2024 inclusive: that day is refused in the first case above and
    // 01/06/2024 is accepted here, with the same book and party.
    auto s = open("PUR", 1);
    fill(s.get(), 12, QDate(2024, 6, 1));
    EXPECT_TRUE(s->save()) << qPrintable(responder.texts().join(u'\n'));
}

// Follows the stored columns rather than the screen, subtype by subtype: the job receipt, the
// process challan under cost centres, and the purchase with its audit columns and its later edit.
TEST_F(GreyEntry, WhatAFirstSaveStores)
{
    // A job receipt stores the "Goods of" account in id_mas2, or the party without PJRREC_FRMYN.
    for (bool from : {true, false}) {
        ok("delete from tpurh");
        yes("PJRREC_FRMYN", from);
        auto s = open("PJR", 2);
        fill(s.get(), 12);
        // fill() sets the party without leaving the box, so the leave handler is run by hand. It
        // comes before the second account is set, so that the 20 is the last value put into that
        // list.
        s->partyLeft();
        s->secondList->setSeleval(20);
        ASSERT_TRUE(s->save()) << qPrintable(responder.texts().join(u'\n'));
        // The second list is set to 20 in both rounds. With the setting the stored account is that
        // 20; without it the choice is ignored and the party, 12, is stored in its place.
        EXPECT_EQ(count(QStringLiteral("select id_mas2 from tpurh where uid = %1").arg(s->invuid())), from ? 20 : 12);
        EXPECT_EQ(count(QStringLiteral("select id_drcode from tpurh where uid = %1").arg(s->invuid())), 0);
    }
    // A process challan under cost centres keeps its bill unit and billing party.
    yes("COSTCENTER", true);
    yes("PICTOPUCAGEN", true);
    auto pic = open("PIC", 4);
    fill(pic.get(), 12);
    pic->secondList->setSeleval(20);
    pic->unitList->setSeleval(2);
    pic->billingList->setSeleval(10);
    ASSERT_TRUE(pic->save()) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(count(QStringLiteral("select id_munit from tpoph where uid = %1").arg(pic->invuid())), 2);
    EXPECT_EQ(count(QStringLiteral("select id_billmas from tpoph where uid = %1").arg(pic->invuid())), 10);
    yes("COSTCENTER", false);
    // A purchase whose book asks no debit account stores 0 and clears the book's remembered one;
    // the audit columns take the authorising user and the screen's clock.
    ok("update mbook set id_drhead = 20 where id = 1");
    ok("delete from tpurh");
    auto pur = open("PUR", 1);
    fill(pur.get(), 12);
    ASSERT_TRUE(pur->save()) << qPrintable(responder.texts().join(u'\n'));
    const QString uid = QString::number(pur->invuid());
    EXPECT_EQ(count(L("select id_drcode from tpurh where uid = ") + uid), 0);
    EXPECT_EQ(count(L("select id_drhead from mbook where id = 1")), 0);
    EXPECT_EQ(text(L("select id_uadd from tpurh where uid = ") + uid), QStringLiteral("000007"));
    EXPECT_EQ(text(L("select uaddtime from tpurh where uid = ") + uid), QStringLiteral("1717000000"));
    EXPECT_EQ(text(L("select cast(slno as char) from tpurh where uid = ") + uid), QStringLiteral("1"));
    // An edit save updates the row by the subtype's columns, checked.
    pur->refNoBox->setText(L("B-7"));
    ASSERT_TRUE(pur->save());
    EXPECT_EQ(text(L("select bn from tpurh where uid = ") + uid), QStringLiteral("B-7"));
    EXPECT_EQ(text(L("select id_uedit from tpurh where uid = ") + uid), QStringLiteral("000007"));
    // The row is taken away beneath the open screen. The update then finds nothing to change, and
    // Save has to report that instead of passing as successful or storing the voucher anew.
    ok(L("delete from tpurh where uid = ") + uid);
    responder.clear();
    EXPECT_FALSE(pur->save());
    EXPECT_EQ(responder.shown().last().text, QStringLiteral("The voucher is no longer stored"));
}

// The bill date of the grey headers is a date: a company-year whose column is still text gets
// it from the structure check, its dates kept and a blank one the empty date; a saved voucher
// stores and shows the date it was given.
TEST_F(GreyEntry, TheBillDateIsADateColumnKeptThroughSaveAndLoad)
{
    // Each header table is put back to a text column and given a date, a blank and a null. These
    // are the three kinds of content the conversion has to turn into a date.
    for (const char* t : {"tgduh", "tpurh", "tpuch", "tpoph", "tgdih"}) {
        const QString table = QLatin1String(t);
        ok(QStringLiteral("delete from %1").arg(table));
        ok(QStringLiteral("alter table %1 modify column bdate varchar(8) default ''").arg(table));
        ok(QStringLiteral("insert into %1 (uid, bdate) values (901, '20240611'), (902, ''), (903, null)").arg(table));
        // Queued ahead so that the structure check's question before changing the table is
        // answered with Yes.
        responder.push(msg::Answer::Yes);
        checkTblStru(table);
        EXPECT_EQ(text(QStringLiteral("select data_type from information_schema.columns where table_schema = database() "
                                      "and table_name = '%1' and column_name = 'bdate'").arg(table)),
                  QStringLiteral("date")) << t;
        // group_concat leaves nulls out, so a row still null after the conversion would shorten
        // the list to fewer than three dates. The order by uid keeps each date at its own row.
        EXPECT_EQ(text(QStringLiteral("select group_concat(bdate order by uid) from %1").arg(table)),
                  QStringLiteral("2024-06-11,1990-01-01,1990-01-01")) << t;
        ok(QStringLiteral("delete from %1").arg(table));
    }
    // The responder is not cleared inside the loop, so this covers the messages of all five tables
    // together.
    EXPECT_FALSE(responder.sawText(QStringLiteral("Error....")));

    responder.clear();
    auto s = open("PUR", 1);
    fill(s.get(), 12);
    s->refNoBox->setText(L("B-9"));
    s->refDateBox->setValue(QDate(2024, 6, 10));
    ASSERT_TRUE(s->save()) << qPrintable(responder.texts().join(u'\n'));
    const QString uid = QString::number(s->invuid());
    EXPECT_EQ(text(L("select bdate from tpurh where uid = ") + uid), QStringLiteral("2024-06-10"));
    // The first screen is closed before the voucher is opened again, so the date checked next has
    // been read from the table and is not left over from the entry.
    s.reset();
    auto e = open("PUR", 1, uid.toLongLong());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->refDateBox->value().toDate(), QDate(2024, 6, 10));
    // No bill date: the empty date stored.
    e->refDateBox->setValue(QDate());
    ASSERT_TRUE(e->save()) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(text(L("select bdate from tpurh where uid = ") + uid), QStringLiteral("1990-01-01"));
}

// Two saves with the same proposed number run at the same time on separate connections. The save
// has to settle the serial itself, since both desktops were shown 1 before either had stored
// anything.
TEST_F(GreyEntry, TwoDesktopsGetConsecutiveSerials)
{
    // The second thread needs a connection of its own: two sessions can wait for each other's
    // locks, which calls sharing one session cannot do.
    const int other = zavtest::openConnection(ctx().compdatabase);
    HeaderSave in;
    in.family = loadVoucherFamily(QStringLiteral("PUR"), 1, FamilyScreen::Entry).family;
    in.book = 1;
    in.branch = 1;
    // Both saves bring the number 1. Whichever comes second must be moved on to 2 and not refused.
    in.number = QStringLiteral("1");
    in.date = QDate(2024, 6, 15);
    in.values.set(QStringLiteral("ID_MAS1"), 12);
    in.values.set(QStringLiteral("ID_DRCODE1"), 0);
    // Which thread wins depends on timing, so one round could pass by luck. Five rounds, each from
    // an empty table, make a clash more likely to show.
    for (int round = 0; round < 5; ++round) {
        ok("delete from tpurh");
        HeaderSaveResult a, b;
        // The header values are shared by both threads and must not be changed while they run.
        // Each thread writes to its own result, and the results are read after both joins.
        std::thread one([&] { a = saveHeader(ctx().compcn, in); });
        std::thread two([&] { b = saveHeader(other, in); });
        one.join();
        two.join();
        ASSERT_TRUE(a.ok && b.ok) << qPrintable(a.message + b.message);
        // Compared as a set, because either desktop may be the one that gets 1.
        EXPECT_EQ(QSet<QString>({a.number, b.number}), QSet<QString>({QStringLiteral("1"), QStringLiteral("2")})) << round;
        // Two distinct serials and two rows together mean that no number was given twice and no
        // extra header was stored.
        EXPECT_EQ(count(L("select count(distinct slno) from tpurh")), 2);
        EXPECT_EQ(count(L("select count(*) from tpurh")), 2);
    }
    Connection::close(other);
}

// Makes the server refuse at two points of a first save, at the header insert and at the later
// update of the book. After each refusal the table must be empty and the screen still a new
// voucher with its party.
TEST_F(GreyEntry, RefusedSavesLoseNothing)
{
    ok("create trigger refuse_tpurh before insert on tpurh for each row "
       "signal sqlstate '45000' set message_text = 'no purchases today'");
    auto s = open("PUR", 1);
    fill(s.get(), 12);
    responder.clear();
    EXPECT_FALSE(s->save());
    EXPECT_EQ(responder.shown().last().text, QStringLiteral("Unable to Inseret Header Data   "));
    EXPECT_EQ(responder.shown().last().title, QStringLiteral("ZAV::Error"));
    EXPECT_TRUE(s->addmode());
    ok("drop trigger refuse_tpurh");
    // With the first trigger gone the header insert succeeds, and the refusal comes from the
    // update of the book in the same save. The empty tpurh below shows that the insert was rolled
    // back with it.
    ok("create trigger refuse_mbook before update on mbook for each row "
       "signal sqlstate '45000' set message_text = 'books are closed'");
    responder.clear();
    EXPECT_FALSE(s->save());
    EXPECT_TRUE(responder.shown().last().text.contains(QStringLiteral("books are closed"))) << qPrintable(responder.shown().last().text);
    EXPECT_EQ(count(L("select count(*) from tpurh")), 0);
    EXPECT_TRUE(s->addmode());
    EXPECT_EQ(lookupId(s->partyList), 12);
    ok("drop trigger refuse_mbook");
}

// Typed through the keys: the bill amount and bales take no more digits than their columns and
// no sign; a date outside the year typed into the focused date box and Save clicked stores
// nothing.
TEST_F(GreyEntry, BoxesTakeTheirColumnsAndTheSaveChecksTheYear)
{
    auto s = open("PUR", 1);
    ASSERT_TRUE(s);
    fill(s.get(), 12);
    s->resize(1366, 700);
    s->show();
    QApplication::setActiveWindow(s.get());
    // Qt gives neither focus nor key presses to a disabled widget, so the pages are enabled by
    // hand before the tests type into the boxes on them.
    s->footerPages->setEnabled(true);
    s->lrPage->setEnabled(true);
    // A box on the transport page cannot take the focus while the other page is in front, so the
    // page is turned first. The old content is then selected and deleted, so that the result holds
    // nothing but the keys typed.
    const auto typed = [&s](txt* b, const QString& keys) {
        if (b->parentWidget() == s->lrPage) s->footerPages->setCurrentWidget(s->lrPage);
        b->setFocus();
        QApplication::processEvents();
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, keys);
        return b->text().trimmed();
    };
    // Fifteen nines are more than either box holds: the bill amount keeps 12 of them and the bales
    // 8. With "-500" the minus is dropped and the digits stay, giving 500.
    const QString fifteen(15, u'9');
    struct Case {
        txt* box;
        QString keys, shown;
    } cases[] = {
        {s->billAmtBox, fifteen, QString(12, u'9')}, {s->billAmtBox, L("-500"), L("500")},
        {s->balesBox, fifteen, QString(8, u'9')},     {s->balesBox, L("-5"), L("5")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString() + " " + c.keys.toStdString());
        EXPECT_EQ(typed(c.box, c.keys), c.shown);
    }
    responder.clear();
    // 01/01/2030 lies after 31/03/2025, the end of the year. The box still has the focus when Save
    // is pressed, so the date must be checked although nobody has tabbed out of it.
    typed(s->dateBox, L("01012030"));
    // A mouse click sends the press and release a user would cause, whereas calling click() would
    // trigger the button without any mouse events.
    QTest::mouseClick(s->btnSave, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(responder.sawText(L("Date is out of Financial year 01/04/2024 To 31/03/2025"))) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(count(L("select count(*) from tpurh")), 0);
    EXPECT_TRUE(s->addmode());
    s->hide();
}

// Exit and Ctrl+N in each state of a voucher: not yet stored, stored without lines, stored with
// lines, and opened for edit. The counters show that the calculations run once per finished
// voucher and not for an unsaved one.
TEST_F(GreyEntry, ExitAndKeys)
{
    // Before the first Save nothing is written.
    {
        auto s = open("PUR", 1);
        fill(s.get(), 12);
        s->cmdexit();
        EXPECT_EQ(count(L("select count(*) from tpurh")), 0);
    }
    // A header without lines goes with its tax summary, ledger, bill-wise and TDS rows; a
    // challan's ledger rows and a despatch's tax summary are not its own.
    struct Case {
        const char* sub;
        qint64 book;
        bool summaryGoes, ledgerGoes;
    } cases[] = {{"PUR", 1, true, true}, {"PIC", 4, true, false}, {"PGD", 6, false, true}};
    for (const Case& c : cases) {
        auto s = open(c.sub, c.book);
        fill(s.get(), 12);
        s->secondList->setSeleval(20);
        ASSERT_TRUE(s->save()) << qPrintable(responder.texts().join(u'\n'));
        const QString uid = QString::number(s->invuid());
        const QString h2 = s->family().invflh2;
        ok(QStringLiteral("insert into %1 (uid) values (%2)").arg(h2, uid));
        // The row of uid 999 belongs to another voucher and must survive, so the summary has to be
        // deleted by uid.
        ok(QStringLiteral("insert into %1 (uid) values (%2)").arg(h2, L("999")));
        // Two ledger rows share the uid, one in the voucher's own book and one in book 99. Where
        // the ledger goes exactly one may remain, because a uid alone does not identify a voucher
        // across books; where it stays both do.
        ok(QStringLiteral("insert into zlgr (uid, id_mbook) values (%1, %2), (%1, 99)").arg(uid, QString::number(c.book)));
        ok(QStringLiteral("insert into ttdsl (uid, id_mbook) values (%1, %2)").arg(uid, QString::number(c.book)));
        s->cmdexit();
        const std::string at = c.sub;
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where uid = %2").arg(s->family().invflh, uid)), 0) << at;
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where uid = %2").arg(h2, uid)), c.summaryGoes ? 0 : 1) << at;
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where uid = 999").arg(h2)), 1) << at;
        EXPECT_EQ(count(L("select count(*) from zlgr where uid = ") + uid), c.ledgerGoes ? 1 : 2) << at;
        EXPECT_EQ(count(L("select count(*) from ttdsl where uid = ") + uid), c.ledgerGoes ? 0 : 1) << at;
        // The cases store their headers in different tables, so the next one may be given the same
        // uid. Rows left here would then be counted for it.
        ok(L("delete from zlgr"));
        ok(L("delete from ttdsl"));
    }
    // With lines: no new-entry question before a line; GST and TDS once each.
    auto s = open("PUR", 1);
    fill(s.get(), 12);
    s->billAmtBox->setValue(QVariant::fromValue(Decimal(100)));
    ASSERT_TRUE(s->save());
    responder.clear();
    // The key counts as handled although nothing is asked: without a line the voucher is not
    // finished, so there is no reason to offer the next one.
    EXPECT_TRUE(s->handleKey(keycode::CtrlN));
    EXPECT_TRUE(responder.shownOf(L("box")).isEmpty());
    // The line is written straight into the table, without the line screen, and the next Ctrl+N
    // must notice it.
    ok(QStringLiteral("insert into tpurl (uid, pcs) values (%1, 2)").arg(s->invuid()));
    const qint64 first = s->invuid();
    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(s->handleKey(keycode::CtrlN));
    EXPECT_EQ(responder.shown().last().text, QStringLiteral("Add New Entry? (YES-New Entry) (NO-Exit)"));
    EXPECT_EQ(gst, 1);
    EXPECT_EQ(tds, 1);
    EXPECT_TRUE(s->addmode());
    EXPECT_EQ(s->proposal().number, QStringLiteral("2"));
    EXPECT_EQ(count(L("select count(*) from tpurh where uid = ") + QString::number(first)), 1);
    // The screen now holds the next, unsaved voucher. Leaving it must not calculate again for the
    // one before, so the counter stays at 1.
    s->cmdexit();
    EXPECT_EQ(gst, 1);
    // Edit: Exit with lines runs GST and TDS once; Ctrl+N does nothing.
    auto e = open("PUR", 1, first);
    ASSERT_TRUE(e);
    responder.clear();
    EXPECT_FALSE(e->handleKey(keycode::CtrlN));
    // Its lines come to 0 against a bill of 100: asked, and posted from the bill at Yes.
    responder.push(msg::Answer::Yes);
    e->cmdexit();
    // The amount follows these words, so only the first 42 characters, the fixed part of the
    // question, are compared.
    EXPECT_EQ(responder.shown().last().text.left(42), L("Bill Amount differs from the Net Amount by"));
    EXPECT_EQ(gst, 2);
    EXPECT_EQ(tds, 2);
    // Exit hands the uid back through the shared hand-over object, so the caller can find the
    // voucher that was just edited.
    EXPECT_EQ(handover().currentUid21, first);
    EXPECT_EQ(count(L("select count(*) from tpurh where uid = ") + QString::number(first)), 1);
}

// Tab goes through the header as it is laid out, top to bottom and left to right, the serial
// number included, and on from the Bill Amount to Save and Exit.
TEST_F(GreyEntry, TabFollowsTheHeaderLayout)
{
    auto s = open("PUR", 1);
    ASSERT_TRUE(s);
    s->show();
    QApplication::setActiveWindow(s.get());
    s->partyList->setFocus();
    QApplication::processEvents();
    const QList<std::pair<QWidget*, const char*>> named = {
        {s->partyList, "Party"}, {s->dateBox, "Date"},       {s->serialBox, "Serial No."}, {s->secondList, "Dr.A/c"},
        {s->agentList, "Agent"}, {s->refNoBox, "Ref.No."},   {s->refDateBox, "Ref.Date"},  {s->billAmtBox, "Bill Amount"},
        {s->btnSave, "Save"},    {s->btnExit, "Exit"}};
    // The lookups are made of several widgets, and the focus sits on an inner one. The name is
    // therefore found through the parent as well; a widget outside the list keeps its object name.
    const auto nameOf = [&](QWidget* w) -> QString {
        for (const auto& [c, n] : named)
            if (w && (w == c || c->isAncestorOf(w))) return L(n);
        return w ? w->objectName() : QString();
    };
    QStringList order{nameOf(QApplication::focusWidget())};
    // Thirty presses are an upper bound in case the focus never returns to its start; normally the
    // loop ends when the first name comes round again. Repeated names are merged, because one
    // lookup may take more than one Tab.
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QString n = nameOf(QApplication::focusWidget());
        if (n != order.last()) order << n;
        if (n == order.first()) break;
    }
    // Keeps the first visit of each named box and drops the other widgets, so stops that are not
    // part of the header do not affect the comparison.
    QStringList seen;
    for (const QString& n : order)
        if (!seen.contains(n) && std::any_of(named.begin(), named.end(), [&](const auto& p) { return L(p.second) == n; })) seen << n;
    // The debit account is in the expected order only when the screen shows it, so the check holds
    // for either state of the book.
    const QStringList shown = s->secondList->isVisibleTo(s.get())
                                  ? QStringList{"Party", "Date", "Serial No.", "Dr.A/c", "Agent", "Ref.No.", "Ref.Date", "Bill Amount", "Save", "Exit"}
                                  : QStringList{"Party", "Date", "Serial No.", "Agent", "Ref.No.", "Ref.Date", "Bill Amount", "Save", "Exit"};
    EXPECT_EQ(seen, shown) << qPrintable(order.join(u','));
}

// A new purchase opens at the party, where the header's Tab order starts, and Enter walks the
// header in that order.
TEST_F(GreyEntry, EnterWalksTheHeaderFromTheParty)
{
    // With retbus at 1 the debit account takes part in the header, so the walk has eight stops,
    // Dr.A/c among them.
    ok("update mbook set retbus = 1 where id = 1");
    auto s = open("PUR", 1);
    ASSERT_TRUE(s);
    s->resize(1366, 700);
    s->show();
    QApplication::setActiveWindow(s.get());
    QApplication::processEvents();
    const QList<std::pair<QWidget*, const char*>> named = {
        {s->partyList, "Party"}, {s->dateBox, "Date"},       {s->serialBox, "Serial No."}, {s->secondList, "Dr.A/c"},
        {s->agentList, "Agent"}, {s->refNoBox, "Ref.No."},   {s->refDateBox, "Ref.Date"},  {s->billAmtBox, "Bill Amount"}};
    const auto nameOf = [&](QWidget* w) -> QString {
        for (const auto& [c, n] : named)
            if (w && (w == c || c->isAncestorOf(w))) return L(n);
        return w ? w->objectName() : QString();
    };
    // No focus is set by the test. The first name is wherever the screen itself put the cursor,
    // which must be the party.
    QStringList order{nameOf(QApplication::focusWidget())};
    // Pictures are taken only when the variable names a folder. An ordinary run skips the waiting
    // time.
    if (const QString shots = qEnvironmentVariable("ZAV_SCREENSHOT_DIR"); !shots.isEmpty()) {
        s->move(0, 0);
        QTest::qWait(400);
        QGuiApplication::primaryScreen()->grabWindow(0).save(shots + L("/greyheader-enter-party-1366x768.png"));
    }
    // Names are not merged here as they are in the Tab test. Seven presses must give seven further
    // boxes, so an Enter that stays in place or skips a box fails the comparison.
    while (order.size() < 8) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        order << nameOf(QApplication::focusWidget());
    }
    EXPECT_EQ(order, QStringList({"Party", "Date", "Serial No.", "Dr.A/c", "Agent", "Ref.No.", "Ref.Date", "Bill Amount"}));
    // Nobody chose a debit account: none is shown.
    EXPECT_EQ(lookupId(s->secondList), 0);
    EXPECT_EQ(s->secondList->text1()->text().trimmed(), QString());
}

TEST_F(GreyEntry, AnUnreadableHeaderClosesTheEdit)
{
    // Renaming the table makes the header query fail on the server while the connection itself
    // stays good.
    ok("rename table tpurh to tpurh_gone");
    responder.clear();
    EXPECT_FALSE(open("PUR", 1, 50));
    // The name is put back before the ASSERT that follows. A failure there would end the test at
    // once and leave the following tests without their table.
    ok("rename table tpurh_gone to tpurh");
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_TRUE(responder.shown().last().text.startsWith(QStringLiteral("Error in Qry select * from tpurh where uid = 50")));
    EXPECT_EQ(responder.shown().last().title, QStringLiteral("Server Error"));
}

// Links a purchase to a deal through the search window: leaving the window without a choice
// changes nothing, and choosing a row stores the deal's uid in the purchase.
TEST_F(GreyEntry, SoudaSearch)
{
    // Deal 7 is of account 12, the purchase's party, and deal 8 of account 10. The search must
    // therefore offer one row.
    ok("insert into tsodh (uid, date, slno, id_mbook, id_mbrnch, id_mas) values (7, '20240605', 12, 8, 1, 12), "
       "(8, '20240605', 13, 8, 1, 10)");
    ok("insert into tpurh (uid, date, slno, id_mbook, id_mbrnch, id_mas, uid_sodh) values (60, '20240610', 1, 1, 1, 12, 0)");
    auto s = open("PUR", 1, 60);
    ASSERT_TRUE(s);
    // The search window is not told its voucher by the screen here; these hand-over fields must be
    // set before it is built.
    HandOver& h = handover();
    h.PurUid21 = 60;
    h.sipbkcode21 = L("1");
    h.bkSub21 = L("PUR");
    {
        invshowgrey_souda_srch esc;
        ASSERT_EQ(rs(L("soudasrch"))->rowCount(), 1);   // the party's deals only
    }
    EXPECT_EQ(count(L("select uid_sodh from tpurh where uid = 60")), 0);
    invshowgrey_souda_srch srch;
    EXPECT_TRUE(srch.choose(1));
    EXPECT_EQ(count(L("select uid_sodh from tpurh where uid = 60")), 7);
    s->showSouda();
    // The label is made of the deal's serial, 12, and its date, 05/06/24, and not of its uid 7.
    EXPECT_EQ(s->soudaLabel->text(), QStringLiteral("Grey Souda:  12, 05/06/24"));
}

TEST_F(GreyEntry, OnShow)
{
    // As a user meets it: a new purchase and a unit challan, the date typed, Esc in the header
    // doing nothing before the first Save, Exit closing.
    const QString shots = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    struct Case {
        const char* sub;
        qint64 book, unit;
        const char* file;
    } cases[] = {{"PUR", 1, 0, "invshowgreyadd-pur.png"}, {"PUC", 3, 1, "invshowgreyadd-puc.png"}};
    for (const Case& c : cases) {
        auto s = open(c.sub, c.book, -99, c.unit);
        ASSERT_TRUE(s);
        s->resize(1366, 700);
        s->show();
        QApplication::setActiveWindow(s.get());
        s->dateBox->setFocus();
        QApplication::processEvents();
        s->dateBox->selectAll();
        // The date is typed as day, month and year without separators, so 14062024 must be read as
        // 14/06/2024.
        QTest::keyClicks(s->dateBox, QStringLiteral("14062024"));
        QTest::keyClick(s->dateBox, Qt::Key_Escape);
        EXPECT_TRUE(s->isVisible()) << c.sub;
        EXPECT_EQ(s->dateBox->value().toDate(), QDate(2024, 6, 14)) << c.sub;
        if (!shots.isEmpty()) {
            s->move(0, 0);
            QTest::qWait(400);
            s->grab().save(shots + u'/' + L(c.file));
        }
        s->btnExit->click();
        EXPECT_FALSE(s->isVisible()) << c.sub;
    }
    // Both header tables are added up, so a header stored by either of the two cases would show.
    EXPECT_EQ(count(L("select count(*) from tpurh")) + count(L("select count(*) from tpuch")), 0);
}

// Calls saveHeader directly, without the screen's own questions, so the refusal seen here comes
// from the test made inside the save. That one covers a serial that another desktop stored after
// the screen had checked.
TEST_F(GreyEntry, SerialsTestedUnderTheLock)
{
    // A despatch refuses a serial stored meanwhile; a unit challan keeps one only when the user
    // said so.
    ok("insert into tgdih (uid, date, slno, id_mbook, id_mbrnch, id_mas) values (90, '20240601', 4, 6, 1, 12)");
    ok("insert into tpuch (uid, date, slno, id_mbook, id_mbrnch, id_mas, id_munit) values (90, '20240601', 4, 3, 1, 12, 1)");
    for (const char* sub : {"PGD", "PUC"}) {
        HeaderSave in;
        in.family = loadVoucherFamily(L(sub), L(sub) == u"PGD" ? 6 : 3, FamilyScreen::Entry).family;
        // Unit challans count per unit, so the unit must be that of the stored row, 1, for serial
        // 4 to be a repeat.
        in.family.unitId = 1;
        in.book = L(sub) == u"PGD" ? 6 : 3;
        in.branch = 1;
        in.number = QStringLiteral("4");
        in.date = QDate(2024, 6, 15);
        in.values.set(QStringLiteral("ID_MAS1"), 12);
        in.values.set(QStringLiteral("ID_MUNIT1"), 1);
        const HeaderSaveResult r = saveHeader(ctx().compcn, in);
        EXPECT_FALSE(r.ok) << sub;
        EXPECT_EQ(r.message, QStringLiteral("Please Check, This Serial No Already Exist")) << sub;
        // Stands for a user who answered Yes to the repeated serial. The unit challan is then
        // stored, the despatch is refused all the same.
        in.serialConfirmed = true;
        EXPECT_EQ(saveHeader(ctx().compcn, in).ok, L(sub) == u"PUC") << sub;
    }
    EXPECT_EQ(count(L("select count(*) from tgdih")), 1);
    // The stored challan and the confirmed one both carry serial 4, while the despatch table above
    // still has its single row.
    EXPECT_EQ(count(L("select count(*) from tpuch where slno = 4")), 2);
}

// The same gstbook flag on two books has different results: the purchase asks for the debit
// account, stores it and remembers it in the book, while the despatch neither shows nor stores
// one.
TEST_F(GreyEntry, GstBookAsksTheSecondAccountOnlyWhereShown)
{
    ok("update mbook set gstbook = 1 where id in (1, 6)");
    auto pur = open("PUR", 1);
    EXPECT_TRUE(pur->family().askDbAc);
    EXPECT_TRUE(pur->isShown(L("invmas2")));
    fill(pur.get(), 12);
    pur->secondList->setSeleval(20);
    ASSERT_TRUE(pur->save()) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(count(QStringLiteral("select id_drcode from tpurh where uid = %1").arg(pur->invuid())), 20);
    // The account chosen is kept in the book row, where a book that does not ask has it cleared to
    // 0 by a save.
    EXPECT_EQ(count(L("select id_drhead from mbook where id = 1")), 20);
    // Without a debit account to choose the save stops.
    ok("update mas set id_mbook = 99");
    auto none = open("PUR", 1);
    fill(none.get(), 12);
    none->secondList->setSeleval(0);
    responder.clear();
    EXPECT_FALSE(none->save());
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().text, QStringLiteral("Error in Debit A/c, please check"));
    // A despatch shows none and stores none.
    auto pgd = open("PGD", 6);
    EXPECT_FALSE(pgd->family().askDbAc);
    fill(pgd.get(), 12);
    pgd->secondList->setSeleval(20);
    ASSERT_TRUE(pgd->save()) << qPrintable(responder.texts().join(u'\n'));
    // The two account columns are added up, so an id stored in either of them would give something
    // other than 0.
    EXPECT_EQ(count(QStringLiteral("select id_drcode + id_mas2 from tgdih where uid = %1").arg(pgd->invuid())), 0);
}

// ---- The lines area ------------------------------------------------------------------------

namespace {

// Adds what the lines of a voucher need: products, a tax category, the rights for the menu entry,
// two more books and a builder for stored vouchers. The line screens are replaced through the
// screen registry where a test only wants to see them called.
class GreyLines : public GreyEntry {
protected:
    void SetUp() override
    {
        // Must run before the inserts below, because it empties mbook and fills it again; books 9
        // and 10 would be lost the other way round.
        GreyEntry::SetUp();
        for (const char* t : {"tjbatchl", "topenl", "tgdrl", "tgdill", "tgdul", "tgduh", "tsodl", "tpurll", "mprd", "mmarka", "udata"})
            ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        ok("drop trigger if exists refuse_tgdil");
        ok("insert into mbook (id, book, name, type, bktype, retbus, booklock, gstbook, id_drhead) values "
           "(9, 'PGU', 'UNIT DESPATCH', 'P', 1, 0, '', 0, 0), (10, 'PUR', 'PROCESS PURCHASE', 'P', 2, 0, '', 0, 0)");
        ok("insert into mprd (id, name) values (1, 'POPLIN')");
        ok("insert into mstcat (id, name) values (1, 'GST 5%')");
        ok("insert into mmarka (id, name) values (1, 'STAR')");
        // Level 1 lets the tests delete lines. The test about missing rights lowers the level
        // itself and raises it again.
        rights(1);
        openDeleteWindow(3600);
        // The business type lives in the shared context and several tests change it, so the value
        // found here is put back in TearDown.
        busstype = ctx().busstype;
    }
    void TearDown() override
    {
        ctx().busstype = busstype;
        // The registered factories capture local variables of the test by reference. They must be
        // gone before another test can open a screen through them.
        clearScreens();
        GreyEntry::TearDown();
    }
    // Replaces the rights rows as a whole, so exactly one level is in force. The code 'greymenu'
    // has to match the menuid1 that open() hands over, or the screen would look up another entry.
    void rights(int level)
    {
        ok("delete from udata");
        ok(QStringLiteral("insert into udata (ucode, fcd, lv) values ('%1', 'greymenu', %2)").arg(ctx().usercd, QString::number(level)));
    }
    // A stored voucher `uid` of `book` in `header` with lines in `lines` ("euid baleno pcs pcsr
    // uid_buid uid_recuid" each).
    void voucher(const char* header, const char* lines, qint64 uid, qint64 book, const QStringList& rows)
    {
        ok(QStringLiteral("insert into %1 (uid, date, slno, id_mbook, id_mbrnch, id_mas) values (%2, '20240610', 4, %3, 1, 12)")
               .arg(L(header), QString::number(uid), QString::number(book)));
        // A value of '2' makes a debit note an amount-only one, which the PCR tests with stored
        // lines rely on.
        if (L(header) == u"tpurh") ok(QStringLiteral("update tpurh set crdtype = '2' where uid = %1").arg(uid));
        // Despatch lines keep neither a tax category nor pieces taken further.
        const bool despatch = L(lines) == u"tgdil";
        for (const QString& r : rows) {
            const QStringList v = r.split(u' ', Qt::SkipEmptyParts);
            // The bale number is cut from the unsplit text, so blanks behind it survive. "73 A   3
            // 0 0 0" gives "A" with two blanks, where the split list would give a bare "A". The
            // numbers are counted from the end of the row.
            const QString bale = r.section(u' ', 1, -5);
            // Each line gets 10 metres and an amount of 100, so a voucher of two lines comes to
            // 200. Despatch lines leave out the two extra columns and their values together, which
            // keeps the column and value lists the same length.
            ok(QStringLiteral("insert into %1 (euid, uid, id_mbook, id_mprd, id_mmarka, baleno, pcs, meter, amt, uid_buid, uid_recuid%2) "
                              "values (%3, %4, %5, 1, 1, '%6', %7, 10, 100, %8, %9%10)")
                   .arg(L(lines), despatch ? QString() : QStringLiteral(", id_mstcat, pcsr"), v[0], QString::number(uid),
                        QString::number(book), bale, v[v.size() - 4], v[v.size() - 2], v[v.size() - 1],
                        despatch ? QString() : QStringLiteral(", 1, ") + v[v.size() - 3]));
        }
    }
    // Joins title and text so that one comparison covers both. It gives an empty string when
    // nothing was shown, so a missing message fails the comparison instead of reading from an
    // empty list.
    QString shownLast() const
    {
        return responder.shown().isEmpty() ? QString() : responder.shown().last().title + u'|' + responder.shown().last().text;
    }
    int busstype = 1;
};

} // namespace

// Add and Edit open the line screen of the voucher's row through the screen registry, with the
// hand-over values of a new and of the current line.
TEST_F(GreyLines, LineScreensByCaseWithTheirHandOver)
{
    QString opened;
    HandOver seen;
    for (const char* p : {"inv\\invshow_newgrey_prdadd_scr_desa", "inv\\invshowgreyprdadd", "inv\\invshowgreysalesprdadd",
                          "inv\\invshowgdprdadd", "inv\\invshowgrey_puc_list_prdadd", "cost\\invshowpuc_prd_lot",
                          "inv\\invshowgreypuradd3", "inv\\invshowgreyprdadd_popl", "inv\\invshowgreypuradd2"})
        registerScreen(QStringLiteral("forms\\") + L(p), [&opened, &seen, p]() -> std::unique_ptr<QDialog> {
            opened = L(p);
            // The shared hand-over is copied at the moment of opening, because the entry may
            // change it again once the line screen returns.
            seen = handover();
            return nullptr;
        });
    // Settings are names separated by blanks. A crdtype of 0 leaves the box alone. The same
    // subtype appears several times because the business type, the kind of book or a setting leads
    // it to another screen.
    struct Case {
        const char* what;
        const char* sub;
        qint64 book;
        int busstype, crdtype;
        const char* settings;
        const char* screen;
    } cases[] = {
        {"amount-only debit note", "PCR", 5, 1, 2, "", "inv\\invshow_newgrey_prdadd_scr_desa"},
        {"item-wise debit note", "PCR", 5, 1, 1, "", "inv\\invshowgreyprdadd"},
        {"purchase in the grey business", "PUR", 1, 3, 0, "", "inv\\invshowgreysalesprdadd"},
        {"unit despatch", "PGU", 9, 1, 0, "", "inv\\invshowgdprdadd"},
        {"unit challan, inward list", "PUC", 3, 1, 0, "COSTCENTER INWRDLST_INSIP", "inv\\invshowgrey_puc_list_prdadd"},
        {"unit challan, lot-wise", "PUC", 3, 1, 0, "COSTCENTER COSTANDLOT", "cost\\invshowpuc_prd_lot"},
        {"job receipt, felt finish jobber", "PJR", 2, 6, 0, "", "inv\\invshowgreypuradd3"},
        {"process challan", "PIC", 4, 1, 0, "", "inv\\invshowgreyprdadd_popl"},
        {"process challan, cost centres", "PIC", 4, 1, 0, "COSTCENTER", "inv\\invshowgreyprdadd"},
        {"purchase of kind 1, GREYQLTFORGD 2", "PUR", 1, 1, 0, "GREYQLTFORGD", "inv\\invshowgreypuradd2"},
        {"purchase of kind 2, GREYQLTFORGD 2", "PUR", 10, 1, 0, "GREYQLTFORGD", "inv\\invshowgreyprdadd"},
        {"purchase of kind 1", "PUR", 1, 1, 0, "", "inv\\invshowgreyprdadd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearSettings();
        // GREYQLTFORGD holds a number, and the cases are about its value 2; the other names are
        // yes/no settings and are switched on.
        for (const QString& name : L(c.settings).split(u' ', Qt::SkipEmptyParts))
            setSetting(name, name == u"GREYQLTFORGD" ? SettingValue::number(Decimal(2)) : SettingValue::yesNo(true));
        ctx().busstype = c.busstype;
        for (const char* t : {"tpurh", "tpoph", "tpuch", "tgdih", "tgduh"}) ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        auto s = open(c.sub, c.book, -99, 1);
        ASSERT_TRUE(s);
        // The table counts the note types from 1 as the database does, the combo box from 0. The
        // choice is made before Save, so that the stored header carries it when Add looks for the
        // screen.
        if (c.crdtype) s->crdtypeBox->setCurrentIndex(c.crdtype - 1);
        fill(s.get(), 12);
        s->secondList->setSeleval(20);
        ASSERT_TRUE(s->save()) << qPrintable(responder.texts().join(u'\n'));
        opened.clear();
        s->btnAdd->click();
        EXPECT_EQ(opened, L(c.screen));
        // A line uid of -99 together with add mode marks a new line, the same convention open()
        // uses for a new voucher.
        EXPECT_EQ(seen.euid21, -99);
        EXPECT_TRUE(seen.addmode21);
        EXPECT_EQ(seen.bksubtype21, L(c.sub));
        EXPECT_EQ(seen.invItemLimit21, 0);
        EXPECT_EQ(seen.callFromForm1.data(), s.get());
        // The calling form's name is filled for the amount-only note and must be empty elsewhere,
        // so a name left from the case before would be caught here.
        EXPECT_EQ(seen.CallFormName, c.crdtype == 2 ? QStringLiteral("invshowgreyadd") : QString());
    }
    // Edit of a job receipt line: taken further by an opening it is handed over as linked.
    clearSettings();
    ctx().busstype = 1;
    voucher("tpurh", "tpurl", 60, 2, {L("61 A 2 0 0 0"), L("62 B 2 0 0 0")});
    ok("insert into topenl (euid, uid, uid_recuid) values (1, 1, 61)");
    auto s = open("PJR", 2, 60);
    ASSERT_TRUE(s);
    for (qint64 line : {61, 62}) {
        s->setCurrentLine(line);
        opened.clear();
        s->btnEdit->click();
        EXPECT_EQ(opened, L("inv\\invshowgreyprdadd"));
        EXPECT_EQ(seen.euid21, line);
        EXPECT_EQ(seen.uid21, 60);
        EXPECT_FALSE(seen.addmode21);
        EXPECT_EQ(seen.EntryCrossedLinkd, line == 61) << line;
    }
}

// Checks the column headings for the different kinds of voucher, then what the grid lists and
// totals for stored lines, including lines whose master rows are missing.
TEST_F(GreyLines, GridByCase)
{
    struct Heads {
        const char* what;
        const char* sub;
        qint64 book;
        int busstype, crdtype;
        bool costcenter;
        const char* heads;
    } heads[] = {
        {"1, purchase in the grey business", "PUR", 1, 3, 0, false, "Product,Bale No,Pcs/Than,Gross Meter,Fold,Meter,Rate,Amount"},
        {"2, amount-only note", "PCR", 5, 1, 2, false, "Description,HSN/SAC,Amount,GST"},
        {"5, despatch", "PGD", 6, 1, 0, false, "Product,Bale/Chalan ,LOT No,Pcs,Cut,Meter,Party"},
        {"6, despatch, cost centres", "PGD", 6, 1, 0, true, "Product,Marka,Bale/Challan,Lot No,Pcs,Cut,Meter,Party"},
        {"7, job receipt, cost centres", "PJR", 2, 1, 0, true, "Product,Marka,Bale No,Lot No.,Pcs,Cut,Meter,Report Meter"},
        {"12, job receipt", "PJR", 2, 1, 0, false, "Product,Bale No,Lot No.,Pcs,Cut,Meter,Price On,Price,GD"},
    };
    for (const Heads& h : heads) {
        SCOPED_TRACE(h.what);
        yes("COSTCENTER", h.costcenter);
        ctx().busstype = h.busstype;
        auto s = open(h.sub, h.book, -99, 1);
        ASSERT_TRUE(s);
        if (h.crdtype) s->crdtypeBox->setCurrentIndex(h.crdtype - 1);
        // The note type was set after the screen was built, so the grid is rebuilt to take its
        // headings from it.
        s->rebuildLineGrid();
        EXPECT_EQ(s->grid->colsheading, L(h.heads));
    }
    clearSettings();
    ctx().busstype = 1;
    // An empty grid: one bale, and the pages and the deal button wait for a line.
    auto empty = open("PUR", 1);
    empty->rebuildLineGrid();
    EXPECT_EQ(empty->lines()->totalBales(), 1);
    EXPECT_FALSE(empty->lines()->panel->isEnabled());
    EXPECT_FALSE(empty->lines()->pages->isTabEnabled(1));
    EXPECT_FALSE(empty->isShown(L("lblSouda")));
    // Bales A, B, A (trailing blanks ignored) are three; the line with pieces taken further
    // shows "$"; a line whose tax category is gone is listed with its name blank.
    voucher("tpurh", "tpurl", 70, 1, {L("71 A 2 0 0 0"), L("72 B 1 1 0 0"), L("73 A   3 0 0 0")});
    // No tax category has id 99, so a query that insisted on a match would lose this line. It must
    // be listed with an empty tax name.
    ok("update tpurl set id_mstcat = 99 where euid = 73");
    auto s = open("PUR", 1, 70);
    ASSERT_TRUE(s);
    ResultSet* r = rs(QStringLiteral("ilnsdespadd"));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->rowCount(), 3);
    EXPECT_EQ(s->lines()->totalBales(), 3);
    // 2, 1 and 3 pieces make 6.
    EXPECT_EQ(s->lines()->totalPcs().toString(2), QStringLiteral("6.00"));
    // The column number comes from the position of the heading, so the check follows the layout.
    // The fields are named c1, c2 and so on, hence the 1 added to the zero-based position.
    const int gd = int(s->grid->colsheading.split(u',').indexOf(QStringLiteral("GD"))) + 1;
    const int tax = int(s->grid->colsheading.split(u',').indexOf(QStringLiteral("Tax"))) + 1;
    QStringList marks, taxes;
    for (int i = 1; i <= 3; ++i) {
        marks << r->valueAt(i, QStringLiteral("c") + QString::number(gd)).toString().trimmed();
        taxes << r->valueAt(i, QStringLiteral("c") + QString::number(tax)).toString().trimmed();
    }
    EXPECT_EQ(marks, QStringList({QString(), QStringLiteral("$"), QString()}));
    EXPECT_EQ(taxes, QStringList({QStringLiteral("GST 5%"), QStringLiteral("GST 5%"), QString()}));
    EXPECT_TRUE(s->lines()->panel->isEnabled());
    EXPECT_TRUE(s->lines()->pages->isTabEnabled(1));
    EXPECT_TRUE(s->footerPages->isEnabled());
    EXPECT_TRUE(s->isShown(L("lblSouda")));
    EXPECT_EQ(s->soudaLabel->text().left(12), QStringLiteral("Grey Souda :"));
    EXPECT_TRUE(s->soudaButton->isEnabled());
    // An amount-only note counts neither pieces, meters nor bales.
    voucher("tpurh", "tpurl", 80, 5, {L("81 A 2 0 0 0"), L("82 B 1 0 0 0")});
    auto note = open("PCR", 5, 80);
    ASSERT_TRUE(note);
    // The lines do hold 2 and 1 pieces and 10 metres each, yet the totals must be 0 because the
    // note is about amounts. Its two lines of 100 give the 200.00, and the bales stay at 1 as in
    // an empty grid.
    EXPECT_EQ(note->lines()->totalPcs().toString(2), QStringLiteral("0.00"));
    EXPECT_EQ(note->lines()->totalMeter().toString(2), QStringLiteral("0.00"));
    EXPECT_EQ(note->lines()->totalBales(), 1);
    EXPECT_EQ(note->lines()->totalAmount().toString(2), QStringLiteral("200.00"));
    // A job receipt under cost centres whose marka is gone still lists the line.
    yes("COSTCENTER", true);
    voucher("tpurh", "tpurl", 60, 2, {L("61 A 2 0 0 0")});
    ok("delete from mmarka");
    auto job = open("PJR", 2, 60);
    ASSERT_TRUE(job);
    r = rs(QStringLiteral("ilnsdespadd"));
    ASSERT_EQ(r->rowCount(), 1);
    // Under cost centres the first column is the product and the second the marka, so the product
    // must still be there while the marka is blank.
    EXPECT_EQ(r->valueAt(1, QStringLiteral("c1")).toString(), QStringLiteral("POPLIN"));
    EXPECT_EQ(r->valueAt(1, QStringLiteral("c2")).toString(), QString());
}

// Del stops at the first check that refuses, in their order, and deletes nothing.
TEST_F(GreyLines, DeleteChecksInOrder)
{
    // With a single line the answers Yes and No lead to the same message, since a voucher must
    // keep one. The bill line is refused for its uid_buid of 5, the inward line and the deal for
    // one piece taken further.
    struct Case {
        const char* what;
        const char* sub;
        qint64 book;
        const char *header, *lines;
        QStringList rows;
        // For the process challans the setup stores serial 15 before 12, yet the message lists 12
        // first, with the blank behind CH-7 cut off. The third tpopl row names book 4 instead of 6
        // and adds nothing to the list.
        const char *setup, *setting;
        QList<msg::Answer> answers;
        const char* shown;
    } cases[] = {
        {"one line, Yes", "PUR", 1, "tpurh", "tpurl", {L("71 A 2 0 0 0")}, "", "", {msg::Answer::Yes},
         "ZAV:Report|At Least One item require in Voucher, If you want to delete complete Voucher. Please Exit and delete by F4"},
        {"one line, No", "PUR", 1, "tpurh", "tpurl", {L("71 A 2 0 0 0")}, "", "", {msg::Answer::No},
         "ZAV:Report|At Least One item require in Voucher, If you want to delete complete Voucher. Please Exit and delete by F4"},
        {"job lot in a batch packing slip", "PJR", 2, "tpurh", "tpurl", {L("71 A 2 0 0 0"), L("72 B 2 0 0 0")},
         "insert into tjbatchl (euid, uid, uid_recuid) values (1, 1, 71)", "", {}, "ZAV:Error|Job /Lot Linked to Batch Packing Slip"},
        {"process challans", "PGD", 6, "tgdih", "tgdil", {L("71 A 2 0 0 0"), L("72 B 2 0 0 0")},
         "insert into tpoph (uid, slno, bn, date) values (1, 15, 'CH-9', '20240606'), (2, 12, 'CH-7 ', '20240605'); "
         "insert into tpopl (euid, uid, id_mbook_rec, recuid) values (1, 1, 6, 71), (2, 2, 6, 71), (3, 2, 4, 71)",
         "LOTPROCIN", {}, "ZAV:Error|Process Challan Found= {12(CH-7) Date:05/06/2024},{15(CH-9) Date:06/06/2024}"},
        {"bill line of a challan", "PUR", 1, "tpurh", "tpurl", {L("71 A 2 0 5 0"), L("72 B 2 0 0 0")}, "", "", {},
         "ZAV:Error|Entry Linked From Challan, Can't Delete"},
        {"inward with pieces despatched", "PHR", 7, "tpurh", "tpurl", {L("71 A 2 1 0 0"), L("72 B 2 0 0 0")}, "", "", {},
         "ZAV:Error|Entry Linked in G.D., Can't Delete"},
        {"deal with pieces purchased", "PSD", 8, "tsodh", "tsodl", {L("71 A 2 1 0 0"), L("72 B 2 0 0 0")}, "", "", {},
         "ZAV:Error|Souda Linked in Purchase, Can't Delete"},
        {"the question answered No", "PUR", 1, "tpurh", "tpurl", {L("71 A 2 0 0 0"), L("72 B 2 0 0 0")}, "", "", {msg::Answer::No},
         "ZAV:Report|Are Sure to Delete Entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearSettings();
        for (const char* t : {"tpurh", "tpurl", "tgdih", "tgdil", "tsodh", "tsodl", "tpoph", "tpopl", "tjbatchl"})
            ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        if (*c.setting) yes(c.setting, true);
        voucher(c.header, c.lines, 70, c.book, c.rows);
        if (*c.setup) ok(c.setup);
        auto s = open(c.sub, c.book, 70);
        ASSERT_TRUE(s);
        s->setCurrentLine(71);
        responder.clear();
        for (msg::Answer a : c.answers) responder.push(a);
        s->btnDelete->click();
        EXPECT_EQ(shownLast(), L(c.shown));
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1").arg(L(c.lines))), c.rows.size());
    }
}

// A despatch line of 4 taken from a receipt, deleted from the entry: the receipt has its
// pieces back. Without the rights, or when the server refuses, nothing changes.
TEST_F(GreyLines, DeleteGivesThePiecesBack)
{
    voucher("tpurh", "tpurl", 500, 1, {L("1 R 10 0 0 0")});
    voucher("tgdih", "tgdil", 70, 6, {L("71 A 4 0 0 1"), L("72 B 2 0 0 999999999")});
    ok("update tpurl set pcsr = 4 where euid = 1");
    auto s = open("PGD", 6, 70);
    ASSERT_TRUE(s);
    // concat turns the decimal into text, so the comparison sees the two decimal places as stored.
    const auto receipt = [this] { return text(QStringLiteral("select concat(pcsr, '') from tpurl where euid = 1")); };
    // Level 3 and no authorisation.
    rights(3);
    s->setCurrentLine(71);
    responder.push({msg::Answer::No});
    s->btnDelete->click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from tgdil")), 2);
    rights(1);
    // The server refuses: its message, nothing changed.
    ok("create trigger refuse_tgdil before delete on tgdil for each row signal sqlstate '45000' set message_text = 'line is audited'");
    responder.clear();
    responder.push({msg::Answer::Yes});
    s->btnDelete->click();
    // Dropped before the checks, so the second attempt below runs against the same data with
    // nothing in its way.
    ok("drop trigger refuse_tgdil");
    EXPECT_TRUE(shownLast().contains(QStringLiteral("line is audited"))) << qPrintable(shownLast());
    EXPECT_EQ(receipt(), QStringLiteral("4.00"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from tgdil")), 2);
    responder.push({msg::Answer::Yes});
    s->btnDelete->click();
    EXPECT_EQ(receipt(), QStringLiteral("0.00"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from tgdil")), 1);
    EXPECT_EQ(s->lines()->lineCount(), 1);
    // The deleted line was the current one, so the remaining line, 72, must take its place.
    EXPECT_EQ(s->currentLine(), 72);
}

// As a user meets a stored purchase: its lines listed, the deal label and button shown, Del on
// the keyboard asking before it deletes.
TEST_F(GreyLines, OnShowWithLines)
{
    voucher("tpurh", "tpurl", 70, 1, {L("71 A 2 0 0 0"), L("72 B 3 1 0 0")});
    auto s = open("PUR", 1, 70);
    ASSERT_TRUE(s);
    s->resize(1366, 700);
    s->show();
    QApplication::setActiveWindow(s.get());
    s->grid->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(s->soudaLabel->isVisible());
    EXPECT_TRUE(s->soudaButton->isVisible());
    EXPECT_EQ(s->grid->model()->rowCount(), 2);
    if (const QString shots = qEnvironmentVariable("ZAV_SCREENSHOT_DIR"); !shots.isEmpty()) {
        s->move(0, 0);
        QTest::qWait(400);
        s->grab().save(shots + QStringLiteral("/invshowgreyadd-lines.png"));
    }
    responder.push({msg::Answer::No});
    // F4 on the grid does what the Del button does. The answer No was queued beforehand, so the
    // question appears and both lines stay.
    QTest::keyClick(s->grid, Qt::Key_F4);
    EXPECT_EQ(shownLast(), QStringLiteral("ZAV:Report|Are Sure to Delete Entry"));
    EXPECT_EQ(count(L("select count(*) from tpurl")), 2);
}

// A line saved by the real line screen hands back to the entry: its grid lists the new line as
// the current one. The edit's trace of open sets follows the line screen.
TEST_F(GreyLines, SavedLineHandsBackToTheEntry)
{
    // This table is not emptied by SetUp, so group 4 may be there from an earlier run; the insert
    // then updates it instead of failing on the key.
    ok("insert into mgrp (id, name, hsncode) values (4, 'GREY', '5208') on duplicate key update hsncode = '5208'");
    // The line's tax type comes from its product (a new line is never given the list's first).
    ok("update mprd set cut = 2.5, id_mgrp = 4, price = 12, priceon = 'M', id_mstcat = 1 where id = 1");
    ok("update mstcat set pursal = 'P', ftype = 'A' where id = 1");
    voucher("tpurh", "tpurl", 70, 1, {L("71 A 2 0 0 0")});
    QString refusal;
    // Instead of showing a window, the factory fills and saves a real line screen and returns
    // null. To the entry this looks like a line screen that has already been closed, and it has to
    // pick up the new line from the database and the hand-over.
    registerScreen(QStringLiteral("forms\\inv\\invshowgreyprdadd"), [&refusal]() -> std::unique_ptr<QDialog> {
        auto line = std::make_unique<invshowgreyprdadd>();
        if (!line->Load()) return nullptr;
        line->prepare();
        line->product()->setSeleval(1);
        line->productLeft(false);
        line->setNumber(QStringLiteral("pcs"), Decimal(4));
        // The amounts are calculated after the pieces are set and before Save, as they would be
        // when the boxes are left in turn.
        line->cmdAmtCal();
        if (!line->save()) refusal = QStringLiteral("refused");
        return nullptr;
    });
    auto s = open("PUR", 1, 70);
    ASSERT_TRUE(s);
    s->btnAdd->click();
    ASSERT_TRUE(refusal.isEmpty()) << qPrintable(responder.texts().join(u'\n'));
    // The new line has the highest euid of the voucher. It must be the current line, so the user
    // comes back to what was just entered.
    const qint64 added = count(L("select max(euid) from tpurl where uid = 70"));
    EXPECT_GT(added, 71);
    EXPECT_EQ(s->lines()->lineCount(), 2);
    EXPECT_EQ(s->currentLine(), added);
    // The 2 pieces stored beforehand and the 4 entered here make 6.
    EXPECT_EQ(s->lines()->totalPcs().toString(2), QStringLiteral("6.00"));
    // Edit writes the trace after the screen.
    QFile::remove(QDir(ctx().progdir).filePath(QStringLiteral("invpurgretaddprd.txt")));
    registerScreen(QStringLiteral("forms\\inv\\invshowgreyprdadd"), []() -> std::unique_ptr<QDialog> { return nullptr; });
    s->btnEdit->click();
    QFile trace(QDir(ctx().progdir).filePath(QStringLiteral("invpurgretaddprd.txt")));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(trace.readAll()).contains(QStringLiteral("ilnsdespadd"), Qt::CaseInsensitive));
}

// The footer's calculation from the screen: a changed amount and every leave of the transporter
// list write and post the bill; the page shows what it came to. Pictures of both footer pages.
TEST_F(GreyLines, FooterCalculatesAndPostsFromTheScreen)
{
    // A type 'T' at 5 percent with its accounts set gives the footer something to tax and to post.
    // It has to be in place before the voucher is opened.
    ok("update mstcat set ftype = 'T', strate = 5, id_masp = 20, id_mast = 20 where id = 1");
    voucher("tpurh", "tpurl", 70, 1, {L("71 A 2 0 0 0"), L("72 B 3 0 0 0")});
    ok("update tpurh set billamt = 200, id_mtpt = 5, id_drcode = 20 where uid = 70");
    auto s = open("PUR", 1, 70);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->amounts->purdtl->isVisibleTo(s.get()));
    EXPECT_EQ(s->amounts->totPcs->text(), L("5.00"));
    // Leaving the box compares the value with the old one. Storing the 0 first and then setting 10
    // makes the leave see a change, as typing would.
    s->amounts->addamt->oldvalue = s->amounts->addamt->value();
    s->amounts->addamt->setValue(QVariant::fromValue(Decimal(10)));
    s->amounts->addamt->onLostevent();
    ASSERT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'\n'));
    // 210.00 taxed at 5 % (no GST date: no halves) is 220.50; a bill of whole rupees rounds it to 221.
    EXPECT_EQ(text(L("select concat_ws(',', addamt, lstamt, roamt, netamt) from tpurh where uid = 70")), L("10.00,10.50,0.50,221.00"));
    EXPECT_EQ(s->amounts->netamt->text(), L("221.00"));
    // The difference is the net of 221 less the bill amount of 200.
    EXPECT_EQ(s->amounts->bnd->text(), L("21.00"));
    // Both lines have the same tax category, so they are taxed together in one row.
    EXPECT_EQ(s->amounts->taxList->model()->rowCount(), 1);
    EXPECT_EQ(count(L("select count(*) from tpurh2 where uid = 70")), 1);
    EXPECT_GT(count(L("select count(*) from zlgr where uid = 70")), 0);
    // Leaving the transporter unchanged posts once more.
    ok("delete from zlgr");
    s->transportList->onLeave();
    EXPECT_GT(count(L("select count(*) from zlgr where uid = 70")), 0);
    if (const QString shots = qEnvironmentVariable("ZAV_SCREENSHOT_DIR"); !shots.isEmpty()) {
        s->resize(1366, 740);
        s->move(0, 0);
        s->show();
        QApplication::setActiveWindow(s.get());
        for (int page = 0; page < 2; ++page) {
            s->footerPages->setCurrentIndex(page);
            if (page == 1) s->balesBox->setFocus();   // the transporter list's drop-down closed
            QTest::qWait(400);
            s->grab().save(shots + (page == 0 ? L("/invshowgreyadd-amounts.png") : L("/invshowgreyadd-lrdetails.png")));
        }
    }
}

// A purchase is posted from its Bill Amount: leaving one of 0 is refused naming the box, and one
// that differs from the lines' net (Bill Diff. 21,000) is asked about before it is left. Each
// refusal keeps the screen as typed and the books as they were.
TEST_F(GreyLines, ABillAmountOfZeroIsRefusedAndADifferenceAskedBeforeLeaving)
{
    voucher("tpurh", "tpurl", 70, 1, {L("71 A 2 0 0 0")});
    // The line amount is set to 52,500 so that a bill of 31,500 leaves the difference of 21,000
    // that the question names.
    ok("update tpurl set amt = 52500 where uid = 70");
    ok("update tpurh set id_drcode = 20, id_magt = 1 where uid = 70");
    auto s = open("PUR", 1, 70);
    ASSERT_TRUE(s);
    s->show();
    QApplication::setActiveWindow(s.get());
    // Taken before the first Exit, so the refusal can be shown to leave the ledger as it was,
    // whatever opening the voucher had posted.
    const qint64 posted = count(L("select count(*) from zlgr where uid = 70"));
    responder.clear();
    s->btnExit->click();
    EXPECT_EQ(shownLast(), L("ZAV:Error|Bill Amount can not be Zero, the bill is posted from it"));
    EXPECT_TRUE(s->isVisible());
    EXPECT_TRUE(s->billAmtBox->hasFocus());
    EXPECT_EQ(gst + tds, 0);
    EXPECT_EQ(count(L("select count(*) from zlgr where uid = 70")), posted);

    // The refusal has put the cursor into the Bill Amount, so the keys go straight there; Tab then
    // leaves the box as a user would.
    QTest::keyClicks(s->billAmtBox, "31500");
    QTest::keyClick(s->billAmtBox, Qt::Key_Tab);
    // The calculation refreshes the difference shown: 52,500 less 31,500 is 21,000.
    ASSERT_TRUE(s->cmdcalc()) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(s->amounts->bnd->text(), L("21,000.00"));
    responder.clear();
    responder.push(msg::Answer::No);
    s->btnExit->click();
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().text, L("Bill Amount differs from the Net Amount by 21,000.00, post the bill from the Bill Amount ?"));
    EXPECT_EQ(responder.shown().last().icon, msg::Icon::Question);
    EXPECT_TRUE(s->isVisible());
    // No must keep what was typed. Losing it would send the user back to the 0 that was refused
    // before.
    EXPECT_EQ(s->billAmtBox->value().value<Decimal>(), Decimal(31500));
    EXPECT_EQ(gst + tds, 0);
    responder.push(msg::Answer::Yes);
    s->btnExit->click();
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(gst, 1);
    EXPECT_EQ(tds, 1);
}

// The transport page stores by group: the bill group without the freight, the movement group
// with it in whole rupees, a deal nothing; an empty L.R. date is stored as 01/01/1990.
TEST_F(GreyLines, TransportPageStoresByGroup)
{
    voucher("tpurh", "tpurl", 70, 1, {L("71 A 2 0 0 0")});
    voucher("tpurh", "tpurl", 60, 2, {L("61 C 2 0 0 0")});
    // The deal starts with a vehicle number of its own. Finding OLD afterwards shows that the
    // transport page wrote nothing to it, although the same values were set on the screen.
    ok("insert into tsodh (uid, date, slno, id_mbook, id_mbrnch, id_mas, vehno) values (80, '20240610', 1, 8, 1, 12, 'OLD')");
    struct Case {
        const char* sub;
        qint64 book, uid;
        const char* header;
        const char* stored;
    } cases[] = {
        {"PUR", 1, 70, "tpurh", "13|LR9|1990-01-01|0.00|GJ 1|first"},
        {"PJR", 2, 60, "tpurh", "13|LR9|1990-01-01|1251.00|GJ 1|first"},
        {"PSD", 8, 80, "tsodh", "0||1990-12-31|0.00|OLD|"},
    };
    for (const Case& c : cases) {
        auto s = open(c.sub, c.book, c.uid);
        ASSERT_TRUE(s) << c.sub;
        // 12.50 bales are stored as 13. The freight of 1250.600 becomes 1251.00 for the job
        // receipt and stays 0.00 for the purchase, which does not keep it.
        s->balesBox->setValue(QVariant::fromValue(Decimal::fromString(L("12.50"))));
        s->grnoBox->setText(L("LR9"));
        s->grdtBox->setValue(QDate());
        s->tptfretBox->setValue(QVariant::fromValue(Decimal::fromString(L("1250.600"))));
        s->vehnoBox->setText(L("GJ 1"));
        s->remarkBox->setText(L("first"));
        // Save is not called here: the calculation alone has to write the page to the header.
        s->cmdcalc();
        EXPECT_EQ(text(QStringLiteral("select concat_ws('|', nobales, grno, grdt, tptfret, vehno, remark) from %1 where uid = %2")
                           .arg(L(c.header), QString::number(c.uid))),
                  L(c.stored))
            << c.sub << qPrintable(responder.texts().join(u'\n'));
    }
    // Opened again, the date box shows 01/01/1990 and not a blank, because that is the value an
    // empty date is stored as.
    auto again = open("PUR", 1, 70);
    EXPECT_EQ(again->grdtBox->text(), L("01/01/1990"));
    EXPECT_EQ(again->grnoBox->text(), L("LR9"));
}

// Enter out of the second remark line finishes a saved voucher: No to "Exit From Entry" runs
// GST then TDS once and goes back to the party, Yes once through Exit; an unsaved one neither.
TEST_F(GreyLines, SecondRemarkFinishesTheVoucher)
{
    voucher("tpurh", "tpurl", 70, 1, {L("71 A 2 0 0 0")});
    // The bill equals the net of the one line, 100, so Exit does not ask about a difference, which
    // would use up the queued answer.
    ok("update tpurh set billamt = 100, netamt = 100 where uid = 70");
    {
        // This voucher has not been saved, so there is nothing to finish: no question, no
        // calculation.
        auto fresh = open("PUR", 1);
        fresh->remarkFinished();
        EXPECT_TRUE(responder.shown().isEmpty());
        EXPECT_EQ(gst + tds, 0);
    }
    auto s = open("PUR", 1, 70);
    ASSERT_TRUE(s);
    s->show();
    QApplication::setActiveWindow(s.get());
    s->footerPages->setCurrentWidget(s->lrPage);
    s->remarkbBox->setFocus();
    responder.push(msg::Answer::No);
    QTest::keyClick(s->remarkbBox, Qt::Key_Return);
    EXPECT_EQ(shownLast(), L("ZAV:Alert|Exit From Entry"));
    EXPECT_EQ(gst, 1);
    EXPECT_EQ(tds, 1);
    EXPECT_EQ(s->footerPages->currentIndex(), 0);
    QWidget* f = QApplication::focusWidget();
    // The focus may be on an inner widget of the lookup, so a child of the party list counts as
    // the party too.
    EXPECT_TRUE(f == s->partyList || s->partyList->isAncestorOf(f));
    responder.push(msg::Answer::Yes);
    s->remarkFinished();
    // The counters stood at 1 after the No, so 2 means one more run. Exit must not calculate a
    // second time after the remark has started it.
    EXPECT_EQ(gst, 2);
    EXPECT_EQ(tds, 2);
    EXPECT_FALSE(s->isVisible());
}

// Vouchers added one after another: Yes to the new-entry question out of the second remark runs
// GST and TDS once and starts the next voucher with the L.R. number, vehicle number and freight
// the page showed; the remarks and bales start empty.
TEST_F(GreyLines, NextVoucherKeepsTheLorryReceiptNumberAndVehicle)
{
    auto s = open("PUR", 1);
    fill(s.get(), 12);
    // The bill of 100 matches the line of 100 inserted below, so no question about a difference
    // comes before the one for a new entry.
    s->billAmtBox->setValue(QVariant::fromValue(Decimal(100)));
    ASSERT_TRUE(s->save()) << qPrintable(responder.texts().join(u'\n'));
    ok(QStringLiteral("insert into tpurl (uid, pcs, amt, id_mstcat) values (%1, 2, 100, 1)").arg(s->invuid()));
    s->grnoBox->setText(L("LR5"));
    s->vehnoBox->setText(L("GJ 9"));
    s->tptfretBox->setValue(QVariant::fromValue(Decimal(40)));
    s->remarkBox->setText(L("first"));
    s->balesBox->setValue(QVariant::fromValue(Decimal(3)));
    responder.push(msg::Answer::Yes);
    s->remarkFinished();
    EXPECT_EQ(shownLast(), L("ZAV:Alert|Add New Entry? (YES-New Entry) (NO-Exit)"));
    EXPECT_EQ(gst, 1);
    EXPECT_EQ(tds, 1);
    EXPECT_TRUE(s->addmode());
    // These three are carried over from the page as typed; they had not been saved with the first
    // voucher before the question.
    EXPECT_EQ(s->grnoBox->text(), L("LR5"));
    EXPECT_EQ(s->vehnoBox->text(), L("GJ 9"));
    EXPECT_EQ(s->tptfretBox->value().value<Decimal>(), Decimal(40));
    EXPECT_TRUE(s->remarkBox->text().isEmpty());
    EXPECT_TRUE(s->balesBox->value().value<Decimal>().isZero());
    EXPECT_EQ(s->amounts->netamt->text(), L("0.00"));
}

// A unit challan of lot-wise working: Add opens the lot item window, whose save runs the entry's
// own calculation inside its transaction; the line then carries the header's unit, parties and
// number, and the entry lists it.
TEST_F(GreyLines, LotItemWindowSavesThroughTheEntry)
{
    yes("COSTCENTER", true);
    yes("COSTANDLOT", true);
    setSetting(L("STKSTRTDT"), SettingValue::date(QDate()));
    for (const char* t : {"tjgrpt", "tpurll", "tgdull", "tpucll", "mcharg", "tmarka"}) ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    ok("update mmarka set id_mprd = 1");
    ok("update mstcat set pursal = 'S', ftype = 'A'");
    ok("insert into mcharg (id, name, rate) values (7, 'DYEING', 9)");
    ok("insert into tjgrpt (uid, lotno, id_mas, id_mprd, id_mmarka, `date`, rptno) values (900, '12', 12, 1, 1, '20240405', 1)");
    ok("insert into tpurll (eruid, euid, uid, pcsno, pcs, meter, uid_rptuid, lotno, id_mprd, id_mmarka) values "
       "(1, 1000, 100, 1, 1, 100, 900, '12', 1, 1), (2, 1000, 100, 2, 1, 100, 900, '12', 1, 1)");
    ok("insert into tgduh (uid, date, slno, id_mbook, id_mas) values (200, '20240410', 1, 9, 1)");
    ok("insert into tgdul (euid, uid, id_mbook, `date`, id_mas, id_mas2, id_mprd, id_mmarka, pcs, meter, bn, id_mbrnch) values "
       "(2000, 200, 9, '20240410', 1, 12, 1, 1, 2, 200, 'D1', 1)");
    ok("insert into tgdull (eruid, euid, uid, pcsno, pcs, meter, uid_rptuid, lotno, id_mprd, id_mmarka) values "
       "(11, 2000, 200, 1, 1, 100, 900, '12', 1, 1), (12, 2000, 200, 2, 1, 100, 900, '12', 1, 1)");
    // Stands for the user in the stock window: the first row is set to piece 2 and the change is
    // announced as the grid would do it.
    registerScreen(invmtr_lotissueadd_gd::kUnitChallan, []() -> std::unique_ptr<QDialog> {
        auto g = std::make_unique<invmtr_lotissueadd_gd>(invmtr_lotissueadd_gd::Stock::UnitChallan);
        if (!g->Load()) return nullptr;
        ResultSet* t = rs(invshowgdprdadd::kScratch);
        t->go(1);
        t->setValue(L("pcsno"), QVariant::fromValue(Decimal(2)));
        EXPECT_TRUE(g->cellChanged(0, 1));
        // The window is returned to the code that shows it, so it cannot be accepted yet. The zero
        // timer fires once its event loop runs and closes it then.
        QTimer::singleShot(0, g.get(), &QDialog::accept);
        return g;
    });
    // Starts as a failure text. If Add never opens the lot window, the text stays and the check
    // after the click reports it.
    QString refusal = L("not opened");
    registerScreen(invshowpuc_prd_lot::kModule, [&refusal]() -> std::unique_ptr<QDialog> {
        auto line = std::make_unique<invshowpuc_prd_lot>();
        if (!line->Load()) return nullptr;
        line->prepare();
        line->product()->setSeleval(1);
        line->productLeft(false);
        line->taxType()->setSeleval(1);
        line->list(L("markalst"))->setSeleval(1);
        line->list(L("chrglst"))->setSeleval(7);
        line->setNumber(L("price"), Decimal(10));
        line->setText(L("lotno"), L("12"));
        // lotLeft gives back the reason a lot is refused, or an empty text when it fits. Save is
        // tried only in the second case, so the first reason is the one reported.
        refusal = line->lotLeft();
        line->pieceDetails();
        if (refusal.isEmpty() && !line->save()) refusal = L("refused");
        return nullptr;
    });
    auto s = open("PUC", 3, -99, 1);
    ASSERT_TRUE(s);
    fill(s.get(), 12);
    s->secondList->setSeleval(20);
    ASSERT_TRUE(s->save()) << qPrintable(responder.texts().join(u'\n'));
    const QString uid = QString::number(s->invuid());
    // The lot is of the challan's goods-of party.
    const QString header = text(QStringLiteral("select concat_ws('|', id_munit, id_mas, id_mas2, trim(slno)) from tpuch where uid = %1").arg(uid));
    const QString owner = header.section(u'|', 2, 2);
    // The stock rows were stored before the challan. They are now given the goods-of party that
    // the header really holds, because the lot is looked up for that party.
    ok(QStringLiteral("update tjgrpt set id_mas = %1").arg(owner));
    ok(QStringLiteral("update tgdul set id_mas2 = %1").arg(owner));
    s->btnAdd->click();
    ASSERT_TRUE(refusal.isEmpty()) << qPrintable(refusal + u'|' + responder.texts().join(u'\n'));
    // The line must repeat the header's unit, both parties and serial number, so the same four
    // values are joined in the same order and compared as one text.
    EXPECT_EQ(text(QStringLiteral("select concat_ws('|', id_munit, id_mas, id_mas2, trim(psno)) from tpucl where uid = %1").arg(uid)), header);
    // One piece at a price of 10 makes 10.00; its 100 metres do not enter the amount.
    EXPECT_EQ(text(QStringLiteral("select concat_ws('|', pcs, amt, lotno) from tpucl where uid = %1").arg(uid)), L("1.00|10.00|12"));
    EXPECT_EQ(text(L("select group_concat(pcsno) from tpucll")), L("2"));
    EXPECT_EQ(s->lines()->lineCount(), 1);
    EXPECT_EQ(s->currentLine(), count(QStringLiteral("select euid from tpucl where uid = %1").arg(uid)));
}

// A unit challan's party list follows its unit box from the start: other units while it is
// ticked (the unit's default), accounts once it is cleared; what was chosen is stored with the
// box and shown again on edit, "Rec.From" with it, and a challan without "Rec.From" keeps none.
TEST_F(GreyEntry, AUnitChallanIssuesToWhatItsUnitBoxChooses)
{
    // With unitch set, the unit's new challans start with the box ticked. The third unit gives the
    // list two others to offer, since the challan's own unit, 1, is not among them.
    ok("update munit set unitch = 1 where id = 1");
    ok("insert into munit (id, name, utype, unitch) values (3, 'UNIT THREE', 1, 0)");
    // Reads the names from the result set behind the party list, so it shows what the list offers
    // and not just the row chosen.
    const auto rows = [](invshowgreyadd* s) {
        QStringList names;
        if (ResultSet* r = rs(s->partyList->source))
            for (int i = 1; i <= r->rowCount(); ++i) names << r->valueAt(i, L("name")).toString().trimmed();
        return names.join(u',');
    };
    struct Case {
        bool untick;
        qint64 party, recFrom;
        const char *rowsShown, *issuedTo, *recFromShown;
    } cases[] = {
        {false, 3, 12, "UNIT THREE,UNIT TWO", "UNIT THREE", "RAM TEXTILES"},
        {true, 10, 0, "AMBIKA MILLS,LOCKED MILLS,RAM TEXTILES", "AMBIKA MILLS", ""},
    };
    for (const Case& c : cases) {
        const std::string at = c.untick ? "cleared" : "ticked";
        auto s = open("PUC", 3, -99, 1);
        ASSERT_TRUE(s) << at;
        s->show();
        EXPECT_TRUE(s->unitBox->isChecked()) << at;
        EXPECT_EQ(rows(s.get()), L("UNIT THREE,UNIT TWO")) << at;
        if (c.untick) s->unitBox->click();
        EXPECT_EQ(rows(s.get()), L(c.rowsShown)) << at;
        s->partyList->setSeleval(c.party);
        s->secondList->setSeleval(20);
        s->billingList->setSeleval(c.recFrom);
        s->dateBox->setValue(QDate(2024, 6, 15));
        ASSERT_TRUE(s->save()) << at << qPrintable(responder.texts().join(u'\n'));
        const qint64 uid = s->invuid();
        // The ticked case must give 3|1|12|1 and the cleared one 10|0|0|1: party, box, the
        // "Rec.From" account and the unit. The party id means a unit in the first and an account
        // in the second, so the box has to be stored with it.
        EXPECT_EQ(text(QStringLiteral("select concat_ws('|', id_mas, unitch, id_recmas, id_munit) from tpuch where uid = %1").arg(uid)),
                  QStringLiteral("%1|%2|%3|1").arg(c.party).arg(c.untick ? 0 : 1).arg(c.recFrom))
            << at;
        s.reset();
        auto e = open("PUC", 3, uid, 1);
        ASSERT_TRUE(e) << at;
        e->show();
        EXPECT_EQ(e->unitBox->isChecked(), !c.untick) << at;
        // On edit the list must be built from the stored box before the party is looked up in it.
        // Id 3 exists among the units but not among these accounts.
        EXPECT_EQ(rows(e.get()), L(c.rowsShown)) << at;
        EXPECT_EQ(lookupId(e->partyList), c.party) << at;
        EXPECT_EQ(e->partyList->text1()->text(), L(c.issuedTo)) << at;
        EXPECT_EQ(lookupId(e->billingList), c.recFrom) << at;
        EXPECT_EQ(e->billingList->text1()->text(), L(c.recFromShown)) << at;
    }
}

// Alt with a line button's access key presses that button while a header lookup has the focus;
// with the button disabled (no header stored yet) the key types nothing into the lookup.
TEST_F(GreyLines, AltKeysOfTheLineButtonsWinOverTheLookupsTyping)
{
    int opened = 0;
    registerScreen(QStringLiteral("forms\\inv\\invshowgreyprdadd"), [&opened]() -> std::unique_ptr<QDialog> {
        ++opened;
        return nullptr;
    });
    const struct {
        bool saved;
        int opens;
    } cases[] = {{true, 1}, {false, 0}};
    for (const auto& c : cases) {
        const std::string at = c.saved ? "saved" : "new";
        opened = 0;
        auto s = open("PUC", 3, -99, 1);
        ASSERT_TRUE(s) << at;
        s->partyList->setSeleval(12);
        s->secondList->setSeleval(20);
        if (c.saved) {
            ASSERT_TRUE(s->save()) << at << qPrintable(responder.texts().join(u'\n'));
        }
        s->show();
        s->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(s.get())) << at;
        s->partyList->setFocus();
        QApplication::processEvents();
        const QString shown = s->partyList->text1()->text();
        // The key goes to the inner text box of the lookup, where an ordinary A would start a
        // search in the list.
        QTest::keyClick(s->partyList->text1(), Qt::Key_A, Qt::AltModifier);
        // The button clicks a moment after its access key.
        (void)QTest::qWaitFor([&] { return opened > 0; }, 500);
        EXPECT_EQ(opened, c.opens) << at;
        EXPECT_EQ(s->partyList->text1()->text(), shown) << at;
        EXPECT_EQ(lookupId(s->partyList), 12) << at;
    }
}

// The transporter's rows, open over the footer, are drawn no more once the page that holds the
// list is put away while a message has the focus (Esc's "Exit From Entry" answered No).
TEST_F(GreyLines, NoTransporterRowsStayOverTheFooterAfterEsc)
{
    ok("insert into mtpt (id, name) values (6, 'SELF')");
    // The challan is first stored through the screen and given a line by SQL, then opened for
    // edit, so that the transport page can be used.
    auto n = open("PUC", 3, -99, 1);
    ASSERT_TRUE(n);
    n->partyList->setSeleval(12);
    n->secondList->setSeleval(20);
    ASSERT_TRUE(n->save()) << qPrintable(responder.texts().join(u'\n'));
    const qint64 uid = n->invuid();
    n.reset();
    ok(QStringLiteral("insert into tpucl (uid, pcs) values (%1, 2)").arg(uid));
    auto s = open("PUC", 3, uid, 1);
    ASSERT_TRUE(s);
    s->show();
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
    s->footerPages->setCurrentWidget(s->lrPage);
    s->transportList->setFocus();
    QApplication::processEvents();
    QWidget* rows = s->transportList->List1();
    ASSERT_TRUE(rows->isVisible());
    // The rows do not belong to the list widget itself, so hiding the page that holds the list
    // does not hide them along with it. They have to be closed separately.
    ASSERT_NE(rows->parentWidget(), s->transportList);
    {
        QDialog message;
        message.show();
        message.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&message));
        s->footerPages->setCurrentIndex(0);
    }
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
    QApplication::processEvents();
    EXPECT_FALSE(rows->isVisible()) << "focus on "
                                    << qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none"));
}
