/*
 * Fills a ReportMenu with buttons that pair a caption with a screen module's path, and registers
 * the menu under a path of its own.
 */
#include "tds.h"
#include "screens.h"

namespace {

// The last two members of a ReportButton stay empty here, so an entry carries just its caption and
// module path.
ReportButton opens(const char* caption, const char* module) { return {QLatin1String(caption), QLatin1String(module), {}, {}}; }

ReportMenu::Options menuOptions()
{
    ReportMenu::Options o;
    o.objectName = QStringLiteral("tds");
    o.caption = QStringLiteral("T.D.S./T.C.S.");
    o.buttons = {
        opens("TDS Challan Feeding", "forms\\inv\\tdsshow"),
        opens("TDS Register", "forms\\invr\\rpttdsregister"),
        opens("TDS Deposited Details", "forms\\invr\\rpttdsdeposit"),
        opens("26Q", "forms\\invr\\rpttds_26q"),
        opens("Transport RCM Register", "forms\\invr\\rpttds_tpt_rcm_reg"),
        opens("TCS Liability Register", "forms\\invr\\rpttcs_checkregister"),
        opens("TCS Challan Feeding", "forms\\inv\\tcsshow"),
        opens("TCS Deposite Detail", "forms\\invr\\rpttcs_deposite_detail"),
        opens("TCS on Payment Paid to Credit Check Register", "forms\\invr\\rpttcs_checkregister_purchase"),
        opens("TCS Collected in Purchase Bills Register", "forms\\invr\\rpttcs_checkregister_purchase_bill"),
    };
    return o;
}

} // namespace

tds::tds(QWidget* parent) : ReportMenu(menuOptions(), parent) {}

void registerTdsMenu()
{
    // The key is written in the same backslash form as the button targets above, and the
    // registered function makes a new menu at each call.
    registerScreen(QStringLiteral("forms\\inv\\tds"), [] { return std::unique_ptr<QDialog>(new tds); });
}
