// The consumables and godown voucher entry on a real company-year database: the subtype table,
// the proposals and numbering, the header-save checks in their order, what a save stores, the
// line commands, two desktops saving at once and the saves that must lose nothing.
#include "testdb.h"

#include "consumablechecks.h"
#include "csetup.h"
#include "dates.h"
#include "dropdownlst.h"
#include "entrycontext.h"
#include "handover.h"
#include "headersave.h"
#include "invshowpuradd.h"
#include "invshowpurprdadd.h"
#include "keycodes.h"
#include "lookups.h"
#include "msg.h"
#include "mygrid.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "screenshot.h"
#include "txt.h"
#include "voucherfamily.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QApplication>
#include <QTest>
#include <thread>

namespace {

// Fixture for the entry screen. It sets up one book for each subtype and one party for each rule
// of the checks, fixes the day and the clock, and offers open() for a screen as a menu would open
// it and filled() for one that is ready to save.
class PurEntryTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The set-up file is made in the temporary directory that the entry context then points
        // to, so it has to exist first. TearDown() closes it again before the directory is removed
        // along with the fixture.
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        setEntryContext(dir.path());
        ctx().authusercode = QStringLiteral("000007");
        // The program's day is fixed within the year 01/04/2024 to 31/03/2025, so the results
        // don't depend on the day the tests run.
        setToday(QDate(2024, 5, 15));
        for (const char* t : {"mbook", "mas", "msch", "magt", "mtpt", "mgdwn", "munit", "toprh", "toprh2", "toprl", "topch", "topch2",
                              "topcl", "tslsh", "tslsh2", "tslsl", "olgr", "zlgr", "tmas", "ttdsl", "mastds", "udata", "mstcat",
                              "mcprd", "zlgrdellog"})
            ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        for (const char* t : {"toprh_refuse", "olgr_refuse"}) ok(QStringLiteral("drop trigger if exists %1").arg(QLatin1String(t)));
        // Book 21 is the reverse-charge one and book 30 the locked one. Books 28 and 29 are both
        // sales but differ in bktype, which changes the line layout and the totals shown.
        ok("insert into mbook (id, book, name, type, bktype, retbus, gstrev, booklock) values "
           "(20, 'PUR', 'CONS PURCHASE', 'P', 3, 1, 0, ''), (21, 'PUR', 'REV PURCHASE', 'P', 3, 0, 1, ''), "
           "(22, 'PTR', 'GODOWN IN', 'O', 0, 0, 0, ''), (23, 'PTI', 'GODOWN OUT', 'O', 0, 0, 0, ''), "
           "(24, 'POB', 'OPENING', 'O', 0, 0, 0, ''), (25, 'OGR', 'GODOWN RETURN', 'O', 0, 0, 0, ''), "
           "(26, 'PUR', 'CONS CHALLANS', 'P', 3, 0, 0, ''), (27, 'POR', 'PURCHASE RETURN', 'P', 3, 0, 0, ''), "
           "(28, 'SLI', 'CHEMICAL SALES', 'S', 4, 0, 0, ''), (29, 'SLI', 'GENERAL SALES', 'S', 6, 0, 0, ''), "
           "(30, 'PUR', 'LOCKED PURCHASE', 'P', 3, 0, 0, '20240531')");
        // The schedules decide who is listed as a party: schtype 1 and 2 are the debtors and
        // creditors, and schedule 4 with 0 keeps account 17 off that list. Schedule 3 is a
        // creditor schedule that also raises the TDS alert.
        ok("insert into msch (id, name, schtype, tdsalert) values (1, 'DEBTORS', 1, 0), (2, 'CREDITORS', 2, 0), "
           "(3, 'TDS CREDITORS', 2, 1), (4, 'EXPENSES', 0, 0)");
        ok("insert into magt (id, name) values (1, 'RAMESH')");
        ok("insert into mgdwn (id, name, isfolding) values (1, 'MAIN GODOWN', 0), (2, 'SECOND GODOWN', 0), (3, 'FOLDING', 1)");
        ok("insert into munit (id, name) values (1, 'DYEING UNIT')");
        // 10 debtor, 11 creditor, 12 reverse-charge creditor, 13 locked, 14 locked for purchase,
        // 15 credit-days limit, 16 TDS schedule, 17 an expense account.
        ok("insert into mas (id, name, add1, city, id_msch, gstreverse, `lock`, plock, limitinday, limitdays, id_magt) values "
           "(10, 'AMBIKA TEX', 'RING ROAD', 'SURAT', 1, 0, 0, 0, 0, 0, 1), (11, 'BHAVANI CHEM', 'GIDC', 'VAPI', 2, 0, 0, 0, 0, 0, 1), "
           "(12, 'CHETAN REV', '', 'SURAT', 2, 1, 0, 0, 0, 0, 1), (13, 'DINESH LOCKED', '', '', 1, 0, 1, 0, 0, 0, 1), "
           "(14, 'EKTA PLOCK', '', '', 2, 0, 0, 1, 0, 0, 1), (15, 'FALGUN DAYS', '', '', 1, 0, 0, 0, 1, 40, 1), "
           "(16, 'GANESH TDS', '', '', 3, 0, 0, 0, 0, 0, 1), (17, 'PURCHASE A/C', '', '', 4, 0, 0, 0, 0, 0, 0)");
        ok("insert into udata (ucode, fcd, lv) values ('000002', 'incombill', 1)");
    }
    // The triggers are dropped here too, because a failed ASSERT skips the drop at the end of a
    // test and later tests would meet the refusal. The fixed day is given back by an empty date.
    void TearDown() override
    {
        for (const char* t : {"toprh_refuse", "olgr_refuse"}) ok(QStringLiteral("drop trigger if exists %1").arg(QLatin1String(t)));
        clearScreens();
        csetupClose();
        setToday({});
        ctx().devmode = false;
        DbTest::TearDown();
    }
    // Opens a voucher for entry; without a uid it is a new one. The add mode follows from the uid,
    // so the two can't contradict each other. valfill() runs after Load(), and the clock is
    // replaced by a constant so that the stored time stamps can be compared exactly.
    std::unique_ptr<invshowpuradd> open(const char* sub, qint64 book, qint64 uid = -99)
    {
        handover().bksub = QLatin1String(sub);
        handover().bkcode21 = QString::number(book);
        handover().menuid1 = QStringLiteral("incombill");
        handover().uid21 = uid;
        handover().addmode21 = uid == -99;
        handover().GdwnCode21 = 1;
        auto s = std::make_unique<invshowpuradd>();
        EXPECT_TRUE(s->Load());
        s->valfill();
        s->clock = [] { return qint64(1715760000); };
        return s;
    }
    // A new voucher of `sub` for party 11 and agent 1 on 15/05/2024.
    std::unique_ptr<invshowpuradd> filled(const char* sub, qint64 book)
    {
        // The parts that a save asks for are filled in. Account 17 matters for books that want a
        // debit account, such as book 20; the serial is left as the screen proposes it.
        auto s = open(sub, book);
        s->partyList->setSeleval(11);
        s->agentList->setSeleval(1);
        s->accountList->setSeleval(17);
        s->dateBox->setValue(QDate(2024, 5, 15));
        return s;
    }
    // Counts the whole table, so it is meaningful only because SetUp() emptied it.
    int rows(const char* table) { return db()->scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt(); }
    // Trimmed at both ends, so blanks that pad the first or last column of a joined result are not
    // seen by the tests.
    QString text(const QString& sql) { return db()->scalar(sql).toString().trimmed(); }
    // Reads the number box as a whole number. A box in which nothing is proposed comes out as 0,
    // which is what the OGR case looks for.
    static qint64 serial(const invshowpuradd& s) { return s.numberBox->value().value<Decimal>().rounded(0).toString(0).toLongLong(); }

    QTemporaryDir dir;
};

TEST_F(PurEntryTest, SubtypeTableCaptionsAndHeadings)
{
    struct Case {
        const char* sub;
        qint64 book;
        const char* heading;
        const char* bookLabel;
        const char* numberLabel;
    };
    const Case cases[] = {
        {"PUR", 20, "(ADDITION) CONSUMABLES PURCHASE", "CONS PURCHASE", "Serial No."},
        {"PTR", 22, "(ADDITION) CONSUMABLES PRODUCT", "Stock In (Godown Receipt)", "Serial No."},
        {"PTI", 23, "(ADDITION) CONSUMABLES PRODUCT", "Stock Out (Godown Out)", "Serial No."},
        {"POB", 24, "(ADDITION) CONSUMABLES PRODUCT", "Stock Out (Godown Out)", "Serial No."},
        {"OGR", 25, "(ADDITION) CONSUMABLES PRODUCT", "Stock Retrun (Godown Out)", "Serial No."},
        {"PIC", 26, "(ADDITION) CONSUMABLES CHALLAN", "CONS CHALLANS", "Serial No."},
        {"POR", 27, "(ADDITION) GOODS RETURN", "PURCHASE RETURN", "Dr Note "},
        {"SLI", 28, "(ADDITION) SALES CHALLAN", "CHEMICAL SALES", "INV.NO."},
    };
    // One screen at a time: `s` is destroyed at the end of each round, before the next is opened.
    for (const Case& c : cases) {
        auto s = open(c.sub, c.book);
        EXPECT_EQ(s->heading->text(), QLatin1String(c.heading)) << c.sub;
        EXPECT_EQ(s->bookLabel->text(), QLatin1String(c.bookLabel)) << c.sub;
        EXPECT_EQ(s->captionText(QStringLiteral("txtbn")), QLatin1String(c.numberLabel)) << c.sub;
        // Also true for SLI, although its book is a sales book.
        EXPECT_EQ(s->family().consumables, true) << c.sub;
    }
    // An existing voucher turns the first word of the heading to MODIFICATION; the rest of it
    // stays as for a new one.
    ok("insert into toprh (uid, date, slno, id_mbook, id_mbrnch, id_mas, id_magt) values (5, '20240510', 1, 20, 1, 11, 1)");
    EXPECT_EQ(open("PUR", 20, 5)->heading->text(), QStringLiteral("(MODIFICATION) CONSUMABLES PURCHASE"));
}

TEST_F(PurEntryTest, HeaderControlsBySubtype)
{
    // For an issue the unit and the godown exclude each other: the unit is asked for until the
    // transfer box is ticked, and the receiving godown from then on.
    auto pti = open("PTI", 23);
    EXPECT_EQ(pti->captionText(QStringLiteral("lstparty")), QStringLiteral("Isu. To"));
    EXPECT_TRUE(pti->isShown(QStringLiteral("lstunit")));
    EXPECT_FALSE(pti->isShown(QStringLiteral("lstgodown")));
    EXPECT_FALSE(pti->isShown(QStringLiteral("lstagent")));
    pti->transferBox->setChecked(true);
    EXPECT_FALSE(pti->isShown(QStringLiteral("lstunit")));
    EXPECT_TRUE(pti->isShown(QStringLiteral("lstgodown")));

    auto ptr = open("PTR", 22);
    EXPECT_FALSE(ptr->isShown(QStringLiteral("lstparty")));
    // A receipt has no unit in either state; the tick just adds the other godown.
    for (bool transfer : {false, true}) {
        ptr->transferBox->setChecked(transfer);
        EXPECT_FALSE(ptr->isShown(QStringLiteral("lstunit"))) << transfer;
        EXPECT_EQ(ptr->isShown(QStringLiteral("lstgodown")), transfer);
    }

    auto sli = open("SLI", 28);
    EXPECT_FALSE(sli->isShown(QStringLiteral("lstdrcode")));
    EXPECT_FALSE(sli->isShown(QStringLiteral("txtrefno")));
    // The contra tick brings up the second account under the caption "Cr Ac". Taking it off hides
    // the list and also puts the caption back, which would otherwise be wrong the next time the
    // list appears.
    sli->contraBox->setChecked(true);
    EXPECT_TRUE(sli->isShown(QStringLiteral("lstdrcode")));
    EXPECT_EQ(sli->captionText(QStringLiteral("lstdrcode")), QStringLiteral("Cr Ac"));
    sli->contraBox->setChecked(false);
    EXPECT_FALSE(sli->isShown(QStringLiteral("lstdrcode")));
    EXPECT_EQ(sli->captionText(QStringLiteral("lstdrcode")), QStringLiteral("Dr Ac"));
    EXPECT_FALSE(open("SLI", 29)->isShown(QStringLiteral("lbltotbags")));

    EXPECT_FALSE(open("OGR", 25)->isShown(QStringLiteral("cmbbilltype")));
    EXPECT_TRUE(open("PIC", 26)->isShown(QStringLiteral("txtordno")));
    auto pur = open("PUR", 20);
    EXPECT_TRUE(pur->isShown(QStringLiteral("lstdrcode")));   // the book asks for the debit account
    EXPECT_TRUE(pur->isShown(QStringLiteral("cmbbilltype")));
    EXPECT_FALSE(pur->isShown(QStringLiteral("cmbisonlyrev")));

    // Debtors and creditors only; a reverse-charge book only the reverse-charge parties.
    auto ids = [](const char* alias) {
        // Reads the ids from the party list's result set, whose rows count from 1. A result set
        // that isn't there gives an empty list, so the size check fails and nothing crashes.
        QStringList out;
        ResultSet* r = rs(QLatin1String(alias));
        for (int i = 1; r && i <= r->rowCount(); ++i) out << r->valueAt(i, QStringLiteral("id")).toString();
        return out;
    };
    EXPECT_FALSE(ids("pnmlst").contains(QStringLiteral("17")));
    // Parties 10 to 16; account 17 is left out because of its schedule.
    EXPECT_EQ(ids("pnmlst").size(), 7);
    // The first entry has to go before the next opens, since both fill a result set of the same
    // name, pnmlst.
    pur.reset();
    auto rev = open("PUR", 21);
    EXPECT_EQ(ids("pnmlst"), QStringList{QStringLiteral("12")});
    EXPECT_TRUE(rev->isShown(QStringLiteral("cmbisonlyrev")));
}

TEST_F(PurEntryTest, ProposalsAndSerials)
{
    // The highest serial of the book, branch and year, godowns not counted.
    ok("insert into toprh (uid, date, slno, id_mbook, id_mbrnch, id_mgdwn, id_drcode) values "
       "(1, '20240501', 1, 20, 1, 1, 17), (2, '20240502', 2, 20, 1, 2, 17), (3, '20240503', 4, 20, 1, 1, 17), "
       "(4, '20240504', 3, 20, 1, 2, 17), (5, '20230504', 9, 20, 1, 1, 0), (6, '20240504', 8, 20, 2, 1, 0)");
    // The serials 1, 2, 4 and 3 count although two of them are in godown 2, so the proposal is 4 +
    // 1 = 5. The 9 belongs to the year before and the 8 to branch 2, and neither may raise it. The
    // highest serial is not on the latest voucher.
    auto pur = open("PUR", 20);
    EXPECT_EQ(serial(*pur), 5);
    // The vouchers inserted above carry account 17, and a new voucher of the book proposes it both
    // in the stored value and in the list.
    EXPECT_EQ(pur->drcode(), 17);
    EXPECT_EQ(lookupId(pur->accountList), 17);
    pur.reset();

    // An empty OGR book proposes nothing; the save gives 1 and shows it.
    auto ogr = filled("OGR", 25);
    EXPECT_EQ(serial(*ogr), 0);
    ASSERT_TRUE(ogr->save()) << qPrintable(responder.texts().join(u'|'));
    // The number given by the save is written back to the box, so the clerk sees what was stored.
    EXPECT_EQ(serial(*ogr), 1);
    EXPECT_GT(ogr->invuid(), 0);
    EXPECT_EQ(text(QStringLiteral("select cast(slno as char) from toprh where uid = %1").arg(ogr->invuid())), QStringLiteral("1"));

    // A typed PTR serial is kept; the godown of the book selection counts with GDWNSTK.
    setSetting(QStringLiteral("GDWNSTK"), SettingValue::yesNo(true));
    auto ptr = filled("PTR", 22);
    EXPECT_EQ(serial(*ptr), 1);
    // 1 is proposed and 7 typed. The save must not replace a number the clerk chose, even though
    // it leaves a gap.
    ptr->numberBox->setValue(QVariant::fromValue(Decimal(7)));
    ASSERT_TRUE(ptr->save()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(text(QStringLiteral("select concat(slno, '|', id_mgdwn) from toprh where uid = %1").arg(ptr->invuid())),
              QStringLiteral("7|1"));
}

// The checks in their order; a failing one ends the save with its message, the questions
// answered No.
TEST_F(PurEntryTest, SaveChecksInOrder)
{
    // For the credit-days case: a bill of party 15 from 01/04/2024. On 15/05/2024 it is 44 days
    // old, over the party's limit of 40.
    ok("insert into olgr (id_mas, bn, bndt, date, amt, uid, id_mbook) values (15, '1', '20240401', '20240401', -500, 90, 28)");
    // Three neighbours for the reference check: the same party this year, another party, and the
    // same party a year earlier. Only the first may count as a duplicate.
    ok("insert into toprh (uid, date, bn, slno, id_mbook, id_mbrnch, id_mas) values "
       "(1, '20240510', 'INV-7', 1, 20, 1, 11), (2, '20240510', 'INV-8', 2, 20, 1, 10), (3, '20230510', 'INV-9', 3, 20, 1, 11)");
    // A refusal that comes from a question answered No carries the question's text as its message,
    // so `message` and `asked` are equal in those cases.
    struct Case {
        const char* what;
        std::function<void(ConsumablesCheckInput&)> change;
        const char* message;     // empty: passes
        const char* asked;       // the question shown, empty: none
    };
    // Several cases break a later rule as well, so that the message also proves the order. The
    // sales lock comes with a blank date, the missing party with a missing agent, the missing
    // agent with a blank date, and the purchase lock with a number already used. The lock date
    // itself is still locked, and the day after it passes.
    const Case cases[] = {
        {"sales lock before all", [](ConsumablesCheckInput& in) { in.subtype = QStringLiteral("SLI"); in.party.lock = true; in.date = QDate(); },
         "Party Locked !!!\nTransaction not aceptable, \nplease contact administrator ", ""},
        {"book lock on its day", [](ConsumablesCheckInput& in) { in.lockDate = QDate(2024, 5, 31); in.date = QDate(2024, 5, 31); in.party.id = 0; },
         "Book is Locked upto 31/05/2024\nThe lock is changed in Masters > Book Master, \"Entry Lock Upto\".", ""},
        {"after the lock", [](ConsumablesCheckInput& in) { in.lockDate = QDate(2024, 5, 31); in.date = QDate(2024, 6, 1); }, "", ""},
        {"no party", [](ConsumablesCheckInput& in) { in.party.id = 0; in.agent = 0; }, "Error in party name please check", ""},
        {"no account", [](ConsumablesCheckInput& in) { in.askDbAc = true; in.account = 0; in.agent = 0; }, "Error in Debit A/c, please check", ""},
        {"no agent", [](ConsumablesCheckInput& in) { in.agent = 0; in.date = QDate(); }, "Error in agent/sales man name please check", ""},
        {"blank date", [](ConsumablesCheckInput& in) { in.date = QDate(); }, "Blank Date Not Allowed", ""},
        {"credit days", [](ConsumablesCheckInput& in) {
             // A sale is used here, and its book 28 is the one of the old bill in olgr.
             in.subtype = QStringLiteral("SLI");
             in.party = {15, false, false, Decimal(), false, 1, 40, false};
             in.book = 28;
         },
         "Party Limit of Credit Days 40 Exceed", "Party Limit of Credit Days 40 Exceed"},
        {"TDS set-up", [](ConsumablesCheckInput& in) { in.party.id = 16; in.party.tdsalert = true; },
         "Please Check, This A/c is not added in TDS Setup\nand schedule of this party is tds libiality \nwant to continue..",
         "Please Check, This A/c is not added in TDS Setup\nand schedule of this party is tds libiality \nwant to continue.."},
        {"purchase lock", [](ConsumablesCheckInput& in) { in.party.plock = true; in.reference = QStringLiteral("INV-7"); },
         "Party Locked !!!\nTransaction not aceptable, \nplease contact administrator ", ""},
        {"reference", [](ConsumablesCheckInput& in) { in.reference = QStringLiteral(" INV-7 "); },
         "Please Check, This Bill/Voucher No Already Exist\nWant to Continue..",
         "Please Check, This Bill/Voucher No Already Exist\nWant to Continue.."},
        {"reference of another party", [](ConsumablesCheckInput& in) { in.reference = QStringLiteral("INV-8"); }, "", ""},
        {"reference of another year", [](ConsumablesCheckInput& in) { in.reference = QStringLiteral("INV-9"); }, "", ""},
        {"reference of an edit", [](ConsumablesCheckInput& in) { in.reference = QStringLiteral("INV-7"); in.isNew = false; in.uid = 5; }, "", ""},
    };
    // Starts from an input that passes all the checks and then changes it, so a refusal can come
    // from nothing but the change.
    for (const Case& c : cases) {
        ConsumablesCheckInput in;
        in.subtype = QStringLiteral("PUR");
        in.party.id = 11;
        in.agent = 1;
        in.date = QDate(2024, 5, 15);
        in.book = 20;
        in.reference = QStringLiteral("NEW-1");
        QStringList asked;
        // Notes the question and answers No, whatever is asked. The list is new in each round.
        in.ask = [&asked](const QString& t, const QString&, AskIcon) {
            asked << t;
            return false;
        };
        c.change(in);
        // The checks are called without a screen; an empty result means that the voucher may be
        // saved.
        const std::optional<Refusal> r = consumablesSaveChecks(ctx().compcn, in);
        EXPECT_EQ(r ? r->message : QString(), QString::fromUtf8(c.message)) << c.what;
        EXPECT_EQ(asked.join(u'|'), QString::fromUtf8(c.asked)) << c.what;
    }

    // On the screen a refusal writes nothing and the voucher stays new.
    auto s = filled("PUR", 30);
    // The last locked day, so the refusal also shows on the screen that the limit is inclusive.
    // The screen's message names the book, which the direct call above had no name for.
    s->dateBox->setValue(QDate(2024, 5, 31));
    EXPECT_FALSE(s->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Book is Locked upto 31/05/2024\nBook: LOCKED PURCHASE. The lock is changed in "
                                                            "Masters > Book Master, \"Entry Lock Upto\".")});
    EXPECT_TRUE(s->addmode());
    // The three vouchers inserted at the top and no fourth.
    EXPECT_EQ(rows("toprh"), 3);
}

TEST_F(PurEntryTest, SalesInvoiceNumberQuestions)
{
    // The stored number is text padded with blanks on the left. The next proposal has to read it
    // as the number 9 and arrive at 10.
    ok("insert into tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas, id_magt) values (1, '20240520', '         9', 28, 1, 10, 1)");
    auto s = filled("SLI", 28);
    EXPECT_EQ(serial(*s), 10);
    // The voucher is dated 15/05 while number 9 was given on 20/05, so number 10 would go back in
    // time. The question is answered No and the save ends there.
    responder.push(msg::Answer::No);
    EXPECT_FALSE(s->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Bill No not acceptable in back date entry")});
    EXPECT_EQ(rows("tslsh"), 1);

    // A number in use is asked before the lock: No refuses, Yes saves it.
    responder.clear();
    // 25/05 is later than the last invoice, so the question about the date falls away and the one
    // about the duplicate number is met alone.
    s->dateBox->setValue(QDate(2024, 5, 25));
    s->numberBox->setValue(QVariant::fromValue(Decimal(9)));
    responder.push(msg::Answer::No);
    EXPECT_FALSE(s->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Duplicate Bill No.")});
    EXPECT_EQ(rows("tslsh"), 1);
    responder.clear();
    responder.push(msg::Answer::Yes);
    ASSERT_TRUE(s->save()) << qPrintable(responder.texts().join(u'|'));
    // The sale keeps a copy of the party's name, and for a party with no credit days the due date
    // is the invoice date.
    EXPECT_EQ(text(QStringLiteral("select concat(bn, '|', name, '|', cscr, '|', duedate) from tslsh where uid = %1").arg(s->invuid())),
              QStringLiteral("9|BHAVANI CHEM|1|20240525"));
}

TEST_F(PurEntryTest, WhatTheSaveStores)
{
    auto s = filled("PUR", 20);
    // Blanks around the supplier's number must not reach the table, or the search for duplicates
    // would miss it.
    s->refNoBox->setText(QStringLiteral("  B-101  "));
    // An empty date box can't be stored as blank in a date column; the row gets 1990-01-01 in its
    // place.
    s->refDateBox->setValue(QDate());
    s->billAmtBox->setValue(QVariant::fromValue(Decimal::fromString(QStringLiteral("1180.5"))));
    // The stored codes count from 1 while the boxes count from 0, so index 1 is stored as 2. The
    // choice left alone, isonlyrev, is stored as 1.
    s->billTypeBox->setCurrentIndex(1);
    s->itcBox->setCurrentIndex(1);
    ASSERT_TRUE(s->save()) << qPrintable(responder.texts().join(u'|'));
    // The user stamped is authusercode from SetUp(), and the time is the constant clock of open().
    EXPECT_EQ(text(QStringLiteral("select concat_ws('|', bn, bdate, billamt, id_mas, id_magt, id_drcode, slno, billtype, nonitc, "
                                  "isonlyrev, id_uadd, uaddtime, date, cscr) from toprh where uid = %1")
                       .arg(s->invuid())),
              QStringLiteral("B-101|1990-01-01|1180.50|11|1|17|1|2|2|1|000007|1715760000|20240515|1"));

    // An edit stamps the editor and keeps the serial it shows.
    s->clock = [] { return qint64(1715770000); };
    s->refDateBox->setValue(QDate(2024, 5, 3));
    // The second save of the same screen updates the row: the editing time gets the new clock
    // value, and the time of adding keeps the old one.
    ASSERT_TRUE(s->save());
    EXPECT_EQ(text(QStringLiteral("select concat_ws('|', bdate, uedittime, uaddtime) from toprh where uid = %1").arg(s->invuid())),
              QStringLiteral("2024-05-03|1715770000|1715760000"));
    // Reads the voucher back through a fresh screen, which shows that loading undoes what saving
    // did to the date and the number.
    auto again = open("PUR", 20, s->invuid());
    EXPECT_EQ(again->refDateBox->value().toDate(), QDate(2024, 5, 3));
    EXPECT_EQ(again->refNoBox->text(), QStringLiteral("B-101"));

    // A challan goes to topch, and the order number and date are stored with it.
    auto pic = filled("PIC", 26);
    pic->ordnoBox->setText(QStringLiteral("PO-44"));
    pic->orddtBox->setValue(QDate(2024, 5, 2));
    ASSERT_TRUE(pic->save()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(text(QStringLiteral("select concat(ordno, '|', orddt, '|', slno) from topch where uid = %1").arg(pic->invuid())),
              QStringLiteral("PO-44|20240502|1"));
    // Saving again without reopening must change the same row; the uid stays with the screen.
    pic->ordnoBox->setText(QStringLiteral("PO-45"));
    ASSERT_TRUE(pic->save());
    EXPECT_EQ(text(QStringLiteral("select ordno from topch where uid = %1").arg(pic->invuid())), QStringLiteral("PO-45"));
}

TEST_F(PurEntryTest, LineCommands)
{
    ctx().devmode = true;   // the delete's authorisation by another user is not under test here
    QStringList opened;
    // The four possible line screens note their name and the line uid handed over, so the tests
    // can tell both which one was chosen and for which line.
    for (const char* p : {"invshowpurprdadd", "invshowpurprdadd_gst", "invshowpurprdadd_general_gst", "invshowpurprdadd_miscsale_gst"})
        registerScreen(QStringLiteral("forms\\inv\\") + QLatin1String(p), [&opened, p]() -> std::unique_ptr<QDialog> {
            opened << QLatin1String(p) + QStringLiteral(":") + QString::number(handover().euid21);
            return nullptr;
        });
    // The first save opens the line screen at once; blank GSTDATE counts as the GST period.
    auto s = filled("PUR", 20);
    // Unlike save(), cmdsave() goes on to the lines: a new voucher opens the line screen by
    // itself, with -99 for a new line.
    s->cmdsave();
    EXPECT_EQ(opened, QStringList{QStringLiteral("invshowpurprdadd_gst:-99")});
    const qint64 uid = s->invuid();
    ok(QStringLiteral("insert into mcprd (id, name) values (1, 'CAUSTIC SODA')"));
    ok(QStringLiteral("insert into toprl (euid, uid, id_mprd, pcs, cut, meter, amt) values (1, %1, 1, 2, 1, 50, 500)").arg(uid));
    // The line was written straight to the table, so the grid has to be read again before the
    // screen knows of it.
    s->rebuildLineGrid();
    EXPECT_EQ(s->totBags->text(), QStringLiteral("1"));
    // One answer is enough for two boxes: the first asks, and the second only tells why the sole
    // line of a voucher can't go.
    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(s->handleKey(keycode::F4));
    EXPECT_EQ(responder.texts(), QStringList({QStringLiteral("Are Sure to Delete Entry"),
                                              QStringLiteral("At Least One item require in Voucher, If you want to delete complete "
                                                             "Voucher. Please Exit and delete by F4")}));
    EXPECT_EQ(responder.shown().last().title, QStringLiteral("ZAV:Report"));
    EXPECT_EQ(rows("toprl"), 1);

    ok(QStringLiteral("insert into toprl (euid, uid, id_mprd, pcs, amt, uid_buid) values (2, %1, 1, 1, 100, 70), "
                      "(3, %1, 1, 1, 100, 0)")
           .arg(uid));
    // The current line is set before the grid is rebuilt, so that the deletion finds the chosen
    // line.
    s->setCurrentLine(2);
    s->rebuildLineGrid();
    EXPECT_EQ(s->totBags->text(), QStringLiteral("3"));
    responder.clear();
    responder.push(msg::Answer::Yes);
    s->lines->deleteLine();
    EXPECT_EQ(responder.texts().last(), QStringLiteral("Entry Linked From Challan/Slip/Order/G.D., Can't Delete"));
    EXPECT_EQ(rows("toprl"), 3);
    s->setCurrentLine(3);
    s->rebuildLineGrid();
    responder.clear();
    responder.push(msg::Answer::Yes);
    s->lines->deleteLine();
    EXPECT_EQ(rows("toprl"), 2);

    // Edit opens the screen of the bill type and the date: short detail; before GSTDATE the older one.
    opened.clear();
    // The second bill type makes the line layout 'i', and with it the line screen for general
    // goods.
    s->billTypeBox->setCurrentIndex(1);
    EXPECT_EQ(s->lines->layout(), 'i');
    s->lines->editLine();
    // The voucher of 15/05/2024 now lies before the GST period. The date outweighs the bill type:
    // the older screen opens although the short-detail type is still chosen.
    setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate(2024, 7, 1)));
    s->lines->editLine();
    EXPECT_EQ(opened, QStringList({QStringLiteral("invshowpurprdadd_general_gst:%1").arg(s->lines->currentLine()),
                                   QStringLiteral("invshowpurprdadd:%1").arg(s->lines->currentLine())}));
}

TEST_F(PurEntryTest, GridLayoutsByKind)
{
    // A last argument of 2 gives 'i' for a purchase. With 1 there, the two sales calls differ in
    // the fourth argument alone, 6 giving 'j' and 4 giving 'k'.
    EXPECT_EQ(lineLayoutFor(QStringLiteral("PUR"), 0, 1, 3, false, false, true, 2), 'i');
    EXPECT_EQ(lineLayoutFor(QStringLiteral("SLI"), 0, 1, 6, false, false, true, 1), 'j');
    EXPECT_EQ(lineLayoutFor(QStringLiteral("SLI"), 0, 1, 4, false, false, true, 1), 'k');
    EXPECT_EQ(lineLayoutFor(QStringLiteral("PTI"), 0, 1, 1, false, false, true, 1), 'l');
    EXPECT_EQ(lineLayoutHeadings('i'), QStringList({QStringLiteral("Description"), QStringLiteral("HSN/SAC"), QStringLiteral("Amount"),
                                                    QStringLiteral("Tax Type")}));
    EXPECT_EQ(lineLayoutHeadings('l').join(u','), QStringLiteral("Product,Pcs,Unit,Meter/Kg.,P.On,Rate,Amount,SP.Rate,Tax"));

    // The product of a line with a process is followed by the process.
    ok("insert into mcprd (id, name) values (1, 'ACID')");
    // mproc is not among the tables that SetUp() empties, so an older row with id 4 could be in
    // the way.
    ok("delete from mproc");
    ok("insert into mproc (id, name) values (4, 'BLEACH')");
    auto s = filled("PTI", 23);
    ASSERT_TRUE(s->save()) << qPrintable(responder.texts().join(u'|'));
    // The same product with and without a process, so the two names differ by the suffix alone.
    ok(QStringLiteral("insert into toprl (euid, uid, id_mprd, id_mproc, pcs, amt) values (1, %1, 1, 4, 1, 10), (2, %1, 1, 0, 1, 10)")
           .arg(s->invuid()));
    s->rebuildLineGrid();
    // The grid's rows are read from the result set behind it, which counts them from 1.
    ResultSet* g = rs(QStringLiteral("ilnsdespADD"));
    ASSERT_TRUE(g);
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->valueAt(1, QStringLiteral("c1")).toString().trimmed(), QStringLiteral("ACID-BLEACH"));
    EXPECT_EQ(g->valueAt(2, QStringLiteral("c1")).toString().trimmed(), QStringLiteral("ACID"));
}

// Both saves start from the same proposal and run at once. The numbering has to be settled inside
// the save: the later one moves on to 2, and neither fails nor stores a second 1.
TEST_F(PurEntryTest, TwoDesktopsGetConsecutiveSerials)
{
    // A second connection gives the other thread a database session of its own; on a shared one
    // the two saves wouldn't compete at all.
    const int other = zavtest::openConnection(ctx().compdatabase);
    // Builds the header without a screen. number and proposed are equal, as they are when the
    // clerk leaves the proposal alone; the typed 7 in ProposalsAndSerials is the opposite case.
    auto input = [](const char* sub, qint64 book, const QString& number) {
        HeaderSave in;
        in.family = loadVoucherFamily(QLatin1String(sub), book, FamilyScreen::Entry).family;
        in.book = book;
        in.branch = 1;
        in.number = number;
        in.proposed = number;
        in.date = QDate(2024, 5, 15);
        in.values.set(QStringLiteral("ID_MAS1"), 11);
        return in;
    };
    for (const auto& [sub, book] : {std::pair<const char*, qint64>{"PUR", 20}, std::pair<const char*, qint64>{"PTR", 22}}) {
        // Whether the two saves really overlap is up to the scheduler, so the race is run three
        // times for each subtype.
        for (int round = 0; round < 3; ++round) {
            ok("delete from toprh");
            // Both opened on an empty book: both proposals are 1.
            const HeaderSave in = input(sub, book, QStringLiteral("1"));
            // Each thread writes a result of its own and shares the input, which is const. The
            // results are read after both joins.
            HeaderSaveResult a, b;
            std::thread one([&] { a = saveHeader(ctx().compcn, in); });
            std::thread two([&] { b = saveHeader(other, in); });
            one.join();
            two.join();
            // The error texts are printed together, since either side may be the one that failed.
            ASSERT_TRUE(a.ok && b.ok) << qPrintable(a.message + u'|' + b.message);
            EXPECT_EQ(text(QStringLiteral("select group_concat(slno order by slno) from toprh")), QStringLiteral("1,2")) << sub;
        }
    }
    Connection::close(other);
}

// Typed through the keys: each number box takes no more digits than its column, the bill
// amount, bags and freight take no sign, the L.R. No. no more than its column's 30 characters;
// a date outside the year typed into the focused date box and Save clicked stores nothing.
TEST_F(PurEntryTest, BoxesTakeTheirColumnsAndTheSaveChecksTheYear)
{
    auto s = filled("PUR", 20);
    // The boxes take keys only in a shown and active window, hence the next three steps.
    s->resize(1366, 700);
    s->show();
    QApplication::setActiveWindow(s.get());
    // The L.R. page as lines would leave it.
    s->footerPages->setEnabled(true);
    s->lrPage->setEnabled(true);
    // Types as a clerk would, through key events, so that the box's own limits apply. A box on the
    // L.R. page is brought to the front first, because a widget on a hidden page gets no focus.
    // Old content is deleted before typing, and the result is returned without padding.
    const auto typed = [&s](txt* b, const QString& keys) {
        if (b->parentWidget() == s->lrPage) s->footerPages->setCurrentWidget(s->lrPage);
        b->setFocus();
        QApplication::processEvents();
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, keys);
        return b->text().trimmed();
    };
    const QString fifteen(15, u'9');
    // Fifteen nines are more than any of these number boxes takes, so the length that remains is
    // the limit: 12 for the bill amount, 8 for the bales, 10 for the freight. A typed minus is
    // dropped and the digits after it stay.
    struct Case {
        txt* box;
        QString keys, shown;
    } cases[] = {
        {s->billAmtBox, fifteen, QString(12, u'9')}, {s->billAmtBox, QStringLiteral("-500"), QStringLiteral("500")},
        {s->balesBox, fifteen, QString(8, u'9')},     {s->balesBox, QStringLiteral("-5"), QStringLiteral("5")},
        {s->freightBox, fifteen, QString(10, u'9')},  {s->freightBox, QStringLiteral("-500"), QStringLiteral("500")},
        {s->grnoBox, QString(40, u'L'), QString(30, u'L')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString() + " " + c.keys.toStdString());
        EXPECT_EQ(typed(c.box, c.keys), c.shown);
    }
    // One date after the financial year and one before it, typed as digits without separators.
    for (const char* date : {"01012030", "31031990"}) {
        SCOPED_TRACE(date);
        responder.clear();
        typed(s->dateBox, QLatin1String(date));
        // The date box still has the focus when the button is clicked, so the save must use what
        // was typed last and check it.
        QTest::mouseClick(s->btnSave, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(responder.sawText(QStringLiteral("Date is out of Financial year 01/04/2024 To 31/03/2025")))
            << qPrintable(responder.texts().join(u'|'));
        // filled() has prepared everything else, so nothing but the date can have stopped the
        // voucher.
        EXPECT_EQ(rows("toprh"), 0);
        EXPECT_TRUE(s->addmode());
    }
    s->hide();
}

TEST_F(PurEntryTest, ARefusedInsertLosesNothing)
{
    // The trigger lets the checks pass and fails the insert itself, the last point at which a new
    // voucher can be lost.
    ok("create trigger toprh_refuse before insert on toprh for each row signal sqlstate '45000' set message_text = 'No new vouchers'");
    auto s = filled("PUR", 20);
    EXPECT_FALSE(s->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Unable to Inseret Header Data   ")});
    EXPECT_EQ(responder.shown().first().title, QStringLiteral("ZAV::Error"));
    // The screen must still think of itself as new. If it had taken over a uid or left the add
    // mode, the next save would update a row that doesn't exist.
    EXPECT_TRUE(s->addmode());
    EXPECT_EQ(s->invuid(), -99);
    EXPECT_EQ(rows("toprh"), 0);
    ok("drop trigger toprh_refuse");
    responder.clear();
    // The same screen, with its content untouched, saves once the trigger is gone, and it leaves
    // exactly one row.
    ASSERT_TRUE(s->save()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(rows("toprh"), 1);
}

TEST_F(PurEntryTest, ExitWithoutLinesRemovesTheVoucher)
{
    // Voucher 50 has no lines but rows in the tables around it, and challan 60 of book 26 is
    // marked as taken into it. The zlgr row of 5 belongs to the same uid in book 28 and must
    // outlive the voucher.
    const auto fixture = [this] {
        for (const char* t : {"toprh", "toprh2", "zlgr", "olgr", "ttdsl", "topch", "topcl", "zlgrdellog"})
            ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        ok("insert into toprh (uid, date, slno, bn, id_mbook, id_mbrnch, id_mas, id_magt) values (50, '20240510', 1, 'B-1', 20, 1, 11, 1)");
        ok("insert into toprh2 (uid, id_mstcat) values (50, 1)");
        ok("insert into zlgr (id_mas, date, amt, uid, id_mbook) values (11, '20240510', 100, 50, 20), (11, '20240510', 5, 50, 28)");
        ok("insert into olgr (id_mas, bn, bndt, date, amt, uid, id_mbook) values (11, 'B-1', '20240510', '20240510', 100, 50, 20)");
        ok("insert into ttdsl (uid, id_mbook) values (50, 20)");
        ok("insert into topch (uid, date, slno, id_mbook, id_mbrnch, id_mas, uid_buid, pbn, bndate, bntype) values "
           "(60, '20240505', 3, 26, 1, 11, 50, 'B-1', '20240510', 'PUR')");
        ok("insert into topcl (uid, pbn, bill, uid_buid, bntype) values (60, 'B-1', 1, 50, 'PUR')");
    };
    fixture();
    ok("create trigger olgr_refuse before delete on olgr for each row signal sqlstate '45000' set message_text = 'Keep the bills'");
    auto k = open("PUR", 20, 50);
    responder.clear();
    // Leaving a voucher without lines deletes it; here the bill-wise delete is refused and the
    // whole exit must be undone.
    k->cmdexit();
    EXPECT_TRUE(responder.sawText(QStringLiteral("Keep the bills")));
    // 1 header, 1 tax row, 2 ledger rows, 1 bill-wise row and 1 TDS row: the 6 rows of the
    // fixture.
    EXPECT_EQ(rows("toprh") + rows("toprh2") + rows("zlgr") + rows("olgr") + rows("ttdsl"), 6);
    EXPECT_EQ(text(QStringLiteral("select concat(uid_buid, pbn, bntype) from topch")), QStringLiteral("50B-1PUR"));
    // bill 1 and uid_buid 50 joined, so the challan line is still marked as billed.
    EXPECT_EQ(text(QStringLiteral("select concat(bill, uid_buid) from topcl")), QStringLiteral("150"));
    ok("drop trigger olgr_refuse");
    // Closed before the next entry opens, since entries share the names of their result sets.
    k.reset();

    auto s = open("PUR", 20, 50);
    responder.clear();
    s->cmdexit();
    // An empty voucher goes without a question, and without a message when it succeeds.
    EXPECT_TRUE(responder.texts().isEmpty()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(rows("toprh") + rows("toprh2") + rows("olgr") + rows("ttdsl"), 0);
    EXPECT_EQ(text(QStringLiteral("select count(*) from zlgr where uid = 50 and id_mbook = 28")), QStringLiteral("1"));
    // The challan is free to be billed again: its mark, bill number and bill type are cleared
    // together.
    EXPECT_EQ(text(QStringLiteral("select concat(uid_buid, '|', pbn, '|', bntype) from topch")), QStringLiteral("0||"));
    EXPECT_EQ(text(QStringLiteral("select concat(bill, uid_buid) from topcl")), QStringLiteral("00"));
    // One log row of the batch that deleted its ledger, bill-wise and TDS rows.
    EXPECT_EQ(rows("zlgrdellog"), 1);

    // A challan keeps its ledger: it has none of its own.
    ok("insert into topch (uid, date, slno, id_mbook, id_mbrnch, id_mas, id_magt) values (70, '20240510', 1, 26, 1, 11, 1)");
    // A ledger row with the challan's uid and book, put there by hand to see whether the exit
    // touches it.
    ok("insert into zlgr (id_mas, date, amt, uid, id_mbook) values (11, '20240510', 1, 70, 26)");
    open("PIC", 26, 70)->cmdexit();
    EXPECT_EQ(text(QStringLiteral("select count(*) from topch where uid = 70")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("select count(*) from zlgr where uid = 70")), QStringLiteral("1"));
}

// A purchase bill is posted from its stored Bill Amount: ending one of 0 is refused naming the box;
// a Bill Amount typed since the save is stored and posted before the bill is left, and the
// difference asked about is the one worked out from it; No keeps the bill open. Exit, Esc and
// Enter through the end of the footer each go this way.
TEST_F(PurEntryTest, ABillIsLeftOnlyPostedFromItsStoredBillAmountOrOpenAsking)
{
    // The lines make 1,000 and the bill says 1,200, so the difference, net less bill, is -200.
    const QString differs = QStringLiteral("Bill Amount differs from the Net Amount by -200.00, post the bill from the Bill Amount ?");
    // The three ways out differ in the questions that come first. Exit asks none of its own, while
    // Esc and Enter first ask whether to leave, so the expected boxes are `before` plus the one
    // under test.
    const struct {
        const char* how;
        std::function<void(invshowpuradd*)> leave;
        QStringList before;     // the questions asked before the Bill Amount's
    } ways[] = {
        {"Exit", [](invshowpuradd* s) { s->cmdexit(); }, {}},
        {"Esc in the footer",
         [](invshowpuradd* s) {
             // The escape is handled according to where the focus is, so it is put into a footer
             // box first.
             s->addtxBox->setFocus();
             s->escapePressed();
         },
         {QStringLiteral("Exit From Entry")}},
        {"Enter through the end",
         [](invshowpuradd* s) {
             s->remarkbBox->setFocus();
             QTest::keyClick(s->remarkbBox, Qt::Key_Return);
         },
         {QStringLiteral("Exit From Entry")}},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        for (const char* t : {"toprh", "toprl", "zlgr", "olgr"}) ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // The stored net of 1050 is stale on purpose, since the single line makes 1000. Worked out
        // from it, the difference would read -150 and not the -200 expected below, so the test
        // notices if the net isn't calculated afresh.
        ok("insert into toprh (uid, date, slno, bn, id_mbook, id_mbrnch, id_mas, id_magt, billamt, netamt) values "
           "(50, '20240510', 1, 'B-1', 20, 1, 11, 1, 0, 1050)");
        ok("insert into toprl (uid, pcs, amt) values (50, 1, 1000)");
        auto s = open("PUR", 20, 50);
        s->show();
        QApplication::setActiveWindow(s.get());
        responder.clear();
        // One Yes for each question that comes before; the refusal of a zero amount needs no
        // answer.
        for (int i = 0; i < way.before.size(); ++i) responder.push(msg::Answer::Yes);
        way.leave(s.get());
        EXPECT_EQ(responder.texts(), way.before + QStringList{QStringLiteral("Bill Amount can not be Zero, the bill is posted from it")});
        EXPECT_TRUE(s->isVisible());
        // Refused bills stay open with the cursor in the box that has to be filled.
        EXPECT_TRUE(s->billAmtBox->hasFocus());
        EXPECT_EQ(text(QStringLiteral("select count(*) from zlgr where uid = 50")), QStringLiteral("0"));

        // 1,200 typed where the lines make 1,000 (the net 200 short), the shown difference stale.
        s->billAmtBox->setValue(QVariant::fromValue(Decimal(1200)));
        // The 50 in the difference box is wrong as well. The question must not quote it.
        s->billDiffBox->setValue(QVariant::fromValue(Decimal(50)));
        responder.clear();
        for (int i = 0; i < way.before.size(); ++i) responder.push(msg::Answer::Yes);
        responder.push(msg::Answer::No);
        way.leave(s.get());
        EXPECT_EQ(responder.texts(), way.before + QStringList{differs});
        EXPECT_TRUE(s->isVisible());
        // The amount is stored and posted although the answer was No: the No keeps the entry open
        // but doesn't take the posting back.
        EXPECT_EQ(text(QStringLiteral("select cast(billamt as char) from toprh where uid = 50")), QStringLiteral("1200.00"));
        EXPECT_EQ(text(QStringLiteral("select cast(sum(amt) as char) from zlgr where uid = 50 and id_mas = 11")), QStringLiteral("1200.00"));
        // The same step again, now with Yes: the question is asked once more, since the difference
        // is still there, and this time the entry closes.
        responder.clear();
        for (int i = 0; i < way.before.size(); ++i) responder.push(msg::Answer::Yes);
        responder.push(msg::Answer::Yes);
        way.leave(s.get());
        EXPECT_EQ(responder.texts(), way.before + QStringList{differs});
        EXPECT_FALSE(s->isVisible());
        // Should the check above fail, the entry is closed here so that the next way starts
        // without it.
        if (s->isVisible()) s->closeEntry();
    }
}

// A supplier kept bill by bill is listed in the outstanding by the numbers of its bills: its bill
// without a Ref. No. is refused with the focus there, and nothing is written.
TEST_F(PurEntryTest, ABillWiseSuppliersBillAsksForItsRefNo)
{
    ok("update mas set outvw = 1 where id = 11");
    auto s = filled("PUR", 20);
    s->show();
    QApplication::setActiveWindow(s.get());
    // filled() sets no reference, but the box is cleared anyway so that the refusal doesn't hang
    // on what a new voucher starts with.
    s->refNoBox->clear();
    responder.clear();
    EXPECT_FALSE(s->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Ref. No. not entered: the supplier is kept bill by bill, enter the number of its bill")});
    EXPECT_TRUE(s->refNoBox->hasFocus());
    EXPECT_EQ(rows("toprh"), 0);
    // The number was the only thing missing: the same screen saves as soon as it is there.
    s->refNoBox->setText(QStringLiteral("B-9"));
    responder.clear();
    EXPECT_TRUE(s->save()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(text(QStringLiteral("select trim(bn) from toprh")), QStringLiteral("B-9"));
}

// A new bill starts with its supplier empty, not on the list's first row, and its list shows the
// creditors first.
TEST_F(PurEntryTest, ANewBillStartsWithoutASupplier)
{
    auto s = open("PUR", 20);
    EXPECT_EQ(lookupId(s->partyList), 0);
    // The visible text is checked besides the id, because a list could show its first row while
    // its value is still empty.
    EXPECT_TRUE(s->partyList->text1()->text().isEmpty());
    // The creditors come first on its list.
    ResultSet* r = rs(QStringLiteral("pnmlst"));
    ASSERT_TRUE(r);
    // Party 10, a debtor, comes before 11 both by id and by name, so 11 in the first row can only
    // come from putting creditors first.
    EXPECT_EQ(r->valueAt(1, QStringLiteral("id")).toLongLong(), 11);
}

TEST_F(PurEntryTest, EndOfANewVoucher)
{
    // cmdsave() opens the line screen of a new voucher. This factory returns no dialog, so the
    // test goes on at once.
    registerScreen(QStringLiteral("forms\\inv\\invshowpurprdadd_gst"), []() -> std::unique_ptr<QDialog> { return nullptr; });
    auto s = filled("PTR", 22);
    s->cmdsave();
    const qint64 uid = s->invuid();
    // With a line the voucher isn't empty, and ending it leads to the question and not to its
    // removal.
    ok(QStringLiteral("insert into toprl (uid, pcs, amt) values (%1, 1, 10)").arg(uid));
    s->rebuildLineGrid();
    responder.clear();
    responder.push(msg::Answer::Yes);
    s->remarkBox->setFocus();
    s->endOfEntry(false);
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Add New Entry? (YES-New Entry) (NO-Exit)")});
    // Yes starts the next voucher in the same screen: add mode again, and the serial one above the
    // 1 just saved.
    EXPECT_TRUE(s->addmode());
    EXPECT_EQ(serial(*s), 2);
    EXPECT_EQ(s->heading->text(), QStringLiteral("(ADDITION) CONSUMABLES PRODUCT"));
}

// tests/forms/inv/screenshot-puradd.sh: pictures of a new purchase bill with two saved lines
// and of a new godown issue, at 1366 x 768.
// The header is typed through by Enter: its two choices move on as its boxes do.
TEST_F(PurEntryTest, EnterMovesOnFromTheHeadersChoices)
{
    auto s = open("PUR", 20);
    s->show();
    QApplication::setActiveWindow(s.get());
    // The focus is checked before the key is sent, for a key to a box without focus would prove
    // nothing. Enter must move on without changing the choice, so the index is still 0 afterwards.
    for (QComboBox* b : {s->billTypeBox, s->itcBox}) {
        b->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(b->hasFocus()) << qPrintable(b->objectName());
        QTest::keyClick(b, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(b->hasFocus()) << qPrintable(b->objectName());
        EXPECT_EQ(b->currentIndex(), 0) << qPrintable(b->objectName());
    }
}

TEST_F(PurEntryTest, NewVouchersOnShow)
{
    registerScreen(QStringLiteral("forms\\inv\\invshowpurprdadd_gst"), []() -> std::unique_ptr<QDialog> { return nullptr; });
    ok("insert into mcprd (id, name) values (1, 'CAUSTIC SODA FLAKES'), (2, 'HYDROGEN PEROXIDE 50%')");
    ok("insert into mstcat (id, name) values (1, 'GST 18%')");
    ok("insert into mtpt (id, name) values (1, 'VRL LOGISTICS')");
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    auto pur = filled("PUR", 20);
    pur->refNoBox->setText(QStringLiteral("GC/2024/118"));
    pur->billAmtBox->setValue(QVariant::fromValue(Decimal(29500)));
    pur->cmdsave();
    ASSERT_GT(pur->invuid(), 0);
    // The amounts follow from metres times rate: 500 at 42.5 is 21250, and 175 at 47.15 is
    // 8251.25. Together they make the 29,500 less rounding that was typed as the bill amount,
    // short of 1.25.
    ok(QStringLiteral("insert into toprl (uid, id_mprd, id_mstcat, pcs, cut, meter, priceon, price, amt) values "
                      "(%1, 1, 1, 10, 50, 500, 'K', 42.5, 21250), (%1, 2, 1, 5, 35, 175, 'K', 47.15, 8251.25)")
           .arg(pur->invuid()));
    pur->rebuildLineGrid();
    EXPECT_EQ(pur->totBags->text(), QStringLiteral("2"));
    // One entry at a time, as the program opens them: they share their result sets' names.
    const auto shoot = [&dir](invshowpuradd* s, const char* file) {
        // The window is shown and laid out in each run; only the picture depends on the directory
        // being named.
        s->resize(1366, 768);
        s->move(0, 0);
        s->show();
        QApplication::processEvents();
        if (!dir.isEmpty()) {
            // Gives a real display time to finish painting before the window is grabbed.
            QTest::qWait(400);
            s->grab().save(dir + u'/' + QLatin1String(file));
        }
        s->hide();
    };
    shoot(pur.get(), "invshowpuradd.png");
    pur.reset();
    auto pti = filled("PTI", 23);
    EXPECT_TRUE(pti->isShown(QStringLiteral("lstunit")));
    shoot(pti.get(), "invshowpuradd-pti.png");
}

} // namespace

namespace {

// Adds to the entry fixture what a line needs, tax categories and consumables, and opens the line
// screen on a voucher that has already been saved, because a line is stored under its voucher's
// uid.
class PurLineTest : public PurEntryTest {
protected:
    void SetUp() override
    {
        PurEntryTest::SetUp();
        // Categories 1 and 2 are marked 'P' for purchases and 3 is marked 'S' for sales; the tests
        // use the mark to take the purchase ones away.
        ok("insert into mstcat (id, name, ftype, strate, cst, pursal, id_masp, id_mass, id_mast) values "
           "(1, 'VAT 4', 'T', 4, 0, 'P', 17, 17, 17), (2, 'CST 2', 'T', 0, 2, 'P', 17, 17, 17), (3, 'SALE VAT', 'T', 5, 0, 'S', 17, 17, 17)");
        ok("insert into mcprd (id, name, priceon, price, id_mgrp) values (1, 'CAUSTIC SODA', 'K', 40, 0), (2, 'SODA ASH', 'P', 7, 0)");
        // The vouchers are dated 15/05/2024, before this day, so these tests run on the older line
        // screen and its VAT rate.
        setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate(2024, 7, 1)));
        setSetting(QStringLiteral("GDWNSTK"), SettingValue::yesNo(true));
        setSetting(QStringLiteral("CHEMSTKDT"), SettingValue::date(QDate(2024, 4, 1)));
    }
    // The saved voucher `s` and its line screen (a new line unless `euid`).
    std::unique_ptr<invshowpurprdadd> line(invshowpuradd* s, qint64 euid = -99)
    {
        // The line screen learns its voucher from the hand-over and works with the entry through
        // callFromForm1. The entry `s` therefore has to stay alive as long as the line screen that
        // this returns.
        handover().uid21 = s->invuid();
        handover().euid21 = euid;
        handover().addmode21 = euid == -99;
        // The book handed over is the one saved() noted last, except for a sale, which is 28 here.
        handover().bkcode21 = QString::number(s->family().subtype == u"SLI" ? 28 : book);
        handover().bksubtype21 = s->subtype();
        handover().callFromForm1 = s;
        auto l = std::make_unique<invshowpurprdadd>();
        EXPECT_TRUE(l->Load());
        l->prepare();
        return l;
    }
    std::unique_ptr<invshowpuradd> saved(const char* sub, qint64 b)
    {
        // Kept for line(), so a test should make its voucher with this method and not with
        // filled().
        book = b;
        auto s = filled(sub, b);
        EXPECT_TRUE(s->save()) << qPrintable(responder.texts().join(u'|'));
        return s;
    }
    static void figures(invshowpurprdadd& l, const char* pcs, const char* unit, const char* meter, const char* on, const char* rate)
    {
        // The five boxes are filled before the amount is calculated once. The figures come in as
        // text, so a rate such as 12.346 arrives exactly and not as the nearest binary fraction.
        l.setNumber(QStringLiteral("pcs"), Decimal::fromString(QString::fromLatin1(pcs)));
        l.setNumber(QStringLiteral("unit"), Decimal::fromString(QString::fromLatin1(unit)));
        l.setNumber(QStringLiteral("meter"), Decimal::fromString(QString::fromLatin1(meter)));
        l.setText(QStringLiteral("priceon"), QLatin1String(on));
        l.setNumber(QStringLiteral("price"), Decimal::fromString(QString::fromLatin1(rate)));
        l.cmdAmtCal();
    }
    qint64 book = 20;
};

} // namespace

TEST_F(PurLineTest, AmountFromPriceBasisAndTheStoredRate)
{
    auto s = saved("PUR", 20);
    // The consumable's own category, with its rate, is the new line's tax type.
    ok("update mcprd set id_mstcat = 1 where id = 1");
    // The category was given to the product before the line screen opens and loads its lists.
    auto l = line(s.get());
    l->product()->setSeleval(1);
    // Choosing a product in the list is not enough; what follows from it, the tax type, rate and
    // price basis, is filled in when the field is left.
    l->productLeft(true);
    EXPECT_EQ(lookupId(l->taxType()), 1);
    EXPECT_EQ(l->number(QStringLiteral("strate")).toString(2).toStdString(), "4.00");
    EXPECT_EQ(l->text(QStringLiteral("priceon")).toStdString(), "K");
    // On the basis K the amount goes by the metres box: 10 pieces of 2.5 make 25.00, and at 40
    // that is 1000.00.
    figures(*l, "10", "2.5", "0", "K", "40");
    EXPECT_EQ(l->number(QStringLiteral("meter")).toString(2).toStdString(), "25.00");
    EXPECT_EQ(l->number(QStringLiteral("amt")).toString(2).toStdString(), "1000.00");
    // On the basis P it goes by the pieces: 10 at 40 is 400.00, and the 25 plays no part.
    figures(*l, "10", "2.5", "25", "P", "40");
    EXPECT_EQ(l->number(QStringLiteral("amt")).toString(2).toStdString(), "400.00");
    // A typed meter is kept.
    figures(*l, "10", "2.5", "30", "K", "40");
    // 10 times 2.5 would be 25, but the 30 is left as typed; the calculation fills only a metre
    // figure that is zero.
    EXPECT_EQ(l->number(QStringLiteral("meter")).toString(2).toStdString(), "30.00");

    // Saved at 12.346: the rate keeps its three decimals and the amount is pieces times it; the
    // entry's calculation and posting run in the save.
    figures(*l, "10", "0", "5", "P", "12.346");
    // Puts the tax type and its rate in place for the save: 4 percent of 123.46 is 4.9384, stored
    // as 4.94.
    l->taxType()->setSeleval(1);
    l->setNumber(QStringLiteral("strate"), Decimal(4));
    // A purchase is posted from the header's bill amount, which is still zero after saved(), so
    // one is written before the line is saved.
    ok(QStringLiteral("update toprh set billamt = 128 where uid = %1").arg(s->invuid()));
    ASSERT_TRUE(l->save()) << qPrintable(responder.texts().join(u'|'));
    const qint64 uid = s->invuid();
    // The row also carries the party, 11, taken over from the voucher and not typed on the line.
    EXPECT_EQ(text(QStringLiteral("select concat_ws(',', id_mprd, pcs, meter, priceon, price, amt, id_mstcat, lstamt, id_mas) from toprl where uid = %1")
                       .arg(uid)),
              QStringLiteral("1,10.00,5.00,P,12.3460,123.46,1,4.94,11"));
    // The header's totals are worked out from the lines as part of the same save.
    EXPECT_EQ(text(QStringLiteral("select concat_ws(',', amt, lstamt) from toprh where uid = %1").arg(uid)), QStringLiteral("123.46,4.94"));
    EXPECT_NE(rows("zlgr"), 0);
    // The screen stays for the next line with the product kept.
    EXPECT_EQ(l->number(QStringLiteral("pcs")).toString(2).toStdString(), "0.00");
    // The quantities are emptied for the next line, while the product stays chosen.
    EXPECT_EQ(l->product()->seleval().toLongLong(), 1);

    // A new line starts from the book's earliest line: its product and VAT.
    ok(QStringLiteral("update toprl set strate = 4 where uid = %1").arg(uid));
    auto next = line(s.get());
    EXPECT_EQ(next->product()->seleval().toLongLong(), 1);
    EXPECT_EQ(next->number(QStringLiteral("strate")).toString(2).toStdString(), "4.00");
}

TEST_F(PurLineTest, RefusalsInTheirOrder)
{
    auto s = saved("PUR", 20);
    // Without purchase categories the tax type stays empty.
    ok("update mstcat set pursal = 'X' where pursal = 'P'");
    // With no category marked for purchases left, the list has nothing to offer when the screen
    // opens.
    auto none = line(s.get());
    none->product()->setSeleval(2);
    none->productLeft(true);
    figures(*none, "10", "1", "0", "M", "7");
    responder.clear();
    EXPECT_FALSE(none->save());
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().text.toStdString(), "Error in Tax Category ");
    // Put back before the next line screen opens, since that one must find the purchase
    // categories.
    ok("update mstcat set pursal = 'P' where pursal = 'X'");
    auto l = line(s.get());
    l->product()->setSeleval(2);
    l->productLeft(true);
    l->taxType()->setSeleval(1);
    struct Case {
        const char* pcs;
        const char* unit;
        const char* refusal;
    };
    // In the second case 10 pieces times a unit of 0 leave the metres at 0, so the weight is
    // refused although the pieces are there.
    const Case cases[] = {{"0", "1", "Zero Pcs Not Allowed"}, {"10", "0", "Zero Weight not allowed"}};
    for (const Case& c : cases) {
        responder.clear();
        figures(*l, c.pcs, c.unit, "0", "M", "7");
        EXPECT_FALSE(l->save()) << c.refusal;
        ASSERT_FALSE(responder.shown().isEmpty()) << c.refusal;
        EXPECT_EQ(responder.shown().last().text.toStdString(), c.refusal);
        // Both refusals come under the same title.
        EXPECT_EQ(responder.shown().last().title.toStdString(), "ZAV:Error");
    }
    EXPECT_EQ(rows("toprl"), 0);
    // Typed below zero: refused as zero is, the boxes keeping what was typed.
    l->show();
    QApplication::setActiveWindow(l.get());
    // Goes through the keys and not setNumber(), because the point is what the boxes accept from a
    // clerk.
    const auto typeInto = [](txt* b, const char* t) {
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, QLatin1String(t));
    };
    // Here `unit` holds what is typed into the metres box. With both figures below zero the pieces
    // are refused first; with the pieces mended, the metres are.
    const Case below[] = {{"-4", "-100", "Zero Pcs Not Allowed"}, {"4", "-100", "Zero Weight not allowed"}};
    // Compared with the count before and not with 0, so ledger rows already there don't matter.
    const int posted = rows("zlgr");
    for (const Case& c : below) {
        typeInto(l->box(QStringLiteral("pcs")), c.pcs);
        typeInto(l->box(QStringLiteral("meter")), c.unit);
        responder.clear();
        EXPECT_FALSE(l->save()) << c.refusal;
        ASSERT_FALSE(responder.shown().isEmpty()) << c.refusal;
        EXPECT_EQ(responder.shown().last().text.toStdString(), c.refusal);
        // A refusal must not correct or empty the boxes: the clerk sees the wrong figure and can
        // mend it.
        EXPECT_EQ(l->number(QStringLiteral("pcs")).toString(0).toStdString(), c.pcs);
        EXPECT_EQ(l->number(QStringLiteral("meter")).toString(0).toStdString(), c.unit);
    }
    EXPECT_EQ(rows("toprl"), 0);
    EXPECT_EQ(rows("zlgr"), posted);
    l->hide();
    // X is none of the three letters, and the refusal names the ones that are allowed.
    l->setText(QStringLiteral("priceon"), QStringLiteral("X"));
    EXPECT_EQ(l->fieldRefusal(l->box(QStringLiteral("priceon"))).toStdString(), "P=PCS,M=METER,K=KG.");
    // An amount wider than its column is refused, not cut.
    figures(*l, "99999999", "0", "1", "P", "9999999.999");
    responder.clear();
    EXPECT_FALSE(l->save());
    EXPECT_EQ(rows("toprl"), 0);
}

// A new line of a book without lines has no tax type until the clerk or the product gives one,
// and a consumable without a price basis keeps the line's "P"; a line saved without a tax type is
// refused by name and keeps what was typed.
TEST_F(PurLineTest, NoTaxTypeTheClerkNeverChoseAndPriceOnByDefault)
{
    auto s = saved("PUR", 20);
    // This product has neither a price basis nor a category, so leaving the product field has
    // nothing to bring to the line.
    ok("insert into mcprd (id, name, priceon, price, id_mgrp, id_mstcat) values (3, 'ALUM', '', 9, 0, 0)");
    auto l = line(s.get());
    EXPECT_EQ(lookupId(l->taxType()), 0);
    EXPECT_EQ(l->text(QStringLiteral("priceon")).toStdString(), "P");
    l->product()->setSeleval(3);
    l->productLeft(true);
    EXPECT_EQ(lookupId(l->taxType()), 0);
    // Neither a value nor a text may appear, or the clerk would take the first category for a
    // choice already made.
    EXPECT_TRUE(l->taxType()->text1()->text().isEmpty());
    EXPECT_EQ(l->text(QStringLiteral("priceon")).toStdString(), "P");
    l->setNumber(QStringLiteral("pcs"), Decimal(10));
    l->setNumber(QStringLiteral("meter"), Decimal(10));
    l->setNumber(QStringLiteral("price"), Decimal(9));
    struct Case {
        qint64 category;
        const char* priceOn;
        const char* refusal;
    };
    // The order matters: the tax type has to be missing in the first case, and once set for the
    // second it stays set on the same screen.
    const Case cases[] = {{0, "P", "Error in Tax Category : no Tax Type is chosen"}, {1, "", "Price On can not be blank: P=PCS,M=METER,K=KG."}};
    for (const Case& c : cases) {
        if (c.category) l->taxType()->setSeleval(c.category);
        l->setText(QStringLiteral("priceon"), QLatin1String(c.priceOn));
        responder.clear();
        EXPECT_FALSE(l->save()) << c.refusal;
        ASSERT_FALSE(responder.shown().isEmpty()) << c.refusal;
        EXPECT_EQ(responder.shown().last().text.toStdString(), c.refusal);
        // The refused save leaves the typed pieces in the box.
        EXPECT_EQ(l->number(QStringLiteral("pcs")).toString(0).toStdString(), "10");
    }
    EXPECT_EQ(rows("toprl"), 0);
    // The book's earliest line without a category gives none either.
    ok(QStringLiteral("insert into toprl (uid, id_mbook, id_mprd, id_mstcat) values (%1, 20, 3, 0)").arg(s->invuid()));
    // The first line of the book exists now but its category is 0, and a new line must not turn
    // that into a choice.
    EXPECT_EQ(lookupId(line(s.get())->taxType()), 0);
}

// The line screen is the same for purchases and sales; the family of the voucher decides the
// table.
TEST_F(PurLineTest, ASalesLineGoesToTheSalesLines)
{
    auto s = saved("SLI", 28);
    auto l = line(s.get());
    l->product()->setSeleval(2);
    l->productLeft(true);
    // Category 3 is the one marked for sales.
    l->taxType()->setSeleval(3);
    // 4 pieces at 7 make the 28.00 expected in the sales lines.
    figures(*l, "4", "0", "4", "P", "7");
    ASSERT_TRUE(l->save()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(rows("toprl"), 0);
    EXPECT_EQ(text(QStringLiteral("select concat_ws(',', id_mprd, amt) from tslsl where uid = %1").arg(s->invuid())), QStringLiteral("2,28.00"));
}

TEST_F(PurLineTest, StockOfAGodownIssueWithItsSavedLines)
{
    // 40 received into godown 1 on a receipt; the issue's own saved line of 15 counts.
    ok("insert into toprh (uid, id_mbook, bn, slno, `date`, isgodown) values (500, 22, '1', 1, '20240502', 0)");
    // The stock is worked out from such lines by product, godown and date, so the row is given all
    // three.
    ok("insert into toprl (uid, id_mbook, id_mprd, id_mgdwn, pcs, meter, priceon, `date`) values (500, 22, 2, 1, 40, 0, 'P', '20240502')");
    auto s = saved("PTI", 23);
    ok(QStringLiteral("insert into toprl (uid, id_mbook, id_mprd, id_mgdwn, pcs, meter, priceon, `date`) values (%1, 23, 2, 1, 15, 0, 'P', '20240515')")
           .arg(s->invuid()));
    // The issue's line is in the table before the line screen opens, as it would be when a second
    // line is added.
    auto l = line(s.get());
    l->product()->setSeleval(2);
    l->productLeft(true);
    // 40 received less the 15 issued leaves 25. The date shown is the voucher's, and the figure is
    // padded to a fixed width, so the blanks belong to the expected text.
    EXPECT_EQ(l->balanceLabel()->text().toStdString(), "Stock :         25.000 15/05/24");
    EXPECT_TRUE(l->balanceLabel()->styleSheet().contains(QStringLiteral("darkblue")));
    l->setNumber(QStringLiteral("pcs"), Decimal(5));
    l->setNumber(QStringLiteral("meter"), Decimal(5));
    l->taxType()->setSeleval(1);
    l->cmdAmtCal();
    // Puts the cursor in the pieces box, where a clerk would be, for the picture taken next.
    l->box(QStringLiteral("pcs"))->setFocus();
    zavtest::shot(l.get(), "invshowpurprdadd-stock.png");
    // With 40 issued against 40 received the stock is 0, and the label turns red at zero and not
    // just below it.
    ok(QStringLiteral("update toprl set pcs = 40 where uid = %1").arg(s->invuid()));
    // Leaving the product again works the stock out anew; the change in the table alone wouldn't
    // reach the label.
    l->productLeft(true);
    EXPECT_EQ(l->balanceLabel()->text().toStdString(), "Stock :          0.000 15/05/24");
    EXPECT_TRUE(l->balanceLabel()->styleSheet().contains(QStringLiteral("red")));
}

namespace {

// The Challans page of a consumables bill of book 20 (challan selection on), party 11: challan 60
// of three lines; 61 another party's, 62 another bill's, 63 number 125, 64 of another book.
class PurChallanTest : public PurLineTest {
protected:
    void SetUp() override
    {
        PurLineTest::SetUp();
        ok("drop trigger if exists toprl_refuse");
        // Challans are offered when this setting is on and the book allows it by challansel, hence
        // both here. The next setting chooses between copying a challan's lines and merely marking
        // it.
        setSetting(QStringLiteral("CHINVSELECT"), SettingValue::yesNo(true));
        setSetting(QStringLiteral("CHCOPYMODEPUR"), SettingValue::yesNo(true));
        ok("update mbook set challansel = 1 where id = 20");
        ok("insert into topch (uid, date, slno, id_mbook, id_mbrnch, id_mas, nobales, amt, uid_buid) values "
           "(60, '20240502', 12, 20, 1, 11, 3, 6000, 0), (61, '20240503', 13, 20, 1, 10, 1, 100, 0), "
           "(62, '20240504', 14, 20, 1, 11, 1, 100, 999), (63, '20240505', 125, 20, 1, 11, 2, 300, 0), "
           "(64, '20240506', 126, 26, 1, 11, 1, 10, 0)");
        // The three lines of challan 60 make its amount of 6000. Their own uids, 601 to 603, are
        // fixed because the copies refer to them.
        ok("insert into topcl (euid, uid, id_mprd, id_mstcat, pcs, meter, priceon, price, amt) values "
           "(601, 60, 1, 1, 1, 50, 'K', 40, 2000), (602, 60, 1, 1, 1, 50, 'K', 40, 2000), (603, 60, 2, 1, 1, 50, 'K', 40, 2000), "
           "(631, 63, 2, 1, 2, 0, 'P', 150, 300)");
    }
    void TearDown() override
    {
        // A test that stops halfway would otherwise leave toprl refusing inserts or deletes. The
        // two settings go back to off for the same reason.
        ok("drop trigger if exists toprl_refuse");
        for (const char* s : {"CHINVSELECT", "CHCOPYMODEPUR"}) setSetting(QLatin1String(s), SettingValue::yesNo(false));
        PurLineTest::TearDown();
    }
    std::unique_ptr<invshowpuradd> bill()
    {
        auto s = filled("PUR", 20);
        // The reference is set because the tick writes it onto the challan as the bill's number.
        s->refNoBox->setText(QStringLiteral("GC-77"));
        EXPECT_TRUE(s->save()) << qPrintable(responder.texts().join(u'|'));
        return s;
    }
    QStringList listed() const
    {
        // Gives each challan shown as its number followed by its tick, so a ticked challan 12
        // reads "12#". If the list was never built, the result is empty.
        QStringList out;
        if (ResultSet* r = local::find(QStringLiteral("ilnschallan")))
            for (int i = 1; i <= r->rowCount(); ++i)
                out << r->valueAt(i, QStringLiteral("no")).toString().trimmed() + r->valueAt(i, QStringLiteral("tik")).toString().trimmed();
        return out;
    }
};

} // namespace

TEST_F(PurChallanTest, CopyTickAndUntickInOneTransactionEach)
{
    auto s = bill();
    const qint64 uid = s->invuid();
    // The challans page is open because the voucher has been saved; a tick needs a bill uid to
    // write.
    ASSERT_TRUE(s->lines->pages->isTabEnabled(1));
    // Listed after the save: the party's open challans of this book, by date.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("12"), QStringLiteral("125")}));
    // "12" typed in the list stands on the first number beginning with 12.
    s->lines->typeAhead(u'1');
    s->lines->typeAhead(u'2');
    // Both 12 and 125 begin with the typed digits, and the first in the list is taken.
    EXPECT_EQ(s->lines->challans->list1()->currentRow(), 0);

    s->lines->toggleChallan(0);
    // Each copied line remembers the challan and the challan line it came from. The untick relies
    // on this to tell the copies from lines typed by hand.
    EXPECT_EQ(text(QStringLiteral("select group_concat(concat(uid_buid, ':', uid_cheuid) order by uid_cheuid) from toprl where uid = %1").arg(uid)),
              QStringLiteral("60:601,60:602,60:603"));
    // The bill's uid, number and date are written onto the challan. In copy mode the bill type
    // stays blank, unlike in mark mode below.
    EXPECT_EQ(text(QStringLiteral("select concat(uid_buid, '|', pbn, '|', bndate, '|', bntype) from topch where uid = 60")),
              QStringLiteral("%1|GC-77|20240515|").arg(uid));
    EXPECT_EQ(text(QStringLiteral("select group_concat(concat(bill, uid_buid, pbn)) from topcl where uid = 60")),
              QStringLiteral("1%1GC-77,1%1GC-77,1%1GC-77").arg(uid));
    // Totals and tax summary worked out again with the tick (the posting runs in the same run).
    EXPECT_EQ(text(QStringLiteral("select cast(amt as char) from toprh where uid = %1").arg(uid)), QStringLiteral("6000.00"));
    // One tax row, since the three lines share category 1.
    EXPECT_EQ(text(QStringLiteral("select count(*) from toprh2 where uid = %1").arg(uid)), QStringLiteral("1"));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("12#"), QStringLiteral("125")}));
    EXPECT_EQ(s->lines->lineCount(), 3);
    EXPECT_EQ(s->totBags->text(), QStringLiteral("3"));

    // The untick removes exactly those lines and the marks.
    ok(QStringLiteral("insert into toprl (uid, id_mprd, id_mstcat, amt) values (%1, 2, 1, 55)").arg(uid));
    // The line of 55 inserted above has no challan behind it, so it must be what remains.
    s->lines->toggleChallan(0);
    EXPECT_EQ(text(QStringLiteral("select group_concat(amt) from toprl where uid = %1").arg(uid)), QStringLiteral("55.00"));
    EXPECT_EQ(text(QStringLiteral("select concat(uid_buid, '|', pbn, '|', bndate) from topch where uid = 60")), QStringLiteral("0||"));
    // Both marks are cleared on each of the three challan lines.
    EXPECT_EQ(text(QStringLiteral("select group_concat(concat(bill, uid_buid)) from topcl where uid = 60")), QStringLiteral("00,00,00"));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("12"), QStringLiteral("125")}));
    EXPECT_TRUE(responder.texts().isEmpty()) << qPrintable(responder.texts().join(u'|'));
}

TEST_F(PurChallanTest, RefusalsKeepNothingAndSayWhy)
{
    auto s = bill();
    const qint64 uid = s->invuid();
    // The bill's lines refused: the conversion message with the statement, nothing kept.
    ok("create trigger toprl_refuse before insert on toprl for each row signal sqlstate '45000' set message_text = 'No copies'");
    responder.clear();
    s->lines->toggleChallan(0);
    // Exactly one box: the failed statement is reported once, without a second message from the
    // posting.
    ASSERT_EQ(responder.shown().size(), 1);
    // Only the beginning is compared, as the rest of the statement and the server's text follow
    // it.
    EXPECT_TRUE(responder.texts()[0].startsWith(QStringLiteral("Error Occured during Challan Conversion,\nINSERT INTO toprl")))
        << qPrintable(responder.texts()[0]);
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV::Error"));
    EXPECT_EQ(rows("toprl"), 0);
    // The challan must not be marked for a bill that received none of its lines.
    EXPECT_EQ(text(QStringLiteral("select concat(uid_buid, '|', pbn) from topch where uid = 60")), QStringLiteral("0|"));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("12"), QStringLiteral("125")}));
    ok("drop trigger toprl_refuse");

    // A refused untick: "Error To Delete", the copies and marks stay.
    responder.clear();
    // The tick now goes through and provides the three copies that the refused untick must leave
    // alone.
    s->lines->toggleChallan(0);
    ASSERT_EQ(rows("toprl"), 3);
    // Same trigger name, now before a delete, so the drops in SetUp() and TearDown() cover both.
    ok("create trigger toprl_refuse before delete on toprl for each row signal sqlstate '45000' set message_text = 'Keep them'");
    s->lines->toggleChallan(0);
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Error To Delete")});
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:error"));
    EXPECT_EQ(rows("toprl"), 3);
    // The mark stays along with the copies; cleared on its own, it would let the challan be billed
    // twice.
    EXPECT_EQ(text(QStringLiteral("select uid_buid from topch where uid = 60")), QString::number(uid));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("12#"), QStringLiteral("125")}));
    ok("drop trigger toprl_refuse");

    // Mark mode: only the marks, with the bill's subtype; no lines, no message on a refusal.
    setSetting(QStringLiteral("CHCOPYMODEPUR"), SettingValue::yesNo(false));
    responder.clear();
    // Row 1 is challan 63 with the number 125; challan 60 in row 0 is still ticked.
    s->lines->toggleChallan(1);
    EXPECT_EQ(text(QStringLiteral("select concat(uid_buid, bntype) from topch where uid = 63")), QStringLiteral("%1PUR").arg(uid));
    EXPECT_EQ(text(QStringLiteral("select concat(bill, bntype) from topcl where uid = 63")), QStringLiteral("1PUR"));
    // The 3 lines are the copies of challan 60, so marking has added none.
    EXPECT_EQ(rows("toprl"), 3);
    s->lines->toggleChallan(1);
    // uid_buid is 0 and the bill type is empty, which joined together gives just "0".
    EXPECT_EQ(text(QStringLiteral("select concat(uid_buid, bntype) from topch where uid = 63")), QStringLiteral("0"));
    EXPECT_TRUE(responder.texts().isEmpty()) << qPrintable(responder.texts().join(u'|'));
}

TEST_F(PurChallanTest, TwoDesktopsTickingOneChallanOneWins)
{
    auto s = bill();
    // The other desktop gets its own session, so its uncommitted change holds a row lock against
    // the screen's connection.
    const int other = zavtest::openConnection(ctx().compdatabase);
    Connection* c = Connection::get(other);
    ASSERT_NE(c, nullptr);
    // The other desktop takes challan 60 for its bill 777 and holds its lock a moment.
    ASSERT_GE(c->begin(), 0);
    // The condition uid_buid = 0 takes the challan only while it is open. It has to match here,
    // since the row lock on challan 60 is what the test depends on.
    ASSERT_GE(c->exec(QStringLiteral("update topch set uid_buid = 777, pbn = 'X' where uid = 60 and uid_buid = 0")), 0);
    // Commits from a second thread, because this one will be waiting inside toggleChallan(). The
    // pause gives the tick time to run into the lock.
    std::thread later([c] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        (void)c->commit();
    });
    responder.clear();
    s->lines->toggleChallan(0);
    // Joined before the checks and before the connection is closed, as the thread still uses it.
    later.join();
    // The first desktop to mark the challan keeps it; the later tick must not write its own bill
    // over the 777.
    EXPECT_EQ(text(QStringLiteral("select uid_buid from topch where uid = 60")), QStringLiteral("777"));
    // The lines are not copied either, so the same goods don't end up on two bills.
    EXPECT_EQ(rows("toprl"), 0);
    EXPECT_TRUE(responder.sawText(QStringLiteral("Error Occured during Challan Conversion,")));
    // The list is read again: the challan taken is gone from it.
    EXPECT_EQ(listed(), QStringList{QStringLiteral("125")});
    Connection::close(other);
}

// The Challans page with a challan ticked; photographed with ZAV_SCREENSHOT_DIR set.
TEST_F(PurChallanTest, ChallansPageOnShow)
{
    auto s = bill();
    s->lines->toggleChallan(0);
    // Checked before the window is shown, so that the picture really has a ticked challan in it.
    ASSERT_EQ(listed(), (QStringList{QStringLiteral("12#"), QStringLiteral("125")}));
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    s->resize(1366, 768);
    s->move(0, 0);
    s->show();
    // Page 1 is the challans page, the one checked for being enabled in the copy test.
    s->lines->pages->setCurrentIndex(1);
    QApplication::processEvents();
    if (!dir.isEmpty()) {
        QTest::qWait(400);
        s->grab().save(dir + QStringLiteral("/invshowpuradd-challans.png"));
    }
    s->hide();
}
