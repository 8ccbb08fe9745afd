// Label and button driven through their menus, with the scripted responder answering the
// menu, the choosers and the caption box.
#include "appearance.h"
#include "csetup.h"
#include "lbl.h"
#include "msg.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include "testdb.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test runs against a fresh appearance store in its own temporary folder, with a shown screen
// named "mastest" holding the two labels. Nothing waits for a person: answers are queued in the
// responder, a menu entry is run on a label, and the outcome is checked in three places, namely
// the widget, the stored row and the responder's record of what was shown.
class Label : public ::testing::Test {
protected:
    // The store has to exist before the screen is built, because the labels' rows go into it: the
    // first test counts two of them without having saved anything itself.
    void SetUp() override
    {
        msg::setResponder(&responder);
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        screen = makeScreen(QStringLiteral("mastest"));
        label = screen->findChild<lbl*>(QStringLiteral("lblParty"));
    }
    // The screens go first, while the store is still open, and the responder is unhooked last,
    // before the member it points to is destroyed. Closing the store here also comes before the
    // temporary folder is removed with the fixture.
    void TearDown() override
    {
        screen.reset();
        other.reset();
        csetupClose();
        msg::setResponder(nullptr);
    }
    // A screen with a page holding two labels; `disabledParty` designs the first disabled.
    static std::unique_ptr<QDialog> makeScreen(const QString& name, bool disabledParty = false)
    {
        auto d = std::make_unique<QDialog>();
        d->setObjectName(name);
        d->resize(400, 300);
        // The dialog owns the page and the page owns the labels, so releasing the dialog frees
        // them all. The page's name becomes the middle part of a label's stored hierarchy, as in
        // MASTEST.PGF.LBLPARTY.
        auto* page = new QWidget(d.get());
        page->setObjectName(QStringLiteral("pgf"));
        page->setGeometry(0, 0, 400, 300);
        auto* a = new lbl(QStringLiteral("lblParty"), page, QStringLiteral("Party"));
        a->setGeometry(20, 30, 120, 20);
        // The state is set before show(), so the label is already disabled when the screen first
        // appears, as it would be by design.
        if (disabledParty) a->setEnabled(false);
        auto* b = new lbl(QStringLiteral("lblCity"), page, QStringLiteral("City"));
        b->setGeometry(20, 60, 120, 20);
        d->show();
        return d;
    }
    // Reads the row from the store on each call, so a test sees what was really saved and not
    // merely what the label displays.
    ObjDim row(lbl* l) const { return objload(appearanceKey(l), QStringLiteral("lbl")); }
    // Runs one menu entry as a user would: the menu answers `entry`, then the replies follow.
    void choose(lbl* l, const QString& entry, std::initializer_list<QVariant> replies = {})
    {
        // The replies are queued before the menu opens, because menu and choosers take their
        // answers during openMenu(). The order matters: the entry first, then what its box or
        // chooser returns. An empty entry leaves the menu without a choice.
        responder.reply(entry);
        for (const QVariant& v : replies) responder.reply(v);
        l->openMenu();
    }

    QTemporaryDir dir;
    msg::Responder responder;
    std::unique_ptr<QDialog> screen, other;
    // Belongs to the screen and dangles as soon as `screen` is reset or assigned anew. A test that
    // reopens the screen must look the label up again before using it.
    lbl* label = nullptr;
};

TEST_F(Label, KeyComesFromTheScreenAndContainerNames)
{
    const ObjKey k = appearanceKey(label);
    EXPECT_EQ(k.objnm, QStringLiteral("LBLPARTY"));
    EXPECT_EQ(k.scxfile, QStringLiteral("MASTEST"));
    EXPECT_EQ(k.objhrcy, QStringLiteral("MASTEST.PGF.LBLPARTY"));
    // One row for each of the two labels; the page and the dialog add none.
    EXPECT_EQ(csetupRowCount(), 2);
    EXPECT_EQ(row(label).classnm, QStringLiteral("lbl"));
}

TEST_F(Label, MenuListsItsEntriesWithTheBorderTick)
{
    choose(label, QString());
    ASSERT_EQ(responder.shownOf(QStringLiteral("menu")).size(), 1);
    EXPECT_EQ(responder.shownOf(QStringLiteral("menu"))[0].text,
              QStringLiteral("Font\nCaption\n-\nFore Colour\nBack Colour\nBorder\n-\nMove\n-\nCalculator\n-\n"
                             "Set Looking For All (This Screen)\nSet Looking For All (This Firm)\nSet Default Setting"));
    choose(label, QStringLiteral("Border"));
    // The menu's text is recorded as it opens, before the entry runs, so the tick set by the
    // previous choice can only be seen by opening the menu once more.
    choose(label, QString());
    EXPECT_TRUE(responder.shownOf(QStringLiteral("menu")).last().text.contains(QStringLiteral("\n* Border\n")));
}

TEST_F(Label, CaptionIsStoredCutTo40AndShownAfterReopening)
{
    const QString longText = QStringLiteral("  Name of the party as printed on the invoice  ");
    choose(label, QStringLiteral("Caption"), {longText});
    ASSERT_EQ(responder.shownOf(QStringLiteral("text")).size(), 1);
    EXPECT_EQ(responder.shownOf(QStringLiteral("text"))[0].title, QStringLiteral("Caption"));
    EXPECT_EQ(responder.shownOf(QStringLiteral("text"))[0].text, QStringLiteral("Party"));
    // Trimming comes before cutting: the text without its outer blanks has 43 characters, and the
    // first 40 end in "invo". Cutting first would let the two leading blanks use up part of the
    // 40.
    const QString cut = longText.trimmed().left(40);
    EXPECT_EQ(row(label).captiono, cut);
    EXPECT_EQ(label->text(), cut);

    // The new screen is built completely before the old one is destroyed by the assignment, and
    // from here `label` is no longer valid.
    screen = makeScreen(QStringLiteral("mastest"));
    EXPECT_EQ(screen->findChild<lbl*>(QStringLiteral("lblParty"))->text(), cut);
    // Another screen's label of the same name keeps its own caption.
    other = makeScreen(QStringLiteral("invshow"));
    EXPECT_EQ(other->findChild<lbl*>(QStringLiteral("lblParty"))->text(), QStringLiteral("Party"));
}

TEST_F(Label, EscInTheCaptionBoxStoresThePresentCaption)
{
    choose(label, QStringLiteral("Caption"));   // no reply: the box is left with Esc
    EXPECT_EQ(label->text(), QStringLiteral("Party"));
    EXPECT_EQ(row(label).captiono, QStringLiteral("Party"));
}

TEST_F(Label, AnEmptiedCaptionBlanksTheLabelButKeepsTheStoredOne)
{
    choose(label, QStringLiteral("Caption"), {QStringLiteral("Supplier")});
    // Blanks alone count as an emptied caption. Only the label on the open screen goes blank; the
    // row keeps "Supplier", which is why the reopened screen shows it again.
    choose(label, QStringLiteral("Caption"), {QStringLiteral("   ")});
    EXPECT_TRUE(label->text().isEmpty());
    EXPECT_EQ(row(label).captiono, QStringLiteral("Supplier"));
    screen = makeScreen(QStringLiteral("mastest"));
    EXPECT_EQ(screen->findChild<lbl*>(QStringLiteral("lblParty"))->text(), QStringLiteral("Supplier"));
}

TEST_F(Label, ColourCancelOrBlackChangesNothingAndAChosenColourShowsAtOnce)
{
    const QPalette before = label->palette();
    // A reply of -1 stands for a cancelled chooser and 0 for black. As 0 in the row also means
    // that no colour is stored, choosing black cannot be told from having none.
    choose(label, QStringLiteral("Fore Colour"), {-1});
    choose(label, QStringLiteral("Back Colour"), {0});
    EXPECT_EQ(row(label).gforeclr, 0);
    EXPECT_EQ(row(label).gbackclr, 0);
    EXPECT_EQ(label->palette().color(QPalette::Window), before.color(QPalette::Window));
    EXPECT_FALSE(label->autoFillBackground());
    // With no colour stored the back colour chooser starts on pale yellow, the fore colour one
    // on the label's present text colour.
    const auto colours = responder.shownOf(QStringLiteral("colour"));
    ASSERT_EQ(colours.size(), 2);
    // The record follows the order of the calls, so the first entry is the fore colour chooser and
    // the second the back colour one. The palette copied at the start gives the expected text
    // colour.
    EXPECT_EQ(colours[0].text, QString::number(colourValue(before.color(QPalette::WindowText))));
    EXPECT_EQ(colours[1].text, QString::number(rgbValue(252, 250, 167)));

    // The entry is given in small letters with a trailing blank on purpose: menu entries are
    // matched regardless of both.
    choose(label, QStringLiteral("back colour "), {rgbValue(10, 20, 30)});
    EXPECT_EQ(row(label).gbackclr, rgbValue(10, 20, 30));
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(10, 20, 30));
    EXPECT_TRUE(label->autoFillBackground());
    // Now that a colour is stored, the chooser starts on it instead of the pale yellow, and
    // cancelling leaves the row as it was.
    choose(label, QStringLiteral("Back Colour"), {-1});
    EXPECT_EQ(responder.shownOf(QStringLiteral("colour")).last().text, QString::number(rgbValue(10, 20, 30)));
    EXPECT_EQ(row(label).gbackclr, rgbValue(10, 20, 30));
}

TEST_F(Label, BorderSwitchedTwiceLeavesTheLabelAsItWas)
{
    // The frame style combines shape and shadow, so comparing it at the end shows that the second
    // switch restores both, not just the missing box.
    const int style = label->frameStyle();
    choose(label, QStringLiteral("Border"));
    EXPECT_TRUE(row(label).border);
    EXPECT_EQ(label->frameShape(), QFrame::Box);
    choose(label, QStringLiteral("Border"));
    EXPECT_FALSE(row(label).border);
    EXPECT_EQ(label->frameStyle(), style);
}

TEST_F(Label, FontChooserStartsOnTheStoredFontAndItsAnswerIsApplied)
{
    choose(label, QStringLiteral("Font"), {QStringLiteral("Liberation Serif,14,BI")});
    EXPECT_EQ(row(label).fontnm, QStringLiteral("Liberation Serif,14,BI"));
    EXPECT_EQ(label->font().family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(label->font().pointSize(), 14);
    EXPECT_TRUE(label->font().bold());
    EXPECT_TRUE(label->font().italic());

    // The row is changed behind the label's back, which still shows the 14 point serif font. The
    // chooser must therefore start from the store, and it offers 9 for a stored size of 0.
    // Cancelling writes nothing, so the 0 stays in the row.
    ObjDim d = row(label);
    d.fontnm = QStringLiteral("Liberation Sans,0,N");
    objsave(appearanceKey(label), d);
    choose(label, QStringLiteral("Font"));   // cancelled
    EXPECT_EQ(responder.shownOf(QStringLiteral("font")).last().text, QStringLiteral("Liberation Sans,9,N"));
    EXPECT_EQ(row(label).fontnm, QStringLiteral("Liberation Sans,0,N"));
}

TEST_F(Label, ADesignedDisabledLabelMovesAndStaysDisabled)
{
    // SetUp has already shown a screen of this name with the label enabled; after this one is
    // shown, the row must say disabled.
    screen = makeScreen(QStringLiteral("mastest"), true);
    label = screen->findChild<lbl*>(QStringLiteral("lblParty"));
    EXPECT_FALSE(label->isEnabled());
    EXPECT_FALSE(row(label).objenable);

    // Menus open on a right-click; a disabled label is reached through its screen's code here.
    label->menuAction(QStringLiteral("Move"));
    // Qt delivers no mouse input to a disabled widget, so the label has to be enabled for as long
    // as the move lasts.
    EXPECT_TRUE(label->isEnabled());
    EXPECT_TRUE(label->moveevnt());
    ASSERT_EQ(responder.shownOf(QStringLiteral("pointer")).size(), 1);
    EXPECT_EQ(responder.shownOf(QStringLiteral("pointer"))[0].text, QStringLiteral("2,2"));

    // The label follows the pointer, which stays just inside its top left corner.
    QWidget* page = label->parentWidget();
    const QPoint target(150, 120);
    const QPoint global = page->mapToGlobal(target);
    // No button is held in this event: the label follows the bare pointer rather than a drag. The
    // local position is derived from the global one so that both name the same spot.
    QMouseEvent move(QEvent::MouseMove, label->mapFromGlobal(QPointF(global)), QPointF(global), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    // The pointer is kept one pixel inside the corner, so for a pointer at 150,120 the label
    // stands at 149,119.
    EXPECT_EQ(label->pos(), target - QPoint(1, 1));

    // The click ends the move, puts the label back to disabled and saves its place. It falls on
    // 1,1 within the label, exactly where the pointer already is, so the label does not shift
    // again.
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_FALSE(label->isMoving());
    EXPECT_FALSE(label->isEnabled());
    EXPECT_FALSE(label->moveevnt());
    ObjDim d = row(label);
    EXPECT_FALSE(d.objenable);
    EXPECT_EQ(d.leftpos, 149);
    EXPECT_EQ(d.toppos, 119);

    // Reopened, the label stands in its designed place.
    screen = makeScreen(QStringLiteral("mastest"), true);
    EXPECT_EQ(screen->findChild<lbl*>(QStringLiteral("lblParty"))->pos(), QPoint(20, 30));
}

TEST_F(Label, DefaultSettingEnablesAndRemovesTheBorderAtOnce)
{
    // Writing the row alone does not touch the widget; initsetup() then applies it, which disables
    // the label before the reset is tried.
    ObjDim d = row(label);
    d.objenable = false;
    d.border = true;
    d.gbackclr = rgbValue(200, 0, 0);
    objsave(appearanceKey(label), d);
    label->initsetup();
    EXPECT_FALSE(label->isEnabled());
    label->menuAction(QStringLiteral("Set Default Setting"));
    EXPECT_TRUE(label->isEnabled());
    EXPECT_EQ(label->frameShape(), QFrame::NoFrame);
    // The colour stays until the screen opens again.
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(200, 0, 0));
    // The reset clears the stored colour although the open label still shows it. The row count
    // stays at two, so the reset leaves no row missing and adds none.
    EXPECT_EQ(row(label).gbackclr, 0);
    EXPECT_EQ(csetupRowCount(), 2);
}

TEST_F(Label, SetLookingForAllThisScreenShowsOnTheOtherLabelsAtOnce)
{
    // The second screen is opened beforehand, so that the check after "This Screen" can prove it
    // was left alone.
    other = makeScreen(QStringLiteral("invshow"));
    choose(label, QStringLiteral("Back Colour"), {rgbValue(0, 128, 0)});
    choose(label, QStringLiteral("Set Looking For All (This Screen)"));
    lbl* city = screen->findChild<lbl*>(QStringLiteral("lblCity"));
    EXPECT_EQ(city->palette().color(QPalette::Window), QColor(0, 128, 0));
    EXPECT_NE(other->findChild<lbl*>(QStringLiteral("lblCity"))->palette().color(QPalette::Window), QColor(0, 128, 0));
    choose(label, QStringLiteral("Set Looking For All (This Firm)"));
    // The refresh makes the already open second screen take up the values now stored for the firm
    // before its colour is compared.
    refreshScreen(other.get());
    EXPECT_EQ(other->findChild<lbl*>(QStringLiteral("lblCity"))->palette().color(QPalette::Window), QColor(0, 128, 0));
}

TEST_F(Label, CalculatorOpensInsideTheScreen)
{
    choose(label, QStringLiteral("Calculator"));
    ASSERT_EQ(responder.shownOf(QStringLiteral("calculator")).size(), 1);
    // The title recorded for the calculator is the object name of the screen it opened in.
    EXPECT_EQ(responder.shownOf(QStringLiteral("calculator"))[0].title, QStringLiteral("mastest"));
}

TEST_F(Label, HoverSwitchesBoldAndUnderline)
{
    EXPECT_FALSE(label->font().bold());
    // The events are sent straight to the label, so the test does not depend on where the real
    // pointer is. sendEvent() returns only after the label has handled them, and the font can be
    // checked at once.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), label->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(label, &enter);
    EXPECT_TRUE(label->font().bold());
    EXPECT_TRUE(label->font().underline());
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    EXPECT_FALSE(label->font().bold());
    EXPECT_FALSE(label->font().underline());
}

TEST(Button, EnterPressesIt)
{
    QDialog d;
    d.setObjectName(QStringLiteral("scr"));
    auto* b = new btn(QStringLiteral("cmdOk"), &d, QStringLiteral("Ok"));
    d.show();
    int clicks = 0;
    QObject::connect(b, &QPushButton::clicked, [&] { ++clicks; });
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Return);
    // Gives a click delivered later through the event loop time to arrive; a second, unwanted one
    // would be counted as well.
    QTest::qWait(200);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
    // Without a caption of its own a button reads "Button".
    EXPECT_EQ(btn(QStringLiteral("x")).text(), QStringLiteral("Button"));
}

// Enter presses whichever push button has the focus, also a plain one that is no default button
// (the sales entry's Save was one: only Space or the mouse pressed it).
TEST(Button, EnterPressesTheFocusedButtonOfAnyScreen)
{
    QDialog d;
    d.setObjectName(QStringLiteral("scr"));
    auto* lay = new QVBoxLayout(&d);
    auto* ours = new btn(QStringLiteral("cmdOk"), &d, QStringLiteral("Ok"));
    auto* plain = new QPushButton(QStringLiteral("Plain"), &d);
    // With auto default off, Qt does not make this button the dialog's default when it has the
    // focus, so an Enter left to QDialog would not press it.
    plain->setAutoDefault(false);
    auto* off = new QPushButton(QStringLiteral("Off"), &d);
    off->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(ours), static_cast<QWidget*>(plain), static_cast<QWidget*>(off)}) lay->addWidget(w);
    d.show();
    QStringList pressed;
    // The disabled button is connected too, so a press that strayed to it would show up in the
    // list.
    for (QPushButton* b : {static_cast<QPushButton*>(ours), plain, off})
        QObject::connect(b, &QPushButton::clicked, [&pressed, b] { pressed << b->text(); });
    for (QPushButton* b : {static_cast<QPushButton*>(ours), plain}) {
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Return);
        // Return and the keypad's Enter are different key codes in Qt, so both are tried on each
        // button.
        QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
    }
    // A held Enter presses once; Ctrl+Enter is no press.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    // The event is marked as an auto-repeat, which is how a held key reports itself after its
    // first press.
    QApplication::sendEvent(plain, &held);
    QTest::keyClick(plain, Qt::Key_Return, Qt::ControlModifier);
    // Two buttons with two keys each make four presses, in the order of the loop. The repeat and
    // Ctrl+Enter would have added a third "Plain".
    EXPECT_EQ(pressed, (QStringList{QStringLiteral("Ok"), QStringLiteral("Ok"), QStringLiteral("Plain"), QStringLiteral("Plain")}));
}

// Enter goes on from a closed combo box and from a toggle of a group, which it presses once, to
// the next control past the group; reached by Enter, the group stands on its chosen toggle, so
// that going through keeps the choice. A push button is still pressed where it stands, and an
// open list takes Enter for its row.
TEST(Button, EnterGoesOnFromAComboBoxAndAToggle)
{
    QDialog d;
    d.setObjectName(QStringLiteral("scr"));
    auto* lay = new QVBoxLayout(&d);
    auto* combo = new QComboBox(&d);
    combo->setObjectName(QStringLiteral("combo"));
    combo->addItems({QStringLiteral("Trading"), QStringLiteral("Profit & Loss"), QStringLiteral("Balance Sheet")});
    lay->addWidget(combo);
    // A button group is exclusive by default, so choosing one toggle releases the others and
    // checkedId() names the single chosen one by its number from 1 to 3.
    auto* group = new QButtonGroup(&d);
    for (int i = 1; i <= 3; ++i) {
        auto* t = new btn(QStringLiteral("fil%1").arg(i), &d, QStringLiteral("Filter %1").arg(i));
        t->setCheckable(true);
        group->addButton(t, i);
        lay->addWidget(t);
    }
    group->button(2)->setChecked(true);
    auto* go = new btn(QStringLiteral("cmdshow"), &d, QStringLiteral("Show"));
    lay->addWidget(go);
    d.show();
    // QApplication::focusWidget() is null while no window of the program is active, and the loop
    // below relies on it.
    QApplication::setActiveWindow(&d);
    int shows = 0;
    QObject::connect(go, &QPushButton::clicked, [&] { ++shows; });
    const auto named = [&d](const char* name) { return d.findChild<QWidget*>(QLatin1String(name)); };

    // One step of the walk: where the focus is put and for what reason, then where Enter must
    // lead, which toggle is chosen and how often Show has been pressed so far.
    struct Case {
        const char* from;
        Qt::FocusReason reached;
        const char* focusAfter;
        int chosen;
        int shows;
    };
    // The steps share one dialog and build on each other, so their order matters. Pressing Enter
    // on the third toggle moves the choice from 2 to 3, and the last step still expects 3 along
    // with the first press of Show.
    const Case cases[] = {
        {"combo", Qt::TabFocusReason, "fil2", 2, 0},     // on to the group's chosen toggle
        {"fil2", Qt::TabFocusReason, "cmdshow", 2, 0},   // past the group, the choice kept
        {"fil3", Qt::MouseFocusReason, "cmdshow", 3, 0}, // the toggle the clerk went to is chosen
        {"cmdshow", Qt::TabFocusReason, "cmdshow", 3, 1},
    };
    for (const Case& c : cases) {
        named(c.from)->setFocus(c.reached);
        // The key goes to the widget that really holds the focus, not to the one named in the
        // step, so a focus redirected within the group is followed as it would be for a user.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), named(c.focusAfter)) << c.from << " went to " << qPrintable(QApplication::focusWidget()->objectName());
        EXPECT_EQ(group->checkedId(), c.chosen) << c.from;
        EXPECT_EQ(shows, c.shows) << c.from;
        // Enter on the closed box must only pass on; its first row stays chosen throughout.
        EXPECT_EQ(combo->currentIndex(), 0) << c.from;
    }

    // An open list: Enter takes the row and the focus stays in the box.
    combo->setFocus(Qt::TabFocusReason);
    combo->showPopup();
    ASSERT_TRUE(combo->view()->isVisible());
    // This only highlights the third row in the list; the box itself changes to index 2 when Enter
    // accepts it.
    combo->view()->setCurrentIndex(combo->model()->index(2, 0));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_FALSE(combo->view()->isVisible());
    // Asks the dialog for its own focus widget, which holds even if closing the list has left no
    // window active.
    EXPECT_EQ(d.focusWidget(), combo);
}

// The standard buttons carry their access keys: Alt with the letter presses the button, even from
// a text box, which then takes no letter.
TEST(Button, StandardCaptionsTakeTheirAccessKeys)
{
    // Only whole captions are recognised: "Saves" and "Continure" come back unchanged. A caption
    // that already has its mark is not marked twice, and Exit uses its x, leaving E to Edit.
    const std::pair<const char*, const char*> cases[] = {
        {"Add (F2)", "&Add (F2)"}, {"Edit (F3)", "&Edit (F3)"}, {"Del (F4)", "&Del (F4)"}, {"Save", "&Save"},
        {"Exit", "E&xit"}, {"User Detail", "&User Detail"}, {"E&xit", "E&xit"}, {"Continure", "Continure"}, {"Saves", "Saves"},
    };
    for (const auto& [caption, shown] : cases) EXPECT_EQ(btn::withAccessKey(QLatin1String(caption)), QLatin1String(shown)) << caption;

    QDialog d;
    d.setObjectName(QStringLiteral("scr"));
    auto* lay = new QVBoxLayout(&d);
    auto* box = new QLineEdit(&d);
    auto* save = new btn(QStringLiteral("cmdsave"), &d, QStringLiteral("Save"));
    lay->addWidget(box);
    lay->addWidget(save);
    d.show();
    d.activateWindow();
    // Qt triggers access keys only in the active window, so going on without it would fail for the
    // wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    int saves = 0;
    QObject::connect(save, &QPushButton::clicked, [&] { ++saves; });
    box->setFocus();
    // The key is sent to the text box, not to the button, so it can reach Save only as an access
    // key.
    QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
    // Qt presses a button through its access key with a short animation and emits the click
    // afterwards, hence the wait of up to a second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return saves == 1; }, 1000));
    EXPECT_EQ(box->text(), QString());
}

} // namespace
