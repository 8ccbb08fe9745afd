// The packing-slip reports: the menu's buttons and the eight despatch reports of one screen,
// with their than text and stamp classes.
#include "connection.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "handover.h"
#include "invrscreens.h"
#include "reportcells.h"
#include "rptpackingslip.h"
#include "rptpslip.h"
#include "rpttptbaletot.h"
#include "screens.h"
#include "testdb.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QRegularExpression>
#include <QSet>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// Number cells as plain numbers ("5.0000" as "5"); other texts as they are.
QVector<QStringList> plain(QVector<QStringList> rows)
{
    // Anchored at both ends, so that dates, bracketed piece texts and codes such as "C-1" are left
    // alone while "17.00" becomes "17".
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    for (QStringList& r : rows)
        for (QString& cell : r)
            if (number.match(cell).hasMatch()) cell = Decimal::fromString(cell).toString();
    while (!rows.isEmpty() && rows.last().join(QString()).isEmpty()) rows.removeLast();
    // Rows keep their trailing empty cells here, so a test compares either the full width or a
    // part taken with mid().
    return rows;
}

TEST(ThanLines, EntriesWrapPastFiftyCharactersUpToTwelveLines)
{
    const auto d = [](const char* s) { return Decimal::fromString(QString::fromLatin1(s)); };
    // The three entries take 12 + 14 + 16 = 42 characters and stay on one line. Each entry ends
    // with a comma and a blank, also the last one.
    EXPECT_EQ(thanLines({{d("40"), d("2")}, {d("38.5"), d("1")}, {d("38.25"), d("3")}}),
              QStringList{QStringLiteral("40x2=80.00, 38.5x1=38.50, 38.25x3=114.75, ")});
    // Each "40x2=80.00, " is 12 characters: a line takes five (60 > 50 after the fifth).
    const QVector<ThanPiece> many(100, ThanPiece{d("40"), d("2")});
    // After four entries a line has 48 characters and takes a fifth, which brings it to 60 and
    // closes it. A hundred entries would need twenty lines, so the limit of twelve keeps the first
    // sixty and drops the rest.
    const QStringList lines = thanLines(many);
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], QStringLiteral("40x2=80.00, ").repeated(5));
    EXPECT_EQ(lines[11], lines[0]);
    EXPECT_TRUE(thanLines({}).isEmpty());
}

TEST(StampClasses, WithoutStampTextsAndEmptyOnes)
{
    // Case and surrounding blanks don't matter, and a text of blanks counts as empty. The
    // spellings differ in what may follow them: "w.s 1" and "W SX" are still without stamp, but
    // "W/S 2" is with stamp.
    const struct {
        const char* desa;
        StampClass k;
    } cases[] = {{"W/S", StampClass::Without}, {" w/s ", StampClass::Without}, {"w.s 1", StampClass::Without},
                 {"W S", StampClass::Without}, {"W SX", StampClass::Without}, {"W/S 2", StampClass::With},
                 {"RAJ", StampClass::With}, {"", StampClass::None}, {"   ", StampClass::None}};
    for (const auto& c : cases) EXPECT_EQ(stampClass(QLatin1String(c.desa)), c.k) << c.desa;
}

// Fixture of the packing-slip tests: a small set of challans whose own dates, bill dates, grades
// and parties differ, so that each report selects another part of it. The expected figures in the
// tests are worked out from these rows by hand, so a change to one row can affect many of them.
class PackingSlips : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        // Emptied because the rows below use fixed keys and the tests expect exact totals.
        for (const char* t : {"topenh", "topenl", "topnld", "tslsh", "tslsl", "tpzrh", "tpzrl", "mprd", "mas", "mtpt", "mchart", "mpack"})
            ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        ok(QStringLiteral(
            "INSERT INTO mprd (id, name, cut) VALUES (1, 'SAREE', 5.5), (2, 'DHOTI', 4);"
            "INSERT INTO mas (id, name) VALUES (1, 'RAJ'), (2, 'ANIL'); INSERT INTO mtpt (id, name) VALUES (1, 'ROADWAYS');"
            "INSERT INTO tpzrh (uid, bn, bdate) VALUES (1, 'Z9', '2024-03-15'); INSERT INTO tpzrl (uid, euid, baleno) VALUES (1, 77, 'C-1');"
            // Challans: 1 unbilled of April, 2 of March billed on 10 April, 3 of April billed in May.
            "INSERT INTO topenh (uid, date, bndate, uid_buid, id_mas, id_mtpt, grno) VALUES "
            "(1, '20240405', '', 0, 1, 1, 'LR1'), (2, '20240320', '20240410', 5, 2, 1, 'LR2'), (3, '20240406', '20240502', 6, 1, 0, '');"
            "INSERT INTO topenl (euid, uid, date, id_mprd, id_mas, baleno, fressec, pcs, cut, meter, desa, ignorecut, priceon, uid_recuid) VALUES "
            "(1, 1, '20240405', 1, 1, '10', 'F', 10, 5.5, 55, 'W/S', 1, 'M', 77),"
            "(2, 1, '20240405', 2, 1, '2', 'S', 5, 4, 20, 'RAJ', 1, 'M', 0),"
            "(3, 3, '20240406', 1, 2, '3', 'S', 7, 5.5, 38.5, 'w.s 1', 1, 'M', 0),"
            "(4, 2, '20240320', 2, 2, '1', 'S', 3, 4, 12, '', 1, 'M', 0);"
            "INSERT INTO topnld (euid, pcs, meter) VALUES (1, 2, 40), (1, 1, 38.5)"));
    }
    // The mode text decides which of the reports the screen becomes, with its title, options and
    // columns. April 2024 is set for each of them.
    std::unique_ptr<rptPackingSlip> screen(const char* mode)
    {
        auto s = std::make_unique<rptPackingSlip>(QLatin1String(mode));
        s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
        return s;
    }
    zavtest::ReportFolder folder;
};

TEST_F(PackingSlips, ProductSummaryAndGrades)
{
    auto s = screen("pslipsummary");
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Dispatched Product wise Summary"));
    EXPECT_FALSE(s->registerType()->isVisibleTo(s.get()));
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    // By hand: DHOTI 5 pieces 20 m; SAREE 10 + 7 at one cut, 93.5 m; total 22 pieces.
    QVector<QStringList> rows = plain(body(*s, QStringLiteral("Sl No.")));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].mid(1, 2), (QStringList{"DHOTI", "5"}));
    EXPECT_EQ(rows[1].value(1), QStringLiteral("SAREE"));
    EXPECT_EQ(n2(rows[1].value(2)), QStringLiteral("17.00"));
    EXPECT_EQ(n2(rows[1].value(4)), QStringLiteral("93.50"));
    EXPECT_EQ(rows[2].value(1), QStringLiteral("Total"));
    EXPECT_EQ(n2(rows[2].value(2)), QStringLiteral("22.00"));
    // DHOTI's 20 m and SAREE's 93.5 m make 113.5 m. n2() brings the cell to two decimals, so the
    // number of digits in it doesn't matter.
    EXPECT_EQ(n2(rows[2].value(4)), QStringLiteral("113.50"));
    EXPECT_EQ(s->report().pgorient, QStringLiteral("Portrait"));
    EXPECT_EQ(s->report().hdng1, QStringLiteral("From : 01/04/2024  Upto : 30/04/2024"));

    // This mode opens with the second grade chosen. Of April's lines, 2 and 3 have grade S, giving
    // 5 + 7 = 12 pieces.
    auto g = screen("fsrddispatch");
    EXPECT_EQ(g->registerType()->currentText(), QStringLiteral("SECOND"));
    ASSERT_TRUE(g->view());
    EXPECT_EQ(g->report().hdng, QStringLiteral("Product Wise Packing Slips Dispatched Summary ( Seconds )"));
    rows = body(*g, QStringLiteral("Sl No."));
    ASSERT_EQ(rows.size(), 3) << "DHOTI and SAREE of grade S, and the total";
    EXPECT_EQ(n2(rows[2].value(2)), QStringLiteral("12.00"));
    // No line has the grade of this choice, so the view must fail with a single message.
    g->registerType()->setCurrentIndex(3);
    responder.clear();
    EXPECT_FALSE(g->view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("No Transction"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV::Error"));
}

TEST_F(PackingSlips, ProformaFormatsAndOrderLinks)
{
    ok(QStringLiteral("INSERT INTO tslsh (uid, date, bn, id_mtpt, grno, station) VALUES (1, '20240405', '7', 1, 'LR7', 'PUNE');"
                      "INSERT INTO tslsl (euid, uid, date, bn, id_mprd, id_mas, baleno, pcs, meter, uid_recuid) VALUES "
                      "(1, 1, '20240405', '7', 1, 1, 'B1', 2, 10, 77), (2, 1, '20240405', '7', 2, 2, 'B2', 1, 5, 0),"
                      "(3, 1, '20240405', '7', 0, 1, 'B3', 1, 5, 0)"));
    auto s = screen("performachallan");
    EXPECT_EQ(s->registerType()->currentText(), QStringLiteral("Format 1"));
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(s->report().nocolums, 19);
    EXPECT_EQ(s->report().pgorient, QStringLiteral("Landscape"));
    QVector<QStringList> rows = body(*s, QStringLiteral("Sl No."));
    ASSERT_EQ(rows.size(), 3) << "two lines with product and party, the empty closing row";
    // These cells come from the linked order: its number, its date with a two-digit year and the
    // bale number of the order line.
    EXPECT_EQ(rows[0].mid(9, 3), (QStringList{"Z9", "15/03/24", "C-1"}));
    EXPECT_EQ(rows[0].mid(16, 3), (QStringList{"ROADWAYS", "LR7", "PUNE"}));
    EXPECT_EQ(rows[1].mid(9, 3), (QStringList{"", "", ""})) << "no order link";
    EXPECT_TRUE(rows[2].join(QString()).isEmpty());

    // The second format has 10 columns instead of 19 but draws on the same lines, so the same
    // order and transport texts are expected in other places.
    s->registerType()->setCurrentIndex(1);
    ASSERT_TRUE(s->view());
    EXPECT_EQ(s->report().nocolums, 10);
    rows = plain(body(*s, QStringLiteral("Sl No.")));
    EXPECT_EQ(rows[0], (QStringList{"1", "B1", "SAREE", "Z9", "15/03/24", "C-1", "RAJ", "ROADWAYS", "LR7", "PUNE"}));
}

TEST_F(PackingSlips, ThanDetailByBillingAndItsPieces)
{
    auto s = screen("thandispatch");
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    // Bill generated: by bill date, so challan 2 of March (billed 10 April) only.
    QVector<QStringList> rows = body(*s, QStringLiteral("Sl No."));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].mid(1, 3), (QStringList{"20/03/24", "1", "DHOTI"}));

    struct Case {
        int option;
        QStringList bales;
    };
    // Not billed and All alike: every challan of the period by its own date; by line date, then bale.
    for (const Case& c : {Case{2, {"2", "10", "3"}}, Case{3, {"2", "10", "3"}}}) {
        s->billed()->button(c.option)->setChecked(true);
        ASSERT_TRUE(s->view());
        rows = body(*s, QStringLiteral("Sl No."));
        QStringList bales;
        // Detail rows have no bale in the third cell, so this test picks out the challan lines.
        for (const QStringList& r : rows)
            if (r.size() > 2 && !r[2].isEmpty()) bales << r[2];
        EXPECT_EQ(bales, c.bales) << "option " << c.option;
    }
    // Bale 10: its order link, then its pieces merged over seven columns in Str_Cell2.
    EXPECT_EQ(rows[0].mid(5, 3), (QStringList{"", "", ""})) << "uid_recuid 0";
    // `rows` still holds the last pass of the loop, the one with option 3, where bale 10 is the
    // second line.
    EXPECT_EQ(rows[1].mid(5, 3), (QStringList{"Z9", "15/03/24", "C-1"}));
    // The pieces are put in brackets and the blank after the last comma is dropped: 40 x 2 = 80.00
    // and 38.5 x 1 = 38.50.
    EXPECT_EQ(rows[2], (QStringList{"", "", "", "(40x2=80.00, 38.5x1=38.50,)"}));
    // Without this flag the checks in the loop would pass unnoticed if no detail cell had been
    // drawn.
    bool found = false;
    for (const ReportCell& c : s->lastCells())
        if (c.celldata.startsWith(u'(')) {
            found = true;
            EXPECT_EQ(c.cell, 4);
            // Six columns are added to the first, so the text covers columns 4 to 10.
            EXPECT_EQ(c.mrgacross, 6);
            EXPECT_EQ(c.stylid(), QStringLiteral("Str_Cell2"));
        }
    EXPECT_TRUE(found);
}

// Several lines with pieces, one without between them: each line's detail lines (wrapped past
// fifty characters) follow that line only, and every line keeps its own serial, date and codes.
TEST_F(PackingSlips, ThanDetailOfSeveralLines)
{
    ok(QStringLiteral("INSERT INTO topnld (euid, pcs, meter) VALUES (3, 1, 41), (3, 1, 42), (3, 1, 43), (3, 1, 44), "
                      "(3, 1, 45), (3, 2, 46), (2, 1, 10.25)"));
    auto s = screen("thandispatch");
    s->billed()->button(3)->setChecked(true);
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    const QVector<QStringList> rows = plain(body(*s, QStringLiteral("Sl No.")));
    const QVector<QStringList> expected = {
        {"1", "05/04/24", "2", "DHOTI", "20", "", "", "", "ROADWAYS", "LR1"},
        {"", "", "", "(10.25x1=10.25,)"},
        {"2", "05/04/24", "10", "SAREE", "55", "Z9", "15/03/24", "C-1", "ROADWAYS", "LR1"},
        {"", "", "", "(40x2=80.00, 38.5x1=38.50,)"},
        {"3", "06/04/24", "3", "SAREE", "38.5", "", "", "", "", ""},
        {"", "", "", "(41x1=41.00, 42x1=42.00, 43x1=43.00, 44x1=44.00, 45x1=45.00,)"},
        {"", "", "", "(46x2=92.00,)"},
    };
    ASSERT_EQ(rows.size(), expected.size());
    // Only the cells listed for a row are compared, since a drawn row may have further empty cells
    // behind them.
    for (qsizetype i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].mid(0, expected[i].size()), expected[i]) << "row " << i;
    int detail = 0, serials = 0;
    for (const ReportCell& c : s->lastCells()) {
        if (c.celldata.startsWith(u'(')) {
            ++detail;
            EXPECT_EQ(c.stylid(), QStringLiteral("Str_Cell2"));
        } else if (c.cell == 1 && c.number) {
            ++serials;
            EXPECT_EQ(c.stylid(), QStringLiteral("No_Cell9"));
        }
    }
    // One detail row each for bales 2 and 10 and two for bale 3.
    EXPECT_EQ(detail, 4);
    EXPECT_EQ(serials, 3);
}

// Lines whose rows repeat those of the line before, then differ from them in one row: each
// line shows its own detail.
TEST_F(PackingSlips, ThanDetailRepeatedByTheNextLine)
{
    ok(QStringLiteral("INSERT INTO topnld (euid, pcs, meter) VALUES (2, 2, 40), (2, 1, 38.5), (3, 2, 40)"));
    auto s = screen("thandispatch");
    s->billed()->button(3)->setChecked(true);
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    QStringList details;
    // plain() has removed the empty closing row, so a row without a serial number is a detail row
    // here.
    for (const QStringList& r : plain(body(*s, QStringLiteral("Sl No."))))
        if (r.value(0).isEmpty() && r.size() >= 4) details << r[3];
    EXPECT_EQ(details, (QStringList{"(40x2=80.00, 38.5x1=38.50,)", "(40x2=80.00, 38.5x1=38.50,)", "(40x2=80.00,)"}));
}

TEST_F(PackingSlips, PartyCountsAndStamps)
{
    const struct {
        const char* mode;
        int billed;
        QVector<QStringList> rows;
    } cases[] = {
        {"partythandispatch", 1, {{"ANIL", "7"}, {"RAJ", "15"}, {"Total", "22"}}},
        // Headers counted, not lines: RAJ has challans 1 and 3 (one billed), ANIL's is of March.
        {"partybales", 3, {{"RAJ", "2"}, {"Total", "2"}}},
        {"partybales", 1, {{"RAJ", "1"}, {"Total", "1"}}},
        {"partybales", 2, {{"RAJ", "1"}, {"Total", "1"}}},
        // SAREE's both stamps are without stamp; DHOTI's RAJ is with.
        {"stampsummary", 1,
         {{"DHOTI", "With Stamp", "5"}, {"SAREE", "Without Stamp", "17"}, {"Total", "", "22"}, {"All Quality", "With Stamp", "5"},
          {"All Quality", "Without Stamp", "17"}}},
    };
    for (const auto& c : cases) {
        // Names the mode in a failure message, as the same checks run for every case.
        SCOPED_TRACE(c.mode);
        auto s = screen(c.mode);
        s->billed()->button(c.billed)->setChecked(true);
        ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
        // The reports begin with different headings, so the start of the body is found by the
        // first heading of the report just drawn.
        EXPECT_EQ(plain(body(*s, s->report().colhdng1.value(0))), c.rows);
    }
    // Each product and stamp once (their order is the server's collation's).
    auto d = screen("stampdetail");
    ASSERT_TRUE(d->view());
    const QVector<QStringList> pairs = body(*d, QStringLiteral("Product/Quality"));
    ASSERT_EQ(pairs.size(), 4) << "three pairs and the empty closing row";
    EXPECT_EQ(pairs[0], (QStringList{"DHOTI", "RAJ"}));
    // Compared as a set because the order of these two texts depends on the server's collation.
    EXPECT_EQ(QSet<QString>({pairs[1].join(u'|'), pairs[2].join(u'|')}), (QSet<QString>{"SAREE|W/S", "SAREE|w.s 1"}));
    // One product: no "All Quality" rows, and its name and cut in the second heading line.
    auto s = screen("stampsummary");
    EXPECT_TRUE(s->productWise()->isVisibleTo(s.get()));
    // The tick is set before the product is chosen; id 2 is DHOTI, which has a single stamp class
    // and so one row before the total.
    s->productWise()->setChecked(true);
    s->productList()->setSeleval(2);
    ASSERT_TRUE(s->view());
    QVector<QStringList> rows = body(*s, QStringLiteral("Quality"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].value(0), QStringLiteral("Total"));
    EXPECT_EQ(s->report().hdng1, QStringLiteral("From : 01/04/2024  Upto : 30/04/2024     DHOTI   4.00"));
}

TEST_F(PackingSlips, MenuOpensItsScreens)
{
    registerInvReportScreens();
    rptpslip m;
    QStringList captions;
    // The ampersand marks the shortcut key in a button's caption and is removed before the
    // comparison.
    for (const ReportButton& b : m.options().buttons) captions << QString(b.caption).remove(u'&');
    EXPECT_EQ(captions.size(), 14);
    EXPECT_EQ(captions.value(11), QStringLiteral("Transport bales summary"));
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Packing Slip Report"));

    // A mode button hands its option1; the bale summary button its tables.
    const auto opened = [&m](int index) {
        QString seen;
        QTimer::singleShot(0, [&seen] {
            QWidget* w = QApplication::activeModalWidget();
            if (auto* p = qobject_cast<rptPackingSlip*>(w)) seen = p->mode() + u'|' + p->windowTitle();
            if (auto* b = qobject_cast<rpttptbaletot*>(w)) seen = b->tables().header + u'|' + b->tables().lines;
            if (w && seen.isEmpty()) seen = w->objectName() + u'|' + w->windowTitle();
            if (w) w->close();
        });
        EXPECT_TRUE(m.press(index));
        return seen;
    };
    EXPECT_EQ(opened(3), QStringLiteral("thandispatch|Than Dispatched Detail"));
    EXPECT_EQ(opened(8), QStringLiteral("partybales|Party Bales Summary"));
    // With no tables handed over the bale summary has to fall back to topenh and topenl, so a
    // value left by other code is cleared first.
    handover().invflh.clear();
    EXPECT_EQ(opened(11), QStringLiteral("topenh|topenl"));
    EXPECT_EQ(opened(0), QStringLiteral("registersaleschallan|SALES CHALLAN REGISTER"));
    EXPECT_EQ(opened(12), QStringLiteral("registerslipdispatched|Packing Slip Dispatched Register"));

    struct Case {
        int index;
        const char* text;
    };
    // This button has no screen behind it: press() returns false and the message names the module
    // in brackets.
    for (const Case& c : {Case{13, "This function is not part of this system (registerslip_grey_dispatch)"}}) {
        responder.clear();
        EXPECT_FALSE(m.press(c.index));
        EXPECT_EQ(responder.texts(), QStringList{QLatin1String(c.text)});
    }
}

TEST_F(PackingSlips, Picture)
{
    // The pictures need a real desktop, so the test is skipped unless the variable names a folder
    // for them.
    const QString out = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "pictures only for the screenshot script";
    rptpslip m;
    m.show();
    m.activateWindow();
    // The wait lets the window appear and paint itself, because the picture is taken of the whole
    // screen and not of the widget.
    QTest::qWait(500);
    QGuiApplication::primaryScreen()->grabWindow(0).save(out + QStringLiteral("/packingslipmenu.png"));
    auto s = screen("stampsummary");
    // The menu is hidden first, otherwise it could appear in the picture of the report.
    m.hide();
    s->show();
    s->activateWindow();
    QTest::qWait(500);
    QGuiApplication::primaryScreen()->grabWindow(0).save(out + QStringLiteral("/packingslipreport.png"));
}

} // namespace
