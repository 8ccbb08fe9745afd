// The cost-centre stock reports menu and the grey stock ledger report on the real server: every
// row's screen and hand-over, the stage register by the lot-wise switch, and the ledger's two
// layouts checked by hand against a receipt, an opening and an issue.
#include "branchselect.h"
#include "context.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "flc.h"
#include "lbl.h"
#include "registry.h"
#include "reportcells.h"
#include "screens.h"
#include "stk_cost_greylgr_rpt.h"
#include "stk_cost_rpts.h"
#include "stk_cost_unitlgr_rpt.h"
#include "stk_cost_lotlgr_rpt.h"
#include "stk_cost_greysummary.h"
#include "stk_cost_unitsumm.h"
#include "stk_cost_greysummaryparty.h"
#include "resultset.h"
#include "lookups.h"
#include "pdfcheck.h"
#include "screenshot.h"
#include "xlobj.h"
#include "xmlwriter.h"
#include <QDir>
#include <QRegularExpression>
#include <QFileInfo>
#include <QTemporaryDir>
#include "testdb.h"
#include "valuefunctions.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QTimer>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }

// A copy of the context's report scope at the moment a screen is created. It has to be copied
// then, because the menu puts the unit filter back once the screen closes and a later look at the
// context would miss it.
struct Opened {
    QString module;
    int branchwise;
    qlonglong branchcode;
    QString branchname;
    int unitFilter;
};
// Filled by probe and emptied in SetUp and before each measured click, so its size tells how many
// screens that click opened. It is a global because the registered factories carry nothing but a
// module path.
QVector<Opened> g_opened;

std::unique_ptr<QDialog> probe(const QString& module)
{
    // The scope is recorded before the dialog exists, so the entry holds what the menu handed over
    // and not something that changed while the screen was open.
    g_opened.append({module, ctx().rpt_branchwise, ctx().rpt_branchcode, ctx().rpt_branchname, ctx().UnitFilter});
    auto d = std::make_unique<QDialog>();
    // The zero timer fires as soon as the dialog's own event loop runs and closes it, so a click
    // that opens the dialog modally returns instead of blocking the test. The dialog is the
    // timer's context, so a dialog destroyed earlier is not touched.
    QTimer::singleShot(0, d.get(), &QDialog::accept);
    return d;
}

// One line per row with cells joined by a bar, the same notation T reads, so the text of a failed
// comparison can be set beside the expected rows.
std::string rows(const QVector<QStringList>& r)
{
    QStringList out;
    for (const QStringList& l : r) out << l.join(u'|');
    return out.join(u'\n').toStdString();
}

// Number cells with two decimals; trailing empty cells dropped.
QStringList shown(QStringList l)
{
    for (QString& c : l) {
        bool isNum = false;
        c.toDouble(&isNum);
        // A cell is rewritten only if it parses as a number and has a point: "610.000" becomes
        // "610.00", while a lot "12", a piece number "3" and a date "12/04/24" stay as they are.
        // Without the test for the point, lots and piece numbers would turn into "12.00" and
        // "3.00".
        if (isNum && c.contains(u'.')) c = Decimal::fromString(c).toString(2);
    }
    while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
}
QVector<QStringList> shownRows(const QVector<QStringList>& r)
{
    QVector<QStringList> out;
    for (const QStringList& l : r) out << shown(l);
    return out;
}
// Expected rows written as text, one string per row and a bar between cells. Trailing empty cells
// are cut just as shown cuts them, otherwise equal rows would differ in length. "Total|||6.00||||"
// becomes four cells, and "" becomes a row with no cells, which stands for a blank line.
QVector<QStringList> T(std::initializer_list<const char*> lines)
{
    QVector<QStringList> out;
    for (const char* l : lines) out << QString::fromUtf8(l).split(u'|');
    for (QStringList& l : out)
        while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return out;
}
// The whole cell text must be equal, so double spaces and trailing spaces in titles count. The
// cells are those of the latest run of the screen; call it after a view that succeeded.
bool hasCell(const ReportScreen& s, const QString& text)
{
    for (const ReportCell& c : s.lastCells())
        if (c.celldata == text) return true;
    return false;
}

// What one menu button must do: name says the branch's name is expected in the context while the
// screen is open, and secondUnit says the unit filter is expected to be 1 then and not 0.
struct Row {
    const char* caption;
    const char* module;
    bool scope;
    bool name;
    bool secondUnit;
};

// The order is part of the test: entry i is compared with the menu's button i, and the number of
// entries with the number of buttons. A row added to the menu needs its entry at the same place.
// Captions are compared letter for letter, including doubled spaces.
const QVector<Row> kRows = {
    {"Stock Summary (Job Receipt)", "stk_cost_greysummary", true, false, false},
    {"Stock Summary (Unit)", "stk_cost_unitsumm", true, false, false},
    {"Stock Ledger (Unit)", "stk_cost_unitpartyqltlgr", true, false, false},
    {"Stock Ledger Qlt / Marka / Party  (Job Receipt)", "stk_cost_greysummarypartyqltlgr", true, false, false},
    {"Unit Multiple Challan Register", "stk_cost_unitmultireg", true, false, false},
    {"Received Stock List for Pending Challan", "stkrpts_pjr_ch_pending", false, false, false},
    {"Meter Report Pending for Goods", "stkrpts_pjr_mtrrpt_pending", true, true, true},
    {"Stock Summary Third Party Job Processer", "stk_cost_process_summary", true, false, false},
    {"Stock Ledger Third Party Job Processer", "stkprocesslgr_cost", true, false, false},
    {"Stage - Stock Ledger Stage Wise", "stkstagelgr_cost", true, true, false},
    {"Stage - Party/Quality Stock Summary", "stkstage_mas_sum_cost", true, true, false},
    {"Party Job Received Lot Register (Job Receipt)", "rpt_pjr_lot_outwardlist", true, false, false},
    {"Stage - Stage/Party/Qlt Stock Summary", "stkstage_all_mas_sum_cost", true, true, false},
    {"Stock Ledger Party All Marka (Job Receipt)", "stk_cost_greysummaryparty_lgr_allqlt", true, false, false},
    {"Stage - Entry Register", "rpt_cost_stagereg", false, false, false},
    {"Stage - Grey Godown Lot Register", "rpt_pjr_lot_stage_greyoutward", false, false, false},
    {"Party Unit Challan with Error Lot No Selected", "rpt_pjr_lot_error_unitchallan", true, false, false},
    {"Batch Card Error List", "rpt_cost_error_batch_list", false, false, false},
    {"Stock Summary Party Wise All Quality (Grey)", "stk_cost_greysummarypartyqlt", true, false, false},
    {"Stock Summary All Quality & All Party (Grey)", "stk_cost_greysummaryall", true, false, false},
    {"Stock Unit Quality /marka Ledger ( LOT AND PCS WISE)", "stk_cost_unitpartyqltlgr_lot", true, false, false},
    {"Stock Summary Party Wise All Quality Ledger (Grey)", "stk_cost_greysummarypartyqltlgr_lot", true, false, false},
};

// The key under which a screen is registered and looked up. It uses backslashes, which are plain
// characters in this key and not a path on disk.
QString path(const char* module) { return Q("forms\\invr\\cost\\") + QLatin1String(module); }

// A button's caption as the user reads it.
QString shownCaption(const QString& c)
{
    QString out;
    for (int i = 0; i < c.size(); ++i) {
        // An ampersand is skipped and the character after it is taken as it stands, so "E&xit"
        // reads "Exit" and "A && B" reads "A & B". Stepping over the second ampersand here is what
        // keeps it in the text; an ampersand at the very end is dropped by the next branch.
        if (c[i] == u'&' && i + 1 < c.size()) ++i;
        else if (c[i] == u'&') continue;
        out += c[i];
    }
    return out;
}

} // namespace

// Runs the menu with branch 5 as the working branch, so a scope of 5 seen by a probe can only have
// come from the working branch and not from the caller's -99 or from branch 2 on the picker.
class CostStockMenu : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ok(Q("DELETE FROM mbrnch; INSERT INTO mbrnch (id, name) VALUES (2, 'ALPHA'), (5, 'WORKING')"));
        // Saved before it is overwritten, since TearDown has to give later tests the branch they
        // started with.
        keepBranch = ctx().branchcode;
        ctx().branchcode = Q("5");
        g_opened.clear();
    }
    // The context, the lot-wise setting and the table of registered screens are shared beyond one
    // test. They go back to neutral values here, also after a failed assertion, so that probes and
    // scopes do not leak into the next test.
    void TearDown() override
    {
        clearScreens();
        ctx().branchcode = keepBranch;
        setSetting(Q("GMTRCOSTLOT"), SettingValue::yesNo(false));
        ctx().rpt_branchwise = 1;
        ctx().rpt_branchcode = 0;
        ctx().rpt_branchname.clear();
        ctx().UnitFilter = 0;
        DbTest::TearDown();
    }
    QString keepBranch;
};

TEST_F(CostStockMenu, EveryRowItsScreenAndHandOver)
{
    // The path is computed once and captured by value, because the factory runs later, when its
    // button is clicked. With probes in place of the real screens the test sees the hand-over
    // without opening a report.
    for (const Row& r : kRows) registerScreen(path(r.module), [m = path(r.module)] { return probe(m); });
    // This module has no row of its own: the stage register's button leads to it when the lot-wise
    // switch is on, so it needs a probe besides those of the rows.
    registerScreen(path("rpt_cost_stagereg_g2pack"), [] { return probe(path("rpt_cost_stagereg_g2pack")); });
    // The caller's scope is given values that differ from what the menu sets: 2 against 1, -99
    // against 5, "ALL" against "WORKING" or empty, and 1 against 0. Left at the defaults, the
    // checks after the block could pass without anything having been restored.
    ctx().rpt_branchwise = 2;
    ctx().rpt_branchcode = -99;
    ctx().rpt_branchname = Q("ALL");
    ctx().UnitFilter = 1;
    {
        // The menu lives in its own block because the caller's scope is checked after it is gone;
        // while it is open the context carries the menu's own scope.
        stk_cost_rpts menu;
        menu.show();
        EXPECT_EQ(menu.windowTitle(), Q("Stock Reports"));
        ASSERT_EQ(menu.options().buttons.size(), kRows.size());
        EXPECT_EQ(menu.exitButton()->text(), Q("E&xit"));
        ASSERT_TRUE(menu.flashCaption());
        EXPECT_EQ(menu.flashCaption()->curstatred()->text(), Q("Stock Maintainance"));
        ASSERT_TRUE(menu.branchPicker());
        EXPECT_TRUE(menu.branchPicker()->isHidden());
        EXPECT_FALSE(menu.branchPicker()->isEnabled());
        // A user's choice on the picker never reaches a report.
        menu.branchPicker()->setBranch(2);
        for (int i = 0; i < kRows.size(); ++i) {
            const Row& r = kRows[i];
            SCOPED_TRACE(r.caption);
            EXPECT_EQ(shownCaption(menu.button(i)->text()), Q(r.caption));
            EXPECT_TRUE(menu.button(i)->isVisible());
            EXPECT_TRUE(menu.button(i)->isEnabled());
            g_opened.clear();
            menu.button(i)->click();
            // An assertion that stops the test, because the next lines read entry 0 and would run
            // off the list if the click opened nothing.
            ASSERT_EQ(g_opened.size(), 1);
            EXPECT_EQ(g_opened[0].module, path(r.module));
            // Every row after the first has the working branch, handed or left by an earlier row.
            EXPECT_EQ(g_opened[0].branchwise, 1);
            EXPECT_EQ(g_opened[0].branchcode, 5);
            // For a row without a name the expected text is empty, and not just left unchecked.
            // The stage rows set "WORKING" and later rows expect it gone, so this also proves that
            // the name is taken away after each of them.
            EXPECT_EQ(g_opened[0].branchname, r.name ? Q("WORKING") : QString());
            EXPECT_EQ(g_opened[0].unitFilter, r.secondUnit ? 1 : 0);
            // The name and the unit live only while the screen is open.
            EXPECT_EQ(ctx().UnitFilter, 0);
        }
        // The stage register as the switch stands at the click.
        setSetting(Q("GMTRCOSTLOT"), SettingValue::yesNo(true));
        g_opened.clear();
        // The same open menu is clicked twice with the switch turned over in between. A menu that
        // read the switch when it was built would open the same module both times.
        menu.buttonByCaption(Q("Stage - Entry Register"))->click();
        setSetting(Q("GMTRCOSTLOT"), SettingValue::yesNo(false));
        menu.buttonByCaption(Q("Stage - Entry Register"))->click();
        ASSERT_EQ(g_opened.size(), 2);
        EXPECT_EQ(g_opened[0].module, path("rpt_cost_stagereg_g2pack"));
        EXPECT_EQ(g_opened[1].module, path("rpt_cost_stagereg"));
    }
    EXPECT_EQ(ctx().rpt_branchwise, 2) << "the caller's scope after Exit";
    EXPECT_EQ(ctx().rpt_branchcode, -99);
    EXPECT_EQ(ctx().rpt_branchname, Q("ALL"));
    EXPECT_EQ(ctx().UnitFilter, 1);
}

TEST_F(CostStockMenu, ScreensWithoutContentSaySo)
{
    // Nothing is registered at this point, as SetUp registers no screens and TearDown clears them.
    // A click then has no factory to call and must answer with the message naming the module's
    // path.
    stk_cost_rpts menu;
    for (const char* m : {"stkrpts_pjr_ch_pending", "rpt_cost_error_batch_list", "rpt_cost_stagereg"}) {
        SCOPED_TRACE(m);
        // Emptied for each module, so the comparison below demands exactly one message from that
        // module's click.
        responder.clear();
        for (const ReportButton& b : menu.options().buttons)
            if (b.module == path(m)) menu.buttonByCaption(b.caption)->click();
        EXPECT_EQ(responder.texts(), QStringList{outsideSystemText(path(m))});
    }
    // The stock ledger opens for real.
    registerCostStockScreens();
    // Registering the real screens is enough to take the ledger off the outside list, while a
    // module that the registration does not cover stays on it.
    EXPECT_FALSE(isOutsideSystem(path("stk_cost_greysummarypartyqltlgr")));
    EXPECT_TRUE(isOutsideSystem(path("rpt_cost_stagereg_g2pack")));
}

// ---- the grey stock ledger ----

class GreyLedgerReport : public ValueFunctionsTest {
protected:
    // DbTest's SetUp is called directly and not through ValueFunctionsTest. The tables are emptied
    // before the rows go in, because the expected totals are worked out by hand and one stray
    // movement would change an opening or a balance.
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"tpurl", "tpurh", "tpurll", "tgdil", "tgdill", "tgdrl", "tgdrh", "tgdrll", "tgdul", "tgdull", "tpucl",
                              "tpuch", "tpucll", "topenl", "topenh", "tjgrpt", "mbook", "mas", "mprd", "mmarka", "munit"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        setSetting(Q("STKSTRTDT"), SettingValue::date(QDate()));
        ok("INSERT INTO mbook (id, book, type, bktype) VALUES (1, 'PUR', 'P', 1), (12, 'SLI', 'S', 2), (13, 'PGU', 'G', 0)");
        // Unit A is registered and unit B is not. The stock position test depends on this
        // difference: A gets a column there and B must not, though B can still be chosen in the
        // unit ledger.
        ok("INSERT INTO munit (id, name, isunitreg) VALUES (50, 'UNIT A', 1), (51, 'UNIT B', 0)");
        ok("INSERT INTO mas (id, name, city) VALUES (5, 'Shah', 'Surat'), (8, 'Mehta', 'Mumbai')");
        ok("INSERT INTO mprd (id, name) VALUES (7, 'Cotton'), (9, 'Rayon')");
        ok("INSERT INTO mmarka (id, name, id_mprd) VALUES (3, 'M3', 7), (4, 'M4', 9)");
        // Shah: 5 pieces received 5 April (the opening of a mid-April period), 2 more on 14
        // April, 1 sent out from the unit on 20 April; Mehta's receipt never shows.
        ok("INSERT INTO tpurh (uid, bn, grno) VALUES (100, 'R1', 'LR1'), (101, 'R2', 'LR9'), (102, 'R3', 'LR3')");
        ok("INSERT INTO tpurl (euid, uid, id_mbook, `date`, id_mas2, id_mprd, id_mmarka, pcs, meter, bn, baleno, psno, id_mbrnch) VALUES "
           "(1000, 100, 1, '20240405', 5, 7, 3, 5, 500, 'R1', 'B1', 'PS1', 1), (1001, 101, 1, '20240414', 5, 7, 3, 2, 210, 'R2', 'B2', "
           "'PS2', 1), (1002, 102, 1, '20240414', 8, 7, 3, 4, 400, 'R3', 'B3', 'PS3', 1)");
        ok("INSERT INTO tpuch (uid, bn, grno, unitch) VALUES (301, 'C2', 'LR2', 0)");
        // With unitch 0 the goods go to the party, and id_mas holds party 5. In the challan from
        // unit A further down unitch is 1 and id_mas holds 51, the unit that receives them. In
        // both rows id_mas2 is the owner of the goods.
        ok("INSERT INTO tpucl (euid, uid, id_mbook, `date`, id_munit, id_mas, unitch, id_mas2, id_mprd, id_mmarka, pcs, meter, bn, "
           "psno, lotno, id_mbrnch) VALUES (3001, 301, 12, '20240420', 51, 5, 0, 5, 7, 3, 1, 100, 'C2', 'P2', '12', 1)");
        // At unit A: Shah's 3 pieces despatched on 10 April, 2 of them on to unit B on 15 April
        // (written by branch 2); Mehta's 4 pieces on 16 April.
        ok("INSERT INTO tgdul (euid, uid, id_mbook, `date`, id_mas, id_mas2, id_mprd, id_mmarka, pcs, meter, bn, baleno, id_mbrnch) "
           "VALUES (2000, 200, 13, '20240410', 50, 5, 7, 3, 3, 300, 'D1', 'DB1', 1), (2001, 201, 13, '20240416', 50, 8, 7, 3, 4, 400, "
           "'D2', 'DB2', 1)");
        ok("INSERT INTO tpuch (uid, bn, unitch) VALUES (300, 'C1', 1)");
        // Written by branch 2 while the other movements belong to branch 1, so a report limited to
        // branch 1 shows unit A with 3 pieces, and one over all branches shows 3 - 2 = 1.
        ok("INSERT INTO tpucl (euid, uid, id_mbook, `date`, id_munit, id_mas, unitch, id_mas2, id_mprd, id_mmarka, pcs, meter, bn, "
           "psno, id_mbrnch) VALUES (3000, 300, 12, '20240415', 50, 51, 1, 5, 7, 3, 2, 200, 'C1', 'P1', 2)");
    }
    void TearDown() override
    {
        clearScreens();
        ctx().rpt_branchwise = 1;
        ctx().rpt_branchcode = 0;
        DbTest::TearDown();
    }
    // Lot 12 (report 900) of Shah's first receipt, its five pieces, three of them despatched to
    // unit A and two on to unit B, one of those to the party; lots 100, 9 and 10 of other
    // receipts, entered in that order.
    void lotPieces()
    {
        // Lot numbers are stored as text and entered as 100, 9, 12, 10. That is neither number
        // order nor text order (10, 100, 12, 9), so a sorted list cannot come out right by
        // accident. Lot 9 is the one of party 8 and must drop out when the list is limited to
        // Shah.
        ok("INSERT INTO tjgrpt (uid, lotno, id_mas, id_mprd, id_mmarka, `date`, rptno, bn, bndt, uid_recuid) VALUES "
           "(901, '100', 5, 7, 3, '20240402', 2, 'X1', '20240401', 0), (902, '9', 8, 7, 3, '20240403', 3, 'X2', '20240401', 0), "
           "(900, '12', 5, 7, 3, '20240405', 1, 'R1', '20240404', 1000), (903, '10', 5, 7, 3, '20240403', 4, 'X3', '20240401', 0)");
        // The pieces are entered from 5 down to 1, so a report listing them from 1 upwards has
        // sorted them and not just repeated the order of entry.
        ok("INSERT INTO tpurll (eruid, euid, uid, pcsno, pcs, meter, uid_rptuid, lotno, id_mprd, id_mmarka, id_mbook) VALUES "
           "(5, 1000, 100, 5, 1, 100, 900, '12', 7, 3, 1), (4, 1000, 100, 4, 1, 100, 900, '12', 7, 3, 1), "
           "(3, 1000, 100, 3, 1, 100, 900, '12', 7, 3, 1), (2, 1000, 100, 2, 1, 100, 900, '12', 7, 3, 1), "
           "(1, 1000, 100, 1, 1, 100, 900, '12', 7, 3, 1)");
        ok("UPDATE tpurl SET rptuid = 900 WHERE euid = 1000");
        // The row ids run against the piece numbers: 13 is piece 1 and 11 is piece 3. The ledgers
        // expect 1, 2, 3, which sorting by row id would turn round.
        ok("INSERT INTO tgdull (eruid, euid, uid, pcsno, pcs, meter, uid_rptuid, lotno, id_mprd, id_mmarka) VALUES "
           "(13, 2000, 200, 1, 1, 100, 900, '12', 7, 3), (12, 2000, 200, 2, 1, 100, 900, '12', 7, 3), "
           "(11, 2000, 200, 3, 1, 100, 900, '12', 7, 3)");
        ok("INSERT INTO tpucll (eruid, euid, uid, pcsno, pcs, meter, uid_rptuid, lotno, id_mprd, id_mmarka) VALUES "
           "(22, 3000, 300, 1, 1, 100, 900, '12', 7, 3), (21, 3000, 300, 2, 1, 100, 900, '12', 7, 3), "
           "(23, 3001, 301, 1, 1, 100, 900, '12', 7, 3)");
    }
    // The order of the calls counts. A marka belongs to a quality, so the quality is set first,
    // the marka list is then initialised again, and the marka is picked last from the list made
    // for that quality.
    void choose(stk_cost_greysummarypartyqltlgr& s, qint64 party, qint64 quality, qint64 marka)
    {
        s.show();
        s.partyList()->setSeleval(party);
        s.qualityList()->setSeleval(quality);
        s.markaList()->onInitproc();
        s.markaList()->setSeleval(marka);
    }
    zavtest::ReportFolder folder;
};

TEST_F(GreyLedgerReport, SingleAndDoubleColumnByHand)
{
    stk_cost_greysummarypartyqltlgr s;
    EXPECT_EQ(s.windowTitle(), Q("Stock Ledger (Grey)"));
    // This ledger opens with Party Wise on, so choosing party 5 is enough to keep Mehta's receipt
    // of 14 April out. The unit ledger below opens with it off.
    EXPECT_TRUE(s.partyWise()->isChecked());
    choose(s, 5, 7, 3);
    s.dateRange()->setRange(QDate(2024, 4, 12), QDate(2024, 4, 30));
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    EXPECT_TRUE(hasCell(s, Q("Grey Stock Ledger of :Cotton MARKA :M3")));
    EXPECT_TRUE(hasCell(s, Q("FROM: 12/04/2024  UPTO: 30/04/2024")));
    // The opening under IN PCS and IN MTR, its pieces in column 4 of the total and not in 6; a
    // receipt shows its bale, its voucher and its lot.
    QVector<QStringList> r = shownRows(body(s, Q("DATE")));
    // The balance runs 5, then 5 + 2 = 7, then 7 - 1 = 6, and in metres 500, 710, 610. The IN
    // total is 2.00 and not 7.00, because the opening is kept apart in its own cell. The 3 pieces
    // despatched to unit A on 10 April do not lower the opening in this ledger.
    EXPECT_EQ(r, T({"12/04/24|OPENING||||5.00|500.00|||5.00|500.00", "14/04/24|B2|R2|LR9|PS2|2.00|210.00|||7.00|710.00",
                    "20/04/24|C2|P2|LR2|12|||1.00|100.00|6.00|610.00", "Total|||5.00||2.00|210.00|1.00|100.00|6.00|610.00"}))
        << rows(r);

    // Receipts on the left beside issues on the right; the challan and the lot in one cell.
    s.layout()->button(2)->click();
    ASSERT_TRUE(s.view());
    r = shownRows(body(s, Q("DATE")));
    // The two sides are paired by position and not by date, so the issue of 20 April stands beside
    // the opening of 12 April. The running balance gives way to one closing line: 5 + 2 - 1 = 6
    // pieces and 500 + 210 - 100 = 610 m.
    EXPECT_EQ(r, T({"12/04/24|OPENING||||5.00|500.00|20/04/24|C2|P2\n12|1.00|100.00", "14/04/24|B2|R2|LR9|PS2|2.00|210.00",
                    "Total|||5.00||2.00|210.00||||1.00|100.00", "Balance|||||6.00|610.00"}))
        << rows(r);

    // A ledger of the opening alone keeps its total and balance lines.
    s.dateRange()->setRange(QDate(2024, 5, 1), QDate(2024, 5, 31));
    // May has no movement, so its opening must equal April's closing balance of 6 pieces and 610
    // m. An opening alone still counts as something to report, and view succeeds.
    ASSERT_TRUE(s.view());
    EXPECT_EQ(shownRows(body(s, Q("DATE"))),
              T({"01/05/24|OPENING||||6.00|610.00", "Total|||6.00||||||||", "Balance|||||6.00|610.00"}));
    s.layout()->button(1)->click();
    ASSERT_TRUE(s.view());
    EXPECT_EQ(shownRows(body(s, Q("DATE"))), T({"01/05/24|OPENING||||6.00|610.00|||6.00|610.00", "Total|||6.00||||||6.00|610.00"}));

    // Nothing for the party: the message and no workbook.
    folder.clear();
    responder.clear();
    s.dateRange()->setRange(QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_FALSE(s.view());
    EXPECT_EQ(responder.texts(), QStringList{Q("No Transaction")});
    EXPECT_TRUE(folder.written().isEmpty());
    // The cells of the May report must be gone too; otherwise a reader of lastCells would take the
    // previous ledger for the result of the failed run.
    EXPECT_TRUE(s.lastCells().empty());
}

TEST_F(GreyLedgerReport, UnitLedgerMixedOrOneParty)
{
    // A branchwise value of 2 takes in the lines of both branches: the challan of branch 2 appears
    // in the first ledger and disappears when the scope is set to 1 with branch 1.
    ctx().rpt_branchwise = 2;
    ctx().rpt_branchcode = -99;
    stk_cost_unitpartyqltlgr s;
    EXPECT_EQ(s.windowTitle(), Q("Stock Unit Quality /marka Ledger (Grey)"));
    EXPECT_FALSE(s.partyWise()->isChecked());
    s.show();
    s.qualityList()->setSeleval(7);
    s.markaList()->onInitproc();
    s.markaList()->setSeleval(3);
    s.unitList()->setSeleval(50);
    // Chosen while Party Wise is still off, so the first ledger must ignore it and list Mehta's
    // goods as well. The same choice takes effect once the box is ticked.
    s.partyList()->setSeleval(5);
    s.dateRange()->setRange(QDate(2024, 4, 12), QDate(2024, 4, 30));
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    EXPECT_TRUE(hasCell(s, Q("Grey Stock Ledger of :Cotton MARKA :M3 Unit : UNIT A")));
    EXPECT_TRUE(hasCell(s, Q("FROM: 12/04/2024  UPTO: 30/04/2024")));
    // Party Wise off: both parties in one balance; the brought-forward line has empty IN and
    // OUT, its pieces under REF.NO in the total.
    QVector<QStringList> r = shownRows(body(s, Q("DATE")));
    // D1 is dated before the period and is still listed under its own date, with its 3 pieces in
    // the balance alone. The total is 3 brought forward + 4 in - 2 out = 5.
    EXPECT_EQ(r, T({"10/04/24|D1|DB1|||3.00|Shah, Surat", "15/04/24|C1|P1||2.00|1.00|Shah, Surat", "16/04/24|D2|DB2|4.00||5.00|Mehta, Mumbai",
                    "Total||3.00|4.00|2.00|5.00"}))
        << rows(r);
    // One party's goods only.
    s.partyWise()->setChecked(true);
    ASSERT_TRUE(s.view());
    r = shownRows(body(s, Q("DATE")));
    // Without Mehta's 4 pieces the balance ends at 3 - 2 = 1, and the IN total is empty because
    // Shah received nothing at the unit within the period.
    EXPECT_EQ(r, T({"10/04/24|D1|DB1|||3.00|Shah, Surat", "15/04/24|C1|P1||2.00|1.00|Shah, Surat", "Total||3.00||2.00|1.00"})) << rows(r);
    // The branch of the scope: branch 1 leaves out the challan written by branch 2.
    ctx().rpt_branchwise = 1;
    ctx().rpt_branchcode = 1;
    ASSERT_TRUE(s.view());
    r = shownRows(body(s, Q("DATE")));
    EXPECT_EQ(r, T({"10/04/24|D1|DB1|||3.00|Shah, Surat", "Total||3.00|||3.00"})) << rows(r);
    // An unregistered unit can be chosen; nothing there for the period: the message, no workbook.
    s.unitList()->setSeleval(51);
    ctx().rpt_branchwise = 2;
    folder.clear();
    responder.clear();
    s.dateRange()->setRange(QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_FALSE(s.view());
    EXPECT_EQ(responder.texts(), QStringList{Q("No Transaction")});
    EXPECT_TRUE(folder.written().isEmpty());
}

TEST_F(GreyLedgerReport, LotLedgersAtTheUnitAndInTheGodown)
{
    // Inserted before the screen exists, since the lot and piece lists are filled from these rows.
    lotPieces();
    ctx().rpt_branchwise = 2;
    ctx().rpt_branchcode = -99;
    stk_cost_unitpartyqltlgr_lot s;
    EXPECT_EQ(s.windowTitle(), Q("Stock Unit Quality /marka Ledger ( LOT AND PCS WISE)"));
    s.show();
    s.qualityList()->setSeleval(7);
    s.markaList()->onInitproc();
    s.markaList()->setSeleval(3);
    s.unitList()->setSeleval(50);
    s.partyList()->setSeleval(5);
    s.dateRange()->setRange(QDate(2024, 4, 12), QDate(2024, 4, 30));
    // Before the lot and piece lists are filled: nothing to follow.
    responder.clear();
    EXPECT_FALSE(s.view());
    EXPECT_EQ(responder.texts(), QStringList{Q("No Transaction")});

    // Lots by their number, not their text; with Party Wise only the party's reports.
    s.fillLots();
    // Reads the lots from the named result set that fillLots leaves behind, in its own order. Its
    // rows count from 1. If the set does not exist the list is empty and the comparison fails
    // without a crash.
    auto lots = [] {
        QStringList out;
        if (ResultSet* r = rs(Q("unitlot_LotLst")))
            for (int rec = 1; rec <= r->rowCount(); ++rec) out << numOf(r->valueAt(rec, Q("lotno"))).toString(0);
        return out;
    };
    EXPECT_EQ(lots(), (QStringList{Q("9"), Q("10"), Q("12"), Q("100")}));
    s.partyWise()->setChecked(true);
    // Ticking Party Wise does not refill the list by itself. After a change of party, quality or
    // unit a caller has to run fillLots again before relying on the list.
    EXPECT_EQ(lots(), (QStringList{Q("9"), Q("10"), Q("12"), Q("100")})) << "only when filled again";
    s.fillLots();
    EXPECT_EQ(lots(), (QStringList{Q("10"), Q("12"), Q("100")}));
    s.partyWise()->setChecked(false);
    // The list's value is the report's uid 900, not the lot number 12. The lot is set before
    // fillPieces, which needs it to find the pieces, and the check that follows makes sure the
    // choice is still there after the fill.
    s.lotList()->setSeleval(900);
    s.fillPieces();
    ASSERT_EQ(lookupId(s.lotList()), 900);
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    EXPECT_TRUE(hasCell(s, Q("Grey Stock Ledger of :Cotton Marka :M3 Unit : UNIT A")));
    QVector<QStringList> r = shownRows(body(s, Q("DATE")));
    // Three brought-forward pieces count up to 3 and two issues count down to 1. The piece on
    // challan C2 has the same lot but left from unit B, so it has no place in the ledger of unit
    // A.
    EXPECT_EQ(r, T({"10/04/24|12|1|||1.00|Shah, Surat", "10/04/24|12|2|||2.00|Shah, Surat", "10/04/24|12|3|||3.00|Shah, Surat",
                    "15/04/24|12|1||1.00|2.00|Shah, Surat", "15/04/24|12|2||1.00|1.00|Shah, Surat", "Total||3.00||2.00|1.00"}))
        << rows(r);
    // One piece of the lot.
    s.pieceList()->setSeleval(2);
    s.pieceWise()->setChecked(true);
    ASSERT_TRUE(s.view());
    r = shownRows(body(s, Q("DATE")));
    // Piece 2 came in and went out, so its balance is 0, and a zero is printed as an empty cell.
    // That is why nothing stands before the party's name on the second line and why the total ends
    // at the OUT column.
    EXPECT_EQ(r, T({"10/04/24|12|2|||1.00|Shah, Surat", "15/04/24|12|2||1.00||Shah, Surat", "Total||1.00||1.00"})) << rows(r);

    // The godown, piece by piece: every lot and piece whatever is chosen.
    stk_cost_greysummarypartyqltlgr_lot g;
    EXPECT_EQ(g.windowTitle(), Q("Stock Summary Party Wise All Quality Ledger (Grey)"));
    g.show();
    g.qualityList()->setSeleval(7);
    g.markaList()->onInitproc();
    g.markaList()->setSeleval(3);
    g.dateRange()->setRange(QDate(2024, 4, 10), QDate(2024, 4, 30));
    // The five received pieces lie before 10 April and are brought forward one by one. The
    // despatch of 10 April falls on the first day of the period and counts as OUT: 5 - 3 = 2.
    // Receipt R2 is missing because no piece rows were entered for it.
    const QVector<QStringList> want = T({"05/04/24|R1|1|||1.00|Shah, Surat", "05/04/24|R1|2|||2.00|Shah, Surat", "05/04/24|R1|3|||3.00|Shah, Surat",
                                         "05/04/24|R1|4|||4.00|Shah, Surat", "05/04/24|R1|5|||5.00|Shah, Surat", "10/04/24|D1|1||1.00|4.00|Shah, Surat",
                                         "10/04/24|D1|2||1.00|3.00|Shah, Surat", "10/04/24|D1|3||1.00|2.00|Shah, Surat", "Total||5.00||3.00|2.00"});
    ASSERT_TRUE(g.view()) << responder.texts().join(u'|').toStdString();
    EXPECT_TRUE(hasCell(g, Q("Grey Stock Ledger of :Cotton MARKA :M3")));
    r = shownRows(body(g, Q("DATE")));
    EXPECT_EQ(r, want) << rows(r);
    g.fillLots();
    // Report 901 has no piece rows, so a ledger that obeyed the choice would find nothing. Getting
    // the same rows again proves that neither the lot nor the Piece Wise box narrows this report.
    g.lotList()->setSeleval(901);
    g.fillPieces();
    g.pieceWise()->setChecked(true);
    ASSERT_TRUE(g.view());
    EXPECT_EQ(shownRows(body(g, Q("DATE"))), want);
}

// ---- the grey stock summary ----

TEST_F(GreyLedgerReport, SummaryPartyWiseValuedAndQualityWise)
{
    // Shah, Cotton M3 at 25.00: opening 10 (100 m) on 1 April, 5 in (50 m), 3 out (30 m) in the
    // period: balance 12 and 120 m, valued 3,000.00. Shah, Cotton M5 at 10.00: 2 pieces (100 m) in
    // and out before the period with 60 m: no pieces, 40 m, valued 400.00. Mehta's M5 cancels.
    ok("DELETE FROM tpurl; DELETE FROM tpurh; DELETE FROM tpucl; DELETE FROM tpuch; DELETE FROM tgdul; DELETE FROM mmarka");
    // The rate per metre, grate, is needed for the valuation, so the markas of SetUp are replaced
    // by ones that carry it.
    ok("INSERT INTO mmarka (id, name, id_mprd, grate) VALUES (3, 'M3', 7, 25), (5, 'M5', 7, 10), (4, 'M4', 9, 1)");
    ok("INSERT INTO tpurh (uid, bn, grno) VALUES (100, 'R1', 'LR1'), (101, 'R2', 'LR2'), (102, 'R3', 'LR3'), (103, 'R4', 'LR4')");
    ok("INSERT INTO tpurl (euid, uid, id_mbook, `date`, id_mas2, id_mprd, id_mmarka, pcs, meter, bn, baleno, id_mbrnch) VALUES "
       "(1000, 100, 1, '20240401', 5, 7, 3, 10, 100, 'R1', 'B1', 1), (1001, 101, 1, '20240412', 5, 7, 3, 5, 50, 'R2', 'B2', 1), "
       "(1002, 102, 1, '20240402', 5, 7, 5, 2, 100, 'R3', 'B3', 1), (1003, 103, 1, '20240402', 8, 7, 5, 4, 400, 'R4', 'B4', 1)");
    ok("INSERT INTO tpuch (uid, bn, grno, unitch) VALUES (301, 'C1', 'L1', 0), (302, 'C2', 'L2', 0), (303, 'C3', 'L3', 0)");
    ok("INSERT INTO tpucl (euid, uid, id_mbook, `date`, id_munit, id_mas, unitch, id_mas2, id_mprd, id_mmarka, pcs, meter, bn, "
       "psno, id_mbrnch) VALUES (3001, 301, 12, '20240420', 51, 5, 0, 5, 7, 3, 3, 30, 'C1', 'P1', 1), "
       "(3002, 302, 12, '20240405', 51, 5, 0, 5, 7, 5, 2, 60, 'C2', 'P2', 1), (3003, 303, 12, '20240405', 51, 8, 0, 8, 7, 5, 4, 400, "
       "'C3', 'P3', 1)");
    stk_cost_greysummary s;
    EXPECT_EQ(s.windowTitle(), Q("Stock Summary (Grey)"));
    s.show();
    s.dateRange()->setRange(QDate(2024, 4, 10), QDate(2024, 4, 30));
    s.valuation()->setChecked(true);
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    EXPECT_TRUE(hasCell(s, Q("Grey Stock Summary ")));
    EXPECT_TRUE(hasCell(s, Q("FROM: 10/04/2024  UPTO: 30/04/2024")));
    QVector<QStringList> r = shownRows(body(s, Q("QUALITY")));
    // The value is metres times rate: 120 x 25 = 3,000. M5 has no pieces left and gets no line,
    // yet its 40 m x 10 = 400 is in the party total and the grand total, which is why both read
    // 3,400 under a single line of 3,000. Mehta keeps a heading and an empty total though no line
    // remains.
    EXPECT_EQ(r, (QVector<QStringList>{{Q("Mehta").leftJustified(40) + Q(" Mumbai")},
                                       {QString(), Q("Party Total:")},
                                       {},
                                       {Q("Shah").leftJustified(40) + Q(" Surat")},
                                       {Q("Cotton"), Q("M3"), Q("10.00"), Q("5.00"), Q("3.00"), Q("12.00"), Q("25.00"), Q("3000.00")},
                                       {QString(), Q("Party Total:"), Q("10.00"), Q("5.00"), Q("3.00"), Q("12.00"), QString(), Q("3400.00")},
                                       {},
                                       {Q("Total"), QString(), Q("10.00"), Q("5.00"), Q("3.00"), Q("12.00"), QString(), Q("3400.00")}}))
        << rows(r);

    // Quality by quality: the valuation hidden and cleared.
    s.order()->button(1)->click();
    EXPECT_FALSE(s.valuation()->isVisible());
    // Clearing the box matters as much as hiding it: a tick left behind would still ask for a
    // valuation that the user can no longer see. Going back to the other order shows the box again
    // but does not bring the tick back.
    EXPECT_FALSE(s.valuation()->isChecked());
    ASSERT_TRUE(s.view());
    r = shownRows(body(s, Q("QUALITY")));
    EXPECT_EQ(r, T({"Cotton|M3|10.00|5.00|3.00|12.00", "Total||10.00|5.00|3.00|12.00"})) << rows(r);
    s.order()->button(2)->click();
    EXPECT_TRUE(s.valuation()->isVisible());
    EXPECT_FALSE(s.valuation()->isChecked());

    // Nothing in the period: titles, headings and the total alone.
    s.dateRange()->setRange(QDate(2024, 3, 1), QDate(2024, 3, 31));
    // Unlike the ledgers, the summary does not refuse an empty period: view succeeds and prints a
    // total line whose zero figures are blank.
    ASSERT_TRUE(s.view());
    EXPECT_EQ(shownRows(body(s, Q("QUALITY"))), T({"Total"}));

    // Mehta receives 6 pieces of Rayon M4: the one read of the period covers every quality, and
    // the quality and party choices narrow it.
    ok("INSERT INTO tpurl (euid, uid, id_mbook, `date`, id_mas2, id_mprd, id_mmarka, pcs, meter, bn, baleno, id_mbrnch) VALUES "
       "(1004, 103, 1, '20240415', 8, 9, 4, 6, 60, 'R5', 'B5', 1)");
    s.dateRange()->setRange(QDate(2024, 4, 10), QDate(2024, 4, 30));
    s.order()->button(1)->click();
    ASSERT_TRUE(s.view());
    r = shownRows(body(s, Q("QUALITY")));
    // The two qualities add up in the total: 5 + 6 = 11 in and 12 + 6 = 18 in balance. M5 stays
    // out, as its pieces come to zero for both parties.
    EXPECT_EQ(r, T({"Cotton|M3|10.00|5.00|3.00|12.00", "Rayon|M4||6.00||6.00", "Total||10.00|11.00|3.00|18.00"})) << rows(r);
    s.qualityWise()->setChecked(true);
    s.qualityList()->setSeleval(9);
    ASSERT_TRUE(s.view());
    r = shownRows(body(s, Q("QUALITY")));
    EXPECT_EQ(r, T({"Rayon|M4||6.00||6.00", "Total|||6.00||6.00"})) << rows(r);
    // The quality choice is switched off before the party choice is tried. With both on, Shah and
    // Rayon would have nothing in common and the party filter could not be judged by itself.
    s.qualityWise()->setChecked(false);
    s.partyWise()->setChecked(true);
    s.partyList()->setSeleval(5);
    ASSERT_TRUE(s.view());
    r = shownRows(body(s, Q("QUALITY")));
    EXPECT_EQ(r, T({"Cotton|M3|10.00|5.00|3.00|12.00", "Total||10.00|5.00|3.00|12.00"})) << rows(r);
}

TEST_F(GreyLedgerReport, StockPositionAtTheGodownAndTheRegisteredUnits)
{
    // Shah also sends 2 pieces to unit C (registered, id 152) on 18 April.
    ok("INSERT INTO munit (id, name, isunitreg) VALUES (152, 'UNIT C', 1)");
    // As text, id 152 would sort before 50. The expected cells have unit A before unit C, so
    // ordering the columns by the id as text would fail here.
    ok("INSERT INTO tgdul (euid, uid, id_mbook, `date`, id_mas, id_mas2, id_mprd, id_mmarka, pcs, meter, bn, baleno, id_mbrnch) "
       "VALUES (2002, 202, 13, '20240418', 152, 5, 7, 3, 2, 200, 'D3', 'DB3', 1)");
    ctx().rpt_branchwise = 2;
    ctx().rpt_branchcode = -99;
    stk_cost_unitsumm s;
    EXPECT_EQ(s.windowTitle(), Q("Stock Position At Units"));
    s.show();
    s.dateRange()->setRange(QDate(2024, 4, 12), QDate(2024, 4, 30));
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    EXPECT_TRUE(hasCell(s, Q("Stock Position Unit Wise")));
    EXPECT_TRUE(hasCell(s, Q("FROM: 12/04/2024  UPTO: 30/04/2024")));
    // The unregistered unit B has no column; Shah's marka line has three cells and their sum;
    // Shah's first quality is Mehta's last: no quality heading before it.
    QVector<QStringList> r = shownRows(body(s, Q("MARKA")));
    // Shah's godown cell is 5 + 2 - 1 = 6, the same as the closing balance of the grey ledger;
    // despatches to units do not reduce it. Unit A holds 3 - 2 = 1 and unit C holds 2, together 9.
    // Mehta has 4 in each of two columns, together 8.
    EXPECT_EQ(r, T({"Mehta Mumbai", "Cotton", "M3|4.00|4.00||8.00", "", "Shah Surat", "M3|6.00|1.00|2.00|9.00", "", "", ""})) << rows(r);
    for (const ReportCell& c : s.lastCells())
        if (c.celldata == Q("UNIT B")) ADD_FAILURE() << "an unregistered unit's column";
    // The branch of the scope reaches the units: branch 1 leaves out the challan of branch 2.
    ctx().rpt_branchwise = 1;
    ctx().rpt_branchcode = 1;
    ASSERT_TRUE(s.view());
    // Row 5 is Shah's marka line. Without the challan of branch 2 unit A keeps its 3 pieces, and
    // the sum is 6 + 3 + 2 = 11. Reading it through value gives an empty row if the report is too
    // short, so the test fails without a crash.
    EXPECT_EQ(shownRows(body(s, Q("MARKA"))).value(5), (QStringList{Q("M3"), Q("6.00"), Q("3.00"), Q("2.00"), Q("11.00")}));
    // No movement anywhere: titles and headings only.
    s.dateRange()->setRange(QDate(2023, 4, 1), QDate(2023, 4, 30));
    // The movements are deleted as well as the period being moved, so neither an opening nor a
    // unit's stock can put a party on the report.
    ok("DELETE FROM tpurl; DELETE FROM tgdul; DELETE FROM tpucl");
    ASSERT_TRUE(s.view());
    EXPECT_EQ(shownRows(body(s, Q("MARKA"))), T({""}));
}

TEST_F(GreyLedgerReport, DirectQuerySummariesCountDespatchesToUnits)
{
    // Shah also receives 1 piece of Rayon M4 on 15 April and returns 1 piece of Cotton on 20 April.
    ok("INSERT INTO mbook (id, book, type, bktype) VALUES (11, 'PGR', 'G', 0)");
    ok("INSERT INTO tpurl (euid, uid, id_mbook, `date`, id_mas2, id_mprd, id_mmarka, pcs, meter, bn, baleno, id_mbrnch) VALUES "
       "(1004, 104, 1, '20240415', 5, 9, 4, 1, 10, 'R5', 'B5', 1)");
    // The return is the one issue that these summaries should find for Shah's Cotton within the
    // period. It makes the OUT figure 1, since the 3 pieces despatched to unit A on 10 April are
    // already taken off the opening.
    ok("INSERT INTO tgdrl (euid, uid, id_mbook, `date`, id_mas2, id_mprd, id_mmarka, pcs, meter, id_mbrnch) VALUES "
       "(4000, 400, 11, '20240420', 5, 7, 3, 1, 10, 1)");
    ctx().rpt_branchwise = 2;
    ctx().rpt_branchcode = -99;
    stk_cost_greysummaryall all;
    EXPECT_EQ(all.windowTitle(), Q("Stock Summary All Quality & All Party (Grey)"));
    all.show();
    all.dateRange()->setRange(QDate(2024, 4, 12), QDate(2024, 4, 30));
    ASSERT_TRUE(all.view()) << responder.texts().join(u'|').toStdString();
    EXPECT_TRUE(hasCell(all, Q("Grey Stock Summary for All Quality & All Party: ")));
    EXPECT_TRUE(hasCell(all, Q("FROM: 12/04/2024  UPTO: 30/04/2024")));
    // Shah's opening: 5 received less 3 despatched to unit A; Mehta's 4 in and 4 out to the unit.
    // Shah's Cotton follows Mehta's: its quality cell stays empty after the party heading.
    QVector<QStringList> r = shownRows(body(all, Q("QUALITY")));
    // Here a despatch to a unit does leave the stock, so Shah opens with 5 - 3 = 2 and not with
    // the 5 of the ledger. The totals are 4 + 2 + 1 = 7 in, 4 + 1 = 5 out and 2 + 7 - 5 = 4 in
    // balance.
    EXPECT_EQ(r, T({"Mehta, Mumbai", "Cotton|M3||4.00|4.00", "Shah, Surat", "|M3|2.00|2.00|1.00|3.00", "Rayon|M4||1.00||1.00",
                    "Total||2.00|7.00|5.00|4.00"}))
        << rows(r);

    stk_cost_greysummarypartyqlt one;
    EXPECT_EQ(one.windowTitle(), Q("Stock Summary Party Wise All Quality (Grey)"));
    one.show();
    one.partyList()->setSeleval(5);
    one.dateRange()->setRange(QDate(2024, 4, 12), QDate(2024, 4, 30));
    ASSERT_TRUE(one.view());
    EXPECT_TRUE(hasCell(one, Q("Grey Stock Summary for Party Wise & All Quality ")));
    r = shownRows(body(one, Q("QUALITY")));
    // With Mehta gone, Shah's Cotton is the first line of its quality and its name is printed,
    // where the report over all parties left that cell empty.
    EXPECT_EQ(r, T({"Shah, Surat", "Cotton|M3|2.00|2.00|1.00|3.00", "Rayon|M4||1.00||1.00", "Total||2.00|3.00|1.00|4.00"})) << rows(r);
    // The scope's branch: branch 2 has none of these lines.
    ctx().rpt_branchwise = 1;
    ctx().rpt_branchcode = 2;
    folder.clear();
    responder.clear();
    EXPECT_FALSE(one.view());
    // The wording differs from the ledgers' "No Transaction", including the space at the end, and
    // is compared exactly.
    EXPECT_EQ(responder.texts(), QStringList{Q("No Transaction !! ")});
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV"));
    EXPECT_EQ(responder.shown()[0].icon, msg::Icon::Error);
    EXPECT_TRUE(folder.written().isEmpty());
}

// ---- every report as the printed page ----

TEST_F(GreyLedgerReport, EveryReportAsPdf)
{
    lotPieces();
    ctx().rpt_branchwise = 2;
    ctx().rpt_branchcode = -99;
    // The PDF that the spreadsheet application makes of the workbook the last run wrote.
    auto pdfOf = [this](const char* shot) {
        zavtest::PdfFacts f;
        // The report file (the spreadsheet application opens its fitted copy beside it).
        const QStringList files = folder.written().filter(QRegularExpression(Q("\\.xls$")));
        // Just one report file is accepted. If an earlier run had left its workbook behind, the
        // PDF could be made from the wrong report, so check empties the folder before each view.
        if (files.size() != 1) {
            f.error = Q("workbooks written: ") + files.join(u',');
            return f;
        }
        const QString workbook = QDir(folder.path()).filePath(Q("excel/") + files.first());
        // The directory and the PDF in it are removed when the lambda returns, so the first page
        // is kept and the text is read before that; the caller gets the facts by value.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(Q("wb.pdf"));
        const QString opened = report::openedFile(workbook);
        // The fitted copy is preferred when it exists, as that is the one the user sees opened;
        // otherwise the report file itself is converted.
        if (!xlConvertToPdf(QFileInfo::exists(opened) ? opened : workbook, pdf, &f.error)) return f;
        zavtest::keepFirstPage(pdf, QLatin1String(shot));
        return zavtest::readPdf(pdf);
    };
    // An ASSERT in here leaves just this lambda, so a report that fails to convert is noted and
    // the reports after it are still tried. SCOPED_TRACE puts the report's short name into the
    // failure text.
    auto check = [&](ReportScreen& s, const char* shot, bool landscape, std::initializer_list<const char*> words) {
        SCOPED_TRACE(shot);
        folder.clear();
        s.dateRange()->setRange(QDate(2024, 4, 12), QDate(2024, 4, 30));
        ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
        const zavtest::PdfFacts f = pdfOf(shot);
        ASSERT_TRUE(f.ok) << f.error.toStdString();
        EXPECT_GE(f.pages, 1);
        EXPECT_EQ(f.landscape, landscape);
        // The words are sought in order in the text of the PDF, where spacing is not that of the
        // cell: the period line is given with one space before UPTO, while the cell has two.
        for (const char* w : words) EXPECT_TRUE(zavtest::wordsInOrder(f.text, Q(w))) << w << "\n" << f.text.toStdString();
    };
    auto pick = [](dropdownlst* quality, dropdownlst* marka) {
        // The same order as in choose: quality, then the marka list initialised again, then the
        // marka.
        quality->setSeleval(7);
        marka->onInitproc();
        marka->setSeleval(3);
    };
    {
        stk_cost_greysummarypartyqltlgr s;
        s.show();
        s.partyList()->setSeleval(5);
        pick(s.qualityList(), s.markaList());
        check(s, "greyledger", true, {"Grey Stock Ledger of :Cotton MARKA :M3", "FROM: 12/04/2024 UPTO: 30/04/2024", "OPENING", "Total"});
    }
    {
        stk_cost_unitpartyqltlgr s;
        s.show();
        pick(s.qualityList(), s.markaList());
        s.unitList()->setSeleval(50);
        check(s, "unitledger", true, {"Grey Stock Ledger of :Cotton MARKA :M3 Unit : UNIT A", "Shah, Surat", "Total"});
    }
    {
        stk_cost_unitpartyqltlgr_lot s;
        s.show();
        pick(s.qualityList(), s.markaList());
        s.unitList()->setSeleval(50);
        // The lot ledger gives "No Transaction" until its lists are filled, so the lots are
        // filled, one is chosen, and the pieces of that lot are filled before the report is run.
        s.fillLots();
        s.lotList()->setSeleval(900);
        s.fillPieces();
        check(s, "unitlotledger", true, {"Grey Stock Ledger of :Cotton Marka :M3 Unit : UNIT A", "LOT NO", "PCS NO", "Total"});
    }
    {
        stk_cost_greysummarypartyqltlgr_lot s;
        s.show();
        // No lot is filled or chosen here, because this ledger takes in the lots and pieces
        // regardless of those lists.
        pick(s.qualityList(), s.markaList());
        check(s, "greylotledger", true, {"Grey Stock Ledger of :Cotton MARKA :M3", "REF.NO", "PCS.NO", "Total"});
    }
    {
        stk_cost_greysummary s;
        s.show();
        // The valuation is ticked so that the G.VALUE heading is on the page; the words checked
        // below include it.
        s.valuation()->setChecked(true);
        check(s, "greysummary", false, {"Grey Stock Summary", "FROM: 12/04/2024 UPTO: 30/04/2024", "G.VALUE", "Party Total:", "Total"});
    }
    {
        stk_cost_unitsumm s;
        s.show();
        check(s, "stockposition", false, {"Stock Position Unit Wise", "GREY GODOWN", "UNIT A", "TOTAL", "Shah Surat"});
    }
    {
        stk_cost_greysummaryall s;
        s.show();
        check(s, "greysummaryall", false, {"Grey Stock Summary for All Quality & All Party:", "Mehta, Mumbai", "Total"});
    }
    {
        stk_cost_greysummarypartyqlt s;
        s.show();
        s.partyList()->setSeleval(5);
        check(s, "greysummaryparty", false, {"Grey Stock Summary for Party Wise & All Quality", "Shah, Surat", "Total"});
    }
}

// The menu and the eight report screens, for the screenshot script (nothing without
// ZAV_SCREENSHOT_DIR).
TEST_F(GreyLedgerReport, Pictures)
{
    // The screens are pictured as they open, without choices or a report run, and nothing is
    // asserted, so this test fails only if a screen cannot be built or drawn.
    stk_cost_rpts menu;
    zavtest::shot(&menu, "stk_cost_rpts.png");
    stk_cost_greysummary a;
    zavtest::shot(&a, "stk_cost_greysummary.png");
    stk_cost_greysummarypartyqlt b;
    zavtest::shot(&b, "stk_cost_greysummarypartyqlt.png");
    stk_cost_greysummaryall c;
    zavtest::shot(&c, "stk_cost_greysummaryall.png");
    stk_cost_greysummarypartyqltlgr d;
    zavtest::shot(&d, "stk_cost_greysummarypartyqltlgr.png");
    stk_cost_unitpartyqltlgr e;
    zavtest::shot(&e, "stk_cost_unitpartyqltlgr.png");
    stk_cost_unitsumm f;
    zavtest::shot(&f, "stk_cost_unitsumm.png");
    stk_cost_unitpartyqltlgr_lot g;
    zavtest::shot(&g, "stk_cost_unitpartyqltlgr_lot.png");
    stk_cost_greysummarypartyqltlgr_lot h;
    zavtest::shot(&h, "stk_cost_greysummarypartyqltlgr_lot.png");
}
