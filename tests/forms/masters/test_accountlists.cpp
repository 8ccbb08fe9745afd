// Account list printing, address stickers and the bulk update of accounts.
#include "dispatch.h"
#include "dropdownlst.h"
#include "masacc_sticker.h"
#include "masacclist_prn.h"
#include "masacclistupd.h"
#include "masterfixture.h"
#include "modal.h"
#include "mygrid.h"
#include "pdfcheck.h"
#include "listreport.h"
#include "resultset.h"
#include "rowsource.h"
#include "xlobj.h"
#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

namespace {

using List = masacclist_prn::List;

// The rows of a written workbook (cells by their column, gaps empty), its orientation and the
// file removed.
struct Workbook {
    // One entry per Row element, so blank rows keep their place. Index 0 of an entry is column 1
    // of the sheet.
    QVector<QStringList> rows;
    // Stays empty when the workbook has no Layout element.
    QString orientation;
    // The data rows: those after the row that starts with "PARTY".
    QVector<QStringList> body() const
    {
        // value(0) gives an empty string for a row without cells, so blank title rows are passed
        // over without a bounds check. A heading row at the very end gives an empty body, as does
        // a workbook without one.
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].value(0) == u"PARTY") return rows.mid(i + 1);
        return {};
    }
    // The row that body() cuts after, so the two agree on where the table starts.
    QStringList headings() const
    {
        for (const QStringList& r : rows)
            if (r.value(0) == u"PARTY") return r;
        return {};
    }
    // Compares the whole first cell, so a title with extra text before or after it is not found.
    bool hasRow(const QString& first) const
    {
        for (const QStringList& r : rows)
            if (r.value(0) == first) return true;
        return false;
    }
};

// Reads the spreadsheet XML as a stream and deletes the file, so a path can be read once. A path
// that cannot be opened, an empty one included, gives a workbook with no rows, and the checks on
// its contents then fail in the test.
Workbook readWorkbook(const QString& path)
{
    Workbook w;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return w;
    QXmlStreamReader x(&f);
    int col = 0;
    // atEnd() also turns true on an XML error, so a broken file ends the loop with the rows read
    // up to there.
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        if (x.name() == u"Row") {
            w.rows.append(QStringList());
            col = 0;
        } else if (x.name() == u"Cell") {
            const QString index = x.attributes().value(QStringLiteral("ss:Index")).toString();
            // A cell with ss:Index jumps to that column, counted from 1; one without it follows
            // its neighbour. Cells at index 1, index 4 and then no index land in columns 1, 4 and
            // 5.
            col = index.isEmpty() ? col + 1 : index.toInt();
        } else if (x.name() == u"Data" && !w.rows.isEmpty()) {
            // The padding is done when text arrives, not at the Cell element. Gaps before a text
            // become empty strings, but cells without Data at the end of a row add nothing, so
            // such a row is shorter than the headings.
            QStringList& r = w.rows.last();
            while (r.size() < col) r << QString();
            r[col - 1] = x.readElementText();
        } else if (x.name() == u"Layout") {
            w.orientation = x.attributes().value(QStringLiteral("x:Orientation")).toString();
        }
    }
    f.close();
    // Removed after closing, as an open file cannot be deleted on Windows.
    QFile::remove(path);
    return w;
}

// Gives the tests below a small set of accounts that differ in schedule, city, lock, PAN, folio
// and invoice dates, so that each filter leaves a known set of names. Changing a value here shifts
// the row counts expected further down.
class AccountLists : public MasterScreens {
protected:
    void SetUp() override
    {
        MasterScreens::SetUp();
        // Emptied first, so the fixed ids below cannot collide with rows already there and the
        // counts rest on these accounts alone.
        for (const char* t : {"mas", "msch", "marea", "mcourier", "mstates"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // The blank-folio list counts invoices within this year, so these two dates decide which
        // of the tslsh rows below matter.
        ctx().dtbegfyr = QDate(2026, 4, 1);
        ctx().dtendfyr = QDate(2027, 3, 31);
        // ALPHA stands under schedule 1 and GAMMA under 2; BETA's 0 matches neither. The differing
        // schtype lets a test tell a trade schedule from another.
        ok("INSERT INTO msch (id, name, schtype) VALUES (1, 'SUNDRY DEBTORS', 1), (2, 'CAPITAL', 0)");
        ok("INSERT INTO magt (id, name) VALUES (1, 'AGENT A')");
        ok("INSERT INTO magm (id, name) VALUES (1, 'GROUP G')");
        ok("INSERT INTO marea (id, name) VALUES (1, 'SURAT'), (2, 'PUNE')");
        ok("INSERT INTO mtpt (id, name) VALUES (1, 'VRL')");
        ok("INSERT INTO mcourier (id, name) VALUES (1, 'DTDC')");
        ok("INSERT INTO mas (id, name, add1, add2, city, phone1, phone2, smsno, id_msch, id_magt, id_magm, id_mtpt, id_mcourier, "
           "gstin, pan, lmtvalid, crlimit, limitinday, limitdays, `lock`, lfno, folio_a) VALUES "
           "(10, 'ALPHA', ' A1 ', 'A2', 'SURAT', 'p1', 'p2', 9800000001, 1, 1, 1, 1, 1, '24ABCPE1234F1Z5', 'ABCPE1234F', 1, 50000, 1, 30, 1, '', ''), "
           "(11, 'BETA', 'B1', '', 'PUNE', 'p1', '', 0, 0, 0, 0, 0, 0, '', 'ABCF', 0, 0, 0, 0, 0, '', 'F2'), "
           "(12, 'GAMMA', '', '', 'SURAT', '', '', 0, 2, 0, 0, 0, 0, '', '', 0, 0, 0, 0, 0, '', ''), "
           "(900, 'CASH', '', '', '', '', '', 0, 0, 0, 0, 0, 0, '', '', 0, 0, 0, 0, 0, '', '')");
        // Inserted as 900 and moved afterwards, because MySQL by default takes a 0 inserted into
        // an AUTO_INCREMENT column as a request for the next number.
        ok("UPDATE mas SET id = 0 WHERE id = 900");
        ok("UPDATE mas SET add3 = 'B3', courier = 'BY HAND', bank = 'SBI', badd = 'RING ROAD', branch = '', ifsc = 'SBIN0001' WHERE id = 11");
        // ALPHA: two invoices in the year; BETA: one before it; GAMMA: one in it.
        ok("INSERT INTO tslsh (id_mas, date) VALUES (10, '20260501'), (10, '20270331'), (11, '20260331'), (12, '20260401')");
    }
    std::unique_ptr<masacclist_prn> printScreen()
    {
        auto s = build<masacclist_prn>(QStringLiteral("masacclist_prn"));
        if (s) s->show();   // the lookups take their rows when shown
        return s;
    }
    // A failed makeList marks the test as failed but does not stop it, since a function that
    // returns a value cannot use ASSERT. Each call makes a new workbook from the ticks as they
    // stand at that moment.
    Workbook make(masacclist_prn* s, List l)
    {
        QString file;
        EXPECT_TRUE(s->makeList(l, &file));
        return readWorkbook(file);
    }
};

TEST_F(AccountLists, BlankFolioListWinsAndIgnoresTheOtherChoices)
{
    auto s = printScreen();
    // With both ticks set, viewList() has to choose between the two lists; the blank-folio tick
    // takes precedence.
    s->tick(QStringLiteral("chkblanklf"))->setChecked(true);
    s->tick(QStringLiteral("chkbank"))->setChecked(true);
    EXPECT_EQ(s->viewList(), List::BlankFolio);
    // Choices that would leave nothing in the other lists.
    s->option(QStringLiteral("optlocked"))->setChecked(true);
    s->option(QStringLiteral("optgstin"))->setChecked(true);
    for (const char* t : {"chkcitywise", "chkagtwise", "chkschwise", "chkgrpwise"}) s->tick(QString::fromLatin1(t))->setChecked(true);
    // City 2 is PUNE, while ALPHA and GAMMA are both in SURAT. If the city choice were heeded,
    // neither of the two expected rows would be left.
    s->cityList()->setSeleval(2);
    s->scheduleList()->setSeleval(1);
    const Workbook w = make(s.get(), s->viewList());
    EXPECT_TRUE(w.hasRow(QStringLiteral("LIST OF SUNDRY DEBTORS")));
    EXPECT_EQ(w.headings(), (QStringList{"PARTY", "ADDRESS", "CITY"}));
    ASSERT_EQ(w.body().size(), 2);
    EXPECT_EQ(w.body()[0].value(0), QStringLiteral("ALPHA"));   // two invoices, listed once
    EXPECT_EQ(w.body()[1].value(0), QStringLiteral("GAMMA"));   // BETA's invoice lies before the year

    // The second folio: BETA has one; blank addresses keep GAMMA, whose schedule is no trade schedule.
    s->tick(QStringLiteral("chkblankadd"))->setChecked(true);
    s->option(QStringLiteral("optfolio2"))->setChecked(true);
    // ALPHA has an address and so falls to the blank-address tick. BETA falls three ways: its F2,
    // its address and its invoice date.
    const Workbook blank = make(s.get(), List::BlankFolio);
    ASSERT_EQ(blank.body().size(), 1);
    EXPECT_EQ(blank.body()[0].value(0), QStringLiteral("GAMMA"));
}

TEST_F(AccountLists, BasicListTitleColumnsAndCells)
{
    auto s = printScreen();
    // Only the schedule is chosen by hand below. The agent and group lists already stand on AGENT
    // A and GROUP G, as the title shows.
    for (const char* t : {"chkagtwise", "chkschwise", "chkgrpwise"}) s->tick(QString::fromLatin1(t))->setChecked(true);
    s->scheduleList()->setSeleval(1);
    // Each ticked choice adds its label and the chosen name to the title. The two blanks after
    // "of" are part of the text compared.
    EXPECT_EQ(s->secondTitle(List::Basic), QStringLiteral("List of  all accounts , Agent :AGENT A, A/c Schedule :SUNDRY DEBTORS, A/c Group :GROUP G"));
    Workbook w = make(s.get(), List::Basic);
    EXPECT_TRUE(w.hasRow(QStringLiteral("ACCOUNT LIST")));   // the writer drops trailing blanks
    // ALPHA is the one account that has agent 1, schedule 1 and group 1 together.
    ASSERT_EQ(w.body().size(), 1);
    // The blanks around ' A1 ' are trimmed before the address lines are joined by a space; the
    // phones are joined by a comma alone.
    EXPECT_EQ(w.body()[0], (QStringList{"ALPHA", "A1 A2", "SURAT", "p1,p2", "9800000001"}));

    for (const char* t : {"chkagtwise", "chkschwise", "chkgrpwise"}) s->tick(QString::fromLatin1(t))->setChecked(false);
    // The schedule list still stands on 1, but without its tick it no longer filters, so accounts
    // of schedules 1, 0 and 2 come through.
    w = make(s.get(), List::Basic);
    ASSERT_EQ(w.body().size(), 3);   // not the account with id 0
    // An empty second phone leaves no trailing comma, and an SMS number of 0 prints as an empty
    // cell.
    EXPECT_EQ(w.body()[1].mid(0, 5), (QStringList{"BETA", "B1", "PUNE", "p1", ""}));

    // 5, 7 and 10 columns, every one 60 wide.
    for (const auto& [lf, pan, n] : {std::tuple{false, false, 5}, {true, false, 7}, {true, true, 10}}) {
        // The folio tick adds two columns and the PAN tick three more: 5, 5 + 2 = 7, then 7 + 3 =
        // 10.
        s->tick(QStringLiteral("chklfno"))->setChecked(lf);
        s->tick(QStringLiteral("chkpangst"))->setChecked(pan);
        const ListReport r = s->report(List::Basic);
        ASSERT_EQ(r.columns.size(), n);
        for (const ListColumn& c : r.columns) EXPECT_EQ(c.width, 60) << qPrintable(c.heading);
    }
    // Relies on both ticks still being set from the last pass of the loop above.
    EXPECT_EQ(make(s.get(), List::Basic).headings(),
              (QStringList{"PARTY", "ADDRESS", "CITY", "PHONE NOS", "SMS NO", "LF.NO", "LF.NO2", "PAN", "GSTIN", "TIN"}));

    // PAN type F: the fourth letter; a PAN shorter than four letters never passes.
    s->tick(QStringLiteral("chkpantype"))->setChecked(true);
    // ALPHA's PAN ABCPE1234F ends in F but has P in fourth place, so it must drop out. BETA's ABCF
    // is just long enough and passes.
    s->panTypeList()->setCurrentIndex(2);
    w = make(s.get(), List::Basic);
    ASSERT_EQ(w.body().size(), 1);
    EXPECT_EQ(w.body()[0].value(0), QStringLiteral("BETA"));
}

TEST_F(AccountLists, BankDetailList)
{
    auto s = printScreen();
    // This tick alone, without the blank-folio one, makes viewList() return the bank-detail list.
    s->tick(QStringLiteral("chkbank"))->setChecked(true);
    s->tick(QStringLiteral("chkblankadd"))->setChecked(true);   // ignored here
    const Workbook w = make(s.get(), s->viewList());
    EXPECT_EQ(w.orientation, QStringLiteral("Landscape"));
    EXPECT_EQ(w.headings(), (QStringList{"PARTY", "BANK DETAIL", "PHONE NOS", "SMS NO"}));
    const QVector<QStringList> body = w.body();
    // Three named accounts and CASH: this list keeps the account with id 0, which the basic list
    // leaves out.
    ASSERT_EQ(body.size(), 4);
    // ALPHA has no bank data, so its detail cell is empty, and the phones are parted by a line
    // break where the basic list has a comma.
    EXPECT_EQ(body[0], (QStringList{"ALPHA", "", "p1\np2", "9800000001"}));
    // BETA's branch is empty and leaves no blank line between RING ROAD and the IFSC. The row is
    // cut to three cells because its SMS number is 0.
    EXPECT_EQ(body[1].mid(0, 3), (QStringList{"BETA", "SBI\nRING ROAD\nSBIN0001", "p1"}));
    EXPECT_EQ(body[2].value(0), QStringLiteral("CASH"));   // id 0
}

TEST_F(AccountLists, AddressBookAndCreditLimits)
{
    auto s = printScreen();
    // If it were heeded, BETA would be missing from both lists, as its invoice lies outside the
    // year.
    s->tick(QStringLiteral("chkblanklf"))->setChecked(true);   // ignored by both
    Workbook w = make(s.get(), List::AddressBook);
    EXPECT_EQ(w.headings().size(), 19);
    QVector<QStringList> body = w.body();
    ASSERT_EQ(body.size(), 3);
    EXPECT_EQ(body[1].value(1), QStringLiteral("B1\n\nB3"));   // both breaks, also around an empty line
    // Columns 16 to 19 show the names behind the ids of schedule, group, transport and courier.
    EXPECT_EQ(body[0].mid(15, 4), (QStringList{"SUNDRY DEBTORS", "GROUP G", "VRL", "DTDC"}));
    // BETA's ids are 0 and match no master row, which gives the "--er--" mark. The courier column
    // shows the account's own courier text instead.
    EXPECT_EQ(body[1].mid(15, 4), (QStringList{"--er--", "--er--", "--er--", "BY HAND"}));
    EXPECT_EQ(body[1].value(9), QString());   // SMS 0

    w = make(s.get(), List::CreditLimit);
    EXPECT_EQ(w.headings().size(), 18);
    // The line break and the blanks around it belong to the heading.
    EXPECT_EQ(w.headings().value(14), QStringLiteral("CR.LIMIT \n Y/N"));
    body = w.body();
    ASSERT_EQ(body.size(), 3);
    // The cells hold the plain number with four decimals. The two decimals seen in print come from
    // the number style, which the PDF test further down checks.
    EXPECT_EQ(body[0].mid(14, 4), (QStringList{"YES", "50000.0000", "YES", "30.0000"}));
    // BETA has both switches and both amounts at 0: the switches print as NO, the amounts as empty
    // cells.
    EXPECT_EQ(body[1].mid(14, 4), (QStringList{"NO", "", "NO", ""}));
}

// ---- As the reader sees the lists: the PDF of what the application opens ------------------

const QString kLongName = QStringLiteral("SHREE RAMKRISHNA SYNTHETICS AND SILK MILLS PVT. LTD.");   // 52 characters
const QString kGujarati = QStringLiteral("શ્રી અંબિકા સિલ્ક મિલ્સ");
const QString kDevanagari = QStringLiteral("श्री गणेश टेक्सटाइल्स");

// Adds realistic accounts to the base ones and checks the lists in print, where column widths,
// fonts and page breaks show. Its tests need a working PDF conversion on the machine.
class PrintedLists : public AccountLists {
protected:
    void SetUp() override
    {
        AccountLists::SetUp();
        // Long enough to show whether the page heading cuts or wraps the name; the bank-detail
        // test looks for it whole.
        ctx().compname = QStringLiteral("DEEPAK SILK MILLS PRIVATE LIMITED");
        // These accounts come on top of those of the base fixture, so seven stand in mas. The
        // names pass through sqlq() to become quoted SQL literals.
        ok(QStringLiteral("INSERT INTO mas (id, name, add1, add2, city, phone1, phone2, smsno, gstin, pan, bank, badd, branch, ifsc, "
                          "crlimit, lmtvalid, `lock`, id_msch) VALUES "
                          "(30, %1, 'PLOT 12, ROAD NO. 8', 'UDHNA UDYOG NAGAR', 'SURAT', '0261-2345678', '9824012345', 9898012345, "
                          "'24AABCS1234K1Z5', 'AABCS1234K', 'STATE BANK OF INDIA', 'RING ROAD, SURAT', 'TEXTILE MARKET', 'SBIN0001234', "
                          "12345678.90, 1, 0, 1), "
                          "(31, %2, 'NEW CLOTH MARKET', '', 'AHMEDABAD', '079-22123456', '', 9427012345, '24AAAFA1234B1Z2', "
                          "'AAAFA1234B', 'BANK OF BARODA', 'RELIEF ROAD', '', 'BARB0RELIEF', 250000, 1, 0, 1), "
                          "(32, %3, 'SADAR BAZAR', '', 'DELHI', '011-23456789', '', 0, '', '', '', '', '', '', 0, 0, 0, 1)")
               .arg(sqlq(kLongName), sqlq(kGujarati), sqlq(kDevanagari)));
    }
    // The list made, the file the application was given converted to PDF and read back; the
    // first page photographed when ZAV_SCREENSHOT_DIR names a folder.
    zavtest::PdfFacts printed(masacclist_prn* s, List l, const char* shot)
    {
        QString file;
        EXPECT_TRUE(s->makeList(l, &file));
        // Guards the last() below, which must not be called on an empty list. The failure itself
        // has already been recorded when makeList returned false.
        if (file.isEmpty() || responder.opened().isEmpty()) return {};
        // The path handed to the application is converted, not the one makeList returned, so the
        // check covers what the user would see open.
        const QString opened = responder.opened().last();
        // The PDF goes beside the workbook under the name of the shot, so each caller needs a name
        // of its own.
        const QString pdf = QFileInfo(file).dir().filePath(QString::fromLatin1(shot) + QStringLiteral(".pdf"));
        QString why;
        EXPECT_TRUE(xlConvertToPdf(opened, pdf, &why)) << why.toStdString();
        const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
        // The exit code of pdftoppm is not looked at, so a missing tool costs the picture but does
        // not fail the test.
        if (!dir.isEmpty())
            QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                          QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                                          QStringLiteral("-singlefile"), pdf, dir + u'/' + QString::fromLatin1(shot)});
        return zavtest::readPdf(pdf);
    }
};

// The basic list asks for fitted columns: the 52-character name stands whole in its column,
// phones and SMS numbers apart, and the file keeps the fitted widths.
TEST_F(PrintedLists, FittedAccountListShowsTheLongestNameWhole)
{
    auto s = printScreen();
    const zavtest::PdfFacts pdf = printed(s.get(), List::Basic, "accountlist-fitted");
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    // Whole on one line of its column.
    EXPECT_TRUE(pdf.text.contains(QRegularExpression(QStringLiteral("^ *") + QRegularExpression::escape(kLongName) + QStringLiteral("( {2,}| *$)"),
                                                     QRegularExpression::MultilineOption)))
        << pdf.text.left(3000).toStdString();
    // The comma joins the two phones without a blank, and at least one blank must part them from
    // the SMS number. Columns too narrow for their text would break this line.
    EXPECT_TRUE(pdf.text.contains(QRegularExpression(QStringLiteral("0261-2345678,9824012345 +9898012345"))))
        << pdf.text.toStdString();
}

// The bank-detail list: landscape pages, the bank details one to a line, the company name
// whole, the heading rows and the footer on every page.
TEST_F(PrintedLists, BankDetailListPrintsLandscapeWithItsDetailsOnLines)
{
    // Enough parties for a second page.
    ok("INSERT INTO mas (name, city, phone1, phone2, bank, badd, branch, ifsc) WITH RECURSIVE n(i) AS "
       "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) SELECT CONCAT('WEAVER ', LPAD(i, 2, '0')), 'SURAT', "
       "'0261-2400000', '9825000000', 'UNION BANK OF INDIA', 'SALABATPURA', 'SURAT MAIN', 'UBIN0531111' FROM n");
    auto s = printScreen();
    s->tick(QStringLiteral("chkbank"))->setChecked(true);
    const zavtest::PdfFacts pdf = printed(s.get(), s->viewList(), "bankdetail-landscape");
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    EXPECT_TRUE(pdf.landscape);
    // The forty weavers alone take four bank lines each, 160 lines in all. The exact page count
    // depends on the fonts at hand, so only a minimum is asked.
    ASSERT_GE(pdf.pages, 2);
    // One whole match per page: a name that was cut or wrapped on some page would make the count
    // fall short.
    EXPECT_EQ(pdf.text.count(QStringLiteral("DEEPAK SILK MILLS PRIVATE LIMITED")), pdf.pages);
    EXPECT_EQ(pdf.text.count(QRegularExpression(QStringLiteral("PARTY +BANK DETAIL +PHONE NOS +SMS NO"))), pdf.pages);
    EXPECT_TRUE(pdf.text.contains(QStringLiteral("-:-:-:-:-:-:- Page 2 -:-:-:-:-:-:-")));
    // The party's name wraps in its 250 points; the bank, its address, branch and IFSC each on
    // a line of their own, the two phones likewise.
    EXPECT_TRUE(pdf.text.contains(QRegularExpression(QStringLiteral(
        "STATE BANK OF INDIA +0261-2345678 +9898012345 *\\n[^\\n]*RING ROAD, SURAT +9824012345 *\\n +TEXTILE MARKET *\\n +SBIN0001234\\n"))))
        << pdf.text.left(3000).toStdString();
    // This is what a lost line break would give: "STATE BANK OF INDIA" running straight into "RING
    // ROAD, SURAT".
    EXPECT_FALSE(pdf.text.contains(QStringLiteral("INDIARING")));
}

// Gujarati and Devanagari names print in fonts of their scripts, not as boxes.
TEST_F(PrintedLists, GujaratiAndDevanagariNamesPrintInTheirScripts)
{
    auto s = printScreen();
    const zavtest::PdfFacts pdf = printed(s.get(), List::Basic, "accountlist-scripts");
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    // Looks for the script's name inside the font names, ignoring case. It therefore needs
    // installed fonts that carry the script in their name.
    auto hasFont = [&](const char* script) {
        return std::any_of(pdf.fonts.cbegin(), pdf.fonts.cend(),
                           [script](const QString& f) { return f.contains(QLatin1String(script), Qt::CaseInsensitive); });
    };
    EXPECT_TRUE(hasFont("Gujarati")) << pdf.fonts.join(u' ').toStdString();
    EXPECT_TRUE(hasFont("Devanagari")) << pdf.fonts.join(u' ').toStdString();
    // The city of the party with the Gujarati name, which shows that its row was printed at all.
    EXPECT_TRUE(pdf.text.contains(QStringLiteral("AHMEDABAD")));
}

// Amounts: the credit limits right-aligned in their column, as the list's number style shows
// them (two decimals, no grouping), up to 1,23,45,678.90.
TEST_F(PrintedLists, CreditLimitsAreRightAligned)
{
    auto s = printScreen();
    const zavtest::PdfFacts pdf = printed(s.get(), List::CreditLimit, "creditlimit-amounts");
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    const QStringList lines = pdf.text.split(u'\n');
    // Start and end column of each amount on its line: right-aligned amounts end together
    // (pdftotext places proportional text within a column or two) and start apart.
    auto span = [&](const QString& amount) {
        // The look-behind keeps a small amount from being found inside a larger one: 50000.00 is
        // also the tail of 250000.00, but there a digit stands before it. The look-ahead refuses
        // an amount followed by further digits.
        const QRegularExpression whole(QStringLiteral("(?<![\\d.,])") + QRegularExpression::escape(amount) + QStringLiteral("(?![\\d])"));
        for (const QString& l : lines)
            if (const QRegularExpressionMatch m = whole.match(l); m.hasMatch()) return std::pair(m.capturedStart(), m.capturedEnd());
        // -1 stands for an amount that was not found; the ASSERT_GT checks below stop the test on
        // it before any positions are compared.
        return std::pair(qsizetype(-1), qsizetype(-1));
    };
    // The first two limits belong to the accounts added by this fixture, the third to ALPHA of the
    // base fixture.
    const auto big = span(QStringLiteral("12345678.90")), mid = span(QStringLiteral("250000.00")), alpha = span(QStringLiteral("50000.00"));
    ASSERT_GT(big.first, 0) << pdf.text.toStdString();
    ASSERT_GT(mid.first, 0);
    ASSERT_GT(alpha.first, 0);
    EXPECT_LE(std::abs(mid.second - big.second), 2);
    EXPECT_LE(std::abs(alpha.second - big.second), 2);
    // 12345678.90 has 11 characters and 50000.00 has 8, so with equal ends the shorter one starts
    // 3 columns later. Left-aligned amounts would start together; asking for 2 leaves a column of
    // slack.
    EXPECT_GE(alpha.first - big.first, 2);
}

TEST_F(AccountLists, NoRowsMakesNoWorkbook)
{
    auto s = printScreen();
    // ALPHA is the only locked account and is in SURAT, so together with the city PUNE nothing is
    // left.
    s->option(QStringLiteral("optlocked"))->setChecked(true);
    s->tick(QStringLiteral("chkcitywise"))->setChecked(true);
    s->cityList()->setSeleval(2);   // PUNE has no locked account
    // A report folder of its own, so that tests running beside this one cannot touch what it counts.
    QTemporaryDir own;
    // Kept so that it can be put back right after the call. The checks come later because an
    // ASSERT that fails leaves the test at once, and the context would then point to a folder that
    // is deleted with it.
    const QString progdir = ctx().progdir;
    ctx().progdir = own.path();
    // Filled beforehand, so that finding it empty afterwards proves makeList cleared it.
    QString file = QStringLiteral("x");
    const bool made = s->makeList(List::Basic, &file);
    ctx().progdir = progdir;
    EXPECT_FALSE(made);
    EXPECT_TRUE(file.isEmpty());
    // A folder that does not exist also lists as empty, so this holds whether or not the report
    // folder was created.
    EXPECT_TRUE(QDir(own.filePath(QStringLiteral("excel"))).entryList(QDir::Files).isEmpty());
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().text, QStringLiteral("No Transaction Found"));
    EXPECT_EQ(responder.shown().last().title, QStringLiteral("ZAV:Error"));
    EXPECT_EQ(responder.shown().last().icon, msg::Icon::Error);
}

TEST_F(AccountLists, MasterPrintOnScreen)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    auto s = printScreen();
    s->tick(QStringLiteral("chkblanklf"))->setChecked(true);
    // isVisible() is meaningful only once the window is on screen, so the wait comes before the
    // check.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.get()));
    EXPECT_TRUE(s->option(QStringLiteral("optfolio1"))->isVisible());   // the folio choice shows with its tick
    if (!dir.isEmpty()) {
        // Gives pending painting time to finish before the picture is taken.
        QTest::qWait(300);
        EXPECT_TRUE(s->grab().save(dir + QStringLiteral("/master-print.png")));
    }
    s->exitScreen();
}

// ---- Stickers ----------------------------------------------------------------------------------

class Stickers : public AccountLists {
protected:
    // The accounts must be in the table before show(), which reads them once. The two RAMs share
    // name and city but have separate ids, which the numbering and Add All checks need.
    void SetUp() override
    {
        AccountLists::SetUp();
        // RAM twice in SURAT (two accounts), and twenty more accounts.
        ok("INSERT INTO mas (id, name, add1, city, disct, pin, sadd1, scity, spin) VALUES "
           "(20, 'RAM', 'R1', 'SURAT', 'SURAT', '395003', 'GODOWN', 'UDHNA', '394210'), (21, 'RAM', 'R2', 'SURAT', '', '', '', '', ''), "
           "(22, 'SHYAM', 'S1', 'PUNE', 'HAVELI', '411001', '', '', '')");
        ok("INSERT INTO mas (name, city) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
           "SELECT CONCAT('PARTY ', LPAD(i, 2, '0')), 'VAPI' FROM n");
        // A null screen stops here: after a fatal failure in SetUp, GoogleTest does not run the
        // test body.
        s = build<masacc_sticker>(QStringLiteral("masacc_sticker"));
        ASSERT_TRUE(s);
        s->show();   // fetches the accounts
        s->applyFilter();
    }
    // Highlights the account once and adds it the given number of times. The ASSERT leaves only
    // this helper, so the calling test goes on after a failed choice.
    void add(qint64 id, int times = 1)
    {
        ASSERT_TRUE(s->chooseCandidate(id)) << id;
        for (int i = 0; i < times; ++i) s->addSelected();
    }
    // The sticker numbers in the order of the selection. Records count from 1, hence the loop
    // bounds.
    QStringList numbers()
    {
        QStringList out;
        ResultSet* r = rs(QStringLiteral("masselected"));
        for (int rec = 1; rec <= r->rowCount(); ++rec) out << r->valueAt(rec, QStringLiteral("cnt")).toString();
        return out;
    }
    // removeSelected() takes out the highlighted row, so a row is highlighted before each call.
    // The loop ends only if each call does remove one.
    void clearSelected()
    {
        while (rs(QStringLiteral("masselected"))->rowCount() > 0) {
            s->selectedList()->setCurrentRow(0);
            s->removeSelected();
        }
    }
    std::unique_ptr<masacc_sticker> s;
};

TEST_F(Stickers, NumbersAndCountLine)
{
    // Before the first sticker the line is a bare dot; once stickers have been chosen and removed
    // it shows zeros instead.
    EXPECT_EQ(s->countLine(), QStringLiteral("."));
    EXPECT_EQ(rs(QStringLiteral("masfilterlist"))->rowCount(), 26);   // every account but the one with id 0
    add(20, 3);
    EXPECT_EQ(numbers(), (QStringList{"1", "2", "3"}));
    // A page holds 16 stickers, and the second figure is the room on the pages begun: 3 stickers
    // need one page, so 3/16.
    EXPECT_EQ(s->countLine(), QStringLiteral("Selected 3/16 in Page(s) 1"));
    EXPECT_EQ(s->candidates()->currentRecord(), 24);   // after ALPHA, BETA, GAMMA and PARTY 01 to 20: RAM stays highlighted
    clearSelected();
    EXPECT_EQ(s->countLine(), QStringLiteral("Selected 0/0 in Page(s) 0"));
    add(20);
    add(22);
    add(20);
    // The number goes on only from an equal name directly before it. SHYAM between the two RAMs
    // makes the second RAM start at 1 again.
    EXPECT_EQ(numbers(), (QStringList{"1", "1", "1"}));
    clearSelected();
    add(20);
    add(21);
    // Accounts 20 and 21 are different but share the name RAM, so the numbering goes by name and
    // not by id.
    EXPECT_EQ(numbers(), (QStringList{"1", "2"}));

    // Add All skips the ids already chosen: 26 accounts, two of them selected.
    s->addAll();
    EXPECT_EQ(rs(QStringLiteral("masselected"))->rowCount(), 26);
    // 26 stickers need two pages of 16, which gives room for 32.
    EXPECT_EQ(s->countLine(), QStringLiteral("Selected 26/32 in Page(s) 2"));
    while (rs(QStringLiteral("masselected"))->rowCount() > 17) s->removeSelected();   // the highlighted row is the last
    // The page count rounds up: the 17th sticker holds the second page open, and removing it
    // leaves exactly one full page.
    EXPECT_EQ(s->countLine(), QStringLiteral("Selected 17/32 in Page(s) 2"));
    s->removeSelected();
    EXPECT_EQ(s->countLine(), QStringLiteral("Selected 16/16 in Page(s) 1"));
}

TEST_F(Stickers, SecondAddressAndFilters)
{
    add(20);
    // The tick works at the moment of adding: the first sticker keeps R1, and the second takes the
    // GODOWN address of the same account.
    s->tick(QStringLiteral("chksecond"))->setChecked(true);
    add(20);
    s->tick(QStringLiteral("chksecond"))->setChecked(false);
    ResultSet* sel = rs(QStringLiteral("masselected"));
    EXPECT_EQ(sel->valueAt(1, QStringLiteral("add1")).toString(), QStringLiteral("R1"));
    EXPECT_EQ(sel->valueAt(2, QStringLiteral("add1")).toString(), QStringLiteral("GODOWN"));
    EXPECT_EQ(sel->valueAt(2, QStringLiteral("city")).toString(), QStringLiteral("UDHNA"));
    s->addAll();
    // Account 20 stands there twice and the other 25 accounts once: 2 + 25 = 27.
    EXPECT_EQ(sel->rowCount(), 27);   // account 20 is not added again

    // The city filter compares whole names; the further filter narrows what later filters find.
    s->tick(QStringLiteral("chkcitywise"))->setChecked(true);
    s->filterList(QStringLiteral("lstcity"))->setSeleval(1);
    s->applyFilter();
    EXPECT_EQ(rs(QStringLiteral("masfilterlist"))->rowCount(), 4);   // ALPHA, GAMMA and the two RAM
    // Set up before moreFilters(), because that call opens a modal dialog and does not return
    // until it is closed.
    zavtest::whenModal<masacc_sticker_filter>([](masacc_sticker_filter* f) {
        // Typed in small letters yet expected to find RAM, so case does not matter. Both RAMs
        // match the name, but only account 20 has a PIN that starts with 395.
        f->namePart()->setText(QStringLiteral("ra"));
        f->pinStart()->setText(QStringLiteral("395"));
        f->apply();
    });
    s->moreFilters();
    ASSERT_EQ(rs(QStringLiteral("masfilterlist"))->rowCount(), 1);
    EXPECT_EQ(rs(QStringLiteral("masfilterlist"))->valueAt(1, QStringLiteral("name")).toString(), QStringLiteral("RAM"));
    s->tick(QStringLiteral("chkcitywise"))->setChecked(false);
    s->applyFilter();
    // Without the city tick the list would be back at 26 accounts if the further filter had been
    // forgotten.
    EXPECT_EQ(rs(QStringLiteral("masfilterlist"))->rowCount(), 1);
    EXPECT_EQ(sel->rowCount(), 27);   // the stickers stay
}

TEST_F(Stickers, GraphicAndDosPrinting)
{
    // Goes round the accounts 20, 21 and 22 to make 20 stickers, 4 more than one page holds.
    for (int i = 0; i < 20; ++i) add(20 + i % 3);
    ASSERT_TRUE(s->printStickers());
    ASSERT_FALSE(responder.shown().isEmpty());
    // The text of this entry is the path of the PDF that was printed.
    const msg::Shown printed = responder.shown().last();
    EXPECT_EQ(printed.kind, QStringLiteral("printpages"));
    QFile pdf(printed.text);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // The character after "/Page" is part of each pattern, because the page tree's own "/Type
    // /Pages" would otherwise be counted as a page.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page>") +
                  bytes.count("/Type /Page "),
              2);

    EXPECT_FALSE(s->viewButton()->isHidden());
    s->dosOption()->setChecked(true);
    EXPECT_TRUE(s->viewButton()->isHidden());
    clearSelected();
    EXPECT_FALSE(s->printStickers());   // no rows: nothing happens
    add(20);
    add(22);
    // Removed first, so that the text read below can only come from this print run.
    QFile::remove(ctx().progFile(QStringLiteral("dmpout.prn")));
    s->printStickers();   // no printer queue here: the text stays in dmpout.prn
    QFile f(ctx().progFile(QStringLiteral("dmpout.prn")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The literals are split after \x1b because E and F are hex digits and would be taken into the
    // escape. ESC @ resets the printer, ESC E and ESC F switch bold on and off. Each sticker fills
    // nine lines, whatever it holds. RAM has no DIST line, as its district is the same as its
    // city; SHYAM's HAVELI differs from PUNE and is printed.
    const QByteArray golden("\x1b@"
                            "\x1b" "ERAM\x1b" "F\r\nR1\r\nSURAT - 395003\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
                            "\x1b" "ESHYAM\x1b" "F\r\nS1\r\nPUNE - 411001\r\nDIST: HAVELI\r\n\r\n\r\n\r\n\r\n\r\n");
    EXPECT_EQ(f.readAll(), golden);
}

TEST_F(Stickers, SelectedRowsOnScreen)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    s->resize(1280, 640);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.get()));
    add(20, 2);
    add(22);
    add(10);
    EXPECT_EQ(s->selectedList()->model()->rowCount(), 4);
    // The highlight follows the row added last; rows count from 0 here.
    EXPECT_EQ(s->selectedList()->currentRow(), 3);
    if (!dir.isEmpty()) {
        QTest::qWait(300);
        EXPECT_TRUE(s->grab().save(dir + QStringLiteral("/sticker-printing.png")));
    }
    s->exitScreen();
}

// ---- Bulk update -------------------------------------------------------------------------------

class BulkUpdate : public AccountLists {
protected:
    // The update of BETA must come before show(), as the screen edits a copy fetched at that
    // point. phone3 is set so that a save which touches more than the edited columns is noticed.
    void SetUp() override
    {
        AccountLists::SetUp();
        ok("UPDATE mas SET disct = 'D', pstate = 'GUJARAT', trdisc = 1, phone3 = 'KEEP' WHERE id = 11");
        u = build<masacclistupd>(QStringLiteral("masacclistupd"));
        ASSERT_TRUE(u);
        u->show();   // fetches the copy
    }
    // Writes through the model as the cell editor would, so only the screen's copy changes until
    // the row is saved. Columns used here: 1 and 2 for the first address lines, 4 for the city and
    // 7 for trdisc.
    void type(int row, int col, const QString& text)
    {
        QAbstractItemModel* m = u->grid()->model();
        ASSERT_TRUE(m->setData(m->index(row, col), text)) << row << ',' << col;
    }
    // Sends the signal of the button in column 8, so the save takes the same way as a click,
    // including the move to the next row.
    void save(int row) { emit u->grid()->buttonClicked(row, 8); }
    // Empty fields keep their place between the bars, but CONCAT_WS leaves out NULL ones, which
    // would shift the rest to the left.
    QString row(qint64 id)
    {
        return text(QStringLiteral("SELECT CONCAT_WS('|', add1, add2, add3, city, disct, pstate, trdisc, phone3) FROM mas WHERE id = %1")
                        .arg(id));
    }
    std::unique_ptr<masacclistupd> u;
};

TEST_F(BulkUpdate, SavesTheRowAsTypedAndMovesOn)
{
    // Rows by name: ALPHA, BETA, CASH, GAMMA.
    ASSERT_EQ(u->grid()->model()->rowCount(), 4);
    // The name in column 0 is there for orientation and cannot be edited.
    EXPECT_FALSE(u->grid()->model()->flags(u->grid()->model()->index(0, 0)) & Qt::ItemIsEditable);
    // An apostrophe, double quotes and a backslash must reach the table unchanged, so the value
    // has to be escaped in the SQL. The blanks at both ends are trimmed.
    type(1, 1, QStringLiteral("  O'Brien \"Lane\" \\2  "));
    type(1, 4, QStringLiteral(" MUMBAI "));
    type(1, 7, QStringLiteral("5.5"));
    type(0, 1, QStringLiteral("NOT SAVED"));
    ResultSet* r = rs(QStringLiteral("masDetails"));
    // Records count from 1 and grid rows from 0, so record 2 is row 1, BETA.
    r->go(2);
    EXPECT_TRUE(masacclistupd::updateSql(r).contains(QStringLiteral("trdisc = 5.50")));
    save(1);
    EXPECT_EQ(row(11), QStringLiteral("O'Brien \"Lane\" \\2||B3|MUMBAI|D|GUJARAT|5.50|KEEP"));
    EXPECT_EQ(text("SELECT add1 FROM mas WHERE id = 10"), QStringLiteral(" A1 "));   // the unsaved row
    // After a save the cursor goes to the first address column of the next row, ready for typing.
    EXPECT_EQ(u->grid()->currentRow(), 2);
    EXPECT_EQ(u->grid()->currentColumn(), 1);

    // The lookup moves without saving; the last row's save leaves no current row.
    type(2, 2, QStringLiteral("LEFT"));
    ASSERT_TRUE(u->gotoAccount(12));
    EXPECT_EQ(u->grid()->currentRow(), 3);
    // Row 2 is CASH, the account with id 0. The text typed there stays out of the table, as
    // leaving a row does not save it.
    EXPECT_EQ(text("SELECT add2 FROM mas WHERE id = 0"), QString());
    save(3);
    EXPECT_EQ(u->grid()->currentRow(), -1);
}

TEST_F(BulkUpdate, RefusedRightsAndRefusedUpdatesSaveNothing)
{
    // Granted after the screen was opened and still in force, so the right is looked up when
    // saving.
    grant(ramesh, QStringLiteral("amas"), 5);   // view only
    type(1, 1, QStringLiteral("CHANGED"));
    // Queued before the save, as the question is answered from this queue while saveRow() runs.
    responder.push(msg::Answer::No);   // "Get Authorization ?"
    EXPECT_FALSE(u->saveRow(1));
    EXPECT_TRUE(responder.sawText(QStringLiteral("Get Authorization ?")));
    EXPECT_EQ(text("SELECT add1 FROM mas WHERE id = 11"), QStringLiteral("B1"));

    grant(ramesh, QStringLiteral("amas"), 1);
    // With the right granted, the save gets as far as the database. The trigger then refuses it,
    // but only for the text typed into row 1.
    ok("CREATE TRIGGER mas_refuse BEFORE UPDATE ON mas FOR EACH ROW "
       "BEGIN IF NEW.add1 = 'CHANGED' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    // Drops the boxes of the first attempt, so that the last one below belongs to this save.
    responder.clear();
    u->grid()->setCurrentRow(1);
    save(1);
    // Dropped before the checks, because an ASSERT that fails would leave the trigger on the table
    // for later tests.
    ok("DROP TRIGGER mas_refuse");
    ASSERT_FALSE(responder.shown().isEmpty());
    const msg::Shown box = responder.shown().last();
    EXPECT_EQ(box.text, QStringLiteral("Error Updating Record"));
    EXPECT_EQ(box.title, QStringLiteral("ZAV:Alert"));
    EXPECT_EQ(box.icon, msg::Icon::Error);
    // A failed save does not move on, and the typed text stays in the copy, so the user can
    // correct it and try again.
    EXPECT_EQ(u->grid()->currentRow(), 1);
    EXPECT_EQ(rs(QStringLiteral("masDetails"))->valueAt(2, QStringLiteral("add1")).toString(), QStringLiteral("CHANGED"));
    EXPECT_EQ(text("SELECT add1 FROM mas WHERE id = 11"), QStringLiteral("B1"));
}

TEST_F(BulkUpdate, ReachedByMenuIdOnly)
{
    const DispatchRow* d = dispatchRow(QStringLiteral("masacclistupd"));
    // Fatal, because the row is dereferenced in the next line.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(dispatchScreen(*d), QStringLiteral("forms\\masters\\masacclistupd"));
    EXPECT_TRUE(hasScreen(QStringLiteral("forms\\masters\\masacclistupd")));
}

} // namespace
