// The titled list: layout, headings, rows from a result set, and the look of its list.
#include <QApplication>
#include <QKeyEvent>
#include "appearance.h"
#include "clist.h"
#include "csetup.h"
#include "msg.h"
#include "resultset.h"
#include "rowsource.h"
#include "testdb.h"
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Gives each test a setup store in a temporary folder, a dialog to hold the list and a second
// field to move the focus to. The store must exist before a list loads or saves its look.
class TitledList : public ::testing::Test {
protected:
    void SetUp() override
    {
        msg::setResponder(&responder);
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        screen = std::make_unique<QDialog>();
        // This name is checked later: it is the first part of the key under which the list's look
        // is stored, and the title of the calculator.
        screen->setObjectName(QStringLiteral("invprint"));
        screen->resize(600, 400);
        focusSink = new QLineEdit(screen.get());
        focusSink->setObjectName(QStringLiteral("txtSink"));
        focusSink->setGeometry(10, 370, 100, 22);
    }
    void TearDown() override
    {
        // The dialog goes first, with its lists, while the store and the responder they may use
        // are still there.
        screen.reset();
        csetupClose();
        msg::setResponder(nullptr);
    }
    // Builds a list of 500 by 300 that belongs to the dialog, sets its texts and columns, and only
    // then shows it. The dialog must be shown too, as isVisible() is false for a child of a hidden
    // window.
    clist* makeList(const QString& title, const QString& hdng, const QString& widths, int cols)
    {
        auto* c = new clist(QStringLiteral("clist1"), screen.get());
        c->setGeometry(10, 10, 500, 300);
        c->setTitle(title);
        c->setColhdng(hdng);
        c->setColwdth(widths);
        c->setColnos(cols);
        screen->show();
        c->show();
        return c;
    }
    static QStringList texts(const clist* c)
    {
        QStringList out;
        for (QLabel* l : c->headings()) out << l->text();
        return out;
    }

    QTemporaryDir dir;
    msg::Responder responder;
    std::unique_ptr<QDialog> screen;
    // Owned by the dialog, so it is gone once screen is reset.
    QLineEdit* focusSink = nullptr;
};

TEST_F(TitledList, HeadingsAreCapitalisedWordByWordAndStandOverTheirColumns)
{
    clist* c = makeList(QStringLiteral("Due Challans"), QStringLiteral("challan no,DATE,party NAME,qty"),
                        QStringLiteral("100,100,150,40"), 4);
    EXPECT_EQ(texts(c), (QStringList{QStringLiteral("Challan No"), QStringLiteral("Date"),
                                     QStringLiteral("Party Name"), QStringLiteral("Qty")}));
    QList<int> lefts;
    for (QLabel* l : c->headings()) {
        lefts << l->x();
        EXPECT_EQ(l->y(), 28);
        EXPECT_TRUE(l->font().bold());
        EXPECT_TRUE(l->font().underline());
    }
    // Each column starts 4 pixels after the end of the one before: 6 + 100 + 4 = 110, 110 + 100 +
    // 4 = 214, 214 + 150 + 4 = 368. The last width has no part in this.
    EXPECT_EQ(lefts, (QList<int>{6, 110, 214, 368}));
    EXPECT_EQ(c->headings()[0]->objectName(), QStringLiteral("obj1"));
    // The list keeps 2 pixels free on either side of the 500. It starts at 47 and is 250 high,
    // which leaves 3 below it.
    EXPECT_EQ(c->list1()->geometry(), QRect(2, 47, 496, 250));
    EXPECT_EQ(c->strip()->y(), 23);
    EXPECT_TRUE(c->Label1()->isVisible());
    EXPECT_EQ(c->Label1()->text(), QStringLiteral("Due Challans"));
}

TEST_F(TitledList, WithoutATitleEverythingMovesUp)
{
    clist* c = makeList(QString(), QStringLiteral("bill no,amount"), QStringLiteral("80,90"), 2);
    EXPECT_FALSE(c->Label1()->isVisible());
    EXPECT_EQ(c->headings()[0]->y(), 5);
    // Without the title the list starts 22 pixels higher, at 25 instead of 47, and grows by 23, so
    // its lower edge moves by one pixel only.
    EXPECT_EQ(c->list1()->geometry(), QRect(2, 25, 496, 273));
    EXPECT_EQ(c->strip()->y(), 1);
}

TEST_F(TitledList, ABlankHeadingUsesTheTitleAndNoColumnsShowNoHeadings)
{
    clist* one = makeList(QStringLiteral("sms log"), QString(), QStringLiteral("300"), 1);
    EXPECT_EQ(texts(one), QStringList{QStringLiteral("Sms Log")});
    // Both lists would have the same name in the same dialog. Deleting a child also takes it off
    // its parent, so the dialog won't delete it again.
    delete one;
    // The number of columns decides: with 0, the headings and widths given are not used, but the
    // title still shows.
    clist* none = makeList(QStringLiteral("Invoices"), QStringLiteral("a,b"), QStringLiteral("50,50"), 0);
    EXPECT_TRUE(none->headings().isEmpty());
    EXPECT_TRUE(none->Label1()->isVisible());
}

TEST_F(TitledList, ListShowsTheRowsAndMovesTheRecordPointer)
{
    ResultSet* r = local::create(QStringLiteral("duechl"), {{QStringLiteral("chlno"), Kind::Text, 10},
                                                          {QStringLiteral("dt"), Kind::Date},
                                                          {QStringLiteral("amt"), Kind::Number, 12, 2}});
    r->append({{QStringLiteral("chlno"), QStringLiteral("C-1")}, {QStringLiteral("dt"), QDate(2024, 4, 2)},
               {QStringLiteral("amt"), QVariant::fromValue(Decimal::fromString(u"1250.5"))}});
    r->append({{QStringLiteral("chlno"), QStringLiteral("C-2")}, {QStringLiteral("dt"), QDate(2024, 4, 3)},
               {QStringLiteral("amt"), QVariant::fromValue(Decimal::fromString(u"99"))}});
    clist* c = makeList(QStringLiteral("Due Challans"), QStringLiteral("challan,date,amount"), QStringLiteral("80,80,80"), 3);
    QSignalSpy changes(c->list1(), &lst::interactiveChange);
    c->list1()->setRowSource(QStringLiteral("duechl"));
    RowSourceModel* m = c->list1()->rowModel();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), QStringLiteral("02/04/2024"));
    // The value was stored as 1250.5; the column's two decimals fill it up to 1250.50.
    EXPECT_EQ(m->data(m->index(0, 2)).toString(), QStringLiteral("1250.50"));
    // List rows count from 0 and records from 1, so row 1 is record 2.
    c->list1()->setCurrentRow(1);
    EXPECT_EQ(r->recno(), 2);
    EXPECT_GE(changes.count(), 1);
    // The column is 4 pixels wider than the 80 given, which matches the gap between the headings.
    EXPECT_EQ(c->list1()->columnWidth(0), 84);
    local::unUSE(QStringLiteral("duechl"));
}

TEST_F(TitledList, RowsOfALongSetAreTakenAsTextWhereverTheyAreShown)
{
    ResultSet* r = local::create(QStringLiteral("longset"), {{QStringLiteral("n"), Kind::Integer},
                                                           {QStringLiteral("amt"), Kind::Number, 12, 2}});
    // The recursive query makes the numbers 1 to 900 with amounts of 1.5 times each, enough rows
    // to ask for some that lie far apart.
    ASSERT_GT(local::exec(QStringLiteral("INSERT INTO %1 WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM s WHERE i<900) "
                                         "SELECT i, i*1.5 FROM s")
                              .arg(r->table())),
              0);
    // Gaps in the local row numbers: a list row is the set's row of that place, not of that rowid.
    ASSERT_GT(local::exec(QStringLiteral("DELETE FROM %1 WHERE n % 7 = 0").arg(r->table())), 0);
    // 900 / 7 gives 128 deleted rows and leaves 772. Row 6 of the list is then n = 8, since 7 is
    // gone; taking the row number for the rowid would give the wrong record.
    clist* c = makeList(QStringLiteral("Rows"), QStringLiteral("n,amount"), QStringLiteral("80,80"), 2);
    c->list1()->setRowSource(QStringLiteral("longset"));
    RowSourceModel* m = c->list1()->rowModel();
    ASSERT_EQ(m->rowCount(), r->rowCount());
    // The rows are asked for out of order, the last one first, so that the model can't pass by
    // merely reading forward. The neighbours 255 and 256 are both included.
    for (int row : {m->rowCount() - 1, 0, 255, 256, 511, 300}) {
        const qlonglong n = r->valueAt(row + 1, QStringLiteral("n")).toLongLong();
        EXPECT_EQ(m->data(m->index(row, 0)).toString(), QString::number(n)) << row;
        // One decimal is exact here, as n * 1.5 ends in .0 or .5; for n = 9 it is 13.5, shown as
        // 13.50.
        EXPECT_EQ(m->data(m->index(row, 1)).toString(), Decimal::fromString(QString::number(n * 1.5, 'f', 1)).toString(2)) << row;
    }
    local::unUSE(QStringLiteral("longset"));
}

TEST_F(TitledList, FocusColoursComeFromTheStoreOrTheBuiltInOnes)
{
    clist* c = makeList(QStringLiteral("Tax details"), QStringLiteral("tax,amount"), QStringLiteral("100,100"), 2);
    clistlist* l = c->list1();
    EXPECT_EQ(appearanceKey(l).objhrcy, QStringLiteral("INVPRINT.CLIST1.LIST1"));
    EXPECT_EQ(objload(appearanceKey(l), QStringLiteral("lst")).classnm, QStringLiteral("lst"));
    // A widget gets the focus only in an active window, and the change arrives through the event
    // loop, hence processEvents() before each look at the colours.
    screen->activateWindow();
    l->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(l->hasFocus());
    EXPECT_EQ(l->palette().color(QPalette::Base), QColor(236, 235, 210));
    focusSink->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(l->palette().color(QPalette::Base), QColor(Qt::white));

    // Colours chosen from the menu: one for the focus, one without.
    responder.reply(QStringLiteral("Back Colour(Focus Gained)"));
    // Answers are used in the order they are queued, first the menu entry and then the colour, and
    // both must be there before openMenu() asks.
    responder.reply(rgbValue(200, 220, 255));
    l->openMenu();
    EXPECT_EQ(responder.shownOf(QStringLiteral("colour")).last().text, QString::number(rgbValue(252, 250, 167)));
    responder.reply(QStringLiteral("Fore Colour(Focus Lost)"));
    responder.reply(rgbValue(0, 0, 160));
    l->openMenu();
    responder.reply(QStringLiteral("Back Colour(Focus Lost)"));
    // -1 stands for no colour chosen: nothing is stored, and lbackclr is still 0 below.
    responder.reply(-1);
    l->openMenu();
    const ObjDim d = objload(appearanceKey(l), QStringLiteral("lst"));
    EXPECT_EQ(d.gbackclr, rgbValue(200, 220, 255));
    EXPECT_EQ(d.lforeclr, rgbValue(0, 0, 160));
    EXPECT_EQ(d.lbackclr, 0);
    // The other field has the focus now, so the new text colour for the unfocused list shows at
    // once. Its background stays white, as a stored 0 means no choice and not black. The colour
    // for the focus appears only after the list gets it back.
    EXPECT_EQ(l->palette().color(QPalette::Text), QColor(0, 0, 160));
    EXPECT_EQ(l->palette().color(QPalette::Base), QColor(Qt::white));
    l->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(l->palette().color(QPalette::Base), QColor(200, 220, 255));

    // Back to the default look.
    responder.reply(QStringLiteral("Set Default Setting"));
    // The list still has the focus, so clearing the stored colours must bring back the built-in
    // focus colour without another change of focus.
    l->openMenu();
    EXPECT_EQ(objload(appearanceKey(l), QStringLiteral("lst")).gbackclr, 0);
    EXPECT_EQ(l->palette().color(QPalette::Base), QColor(236, 235, 210));
}

TEST_F(TitledList, CtrlF11OpensTheCalculator)
{
    clist* c = makeList(QStringLiteral("List"), QStringLiteral("a"), QStringLiteral("50"), 1);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F11, Qt::ControlModifier);
    // The key is sent straight to the list, so the test doesn't depend on which widget has the
    // focus.
    QApplication::sendEvent(c->list1(), &key);
    ASSERT_EQ(responder.shownOf(QStringLiteral("calculator")).size(), 1);
    EXPECT_EQ(responder.shownOf(QStringLiteral("calculator"))[0].title, QStringLiteral("invprint"));
}

} // namespace

// Stands outside the fixture because makeList() shows the dialog at once, while here the list must
// be filled and placed before the first show.
TEST(TitledListShown, TheRowChosenBeforeTheFirstShowStaysCurrent)
{
    msg::Responder responder;
    msg::setResponder(&responder);
    QTemporaryDir dir;
    ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
    ResultSet* r = local::create(QStringLiteral("heldrow"), {{QStringLiteral("no"), Kind::Text, 10}});
    for (const char* no : {"A", "B", "C"}) r->append({{QStringLiteral("no"), QString::fromLatin1(no)}});
    {
        // The inner block destroys the dialog and its list before the result set they show is
        // closed.
        QDialog screen;
        screen.setObjectName(QStringLiteral("invprint"));
        auto* c = new clist(QStringLiteral("clist1"), &screen);
        c->setColhdng(QStringLiteral("no"));
        c->setColwdth(QStringLiteral("80"));
        c->setColnos(1);
        // A screen fills and places its list while it is being built, before it is shown.
        c->list1()->setRowSource(QStringLiteral("heldrow"));
        c->list1()->setCurrentRow(2);
        screen.show();
        c->list1()->setFocus();
        QApplication::processEvents();
        // Neither the first show nor the focus may move the list back to its first row. The set's
        // pointer is checked too: row 2 is record 3, which holds "C".
        EXPECT_EQ(c->list1()->currentRow(), 2);
        EXPECT_EQ(r->recno(), 3);
    }
    local::unUSE(QStringLiteral("heldrow"));
    csetupClose();
    msg::setResponder(nullptr);
}
