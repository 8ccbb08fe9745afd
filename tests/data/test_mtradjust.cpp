// The figures of the meter-report adjustment and the proposal of its credit note's number.
#include "mtradjust.h"
#include <QDate>
#include <gtest/gtest.h>

namespace {

// Builds the value from its text and not from a double, so a figure such as 30.0333333 enters the
// calculation exactly as written.
Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }
// Figures are compared as text with two decimals: 20 has to read 20.00, and a difference too small
// to show at two decimals goes unnoticed.
std::string T(const Decimal& d) { return d.toString(2).toStdString(); }

// The sample that the tests take and then alter. Its second invoice is unticked, so its 5 pieces
// and 50 meters must stay out of the figures; counted in, the invoices would come to 1000 meters
// instead of 950 and the net meters would turn negative.
mtradjust::Inputs base()
{
    mtradjust::Inputs in;
    in.invoices = {{true, D("95"), D("950"), Decimal()}, {false, D("5"), D("50"), Decimal()}};
    // The report's own rate is 11 while in.rate is 12, so an amount taken at the wrong rate shows
    // up: 30 meters would give 330 instead of 360.
    in.reports = {{true, D("100"), D("1000"), D("11")}};
    in.shortagePercent = D("2.000");
    in.rate = D("12");
    return in;
}

TEST(MeterAdjustment, Figures)
{
    // The shortage is 2 % of the 1000 report meters, 20, which leaves 980. Less the 950 ticked
    // invoice meters that is 30 meters to charge, and at a rate of 12 the amount is 360, already
    // whole, so nothing is rounded off.
    const mtradjust::Figures f = mtradjust::compute(base());
    EXPECT_EQ(T(f.shortage), "20.00");
    EXPECT_EQ(T(f.diffMeter), "980.00");
    EXPECT_EQ(T(f.netMeter), "30.00");
    EXPECT_EQ(T(f.charged), "30.00");
    EXPECT_EQ(T(f.amount), "360.00");
    EXPECT_EQ(T(f.roundOff), "0.00");
    EXPECT_EQ(T(f.net), "360.00");
    // Pieces are compared without any shortage: 100 on the ticked report less 95 on the ticked
    // invoice.
    EXPECT_EQ(T(f.diffPcs), "5.00");
    EXPECT_TRUE(f.notePositive());
}

TEST(MeterAdjustment, RoundingAndSigns)
{
    // The amount is rounded to 2 decimals first and then to a whole net, with roundOff as net less
    // amount. 30.0333333 at 12 gives 360.40 and goes down by 0.40; 30.0416667 at 12 gives 360.50,
    // and the half goes up to 361. A negative amount keeps its value, but its net and round-off
    // are 0.
    const struct {
        const char* meters;
        const char* rate;
        const char* amount, *roundOff, *net;
        bool note;
    } cases[] = {
        {"30.0333333", "12", "360.40", "-0.40", "360.00", true},
        {"30.0416667", "12", "360.50", "0.50", "361.00", true},
        // Rounded to 2 decimals before the positive test: no note.
        {"0.004", "1", "0.00", "0.00", "0.00", false},
        {"-5", "10", "-50.00", "0.00", "0.00", false},
    };
    for (const auto& c : cases) {
        mtradjust::Inputs in = base();
        // With manual set, the fed meters are charged instead of the 30 that the invoices and
        // reports of base() would give.
        in.manual = true;
        in.manualMeter = D(c.meters);
        in.rate = D(c.rate);
        const mtradjust::Figures f = mtradjust::compute(in);
        EXPECT_EQ(T(f.amount), c.amount) << c.meters;
        EXPECT_EQ(T(f.roundOff), c.roundOff) << c.meters;
        EXPECT_EQ(T(f.net), c.net) << c.meters;
        EXPECT_EQ(f.notePositive(), c.note) << c.meters;
    }
    // Shortage 0 %: the net meter short is report meters less invoice meters.
    mtradjust::Inputs none = base();
    // Without a shortage the whole 1000 less 950 is left, so the net rises from 30 to 50.
    none.shortagePercent = Decimal();
    EXPECT_EQ(T(mtradjust::compute(none).netMeter), "50.00");
}

TEST(MeterAdjustment, RateThanAndPieces)
{
    mtradjust::Inputs in = base();
    // Two reports of unequal size tell a weighted average from a plain one: (10 x 12 + 30 x 14) /
    // 40 is 13.50, while the mean of 12 and 14 would be 13. The total of 40 is the sum of their
    // pieces.
    in.reports = {{true, D("10"), D("100"), D("12")}, {true, D("30"), D("300"), D("14")}};
    mtradjust::Figures f = mtradjust::compute(in);
    EXPECT_EQ(T(f.totalThan), "40.00");
    EXPECT_EQ(T(f.avgRate), "13.50");
    // Unticked: both 0; a rate of 0 takes the first listed report's, ticked or not.
    in.reports[0].ticked = in.reports[1].ticked = false;
    // The sample's rate is 12 as well, so it has to be cleared first; the 12.00 expected below can
    // then come from the first report alone.
    in.rate = Decimal();
    f = mtradjust::compute(in);
    EXPECT_EQ(T(f.totalThan), "0.00");
    EXPECT_EQ(T(f.avgRate), "0.00");
    EXPECT_EQ(T(f.rate), "12.00");
    // A saree or per-meter first product: no piece difference.
    in.noPieceDifference = true;
    // The ticked invoice still has 95 pieces against no ticked report, so the 0 does not come from
    // equal piece counts.
    EXPECT_EQ(T(mtradjust::compute(in).diffPcs), "0.00");
}

TEST(MeterAdjustment, NoteNumberProposal)
{
    // The arguments are the highest number in use, whether a note is being replaced, the kept
    // number, and whether that number is taken.
    EXPECT_EQ(mtradjust::proposeNumber(0, false, 0, false), 1);     // the book's first note
    EXPECT_EQ(mtradjust::proposeNumber(12, false, 7, false), 7);    // the kept number is free
    EXPECT_EQ(mtradjust::proposeNumber(12, false, 7, true), 13);    // taken: highest + 1
    EXPECT_EQ(mtradjust::proposeNumber(12, true, 7, true), 7);      // a replaced note keeps its number
    // A kept number of 0 means that none is kept. It is not proposed although it is not taken, and
    // the highest number plus 1 is used.
    EXPECT_EQ(mtradjust::proposeNumber(12, false, 0, false), 13);
}

} // namespace

// ---- the save on the database -----------------------------------------------------------------

#include "context.h"
#include "registry.h"
#include "testdb.h"
#include <QProcess>

namespace {

// Runs mtradjust::save() against a real database whose rows agree with base(), then reads the
// tables back with plain SQL. Messages that the save shows are collected in responder, so a test
// clears it before the save whose messages it checks.
class AdjustmentSave : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The tests count whole tables and take MAX(uid) without naming a note, so a row left by
        // another test would change their results.
        for (const char* t : {"mas", "mbook", "mstcat", "tslsh", "tslsl", "tjgrpt", "tslshr", "twslh", "twslh2", "twsll", "zlgr", "olgr"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Deleting rows does not remove a trigger. One left by a test that stopped before its own
        // DROP would make the saves of the next test fail.
        ok("DROP TRIGGER IF EXISTS tslshr_refuse");
        ok("INSERT INTO mas (id, name, outvw) VALUES (10, 'PARTY A', 1), (2, 'RETURN AC', 0), (11, 'SALES', 0), (12, 'TAX', 0)");
        ok("INSERT INTO mbook (id, book, bktype, notpost) VALUES (1, 'SLI', 2, 0), (5, 'SCR', 0, 0)");
        ok("INSERT INTO mstcat (id, pursal, id_mass, id_mast, id_masr) VALUES (1, 'S', 11, 12, 2)");
        ok("INSERT INTO tslsh (uid, bn, date, id_mas, id_mbook, id_mbrnch) VALUES (1, '  B-5', '20240410', 10, 1, 1), "
           "(2, 'B-6', '20240409', 10, 1, 1)");
        ok("INSERT INTO tslsl (euid, uid, id_mprd, id_mstcat, pcs, meter) VALUES (1, 1, 1, 1, 95, 950), (2, 2, 1, 1, 5, 50), "
           "(3, 2, 1, 1, 1, 10)");
        // Report 7 matches the 100 pieces and 1000 meters of base(). Report 8 is the control: it
        // belongs to the same party and product but is not selected.
        ok("INSERT INTO tjgrpt (uid, rptno, date, id_mas, id_mprd, pcs, meter, rate) VALUES (7, 1, '20240401', 10, 1, 100, 1000, 12), "
           "(8, 2, '20240402', 10, 1, 3, 30, 12)");
        for (const char* n : {"FIFO", "GSTAPPLY"}) setSetting(QLatin1String(n), SettingValue::yesNo(false));
        ctx().branchcode = QStringLiteral("1");
        ctx().busstype = 1;
    }
    // A complete save of invoice 1 with report 7. The figures come from compute(base()) and not
    // from the seeded rows, so a change to one of the two needs the same change in the other.
    mtradjust::SaveInput input()
    {
        mtradjust::SaveInput in;
        in.invoice = 1;
        in.invoices = {1};
        in.reports = {7};
        in.f = mtradjust::compute(base());
        in.shortagePercent = D("2");
        in.book = 5;
        in.branch = 1;
        in.yearFrom = QDate(2024, 4, 1);
        in.yearTo = QDate(2025, 3, 31);
        in.number = 1;
        in.date = QDate(2024, 4, 10);
        in.billNo = QStringLiteral("B-5");
        in.party = 10;
        in.product = 1;
        in.category = 1;
        in.returnAccount = 2;
        return in;
    }
    // Reads the first value of a query as text. Several columns are joined with CONCAT_WS, which
    // skips NULLs, so a missing value shortens the string and the comparison fails.
    QString one(const char* sql) { return db()->scalar(QLatin1String(sql)).toString(); }
};

TEST_F(AdjustmentSave, NoteMarksAndLinkRow)
{
    const mtradjust::SaveResult r = mtradjust::save(input());
    ASSERT_TRUE(r.ok);
    ASSERT_GT(r.note, 0);
    // The last column is a comparison and not an id: it reads 1 when id_linkunq holds the uid of
    // the new note, so the expected text does not depend on the id the server hands out.
    EXPECT_EQ(one("SELECT CONCAT_WS('|', meteri, meterr, diffmeter, sortagert, shortage, netmeter, rate, amt, crno, id_linkunq = "
                  "(SELECT MAX(uid) FROM twslh)) FROM tslshr WHERE uid = 1"),
              QStringLiteral("950.00|1000.00|980.00|2.00|20.00|30.00|12.00|360.00|1|1"));
    // The brackets make the padding visible: the number is stored right-aligned in 10 characters,
    // nine spaces and the 1. The highest-number and duplicate checks further down work on numbers
    // stored this way.
    EXPECT_EQ(one("SELECT CONCAT_WS('|', CONCAT('[', bn, ']'), psno, crdtype, cscr, id_drcode, amt, roamt, netamt, uid_invuid, duedate) "
                  "FROM twslh"),
              QStringLiteral("[         1]|B-5|1|1|2|360.00|0.00|360.00|1|20240410"));
    EXPECT_EQ(one("SELECT CONCAT_WS('|', COUNT(*), SUM(amt), MAX(meter)) FROM twsll"), QStringLiteral("1|360.00|30.000"));
    EXPECT_EQ(one("SELECT CONCAT_WS('|', COUNT(*), SUM(tsale), SUM(lstamt)) FROM twslh2"), QStringLiteral("1|360.00|0.00"));
    // Invoice 1, its line and report 7 carry the invoice's uid as their mark. Report 8 and invoice
    // 2 stay at 0, so marking does not spread to other rows of the same party.
    EXPECT_EQ(one("SELECT CONCAT_WS('|', (SELECT uid_invuid FROM tslsh WHERE uid = 1), (SELECT uid_invuid FROM tslsl WHERE uid = 1), "
                  "(SELECT uid_invuid FROM tjgrpt WHERE uid = 7), (SELECT uid_invuid FROM tjgrpt WHERE uid = 8), "
                  "(SELECT uid_invuid FROM tslsh WHERE uid = 2))"),
              QStringLiteral("1|1|1|0|0"));
    EXPECT_GT(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM zlgr WHERE uid = %1 AND id_mbook = 5").arg(r.note)).toInt(), 0);

    // Saved again: the old note and its postings gone, a new id, the same number.
    const mtradjust::SaveResult again = mtradjust::save(input());
    // The number 1 is already held by the adjustment's own note, and saving again must not be
    // refused as a duplicate because of it.
    ASSERT_TRUE(again.ok);
    EXPECT_NE(again.note, r.note);
    EXPECT_EQ(one("SELECT COUNT(*) FROM twslh"), QStringLiteral("1"));
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM zlgr WHERE uid = %1").arg(r.note)).toInt(), 0);
    EXPECT_EQ(one("SELECT TRIM(bn) FROM twslh"), QStringLiteral("1"));

    // Meters charged below 0: said, the save goes on without a note, the old one deleted.
    mtradjust::SaveInput negative = input();
    // -5 meters at 12 give an amount of -60 and a net of 0, so notePositive() is false and no note
    // is written. The link row is still stored with -5.00, and its id_linkunq is 0.
    mtradjust::Inputs short_ = base();
    short_.manual = true;
    short_.manualMeter = D("-5");
    negative.f = mtradjust::compute(short_);
    responder.clear();
    ASSERT_TRUE(mtradjust::save(negative).ok);
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().first().text, QStringLiteral("Negative Meter detected "));
    EXPECT_EQ(one("SELECT COUNT(*) FROM twslh"), QStringLiteral("0"));
    EXPECT_EQ(one("SELECT CONCAT_WS('|', netmeter, id_linkunq) FROM tslshr"), QStringLiteral("-5.00|0"));
    // Brings a note, its postings and the marks back, so that the undo below has something to
    // remove.
    ASSERT_TRUE(mtradjust::save(input()).ok);

    // Undone: nothing ticked, amount 0 -> marks cleared, note gone, link row kept.
    mtradjust::SaveInput undo = input();
    // The figures are computed again from empty lists as well. Clearing the ticks alone would
    // still hand the save an amount of 360.
    undo.invoices.clear();
    undo.reports.clear();
    mtradjust::Inputs none = base();
    none.invoices.clear();
    none.reports.clear();
    undo.f = mtradjust::compute(none);
    ASSERT_TRUE(mtradjust::save(undo).ok);
    EXPECT_EQ(one("SELECT COUNT(*) FROM twslh"), QStringLiteral("0"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM zlgr"), QStringLiteral("0"));
    // crno keeps the number 1 that was fed although no note exists any more; id_linkunq is what
    // tells that the link row has no note.
    EXPECT_EQ(one("SELECT CONCAT_WS('|', COUNT(*), MAX(crno), MAX(id_linkunq)) FROM tslshr"), QStringLiteral("1|1|0"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM tjgrpt WHERE uid_invuid <> 0"), QStringLiteral("0"));
}

TEST_F(AdjustmentSave, RefusalsLoseNothing)
{
    // A report another adjustment took meanwhile: the marks must all take.
    ok("UPDATE tjgrpt SET uid_invuid = 2 WHERE uid = 7");
    responder.clear();
    EXPECT_FALSE(mtradjust::save(input()).ok);
    QStringList shown;
    for (const auto& m : responder.shown()) shown << m.text;
    // A refused save shows two messages: first that of the failing step, then the general one. The
    // tests rely on this order when they read first() and last().
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Error in Marking Selected Report "), QStringLiteral("Error occured during save ")}));
    // Neither the link row nor the invoice mark may remain, although the refusal concerned the
    // report alone.
    EXPECT_EQ(one("SELECT COUNT(*) FROM tslshr"), QStringLiteral("0"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM tslsh WHERE uid_invuid <> 0"), QStringLiteral("0"));
    ok("UPDATE tjgrpt SET uid_invuid = 0");
    // A number of 0.
    mtradjust::SaveInput zero = input();
    // This refusal is reported through zeroNumber, so a caller can tell it from a save that failed
    // in the database.
    zero.number = 0;
    const mtradjust::SaveResult z = mtradjust::save(zero);
    EXPECT_FALSE(z.ok);
    EXPECT_TRUE(z.zeroNumber);
    EXPECT_EQ(one("SELECT COUNT(*) FROM tslshr"), QStringLiteral("0"));
    // A number another note of the book, branch and year holds.
    ok("INSERT INTO twslh (uid, bn, date, id_mbook, id_mbrnch, id_mas) VALUES (50, '         1', '20240405', 5, 1, 10)");
    responder.clear();
    EXPECT_FALSE(mtradjust::save(input()).ok);
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().first().text, QStringLiteral("Duplicate Bill No."));
    // Both lookups must read the padded text as the number 1. The note is dated 5 April 2024,
    // inside the year passed in, and 7 is free because no note of the book holds it.
    EXPECT_EQ(mtradjust::highestNote(5, 1, QDate(2024, 4, 1), QDate(2025, 3, 31)), 1);
    EXPECT_TRUE(mtradjust::noteNumberTaken(5, 1, QDate(2024, 4, 1), QDate(2025, 3, 31), 1));
    EXPECT_FALSE(mtradjust::noteNumberTaken(5, 1, QDate(2024, 4, 1), QDate(2025, 3, 31), 7));
    // A failing step (a trigger on the link row): its message, then the save's; nothing left.
    ok("DELETE FROM twslh");
    // SIGNAL with SQLSTATE 45000 makes the server refuse the insert with an ordinary error, so the
    // save meets a failure in the middle of its work.
    ok("CREATE TRIGGER tslshr_refuse BEFORE INSERT ON tslshr FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kept'");
    responder.clear();
    EXPECT_FALSE(mtradjust::save(input()).ok);
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().first().text, QStringLiteral("Error in Generate Credit Note Link Detail "));
    EXPECT_EQ(responder.shown().last().title, QStringLiteral("ZAV::Error"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM twslh"), QStringLiteral("0"));
    ok("DROP TRIGGER tslshr_refuse");
}

TEST_F(AdjustmentSave, AFailingStepLeavesTheSavedAdjustment)
{
    // Each trigger text is the part between the trigger's name and its SIGNAL. The two marking
    // steps need the IF: clearing old marks also updates these tables, with 0, and has to pass so
    // that setting the new mark is what fails.
    const struct {
        const char* trigger;
        const char* message;
    } steps[] = {
        {"BEFORE DELETE ON tslshr FOR EACH ROW", "Error in Unmarking old Details "},
        {"BEFORE DELETE ON twsll FOR EACH ROW", "Error in Deleting old Credit Note Details "},
        {"BEFORE INSERT ON tslshr FOR EACH ROW", "Error in Generate Credit Note Link Detail "},
        {"BEFORE UPDATE ON tslsl FOR EACH ROW IF NEW.uid_invuid <> 0 THEN", "Error in Marking Selected Invoices "},
        {"BEFORE UPDATE ON tjgrpt FOR EACH ROW IF NEW.uid_invuid <> 0 THEN", "Error in Marking Selected Report "},
        {"BEFORE INSERT ON twslh FOR EACH ROW", "Error in Generating Credit Note Header "},
        {"BEFORE INSERT ON twsll FOR EACH ROW", "Error in Generating Credit Note Line "},
        {"BEFORE INSERT ON twslh2 FOR EACH ROW", "Error in Updateing Credit Note Tax Info"},
        {"BEFORE UPDATE ON tslshr FOR EACH ROW", "Error in Updateing Credit Note Link Details "},
        {"BEFORE INSERT ON zlgr FOR EACH ROW", nullptr},   // the posting's own message
    };
    // A FOR EACH ROW trigger on a delete fires only when there is a row to delete, so an
    // adjustment must exist before the loop starts.
    const mtradjust::SaveResult first = mtradjust::save(input());
    ASSERT_TRUE(first.ok);
    // A successful save gives the note a new uid. Equal text afterwards therefore means that the
    // old note itself is still there, and not a fresh copy with the same figures.
    const QString before = one("SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(uid) FROM twslh), (SELECT id_linkunq FROM tslshr), "
                               "(SELECT COUNT(*) FROM zlgr), (SELECT SUM(uid_invuid) FROM tslsl), (SELECT SUM(uid_invuid) FROM tjgrpt))");
    for (const auto& st : steps) {
        const QString body = QLatin1String(st.trigger);
        const QString signal = QStringLiteral("SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kept'");
        // A body ending in THEN opens an IF block, which needs "; END IF" after the SIGNAL; the
        // others are a single statement and take nothing more.
        ok(QStringLiteral("CREATE TRIGGER adj_refuse %1 %2%3").arg(body, signal, body.endsWith(QLatin1String("THEN")) ? QStringLiteral("; END IF") : QString()));
        responder.clear();
        EXPECT_FALSE(mtradjust::save(input()).ok) << st.trigger;
        ASSERT_FALSE(responder.shown().isEmpty()) << st.trigger;
        if (st.message) {
            EXPECT_EQ(responder.shown().first().text.toStdString(), st.message) << st.trigger;
        }
        EXPECT_EQ(responder.shown().last().text, QStringLiteral("Error occured during save ")) << st.trigger;
        // Every step uses the same trigger name, so it has to be gone before the next one is
        // created.
        ok("DROP TRIGGER adj_refuse");
        // The adjustment as it was saved before.
        EXPECT_EQ(one("SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(uid) FROM twslh), (SELECT id_linkunq FROM tslshr), "
                      "(SELECT COUNT(*) FROM zlgr), (SELECT SUM(uid_invuid) FROM tslsl), (SELECT SUM(uid_invuid) FROM tjgrpt))"),
                  before)
            << st.trigger;
    }
}

// Two desktops saving adjustments of two invoices that ticked one report: the second waits for
// the first's commit, then finds the report taken and stores nothing.
TEST_F(AdjustmentSave, TwoDesktopsCannotTakeOneReport)
{
    // The other desktop is a real second process with its own connection, since row locks do not
    // hold back the session that owns them. Its error output goes straight to the test's, while
    // its standard output stays readable here.
    QProcess other;
    other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    other.start(QStringLiteral(ADJ_SAVER), {zavtest::dsnPath(), ctx().compdatabase, QStringLiteral("1500")});
    ASSERT_TRUE(other.waitForReadyRead(60000));
    // Waiting for this word fixes the order: the report is already marked by the other process
    // when the save below starts. Without it either side could come first.
    ASSERT_TRUE(other.readAll().contains("marked"));
    responder.clear();
    EXPECT_FALSE(mtradjust::save(input()).ok);
    ASSERT_TRUE(other.waitForFinished(60000));
    EXPECT_EQ(other.exitCode(), 0);
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().first().text, QStringLiteral("Error in Marking Selected Report "));
    // The link row and the report mark of 2 belong to the other process. From this save nothing
    // remains: no link row, no marked invoice and no note.
    EXPECT_EQ(one("SELECT GROUP_CONCAT(uid) FROM tslshr"), QStringLiteral("2"));
    EXPECT_EQ(one("SELECT uid_invuid FROM tjgrpt WHERE uid = 7"), QStringLiteral("2"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM tslsh WHERE uid_invuid <> 0"), QStringLiteral("0"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM twslh"), QStringLiteral("0"));
}

} // namespace
