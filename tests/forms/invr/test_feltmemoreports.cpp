// The felt memo reports menu: its buttons in order, its dispatch outside the felt finishing
// business type, and the party/product summary that the system does not hold.
#include "dispatch.h"
#include "lbl.h"
#include "feltmem_rpts.h"
#include "invrscreens.h"
#include "screens.h"
#include "context.h"
#include "testdb.h"

#include <QPushButton>

TEST(FeltMemoReports, MenuButtonsDispatchAndTheSummaryOutsideTheSystem)
{
    feltmem_rpts menu;
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("Felt Finish Reports"));
    QStringList captions, modules;
    for (const ReportButton& b : menu.options().buttons) {
        captions << b.caption;
        modules << b.module;
    }
    EXPECT_EQ(captions, (QStringList{"Inward Register", "Sales Challan Register", "Stock Register", "Charges Summary",
                                     "Monthly Stock Summary", "Party Wise Charges Summary", "Party/Product Summary", "Challan Register"}));
    EXPECT_EQ(menu.exitButton()->text(), QStringLiteral("E&xit"));
    EXPECT_FALSE(menu.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(isOutsideSystem(QStringLiteral("forms\\invr\\feltmem_masprd")));

    if (!hasScreen(QStringLiteral("forms\\invr\\feltmem_rpts"))) registerInvReportScreens();
    const DispatchRow* r = dispatchRow(QStringLiteral("fltrpts"));
    ASSERT_TRUE(r);
    const int type = ctx().busstype;
    ctx().busstype = 1;
    EXPECT_EQ(dispatchScreen(*r), QStringLiteral("forms\\invr\\feltmem_rpts"));
    std::unique_ptr<QDialog> opened = makeScreen(dispatchScreen(*r));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->objectName(), QStringLiteral("feltmem_rpts"));
    ctx().busstype = type;
}
