// The outstanding options: the defaults of each side, the checks on leaving the limit boxes,
// the values handed over and the report screen each choice opens.
#include "context.h"
#include "dates.h"
#include "dispatch.h"
#include "duelist.h"
#include "handover.h"
#include "lbl.h"
#include "registry.h"
#include "screens.h"
#include "testdb.h"
#include "txt.h"
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QButtonGroup>
#include <QCheckBox>
#include <QTest>
#include <QTimer>

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// Each test starts from freshly registered screens, cleared settings, business type 1 and a fixed
// day. open() builds the form for one side, and leave() plays a user moving from one box to the
// next. Tests that need another business type or setting change it themselves.
class Duelist : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        clearScreens();
        registerDuelistScreens();
        clearSettings();
        ctx().busstype = 1;
        // The day is pinned because the form's two dates start on today: the first test expects
        // 31/03/2025 in both date1 and partdate1.
        setToday(QDate(2025, 3, 31));
    }
    void TearDown() override
    {
        // A null date takes the place of the pinned day, so 31/03/2025 does not carry over into
        // later tests.
        setToday(QDate());
        clearScreens();
        DbTest::TearDown();
    }
    // makeScreen receives only a module name, so the side has to be in handover().rcvbl21 before
    // the form is made. release() passes the ownership from the QDialog pointer to the typed one,
    // and the caller's unique_ptr deletes the form at the end of its scope.
    std::unique_ptr<duelist> open(bool receivables)
    {
        handover().rcvbl21 = receivables;
        std::unique_ptr<QDialog> d = makeScreen(Q("forms\\accr\\duelist"));
        auto* s = dynamic_cast<duelist*>(d.release());
        EXPECT_NE(s, nullptr);
        return std::unique_ptr<duelist>(s);
    }
    // Leaves `from` for `to` as a user's Tab would.
    void leave(duelist* s, txt* from, txt* to)
    {
        // Focus events need a shown and active window. The first processEvents() lets `from`
        // really take the focus before it loses it, and the 20 ms at the end run whatever was
        // posted by the move, such as a message or the focus put back, before the caller looks at
        // hasFocus().
        s->show();
        QApplication::setActiveWindow(s);
        from->setFocus();
        QApplication::processEvents();
        to->setFocus();
        QTest::qWait(20);
    }
};

TEST_F(Duelist, EachSideOpensOnItsOwnDefaults)
{
    struct Case {
        bool rcvbl, seqNo;
        const char* title;
        const char* filter;
        int style;
    };
    // The third row differs from the first only in OSACCSEQNO, so Group Wise and style 5 come from
    // that setting and not from the side.
    const Case cases[] = {{false, false, "Payable Dues", "Party Wise", 1},
                          {true, false, "Receiveable Dues", "Agent Wise", 1},
                          {false, true, "Payable Dues", "Group Wise", 5}};
    for (const Case& c : cases) {
        // The setting is stored before open(), since the choices are read from the untouched form
        // straight after it is made.
        setSetting(Q("OSACCSEQNO"), SettingValue::yesNo(c.seqNo));
        auto s = open(c.rcvbl);
        EXPECT_EQ(s->windowTitle(), Q("Outstanding"));
        EXPECT_EQ(s->titleLabel()->text(), Q(c.title));
        EXPECT_EQ(s->filterGroup()->checkedButton()->text(), Q(c.filter));
        EXPECT_EQ(s->styleGroup()->checkedId(), c.style);
        const DueOptions o = s->options();
        EXPECT_EQ(o.rcvbl, c.rcvbl);
        EXPECT_EQ(o.date1, QDate(2025, 3, 31));
        EXPECT_EQ(o.partdate1, QDate(2025, 3, 31));
        // The three ageing limits and the days of the year are compared as one tuple, so a failure
        // shows the four values together.
        EXPECT_EQ(std::tuple(o.ag11, o.ag22, o.ag33, o.ndyear1), std::tuple(60, 90, 120, 365));
    }
}

TEST_F(Duelist, LimitChecksKeepTheFocusUntilTheValueIsRight)
{
    auto s = open(false);
    txt *ag1 = s->box(Q("txtag1")), *ag2 = s->box(Q("txtag2")), *ag3 = s->box(Q("txtag3")),
        *year = s->box(Q("txtndyear"));
    // The first limit still stands at its default of 60, so 50 in the second is too low, and the
    // message names that 60.
    ag2->setValue(QVariant::fromValue(Decimal(50)));
    leave(s.get(), ag2, ag3);
    // Comparing the whole list also proves that the check spoke once: a second message, raised
    // while the focus goes back, would fail here.
    EXPECT_EQ(responder.texts(), QStringList{Q("Greater than 60 value required")});
    EXPECT_EQ(responder.shown().last().title, Q("ZAV:Error"));
    EXPECT_TRUE(ag2->hasFocus());

    responder.clear();
    // ag2 has to be put right first. leave() begins by moving the focus from ag2 to the year box,
    // which runs ag2's check again; with 50 still in it that message would come before the one
    // about the year.
    ag2->setValue(QVariant::fromValue(Decimal(90)));
    // 300 days lie below the minimum of 360; the default of 365 passes, as the last part of the
    // test shows.
    year->setValue(QVariant::fromValue(Decimal(300)));
    leave(s.get(), year, ag1);
    EXPECT_EQ(responder.texts(), QStringList{Q("Enter Min 360 days in Year")});
    EXPECT_EQ(responder.shown().last().title, Q("ZAV:Error"));
    EXPECT_TRUE(year->hasFocus());

    // The first limit has no check: raised to 100 it is handed over with the others unchanged.
    responder.clear();
    year->setValue(QVariant::fromValue(Decimal(365)));
    leave(s.get(), year, ag1);
    // 100 is now above the second limit of 90. Only the first box is left in this step, so the
    // second box's check does not run and no message comes.
    ag1->setValue(QVariant::fromValue(Decimal(100)));
    leave(s.get(), ag1, s->box(Q("txtabdue")));
    EXPECT_TRUE(responder.texts().isEmpty());
    const DueOptions o = s->options();
    EXPECT_EQ(std::tuple(o.ag11, o.ag22, o.ag33), std::tuple(100, 90, 120));
    s->hide();
}

// The two groups of choices are passed by the keyboard a group a press: Enter from the first
// choice reaches Show in two, Tab as well, keeping the choices; arrows move inside a group and
// Enter takes the toggle moved to. The toggle with the focus shows it.
TEST_F(Duelist, ChoiceGroupsPassInOnePressAndShowTheFocus)
{
    int shown = 0;
    // The factory counts its calls and returns no dialog, so pressing Show can be counted without
    // a report screen opening over the form.
    registerScreen(Q("forms\\accr\\dueshow3"), [&]() -> std::unique_ptr<QDialog> {
        ++shown;
        return nullptr;
    });
    auto s = open(true);
    s->show();
    QApplication::setActiveWindow(s.get());
    // QApplication::focusWidget() is null while no window of the program is active, so the key
    // presses below must wait for the activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
    QAbstractButton* agentWise = s->filterGroup()->checkedButton();
    QAbstractButton* style1 = s->styleGroup()->button(1);
    QWidget* show = s->findChild<QWidget*>(Q("cmdshow"));
    ASSERT_TRUE(agentWise && style1 && show);
    // Names the focused widget in failure messages. The focus may be nowhere, hence "none" instead
    // of reading a null pointer.
    const auto focused = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : Q("none"); };

    // A choice with the focus looks other than the same choice without it.
    style1->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // The same button is grabbed twice with the same choice made, so a difference between the two
    // images can come only from the focus.
    const QImage withFocus = style1->grab().toImage();
    agentWise->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_NE(style1->grab().toImage(), withFocus);

    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        agentWise->setFocus(Qt::TabFocusReason);
        // Each key goes to the widget that has the focus at that moment, as a real key press
        // would. The first press moves from the filters to the styles, the second from the styles
        // to Show.
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(QApplication::focusWidget(), style1) << focused().toStdString();
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(QApplication::focusWidget(), show) << focused().toStdString();
        EXPECT_EQ(s->filterGroup()->checkedId(), 2);
        EXPECT_EQ(s->styleGroup()->checkedId(), 1);
        // Enter that arrives on Show must not also press it, so the counter is still 0 after both
        // rounds.
        EXPECT_EQ(shown, 0);
    }
    // Back from Show to the chosen style in one press.
    QTest::keyClick(show, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), style1) << focused().toStdString();

    // Arrows inside the styles (four a row), then Enter takes Style 6 and goes on to Show, which
    // Enter presses.
    QTest::keyClick(style1, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), s->styleGroup()->button(2)) << focused().toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), s->styleGroup()->button(6)) << focused().toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(s->styleGroup()->checkedId(), 6);
    EXPECT_EQ(QApplication::focusWidget(), show) << focused().toStdString();
    // Style 6 leads to this module with or without the mix tick, as two rows of the table in
    // ShowHandsOverAndOpensTheScreenOfItsRule show. The counter stood at 0 until now, so 1 means a
    // single opening.
    registerScreen(Q("forms\\accr\\dueshow3-mix-out_qlt"), [&]() -> std::unique_ptr<QDialog> {
        ++shown;
        return nullptr;
    });
    QTest::keyClick(show, Qt::Key_Return);
    EXPECT_EQ(shown, 1);
    s->hide();
}

TEST_F(Duelist, QualityFilterGoesOnlyToStyleFour)
{
    auto s = open(true);
    // click() is used instead of setChecked() so that the button's click handling runs as it does
    // for a user.
    s->filterGroup()->button(7)->click();
    // Style 4 comes first on purpose: for styles 2 and 6 the kind has to fall back from QLT to
    // AGT, while filtrType stays 7. A kind kept from the style before would fail in the second
    // round.
    for (const auto& [style, kind] : {std::pair{4, "QLT"}, std::pair{2, "AGT"}, std::pair{6, "AGT"}}) {
        s->styleGroup()->button(style)->click();
        EXPECT_EQ(s->options().FltrMasName, Q(kind)) << style;
        EXPECT_EQ(s->options().filtrType, 7);
    }
}

TEST_F(Duelist, ShowHandsOverAndOpensTheScreenOfItsRule)
{
    // A copy of what was handed over at the moment the screen was asked for, kept so that it can
    // be checked after showDues() has returned.
    struct Opened {
        QString module;
        DueOptions opts;
        QDate date1;
    };
    QVector<Opened> opened;
    const char* modules[] = {"forms\\accr\\agent\\agt_dueshow", "forms\\accr\\agent\\ag_dueshow",
                             "forms\\accr\\dueshow3-mix-out", "forms\\accr\\dueshow3-mix-out_qlt",
                             "forms\\accr\\dueshow3_drnote", "forms\\accr\\dueshow3", "forms\\accr\\dueshow4_qlt"};
    // Each factory captures its own m by value, because the loop variable is gone when the factory
    // runs; `opened` outlives the calls and is taken by reference.
    for (const char* m : modules)
        registerScreen(Q(m), [&opened, m]() -> std::unique_ptr<QDialog> {
            opened.push_back({Q(m), handover().dueopts, ctx().date1});
            return nullptr;
        });
    struct Case {
        int busstype;
        bool mix;
        int style;
        bool drNotes;
        const char* module;
    };
    // The rows show which rule wins. Business types 7 and 5 decide before anything else, even with
    // mix, style 6 or debit notes chosen. For type 1, style 6 goes to the quality screen with or
    // without mix, mix with style 2 wins over the debit notes, and the plain dueshow3 is what
    // remains.
    const Case cases[] = {
        {7, true, 6, true, "forms\\accr\\agent\\agt_dueshow"},
        {5, true, 2, false, "forms\\accr\\agent\\ag_dueshow"},
        {1, true, 2, true, "forms\\accr\\dueshow3-mix-out"},
        {1, false, 6, false, "forms\\accr\\dueshow3-mix-out_qlt"},
        {1, true, 6, false, "forms\\accr\\dueshow3-mix-out_qlt"},
        {1, true, 4, false, "forms\\accr\\dueshow4_qlt"},
        {1, false, 1, true, "forms\\accr\\dueshow3_drnote"},
        {1, false, 3, false, "forms\\accr\\dueshow3"},
    };
    // One form serves all the cases, so the business type must be read when showDues() runs and
    // not when the form opens.
    auto s = open(true);
    // The two dates differ, 28/02 and 31/01, so a mix-up between ctx().date1 and the partdate1 of
    // the options would be seen.
    s->box(Q("txtdate1"))->setValue(QDate(2025, 2, 28));
    s->box(Q("txtpartdate1"))->setValue(QDate(2025, 1, 31));
    s->tick(Q("chkintp"))->setChecked(true);
    for (const Case& c : cases) {
        opened.clear();
        ctx().busstype = c.busstype;
        s->tick(Q("chkmix"))->setChecked(c.mix);
        s->tick(Q("chkdrnlist"))->setChecked(c.drNotes);
        s->styleGroup()->button(c.style)->click();
        s->showDues();
        // ASSERT stops here unless one screen was opened, since the lines below read opened[0].
        ASSERT_EQ(opened.size(), 1) << c.module;
        EXPECT_EQ(opened[0].module, Q(c.module));
        EXPECT_EQ(opened[0].opts.style1, c.style);
        EXPECT_EQ(opened[0].opts.is_drnlist1, c.drNotes);
        EXPECT_TRUE(opened[0].opts.rcvbl);
        EXPECT_TRUE(opened[0].opts.intp1);
        EXPECT_EQ(opened[0].opts.partdate1, QDate(2025, 1, 31));
        EXPECT_EQ(opened[0].date1, QDate(2025, 2, 28));
    }
}

TEST_F(Duelist, ReceivablesAreReachedFromTheirMenuEntry)
{
    const DispatchRow* row = dispatchRow(Q("rdue"));
    ASSERT_NE(row, nullptr);
    bool gives = false;
    // One matching entry among the row's gives is enough, hence the |=.
    for (const DispatchGive& g : row->gives) gives |= g.field == Q("rcvbl21") && g.value.toBool();
    EXPECT_TRUE(gives);
    for (const auto& [type, fifo] : {std::pair{1, false}, std::pair{1, true}, std::pair{5, false}, std::pair{7, false}}) {
        ctx().busstype = type;
        setSetting(Q("FIFO"), SettingValue::yesNo(fifo));
        const QString module = dispatchScreen(*row);
        EXPECT_FALSE(isOutsideSystem(module)) << qPrintable(module);
        // dispatchScreen() is asked only for the module name here, so the flag that the row gives
        // is set by hand before the form is made.
        handover().rcvbl21 = true;
        std::unique_ptr<QDialog> d = makeScreen(module);
        // `d` keeps the ownership; `s` is just a typed view of the same form and is valid until
        // the end of this round.
        auto* s = dynamic_cast<duelist*>(d.get());
        ASSERT_NE(s, nullptr) << qPrintable(module);
        EXPECT_TRUE(s->receivables());
        EXPECT_EQ(s->titleLabel()->text(), Q("Receiveable Dues"));
    }
    // The report screens the system does not describe say so; the described ones are to come.
    EXPECT_TRUE(isOutsideSystem(Q("forms\\accr\\dueshow8-mix-out_qlt")));
    EXPECT_FALSE(isOutsideSystem(Q("forms\\accr\\dueshow3_drnote")));
    EXPECT_FALSE(isOutsideSystem(Q("forms\\accr\\dueshow3")));
}

TEST_F(Duelist, Picture)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;   // pictures only for tests/forms/accr/screenshot.sh
    auto s = open(true);
    // A fixed size and position keep the pictures comparable from run to run.
    s->resize(1366, 768);
    s->move(0, 0);
    s->show();
    s->styleGroup()->checkedButton()->setFocus(Qt::TabFocusReason);   // its focus frame in the picture
    QTest::qWait(500);
    s->grab().save(dir + QStringLiteral("/duelist.png"));
}

} // namespace
