/*
 * Builds the list of register buttons from two facts about the company and picks the module a
 * button opens. The constructor reads the cost centre setting and the business type once, to fix
 * the rows. moduleFor reads the business type again when asked and redirects the sales row alone,
 * which it recognises by its module path.
 */
#include "acregister.h"
#include "context.h"
#include "registry.h"
#include "screens.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

const QString kSales = QStringLiteral("forms\\invr\\registerSales");

ReportButton row(const char* caption, const char* module, const char* runType = nullptr)
{
    ReportButton b{S(caption), S(module), {}, {}};
    // Without a run type the row's `sets` stays empty, so no "runType" entry exists at all, rather
    // than one with an empty value.
    if (runType) b.sets = {{S("runType"), S(runType)}};
    return b;
}

} // namespace

ReportMenu::Options registersMenuOptions(bool costcenter, int busstype)
{
    ReportMenu::Options o;
    o.objectName = S("acregister");
    o.caption = S("Reports");
    o.flashCaption = S("Registers");
    o.buttons = {
        // The felt-finishing register takes no run type.
        row("&Sales Register", "forms\\invr\\registerSales", busstype == 4 ? nullptr : "SALE"),
        row("&Purchase Register", "forms\\invr\\registerpur", "PUR"),
        row("Purchase Challan Register", "forms\\invr\\registerpurchallan"),
    };
    // Appended between the two groups so that the unit wise row lands directly above "Sales
    // Challan Register".
    if (costcenter) o.buttons.append(row("Unit Wise Sales Challan Register", "forms\\invr\\cost\\registerunitchallan"));
    o.buttons += {
        row("Sales Challan Register", "forms\\invr\\registersaleschallan"),
        row("Entry Tax Register", "forms\\invr\\registeretax"),
        row("Credit Note to Party Register", "forms\\invr\\register_scr", "SCR"),
        row("Debit Note to Party Register (Memo)", "forms\\invr\\register_sdr", "SALE"),
        row("&Goods Return  (Credit Note From Supplier)", "forms\\invr\\registerpur", "PCR"),
        row("Debit Note to Party (A/c Posting)", "forms\\invr\\register_scr", "SCD"),
    };
    return o;
}

acregister::acregister(QWidget* parent) : ReportMenu(registersMenuOptions(setting(S("COSTCENTER")).toBool(), ctx().busstype), parent) {}

QString acregister::moduleFor(const ReportButton& row) const
{
    // kSales must stay equal to the module given to the "&Sales Register" row; if they differ,
    // types 4 and 7 get the general register.
    if (row.module != kSales) return row.module;
    if (ctx().busstype == 4) return S("forms\\invr\\ffp_salereg");
    if (ctx().busstype == 7) return S("forms\\invr\\agt_rptsales_reg");
    return row.module;
}

void registerRegistersMenu()
{
    registerScreen(S("forms\\invr\\acregister"), [] { return std::unique_ptr<QDialog>(new acregister); });
}
