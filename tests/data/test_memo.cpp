// Interest memos on a real company-year database: the status test and its SQL, the interest
// by computer, the defaults, the header save, the totals step and the removals.
#include "testdb.h"

#include "context.h"
#include "memo.h"
#include "registry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Runs the memo functions against a real server and compares what they return with what the tables
// then hold. A test seeds headers in tdrnh and lines in tdrnl, calls one function and reads the
// rows back as text through one(). The party's rate and credit days come from mas, so the interest
// figures rest on the parties inserted in SetUp. Failures inside a save are provoked with a
// trigger named refuse_it, which is dropped both before and after a test so that it cannot block
// the next one.
class MemoTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The program folder points to a temporary one, so the log written by a refused save lands
        // there and can be read back.
        ctx().progdir = dir.path();
        clearSettings();
        // Tests count whole tables, so rows left by an earlier test or a broken-off run must go
        // first.
        for (const char* t : {"tdrnh", "tdrnl", "mas", "mbook"}) ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        ok("DROP TRIGGER IF EXISTS refuse_it");
        ok("insert into mbook (id, book, name, type) values (3, 'DRM', 'DEBIT NOTE TO PARTY (MEMO)', 'O'), (4, 'DRX', 'OTHER MEMOS', 'O')");
        // Party 10 has 18 % and 30 credit days; its rate is the one behind the loaded interest
        // figures. Party 11 serves as a different party where a test must tell two apart.
        ok("insert into mas (id, name, intrate, crday) values (10, 'AMBIKA TEX', 18, 30), (11, 'BHAVANI MILLS', 12, 0)");
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS refuse_it");
        DbTest::TearDown();
    }
    // Returns the first value as text, so a comparison also covers the number of decimals the
    // column stores, as in 5.00.
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    // Header 1 of memo date 30/06/2024, party 10, agent 2, book 3.
    void memo(qint64 uid = 1, const char* date = "20240630")
    {
        // %1 is used twice: the memo's uid is also its serial number.
        ok(QStringLiteral("insert into tdrnh (uid, id_mbook, id_mbrnch, slno, date, id_mas, id_magt) values (%1, 3, 1, %1, '%2', 10, 2)")
               .arg(QString::number(uid), QLatin1String(date)));
    }
    QTemporaryDir dir;
};

const QDate kMemo(2024, 6, 30);

} // namespace

TEST_F(MemoTest, StatusAndItsSqlAgree)
{
    // At most one of the three marks is set in a case, so each status is tied to its own cause.
    struct Case {
        const char* cashrec;
        int iscancel, isset;
        MemoStatus status;
    } cases[] = {
        {"0", 0, 0, MemoStatus::Pending},
        {"250.00", 0, 0, MemoStatus::Received},
        {"0", 1, 0, MemoStatus::Canceled},
        {"0", 0, 1, MemoStatus::Setteled},
    };
    int uid = 0;
    for (const Case& c : cases) {
        ++uid;
        // The same figures go to the C++ test here and into a row below, so that the SQL condition
        // can be held against the same cases.
        EXPECT_EQ(memoStatus(Decimal::fromString(QString::fromLatin1(c.cashrec)), c.iscancel, c.isset), c.status) << uid;
        ok(QStringLiteral("insert into tdrnh (uid, cashrec, iscancel, isset, part1amt) values (%1, %2, %3, %4, 100)")
               .arg(QString::number(uid), QLatin1String(c.cashrec), QString::number(c.iscancel), QString::number(c.isset)));
    }
    // A first part receipt alone leaves the memo pending; a header with nothing set is pending too.
    ok("insert into tdrnh (uid) values (9)");
    // Uids 2, 3 and 4 are received, cancelled and settled and must drop out. The alias is passed
    // in so that the condition can stand in a query that names the table differently.
    EXPECT_EQ(one(QStringLiteral("select group_concat(h.uid order by h.uid) from tdrnh h where %1").arg(memoPendingSql(QStringLiteral("h")))),
              QStringLiteral("1,9"));
}

TEST_F(MemoTest, InterestByComputerOfEachKindOfLine)
{
    struct Case {
        const char* what;
        // In order: kind (1 bill, 2 receipt, 0 combined), line date, bill date, credit days, bill
        // amount, discount per cent, receipt amount, receipt date.
        MemoLineFigures line;
        MemoView view;
        // Days count both ends: a bill 50 days old with 30 credit days has 50 - 30 + 1 = 21. They
        // may be negative; interest is then zero, not negative.
        int days;
        // Interest runs on a 360-day year after the discount: 9,800 x 18 % x 21 / 360 = 102.90. A
        // receipt earns it back with a minus sign: 4,000 x 18 % x 21 / 360 = 42.00.
        const char* interest;
    } cases[] = {
        {"bill 50 days old, 30 credit days, 2 %", {1, kMemo, kMemo.addDays(-50), 30, Decimal(10000), Decimal(2), {}, {}}, MemoView::Entry, 21, "102.90"},
        {"receipt 20 days before the memo", {2, kMemo, {}, 0, {}, {}, Decimal(4000), kMemo.addDays(-20)}, MemoView::Entry, 21, "-42.00"},
        {"bill the day before its due date", {1, kMemo, kMemo.addDays(-29), 30, Decimal(10000), {}, {}, {}}, MemoView::Entry, 0, "0.00"},
        {"bill not yet due", {1, kMemo, kMemo.addDays(-5), 30, Decimal(10000), {}, {}, {}}, MemoView::Entry, -24, "0.00"},
        {"receipt after the memo date", {2, kMemo, {}, 0, {}, {}, Decimal(4000), kMemo.addDays(3)}, MemoView::Entry, -2, "0.00"},
        {"receipt without a date", {2, kMemo, {}, 0, {}, {}, Decimal(3600), {}}, MemoView::Entry, 1, "-1.80"},
        {"combined line on the entry", {0, kMemo, kMemo.addDays(-50), 30, Decimal(10000), {}, Decimal(5000), kMemo.addDays(-10)}, MemoView::Entry, 0, "0.00"},
        {"combined line on the list", {0, kMemo, kMemo.addDays(-50), 30, Decimal(10000), {}, Decimal(5000), kMemo.addDays(-10)}, MemoView::List, 11, "0.00"},
    };
    for (const Case& c : cases) {
        // The view matters for a combined line: the entry shows 0 days, while the list counts from
        // the receipt, 10 + 1 = 11. The interest is zero in both.
        EXPECT_EQ(interestDays(c.line, c.view), c.days) << c.what;
        EXPECT_EQ(interestByComputer(c.line, Decimal(18), c.view).toString(2), QLatin1String(c.interest)) << c.what;
    }
}

TEST_F(MemoTest, LinesLoadWithThePartysCurrentRateAndSums)
{
    memo();
    // The line's own rate is not the one used; a line whose party is missing is not listed.
    ok("insert into tdrnl (euid, uid, enttype, date, id_mas, bn, bndt, bnamt, crdays, discper, irate, amt, discr, short) values "
       "(1, 1, 1, '20240630', 10, 'B1', '20240511', 10000, 30, 2, 24, 500.25, 10, 100), "
       "(2, 1, 2, '20240630', 10, '', '', 0, 0, 0, 24, 0, 0, 0), "
       "(3, 1, 1, '20240630', 99, 'B9', '20240511', 10000, 30, 2, 24, 7, 0, 0)");
    // The second part enters the receipt total of 4,050 but not the interest: 42.00 comes from the
    // 4,000 alone.
    ok("update tdrnl set recamt1 = 4000, recamt2 = 50, recdate1 = '20240610' where euid = 2");
    const MemoLines l = loadMemoLines(db(), 1, MemoView::Entry);
    ASSERT_TRUE(l.ok) << l.statement.toStdString();
    ASSERT_EQ(l.lines.size(), 2);
    EXPECT_EQ(l.lines[0].days, 21);
    // The party's 18 % gives 102.90; the 24 % stored on the line would give 137.20.
    EXPECT_EQ(l.lines[0].intcal.toString(2), QStringLiteral("102.90"));
    EXPECT_EQ(l.lines[1].intcal.toString(2), QStringLiteral("-42.00"));
    EXPECT_EQ(l.interest.toString(2), QStringLiteral("60.90"));
    EXPECT_EQ(l.recAmt.toString(2), QStringLiteral("4050.00"));
    EXPECT_EQ(l.billAmt.toString(2), QStringLiteral("10000.00"));
    EXPECT_EQ(l.amt.toString(2), QStringLiteral("500.25"));
}

// Lines whose dates and descriptions repeat and then change: each line keeps its own, and its
// days count to its own date.
TEST_F(MemoTest, LinesKeepTheirOwnDatesAndDescriptions)
{
    memo();
    ok("insert into tdrnl (euid, uid, enttype, date, id_mas, bn, bndt, bnamt, crdays, desa, desb) values "
       "(1, 1, 1, '20240630', 10, 'B1', '20240511', 10000, 30, 'SALE', ''), "
       "(2, 1, 1, '20240630', 10, 'B2', '20240511', 10000, 30, 'SALE', ''), "
       "(3, 1, 1, '20240715', 10, 'B3', '20240511', 10000, 30, 'RETURN', 'LATE'), "
       "(4, 1, 1, '20240715', 10, 'B4', '20240601', 10000, 30, 'RETURN', '')");
    const MemoLines l = loadMemoLines(db(), 1, MemoView::Entry);
    ASSERT_TRUE(l.ok) << l.statement.toStdString();
    const struct {
        const char *bndt, *desa, *desb;
        int days;
    } want[] = {{"20240511", "SALE", "", 21}, {"20240511", "SALE", "", 21}, {"20240511", "RETURN", "LATE", 36}, {"20240601", "RETURN", "", 15}};
    // The sizes must agree before the loop, which indexes want by the number of loaded lines.
    ASSERT_EQ(l.lines.size(), qsizetype(std::size(want)));
    for (qsizetype i = 0; i < l.lines.size(); ++i) {
        const MemoLine& m = l.lines[i];
        EXPECT_EQ(m.bndt, QLatin1String(want[i].bndt)) << i;
        EXPECT_EQ(m.desa, QLatin1String(want[i].desa)) << i;
        EXPECT_EQ(m.desb, QLatin1String(want[i].desb)) << i;
        EXPECT_EQ(m.days, want[i].days) << i;
    }
}

// Bills and receipts in turns: each line's days from its own bill or receipt date and its own
// line date, whatever the line before of the other kind held.
TEST_F(MemoTest, BillsAndReceiptsInTurnsKeepTheirOwnDates)
{
    memo();
    ok("insert into tdrnl (euid, uid, enttype, date, id_mas, bn, bndt, bnamt, crdays, recamt1, recdate1) values "
       "(1, 1, 1, '20240630', 10, 'B1', '20240511', 1000, 30, 0, ''), "
       "(2, 1, 2, '20240630', 10, '', '', 0, 0, 100, '20240601'), "
       "(3, 1, 1, '20240630', 10, 'B2', '20240601', 1000, 0, 0, ''), "
       "(4, 1, 2, '20240630', 10, '', '', 0, 0, 100, '20240620'), "
       "(5, 1, 1, '20240715', 10, 'B3', '20240601', 1000, 0, 0, ''), "
       "(6, 1, 2, '20240715', 10, '', '', 0, 0, 100, ''), "
       "(7, 1, 2, '20240715', 10, '', '', 0, 0, 100, '20240620')");
    const MemoLines l = loadMemoLines(db(), 1, MemoView::Entry);
    ASSERT_TRUE(l.ok) << l.statement.toStdString();
    const struct {
        const char *bndt, *recdate1;
        int days;
    } want[] = {{"20240511", "", 21}, {"", "20240601", 30}, {"20240601", "", 30}, {"", "20240620", 11},
                {"20240601", "", 45}, {"", "", 1},          {"", "20240620", 26}};
    ASSERT_EQ(l.lines.size(), qsizetype(std::size(want)));
    for (qsizetype i = 0; i < l.lines.size(); ++i) {
        const MemoLine& m = l.lines[i];
        EXPECT_EQ(m.bndt, QLatin1String(want[i].bndt)) << i;
        EXPECT_EQ(m.recdate1, QLatin1String(want[i].recdate1)) << i;
        EXPECT_EQ(m.days, want[i].days) << i;
    }
}

TEST_F(MemoTest, DefaultsReadOnlyTheBookBranchAndYear)
{
    // With no memo stored the serial starts at 1, and the last date is invalid rather than some
    // default day.
    MemoDefaults d = memoDefaults(db(), 3, 1, QDate(2024, 4, 1), QDate(2025, 3, 31));
    EXPECT_EQ(d.slno, 1);
    EXPECT_FALSE(d.lastDate.isValid());
    // Rows 4, 5 and 6 have higher serials but belong to another book, another branch and the year
    // before. Row 3 has no serial at all, which must not upset the search for the highest.
    ok("insert into tdrnh (uid, id_mbook, id_mbrnch, slno, date, id_mas) values "
       "(1, 3, 1, 4, '20240510', 10), (2, 3, 1, 2, '20240601', 11), (3, 3, 1, NULL, '20240601', 10), "
       "(4, 4, 1, 50, '20240701', 10), (5, 3, 2, 60, '20240701', 10), (6, 3, 1, 70, '20240320', 10)");
    d = memoDefaults(db(), 3, 1, QDate(2024, 4, 1), QDate(2025, 3, 31));
    // The highest serial in scope is 4, on the oldest of the three memos, so the next number does
    // not come from the latest memo.
    EXPECT_EQ(d.slno, 5);
    EXPECT_EQ(d.lastDate, QDate(2024, 6, 1));
    // Rows 2 and 3 share the latest date; the party comes from row 2, the one with a serial.
    EXPECT_EQ(d.lastParty, 11);
}

TEST_F(MemoTest, HeaderInsertWithAuditIsOneStep)
{
    MemoHeader h;
    h.book = 3;
    h.branch = 1;
    h.slno = 7;
    h.date = kMemo;
    h.party = 10;
    h.agent = 2;
    h.drcode = 11;
    h.drtype = 1;
    h.user = QStringLiteral("000002");
    const MemoResult r = insertMemoHeader(db(), h);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // The header fields come back as given, the user with its leading zeros. The fields not set
    // here, autogen, cbkuid and the amount, are stored as zeros rather than NULL, which concat_ws
    // would silently skip.
    EXPECT_EQ(one(QStringLiteral("select concat_ws('|', id_mbook, id_mbrnch, slno, date, id_mas, id_magt, id_drcode, drtype, autogen, "
                                 "cbkuid, amt, id_uadd) from tdrnh where uid = %1")
                      .arg(r.uid)),
              QStringLiteral("3|1|7|20240630|10|2|11|1|0|0|0.00|000002"));
    // The time of adding is a Unix time; the bound lies in November 2023, so a stamp left at 0
    // fails.
    EXPECT_GT(one(QStringLiteral("select uaddtime from tdrnh where uid = %1").arg(r.uid)).toLongLong(), 1700000000);
    // The serial just stored counts as used within the year, and the next one is still free.
    EXPECT_TRUE(memoSerialUsed(db(), h, QDate(2024, 4, 1), QDate(2025, 3, 31), nullptr));
    h.slno = 8;
    EXPECT_FALSE(memoSerialUsed(db(), h, QDate(2024, 4, 1), QDate(2025, 3, 31), nullptr));

    // The audit update refused: the insert goes with it.
    ok("CREATE TRIGGER refuse_it BEFORE UPDATE ON tdrnh FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no audit'");
    // The trigger refuses updates alone, so the insert itself succeeds and the failure comes in
    // the step after it. Both must be in one transaction for the new row to vanish.
    const MemoResult f = insertMemoHeader(db(), h);
    EXPECT_FALSE(f.ok);
    EXPECT_EQ(f.title, QStringLiteral("Server Error"));
    // The server's own wording reaches the caller inside the message.
    EXPECT_TRUE(f.message.contains(QStringLiteral("no audit")));
    // The one row is the memo saved before the trigger was made.
    EXPECT_EQ(one("select count(*) from tdrnh"), QStringLiteral("1"));
}

// The serial of a first save under the book's lock: two desktops saving the proposal 1 at once
// store 1 and 2; a typed serial another memo of the year has is refused unless confirmed, and
// the refusal stores nothing.
TEST_F(MemoTest, SerialIsTakenUnderTheBooksLock)
{
    // QProcess can be neither copied nor moved, so the vector holds pointers. Separate processes
    // give the savers connections of their own, which a lock needs to be tested at all.
    std::vector<std::unique_ptr<QProcess>> savers;
    for (int i = 0; i < 2; ++i) {
        savers.push_back(std::make_unique<QProcess>());
        savers.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Both are started before either is waited for, so that their saves can overlap. What a
        // saver writes to its error channel shows in this test's output.
        savers.back()->start(QStringLiteral(MEMO_SAVER), {zavtest::dsnPath(), ctx().compdatabase, QStringLiteral("1"), QStringLiteral("400")});
    }
    for (auto& p : savers) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0);
    }
    // The order of the two is open, so just the set of serials is compared: no duplicate and no
    // gap.
    EXPECT_EQ(one("select group_concat(slno order by slno) from tdrnh"), QStringLiteral("1,2"));

    MemoHeader h;
    h.book = 3;
    h.branch = 1;
    h.date = kMemo;
    h.party = 11;
    h.agent = 2;
    h.yearFrom = QDate(2024, 4, 1);
    h.yearTo = QDate(2025, 3, 31);
    // A serial that differs from the proposal was chosen by the user, so a clash is reported. The
    // savers above kept their proposal, and there the second was moved on to 2 without a question.
    h.proposed = 3;
    h.slno = 2;    // typed over the proposal
    const MemoResult taken = insertMemoHeader(db(), h);
    EXPECT_FALSE(taken.ok);
    // serialTaken lets the caller tell a clash, which can be confirmed, from a server error.
    EXPECT_TRUE(taken.serialTaken);
    EXPECT_EQ(taken.message, kMemoSerialTaken);
    // Two memos with serials adding up to 3 are the savers' own; the refused header left no row.
    EXPECT_EQ(one("select concat(count(*), ' ', sum(slno)) from tdrnh"), QStringLiteral("2 3"));
    // With the confirmation the duplicate is stored under the typed number, not renumbered.
    h.serialConfirmed = true;
    const MemoResult kept = insertMemoHeader(db(), h);
    ASSERT_TRUE(kept.ok) << kept.message.toStdString();
    EXPECT_EQ(kept.slno, 2);
    // A serial of another year is free.
    h.serialConfirmed = false;
    // The header keeps its date of 30 June 2024. It is the year given here that bounds the search,
    // and no stored memo is dated inside it.
    h.yearFrom = QDate(2025, 4, 1);
    h.yearTo = QDate(2026, 3, 31);
    EXPECT_TRUE(insertMemoHeader(db(), h).ok);
    EXPECT_EQ(one("select group_concat(slno order by uid) from tdrnh"), QStringLiteral("1,2,2,2"));
}

// A caller that gives no year fields has its serial tested in the company-year all the same.
TEST_F(MemoTest, ATakenSerialIsRefusedWithoutTheYearFields)
{
    // The header below leaves yearFrom and yearTo unset, so the bounds for the serial test have to
    // come from the context.
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    // 10 May lies inside the year but is not the new memo's date, so the clash is found over the
    // whole year, not on one day.
    ok("insert into tdrnh (uid, id_mbook, id_mbrnch, slno, date, id_mas) values (1, 3, 1, 5, '20240510', 10)");
    MemoHeader h;
    h.book = 3;
    h.branch = 1;
    h.slno = 5;
    h.date = kMemo;
    h.party = 11;
    const MemoResult taken = insertMemoHeader(db(), h);
    EXPECT_FALSE(taken.ok);
    EXPECT_TRUE(taken.serialTaken);
    EXPECT_EQ(taken.message, kMemoSerialTaken);
    EXPECT_EQ(one("select count(*) from tdrnh"), QStringLiteral("1"));
    // A free serial passes without a confirmation, which shows that the missing year fields do not
    // themselves cause a refusal.
    h.slno = 6;
    ASSERT_TRUE(insertMemoHeader(db(), h).ok);
    EXPECT_EQ(one("select group_concat(slno order by uid) from tdrnh"), QStringLiteral("5,6"));
}

TEST_F(MemoTest, TotalsRoundToRupeesAndCopyTheHeaderIntoLines)
{
    // The net amount is the sum rounded to whole rupees, and roamt is what rounding added. 200.50
    // goes up to 201.00 with 0.50, and 10.20 goes down to 10.00 with -0.20.
    struct Case {
        const char* amounts;
        const char* amt;
        const char* netamt;
        const char* roamt;
    } cases[] = {
        {"1000.40, 500.20", "1500.60", "1501.00", "0.40"},
        {"100.25, 100.25", "200.50", "201.00", "0.50"},
        {"10.20", "10.20", "10.00", "-0.20"},
    };
    for (const Case& c : cases) {
        // The cases reuse memo 1, so header and lines of the case before must go first.
        ok("delete from tdrnh");
        ok("delete from tdrnl");
        memo();
        int euid = 0;
        // The lines get a wrong date and zero ids on purpose, so that the copy from the header is
        // visible.
        for (const QString& a : QString::fromLatin1(c.amounts).split(QStringLiteral(", ")))
            ok(QStringLiteral("insert into tdrnl (euid, uid, enttype, amt, date, id_mbook, id_mas, id_magt) values (%1, 1, 1, %2, '20240101', 0, 0, 0)")
                   .arg(QString::number(++euid), a));
        // The values are the memo's uid, its two remarks and the choice of the separate method.
        // The apostrophe would end the SQL text early if it were not escaped.
        const MemoTotals t = runMemoTotals(db(), {1, QStringLiteral("FIRST"), QStringLiteral("SECOND O'NEIL"), false});
        ASSERT_TRUE(t.ok) << t.message.toStdString();
        EXPECT_EQ(one("select concat_ws('|', amt, netamt, roamt, remark, remarkb) from tdrnh where uid = 1"),
                  QStringLiteral("%1|%2|%3|FIRST|SECOND O'NEIL").arg(QLatin1String(c.amt), QLatin1String(c.netamt), QLatin1String(c.roamt)))
            << c.amounts;
        // Distinct folds the lines into one value if all agree, so a single line left without the
        // header's values would add a second entry.
        EXPECT_EQ(one("select group_concat(distinct concat_ws('|', date, id_mbook, id_mas, id_magt)) from tdrnl where uid = 1"),
                  QStringLiteral("20240630|3|10|2"));
    }
}

TEST_F(MemoTest, SeparateMethodPutsTheMemoAmountOnTheLastLine)
{
    memo();
    // The lines start with figures in short, interest and amt that the step must replace, not add
    // to.
    ok("insert into tdrnl (euid, uid, enttype, date, id_mas, bn, bndt, bnamt, crdays, discper, discr, short, interest, amt) values "
       "(1, 1, 1, '20240630', 10, 'B1', '20240511', 10000, 30, 2, 100, 10, 5, 15), "
       "(2, 1, 1, '20240630', 10, 'B2', '20240620', 5000, 0, 0, 0, 20, 5, 25), "
       "(3, 1, 2, '20240630', 10, '', '', 0, 0, 0, 0, 0, 0, 0)");
    ok("update tdrnl set recamt1 = 4000, recdate1 = '20240610' where euid = 3");
    // Interest 102.90 + 27.50 - 42.00 = 88.40; short 15,000 - 4,000; less 100 of discount.
    const MemoTotals t = runMemoTotals(db(), {1, {}, {}, true});
    ASSERT_TRUE(t.ok) << t.message.toStdString();
    // All lines but the last are set to zero, so the memo's figures appear once. 11,000 + 88.40 -
    // 100 = 10,988.40, and the line stores it rounded as 10,988.00.
    EXPECT_EQ(one("select group_concat(concat_ws('/', short, interest, amt) order by euid separator ' ') from tdrnl"),
              QStringLiteral("0.00/0.00/0.00 0.00/0.00/0.00 11000.00/88.40/10988.00"));
    // The line amount is already whole, so the header has nothing left to round.
    EXPECT_EQ(one("select concat_ws('|', amt, netamt, roamt) from tdrnh where uid = 1"), QStringLiteral("10988.00|10988.00|0.00"));

    // A combined line keeps every line's amount; the header holds their rounded sum.
    ok("update tdrnl set enttype = 0, amt = 100.30 where euid = 1");
    ok("update tdrnl set amt = 50 where euid = 2");
    ok("update tdrnl set amt = 0 where euid = 3");
    // The separate method is asked for again, yet one combined line is enough to keep the amounts
    // where they are. 100.30 + 50 = 150.30 rounds to 150.00 with -0.30.
    const MemoTotals k = runMemoTotals(db(), {1, {}, {}, true});
    ASSERT_TRUE(k.ok);
    EXPECT_EQ(one("select group_concat(amt order by euid separator ' ') from tdrnl"), QStringLiteral("100.30 50.00 0.00"));
    EXPECT_EQ(one("select concat_ws('|', amt, netamt, roamt) from tdrnh where uid = 1"), QStringLiteral("150.30|150.00|-0.30"));
}

TEST_F(MemoTest, RefusedHeaderUpdateLeavesHeaderAndLinesAndIsLogged)
{
    memo();
    ok("update tdrnh set amt = 5, remark = 'OLD' where uid = 1");
    // The date, party and amount differ from what a successful run would leave, so any change made
    // to the line before the refusal would show.
    ok("insert into tdrnl (euid, uid, enttype, amt, date, id_mas) values (1, 1, 1, 40, '20240101', 11)");
    ok("CREATE TRIGGER refuse_it BEFORE UPDATE ON tdrnh FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
    const MemoTotals t = runMemoTotals(db(), {1, QStringLiteral("NEW"), {}, true});
    EXPECT_FALSE(t.ok);
    // The user sees a fixed text without the server's reason; the failed statement goes to the log
    // instead.
    EXPECT_EQ(t.message, QStringLiteral("Error in Saving Naration, please retype naration "));
    EXPECT_EQ(t.title, QStringLiteral("Server Error"));
    EXPECT_EQ(one("select concat_ws('|', amt, remark) from tdrnh"), QStringLiteral("5.00|OLD"));
    // The line is untouched too: neither the copy from the header nor the separate method's zeros
    // may remain after the refusal.
    EXPECT_EQ(one("select concat_ws('|', amt, date, id_mas) from tdrnl"), QStringLiteral("40.00|20240101|11"));
    QFile log(QDir(dir.path()).filePath(QStringLiteral("logdata.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    // The log entry joins the source, the message and the start of the SQL, so the failed update
    // can be found later.
    EXPECT_TRUE(logged.contains(QStringLiteral("Dr.Note : Error in Saving Naration, please retype naration update tdrnh set remark = 'NEW'")))
        << logged.toStdString();
}

TEST_F(MemoTest, LineDeleteKeepsTheOnlyLineAndMemosGoWhole)
{
    memo(1);
    memo(2);
    // Memo 1 has two lines and memo 2 has one, which gives both a line that may go and one that
    // may not.
    ok("insert into tdrnl (euid, uid, amt) values (1, 1, 10), (2, 1, 20), (3, 2, 30)");
    bool only = false;
    MemoResult r = deleteMemoLine(db(), 2, 3, &only);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(only);
    // The flag is still true from the call before, so this also checks that the function resets
    // it.
    r = deleteMemoLine(db(), 1, 3, &only);   // a line of another memo
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(only);
    r = deleteMemoLine(db(), 1, 2, &only);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(one("select group_concat(euid order by euid) from tdrnl"), QStringLiteral("1,3"));

    // A memo with a line stays; one without lines goes; deleting a memo takes its lines.
    QString why;
    // Finding lines is no failure: the call returns true and leaves the memo in place, so the
    // count has to be checked as well.
    EXPECT_TRUE(dropMemoWithoutLines(db(), 1, &why));
    EXPECT_EQ(one("select count(*) from tdrnh where uid = 1"), QStringLiteral("1"));
    ok("delete from tdrnl where uid = 1");
    EXPECT_TRUE(dropMemoWithoutLines(db(), 1, &why)) << why.toStdString();
    EXPECT_EQ(one("select count(*) from tdrnh where uid = 1"), QStringLiteral("0"));
    EXPECT_TRUE(deleteMemo(db(), 2, &why));
    // Adding both counts shows in one value that neither a header nor an orphaned line is left.
    EXPECT_EQ(one("select (select count(*) from tdrnh) + (select count(*) from tdrnl)"), QStringLiteral("0"));
    // Deleting a memo that no longer exists is reported as a failure, unlike dropping one that
    // still has lines.
    EXPECT_FALSE(deleteMemo(db(), 2, &why));
}
