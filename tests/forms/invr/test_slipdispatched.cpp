// The dispatched packing slip register: the bill choice as of the end date in the registers and
// the summary, the shown party by CONSIGNEEASK, numeric slip order, the two styles' rows.
#include "connection.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "registerslipdispatched.h"
#include "registry.h"
#include "reportcells.h"
#include "screenshot.h"
#include "sqltext.h"
#include "testdb.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>

namespace {

// Each test starts from the same three unbilled slips and four lines. Tests then change rows by
// SQL, build a screen with screen(), call view() and compare the report through rows().
class SlipDispatched : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        // With this setting off the expected rows show the billing party (ALPHA for id_mas 1). The
        // ship-to test turns it on itself.
        setSetting(QStringLiteral("CONSIGNEEASK"), SettingValue::yesNo(false));
        // The tables are emptied first because the inserts below use fixed ids and the totals must
        // count these rows alone.
        for (const char* t : {"topenh", "topenl", "mas", "mtpt", "mprd", "mpack", "mchart", "mcompi", "mmarka"})
            ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // The cut in mprd matters for the summary: SHIRTING with 5.5 is labelled "SHIRTING  5.50",
        // while SUITING with 0 appears by its name alone. Ids such as 9 and 99 are left unused so
        // that tests can point a row at a missing master.
        ok(QStringLiteral("INSERT INTO mas (id, name, city) VALUES (1, 'ALPHA', 'SURAT'), (2, 'BETA', 'MUMBAI'), (3, 'GAMMA', 'PUNE');"
                          "INSERT INTO mtpt (id, name) VALUES (1, 'VRL'); INSERT INTO mprd (id, name, cut) VALUES (1, 'SHIRTING', 5.5), (2, 'SUITING', 0);"
                          "INSERT INTO mmarka (id, name) VALUES (1, 'GOLD'); INSERT INTO mchart (id, name) VALUES (1, 'RED');"
                          "INSERT INTO mpack (id, name) VALUES (1, 'BALE'); INSERT INTO mcompi (id, name) VALUES (1, 'BAG')"));
        // Slips 10 and 9 of one date (ALPHA, shipped to GAMMA), 11 the next day (BETA to BETA).
        slip(1, "10", "20240402", 1, 3);
        line(1, 1, 1, "4", "22");
        // Slip 9 gets a higher uid than slip 10, and as text "10" sorts before "9". The expected
        // order of 9 before 10 therefore comes from neither insertion order nor text order.
        slip(2, "9", "20240402", 1, 3);
        // The metres here are not pieces times cut (3 x 5.5 would be 16.5), so the 30.00 expected
        // in the reports must come from the stored meter.
        line(2, 2, 1, "3", "30");
        line(3, 2, 1, "2", "11");
        slip(3, "11", "20240403", 2, 2);
        line(4, 3, 2, "6", "60");
    }
    // The slip starts with uid_buid 0, and tests that need a bill set uid_buid and bndate
    // afterwards. mas is the billing party and buyer the ship-to party, both as ids in mas.
    void slip(int uid, const char* psno, const char* date, int mas, int buyer)
    {
        ok(QStringLiteral("INSERT INTO topenh (uid, psno, date, id_mas, id_masbuyer, id_mtpt, id_mbook, uid_buid, bndate) VALUES (%1, '%2', '%3', %4, %5, 1, 1, 0, '')")
               .arg(QString::number(uid), QLatin1String(psno), QLatin1String(date), QString::number(mas), QString::number(buyer)));
    }
    // euid also builds the lot number, so lot L2 in an expected row is the line with euid 2. The
    // cut is 5.5 on every line, even for SUITING whose master has 0, which is why style 2 prints
    // 5.50 for it and the summary label does not.
    void line(int euid, int uid, int prd, const char* pcs, const char* meter)
    {
        ok(QStringLiteral("INSERT INTO topenl (euid, uid, id_mprd, id_mmarka, id_mchart, id_mpack, id_mcomp, pcs, cut, meter, price, desa, lotno, "
                          "ordno, orddt, contno) VALUES (%1, %2, %3, 1, 1, 1, 1, %4, 5.5, %5, 100, 'ST', 'L%1', 'O7', '2024-03-01', 'C1')")
               .arg(QString::number(euid), QString::number(uid), QString::number(prd), QLatin1String(pcs), QLatin1String(meter)));
    }
    // billed and style are button ids in their groups and must exist there, since button() gives
    // null for an unknown id. In these tests billed 1 picks slips billed by the end date and 2
    // those still pending then. The range covers all three slips.
    std::unique_ptr<registerslipdispatched> screen(int billed, int style, bool summary = false)
    {
        auto s = std::make_unique<registerslipdispatched>();
        s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
        s->billed()->button(billed)->setChecked(true);
        s->style()->button(style)->setChecked(true);
        s->summaryTick()->setChecked(summary);
        return s;
    }
    // heading is the text of the table's first heading cell: "SN." for the registers, "PRODUCT"
    // for the summary. Empty cells stay visible as adjacent bars, so a value in the wrong column
    // fails the comparison.
    static QStringList rows(const registerslipdispatched& s, const char* heading)
    {
        QStringList out;
        for (const QStringList& r : shownRows(s, QLatin1String(heading))) out << r.join(u'|');
        return out;
    }
    // Streamed into the assertions so that a refused view() prints the message the screen gave.
    QString said() const { return responder.texts().join(u'|'); }
    zavtest::ReportFolder folder;
};

TEST_F(SlipDispatched, StylesOrderSerialsAndTotals)
{
    // Style 1: slip 9 before 10; every row repeats serial, date and number; the total.
    auto s = screen(2, 1);
    ASSERT_TRUE(s->view()) << said().toStdString();
    // The serial counts slips, not lines: both lines of slip 9 carry 1. The total adds pieces 3 +
    // 2 + 4 + 6 = 15 and metres 30 + 11 + 22 + 60 = 123.
    const QStringList want = {"1|02/04/24|9|SHIRTING GOLD|L2|3.00|30.00|100.00|ALPHA|VRL", "1|02/04/24|9|SHIRTING GOLD|L3|2.00|11.00|100.00|ALPHA|VRL",
                              "2|02/04/24|10|SHIRTING GOLD|L1|4.00|22.00|100.00|ALPHA|VRL", "3|03/04/24|11|SUITING GOLD|L4|6.00|60.00|100.00|BETA|VRL",
                              "Total:|||||15.00|123.00"};
    EXPECT_EQ(rows(*s, "SN."), want);
    EXPECT_EQ(s->report().hdng, QStringLiteral("Packing Slip Register "));
    EXPECT_EQ(s->report().hdng2, QStringLiteral("From :01/04/2024 Upto 30/04/2024"));
    EXPECT_EQ(s->report().pgorient, QStringLiteral("Landscape"));
    EXPECT_EQ(s->report().pagelmt, 33);
    // "Summary Only" with style 1 still draws style 1.
    s->summaryTick()->setChecked(true);
    ASSERT_TRUE(s->view());
    EXPECT_EQ(s->report().hdng, QStringLiteral("Packing Slip Register "));

    // A line without a known marka leaves style 1 and its total, not style 2.
    ok(QStringLiteral("UPDATE topenl SET id_mmarka = 9 WHERE euid = 4"));
    ASSERT_TRUE(s->view());
    EXPECT_EQ(rows(*s, "SN.").constLast(), QStringLiteral("Total:|||||9.00|63.00"));

    auto t = screen(2, 2);
    ASSERT_TRUE(t->view()) << said().toStdString();
    const QStringList want2 = {"1|02/04/24|9|SHIRTING|3.00|5.50|30.00|100.00|RED|BALE|ST|BAG|ALPHA|VRL|O7|2024-03-01|C1",
                               "1|02/04/24|9|SHIRTING|2.00|5.50|11.00|100.00|RED|BALE|ST|BAG|ALPHA|VRL|O7|2024-03-01|C1",
                               "2|02/04/24|10|SHIRTING|4.00|5.50|22.00|100.00|RED|BALE|ST|BAG|ALPHA|VRL|O7|2024-03-01|C1",
                               "3|03/04/24|11|SUITING|6.00|5.50|60.00|100.00|RED|BALE|ST|BAG|BETA|VRL|O7|2024-03-01|C1"};
    EXPECT_EQ(rows(*t, "SN."), want2) << "no total row";
    EXPECT_EQ(t->report().hdng, QStringLiteral("Dispatched Packing Slip Register "));

    // A slip whose transporter is not in its master leaves every output.
    ok(QStringLiteral("UPDATE topenh SET id_mtpt = 9 WHERE uid = 3"));
    ASSERT_TRUE(t->view());
    EXPECT_EQ(rows(*t, "SN.").size(), 3);
    t->summaryTick()->setChecked(true);
    ASSERT_TRUE(t->view());
    // Slips 9 and 10 remain, all SHIRTING: 3 + 2 + 4 pieces and 30 + 11 + 22 metres. SUITING was
    // on slip 11 alone, so its row goes too.
    EXPECT_EQ(rows(*t, "PRODUCT"), (QStringList{"SHIRTING  5.50|9.00|63.00", "Total:|9.00|63.00"}));
}

TEST_F(SlipDispatched, BilledAfterTheEndDateAndTheShipToParty)
{
    // Slip 10 billed after E; slip 11 billed within the range.
    ok(QStringLiteral("UPDATE topenh SET uid_buid = 70, bndate = '20240505' WHERE uid = 1;"
                      "UPDATE topenh SET uid_buid = 71, bndate = '20240410' WHERE uid = 3"));
    setSetting(QStringLiteral("CONSIGNEEASK"), SettingValue::yesNo(true));
    auto s = screen(2, 2);
    s->partyTick()->setChecked(true);
    s->partyList()->setSeleval(1);
    ASSERT_TRUE(s->view()) << said().toStdString();
    QStringList r = rows(*s, "SN.");
    // Filtered on the billing party ALPHA, showing the ship-to party GAMMA; slip 10 still pending.
    ASSERT_EQ(r.size(), 3) << r.join(u'\n').toStdString();
    EXPECT_TRUE(r[2].startsWith(QLatin1String("2|02/04/24|10|"))) << r[2].toStdString();
    for (const QString& x : r) EXPECT_TRUE(x.contains(QLatin1String("|GAMMA|VRL|"))) << x.toStdString();

    // The summary leaves out slip 10 (billed after E), joins the billing party, ignores ship-to.
    s->partyTick()->setChecked(false);
    s->shipToTick()->setChecked(true);
    // BETA is not the ship-to party of slip 9, which goes to GAMMA. Were this filter applied to
    // the summary, slip 9 would vanish and nothing would be left.
    s->shipToList()->setSeleval(2);
    s->summaryTick()->setChecked(true);
    ASSERT_TRUE(s->view());
    // Slip 9 alone: 3 + 2 pieces and 30 + 11 metres.
    EXPECT_EQ(rows(*s, "PRODUCT"), (QStringList{"SHIRTING  5.50|5.00|41.00", "Total:|5.00|41.00"}));
    EXPECT_EQ(s->report().hdng, QStringLiteral("Dispatched Packing Slip Product Summary"));
    EXPECT_EQ(s->report().pgorient, QStringLiteral("Portrait"));
    EXPECT_EQ(s->report().pagelmt, 50);

    // "Bill generated": slip 11 only; ship-to filter BETA.
    s->summaryTick()->setChecked(false);
    s->billed()->button(1)->setChecked(true);
    ASSERT_TRUE(s->view());
    r = rows(*s, "SN.");
    ASSERT_EQ(r.size(), 1);
    EXPECT_TRUE(r[0].startsWith(QLatin1String("1|03/04/24|11|SUITING"))) << r[0].toStdString();

    // A slip whose ship-to party is unknown leaves the registers only.
    ok(QStringLiteral("UPDATE topenh SET id_masbuyer = 99 WHERE uid = 3"));
    s->shipToTick()->setChecked(false);
    responder.clear();
    // The ship-to filter is off, so the missing master row alone empties the register, and view()
    // reports that by returning false.
    EXPECT_FALSE(s->view());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("No Transaction !!")});
    s->style()->button(2)->setChecked(true);
    s->summaryTick()->setChecked(true);
    ASSERT_TRUE(s->view());
    // The same slip 11 is counted here, because its billing party BETA is still in mas.
    EXPECT_EQ(rows(*s, "PRODUCT"), (QStringList{"SUITING|6.00|60.00", "Total:|6.00|60.00"}));
    setSetting(QStringLiteral("CONSIGNEEASK"), SettingValue::yesNo(false));
}

TEST_F(SlipDispatched, AsPdf)
{
    auto s = screen(2, 1);
    ASSERT_TRUE(s->view()) << said().toStdString();
    // view() has just written the workbook under XMLNAME, and that file is what gets converted, so
    // the page count and orientation are those of the printed report.
    const zavtest::PdfFacts f = workbookPdf(s->report().XMLNAME, "slip-style1");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_EQ(f.pages, 1);
    EXPECT_TRUE(f.landscape);
    const QString text = zavtest::squeezed(f.text);
    for (const char* w : {"Packing Slip Register", "From :01/04/2024 Upto 30/04/2024", "SHIRTING GOLD", "Total: 15.00 123.00"})
        EXPECT_TRUE(text.contains(QLatin1String(w))) << w << "\n" << text.toStdString();
}

TEST_F(SlipDispatched, Pictures)
{
    // The check comes before the screen is built, so an ordinary run does no drawing work.
    if (qEnvironmentVariableIsEmpty("ZAV_SCREENSHOT_DIR")) GTEST_SKIP() << "pictures only for the screenshot script";
    auto s = screen(1, 1);
    zavtest::shot(s.get(), "registerslipdispatched.png");
}

} // namespace
