// The dyeing batch's writes: the serial under two desktops, the totals written back under the
// header's lock, the master-card fill's scaling and rates, the discard of a whole batch, and lines
// refused when another desktop deleted their batch or recipe meanwhile.
#include "batchsummary.h"
#include "connection.h"
#include "context.h"
#include "jetbatch.h"
#include "testdb.h"
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

namespace {

// Runs the dyeing batch's writes against a real database and reads the tables back to see what
// they left. The fixture empties the tables involved and stores one unit, one branch and two
// markas, which the helpers' batches, marka lines and stamps refer to by fixed ids. Tests about
// two desktops start a second process on the same database and use an open transaction here, or a
// delete in the middle of its run, to force the overlap. Refusals are checked both by the returned
// result and by the rows that must not exist.
class JetBatchData : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Several tests count whole tables or use fixed ids such as uid 1 and 50, so rows left by
        // an earlier test would collide or change the counts.
        for (const char* t : {"tjbomh", "tjboml", "tjboms", "munit", "mbrnch", "mcprd", "mmarka", "mprd", "mjbomh", "mjboml", "toprl",
                              "mbook", "tgduh", "tgdul"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ctx().branchcode = QStringLiteral("1");
        // The financial year bounds the scope in which a serial is sought; the batch dates used
        // below, all in April 2024, fall inside it.
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        ok("INSERT INTO munit (id, name, utype) VALUES (3, 'JET', 1)");
        ok("INSERT INTO mbrnch (id, name) VALUES (1, 'MAIN')");
        ok("INSERT INTO mprd (id, name) VALUES (1, 'POPLIN')");
        ok("INSERT INTO mmarka (id, name, id_mprd, mweight) VALUES (1, 'M-A', 1, 0.1), (2, 'M-B', 1, 0.2)");
        ok("INSERT INTO mbook (id, book) VALUES (1, 'PUR'), (2, 'POB'), (3, 'PIC')");
    }
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    int count(const QString& sql) { return db()->scalar(sql).toInt(); }
    qint64 batch(qint64 uid, int slno = 1)
    {
        // Both uses of %2 take the serial, so serial 3 makes batch 'B3'. The marka starts at 0,
        // which lets a test see when a write fills it in.
        ok(QStringLiteral("INSERT INTO tjbomh (uid, slno, batch, date, id_munit, id_mbrnch, id_mmarka) VALUES (%1, %2, 'B%2', "
                          "'20240410', 3, 1, 0)")
               .arg(QString::number(uid), QString::number(slno)));
        return uid;
    }
    void marka(qint64 uid, int marka, const char* than, const char* meters, const char* pmw)
    {
        // Quantities arrive as text and go into the SQL as written, so 0.10 never passes through a
        // binary floating-point value.
        ok(QStringLiteral("INSERT INTO tjboml (uid, type, id_mmarka, qty, ameter, mweight) VALUES (%1, 3, %2, %3, %4, %5)")
               .arg(QString::number(uid), QString::number(marka), QLatin1String(than), QLatin1String(meters), QLatin1String(pmw)));
    }
    static JetBatchStamp stamp(qint64 marka = 2)
    {
        JetBatchStamp s;
        // Two days later than the date batch() stores, so a line carrying 20240412 can only have
        // got it from the stamp.
        s.date = QDate(2024, 4, 12);
        s.unit = 3;
        s.branch = 1;
        s.marka = marka;
        s.godown = 9;
        return s;
    }
};

TEST_F(JetBatchData, TwoDesktopsAddingABatchOfOneUnitAndBranchGetSevenAndEight)
{
    // Serials 1 to 6 are taken by uids 101 to 106 in the same unit, branch and year, so the next
    // one must be 7 whatever the header says.
    for (int s = 1; s <= 6; ++s) batch(100 + s, s);
    const BatchScope scope{3, 1, 0, ctx().dtbegfyr, ctx().dtendfyr};
    JetBatchHeader h;
    h.date = QDate(2024, 4, 10);
    h.batch = QStringLiteral("A1");
    h.slno = 99;    // typed, and not used
    h.unit = 3;
    h.product = 1;
    // The save runs inside a transaction held open here. Its locks stay until the commit, which is
    // what makes the second desktop wait instead of also reading 6 as the highest serial.
    ASSERT_GT(db()->begin(), 0);
    const JetWrite mine = saveJetBatchHeader(db(), h, scope, false, {}, stamp());
    ASSERT_TRUE(mine.ok) << qPrintable(mine.message);
    EXPECT_EQ(mine.serial, 7);
    QProcess other;
    other.start(QStringLiteral(JETBATCH_SAVER), {zavtest::dsnPath(), ctx().compdatabase, QStringLiteral("A2")});
    ASSERT_TRUE(other.waitForStarted(10000));
    // Still running after 1.5 s is the wanted outcome: had the process finished, it would have
    // picked its serial without seeing the uncommitted 7.
    EXPECT_FALSE(other.waitForFinished(1500)) << "the other desktop did not wait for this one's serial";
    ASSERT_GT(db()->commit(), 0);
    ASSERT_TRUE(other.waitForFinished(60000));
    EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().constData();
    EXPECT_EQ(QString::fromLatin1(other.readAllStandardOutput()).trimmed(), QStringLiteral("8"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjbomh WHERE batch IN ('A1', 'A2') AND slno IN (7, 8)"), 2);
    // The same number again is refused with the date of the batch that has it.
    h.batch = QStringLiteral(" A2 ");
    // The number is typed with blanks around it and must still match the stored A2, so blanks do
    // not get a duplicate past the check.
    const JetWrite again = saveJetBatchHeader(db(), h, scope, false, {}, stamp());
    EXPECT_FALSE(again.ok);
    EXPECT_TRUE(again.duplicate);
    EXPECT_EQ(again.message, QStringLiteral("Duplicate Batch Entry Not Allowed, Already entered in 10/04/2024"));
    // In lot mode a grey batch number serves several dyeing batches.
    EXPECT_TRUE(saveJetBatchHeader(db(), h, scope, true, {}, stamp()).ok);
}

TEST_F(JetBatchData, WriteBackStoresTheTotalsAndTheHeadersMarka)
{
    const qint64 uid = batch(1);
    marka(uid, 1, "4", "400", "0.10");
    marka(uid, 2, "2", "300", "0.20");
    // One line of type 1 and one of type 2 with different amounts: the 70 must come back as the
    // jet amount, and the other must be counted as the single jig line.
    ok("INSERT INTO tjboml (uid, type, id_mcprd, qty, amt) VALUES (1, 1, 5, 2, 70), (1, 2, 5, 1, 35)");
    const JetWrite w = writeBackBatch(db(), uid, stamp(2));
    ASSERT_TRUE(w.ok) << qPrintable(w.message);
    EXPECT_EQ(w.totals.than, Decimal(6));
    // The weight is the total metres times the plain mean of the lines' weights per metre: 400 +
    // 300 = 700, (0.10 + 0.20) / 2 = 0.15, and 700 x 0.15 = 105. Adding up each line's own metres
    // times weight would give 100 instead.
    EXPECT_EQ(w.totals.weight.rounded(2), Decimal::fromString(u"105"));
    EXPECT_EQ(w.totals.jetAmount, Decimal(70));
    EXPECT_EQ(w.totals.jigLines, 1);
    // The header must hold the same totals as the returned result. The cut is metres per than, 700
    // / 6 = 116.67, and the marka is the stamp's 2 in place of the initial 0.
    EXPECT_EQ(one("SELECT CONCAT_WS('|', than, acut, ameter, mweight, weight, id_mmarka) FROM tjbomh WHERE uid = 1"),
              QStringLiteral("6.000|116.67|700.000|0.150|105.000|2"));
    // All four lines take the stamp, the two marka lines as well as those of type 1 and 2,
    // although none was inserted with a date, unit, branch or godown.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjboml WHERE uid = 1 AND `date` = '20240412' AND id_mgdwn = 9 AND id_munit = 3 "
                    "AND id_mbrnch = 1"),
              4);
    // A batch deleted meanwhile is told, not written.
    ok("DELETE FROM tjbomh WHERE uid = 1");
    // The lines of uid 1 are still there, so the refusal must come from the missing header and not
    // from an empty batch.
    const JetWrite gone = writeBackBatch(db(), uid, stamp());
    EXPECT_FALSE(gone.ok);
    EXPECT_TRUE(gone.gone);
}

TEST_F(JetBatchData, MasterCardFillScalesAndRatesEachLine)
{
    ok("INSERT INTO mcprd (id, name, price, ptype) VALUES (5, 'RED', 40, 1), (6, 'SALT', 7, 2), (7, 'SODA', 9, 2)");
    // RED: latest PUR 100 + 50 / 10 -> 110.25; SALT: latest line of quantity 0 -> the master price;
    // SODA: only a PIC purchase -> the card's rate.
    ok("INSERT INTO toprl (euid, id_mbook, id_mprd, date, price, meter, adl) VALUES (1, 1, 5, '20240405', 100, 10, 50), "
       "(2, 2, 6, '20240406', 5, 0, 0), (3, 3, 7, '20240407', 1, 1, 0)");
    struct Case {
        const char* than;
        const char* meters;
        const char* weight;
        bool lot;
        BatchTotals batch;
        const char* qty;     // RED's scaled quantity; null: refused
        int meterScaled;
    };
    BatchTotals six;
    six.than = 6;
    six.meters = 700;
    six.weight = 105;
    BatchTotals noWeight = six;
    noWeight.weight = 0;
    // RED's card quantity is 2.5. Outside lot mode it scales by than: 2.5 x 6 / 10 = 1.5. In lot
    // mode it scales by weight: 2.5 x 105 / 200 = 1.3125. If the card's or the batch's weight is
    // 0, metres take over: 2.5 x 700 / 500 = 3.5, and all three lines are reported as
    // metre-scaled. The last two cases leave nothing to divide by, than 0 outside lot mode or
    // neither weight nor metres in it, and are refused.
    const QVector<Case> cases = {
        {"10", "500", "200", false, six, "1.500000", 0},
        {"10", "500", "200", true, six, "1.312500", 0},
        {"10", "500", "0", true, six, "3.500000", 3},
        {"10", "500", "200", true, noWeight, "3.500000", 3},
        {"0", "500", "200", false, six, nullptr, 0},
        {"10", "0", "0", true, six, nullptr, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        ok("DELETE FROM mjbomh");
        ok("DELETE FROM mjboml");
        // Each case fills its own batch, uid 1 to 6, because the lines of earlier cases are not
        // cleared; the check after the loop still reads those of uid 4.
        batch(n, n);
        ok(QStringLiteral("INSERT INTO mjbomh (uid, than, ameter, weight) VALUES (50, %1, %2, %3)")
               .arg(QLatin1String(c.than), QLatin1String(c.meters), QLatin1String(c.weight)));
        ok("INSERT INTO mjboml (uid, type, id_mcprd, qty, rate, ptype) VALUES (50, 1, 5, 2.5, 80, 1), (50, 2, 6, 1, 3, 2), "
           "(50, 2, 7, 1, 4, 2)");
        JetBatchLine base;
        base.uid = n;
        base.date = QDate(2024, 4, 10);
        base.product = 1;
        base.marka = 1;
        // The two page arguments differ in every value, so a mix-up would show: the first page's
        // process, contractor and date belong on type 1 lines, the second's on type 2 lines, and
        // the second has no date.
        const CardFill f = fillFromMasterCard(db(), 50, c.lot, c.batch, base, {1, 11, 21, QDate(2024, 4, 11)}, {2, 12, 22, {}});
        const QString label = QString::number(n);
        if (!c.qty) {
            EXPECT_FALSE(f.ok) << qPrintable(label);
            EXPECT_EQ(f.message, zeroCardText()) << qPrintable(label);
            // A refused fill must leave no line at all, not even those it could have copied
            // without scaling.
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tjboml WHERE uid = %1").arg(n)), 0) << qPrintable(label);
            continue;
        }
        ASSERT_TRUE(f.ok) << qPrintable(f.message);
        EXPECT_EQ(f.lines, 3);
        EXPECT_EQ(f.meterScaled, c.meterScaled) << qPrintable(label);
        EXPECT_EQ(one(QStringLiteral("SELECT CONCAT(qty) FROM tjboml WHERE uid = %1 AND id_mcprd = 5").arg(n)), QLatin1String(c.qty))
            << qPrintable(label);
    }
    // Rates of the last filled batch, and the pages' process, contractor and date on their lines.
    EXPECT_EQ(one("SELECT GROUP_CONCAT(CONCAT_WS('|', type, id_mcprd, rate, amt, id_mproc, id_mcont, pdate, id_mmarka) ORDER BY euid) "
                  "FROM tjboml WHERE uid = 4"),
              QStringLiteral("1|5|110.250|385.88|11|21|20240411|1,2|6|7.000|9.80|12|22||1,2|7|4.000|5.60|12|22||1"));
}

TEST_F(JetBatchData, DiscardDeletesTheWholeBatchAndItsDespatch)
{
    batch(1);
    // The second batch has a row in each of the same tables, to show that the discard keeps to its
    // own uid.
    batch(2, 2);
    marka(1, 1, "4", "400", "0.1");
    marka(2, 1, "4", "400", "0.1");
    ok("INSERT INTO tjboms (uid, type) VALUES (1, 1), (2, 1)");
    ok("INSERT INTO tgduh (uid, uid_tjbomh) VALUES (70, 1), (71, 2)");
    ok("INSERT INTO tgdul (uid) VALUES (70), (70), (71)");
    const JetWrite w = discardJetBatch(db(), 1);
    ASSERT_TRUE(w.ok) << qPrintable(w.message);
    // One row left in each table is batch 2's. The despatch lines here carry only the uid of their
    // despatch header, so the two of 70 can be found from batch 1 only through tgduh.
    EXPECT_EQ(one("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM tjbomh), (SELECT COUNT(*) FROM tjboml), (SELECT COUNT(*) FROM tjboms), "
                  "(SELECT COUNT(*) FROM tgduh), (SELECT COUNT(*) FROM tgdul))"),
              QStringLiteral("1|1|1|1|1"));
    // Already gone: refused, nothing else touched.
    const JetWrite again = discardJetBatch(db(), 1);
    EXPECT_FALSE(again.ok);
    EXPECT_TRUE(again.gone);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tgdul"), 1);
    // A line deleted twice: the second is refused.
    const qint64 euid = db()->scalar("SELECT euid FROM tjboml").toLongLong();
    // Only batch 2's marka line is left in tjboml, so the query above has a single line to return.
    EXPECT_TRUE(deleteJetBatchLine(db(), euid).ok);
    const JetWrite twice = deleteJetBatchLine(db(), euid);
    EXPECT_FALSE(twice.ok);
    EXPECT_TRUE(twice.gone);
}

// Another desktop writing into a batch or recipe whose header this one deletes meanwhile: the
// write waits for the delete, then is refused and leaves no line under the deleted header.
TEST_F(JetBatchData, LinesIntoAHeaderDeletedOnAnotherDesktopAreRefused)
{
    ok("INSERT INTO mcprd (id, name, price, ptype) VALUES (5, 'RED', 40, 1)");
    // The source recipe has uid 50 while the header deleted in each round has uid 1, so the recipe
    // and its lines outlast every round.
    ok("INSERT INTO mjbomh (uid, than) VALUES (50, 6)");
    ok("INSERT INTO mjboml (uid, type, id_mcprd, qty, rate) VALUES (50, 1, 5, 2, 35), (50, 2, 5, 1, 35)");
    const QString batchGone = QStringLiteral("This batch was deleted on another desktop meanwhile");
    struct Case {
        const char* kind;
        const char *header, *lines;
        QString refusal;
    } cases[] = {
        {"line", "tjbomh", "tjboml", batchGone},
        {"page", "tjbomh", "tjboml", batchGone},
        {"card", "tjbomh", "tjboml", batchGone},
        {"recipe", "mjbomh", "mjboml", QStringLiteral("This recipe was deleted on another desktop meanwhile")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        const QString header = QLatin1String(k.header), lines = QLatin1String(k.lines);
        if (header == u"tjbomh") batch(1);
        else ok("INSERT INTO mjbomh (uid, than) VALUES (1, 6)");
        ASSERT_GT(db()->begin(), 0);
        // Deleted but not committed: the row stays locked, and a writer that needs the header has
        // to wait for this transaction's outcome.
        ok(QStringLiteral("DELETE FROM %1 WHERE uid = 1").arg(header));
        QProcess other;
        other.start(QStringLiteral(JETLINE_SAVER),
                    {zavtest::dsnPath(), ctx().compdatabase, QLatin1String(k.kind), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")});
        ASSERT_TRUE(other.waitForStarted(10000));
        (void)other.waitForFinished(700);
        // The pause before this gives the other process time to reach the lock, and its result is
        // ignored on purpose. A slow starter finds the header already gone and must be refused in
        // the same way.
        ASSERT_GT(db()->commit(), 0);
        ASSERT_TRUE(other.waitForFinished(60000));
        const QStringList out = QString::fromUtf8(other.readAllStandardOutput()).split(u'\n');
        EXPECT_EQ(other.exitCode(), 1) << other.readAllStandardError().constData();
        // The process prints the number of lines it stored, then the refusal text; nothing may
        // have been stored before the refusal.
        EXPECT_EQ(out.value(0), QStringLiteral("0"));
        EXPECT_EQ(out.value(1), k.refusal);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE uid = 1").arg(lines)), 0);
    }
}

// Sixty lines added on one desktop while another deletes the batch after the tenth: the lines
// after the delete are refused, and none is left under the deleted batch.
TEST_F(JetBatchData, SixtyLinesWhileTheBatchIsDeletedLeaveNoneUnderIt)
{
    batch(1);
    QProcess other;
    other.start(QStringLiteral(JETLINE_SAVER),
                {zavtest::dsnPath(), ctx().compdatabase, QStringLiteral("line"), QStringLiteral("1"), QStringLiteral("60"), QStringLiteral("40")});
    ASSERT_TRUE(other.waitForStarted(10000));
    QElapsedTimer waited;
    // The timer limits the polling to 30 s, so a process that stops early ends in the failure
    // message below instead of an endless loop.
    waited.start();
    while (count("SELECT COUNT(*) FROM tjboml WHERE uid = 1") < 10 && waited.elapsed() < 30000) QThread::msleep(5);
    ASSERT_GE(count("SELECT COUNT(*) FROM tjboml WHERE uid = 1"), 10) << "the other desktop did not store ten lines in 30 s";
    // The discard comes while the other process is still adding, so it has to remove the lines
    // already stored and also stop those still to come.
    const JetWrite d = discardJetBatch(db(), 1);
    ASSERT_TRUE(d.ok) << qPrintable(d.message);
    if (!other.waitForFinished(60000)) other.kill();
    ASSERT_EQ(other.exitStatus(), QProcess::NormalExit);
    const QStringList out = QString::fromUtf8(other.readAllStandardOutput()).split(u'\n');
    EXPECT_EQ(other.exitCode(), 1) << other.readAllStandardError().constData();
    // Fewer than sixty stored shows that the delete really fell within the run; had all sixty gone
    // in first, the refusal would not have been exercised.
    EXPECT_LT(out.value(0).toInt(), 60);
    EXPECT_EQ(out.value(1), QStringLiteral("This batch was deleted on another desktop meanwhile"));
    // Lines stored before the delete went with the batch, and later ones were refused, so none may
    // remain from either side.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjboml WHERE uid = 1"), 0);
}

} // namespace
