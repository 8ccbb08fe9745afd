// The text box and the narration picker on real widgets, with the appearance store in a
// temporary folder and the company-year database of the suite.
#include "appearance.h"
#include "csetup.h"
#include "dropdownlst.h"
#include "modal.h"
#include "msg.h"
#include "narration.h"
#include "resultset.h"
#include "sqltext.h"
#include "testdb.h"
#include "txt.h"
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

using zavtest::whenModal;

namespace {

// Fixture for the text box tests. A test calls open() to build a screen with the box under test
// and a second box, puts a value or an appearance row in place, and then calls leave() so that the
// checks made on losing the focus run. What the program would show the user is answered and
// recorded by the responder, so a test queues its replies before the step that asks for them and
// reads the record afterwards.
class TextBox : public DbTest {
protected:
    // The database part of the base fixture comes up first, then the appearance store is created
    // in the temporary folder. The two dates make the financial year 01/04/2024 to 31/03/2025,
    // which the date cases below are built around.
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
    }
    // Takes things down in the reverse order of SetUp: the screen with its boxes goes while the
    // store is still open, then the store closes, then the base fixture ends.
    void TearDown() override
    {
        screen.reset();
        csetupClose();
        DbTest::TearDown();
    }
    // A screen with the box under test and a second box that takes the focus after it.
    txt* open(txt::Type type, const QString& name = QStringLiteral("txtValue"), bool designedDisabled = false)
    {
        // The new dialog is built before the assignment deletes the previous one. With the old
        // dialog go its child boxes, so a pointer kept from an earlier open() is dangling after
        // this line; box and next are set afresh below.
        screen = std::make_unique<QDialog>();
        // The screen has the same name at each opening, so a test that opens twice with the same
        // box name stands for a user coming back to the same screen.
        screen->setObjectName(QStringLiteral("vchentry"));
        screen->resize(500, 300);
        box = new txt(name, screen.get(), type);
        box->setGeometry(20, 20, 160, 24);
        // Disabled before the screen is shown, as a form designed that way would be. Disabling it
        // after show() would test a change at run time instead.
        if (designedDisabled) box->setEnabled(false);
        next = new txt(QStringLiteral("txtNext"), screen.get());
        next->setGeometry(20, 60, 160, 24);
        screen->show();
        screen->activateWindow();
        QApplication::processEvents();
        return box;
    }
    // Moves the focus as Tab would and then delivers the events this posted, so that a refusal has
    // been shown and the focus has gone back to the box before the caller looks.
    void leave()
    {
        next->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    ObjDim row(txt* t) const { return objload(appearanceKey(t), txt::className()); }
    // Loads the stored row, lets the caller change it and saves the whole row again, so fields the
    // caller does not touch keep their values. It does not apply the row to the box; tests of the
    // value rules call initsetup() for that.
    void setRow(txt* t, const std::function<void(ObjDim&)>& change)
    {
        ObjDim d = row(t);
        change(d);
        objsave(appearanceKey(t), d);
    }
    // The reply has to be queued before the menu opens, because openMenu() asks for it while it
    // runs. An empty entry chooses nothing and is used to read the menu lines.
    void choose(txt* t, const QString& entry)
    {
        responder.reply(entry);
        t->openMenu();
    }

    // Belongs to the fixture object, which is destroyed after TearDown, so the folder is still
    // there when csetupClose() runs.
    QTemporaryDir dir;
    std::unique_ptr<QDialog> screen;
    // Both boxes are children of the screen and are deleted with it; these pointers own nothing.
    txt* box = nullptr;
    txt* next = nullptr;
};

TEST_F(TextBox, DateOutsideTheYearIsRefusedAndKeepsTheFocus)
{
    const QString refusal = QStringLiteral("Date is out of Financial year 01/04/2024 To 31/03/2025");
    EXPECT_EQ(txt::outOfYearText(), refusal);
    // Both ends of the year are inside it: 01/04/2024 and 31/03/2025 pass, while the day before
    // and the day after are refused. An empty date is refused too when the check is on. With the
    // check off, even 01/01/2023 and the empty date pass.
    struct Case { QDate date; bool check; bool refused; } cases[] = {
        {QDate(2024, 3, 31), true, true}, {QDate(2024, 4, 1), true, false}, {QDate(2025, 3, 31), true, false},
        {QDate(2025, 4, 1), true, true}, {QDate(), true, true}, {QDate(), false, false}, {QDate(2023, 1, 1), false, false},
    };
    for (const Case& c : cases) {
        open(txt::Type::Date);
        box->datecheck = c.check;
        box->setFocus(Qt::TabFocusReason);
        box->setValue(c.date.isValid() ? QVariant(c.date) : QVariant(QDate()));
        // Cleared after the value is set, so that a message counted below can come just from
        // leaving the box.
        responder.clear();
        leave();
        const QString what = c.date.toString(QStringLiteral("dd/MM/yyyy")) + (c.check ? " check" : " no check");
        EXPECT_EQ(responder.sawText(refusal), c.refused) << qPrintable(what);
        // One comparison covers both outcomes: after a refusal the focus is back on the box, and
        // after an accepted date it is on the next one, which makes the left side false.
        EXPECT_EQ(screen->focusWidget() == box, c.refused) << qPrintable(what);
        if (c.refused) {
            EXPECT_EQ(responder.shown().first().title, msg::kError);
            EXPECT_EQ(responder.shown().first().icon, msg::Icon::Error);
        }
    }
    // An empty date box shows day/month/year and reads as the empty date.
    open(txt::Type::Date);
    EXPECT_EQ(box->displayText(), QStringLiteral("  /  /    "));
    EXPECT_FALSE(box->value().toDate().isValid());
    box->setValue(QDate(2024, 12, 5));
    EXPECT_EQ(box->text(), QStringLiteral("05/12/2024"));
}

// Enter in a text, date or number box moves on as Tab does, with the same check on leaving;
// a box whose screen gave Enter a meaning of its own keeps it.
TEST_F(TextBox, EnterMovesOnAsTabDoes)
{
    for (txt::Type type : {txt::Type::Text, txt::Type::Date, txt::Type::Number}) {
        SCOPED_TRACE(int(type));
        open(type);
        // An empty date would be refused on leaving and the focus would not move, so the date box
        // needs a date inside the year here.
        if (type == txt::Type::Date) box->setValue(QDate(2024, 5, 10));
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        responder.clear();
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(next->hasFocus());
        // A dialog can react to Enter itself, so the test also makes sure that the key did not
        // close the screen.
        EXPECT_TRUE(screen->isVisible());
        EXPECT_TRUE(responder.shown().isEmpty());
    }
    // A date outside the year is refused on Enter as on Tab, and the box keeps the focus.
    open(txt::Type::Date);
    box->setValue(QDate(2023, 5, 10));
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    responder.clear();
    // The Enter key of the number pad has a key code of its own, different from the Key_Return
    // used above, so both are covered between the two parts of this test.
    QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    QApplication::processEvents();
    EXPECT_TRUE(responder.sawText(txt::outOfYearText()));
    EXPECT_EQ(screen->focusWidget(), box);
    // A box whose Enter the screen took.
    open(txt::Type::Text);
    int searched = 0;
    // The connection to returnPressed is the sole difference from the text box in the loop above.
    // With it the signal arrives once and the focus stays where it is.
    QObject::connect(box, &QLineEdit::returnPressed, [&] { ++searched; });
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(searched, 1);
    EXPECT_TRUE(box->hasFocus());
}

TEST_F(TextBox, TheBoxTheFocusPassesThroughRunsNoneOfItsSteps)
{
    // On a refusal the focus reaches the next box for a moment and is then given back. The
    // counters and the stored row show whether the next box took that for a real visit.
    open(txt::Type::Date);
    int got = 0, lost = 0;
    next->onGotevent = [&got] { ++got; };
    next->onLostevent = [&lost] { ++lost; };
    // The stored value and the text in the box differ on purpose: if the passing focus made the
    // box save its value, KEPT would have become TYPED.
    setRow(next, [](ObjDim& d) { d.repatval = true; d.lastvalc = QStringLiteral("KEPT"); });
    next->setText(QStringLiteral("TYPED"));
    box->setFocus(Qt::TabFocusReason);
    box->setValue(QDate(2023, 1, 1));     // outside the year: refused
    leave();
    // The test expects that nothing happens, so it first gives posted events and short timers time
    // to run. Checking straight after leave() could pass before a late step had its turn.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    QTest::qWait(30);
    EXPECT_EQ(screen->focusWidget(), box);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(row(next).lastvalc, QStringLiteral("KEPT"));   // its repeated value is not rewritten
    // Entered for real afterwards, its steps run once each.
    box->setValue(QDate(2024, 5, 1));
    // With a date inside the year the focus stays on the next box, which counts one entry; going
    // back to the date box then counts one exit.
    leave();
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(got, 1);
    EXPECT_EQ(lost, 1);
}

TEST_F(TextBox, TwoRefusingBoxesDoNotTakeTheFocusFromEachOther)
{
    open(txt::Type::Date);
    auto* other = new txt(QStringLiteral("txtDate2"), screen.get(), txt::Type::Date);
    other->setGeometry(20, 100, 160, 24);
    // A child added to a screen that is already visible stays hidden until it is shown, and a
    // hidden box cannot take the focus.
    other->show();
    box->setFocus(Qt::TabFocusReason);
    // The first box refuses and takes the focus back, which makes the second one lose it while it
    // is empty as well. If that loss were checked too, each box would keep calling the focus back.
    // One message and the focus on the first box show that the exchange ends after one refusal.
    other->setFocus(Qt::TabFocusReason);   // both are empty, so both would refuse
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    QTest::qWait(30);
    EXPECT_EQ(responder.shown().size(), 1) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(screen->focusWidget(), box);
}

TEST_F(TextBox, ValueRulesTakeTheFirstRuleThatIsOn)
{
    // The order is blank, then repeat, then default, and with none of them on the value stays as
    // it was. The first logical case has blank and repeat on and the stored last value is false,
    // yet true is expected: Always Blank ends the search there without changing the box, and
    // repeat does not get its turn.
    struct Case { txt::Type type; bool blank, repeat, deflt; QVariant start, expected; } cases[] = {
        {txt::Type::Text, true, true, true, QStringLiteral("CUR"), QString()},
        {txt::Type::Text, false, true, true, QStringLiteral("CUR"), QStringLiteral("LAST")},
        {txt::Type::Text, false, false, true, QStringLiteral("CUR"), QStringLiteral("DEF")},
        {txt::Type::Text, false, false, false, QStringLiteral("CUR"), QStringLiteral("CUR")},
        {txt::Type::Logical, true, true, false, true, true},     // a logical box stays under Always Blank
        {txt::Type::Logical, false, true, true, true, false},
        {txt::Type::Number, true, true, true, QVariant::fromValue(Decimal(5)), QVariant::fromValue(Decimal())},
        {txt::Type::Number, false, false, true, QVariant::fromValue(Decimal(5)), QVariant::fromValue(Decimal::fromString(u"7.25"))},
        {txt::Type::Date, true, true, false, QDate(2024, 6, 1), QDate()},
        {txt::Type::Date, false, true, true, QDate(2024, 6, 1), QDate(2024, 5, 2)},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case has a box name of its own, txtRule0, txtRule1 and so on, so no case reads the
        // row another one stored. As n is raised here, the number printed on a failure counts from
        // 1.
        open(c.type, QStringLiteral("txtRule%1").arg(n++));
        // Last and default values differ for each type, so the result tells which rule was
        // applied: 3.5 would mean repeat and 7.25 means default.
        setRow(box, [&](ObjDim& d) {
            d.blankval = c.blank;
            d.repatval = c.repeat;
            d.defavload = c.deflt;
            d.lastvalc = QStringLiteral("LAST");
            d.defavalc = QStringLiteral("DEF");
            d.lastvall = false;
            d.defavall = true;
            d.lastvaln = Decimal::fromString(u"3.5");
            d.defavaln = Decimal::fromString(u"7.25");
            d.lastvald = QDate(2024, 5, 2);
            d.defavald = QDate(2024, 7, 9);
        });
        // The start value goes in before initsetup(), since the rules act on what the box holds at
        // that moment.
        box->setValue(c.start);
        box->initsetup();
        if (c.type == txt::Type::Number)
            EXPECT_EQ(box->value().value<Decimal>(), c.expected.value<Decimal>()) << n;
        else
            EXPECT_EQ(box->value(), c.expected) << n;
    }
}

// The number rule as the keys reach the box: what is typed past the rule is dropped.
TEST_F(TextBox, NumberRuleRefusesTheSignAndDigitsPastItsCount)
{
    // The digit count is for the places before the point, and the decimals are counted apart: with
    // 10 and 2, 1234567890.125 loses just its last 5. A refused key does not stop the ones after
    // it. With 6 digits the 7 is dropped but .5 still goes in, giving 123456.5; with no decimals
    // the point is dropped and the 5 follows the 12, giving -125.
    struct Case { int digits, decimals; bool sign; const char* typed; const char* shown; } cases[] = {
        {10, 2, false, "-500", "500"},
        {10, 2, false, "12345678901", "1234567890"},
        {10, 2, false, "1234567890.125", "1234567890.12"},
        {10, 2, true, "-500", "-500"},
        {6, 2, false, "1234567.5", "123456.5"},
        {16, 0, true, "-12.5", "-125"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        open(txt::Type::Number, QStringLiteral("txtNumberRule%1").arg(n++));
        box->setDecimals(c.decimals);
        box->setNumberRule(c.digits, c.sign);
        // Empties the box first, so the text compared below comes from the typed keys alone.
        box->clear();
        box->setFocus();
        QTest::keyClicks(box, QLatin1String(c.typed));
        EXPECT_EQ(box->text(), QLatin1String(c.shown));
    }
}

TEST_F(TextBox, RepeatedValuesComeBackCutToTheStore)
{
    const QString longText(250, u'x');
    // Text comes back with its first 200 of 250 characters. The number comes back rounded to two
    // decimals, 12.345 as 12.35, although the box itself is set to three.
    struct Case { txt::Type type; QVariant typed; QVariant back; } cases[] = {
        {txt::Type::Text, longText, longText.left(200)},
        {txt::Type::Number, QVariant::fromValue(Decimal::fromString(u"12.345")), QVariant::fromValue(Decimal::fromString(u"12.35"))},
    };
    for (const Case& c : cases) {
        const QString name = c.type == txt::Type::Text ? QStringLiteral("txtRemark") : QStringLiteral("txtRate");
        open(c.type, name);
        box->setDecimals(3);
        // The blank at the end is part of the menu entry's text, as in the full list of lines
        // further down; the reply has to match it.
        choose(box, QStringLiteral("Repeat Last Value "));
        EXPECT_TRUE(row(box).repatval);
        box->setFocus(Qt::TabFocusReason);
        box->setValue(c.typed);
        // Leaving the box is the step that stores the value for the next opening.
        leave();
        // The next opening of the screen starts with the value the box was left with.
        open(c.type, name);
        box->setDecimals(3);
        box->initsetup();
        // Numbers are compared as Decimal, so the check is on the value and not on how many
        // decimals the box shows.
        if (c.type == txt::Type::Number) EXPECT_EQ(box->value().value<Decimal>(), c.back.value<Decimal>());
        else EXPECT_EQ(box->value().toString(), c.back.toString());
    }
}

TEST_F(TextBox, PasswordBoxNeverKeepsItsValue)
{
    for (const QLineEdit::EchoMode mode : {QLineEdit::Password, QLineEdit::NoEcho}) {
        SCOPED_TRACE(int(mode));
        open(txt::Type::Text, mode == QLineEdit::NoEcho ? QStringLiteral("txtSecret") : QStringLiteral("txtPassword"));
        box->setEchoMode(mode);
        // Repeat is switched on in the row directly and an old value is stored, the case where an
        // ordinary box would both load the value and save over it. The box must come up empty, and
        // after it is left the row must still hold OLD, not the typed text.
        setRow(box, [](ObjDim& d) { d.repatval = true; d.lastvalc = QStringLiteral("OLD"); });
        box->initsetup();
        EXPECT_TRUE(box->text().isEmpty());
        box->setFocus(Qt::TabFocusReason);
        box->setText(QStringLiteral("hunter2"));
        leave();
        EXPECT_EQ(row(box).lastvalc, QStringLiteral("OLD"));
        // The value-rule entries are greyed and cannot be chosen.
        choose(box, QStringLiteral("Set as Default Value"));
        const QStringList lines = responder.shownOf(QStringLiteral("menu")).last().text.split(u'\n');
        // The count is checked with ASSERT because the indexes below would run past the end of a
        // shorter list. They count from 0, so 15 to 17 are the three value rules. The star marks
        // the rule that is on, here repeat, which was set in the row above and is shown even
        // though the line is greyed.
        ASSERT_EQ(lines.size(), 24);
        EXPECT_EQ(lines[15], QStringLiteral("(disabled) Set as Default Value"));
        EXPECT_EQ(lines[16], QStringLiteral("* (disabled) Repeat Last Value "));
        EXPECT_EQ(lines[17], QStringLiteral("(disabled) Always Blank"));
        EXPECT_FALSE(row(box).defavload);
        EXPECT_TRUE(row(box).defavalc.isEmpty());
        responder.clear();
    }
}

TEST_F(TextBox, MenuHasItsTwentyFourLinesAndColoursFollowTheFocus)
{
    open(txt::Type::Text);
    EXPECT_EQ(box->setupButton()->objectName(), QStringLiteral("txtValuebtn"));
    // QRect::right() is the last column inside the box, so the next free one is right() + 1. The
    // box starts at 20 and is 160 wide, which puts right() at 179 and the button at 180. The
    // button's height is 24 + 2 = 26.
    EXPECT_EQ(box->setupButton()->geometry().left(), box->geometry().right() + 1);
    EXPECT_EQ(box->setupButton()->height(), box->height() + 2);
    EXPECT_EQ(box->moveTimer()->objectName(), QStringLiteral("txtValuetmr"));
    choose(box, QString());
    const QStringList lines = responder.shownOf(QStringLiteral("menu")).last().text.split(u'\n');
    const QStringList expected = {
        "Font", "-", "* Enable", "Disable", "-", "Fore Colour(Focus Gained)", "Back Colour(Focus Gained)",
        "Fore Colour(Focus Lost)", "Back Colour(Focus Lost)", "Fore Colour(Disabled)", "Back Colour(Disabled)", "-",
        "Move", "Height/Width", "-", "Set as Default Value", "Repeat Last Value ", "Always Blank", "-", "Calculator", "-",
        "Set Looking For All (This Screen)", "Set Looking For All (This Firm)", "Set Default Setting"};
    EXPECT_EQ(lines, expected);
    // A focus-gained text colour without a focus-lost one stays after the box is left; with no
    // focus-lost background the box turns white.
    responder.reply(QStringLiteral("Fore Colour(Focus Gained)"));
    // Two replies are queued because the entry asks twice: the first picks the menu line, the
    // second answers the colour question. They are used in this order.
    responder.reply(rgbValue(200, 0, 0));
    box->openMenu();
    leave();
    // The background is made blue first, so that the white found after leaving must have been set
    // by the box and is not just what it had before.
    box->setPalette([&] { QPalette p = box->palette(); p.setColor(QPalette::Base, QColor(0, 0, 255)); return p; }());
    box->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::Base), QColor(252, 250, 167));
    EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::Text), QColor(200, 0, 0));
    leave();
    EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::Text), QColor(200, 0, 0));
    EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
    // Ctrl+F11 shows the calculator; F6 without a column opens nothing.
    QTest::keyClick(box, Qt::Key_F11, Qt::ControlModifier);
    EXPECT_EQ(responder.shownOf(QStringLiteral("calculator")).size(), 1);
    // Black cannot be stored.
    responder.reply(QStringLiteral("Back Colour(Focus Lost)"));
    responder.reply(0);
    box->openMenu();
    EXPECT_EQ(row(box).lbackclr, 0);
}

// The Setup button follows its box: into the container a layout gives the box, to every place
// the layout moves it, and hidden with a box the screen hides before it is shown.
TEST_F(TextBox, SetupButtonFollowsItsBoxThroughLayouts)
{
    // Built by hand and not with open(), because one box has to be hidden before the screen is
    // first shown and both have to pass into a layout.
    screen = std::make_unique<QDialog>();
    screen->setObjectName(QStringLiteral("vchentry"));
    auto* hidden = new txt(QStringLiteral("txtHidden"), screen.get());
    auto* moved = new txt(QStringLiteral("txtMoved"), screen.get());
    // A child hidden explicitly stays hidden when its parent is shown, so this box does not appear
    // with the screen, and its button must not either.
    hidden->hide();
    auto* page = new QWidget(screen.get());
    auto* grid = new QGridLayout(page);
    // Wide margins put the boxes well away from the corner of the page; a button still at its
    // first position would not pass the checks below.
    grid->setContentsMargins(40, 50, 40, 10);
    grid->addWidget(new QLabel(QStringLiteral("Party"), page), 0, 0);
    // Adding the box to the grid makes the page its parent in place of the screen. A button left
    // on the screen would have coordinates that no longer belong to the same parent, which is why
    // the parents are compared before the positions.
    grid->addWidget(moved, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("City"), page), 1, 0);
    grid->addWidget(hidden, 1, 1);
    auto* top = new QVBoxLayout(screen.get());
    top->addWidget(new QLabel(QStringLiteral("Heading"), screen.get()));
    top->addWidget(page);
    screen->show();
    QApplication::processEvents();
    txtbtn* b = moved->setupButton();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->parentWidget(), page);
    EXPECT_EQ(moved->parentWidget(), page);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->geometry().left(), moved->geometry().right() + 1);
    EXPECT_EQ(b->geometry().top(), moved->geometry().top() - 1);
    EXPECT_FALSE(hidden->setupButton()->isVisible());
    // Shown later, resized by hand: the button is beside it again.
    hidden->show();
    QApplication::processEvents();
    EXPECT_TRUE(hidden->setupButton()->isVisible());
    EXPECT_EQ(hidden->setupButton()->parentWidget(), page);
    // Changing the margins moves the box without a call on the box itself. The layout does its
    // work when events are processed, and the button has to follow from that alone.
    grid->setContentsMargins(10, 10, 10, 10);
    QApplication::processEvents();
    EXPECT_EQ(b->geometry().left(), moved->geometry().right() + 1);
    EXPECT_EQ(b->geometry().top(), moved->geometry().top() - 1);
    moved->hide();
    // Checked with no events processed in between: the button goes at the same moment as its box.
    EXPECT_FALSE(b->isVisible());
    // The room a layout leaves for it covers the button.
    EXPECT_GE(txtbtn::room(moved->font()), b->width());
}

TEST_F(TextBox, DesignedDisabledBoxStaysDisabledAndDefaultSettingClearsTheRules)
{
    open(txt::Type::Text, QStringLiteral("txtLocked"), true);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(row(box).objenable);
    // The button stays in view beside a disabled box, since its menu is where the box can be
    // enabled again.
    EXPECT_TRUE(box->setupButton()->isVisible());
    choose(box, QStringLiteral("Enable"));
    EXPECT_TRUE(box->isEnabled());
    // The box was enabled from the menu just before, but a screen that designs it as disabled
    // opens it disabled again.
    open(txt::Type::Text, QStringLiteral("txtLocked"), true);
    EXPECT_FALSE(box->isEnabled());
    // "Always Blank" empties at once; "Set Default Setting" enables and switches the rules off.
    box->setText(QStringLiteral("KEEP"));
    choose(box, QStringLiteral("Always Blank"));
    EXPECT_TRUE(box->text().isEmpty());
    choose(box, QStringLiteral("Set Default Setting"));
    EXPECT_TRUE(box->isEnabled());
    EXPECT_FALSE(row(box).blankval);
    box->setText(QStringLiteral("KEEP"));
    // Runs the value rules once more. With Always Blank still on, this would empty the box; KEEP
    // staying shows that the rule is off in what the box goes by, not just in the row.
    box->initsetup();
    EXPECT_EQ(box->text(), QStringLiteral("KEEP"));
}

TEST_F(TextBox, ResizeModeStopsAtItsLimitsAndEndsOnEnter)
{
    open(txt::Type::Text);
    box->resize(8, 9);
    // Choosing Height/Width does not return until the mode ends, so the keys are handed to a timer
    // beforehand and arrive while the mode is running. Without the final Enter the call to
    // choose() would not come back.
    QTimer::singleShot(0, [this] {
        for (int i = 0; i < 8; ++i) QTest::keyClick(box, Qt::Key_Left);
        for (int i = 0; i < 8; ++i) QTest::keyClick(box, Qt::Key_Up);
        QTest::keyClick(box, Qt::Key_Escape);   // does not end the mode
        // Sent after Esc to show that the mode still takes keys; the width checked below is the
        // one after this step.
        QTest::keyClick(box, Qt::Key_Right);
        QTest::keyClick(box, Qt::Key_Return);
    });
    choose(box, QStringLiteral("Height/Width"));
    // Once choose() has returned, the mode is over, the size is in the row and the box can be
    // typed in again.
    EXPECT_FALSE(box->inResizeMode());
    EXPECT_EQ(row(box).owidth, 5);
    EXPECT_EQ(row(box).oheight, 5);
    EXPECT_FALSE(box->isReadOnly());
    EXPECT_EQ(responder.shownOf(QStringLiteral("pointer")).size(), 1);
}

// ---- narration picker ----

class Narration : public TextBox {
protected:
    // Fills the four sources of the picker with known rows on top of the text box fixture. CASH is
    // both an account and an agent, and one remark occurs twice, so the tests can see whether
    // equal names are merged; the third remark is empty.
    void SetUp() override
    {
        TextBox::SetUp();
        for (const char* t : {"mas", "magt", "mnar", "tslsh"}) ok(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        ok(QStringLiteral("INSERT INTO mas (id, NAME) VALUES (1, 'ZETA TRADERS'), (2, 'CASH')"));
        ok(QStringLiteral("INSERT INTO magt (id, NAME) VALUES (5, 'CASH'), (6, 'RAMESH')"));
        ok(QStringLiteral("INSERT INTO mnar (id, NAME) VALUES (3, 'BEING GOODS SOLD')"));
        ok(QStringLiteral("INSERT INTO tslsh (uid, REMARK) VALUES (1, 'PAID BY CHEQUE'), (2, 'PAID BY CHEQUE'), (3, '')"));
        // The picker takes its column and table from these variables and returns the choice in
        // them. They outlive a test, so what an earlier one left is cleared here.
        narationVars() = NarationVars{};
    }
    // Reads one column of the picker's list in its present order. Records are numbered from 1,
    // trailing blanks are cut, and a list that is not open gives an empty result.
    static QStringList listed(const QString& field)
    {
        QStringList out;
        ResultSet* r = rs(QStringLiteral("srchlist"));
        for (int rec = 1; r && rec <= r->rowCount(); ++rec) {
            QString v = r->valueAt(rec, field).toString();
            while (v.endsWith(u' ')) v.chop(1);
            out << v;
        }
        return out;
    }
};

TEST_F(Narration, ListJoinsAccountsAgentsNarrationsAndEarlierTexts)
{
    // The column is given in small letters and the table in capitals; the names are found all the
    // same, and the query checked below carries the column as REMARK.
    narationVars().fldnm21 = QStringLiteral("remark");
    narationVars().tablenm21 = QStringLiteral("TSLSH");
    {
        naration n;
        EXPECT_TRUE(n.istrtable);
        // Two accounts, two agents, one narration and two earlier texts make seven lines in name
        // order. Equal names stay as separate lines, and the empty remark is left out.
        EXPECT_EQ(listed(QStringLiteral("name")), (QStringList{"BEING GOODS SOLD", "CASH", "CASH", "PAID BY CHEQUE", "PAID BY CHEQUE", "RAMESH", "ZETA TRADERS"}));
        QStringList ids = listed(QStringLiteral("id"));
        // Sorted before comparing, because lines with equal names, such as the two for CASH, could
        // come in either order.
        ids.sort();
        EXPECT_EQ(ids, (QStringList{"magt5", "magt6", "mas1", "mas2", "mnar3", "trn1", "trn2"}));
        EXPECT_TRUE(n.listQuery().contains(QStringLiteral("`REMARK`"))) << qPrintable(n.listQuery());
        // F6 before any choice hands back the first name.
        n.cmdSetExit();
        EXPECT_EQ(narationVars().Nar_sele, QStringLiteral("BEING GOODS SOLD"));
    }
    // A column without a table, or names the catalogue does not know, offer no earlier texts.
    struct Case { const char* field; const char* table; } cases[] = {
        {"REMARK", ""}, {"NOSUCH", "tslsh"}, {"REMARK`; DROP TABLE mas; --", "tslsh"}, {"REMARK", "tslsh`x"},
    };
    for (const Case& c : cases) {
        narationVars().fldnm21 = QString::fromLatin1(c.field);
        narationVars().tablenm21 = QString::fromLatin1(c.table);
        naration n;
        // Five lines are the accounts, agents and narrations without earlier texts, 2 + 2 + 1. The
        // picker still opens and works when the column or table cannot be used.
        EXPECT_EQ(listed(QStringLiteral("name")).size(), 5) << c.field << " " << c.table;
    }
    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'|'));
    // One of the names above carries a statement that would drop this table; both of its rows must
    // still be there.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM mas")).toInt(), 2);
    // With nothing to list, F6 hands back nothing.
    ok(QStringLiteral("DELETE FROM mas"));
    ok(QStringLiteral("DELETE FROM magt"));
    ok(QStringLiteral("DELETE FROM mnar"));
    naration empty;
    empty.cmdSetExit();
    EXPECT_TRUE(narationVars().Nar_sele.isEmpty());
}

TEST_F(Narration, AddKeepsQuotesAndBackslashesAndBlanksAddNothing)
{
    // Blanks at both ends, single and double quotes and a backslash: the blanks are to be trimmed,
    // and the rest has to reach the table unchanged.
    const QString typed = QStringLiteral("  O'REILLY \"A\" C:\\PAID  ");
    {
        naration n;
        // A line is also selected in the list, so the check on Nar_sele shows that Add hands back
        // the typed text and not the selection.
        n.srchlist()->setSeleval(QStringLiteral("mas1"));
        n.newNar()->setText(typed);
        n.cmdAddExit();
        EXPECT_EQ(n.result(), QDialog::Accepted);
    }
    EXPECT_EQ(narationVars().Nar_sele, typed.trimmed());
    // The fixture's own narration has id 3; leaving it out makes the added row the one that is
    // read.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT NAME FROM mnar WHERE id <> 3")).toString(), typed.trimmed());
    // The same text again is a second row.
    {
        naration n;
        n.newNar()->setText(typed);
        n.cmdAddExit();
    }
    // The fixture's row and two added ones.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM mnar")).toInt(), 3);
    {
        naration n;
        // Trimmed, this is nothing: no row is added, and Nar_sele, which still held the text of
        // the last add, is emptied.
        n.newNar()->setText(QStringLiteral("    "));
        n.cmdAddExit();
    }
    EXPECT_TRUE(narationVars().Nar_sele.isEmpty());
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM mnar")).toInt(), 3);
    // A failed insert says so and keeps the screen open with the text.
    {
        naration n;
        // The table is renamed after the picker has been built, since building it reads the
        // narrations, and put back right after the failed add so that later statements find it.
        ok(QStringLiteral("RENAME TABLE mnar TO mnar_away"));
        n.newNar()->setText(QStringLiteral("LOST?"));
        n.cmdAddExit();
        ok(QStringLiteral("RENAME TABLE mnar_away TO mnar"));
        EXPECT_NE(n.result(), QDialog::Accepted);
        EXPECT_EQ(n.newNar()->text(), QStringLiteral("LOST?"));
        EXPECT_TRUE(narationVars().Nar_sele.isEmpty());
        EXPECT_TRUE(responder.sawText(QStringLiteral("Unable to Add Narration")));
    }
}

TEST_F(Narration, F6InABoxPutsThePickInAndEscHandsBackNothing)
{
    open(txt::Type::Text, QStringLiteral("txtRemark"));
    box->fieldnm = QStringLiteral("REMARK");
    box->tablenm = QStringLiteral("tslsh");
    int changes = 0;
    // Compares the value on entering with the value on leaving, as a screen does to learn that its
    // user changed something.
    box->onLostevent = [&] { if (box->oldvalue.toString() != box->value().toString()) ++changes; };
    box->setFocus(Qt::TabFocusReason);
    box->setText(QStringLiteral("OLD"));
    // Esc closes the picker; the box keeps its value.
    whenModal<naration>([](naration* n) { QTest::keyClick(n->srchlist()->text1(), Qt::Key_Escape); });
    QTest::keyClick(box, Qt::Key_F6);
    EXPECT_EQ(box->text(), QStringLiteral("OLD"));
    EXPECT_EQ(narationVars().fldnm21, QStringLiteral("REMARK"));
    // A pick goes into the box; leaving it shows the screen a change.
    whenModal<naration>([](naration* n) {
        n->srchlist()->setSeleval(QStringLiteral("trn2"));
        QTest::keyClick(n->srchlist()->text1(), Qt::Key_F6);
    });
    QTest::keyClick(box, Qt::Key_F6);
    EXPECT_EQ(box->text(), QStringLiteral("PAID BY CHEQUE"));
    // The pick empties oldvalue, so that on leaving it differs from PAID BY CHEQUE and the screen
    // counts one change.
    EXPECT_TRUE(box->oldvalue.toString().isEmpty());
    // The picker had the active window; the screen is made active again and the events delivered,
    // after which naration_get is expected to be off.
    screen->activateWindow();
    QApplication::processEvents();
    EXPECT_FALSE(box->naration_get);
    leave();
    EXPECT_EQ(changes, 1);
    // A box without a column: F6 opens nothing.
    next->setFocus(Qt::TabFocusReason);
    QTest::keyClick(next, Qt::Key_F6);
    EXPECT_EQ(next->text(), QString());
}

// ---- a test entry screen (with ZAV_SCREENSHOT set, saved as a picture) ----

TEST_F(Narration, EntryScreenWithLookupsAndTextBoxes)
{
    // The lists work on local result sets, so this screen does not depend on rows in the database.
    ResultSet* parties = local::create(QStringLiteral("lkpparty"), {{QStringLiteral("name"), Kind::Text, 40}, {QStringLiteral("city"), Kind::Text, 20}, {QStringLiteral("id"), Kind::Integer}});
    const char* names[][2] = {{"AMBICA SILK MILLS", "SURAT"}, {"BALAJI FABRICS", "AHMEDABAD"}, {"GANESH TEXTILES", "SURAT"},
                              {"KRISHNA SYNTHETICS", "BHIWANDI"}, {"MAHAVIR PROCESSORS", "SURAT"}, {"RADHE PRINTS", "JETPUR"},
                              {"SHREE JI CREATION", "SURAT"}, {"VIRAT DYEING HOUSE", "PALI"}};
    // The names are already in alphabetical order and the ids run from 1, so here id, record
    // number and place in the list agree.
    for (int i = 0; i < 8; ++i)
        parties->append({{QStringLiteral("name"), QString::fromLatin1(names[i][0])}, {QStringLiteral("city"), QString::fromLatin1(names[i][1])}, {QStringLiteral("id"), i + 1}});
    ResultSet* agents = local::create(QStringLiteral("lkpagent"), {{QStringLiteral("name"), Kind::Text, 40}, {QStringLiteral("id"), Kind::Integer}});
    // The id is worked out before the row is added, so the three agents get 1, 2 and 3.
    for (const char* a : {"DIRECT", "MUKESH SHAH", "RAJU AGENCIES"}) agents->append({{QStringLiteral("name"), QString::fromLatin1(a)}, {QStringLiteral("id"), agents->rowCount() + 1}});

    QDialog s;
    s.setObjectName(QStringLiteral("vchentry"));
    s.setWindowTitle(QStringLiteral("Sales Invoice"));
    s.resize(720, 420);
    auto caption = [&](const char* name, const char* text, int x, int y) {
        auto* l = new QLabel(QString::fromLatin1(text), &s);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(x, y, 90, 22);
    };
    caption("lblBill", "Bill No", 20, 20);
    auto* bill = new txt(QStringLiteral("txtBill"), &s);
    bill->setGeometry(110, 20, 120, 24);
    bill->setText(QStringLiteral("S/1045"));
    caption("lblDate", "Date", 320, 20);
    auto* date = new txt(QStringLiteral("txtDate"), &s, txt::Type::Date);
    date->setGeometry(400, 20, 110, 24);
    date->setValue(QDate(2024, 9, 14));
    // Sets up a lookup list. The got size is used with the focus and the lost size without it, so
    // the list opens from a height of 24 to 190.
    auto makeList = [&](const char* name, const char* alias, int x, int y, int cols, const char* widths) {
        auto* d = new dropdownlst(QString::fromLatin1(name), &s);
        d->setGeometry(x, y, 300, 24);
        d->ialias = QString::fromLatin1(alias);
        d->codevalue = QStringLiteral("id");
        d->iorder = QStringLiteral("name");
        d->codesele = true;
        d->getwidth = 300;
        d->getheight = 190;
        d->lostwidth = 300;
        d->lostheight = 24;
        // Captures by value, as the procedure can run after makeList has returned. The two
        // character pointers stay valid because the callers pass string literals.
        d->onInitproc = [d, alias, cols, widths] {
            d->source = QString::fromLatin1(alias);
            d->cols = cols;
            d->colwidth = QString::fromLatin1(widths);
            d->setSourcetype(2);
        };
        return d;
    };
    caption("lblParty", "Party", 20, 60);
    dropdownlst* party = makeList("lstParty", "lkpparty", 110, 60, 2, "190,90");
    caption("lblAgent", "Agent", 20, 100);
    makeList("lstAgent", "lkpagent", 110, 100, 1, "");
    caption("lblAmt", "Amount", 20, 300);
    auto* amt = new txt(QStringLiteral("txtAmt"), &s, txt::Type::Number);
    amt->setGeometry(110, 300, 120, 24);
    amt->setValue(QVariant::fromValue(Decimal::fromString(u"48250.5")));
    caption("lblRemark", "Remark", 20, 340);
    auto* remark = new txt(QStringLiteral("txtRemark"), &s);
    remark->setGeometry(110, 340, 400, 24);
    remark->fieldnm = QStringLiteral("REMARK");
    remark->setText(QStringLiteral("BEING GOODS SOLD"));
    s.show();
    s.activateWindow();
    QApplication::processEvents();
    // Starts on GANESH TEXTILES, id 3, so that the typed letter has to move the list to another
    // record.
    party->setSeleval(3);
    party->text1()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(party->text1(), 'm');
    QApplication::processEvents();
    EXPECT_TRUE(party->isOpen());
    // MAHAVIR PROCESSORS is the first party with M and the fifth record. The key was a small m;
    // the search text shows it as a capital.
    EXPECT_EQ(party->currentRecord(), 5);
    EXPECT_EQ(party->text1()->text(), QStringLiteral("M"));
    const QString out = qEnvironmentVariable("ZAV_SCREENSHOT");
    // The picture is an extra: without the variable the test still makes the checks above. The
    // short wait lets the screen finish drawing before it is grabbed.
    if (!out.isEmpty()) {
        QTest::qWait(300);
        EXPECT_TRUE(s.grab().save(out));
    }
}

} // namespace
