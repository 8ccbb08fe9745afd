// The sales voucher list's commands on a real company-year database: the deletion of a voucher
// with what it gives back, and the checks before it.
#include "invlistfixture.h"

#include "dates.h"
#include "handover.h"
#include "headersave.h"
#include "invshow.h"
#include "invshowadd.h"
#include "invshowprdadd.h"
#include "mygrid.h"
#include "invordermgmt.h"
#include "csetup.h"
#include "dropdownlst.h"
#include "ffp_invprint.h"
#include "modal.h"
#include "schedules.h"
#include "screens.h"
#include "txt.h"
#include "keycodes.h"
#include "registry.h"
#include "resultset.h"
#include "stepping.h"
#include "storedfunctions.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <chrono>
#include <functional>
#include <thread>

namespace {

// Each test writes its vouchers by SQL, opens the list for a sub-type and book, and runs commands
// on the voucher shown. Message boxes go to responder: answers are queued before the command, and
// the texts and titles it recorded are checked afterwards, so a question too many or in the wrong
// order fails the test.
class ListCommands : public InvListTest {
protected:
    void SetUp() override
    {
        InvListTest::SetUp();
        ctx().busstype = 1;
        ctx().usercd = QStringLiteral("000002");
        ctx().devmode = true;   // the supervisor's delete window is not under test here
        ctx().mixcompcode = QStringLiteral("F1");
        ctx().progdir = dir.path();
        // Settings outlast a single test, so they are cleared on the way in as well as in
        // TearDown; a FIFO or ORDINBALES left on would change which questions and refusals appear.
        clearSettings();
        emptyTables({"mbook", "mas", "magt", "mprd", "mpack", "tslsh", "tslsl", "tslsld", "tslsh2", "tslsht", "topenh", "topenl",
                     "topnld", "topnlc", "topnh2", "topnht", "tpzrh", "tpzrl", "tpzrlc", "tpzrhr", "tpurh", "tpurl", "zlgr", "olgr",
                     "zlgrdellog", "ztrnlog", "udata", "twslh", "tftrpt", "tslshr"});
        // A test stopped by an ASSERT does not reach its own drop statement, and a trigger left
        // behind would go on refusing deletes.
        for (const char* t : {"tslsh2", "tslsh"}) ok(QStringLiteral("drop trigger if exists refuse_%1").arg(QLatin1String(t)));
        // Book 3 is locked up to 31 May 2024, which is why most invoices here are dated in June.
        // Book 5 has bktype 2, the job kind that the second unit and print tests depend on.
        ok("insert into mbook (id, book, name, type, bktype, booklock) values (3, 'SL', 'SALES BOOK', 'S', 1, '20240531'), "
           "(4, 'CH', 'CHALLANS', 'S', 1, ''), (5, 'JB', 'JOB CHALLANS', 'S', 2, ''), (6, 'OR', 'ORDERS', 'P', 1, ''), "
           "(7, 'CN', 'CREDIT NOTES', 'S', 1, '')");
        ok("insert into mas (id, name, city) values (10, 'RAM TEXTILES', 'SURAT')");
        ok("insert into magt (id, name) values (1, 'SURESH')");
        ok("insert into mprd (id, name) values (7, 'SAREE')");
        ok("insert into mpack (id, name) values (1, 'BALE')");
        // lv 1 on 'sales' is enough for the deletions and edits below. Tests of the rights remove
        // this row or change its lv.
        ok("insert into udata (ucode, fcd, lv) values ('000002', 'sales', 1)");
    }
    void TearDown() override
    {
        ctx().devmode = false;
        clearSettings();
        DbTest::TearDown();
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    // `work` beside another desktop that has sent `held` in an open transaction and sends
    // `end` (its commit among it) 600 ms after `work` starts; what `work` gives.
    bool besideAnotherDesktop(const QString& held, const QString& end, const std::function<bool()>& work)
    {
        // A second connection plays the other desktop. It takes its row locks in an open
        // transaction before `work` starts, so `work` runs into them and has to wait until the
        // thread commits. Without the wait `work` would read the rows as they were before the
        // other desktop's change.
        const int other = zavtest::openConnection(ctx().compdatabase);
        EXPECT_GT(other, 0);
        // EXPECT does not stop the function, so a failed connection has to leave here, before it
        // is used.
        if (other <= 0) return false;
        Connection* o = Connection::get(other);
        EXPECT_GE(o->exec(QStringLiteral("START TRANSACTION; ") + held), 0);
        // The thread uses the connection after the opening statement has returned, so the two
        // threads do not send on it at the same time. The 600 ms give `work` time to reach the
        // lock.
        std::thread ends([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            (void)o->exec(end);
        });
        const bool done = work();
        // Joined before the connection is closed, since the thread may still be sending its
        // commit; a std::thread destroyed unjoined would also end the program.
        ends.join();
        Connection::close(other);
        return done;
    }
    QTemporaryDir dir;
    int rows(const char* table) { return text(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt(); }
    // An invoice of net 1180 that billed challans 60 and 61, with its ledger and bill-wise rows.
    void invoice(int uid, const char* date, const char* bn)
    {
        // Writes just the tslsh header, for party 10 and agent 1 in book 3; the tests add the
        // lines, ledger and bill-wise rows they need. Callers pad bill numbers to ten characters,
        // so that as text "         9" sorts before "        11".
        ok(QStringLiteral("insert into tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas, id_magt, netamt) values "
                          "(%1, '%2', '%3', 3, 1, 10, 1, 1180)").arg(uid).arg(QLatin1String(date), QLatin1String(bn)));
    }
};

// Runs the same deletion twice: first with a trigger that makes one of its statements fail, when
// every row and mark must be as before, then without it, when all that belongs to the invoice must
// go and its challans be free again.
TEST_F(ListCommands, DeletingAnInvoiceLosesNothing)
{
    invoice(40, "20240605", "         9");
    invoice(50, "20240610", "        11");
    ok("insert into tslsl (uid, id_mbook) values (50, 3), (50, 3)");
    ok("insert into tslsld (uid) values (50)");
    ok("insert into tslsh2 (uid, id_mstcat) values (50, 1)");
    ok("insert into tslsht (uid, name) values (50, 'CONSIGNOR')");
    // The two ledger rows share uid 50 but belong to books 3 and 20. The deletion must go by uid
    // and book together, or it would take another book's posting with it.
    ok("insert into zlgr (id_mas, date, amt, uid, id_mbook) values (10, '20240610', -1180, 50, 3), (10, '20240610', 1180, 50, 20)");
    // The bill-wise row of -1180 matches the net of 1180, so "Are Sure to Delete?" is the one
    // question and a single Yes is queued for it.
    ok("insert into olgr (id_mas, bn, bndt, date, amt, uid, id_mbook) values (10, '11', '20240610', '20240610', -1180, 50, 3)");
    ok("insert into topenh (uid, date, psno, bn, uid_buid, bntype, id_mbook, id_mbrnch) values "
       "(60, '20240601', '3', '11', 50, 'SLI', 4, 1), (61, '20240602', '4', '11', 50, 'SLI', 4, 1)");
    ok("insert into topenl (uid, bn, bill, uid_buid, bntype) values (60, '11', 1, 50, 'SLI'), (61, '11', 1, 50, 'SLI')");
    // Joins each challan header to its line and strings their billing marks together:
    // "50SLI/50SLI" while billed by invoice 50, "0/0" once released.
    const QString marks = QStringLiteral("select group_concat(concat(h.uid_buid, h.bntype, '/', l.uid_buid, l.bntype) order by h.uid) "
                                         "from topenh h join topenl l on l.uid = h.uid");
    auto s = open("SLI", 3);
    ASSERT_EQ(s->invuid(), 50);

    // The refusal comes from a table in the middle of the set, so statements that had already
    // succeeded have to be rolled back too.
    ok("create trigger refuse_tslsh2 before delete on tslsh2 for each row signal sqlstate '45000' set message_text = 'kept'");
    responder.push(msg::Answer::Yes);
    EXPECT_FALSE(s->deleteVoucher());
    EXPECT_EQ(responder.texts(), (QStringList{QStringLiteral("Are Sure to Delete?"), QStringLiteral("Error occured during Deleting... ")}));
    EXPECT_EQ(responder.shown().first().title, QStringLiteral("ZAV:Report"));
    EXPECT_EQ(responder.shown().last().title, QStringLiteral("ZAV::Error"));
    EXPECT_EQ(text(marks), QStringLiteral("50SLI/50SLI,50SLI/50SLI"));
    // Two headers, two lines, one tslsld row, one tslsht row, two ledger rows and one bill-wise
    // row make 9.
    EXPECT_EQ(rows("tslsh") + rows("tslsl") + rows("tslsld") + rows("tslsht") + rows("zlgr") + rows("olgr"), 9);
    EXPECT_EQ(rows("zlgrdellog"), 0);
    // The connection must be back in autocommit after a failure as after a success; otherwise
    // later statements would sit in a transaction that nobody commits.
    EXPECT_EQ(text("select @@autocommit"), QStringLiteral("1"));
    EXPECT_EQ(s->invuid(), 50);
    // The audit entry stays.
    EXPECT_EQ(text("select concat(task, '|', remarks, '|', id_mbook, '|', uid) from ztrnlog"),
              QStringLiteral("Delete|BN:11 RAM TEXTILES SURESH 1180.00|3|50"));
    EXPECT_TRUE(text("select progname from ztrnlog").startsWith(QStringLiteral("sales ")));
    ok("drop trigger refuse_tslsh2");

    responder.clear();
    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(s->deleteVoucher());
    EXPECT_EQ(text(marks), QStringLiteral("0/0,0/0"));
    // The released challans also lose their bill number and date, and their lines the bill flag:
    // an empty bn, an empty bndate and 0 read as "||0".
    EXPECT_EQ(text("select group_concat(concat(h.bn, '|', h.bndate, '|', l.bill) order by h.uid) from topenh h join topenl l using (uid)"),
              QStringLiteral("||0,||0"));
    EXPECT_EQ(text("select count(*) from tslsh where uid = 50") .toInt() + rows("tslsl") + rows("tslsld") + rows("tslsh2") +
                  rows("tslsht") + rows("olgr"),
              0);
    EXPECT_EQ(rows("zlgr"), 1);   // another book's row of the uid stays
    // Each ledger deletion leaves its own statement in zlgrdellog. After the refused attempt above
    // the log had to be empty, so it is written within the same transaction.
    EXPECT_EQ(text("select group_concat(sqlqry order by sqlqry separator '|') from zlgrdellog where uid = 50 and id_mbook = 3"),
              QStringLiteral("DELETE FROM olgr WHERE uid = 50 AND id_mbook = 3|DELETE FROM zlgr WHERE uid = 50 AND id_mbook = 3"));
    EXPECT_EQ(text("select @@autocommit"), QStringLiteral("1"));
    EXPECT_EQ(s->invuid(), 40);   // the voucher before it
    EXPECT_EQ(s->text("invno"), QStringLiteral("9"));

    // The year's first voucher (no bill-wise rows: asked about them once): afterwards the list
    // shows none.
    responder.clear();
    // Invoice 40 has a net amount and no bill-wise rows, so the first Yes answers the question
    // about payment and the second the deletion itself.
    responder.push({msg::Answer::Yes, msg::Answer::Yes});
    EXPECT_TRUE(s->deleteVoucher());
    EXPECT_EQ(rows("tslsh"), 0);
    EXPECT_EQ(s->text("invno"), QString());
    EXPECT_EQ(s->text("party"), QString());
}

// The question about payment depends on the bill-wise rows compared with the net of 1180. The
// cases go from rows that differ, through no rows, to rows that match, with FIFO switching the
// question off in between.
TEST_F(ListCommands, BillWiseQuestions)
{
    invoice(50, "20240610", "        11");
    // A receipt against the bill: asked at both checks.
    ok("insert into olgr (id_mas, bn, bndt, date, amt, uid, id_mbook) values (10, '11', '20240610', '20240610', -1180, 50, 3), "
       "(10, '11', '20240610', '20240620', 500, 77, 8)");
    const QString adjusted = QStringLiteral("Bill adjusted or Payment Recived, are you sure to Delete");
    auto s = open("SLI", 3);
    // The question comes up twice, so two Yes answers are needed to reach the deletion question,
    // where No keeps the invoice.
    responder.push({msg::Answer::Yes, msg::Answer::Yes, msg::Answer::No});
    EXPECT_FALSE(s->deleteVoucher());
    EXPECT_EQ(responder.texts(), (QStringList{adjusted, adjusted, QStringLiteral("Are Sure to Delete?")}));
    EXPECT_EQ(responder.shown().first().title, QStringLiteral("ZAV:Error"));
    EXPECT_EQ(rows("tslsh"), 1);

    // No at the first question ends it before the audit entry.
    responder.clear();
    ok("delete from ztrnlog");
    // No answer is queued from here on, and an unanswered question counts as No.
    EXPECT_FALSE(s->deleteVoucher());
    EXPECT_EQ(responder.texts(), QStringList{adjusted});
    EXPECT_EQ(rows("ztrnlog"), 0);

    // No rows at all and a net amount: asked once. With FIFO on: never.
    ok("delete from olgr");
    responder.clear();
    EXPECT_FALSE(s->deleteVoucher());
    EXPECT_EQ(responder.texts(), QStringList{adjusted});
    setSetting(QStringLiteral("FIFO"), SettingValue::yesNo(true));
    responder.clear();
    EXPECT_FALSE(s->deleteVoucher());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Are Sure to Delete?")});

    // Bill-wise rows that add up to the net once rounded ask nothing.
    setSetting(QStringLiteral("FIFO"), SettingValue::yesNo(false));
    // -1179.996 rounds to -1180.00 at two decimals and so equals the net; compared unrounded, the
    // 0.004 would bring the question back.
    ok("insert into olgr (id_mas, bn, bndt, date, amt, uid, id_mbook) values (10, '11', '20240610', '20240610', -1179.996, 50, 3)");
    responder.clear();
    EXPECT_FALSE(s->deleteVoucher());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Are Sure to Delete?")});
}

TEST_F(ListCommands, DeletingAChallanGivesBackOrderPieces)
{
    // ordb_rec starts at 99, a figure the lines do not bear out, so the 0.00 found later can come
    // from a fresh count and not from a subtraction.
    ok("insert into tpzrh (uid, date, slno, id_mbook, id_mbrnch, ordb_rec) values (90, '20240501', 1, 6, 1, 99)");
    ok("insert into tpzrl (euid, uid, id_mas, id_magt, id_mprd, id_mpack, pcs, pcsr, nbales) values "
       "(101, 90, 10, 1, 7, 1, 20, 10.5, 2), (102, 90, 10, 1, 7, 1, 8, 4, 1)");
    ok("insert into topenh (uid, date, psno, id_mbook, id_mbrnch) values (70, '20240602', '         5', 4, 1)");
    ok("insert into topenl (uid, uid_recuid, pcs, baleno) values (70, 101, 10.5, '5'), (70, 102, 4, '5')");
    ok("insert into topnlc (uid) values (70)");
    ok("insert into topnht (uid) values (70)");
    // Two firms hold an issue row for the same uids. ctx().mixcompcode is F1, so the deletion may
    // take F1's row and must leave F2's.
    ok("insert into tpzrhr (fcode, uid, uid_issue, baleno) values ('F1', 90, 70, '5'), ('F2', 90, 70, '5')");
    setSetting(QStringLiteral("ORDINBALES"), SettingValue::yesNo(true));
    auto s = open("SIP", 4);
    ASSERT_EQ(s->invuid(), 70);
    responder.push(msg::Answer::Yes);
    ASSERT_TRUE(s->deleteVoucher());
    EXPECT_EQ(text("select group_concat(pcsr order by euid) from tpzrl"), QStringLiteral("0.00,0.00"));
    EXPECT_EQ(text("select concat(count(*), '|', max(ordb_rec)) from tpzrh"), QStringLiteral("1|0.00"));   // recounted
    EXPECT_EQ(rows("topenh") + rows("topenl") + rows("topnlc") + rows("topnht"), 0);
    EXPECT_EQ(text("select group_concat(fcode) from tpzrhr"), QStringLiteral("F2"));   // another firm's issue stays
    EXPECT_EQ(rows("zlgrdellog"), 0);
}

// A job challan sent out to the second unit has a purchase entry there, tied to it by uid_opnh.
// Once a line of that entry has pcsr above 0 the challan cannot go; with pcsr at 0 the challan and
// the linked entry go together.
TEST_F(ListCommands, JobChallanSentToTheSecondUnit)
{
    setSetting(QStringLiteral("SALCHTOUNIT"), SettingValue::yesNo(true));
    ok("insert into topenh (uid, date, psno, id_mbook, id_mbrnch, is_unitout) values (80, '20240602', '         8', 5, 1, 1)");
    ok("insert into topenl (uid, pcs) values (80, 3)");
    // Entry 82 belongs to challan 79 and must come through both attempts untouched.
    ok("insert into tpurh (uid, uid_opnh) values (81, 80), (82, 79)");
    ok("insert into tpurl (uid, pcs, pcsr) values (81, 3, 1), (82, 3, 0)");
    auto s = open("SIP", 5);
    ASSERT_EQ(s->invuid(), 80);
    ASSERT_EQ(s->bookKind(), 2);
    ASSERT_EQ(s->headFlag("is_unitout"), true);
    EXPECT_FALSE(s->deleteVoucher());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Cross Challan of 2nd Unit is generate In Favour of this Challan, Can't Delete/Edit")});
    EXPECT_EQ(rows("tpurh"), 2);

    ok("update tpurl set pcsr = 0");
    responder.clear();
    responder.push(msg::Answer::Yes);
    ASSERT_TRUE(s->deleteVoucher());
    EXPECT_EQ(text("select group_concat(uid) from tpurh"), QStringLiteral("82"));
    EXPECT_EQ(text("select group_concat(uid) from tpurl"), QStringLiteral("82"));
    EXPECT_EQ(rows("topenh"), 0);
}

TEST_F(ListCommands, DeletionRefusals)
{
    // One voucher that may not be deleted and the message that says so. A null message marks the
    // case of the financial year, which needs the year end moved and is handled inside the loop.
    struct Case {
        const char* sub;
        qint64 book;
        const char* fixture;
        const char* message;
    } cases[] = {
        {"SLI", 3, "insert into tslsh (uid, date, bn, id_mbook, id_mbrnch) values (1, '20240531', '1', 3, 1)",
         "entries locked upto 31/05/2024"},
        {"SLI", 3, "insert into tslsh (uid, date, bn, id_mbook, id_mbrnch) values (1, '20250331', '1', 3, 1)", nullptr},
        {"SIP", 4, "insert into topenh (uid, date, psno, bn, uid_buid, id_mbook, id_mbrnch) values (1, '20240601', '1', '  12', 5, 4, 1)",
         "Cant Delete, Converted into Invoice/Challan   12"},
        {"SLI", 3, "insert into tslsh (uid, date, bn, id_mbook, id_mbrnch, uid_invuid) values (1, '20240601', '1', 3, 1, 4)",
         "Cant Delete, Meter Report Generated "},
        {"SCR", 7, "insert into twslh (uid, date, bn, psno, id_mbook, id_mbrnch, uid_invuid) values (1, '20240601', '1', '   12', 7, 1, 4)",
         "Cant Delete , Generated From Meter Report in Invoice : 12"},
        // 5 of 100 pieces converted.
        {"PZR", 6, "insert into tpzrh (uid, date, slno, id_mbook, id_mbrnch) values (1, '20240601', 1, 6, 1); "
                   "insert into tpzrl (uid, pcs, pcsr) values (1, 60, 5), (1, 40, 0)",
         "Cant Delete, Converted into Challan "},
    };
    // Every fixture gives its voucher uid 1, so the header tables are emptied between cases. The
    // order case has to stay last, because the code after the loop goes on with its rows.
    for (const Case& c : cases) {
        for (const char* t : {"tslsh", "topenh", "twslh", "tpzrh", "tpzrl"}) ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        ok(QLatin1String(c.fixture));
        auto s = open(c.sub, c.book);
        ASSERT_EQ(s->invuid(), 1) << c.fixture;
        responder.clear();
        EXPECT_FALSE(s->deleteVoucher());
        // The year ends before the last voucher's date here.
        if (!c.message) {
            // The voucher is dated 31 March 2025, so a year ending on 30 March leaves it one day
            // outside. The texts of the first call are dropped, and the year end is put back for
            // the cases that follow.
            ctx().dtendfyr = QDate(2025, 3, 30);
            responder.clear();
            EXPECT_FALSE(s->deleteVoucher());
            ctx().dtendfyr = QDate(2025, 3, 31);
        }
        EXPECT_EQ(responder.texts(), QStringList{c.message ? QString::fromUtf8(c.message)
                                                           : QStringLiteral("Entry modification not allowed out of working financial date")})
            << c.fixture;
        // Summed over the four header tables, a single row left means the refused voucher is still
        // there.
        EXPECT_EQ(text("select count(*) from tslsh") .toInt() + text("select count(*) from topenh").toInt() +
                      text("select count(*) from twslh").toInt() + text("select count(*) from tpzrh").toInt(),
                  1);
    }
    // An order with every piece still due goes; so does one without lines.
    ok("update tpzrl set pcsr = 0");
    auto s = open("PZR", 6);
    responder.clear();
    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(s->deleteVoucher());
    EXPECT_EQ(rows("tpzrh") + rows("tpzrl"), 0);

    // Without the delete right nothing happens.
    ok("delete from udata");
    invoice(2, "20240610", "2");
    auto n = open("SLI", 3);
    responder.clear();
    EXPECT_FALSE(n->deleteVoucher());
    EXPECT_EQ(rows("tslsh"), 1);
    EXPECT_FALSE(responder.texts().contains(QStringLiteral("Are Sure to Delete?")));
}

// A felt finishing firm's invoice gives its report lines back; any invoice takes its meter
// report adjustment row with it.
TEST_F(ListCommands, DeletingAnInvoiceReleasesFeltLinesAndItsMeterReportRow)
{
    invoice(50, "20240610", "        11");
    ok("insert into tftrpt (euid, uid, uid_buid, uid_euid) values (1, 9, 50, 3), (2, 9, 51, 0), (3, 8, 50, 0)");
    ok("insert into tslshr (uid, amt) values (50, 120), (51, 80)");
    const QString felt = QStringLiteral("select group_concat(concat(euid, ':', uid_buid, '/', uid_euid) order by euid) from tftrpt");
    // Type 1 runs first because it must leave the report lines as they are; type 4 then clears
    // uid_buid and uid_euid of the lines of invoice 50 (1:50/3 becomes 1:0/0). The other way round
    // nothing would be left to compare.
    for (int busstype : {1, 4}) {
        ctx().busstype = busstype;
        auto s = open("SLI", 3);
        ASSERT_EQ(s->invuid(), 50);
        responder.clear();
        responder.push({msg::Answer::Yes, msg::Answer::Yes});
        ASSERT_TRUE(s->deleteVoucher());
        EXPECT_EQ(text(felt), busstype == 4 ? QStringLiteral("1:0/0,2:51/0,3:0/0") : QStringLiteral("1:50/3,2:51/0,3:50/0"));
        EXPECT_EQ(text("select group_concat(uid) from tslshr"), QStringLiteral("51"));
        // The invoice and its adjustment row are written again for the next round, which deletes
        // them once more.
        invoice(50, "20240610", "        11");
        ok("insert into tslshr (uid, amt) values (50, 120)");
    }
}

// ---------------------------------------------------------------- the other commands

TEST_F(ListCommands, EditRefusalsInOrder)
{
    struct Case {
        const char* sub;
        qint64 book;
        const char* fixture;
        const char* message;
        bool audited;   // the "Edit Before" entry was written
    } cases[] = {
        {"SLI", 3, "insert into tslsh (uid, date, bn, id_mbook, id_mbrnch) values (1, '20240531', '1', 3, 1)",
         "entries locked upto 31/05/2024", false},
        {"SLI", 3, "insert into tslsh (uid, date, bn, id_mbook, id_mbrnch) values (1, '20250331', '1', 3, 1)",
         "Entry modification not allowed out of working financial date", false},
        {"SIP", 4, "insert into topenh (uid, date, psno, uid_buid, id_mbook, id_mbrnch) values (1, '20240601', '1', 5, 4, 1)",
         "Cant Edit, Converted into Bill ", true},
        {"SLI", 3, "insert into tslsh (uid, date, bn, id_mbook, id_mbrnch, uid_invuid) values (1, '20240601', '1', 3, 1, 4)",
         "Cant Edit , Meter Report Generated ", true},
        {"SCR", 7, "insert into twslh (uid, date, bn, psno, id_mbook, id_mbrnch, uid_invuid) values (1, '20240601', '1', '   12', 7, 1, 4)",
         "Cant Edit , Generated From Meter Report in Invoice : 12", true},
        {"PZR", 6, "insert into tpzrh (uid, date, slno, id_mbook, id_mbrnch) values (1, '20240601', 1, 6, 1); "
                   "insert into tpzrl (uid, pcs, pcsr) values (1, 60, 60), (1, 40, 40)",
         "Cant Edit, Converted into Challan ", true},
    };
    for (const Case& c : cases) {
        for (const char* t : {"tslsh", "topenh", "twslh", "tpzrh", "tpzrl", "ztrnlog"}) ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        ok(QLatin1String(c.fixture));
        auto s = open(c.sub, c.book);
        ASSERT_EQ(s->invuid(), 1) << c.fixture;
        // Picks the case of the financial year by its message. The comparison minds case, so
        // "entries locked..." does not match and keeps the normal year end.
        if (!c.audited && QByteArray(c.message).startsWith("Entry")) ctx().dtendfyr = QDate(2025, 3, 30);
        responder.clear();
        EXPECT_FALSE(s->editVoucher());
        ctx().dtendfyr = QDate(2025, 3, 31);
        EXPECT_EQ(responder.texts(), QStringList{QString::fromUtf8(c.message)}) << c.fixture;
        // group_concat over no rows gives NULL, which reads as an empty string: the sign that no
        // audit entry was written.
        EXPECT_EQ(text("select group_concat(task) from ztrnlog"), c.audited ? QStringLiteral("Edit Before") : QString()) << c.fixture;
    }
    // Either order setting lets the converted order be edited.
    setSetting(QStringLiteral("ORDINBALES"), SettingValue::yesNo(true));
    auto o = open("PZR", 6);
    responder.clear();
    EXPECT_TRUE(o->editVoucher());
    EXPECT_FALSE(responder.texts().contains(QStringLiteral("Cant Edit, Converted into Challan ")));

    // An edit that goes ahead: before and after, with the bill, party, agent and net.
    invoice(50, "20240610", "        11");
    auto s = open("SLI", 3);
    ASSERT_EQ(s->invuid(), 50);
    ok("delete from ztrnlog");
    EXPECT_TRUE(s->editVoucher());
    // The entry screen learns from the hand-over which voucher to open: the uid in uid21 and
    // ouid21, with addmode21 off so that it edits and does not add.
    EXPECT_EQ(handover().uid21, 50);
    EXPECT_EQ(handover().ouid21, 50);
    EXPECT_FALSE(handover().addmode21);
    EXPECT_EQ(text("select group_concat(concat(task, '|', remarks) order by id separator ';') from ztrnlog"),
              QStringLiteral("Edit Before|BN:11 RAM TEXTILES SURESH 1180.00;Edit After|BN:11 RAM TEXTILES SURESH 1180.00"));
    EXPECT_EQ(s->invuid(), 50);

    // A receipt against the bill asks first; No ends it before the audit entry.
    ok("insert into olgr (id_mas, bn, bndt, date, amt, uid, id_mbook) values (10, '11', '20240610', '20240610', -1000, 50, 3)");
    ok("delete from ztrnlog");
    responder.clear();
    EXPECT_FALSE(s->editVoucher());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Bill adjusted or Payment Recived, are you sure to Edit")});
    EXPECT_EQ(rows("ztrnlog"), 0);
}

// A search that finds nothing must say so and leave the list on the voucher it was showing; one
// that finds moves the list to it.
TEST_F(ListCommands, Finds)
{
    ok("insert into tpzrh (uid, date, slno, id_mbook, id_mbrnch) values (1, '20240601', '7', 6, 1), (2, '20240605', '8', 6, 1)");
    auto o = open("PZR", 6);
    ASSERT_EQ(o->invuid(), 2);
    // Order numbers match by value, so "007" finds number 7.
    o->findNumber->setText(QStringLiteral("007"));
    EXPECT_TRUE(o->findByNumber());
    EXPECT_EQ(o->invuid(), 1);
    o->findDate->setText(QStringLiteral("05/06/2024"));
    EXPECT_TRUE(o->findByDate());
    EXPECT_EQ(o->invuid(), 2);
    o->findDate->setText(QStringLiteral("06/06/2024"));
    responder.clear();
    EXPECT_FALSE(o->findByDate());
    EXPECT_EQ(o->invuid(), 2);
    // An order list has no use for this command and answers with a message, which follows the one
    // from the failed date search in the record.
    o->runCommand(QStringLiteral("btnOrdNoSearch"));
    ASSERT_EQ(responder.shown().size(), 2);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Date Not Found"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Error"));
    EXPECT_EQ(responder.shown()[1].text, QStringLiteral("Applicable only in Sales Invoioce with Order Management"));
    EXPECT_EQ(responder.shown()[1].title, QStringLiteral("ZAV:ERror"));

    // Numbers and bales with an apostrophe are found as typed; the number box empties on focus.
    ok("insert into topenh (uid, date, psno, id_mbook, id_mbrnch) values (10, '20240601', 'A''1', 4, 1), (11, '20240602', '2', 4, 1)");
    ok("insert into topenl (uid, baleno, date, id_mbook, id_mbrnch) values (10, ' B''7 ', '20240601', 4, 1), (11, 'B7', '20240602', 4, 1)");
    auto s = open("SIP", 4);
    ASSERT_EQ(s->invuid(), 11);
    s->findNumber->setText(QStringLiteral(" A'1 "));
    EXPECT_TRUE(s->findByNumber());
    EXPECT_EQ(s->invuid(), 10);
    s->findBale->setText(QStringLiteral("B7"));
    EXPECT_TRUE(s->findByBale());
    EXPECT_EQ(s->invuid(), 11);
    s->findBale->setText(QStringLiteral("B'7"));
    EXPECT_TRUE(s->findByBale());
    EXPECT_EQ(s->invuid(), 10);
    responder.clear();
    s->findNumber->setText(QStringLiteral("A'2"));
    EXPECT_FALSE(s->findByNumber());
    s->findBale->setText(QStringLiteral("B'8"));
    EXPECT_FALSE(s->findByBale());
    EXPECT_EQ(responder.texts(), (QStringList{QStringLiteral("Invoice Not Found"), QStringLiteral("Invoice Not Found")}));
    EXPECT_EQ(s->invuid(), 10);
}

// Another desktop removes the invoice while the list shows it: the delete waits for that removal,
// says so and moves on to the invoice before, as after its own delete.
TEST_F(ListCommands, AnInvoiceRemovedOnAnotherDesktopMeanwhileIsSaidToBeGone)
{
    invoice(40, "20240605", "         9");
    invoice(50, "20240610", "        11");
    ok("insert into tslsl (uid, id_mbook) values (50, 3)");
    auto s = open("SLI", 3);
    ASSERT_EQ(s->invuid(), 50);
    responder.clear();
    // No bill-wise rows exist for invoice 50, so two Yes answers are queued: the payment question
    // and the deletion question.
    responder.push({msg::Answer::Yes, msg::Answer::Yes});
    EXPECT_FALSE(besideAnotherDesktop(QStringLiteral("SELECT uid FROM tslsh WHERE uid = 50 FOR UPDATE; "
                                                     "DELETE FROM tslsl WHERE uid = 50; DELETE FROM tslsh WHERE uid = 50"),
                                      QStringLiteral("COMMIT"), [&] { return s->deleteVoucher(); }));
    ASSERT_FALSE(responder.texts().isEmpty());
    EXPECT_EQ(responder.texts().last(), QStringLiteral("Removal of voucher 50: the voucher was removed on another desktop"));
    EXPECT_EQ(responder.shown().last().title, QStringLiteral("ZAV::Error"));
    EXPECT_EQ(rows("zlgrdellog"), 0);
    EXPECT_EQ(s->invuid(), 40);
    EXPECT_EQ(s->text("invno"), QStringLiteral("9"));
}

// Covers what a copy takes over, what it resets, which child tables it leaves out, how it is
// numbered and when it is refused.
TEST_F(ListCommands, CopyOfAPackingSlip)
{
    // printstr, uid_pjr, iscancel and id_uadd hold values that belong to the old slip. The copy
    // must come out with "", 0, 0 and the current user, while the net of 900 is taken over.
    ok("insert into topenh (uid, date, psno, id_mbook, id_mbrnch, id_mas, printstr, uid_pjr, iscancel, id_uadd, netamt) values "
       "(10, '20240601', '         5', 4, 1, 10, '12', 3, 1, 'OLD', 900)");
    ok("insert into topenl (uid, psno, baleno, pcs, uid_recuid) values (10, '         5', '5', 2, 101), (10, '         5', '5', 3, 0)");
    ok("insert into topnld (uid, euid) values (10, 1)");
    ok("insert into topnlc (uid) values (10)");
    ok("insert into topnh2 (uid, id_mstcat) values (10, 1)");
    ok("insert into tpzrl (euid, uid, pcs, pcsr) values (101, 90, 20, 2)");
    auto s = open("SIP", 4);
    ASSERT_EQ(s->invuid(), 10);

    // Without the Add right nothing happens.
    ok("delete from udata");
    responder.clear();
    EXPECT_FALSE(s->runCommand(QStringLiteral("btnCopy")));
    EXPECT_EQ(rows("topenh"), 1);
    ok("insert into udata (ucode, fcd, lv) values ('000002', 'sales', 3)");

    // A trigger refusing the line copy leaves no header.
    ok("create trigger refuse_topenl before insert on topenl for each row signal sqlstate '45000' set message_text = 'no lines'");
    responder.clear();
    EXPECT_FALSE(s->runCommand(QStringLiteral("btnCopy")));
    EXPECT_EQ(rows("topenh"), 1);
    EXPECT_EQ(s->invuid(), 10);
    ok("drop trigger refuse_topenl");

    responder.clear();
    ASSERT_TRUE(s->runCommand(QStringLiteral("btnCopy")));
    EXPECT_EQ(responder.shown().last().text, QStringLiteral("Process Done"));
    EXPECT_EQ(responder.shown().last().title, QStringLiteral("ZAV:Alert"));
    const qint64 copy = s->invuid();
    EXPECT_NE(copy, 10);
    EXPECT_EQ(text(QStringLiteral("select concat('[', psno, ']|', printstr, '|', uid_pjr, '|', iscancel, '|', id_uadd, '|', netamt) "
                                  "from topenh where uid = %1").arg(copy)),
              QStringLiteral("[         6]||0|0|000002|900.00"));
    // The slip and its bales both carry number 5, so the copy's lines take the new number 6 in
    // psno and in baleno, padded to ten characters like the header's.
    EXPECT_EQ(text(QStringLiteral("select group_concat(concat('[', psno, '][', baleno, ']', pcs) order by euid) from topenl where uid = %1")
                       .arg(copy)),
              QStringLiteral("[         6][         6]2.00,[         6][         6]3.00"));
    EXPECT_EQ(text(QStringLiteral("select count(*) from topnh2 where uid = %1").arg(copy)), QStringLiteral("1"));
    // The rows of topnh2 are copied, those of topnld and topnlc are not.
    EXPECT_EQ(text(QStringLiteral("select count(*) from topnld where uid = %1").arg(copy)).toInt() +
                  text(QStringLiteral("select count(*) from topnlc where uid = %1").arg(copy)).toInt(),
              0);
    EXPECT_EQ(text("select concat(count(*), '|', max(pcsr)) from tpzrl"), QStringLiteral("1|4.00"));   // the order counts both slips

    // A billed slip is not copied.
    ok(QStringLiteral("update topenh set uid_buid = 77 where uid = %1").arg(copy));
    // valfill() reads the slip again, so here the list already knows that it is billed; the later
    // test with a second desktop leaves this step out.
    s->valfill();
    responder.clear();
    EXPECT_FALSE(s->runCommand(QStringLiteral("btnCopy")));
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Cant Edit, Converted into Bill ")});
    EXPECT_EQ(responder.shown().first().title, QStringLiteral("ZAV::Error"));

    // The workstation's last slip with MANUALPSIP: two copies take consecutive numbers.
    setSetting(QStringLiteral("MANUALPSIP"), SettingValue::yesNo(true));
    // With the last slip recorded as 40 the copies become 41 and 42, although the book itself
    // would give 7. The second number shows that the first copy was recorded as well.
    recordLastSlip(QStringLiteral("40"), QDate(2024, 6, 1));
    s->setInvuid(10);
    s->valfill();
    ASSERT_TRUE(s->runCommand(QStringLiteral("btnCopy")));
    // A copy moves the list to the new slip, so slip 10 has to be shown again before it can be
    // copied once more.
    s->setInvuid(10);
    s->valfill();
    ASSERT_TRUE(s->runCommand(QStringLiteral("btnCopy")));
    EXPECT_EQ(text("select group_concat(trim(psno) order by uid) from topenh where uid > 10"), QStringLiteral("6,41,42"));

    // A book without a slip in the working year starts at 1.
    setSetting(QStringLiteral("MANUALPSIP"), SettingValue::yesNo(false));
    // The slips are dated June 2024, before a year that begins on 1 January 2025, so they do not
    // count and the numbering begins afresh.
    ctx().dtbegfyr = QDate(2025, 1, 1);
    s->setInvuid(10);
    s->valfill();
    ASSERT_TRUE(s->runCommand(QStringLiteral("btnCopy")));
    EXPECT_EQ(text(QStringLiteral("select trim(psno) from topenh where uid = %1").arg(s->invuid())), QStringLiteral("1"));
}

// Text is trimmed, and a NULL in the old slip becomes an empty value of the column's kind in the
// copy: "" for text, 0 for redyeing and 1990-01-01 for orddt. Amounts, metres and prices keep
// their decimals.
TEST_F(ListCommands, CopyOfAPackingSlipKeepsItsOtherColumnsTrimmedAndMissingOnesEmpty)
{
    ok("insert into topenh (uid, date, psno, id_mbook, id_mbrnch, id_mas, id_magt, remark, station, grno, grdt, orddt, amt, netamt) "
       "values (10, '20240601', '         5', 4, 1, 10, 1, '  PACK WITH CARE  ', null, ' 7 ', '2024-06-02', null, 12.5, 900)");
    ok("insert into topenl (uid, psno, baleno, pcs, meter, price, id_mprd, goodsdtl, redyeing, date) values "
       "(10, '5', '5', 2, 40.125, 10.5, 7, '  RED ', null, '20240601'), (10, '5', '5', 3, 60, 11, 7, null, 1, null)");
    ok("insert into topnh2 (uid, id_mstcat, tsale, bn) values (10, 1, 100000, ' 5 ')");
    auto s = open("SIP", 4);
    ASSERT_EQ(s->invuid(), 10);
    ASSERT_TRUE(s->runCommand(QStringLiteral("btnCopy")));
    const qint64 copy = s->invuid();
    ASSERT_NE(copy, 10);
    // concat() with a NULL gives NULL, and concat_ws() skips NULLs. A column copied as NULL would
    // therefore drop out of the string, so "[]" proves an empty text and not a missing one.
    EXPECT_EQ(text(QStringLiteral("select concat_ws('|', date, id_mbook, id_mbrnch, id_mas, id_magt, concat('[', remark, ']'), "
                                  "concat('[', station, ']'), concat('[', grno, ']'), grdt, orddt, amt, netamt) from topenh where uid = %1")
                       .arg(copy)),
              QStringLiteral("20240601|4|1|10|1|[PACK WITH CARE]|[]|[7]|2024-06-02|1990-01-01|12.50|900.00"));
    EXPECT_EQ(text(QStringLiteral("select group_concat(concat_ws('|', pcs, meter, price, id_mprd, concat('[', goodsdtl, ']'), redyeing, "
                                  "concat('[', date, ']')) order by euid separator ',') from topenl where uid = %1")
                       .arg(copy)),
              QStringLiteral("2.00|40.125|10.5000|7|[RED]|0|[20240601],3.00|60.000|11.0000|7|[]|1|[]"));
    EXPECT_EQ(text(QStringLiteral("select concat_ws('|', id_mstcat, tsale, concat('[', bn, ']')) from topnh2 where uid = %1").arg(copy)),
              QStringLiteral("1|100000.00|[5]"));
}

// Another desktop saving the slip holds its header while it changes a line and the net: the copy
// waits for that save and copies what it left, never the old header beside new lines; a slip
// billed on another desktop after the list showed it is not copied.
TEST_F(ListCommands, ACopyWaitsForAnotherDesktopsSaveOfTheSlip)
{
    ok("insert into topenh (uid, date, psno, id_mbook, id_mbrnch, id_mas, netamt) values (10, '20240601', '         5', 4, 1, 10, 900)");
    ok("insert into topenl (uid, psno, baleno, pcs) values (10, '         5', '5', 2), (10, '         5', '5', 3)");
    auto s = open("SIP", 4);
    ASSERT_EQ(s->invuid(), 10);
    responder.clear();
    // The other desktop locks the header, changes a line from 3 to 4 and sets the net to 1000 just
    // before its commit. A copy made of the finished save reads 1000.00 with 2 and 4; one that did
    // not wait would show 900 or the old 3.
    const bool copied = besideAnotherDesktop(QStringLiteral("SELECT uid FROM topenh WHERE uid = 10 FOR UPDATE; "
                                                            "UPDATE topenl SET pcs = 4 WHERE uid = 10 AND pcs = 3"),
                                             QStringLiteral("UPDATE topenh SET netamt = 1000 WHERE uid = 10; COMMIT"),
                                             [&] { return s->runCommand(QStringLiteral("btnCopy")); });
    ASSERT_TRUE(copied) << qPrintable(responder.texts().join(u'\n'));
    const qint64 copy = s->invuid();
    ASSERT_NE(copy, 10);
    EXPECT_EQ(text(QStringLiteral("select concat(h.netamt, '|', group_concat(l.pcs order by l.euid)) from topenh h "
                                  "join topenl l on l.uid = h.uid where h.uid = %1 group by h.uid").arg(copy)),
              QStringLiteral("1000.00|2.00,4.00"));

    s->setInvuid(10);
    s->valfill();
    // The slip is billed after valfill(), so the screen still holds it as unbilled. The refusal
    // has to come from reading the row again when the command runs.
    ok("update topenh set uid_buid = 77 where uid = 10");
    const int before = rows("topenh");
    responder.clear();
    EXPECT_FALSE(s->runCommand(QStringLiteral("btnCopy")));
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Cant Edit, Converted into Bill ")});
    EXPECT_EQ(rows("topenh"), before);
}

TEST_F(ListCommands, PrintDispatch)
{
    // The GST date falls between the two performa vouchers: the one of 30 June goes to the older
    // print screen, the one of 1 July, the date itself, to the GST one.
    setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate(2024, 7, 1)));
    ok("insert into mbook (id, book, name, type, bktype) values (8, 'PC', 'PERFORMA', 'S', 1)");
    ok("insert into tshih (uid, date, slno, id_mbook, id_mbrnch) values (1, '20240630', '1', 8, 1), (2, '20240701', '2', 8, 1)");
    ok("insert into topenh (uid, date, psno, id_mbook, id_mbrnch) values (3, '20240601', '1', 4, 1), (4, '20240601', '1', 5, 1)");
    invoice(5, "20240601", "1");
    // A voucher, the company's business type and the print screen that must be chosen. Two pairs
    // show what decides: challans 3 and 4 share a date and differ in their book's bktype, and
    // invoice 5 changes its screen with busstype 1 or 4.
    struct Case {
        const char* sub;
        qint64 book;
        qint64 uid;
        int busstype;
        const char* screen;
    } cases[] = {
        {"SHI", 8, 1, 1, "invprint"}, {"SHI", 8, 2, 1, "invprint_gst"}, {"SIP", 4, 3, 1, "invprint_sip"},
        {"SIP", 5, 4, 1, "invprint_gst"}, {"SLI", 3, 5, 1, "invprint_mode"}, {"SLI", 3, 5, 4, "ffp_invprint"},
    };
    for (const Case& c : cases) {
        ctx().busstype = c.busstype;
        auto s = open(c.sub, c.book);
        s->setInvuid(c.uid);
        s->valfill();
        EXPECT_EQ(s->printScreen(), QStringLiteral("forms\\inv\\") + QLatin1String(c.screen)) << c.sub << c.uid;
        responder.clear();
        // The click hands over the voucher and its sub-type even with no print screen registered,
        // so the hand-over can be checked without opening one.
        s->btnPrint->click();
        EXPECT_EQ(handover().uid21, c.uid);
        EXPECT_EQ(handover().bkSub21, QLatin1String(c.sub));
    }
    ctx().busstype = 1;
}

TEST_F(ListCommands, BillToBillWorkbook)
{
    ok("insert into mas (id, name, city) values (11, 'ANAND', 'VAPI')");
    ok("insert into twslh (uid, date, bn, id_mbook, id_mbrnch, id_mas, nongst) values (1, '20240601', '1', 7, 1, 10, 0)");
    // A negative amount prints as D and a positive one as C, with * added where isnewadj is 1. The
    // row of -20 has the same uid but book 99 and must stay out of the workbook.
    ok("insert into olgr (id_mas, bn, bndt, amt, isnewadj, uid, id_mbook) values (10, '31', '20240510', -300, 1, 1, 7), "
       "(10, '32', '20240511', 100, 0, 1, 7), (11, '40', '20240512', 50, 1, 1, 7), (11, '41', '20240512', -20, 0, 1, 99)");
    auto s = open("SCR", 7);
    ASSERT_EQ(s->invuid(), 1);
    ASSERT_TRUE(s->commandButton(QStringLiteral("btnBillToBill"))->isEnabled());
    const QString file = s->billToBill();
    ASSERT_FALSE(file.isEmpty());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader x(&f);
    QList<QStringList> rowsRead;
    QStringList widths;
    QString footer;
    // Gathers the cell texts row by row, with the column widths and the page footer. Attributes
    // are asked for by their prefixed names, elements by the plain local name.
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        if (x.name() == u"Row") rowsRead.append(QStringList());
        else if (x.name() == u"Column") widths << x.attributes().value(QStringLiteral("ss:Width")).toString();
        else if (x.name() == u"Data" && !rowsRead.isEmpty()) rowsRead.last() << x.readElementText();
        else if (x.name() == u"Footer") footer = x.attributes().value(QStringLiteral("x:Data")).toString();
    }
    ASSERT_FALSE(x.hasError()) << qPrintable(x.errorString());
    EXPECT_EQ(widths, (QStringList{"200", "100", "70", "70", "70", "30"}));
    EXPECT_EQ(footer, QStringLiteral("&LZAV &C-:-:-:-:-:-:- Page &P of &n -:-:-:-:-:-:- &RPrepaird on &D &T"));
    // The title and heading rows are found by their contents, so the lines printed above them can
    // change without breaking the test.
    int title = -1, heading = -1;
    for (int i = 0; i < rowsRead.size(); ++i) {
        if (rowsRead[i].contains(QStringLiteral("Bill to Bill adjusted in Credit Note"))) title = i;
        if (rowsRead[i] == QStringList{"Party Name", "City", "Bill Date", "Bill No.", "Amount", "D/C"}) heading = i;
    }
    ASSERT_GE(title, 0);
    ASSERT_GT(heading, title);
    const QList<QStringList> body = rowsRead.mid(heading + 1);
    // Parties come in order of name, ANAND before RAM TEXTILES. The total runs on from one to the
    // next: 50 is 50 C, then 50 - 300 + 100 = -150, shown as 150 D.
    const QList<QStringList> expected = {
        {"ANAND", "VAPI", "12/05/24", "40", "50", "C*"},
        {"50", "C"},
        {"RAM TEXTILES", "SURAT", "10/05/24", "31", "300", "D*"},
        {"11/05/24", "32", "100", "C"},
        {"150", "D"},   // the running total over both parties
    };
    ASSERT_EQ(body.size(), expected.size());
    for (int i = 0; i < body.size(); ++i) {
        QStringList got;
        for (const QString& v : body[i]) {
            // Blank cells are left out and numbers with a decimal point are brought to their short
            // form, so "300.00" compares equal to "300". Dates and bill numbers stay as they are.
            if (v.trimmed().isEmpty()) continue;
            bool number = false;
            const double d = v.toDouble(&number);
            got << (number && v.contains(u'.') ? QString::number(d) : v);
        }
        EXPECT_EQ(got, expected[i]) << i;
    }
}

TEST_F(ListCommands, RightsAndChecksOfTheScreenCommands)
{
    // A job sales book of its own, locked up to 31 May 2024, with an invoice of 20 May inside the
    // lock.
    ok("insert into mbook (id, book, name, type, bktype, booklock) values (9, 'JS', 'JOB SALES', 'S', 2, '20240531')");
    ok("insert into tslsh (uid, date, bn, id_mbook, id_mbrnch) values (1, '20240520', '1', 9, 1)");
    auto s = open("SLI", 9);
    ASSERT_EQ(s->invuid(), 1);
    // Meter Report on a locked voucher.
    QPushButton* meter = s->commandButton(QStringLiteral("btnMeterReport"));
    ASSERT_TRUE(meter && meter->isEnabled());
    responder.clear();
    EXPECT_FALSE(s->runCommand(QStringLiteral("btnMeterReport")));
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("entries locked upto 31/05/2024")});

    // Rate Upd shows after Ctrl+F12 only, and needs the Edit right.
    QPushButton* rate = s->commandButton(QStringLiteral("btnRateUpd"));
    EXPECT_FALSE(rate->isEnabled());
    EXPECT_TRUE(s->handleKey(keycode::CtrlF12));
    EXPECT_TRUE(rate->isEnabled());
    // The lock is lifted and the book read again, so that the refusal that follows can come from
    // the rights alone.
    ok("update mbook set booklock = '' where id = 9");
    s->Load();
    s->Init();
    ok("update udata set lv = 5");
    responder.clear();
    EXPECT_FALSE(s->runCommand(QStringLiteral("btnRateUpd")));
    EXPECT_FALSE(responder.texts().isEmpty());   // the rights refusal only: the screen does not open
    EXPECT_FALSE(responder.texts().join(u' ').contains(QStringLiteral("invshow_sale_rateupd")));

    // The line-information toggle.
    QPushButton* info = s->commandButton(QStringLiteral("btnLineInfo"));
    // The button's caption doubles as its state: "q" while the line information is closed, "p"
    // once it is open.
    EXPECT_EQ(info->text(), QStringLiteral("q"));
    info->click();
    EXPECT_TRUE(s->lineInfoOpen());
    EXPECT_EQ(info->text(), QStringLiteral("p"));
}

} // namespace

// ---- A clerk's first invoice, by keys ------------------------------------------------------

namespace {

// Registers the real entry and line screens, so a key on the list opens them as modal windows.
// Such a key does not return until its screen closes; the work inside is therefore handed to
// whenModal before the key is sent, and that work has to close the screen again.
class FirstInvoice : public ListCommands {
protected:
    void SetUp() override
    {
        ListCommands::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        // A fixed date keeps a new voucher inside the working year and after the lock of book 3,
        // whatever day the test runs.
        setToday(QDate(2024, 6, 15));
        setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
        emptyTables({"mstcat", "msch"});
        ok("insert into mas (id, name, city, id_msch, id_magt) values (20, 'SALES GST 5', '', 0, 0), "
           "(21, 'OUTPUT SGST', '', 0, 0), (22, 'OUTPUT CGST', '', 0, 0), (23, 'OUTPUT IGST', '', 0, 0)");
        ok("update mas set id_magt = 1, id_msch = 1 where id = 10");
        ctx().debsch = u',' + scheduleKey(1);
        ctx().crdsch = u',' + scheduleKey(2);
        // Accounts 20 to 23 are wired to the tax category: sales, SGST, CGST and IGST. The ledger
        // check later expects the sale on account 20.
        ok("insert into mstcat (id, name, pursal, ftype, strate, id_mass, id_masp, id_mast, id_massgst, id_mascgst, id_masigst) "
           "values (1, 'GST 5%', 'S', 'A', 5, 20, 20, 0, 21, 22, 23)");
        // Priced by the piece, so 10 pieces at 100 make 1000 and the cut of 5.5 does not enter the
        // amount.
        ok("update mprd set cut = 5.5, priceon = 'P', price = 100, id_mstcat = 1 where id = 7");
        clearScreens();
        registerInvshowScreen();
        registerInvshowaddScreen();
        registerLineScreens();
    }
    void TearDown() override
    {
        // The setup file is closed, the real date restored and the screens taken out of the
        // register before the base class cleans up; tests that print with no screen registered
        // rely on the last of these.
        csetupClose();
        setToday({});
        clearScreens();
        ListCommands::TearDown();
    }
    static void activate(QWidget* w)
    {
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
    }
    // Types `keys` into a lookup and accepts the row the typing found with Enter.
    static void pick(dropdownlst* d, const char* keys)
    {
        d->text1()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClicks(d->text1(), QLatin1String(keys));
        QTest::keyClick(d->text1(), Qt::Key_Return);
    }
    // A key on the list, active again after the screen it opened.
    static void keyOnList(QWidget* list, Qt::Key key)
    {
        activate(list);
        // The focus may still be with a widget of the screen that has just closed. The key goes
        // there only if that widget is in the list's window, otherwise to the list itself.
        QWidget* at = QApplication::focusWidget();
        QTest::keyClick(at && at->window() == list ? at : list, key);
    }
    static void typeInto(QWidget* w, const char* keys)
    {
        w->setFocus(Qt::TabFocusReason);
        // Selecting the old text first lets the typed keys replace it, as tabbing into a box does.
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
        QTest::keyClicks(w, QLatin1String(keys));
    }
    static void press(QPushButton* b)
    {
        // The button takes focus first, so the box typed in before is left and its leave rules run
        // before the command, as for a clerk at the keyboard.
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b, Qt::Key_Space);
    }
    // Ten pieces of SAR at 100 under GST, saved from the line screen.
    static void enterALine(invshowprdadd* l)
    {
        activate(l);
        pick(l->product(), "SAR");
        pick(l->taxType(), "GST");
        typeInto(l->box(QStringLiteral("pcs")), "10");
        typeInto(l->box(QStringLiteral("price")), "100");
        // Tab leaves the price box, so its value is taken up before Save is pressed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        press(l->saveButton());
    }
    // The ledger rows of one voucher in book 3 as "account:amount" in order of account; empty when
    // nothing is posted.
    QString zlgr(qint64 uid)
    {
        return text(QStringLiteral("select group_concat(concat(id_mas, ':', amt) order by id_mas separator ' ') from zlgr "
                                   "where uid = %1 and id_mbook = 3").arg(uid));
    }
};

TEST_F(FirstInvoice, AddSaveALineTotalsReopenAndDelete)
{
    auto list = open("SLI", 3, QStringLiteral("sales"));
    activate(list.get());
    // An empty list stands on uid -99, the same value that asks the entry screen for a new
    // voucher.
    ASSERT_EQ(list->invuid(), -99);

    bool entered = false, lined = false;
    zavtest::whenModal<invshowadd>([&](invshowadd* e) {
        entered = true;
        activate(e);
        EXPECT_EQ(e->numberBox->text(), QStringLiteral("1"));
        pick(e->partyList, "RAM");
        pick(e->agentList, "SUR");
        EXPECT_EQ(e->partyList->storedCode().toLongLong(), 10);
        EXPECT_EQ(e->agentList->storedCode().toLongLong(), 1);
        // Save: the header is stored and the line screen opens for the first line at once.
        zavtest::whenModal<invshowprdadd>([&](invshowprdadd* l) {
            lined = true;
            enterALine(l);
            EXPECT_EQ(rows("tslsl"), 1) << qPrintable(responder.texts().join(u'|'));
            // The next line's product list opens its rows: Esc closes them, the next Esc the screen.
            for (int i = 0; i < 3 && l->isVisible(); ++i)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : l, Qt::Key_Escape);
            EXPECT_FALSE(l->isVisible());
        });
        press(e->btnSave);
        EXPECT_TRUE(lined);
        // The line screen closed: the keys go on in the line grid, not in a footer box.
        // (The window manager gives the entry its activation back.)
        const auto focused = [e] {
            // Gives a readable name of the focused widget for the failure message; activating the
            // window first is what makes the focus check after it meaningful.
            activate(e);
            QWidget* f = QApplication::focusWidget();
            return f ? QString::fromLatin1(f->metaObject()->className()) + u' ' + f->objectName() : QStringLiteral("none");
        };
        const QString at = focused();
        EXPECT_EQ(QApplication::focusWidget(), e->lines->grid) << qPrintable(at);
        EXPECT_FALSE(e->addmode());
        EXPECT_TRUE(e->lines->panel->isEnabled());
        EXPECT_TRUE(e->lines->btnAdd->isEnabled());
        EXPECT_EQ(e->lines->lineCount(), 1);
        EXPECT_EQ(e->lines->totalPcs(), Decimal(10));
        EXPECT_EQ(e->lines->totalAmount(), Decimal(1000));
        EXPECT_TRUE(e->lastTotals().ok);
        // The net equals the line amount of 1000: the 5 per cent of the tax category is not added
        // to this bill.
        EXPECT_EQ(e->lastTotals().totals.netamt, Decimal(1000));
        // F2 on the grid opens the line screen again, left by Esc: the grid has the keys after.
        for (Qt::Key key : {Qt::Key_F2}) {
            bool again = false;
            zavtest::whenModal<invshowprdadd>([&](invshowprdadd* l) {
                again = true;
                activate(l);
                for (int i = 0; i < 3 && l->isVisible(); ++i)
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : l, Qt::Key_Escape);
            });
            // This time the line screen is left without a line being typed, so the count of lines
            // is checked again below and must still be 1.
            QTest::keyClick(QApplication::focusWidget(), key);
            EXPECT_TRUE(again) << key;
            const QString after = focused();
            EXPECT_EQ(QApplication::focusWidget(), e->lines->grid) << key << ' ' << qPrintable(after);
        }
        EXPECT_EQ(rows("tslsl"), 1) << qPrintable(responder.texts().join(u'|'));
        press(e->btnExit);
    });
    keyOnList(list.get(), Qt::Key_F2);
    ASSERT_TRUE(entered);
    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'|'));

    // The list shows the saved invoice with its posting.
    const qint64 uid = list->invuid();
    ASSERT_GT(uid, 0);
    EXPECT_EQ(text(QStringLiteral("select concat(bn, '|', id_mas, '|', id_magt, '|', netamt) from tslsh where uid = %1").arg(uid)),
              QStringLiteral("         1|10|1|1000.00"));
    // Party and sales account carry the same amount with opposite signs, so the posting adds up to
    // zero; the tax accounts get no rows.
    EXPECT_EQ(zlgr(uid), QStringLiteral("10:-1000.00 20:1000.00"));

    // Add proposes the next number; leaving it adds nothing.
    entered = false;
    zavtest::whenModal<invshowadd>([&](invshowadd* e) {
        entered = true;
        EXPECT_EQ(e->numberBox->text(), QStringLiteral("2"));
        press(e->btnExit);
    });
    keyOnList(list.get(), Qt::Key_F2);
    ASSERT_TRUE(entered);
    // Adding had proposed number 2, yet leaving the screen unsaved must not store a header for it.
    EXPECT_EQ(rows("tslsh"), 1);

    // Reopened from the list it shows its line.
    entered = false;
    zavtest::whenModal<invshowadd>([&](invshowadd* e) {
        entered = true;
        EXPECT_EQ(e->invuid(), uid);
        EXPECT_EQ(e->lines->lineCount(), 1);
        EXPECT_TRUE(e->lines->panel->isEnabled());
        press(e->btnExit);
    });
    // F3 on the list opens the shown voucher for editing, so the entry screen must carry the
    // stored uid and its one line.
    keyOnList(list.get(), Qt::Key_F3);
    ASSERT_TRUE(entered);

    // Deleted, with its posting (a party without bill-wise rows is asked about them first).
    responder.push({msg::Answer::Yes, msg::Answer::Yes});
    keyOnList(list.get(), Qt::Key_F4);
    EXPECT_EQ(rows("tslsh") + rows("tslsl"), 0) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(zlgr(uid), QString());
    EXPECT_EQ(rows("olgr"), 0);
}

// A felt finishing company prints from the sales list through invoice printing, handed the
// shown voucher, and the list shows that voucher again afterwards.
TEST_F(ListCommands, FeltPrintOpensInvoicePrinting)
{
    registerFfpInvprintScreen();
    ctx().busstype = 4;
    invoice(5, "20240601", "1");
    invoice(6, "20240602", "2");
    auto s = open("SLI", 3);
    s->setInvuid(5);
    s->valfill();
    QString opened;
    HandOver seen;
    zavtest::whenModal<ffp_invprint>([&](ffp_invprint* p) {
        opened = p->windowTitle();
        // The hand-over is shared by all screens and may be filled again later, so a copy is taken
        // while the print screen is open. reject() then closes it and lets the click return.
        seen = handover();
        p->reject();
    });
    s->btnPrint->click();
    EXPECT_EQ(opened, QStringLiteral("Invoice Printing")) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(seen.uid21, 5);
    EXPECT_EQ(seen.bkcode21, QStringLiteral("3"));
    EXPECT_EQ(seen.bkSub21, QStringLiteral("SLI"));
    EXPECT_EQ(seen.NonGst1, 0);
    EXPECT_EQ(s->invuid(), 5);
    ctx().busstype = 1;
    // Registered screens outlast the test, and a later print click would open this modal screen
    // with nobody to close it.
    clearScreens();     // the other list tests print with no screen registered
}

TEST_F(ListCommands, CancelSettHandsTheMarksAndBookToOrderManagement)
{
    registerOrderManagementScreen();
    // The order is on hold at header and line alike, so that releasing it can be seen to clear
    // both.
    ok("insert into tpzrh (uid, slno, date, bn, id_mbook, id_mbrnch, ishold, holddt) values (70, 1, '20240520', '1', 6, 1, 1, '20240521')");
    ok("insert into tpzrl (uid, nbales, nbalesd, ishold, holddt) values (70, 10, 4, 1, '20240521')");
    auto s = open("PZR", 6);
    ASSERT_EQ(s->invuid(), 70);
    QStringList seen;
    zavtest::whenModal<invordermgmt>([&](invordermgmt* m) {
        // Notes each button's caption with + for enabled and - for disabled. On a held order just
        // the third works, and its caption reads "Release Hold".
        for (QPushButton* b : {m->cmdCancel, m->cmdSettle, m->cmdHold})
            seen << b->text() + (b->isEnabled() ? u'+' : u'-');
        responder.push(msg::Answer::Yes);
        m->cmdHold->click();
    });
    // Clearing here does not lose the Yes: it is queued inside the callback, which runs later,
    // when the command opens the screen.
    responder.clear();
    EXPECT_TRUE(s->runCommand(QStringLiteral("btnCancelSett")));
    EXPECT_EQ(seen.join(u' '), QStringLiteral("Cancel Order- Settle Order- Release Hold+"));
    // After the release ishold is 0 and holddt 19900101, the value for no date, in header and
    // line; nbalesc shows that no bales were cancelled on the way.
    EXPECT_EQ(text(QStringLiteral("select concat_ws(' ', h.ishold, h.holddt, l.ishold, l.holddt, l.nbalesc) from tpzrh h "
                                  "join tpzrl l on l.uid = h.uid")),
              QStringLiteral("0 19900101 0 19900101 0.00"));
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Are you sure to Release Hold this Order")});
}

} // namespace

namespace {
// A new invoice's header is stored with its first line only: its line window left without a
// line takes the header back, the typed header staying on screen; saved again, it takes the
// same number with its line.
TEST_F(FirstInvoice, AHeaderLeftWithoutItsFirstLineIsNotStored)
{
    auto list = open("SLI", 3, QStringLiteral("sales"));
    activate(list.get());
    bool entered = false;
    zavtest::whenModal<invshowadd>([&](invshowadd* e) {
        entered = true;
        activate(e);
        pick(e->partyList, "RAM");
        pick(e->agentList, "SUR");
        // The line screen is closed by Esc with nothing entered, which is what must undo the
        // header that Save had stored for it.
        zavtest::whenModal<invshowprdadd>([&](invshowprdadd* l) {
            activate(l);
            for (int i = 0; i < 3 && l->isVisible(); ++i)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : l, Qt::Key_Escape);
        });
        press(e->btnSave);
        EXPECT_EQ(rows("tslsh"), 0);
        // The screen has to fall back into adding. If it took the voucher for stored, the next
        // Save would work on a header that is no longer there.
        EXPECT_TRUE(e->addmode());
        EXPECT_EQ(e->partyList->storedCode().toLongLong(), 10);
        EXPECT_EQ(e->numberBox->text(), QStringLiteral("1"));
        // The line screen opens a second time, so a new callback is registered for it; this one
        // enters a line before leaving.
        zavtest::whenModal<invshowprdadd>([&](invshowprdadd* l) {
            enterALine(l);
            for (int i = 0; i < 3 && l->isVisible(); ++i)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : l, Qt::Key_Escape);
        });
        press(e->btnSave);
        EXPECT_FALSE(e->addmode());
        EXPECT_EQ(rows("tslsh"), 1);
        EXPECT_EQ(rows("tslsl"), 1);
        press(e->btnExit);
    });
    keyOnList(list.get(), Qt::Key_F2);
    ASSERT_TRUE(entered);
    // Number 1 shows that the header taken back did not use up a number, and the net of 1000 that
    // the totals ran for the line saved at the second attempt.
    EXPECT_EQ(text(QStringLiteral("select concat(trim(bn), '|', netamt) from tslsh")), QStringLiteral("1|1000.00"));
}
} // namespace
