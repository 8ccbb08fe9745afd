// The product-wise purchase analysis and the marka-wise job-work menu with its despatch
// summaries and register, on the real server over small fixtures checked by hand.
#include "anacprdpur.h"
#include "anamarkasal.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "registry.h"
#include "reportcells.h"
#include "lookups.h"
#include "screens.h"
#include "screenshot.h"
#include "sqltext.h"
#include "testdb.h"
#include "txt.h"
#include "yeardates.h"
#include <QCheckBox>
#include <QDir>
#include <QTest>
#include <QTimer>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
// An empty text is a row with no cells. split() alone would give one empty cell, which is not what
// a blank line of a report compares equal to.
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
// The title lines of a report: the first cells of rows 5 on, above the row `heading`.
QStringList titles(const ReportScreen& s, const QString& heading)
{
    // Keyed by row number, so the titles come out from top to bottom whatever the order of the
    // cells. emplace() ignores a second text for the same row.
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
// The workbook a run wrote into excel/ (the .xls beside the file the spreadsheet application opened).
QString workbookIn(const zavtest::ReportFolder& folder)
{
    for (const QString& f : folder.written())
        if (f.endsWith(QStringLiteral(".xls"))) return QDir(folder.path()).filePath(QStringLiteral("excel/") + f);
    return {};
}
// Later rows overwrite earlier ones, so the style is that of the last row starting with this text.
// That matters where a name occurs in the body and again in a tally. Without a match the row stays
// 0.
QString styleOf(const ReportScreen& s, const QString& first, int col)
{
    int row = 0;
    for (const ReportCell& c : s.lastCells())
        if (c.cell == 1 && c.celldata == first) row = c.trow;
    return cellStyle(s, row, col);
}

// Holds what the purchase and despatch tests share: the pinned day and year, the masters, and the
// switch for cost-centre working. Books and lines differ from test to test and are inserted there.
class MarkaPurchase : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        setToday(QDate(2024, 6, 15));
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        ctx().compname = S("RAJ PROCESSORS");
        ctx().branchcode = S("1");
        // The line tables are emptied together with the masters, since a leftover line of a reused
        // book id would enter the totals.
        for (const char* t : {"mbook", "mas", "mprd", "mcprd", "mmarka", "mcharg", "mpack", "munit", "mgrp", "mproc", "tpurl", "tprjl",
                              "toprl", "tslsl", "tslsh"})
            ok(S("DELETE FROM ") + QLatin1String(t));
        // Both markas belong to POPLIN in the master, yet some lines below pair M-B with CAMBRIC.
        // Those reports print the product of the line, not the product of the marka.
        ok(S("INSERT INTO mas (id, name, add1, city) VALUES (1, 'SHAH TRADERS', 'RING ROAD', 'SURAT'), (2, 'MEHTA MILLS', 'UDHNA', 'SURAT');"
             "INSERT INTO mprd (id, name, id_mgrp) VALUES (1, 'POPLIN', 1), (2, 'CAMBRIC', 1);"
             "INSERT INTO mmarka (id, name, id_mprd) VALUES (1, 'M-A', 1), (2, 'M-B', 1);"
             "INSERT INTO mcharg (id, name) VALUES (1, 'DYEING'), (2, 'WASHING'), (3, 'PRINTING');"
             "INSERT INTO mgrp (id, name) VALUES (1, 'CHEMICALS'), (2, 'COLOURS');"
             "INSERT INTO mproc (id, name) VALUES (1, 'JET 1'), (2, 'STENTER')"));
    }
    void TearDown() override
    {
        // A test may end with cost-centre working on, also by a failed ASSERT, so it is switched
        // off here and not at the end of each test.
        setSetting(S("COSTCENTER"), SettingValue::yesNo(false));
        setToday(QDate());
        DbTest::TearDown();
    }
    // Set this before a screen is built: the purchase analysis has no register button and no
    // charge tick when it is created with the setting off.
    void costCentre(bool on) { setSetting(S("COSTCENTER"), SettingValue::yesNo(on)); }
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
    // Sets the tick as well as the selection, because a filter counts while its box is ticked;
    // unticking later is enough to drop it, whatever the list still holds.
    static void choose(QCheckBox* tick, dropdownlst* list, qint64 id)
    {
        tick->setChecked(true);
        list->setSeleval(id);
    }
    // Expects one message and an empty folder, so the caller clears the responder and the folder
    // first when the test has already run a report.
    void expectEmpty(const ReportScreen&)
    {
        ASSERT_EQ(responder.shown().size(), 1) << responder.texts().join(u'|').toStdString();
        EXPECT_EQ(responder.shown()[0].text, S("No Transaction Found"));
        EXPECT_EQ(responder.shown()[0].title, S("ZAV:Error"));
        EXPECT_TRUE(folder.written().isEmpty());
    }
    // Purchase books: 1 other, 2 grey, 3 process, 4 yarn, 5 other without lines.
    void purchaseBooks()
    {
        // The kind of book is in bktype and does not equal the id: 3 is other, 1 grey, 2 process
        // and 5 yarn. It also decides where the tests put the lines: toprl for other books, tpurl
        // for grey and yarn, tprjl for process.
        ok(S("INSERT INTO mbook (id, name, type, book, bktype) VALUES (1, 'CHEMICAL PUR', 'P', 'PUR', 3), (2, 'GREY PUR', 'P', 'PUR', 1), "
             "(3, 'PROCESS PUR', 'P', 'PUR', 2), (4, 'YARN PUR', 'P', 'PUR', 5), (5, 'STORES PUR', 'P', 'PUR', 3)"));
    }
    zavtest::ReportFolder folder;
};

// ---- the product-wise purchase analysis ----

TEST_F(MarkaPurchase, ProductSummaryRowsFollowTheNameAndRatesFollowPriceOn)
{
    costCentre(false);
    purchaseBooks();
    // Two consumables named SODA (the first line per piece), ACID per meter without meters.
    ok(S("INSERT INTO mcprd (id, name, id_mgrp) VALUES (1, 'SODA', 1), (2, 'SODA', 2), (3, 'ACID', 1);"
         "INSERT INTO toprl (euid, id_mbook, id_mbrnch, date, bn, id_mas, id_mprd, id_mproc, pcs, meter, price, priceon, amt, adl) VALUES "
         "(1, 1, 1, '20240410', '1', 1, 1, 1, 10, 100, 50, 'P', 480, 20), (2, 1, 1, '20240411', '2', 1, 2, 2, 5, 50, 5, 'M', 250, 0), "
         "(3, 1, 1, '20240412', '3', 2, 3, 1, 2, 0, 150, 'M', 300, 0), "
         "(4, 1, 2, '20240412', '4', 1, 1, 1, 7, 70, 10, 'P', 70, 0), (5, 1, 1, '20250405', '5', 1, 1, 1, 9, 90, 10, 'P', 90, 0)"));
    auto s = open<anacprdpur>();
    EXPECT_FALSE(s->printButton()) << "no Register View outside cost-centre working";
    EXPECT_FALSE(s->chargeTick());
    EXPECT_FALSE(s->products()->isEnabled());
    EXPECT_TRUE(s->groups()->isEnabled());
    // The period opens at the start of the working year and runs to the pinned day, unlike the
    // despatch summary, whose From box opens on the pinned day itself.
    EXPECT_EQ(boxDate(s->fromBox()), QDate(2024, 4, 1));
    EXPECT_EQ(boxDate(s->toBox()), QDate(2024, 6, 15));
    s->books()->setSeleval(1);
    s->chooseBook();
    EXPECT_EQ(s->bookId(), 1);
    // This is the bktype of CHEMICAL PUR, while bookId() above is its id.
    EXPECT_EQ(s->bookType(), 3);
    wholeYear(s->fromBox(), s->toBox());
    ASSERT_TRUE(s->summaryView()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(titles(*s, S("PRODUCT")), (QStringList{S("Product Wise Purchase Summary Of book :CHEMICAL PUR"), S("From:01/04/2024 To:31/03/2025")}));
    // SODA: 750 / 15 pieces; ACID: no meters, rate 0; the total over pieces: 1050 / 17.
    EXPECT_EQ(shownRows(*s, S("PRODUCT")), rowsOf({"ACID|2.00|||300.00", "SODA|15.00|150.00|50.00|750.00", "Total|17.00|150.00|61.76|1050.00"}))
        << dump(shownRows(*s, S("PRODUCT")));
    // The total row is checked by its amount cell, the fifth column of this layout.
    EXPECT_EQ(styleOf(*s, S("Total"), 5), S("No_Colh1-B"));

    // Only ACID, priced per meter: its rate 0, the total's rate over the pieces still.
    choose(s->productTick(), s->products(), 3);
    ASSERT_TRUE(s->summaryView());
    EXPECT_EQ(shownRows(*s, S("PRODUCT")), rowsOf({"ACID|2.00|||300.00", "Total|2.00||150.00|300.00"})) << dump(shownRows(*s, S("PRODUCT")));
    // Dropped again, since product 3 together with the process chosen next would leave no line at
    // all.
    s->productTick()->setChecked(false);
    // "Machine wise" filters a consumables book by process and names it.
    choose(s->processTick(), s->processes(), 2);
    ASSERT_TRUE(s->summaryView());
    EXPECT_EQ(titles(*s, S("PRODUCT")).value(1), S("From:01/04/2024 To:31/03/2025 STENTER"));
    // The line on STENTER is the second SODA, priced per meter: 250 / 50 meters = 5.00. The total
    // divides by pieces whatever the lines do, so 250 / 5 gives 50.00 beneath it.
    EXPECT_EQ(shownRows(*s, S("PRODUCT")), rowsOf({"SODA|5.00|50.00|5.00|250.00", "Total|5.00|50.00|50.00|250.00"}));

    // A book without lines: the message, no workbook.
    folder.clear();
    // The process filter goes first, so that the empty result comes from the book having no lines
    // and not from the filter.
    s->processTick()->setChecked(false);
    s->books()->setSeleval(5);
    responder.clear();
    EXPECT_FALSE(s->summaryView());
    expectEmpty(*s);
}

TEST_F(MarkaPurchase, MachineWiseOnAGreyBookNamesTheProcessWithoutFiltering)
{
    costCentre(false);
    purchaseBooks();
    // One line per meter and one per piece, so the two rates have different divisors: 10000 / 1000
    // meters = 10.00 and 400 / 4 pieces = 100.00. The total is over pieces again, 10400 / 14 =
    // 742.86.
    ok(S("INSERT INTO tpurl (euid, id_mbook, id_mbrnch, date, bn, id_mas, id_mprd, pcs, meter, price, priceon, amt, adl) VALUES "
         "(1, 2, 1, '20240410', '1', 1, 1, 10, 1000, 10, 'M', 10000, 0), (2, 2, 1, '20240411', '2', 1, 2, 4, 400, 100, 'P', 400, 0)"));
    auto s = open<anacprdpur>();
    s->books()->setSeleval(2);
    s->chooseBook();
    wholeYear(s->fromBox(), s->toBox());
    choose(s->processTick(), s->processes(), 1);
    ASSERT_TRUE(s->summaryView()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(titles(*s, S("PRODUCT")).value(1), S("From:01/04/2024 To:31/03/2025 JET 1"));
    // Both products are still there with JET 1 ticked. The process shows in the title but takes no
    // line away from a grey book.
    EXPECT_EQ(shownRows(*s, S("PRODUCT")), rowsOf({"CAMBRIC|4.00|400.00|100.00|400.00", "POPLIN|10.00|1000.00|10.00|10000.00",
                                                   "Total|14.00|1400.00|742.86|10400.00"}))
        << dump(shownRows(*s, S("PRODUCT")));
    // Outside cost-centre working a process book gets the product summary too.
    ok(S("INSERT INTO tprjl (euid, id_mbook, id_mbrnch, date, bn, id_mas, id_mprd, id_mmarka, id_mcharg, pcs, meter, price, priceon, amt, adl) VALUES "
         "(1, 3, 1, '20240410', 'P1', 1, 1, 1, 1, 10, 100, 20, 'P', 200, 5)"));
    s->processTick()->setChecked(false);
    s->books()->setSeleval(3);
    ASSERT_TRUE(s->summaryView());
    // The amount is amt plus adl, 200 + 5 = 205, and over 10 pieces the rate becomes 20.50 and not
    // the 20 stored as the price.
    EXPECT_EQ(shownRows(*s, S("PRODUCT")), rowsOf({"POPLIN|10.00|100.00|20.50|205.00", "Total|10.00|100.00|20.50|205.00"}))
        << dump(shownRows(*s, S("PRODUCT")));
}

TEST_F(MarkaPurchase, CostCentreSummaryWithTalliesAndRegisters)
{
    costCentre(true);
    purchaseBooks();
    // Process lines: two DYEING lines of M-A (one row), WASHING of M-A, DYEING of CAMBRIC M-B, a
    // line without marka (left out).
    ok(S("INSERT INTO tprjl (euid, id_mbook, id_mbrnch, date, bn, id_mas, id_mprd, id_mmarka, id_mcharg, pcs, meter, price, priceon, amt, adl) VALUES "
         "(1, 3, 1, '20240410', 'P1', 1, 1, 1, 1, 10, 100, 20, 'P', 200, 0), (2, 3, 1, '20240411', 'P2', 2, 1, 1, 1, 5, 50, 20, 'P', 100, 0), "
         "(3, 3, 1, '20240412', 'P3', 1, 1, 1, 2, 4, 40, 2, 'M', 80, 0), (4, 3, 1, '20240409', 'P4', 1, 2, 2, 1, 6, 60, 10, 'P', 60, 0), "
         "(5, 3, 1, '20240413', 'P5', 1, 1, 0, 1, 99, 990, 1, 'P', 99, 0);"
         "INSERT INTO tpurl (euid, id_mbook, id_mbrnch, date, bn, id_mas, id_mprd, id_mmarka, id_mcharg, pcs, meter, price, priceon, amt, adl) VALUES "
         "(1, 2, 1, '20240410', 'G1', 1, 1, 2, 0, 8, 800, 5, 'M', 4000, 0), "
         "(2, 4, 1, '20240415', 'Y1', 2, 2, 0, 0, 3, 120, 40, 'M', 4800, 0)"));
    auto s = open<anacprdpur>();
    // The button exists because cost-centre working was on when the screen was built; the ASSERT
    // protects the text check that follows from a null pointer.
    ASSERT_TRUE(s->printButton());
    EXPECT_EQ(s->printButton()->text(), S("&Register View"));
    s->books()->setSeleval(3);
    s->chooseBook();
    wholeYear(s->fromBox(), s->toBox());
    ASSERT_TRUE(s->summaryView()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(titles(*s, S("QUALITY")).value(0), S("Quality/Marka/Charges Summary Of book :PROCESS PUR"));
    // DYEING of M-A joins two lines: 15 pieces for 300, rate 20.00. WASHING is priced per meter,
    // 80 / 40 = 2.00. The three tallies split the same 25 pieces by quality, marka and charge, and
    // the markas come in the order of the rows above, M-B before M-A. The 99 pieces without a
    // marka appear nowhere.
    EXPECT_EQ(shownRows(*s, S("QUALITY")),
              rowsOf({"CAMBRIC|M-B|DYEING|6.00|60.00|10.00|60.00", "POPLIN|M-A|DYEING|15.00|150.00|20.00|300.00",
                      "POPLIN|M-A|WASHING|4.00|40.00|2.00|80.00", "Total|||25.00|250.00|17.60|440.00", "",
                      "CAMBRIC|6.00", "POPLIN|19.00", "Total Qlt|25.00", "", "M-B|6.00", "M-A|19.00", "Total Marka|25.00", "",
                      "DYEING|21.00", "WASHING|4.00", "Total Charges|25.00"}))
        << dump(shownRows(*s, S("QUALITY")));
    EXPECT_EQ(styleOf(*s, S("Total Qlt"), 2), S("No_Colh1-B"));
    // CAMBRIC starts a summary row and a tally row, and styleOf() takes the later one. So this
    // checks that a plain tally line is not styled like its total.
    EXPECT_NE(styleOf(*s, S("CAMBRIC"), 2), S("No_Colh1-B"));

    // The process-charge register, one charge chosen.
    choose(s->chargeTick(), s->charges(), 1);
    ASSERT_TRUE(s->registerView()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(titles(*s, S("BNO.")).value(1), S("From:01/04/2024 To:31/03/2025 DYEING"));
    // Sorted by date, so P4 leads although it was inserted fourth. WASHING is filtered out, and
    // the total rate is 360 / 21 = 17.14.
    EXPECT_EQ(shownRows(*s, S("BNO.")), rowsOf({"P4|09/04/24|SHAH TRADERS|CAMBRIC M-B DYEING|6.00|10.00|60.00",
                                                "P1|10/04/24|SHAH TRADERS|POPLIN M-A DYEING|10.00|20.00|200.00",
                                                "P2|11/04/24|MEHTA MILLS|POPLIN M-A DYEING|5.00|20.00|100.00",
                                                "Total||||21.00|17.14|360.00"}))
        << dump(shownRows(*s, S("BNO.")));
    s->chargeTick()->setChecked(false);

    // A grey book: its line kept with an empty charge.
    s->books()->setSeleval(2);
    s->chooseBook();
    ASSERT_TRUE(s->summaryView());
    // value() gives an empty row when the report has none, so a missing line fails the comparison
    // and does not run past the end of the list.
    EXPECT_EQ(shownRows(*s, S("QUALITY")).value(0), L("POPLIN|M-B||8.00|800.00|5.00|4000.00")) << dump(shownRows(*s, S("QUALITY")));
    ASSERT_TRUE(s->registerView());
    // The blank after M-B stays, because product, marka and charge are joined with blanks and the
    // charge is empty here. The quantity is the 800 meters, not the 8 pieces.
    EXPECT_EQ(shownRows(*s, S("BNO.")).value(0), L("G1|10/04/24|SHAH TRADERS|POPLIN M-B |800.00|5.00|4000.00"));

    // A yarn book: the other-purchase register over its grey-table lines.
    s->books()->setSeleval(4);
    s->chooseBook();
    ASSERT_TRUE(s->registerView()) << responder.texts().join(u'|').toStdString();
    // This layout has separate columns for meters and pieces: 120.00 and 3.00, with the rate 4800
    // / 120 = 40.00. The total leaves the pieces empty.
    EXPECT_EQ(shownRows(*s, S("BNO.")), rowsOf({"Y1|15/04/24|MEHTA MILLS|CAMBRIC|120.00|3.00|40.00|4800.00", "Total||||120.00||40.00|4800.00"}))
        << dump(shownRows(*s, S("BNO.")));
}

// The check belongs to leaving the box, not to setting its value, so the test has to move the
// focus by hand.
TEST_F(MarkaPurchase, DateOutsideTheYearIsRefusedByItsBox)
{
    purchaseBooks();
    // Set before the screen is opened, because the default dates are worked out from it. This day
    // lies after the year's end, so the To box falls back to 31 March 2025.
    setToday(QDate(2025, 8, 1));
    auto s = open<anacprdpur>();
    EXPECT_EQ(boxDate(s->toBox()), QDate(2025, 3, 31)) << "the To box starts inside the working year";
    s->fromBox()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // One day before the year begins, the nearest date that must be refused.
    s->fromBox()->setValue(QDate(2024, 3, 31));
    responder.clear();
    // Leaving the From box sets off the check. The message appears and the focus is sent back,
    // which is why the From box has it again at the end.
    s->toBox()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(responder.sawText(txt::outOfYearText())) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(s->focusWidget(), s->fromBox());
}

// ---- the marka-wise menu ----

TEST_F(MarkaPurchase, MenuByCostCentre)
{
    // Records which screens the buttons open, in order. It is filled by reference from the
    // factories below, across both menus.
    QStringList opened;
    // The real screens are replaced by plain dialogs, so the test sees which name a button asks
    // for without running a report.
    for (const char* m : {"forms\\invr\\anamarkasal", "forms\\invr\\anamarkasal_job", "forms\\invr\\anamarkasalreg"})
        registerScreen(QLatin1String(m), [&opened, m]() -> std::unique_ptr<QDialog> {
            opened << QLatin1String(m);
            auto d = std::make_unique<QDialog>();
            // The timer fires once the dialog's event loop is running and accepts it. Without this
            // press() would wait for a user.
            QTimer::singleShot(0, d.get(), &QDialog::accept);
            return d;
        });
    // Reads the captions as the user sees them: hidden buttons are skipped, and the doubled
    // ampersand, Qt's way of writing a literal one, is made single. The loop ends at the first
    // index without a button.
    const auto captions = [](rptsalesmarkawise& menu) {
        QStringList out;
        for (int i = 0; menu.button(i); ++i)
            if (!menu.button(i)->isHidden()) out << menu.button(i)->text().replace(S("&&"), S("&"));
        return out;
    };
    costCentre(true);
    {
        rptsalesmarkawise menu;
        EXPECT_EQ(menu.windowTitle(), S("Party Wise Sales Analysis"));
        EXPECT_EQ(captions(menu), (QStringList{S("Unit/Marka/Party Wise Sales Summary"), S("Unit/Marka/Party Wise Sales Register"),
                                               S("Charges Summary of Sales Books"), S("Quality Wise Than Summary of Unit Ch. Book"),
                                               S("Party Wise/Marka/Charge Wise Rate List")}));
        EXPECT_TRUE(menu.press(0));
        EXPECT_TRUE(menu.press(1));
        responder.clear();
        // No screen is registered for the fourth button, so press() fails with a message naming
        // the screen and nothing is added to opened.
        EXPECT_FALSE(menu.press(3));
        EXPECT_TRUE(responder.sawText(outsideSystemText(S("forms\\invr\\rptsalescost_unit_qlt_sum"))));
        zavtest::shot(&menu, "rptsalesmarkawise.png");
    }
    costCentre(false);
    {
        rptsalesmarkawise menu;
        // There are five captions here too; the third button now offers the job cost and no longer
        // the charges summary.
        const QStringList c = captions(menu);
        EXPECT_EQ(c.value(2), S("Job Charges Wise Than & Mfg Exp Cost"));
        EXPECT_FALSE(c.contains(S("Charges Summary of Sales Books")));
        EXPECT_EQ(c.size(), 5);
        EXPECT_TRUE(menu.press(0));
        EXPECT_TRUE(menu.press(1));
    }
    // The first button follows the setting, the unit screen with cost centres and the job screen
    // without. The second opens the register in both cases.
    EXPECT_EQ(opened, (QStringList{S("forms\\invr\\anamarkasal"), S("forms\\invr\\anamarkasalreg"), S("forms\\invr\\anamarkasal_job"),
                                   S("forms\\invr\\anamarkasalreg")}));
    // The registered factories hold a reference to opened, which ends with this test, so they must
    // not outlive it.
    clearScreens();
}

// ---- the despatch summaries and register ----

class MarkaDespatchTest : public MarkaPurchase {
protected:
    void SetUp() override
    {
        // The base empties the tables and fills the masters first. Run afterwards, it would delete
        // the books and packings inserted below.
        MarkaPurchase::SetUp();
        // UNIT A's sales books 10 (its first) and 11; UNIT B has none; 20 a job-work book.
        ok(S("INSERT INTO munit (id, name) VALUES (1, 'UNIT A'), (2, 'UNIT B');"
             "INSERT INTO mbook (id, name, type, book, id_mas, notpost) VALUES (10, 'SALES A', 'S', 'SLI', 1, 0), (11, 'SALES A2', 'S', 'SLI', 1, 0), "
             "(20, 'JOB SALES', 'S', 'SLI', 0, 0);"
             "INSERT INTO mpack (id, name) VALUES (1, 'BALE'), (2, 'ROLL')"));
    }
    // uid, euid, book, branch, date, party, product, marka, charge, packing, pcs, amt.
    void line(int uid, int euid, int book, int branch, const char* date, int party, int prd, int marka, int charge, int pack, const char* pcs,
              const char* amt)
    {
        // The order is that of the column list below. The caller gives uid and euid here, because
        // the register finds the bill of a line through uid and several lines may share one bill.
        const QStringList v{QString::number(uid), QString::number(euid), QString::number(book), QString::number(branch), sqlq(S(date)),
                            QString::number(party), QString::number(prd), QString::number(marka), QString::number(charge),
                            QString::number(pack), S(pcs), S(amt)};
        ok(S("INSERT INTO tslsl (uid, euid, id_mbook, id_mbrnch, date, id_mas, id_mprd, id_mmarka, id_mcharg, id_mpack, pcs, amt) VALUES (")
           + v.join(S(", ")) + u')');
    }
    // For UNIT A the first three lines count: M-A with 10 + 5 pieces for 100 and M-B with 3 pieces
    // for nothing. The others differ in one respect each, marka, book, branch or date, so a wrong
    // total points to the condition that failed.
    void unitLines()
    {
        line(1, 1, 10, 1, "20240410", 1, 1, 1, 1, 0, "10", "100");
        line(1, 2, 10, 1, "20240411", 1, 1, 1, 1, 0, "5", "0");
        line(1, 3, 10, 1, "20240412", 2, 1, 2, 2, 0, "3", "0");      // pieces, no amount
        line(1, 4, 10, 1, "20240412", 1, 1, 0, 1, 0, "50", "500");   // no marka: not read
        line(1, 5, 11, 1, "20240413", 1, 1, 1, 1, 0, "7", "70");     // the unit's second book
        line(1, 6, 10, 2, "20240413", 1, 1, 1, 1, 0, "9", "90");     // another branch
        line(1, 7, 10, 1, "20250401", 1, 1, 1, 1, 0, "9", "90");     // after the period
    }
};

TEST_F(MarkaDespatchTest, UnitSummaryWithItsChargeBlock)
{
    costCentre(true);
    unitLines();
    auto s = open<anamarkasal>();
    EXPECT_EQ(s->windowTitle(), S("Marka & Party Wise Sales"));
    EXPECT_EQ(boxDate(s->fromBox()), QDate(2024, 6, 15));
    // The process filter belongs to the job screen; the unit screen returns a null pointer for it.
    EXPECT_FALSE(s->processTick());
    wholeYear(s->fromBox(), s->toBox());
    s->books()->setSeleval(1);
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(titles(*s, S("MARKA")), (QStringList{S("Marka Wise Despatch Summary Of Unit :UNIT A"), S("From:01/04/2024 To:31/03/2025")}));
    // M-A costs 100 / 15 = 6.67. The pieces without an amount still count in the total, 100 / 18 =
    // 5.56, and M-B is printed without rate and amount. The charge block below regroups the same
    // 18 pieces.
    EXPECT_EQ(shownRows(*s, S("MARKA")), rowsOf({"M-A|15.00|6.67|100.00", "M-B|3.00", "Total|18.00|5.56|100.00", "Process Wise Rates ",
                                                 "Process Charge|Pcs|A.Rate|Amount", "DYEING|15.00|6.67|100.00", "WASHING|3.00",
                                                 "Process Total|18.00|5.56|100.00"}))
        << dump(shownRows(*s, S("MARKA")));
    // The rate unrounded.
    bool unrounded = false;
    for (const ReportCell& c : s->lastCells()) unrounded = unrounded || (c.cell == 3 && c.number && c.celldata.startsWith(S("6.6666")));
    EXPECT_TRUE(unrounded);

    // UNIT B has no sales book: nothing, unless every book of the branch is asked for.
    s->books()->setSeleval(2);
    // Cleared because the first view left a workbook, which expectEmpty() would take for this
    // run's.
    responder.clear();
    folder.clear();
    EXPECT_FALSE(s->view());
    expectEmpty(*s);
    s->allBooksTick()->setChecked(true);
    EXPECT_FALSE(s->parties()->isEnabled()) << "the tick leaves the party list alone";
    ASSERT_TRUE(s->view());
    EXPECT_EQ(titles(*s, S("MARKA")).value(0), S("Marka Wise Despatch Summary Of Unit :UNIT B"));
    // The tick brings in the unit's second book: 15 + 7 = 22 pieces for 100 + 70 = 170, rate 7.73.
    // The other branch and the date after the period remain outside.
    EXPECT_EQ(shownRows(*s, S("MARKA")).value(0), L("M-A|22.00|7.73|170.00"));
    // Party and marka filters.
    choose(s->partyTick(), s->parties(), 2);
    ASSERT_TRUE(s->view());
    EXPECT_EQ(shownRows(*s, S("MARKA")).value(0), L("M-B|3.00"));
    // The party filter is still on. MEHTA MILLS bought M-B alone, so the two filters together
    // leave nothing.
    choose(s->markaTick(), s->markas(), 1);
    responder.clear();
    folder.clear();
    EXPECT_FALSE(s->view());
    expectEmpty(*s);
}

TEST_F(MarkaDespatchTest, BookSummaryByPacking)
{
    costCentre(false);
    // These lines have neither marka nor charge: the job screen prints the product name under
    // MARKA and builds its second block from the packing.
    line(1, 1, 20, 1, "20240410", 1, 1, 0, 0, 1, "10", "50");
    line(1, 2, 20, 1, "20240411", 1, 2, 0, 0, 2, "4", "40");
    line(1, 3, 20, 1, "20240411", 1, 2, 0, 0, 9, "2", "20");     // a packing not in the master
    auto s = open<anamarkasal_job>();
    wholeYear(s->fromBox(), s->toBox());
    s->books()->setSeleval(20);
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(titles(*s, S("MARKA")).value(0), S("Marka Wise Despatch Summary Of Book :JOB SALES"));
    // The unknown packing 9 counts for its quality but not in the block below, so the two totals
    // differ: 110 / 16 = 6.88 against 90 / 14 = 6.43.
    EXPECT_EQ(shownRows(*s, S("MARKA")), rowsOf({"CAMBRIC|6.00|10.00|60.00", "POPLIN|10.00|5.00|50.00", "Total|16.00|6.88|110.00",
                                                 "Process Wise Rates ", "Process Charge|Pcs|A.Rate|Amount", "BALE|10.00|5.00|50.00",
                                                 "ROLL|4.00|10.00|40.00", "Process Total|14.00|6.43|90.00"}))
        << dump(shownRows(*s, S("MARKA")));
    // One packing: its qualities and the total only.
    choose(s->processTick(), s->packings(), 1);
    ASSERT_TRUE(s->view());
    EXPECT_EQ(titles(*s, S("MARKA")).value(1), S("From:01/04/2024 To:31/03/2025 Process:BALE"));
    // With one packing chosen the process block is left out, as it would repeat the total.
    EXPECT_EQ(shownRows(*s, S("MARKA")), rowsOf({"POPLIN|10.00|5.00|50.00", "Total|10.00|5.00|50.00"}));
    // Lines whose packing is in no row of the master: no charge block.
    s->processTick()->setChecked(false);
    // On this screen the list under the marka tick picks a quality: id 2 is CAMBRIC, not the marka
    // M-B.
    choose(s->markaTick(), s->markas(), 2);
    // Removes the ROLL line, so CAMBRIC is left with the one line of packing 9.
    ok(S("DELETE FROM tslsl WHERE euid = 2"));
    ASSERT_TRUE(s->view());
    EXPECT_EQ(shownRows(*s, S("MARKA")), rowsOf({"CAMBRIC|2.00|10.00|20.00", "Total|2.00|10.00|20.00"}));
}

TEST_F(MarkaDespatchTest, RegisterByDateAndBillAsText)
{
    costCentre(true);
    // Bills 9 and 10 share a day and bill 11 is a day earlier, so both the date and the order of
    // the numbers are tested. Bill 12 belongs to another branch.
    ok(S("INSERT INTO tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas) VALUES (1, '20240510', '9', 10, 1, 1), (2, '20240510', '10', 10, 1, 1), "
         "(3, '20240509', '11', 10, 1, 2), (4, '20240509', '12', 10, 2, 1)"));
    // The date of the line is left empty because the register prints and filters by the date of
    // the bill.
    line(1, 1, 10, 1, "", 1, 1, 1, 1, 0, "10", "100");
    line(2, 2, 10, 1, "", 1, 1, 2, 77, 0, "4", "60");     // a charge not in the list
    line(3, 3, 10, 1, "", 2, 1, 1, 2, 0, "2", "30");
    line(4, 4, 10, 1, "", 1, 1, 1, 1, 0, "8", "80");      // a bill of another branch
    auto s = open<anamarkasalreg>();
    EXPECT_EQ(s->windowTitle(), S("Marka & Party Wise Sales Register"));
    // The register offers no way to take in every book, so the tick is a null pointer here.
    EXPECT_FALSE(s->allBooksTick());
    wholeYear(s->fromBox(), s->toBox());
    s->books()->setSeleval(1);
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(titles(*s, S("DATE")).value(0), S("Marka Wise Despatch Register Of :UNIT A"));
    // Bill numbers are sorted as text, which puts 10 before 9. The line with charge 77 keeps its
    // row with an empty charge and counts in the total, 190 / 16 = 11.88, but not in the charge
    // block, 130 / 12 = 10.83.
    EXPECT_EQ(shownRows(*s, S("DATE")), rowsOf({"09/05/2024|11|M-A|2.00|15.00|30.00|WASHING", "10/05/2024|10|M-B|4.00|15.00|60.00",
                                                "10/05/2024|9|M-A|10.00|10.00|100.00|DYEING", "Total|||16.00|11.88|190.00",
                                                "Process Wise Rates ", "Process Charge|Pcs|A.Rate|Amount", "DYEING|10.00|10.00|100.00",
                                                "WASHING|2.00|15.00|30.00", "Process Total|12.00|10.83|130.00"}))
        << dump(shownRows(*s, S("DATE")));
    // The party of the bill.
    choose(s->partyTick(), s->parties(), 2);
    ASSERT_TRUE(s->view());
    EXPECT_EQ(shownRows(*s, S("DATE")).value(0), L("09/05/2024|11|M-A|2.00|15.00|30.00|WASHING"));
    EXPECT_EQ(shownRows(*s, S("DATE")).value(1), L("Total|||2.00|15.00|30.00"));
}

TEST_F(MarkaDespatchTest, RefusedChargeMasterLosesNothing)
{
    costCentre(true);
    unitLines();
    // Opened while the charge master is still in place, so the missing table is met by view() and
    // not while the screen is being built.
    auto s = open<anamarkasal>();
    wholeYear(s->fromBox(), s->toBox());
    s->books()->setSeleval(1);
    ok(S("RENAME TABLE mcharg TO mcharg_away"));
    responder.clear();
    EXPECT_FALSE(s->view());
    // Renamed back before any ASSERT, which would end the test and leave the next ones without the
    // table.
    ok(S("RENAME TABLE mcharg_away TO mcharg"));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(responder.shown()[0].text.contains(S("mcharg"))) << responder.shown()[0].text.toStdString();
    EXPECT_TRUE(folder.written().isEmpty());
    // The marka rows could be read, but without the charge block nothing is kept: no part of a
    // report remains in the screen.
    EXPECT_TRUE(s->lastCells().empty());
}

// Each view as its reader sees it: the workbook printed to one page (the wide views across it), its
// title and totals.
TEST_F(MarkaDespatchTest, PrintedSheets)
{
    purchaseBooks();
    unitLines();
    // The bill has uid 1 like the lines of unitLines(), which gives the register something to
    // print.
    ok(S("INSERT INTO mcprd (id, name, id_mgrp) VALUES (1, 'SODA ASH', 1);"
         "INSERT INTO toprl (euid, id_mbook, id_mbrnch, date, bn, id_mas, id_mprd, pcs, meter, price, priceon, amt, adl) VALUES "
         "(1, 1, 1, '20240410', 'C1', 1, 1, 10, 100, 50, 'P', 500, 0);"
         "INSERT INTO tprjl (euid, id_mbook, id_mbrnch, date, bn, id_mas, id_mprd, id_mmarka, id_mcharg, pcs, meter, price, priceon, amt, adl) VALUES "
         "(1, 3, 1, '20240410', 'P1', 1, 1, 1, 1, 10, 100, 20, 'P', 200, 0);"
         "INSERT INTO tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas) VALUES (1, '20240410', '9', 10, 1, 1)"));
    // One row per printed view: the name for the picture, whether the page lies across, how to run
    // the view, and words that must be found on the paper.
    struct Sheet {
        const char* shot;
        bool landscape;
        std::function<bool()> run;
        std::vector<const char*> words;
    };
    costCentre(true);
    auto p = open<anacprdpur>();
    wholeYear(p->fromBox(), p->toBox());
    auto unit = open<anamarkasal>();
    wholeYear(unit->fromBox(), unit->toBox());
    unit->books()->setSeleval(1);
    auto reg = open<anamarkasalreg>();
    wholeYear(reg->fromBox(), reg->toBox());
    reg->books()->setSeleval(1);
    // Selects the purchase book. The one screen serves four sheets, so each of its runs sets the
    // book it needs.
    const auto book = [&p](qint64 id) { p->books()->setSeleval(id); };
    const Sheet sheets[] = {
        {"anacprdpur-qualities", true, [&] { book(3); return p->summaryView(); }, {"Quality/Marka/Charges Summary Of book :PROCESS PUR", "Total Qlt", "10.00", "200.00"}},
        {"anacprdpur-products", false, [&] { book(1); return p->summaryView(); }, {"Product Wise Purchase Summary Of book :CHEMICAL PUR", "Total", "500.00"}},
        {"anacprdpur-charges", true, [&] { book(3); return p->registerView(); }, {"Product Wise Purchase Summary Of book :PROCESS PUR", "POPLIN M-A DYEING", "200.00"}},
        {"anacprdpur-others", true, [&] { book(1); return p->registerView(); }, {"SODA ASH", "Wt/Mtr", "500.00"}},
        {"anamarkasal", false, [&] { return unit->view(); }, {"Marka Wise Despatch Summary Of Unit :UNIT A", "From:01/04/2024 To:31/03/2025", "Process Total", "18.00"}},
        {"anamarkasalreg", false, [&] { return reg->view(); }, {"Marka Wise Despatch Register Of :UNIT A", "Total"}},
    };
    for (const Sheet& sh : sheets) {
        // Names the sheet in a failure message, since all six pass through the same checks.
        SCOPED_TRACE(sh.shot);
        // workbookIn() takes the first workbook it finds, so the one from the sheet before must be
        // gone.
        folder.clear();
        ASSERT_TRUE(sh.run()) << responder.texts().join(u'|').toStdString();
        const zavtest::PdfFacts f = workbookPdf(workbookIn(folder), sh.shot);
        ASSERT_TRUE(f.ok) << f.error.toStdString();
        EXPECT_EQ(f.pages, 1);
        EXPECT_EQ(f.landscape, sh.landscape);
        const QString text = zavtest::squeezed(f.text);
        for (const char* w : sh.words) EXPECT_TRUE(text.contains(S(w))) << w << "\n" << text.toStdString();
    }
    // The job screen is tested without cost centres, so the setting changes once the loop is
    // through with the other screens.
    costCentre(false);
    auto job = open<anamarkasal_job>();
    wholeYear(job->fromBox(), job->toBox());
    // Uses uid 2 and euid 20, apart from the numbers unitLines() has given out.
    line(2, 20, 20, 1, "20240410", 1, 1, 0, 0, 1, "10", "50");
    job->books()->setSeleval(20);
    folder.clear();
    ASSERT_TRUE(job->view());
    const zavtest::PdfFacts f = workbookPdf(workbookIn(folder), "anamarkasal_job");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_EQ(f.pages, 1);
    const QString text = zavtest::squeezed(f.text);
    for (const char* w : {"Marka Wise Despatch Summary Of Book :JOB SALES", "Process Total", "BALE", "50.00"})
        EXPECT_TRUE(text.contains(S(w))) << w << "\n" << text.toStdString();
}

// The screens are drawn without being filled. The setting is switched between them because it
// shapes a screen while it is built: the purchase analysis is pictured with its register button.
TEST_F(MarkaDespatchTest, Pictures)
{
    costCentre(true);
    anacprdpur purchase;
    zavtest::shot(&purchase, "anacprdpur.png");
    anamarkasal unit;
    zavtest::shot(&unit, "anamarkasal.png");
    anamarkasalreg reg;
    zavtest::shot(&reg, "anamarkasalreg.png");
    costCentre(false);
    anamarkasal_job job;
    zavtest::shot(&job, "anamarkasal_job.png");
}

} // namespace
