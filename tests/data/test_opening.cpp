// Opening balances and opening bills on the real server: the branch rows and the account's
// total, the bills' opening, the one-transaction failures, two desktops feeding at once, and the
// import from dBase files of the older installation written here with shapelib.
#include "dbffile.h"
#include "dbfwrite.h"
#include "opening.h"
#include "openingimport.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "testdb.h"
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace {

// Literals are read as UTF-8 because names such as RAMÉSH occur in them; read as Latin-1, the É
// would become two characters.
QString Q(const char* s) { return QString::fromUtf8(s); }

} // namespace

// Gives each test three accounts without openings and turns the stored state into short strings. A
// test calls the opening functions and compares tmas(), opbal() and bills(), so one comparison
// covers the rows that must be there and those that must not.
class OpeningTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "tmas", "olgr", "magt"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        for (const char* t : {"olgr_refuse", "tmas_refuse", "mas_refuse"}) ok(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(t)));
        ok("INSERT INTO mas (id, name, code, city, outvw) VALUES (1, 'PARTY ONE', 'P01', 'SURAT', 1), "
           "(2, 'PARTY TWO', 'P02', 'SURAT', 1), (3, 'LEDGER', '', '', 0)");
        ctx().branchcode = Q("1");
        // With this setting off, a saved or deleted bill also sets the branch opening. The test of
        // the other case turns it on itself.
        setSetting(Q("OSDATEEFF"), SettingValue::yesNo(false));
    }
    // Some tests end with their trigger still in place, and a failed ASSERT leaves a test early.
    // The triggers are dropped here, before the base class ends its own part.
    void TearDown() override
    {
        for (const char* t : {"olgr_refuse", "tmas_refuse", "mas_refuse"}) ok(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(t)));
        DbTest::TearDown();
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    QString text(const char* sql) { return text(Q(sql)); }
    // Every tmas row as "id:branch:opbal", and mas.opbal of the account.
    QString tmas() { return text("SELECT IFNULL(GROUP_CONCAT(CONCAT(id, ':', id_mbrnch, ':', opbal) ORDER BY id, id_mbrnch), '') FROM tmas"); }
    // The cast gives the column's own text with its two decimals, so an expected value is written
    // as 500.00 and not as 500.
    QString opbal(int id) { return text(QStringLiteral("SELECT CAST(opbal AS CHAR) FROM mas WHERE id = %1").arg(id)); }
    // The account's opening bills in insert order: "branch:bn:bndt:date:amt:cd:agent".
    QString bills(int id)
    {
        // The two 999999999 conditions pick the opening bills out of olgr. GROUP_CONCAT over no
        // rows is NULL, which IFNULL turns into an empty string, so an account without bills
        // compares equal to QString().
        return text(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT(id_mbrnch, ':', bn, ':', bndt, ':', date, ':', amt, ':', cd, ':', id_magt) "
                                   "ORDER BY euid SEPARATOR ' | '), '') FROM olgr WHERE id_mas = %1 AND uid = 999999999 AND id_mbook = 999999999")
                        .arg(id));
    }
    // Saves a bill for account 1 with d as both of its dates. The sign of amt decides the side: a
    // negative amount is stored with cd D, a positive one with C.
    OpeningResult bill(const char* bn, const QDate& d, int amt, qint64 branch = 1, qint64 agent = 0)
    {
        return saveOpeningBill(1, branch, {Q(bn), d, d, Decimal(amt), agent});
    }
};

TEST_F(OpeningTest, BranchOpeningsAddUpOnTheAccount)
{
    // Each branch keeps its own row and the account holds their sum: 1000 for branch 1 and -500
    // for branch 2 make 500.
    ASSERT_TRUE(postOpening(1, 1, Decimal(1000)).ok);
    const OpeningResult r = postOpening(1, 2, Decimal(-500));
    ASSERT_TRUE(r.ok) << qPrintable(r.error);
    EXPECT_EQ(r.branchOpening, Decimal(-500));
    EXPECT_EQ(r.total, Decimal(500));
    EXPECT_EQ(tmas(), Q("1:1:1000.00,1:2:-500.00"));
    EXPECT_EQ(opbal(1), Q("500.00"));
    // A feed of 0 still writes its row and the total.
    ASSERT_TRUE(postOpening(1, 1, Decimal()).ok);
    // The row is replaced and not added to: 1000 followed by 0 leaves 0.00, and the total falls to
    // branch 2's -500.
    EXPECT_EQ(tmas(), Q("1:1:0.00,1:2:-500.00"));
    EXPECT_EQ(opbal(1), Q("-500.00"));
}

TEST_F(OpeningTest, OpeningBillsSetTheBranchOpening)
{
    // This row is written directly and mas.opbal is not raised with it. The total of -500 below,
    // -700 plus 200, can therefore only come from summing the branch rows; adding the bills to the
    // old total would miss the 200.
    ok("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (1, 2, 200)");
    ASSERT_TRUE(bill("101", QDate(2023, 11, 5), -1000, 1, 7).ok);
    const OpeningResult r = bill("R1", QDate(2023, 12, 1), 300);
    ASSERT_TRUE(r.ok) << qPrintable(r.error);
    // The branch opening is the sum of its bills, -1000 and 300. The 200 of branch 2 has no bills
    // behind it and is left alone.
    EXPECT_EQ(r.branchOpening, Decimal(-700));
    EXPECT_EQ(tmas(), Q("1:1:-700.00,1:2:200.00"));
    EXPECT_EQ(opbal(1), Q("-500.00"));
    EXPECT_EQ(bills(1), Q("1:101:20231105:20231105:-1000.00:D:7 | 1:R1:20231201:20231201:300.00:C:0"));
    ASSERT_GT(readOpeningBills(1, 1, Q("bills")), 0);
    ResultSet* l = rs(Q("bills"));
    ASSERT_EQ(l->rowCount(), 2);
    l->first();
    EXPECT_EQ(l->date(Q("bndt")), QDate(2023, 11, 5));
    // absamt gives the amount without its sign, so the side has to be read from cd.
    EXPECT_EQ(l->num(Q("absamt")), Decimal(1000));
    EXPECT_EQ(l->text(Q("cd")), Q("D"));

    // Deleting every bill leaves the branch row at 0.
    ASSERT_TRUE(deleteOpeningBill(1, 1, Q("101"), QDate(2023, 11, 5)).ok);
    // The spaces around R1 must not keep the bill from being found, as the empty bill list below
    // shows.
    ASSERT_TRUE(deleteOpeningBill(1, 1, Q(" R1 "), QDate(2023, 12, 1)).ok);
    EXPECT_EQ(bills(1), QString());
    // The row stays at 0.00 instead of disappearing, and the account's total is then branch 2's
    // 200 alone.
    EXPECT_EQ(tmas(), Q("1:1:0.00,1:2:200.00"));
    EXPECT_EQ(opbal(1), Q("200.00"));
}

TEST_F(OpeningTest, TheHeadOfficeIsABranchOfItsOwn)
{
    // The head office's id is 0: its opening takes its own bills only.
    ASSERT_TRUE(bill("1", QDate(2023, 5, 1), -100, 0).ok);
    const OpeningResult r = bill("2", QDate(2023, 5, 2), -40, 1);
    ASSERT_TRUE(r.ok);
    // No bill 9 exists, yet the call succeeds and works out the opening of branch 0 again. If 0
    // were taken to mean all branches, the row would now read -140 instead of -100.
    ASSERT_TRUE(deleteOpeningBill(1, 0, Q("9"), QDate(2023, 5, 9)).ok);
    EXPECT_EQ(tmas(), Q("1:0:-100.00,1:1:-40.00"));
    EXPECT_EQ(opbal(1), Q("-140.00"));
}

TEST_F(OpeningTest, WithTheOutstandingDateTheBillsLeaveTheOpeningAlone)
{
    ASSERT_TRUE(postOpening(1, 1, Decimal(50)).ok);
    // The 50 is posted before the setting changes, so it is a hand-fed opening that neither saving
    // nor deleting a bill may replace.
    setSetting(Q("OSDATEEFF"), SettingValue::yesNo(true));
    const OpeningResult r = bill("9", QDate(2023, 1, 2), -400);
    ASSERT_TRUE(r.ok);
    // ok and posted are separate answers: the bill is stored, but the opening was not touched.
    EXPECT_FALSE(r.posted);
    ASSERT_TRUE(deleteOpeningBill(1, 1, Q("9"), QDate(2023, 1, 2)).ok);
    ASSERT_TRUE(bill("10", QDate(2023, 1, 3), -400).ok);
    EXPECT_EQ(tmas(), Q("1:1:50.00"));
    EXPECT_EQ(opbal(1), Q("50.00"));
    EXPECT_EQ(bills(1), Q("1:10:20230103:20230103:-400.00:D:0"));
}

TEST_F(OpeningTest, BillsOfOneNumberAndDateGoTogether)
{
    ASSERT_TRUE(bill("5", QDate(2023, 5, 1), -100).ok);
    ASSERT_TRUE(bill("5", QDate(2023, 5, 1), -200).ok);
    ASSERT_TRUE(bill("5", QDate(2023, 5, 2), -300).ok);
    // Branch 2 holds a bill with the same number and date. It must survive the edit made in branch
    // 1.
    ASSERT_TRUE(bill("5", QDate(2023, 5, 1), -50, 2).ok);     // another branch
    // An edit replaces both bills of that number and date by the one saved.
    const OpeningResult r = saveOpeningBill(1, 1, {Q("6"), QDate(2023, 5, 1), QDate(2023, 5, 1), Decimal(-150), 0},
                                            ReplacedBill{Q("5"), QDate(2023, 5, 1)});
    ASSERT_TRUE(r.ok);
    // Left are the 5 of the other date, the 5 of the other branch and, inserted last, the new 6.
    // Branch 1 goes to -300 - 150 = -450, and with branch 2's -50 the account comes to -500.
    EXPECT_EQ(bills(1), Q("1:5:20230502:20230502:-300.00:D:0 | 2:5:20230501:20230501:-50.00:D:0 | 1:6:20230501:20230501:-150.00:D:0"));
    EXPECT_EQ(tmas(), Q("1:1:-450.00,1:2:-50.00"));
    EXPECT_EQ(opbal(1), Q("-500.00"));
}

TEST_F(OpeningTest, ARefusedStepLeavesBillsAndOpeningsAsTheyWere)
{
    // This first bill also creates the tmas row. The trigger below fires on updates, so it needs a
    // row that is already there.
    ASSERT_TRUE(bill("1", QDate(2023, 5, 1), -100).ok);
    ok("CREATE TRIGGER tmas_refuse BEFORE UPDATE ON tmas FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'tmas refused'");
    // Bills, branch rows and account total are taken together, so a step that was kept while a
    // later one failed shows up in the comparison.
    auto state = [this] { return bills(1) + u'#' + tmas() + u'#' + opbal(1); };
    const QString before = state();
    const OpeningResult r = bill("2", QDate(2023, 5, 2), -200);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(Q("tmas refused"))) << qPrintable(r.error);
    EXPECT_EQ(state(), before);
    // Deleting a bill and posting an opening by hand end in the same refused update of tmas, and
    // both have to give back what they had done before it.
    EXPECT_FALSE(deleteOpeningBill(1, 1, Q("1"), QDate(2023, 5, 1)).ok);
    EXPECT_EQ(state(), before);
    EXPECT_FALSE(postOpening(1, 1, Decimal(70)).ok);
    EXPECT_EQ(state(), before);
    // tmas must accept changes again, so that deleteAllOpenings() is stopped by mas and not
    // earlier. The branch rows must then still be there.
    ok("DROP TRIGGER tmas_refuse");
    ok("CREATE TRIGGER mas_refuse BEFORE UPDATE ON mas FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'mas refused'");
    EXPECT_FALSE(deleteAllOpenings().ok);
    EXPECT_EQ(state(), before);
    // Checks the snapshot itself: without it, the comparisons above would also pass on three empty
    // strings.
    EXPECT_EQ(before, Q("1:1:20230501:20230501:-100.00:D:0#1:1:-100.00#-100.00"));
}

TEST_F(OpeningTest, DeleteAllClearsEveryOpeningAndKeepsTheBills)
{
    ASSERT_TRUE(bill("1", QDate(2023, 5, 1), -100).ok);
    ASSERT_TRUE(postOpening(2, 2, Decimal(900)).ok);
    ASSERT_TRUE(deleteAllOpenings().ok);
    // Here the branch rows are removed, unlike a feed of 0, which leaves a row of 0.00.
    EXPECT_EQ(tmas(), QString());
    EXPECT_EQ(text("SELECT GROUP_CONCAT(opbal ORDER BY id) FROM mas"), Q("0.00,0.00,0.00"));
    EXPECT_EQ(bills(1), Q("1:1:20230501:20230501:-100.00:D:0"));
}

TEST_F(OpeningTest, TwoDesktopsFeedingOneAccountLeaveOneRow)
{
    std::vector<std::unique_ptr<QProcess>> feeders;
    // All feeders are started before any is waited for, so that they run side by side. They are
    // held by pointer because a QProcess can be neither copied nor moved into the vector.
    for (int i = 0; i < 2; ++i) {
        feeders.push_back(std::make_unique<QProcess>());
        feeders.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        feeders.back()->start(Q(OPENING_FEEDER), {zavtest::dsnPath(), ctx().compdatabase, Q("2"), Q("3"), Q("150")});
    }
    for (auto& p : feeders) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0);
    }
    // Account 2 has no row for branch 3 at the start, so both processes may find none and try to
    // create it. Two rows would count the opening twice in the account's total.
    EXPECT_EQ(text("SELECT COUNT(*) FROM tmas WHERE id = 2 AND id_mbrnch = 3"), Q("1"));
    // Which process writes last is open, so no amount is expected here, only that the account
    // agrees with its single branch row.
    EXPECT_EQ(text("SELECT CAST(opbal AS CHAR) FROM tmas WHERE id = 2"), opbal(2));
}

TEST_F(OpeningTest, FourDesktopsAddingOpeningBillsLoseNoneOfThem)
{
    // Each run: four desktops add 50 opening bills of -10 to one account and branch at once.
    for (int run = 0; run < 10; ++run) {
        // Each run starts from nothing; otherwise the bills of earlier runs would add up and the
        // fixed -2000 would hold in the first run alone.
        ok("DELETE FROM olgr");
        ok("DELETE FROM tmas");
        ok("UPDATE mas SET opbal = 0");
        std::vector<std::unique_ptr<QProcess>> feeders;
        for (int i = 0; i < 4; ++i) {
            feeders.push_back(std::make_unique<QProcess>());
            feeders.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            feeders.back()->start(Q(OPENING_FEEDER), {zavtest::dsnPath(), ctx().compdatabase, Q("1"), Q("1"), Q("50"), Q("bills")});
        }
        for (auto& p : feeders) {
            ASSERT_TRUE(p->waitForFinished(120000));
            EXPECT_EQ(p->exitCode(), 0);
        }
        // 4 x 50 bills of -10 make -2000. If two processes summed the bills without seeing each
        // other's, olgr would still be complete but tmas and mas would fall short, so all three
        // are compared.
        EXPECT_EQ(text("SELECT CAST(SUM(amt) AS CHAR) FROM olgr WHERE id_mas = 1"), Q("-2000.00")) << "run " << run;
        EXPECT_EQ(tmas(), Q("1:1:-2000.00")) << "run " << run;
        EXPECT_EQ(opbal(1), Q("-2000.00")) << "run " << run;
    }
}

// ---- The import from the older installation ------------------------------------------------

class OpeningImportTest : public OpeningTest {
protected:
    // Builds a small older installation in a temporary folder: account and agent masters in BR,
    // and bills, receipts and ledger in DATA. The rows are chosen so that a wrong date limit,
    // account or agent changes the result.
    void SetUp() override
    {
        OpeningTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(Q("BR"));
        QDir(dir.path()).mkpath(Q("DATA"));
        // Folders named the way the older installation's settings hold them.
        setSetting(Q("BRELIKMASPATH"), SettingValue::text(dir.path() + Q("\\BR")));
        // The code is the first part of the file names: M01 in BR gives M01mas.dbf and
        // M01magent.dbf, and F01 in DATA gives F01msls.dbf and its neighbours.
        setSetting(Q("BRELIKMASCODE"), SettingValue::text(Q("M01")));
        setSetting(Q("OLDDPATH"), SettingValue::text(dir.path() + Q("\\DATA")));
        setSetting(Q("OLDFCODE"), SettingValue::text(Q("F01")));
        // The old files know agents by code, this database by id, and the name joins them: K01 is
        // SURESH and becomes 4, K02 is RAMÉSH and becomes 5. The second match fails if the É is
        // decoded with the wrong code page.
        ok("INSERT INTO magt (id, name) VALUES (4, 'SURESH'), (5, 'RAMÉSH')");
        writeDbf(dir.filePath(Q("BR/M01mas.dbf")), {{"CODE", 'C', 10, 0}, {"NAME", 'C', 40, 0}, {"CITY", 'C', 20, 0}},
                 {{Q("P01"), Q("PARTY ONE"), Q("SURAT")}, {Q("P02"), Q("PARTY TWO"), Q("SURAT")}});
        writeDbf(dir.filePath(Q("BR/M01magent.dbf")), {{"CODE", 'C', 10, 0}, {"NAME", 'C', 40, 0}},
                 {{Q("K01"), Q("SURESH")}, {Q("K02"), Q("RAMÉSH")}});
        const std::vector<DbfField> sls = {{"VN", 'C', 10, 0},       {"DATE", 'D', 8, 0},  {"CODE", 'C', 10, 0},
                                           {"AGT", 'C', 10, 0},      {"DDATE", 'D', 8, 0}, {"MVAL", 'N', 12, 2},
                                           {"RCPTS", 'N', 12, 2},    {"DISCOUNT", 'N', 12, 2}, {"LESS", 'N', 12, 2},
                                           {"ADD", 'N', 12, 2}};
        // Two rows worked through: the rows of bill 6 add up to 1000 with 300 received, which
        // leaves 700, and A'7 is 500 less 50 plus 30, so 480. The quote in A'7 would break an SQL
        // text that did not escape it. Bill 8 belongs to P02 and must not reach account 1.
        writeDbf(dir.filePath(Q("DATA/F01msls.dbf")), sls,
                 {{Q("1"), Q("20230501"), Q("P01"), Q("K01"), Q("20230601"), Q("1000"), Q("950"), Q("0"), Q("0"), Q("0")},
                  {Q("2"), Q("20230601"), Q("P01"), Q("K01"), Q("20230701"), Q("1000"), Q("800"), Q("0"), Q("0"), Q("0")},
                  {Q("3"), Q("20230701"), Q("P01"), Q("K01"), Q("20230801"), Q("1000"), Q("0"), Q("100"), Q("0"), Q("0")},
                  {Q("4"), Q("20240201"), Q("P01"), Q("K01"), Q("20240415"), Q("1000"), Q("500"), Q("0"), Q("0"), Q("0")},
                  {Q("5"), Q("20130331"), Q("P01"), Q("K01"), Q("20130430"), Q("1000"), Q("0"), Q("0"), Q("0"), Q("0")},
                  {Q("6"), Q("20230801"), Q("P01"), Q("K01"), Q("20230901"), Q("600"), Q("300"), Q("0"), Q("0"), Q("0")},
                  {Q("6"), Q("20230801"), Q("P01"), Q("K01"), Q("20230901"), Q("400"), Q("0"), Q("0"), Q("0"), Q("0")},
                  {Q("A'7"), Q("20230901"), Q("P01"), Q("K02"), Q("20231001"), Q("500"), Q("0"), Q("0"), Q("50"), Q("30")},
                  {Q("8"), Q("20230901"), Q("P02"), Q("K01"), Q("20231001"), Q("500"), Q("0"), Q("0"), Q("0"), Q("0")},
                  {Q("9"), Q("20240402"), Q("P01"), Q("K01"), Q("20240502"), Q("500"), Q("0"), Q("0"), Q("0"), Q("0")},
                  {Q("10"), Q("20231101"), Q("P01"), Q("K01"), Q("20231201"), Q("0"), Q("0"), Q("0"), Q("0"), Q("0")}});
        // Of the receipts only the 250 counts for P01 up to 31 March 2024. The 90 is dated after
        // that day and the 75 is another account's.
        writeDbf(dir.filePath(Q("DATA/F01rcptab.dbf")),
                 {{"CODE", 'C', 10, 0}, {"AGT", 'C', 10, 0}, {"DATE", 'D', 8, 0}, {"AMT", 'N', 12, 2}},
                 {{Q("P01"), Q("K02"), Q("20231001"), Q("250")}, {Q("P01"), Q("K01"), Q("20240405"), Q("90")},
                  {Q("P02"), Q("K01"), Q("20231001"), Q("75")}});
        // The older installation's folders hold some names in capitals.
        writeDbf(dir.filePath(Q("DATA/F01MLGR.DBF")), {{"CODE", 'C', 10, 0}, {"DATE", 'D', 8, 0}, {"AMT", 'N', 12, 2}},
                 {{Q("P01"), Q("20230401"), Q("-3000")}, {Q("P01"), Q("20231201"), Q("500")}, {Q("P01"), Q("20240410"), Q("-9")},
                  {Q("P02"), Q("20230401"), Q("-70")}});
        // What the account held before.
        ASSERT_TRUE(bill("OLD", QDate(2022, 1, 1), -10, 2).ok);
        // With the bill above the account stands at -10 + 40 = 30, spread over branches 2 and 3. A
        // successful import into branch 1 has to remove both, and a failed one has to leave both.
        ASSERT_TRUE(postOpening(1, 3, Decimal(40)).ok);
    }
    QTemporaryDir dir;
    // The last day that counts. It also becomes the date of each imported bill, while bndt keeps
    // the bill's own date.
    const QDate asOn{2024, 3, 31};
};

TEST_F(OpeningImportTest, DueBillsReceiptsAndTheOldLedgerBecomeTheOpening)
{
    const OpeningResult r = importOpening(1, 1, asOn);
    ASSERT_TRUE(r.ok) << qPrintable(r.error);
    // 950 received of 1000 is skipped, 800 leaves 200, a discount of 100 alone leaves 900, a due
    // date after the as-on date keeps the full value, the rows of one bill add up, less and add
    // change the value; bills of 31/03/2013, after the as-on date and of value 0 give nothing.
    EXPECT_EQ(bills(1), Q("1:2:20230601:20240331:-200.00:D:4 | 1:3:20230701:20240331:-900.00:D:4 | "
                          "1:6:20230801:20240331:-700.00:D:4 | 1:A'7:20230901:20240331:-480.00:D:5 | "
                          "1:4:20240201:20240331:-1000.00:D:4 | 1:0:20231001:20240331:250.00:C:5"));
    // The opening comes from the old ledger, -3000 + 500, without the -9 dated after the as-on
    // day. The imported bills add up to -3030, so an opening summed from them would be wrong here.
    // The rows of branches 2 and 3 are gone.
    EXPECT_EQ(tmas(), Q("1:1:-2500.00"));
    EXPECT_EQ(opbal(1), Q("-2500.00"));
    // Bill 8 and a receipt of P02 stand in the same files, but the import was asked for account 1
    // alone.
    EXPECT_EQ(bills(2), QString());
}

TEST_F(OpeningImportTest, AnAccountTheOldMasterLacksGetsNoOpening)
{
    // No row of the old master has this code. That counts as a success and not as an error, and
    // the bill and openings the account had before are still cleared.
    ok("UPDATE mas SET code = 'P99' WHERE id = 1");
    const OpeningResult r = importOpening(1, 1, asOn);
    ASSERT_TRUE(r.ok) << qPrintable(r.error);
    EXPECT_EQ(bills(1), QString());
    EXPECT_EQ(tmas(), QString());
    EXPECT_EQ(opbal(1), Q("0.00"));
}

TEST_F(OpeningImportTest, AFailedInsertLeavesTheOldOpeningsExactly)
{
    const QString before = bills(1) + u'#' + tmas() + u'#' + opbal(1);
    // The doubled quote is how SQL writes A'7 inside a string. Bills 2, 3 and 6 are inserted
    // before this one, so the import fails with work already done that has to be taken back.
    ok("CREATE TRIGGER olgr_refuse BEFORE INSERT ON olgr FOR EACH ROW "
       "IF NEW.bn = 'A''7' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'fourth refused'; END IF");
    const OpeningResult r = importOpening(1, 1, asOn);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(Q("fourth refused"))) << qPrintable(r.error);
    EXPECT_EQ(bills(1) + u'#' + tmas() + u'#' + opbal(1), before);
    // Makes sure the state that was kept is the one fed in SetUp, -10 and 40 with a total of 30,
    // and not an empty one.
    EXPECT_EQ(before, Q("2:OLD:20220101:20220101:-10.00:D:0#1:2:-10.00,1:3:40.00#30.00"));
}

TEST_F(OpeningImportTest, AnyMissingFileChangesNothing)
{
    const QString before = bills(1) + u'#' + tmas();
    // The five files are taken away one at a time, so the import must refuse whichever of them is
    // missing, also when the other four could be read.
    for (const char* f : {"BR/M01mas.dbf", "BR/M01magent.dbf", "DATA/F01msls.dbf", "DATA/F01rcptab.dbf", "DATA/F01MLGR.DBF"}) {
        const QString path = dir.filePath(Q(f));
        ASSERT_TRUE(QFile::rename(path, path + Q(".away"))) << f << " " << qPrintable(QDir(dir.path()).entryList().join(u' '));
        const OpeningResult r = importOpening(1, 1, asOn);
        EXPECT_FALSE(r.ok) << f;
        EXPECT_TRUE(r.error.startsWith(kOldDataMissing)) << qPrintable(r.error);
        EXPECT_EQ(bills(1) + u'#' + tmas(), before) << f;
        // A file that is there but no dBase file is refused the same way.
        QFile junk(path);
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("not a dbase file");
        junk.close();
        const OpeningResult refused = importOpening(1, 1, asOn);
        EXPECT_FALSE(refused.ok) << f;
        // The message has to give the full path, since any of the five files may be the damaged
        // one.
        EXPECT_TRUE(refused.error.contains(path + Q(": damaged dBase file, it is not a dBase file"))) << qPrintable(refused.error);
        EXPECT_EQ(bills(1) + u'#' + tmas(), before) << f;
        // QFile::rename does not overwrite, so the junk must go before the real file can take its
        // name back. The next round needs all five in place.
        QFile::remove(path);
        ASSERT_TRUE(QFile::rename(path + Q(".away"), path));
    }
}

TEST(DbfFile, TextsAreDecodedFromTheFilesCodePage)
{
    QTemporaryDir d;
    const QString path = d.filePath(Q("agents.dbf"));
    // Œ exists in windows-1252 but not in Latin-1, so the text comes back unchanged only if the
    // right table is used for writing and reading.
    writeDbf(path, {{"NAME", 'C', 20, 0}, {"AMT", 'N', 10, 2}}, {{Q("RAMÉSH ŒUVRE"), Q("12.50")}});
    const auto t = readDbf(path);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->codePage, Q("LDID/87"));
    // The field is stored as NAME and asked for as name: the lookup does not depend on case.
    EXPECT_EQ(t->text(0, Q("name")), Q("RAMÉSH ŒUVRE"));
    EXPECT_EQ(t->text(0, Q("AMT")), Q("12.50"));
    const struct {
        const char* page;
        const char* codec;
    } pages[] = {{"LDID/1", "IBM437"}, {"LDID/2", "IBM850"}, {"LDID/201", "windows-1251"}, {"LDID/0", "windows-1252"},
                 {"1251", "windows-1251"}, {"UTF-8", "UTF-8"}, {"", "windows-1252"}};
    // The page may be an LDID number, a bare code page number or a codec's name. LDID/0 and an
    // empty text say nothing about the page and fall back to windows-1252.
    for (const auto& p : pages) EXPECT_EQ(dbfCodecName(Q(p.page)), Q(p.codec)) << p.page;
}

// A damaged file of the older installation is refused whole, naming the file and the reason,
// at once: never read as a table of empty records, however many its header claims.
TEST(DbfFile, DamagedFilesAreRefusedWholeAndAtOnce)
{
    QTemporaryDir d;
    const QString sound = d.filePath(Q("msls.dbf"));
    std::vector<QStringList> rows;
    for (int i = 0; i < 200; ++i) rows.push_back({QString::number(i + 1), Q("20240510"), Q("1000.00")});
    writeDbf(sound, {{"VN", 'C', 10, 0}, {"DATE", 'D', 8, 0}, {"MVAL", 'N', 12, 2}}, rows);
    QFile in(sound);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    in.close();
    // The header stores both lengths with the low byte first, at bytes 8 and 10. The casts to
    // quint8 matter because a plain char of 0x80 or more could be negative and spoil the upper
    // bits.
    const int header = quint8(bytes[8]) | quint8(bytes[9]) << 8, record = quint8(bytes[10]) | quint8(bytes[11]) << 8;
    // 31 is one byte for the deletion mark plus the fields' 10, 8 and 12. The cases below count in
    // records of this size.
    ASSERT_EQ(record, 31);
    // Returns a copy of the sound file with another record count written into bytes 4 to 7, low
    // byte first: 5000 becomes 88 13 00 00 in hex. The records themselves stay the 200 that were
    // written.
    const auto count = [&](quint32 n) {
        QByteArray b = bytes;
        for (int i = 0; i < 4; ++i) b[4 + i] = char(n >> (8 * i) & 0xff);
        return b;
    };
    QByteArray wideRecord = bytes;
    // The fields still add up to 31, so a record length of 40 contradicts them. The length is
    // below 256, and changing the low byte is enough.
    wideRecord[10] = char(40);
    // The replacement is exactly 40 characters long, so the text stays at 4000 bytes and is
    // refused for its content and not for being short.
    QByteArray text(4000, 'x');
    text.replace(0, 40, "VN,DATE,MVAL\n1,10/05/2024,1000.00\n2,10/0");
    // The first case keeps 100 whole records and 15 bytes of the next, and a part of a record must
    // not be counted. The reasons are compared word for word, so changing a message means changing
    // it here too.
    const struct {
        const char* name;
        QByteArray content;
        const char* reason;
    } cases[] = {
        {"cut in half", bytes.left(header + 100 * record + record / 2), "it holds 100 of the 200 records its header gives"},
        {"cut in its header", bytes.left(header - 5), "its header is broken"},
        {"a header claiming 5,000 records", count(5000), "it holds 200 of the 5000 records its header gives"},
        {"a header claiming 2,000 million", count(2000000000u), "it holds 200 of the 2000000000 records its header gives"},
        {"records wider than their fields", wideRecord, "its header is broken"},
        {"a text file", text, "it is not a dBase file"},
        {"an empty file", QByteArray(), "it is not a dBase file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = d.filePath(Q("damaged.dbf"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.content);
        // Closing writes out what is still buffered. readDbf() opens the file again by its path
        // and would otherwise see less than the case intends.
        out.close();
        QElapsedTimer t;
        t.start();
        QString why;
        EXPECT_FALSE(readDbf(path, &why));
        // 2,000 million records of 31 bytes would be 62 GB. The count has to be checked against
        // the file's size before anything is set aside or looped over, or this limit is missed.
        EXPECT_LT(t.elapsed(), 1000);
        EXPECT_EQ(why, path + Q(": damaged dBase file, ") + Q(c.reason));
        // Nor is one written into.
        DbfWriter w;
        EXPECT_FALSE(w.open(path, &why));
        EXPECT_EQ(why, path + Q(": damaged dBase file, ") + Q(c.reason));
    }
    // The sound file reads whole, its end-of-file mark or not.
    const QString unmarked = d.filePath(Q("unmarked.dbf"));
    QFile out(unmarked);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Takes the header and exactly 200 records, so nothing follows the last one. A reader that
    // insisted on a closing byte would refuse this file.
    out.write(bytes.left(header + 200 * record));
    out.close();
    for (const QString& path : {sound, unmarked}) {
        const auto whole = readDbf(path);
        ASSERT_TRUE(whole) << qPrintable(path);
        EXPECT_EQ(whole->rows.size(), 200);
        // Rows count from 0, so row 199 is the last one and holds the number 200; a reader that
        // stopped early would fail here.
        EXPECT_EQ(whole->text(199, Q("VN")), Q("200"));
    }
}
