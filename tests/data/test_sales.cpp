// Sales voucher families and the order book's counters, on the real server: the family table as
// cases, challans released from a bill and pieces given back, and the recount of an order from
// the slips of two firm databases.
#include "companies.h"
#include "headersave.h"
#include "orderbook.h"
#include "registry.h"
#include "sqltext.h"
#include "tablebuild.h"
#include "testdb.h"
#include "voucherfamily.h"
#include <QProcess>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Sets one Yes/No setting. The fixture below switches four of them off before each test, so a test
// turns on just what it needs.
void yes(const char* name, bool on) { setSetting(QString::fromLatin1(name), SettingValue::yesNo(on)); }

// Qt compares a null and an empty QString as equal, so an expected "" in a case table also matches
// a name that was never set.
QString L(const char* s) { return QString::fromLatin1(s); }

} // namespace

// ---- families ----

TEST(VoucherFamilyTest, TablesAndValuesBySubtypeBookAndScreen)
{
    SalesBook job;
    job.bktype = 2;
    job.retbus = true;
    job.booklock = QStringLiteral("20240630");
    job.idMas = 44;
    job.challansel = true;
    job.itemlmt = 12;
    SalesBook trade = job;
    trade.bktype = 1;
    trade.retbus = false;
    trade.challansel = false;
    trade.booklock.clear();

    using S = FamilyScreen;
    // SLI with the job book goes to tpuch when the cost centre is on and to topenh when it is off,
    // while the trade book stays on topenh even with it. On the List screen SLI loses the tax
    // summary table. "scd" in small letters must resolve like SCR, and XYZ, a subtype without a
    // family, falls back to tslsh with neither consignors nor challan tables.
    const struct {
        const char* subtype;
        const SalesBook* book;
        bool costcenter;
        S screen;
        // header, lines, consignors, bill sundries; challan header, lines, details, tax summaries
        const char *h, *l, *ht, *hcalc, *chh, *chl, *chd, *ch2;
        // SLI and SIP keep the kind of the book; the other subtypes take the 6 passed in the loop,
        // so SHI with the trade book (kind 1) still gives 6.
        int bktype;
        // Follows challansel for SLI at entry. SHI is enabled although the trade book has
        // challansel off, and SIP is not although the job book has it on.
        bool enable;
        int limit;
    } cases[] = {
        {"SLI", &job, true, S::Entry, "tslsh", "tslsl", "tslsht", "tslshcalc", "tpuch", "tpucl", "", "tpuch2", 2, true, 12},
        {"SLI", &job, false, S::Entry, "tslsh", "tslsl", "tslsht", "tslshcalc", "topenh", "topenl", "topnld", "topnh2", 2, true, 12},
        {"SLI", &trade, true, S::Entry, "tslsh", "tslsl", "tslsht", "tslshcalc", "topenh", "topenl", "topnld", "topnh2", 1, false, 12},
        {"SLI", &job, true, S::List, "tslsh", "tslsl", "tslsht", "tslshcalc", "tpuch", "tpucl", "", "", 2, false, 0},
        {"SIP", &job, false, S::Entry, "topenh", "topenl", "topnht", "topenhcalc", "", "tpzrl", "", "", 2, false, 12},
        {"SIP", &job, false, S::List, "topenh", "topenl", "topnht", "topenhcalc", "", "", "", "", 2, false, 0},
        {"SHI", &trade, false, S::Entry, "tshih", "tshil", "", "", "topenh", "topenl", "topnld", "topnh2", 6, true, 12},
        {"SCR", &job, false, S::Entry, "twslh", "twsll", "twslht", "twslhcalc", "", "", "", "", 6, false, 12},
        {"scd", &job, false, S::Entry, "twslh", "twsll", "twslht", "twslhcalc", "", "", "", "", 6, false, 12},
        {"PZR", &job, false, S::Entry, "tpzrh", "tpzrl", "tpzrht", "tpzrhcalc", "", "", "", "", 6, false, 0},
        {"XYZ", &job, false, S::Entry, "tslsh", "tslsl", "", "tslshcalc", "", "", "", "", 6, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 kind %2 cost %3 entry %4")
                         .arg(L(c.subtype), QString::number(c.book->bktype), QString::number(c.costcenter),
                              QString::number(c.screen == S::Entry))
                         .toStdString());
        // A business type without families of its own (5 and 7, the agency trade, have theirs).
        const VoucherFamily f = voucherFamily(L(c.subtype), *c.book, 6, c.costcenter, c.screen);
        EXPECT_EQ(f.invflh, L(c.h));
        EXPECT_EQ(f.invfll, L(c.l));
        EXPECT_EQ(f.invflht, L(c.ht));
        EXPECT_EQ(f.invflhcalc, L(c.hcalc));
        EXPECT_EQ(f.chflh, L(c.chh));
        EXPECT_EQ(f.chfll, L(c.chl));
        EXPECT_EQ(f.chfld, L(c.chd));
        EXPECT_EQ(f.chflh2, L(c.ch2));
        EXPECT_EQ(f.bktype, c.bktype);
        EXPECT_EQ(f.enableChallan, c.enable);
        EXPECT_EQ(f.itemLimit, c.limit);
        EXPECT_EQ(f.askDbAc, c.book->retbus);
        // The book keeps the lock date as yyyymmdd text: "20240630" becomes 30 June 2024, and
        // empty text must become a null QDate.
        EXPECT_EQ(f.lockDate, c.book->booklock.isEmpty() ? QDate() : QDate(2024, 6, 30));
        // Both books carry idMas 44, but it counts as the unit just when the cost centre is on.
        EXPECT_EQ(f.unitId, c.costcenter ? 44 : 0);
    }
}

// Gives each test empty voucher and master tables, four settings at No and the order book in the
// company's own database. The tests insert rows with fixed ids, so leftovers of an earlier one
// would clash with them or slip into the counts.
class SalesDbTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mbook", "munit", "topenh", "topenl", "tslsh", "tpuch", "tpucl", "tpzrh", "tpzrl", "mas", "magt",
                              "mprd", "mpack"})
            ok(QStringLiteral("DELETE FROM %1").arg(L(t)));
        for (const char* s : {"PZRMULTIPLE", "ORDINBALES", "ORDBDMETHOD", "COSTCENTER"}) yes(s, false);
        ctx().masterdbname = ctx().compdatabase;
        ctx().softcon = -1;
    }
    // First value of the result as text. Many tests fold a table into one string with
    // GROUP_CONCAT, so one comparison covers its rows.
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
};

TEST_F(SalesDbTest, LoadedFamilyReadsTheBookAndNamesTheOrderBookDatabase)
{
    ok("INSERT INTO mbook (id, book, bktype, retbus, id_mas, itemlmt) VALUES (5, 'SLI', 2, 1, 3, 9)");
    ok("INSERT INTO munit (id, name, utype) VALUES (3, 'UNIT A', 4)");
    yes("COSTCENTER", true);
    FamilyLoad sli = loadVoucherFamily(QStringLiteral("SLI"), 5, FamilyScreen::Entry);
    ASSERT_TRUE(sli.ok) << sli.error.toStdString();
    EXPECT_EQ(sli.family.chfll, QStringLiteral("tpucl"));
    EXPECT_EQ(sli.family.unitType, 4);
    EXPECT_EQ(sli.family.itemLimit, 9);
    EXPECT_TRUE(sli.family.askDbAc);
    // Book 6 was never inserted, so the load fails. The check for an empty responder further down
    // covers this call too: an absent book is told through the result, without a message.
    EXPECT_FALSE(loadVoucherFamily(QStringLiteral("SLI"), 6, FamilyScreen::Entry).ok);

    // With this setting the order lines are taken from the master database, so their name comes
    // back qualified and with both parts quoted.
    yes("PZRMULTIPLE", true);
    ctx().masterdbname = QStringLiteral("zav_x");
    FamilyLoad sip = loadVoucherFamily(QStringLiteral("SIP"), 5, FamilyScreen::Entry);
    ASSERT_TRUE(sip.ok);
    EXPECT_EQ(sip.family.chfll, QStringLiteral("`zav_x`.`tpzrl`"));
    EXPECT_TRUE(responder.shown().isEmpty());

    // A name that could close the quoting is refused, with a message, and nothing is named.
    ctx().masterdbname = QStringLiteral("zav_x`; DROP TABLE mbook; --");
    FamilyLoad bad = loadVoucherFamily(QStringLiteral("SIP"), 5, FamilyScreen::Entry);
    EXPECT_FALSE(bad.ok);
    EXPECT_TRUE(bad.family.chfll.isEmpty());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, msg::kError);
    EXPECT_TRUE(orderTableQuiet(QStringLiteral("tpzrh")).isEmpty());
    // The one book row is still there, so the statement inside the name was never run.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM mbook")).toInt(), 1);
}

// Two challans billed by invoice 50 are released; a challan of another bill, and one whose link
// names another subtype, stay. Inside the caller's transaction a rollback keeps them billed.
TEST_F(SalesDbTest, ReleasingBilledChallansTouchesOnlyThisBillsChallans)
{
    // Challans 1 and 2 are to be released. Challan 4 also carries the number 50 but as SHI, so a
    // release that matched on uid_buid alone would free it by mistake.
    ok("INSERT INTO topenh (uid, bn, uid_buid, bndate, bntype) VALUES (1, '7', 50, '20240501', 'SLI'), "
       "(2, '7', 50, '20240501', 'SLI'), (3, '8', 51, '20240502', 'SLI'), (4, '9', 50, '20240503', 'SHI')");
    ok("INSERT INTO topenl (euid, uid, bn, bill, uid_buid, bntype) VALUES (1, 1, '7', '1', 50, 'SLI'), "
       "(2, 2, '7', '1', 50, 'SLI'), (3, 3, '8', '1', 51, 'SLI'), (4, 4, '9', '1', 50, 'SHI')");
    SalesBook book;
    const VoucherFamily f = voucherFamily(QStringLiteral("SLI"), book, 1, false, FamilyScreen::List);
    // Shows each header as uid:uid_buid followed by bntype: "3:51SLI" is billed, "1:0" is
    // released. CONCAT with a NULL part is NULL and GROUP_CONCAT skips it, so "1:0" also proves
    // that the subtype was emptied and not set to NULL.
    const QString marks = QStringLiteral("SELECT GROUP_CONCAT(CONCAT(uid, ':', uid_buid, bntype) ORDER BY uid) FROM topenh");
    // Adds bill at the end, so a released line reads "1:00": uid_buid 0, an empty subtype and bill
    // 0.
    const QString lineMarks = QStringLiteral("SELECT GROUP_CONCAT(CONCAT(euid, ':', uid_buid, bntype, bill) ORDER BY euid) FROM topenl");

    ASSERT_EQ(db()->begin(), 1);
    EXPECT_TRUE(releaseBilledChallans(f, 50).ok);
    EXPECT_EQ(text(marks), QStringLiteral("1:0,2:0,3:51SLI,4:50SHI"));
    db()->rollback();
    // The four marks are back, so the release must not commit by itself; that is left to the
    // caller.
    EXPECT_EQ(text(marks), QStringLiteral("1:50SLI,2:50SLI,3:51SLI,4:50SHI"));

    EXPECT_TRUE(releaseBilledChallans(f, 50).ok);
    EXPECT_EQ(text(marks), QStringLiteral("1:0,2:0,3:51SLI,4:50SHI"));
    EXPECT_EQ(text(lineMarks), QStringLiteral("1:00,2:00,3:51SLI1,4:50SHI1"));
    // A released header loses its bill number and date as well. A NULL in either would turn the
    // whole CONCAT into NULL instead of "|".
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(bn, '|', bndate) FROM topenh WHERE uid = 1")), QStringLiteral("|"));
}

// Two challan lines from one order line give back both their pieces, with their decimals.
TEST_F(SalesDbTest, IssuedPiecesMoveByEachSourceLinesOwnPieces)
{
    ok("INSERT INTO tpzrl (euid, uid, pcs, pcsr) VALUES (1, 1, 30, 20), (2, 1, 30, 10.5), (3, 1, 30, 4)");
    ok("INSERT INTO topenl (euid, uid, uid_recuid, pcs) VALUES (1, 9, 1, 4.5), (2, 9, 1, 6), (3, 9, 2, 10.5), "
       "(4, 9, 0, 99), (5, 8, 3, 1)");
    const QString pcsr = QStringLiteral("SELECT GROUP_CONCAT(pcsr ORDER BY euid) FROM tpzrl");
    EXPECT_TRUE(adjustIssuedPieces(QStringLiteral("topenl"), 9, orderTable(QStringLiteral("tpzrl")), -1).ok);
    EXPECT_EQ(text(pcsr), QStringLiteral("9.50,0.00,4.00"));
    EXPECT_TRUE(adjustIssuedPieces(QStringLiteral("topenl"), 9, QStringLiteral("tpzrl"), 1).ok);
    EXPECT_EQ(text(pcsr), QStringLiteral("20.00,10.50,4.00"));

    // A source line deleted meanwhile: refused, and the lines still stored keep their pieces.
    ok("DELETE FROM tpzrl WHERE euid = 2");
    const SalesResult gone = adjustIssuedPieces(QStringLiteral("topenl"), 9, QStringLiteral("tpzrl"), -1);
    EXPECT_FALSE(gone.ok);
    EXPECT_EQ(gone.error, QStringLiteral("One of the order lines that challan 9 was made from is no longer stored; it was deleted meanwhile"));
    EXPECT_EQ(text(pcsr), QStringLiteral("20.00,4.00"));
    // This overload moves a given quantity on a single order line, named by its euid, and refuses
    // an absent one in the same way.
    const SalesResult one = adjustIssuedPieces(QStringLiteral("tpzrl"), 2, Decimal(3), 1);
    EXPECT_FALSE(one.ok);
    EXPECT_EQ(one.error, QStringLiteral("The order line 2 is no longer stored; it was deleted meanwhile"));
    EXPECT_TRUE(adjustIssuedPieces(QStringLiteral("tpzrl"), 3, Decimal(3), 1).ok);
    EXPECT_EQ(text(pcsr), QStringLiteral("20.00,7.00"));
}

// An old order line table keeps whole pieces; the structure check widens them without loss.
TEST_F(SalesDbTest, StructureCheckWidensOldOrderPieces)
{
    ok("ALTER TABLE tpzrl MODIFY PCSR DECIMAL(10,0)");
    ok("INSERT INTO tpzrl (euid, uid, pcsr) VALUES (1, 1, 10)");
    responder.push({msg::Answer::Timeout, msg::Answer::Timeout});
    EXPECT_EQ(checkTblStru(QStringLiteral("tpzrl")), 1);
    // The column type is read as well, because a stored 10 alone would not show whether decimals
    // now fit. DATABASE() leaves out tables of the same name in other databases.
    EXPECT_EQ(text(QStringLiteral("SELECT COLUMN_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                  "AND TABLE_NAME = 'tpzrl' AND COLUMN_NAME = 'pcsr'")),
              QStringLiteral("decimal(12,2)"));
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(pcsr AS CHAR) FROM tpzrl WHERE euid = 1")), QStringLiteral("10.00"));
}

// ---- the order recount over two firms ----

class OrderRecountTest : public SalesDbTest {
protected:
    // Runs once for the suite. The base goes first because LIKE copies topenl from the company
    // database; the copy has its columns and indexes but no rows. mixrpt lists the firms with the
    // database of each.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        s_firm2 = zavtest::uniqueDbName(QStringLiteral("firm2"));
        s_sys = zavtest::uniqueDbName(QStringLiteral("sys"));
        Connection* c = Connection::get(ctx().compcn);
        ASSERT_EQ(c->exec(QStringLiteral("CREATE DATABASE %1; CREATE DATABASE %2; CREATE TABLE %1.topenl LIKE topenl; "
                                         "CREATE TABLE %2.mixrpt (id INT PRIMARY KEY, fcode VARCHAR(5), compdb VARCHAR(64), compcode VARCHAR(20) DEFAULT '')")
                              .arg(sqlIdent(s_firm2), sqlIdent(s_sys))),
                  1);
    }
    // The drop needs the company connection, so it comes before the base's teardown. IF EXISTS
    // lets it pass after a setup that stopped half way.
    static void TearDownTestSuite()
    {
        if (Connection* c = Connection::get(ctx().compcn))
            (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1; DROP DATABASE IF EXISTS %2").arg(sqlIdent(s_firm2), sqlIdent(s_sys)));
        DbTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        SalesDbTest::SetUp();
        // Has to follow the base SetUp, which sets softcon to -1 and would lose this connection.
        ctx().softcon = zavtest::openConnection(s_sys);
        ok(QStringLiteral("DELETE FROM %1.mixrpt; DELETE FROM %2.topenl").arg(sqlIdent(s_sys), sqlIdent(s_firm2)));
        ok(QStringLiteral("INSERT INTO %1.mixrpt (id, fcode, compdb) VALUES (1, 'F1', %2), (2, 'F2', %3)")
               .arg(sqlIdent(s_sys), sqlq(ctx().compdatabase), sqlq(s_firm2)));
        ok("INSERT INTO mas (id, name) VALUES (1, 'PARTY')");
        ok("INSERT INTO magt (id, name) VALUES (1, 'AGENT')");
        ok("INSERT INTO mprd (id, name) VALUES (1, 'QUALITY')");
        ok("INSERT INTO mpack (id, name) VALUES (1, 'PACK')");
        // 99 is a marker: a header still at 99/99 was not written.
        ok("INSERT INTO tpzrh (uid, ordb_rec, ordb_can) VALUES (1, 99, 99)");
        yes("ORDINBALES", true);
    }
    void TearDown() override
    {
        Connection::close(ctx().softcon);
        ctx().softcon = -1;
        SalesDbTest::TearDown();
    }
    struct Line { int euid; int nbales; const char* nbalesc; int cancel; int pack; };
    struct Slip { int firm; int recuid; const char* pcs; const char* bale; };
    // pcsr and nbalesd start at the marker 77, so a line that still shows it was not recounted.
    // The lines belong to order 1, whose header SetUp inserts.
    void order(std::initializer_list<Line> lines)
    {
        for (const Line& l : lines)
            ok(QStringLiteral("INSERT INTO tpzrl (euid, uid, id_mas, id_magt, id_mprd, id_mpack, nbales, nbalesc, iscancel, pcsr, nbalesd) "
                              "VALUES (%1, 1, 1, 1, 1, %2, %3, %4, %5, 77, 77)")
                   .arg(QString::number(l.euid), QString::number(l.pack), QString::number(l.nbales), L(l.nbalesc),
                        QString::number(l.cancel)));
    }
    void slips(std::initializer_list<Slip> rows)
    {
        // Numbers the rows across both firms, so euid stays unique in either table.
        int n = 0;
        for (const Slip& s : rows)
            ok(QStringLiteral("INSERT INTO %1topenl (euid, uid, uid_recuid, pcs, baleno) VALUES (%2, 5, %3, %4, %5)")
                   .arg(s.firm == 2 ? sqlIdent(s_firm2) + u'.' : QString(), QString::number(++n), QString::number(s.recuid),
                        L(s.pcs), sqlq(L(s.bale))));
    }
    // "euid:pcsr/nbalesd/nbalesc ..." and "rec/can" of the header.
    QString lines() { return text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(euid, ':', pcsr, '/', nbalesd, '/', nbalesc) "
                                                 "ORDER BY euid SEPARATOR ' ') FROM tpzrl")); }
    QString header() { return text(QStringLiteral("SELECT CONCAT(ordb_rec, '/', ordb_can) FROM tpzrh WHERE uid = 1")); }

    static QString s_firm2, s_sys;
};
QString OrderRecountTest::s_firm2;
QString OrderRecountTest::s_sys;

TEST_F(OrderRecountTest, CountersByTheCasesOfTheOrderBook)
{
    // A bale is shared among the rows that hold it. B1 on two lines gives 0.50 each and 1.00 in
    // the header. D1 in three rows, matched despite the spaces around it, gives 0.33, 0.33 and
    // 0.34: the last takes the remainder, so the header gets a whole bale. Pieces are summed
    // before rounding: 12.4 + 3.3 = 15.7 gives 16, where rounding each slip would give 15. The
    // slip without a bale number adds pieces but no bale.
    const struct {
        const char* name;
        // With wholeBales each line counts a shared bale in full, so B1 gives 1.00 twice and 2.00
        // in the header. With allFirms the second database is read too: 5 + 5 = 10.00 pieces and
        // 2.00 bales.
        bool wholeBales, allFirms;
        // On a cancelled line the cancelled bales become ordered less issued: 10 - 4 = 6.00, and 5
        // - 6 = -1.00 when more went out than was ordered. A line not cancelled keeps its typed 3,
        // so the header gets 6 - 1 + 3 = 8.00.
        std::initializer_list<Line> order;
        // Slip E2 draws on a line whose packing 99 is not in mpack. That line keeps its markers
        // and its typed cancel of 1, and nothing of it reaches the header, which shows 1.00/0.00.
        std::initializer_list<Slip> slips;
        const char *lines, *header;
    } cases[] = {
        {"one bale on two lines", false, false, {{1, 2, "0", 0, 1}, {2, 2, "0", 0, 1}},
         {{1, 1, "5", "B1"}, {1, 2, "5", "B1"}}, "1:5.00/0.50/0.00 2:5.00/0.50/0.00", "1.00/0.00"},
        {"one bale on two lines, whole bales", true, false, {{1, 2, "0", 0, 1}, {2, 2, "0", 0, 1}},
         {{1, 1, "5", "B1"}, {1, 2, "5", "B1"}}, "1:5.00/1.00/0.00 2:5.00/1.00/0.00", "2.00/0.00"},
        {"cancelled lines: 10 ordered 4 out, 5 ordered 6 out; a typed cancel stays", false, false,
         {{1, 10, "0", 1, 1}, {2, 5, "0", 1, 1}, {3, 4, "3", 0, 1}},
         {{1, 1, "1", "A1"}, {1, 1, "1", "A2"}, {1, 1, "1", "A3"}, {1, 1, "1", "A4"}, {1, 2, "1", "C1"},
          {1, 2, "1", "C2"}, {1, 2, "1", "C3"}, {1, 2, "1", "C4"}, {1, 2, "1", "C5"}, {1, 2, "1", "C6"}},
         "1:4.00/4.00/6.00 2:6.00/6.00/-1.00 3:0.00/0.00/3.00", "10.00/8.00"},
        {"three rows of a bale, pieces rounded, a line without slips", false, false,
         {{1, 1, "0", 0, 1}, {2, 1, "0", 0, 1}, {3, 1, "0", 0, 1}, {4, 1, "0", 1, 1}},
         {{1, 1, "12.4", "D1"}, {1, 1, "3.3", ""}, {1, 2, "1", " D1"}, {1, 3, "1", "D1 "}},
         "1:16.00/0.33/0.00 2:1.00/0.33/0.00 3:1.00/0.34/0.00 4:0.00/0.00/1.00", "1.00/1.00"},
        {"a line without its packing is left alone", false, false, {{1, 2, "0", 0, 1}, {2, 2, "1", 0, 99}},
         {{1, 1, "5", "E1"}, {1, 2, "5", "E2"}}, "1:5.00/1.00/0.00 2:77.00/77.00/1.00", "1.00/0.00"},
        {"another firm's slips do not count", false, false, {{1, 3, "0", 0, 1}},
         {{1, 1, "5", "F1"}, {2, 1, "5", "F2"}}, "1:5.00/1.00/0.00", "1.00/0.00"},
        {"every firm's slips count", false, true, {{1, 3, "0", 0, 1}},
         {{1, 1, "5", "F1"}, {2, 1, "5", "F2"}}, "1:10.00/2.00/0.00", "2.00/0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The header is not reset between cases, so each one also shows that the recount replaces
        // the old totals instead of adding to them.
        ok(QStringLiteral("DELETE FROM tpzrl; DELETE FROM topenl; DELETE FROM %1.topenl").arg(sqlIdent(s_firm2)));
        yes("ORDBDMETHOD", c.wholeBales);
        yes("PZRMULTIPLE", c.allFirms);
        order(c.order);
        slips(c.slips);
        const SalesResult r = updPzrOrdbales(1);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(lines(), L(c.lines));
        EXPECT_EQ(header(), L(c.header));
    }
}

TEST_F(OrderRecountTest, OffRefusedAndFailedRecountsChangeNothing)
{
    order({{1, 2, "0", 0, 1}});
    slips({{1, 1, "5", "B1"}});
    const QString before = QStringLiteral("1:77.00/77.00/0.00");

    // Switched off, the recount reports success without writing, so a caller need not test the
    // setting first.
    yes("ORDINBALES", false);
    EXPECT_TRUE(updPzrOrdbales(1).ok);
    EXPECT_EQ(lines(), before);
    yes("ORDINBALES", true);

    // The header refuses the update: the lines stay as they were, and the caller hears of it.
    ok("CREATE TRIGGER tpzrh_refuse BEFORE UPDATE ON tpzrh FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'order locked'");
    // The lines must still show 77 after the header's failure, so both writes have to stand or
    // fall together.
    SalesResult r = updPzrOrdbales(1);
    // Dropped here because the last recount below has to write the header again.
    ok("DROP TRIGGER tpzrh_refuse");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("order locked"))) << r.error.toStdString();
    EXPECT_EQ(lines(), before);
    EXPECT_EQ(header(), QStringLiteral("99.00/99.00"));

    // A firm database that no longer exists fails the reading: nothing is written.
    yes("PZRMULTIPLE", true);
    ok(QStringLiteral("INSERT INTO %1.mixrpt (id, fcode, compdb) VALUES (3, 'F3', 'zav_gone_firm')").arg(sqlIdent(s_sys)));
    r = updPzrOrdbales(1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(lines(), before);

    // Inside the caller's transaction the recount is undone with it.
    ok(QStringLiteral("DELETE FROM %1.mixrpt WHERE fcode = 'F3'").arg(sqlIdent(s_sys)));
    ASSERT_EQ(db()->begin(), 1);
    EXPECT_TRUE(updPzrOrdbales(1).ok);
    EXPECT_EQ(lines(), QStringLiteral("1:5.00/1.00/0.00"));
    db()->rollback();
    // The markers are back, so the recount must not commit the transaction it was called in.
    EXPECT_EQ(lines(), before);
}

// updPzrOrd is the counterpart of updPzrOrdbales: it counts pieces while ORDINBALES is off and
// leaves them alone while it is on.
TEST_F(OrderRecountTest, PiecesWithoutBalesCountTheirDecimals)
{
    yes("ORDINBALES", false);
    order({{1, 0, "0", 0, 1}, {2, 0, "0", 0, 1}});
    slips({{1, 1, "10.5", ""}, {1, 1, "2", ""}});
    EXPECT_TRUE(updPzrOrd(1).ok);
    EXPECT_EQ(lines(), QStringLiteral("1:12.50/77.00/0.00 2:0.00/77.00/0.00"));
    yes("ORDINBALES", true);
    // Two lines at 1 sum to 2.00 if left alone; a recount would make it 12.50.
    ok("UPDATE tpzrl SET pcsr = 1");
    EXPECT_TRUE(updPzrOrd(1).ok);
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(SUM(pcsr) AS CHAR) FROM tpzrl")), QStringLiteral("2.00"));
}

// Two desktops adding orders with one party reference at once: neither finds it before the
// lock, so the question is put again under the lock, and the second saver is refused there.
TEST_F(SalesDbTest, AnOrderReferenceIsTestedAgainUnderTheLock)
{
    ok("INSERT INTO mbook (id, book, name, type, bktype) VALUES (7, 'PZR', 'ORDER BOOK', 'O', 1)");
    ok("INSERT INTO mas (id, name) VALUES (10, 'AMBIKA TEX')");
    std::vector<std::unique_ptr<QProcess>> desktops;
    for (int i = 0; i < 2; ++i) {
        desktops.push_back(std::make_unique<QProcess>());
        desktops.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Both processes are started before either is waited for, so that their saves can overlap.
        desktops.back()->start(QStringLiteral(ORDER_SAVER), {zavtest::dsnPath(), ctx().compdatabase, L("905"), L("400")});
    }
    QList<int> codes;
    for (auto& p : desktops) {
        ASSERT_TRUE(p->waitForFinished(60000));
        codes << p->exitCode();
    }
    // Either desktop may win, so the codes are sorted: 0 from the one that saved, 1 from the one
    // refused.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (QList<int>{0, 1}));
    EXPECT_EQ(text(L("SELECT CONCAT(COUNT(*), ' ', MAX(TRIM(bn))) FROM tpzrh WHERE id_mbook = 7")), L("1 905"));
}

// Eight desktops add 200 invoices each to one book, every one with the number its entry
// proposed: a proposal another desktop saved first becomes the next free number under the
// book's lock, so none is refused and no number is stored twice. A number typed over an
// existing one is still refused.
TEST_F(SalesDbTest, UntouchedProposalsOfManyDesktopsTakeTheNextFreeNumbers)
{
    ok("INSERT INTO mbook (id, book, name, type, bktype) VALUES (3, 'SL', 'SALES BOOK', 'S', 1)");
    ok("INSERT INTO mas (id, name) VALUES (10, 'AMBIKA TEX')");
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    std::vector<std::unique_ptr<QProcess>> desktops;
    for (int i = 0; i < 8; ++i) {
        desktops.push_back(std::make_unique<QProcess>());
        desktops.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        desktops.back()->start(QStringLiteral(INVOICE_SAVER), {zavtest::dsnPath(), ctx().compdatabase, L("3"), L("200")});
    }
    for (auto& p : desktops) {
        ASSERT_TRUE(p->waitForFinished(120000));
        // Qt's exit code has a meaning just after a normal exit, so a crash is ruled out first.
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
    }
    // 8 x 200 = 1600 rows with 1600 different numbers from 1 to 1600, so there is neither a
    // duplicate nor a gap.
    EXPECT_EQ(text(L("SELECT CONCAT(COUNT(*), ' ', COUNT(DISTINCT TRIM(bn)), ' ', MIN(CAST(bn AS UNSIGNED)), ' ', "
                     "MAX(CAST(bn AS UNSIGNED))) FROM tslsh WHERE id_mbook = 3")),
              L("1600 1600 1 1600"));

    HeaderSave in;
    in.family = loadVoucherFamily(L("SLI"), 3, FamilyScreen::Entry).family;
    in.book = 3;
    in.branch = 1;
    in.date = QDate(2024, 5, 15);
    in.values.set(L("ID_MAS1"), qint64(10));
    in.ask = [](const QString&, const QString&) { return true; };
    // A stale proposal, untouched: the next free number, handed back for the entry to show.
    in.number = in.proposed = L("1600");
    HeaderSaveResult r = saveHeader(ctx().compcn, in);
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    EXPECT_EQ(r.number, L("1601"));
    // The result carries the bare number, while the table pads it on the left to ten characters.
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT('[', bn, ']') FROM tslsh WHERE uid = %1").arg(r.uid)), L("[      1601]"));
    // The same number typed by the user: refused as the entry always did.
    in.number = L("1600");
    in.proposed = L("1602");
    r = saveHeader(ctx().compcn, in);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, L("Duplicate Bill No."));
    // 1600 rows from the desktops and the one moved to 1601; the refused save left none.
    EXPECT_EQ(text(L("SELECT COUNT(*) FROM tslsh")), L("1601"));
}
