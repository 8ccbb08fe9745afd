// The felt memo reports menu: its buttons in order, its dispatch outside the felt finishing
// business type, and the party/product summary that the system does not hold.
#include "dispatch.h"
#include "lbl.h"
#include "feltmem_rpts.h"
#include "invrscreens.h"
#include "screens.h"
#include "context.h"
#include "testdb.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include "daterange.h"
#include "dropdownlst.h"

TEST(FeltMemoReports, MenuButtonsDispatchAndTheSummaryOutsideTheSystem)
{
    // The menu is built directly, without a database; its options list supplies both the captions
    // and the modules that are checked.
    feltmem_rpts menu;
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("Felt Finish Reports"));
    QStringList captions, modules;
    for (const ReportButton& b : menu.options().buttons) {
        captions << b.caption;
        modules << b.module;
    }
    EXPECT_EQ(captions, (QStringList{"Inward Register", "Sales Challan Register", "Stock Register", "Charges Summary",
                                     "Monthly Stock Summary", "Party Wise Charges Summary", "Party/Product Summary", "Challan Register"}));
    EXPECT_EQ(menu.exitButton()->text(), QStringLiteral("E&xit"));
    EXPECT_FALSE(menu.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // The party/product summary has a button but no screen, so its module must be known as outside
    // the system. That is the second way to pass the loop below.
    EXPECT_TRUE(isOutsideSystem(QStringLiteral("forms\\invr\\feltmem_masprd")));

    // Registration is skipped when another test of the same program has already done it.
    if (!hasScreen(QStringLiteral("forms\\invr\\feltmem_rpts"))) registerInvReportScreens();
    // No button may lead to a module that is neither a registered screen nor declared outside the
    // system.
    for (const QString& m : modules) EXPECT_TRUE(hasScreen(m) || isOutsideSystem(m)) << m.toStdString();
    const DispatchRow* r = dispatchRow(QStringLiteral("fltrpts"));
    ASSERT_TRUE(r);
    const int type = ctx().busstype;
    // Business type 1 stands for a firm outside felt finishing. The earlier value is put back at
    // the end because ctx() is shared.
    ctx().busstype = 1;
    EXPECT_EQ(dispatchScreen(*r), QStringLiteral("forms\\invr\\feltmem_rpts"));
    std::unique_ptr<QDialog> opened = makeScreen(dispatchScreen(*r));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->objectName(), QStringLiteral("feltmem_rpts"));
    ctx().busstype = type;
}

namespace {

// The fixture gives three books, three accounts and one product. inward() adds a voucher with its
// dispatches, and rows() turns a drawn report into text lines that the tests compare from the end,
// so that the heading rows need not be counted.
class FeltMemoInward : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        // The whole context is copied here and put back in TearDown, so a test may change any part
        // of it.
        saved = ctx();
        ctx().compname = QStringLiteral("ZAV FELT");
        ctx().dtbegfyr = QDate(2026, 4, 1);
        ctx().dtendfyr = QDate(2027, 3, 31);
        for (const char* t : {"mas", "mprd", "mbook", "tpurh", "tpurl", "topenl"}) ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // The books differ in code and kind because the reports choose by them: the inward
        // register takes books 1 and 2, while the stock register takes book 3 as well.
        ok("INSERT INTO mbook (id, name, book, bktype) VALUES (1, 'PHR', 'PHR', 0), (2, 'PJR', 'PJR', 0), (3, 'GREY', 'PUR', 1)");
        // PARTY TWO's address is longer than the inward register's column, which shows its first
        // 15 characters: "A VERY LONG ADD".
        ok("INSERT INTO mas (id, name, add1, city) VALUES (1, 'SENDER', '', 'SURAT'), (2, 'PARTY TWO', 'A VERY LONG ADDRESS LINE', 'VAPI'), "
           "(3, 'PARTY THREE', 'SHORT', 'UNA')");
        ok("INSERT INTO mprd (id, name) VALUES (7, 'MARKA 7')");
    }
    void TearDown() override
    {
        ctx() = saved;
        DbTest::TearDown();
    }
    // An inward voucher of `book` with one line of `pcs`, and challan lines made from it.
    void inward(qint64 uid, int book, const char* date, int party, int pcs, std::initializer_list<std::pair<const char*, int>> sent = {})
    {
        ok(QStringLiteral("INSERT INTO tpurh (uid, id_mbook, slno, bn, `date`) VALUES (%1, %2, %1, 'R%1', '%3')")
               .arg(QString::number(uid), QString::number(book), QLatin1String(date)));
        ok(QStringLiteral("INSERT INTO tpurl (euid, uid, id_mbook, bn, `date`, id_mas, id_mas2, id_mprd, pcs, cut) VALUES (%1, %1, %2, 'R%1', '%3', 1, %4, 7, %5, 2)")
               .arg(QString::number(uid), QString::number(book), QLatin1String(date), QString::number(party), QString::number(pcs)));
        // A dispatch is tied to its voucher by uid_recuid alone here; it has no charge, book or
        // challan number.
        for (const auto& [d, n] : sent)
            ok(QStringLiteral("INSERT INTO topenl (uid_recuid, `date`, pcs) VALUES (%1, '%2', %3)").arg(QString::number(uid), QLatin1String(d), QString::number(n)));
    }
    QStringList rows(const feltmem_inward& s)
    {
        // The map sorts by row number, and the cells of a row keep the order in which they were
        // drawn. A blank cell leaves an empty place between two bars, so the bars in an expected
        // line count too.
        QMap<int, QStringList> byRow;
        for (const ReportCell& c : s.lastCells()) byRow[c.trow] << c.celldata.trimmed();
        QStringList out;
        for (const QStringList& r : byRow) out << r.join(u'|');
        return out;
    }
    zavtest::ReportFolder folder;
    Context saved;
};

} // namespace

TEST_F(FeltMemoInward, OptionsBooksPartyAndTotals)
{
    // The balance is 10 - 4 - 3 = 3, although the second dispatch is months after the range: the
    // range picks vouchers by their own date, not by their dispatches.
    inward(1, 1, "20260410", 2, 10, {{"20260411", 4}, {"20270101", 3}});   // dispatched after the range still counts
    // Fully dispatched, 5 - 5 = 0, so it is missing from the due list and appears under the second
    // option.
    inward(2, 2, "20260412", 3, 5, {{"20260413", 5}});
    inward(3, 3, "20260414", 2, 8);        // grey purchase: not an inward register book
    inward(4, 1, "20260415", 3, 2, {{"20260416", 3}});                     // over-dispatched: -1
    feltmem_inward s;
    s.dateRange()->setRange(QDate(2026, 4, 1), QDate(2026, 4, 30));
    ASSERT_TRUE(s.view()) << qPrintable(responder.texts().join(u'\n'));
    // The screen starts with the due list. R1 is the one voucher with a balance above zero.
    const QStringList due = rows(s);
    ASSERT_GE(due.size(), 3);
    EXPECT_TRUE(due.contains(QStringLiteral("Inward Register Due To Dispatch")));
    EXPECT_EQ(due.value(due.size() - 2), QStringLiteral("1|10/04/26|R1|PARTY TWO|A VERY LONG ADD|SENDER|MARKA 7|10.0000|2.0000|3.0000"));
    // A total of 10 shows that R2 with 5 pieces and R4 with 2 were left out, as was R3 of the grey
    // book.
    EXPECT_EQ(due.last(), QStringLiteral("Total|||||||10.0000||3.0000"));
    {
        // The file as a reader finds it: landscape, the head's seven rows (company, address,
        // city, a blank row, the two titles and the headings) frozen and repeated, the first
        // line not among them.
        QFile f(s.report().XMLNAME);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << s.report().XMLNAME.toStdString();
        const QString xml = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(xml.contains(QStringLiteral("x:Orientation=\"Landscape\"")));
        EXPECT_TRUE(xml.contains(QStringLiteral("<SplitHorizontal>7</SplitHorizontal>")));
        EXPECT_TRUE(xml.contains(QStringLiteral("R1:R7")));
    }

    // The second option lists the vouchers with nothing left to send, the over-dispatched one
    // included.
    s.options()->button(2)->setChecked(true);
    ASSERT_TRUE(s.view());
    const QStringList sent = rows(s);
    // A balance of zero is drawn as a blank cell, not as 0.0000.
    EXPECT_EQ(sent.value(sent.size() - 3), QStringLiteral("2|12/04/26|R2|PARTY THREE|SHORT|SENDER|MARKA 7|5.0000|2.0000|"));
    EXPECT_EQ(sent.value(sent.size() - 2), QStringLiteral("4|15/04/26|R4|PARTY THREE|SHORT|SENDER|MARKA 7|2.0000|2.0000|-1.0000"));
    // The pieces are 5 + 2 = 7. The negative balance of R4 goes into the total with its sign.
    EXPECT_EQ(sent.last(), QStringLiteral("Total|||||||7.0000||-1.0000"));

    // The third option drops the balance test; with PARTY TWO chosen, R1 alone is left.
    s.options()->button(3)->setChecked(true);
    s.partyWise()->setChecked(true);
    s.party()->setSeleval(2);
    ASSERT_TRUE(s.view());
    const QStringList all = rows(s);
    // The party's name joins the period in the heading when a party is chosen.
    EXPECT_TRUE(all.contains(QStringLiteral("PARTY TWO From : 01/04/2026  Upto : 30/04/2026"))) << qPrintable(all.join(u'\n'));
    EXPECT_EQ(all.last(), QStringLiteral("Total|||||||10.0000||3.0000"));

    // May has no vouchers. The view must refuse with a single message; the exact text and title
    // are part of the check.
    s.dateRange()->setRange(QDate(2026, 5, 1), QDate(2026, 5, 30));
    responder.clear();
    EXPECT_FALSE(s.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("No Transaction !! "));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV"));
}

TEST_F(FeltMemoInward, StockRegisterRowsTotalsAndBalance)
{
    ok("DELETE FROM mpack");
    // Charge 1 has a rate of 3.5, which the register shows beside each dispatch. The associate
    // rate of 9 does not appear in the expected rows.
    ok("INSERT INTO mpack (id, name, rate, arate) VALUES (1, 'CALENDER', 3.5, 9)");
    inward(1, 3, "20260410", 2, 10);       // grey purchase of kind 1 counts here
    inward(2, 1, "20260412", 3, 5);        // without challans
    inward(3, 2, "20260402", 2, 6);
    // Voucher 1 has four dispatches, of which two count: the one of 25 April has no charge and the
    // one of 5 May falls after the range. The ten-character challan number is there to be cut to
    // its last eight.
    ok("INSERT INTO topenl (uid_recuid, `date`, psno, psdt, pcs, cut, id_mpack) VALUES (1, '20260411', '1234567890', '20260411', 4, 2, 1), "
       "(1, '20260420', '12', '20260420', 3, 2, 1), (1, '20260425', '13', '20260425', 1, 2, 0), (1, '20260505', '14', '20260505', 2, 2, 1), "
       "(3, '20260403', '15', '20260403', 6, 2, 1)");
    feltmem_in_out_stk s;
    s.dateRange()->setRange(QDate(2026, 4, 1), QDate(2026, 4, 30));
    ASSERT_TRUE(s.view()) << qPrintable(responder.texts().join(u'\n'));
    // rows() accepts the inward screen only, so the same grouping by row number is done here for
    // this register.
    QMap<int, QStringList> byRow;
    for (const ReportCell& c : s.lastCells()) byRow[c.trow] << c.celldata.trimmed();
    QStringList out;
    for (const QStringList& r : byRow) out << r.join(u'|');
    // The lines are taken from the end by index, so a short report has to stop the test here.
    ASSERT_GE(out.size(), 6);
    const int n = int(out.size());
    // The voucher of 2 April comes first although it was entered last: the register goes by date,
    // not by voucher number.
    EXPECT_EQ(out[n - 6], QStringLiteral("3|02/04/26|R3|SENDER|6.0000|2.0000|MARKA 7|PARTY TWO|15|03/04/26|CALENDER|3.5000|6.0000|2.0000"));
    EXPECT_EQ(out[n - 5], QStringLiteral("1|10/04/26|R1|SENDER|10.0000|2.0000|MARKA 7|PARTY TWO|34567890|11/04/26|CALENDER|3.5000|4.0000|2.0000"));
    // A second dispatch of the same voucher repeats none of the voucher's columns, so its 10
    // pieces cannot be read or added twice.
    EXPECT_EQ(out[n - 4], QStringLiteral("||||||||12|20/04/26|CALENDER|3.5000|3.0000|2.0000"));
    // A voucher without dispatches is still listed, with the dispatch columns blank.
    EXPECT_EQ(out[n - 3], QStringLiteral("2|12/04/26|R2|SENDER|5.0000|2.0000|MARKA 7|PARTY THREE||||||"));
    // Received are 6 + 10 + 5 = 21 pieces, and dispatched 6 + 4 + 3 = 13.
    EXPECT_EQ(out[n - 2], QStringLiteral("Total||||21.0000||||||||13.0000|"));
    // The balance is 21 - 13 = 8, drawn in a row of its own below the dispatched pieces.
    EXPECT_EQ(out[n - 1], QStringLiteral("||||||||||Balance||8.0000|"));
}

// The register's cells drawn alone are the cells its View writes, totals included, and no file is
// written for them; an empty range draws nothing and says so.
TEST_F(FeltMemoInward, StockRegisterCellsAloneAreTheViewsCells)
{
    inward(1, 1, "20260410", 2, 10, {{"20260411", 4}, {"20260420", 3}});
    inward(2, 2, "20260412", 3, 5);
    feltmem_in_out_stk s;
    s.dateRange()->setRange(QDate(2026, 4, 1), QDate(2026, 4, 30));
    // Row, column, text and style go into one string per cell, so a cell that is merely moved or
    // styled differently also fails the comparison.
    const auto text = [](const std::vector<ReportCell>& cells) {
        QStringList out;
        for (const ReportCell& c : cells)
            out << QStringLiteral("%1:%2:%3:%4").arg(QString::number(c.trow), QString::number(c.cell), c.celldata, c.stylid());
        return out;
    };
    xmlobj drawn;
    ASSERT_TRUE(s.cells(drawn)) << qPrintable(responder.texts().join(u'\n'));
    // This has to come before view(), which does write a file.
    EXPECT_TRUE(folder.written().isEmpty()) << qPrintable(folder.written().join(u' '));
    ASSERT_TRUE(s.view()) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(text(drawn.cell), text(s.lastCells()));
    // One balance row shows that the closing rows are among the cells and are not drawn twice.
    EXPECT_TRUE(text(drawn.cell).filter(QStringLiteral(":Balance:")).size() == 1);

    s.dateRange()->setRange(QDate(2026, 5, 1), QDate(2026, 5, 31));
    responder.clear();
    // A fresh object is used, since the cells of the first run would hide whether the refused run
    // drew anything.
    xmlobj none;
    EXPECT_FALSE(s.cells(none));
    EXPECT_TRUE(none.cell.empty());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("No Transaction !!"));
}

// The register's books are read at each run: a book made or changed meanwhile counts, and a
// company without any of them has nothing to list.
TEST_F(FeltMemoInward, StockRegisterReadsItsBooksAtEachRun)
{
    inward(1, 1, "20260410", 2, 10);
    // Book 4 does not exist yet, so this voucher belongs to no book the register knows.
    inward(2, 4, "20260412", 3, 5);
    feltmem_in_out_stk s;
    s.dateRange()->setRange(QDate(2026, 4, 1), QDate(2026, 4, 30));
    // The screen is captured by reference, so each call reads the cells of the latest view. Column
    // 8 holds the party.
    const auto parties = [&s] {
        QStringList out;
        for (const ReportCell& c : s.lastCells())
            if (c.cell == 8 && c.celldata.startsWith(QStringLiteral("PARTY"))) out << c.celldata.trimmed();
        return out;
    };
    ASSERT_TRUE(s.view()) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(parties(), QStringList{"PARTY TWO"});
    // The same open screen is run again after the book is added; a list of books kept from its
    // opening would miss PARTY THREE.
    ok("INSERT INTO mbook (id, name, book, bktype) VALUES (4, 'PJR2', 'PJR', 0)");
    ASSERT_TRUE(s.view()) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(parties(), (QStringList{"PARTY TWO", "PARTY THREE"}));
    // With every book's code changed, no voucher qualifies, and the register reports that there is
    // nothing instead of listing them all.
    ok("UPDATE mbook SET book = 'XYZ'");
    responder.clear();
    EXPECT_FALSE(s.view());
    ASSERT_EQ(responder.shown().size(), 1) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("No Transaction !! "));
}

TEST(FeltMemoMonths, TheMonthWalk)
{
    // The test amounts pass through text on their way to Decimal, so 5 becomes exactly 5.
    const auto d = [](double v) { return Decimal::fromString(QString::number(v)); };
    // 1 April to 10 May: May runs to its end; a quiet month with an opening is listed.
    QVector<StockMonth> m = stockMonths(QDate(2023, 4, 1), QDate(2023, 5, 10), d(5), {{"202304", d(10)}}, {{"202304", d(3)}});
    // Receipts and dispatches are keyed by year and month, as in 202304. May has neither, but it
    // is listed because it opens with April's balance.
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].label, QStringLiteral("Apr - 2023"));
    // Opening 5 + received 10 - dispatched 3 = 12, which is also the opening of May.
    EXPECT_EQ(m[0].balance.toString(2), QStringLiteral("12.00"));
    EXPECT_EQ(m[1].label, QStringLiteral("May - 2023"));
    EXPECT_EQ(m[1].opening.toString(2), QStringLiteral("12.00"));
    // No opening and no movement: skipped; the opening carries over the skipped month.
    m = stockMonths(QDate(2023, 4, 15), QDate(2023, 6, 1), Decimal(), {{"202306", d(4)}}, {});
    // April and May drop out, and the range that begins in mid-April and ends on the first of June
    // still reaches June's figure.
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].label, QStringLiteral("Jun - 2023"));
    EXPECT_TRUE(m[0].opening.isZero());
}

TEST_F(FeltMemoInward, MonthlySummaryOpeningAndClosingRow)
{
    ok("DELETE FROM mpack");
    ok("INSERT INTO mpack (id, name, rate) VALUES (1, 'CALENDER', 3.5)");
    // Together with its dispatch of 4 in March this makes the opening: 10 - 4 = 6.
    inward(1, 1, "20260310", 2, 10);       // before the start: the opening
    inward(2, 3, "20260405", 3, 5);
    // It is dated 20 May, ten days after the end of the range, and still counts, because months
    // are taken whole.
    inward(3, 2, "20260520", 2, 7);        // after the end, within its month
    // Book 9 is not in mbook, yet these dispatches count: the book limits the receipts, not the
    // dispatches. The line of 9 pieces has no charge and is left out.
    ok("INSERT INTO topenl (uid_recuid, id_mbook, `date`, pcs, id_mpack) VALUES (1, 9, '20260315', 4, 1), (2, 9, '20260410', 2, 1), "
       "(2, 9, '20260411', 9, 0)");
    feltmem_stk_sum s;
    s.dateRange()->setRange(QDate(2026, 4, 1), QDate(2026, 5, 10));
    ASSERT_TRUE(s.view()) << qPrintable(responder.texts().join(u'\n'));
    QMap<int, QStringList> byRow;
    for (const ReportCell& c : s.lastCells()) byRow[c.trow] << c.celldata.trimmed();
    QStringList out;
    for (const QStringList& r : byRow) out << r.join(u'|');
    ASSERT_GE(out.size(), 3);
    const int n = int(out.size());
    // Opening 6 + received 5 - dispatched 2 = 9. With the line without a charge it would have been
    // 0.
    EXPECT_EQ(out[n - 3], QStringLiteral("Apr - 2026|6.0000|5.0000|2.0000|9.0000"));
    EXPECT_EQ(out[n - 2], QStringLiteral("May - 2026|9.0000|7.0000||16.0000"));
    // The total row adds up receipts and dispatches but not balances: it repeats the first
    // opening, 6, and the last closing, 6 + 12 - 2 = 16.
    EXPECT_EQ(out[n - 1], QStringLiteral("Total|6.0000|12.0000|2.0000|16.0000"));
}

TEST_F(FeltMemoInward, ChargeSummariesByRateAndByParty)
{
    ok("DELETE FROM mpack");
    // The rates here differ from the prices on the challan lines, so it can be seen which of the
    // two a report uses. UNUSED has no lines and is there for its column in the party summary.
    ok("INSERT INTO mpack (id, name, rate, arate) VALUES (1, 'RAISING', 3, 2), (2, 'CALENDER', 4, 1.5), (3, 'UNUSED', 1, 1)");
    // Two lines must stay out of both summaries: the one of 50 pieces marked is_stock, and the one
    // of 8 pieces without a charge.
    ok("INSERT INTO topenl (id_mbook, id_mas, id_mpack, `date`, pcs, price, amt, is_stock) VALUES "
       "(1, 2, 1, '20260410', 10, 5, 50, 0), (1, 3, 1, '20260411', 4, 6, 24, 0), (1, 2, 1, '20260412', 1, 6, 6, 0), "
       "(1, 2, 2, '20260412', 3, 4, 12, 0), (1, 3, 2, '20260412', 50, 4, 200, 1), (1, 3, 0, '20260412', 8, 4, 32, 0)");
    const auto rowsOf = [](const ReportScreen& s) {
        QMap<int, QStringList> byRow;
        for (const ReportCell& c : s.lastCells()) byRow[c.trow] << c.celldata.trimmed();
        QStringList out;
        for (const QStringList& r : byRow) out << r.join(u'|');
        return out;
    };
    feltmem_challansumm s;
    EXPECT_TRUE(s.allBooks()->isChecked());
    // With all books ticked, the choice of a single book is closed.
    EXPECT_FALSE(s.book()->isEnabled());
    s.dateRange()->setRange(QDate(2026, 4, 1), QDate(2026, 4, 30));
    ASSERT_TRUE(s.view()) << qPrintable(responder.texts().join(u'\n'));
    QStringList out = rowsOf(s);
    ASSERT_GE(out.size(), 4);
    int n = int(out.size());
    // One charge at two rates: two rows; "ASSO.RATE" times the pieces; stock-only lines never.
    EXPECT_EQ(out[n - 4], QStringLiteral("CALENDER|3.0000|4.0000|12.0000|1.5000|4.5000"));
    EXPECT_EQ(out[n - 3], QStringLiteral("RAISING|10.0000|5.0000|50.0000|2.0000|20.0000"));
    // Lines of different parties at the same price join in one row: 4 + 1 = 5 pieces, worth 24 + 6
    // = 30.
    EXPECT_EQ(out[n - 2], QStringLiteral("RAISING|5.0000|6.0000|30.0000|2.0000|10.0000"));
    // Pieces 3 + 10 + 5 = 18, amount 12 + 50 + 30 = 92, associate amount 4.5 + 20 + 10 = 34.5.
    // Rates are not totalled.
    EXPECT_EQ(out[n - 1], QStringLiteral("Grand Total|18.0000||92.0000||34.5000"));

    feltmem_challansumm_mas_wise p;
    p.dateRange()->setRange(QDate(2026, 4, 1), QDate(2026, 4, 30));
    ASSERT_TRUE(p.view());
    out = rowsOf(p);
    n = int(out.size());
    ASSERT_GE(n, 4);
    // The charges make the columns, in order of name, and a charge without any line still gets
    // one.
    EXPECT_EQ(out[n - 4], QStringLiteral("PARTY|CALENDER|RAISING|UNUSED|T.THAN|AMOUNT"));
    EXPECT_EQ(out[n - 3], QStringLiteral("PARTY THREE||4.0000||4.0000|24.0000"));
    // RAISING adds up over both prices, 10 + 1 = 11. The amount is 50 + 6 + 12 = 68.
    EXPECT_EQ(out[n - 2], QStringLiteral("PARTY TWO|3.0000|11.0000||14.0000|68.0000"));
    // The total agrees with the charge-wise summary, 18 pieces and 92, since both read the same
    // lines.
    EXPECT_EQ(out[n - 1], QStringLiteral("Total|3.0000|15.0000||18.0000|92.0000"));
    // A charge filter leaves one column filled.
    p.chargeWise()->setChecked(true);
    p.charge()->setSeleval(2);
    ASSERT_TRUE(p.view());
    out = rowsOf(p);
    // The columns of the other charges stay in place but blank, so the bars remain the same in
    // number.
    EXPECT_EQ(out.last(), QStringLiteral("Total|3.0000|||3.0000|12.0000"));

    s.dateRange()->setRange(QDate(2026, 5, 1), QDate(2026, 5, 30));
    responder.clear();
    EXPECT_FALSE(s.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("No Transaction !!"));
    // This screen's title differs from the plain "ZAV" of the inward register, so both are fixed
    // by their own checks.
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV::Error"));
}

namespace {

// It takes the common base class, so it serves any report screen, unlike the fixture's rows().
QStringList rowsOf(const ReportScreen& s)
{
    QMap<int, QStringList> byRow;
    for (const ReportCell& c : s.lastCells()) byRow[c.trow] << c.celldata.trimmed();
    QStringList out;
    for (const QStringList& r : byRow) out << r.join(u'|');
    return out;
}

} // namespace

// This adds challans to the inward fixture. The inherited SetUp runs first, as it empties tpurh
// and tpurl and adds the books and accounts that the voucher and challans here refer to; the
// inherited TearDown is enough.
class FeltMemoChallans : public FeltMemoInward {
protected:
    void SetUp() override
    {
        FeltMemoInward::SetUp();
        ok("DELETE FROM topenh");
        ok("DELETE FROM mpack");
        ok("INSERT INTO mpack (id, name, rate) VALUES (1, 'RAISING', 3), (2, 'CALENDER', 4)");
        // Every challan line below points to this receipt, which is why the register rows show R50
        // and 01/04/26.
        inward(50, 1, "20260401", 2, 100);
    }
    // A bill of 0 means not billed and leaves the bill number empty; 70 gives B70. The challan's
    // book is always 1.
    void challan(qint64 uid, int party, const char* psno, const char* date, qint64 bill = 0, const char* bndate = "", int stock = 0)
    {
        ok(QStringLiteral("INSERT INTO topenh (uid, id_mbook, id_mas, psno, `date`, uid_buid, bn, bndate, is_stock) VALUES (%1, 1, %2, '%3', '%4', %5, '%6', '%7', %8)")
               .arg(QString::number(uid), QString::number(party), QLatin1String(psno), QLatin1String(date), QString::number(bill),
                    bill ? QStringLiteral("B%1").arg(bill) : QString(), QLatin1String(bndate), QString::number(stock)));
        // The charge number doubles as the number of pieces, 1 of RAISING and 2 of CALENDER, so a
        // challan always comes to 3 pieces.
        for (int pack : {1, 2})
            ok(QStringLiteral("INSERT INTO topenl (uid, id_mbook, id_mas, id_mprd, id_mpack, `date`, pcs, cut, price, uid_recuid, is_stock) "
                              "VALUES (%1, 1, %2, 7, %3, '%4', %3, 1, 5, 50, %5)")
                   .arg(QString::number(uid), QString::number(party), QString::number(pack), QLatin1String(date), QString::number(stock)));
    }
};

TEST_F(FeltMemoChallans, SalesChallanRegisterPendingBilledAndSummary)
{
    // The three challans cover the cases: never billed, billed after the range, and billed within
    // it.
    challan(1, 2, "10", "20260405");
    challan(2, 3, "9", "20260405", 70, "20260505");    // billed after the range: pending with its bill
    challan(3, 2, "11", "20260406", 71, "20260420");
    feltmem_saleschallan s;
    s.dateRange()->setRange(QDate(2026, 4, 1), QDate(2026, 4, 30));
    // No type chosen: billed.
    ASSERT_TRUE(s.view()) << qPrintable(responder.texts().join(u'\n'));
    QStringList out = rowsOf(s);
    EXPECT_TRUE(out.contains(QStringLiteral("Dispatched Register Of"))) << qPrintable(out.join(u'\n'));
    // Of the three challans only number 11, billed on 20 April, counts as dispatched and billed: 3
    // pieces.
    EXPECT_EQ(out.last(), QStringLiteral("||||||3.0000||||||"));

    // Index 0 is the pending type. It is judged by the end of the range, so a challan billed on 5
    // May is pending in April.
    s.type()->setCurrentIndex(0);
    ASSERT_TRUE(s.view());
    out = rowsOf(s);
    const int n = int(out.size());
    ASSERT_GE(n, 6);
    EXPECT_TRUE(out.contains(QStringLiteral("From :01/04/2026 Upto 30/04/2026"))) << qPrintable(out.join(u'\n'));
    // Challan 9 comes before 10 on the same day, so the numbers are sorted as numbers; as text, 10
    // would be first.
    EXPECT_EQ(out[n - 6], QStringLiteral("05/04/26|9|PARTY THREE|SHORT|MARKA 7|RAISING|1.0000|1.0000|5.0000|R50|01/04/26|B70|05/05/26"));
    // Date, number, party and bill stand on a challan's first line alone, and an empty row parts
    // it from the next.
    EXPECT_EQ(out[n - 5], QStringLiteral("||||MARKA 7|CALENDER|2.0000|1.0000|5.0000|R50|01/04/26||"));
    EXPECT_EQ(out[n - 4], QStringLiteral("||||||||||||"));
    EXPECT_EQ(out[n - 3], QStringLiteral("05/04/26|10|PARTY TWO|A VERY LONG ADDRESS LINE|MARKA 7|RAISING|1.0000|1.0000|5.0000|R50|01/04/26||"));
    // Two pending challans of 3 pieces each.
    EXPECT_EQ(out[n - 1], QStringLiteral("||||||6.0000||||||"));

    s.summaryOnly()->setChecked(true);
    // A range of one day changes the heading to a single date. Both challans of 5 April remain,
    // since the pending type is still chosen.
    s.dateRange()->setRange(QDate(2026, 4, 5), QDate(2026, 4, 5));
    ASSERT_TRUE(s.view());
    out = rowsOf(s);
    EXPECT_TRUE(out.contains(QStringLiteral("AS ON DATE : 05/04/2026"))) << qPrintable(out.join(u'\n'));
    // The two challans have 2 pieces of CALENDER each, which makes 4.
    EXPECT_EQ(out.value(out.size() - 3), QStringLiteral("CALENDER|4.0000|2.0000"));
    EXPECT_EQ(out.value(out.size() - 2), QStringLiteral("RAISING|2.0000|2.0000"));
    EXPECT_EQ(out.last(), QStringLiteral("Total:|6.0000|4.0000"));

    s.dateRange()->setRange(QDate(2026, 6, 1), QDate(2026, 6, 2));
    responder.clear();
    EXPECT_FALSE(s.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV"));
}

TEST_F(FeltMemoChallans, ChallanRegisterSubTotalsByDateOrParty)
{
    challan(1, 2, "10", "20260405");
    challan(2, 3, "9", "20260405", 70, "20260505");
    challan(3, 2, "11", "20260406");
    feltmem_challan s;
    s.dateRange()->setRange(QDate(2026, 4, 1), QDate(2026, 4, 30));
    ASSERT_TRUE(s.view()) << qPrintable(responder.texts().join(u'\n'));
    QStringList out = rowsOf(s);
    int n = int(out.size());
    // The checks below reach back eleven rows: two lines for each of three challans, two
    // sub-totals, two empty rows and the total.
    ASSERT_GE(n, 11);
    // 9 and 10 of the 5th, their sub-total and an empty row; 11 of the 6th likewise; the total.
    EXPECT_TRUE(out[n - 11].startsWith(QStringLiteral("05/04/26|9|")));
    EXPECT_TRUE(out[n - 9].startsWith(QStringLiteral("05/04/26|10|")));
    // Two challans of 3 pieces make the day's 6. The billed challan counts too, as no filter is
    // set yet.
    EXPECT_EQ(out[n - 7], QStringLiteral("||||||6.0000||||||"));
    EXPECT_EQ(out[n - 6], QStringLiteral("||||||||||||"));
    EXPECT_TRUE(out[n - 5].startsWith(QStringLiteral("06/04/26|11|")));
    EXPECT_EQ(out[n - 3], QStringLiteral("||||||3.0000||||||"));
    EXPECT_EQ(out[n - 1], QStringLiteral("||||||9.0000||||||"));

    // This filter is stricter than the pending type of the sales challan register: a challan
    // billed after the range is left out here.
    s.pendingOnly()->setChecked(true);
    s.partyOrder()->setChecked(true);
    ASSERT_TRUE(s.view());
    out = rowsOf(s);
    n = int(out.size());
    // Never-billed only, by party: PARTY TWO's 10 and 11 under one sub-total.
    EXPECT_TRUE(out[n - 7].startsWith(QStringLiteral("05/04/26|10|PARTY TWO")));
    EXPECT_TRUE(out[n - 5].startsWith(QStringLiteral("06/04/26|11|PARTY TWO")));
    // By party the change of date no longer breaks the group, so the 5th and the 6th share one
    // sub-total, which equals the grand total.
    EXPECT_EQ(out[n - 3], QStringLiteral("||||||6.0000||||||"));
    EXPECT_EQ(out[n - 1], QStringLiteral("||||||6.0000||||||"));
}

// ZAV_SCREENSHOT_DIR set: pictures of the menu and the challan register screen.
TEST(FeltMemoReports, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP();
    feltmem_rpts menu;
    feltmem_challan s;
    // The first pair names its type so that the second can be given in plain braces and both
    // screens become QWidget pointers.
    for (const auto& [w, name] : {std::pair<QWidget*, const char*>{&menu, "feltmem_rpts.png"}, {&s, "feltmem_challan.png"}}) {
        w->show();
        // The wait lets the event loop paint the window before it is grabbed.
        QTest::qWait(300);
        w->grab().save(dir + u'/' + QLatin1String(name));
        w->hide();
    }
}
