// The ledger summary, the ledger balances across firms and the entries between two ledgers on
// the real server: two company-year databases built from the catalogue and a system database
// with their firm list, each report checked by hand in its cells.
#include "accrscreens.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "lgr_bal.h"
#include "lgrentrys.h"
#include "lbl.h"
#include "lgrsum.h"
#include "registry.h"
#include "resultset.h"
#include "reportrows.h"
#include "screens.h"
#include "sqltext.h"
#include "sysdb.h"
#include "testdb.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QTest>
#include <optional>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }
std::string join(const QStringList& l) { return l.join(u'\n').toStdString(); }

// The rows after the column headings (the account line first in the summary).
QStringList body(const std::vector<ReportCell>& cells)
{
    const QStringList all = reportRowsOf(cells);
    // The trailing bar ties each prefix to a heading cell, so a data row such as "FIRM A|5000.00"
    // is not taken for one. The first heading found ends the search. Without one the whole report
    // comes back, and a failed comparison then prints all of it.
    for (int i = 0; i < all.size(); ++i)
        if (all[i].startsWith(Q("DATE|")) || all[i].startsWith(Q("Party Name|")) || all[i].startsWith(Q("Firm|")))
            return all.mid(i + 1);
    return all;
}

// The databases live as long as the suite and their rows are renewed for each test. Firm A is the
// company database of DbTest, firm B a second one with the same table layouts, and the system
// database holds the list that joins them. Amounts are signed: below zero is a debit, above zero a
// credit, in opening balances and ledger rows alike.
class LedgerReports : public DbTest {
protected:
    static void SetUpTestSuite()
    {
        // This comes first because the names and the connection used below are read from the
        // context it fills.
        DbTest::SetUpTestSuite();
        s_a = ctx().compdatabase;
        s_b = zavtest::uniqueDbName(Q("lgsumb"));
        s_sys = zavtest::uniqueDbName(Q("lgsumsys"));
        Connection* c = Connection::get(ctx().compcn);
        ASSERT_EQ(c->exec(QStringLiteral("CREATE DATABASE %1; CREATE DATABASE %2").arg(sqlIdent(s_b), sqlIdent(s_sys))), 1);
        QStringList copy;
        // LIKE copies a table's columns and indexes but no rows. Only these six tables exist in
        // firm B, so a report that reads another table there needs it added here.
        for (const char* t : {"mas", "zlgr", "tcbl", "mbook", "msch", "tjll"})
            copy << QStringLiteral("CREATE TABLE %1.%2 LIKE %3.%2").arg(sqlIdent(s_b), Q(t), sqlIdent(s_a));
        ASSERT_EQ(c->exec(copy.join(u';')), 1);
    }
    static void TearDownTestSuite()
    {
        // The drop runs before the base class ends its own work, while the company connection can
        // still be had. Its result is ignored, so a suite that failed halfway through its setup
        // still gets through the teardown.
        if (Connection* c = Connection::get(ctx().compcn))
            (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1; DROP DATABASE IF EXISTS %2").arg(sqlIdent(s_b), sqlIdent(s_sys)));
        DbTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        DbTest::SetUp();
        clearScreens();
        registerAccrScreens();
        clearSettings();
        // With empty address lines and an empty city the summary's heading closes up, which
        // SummaryCheckedByHand relies on when it finds the column headings in the fourth row.
        for (const char* name : {"compadd1", "compadd2", "compcity"}) setSetting(Q(name), SettingValue::text(QString()));
        ctx().compname = Q("SHREE TEXTILES");
        // The year gives the reports their dates when a test sets none: SummaryCheckedByHand
        // expects 01/04/2024 to 31/03/2025 without calling range().
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        // Both databases outlive the single test, so rows left by the test before would be added
        // to this one's balances.
        for (const QString& db : {s_a, s_b}) {
            const QString d = sqlIdent(db);
            ok(QStringLiteral("DELETE FROM %1.mas; DELETE FROM %1.zlgr; DELETE FROM %1.tcbl; DELETE FROM %1.mbook; DELETE FROM %1.msch; "
                              "DELETE FROM %1.tjll")
                   .arg(d));
        }
        // The names carry no database, so these schedules go to firm A alone. The type decides the
        // closing words of the summary: an account of schedule 2 ends with the transfer to
        // trading, one of schedule 1 with a closing balance carried forward. Schedule 3 stays
        // without accounts on purpose.
        ok(Q("INSERT INTO msch (id, name, type) VALUES (1, 'DEBTORS', 'A'), (2, 'PURCHASE', 'C'), (3, 'EMPTY', 'A')"));
        // An optional lets TearDown end the object at a chosen moment, before the base class tears
        // down, instead of when the fixture is destroyed.
        system.emplace(s_sys);
        QString why;
        ASSERT_TRUE(ensureSystemDatabase(ctx().softcon, &why)) << why.toStdString();
        // A third list row has no company row: it is never read (its database does not exist).
        sys(QStringLiteral("DELETE FROM company; DELETE FROM mixrpt; INSERT INTO company (name, code) VALUES ('FIRM A', '1'), ('FIRM B', '2'); "
                           "INSERT INTO mixrpt (id, fcode, compdb, compcode) VALUES (1, 'AA', %1, '1'), (2, 'BB', %2, '2'), (3, 'CC', 'nosuchdb', '9')")
                .arg(sqlq(s_a), sqlq(s_b)));
    }
    void TearDown() override
    {
        system.reset();
        clearScreens();
        DbTest::TearDown();
    }
    // An ASSERT in a helper leaves only the helper, and the test goes on. The statement is
    // therefore printed, to explain the failures that follow from it.
    void sys(const QString& sql) { ASSERT_EQ(Connection::get(ctx().softcon)->exec(sql), 1) << qPrintable(sql); }
    // Every letter but 'A' means the second firm.
    static QString in(char firm, const char* table) { return sqlIdent(firm == 'A' ? s_a : s_b) + u'.' + Q(table); }
    // Each tuple is account, date, row number, book, signed amount and text, in the order of the
    // columns below.
    void rows(char firm, const char* values)
    {
        ok(QStringLiteral("INSERT INTO %1 (id_mas, date, uid, id_mbook, amt, desa) VALUES %2").arg(in(firm, "zlgr"), Q(values)));
    }
    static void range(ReportScreen& s, const QDate& from, const QDate& to) { s.dateRange()->setRange(from, to); }
    // Each box becomes "title:text", so an error reads "ZAV:Error:..." and a plain notice
    // "ZAV:...". Other kinds of message are left out.
    QStringList boxes() const
    {
        QStringList out;
        for (const msg::Shown& s : responder.shown())
            if (s.kind == u"box") out << s.title + u':' + s.text;
        return out;
    }

    static QString s_a, s_b, s_sys;
    std::optional<zavtest::SystemDatabase> system;
    // Tells whether a refused report wrote a file. A test that has already viewed a report clears
    // it before it checks for none.
    zavtest::ReportFolder folder;
};
QString LedgerReports::s_a, LedgerReports::s_b, LedgerReports::s_sys;

// ---- the ledger summary ----

TEST_F(LedgerReports, SummaryCheckedByHand)
{
    ok(Q("INSERT INTO mas (id, name, add1, city, opbal, id_msch, pfx) VALUES (1, 'RAM TRADERS', 'RING ROAD', 'SURAT', 2000, 1, 'M/S')"));
    // April takes 2000 to 2000 - 500 + 100 = 1600 and June brings it to zero. The row of 10 April
    // 2025 lies after To and must not count. The debits 500 + 1600 and the credits 2000 + 100 both
    // come to 2100.
    rows('A', "(1, '20240405', 1, 2, -500, 'A'), (1, '20240420', 2, 2, 100, 'B'), (1, '20240610', 3, 2, -1600, 'C'), (1, '20250410', 4, 2, -9, 'LATER')");
    lgrsum s;
    s.accountList()->setSeleval(1);
    ASSERT_TRUE(s.view()) << join(boxes());
    const QStringList all = reportRowsOf(s.lastCells());
    // No address or city: rows 2 and 3 are left out and the rest moves up.
    EXPECT_EQ(all.mid(0, 4), (QStringList{Q("SHREE TEXTILES"), Q("ACCOUNT STATEMENT"), Q("From :01/04/2024 To:31/03/2025"),
                                          Q("DATE|||||Dr AMOUNT|Cr AMOUNT|BALANCE|C/D")}))
        << join(all);
    // A zero balance shows "Nil" with no C/D, and gives no closing line; both totals agree.
    EXPECT_EQ(body(s.lastCells()), (QStringList{Q("M/S RAM TRADERS,  RING ROAD, SURAT"), Q("01/04/2024|By|OPENING BALANCE B/F||||2000.00|2000.00|Cr"),
                                                Q("Apr 2024|||||500.00|100.00|1600.00|Cr"), Q("Jun 2024|||||1600.00||Nil"),
                                                Q("|||||2100.00|2100.00")}))
        << join(body(s.lastCells()));
    EXPECT_EQ(s.lastCells().front().stylid(), Q("Str_Comp"));
}

TEST_F(LedgerReports, SummaryOpeningClosingAndModesByCase)
{
    ok(Q("INSERT INTO mas (id, name, city, opbal, id_msch) VALUES (2, 'NO ROWS', 'SURAT', 5000, 1), (3, 'OLD ONLY', 'SURAT', 0, 1), "
         "(4, 'PURCHASE A/C', 'SURAT', 0, 2)"));
    // Account 3 has one debit of 300 before the ranges used below, so it can appear only as an
    // opening balance. Account 4 has two debits on one day, 40 and 60, which the daily mode must
    // join into a single line of 100.
    rows('A', "(3, '20240410', 1, 2, -300, 'OLD'), (4, '20240502', 2, 2, -40, 'P'), (4, '20240502', 3, 2, -60, 'Q'), (4, '20240503', 4, 2, 25, 'R')");
    struct Case {
        const char* what;
        qint64 account;
        int mode;
        QDate from, to;
        QStringList want;
    };
    // The closing balance is written on the opposite side so that the two totals meet: a 75 debit
    // balance stands in the credit column, and 25 + 75 equals the debits of 100.
    const Case cases[] = {
        {"rows only before From: opening, closing and totals", 3, 1, QDate(2024, 5, 1), QDate(2025, 3, 31),
         {Q("OLD ONLY, SURAT"), Q("01/05/2024|To|OPENING BALANCE B/F|||300.00||300.00|Dr"),
          Q("|| CLOSING BALANCE C/F          ||||300.00|300.00|Dr"), Q("|||||300.00|300.00")}},
        {"From after To: opening and closing of every row up to To", 3, 1, QDate(2024, 6, 1), QDate(2024, 5, 1),
         {Q("OLD ONLY, SURAT"), Q("01/06/2024|To|OPENING BALANCE B/F|||300.00||300.00|Dr"),
          Q("|| CLOSING BALANCE C/F          ||||300.00|300.00|Dr"), Q("|||||300.00|300.00")}},
        {"daily lines, a trading schedule's closing words", 4, 2, QDate(2024, 4, 1), QDate(2025, 3, 31),
         {Q("PURCHASE A/C, SURAT"), Q("02/05/2024|||||100.00||100.00|Dr"), Q("03/05/2024||||||25.00|75.00|Dr"),
          Q("|| BALANCE Tr. TO TRADING A/c   ||||75.00|75.00|Dr"), Q("|||||100.00|100.00")}},
    };
    for (const Case& c : cases) {
        // A new screen for each case keeps the dates and the mode of one case out of the next.
        lgrsum s;
        s.accountList()->setSeleval(c.account);
        // The number is the button's id in the group: 1 is used for the monthly lines and 2 for
        // the daily ones.
        s.modeGroup()->button(c.mode)->setChecked(true);
        range(s, c.from, c.to);
        ASSERT_TRUE(s.view()) << c.what << join(boxes());
        EXPECT_EQ(body(s.lastCells()), c.want) << c.what << "\n" << join(body(s.lastCells()));
    }

    // No row up to To, whatever the opening: refused, nothing written.
    responder.clear();
    folder.clear();
    lgrsum s;
    // Account 2 has an opening balance of 5000 and no rows, so this shows that the balance alone
    // is not enough for a report.
    s.accountList()->setSeleval(2);
    EXPECT_FALSE(s.view());
    EXPECT_EQ(boxes(), QStringList{Q("ZAV:Error:No Transaction Found")});
    EXPECT_TRUE(folder.written().isEmpty());
    EXPECT_TRUE(s.lastCells().empty());
}

TEST_F(LedgerReports, SummaryOffersNoBookAccountAndPrintNeedsAnAccount)
{
    {
        // SetUp has emptied the accounts, so there is nothing to choose and View is off. The inner
        // block ends this screen before the accounts are inserted.
        lgrsum s;
        EXPECT_FALSE(s.viewButton()->isEnabled());
    }
    // SBI BANK belongs to a book (id_mbook 5) and must stay out of the list, which leaves RAM as
    // its one row.
    ok(Q("INSERT INTO mas (id, name, city, id_mbook) VALUES (1, 'RAM', 'SURAT', 0), (2, 'SBI BANK', 'SURAT', 5)"));
    lgrsum s;
    EXPECT_TRUE(s.viewButton()->isEnabled());
    EXPECT_EQ(rs(Q("lgrmassele"))->rowCount(), 1);
}

TEST_F(LedgerReports, SummaryMixFirmMatchesNameAndCity)
{
    // The second firm's names differ by a space after the city or before the name, and must still
    // match. Its openings 50 and 25 join the 100 here to make 175, while the 999 of AGRA stays
    // out.
    ok(Q("INSERT INTO mas (id, name, city, opbal, id_msch) VALUES (1, 'RAM', 'SURAT', 100, 1)"));
    ok(QStringLiteral("INSERT INTO %1 (id, name, city, opbal) VALUES (11, 'RAM', 'SURAT ', 50), (12, ' RAM', 'SURAT', 25), (13, 'RAM', 'AGRA', 999)")
           .arg(in('B', "mas")));
    rows('A', "(1, '20240410', 1, 2, -10, 'A')");
    // April has debits of 10 + 5 = 15 and a credit of 20, so 175 becomes 180. The -777 would show
    // at once if the city were not compared.
    rows('B', "(11, '20240415', 1, 2, 20, 'B'), (12, '20240420', 2, 2, -5, 'C'), (13, '20240420', 3, 2, -777, 'OTHER CITY')");
    struct Case {
        // When set, only the current firm's opening balance counts, while the rows of both firms
        // still do: 100 - 15 + 20 = 105.
        bool first;
        QStringList want;
    };
    // Both accounts of one name and city in the second firm count; the other city's does not.
    const Case cases[] = {
        {false, {Q("RAM, SURAT"), Q("01/04/2024|By|OPENING BALANCE B/F||||175.00|175.00|Cr"), Q("Apr 2024|||||15.00|20.00|180.00|Cr"),
                 Q("|| CLOSING BALANCE C/F          |||180.00||180.00|Cr"), Q("|||||195.00|195.00")}},
        {true, {Q("RAM, SURAT"), Q("01/04/2024|By|OPENING BALANCE B/F||||100.00|100.00|Cr"), Q("Apr 2024|||||15.00|20.00|105.00|Cr"),
                Q("|| CLOSING BALANCE C/F          |||105.00||105.00|Cr"), Q("|||||120.00|120.00")}},
    };
    // The list's third row has no company, but the summary reads the whole list: it is taken out.
    sys(Q("DELETE FROM mixrpt WHERE id = 3"));
    for (const Case& c : cases) {
        lgrsum s;
        s.accountList()->setSeleval(1);
        s.mixFirmTick()->setChecked(true);
        s.firstFirmTick()->setChecked(c.first);
        ASSERT_TRUE(s.view()) << join(boxes());
        EXPECT_EQ(body(s.lastCells()), c.want) << join(body(s.lastCells()));
    }
    // A listed database that is gone: the firm is named, nothing is written.
    sys(Q("INSERT INTO mixrpt (id, fcode, compdb, compcode) VALUES (3, 'CC', 'nosuchdb', '9')"));
    responder.clear();
    folder.clear();
    lgrsum s;
    s.accountList()->setSeleval(1);
    s.mixFirmTick()->setChecked(true);
    EXPECT_FALSE(s.view());
    // An ASSERT, because the next line reads the first box and would run past the end of an empty
    // list.
    ASSERT_EQ(boxes().size(), 1);
    // Only the start is compared; what follows the firm's code is left open.
    EXPECT_TRUE(boxes()[0].startsWith(Q("ZAV:Error:Firm CC: "))) << join(boxes());
    EXPECT_TRUE(folder.written().isEmpty());
}

// ---- balances across firms ----

TEST_F(LedgerReports, ScheduleBalancesAcrossFirms)
{
    // LATE has no balance and a single row after To, so it must get no line at all.
    ok(Q("INSERT INTO mas (id, name, city, opbal, id_msch) VALUES (1, 'RAM', 'SURAT', 100, 1), (2, 'SHYAM', 'SURAT', 0, 1), (3, 'LATE', 'SURAT', 0, 1)"));
    ok(QStringLiteral("INSERT INTO %1 (id, name, city, opbal) VALUES (11, 'RAM', 'SURAT', -40), (12, 'RAM', 'AGRA', 10)").arg(in('B', "mas")));
    // The row of 1 March falls before From and goes into the opening: 100 - 30 = 70. Then 70 - 20
    // + 5 = 55 is the closing balance of RAM in firm A.
    rows('A', "(1, '20240301', 1, 2, -30, 'BEFORE'), (1, '20240410', 2, 2, -20, 'A'), (1, '20240412', 3, 2, 5, 'B'), (2, '20240415', 4, 2, 70, 'C'), "
              "(3, '20250410', 5, 2, 9, 'AFTER TO')");
    rows('B', "(11, '20240501', 1, 2, 15, 'D'), (12, '20240502', 2, 2, -8, 'E')");
    struct Case {
        bool withCity;
        QStringList want;
    };
    // An empty row follows each party. The last line adds the signed balances of the firms:
    // opening 70 - 40 = 30 and closing 55 - 25 + 70 = 100. Without the city the second firm opens
    // at -40 + 10 = -30 and closes at -30 - 8 + 15 = -23, and the totals become 40 and 102.
    const Case cases[] = {
        {true,
         {Q("RAM|SURAT|FIRM A|70.00|Cr|20.00|5.00|55.00|Cr"), Q("RAM|SURAT|FIRM B|40.00|Dr||15.00|25.00|Dr"), Q(""), Q("SHYAM|SURAT|FIRM A||||70.00|70.00|Cr"), Q(""),
          Q("|||30.00|Cr|20.00|90.00|100.00|Cr")}},
        // Without the city the other city's account joins the second firm's line, which shows this firm's city.
        {false,
         {Q("RAM|SURAT|FIRM A|70.00|Cr|20.00|5.00|55.00|Cr"), Q("RAM|SURAT|FIRM B|30.00|Dr|8.00|15.00|23.00|Dr"), Q(""), Q("SHYAM|SURAT|FIRM A||||70.00|70.00|Cr"), Q(""),
          Q("|||40.00|Cr|28.00|90.00|102.00|Cr")}},
    };
    for (const Case& c : cases) {
        lgr_bal s;
        // This list chooses a schedule by its id, not an account.
        s.list()->setSeleval(1);
        s.withCityTick()->setChecked(c.withCity);
        ASSERT_TRUE(s.view()) << join(boxes());
        const QStringList all = reportRowsOf(s.lastCells());
        EXPECT_TRUE(all.contains(Q("Schedule of :DEBTORS"))) << join(all);
        EXPECT_TRUE(all.contains(Q("Party Name|City|Firm|Opening|CD|T.Debit|T.Credit|Closing|CD"))) << join(all);
        EXPECT_EQ(body(s.lastCells()), c.want) << join(body(s.lastCells()));
    }
    // A listed database gone before Print: the firm is named, nothing is written, the choices stay.
    sys(Q("INSERT INTO company (name, code) VALUES ('FIRM D', '4'); INSERT INTO mixrpt (id, fcode, compdb, compcode) VALUES (4, 'DD', 'gonedb', '4')"));
    // Firm DD has a company row, so unlike the third row of the list it is read, and its missing
    // database comes to light.
    responder.clear();
    folder.clear();
    {
        lgr_bal s;
        s.list()->setSeleval(1);
        s.withCityTick()->setChecked(false);
        EXPECT_FALSE(s.view());
        EXPECT_EQ(boxes(), QStringList{Q("ZAV:Error:Firm DD: Unknown database 'gonedb'")});
        EXPECT_TRUE(folder.written().isEmpty());
        EXPECT_EQ(s.list()->seleval().toLongLong(), 1);
        EXPECT_FALSE(s.withCityTick()->isChecked());
    }
    // A schedule without accounts.
    responder.clear();
    // Firm DD is still in the list, yet the only message is about the schedule: the search for
    // accounts comes before any other firm is opened.
    lgr_bal s;
    s.list()->setSeleval(3);
    EXPECT_FALSE(s.view());
    EXPECT_EQ(boxes(), QStringList{Q("ZAV:Error:No Account found in this schedule")});
}

TEST_F(LedgerReports, SingleBookAccountIsSummedFromItsBookRows)
{
    ok(Q("INSERT INTO mbook (id, name, city, book, type) VALUES (5, 'SBI BANK', 'SURAT', 'B01', 'B')"));
    ok(Q("INSERT INTO mas (id, name, city, opbal, id_mbook) VALUES (20, 'SBI BANK', 'SURAT', -5000, 5)"));
    // The sign runs the other way here: a positive amount in the book is a debit of the book's own
    // account. So -5000 and 6000 + 4000 give 15000 Dr. Account 1 has no row in mas, and the sum
    // does not need one.
    ok(Q("INSERT INTO tcbl (id_mbook, id_mas, date, amt) VALUES (5, 1, '20240410', 6000), (5, 1, '20240411', 4000)"));
    // A journal's ledger row of the book's account is not added.
    rows('A', "(20, '20240412', 9, 9, -999, 'JOURNAL')");
    lgr_bal_single s;
    s.list()->setSeleval(20);
    ASSERT_TRUE(s.view()) << join(boxes());
    EXPECT_TRUE(reportRowsOf(s.lastCells()).contains(Q("Firm|Opening|CD|T.Debit|T.Credit|Closing|CD")));
    // Firm B has no such account and gets no line, so the total, with its firm cell empty, repeats
    // firm A's figures.
    EXPECT_EQ(body(s.lastCells()), (QStringList{Q("FIRM A|5000.00|Dr|10000.00||15000.00|Dr"), Q("|5000.00|Dr|10000.00||15000.00|Dr")}))
        << join(body(s.lastCells()));
}

TEST_F(LedgerReports, ChooserOpensBothReports)
{
    auto chooser = makeScreen(Q("forms\\accr\\lgr_bal_mode"));
    ASSERT_NE(chooser, nullptr);
    auto* menu = static_cast<lgr_bal_mode*>(chooser.get());
    EXPECT_EQ(menu->windowTitle(), Q("Select Mode"));
    for (const char* caption : {"Schedule Wise", "Single Account"}) EXPECT_NE(menu->buttonByCaption(Q(caption)), nullptr) << caption;
    EXPECT_NE(makeScreen(Q("forms\\accr\\lgr_bal_single")), nullptr);
}

// ---- entries between two ledgers ----

TEST_F(LedgerReports, EntriesBetweenTwoLedgers)
{
    // Book 77 is used by two ledger rows below but is not inserted here, so those rows must drop
    // out although they share a voucher number.
    ok(Q("INSERT INTO mbook (id, name, book, type) VALUES (2, 'CASH', 'C01', 'C'), (9, 'JOURNAL', 'J01', 'J')"));
    ok(Q("INSERT INTO mas (id, name, city) VALUES (1, 'RAM', 'SURAT'), (30, 'SALES A/C', 'SURAT')"));
    // A cash voucher shared by both, another voucher of that day with the second alone, a
    // journal whose lines pair them, a row of the first in a book that is gone.
    rows('A', "(1, '20240405', 100, 2, -100, 'CASH SHARED'), (30, '20240405', 100, 2, 100, 'CASH TO SALES'), "
              "(30, '20240405', 101, 2, 50, 'OTHER VOUCHER'), (1, '20240406', 200, 9, 70, 'JV RAM'), (30, '20240406', 201, 9, -70, 'JV SALES'), "
              "(1, '20240407', 300, 77, 10, 'NO BOOK'), (30, '20240407', 300, 77, -10, 'NO BOOK SALES')");
    // The euid of a journal line is the uid of its ledger row, and the common uid 200 ties the
    // rows 200 and 201 into one voucher. Without these lines nothing would link the two, as their
    // ledger numbers differ.
    ok(Q("INSERT INTO tjll (euid, uid, id_mbook, id_mas, amt) VALUES (200, 200, 9, 1, 70), (201, 200, 9, 30, -70)"));
    auto opened = makeScreen(Q("forms\\accr\\ledger_contra_mode"));
    // The screen is registered under a name unlike its class, so the type is checked here.
    ASSERT_NE(dynamic_cast<lgrentrys*>(opened.get()), nullptr);
    lgrentrys s;
    // The second list names the ledger whose rows are shown, the first the account they are
    // matched with. The heading and the texts expected below follow that order.
    s.firstList()->setSeleval(1);
    s.secondList()->setSeleval(30);
    range(s, QDate(2024, 4, 1), QDate(2024, 4, 30));
    ASSERT_TRUE(s.view()) << join(boxes());
    const QStringList all = reportRowsOf(s.lastCells());
    EXPECT_TRUE(all.contains(Q("Ledger of SALES A/C entries with : RAM"))) << join(all);
    EXPECT_TRUE(all.contains(Q("FROM :01/04/2024 Upto 30/04/2024"))) << join(all);
    // Of account 30 only the shared cash voucher and the paired journal line remain; voucher 101
    // has no row of account 1. A debit stands before a credit, and empty cells at the end of a row
    // are not listed.
    EXPECT_EQ(body(s.lastCells()), (QStringList{Q("05/04/24|CASH TO SALES||100.00"), Q("06/04/24|JV SALES|70.00"), Q("Total||70.00|100.00")}))
        << join(body(s.lastCells()));

    // Equal dates change the heading from a range to a single day.
    range(s, QDate(2024, 4, 5), QDate(2024, 4, 5));
    ASSERT_TRUE(s.view());
    EXPECT_TRUE(reportRowsOf(s.lastCells()).contains(Q("AS ON DATE : 05/04/2024")));
    responder.clear();
    range(s, QDate(2024, 5, 1), QDate(2024, 5, 31));
    EXPECT_FALSE(s.view());
    // The title is the plain "ZAV", not "ZAV:Error" as for the other refusals.
    EXPECT_EQ(boxes(), QStringList{Q("ZAV:No Transaction !!")});
}

} // namespace

namespace {

TEST_F(LedgerReports, Pictures)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    // An ordinary run has no folder for pictures and reports the test as skipped.
    if (dir.isEmpty()) GTEST_SKIP() << "pictures only for the screenshot script";
    ok(Q("INSERT INTO mas (id, name, add1, city, opbal, id_msch) VALUES (1, 'RAM TRADERS', 'RING ROAD', 'SURAT', 2000, 1)"));
    lgrsum sum;
    sum.accountList()->setSeleval(1);
    sum.show();
    // The event loop has to run for a while so that the window is laid out and painted before it
    // is grabbed.
    QTest::qWait(300);
    ASSERT_TRUE(sum.grab().save(dir + Q("/lgrsum.png")));
    lgr_bal bal;
    bal.list()->setSeleval(1);
    bal.show();
    QTest::qWait(300);
    ASSERT_TRUE(bal.grab().save(dir + Q("/lgr_bal.png")));
}

} // namespace
