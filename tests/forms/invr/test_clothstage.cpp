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
#include "screenshot.h"
#include "testdb.h"
#include "valuefunctions.h"

#include <QComboBox>
#include <QProcess>
#include <QCheckBox>
#include "stkprocbal.h"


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
    // Both rows open their screens.
    const std::unique_ptr<QDialog> summary = makeScreen(modules[0]), ledger = makeScreen(modules[1]);
    EXPECT_TRUE(qobject_cast<stkstage_mas_sum*>(summary.get()));
    EXPECT_TRUE(qobject_cast<stkstagelgr*>(ledger.get()));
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

class ClothStageSummary : public ValueFunctionsTest {
protected:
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

TEST_F(ClothStageSummary, SummaryAsPdf)
{
    stkstage_mas_sum s;
    s.show();
    s.party()->setSeleval(5);
    view(s, 1);
    const zavtest::PdfFacts f = workbookPdf(s.report().XMLNAME, "stagesummary");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_FALSE(f.landscape);
    EXPECT_EQ(f.pages, 1);
    const QString t = zavtest::squeezed(f.text);
    for (const char* w : {"Quality wise stock summary @ Dyed", "Party: Shah", "Total 30.00 15.00 15.00"})
        EXPECT_TRUE(t.contains(QLatin1String(w))) << w << "\n" << t.toStdString();
}

// The summary's fixture with references, lot numbers, returned goods, a purchase book and a
// second quality: the ledger of each place over June.
class ClothStageLedger : public ClothStageSummary {
protected:
    void SetUp() override
    {
        ClothStageSummary::SetUp();
        ok("DELETE FROM tpurl");
        ok("INSERT INTO mbook (id, book, type, bktype) VALUES (20, 'PUR', 'P', 1), (99, 'XYZ', 'C', 0)");
        ok("UPDATE topenl SET psno='PS-1'");
        ok("INSERT INTO tjcstk (uid, chtype, id_mstage_out) VALUES (5, 2, 0)");
        // Stage 1: an OPB receipt, a returned-goods receipt and a returned-goods issue; stage 2:
        // a receipt and two issues of one day, one reference of 12 characters, and a receipt
        // outside the CSE books; Art Silk 20 out of stage 1 in May.
        ok("INSERT INTO tjcstkl (uid, id_mbook, `date`, id_mas, id_mprd, id_mstage, pcs, bn, baleno, retgoods) VALUES "
           "(5, 60, '20240606', 5, 7, 1, 7, 'OPB-9', '', 0), (5, 60, '20240616', 5, 7, 1, 8, 'RET-1', 'L7', 1), "
           "(5, 60, '20240617', 5, 7, 2, 3, 'R-OUT', '', 1), (5, 60, '20240612', 5, 7, 4, 2, 'ABCDEFGHIJKL', '', 0), "
           "(5, 60, '20240612', 5, 7, 4, 1, 'AB', '', 0), (5, 60, '20240612', 5, 7, 3, 4, 'ZZ', '', 0), "
           "(5, 99, '20240618', 5, 7, 3, 2, 'XOPY', '', 0), (5, 60, '20240520', 5, 8, 2, 20, '', '', 0)");
        ok("INSERT INTO tpurl (id_mbook, `date`, id_mas2, id_mprd, pcs, bn, baleno) VALUES (20, '20240515', 5, 7, 50, 'G-1', ''), "
           "(20, '20240603', 5, 7, 12, 'OPB-7', ''), (20, '20240604', 5, 7, 25, 'G-2', 'B9'), (20, '20240604', 6, 7, 9, 'G-3', '')");
    }
    QVector<QStringList> ledger(stkstagelgr& s, int place, qint64 product = 7)
    {
        s.quality()->setSeleval(product);
        s.party()->setSeleval(5);
        s.place()->setCurrentIndex(place);
        s.dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 30));
        responder.clear();
        EXPECT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
        return shownRows(s, QStringLiteral("DATE"));
    }
};

TEST_F(ClothStageLedger, EachPlace)
{
    stkstagelgr s;
    s.show();
    QStringList places;
    for (int i = 0; i < s.place()->count(); ++i) places << s.place()->itemText(i);
    EXPECT_EQ(places, (QStringList{"In-Transit/Transport", "Grey", "Dyed", "Final Despatch"}));
    EXPECT_EQ(s.place()->currentIndex(), 0);

    const struct {
        const char* what;
        int place;
        qint64 product;
        std::initializer_list<const char*> rows;
        const char* title;
    } cases[] = {
        // Opening 50 - 40 before June and the OPB purchase's 12; the outward OPB line moves nothing.
        {"in transit", 0, 7,
         {"01/06/2024|Op.Stock|22.00||22.00", "04/06/2024|G-2|25.00||47.00|B9", "16/06/2024|RET-1||8.00|39.00|L7", "Total||47.00|8.00"},
         "Grey Stock In-Transit/Transport: Cotton"},
        // Opening 40 and the OPB receipt's 7; no challans before the last stage.
        {"stage 1", 1, 7,
         {"01/06/2024|Op.Stock||47.00||47.00", "05/06/2024||||30.00|17.00", "16/06/2024|RET-1|L7|8.00||25.00", "17/06/2024|R-OUT|||3.00|22.00",
          "Total|||55.00|33.00"},
         "Process Stock at Grey: Cotton"},
        // The last stage: inward before outward on one date, references cut to 10 and in their
        // text order, the challan with its slip number; XOPY is in no CSE book.
        {"stage 2", 2, 7,
         {"05/06/2024|||30.00||30.00", "10/06/2024||||10.00|20.00", "12/06/2024|ZZ||4.00||24.00", "12/06/2024|AB|||1.00|23.00",
          "12/06/2024|ABCDEFGHIJ|||2.00|21.00", "20/06/2024|PS-1|||5.00|16.00", "Total|||34.00|18.00"},
         "Process Stock at Dyed: Cotton"},
        // From the stock start: 40 before June; the returned-goods receipt adds to the balance.
        {"final despatch", 3, 7,
         {"01/06/2024|Op.Stock|40.00||40.00", "06/06/2024|OPB-9|7.00||47.00", "16/06/2024|RET-1|8.00||55.00|L7", "17/06/2024|R-OUT||3.00|52.00",
          "18/06/2024|XOPY|2.00||54.00", "20/06/2024|PS-1||5.00|49.00", "Total||57.00|8.00"},
         "Process Stock Ledger (Final Despatch) Cotton"},
        {"opening -20", 1, 8, {"01/06/2024|Op.Stock|||20.00|-20.00", "Total||||20.00"}, "Process Stock at Grey: Art Silk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = ledger(s, c.place, c.product);
        EXPECT_EQ(r, rowsOf(c.rows)) << text(r);
        EXPECT_TRUE(hasCell(s, QLatin1String(c.title)));
        EXPECT_TRUE(hasCell(s, QStringLiteral("Party: Shah")));
        EXPECT_TRUE(hasCell(s, QStringLiteral("FROM: 01/06/2024  UPTO: 30/06/2024")));
    }
    const QString stageHeads = QStringLiteral("L.R.NO");
    ledger(s, 2);
    EXPECT_TRUE(hasCell(s, stageHeads));
    const zavtest::PdfFacts f = workbookPdf(s.report().XMLNAME, "stageledger");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_FALSE(f.landscape);
    EXPECT_EQ(f.pages, 1);
    const QString t = zavtest::squeezed(f.text);
    for (const char* w : {"Process Stock at Dyed: Cotton", "ABCDEFGHIJ", "Total 34.00 18.00"})
        EXPECT_TRUE(t.contains(QLatin1String(w))) << w << "\n" << t.toStdString();

    // A stage numbered 99 runs the final despatch (and is now the last stage).
    ok("INSERT INTO mstkstag (id, stname, stage, inward) VALUES (9, 'Packed', 99, 1)");
    stkstagelgr s2;
    s2.show();
    ASSERT_EQ(s2.place()->count(), 5);
    EXPECT_EQ(s2.place()->itemText(3), QStringLiteral("Packed"));
    const auto r = ledger(s2, 3);
    EXPECT_TRUE(hasCell(s2, QStringLiteral("Process Stock Ledger (Final Despatch) Cotton")));
    EXPECT_EQ(r.value(6), QStringList({"Total", "", "57.00", "8.00"})) << text(r);
}

TEST_F(ClothStageLedger, RefusedRangeEmptyAndRefusedRead)
{
    stkstagelgr s;
    s.show();
    const int before = int(folder.written().size());
    s.dateRange()->setRange(QDate(2024, 7, 1), QDate(2024, 6, 1));
    responder.clear();
    EXPECT_FALSE(s.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV::Error"));
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Invalid Date Range "));

    // Art Silk never reached stage 2.
    s.quality()->setSeleval(8);
    s.party()->setSeleval(5);
    s.place()->setCurrentIndex(2);
    s.dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 30));
    responder.clear();
    EXPECT_FALSE(s.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV"));
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("No Transaction !! "));

    s.quality()->setSeleval(7);
    ok("RENAME TABLE tjcstkl TO tjcstkl_gone");
    responder.clear();
    const bool shown = s.view();
    ok("RENAME TABLE tjcstkl_gone TO tjcstkl");
    EXPECT_FALSE(shown);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, msg::kServerError);
    EXPECT_EQ(int(folder.written().size()), before);
}

// Goods at outside processors over June 2024 (stock start 1 April): opening-stock, despatch and
// process books, a folding unit (10) and another party (11), fresh and re-dyeing lines.
class ThirdPartyStock : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"tgdil", "tpopl", "mbook", "mas", "mprd"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        setSetting(QStringLiteral("STKSTRTDT"), SettingValue::date(QDate(2024, 4, 1)));
        ok("INSERT INTO mbook (id, book, type, bktype) VALUES (70, 'PGD', 'P', 2), (71, 'POP', 'P', 2), (72, 'PCH', 'P', 2), (73, 'PUR', 'P', 1)");
        ok("INSERT INTO mas (id, name, isfolding) VALUES (10, 'Fold Unit', 1), (11, 'Dyer', 0)");
        ok("INSERT INTO mprd (id, name) VALUES (7, 'Cotton'), (8, 'Art Silk'), (9, 'Rayon')");
        ok("INSERT INTO tgdil (id_mbook, `date`, id_mprd, pcs, redyeing) VALUES "
           "(71, '20240610', 7, 10, 0), (71, '20240630', 7, 4, 0), (71, '20240701', 7, 100, 0), (70, '20240601', 7, 20, 0), "
           "(70, '20240531', 7, 6, 0), (70, '20240605', 7, 9, 1), (70, '20240301', 7, 1000, 0), (73, '20240610', 7, 70, 0), "
           "(70, '20240602', 8, 5, 0), (71, '20240515', 9, 2, 0)");
        ok("INSERT INTO tpopl (id_mbook, `date`, id_mprd, pcs, id_mas2, redyefin) VALUES "
           "(72, '20240520', 7, 3, 10, 0), (72, '20240615', 7, 8, 10, 0), (72, '20240615', 7, 50, 11, 0), (72, '20240616', 7, 1, 10, 1), "
           "(70, '20240615', 7, 60, 10, 0), (72, '20240610', 8, 15, 10, 0), (72, '20240520', 9, 2, 10, 0)");
    }
    zavtest::ReportFolder folder;
};

TEST_F(ThirdPartyStock, OpeningDespatchedReturned)
{
    if (!hasScreen(QStringLiteral("forms\\invr\\stkprocbal"))) registerInvReportScreens();
    EXPECT_TRUE(qobject_cast<stkprocbal*>(makeScreen(QStringLiteral("forms\\invr\\stkprocbal")).get()));
    stkprocbal s;
    s.show();
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Stock Summary of Goods At Process (Third party)"));
    EXPECT_FALSE(s.redyeing()->isChecked());
    s.dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 30));
    responder.clear();
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    // Cotton: opening 10 and 4 (on To) + 6 (31 May) - 3 returned in May; 20 issued on From; 8
    // back at the folding unit; the dyer's 50, the re-dyeing lines, the purchase book, the
    // despatch book's challan and the line before the stock start count nowhere. Art Silk goes
    // below zero; Rayon's opening is cancelled before June and gets no row.
    auto r = shownRows(s, QStringLiteral("QUALITY"));
    EXPECT_EQ(r, rowsOf({"Art Silk||5.00|5.00|15.00|-10.00", "Cotton|17.00|20.00|37.00|8.00|29.00", "Total|17.00|25.00|42.00|23.00|19.00"}))
        << text(r);
    EXPECT_TRUE(hasCell(s, QStringLiteral("Grey Stock Summary for Goods at Process (Third Party) ")));
    EXPECT_TRUE(hasCell(s, QStringLiteral("FROM: 01/06/2024  UPTO: 30/06/2024")));
    const zavtest::PdfFacts f = workbookPdf(s.report().XMLNAME, "procbal");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_FALSE(f.landscape);
    EXPECT_EQ(f.pages, 1);
    const QString t = zavtest::squeezed(f.text);
    for (const char* w : {"Grey Stock Summary for Goods at Process (Third Party)", "Total 17.00 25.00 42.00 23.00 19.00", "-10.00"})
        EXPECT_TRUE(t.contains(QLatin1String(w))) << w << "\n" << t.toStdString();

    // Re-dyeing only: the fresh lines count nowhere.
    s.redyeing()->setChecked(true);
    ASSERT_TRUE(s.view());
    r = shownRows(s, QStringLiteral("QUALITY"));
    EXPECT_EQ(r, rowsOf({"Cotton||9.00|9.00|1.00|8.00", "Total||9.00|9.00|1.00|8.00"})) << text(r);
}

TEST_F(ThirdPartyStock, NothingFoundAndRefusedRead)
{
    stkprocbal s;
    s.show();
    const int before = int(folder.written().size());
    s.dateRange()->setRange(QDate(2023, 3, 1), QDate(2023, 3, 31));
    responder.clear();
    EXPECT_FALSE(s.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV"));
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("No Transaction !! "));

    s.dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 30));
    ok("RENAME TABLE tpopl TO tpopl_gone");
    responder.clear();
    const bool shown = s.view();
    ok("RENAME TABLE tpopl_gone TO tpopl");
    EXPECT_FALSE(shown);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, msg::kServerError);
    EXPECT_TRUE(responder.shown()[0].text.contains(QStringLiteral("tpopl"))) << responder.shown()[0].text.toStdString();
    EXPECT_EQ(int(folder.written().size()), before);
}

// The menu and its screens as the clerk sees them, for the screenshot script: on a desktop with a
// window manager (DISPLAY set) the whole screen, frame included, otherwise the window alone.
TEST_F(ClothStageLedger, Pictures)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "pictures only for the screenshot script";
    const auto picture = [&](QDialog* d, const char* name) {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) return zavtest::shot(d, name);
        d->show();
        d->move(40, 30);
        QTest::qWait(800);
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), dir + u'/' + QLatin1String(name)});
        d->hide();
    };
    stkrpts_jcstkrpts menu;
    picture(&menu, "stkrpts_jcstkrpts.png");
    stkstage_mas_sum sum;
    sum.party()->setSeleval(5);
    sum.dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 30));
    picture(&sum, "stkstage_mas_sum.png");
    stkstagelgr led;
    led.quality()->setSeleval(7);
    led.party()->setSeleval(5);
    led.place()->setCurrentIndex(2);
    led.dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 30));
    picture(&led, "stkstagelgr.png");
    stkprocbal proc;
    proc.dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 30));
    picture(&proc, "stkprocbal.png");
}
