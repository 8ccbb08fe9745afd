// The book report menu and the cash and bank book reports on the real server: the menu's
// buttons and hand-over values, the financial book checked by hand in both outputs, the
// registers, the daily and monthly balances, the cash entries above a limit, and refused reads.
#include "accrscreens.h"
#include "book_daily_mon_bal.h"
#include "book_daily_slip_bal.h"
#include "branchselect.h"
#include "clist.h"
#include "csh20000.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "finbkslc.h"
#include "finbook.h"
#include "handover.h"
#include "jcbbuk.h"
#include "jrprpt.h"
#include "lbl.h"
#include "mygrid.h"
#include "recpaycnt.h"
#include "recpayreg.h"
#include "registry.h"
#include "resultset.h"
#include "pdfcheck.h"
#include "screens.h"
#include "sqltext.h"
#include "testdb.h"
#include "txt.h"
#include "xlobj.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

namespace {

// Converts byte by byte as Latin-1, so the literals passed in have to stay plain ASCII; a
// multi-byte character would turn into several characters and no longer match what a screen shows.
QString Q(const char* s) { return QString::fromLatin1(s); }

// The values are the ids of the mbook rows that BookReports::SetUp inserts, so an insert there and
// this list have to change together. Each book's own account in mas is its id plus 100: 101, 102
// and 103.
enum : qint64 { BANK = 1, CASH = 2, SBI = 3 };

// One book row; the columns a test leaves alone keep these values.
struct Row {
    // The one member without a default, so a test has to name it. Designated initializers must
    // follow the order of declaration, which means a new member has to go where the existing calls
    // still compile.
    qint64 uid;
    qint64 book = CASH;
    qint64 branch = 1;
    // Dates are written as yyyymmdd text and reach the SQL unchanged.
    const char* date = "20240410";
    qint64 account = 1;
    // Amounts are text so that the server gets the exact decimal digits, with no rounding through
    // a double. The sign gives the side: "1000" is money received into the book, "-1000" is money
    // paid out of it.
    const char* amt = "0";
    qint64 dvn = 0;
    // The number the reports group and filter by. Zero means the row has no number, and grouping
    // then treats all such rows as one group.
    qint64 vn = 0;
    const char* disc = "0";
    const char* intrs = "0";
    const char* commi = "0";
    // The texts are plain pointers that add() reads while building its statement, so a caller that
    // builds a narration in a QByteArray has to keep that array alive until add() returns.
    const char* desa = "";
    const char* desb = "";
    const char* chqref = "";
};

// A written workbook as lines "cell|cell|..." (numbers with two decimals, trailing empty cells
// dropped), the file removed.
QStringList readWorkbook(const QString& path)
{
    QStringList out;
    QFile f(path);
    // The reason comes back as a line of its own, so a comparison with the expected lines fails
    // and shows why instead of showing an empty list.
    if (!f.open(QIODevice::ReadOnly)) return {Q("no workbook")};
    QXmlStreamReader x(&f);
    QVector<QStringList> rows;
    int col = 0;
    while (!x.atEnd()) {
        // Malformed XML also ends this loop, because the reader reports atEnd() after an error;
        // the rows read up to that point are still returned.
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        if (x.name() == u"Row") {
            rows.append(QStringList());
            col = 0;
        } else if (x.name() == u"Cell") {
            const QString index = x.attributes().value(QStringLiteral("ss:Index")).toString();
            // Cells count from 1, and a cell with ss:Index jumps ahead to that column. After a
            // cell in column 1, an index of 4 sets col to 4, and the padding below fills columns 2
            // and 3 with empty texts so the positions in the joined line stay right.
            col = index.isEmpty() ? col + 1 : index.toInt();
        } else if (x.name() == u"Data" && !rows.isEmpty()) {
            const bool number = x.attributes().value(QStringLiteral("ss:Type")) == u"Number";
            QString v = x.readElementText();
            // Numbers are brought to one form, so "10000" and "10000.00" in the file both read as
            // 10000.00 and the expected lines need not follow the writer's number format.
            if (number) v = Decimal::fromString(v).toString(2);
            QStringList& r = rows.last();
            while (r.size() < col) r << QString();
            while (v.endsWith(u' ')) v.chop(1);     // leading blanks are part of some titles
            r[col - 1] = v;
        }
    }
    f.close();
    // Removing the file right after reading lets the next report of the same test be found as the
    // single workbook in the folder.
    QFile::remove(path);
    // The loop works on copies, since it shortens each row. A row left without any text is dropped
    // altogether, so an index into the result is not the row number of the sheet.
    for (QStringList r : rows) {
        while (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
        if (!r.isEmpty()) out << r.join(u'|');
    }
    return out;
}

// What a reader sees of the report last handed to the spreadsheet application: its PDF.
zavtest::PdfFacts printedPdf(const QString& opened, const QString& pdf)
{
    // A failed conversion is handed back in the error field, so a caller can assert on ok and
    // print the reason in the same place as for a PDF that could not be read.
    QString why;
    if (!xlConvertToPdf(opened, pdf, &why)) {
        zavtest::PdfFacts f;
        f.error = why;
        return f;
    }
    return zavtest::readPdf(pdf);
}

// Exactly 100 characters, which the day book test asserts. The bank book test stores its first 60
// characters in two texts of 30, while the day book test stores the whole text in desa. It ends in
// CITY, so counting that word in a PDF counts the narrations that were printed to their end.
const char* const kBusyNarration = "BEING GOODS SOLD VIDE BILL NO GST/23-24/1001 DATED 05/04/2024 THROUGH AGENT RAMESHBHAI OF SURAT CITY";
// Its words as a wrapped cell shows them: a line may break after a hyphen.
QString busyNarrationWords() { return QString::fromLatin1(kBusyNarration).replace(u'-', QStringLiteral("- ")); }

// Common base of the report tests: a small master of parties and books, a temporary program folder
// that receives every output, and helpers that read the output back. Opening balances are not
// inserted here, because tmas is emptied and each test or derived fixture adds the openings it
// needs.
class BookReports : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Taken before the copy below can fail. An ASSERT ends SetUp early but TearDown still
        // runs, and it needs the real folder to put back.
        keep = ctx().progdir;
        // The workbooks are written below progdir, so the style file has to be in the temporary
        // folder before progdir is pointed there. A file left by one test is therefore not seen by
        // the next one.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZAV_BIN_DIR "/xmlstyle.ddd"), dir.filePath(Q("xmlstyle.ddd"))));
        ctx().progdir = dir.path();
        registerAccrScreens();
        // The tables are emptied first because the inserts below use fixed ids. With tmas empty, a
        // book's opening is zero until a test inserts one.
        for (const char* t : {"mas", "mbook", "mbrnch", "tcbl", "tmas"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Parties 1 and 2 have id_mbook 0. Accounts 101 to 103 point back at their books through
        // id_mbook, and this is how an entry against cash or a bank differs from an entry against
        // a party.
        ok("INSERT INTO mas (id, name, add1, add2, city, id_mbook) VALUES (1,'ANAND TEXTILES','RING ROAD','NEAR STATION','SURAT',0),"
           "(2,'BHARAT SUPPLY','','','MUMBAI',0),(20,'DISCOUNT','','','',0),(25,'BANK COMMISSION','','','',0),"
           "(101,'HDFC BANK','','','',1),(102,'CASH','','','',2),(103,'SBI BANK','','','',3)");
        // Book 3 is inactive, which the menu test uses to show that inactive books are still
        // offered. The book column (BBK or CBK) and the type (B or C) are the same values the menu
        // receives as bksub and bk1.
        ok("INSERT INTO mbook (id, name, type, book, id_mas, booklock, inactive) VALUES (1,'HDFC BANK','B','BBK',101,'',0),"
           "(2,'CASH BOOK','C','CBK',102,'',0),(3,'SBI BANK','B','BBK',103,'',1)");
        ok("INSERT INTO mbrnch (id, name) VALUES (1,'MAIN'),(2,'SECOND')");
        // The accounts named for discount and commission are rows 20 and 25 of the master above; a
        // report prints their names, such as BANK COMMISSION, for the split-off amounts. A setting
        // of 0 names no account.
        setSetting(Q("cddisc"), SettingValue::account(20));
        setSetting(Q("cdcomm"), SettingValue::account(25));
        setSetting(Q("cshsls"), SettingValue::account(0));
        setSetting(Q("cshpur"), SettingValue::account(0));
        // A test that prints the company's address sets it for itself only.
        for (const char* name : {"compadd1", "compadd2", "compcity"}) setSetting(Q(name), SettingValue::text(QString()));
        ctx().branchcode = Q("1");
        // The financial year gives the screens their first date range, 01/04/2024 to 31/03/2025,
        // which several tests check in the printed period line.
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        // 2 together with branch code -99 means every branch; 1 together with a branch's id means
        // that branch alone. Tests that need one branch change both values before they create the
        // screen.
        ctx().rpt_branchwise = 2;
        ctx().rpt_branchcode = -99;
        ctx().compname = Q("ZAV TEST MILLS");
    }
    void TearDown() override
    {
        // Put back before the base class cleans up, because the temporary folder is deleted with
        // the fixture and the context lives on after this test.
        ctx().progdir = keep;
        DbTest::TearDown();
    }
    // Inserts the row as a parent entry of its own, with uid_parent equal to uid. The texts are
    // placed between quotes as they are, so a narration used here must not contain an apostrophe.
    // All markers are filled by a single arg() call, so a percent sign inside a text is not taken
    // for a later marker.
    void add(const Row& r)
    {
        ok(QStringLiteral("INSERT INTO tcbl (uid, uid_parent, id_mbook, id_mbrnch, date, id_mas, amt, dvn, vn, disc, intrs, commi, desa, desb, "
                          "chqref) VALUES (%1,%1,%2,%3,'%4',%5,%6,%7,%8,%9,%10,%11,'%12','%13','%14')")
               .arg(QString::number(r.uid), QString::number(r.book), QString::number(r.branch), QLatin1String(r.date),
                    QString::number(r.account), QLatin1String(r.amt), QString::number(r.dvn), QString::number(r.vn), QLatin1String(r.disc),
                    QLatin1String(r.intrs), QLatin1String(r.commi), QLatin1String(r.desa), QLatin1String(r.desb), QLatin1String(r.chqref)));
    }
    // Names of all files in the output folder, of whatever kind. An empty list after a refused
    // report shows that nothing was written, provided the earlier workbooks were taken away by
    // workbook() or body().
    QStringList written() const { return QDir(dir.filePath(Q("excel"))).entryList(QDir::Files); }
    // The one workbook written since the last call, read and removed (with its .xlsx copy).
    QStringList workbook()
    {
        // The pattern has to match the whole name, so the .xlsx copy is not counted. With none or
        // several workbooks the count itself is returned as a line, and nothing is removed. A test
        // that prints twice therefore has to read the first result before it prints again.
        const QStringList files = QDir(dir.filePath(Q("excel"))).entryList({Q("*.xls")}, QDir::Files);
        if (files.size() != 1) return {QStringLiteral("%1 workbooks").arg(files.size())};
        const QStringList rows = readWorkbook(dir.filePath(Q("excel/") + files[0]));
        // readWorkbook() has already removed the .xls; this clears whatever was written beside it,
        // so that written() is empty again for the next check.
        for (const QString& f : written()) QFile::remove(dir.filePath(Q("excel/") + f));
        return rows;
    }
    // The lines after the column headings (the row that starts with "DATE").
    QStringList body()
    {
        // Reading also consumes the file, so a test that needs both the titles and the lines calls
        // workbook() once and cuts the list itself.
        const QStringList all = workbook();
        for (int i = 0; i < all.size(); ++i)
            if (all[i].startsWith(Q("DATE|"))) return all.mid(i + 1);
        // Without a heading row the whole sheet is returned, so the failed comparison shows what
        // was written instead.
        return all;
    }
    void said(const char* text, const QString& title)
    {
        // An ASSERT inside a helper leaves only the helper, so the test goes on after a missing
        // message; the check here keeps back() from being called on an empty list.
        ASSERT_FALSE(responder.shown().isEmpty());
        EXPECT_EQ(responder.shown().back().text, Q(text));
        EXPECT_EQ(responder.shown().back().title, title);
        // Clearing lets the next check see only later messages. Tests that expect exactly one
        // message afterwards depend on this.
        responder.clear();
    }
    // The text register last shown on screen.
    QByteArray shownText() const
    {
        QFile f(dir.filePath(Q("dmpout.prn")));
        // A missing file reads as "no text", which cannot be mistaken for a register that was
        // written empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("no text");
    }
    // The text against its golden file (rewritten with ZAV_WRITE_GOLDEN set).
    static void expectGolden(const QByteArray& got, const char* name)
    {
        QFile g(Q(ZAV_TEST_GOLDEN "/") + QLatin1String(name));
        // With the variable set, the output becomes the expectation and the comparison below
        // passes by construction, so a rewritten golden file has to be read through before it is
        // kept.
        if (qEnvironmentVariableIsSet("ZAV_WRITE_GOLDEN") && g.open(QIODevice::WriteOnly)) g.write(got);
        // Closing flushes the written bytes, and QFile refuses to open a file that is still open.
        g.close();
        ASSERT_TRUE(g.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(got, g.readAll()) << name;
    }
    static void tick(QCheckBox* b, bool on = true) { b->setChecked(on); }
    // Checking one button of an exclusive group unchecks the others. The id has to be one the
    // group knows, since button() gives null for any other.
    static void choose(QButtonGroup* g, int id) { g->button(id)->setChecked(true); }
    QTemporaryDir dir;
    QString keep;
};

// ---- the menu ----

TEST_F(BookReports, MenuButtonsByKindNoBookAndHandOver)
{
    // What the context and the hand-over hold at the moment a screen is asked for. The menu takes
    // its own values back afterwards, so they have to be captured inside the factory.
    struct Seen {
        QString module;
        int branchwise;
        qint64 branchcode, book;
        int cbrep;
        bool month;
    };
    QVector<Seen> seen;
    for (const char* m : {"forms\\accr\\finbook", "forms\\accr\\recpayreg", "forms\\accr\\book_daily_mon_bal"}) {
        const QString module = Q(m);
        // This replaces the real screen for the module. The factory records the values and returns
        // no dialog, so a click on the menu runs its whole hand-over without opening a window that
        // would wait for a user.
        registerScreen(module, [&seen, module]() -> std::unique_ptr<QDialog> {
            seen.append({module, ctx().rpt_branchwise, ctx().rpt_branchcode, handover().bk21, handover().cbrep, handover().month21});
            return nullptr;
        });
    }
    handover().fltrstr.clear();
    struct Kind {
        const char* bk1;
        const char* bksub;
        bool cashShown;
    };
    for (const Kind k : {Kind{"C", "CBK", true}, Kind{"B", "BBK", false}}) {
        handover().bk1 = Q(k.bk1);
        handover().bksub = Q(k.bksub);
        // The constructor reads bk1 and bksub, so both have to be set first. The menu lives for
        // one pass of the loop, and its destruction releases the filter that the check after the
        // loop looks for.
        finbkslc menu;
        EXPECT_EQ(menu.windowTitle(), Q("Cash/Bank Reports"));
        EXPECT_EQ(handover().fltrstr, Q(k.bk1));
        EXPECT_EQ(handover().bksubtyp, Q(k.bksub));
        // isHidden() is asked and not isVisible(), because the menu is never shown here and every
        // child of an unshown window counts as invisible. isHidden() tells whether the menu itself
        // hid the button.
        EXPECT_EQ(!menu.buttonByCaption(Q("Cash More Than 20000"))->isHidden(), k.cashShown) << k.bk1;
        EXPECT_EQ(!menu.buttonByCaption(Q("Daily Balance (Book, Slip Recon.)"))->isHidden(), !k.cashShown) << k.bk1;
        EXPECT_FALSE(menu.buttonByCaption(Q("Bank Statement in Excel"))->isHidden());
    }
    // Menu closed: its values are released.
    EXPECT_TRUE(handover().fltrstr.isEmpty());

    // A bank book (the inactive one is offered too), all branches, the two registers by their side.
    handover().bk1 = Q("B");
    {
        finbkslc menu;
        ResultSet* books = rs(Q("finbklst"));
        ASSERT_TRUE(books);
        EXPECT_EQ(books->rowCount(), 2);
        menu.bookList()->setSeleval(SBI);
        // Here 2 is the choice of every branch and 1 the working branch, not a branch id. The
        // screens opened under it get branchwise 2 with code -99; after setBranch(1) the monthly
        // balance gets branchwise 1 with code 1, which comes from ctx().branchcode.
        menu.branch()->setBranch(2);
        // Both registers are one module, told apart by cbrep: 1 for receipts and 2 for payments.
        menu.buttonByCaption(Q("Receipt Register"))->click();
        menu.buttonByCaption(Q("Payment Register"))->click();
        menu.branch()->setBranch(1);
        menu.buttonByCaption(Q("Monthly Balance"))->click();
        ASSERT_EQ(seen.size(), 3);
        EXPECT_EQ(seen[0].module, Q("forms\\accr\\recpayreg"));
        EXPECT_EQ(seen[0].cbrep, 1);
        EXPECT_EQ(seen[1].cbrep, 2);
        EXPECT_EQ(seen[0].branchwise, 2);
        EXPECT_EQ(seen[0].branchcode, -99);
        EXPECT_EQ(seen[0].book, SBI);
        EXPECT_EQ(seen[2].branchwise, 1);
        EXPECT_EQ(seen[2].branchcode, 1);
        EXPECT_TRUE(seen[2].month);
        // The menu has its own scope back after each screen.
        EXPECT_EQ(handover().fltrstr, Q("B"));
        // A screen the system does not have.
        responder.clear();
        // Button 7 leads to a module that is not registered, so press() returns false and the
        // message names that module.
        EXPECT_FALSE(menu.press(7));
        ASSERT_FALSE(responder.shown().isEmpty());
        EXPECT_EQ(responder.shown().back().text, outsideSystemText(Q("forms\\accr\\finbook_excel_statement")));
    }

    // No book of the kind: every shown button refuses and opens nothing.
    ok("DELETE FROM mbook WHERE type='C'");
    handover().bk1 = Q("C");
    seen.clear();
    responder.clear();
    finbkslc menu;
    int shown = 0;
    // Goes over all configured buttons and skips those hidden for a cash book. said() clears the
    // responder after each press, so every button has to bring its own message and cannot pass on
    // the one before.
    for (int i = 0; i < menu.options().buttons.size(); ++i) {
        if (menu.button(i)->isHidden()) continue;
        ++shown;
        EXPECT_FALSE(menu.press(i));
        said(kNoBookChosen, Q("ZAV:Error"));
    }
    EXPECT_EQ(shown, 14);
    EXPECT_TRUE(seen.isEmpty());
}

// ---- the financial book ----

class FinancialBook : public BookReports {
protected:
    void SetUp() override
    {
        BookReports::SetUp();
        // Openings are stored negative for a debit balance, so -10000 prints as 10000.00 Dr. The
        // two branches have different amounts so that a report that takes the wrong one, or both,
        // shows at once.
        ok("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (101,1,-10000),(101,2,-4000)");
        // Payments carry the smaller uids and day numbers: receipts still come first.
        add({.uid = 5, .book = BANK, .account = 2, .amt = "-1000", .dvn = 1, .commi = "20"});
        // April in branch 1 is then 3 x 1000 received and 1000 + 500 paid: 10000 + 3000 - 1500 =
        // 11500. The May receipt of 250 takes it to 11750. The 300 of uid 11 belongs to branch 2
        // and must not appear while branch 1 is chosen.
        add({.uid = 6, .book = BANK, .account = 2, .amt = "-500", .dvn = 2});
        for (qint64 u : {7, 8, 9}) add({.uid = u, .book = BANK, .account = 1, .amt = "1000", .dvn = u});
        add({.uid = 10, .book = BANK, .date = "20240502", .account = 1, .amt = "250", .dvn = 1});
        add({.uid = 11, .book = BANK, .branch = 2, .date = "20240412", .account = 1, .amt = "300", .dvn = 1});
        handover().bk21 = BANK;
        ctx().rpt_branchwise = 1;
        ctx().rpt_branchcode = 1;
    }
};

TEST_F(FinancialBook, ADayCheckedByHandWithMonthsAndDayTotals)
{
    finbook s;
    EXPECT_EQ(s.windowTitle(), Q("Cash/Bank Report"));
    EXPECT_EQ(s.fromDate(), QDate(2024, 4, 1));
    EXPECT_EQ(s.toDate(), QDate(2025, 3, 31));
    // The view button belongs to the text output; the screen opens with the workbook output
    // chosen, so the button starts hidden.
    EXPECT_TRUE(s.viewButton()->isHidden());
    ASSERT_TRUE(s.print()) << responder.texts().join(u'|').toStdString();
    // The payment of 1000 with a commission of 20 is printed as 980 to the party and 20 to the
    // commission account, and both parts count in the payments total: 980 + 20 + 500 = 1500. The
    // balance stands only on the day's last line.
    const QStringList day = {
        Q("||Opening Balance ...|||10000.00|Dr"),
        Q("10/04/2024|To|ANAND TEXTILES|1000.00"),
        Q("10/04/2024|To|ANAND TEXTILES|1000.00"),
        Q("10/04/2024|To|ANAND TEXTILES|1000.00"),
        Q("10/04/2024|By|BHARAT SUPPLY||980.00"),
        Q("|By|BANK COMMISSION||20.00"),
        Q("||Commission Charge"),
        Q("10/04/2024|By|BHARAT SUPPLY||500.00|11500.00|Dr"),
    };
    const QStringList april = day + QStringList{Q("||Total Transaction|3000.00|1500.00")};
    const QStringList may = {Q("02/05/2024|To|ANAND TEXTILES|250.00||11750.00|Dr"), Q("||Total Transaction|250.00")};
    // body() takes the workbook away, so the second print below starts with an empty folder.
    EXPECT_EQ(body(), april + may);

    // Day totals come before the month's total; the plain layout drops the commission lines.
    tick(s.dayTotalBox());
    tick(s.plainBox());
    ASSERT_TRUE(s.print());
    QStringList plain = april;
    // Positions 5 and 6 are the commission account and its "Commission Charge" text. The first
    // removal moves the second line down to 5, hence the same index twice. The party keeps its
    // 980.00 and the total its 1500.00.
    plain.removeAt(5);
    plain.removeAt(5);
    // Inserting at size - 1 puts the day total just before the month's total, which is the last
    // line of the list.
    plain.insert(plain.size() - 1, Q("||DAILY TOTAL|3000.00|1500.00"));
    EXPECT_EQ(body(), (plain + QStringList{may[0], Q("||DAILY TOTAL|250.00"), may[1]}));

    // From after To.
    responder.clear();
    s.dateRange()->setRange(QDate(2024, 5, 5), QDate(2024, 5, 1));
    EXPECT_FALSE(s.print());
    said("No Transaction Found", Q("ZAV:Error"));
    EXPECT_TRUE(written().isEmpty());

    // A period after earlier rows: the opening is the balance before it.
    s.dateRange()->setRange(QDate(2024, 5, 1), QDate(2024, 5, 31));
    tick(s.plainBox(), false);
    tick(s.dayTotalBox(), false);
    ASSERT_TRUE(s.print());
    // The opening is the year's 10000 plus the April movement of 1500, so it equals the balance on
    // the last April line.
    EXPECT_EQ(body(), QStringList{Q("||Opening Balance ...|||11500.00|Dr")} + may);
}

// A busy bank book as its reader sees it: a receipt of 99,99,99,999.99 with its two narration
// lines and 70 more lines: every amount and balance in full (never "###"), the narration whole,
// the headings on every page.
TEST_F(FinancialBook, ABusyBookPrintsEveryAmountAndNarrationWhole)
{
    // The book keeps a narration in two texts of 30 characters.
    const QString narration = QString::fromLatin1(kBusyNarration);
    // The two parts hold 60 of the 100 characters; the check further down looks for these two
    // texts and not for the whole constant.
    const QByteArray first = narration.left(30).toLatin1(), second = narration.mid(30, 30).toLatin1();
    add({.uid = 40, .book = BANK, .date = "20240601", .account = 1, .amt = "999999999.99", .dvn = 1, .desa = first.constData(),
         .desb = second.constData()});
    // Both the uids and the day numbers rise with i, so these payments follow each other in one
    // day. They are dated a day after the receipt and take 70 x 1000 = 70000 off the balance of
    // 1000011749.99.
    for (int i = 0; i < 70; ++i) add({.uid = 100 + i, .book = BANK, .date = "20240602", .account = 2, .amt = "-1000", .dvn = 10 + i});
    finbook s;
    ASSERT_TRUE(s.print()) << responder.texts().join(u'|').toStdString();
    ASSERT_FALSE(responder.opened().isEmpty());
    // The path of the opened file comes from the responder, which stands in for the spreadsheet
    // application, so the test reads the very file a user would have been shown.
    const zavtest::PdfFacts f = printedPdf(responder.opened().last(), dir.filePath(Q("bankbook.pdf")));
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_FALSE(f.text.contains(Q("###"))) << f.text.toStdString();
    // The opening of 11,750.00 and the receipt; after the 70 payments 999,941,749.99.
    for (const char* shown : {"999999999.99", "1000011749.99", "999941749.99", "1000.00"})
        EXPECT_TRUE(f.text.contains(QLatin1String(shown))) << shown << "\n" << f.text.toStdString();
    EXPECT_TRUE(zavtest::squeezed(f.text).contains(zavtest::squeezed(QString::fromLatin1(first + ' ' + second)))) << f.text.toStdString();
    // At least two pages are needed, or the check that the headings repeat on each page would
    // prove nothing.
    EXPECT_GE(f.pages, 2);
    EXPECT_EQ(f.text.count(Q("PARTICULARS")), f.pages) << "the headings on every page";
}

TEST_F(FinancialBook, BranchOpeningsAndGroupByNumber)
{
    // Branch-wise the opening is that branch's alone; every branch takes both openings and the
    // earlier rows of both.
    struct Case {
        int branchwise;
        qint64 branch;
        QStringList lines;
    };
    // The period starts on 11 April, after the entries of the 10th. Branch 2 has no row before
    // that, so it opens at 4000. For every branch the opening is 10000 + 4000 + 3000 - 1500 =
    // 15500, and the 300 received on the 12th makes it 15800.
    const Case cases[] = {
        {1, 2, {Q("||Opening Balance ...|||4000.00|Dr"), Q("12/04/2024|To|ANAND TEXTILES|300.00||4300.00|Dr"), Q("||Total Transaction|300.00")}},
        {2, -99, {Q("||Opening Balance ...|||15500.00|Dr"), Q("12/04/2024|To|ANAND TEXTILES|300.00||15800.00|Dr"), Q("||Total Transaction|300.00")}},
    };
    for (const Case& c : cases) {
        // Set before the screen is created; each case builds a new finbook so that nothing carries
        // over from the case before.
        ctx().rpt_branchwise = c.branchwise;
        ctx().rpt_branchcode = c.branch;
        finbook s;
        s.dateRange()->setRange(QDate(2024, 4, 11), QDate(2024, 4, 30));
        ASSERT_TRUE(s.print());
        EXPECT_EQ(body(), c.lines) << c.branchwise;
    }

    // Two payments of one cheque on a day: one line, the party of the smaller uid.
    ctx().rpt_branchwise = 1;
    ctx().rpt_branchcode = 1;
    add({.uid = 21, .book = BANK, .date = "20240420", .account = 1, .amt = "-200", .dvn = 1, .vn = 77});
    // The smaller uid is entered second and has the larger day number, so naming the line after
    // the first inserted row or the smallest dvn would give ANAND TEXTILES and fail. The amounts
    // join to 300, and 11500 - 300 = 11200.
    add({.uid = 20, .book = BANK, .date = "20240420", .account = 2, .amt = "-100", .dvn = 2, .vn = 77});
    finbook s;
    s.dateRange()->setRange(QDate(2024, 4, 20), QDate(2024, 4, 20));
    tick(s.groupBox());
    ASSERT_TRUE(s.print());
    EXPECT_EQ(body(), (QStringList{Q("||Opening Balance ...|||11500.00|Dr"), Q("20/04/2024|By|BHARAT SUPPLY||300.00|11200.00|Dr"),
                                   Q("||Total Transaction||300.00")}));
}

// Plain and grouped: one line a number over every date (all rows without a number are one
// line), dated and named by the group's smallest uid, each with its balance, no empty rows.
TEST_F(FinancialBook, PlainGroupedByNumberOverDates)
{
    // The rows of number 88 lie on different dates, and the layout joins them under the first: 100
    // + 50 = 150 on 20/04. The rows without a number net to 3000 - 1500 + 250 = 1750, named after
    // uid 5, which is a payment to BHARAT SUPPLY although the joined line is a receipt.
    add({.uid = 30, .book = BANK, .date = "20240420", .account = 2, .amt = "-100", .dvn = 1, .vn = 88});
    add({.uid = 31, .book = BANK, .date = "20240422", .account = 1, .amt = "-50", .dvn = 1, .vn = 88});
    finbook s;
    tick(s.plainBox());
    tick(s.groupBox());
    ASSERT_TRUE(s.print());
    EXPECT_EQ(body(), (QStringList{Q("||Opening Balance ...|||10000.00|Dr"), Q("10/04/2024|To|BHARAT SUPPLY|1750.00||11750.00|Dr"),
                                   Q("20/04/2024|By|BHARAT SUPPLY||150.00|11600.00|Dr"), Q("||Total Transaction|1750.00|150.00")}));
}

TEST_F(FinancialBook, FromBeforeTheYearShowsTheOpeningAsARow)
{
    // Every branch: the opening row itself is in the period, without a name, after an opening
    // line with an empty balance.
    ctx().rpt_branchwise = 2;
    finbook s;
    // The opening is dated the day before the financial year, 31/03/2024, and so falls inside this
    // range. The amounts of both branches, 10000 and 4000, make one row of 14000.
    s.dateRange()->setRange(QDate(2024, 3, 1), QDate(2024, 4, 9));
    ASSERT_TRUE(s.print());
    EXPECT_EQ(body(), (QStringList{Q("||Opening Balance ..."), Q("31/03/2024|To||14000.00||14000.00|Dr"), Q("||Total Transaction|14000.00")}));
}

// The text output over a page end: 98-column lines, the page foot and the form feeds.
TEST_F(FinancialBook, GoldenTextOverAPageEnd)
{
    ok("DELETE FROM tcbl");
    // Builds 40 rows in one statement: odd numbers are receipts of 100 x n from party 1, even ones
    // payments of 10 x n to party 2, and every fifth has a narration. The first 30 fall on one day
    // and the rest on the next, enough lines to run past one page.
    ok("INSERT INTO tcbl (uid, uid_parent, id_mbook, id_mbrnch, date, id_mas, amt, dvn, desa) WITH RECURSIVE s(n) AS "
       "(SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<40) SELECT n, n, 1, 1, IF(n<=30,'20240415','20240416'), IF(n%2,1,2), "
       "IF(n%2, 100*n, -10*n), n, IF(n%5=0,'BEING CHEQUE','') FROM s");
    setSetting(Q("compadd1"), SettingValue::text(Q("RING ROAD")));
    setSetting(Q("compadd2"), SettingValue::text(Q("")));
    setSetting(Q("compcity"), SettingValue::text(Q("SURAT")));
    finbook s;
    choose(s.outputOption(), 2);
    EXPECT_FALSE(s.viewButton()->isHidden());
    // The number of the last page already printed, so numbering goes on from there: 6 makes this
    // report's first page number 7.
    s.lastPageBox()->setValue(QVariant::fromValue(Decimal(6)));
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    const QByteArray got = shownText();
    expectGolden(got, "finbook.prn");
    // What the golden text holds, said plainly: lines of at most 98 characters, the page foot
    // with its number at character 30 and a form feed, and a second page.
    const QList<QByteArray> lines = got.split('\n');
    int feet = 0;
    for (QByteArray l : lines) {
        l.replace("\r", "").replace("\x0c", "");
        // Printer control sequences take no width on paper, so an escape with its following
        // character and any other control byte are removed before the line is measured.
        static const QRegularExpression codes(Q("\\x1b.|[\\x00-\\x1f]"));
        const QString plain = QString::fromLatin1(l).remove(codes);
        EXPECT_LE(plain.size(), 98) << plain.toStdString();
        if (plain.contains(Q("Page No. "))) {
            ++feet;
            EXPECT_EQ(plain.indexOf(Q("Page No. ")), 30);
            // "Page No. " is 9 characters long and starts at 30, so the number begins at 39.
            EXPECT_EQ(plain.mid(39).trimmed(), Q("7"));
        }
    }
    // Two pages but one foot: the foot is printed where the report runs over a page end, and the
    // last page ends with a form feed alone. That gives the two form feeds counted below.
    EXPECT_EQ(feet, 1);
    EXPECT_EQ(got.count('\x0c'), 2);
    EXPECT_TRUE(got.contains(QByteArray(98, '-')));
}

// A refused read: the server's text, no workbook, the choices as they were.
TEST_F(FinancialBook, ARefusedReadLosesNothing)
{
    finbook s;
    tick(s.discountBox());
    choose(s.addressOption(), 2);
    s.dateRange()->setRange(QDate(2024, 4, 5), QDate(2024, 4, 25));
    // Renaming the table makes the server itself refuse the read, so the error path runs with a
    // real server message that names the table.
    ok("RENAME TABLE tmas TO tmas_gone");
    EXPECT_FALSE(s.print());
    // Renamed back before the next ASSERT, because an ASSERT ends the test at once and would leave
    // the table missing for the tests after it.
    ok("RENAME TABLE tmas_gone TO tmas");
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, msg::kServerError);
    EXPECT_TRUE(responder.shown()[0].text.contains(Q("tmas"))) << responder.shown()[0].text.toStdString();
    EXPECT_TRUE(written().isEmpty());
    EXPECT_TRUE(s.discountBox()->isChecked());
    EXPECT_EQ(s.addressOption()->checkedId(), 2);
    EXPECT_EQ(s.fromDate(), QDate(2024, 4, 5));
}

// ---- the registers ----

TEST_F(BookReports, RegistersBySideWithNetAmountsAndMonths)
{
    // The net amount is the receipt plus discount less interest and commission: 1000 + 50 - 10 - 5
    // = 1035. The word CASH is split over the two narration fields on purpose, so a search in one
    // field at a time would miss it.
    add({.uid = 40, .date = "20240415", .amt = "1000", .disc = "50", .intrs = "10", .commi = "5", .desa = "BY CA", .desb = "SH DEPOSIT"});
    add({.uid = 41, .date = "20240520", .amt = "200", .desa = "cheque"});
    add({.uid = 42, .date = "20240416", .account = 2, .amt = "-300"});
    // Rows that have to stay out of the main checks: branch 2 while branch 1 is chosen here, and
    // further down two bank payments, one without a cheque number and one with number 12.
    add({.uid = 43, .branch = 2, .date = "20240417", .amt = "700"});
    add({.uid = 44, .book = BANK, .date = "20240418", .account = 2, .amt = "-900", .vn = 0});
    add({.uid = 45, .book = BANK, .date = "20240419", .account = 2, .amt = "-800", .vn = 12});
    ctx().rpt_branchwise = 1;
    ctx().rpt_branchcode = 1;
    handover().bk21 = CASH;
    handover().cbrep = 1;
    {
        recpayreg s;
        EXPECT_EQ(s.registerCaption()->text(), Q("Receipt Registor"));
        EXPECT_TRUE(s.chequeFrom()->isHidden());
        tick(s.narrationBox());
        ASSERT_TRUE(s.view());
        // view() also writes a workbook for this register, so it is read and removed before the
        // next view.
        const QStringList all = workbook();
        // The writer takes the blanks around a cell's text away; the title keeps them.
        EXPECT_EQ(s.title(), Q("    RECEIPTS REGISTOR"));
        EXPECT_TRUE(all.contains(Q("RECEIPTS REGISTOR"))) << all.join(u'\n').toStdString();
        EXPECT_TRUE(all.contains(Q("From: 01/04/2024 To: 31/03/2025")));
        const int at = int(all.indexOf(Q("DATE||PARTICULARS|NET AMOUNT|DISCOUNT|INTEREST|BANK COMM.|RECEIPTS")));
        ASSERT_GE(at, 0);
        // With narrations on, each month closes with a total over all five amount columns; zero
        // amounts print as empty cells, which is why the May line shows nothing between the net
        // amount and the receipt.
        EXPECT_EQ(all.mid(at + 1), (QStringList{
                                       Q("15/04/2024||ANAND TEXTILES SURAT|1035.00|50.00|10.00|5.00|1000.00"),
                                       Q("||BY CA"),
                                       Q("||SH DEPOSIT"),
                                       Q("||Monthly Total:|1035.00|50.00|10.00|5.00|1000.00"),
                                       Q("20/05/2024||ANAND TEXTILES SURAT|200.00||||200.00"),
                                       Q("||cheque"),
                                       Q("||Monthly Total:|200.00||||200.00"),
                                   }));
        // "CA" + "SH" over two lines is cash; without narrations no total rows.
        tick(s.narrationBox(), false);
        tick(s.cashOnlyBox());
        ASSERT_TRUE(s.view());
        EXPECT_EQ(body(), QStringList{Q("15/04/2024||ANAND TEXTILES SURAT|1035.00|50.00|10.00|5.00|1000.00")});
        s.dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 30));
        EXPECT_FALSE(s.view());
        said("No Transaction Found", Q("ZAV:Report"));
    }
    // The cheque range: only the withdrawals register applies it.
    struct Case {
        qint64 book;
        int side;
        const char* caption;
        const char* word;
        QStringList lines;
    };
    // The bank book has payments but no receipts in the test data, so its deposit register has
    // nothing to list and must refuse.
    const Case cases[] = {
        {CASH, 2, "Payment Registor", "    PAYMENTS", {Q("16/04/2024||BHARAT SUPPLY MUMBAI|300.00||||300.00")}},
        {BANK, 2, "Withdrawls Registor", "   WITHDRAWS", {Q("18/04/2024||BHARAT SUPPLY MUMBAI|900.00||||900.00")}},
        {BANK, 1, "Deposite Registor", "    DEPOSITS", {}},
    };
    for (const Case& c : cases) {
        handover().bk21 = c.book;
        handover().cbrep = c.side;
        recpayreg s;
        EXPECT_EQ(s.registerCaption()->text(), Q(c.caption));
        EXPECT_EQ(s.sideWord(), Q(c.word));
        EXPECT_EQ(s.chequeFrom()->isHidden(), !(c.book == BANK && c.side == 2));
        // The range itself is left as the screen opens it. In the withdrawals register the row
        // without a cheque number, 900 on the 18th, is listed and number 12 is not; that row is
        // dated the 19th and would otherwise be the last line.
        tick(s.chequeWiseBox());
        if (c.lines.isEmpty()) {
            EXPECT_FALSE(s.view());
            said("No Transaction Found", Q("ZAV:Report"));
            continue;
        }
        ASSERT_TRUE(s.view());
        const QStringList all = workbook();
        EXPECT_EQ(s.title(), Q(c.word) + Q(" REGISTOR"));
        EXPECT_TRUE(all.contains(Q(c.word).trimmed() + Q(" REGISTOR")));
        // Compares the last line of the sheet only, since narrations and month totals are off and
        // each case expects one entry.
        EXPECT_EQ(all.mid(all.size() - 1), c.lines) << c.caption;
    }
}

TEST_F(BookReports, ContraRegisterStopsAtItsRowLimit)
{
    // The series below recurses 3000 deep. With a lower limit in the session the insert could stop
    // early, and the register would not reach its row limit.
    ok("SET SESSION max_recursive_iterations=10000");
    // Account 102 is the cash book's own account, which makes these bank rows contra entries. Half
    // of them are in branch 2, and all are of interest because the fixture is set to every branch.
    ok("INSERT INTO tcbl (uid, uid_parent, id_mbook, id_mbrnch, date, id_mas, amt, dvn, desa) WITH RECURSIVE s(n) AS "
       "(SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<3000) SELECT n, n, 1, IF(n%2,1,2), '20240410', 102, 1, n, 'CASH DEPOSITED' FROM s");
    add({.uid = 9000, .book = BANK, .account = 1, .amt = "5"});    // a party: not a contra entry
    handover().bk21 = BANK;
    recpaycnt s;
    EXPECT_EQ(s.windowTitle(), Q("Contra Register"));
    ASSERT_TRUE(s.view());
    const QStringList lines = body();
    EXPECT_EQ(lines.filter(QRegularExpression(Q("^10/04/2024\\|\\|CASH\\|1.00$"))).size(), 2497);
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[lines.size() - 2], Q("||List stopped after 5000 rows"));
    // The total covers what was listed and not the 3000 rows in the table: at 1.00 each, 2497
    // lines add up to 2497.00. The note about the stop comes before the total, so a reader sees
    // that the sum is of a cut list.
    EXPECT_EQ(lines.last(), Q("||Total:|2497.00"));

    s.dateRange()->setRange(QDate(2024, 5, 1), QDate(2024, 5, 31));
    EXPECT_FALSE(s.view());
    said("No Transaction Found", Q("ZAV:Report"));
}

// ---- the balances ----

TEST_F(BookReports, DailyAndMonthlyBalances)
{
    // The cash opening of branch 2 and its receipt of 777 must not show in any figure below,
    // although rpt_branchwise stands at every branch: these screens take the working branch for a
    // cash book.
    ok("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (102,1,-10000),(102,2,-999)");
    add({.uid = 1, .date = "20240405", .amt = "2500"});
    add({.uid = 2, .date = "20240410", .amt = "1000"});
    add({.uid = 3, .date = "20240410", .account = 2, .amt = "-400"});
    add({.uid = 4, .branch = 2, .date = "20240410", .amt = "777"});     // another branch of a cash book
    add({.uid = 5, .date = "20240615", .amt = "100"});
    handover().bk21 = CASH;
    handover().month21 = false;
    // Reads the screen's result set as "date receipts payments balance". Rows count from 1, and a
    // missing set gives an empty list, which fails the comparison without a crash.
    auto list = [] {
        QStringList out;
        ResultSet* r = rs(book_daily_mon_bal::listName());
        for (int i = 1; r && i <= r->rowCount(); ++i)
            out << QStringLiteral("%1 %2 %3 %4").arg(r->valueAt(i, Q("dt")).toString(), numOf(r->valueAt(i, Q("receipts"))).toString(2),
                                                      numOf(r->valueAt(i, Q("payments"))).toString(2),
                                                      numOf(r->valueAt(i, Q("balance"))).toString(2));
        return out;
    };
    {
        book_daily_mon_bal s;
        EXPECT_EQ(s.windowTitle(), Q("Cash/Bank Daily Balance "));
        s.fromBox()->setValue(QDate(2024, 4, 10));
        ASSERT_TRUE(s.load());
        EXPECT_EQ(s.openingBox()->text(), Q("12,500.00"));
        // The row of 5 April lies before the period and goes into the opening: 10000 + 2500 =
        // 12500. Then 12500 + 1000 - 400 = 13100 and 13100 + 100 = 13200. Days without entries get
        // no row.
        EXPECT_EQ(list(), (QStringList{Q("10/04/2024 1000.00 400.00 13100.00"), Q("15/06/2024 100.00 0.00 13200.00")}));
        EXPECT_EQ(s.receiptsBox()->text(), Q("1,100.00"));
        EXPECT_EQ(s.grid()->model()->rowCount(), 2);
        ASSERT_TRUE(s.print());
        const QStringList all = workbook();
        EXPECT_TRUE(all.contains(Q("Daily Balance of :CASH BOOK")));
        EXPECT_EQ(all.mid(all.size() - 3), (QStringList{Q("10/04/2024|1000.00|400.00|13100.00"), Q("15/06/2024|100.00||13200.00"),
                                                        Q("Total|1100.00|400.00")}));
        s.fromBox()->setValue(QDate(2024, 7, 1));
        // Loading an empty period succeeds and still shows the opening, 13200; it is the print
        // that refuses.
        ASSERT_TRUE(s.load());
        EXPECT_EQ(s.openingBox()->text(), Q("13,200.00"));
        EXPECT_FALSE(s.print());
        said("No Transaction Found", Q("ZAV:error"));
    }
    handover().month21 = true;
    {
        book_daily_mon_bal s;
        EXPECT_EQ(s.windowTitle(), Q("Cash/Bank Monthly Balance "));
        // The whole year is read here, so April also has the 2500 of the 5th: 10000 + 3500 - 400 =
        // 13100, the same balance the daily list reaches.
        EXPECT_EQ(list(), (QStringList{Q("Apr-2024 3500.00 400.00 13100.00"), Q("Jun-2024 100.00 0.00 13200.00")}));
    }
    // A bank book lists every branch while its opening is the working branch's.
    ok("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (101,1,-50),(101,2,-70)");
    add({.uid = 6, .book = BANK, .branch = 2, .date = "20240601", .amt = "30"});
    handover().bk21 = BANK;
    book_daily_mon_bal s;
    EXPECT_EQ(s.openingBox()->text(), Q("50.00"));
    // The opening is 50 from branch 1 without the 70 of branch 2, but the receipt of 30 in branch
    // 2 is listed, which makes 80. month21 is still set, so the list is by month.
    EXPECT_EQ(list(), QStringList{Q("Jun-2024 30.00 0.00 80.00")});
}

TEST_F(BookReports, BookAgainstItsBankSlips)
{
    ok("DELETE FROM tbslip");
    ok("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (101,1,-20000),(101,2,-999)");   // only the working branch's counts
    // The slip side opens on bopbal of the book, the book side on tmas. Both are 20000 here, so a
    // later difference comes from the entries alone.
    ok("UPDATE mbook SET bopbal=-20000 WHERE id=1");
    // Slips are written in branch 2 of book 1; the party can be chosen so that one slip can point
    // to an account that does not exist.
    auto slip = [this](qint64 uid, const char* date, const char* amt, qint64 party = 1) {
        ok(QStringLiteral("INSERT INTO tbslip (uid, uid_parent, id_mbook, id_mbrnch, date, slipno, id_mas, amt) VALUES (%1,%1,1,2,'%2',1,%3,%4)")
               .arg(QString::number(uid), QLatin1String(date), QString::number(party), QLatin1String(amt)));
    };
    slip(1, "20240410", "5000");
    add({.uid = 1, .book = BANK, .branch = 2, .date = "20240410", .amt = "5000"});   // every branch's rows
    slip(2, "20240412", "5000");                                                    // a day of the slips only
    slip(3, "20240413", "900", 999);                                                // its party is not in the master
    handover().bk21 = BANK;
    handover().month21 = false;
    book_daily_slip_bal s;
    EXPECT_EQ(s.windowTitle(), Q("Cash/Bank Daily Balance "));
    const QDate today = QDate::currentDate();
    // The screen opens on the first of the current month, so the test has to set its own period
    // before it loads.
    EXPECT_EQ(s.fromBox()->value().toDate(), QDate(today.year(), today.month(), 1));
    s.fromBox()->setValue(QDate(2024, 4, 1));
    s.toBox()->setValue(QDate(2024, 4, 30));
    ASSERT_TRUE(s.load());
    EXPECT_EQ(s.bookOpeningBox()->text(), Q("20,000.00"));
    EXPECT_EQ(s.slipOpeningBox()->text(), Q("20,000.00"));
    QStringList days;
    ResultSet* r = rs(book_daily_slip_bal::listName());
    ASSERT_TRUE(r);
    for (int i = 1; i <= r->rowCount(); ++i) {
        QStringList cells{r->valueAt(i, Q("DATE")).toString()};
        for (const char* c : {"brec", "bpay", "bclbal", "srec", "spay", "sclbal", "diffbal"}) cells << numOf(r->valueAt(i, Q(c))).toString(2);
        days << cells.join(u' ');
    }
    // The difference is book less slips: on the 12th 25000 - 30000 = -5000. The slip of the 13th
    // has no row, because its party is not in the master.
    EXPECT_EQ(days, (QStringList{Q("10/04/24 5000.00 0.00 25000.00 5000.00 0.00 25000.00 0.00"),
                                 Q("12/04/24 0.00 0.00 25000.00 5000.00 0.00 30000.00 -5000.00")}))
        << "a side without entries that day carries its balance";
    EXPECT_EQ(s.grid()->model()->rowCount(), 2);
    ASSERT_TRUE(s.print());
    const QStringList all = workbook();
    EXPECT_TRUE(all.contains(Q("Daily Balance of :HDFC BANK")));
    EXPECT_TRUE(all.contains(Q("DATE|BK.REC|BK.PAY|BK.BALANCE|SLIP REC|SLIP PAY|SLIP BALANCE|DIFF IN BAL")));
    // In the workbook a zero is an empty cell, so the first day ends after its slip balance
    // without a difference.
    EXPECT_EQ(all.mid(all.size() - 3), (QStringList{Q("10/04/24|5000.00||25000.00|5000.00||25000.00"),
                                                    Q("12/04/24|||25000.00|5000.00||30000.00|-5000.00"), Q("Total")}));
    // A later period opens on both sides' balances; nothing in it prints nothing.
    s.fromBox()->setValue(QDate(2024, 5, 1));
    s.toBox()->setValue(QDate(2024, 5, 31));
    ASSERT_TRUE(s.load());
    EXPECT_EQ(s.bookOpeningBox()->text(), Q("25,000.00"));
    // The slip whose party is missing is left out of the daily list but does count in the later
    // opening: 20000 + 5000 + 5000 + 900 = 30900. The book side has its one entry: 25000.
    EXPECT_EQ(s.slipOpeningBox()->text(), Q("30,900.00"));
    EXPECT_FALSE(s.print());
    said("No Transaction Found", Q("ZAV:error"));
}

TEST_F(BookReports, CashEntriesAboveTheLimit)
{
    // The amounts sit on both sides of the limit: exactly 10000 is left out and 10000.01 is
    // listed. The limit applied is the 10000 of the sheet's title, not the 20000 of the window's
    // title.
    add({.uid = 1, .date = "20240410", .amt = "10000"});
    add({.uid = 2, .date = "20240410", .amt = "10000.01"});
    add({.uid = 3, .date = "20240410", .account = 2, .amt = "-25000"});
    add({.uid = 4, .branch = 2, .date = "20240410", .amt = "30000"});
    add({.uid = 5, .date = "20240410", .account = 101, .amt = "-50000"});   // a deposit into the bank
    add({.uid = 6, .book = BANK, .date = "20240410", .amt = "60000"});       // not a cash book
    csh20000 s;
    EXPECT_EQ(s.windowTitle(), Q("CASH TRANSACTION MORE THAN 20000/-"));
    EXPECT_EQ(s.fromDate(), QDate::currentDate());
    // The screen opens on today's date and the entries are from April 2024, so the first view
    // finds nothing.
    EXPECT_FALSE(s.view());
    said("No Transaction Found", Q("ZAV:error"));
    s.dateRange()->setRange(QDate(2024, 4, 10), QDate(2024, 4, 10));
    ASSERT_TRUE(s.view());
    const QStringList all = workbook();
    EXPECT_TRUE(all.contains(Q("Cash Payment/Receipts Above 10000")));
    const int at = int(all.indexOf(Q("DATE|PARTY NAME|RECEIPT|PAYMENT")));
    ASSERT_GE(at, 0);
    // The expected order is not that of entry: the payment of uid 3 stands before the receipt of
    // uid 2, in line with the signed amounts -25000, 10000.01 and 30000. The receipts of both
    // branches add up to 40000.01.
    EXPECT_EQ(all.mid(at + 1), (QStringList{Q("10/04/24|BHARAT SUPPLY||25000.00"), Q("10/04/24|ANAND TEXTILES|10000.01"),
                                            Q("10/04/24|ANAND TEXTILES|30000.00"), Q("|Total|40000.01|25000.00")}));
}

// ---- the day book ----

class DayBook : public BookReports {
protected:
    void SetUp() override
    {
        BookReports::SetUp();
        for (const char* t : {"zlgr", "tjll"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Account 21 is the discount named on the credit side and account 20 the one on the debit
        // side, so a printed name tells which setting was used.
        ok("INSERT INTO mas (id, name, city, id_mbook) VALUES (21,'DISCOUNT RECD','',0),(104,'PETTY CASH','',4)");
        ok("INSERT INTO mbook (id, name, type, book, id_mas, booklock, inactive) VALUES (4,'PETTY CASH','C','CBK',104,'',0),"
           "(5,'SALARY SHEET','O','MSS',0,'',0)");
        // The expected opening is 10000.00, so the 999 of branch 2 must not be part of it.
        ok("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (102,1,-10000),(102,2,-999)");
        setSetting(Q("cddiscr"), SettingValue::account(21));
        setSetting(Q("cdintr"), SettingValue::account(0));
        setSetting(Q("cdintrp"), SettingValue::account(0));
        handover().bk21 = CASH;
        handover().bkname = Q("CASH BOOK");
    }
    // Writes the ledger row alone, always in branch 1. Used without add() it stands for an entry
    // that has no cash or bank row, like the salary sheet.
    void ledger(qint64 uid, qint64 book, const char* date, qint64 account, const char* amt)
    {
        ok(QStringLiteral("INSERT INTO zlgr (uid, id_mbook, id_mbrnch, date, id_mas, amt) VALUES (%1,%2,1,'%3',%4,%5)")
               .arg(QString::number(uid), QString::number(book), QLatin1String(date), QString::number(account), QLatin1String(amt)));
    }
    // A cash receipt (amount above 0) or payment of the cash book with its ledger rows.
    void cashEntry(qint64 uid, const char* date, qint64 party, const char* amt, const char* disc = "0", const char* desa = "")
    {
        // The discount goes into the cash row unsigned for receipts and payments alike; the ledger
        // rows below carry the direction in their sign.
        add({.uid = uid, .book = CASH, .date = date, .account = party, .amt = amt, .disc = disc, .desa = desa});
        ledger(uid, CASH, date, party, amt);
        if (QString::fromLatin1(disc) == u"0") return;
        const bool receipt = !QLatin1String(amt).startsWith(u'-');
        // A discount makes two more ledger rows that cancel out. For a receipt of 1000 with 50 the
        // ledger gets 1000 and 50 for the party and -50 for account 20, so the discount shows on
        // both sides and leaves the cash balance alone. The joined QByteArray lives until the call
        // returns, so its pointer is valid there.
        ledger(uid, CASH, date, party, receipt ? disc : (QByteArray("-") + disc).constData());
        ledger(uid, CASH, date, 20, receipt ? (QByteArray("-") + disc).constData() : disc);
    }
    // A column as "name amount" lines.
    static QStringList column(const QString& set)
    {
        QStringList out;
        ResultSet* r = rs(set);
        if (!r) return {Q("no set")};
        // Walks the set with its own row pointer, from first() to eof(), and leaves it at the end.
        // A party without a city keeps the comma after its name, as in "C DISCOUNT, 50.00".
        for (r->first(); !r->eof(); r->skip())
            out << r->text(Q("type")).trimmed() + u' ' + r->text(Q("name")).trimmed() + u' ' + r->text(Q("AMT")).trimmed();
        return out;
    }
    // The printout's rows, cells joined by "|" (numbers with two decimals, trailing empty cells
    // dropped), by row number.
    static QMap<int, QString> printed(const jcbbuk& s)
    {
        QMap<int, QStringList> rows;
        // The cells count columns from 1 and may come in any order; the map sorts the rows and the
        // padding puts each text in its column. Texts are not trimmed here, so an expected line
        // has to include trailing blanks, as the closing balance does.
        for (const ReportCell& c : s.lastCells()) {
            QStringList& r = rows[c.trow];
            while (r.size() < c.cell) r << QString();
            r[c.cell - 1] = c.number ? Decimal::fromString(c.celldata).toString(2) : c.celldata;
        }
        QMap<int, QString> out;
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            QStringList r = it.value();
            while (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
            out.insert(it.key(), r.join(u'|'));
        }
        return out;
    }
    // One side of the printout's body rows (columns 1 to 3 or 5 to 7) from `first` to `last`.
    static QStringList sideOf(const jcbbuk& s, int from, int to, bool credit)
    {
        QMap<int, QStringList> rows;
        for (const ReportCell& c : s.lastCells())
            if (c.trow >= from && c.trow <= to) {
                // Each row is padded to all 7 columns first, so both cuts below are valid even
                // where just one side has text. A row without any cell is missing from the result.
                QStringList& r = rows[c.trow];
                while (r.size() < 7) r << QString();
                r[c.cell - 1] = c.number ? Decimal::fromString(c.celldata).toString(2) : c.celldata.trimmed();
            }
        QStringList out;
        // The credit side is columns 1 to 3 and the debit side 5 to 7; column 4 is the gap between
        // them.
        for (const QStringList& r : rows) out << (credit ? r.mid(0, 3) : r.mid(4, 3)).join(u'|');
        return out;
    }
};

TEST_F(DayBook, ADayCheckedByHandAndAnEmptyRange)
{
    cashEntry(1, "20240405", 1, "2000");
    cashEntry(2, "20240405", 2, "-500");
    jcbbuk s;
    EXPECT_EQ(s.windowTitle(), Q("Day Book (JCB) CASH BOOK"));
    s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(s.headBox()->text(), Q("DAY BOOK FROM 01/04/2024 TO 30/04/2024"));
    // The opening stands on the credit side and the closing on the debit side, so both columns end
    // in the same total: 10000 + 2000 = 12000 and 500 + 11500 = 12000.
    EXPECT_TRUE(s.openingOnCredit());
    EXPECT_EQ(s.openingText(), Q("10000.00"));
    EXPECT_EQ(column(s.creditSet()), QStringList{Q("C ANAND TEXTILES, SURAT 2000.00")});
    EXPECT_EQ(column(s.debitSet()), QStringList{Q("C BHARAT SUPPLY, MUMBAI 500.00")});
    EXPECT_FALSE(s.closingOnCredit());
    EXPECT_EQ(s.closingText(), Q("11500.00"));
    EXPECT_EQ(s.creditTotal()->text(), Q("12000.00"));
    EXPECT_EQ(s.debitTotal()->text(), Q("12000.00"));

    // Another desktop's receipt: F5 in the credit list reads that column again.
    cashEntry(3, "20240410", 2, "300");
    QTest::keyClick(s.creditList()->list1(), Qt::Key_F5);
    EXPECT_EQ(column(s.creditSet()), (QStringList{Q("C ANAND TEXTILES, SURAT 2000.00"), Q("C BHARAT SUPPLY, MUMBAI 300.00")}));
    EXPECT_EQ(s.closingText(), Q("11800.00"));

    s.dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 2));
    ASSERT_TRUE(s.view());
    EXPECT_TRUE(column(s.creditSet()).isEmpty());
    EXPECT_TRUE(column(s.debitSet()).isEmpty());
    // With no entries in the period the opening is carried through: 10000 + 2000 - 500 + 300 =
    // 11800 on both ends.
    EXPECT_EQ(s.openingText(), Q("11800.00"));
    EXPECT_EQ(s.closingText(), Q("11800.00"));
    EXPECT_FALSE(s.closingOnCredit());
}

TEST_F(DayBook, EntriesToColumns)
{
    struct Case {
        const char* what;
        std::function<void()> enter;
        QStringList credit, debit;
        const char* change;     // closing less opening
    };
    // Each case fixes where an entry appears and how far it moves the balance. A withdrawal is
    // written in both books but listed once, under the bank's name. A transfer between two cash
    // books, or a bank entry against the other cash book, is not listed and moves nothing.
    const Case cases[] = {
        {"receipt with discount", [this] { cashEntry(1, "20240405", 1, "1000", "50"); },
         {Q("C ANAND TEXTILES, SURAT 1000.00"), Q("C ANAND TEXTILES, SURAT 50.00")}, {Q("C DISCOUNT, 50.00")}, "1000.00"},
        {"bank withdrawal into this cash book",
         [this] {
             add({.uid = 4, .book = BANK, .date = "20240405", .account = 102, .amt = "-3000"});
             add({.uid = 5, .book = CASH, .date = "20240405", .account = 101, .amt = "3000"});
         },
         {Q("C HDFC BANK, 3000.00")}, {}, "3000.00"},
        {"transfer to another cash book",
         [this] {
             add({.uid = 6, .book = CASH, .date = "20240405", .account = 104, .amt = "-700"});
             add({.uid = 7, .book = 4, .date = "20240405", .account = 102, .amt = "700"});
         },
         {}, {}, "0.00"},
        {"bank entry against another cash book", [this] { add({.uid = 8, .book = BANK, .date = "20240405", .account = 104, .amt = "-400"}); },
         {}, {}, "0.00"},
        {"salary sheet", [this] { ledger(9, 5, "20240405", 2, "-1500"); }, {}, {Q("O BHARAT SUPPLY, MUMBAI 1500.00")}, "-1500.00"},
    };
    for (const Case& c : cases) {
        // The cases use small uids again and compare whole columns, so the rows of the case before
        // have to go.
        for (const char* t : {"tcbl", "zlgr"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        c.enter();
        jcbbuk s;
        s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
        ASSERT_TRUE(s.view()) << c.what;
        EXPECT_EQ(column(s.creditSet()).join(u'|').toStdString(), c.credit.join(u'|').toStdString()) << c.what;
        EXPECT_EQ(column(s.debitSet()).join(u'|').toStdString(), c.debit.join(u'|').toStdString()) << c.what;
        // The closing text has no sign, so the side supplies it: on the debit side it is cash in
        // hand and counts positive. Taking off the fixed opening of 10000 leaves the movement.
        const Decimal closing = Decimal::fromString(s.closingText()) * (s.closingOnCredit() ? -1 : 1);
        EXPECT_EQ((closing - Decimal(10000)).toString(2), Q(c.change)) << c.what;
    }
}

TEST_F(DayBook, PrintBeforeViewAndARefusedRead)
{
    cashEntry(1, "20240405", 1, "2000");
    jcbbuk s;
    // Printing uses what the last view prepared, so before any view it refuses with a hint and
    // writes nothing.
    EXPECT_FALSE(s.print());
    said("Click on View to Generate Preview", msg::kError);
    EXPECT_TRUE(written().isEmpty());

    s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    ASSERT_TRUE(s.view());
    // The name of the credit set is kept to show that the refused view did not swap in a new or
    // half-read set.
    const QString credit = s.creditSet();
    s.dateRange()->setRange(QDate(2024, 5, 1), QDate(2024, 5, 30));
    ok("RENAME TABLE tjll TO tjll_gone");
    EXPECT_FALSE(s.view());
    // Put back before any check that could end the test, so that the table exists again for the
    // next one.
    ok("RENAME TABLE tjll_gone TO tjll");
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, msg::kServerError);
    EXPECT_TRUE(responder.shown()[0].text.contains(Q("tjll"))) << responder.shown()[0].text.toStdString();
    // Together these checks show that a view replaces the sets, the heading and the balances only
    // after all its reads succeeded; the heading still names April although the date boxes now
    // stand at May.
    EXPECT_EQ(s.creditSet(), credit);
    EXPECT_EQ(column(s.creditSet()), QStringList{Q("C ANAND TEXTILES, SURAT 2000.00")});
    EXPECT_EQ(s.headBox()->text(), Q("DAY BOOK FROM 01/04/2024 TO 30/04/2024"));
    EXPECT_EQ(s.openingText(), Q("10000.00"));
}

TEST_F(DayBook, PrintoutDaysWithBalancesAndDetailLines)
{
    // Covers the forms an entry can take in print: with discount and narration, with neither, and
    // on a second day whose opening must be the first day's closing.
    cashEntry(1, "20240405", 1, "2000", "50", "BEING RECEIPT");
    cashEntry(2, "20240405", 2, "-500");
    cashEntry(3, "20240406", 2, "100");
    jcbbuk s;
    s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    ASSERT_TRUE(s.view());
    ASSERT_TRUE(s.print()) << responder.texts().join(u'|').toStdString();
    const QMap<int, QString> rows = printed(s);
    EXPECT_EQ(rows.value(1), Q("ZAV TEST MILLS"));
    EXPECT_EQ(rows.value(5), Q("DAY BOOK (CASH/BANK/JOURNAL)"));
    EXPECT_EQ(rows.value(6), Q("D A T E  :  05 April 2024"));
    EXPECT_EQ(rows.value(7), Q("AMOUNT|Ref|CREDIT (JAMA)||AMOUNT|Ref|DEBIT (NAAME)"));
    EXPECT_EQ(rows.value(8), Q("10000.00||BALANCE B/F"));
    // The separator line after each entry stays empty.
    EXPECT_EQ(sideOf(s, 9, 17, true), (QStringList{Q("Cash Book||"), Q("2000.00|C|ANAND TEXTILES, SURAT"), Q("|C|BEING RECEIPT"), Q("||"),
                                                   Q("50.00|C|ANAND TEXTILES, SURAT"), Q("|C|DISCOUNT RECD"), Q("|C|BEING RECEIPT"), Q("||"),
                                                   Q("||")}));
    EXPECT_EQ(sideOf(s, 9, 17, false), (QStringList{Q("Cash Book||"), Q("50.00|C|DISCOUNT,"), Q("|C|ANAND TEXTILES"), Q("|C|BEING RECEIPT"),
                                                    Q("||"), Q("500.00|C|BHARAT SUPPLY, MUMBAI"), Q("||"), Q("||"), Q("||")}));
    EXPECT_EQ(rows.value(18), Q("||||11500.00|| CLOSING BALANCE C/F          "));
    // Both totals contain the discount: 10000 + 2000 + 50 on the left, 50 + 500 + 11500 on the
    // right, each 12050.
    EXPECT_EQ(rows.value(19), Q("12050.00||Total||12050.00||Total"));
    EXPECT_EQ(rows.value(22), Q("D A T E  :  06 April 2024"));
    EXPECT_EQ(rows.value(24), Q("11500.00||BALANCE B/F"));
    // The second day opens at 11500 and receives 100, which gives 11600.
    EXPECT_EQ(rows.value(29), Q("||||11600.00|| CLOSING BALANCE C/F          "));
    EXPECT_TRUE(s.lastBreaks().isEmpty());
    EXPECT_EQ(workbook().size() > 0, true);
}

// A busy day book as its reader sees it: a receipt of 99,99,99,999.99 from a party of a
// 52-character name, and 70 more, each with a narration of 100 characters: every amount and
// total in full, the narrations and the name whole; the pages break where the grown rows fill
// them, each starting with the day's heading and the column headings, none but the last under
// half full; and no row of only the book type between entries.
TEST_F(DayBook, ABusyDayPrintsEveryAmountNarrationAndNameWhole)
{
    const QString name = Q("SHREE RAMKRISHNA SYNTHETICS AND SILK MILLS PVT LIMITE");
    ASSERT_EQ(QString::fromLatin1(kBusyNarration).size(), 100);
    // The name goes through sqlq(), which makes the quoted SQL text, while the other texts of the
    // fixture are put between quotes directly.
    ok(QStringLiteral("INSERT INTO mas (id, name, city, id_mbook) VALUES (30, %1, 'SURAT', 0)").arg(sqlq(name)));
    cashEntry(1, "20240405", 30, "999999999.99", "0", kBusyNarration);
    for (int i = 2; i <= 71; ++i) cashEntry(i, "20240405", 2, "-1000", "0", kBusyNarration);
    jcbbuk s;
    s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    ASSERT_TRUE(s.view());
    ASSERT_TRUE(s.print()) << responder.texts().join(u'|').toStdString();
    // Takes the bars and every letter C out of a row; if nothing is left, the row held just the
    // type of the entry, as a leftover detail line would.
    for (const auto& [row, text] : printed(s).asKeyValueRange())
        EXPECT_FALSE(text.contains(u'C') && QString(text).remove(u'|').remove(u'C').isEmpty()) << "row " << row << " holds only the book type";
    ASSERT_FALSE(responder.opened().isEmpty());
    const QString pdf = dir.filePath(Q("daybook.pdf"));
    const zavtest::PdfFacts f = printedPdf(responder.opened().last(), pdf);
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    zavtest::keepFirstPage(pdf, Q("daybook"));
    EXPECT_FALSE(f.text.contains(Q("###"))) << f.text.toStdString();
    // The opening of 10,000.00, the receipt, 70 payments: 999,939,999.99 carried, 1,000,009,999.99 each side's total.
    for (const char* shown : {"999999999.99", "999939999.99", "1000009999.99"})
        EXPECT_TRUE(f.text.contains(QLatin1String(shown))) << shown << "\n" << f.text.toStdString();
    EXPECT_GE(f.text.count(Q("1000.00")), 70);
    // The PDF text gets a blank after every hyphen, like the expected words, so a narration
    // compares equal whether or not a cell broke its line there.
    EXPECT_TRUE(zavtest::wordsInOrder(QString(f.text).replace(u'-', Q("- ")), busyNarrationWords())) << f.text.toStdString();
    EXPECT_GE(f.text.count(Q("CITY")), 71) << "every narration to its last word";
    // The comma follows the name because the printout joins party and city as "name, city".
    EXPECT_TRUE(zavtest::wordsInOrder(f.text, name + u',')) << f.text.toStdString();
    EXPECT_GE(f.pages, 3);
    EXPECT_EQ(f.text.count(Q("DAY BOOK (CASH/BANK/JOURNAL)")), f.pages) << "the title rows on every page";
    EXPECT_EQ(f.text.count(Q("D A T E")), f.pages) << "the day's heading on every page";
    const QList<double> days = zavtest::topsOf(f, Q("D")), heads = zavtest::topsOf(f, Q("(NAAME)")), amounts = zavtest::topsOf(f, Q("1000.00"));
    const QList<double> bottoms = zavtest::bodyBottoms(f, 800);
    // Positions grow down the page, so the day's heading has to come before the column headings,
    // and these before the first amount.
    for (int p = 0; p < f.pages; ++p) {
        EXPECT_GE(heads.value(p), 0) << "page " << p + 1;
        EXPECT_LT(days.value(p), heads.value(p)) << "page " << p + 1;
        // A page may hold no payment line, for instance when it carries only the end of the day,
        // so the amount is compared only where one was found.
        if (amounts.value(p) >= 0) {
            EXPECT_LT(heads.value(p), amounts.value(p)) << "page " << p + 1;
        }
        // The last page may be short. On the others the text has to reach below 421, half of the
        // page height of 842 points.
        if (p + 1 < f.pages) {
            EXPECT_GT(bottoms.value(p), 842 / 2) << "page " << p + 1 << " under half full";
        }
    }
}

TEST_F(DayBook, PageBreaksAndANewPageForEachDate)
{
    // 60 receipts on one day, 10 on the next: every entry is an entry line and a separator line.
    for (int i = 1; i <= 70; ++i) cashEntry(i, i <= 60 ? "20240405" : "20240406", 1, "100");
    jcbbuk s;
    s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    ASSERT_TRUE(s.view());
    ASSERT_TRUE(s.print());
    QMap<int, QString> rows = printed(s);
    // The page breaks where its rows fill it, within six lines of its end; the next page starts
    // with the day's heading and the column headings.
    ASSERT_FALSE(s.lastBreaks().isEmpty());
    // A break is kept as the text of the last row number before it, so the next page starts at
    // that number plus 1.
    const int first = s.lastBreaks()[0].toInt();
    EXPECT_GT(first, 40);
    EXPECT_LT(first, 67);
    EXPECT_EQ(rows.value(first + 1), Q("D A T E  :  05 April 2024"));
    EXPECT_EQ(rows.value(first + 2), Q("AMOUNT|Ref|CREDIT (JAMA)||AMOUNT|Ref|DEBIT (NAAME)"));
    for (const QString& b : s.lastBreaks()) {
        const int after = b.toInt();
        EXPECT_TRUE(rows.value(after + 1).startsWith(Q("D A T E  :  "))) << after;
    }
    // Read just to remove the file before the second print.
    workbook();

    s.pagePerDate()->setChecked(true);
    ASSERT_TRUE(s.print());
    rows = printed(s);
    int second = 0;
    for (auto it = rows.begin(); it != rows.end(); ++it)
        if (it.value() == Q("D A T E  :  06 April 2024")) {
            second = it.key();
            break;
        }
    ASSERT_GT(second, 0);
    // With a page for each date, the row just above the second day's heading has to be a break,
    // even where the page was not full.
    EXPECT_TRUE(s.lastBreaks().contains(QString::number(second - 1))) << s.lastBreaks().join(u',').toStdString();
    workbook();
}

// ---- the journal register ----

class JournalRegister : public BookReports {
protected:
    void SetUp() override
    {
        BookReports::SetUp();
        ok("DELETE FROM tjll");
        // The name is made longer than the register's column to show the cut: the lines below hold
        // its first 30 characters, ANAND TEXTILES PRIVATE LIMITED.
        ok("UPDATE mas SET name='ANAND TEXTILES PRIVATE LIMITED OF SURAT' WHERE id=1");
        // A negative amount is a debit and prints as To, a positive one is a credit and prints as
        // By. The third row has an amount of zero and must not appear at all, neither its line nor
        // its narration.
        ok("INSERT INTO tjll (euid, uid, id_mbook, date, dvn, id_mas, amt, desa, desb) VALUES "
           "(1,10,9,'20240405',7,1,-1000,'BEING JOURNAL',''),(2,10,9,'20240405',7,2,1000,'',''),"
           "(3,11,9,'20240406',1234,2,0,'NOTHING','')");
    }
};

TEST_F(JournalRegister, LinesByDebitAndCreditWithAddressesAndTotals)
{
    jrprpt s;
    EXPECT_TRUE(s.viewButton()->isHidden());
    ASSERT_TRUE(s.print()) << responder.texts().join(u'|').toStdString();
    const QStringList all = workbook();
    EXPECT_TRUE(all.contains(Q("JOURNAL REGISTER")));
    EXPECT_TRUE(all.contains(Q("From: 01/04/2024 To: 31/03/2025")));
    const int head = all.indexOf(Q("DATE|VN|To/By|PARTICULARS|DEBIT|CREDIT"));
    ASSERT_GE(head, 0) << all.join(u'\n').toStdString();
    EXPECT_EQ(all.mid(head + 1), (QStringList{Q("05/04/2024|7|To|ANAND TEXTILES PRIVATE LIMITED|1000.00"), Q("|||BEING JOURNAL"),
                                              Q("05/04/2024|7|By|BHARAT SUPPLY||1000.00"), Q("||Total Transaction||1000.00|1000.00")}));

    choose(s.addressOption(), 2);
    // With address choice 2 the two address lines and the city come between the party and the
    // narration.
    ASSERT_TRUE(s.print());
    EXPECT_EQ(body().mid(0, 5), (QStringList{Q("05/04/2024|7|To|ANAND TEXTILES PRIVATE LIMITED|1000.00"), Q("|||RING ROAD"),
                                             Q("|||NEAR STATION"), Q("|||SURAT"), Q("|||BEING JOURNAL")}));

    // The workbook writer trims its texts; the text form keeps the three places (the golden text).
    for (auto [dvn, text] : {std::pair{7, "  7"}, {999, "999"}, {1000, "***"}}) EXPECT_EQ(jrprpt::dayNumber(dvn), Q(text));

    // body() above has removed the last workbook, so an empty folder after this refusal means the
    // refused print wrote nothing.
    s.dateRange()->setRange(QDate(2024, 5, 1), QDate(2024, 5, 31));
    EXPECT_FALSE(s.print());
    said("No Transaction Found", msg::kError);
    EXPECT_TRUE(written().isEmpty());
}

TEST_F(JournalRegister, GoldenText)
{
    jrprpt s;
    // Choice 2 is the text output, which brings the view button out; going back to 1 at the end
    // hides it again.
    choose(s.outputOption(), 2);
    EXPECT_FALSE(s.viewButton()->isHidden());
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    const QByteArray got = shownText();
    expectGolden(got, "jrprpt.prn");
    // In the text form the caption is cut to four characters, "Tota", and the period line is left
    // out, while the workbook form prints both in full. These checks say so in words, so a
    // rewritten golden file cannot change it unnoticed.
    EXPECT_TRUE(got.contains("Tota ") || got.endsWith("Tota")) << got.toStdString();
    EXPECT_FALSE(got.contains("Total Transaction"));
    EXPECT_FALSE(got.contains("From: "));
    EXPECT_TRUE(got.contains("JOURNAL REGISTER"));
    choose(s.outputOption(), 1);
    EXPECT_TRUE(s.viewButton()->isHidden());
}

// ---- pictures (tests/forms/accr/screenshot.sh) ----

TEST_F(BookReports, Pictures)
{
    // Saves pictures and checks nothing, so it is skipped unless the folder is given; an ordinary
    // run then needs no rendered windows.
    const QString out = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "pictures only for the screenshot script";
    handover().bk1 = Q("B");
    handover().bksub = Q("BBK");
    finbkslc menu;
    menu.show();
    // The waits run the event loop, so that the window is laid out and painted before it is
    // grabbed.
    QTest::qWait(200);
    menu.bookList()->setSeleval(BANK);
    QTest::qWait(200);
    menu.grab().save(out + Q("/finbkslc.png"));
    handover().bk21 = BANK;
    finbook s;
    s.show();
    QTest::qWait(400);
    s.grab().save(out + Q("/finbook.png"));
    ok("DELETE FROM tbslip");
    // The second slip is a payment with no entry in the book, so the picture shows a day with a
    // difference between the two sides.
    ok("INSERT INTO tbslip (uid, uid_parent, id_mbook, date, slipno, id_mas, amt) VALUES (1,1,1,'20240410',1,1,5000),(2,2,1,'20240412',2,1,-1200)");
    add({.uid = 1, .book = BANK, .date = "20240410", .amt = "5000"});
    book_daily_slip_bal recon;
    recon.fromBox()->setValue(QDate(2024, 4, 1));
    recon.toBox()->setValue(QDate(2024, 4, 30));
    recon.load();
    recon.resize(1366, 768);
    recon.show();
    QTest::qWait(400);
    recon.grab().save(out + Q("/book_daily_slip_bal.png"));
    ok("DELETE FROM zlgr");
    // These go into the ledger alone, without rows in tcbl, and are enough to fill one line in
    // each column of the day book.
    ok("INSERT INTO zlgr (uid, id_mbook, id_mbrnch, date, id_mas, amt) VALUES (11,2,1,'20240405',1,2000),(12,2,1,'20240405',2,-500)");
    handover().bk21 = CASH;
    handover().bkname = Q("CASH BOOK");
    jcbbuk day;
    day.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    // The view is read before the window is shown, so the picture has the filled columns.
    day.view();
    day.resize(1366, 768);
    day.show();
    QTest::qWait(400);
    day.grab().save(out + Q("/jcbbuk.png"));
}

} // namespace
