/*
 * Checks the screen that assigns ledger accounts to the program's fixed purposes, from filling it
 * to a refused save. The fixture seeds mas with three accounts and psetup with six rows, five of
 * them account rows of type 5, and then loads the settings registry from them, so database and
 * registry start out equal. choose() changes the screen alone; save() writes psetup, the cash
 * marks in mas and then the registry, and the tests read all three back. A save that fails must
 * leave each of them untouched.
 */
#include "dropdownlst.h"
#include "lookups.h"
#include "registry.h"
#include "softpara.h"
#include "screenshot.h"
#include "testdb.h"

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

// Compared with the screen's labels as a whole, so order, spelling and the blank at the end of
// "Sales/VAT Tax " all count. A label changed on the screen has to be changed here in the same
// way.
const char* const kLabels[] = {
    "Interest Receivable", "Interest Payable", "Discount Receivable", "Discount Payable", "Less In Invenory",
    "Sales/VAT Tax ", "TDS A/c", "Bank Commission", "Inventory A/c", "Cash Sales", "Cash Purchase",
    "Addition in Inventory", "Depriciation A/c", "Entry Tax A/c", "Freight on Entry Tax", "Scheme A/c",
    "Disc. Rem A/c", "Round Off A/c", "Addless in Pur", "Reverse Tax", "Reverse Tax Payable",
    "Water Cess in Job bill", "TCS in Purchase", "TCS on Sales"};

class Softpara : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Settings of an earlier test would otherwise survive and hide a value that loadsetup()
        // did not bring in.
        clearSettings();
        ok(S("DELETE FROM psetup"));
        ok(S("DELETE FROM mas"));
        ok(S("INSERT INTO mas (id, name) VALUES (1, 'CASH SALES'), (2, 'INTEREST RECEIVED'), (3, 'CASH PURCHASE')"));
        ok(S("INSERT INTO psetup (`SETUP`, MVAR, `DESC`, `TYPE`, LVALUE, AVALUE) VALUES "
             "('Acc:Interest A/c', 'cdintr', '', 5, 0, 2), ('Acc:Fifo', 'FIFO', '', 1, 1, 0), "
             "('Acc:Cash Sales A/c', 'cshsls', '', 5, 0, 0), ('Acc:Cash Purchase A/c', 'cshpur', '', 5, 0, 0), "
             "('Acc:Inventory A/c', 'cdinve', '', 5, 0, 0), ('Acc:Charge on Tax A/c', 'CDSCSTAMT', '', 5, 0, 3)"));
        // Comes after the inserts, since it copies the rows as they are now into the registry.
        ASSERT_TRUE(loadsetup());
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
};

} // namespace

TEST_F(Softpara, TheTwentyFourAccountsInOrderThenTheSeededOnes)
{
    softpara s;
    ASSERT_TRUE(s.load());
    EXPECT_EQ(s.windowTitle(), S("Software Setup"));
    QStringList want;
    for (const char* l : kLabels) want << QLatin1String(l);
    // This seeded row is not among the fixed 24, so it follows them, labelled with its SETUP text
    // less the "Acc:" in front. The Fifo row has type 1 and must not show up.
    want << S("Charge on Tax A/c");
    EXPECT_EQ(s.labels(), want);
    EXPECT_EQ(s.names().first(), S("cdintr"));
    EXPECT_EQ(s.names().last(), S("CDSCSTAMT"));
    // Stored accounts shown; an unset one shows the blank choice.
    EXPECT_EQ(s.chosen(S("cdintr")), 2);
    EXPECT_EQ(s.chosen(S("CDSCSTAMT")), 3);
    EXPECT_EQ(s.chosen(S("cshsls")), 0);
    EXPECT_EQ(s.list(S("cshsls"))->text1()->text(), QString());
    zavtest::shot(&s, "softpara.png");
}

TEST_F(Softpara, SaveWritesEveryAccountAndTheCashMarksThenTheRegistry)
{
    softpara s;
    ASSERT_TRUE(s.load());
    ASSERT_TRUE(s.choose(S("cdinve"), 2));
    ASSERT_TRUE(s.choose(S("cshsls"), 1));
    ASSERT_TRUE(s.choose(S("cshpur"), 1));
    ASSERT_TRUE(s.choose(S("cdintr"), 0));
    // The sales account gets mark 1 and the purchase account mark 2, in that order. With account 1
    // chosen for both, the 1 is overwritten and 1:2 remains.
    ASSERT_TRUE(s.save());
    EXPECT_TRUE(responder.sawText(S("Parameters Saved")));
    EXPECT_EQ(text(S("SELECT GROUP_CONCAT(CONCAT(MVAR, '=', AVALUE) ORDER BY id) FROM psetup WHERE `TYPE`=5")),
              S("cdintr=0,cshsls=1,cshpur=1,cdinve=2,CDSCSTAMT=3"));
    // One account for both cash lists ends with the purchase mark.
    EXPECT_EQ(text(S("SELECT GROUP_CONCAT(CONCAT(id, ':', CASHSP) ORDER BY id) FROM mas")), S("1:2,2:0,3:0"));
    // Asked for in capitals although the row says cdinve: setting names are found whatever their
    // case.
    EXPECT_EQ(setting(S("CDINVE")).toInt(), 2);
    EXPECT_EQ(setting(S("cdintr")).toInt(), 0);

    // Another cash sales account: the new one is marked, the old keeps its mark.
    ASSERT_TRUE(s.choose(S("cshsls"), 3));
    // Account 1 is still the purchase account and stays at 2, while account 3 now gets the sales
    // mark 1.
    ASSERT_TRUE(s.save());
    EXPECT_EQ(text(S("SELECT GROUP_CONCAT(CONCAT(id, ':', CASHSP) ORDER BY id) FROM mas")), S("1:2,2:0,3:1"));
}

TEST_F(Softpara, ARefusedSaveLeavesTheDatabaseAndTheRegistryAsTheyWere)
{
    softpara s;
    ASSERT_TRUE(s.load());
    ASSERT_TRUE(s.choose(S("cdinve"), 2));
    ASSERT_TRUE(s.choose(S("cshsls"), 1));
    // The cash-sales account goes after the screen was filled: its mark cannot be set.
    ok(S("DELETE FROM mas WHERE id=1"));
    EXPECT_FALSE(s.save());
    EXPECT_TRUE(responder.sawText(S("Error In Update Parameters")));
    // These are the seeded values: the new cdinve of 2 is rolled back along with the mark that
    // failed.
    EXPECT_EQ(text(S("SELECT GROUP_CONCAT(AVALUE ORDER BY id) FROM psetup WHERE `TYPE`=5")), S("2,0,0,0,3"));
    // The registry changes after the database has accepted the save, so a refused one leaves the
    // old 0 here.
    EXPECT_EQ(setting(S("cdinve")).toInt(), 0);
    // A transaction left open would swallow whatever this connection writes next.
    EXPECT_EQ(db()->transactionDepth(), 0);
}
