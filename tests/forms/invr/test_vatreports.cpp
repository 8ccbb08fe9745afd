// The VAT returns against the server: the 07-A family, the purchase summary, 08-A, VAT 48, the
// tax-category-wise reports and the VAT Centre.
#include "branchselect.h"
#include "screenshot.h"
#include "context.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lbl.h"
#include "registry.h"
#include "reportcells.h"
#include "screens.h"
#include "testdb.h"
#include "vat.h"
#include "vatreports.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTimer>

namespace {

// Reads the literal as UTF-8, which the Gujarati name further down relies on.
QString Q(const char* s) { return QString::fromUtf8(s); }
// The texts are joined by '|', so comparing the result with one message also proves that nothing
// else was said.
std::string said(const msg::Responder& r) { return r.texts().join(u'|').toStdString(); }
// One line per row, cells parted by '|'. It stands after << in the assertions, so it runs only
// when one fails.
std::string dump(const QVector<QStringList>& r)
{
    QStringList out;
    for (const QStringList& l : r) out << l.join(u'|');
    return out.join(u'\n').toStdString();
}
// Compares the whole text of a cell, blanks included, in the cells of the screen's last view.
// After a second view() the headings of the first can no longer be found here.
bool hasCell(const ReportScreen& s, const QString& text)
{
    for (const ReportCell& c : s.lastCells())
        if (c.celldata == text) return true;
    return false;
}
// n is a button id that must exist in the group: for an unknown id button() gives null, which is
// dereferenced here.
void choose(QButtonGroup* g, int n) { g->button(n)->setChecked(true); }
// Works as a click on one entry, so it toggles: a second tick() of the same id takes the entry out
// of the selection again, as TaxCategoryWise does with category 1.
void tick(dropdownlst* d, int id)
{
    d->setSeleval(id);
    d->multiseleevt(false);
}

// 40 letters, longer than the 28 an account's name gets in the dealer text and the 30 a typed name
// gets, so both cuts show.
const QString kLong = Q("ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ");

// Fixture of the server tests. SetUp empties the tables, seeds masters and April purchases, and
// puts fixed values into the shared context and the GST date setting. TearDown writes the former
// values back, since context and settings outlive a single test. Tests add bills of other months,
// so their date range alone keeps the April vouchers out.
class Vat : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        // Emptied first so that the fixed ids and uids below cannot collide with rows of an
        // earlier test, and so that totals count the seeded bills only.
        for (const char* t : {"toprh", "toprh2", "toprl", "tslsh", "tslsh2", "tslsl", "mas", "mstcat", "mbook", "mgrp", "mbrnch"})
            ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // The former values have to be read before the lines below overwrite them.
        keepBranch = ctx().branchcode;
        keepGstDate = setting(Q("GSTDATE"));
        // The fixture's bills are of a company that has no GST date: every one a VAT bill.
        setSetting(Q("GSTDATE"), SettingValue::date(QDate()));
        keepYear = {ctx().dtbegfyr, ctx().dtendfyr};
        // The seeded April vouchers carry id_mbrnch 5. A screen that filters by the working branch
        // finds them only while this is 5.
        ctx().branchcode = Q("5");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        // The header's lstamt is the sum of the voucher's tax rows and billamt adds the values: P2
        // has 200 + 10 under category 1 and 100 + 1 under the exempt category 2, so lstamt is 11
        // and billamt 311. P9 mixes a cstlst 'C' row of 400 + 8 with an 'L' row of 100 + 5, which
        // gives 513. P7 has a category of ftype 'V' but tax 0. Tests rely on these amounts, so a
        // changed row moves several expected totals.
        ok(Q("INSERT INTO mbrnch (id, name) VALUES (5, 'WORKING');"
             "INSERT INTO mstcat (id, name, ftype, cstlst) VALUES (1, 'VAT 5%', 'V', 'L'), (2, 'EXEMPT', 'F', 'L'), (3, 'CST 2%', 'V', 'C'), "
             "(4, 'ONLY ADD', 'V', 'L');"
             "INSERT INTO mbook (id, name, book, notpost, prdmfg) VALUES (10, 'PURCHASE', 'PUR', 0, 0), (11, 'CAPITAL', 'PUR', 0, 1), "
             "(12, 'SALES', 'SLI', 0, 0), (13, 'UNPOSTED', 'PUR', 1, 0);"
             "INSERT INTO mgrp (id, name) VALUES (1, 'YARN'), (2, 'DYES'), (3, 'CHEMICALS');"
             // id, name, city, TIN, type, out of state, VAT dealer
             "INSERT INTO mas (id, name, city, rstno, atype, outofstat, vatdealer) VALUES "
             "(1, 'Shah Traders', 'Surat', '24000000001', 0, 0, 1), (2, 'Cash Purchase', 'Surat', 'CASHTIN', 12, 0, 1), "
             "(3, '") + kLong + Q("', '  Mumbai', '24000000003XYZ', 0, 0, 1), (4, 'Delhi Mills', 'Delhi', '07000000004', 0, 1, 1), "
             "(5, 'Cash Sales', 'Surat', '', 11, 0, 0), (6, 'No Tin', 'Vapi', '', 0, 0, 0), (7, 'Freight A/c', 'Surat', '', 0, 0, 0), "
             "(8, 'Exempt Only', 'Navsari', '24000000008', 0, 0, 1);"
             // April: the annexure's vouchers.
             "INSERT INTO toprh (uid, date, bn, bdate, id_mas, id_mbook, id_mbrnch, lstamt, name, city, tin, billamt, id_drcode) VALUES "
             "(1, '20240405', 'P1', '2024-04-03', 1, 10, 5, 5, '', '', '', 105, 0), (2, '20240406', 'P2', '2024-04-04', 1, 10, 5, 11, '', '', '', 311, 0), "
             "(3, '20240407', 'P3', '2024-04-05', 2, 10, 5, 50, 'Ramesh Kumar', ' Vapi', ' 24999', 1050, 0), "
             "(4, '20240408', 'P4', '2024-04-06', 2, 10, 5, 25, '', '', '', 525, 0), (5, '20240409', 'P5', '2024-04-07', 3, 10, 5, 35, '', '', '', 735, 0), "
             "(6, '20240410', 'P6', '2024-04-08', 8, 10, 5, 0, '', '', '', 300, 0), (7, '20240411', 'P7', '2024-04-09', 6, 10, 5, 0, '', '', '', 50, 0), "
             "(9, '20240412', 'P9', '2024-04-10', 4, 10, 5, 13, '', '', '', 513, 0), (10, '20240412', 'P10', '2024-04-10', 1, 11, 5, 50, '', '', '', 1049, 0);"
             "INSERT INTO toprh2 (uid, id_mstcat, tsale, lstamt) VALUES (1, 1, 100, 5), (2, 1, 200, 10), (2, 2, 100, 1), (3, 1, 1000, 50), "
             "(4, 1, 500, 25), (5, 1, 700, 35), (6, 2, 300, 0), (7, 1, 50, 0), (9, 3, 400, 8), (9, 1, 100, 5), (10, 1, 999, 50);"
             "INSERT INTO toprl (uid, date, id_mas, id_mbook, id_mstcat, amt, lstamt, id_mgrp) VALUES "
             "(1, '20240405', 1, 10, 1, 100, 5, 0), (9, '20240412', 4, 10, 3, 400, 8, 0), (9, '20240412', 4, 10, 1, 100, 5, 0);"));
    }
    // Runs after a failed assertion in the test body as well, so the shared values are put back
    // either way. The base class is torn down last because the setting is written before that.
    void TearDown() override
    {
        clearScreens();
        setSetting(Q("GSTDATE"), keepGstDate);
        ctx().branchcode = keepBranch;
        ctx().dtbegfyr = keepYear.first;
        ctx().dtendfyr = keepYear.second;
        DbTest::TearDown();
    }
    // Path of the one .xls written since the folder was last cleared. With none or several it
    // records a failure and returns an empty string. It returns a value, so a fatal ASSERT cannot
    // be used in it.
    QString workbook() const
    {
        const QStringList w = folder.written().filter(QRegularExpression(QStringLiteral("\\.xls$")));
        EXPECT_EQ(w.size(), 1) << w.join(u' ').toStdString();
        return w.size() == 1 ? folder.path() + QStringLiteral("/excel/") + w[0] : QString();
    }
    // Turns the workbook of the last view into a PDF and checks page count, orientation and texts.
    // The texts are read as Latin-1, so only plain ASCII belongs in the list. The ASSERT leaves
    // this helper alone; the calling test goes on.
    void pdfShows(const char* shot, bool landscape, std::initializer_list<const char*> words, int pages = 1)
    {
        zavtest::PdfFacts f = workbookPdf(workbook(), shot);
        ASSERT_TRUE(f.ok) << f.error.toStdString();
        EXPECT_EQ(f.pages, pages);
        EXPECT_EQ(f.landscape, landscape);
        const QString text = zavtest::squeezed(f.text);
        for (const char* w : words) EXPECT_TRUE(text.contains(QLatin1String(w))) << w << "\n" << text.toStdString();
    }
    // The values from before SetUp, kept for TearDown.
    QString keepBranch;
    SettingValue keepGstDate;
    QPair<QDate, QDate> keepYear;
    // Collects the files the screens write. Tests clear it before viewing again, so that
    // workbook() meets only the newest file.
    zavtest::ReportFolder folder;
};

// Needs no database. The party is given as type, account name, city and TIN, then the name, city
// and TIN typed on the bill. An account's text is its name padded or cut to 28, a blank, and the
// trimmed city cut to 15; the TIN is cut to 11. Typed values replace the account's only if the
// type is the cash type asked for and the typed name is not blank, and they are joined by a single
// blank without padding.
TEST(VatDealer, TextAndTin)
{
    const struct {
        vat::Party party;
        const char* text;
        const char* tin;
    } cases[] = {
        {{0, Q("Shah"), Q(" Surat"), Q("24000000001999"), {}, {}, {}}, "Shah                         Surat", "24000000001"},
        {{12, Q("Cash"), Q("Surat"), Q("CT"), Q("Ramesh"), Q("  Vapi"), Q("  2499")}, "Ramesh Vapi", "2499"},
        {{12, Q("Cash"), Q("Surat"), Q("CT"), Q("   "), Q("Vapi"), Q("2499")}, "Cash                         Surat", "CT"},
        {{0, kLong, Q("Mumbai"), Q("T"), {}, {}, {}}, "ABCDEFGHIJABCDEFGHIJABCDEFGH Mumbai", "T"},
        {{0, Q("Shah"), Q("A city longer than fifteen"), Q("T"), {}, {}, {}}, "Shah                         A city longer t", "T"},
        // Another type's typed name is not the dealer's.
        {{11, Q("Cash"), Q("Surat"), Q("CT"), Q("Ramesh"), Q("Vapi"), Q("2499")}, "Cash                         Surat", "CT"},
    };
    for (const auto& c : cases) {
        // The cash type asked for is the purchase one in each case, which is why the party of type
        // 11 keeps its account name although a name was typed.
        const vat::Dealer d = vat::dealerOf(c.party, vat::kCashPurchase);
        EXPECT_EQ(d.text, Q(c.text)) << c.text;
        EXPECT_EQ(d.tin, Q(c.tin)) << c.text;
    }
    // A typed name of 40 is cut to 30; the sales side trims it on the left first.
    const vat::Party sale{11, Q("Cash"), Q("Surat"), Q("CT"), Q("  ") + kLong, Q("Rajkot"), Q("T9")};
    // The name starts with two blanks. Cut to 30 before trimming, it would keep only 28 letters;
    // trimmed first, it keeps 30.
    EXPECT_EQ(vat::dealerOf(sale, vat::kCashSales, true).text, kLong.left(30) + Q(" Rajkot"));
}

// The annexure adds up vouchers by dealer and orders the rows by the dealer's text. The same
// screen object is viewed four times, and its choices stay as they were set until the test changes
// them.
TEST_F(Vat, AnnexureRowsByDealer)
{
    vat07a s;
    EXPECT_EQ(s.windowTitle(), Q("Vat 7 A"));
    EXPECT_EQ(s.viewButton()->text(), Q("&Print"));
    s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    ASSERT_TRUE(s.view()) << said(responder);
    EXPECT_TRUE(responder.shownOf(Q("box")).isEmpty()) << said(responder);
    // Shah's two vouchers summed into one row with its exempt value; tax 0 an empty cell; the
    // typed cash seller apart from the cash account's own row; the out-of-state and the capital
    // goods vouchers never.
    EXPECT_EQ(shownRows(s, Q("SR.No.")),
              (QVector<QStringList>{
                  {Q("1"), kLong.left(28) + Q(" Mumbai"), Q("24000000003"), Q("700.00"), Q("35.00")},
                  {Q("2"), Q("Cash Purchase").leftJustified(28) + Q(" Surat"), Q("CASHTIN"), Q("500.00"), Q("25.00")},
                  {Q("3"), Q("Exempt Only").leftJustified(28) + Q(" Navsari"), Q("24000000008"), Q("300.00")},
                  {Q("4"), Q("No Tin").leftJustified(28) + Q(" Vapi"), QString(), Q("50.00")},
                  {Q("5"), Q("Ramesh Kumar Vapi"), Q("24999"), Q("1000.00"), Q("50.00")},
                  {Q("6"), Q("Shah Traders").leftJustified(28) + Q(" Surat"), Q("24000000001"), Q("400.00"), Q("16.00")},
                  {QString(), Q("TOTAL"), QString(), Q("2950.00"), Q("126.00")}}))
        << dump(shownRows(s, Q("SR.No.")));
    EXPECT_TRUE(hasCell(s, Q("PURCHASE WITHIN STATE")));
    pdfShows("vat07a", true, {"VAT FORM 07-A", "PURCHASE WITHIN STATE", "FROM :01/04/2024 To 30/04/2024", "2950.00", "126.00"});

    // Without the exempted: "F" values left out, its VAT still paid; tax-free vouchers dropped.
    s.exempted()->setChecked(false);
    folder.clear();
    ASSERT_TRUE(s.view());
    const QVector<QStringList> rows = shownRows(s, Q("SR.No."));
    // Four dealers and the total: Exempt Only and No Tin are gone.
    ASSERT_EQ(rows.size(), 5) << dump(rows);
    // Shah loses the exempt value of 100 (400 to 300), but the 1 of tax on it stays, so the tax is
    // still 16.
    EXPECT_EQ(rows[3].mid(3), (QStringList{Q("300.00"), Q("16.00")}));
    // 2950 less Exempt Only's 300, No Tin's 50 and Shah's exempt 100 is 2500. The tax total does
    // not move.
    EXPECT_EQ(rows[4].mid(1), (QStringList{Q("TOTAL"), QString(), Q("2500.00"), Q("126.00")}));

    // Capital goods only: the capital book's voucher, the title says so.
    choose(s.goods(), 2);
    folder.clear();
    ASSERT_TRUE(s.view());
    // P10 alone and the total row. The exempted box is still unticked, which does not touch P10,
    // as its category is not of ftype 'F'.
    EXPECT_EQ(shownRows(s, Q("SR.No.")).size(), 2);
    EXPECT_TRUE(hasCell(s, Q("PURCHASE WITHIN STATE ( CAPITAL GOODS)")));

    // Nothing in the period: headings, an empty footer, no message.
    choose(s.goods(), 1);
    s.dateRange()->setRange(QDate(2025, 1, 1), QDate(2025, 1, 1));
    folder.clear();
    ASSERT_TRUE(s.view());
    EXPECT_TRUE(responder.shownOf(Q("box")).isEmpty()) << said(responder);
    // With no vouchers the sums are left empty rather than printed as 0.00, so the footer ends
    // after its caption.
    EXPECT_EQ(shownRows(s, Q("SR.No.")), (QVector<QStringList>{{QString(), Q("TOTAL")}}));
    // A range of one day is worded as a single date instead of FROM and To.
    EXPECT_TRUE(hasCell(s, Q("AS ON DATE : 01/01/2025")));
}

// The detailed layout gives a row to each voucher where the annexure sums by dealer. Its total for
// P1 and P2, 400.00 and 16.00, equals Shah's single row in the annexure.
TEST_F(Vat, DetailedRegisterAndInputCredit)
{
    vat07a d(vat07a::Layout::Detailed);
    d.dateRange()->setRange(QDate(2024, 4, 5), QDate(2024, 4, 6));
    ASSERT_TRUE(d.view()) << said(responder);
    const QString shah = Q("Shah Traders                 Surat");
    // P2's two tax rows are one line here: 200 + 100 and 10 + 1.
    EXPECT_EQ(shownRows(d, Q("SR.No.")),
              (QVector<QStringList>{{Q("1"), Q("05/04/2024"), Q("P1"), Q("03/04/2024"), shah, Q("24000000001"), Q("100.00"), Q("5.00")},
                                    {Q("2"), Q("06/04/2024"), Q("P2"), Q("04/04/2024"), shah, Q("24000000001"), Q("300.00"), Q("11.00")},
                                    {QString(), Q("TOTAL"), QString(), QString(), QString(), QString(), Q("400.00"), Q("16.00")}}))
        << dump(shownRows(d, Q("SR.No.")));
    pdfShows("vat07adetail", true, {"VAT FORM 07-A (DETAILED REGISTER)", "FROM :05/04/2024 To 06/04/2024", "400.00", "16.00"});
    // Its branch picker is applied: all of the period's vouchers are of the working branch.
    ok(Q("UPDATE toprh SET id_mbrnch = 2 WHERE uid = 1"));
    folder.clear();
    ASSERT_TRUE(d.view());
    EXPECT_EQ(shownRows(d, Q("SR.No.")).size(), 2);

    // The input-credit layout: the voucher with a "C" line and another line in both annexures.
    vat07a c(vat07a::Layout::InputCredit);
    c.dateRange()->setRange(QDate(2024, 4, 12), QDate(2024, 4, 12));
    // P9 is shown with its full 500 and 13 under both types, not split into 400 + 8 and 100 + 5.
    // Since the amounts are equal, only the headings checked below tell the two annexures apart.
    for (int type : {1, 2}) {
        choose(c.purchaseType(), type);
        folder.clear();
        ASSERT_TRUE(c.view()) << said(responder);
        const QVector<QStringList> rows = shownRows(c, Q("SR.No."));
        ASSERT_EQ(rows.size(), 2) << type << dump(rows);
        // This layout puts the TIN before the name, pads the name to 30 and leaves the city out.
        EXPECT_EQ(rows[0], (QStringList{Q("1"), Q("07000000004"), Q("Delhi Mills").leftJustified(30), Q("500.00"), Q("13.00")})) << type;
    }
    // The loop ended with type 2, so these are the headings for purchases outside the state.
    EXPECT_TRUE(hasCell(c, Q("Particulars of purchases including capital goods made ")));
    EXPECT_TRUE(hasCell(c, Q("outside the state")));
    EXPECT_TRUE(hasCell(c, Q("TAX Paid")));
    // Viewed once more because the cells of type 1 were replaced by the loop's second pass.
    choose(c.purchaseType(), 1);
    folder.clear();
    ASSERT_TRUE(c.view());
    EXPECT_TRUE(hasCell(c, Q("within the state against VAT invoice on which Input Tax Credit  allowed")));
    // The cell has two blanks before "allowed", the text looked for has one: the PDF's text is
    // squeezed before the search.
    pdfShows("vat07a_01072014", true, {"VAT FORM 07-A", "Input Tax Credit allowed", "500.00"});
}

TEST_F(Vat, PurchaseSummaryCarriesAddLessOnce)
{
    // S1 has two categories, an add amount, a deduction, a rounding and a line adjustment. S2 has
    // an add amount and no value at all. S3 is in the capital book under debit head 7, so it stays
    // out of the first view and is the only bill of the second.
    ok(Q("INSERT INTO toprh (uid, date, bn, id_mas, id_mbook, addamt, less, roamt, id_drcode) VALUES "
         "(20, '20240510', 'S1', 1, 10, 100, 20, 0.40, 0), (21, '20240511', 'S2', 1, 10, 30, 0, 0, 0), (22, '20240512', 'S3', 1, 11, 0, 0, 0, 7);"
         "INSERT INTO toprh2 (uid, id_mstcat, tsale, lstamt) VALUES (20, 1, 1000, 50), (20, 3, 500, 10), (21, 4, 0, 0), (22, 1, 70, 7);"
         "INSERT INTO toprl (uid, date, id_mstcat, amt, adl) VALUES (20, '20240510', 1, 1000, 25);"));
    vat07summ s;
    EXPECT_EQ(s.windowTitle(), Q("VAT PURCHASE SUMMARY"));
    s.dateRange()->setRange(QDate(2024, 5, 1), QDate(2024, 5, 31));
    ASSERT_TRUE(s.view()) << said(responder);
    // 100 - 20 + 0.40 once, under the lower category id; the add/less-only category is not
    // listed; the line adjustment raises VALUE alone.
    EXPECT_EQ(shownRows(s, Q("CATEGORY")), (QVector<QStringList>{{Q("CST 2%"), Q("500.00"), Q("10.00")},
                                                                 {Q("VAT 5%"), Q("1025.00"), Q("50.00"), Q("80.40")},
                                                                 {Q("TOTAL"), Q("1525.00"), Q("60.00"), Q("80.40")}}))
        << dump(shownRows(s, Q("CATEGORY")));
    pdfShows("vat07summ", true, {"VAT FORM 07 (SUMMARY)", "1525.00", "80.40"});

    choose(s.goods(), 2);
    // The head picked on the next line is 7, the account named Freight A/c, which the heading then
    // quotes.
    s.headTick()->setChecked(true);
    s.heads()->setSeleval(7);
    folder.clear();
    ASSERT_TRUE(s.view());
    EXPECT_TRUE(hasCell(s, Q("PURCHASE ( CAPITAL GOODS)of book Freight A/c")));
    // value(0) gives an empty list when there are no rows, so the comparison fails instead of
    // reading past the end.
    EXPECT_EQ(shownRows(s, Q("CATEGORY")).value(0), (QStringList{Q("VAT 5%"), Q("70.00"), Q("7.00")}));
}

TEST_F(Vat, SalesAnnexureByDealerChoice)
{
    // Bills 1 and 2 are both on the cash account, which has no TIN and vatdealer 0. Bill 1 still
    // counts as a dealer's sale, through the TIN typed on it.
    ok(Q("INSERT INTO tslsh (uid, date, bn, id_mas, id_mbook, id_mbrnch, name, city, tin) VALUES "
         "(1, '20240601', '1', 5, 12, 5, '  Buyer One', 'Rajkot', 'T123'), (2, '20240602', '2', 5, 12, 5, 'Buyer Two', 'Rajkot', ''), "
         "(3, '20240603', '3', 6, 12, 5, '', '', ''), (4, '20240604', '4', 1, 12, 5, '', '', ''), (5, '20240605', '5', 4, 12, 5, '', '', '');"
         "INSERT INTO tslsh2 (uid, id_mstcat, tsale, lstamt) VALUES (1, 1, 1000, 50), (2, 1, 200, 10), (3, 1, 300, 15), (4, 1, 400, 20), "
         "(4, 2, 100, 1), (5, 3, 600, 12);"));
    vat08a s;
    s.dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 30));
    ASSERT_TRUE(s.view()) << said(responder);
    // The typed cash buyer with a TIN and the parties with one, the out-of-state one too.
    EXPECT_EQ(shownRows(s, Q("SR.No.")),
              (QVector<QStringList>{{Q("1"), Q("Buyer One Rajkot"), Q("T123"), Q("1000.00"), Q("50.00")},
                                    {Q("2"), Q("Delhi Mills                  Delhi"), Q("07000000004"), Q("600.00"), Q("12.00")},
                                    {Q("3"), Q("Shah Traders                 Surat"), Q("24000000001"), Q("500.00"), Q("21.00")},
                                    {QString(), Q("TOTAL"), QString(), Q("2100.00"), Q("83.00")}}))
        << dump(shownRows(s, Q("SR.No.")));
    pdfShows("vat08a", true, {"VAT FORM 08 (PART-I)", "to VAT Dealers", "2100.00"});
    choose(s.dealers(), 2);
    folder.clear();
    ASSERT_TRUE(s.view());
    // The two choices split the month between them: 2100 here above and 500 below make the 2600 of
    // the five bills.
    EXPECT_EQ(shownRows(s, Q("SR.No.")),
              (QVector<QStringList>{{Q("1"), Q("Buyer Two Rajkot"), QString(), Q("200.00"), Q("10.00")},
                                    {Q("2"), Q("No Tin                       Vapi"), QString(), Q("300.00"), Q("15.00")},
                                    {QString(), Q("TOTAL"), QString(), Q("500.00"), Q("25.00")}}))
        << dump(shownRows(s, Q("SR.No.")));
    EXPECT_TRUE(hasCell(s, Q("[See Rule 19 & 19(A)] Sale within State against VAT Invoice to Non-VAT Dealers")));
    // No invoice at all: the message and no workbook.
    s.dateRange()->setRange(QDate(2024, 7, 1), QDate(2024, 7, 31));
    folder.clear();
    responder.clear();
    // Differs from the 07-A screen, which writes a form with an empty footer for a period without
    // vouchers and returns true.
    EXPECT_FALSE(s.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, Q("No Transaction !! "));
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV::Error"));
    EXPECT_TRUE(folder.written().isEmpty());
}

// A period of 2017-18 that runs past the GST date: the returns take June's VAT and CST bills
// and none of July's GST bills, nor a bill of a GST category dated before it.
TEST_F(Vat, ReturnsAcrossTheGstDateTakeOnlyTheVatBills)
{
    // Set over the fixture's empty date; TearDown restores the one from before the fixture.
    setSetting(Q("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
    // Categories 5 and 6 have ftype 'C', and their bills split lstamt into the GST columns, for
    // instance 60 = 30 + 30 or 25 as igstamt alone. Sale 32 is the telling one: it is dated 30
    // June, before the GST date, so only its category can keep it out. Sale 31 falls on the GST
    // date itself.
    ok(Q("INSERT INTO mstcat (id, name, ftype, cstlst) VALUES (5, 'GST 5% PUR', 'C', 'L'), (6, 'GST 5% SALE', 'C', 'L');"
         "INSERT INTO toprh (uid, date, bn, bdate, id_mas, id_mbook, id_mbrnch, lstamt, name, city, tin, billamt, id_drcode) VALUES "
         "(30, '20170610', 'J1', '2017-06-08', 1, 10, 5, 50, '', '', '', 1050, 0), (31, '20170620', 'J2', '2017-06-18', 4, 10, 5, 8, '', '', '', 408, 0), "
         "(32, '20170701', 'G1', '2017-07-01', 1, 10, 5, 60, '', '', '', 1260, 0), (33, '20170801', 'G2', '2017-07-30', 4, 10, 5, 25, '', '', '', 525, 0);"
         "INSERT INTO toprh2 (uid, id_mstcat, tsale, lstamt, sgstamt, cgstamt, igstamt) VALUES (30, 1, 1000, 50, 0, 0, 0), (31, 3, 400, 8, 0, 0, 0), "
         "(32, 5, 1200, 60, 30, 30, 0), (33, 5, 500, 25, 0, 0, 25);"
         "INSERT INTO tslsh (uid, date, bn, id_mas, id_mbook, id_mbrnch, name, city, tin) VALUES "
         "(30, '20170615', '30', 1, 12, 5, '', '', ''), (31, '20170701', '31', 1, 12, 5, '', '', ''), (32, '20170630', '32', 1, 12, 5, '', '', '');"
         "INSERT INTO tslsh2 (uid, id_mstcat, tsale, lstamt, sgstamt, cgstamt, igstamt) VALUES (30, 1, 2000, 100, 0, 0, 0), "
         "(31, 6, 3000, 150, 75, 75, 0), (32, 6, 700, 35, 17.50, 17.50, 0);"));
    const QDate from(2017, 4, 1), upto(2017, 9, 30);
    const QString shah = Q("Shah Traders").leftJustified(28) + Q(" Surat"), delhi = Q("Delhi Mills").leftJustified(28) + Q(" Delhi");

    // 07-A, all purchases: J1 within the state (1000 + 50 VAT) and J2 from outside (400 + 8 CST).
    vat07a a;
    a.dateRange()->setRange(from, upto);
    // Type 3 takes both the in-state and the out-of-state parties into one annexure.
    choose(a.purchaseType(), 3);
    ASSERT_TRUE(a.view()) << said(responder);
    EXPECT_EQ(shownRows(a, Q("SR.No.")), (QVector<QStringList>{{Q("1"), delhi, Q("07000000004"), Q("400.00"), Q("8.00")},
                                                                {Q("2"), shah, Q("24000000001"), Q("1000.00"), Q("50.00")},
                                                                {QString(), Q("TOTAL"), QString(), Q("1400.00"), Q("58.00")}}))
        << dump(shownRows(a, Q("SR.No.")));

    // The purchase summary: the two VAT-era categories, no GST one.
    vat07summ summary;
    summary.dateRange()->setRange(from, upto);
    folder.clear();
    ASSERT_TRUE(summary.view()) << said(responder);
    EXPECT_EQ(shownRows(summary, Q("CATEGORY")), (QVector<QStringList>{{Q("CST 2%"), Q("400.00"), Q("8.00")},
                                                                        {Q("VAT 5%"), Q("1000.00"), Q("50.00")},
                                                                        {Q("TOTAL"), Q("1400.00"), Q("58.00")}}))
        << dump(shownRows(summary, Q("CATEGORY")));

    // 08-A: June's VAT sale; the GST sale of 1 July and the GST-category bill of June left out.
    vat08a sales;
    sales.dateRange()->setRange(from, upto);
    folder.clear();
    ASSERT_TRUE(sales.view()) << said(responder);
    // Sale 30 alone remains. Had sale 32 been let in by its date, the value would be 2700.
    EXPECT_EQ(shownRows(sales, Q("SR.No.")), (QVector<QStringList>{{Q("1"), shah, Q("24000000001"), Q("2000.00"), Q("100.00")},
                                                                    {QString(), Q("TOTAL"), QString(), Q("2000.00"), Q("100.00")}}))
        << dump(shownRows(sales, Q("SR.No.")));

    // Without a GST date the date no longer counts; the GST categories still do.
    setSetting(Q("GSTDATE"), SettingValue::date(QDate()));
    folder.clear();
    ASSERT_TRUE(sales.view()) << said(responder);
    // Sales 31 and 32 could now pass by date, yet the total is still 2000 because both are of
    // category 6.
    EXPECT_EQ(shownRows(sales, Q("SR.No.")).value(1), (QStringList{QString(), Q("TOTAL"), QString(), Q("2000.00"), Q("100.00")}));
}

// A Gujarati supplier's name of 29 letters (a consonant with its signs is one) is cut to its
// first 28, between letters: cut at 28 code units it would end inside a letter.
TEST_F(Vat, Vat48CutsAGujaratiNameBetweenLetters)
{
    const QString name = QString::fromUtf8("શ્રી રામકૃષ્ણ ટેક્સટાઇલ્સ એન્ડ સન્સ ઉધના રોડ સુરત");
    // Put on party 4 because the VAT 48 statement lists out-of-state suppliers. The name goes into
    // the SQL text unescaped, so it must not contain a quote.
    ok(Q("UPDATE mas SET name = '") + name + Q("' WHERE id = 4"));
    ok(Q("INSERT INTO toprh (uid, date, bn, id_mas, id_mbook, billamt, stform) VALUES (30, '20240701', 'D1', 4, 10, 5000, 'F47-1')"));
    vat48 s;
    s.dateRange()->setRange(QDate(2024, 7, 1), QDate(2024, 7, 31));
    ASSERT_TRUE(s.view()) << said(responder);
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, name);
    // Steps over 28 letters as the reader sees them. toNextBoundary() returns -1 at the end of the
    // text, so a name that is too short stops the test here. Afterwards position() is the code
    // unit where the 28th letter ends.
    for (int i = 0; i < 28; ++i) ASSERT_GT(letters.toNextBoundary(), 0);
    ASSERT_LT(letters.position(), name.size()) << "the name is longer than 28 letters";
    const QString shown = shownRows(s, Q("NAME OF SUPPLIER")).value(0).value(0);
    EXPECT_EQ(shown, name.left(letters.position()));
    letters.setPosition(28);
    EXPECT_FALSE(letters.isAtBoundary()) << "the fixture's 28th code unit lies inside a letter";
    const zavtest::PdfFacts f = workbookPdf(workbook(), "vat48-gujarati");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    // The reader's text sets blanks of its own inside a Gujarati word: its Gujarati letters
    // alone read the name to its 28th letter.
    QString printed;
    for (const QChar c : f.text)
        if (c.unicode() >= 0x0A80 && c.unicode() <= 0x0AFF) printed += c;
    EXPECT_EQ(printed, QString(shown).remove(u' ')) << f.text.toStdString();
}

TEST_F(Vat, Vat48OneLineAGoodsGroup)
{
    // D1 is the one bill that passes the first view; D2 is capital goods, D3 of an in-state party,
    // and D4 has no form number. D1's four lines name group 1 twice, which must print once.
    ok(Q("INSERT INTO toprh (uid, date, bn, id_mas, id_mbook, billamt, stform) VALUES "
         "(30, '20240701', 'D1', 4, 13, 5000, 'F47-1'), (31, '20240702', 'D2', 4, 11, 700, 'F47-2'), (32, '20240703', 'D3', 1, 10, 900, 'F47-3'), "
         "(33, '20240704', 'D4', 4, 10, 800, '');"
         "INSERT INTO toprl (uid, date, id_mgrp) VALUES (30, '20240701', 1), (30, '20240701', 2), (30, '20240701', 3), (30, '20240701', 1);"));
    vat48 s;
    s.dateRange()->setRange(QDate(2024, 7, 1), QDate(2024, 7, 31));
    ASSERT_TRUE(s.view()) << said(responder);
    // An unposted book counts; capital goods and in-state parties never.
    EXPECT_EQ(shownRows(s, Q("NAME OF SUPPLIER")),
              (QVector<QStringList>{{Q("Delhi Mills"), Q("Delhi"), Q("07000000004"), Q("D1"), Q("01/07/2024"), Q("CHEMICALS"), Q("5000.00"), Q("F47-1")},
                                    {QString(), QString(), QString(), QString(), QString(), Q("DYES")},
                                    {QString(), QString(), QString(), QString(), QString(), Q("YARN")},
                                    {QString(), Q("TOTAL"), QString(), QString(), QString(), QString(), Q("5000.00")}}))
        << dump(shownRows(s, Q("NAME OF SUPPLIER")));
    // The TIN's 11 digits print whole on their line beside the supplier.
    pdfShows("vat48", true, {"VAT FORM 48", "Statement of used Form VAT-47", "5000.00", "Delhi Mills Delhi 07000000004 D1"});
    // Unticked, the statement also takes bills without a form number: D1's three lines, D4's one
    // and the total make five.
    s.formUsed()->setChecked(false);
    folder.clear();
    ASSERT_TRUE(s.view());
    EXPECT_EQ(shownRows(s, Q("NAME OF SUPPLIER")).size(), 5);
}

TEST_F(Vat, TaxCategoryWise)
{
    // Net amounts exceed value plus tax by the other charges: 1100 - 1050 = 50 on bill 10, and 540
    // - 516 = 24 on bill 12, which has categories 1 and 3. Bill 13 is of an out-of-state party and
    // stays out of the in-state lists.
    ok(Q("INSERT INTO tslsh (uid, date, bn, id_mas, id_mbook, netamt) VALUES (10, '20240801', '10', 1, 12, 1100), (12, '20240802', '12', 1, 12, 540), "
         "(13, '20240803', '13', 4, 12, 999);"
         "INSERT INTO tslsl (uid, date, id_mas, id_mbook, id_mstcat, amt, lstamt) VALUES (10, '20240801', 1, 12, 1, 1000, 50), "
         "(12, '20240802', 1, 12, 1, 200, 10), (12, '20240802', 1, 12, 3, 300, 6), (13, '20240803', 4, 12, 1, 999, 0);"
         "INSERT INTO toprh (uid, date, bdate, bn, id_mas, id_mbook, billamt, lstamt, id_drcode) VALUES "
         "(40, '20240805', '2024-08-02', 'X2', 4, 10, 408, 8, 7), (41, '20240806', '2024-08-01', 'X1', 4, 10, 102, 2, 0);"));
    // The screen serves both sales and purchases and takes its mode from here, so this has to be
    // set before it is constructed.
    handover().option1 = Q("sal");
    {
        vatpuroutofstate s;
        EXPECT_EQ(s.windowTitle(), Q("Tax Category Wise Sales"));
        EXPECT_EQ(s.taxTick(), nullptr);
        s.dateRange()->setRange(QDate(2024, 8, 1), QDate(2024, 8, 31));
        EXPECT_FALSE(s.view());
        EXPECT_EQ(said(responder), "No Tax Cat. Selected, Please Select One");
        tick(s.taxList(), 1);
        responder.clear();
        ASSERT_TRUE(s.view()) << said(responder);
        EXPECT_TRUE(hasCell(s, Q("Within State Sales (VAT 5%,)")));
        // The list prints the net amount of whole bills: bill 12 shows 540.00 although only 210 of
        // it belongs to the ticked category.
        EXPECT_EQ(shownRows(s, Q("Date")), (QVector<QStringList>{{Q("01/08/2024"), Q("10"), Q("Shah Traders"), Q("Surat"), Q("1100.00")},
                                                                 {Q("02/08/2024"), Q("12"), Q("Shah Traders"), Q("Surat"), Q("540.00")},
                                                                 {Q("Total"), QString(), QString(), QString(), Q("1640.00")}}))
            << dump(shownRows(s, Q("Date")));
        pdfShows("vatsalelist", false, {"Within State Sales (VAT 5%,)", "From:01/08/2024 To:31/08/2024", "1640.00"});
        // The summary: other charges to the lowest category id, dropped when it is not ticked.
        s.summary()->setChecked(true);
        folder.clear();
        ASSERT_TRUE(s.view());
        // 1000 + 200 of value plus the other charges of 50 and 24 give 1274; the tax is 50 + 10.
        EXPECT_EQ(shownRows(s, Q("Tax Category")),
                  (QVector<QStringList>{{Q("VAT 5%"), Q("1274.00"), Q("60.00")}, {Q("Total"), Q("1274.00"), Q("60.00")}}))
            << dump(shownRows(s, Q("Tax Category")));
        // Unticks category 1, which was ticked above, so that only category 3 is selected.
        tick(s.taxList(), 1);
        tick(s.taxList(), 3);
        folder.clear();
        ASSERT_TRUE(s.view());
        // Bill 12's 24 of other charges belong to category 1, its lowest id. With that unticked
        // they appear nowhere, and CST 2% keeps its bare 300.
        EXPECT_EQ(shownRows(s, Q("Tax Category")),
                  (QVector<QStringList>{{Q("CST 2%"), Q("300.00"), Q("6.00")}, {Q("Total"), Q("300.00"), Q("6.00")}}));
        pdfShows("vatsalsummary", false, {"Within State Sales Summary", "300.00"});
    }
    handover().option1 = Q("pur");
    vatpuroutofstate p;
    EXPECT_EQ(p.windowTitle(), Q("Tax Category Wise Purchase"));
    p.dateRange()->setRange(QDate(2024, 8, 1), QDate(2024, 8, 31));
    ASSERT_TRUE(p.taxTick()->isChecked());
    // The two choices exclude each other; neither: the message.
    p.accountTick()->setChecked(true);
    EXPECT_FALSE(p.taxTick()->isChecked());
    EXPECT_TRUE(p.accounts()->isEnabled());
    EXPECT_FALSE(p.taxList()->isEnabled());
    // Unticking one choice does not tick the other again, which leaves neither selected.
    p.accountTick()->setChecked(false);
    responder.clear();
    EXPECT_FALSE(p.view());
    EXPECT_EQ(said(responder), "Select any one of the Options : Tax Wise / A/c Wise");
    p.accountTick()->setChecked(true);
    p.accounts()->setSeleval(7);
    responder.clear();
    folder.clear();
    ASSERT_TRUE(p.view()) << said(responder);
    EXPECT_TRUE(hasCell(p, Q("Out of State Other Purchases of Head : Freight A/c")));
    EXPECT_EQ(shownRows(p, Q("Party")).value(0),
              (QStringList{Q("Delhi Mills"), Q("Delhi"), Q("05/08/2024"), Q("02/08/2024"), Q("X2"), Q("408.00"), Q("8.00")}));
    // X2 and the total. X1 has id_drcode 0 and so does not belong to head 7.
    EXPECT_EQ(shownRows(p, Q("Party")).size(), 2);
    // Its seven columns are wider than the portrait page: scaled to the page's width, every
    // column of a row prints on its page.
    pdfShows("vatpurlist", false, {"Out of State Other Purchases of Head : Freight A/c", "Delhi Mills Delhi 05/08/2024 02/08/2024 X2 408.00 8.00"});
}

TEST_F(Vat, RefusedTaxRowsWriteNothing)
{
    // The tax rows unreadable: the server's message and no workbook.
    ok(Q("RENAME TABLE toprh2 TO toprh2_away"));
    vat07a s;
    s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    // Must not be a fatal assertion: the table has to get its name back on the next line, or the
    // tests that follow could not empty toprh2.
    EXPECT_FALSE(s.view());
    ok(Q("RENAME TABLE toprh2_away TO toprh2"));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(responder.shown()[0].text.contains(Q("toprh2"))) << said(responder);
    EXPECT_TRUE(folder.written().isEmpty());
}

TEST_F(Vat, CentreButtonsAndHandOver)
{
    QStringList opened;
    for (const char* path : {"forms\\invr\\vatpuroutofstate", "forms\\invr\\vat48"})
        registerScreen(Q(path), [&opened, path] {
            auto d = std::make_unique<QDialog>();
            // Read at the moment the dialog is made, so it shows that the menu sets the mode
            // before it opens the screen.
            opened << Q(path) + u'=' + handover().option1;
            // Closes the dialog as soon as an event loop runs, so a modal call returns by itself.
            // With the dialog as context, the call is dropped if the dialog is destroyed first.
            QTimer::singleShot(0, d.get(), &QDialog::accept);
            return std::unique_ptr<QDialog>(std::move(d));
        });
    vatcnt m;
    EXPECT_EQ(m.windowTitle(), Q("Vat Reports"));
    ASSERT_TRUE(m.flashCaption());
    QStringList captions;
    // Ends at the first index without a button. The order found is also the numbering that press()
    // uses below.
    for (int i = 0; m.button(i); ++i) captions << m.button(i)->text();
    EXPECT_EQ(captions, (QStringList{Q("VAT 07 A"), Q("VAT 08 A"), Q("Out of State Other Purchase Tax Category Wise"), Q("VAT 48"),
                                     Q("Tax Category Wise Sales"), Q("C form Request Purchase List"), Q("Vat Purchase Summary"),
                                     Q("VAT 07 A DETAILED REGISTER"), Q("VAT 07 A eff- 01/04/2014"), Q("VAT 07 A DETAILED REGISTER (TAX WISE)"),
                                     Q("Vat Sales Summary")}));
    EXPECT_EQ(m.exitButton()->text(), Q("E&xit"));
    EXPECT_TRUE(m.press(2));
    EXPECT_TRUE(m.press(4));
    EXPECT_TRUE(m.press(3));
    // Buttons 2 and 4 open the same screen and differ only in the mode handed over.
    EXPECT_EQ(opened.mid(0, 2), (QStringList{Q("forms\\invr\\vatpuroutofstate=pur"), Q("forms\\invr\\vatpuroutofstate=sal")}));
    // Only the path is compared, because nothing is claimed about the mode while VAT 48 opens.
    EXPECT_EQ(opened.value(2).section(u'=', 0, 0), Q("forms\\invr\\vat48"));
    // The two screens of no description of their own say so.
    responder.clear();
    EXPECT_FALSE(m.press(9));
    EXPECT_FALSE(m.press(10));
    EXPECT_EQ(responder.texts(), (QStringList{outsideSystemText(Q("forms\\invr\\vat07adetail_taxwise")),
                                              outsideSystemText(Q("forms\\invr\\vat08summ"))}));
}

} // namespace

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

// The screens on the desktop, for tests/forms/invr/screenshot-vat.sh: the whole display, so the
// window manager's frame shows.
TEST_F(Vat, Pictures)
{
    const QString out = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    // An unset and an empty variable read the same, so an ordinary run skips here before a window
    // is made.
    if (out.isEmpty()) GTEST_SKIP() << "pictures only for the screenshot script";
    const auto picture = [](QWidget* w, const char* name) { zavtest::displayShot(w, name); };
    vatcnt menu;
    picture(&menu, "vatcnt.png");
    vat07a annexure;
    picture(&annexure, "vat07a.png");
    vat07a detailed(vat07a::Layout::Detailed);
    picture(&detailed, "vat07adetail.png");
    vat07a credit(vat07a::Layout::InputCredit);
    picture(&credit, "vat07a_01072014.png");
    vat07summ summary;
    picture(&summary, "vat07summ.png");
    vat08a sales;
    picture(&sales, "vat08a.png");
    vat48 forms;
    picture(&forms, "vat48.png");
    for (const char* mode : {"pur", "sal"}) {
        // Set before the screen is constructed, as it decides between the purchase and the sales
        // form.
        handover().option1 = QLatin1String(mode);
        vatpuroutofstate s;
        // Ticks VAT 5% so that the picture shows a list with a selection.
        tick(s.taxList(), 1);
        picture(&s, mode[0] == 'p' ? "vatpuroutofstate_pur.png" : "vatpuroutofstate_sal.png");
    }
}

} // namespace
