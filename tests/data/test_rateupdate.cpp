// New rates for an invoice's lines billed from packing slips: the invoice and slip lines, the
// invoice's bill by the rate update's rules with its posting, each slip's bill once and
// unposted, all in one transaction that a refusal rolls back whole.
#include "rateupdate.h"
#include "invoicefixture.h"
#include "resultset.h"
#include "testdb.h"

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }
Decimal D(const char* s) { return Decimal::fromString(L(s)); }

} // namespace

// One invoice and its two slips, tied both ways: an invoice line's uid_buid holds the euid of its
// slip line (5001 to 1001, 5002 to 2001), while the slip headers and slip lines carry the
// invoice's uid 500 in theirs. The tests read back whole tables without a WHERE, so a row added to
// SetUp() changes their expected strings.
class RateUpdateTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The rows below have fixed ids and the checks read whole tables, so leftovers would
        // collide with the inserts or show up in the results.
        for (const char* t : {"mas", "mbook", "mstcat", "mprd", "tslsh", "tslsh2", "tslsl", "topenh", "topnh2", "topenl", "zlgr", "olgr"})
            ok(QStringLiteral("DELETE FROM %1").arg(L(t)));
        dropTriggers();
        // The two parties differ in outofstat: party 1 has 0 and is taxed by SGST and CGST, party
        // 2 has 1 and is taxed by IGST.
        ok("INSERT INTO mas (id, name, outvw, outofstat) VALUES (1,'PARTY A',1,0),(2,'PARTY B',1,1),(10,'SALES 1',0,0),(11,'TAX 1',0,0),"
           "(14,'SGST',0,0),(15,'CGST',0,0),(16,'IGST',0,0),(17,'TCS',0,0)");
        ok("INSERT INTO mbook (id, name, book, bktype, notpost, retbus) VALUES (1,'SALES','SLI',1,0,0)");
        ok("INSERT INTO mstcat (id, name, ftype, strate, pursal, id_mass, id_mast, id_massgst, id_mascgst, id_masigst) VALUES "
           "(1,'GST 5','C',5,'S',10,11,14,15,16)");
        ok("INSERT INTO mprd (id, name) VALUES (7,'SHIRTING')");
        invoiceSettings();
        ctx().authusercode = L("U1");
        // Invoice 500 billed slip 101 (100 pieces at 10.00, by the piece) and slip 102 (50 meters
        // at 20.00, by the meter); On % 5 and a stored TCS of 100.00.
        ok("INSERT INTO tslsh (uid, id_mbook, id_mbrnch, bn, `date`, id_mas, amt, onprcnt, onamt, tcsyn, tcsamt, netamt) VALUES "
           "(500,1,1,'         7','20240520',1,2000,5,100,1,100,2100)");
        ok("INSERT INTO tslsl (euid, uid, id_mbook, id_mas, id_mprd, id_mstcat, pcs, meter, fullmeter, priceon, price, amt, psno, "
           "uid_buid, `date`) VALUES (5001,500,1,1,7,1,100,1000,1010,'P',10,1000,'    1',1001,'20240520'),"
           "(5002,500,1,1,7,1,5,50,52,'M',20,1000,'    2',2001,'20240520')");
        // The stored tax row has category 9 and a sale of 1, unlike anything the save works out.
        // When the hand-checked test finds a single row of category 1, this one must have been
        // replaced and not added to.
        ok("INSERT INTO tslsh2 (uid, bn, `date`, id_mstcat, tsale, lstamt, id_mbook, id_mbrnch) VALUES (500,'         7','20240520',9,1,1,1,1)");
        ok("INSERT INTO topenh (uid, id_mbook, id_mbrnch, psno, `date`, id_mas, amt, onprcnt, uid_buid) VALUES "
           "(101,1,1,'    1','20240515',1,1000,5,500),(102,1,1,'    2','20240516',1,1000,0,500)");
        ok("INSERT INTO topenl (euid, uid, id_mbook, id_mas, id_mprd, id_mstcat, pcs, meter, fullmeter, priceon, price, amt, psno, "
           "`date`, uid_buid, bill) VALUES (1001,101,1,1,7,1,100,1000,1010,'P',10,1000,'    1','20240515',500,1),"
           "(2001,102,1,1,7,1,5,50,52,'M',20,1000,'    2','20240516',500,1)");
        // Cleared last, so the messages a test looks at come from its own save.
        responder.clear();
    }
    void TearDown() override
    {
        // A trigger stays in the database after the test that made it, so it is dropped here as
        // well as in SetUp(); otherwise the next save on these tables would still be refused or
        // counted.
        dropTriggers();
        DbTest::TearDown();
    }
    void dropTriggers()
    {
        for (const char* t : {"rateupd_refuse_sum", "rateupd_count_h", "rateupd_count_s"})
            ok(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(L(t)));
    }
    QString text(const char* sql) { return db()->scalar(L(sql)).toString(); }
    // Everything the save may write.
    QString everything()
    {
        // CONCAT_WS leaves out NULL, which is what GROUP_CONCAT gives for an empty table; a plain
        // CONCAT would turn the whole text into NULL. Rows are sorted inside each group so that
        // two snapshots can be compared as strings. topnh2 and zlgr start empty, so their counts
        // are enough to show a stray insert.
        return text("SELECT CONCAT_WS(' | ', (SELECT GROUP_CONCAT(CONCAT_WS(':', euid, price, amt, adl, lstamt) ORDER BY euid) FROM tslsl), "
                    "(SELECT GROUP_CONCAT(CONCAT_WS(':', euid, price, amt, adl, lstamt) ORDER BY euid) FROM topenl), "
                    "(SELECT GROUP_CONCAT(CONCAT_WS(':', uid, amt, onamt, lstamt, roamt, netamt) ORDER BY uid) FROM tslsh), "
                    "(SELECT GROUP_CONCAT(CONCAT_WS(':', uid, amt, onamt, lstamt, roamt, netamt) ORDER BY uid) FROM topenh), "
                    "(SELECT GROUP_CONCAT(CONCAT_WS(':', uid, id_mstcat, tsale) ORDER BY uid, id_mstcat) FROM tslsh2), "
                    "(SELECT COUNT(*) FROM topnh2), (SELECT COUNT(*) FROM zlgr))");
    }
    // The rates are given as text so that 19.999 becomes a Decimal without passing through a
    // double.
    QList<NewRate> rates(const char* first = "10.50", const char* second = "19.999")
    {
        return {{5001, D(first)}, {5002, D(second)}};
    }
};

TEST_F(RateUpdateTest, ListsOnlyLinesBilledFromSlipsBySlipNumber)
{
    ok("INSERT INTO tslsl (euid, uid, id_mprd, id_mstcat, pcs, price, amt, psno, uid_buid) VALUES "
       "(4999,500,7,1,10,10,100,'    0',0),(4998,500,8,1,10,10,100,'    0',1001)");
    ASSERT_GE(db()->query(rateUpdateListSql(500), L("rl")), 0);
    ResultSet* r = rs(L("rl"));
    QStringList got;
    for (int i = 1; i <= r->rowCount(); ++i)
        got << r->valueAt(i, L("euid")).toString() + u':' + r->valueAt(i, L("sip_uid")).toString() + u':' +
                   r->valueAt(i, L("product")).toString();
    EXPECT_EQ(got.join(u' '), L("5001:101:SHIRTING 5002:102:SHIRTING"));
    unUSE(L("rl"));
}

TEST_F(RateUpdateTest, RatesAmountsBillsAndPostingCheckedByHand)
{
    // The triggers count header updates in user variables. These belong to one connection, so the
    // counts are seen here because the save runs on the connection that db() uses.
    ok("CREATE TRIGGER rateupd_count_h AFTER UPDATE ON tslsh FOR EACH ROW SET @rateupd_h = IFNULL(@rateupd_h, 0) + 1");
    ok("CREATE TRIGGER rateupd_count_s AFTER UPDATE ON topenh FOR EACH ROW SET @rateupd_s = IFNULL(@rateupd_s, 0) + 1");
    ok("SET @rateupd_h = 0, @rateupd_s = 0");
    ASSERT_TRUE(updateInvoiceRates(500, rates())) << qPrintable(responder.texts().join(u'\n'));
    // 100 × 10.50 and 50 × 19.999; the slip lines the same.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', euid, price, amt) ORDER BY euid) FROM tslsl"),
              L("5001:10.5000:1050.00,5002:19.9990:999.95"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', euid, price, amt) ORDER BY euid) FROM topenl"),
              L("1001:10.5000:1050.00,2001:19.9990:999.95"));
    // On Amount 5 % of 2049.95; spread -102.50 by 51.22 % and 48.78 %; SGST the half, CGST the rest.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', adl, lstamt, sgstamt, cgstamt, igstamt) ORDER BY euid) FROM tslsl"),
              L("-52.50:49.88:24.94:24.94:0.00,-50.00:47.50:23.75:23.75:0.00"));
    // 2049.95 - 102.50 + 97.38 + TCS 100.00 = 2144.83, rounded to 2145.
    EXPECT_EQ(text("SELECT CONCAT_WS(' ', amt, onprcnt, onamt, lstamt, tcsamt, roamt, netamt) FROM tslsh"),
              L("2049.95 5.00 102.50 97.38 100.00 0.17 2145.00"));
    // The tax is the sum of the rounded line taxes, 49.88 + 47.50 = 97.38. Taking 5 % of the whole
    // 1947.45 would give 97.37, so this row would no longer agree with the lines.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(' ', id_mstcat, tsale, sgstamt, cgstamt, lstamt)) FROM tslsh2"),
              L("1 1947.45 48.69 48.69 97.38"));
    // A comparison gives 1 for true in MySQL, so the text says that there is more than one ledger
    // row and that debits and credits cancel out.
    EXPECT_EQ(text("SELECT CONCAT_WS(' ', COUNT(*) > 1, SUM(amt), MAX(uid)) FROM zlgr"), L("1 0.00 500"));
    // Each slip on its own: 5 % of its own line, unposted.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', uid, amt, onamt, lstamt, netamt) ORDER BY uid) FROM topenh"),
              L("101:1050.00:52.50:49.88:1047.00,102:999.95:0.00:50.00:1050.00"));
    // One update of the invoice header and one for each of the two slips: a save that wrote a
    // header in two steps would give a higher count.
    EXPECT_EQ(text("SELECT CONCAT_WS(' ', @rateupd_h, @rateupd_s)"), L("1 2"));
    EXPECT_TRUE(responder.shown().isEmpty());
}

TEST_F(RateUpdateTest, AnUnlistedLineKeepsItsRateYetCountsInTheBill)
{
    // uid_buid 0 marks a line with no slip line behind it. It is missing from rates(), but its
    // 100.00 still goes into the amount, the On Amount and the tax.
    ok("INSERT INTO tslsl (euid, uid, id_mbook, id_mas, id_mprd, id_mstcat, pcs, priceon, price, amt, psno, uid_buid, `date`) VALUES "
       "(5003,500,1,1,7,1,10,'P',10,100,'    3',0,'20240520')");
    ASSERT_TRUE(updateInvoiceRates(500, rates())) << qPrintable(responder.texts().join(u'\n'));
    // 2149.95 at 5 %: 107.50 spread by 48.84, 46.51 and the rest on the last line.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', euid, price, amt, adl, lstamt) ORDER BY euid) FROM tslsl"),
              L("5001:10.5000:1050.00:-52.50:49.88,5002:19.9990:999.95:-50.00:47.50,5003:10.0000:100.00:-5.00:4.75"));
    // 2149.95 - 107.50 + 102.13 + TCS 100.00 = 2244.58, rounded to 2245.
    EXPECT_EQ(text("SELECT CONCAT_WS(' ', amt, onamt, lstamt, netamt) FROM tslsh"), L("2149.95 107.50 102.13 2245.00"));
}

TEST_F(RateUpdateTest, PartyOutsideTheStateTakesIgstAndAnUnchangedSaveStillPosts)
{
    // The stored On Amount of 40 stands beside a rate of 0 %, so the check below can tell a
    // recomputed 0.00 from a value left as it was.
    ok("UPDATE tslsh SET id_mas = 2, onprcnt = 0, onamt = 40");
    ok("UPDATE tslsl SET id_mas = 2");
    ASSERT_TRUE(updateInvoiceRates(500, rates("10", "20"))) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', amt, adl, sgstamt, cgstamt, igstamt) ORDER BY euid) FROM tslsl"),
              L("1000.00:0.00:0.00:0.00:50.00,1000.00:0.00:0.00:0.00:50.00"));
    // On % 0 clears the stored On Amount; 2000 + 100 tax + TCS 100.
    EXPECT_EQ(text("SELECT CONCAT_WS(' ', onamt, lstamt, netamt) FROM tslsh"), L("0.00 100.00 2200.00"));
    // SetUp() left zlgr empty, so these rows come from this save although both rates were the old
    // ones.
    EXPECT_EQ(text("SELECT CONCAT_WS(' ', COUNT(*) > 1, SUM(amt)) FROM zlgr WHERE uid = 500"), L("1 0.00"));
}

TEST_F(RateUpdateTest, ARefusalLosesNothing)
{
    // Taken once for all the cases: each must leave the data exactly as it was, or the ones after
    // it fail too.
    const QString before = everything();
    const struct {
        const char* what;
        const char* trigger;
        QList<NewRate> rates;
        const char* shown;
    } cases[] = {
        {"the second slip's tax row",
         "CREATE TRIGGER rateupd_refuse_sum BEFORE INSERT ON topnh2 FOR EACH ROW "
         "BEGIN IF NEW.uid = 102 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no tax rows today'; END IF; END",
         rates(), "Insert into topnh2"},
        {"a line update",
         "CREATE TRIGGER rateupd_refuse_sum BEFORE UPDATE ON topenl FOR EACH ROW "
         "BEGIN IF NEW.euid = 2001 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'line locked'; END IF; END",
         rates(), "line locked"},
        {"a line no longer billed from a slip", nullptr, {{5001, D("11")}, {4444, D("1")}}, "changed on another desktop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The triggers share one name, so the previous one has to go before the next CREATE
        // TRIGGER; it would also refuse the later cases.
        dropTriggers();
        if (c.trigger) ok(L(c.trigger));
        responder.clear();
        EXPECT_FALSE(updateInvoiceRates(500, c.rates));
        EXPECT_EQ(everything(), before);
        EXPECT_TRUE(responder.sawText(L(c.shown))) << qPrintable(responder.texts().join(u'\n'));
    }
}
