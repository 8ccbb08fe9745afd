// The purchase register: run types and their book lists, the dispatch by book kind and style,
// style 2 checked by hand (left-out bills, the add and less by case, day totals, serial order,
// yarn headings), style 1 (party cells, items, folds, totals, note and additions summary), the
// party-wise order's day totals, the debit head filter, and a refused tax-summary read.
#include "../accr/workbookcells.h"
#include "connection.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lookups.h"
#include "pdfcheck.h"
#include "registerpur.h"
#include "registry.h"
#include "rptpurana_area.h"
#include "reportcells.h"
#include "resultset.h"
#include "screenshot.h"
#include "sqltext.h"
#include "testdb.h"
#include "xlobj.h"
#include "xmlwriter.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

// SetUp() empties these tables before each test, and limitedWithout() grants the limited user
// SELECT on the same list less one. A table that a register reads must therefore stand here:
// otherwise rows could remain from another test, and a refused read could come from a missing
// grant instead of the table meant to be hidden.
const char* kTables[] = {"tpurh", "tpurl", "tpurh2", "toprh", "toprl", "toprh2", "tprjh", "tprjl", "tprjh2",
                         "mas",   "msch",  "mbook",  "mprd",  "mcprd", "mtpt",  "mstcat", "tslsh", "tslsl", "tslsh2"};

// The tests share one path. Rows go in through bill(), tax() and plain SQL, screen() builds the
// register for April 2024, view() runs it, and rows(), find() or pdfOf() read the result back.
// Messages shown to the user are collected by the responder, workbooks land in the report folder,
// and the expected figures are worked out by hand from the inserted rows.
class RegisterPur : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // ASSERT returns from SetUp() when the report folder is not ready, so no rows are prepared
        // for a test that could not look for its workbook.
        ASSERT_TRUE(folder.ready());
        for (const char* t : kTables) ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // The ids are fixed because the tests name them directly. Books 1 and 2 are grey (bktype
        // 1) with and without gstbook, 3 and 4 other purchases (bktype 3) likewise, 5 the TDS
        // book, 6 yarn, 7 goods return and 8 sales. Account 1 falls under a group of schtype 1 and
        // the others under schtype 2, which the debtors filter needs. No category goes into mstcat
        // here: tests of the category summary add their own.
        ok(QStringLiteral(
            "INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1), (2, 'CREDITORS', 2);"
            "INSERT INTO mas (id, name, city, gstin, id_msch) VALUES (1, 'RAM TEXTILES', 'SURAT', '24AAACR1234A1Z5', 1), "
            "(2, 'SHYAM', '', '', 2), (3, 'PURCHASE A/C', 'SURAT', '', 2), (4, 'FREIGHT A/C', '', '', 2);"
            "INSERT INTO mtpt (id, name) VALUES (1, 'ABC ROADWAYS LTD');"
            "INSERT INTO mbook (id, book, type, bktype, gstbook, name) VALUES (1, 'PUR', 'P', 1, 1, 'GREY PURCHASE'), "
            "(2, 'PUR', 'P', 1, 0, 'GREY OLD'), (3, 'PUR', 'P', 3, 1, 'OTHER PURCHASE'), (4, 'PUR', 'P', 3, 0, 'OTHER OLD'), "
            "(5, 'PUR', 'P', 4, 0, 'TDS BOOK'), (6, 'PUR', 'P', 5, 1, 'YARN PURCHASE'), (7, 'PCR', 'D', 1, 1, 'GOODS RETURN'), "
            "(8, 'SLI', 'S', 1, 1, 'SALES');"
            "INSERT INTO mprd (id, name) VALUES (1, 'COTTON'), (2, 'GREY 60 X 60 CAMBRIC');"
            "INSERT INTO mcprd (id, name) VALUES (1, 'DYE RED')"));
    }
    // A bill header of `table`; `more` sets further columns ("col = value, ...").
    void bill(const QString& table, int uid, int book, int mas, const char* date, const char* bn, const char* billamt,
              const char* roamt, const QString& more = {})
    {
        // All values are handed to one arg() call, which fills the places in a single pass, so a
        // percent sign inside a bill number would not be taken for another place. The amounts are
        // strings put unquoted into the SQL, so 0.40 reaches the server as written and not through
        // a binary double.
        ok(QStringLiteral("INSERT INTO %1 (uid, id_mbook, id_mas, date, bn, billamt, roamt) VALUES (%2, %3, %4, '%5', '%6', %7, %8)")
               .arg(table, QString::number(uid), QString::number(book), QString::number(mas), QLatin1String(date), QLatin1String(bn),
                    QLatin1String(billamt), QLatin1String(roamt)));
        // The text of `more` goes into the statement as it stands, so the caller quotes strings
        // and puts backticks round the reserved word less. The row is found by uid alone, which
        // means a uid may be used once in each header table.
        if (!more.isEmpty()) ok(QStringLiteral("UPDATE %1 SET %2 WHERE uid = %3").arg(table, more, QString::number(uid)));
    }
    // Adds one row of the tax summary, with category 1. Calling it twice for a bill gives that
    // bill two rows, which is how style 2 is checked for adding them up. The argument order is
    // SGST, CGST, IGST, the same as the report's columns.
    void tax(const QString& table, int uid, const char* tsale, const char* sgst, const char* cgst, const char* igst)
    {
        ok(QStringLiteral("INSERT INTO %1 (uid, id_mstcat, tsale, sgstamt, cgstamt, igstamt) VALUES (%2, 1, %3, %4, %5, %6)")
               .arg(table, QString::number(uid), QLatin1String(tsale), QLatin1String(sgst), QLatin1String(cgst), QLatin1String(igst)));
    }
    std::unique_ptr<registerpur> screen(const QString& runType = QStringLiteral("PUR"))
    {
        HandOverScope keep;
        // The run type must be in the hand-over before the constructor runs, since registerpur is
        // built without arguments. Changing it afterwards has no effect on a screen already built,
        // as the run type test checks.
        handover().runType = runType;
        auto s = std::make_unique<registerpur>();
        // Bills dated 20240501 in the tests lie one day past this period and must stay out of the
        // reports.
        s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
        return s;
    }
    static void choose(dropdownlst* d, qint64 id) { d->setSeleval(id); }
    static void setStyle(registerpur& s, int style) { s.regType()->setValue(style); }
    // Turns the report's rows below a heading into one string, cells parted by bars and rows by
    // line breaks, so that a whole report can be compared at once. Empty cells at the end of a row
    // are dropped while those in the middle stay as adjoining bars: a day total holding nothing
    // but its bill amount reads "Day Total||||||||||||200.00". An empty report row becomes an
    // empty line.
    static QString rows(const ReportScreen& s, const QString& heading)
    {
        QStringList out;
        for (const QStringList& r : body(s, heading)) {
            QString line = r.join(u'|');
            while (line.endsWith(u'|')) line.chop(1);
            // Cuts amounts of four decimals to two, so "93.5900|" becomes "93.59|". It cuts and
            // does not round, and a number of three decimals is left as it is. The lookahead
            // leaves the bar outside the match, so the replacement does not swallow the border
            // between two cells.
            static const QRegularExpression fours(QStringLiteral("(\\.\\d\\d)\\d\\d(?=\\||$)"));
            out << line.replace(fours, QStringLiteral("\\1"));
        }
        return out.join(u'\n');
    }
    static QString cellAt(const ReportScreen& s, int row, int col)
    {
        for (const ReportCell& c : s.lastCells())
            if (c.trow == row && c.cell == col) return c.celldata;
        return {};
    }
    // Gives the first cell whose text is exactly `text`, or nullptr. Blanks count: the heading
    // "PARTY NAME " is not found without its last blank. The pointer leads into the screen's own
    // cells, so use it before the next view().
    static const ReportCell* find(const ReportScreen& s, const QString& text)
    {
        for (const ReportCell& c : s.lastCells())
            if (c.celldata == text) return &c;
        return nullptr;
    }
    // Joins the messages shown so far, for the failure output of an assertion: a view() that
    // unexpectedly gives false is then explained by the screen's own words.
    QString said() const { return responder.texts().join(u'|'); }
    // The last workbook written, converted to PDF as a reader would print it.
    zavtest::PdfFacts pdfOf(const QString& name)
    {
        zavtest::PdfFacts none;
        // With no workbook, or with a failed conversion, the returned facts carry the reason in
        // `error`. Callers therefore assert facts.ok first and print facts.error before looking at
        // pages or text.
        const QStringList files = folder.written();
        if (files.isEmpty()) {
            none.error = QStringLiteral("no workbook");
            return none;
        }
        // The first workbook is the fallback. The loop then replaces it by the file that
        // report::openedFile() names for a workbook, where such a file exists. If several exist,
        // the last in the list wins, so a test interested in one run calls pdfOf() before writing
        // further reports or clears the folder between them.
        QString book = QDir(folder.path()).filePath(QStringLiteral("excel/") + files.first());
        for (const QString& f : files)
            if (QFileInfo::exists(report::openedFile(QDir(folder.path()).filePath(QStringLiteral("excel/") + f))))
                book = report::openedFile(QDir(folder.path()).filePath(QStringLiteral("excel/") + f));
        const QString pdf = pdfDir.filePath(name + QStringLiteral(".pdf"));
        if (!xlConvertToPdf(book, pdf, &none.error)) return none;
        zavtest::keepFirstPage(pdf, name);
        return zavtest::readPdf(pdf);
    }
    zavtest::ReportFolder folder;
    // The PDFs get a directory of their own, apart from the report folder whose contents
    // folder.written() lists. It is removed when the fixture is destroyed.
    QTemporaryDir pdfDir;
    // A connection of a server user of this process's own that may read every register table
    // but `hidden`; tests running at once each have theirs.
    int limitedWithout(const char* hidden)
    {
        // The grants name this database, and the limited connection opens the same one, so the
        // rows that the test inserted are there for the limited user too.
        const QString own = db()->database();
        // The server treats the same name at two hosts as two accounts, and which one a login
        // matches depends on whether the client arrives by socket or by TCP. Both are created with
        // the same rights, so either way of connecting works.
        for (const char* host : {"localhost", "127.0.0.1"}) {
            const QString user = QStringLiteral("'%1'@'%2'").arg(limitedUser(), QLatin1String(host));
            // An account of this name may remain from an interrupted run whose process had the
            // same id. Dropping it first makes CREATE USER succeed and also removes its old
            // grants, one of which might cover the table to be hidden now.
            EXPECT_GT(db()->exec(QStringLiteral("DROP USER IF EXISTS %1; CREATE USER %1 IDENTIFIED BY 'x1'").arg(user)), 0) << db()->lastError().toStdString();
            for (const char* t : kTables) {
                if (QLatin1String(t) == QLatin1String(hidden)) continue;
                // SELECT is granted table by table. A grant on the whole database would include
                // the hidden table, while here leaving one grant out is enough for the server to
                // refuse it by name.
                EXPECT_GT(db()->exec(QStringLiteral("GRANT SELECT ON %1.%2 TO %3").arg(sqlIdent(own), QLatin1String(t), user)), 0);
            }
        }
        // Server settings come from the tests' own DSN and just the user is exchanged. The
        // password is passed beside the DSN, so the file is not changed. The result is a
        // connection handle, which callers check to be above 0 before putting it into
        // ctx().compcn.
        DsnParams dsn = readDsn(zavtest::dsnPath());
        dsn.uid = limitedUser();
        const QString pw = QStringLiteral("x1");
        return Connection::openDsn(dsn, own, &pw);
    }
    void dropLimited(int limited)
    {
        // The connection is closed before its account is dropped. The caller must have put
        // ctx().compcn back by then, or later reads would go to a closed handle.
        Connection::close(limited);
        ok(QStringLiteral("DROP USER '%1'@'localhost', '%1'@'127.0.0.1'").arg(limitedUser()));
    }
    // The process id keeps test processes that run side by side from dropping each other's
    // accounts. The prefix is short on purpose to keep: with the digits of the id added, the name
    // stays within the 32 characters MySQL allows for a user name.
    static QString limitedUser() { return QStringLiteral("zavnopur%1").arg(QCoreApplication::applicationPid()); }
};

// Reads the name column of a result set found by its alias, in the cursor's order, so the tests
// check both which books are listed and how they are sorted. An unknown alias gives an empty list,
// which shows up as a failed comparison and not as a crash.
QStringList names(const QString& alias)
{
    QStringList out;
    ResultSet* r = rs(alias);
    if (!r) return out;
    r->eachRow([&] { out << r->text(QStringLiteral("name")).trimmed(); });
    return out;
}

// Checks what decides the kind of report before any figures matter. The run type picks the book
// list and the number heading, the kind of the chosen book can override the style, and the style
// decides which ticks are shown. Refused or empty runs must give a message and leave no workbook.
TEST_F(RegisterPur, RunTypesBookListsAndDispatch)
{
    // A goods return sits in the same table as grey purchases and is told apart by its book alone.
    // This one belongs to book 7, the one book of type PCR.
    bill(QStringLiteral("tpurh"), 1, 7, 1, "20240405", "R1", "100", "0");
    auto pcr = screen(QStringLiteral("PCR"));
    EXPECT_EQ(pcr->runType(), QStringLiteral("PCR"));
    EXPECT_EQ(names(QStringLiteral("bkLst")), QStringList{QStringLiteral("GOODS RETURN")});
    choose(pcr->bookList(), 7);
    ASSERT_TRUE(pcr->view()) << said().toStdString();
    EXPECT_TRUE(find(*pcr, QStringLiteral("REF. NO")));
    EXPECT_FALSE(find(*pcr, QStringLiteral("INV NO")));
    EXPECT_TRUE(find(*pcr, QStringLiteral("GOODS RETURN REGISTER")));
    // The copy is kept: a later hand-over does not change it.
    handover().runType = QStringLiteral("PUR");
    ASSERT_TRUE(pcr->view());
    EXPECT_TRUE(find(*pcr, QStringLiteral("REF. NO")));
    // The first screen is destroyed before the next is built, so that names() below reads the book
    // list opened by the second screen under the same alias.
    pcr.reset();
    folder.clear();

    auto s = screen();
    // The six books of PUR come back by name, so GREY OLD (id 2) stands before GREY PURCHASE (id
    // 1). The goods return and the sales book are absent.
    EXPECT_EQ(names(QStringLiteral("bkLst")).join(u','),
              QStringLiteral("GREY OLD,GREY PURCHASE,OTHER OLD,OTHER PURCHASE,TDS BOOK,YARN PURCHASE"));
    EXPECT_EQ(s->regType()->value(), 2);
    EXPECT_TRUE(s->tick(QStringLiteral("onlyvatbills"))->isHidden());
    EXPECT_TRUE(s->tick(QStringLiteral("ispadl"))->isHidden());
    // The TDS liable book gives its own register whatever the style (its bill of no amount too).
    bill(QStringLiteral("toprh"), 2, 5, 1, "20240405", "T1", "0", "0");
    // The style is still 2 here, whose ordinary register leaves out bills of no amount. That this
    // bill of 0 gives a report at all, under the TDS heading, shows that the book's kind is looked
    // at before the style.
    choose(s->bookList(), 5);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_TRUE(find(*s, QStringLiteral("PARTY NAME /DR ACCOUNT ")));
    // Cleared after the last run that succeeds, so the check at the end of the test covers the
    // refused and empty runs that follow.
    folder.clear();
    choose(s->bookList(), 1);
    // Style 9 has no register, so view() refuses it. Style 4 below does have one and merely finds
    // no bill, which must be reported in different words.
    setStyle(*s, 9);
    EXPECT_FALSE(s->view());
    EXPECT_TRUE(responder.sawText(QStringLiteral("Not Available"))) << said().toStdString();
    setStyle(*s, 4);
    EXPECT_FALSE(s->tick(QStringLiteral("onlyvatbills"))->isHidden());
    EXPECT_FALSE(s->view());
    EXPECT_TRUE(responder.sawText(QStringLiteral("No Transaction !!"))) << said().toStdString();
    EXPECT_FALSE(responder.sawText(QStringLiteral("not part of this system"))) << said().toStdString();
    setStyle(*s, 1);
    EXPECT_TRUE(s->tick(QStringLiteral("onlyvatbills"))->isHidden());
    EXPECT_TRUE(s->tick(QStringLiteral("exlAutofit"))->isChecked());
    // Leaving the list on a grey book offers the additions summary, on another book hides it.
    s->bookLeft();
    EXPECT_FALSE(s->tick(QStringLiteral("ispadl"))->isHidden());
    choose(s->bookList(), 3);
    s->bookLeft();
    EXPECT_TRUE(s->tick(QStringLiteral("ispadl"))->isHidden());
    EXPECT_TRUE(folder.written().isEmpty());
}

// The sales register: the SLI books, the sales invoices with their GST split and add and less
// (style 2) and their items (style 1), the net amount as the bill amount; other styles refused.
TEST_F(RegisterPur, SalesRegister)
{
    // A second sales book of another kind, so that the list is seen to take sales books whatever
    // their bktype, and its bill 24 is seen to stay out while book 8 is chosen.
    ok(QStringLiteral("INSERT INTO mbook (id, book, type, bktype, gstbook, name) VALUES (9, 'SLI', 'S', 3, 0, 'RETAIL SALES')"));
    // Bill 21 adds up: 1000 + 25 + 25 + 20 - 10 + 0.40 = 1060.40, and its add and less column is
    // 0.40 + 20 - 10 = 10.40. Bill 22 is 500 + 25 IGST = 525. Bill 23 has no amount and must get
    // neither a row nor a serial number.
    ok(QStringLiteral("INSERT INTO tslsh (uid, id_mbook, id_mas, date, bn, netamt, roamt, addamt, `less`) VALUES "
                      "(1, 8, 1, '20240402', '21', 1060.40, 0.40, 20, 10), (2, 8, 2, '20240405', '22', 525, 0, 0, 0), "
                      "(3, 8, 2, '20240406', '23', 0, 0, 0, 0), (4, 9, 1, '20240406', '24', 700, 0, 0, 0);"
                      "INSERT INTO tslsl (uid, euid, id_mprd, pcs, meter, price, amt) VALUES (1, 1, 1, 2, 100, 10, 1000), (2, 2, 2, 1, 50, 10, 500)"));
    tax(QStringLiteral("tslsh2"), 1, "1000", "25", "25", "0");
    tax(QStringLiteral("tslsh2"), 2, "500", "0", "0", "25");
    bill(QStringLiteral("tpurh"), 5, 1, 1, "20240402", "P1", "999", "0");   // a purchase bill is no sale
    auto s = screen(QStringLiteral("SALE"));
    EXPECT_EQ(s->windowTitle(), QStringLiteral("SALES REGISTER"));
    EXPECT_EQ(names(QStringLiteral("bkLst")).join(u','), QStringLiteral("RETAIL SALES,SALES"));
    choose(s->bookList(), 8);
    ASSERT_TRUE(s->view()) << said().toStdString();
    // The totals follow from the two rows: 1000 + 500 = 1500 taxable and 1060.40 + 525 = 1585.40
    // net. A tax of zero prints as an empty cell, which is why bars adjoin there.
    EXPECT_EQ(rows(*s, QStringLiteral("SN.")),
              QStringLiteral("1|02/04/24|21|RAM TEXTILES|SURAT|24AAACR1234A1Z5|2.00|100.00|1000.00|25.00|25.00||10.40|1060.40\n"
                             "2|05/04/24|22|SHYAM|||1.00|50.00|500.00|||25.00||525.00\n"
                             "Total||||||3.00|150.00|1500.00|25.00|25.00|25.00|10.40|1585.40"));
    EXPECT_TRUE(find(*s, QStringLiteral("SALES REGISTER")));
    {
        const zavtest::PdfFacts facts = pdfOf(QStringLiteral("registerSales-style2"));
        ASSERT_TRUE(facts.ok) << facts.error.toStdString();
        EXPECT_TRUE(facts.landscape);
    EXPECT_EQ(facts.pages, 1);
        const QString text = zavtest::squeezed(facts.text);
        EXPECT_TRUE(text.contains(QLatin1String("SALES REGISTER"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("Total 3.00 150.00 1500.00 25.00 25.00 25.00 10.40 1585.40"))) << text.toStdString();
    }
    setStyle(*s, 1);
    ASSERT_TRUE(s->view()) << said().toStdString();
    const QString items = rows(*s, QStringLiteral("S.N."));
    EXPECT_TRUE(items.contains(QLatin1String("|||COTTON|2.00|100.00|10.00|1000.00|10.40|25.00|25.00||1060.40"))) << items.toStdString();
    EXPECT_FALSE(items.contains(QLatin1String("|23|"))) << items.toStdString();
    setStyle(*s, 3);
    // Two workbooks have been written by now. Without clearing them the empty folder below would
    // prove nothing about the refused style.
    folder.clear();
    EXPECT_FALSE(s->view());
    EXPECT_TRUE(responder.sawText(QStringLiteral("Not Available"))) << said().toStdString();
    EXPECT_TRUE(folder.written().isEmpty());
}

// Checked by hand: a zero bill left out, a bill without lines, the GST split of two categories,
// day totals with an empty row between them, the grand total, one-day period line.
TEST_F(RegisterPur, Style2HandChecked)
{
    const QString h = QStringLiteral("tpurh");
    bill(h, 1, 1, 1, "20240401", "11", "1000", "0.40");
    // Two lines and two tax rows on one bill guard against joining them with each other. The right
    // figures are 2 + 3 = 5 pieces and 900 + 50 = 950 taxable; a plain join of both would give 10
    // pieces and 1900.
    ok(QStringLiteral("INSERT INTO tpurl (uid, euid, id_mprd, pcs, meter, amt) VALUES (1, 1, 1, 2, 100.5, 500), (1, 2, 1, 3, 50, 450)"));
    tax(QStringLiteral("tpurh2"), 1, "900", "22.5", "22.5", "0");
    tax(QStringLiteral("tpurh2"), 1, "50", "1.25", "1.25", "0");
    bill(h, 2, 1, 2, "20240401", "12", "0", "0");
    // This bill has no lines, so its piece and meter cells stay empty, while the taxable 476.49
    // still comes from the tax summary: 476.49 + 23.81 - 0.30 = 500.00.
    bill(h, 3, 1, 2, "20240402", "13", "500", "-0.30");
    tax(QStringLiteral("tpurh2"), 3, "476.49", "0", "0", "23.81");
    bill(h, 4, 2, 1, "20240402", "99", "700", "0");      // another book
    bill(h, 5, 1, 1, "20240501", "14", "800", "0");      // after the period
    auto s = screen();
    choose(s->bookList(), 1);
    s->tick(QStringLiteral("isDayTotal"))->setChecked(true);
    ASSERT_TRUE(s->view()) << said().toStdString();
    {
        const zavtest::PdfFacts facts = pdfOf(QStringLiteral("registerpur-style2"));
        ASSERT_TRUE(facts.ok) << facts.error.toStdString();
        EXPECT_TRUE(facts.landscape);
        EXPECT_EQ(facts.pages, 1);
        const QString text = zavtest::squeezed(facts.text);
        EXPECT_TRUE(text.contains(QLatin1String("GREY PURCHASE REGISTER"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("Total 5.00 150.50 1426.49 23.75 23.75 23.81 0.10 1500.00"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("24AAACR1234A1Z5"))) << text.toStdString();
    }
    // Bill 12 of no amount leaves no gap, so bill 13 gets serial 2. The empty row stands between
    // two days and not before the grand total. Roundings of either sign are summed: 0.40 - 0.30 =
    // 0.10.
    EXPECT_EQ(rows(*s, QStringLiteral("SN.")),
              QStringLiteral("1|01/04/24|11|RAM TEXTILES|SURAT|24AAACR1234A1Z5|5.00|150.50|950.00|23.75|23.75||0.40|1000.00\n"
                             "Day Total||||||5.00|150.50|950.00|23.75|23.75||0.40|1000.00\n"
                             "\n"
                             "2|02/04/24|13|SHYAM|||||476.49|||23.81|-0.30|500.00\n"
                             "Day Total||||||||476.49|||23.81|-0.30|500.00\n"
                             "Total||||||5.00|150.50|1426.49|23.75|23.75|23.81|0.10|1500.00"));
    EXPECT_TRUE(find(*s, QStringLiteral("GREY PURCHASE REGISTER")));
    EXPECT_TRUE(find(*s, QStringLiteral("FROM :01/04/2024 Upto 30/04/2024")));
    const ReportCell* party = find(*s, QStringLiteral("RAM TEXTILES"));
    ASSERT_TRUE(party);
    EXPECT_EQ(party->stylid(), QStringLiteral("Str_Arn-9"));
    // Column 14 is the bill amount, the last one. Its style is checked apart from its text because
    // rows() compares texts alone; the total row must use the bold heading style and not the one
    // of an ordinary bill.
    EXPECT_EQ(cellStyle(*s, party->trow, 14), QStringLiteral("No_Cell7"));
    const ReportCell* total = find(*s, QStringLiteral("Total"));
    ASSERT_TRUE(total);
    EXPECT_EQ(cellStyle(*s, total->trow, 14), QStringLiteral("No_Colh7-B"));

    // Computer serial: ordered by slno and shown; a yarn book heads BAGS and KGS.
    ok(QStringLiteral("UPDATE tpurh SET slno = 7 WHERE uid = 1; UPDATE tpurh SET slno = 3 WHERE uid = 3"));
    s->tick(QStringLiteral("isDayTotal"))->setChecked(false);
    s->tick(QStringLiteral("iscompSr"))->setChecked(true);
    ASSERT_TRUE(s->view());
    const QStringList got = rows(*s, QStringLiteral("SN.")).split(u'\n');
    ASSERT_EQ(got.size(), 3);
    EXPECT_TRUE(got[0].startsWith(QLatin1String("3|02/04/24|13|"))) << got[0].toStdString();
    EXPECT_TRUE(got[1].startsWith(QLatin1String("7|01/04/24|11|"))) << got[1].toStdString();
    // The bill is moved to the yarn book, since the headings depend on the kind of the chosen
    // book. The period is narrowed to one day at the same time to get the "AS ON DATE" line in
    // place of "FROM ... Upto".
    ok(QStringLiteral("UPDATE tpurh SET id_mbook = 6 WHERE uid = 1"));
    choose(s->bookList(), 6);
    s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 1));
    ASSERT_TRUE(s->view());
    EXPECT_TRUE(find(*s, QStringLiteral("BAGS")));
    EXPECT_TRUE(find(*s, QStringLiteral("KGS")));
    EXPECT_FALSE(find(*s, QStringLiteral("PCS")));
    EXPECT_TRUE(find(*s, QStringLiteral("AS ON DATE : 01/04/2024")));
}

// "+/-" by book kind, GST book and the sign of the rounding.
TEST_F(RegisterPur, AddAndLessByCase)
{
    // One book with the add and less cell expected for each of its two bills. The table is named
    // as well because grey books keep their headers in tpurh and other purchases in toprh.
    struct Case {
        int book;
        const char* table;
        const char* plus;       // roamt 0.40
        const char* minus;      // roamt -0.30
    };
    // Every header carries postage 10, other additions 4, less 3, discount 1, before-tax additions
    // 5 and deductions 1, CST 2 and tax 7 where its table has them.
    const Case cases[] = {
        {1, "tpurh", "0.40", "-0.30"},      // grey, GST: the rounding alone
        {2, "tpurh", "10.40", "9.70"},      // grey, not GST: 10 + 4 - 3 - 1
        {3, "toprh", "1.40", "0.70"},       // other, GST: 4 - 3
        {4, "toprh", "14.40", "13.70"},     // other, not GST: 5 + 2 + 7 + 4 - 1 - 3
    };
    for (const Case& c : cases) {
        const QString t = QLatin1String(c.table);
        const QString more = t == u"tpurh" ? QStringLiteral("postag = 10, addamt = 4, `less` = 3, discount = 1, lstamt = 7")
                                           : QStringLiteral("addtx = 5, lesstx = 1, cstamt = 2, lstamt = 7, addamt = 4, `less` = 3");
        // Uids are made from the book number, 11 and 12 for book 1, 21 and 22 for book 2, so two
        // books sharing a table do not collide. The dates one day apart fix the order: the bill
        // rounded up is row 0, the one rounded down row 1.
        bill(t, c.book * 10 + 1, c.book, 1, "20240401", "1", "100", "0.40", more);
        bill(t, c.book * 10 + 2, c.book, 1, "20240402", "2", "100", "-0.30", more);
    }
    auto s = screen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.book);
        choose(s->bookList(), c.book);
        ASSERT_TRUE(s->view()) << said().toStdString();
        const QStringList got = rows(*s, QStringLiteral("SN.")).split(u'\n');
        ASSERT_EQ(got.size(), 3);
        // section() counts from 0, so 12 is the thirteenth cell, add and less. Three rows are
        // asserted first, two bills and the total, to keep got[1] within the list.
        EXPECT_EQ(got[0].section(u'|', 12, 12), QLatin1String(c.plus));
        EXPECT_EQ(got[1].section(u'|', 12, 12), QLatin1String(c.minus));
    }
    // Style 1 of an other-purchase book outside mode 2 adds the before-tax additions and CST only.
    EXPECT_EQ(addLessColumns(1, 3, false, 1).adds, (QStringList{"addtx", "cstamt", "addamt"}));
    EXPECT_EQ(addLessColumns(1, 3, false, 2).adds.first(), QStringLiteral("postag"));
}

// Style 1: party cells with and without a city and a transporter, grey qualities (one missing),
// entry order, fold rows, bill, day and grand totals, the note and the additions summary; the
// totals readable in the converted workbook.
TEST_F(RegisterPur, Style1ItemsFoldsTotalsAndSummary)
{
    const QString h = QStringLiteral("tpurh");
    // The blanks round the LR number must be trimmed, and the transporter's name is cut to ten
    // characters, giving "LR:123 ABC ROADWA". Postage 10 and freight 5 return as the two summary
    // rows at the end, and together they make the 15.00 of the add and less column.
    bill(h, 1, 1, 1, "20240401", "21", "1180", "0", QStringLiteral("grno = ' 123 ', id_mtpt = 1, postag = 10, fret = 5"));
    // Entry 20 is inserted before entry 15 but must print after it. Its grey quality 99 does not
    // exist, which gives empty brackets and not a lost line. The other line shows 573 + 10 =
    // 583.00 as its taxable amount, so the bill comes to 583 + 400 = 983.00.
    ok(QStringLiteral("INSERT INTO tpurl (uid, euid, id_mprd, id_mprdg, pcs, meter, price, amt, adl, fold) VALUES "
                      "(1, 20, 1, 99, 1, 40, 10, 400, 0, 0), (1, 15, 1, 2, 2, 95.5, 6, 573, 10, 98)"));
    tax(QStringLiteral("tpurh2"), 1, "983", "29.49", "29.49", "0");
    bill(h, 2, 1, 2, "20240401", "22", "300", "0", QStringLiteral("grno = '77'"));
    // Transporter 9 is not in the master. The bill must still be listed, with the LR number alone,
    // just like bill 22 that has no transporter set.
    bill(h, 3, 1, 1, "20240403", "23", "200", "0", QStringLiteral("grno = '5', id_mtpt = 9"));
    auto s = screen();
    choose(s->bookList(), 1);
    setStyle(*s, 1);
    s->bookLeft();
    for (const char* t : {"isDayTotal", "printFold", "ispadl"}) s->tick(QLatin1String(t))->setChecked(true);
    ASSERT_TRUE(s->view()) << said().toStdString();
    QStringList got = rows(*s, QStringLiteral("S.N.")).split(u'\n');
    ASSERT_FALSE(got.isEmpty());
    // The heading takes two rows and body() starts below the one holding "S.N.", so the second
    // heading row arrives first. It is checked and removed here to leave the data rows for the
    // comparison.
    EXPECT_EQ(got.takeFirst(), QStringLiteral("|||PRODUCT|PCS|METER|RATE|TXBL AMT|ADD/LESS|SGST|CGST|IGST|BILL AMT"));
    // The fold row gives the fold and the meters after it: 95.50 x 98 / 100 = 93.59. A fold of 0
    // counts as 100, so 40.00 stays 40.00, and the totals carry 93.59 + 40.00 = 133.59 on a row of
    // their own. The second day has no lines, so it has no such row. Day totals are 1180 + 300 =
    // 1480.00 and 200.00.
    EXPECT_EQ(got.join(u'\n'),
              QStringLiteral("1|01/04/24|21|RAM TEXTILES, SURAT, LR:123 ABC ROADWA\n"
                             "|||COTTON (GREY 60 X 60)|2.00|95.50|6.00|583.00|15.00|29.49|29.49||1180.00\n"
                             "|||Fold & A.Meter|98.00|93.59\n"
                             "|||COTTON ()|1.00|40.00|10.00|400.00\n"
                             "|||Fold & A.Meter|100.00|40.00\n"
                             "||||3.00|135.50||983.00\n"
                             "\n"
                             "2|01/04/24|22|SHYAM, LR:77 \n"
                             "\n"
                             "Day Total||||3.00|135.50||983.00|15.00|29.49|29.49||1480.00\n"
                             "|||||133.59\n"
                             "\n"
                             "3|03/04/24|23|RAM TEXTILES, SURAT, LR:5 \n"
                             "\n"
                             "Day Total||||||||||||200.00\n"
                             "\n"
                             "Total||||3.00|135.50||983.00|15.00|29.49|29.49||1680.00\n"
                             "|||||133.59\n"
                             "* Add/less before tax is merged in taxable amount, but coloumn printed for memorandum only. \n"
                             "Postage||||10.00\n"
                             "Freight||||5.00"));
    // The party cell spans columns 4 to 13; the heading's merge over 4 to 11 stays in the heading.
    const ReportCell* party = find(*s, QStringLiteral("SHYAM, LR:77 "));
    ASSERT_TRUE(party);
    // mrgacross counts the further cells a cell covers, so a start in column 4 with 9 more reaches
    // column 13.
    EXPECT_EQ(party->mrgacross, 9);
    const ReportCell* total = find(*s, QStringLiteral("Total"));
    ASSERT_TRUE(total);
    // If a merge reached into the total row, cells under it would be hidden in the workbook. So
    // each cell from 4 to 13 must exist with a style, and no cell of that row may be merged.
    for (int col = 4; col <= 13; ++col) {
        SCOPED_TRACE(col);
        EXPECT_FALSE(cellStyle(*s, total->trow, col).isEmpty());
    }
    for (const ReportCell& c : s->lastCells()) {
        if (c.trow == total->trow) {
            EXPECT_EQ(c.mrgacross, 0) << c.cell;
        }
    }
    // As the reader sees it: across the page, the title and the totals there.
    const zavtest::PdfFacts facts = pdfOf(QStringLiteral("registerpur-style1"));
    ASSERT_TRUE(facts.ok) << facts.error.toStdString();
    EXPECT_TRUE(facts.landscape);
    EXPECT_EQ(facts.pages, 1);
    const QString text = zavtest::squeezed(facts.text);
    EXPECT_TRUE(text.contains(QLatin1String("GREY PURCHASE REGISTER"))) << text.toStdString();
    // The printed page shows the cells through their number formats, 3 pieces and 135.500 meters,
    // while rows() above shows the same values as 3.00 and 135.50. Both expected texts are right
    // for their source.
    EXPECT_TRUE(text.contains(QLatin1String("Total 3 135.500 983.00 15.00 29.49 29.49 1680.00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Day Total 200.00"))) << text.toStdString();

    // The written workbook read back: each total keeps its own cells in columns 5 to 13.
    const Sheet sheet = takeWorkbook(folder);
    const QStringList sheetRows = sheet.rows();
    EXPECT_TRUE(sheetRows.contains(QStringLiteral("Day Total||||3.00|135.50||983.00|15.00|29.49|29.49||1480.00"))) << sheet.raw.toStdString();
    EXPECT_TRUE(sheetRows.contains(QStringLiteral("Day Total||||||||||||200.00")));
    const int grandRow = sheet.rowOf(QStringLiteral("Total|"));
    ASSERT_GT(grandRow, 0);
    EXPECT_EQ(sheet.row(grandRow), QStringLiteral("Total||||3.00|135.50||983.00|15.00|29.49|29.49||1680.00"));
    // Empty cells of the total row, such as the rate in column 7 and IGST in column 12, must be
    // written too and keep a style, or the row would show gaps in its formatting.
    for (int col = 5; col <= 13; ++col) {
        SCOPED_TRACE(col);
        EXPECT_TRUE(sheet.styles.value(grandRow).contains(col));
        EXPECT_FALSE(sheet.styles.value(grandRow).value(col).isEmpty());
    }
}

// Party-wise order closes each run of one date with its own day total; the debit account filter
// names the account in the period line and holds after a run that printed the debit heads; the
// party and debtors filters; an account without bills.
TEST_F(RegisterPur, PartyOrderDebitHeadAndFilters)
{
    const QString h = QStringLiteral("tpurh");
    bill(h, 1, 1, 1, "20240401", "1", "100", "0", QStringLiteral("id_drcode = 3"));
    bill(h, 2, 1, 2, "20240402", "2", "200", "0", QStringLiteral("id_drcode = 4"));
    bill(h, 3, 1, 1, "20240403", "3", "300", "0", QStringLiteral("id_drcode = 3"));
    // The second party gets a bill on 1 April as well, and it is entered after the later one.
    // Ordered by party, 01/04/24 then occurs in two separate runs, whose totals 100.00 and 400.00
    // must not be merged.
    bill(h, 4, 1, 2, "20240401", "4", "400", "0", QStringLiteral("id_drcode = 3"));
    auto s = screen();
    choose(s->bookList(), 1);
    s->tick(QStringLiteral("isDayTotal"))->setChecked(true);
    s->tick(QStringLiteral("is_partyorder"))->setChecked(true);
    ASSERT_TRUE(s->view()) << said().toStdString();
    QStringList order;
    // Just the serial, the date and the bill amount (cell 13 from 0) are kept, and empty rows are
    // skipped, to show order and totals on one line. A total row has no date, hence its two blanks
    // in a row.
    for (const QString& r : rows(*s, QStringLiteral("SN.")).split(u'\n'))
        if (!r.isEmpty()) order << r.section(u'|', 0, 0) + u' ' + r.section(u'|', 1, 1) + u' ' + r.section(u'|', 13, 13);
    EXPECT_EQ(order.join(u','), QStringLiteral("1 01/04/24 100.00,Day Total  100.00,2 03/04/24 300.00,Day Total  300.00,"
                                               "3 01/04/24 400.00,Day Total  400.00,4 02/04/24 200.00,Day Total  200.00,"
                                               "Total  1000.00"));

    s->tick(QStringLiteral("is_partyorder"))->setChecked(false);
    s->tick(QStringLiteral("isDayTotal"))->setChecked(false);
    s->tick(QStringLiteral("isDbAcWise"))->setChecked(true);
    // Account 3 is on bills 1, 3 and 4, so the total is 100 + 300 + 400 = 800.00 and bill 2,
    // charged to account 4, drops out. With the debit heads ticked each bill is followed by a row
    // naming its account.
    choose(s->debitList(), 3);
    s->tick(QStringLiteral("isdebhead"))->setChecked(true);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_TRUE(find(*s, QStringLiteral("FROM :01/04/2024 Upto 30/04/2024 of Head PURCHASE A/C")));
    const QString heads = QStringLiteral("1|01/04/24|1|RAM TEXTILES|SURAT|24AAACR1234A1Z5||||||||100.00\n|||PURCHASE A/C\n"
                                         "2|01/04/24|4|SHYAM||||||||||400.00\n|||PURCHASE A/C\n"
                                         "3|03/04/24|3|RAM TEXTILES|SURAT|24AAACR1234A1Z5||||||||300.00\n|||PURCHASE A/C\n"
                                         "Total|||||||||||||800.00");
    EXPECT_EQ(rows(*s, QStringLiteral("SN.")), heads);
    // The same run is repeated with nothing touched. If printing the heads moved the selection of
    // the debit list, the second run would filter by another account and its rows would differ.
    ASSERT_TRUE(s->view());
    EXPECT_EQ(rows(*s, QStringLiteral("SN.")), heads) << "the second run keeps the account";
    EXPECT_EQ(lookupId(s->debitList()), 3);

    s->tick(QStringLiteral("isdebhead"))->setChecked(false);
    s->tick(QStringLiteral("isPartyWise"))->setChecked(true);
    choose(s->partyList(), 2);
    ASSERT_TRUE(s->view());
    // The debit filter is still on, so party and account must hold together. SHYAM has two bills,
    // but bill 2 is charged to account 4, which leaves one.
    EXPECT_EQ(rows(*s, QStringLiteral("SN.")).count(QLatin1String("SHYAM")), 1);
    s->tick(QStringLiteral("isPartyWise"))->setChecked(false);
    s->tick(QStringLiteral("isDbAcWise"))->setChecked(false);
    // The two other filters are switched off first. Only account 1 belongs to the debtors' group,
    // so its bills 1 and 3 remain and SHYAM disappears.
    s->tick(QStringLiteral("isBillDebtors"))->setChecked(true);
    ASSERT_TRUE(s->view());
    EXPECT_EQ(rows(*s, QStringLiteral("SN.")).count(QLatin1String("RAM TEXTILES")), 2);
    EXPECT_FALSE(rows(*s, QStringLiteral("SN.")).contains(QLatin1String("SHYAM")));

    s->tick(QStringLiteral("isBillDebtors"))->setChecked(false);
    s->tick(QStringLiteral("isDbAcWise"))->setChecked(true);
    // Account 2 is a party and stands on no bill as the debit account, so the filter leaves
    // nothing. The folder is cleared just before to show that an empty result writes no workbook.
    choose(s->debitList(), 2);
    folder.clear();
    EXPECT_FALSE(s->view());
    EXPECT_TRUE(responder.sawText(QStringLiteral("No Transaction !!")));
    EXPECT_TRUE(folder.written().isEmpty());
}

// Style 1 of an other-purchase book: consumables by name, a short-detail bill's description, its
// own add and less; in company mode 2 the grey family and its headings, whatever the book.
TEST_F(RegisterPur, Style1OtherPurchasesAndTradingMode)
{
    // Style 1 shows 0.20 + 5 + 2 + 4 - 1 - 3 = 7.20 as add and less for this bill. In style 2 the
    // same kind of book would leave out the before-tax amounts and CST.
    bill(QStringLiteral("toprh"), 1, 3, 1, "20240401", "31", "500", "0.20",
         QStringLiteral("addtx = 5, cstamt = 2, addamt = 4, lesstx = 1, `less` = 3, billtype = 2"));
    bill(QStringLiteral("toprh"), 2, 3, 1, "20240402", "32", "600", "0", QStringLiteral("billtype = 1, id_drcode = 3"));
    // Both lines carry product id 1, which is COTTON in mprd and DYE RED in mcprd, so the printed
    // name tells which master was read. With billtype 2 the line's own description is printed
    // instead; with billtype 1 that description is ignored.
    ok(QStringLiteral("INSERT INTO toprl (uid, euid, id_mprd, pcs, meter, price, amt, desa) VALUES (1, 1, 1, 1, 1, 400, 400, 'LABOUR CHARGES'), "
                      "(2, 2, 1, 2, 10, 30, 600, 'UNUSED')"));
    // A bill of the grey table under an other-purchase book. It must not show in the ordinary
    // mode, and in mode 2 below it must be the one that shows.
    bill(QStringLiteral("tpurh"), 3, 3, 2, "20240403", "33", "700", "0");
    auto s = screen();
    choose(s->bookList(), 3);
    setStyle(*s, 1);
    s->tick(QStringLiteral("isdebhead"))->setChecked(true);
    ASSERT_TRUE(s->view()) << said().toStdString();
    QString got = rows(*s, QStringLiteral("S.N."));
    // The debit head on its own row under the party, only for the bill that has one.
    EXPECT_TRUE(got.contains(QLatin1String("2|02/04/24|32|RAM TEXTILES, SURAT, LR: \n|||PURCHASE A/C\n|||DYE RED"))) << got.toStdString();
    EXPECT_EQ(got.count(QLatin1String("PURCHASE A/C")), 1) << got.toStdString();
    EXPECT_TRUE(got.contains(QLatin1String("|||LABOUR CHARGES|1.00|1.00|400.00|400.00|7.20||||500.00"))) << got.toStdString();
    EXPECT_TRUE(got.contains(QLatin1String("|||DYE RED|2.00|10.00|30.00|600.00|||||600.00"))) << got.toStdString();
    EXPECT_FALSE(got.contains(QLatin1String("SHYAM"))) << got.toStdString();
    EXPECT_TRUE(find(*s, QStringLiteral("METER")));

    const int keep = ctx().cmpsoftmode;
    // The mode is global to the program, so it is put back before the assertion. A failing ASSERT
    // leaves the test at once and would otherwise carry mode 2 into the following tests.
    ctx().cmpsoftmode = 2;
    const bool shown = s->view();
    ctx().cmpsoftmode = keep;
    ASSERT_TRUE(shown) << said().toStdString();
    got = rows(*s, QStringLiteral("S.N."));
    EXPECT_TRUE(got.contains(QLatin1String("1|03/04/24|33|SHYAM, LR: "))) << got.toStdString();
    EXPECT_FALSE(got.contains(QLatin1String("31"))) << got.toStdString();
    EXPECT_TRUE(find(*s, QStringLiteral("KG / METER")));
}

// The tax summary may not be read: the server's words, no workbook, the choices as they were; the
// same run on the whole connection then succeeds.
TEST_F(RegisterPur, ARefusedTaxSummaryReadLosesNothing)
{
    bill(QStringLiteral("tpurh"), 1, 1, 1, "20240401", "1", "100", "0");
    const int limited = limitedWithout("tpurh2");
    ASSERT_GT(limited, 0) << Connection::lastOpenError().toStdString();
    // The screen is built on the full connection and just view() runs on the limited one, so the
    // refusal strikes while the report is being read and not while the lists are being filled.
    auto s = screen();
    choose(s->bookList(), 1);
    s->tick(QStringLiteral("isDayTotal"))->setChecked(true);
    const int keep = ctx().compcn;
    ctx().compcn = limited;
    const bool shown = s->view();
    // The connection is put back before dropLimited() closes the limited one, and both steps come
    // before any check that could end the test early.
    ctx().compcn = keep;
    dropLimited(limited);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(responder.sawText(QStringLiteral("tpurh2"))) << said().toStdString();
    // A refused read must not look like an empty period: the user would take "No Transaction" to
    // mean that there are no bills.
    EXPECT_FALSE(responder.sawText(QStringLiteral("No Transaction"))) << said().toStdString();
    EXPECT_TRUE(folder.written().isEmpty());
    // The book, the style and the tick must be as the user left them, so that the same view() can
    // be repeated below without choosing anything again.
    EXPECT_EQ(lookupId(s->bookList()), 1);
    EXPECT_EQ(s->regType()->value(), 2);
    EXPECT_TRUE(s->tick(QStringLiteral("isDayTotal"))->isChecked());
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_FALSE(folder.written().isEmpty());
}

// ---- registers of several books, of TDS bills and of items ------------------------------------

// The GST start date for one test, the company's own restored after it.
class GstDateScope {
public:
    // The old value is read in the initialiser, before the body stores the new date. Swapping the
    // two would save the test's own date and restore that.
    explicit GstDateScope(const QDate& d) : m_keep(setting(QStringLiteral("GSTDATE"))) { setSetting(QStringLiteral("GSTDATE"), SettingValue::date(d)); }
    // Runs on each way out of the test, also when an ASSERT returns early or the test itself has
    // emptied the setting meanwhile.
    ~GstDateScope() { setSetting(QStringLiteral("GSTDATE"), m_keep); }

private:
    SettingValue m_keep;
};

// The title of the newest message, or an empty string when none was shown, so that a missing
// message fails the comparison instead of reading past an empty list.
QString lastTitle(const msg::Responder& r)
{
    const QList<msg::Shown>& shown = r.shown();
    return shown.isEmpty() ? QString() : shown.last().title;
}

// Style 3 under run type PCR: all three families, a process bill of no amount left out and a grey
// one listed, a bill without a debit account dropped, day totals; the same rows with the debit
// heads ticked; the page as read.
TEST_F(RegisterPur, Style3AllFamiliesWithTheirHeads)
{
    // SetUp() has no book of the process family (bktype 2), so it is added here to have bills of
    // three families in one report.
    ok(QStringLiteral("INSERT INTO mbook (id, book, type, bktype, gstbook, name) VALUES (9, 'PUR', 'P', 2, 1, 'PROCESS')"));
    bill(QStringLiteral("tpurh"), 1, 1, 1, "20240401", "G1", "1000", "0", QStringLiteral("id_drcode = 3"));
    // A grey bill of no amount is listed with an empty amount cell, while the process bill P1 of
    // no amount below is left out. Bill O2 falls out for having no debit account and O3 for its
    // date.
    bill(QStringLiteral("tpurh"), 2, 2, 2, "20240402", "G2", "0", "0", QStringLiteral("id_drcode = 3"));
    bill(QStringLiteral("tprjh"), 3, 9, 1, "20240401", "P1", "0", "0", QStringLiteral("id_drcode = 3"));
    bill(QStringLiteral("tprjh"), 4, 9, 2, "20240402", "P2", "250", "0", QStringLiteral("id_drcode = 4"));
    bill(QStringLiteral("toprh"), 5, 3, 1, "20240401", "O1", "400", "0", QStringLiteral("id_drcode = 4"));
    bill(QStringLiteral("toprh"), 6, 3, 1, "20240403", "O2", "50", "0");
    bill(QStringLiteral("toprh"), 7, 3, 1, "20240501", "O3", "60", "0", QStringLiteral("id_drcode = 4"));
    auto s = screen(QStringLiteral("PCR"));
    setStyle(*s, 3);
    s->tick(QStringLiteral("isDayTotal"))->setChecked(true);
    ASSERT_TRUE(s->view()) << said().toStdString();
    // Bills of the families are mixed by date and numbered through. The day totals are 1000 + 400
    // = 1400.00 and 250.00, and the grand total is 1650.00.
    const QString expected = QStringLiteral("1|01/04/24|G1|RAM TEXTILES|SURAT|1000.00|PURCHASE A/C\n"
                                            "2|01/04/24|O1|RAM TEXTILES|SURAT|400.00|FREIGHT A/C\n"
                                            "|||Day Total||1400.00\n"
                                            "\n"
                                            "3|02/04/24|G2|SHYAM|||PURCHASE A/C\n"
                                            "4|02/04/24|P2|SHYAM||250.00|FREIGHT A/C\n"
                                            "|||Day Total||250.00\n"
                                            "|||Total||1650.00");
    EXPECT_EQ(rows(*s, QStringLiteral("S.N.")), expected);
    for (const char* h : {"INV NO", "PARTY NAME ", "PARTY CITY ", "BILL AMT", "HEAD", "All BOOK PURCHASE REGISTER"})
        EXPECT_TRUE(find(*s, QLatin1String(h))) << h;
    // Under run type PCR style 2 heads the bill number "REF. NO". Style 3 lists purchases whatever
    // the run type and keeps "INV NO".
    EXPECT_FALSE(find(*s, QStringLiteral("REF. NO")));
    const zavtest::PdfFacts facts = pdfOf(QStringLiteral("registerpur-style3"));
    ASSERT_TRUE(facts.ok) << facts.error.toStdString();
    EXPECT_TRUE(facts.landscape);
    EXPECT_EQ(facts.pages, 1);
    const QString text = zavtest::squeezed(facts.text);
    EXPECT_TRUE(text.contains(QLatin1String("All BOOK PURCHASE REGISTER"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Total 1650.00"))) << text.toStdString();
    // The head already has a column of its own in this style, so the tick must not add rows of
    // heads as it does in styles 1 and 2.
    s->tick(QStringLiteral("isdebhead"))->setChecked(true);
    ASSERT_TRUE(s->view());
    EXPECT_EQ(rows(*s, QStringLiteral("S.N.")), expected);
}

// Styles 4 and 7 of other-purchase bills: the before- and after-tax columns, the summary by
// category (one of no value left out of its rows and its total, one not in the master skipped),
// "Only VAT Bills", the heading of the tax column by the From date, and a list without an
// other-purchase book.
TEST_F(RegisterPur, Style4OtherBooksAndTheCategorySummary)
{
    ok(QStringLiteral("UPDATE mas SET rstno = 'TIN123' WHERE id = 1;"
                      "INSERT INTO mstcat (id, name) VALUES (1, 'GST 5%'), (2, 'GST 12%'), (3, 'ADJUSTED')"));
    const QString h = QStringLiteral("toprh");
    // The before-tax column is 10 - 2 = 8.00 and the one after tax 5 - 1 + 0.20 = 4.20, so 1000 +
    // 8 + 50 + 4.20 = 1062.20.
    bill(h, 11, 3, 1, "20240401", "A1", "1062.20", "0.20", QStringLiteral("amt = 1000, addtx = 10, lesstx = 2, lstamt = 50, addamt = 5, `less` = 1"));
    bill(h, 12, 4, 2, "20240401", "A2", "300", "0", QStringLiteral("amt = 300"));
    bill(h, 13, 3, 1, "20240402", "A3", "105", "0", QStringLiteral("amt = 100, lstamt = 5"));
    bill(h, 14, 3, 1, "20240403", "A4", "77", "0", QStringLiteral("amt = 70, lstamt = 7"));
    bill(h, 15, 1, 1, "20240403", "A5", "500", "0", QStringLiteral("amt = 500, lstamt = 9"));     // a grey book
    // Category 1 has 600 plus the line's adl of 8, giving 608.00. Category 3 has 100 - 100 = 0 and
    // drops out together with its tax of 5, and category 99 is not in the master. That is why the
    // summary's tax is 30 + 20 = 50.00 while the bills above it total 62.00.
    ok(QStringLiteral("INSERT INTO toprh2 (uid, id_mstcat, tsale, lstamt) VALUES (11, 1, 600, 30), (11, 2, 400, 20), (12, 2, 300, 0), "
                      "(13, 3, 100, 5), (14, 99, 70, 7), (15, 1, 500, 9);"
                      "INSERT INTO toprl (uid, euid, id_mstcat, amt, adl) VALUES (11, 1, 1, 300, 8), (11, 2, 1, 300, 0), (13, 3, 3, 100, -100)"));
    GstDateScope gst(QDate(2024, 4, 10));
    auto s = screen();
    // A grey book is chosen on purpose: this style reads the other-purchase books 3 and 4 whatever
    // the choice, and bill A5, kept under the grey book, stays out.
    choose(s->bookList(), 1);
    setStyle(*s, 4);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(rows(*s, QStringLiteral("SN.")),
              QStringLiteral("1|01/04/24|A1|RAM TEXTILES|SURAT|TIN123|1000.00|8.00|50.00|4.20|1062.20\n"
                             "2|01/04/24|A2|SHYAM|||300.00||||300.00\n"
                             "3|02/04/24|A3|RAM TEXTILES|SURAT|TIN123|100.00||5.00||105.00\n"
                             "4|03/04/24|A4|RAM TEXTILES|SURAT|TIN123|70.00||7.00||77.00\n"
                             "Total||||||1470.00|8.00|62.00|4.20|1544.20\n"
                             "\n"
                             "||SN|CATEGORY|PUR.VALUE|TAX VALUE\n"
                             "||1|GST 5%|608.00|30.00\n"
                             "||2|GST 12%|700.00|20.00\n"
                             "|||TOTAL|1308.00|50.00"));
    EXPECT_TRUE(find(*s, QStringLiteral("PURCHASE REGISTER OF OTHER PURCHASE BOOKS")));
    EXPECT_TRUE(find(*s, QStringLiteral("TAX"))) << "the period starts before the GST date";
    EXPECT_FALSE(find(*s, QStringLiteral("GST")));
    const ReportCell* category = find(*s, QStringLiteral("CATEGORY"));
    ASSERT_TRUE(category);
    EXPECT_EQ(category->stylid(), QStringLiteral("Str_Colh1-B"));
    const ReportCell* total = find(*s, QStringLiteral("TOTAL"));
    ASSERT_TRUE(total);
    EXPECT_EQ(cellStyle(*s, total->trow, 5), QStringLiteral("No_Colh1-B"));
    {
        const zavtest::PdfFacts facts = pdfOf(QStringLiteral("registerpur-style4"));
        ASSERT_TRUE(facts.ok) << facts.error.toStdString();
        EXPECT_TRUE(facts.landscape);
        EXPECT_EQ(facts.pages, 1);
        const QString text = zavtest::squeezed(facts.text);
        EXPECT_TRUE(text.contains(QLatin1String("PURCHASE REGISTER OF OTHER PURCHASE BOOKS"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("Total 1470.00 8.00 62.00 4.20 1544.20"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("TOTAL 1308.00 50.00"))) << text.toStdString();
    }

    // Only VAT bills: the untaxed bill out of the rows, the totals and the summary; day totals.
    s->tick(QStringLiteral("onlyvatbills"))->setChecked(true);
    s->tick(QStringLiteral("isDayTotal"))->setChecked(true);
    ASSERT_TRUE(s->view());
    // Bill A2 bears no tax, so it goes, and with it 300 of category 2: 700 becomes 400.00 and the
    // summary's total 1308 becomes 1008.00. The remaining bills are numbered anew.
    EXPECT_EQ(rows(*s, QStringLiteral("SN.")),
              QStringLiteral("1|01/04/24|A1|RAM TEXTILES|SURAT|TIN123|1000.00|8.00|50.00|4.20|1062.20\n"
                             "Day Total||||||1000.00|8.00|50.00|4.20|1062.20\n"
                             "\n"
                             "2|02/04/24|A3|RAM TEXTILES|SURAT|TIN123|100.00||5.00||105.00\n"
                             "Day Total||||||100.00||5.00||105.00\n"
                             "\n"
                             "3|03/04/24|A4|RAM TEXTILES|SURAT|TIN123|70.00||7.00||77.00\n"
                             "Day Total||||||70.00||7.00||77.00\n"
                             "Total||||||1170.00|8.00|62.00|4.20|1244.20\n"
                             "\n"
                             "||SN|CATEGORY|PUR.VALUE|TAX VALUE\n"
                             "||1|GST 5%|608.00|30.00\n"
                             "||2|GST 12%|400.00|20.00\n"
                             "|||TOTAL|1008.00|50.00"));

    // The tax column by the From date alone; an empty GST date is never the GST era.
    s->dateRange()->setRange(QDate(2024, 4, 10), QDate(2024, 4, 30));
    s->tick(QStringLiteral("onlyvatbills"))->setChecked(false);
    EXPECT_FALSE(s->view()) << "nothing after the GST date";
    ok(QStringLiteral("UPDATE toprh SET date = '20240411'"));
    ASSERT_TRUE(s->view());
    EXPECT_TRUE(find(*s, QStringLiteral("GST")));
    setSetting(QStringLiteral("GSTDATE"), SettingValue());
    ASSERT_TRUE(s->view());
    EXPECT_TRUE(find(*s, QStringLiteral("TAX")));
    EXPECT_FALSE(find(*s, QStringLiteral("GST")));

    // A book list without an other-purchase book.
    folder.clear();
    // The one book of run type PCR is a grey one (bktype 1). The message differs from "No
    // Transaction !!" because the books are missing here and not the bills.
    auto pcr = screen(QStringLiteral("PCR"));
    setStyle(*pcr, 4);
    EXPECT_FALSE(pcr->view());
    EXPECT_TRUE(responder.sawText(QStringLiteral("Other Purchase Book Not Found"))) << said().toStdString();
    EXPECT_EQ(lastTitle(responder), QStringLiteral("ZAV:Error"));
    EXPECT_TRUE(folder.written().isEmpty());
}

// Style 7 with a grey book chosen: the grey family of every listed book (a yarn book's bill with
// it), the before-tax column from the net amount with the entry tax of a bill that has it, the
// rounding after tax; with an other-purchase book chosen, the other-purchase family and columns.
TEST_F(RegisterPur, Style7ReadsTheChosenBooksFamilyForEveryBook)
{
    ok(QStringLiteral("UPDATE mas SET rstno = 'TIN123' WHERE id = 1;"
                      "INSERT INTO mstcat (id, name) VALUES (1, 'GST 5%'), (2, 'GST 12%')"));
    const QString h = QStringLiteral("tpurh");
    // Here etaxyn is 1, so the entry tax of 10 counts along with the charges 2 and 1. The next
    // bill has etaxyn 0 and its 99 must be ignored: 210 - (200 + 10) = 0, an empty cell.
    bill(h, 21, 1, 1, "20240401", "G1", "1110.40", "0.40",
         QStringLiteral("amt = 1000, netamt = 1100, lstamt = 50, etaxyn = 1, etaxamt = 10, etcharg = 2, etcharg1 = 1"));
    bill(h, 22, 6, 2, "20240402", "Y1", "210", "0", QStringLiteral("amt = 200, netamt = 210, lstamt = 10, etaxyn = 0, etaxamt = 99"));
    bill(h, 23, 7, 1, "20240402", "R1", "80", "0", QStringLiteral("amt = 80, netamt = 80"));     // not a book of the list
    ok(QStringLiteral("INSERT INTO tpurh2 (uid, id_mstcat, tsale, lstamt) VALUES (21, 1, 1000, 50), (22, 2, 200, 10), (23, 1, 80, 0);"
                      "INSERT INTO tpurl (uid, euid, id_mstcat, amt, adl) VALUES (21, 1, 1, 1000, 5)"));
    // This bill belongs to the other family and must be missing while a grey book is chosen. Once
    // book 3 is chosen it comes first, with its before-tax 4.00 taken from addtx: 100 + 4 + 14 =
    // 118.
    bill(QStringLiteral("toprh"), 24, 3, 1, "20240401", "O1", "118", "0", QStringLiteral("amt = 100, addtx = 4, lstamt = 14"));
    auto s = screen();
    choose(s->bookList(), 1);
    setStyle(*s, 7);
    ASSERT_TRUE(s->view()) << said().toStdString();
    // 1100 - (1000 + 50 + 0.40) + (10 + 2 + 1) + (1110.40 - 1100) = 73.00
    EXPECT_EQ(rows(*s, QStringLiteral("SN.")),
              QStringLiteral("1|01/04/24|G1|RAM TEXTILES|SURAT|TIN123|1000.00|73.00|50.00|0.40|1110.40\n"
                             "2|02/04/24|Y1|SHYAM|||200.00||10.00||210.00\n"
                             "Total||||||1200.00|73.00|60.00|0.40|1320.40\n"
                             "\n"
                             "||SN|CATEGORY|PUR.VALUE|TAX VALUE\n"
                             "||1|GST 5%|1005.00|50.00\n"
                             "||2|GST 12%|200.00|10.00\n"
                             "|||TOTAL|1205.00|60.00"));
    const zavtest::PdfFacts facts = pdfOf(QStringLiteral("registerpur-style7"));
    ASSERT_TRUE(facts.ok) << facts.error.toStdString();
    EXPECT_EQ(facts.pages, 1);
    EXPECT_TRUE(facts.landscape);
    const QString text = zavtest::squeezed(facts.text);
    EXPECT_TRUE(text.contains(QLatin1String("Total 1200.00 73.00 60.00 0.40 1320.40"))) << text.toStdString();
    choose(s->bookList(), 3);
    ASSERT_TRUE(s->view());
    EXPECT_EQ(rows(*s, QStringLiteral("SN.")).section(u'\n', 0, 0), QStringLiteral("1|01/04/24|O1|RAM TEXTILES|SURAT|TIN123|100.00|4.00|14.00||118.00"));
    // A process book chosen: the process family, which keeps no entry tax.
    ok(QStringLiteral("INSERT INTO mbook (id, book, type, bktype, gstbook, name) VALUES (9, 'PUR', 'P', 2, 1, 'PROCESS');"
                      "INSERT INTO tprjh2 (uid, id_mstcat, tsale, lstamt) VALUES (25, 1, 100, 5)"));
    bill(QStringLiteral("tprjh"), 25, 9, 2, "20240403", "P1", "110", "0", QStringLiteral("amt = 100, netamt = 110, lstamt = 5"));
    // A new screen is needed because the first one filled its book list before book 9 was
    // inserted. The before-tax amount is what remains of the net: 110 - (100 + 5) = 5.00.
    auto process = screen();
    choose(process->bookList(), 9);
    setStyle(*process, 7);
    ASSERT_TRUE(process->view()) << said().toStdString();
    EXPECT_EQ(rows(*process, QStringLiteral("SN.")).section(u'\n', 0, 0), QStringLiteral("1|03/04/24|P1|SHYAM|||100.00|5.00|5.00||110.00"));
}

// Style 5: parties with a PAN only, the documents of one bill number and bill date as one row of
// the earliest date, party totals and the last one before "Total".
TEST_F(RegisterPur, Style5TdsBillsByParty)
{
    // A PAN of blanks counts as none, so party 2 and its 999 stay out. ANIL has the highest id but
    // comes first, as the parties are ordered by name.
    ok(QStringLiteral("UPDATE mas SET pan = 'ABCDE1234F' WHERE id = 1; UPDATE mas SET pan = '  ' WHERE id = 2;"
                      "INSERT INTO mas (id, name, city, pan) VALUES (5, 'ANIL', 'BARODA', 'PQRSX9999Z')"));
    const QString h = QStringLiteral("toprh");
    // This document and the next share number and bill date though they lie in different books, so
    // they become one row of 100 + 50 = 150.00 under the earlier date, 2 April. The third has the
    // same number but another bill date and keeps its own row.
    bill(h, 31, 3, 5, "20240405", "T1", "100", "0", QStringLiteral("bdate = '20240403'"));
    bill(h, 32, 4, 5, "20240402", "T1", "50", "0", QStringLiteral("bdate = '20240403'"));
    bill(h, 33, 3, 5, "20240406", "T1", "70", "0", QStringLiteral("bdate = '20240406'"));
    bill(h, 34, 3, 1, "20240401", "R1", "200", "0", QStringLiteral("bdate = '20240401'"));
    bill(h, 35, 3, 2, "20240401", "S1", "999", "0");
    bill(h, 36, 1, 1, "20240401", "X1", "888", "0");
    auto s = screen();
    setStyle(*s, 5);
    ASSERT_TRUE(s->view()) << said().toStdString();
    // No book was chosen, so the rows span books 3 and 4. Each party ends with its total, 220.00
    // and 200.00, together 420.00. The break at the end of the expected text stands for an empty
    // row after the total.
    EXPECT_EQ(rows(*s, QStringLiteral("SN.")),
              QStringLiteral("1|02/04/24|T1|ANIL|BARODA|PQRSX9999Z|150.00\n"
                             "2|06/04/24|T1|ANIL|BARODA|PQRSX9999Z|70.00\n"
                             "|||Party Total|||220.00\n"
                             "\n"
                             "3|01/04/24|R1|RAM TEXTILES|SURAT|ABCDE1234F|200.00\n"
                             "|||Party Total|||200.00\n"
                             "Total||||||420.00\n"));
    const zavtest::PdfFacts facts = pdfOf(QStringLiteral("registerpur-style5"));
    ASSERT_TRUE(facts.ok) << facts.error.toStdString();
    EXPECT_EQ(facts.pages, 1);
    EXPECT_FALSE(facts.landscape);
    const QString text = zavtest::squeezed(facts.text);
    EXPECT_TRUE(text.contains(QLatin1String("PURCHASE REGISTER for TDS BILLS"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Total 420.00"))) << text.toStdString();
}

// The TDS liable book whatever the style: bill rows with the stored date, lines by entry order
// with their debit accounts (a missing one blank), a bill without lines, a bill of no amount,
// totals; the debit account names the head and filters nothing.
TEST_F(RegisterPur, TdsBookRegister)
{
    const QString h = QStringLiteral("toprh");
    bill(h, 41, 5, 1, "20240401", "D1", "1000", "0", QStringLiteral("amt = 990"));
    bill(h, 42, 5, 2, "20240402", "D2", "500", "0", QStringLiteral("amt = 495"));
    bill(h, 43, 5, 1, "20240403", "D3", "0", "0", QStringLiteral("amt = 0"));
    // Entry 2 is inserted before entry 1, yet FREIGHT A/C of entry 1 must print first. Account 99
    // does not exist: its line keeps the amount 10.00 under an empty name and still counts in the
    // total, 400 + 600 + 10 = 1010.00.
    ok(QStringLiteral("INSERT INTO toprl (uid, euid, id_mas2, amt) VALUES (41, 2, 3, 600), (41, 1, 4, 400), (43, 3, 99, 10)"));
    auto s = screen();
    choose(s->bookList(), 5);
    s->tick(QStringLiteral("isDbAcWise"))->setChecked(true);
    // Account 2 stands on none of these lines. If the choice filtered this register, no row would
    // be left; instead all three bills print and the account's name merely appears in the period
    // line.
    choose(s->debitList(), 2);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(rows(*s, QStringLiteral("S.N.")),
              QStringLiteral("1|20240401|D1|RAM TEXTILES, SURAT||1000.00|990.00\n"
                             "|||FREIGHT A/C|400.00\n"
                             "|||PURCHASE A/C|600.00\n"
                             "\n"
                             "2|20240402|D2|SHYAM||500.00|495.00\n"
                             "\n"
                             "3|20240403|D3|RAM TEXTILES, SURAT\n"
                             "||||10.00\n"
                             "\n"
                             "||Total||1010.00|1500.00|1485.00"));
    EXPECT_TRUE(find(*s, QStringLiteral("FROM :01/04/2024 Upto 30/04/2024 of Head SHYAM")));
    EXPECT_TRUE(find(*s, QStringLiteral("PARTY NAME /DR ACCOUNT ")));
    EXPECT_TRUE(find(*s, QStringLiteral("TDS ON ")));
    EXPECT_TRUE(find(*s, QStringLiteral("TDS BOOK REGISTER")));
    const zavtest::PdfFacts facts = pdfOf(QStringLiteral("registerpur-tds"));
    ASSERT_TRUE(facts.ok) << facts.error.toStdString();
    EXPECT_EQ(facts.pages, 1);
    EXPECT_FALSE(facts.landscape);
    const QString text = zavtest::squeezed(facts.text);
    EXPECT_TRUE(text.contains(QLatin1String("Total 1010.00 1500.00 1485.00"))) << text.toStdString();
}

// Style 6: item lines with the tax number by the To date, the bale heading of a grey book, DIFF
// only where the bill and net amounts differ, a bill of unknown products printing nothing.
TEST_F(RegisterPur, Style6ItemLines)
{
    ok(QStringLiteral("UPDATE mas SET rstno = 'TIN123' WHERE id = 1"));
    const QString h = QStringLiteral("tpurh");
    bill(h, 51, 1, 1, "20240401", "I1", "1050", "0", QStringLiteral("netamt = 1050, lstamt = 50"));
    bill(h, 52, 1, 2, "20240402", "I2", "300.40", "0", QStringLiteral("netamt = 300"));
    bill(h, 53, 1, 1, "20240403", "I3", "999", "0", QStringLiteral("netamt = 990, lstamt = 9"));
    // Product 77 is unknown, so bill I3 prints nothing and stays out of the totals too: the tax
    // remains 50.00 without its 9. The empty bale number of bill I2 prints as an empty cell.
    ok(QStringLiteral("INSERT INTO tpurl (uid, euid, id_mprd, baleno, pcs, meter, amt) VALUES (51, 1, 1, 'B7', 2, 100, 600), "
                      "(51, 2, 2, 'B8', 1, 80.5, 400), (52, 3, 1, '', 1, 10, 300), (53, 4, 77, 'B9', 5, 50, 999)"));
    GstDateScope gst(QDate(2024, 4, 10));
    auto s = screen();
    choose(s->bookList(), 1);
    setStyle(*s, 6);
    ASSERT_TRUE(s->view()) << said().toStdString();
    // The party, tax and bill amount stand on a bill's first line and not on the next, so the
    // 1050.00 is counted once: 1050 + 300.40 = 1350.40. DIFF is 300.40 - 300 = 0.40 for bill I2
    // and empty for I1, whose two amounts agree.
    EXPECT_EQ(rows(*s, QStringLiteral("DATE")),
              QStringLiteral("01/04/24|I1|RAM TEXTILES|SURAT|24AAACR1234A1Z5|B7|COTTON|2.00|100.00|600.00|50.00|1050.00\n"
                             "|||||B8|GREY 60 X 60 CAMBRIC|1.00|80.50|400.00\n"
                             "02/04/24|I2|SHYAM||||COTTON|1.00|10.00|300.00||300.40|0.40\n"
                             "Total|||||||4.00|190.50|1300.00|50.00|1350.40"));
    for (const char* t : {"GSTIN", "BALE NO", "METER", "DIFF", "PURCHASE REGISTER OF GREY PURCHASE"}) EXPECT_TRUE(find(*s, QLatin1String(t))) << t;
    const zavtest::PdfFacts facts = pdfOf(QStringLiteral("registerpur-style6"));
    ASSERT_TRUE(facts.ok) << facts.error.toStdString();
    EXPECT_EQ(facts.pages, 1);
    EXPECT_TRUE(facts.landscape);
    const QString text = zavtest::squeezed(facts.text);
    EXPECT_TRUE(text.contains(QLatin1String("PURCHASE REGISTER OF GREY PURCHASE"))) << text.toStdString();
    // The period now ends one day before the GST date, which changes the heading and the printed
    // number back to the older TIN. Style 4 decides by the From date, so the two styles can differ
    // for a period that spans the GST date.
    s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 9));
    ASSERT_TRUE(s->view());
    EXPECT_TRUE(find(*s, QStringLiteral("TIN")));
    EXPECT_FALSE(find(*s, QStringLiteral("GSTIN")));
    EXPECT_TRUE(rows(*s, QStringLiteral("DATE")).startsWith(QLatin1String("01/04/24|I1|RAM TEXTILES|SURAT|TIN123|")));
}

// A refused read of the tax summary of several books: the server's words, no workbook.
TEST_F(RegisterPur, ARefusedCategoryReadLosesNothing)
{
    bill(QStringLiteral("toprh"), 1, 3, 1, "20240401", "1", "100", "0");
    // The tax table of the other-purchase family is hidden here, since style 4 reads toprh2 for
    // its category summary while the bill headers stay readable.
    const int limited = limitedWithout("toprh2");
    ASSERT_GT(limited, 0) << Connection::lastOpenError().toStdString();
    auto s = screen();
    setStyle(*s, 4);
    const int keep = ctx().compcn;
    ctx().compcn = limited;
    const bool shown = s->view();
    ctx().compcn = keep;
    dropLimited(limited);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(responder.sawText(QStringLiteral("toprh2"))) << said().toStdString();
    EXPECT_TRUE(folder.written().isEmpty());
}

// The area summary: bales once a bill, opening bills left out by their number, parties of one
// name and city on one line, parties without a city first, city and grand totals.
TEST_F(RegisterPur, AreaWiseGreyPurchaseSummary)
{
    // Account 6 has the name and city of account 1, so the bills of both must fall on one line
    // although their ids differ.
    ok(QStringLiteral("INSERT INTO mas (id, name, city) VALUES (6, 'RAM TEXTILES', 'SURAT'), (7, 'ZED', 'AHMEDABAD')"));
    struct Bill {
        int uid, book, mas;
        const char* bales;
    };
    // Headers hold the bales and one date and number for each bill; the report goes by the date
    // and number of the lines below. Bill 67 belongs to another book and must stay out.
    for (const Bill& b : {Bill{61, 1, 1, "10"}, Bill{62, 1, 6, "2"}, Bill{63, 1, 1, "4"}, Bill{64, 1, 2, "3"}, Bill{65, 1, 2, "1"},
                          Bill{66, 1, 7, "5"}, Bill{67, 2, 1, "8"}})
        bill(QStringLiteral("tpurh"), b.uid, b.book, b.mas, "20240401", "X", "1", "0", QStringLiteral("nobales = ") + QLatin1String(b.bales));
    // Bill 61 has three lines but its 10 bales count once. Numbers that begin with OP mark opening
    // bills, in either case and after blanks, so ' OP/12' and 'op5' drop out with their bales
    // while '12-OP' stays. The line of bill 66 dated in May is left out, its April line kept.
    ok(QStringLiteral("INSERT INTO tpurl (uid, euid, date, bn, pcs, meter, amt, adl) VALUES "
                      "(61, 1, '20240401', 'A1', 1, 10, 100, 1), (61, 2, '20240402', 'A1', 2, 20, 200, 0), (61, 3, '20240403', 'A1', 3, 30, 300, 2), "
                      "(62, 4, '20240401', '12-OP', 1, 5, 50, 0), (63, 5, '20240401', ' OP/12', 9, 9, 9, 0), (64, 6, '20240401', 'op5', 9, 9, 9, 0), "
                      "(65, 7, '20240401', 'S9', 4, 40, 400, 0), (66, 8, '20240401', 'Z1', 1, 1, 10, 0), (66, 9, '20240501', 'Z1', 9, 9, 9, 0), "
                      "(67, 10, '20240401', 'K1', 9, 9, 9, 0)"));
    rptpurana_area s;
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Area Wise Grey Purchase Analysis"));
    EXPECT_EQ(names(QStringLiteral("areaBkLst")).join(u','), QStringLiteral("GREY OLD,GREY PURCHASE,YARN PURCHASE"));
    s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    choose(s.bookList(), 1);
    ASSERT_TRUE(s.view()) << said().toStdString();
    // SURAT joins bills 61 and 62: 10 + 2 = 12 bales, 6 + 1 = 7 pieces, 60 + 5 = 65 meters, and
    // 603 + 50 = 653.00 with the lines' adl of 1 and 2 included.
    EXPECT_EQ(rows(s, QStringLiteral("Party")),
              QStringLiteral("SHYAM||1.00|4.00|40.00|400.00\n"
                             "City Total||1.00|4.00|40.00|400.00\n"
                             "\n"
                             "ZED|AHMEDABAD|5.00|1.00|1.00|10.00\n"
                             "City Total||5.00|1.00|1.00|10.00\n"
                             "\n"
                             "RAM TEXTILES|SURAT|12.00|7.00|65.00|653.00\n"
                             "City Total||12.00|7.00|65.00|653.00\n"
                             "\n"
                             "Grand Total||18.00|12.00|106.00|1063.00"));
    EXPECT_TRUE(find(s, QStringLiteral("Area/Party Wise Grey Purchase ")));
    EXPECT_TRUE(find(s, QStringLiteral("From :01/04/2024 Upto 30/04/2024")));
    const zavtest::PdfFacts facts = pdfOf(QStringLiteral("rptpurana_area"));
    ASSERT_TRUE(facts.ok) << facts.error.toStdString();
    EXPECT_FALSE(facts.landscape);
    const QString text = zavtest::squeezed(facts.text);
    // The six columns' widths (638) are wider than a portrait page: scaled to its width, one.
    EXPECT_EQ(facts.pages, 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Area/Party Wise Grey Purchase"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Grand Total 18"))) << text.toStdString();
    s.dateRange()->setRange(QDate(2024, 4, 2), QDate(2024, 4, 2));
    ASSERT_TRUE(s.view());
    EXPECT_TRUE(find(s, QStringLiteral("AS ON DATE : 02/04/2024")));
    // Just the second line of bill 61 falls on this day, so pieces, meters and amount shrink to 2,
    // 20 and 200. The bales stay at the bill's full 10, as they belong to the header.
    EXPECT_TRUE(rows(s, QStringLiteral("Party")).startsWith(QLatin1String("RAM TEXTILES|SURAT|10.00|2.00|20.00|200.00")));
    folder.clear();
    s.dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 30));
    EXPECT_FALSE(s.view());
    EXPECT_TRUE(responder.sawText(QStringLiteral("No Transaction !!")));
    EXPECT_TRUE(folder.written().isEmpty());
}

// The screen for the screenshot script: grabbed under ZAV_SCREENSHOT_DIR, and the whole display
// (as a window manager frames it) into ZAV_SCREENSHOT_ROOT; nothing without them.
TEST_F(RegisterPur, Pictures)
{
    auto s = screen();
    choose(s->bookList(), 1);
    s->bookLeft();
    s->tick(QStringLiteral("isDayTotal"))->setChecked(true);
    zavtest::shot(s.get(), "registerpur.png");
    // The temporary screen lives to the end of the whole statement, so it is still there while
    // shot() draws it.
    zavtest::shot(screen(QStringLiteral("SALE")).get(), "registerSales.png");
    const QString root = qEnvironmentVariable("ZAV_SCREENSHOT_ROOT");
    // An ordinary test run has no such variable and ends here, without opening a window or needing
    // the grabbing program.
    if (root.isEmpty()) return;
    s->show();
    // show() merely asks for the window. The wait keeps the event loop running, so that the window
    // manager can frame it and the screen can paint before the display is grabbed.
    QTest::qWait(1500);
    QProcess grab;
    grab.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), root});
    // waitForFinished() also gives false when the program could not be started, so a missing
    // import command fails here and not at the exit code.
    ASSERT_TRUE(grab.waitForFinished(30000));
    EXPECT_EQ(grab.exitCode(), 0);
    EXPECT_TRUE(QFileInfo::exists(root));
}

// The area summary's screen for its screenshot script, as the purchase register's above.
TEST_F(RegisterPur, AreaPictures)
{
    rptpurana_area s;
    s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    choose(s.bookList(), 1);
    zavtest::shot(&s, "rptpurana_area.png");
    const QString root = qEnvironmentVariable("ZAV_SCREENSHOT_ROOT");
    // As in the test above, the display is grabbed just when the script names a target file; the
    // plain screenshot has been requested by then.
    if (root.isEmpty()) return;
    s.show();
    QTest::qWait(1500);
    QProcess grab;
    grab.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), root});
    ASSERT_TRUE(grab.waitForFinished(30000));
    EXPECT_EQ(grab.exitCode(), 0);
}

} // namespace
