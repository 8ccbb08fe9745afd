#include "clothstagerpts.h"
#include "dispatch.h"
#include "lbl.h"
#include "invrscreens.h"
#include "dropdownlst.h"
#include "daterange.h"
#include "lookups.h"
#include "registry.h"
#include "reportcells.h"
#include "screens.h"
#include "storedfunctions.h"
#include "testdb.h"

#include <QComboBox>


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
    EXPECT_TRUE(hasScreen(modules[0]));
}

namespace {

QVector<QStringList> rowsOf(std::initializer_list<const char*> lines)
{
    QVector<QStringList> out;
    for (const char* l : lines) out << QString::fromUtf8(l).split(u'|');
    return out;
}
std::string text(const QVector<QStringList>& r)
{
    QStringList out;
    for (const QStringList& l : r) out << l.join(u'|');
    return out.join(u'\n').toStdString();
}
bool hasCell(const ReportScreen& s, const QString& t)
{
    for (const ReportCell& c : s.lastCells())
        if (c.celldata == t) return true;
    return false;
}

} // namespace

class ClothStageSummary : public DbTest {
protected:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        msg::Responder quiet;
        msg::setResponder(&quiet);
        ASSERT_TRUE(installFunctions(valueFunctions()));
        msg::setResponder(nullptr);
    }
    // Stage 1 (rows 1 in, 2 out, "Grey") and stage 2 (rows 3 in, 4 out, "Dyed"), CSE book 60,
    // job-work sales book 40. Party 5 Shah, quality 7 Cotton: 40 in at stage 1 in May; in June 30
    // forwarded from stage 1 into stage 2 (chtype 1), 10 out of stage 2 and 5 on a sales challan.
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"tjcstk", "tjcstkl", "mstkstag", "topenl", "mbook", "mas", "mprd"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        setSetting(QStringLiteral("STKSTRTDT"), SettingValue::date(QDate(2024, 4, 1)));
        ok("INSERT INTO mbook (id, book, type, bktype) VALUES (60, 'CSE', 'C', 0), (40, 'JSL', 'S', 2)");
        ok("INSERT INTO mas (id, name, city) VALUES (5, 'Shah', 'Surat'), (6, 'Mehta', 'Mumbai')");
        ok("INSERT INTO mprd (id, name) VALUES (7, 'Cotton'), (8, 'Art Silk')");
        ok("INSERT INTO mstkstag (id, stname, stage, inward) VALUES (1, 'Grey', '1', 1), (2, 'Grey', '1', 2), (3, 'Dyed', '2', 1), "
           "(4, 'Dyed', '2', 2)");
        ok("INSERT INTO tjcstk (uid, chtype, id_mstage_out) VALUES (1, 2, 0), (2, 1, 3), (3, 2, 0)");
        ok("INSERT INTO tjcstkl (uid, id_mbook, `date`, id_mas, id_mprd, id_mstage, pcs) VALUES "
           "(1, 60, '20240510', 5, 7, 1, 40), (2, 60, '20240605', 5, 7, 2, 30), (3, 60, '20240610', 5, 7, 4, 10), "
           "(1, 60, '20240510', 6, 7, 1, 99)");
        ok("INSERT INTO topenl (id_mbook, `date`, id_mas, id_mprd, pcs) VALUES (40, '20240620', 5, 7, 5)");
    }
    QVector<QStringList> view(stkstage_mas_sum& s, int stageIndex, const QDate& from = QDate(2024, 6, 1))
    {
        s.stage()->setCurrentIndex(stageIndex);
        s.dateRange()->setRange(from, QDate(2024, 6, 30));
        responder.clear();
        EXPECT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
        return shownRows(s, QStringLiteral("Quality"));
    }
    zavtest::ReportFolder folder;
};

TEST_F(ClothStageSummary, ByHand)
{
    stkstage_mas_sum s;
    s.show();
    ASSERT_EQ(s.stage()->count(), 2);
    EXPECT_EQ(s.stage()->itemText(0), QStringLiteral("Grey"));
    EXPECT_EQ(lookupValue(s.party(), QStringLiteral("name")).toString().trimmed(), QStringLiteral("Mehta"));
    s.party()->setSeleval(5);
    ASSERT_EQ(lookupId(s.party()), 5);

    // Stage 1: the challan does not count at a stage before the last.
    auto r = view(s, 0);
    EXPECT_EQ(r, rowsOf({"Cotton|40.00||30.00|10.00", "Total|40.00||30.00|10.00"})) << text(r);
    EXPECT_TRUE(hasCell(s, QStringLiteral("Quality wise stock summary @ Grey")));
    EXPECT_TRUE(hasCell(s, QStringLiteral("Party: Shah")));
    EXPECT_TRUE(hasCell(s, QStringLiteral("From : 01/06/2024 To : 30/06/2024")));
    // Stage 2, the last: 30 forwarded in, 10 out and the challan's 5.
    r = view(s, 1);
    EXPECT_EQ(r, rowsOf({"Cotton||30.00|15.00|15.00", "Total||30.00|15.00|15.00"})) << text(r);

    // A chtype 2 entry out of stage 1 naming stage 2 forwards nothing.
    ok("INSERT INTO tjcstk (uid, chtype, id_mstage_out) VALUES (4, 2, 3)");
    ok("INSERT INTO tjcstkl (uid, id_mbook, `date`, id_mas, id_mprd, id_mstage, pcs) VALUES (4, 60, '20240612', 5, 8, 2, 4)");
    r = view(s, 1);
    EXPECT_EQ(r, rowsOf({"Cotton||30.00|15.00|15.00", "Total||30.00|15.00|15.00"})) << text(r);
    r = view(s, 0);
    EXPECT_EQ(r, rowsOf({"Art Silk|||4.00|-4.00", "Cotton|40.00||30.00|10.00", "Total|40.00||34.00|6.00"})) << text(r);

    // From before the stock start: no opening, May's receipt counts as inward.
    r = view(s, 0, QDate(2024, 3, 1));
    EXPECT_EQ(r, rowsOf({"Art Silk|||4.00|-4.00", "Cotton||40.00|30.00|10.00", "Total||40.00|34.00|6.00"})) << text(r);
}

TEST_F(ClothStageSummary, NoMovementAndRefusedRead)
{
    stkstage_mas_sum s;
    s.show();
    s.party()->setSeleval(6);
    auto r = view(s, 1);
    EXPECT_EQ(r, rowsOf({"Total"})) << text(r);
    EXPECT_TRUE(hasCell(s, QStringLiteral("Party: Mehta")));

    // The lines unreadable: the server's message and no workbook.
    const int before = int(folder.written().size());
    ok("RENAME TABLE tjcstkl TO tjcstkl_gone");
    responder.clear();
    const bool shown = s.view();
    ok("RENAME TABLE tjcstkl_gone TO tjcstkl");
    EXPECT_FALSE(shown);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, msg::kServerError);
    EXPECT_TRUE(responder.shown()[0].text.contains(QStringLiteral("tjcstkl"))) << responder.shown()[0].text.toStdString();
    EXPECT_EQ(int(folder.written().size()), before);
}
