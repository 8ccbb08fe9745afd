// The spreadsheet-application writer: workbook model, formulas, .xlsx writing, template
// patching, reading back (.xlsx and .xls), and the PDF that LibreOffice makes of it.
#include "context.h"
#include "msg.h"
#include "tempfiles.h"
#include "xlformula.h"
#include "xlobj.h"
#include "xlsxpatch.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Checks the spreadsheet code mostly by round trip: a test builds or fills a workbook, saves it,
// reads the file again and compares cells, styles and layout with values worked out by hand. Tests
// that need files or the message layer run on one fixture, which gives them a temporary folder and
// a responder that records messages. The calls on xlobj share the global state behind xlg(), so
// the current sheet and file name carry over from call to call and are put back after each test.
// Where the printed look matters, the saved file is turned into a PDF and its text searched.
// PrintTo stands outside the unnamed namespace so that GoogleTest finds it for QString and shows
// readable text on failure.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

Decimal dec(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

// Reads a PDF back as plain text. The final "-" makes pdftotext write to standard output, and
// -layout keeps the words of one printed row on one line, which the line-based checks rely on. If
// the program cannot be started the result is an empty string, so a caller's search for expected
// words fails and prints that empty text.
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// GoogleTest builds a new object of this class for each test, so the responder's records and the
// temporary folder start empty every time, and the folder goes with the object. The state behind
// xlg() is global and outlives the object, which is why TearDown has to clear it by hand.
class XlTest : public ::testing::Test {
protected:
    // The responder is installed before the test body can raise a message. A failed ASSERT here
    // makes GoogleTest skip the body, so no test runs without a usable folder.
    void SetUp() override
    {
        msg::setResponder(&responder);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        // The global pointer must be dropped while the responder still exists, as it is a member
        // of this object and dies with it.
        msg::setResponder(nullptr);
        // Closes workbooks until none is active. The application pointer is fetched again in each
        // round, and the inner check ends the loop when the application remains but has nothing
        // open.
        while (XlApplication* app = xlg().xlapp) {
            if (!app->activeWorkbook()) break;
            app->close(app->activeWorkbook());
        }
        // This may still point at a sheet of a workbook closed just above, so it is cleared before
        // the next test can use it.
        xlg().xlsheet = nullptr;
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    msg::Responder responder;
    QTemporaryDir dir;
};

// ---- addresses -----------------------------------------------------------------------------

TEST(XlAddress, ColumnLettersAndRanges)
{
    // 702 is the last two-letter column, 26 + 26*26. On either side of its range, at 0 and 703,
    // colno gives an empty string, while xlCellRef below goes on to three letters: XFD is 24*676 +
    // 6*26 + 4 = 16384.
    const struct { int col; const char* letters; } cols[] = {
        {1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {0, ""}, {703, ""}};
    for (const auto& c : cols)
        EXPECT_EQ(xlobj::colno(c.col), QString::fromLatin1(c.letters)) << c.col;
    const struct { int row, col; const char* ref; } refs[] = {
        {1, 1, "A1"}, {55, 2, "B55"}, {9, 27, "AA9"}, {100, 702, "ZZ100"}, {1048576, 16384, "XFD1048576"}};
    for (const auto& r : refs) {
        EXPECT_EQ(xlCellRef(r.row, r.col), QString::fromLatin1(r.ref)) << r.row << " " << r.col;
        EXPECT_EQ(XlRange::cell(r.row, r.col).address(), QString::fromLatin1(r.ref));
        EXPECT_EQ(XlRange::cell(r.row, r.col).address(true), u'$' + xlColLetters(r.col) + u'$' + QString::number(r.row));
    }
    EXPECT_EQ(xlobj::rgen(), "A1:A1");
    // rgen takes the column first and the row second, the reverse of xlCellRef and XlRange::cell.
    // With only one corner given it repeats it, so (3, 5) is C5:C5, and (2, 3, 6, 3) runs from
    // column 2, row 3 to column 6, row 3.
    EXPECT_EQ(xlobj::rgen(3, 5), "C5:C5");
    EXPECT_EQ(xlobj::rgen(2, 3, 6, 3), "B3:F3");
    // Each part is held within 0 to 255 before it is packed: 300 becomes 255, -5 becomes 0 and 128
    // stays, with red in the lowest place and blue counted by 65536.
    EXPECT_EQ(xlobj::colourValue(300, -5, 128), 255 + 65536 * 128);

    auto rows = xlParseRange("$1:$8");
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->wholeRows());
    EXPECT_EQ(rows->r2, 8);
    // The corners may come in any order and with dollar signs. D9 and B3 are sorted into top-left
    // and bottom-right, giving row 3, column 2 to row 9, column 4, which is the order of the
    // fields in XlRange.
    auto block = xlParseRange("$D$9:B3");
    ASSERT_TRUE(block);
    EXPECT_EQ(*block, (XlRange{3, 2, 9, 4}));
    EXPECT_FALSE(xlParseRange("B"));
    EXPECT_FALSE(xlParseRange("hello world"));
}

// ---- formulas ------------------------------------------------------------------------------

TEST(XlFormula, ComputesExactlyAndReportsErrors)
{
    XlWorkbook wb;
    XlSheet* a = wb.addSheet("data");
    XlSheet* b = wb.addSheet("my sheet");
    a->setValue(1, 1, XlValue(dec("10.10")));
    a->setValue(2, 1, XlValue(dec("20.20")));
    a->setValue(3, 1, XlValue("note"));          // texts in a SUM range are passed over
    // A date counts in arithmetic as the number of days since 30 December 1899, so this one is
    // worth 2 and the case A4+1 below gives 3.
    a->setValue(4, 1, XlValue(QDate(1900, 1, 1)));
    // A value lying exactly on the half. As a double, 2.675 is slightly smaller and would round to
    // 2.67; held as a decimal it rounds to 2.68. Times 100 it is 267.5, which ROUND with -1 places
    // takes to 270.
    b->setValue(1, 1, XlValue(dec("2.675")));
    b->setValue(2, 2, XlValue("Surat"));
    wb.defineName("rate", "'my sheet'!$A$1");
    XlCalculator calc(wb);
    // The leading equals sign is optional. An empty cell counts as 0, and joining with & drops
    // trailing zeros, so 10.10 reads 10.1. The errors are told apart: text in arithmetic gives
    // #VALUE!, an unknown sheet #REF!, and both an unknown function and a formula that cannot be
    // parsed give #NAME?.
    const struct { const char* formula; XlValue want; } cases[] = {
        {"=1+2*3", XlValue(7)},
        {"-(1+2)*3", XlValue(-9)},
        {"SUM(A1:A3)", XlValue(dec("30.30"))},
        {"SUM(A1:A2,5)", XlValue(dec("35.30"))},
        {"ROUND('my sheet'!A1,2)", XlValue(dec("2.68"))},
        {"ROUND(rate*100,-1)", XlValue(dec("270"))},
        {"0.1+0.2", XlValue(dec("0.3"))},
        {"\"City: \"&'my sheet'!B2&\" \"&A1", XlValue("City: Surat 10.1")},
        {"A9*2", XlValue(0)},
        {"A4+1", XlValue(3)},
        {"A1/0", XlValue::error("#DIV/0!")},
        {"A3+1", XlValue::error("#VALUE!")},
        {"VLOOKUP(1,A1:A2,1)", XlValue::error("#NAME?")},
        {"nosheet!A1", XlValue::error("#REF!")},
        {"SUM(A1:A2", XlValue::error("#NAME?")},
    };
    for (const auto& c : cases) {
        // The second argument is the sheet the formula is taken to stand on: a plain A1 means the
        // cell on "data", and only a sheet name or a defined name leads to "my sheet".
        XlValue got = calc.evaluate(QString::fromLatin1(c.formula), a);
        EXPECT_TRUE(got == c.want) << c.formula << " gave " << got.display().toStdString();
    }
}

// Results are cut to eight decimals only at the end. Were A1/3 rounded first, 33.33333333 * 3
// would give 99.99999999 instead of 100. The power cases fix two rules of precedence: the minus
// sign binds tighter than ^, so -2^2 is 4, and powers run from left to right, so 2^3^2 is 8^2 = 64
// and not 2^9.
TEST(XlFormula, ArithmeticAgreesWithTheSpreadsheetApplication)
{
    XlWorkbook wb;
    XlSheet* a = wb.addSheet("data");
    a->setValue(1, 1, XlValue(100));
    a->setFormula(1, 2, "A1/3");            // a chain through another cell keeps its precision
    XlCalculator calc(wb);
    // Results as LibreOffice Calc computes them for the same cells (to this system's 8 decimals).
    const struct { const char* formula; const char* want; } cases[] = {
        {"A1/3*3", "100"},          {"A1/7*7", "100"},         {"1/3+1/3+1/3", "1"},
        {"A1/6*6-100", "0"},        {"B1*3", "100"},           {"A1/3", "33.33333333"},
        {"0.1*3", "0.3"},           {"0.1+0.2-0.3", "0"},      {"1.15*100", "115"},
        {"SUM(A1,A1/3)", "133.33333333"},
        {"2^10", "1024"},           {"-2^2", "4"},             {"2^3^2", "64"},
        {"2^0.5", "1.41421356"},    {"10-2^2*2", "2"},
    };
    for (const auto& c : cases) {
        const XlValue got = calc.evaluate(QString::fromLatin1(c.formula), a);
        EXPECT_TRUE(got == XlValue(dec(c.want))) << c.formula << " gave " << got.display().toStdString();
    }
    // A negative power of zero is a division by zero, 1/0, and must be reported as such rather
    // than as a number.
    EXPECT_TRUE(calc.evaluate("0^-1", a) == XlValue::error("#DIV/0!"));
}

TEST(XlFormula, InsertedRowsMoveReferencesOfThatSheetOnly)
{
    const struct { const char* in; const char* out; } cases[] = {
        {"SUM(D6:D7)", "SUM(D6:D9)"},
        {"hdata!D8+D8", "hdata!D10+D8"},             // written on another sheet
        {"'hdata'!$B$3&\"D8\"", "'hdata'!$B$3&\"D8\""},
        {"$A$7*B12", "$A$9*B14"},
    };
    // The arguments after the formula are the sheet it stands on, the sheet that got the rows, the
    // row they went in at and how many. References to row 7 or below move by 2, with or without
    // dollar signs, so D6:D7 becomes D6:D9. In the second case the plain D8 belongs to sheet1 and
    // stays; in the third, row 3 lies above the new rows and "D8" is quoted text.
    EXPECT_EQ(xlShiftFormulaRows(cases[0].in, "hdata", "hdata", 7, 2), cases[0].out);
    EXPECT_EQ(xlShiftFormulaRows(cases[1].in, "sheet1", "hdata", 7, 2), cases[1].out);
    EXPECT_EQ(xlShiftFormulaRows(cases[2].in, "sheet1", "hdata", 7, 2), cases[2].out);
    EXPECT_EQ(xlShiftFormulaRows(cases[3].in, "hdata", "hdata", 7, 2), cases[3].out);
    // Moving a formula, unlike inserting rows, respects the dollar signs. Two rows down and one
    // column right turns A1 into B3 and leaves $B$1 alone, while in C$2 only the column changes,
    // to D$2.
    EXPECT_EQ(xlMoveFormula("A1+$B$1+C$2", 2, 1), "B3+$B$1+D$2");
}

// ---- a new workbook ------------------------------------------------------------------------

TEST_F(XlTest, OpenfileCreatesTheMissingFileAndRefusesWhatItCannotOpen)
{
    xlobj x;
    const QString fresh = path("fresh.xlsx");
    x.openfile(fresh);
    EXPECT_TRUE(QFileInfo::exists(fresh));
    ASSERT_NE(xlg().xlsheet, nullptr);
    EXPECT_EQ(xlg().xlsname, fresh);
    // Kept to show that a failed openfile leaves the current sheet and file name as they were.
    XlSheet* before = xlg().xlsheet;

    x.openfile(dir.path());                                      // a folder: cannot be opened for writing
    x.openfile(path("no/such/folder/book.xlsx"));                // cannot be created
    QStringList notices;
    // Only messages of the kind "wait" are compared, in the order shown, so the two failing calls
    // above must stay in that order. The texts have to match letter for letter.
    for (const msg::Shown& s : responder.shown())
        if (s.kind == "wait") notices << s.text;
    EXPECT_EQ(notices, (QStringList{"Error Opening Excell File", "Error Creating Excell File"}));
    EXPECT_EQ(xlg().xlsheet, before);
    EXPECT_EQ(xlg().xlsname, fresh);
}

TEST_F(XlTest, ValuesStayValuesAndFormulasComeOnlyFromTheFormulaCall)
{
    xlobj x;
    const QString file = path("party.xlsx");
    x.openfile(file);
    // A party or item name may begin with an equals sign, and as a value it must come back as that
    // very text. Only setformula makes a formula, which is kept without its leading sign, so
    // "=1+1" reads back as "1+1" with the computed value 2.
    x.setvalue("A1", QStringLiteral("=1+1"));
    x.setvalue("A2", QStringLiteral("=SUM(B1:B3)"));
    x.setformula("A3", QStringLiteral("=1+1"));
    ASSERT_TRUE(xlg().xlapp->activeWorkbook()->save());

    QString error;
    auto wb = xlReadWorkbook(file, &error);
    ASSERT_TRUE(wb) << error.toStdString();
    XlSheet* sh = wb->sheet(0);
    EXPECT_TRUE(sh->value(1, 1) == XlValue("=1+1"));
    EXPECT_TRUE(sh->formula(1, 1).isEmpty());
    EXPECT_TRUE(sh->value(2, 1) == XlValue("=SUM(B1:B3)"));
    EXPECT_EQ(sh->formula(3, 1), "1+1");
    EXPECT_TRUE(sh->value(3, 1) == XlValue(2));

    // Written into a template, too.
    ASSERT_TRUE(wb->setValue("A4", XlValue("=1+1")));
    // An empty path saves a workbook back to the file it came from. This one was read from disk
    // rather than newly made, so the same rule about the equals sign is checked on a workbook that
    // already has a package.
    ASSERT_TRUE(wb->save({}, &error)) << error.toStdString();
    auto again = xlReadWorkbook(file, &error);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->sheet(0)->value(4, 1) == XlValue("=1+1"));
    EXPECT_TRUE(again->sheet(0)->formula(4, 1).isEmpty());
}

TEST_F(XlTest, NewWorkbookWithMergesBordersRotationAndPageSetupReadsBackAndPrints)
{
    xlobj x;
    const QString file = path("layout.xlsx");
    x.openfile(file);
    x.setvalue("A1", QStringLiteral("SALES REGISTER"));
    x.mergecell("A1:D1");
    // formatcell is given no address, so it depends on what the calls before it left selected. The
    // checks below expect A1 to be bold and centred, so keep it directly after the merge.
    x.formatcell(QStringLiteral("Arial"), 14, true);
    x.setvalue("A2", QStringLiteral("Party"));
    x.setvalue("B2", QStringLiteral("Bill date"));
    x.setvalue("C2", QStringLiteral("Pieces"));
    x.corient("C2", 90);
    x.setvalue("D2", QStringLiteral("Amount"));
    x.setvalue("A3", QStringLiteral("Shree Ganesh Fabrics"));
    x.setvalue("B3", QDate(2024, 4, 5));
    // QVariant has no conversion of its own from Decimal, so such values must be wrapped with
    // fromValue; text and dates convert by themselves.
    x.setvalue("C3", QVariant::fromValue(Decimal(12)));
    x.setvalue("D3", QVariant::fromValue(dec("1234.50")));
    x.setvalue("A4", QStringLiteral("Laxmi Textiles"));
    x.setvalue("D4", QVariant::fromValue(dec("99.95")));
    x.setformula("D5", QStringLiteral("SUM(D3:D4)"));
    // rgen gives A2:D5 here. The block takes in A5 to C5, which never get a value, so the border
    // call has to create those cells for the check of every cell below to find them.
    x.bdr_thin(x.rgen(1, 2, 4, 5));
    x.cbackcolor("A2:D2", 200, 200, 200);
    x.colwidths(1, 30);
    x.colwidths("B", 12);
    x.rowheights(2, 60);
    x.settitle(QStringLiteral("$1:$2"));
    x.setsplit(QStringLiteral("A3"));
    x.pagebreak(30);
    // Must be set before pageformat, which takes the orientation from this global; the 2 is looked
    // for again in the page settings read back.
    xlg().pgportland = 2;
    x.pageformat();
    XlWorkbook* book = xlg().xlapp->activeWorkbook();
    QString error;
    ASSERT_TRUE(book->save({}, &error)) << error.toStdString();

    auto wb = xlReadWorkbook(file, &error);
    ASSERT_TRUE(wb) << error.toStdString();
    XlSheet* sh = wb->sheet(0);
    EXPECT_TRUE(sh->value(1, 1) == XlValue("SALES REGISTER"));
    EXPECT_TRUE(sh->value(3, 2) == XlValue(QDate(2024, 4, 5)));
    EXPECT_TRUE(sh->value(3, 4) == XlValue(dec("1234.5")));
    // The formula cell carries its computed value in the file: 1234.50 + 99.95 = 1334.45. Decimals
    // compare by value, so the lost trailing zero in the line above does not matter.
    EXPECT_TRUE(sh->value(5, 4) == XlValue(dec("1334.45")));
    EXPECT_EQ(sh->formula(5, 4), "SUM(D3:D4)");
    EXPECT_EQ(sh->merges, QList<XlRange>{(XlRange{1, 1, 1, 4})});
    EXPECT_EQ(sh->cellAt(2, 3)->style->rotation, 90);
    EXPECT_TRUE(sh->cellAt(1, 1)->style->font.bold);
    EXPECT_EQ(sh->cellAt(1, 1)->style->halign, XlHAlign::Centre);
    // Every edge of every cell of the block, the lines between the cells included.
    for (int r = 2; r <= 5; ++r)
        for (int c = 1; c <= 4; ++c) {
            const XlStyle& st = *sh->cellAt(r, c)->style;
            EXPECT_TRUE(st.left == XlBorder::Thin && st.right == XlBorder::Thin &&
                        st.top == XlBorder::Thin && st.bottom == XlBorder::Thin) << r << "," << c;
        }
    EXPECT_EQ(sh->cellAt(2, 4)->style->fill, xlobj::colourValue(200, 200, 200));
    EXPECT_DOUBLE_EQ(sh->colWidths.value(1), 30);
    EXPECT_DOUBLE_EQ(sh->rowHeights.value(2), 60);
    EXPECT_EQ(sh->printTitleRows, std::make_optional(std::make_pair(1, 2)));
    // The split at A3 is kept as its row and column, the first cell that still scrolls, so rows 1
    // and 2 stay in view.
    EXPECT_EQ(sh->freeze, std::make_optional(std::make_pair(3, 1)));
    EXPECT_EQ(sh->rowBreaks, QList<int>{30});
    EXPECT_EQ(sh->page.paper, 9);
    EXPECT_EQ(sh->page.orientation, 2);
    EXPECT_EQ(sh->page.firstPage, 1);
    EXPECT_DOUBLE_EQ(sh->page.top, 0.25);
    EXPECT_DOUBLE_EQ(sh->page.left, 0);
    EXPECT_TRUE(sh->page.footerText.contains("Prepaird on &D &T"));

    const QString pdf = path("layout.pdf");
    ASSERT_TRUE(xlConvertToPdf(file, pdf, &error)) << error.toStdString();
    const QString text = pdfText(pdf);
    for (const char* want : {"SALES REGISTER", "Shree Ganesh Fabrics", "05/04/2024", "1234.5", "1334.45",
                             "ZAV", "Prepaird on"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(want))) << want << "\n" << text.toStdString();
}

// Cells that cycle through more styles than the writer keeps at hand, and styles that differ in
// one field only, each keep their own format; a date without a format of its own gets the
// day/month/year one, a date with its own keeps it.
TEST_F(XlTest, EachCellKeepsItsOwnFormatAmongManyStyles)
{
    XlWorkbook wb;
    XlSheet* sh = wb.addSheet(QStringLiteral("Sheet1"));
    // Style 0 is the default and each of the others changes a single field of it, so a writer that
    // left one field out when telling styles apart would merge two of them and fail below.
    std::vector<XlStyle> styles(7);
    styles[1].font.bold = true;
    styles[2].font.size = 12;
    styles[3].numFormat = QStringLiteral("0.00");
    styles[4].halign = XlHAlign::Right;
    styles[5].bottom = XlBorder::Thin;
    styles[6].font.name = QStringLiteral("Courier New");
    for (int r = 1; r <= 30; ++r)
        for (int c = 1; c <= 7; ++c) {
            XlCell& cell = sh->cell(r, c);
            // With (r + c) % 7 a cell never has the style of its neighbour to the right or below,
            // so the style changes at each cell written and all seven keep coming round.
            cell.style = styles[size_t((r + c) % 7)];
            cell.value = XlValue(Decimal(r * 10 + c));
        }
    sh->cell(31, 1).value = XlValue(QDate(2024, 4, 5));
    sh->cell(31, 2).value = XlValue(QDate(2024, 4, 5));
    // edit() gives a style that may be changed for this cell alone; reading goes through the arrow
    // operator instead.
    sh->cell(31, 2).style.edit().numFormat = QStringLiteral("yyyy-mm-dd");
    const QString file = path("styles.xlsx");
    QString error;
    ASSERT_TRUE(xlWriteXlsx(wb, file, &error)) << error.toStdString();

    auto back = xlReadWorkbook(file, &error);
    ASSERT_TRUE(back) << error.toStdString();
    XlSheet* rd = back->sheet(0);
    for (int r = 1; r <= 30; ++r)
        for (int c = 1; c <= 7; ++c) {
            const XlStyle& want = styles[size_t((r + c) % 7)];
            const XlStyle& got = *rd->cellAt(r, c)->style;
            EXPECT_TRUE(got.font.bold == want.font.bold && got.font.size == want.font.size &&
                        got.halign == want.halign && got.bottom == want.bottom && got.font.name == want.font.name &&
                        got.numFormat == want.numFormat)
                << r << "," << c << " " << got.numFormat.toStdString();
        }
    EXPECT_EQ(rd->cellAt(31, 1)->style->numFormat, QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(rd->cellAt(31, 2)->style->numFormat, QStringLiteral("yyyy-mm-dd"));
}

// A sheet's cells live in room of its own, taken back when rows shifted in move them and kept
// for the next sheets when the sheet goes: cells made in any order, moved down, then made again
// in the room the moved ones left, each hold what was last written there, and nothing else is
// there; a second sheet, in the room the first left, the same.
TEST(XlSheetCells, CellsMadeMovedAndMadeAgainHoldWhatWasWritten)
{
    // The second pass runs after the first workbook is gone. The pass number is added to the
    // values, so A1 is 102 and then 103, and a number left over from the first sheet would show.
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        XlWorkbook wb;
        XlSheet* sh = wb.addSheet(QStringLiteral("s"));
        std::map<std::pair<int, int>, XlValue> want;
        // Writes to the sheet and to the plain map together; the map is the model against which
        // the sheet is compared at the end.
        const auto put = [&](int r, int c, const XlValue& v) {
            sh->setValue(r, c, v);
            want[{r, c}] = v;
        };
        for (int r = 1; r <= 300; ++r)
            for (int c = 1; c <= 20; ++c) put(r, c, XlValue(r * 100 + c + pass));
        for (int r = 400; r >= 301; --r) put(r, 5, XlValue(QString::number(-r)));   // each before the last
        // Rows from 150 on go down by 7, so 150 becomes 157 and 400 becomes 407, and rows 150 to
        // 156 are left free for the new cells made below.
        sh->shiftRows(150, 7);
        // The model is shifted into a second map, since changing keys in place could overwrite
        // entries that have not been moved yet.
        std::map<std::pair<int, int>, XlValue> moved;
        for (const auto& [rc, v] : want) moved[{rc.first >= 150 ? rc.first + 7 : rc.first, rc.second}] = v;
        want = moved;
        for (int r = 150; r <= 156; ++r)
            for (int c = 1; c <= 20; ++c) put(r, c, XlValue(-c));
        for (int r = 1; r <= 300; r += 3) {
            sh->clear(r, 2);
            // Clearing empties a cell's value but does not remove the cell, so the model keeps an
            // entry with an empty value and the count below stays the same.
            want[{r, 2}] = XlValue();
        }
        // Equal size, together with finding every expected cell, proves that there are no extra
        // ones: 6000 numbers, 100 texts and 140 cells made in the gap are 6240.
        ASSERT_EQ(sh->cells().size(), want.size());
        for (const auto& [rc, v] : want) {
            const XlCell* cell = sh->cellAt(rc.first, rc.second);
            ASSERT_TRUE(cell) << rc.first << ',' << rc.second;
            EXPECT_TRUE(cell->value == v) << rc.first << ',' << rc.second;
        }
    }
}

// Cells come to hold one format by a copy of a cell, by rows inserted under a formatted row and
// by reading a package (its cells of one format entry): formatting one of them leaves the others.
TEST_F(XlTest, CellsHoldingOneFormatKeepItWhenOneOfThemIsFormatted)
{
    XlWorkbook wb;
    XlSheet* sh = wb.addSheet(QStringLiteral("Sheet1"));
    sh->formatRange(XlRange::cell(1, 1), [](XlStyle& s) {
        s.font.bold = true;
        s.numFormat = QStringLiteral("0.00");
    });
    sh->cell(1, 2) = *sh->cellAt(1, 1);
    wb.insertRows(sh, 2, 1);   // row 2 takes row 1's formats
    for (const auto& [r, c] : {std::pair{1, 2}, {2, 1}}) {
        SCOPED_TRACE(xlCellRef(r, c).toStdString());
        // Makes sure that the cells really hold one format at this point. Without that the checks
        // after it would pass even if editing a shared format changed all its holders.
        ASSERT_TRUE(sh->cellAt(r, c)->style.sharedWith(sh->cellAt(1, 1)->style));
        sh->formatRange(XlRange::cell(r, c), [](XlStyle& s) { s.font.italic = true; });
        EXPECT_TRUE(sh->cellAt(r, c)->style->font.italic && sh->cellAt(r, c)->style->font.bold);
        EXPECT_FALSE(sh->cellAt(1, 1)->style->font.italic);
        EXPECT_EQ(sh->cellAt(1, 1)->style->numFormat, QStringLiteral("0.00"));
    }

    // Read from a file, formatted, saved into its package and read again.
    for (int r = 1; r <= 3; ++r) sh->setValue(r, 4, XlValue(Decimal(r)));
    sh->formatRange(XlRange{1, 4, 3, 4}, [](XlStyle& s) { s.font.bold = true; });
    const QString file = path("shared.xlsx");
    QString error;
    ASSERT_TRUE(xlWriteXlsx(wb, file, &error)) << error.toStdString();
    auto read = xlReadWorkbook(file, &error);
    ASSERT_TRUE(read) << error.toStdString();
    XlSheet* rd = read->sheet(0);
    // The three cells were written with equal formats and must share one after reading, so filling
    // only the middle one tests the separation both in memory and through the save.
    ASSERT_TRUE(rd->cellAt(1, 4)->style.sharedWith(rd->cellAt(3, 4)->style));
    rd->formatRange(XlRange::cell(2, 4), [](XlStyle& s) { s.fill = xlobj::colourValue(255, 255, 0); });
    ASSERT_TRUE(read->save({}, &error)) << error.toStdString();
    auto back = xlReadWorkbook(file, &error);
    ASSERT_TRUE(back) << error.toStdString();
    for (int r = 1; r <= 3; ++r) {
        const XlCell* c = back->sheet(0)->cellAt(r, 4);
        ASSERT_TRUE(c) << r;
        EXPECT_TRUE(c->style->font.bold) << r;
        // -1 is the fill of a cell without a background, so rows 1 and 3 must not have caught the
        // yellow of row 2.
        EXPECT_EQ(c->style->fill, r == 2 ? xlobj::colourValue(255, 255, 0) : -1) << r;
        EXPECT_TRUE(c->value == XlValue(Decimal(r))) << r;
    }
}

TEST_F(XlTest, ReportHeadAndLines)
{
    // The heading is built from these global texts. The two cleared ones must not leave rows
    // behind, and the blanks around the address are trimmed, so the address takes exactly one row.
    ctx().compname = QStringLiteral("ZAV TEXTILES");
    ctx().compadd1 = QStringLiteral(" Ring Road ");
    ctx().compadd2.clear();
    ctx().compcity.clear();
    xlobj x;
    x.nocolums = 3;
    x.colhdngrows = 6;                       // counts as 4
    x.pg_varclear();
    ctx().hdng = QStringLiteral("STOCK LIST");
    ctx().hdng2 = QStringLiteral("As on 31/03/2024");
    // The column lists have one entry for each of the three columns and are filled after
    // pg_varclear and before pg_head, which lays out the heading from them. A width of 0 hides its
    // column.
    XlGlobals& g = xlg();
    g.colhdng1 = {"Quality", "Pieces", "Meters"};
    g.orient1 = {0, 90, 0};
    g.colwidth = {20, 0, 10};
    x.pg_head();
    XlSheet* sh = g.xlsheet;
    ASSERT_NE(sh, nullptr);
    EXPECT_TRUE(g.xlsname.endsWith(".xlsx"));
    // Company, address, empty row, title, one title line, four heading rows.
    EXPECT_TRUE(sh->value(1, 1) == XlValue("ZAV TEXTILES"));
    EXPECT_TRUE(sh->value(2, 1) == XlValue("Ring Road"));
    EXPECT_TRUE(sh->value(3, 1).isEmpty());
    EXPECT_TRUE(sh->value(4, 1) == XlValue("STOCK LIST"));
    EXPECT_TRUE(sh->value(5, 1) == XlValue("As on 31/03/2024"));
    EXPECT_EQ(sh->cellAt(4, 1)->style->halign, XlHAlign::Centre);
    EXPECT_EQ(sh->cellAt(5, 1)->style->halign, XlHAlign::Left);
    EXPECT_TRUE(sh->mergeAt(5, 3));
    EXPECT_TRUE(sh->value(6, 2) == XlValue("Pieces"));
    EXPECT_EQ(sh->cellAt(6, 2)->style->rotation, 90);     // turned after formatting
    EXPECT_EQ(sh->cellAt(6, 2)->style->left, XlBorder::Medium);
    EXPECT_EQ(sh->cellAt(9, 3)->style->bottom, XlBorder::Medium);
    EXPECT_DOUBLE_EQ(sh->colWidths.value(2), 0);         // hidden
    // Rows 1 to 5 hold the titles and 6 to 9 the column headings, as the 6 asked for is held to 4.
    // Nine rows therefore repeat on each page, and both the freeze and the next free row start at
    // 10.
    EXPECT_EQ(sh->printTitleRows, std::make_optional(std::make_pair(1, 9)));
    EXPECT_EQ(sh->freeze, std::make_optional(std::make_pair(10, 1)));
    EXPECT_EQ(g.lastaddrow, 10);

    g.xlsline1 = {"=POPLIN", QVariant::fromValue(Decimal(12)), QVariant::fromValue(dec("110.5"))};
    g.xlsline2 = {"CAMBRIC", QVariant::fromValue(Decimal(3)), QVariant::fromValue(dec("30"))};
    // Tells pg_line how many of the line lists to write, here two. They go to rows 10 and 11, and
    // lastaddrow moves on from 10 to 12.
    g.nolnprint = 2;
    x.pg_line();
    EXPECT_EQ(g.lastaddrow, 12);
    EXPECT_TRUE(sh->value(10, 1) == XlValue("=POPLIN"));
    EXPECT_TRUE(sh->value(11, 3) == XlValue(dec("30")));
    EXPECT_EQ(sh->cellAt(11, 3)->style->font.name, "Arial Narrow");
    EXPECT_EQ(sh->cellAt(11, 3)->style->halign, XlHAlign::Left);

    x.xlvisible();
    // The responder records the file instead of a viewer coming up. The file must be complete by
    // now, as it is read from disk next.
    EXPECT_EQ(responder.opened(), QStringList{g.xlsname});
    QString error;
    auto wb = xlReadWorkbook(g.xlsname, &error);
    ASSERT_TRUE(wb) << error.toStdString();
    EXPECT_TRUE(wb->sheet(0)->value(11, 1) == XlValue("CAMBRIC"));
    // pg_head chose this name itself, outside the fixture's folder, so the file has to be removed
    // here.
    QFile::remove(g.xlsname);
}

// ---- templates -----------------------------------------------------------------------------

TEST_F(XlTest, TemplateFilledKeepsItsLogoAndPrintsComputedTotals)
{
    const QString tpl = QStringLiteral(ZAV_XL_TEMPLATES "/bill.xlsx");
    ZipParts original;
    QString error;
    ASSERT_TRUE(original.read(tpl, &error)) << error.toStdString();
    QString media;
    for (const QString& n : original.names())
        if (n.startsWith("xl/media/")) media = n;
    ASSERT_FALSE(media.isEmpty());

    // The screens' protocol: a copy of the template under tempdata, opened, filled, saved.
    const QString copy = TMPFILE();
    ASSERT_FALSE(copy.isEmpty());
    // QFile::copy does not overwrite an existing file, so the temporary name has to be free before
    // the template is copied to it.
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(tpl, copy));
    // A copy takes over the permissions of its source, so a template that is read-only would give
    // a file that cannot be saved.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    xlobj x;
    x.openfile(copy);
    XlWorkbook* wb = xlg().xlapp->activeWorkbook();
    ASSERT_NE(wb, nullptr);
    ASSERT_TRUE(wb->activate("hdata"));
    ASSERT_TRUE(wb->setValue("compname", XlValue("Shree Textiles")));
    ASSERT_TRUE(wb->setValue("party", XlValue("=1+1")));
    ASSERT_TRUE(wb->setValue("billno", XlValue("GST/0042")));
    auto start = wb->resolveName("start");
    ASSERT_TRUE(start);
    XlSheet* data = start->first;
    const int first = start->second.r1;
    const struct { const char* item; int qty; const char* rate; } items[] = {
        {"POPLIN", 10, "12.50"}, {"CAMBRIC", 3, "7.25"}, {"VOILE", 4, "100"}};
    // Inserting after the first item row keeps the new rows inside the range of the total, which
    // grows to D6:D9 and moves down to row 10. Inserted above the first row, they would push the
    // whole range down instead of widening it.
    wb->insertRows(data, first + 1, 2);                  // room for two more lines
    for (int i = 0; i < 3; ++i) {
        const int r = first + i;
        data->setValue(r, 1, XlValue(items[i].item));
        data->setValue(r, 2, XlValue(items[i].qty));
        data->setValue(r, 3, XlValue(dec(items[i].rate)));
        // The amount of the first item is not written here, yet the expected total includes its
        // 125.00, so it has to come from the template's own row. The new rows bring no formula
        // along and get theirs now.
        if (i > 0) data->setFormula(r, 4, QStringLiteral("ROUND(B%1*C%1,2)").arg(r));
    }
    // cbackcolor works on the current sheet in the globals, not on the workbook's active one, so
    // that sheet is set directly.
    xlg().xlsheet = data;
    x.cbackcolor("A1", 255, 255, 0);
    ASSERT_TRUE(wb->activate("sheet1"));
    ASSERT_TRUE(wb->save({}, &error)) << error.toStdString();

    ZipParts saved;
    ASSERT_TRUE(saved.read(copy, &error));
    // The picture and the drawings must come through byte for byte: filling cells may not rewrite
    // parts of the package that it does not touch. Relationship files are left out of the
    // comparison.
    EXPECT_EQ(saved.get(media), original.get(media));
    for (const QString& n : original.names()) {
        if (n.startsWith("xl/drawings/") && !n.contains("_rels")) {
            EXPECT_EQ(saved.get(n), original.get(n)) << n.toStdString();
        }
    }

    auto back = xlReadWorkbook(copy, &error);
    ASSERT_TRUE(back) << error.toStdString();
    XlSheet* hd = back->sheet("hdata");
    XlSheet* ps = back->sheet("sheet1");
    EXPECT_EQ(hd->formula(10, 4), "SUM(D6:D9)");
    // 10 * 12.50 + 3 * 7.25 + 4 * 100 = 125 + 21.75 + 400 = 546.75. The other sheet follows the
    // total to its new row, and its last line is 546.75 + 27.34 = 574.09.
    EXPECT_TRUE(hd->value(10, 4) == XlValue(dec("546.75")));
    EXPECT_EQ(ps->formula(7, 4), "hdata!D10");
    EXPECT_TRUE(ps->value(7, 4) == XlValue(dec("546.75")));
    EXPECT_TRUE(ps->value(8, 4) == XlValue(dec("27.34")));
    EXPECT_TRUE(ps->value(9, 4) == XlValue(dec("574.09")));
    // A formula joins the party name to other text. The name begins with an equals sign and must
    // pass through the calculation as text, not as a sum.
    EXPECT_TRUE(ps->value(4, 2) == XlValue("M/s. =1+1"));
    EXPECT_TRUE(hd->value(2, 2) == XlValue("=1+1"));
    EXPECT_TRUE(hd->formula(2, 2).isEmpty());
    EXPECT_EQ(back->names.value("start"), "hdata!$A$6");
    EXPECT_EQ(hd->cellAt(1, 1)->style->fill, xlobj::colourValue(255, 255, 0));
    EXPECT_TRUE(hd->cellAt(5, 1)->style->font.bold);         // the template's own format survives
    EXPECT_EQ(hd->cellAt(8, 4)->style->numFormat, "0.00");   // inserted rows take the format above
    EXPECT_EQ(ps->merges, QList<XlRange>{(XlRange{1, 2, 1, 4})});
    EXPECT_EQ(back->activeSheet()->name(), "sheet1");

    const QString pdf = path("bill.pdf");
    ASSERT_TRUE(xlConvertToPdf(copy, pdf, &error)) << error.toStdString();
    const QString text = pdfText(pdf);
    for (const char* want : {"Shree Textiles", "M/s. =1+1", "GST/0042", "400.00", "546.75", "27.34", "574.09"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(want))) << want << "\n" << text.toStdString();
    QFile::remove(copy);
}

TEST_F(XlTest, InsertedRowsMoveMergesNamesAndPictures)
{
    const QString copy = path("bill.xlsx");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZAV_XL_TEMPLATES "/bill.xlsx"), copy));
    QString error;
    auto wb = xlReadWorkbook(copy, &error);
    ASSERT_TRUE(wb) << error.toStdString();
    XlSheet* ps = wb->sheet("sheet1");
    ps->printArea = XlRange{1, 1, 20, 6};
    ps->printTitleRows = std::make_pair(2, 3);
    wb->insertRows(ps, 1, 3);
    // Defined after the insertion, so it already names the row where the cell now stands; defined
    // before, it would itself have been moved.
    wb->defineName("grand", "sheet1!$D$12");
    ASSERT_TRUE(wb->save({}, &error)) << error.toStdString();

    auto back = xlReadWorkbook(copy, &error);
    ASSERT_TRUE(back);
    XlSheet* s = back->sheet("sheet1");
    EXPECT_EQ(s->merges, QList<XlRange>{(XlRange{4, 2, 4, 4})});
    EXPECT_EQ(s->formula(12, 4), "D10+D11");
    EXPECT_DOUBLE_EQ(s->rowHeights.value(4), 40);
    EXPECT_TRUE(back->value("grand") == s->value(12, 4));
    // The print area and the repeated rows move with the rows, as the application moves them.
    ASSERT_TRUE(s->printArea);
    EXPECT_EQ(*s->printArea, (XlRange{4, 1, 23, 6}));
    EXPECT_EQ(s->printTitleRows, std::make_optional(std::make_pair(5, 6)));
    ZipParts parts;
    ASSERT_TRUE(parts.read(copy, &error));
    QString drawing;
    for (const QString& n : parts.names())
        if (n.startsWith("xl/drawings/drawing")) drawing = QString::fromUtf8(parts.get(n));
    // Drawing anchors count rows from 0, so 3 is the fourth row: the picture went down with the
    // three rows inserted above it.
    EXPECT_TRUE(drawing.contains("<xdr:row>3</xdr:row>")) << drawing.toStdString();
}

// ---- reading old workbooks -----------------------------------------------------------------

TEST_F(XlTest, ABlockGrowsAboveItsLastRowWithItsColumnGroupsMerged)
{
    XlWorkbook wb;
    XlSheet* s = wb.addSheet("sheet1");
    wb.defineName("start", "sheet1!$A$2");
    wb.defineName("end", "sheet1!$A$4");
    s->setValue(5, 1, XlValue("Total"));
    s->cell(3, 3).style.edit().numFormat = "0.00";
    EXPECT_EQ(wb.fitBlock("start", "end", 3, {"A:B", "C:D"}), 2);   // it fits: nothing changes
    EXPECT_TRUE(s->merges.isEmpty());
    // The block is rows 2 to 4 and six rows are wanted, so three go in above its last row: "end"
    // moves from 4 to 7 and the total from 5 to 8. The return value is the block's first row. A
    // column group that cannot be read is passed over while the others are still merged.
    EXPECT_EQ(wb.fitBlock("start", "end", 6, {"A:B", "C:D", "bad"}), 2);
    EXPECT_EQ(wb.resolveName("end")->second.r1, 7);
    EXPECT_EQ(s->value(8, 1).text, "Total");
    QList<XlRange> want;
    // The merges are listed one column group at a time, each over the new rows 4 to 6, and the
    // comparison depends on that order.
    for (int c : {1, 3})
        for (int r = 4; r <= 6; ++r) want << XlRange{r, c, r, c + 1};
    EXPECT_EQ(s->merges, want);
    EXPECT_EQ(s->cellAt(5, 3)->style->numFormat, "0.00");
    // An unknown name gives 0, which is no valid row, so a caller can tell failure from a first
    // row.
    EXPECT_EQ(wb.fitBlock("start", "nosuch", 9, {}), 0);
}

TEST_F(XlTest, PrintOutHandsThePdfOfTheShownSheetsToThePrintStep)
{
    XlWorkbook wb;
    XlSheet* data = wb.addSheet("hdata");
    // A hidden sheet is still used in calculation but must not be printed. The visible sheet
    // quotes its text after the word PRINTED, so the PDF shows both that the formula was followed
    // and which sheets were taken.
    data->hidden = true;
    data->setValue(1, 1, XlValue("DATA SHEET ONLY"));
    wb.addSheet("sheet1")->setFormula(1, 1, "\"PRINTED \"&hdata!A1");
    wb.activate("sheet1");
    const QString file = path("print.xlsx");
    QString error;
    ASSERT_TRUE(wb.save(file, &error)) << error.toStdString();
    XlApplication app;
    XlWorkbook* open = app.open(file, &error);
    ASSERT_TRUE(open) << error.toStdString();
    ASSERT_TRUE(app.printOut(open, "office_2"));
    ASSERT_EQ(responder.printed().size(), 1);
    EXPECT_EQ(responder.shownOf("print")[0].title, "office_2");
    const QString text = pdfText(responder.printed()[0]);
    EXPECT_TRUE(text.contains("PRINTED DATA SHEET ONLY")) << text.toStdString();
    // The phrase does occur inside the printed line, so a plain search would find it. The pattern
    // looks only at the start of a line, where the hidden sheet's own cell would appear.
    EXPECT_FALSE(text.contains(QRegularExpression("^\\s*DATA SHEET ONLY", QRegularExpression::MultilineOption))) << text.toStdString();
    // Drops the records of the successful print, so that the message looked for below can only
    // come from the attempt that is made to fail.
    responder.clear();
    responder.failPrint = true;
    EXPECT_FALSE(app.printOut(open));
    EXPECT_TRUE(responder.sawText("could not be sent to the printer"));
    EXPECT_FALSE(app.printOut(open, "-o evil"));
}

TEST_F(XlTest, ReadsValuesOfOldXlsFiles)
{
    XlWorkbook wb;
    XlSheet* sh = wb.addSheet("Statement");
    sh->setValue(1, 1, XlValue("Date"));
    sh->setValue(2, 1, XlValue(QDate(2024, 3, 31)));
    sh->setValue(2, 2, XlValue("NEFT/ACME MILLS"));
    sh->setValue(2, 3, XlValue(dec("15000.75")));
    sh->setValue(3, 3, XlValue(-42));
    QString error;
    const QString xlsx = path("statement.xlsx"), xls = path("statement.xls");
    ASSERT_TRUE(wb.save(xlsx, &error)) << error.toStdString();
    // The .xls is converted from the .xlsx just saved, so the reader is tested on a real file of
    // the old format holding known values.
    ASSERT_TRUE(xlOfficeConvert(xlsx, "xls", xls, &error)) << error.toStdString();

    auto old = xlReadWorkbook(xls, &error);
    ASSERT_TRUE(old) << error.toStdString();
    XlSheet* s = old->sheet("Statement");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->value(1, 1) == XlValue("Date"));
    EXPECT_TRUE(s->value(2, 1) == XlValue(QDate(2024, 3, 31)));
    EXPECT_TRUE(s->value(2, 2) == XlValue("NEFT/ACME MILLS"));
    EXPECT_TRUE(s->value(2, 3) == XlValue(dec("15000.75")));
    EXPECT_TRUE(s->value(3, 3) == XlValue(-42));
    EXPECT_TRUE(s->value(3, 1).isEmpty());

    // Saved again under its own name, it stays an old-format file that reads back.
    s->setValue(4, 2, XlValue("ADDED"));
    ASSERT_TRUE(old->save(xls, &error)) << error.toStdString();
    QFile saved(xls);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Looks at the content and not at the suffix: a new-style package saved under an .xls name
    // would begin with other bytes.
    EXPECT_TRUE(saved.read(4) == QByteArray("\xD0\xCF\x11\xE0", 4));
    saved.close();
    auto again = xlReadWorkbook(xls, &error);
    ASSERT_TRUE(again) << error.toStdString();
    EXPECT_TRUE(again->sheet("Statement")->value(4, 2) == XlValue("ADDED"));

    QFile junk(path("junk.xlsx"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a workbook");
    // Closing writes the buffered text to disk; the reader opens the file by name and would
    // otherwise find it empty.
    junk.close();
    EXPECT_FALSE(xlReadWorkbook(junk.fileName(), &error));
    EXPECT_TRUE(error.contains("not a workbook"));
}

} // namespace

// A package whose parts open larger than the limits is refused with a reason, nothing read.
TEST(ZipPartsLimits, OversizedPartsAreRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.xlsx"));
    ZipParts made;
    made.put(QStringLiteral("xl/worksheets/sheet1.xml"), QByteArray(4096, 'x'));
    made.put(QStringLiteral("xl/worksheets/sheet2.xml"), QByteArray(3000, 'y'));
    QString error;
    ASSERT_TRUE(made.write(path, &error)) << error.toStdString();
    struct Case { qint64 part, total; bool ok; };
    // The two parts hold 4096 and 3000 bytes, 7096 together. The first case allows both, the
    // second refuses because 4096 is over the limit of 1024 for one part, and in the third each
    // part fits but the sum passes 5000.
    const Case cases[] = {{8192, 16384, true}, {1024, 16384, false}, {8192, 5000, false}};
    for (const Case& c : cases) {
        ZipParts read;
        read.maxPartBytes = c.part;
        read.maxTotalBytes = c.total;
        error.clear();
        EXPECT_EQ(read.read(path, &error), c.ok) << c.part << " " << c.total;
        if (!c.ok) {
            EXPECT_TRUE(error.contains(QStringLiteral("refused"))) << error.toStdString();
            // A refusal leaves no partial result. In the third case one part alone would have
            // fitted, yet none may be listed.
            EXPECT_TRUE(read.names().isEmpty());
        }
    }
}
