/*
 * Supplies the sales and purchase analysis menus as tables of rows and registers the dialogs that
 * show them. The row functions build the tables, the option functions add the names and captions,
 * and each constructor passes the finished options to ReportMenu, which does the rest. One agency
 * flag, handed down from the constructor through salesOptions to salesAnalysisRows, separates the
 * two sales menus.
 */
#include "rptsalesanalysis.h"
#include "screens.h"
#include <QDialog>

namespace {

// The last argument decides whether the row hands its screen the branch. The two empty members of
// ReportButton are left at their defaults. Caption and module are read as Latin-1, so the literals
// in the tables must stay within that character set.
ReportButton analysisRow(const char* caption, const char* module, bool handsBranch)
{
    ReportButton b{QString::fromLatin1(caption), QString::fromLatin1(module), {}, {}};
    b.handsBranch = handsBranch;
    return b;
}

// The flag changes only the object name and the rows; captions, branch picker and the two columns
// are the same for both menus.
ReportMenu::Options salesOptions(bool agency)
{
    ReportMenu::Options o;
    o.objectName = QLatin1String(agency ? "ag_rptsalesana" : "rptsalesanalysis");
    o.caption = QStringLiteral("Sales Analysis");
    o.flashCaption = QStringLiteral("Sales Analysis");
    o.branchPicker = true;
    o.columns = 2;
    o.buttons = salesAnalysisRows(agency);
    return o;
}

ReportMenu::Options purchaseOptions()
{
    ReportMenu::Options o;
    o.objectName = QStringLiteral("rptpuranalysis");
    o.caption = QStringLiteral("PURCHASE ANALYSIS");
    o.flashCaption = QStringLiteral("Purchase Analsis");
    o.branchPicker = true;
    o.columns = 2;
    o.buttons = purchaseAnalysisRows();
    return o;
}

} // namespace

// The row order is the menu order. The module strings are screen paths with escaped backslashes
// and must match the registered name exactly: "forms\\invr\\rptsalesgrpwise" here is the same text
// that registerRangedAnalysisScreens() registers.
QVector<ReportButton> salesAnalysisRows(bool agency)
{
    QVector<ReportButton> rows = {
        analysisRow("Packing Wise", "forms\\invr\\rptsalespackingwise", true),
        analysisRow("Party Wise", "forms\\invr\\rptsalespartywise", true),
        analysisRow("Agent Wise", "forms\\invr\\rptsalesagtwise", true),
        analysisRow("Marka Wise Sales for JOB Work", "forms\\invr\\rptsalesmarkawise", true),
        analysisRow("Quality/Product Wise", "forms\\invr\\rptsalesprdwise", true),
        analysisRow("FIFO Debtors Outstanding (A/c Ledger Base)", "forms\\invr\\rptmasfifolgr_os", true),
        analysisRow("Product Group Wise", "forms\\invr\\rptsalesgrpwise", true),
        analysisRow("Transport Wise", "forms\\invr\\rptsalestptlist", true),
        analysisRow("Agency Wise", "forms\\invr\\rptsalesagy_analysis", true),
        analysisRow("Agent Group Wise", "forms\\invr\\rptsalesagtgrpwise", true),
        analysisRow("City/Area Wise", "forms\\invr\\rptsalesareawise", true),
        analysisRow("SMS List", "forms\\invr\\rpt_sms_tmp", true),
        analysisRow("Contractor/Packing Wise", "forms\\invr\\rptsalescontwise", true),
        analysisRow("Party Wise Maximum Amount Limit Exceed Report", "forms\\invr\\rpt_200000_sale_and_cash", true),
        analysisRow("BILL NO wise outstanding with ageing", "forms\\accr\\dueshow3_bn_os_list", false),
        analysisRow("Sales Register Date/Bill No Wise", "forms\\invr\\rptsales_bn_wise_reg", false),
        analysisRow("Sales Grey Souda Report", "forms\\invr\\registergrey_souda_sales", true),
        analysisRow("Sales Projection for 4 years", "forms\\invr\\fltrpts_saleproj", true),
        analysisRow("Party Sales Register With Payment Details", "forms\\invr\\registersales_with_payment", false),
    };
    // Appended after the common rows, so those keep the same positions in both menus.
    if (agency) rows.append(analysisRow("Interest Statement", "forms\\accr\\ag_intcalc", false));
    return rows;
}

// In a caption "&&" stands for one visible ampersand, as Qt takes a single "&" on a button as the
// mark of a shortcut key. Rows with false open their screen without the branch.
QVector<ReportButton> purchaseAnalysisRows()
{
    return {
        analysisRow("Creditors Wise FIFO Outstanding", "forms\\invr\\rptpurcrdfifo", true),
        analysisRow("Area/Party Wise Grey Purchase Summ.", "forms\\invr\\rptpurana_area", true),
        analysisRow("Party/Quality/Price Wise Grey Purchase", "forms\\invr\\anagreypurrate", true),
        analysisRow("Other Purchase Analysis", "forms\\invr\\anacprdpur", true),
        analysisRow("Party/Quality/Price Wise Grey Purchase (Group Wise)", "forms\\invr\\anagreypurrate_grpwise", true),
        analysisRow("Quality/Party/Price Wise Grey Purchase", "forms\\invr\\anagreypur_mas_rate", true),
        analysisRow("Grey Souda Report", "forms\\invr\\registergrey_souda", false),
        analysisRow("Agent/Party Wise Grey Purchase Summ.", "forms\\invr\\rptpurana_agt", true),
        analysisRow("Debit Head/Party Wise Purchase Summary", "forms\\invr\\rptpurana_drhead_mas_sum", false),
        analysisRow("Lot No Search in grey bill", "forms\\invr\\rptpurana_grey_lot_srch", false),
        analysisRow("Grey Purchase && Outward Stock List", "forms\\invr\\rpt_grey_inward_stk", false),
        analysisRow("Transport Wise Grey L.R. Inward List", "forms\\invr\\rpt_pur_tptlrreg", false),
        analysisRow("Grey Purchase Register with Outward Detail", "forms\\invr\\rpt_grey_inward_sale_reg", false),
        analysisRow("Party Wise Month Wise Purchase", "forms\\invr\\rptpurana_mon", false),
        analysisRow("Machine Wise Purchase Analysis", "forms\\invr\\anamachine_cprd_pur", true),
        analysisRow("Party Wise Purchase", "forms\\invr\\rptpurana_partywise", true),
        analysisRow("Party Wise L.R. Inward List", "forms\\invr\\rpt_pur_masbalesumm", false),
    };
}

// The public constructor gives the plain menu; the flagged one is protected, so only a derived
// class can ask for the agency rows.
rptsalesanalysis::rptsalesanalysis(QWidget* parent) : rptsalesanalysis(false, parent) {}

// The options come from a free function because they are needed before the base class exists, when
// no member of this object may be used yet.
rptsalesanalysis::rptsalesanalysis(bool agency, QWidget* parent) : ReportMenu(salesOptions(agency), parent) {}

ag_rptsalesana::ag_rptsalesana(QWidget* parent) : rptsalesanalysis(true, parent) {}

rptpuranalysis::rptpuranalysis(QWidget* parent) : ReportMenu(purchaseOptions(), parent) {}

// Makes the menus available by module path. Each factory names std::unique_ptr<QDialog> as its
// return type, so the pointer to the concrete menu is converted to the common dialog type. The two
// agent paths are aliases of ag_rptsalesana and need no class of their own; a further path for the
// same menu belongs in that loop.
void registerAnalysisMenus()
{
    registerScreen(QStringLiteral("forms\\invr\\rptsalesanalysis"), []() -> std::unique_ptr<QDialog> { return std::make_unique<rptsalesanalysis>(); });
    registerScreen(QStringLiteral("forms\\invr\\ag_rptsalesana"), []() -> std::unique_ptr<QDialog> { return std::make_unique<ag_rptsalesana>(); });
    // The fabric agency's analyses work on the same agency tables as the yarn agency's.
    for (const char* module : {"forms\\invr\\agent\\agt_rptsalesanalysis", "forms\\invr\\agent_brask\\agt_brask_rptsalesana"})
        registerScreenAlias(QLatin1String(module), QStringLiteral("forms\\invr\\ag_rptsalesana"));
    registerScreen(QStringLiteral("forms\\invr\\rptpuranalysis"), []() -> std::unique_ptr<QDialog> { return std::make_unique<rptpuranalysis>(); });
}
