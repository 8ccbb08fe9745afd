// Journal vouchers on the real server: the lines, their ledger and bill-wise rows, the numbers,
// edits, a failure in the middle of a save, two desktops saving at once, and the delete.
#include "catalogue.h"
#include "journal.h"
#include "registry.h"
#include "resultset.h"
#include "testdb.h"
#include <QProcess>
#include <functional>
#include <memory>
#include <vector>

namespace {

// These ids must match the mas rows that SetUp inserts. They also appear as bare numbers in the
// expected texts, as in 20:-200.00, so a changed id has to be changed there as well.
enum : qint64 { PARTY = 1, SUPPLIER = 2, EXPENSE = 3, DISC = 20, DISCR = 21, INTR = 22, INTRP = 23, TDSAC = 26, OWNDISC = 27 };
enum : qint64 { JB1 = 7, JB2 = 8 };
// The save is never handed the lines or the bills: JournalSave carries no rows, so they have to
// stand in work sets of exactly these names before saveJournal runs.
const QString kLines = QStringLiteral("CrsrJrnlList");
const QString kBills = QStringLiteral("CrsrOlgr");

QString Q(const char* s) { return QString::fromLatin1(s); }
// Amounts go from text to Decimal without passing through a double, so 999.99 stays exactly that
// when totals are compared.
Decimal amount(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }
// The lines a desktop opened: id and amount as read.
using Stored = QHash<qint64, Decimal>;

// Tests fill this by position, so the order of the fields matters: intr comes last, after tds,
// tdsac and desa. The sign of amt gives the side, with -1000 stored as a debit (D) and 1000 as a
// credit (C). Amounts default to the text 0 because lines() parses each of them.
struct LineSpec {
    qint64 id;
    qint64 account;
    const char* amt;
    const char* disc = "0";
    const char* tds = "0";
    qint64 tdsac = 0;
    const char* desa = "";
    const char* intr = "0";
};

} // namespace

// Fixture with two journal books, a cash book, the accounts and the two work sets. A test fills
// the sets through lines() or reload(), calls save(), then compares the tables as one text.
class JournalTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "mbook", "tjll", "zlgr", "olgr"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // A test that stops at a failed ASSERT can leave this trigger behind, and it would refuse
        // the SUPPLIER ledger rows of later tests. It is therefore dropped both here and in
        // TearDown.
        ok("DROP TRIGGER IF EXISTS zlgr_refuse");
        ok("INSERT INTO mas (id, name, outvw) VALUES (1,'PARTY A',1),(2,'SUPPLIER S',0),(3,'EXPENSES',0),(20,'DISC',0),"
           "(21,'DISC RECD',0),(22,'INTR',0),(23,'INTR PAID',0),(26,'TDS A/C',0),(27,'OWN DISC',0)");
        ok("INSERT INTO mbook (id, book, type, name) VALUES (7,'JRN','J','JOURNAL'),(8,'JR2','J','JOURNAL 2'),(9,'CSH','C','CASH')");
        // The discount and interest accounts by side: a discount on a credit line posts to 20 and
        // on a debit line to 21, and interest on a debit line posts to 23.
        const std::pair<const char*, qint64> accounts[] = {{"cddisc", DISC}, {"cddiscr", DISCR}, {"cdintr", INTR}, {"cdintrp", INTRP}};
        for (const auto& [n, id] : accounts) setSetting(QLatin1String(n), SettingValue::account(id));
        // Both switches start off for each test, since the expected rows depend on it. The
        // discount test turns DISCINCBJ on for its last part.
        for (const char* n : {"DISCINCBJ", "PAYDIS_CBJ"}) setSetting(QLatin1String(n), SettingValue::yesNo(false));
        ctx().branchcode = Q("1");
        // This is the user the tests expect as the adder of a new journal and as the editor of a
        // changed one. It differs from the U0 that save() passes, so the two can be told apart.
        ctx().authusercode = Q("U1");
        creatCursor(kLines, Q("tjll"));
        creatCursor(kBills, Q("olgr"));
    }
    void TearDown() override
    {
        // The trigger and the work sets are cleared before the base class tears down, while the
        // test's connection can still be used.
        ok("DROP TRIGGER IF EXISTS zlgr_refuse");
        unUSE(kLines);
        unUSE(kBills);
        DbTest::TearDown();
    }
    // Replaces whatever the line set holds, so an empty list just empties it. Unsaved lines carry
    // temporary ids from 900000001 up, and the save swaps them for the server's ids. Columns not
    // named here, such as id_discac, have to be set by the test afterwards.
    void lines(std::initializer_list<LineSpec> specs)
    {
        ResultSet* r = rs(kLines);
        r->zap();
        for (const LineSpec& l : specs)
            r->append({{Q("euid"), l.id}, {Q("id_mas"), l.account}, {Q("amt"), QVariant::fromValue(amount(l.amt))},
                       {Q("disc"), QVariant::fromValue(amount(l.disc))},
                       {Q("intrs"), QVariant::fromValue(amount(l.intr))},
                       {Q("tds"), QVariant::fromValue(amount(l.tds))}, {Q("id_tdsac"), l.tdsac},
                       {Q("desa"), QLatin1String(l.desa)}, {Q("id_mbrnch"), 1}});
    }
    // Reads the stored journal back into the work sets, as the entry does.
    Stored reload(qint64 uid)
    {
        lines({});
        // The order by euid matters: tests pick lines with go(1) and go(2) and count on the first
        // stored line coming first.
        EXPECT_GE(db()->query(QStringLiteral("SELECT * FROM tjll WHERE uid=%1 ORDER BY euid").arg(uid), Q("jrnlback")), 0);
        EXPECT_TRUE(ScaGatAll(Q("jrnlback"), kLines));
        // The bills query below uses the same cursor name again, so this one is closed first.
        unUSE(Q("jrnlback"));
        rs(kBills)->zap();
        // A bill row belongs to a line when its uid is the line's euid and the book is the same.
        // The id alone is not enough, because other books' rows in olgr can carry the same number.
        EXPECT_GE(db()->query(QStringLiteral("SELECT o.* FROM olgr o JOIN tjll t ON o.uid=t.euid AND o.id_mbook=t.id_mbook WHERE t.uid=%1")
                                  .arg(uid),
                              Q("jrnlback")),
                  0);
        EXPECT_TRUE(ScaGatAll(Q("jrnlback"), kBills));
        unUSE(Q("jrnlback"));
        // The returned map is the snapshot an edit passes back as stored, which lets the save tell
        // whether the journal has changed since it was opened. It must be taken before a test
        // alters the lines.
        Stored ids;
        ResultSet* r = rs(kLines);
        for (r->first(); !r->eof(); r->skip()) ids.insert(r->integer(Q("euid")), r->num(Q("amt")).rounded(2));
        return ids;
    }
    // A uid of 0 saves a new journal; an edit passes the journal's uid and the snapshot from
    // reload(). The dvn is a proposal, and the number really used comes back in the result.
    // addUser and addTime show up only in edits: a new journal is stamped with the current user,
    // U1.
    JournalSaved save(qint64 uid = 0, qint64 dvn = 1, const Stored& stored = {}, qint64 book = JB1)
    {
        JournalSave s;
        s.book = book;
        s.uid = uid;
        s.date = QDate(2024, 5, 10);
        s.dvn = dvn;
        s.stored = stored;
        s.addUser = Q("U0");
        s.addTime = Q("1700000000");
        return saveJournal(s);
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    QString zlgr()
    {
        // One text for the whole ledger in posting order, each row as
        // account:amount:side:narration:entidx, for example 20:-200.00:D:PARTY A:2. GROUP_CONCAT
        // over no rows gives NULL, which IFNULL turns into an empty text.
        return text(Q("SELECT IFNULL(GROUP_CONCAT(CONCAT(id_mas,':',amt,':',cd,':',TRIM(desa),':',entidx) ORDER BY euid SEPARATOR ' | '),'') "
                      "FROM zlgr"));
    }
    // Rows in tjll, zlgr and olgr, in that order: 2/2/0 is a journal of two lines with two ledger
    // rows and no bills.
    QString counts() { return text(Q("SELECT CONCAT((SELECT COUNT(*) FROM tjll),'/',(SELECT COUNT(*) FROM zlgr),'/',(SELECT COUNT(*) FROM olgr))")); }
};

TEST_F(JournalTest, TwoLinesShareTheFirstLineIdAndPostUnderTheirOwn)
{
    lines({{900000001, EXPENSE, "-1000"}, {900000002, SUPPLIER, "1000"}});
    const JournalSaved r = save();
    ASSERT_EQ(r.result, JournalSaved::Saved);
    // Read from the table rather than assumed to be 1, because DELETE empties a table without
    // restarting its automatic ids.
    const qint64 first = db()->scalar(Q("SELECT MIN(euid) FROM tjll")).toLongLong();
    EXPECT_EQ(r.uid, first);
    EXPECT_EQ(text(Q("SELECT GROUP_CONCAT(CONCAT(uid=") + QString::number(first) + Q(",':',cd,':',amt,':',date,':',dvn) ORDER BY euid) FROM tjll")),
              Q("1:D:-1000.00:20240510:1,1:C:1000.00:20240510:1"));
    // The join finds a ledger row by its own line's euid. Were both rows posted under the
    // journal's shared uid, the second would join to the first line and show the wrong amount.
    EXPECT_EQ(text(Q("SELECT GROUP_CONCAT(CONCAT(z.amt,':',z.uid=t.euid,':',z.uid_pstunq=t.euid,':',z.vn,':',z.id_pstbook) ORDER BY z.euid) "
                     "FROM zlgr z JOIN tjll t ON t.euid=z.uid")),
              Q("-1000.00:1:1:1:7,1000.00:1:1:1:7"));
    EXPECT_EQ(text(Q("SELECT CONCAT(id_uadd,':',uaddtime<>'',':',id_uedit,':',uedittime) FROM tjll LIMIT 1")), Q("U1:1::"));
}

TEST_F(JournalTest, DiscountInterestAndTdsPostTheirPairs)
{
    const struct {
        const char* name;
        LineSpec line;
        LineSpec other;
        const char* rows;
    } cases[] = {
        {"credit with discount", {900000001, PARTY, "10000", "200"}, {900000002, EXPENSE, "-10000"},
         "1:10000.00:C::0 | 1:200.00:C:DISCOUNT A/C:2 | 20:-200.00:D:PARTY A:2 | 3:-10000.00:D::0"},
        {"debit with TDS", {900000001, PARTY, "-5000", "0", "50", TDSAC}, {900000002, EXPENSE, "5000"},
         "1:-5000.00:D::0 | 1:-50.00:D:T.D.S. vide V.N. 4:2 | 26:50.00:C:PARTY A:2 | 3:5000.00:C::0"},
        {"debit with discount and interest", {900000001, PARTY, "-700", "10", "0", 0, "", "5"}, {900000002, EXPENSE, "700"},
         "1:-700.00:D::0 | 1:-10.00:D:DISCOUNT A/C:2 | 21:10.00:C:PARTY A:2 | 1:5.00:C:INTEREST A/C:2 | 23:-5.00:D:PARTY A:2 | "
         "3:700.00:C::0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is saved as number 4, which the TDS narration quotes. With the last case's
        // journal still stored, 4 would be taken and the save would move on to another number.
        ok("DELETE FROM tjll");
        ok("DELETE FROM zlgr");
        lines({c.line, c.other});
        ASSERT_EQ(save(0, 4).result, JournalSaved::Saved);
        EXPECT_EQ(zlgr(), QLatin1String(c.rows));
        EXPECT_EQ(text(Q("SELECT CAST(SUM(amt) AS CHAR) FROM zlgr")), Q("0.00"));
    }
    // With DISCINCBJ the discount falls on the line's own discount account.
    setSetting(Q("DISCINCBJ"), SettingValue::yesNo(true));
    ok("DELETE FROM tjll");
    ok("DELETE FROM zlgr");
    lines({{900000001, PARTY, "10000", "200"}, {900000002, EXPENSE, "-10000"}});
    rs(kLines)->go(1);
    // Set after lines() because LineSpec has no field for it. Rows count from 1, so this is the
    // party line with the discount.
    rs(kLines)->setValue(Q("id_discac"), OWNDISC);
    ASSERT_EQ(save().result, JournalSaved::Saved);
    EXPECT_EQ(text(Q("SELECT id_mas FROM zlgr WHERE amt=-200")), Q("27"));
}

TEST_F(JournalTest, TotalsAreComparedToThePaisa)
{
    // One paisa apart, the smallest difference the save must still refuse.
    lines({{900000001, EXPENSE, "-1000.00"}, {900000002, SUPPLIER, "999.99"}});
    EXPECT_EQ(save().result, JournalSaved::Refused);
    EXPECT_EQ(responder.texts(), QStringList{journal::kMismatch});
    EXPECT_EQ(counts(), Q("0/0/0"));
    // 0.1 + 0.2 is 0.3 to the paisa.
    lines({{900000001, EXPENSE, "0.10"}, {900000002, EXPENSE, "0.20"}, {900000003, SUPPLIER, "-0.30"}});
    // In binary floating point 0.1 + 0.2 comes to slightly more than 0.3, so a total kept in
    // doubles and compared exactly would refuse this journal.
    EXPECT_EQ(save().result, JournalSaved::Saved);
    EXPECT_EQ(counts(), Q("3/3/0"));
    // A line with amount 0 is not stored. With no other line there is nothing to save, which is a
    // result of its own and not a refusal.
    lines({{900000001, EXPENSE, "0"}});
    EXPECT_EQ(save().result, JournalSaved::Nothing);
}

TEST_F(JournalTest, EditsKeepTheJournalAndItsAdder)
{
    lines({{900000001, EXPENSE, "-1000"}, {900000002, SUPPLIER, "600"}, {900000003, PARTY, "400"}});
    ResultSet* b = rs(kBills);
    // The bill points to its line by the temporary id 900000003. The save must rewrite that to the
    // id the server gives the line, or the bill would belong to no line.
    b->append({{Q("uid"), 900000003}, {Q("id_mbook"), JB1}, {Q("id_mas"), PARTY}, {Q("amt"), QVariant::fromValue(Decimal(400))},
               {Q("bn"), Q("55")}, {Q("bndt"), Q("20240401")}, {Q("cd"), Q("C")}});
    const JournalSaved first = save();
    ASSERT_EQ(first.result, JournalSaved::Saved);
    EXPECT_EQ(counts(), Q("3/3/1"));
    EXPECT_EQ(text(Q("SELECT o.uid=t.euid FROM olgr o JOIN tjll t ON t.id_mas=1")), Q("1"));
    const QString before = text(Q("SELECT GROUP_CONCAT(CONCAT(id_mas,':',amt) ORDER BY euid) FROM zlgr"));

    // Saved unchanged: one set of rows, the adder kept, the editor set.
    Stored stored = reload(first.uid);
    // The edit has to replace the old ledger and bill rows rather than add to them: doubled rows
    // would show as 3/6/2.
    ASSERT_EQ(save(first.uid, 1, stored).result, JournalSaved::Saved);
    EXPECT_EQ(counts(), Q("3/3/1"));
    EXPECT_EQ(text(Q("SELECT GROUP_CONCAT(CONCAT(id_mas,':',amt) ORDER BY euid) FROM zlgr")), before);
    // The first save stamped U1 as adder. An edit writes the adder and time handed to it, here U0
    // and 1700000000, and puts the current user in the editor's columns.
    EXPECT_EQ(text(Q("SELECT CONCAT(id_uadd,':',uaddtime,':',id_uedit,':',uedittime<>'') FROM tjll LIMIT 1")), Q("U0:1700000000:U1:1"));

    // The first line removed (amount 0), a new line added: the others keep the journal's uid.
    stored = reload(first.uid);
    ResultSet* r = rs(kLines);
    // The removed line is the one whose euid is the journal's uid. What remains still balances:
    // -600 + 400 + 200 = 0.
    r->go(1);
    r->setValue(Q("amt"), QVariant::fromValue(Decimal()));
    r->go(2);
    r->setValue(Q("amt"), QVariant::fromValue(Decimal(-600)));
    r->append({{Q("euid"), 900000001}, {Q("id_mas"), SUPPLIER}, {Q("amt"), QVariant::fromValue(Decimal(200))}, {Q("id_mbrnch"), 1}});
    ASSERT_EQ(save(first.uid, 1, stored).result, JournalSaved::Saved);
    EXPECT_EQ(text(Q("SELECT CONCAT(COUNT(*),':',MIN(uid)=MAX(uid),':',MIN(uid)) FROM tjll")), Q("3:1:") + QString::number(first.uid));
    // No line has the journal's uid as its own id any more, yet the remaining lines still share
    // it. Code that looks for a journal must therefore search by uid and not by euid.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM tjll WHERE euid=%1").arg(first.uid)), Q("0"));
    EXPECT_EQ(text(Q("SELECT CAST(SUM(amt) AS CHAR) FROM zlgr")), Q("0.00"));
    EXPECT_EQ(counts(), Q("3/3/1"));
}

TEST_F(JournalTest, AJournalChangedOnAnotherDesktopRefusesTheSaveOfTheOneOpenedBefore)
{
    // Desktop A's save after both opened the journal PARTY -1000 / SUPPLIER +1000.
    const struct {
        const char* name;
        std::function<void(ResultSet*)> change;
        const char* stored;
    } cases[] = {
        {"party changed and a line added",
         [](ResultSet* r) {
             r->go(1);
             r->setValue(Q("amt"), QVariant::fromValue(Decimal(-1500)));
             r->append({{Q("euid"), 900000001}, {Q("id_mas"), EXPENSE}, {Q("amt"), QVariant::fromValue(Decimal(500))}, {Q("id_mbrnch"), 1}});
         },
         "1:-1500.00,2:1000.00,3:500.00"},
        {"both amounts changed",
         [](ResultSet* r) {
             r->go(1);
             r->setValue(Q("amt"), QVariant::fromValue(Decimal(-900)));
             r->go(2);
             r->setValue(Q("amt"), QVariant::fromValue(Decimal(900)));
         },
         "1:-900.00,2:900.00"},
        {"a line removed and another added",
         [](ResultSet* r) {
             r->go(2);
             r->setValue(Q("amt"), QVariant::fromValue(Decimal()));
             r->append({{Q("euid"), 900000001}, {Q("id_mas"), EXPENSE}, {Q("amt"), QVariant::fromValue(Decimal(1000))}, {Q("id_mbrnch"), 1}});
         },
         "1:-1000.00,3:1000.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"tjll", "zlgr", "olgr"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        lines({{900000001, PARTY, "-1000"}, {900000002, SUPPLIER, "1000"}});
        const JournalSaved first = save();
        ASSERT_EQ(first.result, JournalSaved::Saved);
        // One process plays both desktops. B's snapshot is taken before A saves, so it still holds
        // -1000 and 1000 when B comes to save.
        const Stored openedByB = reload(first.uid);
        const qint64 party = db()->scalar(Q("SELECT euid FROM tjll WHERE id_mas=1")).toLongLong();
        const qint64 supplier = db()->scalar(Q("SELECT euid FROM tjll WHERE id_mas=2")).toLongLong();

        const Stored openedByA = reload(first.uid);
        c.change(rs(kLines));
        ASSERT_EQ(save(first.uid, 1, openedByA).result, JournalSaved::Saved);
        const QString afterA = text(Q("SELECT GROUP_CONCAT(CONCAT(id_mas,':',amt) ORDER BY id_mas) FROM tjll"));
        ASSERT_EQ(afterA, Q(c.stored));
        const QString ledgerA = zlgr();

        // B saves its two lines as -1200 / +1200: refused, nothing written, its lines kept.
        rs(kBills)->zap();
        // The work set still holds A's lines, so B's are put in by hand under the ids B had read.
        ResultSet* r = rs(kLines);
        r->zap();
        r->append({{Q("euid"), party}, {Q("id_mas"), PARTY}, {Q("amt"), QVariant::fromValue(Decimal(-1200))}, {Q("id_mbrnch"), 1}});
        r->append({{Q("euid"), supplier}, {Q("id_mas"), SUPPLIER}, {Q("amt"), QVariant::fromValue(Decimal(1200))}, {Q("id_mbrnch"), 1}});
        responder.clear();
        EXPECT_EQ(save(first.uid, 1, openedByB).result, JournalSaved::Refused);
        EXPECT_EQ(responder.texts(), QStringList{journal::kChangedElsewhere});
        EXPECT_EQ(text(Q("SELECT GROUP_CONCAT(CONCAT(id_mas,':',amt) ORDER BY id_mas) FROM tjll")), afterA);
        EXPECT_EQ(zlgr(), ledgerA);
        // Writing B's two lines over A's would leave the 500 line of the first case in place, and
        // the sum would be 500.00 instead of 0.00.
        EXPECT_EQ(text(Q("SELECT CONCAT(CAST(SUM(amt) AS CHAR),'/',(SELECT CAST(SUM(amt) AS CHAR) FROM zlgr)) FROM tjll")), Q("0.00/0.00"));
        // A refusal leaves the typed lines in the work set, so the user does not have to enter
        // them again.
        EXPECT_EQ(journalTotals(kLines).debit, Decimal(1200));
        EXPECT_EQ(r->rowCount(), 2);
    }
}

TEST_F(JournalTest, AStoredIdOfTheTemporaryRangeRefusesTheSave)
{
    lines({{900000005, EXPENSE, "-10"}, {900000006, SUPPLIER, "10"}});
    // Ids from 900000000 up mark unsaved lines, so a stored line with such an id could not be told
    // from a new one. Journal 77 does not exist either, which is why the message is checked as
    // well as the result.
    EXPECT_EQ(save(77, 1, {{900000005, Decimal(-10)}}).result, JournalSaved::Refused);
    EXPECT_EQ(counts(), Q("0/0/0"));
    EXPECT_TRUE(responder.sawText(Q("900000000 or more")));
}

TEST_F(JournalTest, AFailedLedgerRowLeavesTheServerAsItWasAndTheRetryStoresOnce)
{
    lines({{900000001, EXPENSE, "-1000"}, {900000002, SUPPLIER, "1000"}});
    // The EXPENSE row passes and the SUPPLIER row fails, so the save breaks partway through the
    // voucher and has to undo what it has already written.
    ok("CREATE TRIGGER zlgr_refuse BEFORE INSERT ON zlgr FOR EACH ROW IF NEW.id_mas=2 THEN "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'; END IF");
    EXPECT_EQ(save().result, JournalSaved::Refused);
    // The posting message is the second one shown. value(1) gives an empty text if there are
    // fewer, so the check fails instead of crashing.
    EXPECT_EQ(responder.texts().value(1), journal::kPostingFailed);
    EXPECT_EQ(counts(), Q("0/0/0"));
    ok("DROP TRIGGER zlgr_refuse");
    // The lines are not filled again: the failed save must have left them, temporary ids included,
    // fit to be saved as they stand.
    ASSERT_EQ(save().result, JournalSaved::Saved);
    EXPECT_EQ(counts(), Q("2/2/0"));

    // An edit that fails keeps the stored journal as it was.
    const qint64 uid = db()->scalar(Q("SELECT MIN(uid) FROM tjll")).toLongLong();
    const Stored stored = reload(uid);
    rs(kLines)->go(1);
    rs(kLines)->setValue(Q("amt"), QVariant::fromValue(Decimal(-1500)));
    rs(kLines)->go(2);
    rs(kLines)->setValue(Q("amt"), QVariant::fromValue(Decimal(1500)));
    ok("CREATE TRIGGER zlgr_refuse BEFORE INSERT ON zlgr FOR EACH ROW IF NEW.id_mas=2 THEN "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'; END IF");
    EXPECT_EQ(save(uid, 1, stored).result, JournalSaved::Refused);
    // An edit replaces stored rows, so its rollback must bring back the old ones too, not just
    // drop the new.
    EXPECT_EQ(text(Q("SELECT GROUP_CONCAT(amt ORDER BY euid) FROM zlgr")), Q("-1000.00,1000.00"));
    EXPECT_EQ(text(Q("SELECT GROUP_CONCAT(amt ORDER BY euid) FROM tjll")), Q("-1000.00,1000.00"));
}

TEST_F(JournalTest, NumbersRunAcrossBooksAndATakenProposalMovesOn)
{
    EXPECT_EQ(proposedJournalNumber(QDate(2024, 5, 10)), 1);
    // Number 7 in the other journal book. Numbers are shared by the journal books but start again
    // at 1 on each date, so the proposal is 8 here and 1 on 11 May.
    ok("INSERT INTO tjll (uid, id_mbook, date, dvn, amt) VALUES (1, 8, '20240510', 7, 0)");
    EXPECT_EQ(proposedJournalNumber(QDate(2024, 5, 10)), 8);
    EXPECT_EQ(proposedJournalNumber(QDate(2024, 5, 11)), 1);
    lines({{900000001, EXPENSE, "-5"}, {900000002, SUPPLIER, "5"}});
    // Asks for 7, which the other book holds on this date; the save takes 8 and reports it in dvn.
    const JournalSaved a = save(0, 7);
    EXPECT_EQ(a.dvn, 8);
    lines({{900000001, EXPENSE, "-5"}, {900000002, SUPPLIER, "5"}});
    EXPECT_EQ(save(0, 3).dvn, 3);   // a free number typed by the user stays
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT dvn) FROM tjll WHERE uid=%1").arg(a.uid)), Q("8"));
}

TEST_F(JournalTest, TwoDesktopsNeverShareANumber)
{
    // QProcess can be neither copied nor moved, so the vector holds pointers. Both savers are
    // started before either is waited for, which makes their saves overlap.
    std::vector<std::unique_ptr<QProcess>> savers;
    for (qint64 book : {JB1, JB2}) {
        savers.push_back(std::make_unique<QProcess>());
        savers.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        savers.back()->start(QStringLiteral(JRNL_SAVER), {zavtest::dsnPath(), ctx().compdatabase, QString::number(book), Q("100")});
    }
    for (auto& p : savers) {
        ASSERT_TRUE(p->waitForFinished(180000));
        EXPECT_EQ(p->exitCode(), 0);
    }
    // Two savers of 100 journals each: 200 journals, 200 different numbers and a highest number of
    // 200, so none is shared and none is skipped.
    EXPECT_EQ(text(Q("SELECT CONCAT(COUNT(DISTINCT uid),' ',COUNT(DISTINCT dvn),' ',MAX(dvn)) FROM tjll WHERE date='20240510'")),
              Q("200 200 200"));
    // Counts distinct uids because the lines of one journal rightly repeat its number; only a
    // number held by two journals is a clash.
    EXPECT_EQ(text(Q("SELECT COUNT(*) FROM (SELECT dvn FROM tjll GROUP BY dvn HAVING COUNT(DISTINCT uid)>1) t")), Q("0"));
}

TEST_F(JournalTest, DeleteRemovesEveryLineWithItsRowsAndClearKeepsTheLedger)
{
    lines({{900000001, PARTY, "-1000"}, {900000002, SUPPLIER, "1000"}});
    rs(kBills)->append({{Q("uid"), 900000001}, {Q("id_mbook"), JB1}, {Q("id_mas"), PARTY}, {Q("amt"), QVariant::fromValue(Decimal(-1000))},
                        {Q("bn"), Q("9")}, {Q("cd"), Q("D")}});
    const JournalSaved j = save();
    ASSERT_EQ(j.result, JournalSaved::Saved);
    ok("INSERT INTO olgr (uid, id_mbook, amt) VALUES (1, 9, 5)");   // another book's row of the same id range
    // One bill row goes, while the lines and ledger rows stay. The 1 left in olgr below is the row
    // of book 9.
    EXPECT_EQ(clearJournalBills(j.uid, JB1), 1);
    EXPECT_EQ(counts(), Q("2/2/1"));
    lines({{900000001, PARTY, "-1000"}, {900000002, SUPPLIER, "1000"}});
    rs(kBills)->zap();
    rs(kBills)->append({{Q("uid"), 900000002}, {Q("id_mbook"), JB1}, {Q("id_mas"), SUPPLIER}, {Q("amt"), QVariant::fromValue(Decimal(1000))}});
    const JournalSaved k = save(0, 2);
    ASSERT_TRUE(deleteJournal(j.uid, JB1));
    // The first journal's bill was already cleared, so the two rows left are the second journal's
    // bill and the row of book 9. That last row must outlive both deletes.
    EXPECT_EQ(counts(), Q("2/2/2"));
    ASSERT_TRUE(deleteJournal(k.uid, JB1));
    EXPECT_EQ(counts(), Q("0/0/1"));
    EXPECT_FALSE(journalFromCashBank(k.uid));
    // A journal line with uid_tcbl filled counts as coming from cash or bank. The deleted journal
    // above has no line left and gives false.
    ok("INSERT INTO tjll (uid, id_mbook, uid_tcbl) VALUES (500, 7, 12)");
    EXPECT_TRUE(journalFromCashBank(500));
}

// A journal book locked up to a date keeps its journals of that date and before: no new one, no
// edit of a stored one (not even one that moves it out of the lock), no delete; later dates
// and a lock on or before 1 April 2000 stay open.
TEST_F(JournalTest, TheBooksLockRefusesNewEditedAndDeletedJournalsOfItsDates)
{
    lines({{900000001, EXPENSE, "-1000"}, {900000002, SUPPLIER, "1000"}});
    const JournalSaved stored = save();
    ASSERT_EQ(stored.result, JournalSaved::Saved);
    const Stored opened = reload(stored.uid);
    // Ids, dates and amounts are compared along with the counts, so rows that were deleted and
    // written again under new ids would show up too.
    const auto state = [this] {
        return counts() + Q(" ") + text(Q("SELECT CONCAT(GROUP_CONCAT(CONCAT(euid,':',date,':',amt) ORDER BY euid),'|',"
                                          "(SELECT GROUP_CONCAT(CONCAT(uid,':',date,':',amt) ORDER BY euid) FROM zlgr)) FROM tjll"));
    };
    const QString before = state();
    const QString refusal = Q("Entry date is locked , Locked Entries upto 10/05/2024");

    ok("UPDATE mbook SET booklock='20240510' WHERE id=7");
    // The lock includes its own date: 10 May is refused and 11 May is open.
    EXPECT_EQ(journalLockRefusal(JB1, QDate(2024, 5, 10)), refusal);
    EXPECT_EQ(journalLockRefusal(JB1, QDate(2024, 5, 11)), QString());
    EXPECT_EQ(journalLockRefusal(JB2, QDate(2024, 5, 10)), QString());   // another book's lock is its own

    // A new journal of the locked date.
    lines({{900000001, EXPENSE, "-70"}, {900000002, SUPPLIER, "70"}});
    responder.clear();
    EXPECT_EQ(save(0, 5).result, JournalSaved::Refused);
    EXPECT_EQ(responder.texts(), QStringList{refusal});
    // The stored journal edited, and edited onto an open date.
    for (const QDate& to : {QDate(2024, 5, 10), QDate(2024, 6, 1)}) {
        reload(stored.uid);
        rs(kLines)->go(1);
        rs(kLines)->setValue(Q("amt"), QVariant::fromValue(Decimal(-900)));
        rs(kLines)->go(2);
        rs(kLines)->setValue(Q("amt"), QVariant::fromValue(Decimal(900)));
        // Built by hand because save() fixes the date at 10 May. The snapshot still matches the
        // server, so the lock is the one reason left to refuse.
        JournalSave s;
        s.book = JB1;
        s.uid = stored.uid;
        s.date = to;
        s.dvn = 1;
        s.stored = opened;
        responder.clear();
        EXPECT_EQ(saveJournal(s).result, JournalSaved::Refused) << qPrintable(to.toString());
        EXPECT_EQ(responder.texts(), QStringList{refusal}) << qPrintable(to.toString());
    }
    // The delete.
    QString why;
    EXPECT_FALSE(deleteJournal(stored.uid, JB1, &why));
    EXPECT_EQ(why, refusal);
    EXPECT_EQ(state(), before);
    // A refusal must also end its transaction. One left open would keep its row locks and take in
    // the statements that follow.
    EXPECT_EQ(db()->scalar(Q("SELECT @@in_transaction")).toInt(), 0);

    // The day after the lock is open; an old lock of 1 April 2000 locks nothing.
    lines({{900000001, EXPENSE, "-70"}, {900000002, SUPPLIER, "70"}});
    ok("UPDATE mbook SET booklock='20240509' WHERE id=7");
    EXPECT_EQ(save(0, 5).result, JournalSaved::Saved);
    ok("UPDATE mbook SET booklock='20000401' WHERE id=7");
    // The date lies before the stored lock and would be refused if 1 April 2000 counted as a real
    // lock date.
    EXPECT_EQ(journalLockRefusal(JB1, QDate(1999, 1, 1)), QString());
    EXPECT_TRUE(deleteJournal(stored.uid, JB1, &why)) << qPrintable(why);
}
