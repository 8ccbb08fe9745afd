/*
 * Tests of trialbld, which works out account balances and schedule totals as on a date. Each test
 * seeds rows in the database, fills a TrialWorkTables from it, runs the build and compares the
 * work tables as short text. Credits are positive and debits negative, so a balanced set of
 * entries adds up to zero. Some tests pass a StockFeed, through which closing stock values are
 * offered, changed and written back to yrcstk before they count. Messages go to the responder,
 * where the tests read them. The settings and cmpsoftmode are shared, so SetUp and TearDown both
 * reset them.
 */
#include "trialbal.h"
#include "connection.h"
#include "dates.h"
#include "sqltext.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "testdb.h"
#include <QMap>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

// Schedules: 1 capital (A), 2 current assets (B), 3 trading (C), 4 profit and loss (D), 5 loans
// (A, alternate 6), 6 advances (B), 7 debtors (B, alternate 8), 8 creditors (A).
// Accounts: 10 the cash book's own, 11 capital, 12 and 13 parties, 14 sales, 15 purchase,
// 16 closing stock, 17 inventory, 18 cash purchase, 19 expenses, 20 a loan, 99 an account of a
// schedule that does not exist. Books: 1 cash, 3 sales, 4 purchase, 9 the closing book.
class TrialBuilder : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "msch", "mbook", "tmas", "zlgr", "tcbl", "yrcstk", "tslsh", "tpurh", "udata"})
            ok(S("DELETE FROM %1").arg(QLatin1String(t)));
        // The trigger belongs to the failing stock line test. If an ASSERT there ends the test
        // early, its own DROP is never reached and later updates of a line named BAD would fail.
        ok("DROP TRIGGER IF EXISTS yrcstk_refuse");
        // altid is the schedule an account moves to when its balance lies on the wrong side: a
        // type A account when negative, a type B account when positive. So 20 at -40 goes from 5
        // to 6, and 12 at 25 goes from 7 to 8. With altid 0 the account stays put, as 13 does on 8
        // at -30.
        ok("INSERT INTO msch (id, name, type, altid) VALUES (1, 'CAPITAL', 'A', 0), (2, 'CURRENT ASSETS', 'B', 0), "
           "(3, 'TRADING', 'C', 0), (4, 'PROFIT & LOSS', 'D', 0), (5, 'LOANS', 'A', 6), (6, 'ADVANCES', 'B', 0), "
           "(7, 'DEBTORS', 'B', 8), (8, 'CREDITORS', 'A', 0)");
        ok("INSERT INTO mas (id, name, id_msch, id_mbook) VALUES (10, 'CASH A/C', 2, 1), (11, 'CAPITAL A/C', 1, 0), "
           "(12, 'PARTY P', 7, 0), (13, 'PARTY Q', 8, 0), (14, 'SALES', 3, 0), (15, 'PURCHASE', 3, 0), "
           "(16, 'CLOSING STOCK', 3, 0), (17, 'INVENTORY', 2, 0), (18, 'CASH PURCHASE', 3, 0), (19, 'EXPENSES', 4, 0), "
           "(20, 'LOAN X', 5, 0), (99, 'ORPHAN', 77, 0)");
        ok("INSERT INTO mbook (id, name, type, book, id_mas) VALUES (1, 'CASH BOOK', 'C', 'CSH', 10), (3, 'SALES', 'S', 'SLI', 0), "
           "(4, 'PURCHASE', 'P', 'PUR', 0), (9, 'FINANCIAL YEARLY CLOSING', 'O', 'FYR', 0)");
        // The opening balance of the account without a schedule has no counterpart, so if the
        // build took it in, the total would be off by 5000.
        ok("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (99, 1, 5000)");
        clearSettings();
        // Account 17 takes the opposite side of the stock: a line of 500 on account 16 puts -500
        // here and the total stays zero.
        setSetting("cdinve", SettingValue::account(17));
        setSetting("cshpur", SettingValue::account(18));
        ctx().cmpsoftmode = 1;
        ctx().usercd = S("U1");
    }
    void TearDown() override
    {
        ctx().cmpsoftmode = 1;
        clearSettings();
        DbTest::TearDown();
    }
    void run(const QStringList& sqls)
    {
        for (const QString& s : sqls) ok(s);
    }
    // "id=balance@schedule" of every account with a balance or a moved schedule, by id.
    static QString accounts(TrialWorkTables& t)
    {
        QStringList out;
        ResultSet* m = t.mas();
        for (m->first(); !m->eof(); m->skip()) {
            const Decimal bal = m->num(S("clbal"));
            // An account at zero is still listed when its schedule differs from its own, so a move
            // left over from an earlier build would show up as 20=0.00@6.
            if (bal.isZero() && m->integer(S("id_asch")) == m->integer(S("id_msch"))) continue;
            out << S("%1=%2@%3").arg(QString::number(m->integer(S("id"))), bal.toString(2), QString::number(m->integer(S("id_asch"))));
        }
        return out.join(u' ');
    }
    static QString schedules(TrialWorkTables& t)
    {
        QStringList out;
        ResultSet* m = t.msch();
        for (m->first(); !m->eof(); m->skip())
            if (!m->num(S("clbal")).isZero()) out << S("%1=%2").arg(QString::number(m->integer(S("id"))), m->num(S("clbal")).toString(2));
        return out.join(u' ');
    }
    // Adds up the accounts, not the schedules, and in Decimal, so the comparison with zero is
    // exact.
    static Decimal total(TrialWorkTables& t)
    {
        Decimal sum;
        ResultSet* m = t.mas();
        for (m->first(); !m->eof(); m->skip()) sum += m->num(S("clbal"));
        return sum;
    }
    QString stored(const char* name)
    {
        // CONCAT makes the server return the value as text with the decimals of the column, so
        // 65.5 typed is compared as 65.50.
        return db()->scalar(S("SELECT CONCAT(clstock) FROM yrcstk WHERE name=%1").arg(sqlq(QLatin1String(name)))).toString();
    }
    // A feed that types `typed` ("NAME=value ...") over the offered values and keeps what it was offered.
    StockFeed typing(const QString& typed, QString* offered = nullptr)
    {
        StockFeed f;
        f.menuId = S("tbal");
        f.show = [typed, offered](const QString& list) {
            ResultSet* l = rs(list);
            QStringList seen;
            for (l->first(); !l->eof(); l->skip()) {
                // Noted before the typed value goes in, so the list holds what the build offered
                // and not what was typed.
                seen << l->text(S("name")).trimmed() + u'=' + l->num(S("clstock")).toString(2);
                for (const QString& p : typed.split(u' ', Qt::SkipEmptyParts))
                    if (p.section(u'=', 0, 0) == l->text(S("name")).trimmed())
                        l->setValue(S("clstock"), QVariant::fromValue(Decimal::fromString(p.section(u'=', 1))));
            }
            if (offered) *offered = seen.join(u' ');
        };
        return f;
    }
};

// One row of the table-driven test: what to insert, the date and mode to build with, and the two
// texts expected afterwards.
struct BuildCase {
    const char* name;
    QStringList setup;
    const char* asOn;   // YYYYMMDD
    // 2 moves bills with cscr '2' from their account to the cash account, 1 leaves them where they
    // were posted.
    int mode;           // cmpsoftmode
    // In the form that accounts() returns: the number after @ is the schedule after any side
    // change.
    const char* accounts;
    // In the form that schedules() returns, so a schedule adding up to zero must be left out.
    const char* schedules;
};

TEST_F(TrialBuilder, BalancesScheduleTotalsAndSideChangeOfEachCase)
{
    // In the first case account 10 opens at -60 - 40 = -100 and takes the opposite of its book's
    // tcbl rows, -30 + 20, giving -110; the row of 1 April and the one of book 77 do not count. In
    // the trading case account 12 stands at -1180 - 300 and gets 1180 back, leaving -300; account
    // 10 takes -1180 + 500 = -680 and account 18 ends at zero. In the last case CASH PURCHASE
    // still has the word in capitals, yet it is not taken for the cash account.
    const BuildCase cases[] = {
        {"cash book: opening and its rows",
         {S("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (10, 1, -60), (10, 2, -40), (11, 1, 100)"),
          S("INSERT INTO tcbl (uid, id_mbook, id_mas, date, amt) VALUES (1, 1, 12, '20240110', 30), (2, 1, 13, '20240111', -20), "
            "(3, 1, 12, '20240401', 900), (4, 77, 12, '20240110', 55)"),
          S("INSERT INTO zlgr (uid, id_mbook, id_mas, date, amt) VALUES (1, 1, 12, '20240110', 30), (2, 1, 13, '20240111', -20), "
            "(3, 1, 12, '20240401', 900)")},
         "20240331", 1, "10=-110.00@2 11=100.00@1 12=30.00@8 13=-20.00@8", "1=100.00 2=-110.00 8=10.00"},
        {"a stock line on its account and the inventory account",
         {S("INSERT INTO yrcstk (id, name, id_maso, id_masc, clstock) VALUES (1, 'CLOTH', 0, 16, 500), (2, 'NONE', 0, 16, 0)")},
         "20240331", 1, "16=500.00@3 17=-500.00@2", "2=-500.00 3=500.00"},
        {"closing book's rows of D: left out for trading and profit and loss, counted for the balance sheet",
         {S("INSERT INTO zlgr (uid, id_mbook, id_mas, date, amt) VALUES (7, 9, 14, '20240331', 70), (7, 9, 19, '20240331', -70), "
            "(7, 9, 11, '20240331', 50), (7, 9, 17, '20240331', -50)")},
         "20240331", 1, "11=50.00@1 17=-50.00@2", "1=50.00 2=-50.00"},
        {"closing book's rows of the day before: counted for all",
         {S("INSERT INTO zlgr (uid, id_mbook, id_mas, date, amt) VALUES (7, 9, 14, '20240330', 70), (7, 9, 19, '20240330', -70), "
            "(7, 9, 11, '20240330', 50), (7, 9, 17, '20240330', -50)")},
         "20240331", 1, "11=50.00@1 14=70.00@3 17=-50.00@2 19=-70.00@4", "1=50.00 2=-50.00 3=70.00 4=-70.00"},
        {"side change only with an alternate",
         {S("INSERT INTO zlgr (uid, id_mbook, id_mas, date, amt) VALUES (8, 3, 20, '20240301', -40), (8, 3, 12, '20240301', 25), "
            "(8, 3, 13, '20240301', -30), (8, 3, 11, '20240301', 45)")},
         "20240331", 1, "11=45.00@1 12=25.00@8 13=-30.00@8 20=-40.00@6", "1=45.00 6=-40.00 8=-5.00"},
        {"trading mode: cash bills move to the cash account",
         {S("INSERT INTO tslsh (uid, id_mbook, id_mas, date, netamt, cscr) VALUES (5, 3, 12, '20240301', 1180, '2'), "
            "(6, 3, 12, '20240302', 300, '1')"),
          S("INSERT INTO tpurh (uid, id_mbook, id_mas, date, netamt, cscr) VALUES (5, 4, 18, '20240303', 500, '2')"),
          S("INSERT INTO zlgr (uid, id_mbook, id_mas, date, amt) VALUES (5, 3, 12, '20240301', -1180), (5, 3, 14, '20240301', 1180), "
            "(6, 3, 12, '20240302', -300), (6, 3, 14, '20240302', 300), "
            "(5, 4, 18, '20240303', 500), (5, 4, 15, '20240303', -500)")},
         "20240331", 2, "10=-680.00@2 12=-300.00@7 14=1480.00@3 15=-500.00@3", "2=-680.00 3=980.00 7=-300.00"},
        {"textile mode: cash bills stay on their parties",
         {S("INSERT INTO tslsh (uid, id_mbook, id_mas, date, netamt, cscr) VALUES (5, 3, 12, '20240301', 1180, '2')"),
          S("INSERT INTO tpurh (uid, id_mbook, id_mas, date, netamt, cscr) VALUES (5, 4, 18, '20240303', 500, '2')"),
          S("INSERT INTO zlgr (uid, id_mbook, id_mas, date, amt) VALUES (5, 3, 12, '20240301', -1180), (5, 3, 14, '20240301', 1180), "
            "(5, 4, 18, '20240303', 500), (5, 4, 15, '20240303', -500)")},
         "20240331", 1, "12=-1180.00@7 14=1180.00@3 15=-500.00@3 18=500.00@3", "3=1180.00 7=-1180.00"},
        {"trading mode without an account named with CASH in capitals: nothing moves",
         {S("UPDATE mas SET name='Cash a/c' WHERE id=10"),
          S("INSERT INTO tslsh (uid, id_mbook, id_mas, date, netamt, cscr) VALUES (5, 3, 12, '20240301', 1180, '2')"),
          S("INSERT INTO zlgr (uid, id_mbook, id_mas, date, amt) VALUES (5, 3, 12, '20240301', -1180), (5, 3, 14, '20240301', 1180)")},
         "20240331", 2, "12=-1180.00@7 14=1180.00@3", "3=1180.00 7=-1180.00"},
    };
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, not once per case, so each case has to clear the
        // rows of the one before.
        for (const char* t : {"tmas", "zlgr", "tcbl", "yrcstk", "tslsh", "tpurh"}) ok(S("DELETE FROM %1").arg(QLatin1String(t)));
        // Undoes the renaming a case may do, so that cases can be added or reordered freely.
        ok("UPDATE mas SET name='CASH A/C' WHERE id=10");
        ok("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (99, 1, 5000)");
        run(c.setup);
        ctx().cmpsoftmode = c.mode;
        TrialWorkTables t;
        // A failing ASSERT ends the whole test, so the cases after it are not run.
        ASSERT_TRUE(t.fill(db()));
        ASSERT_TRUE(trialbld(t, c8tod(QLatin1String(c.asOn))));
        EXPECT_EQ(accounts(t), QLatin1String(c.accounts));
        EXPECT_EQ(schedules(t), QLatin1String(c.schedules));
        EXPECT_EQ(total(t), Decimal());
        // SetUp inserts twelve accounts, and 99 is the one left out.
        EXPECT_EQ(t.mas()->rowCount(), 11) << "the account of a missing schedule is not listed";
        EXPECT_TRUE(responder.texts().isEmpty()) << qPrintable(responder.texts().join(u'\n'));
    }
}

TEST_F(TrialBuilder, RebuildsFromZeroForAnotherDateOnTheSameTables)
{
    ok("INSERT INTO zlgr (uid, id_mbook, id_mas, date, amt) VALUES (8, 3, 20, '20240301', -40), (8, 3, 11, '20240301', 40)");
    TrialWorkTables t, other;
    ASSERT_TRUE(t.fill(db()));
    ASSERT_TRUE(other.fill(db()));
    EXPECT_NE(t.masName(), other.masName());
    ASSERT_TRUE(trialbld(t, QDate(2024, 3, 31)));
    EXPECT_EQ(accounts(t), S("11=40.00@1 20=-40.00@6"));
    ASSERT_TRUE(trialbld(t, QDate(2024, 2, 28)));
    // Account 20 must be back on schedule 5 as well as at zero, since accounts() would list it if
    // it were still on 6.
    EXPECT_EQ(accounts(t), QString());
    EXPECT_EQ(schedules(t), QString());
    EXPECT_EQ(accounts(other), QString()) << "another opener's tables are its own";
}

TEST_F(TrialBuilder, FeedOffersThePostedStockOfTheDayAndATypedValueCounts)
{
    ok("INSERT INTO yrcstk (id, name, id_maso, id_masc, clstock) VALUES (1, 'CLOTH', 0, 16, 500), (2, 'YARN', 0, 15, 40)");
    // Account 16 is posted at -800 by the closing book, which the feed offers as a stock of 800
    // for CLOTH. YARN points to account 15, which has no such row, so its stored 40 is offered.
    ok("INSERT INTO zlgr (uid, id_mbook, id_mas, date, amt) VALUES (7, 9, 16, '20240331', -800), (7, 9, 17, '20240331', 800)");
    ok("INSERT INTO udata (ucode, fcd, lv, und) VALUES ('U1', 'tbal', 4, 0)");
    TrialWorkTables t;
    ASSERT_TRUE(t.fill(db()));
    QString offered;
    StockFeed keep = typing(QString(), &offered);
    ASSERT_TRUE(trialbld(t, QDate(2024, 3, 30), &keep));
    EXPECT_EQ(offered, S("CLOTH=500.00 YARN=40.00"));
    ASSERT_TRUE(trialbld(t, QDate(2024, 3, 31), &keep));
    EXPECT_EQ(offered, S("CLOTH=800.00 YARN=40.00")) << "the closing book's row of that day";
    EXPECT_EQ(stored("CLOTH"), S("800.00")) << "whatever the grid holds is saved";

    // CLOTH is not typed here and keeps the 800 saved by the build before, hence 800 + 65.50 =
    // 865.50 against the inventory account.
    StockFeed type = typing(S("YARN=65.5"), &offered);
    ASSERT_TRUE(trialbld(t, QDate(2024, 3, 30), &type));
    EXPECT_EQ(stored("YARN"), S("65.50"));
    // The closing book's rows of the next day are not counted yet.
    EXPECT_EQ(accounts(t), S("15=65.50@3 16=800.00@3 17=-865.50@2"));
    EXPECT_TRUE(responder.texts().isEmpty()) << qPrintable(responder.texts().join(u'\n'));
}

TEST_F(TrialBuilder, WriteBackRefusedWithoutTheEditRightStoresNothing)
{
    ok("INSERT INTO yrcstk (id, name, id_maso, id_masc, clstock) VALUES (1, 'CLOTH', 0, 16, 500)");
    // With lv 5 the write-back is refused, while the tests that expect a save use 4.
    ok("INSERT INTO udata (ucode, fcd, lv, und) VALUES ('U1', 'tbal', 5, 0)");
    TrialWorkTables t;
    ASSERT_TRUE(t.fill(db()));
    // Queued beforehand because the message comes up while trialbld is running.
    responder.push(msg::Answer::No);
    StockFeed type = typing(S("CLOTH=700"));
    // A refused write-back does not fail the build: it goes on with the stored 500 instead of the
    // typed 700.
    ASSERT_TRUE(trialbld(t, QDate(2024, 3, 31), &type));
    EXPECT_TRUE(responder.sawText(S("You are not authorized,")));
    EXPECT_EQ(stored("CLOTH"), S("500.00"));
    EXPECT_EQ(accounts(t), S("16=500.00@3 17=-500.00@2"));
}

TEST_F(TrialBuilder, AFailingStockLineIsShownAndTheOthersAreStored)
{
    ok("INSERT INTO yrcstk (id, name, id_maso, id_masc, clstock) VALUES (1, 'BAD', 0, 16, 100), (2, 'CLOTH', 0, 16, 500), "
       "(3, 'HUGE', 0, 16, 1)");
    // The trigger refuses only BAD, so HUGE has to fail by its value alone. CLOTH lies between
    // them and shows that the build carries on after a failure.
    ok("CREATE TRIGGER yrcstk_refuse BEFORE UPDATE ON yrcstk FOR EACH ROW "
       "IF NEW.name='BAD' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='stock line locked'; END IF");
    ok("INSERT INTO udata (ucode, fcd, lv, und) VALUES ('U1', 'tbal', 4, 0)");
    TrialWorkTables t;
    ASSERT_TRUE(t.fill(db()));
    StockFeed type = typing(S("BAD=200 CLOTH=600 HUGE=1234567890"));
    ASSERT_TRUE(trialbld(t, QDate(2024, 3, 31), &type));
    ok("DROP TRIGGER yrcstk_refuse");
    EXPECT_EQ(responder.texts(), QStringList({S("Error Updating Stock, UPDATE yrcstk SET clstock=200.00 WHERE id=1"),
                                              S("Error Updating Stock, UPDATE yrcstk SET clstock=1234567890.00 WHERE id=3")}));
    EXPECT_EQ(responder.shown().first().title, msg::kError);
    EXPECT_EQ(stored("BAD"), S("100.00"));
    EXPECT_EQ(stored("CLOTH"), S("600.00"));
    EXPECT_EQ(stored("HUGE"), S("1.00"));
    // The lines not stored count as they are stored.
    EXPECT_EQ(accounts(t), S("16=701.00@3 17=-701.00@2"));
}

TEST_F(TrialBuilder, NeverCommitsTheCallersTransaction)
{
    ok("INSERT INTO yrcstk (id, name, id_maso, id_masc, clstock) VALUES (1, 'CLOTH', 0, 16, 500)");
    ok("INSERT INTO udata (ucode, fcd, lv, und) VALUES ('U1', 'tbal', 4, 0)");
    TrialWorkTables t;
    ASSERT_TRUE(t.fill(db()));
    ASSERT_GT(db()->begin(), 0);
    // Inserted inside the open transaction, so the balances below also show that the build reads
    // the caller's uncommitted rows.
    ok("INSERT INTO zlgr (uid, id_mbook, id_mas, date, amt) VALUES (8, 3, 11, '20240301', 45), (8, 3, 12, '20240301', -45)");
    StockFeed type = typing(S("CLOTH=600"));
    ASSERT_TRUE(trialbld(t, QDate(2024, 3, 31), &type));
    // The depth alone would not reveal a commit sent straight to the server, so the rollback below
    // checks that both the ledger rows and the stock update disappear.
    EXPECT_EQ(db()->transactionDepth(), 1);
    EXPECT_EQ(accounts(t), S("11=45.00@1 12=-45.00@7 16=600.00@3 17=-600.00@2"));
    db()->rollback();
    EXPECT_EQ(db()->scalar(S("SELECT COUNT(*) FROM zlgr")).toInt(), 0);
    EXPECT_EQ(stored("CLOTH"), S("500.00"));
}

TEST_F(TrialBuilder, AFailedReadShowsTheServersTextAndLeavesNoTrialBalance)
{
    ok("INSERT INTO zlgr (uid, id_mbook, id_mas, date, amt) VALUES (8, 3, 11, '20240301', 45), (8, 3, 12, '20240301', -45)");
    TrialWorkTables t;
    ASSERT_TRUE(t.fill(db()));
    // A good build comes first so that the tables hold balances, otherwise finding them empty
    // after the failure would prove nothing.
    ASSERT_TRUE(trialbld(t, QDate(2024, 3, 31)));
    ASSERT_FALSE(accounts(t).isEmpty());
    ok("RENAME TABLE tcbl TO tcbl_away");
    QString why;
    const bool built = trialbld(t, QDate(2024, 3, 31), nullptr, &why);
    // Renamed back before any check, so that the table is in place again for the tests that
    // follow.
    ok("RENAME TABLE tcbl_away TO tcbl");
    EXPECT_FALSE(built);
    EXPECT_TRUE(why.contains(S("tcbl"))) << qPrintable(why);
    // Must be an ASSERT, as first() on an empty list is not allowed.
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown().first().text, why);
    EXPECT_EQ(accounts(t), QString());
    EXPECT_EQ(schedules(t), QString());
}

} // namespace
