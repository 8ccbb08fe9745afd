// The felt finishing workbook reports on a real company-year database: the menu and its
// dispatch, the felt-wise and party/product summaries, the four-year projection, party sales and
// purchases with balances and the party-wise discount summary, read back from their cells and
// from the workbook files they wrote.
#include "lbl.h"
#include "connection.h"
#include "daterange.h"
#include "dispatch.h"
#include "fltrpts.h"
#include "invrscreens.h"
#include "reportcells.h"
#include "schedules.h"
#include "screens.h"
#include "testdb.h"
#include "txt.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QFile>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Each test fills a handful of tables by hand, sets a period on a report screen, calls view or
// print, and checks both the cells the screen holds and, through book, the file named by its
// XMLNAME. Expected totals are worked out from the inserted rows alone, so they hold only because
// SetUp empties every table the reports read. The global context carries the financial year, the
// debtor schedules and the business type. Tests may change it freely, as TearDown puts the saved
// copy back.
class FeltReports : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        // The copy is taken after the base class has set up and is put back before the base class
        // tears down, so DbTest finds the context just as it left it.
        saved = ctx();
        ctx().compname = QStringLiteral("ZAV FELT FINISHERS");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        // Schedule 7 is made the only debtors' schedule. The sales and purchase test depends on
        // this: its parties under schedule 7 are listed for their balance alone, while those under
        // schedule 8 are not.
        ctx().debsch = u',' + scheduleKey(7);
        // Row counts and grand totals are compared exactly, so one row left in any of these tables
        // would upset several tests. A test that reads a further table needs it added here.
        for (const char* t : {"mas", "mprd", "tftrpt", "tslsh", "toprh", "zlgr", "tcbl", "twslh"})
            ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }
    void TearDown() override
    {
        ctx() = saved;
        DbTest::TearDown();
    }
    // The workbook's page set-up as a reader of the file finds it.
    struct Book {
        QString orientation, paper, frozen, titles;
        QStringList widths;     // each column's width
        // Only cells that hold a Data element are kept, so positions here can differ from sheet
        // columns: an empty cell in the middle of a row moves the later texts to the left.
        QVector<QStringList> rows;   // the texts of each row's data cells
    };
    // Walks the XML once, remembering the last element opened so that a text can be matched to its
    // element. If the file can't be opened the result is an empty Book, which shows up as failed
    // comparisons in the caller.
    static Book book(const FeltWorkbookScreen& s)
    {
        Book b;
        QFile f(s.report().XMLNAME);
        if (!f.open(QIODevice::ReadOnly)) return b;
        QXmlStreamReader x(&f);
        QString element;
        // atEnd is also true after a parse error, so a broken file ends the loop and gives back
        // what was read up to that point.
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                // name() is the local name without its prefix, whereas the attributes below are
                // looked up by their qualified names, prefix included.
                element = x.name().toString();
                const auto a = x.attributes();
                if (element == u"Layout") b.orientation = a.value(QStringLiteral("x:Orientation")).toString();
                if (element == u"NamedRange" && a.value(QStringLiteral("ss:Name")) == u"Print_Titles") b.titles = a.value(QStringLiteral("ss:RefersTo")).toString();
                if (element == u"Column") b.widths << a.value(QStringLiteral("ss:Width")).toString();
                if (element == u"Row") b.rows.append(QStringList());
                // An empty text is added as soon as the element opens, so a Data element without
                // characters still counts as a cell.
                if (element == u"Data" && !b.rows.isEmpty()) b.rows.last().append(QString());
            } else if (x.isCharacters() && !x.isWhitespace()) {
                // element keeps its value after the closing tag, so the line breaks and
                // indentation that follow also arrive here under the old name. The whitespace test
                // in the condition above keeps them from overwriting these values or being added
                // to a cell.
                if (element == u"PaperSizeIndex") b.paper = x.text().toString();
                if (element == u"SplitHorizontal") b.frozen = x.text().toString();
                // The text is appended, not assigned, because the reader may hand over the
                // characters of one element in several pieces, for instance around an entity.
                if (element == u"Data" && !b.rows.isEmpty() && !b.rows.last().isEmpty()) b.rows.last().last() += x.text();
            }
        }
        return b;
    }
    zavtest::ReportFolder folder;
    Context saved;
};

void range(ReportScreen& s, QDate from, QDate to) { s.dateRange()->setRange(from, to); }
// The same year as the context's. Both ends count: the projection test has a bill on 31/03/2025
// that is included and one on 01/04/2025 that is not.
const QDate kFrom(2024, 4, 1), kTo(2025, 3, 31);

// The cells of a report row from the first column on.
QStringList row(const QVector<QStringList>& rows, int i) { return rows.value(i); }

// ---- the menu and its dispatch ----

TEST_F(FeltReports, MenuButtonsInOrderAndTheDispatchByBusinessType)
{
    fltrpts menu;
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("Felt Finish Reports"));
    QStringList captions, modules;
    for (const ReportButton& b : menu.options().buttons) {
        captions << b.caption;
        modules << b.module;
    }
    EXPECT_EQ(captions, (QStringList{"Felt Wise Summary", "Party Product Wise Summary", "Discount Register", "Claim Register",
                                     "Felt/Party/Product Wise Summary", "Party Sales with 4 year projection", "Party Sales / Purchase",
                                     "Party Wise Discount Summary"}));
    // Screens may already have been registered by an earlier test in the same program, so
    // registration is done only when the menu's own module is not yet known.
    if (!hasScreen(QStringLiteral("forms\\invr\\fltrpts"))) registerInvReportScreens();
    for (const QString& m : modules) EXPECT_TRUE(hasScreen(m)) << m.toStdString();
    EXPECT_EQ(menu.exitButton()->text(), QStringLiteral("E&xit"));

    const DispatchRow* r = dispatchRow(QStringLiteral("fltrpts"));
    ASSERT_TRUE(r);
    // The same dispatch row leads to different screens, and the business type is looked up at each
    // call: type 4 gives the felt finishing menu and type 1 the other report menu. TearDown
    // restores the type.
    ctx().busstype = 4;
    EXPECT_EQ(dispatchScreen(*r), QStringLiteral("forms\\invr\\fltrpts"));
    std::unique_ptr<QDialog> opened = makeScreen(dispatchScreen(*r));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->objectName(), QStringLiteral("fltrpts"));
    ctx().busstype = 1;
    EXPECT_EQ(dispatchScreen(*r), QStringLiteral("forms\\invr\\feltmem_rpts"));
    // The sales analysis reaches the projection by its module path.
    std::unique_ptr<QDialog> proj = makeScreen(QStringLiteral("forms\\invr\\fltrpts_saleproj"));
    ASSERT_TRUE(proj);
    EXPECT_EQ(proj->windowTitle(), QStringLiteral("Party Sales with 4 year projection"));
}

// ---- felt-wise summary ----

TEST_F(FeltReports, FeltWiseSummaryRowsTotalsAndDiscounts)
{
    ok(QStringLiteral("INSERT INTO mas (id, name, feltac) VALUES (1, 'FELT A', 1), (2, 'FELT B', 1), (3, 'PARTY', 0)"));
    // FELT A at two rates (the first rate from two reports); FELT B once; a line of a felt
    // account that is not in mas and one outside the period stay out.
    ok(QStringLiteral("INSERT INTO tftrpt (id_masfelt, id_mas, id_mprd, date, pcs, price, amt) VALUES "
                      "(1, 3, 1, '20240405', 2, 10.5, 50), (1, 3, 1, '20240410', 3, 10.5, 55), (1, 3, 1, '20240410', 1, 12, 105),"
                      "(2, 3, 1, '20240420', 4, 26.25, 105), (9, 3, 1, '20240420', 1, 1, 1), (1, 3, 1, '20250401', 1, 1, 1)"));
    fltrpts_feltsumm s;
    // Read before anything is set, so this checks the discount the screen offers by itself. The
    // amounts below are worked out with it.
    EXPECT_EQ(n2(s.discountBox()->text()), QStringLiteral("6.50"));
    range(s, kFrom, kTo);
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    const QVector<QStringList> rows = body(s, QStringLiteral("NAME OF FELT"));
    // FELT A takes six rows: two rates, total, discount, net and a blank. FELT B takes five,
    // having one rate, and the grand total takes four with its own blank: 6 + 5 + 4 = 15.
    ASSERT_EQ(rows.size(), 15);
    EXPECT_EQ(row(rows, 0).value(0), QStringLiteral("FELT A"));
    // The two reports at 10.5 are merged into one row: 50 + 55 = 105. The third line, also 105 but
    // at 12, stays on a row of its own, so the felt's total is 210.
    EXPECT_EQ(n2(row(rows, 0).value(3)), QStringLiteral("105.00"));
    EXPECT_EQ(row(rows, 1).value(0), QString()) << "the name on the felt's first row only";
    EXPECT_EQ(n2(row(rows, 1).value(2)), QStringLiteral("12.00"));
    EXPECT_EQ(row(rows, 2).value(0), QStringLiteral("Total"));
    // Pieces over both rates: 2 + 3 + 1 = 6.
    EXPECT_EQ(n2(row(rows, 2).value(1)), QStringLiteral("6.00"));
    EXPECT_EQ(n2(row(rows, 2).value(3)), QStringLiteral("210.00"));
    // 210 x 6.5 % = 13.65 -> 14; 105 x 6.5 % = 6.825 -> 7.
    EXPECT_EQ(row(rows, 3).value(0), QStringLiteral("Less Disc 6.50%"));
    EXPECT_EQ(n2(row(rows, 3).value(3)), QStringLiteral("14.00"));
    EXPECT_EQ(row(rows, 4).value(0), QStringLiteral("Net Amt"));
    EXPECT_EQ(n2(row(rows, 4).value(3)), QStringLiteral("196.00"));
    EXPECT_TRUE(row(rows, 5).join(QString()).isEmpty());
    EXPECT_EQ(row(rows, 6).value(0), QStringLiteral("FELT B"));
    EXPECT_EQ(n2(row(rows, 8).value(3)), QStringLiteral("7.00"));
    EXPECT_EQ(row(rows, 11).value(0), QStringLiteral("Grand Total"));
    EXPECT_EQ(n2(row(rows, 11).value(3)), QStringLiteral("315.00"));
    // Compared as a decimal and not through n2, since two places would hide the third: 315 x 6.5 %
    // = 20.475. The felts' own discounts add up to 14 + 7 = 21, so the grand total is not the sum
    // of the rows above it.
    EXPECT_EQ(Decimal::fromString(row(rows, 12).value(3)), Decimal::fromString(u"20.475")) << "not rounded";
    // 315 - 20.475 = 294.525, which n2 shows as 294.53.
    EXPECT_EQ(n2(row(rows, 13).value(3)), QStringLiteral("294.53"));
    EXPECT_TRUE(row(rows, 14).join(QString()).isEmpty());
    EXPECT_EQ(s.report().hdng1, QStringLiteral("From 01/04/2024 To 31/03/2025"));
    const Book b = book(s);
    EXPECT_EQ(b.orientation, QStringLiteral("Portrait"));
    EXPECT_EQ(b.paper, QStringLiteral("9"));
    EXPECT_EQ(b.frozen, QStringLiteral("7"));
    EXPECT_EQ(b.widths, (QStringList{"200", "100", "100", "100"}));
}

// Two felts with equal amounts of 105 make the difference plain: each felt's discount is rounded
// to a whole number, while the discount on the grand total of 210 keeps its decimals.
TEST_F(FeltReports, FeltDiscountsRoundPerFeltNotInTheGrandTotal)
{
    ok(QStringLiteral("INSERT INTO mas (id, name, feltac) VALUES (1, 'FELT A', 1), (2, 'FELT B', 1)"));
    ok(QStringLiteral("INSERT INTO tftrpt (id_masfelt, id_mas, id_mprd, date, pcs, price, amt) VALUES "
                      "(1, 1, 1, '20240405', 1, 105, 105), (2, 1, 1, '20240405', 1, 105, 105)"));
    struct Case {
        const char* percent;
        const char* label;
        // At 6.5 % each felt gives 6.825, shown as 7, and the grand total 13.65. At 999.99 % each
        // felt gives 1049.9895, shown as 1050, and the grand total 2099.979, shown as 2099.98. The
        // label gives up decimals as the percentage grows: 6.50, 100.0, 1000.
        QStringList felt, grand;   // the discount of each felt, of the grand total
    } cases[] = {
        {"6.5", "Less Disc 6.50%", {"7.00", "7.00"}, {"13.65"}},
        {"0", "Less Disc 0.00%", {"", ""}, {""}},
        {"100", "Less Disc 100.0%", {"105.00", "105.00"}, {"210.00"}},
        {"999.99", "Less Disc 1000%", {"1050.00", "1050.00"}, {"2099.98"}},
    };
    for (const Case& c : cases) {
        folder.clear();
        fltrpts_feltsumm s;
        s.discountBox()->setValue(QVariant::fromValue(Decimal::fromString(QString::fromLatin1(c.percent))));
        range(s, kFrom, kTo);
        ASSERT_TRUE(s.view()) << c.percent;
        const QVector<QStringList> rows = body(s, QStringLiteral("NAME OF FELT"));
        // With one rate each, both felts take five rows and the grand total four, which puts the
        // discounts at rows 2, 7 and 11.
        ASSERT_EQ(rows.size(), 14) << c.percent;
        EXPECT_EQ(row(rows, 2).value(0), QLatin1String(c.label)) << c.percent;
        EXPECT_EQ(n2(row(rows, 2).value(3)), c.felt[0]) << c.percent;
        EXPECT_EQ(n2(row(rows, 7).value(3)), c.felt[1]) << c.percent;
        EXPECT_EQ(n2(row(rows, 11).value(3)), c.grand[0]) << c.percent;
        EXPECT_EQ(row(rows, 3).value(0), QStringLiteral("Net Amt"));
        // In the file a zero amount is a cell without a value.
        bool seen = false;
        // The row is looked up by its label because the file's rows begin with the headings, which
        // body leaves out. The first match is FELT A's; the others have the same label and must
        // agree on whether there is an amount.
        for (const QStringList& r : book(s).rows)
            if (r.value(0) == QLatin1String(c.label)) {
                seen = true;
                EXPECT_EQ(r.mid(1).join(QString()).isEmpty(), c.felt[0].isEmpty()) << c.percent << r.join(u'|').toStdString();
            }
        EXPECT_TRUE(seen) << c.percent;
    }
}

// Every refusal must do three things: make view return false, show the expected message last, and
// leave the folder without a file. The rows inserted here are all dated 05/04/2024, so a period in
// May is valid but empty, which separates the two kinds of refusal.
TEST_F(FeltReports, RefusalsWriteNoWorkbook)
{
    ok(QStringLiteral("INSERT INTO mas (id, name, add1, feltac) VALUES (1, 'FELT A', '', 1)"));
    ok(QStringLiteral("INSERT INTO tftrpt (id_masfelt, id_mas, id_mprd, date, pcs, price, amt) VALUES (1, 1, 1, '20240405', 1, 1, 1)"));
    ok(QStringLiteral("INSERT INTO tslsh (uid, id_mas, date, netamt) VALUES (1, 1, '20240405', 10)"));
    struct Case {
        const char* name;
        // A factory and not a screen, so that each case starts from a newly made screen of its own
        // type, with nothing left over from the case before.
        std::function<std::unique_ptr<ReportScreen>()> make;
        QDate from, to;
        const char* text;
    } cases[] = {
        {"felt summary inverted", [] { return std::make_unique<fltrpts_feltsumm>(); }, QDate(2024, 4, 30), QDate(2024, 4, 1), "No Transaction !!"},
        {"party summary empty", [] { return std::make_unique<fltrpts_partyprd>(); }, QDate(2024, 5, 1), QDate(2024, 5, 30), "No Transaction !!"},
        {"projection inverted", [] { return std::make_unique<fltrpts_saleproj>(); }, QDate(2024, 4, 30), QDate(2024, 4, 1), "Date range is invalid"},
        {"projection empty", [] { return std::make_unique<fltrpts_saleproj>(); }, QDate(2024, 5, 1), QDate(2024, 5, 30), "No Transction"},
        {"sales inverted", [] { return std::make_unique<fltrpts_sale>(); }, QDate(2024, 4, 30), QDate(2024, 4, 1), "Date range is invalid"},
        {"discounts inverted", [] { return std::make_unique<fltrpts_discsum>(); }, QDate(2024, 4, 30), QDate(2024, 4, 1), "Date range is invalid"},
        {"no discounts", [] { return std::make_unique<fltrpts_discsum>(); }, kFrom, kTo, "No Transction"},
    };
    for (const Case& c : cases) {
        // Messages are cleared for each case, otherwise one that shows nothing would pass on the
        // message of the case before it.
        responder.clear();
        std::unique_ptr<ReportScreen> s = c.make();
        range(*s, c.from, c.to);
        EXPECT_FALSE(s->view()) << c.name;
        ASSERT_FALSE(responder.shown().isEmpty()) << c.name;
        EXPECT_EQ(responder.shown().last().text, QLatin1String(c.text)) << c.name;
        EXPECT_EQ(responder.shown().last().title, QStringLiteral("ZAV::Error")) << c.name;
        // The folder is not cleared between cases, so a workbook written by any of them would also
        // make the later ones fail.
        EXPECT_TRUE(folder.written().isEmpty()) << c.name;
    }
}

// ---- party/product-wise summary ----

TEST_F(FeltReports, PartyProductSummaryNamesEachPartyOnce)
{
    ok(QStringLiteral("INSERT INTO mas (id, name, feltac) VALUES (1, 'FELT', 1), (2, 'ANAND', 0), (3, 'BHARAT', 0)"));
    ok(QStringLiteral("INSERT INTO mprd (id, name) VALUES (1, 'BELT'), (2, 'NEEDLE')"));
    // ANAND: NEEDLE, and BELT at two rates; BHARAT: BELT; a line without its product stays out.
    ok(QStringLiteral("INSERT INTO tftrpt (id_masfelt, id_mas, id_mprd, date, pcs, price, amt) VALUES "
                      "(1, 2, 2, '20240405', 2, 5, 10), (1, 2, 1, '20240405', 1, 7, 7), (1, 2, 1, '20240406', 1, 7, 7),"
                      "(1, 2, 1, '20240407', 1, 8, 8), (1, 3, 1, '20240408', 3, 2, 6), (1, 3, 9, '20240408', 1, 1, 1)"));
    fltrpts_partyprd s;
    range(s, kFrom, kTo);
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    const QVector<QStringList> rows = body(s, QStringLiteral("NAME OF PARTY"));
    // ANAND has three rows, a total and a blank; BHARAT has one row, a total and a blank; the
    // grand total is the last: 5 + 3 + 1 = 9.
    ASSERT_EQ(rows.size(), 9);
    // The lines at 7 on two dates become one row of 14, while the one at 8 gets its own row with
    // the product named again. NEEDLE was inserted first but comes after BELT.
    EXPECT_EQ(row(rows, 0).mid(0, 2), (QStringList{"ANAND", "BELT"}));
    EXPECT_EQ(n2(row(rows, 0).value(4)), QStringLiteral("14.00"));
    EXPECT_EQ(row(rows, 1).mid(0, 2), (QStringList{"", "BELT"}));
    EXPECT_EQ(row(rows, 2).mid(0, 2), (QStringList{"", "NEEDLE"}));
    EXPECT_EQ(row(rows, 3).value(0), QStringLiteral("Total"));
    EXPECT_EQ(n2(row(rows, 3).value(2)), QStringLiteral("5.00"));
    EXPECT_EQ(n2(row(rows, 3).value(4)), QStringLiteral("32.00"));
    EXPECT_TRUE(row(rows, 4).join(QString()).isEmpty());
    EXPECT_EQ(row(rows, 5).value(0), QStringLiteral("BHARAT"));
    EXPECT_EQ(row(rows, 6).value(0), QStringLiteral("Total"));
    EXPECT_EQ(row(rows, 8).value(0), QStringLiteral("Grand Total"));
    // 32 for ANAND and 6 for BHARAT. The line of product 9, which has no row in mprd, is missing
    // from the total as well as from the rows.
    EXPECT_EQ(n2(row(rows, 8).value(4)), QStringLiteral("38.00"));
    EXPECT_EQ(book(s).widths, (QStringList{"150", "100", "80", "80", "100"}));
}

// ---- party sales with a four-year projection ----

TEST_F(FeltReports, ProjectionRoundsEachYearToThousands)
{
    ok(QStringLiteral("INSERT INTO mas (id, name, add1, rstno, pan) VALUES "
                      "(1, 'ANAND TEXTILES OF SURAT AND VAPI LIMITED', 'RING ROAD', 'TIN-0123456789012345', 'ABCDE1234F'),"
                      "(2, 'BHARAT', 'UDHNA', 'T2', 'P2'), (3, 'CHETAN', '', '', ''), (4, 'DEV', '', '', '')"));
    // ANAND: 125,400 net of tax and round-off over two bills; BHARAT exactly 1001; CHETAN 1000.99.
    ok(QStringLiteral("INSERT INTO tslsh (uid, id_mas, date, netamt, lstamt, roamt) VALUES "
                      "(1, 1, '20240405', 100000, 5000, 0.25), (2, 1, '20250331', 30400.25, 0, 0),"
                      "(3, 2, '20240501', 1100, 99, 0), (4, 3, '20240501', 1000.99, 0, 0), (5, 4, '20250401', 90000, 0, 0)"));
    struct Case {
        const char* amount;
        const char* percent;
        QDate to;
        QStringList first;        // ANAND's sales and four projections
        const char* label;        // the sales column's year
        // The limit of 1000.50 acts as 1001, as the title also shows, so BHARAT's 1001 is in and
        // CHETAN's 1000.99 is out. With a limit of 0 CHETAN is listed too. DEV's only bill falls
        // after the period, so it appears in neither case.
        int parties;
    } cases[] = {
        {"1000.50", "10", QDate(2025, 3, 31), {"125400.00", "138000.00", "152000.00", "167000.00", "184000.00"}, "2024-2025", 2},
        {"0", "0", QDate(2025, 3, 31), {"125400.00", "125000.00", "125000.00", "125000.00", "125000.00"}, "2024-2025", 3},
    };
    for (const Case& c : cases) {
        // Each case views afresh and then reads its own workbook, so the file of the case before
        // is removed first.
        folder.clear();
        fltrpts_saleproj s;
        s.amountBox()->setValue(QVariant::fromValue(Decimal::fromString(QString::fromLatin1(c.amount))));
        s.percentBox()->setValue(QVariant::fromValue(Decimal::fromString(QString::fromLatin1(c.percent))));
        range(s, kFrom, c.to);
        ASSERT_TRUE(s.view()) << c.amount;
        const QVector<QStringList> rows = body(s, QStringLiteral("ADDRESS"));
        ASSERT_EQ(rows.size(), 2 * c.parties + 1) << c.amount;
        // The name is cut at 30 characters and, on the next line, the registration number at 15.
        EXPECT_EQ(row(rows, 0).value(0), QStringLiteral("ANAND TEXTILES OF SURAT AND VA"));
        EXPECT_EQ(row(rows, 0).value(1), QStringLiteral("TIN-01234567890"));
        QStringList money;
        for (int k = 2; k < 7; ++k) money << n2(row(rows, 0).value(k));
        // ANAND's sales are 100000 - 5000 - 0.25 + 30400.25 = 125400. Growth of 10 % gives 137940,
        // shown as 138000. With no growth the projected years still read 125000, because they are
        // rounded and the sales column is not.
        EXPECT_EQ(money, c.first) << c.amount;
        EXPECT_EQ(row(rows, 1).mid(0, 2), (QStringList{"RING ROAD", "ABCDE1234F"}));
        EXPECT_EQ(row(rows, 1).mid(2).join(QString()), QString()) << "the second row holds the address and PAN only";
        EXPECT_EQ(row(rows, 2).value(0), QStringLiteral("BHARAT")) << "a party at the limit is listed";
        EXPECT_EQ(row(rows, rows.size() - 1).value(0), QStringLiteral("Totals"));
        const QString title = s.report().hdng1;
        EXPECT_EQ(s.report().colhdng2.value(2), QLatin1String(c.label));
        // Wrapping the text in a QByteArray compares its characters; comparing the two const char
        // pointers would compare addresses. With two parties listed the totals are at row 4, so
        // the checks inside hold for this case only.
        if (QByteArray(c.amount) == "1000.50") {
            EXPECT_EQ(title, QStringLiteral("Parties with sales more than 1001 projection of 4 year with incriment of 10.00"));
            EXPECT_EQ(s.report().colhdng2.mid(3), (QStringList{"2025-2026", "2026-2027", "2027-2028", "2028-2029"}));
            EXPECT_EQ(n2(row(rows, 4).value(2)), QStringLiteral("126401.00"));
            // 1001 with 10 % added is 1101.1, which rounds to 1000. The last year's total is
            // therefore 184000 + 1000.
            EXPECT_EQ(n2(row(rows, 4).value(6)), QStringLiteral("185000.00")) << "BHARAT's 1001 gives 1000 a year";
        }
        EXPECT_EQ(s.report().hdng2, QStringLiteral("Sales of period :From : 01/04/2024  Upto : ") + c.to.toString(QStringLiteral("dd/MM/yyyy")));
        const Book b = book(s);
        EXPECT_EQ(b.orientation, QStringLiteral("Landscape"));
        EXPECT_EQ(b.paper, QStringLiteral("5"));
        EXPECT_EQ(b.frozen, QStringLiteral("9"));
        // The nine rows kept in view on screen are the same nine repeated on each printed page.
        EXPECT_EQ(b.titles, QStringLiteral("='ZAV Report'!R1:R9"));
        EXPECT_FALSE(b.widths.contains(QStringLiteral("150"))) << "every column fitted";
    }
    fltrpts_saleproj april;
    range(april, QDate(2024, 4, 1), QDate(2024, 4, 15));
    ASSERT_TRUE(april.view());
    EXPECT_EQ(april.report().colhdng2.value(2), QStringLiteral("2023-2024"));
}

// ---- party sales or purchases ----

TEST_F(FeltReports, SalesAndPurchaseWithBalances)
{
    // Schedule 7 is the debtors'. DEBTOR: balance, no sales; CREDITOR: balance only (left out);
    // ZERO: nothing; CASHPARTY (no debtor): sales and purchases; NEGDEBTOR: a debit balance.
    ok(QStringLiteral("INSERT INTO mas (id, name, add1, rstno, pan, opbal, id_msch) VALUES "
                      "(1, 'DEBTOR', 'A1', 'T1', 'P1', 100, 7), (2, 'CREDITOR', '', '', '', 500, 8), (3, 'ZERO', '', '', '', 0, 7),"
                      "(4, 'CASHPARTY', 'C', '', '', 0, 8), (5, 'NEGDEBTOR', '', '', '', 0, 7)"));
    ok(QStringLiteral("INSERT INTO zlgr (id_mas, date, amt) VALUES (1, '20240331', 50), (1, '20240401', -20), (1, '20240501', -400),"
                      "(1, '20240601', -1000), (5, '20240402', -75), (3, '20240410', 10), (3, '20240411', -10)"));
    ok(QStringLiteral("INSERT INTO tslsh (uid, id_mas, date, netamt) VALUES (1, 4, '20240405', 1234.50), (2, 4, '20240406', 100),"
                      "(3, 1, '20240601', 99)"));
    ok(QStringLiteral("INSERT INTO toprh (uid, id_mas, date, billamt) VALUES (1, 4, '20240407', 300), (2, 2, '20240408', 0)"));
    struct Case {
        int kind;
        // DEBTOR opens with 100 + 50 = 150 Cr, then 150 - 20 - 400 = -270 closes as 270 Dr. ZERO's
        // 10 and -10 cancel out, so it is not listed. CASHPARTY's sales are 1234.50 + 100 =
        // 1334.50.
        QVector<QStringList> rows;   // name, opening, side, value, closing, side
        const char* heading;
        const char* total;
    } cases[] = {
        {1, {{"CASHPARTY", "", "", "1334.50", "", ""}, {"DEBTOR", "150.00", "Cr", "", "270.00", "Dr"}, {"NEGDEBTOR", "", "", "", "75.00", "Dr"}},
         "SALES VALUE", "1334.50"},
        {2, {{"CASHPARTY", "", "", "300.00", "", ""}, {"DEBTOR", "150.00", "Cr", "", "270.00", "Dr"}, {"NEGDEBTOR", "", "", "", "75.00", "Dr"}},
         "PURCHASE VALUE", "300.00"},
    };
    for (const Case& c : cases) {
        folder.clear();
        fltrpts_sale s;
        // The button ids are the kinds themselves: 1 for sales, 2 for purchases. Balances are the
        // same for both; only the value column, its heading and the titles change.
        s.kind()->button(c.kind)->setChecked(true);
        range(s, kFrom, QDate(2024, 5, 31));
        ASSERT_TRUE(s.view()) << c.kind;
        const QVector<QStringList> rows = body(s, QStringLiteral("S.NO"));
        ASSERT_EQ(rows.size(), c.rows.size() + 1) << c.kind;
        for (int i = 0; i < c.rows.size(); ++i) {
            const QStringList& r = rows[i];
            EXPECT_EQ(Decimal::fromString(r.value(0)), Decimal(i + 1)) << c.kind;
            // Columns 2 to 4 lie between the name and the opening balance and are not compared
            // here.
            EXPECT_EQ((QStringList{r.value(1), n2(r.value(5)), r.value(6), n2(r.value(7)), n2(r.value(8)), r.value(9)}), c.rows[i]) << c.kind << i;
        }
        EXPECT_EQ(rows.last().value(0), QStringLiteral("Totals"));
        EXPECT_EQ(n2(rows.last().value(7)), QLatin1String(c.total));
        EXPECT_EQ(s.report().colhdng1.value(7), QLatin1String(c.heading));
        const QString word = c.kind == 1 ? QStringLiteral("Sales") : QStringLiteral("Purchase");
        EXPECT_EQ(s.report().hdng, QStringLiteral("PARTY ") + word);
        EXPECT_EQ(s.report().hdng1, word + QStringLiteral("of period :From : 01/04/2024  Upto : 31/05/2024"));
        EXPECT_EQ(book(s).frozen, QStringLiteral("7"));
    }
    // None passing: the headings and an empty total.
    ok(QStringLiteral("DELETE FROM zlgr; DELETE FROM tslsh; DELETE FROM toprh; UPDATE mas SET opbal = 0"));
    folder.clear();
    fltrpts_sale none;
    range(none, kFrom, kTo);
    // Unlike the projection and the discount summary, which refuse when nothing is found, this
    // report succeeds with no parties and still writes its totals row.
    ASSERT_TRUE(none.view());
    const QVector<QStringList> rows = body(none, QStringLiteral("S.NO"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(0), QStringLiteral("Totals"));
    EXPECT_EQ(rows[0].value(7), QString());
}

// A statement the server refuses is said in its words; nothing is written and the inputs stay.
TEST_F(FeltReports, ARefusedSelectionLosesNothing)
{
    ok(QStringLiteral("INSERT INTO mas (id, name, opbal, id_msch) VALUES (1, 'DEBTOR', 10, 7)"));
    const QString db = ctx().compdatabase;
    // Database accounts are not removed with the rows SetUp deletes, so one left by an interrupted
    // run would make CREATE USER fail.
    ok(QStringLiteral("DROP USER IF EXISTS 'zavnolgr'@'localhost', 'zavnolgr'@'127.0.0.1'"));
    ok(QStringLiteral("CREATE USER 'zavnolgr'@'localhost' IDENTIFIED BY 'x1'; CREATE USER 'zavnolgr'@'127.0.0.1' IDENTIFIED BY 'x1'"));
    // The rights cover three of the tables the report reads but not zlgr, so the statement that
    // needs the ledger is the one refused. Both host names are granted because the server may see
    // a local connection under either.
    for (const char* host : {"localhost", "127.0.0.1"})
        for (const char* t : {"mas", "tslsh", "toprh"})
            ok(QStringLiteral("GRANT SELECT ON %1.%2 TO 'zavnolgr'@'%3'").arg(db, QLatin1String(t), QLatin1String(host)));
    DsnParams dsn = readDsn(zavtest::dsnPath());
    dsn.uid = QStringLiteral("zavnolgr");
    const QString pw = QStringLiteral("x1");
    const int limited = Connection::openDsn(dsn, db, &pw);
    ASSERT_GT(limited, 0) << Connection::lastOpenError().toStdString();
    const int keep = ctx().compcn;
    fltrpts_sale s;
    s.kind()->button(2)->setChecked(true);
    range(s, kFrom, QDate(2024, 6, 30));
    // The report takes its connection from the context, so swapping the number is enough to run it
    // with the limited account. The number is put back straight after view, before the limited
    // connection is closed and any other statement is run.
    ctx().compcn = limited;
    const bool shown = s.view();
    ctx().compcn = keep;
    Connection::close(limited);
    ok(QStringLiteral("DROP USER 'zavnolgr'@'localhost', 'zavnolgr'@'127.0.0.1'"));
    EXPECT_FALSE(shown);
    // The server's own message names the table it denied, so finding zlgr in the text shows that
    // its words were passed on.
    EXPECT_TRUE(responder.sawText(QStringLiteral("zlgr"))) << responder.texts().join(u'|').toStdString();
    EXPECT_TRUE(folder.written().isEmpty());
    EXPECT_EQ(s.kind()->checkedId(), 2);
    EXPECT_EQ(s.toDate(), QDate(2024, 6, 30));
    // Nothing is set again on the screen, so success here shows that the refusal left it usable
    // with its kind and period intact.
    ASSERT_TRUE(s.view()) << "the same inputs on the whole connection";
    EXPECT_EQ(body(s, QStringLiteral("S.NO")).value(0).value(1), QStringLiteral("DEBTOR"));
}

// ---- party-wise discount summary ----

TEST_F(FeltReports, DiscountSummaryCountsEqualDiscountsOnce)
{
    ok(QStringLiteral("INSERT INTO mas (id, name, add1) VALUES (1, 'BHARAT', 'RING ROAD'), (2, 'ANAND', 'STATION ROAD'), (3, 'CLAIMER', '')"));
    // BHARAT: 150.50 on 05/04 as a receipt and again as a discount voucher (once), 40 on 06/04;
    // the claim of CLAIMER (debited) gives its 25 to ANAND (credited); 10 of a party not in mas.
    ok(QStringLiteral("INSERT INTO tcbl (uid, date, id_mas, disc) VALUES (1, '20240405', 1, 150.50), (2, '20240406', 1, 40),"
                      "(3, '20240406', 9, 10), (4, '20240407', 2, 0)"));
    ok(QStringLiteral("INSERT INTO twslh (uid, crdtype, date, onamt, id_mas, id_drcode) VALUES "
                      "(1, '2', '20240405', 150.5, 1, 0), (2, '1', '20240408', 25, 3, 2), (3, '1', '20240409', 0, 3, 2)"));
    // BHARAT's 150.50 counts once for the date although it is in both tables, and adding 40 gives
    // 190.50. The claim's 25 goes to the party in id_drcode, ANAND, not to CLAIMER in id_mas.
    // Entries of zero add nothing, and party 9 is left out of the total: 25 + 190.50 = 215.50.
    fltrpts_discsum s;
    range(s, kFrom, kTo);
    ASSERT_TRUE(s.print()) << responder.texts().join(u'|').toStdString();
    const QVector<QStringList> rows = body(s, QStringLiteral("S.NO"));
    ASSERT_EQ(rows.size(), 3);
    // ANAND comes first though its id is the higher of the two.
    EXPECT_EQ(rows[0].mid(1, 2), (QStringList{"ANAND", "STATION ROAD"}));
    EXPECT_EQ(n2(rows[0].value(3)), QStringLiteral("25.00"));
    EXPECT_EQ(rows[1].value(1), QStringLiteral("BHARAT"));
    EXPECT_EQ(n2(rows[1].value(3)), QStringLiteral("190.50"));
    EXPECT_EQ(rows[2].value(0), QStringLiteral("Totals"));
    EXPECT_EQ(n2(rows[2].value(3)), QStringLiteral("215.50"));
    EXPECT_EQ(s.report().hdng1, QStringLiteral("From : 01/04/2024  Upto : 31/03/2025"));
    EXPECT_TRUE(QFile::exists(s.report().XMLNAME)) << "Print writes the workbook too";
}

// The menu and the projection screen as a user sees them (tests/forms/invr/screenshot.sh).
TEST_F(FeltReports, Pictures)
{
    const QString out = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    // Without the folder in the environment the test is marked as skipped and the lines below
    // don't run, so an ordinary run opens no windows here.
    if (out.isEmpty()) GTEST_SKIP() << "pictures only for the screenshot script";
    qunsetenv("ZAV_MSG_SCRIPT");
    msg::setResponder(nullptr);
    fltrpts menu;
    menu.show();
    // The wait keeps the event loop running, which gives the window time to be laid out and
    // painted before it is grabbed.
    QTest::qWait(400);
    menu.grab().save(out + QStringLiteral("/fltrpts.png"));
    menu.hide();
    fltrpts_saleproj s;
    // The boxes are filled only so that the picture shows typical inputs; view is not called, so
    // no data has to be inserted.
    s.amountBox()->setValue(QVariant::fromValue(Decimal(100000)));
    s.percentBox()->setValue(QVariant::fromValue(Decimal(10)));
    s.show();
    QTest::qWait(400);
    s.grab().save(out + QStringLiteral("/fltrpts_saleproj.png"));
}

} // namespace
