// The costing registers of farmatex, mercerise and jet and jigger batches on the real server,
// each checked by hand as its cells and as its printed sheet.
#include "branchselect.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "handover.h"
#include "invrscreens.h"
#include "lbl.h"
#include "lookups.h"
#include "pdfcheck.h"
#include "registerblch.h"
#include "registerferma.h"
#include "registerjetjig.h"
#include "registry.h"
#include "reportcells.h"
#include "screens.h"
#include "testdb.h"
#include "xlobj.h"
#include <QButtonGroup>
#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QRadioButton>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }

// A number cell as its exact value without trailing zeros ("1050.5000" reads "1050.5"); text
// cells as they are; trailing empty cells dropped.
QStringList shown(QStringList l)
{
    // The list is passed by value, so editing the cells in place leaves the caller's rows as they
    // were.
    for (QString& c : l) {
        // Text with no point or with padding is left alone, which is why expected rows spell out "
        // 1" and "F-1 " with their spaces.
        if (!c.contains(u'.') || c.trimmed() != c) continue;
        bool isNum = false;
        c.toDouble(&isNum);
        if (!isNum) continue;
        // Eight decimals put a point into the text before zeros are cut, so "100.0000" ends as
        // "100". Cutting zeros from a plain "100" would leave "1". This is also why the expected
        // rates carry at most eight decimals, such as 1.77142857.
        QString t = Decimal::fromString(c).toString(8);
        while (t.endsWith(u'0')) t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
        c = t;
    }
    while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
}
// Builds an expected row to compare with one from shown(). Such a row must be written without
// trailing empty cells, because shown() drops them, and a blank sheet row is therefore L({}).
QStringList L(std::initializer_list<const char*> cells)
{
    QStringList l;
    for (const char* c : cells) l << QString::fromUtf8(c);
    return l;
}
// Failure text with one line per row. It can take raw rows from body() as well as rows already
// passed through shown(), since a second pass changes nothing.
std::string dump(const QVector<QStringList>& r)
{
    QStringList out;
    for (const QStringList& l : r) out << shown(l).join(u'|');
    return out.join(u'\n').toStdString();
}
QVector<QStringList> shownBody(const ReportScreen& s)
{
    QVector<QStringList> out;
    for (const QStringList& l : body(s, Q("DATE"))) out << shown(l);
    return out;
}
// The text cells of the head rows above the column headings.
QStringList head(const ReportScreen& s)
{
    // Empty cells are kept, so positions are fixed: 0 is the company, 3 the title and 4 the period
    // line. The tests index into the list on that basis.
    QStringList out;
    for (const ReportCell& c : s.lastCells())
        if (c.trow <= 6 && c.cell == 1) out << c.celldata;
    return out;
}
// Gives the greatest row among the cells named Print_Titles, the rows a spreadsheet repeats on
// each printed page, or 0 when no cell has that name.
int titleRows(const ReportScreen& s)
{
    int last = 0;
    for (const ReportCell& c : s.lastCells())
        if (c.named() == QLatin1String("Print_Titles")) last = std::max(last, c.trow);
    return last;
}

void april(ReportScreen& s) { s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30)); }

// Fixture for the three cost registers. SetUp loads small masters, and each test adds batches
// through farmatex() or jet() or its own inserts, builds a screen, sets its filters and calls
// view(). The result is then read in three places: the cells the screen kept, the messages held by
// the responder, and the file converted by pdfOf(). Screen settings carry over from one view() to
// the next, so the steps inside a test depend on their order.
class CostRegisters : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        // The screen registry is shared between tests. Emptying it first means makeScreen() can
        // find just what the next call registers, and TearDown empties it again.
        clearScreens();
        registerInvReportScreens();
        // The year spans the April batches. The company name comes back as the first head row, and
        // branch 1 is what the branch-wise farmatex register filters on, leaving out F-4 of branch
        // 2.
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        ctx().compname = Q("RAJ PROCESSORS");
        ctx().branchcode = Q("1");
        // Batch and master tables are emptied first because the inserts use fixed ids, which would
        // otherwise meet rows already there.
        for (const char* t : {"tfbomh", "tfboms", "tbbomh", "tbboms", "tjbomh", "tjboms", "mproc", "mprd", "mmarka", "mgrp", "mbrnch",
                              "mchart", "mclr", "mcutchart", "mcutchartl"})
            ok(QStringLiteral("DELETE FROM ") + Q(t));
        // Some rows are broken on purpose. CUT A lists colours 2 and 99, but 99 has no mclr row,
        // so just colour "10" can match. CUT EMPTY lists only the unknown 98. ORPHAN CUT points at
        // chart 99, which mchart lacks. RED is a colour name with no number, for the colour order
        // test.
        ok(Q("INSERT INTO mbrnch (id, name) VALUES (1, 'MAIN'), (2, 'CITY');"
             "INSERT INTO mgrp (id, name) VALUES (1, 'DYES'), (2, 'AUX');"
             "INSERT INTO mprd (id, name) VALUES (1, 'POPLIN'), (2, 'CAMBRIC');"
             "INSERT INTO mmarka (id, name, id_mprd) VALUES (1, 'M-A', 1), (2, 'M-B', 1), (3, 'M-C', 2);"
             "INSERT INTO mproc (id, name, ptype) VALUES (1, 'STENTER', 3), (2, 'JET 1', 1), (3, 'STENTER 2', 3), (4, 'MERC 1', 4), "
             "(5, 'JIG 1', 2);"
             "INSERT INTO mchart (id, name) VALUES (1, 'SHADES');"
             "INSERT INTO mclr (id, name, id_mchart) VALUES (1, '9', 1), (2, '10', 1), (3, 'RED', 1);"
             "INSERT INTO mcutchart (uid, name, id_mchart) VALUES (1, 'CUT A', 1), (2, 'CUT EMPTY', 1), (3, 'ORPHAN CUT', 99);"
             "INSERT INTO mcutchartl (uid, id_mclr) VALUES (1, 2), (1, 99), (2, 98)"));
    }
    void TearDown() override
    {
        clearScreens();
        DbTest::TearDown();
    }

    // Three farmatex batches of April on the main branch: F-1 with two markas (recipe shares
    // 40.00 and 20.00), F-2, and F-3 re-finished; F-4 of the other branch; F-5 never summarised.
    void farmatex()
    {
        // F-5 gets a header here but no tfboms lines below, so a register built from the summary
        // has nothing to show for it.
        ok(Q("INSERT INTO tfbomh (uid, date, slno, batch, than, redyeing, id_mbrnch) VALUES "
             "(1, '20240410', 1, 'F-1', 40, 0, 1), (2, '20240411', 2, 'F-2', 20, 0, 1), (3, '20240412', 3, 'F-3', 10, 1, 1), "
             "(4, '20240413', 4, 'F-4', 5, 0, 2), (5, '20240414', 5, 'F-5', 8, 0, 1)"));
        // A marka's than and meter repeat on each group's line, so they must not be added across
        // groups: F-1 has 30 + 10 = 40 than, not 80. Amounts do add over all four lines, 75 + 25 +
        // 9 + 3 = 112, while bamt gives 40 + 20 = 60.
        ok(Q("INSERT INTO tfboms (uid, type, id_mgrp, id_mprd, id_mmarka, id_mproc, than, meter, amt, bamt) VALUES "
             "(1, 1, 1, 1, 1, 1, 30, 3000, 75, 40), (1, 1, 1, 2, 3, 1, 10, 1050.5, 25, 20), (1, 1, 2, 1, 1, 1, 30, 3000, 9, 0), "
             "(1, 1, 2, 2, 3, 1, 10, 1050.5, 3, 0), (2, 1, 1, 1, 1, 1, 20, 2000, 50, 0), (3, 1, 1, 1, 2, 1, 10, 900, 30, 0), "
             "(4, 1, 1, 1, 1, 1, 5, 500, 99, 0)"));
    }

    // Jet and jigger batches: J-1 double-dyed, two markas on the jet and the jigger; J-2
    // double-dyed and re-dyed; J-3 of the other branch, colour without a number; J-4 never summarised.
    void jet()
    {
        // J-2 also belongs to branch 2. The colours are "10" for J-1, "9" for J-2 and J-4, and RED
        // for J-3.
        ok(Q("INSERT INTO tjbomh (uid, date, slno, batch, than, ameter, redyeing, ddyeing, id_mbrnch, id_mchart, id_mclr) VALUES "
             "(11, '20240410', 1, 'J-1', 50, 5000, 0, 1, 1, 1, 2), (12, '20240411', 2, 'J-2', 30, 3000, 1, 1, 2, 1, 1), "
             "(13, '20240412', 3, 'J-3', 20, 2100, 0, 0, 2, 1, 3), (14, '20240413', 4, 'J-4', 10, 1000, 0, 0, 1, 1, 1)"));
        // Lines of type 1 carry the jet process and those of type 2 the jigger. J-1 therefore
        // costs 60 + 40 = 100 on the jet and 15 + 10 = 25 on the jigger, with bamt 30 + 20 = 50.
        ok(Q("INSERT INTO tjboms (uid, type, id_mgrp, id_mprd, id_mmarka, id_mproc, id_mchart, id_mclr, than, meter, amt, bamt) VALUES "
             "(11, 1, 1, 1, 1, 2, 1, 2, 30, 3000, 60, 30), (11, 1, 1, 2, 3, 2, 1, 2, 20, 2000, 40, 20), "
             "(11, 2, 2, 1, 1, 5, 1, 2, 30, 3000, 15, 0), (11, 2, 2, 2, 3, 5, 1, 2, 20, 2000, 10, 0), "
             "(12, 1, 1, 1, 2, 2, 1, 1, 30, 3000, 45, 0), (13, 1, 1, 1, 1, 2, 1, 3, 20, 2100, 24, 0)"));
    }

    // Converts the report opened last, so it must be called before another view() opens a newer
    // one. With nothing opened it returns an empty path, and callers go on to assert pdf.ok. A
    // failed conversion is recorded with EXPECT because gtest's ASSERT macros need a function
    // returning void.
    QString pdfOf(const char* name)
    {
        if (responder.opened().isEmpty()) return {};
        const QString pdf = QDir(folder.path()).filePath(Q(name));
        QString why;
        EXPECT_TRUE(xlConvertToPdf(responder.opened().last(), pdf, &why)) << why.toStdString();
        zavtest::keepFirstPage(pdf, QFileInfo(pdf).completeBaseName());
        return pdf;
    }

    // googletest builds a new fixture object for each test, so each one has its own ReportFolder.
    zavtest::ReportFolder folder;
};

TEST_F(CostRegisters, FarmatexRegisterByHand)
{
    farmatex();
    registerferma s(1);
    april(s);
    EXPECT_EQ(s.windowTitle(), Q("Farmatex Wise Multiple Register"));
    EXPECT_TRUE(s.autofit()->isChecked());
    EXPECT_TRUE(s.branchChoice()->branchWise()->isChecked());
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    const QVector<QStringList> r = shownBody(s);
    // The fresh total is 40 + 20 = 60 than and 112 + 50 = 162 cost, or 162 / 60 = 2.7 a than.
    // Adding F-3's 30 gives 192, and 192 / 60 = 3.2. In the group table the Total line adds the
    // rates above it, 0.3 + 3 = 3.3, and does not divide 192 by 100. F-4 is left out by its branch
    // and F-5 for want of summary lines.
    const QVector<QStringList> want{
        // CAMBRIC sorts before POPLIN: A MTR is the meters of the first marka listed; COST 112,
        // MASTER 40 + 20, out of COST.
        L({"10/04/24", "      1", "F-1 ", "CAMBRIC", "M-C", "10", "40", "1050.5", "112", "60"}),
        L({"", "", "", "POPLIN", "M-A", "30"}),
        L({"11/04/24", "      2", "F-2 ", "POPLIN", "M-A", "20", "20", "2000", "50"}),
        L({"", "", "", "", "", "", "60", "", "162", "60"}),
        L({"", "", "", "", "", "", "", "", "2.7", "1"}),
        L({"Re-Finish", "", "", "", "", "", "10", "", "30"}),
        L({"Total", "", "", "", "", "", "", "", "192", "60"}),
        // Fresh and re-finished costs over the fresh than.
        L({"", "", "", "", "", "", "", "", "3.2", "1"}),
        L({}),
        L({"Group Name", "Than", "Amt", "", "", "Costing", "Per.Than", "Per.Mtr", "Total"}),
        // AUX: 12 over 40 than and 4050.5 m; DYES: 180 (the re-finished 30 in) over the fresh 60 than, 6050.5 m.
        L({"AUX", "40", "12", "", "", "", "0.3", "0.0029626", "0.3029626"}),
        L({"DYES", "60", "180", "", "", "", "3", "0.02974961", "3.02974961"}),
        L({"Total", "100", "192", "", "", "", "3.3", "0.03271221", "3.33271221"}),
    };
    EXPECT_EQ(r, want) << dump(r);
    // The title is compared letter for letter, doubled spaces included, so the spelling here has
    // to follow the screen's own text.
    EXPECT_EQ(head(s), (QStringList{Q("RAJ PROCESSORS"), QString(), QString(), Q("DozuzoZoz  Wise Batch Resiger of :STENTER"),
                                    Q("From :01/04/2024 Upto 30/04/2024")}));
    EXPECT_EQ(titleRows(s), 7);
    // Footer lines in the footer style; a zero cost is an empty cell, not 0.
    const int totalRow = 8 + 3;
    // The first body row is sheet row 8, so the fresh totals, fourth in the list, stand on row 11
    // with F-2 just above. Columns count from 1: 9 is COST and 10 is MASTER.
    EXPECT_EQ(cellStyle(s, totalRow, 9), Q("No_Colh1-B"));
    EXPECT_EQ(cellStyle(s, totalRow - 1, 10), QString()) << "F-2's zero MASTER: no number cell";
    for (const ReportCell& c : s.lastCells()) EXPECT_FALSE(c.number && Decimal::fromString(c.celldata).isZero()) << c.trow << "," << c.cell;

    // As printed: landscape, the batch's lines and the totals (the sheet shows two decimals).
    const zavtest::PdfFacts pdf = zavtest::readPdf(pdfOf("registerferma-byhand.pdf"));
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    EXPECT_TRUE(pdf.landscape);
    // Empty cells leave no text in the PDF, so one expected string can run over several sheet
    // rows. Spaces are squeezed before matching, and the rates appear rounded, 3.02974961 as 3.03.
    for (const char* t : {"DozuzoZoz Wise Batch Resiger of :STENTER", "10/04/24 1 F-1 CAMBRIC M-C 10.00 40.00 1050.50 112.00 60.00",
                          "POPLIN M-A 30.00 11/04/24 2 F-2 POPLIN M-A 20.00 20.00 2000.00 50.00 60.00 162.00 60.00 2.70 1.00",
                          "Re-Finish 10.00 30.00 Total 192.00 60.00 3.20 1.00", "DYES 60.00 180.00 3.00 0.03 3.03"})
        EXPECT_TRUE(zavtest::squeezed(pdf.text).contains(Q(t))) << t << "\n" << pdf.text.toStdString();

    // All branches take F-4 of the other branch too.
    s.branchChoice()->allBranches()->click();
    ASSERT_TRUE(s.view());
    const QVector<QStringList> all = shownBody(s);
    // F-4 follows F-2 and pushes the totals down to index 4, where than is 40 + 20 + 5 = 65. Qt's
    // value() returns an empty item past the end, so a short report fails the comparison instead
    // of crashing.
    EXPECT_EQ(all.value(3).value(2), Q("F-4 ")) << dump(all);
    EXPECT_EQ(all.value(4).value(6), Q("65")) << dump(all);

    // Only Re-Finish: one section of F-3 with "+", no re-finish lines; no fresh rows, so every
    // than and meter of the group table is 1.
    s.onlyRedyeing()->setChecked(true);
    ASSERT_TRUE(s.view());
    const QVector<QStringList> re = shownBody(s);
    // All branches is still chosen from the step before, but F-3 is the one re-finished batch in
    // either branch. Its 30 over 10 than gives 3. In the group table the divisors are 1, so both
    // rates are 30 and their total 60.
    const QVector<QStringList> wantRe{
        L({"12/04/24", "      3", "F-3 +", "POPLIN", "M-B", "10", "10", "900", "30"}),
        L({"", "", "", "", "", "", "10", "", "30"}),
        L({"", "", "", "", "", "", "", "", "3"}),
        L({}),
        L({"Group Name", "Than", "Amt", "", "", "Costing", "Per.Than", "Per.Mtr", "Total"}),
        L({"DYES", "1", "30", "", "", "", "30", "30", "60"}),
        L({"Total", "1", "30", "", "", "", "30", "30", "60"}),
    };
    EXPECT_EQ(re, wantRe) << dump(re);
    EXPECT_EQ(head(s).value(3), Q("DozuzoZoz  Wise Batch Resiger of :STENTER Only Re-Finish "));

    // One day: the period reads AS ON DATE; the batch never summarised is not listed.
    s.onlyRedyeing()->setChecked(false);
    s.dateRange()->setRange(QDate(2024, 4, 14), QDate(2024, 4, 14));
    // Messages are cleared first so that the count of one below belongs to this view() alone.
    responder.clear();
    EXPECT_FALSE(s.view());
    // This is an ASSERT because the checks after it call last(), which needs a list that is not
    // empty.
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown().last().text, Q("No Transaction !!"));
    EXPECT_EQ(responder.shown().last().title, Q("ZAV"));
    EXPECT_EQ(responder.shown().last().icon, msg::Icon::Error);
    // F-1 falls on this day, so the report succeeds and its period line can be read.
    s.dateRange()->setRange(QDate(2024, 4, 10), QDate(2024, 4, 10));
    ASSERT_TRUE(s.view());
    EXPECT_EQ(head(s).value(4), Q("AS ON DATE : 10/04/2024"));
}

TEST_F(CostRegisters, FinishingVariantsAndMerceriseTypes)
{
    struct Case {
        int opt1;
        bool ferma;
        const char* caption;
        const char* title;
        bool processShown;
    };
    // Report type 1 is for one chosen process, named in the title, and type 2 is for all of them,
    // with the process list disabled and hidden. Both mercerise types share one caption, so the
    // title tells them apart.
    const Case cases[] = {
        {1, true, "Farmatex Wise Multiple Register", "DozuzoZoz  Wise Batch Resiger of :STENTER", true},
        {2, true, "All Farmatex Wise Multiple Register", "All DozuzoZoz Machines Wise Batch Resiger ", false},
        {1, false, "Mercerise Multiple Register", "Mercerise Batch Resiger of :MERC 1 ,Desige Pading", true},
        {2, false, "Mercerise Multiple Register", "All Mercerise Process Wise Batch Resiger ", false},
    };
    // Each batch has its own proctype and than count, so a register that mixed the types would
    // show a wrong batch or total.
    ok(Q("INSERT INTO tbbomh (uid, date, slno, batch, than, redyeing, id_mbrnch, proctype) VALUES "
         "(21, '20240410', 1, 'B-1', 10, 0, 1, 1), (22, '20240411', 1, 'B-2', 12, 0, 1, 2), (23, '20240412', 1, 'B-3', 14, 0, 1, 5)"));
    ok(Q("INSERT INTO tbboms (uid, type, id_mgrp, id_mprd, id_mmarka, id_mproc, than, meter, amt, bamt) VALUES "
         "(21, 1, 1, 1, 1, 4, 10, 1000, 11, 0), (22, 1, 1, 1, 2, 4, 12, 1200, 22, 0), (23, 1, 1, 2, 3, 4, 14, 1400, 33, 0)"));
    farmatex();
    for (const Case& c : cases) {
        // Both screens are held through their common base, which offers the controls and view()
        // used in the loop.
        std::unique_ptr<CostRegisterScreen> s;
        if (c.ferma) s = std::make_unique<registerferma>(c.opt1);
        else s = std::make_unique<registerblch>(c.opt1);
        april(*s);
        EXPECT_EQ(s->windowTitle(), Q(c.caption));
        EXPECT_EQ(s->processList()->isEnabled(), c.processShown) << c.caption;
        // The dialog is not shown here, so isVisible() would be false for its children in either
        // case. isHidden() tells a list that was hidden explicitly from one merely waiting for its
        // parent.
        EXPECT_EQ(s->processList()->isHidden(), !c.processShown) << c.caption;
        ASSERT_TRUE(s->view()) << c.caption << responder.texts().join(u'|').toStdString();
        EXPECT_EQ(head(*s).value(3), Q(c.title));
        // The mercerise and farmatex variants reuse their file names, so each PDF is read right
        // after it is made.
        const zavtest::PdfFacts pdf = zavtest::readPdf(pdfOf(c.ferma ? "registerferma-variant.pdf" : "registerblch-variant.pdf"));
        ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
        EXPECT_TRUE(pdf.landscape);
        EXPECT_TRUE(zavtest::squeezed(pdf.text).contains(zavtest::squeezed(Q(c.title)))) << pdf.text.toStdString();
    }

    // The menu's report type reaches the screen opened by its module path.
    handover().opt1 = 2;
    for (const char* module : {"forms\\invr\\cost\\registerblch", "forms\\invr\\cost\\registerferma"}) {
        std::unique_ptr<QDialog> d = makeScreen(Q(module));
        ASSERT_TRUE(d) << module;
        // The cast is unchecked and holds because both module paths name cost registers. A path to
        // another kind of screen must not be added to this loop.
        EXPECT_EQ(static_cast<CostRegisterScreen*>(d.get())->reportType(), 2);
    }

    // The marka list follows the quality chosen when the focus leaves it; both guarded by their ticks.
    {
        registerferma f(2);
        april(f);
        EXPECT_FALSE(f.qualityList()->isEnabled());
        f.qualityWise()->setChecked(true);
        EXPECT_TRUE(f.qualityList()->isEnabled());
        f.qualityList()->setSeleval(2);
        // No real focus change happens in the test, so the leave handler is called by hand. It
        // narrows the markas to CAMBRIC, whose one marka is M-C, id 3.
        f.qualityList()->onLeave();
        EXPECT_EQ(lookupId(f.markaList()), 3);
        ASSERT_TRUE(f.view());
        QVector<QStringList> r = shownBody(f);
        EXPECT_EQ(r.value(0).mid(0, 5), L({"10/04/24", "      1", "F-1 ", "CAMBRIC", "M-C"})) << dump(r);
        // The total is the whole batch's 40 than, although the quality filter lists only the
        // CAMBRIC line of 10.
        EXPECT_EQ(r.value(1).value(6), Q("40")) << dump(r);
        f.qualityList()->setSeleval(1);
        // The quality must be left before the marka is picked, since leaving it resets the marka
        // list. M-B belongs to POPLIN, quality 1.
        f.qualityList()->onLeave();
        f.markaWise()->setChecked(true);
        f.markaList()->setSeleval(2);
        ASSERT_TRUE(f.view());
        r = shownBody(f);
        EXPECT_EQ(r.value(0).value(1), QString()) << "the re-finished batch of M-B only: no fresh line" << dump(r);
        // With no fresh batch the totals line and the per-than line still come first, which puts
        // Re-Finish at index 2.
        EXPECT_EQ(r.value(2).mid(0, 7), L({"Re-Finish", "", "", "", "", "", "10"})) << dump(r);
    }

    // Two process types give disjoint registers; the fifth type's name as the title spells it.
    registerblch b(1);
    april(b);
    QStringList batches;
    for (int type : {1, 2, 5}) {
        b.processTypes()->button(type)->click();
        ASSERT_TRUE(b.view());
        const QVector<QStringList> r = shownBody(b);
        batches << r.value(0).value(2);
        // The formula gives the than of the batch for each type: 10 for type 1, 10 + 2 = 12 for
        // type 2 and 10 + 4 = 14 for type 5, the third batch.
        EXPECT_EQ(r.value(1).value(6), QString::number(10 + 2 * (type == 5 ? 2 : type - 1))) << dump(r);
    }
    EXPECT_EQ(batches, (QStringList{Q("B-1 "), Q("B-2 "), Q("B-3 ")}));
    EXPECT_EQ(head(b).value(3), Q("Mercerise Batch Resiger of :MERC 1 ,Castiing Washing"));
    // Another type with no batch: nothing is written.
    b.processTypes()->button(4)->click();
    responder.clear();
    // The folder still holds the files of the earlier reports, so it is emptied before checking
    // that this run writes none.
    folder.clear();
    EXPECT_FALSE(b.view());
    EXPECT_EQ(responder.texts(), QStringList{Q("No Transaction !!")});
    EXPECT_TRUE(folder.written().isEmpty());
}

TEST_F(CostRegisters, JetRegisterByHand)
{
    jet();
    registerjetjig s(5);
    april(s);
    EXPECT_EQ(s.windowTitle(), Q("All Jet & Jiger Wise Multiple Register"));
    EXPECT_FALSE(s.processList()->isEnabled());
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    // Fresh than is 50 + 20 = 70, so the jet rate is 124 / 70 = 1.77142857. With J-2's 45 the jet
    // cost is 169 and its rate 2.41428571, still over 70. AUX has 25 / 50 = 0.5 a than on the
    // jigger, but its Total of 25 matches a division by the jet than of 1, and the last line adds
    // that up: 25 + 2.41428571 = 27.41428571.
    QVector<QStringList> r = shownBody(s);
    // J-3 of the other branch is listed: the register has no branch condition.
    const QVector<QStringList> want{
        L({"10/04/24", "      1", "J-1 *", "SHADES", "10", "CAMBRIC", "M-C", "20", "50", "5000", "100", "25", "50", "125"}),
        L({"", "", "", "", "", "POPLIN", "M-A", "30"}),
        L({"12/04/24", "      3", "J-3 ", "SHADES", "RED", "POPLIN", "M-A", "20", "20", "2100", "24", "", "", "24"}),
        L({"", "", "", "", "", "", "", "", "70", "7100", "124", "25", "50", "149"}),
        L({"", "", "", "", "", "", "", "", "", "", "1.77142857", "0.35714286", "0.71428571", "2.12857143"}),
        L({"Redyeing", "", "", "", "", "", "", "", "30", "3000", "45", "", "", "45"}),
        L({"Total", "", "", "", "", "", "", "", "", "", "169", "25", "50", "194"}),
        L({"", "", "", "", "", "", "", "", "", "", "2.41428571", "0.35714286", "0.71428571", "2.77142857"}),
        L({}),
        L({"Group Name", "Jet", "Jiger", "JetAmt", "JigAmt", "Total", " ", "Costing", "Than.Jet", "Than.Jig", "Total", "Mtr.Jet", "Mtr.Jig",
           "Total"}),
        // AUX only on the jigger: jet than and meters 1; DYES only on the jet.
        L({"AUX", "1", "50", "", "25", "25", "", "", "", "0.5", "25", "", "0.005", "25"}),
        L({"DYES", "70", "1", "169", "", "169", "", "", "2.41428571", "", "2.41428571", "0.02380282", "", "0.02380282"}),
        L({"Total", "71", "51", "169", "25", "194", "", "", "2.41428571", "0.5", "27.41428571", "0.02380282", "0.005", "25.02380282"}),
    };
    EXPECT_EQ(r, want) << dump(r);
    EXPECT_EQ(head(s).value(3), Q("All Jet & Jiger Wise Batch Resiger "));
    EXPECT_EQ(head(s).value(4), Q("From :01/04/2024 Upto 30/04/2024 "));

    // Colour number order: J-3 (RED, no number) parts J-1's markas, yet J-1 is written once
    // with both, at its first place, and counted once.
    s.order()->button(2)->click();
    ASSERT_TRUE(s.view());
    r = shownBody(s);
    EXPECT_EQ(r.value(0).mid(0, 7), L({"10/04/24", "      1", "J-1 *", "SHADES", "10", "CAMBRIC", "M-C"})) << dump(r);
    EXPECT_EQ(r.value(1), L({"", "", "", "", "", "POPLIN", "M-A", "30"})) << dump(r);
    EXPECT_EQ(r.value(2).value(2), Q("J-3 ")) << dump(r);
    // The unchanged totals show that J-1 is counted once. Counting its 50 than again for the
    // parted marka would give 120 instead of 70.
    EXPECT_EQ(r.value(3), want[3]) << dump(r);

    // Only Double Dyeing and Only Re-Dyeing: J-2 alone, "*+".
    s.order()->button(1)->click();
    // The two ticks narrow together: J-1 is double-dyed but not re-dyed, and J-2 alone is both.
    s.onlyDoubleDyeing()->setChecked(true);
    s.onlyRedyeing()->setChecked(true);
    ASSERT_TRUE(s.view());
    r = shownBody(s);
    EXPECT_EQ(r.value(0), L({"11/04/24", "      2", "J-2 *+", "SHADES", "9", "POPLIN", "M-B", "30", "30", "3000", "45", "", "", "45"}))
        << dump(r);
    EXPECT_EQ(r.value(1).value(0), QString()) << "one section only";
    EXPECT_EQ(head(s).value(3), Q("All Jet & Jiger Wise Batch Resiger  Only Double Dyeing  Only Re-Dyeing "));

    // A cutting chart: its known colours only, its name on the period line; one without known
    // colours finds nothing.
    s.onlyDoubleDyeing()->setChecked(false);
    s.onlyRedyeing()->setChecked(false);
    s.cuttingChartWise()->setChecked(true);
    s.cuttingChartList()->setSeleval(1);
    ASSERT_TRUE(s.view());
    r = shownBody(s);
    EXPECT_EQ(r.value(0).value(2), Q("J-1 *"));
    // J-1 fills rows 0 and 1, so an empty date in row 2 means the totals follow at once. J-3,
    // whose colour RED is not in CUT A, is gone.
    EXPECT_EQ(r.value(2).value(0), QString()) << dump(r);
    EXPECT_EQ(head(s).value(4), Q("From :01/04/2024 Upto 30/04/2024 Cutting Chart :CUT A"));
    s.cuttingChartList()->setSeleval(2);
    responder.clear();
    EXPECT_FALSE(s.view());
    EXPECT_EQ(responder.texts(), QStringList{Q("No Transaction !!")});
    // The chart missing from the masters is not offered.
    s.cuttingChartList()->setSeleval(3);
    // ORPHAN CUT has a row in mcutchart, but its chart 99 is not in mchart, so selecting id 3 must
    // not take hold.
    EXPECT_NE(lookupId(s.cuttingChartList()), 3);
}

TEST_F(CostRegisters, JetVariantsAndRefusedQuery)
{
    jet();
    struct Case {
        int opt1;
        const char* caption;
        const char* title;
        const char* jet;    // J-1's JET and JIG
        const char* jig;
    };
    // An empty string means that the cell must be blank: a jet register shows no jigger cost for
    // J-1 and a jigger register no jet cost. Types 1 and 2 take one process, and types 3 to 5 take
    // all of their kind.
    const Case cases[] = {
        {1, "Jet Wise Multiple Register", "Jet Wise Batch Resiger of :JET 1", "100", ""},
        {2, "Jiger Wise Multiple Register", "Jiger Wise Batch Resiger of :JIG 1", "", "25"},
        {3, "All Jet Wise Multiple Register", "Jet Wise Batch Resiger of : All Jet", "100", ""},
        {4, "All Jiger Wise Multiple Register", "Jiger Wise Batch Resiger of : All Jiger", "", "25"},
        {5, "All Jet & Jiger Wise Multiple Register", "All Jet & Jiger Wise Batch Resiger ", "100", "25"},
    };
    for (const Case& c : cases) {
        registerjetjig s(c.opt1);
        april(s);
        EXPECT_EQ(s.windowTitle(), Q(c.caption));
        EXPECT_EQ(s.processList()->isEnabled(), c.opt1 <= 2);
        ASSERT_TRUE(s.view()) << c.caption;
        EXPECT_EQ(head(s).value(3), Q(c.title));
        const QVector<QStringList> r = body(s, Q("DATE"));
        // JET and JIG stay at indexes 10 and 11 in all five types, even when one of them is blank.
        EXPECT_EQ(shown(r.value(0)).value(10), Q(c.jet)) << c.caption << dump(r);
        EXPECT_EQ(shown(r.value(0)).value(11), Q(c.jig)) << c.caption << dump(r);
        const zavtest::PdfFacts pdf = zavtest::readPdf(pdfOf("registerjetjig-variant.pdf"));
        ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
        EXPECT_TRUE(pdf.landscape);
        EXPECT_TRUE(zavtest::squeezed(pdf.text).contains(zavtest::squeezed(Q(c.title)))) << pdf.text.toStdString();
    }

    // The server refuses the query: its message, not "No Transaction !!", and no file.
    registerjetjig s(5);
    april(s);
    // Renaming the table makes the server refuse the register's query with a real error.
    ok(Q("RENAME TABLE tjboms TO tjboms_away"));
    responder.clear();
    folder.clear();
    const bool shownOk = s.view();
    // The table is put back before anything is checked. A failed ASSERT returns from the test at
    // once and would leave tjboms missing for the tests that follow, which is why the result of
    // view() is kept in a variable.
    ok(Q("RENAME TABLE tjboms_away TO tjboms"));
    EXPECT_FALSE(shownOk);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown().last().title, msg::kServerError);
    // The message must name the table, which shows that the server's own text reaches the user.
    EXPECT_TRUE(responder.shown().last().text.contains(Q("tjboms"))) << responder.shown().last().text.toStdString();
    EXPECT_TRUE(folder.written().isEmpty());
}

// Pictures of the three screens for the screenshot run: the jet register with filters set.
TEST_F(CostRegisters, Picture)
{
    const QString out = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    // GTEST_SKIP returns from the test here, so an ordinary run opens no windows.
    if (out.isEmpty()) GTEST_SKIP() << "pictures only for the screenshot run";
    jet();
    // The waits let the event loop show, activate and paint the dialog. Focus moves to the view
    // button after activation, so the picture has it in a known place. The grab takes the whole
    // screen, and each dialog is hidden afterwards to stay out of the next picture.
    const auto picture = [&](QDialog& d, const char* name) {
        d.show();
        d.activateWindow();
        QTest::qWait(300);
        static_cast<ReportScreen&>(d).viewButton()->setFocus();
        QTest::qWait(500);
        QGuiApplication::primaryScreen()->grabWindow(0).save(out + u'/' + Q(name));
        d.hide();
    };
    // Type 1 keeps the process list enabled, and the ticks below switch on filters, so the picture
    // shows the jet screen in use.
    registerjetjig j(1);
    april(j);
    j.qualityWise()->setChecked(true);
    j.chartWise()->setChecked(true);
    j.cuttingChartWise()->setChecked(true);
    j.order()->button(2)->click();
    picture(j, "registerjetjig.png");
    registerblch b(1);
    april(b);
    picture(b, "registerblch.png");
    registerferma f(2);
    april(f);
    picture(f, "registerferma.png");
}

} // namespace
