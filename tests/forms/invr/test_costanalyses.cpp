// The overall costing and the jet and jigger, farmatex and mercerise costing analyses on the real
// server, each over a small fixture checked by hand, as its cells and as its printed sheet.
#include "branchselect.h"
#include "lbl.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "handover.h"
#include "invrscreens.h"
#include "lookups.h"
#include "overallcost.h"
#include "pdfcheck.h"
#include "reportcells.h"
#include "screens.h"
#include "sumblch.h"
#include "sumferma.h"
#include "sumjetjigqlt.h"
#include "testdb.h"
#include "xlobj.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QRadioButton>
#include <QTest>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }

// Number cells as their exact value without trailing zeros; trailing empty cells dropped.
QStringList shown(QStringList l)
{
    for (QString& c : l) {
        if (!c.contains(u'.') || c.trimmed() != c) continue;
        bool isNum = false;
        c.toDouble(&isNum);
        if (!isNum) continue;
        QString t = Decimal::fromString(c).toString(8);
        while (t.endsWith(u'0')) t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
        c = t;
    }
    while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
}
QStringList L(const char* row) { return row[0] ? QString::fromUtf8(row).split(u'|') : QStringList(); }
QVector<QStringList> rowsOf(std::initializer_list<const char*> rows)
{
    QVector<QStringList> out;
    for (const char* r : rows) out << L(r);
    return out;
}
std::string dump(const QVector<QStringList>& r)
{
    QStringList out;
    for (const QStringList& l : r) out << l.join(u'|');
    return out.join(u'\n').toStdString();
}
QVector<QStringList> shownBody(const ReportScreen& s, const char* heading)
{
    QVector<QStringList> out;
    for (const QStringList& l : body(s, Q(heading))) out << shown(l);
    return out;
}
// The first cells of the head rows up to `last`.
QStringList head(const ReportScreen& s, int last)
{
    QStringList out;
    for (const ReportCell& c : s.lastCells())
        if (c.trow <= last && c.cell == 1) out << c.celldata;
    return out;
}
const ReportCell* cellAt(const ReportScreen& s, int row, int col)
{
    for (const ReportCell& c : s.lastCells())
        if (c.trow == row && c.cell == col) return &c;
    return nullptr;
}
int rowOf(const ReportScreen& s, const QString& first)
{
    for (const ReportCell& c : s.lastCells())
        if (c.cell == 1 && c.celldata == first) return c.trow;
    return 0;
}

void april(ReportScreen& s) { s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30)); }

class CostAnalyses : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        clearScreens();
        registerInvReportScreens();
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        ctx().compname = Q("RAJ PROCESSORS");
        ctx().branchcode = Q("1");
        for (const char* t : {"tfbomh", "tfboms", "tbbomh", "tbboms", "tjbomh", "tjboms", "mproc", "mprd", "mmarka", "mgrp", "mbrnch",
                              "mchart", "mclr", "munit", "tpucl", "mas", "zlgr"})
            ok(QStringLiteral("DELETE FROM ") + Q(t));
        ok(Q("INSERT INTO mbrnch (id, name) VALUES (1, 'MAIN'), (2, 'CITY');"
             "INSERT INTO mgrp (id, name) VALUES (1, 'DYES'), (2, 'AUX'), (3, 'ZINC');"
             "INSERT INTO mprd (id, name) VALUES (1, 'POPLIN'), (2, 'CAMBRIC');"
             "INSERT INTO mmarka (id, name, id_mprd) VALUES (1, 'M-A', 1), (2, 'M-B', 1), (3, 'M-C', 2);"
             "INSERT INTO mproc (id, name, ptype) VALUES (1, 'STENTER', 3), (2, 'JET 1', 1), (4, 'MERC 1', 4), (5, 'JIG 1', 2);"
             "INSERT INTO mchart (id, name) VALUES (1, 'SHADES');"
             "INSERT INTO mclr (id, name, id_mchart) VALUES (1, '9', 1)"));
    }
    void TearDown() override
    {
        clearScreens();
        DbTest::TearDown();
    }

    // Jet and jigger batches of April: 11 and 12 fresh (M-A on the jet with DYES and AUX, on the
    // jigger with DYES and ZINC, ZINC used only there), 13 re-dyed (M-A, and M-B re-dyed only),
    // 14 fresh with a marka of no pieces (CAMBRIC M-C), 15 of the other branch.
    void jet()
    {
        ok(Q("INSERT INTO tjbomh (uid, date, slno, batch, redyeing, ddyeing, id_mbrnch) VALUES "
             "(11, '20240410', 1, 'J-1', 0, 1, 1), (12, '20240411', 2, 'J-2', 0, 0, 1), (13, '20240412', 3, 'J-3', 1, 0, 1), "
             "(14, '20240413', 4, 'J-4', 0, 0, 1), (15, '20240414', 5, 'J-5', 0, 0, 2)"));
        ok(Q("INSERT INTO tjboms (uid, type, id_mgrp, id_mprd, id_mmarka, id_mproc, id_mchart, id_mclr, than, meter, amt, bamt) VALUES "
             "(11, 1, 1, 1, 1, 2, 1, 1, 30, 3000, 60, 0), (11, 1, 2, 1, 1, 2, 1, 1, 30, 3000, 9, 0), "
             "(11, 2, 1, 1, 1, 5, 1, 1, 30, 3000, 15, 0), (11, 2, 3, 1, 1, 5, 1, 1, 30, 3000, 6, 0), "
             "(12, 1, 1, 1, 1, 2, 1, 1, 20, 2000, 40, 0), "
             "(13, 1, 1, 1, 1, 2, 1, 1, 10, 1000, 20, 0), (13, 1, 1, 1, 2, 2, 1, 1, 5, 500, 7, 0), "
             "(14, 1, 1, 2, 3, 2, 1, 1, 0, 0, 5, 0), (15, 1, 1, 1, 1, 2, 1, 1, 40, 4000, 80, 0)"));
    }

    // Farmatex batches on STENTER: 21 (M-A, three groups of 10 pieces), 22 (M-B), 23 re-finished
    // (M-A with two groups of 4 pieces), 24 of the other branch.
    void farmatex(const char* summary = "tfboms", const char* header = "tfbomh")
    {
        const bool merc = QLatin1String(header) == QLatin1String("tbbomh");
        ok(QStringLiteral("INSERT INTO %1 (uid, date, slno, batch, redyeing, id_mbrnch%2) VALUES "
                          "(21, '20240410', 1, 'F-1', 0, 1%3), (22, '20240411', 2, 'F-2', 0, 1%3), (23, '20240412', 3, 'F-3', 1, 1%3), "
                          "(24, '20240413', 4, 'F-4', 0, 2%3)")
               .arg(Q(header), merc ? Q(", proctype") : QString(), merc ? Q(", 1") : QString()));
        const int proc = merc ? 4 : 1;
        ok(QStringLiteral("INSERT INTO %1 (uid, type, id_mgrp, id_mprd, id_mmarka, id_mproc, than, meter, amt, bamt) VALUES "
                          "(21, 1, 2, 1, 1, %2, 10, 1000, 3, 0), (21, 1, 1, 1, 1, %2, 10, 1000, 12, 0), (21, 1, 3, 1, 1, %2, 10, 1000, 5, 0), "
                          "(22, 1, 1, 1, 2, %2, 8, 800, 16, 0), (23, 1, 1, 1, 1, %2, 4, 400, 6, 0), (23, 1, 2, 1, 1, %2, 4, 400, 2, 0), "
                          "(24, 1, 1, 1, 1, %2, 50, 5000, 70, 0)")
               .arg(Q(summary), QString::number(proc)));
    }

    // The overheads and challans of April: one challan piece to each of the dyeing, farmatex and
    // mercerise units (none to felt; scouring takes no part), water 100.00 as a debit, fuel netting
    // to a credit of 20, a kind-7 account, an account of none of the kinds.
    void overheads()
    {
        ok(Q("INSERT INTO munit (id, name, utype) VALUES (1, 'DYE HOUSE', 1), (2, 'STENTER UNIT', 2), (3, 'MERC UNIT', 3), "
             "(4, 'FELT UNIT', 4), (5, 'SCOURING', 5);"
             "INSERT INTO tpucl (id_munit, date, pcs) VALUES (1, '20240405', 1), (2, '20240405', 1), (3, '20240406', 1), "
             "(5, '20240406', 7), (4, '20240501', 9);"
             "INSERT INTO mas (id, name, costacs) VALUES (1, 'WATER A/C', 2), (2, 'FUEL A/C', 1), (3, 'COLOUR A/C', 7), "
             "(4, 'BANK', 8), (5, 'WAGES A/C', 4);"
             "INSERT INTO zlgr (id_mas, date, amt) VALUES (1, '20240402', -100), (2, '20240403', 30), (2, '20240404', -10), "
             "(3, '20240405', -50), (4, '20240405', -999), (1, '20240501', -40)"));
    }

    QString pdfOf(const char* name)
    {
        if (responder.opened().isEmpty()) return {};
        const QString pdf = QDir(folder.path()).filePath(Q(name));
        QString why;
        EXPECT_TRUE(xlConvertToPdf(responder.opened().last(), pdf, &why)) << why.toStdString();
        zavtest::keepFirstPage(pdf, QFileInfo(pdf).completeBaseName());
        return pdf;
    }

    zavtest::ReportFolder folder;
};

TEST_F(CostAnalyses, OverallCostingByHand)
{
    jet();
    farmatex();
    overheads();
    overallcost s;
    april(s);
    EXPECT_EQ(s.windowTitle(), Q("Overall Costing"));
    EXPECT_TRUE(s.branchChoice()->branchWise()->isChecked());
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    // Main branch: dyeing 60+9+15+6+40 (the re-dyed 20+7 too, and the pieceless 5) = 162 over the
    // fresh jet pieces of ZINC, the last group by name: none, so 1; farmatex 44 over ZINC's 10;
    // mercerise without batches takes its challan piece. Shares 33.33 each; fuel 20 × 33.33 %.
    const QVector<QStringList> want = rowsOf({
        "Colour & Chemical|206|162|1|162|44|10|4.4|||||1",
        "Water|100|33.33|1|33.33|33.33|1|33.33||||33.33|1|33.33",
        "Fuel|20|6.666|1|6.666|6.666|1|6.666||||6.666|1|6.666",
        "Electricity|||1|||1||||||1",
        "Wages|||1|||1||||||1",
        "Other Mfg. Exp.|||1|||1||||||1",
        "Admin Exp.|||1|||1||||||1",
        // Kind 7 only here: 206 + 100 + 20 + 50. Dyeing Than 1 + 1; Per.Than 39.996 + 162.
        "Totals|376|201.996|2|201.996|83.996|1|83.996||||39.996|1|39.996",
    });
    const QVector<QStringList> r = shownBody(s, "Head");
    EXPECT_EQ(r, want) << dump(r);
    EXPECT_EQ(head(s, 6), (QStringList{Q("RAJ PROCESSORS"), QString(), QString(), Q("Over All Costing"),
                                       Q("From :01/04/2024 Upto 30/04/2024")}));

    // Headings: two rows, the process names merged over their three columns; Totals unmerged.
    const int top = rowOf(s, Q("Head")) - 1;
    for (int col : {3, 6, 9, 12}) {
        const ReportCell* c = cellAt(s, top, col);
        ASSERT_TRUE(c) << col;
        EXPECT_EQ(c->mrgacross, 2) << col;
        EXPECT_EQ(c->stylid(), Q("Str_Colh1-B")) << col;
    }
    EXPECT_EQ(cellAt(s, top, 3)->celldata, Q("Dyeing"));
    EXPECT_EQ(cellAt(s, top, 6)->celldata, Q("Dozuzozoz"));
    const int totals = rowOf(s, Q("Totals"));
    for (const ReportCell& c : s.lastCells()) {
        if (c.trow == totals) {
            EXPECT_EQ(c.mrgacross, 0) << c.cell;
        }
    }
    EXPECT_EQ(cellAt(s, totals, 2)->stylid(), Q("No_Colh1-B"));

    const zavtest::PdfFacts pdf = zavtest::readPdf(pdfOf("overallcost-byhand.pdf"));
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    EXPECT_TRUE(pdf.landscape);
    for (const char* t : {"Over All Costing", "Dyeing Dozuzozoz Felt Mercerise",
                          "Head Total Amount Than Per.Than Amount Than Per.Than Amount Than Per.Than Amount Than Per.Than",
                          "Water 100.00 33.33 1.00 33.33 33.33 1.00 33.33 33.33 1.00 33.33", "Totals 376.00 202.00 2.00 202.00"})
        EXPECT_TRUE(zavtest::squeezed(pdf.text).contains(Q(t))) << t << "\n" << pdf.text.toStdString();

    // All branches: only the chemical amounts and the batch pieces change (dyeing 242, farmatex 114
    // over ZINC's 10 still).
    s.branchChoice()->allBranches()->click();
    ASSERT_TRUE(s.view());
    const QVector<QStringList> all = shownBody(s, "Head");
    EXPECT_EQ(all.value(0), L("Colour & Chemical|356|242|1|242|114|10|11.4|||||1")) << dump(all);
    for (int i = 1; i < 7; ++i) EXPECT_EQ(all.value(i), want.value(i)) << i;
    EXPECT_EQ(all.value(7).value(1), Q("526"));
}

TEST_F(CostAnalyses, OverallCostingPiecesAndEdges)
{
    overheads();
    overallcost s;
    april(s);
    // No batch at all: the chemical row takes the challan pieces, and the dyeing Than of Totals is twice them.
    ASSERT_TRUE(s.view());
    QVector<QStringList> r = shownBody(s, "Head");
    EXPECT_EQ(r.value(0), L("Colour & Chemical|||1|||1||||||1")) << dump(r);
    EXPECT_EQ(r.value(7).value(3), Q("2")) << dump(r);

    // A dyeing batch whose last-named group (ZINC) is on the jigger only: pieces 1, Per.Than the whole amount.
    ok(Q("INSERT INTO tjbomh (uid, date, redyeing, id_mbrnch) VALUES (31, '20240410', 0, 1);"
         "INSERT INTO tjboms (uid, type, id_mgrp, id_mprd, id_mmarka, than, meter, amt) VALUES "
         "(31, 1, 1, 1, 1, 20, 2000, 30), (31, 2, 3, 1, 1, 20, 2000, 12)"));
    ASSERT_TRUE(s.view());
    r = shownBody(s, "Head");
    EXPECT_EQ(r.value(0), L("Colour & Chemical|42|42|1|42||1||||||1")) << dump(r);
    // Felt never shows a chemical amount; the Water Total stays 100 though the parts add to 99.99.
    EXPECT_EQ(r.value(1).value(1), Q("100"));

    // No challan pieces at all: every share is 0, only the Total cells of the overheads show.
    ok(Q("DELETE FROM tpucl"));
    ASSERT_TRUE(s.view());
    r = shownBody(s, "Head");
    EXPECT_EQ(r.value(1), L("Water|100")) << dump(r);
    EXPECT_EQ(r.value(7), L("Totals|212|42|1|42")) << dump(r);

    // An empty period still draws the report, empty but for its captions.
    s.dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 1));
    responder.clear();
    ASSERT_TRUE(s.view());
    for (const msg::Shown& m : responder.shown()) EXPECT_NE(m.kind, Q("box")) << m.text.toStdString();
    r = shownBody(s, "Head");
    EXPECT_EQ(r.value(0), L("Colour & Chemical"));
    EXPECT_EQ(r.value(7), L("Totals"));
    EXPECT_EQ(head(s, 6).value(4), Q("AS ON DATE : 01/06/2024"));

    // A stopped connection during View: its message, no file.
    const int h = zavtest::openConnection(ctx().compdatabase);
    const int mine = ctx().compcn;
    Connection* other = Connection::get(h);
    ASSERT_TRUE(other);
    ok(QStringLiteral("KILL %1").arg(other->scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong()));
    ctx().compcn = h;
    responder.clear();
    folder.clear();
    const bool shownOk = s.view();
    ctx().compcn = mine;
    Connection::close(h);
    EXPECT_FALSE(shownOk);
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().title, msg::kServerError);
    EXPECT_TRUE(folder.written().isEmpty());
}

TEST_F(CostAnalyses, JetAnalysisByHand)
{
    jet();
    sumjetjigqlt s(5);
    april(s);
    EXPECT_EQ(s.windowTitle(), Q("All Jet & Jiger Wise Summary"));
    EXPECT_FALSE(s.processList()->isEnabled());
    EXPECT_TRUE(s.autofit()->isChecked());
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    const QVector<QStringList> want = rowsOf({
        // M-C has no pieces: C.Than and C.Meter empty.
        "CAMBRIC|M-C|||5|||5||||||",
        // THAN and A MTR of the largest fresh row (DYES on the jet, 50); M-B, re-dyed only, has no line.
        "POPLIN|M-A|50|5000|109|21||130|2.6|0.026|50|5000|30|3000",
        "||50|5000|114|21||135|||50|5000|30|3000",
        "||||2.28|0.7||2.7||0.027|2.28|0.0228|0.7|0.007",
        "RE-DYEING||15|1500|27|||27|||15|1500",
        "All Total||||141|21||162",
        "||||2.82|0.7||3.24||0.0324|2.82|0.0282|0.7|0.007",
        "",
        "Group Name|Jet.Than|Jet.Mtr|Jig.Than|Jig.Mtr|JetAmt|JigAmt|Total|Than.Jet|Than.Jig|Total|Mtr.Jet|Mtr.Jig|Total",
        "AUX|30|3000|1|1|9||9|0.3||0.3|0.003||0.003",
        "DYES|50|5000|30|3000|132|15|147|2.64|0.5|2.94|0.0264|0.005|0.0294",
        // Only on the jigger: the total per than divides by the jet figures, 1.
        "ZINC|1|1|30|3000||6|6||0.2|6||0.002|6",
        "Total|||||141|21|162|2.94|0.7|9.24|0.0294|0.007|6.0324",
    });
    QVector<QStringList> want2 = want;
    want2[0] = shown(want2[0]);
    const QVector<QStringList> r = shownBody(s, "PRODUCT/QLT");
    EXPECT_EQ(r, want2) << dump(r);
    EXPECT_EQ(head(s, 7), (QStringList{Q("RAJ PROCESSORS"), QString(), QString(), Q("Summary: All Jet & Jigers, "), Q(" Branch : MAIN"),
                                       Q("From :01/04/2024 Upto 30/04/2024")}));
    EXPECT_EQ(rowOf(s, Q("PRODUCT/QLT")), 8);
    // The eight head rows are the print titles and stay frozen.
    {
        ASSERT_FALSE(folder.written().isEmpty());
        QByteArray sheet;
        for (const QString& f : folder.written()) {
            QFile file(QDir(folder.path()).filePath(QStringLiteral("excel/") + f));
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray text = file.readAll();
                if (text.contains("SplitHorizontal")) sheet = text;
            }
        }
        EXPECT_TRUE(sheet.contains("<SplitHorizontal>8</SplitHorizontal>")) << folder.written().join(u' ').toStdString();
        EXPECT_TRUE(sheet.contains("!R1:R8")) << folder.written().join(u' ').toStdString();
    }
    for (const ReportCell& c : s.lastCells()) EXPECT_FALSE(c.number && Decimal::fromString(c.celldata).isZero()) << c.trow << "," << c.cell;

    const zavtest::PdfFacts pdf = zavtest::readPdf(pdfOf("sumjetjigqlt-byhand.pdf"));
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    EXPECT_TRUE(pdf.landscape);
    for (const char* t : {"Summary: All Jet & Jigers,", "Branch : MAIN", "POPLIN M-A 50.00 5000.00 109.00 21.00 130.00 2.60 0.03",
                          "RE-DYEING 15.00 1500.00 27.00 27.00 15.00 1500.00", "ZINC 1.00 1.00 30.00 3000.00 6.00 6.00 0.20 6.00 0.00 6.00"})
        EXPECT_TRUE(zavtest::squeezed(pdf.text).contains(Q(t))) << t << "\n" << pdf.text.toStdString();

    // All jet with Quality Wise: two commas stand together; no re-dyeing rows, so no block; the
    // zero jet quantities count as 1 in the average and a zero THAN leaves its cells empty.
    sumjetjigqlt a(3);
    april(a);
    a.qualityWise()->setChecked(true);
    a.qualityList()->setSeleval(2);
    ASSERT_TRUE(a.view()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(head(a, 7).value(3), Q("Summary: All Jet, , Qlt:CAMBRIC"));
    const QVector<QStringList> ra = shownBody(a, "PRODUCT/QLT");
    EXPECT_EQ(ra, rowsOf({"CAMBRIC|M-C|||5|||5", "||||5|||5", "||||5||||||5|5", "",
                          "Group Name|Jet.Than|Jet.Mtr|Jig.Than|Jig.Mtr|JetAmt|JigAmt|Total|Than.Jet|Than.Jig|Total|Mtr.Jet|Mtr.Jig|Total",
                          "DYES|1|1|1|1|5||5|5||5|5||5", "Total|||||5||5|5||5|5||5"}))
        << dump(ra);
    const zavtest::PdfFacts pa = zavtest::readPdf(pdfOf("sumjetjigqlt-quality.pdf"));
    ASSERT_TRUE(pa.ok) << pa.error.toStdString();
    EXPECT_TRUE(zavtest::squeezed(pa.text).contains(Q("Summary: All Jet, , Qlt:CAMBRIC"))) << pa.text.toStdString();
}

TEST_F(CostAnalyses, JetVariantsColumnsAndRefusal)
{
    jet();
    struct Case {
        int opt1;
        const char* caption;
        bool processShown;
        const char* title;
        const char* jet;    // the M-A line's JET
        const char* jig;
    } cases[] = {
        {1, "Jet Wise Summary", true, "Jet :JET 1", "109", ""},
        {2, "Jiger Wise Summary", true, "Jiger :JIG 1", "", "21"},
        {3, "All Jet Wise Summary", false, "Summary: All Jet, ", "109", ""},
        {4, "All Jiger Wise Summary", false, "Summary: All Jigers, ", "", "21"},
    };
    for (const Case& c : cases) {
        sumjetjigqlt s(c.opt1);
        april(s);
        EXPECT_EQ(s.windowTitle(), Q(c.caption));
        EXPECT_EQ(s.processList()->isEnabled(), c.processShown) << c.caption;
        ASSERT_TRUE(s.view()) << c.caption << responder.texts().join(u'|').toStdString();
        EXPECT_EQ(head(s, 7).value(3), Q(c.title));
        const QVector<QStringList> r = body(s, Q("PRODUCT/QLT"));
        const QStringList line = r.value(1).size() > 2 && r.value(1).value(1) == Q("M-A") ? r.value(1) : r.value(0);
        EXPECT_EQ(shown(line).value(4), Q(c.jet)) << c.caption << dump(r);
        EXPECT_EQ(shown(line).value(5), Q(c.jig)) << c.caption << dump(r);
    }

    // Every list stays enabled; Marka Wise without Quality Wise filters by the marka alone.
    {
        sumjetjigqlt m(5);
        april(m);
        EXPECT_TRUE(m.qualityList()->isEnabled());
        EXPECT_TRUE(m.markaList()->isEnabled());
        EXPECT_TRUE(m.chartList()->isEnabled());
        m.qualityList()->setSeleval(1);
        m.qualityList()->onLeave();
        m.markaWise()->setChecked(true);
        m.markaList()->setSeleval(1);
        ASSERT_TRUE(m.view());
        EXPECT_EQ(head(m, 7).value(3), Q("Summary: All Jet & Jigers, , Marka:M-A"));
        const QVector<QStringList> r = shownBody(m, "PRODUCT/QLT");
        EXPECT_EQ(r.value(0).mid(0, 3), (QStringList{Q("POPLIN"), Q("M-A"), Q("50")})) << dump(r);
        EXPECT_EQ(r.value(1).value(0), QString()) << dump(r);
    }

    // Colour No. Wise alone: 16 columns, CHART and COLOUR both; All Branches; one day.
    sumjetjigqlt s(5);
    s.colourWise()->setChecked(true);
    s.branchChoice()->allBranches()->click();
    s.dateRange()->setRange(QDate(2024, 4, 14), QDate(2024, 4, 14));
    ASSERT_TRUE(s.view());
    const QStringList heads = shown(body(s, Q("RAJ PROCESSORS")).value(6));
    EXPECT_EQ(heads.size(), 16) << heads.join(u'|').toStdString();
    EXPECT_EQ(heads.mid(0, 5), (QStringList{Q("PRODUCT/QLT"), Q("MARKA"), Q("CHART"), Q("COLOUR"), Q("THAN")}));
    EXPECT_EQ(shown(body(s, Q("PRODUCT/QLT")).value(0)).mid(0, 6), (QStringList{Q("POPLIN"), Q("M-A"), Q("SHADES"), Q("9"), Q("40"), Q("4000")}));
    EXPECT_EQ(head(s, 7).value(4), Q(" All Branch : "));
    EXPECT_EQ(head(s, 7).value(5), Q("AS ON DATE : 14/04/2024"));
    EXPECT_EQ(head(s, 7).value(3), Q("Summary: All Jet & Jigers, , Colour:9"));
    // Chart Wise: 15 columns.
    s.colourWise()->setChecked(false);
    s.chartWise()->setChecked(true);
    ASSERT_TRUE(s.view());
    EXPECT_EQ(shown(body(s, Q("RAJ PROCESSORS")).value(6)).size(), 15);

    // Nothing found: "No Transaction !!" under "ZAV"; a refused query: the server's words, no file.
    s.dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 2));
    responder.clear();
    folder.clear();
    EXPECT_FALSE(s.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown().last().text, Q("No Transaction !!"));
    EXPECT_EQ(responder.shown().last().title, Q("ZAV"));
    april(s);
    ok(Q("RENAME TABLE tjboms TO tjboms_away"));
    responder.clear();
    const bool shownOk = s.view();
    ok(Q("RENAME TABLE tjboms_away TO tjboms"));
    EXPECT_FALSE(shownOk);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown().last().title, msg::kServerError);
    EXPECT_TRUE(folder.written().isEmpty());
}

TEST_F(CostAnalyses, FarmatexAndMerceriseAnalysesByHand)
{
    farmatex();
    farmatex("tbboms", "tbbomh");
    const QVector<QStringList> want = rowsOf({
        // M-A's pieces stand in three group rows: THAN 30; A MTR the first row's meters.
        "POPLIN|M-A|30|1000|20||0.66666667|0.02",
        "POPLIN|M-B|8|800|16||2|0.02",
        "||38|1800|36",
        "||||0.94736842||0.94736842|0.02",
        "RE-FINISH||4|400|8",
        "All Total||||44",
        "||||1.15789474|||0.02444444",
        "",
        "Group Name|Amount|Than|Meter|Per.Than|Per.Meter",
        "AUX|5|10|1000|0.5|0.005",
        "DYES|34|18|1800|1.88888889|0.01888889",
        "ZINC|5|10|1000|0.5|0.005",
        "Total|44|||2.88888889|0.02888889",
    });
    sumferma f(1);
    april(f);
    EXPECT_EQ(f.windowTitle(), Q("Dozuzozoz Machine Wise Summary"));
    ASSERT_TRUE(f.view()) << responder.texts().join(u'|').toStdString();
    QVector<QStringList> r = shownBody(f, "PRODUCT/QLT");
    EXPECT_EQ(r, want) << dump(r);
    EXPECT_EQ(head(f, 7), (QStringList{Q("RAJ PROCESSORS"), QString(), QString(), Q("DozuzoZoz Machine :STENTER"), Q(" Branch : MAIN"),
                                       Q("From :01/04/2024 Upto 30/04/2024")}));
    const zavtest::PdfFacts pf = zavtest::readPdf(pdfOf("sumferma-byhand.pdf"));
    ASSERT_TRUE(pf.ok) << pf.error.toStdString();
    EXPECT_TRUE(pf.landscape);
    for (const char* t : {"DozuzoZoz Machine :STENTER", "PRODUCT/QLT MARKA THAN A MTR COST MASTER C.Than C.Meter",
                          "POPLIN M-A 30.00 1000.00 20.00 0.67 0.02", "RE-FINISH 4.00 400.00 8.00", "DYES 34.00 18.00 1800.00 1.89 0.02"})
        EXPECT_TRUE(zavtest::squeezed(pf.text).contains(Q(t))) << t << "\n" << pf.text.toStdString();

    // Only Re-Finish: no block; every group of Than 1 and Meter 1.
    f.onlyRedyeing()->setChecked(true);
    ASSERT_TRUE(f.view());
    r = shownBody(f, "PRODUCT/QLT");
    EXPECT_EQ(r, rowsOf({"POPLIN|M-A|8|400|8||1|0.02", "||8|400|8", "||||1||1|0.02", "", "Group Name|Amount|Than|Meter|Per.Than|Per.Meter",
                         "AUX|2|1|1|2|2", "DYES|6|1|1|6|6", "Total|8|||8|8"}))
        << dump(r);
    f.onlyRedyeing()->setChecked(false);

    // Re-finish alone in the period: the zero divisor leaves sumferma's cells empty, where sumblch counts 1.
    f.dateRange()->setRange(QDate(2024, 4, 12), QDate(2024, 4, 12));
    ASSERT_TRUE(f.view());
    const QVector<QStringList> rf = shownBody(f, "PRODUCT/QLT");
    EXPECT_EQ(rf.mid(0, 5), rowsOf({"", "", "RE-FINISH||4|400|8", "All Total||||8", ""})) << dump(rf);

    // The same rows as mercerise: the same lines; no branch line; the title names the process type.
    {
        sumblch b(1);
        april(b);
        EXPECT_EQ(b.windowTitle(), Q("Mercerise Cost Summary"));
        ASSERT_TRUE(b.view()) << responder.texts().join(u'|').toStdString();
        r = shownBody(b, "PRODUCT/QLT");
        EXPECT_EQ(r, want) << dump(r);
        EXPECT_EQ(head(b, 6), (QStringList{Q("RAJ PROCESSORS"), QString(), QString(), Q("Mercerise Cost Summary of :MERC 1 ,Desige Pading"),
                                           Q("From :01/04/2024 Upto 30/04/2024")}));
        const zavtest::PdfFacts pb = zavtest::readPdf(pdfOf("sumblch-byhand.pdf"));
        ASSERT_TRUE(pb.ok) << pb.error.toStdString();
        EXPECT_TRUE(zavtest::squeezed(pb.text).contains(Q("Mercerise Cost Summary of :MERC 1 ,Desige Pading"))) << pb.text.toStdString();
        // Another process type finds nothing.
        b.processType()->button(5)->click();
        responder.clear();
        EXPECT_FALSE(b.view());
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown().last().text, Q("No Transaction !!"));
        b.processType()->button(1)->click();

        b.dateRange()->setRange(QDate(2024, 4, 12), QDate(2024, 4, 12));
        ASSERT_TRUE(b.view());
        const QVector<QStringList> rb = shownBody(b, "PRODUCT/QLT");
        EXPECT_EQ(rb.mid(0, 5), rowsOf({"", "", "RE-FINISH||4|400|8", "All Total||||8", "||||8|||8"})) << dump(rb);
        EXPECT_EQ(rb.value(7), L("AUX|2|1|1|2|2")) << dump(rb);
    }

    // All machines of both branches, Quality and Marka Wise: the title joins the names as they stand.
    sumferma all(2);
    april(all);
    EXPECT_EQ(all.windowTitle(), Q("All Dozuzozoz Machine Wise Summary"));
    all.branchChoice()->allBranches()->click();
    all.qualityWise()->setChecked(true);
    all.qualityList()->setSeleval(1);
    all.qualityList()->onLeave();
    all.markaWise()->setChecked(true);
    all.markaList()->setSeleval(1);
    ASSERT_TRUE(all.view());
    EXPECT_EQ(head(all, 7).value(3), Q("Summary: All Dozuzozoz Machines, , Qlt:POPLIN, Marka:M-A"));
    EXPECT_EQ(head(all, 7).value(4), Q(" All Branch : "));
    EXPECT_EQ(shownBody(all, "PRODUCT/QLT").value(0), L("POPLIN|M-A|80|1000|90||1.125|0.09"));
}

// The menu's report type reaches each screen opened by its module path.
TEST_F(CostAnalyses, ScreensByModulePath)
{
    struct Case {
        const char* module;
        int opt1;
        const char* caption;
    } cases[] = {
        {"forms\\invr\\cost\\overallcost", 0, "Overall Costing"},
        {"forms\\invr\\cost\\sumjetjigqlt", 4, "All Jiger Wise Summary"},
        {"forms\\invr\\cost\\sumferma", 2, "All Dozuzozoz Machine Wise Summary"},
        {"forms\\invr\\cost\\sumblch", 2, "Mercerise Cost Summary"},
    };
    for (const Case& c : cases) {
        handover().opt1 = c.opt1;
        std::unique_ptr<QDialog> d = makeScreen(Q(c.module));
        ASSERT_TRUE(d) << c.module;
        EXPECT_EQ(d->windowTitle(), Q(c.caption)) << c.module;
        if (auto* a = qobject_cast<CostAnalysisScreen*>(d.get())) {
            EXPECT_EQ(a->reportType(), c.opt1) << c.module;
        }
    }
}

// Pictures of the four screens for the screenshot run.
TEST_F(CostAnalyses, Picture)
{
    const QString out = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "pictures only for the screenshot run";
    const auto picture = [&](ReportScreen& d, const char* name) {
        april(d);
        d.show();
        d.activateWindow();
        QTest::qWait(300);
        d.viewButton()->setFocus();
        QTest::qWait(500);
        QGuiApplication::primaryScreen()->grabWindow(0).save(out + u'/' + Q(name));
        d.hide();
    };
    overallcost o;
    picture(o, "overallcost.png");
    sumjetjigqlt j(1);
    j.qualityWise()->setChecked(true);
    picture(j, "sumjetjigqlt.png");
    sumferma f(1);
    picture(f, "sumferma.png");
    sumblch b(1);
    picture(b, "sumblch.png");
}

} // namespace
