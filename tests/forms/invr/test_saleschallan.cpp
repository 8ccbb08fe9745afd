// The sales challan register: the billing state as of the end date, the party, date and quality
// registers with their groups and totals, the product summary, the page rule, and a refused read.
#include "billingstate.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "registersaleschallan.h"
#include "reportcells.h"
#include "resultset.h"
#include "screenshot.h"
#include "sqltext.h"
#include "testdb.h"
#include <QButtonGroup>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>

using challanregister::Output;

namespace {

// The three challans are unbilled and total 10 + 5 + 7 = 22 pieces and 55 + 27.5 + 38.5 = 121
// metres, the sums that recur below. A test that changes the rows must work out its own totals.
class SalesChallan : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        for (const char* t : {"topenh", "topenl", "topnld", "mas", "mbook", "mprd", "mpack", "mchart"})
            ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // The blanks around SALES must be gone from the headings. Two products share a name and
        // differ in cut, so grouping by name alone would merge them.
        ok(QStringLiteral("INSERT INTO mbook (id, name, type) VALUES (1, ' SALES ', 'S'), (2, 'CASH', 'C');"
                          "INSERT INTO mas (id, name, city) VALUES (1, 'ALPHA', 'SURAT'), (2, 'BETA', 'MUMBAI');"
                          "INSERT INTO mprd (id, name, cut) VALUES (1, 'SHIRTING', 5.5), (2, 'SHIRTING', 0);"
                          "INSERT INTO mpack (id, name) VALUES (1, 'BALE'); INSERT INTO mchart (id, name) VALUES (1, 'RED')"));
        // ALPHA: slips 9 and 10 of one date, 10 and 5 pieces; BETA: slip 11 of 7 pieces.
        challan(1, 1, "20240402", "9", 1, 1, "10", "55");
        // Product 2 and packing 0 set this challan apart: it falls under the second SHIRTING, and
        // its packing has no master row, so it shows as an empty cell.
        challan(2, 1, "20240402", "10", 2, 0, "5", "27.5");
        challan(3, 2, "20240403", "11", 1, 1, "7", "38.5");
    }
    // Writes one head and one line under the same number. The zero bill id and empty bill date
    // leave the challan unbilled; tests that need a bill or a cancellation update the head
    // afterwards. Cut 5.5 and price 100 are fixed.
    void challan(int uid, int mas, const char* date, const char* psno, int prd, int pack, const char* pcs, const char* meter)
    {
        ok(QStringLiteral("INSERT INTO topenh (uid, id_mbook, id_mas, date, psno, uid_buid, bn, bndate, iscancel, issettel) "
                          "VALUES (%1, 1, %2, '%3', '%4', 0, '', '', 0, 0)")
               .arg(QString::number(uid), QString::number(mas), QLatin1String(date), QLatin1String(psno)));
        ok(QStringLiteral("INSERT INTO topenl (euid, uid, id_mprd, id_mpack, id_mchart, pcs, meter, cut, price) VALUES (%1, %1, %2, %3, 1, %4, %5, 5.5, 100)")
               .arg(QString::number(uid), QString::number(prd), QString::number(pack), QLatin1String(pcs), QLatin1String(meter)));
    }
    // The type counts from 1 while the combo box counts from 0, hence the subtraction. Type 1 is
    // the pending register, 2 the billed one, and 3 also lists unbilled challans. Order 1 groups
    // by party, 2 lists by date, 3 groups by quality.
    std::unique_ptr<registersaleschallan> screen(int type, int order, const QDate& to = QDate(2024, 4, 30))
    {
        auto s = std::make_unique<registersaleschallan>();
        s->dateRange()->setRange(QDate(2024, 4, 1), to);
        s->bookList()->setSeleval(1);
        s->registerType()->setCurrentIndex(type - 1);
        s->order()->button(order)->setChecked(true);
        return s;
    }
    // Joins each row's cells with "|" so that a whole row compares as one string and empty cells
    // stay visible. It looks for the title DATE; the summary sheet has no such column and is read
    // through PRODUCT instead.
    static QStringList rows(const registersaleschallan& s)
    {
        QStringList out;
        for (const QStringList& r : shownRows(s, QStringLiteral("DATE"))) out << r.join(u'|');
        return out;
    }
    QString said() const { return responder.texts().join(u'|'); }
    zavtest::ReportFolder folder;
};

TEST(ChallanPageRule, OrientationByOutputTypeAndOptions)
{
    struct Case {
        Output out;
        int type;
        bool chart, packing, cutMeter, wide;
    };
    // The same ticks can turn one register and not another: type 1 with chart and packing is
    // landscape by party but portrait by date, where cut and metre must be ticked as well. The
    // summary stays portrait with all three.
    const Case cases[] = {
        {Output::Party, 1, true, false, false, false}, {Output::Party, 1, true, true, false, true},
        {Output::Party, 2, false, true, false, true},  {Output::Party, 3, false, false, true, false},
        {Output::Quality, 2, true, false, false, true}, {Output::Quality, 1, false, true, true, false},
        {Output::Date, 1, true, true, false, false},   {Output::Date, 1, true, true, true, true},
        {Output::Date, 3, false, false, true, true},   {Output::Date, 2, false, false, false, false},
        {Output::Summary, 3, true, true, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(challanregister::landscape(c.out, c.type, c.chart, c.packing, c.cutMeter), c.wide)
            << int(c.out) << ' ' << c.type << c.chart << c.packing << c.cutMeter;
    // The name arrives with its two trailing blanks and the cut is appended with two decimals. A
    // zero cut adds nothing, so the name comes back as it was.
    EXPECT_EQ(challanregister::productTotalName(QStringLiteral("SHIRTING  "), Decimal::fromString(QStringLiteral("5.5"))),
              QStringLiteral("SHIRTING  5.50"));
    EXPECT_EQ(challanregister::productTotalName(QStringLiteral("SHIRTING  "), Decimal()), QStringLiteral("SHIRTING  "));
}

// The C++ test and the SQL predicate answer alike for every case.
TEST_F(SalesChallan, BillingStateSqlAndCxxAgree)
{
    // A challan counts as billed when it has a bill id and the bill date is not after the end
    // date. An id of 0 outweighs a date that would qualify, and a bill dated on the end date
    // itself is included.
    struct Case {
        qint64 buid;
        const char* bndate;
        bool billed;
    };
    const QDate e(2024, 4, 30);
    const Case cases[] = {{0, "", false}, {0, "20240401", false}, {5, "20240430", true}, {5, "20240429", true}, {5, "20240501", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(challanBilled(c.buid, QLatin1String(c.bndate), e), c.billed) << c.bndate;
        // Challan 1 is rewritten for each case so that the SQL predicate sees the same two values
        // just given to the C++ function.
        ok(QStringLiteral("UPDATE topenh SET uid_buid = %1, bndate = '%2' WHERE uid = 1").arg(QString::number(c.buid), QLatin1String(c.bndate)));
        for (ChallanState st : {ChallanState::Billed, ChallanState::Pending}) {
            // Starting at -1 keeps a callback that was not run from passing as a count of 0.
            qint64 n = -1;
            ASSERT_EQ(db()->forEachRow(QStringLiteral("SELECT COUNT(*) FROM topenh h WHERE h.uid = 1 AND ") + challanStateSql(st, QStringLiteral("h"), e),
                                       [&](const RawRow& r) { n = r.integer(0); }),
                      1);
            // The two states must be complements. For bill id 5 dated 1 May, the billed query must
            // count 0 and the pending one 1, so a challan is in one register and not in both or
            // neither.
            EXPECT_EQ(n, (st == ChallanState::Billed) == c.billed ? 1 : 0) << c.bndate;
        }
    }
}

TEST_F(SalesChallan, PendingBecomesBilledOnTheBillDate)
{
    // The bill is dated 5 May, after the default end date of 30 April. The same row is therefore
    // pending in the first screen and billed in the second, whose range ends on the bill date.
    ok(QStringLiteral("UPDATE topenh SET uid_buid = 50, bn = '77', bndate = '20240505' WHERE uid = 1"));
    auto s = screen(1, 1);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(s->report().hdng, QStringLiteral("Pending Challan Register Of Head SALES"));
    EXPECT_TRUE(rows(*s).join(u'\n').contains(QLatin1String("02/04/24|9|SHIRTING"))) << "billed only after E: pending";

    // Billed by E = the bill date: the billed register lists it with its bill.
    auto b = screen(2, 1, QDate(2024, 5, 5));
    ASSERT_TRUE(b->view()) << said().toStdString();
    EXPECT_EQ(b->report().hdng, QStringLiteral("Dispatched Challan Register Of Head SALES"));
    const QStringList r = rows(*b);
    // Stops the test here if rows are missing, because the next lines index the list.
    ASSERT_GE(r.size(), 2);
    EXPECT_EQ(r[0], QStringLiteral("ALPHA"));
    // The billed register adds the bill's number and date after the metres, two columns the
    // pending one does not have.
    EXPECT_EQ(r[1], QStringLiteral("02/04/24|9|SHIRTING|10.00|100.00|55.00|77|05/05/24"));
    EXPECT_FALSE(r.join(u'\n').contains(QLatin1String("|10|"))) << "slip 10 is not billed";
    // And the pending register of the same day no longer has it.
    auto p = screen(1, 1, QDate(2024, 5, 5));
    ASSERT_TRUE(p->view());
    EXPECT_FALSE(rows(*p).join(u'\n').contains(QLatin1String("|9|"))) << rows(*p).join(u'\n').toStdString();

    // One day: "AS ON DATE : ".
    auto d = screen(3, 2, QDate(2024, 4, 1));
    // Replaces the range set by screen() with a single day, which changes the second heading from
    // a period to one date.
    d->dateRange()->setRange(QDate(2024, 4, 2), QDate(2024, 4, 2));
    ASSERT_TRUE(d->view());
    EXPECT_EQ(d->report().hdng2, QStringLiteral("AS ON DATE : 02/04/2024"));
}

TEST_F(SalesChallan, PartyRegisterGroupsTextOrderAndTotal)
{
    // A cancelled challan: only the date register lists it.
    challan(4, 2, "20240404", "12", 1, 1, "100", "100");
    // The cancelled challan carries 100 pieces and 100 metres, so counting it by mistake would
    // turn 22.00 and 121.00 into 122.00 and 221.00.
    ok(QStringLiteral("UPDATE topenh SET iscancel = 1 WHERE uid = 4"));
    auto s = screen(1, 1);
    ASSERT_TRUE(s->view()) << said().toStdString();
    // The party name has a row of its own and an empty row divides the groups. The closing row
    // leaves the price column blank, as prices are not summed.
    const QStringList want = {"ALPHA",
                              // Party and quality registers compare slip numbers as text: 10 before 9.
                              "02/04/24|10|SHIRTING|5.00|100.00|27.50", "02/04/24|9|SHIRTING|10.00|100.00|55.00", "", "BETA",
                              "03/04/24|11|SHIRTING|7.00|100.00|38.50", "|||22.00||121.00"};
    EXPECT_EQ(rows(*s), want);
    EXPECT_EQ(s->report().pgorient, QStringLiteral("Portrait"));
    EXPECT_EQ(s->report().pagelmt, 51);
    // Starts as false so that a sheet without a BETA cell fails too. The group heading must be
    // bold and merged over two further cells.
    bool bold = false;
    for (const ReportCell& c : s->lastCells())
        if (c.celldata == QLatin1String("BETA")) bold = c.stylid() == QLatin1String("Str_Ar-B-10") && c.mrgacross == 2;
    EXPECT_TRUE(bold);

    // Date register: numeric slip order (9 before 10), the cancelled challan too, cut and meter.
    s->order()->button(2)->setChecked(true);
    s->cutMeterTick()->setChecked(true);
    s->chartTick()->setChecked(true);
    s->packingTick()->setChecked(true);
    ASSERT_TRUE(s->view());
    const QStringList d = rows(*s);
    // Four challans, the cancelled one among them, and the total row. The size is asserted first
    // because the rows are then read by index.
    ASSERT_EQ(d.size(), 5) << d.join(u'\n').toStdString();
    EXPECT_EQ(d[0], QStringLiteral("02/04/24|9|ALPHA SURAT|SHIRTING|RED|BALE|10.00|100.00|5.50|55.00"));
    EXPECT_EQ(d[1], QStringLiteral("02/04/24|10|ALPHA SURAT|SHIRTING|RED||5.00|100.00|5.50|27.50"));
    EXPECT_TRUE(d[3].startsWith(QLatin1String("04/04/24|12|BETA MUMBAI")));
    // Here the cancelled challan does count: 22 + 100 = 122 pieces and 121 + 100 = 221 metres.
    EXPECT_EQ(d[4], QStringLiteral("||||||122.00|||221.00"));
    EXPECT_EQ(s->report().pgorient, QStringLiteral("Landscape")) << "pending with all three ticks";
    EXPECT_EQ(s->report().pagelmt, 33);
    // The next run sets its own page.
    s->cutMeterTick()->setChecked(false);
    ASSERT_TRUE(s->view());
    EXPECT_EQ(s->report().pgorient, QStringLiteral("Portrait"));
}

TEST_F(SalesChallan, QualityHeadingsSubtotalsColoursAndSummaries)
{
    // Challan 2's line gets cut 0, so its heading reads SHIRTING 0.00 and not 5.50. The colours of
    // challan 1 include RED twice, once with blanks around it; they must print trimmed and without
    // the repeat, as RED BLUE.
    ok(QStringLiteral("UPDATE topenl SET cut = 0 WHERE euid = 2;"
                      "INSERT INTO topnld (euid, color) VALUES (1, ' RED '), (1, 'BLUE'), (1, 'RED'), (3, 'GREEN')"));
    auto s = screen(1, 3);
    s->colourTick()->setChecked(true);
    s->addSummaryTick()->setChecked(true);
    ASSERT_TRUE(s->view()) << said().toStdString();
    // The cut 5.5 product joins challans 9 and 11: 10 + 7 = 17 pieces and 55 + 38.5 = 93.5 metres.
    // In the summary a zero cut is left off the name, whereas the group heading prints it as 0.00.
    const QStringList want = {
        // Two products of one name, by master cut: each id its own heading (the first line's cut) and subtotal.
        "SHIRTING 0.00", "02/04/24|10|ALPHA SURAT|5.00|100.00|27.50", "|||5.00||27.50", "SHIRTING 5.50",
        "02/04/24|9|ALPHA SURAT|10.00|100.00|55.00|RED BLUE", "03/04/24|11|BETA MUMBAI|7.00|100.00|38.50|GREEN", "|||17.00||93.50",
        "|||22.00||121.00",
        "Quality/Product|||Total Pcs|Total Mtr", "SHIRTING|||5.00|27.50", "SHIRTING  5.50|||17.00|93.50", "Total:|||22.00|121.00", "", "",
        // The lines without a packing first.
        "Process/Packing|||Total Pcs|Total Mtr", "|||5.00|27.50", "BALE|||17.00|93.50", "Total:|||22.00|121.00"};
    EXPECT_EQ(rows(*s), want);

    // Summary only: three columns, portrait, whatever the options.
    s->summaryTick()->setChecked(true);
    s->chartTick()->setChecked(true);
    s->packingTick()->setChecked(true);
    ASSERT_TRUE(s->view());
    EXPECT_EQ(s->report().hdng, QStringLiteral("Pending Challan Product Summary SALES"));
    EXPECT_EQ(s->report().nocolums, 3);
    EXPECT_EQ(s->report().pgorient, QStringLiteral("Portrait"));
    EXPECT_EQ(s->report().pagelmt, 51);
    // The two blocks follow each other without the title row that divides them in the appended
    // summary; two empty rows separate them. The first row of the second block is the line without
    // a packing.
    const QStringList sum = {"SHIRTING|5.00|27.50", "SHIRTING  5.50|17.00|93.50", "Total:|22.00|121.00", "", "", "|5.00|27.50",
                             "BALE|17.00|93.50", "Total:|22.00|121.00"};
    QStringList got;
    for (const QStringList& r : shownRows(*s, QStringLiteral("PRODUCT"))) got << r.join(u'|');
    EXPECT_EQ(got, sum);
}

TEST_F(SalesChallan, NothingSelectedAndRefusedReadWriteNoWorkbook)
{
    // No challan in the fixture has a bill, so the billed register finds nothing. It must say so
    // once and leave the report folder empty.
    auto s = screen(2, 1);
    EXPECT_FALSE(s->view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("No Transaction !!"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV"));
    EXPECT_TRUE(folder.written().isEmpty());

    // The colours unreadable: the server's message, no workbook.
    responder.clear();
    ok(QStringLiteral("INSERT INTO topnld (euid, color) VALUES (1, 'RED')"));
    const QString dbName = ctx().compdatabase;
    // The server may see the client under either host name, and MySQL treats each as a separate
    // account, so both are created. IF NOT EXISTS accepts accounts that are already there.
    ok(QStringLiteral("CREATE USER IF NOT EXISTS 'zavchl'@'127.0.0.1' IDENTIFIED BY 'Chl-9pw'; "
                      "CREATE USER IF NOT EXISTS 'zavchl'@'localhost' IDENTIFIED BY 'Chl-9pw'"));
    // The account may read the tables listed here but not topnld, so the colour query is the one
    // the server refuses.
    for (const char* t : {"topenh", "topenl", "mas", "mbook", "mprd", "mpack", "mchart"})
        ok(QStringLiteral("GRANT SELECT ON %1.%2 TO 'zavchl'@'127.0.0.1', 'zavchl'@'localhost'").arg(sqlIdent(dbName), QLatin1String(t)));
    DsnParams dsn = readDsn(zavtest::dsnPath());
    dsn.uid = QStringLiteral("zavchl");
    const QString pw = QStringLiteral("Chl-9pw");
    const int keep = ctx().compcn;
    const int limited = Connection::openDsn(dsn, dbName, &pw);
    ASSERT_GT(limited, 0) << qPrintable(Connection::lastOpenError());
    // Type 3 takes in the unbilled challans, so the refusal is not hidden by an empty selection.
    // The screen is built on the full connection; the limited one is put in place just before
    // view().
    auto c = screen(3, 2);
    c->colourTick()->setChecked(true);
    ctx().compcn = limited;
    const bool viewed = c->view();
    // The shared connection is put back, the limited one closed and the accounts dropped before
    // the result is checked, so a failed check cannot leave them to later tests.
    ctx().compcn = keep;
    Connection::close(limited);
    ok(QStringLiteral("DROP USER 'zavchl'@'127.0.0.1'; DROP USER 'zavchl'@'localhost'"));
    EXPECT_FALSE(viewed);
    ASSERT_EQ(responder.shown().size(), 1);
    // The message must name the table, which shows that the server's own text reached the user.
    EXPECT_TRUE(responder.shown()[0].text.contains(QLatin1String("topnld"))) << responder.shown()[0].text.toStdString();
    EXPECT_TRUE(folder.written().isEmpty());
}

// As the reader sees it: the party register portrait on one page, the summary with its totals.
TEST_F(SalesChallan, AsPdf)
{
    auto s = screen(3, 1);
    ASSERT_TRUE(s->view()) << said().toStdString();
    zavtest::PdfFacts f = workbookPdf(s->report().XMLNAME, "challan-party");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    // Three challans fit on one portrait page. The later PDFs come from the same screen, so each
    // view() must replace the previous layout.
    EXPECT_EQ(f.pages, 1);
    EXPECT_FALSE(f.landscape);
    QString text = zavtest::squeezed(f.text);
    for (const char* w : {"Dispatched Challan Register Of Head SALES", "From :01/04/2024 Upto 30/04/2024", "ALPHA", "22.00", "121.00"})
        EXPECT_TRUE(text.contains(QLatin1String(w))) << w << "\n" << text.toStdString();
    // The chart tick together with the quality order turns the page to landscape; the summary tick
    // further down turns it back although both remain set.
    s->chartTick()->setChecked(true);
    s->order()->button(3)->setChecked(true);
    ASSERT_TRUE(s->view());
    f = workbookPdf(s->report().XMLNAME, "challan-quality");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_TRUE(f.landscape);
    EXPECT_TRUE(zavtest::squeezed(f.text).contains(QLatin1String("SHIRTING 5.50")));
    s->summaryTick()->setChecked(true);
    ASSERT_TRUE(s->view());
    f = workbookPdf(s->report().XMLNAME, "challan-summary");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_FALSE(f.landscape);
    text = zavtest::squeezed(f.text);
    // Joining title or total cells with single blanks lets one string check that the columns stand
    // side by side and in this order.
    for (const char* w : {"Dispatched Challan Product Summary SALES", "PRODUCT THAN METER", "Total: 22.00 121.00"})
        EXPECT_TRUE(text.contains(QLatin1String(w))) << w << "\n" << text.toStdString();
}

TEST_F(SalesChallan, Pictures)
{
    // An unset variable and an empty one both skip the test. GTEST_SKIP returns at once, so no
    // screen is built in an ordinary run.
    if (qEnvironmentVariableIsEmpty("ZAV_SCREENSHOT_DIR")) GTEST_SKIP() << "pictures only for the screenshot script";
    auto s = screen(1, 1);
    zavtest::shot(s.get(), "registersaleschallan.png");
}

} // namespace
