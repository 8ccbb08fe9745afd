/*
 * Posts, reposts and deletes a year's closing in a real database and compares the ledger rows with
 * a fixed list. The fixture lays down one year of bookings whose closing can be worked out by
 * hand; the tests then drive the form as a user would, queueing the answers to its questions in
 * the responder before calling it. One test runs the row calculation alone, without a database,
 * and the last starts two separate processes. Credits are positive and debits negative, so
 * balanced books sum to zero.
 */
#include "yrend.h"
#include "clist.h"
#include "connection.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "screenshot.h"
#include "testdb.h"
#include <QLabel>
#include <QTabWidget>
#include "trialbal.h"
#include "txt.h"
#include "yearclose.h"
#include <QProcess>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }
Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

// Schedules: 1 capital (A), 2 current assets (B), 3 trading (C), 4 profit and loss (D).
// Accounts: 10 cash, 11 and 21 capitals, 12 a party, 13 a supplier, 14 sales, 15 purchase,
// 16 closing stock, 17 inventory, 18 a trading account without balance, 19 expenses, 30 the
// trading account, 31 profit and loss, 40 opening stock, 41 and 42 a stock line without balance.
// Books: 3 sales, 9 'FYR', 10 'FAP'.
class YearEnd : public DbTest {
protected:
    // Builds the year to be closed: sales of 5000, purchases of 3000 and expenses of 1000, each
    // booked with its contra so that the ledger starts at zero. Tables are emptied first, as
    // leftover rows would enter the balances and counts.
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "msch", "mbook", "tmas", "zlgr", "tcbl", "yrcstk", "yrent", "yrpara", "tslsh", "tpurh", "udata"})
            ok(S("DELETE FROM %1").arg(QLatin1String(t)));
        // A trigger is schema and outlives the deletes above; one left by a run that stopped
        // midway would go on counting posting rows.
        ok(S("DROP TRIGGER IF EXISTS zlgr_fortieth"));
        ok(S("INSERT INTO msch (id, name, type, altid) VALUES (1, 'CAPITAL', 'A', 0), (2, 'CURRENT ASSETS', 'B', 0), "
             "(3, 'TRADING', 'C', 0), (4, 'PROFIT & LOSS', 'D', 0)"));
        ok(S("INSERT INTO mas (id, name, id_msch) VALUES (10, 'CASH A/C', 2), (11, 'CAPITAL A', 1), (21, 'CAPITAL B', 1), "
             "(12, 'PARTY P', 2), (13, 'PARTY Q', 2), (14, 'SALES', 3), (15, 'PURCHASE', 3), (16, 'CLOSING STOCK', 3), "
             "(17, 'INVENTORY', 2), (18, 'FREIGHT', 3), (19, 'EXPENSES', 4), (30, 'TRADING A/C', 3), (31, 'P & L A/C', 4), "
             "(40, 'OPENING STOCK', 3), (41, 'OPENING B', 3), (42, 'CLOSING B', 3)"));
        ok(S("INSERT INTO mbook (id, name, type, book, id_mas) VALUES (3, 'SALES', 'S', 'SLI', 0), "
             "(9, 'FINANCIAL YEARLY CLOSING', 'O', 'FYR', 0), (10, 'FINANCIAL BOOK ENTRIES', 'O', 'FAP', 0)"));
        ok(S("INSERT INTO zlgr (uid, id_mbook, id_mas, amt, cd, date) VALUES (1, 3, 14, 5000, 'C', '20250115'), "
             "(1, 3, 12, -5000, 'D', '20250115'), (2, 3, 15, -3000, 'D', '20250120'), (2, 3, 13, 3000, 'C', '20250120'), "
             "(3, 3, 19, -1000, 'D', '20250125'), (3, 3, 10, 1000, 'C', '20250125')"));
        ok(S("INSERT INTO yrcstk (name, id_maso, id_masc, clstock) VALUES ('A LINE', 40, 16, 800), ('B LINE', 41, 42, 0)"));
        // The 40 percent capital is stored before the 60 percent one, so the expected order,
        // CAPITAL A first, cannot come from the order of these rows.
        ok(S("INSERT INTO yrpara (trdac, pnlac, capid, capratio, tbdate) VALUES (30, 31, 21, 40, '20250331'), (30, 31, 11, 60, '20250331')"));
        ok(S("INSERT INTO udata (ucode, fcd, lv) VALUES ('U1', 'yend', 1)"));
        clearSettings();
        setSetting("cdinve", SettingValue::account(17));
        ctx().cmpsoftmode = 1;
        ctx().usercd = S("U1");
        ctx().utypesup = 0;
        ctx().branchcode = S("1");
        openDeleteWindow(3600);
    }
    void TearDown() override
    {
        ok(S("DROP TRIGGER IF EXISTS zlgr_fortieth"));
        clearSettings();
        DbTest::TearDown();
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    // The posting's rows: book account amount cd date narration, in insert order.
    QString rows()
    {
        // The en_US locale pins the separators whatever the server's settings. CONCAT_WS leaves
        // out NULL columns, so a row with a missing value comes out shorter and fails the
        // comparison.
        return text(S("SELECT GROUP_CONCAT(CONCAT_WS(' ', id_mbook, id_mas, FORMAT(amt, 2, 'en_US'), cd, date, desa) ORDER BY euid SEPARATOR '|') "
                      "FROM zlgr WHERE id_mbook IN (9, 10)"));
    }
    static Decimal total(TrialWorkTables& t)
    {
        Decimal sum;
        ResultSet* m = t.mas();
        for (m->first(); !m->eof(); m->skip()) sum += m->num(S("clbal"));
        return sum;
    }
    // Posts on a form opened for this one call, so nothing typed earlier carries over. The Yes
    // must be queued before post(), which asks its question while it runs.
    bool postOn(const QDate& d)
    {
        yrend y;
        y.asOn()->setValue(d);
        responder.push(msg::Answer::Yes);
        return y.post();
    }
};

// Two entries per transfer, each naming the other account. Trading gives 5000 - 3000 + 800 = 2800
// gross profit, moved from account 30 to 31. Expenses of 1000 leave 1800, of which CAPITAL A takes
// 60% = 1080 and CAPITAL B the remaining 720. Stock lines are dated the day after closing, when
// the 800 leaves closing stock and becomes opening stock. The stock line without balance still
// makes a pair, marked C.
const char* const kPosted =
    "9 14 -5,000.00 D 20250331 TRADING A/C|9 30 5,000.00 C 20250331 SALES|"
    "9 15 3,000.00 C 20250331 TRADING A/C|9 30 -3,000.00 D 20250331 PURCHASE|"
    "9 16 -800.00 D 20250331 TRADING A/C|9 30 800.00 C 20250331 CLOSING STOCK|"
    "9 30 -2,800.00 D 20250331 P & L A/C|9 31 2,800.00 C 20250331 TRADING A/C|"
    "9 16 800.00 C 20250401 OPENING STOCK|9 40 -800.00 D 20250401 CLOSING STOCK|"
    "9 42 0.00 C 20250401 OPENING B|9 41 0.00 C 20250401 CLOSING B|"
    "9 19 1,000.00 C 20250331 P & L A/C|9 31 -1,000.00 D 20250331 EXPENSES|"
    "10 31 -1,080.00 D 20250331 CAPITAL A|10 11 1,080.00 C 20250331 P & L A/C|"
    "10 31 -720.00 D 20250331 CAPITAL B|10 21 720.00 C 20250331 P & L A/C";

} // namespace

// A share is its ratio's percentage of the result, rounded to two places, except the last, which
// is what the others leave: 60 and 50 on 1000 give 600 and 400, not 500. Half of 0.05 is 0.025,
// rounded to 0.03, so the last account gets 0.02. The shares thus add up to the result even when
// the ratios do not make 100.
TEST(YearClosingRows, CapitalSharesTakeTheirRatioAndTheLastTheRest)
{
    struct Case {
        const char* name;
        const char* result;
        std::vector<const char*> ratios;
        std::vector<const char*> shares;
    };
    const Case cases[] = {
        {"60 and 50 on 1000", "1000", {"60", "50"}, {"600", "400"}},
        {"three of 33.33 on 100", "100", {"33.33", "33.33", "33.33"}, {"33.33", "33.33", "33.34"}},
        {"a loss", "-1000", {"60", "40"}, {"-600", "-400"}},
        {"rounding half away from zero", "0.05", {"50", "50"}, {"0.03", "0.02"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        YearParams p;
        p.trading = 30;
        p.pnl = 31;
        p.tradingName = S("T");
        p.pnlName = S("P");
        for (size_t i = 0; i < c.ratios.size(); ++i) p.capitals.append({qint64(100 + i), S("CAP"), D(c.ratios[i])});
        // The second account has a zero balance and must give no rows; the size check below would
        // otherwise find two more.
        const QVector<ClosingRow> rows = closingRows({{14, S("SALES"), D(c.result)}, {18, S("NIL"), Decimal()}}, {}, {}, p);
        // Sales, gross result, then a pair per capital account.
        ASSERT_EQ(rows.size(), 4 + 2 * int(c.ratios.size()));
        // After the four leading rows each capital has two, at 4 + 2i and 5 + 2i: first the entry
        // on profit and loss, then the opposite one on the capital.
        for (size_t i = 0; i < c.shares.size(); ++i) {
            const ClosingRow& onP = rows[4 + 2 * int(i)];
            const ClosingRow& onCap = rows[5 + 2 * int(i)];
            EXPECT_TRUE(onCap.capital);
            EXPECT_EQ(onCap.account, qint64(100 + i));
            EXPECT_EQ(onCap.amount, D(c.shares[i]));
            EXPECT_EQ(onP.amount, -D(c.shares[i]));
            EXPECT_EQ(onP.account, 31);
        }
    }
}

TEST_F(YearEnd, PostingOnTheThirtyFirstOfMarchClosesTheYear)
{
    ASSERT_TRUE(postOn(QDate(2025, 3, 31)));
    EXPECT_TRUE(responder.sawText(S("Yearly Posting Sucessfull")));
    EXPECT_EQ(rows(), S(kPosted));
    // The header's uid ties the posting together: the ledger rows of both books carry it, and a
    // repost must keep it.
    const QString uid = text(S("SELECT uid FROM yrent WHERE date='20250331'"));
    EXPECT_EQ(text(S("SELECT COUNT(*) FROM yrent")), S("1"));
    EXPECT_EQ(text(S("SELECT COUNT(*) FROM zlgr WHERE id_mbook IN (9, 10) AND (uid<>%1 OR uid_pstunq<>%1 OR id_pstbook<>id_mbook "
                     "OR id_mbrnch<>1)").arg(uid)),
              S("0"));
    // The leading 1 shows that book 9 holds amounts other than zero; without it the zero sums
    // would also hold for a posting of empty rows. Each book must balance by itself.
    EXPECT_EQ(text(S("SELECT CONCAT(SUM(id_mbook=9 AND amt<>0) > 0, ' ', SUM(IF(id_mbook=9, amt, 0)), ' ', SUM(IF(id_mbook=10, amt, 0))) FROM zlgr")),
              S("1 0.00 0.00"));
    // The stock transfer falls on 1 April, so both days are checked: a pair split over two dates
    // would leave one of them unbalanced.
    for (const QDate& d : {QDate(2025, 3, 31), QDate(2025, 4, 1)}) {
        TrialWorkTables t;
        ASSERT_TRUE(t.fill(db()));
        ASSERT_TRUE(trialbld(t, d));
        EXPECT_TRUE(total(t).isZero()) << d.toString().toStdString() << " " << total(t).toString(2).toStdString();
    }

    // Posting again: the same rows under the same header.
    ASSERT_TRUE(postOn(QDate(2025, 3, 31)));
    EXPECT_EQ(rows(), S(kPosted));
    EXPECT_EQ(text(S("SELECT GROUP_CONCAT(uid) FROM yrent")), uid);

    // Deleting it takes the rows of the next day along.
    yrend y;
    zavtest::shot(&y, "yrend-posting.png");
    y.pages()->setCurrentIndex(1);
    zavtest::shot(&y, "yrend-setup.png");
    responder.push(msg::Answer::Yes);
    ASSERT_TRUE(y.deletePosting());
    EXPECT_TRUE(responder.sawText(S("Yearly Posting Deleted Sucessfull")));
    EXPECT_EQ(text(S("SELECT COUNT(*) FROM yrent")), S("0"));
    EXPECT_EQ(text(S("SELECT COUNT(*) FROM zlgr WHERE id_mbook IN (9, 10)")), S("0"));
}

TEST_F(YearEnd, RefusalsWriteNothing)
{
    struct Case {
        const char* name;
        const char* setup;
        const char* message;
    };
    const Case cases[] = {
        {"no inventory account", "", "Please select account type 'Inventory ' of a account"},
        {"no trading account", "UPDATE yrpara SET trdac=0", "Trading A/c and Profit & Loss A/c not selected in Setup"},
        {"no parameters", "DELETE FROM yrpara", "Trading A/c and Profit & Loss A/c not selected in Setup"},
        {"capital shares of 0 only", "UPDATE yrpara SET capratio=0", "Please add atleast one Capital A/c"},
        {"capital accounts gone", "DELETE FROM mas WHERE id IN (11, 21)", "Please add atleast one Capital A/c"},
        {"no FAP book", "DELETE FROM mbook WHERE book='FAP'", "Book not defined in Book Master: FAP"},
        {"no FYR book", "DELETE FROM mbook WHERE book='FYR'", "Book not defined in Book Master: FYR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The transaction lets each case spoil the shared data and get it back through the
        // rollback below. The counts are read before that rollback, so they see what post() left.
        ASSERT_GT(db()->begin(), 0);
        if (*c.setup) ok(QLatin1String(c.setup));
        // An empty setup marks the case broken through a setting and not through SQL. The setting
        // is put back by hand at the end of the loop.
        if (!*c.setup) setSetting("cdinve", SettingValue::account(0));
        // Two neighbouring cases expect the same text; without this the second would pass on the
        // first one's message.
        responder.clear();
        EXPECT_FALSE(postOn(QDate(2025, 3, 31)));
        EXPECT_TRUE(responder.sawText(QLatin1String(c.message))) << responder.texts().join(u'|').toStdString();
        EXPECT_EQ(text(S("SELECT COUNT(*) FROM yrent")), S("0"));
        EXPECT_EQ(text(S("SELECT COUNT(*) FROM zlgr WHERE id_mbook IN (9, 10)")), S("0"));
        db()->rollback();
        setSetting("cdinve", SettingValue::account(17));
    }
}

// The failure comes late, after 39 rows have gone in, and must be undone whole: a new date leaves
// no header, and a repost brings back the rows it was replacing.
TEST_F(YearEnd, AFailingRowKeepsTheOldPostingAndMakesNoHeader)
{
    // Fifteen more expense accounts: a posting of 48 rows.
    for (int i = 0; i < 15; ++i)
        ok(S("INSERT INTO mas (id, name, id_msch) VALUES (%1, 'EXPENSE %1', 4); "
             "INSERT INTO zlgr (uid, id_mbook, id_mas, amt, cd, date) VALUES (9, 3, %1, -10, 'D', '20250201'), (9, 3, 10, 10, 'C', '20250201')")
               .arg(QString::number(60 + i)));
    ASSERT_TRUE(postOn(QDate(2025, 3, 31)));
    const QString before = rows();
    EXPECT_EQ(text(S("SELECT COUNT(*) FROM zlgr WHERE id_mbook IN (9, 10)")), S("48"));
    // The fortieth row of a posting is refused: a new date, then a repost of the old one.
    ok(S("CREATE TRIGGER zlgr_fortieth BEFORE INSERT ON zlgr FOR EACH ROW BEGIN "
         "IF NEW.id_mbook IN (9, 10) THEN SET @zav_rows = @zav_rows + 1; "
         "IF @zav_rows = 40 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused row'; END IF; END IF; END"));
    for (const QDate& d : {QDate(2025, 3, 30), QDate(2025, 3, 31)}) {
        // User variables belong to the session and a rollback does not reset them. The trigger
        // fires at exactly 40, so a count left from the first date would start past it and let the
        // second posting through.
        ok(S("SET @zav_rows = 0"));
        responder.clear();
        EXPECT_FALSE(postOn(d));
        // Shows that the rows reached the trigger, so the ledger is unchanged because of an undo
        // and not because of an early refusal.
        EXPECT_GE(text(S("SELECT @zav_rows")).toInt(), 40);
        EXPECT_TRUE(responder.sawText(S("Error in Posting Closing Entries")));
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(text(S("SELECT GROUP_CONCAT(date) FROM yrent")), S("20250331"));
        EXPECT_EQ(db()->transactionDepth(), 0);
    }
}

// Level 3 may add but not edit, 4 may edit but not add, and 6 may not delete. A date without a
// posting counts as an add and one that has a posting as an edit, so the cases depend on what was
// posted before them.
TEST_F(YearEnd, RightsDecideWhoPostsRepostsAndDeletes)
{
    // Answers to "Get Authorization ?" are No: a missing right refuses.
    ASSERT_TRUE(postOn(QDate(2025, 3, 31)));
    struct Case {
        const char* name;
        int level;
        QDate date;
        bool posts;
    };
    const Case cases[] = {
        {"add only: a new date", 3, QDate(2025, 3, 30), true},
        {"add only: a repost", 3, QDate(2025, 3, 31), false},
        {"edit only: a new date", 4, QDate(2025, 3, 29), false},
        {"edit only: a repost", 4, QDate(2025, 3, 31), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ok(S("UPDATE udata SET lv=%1 WHERE ucode='U1' AND fcd='yend'").arg(QString::number(c.level)));
        const QString headers = text(S("SELECT GROUP_CONCAT(date ORDER BY date) FROM yrent"));
        responder.clear();
        yrend y;
        y.asOn()->setValue(c.date);
        // Yes confirms the posting; No declines the authorization asked for when the right is
        // missing. A permitted posting leaves the No unused.
        responder.push({msg::Answer::Yes, msg::Answer::No});
        EXPECT_EQ(y.post(), c.posts);
        if (!c.posts) {
            EXPECT_TRUE(responder.sawText(S("You are not authorized")));
            EXPECT_EQ(text(S("SELECT GROUP_CONCAT(date ORDER BY date) FROM yrent")), headers);
        }
    }
    EXPECT_EQ(text(S("SELECT GROUP_CONCAT(date ORDER BY date) FROM yrent")), S("20250330,20250331"));
    // Deleting needs the delete right.
    ok(S("UPDATE udata SET lv=6 WHERE ucode='U1' AND fcd='yend'"));
    {
        yrend y;
        responder.clear();
        responder.push({msg::Answer::Yes, msg::Answer::No});
        EXPECT_FALSE(y.deletePosting());
        EXPECT_TRUE(responder.sawText(S("You are not authorized")));
    }
    EXPECT_EQ(text(S("SELECT COUNT(*) FROM yrent")), S("2"));
}

// The form works from what it read when it opened, so it is created and the stock line picked
// before the rows are deleted behind it.
TEST_F(YearEnd, WritesOfRowsGoneSinceTheScreenOpenedReportTheirFailure)
{
    ASSERT_TRUE(postOn(QDate(2025, 3, 31)));
    yrend y;
    y.pickStock(0);
    // Another desktop removes the posting and the stock line.
    ok(S("DELETE FROM yrent; DELETE FROM yrcstk WHERE name='A LINE'"));
    responder.push(msg::Answer::Yes);
    EXPECT_FALSE(y.deletePosting());
    EXPECT_TRUE(responder.sawText(S("Error in Delete Closing Entries")));
    // Its ledger rows stay: the delete stopped whole.
    EXPECT_EQ(text(S("SELECT COUNT(*) FROM zlgr WHERE id_mbook IN (9, 10)")), S("18"));
    // The new name makes this an edit of the picked line. With the row gone the save must fail and
    // not put the line back as a new one, so B LINE stays alone.
    y.stockNameBox()->setText(S("A LINE 2"));
    responder.clear();
    EXPECT_FALSE(y.saveStock());
    EXPECT_TRUE(responder.sawText(S("Error in Update Data")));
    EXPECT_EQ(text(S("SELECT GROUP_CONCAT(name) FROM yrcstk")), S("B LINE"));
}

// Later steps build on earlier ones. The shares start at 60 + 40 = 100, which leaves nothing to
// add; cutting CAPITAL A to 30 makes 70, and a third account with 10 ends at 80.
TEST_F(YearEnd, SetupChecksTheSharesAndSavesThemWithTheRememberedDate)
{
    // A date unlike the one from SetUp shows that saving keeps the stored date.
    ok(S("UPDATE yrpara SET tbdate='20250215'"));
    yrend y;
    // Opened on the first capital row by name.
    EXPECT_FALSE(y.capitalAddMode());
    EXPECT_EQ(lookupId(y.capitalBox()), 11);
    EXPECT_EQ(lookupId(y.tradingBox()), 30);
    EXPECT_EQ(lookupId(y.pnlBox()), 31);
    EXPECT_FALSE(y.addCapital());
    EXPECT_TRUE(responder.sawText(S("Profit Ratio Already Divided")));
    y.ratioBox()->setValue(QVariant::fromValue(D("100.5")));
    EXPECT_FALSE(y.saveCapital());
    EXPECT_TRUE(responder.sawText(S("Profit Transfer Ratio Invalid or Greater Than 100%")));
    // Edit CAPITAL A to 30, then add CAPITAL B again: refused.
    y.ratioBox()->setValue(QVariant::fromValue(D("30")));
    ASSERT_TRUE(y.saveCapital());
    ASSERT_TRUE(y.addCapital());
    y.capitalBox()->setSeleval(21);
    y.ratioBox()->setValue(QVariant::fromValue(D("10")));
    responder.clear();
    EXPECT_FALSE(y.saveCapital());
    EXPECT_TRUE(responder.sawText(S("A/c Already Entered in List")));
    // The form is still adding after the refusal and the 10 stays typed in, so changing the
    // account is enough.
    y.capitalBox()->setSeleval(10);
    ASSERT_TRUE(y.saveCapital());
    EXPECT_FALSE(y.capitalAddMode());
    ASSERT_TRUE(y.saveAll());
    EXPECT_TRUE(responder.sawText(S("Parameters Updated ")));
    // Ordered by id, so the added account comes last. The total of 80 is stored as it is; it need
    // not reach 100.
    EXPECT_EQ(text(S("SELECT GROUP_CONCAT(CONCAT_WS(' ', trdac, pnlac, capid, capratio, tbdate) ORDER BY id SEPARATOR '|') FROM yrpara")),
              S("30 31 11 30.00 20250215|30 31 21 40.00 20250215|30 31 10 10.00 20250215"));

    // Stock lines: a name twice is refused; an edit and a delete are written at once.
    y.addStock();
    y.stockNameBox()->setText(S("A LINE"));
    responder.clear();
    EXPECT_FALSE(y.saveStock());
    EXPECT_TRUE(responder.sawText(S("A/c Already Entered in List")));
    y.stockNameBox()->setText(S("C LINE"));
    y.openingBox()->setSeleval(41);
    y.closingBox()->setSeleval(18);
    ASSERT_TRUE(y.saveStock());
    EXPECT_EQ(text(S("SELECT CONCAT_WS(' ', id_maso, id_masc, clstock) FROM yrcstk WHERE name='C LINE'")), S("41 18 0.00"));
    // After saving, the form stays on C LINE, so a new name renames that row and adds no second
    // one. The delete that follows takes the same row.
    y.stockNameBox()->setText(S("D LINE"));
    ASSERT_TRUE(y.saveStock());
    EXPECT_EQ(text(S("SELECT COUNT(*) FROM yrcstk WHERE name IN ('C LINE', 'D LINE')")), S("1"));
    ASSERT_TRUE(y.deleteStock());
    EXPECT_EQ(text(S("SELECT GROUP_CONCAT(name ORDER BY name) FROM yrcstk")), S("A LINE,B LINE"));
}

// Without stored parameters the Setup's accounts stand empty, not on the lists' first rows;
// the parameters saved by SAVE ALL PARAMETERS are the ones the posting then reads.
TEST_F(YearEnd, SetupStartsEmptyAndThePostingReadsWhatItSaved)
{
    ok(S("DELETE FROM yrpara"));
    yrend y;
    // Id and visible text are checked separately, as a list could show an entry while its id is
    // still 0.
    for (dropdownlst* d : {y.tradingBox(), y.pnlBox(), y.capitalBox()}) {
        EXPECT_EQ(lookupId(d), 0) << qPrintable(d->objectName());
        EXPECT_TRUE(d->text1()->text().isEmpty()) << qPrintable(d->objectName());
    }
    y.pages()->setCurrentIndex(1);
    zavtest::shot(&y, "yrend-setup-fresh.png");
    y.tradingBox()->setSeleval(30);
    y.pnlBox()->setSeleval(31);
    y.capitalBox()->setSeleval(11);
    y.ratioBox()->setValue(QVariant::fromValue(D("100")));
    ASSERT_TRUE(y.saveCapital());
    ASSERT_TRUE(y.saveAll());
    y.asOn()->setValue(QDate(2025, 3, 31));
    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(y.post()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(text(S("SELECT COUNT(*) FROM zlgr WHERE id_mbook = 10 AND id_mas = 11")), S("1"));
}

// Stored accounts the Setup's lists cannot hold (CASH A/C and PARTY P are of no trading or profit
// and loss schedule, EXPENSES of no stock one) show none and say why; SAVE ALL PARAMETERS then
// stores none, never the lists' first rows.
TEST_F(YearEnd, SetupShowsNoneForStoredAccountsItsListsCannotHoldAndSavesNone)
{
    ok(S("UPDATE yrpara SET trdac = 10, pnlac = 12"));
    // Only the opening account is made unsuitable; closing account 16 stays valid, so the two
    // boxes must be judged one by one.
    ok(S("UPDATE yrcstk SET id_maso = 19 WHERE name = 'A LINE'"));
    yrend y;
    for (dropdownlst* d : {y.tradingBox(), y.pnlBox()}) {
        EXPECT_EQ(lookupId(d), 0) << qPrintable(d->objectName());
        EXPECT_TRUE(d->text1()->text().isEmpty()) << qPrintable(d->objectName());
    }
    auto* note = y.findChild<QLabel*>(S("lblAccNote"));
    ASSERT_TRUE(note);
    // isHidden() tells whether the label itself is hidden. isVisible() would be false either way,
    // as the form has not been shown yet.
    EXPECT_FALSE(note->isHidden());
    EXPECT_EQ(note->text(), S("The Trading. A/c stored is not an account of this list: none is shown, and saved unless one is chosen.\n"
                              "The Profit & Loss A/c stored is not an account of this list: none is shown, and saved unless one is chosen."));
    // The stock line A: its opening stock account none, its closing one shown.
    y.pickStock(0);
    EXPECT_EQ(lookupId(y.openingBox()), 0);
    EXPECT_EQ(lookupId(y.closingBox()), 16);
    auto* stockNote = y.findChild<QLabel*>(S("lblStockNote"));
    ASSERT_TRUE(stockNote);
    EXPECT_TRUE(stockNote->text().startsWith(S("The Opening Stock account stored is not"))) << qPrintable(stockNote->text());
    y.pages()->setCurrentIndex(1);
    zavtest::shot(&y, "yrend-setup-unlisted.png");
    y.pickStock(1);
    EXPECT_TRUE(stockNote->isHidden());
    // DISTINCT folds equal rows together, so a single 0 0 means that no parameter row kept the old
    // accounts.
    ASSERT_TRUE(y.saveAll());
    EXPECT_EQ(text(S("SELECT GROUP_CONCAT(DISTINCT CONCAT_WS(' ', trdac, pnlac)) FROM yrpara")), S("0 0"));
}

// Both processes are started before either is waited for, so their postings can overlap. Each has
// its own connection. Whichever comes second has to repost under the first one's header, so both
// report success and one set of 18 rows remains.
TEST_F(YearEnd, TwoDesktopsPostingOneDateMakeOnePosting)
{
    std::vector<std::unique_ptr<QProcess>> posters;
    for (int i = 0; i < 2; ++i) {
        posters.push_back(std::make_unique<QProcess>());
        posters.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        posters.back()->start(S(YEAR_POSTER), {zavtest::dsnPath(), ctx().compdatabase, S("20250331")});
    }
    for (auto& p : posters) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0);
    }
    EXPECT_EQ(text(S("SELECT COUNT(*) FROM yrent")), S("1"));
    EXPECT_EQ(rows(), S(kPosted));
}
