// The FIFO outstanding with ageing on the real server: the debtors' and creditors' screens read
// one schedule's accounts and their ledger, settle them and write the workbook read back here;
// a refused read loses nothing.
#include "../accr/workbookcells.h"
#include "connection.h"
#include "dates.h"
#include "registry.h"
#include "dropdownlst.h"
#include "fifoageing.h"
#include "invrscreens.h"
#include "rptfifoageing.h"
#include "screens.h"
#include "sqltext.h"
#include "testdb.h"
#include "txt.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QTest>

namespace {

// Reads a literal as UTF-8, so that module paths, SQL and expected rows can stand in the tests as
// plain text.
QString Q(const char* s) { return QString::fromUtf8(s); }

// Each test starts from one small ledger that stores debits as negative and credits as positive
// amounts. A debtor's bill of 1000 is held as -1000 and its receipt as 1000; a creditor's bill is
// positive and the payment negative. An open bill is expected as a positive figure on both sides,
// an advance as a negative one.
class FifoAgeingScreen : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The list of screens is emptied before the registration, and again in TearDown, so a test
        // meets just the screens registered here.
        clearScreens();
        registerInvReportScreens();
        clearSettings();
        // The debtors' test sets no as-on date and still expects 31/03/2025 in its heading and in
        // its day counts, so this fixed date must agree with them.
        setToday(QDate(2025, 3, 31));
        ctx().compname = Q("ZAV AGEING");
        // Schedules 1 and 3 are the debtors' and 2 the creditors', with each id after a comma and
        // padded with spaces. These lists decide what the two screens offer first.
        ctx().debsch = Q(",         1,         3");
        ctx().crdsch = Q(",         2");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        // Account 5 looks idle but matters: its line of 15 June 2023 is the oldest in the ledger
        // and puts DELTA's opening at 1 April 2023, although it belongs to another schedule. The
        // lines dated after 31 March 2025 test the as-on and payment date limits.
        ok(Q("DELETE FROM zlgr; DELETE FROM tmas; DELETE FROM mas; DELETE FROM msch; "
             "INSERT INTO msch (id, name, schtype) VALUES (1, 'SUNDRY DEBTORS', 1), (2, 'SUNDRY CREDITORS', 2), (3, 'A DEBTORS', 1); "
             "INSERT INTO mas (id, name, city, id_msch, crday) VALUES (5, 'OTHER', 'VAPI', 3, 0), (20, 'ALPHA', 'SURAT', 1, 0), "
             "(21, 'BETA', 'SURAT', 1, 15), (22, 'GAMMA', 'VAPI', 1, 0), (23, 'DELTA', 'SURAT', 1, 0), "
             "(30, 'SUPP', 'SURAT', 2, 0), (31, 'SUPP TWO', 'SURAT', 2, 0); "
             "INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (23, 1, -400), (23, 2, -300); "
             "INSERT INTO zlgr (id_mas, date, amt, bn, uid) VALUES "
             "(5, '20230615', -10, 'X', 1), "
             "(20, '20250101', -1000, 'A1', 2), (20, '20250201', 1000, 'AR', 3), "
             "(21, '20250110', -1000, 'B1', 4), (21, '20250301', 400, 'BR', 5), "
             "(22, '20250105', -500, 'G1', 6), (22, '20250110', 300, 'RC1', 7), (22, '20250115', 400, 'RC2', 8), "
             "(22, '20250120', 100, 'RC3', 9), (22, '20250405', -50, 'LATE', 10), "
             "(30, '20250301', 1000, 'PB1', 11), (30, '20250420', 500, 'PB2', 12), (30, '20250410', -300, 'PY1', 13), "
             "(30, '20250520', -100, 'PY9', 14), (31, '20250415', -200, 'PY2', 15)"));
    }
    void TearDown() override
    {
        // SetUp fixed the day, so a null date replaces it before another test runs.
        setToday(QDate());
        clearScreens();
        DbTest::TearDown();
    }
    // Builds the screen through its registered module name, as the program does, and casts it to
    // the class whose accessors the tests use. A module that opens some other class fails the
    // check.
    std::unique_ptr<rptfifoageing> open(const char* module)
    {
        std::unique_ptr<QDialog> d = makeScreen(Q(module));
        auto* s = dynamic_cast<rptfifoageing*>(d.release());
        EXPECT_NE(s, nullptr);
        return std::unique_ptr<rptfifoageing>(s);
    }
    // Tries the ids 1 to 5 until the wanted name is selected. The final assertion catches a
    // schedule that none of them reached, but it leaves just this helper: the calling test goes
    // on.
    static void schedule(rptfifoageing& s, const char* name)
    {
        for (int i = 1; i <= 5 && s.scheduleName() != Q(name); ++i) s.scheduleList()->setSeleval(i);
        ASSERT_EQ(s.scheduleName(), Q(name));
    }
    Sheet printed() { return takeWorkbook(folder); }
    zavtest::ReportFolder folder;
};

TEST_F(FifoAgeingScreen, DebtorsListAgeingWiseWithTheOption)
{
    auto s = open("forms\\invr\\rptmasfifolgr_os");
    EXPECT_EQ(s->windowTitle(), Q("Outstanding FIFO Wise (A/c Ledger Base)"));
    // The debtor schedules by name, the first chosen.
    EXPECT_EQ(s->scheduleName(), Q("A DEBTORS"));
    // The payment date belongs to the creditors' screen; here the box does not exist, so a lookup
    // by that name gives null.
    EXPECT_EQ(s->box(Q("paydate")), nullptr);
    EXPECT_EQ(s->options()->buttons().size(), 3);
    schedule(*s, "SUNDRY DEBTORS");

    ASSERT_TRUE(s->cmd12());
    const Sheet p = printed();
    EXPECT_EQ(p.row(5), Q("Debtors Outstanding List Ageing wise :SUNDRY DEBTORS"));
    EXPECT_EQ(p.row(6), Q("As on 31/03/2025"));
    EXPECT_EQ(p.row(7), Q("PARTY|CITY|B.N.|DATE|AMOUNT|DAYS|30 DAYS|60 DAYS|90 DAYS|> 90 DAYS"));
    EXPECT_TRUE(p.titleRows(7));
    // ALPHA settled; GAMMA's advances left out by "Only Payable"; BETA's remainder with its own
    // date and days (no credit days); DELTA's two branches' opening dated 1 April of the first
    // line's year.
    const QStringList body = p.from(8);
    // The count must hold before the rows are indexed, and it also proves that ALPHA and GAMMA are
    // absent: two bills, two party totals and the grand total make five.
    ASSERT_EQ(body.size(), 5) << qPrintable(body.join(u'\n'));
    EXPECT_EQ(body[0], Q("BETA|SURAT|B1|10/01/2025|600.00|80.00|||600.00"));
    EXPECT_EQ(body[1], Q("|PARTY TOTAL|||600.00||||600.00"));
    EXPECT_EQ(body[2], Q("DELTA|SURAT|Op.Bal|01/04/2023|700.00|730.00||||700.00"));
    EXPECT_EQ(body[3], Q("|PARTY TOTAL|||700.00|||||700.00"));
    EXPECT_EQ(body[4], Q("GRAND TOTAL||||1300.00||||600.00|700.00"));

    // The second option lists advances too. GAMMA's bill of 500 takes RC1's 300 and 200 of RC2's
    // 400, which leaves 200 of RC2 and the whole 100 of RC3. The total falls from 1300 to 1000,
    // and LATE, dated after the as-on date, changes nothing.
    s->options()->button(2)->click();
    ASSERT_TRUE(s->cmd12());
    const QStringList all = printed().from(8);
    EXPECT_TRUE(all.contains(Q("GAMMA|VAPI|RC2|15/01/2025|-200.00|75.00|||-200.00"))) << qPrintable(all.join(u'\n'));
    EXPECT_TRUE(all.contains(Q("GAMMA|VAPI|RC3|20/01/2025|-100.00|70.00|||-100.00")));
    EXPECT_EQ(all.last(), Q("GRAND TOTAL||||1000.00||||300.00|700.00"));

    // The third option lists advances alone and turns their sign: the -200 and -100 above become
    // 200 and 100.
    s->options()->button(3)->click();
    ASSERT_TRUE(s->cmd12());
    EXPECT_EQ(printed().from(8), QStringList({"GAMMA|VAPI|RC2|15/01/2025|200.00|75.00|||200.00",
                                              "GAMMA|VAPI|RC3|20/01/2025|100.00|70.00|||100.00", "|PARTY TOTAL|||300.00||||300.00",
                                              "GRAND TOTAL||||300.00||||300.00"}));

    // The seven-column summary.
    s->options()->button(2)->click();
    // The summary drops bill number, date and days, so GAMMA's two advances fold into one row of
    // -300 and the party totals disappear.
    s->summaryOnly()->setChecked(true);
    ASSERT_TRUE(s->cmd12());
    const Sheet sum = printed();
    EXPECT_EQ(sum.row(7), Q("PARTY|CITY|AMOUNT|30 DAYS|60 DAYS|90 DAYS|> 90 DAYS"));
    EXPECT_EQ(sum.from(8), QStringList({"BETA|SURAT|600.00|||600.00", "DELTA|SURAT|700.00||||700.00", "GAMMA|VAPI|-300.00|||-300.00",
                                        "GRAND TOTAL||1000.00|||300.00|700.00"}));
}

TEST_F(FifoAgeingScreen, CreditorsCountPaymentsUptoThePaymentDateAndTheLimits)
{
    auto s = open("forms\\invr\\rptpurcrdfifo");
    EXPECT_EQ(s->windowTitle(), Q("Creditors Outstanding FIFO Wise"));
    EXPECT_EQ(s->options()->buttons().size(), 2);
    EXPECT_EQ(s->scheduleName(), Q("SUNDRY CREDITORS"));
    s->box(Q("date"))->setValue(QDate(2025, 3, 31));
    s->box(Q("paydate"))->setValue(QDate(2025, 4, 30));
    // The limits are deliberately out of order. The heads follow the boxes, 60 before 30, and PB1
    // at 30 days falls in the first column whose limit covers it.
    s->box(Q("ag1"))->setValue(QVariant::fromValue(Decimal(60)));
    s->box(Q("ag2"))->setValue(QVariant::fromValue(Decimal(30)));
    // With this option SUPP TWO's advance is listed beside the open bill, giving 700 - 200 = 500
    // as the grand total.
    s->options()->button(2)->click();
    ASSERT_TRUE(s->cmd12());
    const Sheet p = printed();
    EXPECT_EQ(p.row(5), Q("Payable List Ageing wise (FIFO) :SUNDRY CREDITORS"));
    EXPECT_EQ(p.row(7), Q("PARTY|CITY|B.N.|DATE|AMOUNT|DAYS|60 DAYS|30 DAYS|90 DAYS|> 90 DAYS"));
    // PB1 reduced by the April payment, PB2 after the as-on date not counted, the May payment
    // beyond the payment date not read; SUPP TWO's advance has negative days, first column.
    EXPECT_EQ(p.from(8), QStringList({"SUPP|SURAT|PB1|01/03/2025|700.00|30.00|700.00", "|PARTY TOTAL|||700.00||700.00",
                                      "SUPP TWO|SURAT|PY2|15/04/2025|-200.00|-15.00|-200.00", "|PARTY TOTAL|||-200.00||-200.00",
                                      "GRAND TOTAL||||500.00||500.00"}));
    // The creditors' summary keeps the ten columns.
    s->summaryOnly()->setChecked(true);
    ASSERT_TRUE(s->cmd12());
    EXPECT_EQ(printed().from(8), QStringList({"SUPP|SURAT|||700.00||700.00", "SUPP TWO|SURAT|||-200.00||-200.00",
                                              "GRAND TOTAL||||500.00||500.00"}));
}

// Calls the gathering function without a screen, so that the order of settlement and the fields of
// the items can be checked before any formatting.
TEST_F(FifoAgeingScreen, LinesOfOneDaySettleInVoucherOrderAndKeepTheirBillNumbers)
{
    // The ledger's index holds one day's lines by amount: S2 (the larger) comes first there,
    // yet S1, the lower voucher, is the one the receipt settles. Bill numbers reach the items
    // whole to ten characters, an opening's stays its own.
    ok(Q("INSERT INTO mas (id, name, city, id_msch, crday) VALUES (24, 'EPSILON', 'SURAT', 1, 0); "
         "INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (24, 1, 100); "
         "INSERT INTO zlgr (id_mas, date, amt, bn, uid) VALUES (24, '20250105', -300, 'S1', 41), "
         "(24, '20250105', -500, 'S2-LONG-BILL-NO', 42), (24, '20250105', -500, 'S3', 40), (24, '20250110', 700, 'R1', 43)"));
    AgeingRun run;
    run.asOn = run.payUpto = QDate(2025, 3, 31);
    QVector<AgeItem> items;
    QString error;
    ASSERT_TRUE(gatherFifoAgeing(db(), 1, run, &items, &error)) << qPrintable(error);
    QStringList got;
    // The other accounts of the set-up can be among the items, so the check is narrowed to account
    // 24. The row shows what is still open, then the bill's original amount.
    for (const AgeItem& x : items)
        if (x.id_mas == 24) got << x.bn + u'|' + QString::number(x.uid) + u'|' + x.amt.toString(2) + u'|' + x.oamt.toString(2);
    // The opening credit and R1 (800) settle S3 (voucher 40) and S1, then 0 of S2.
    EXPECT_EQ(got, QStringList({"S2-LONG-BI|42|500.00|500.00"}));
    // With less paid, the same order leaves part of S1.
    ok(Q("UPDATE zlgr SET amt = 500 WHERE uid = 43"));
    // The credit is now 100 + 500 = 600: S3 takes 500 and S1 the last 100, leaving 200 of its 300.
    // The same vector goes in again, so the call must replace its contents; appended items would
    // show S2 twice.
    got.clear();
    ASSERT_TRUE(gatherFifoAgeing(db(), 1, run, &items, &error)) << qPrintable(error);
    for (const AgeItem& x : items)
        if (x.id_mas == 24) got << x.bn + u'|' + QString::number(x.uid) + u'|' + x.amt.toString(2) + u'|' + x.oamt.toString(2);
    EXPECT_EQ(got, QStringList({"S1|41|200.00|300.00", "S2-LONG-BI|42|500.00|500.00"}));
}

// Runs the report as a database user who may read every table except the ledger, so the failure
// comes from the server in the middle of a real run.
TEST_F(FifoAgeingScreen, ARefusedLedgerReadWritesNothingAndKeepsTheChoices)
{
    auto s = open("forms\\invr\\rptmasfifolgr_os");
    schedule(*s, "SUNDRY DEBTORS");
    s->box(Q("ag1"))->setValue(QVariant::fromValue(Decimal(45)));
    s->summaryOnly()->setChecked(true);

    const QString dbName = ctx().compdatabase;
    // The server treats the two host names as separate accounts, and either may match the test's
    // connection, so both are created, granted and dropped.
    ok(Q("CREATE USER IF NOT EXISTS 'zavfifo'@'127.0.0.1' IDENTIFIED BY 'Fifo-9pw'; "
         "CREATE USER IF NOT EXISTS 'zavfifo'@'localhost' IDENTIFIED BY 'Fifo-9pw'"));
    QStringList tables;
    ASSERT_GE(db()->forEachRow(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = %1 "
                                              "AND table_name <> 'zlgr'").arg(sqlq(dbName)),
                               [&](const RawRow& row) { tables << QString::fromUtf8(row.bytes(0)); }),
              1);
    // Rights are given table by table because a grant on the whole schema would take in zlgr as
    // well.
    for (const QString& t : tables)
        ok(QStringLiteral("GRANT SELECT ON %1.%2 TO 'zavfifo'@'127.0.0.1', 'zavfifo'@'localhost'").arg(sqlIdent(dbName), sqlIdent(t)));
    DsnParams dsn = readDsn(zavtest::dsnPath());
    dsn.uid = Q("zavfifo");
    const QString pw = Q("Fifo-9pw");
    const int keep = ctx().compcn;
    const int limited = Connection::openDsn(dsn, dbName, &pw);
    ASSERT_GT(limited, 0) << qPrintable(Connection::lastOpenError());
    // The report reads through the connection number in the context, so swapping it is enough to
    // run the open screen as the limited user. It is put back before anything else uses the
    // database.
    ctx().compcn = limited;
    const bool ran = s->cmd12();
    ctx().compcn = keep;
    Connection::close(limited);
    ok(Q("DROP USER 'zavfifo'@'127.0.0.1'; DROP USER 'zavfifo'@'localhost'"));

    EXPECT_FALSE(ran);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV:Error"));
    // The server's own message names the table it refused, and that name must reach the user.
    EXPECT_TRUE(responder.shown()[0].text.contains(Q("zlgr"))) << qPrintable(responder.shown()[0].text);
    EXPECT_TRUE(folder.written().isEmpty());
    EXPECT_EQ(s->scheduleName(), Q("SUNDRY DEBTORS"));
    // The limit typed into ag1 comes back as l1, which shows that the failed run did not reset the
    // boxes.
    EXPECT_EQ(s->runOptions().l1, 45);
    EXPECT_TRUE(s->summaryOnly()->isChecked());
}

} // namespace

namespace {

// The screens shown for real (tests/forms/invr/screenshot-fifoageing.sh).
TEST_F(FifoAgeingScreen, Picture)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    // Without the variable the test passes and draws nothing.
    if (dir.isEmpty()) return;
    for (const char* module : {"forms\\invr\\rptpurcrdfifo", "forms\\invr\\rptmasfifolgr_os"}) {
        auto s = open(module);
        s->move(0, 0);
        s->show();
        // The event loop needs time to lay out and paint the window before it is grabbed.
        QTest::qWait(400);
        s->grab().save(dir + u'/' + s->objectName() + QStringLiteral(".png"));
    }
}

} // namespace
