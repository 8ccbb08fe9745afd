// The Sales and Purchase Analysis menus: every row's caption, screen and branch hand-over, the
// hand-over left as the last row left it and gone after Exit, the menus reached through the
// dispatcher by business type and rights.
#include "branchselect.h"
#include "lbl.h"
#include "context.h"
#include "dispatch.h"
#include "flc.h"
#include "menuhooks.h"
#include "registry.h"
#include "rptsalesanalysis.h"
#include "screens.h"
#include "screenshot.h"
#include "sqltext.h"
#include "testdb.h"
#include <QComboBox>
#include <QLabel>
#include <QTimer>

namespace {

// One opening of a probed screen: its module path and the two branch hand-over fields of the
// shared context, copied at the moment the screen was made.
struct Opened {
    QString module;
    int branchwise;
    qlonglong branchcode;
};
// Filled by probe() and read right after a click. It outlives a single test, so it is cleared
// before each press whose result is checked.
QVector<Opened> g_opened;

// Stands in for a real screen. It copies the context before building the dialog, so the record
// shows what the opener had set by then. The zero timer accepts the dialog as soon as an event
// loop runs, which lets a modal opening end without a user; the dialog is the timer's context, so
// the call is dropped if the dialog dies first.
std::unique_ptr<QDialog> probe(const QString& module)
{
    g_opened.append({module, ctx().rpt_branchwise, ctx().rpt_branchcode});
    auto d = std::make_unique<QDialog>();
    QTimer::singleShot(0, d.get(), &QDialog::accept);
    return d;
}

// A button's caption as the user reads it: "&&" shows "&", a single "&" marks the access key.
QString shownCaption(const QString& c)
{
    // Rebuilds the caption character by character: "E&xit" gives "Exit", and "A && B" gives "A &
    // B".
    QString out;
    for (int i = 0; i < c.size(); ++i) {
        // An '&' with a character after it is stepped over and that next character is copied
        // unexamined, so the second '&' of a pair survives. Only an '&' at the very end reaches
        // the other branch, where it is dropped.
        if (c[i] == u'&' && i + 1 < c.size()) ++i;
        else if (c[i] == u'&') continue;
        out += c[i];
    }
    return out;
}

// What a menu row is expected to be. The caption is in the form shownCaption() returns, and hands
// says whether the row sets the branch hand-over before its screen opens.
struct Row {
    const char* caption;
    const char* module;
    bool hands;
};

// Gives each test two branches, a known working branch and a recording probe behind the menu rows'
// module paths. pressAll() holds the checks the menus have in common, so a test supplies only the
// table of rows and the flash text.
class AnalysisMenus : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Branch 5 becomes the working branch below and is the code pressAll() expects to be
        // handed over; branch 2 is there as a different choice for the picker.
        ok(QStringLiteral("DELETE FROM mbrnch; INSERT INTO mbrnch (id, name) VALUES (2, 'ALPHA'), (5, 'WORKING')"));
        keepBranch = ctx().branchcode;
        // The context is shared by the whole test program, so the old code is kept first and put
        // back in TearDown().
        ctx().branchcode = QStringLiteral("5");
        // Every screen the menus open records what it was handed, unless the system leaves it
        // out (then the base says so).
        for (bool agency : {false, true})
            for (const ReportButton& b : salesAnalysisRows(agency))
                if (!isOutsideSystem(b.module)) registerScreen(b.module, [m = b.module] { return probe(m); });
        // The module path is copied into each factory, because the factory is called long after
        // this loop's reference has ended.
        for (const ReportButton& b : purchaseAnalysisRows())
            if (!isOutsideSystem(b.module)) registerScreen(b.module, [m = b.module] { return probe(m); });
        g_opened.clear();
    }
    void TearDown() override
    {
        // Factories registered by a test may refer to that test's local variables, so they have to
        // be gone before another test can open a screen.
        clearScreens();
        ctx().branchcode = keepBranch;
        DbTest::TearDown();
    }

    // Presses every row of `menu` in order after an unset start; each screen must see what its
    // row hands over, or what the last handing row left.
    void pressAll(ReportMenu& menu, const QVector<Row>& rows, const QString& flash)
    {
        // The loop below indexes the buttons by the table's positions, so the sizes must agree
        // first. A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(menu.options().buttons.size(), rows.size());
        EXPECT_EQ(menu.exitButton()->text(), QStringLiteral("E&xit"));
        EXPECT_TRUE(menu.windowFlags() & Qt::FramelessWindowHint) << "no close box";
        ASSERT_TRUE(menu.flashCaption());
        EXPECT_EQ(menu.flashCaption()->curstatred()->text(), flash);
        ASSERT_TRUE(menu.branchPicker());
        EXPECT_TRUE(menu.branchPicker()->isHidden());
        EXPECT_FALSE(menu.branchPicker()->isEnabled());
        EXPECT_EQ(menu.branchPicker()->focusPolicy(), Qt::NoFocus);
        // Unset while the menu is open and no handing row was pressed.
        EXPECT_EQ(ctx().rpt_branchwise, 0);
        EXPECT_EQ(ctx().rpt_branchcode, 0);
        // The user's last choice on another picker must not leak in.
        menu.branchPicker()->setBranch(2);
        // The picker has now been moved by hand while the working branch is still 5. The handing
        // rows are expected to give 5 all the same.
        menu.branchPicker()->branchlist()->setCurrentIndex(0);
        // Turns true at the first handing row and stays so, because a row that hands nothing
        // leaves the fields as they are. The tables used here start with a handing row, so from
        // the first press on the expected values are 1 and 5.
        bool handed = false;
        for (int i = 0; i < rows.size(); ++i) {
            const Row& r = rows[i];
            SCOPED_TRACE(r.caption);
            const ReportButton& b = menu.options().buttons[i];
            // The caption is checked twice, here in the menu's row data and further down on the
            // button itself, so a slip between the two shows up.
            EXPECT_EQ(shownCaption(b.caption), QString::fromLatin1(r.caption));
            EXPECT_EQ(b.module, QString::fromLatin1(r.module));
            EXPECT_EQ(b.handsBranch, r.hands);
            EXPECT_EQ(shownCaption(menu.button(i)->text()), QString::fromLatin1(r.caption));
            // Both records are emptied for each row, so that the exact counts below speak of this
            // click alone.
            g_opened.clear();
            responder.clear();
            menu.button(i)->click();
            // Updated before the early continue, so a handing row whose screen is left out of the
            // system still counts for the rows after it.
            handed = handed || r.hands;
            if (isOutsideSystem(b.module)) {
                EXPECT_TRUE(g_opened.isEmpty());
                // Comparing the whole list also proves that no second message appeared.
                EXPECT_EQ(responder.texts(), QStringList{outsideSystemText(b.module)});
                continue;
            }
            ASSERT_EQ(g_opened.size(), 1);
            EXPECT_EQ(g_opened[0].module, b.module);
            EXPECT_EQ(g_opened[0].branchwise, handed ? 1 : 0);
            EXPECT_EQ(g_opened[0].branchcode, handed ? 5 : 0);
        }
    }
    QString keepBranch;
};

// The rows stand in display order, since pressAll() compares row i with button i. Moving a row in
// the menu means moving it here too.
const QVector<Row> kSales = {
    {"Packing Wise", "forms\\invr\\rptsalespackingwise", true},
    {"Party Wise", "forms\\invr\\rptsalespartywise", true},
    {"Agent Wise", "forms\\invr\\rptsalesagtwise", true},
    {"Marka Wise Sales for JOB Work", "forms\\invr\\rptsalesmarkawise", true},
    {"Quality/Product Wise", "forms\\invr\\rptsalesprdwise", true},
    {"FIFO Debtors Outstanding (A/c Ledger Base)", "forms\\invr\\rptmasfifolgr_os", true},
    {"Product Group Wise", "forms\\invr\\rptsalesgrpwise", true},
    {"Transport Wise", "forms\\invr\\rptsalestptlist", true},
    {"Agency Wise", "forms\\invr\\rptsalesagy_analysis", true},
    {"Agent Group Wise", "forms\\invr\\rptsalesagtgrpwise", true},
    {"City/Area Wise", "forms\\invr\\rptsalesareawise", true},
    {"SMS List", "forms\\invr\\rpt_sms_tmp", true},
    {"Contractor/Packing Wise", "forms\\invr\\rptsalescontwise", true},
    {"Party Wise Maximum Amount Limit Exceed Report", "forms\\invr\\rpt_200000_sale_and_cash", true},
    {"BILL NO wise outstanding with ageing", "forms\\accr\\dueshow3_bn_os_list", false},
    {"Sales Register Date/Bill No Wise", "forms\\invr\\rptsales_bn_wise_reg", false},
    {"Sales Grey Souda Report", "forms\\invr\\registergrey_souda_sales", true},
    {"Sales Projection for 4 years", "forms\\invr\\fltrpts_saleproj", true},
    {"Party Sales Register With Payment Details", "forms\\invr\\registersales_with_payment", false},
};

// Captions are written as read on screen. "Grey Purchase & Outward Stock List" matches only if the
// menu stores "&&": from a single '&', shownCaption() would leave two spaces and no sign.
const QVector<Row> kPurchase = {
    {"Creditors Wise FIFO Outstanding", "forms\\invr\\rptpurcrdfifo", true},
    {"Area/Party Wise Grey Purchase Summ.", "forms\\invr\\rptpurana_area", true},
    {"Party/Quality/Price Wise Grey Purchase", "forms\\invr\\anagreypurrate", true},
    {"Other Purchase Analysis", "forms\\invr\\anacprdpur", true},
    {"Party/Quality/Price Wise Grey Purchase (Group Wise)", "forms\\invr\\anagreypurrate_grpwise", true},
    {"Quality/Party/Price Wise Grey Purchase", "forms\\invr\\anagreypur_mas_rate", true},
    {"Grey Souda Report", "forms\\invr\\registergrey_souda", false},
    {"Agent/Party Wise Grey Purchase Summ.", "forms\\invr\\rptpurana_agt", true},
    {"Debit Head/Party Wise Purchase Summary", "forms\\invr\\rptpurana_drhead_mas_sum", false},
    {"Lot No Search in grey bill", "forms\\invr\\rptpurana_grey_lot_srch", false},
    {"Grey Purchase & Outward Stock List", "forms\\invr\\rpt_grey_inward_stk", false},
    {"Transport Wise Grey L.R. Inward List", "forms\\invr\\rpt_pur_tptlrreg", false},
    {"Grey Purchase Register with Outward Detail", "forms\\invr\\rpt_grey_inward_sale_reg", false},
    {"Party Wise Month Wise Purchase", "forms\\invr\\rptpurana_mon", false},
    {"Machine Wise Purchase Analysis", "forms\\invr\\anamachine_cprd_pur", true},
    {"Party Wise Purchase", "forms\\invr\\rptpurana_partywise", true},
    {"Party Wise L.R. Inward List", "forms\\invr\\rpt_pur_masbalesumm", false},
};

TEST_F(AnalysisMenus, EveryRowOfBothMenusAndTheHandOverGoneAfterExit)
{
    // 2 and -99 differ from the menu's start values 0 and 0 and from the 1 and 5 handed over, so
    // finding them again later can only mean they were put back.
    ctx().rpt_branchwise = 2;
    ctx().rpt_branchcode = -99;
    {
        // The block bounds the menu's life: the checks after it read the context once the menu has
        // been destroyed.
        rptsalesanalysis menu;
        EXPECT_EQ(menu.windowTitle(), QStringLiteral("Sales Analysis"));
        pressAll(menu, kSales, QStringLiteral("Sales Analysis"));
        // The rows handing nothing, pressed again, still find the last hand-over.
        g_opened.clear();
        // This row hands nothing itself; the 1 expected below comes from the handing rows pressed
        // in pressAll().
        menu.buttonByCaption(QStringLiteral("Party Sales Register With Payment Details"))->click();
        ASSERT_EQ(g_opened.size(), 1);
        EXPECT_EQ(g_opened[0].branchwise, 1);
    }
    EXPECT_EQ(ctx().rpt_branchwise, 2) << "the caller's values after Exit";
    EXPECT_EQ(ctx().rpt_branchcode, -99);
    {
        rptpuranalysis menu;
        EXPECT_EQ(menu.windowTitle(), QStringLiteral("PURCHASE ANALYSIS"));
        pressAll(menu, kPurchase, QStringLiteral("Purchase Analsis"));
    }
    EXPECT_EQ(ctx().rpt_branchwise, 2);
    EXPECT_EQ(ctx().rpt_branchcode, -99);

    // The agency menu: the same rows and the interest statement, handing nothing.
    ag_rptsalesana agency;
    // Works on a copy, leaving kSales as it is. The appended row hands nothing, yet pressAll()
    // expects 1 and 5 for it, left by the rows before.
    QVector<Row> rows = kSales;
    rows.append({"Interest Statement", "forms\\accr\\ag_intcalc", false});
    pressAll(agency, rows, QStringLiteral("Sales Analysis"));
}

// Runs the menu code "salana" through menurun() and looks at which menu gets built, first by
// business type, then by setting, then for a user with too low a level.
TEST_F(AnalysisMenus, SalanaByBusinessTypeAndRights)
{
    setSettingLogger([](const QString&) {});
    // The dispatcher's questions about settings are answered from setting(), so a value stored
    // with setSetting() below steers the next menurun().
    menuHooks().settingOn = [](const QString& n) { return setting(n).toBool(); };
    menuHooks().settingNumber = [](const QString& n) { return setting(n).toInt(); };
    menuHooks().refreshMain = [] {};
    QStringList menus;
    // Notes "object name:last caption" and returns the menu as a dialog that closes itself. The
    // last caption tells the menus apart by content too, as only the agency one ends with
    // "Interest Statement". The raw pointer passed in is owned by the returned unique_ptr.
    auto menuProbe = [&menus](auto* m) {
        QStringList captions;
        for (const ReportButton& b : m->options().buttons) captions << b.caption;
        menus << m->objectName() + u':' + captions.last();
        auto d = std::unique_ptr<QDialog>(m);
        QTimer::singleShot(0, d.get(), &QDialog::accept);
        return d;
    };
    registerScreen(QStringLiteral("forms\\invr\\rptsalesanalysis"), [&] { return menuProbe(new rptsalesanalysis); });
    registerScreen(QStringLiteral("forms\\invr\\ag_rptsalesana"), [&] { return menuProbe(new ag_rptsalesana); });
    const int keepType = ctx().busstype, keepSup = ctx().utypesup;
    const QString keepUser = ctx().usercd;
    // With 1 the menus are expected to open without a rights row being prepared; the last part of
    // the test sets 0, where the udata row decides.
    ctx().utypesup = 1;
    for (const auto& [type, want] : {std::pair{1, "rptsalesanalysis:Party Sales Register With Payment Details"},
                                      std::pair{5, "ag_rptsalesana:Interest Statement"}}) {
        ctx().busstype = type;
        menus.clear();
        menurun(QStringLiteral("salana"));
        EXPECT_EQ(menus, QStringList{QString::fromLatin1(want)}) << type;
    }
    // The fabric agency, by either report setting, reaches the yarn agency's menu.
    registerAnalysisMenus();
    // Registered after registerAnalysisMenus(), so that this path leads to the probe, which
    // records the menu and closes it.
    registerScreen(QStringLiteral("forms\\invr\\ag_rptsalesana"), [&] { return menuProbe(new ag_rptsalesana); });
    ctx().busstype = 7;
    for (int reports : {1, 2}) {
        setSetting(QStringLiteral("agsoftrptno"), SettingValue::number(Decimal(reports)));
        menus.clear();
        responder.clear();
        menurun(QStringLiteral("salana"));
        EXPECT_EQ(menus, QStringList{QStringLiteral("ag_rptsalesana:Interest Statement")}) << reports;
        EXPECT_TRUE(responder.texts().isEmpty()) << qPrintable(responder.texts().join(u'|'));
    }

    // A user without the right is asked; No opens nothing.
    ctx().busstype = 1;
    ctx().utypesup = 0;
    ctx().usercd = QStringLiteral("000077");
    ok(QStringLiteral("DELETE FROM udata; INSERT INTO udata (ucode, fcd, lv, und) VALUES ('000077', 'salana', 2, 0)"));
    menus.clear();
    responder.clear();
    // The answer is queued before menurun(), because the question is put and answered inside that
    // call.
    responder.push(msg::Answer::No);
    menurun(QStringLiteral("salana"));
    EXPECT_TRUE(menus.isEmpty());
    EXPECT_TRUE(responder.sawText(QStringLiteral("Get Authorization ?")));
    ctx().busstype = keepType;
    ctx().utypesup = keepSup;
    ctx().usercd = keepUser;
    // The hooks are shared by the whole program, so they go back to their default state for the
    // tests that follow.
    menuHooks() = MenuHooks();
}

// Has no expectations of its own: it builds the menus on the fixture's data and hands them to the
// screenshot helper.
TEST_F(AnalysisMenus, Pictures)
{
    rptsalesanalysis sales;
    zavtest::shot(&sales, "rptsalesanalysis.png");
    rptpuranalysis purchase;
    zavtest::shot(&purchase, "rptpuranalysis.png");
    ag_rptsalesana agency;
    zavtest::shot(&agency, "ag_rptsalesana.png");
}

} // namespace
