// The chemical batch register and the colour and chemical consumption summary on the real
// server, checked by hand as cells and as the printed sheet.
#include "batchregisterscreen.h"
#include "branchselect.h"
#include "lbl.h"
#include "costreports.h"
#include "dispatch.h"
#include "menuhooks.h"
#include "registry.h"
#include "flc.h"
#include "handover.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "invrscreens.h"
#include "lookups.h"
#include "pdfcheck.h"
#include "registerchembatch.h"
#include "reportcells.h"
#include "screens.h"
#include "sumclrcons.h"
#include "testdb.h"
#include "xlobj.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// Reads the literal as Latin-1, so it suits plain ASCII text; L() below takes UTF-8.
QString Q(const char* s) { return QString::fromLatin1(s); }

// Number cells as their exact value without trailing zeros; trailing empty cells dropped.
QStringList shown(QStringList l)
{
    for (QString& c : l) {
        // Cells without a decimal point, such as dates and whole numbers, stay as they are, and so
        // does a cell with outer blanks. The padded serial number "      1" therefore has to be
        // expected with its blanks.
        if (!c.contains(u'.') || c.trimmed() != c) continue;
        bool isNum = false;
        c.toDouble(&isNum);
        if (!isNum) continue;
        // The double above only tests whether the text is a number; the value itself goes through
        // Decimal at 8 places. "2.5" becomes "2.50000000" and is then cut back to "2.5".
        QString t = Decimal::fromString(c).toString(8);
        while (t.endsWith(u'0')) t.chop(1);
        // "50.00" has by now become "50.", as the loop stops at the point and so cannot eat the
        // zero of 50. Removing the point leaves "50".
        if (t.endsWith(u'.')) t.chop(1);
        c = t;
    }
    while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    // With the trailing blanks gone, an expected row may end at its last filled cell, as the row
    // of a batch without a rate does.
    return l;
}
QStringList L(std::initializer_list<const char*> cells)
{
    QStringList l;
    for (const char* c : cells) l << QString::fromUtf8(c);
    return l;
}
// Text for failure messages, one line per row. Rows that already went through shown() come out
// unchanged, so it takes raw and cleaned rows alike.
std::string dump(const QVector<QStringList>& r)
{
    QStringList out;
    for (const QStringList& l : r) out << shown(l).join(u'|');
    return out.join(u'\n').toStdString();
}
// The rows under the column heading whose first cell is given, cleaned by shown(). Row 0 is the
// first data row, and total rows are part of the result.
QVector<QStringList> shownBody(const ReportScreen& s, const char* heading)
{
    QVector<QStringList> out;
    for (const QStringList& l : body(s, Q(heading))) out << shown(l);
    return out;
}
// The text cells of the head rows above the column headings.
QStringList head(const ReportScreen& s)
{
    QStringList out;
    // The loop relies on the cells coming in row order: it collects the first column until the
    // first column heading, DATE in the registers and GROUP NAME in the summary. Blank cells are
    // kept, so the title has index 3 in these reports.
    for (const ReportCell& c : s.lastCells()) {
        if (c.cell != 1) continue;
        if (c.celldata == QLatin1String("DATE") || c.celldata == QLatin1String("GROUP NAME")) break;
        out << c.celldata;
    }
    return out;
}

// Both ends count: the jet line of 1 April and the jigger line of 30 April are expected in the
// summary, the lines of 1 May are not.
void april(ReportScreen& s) { s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30)); }

// Holds a small set of batches whose totals can be added up by hand. The amounts that must not
// count are large or odd, such as 999 or 33, so that one slipping in shows at once in a total.
class BatchRegisters : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in SetUp() makes the test framework skip the test body, so no report
        // runs without its folder.
        ASSERT_TRUE(folder.ready());
        clearScreens();
        registerInvReportScreens();
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        ctx().compname = Q("RAJ PROCESSORS");
        // The working branch. Batch C-3 belongs to branch 2 and so appears only once all branches
        // are chosen.
        ctx().branchcode = Q("1");
        for (const char* t : {"tcbomh", "tcboml", "tjboml", "tfboml", "tbboml", "mcprd", "mgrp", "mbrnch"})
            ok(QStringLiteral("DELETE FROM ") + Q(t));
        // Product 5 points to group 99, which does not exist, and product 10 has blanks around its
        // name; the reports are expected to leave out the first and to trim the second.
        ok(Q("INSERT INTO mbrnch (id, name) VALUES (1, 'MAIN'), (2, 'CITY');"
             "INSERT INTO mgrp (id, name) VALUES (1, 'DYES'), (2, 'AUX');"
             "INSERT INTO mcprd (id, name, id_mgrp) VALUES (1, 'RED DYE', 1), (2, 'SALT', 2), (3, 'SODA', 2), (4, 'BLUE', 1), "
             "(5, 'ORPHAN', 99), (10, ' COMPOUND A ', 2)"));
        // C-1 and C-2 of the main branch, C-2 of quantity 0 with a SODA line equal to one of
        // C-1's; C-3 of the other branch; C-4 dated in April with its line in May.
        ok(Q("INSERT INTO tcbomh (uid, date, slno, batch, qty, id_mcprd, id_mbrnch) VALUES "
             "(1, '20240410', 1, ' C-1 ', 50, 10, 1), (2, '20240410', 2, 'C-2', 0, 10, 1), (3, '20240412', 3, 'C-3', 1, 10, 2), "
             "(4, '20240430', 4, 'C-4', 8, 10, 1)"));
        // The third row is the recipe line, type 2, with amount 999: C-1 must still cost 60 + 40 =
        // 100. The SODA lines of C-1 and C-2 differ only in uid, so merging equal rows would lose
        // 20 of quantity and 40 of amount.
        ok(Q("INSERT INTO tcboml (uid, type, id_mcprd, qty, amt, date, id_mbrnch) VALUES "
             "(1, 1, 2, 30, 60, '20240410', 1), (1, 1, 3, 20, 40, '20240410', 1), (1, 2, 2, 30, 999, '20240410', 1), "
             "(2, 1, 3, 20, 40, '20240410', 1), (2, 1, 2, 0, 15, '20240410', 1), "
             "(3, 1, 3, 1, 1, '20240412', 2), (4, 1, 2, 8, 16, '20240501', 1)"));
        // Jet 10 of RED DYE, jigger 5 re-dyed, farmatex 2 re-finished; BLUE an amount without
        // quantity; a line of a product without a group; a mercerise line never counts.
        ok(Q("INSERT INTO tjboml (uid, type, id_mcprd, qty, amt, date, redyeing, id_mbrnch) VALUES "
             "(11, 1, 1, 10, 100, '20240401', 0, 1), (11, 2, 1, 5, 40, '20240430', 1, 1), (11, 1, 4, 0, 25, '20240415', 0, 1), "
             "(11, 1, 5, 3, 33, '20240415', 0, 1), (11, 3, 1, 99, 999, '20240415', 0, 1), (11, 1, 1, 7, 7, '20240501', 0, 1)"));
        // Only the first line counts. With the second, of type 2, RED DYE would come to 67 instead
        // of 10 + 5 + 2 = 17.
        ok(Q("INSERT INTO tfboml (uid, type, id_mcprd, qty, amt, date, redyeing, id_mbrnch) VALUES "
             "(21, 1, 1, 2, 30, '20240420', 1, 1), (21, 2, 1, 50, 500, '20240420', 1, 1)"));
        // A mercerise line of 100 for 1000, far above the other figures, which must stay out of
        // the consumption summary.
        ok(Q("INSERT INTO tbboml (uid, type, id_mcprd, qty, amt, date, id_mbrnch) VALUES (31, 1, 1, 100, 1000, '20240420', 1)"));
    }
    void TearDown() override
    {
        clearScreens();
        DbTest::TearDown();
    }

    // Converts the workbook opened last, so call it straight after the view() it belongs to.
    // ASSERT cannot be used in a function that returns a value; with no workbook opened the path
    // comes back empty, and the caller's check of pdf.ok is there to catch that.
    QString pdfOf(const char* name)
    {
        if (responder.opened().isEmpty()) return {};
        const QString pdf = QDir(folder.path()).filePath(Q(name));
        QString why;
        EXPECT_TRUE(xlConvertToPdf(responder.opened().last(), pdf, &why)) << why.toStdString();
        zavtest::keepFirstPage(pdf, QFileInfo(pdf).completeBaseName());
        return pdf;
    }
    // Runs view() on the screen as it is set now and expects false, one message and no workbook.
    // Earlier messages and openings are cleared first, as they would spoil the counts.
    void expectEmpty(ReportScreen& s)
    {
        responder.clear();
        EXPECT_FALSE(s.view());
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown().last().text, Q("No Transaction !!"));
        EXPECT_EQ(responder.shown().last().title, Q("ZAV"));
        EXPECT_TRUE(responder.opened().isEmpty());
    }

    zavtest::ReportFolder folder;
};

TEST_F(BatchRegisters, ChemicalRegisterByHand)
{
    registerchembatch s;
    april(s);
    EXPECT_EQ(s.windowTitle(), Q("CHEMICAL BATCH REGISTER"));
    EXPECT_TRUE(s.branchChoice()->branchWise()->isChecked());
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    const QVector<QStringList> r = shownBody(s, "DATE");
    // C-2 costs 40 + 15 = 55. The totals are 50 + 0 = 50 for the quantity and 100 + 55 = 155 for
    // the cost, and the total row carries no rate.
    const QVector<QStringList> want{
        // C-1: only its actual lines cost (100 over 50); the recipe line adds nothing.
        L({"10/04/24", "      1", "C-1", "COMPOUND A", "50", "100", "2"}),
        // C-2 of quantity 0: PER WGHTV empty. C-4's line is of May: not listed.
        L({"10/04/24", "      2", "C-2", "COMPOUND A", "", "55"}),
        L({"", "", "", "", "50", "155"}),
    };
    EXPECT_EQ(r, want) << dump(r);
    EXPECT_EQ(head(s), (QStringList{Q("RAJ PROCESSORS"), QString(), QString(), Q("Chemical Batch Resiger "),
                                    Q("From :01/04/2024 Upto 30/04/2024")}));
    // The data starts at sheet row 8, so 8 + 2 is the total row, the third one; column 6, counted
    // from 1, is the cost with its 155.
    EXPECT_EQ(cellStyle(s, 8 + 2, 6), Q("No_Colh1-B"));

    // The sheet prints two decimals, and empty cells leave nothing in the squeezed text. That is
    // why C-2's 55.00 is followed directly by the total row's 50.00 155.00.
    const zavtest::PdfFacts pdf = zavtest::readPdf(pdfOf("registerchembatch.pdf"));
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    EXPECT_TRUE(pdf.landscape);
    for (const char* t : {"Chemical Batch Resiger", "DATE SLNO BATCH PRODUCTION QTY COST PER WGHTV",
                          "10/04/24 1 C-1 COMPOUND A 50.00 100.00 2.00", "10/04/24 2 C-2 COMPOUND A 55.00 50.00 155.00"})
        EXPECT_TRUE(zavtest::squeezed(pdf.text).contains(Q(t))) << t << "\n" << pdf.text.toStdString();

    // The line's date decides: in May, C-4 (dated April) is listed under its line's date.
    s.dateRange()->setRange(QDate(2024, 5, 1), QDate(2024, 5, 1));
    // 16 over a batch quantity of 8 gives the rate 2. First and last day are the same, which turns
    // the period line into AS ON DATE.
    ASSERT_TRUE(s.view());
    EXPECT_EQ(shownBody(s, "DATE").value(0), L({"01/05/24", "      4", "C-4", "COMPOUND A", "8", "16", "2"}));
    EXPECT_EQ(head(s).value(4), Q("AS ON DATE : 01/05/2024"));

    // All branches take C-3 too; a day without lines is empty.
    april(s);
    // C-3 adds 1 to both sums, giving 51 and 156. It comes third because its line is dated 12
    // April, after the two of 10 April.
    s.branchChoice()->allBranches()->click();
    ASSERT_TRUE(s.view());
    EXPECT_EQ(shownBody(s, "DATE").value(2).value(2), Q("C-3"));
    EXPECT_EQ(shownBody(s, "DATE").value(3), L({"", "", "", "", "51", "156"}));
    s.dateRange()->setRange(QDate(2024, 4, 2), QDate(2024, 4, 2));
    expectEmpty(s);
}

// Checks the summary over all sources first, then each source filter, the re-dyeing and group
// filters, and last the choice of all branches. The same screen object is used throughout, so each
// step starts from the settings the one before left.
TEST_F(BatchRegisters, ConsumptionByHand)
{
    sumclrcons s;
    april(s);
    EXPECT_EQ(s.windowTitle(), Q("Colour Consumption Summary"));
    EXPECT_TRUE(s.autofit()->isChecked());
    EXPECT_FALSE(s.selectedGroup()->isChecked());
    EXPECT_FALSE(s.onlyRedyeing()->isChecked());
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    const QVector<QStringList> r = shownBody(s, "GROUP NAME");
    // The rate is amount over quantity: 75 / 30 = 2.5 for SALT and 170 / 17 = 10 for RED DYE. The
    // total is 30 + 40 + 17 = 87 for 75 + 80 + 25 + 170 = 350; ORPHAN's 3 for 33 would have made
    // it 90 and 383. A group's name stands only on its first row.
    const QVector<QStringList> want{
        // SALT: 30 of C-1 and C-2's amount without quantity; SODA: the equal lines of C-1 and C-2 both.
        L({"AUX", "SALT", "30", "2.5", "75"}),
        L({"", "SODA", "40", "2", "80"}),
        // BLUE without quantity: its amount is its rate. RED DYE: jet, jigger and farmatex
        // together, no mercerise, no marka lines, no May line; ORPHAN has no group.
        L({"DYES", "BLUE", "", "25", "25"}),
        L({"", "RED DYE", "17", "10", "170"}),
        L({"", "", "87", "", "350"}),
    };
    EXPECT_EQ(r, want) << dump(r);
    EXPECT_EQ(head(s), (QStringList{Q("RAJ PROCESSORS"), QString(), QString(), Q("Colour/Chemical Consumption Summary"),
                                    Q(" Branch : MAIN"), Q("From :01/04/2024 Upto 30/04/2024")}));

    const zavtest::PdfFacts pdf = zavtest::readPdf(pdfOf("sumclrcons.pdf"));
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    EXPECT_FALSE(pdf.landscape);
    // The second text runs from the last product row into the total row, which follows it directly
    // on the sheet.
    for (const char* t : {"Colour/Chemical Consumption Summary", "GROUP NAME PRODUCT QTY RATE AMOUNT", "AUX SALT 30.00 2.50 75.00",
                          "RED DYE 17.00 10.00 170.00 87.00 350.00"})
        EXPECT_TRUE(zavtest::squeezed(pdf.text).contains(Q(t))) << t << "\n" << pdf.text.toStdString();

    // Each filter by itself, then with the others.
    struct Case {
        int type;
        bool redyeing;
        qint64 group;   // 0: any
        QVector<QStringList> rows;
    };
    // The types 2 to 6 are jet, jigger, both of these, farmatex and chemical batches. For type 4,
    // RED DYE is 10 + 5 = 15 for 100 + 40 = 140, a rate of 9.33333333. Re-dyed only, jigger and
    // farmatex remain: 5 + 2 = 7 for 40 + 30 = 70.
    const Case cases[] = {
        {2, false, 0, {L({"DYES", "BLUE", "", "25", "25"}), L({"", "RED DYE", "10", "10", "100"}), L({"", "", "10", "", "125"})}},
        {3, false, 0, {L({"DYES", "RED DYE", "5", "8", "40"}), L({"", "", "5", "", "40"})}},
        {4, false, 0, {L({"DYES", "BLUE", "", "25", "25"}), L({"", "RED DYE", "15", "9.33333333", "140"}), L({"", "", "15", "", "165"})}},
        {5, false, 0, {L({"DYES", "RED DYE", "2", "15", "30"}), L({"", "", "2", "", "30"})}},
        {6, false, 0, {L({"AUX", "SALT", "30", "2.5", "75"}), L({"", "SODA", "40", "2", "80"}), L({"", "", "70", "", "155"})}},
        {1, true, 0, {L({"DYES", "RED DYE", "7", "10", "70"}), L({"", "", "7", "", "70"})}},
        {1, false, 1, {L({"DYES", "BLUE", "", "25", "25"}), L({"", "RED DYE", "17", "10", "170"}), L({"", "", "17", "", "195"})}},
    };
    for (const Case& c : cases) {
        s.filterType()->button(c.type)->click();
        // Every case sets both boxes, on or off, because the screen keeps them from the case
        // before.
        s.onlyRedyeing()->setChecked(c.redyeing);
        s.selectedGroup()->setChecked(c.group != 0);
        // The list is touched only for a case with a group. In the other cases the box is off and
        // the list's value must not matter.
        if (c.group) s.groupList()->setSeleval(double(c.group));
        ASSERT_TRUE(s.view()) << c.type;
        const QVector<QStringList> got = shownBody(s, "GROUP NAME");
        EXPECT_EQ(got, c.rows) << c.type << "\n" << dump(got);
    }

    // Chemical batch lines are never re-dyed.
    s.selectedGroup()->setChecked(false);
    s.filterType()->button(6)->click();
    s.onlyRedyeing()->setChecked(true);
    expectEmpty(s);

    // All branches: C-3's SODA joins; one day reads AS ON DATE.
    s.onlyRedyeing()->setChecked(false);
    // Type 6 is still chosen, so only chemical batches count. SODA is 20 + 20 + 1 = 41 for 40 + 40
    // + 1 = 81, and 81 / 41 gives 1.97560976.
    s.branchChoice()->allBranches()->click();
    ASSERT_TRUE(s.view());
    EXPECT_EQ(shownBody(s, "GROUP NAME").value(1), L({"", "SODA", "41", "1.97560976", "81"}));
    EXPECT_EQ(head(s).value(4), Q(" All Branch : "));
    s.dateRange()->setRange(QDate(2024, 4, 12), QDate(2024, 4, 12));
    ASSERT_TRUE(s.view());
    // The period has index 5 here, not 4 as in the registers, because this report has a branch
    // line above it.
    EXPECT_EQ(head(s).value(5), Q("AS ON DATE : 12/04/2024"));
}


// Units and markas of the jet, farmatex and mercerise batch registers.
class UnitBatchRegisters : public BatchRegisters {
protected:
    void SetUp() override
    {
        BatchRegisters::SetUp();
        for (const char* t : {"tfbomh", "tfboms", "tbbomh", "tbboms", "tjbomh", "tjboms", "munit", "mprd", "mmarka", "mchart", "mclr"})
            ok(QStringLiteral("DELETE FROM ") + Q(t));
        // Each register lists units of one utype: 1 jet, 2 farmatex, 3 mercerise. Unit 4 shares
        // type 1 with unit 1, which proves the choice of unit matters. The colours '9' and '10'
        // would sort the wrong way round as text, and marka 4 points to a product that does not
        // exist.
        ok(Q("INSERT INTO munit (id, name, utype) VALUES (1, 'JET A', 1), (4, 'JET B', 1), (2, 'STENTER', 2), (3, ' MERC ', 3);"
             "INSERT INTO mprd (id, name) VALUES (1, 'POPLIN'), (2, 'CAMBRIC');"
             "INSERT INTO mmarka (id, name, id_mprd) VALUES (1, 'M-A', 1), (2, 'M-B', 1), (3, 'M-C', 2), (4, 'M-ORPH', 99);"
             "INSERT INTO mchart (id, name) VALUES (1, 'SHADES');"
             "INSERT INTO mclr (id, name, id_mchart) VALUES (1, '9', 1), (2, '10', 1), (3, 'RED', 1)"));
        // J-1 double-dyed with two markas (M-A on two groups and on the jigger); J-2 re-dyed;
        // J-3 with a marka gone from the master; J-4 of another unit, J-5 of another branch.
        ok(Q("INSERT INTO tjbomh (uid, date, slno, batch, than, ameter, redyeing, ddyeing, id_mbrnch, id_munit) VALUES "
             "(11, '20240410', 1, 'J-1', 50, 5000, 0, 1, 1, 1), (12, '20240411', 2, ' J-2', 30, 3000, 1, 0, 1, 1), "
             "(13, '20240412', 3, 'J-3', 20, 2000, 0, 0, 1, 1), (14, '20240412', 4, 'J-4', 9, 900, 0, 0, 1, 4), "
             "(15, '20240412', 5, 'J-5', 9, 900, 0, 0, 2, 1)"));
        // For J-1 the type 1 rows give 60 + 6 + 40 = 106 under JET and 30 + 20 = 50 under MASTER,
        // the type 2 row gives 15 under JIGGER. M-A's 30 than stand on three rows here but count
        // once.
        ok(Q("INSERT INTO tjboms (uid, type, id_mgrp, id_mmarka, id_mchart, id_mclr, than, meter, amt, bamt) VALUES "
             "(11, 1, 1, 1, 1, 2, 30, 3000, 60, 30), (11, 1, 2, 1, 1, 2, 30, 3000, 6, 0), (11, 1, 1, 3, 1, 2, 20, 2000, 40, 20), "
             "(11, 2, 1, 1, 1, 2, 30, 3000, 15, 0), (12, 1, 1, 2, 1, 1, 30, 3000, 45, 0), (13, 1, 1, 9, 1, 3, 20, 2000, 24, 0), "
             "(14, 1, 1, 1, 1, 1, 9, 900, 99, 0), (15, 1, 1, 1, 1, 1, 9, 900, 99, 0)"));
        // F-1 with a marka whose product is gone; F-2 re-finished with a marka gone.
        ok(Q("INSERT INTO tfbomh (uid, date, slno, batch, than, ameter, redyeing, id_mbrnch, id_munit) VALUES "
             "(1, '20240410', 1, 'F-1', 40, 4000, 0, 1, 2), (2, '20240411', 2, 'F-2', 10, 1000, 1, 1, 2)"));
        // Marka 4 exists without its product, marka 9 does not exist at all. Both rows must still
        // bring their than and amount into the Farmatex totals.
        ok(Q("INSERT INTO tfboms (uid, type, id_mgrp, id_mmarka, than, meter, amt, bamt) VALUES "
             "(1, 1, 1, 1, 30, 3000, 75, 40), (1, 1, 1, 4, 10, 1000, 25, 0), (2, 1, 1, 9, 10, 1000, 30, 0)"));
        // The batches differ in proctype, 5 and 1, so a register asked for process 5 may list B-1
        // only.
        ok(Q("INSERT INTO tbbomh (uid, date, slno, batch, than, ameter, redyeing, id_mbrnch, id_munit, proctype) VALUES "
             "(21, '20240410', 1, 'B-1', 10, 1000, 1, 1, 3, 5), (22, '20240411', 2, 'B-2', 12, 1200, 0, 1, 3, 1)"));
        ok(Q("INSERT INTO tbboms (uid, type, id_mgrp, id_mmarka, than, meter, amt, bamt) VALUES "
             "(21, 1, 1, 1, 10, 1000, 11, 5), (22, 1, 1, 2, 12, 1200, 22, 0)"));
    }
};

// Follows one screen through both sort orders, a day whose markas give no than, and a change of
// branch and unit. Dates, unit and branch choice carry over from step to step.
TEST_F(UnitBatchRegisters, JetRegisterByHand)
{
    // A product and a marka of several words wrap whole in their cells, the rows growing.
    ok(Q("UPDATE mprd SET name = 'CAMBRIC COTTON SATIN FINISH SIXTY INCH' WHERE id = 2;"
         "UPDATE mmarka SET name = 'M-C NAVY BLUE LOT EIGHT' WHERE id = 3"));
    registerjetbatch s;
    april(s);
    EXPECT_EQ(s.windowTitle(), Q("JET/JIGER BATCH REGISTER"));
    EXPECT_EQ(lookupId(s.unitList()), 1) << "units of type 1 by name";
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    const QVector<QStringList> r = shownBody(s, "DATE");
    // The star marks double dyeing and the plus re-dyeing; a plain batch keeps a trailing blank,
    // as in "J-3 ". JET adds up to 106 + 45 + 24 = 175 and TOTAL to 121 + 45 + 24 = 190. The last
    // row divides by the 80 than: 175 / 80 = 2.1875 and 190 / 80 = 2.375.
    const QVector<QStringList> want{
        // JET: both groups of M-A and M-C; MASTER the recipe cost, out of TOTAL.
        L({"10/04/24", "      1", "J-1 *", "SHADES", "10", "POPLIN", "M-A", "30", "50", "5000", "106", "15", "50", "121"}),
        L({"", "", "", "", "", "CAMBRIC COTTON SATIN FINISH SIXTY INCH", "M-C NAVY BLUE LOT EIGHT", "20"}),
        L({"11/04/24", "      2", "J-2 +", "SHADES", "9", "POPLIN", "M-B", "30", "30", "3000", "45", "", "", "45"}),
        // The marka left the master: no product, marka or than, nothing to the than total.
        L({"12/04/24", "      3", "J-3 ", "SHADES", "RED", "", "", "", "20", "2000", "24", "", "", "24"}),
        // T THAN: the markas' 80, not the headers' 100.
        L({"", "", "", "", "", "", "", "", "80", "", "175", "15", "50", "190"}),
        L({"", "", "", "", "", "", "", "", "", "", "2.1875", "0.1875", "0.625", "2.375"}),
    };
    EXPECT_EQ(r, want) << dump(r);
    EXPECT_EQ(head(s).value(3), Q("Jet/Jiger Batch Resiger of Unit :JET A"));
    // Sheet row 12 is the total row, the fifth from row 8, and column 11 holds the JET total of
    // 175.
    EXPECT_EQ(cellStyle(s, 8 + 4, 11), Q("No_Colh1-B"));

    const zavtest::PdfFacts pdf = zavtest::readPdf(pdfOf("registerjetbatch.pdf"));
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    EXPECT_TRUE(pdf.landscape);
    for (const char* t : {"Jet/Jiger Batch Resiger of Unit :JET A", "10/04/24 1 J-1 * SHADES 10 POPLIN M-A 30.00 50.00 5000.00",
                          "80.00 175.00 15.00 50.00 190.00"})
        EXPECT_TRUE(zavtest::squeezed(pdf.text).contains(Q(t))) << t << "\n" << pdf.text.toStdString();
    // The wrapped cells stand side by side, so the text of the sheet mixes their lines: words of
    // the marka, the than and words of the product alternate. Only the order of the words can be
    // checked, not one unbroken string.
    for (const char* t : {"CAMBRIC COTTON SATIN FINISH SIXTY INCH", "M-C NAVY BLUE LOT EIGHT", "CAMBRIC M-C 20.00 EIGHT INCH"})
        EXPECT_TRUE(zavtest::wordsInOrder(pdf.text, Q(t))) << t << "\n" << pdf.text.toStdString();

    // Colour order: RED (no number) before 9 before 10.
    s.order()->button(2)->click();
    ASSERT_TRUE(s.view());
    const QVector<QStringList> byColour = shownBody(s, "DATE");
    EXPECT_EQ(byColour.value(0).value(2), Q("J-3 ")) << dump(byColour);
    EXPECT_EQ(byColour.value(1).value(2), Q("J-2 +")) << dump(byColour);
    EXPECT_EQ(byColour.value(2).value(2), Q("J-1 *")) << dump(byColour);

    // One day whose markas add to 0 than: averages equal the totals.
    s.dateRange()->setRange(QDate(2024, 4, 12), QDate(2024, 4, 12));
    ASSERT_TRUE(s.view());
    const QVector<QStringList> zero = shownBody(s, "DATE");
    EXPECT_EQ(zero.value(1), L({"", "", "", "", "", "", "", "", "", "", "24", "", "", "24"})) << dump(zero);
    EXPECT_EQ(zero.value(2), L({"", "", "", "", "", "", "", "", "", "", "24", "", "", "24"})) << dump(zero);
    EXPECT_EQ(head(s).value(4), Q("AS ON DATE : 12/04/2024"));

    // All branches take J-5; the other unit's J-4 never.
    s.branchChoice()->allBranches()->click();
    ASSERT_TRUE(s.view());
    EXPECT_EQ(shownBody(s, "DATE").value(1).value(2), Q("J-5 ")) << dump(shownBody(s, "DATE"));
    s.unitList()->setSeleval(4);
    ASSERT_TRUE(s.view());
    EXPECT_EQ(shownBody(s, "DATE").value(0).value(2), Q("J-4 "));
    // All branches and unit 4 are still chosen; the unit's only batch is of 12 April, one day
    // before this range.
    s.dateRange()->setRange(QDate(2024, 4, 13), QDate(2024, 4, 30));
    expectEmpty(s);
}

TEST_F(UnitBatchRegisters, FarmatexAndMerceriseByHand)
{
    registerferbatch f;
    april(f);
    EXPECT_EQ(f.windowTitle(), Q("FARMATEX BATCH REGISTER"));
    ASSERT_TRUE(f.view()) << responder.texts().join(u'|').toStdString();
    const QVector<QStringList> r = shownBody(f, "DATE");
    // The than total is 30 + 10 + 10 = 50, with the rows of the missing product and marka
    // included, unlike in the jet register. The amounts are 100 + 30 = 130 and 40, so the averages
    // are 130 / 50 = 2.6 and 40 / 50 = 0.8.
    const QVector<QStringList> want{
        L({"10/04/24", "      1", "F-1", "POPLIN", "M-A", "30", "40", "4000", "100", "40"}),
        // Its product gone: empty names, the than counted.
        L({"", "", "", "", "", "10"}),
        L({"11/04/24", "      2", "F-2+", "", "", "10", "10", "1000", "30"}),
        L({"", "", "", "", "", "", "50", "", "130", "40"}),
        L({"", "", "", "", "", "", "", "", "2.6", "0.8"}),
    };
    EXPECT_EQ(r, want) << dump(r);
    EXPECT_EQ(head(f).value(3), Q("Farmatex Batch Resiger of Unit :STENTER"));
    const zavtest::PdfFacts fp = zavtest::readPdf(pdfOf("registerferbatch.pdf"));
    ASSERT_TRUE(fp.ok) << fp.error.toStdString();
    EXPECT_FALSE(fp.landscape);
    EXPECT_TRUE(zavtest::squeezed(fp.text).contains(Q("11/04/24 2 F-2+ 10.00 10.00 1000.00 30.00"))) << fp.text.toStdString();

    registerblchbatch b;
    april(b);
    EXPECT_EQ(b.windowTitle(), Q("MERCERISE BATCH REGISTER"));
    // The button's id is the proctype stored in the batch header, so 5 selects B-1 and leaves out
    // B-2.
    b.processTypes()->button(5)->click();
    ASSERT_TRUE(b.view());
    const QVector<QStringList> m = shownBody(b, "DATE");
    const QVector<QStringList> wantM{
        L({"10/04/24", "      1", "B-1+", "POPLIN", "M-A", "10", "10", "1000", "11", "5"}),
        L({"", "", "", "", "", "", "10", "", "11", "5"}),
        L({"", "", "", "", "", "", "", "", "1.1", "0.5"}),
    };
    EXPECT_EQ(m, wantM) << dump(m);
    // The unit is stored as ' MERC ' and appears trimmed, with the name of the chosen process
    // after it.
    EXPECT_EQ(head(b).value(3), Q("Mercerise Batch Resiger of Unit :MERC , Castiing Washing"));
    const zavtest::PdfFacts bp = zavtest::readPdf(pdfOf("registerblchbatch.pdf"));
    ASSERT_TRUE(bp.ok) << bp.error.toStdString();
    EXPECT_FALSE(bp.landscape);
    EXPECT_TRUE(zavtest::squeezed(bp.text).contains(Q("Mercerise Batch Resiger of Unit :MERC , Castiing Washing"))) << bp.text.toStdString();
    // Neither batch has proctype 3, so the same dates and unit now give the empty message.
    b.processTypes()->button(3)->click();
    expectEmpty(b);
}

// What each screen the menu opened was handed.
QVector<QPair<QString, int>> g_opened;
// Takes the place of a cost screen. It reads opt1 before the dialog exists, so it records the
// value the menu had handed over by then, and the zero timer closes the dialog once an event loop
// runs.
std::unique_ptr<QDialog> probe(const QString& module)
{
    g_opened.append({module, handover().opt1});
    auto d = std::make_unique<QDialog>();
    QTimer::singleShot(0, d.get(), &QDialog::accept);
    return d;
}

TEST_F(BatchRegisters, CostReportsMenuOpensEachScreenWithItsType)
{
    // One expected button with its page. An opt1 above 0 is the type handed to the screen, 0 means
    // nothing is handed over, and -1 marks a screen left out of the system, which opens nothing.
    struct Row {
        const char* page;
        const char* caption;
        const char* screen;
        int opt1;
    };
    // The rows run through the pages in button order, as menu.button(i) is compared with row i.
    // Several rows share one screen and differ only in the type, so the type is what tells them
    // apart. The double blanks in some captions count, because the texts are compared exactly.
    const Row rows[] = {
        {"Chemical/Colour Cost", "Jet Wise Multiple Register", "registerjetjig", 1},
        {"Chemical/Colour Cost", "Jiger Wise Multiple Register", "registerjetjig", 2},
        {"Chemical/Colour Cost", "All Jet Multiple Register", "registerjetjig", 3},
        {"Chemical/Colour Cost", "All Jiger Multiple Register", "registerjetjig", 4},
        {"Chemical/Colour Cost", "All Jet & Jiger Multiple Register", "registerjetjig", 5},
        {"Chemical/Colour Cost", "Dozuzozoz Machine Wise Multiple Register", "registerferma", 1},
        {"Chemical/Colour Cost", "All Farmatex Machine Wise Multiple Register", "registerferma", 2},
        {"Chemical/Colour Cost", "Machine  Wise Multiple Summary", "sumferma", 1},
        {"Chemical/Colour Cost", "All  Machines Wise Multiple Summary", "sumferma", 2},
        {"Chemical/Colour Cost", "Jet Wise Multiple Summary", "sumjetjigqlt", 1},
        {"Chemical/Colour Cost", "Jig Wise Multiple Summary", "sumjetjigqlt", 2},
        {"Chemical/Colour Cost", "All Jet Wise Multiple Summary", "sumjetjigqlt", 3},
        {"Chemical/Colour Cost", "All Jiger Wise Multiple Summary", "sumjetjigqlt", 4},
        {"Chemical/Colour Cost", "All Jet & Jiger Wise Multiple Summary", "sumjetjigqlt", 5},
        {"Chemical/Colour Cost", "Group Wise Multiple Summary", "sumclrcons", 0},
        {"Chemical/Colour Cost", "Mercerise Process Wise Multiple Register", "registerblch", 1},
        {"Chemical/Colour Cost", "Mercerise Multiple Register", "registerblch", 2},
        {"Chemical/Colour Cost", "Process Wise Multiple Summary", "sumblch", 1},
        {"Chemical/Colour Cost", "Multiple Summary", "sumblch", 2},
        {"Entry Registers", "Jet/Jiger Batch Register", "registerjetbatch", 0},
        {"Entry Registers", "Farmatex Register", "registerferbatch", 0},
        {"Entry Registers", "Mercerise Register", "registerblchbatch", 0},
        {"Entry Registers", "Chemical Batch Register", "registerchembatch", 0},
        {"Entry Registers", "Jet/Jiger Detaild Card Register", "registerjetjig_detailed", -1},
        {"Entry Registers", "Jet/Jiger Master Detailed Card Register", "registerjetjig_detailed_mas", -1},
        {"Entry Registers", "Jet/Jiger Master Register", "registerjetjig_master", -1},
        {"Operating Cost", "Over All Costing", "overallcost", 0},
    };
    costreports menu;
    ASSERT_EQ(menu.options().buttons.size(), qsizetype(std::size(rows)));
    EXPECT_EQ(menu.windowTitle(), Q("Cost Reports"));
    EXPECT_TRUE(menu.windowFlags() & Qt::FramelessWindowHint) << "no close or maximise box";
    ASSERT_TRUE(menu.flashCaption());
    EXPECT_EQ(menu.flashCaption()->curstatred()->text(), Q("Costing Reports"));
    ASSERT_TRUE(menu.pages());
    EXPECT_EQ(menu.pages()->count(), 3);
    EXPECT_EQ(menu.pages()->currentIndex(), 0);
    EXPECT_EQ(menu.pages()->tabText(0), Q("Chemical/Colour Cost"));
    EXPECT_EQ(menu.pages()->tabText(1), Q("Entry Registers"));
    EXPECT_EQ(menu.pages()->tabText(2), Q("Operating Cost"));

    // Removes the real screens that SetUp() registered, so that a click reaches a probe or, for
    // the rows marked -1, no screen at all.
    clearScreens();
    for (const Row& r : rows)
        if (r.opt1 >= 0) {
            const QString m = Q("forms\\invr\\cost\\") + Q(r.screen);
            // Rows with the same screen register it again with an equal probe. The path is copied
            // into the factory, as m ends with each turn of the loop.
            registerScreen(m, [m] { return probe(m); });
        }
    // The three card registers are left out of the system and say so.
    for (int i = 0; i < int(std::size(rows)); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.caption);
        // Here the button text itself is checked: "All Jet & Jiger Multiple Register" must be
        // stored with "&&", otherwise the button would take the '&' as an access key mark.
        EXPECT_EQ(menu.button(i)->text(), Q(r.caption).replace(u'&', QStringLiteral("&&"))) << "shown as written";
        // The row's own page is brought up before the click, so the check after it can tell
        // whether the menu is on that page again once the screen has closed.
        menu.pages()->setCurrentIndex(int(menu.options().pages.indexOf(Q(r.page))));
        g_opened.clear();
        responder.clear();
        // A row without a type after one with a type: nothing handed over.
        menu.button(i)->click();
        // These rows must give exactly one message and no opening. The continue skips the checks
        // that need a record.
        if (r.opt1 < 0) {
            EXPECT_TRUE(g_opened.isEmpty());
            ASSERT_EQ(responder.shown().size(), 1);
            EXPECT_TRUE(responder.shown().last().text.contains(Q("not part of this system"))) << responder.shown().last().text.toStdString();
            continue;
        }
        ASSERT_EQ(g_opened.size(), 1);
        EXPECT_EQ(g_opened[0].first, Q("forms\\invr\\cost\\") + Q(r.screen));
        EXPECT_EQ(g_opened[0].second, r.opt1);
        EXPECT_EQ(menu.pages()->currentIndex(), menu.options().pages.indexOf(Q(r.page))) << "back on its page";
    }
    // A row with a type, then "Group Wise Multiple Summary": nothing handed over.
    g_opened.clear();
    // The four clicks should record 1, 0, 2 and 0. The second and fourth rows have no type and
    // each follows one that has, so a value left over would show as 1 or 2.
    menu.buttonByCaption(Q("Jet Wise Multiple Summary"))->click();
    menu.buttonByCaption(Q("Group Wise Multiple Summary"))->click();
    menu.buttonByCaption(Q("Jiger Wise Multiple Register"))->click();
    menu.buttonByCaption(Q("Over All Costing"))->click();
    ASSERT_EQ(g_opened.size(), 4);
    EXPECT_EQ(g_opened[1].second, 0);
    EXPECT_EQ(g_opened[3].second, 0);
}

// Counts how often the cost menu is built when "costrpt" is run under different settings and
// rights. The counter is never reset, so an unchanged number means that nothing opened in that
// step.
TEST_F(BatchRegisters, CostReportsDispatchByTradeSettingAndRights)
{
    setSettingLogger([](const QString&) {});
    // Settings are looked up through setting() at the time of the question, so each setSetting()
    // below takes effect in the next menurun().
    menuHooks().settingOn = [](const QString& n) { return setting(n).toBool(); };
    menuHooks().settingNumber = [](const QString& n) { return setting(n).toInt(); };
    menuHooks().refreshMain = [] {};
    int menus = 0;
    clearScreens();
    // The factory counts by reference to the local counter; clearScreens() in TearDown() removes
    // it before it could be called again. It builds the real menu and rejects it from a zero
    // timer, so the opening ends by itself.
    registerScreen(Q("forms\\invr\\cost\\costreports"), [&menus] {
        ++menus;
        auto d = std::unique_ptr<QDialog>(new costreports);
        QTimer::singleShot(0, d.get(), &QDialog::reject);
        return d;
    });
    const int keepSup = ctx().utypesup;
    const QString keepUser = ctx().usercd;
    ctx().utypesup = 1;
    // Starts from no settings, so that COSTCENTER alone decides the first run.
    clearSettings();
    setSetting(Q("COSTCENTER"), SettingValue::yesNo(true));
    menurun(Q("costrpt"));
    EXPECT_EQ(menus, 1);

    // Trade costing: the trade reports screen, which this system leaves out.
    setSetting(Q("COSTWITHTRADE"), SettingValue::yesNo(true));
    responder.clear();
    menurun(Q("costrpt"));
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(responder.texts(), QStringList{outsideSystemText(Q("forms\\invr\\costreport_trade"))});

    // A user without a level for costrpt is asked for another's authorisation; No opens nothing.
    setSetting(Q("COSTWITHTRADE"), SettingValue::yesNo(false));
    ctx().utypesup = 0;
    ctx().usercd = Q("000077");
    // Level 2 is not enough for this menu, while the level 5 set further down is. The table is
    // emptied first so that this row is the user's only one.
    ok(Q("DELETE FROM udata; INSERT INTO udata (ucode, fcd, lv, und) VALUES ('000077', 'costrpt', 2, 0)"));
    responder.clear();
    // Queued in advance, since the question is answered while menurun() is still running.
    responder.push(msg::Answer::No);
    menurun(Q("costrpt"));
    EXPECT_EQ(menus, 1);
    EXPECT_TRUE(responder.sawText(Q("Get Authorization ?")));
    // With View it opens.
    ok(Q("UPDATE udata SET lv = 5 WHERE ucode = '000077' AND fcd = 'costrpt'"));
    // No answer is queued this time: with level 5 the menu has to open without asking, which takes
    // the count to 2.
    menurun(Q("costrpt"));
    EXPECT_EQ(menus, 2);
    ctx().utypesup = keepSup;
    ctx().usercd = keepUser;
    clearSettings();
    menuHooks() = MenuHooks();
}

// Uses the screens registered by SetUp(). The object name must be the last part of the path, for
// example "sumclrcons" for "forms\invr\cost\sumclrcons".
TEST_F(BatchRegisters, OpenedByModulePath)
{
    for (const char* module : {"forms\\invr\\cost\\registerchembatch", "forms\\invr\\cost\\sumclrcons",
                               "forms\\invr\\cost\\registerjetbatch", "forms\\invr\\cost\\registerferbatch",
                               "forms\\invr\\cost\\registerblchbatch"}) {
        std::unique_ptr<QDialog> d = makeScreen(Q(module));
        ASSERT_TRUE(d) << module;
        EXPECT_EQ(d->objectName(), QString::fromLatin1(module).section(u'\\', -1));
    }
}

// A connection stopped before View: the server's message and no workbook, on every register.
TEST_F(UnitBatchRegisters, StoppedServerAtViewWritesNothing)
{
    // Gives the screen a connection of its own, ends that on the server, and runs view() on it.
    // The fixture's connection stays usable, so the next register can be tried in the same way.
    const auto viewOnAStoppedConnection = [this](ReportScreen& s, const char* name) {
        SCOPED_TRACE(name);
        april(s);
        const int h = zavtest::openConnection(ctx().compdatabase);
        const int mine = ctx().compcn;
        Connection* other = Connection::get(h);
        ASSERT_TRUE(other);
        // The id is asked for over the connection that is to die, while the KILL is sent by the
        // fixture's helper. This comes before compcn is switched to the dead connection.
        ok(QStringLiteral("KILL ") + other->scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString());
        ctx().compcn = h;
        responder.clear();
        // Emptied here so that written() afterwards can only show what this view() left behind.
        folder.clear();
        const bool shown = s.view();
        // Put back before the first check, because a failing ASSERT leaves the lambda at once and
        // would otherwise leave the dead connection in the context.
        ctx().compcn = mine;
        Connection::close(h);
        EXPECT_FALSE(shown);
        // Guards the last() that follows, which needs at least one message. Only the last one is
        // checked for the server error title.
        ASSERT_FALSE(responder.shown().isEmpty());
        EXPECT_EQ(responder.shown().last().title, msg::kServerError);
        EXPECT_TRUE(responder.opened().isEmpty());
        EXPECT_TRUE(folder.written().isEmpty());
    };
    registerchembatch chem;
    viewOnAStoppedConnection(chem, "registerchembatch");
    sumclrcons cons;
    viewOnAStoppedConnection(cons, "sumclrcons");
    registerjetbatch jet;
    viewOnAStoppedConnection(jet, "registerjetbatch");
    registerferbatch fer;
    viewOnAStoppedConnection(fer, "registerferbatch");
    registerblchbatch blch;
    viewOnAStoppedConnection(blch, "registerblchbatch");
}

// Pictures of the menu's pages and the five screens for the screenshot run.
TEST_F(UnitBatchRegisters, Picture)
{
    const QString out = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "pictures only for the screenshot run";
    // Captures the whole primary screen rather than the dialog alone, so the dialog must be in
    // front and painted. The 600 ms wait gives the window system time for that.
    const auto grab = [&](QDialog& d, const QString& name) {
        d.show();
        d.activateWindow();
        QTest::qWait(600);
        QGuiApplication::primaryScreen()->grabWindow(0).save(out + u'/' + name);
    };
    {
        costreports m;
        // One picture for each page; the file names count from 1, so page 0 becomes
        // costreports-1.png.
        for (int p = 0; p < 3; ++p) {
            m.pages()->setCurrentIndex(p);
            grab(m, QStringLiteral("costreports-%1.png").arg(p + 1));
        }
        // Taken off the screen before the registers are shown, as it would otherwise be in their
        // pictures.
        m.hide();
    }
    registerjetbatch j;
    registerferbatch f;
    registerblchbatch b;
    registerchembatch c;
    sumclrcons s;
    // The first pair spells out its type, which lets the braces after it be read as the same pair
    // of base class pointer and file name.
    for (const auto& [d, name] : {std::pair<ReportScreen*, const char*>{&j, "registerjetbatch.png"}, {&f, "registerferbatch.png"},
                                  {&b, "registerblchbatch.png"}, {&c, "registerchembatch.png"}, {&s, "sumclrcons.png"}}) {
        april(*d);
        grab(*d, Q(name));
        // Each screen is hidden before the next one is shown, so no picture has two of them.
        d->hide();
    }
}

} // namespace
