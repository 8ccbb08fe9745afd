// The stock reports menu of a company without cost centres on the real server: the rows shown by
// the unit switch, each row's screen and hand-over, and the screens it names that this system
// does not have.
#include "branchselect.h"
#include "context.h"
#include "flc.h"
#include "lbl.h"
#include "registry.h"
#include "screens.h"
#include "screenshot.h"
#include "stkrpts.h"
#include "testdb.h"
#include <QTimer>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }

// What a report screen would find in the global context at the moment it is created. The menu
// changes these values around each report, so they are copied at once; read after the click
// returns, UnitFilter would already be back at 0.
struct Opened {
    QString module;
    int branchwise;
    qlonglong branchcode;
    QString branchname;
    int unitFilter;
};
// Filled by the probes in click order. SetUp empties it, and the row loop empties it before each
// click so that a size of 1 proves the click opened exactly one screen.
QVector<Opened> g_opened;

// Stands in for a report screen: it records the context, then hands back an empty dialog that
// accepts itself on the first turn of its event loop. Without that timer a modal run of the dialog
// would never return and the click would hang the test. The dialog is the timer's context object,
// so the timer dies with it.
std::unique_ptr<QDialog> probe(const QString& module)
{
    g_opened.append({module, ctx().rpt_branchwise, ctx().rpt_branchcode, ctx().rpt_branchname, ctx().UnitFilter});
    auto d = std::make_unique<QDialog>();
    QTimer::singleShot(0, d.get(), &QDialog::accept);
    return d;
}

// What a row is expected to pass on: no branch of its own, the branch scope with an empty name, or
// the scope together with the working branch's name.
enum Hands { Nothing, Branch, Named };
// One expected menu row. `unit` is the UnitFilter its screen must see; `unitRow` marks a row
// present only with SALCHTOUNIT on. The two are independent: the pending meter report has unit 1
// yet is shown under either setting.
struct Row {
    const char* caption;
    const char* module;
    Hands hands;
    int unit;
    bool unitRow;
};

// The order is part of the expectation, since captions are compared as a list and buttons are
// clicked by index. Three job work modules occur twice, told apart only by caption and unit, so a
// module name does not identify a row.
const QVector<Row> kRows = {
    {"Stock Summary (Grey)", "stkgreysummary", Branch, 0, false},
    {"Stock Ledger (Grey)", "stkgreylgr", Branch, 0, false},
    {"Stock Summary All (Grey)", "stkgreysummaryall", Branch, 0, false},
    {"Stock Summary (Job Work)", "stkjobsummary", Named, 0, false},
    {"Stock Ledger (Job Work)", "stkjoblgr", Named, 0, false},
    {"Stock Summary All (Job Work)", "stkjobsummaryall", Named, 0, false},
    {"Stock Summary (Process)", "stkprocesssummary", Named, 0, false},
    {"Stock Ledger (Process)", "stkprocesslgr", Named, 0, false},
    {"Stock Flow Register (Process)", "stkprocessflowregister", Branch, 0, false},
    {"Stock Summary for Goods At Process (third party)", "stkprocbal", Branch, 0, false},
    {"Stock Summary All Party (Process)", "stkprocesssummaryall", Named, 0, false},
    {"Stock Register Lot Wise", "stkjobrpt_lot_wise", Named, 0, false},
    {"Unit 2 Inward & Stock Register", "stkjobrpt_unit2_in_out_reg", Named, 0, true},
    {"Unit 2 Stock Summary (Job Work)", "stkjobsummary", Named, 1, true},
    {"Unit 2 Stock Ledger (Job Work)", "stkjoblgr", Named, 1, true},
    {"Unit 2 Stock Summary All (Job Work)", "stkjobsummaryall", Named, 1, true},
    {"Received Stock List for Pending Challan", "stkrpts_pjr_ch_pending", Nothing, 0, false},
    {"Meter Report Pending for Goods", "stkrpts_pjr_mtrrpt_pending", Named, 1, false},
    {"Process Challan Register for Transaction of 2 parties", "stkprocess_inch_party2partycheck", Named, 0, false},
    {"Process Lot to Lot Register (Lot wise Stock Maintain only)", "stkprocess_lot2lotreg", Nothing, 0, false},
};

// The name under which the registry knows a module, backslashes included; registering and
// comparing must both go through it to match.
QString path(const char* module) { return Q("forms\\invr\\") + QLatin1String(module); }

// Caption as drawn, without mnemonic marks. Doubled ampersands are parked as \x01 first, because
// removing single ones straight away would lose them too: "A && &B" becomes "A & B".
QString shownCaption(QString c) { return c.replace(Q("&&"), Q("\x01")).remove(u'&').replace(u'\x01', u'&'); }

// Needs a menu that has been shown, as isVisible() is false for children of a hidden window. The
// exit button is not among options().buttons and is counted apart.
int visibleEntries(const stkrpts& m)
{
    int n = m.exitButton()->isVisible() ? 1 : 0;
    for (int i = 0; i < m.options().buttons.size(); ++i) n += m.button(i)->isVisible() ? 1 : 0;
    return n;
}

} // namespace

// Runs the menu against two branches with 5 as the working one, so a row that hands over a name
// must give that of id 5. The context is global and outlives a test, hence the restoring in
// TearDown.
class PlainStockMenu : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ok(Q("DELETE FROM mbrnch; INSERT INTO mbrnch (id, name) VALUES (2, 'ALPHA'), (5, 'WORKING')"));
        // Must be saved before the next line overwrites it; TearDown puts it back.
        keepBranch = ctx().branchcode;
        ctx().branchcode = Q("5");
        g_opened.clear();
    }
    void TearDown() override
    {
        clearScreens();
        ctx().branchcode = keepBranch;
        setSetting(Q("SALCHTOUNIT"), SettingValue::yesNo(false));
        ctx().rpt_branchwise = 1;
        ctx().rpt_branchcode = 0;
        ctx().rpt_branchname.clear();
        ctx().UnitFilter = 0;
        DbTest::TearDown();
    }
    QString keepBranch;
};

TEST_F(PlainStockMenu, UnitRowsOnlyWhenChallansGoToUnits)
{
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        setSetting(Q("SALCHTOUNIT"), SettingValue::yesNo(on));
        stkrpts menu;
        menu.show();
        // 20 rows and the exit button make 21; without the four unit rows 17 remain.
        EXPECT_EQ(visibleEntries(menu), on ? 21 : 17);
        QStringList want, got;
        for (const Row& r : kRows)
            if (on || !r.unitRow) want << Q(r.caption);
        for (const ReportButton& b : menu.options().buttons) got << shownCaption(b.caption);
        EXPECT_EQ(got, want);
        EXPECT_EQ(shownCaption(menu.exitButton()->text()), Q("Exit"));
    }
}

TEST_F(PlainStockMenu, EveryRowItsScreenAndAllBranches)
{
    setSetting(Q("SALCHTOUNIT"), SettingValue::yesNo(true));
    // Modules listed twice are registered twice under one path, which does no harm because both
    // probes record the same way.
    for (const Row& r : kRows) registerScreen(path(r.module), [m = path(r.module)] { return probe(m); });
    // A caller's scope unlike anything the menu hands out (branchwise 2, code -99), so that both a
    // leak into a report and a missed restore would show.
    ctx().rpt_branchwise = 1;
    ctx().rpt_branchcode = 7;
    ctx().rpt_branchname = Q("CALLER");
    ctx().UnitFilter = 1;
    {
        stkrpts menu;
        menu.show();
        EXPECT_EQ(menu.windowTitle(), Q("Stock Reports"));
        ASSERT_TRUE(menu.flashCaption());
        EXPECT_EQ(menu.flashCaption()->curstatred()->text(), Q("Stock Maintainance"));
        ASSERT_TRUE(menu.branchPicker());
        EXPECT_TRUE(menu.branchPicker()->isHidden());
        EXPECT_FALSE(menu.branchPicker()->isEnabled());
        EXPECT_EQ(menu.branchPicker()->branch(), 2);
        // Nothing handed before a row has run: a row that hands nothing sees no branch.
        menu.buttonByCaption(Q("Received Stock List for Pending Challan"))->click();
        // The caller's 1, 7 and CALLER must not shine through either: opening the menu has already
        // put its own empty scope in place.
        ASSERT_EQ(g_opened.size(), 1);
        EXPECT_EQ(g_opened[0].branchwise, 0);
        EXPECT_EQ(g_opened[0].branchcode, 0);
        EXPECT_EQ(g_opened[0].branchname, QString());
        // A user's choice on the picker never reaches a report.
        menu.branchPicker()->setBranch(1);
        ASSERT_EQ(menu.options().buttons.size(), kRows.size());
        for (int i = 0; i < kRows.size(); ++i) {
            const Row& r = kRows[i];
            SCOPED_TRACE(r.caption);
            g_opened.clear();
            menu.button(i)->click();
            ASSERT_EQ(g_opened.size(), 1);
            EXPECT_EQ(g_opened[0].module, path(r.module));
            // The two rows that hand nothing see the branch an earlier row left.
            EXPECT_EQ(g_opened[0].branchwise, 2);
            EXPECT_EQ(g_opened[0].branchcode, -99);
            // The name does not linger as the scope does: the pending challan row follows a row
            // that hands over WORKING and still must see an empty name.
            EXPECT_EQ(g_opened[0].branchname, r.hands == Named ? Q("WORKING") : QString());
            // The caller's UnitFilter of 1 must not reach rows of unit 0.
            EXPECT_EQ(g_opened[0].unitFilter, r.unit);
            EXPECT_EQ(ctx().UnitFilter, 0) << "the unit lives only while its screen is open";
        }
    }
    // The exit button is not clicked here. Leaving the block destroys the menu, and the caller's
    // scope has to be back by then.
    EXPECT_EQ(ctx().rpt_branchwise, 1) << "the caller's scope after Exit";
    EXPECT_EQ(ctx().rpt_branchcode, 7);
    EXPECT_EQ(ctx().rpt_branchname, Q("CALLER"));
    EXPECT_EQ(ctx().UnitFilter, 1);
}

TEST_F(PlainStockMenu, ScreensWithoutContentSaySo)
{
    setSetting(Q("SALCHTOUNIT"), SettingValue::yesNo(true));
    stkrpts menu;
    for (const char* m : {"stkjobrpt_lot_wise", "stkjobrpt_unit2_in_out_reg", "stkrpts_pjr_ch_pending", "stkrpts_pjr_mtrrpt_pending",
                          "stkprocess_inch_party2partycheck", "stkprocess_lot2lotreg"}) {
        SCOPED_TRACE(m);
        responder.clear();
        // Buttons are found by module, then clicked by their raw caption, mnemonics included. Each
        // of the six modules belongs to one row, so exactly one message is expected.
        for (const ReportButton& b : menu.options().buttons)
            if (b.module == path(m)) menu.buttonByCaption(b.caption)->click();
        EXPECT_EQ(responder.texts(), QStringList{outsideSystemText(path(m))});
    }
    // Registering the menu itself must turn its path from a name without content into a screen
    // that can be opened.
    registerPlainStockMenu();
    EXPECT_FALSE(isOutsideSystem(path("stkrpts")));
    EXPECT_TRUE(hasScreen(path("stkrpts")));
}

// The menu with its "Unit 2" rows, for the screenshot script (nothing without ZAV_SCREENSHOT_DIR).
TEST_F(PlainStockMenu, Picture)
{
    setSetting(Q("SALCHTOUNIT"), SettingValue::yesNo(true));
    stkrpts menu;
    zavtest::shot(&menu, "stkrpts.png");
}
