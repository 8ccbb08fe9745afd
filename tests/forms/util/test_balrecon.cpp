// The ledger and bill-wise balance reconciliation on the real server: which accounts are
// examined and listed, the bill-wise sum, the date, the agent filter, the two reports of
// invoices missing from the ledger or the outstanding, a failed read, and the special-activity
// screen that opens it.
#include "../accr/workbookcells.h"
#include "balrecon.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "modal.h"
#include "pdfcheck.h"
#include "screens.h"
#include "screenshot.h"
#include "spact.h"
#include "testdb.h"
#include "txt.h"
#include "utilprograms.h"
#include "xlobj.h"
#include <QCheckBox>
#include <QFileInfo>
#include <QRadioButton>
#include <QTest>

namespace {

// Runs the reconciliation screen against a real database holding a handful of accounts with known
// balances. The fixture empties the tables and inserts openings, ledger lines, bill-wise rows and
// invoices; a test then sets the date and filters, calls a view method and compares the workbook
// it wrote, read back as rows of text joined by "|". One helper does that reading, another turns
// the workbook opened last into a PDF. The expected figures are worked out from the inserted rows,
// so changing one insert can move several of them.
QString Q(const char* s) { return QString::fromLatin1(s); }
// Taking the address counts as a use of takeWorkbook, which no test here calls, so the compiler
// does not warn of an unused function.
[[maybe_unused]] Sheet (*const kUnused)(zavtest::ReportFolder&) = takeWorkbook;

// ANAND: a bill of 1000 settled by 950 and a discount of 50, both sides 0. BHARAT: openings on
// two branches, a ledger line after the date, bill-wise rows with interest, TDS and scheme
// amounts and one on the date itself: 2.00 apart. CHETAN keeps no bill-wise outstanding.
// DINESH has only an opening. EKTA is a creditor 300 apart; FALGUNI a debtor one paisa apart.
class Recon : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
        // report folder.
        ASSERT_TRUE(folder.ready());
        for (const char* t : {"mas", "msch", "mbook", "tmas", "zlgr", "olgr", "magt", "tslsh"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("INSERT INTO msch (id, name, type, schtype) VALUES (1, 'DEBTORS', 'B', 1), (2, 'CREDITORS', 'A', 2)");
        ok("INSERT INTO magt (id, name) VALUES (1, 'RAMESH'), (2, 'SURESH')");
        // CHETAN has outvw 0 and the others 1. The agents split the debtors: BHARAT belongs to 2,
        // the rest to 1, and no creditor belongs to 2.
        ok("INSERT INTO mas (id, name, city, add2, id_msch, outvw, id_magt) VALUES (10, 'ANAND', 'SURAT', '', 1, 1, 1), "
           "(11, 'BHARAT', 'MUMBAI', 'RING ROAD', 1, 1, 2), (12, 'CHETAN', 'PUNE', '', 1, 0, 1), (13, 'DINESH', '', '', 1, 1, 1), "
           "(14, 'EKTA', 'DELHI', '', 2, 1, 1), (15, 'FALGUNI', 'SURAT', '', 1, 1, 1)");
        ok("INSERT INTO mbook (id, name, type, book) VALUES (1, 'CASH', 'C', 'CSH'), (2, 'SALES', 'S', 'SLI'), (5, 'SALES MEMO', 'S', 'SLM')");
        // Openings add up over the branches: BHARAT starts at -200 - 300 = -500.
        ok("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (11, 1, -200), (11, 2, -300), (13, 1, -700), (12, 1, -50)");
        // BHARAT on 30/06/2024: -500 opening - 1000 = -1500; the -400 of 01/07 is left out.
        ok("INSERT INTO zlgr (uid, id_mbook, id_mas, date, amt) VALUES (1, 2, 10, '20240510', -1000), (7, 1, 10, '20240601', 950), "
           "(7, 1, 10, '20240601', 50), (4, 2, 11, '20240520', -1000), (8, 2, 11, '20240701', -400), (2, 2, 12, '20240515', -500), "
           "(9, 1, 14, '20240601', 800), (10, 2, 15, '20240601', -100.01)");
        // The bill-wise sum is amt + disc - intr + tds + bcomm. BHARAT: -1000 - 10 + 5 + 3 =
        // -1002, then -500 dated on the day itself gives -1502; the -999 of the next day stays
        // out.
        ok("INSERT INTO olgr (uid, id_mbook, id_mas, date, amt, disc, intr, tds, bcomm) VALUES "
           "(1, 2, 10, '20240510', -1000, 0, 0, 0, 0), (7, 1, 10, '20240601', 950, 50, 0, 0, 0), "
           "(4, 2, 11, '20240520', -1000, 0, 10, 5, 3), (11, 2, 11, '20240630', -500, 0, 0, 0, 0), "
           "(12, 2, 11, '20240701', -999, 0, 0, 0, 0), (9, 1, 14, '20240601', 500, 0, 0, 0, 0), (10, 2, 15, '20240601', -100, 0, 0, 0, 0)");
        // Invoices: 1 and 4 posted on both sides; 2 of CHETAN in the ledger only; 3 of a book
        // that does not post, dated before the year.
        ok("INSERT INTO tslsh (uid, id_mbook, id_mas, date, bn, netamt) VALUES (1, 2, 10, '20240510', '1', 1000), "
           "(2, 2, 12, '20240515', '2', 500), (3, 5, 10, '20230101', '3', 250), (4, 2, 11, '20240520', '10', 1000)");
        ctx().compname = Q("DEEPAK SILK MILLS");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
    }
    // The file name comes by reference because callers write report(s.viewBalances(&file), file):
    // whichever argument is evaluated first, the name is read in the body, after the view has
    // filled it. A copy could be taken while it is still empty.
    Sheet report(bool ok, const QString& file)
    {
        EXPECT_TRUE(ok);
        return readSheet(file);
    }
    // Converts the workbook opened last and puts the PDF beside it. When nothing was opened, the
    // expectation records the failure and the empty path avoids calling last() on an empty list.
    zavtest::PdfFacts pdfOf(const char* name)
    {
        EXPECT_FALSE(responder.opened().isEmpty());
        const QString workbook = responder.opened().isEmpty() ? QString() : responder.opened().last();
        const QString pdf = QFileInfo(workbook).dir().filePath(QLatin1String(name) + Q(".pdf"));
        QString why;
        EXPECT_TRUE(xlConvertToPdf(workbook, pdf, &why)) << why.toStdString();
        zavtest::keepFirstPage(pdf, QLatin1String(name));
        return zavtest::readPdf(pdf);
    }
    zavtest::ReportFolder folder;
};

// One screen serves all cases, so each case has to set both the account kind and the agent tick
// again. DINESH is expected in none of them, though his opening of -700 has no bill-wise row
// against it.
TEST_F(Recon, ListsTheAccountsOutOfBalanceOnTheDate)
{
    balrecon s;
    EXPECT_EQ(s.asOnBox()->value().toDate(), QDate::currentDate());
    EXPECT_TRUE(s.debtors()->isChecked());
    EXPECT_FALSE(s.agentList()->isEnabled());
    EXPECT_EQ(s.agentWise()->focusPolicy(), Qt::ClickFocus) << "skipped by Tab";
    // Puts the two BHARAT rows of 01/07 after the date and his row of 30/06 on it.
    s.asOnBox()->setValue(QDate(2024, 6, 30));

    struct Case {
        bool creditors;
        qint64 agent;   // -1 none
        QStringList rows;
    };
    const Case cases[] = {
        {false, -1, {Q("BHARAT|MUMBAI|-1500.00|-1502.00|2.00"), Q("FALGUNI|SURAT|-100.01|-100.00|-0.01"), Q("Total||||1.99")}},
        {false, 1, {Q("FALGUNI|SURAT|-100.01|-100.00|-0.01"), Q("Total||||-0.01")}},
        {true, -1, {Q("EKTA|DELHI|800.00|500.00|300.00"), Q("Total||||300.00")}},
        // None out of balance: the total's difference stays empty.
        {true, 2, {Q("Total")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.join(u' ').toStdString());
        (c.creditors ? s.creditors() : s.debtors())->setChecked(true);
        // The third case follows one with an agent, so the tick must be cleared as well as set.
        s.agentWise()->setChecked(c.agent >= 0);
        EXPECT_EQ(s.agentList()->isEnabled(), c.agent >= 0);
        if (c.agent >= 0) s.agentList()->setSeleval(c.agent);
        QString file;
        const Sheet sheet = report(s.viewBalances(&file), file);
        const int head = sheet.rowOf(Q("Name|City"));
        ASSERT_GT(head, 0) << qPrintable(sheet.rows().join(u'\n'));
        EXPECT_EQ(sheet.row(head), Q("Name|City|Ledger.Bal|Os.Bal|Diff."));
        // from() takes the rows down to the end, so an extra account or anything after the total
        // fails too. The difference is ledger less outstanding: -1500.00 + 1502.00 = 2.00, and
        // 2.00 - 0.01 = 1.99 in the total.
        EXPECT_EQ(sheet.from(head + 1), c.rows);
        EXPECT_GE(sheet.rowOf(Q("Outstanding & Ledger Balance Diff. as on30/06/2024")), 1) << qPrintable(sheet.rows().join(u'\n'));
    }

    // The last case left creditors of agent 2, whose report holds no account; the PDF needs the
    // one with BHARAT in it.
    s.debtors()->setChecked(true);
    s.agentWise()->setChecked(false);
    QString file;
    ASSERT_TRUE(s.viewBalances(&file));
    const zavtest::PdfFacts pdf = pdfOf("balrecon");
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    EXPECT_FALSE(pdf.landscape);
    const QString text = zavtest::squeezed(pdf.text);
    EXPECT_TRUE(text.contains(Q("Outstanding & Ledger Balance Diff. as on30/06/2024"))) << pdf.text.toStdString();
    EXPECT_TRUE(text.contains(Q("BHARAT MUMBAI"))) << pdf.text.toStdString();
    EXPECT_TRUE(text.contains(Q("DEEPAK SILK MILLS")));
    zavtest::shot(&s, "balrecon.png");
}

TEST_F(Recon, InvoicesMissingInTheLedgerOrTheOutstandingOfEveryDate)
{
    balrecon s;
    s.asOnBox()->setValue(QDate(2024, 6, 30));
    QString file;
    const Sheet ledger = report(s.viewMissingInLedger(&file), file);
    const int head = ledger.rowOf(Q("Date|Bill.No|Net Amount"));
    ASSERT_GT(head, 0) << qPrintable(ledger.rows().join(u'\n'));
    EXPECT_GE(ledger.rowOf(Q("Missing Bills in Ledger 30/06/2024")), 1);
    // Invoice 3 is the one whose uid has no zlgr row. It is listed although its date lies before
    // dtbegfyr.
    EXPECT_EQ(ledger.from(head + 1), QStringList({Q("01/01/2023|3|250.00")}));

    const Sheet os = report(s.viewMissingInOutstanding(&file), file);
    EXPECT_GE(os.rowOf(Q("Missing Bills in O/s 30/06/2024")), 1);
    // Invoice 2 joins because CHETAN has a zlgr row for uid 2 but none in olgr. The rows come in
    // date order, not in the order of uid.
    EXPECT_EQ(os.from(os.rowOf(Q("Date|Bill.No")) + 1), QStringList({Q("01/01/2023|3|250.00"), Q("15/05/2024|2|500.00")}))
        << "CHETAN keeps no bill-wise outstanding; book SLM does not post";
}

TEST_F(Recon, AFailedReadIsShownAndWritesNoReport)
{
    balrecon s;
    s.asOnBox()->setValue(QDate(2024, 6, 30));
    // With the table renamed, a statement naming olgr fails on the server, while the connection
    // and the other tables keep working.
    ok("RENAME TABLE olgr TO olgr_away");
    // Forgets earlier files, so written() shows just what the calls below produce.
    folder.clear();
    EXPECT_FALSE(s.viewBalances());
    EXPECT_FALSE(s.viewMissingInOutstanding());
    EXPECT_TRUE(folder.written().isEmpty()) << qPrintable(folder.written().join(u' '));
    EXPECT_TRUE(s.viewMissingInLedger()) << "reads no bill-wise rows";
    EXPECT_FALSE(folder.written().isEmpty());
    // Put back before the first ASSERT below, which would leave the test at once and keep the
    // table away from the tests that follow.
    ok("RENAME TABLE olgr_away TO olgr");
    const QList<msg::Shown> boxes = responder.shownOf(Q("box"));
    // One box for each of the two failed views and none for the ledger view.
    ASSERT_EQ(boxes.size(), 2);
    for (const msg::Shown& b : boxes) EXPECT_TRUE(b.text.contains(Q("olgr"))) << b.text.toStdString();
}

TEST_F(Recon, SpecialActivityOpensTheReconciliation)
{
    clearScreens();
    registerRemoteAndUserProgramScreens();
    ASSERT_TRUE(hasScreen(Q("forms\\util\\spact")));
    spact sp;
    EXPECT_EQ(sp.windowTitle(), Q("Special Activity"));
    EXPECT_EQ(sp.reconButton()->text(), Q("Ledger Balance && Outstanding Balance Diff")) << "an ampersand of its own, no access key";
    QString opened;
    // Arranged before the click, because the click does not return while the modal screen is open.
    // The callback runs inside it, and exitScreen() is what lets the click end.
    zavtest::whenModal<balrecon>([&](balrecon* b) {
        opened = b->windowTitle();
        QTest::keyClick(b, Qt::Key_Escape);
        EXPECT_TRUE(b->isVisible()) << "the close box and Esc do not close it";
        b->exitScreen();
    });
    sp.reconButton()->click();
    EXPECT_EQ(opened, Q("Bill to Bill and Ledger Balance Reconcilation"));
    zavtest::shot(&sp, "spact.png");
    clearScreens();
}

} // namespace
