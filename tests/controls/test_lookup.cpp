// The lookup drop-down list, the master screens it opens, the narration picker and the text box,
// driven by keys on real widgets, with the appearance store in a temporary folder and the
// company-year database of the suite.
#include "appearance.h"
#include "csetup.h"
#include "dropdownlst.h"
#include "handover.h"
#include "masters.h"
#include "modal.h"
#include "msg.h"
#include "narration.h"
#include "passrights.h"
#include "passwords.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "sqltext.h"
#include "testdb.h"
#include "txt.h"
#include "users.h"
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>

using zavtest::whenModal;

namespace {

// Rows of a lookup result set: (id, name).
void fillLookup(const QString& alias, const QList<QPair<int, QString>>& rows)
{
    ResultSet* r = local::create(alias, {{QStringLiteral("name"), Kind::Text, 40}, {QStringLiteral("id"), Kind::Integer}});
    for (const auto& row : rows) r->append({{QStringLiteral("name"), row.second}, {QStringLiteral("id"), row.first}});
    r->go(1);
}

class ControlTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        clearScreens();
    }
    void TearDown() override
    {
        screen.reset();
        csetupClose();
        clearScreens();
        DbTest::TearDown();
    }
    // A screen of `h` pixels with a sink box for the focus after a control.
    QDialog* makeScreen(const QString& name = QStringLiteral("lkptest"), int h = 400)
    {
        screen = std::make_unique<QDialog>();
        screen->setObjectName(name);
        screen->resize(500, h);
        return screen.get();
    }
    // A lookup over `alias` by id and name; rest 200x24, open 200x150; on the screen unless
    // another parent holds it.
    dropdownlst* makeLookup(const QString& name, const QString& alias, int y = 20, QWidget* parent = nullptr)
    {
        auto* d = new dropdownlst(name, parent ? parent : screen.get());
        d->setGeometry(20, y, 200, 24);
        d->ialias = alias;
        d->codevalue = QStringLiteral("id");
        d->iorder = QStringLiteral("name");
        d->codesele = true;
        d->getwidth = 200;
        d->getheight = 150;
        d->lostwidth = 200;
        d->lostheight = 24;
        d->onInitproc = [d, alias] {
            d->source = alias;
            d->cols = 1;
            d->setSourcetype(2);
        };
        return d;
    }
    QLineEdit* sink(int y = 300)
    {
        auto* e = new QLineEdit(screen.get());
        e->setObjectName(QStringLiteral("sink"));
        e->setGeometry(300, y, 100, 24);
        return e;
    }
    void showScreen()
    {
        screen->show();
        screen->activateWindow();
        QApplication::processEvents();
    }
    QString rememberedCode(dropdownlst* d) { return objload(appearanceKey(d), dropdownlst::className()).lastvalc; }

    QTemporaryDir dir;
    std::unique_ptr<QDialog> screen;
};

// ---- typing search, keys and the remembered code ----

// The open rows stand over the window, whole, though the control sits in a low frame of it
// near its right edge: they are neither clipped by the frame nor out of the window.
TEST_F(ControlTest, OpenRowsArePoppedOverTheWindowInsideIt)
{
    fillLookup(QStringLiteral("lkp"), {{1, QStringLiteral("ABC")}, {2, QStringLiteral("ABD")}, {3, QStringLiteral("XYZ")}});
    makeScreen();
    auto* frame = new QFrame(screen.get());
    frame->setGeometry(200, 40, 290, 30);
    dropdownlst* d = makeLookup(QStringLiteral("lstAgent"), QStringLiteral("lkp"), 3, frame);
    d->move(10, 3);
    d->getwidth = 320;
    QLineEdit* next = sink();
    showScreen();
    d->text1()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(d->isOpen());
    lst* rows = d->List1();
    ASSERT_TRUE(rows->isVisible());
    EXPECT_EQ(rows->size(), QSize(318, 126));
    EXPECT_EQ(rows->visibleRegion().boundingRect(), rows->rect());
    const QRect onWindow(rows->mapTo(screen.get(), QPoint(0, 0)), rows->size());
    EXPECT_TRUE(screen->rect().contains(onWindow)) << onWindow.x() << "," << onWindow.y();
    // Keys on the rows are the control's: Down moves, Enter accepts and moves on.
    rows->setFocus();
    EXPECT_TRUE(d->isOpen());
    QTest::keyClick(rows, Qt::Key_Down);
    QTest::keyClick(rows, Qt::Key_Return);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_FALSE(d->isOpen());
    EXPECT_EQ(d->seleval().toInt(), 2);
    EXPECT_FALSE(rows->isVisible());
    EXPECT_EQ(rows->parentWidget(), d);
}

TEST_F(ControlTest, TypingSearchFindsFromTheLeftAndKeepsWhatWasTyped)
{
    fillLookup(QStringLiteral("lkp"), {{1, QStringLiteral("ABC")}, {2, QStringLiteral("ABD")}, {3, QStringLiteral("XYZ")}});
    makeScreen();
    dropdownlst* d = makeLookup(QStringLiteral("lstParty"), QStringLiteral("lkp"));
    QLineEdit* next = sink();
    showScreen();
    d->text1()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(d->isOpen());
    EXPECT_EQ(d->height(), 150);
    EXPECT_TRUE(d->List1()->isVisible());
    // The whole text is selected on entry, so the first key starts a new search.
    d->setSeleval(3);
    d->text1()->selectAll();
    struct Step { char key; int current; const char* shown; } steps[] = {
        {'a', 1, "A"}, {'b', 1, "AB"}, {'d', 2, "ABD"}, {'q', 2, "ABDQ"},
    };
    for (const Step& s : steps) {
        QTest::keyClick(d->text1(), s.key);
        EXPECT_EQ(d->currentRecord(), s.current) << s.key;
        EXPECT_EQ(d->text1()->text(), QString::fromLatin1(s.shown)) << s.key;
    }
    // Only the text left of the caret counts: "X" + "y" finds XYZ although "ABDQ" follows.
    d->text1()->setText(QStringLiteral("XABDQ"));
    d->text1()->setCursorPosition(1);
    QTest::keyClick(d->text1(), 'y');
    EXPECT_EQ(d->currentRecord(), 3);
    d->text1()->setText(QStringLiteral("A"));
    d->text1()->setCursorPosition(1);
    QTest::keyClick(d->text1(), 'b');
    // "AB" begins two rows: Enter shows them to pick from; Enter there accepts the row the
    // typing found and moves on.
    QTest::keyClick(d->text1(), Qt::Key_Return);
    EXPECT_TRUE(d->List1()->hasFocus());
    EXPECT_TRUE(d->List1()->isVisible());
    EXPECT_EQ(d->currentRecord(), 1);
    QTest::keyClick(d->List1(), Qt::Key_Return);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_FALSE(d->isOpen());
    EXPECT_EQ(d->seleval().toInt(), 1);
    EXPECT_EQ(d->text1()->text(), QStringLiteral("ABC"));
    EXPECT_EQ(d->height(), 24);
    EXPECT_FALSE(d->List1()->isVisible());
    EXPECT_EQ(rememberedCode(d), QStringLiteral("         1"));
}

// A screen that reads the choice at every row the typing finds (its columns for labels) does
// not change what the box shows: the next key searches on from what was typed.
TEST_F(ControlTest, ReadingTheChoiceWhileTypingKeepsTheTypedText)
{
    fillLookup(QStringLiteral("lkp"), {{1, QStringLiteral("OUTPUT CGST")}, {2, QStringLiteral("OUTPUT SGST")},
                                       {3, QStringLiteral("RAJ FABRICS")}, {4, QStringLiteral("RAJ TEXTILES")}});
    makeScreen();
    dropdownlst* d = makeLookup(QStringLiteral("lstParty"), QStringLiteral("lkp"));
    QVariant read;
    d->onInterchange = [d, &read] { read = d->seleval(); };
    QLineEdit* next = sink();
    showScreen();
    d->text1()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(d->isOpen());
    QTest::keyClicks(d->text1(), QStringLiteral("output s"));
    EXPECT_EQ(d->text1()->text(), QStringLiteral("OUTPUT S"));
    EXPECT_EQ(d->currentRecord(), 2);
    EXPECT_EQ(read.toInt(), 2);
    QTest::keyClick(d->text1(), Qt::Key_Return);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(d->seleval().toInt(), 2);
    EXPECT_EQ(d->text1()->text(), QStringLiteral("OUTPUT SGST"));
}

TEST_F(ControlTest, ArrowKeysAndLeavingByClickAcceptTheCurrentRow)
{
    fillLookup(QStringLiteral("lkp"), {{1, QStringLiteral("ABC")}, {2, QStringLiteral("ABD")}, {3, QStringLiteral("XYZ")}});
    makeScreen();
    dropdownlst* d = makeLookup(QStringLiteral("lstParty"), QStringLiteral("lkp"));
    QLineEdit* next = sink();
    showScreen();
    int changes = 0;
    d->onInterchange = [&] { ++changes; };
    d->setSeleval(1);
    d->text1()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d->text1(), Qt::Key_Down);
    EXPECT_TRUE(d->List1()->hasFocus());
    EXPECT_EQ(d->currentRecord(), 2);
    QTest::keyClick(d->List1(), Qt::Key_Down);
    EXPECT_EQ(d->currentRecord(), 3);
    EXPECT_GT(changes, 0);
    // Leaving by a click elsewhere accepts the row as Enter does.
    next->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(d->seleval().toInt(), 3);
    EXPECT_EQ(d->text1()->text(), QStringLiteral("XYZ"));
    EXPECT_EQ(rememberedCode(d), QStringLiteral("         3"));
    // Up in the text box does not pass the first row.
    d->text1()->setFocus(Qt::TabFocusReason);
    d->setSeleval(1);
    QTest::keyClick(d->text1(), Qt::Key_Up);
    EXPECT_EQ(d->currentRecord(), 1);
    EXPECT_TRUE(d->List1()->hasFocus());
    // Enter in the list accepts and moves on.
    QTest::keyClick(d->List1(), Qt::Key_Down);
    QTest::keyClick(d->List1(), Qt::Key_Return);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(d->seleval().toInt(), 2);
}

// Tab and Shift+Tab leave the control as Enter does: the focus goes to the next (or previous)
// control and the keys go with it (the open list used to take the focus, so F2 meant for the
// next lookup opened this one's master). A control that the key-leave hook enables takes it.
TEST_F(ControlTest, TabLeavesTheControlAndTheFocusGoesWithIt)
{
    fillLookup(QStringLiteral("lkp"), {{1, QStringLiteral("ABC")}, {2, QStringLiteral("ABD")}});
    fillLookup(QStringLiteral("lkp2"), {{7, QStringLiteral("SALES")}});
    makeScreen();
    dropdownlst* first = makeLookup(QStringLiteral("lstPurchase"), QStringLiteral("lkp"));
    auto* go = new QPushButton(QStringLiteral("Go"), screen.get());
    go->setGeometry(300, 20, 80, 24);
    go->setEnabled(false);
    dropdownlst* second = makeLookup(QStringLiteral("lstSales"), QStringLiteral("lkp2"), 200);
    int leaves = 0;
    first->onKeyLeave = [&] { go->setEnabled(true); };
    first->onLeave = [&] { ++leaves; };
    showScreen();
    first->text1()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(first->text1(), 'a');
    QTest::keyClick(first->text1(), 'b');
    QTest::keyClick(first->text1(), 'd');
    QTest::keyClick(first->text1(), Qt::Key_Tab);
    EXPECT_TRUE(go->hasFocus());
    EXPECT_FALSE(first->isOpen());
    EXPECT_EQ(first->seleval().toInt(), 2);
    EXPECT_EQ(leaves, 1);
    // From the list too, and backwards.
    first->onKeyLeave = nullptr;
    go->setEnabled(false);
    second->text1()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(second->text1(), Qt::Key_Down);
    ASSERT_TRUE(second->List1()->hasFocus());
    QTest::keyClick(second->List1(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(first->text1()->hasFocus());
    EXPECT_FALSE(second->isOpen());
    QTest::keyClick(first->text1(), Qt::Key_Tab);
    EXPECT_TRUE(second->text1()->hasFocus());
    EXPECT_FALSE(first->isOpen());
    EXPECT_TRUE(second->isOpen());
}

// Esc on the open rows closes only the rows: the screen stays with the typed text and the
// focus; the next Esc is the screen's. Typing opens the rows again.
TEST_F(ControlTest, EscOnTheOpenRowsClosesOnlyTheRows)
{
    fillLookup(QStringLiteral("lkp"), {{1, QStringLiteral("ABC")}, {2, QStringLiteral("ABD")}, {3, QStringLiteral("XYZ")}});
    makeScreen();
    dropdownlst* d = makeLookup(QStringLiteral("lstContractor"), QStringLiteral("lkp"));
    sink();
    showScreen();
    for (bool fromList : {false, true}) {
        SCOPED_TRACE(fromList ? "from the rows" : "from the text");
        d->text1()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        d->text1()->clear();
        QTest::keyClick(d->text1(), 'a');
        QTest::keyClick(d->text1(), 'b');
        QTest::keyClick(d->text1(), 'd');
        ASSERT_EQ(d->height(), 150);
        QWidget* part = d->text1();
        if (fromList) {
            QTest::keyClick(d->text1(), Qt::Key_Down);
            ASSERT_TRUE(d->List1()->hasFocus());
            part = d->List1();
        }
        QTest::keyClick(part, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(screen->isVisible());
        EXPECT_EQ(d->height(), 24);
        EXPECT_TRUE(d->text1()->hasFocus());
        EXPECT_TRUE(d->text1()->text().startsWith(QStringLiteral("AB")));
        // A command key (Alt+S saves the screen) leaves them closed, and no access key taking it,
        // it is no letter typed.
        const QString typed = d->text1()->text();
        QTest::keyClick(d->text1(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyClick(d->text1(), Qt::Key_S, Qt::AltModifier);
        EXPECT_EQ(d->height(), 24);
        EXPECT_EQ(d->text1()->text(), typed);
        // Typing opens the rows again.
        QTest::keyClick(d->text1(), Qt::Key_Down);
        EXPECT_EQ(d->height(), 150);
        if (d->List1()->hasFocus()) d->text1()->setFocus(Qt::OtherFocusReason);
    }
    // Closed rows: Esc goes to the screen.
    QTest::keyClick(d->text1(), Qt::Key_Escape);
    QTest::keyClick(d->text1(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(screen->isVisible());
}

// What a box stands on, optional or not, when the screen assigns a code, nothing at all, or the
// clerk empties it and leaves; GREEN (7) was accepted here before, except on a fresh desktop.
TEST_F(ControlTest, OptionalBoxesStandOnNothingAndMandatoryOnesOnlyOnWhatWasAccepted)
{
    struct Case {
        const char* what;
        bool optional;
        bool firstRow;
        std::function<void(dropdownlst*, QLineEdit* next)> step;
        int code;               // seleval() after the step
        const char* shown;
        bool fresh = false;     // nothing accepted on this desktop yet
    };
    const auto assign = [](int code) { return [code](dropdownlst* d, QLineEdit*) { d->setSeleval(code); }; };
    const auto emptied = [](dropdownlst* d, QLineEdit* next) {
        d->setSeleval(9);
        d->text1()->setFocus(Qt::TabFocusReason);
        d->text1()->clear();
        next->setFocus(Qt::TabFocusReason);
    };
    const Case cases[] = {
        {"optional, new entry (0)", true, false, assign(0), 0, ""},
        {"optional, stored id the list lacks", true, false, assign(55), 0, ""},
        {"optional, emptied by the clerk", true, false, emptied, 0, ""},
        {"optional, nothing assigned", true, false, [](dropdownlst*, QLineEdit*) {}, 0, ""},
        {"optional, a row", true, false, assign(9), 9, "RED"},
        {"mandatory, new entry (0)", false, false, assign(0), 7, "GREEN"},
        {"mandatory, emptied by the clerk", false, false, emptied, 9, "RED"},
        {"mandatory, nothing assigned", false, false, [](dropdownlst*, QLineEdit*) {}, 7, "GREEN"},
        {"mandatory, new entry (0) on a fresh desktop", false, false, assign(0), 0, "", true},
        {"mandatory, nothing assigned on a fresh desktop", false, false, [](dropdownlst*, QLineEdit*) {}, 0, "", true},
        {"named first-row default, new entry (0) on a fresh desktop", false, true, assign(0), 4, "BLUE", true},
    };
    fillLookup(QStringLiteral("lkp"), {{4, QStringLiteral("BLUE")}, {7, QStringLiteral("GREEN")}, {9, QStringLiteral("RED")}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeScreen();
        dropdownlst* d = makeLookup(QStringLiteral("lstColour"), QStringLiteral("lkp"));
        d->optional = c.optional;
        d->firstRowDefault = c.firstRow;
        QLineEdit* next = sink();
        ObjDim kept = objload(appearanceKey(d), dropdownlst::className());
        kept.lastvalc = c.fresh ? QString() : dropdownlst::storedCodeText(7, true);
        objsave(appearanceKey(d), kept);
        showScreen();
        c.step(d, next);
        EXPECT_EQ(d->seleval().toInt(), c.code);
        EXPECT_EQ(d->text1()->text(), QString::fromLatin1(c.shown));
        // An optional box left empty remembers nothing.
        if (c.optional && c.code == 0) {
            EXPECT_EQ(rememberedCode(d), dropdownlst::storedCodeText(7, true));
        }
        screen.reset();
    }
}

TEST_F(ControlTest, RememberedCodeIsTheFallBackOfAnUnknownCode)
{
    fillLookup(QStringLiteral("lkp"), {{4, QStringLiteral("BLUE")}, {7, QStringLiteral("GREEN")}, {9, QStringLiteral("RED")}});
    makeScreen();
    dropdownlst* d = makeLookup(QStringLiteral("lstColour"), QStringLiteral("lkp"));
    QLineEdit* next = sink();
    showScreen();
    d->text1()->setFocus(Qt::TabFocusReason);
    d->setSeleval(7);
    next->setFocus(Qt::TabFocusReason);
    // A numeric code is remembered right-aligned in 10 and read back as the number.
    EXPECT_EQ(rememberedCode(d), QStringLiteral("         7"));
    d->setSeleval(0);
    EXPECT_EQ(d->storedCode().toInt(), 7);
    EXPECT_EQ(d->text1()->text(), QStringLiteral("GREEN"));
    // A new screen of the same name finds it too.
    screen.reset();
    makeScreen();
    d = makeLookup(QStringLiteral("lstColour"), QStringLiteral("lkp"));
    showScreen();
    d->setSeleval(0);
    EXPECT_EQ(d->seleval().toInt(), 7);
    // Neither code in the list: the first row while that is the box's default, else nothing.
    fillLookup(QStringLiteral("lkp"), {{11, QStringLiteral("AMBER")}, {12, QStringLiteral("TEAL")}});
    d->setSourcetype(2);
    d->setSeleval(0);
    EXPECT_EQ(d->seleval().toInt(), 11);
    EXPECT_EQ(d->text1()->text(), QStringLiteral("AMBER"));
    d->firstRowDefault = false;
    d->setSeleval(0);
    EXPECT_EQ(d->seleval().toInt(), 0);
    EXPECT_TRUE(d->text1()->text().isEmpty());
    d->firstRowDefault = true;
    // An empty set: the empty code and an empty box.
    fillLookup(QStringLiteral("lkp"), {});
    d->setSourcetype(2);
    d->setSeleval(12);
    EXPECT_EQ(d->seleval().toInt(), 0);
    EXPECT_TRUE(d->text1()->text().isEmpty());
    EXPECT_EQ(dropdownlst::storedCodeText(7, true), QStringLiteral("         7"));

    // Text codes are compared without case and trailing blanks and kept as they are.
    ResultSet* r = local::create(QStringLiteral("lkpt"), {{QStringLiteral("name"), Kind::Text, 20}, {QStringLiteral("sid"), Kind::Text, 10}});
    r->append({{QStringLiteral("name"), QStringLiteral("CASH")}, {QStringLiteral("sid"), QStringLiteral("C01")}});
    r->append({{QStringLiteral("name"), QStringLiteral("BANK")}, {QStringLiteral("sid"), QStringLiteral("B02")}});
    dropdownlst* t = makeLookup(QStringLiteral("lstBook"), QStringLiteral("lkpt"), 60);
    t->codevalue = QStringLiteral("sid");
    t->init();
    t->setSeleval(QStringLiteral("b02  "));
    EXPECT_EQ(t->seleval().toString(), QStringLiteral("B02"));
    EXPECT_EQ(t->text1()->text(), QStringLiteral("BANK"));
}

TEST_F(ControlTest, ControlNearTheBottomOpensUpward)
{
    fillLookup(QStringLiteral("lkp"), {{1, QStringLiteral("ONE")}, {2, QStringLiteral("TWO")}});
    makeScreen(QStringLiteral("lkptest"), 400);
    dropdownlst* low = makeLookup(QStringLiteral("lstLow"), QStringLiteral("lkp"), 350);
    dropdownlst* high = makeLookup(QStringLiteral("lstHigh"), QStringLiteral("lkp"), 40);
    dropdownlst* tall = makeLookup(QStringLiteral("lstTall"), QStringLiteral("lkp"), 100);
    tall->getheight = 330;
    dropdownlst* shown = makeLookup(QStringLiteral("lstShown"), QStringLiteral("lkp"), 200);
    shown->lostheight = 130;
    shown->getheight = 130;
    QLineEdit* next = sink(10);
    showScreen();
    struct Case { dropdownlst* d; int openTop; } cases[] = {
        {low, 350 + 24 - 150},   // bottom of the open control where the closed box's bottom was
        {high, 40},              // room below: opens downward
        {tall, 100},             // 100 + 24 - 330 is negative: stays
    };
    for (const Case& c : cases) {
        c.d->text1()->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(c.d->y(), c.openTop) << qPrintable(c.d->objectName());
        if (c.d == low) { EXPECT_EQ(c.d->y() + c.d->height(), 350 + 24); }
        next->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(c.d->y(), c.d->restTop()) << qPrintable(c.d->objectName());
    }
    // A rest height of 24 hides the list at rest, 130 keeps it shown.
    EXPECT_FALSE(low->List1()->isVisible());
    EXPECT_TRUE(shown->List1()->isVisible());
}

TEST_F(ControlTest, ControlInALayoutRestsWhereTheLayoutPutsIt)
{
    // The screens load their lists before they are shown and laid out.
    fillLookup(QStringLiteral("lkp"), {{1, QStringLiteral("ONE")}, {2, QStringLiteral("TWO")}});
    makeScreen(QStringLiteral("lkptest"), 400);
    auto* body = new QVBoxLayout(screen.get());
    auto* above = new QWidget(screen.get());
    above->setFixedHeight(120);
    body->addWidget(above);
    dropdownlst* d = makeLookup(QStringLiteral("lstLaid"), QStringLiteral("lkp"), 0);
    d->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    body->addWidget(d);
    body->addStretch(1);
    QLineEdit* next = sink(10);
    d->init();
    showScreen();
    screen->resize(520, 420);
    QApplication::processEvents();
    const int top = d->y();
    EXPECT_GE(top, 120);
    EXPECT_EQ(d->restTop(), top);
    d->text1()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(d->y(), top);
    next->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(d->y(), top);
    EXPECT_EQ(d->height(), 24);
}

TEST_F(ControlTest, SpaceAndF10TickRowsOfAMultiSelectList)
{
    ResultSet* tik = local::create(QStringLiteral("tikprd"), {{QStringLiteral("tik"), Kind::Text, 1},
                                                             {QStringLiteral("name"), Kind::Text, 30},
                                                             {QStringLiteral("id"), Kind::Integer}});
    const char* names[] = {"SILK", "COTTON", "RAYON"};
    for (int i = 0; i < 3; ++i)
        tik->append({{QStringLiteral("tik"), QStringLiteral(" ")}, {QStringLiteral("name"), QString::fromLatin1(names[i])}, {QStringLiteral("id"), i + 1}});
    makeScreen();
    auto* d = new dropdownlst(QStringLiteral("lstPrd"), screen.get());
    d->setGeometry(20, 20, 220, 150);
    d->ialias = QStringLiteral("lkpprd");
    d->codevalue = QStringLiteral("id");
    d->iorder = QStringLiteral("name");
    d->codesele = true;
    d->multisele = true;
    d->tikfile = QStringLiteral("tikprd");
    d->lostheight = 150;
    d->nextfocus = QStringLiteral("cmdOk");
    d->onInitproc = [d] {
        d->source = QStringLiteral("SELECT tik AS tik, name AS name, id AS id FROM tikprd ORDER BY name");
        d->cols = 2;
        d->colwidth = QStringLiteral("15,150");
        d->setSourcetype(3);
    };
    sink();
    showScreen();
    EXPECT_TRUE(d->nextfocus.isEmpty());
    auto ticks = [] {
        QString s;
        ResultSet* t = rs(QStringLiteral("tikprd"));
        for (int rec = 1; rec <= t->rowCount(); ++rec) s += t->valueAt(rec, QStringLiteral("tik")).toString().isEmpty() ? QStringLiteral(" ") : t->valueAt(rec, QStringLiteral("tik")).toString();
        return s;
    };
    d->text1()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d->text1(), Qt::Key_Down);   // COTTON, RAYON, SILK: the second row
    ASSERT_EQ(d->currentRecord(), 2);
    QTest::keyClick(d->List1(), Qt::Key_Space);
    EXPECT_EQ(ticks(), QStringLiteral("  #"));   // RAYON (id 3) ticked
    EXPECT_EQ(rs(QStringLiteral("lkpprd"))->valueAt(2, QStringLiteral("tik")).toString(), QStringLiteral("#"));
    EXPECT_EQ(d->currentRecord(), 2);
    QTest::keyClick(d->List1(), Qt::Key_Space);
    EXPECT_EQ(ticks(), QStringLiteral("   "));
    QTest::keyClick(d->List1(), Qt::Key_F10);
    EXPECT_EQ(ticks(), QStringLiteral("###"));
    QTest::keyClick(d->List1(), Qt::Key_F10);
    EXPECT_EQ(ticks(), QStringLiteral("   "));
}

// ---- master screens ----

class MasterTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        setFailedPasswordDelay(0);
        ok(QStringLiteral("DELETE FROM unames"));
        ok(QStringLiteral("DELETE FROM udata"));
        ctx().devmode = false;
        ctx().cmpsoftmode = 1;
        ctx().busstype = 1;
        clearSettings();
        clerk = addUser(ctx().compcn, QStringLiteral("clerk"), QStringLiteral("pw"), false).code;
        boss = addUser(ctx().compcn, QStringLiteral("boss"), QStringLiteral("pw2"), false).code;
        ctx().usercd = clerk;
        ctx().authusercode = clerk;
        grant(clerk, QStringLiteral("amas"), 3);
        grant(clerk, QStringLiteral("pgrpmas"), 1);
        grant(boss, QStringLiteral("amas"), 1);
        fillLookup(QStringLiteral("lkpacc"), {{1, QStringLiteral("CASH")}, {2, QStringLiteral("SALES")}});
    }
    void grant(const QString& code, const QString& menu, int lv)
    {
        ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, %2, %3, 0)").arg(sqlq(code), sqlq(menu)).arg(lv));
    }
    // A master screen that records what it was handed and, for an add, appends a row and leaves
    // its code in code21 when `leaveCode` is set.
    void registerMaster(const QString& name, bool leaveCode)
    {
        ::registerScreen(masterModule(name), [this, leaveCode]() -> std::unique_ptr<QDialog> {
            seen = handover();
            seenAuthoriser = ctx().authusercode;
            auto dlg = std::make_unique<QDialog>();
            dlg->setObjectName(QStringLiteral("masscreen"));
            QTimer::singleShot(0, dlg.get(), [d = dlg.get(), leaveCode] {
                HandOver& h = handover();
                if (h.addmode) {
                    ResultSet* r = rs(QStringLiteral("lkpacc"));
                    const int keep = r->recno();
                    const int id = 100 + r->rowCount();
                    r->append({{QStringLiteral("name"), QStringLiteral("NEW %1").arg(id)}, {QStringLiteral("id"), id}});
                    r->go(keep);
                    if (leaveCode) h.code21 = id;
                }
                d->accept();
            });
            ++opened;
            return dlg;
        });
    }
    dropdownlst* accountLookup(const QString& kind)
    {
        dropdownlst* d = makeLookup(QStringLiteral("lstAcc"), QStringLiteral("lkpacc"));
        d->invokemaster = true;
        d->invokealias = kind;
        return d;
    }
    static void answerAuthorisation(const char* name, const char* pass)
    {
        whenModal<passrights>([=](passrights* d) {
            d->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(QString::fromLatin1(name));
            d->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QString::fromLatin1(pass));
            d->findChild<QPushButton*>(QStringLiteral("cmdAuthorize"))->click();
            if (d->isVisible()) d->reject();
        });
    }

    QString clerk, boss;
    HandOver seen;
    QString seenAuthoriser;
    int opened = 0;
};

TEST_F(MasterTest, KindsNameTheirMasterExactly)
{
    struct Case { const char* kind; const char* menu; const char* screen; } cases[] = {
        {"acc", "amas", "masaccadd"}, {"ACC ", "amas", "masaccadd"}, {"grp", "pgrpmas", "masfomadd"},
        {"cprd", "cprdmas", "masconsprdadd"}, {"prd", "prdmas", "masprdadd"}, {"agm", "partygrp", "masagmadd"},
        {"agt", "agtmas", "masagtadd"}, {"tax", "taxmas", "mastaxadd"}, {"book", "bkmas", "masbookadd"},
        {"nar", "narmas", "masnaradd"}, {"tpt", "tptmas", "mastptadd"}, {"sch", "schmas", "masschadd"},
        {"cmp", "cmpmas", "mascmpadd"}, {"city", "citymas", "mascityadd"}, {"chartmas", "chartmas", "maschartadd"},
        {"packmas", "packmas", "maspackadd"}, {"stampmas", "stampmas", "masstampadd_single"},
        {"compmas", "compmas", "mascompiadd"}, {"mmarka", "markamas", "masmarka_trad_add"},
        {"ratemas", "ratemas", ""}, {"bchmas", "bchmas", ""},
        // Merely holding a kind's letters names nothing.
        {"accgrp", "", ""}, {"xprd", "", ""}, {"mas", "", ""}, {"stc", "", ""}, {"stamplst", "", ""},
    };
    for (const Case& c : cases) {
        const MasterKind k = masterKind(QString::fromLatin1(c.kind));
        EXPECT_EQ(k.menuid, QString::fromLatin1(c.menu)) << c.kind;
        EXPECT_EQ(k.screen, QString::fromLatin1(c.screen)) << c.kind;
    }
    EXPECT_EQ(masterModule(QStringLiteral("masaccadd")), QStringLiteral("forms\\masters\\masaccadd"));
    ctx().busstype = 5;
    EXPECT_EQ(masterKind(QStringLiteral("prd")).screen, QStringLiteral("ag_masprdadd"));
    EXPECT_EQ(masterModule(QStringLiteral("ag_masprdadd")), QStringLiteral("forms\\masters\\yarn\\ag_masprdadd"));
    ctx().cmpsoftmode = 2;
    EXPECT_EQ(masterKind(QStringLiteral("prd")).screen, QStringLiteral("masprd_genadd"));
    EXPECT_EQ(masterKind(QStringLiteral("ratemas")).screen, QStringLiteral("masprice_genadd"));
    EXPECT_EQ(masterKind(QStringLiteral("bchmas")).screen, QStringLiteral("masbatch_genadd"));
    setSetting(QStringLiteral("STAMPNEW"), SettingValue::yesNo(true));
    setSetting(QStringLiteral("costcenter"), SettingValue::yesNo(true));
    EXPECT_EQ(masterKind(QStringLiteral("stampmas")).screen, QStringLiteral("masstampmarka_add_single"));
    EXPECT_EQ(masterKind(QStringLiteral("mmarka")).screen, QStringLiteral("masmarkaadd"));
}

TEST_F(MasterTest, F2AddsUnderTheAddRightAndSelectsTheCodeLeftBehind)
{
    registerMaster(QStringLiteral("masaccadd"), true);
    makeScreen();
    dropdownlst* d = accountLookup(QStringLiteral("ACC"));
    d->prdcode = QStringLiteral("55");
    sink();
    showScreen();
    d->setSeleval(2);
    d->text1()->setFocus(Qt::TabFocusReason);
    const QString before = rememberedCode(d);
    EXPECT_TRUE(d->screenKeysOff());
    QTest::keyClick(d->text1(), Qt::Key_F2);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(seen.addmode);
    EXPECT_TRUE(isNewCode(seen.code21));
    EXPECT_FALSE(seen.frmmaster);
    EXPECT_EQ(seen.invkalias, QStringLiteral("ACC"));
    EXPECT_EQ(seen.prdcode21, QStringLiteral("55"));
    // No question: level 3 is an add right.
    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'|'));
    // The lookup reloaded and selected the added account; the master screen's focus loss stored nothing.
    EXPECT_EQ(d->storedCode().toInt(), 102);
    EXPECT_EQ(d->text1()->text(), QStringLiteral("NEW 102"));
    EXPECT_EQ(screen->focusWidget(), d->text1());
    EXPECT_EQ(rememberedCode(d), before);
}

TEST_F(MasterTest, F3AtLevelThreeAsksForAuthorisationAndRestoresTheAuthoriser)
{
    registerMaster(QStringLiteral("masaccadd"), false);
    makeScreen();
    dropdownlst* d = accountLookup(QStringLiteral("acc"));
    sink();
    showScreen();
    d->setSeleval(2);
    d->text1()->setFocus(Qt::TabFocusReason);
    // Refused: no screen, the lookup reloads and keeps its row.
    responder.push(msg::Answer::No);
    QTest::keyClick(d->text1(), Qt::Key_F3);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(responder.sawText(QStringLiteral("You are not authorized,\nGet Authorization ?")));
    EXPECT_TRUE(responder.sawText(QStringLiteral("Authorization failed")));
    EXPECT_EQ(d->seleval().toInt(), 2);
    // Authorised by a user with the edit right: the screen opens with the code to edit and runs
    // in the authoriser's name; afterwards the clerk's own name holds again.
    responder.clear();
    responder.push(msg::Answer::Yes);
    answerAuthorisation("boss", "pw2");
    QTest::keyClick(d->text1(), Qt::Key_F3);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(seen.addmode);
    EXPECT_EQ(seen.code21.toInt(), 2);
    EXPECT_EQ(seenAuthoriser, boss);
    EXPECT_EQ(ctx().authusercode, clerk);
    EXPECT_EQ(d->seleval().toInt(), 2);
}

TEST_F(MasterTest, GroupAddedFromALookupIsNotSelectedAndMissingScreensSaySo)
{
    registerMaster(QStringLiteral("masfomadd"), false);
    makeScreen();
    dropdownlst* d = accountLookup(QStringLiteral("grp"));
    sink();
    showScreen();
    d->setSeleval(2);
    d->text1()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d->text1(), Qt::Key_F2);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(d->seleval().toInt(), 2);
    // A kind whose screen no subsystem registered says so; a kind of no master does nothing.
    d->invokealias = QStringLiteral("acc");
    QTest::keyClick(d->text1(), Qt::Key_F2);
    EXPECT_TRUE(responder.sawText(QStringLiteral("This screen is not built yet (forms\\masters\\masaccadd)")));
    responder.clear();
    d->invokealias = QStringLiteral("mas");
    QTest::keyClick(d->text1(), Qt::Key_F2);
    d->invokemaster = false;
    d->invokealias = QStringLiteral("grp");
    QTest::keyClick(d->text1(), Qt::Key_F3);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(responder.shown().isEmpty());
}

} // namespace
