// Invoices made from the pending lines of felt finish party reports: the split by the item
// limit, the numbers and dates, the values of the header and lines, the marks on the report
// lines, the posting, the choice of parties, and what a failure or a deletion leaves.
#include "feltinvoices.h"
#include "feltreports.h"
#include "invoicefixture.h"
#include "testdb.h"
#include "resultset.h"
#include "voucherremoval.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

} // namespace

class FeltInvoiceTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "mbook", "mstcat", "tslsh", "tslsh2", "tslsl", "tslsld", "tftrph", "tftrpt", "zlgr", "olgr", "zlgrdellog"})
            ok(QStringLiteral("DELETE FROM %1").arg(L(t)));
        ok("DROP TRIGGER IF EXISTS felt_refuse_line");
        invoiceSettings();
        ctx().busstype = 4;
        ctx().authusercode = L("U1");
        // 1 and 2 parties (1 bill by bill, agent 5, transporter 6), 3 a party without lines in range,
        // 20 and 21 felt accounts, 10 to 12 sales accounts.
        ok("INSERT INTO mas (id, name, add1, city, outvw, id_magt, id_mtpt, feltac) VALUES (1,'BHARAT','A1','SURAT',1,5,6,0),"
           "(2,'ANAND','B1','VAPI',0,0,0,0),(3,'CHETAN','C1','UDHNA',0,0,0,0),(20,'FELT ONE','','',0,0,0,1),(21,'FELT TWO','','',0,0,0,1),"
           "(10,'SALES FIRST','','',0,0,0,0),(11,'TAX','','',0,0,0,0),(12,'SALES SECOND','','',0,0,0,0)");
        ok("INSERT INTO mbook (id, book, name, bktype, itemlmt) VALUES (1,'SLI','FELT SALES',0,3),(3,'SLI','FELT REPORTS',0,0),"
           "(4,'SLI','OTHER REPORTS',0,0)");
        // The first sales category by id is 7; 5 is a purchase category.
        ok("INSERT INTO mstcat (id, name, ftype, strate, pursal, id_mass, id_mast) VALUES (5,'PURCHASE','C',0,'P',12,11),"
           "(9,'SALES LATER','C',0,'S',12,11),(7,'SALES','C',0,'S',10,11)");
        // The book's latest invoice so far: number 11 on 01/06/2024.
        ok("INSERT INTO tslsh (uid, id_mbook, id_mbrnch, bn, `date`, id_mas, netamt) VALUES (1, 1, 1, '        11', '20240601', 2, 0)");
        responder.clear();
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS felt_refuse_line");
        ctx().busstype = 0;
        DbTest::TearDown();
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    QString text(const char* sql) { return text(L(sql)); }
    // Report `uid` of felt account `felt` in book `book`, number `rptno`, on `date`, with lines of
    // (euid, party, out number, amount).
    void report(qint64 uid, qint64 felt, qint64 rptno, const char* date, const QVector<std::array<qint64, 3>>& lines, qint64 book = 3,
                const char* amt = "10.00")
    {
        ok(QStringLiteral("INSERT INTO tftrph (uid, `date`, rptno, id_mas, id_mbook, id_mbrnch) VALUES (%1, '%2', %3, %4, %5, 1)")
               .arg(QString::number(uid), QLatin1String(date), QString::number(rptno), QString::number(felt), QString::number(book)));
        for (const auto& [euid, party, out] : lines)
            ok(QStringLiteral("INSERT INTO tftrpt (euid, uid, id_mas, id_mprd, pcs, price, amt, inwardno, outno, rptno, `date`, id_mbook, "
                              "id_mbrnch, id_masfelt, uid_buid) VALUES (%1, %2, %3, 8, 2, 5.125, %4, 77, %5, %6, '%7', %8, 1, %9, 0)")
                   .arg(QString::number(euid), QString::number(uid), QString::number(party), QLatin1String(amt), QString::number(out),
                        QString::number(rptno), QLatin1String(date), QString::number(book), QString::number(felt)));
    }
    FeltRun runOf(const QVector<qint64>& parties, int limit = 3, const char* number = "12")
    {
        FeltRun r;
        r.book = 1;
        r.branch = 1;
        r.parties = parties;
        r.number = L(number);
        r.date = QDate(2024, 5, 20);
        r.itemLimit = limit;
        return r;
    }
    // Invoices as "[bn] date party lines", in uid order.
    QString invoices()
    {
        return text("SELECT GROUP_CONCAT(CONCAT('[', bn, '] ', `date`, ' ', id_mas, ' ', nobales) ORDER BY uid SEPARATOR ' | ') "
                    "FROM tslsh WHERE uid > 1");
    }
    QString pending() { return text("SELECT IFNULL(GROUP_CONCAT(euid ORDER BY euid), '') FROM tftrpt WHERE uid_buid = 0"); }
};

TEST_F(FeltInvoiceTest, ItemLimitSplitsAPartysLinesAndLaterInvoicesTakeTheBooksNextNumberAndLatestDate)
{
    // Seven pending lines of party 1 over two felt accounts and dates.
    report(100, 21, 4, "20240510", {{1001, 1, 41}, {1002, 1, 40}});
    report(101, 20, 5, "20240512", {{1003, 1, 9}, {1004, 1, 8}, {1005, 1, 7}});
    report(102, 20, 6, "20240511", {{1006, 1, 3}, {1007, 1, 50}});
    QVector<QPair<qint64, QDate>> shown;
    FeltRun run = runOf({1});
    run.shown = [&](qint64 n, const QDate& d) { shown << qMakePair(n, d); };
    const FeltRunResult r = runFeltInvoices(run);
    ASSERT_TRUE(r.ok) << qPrintable(r.error + u'\n' + responder.texts().join(u'\n'));
    EXPECT_EQ(r.made.size(), 3);
    EXPECT_EQ(invoices(), L("[        12] 20240520 1 3 | [        13] 20240601 1 3 | [        14] 20240601 1 1"));
    EXPECT_EQ(shown, (QVector<QPair<qint64, QDate>>{{13, QDate(2024, 6, 1)}, {14, QDate(2024, 6, 1)}}));
    // Lines by felt account, date and out number; each names its report line both ways.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', TRIM(h.bn), l.uid_recuid, l.uid_buid, l.id_recmas) ORDER BY l.euid) FROM tslsl l "
                   "JOIN tslsh h ON h.uid = l.uid"),
              L("12:1006:1006:20,12:1007:1007:20,12:1005:1005:20,13:1004:1004:20,13:1003:1003:20,13:1002:1002:21,14:1001:1001:21"));
    EXPECT_EQ(pending(), L(""));
    // Each report line names its invoice.
    EXPECT_EQ(text("SELECT COUNT(*) FROM tftrpt t JOIN tslsl l ON l.uid_buid = t.euid AND l.uid = t.uid_buid"), L("7"));
    // Nothing is left to bill; the number proposed is the one after the last invoice.
    ASSERT_TRUE(runFeltInvoices(runOf({1}, 3, "15")).ok);
    EXPECT_EQ(text("SELECT COUNT(*) FROM tslsh"), L("4"));
    const FeltNumber next = feltNextNumber(1, 1);
    EXPECT_EQ(next.number, 15);
    EXPECT_EQ(next.date, QDate(2024, 6, 1));
    EXPECT_EQ(next.itemLimit, 3);
}

TEST_F(FeltInvoiceTest, HeaderAndLineValues)
{
    report(100, 20, 4, "20240510", {{1001, 1, 41}}, 3, "100.25");
    report(101, 20, 123456, "20240511", {{1002, 1, 42}}, 3, "200.50");
    const FeltRunResult r = runFeltInvoices(runOf({1}, 0));
    ASSERT_TRUE(r.ok) << qPrintable(r.error);
    ASSERT_EQ(r.made.size(), 1);
    const QString uid = QString::number(r.made[0].uid);
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS('|', CONCAT('[', bn, ']'), `date`, id_mbrnch, id_mbook, id_mas, cscr, id_mtpt, id_magt, "
                                  "nobales, grdt, orddt, amt, netamt, roamt, lstamt, CONCAT('[', grno, remark, remarkb, ordno, station, psno, ']')) "
                                  "FROM tslsh WHERE uid = %1").arg(uid)),
              L("[        12]|20240520|1|1|1|1|6|5|2|2024-05-20|2024-05-20|300.75|300.75|0.00|0.00|[]"));
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', CONCAT('[', bn, ']'), `date`, id_mbrnch, id_mbook, id_mas, cscr, id_magt, "
                                  "id_mprd, pcs, meter, price, priceon, amt, id_mstcat, CONCAT('[', lotno, ']'), CONCAT('[', baleno, ']'), "
                                  "CONCAT('[', psno, ']'), psdt) ORDER BY euid SEPARATOR ' / ') FROM tslsl WHERE uid = %1").arg(uid)),
              L("[        12]|20240520|1|1|1|1|5|8|2.00|0.000|5.1250|P|100.25|7|[         4]|[        77]|[        41]|20240510 / "
                "[        12]|20240520|1|1|1|1|5|8|2.00|0.000|5.1250|P|200.50|7|[    123456]|[        77]|[        42]|20240511"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM tslsh2 WHERE uid = %1").arg(uid)), L("0"));
    // Due after the party's credit days, as a typed invoice of the party is.
    EXPECT_EQ(text(QStringLiteral("SELECT duedate FROM tslsh WHERE uid = %1").arg(uid)), L("20240520"));
    ok("UPDATE mas SET crday = 15 WHERE id = 1");
    report(102, 20, 5, "20240512", {{1003, 1, 43}}, 3, "10");
    const FeltRunResult later = runFeltInvoices(runOf({1}, 0, "13"));
    ASSERT_TRUE(later.ok) << qPrintable(later.error);
    ASSERT_EQ(later.made.size(), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT duedate FROM tslsh WHERE uid = %1").arg(later.made[0].uid)), L("20240604"));
}

TEST_F(FeltInvoiceTest, PostingCreditsTheFirstSalesCategoryAndWritesABillRowByTheRules)
{
    struct Case {
        const char* what;
        qint64 party;
        bool fifo;
        const char* osdate;     // empty: OSDATEEFF off
        int billRows;
    } cases[] = {
        {"bill by bill", 1, false, "", 1},
        {"not kept bill by bill", 2, false, "", 0},
        {"FIFO", 1, true, "", 0},
        {"on the outstanding date", 1, false, "20240520", 1},
        {"before the outstanding date", 1, false, "20240521", 0},
    };
    qint64 euid = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setSetting(L("FIFO"), SettingValue::yesNo(c.fifo));
        setSetting(L("OSDATEEFF"), SettingValue::yesNo(*c.osdate != 0));
        if (*c.osdate) setSetting(L("OSDATE"), SettingValue::date(QDate::fromString(L(c.osdate), L("yyyyMMdd"))));
        ok("DELETE FROM tslsh WHERE uid > 1; DELETE FROM tslsl; DELETE FROM zlgr; DELETE FROM olgr; DELETE FROM tftrpt; DELETE FROM tftrph");
        report(100, 20, 4, "20240510", {{++euid, c.party, 1}}, 3, "100.25");
        const FeltRunResult r = runFeltInvoices(runOf({c.party}));
        ASSERT_TRUE(r.ok) << qPrintable(r.error);
        const QString uid = QString::number(r.made[0].uid);
        EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(' ', id_mas, amt, cd, desa) ORDER BY amt SEPARATOR ' | ') FROM zlgr "
                                      "WHERE uid = %1").arg(uid)),
                  QStringLiteral("%1 -100.25 D INV.-(12) | 10 100.25 C INV.-(12)").arg(c.party));
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM olgr WHERE uid = %1 AND id_mas = %2").arg(uid, QString::number(c.party))).toInt(),
                  c.billRows);
    }
}

TEST_F(FeltInvoiceTest, PartiesAreThoseWithPendingLinesOfTheBookInTheRangeAndAreBilledForAllTheirLines)
{
    report(100, 20, 4, "20240510", {{1001, 1, 1}, {1002, 2, 2}});
    // Outside the range, of another book: still billed to a listed party.
    report(101, 20, 5, "20240401", {{1003, 1, 3}, {1004, 3, 4}});
    report(102, 20, 6, "20240510", {{1005, 3, 5}}, 4);
    // Billed already.
    report(103, 20, 7, "20240510", {{1006, 3, 6}});
    ok("UPDATE tftrpt SET uid_buid = 1 WHERE euid = 1006");
    Connection* c = db();
    ASSERT_GE(c->query(feltPartiesSql(3, 1, QDate(2024, 5, 1), QDate(2024, 5, 31)), L("felttestparties")), 0);
    ResultSet* p = local::find(L("felttestparties"));
    ASSERT_TRUE(p);
    QStringList names;
    for (int i = 1; i <= p->rowCount(); ++i) names << p->valueAt(i, L("name")).toString().trimmed();
    EXPECT_EQ(names, (QStringList{L("ANAND"), L("BHARAT")}));
    ASSERT_TRUE(runFeltInvoices(runOf({2, 1}, 0)).ok);
    // Anand first, as listed; Bharat's line of April and of the other book billed with it.
    EXPECT_EQ(invoices(), L("[        12] 20240520 2 1 | [        13] 20240601 1 2"));
    EXPECT_EQ(pending(), L("1004,1005"));
    // A run of no party writes nothing.
    ASSERT_TRUE(runFeltInvoices(runOf({})).ok);
    EXPECT_EQ(text("SELECT COUNT(*) FROM tslsh"), L("3"));
}

TEST_F(FeltInvoiceTest, AFailedInvoiceEndsTheRunAndLeavesTheOnesBeforeIt)
{
    report(100, 20, 4, "20240510", {{1001, 1, 1}, {1002, 1, 2}, {1003, 1, 3}, {1004, 1, 4}});
    ok("CREATE TRIGGER felt_refuse_line BEFORE INSERT ON tslsl FOR EACH ROW "
       "IF NEW.uid_buid = 1004 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF");
    const FeltRunResult r = runFeltInvoices(runOf({1}));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.made.size(), 1);
    EXPECT_EQ(responder.texts(), QStringList{L("Cant Save data, Some Error Occured")});
    EXPECT_EQ(invoices(), L("[        12] 20240520 1 3"));
    EXPECT_EQ(pending(), L("1004"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM zlgr WHERE uid = %1").arg(r.made[0].uid)), L("2"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM zlgr"), L("2"));
}

TEST_F(FeltInvoiceTest, TheBoxNumberIsCheckedInTheBook)
{
    report(100, 20, 4, "20240510", {{1001, 1, 1}});
    const FeltRunResult r = runFeltInvoices(runOf({1}, 3, "11"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(responder.texts(), QStringList{L("Duplicate Bill No.")});
    EXPECT_EQ(invoices(), L(""));
    EXPECT_EQ(pending(), L("1001"));
}

TEST_F(FeltInvoiceTest, ADeletedInvoiceLeavesItsLinesPendingForTheNextRun)
{
    report(100, 20, 4, "20240510", {{1001, 1, 1}, {1002, 1, 2}});
    const FeltRunResult r = runFeltInvoices(runOf({1}));
    ASSERT_TRUE(r.ok);
    const FamilyLoad f = loadVoucherFamily(L("SLI"), 1, FamilyScreen::List);
    ASSERT_TRUE(f.ok);
    ASSERT_TRUE(removeVoucher(f.family, r.made[0].uid, 1, L("test")).ok);
    EXPECT_EQ(pending(), L("1001,1002"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM zlgr"), L("0"));
    ASSERT_TRUE(runFeltInvoices(runOf({1}, 3, "12")).ok);
    EXPECT_EQ(pending(), L(""));
    EXPECT_EQ(invoices(), L("[        12] 20240520 1 2"));
}

TEST_F(FeltInvoiceTest, TwoRunsAtOnceBillEachLineOnce)
{
    // Forty parties of one line each, billed by this desktop and another at the same time.
    for (int p = 0; p < 40; ++p) {
        ok(QStringLiteral("INSERT INTO mas (id, name, outvw) VALUES (%1, 'P%1', 0)").arg(300 + p));
        report(200 + p, 20, p + 1, "20240510", {{5000 + p, 300 + p, 1}});
    }
    QVector<qint64> all;
    for (int p = 0; p < 40; ++p) all << 300 + p;
    QProcess other;
    other.start(QStringLiteral(FELT_RUNNER), {zavtest::dsnPath(), ctx().compdatabase, L("300"), L("40")});
    ASSERT_TRUE(other.waitForStarted());
    FeltRun mine = runOf(all, 3, "");
    mine.number.clear();
    // A refusal (the other desktop billed a line first) ends this run; the rest is run again.
    for (int attempt = 0; attempt < 40 && !pending().isEmpty(); ++attempt) {
        responder.clear();
        (void)runFeltInvoices(mine);
    }
    ASSERT_TRUE(other.waitForFinished(120000));
    EXPECT_LE(other.exitCode(), 1) << other.readAllStandardError().toStdString();
    EXPECT_EQ(pending(), L(""));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tslsl"), L("40"));
    EXPECT_EQ(text("SELECT COUNT(DISTINCT uid_recuid) FROM tslsl"), L("40"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tftrpt t JOIN tslsl l ON l.uid = t.uid_buid AND l.uid_recuid = t.euid"), L("40"));
    EXPECT_EQ(text("SELECT COUNT(DISTINCT TRIM(bn)) FROM tslsh"), text("SELECT COUNT(*) FROM tslsh"));
}

// Invoices taking the book's next number read their party's lines under the book's lock: two
// desktops billing the same parties at once are never refused, and a party whose lines filled its
// last invoice to the limit gets no empty one.
TEST_F(FeltInvoiceTest, TwoRunsOfTheBooksNumbersAtOnceAreNeverRefused)
{
    QVector<qint64> all;
    for (int p = 0; p < 30; ++p) {
        ok(QStringLiteral("INSERT INTO mas (id, name, outvw) VALUES (%1, 'P%1', 0)").arg(300 + p));
        report(200 + p, 20, p + 1, "20240510", {{5000 + 3 * p, 300 + p, 1}, {5001 + 3 * p, 300 + p, 2}, {5002 + 3 * p, 300 + p, 3}});
        all << 300 + p;
    }
    QProcess other;
    other.start(QStringLiteral(FELT_RUNNER), {zavtest::dsnPath(), ctx().compdatabase, L("300"), L("30")});
    ASSERT_TRUE(other.waitForStarted());
    FeltRun mine = runOf(all, 3, "");
    const FeltRunResult r = runFeltInvoices(mine);
    ASSERT_TRUE(other.waitForFinished(120000));
    EXPECT_TRUE(r.ok) << qPrintable(r.error);
    EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
    EXPECT_EQ(pending(), L(""));
    EXPECT_EQ(text("SELECT CONCAT(COUNT(*), ' ', COUNT(DISTINCT uid_recuid)) FROM tslsl"), L("90 90"));
    EXPECT_EQ(text("SELECT CONCAT(COUNT(*), ' ', COUNT(DISTINCT id_mas), ' ', MIN(nobales)) FROM tslsh WHERE uid > 1"), L("30 30 3"));
    EXPECT_EQ(text("SELECT COUNT(DISTINCT TRIM(bn)) FROM tslsh"), text("SELECT COUNT(*) FROM tslsh"));
}

TEST(FeltLineAmount, RateKeepsThreeDecimalsAndTheAmountTwo)
{
    EXPECT_EQ(feltLineAmount(Decimal(3), Decimal::fromString(u"1.234")).toString(2), QStringLiteral("3.70"));
    EXPECT_EQ(feltLineAmount(Decimal::fromString(u"2.5"), Decimal::fromString(u"0.005")).toString(2), QStringLiteral("0.01"));
}

// An invoice taking the book's next number goes in four requests: the book locked with the number
// and its party's pending lines read under the lock, the header, its lines and marks with the
// posting's reads (which see them), the posting's rows with the commit.
TEST_F(FeltInvoiceTest, AnInvoiceAfterTheFirstGoesInFourRequests)
{
    report(100, 20, 4, "20240510", {{1001, 1, 41}, {1002, 1, 40}});
    report(101, 20, 5, "20240512", {{1003, 2, 9}});
    bool ran = false;
    const QStringList sent = sentDuring([&] { ran = runFeltInvoices(runOf({1, 2})).ok; });
    ASSERT_TRUE(ran) << qPrintable(responder.texts().join(u'\n'));
    const qsizetype second = sent.lastIndexOf(QRegularExpression(L("^START TRANSACTION.* FROM tftrpt t .*")));
    ASSERT_GT(second, 0) << qPrintable(sent.join(L("\n---\n")));
    const QStringList mine = sent.mid(second);
    ASSERT_EQ(mine.size(), 4) << qPrintable(mine.join(L("\n---\n")));
    const qsizetype lock = mine[0].indexOf(L("FROM mbook")), number = mine[0].indexOf(L("MAX(")), lines = mine[0].indexOf(L("FROM tftrpt t"));
    EXPECT_TRUE(lock > 0 && number > lock && lines > number && mine[0].contains(L("t.id_mas = 2"))) << qPrintable(mine[0]);
    EXPECT_TRUE(mine[1].startsWith(L("Insert into tslsh"), Qt::CaseInsensitive)) << qPrintable(mine[1]);
    const qsizetype marked = mine[2].indexOf(L("UPDATE tftrpt")), read = mine[2].indexOf(L("FROM tslsh h LEFT JOIN mbook"));
    EXPECT_TRUE(mine[2].contains(L("into tslsl"), Qt::CaseInsensitive) && marked > 0 && read > marked) << qPrintable(mine[2]);
    EXPECT_TRUE(mine[3].contains(L("into zlgr"), Qt::CaseInsensitive) && mine[3].trimmed().endsWith(L("COMMIT"))) << qPrintable(mine[3]);
    EXPECT_EQ(invoices(), L("[        12] 20240520 1 2 | [        13] 20240601 2 1"));
    EXPECT_EQ(pending(), L(""));
    EXPECT_EQ(text("SELECT COUNT(*) FROM zlgr WHERE uid = (SELECT MAX(uid) FROM tslsh)"), L("2"));
}
