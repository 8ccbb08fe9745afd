// A packing slip made from a bale-wise order on the real server, the order book in this
// company's database or in a second one: the masters found by name or copied, the slip with the
// linked ids, the marked lines, the due-bales refusals and a refusal of the order book's update.
#include "baleslip.h"
#include "bizprocs.h"
#include "catalogue.h"
#include "registry.h"
#include "schedules.h"
#include "sqltext.h"
#include "testdb.h"

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }
// Writes a yes/no setting; passing false stores a no and does not remove the setting.
void yes(const char* name, bool on) { setSetting(Q(name), SettingValue::yesNo(on)); }

// Tables that exist in both databases: the suite clones their structure into the second one and
// SetUp empties both copies. A table reached through book() or inBook() must be listed here, or it
// is missing from the second database.
const char* const kTables[] = {"mas", "magt", "magtgrp", "mtpt", "mpack", "mchart", "mcompi", "mprd", "mstamp",
                               "marea", "tpzrh", "tpzrl", "topenl"};

} // namespace

// Fixture with two databases beside the company's own: s_firm2 for a second order book and s_sys
// for the firm list. A test picks the book with useOrderBook(), fills it with bookMasters(),
// order() and line(), then passes request() to the generator. The helpers follow the book chosen
// last, so useOrderBook() has to come first.
class BaleSlipTest : public DbTest {
protected:
    static void SetUpTestSuite()
    {
        // The base runs first because the connection and the tables cloned below come from it.
        DbTest::SetUpTestSuite();
        s_firm2 = zavtest::uniqueDbName(Q("orderbook"));
        s_sys = zavtest::uniqueDbName(Q("sys"));
        Connection* c = Connection::get(ctx().compcn);
        QStringList sql{Q("CREATE DATABASE %1").arg(sqlIdent(s_firm2)), Q("CREATE DATABASE %1").arg(sqlIdent(s_sys)),
                        Q("CREATE TABLE %1.mixrpt (id INT PRIMARY KEY, fcode VARCHAR(5), compdb VARCHAR(64), compcode VARCHAR(20) DEFAULT '')")
                            .arg(sqlIdent(s_sys))};
        // The unqualified name after LIKE resolves to the connection's current database, so the
        // clone gets the company's own table structure without rows.
        for (const char* t : kTables) sql << Q("CREATE TABLE %1.%2 LIKE %2").arg(sqlIdent(s_firm2), Q(t));
        ASSERT_EQ(c->exec(sql.join(u';')), 1) << qPrintable(c->lastError());
    }
    static void TearDownTestSuite()
    {
        if (Connection* c = Connection::get(ctx().compcn))
            (void)c->exec(Q("DROP DATABASE IF EXISTS %1; DROP DATABASE IF EXISTS %2").arg(sqlIdent(s_firm2), sqlIdent(s_sys)));
        DbTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        DbTest::SetUp();
        (void)Catalogue::instance();
        // The context outlives the fixture, so the old program directory is kept here and put back
        // in TearDown.
        m_keep = ctx().progdir;
        ctx().progdir = m_dir.path();
        ctx().softcon = zavtest::openConnection(s_sys);
        ctx().authusercode = Q("ADM");
        ctx().branchcode = Q("1");
        ctx().debsch = Q(",") + scheduleKey(1);
        ctx().crdsch.clear();
        // The databases live as long as the suite, so rows of an earlier test are removed from
        // both before this one fills them.
        for (const char* t : kTables) ok(Q("DELETE FROM %1; DELETE FROM %2.%1").arg(Q(t), sqlIdent(s_firm2)));
        for (const char* t : {"topenh", "mbook", "msch", "mstcat", "tinsur", "mgrp"}) ok(Q("DELETE FROM %1").arg(Q(t)));
        (void)db()->exec(Q("DROP TRIGGER IF EXISTS %1.tpzrl_closed").arg(sqlIdent(s_firm2)));
        ok(Q("DELETE FROM %1.mixrpt").arg(sqlIdent(s_sys)));
        // Firm code F1 leads to the company's own database and F2 to the second one;
        // useOrderBook() selects F2 through PZRCOMPID.
        ok(Q("INSERT INTO %1.mixrpt (id, fcode, compdb) VALUES (1, 'F1', %2), (2, 'F2', %3)")
               .arg(sqlIdent(s_sys), sqlq(ctx().compdatabase), sqlq(s_firm2)));
        for (const char* s : {"ORDRBYSNO", "NEG_ORDCLR", "ORDBDMETHOD", "ONLYDEBINSAL", "MANUALPSIP"}) yes(s, false);
        yes("ORDINBALES", true);
        // Two policies that can be told apart: SEC-9 from this setting and POL-7 from tinsur. The
        // tests expect SEC-9 for a party of BARODA, whose area has is_secpolicy set, and POL-7 for
        // one of SURAT.
        setSetting(Q("SECPOLICYNO"), SettingValue::text(Q("SEC-9")));
        ok("INSERT INTO mbook (id, book, name, type, bktype) VALUES (4, 'CH', 'CHALLANS', 'S', 1)");
        ok("INSERT INTO msch (id, name, type, schtype) VALUES (1, 'SUNDRY DEBTORS', 'A', 1)");
        ok("INSERT INTO mstcat (id, name, pursal) VALUES (1, 'PURCHASE', 'P'), (2, 'SALE 5', 'S'), (3, 'SALE 12', 'S')");
        ok("INSERT INTO tinsur (uid, policyno, active) VALUES (1, 'POL-7', 1)");
        ok("INSERT INTO marea (id, name, is_secpolicy) VALUES (1, 'SURAT', 0), (2, 'BARODA', 1)");
        ok("INSERT INTO mgrp (id, name) VALUES (4, 'SILKS'), (5, 'LINENS')");
        // Chosen against the products of bookMasters(): SILK has the same cut of 5.5 there under
        // the name "silk" and is found, while LINEN has cut 6 there and counts as another product.
        ok("INSERT INTO mprd (id, name, cut, id_mgrp) VALUES (1, 'LINEN', 5.5, 5), (2, 'SILK', 5.5, 4)");
        // The order book also has an AMBIKA TEX, but in BARODA, so party 10 must not be taken for
        // it. SHIPTO CO agrees in name and city and is found as 20.
        ok("INSERT INTO mas (id, name, city, id_msch) VALUES (10, 'AMBIKA TEX', 'SURAT', 1), (20, 'SHIPTO CO', 'SURAT', 1)");
        // The same group has id 3 in the order book, so an agent copied with 8 shows that the link
        // was made by name.
        ok("INSERT INTO magtgrp (id, name) VALUES (8, 'NORTH')");
    }
    void TearDown() override
    {
        // Undoes what SetUp and the test changed in the shared context and settings, before the
        // base teardown. The handle becomes -1 once closed, so no later code uses the old number.
        Connection::close(ctx().softcon);
        ctx().softcon = -1;
        ctx().masterdbname = ctx().compdatabase;
        ctx().progdir = m_keep;
        setSetting(Q("SECPOLICYNO"), SettingValue::text(QString()));
        DbTest::TearDown();
    }

    // The order book in the second database (PZRMULTIPLE on) or in this one.
    void useOrderBook(bool second)
    {
        // Sets the two settings and the context's database name together. A test that wants them
        // to disagree has to change one after this call.
        yes("PZRMULTIPLE", second);
        setSetting(Q("PZRCOMPID"), SettingValue::text(second ? Q("F2") : QString()));
        ctx().masterdbname = second ? s_firm2 : ctx().compdatabase;
    }
    QString book(const char* table) const
    {
        // Gives the bare table name for the company's own book and the quoted database plus table
        // for the second, ready to be placed in SQL.
        return ctx().masterdbname == ctx().compdatabase ? Q(table) : sqlIdent(s_firm2) + u'.' + Q(table);
    }
    // Replaces each {b} with the quoted name of the current order book and a dot, so one statement
    // serves both databases.
    void inBook(const char* sql) { ok(QString::fromLatin1(sql).replace(Q("{b}"), sqlIdent(ctx().masterdbname) + u'.')); }
    // Order 1 of party `party`, agent 5, transporter 6, ship-to `buyer`, with `dueBales` due.
    void order(int party, int buyer = 51, int ordbales = 4)
    {
        // The uid is fixed at 1, the order request() asks for, so a second order in the same book
        // needs the first deleted. The bn A-12 comes back as the slip's ordno.
        ok(Q("INSERT INTO %1 (uid, id_mbook, slno, bn, date, bdate, id_mas, id_magt, id_mtpt, id_masbuyer, station, crlmtextrf, "
             "limitext, ordbales) VALUES (1, 9, '5', 'A-12', '20240501', '20240428', %2, 5, 6, %3, '', 'EXT-1', 2500.5, %4)")
               .arg(book("tpzrh"), QString::number(party), QString::number(buyer), QString::number(ordbales)));
    }
    void line(int euid, int product, const char* pcs, int stamp = 0, int party = 50)
    {
        ok(Q("INSERT INTO %1 (euid, uid, id_mas, id_magt, id_mprd, id_mpack, id_mchart, id_mcomp, id_mstamp, id_mgrp, id_mstcat, "
             "baleno, pcs, pcsr, cut, price, nbales) VALUES (%2, 1, %5, 5, %3, 7, 8, 9, %6, 77, 66, 'CF%2', %4, 0, 5.5, 12.5, 1)")
               .arg(book("tpzrl"), QString::number(euid), QString::number(product), Q(pcs), QString::number(party),
                    QString::number(stamp)));
    }
    // The masters of the order book: party 50 AMBIKA TEX of BARODA, ship-to 51, agent 5,
    // transporter 6, pack 7, chart 8, complimentary item 9, products 11 and 12, stamp 13.
    void bookMasters()
    {
        // The trailing blank in the party's name checks that names are compared and stored
        // trimmed. Account group 7 does not exist in the company's database; the copied party is
        // expected in group 1.
        inBook("INSERT INTO {b}mas (id, name, add1, city, id_msch, crday, trdisc, dayslmt, referance, iginins, id_magt, id_mtpt) "
               "VALUES (50, 'AMBIKA TEX ', 'STATION ROAD', 'BARODA', 7, 30, 1.5, 9, 'REF-1', 0, 5, 6), "
               "(51, 'SHIPTO CO', '', 'SURAT', 7, 0, 0, 0, '', 0, 0, 0)");
        // Group 3 and account 51 are ids of the order book. In the company's database the same
        // names have ids 8 and 20, which the copied agent must carry.
        inBook("INSERT INTO {b}magt (id, name, shrtnm, city, comm, email, id_magtgrp, id_mas, phone, sman, tik) "
               "VALUES (5, 'Raj Agency', 'RAJ', 'SURAT', 2.5, 'raj@x.in', 3, 51, '0261-1', 1, 'Y')");
        inBook("INSERT INTO {b}magtgrp (id, name) VALUES (3, 'NORTH')");
        inBook("INSERT INTO {b}mtpt (id, name, con_prsn, phone1, stx, iginins, istptcopy) VALUES (6, 'VRL', 'MR V', '99', 1.25, 0, 1)");
        inBook("INSERT INTO {b}mpack (id, name, rate) VALUES (7, 'BALE', 12.5)");
        inBook("INSERT INTO {b}mchart (id, name) VALUES (8, 'CHART-8')");
        inBook("INSERT INTO {b}mcompi (id, name, ppcs_frm, ppcs_to, tpcs_frm, tpcs_to) VALUES (9, 'BAG', 1, 2, 3, 4)");
        inBook("INSERT INTO {b}mprd (id, name, cut, id_mgrp) VALUES (11, 'LINEN', 6, 5), (12, 'silk', 5.5, 4)");
        // Belongs to party 50, product 12 and pack 7, all ids of the order book, so a copy has to
        // exchange all three for ids of the company's database.
        inBook("INSERT INTO {b}mstamp (id, uid, id_mas, id_mprd, id_mpack, stamp, mno, frmno, remark, cut, chart) "
               "VALUES (13, 13, 50, 12, 7, 'GOLD', 'M1', 'F1', 'R1', 5.5, 'CH')");
    }
    // An empty `marked` asks for all lines of the order; otherwise it holds the euids of the
    // wanted ones.
    BaleSlipRequest request(QList<qint64> marked = {})
    {
        BaleSlipRequest r;
        r.slip.order = 1;
        r.slip.slipBook = 4;
        r.slip.branch = 1;
        r.slip.number = Q("11");
        r.slip.date = QDate(2024, 5, 15);
        // The policy is loaded when the request is built, so a test changes its settings before
        // calling request().
        r.slip.activePolicy = loadPolicy();
        r.marked = marked;
        // Takes the place of the product entry window. It notes each call as "id@database", then
        // either reports an unsaved entry with -99 or copies the product into group 5 and returns
        // its new id. It captures the fixture, so the request must not outlive the test.
        r.addProduct = [this](qint64 oldId, const QString& database) {
            productEntries << QString::number(oldId) + u'@' + database;
            if (!saveProduct) return qint64(-99);
            return db()->insertGetId(Q("INSERT INTO mprd (name, cut, id_mgrp) SELECT name, cut, 5 FROM %1.mprd WHERE id = %2")
                                         .arg(sqlIdent(database), QString::number(oldId)));
        };
        return r;
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    // Reads one value as text. Queries wrap decimals in CONCAT or CONCAT_WS so the server formats
    // them, as in "10.00", and the comparison is exact.
    QString text(const char* sql) { return text(Q(sql)); }
    // Counts in the company's own database, even while the order book is the second one.
    int count(const char* table) { return text(Q("SELECT COUNT(*) FROM %1").arg(Q(table))).toInt(); }

    static QString s_firm2, s_sys;
    QTemporaryDir m_dir;
    QString m_keep;
    // A new fixture object is made for each test, so this list starts empty and counts the entries
    // of that test alone.
    QStringList productEntries;
    bool saveProduct = true;
};

QString BaleSlipTest::s_firm2;
QString BaleSlipTest::s_sys;

// Follows an order of the second book through the copied masters, the slip's head and lines and
// the pieces written back, then makes a second slip to show that nothing is copied twice.
TEST_F(BaleSlipTest, AnotherFirmsOrderCopiesItsMasters)
{
    useOrderBook(true);
    bookMasters();
    order(50);
    line(1, 12, "10", 13);
    line(2, 11, "6");
    line(3, 11, "4");
    const SlipFromOrderResult r = generateSlipFromBaleOrder(request());
    ASSERT_TRUE(r.ok) << qPrintable(r.message);

    // The agent, transporter, pack, chart and complimentary item, copied with their columns, the
    // agent's group and account linked by name here, the adder and a time.
    const qint64 agent = text("SELECT id FROM magt").toLongLong();
    // SetUp emptied these tables, so their single row is the copy and no filter is needed.
    const qint64 tpt = text("SELECT id FROM mtpt").toLongLong();
    // The comparison of uaddtime yields 1 for any time, so the expected text does not depend on
    // the clock.
    EXPECT_EQ(text("SELECT CONCAT_WS('|', name, shrtnm, city, comm, email, id_magtgrp, id_mas, phone, sman, tik, id_uadd, uaddtime > '') FROM magt"),
              Q("Raj Agency|RAJ|SURAT|2.50|raj@x.in|8|20|0261-1|1|Y|ADM|1"));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', name, con_prsn, phone1, stx, iginins, istptcopy, id_uadd) FROM mtpt"), Q("VRL|MR V|99|1.25|0|1|ADM"));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', name, rate, id_uadd) FROM mpack"), Q("BALE|12.500|ADM"));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', name, id_uadd) FROM mchart"), Q("CHART-8|ADM"));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', name, ppcs_frm, ppcs_to, tpcs_frm, tpcs_to, id_uadd) FROM mcompi"), Q("BAG|1.00|2.00|3.00|4.00|ADM"));
    // The party of that name in another city is a new party with the order party's data.
    const QString party = text("SELECT id FROM mas WHERE city = 'BARODA'");
    EXPECT_EQ(text(Q("SELECT CONCAT_WS('|', TRIM(name), add1, id_msch, id_asch, id_magm, id_magt, id_mtpt, crday, trdisc, dayslmt, "
                     "referance, id_uadd) FROM mas WHERE id = %1").arg(party)),
              Q("AMBIKA TEX|STATION ROAD|1|1|0|%1|%2|30|1.50|9|REF-1|ADM").arg(QString::number(agent), QString::number(tpt)));
    // LINEN of another cut went through the product entry once for both lines.
    EXPECT_EQ(productEntries, QStringList{Q("11@") + s_firm2});
    // Two products are called LINEN now, the one from SetUp and the one just entered; the higher
    // id is the new one.
    const QString linen = text("SELECT MAX(id) FROM mprd WHERE name = 'LINEN'");
    // The stamp is this party's new row of a group of its own.
    EXPECT_EQ(text("SELECT CONCAT_WS('|', uid = id, id_mas, id_mprd, stamp, mno, frmno, remark, cut, chart) FROM mstamp"),
              Q("1|%1|2|GOLD|M1|F1|R1|5.50|CH").arg(party));

    EXPECT_EQ(text(Q("SELECT CONCAT_WS('|', id_mas, id_magt, id_mtpt, id_masbuyer, name, city, policyn, crlmtextrf, limitext, ordno) "
                     "FROM topenh WHERE uid = %1").arg(r.uid)),
              Q("%1|%2|%3|20|AMBIKA TEX|BARODA|SEC-9|EXT-1|2500.50|A-12").arg(party, QString::number(agent), QString::number(tpt)));
    const QString pack = text("SELECT id FROM mpack"), chart = text("SELECT id FROM mchart"), comp = text("SELECT id FROM mcompi"),
                  stamp = text("SELECT id FROM mstamp");
    // One group per slip line. In the first, 10.00 pieces of the order's product 12 became product
    // 2 here, with that product's group 4 and category 2 instead of the order's 77 and 66. The
    // other two lines had no stamp and keep 0.
    EXPECT_EQ(text(Q("SELECT GROUP_CONCAT(CONCAT_WS('|', uid_recuid, pcs, id_mprd, id_mgrp, id_mstcat, id_mpack, id_mchart, id_mcomp, "
                     "id_mstamp, id_mas) ORDER BY uid_recuid SEPARATOR ';') FROM topenl WHERE uid = %1").arg(r.uid)),
              Q("1|10.00|2|4|2|%1|%2|%3|%4|%5;2|6.00|%6|5|2|%1|%2|%3|0|%5;3|4.00|%6|5|2|%1|%2|%3|0|%5")
                  .arg(pack, chart, comp, stamp, party, linen));
    // The order book's lines carry the pieces, their bales counted from the slip.
    EXPECT_EQ(text(Q("SELECT GROUP_CONCAT(CONCAT(euid, ':', pcsr) ORDER BY euid) FROM %1.tpzrl").arg(sqlIdent(s_firm2))),
              Q("1:10.00,2:6.00,3:4.00"));

    // A second slip of the order finds everything copied before.
    ok(Q("UPDATE %1.tpzrh SET ordbales = 9").arg(sqlIdent(s_firm2)));
    BaleSlipRequest again = request();
    again.slip.number = Q("12");
    ASSERT_TRUE(generateSlipFromBaleOrder(again).ok);
    // Three accounts: the two from SetUp and the single BARODA copy. SUM over the comparison
    // counts the rows where it holds.
    EXPECT_EQ(text("SELECT CONCAT_WS('|', COUNT(*), SUM(city = 'BARODA')) FROM mas"), Q("3|1"));
    for (const char* t : {"magt", "mtpt", "mpack", "mchart", "mcompi", "mstamp"}) EXPECT_EQ(count(t), 1) << t;
    EXPECT_EQ(productEntries.size(), 1);
}

// In the own book the order's ids are already ids of this database, so they are kept. Just the
// inactive party is replaced, by an active copy.
TEST_F(BaleSlipTest, OwnOrderBookCopiesOnlyAnInactiveParty)
{
    useOrderBook(false);
    ok("INSERT INTO magt (id, name) VALUES (5, 'RAJ AGENCY')");
    ok("INSERT INTO mtpt (id, name) VALUES (6, 'VRL')");
    ok("INSERT INTO mpack (id, name) VALUES (7, 'BALE')");
    ok("INSERT INTO mchart (id, name) VALUES (8, 'CHART-8')");
    ok("INSERT INTO mcompi (id, name) VALUES (9, 'BAG')");
    // No account has id 99, so the slip is expected with ship-to 0.
    order(10, 99);
    line(1, 2, "10", 0, 10);
    struct Case {
        bool inactive;
        int parties;       // after the slip
        bool sameParty;    // the slip's party is the order's
    };
    // The cases build on each other: the first leaves the 2 parties of SetUp, the second adds the
    // copy as the third.
    const Case cases[] = {{false, 2, true}, {true, 3, false}};
    int number = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inactive);
        ok(Q("UPDATE mas SET inactive = %1 WHERE id = 10").arg(c.inactive ? 1 : 0));
        // Each case issues one bale, so one more is ordered each time and the order still has
        // bales due.
        ok("UPDATE tpzrh SET ordbales = ordbales + 1");
        BaleSlipRequest req = request();
        req.slip.number = QString::number(number++);
        const SlipFromOrderResult r = generateSlipFromBaleOrder(req);
        ASSERT_TRUE(r.ok) << qPrintable(r.message) << qPrintable(text("SELECT CONCAT_WS('|', ordbales, ordb_rec, ordb_can, iscancel, issettel) FROM tpzrh"));
        EXPECT_EQ(count("mas"), c.parties);
        // The std::string makes this a comparison of text; two const char* would be compared as
        // pointers.
        for (const char* t : {"magt", "mtpt", "mpack", "mchart", "mcompi", "mprd"}) EXPECT_EQ(count(t), t == std::string("mprd") ? 2 : 1) << t;
        const qint64 party = text(Q("SELECT id_mas FROM topenh WHERE uid = %1").arg(r.uid)).toLongLong();
        EXPECT_EQ(party == 10, c.sameParty);
        // The ship-to of the order has no account of its name here.
        EXPECT_EQ(text(Q("SELECT CONCAT_WS('|', id_magt, id_mtpt, id_masbuyer, policyn) FROM topenh WHERE uid = %1").arg(r.uid)),
                  Q("5|6|0|POL-7"));
        if (!c.sameParty) {
            // The source row is inactive, yet its copy has inactive 0, so the flag is not copied.
            EXPECT_EQ(text(Q("SELECT CONCAT_WS('|', TRIM(name), city, inactive) FROM mas WHERE id = %1").arg(party)), Q("AMBIKA TEX|SURAT|0"));
        }
    }
    EXPECT_TRUE(productEntries.isEmpty());
}

// An unsaved product entry ends the attempt without a slip, but the masters copied before it stay.
// The next attempt finds them and does not copy them again.
TEST_F(BaleSlipTest, ProductEntryLeftUnsavedStopsAndKeepsTheCopies)
{
    useOrderBook(true);
    bookMasters();
    order(50);
    line(1, 11, "6");
    // The callback reads this flag when it is called, so the test can switch it between the two
    // attempts.
    saveProduct = false;
    SlipFromOrderResult r = generateSlipFromBaleOrder(request());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, Q(kProductCopyCanceled));
    EXPECT_EQ(r.title, Q("ZAV:Error"));
    EXPECT_EQ(count("topenh"), 0);
    // The order line's issued pieces stay at zero because no slip took them.
    EXPECT_EQ(text(Q("SELECT CONCAT(pcsr) FROM %1.tpzrl").arg(sqlIdent(s_firm2))), Q("0.00"));
    for (const char* t : {"magt", "mtpt", "mpack", "mchart", "mcompi"}) EXPECT_EQ(count(t), 1) << t;
    EXPECT_EQ(count("mas"), 3);
    // A new attempt finds what the first one copied.
    saveProduct = true;
    r = generateSlipFromBaleOrder(request());
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    for (const char* t : {"magt", "mtpt", "mpack", "mchart", "mcompi"}) EXPECT_EQ(count(t), 1) << t;
    EXPECT_EQ(count("mas"), 3);
    // The first entry saved no product, so the second attempt has to ask again.
    EXPECT_EQ(productEntries.size(), 2);
}

// Checks which lines a slip takes, how pieces add up over several slips, and how a stamp owned by
// another party is handled.
TEST_F(BaleSlipTest, MarkedLinesPiecesAndStampGroups)
{
    useOrderBook(false);
    ok("INSERT INTO magt (id, name) VALUES (5, 'RAJ AGENCY')");
    ok("INSERT INTO mtpt (id, name) VALUES (6, 'VRL')");
    ok("INSERT INTO mpack (id, name) VALUES (7, 'BALE')");
    // Stamp GOLD of SILK and BALE: party 77's row 31 (the order's), party 99's group 30.
    ok("INSERT INTO mstamp (id, uid, id_mas, id_mprd, id_mpack, stamp, mno, frmno, remark, cut, chart) VALUES "
       "(30, 30, 99, 2, 7, 'GOLD', 'M0', 'F0', '', 5.5, ''), (31, 31, 77, 2, 7, 'GOLD', 'M1', 'F1', 'R1', 5.5, 'CH')");
    order(10, 20, 9);
    for (int e = 1; e <= 5; ++e) line(e, 2, "10", e == 2 ? 31 : 0, 10);
    // Line 4 is already over-issued by an earlier slip: 12 of its 10 pieces.
    ok("INSERT INTO topenl (uid, uid_recuid, pcs, baleno) VALUES (900, 4, 12, 'OLD')");
    struct Case {
        QList<qint64> marked;
        const char* lines;       // uid_recuid:pcs of the slip
        const char* issued;      // pcsr of the order's lines after it
    };
    const Case cases[] = {
        {{2, 4}, "2:10.00,4:10.00", "1:0.00,2:10.00,3:0.00,4:22.00,5:0.00"},
        {{}, "1:10.00,2:10.00,3:10.00,4:10.00,5:10.00", "1:10.00,2:20.00,3:10.00,4:32.00,5:10.00"},
    };
    int number = 11;
    for (const Case& c : cases) {
        BaleSlipRequest req = request(c.marked);
        req.slip.number = QString::number(number++);
        const SlipFromOrderResult r = generateSlipFromBaleOrder(req);
        ASSERT_TRUE(r.ok) << qPrintable(r.message);
        EXPECT_EQ(text(Q("SELECT GROUP_CONCAT(CONCAT(uid_recuid, ':', pcs) ORDER BY uid_recuid) FROM topenl WHERE uid = %1").arg(r.uid)),
                  Q(c.lines));
        EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(euid, ':', pcsr) ORDER BY euid) FROM tpzrl"), Q(c.issued));
    }
    // Party 10 got a row of its own in party 99's group, with the order stamp's values.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('|', uid, mno, frmno, remark, chart) ORDER BY id) FROM mstamp WHERE id_mas = 10"),
              Q("30|M1|F1|R1|CH"));
    EXPECT_EQ(text("SELECT COUNT(DISTINCT id_mstamp) FROM topenl WHERE uid_recuid = 2"), Q("1"));
    EXPECT_EQ(text("SELECT id_mstamp FROM topenl WHERE uid_recuid = 2 LIMIT 1"), text("SELECT id FROM mstamp WHERE id_mas = 10"));
}

// Each refusal must give its exact text and title and leave no slip and no new account. The
// ordb_rec value shows whether the order was recounted before it was refused.
TEST_F(BaleSlipTest, RefusalsWriteNoSlip)
{
    struct Case {
        const char* name;
        bool secondBook, multiple, negative;
        int party;          // of the order
        int ordbales;
        const char* message;
        const char* title;
        const char* counters;   // ordb_rec after the refusal (99: not recounted)
    };
    // The balance is ordered less issued bales: 0 - 0 gives 0 and 0 - 1 gives -1, both refused.
    // The missing party has NEG_ORDCLR on and 4 bales ordered, so the balance does not stop it
    // first.
    const Case cases[] = {
        {"no due bales", false, false, false, 10, 0, "Negative Order Not Accepted, Balance:0", "ZAV:Alert", "0.00"},
        {"bales over-dispatched", false, false, false, 10, 0, "Negative Order Not Accepted, Balance:-1", "ZAV:Alert", "1.00"},
        {"party missing", false, false, true, 12, 4, kNoOrderToGenerate, "ZAV:Error", "0.00"},
        {"other firm, one company", true, false, false, 50, 4, kOtherFirmNeedsMultiple, "ZAV:Error", "99.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useOrderBook(c.secondBook);
        // Must follow useOrderBook(), which sets the same setting from its argument. The last case
        // needs the second book with the setting off.
        yes("PZRMULTIPLE", c.multiple);
        yes("NEG_ORDCLR", c.negative);
        // The cases reuse order uid 1 and line euid 1, so the rows of the case before have to go
        // first.
        for (const char* t : {"tpzrh", "tpzrl", "topenl", "magt", "mtpt", "mpack"})
            ok(Q("DELETE FROM %1; DELETE FROM %2.%1").arg(Q(t), sqlIdent(s_firm2)));
        inBook("INSERT INTO {b}magt (id, name) VALUES (5, 'RAJ AGENCY')");
        inBook("INSERT INTO {b}mtpt (id, name) VALUES (6, 'VRL')");
        inBook("INSERT INTO {b}mpack (id, name) VALUES (7, 'BALE')");
        if (c.secondBook) inBook("INSERT INTO {b}mas (id, name, city) VALUES (50, 'AMBIKA TEX', 'BARODA')");
        order(c.party, 20, c.ordbales);
        // A value no count here would give: 99.00 afterwards means the refusal came before the
        // recount, anything else means the order was recounted.
        ok(Q("UPDATE %1 SET ordb_rec = 99").arg(book("tpzrh")));
        line(1, 2, "10", 0, c.party);
        if (std::string(c.name) == "bales over-dispatched") {
            ok(Q("UPDATE %1 SET nbales = 1").arg(book("tpzrl")));
            ok("INSERT INTO topenl (uid, uid_recuid, pcs, baleno) VALUES (900, 1, 10, 'B1')");
        }
        // Counted after the case's own inserts, so a difference afterwards can come from the
        // generator alone.
        const int masters = count("mas");
        const SlipFromOrderResult r = generateSlipFromBaleOrder(request());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, Q(c.message));
        EXPECT_EQ(r.title, Q(c.title));
        EXPECT_EQ(count("topenh"), 0);
        EXPECT_EQ(count("mas"), masters);
        EXPECT_EQ(text(Q("SELECT CONCAT(ordb_rec) FROM %1").arg(book("tpzrh"))), Q(c.counters));
        // The recount writes the 10 pieces of the earlier slip to the order line and that stays,
        // although the new slip is refused.
        EXPECT_EQ(text(Q("SELECT CONCAT(pcsr) FROM %1").arg(book("tpzrl"))), Q(std::string(c.name) == "bales over-dispatched" ? "10.00" : "0.00"));
    }
    yes("NEG_ORDCLR", false);
}

// The slip and the order book are in different databases, and a refusal by the second must leave
// neither changed.
TEST_F(BaleSlipTest, RefusedOrderBookUpdateLeavesNothing)
{
    useOrderBook(true);
    bookMasters();
    order(50);
    line(1, 12, "10");
    // The trigger refuses an update only when pcsr changes, so a recount that leaves the pieces as
    // they are still passes. The error comes when the new slip's pieces are to be written.
    ok(Q("CREATE TRIGGER %1.tpzrl_closed BEFORE UPDATE ON %1.tpzrl FOR EACH ROW BEGIN IF NEW.pcsr <> OLD.pcsr THEN "
         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'order book closed'; END IF; END").arg(sqlIdent(s_firm2)));
    const SlipFromOrderResult r = generateSlipFromBaleOrder(request());
    // Dropped before the checks, so the trigger is gone whatever they find.
    ok(Q("DROP TRIGGER %1.tpzrl_closed").arg(sqlIdent(s_firm2)));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(Q("order book closed"))) << qPrintable(r.message);
    EXPECT_EQ(r.title, Q("Server Error"));
    EXPECT_EQ(count("topenh"), 0);
    EXPECT_EQ(count("topenl"), 0);
    EXPECT_EQ(text(Q("SELECT CONCAT_WS('|', pcsr, nbalesd) FROM %1.tpzrl").arg(sqlIdent(s_firm2))), Q("0.00|0.00"));
    EXPECT_EQ(text(Q("SELECT CONCAT_WS('|', ordb_rec, ordb_can) FROM %1.tpzrh").arg(sqlIdent(s_firm2))), Q("0.00|0.00"));
}

// Masters are copied one after the other; when the server refuses one, the copying stops there and
// its text reaches the message.
TEST_F(BaleSlipTest, RefusedCopyStopsTheLinkingWithTheServersText)
{
    useOrderBook(true);
    bookMasters();
    order(50);
    line(1, 12, "10");
    (void)db()->exec(Q("DROP TRIGGER IF EXISTS mtpt_closed"));
    ok("CREATE TRIGGER mtpt_closed BEFORE INSERT ON mtpt FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'transporters closed'");
    const SlipFromOrderResult r = generateSlipFromBaleOrder(request());
    // SetUp deletes rows but not this trigger, so it has to go here or later tests could not add a
    // transporter.
    ok("DROP TRIGGER mtpt_closed");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(Q("transporters closed"))) << qPrintable(r.message);
    // The agent copied before stays; nothing after the transporter was copied.
    EXPECT_EQ(count("magt"), 1);
    EXPECT_EQ(count("mtpt") + count("mpack") + count("topenh"), 0);
    // Still the two accounts of SetUp, so the order's party was not copied either.
    EXPECT_EQ(count("mas"), 2);
}

TEST_F(BaleSlipTest, OrderBookNameThatIsNoIdentifierWritesNothing)
{
    useOrderBook(true);
    // Set after useOrderBook(), which would overwrite it. Placed in SQL as it stands, the backtick
    // would end the quoted name and the rest would run as a statement of its own.
    ctx().masterdbname = s_firm2 + Q("`; DROP TABLE mstcat; --");
    const SlipFromOrderResult r = generateSlipFromBaleOrder(request());
    EXPECT_FALSE(r.ok);
    // The user has already been told, so the result is marked as shown; the text is looked for in
    // what the responder saw.
    EXPECT_TRUE(r.shown);
    EXPECT_TRUE(responder.sawText(Q("has a name that cannot be used")));
    // The three categories of SetUp are still there, so the DROP TABLE inside the name did not
    // run.
    EXPECT_EQ(count("mstcat"), 3);
    EXPECT_EQ(count("topenh"), 0);
}
