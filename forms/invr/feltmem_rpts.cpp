#include "feltmem_rpts.h"
#include "screens.h"

namespace {

ReportMenu::Options memoMenuOptions()
{
    auto b = [](const char* caption, const char* module) {
        return ReportButton{QString::fromLatin1(caption), QStringLiteral("forms\\invr\\") + QLatin1String(module), {}, {}};
    };
    ReportMenu::Options o;
    o.objectName = QStringLiteral("feltmem_rpts");
    o.caption = QStringLiteral("Felt Finish Reports");
    o.buttons = {
        b("Inward Register", "feltmem_inward"),
        b("Sales Challan Register", "feltmem_saleschallan"),
        b("Stock Register", "feltmem_in_out_stk"),
        b("Charges Summary", "feltmem_challansumm"),
        b("Monthly Stock Summary", "feltmem_stk_sum"),
        b("Party Wise Charges Summary", "feltmem_challansumm_mas_wise"),
        b("Party/Product Summary", "feltmem_masprd"),
        b("Challan Register", "feltmem_challan"),
    };
    return o;
}

} // namespace

feltmem_rpts::feltmem_rpts(QWidget* parent) : ReportMenu(memoMenuOptions(), parent) { setWindowFlag(Qt::WindowCloseButtonHint, false); }

void registerFeltMemoReportScreens()
{
    registerScreen(QStringLiteral("forms\\invr\\feltmem_rpts"), [] { return std::unique_ptr<QDialog>(new feltmem_rpts); });
}
