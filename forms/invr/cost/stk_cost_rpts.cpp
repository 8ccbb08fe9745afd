/*
 * Builds a two-column menu of stock reports from a table of captions and module paths, and enters
 * the menu and several of its reports in the screen registry. costStockRows supplies the rows and
 * menuOptions wraps them for ReportMenu. For a chosen row, beforeOpen settles what the shared
 * context hands on and moduleFor settles which path is opened. The path is the only link between a
 * row and a registered screen, so both sides must spell it alike.
 */
#include "stk_cost_rpts.h"
#include "stk_cost_greylgr_rpt.h"
#include "stk_cost_unitlgr_rpt.h"
#include "stk_cost_lotlgr_rpt.h"
#include "stk_cost_greysummary.h"
#include "stk_cost_unitsumm.h"
#include "stk_cost_greysummaryparty.h"
#include "context.h"
#include "registry.h"
#include "screens.h"
#include <QDialog>

namespace {

// What a row hands its screen besides the branch: the branch's name, the second unit.
enum Extra { Name = 1, SecondUnit = 2 };

// The separator is a backslash, doubled here only for the C++ literal; a path written with forward
// slashes would not compare equal to these.
const QString kPath = QStringLiteral("forms\\invr\\cost\\");

// Gives the full path, so "stk_cost_unitsumm" becomes forms\invr\cost\stk_cost_unitsumm. The name
// is read as Latin-1 and carries no extension.
QString modulePath(const char* module) { return kPath + QLatin1String(module); }

// The rows handing more than the branch, by their screen.
int extrasOf(const QString& module)
{
    // The two flags are separate bits, so this row returns 1 | 2 = 3 and each can be tested by
    // itself with &.
    if (module == modulePath("stkrpts_pjr_mtrrpt_pending")) return Name | SecondUnit;
    for (const char* m : {"stkstagelgr_cost", "stkstage_mas_sum_cost", "stkstage_all_mas_sum_cost"})
        if (module == modulePath(m)) return Name;
    // A row not named above hands on the branch at most; a new report needing the name must be
    // added to the list.
    return 0;
}

// The two empty members keep their place in the aggregate; handsBranch is set by name afterwards,
// so `scope` does not depend on its position in ReportButton.
ReportButton row(const char* caption, const char* module, bool scope)
{
    ReportButton b{QString::fromLatin1(caption), modulePath(module), {}, {}};
    b.handsBranch = scope;
    return b;
}

ReportMenu::Options menuOptions()
{
    ReportMenu::Options o;
    o.objectName = QStringLiteral("stk_cost_rpts");
    o.caption = QStringLiteral("Stock Reports");
    o.flashCaption = QStringLiteral("Stock Maintainance");
    o.branchPicker = true;
    o.columns = 2;
    // The rows are copied into the options when the menu is built, so a row added to costStockRows
    // gets its button without a change here.
    o.buttons = costStockRows();
    return o;
}

} // namespace

QVector<ReportButton> costStockRows()
{
    // Buttons follow this order. In a caption "&&" shows as one ampersand, because Qt takes a
    // single one as the mark of a shortcut key. The last argument says whether the row hands over
    // the branch.
    return {
        row("Stock Summary (Job Receipt)", "stk_cost_greysummary", true),
        row("Stock Summary (Unit)", "stk_cost_unitsumm", true),
        row("Stock Ledger (Unit)", "stk_cost_unitpartyqltlgr", true),
        row("Stock Ledger Qlt / Marka / Party  (Job Receipt)", "stk_cost_greysummarypartyqltlgr", true),
        row("Unit Multiple Challan Register", "stk_cost_unitmultireg", true),
        row("Received Stock List for Pending Challan", "stkrpts_pjr_ch_pending", false),
        row("Meter Report Pending for Goods", "stkrpts_pjr_mtrrpt_pending", true),
        row("Stock Summary Third Party Job Processer", "stk_cost_process_summary", true),
        row("Stock Ledger Third Party Job Processer", "stkprocesslgr_cost", true),
        row("Stage - Stock Ledger Stage Wise", "stkstagelgr_cost", true),
        row("Stage - Party/Quality Stock Summary", "stkstage_mas_sum_cost", true),
        row("Party Job Received Lot Register (Job Receipt)", "rpt_pjr_lot_outwardlist", true),
        row("Stage - Stage/Party/Qlt Stock Summary", "stkstage_all_mas_sum_cost", true),
        row("Stock Ledger Party All Marka (Job Receipt)", "stk_cost_greysummaryparty_lgr_allqlt", true),
        row("Stage - Entry Register", "rpt_cost_stagereg", false),
        row("Stage - Grey Godown Lot Register", "rpt_pjr_lot_stage_greyoutward", false),
        row("Party Unit Challan with Error Lot No Selected", "rpt_pjr_lot_error_unitchallan", true),
        row("Batch Card Error List", "rpt_cost_error_batch_list", false),
        // The summaries and lot ledgers that no other menu offers.
        row("Stock Summary Party Wise All Quality (Grey)", "stk_cost_greysummarypartyqlt", true),
        row("Stock Summary All Quality && All Party (Grey)", "stk_cost_greysummaryall", true),
        row("Stock Unit Quality /marka Ledger ( LOT AND PCS WISE)", "stk_cost_unitpartyqltlgr_lot", true),
        row("Stock Summary Party Wise All Quality Ledger (Grey)", "stk_cost_greysummarypartyqltlgr_lot", true),
    };
}

stk_cost_rpts::stk_cost_rpts(QWidget* parent) : ReportMenu(menuOptions(), parent) {}

bool stk_cost_rpts::beforeOpen(const ReportButton& r)
{
    // These live only while the opened screen is open: the base puts the scope back after it.
    const int extras = extrasOf(r.module);
    // The name is cleared unless asked for: extras 0 clears it, while 1 and 3 both contain Name
    // and leave it standing.
    if (!(extras & Name)) ctx().rpt_branchname.clear();
    // Only extras 3 reaches this assignment; for the other rows UnitFilter is left as it is.
    if (extras & SecondUnit) ctx().UnitFilter = 1;
    return true;
}

QString stk_cost_rpts::moduleFor(const ReportButton& r) const
{
    // The row itself is not changed, only the path returned, so extrasOf still judges by the path
    // written in costStockRows.
    if (r.module == modulePath("rpt_cost_stagereg") && setting(QStringLiteral("GMTRCOSTLOT")).toBool())
        return modulePath("rpt_cost_stagereg_g2pack");
    return r.module;
}

void registerCostStockScreens()
{
    // The menu registers under a path of the same form as its reports. Each factory makes a new
    // dialog per call and passes its ownership to the caller.
    registerScreen(QStringLiteral("forms\\invr\\cost\\stk_cost_rpts"), []() -> std::unique_ptr<QDialog> { return std::make_unique<stk_cost_rpts>(); });
    registerScreen(modulePath("stk_cost_greysummarypartyqltlgr"),
                   []() -> std::unique_ptr<QDialog> { return std::make_unique<stk_cost_greysummarypartyqltlgr>(); });
    registerScreen(modulePath("stk_cost_unitpartyqltlgr"), []() -> std::unique_ptr<QDialog> { return std::make_unique<stk_cost_unitpartyqltlgr>(); });
    registerScreen(modulePath("stk_cost_greysummary"), []() -> std::unique_ptr<QDialog> { return std::make_unique<stk_cost_greysummary>(); });
    registerScreen(modulePath("stk_cost_unitsumm"), []() -> std::unique_ptr<QDialog> { return std::make_unique<stk_cost_unitsumm>(); });
    registerScreen(modulePath("stk_cost_greysummarypartyqlt"),
                   []() -> std::unique_ptr<QDialog> { return std::make_unique<stk_cost_greysummarypartyqlt>(); });
    registerScreen(modulePath("stk_cost_greysummaryall"), []() -> std::unique_ptr<QDialog> { return std::make_unique<stk_cost_greysummaryall>(); });
    registerScreen(modulePath("stk_cost_unitpartyqltlgr_lot"),
                   []() -> std::unique_ptr<QDialog> { return std::make_unique<stk_cost_unitpartyqltlgr_lot>(); });
    registerScreen(modulePath("stk_cost_greysummarypartyqltlgr_lot"),
                   []() -> std::unique_ptr<QDialog> { return std::make_unique<stk_cost_greysummarypartyqltlgr_lot>(); });
}
