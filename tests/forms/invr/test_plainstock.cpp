// The grey and job-work stock reports of companies without cost centres on the real server: a
// fixture checked by hand (opening 70, in 20, out 50, balance 40 in every summary and ledger),
// the grey and job cases that move it, the all-quality blocks, a refused read, every report as
// PDF, and the screens for the screenshot script.
#include "context.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "registry.h"
#include "reportcells.h"
#include "screens.h"
#include "screenshot.h"
#include "stkplainrpts.h"
#include "stockbal.h"
#include "testdb.h"
#include "valuefunctions.h"
#include <QCheckBox>
#include <QDir>
#include <QRegularExpression>

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// Each string is one expected row with cells parted by a bar. Trailing empty cells are dropped and
// inner ones kept, so "Shah|Surat||120.00" holds a blank third cell, while "" becomes a row of no
// cells at all, which is how the blank line between two party blocks is written.
QVector<QStringList> T(std::initializer_list<const char*> lines)
{
    QVector<QStringList> out;
    for (const char* l : lines) {
        QStringList cells = QString::fromUtf8(l).split(u'|');
        while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
        out << cells;
    }
    return out;
}
// Puts the rows back into the bar notation of T, so that a failed comparison prints lines that can
// be held against the expected ones.
std::string text(const QVector<QStringList>& r)
{
    QStringList out;
    for (const QStringList& l : r) out << l.join(u'|');
    return out.join(u'\n').toStdString();
}
// Looks for a cell of the last report whose whole text equals t; a part of a heading does not
// match. It answers for the latest view() of that screen, so it has to follow the view it is meant
// to check.
bool hasCell(const ReportScreen& s, const QString& t)
{
    for (const ReportCell& c : s.lastCells())
        if (c.celldata == t) return true;
    return false;
}

} // namespace

// Gives each test empty stock tables with a known set of books, parties and qualities, and the
// helpers that drive a screen and return its rows. A test loads greyFixture, jobFixture or both,
// shows a screen, sets its range with june and compares what byQuality, byParty, ledger or view
// return with rows worked out by hand. Both fixtures lead to the same June figures: opening 100 -
// 30 = 70, in 20, out 50, balance 40. Branch and unit choices sit in the shared ctx(), so a test
// that changes them affects every later view until they are put back.
class PlainStockReports : public ValueFunctionsTest {
protected:
    void SetUp() override
    {
        // Calls DbTest by name, so anything ValueFunctionsTest might add in a SetUp of its own is
        // passed over here.
        DbTest::SetUp();
        // The rows below use fixed ids, and the expected totals count every matching line, so rows
        // left in these tables would clash with the inserts or shift the figures.
        for (const char* t : {"tpurl", "tpurh", "tgdil", "tgdrl", "topenl", "mbook", "mas", "mprd"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Lines dated before this day are left out of openings and periods alike. The first of
        // April itself counts, as Zaveri's receipt of that day in AllQualityBlocks shows.
        setSetting(Q("STKSTRTDT"), SettingValue::date(QDate(2024, 4, 1)));
        // Grey in: 1 (not 2, a finished-goods purchase book); grey out: 5, 6 (and 7, POP, in the
        // all-quality summary). Job work: PJR 3 and sales 8 of the first unit, 4 and 9 of the second.
        ok("INSERT INTO mbook (id, book, type, bktype, finpur, unitno) VALUES (1, 'PUR', 'P', 1, 0, 0), (2, 'FPR', 'P', 1, 1, 0), "
           "(3, 'PJR', 'P', 4, 0, 0), (4, 'PJR', 'P', 4, 0, 1), (5, 'PGD', 'G', 0, 0, 0), (6, 'PGR', 'G', 0, 0, 0), (7, 'POP', 'G', 0, 0, 0), "
           "(8, 'JSL', 'S', 2, 0, 0), (9, 'JS2', 'S', 2, 0, 1)");
        ok("INSERT INTO mas (id, name, city) VALUES (5, 'Shah', 'Surat'), (8, 'Mehta', 'Mumbai'), (9, 'Zaveri', 'Surat')");
        ok("INSERT INTO mprd (id, name) VALUES (7, 'Cotton'), (9, 'Rayon')");
        // With this pair the summaries take the lines of both branches; the branch test switches
        // to 1 and 1 to narrow them to the first.
        ctx().rpt_branchwise = 2;
        ctx().rpt_branchcode = -99;
        ctx().UnitFilter = 0;
    }
    void TearDown() override
    {
        clearScreens();
        // ctx() is shared with other tests, so the three choices go back to fixed values here,
        // even after a test that stopped halfway through an ASSERT.
        ctx().rpt_branchwise = 1;
        ctx().rpt_branchcode = 0;
        ctx().UnitFilter = 0;
        DbTest::TearDown();
    }
    // Shah's Cotton, by hand: 100 received in April, 30 despatched for him to Mehta in May, 20
    // received (a 12-character bill, branch 2) and 50 returned in June. A receipt before the
    // stock start and one of a finished-goods book never count.
    void greyFixture()
    {
        // Of these four only 1000 and 1001 count as grey receipts. 1002 is dated before the stock
        // start and 1003 sits in book 2, whose finpur is 1. Their odd quantities, 7 and 9, would
        // show at once in a total that took them by mistake.
        ok("INSERT INTO tpurl (euid, uid, id_mbook, `date`, id_mas2, id_mprd, pcs, bn, baleno, id_mbrnch) VALUES "
           "(1000, 100, 1, '20240410', 5, 7, 100, 'R1', 'B1', 1), (1001, 101, 1, '20240605', 5, 7, 20, 'R2LONGBILLX', "
           "'BALE-NUMBER-OF-20-CH', 2), (1002, 102, 1, '20240320', 5, 7, 7, 'R0', '', 1), (1003, 103, 2, '20240606', 5, 7, 9, 'F1', '', 1)");
        // The stock belongs to the party in id_mas2, here Shah; id_mas holds Mehta, who receives
        // the goods. The 30 pieces therefore reduce Shah's balance and give Mehta no row.
        ok("INSERT INTO tgdil (euid, uid, id_mbook, `date`, id_mas, id_mas2, id_mprd, pcs, bn, baleno, id_mbrnch) VALUES "
           "(2000, 200, 5, '20240515', 8, 5, 7, 30, 'D1', '', 1)");
        ok("INSERT INTO tgdrl (euid, uid, id_mbook, `date`, id_mas, id_mas2, id_mprd, pcs, bn, baleno, id_mbrnch) VALUES "
           "(3000, 300, 6, '20240620', 5, 5, 7, 50, 'G1', 'GB', 1)");
    }
    // The same movements as job work of the first unit.
    void jobFixture()
    {
        // A job receipt takes its re-dyeing flag from this head row, joined to its line by uid,
        // whereas a challan in topenl carries the flag on the line itself.
        ok("INSERT INTO tpurh (uid, bn, redyeing) VALUES (500, 'J1', 0), (501, 'J2', 0)");
        ok("INSERT INTO tpurl (euid, uid, id_mbook, `date`, id_mas2, id_mprd, pcs, bn, baleno) VALUES "
           "(1100, 500, 3, '20240410', 5, 7, 100, 'J1', 'JB1'), (1101, 501, 3, '20240605', 5, 7, 20, 'J2', 'JB2')");
        ok("INSERT INTO topenl (euid, uid, id_mbook, `date`, id_mas, id_mprd, pcs, psno, baleno, redyeing) VALUES "
           "(4000, 400, 8, '20240515', 5, 7, 30, 'C1', '', 0), (4001, 401, 8, '20240620', 5, 7, 50, 'C2', 'CB2', 0)");
    }
    void june(ReportScreen& s) { s.dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 30)); }
    // Empties the responder first, so the failure text holds just the messages of this run. The
    // expectation does not stop the test, and the rows are fetched either way. heading is the
    // title of the first column of the table to read: PARTY, QUALITY or DATE.
    QVector<QStringList> view(ReportScreen& s, const char* heading)
    {
        responder.clear();
        EXPECT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
        return shownRows(s, Q(heading));
    }
    // Quality-wise for Cotton, party-wise for Shah.
    QVector<QStringList> byQuality(PlainStockSummary& s)
    {
        s.qualityWise()->setChecked(true);
        s.qualityList()->setSeleval(7);
        return view(s, "PARTY");
    }
    QVector<QStringList> byParty(PlainStockSummary& s, qint64 party = 5)
    {
        s.partyWise()->setChecked(true);
        s.partyList()->setSeleval(party);
        return view(s, "QUALITY");
    }
    QVector<QStringList> ledger(PlainStockLedger& s, qint64 party = 5, qint64 quality = 7)
    {
        s.partyList()->setSeleval(party);
        s.qualityList()->setSeleval(quality);
        return view(s, "DATE");
    }
    // Made anew with the fixture object of each test, so written() starts out empty and tells
    // whether a view left a workbook behind.
    zavtest::ReportFolder folder;
};

TEST_F(PlainStockReports, ScreensTheirControlsAndChecks)
{
    // Both kinds go through the same checks in the loop; what differs between them, the titles and
    // the re-dyeing box, is tested after it.
    PlainStockSummary g(PlainStock::Grey), j(PlainStock::Job);
    for (PlainStockSummary* s : {&g, &j}) {
        s->show();
        EXPECT_FALSE(s->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(s->qualityWise()->isChecked());
        EXPECT_FALSE(s->partyWise()->isChecked());
        EXPECT_TRUE(s->qualityList()->isEnabled());
        EXPECT_FALSE(s->partyList()->isEnabled());
        // Ticking one box must untick the other and move the enabled state from one list to the
        // other, so that only the list in use can be chosen from.
        s->partyWise()->setChecked(true);
        EXPECT_FALSE(s->qualityWise()->isChecked());
        EXPECT_TRUE(s->partyList()->isEnabled());
        EXPECT_FALSE(s->qualityList()->isEnabled());
        // Neither ticked, then an inverted range: their messages, in that order, no workbook.
        s->partyWise()->setChecked(false);
        // The range is turned round while neither box is ticked, so two faults are present at
        // once. Getting exactly one message, the one about the choice, proves that this check runs
        // first and ends the view.
        s->dateRange()->setRange(QDate(2024, 6, 30), QDate(2024, 6, 1));
        responder.clear();
        EXPECT_FALSE(s->view());
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].text, kSelectWise);
        EXPECT_EQ(responder.shown()[0].title, Q("ZAV::Error"));
        EXPECT_EQ(s->focusWidget(), s->qualityWise());
        // With a box ticked again the inverted range is the only fault left, and its message must
        // come alone.
        s->qualityWise()->setChecked(true);
        responder.clear();
        EXPECT_FALSE(s->view());
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].text, kInvalidRange);
        EXPECT_EQ(responder.shown()[0].title, Q("ZAV::Error"));
        // Nothing to show.
        june(*s);
        responder.clear();
        EXPECT_FALSE(s->view());
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].text, kPlainEmpty);
        // An empty report is no error: the title is the plain one, unlike the two refusals above.
        EXPECT_EQ(responder.shown()[0].title, Q("ZAV"));
        // Covers all three refused views of this screen, since the folder is not cleared between
        // them.
        EXPECT_TRUE(folder.written().isEmpty());
    }
    EXPECT_EQ(g.windowTitle(), Q("Stock Summary (Grey)"));
    EXPECT_EQ(j.windowTitle(), Q("Stock Summary (Job Work)"));
    EXPECT_FALSE(g.redyeing());
    // The grey screen has no re-dyeing box and returns null for it. The ASSERT keeps the next line
    // from following a null pointer.
    ASSERT_TRUE(j.redyeing());
    EXPECT_FALSE(j.redyeing()->isChecked());
    PlainStockLedger gl(PlainStock::Grey);
    EXPECT_EQ(gl.windowTitle(), Q("Stock Ledger (Grey)"));
    // No party or quality is chosen here, and the tables hold no stock lines; the ledger must
    // answer with the empty message alone.
    gl.show();
    june(gl);
    responder.clear();
    EXPECT_FALSE(gl.view());
    EXPECT_EQ(responder.texts(), QStringList{kPlainEmpty});
    // Registration must come first: after it, none of the six form names may count as outside the
    // system any more.
    registerPlainStockScreens();
    for (const char* m : {"stkgreysummary", "stkgreysummaryall", "stkgreylgr", "stkjobsummary", "stkjobsummaryall", "stkjoblgr"})
        EXPECT_FALSE(isOutsideSystem(Q("forms\\invr\\") + QLatin1String(m))) << m;
}

TEST_F(PlainStockReports, GreyByHand)
{
    greyFixture();
    PlainStockSummary s(PlainStock::Grey);
    s.show();
    june(s);
    // Cells are party, city, opening, in, out, balance. The opening is April's 100 less May's 30,
    // and 70 + 20 - 50 = 40. The text after << is built only on failure and reads the view that
    // has just been compared.
    EXPECT_EQ(byQuality(s), T({"Shah|Surat|70.00|20.00|50.00|40.00", "Total||70.00|20.00|50.00|40.00"})) << text(shownRows(s, Q("PARTY")));
    EXPECT_TRUE(hasCell(s, Q("Grey Stock Summary for Quality : Cotton")));
    EXPECT_TRUE(hasCell(s, Q("FROM: 01/06/2024  UPTO: 30/06/2024")));
    // Rows by quality have no city column, so the total's figures follow its label directly.
    EXPECT_EQ(byParty(s), T({"Cotton|70.00|20.00|50.00|40.00", "Total|70.00|20.00|50.00|40.00"}));
    EXPECT_TRUE(hasCell(s, Q("Grey Stock Summary for Party : Shah")));
    PlainStockSummaryAll a(PlainStock::Grey);
    a.show();
    june(a);
    EXPECT_EQ(view(a, "PARTY"), T({"Shah|Cotton|70.00|20.00|50.00|40.00", "Party Total||70.00|20.00|50.00|40.00",
                                   "Grand Total||70.00|20.00|50.00|40.00"}))
        << text(shownRows(a, Q("PARTY")));
    PlainStockLedger l(PlainStock::Grey);
    l.show();
    june(l);
    // The bill cut to 10, the bale number to 20.
    EXPECT_EQ(ledger(l), T({"01/06/2024|Op.Stock|70.00||70.00", "05/06/2024|R2LONGBILL|20.00||90.00|BALE-NUMBER-OF-20-CH",
                            "20/06/2024|G1||50.00|40.00|GB", "Total||90.00|50.00"}))
        << text(shownRows(l, Q("DATE")));
    EXPECT_TRUE(hasCell(l, Q("Grey Stock Ledger Quality : Cotton")));
    EXPECT_TRUE(hasCell(l, Q("Party: Shah")));

    // From before the stock start: no opening; the receipt of March never counts.
    s.dateRange()->setRange(QDate(2024, 3, 1), QDate(2024, 6, 30));
    // The opening cell is blank, not zero. All of the movement falls into the period: in 100 + 20
    // = 120, out 30 + 50 = 80. The 7 pieces of 20 March stay out although the range covers that
    // day, because the stock start still applies.
    EXPECT_EQ(byQuality(s), T({"Shah|Surat||120.00|80.00|40.00", "Total|||120.00|80.00|40.00"}));
    // A blank stock start: every line counts, March's receipt into the opening.
    setSetting(Q("STKSTRTDT"), SettingValue::date(QDate()));
    june(s);
    // The opening becomes 7 + 100 - 30 = 77 and the balance 77 + 20 - 50 = 47. The ledger below
    // must reach the same opening by its own route.
    EXPECT_EQ(byQuality(s).first(), T({"Shah|Surat|77.00|20.00|50.00|47.00"}).first());
    june(l);
    EXPECT_EQ(ledger(l).first(), T({"01/06/2024|Op.Stock|77.00||77.00"}).first());
    // Has to be put back before the next ledger, or R0 of 20 March would appear in it as a first
    // line.
    setSetting(Q("STKSTRTDT"), SettingValue::date(QDate(2024, 4, 1)));
    l.dateRange()->setRange(QDate(2024, 3, 1), QDate(2024, 6, 30));
    // No opening row is written when the range begins before the stock start. The running balance
    // begins from nothing: 100, 70, 90, 40.
    EXPECT_EQ(ledger(l), T({"10/04/2024|R1|100.00||100.00|B1", "15/05/2024|D1||30.00|70.00", "05/06/2024|R2LONGBILL|20.00||90.00|BALE-NUMBER-OF-20-CH",
                            "20/06/2024|G1||50.00|40.00|GB", "Total||120.00|80.00"}));
}

TEST_F(PlainStockReports, GreyBranchPopNegativeOpeningAndOneDay)
{
    greyFixture();
    // Branch 1 only: the June receipt of branch 2 leaves the summaries, not the ledger.
    ctx().rpt_branchwise = 1;
    ctx().rpt_branchcode = 1;
    PlainStockSummary s(PlainStock::Grey);
    s.show();
    june(s);
    // The receipt of 20 is gone, so the balance is 70 - 50 = 20. The ledger further down still
    // totals 70 + 20 = 90 inward with the same branch chosen.
    EXPECT_EQ(byQuality(s), T({"Shah|Surat|70.00||50.00|20.00", "Total||70.00||50.00|20.00"}));
    PlainStockSummaryAll a(PlainStock::Grey);
    a.show();
    june(a);
    EXPECT_EQ(view(a, "PARTY"), T({"Shah|Cotton|70.00||50.00|20.00", "Party Total||70.00||50.00|20.00", "Grand Total||70.00||50.00|20.00"}));
    PlainStockLedger l(PlainStock::Grey);
    l.show();
    june(l);
    EXPECT_EQ(ledger(l).last(), T({"Total||90.00|50.00"}).first());
    ctx().rpt_branchwise = 2;
    ctx().rpt_branchcode = -99;

    // POP goes out in the all-quality summary only; Zaveri's despatch to himself before June is
    // a negative opening (the landed getGreyBal takes a line once, whichever party columns hold him).
    ok("INSERT INTO tgdil (euid, uid, id_mbook, `date`, id_mas, id_mas2, id_mprd, pcs, bn, baleno, id_mbrnch) VALUES "
       "(2001, 201, 7, '20240610', 8, 5, 7, 5, 'P1', '', 1), (2002, 202, 5, '20240501', 9, 9, 7, 4, 'Z1', '', 1)");
    // The POP line of 5 is absent here, so Shah keeps 50 out and 40 in balance. Zaveri's -4 lowers
    // the opening total to 66 and the balance to 36.
    EXPECT_EQ(byQuality(s), T({"Shah|Surat|70.00|20.00|50.00|40.00", "Zaveri|Surat|-4.00|||-4.00", "Total||66.00|20.00|50.00|36.00"}));
    // Here the POP line counts: Shah's out is 50 + 5 = 55 and his balance 35. A blank row parts
    // the two blocks, but none stands before the grand total.
    EXPECT_EQ(view(a, "PARTY"), T({"Shah|Cotton|70.00|20.00|55.00|35.00", "Party Total||70.00|20.00|55.00|35.00", "",
                                   "Zaveri|Cotton|-4.00|||-4.00", "Party Total||-4.00|||-4.00", "Grand Total||66.00|20.00|55.00|31.00"}))
        << text(shownRows(a, Q("PARTY")));
    EXPECT_EQ(ledger(l).last(), T({"Total||90.00|50.00"}).first());
    // A negative opening is shown as 4.00 in the outward column, with -4.00 as the running
    // balance, so it also enters the outward total.
    EXPECT_EQ(ledger(l, 9), T({"01/06/2024|Op.Stock||4.00|-4.00", "Total|||4.00"}));
    // The date is the last day before June, as yyyyMMdd text, which is the day an opening for June
    // runs up to. The answer is -4 and not -8, though Zaveri stands in both id_mas and id_mas2 of
    // the line.
    EXPECT_EQ(getGreyBal(9, Q("20240531"), 7, bookIdList({1}), bookIdList({5, 6})).pcs, Decimal(-4));

    // One day: the opening, then receipts, then outward lines, each kind by reference as text.
    ok("INSERT INTO tpurl (euid, uid, id_mbook, `date`, id_mas2, id_mprd, pcs, bn, baleno, id_mbrnch) VALUES "
       "(1004, 104, 1, '20240620', 5, 7, 3, 'Z9', '', 1), (1005, 105, 1, '20240620', 5, 7, 1, 'A9', '', 1)");
    ok("INSERT INTO tgdil (euid, uid, id_mbook, `date`, id_mas, id_mas2, id_mprd, pcs, bn, baleno, id_mbrnch) VALUES "
       "(2003, 203, 5, '20240620', 5, 5, 7, 2, 'a1', '', 1)");
    l.dateRange()->setRange(QDate(2024, 6, 20), QDate(2024, 6, 20));
    // The opening takes in the receipt of 5 June: 100 - 30 + 20 = 90. Then 91, 94, 44 and 42
    // follow. G1 comes before a1 because capitals sort ahead of small letters in a plain text
    // comparison, and the two come from different tables, so the order is made over both together.
    EXPECT_EQ(ledger(l), T({"20/06/2024|Op.Stock|90.00||90.00", "20/06/2024|A9|1.00||91.00", "20/06/2024|Z9|3.00||94.00",
                            "20/06/2024|G1||50.00|44.00|GB", "20/06/2024|a1||2.00|42.00", "Total||94.00|52.00"}))
        << text(shownRows(l, Q("DATE")));
}

TEST_F(PlainStockReports, JobByHand)
{
    jobFixture();
    PlainStockSummary s(PlainStock::Job);
    s.show();
    june(s);
    EXPECT_EQ(byQuality(s), T({"Shah|Surat|70.00|20.00|50.00|40.00", "Total||70.00|20.00|50.00|40.00"}));
    EXPECT_TRUE(hasCell(s, Q("Job Work Stock Summary for Quality : Cotton")));
    EXPECT_EQ(byParty(s), T({"Cotton|70.00|20.00|50.00|40.00", "Total|70.00|20.00|50.00|40.00"}));
    PlainStockSummaryAll a(PlainStock::Job);
    a.show();
    june(a);
    EXPECT_EQ(view(a, "PARTY"), T({"Shah|Cotton|70.00|20.00|50.00|40.00", "Party Total||70.00|20.00|50.00|40.00",
                                   "Grand Total||70.00|20.00|50.00|40.00"}));
    EXPECT_TRUE(hasCell(a, Q("Job Work Stock Summary Party Wise All Quality")));
    PlainStockLedger l(PlainStock::Job);
    l.show();
    june(l);
    EXPECT_EQ(ledger(l), T({"01/06/2024|Op.Stock|70.00||70.00", "05/06/2024|J2|20.00||90.00|JB2", "20/06/2024|C2||50.00|40.00|CB2",
                            "Total||90.00|50.00"}))
        << text(shownRows(l, Q("DATE")));
    EXPECT_TRUE(hasCell(l, Q("Job Work Stock Ledger Quality : Cotton")));

    // An "Op" bill of the period: into OP. BAL in the summaries, an ordinary receipt in the ledger.
    ok("INSERT INTO tpurh (uid, bn, redyeing) VALUES (502, 'Op-12', 0)");
    ok("INSERT INTO tpurl (euid, uid, id_mbook, `date`, id_mas2, id_mprd, pcs, bn, baleno) VALUES (1102, 502, 3, '20240608', 5, 7, 6, 'Op-12', '')");
    // Although dated 8 June, the 6 pieces go to the opening, 70 + 6 = 76, and the inward figure
    // stays 20. The balance is 46.
    EXPECT_EQ(byQuality(s), T({"Shah|Surat|76.00|20.00|50.00|46.00", "Total||76.00|20.00|50.00|46.00"}));
    EXPECT_EQ(view(a, "PARTY").first(), T({"Shah|Cotton|76.00|20.00|50.00|46.00"}).first());
    // The opening row stays at 70 and the 6 pieces have a line of their own, so the total inward
    // is 70 + 20 + 6 = 96. The last balance is again 46: the reports differ in where they put the
    // bill, not in the stock.
    EXPECT_EQ(ledger(l), T({"01/06/2024|Op.Stock|70.00||70.00", "05/06/2024|J2|20.00||90.00|JB2", "08/06/2024|Op-12|6.00||96.00",
                            "20/06/2024|C2||50.00|46.00|CB2", "Total||96.00|50.00"}));
}

TEST_F(PlainStockReports, JobRedyeingUnitsAndOutwardOnlyParty)
{
    jobFixture();
    // Re-dyeing goods: 9 received in April, 4 sent back in June.
    ok("INSERT INTO tpurh (uid, bn, redyeing) VALUES (503, 'RD', 1)");
    ok("INSERT INTO tpurl (euid, uid, id_mbook, `date`, id_mas2, id_mprd, pcs, bn, baleno) VALUES (1103, 503, 3, '20240412', 5, 7, 9, 'RD', '')");
    ok("INSERT INTO topenl (euid, uid, id_mbook, `date`, id_mas, id_mprd, pcs, psno, baleno, redyeing) VALUES "
       "(4002, 402, 8, '20240601', 5, 7, 4, 'CR', '', 1)");
    PlainStockSummary s(PlainStock::Job);
    s.show();
    june(s);
    EXPECT_EQ(byQuality(s).first(), T({"Shah|Surat|70.00|20.00|50.00|40.00"}).first());
    s.redyeing()->setChecked(true);
    // The box swaps one set of goods for the other and does not add them: 9 - 4 = 5, with nothing
    // of Shah's 70, 20 and 50.
    EXPECT_EQ(byQuality(s), T({"Shah|Surat|9.00||4.00|5.00", "Total||9.00||4.00|5.00"}));
    PlainStockLedger l(PlainStock::Job);
    l.show();
    june(l);
    l.redyeing()->setChecked(true);
    // The challan of 1 June is in the period, since the first day of the range belongs to it; the
    // opening therefore stays 9.
    EXPECT_EQ(ledger(l), T({"01/06/2024|Op.Stock|9.00||9.00", "01/06/2024|CR||4.00|5.00", "Total||9.00|4.00"}));
    s.redyeing()->setChecked(false);

    // The second unit: 11 received in April and 3 in June, 1 sent back. The opening counts both
    // units' books, the period the chosen unit's only.
    ok("INSERT INTO tpurh (uid, bn, redyeing) VALUES (504, 'U1', 0), (505, 'U2', 0)");
    ok("INSERT INTO tpurl (euid, uid, id_mbook, `date`, id_mas2, id_mprd, pcs, bn, baleno) VALUES "
       "(1104, 504, 4, '20240420', 5, 7, 11, 'U1', ''), (1105, 505, 4, '20240610', 5, 7, 3, 'U2', '')");
    ok("INSERT INTO topenl (euid, uid, id_mbook, `date`, id_mas, id_mprd, pcs, psno, baleno, redyeing) VALUES "
       "(4003, 403, 9, '20240611', 5, 7, 1, 'CU', '', 0)");
    // Unit 0 is chosen, yet the opening is 70 + 11 = 81. The June lines of the other unit, 3 in
    // and 1 out, are left out: 81 + 20 - 50 = 51.
    EXPECT_EQ(byQuality(s).first(), T({"Shah|Surat|81.00|20.00|50.00|51.00"}).first());
    // The screen is reused on purpose: the unit is read again at each view, so the same opening of
    // 81 is now followed by 3 in and 1 out, which makes 83.
    ctx().UnitFilter = 1;
    EXPECT_EQ(byQuality(s).first(), T({"Shah|Surat|81.00|3.00|1.00|83.00"}).first());
    l.redyeing()->setChecked(false);
    EXPECT_EQ(ledger(l), T({"01/06/2024|Op.Stock|81.00||81.00", "10/06/2024|U2|3.00||84.00", "11/06/2024|CU||1.00|83.00", "Total||84.00|1.00"}));
    ctx().UnitFilter = 0;

    // The all-parties opening is getJobBal, party by party, for either flag.
    for (int redye : {0, 1}) {
        // read tells a refused query from one that found nothing. Together with the check that
        // rows came back, it keeps the loop below from passing without comparing anything.
        bool read = false;
        const std::vector<JobBalRow> all = getJobBalAll(Q("20240531"), redye, &read);
        ASSERT_TRUE(read);
        ASSERT_FALSE(all.empty());
        for (const JobBalRow& r : all) EXPECT_EQ(r.pcs, getJobBal(r.party, Q("20240531"), r.product, {}, {}, redye).pcs) << r.party;
    }

    // A party seen only on outward challans is listed with a negative balance.
    ok("INSERT INTO topenl (euid, uid, id_mbook, `date`, id_mas, id_mprd, pcs, psno, baleno, redyeing) VALUES "
       "(4004, 404, 8, '20240612', 8, 7, 7, 'CM', '', 0)");
    // Mehta has no receipt and so must be found through topenl. He is listed first by name though
    // his line was entered last. The totals are 50 + 7 = 57 out and 51 - 7 = 44.
    EXPECT_EQ(byQuality(s), T({"Mehta|Mumbai|||7.00|-7.00", "Shah|Surat|81.00|20.00|50.00|51.00", "Total||81.00|20.00|57.00|44.00"}));
}

TEST_F(PlainStockReports, AllQualityBlocks)
{
    greyFixture();
    jobFixture();
    // Shah also has Rayon; Zaveri's goods all went back before June (a row of zeros); Mehta has only
    // despatches in the job books.
    ok("INSERT INTO tpurh (uid, bn, redyeing) VALUES (506, 'Z', 0), (507, 'R', 0)");
    ok("INSERT INTO tpurl (euid, uid, id_mbook, `date`, id_mas2, id_mprd, pcs, bn, baleno, id_mbrnch) VALUES "
       "(1106, 506, 3, '20240401', 9, 7, 5, 'Z', '', 1), (1107, 507, 3, '20240606', 5, 9, 4, 'R', '', 1)");
    ok("INSERT INTO topenl (euid, uid, id_mbook, `date`, id_mas, id_mprd, pcs, psno, baleno, redyeing) VALUES "
       "(4005, 405, 8, '20240402', 9, 7, 5, 'CZ', '', 0), (4006, 406, 8, '20240612', 8, 7, 7, 'CM', '', 0)");
    // Zaveri's 5 pieces in the PJR book also count as a grey receipt. Without this return he would
    // have a grey balance of 5; with it he comes to zero on the grey side as on the job side.
    ok("INSERT INTO tgdrl (euid, uid, id_mbook, `date`, id_mas, id_mas2, id_mprd, pcs, bn, baleno, id_mbrnch) VALUES "
       "(3001, 301, 6, '20240402', 9, 9, 7, 5, 'GZ', '', 1)");
    PlainStockSummaryAll j(PlainStock::Job);
    j.show();
    june(j);
    // The party's name stands only on the first line of a block. Zaveri's zero line is left out,
    // but his total remains without figures. Grand total: in 20 + 4 = 24, out 50 + 7 = 57, balance
    // 70 + 24 - 57 = 37.
    EXPECT_EQ(view(j, "PARTY"), T({"Mehta|Cotton|||7.00|-7.00", "Party Total||||7.00|-7.00", "", "Shah|Cotton|70.00|20.00|50.00|40.00",
                                   "|Rayon||4.00||4.00", "Party Total||70.00|24.00|50.00|44.00", "", "Party Total",
                                   "Grand Total||70.00|24.00|57.00|37.00"}))
        << text(shownRows(j, Q("PARTY")));
    // Re-dyeing goods: nobody has any, yet the listing ignores the choice: three bare party totals.
    j.redyeing()->setChecked(true);
    EXPECT_EQ(view(j, "PARTY"), T({"Party Total", "", "Party Total", "", "Party Total", "Grand Total"})) << text(shownRows(j, Q("PARTY")));
    j.redyeing()->setChecked(false);
    // A summary of nothing but a row of zeros: its headings and a total line only.
    for (PlainStock k : {PlainStock::Grey, PlainStock::Job}) {
        PlainStockSummary s(k);
        s.show();
        june(s);
        // view() still succeeds here and writes a report, unlike the case of no rows at all, which
        // ends in the empty message.
        EXPECT_EQ(byParty(s, 9), T({"Total"}));
    }
    // Grey: Zaveri has no block; the job receipt books (PJR) are grey inward books too.
    PlainStockSummaryAll g(PlainStock::Grey);
    g.show();
    june(g);
    // The job receipts add to the grey ones: opening 70 + 100 = 170, in 20 + 20 = 40, and 4 of
    // Rayon. Job challans do not count on this side, so out stays 50 and the balance is 170 + 44 -
    // 50 = 164.
    EXPECT_EQ(view(g, "PARTY"), T({"Shah|Cotton|170.00|40.00|50.00|160.00", "|Rayon||4.00||4.00", "Party Total||170.00|44.00|50.00|164.00",
                                   "Grand Total||170.00|44.00|50.00|164.00"}))
        << text(shownRows(g, Q("PARTY")));
}

TEST_F(PlainStockReports, ARefusedReadLosesNothing)
{
    greyFixture();
    jobFixture();
    PlainStockSummary s(PlainStock::Job);
    s.show();
    june(s);
    s.qualityList()->setSeleval(7);
    PlainStockLedger l(PlainStock::Grey);
    l.show();
    june(l);
    l.partyList()->setSeleval(5);
    l.qualityList()->setSeleval(7);
    // Renaming makes the queries fail while keeping the rows, so the same data is there for the
    // second try. The job summary reads topenl and the grey ledger reads tgdrl, so each view meets
    // one missing table.
    ok(Q("RENAME TABLE topenl TO topenl_gone"));
    ok(Q("RENAME TABLE tgdrl TO tgdrl_gone"));
    responder.clear();
    // Both results are only stored here, and the tables get their names back before anything is
    // checked. An ASSERT that fails leaves the test at once, and the tables would then stay
    // renamed for the tests that follow.
    const bool summary = s.view(), led = l.view();
    ok(Q("RENAME TABLE topenl_gone TO topenl"));
    ok(Q("RENAME TABLE tgdrl_gone TO tgdrl"));
    EXPECT_FALSE(summary);
    EXPECT_FALSE(led);
    // One message for each refused view, in the order of the calls: the summary's first, then the
    // ledger's. Each must name its missing table.
    ASSERT_EQ(responder.shown().size(), 2);
    EXPECT_EQ(responder.shown()[0].title, msg::kServerError);
    EXPECT_TRUE(responder.shown()[0].text.contains(Q("topenl"))) << responder.shown()[0].text.toStdString();
    EXPECT_TRUE(responder.shown()[1].text.contains(Q("tgdrl"))) << responder.shown()[1].text.toStdString();
    EXPECT_TRUE(folder.written().isEmpty());
    EXPECT_TRUE(s.view()) << "runs again once the table is back";
}

TEST_F(PlainStockReports, EveryReportAsPdf)
{
    greyFixture();
    jobFixture();
    // Turns the one workbook just written into a PDF and returns what can be read from it. On any
    // other number of .xls files, or a failed conversion, it returns early with the reason in
    // error, which the caller prints.
    auto pdfOf = [this](const char* shot) {
        zavtest::PdfFacts f;
        const QStringList files = folder.written().filter(QRegularExpression(Q("\\.xls$")));
        if (files.size() != 1) {
            f.error = Q("workbooks written: ") + files.join(u',');
            return f;
        }
        const QString workbook = QDir(folder.path()).filePath(Q("excel/") + files.first());
        // The folder and the PDF in it are removed when the lambda returns, so the first page has
        // to be kept and the text read before that.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(Q("wb.pdf"));
        const QString opened = report::openedFile(workbook);
        // Takes the copy named by openedFile if there is one on disk, otherwise the workbook
        // itself.
        if (!xlConvertToPdf(QFileInfo::exists(opened) ? opened : workbook, pdf, &f.error)) return f;
        zavtest::keepFirstPage(pdf, QLatin1String(shot));
        return zavtest::readPdf(pdf);
    };
    auto check = [&](ReportScreen& s, const char* shot, std::initializer_list<const char*> words) {
        SCOPED_TRACE(shot);
        // pdfOf expects exactly one workbook, so the one of the previous report must go first. An
        // ASSERT in this lambda leaves only the lambda, and the remaining reports are still tried;
        // the trace tells which one failed.
        folder.clear();
        june(s);
        ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
        const zavtest::PdfFacts f = pdfOf(shot);
        ASSERT_TRUE(f.ok) << f.error.toStdString();
        EXPECT_EQ(f.pages, 1);
        EXPECT_FALSE(f.landscape);
        for (const char* w : words) EXPECT_TRUE(zavtest::wordsInOrder(f.text, Q(w))) << w << "\n" << f.text.toStdString();
    };
    for (PlainStock k : {PlainStock::Grey, PlainStock::Job}) {
        const bool grey = k == PlainStock::Grey;
        PlainStockSummary s(k);
        s.show();
        // No box is ticked here because a new summary starts out quality-wise; the list alone
        // decides the report.
        s.qualityList()->setSeleval(7);
        check(s, grey ? "stkgreysummary" : "stkjobsummary",
              {grey ? "Grey Stock Summary for Quality : Cotton" : "Job Work Stock Summary for Quality : Cotton", "FROM: 01/06/2024 UPTO: 30/06/2024",
               "PARTY", "Shah", "Total"});
        PlainStockSummaryAll a(k);
        a.show();
        check(a, grey ? "stkgreysummaryall" : "stkjobsummaryall",
              {grey ? "Grey Stock Summary Party Wise All Quality" : "Job Work Stock Summary Party Wise All Quality", "Shah", "Party Total", "Grand Total"});
        PlainStockLedger l(k);
        l.show();
        l.partyList()->setSeleval(5);
        l.qualityList()->setSeleval(7);
        check(l, grey ? "stkgreylgr" : "stkjoblgr",
              {grey ? "Grey Stock Ledger Quality : Cotton" : "Job Work Stock Ledger Quality : Cotton", "Party: Shah", "FROM: 01/06/2024", "Op.Stock", "Total"});
    }
}

// The six screens, for the screenshot script (nothing without ZAV_SCREENSHOT_DIR).
TEST_F(PlainStockReports, Pictures)
{
    // No fixture is loaded, no range set and no report run, so the pictures show the screens as
    // they open.
    for (PlainStock k : {PlainStock::Grey, PlainStock::Job}) {
        const char* p = k == PlainStock::Grey ? "grey" : "job";
        PlainStockSummary s(k);
        zavtest::shot(&s, (QStringLiteral("stk%1summary.png").arg(QLatin1String(p))).toUtf8().constData());
        PlainStockSummaryAll a(k);
        zavtest::shot(&a, (QStringLiteral("stk%1summaryall.png").arg(QLatin1String(p))).toUtf8().constData());
        PlainStockLedger l(k);
        zavtest::shot(&l, (QStringLiteral("stk%1lgr.png").arg(QLatin1String(p))).toUtf8().constData());
    }
}
