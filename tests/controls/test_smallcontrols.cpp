// Grid, date range, flashing caption and branch picker; and the test screen built from all
// the controls, which also gives the screenshot (ZAV_SCREENSHOT=<file.png> under a real X
// server, see tests/controls/screenshot.sh).
#include "branchselect.h"
#include "clist.h"
#include "context.h"
#include "csetup.h"
#include "daterange.h"
#include "deskcalc.h"
#include "flc.h"
#include "lbl.h"
#include "msg.h"
#include "mygrid.h"
#include "resultset.h"
#include "rowsource.h"
#include "tboxgrid.h"
#include "testdb.h"
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Usable width is the grid's width less 34, so 500 gives 466. When the widths together fall short
// of that, the last column takes what the others leave, less 8: 466 - 100 - 8 = 358. A sum that
// reaches or passes 466 is left alone, so the last column can also shrink, as 360 does here.
TEST(Grid, LastColumnTakesTheRoomTheWidthsLeave)
{
    // The column count is given apart from the widths text, so the text may hold fewer entries
    // than the grid has columns.
    struct Case { const char* widths; int cols; int gridWidth; QList<int> expected; };
    const Case cases[] = {
        {"100,200", 2, 500, {100, 358}},            // 200 + (466 - 300 - 8)
        {" 100 , 360 ", 2, 500, {100, 358}},        // 460 is short of 466 by less than 8: narrower
        {"100,366", 2, 500, {100, 366}},            // reaches the usable width: unchanged
        {"300,300", 2, 500, {300, 300}},            // passes it: unchanged
        {"100", 3, 500, {100, 0, 358}},             // missing widths count as 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(mygrid::columnWidths(QString::fromLatin1(c.widths), c.cols, c.gridWidth), c.expected) << c.widths;
}

// my_init applies the grid's plain fields (cols, colsheading, colswidth) to the model and the
// header. It can run more than once: with cols still at -1 it keeps the three columns of the
// result set, and the second call cuts them to two.
TEST(Grid, MyInitSetsColumnsHeadingsAndWidths)
{
    // The grid finds its rows by this alias, not through a pointer. The third column is there to
    // be cut off when cols becomes 2.
    ResultSet* r = local::create(QStringLiteral("vchlines"), {{QStringLiteral("prd"), Kind::Text, 30},
                                                            {QStringLiteral("qty"), Kind::Number, 12, 3},
                                                            {QStringLiteral("extra"), Kind::Text, 5}});
    r->append({{QStringLiteral("prd"), QStringLiteral("COTTON 40S")}, {QStringLiteral("qty"), QVariant::fromValue(Decimal(12))}});
    QDialog d;
    d.setObjectName(QStringLiteral("invshowadd"));
    auto* g = new mygrid(QStringLiteral("grdLines"), &d);
    g->setGeometry(0, 0, 500, 200);
    g->setRowSource(QStringLiteral("vchlines"));
    g->my_init();   // cols -1: left as built
    EXPECT_EQ(g->model()->columnCount(), 3);
    g->cols = 2;
    // The blanks around the commas do not belong to the headings; the header is expected to read
    // "Quantity" without them.
    g->colsheading = QStringLiteral(" Product , Quantity ");
    g->colswidth = QStringLiteral("100,200");
    g->my_init();
    EXPECT_EQ(g->model()->columnCount(), 2);
    EXPECT_EQ(g->columnWidth(0), 100);
    // 200 as asked, plus the 466 - 300 - 8 = 158 left over in a grid 500 wide.
    EXPECT_EQ(g->columnWidth(1), 358);
    EXPECT_EQ(g->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Quantity"));
    EXPECT_TRUE(g->model()->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    // The stored value is 12; the three decimals come from the scale of the qty column.
    EXPECT_EQ(g->model()->data(g->model()->index(0, 1)).toString(), QStringLiteral("12.000"));
    EXPECT_EQ(g->horizontalHeader()->height(), 17);
    EXPECT_EQ(g->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(g->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    // Result sets are found by name across tests, and the test screen further down uses this same
    // alias, so it is given up here.
    local::unUSE(QStringLiteral("vchlines"));
}

// showRows on a grid that is already laid out must cost one model reset and no header change, so
// widths and headings survive a refill. Both counters are fed by signals connected after the first
// showRows, which keeps the first layout out of the counts.
TEST(Grid, AGridFilledAgainIsResetOnceAndKeepsItsColumns)
{
    const QVector<Column> cols{{QStringLiteral("prd"), Kind::Text, 30}, {QStringLiteral("qty"), Kind::Number, 12, 3}};
    // Creates the result set anew under the same alias without dropping the earlier one. The grid
    // therefore has to look the alias up again on showRows; rows held from the first fill would
    // still show COTTON 40S.
    const auto fill = [&](const char* product) {
        ResultSet* r = local::create(QStringLiteral("vchrows"), cols);
        r->append({{QStringLiteral("prd"), QLatin1String(product)}, {QStringLiteral("qty"), QVariant::fromValue(Decimal(2))}});
    };
    QDialog d;
    auto* g = new mygrid(QStringLiteral("grdRows"), &d);
    g->setGeometry(0, 0, 500, 200);
    g->cols = 2;
    g->colsheading = QStringLiteral("Product,Quantity");
    g->colswidth = QStringLiteral("100,200");
    fill("COTTON 40S");
    g->showRows(QStringLiteral("vchrows"));
    ASSERT_TRUE(g->applied());
    int resets = 0, headings = 0;
    QObject::connect(g->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(g->model(), &QAbstractItemModel::headerDataChanged, [&] { ++headings; });
    fill("VISCOSE 30S");
    g->showRows(QStringLiteral("vchrows"));
    EXPECT_EQ(resets, 1);
    // The headings text has not changed since the first showRows, so the header must not be
    // announced again.
    EXPECT_EQ(headings, 0);
    EXPECT_EQ(g->model()->data(g->model()->index(0, 0)).toString(), QStringLiteral("VISCOSE 30S"));
    EXPECT_EQ(g->model()->columnCount(), 2);
    EXPECT_EQ(g->columnWidth(0), 100);
    // New headings and one column fewer still reach the grid.
    g->cols = 1;
    g->colsheading = QStringLiteral("Yarn");
    g->showRows(QStringLiteral("vchrows"));
    EXPECT_EQ(g->model()->columnCount(), 1);
    EXPECT_EQ(g->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Yarn"));
    // The count has run since the signal was connected, so the one change comes from the new
    // heading "Yarn" and none from the refill before it.
    EXPECT_EQ(headings, 1);
    // setRowSource on a laid-out grid reads its rows with one reset as well.
    resets = 0;
    // The counter was zeroed just above because the showRows that dropped a column is not held to
    // a number of resets.
    g->setRowSource(QStringLiteral("vchrows"));
    EXPECT_EQ(resets, 1);
    local::unUSE(QStringLiteral("vchrows"));
}

// cellValue gives back either a value of the column's kind or nothing at all. It refuses rather
// than repairs: a text too long is not cut, a surplus decimal is not rounded, and a day that does
// not exist is not moved to the next one. Blanks around a number are ignored, and an empty number
// counts as zero.
TEST(Grid, TypedCellTextsBecomeColumnValuesOrAreRefused)
{
    // The order of the columns matters: the first number in every case below is an index into this
    // list.
    ResultSet* r = local::create(QStringLiteral("gridkinds"), {{QStringLiteral("t"), Kind::Text, 5},
                                                             {QStringLiteral("n"), Kind::Number, 12, 2},
                                                             {QStringLiteral("i"), Kind::Integer},
                                                             {QStringLiteral("d"), Kind::Date},
                                                             {QStringLiteral("l"), Kind::Logical}});
    struct Case { int col; const char* text; QVariant expected; };   // invalid expected: refused
    const Case cases[] = {
        {0, "ABCDE", QStringLiteral("ABCDE")},
        {0, "ABCDEF", QVariant()},                                  // longer than the column
        {1, " 12.5 ", QVariant::fromValue(Decimal::fromString(u"12.5"))},
        {1, "", QVariant::fromValue(Decimal())},
        {1, "1.234", QVariant()},                                   // a third decimal would be lost
        {1, "12a", QVariant()},
        {2, "-7", QVariant(qlonglong(-7))},
        {2, "7.5", QVariant()},
        {3, "29/2/2024", QVariant(QDate(2024, 2, 29))},
        {3, "29/02/2023", QVariant()},                              // no such day
        {4, "Yes", QVariant(true)},
        {4, "n", QVariant(false)},
        {4, "maybe", QVariant()},
    };
    for (const Case& c : cases) {
        const std::optional<QVariant> v = cellValue(r, c.col, QString::fromLatin1(c.text));
        // An assertion, because the comparisons below read the value: a case that should have been
        // accepted but was refused must stop here.
        ASSERT_EQ(v.has_value(), c.expected.isValid()) << c.text;
        if (!v) continue;
        // The number is taken out of its QVariant on both sides, so that Decimal's own equality
        // decides.
        if (c.col == 1) EXPECT_EQ(v->value<Decimal>(), c.expected.value<Decimal>()) << c.text;
        else EXPECT_EQ(*v, c.expected) << c.text;
    }
    local::unUSE(QStringLiteral("gridkinds"));
}

// Follows one row from the keyboard through the editor and the model into the result set, and then
// a second row that the grid adds itself. Grid rows count from 0 and result set rows from 1, so
// valueAt(1, ...) reads what was typed in grid row 0.
TEST(Grid, EditedCellsReachTheirResultSetRows)
{
    msg::Responder responder;
    // Collects the messages the grid shows, so that a refusal can be checked by its text. The
    // responder is a local object and has to be taken out again before the test returns.
    msg::setResponder(&responder);
    ResultSet* r = local::create(QStringLiteral("gridlines"), {{QStringLiteral("prd"), Kind::Text, 10},
                                                             {QStringLiteral("qty"), Kind::Number, 12, 3},
                                                             {QStringLiteral("rate"), Kind::Number, 12, 2}});
    r->append({{QStringLiteral("prd"), QStringLiteral("COTTON")}, {QStringLiteral("rate"), QVariant::fromValue(Decimal(40))}});
    QDialog d;
    auto* g = new mygrid(QStringLiteral("grdLines"), &d);
    g->setGeometry(0, 0, 500, 200);
    g->setRowSource(QStringLiteral("gridlines"));
    // One column more than the result set has. The fourth has no field behind it and becomes the
    // button column; the comma at the end of the headings text leaves its heading empty.
    g->cols = 4;
    g->colsheading = QStringLiteral("Product,Qty,Rate,");
    g->colswidth = QStringLiteral("150,80,80,60");
    g->my_init();
    g->setEditable(true);
    g->setColumnReadOnly(2);
    g->setButtonColumn(3, QStringLiteral("Save"));
    QList<int> saved, lastCol;
    QList<QPair<int, int>> moves;
    QObject::connect(g, &mygrid::buttonClicked, [&](int row, int) { saved << row; });
    QObject::connect(g, &mygrid::lastColumnEntered, [&](int row) { lastCol << row; });
    QObject::connect(g, &mygrid::cellMoved, [&](int row, int col) { moves << qMakePair(row, col); });
    d.show();
    g->setFocus();
    g->setCurrentCell(0, 1);
    // Finds the cell editor that is open now. Hidden line edits are passed over, and the search is
    // made again for every edit because the editor of one cell cannot be relied on for the next.
    auto openEditor = [g]() -> QLineEdit* {
        for (QLineEdit* e : g->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return nullptr;
    };

    // F2 edits; Enter writes the value into the row and moves past the read-only rate to the button.
    QTest::keyClick(g, Qt::Key_F2);
    QLineEdit* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // A wrong key and a wrong text are treated differently. The x leaves no trace and 12.5 is
    // stored, while the text "1.2345" handed to setData further down is refused as a whole with a
    // message.
    QTest::keyClicks(editor, QStringLiteral("12.5x"));                  // the x is not a number
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets whatever was queued while the editor committed and closed run before the row and the
    // cursor are checked.
    QApplication::processEvents();
    EXPECT_EQ(r->valueAt(1, QStringLiteral("qty")).value<Decimal>(), Decimal::fromString(u"12.5"));
    EXPECT_EQ(g->model()->data(g->model()->index(0, 1)).toString(), QStringLiteral("12.500"));
    EXPECT_EQ(g->currentColumn(), 3);
    EXPECT_EQ(moves.last(), qMakePair(0, 3));
    QTest::keyClick(g, Qt::Key_Return);                                 // the row's Save button
    // Enter on a button cell reports the row instead of opening an editor.
    EXPECT_EQ(saved, QList<int>{0});

    // The read-only column refuses the edit, from the keyboard and from the model.
    g->setCurrentCell(0, 2);
    QTest::keyClick(g, Qt::Key_F2);
    EXPECT_FALSE(g->editing());
    EXPECT_FALSE(g->model()->setData(g->model()->index(0, 2), QStringLiteral("99")));
    EXPECT_EQ(r->valueAt(1, QStringLiteral("rate")).value<Decimal>(), Decimal(40));

    // Bad text is refused with a message and the row keeps its value.
    EXPECT_FALSE(g->model()->setData(g->model()->index(0, 1), QStringLiteral("1.2345")));
    EXPECT_EQ(r->valueAt(1, QStringLiteral("qty")).value<Decimal>(), Decimal::fromString(u"12.5"));
    // The message is put together from the column: its scale of 3 gives the number of decimals and
    // its heading gives the name "Qty".
    EXPECT_TRUE(responder.sawText(QStringLiteral("Enter a number with at most 3 decimals in Qty.")));

    // Past the last cell: the hook runs; a row is added only once the screen allows it.
    g->setCurrentCell(0, 3);
    // Column 3 is the last of four. With appending off, Tab reports row 0 to the screen and leaves
    // the cursor where it is, which is why the second Tab below can start from the same cell.
    QTest::keyClick(g, Qt::Key_Tab);
    EXPECT_EQ(lastCol, QList<int>{0});
    EXPECT_EQ(r->rowCount(), 1);
    g->setAllowAppend(true);
    QTest::keyClick(g, Qt::Key_Tab);
    // The row is added to the result set itself, not just to the view, and the cursor goes to its
    // first cell.
    EXPECT_EQ(r->rowCount(), 2);
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_EQ(g->currentColumn(), 0);
    // Typing starts an edit of the new row's first cell.
    QTest::keyClick(g, 'S');
    editor = openEditor();
    ASSERT_NE(editor, nullptr);
    // The S that opened the editor is already in it and must not be selected, or these keys would
    // replace it and the cell would end up as ILK.
    QTest::keyClicks(editor, QStringLiteral("ILK"));
    QTest::keyClick(editor, Qt::Key_Tab);
    QApplication::processEvents();
    // Trimmed so that the check does not depend on whether a text column pads its values to its
    // width of 10.
    EXPECT_EQ(r->valueAt(2, QStringLiteral("prd")).toString().trimmed(), QStringLiteral("SILK"));
    EXPECT_EQ(g->currentColumn(), 1);

    // A read-only grid stays as it was: whole rows, no editing.
    mygrid plain(QStringLiteral("grdPlain"));
    // A second grid on the same alias. Editing is a setting of the grid and not of the result set,
    // so this one stays read-only although the first grid edits the same rows.
    plain.setRowSource(QStringLiteral("gridlines"));
    EXPECT_FALSE(plain.model()->flags(plain.model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(plain.selectionBehavior(), QAbstractItemView::SelectRows);
    msg::setResponder(nullptr);
    local::unUSE(QStringLiteral("gridlines"));
}

// A screen that checks each typed cell and writes the row's other cells back (a piece number
// filling its pieces and meters) reads the rows again while the cell is being written: the
// keyboard stays with the grid, so the clerk types the next cell straight on.
TEST(Grid, RowsReadAgainWhileACellIsWrittenKeepTheKeyboard)
{
    const QString alias = QStringLiteral("gridpieces");
    ResultSet* r = local::create(alias, {{QStringLiteral("pcsno"), Kind::Number, 5, 0}, {QStringLiteral("meter"), Kind::Number, 9, 2}});
    // Three rows for two typed values, so that Enter in the second row still has a row below to
    // move to.
    for (int i = 0; i < 3; ++i) r->append({});
    QDialog d;
    auto* g = new mygrid(QStringLiteral("grdPieces"), &d);
    g->setGeometry(0, 0, 300, 200);
    g->setRowSource(alias);
    g->cols = 2;
    g->colsheading = QStringLiteral("Pcs No.,Meter");
    g->colswidth = QStringLiteral("100,100");
    g->my_init();
    g->setEditable(true);
    g->setColumnReadOnly(1);
    // Stands in for the screen: it moves to the edited row (result set rows count from 1), fills
    // meter with 100 times the piece number and reads the rows again. The requery happens inside
    // the grid's own signal, while the edit is still being finished, and that is the moment when
    // the keyboard could be lost.
    QObject::connect(g, &mygrid::cellEdited, g, [g, r](int row, int) {
        r->go(row + 1);
        r->setValue(QStringLiteral("meter"), QVariant::fromValue(Decimal(100) * numOf(r->value(QStringLiteral("pcsno")))));
        g->requery();
    });
    d.show();
    // QApplication::focusWidget() gives the focus widget of the active window, so the dialog has
    // to be active before keys are sent to it.
    QApplication::setActiveWindow(&d);
    g->setFocus();
    g->setCurrentCell(0, 0);
    // The keys go to whichever widget has the focus, not straight to the grid, so the second value
    // arrives in the right cell only if the grid kept the keyboard after the first.
    for (const char* typed : {"1", "2"}) {
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        // Stops at once when the focus has gone elsewhere, since the next round would type into
        // the wrong widget or into none.
        ASSERT_EQ(QApplication::focusWidget(), g) << typed;
        // Past the read-only meter to the next row's piece number.
        EXPECT_EQ(g->currentRow(), QString::fromLatin1(typed).toInt()) << typed;
        // Typing 1 in row 0 leads to row 1 and typing 2 in row 1 leads to row 2, both times in the
        // piece number column because meter is read-only.
        EXPECT_EQ(g->currentColumn(), 0) << typed;
    }
    EXPECT_EQ(g->model()->data(g->model()->index(0, 1)).toString(), QStringLiteral("100.00"));
    EXPECT_EQ(g->model()->data(g->model()->index(1, 1)).toString(), QStringLiteral("200.00"));
    local::unUSE(alias);
}

// The range starts on the first day of the year and ends today if today lies within it, otherwise
// on the year's last day. Without the check against the first day, 15 January 2024 would give a
// range ending before its start on 1 April.
TEST(DateRange, StartsOnTheYearAndNeverAfterItsEnd)
{
    const QDate beg(2024, 4, 1), end(2025, 3, 31);
    struct Case { QDate today; QDate to; };
    const Case cases[] = {
        {QDate(2024, 5, 10), QDate(2024, 5, 10)},   // inside the year: ends today
        {QDate(2025, 3, 31), QDate(2025, 3, 31)},
        {QDate(2025, 6, 1), QDate(2025, 3, 31)},    // after the year's end
        {QDate(2024, 1, 15), QDate(2025, 3, 31)},   // a year ahead of today: the whole year
    };
    for (const Case& c : cases) {
        // The day is passed in, so the four cases do not depend on when the test runs.
        auto r = date::startRange(beg, end, c.today);
        EXPECT_EQ(r.first, beg) << c.today.toString().toStdString();
        EXPECT_EQ(r.second, c.to) << c.today.toString().toStdString();
        EXPECT_LE(r.first, r.second);
    }
}

// The order of the two dates is checked when the focus leaves To, not when the values are set. The
// test therefore moves the focus back and forth between To and a plain line edit, with the event
// queue emptied after each move.
TEST(DateRange, LeavingToWithFromAfterToRefusesTheRange)
{
    msg::Responder responder;
    msg::setResponder(&responder);
    // start() takes its limits from the context, so the year has to be there first.
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    QDialog d;
    d.setObjectName(QStringLiteral("accrmenu"));
    auto* range = new date(QStringLiteral("date1"), &d);
    auto* next = new QLineEdit(&d);
    next->move(0, 100);
    d.show();
    range->start(QDate(2024, 5, 10));
    EXPECT_EQ(range->fromDate(), QDate(2024, 4, 1));
    EXPECT_EQ(range->toDate(), QDate(2024, 5, 10));
    EXPECT_EQ(range->date1()->displayFormat(), QStringLiteral("dd/MM/yyyy"));

    d.activateWindow();
    range->date2()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // The box with the focus is yellow and turns white again when it loses it.
    EXPECT_TRUE(range->date2()->styleSheet().contains(QStringLiteral("255,255,0")));
    range->setRange(QDate(2024, 5, 10), QDate(2024, 5, 10));   // equal dates pass
    next->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_TRUE(range->date2()->styleSheet().contains(QStringLiteral("255,255,255")));

    // An inverted range can be set without a message; the one message counted below comes from
    // leaving To.
    range->setRange(QDate(2024, 6, 1), QDate(2024, 5, 10));
    range->date2()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    next->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Invalid Date Range"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV::Error"));
    // The refusal sends the focus back to From and not to To, and neither date is corrected for
    // the user.
    EXPECT_TRUE(range->date1()->hasFocus());
    EXPECT_EQ(range->date1()->date(), QDate(2024, 6, 1));   // the values stay as typed
    // From keeps the focus and takes the corrected date as typed.
    QTest::keyClicks(range->date1(), QStringLiteral("01052024"));
    QApplication::processEvents();
    EXPECT_TRUE(range->date1()->hasFocus());
    // Eight digits without separators fill day, month and year in turn: 01052024 becomes 1 May
    // 2024.
    EXPECT_EQ(range->date1()->date(), QDate(2024, 5, 1));

    // A To box with a leave action of its own: the action runs in place of the range check.
    responder.clear();
    int left = 0;
    range->setToLeaveAction([&left] { ++left; });
    range->date2()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    next->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(responder.shown().isEmpty()) << "the inverted range is the action's business";
    // The action is taken away again, so the Enter checks below run without it.
    range->setToLeaveAction({});

    // Enter, wherever in a date the cursor stands, goes from From to To and on to the next
    // control, the dates as typed.
    range->setRange(QDate(2024, 4, 1), QDate(2024, 5, 10));
    range->date1()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    range->date1()->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(range->date1(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(range->date2()->hasFocus());
    range->date2()->setCurrentSection(QDateTimeEdit::MonthSection);
    QTest::keyClick(range->date2(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(range->fromDate(), QDate(2024, 4, 1));
    EXPECT_EQ(range->toDate(), QDate(2024, 5, 10));

    // With the third argument true both boxes hold the current day from the start, with no call of
    // start() and whatever year the context holds.
    date today(QStringLiteral("dateToday"), nullptr, true);
    EXPECT_EQ(today.fromDate(), QDate::currentDate());
    EXPECT_EQ(today.toDate(), QDate::currentDate());
    msg::setResponder(nullptr);
}

// The caption is drawn by two labels, red and black, shown in turn. run() copies the caption to
// the black one, shows the control and starts the timer; stop() hides the control and ends the
// timer. The control stays hidden until run(), even when its dialog is shown.
TEST(FlashingCaption, RunFlashesEvery700msAndStopHides)
{
    QDialog d;
    d.setObjectName(QStringLiteral("accmenu"));
    auto* f = new flc(QStringLiteral("flc1"), &d);
    f->setGeometry(10, 10, 200, 30);
    f->setColours(QColor(255, 0, 0), QColor(0, 0, 0));
    d.show();
    EXPECT_FALSE(f->isVisible());
    f->setCaption(QStringLiteral("Contra Entry"));
    f->run();
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->Timer1()->isActive());
    EXPECT_EQ(f->Timer1()->interval(), 700);
    EXPECT_TRUE(f->curstatred()->isVisible());
    EXPECT_EQ(f->curstatblack()->text(), QStringLiteral("Contra Entry"));
    EXPECT_EQ(f->curstatred()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(f->curstatblack()->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    // The timer's step is called directly, so the test need not wait 700 ms for each change.
    f->tick();
    EXPECT_FALSE(f->curstatred()->isVisible());
    EXPECT_TRUE(f->curstatblack()->isVisible());
    f->tick();
    EXPECT_TRUE(f->curstatred()->isVisible());
    // A caption changed while running reaches the copy at the next refresh.
    f->setCaption(QStringLiteral("Registers"));
    EXPECT_EQ(f->curstatblack()->text(), QStringLiteral("Contra Entry"));
    // The refresh is what carries a changed caption over to the black label; until then it keeps
    // the text it got from run().
    refreshScreen(&d);
    EXPECT_EQ(f->curstatblack()->text(), QStringLiteral("Registers"));
    f->stop();
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->Timer1()->isActive());
}

TEST(DeskCalculator, WorksInExactDecimals)
{
    QDialog d;
    d.setObjectName(QStringLiteral("scr"));
    deskcalc* c = deskcalc::showIn(&d);
    ASSERT_TRUE(c);
    EXPECT_EQ(deskcalc::showIn(&d), c);   // one per screen
    for (const char* k : {"0", ".", "1", "+", "0", ".", "2", "="}) c->press(QString::fromLatin1(k));
    EXPECT_EQ(c->display(), QStringLiteral("0.3"));
    // After a plus, the percent key takes its share of the first number: 10% of 200 is 20, so the
    // result is 220.
    for (const char* k : {"C", "2", "0", "0", "+", "1", "0", "%", "="}) c->press(QString::fromLatin1(k));
    EXPECT_EQ(c->display(), QStringLiteral("220"));
    for (const char* k : {"C", "7", "/", "0", "="}) c->press(QString::fromLatin1(k));
    EXPECT_EQ(c->display(), QStringLiteral("Cannot divide by zero"));
    // Typed straight after the division message without clearing: a new number starts a new sum.
    QTest::keyClicks(c, QStringLiteral("12*3"));
    QTest::keyClick(c, Qt::Key_Return);
    EXPECT_EQ(c->display(), QStringLiteral("36"));
    QTest::keyClick(c, Qt::Key_Escape);
    EXPECT_FALSE(c->isVisible());
}

class BranchPicker : public DbTest {
protected:
    // Puts three known branches in the table, inserted out of alphabetical order so that the
    // sorted drop-down is really tested. The working branch is MUMBAI, kept in the context as the
    // text "3" while the picker gives its code as a number.
    void SetUp() override
    {
        DbTest::SetUp();
        ok(QStringLiteral("DELETE FROM mbrnch"));
        ok(QStringLiteral("INSERT INTO mbrnch (id, NAME, ID_UNDER) VALUES (1, 'SURAT', 0), (2, 'AHMEDABAD', 0), (3, 'MUMBAI', 0)"));
        ctx().branchcode = QStringLiteral("3");
    }
};

// branch() is 1 for a single branch and 2 for all of them. With all branches the code becomes -99,
// but branchname keeps the last branch picked, so a reader has to look at branch() or the code
// before using the name.
TEST_F(BranchPicker, GivesTheValuesReportMenusRead)
{
    QDialog d;
    d.setObjectName(QStringLiteral("invrmenu"));
    auto* b = new branchselect(QStringLiteral("branchselect1"), &d);
    d.show();
    QComboBox* list = b->branchlist();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), QStringLiteral("AHMEDABAD"));
    EXPECT_EQ(list->currentText(), QStringLiteral("MUMBAI"));   // starts on the working branch
    EXPECT_EQ(b->branch(), 1);
    EXPECT_EQ(b->getbranchcode(), 3);
    EXPECT_EQ(b->branchname, QStringLiteral("MUMBAI"));

    list->setCurrentIndex(list->findText(QStringLiteral("SURAT")));
    // Picking an entry also moves the picker's mbrnch result set to that branch's row.
    EXPECT_EQ(rs(QStringLiteral("mbrnch"))->integer(QStringLiteral("id")), 1);
    EXPECT_EQ(b->getbranchcode(), 1);
    b->allBranches()->click();
    EXPECT_EQ(b->branch(), 2);
    EXPECT_EQ(b->getbranchcode(), -99);
    EXPECT_EQ(b->branchname, QStringLiteral("SURAT"));
    // Copies the mode, the code and the name into the context, where they stay until the next
    // copy.
    b->copyToReport();
    EXPECT_EQ(ctx().rpt_branchwise, 2);
    EXPECT_EQ(ctx().rpt_branchcode, -99);
    EXPECT_EQ(ctx().rpt_branchname, QStringLiteral("SURAT"));

    // A refresh puts the drop-down back on the working branch; hidden, it gives that branch.
    b->branchWise()->click();
    refreshScreen(&d);
    EXPECT_EQ(list->currentText(), QStringLiteral("MUMBAI"));
    b->hide();
    b->copyToReport();
    EXPECT_EQ(ctx().rpt_branchwise, 1);
    EXPECT_EQ(ctx().rpt_branchcode, 3);
    EXPECT_EQ(ctx().rpt_branchname, QStringLiteral("MUMBAI"));
    // The picker closes its mbrnch result set when it goes. Deleting it by hand is fine although
    // it has a parent, because a QObject takes itself off its parent's list of children.
    delete b;
    EXPECT_EQ(rs(QStringLiteral("mbrnch")), nullptr);
}

// The test screen: every control of this library on one report-menu-like screen.
class TestScreen : public DbTest {
protected:
    // The branches, the year and the set-up file all have to be ready before the screen is built,
    // since its controls start from them.
    void SetUp() override
    {
        DbTest::SetUp();
        ok(QStringLiteral("DELETE FROM mbrnch"));
        ok(QStringLiteral("INSERT INTO mbrnch (id, NAME, ID_UNDER) VALUES (1, 'SURAT', 0), (2, 'AHMEDABAD', 0)"));
        ctx().branchcode = QStringLiteral("1");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
    }
    void TearDown() override
    {
        // Closed here while the directory of CSETUP.DBF still exists; QTemporaryDir removes it
        // when the fixture is destroyed, after TearDown.
        csetupClose();
        DbTest::TearDown();
    }
    QTemporaryDir dir;
};

// Both result sets are filled first, then the controls are placed and bound to them by alias.
// After show() the test changes one label's look through its menu and checks that the other label
// follows. The pictures are taken just when ZAV_SCREENSHOT names a file; without it the checks
// alone run.
TEST_F(TestScreen, BuildsFromTheControls)
{
    ResultSet* inv = local::create(QStringLiteral("invlist"), {{QStringLiteral("billno"), Kind::Text, 10},
                                                             {QStringLiteral("dt"), Kind::Date},
                                                             {QStringLiteral("party"), Kind::Text, 40},
                                                             {QStringLiteral("amt"), Kind::Number, 14, 2}});
    const char* parties[] = {"SHREE GANESH TEXTILES", "MAHAVIR FABRICS", "RADHE KRISHNA SILK MILLS",
                             "PATEL SYNTHETICS", "JAY AMBE PRINTS", "SAI BABA CREATION"};
    // Six bills from S/101 of 3 April to S/106 of 13 April, the amounts rising from 12000.50 to
    // 27875.50. The amounts are built as texts so that the decimals are exact.
    for (int i = 0; i < 6; ++i)
        inv->append({{QStringLiteral("billno"), QStringLiteral("S/%1").arg(101 + i)},
                     {QStringLiteral("dt"), QDate(2024, 4, 3 + 2 * i)},
                     {QStringLiteral("party"), QString::fromLatin1(parties[i])},
                     {QStringLiteral("amt"), QVariant::fromValue(Decimal::fromString(QStringLiteral("%1.50").arg(12000 + 3175 * i)))}});
    ResultSet* lines = local::create(QStringLiteral("vchlines"), {{QStringLiteral("prd"), Kind::Text, 30},
                                                                {QStringLiteral("pcs"), Kind::Integer},
                                                                {QStringLiteral("mtr"), Kind::Number, 12, 2}});
    const char* prods[] = {"GEORGETTE 60 GSM", "CHIFFON DYED", "RAYON PRINT 44\"", "COTTON CAMBRIC"};
    for (int i = 0; i < 4; ++i)
        lines->append({{QStringLiteral("prd"), QString::fromLatin1(prods[i])}, {QStringLiteral("pcs"), 10 + 5 * i},
                       {QStringLiteral("mtr"), QVariant::fromValue(Decimal::fromString(QStringLiteral("%1.25").arg(450 + 120 * i)))}});

    QDialog screen;
    screen.setObjectName(QStringLiteral("ctltest"));
    screen.setWindowTitle(QStringLiteral("Sales Registers"));
    screen.resize(900, 600);

    auto* head = new shadowlbl(QStringLiteral("shdHead"), QStringLiteral("SALES REGISTERS"), &screen);
    head->move(20, 12);
    auto* flash = new flc(QStringLiteral("flcTitle"), &screen);
    flash->setGeometry(640, 20, 220, 30);
    flash->setColours(QColor(200, 0, 0), QColor(0, 0, 0));
    flash->setCaption(QStringLiteral("Registers"));

    auto* range = new date(QStringLiteral("dtRange"), &screen);
    range->setGeometry(20, 70, 330, 80);
    range->start(QDate(2024, 5, 10));
    auto* branches = new branchselect(QStringLiteral("brSelect"), &screen);
    branches->setGeometry(370, 70, 260, 80);

    auto* l1 = new lbl(QStringLiteral("lblParty"), &screen, QStringLiteral("Party"));
    l1->setGeometry(650, 80, 70, 20);
    auto* l2 = new lbl(QStringLiteral("lblAgent"), &screen, QStringLiteral("Agent"));
    l2->setGeometry(650, 110, 70, 20);
    auto* txtParty = new QLineEdit(QStringLiteral("ALL PARTIES"), &screen);
    txtParty->setGeometry(725, 78, 150, 24);
    auto* txtAgent = new QLineEdit(QStringLiteral("ALL AGENTS"), &screen);
    txtAgent->setGeometry(725, 108, 150, 24);

    auto* bills = new clist(QStringLiteral("clsBills"), &screen);
    bills->setGeometry(20, 165, 520, 250);
    bills->setTitle(QStringLiteral("Invoices of the period"));
    bills->setColhdng(QStringLiteral("bill no,DATE,party name,amount"));
    bills->setColwdth(QStringLiteral("70,80,230,100"));
    bills->setColnos(4);
    bills->list1()->setRowSource(QStringLiteral("invlist"));

    auto* grid = new mygrid(QStringLiteral("grdLines"), &screen);
    grid->setGeometry(20, 425, 520, 120);
    grid->setRowSource(QStringLiteral("vchlines"));
    grid->cols = 3;
    grid->colsheading = QStringLiteral("Product,Pcs,Meters");
    grid->colswidth = QStringLiteral("200,80,100");
    // Comes after the three fields above, which have no effect on the grid before it runs.
    grid->my_init();

    auto* ok = new btn(QStringLiteral("cmdOk"), &screen, QStringLiteral("&Ok"));
    ok->setGeometry(660, 550, 100, 30);
    auto* cancel = new btn(QStringLiteral("cmdCancel"), &screen, QStringLiteral("&Cancel"));
    cancel->setGeometry(775, 550, 100, 30);

    screen.show();
    flash->run();
    // A user has given the labels a look of their own.
    responder.reply(QStringLiteral("Back Colour"));
    // openMenu takes its answers from the waiting replies in order, so both are queued before the
    // call: first the menu entry, then the colour that entry asks for.
    responder.reply(rgbValue(252, 250, 167));
    l1->openMenu();
    responder.reply(QStringLiteral("Border"));
    l1->openMenu();
    responder.reply(QStringLiteral("Set Looking For All (This Screen)"));
    l1->openMenu();
    bills->list1()->setCurrentRow(2);
    grid->setCurrentRow(1);
    bills->list1()->setFocus();
    QApplication::processEvents();

    // The menu was never opened on this label; the colour reached it through the entry that sets
    // the look for the whole screen.
    EXPECT_EQ(l2->palette().color(QPalette::Window), QColor(252, 250, 167));
    EXPECT_EQ(bills->headings().size(), 4);
    // The last column again takes what is left: 520 - 34 = 486 usable, less 280 for the first two
    // columns, less 8, gives 198.
    EXPECT_EQ(grid->columnWidth(2), 520 - 34 - 280 - 8);
    EXPECT_EQ(range->toDate(), QDate(2024, 5, 10));
    EXPECT_EQ(branches->branchlist()->currentText(), QStringLiteral("SURAT"));

    const QString shot = qEnvironmentVariable("ZAV_SCREENSHOT");
    if (!shot.isEmpty()) {
        screen.move(0, 0);
        // Gives a real display time to show and paint the window before the picture is taken.
        QTest::qWait(300);
        QScreen* s = QGuiApplication::primaryScreen();
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->grabWindow(0).save(shot));
        // The label's appearance menu, shown for real at the pointer.
        msg::setResponder(nullptr);
        // The menu opens at the pointer, so the pointer is put on the label first.
        QCursor::setPos(l1->mapToGlobal(QPoint(30, 10)));
        // Has to be set before openMenu, which does not return while the menu is open. The timer
        // fires during that wait, saves the picture and closes the popup, and so lets the test go
        // on.
        QTimer::singleShot(400, [&] {
            // shot.png becomes shot-menu.png. A name without .png is not changed by the
            // replacement, and this picture would then overwrite the first.
            s->grabWindow(0).save(QString(shot).replace(QStringLiteral(".png"), QStringLiteral("-menu.png")));
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        });
        l1->openMenu();
        msg::setResponder(&responder);
    }
    local::unUSE(QStringLiteral("invlist"));
    local::unUSE(QStringLiteral("vchlines"));
}

} // namespace

// init() runs onInitproc and then lists the result set, so the procedure has to create it under
// the very name given in aliasname. The box offers matches but does not force one: its value is
// the text as it stands.
TEST(SearchBox, ListsTheResultSetAndReturnsTheTypedOrPickedText)
{
    tboxgrid box(QStringLiteral("txtstation"));
    box.aliasname = QStringLiteral("tbg_stations");
    box.srchfield = QStringLiteral("station");
    box.colhdng = QStringLiteral("Station");
    box.onInitproc = [] {
        ResultSet* r = local::create(QStringLiteral("tbg_stations"), {Column{QStringLiteral("station"), Kind::Text, 40}});
        for (const char* s : {"AHMEDABAD", "SURAT", "NEW SURAT"}) r->append({{QStringLiteral("station"), QLatin1String(s)}});
    };
    box.init();
    EXPECT_EQ(box.listed(), QStringList({"AHMEDABAD", "SURAT", "NEW SURAT"}));
    // Matches anywhere in the text and without regard to case: sur finds SURAT and NEW SURAT but
    // not AHMEDABAD.
    box.setText(QStringLiteral("sur"));
    box.showList();
    QCompleter* c = box.completerBox();
    QStringList matches;
    // setCurrentRow returns false past the last match, which ends the loop.
    for (int i = 0; c->setCurrentRow(i); ++i) matches << c->currentCompletion();
    EXPECT_EQ(matches, QStringList({"SURAT", "NEW SURAT"}));
    EXPECT_EQ(box.getsetvalue(), "sur");
    box.setGetsetvalue(QStringLiteral(" VAPI "));
    // Blanks at both ends are dropped, and a text that is not among the listed stations is
    // accepted.
    EXPECT_EQ(box.getsetvalue(), "VAPI");
    local::unUSE(QStringLiteral("tbg_stations"));
}
