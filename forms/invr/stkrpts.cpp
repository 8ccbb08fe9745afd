/*
 * Keeps the stock reports in one table and turns its rows into the buttons of a menu. The table is
 * used twice: plainStockMenuRows builds the buttons from it when the menu is constructed, and
 * beforeOpen finds the pressed button's row again by its caption to set the branch name and the
 * unit in the shared context before the screen opens. A new report therefore needs one new row,
 * and its caption must differ from the others.
 */
#include "stkrpts.h"
#include "context.h"
#include "registry.h"
#include "screens.h"
#include <QDialog>

namespace {

const QString kPath = QStringLiteral("forms\\invr\\");

// What a row hands its screen besides the branch: the branch's name, the job-work unit.
enum Extra { None = 0, Name = 1, FirstUnit = 2, SecondUnit = 4 };

struct Row {
    const char* caption;
    const char* module;
    bool branch;
    // Flags of Extra joined with |: Name | FirstUnit is 3 and Name | SecondUnit is 5. beforeOpen
    // tests each bit on its own.
    int extras;
    bool unitRow;
};

const Row kRows[] = {
    {"Stock Summary (Grey)", "stkgreysummary", true, None, false},
    {"Stock Ledger (Grey)", "stkgreylgr", true, None, false},
    {"Stock Summary All (Grey)", "stkgreysummaryall", true, None, false},
    {"Stock Summary (Job Work)", "stkjobsummary", true, Name | FirstUnit, false},
    {"Stock Ledger (Job Work)", "stkjoblgr", true, Name | FirstUnit, false},
    {"Stock Summary All (Job Work)", "stkjobsummaryall", true, Name | FirstUnit, false},
    {"Stock Summary (Process)", "stkprocesssummary", true, Name, false},
    {"Stock Ledger (Process)", "stkprocesslgr", true, Name, false},
    {"Stock Flow Register (Process)", "stkprocessflowregister", true, None, false},
    {"Stock Summary for Goods At Process (third party)", "stkprocbal", true, None, false},
    {"Stock Summary All Party (Process)", "stkprocesssummaryall", true, Name, false},
    {"Stock Register Lot Wise", "stkjobrpt_lot_wise", true, Name, false},
    {"Unit 2 Inward && Stock Register", "stkjobrpt_unit2_in_out_reg", true, Name, true},
    {"Unit 2 Stock Summary (Job Work)", "stkjobsummary", true, Name | SecondUnit, true},
    {"Unit 2 Stock Ledger (Job Work)", "stkjoblgr", true, Name | SecondUnit, true},
    {"Unit 2 Stock Summary All (Job Work)", "stkjobsummaryall", true, Name | SecondUnit, true},
    {"Received Stock List for Pending Challan", "stkrpts_pjr_ch_pending", false, None, false},
    {"Meter Report Pending for Goods", "stkrpts_pjr_mtrrpt_pending", true, Name | SecondUnit, false},
    {"Process Challan Register for Transaction of 2 parties", "stkprocess_inch_party2partycheck", true, Name, false},
    {"Process Lot to Lot Register (Lot wise Stock Maintain only)", "stkprocess_lot2lotreg", false, None, false},
};

// A row's extras are keyed by its caption: the "Unit 2" rows share their screens.
int extrasOf(const QString& caption)
{
    for (const Row& r : kRows)
        if (QString::fromLatin1(r.caption) == caption) return r.extras;
    // A caption outside the table counts as handing nothing: beforeOpen then clears the branch
    // name and leaves the unit alone.
    return None;
}

ReportMenu::Options menuOptions()
{
    ReportMenu::Options o;
    o.objectName = QStringLiteral("stkrpts");
    o.caption = QStringLiteral("Stock Reports");
    o.flashCaption = QStringLiteral("Stock Maintainance");
    o.branchPicker = true;
    o.branchChoice = 2;
    o.columns = 2;
    // The setting is read once, while the menu is being constructed, so a change shows only in a
    // newly opened menu.
    o.buttons = plainStockMenuRows(setting(QStringLiteral("SALCHTOUNIT")).toBool());
    return o;
}

} // namespace

QVector<ReportButton> plainStockMenuRows(bool unitRows)
{
    QVector<ReportButton> out;
    for (const Row& r : kRows) {
        // Of the 20 rows 4 are unit rows, so the menu has 16 report buttons when units are off.
        if (r.unitRow && !unitRows) continue;
        ReportButton b{QString::fromLatin1(r.caption), kPath + QLatin1String(r.module), {}, {}};
        b.handsBranch = r.branch;
        out.append(b);
    }
    return out;
}

stkrpts::stkrpts(QWidget* parent) : ReportMenu(menuOptions(), parent) {}

bool stkrpts::beforeOpen(const ReportButton& r)
{
    // The name and the unit live only while the opened screen is open: the base puts the scope
    // back after it. Rows that hand nothing leave an earlier row's branch as it stands.
    const int extras = extrasOf(r.caption);
    // Without this the name set for an earlier choice would still stand for a row that hands none.
    // The unit has no such reset: a row with neither unit flag leaves UnitFilter as it finds it.
    if (!(extras & Name)) ctx().rpt_branchname.clear();
    if (extras & FirstUnit) ctx().UnitFilter = 0;
    if (extras & SecondUnit) ctx().UnitFilter = 1;
    return true;
}

void registerPlainStockMenu()
{
    registerScreen(kPath + QStringLiteral("stkrpts"), []() -> std::unique_ptr<QDialog> { return std::make_unique<stkrpts>(); });
}
