#include "ag_invordsrch.h"

#include "screens.h"

namespace {

// What differs from the sales order search: "Exact" at opening, pieces due on lines, only the
// order book's orders, the serial and line reference searches, settled and cancelled orders
// listed, open lines only, and the agency's invoice written.
const OrderSearchKind kAgencySearch = {false, false, false, false, true, false, false, true, true, true, "SLI"};

} // namespace

ag_invordsrch::ag_invordsrch(QWidget* parent) : invordsrch(kAgencySearch, parent)
{
    setObjectName(QStringLiteral("ag_invordsrch"));
}

void registerAgInvordsrchScreen()
{
    registerScreen(QStringLiteral("forms\\inv\\yarn\\ag_invordsrch"), []() -> std::unique_ptr<QDialog> { return std::make_unique<ag_invordsrch>(); });
}
