// The entry's line deletion and challan selection on the real server: the refusals in their
// order, the pieces given back to the order line and the order recounted after the delete, a
// refused statement leaving every row as it was, and challans copied in, marked and released.
#include "connection.h"
#include "context.h"
#include "registry.h"
#include "resultset.h"
#include "salelines.h"
#include "sqltext.h"
#include "testdb.h"
#include "voucherfamily.h"
#include "voucherremoval.h"
#include <QProcess>
#include <memory>

namespace {

// SetUp turns four settings off through this, and a test switches one on just before the call that
// must see it.
void yes(const char* name, bool on) { setSetting(QString::fromLatin1(name), SettingValue::yesNo(on)); }
// Looks the company connection up at the moment of the call and gives -1 when there is none, so
// the cleanup that runs at the end of a test has no null pointer to follow.
int execOnCompany(const QString& sql)
{
    Connection* c = Connection::get(ctx().compcn);
    return c ? c->exec(sql) : -1;
}

// Just the subtype and the book type differ between callers; challan selection is on for each
// family built here. The agency test builds its own book, because it needs another third argument.
VoucherFamily family(const char* subtype, int bktype)
{
    SalesBook book;
    book.bktype = bktype;
    book.challansel = true;
    return voucherFamily(QString::fromLatin1(subtype), book, 1, false, FamilyScreen::Entry);
}

} // namespace

// The tests insert fixed ids and count whole tables, so each one relies on SetUp having emptied
// them; a row left over would collide with an insert or change a count.
class SaleLinesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"topenh", "topenl", "topnld", "topnlc", "tslsh", "tslsl", "tslsld", "tpzrh", "tpzrl", "tpzrlc", "tpurl",
                              "mas", "magt", "mprd", "mpack"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // CREATE TRIGGER fails when the name exists, and a trigger left by an interrupted run
        // would also refuse statements in tests that expect them to work.
        ok("DROP TRIGGER IF EXISTS refuse_it");
        for (const char* s : {"PZRMULTIPLE", "ORDINBALES", "ORDBDMETHOD", "COSTCENTER"}) yes(s, false);
        // The order book's database is the company's own by default, so order tables named through
        // either are the same rows. The colour row test points it elsewhere.
        ctx().masterdbname = ctx().compdatabase;
        ctx().softcon = -1;
    }
    void TearDown() override
    {
        // The tests that create the trigger do not drop it themselves, also when an assertion ends
        // them early; this is where it goes.
        ok("DROP TRIGGER IF EXISTS refuse_it");
        DbTest::TearDown();
    }
    // Results are compared as text, which lets one query return several counts joined by CONCAT,
    // one digit for each.
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
};

TEST_F(SaleLinesTest, DeleteRefusalsInTheirOrder)
{
    ok("INSERT INTO tpzrl (euid, uid, pcs, pcsr) VALUES (1, 1, 10, 2), (2, 1, 10, 0)");
    // Voucher 5 has one billed and one unbilled line; voucher 6 has a single line, which the
    // last-line guard needs further down.
    ok("INSERT INTO topenl (euid, uid, uid_buid, bill) VALUES (1, 5, 0, '1'), (2, 5, 0, '0'), (3, 6, 0, '0')");
    ok("INSERT INTO tslsl (euid, uid, uid_buid) VALUES (1, 7, 3), (2, 7, 0)");
    const struct {
        const char* sub;
        qint64 uid, euid;
        const char* refusal;   // empty: none
    } cases[] = {
        {"PZR", 1, 1, "Cant Edit, Challan Generated !!"},
        {"PZR", 1, 2, ""},
        {"SIP", 5, 1, "Unable to delete entry, Invoice Generated of this entry"},
        {"SIP", 5, 2, ""},
        {"SIP", 5, 9, "Cant Edit, Please Select One!!"},
        {"SLI", 7, 1, "Entry Linked From Challan/Slip/Order/G.D., Can't Delete"},
        {"SLI", 7, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sub) + " " + std::to_string(c.euid));
        const LineDelete d{family(c.sub, 1), c.uid, c.euid, 1};
        EXPECT_FALSE(lineDeleteGuard(d));
        const auto r = lineDeleteRefusal(d);
        // No refusal is turned into an empty string, so one comparison checks both whether the
        // line is refused and with which words.
        EXPECT_EQ(r ? r->message : QString(), QLatin1String(c.refusal));
    }
    const auto last = lineDeleteGuard({family("SIP", 1), 6, 3, 1});
    ASSERT_TRUE(last);
    EXPECT_EQ(last->message, QStringLiteral("At Least One item require in Voucher, If you want to delete complete Voucher. "
                                            "Please Exit and delete by F4"));
    EXPECT_EQ(last->title, QStringLiteral("ZAV:Report"));
    EXPECT_EQ(lineDeleteRefusal({family("PZR", 1), 1, 1, 1})->title, QStringLiteral("ZAV::Error"));

    // The screen's tests passed, then another desktop linked the line or deleted the voucher's
    // other line: the deletion tests again on the locked lines and deletes nothing.
    const LineDelete linked{family("SLI", 1), 7, 2, 1};
    // Both tests have to pass first; otherwise the failure below would not show that
    // deleteSalesLine looks at the rows again.
    ASSERT_FALSE(lineDeleteGuard(linked));
    ASSERT_FALSE(lineDeleteRefusal(linked));
    ok("UPDATE tslsl SET uid_buid = 4 WHERE euid = 2");
    SalesResult r = deleteSalesLine(linked);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("Entry Linked From Challan/Slip/Order/G.D., Can't Delete"))) << r.error.toStdString();
    const LineDelete second{family("PZR", 1), 1, 2, 1};
    ASSERT_FALSE(lineDeleteGuard(second));
    ASSERT_FALSE(lineDeleteRefusal(second));
    ok("DELETE FROM tpzrl WHERE euid = 1");
    r = deleteSalesLine(second);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("At Least One item require in Voucher"))) << r.error.toStdString();
    // "21" is two digits, not a number: two rows left in tslsl and one in tpzrl.
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM tslsl), (SELECT COUNT(*) FROM tpzrl))")), QStringLiteral("21"));
}

// A trading slip line of 10.5 pieces gives them back to its order line in the order book's
// database; with the order counted in bales the recount runs after the delete, so it does not
// count the deleted line again.
TEST_F(SaleLinesTest, TradingSlipLineGivesItsPiecesBackAndTheOrderIsRecountedWithoutIt)
{
    yes("PZRMULTIPLE", true);
    ok("INSERT INTO mas (id, name) VALUES (1, 'PARTY')");
    ok("INSERT INTO magt (id, name) VALUES (1, 'AGENT')");
    ok("INSERT INTO mprd (id, name) VALUES (1, 'QUALITY')");
    ok("INSERT INTO mpack (id, name) VALUES (1, 'PACK')");
    ok("INSERT INTO tpzrh (uid) VALUES (1)");
    // pcsr 20.5 is the sum of the two slip lines inserted next, 10 and 10.5, which point here
    // through uid_recuid 4.
    ok("INSERT INTO tpzrl (euid, uid, id_mas, id_magt, id_mprd, id_mpack, pcs, pcsr, nbales) VALUES (4, 1, 1, 1, 1, 1, 30, 20.5, 2)");
    ok("INSERT INTO topenl (euid, uid, uid_recuid, pcs, baleno) VALUES (1, 5, 4, 10, 'B1'), (2, 5, 4, 10.5, 'B2')");
    ok("INSERT INTO topnld (uid, euid, pcs) VALUES (5, 2, 10.5), (5, 1, 10)");
    ok("INSERT INTO topnlc (uid, euid) VALUES (5, 2)");
    const VoucherFamily f = family("SIP", 1);
    ASSERT_TRUE(f.orderLinesInOrderBook);
    const LineDelete d{f, 5, 2, 1};

    ASSERT_TRUE(deleteSalesLine(d).ok);
    // 20.5 less the 10.5 of the deleted line.
    EXPECT_EQ(text("SELECT CAST(pcsr AS CHAR) FROM tpzrl WHERE euid = 4"), QStringLiteral("10.00"));
    // "110" reads as one slip line, one detail row and no colour row left.
    EXPECT_EQ(text("SELECT CONCAT((SELECT COUNT(*) FROM topenl), (SELECT COUNT(*) FROM topnld), (SELECT COUNT(*) FROM topnlc))"),
              QStringLiteral("110"));

    // With the recount: the one slip line left holds 10 pieces.
    ok("INSERT INTO topenl (euid, uid, uid_recuid, pcs, baleno) VALUES (2, 5, 4, 10.5, 'B2')");
    ok("UPDATE tpzrl SET pcsr = 20.5 WHERE euid = 4");
    yes("ORDINBALES", true);
    ASSERT_TRUE(deleteSalesLine(d).ok);
    // A recount made before the delete would still find both lines and give 10 + 10.5 = 20.50.
    EXPECT_EQ(text("SELECT CAST(pcsr AS CHAR) FROM tpzrl WHERE euid = 4"), QStringLiteral("10.00"));

    // A trigger refusing the deletion leaves the pieces and the line.
    ok("INSERT INTO topenl (euid, uid, uid_recuid, pcs, baleno) VALUES (2, 5, 4, 10.5, 'B2')");
    ok("UPDATE tpzrl SET pcsr = 20.5 WHERE euid = 4");
    // SIGNAL makes the DELETE itself fail, so whatever the deletion wrote earlier has to be rolled
    // back with it.
    ok("CREATE TRIGGER refuse_it BEFORE DELETE ON topenl FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kept'");
    EXPECT_FALSE(deleteSalesLine(d).ok);
    EXPECT_EQ(text("SELECT CAST(pcsr AS CHAR) FROM tpzrl WHERE euid = 4"), QStringLiteral("20.50"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM topenl WHERE euid = 2"), QStringLiteral("1"));
    // A transaction left open would keep its locks and take in the statements that follow.
    EXPECT_EQ(db()->transactionDepth(), 0);
}

// An order entered in this company keeps its colour rows here also with PZRMULTIPLE on: a
// deleted line and a removed order take their own rows and leave those of the order book's
// database, another firm's, which carry the same ids.
TEST_F(SaleLinesTest, OrderLinesColourRowsAreTheCompanysOwnUnderPzrMultiple)
{
    const QString orders = zavtest::uniqueDbName(QStringLiteral("orderbook"));
    // The plain name goes into the context and the quoted one into SQL text; the two are not
    // interchangeable.
    const QString db = sqlIdent(orders);
    // LIKE copies the columns and indexes but no rows.
    ok(QStringLiteral("CREATE DATABASE %1; CREATE TABLE %1.tpzrlc LIKE tpzrlc; CREATE TABLE %1.tpzrl LIKE tpzrl").arg(db));
    // A shared_ptr calls its deleter even for a null pointer, which a unique_ptr would not do. The
    // database is therefore dropped on leaving the test, also when an assertion fails or returns
    // early. The name is captured by value.
    const std::shared_ptr<void> dropped(nullptr, [db](void*) { (void)execOnCompany(QStringLiteral("DROP DATABASE IF EXISTS ") + db); });
    yes("PZRMULTIPLE", true);
    ctx().masterdbname = orders;
    ok("INSERT INTO tpzrh (uid) VALUES (1)");
    ok("INSERT INTO tpzrl (euid, uid, pcs, pcsr) VALUES (2, 1, 10, 0), (3, 1, 10, 0)");
    ok("INSERT INTO tpzrlc (uid, euid, colornm, pcs) VALUES (1, 2, 'RED', 4), (1, 2, 'BLUE', 6), (1, 3, 'PINK', 10)");
    // These rows repeat the uid and euid of the company's own, so a delete sent to the wrong
    // database would match them and bring the count below 2.
    ok(QStringLiteral("INSERT INTO %1.tpzrlc (uid, euid, colornm, pcs) VALUES (1, 2, 'OTHER FIRM', 5), (1, 3, 'OTHER FIRM', 5)").arg(db));
    const QString own = QStringLiteral("SELECT GROUP_CONCAT(colornm ORDER BY id) FROM tpzrlc");
    const QString theirs = QStringLiteral("SELECT COUNT(*) FROM %1.tpzrlc").arg(db);

    const SalesResult line = deleteSalesLine({family("PZR", 1), 1, 2, 1});
    EXPECT_TRUE(line.ok) << line.error.toStdString();
    EXPECT_EQ(text(own), QStringLiteral("PINK"));
    EXPECT_EQ(text(theirs), QStringLiteral("2"));

    const SalesResult order = removeVoucher(family("PZR", 1), 1, 1, QStringLiteral("test"));
    EXPECT_TRUE(order.ok) << order.error.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM tpzrlc")), QStringLiteral("0"));
    EXPECT_EQ(text(theirs), QStringLiteral("2"));
}

// A voucher another desktop removed meanwhile is not reported removed again, and its header's
// lock comes before every test of what it holds.
TEST_F(SaleLinesTest, AVoucherRemovedMeanwhileIsRefused)
{
    // A line without a tpzrh row stands for the voucher whose header is already gone.
    ok("INSERT INTO tpzrl (euid, uid, pcs, pcsr) VALUES (2, 1, 10, 0)");
    const SalesResult r = removeVoucher(family("PZR", 1), 1, 1, QStringLiteral("test"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("the voucher was removed on another desktop"))) << r.error.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM tpzrl")), QStringLiteral("1"));
    // With the header present the same call succeeds, so the missing header was what refused it.
    ok("INSERT INTO tpzrh (uid) VALUES (1)");
    EXPECT_TRUE(removeVoucher(family("PZR", 1), 1, 1, QStringLiteral("test")).ok);
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM tpzrl")), QStringLiteral("0"));
}

// An agency order whose line another desktop is invoicing (its transaction held 2 s) is not
// removed: the removal waits for the line, then sees its pieces issued and keeps the order.
TEST_F(SaleLinesTest, AnOrderBeingInvoicedOnAnotherDesktopStays)
{
    SalesBook book;
    book.bktype = 1;
    const VoucherFamily agency = voucherFamily(QStringLiteral("PZR"), book, 5, false, FamilyScreen::Entry);
    // The rest of the test proves nothing about agency orders unless the family is one; the table
    // names below are taken from it for the same reason.
    ASSERT_TRUE(agency.agency);
    ok(QStringLiteral("INSERT INTO %1 (uid) VALUES (1)").arg(agency.invflh));
    ok(QStringLiteral("INSERT INTO %1 (euid, uid, pcs, pcsr) VALUES (2, 1, 10, 0), (3, 1, 5, 0)").arg(agency.invfll));
    // A separate process has its own connection and transaction, so it can hold the row lock while
    // removeVoucher blocks in this one.
    QProcess other;
    // Error output goes straight to the test's own, leaving standard output to carry just the
    // "taken" signal.
    other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    other.start(QStringLiteral(ORDER_TAKER), {zavtest::dsnPath(), ctx().compdatabase, QStringLiteral("3"), QStringLiteral("4"),
                                              QStringLiteral("2000")});
    // The removal may start only after the pieces are taken; started sooner, it could find the
    // order free and delete it.
    ASSERT_TRUE(other.waitForReadyRead(60000)) << "the other desktop took no pieces";
    ASSERT_TRUE(other.readAll().contains("taken"));
    const SalesResult r = removeVoucher(agency, 1, 8, QStringLiteral("test"));
    ASSERT_TRUE(other.waitForFinished(60000));
    EXPECT_EQ(other.exitCode(), 0);
    EXPECT_FALSE(r.ok);
    // The refusal code separates an order found issued from a removal that failed for another
    // reason, such as a lock timeout.
    EXPECT_EQ(r.refusal, IssueRefusal::Issued) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(kOrderInvoiced)) << r.error.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM %1").arg(agency.invflh)), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(euid, ':', pcsr) ORDER BY euid) FROM %1").arg(agency.invfll)),
              QStringLiteral("2:0.00,3:4.00"));
}

TEST_F(SaleLinesTest, InwardSlipLineGivesItsPiecesBackToTheInwardLine)
{
    ok("INSERT INTO tpurl (euid, uid, pcs, pcsr) VALUES (8, 1, 20, 12)");
    ok("INSERT INTO topenl (euid, uid, uid_recuid, pcs) VALUES (1, 5, 8, 4), (2, 5, 8, 3)");
    ASSERT_TRUE(deleteSalesLine({family("SIP", 2), 5, 1, 6}).ok);
    EXPECT_EQ(text("SELECT CAST(pcsr AS CHAR) FROM tpurl"), QStringLiteral("8.00"));
}

// ---- challans ----

class ChallanPickTest : public SaleLinesTest {
protected:
    void SetUp() override
    {
        SaleLinesTest::SetUp();
        // Challan 11 of party 3 with two lines and three details; challan 12 of another bill;
        // bill 50 has one line typed by hand.
        ok("INSERT INTO topenh (uid, psno, date, id_mas, pcs, amt, uid_buid, bn, bndate, bntype) VALUES "
           "(11, '12', '20240410', 3, 7, 700, 0, '', '', ''), (12, '120', '20240405', 3, 1, 100, 0, '', '', ''), "
           "(13, '5', '20240401', 3, 2, 20, 77, '9', '20240401', 'SLI'), (14, '6', '20240601', 4, 2, 20, 0, '', '', '')");
        // The lines add up to their header: 3 + 4 = 7 pieces and 300 + 400 = 700.
        ok("INSERT INTO topenl (euid, uid, pcs, meter, baleno, amt, uid_buid, bill) VALUES "
           "(21, 11, 3, 30.5, 'B1', 300, 0, '0'), (22, 11, 4, 40, 'B2', 400, 0, '0')");
        ok("INSERT INTO topnld (uid, euid, meter) VALUES (11, 22, 20), (11, 21, 30.5), (11, 22, 20)");
        ok("INSERT INTO tslsl (euid, uid, pcs, baleno) VALUES (100, 50, 1, 'HAND')");
    }
    // The blanks around the bill number are deliberate test data: the marks are expected to hold
    // plain 501.
    ChallanPick pick(bool copy)
    {
        ChallanPick p;
        p.family = family("SLI", 1);
        p.bill = 50;
        p.billNo = QStringLiteral(" 501 ");
        p.billDate = QDate(2024, 4, 20);
        p.challan = 11;
        p.copyLines = copy;
        return p;
    }
    // Lines of the bill as "baleno:uid_buid:meters of its details".
    QString bill()
    {
        return text("SELECT GROUP_CONCAT(CONCAT(TRIM(l.baleno), ':', l.uid_buid, ':', "
                    "IFNULL((SELECT GROUP_CONCAT(d.meter + 0 ORDER BY d.eruid) FROM tslsld d WHERE d.euid = l.euid AND d.uid = 50), '-')) "
                    "ORDER BY l.euid SEPARATOR ' ') FROM tslsl l WHERE l.uid = 50");
    }
    // Header marks come first, then one group per line without separators: bill 50, flag 1, number
    // 501 and type SLI read "501501SLI".
    QString marks()
    {
        return text("SELECT CONCAT((SELECT CONCAT(uid_buid, '/', bn, '/', bndate, '/', bntype) FROM topenh WHERE uid = 11), ' ', "
                    "(SELECT GROUP_CONCAT(CONCAT(uid_buid, bill, bn, bntype) ORDER BY euid) FROM topenl WHERE uid = 11))");
    }
    // Unbilled means bill 0 and three empty marks on the header, and bill 0 with flag 0 on both
    // lines.
    const QString kUnbilled = QStringLiteral("0/// 00,00");
};

TEST_F(ChallanPickTest, CopyModeTakesTheLinesAndDetailsAndGivesThemBack)
{
    ASSERT_TRUE(selectChallan(pick(true)).ok);
    // The copied lines keep the challan's uid 11 in uid_buid, while the hand-typed line has 0;
    // that is how they can be told apart when the challan is released.
    EXPECT_EQ(bill(), QStringLiteral("HAND:0:- B1:11:30.500 B2:11:20.000,20.000"));
    EXPECT_EQ(marks(), QStringLiteral("50/501/20240420/SLI 501501SLI,501501SLI"));
    // Billed now: a second selection is refused and copies nothing.
    EXPECT_FALSE(selectChallan(pick(true)).ok);
    // The hand-typed line and the two copied ones.
    EXPECT_EQ(text("SELECT COUNT(*) FROM tslsl"), QStringLiteral("3"));

    ASSERT_TRUE(unselectChallan(pick(true)).ok);
    EXPECT_EQ(bill(), QStringLiteral("HAND:0:-"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tslsld"), QStringLiteral("0"));
    EXPECT_EQ(marks(), kUnbilled);
    // Challan 13 belongs to bill 77, so releasing challan 11 must not clear its mark.
    EXPECT_EQ(text("SELECT uid_buid FROM topenh WHERE uid = 13"), QStringLiteral("77"));
}

TEST_F(ChallanPickTest, RefusedDetailCopyChangesNoRow)
{
    // The failure comes at the detail rows, so lines or marks written before it would show up in
    // the checks below if they were not undone.
    ok("CREATE TRIGGER refuse_it BEFORE INSERT ON tslsld FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no details'");
    const SalesResult r = selectChallan(pick(true));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(bill(), QStringLiteral("HAND:0:-"));
    EXPECT_EQ(marks(), kUnbilled);
    EXPECT_EQ(db()->transactionDepth(), 0);
}

TEST_F(ChallanPickTest, ChallanBilledByAnotherDesktopIsRefused)
{
    // The change is made over a second connection, as another desktop would make it; the affected
    // count of 1 confirms that it reached challan 11.
    const int other = zavtest::openConnection(ctx().compdatabase);
    ASSERT_EQ(Connection::get(other)->exec(QStringLiteral("UPDATE topenh SET uid_buid = 60, bntype = 'SLI' WHERE uid = 11")), 1);
    Connection::close(other);
    EXPECT_FALSE(selectChallan(pick(true)).ok);
    EXPECT_FALSE(selectChallan(pick(false)).ok);
    EXPECT_EQ(bill(), QStringLiteral("HAND:0:-"));
    // The other connection changed just the header, so the lines still read 0 unless a refused
    // selection marked them.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(bill) FROM topenl WHERE uid = 11"), QStringLiteral("0,0"));
}

TEST_F(ChallanPickTest, MarkOnlyModeChangesTheMarksOnly)
{
    ASSERT_TRUE(selectChallan(pick(false)).ok);
    EXPECT_EQ(bill(), QStringLiteral("HAND:0:-"));
    EXPECT_EQ(marks(), QStringLiteral("50/501/20240420/SLI 501501SLI,501501SLI"));
    ASSERT_TRUE(unselectChallan(pick(false)).ok);
    EXPECT_EQ(marks(), kUnbilled);
    EXPECT_EQ(bill(), QStringLiteral("HAND:0:-"));
}

// The party's unbilled challans up to the year's end and those of this bill, by date and number.
TEST_F(ChallanPickTest, ListShowsThePartysOpenChallansAndThisBills)
{
    ASSERT_TRUE(selectChallan(pick(false)).ok);
    // Moves challan 13 from bill 77 to this one, so the list has two challans of the bill and one
    // open.
    ok("UPDATE topenh SET uid_buid = 50, bntype = 'SLI' WHERE uid = 13");
    // Challan 14 must stay out: it is another party's and its date, 1 June, is past the end date
    // given here.
    const QString sql = challanListSql(family("SLI", 1), 50, 3, 0, QDate(2024, 5, 31), false);
    ASSERT_EQ(db()->query(sql, QStringLiteral("chl")), 1);
    ResultSet* r = rs(QStringLiteral("chl"));
    QStringList rows;
    for (r->first(); !r->eof(); r->skip())
        rows << QStringLiteral("%1 %2 %3%4 %5").arg(r->text(QStringLiteral("no")).trimmed(), r->text(QStringLiteral("date")),
                                                    r->text(QStringLiteral("tik")).trimmed(), r->num(QStringLiteral("pcs")).toString(2),
                                                    r->text(QStringLiteral("amt")));
    // The date decides before the number: 120 of 5 April precedes 12 of 10 April. The "#" stands
    // on the two challans of this bill, and 120 is still open.
    EXPECT_EQ(rows.join(u'|'), QStringLiteral("5 01/04/2024 #2.00 20.00|120 05/04/2024 1.00 100.00|12 10/04/2024 #7.00 700.00"));
    // A slip family has no challans to pick from, and gets an empty statement instead of a list.
    EXPECT_TRUE(challanListSql(family("SIP", 1), 50, 3, 0, QDate(2024, 5, 31), false).isEmpty());
}
