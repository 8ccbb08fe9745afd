// The charges summary of every sales book and the job-work average cost with its feeding
// window, on the real server over small fixtures checked by hand.
#include "anamchrgsum.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "modal.h"
#include "mygrid.h"
#include "reportcells.h"
#include "resultset.h"
#include "rowsource.h"
#include "screenshot.h"
#include "sqltext.h"
#include "testdb.h"
#include "txt.h"
#include "yeardates.h"
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QTest>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
// An empty text becomes a row without cells, because split() on it would give a list of one empty
// cell. That is how "" in an expected table stands for the blank line between blocks.
QStringList L(const char* row) { return row[0] ? S(row).split(u'|') : QStringList(); }
QVector<QStringList> rowsOf(std::initializer_list<const char*> rows)
{
    QVector<QStringList> out;
    for (const char* r : rows) out << L(r);
    return out;
}
std::string dump(const QVector<QStringList>& r)
{
    QStringList out;
    for (const QStringList& l : r) out << l.join(u'|');
    return out.join(u'\n').toStdString();
}
// Reads the lines above the column headings. The map is keyed by row number, so the order of
// lastCells() does not matter, and emplace() keeps the first text found for a row. A heading that
// never occurs gives every first-column text from row 5 down, so a misspelt heading shows up as a
// long list.
QStringList titles(const ReportScreen& s, const QString& heading)
{
    std::map<int, QString> first;
    for (const ReportCell& c : s.lastCells())
        if (c.cell == 1 && c.trow >= 5) first.emplace(c.trow, c.celldata);
    QStringList out;
    for (const auto& [row, text] : first) {
        if (text == heading) break;
        out << text;
    }
    return out;
}
// The names in written() carry no folder, so excel/ is put in front. With several workbooks the
// first one listed wins, so a test that runs two reports clears the folder between them.
QString workbookIn(const zavtest::ReportFolder& folder)
{
    for (const QString& f : folder.written())
        if (f.endsWith(QStringLiteral(".xls"))) return QDir(folder.path()).filePath(QStringLiteral("excel/") + f);
    return {};
}
// The match is on the whole text, so "Total" does not find "Total:". When several rows start alike
// the last one wins: "Total:" in the charges summary means the PRINT SALES total, not the DYE
// SALES one. No match leaves row 0.
QString styleOf(const ReportScreen& s, const QString& first, int col)
{
    int row = 0;
    for (const ReportCell& c : s.lastCells())
        if (c.cell == 1 && c.celldata == first) row = c.trow;
    return cellStyle(s, row, col);
}
// A grid cell as shown.
QString shown(mygrid* g, int row, int col) { return g->model()->index(row, col).data().toString().trimmed(); }
// Types into a cell of the feeding grid and leaves it with Enter, as the user does.
void typeInto(mygrid* g, int row, int col, const char* text)
{
    g->setFocus();
    g->setCurrentCell(row, col);
    // A failed ASSERT leaves just this helper and the calling test runs on, so a later mismatch in
    // the amounts can follow from an edit that failed here.
    ASSERT_EQ(g->currentColumn(), col);
    QTest::keyClick(g, Qt::Key_F2);
    // The keys must go to the editor that F2 opened inside the grid. If focus is still on the grid
    // no editor came up, and the typing would land in the wrong widget.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, g) << "no editor opened";
    // Selecting the old text makes the typed amount replace it. Otherwise 1000 could be added to
    // the 0.00 already in the cell.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, S(text));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_FALSE(g->editing()) << "the edit did not end";
}

// Every test starts from the same day, year, company, branch and masters, and then adds the lines
// it needs through chargeLines(), expenses() or jobLines(). The expected figures are worked out
// from those rows, so changing one fixture row changes totals in several tests.
class MarkaCost : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        // The day is pinned because the screens open their date boxes on it; the charges summary
        // is checked against this very date.
        setToday(QDate(2024, 6, 15));
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        ctx().compname = S("RAJ PROCESSORS");
        ctx().branchcode = S("1");
        // The tests insert fixed ids and compare whole reports, so a row left in one of these
        // tables would clash with an id or add to a total.
        for (const char* t : {"mbook", "mas", "msch", "mprd", "mcharg", "mpack", "tslsl", "zlgr"}) ok(S("DELETE FROM ") + QLatin1String(t));
        ok(S("INSERT INTO mas (id, name, add1, city, id_msch) VALUES (1, 'SHAH TRADERS', 'RING ROAD', 'SURAT', 3), "
             "(2, 'MEHTA MILLS', 'UDHNA', 'SURAT', 3);"
             "INSERT INTO mprd (id, name) VALUES (1, 'POPLIN'), (2, 'CAMBRIC');"
             "INSERT INTO mcharg (id, name) VALUES (1, 'DYEING'), (2, 'WASHING');"
             "INSERT INTO mpack (id, name) VALUES (1, 'BALE'), (2, 'ROLL'), (3, 'FOLD');"
             "INSERT INTO mbook (id, name, type, book) VALUES (10, 'DYE SALES', 'S', 'SAL'), (11, 'PRINT SALES', 'S', 'SAL'), "
             "(20, 'JOB SALES', 'S', 'SAL'), (21, 'LOOSE SALES', 'S', 'SAL'), (22, 'ZERO SALES', 'S', 'SAL'), (30, 'CASH', 'C', 'CSH')"));
    }
    void TearDown() override
    {
        // The null date takes back the pinned day, so that it does not reach the tests that
        // follow.
        setToday(QDate());
        DbTest::TearDown();
    }
    // The caller owns the screen. It is shown and activated because typed keys and focus need an
    // active window; the result of the wait is dropped, so a slow activation does not fail the
    // test at this point.
    template <class Screen>
    std::unique_ptr<Screen> open()
    {
        auto s = std::make_unique<Screen>();
        s->show();
        s->activateWindow();
        (void)QTest::qWaitForWindowActive(s.get());
        QApplication::processEvents();
        return s;
    }
    static void wholeYear(txt* from, txt* to)
    {
        from->setValue(QDate(2024, 4, 1));
        to->setValue(QDate(2025, 3, 31));
    }
    // Counts exactly one message and no written file, so the caller must clear both the responder
    // and the folder after an earlier run and before the one being checked.
    void expectEmpty()
    {
        ASSERT_EQ(responder.shown().size(), 1) << responder.texts().join(u'|').toStdString();
        EXPECT_EQ(responder.shown()[0].text, S("No Transaction Found"));
        EXPECT_EQ(responder.shown()[0].title, S("ZAV:Error"));
        EXPECT_TRUE(folder.written().isEmpty());
    }
    // book, branch, date, party, product, charge, packing, price, pcs, amt.
    void line(int book, int branch, const char* date, int party, int prd, int charge, int pack, const char* price, const char* pcs,
              const char* amt)
    {
        // The values follow the column list of the INSERT below, uid being the fixed 1 there.
        // Price, pieces and amount go in as text, without passing through a floating-point number.
        const QStringList v{QString::number(++m_euid), QString::number(book), QString::number(branch), sqlq(S(date)), QString::number(party),
                            QString::number(prd), QString::number(charge), QString::number(pack), S(price), S(pcs), S(amt)};
        ok(S("INSERT INTO tslsl (uid, euid, id_mbook, id_mbrnch, date, id_mas, id_mprd, id_mcharg, id_mpack, price, pcs, amt) VALUES (1, ")
           + v.join(S(", ")) + u')');
    }
    // In branch 1 and inside the year, book 10 has DYEING of 4 pieces for 40 and 6 for 90, so 10
    // pieces for 130, and WASHING of 2 for 10. Book 11 is inserted first although it is printed
    // second, so the order cannot come from the insertion.
    void chargeLines()
    {
        line(11, 1, "20240410", 1, 1, 1, 0, "10", "10", "100");
        line(10, 1, "20240411", 1, 1, 1, 0, "10", "4", "40");
        line(10, 1, "20240412", 1, 2, 1, 0, "15", "6", "90");
        line(10, 1, "20240412", 2, 1, 2, 0, "5", "2", "10");
        line(10, 1, "20240420", 1, 1, 0, 0, "10", "50", "500");    // no charge
        line(10, 1, "20240420", 1, 1, 9, 0, "10", "5", "50");      // a charge not in the master
        line(10, 2, "20240413", 1, 1, 1, 0, "10", "9", "90");      // another branch
        line(10, 1, "20250401", 1, 1, 1, 0, "10", "9", "90");      // after the year
    }
    // Expense schedules: 1 of profit and loss, 2 of trading; 3 of debtors is no expense.
    void expenses()
    {
        // POWER nets -6000 + 1000, a purchase of 5000. COAL keeps 2500, because its -700 is dated
        // the day before the year. SALES A/C has a credit balance and shows 0.00, and SHAH TRADERS
        // stays out through its schedule. POWER is inserted before COAL to show that the list goes
        // by id.
        ok(S("INSERT INTO msch (id, name, type) VALUES (1, 'MFG EXPENSES', 'D'), (2, 'TRADING', 'C'), (3, 'DEBTORS', 'A');"
             "INSERT INTO mas (id, name, id_msch) VALUES (5, 'POWER', 1), (4, 'COAL', 2), (6, 'SALES A/C', 2);"
             "INSERT INTO zlgr (id_mas, date, amt) VALUES (5, '20240405', -6000), (5, '20240406', 1000), (4, '20240407', -2500), "
             "(4, '20240331', -700), (6, '20240408', 3000), (1, '20240409', -999)"));
    }
    // Book 20 is left with three lines that count: 50 + 30 + 40 = 120 pieces for 500 + 600 + 200 =
    // 1300, an average of 10.8333. The lines of 100 pieces would each distort that total visibly
    // if one slipped in.
    void jobLines()
    {
        line(20, 1, "20240410", 1, 1, 0, 1, "10", "50", "500");
        line(20, 1, "20240411", 1, 2, 0, 2, "20", "30", "600");
        line(20, 1, "20240412", 1, 1, 0, 3, "5", "40", "200");
        line(20, 1, "20240412", 1, 1, 0, 0, "5", "100", "500");    // no packing
        line(20, 1, "20240412", 1, 1, 0, 9, "5", "100", "500");    // a packing not in the master
        line(20, 1, "20240412", 1, 0, 0, 1, "5", "100", "500");    // no product
        line(20, 2, "20240412", 1, 1, 0, 1, "5", "100", "500");    // another branch
        line(21, 1, "20240412", 1, 1, 0, 0, "5", "100", "500");    // its only line lacks a packing
        line(22, 1, "20240412", 1, 1, 0, 1, "0", "0", "0");
    }
    zavtest::ReportFolder folder;
    // Gives each inserted line its own euid, also when chargeLines() and jobLines() run in one
    // test. It restarts at 0 because googletest builds a new fixture object for every test.
    int m_euid = 0;
};

// ---- the charges summary ----

TEST_F(MarkaCost, ChargesSummaryBookByBook)
{
    chargeLines();
    auto s = open<anamchrgsum>();
    EXPECT_EQ(s->windowTitle(), S("All Book wise Charges Summary"));
    EXPECT_EQ(boxDate(s->fromBox()), QDate(2024, 6, 15));
    EXPECT_FALSE(s->parties()->isEnabled());
    wholeYear(s->fromBox(), s->toBox());
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(titles(*s, S("BOOK")), (QStringList{S("Charges Summary of all books "), S("From:01/04/2024 To:31/03/2025")}));
    // A total's rate is its amount over its pieces, not the mean of the rates above it: 140 / 12 =
    // 11.67 for DYE SALES and 240 / 22 = 10.91 overall. The missing charge, the unknown charge 9,
    // the other branch and the next year add nothing.
    EXPECT_EQ(shownRows(*s, S("BOOK")), rowsOf({"DYE SALES|DYEING|10.00|13.00|130.00", "|WASHING|2.00|5.00|10.00",
                                                "Total:|DYE SALES|12.00|11.67|140.00", "", "PRINT SALES|DYEING|10.00|10.00|100.00",
                                                "Total:|PRINT SALES|10.00|10.00|100.00", "", "Total||22.00|10.91|240.00"}))
        << dump(shownRows(*s, S("BOOK")));
    EXPECT_EQ(styleOf(*s, S("Total:"), 2), S("Str_Colh2-B"));
    EXPECT_EQ(styleOf(*s, S("Total"), 5), S("No_Colh1-B"));

    // One charge at two rates: two rows under one book total.
    s->rateTick()->setChecked(true);
    ASSERT_TRUE(s->view());
    EXPECT_EQ(shownRows(*s, S("BOOK")).mid(0, 4), rowsOf({"DYE SALES|DYEING|4.00|10.00|40.00", "|DYEING|6.00|15.00|90.00",
                                                         "|WASHING|2.00|5.00|10.00", "Total:|DYE SALES|12.00|11.67|140.00"}))
        << dump(shownRows(*s, S("BOOK")));
    s->rateTick()->setChecked(false);

    // The party only while ticked, its name ending the period line.
    s->partyTick()->setChecked(true);
    s->parties()->setSeleval(2);
    ASSERT_TRUE(s->view());
    EXPECT_EQ(titles(*s, S("BOOK")).value(1), S("From:01/04/2024 To:31/03/2025 MEHTA MILLS"));
    EXPECT_EQ(shownRows(*s, S("BOOK")), rowsOf({"DYE SALES|WASHING|2.00|5.00|10.00", "Total:|DYE SALES|2.00|5.00|10.00", "",
                                                "Total||2.00|5.00|10.00"}));
    // The list still holds party 2 after this, so the full total of 240.00 shows that the tick
    // decides and not the selection.
    s->partyTick()->setChecked(false);
    ASSERT_TRUE(s->view());
    EXPECT_EQ(titles(*s, S("BOOK")).value(1), S("From:01/04/2024 To:31/03/2025"));
    EXPECT_EQ(shownRows(*s, S("BOOK")).back(), L("Total||22.00|10.91|240.00"));

    // A day whose lines carry no charge, or one the master lacks.
    s->fromBox()->setValue(QDate(2024, 4, 20));
    s->toBox()->setValue(QDate(2024, 4, 20));
    // The earlier runs left workbooks behind, and expectEmpty() would count them.
    responder.clear();
    folder.clear();
    EXPECT_FALSE(s->view());
    expectEmpty();
}

// ---- the average cost ----

TEST_F(MarkaCost, AverageCostWithTypedStock)
{
    expenses();
    jobLines();
    auto s = open<anamarkatrdsal>();
    EXPECT_EQ(s->windowTitle(), S("Marka & Party Wise Sales"));
    wholeYear(s->fromBox(), s->toBox());
    s->books()->setSeleval(20);
    QStringList seen;
    // The handler has to be set before view(), which does not return while the feeding window is
    // open. What it sees is collected in seen and compared after the run.
    zavtest::whenModal<anamarkatrdsal_masfeed>([&](anamarkatrdsal_masfeed* f) {
        mygrid* g = f->grid();
        EXPECT_EQ(f->windowTitle(), S("Amount Feeding for Costing"));
        for (int c = 0; c < 5; ++c) seen << g->model()->headerData(c, Qt::Horizontal).toString();
        // Accounts by id; the ledger's net debits as purchases, consumption the same.
        for (int r = 0; r < 3; ++r) {
            QStringList row;
            for (int c = 0; c < 5; ++c) row << shown(g, r, c);
            seen << row.join(u'|');
        }
        // Row 1 is POWER: opening 1000 + purchase 5000 - closing 2500 = consumption 3500, read
        // back from column 4 once both edits have ended.
        typeInto(g, 1, 1, "1000");
        typeInto(g, 1, 3, "2500");
        seen << shown(g, 1, 4);
        // Consumption is a result and not an entry: 9999 typed over COAL's figure leaves 2500.00
        // standing.
        typeInto(g, 0, 4, "9999");
        seen << shown(g, 0, 4);
        // Escape ends the window without cancelling the report: view() still succeeds and prints
        // the amounts typed.
        QTest::keyClick(g, Qt::Key_Escape);
    });
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(seen, (QStringList{S("Account"), S("Opening Stock"), S("Purchase"), S("Closing Stock"), S("Consumption"),
                                 S("COAL|0.00|2500.00|0.00|2500.00"), S("POWER|0.00|5000.00|0.00|5000.00"), S("SALES A/C|0.00|0.00|0.00|0.00"),
                                 S("3500.00"), S("2500.00")}));
    EXPECT_EQ(titles(*s, S("PROCESS CHARGE")),
              (QStringList{S("JOB WORK THAN AND MFG EXPENSES AVERAGE COST"), S("From:01/04/2024 To:31/03/2025")}));
    // The expense total is 2500 + 3500 = 6000, and over the 120 pieces of the process block that
    // is 50.00 a piece. Zero amounts are printed as empty cells, so SALES A/C is left with its
    // name alone.
    EXPECT_EQ(shownRows(*s, S("PROCESS CHARGE")),
              rowsOf({"BALE||50.00|10.00|500.00", "ROLL||30.00|20.00|600.00", "FOLD||40.00|5.00|200.00", "Process Total||120.00|10.83|1300.00",
                      "Mfg. Expenses List", "Expenses Head|Opening|Purchase |Closing|Cons.Amount", "COAL||2500.00||2500.00",
                      "POWER|1000.00|5000.00|2500.00|3500.00", "SALES A/C", "Total|||50.00|6000.00"}))
        << dump(shownRows(*s, S("PROCESS CHARGE")));
    EXPECT_EQ(styleOf(*s, S("Total"), 4), S("No_Colh1-B"));
    bool unrounded = false;
    // The sheet shows 10.83, but the cell must carry 1300 / 120 in full as a number, so that the
    // rounding is a matter of display.
    for (const ReportCell& c : s->lastCells()) unrounded = unrounded || (c.cell == 4 && c.number && c.celldata.startsWith(S("10.8333")));
    EXPECT_TRUE(unrounded);

    // The next run starts again from the ledger; a closing above opening plus purchase lowers the average.
    seen.clear();
    zavtest::whenModal<anamarkatrdsal_masfeed>([&](anamarkatrdsal_masfeed* f) {
        seen << shown(f->grid(), 1, 1) << shown(f->grid(), 1, 4);
        // With no opening and no purchase, a closing stock of 1200 makes the consumption -1200.
        // The total falls to 2500 + 5000 - 1200 = 6300, and 6300 / 120 = 52.50.
        typeInto(f->grid(), 2, 3, "1200");
        f->close();
    });
    ASSERT_TRUE(s->view());
    EXPECT_EQ(seen, (QStringList{S("0.00"), S("5000.00")}));
    // The first six rows are the process block of four and the two headings of the expense list,
    // already compared above.
    EXPECT_EQ(shownRows(*s, S("PROCESS CHARGE")).mid(6), rowsOf({"COAL||2500.00||2500.00", "POWER||5000.00||5000.00",
                                                               "SALES A/C|||1200.00|-1200.00", "Total|||52.50|6300.00"}))
        << dump(shownRows(*s, S("PROCESS CHARGE")));

    // Pieces all zero: no process block, no average.
    s->books()->setSeleval(22);
    zavtest::whenModal<anamarkatrdsal_masfeed>([](anamarkatrdsal_masfeed* f) { f->close(); });
    ASSERT_TRUE(s->view());
    // There are no pieces to divide by, so the total keeps its 7500.00 and the average cell stays
    // empty.
    EXPECT_EQ(shownRows(*s, S("PROCESS CHARGE")), rowsOf({"Mfg. Expenses List", "Expenses Head|Opening|Purchase |Closing|Cons.Amount",
                                                         "COAL||2500.00||2500.00", "POWER||5000.00||5000.00", "SALES A/C",
                                                         "Total||||7500.00"}))
        << dump(shownRows(*s, S("PROCESS CHARGE")));
}

// expenses() is held back at first: SetUp() empties msch, so the first run meets job lines but no
// expense schedule.
TEST_F(MarkaCost, AverageCostWithoutLinesOrAccounts)
{
    jobLines();
    auto s = open<anamarkatrdsal>();
    wholeYear(s->fromBox(), s->toBox());
    // None of these runs opens the feeding window.
    zavtest::noModal(60000);
    // No expense schedule: the report says so, no window.
    s->books()->setSeleval(20);
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    // The four rows skipped are the three packings and their total, which are printed although the
    // expense list is not defined.
    EXPECT_EQ(shownRows(*s, S("PROCESS CHARGE")).mid(4), rowsOf({"Mfg. Expenses List not defined"}));
    // Lines all without a packing.
    expenses();
    // The expense accounts exist by now, so the missing packing is the one thing that can stop
    // this run.
    s->books()->setSeleval(21);
    folder.clear();
    responder.clear();
    EXPECT_FALSE(s->view());
    expectEmpty();
    // The ledger refused after the line check: the server's message, no window, no file.
    s->books()->setSeleval(20);
    ok(S("RENAME TABLE zlgr TO zlgr_away"));
    folder.clear();
    responder.clear();
    EXPECT_FALSE(s->view());
    // The table gets its name back before the ASSERT below, which would leave the test at once and
    // strand the renamed table for later tests.
    ok(S("RENAME TABLE zlgr_away TO zlgr"));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(responder.shown()[0].text.contains(S("zlgr"))) << responder.shown()[0].text.toStdString();
    EXPECT_TRUE(folder.written().isEmpty());
}

// Both reports as their reader sees them, printed to one page.
TEST_F(MarkaCost, PrintedSheets)
{
    // Both sets of sales lines can stand together: the job lines carry charge 0, so the charges
    // summary still ends in 240.00.
    chargeLines();
    expenses();
    jobLines();
    auto c = open<anamchrgsum>();
    wholeYear(c->fromBox(), c->toBox());
    ASSERT_TRUE(c->view());
    zavtest::PdfFacts f = workbookPdf(workbookIn(folder), "anamchrgsum");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_EQ(f.pages, 1) << f.text.toStdString();
    EXPECT_TRUE(f.landscape);
    QString text = zavtest::squeezed(f.text);
    for (const char* w : {"Charges Summary of all books", "Total:", "DYE SALES", "240.00"})
        EXPECT_TRUE(text.contains(S(w))) << w << "\n" << text.toStdString();

    auto s = open<anamarkatrdsal>();
    wholeYear(s->fromBox(), s->toBox());
    s->books()->setSeleval(20);
    zavtest::whenModal<anamarkatrdsal_masfeed>([](anamarkatrdsal_masfeed* w) {
        typeInto(w->grid(), 1, 1, "1000");
        typeInto(w->grid(), 1, 3, "2500");
        w->close();
    });
    // Without this the workbook of the charges summary would still be there, and workbookIn()
    // could return it for the cost report.
    folder.clear();
    ASSERT_TRUE(s->view());
    f = workbookPdf(workbookIn(folder), "anamarkatrdsal");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_EQ(f.pages, 1) << f.text.toStdString();
    EXPECT_FALSE(f.landscape);
    text = zavtest::squeezed(f.text);
    for (const char* w : {"JOB WORK THAN AND MFG EXPENSES AVERAGE COST", "Process Total", "Total", "50.00", "6000.00"})
        EXPECT_TRUE(text.contains(S(w))) << w << "\n" << text.toStdString();
}

TEST_F(MarkaCost, Pictures)
{
    anamchrgsum charges;
    zavtest::shot(&charges, "anamchrgsum.png");
    anamarkatrdsal cost;
    zavtest::shot(&cost, "anamarkatrdsal.png");
    // The window is built straight from a list of accounts, with no ledger behind it. The fields
    // are id, name, opening, purchase, closing and consumption.
    anamarkatrdsal_masfeed feed({{4, S("COAL"), {}, Decimal::fromString(S("2500")), {}, Decimal::fromString(S("2500"))},
                                 {5, S("POWER"), {}, Decimal::fromString(S("5000")), {}, Decimal::fromString(S("5000"))},
                                 {6, S("SALES A/C"), {}, {}, {}, {}}});
    RowSourceModel* m = feed.grid()->rowModel();
    // Writes through the model, without an editor, and the consumption must follow all the same:
    // 1000 + 5000 - 2500 = 3500.
    m->setData(m->index(1, 1), S("1000"), Qt::EditRole);
    m->setData(m->index(1, 3), S("2500"), Qt::EditRole);
    EXPECT_EQ(feed.amounts()[1].consumption, Decimal::fromString(S("3500")));
    // A negative stock amount is taken as typed.
    EXPECT_TRUE(m->setData(m->index(2, 1), S("-500.25"), Qt::EditRole));
    EXPECT_EQ(feed.amounts()[2].consumption, Decimal::fromString(S("-500.25")));
    zavtest::shot(&feed, "anamarkatrdsal_masfeed.png");
}

} // namespace
