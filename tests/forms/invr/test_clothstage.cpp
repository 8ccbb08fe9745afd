#include "clothstagerpts.h"
#include "dispatch.h"
#include "lbl.h"
#include "invrscreens.h"
#include "screens.h"


#include <gtest/gtest.h>

// The stage reports menu is the route's screen now, with its two rows and Exit.
TEST(ClothStageReports, MenuOpensFromItsRouteWithItsRows)
{
    if (!hasScreen(QStringLiteral("forms\\invr\\stkrpts_jcstkrpts"))) registerInvReportScreens();
    EXPECT_FALSE(isOutsideSystem(QStringLiteral("forms\\invr\\stkrpts_jcstkrpts")));
    const DispatchRow* r = dispatchRow(QStringLiteral("clothStagRpt"));
    ASSERT_TRUE(r);
    std::unique_ptr<QDialog> opened = makeScreen(dispatchScreen(*r));
    ASSERT_TRUE(opened);
    auto* menu = qobject_cast<stkrpts_jcstkrpts*>(opened.get());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Cloth Stage Stock Reports"));
    QStringList captions, modules;
    for (const ReportButton& b : menu->options().buttons) {
        captions << b.caption;
        modules << b.module;
        EXPECT_TRUE(b.sets.isEmpty());
    }
    EXPECT_EQ(captions, (QStringList{"Party Wise Summary", "Stock Ledger (Grey)"}));
    EXPECT_EQ(modules, (QStringList{"forms\\invr\\stkstage_mas_sum", "forms\\invr\\stkstagelgr"}));
    EXPECT_EQ(menu->exitButton()->text(), QStringLiteral("E&xit"));
}
