#include "clothstagerpts.h"
#include "screens.h"

namespace {

ReportMenu::Options clothStageMenuOptions()
{
    ReportMenu::Options o;
    o.objectName = QStringLiteral("stkrpts_jcstkrpts");
    o.caption = QStringLiteral("Cloth Stage Stock Reports");
    o.buttons = {
        ReportButton{QStringLiteral("Party Wise Summary"), QStringLiteral("forms\\invr\\stkstage_mas_sum"), {}, {}},
        ReportButton{QStringLiteral("Stock Ledger (Grey)"), QStringLiteral("forms\\invr\\stkstagelgr"), {}, {}},
    };
    return o;
}

} // namespace

stkrpts_jcstkrpts::stkrpts_jcstkrpts(QWidget* parent) : ReportMenu(clothStageMenuOptions(), parent) {}

void registerClothStageReportScreens()
{
    registerScreen(QStringLiteral("forms\\invr\\stkrpts_jcstkrpts"),
                   []() -> std::unique_ptr<QDialog> { return std::make_unique<stkrpts_jcstkrpts>(); });
}
