// The L.R. reports menu and the two service-tax registers on the real server, checked by hand.
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "invrscreens.h"
#include "lbl.h"
#include "registry.h"
#include "reportcells.h"
#include "rptlr.h"
#include "rptsalestpt.h"
#include "rptpartywise.h"
#include "sqltext.h"
#include "sysdb.h"
#include "schedules.h"
#include "screens.h"
#include "screenshot.h"
#include "testdb.h"
#include "txt.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QTimer>
#include <optional>

namespace {

// Plain ASCII literals go through Latin-1, so each byte becomes one character and the result can
// be compared directly with cell texts and message texts.
QString Q(const char* s) { return QString::fromLatin1(s); }
// Joins cells with a bar and lines with a newline for the failure messages, so a wrong row count
// shows the whole table instead of just two numbers.
std::string rows(const QVector<QStringList>& r)
{
    // Rows go in unrounded, unlike those passed through shown(), so a failure message shows the
    // digits the report really holds.
    QStringList out;
    for (const QStringList& l : r) out << l.join(u'|');
    return out.join(u'\n').toStdString();
}
// Number cells with two decimals, as the reader sees them; trailing empty cells dropped.
QStringList shown(QStringList l)
{
    // Only a cell that parses as a number and contains a point is rounded. "1000.0" becomes
    // "1000.00", while a bale count such as "5", a date or a bill number stays as the report wrote
    // it. Empty cells inside the line are kept, because the expected lists rely on column
    // positions.
    for (QString& c : l) {
        bool isNum = false;
        c.toDouble(&isNum);
        if (isNum && c.contains(u'.')) c = Decimal::fromString(c).toString(2);
    }
    while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
}
// Looks for an exact match among all cells of the last run. It serves for titles and captions,
// which stand outside the table rows that body() is asked for, so blanks at either end of the text
// count too.
bool hasCell(const ReportScreen& s, const QString& text)
{
    for (const ReportCell& c : s.lastCells())
        if (c.celldata == text) return true;
    return false;
}

// The vouchers of the fixtures are laid around this month: some dates fall inside it and others,
// such as 1990-01-01 or 1 August, fall outside on purpose.
void june(ReportScreen& s) { s.dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 30)); }

// Fixture for the L.R. menu and its two tax registers. Each test starts from the same few grey and
// consumables vouchers, so the expected totals can be worked out from the INSERT statements in
// SetUp. A row added there changes the figures of several tests at once.
class LrMenuReports : public DbTest {
protected:
    // The base class goes first, since the statements below need its database. Screens and
    // settings are then reset and filled again, so nothing registered or set by an earlier test
    // can steer the menu or the reports.
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        clearScreens();
        registerInvReportScreens();
        clearSettings();
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        ctx().compname = Q("RAJ SILK MILLS");
        // The tables are emptied before filling, because the tests compare complete row lists and
        // totals and a leftover voucher in June would show up in them.
        for (const char* t : {"tpurh", "tpurl", "toprh", "toprl", "mtpt", "mbook", "mprd", "mgrp"}) ok(QStringLiteral("DELETE FROM ") + Q(t));
        // VRL has the service tax rate 12.36 with cesses of 2 and 1, ANAND a round 10 without
        // cess. The single tpurl line ties voucher 1 to POPLIN and so to GREY CLOTH; the other
        // vouchers have no line, which is why the group cell of L6 is empty.
        ok(Q("INSERT INTO mbook (id, name, book) VALUES (1, 'GREY PURCHASE', 'PUR'), (2, 'JOB RECEIVED', 'PJR'), (3, 'DEBIT NOTE', 'PCR');"
             "INSERT INTO mtpt (id, name, stx, ecess, hcess) VALUES (1, 'VRL LOGISTICS', 12.36, 2, 1), (2, 'ANAND ROADWAYS', 10, 0, 0), (3, 'IDLE TPT', 5, 0, 0);"
             "INSERT INTO mgrp (id, name) VALUES (1, 'GREY CLOTH'); INSERT INTO mprd (id, name, id_mgrp) VALUES (1, 'POPLIN', 1);"
             "INSERT INTO tpurl (euid, uid, id_mbook, id_mprd) VALUES (1, 1, 1, 1)"));
        // 1: paid in June, the hand case; 2: unpaid (pay date 1990-01-01), bill dated in June;
        // 3: "Ig. Stx"; 4: no transporter; 5: a debit note's book; 6: a grey voucher without freight.
        ok(Q("INSERT INTO tpurh (uid, id_mbook, slno, date, bn, bdate, id_mtpt, nobales, station, grno, grdt, tptbill, tptbndt, tptramt, tptdisc, "
             "tptbamt, tptpdt, stxyn, weightpcs) VALUES "
             "(1, 1, 5, '20240602', 'R1', '20240601', 1, 4, 'BHIWANDI', 'L1', '2024-06-01', 'TB1', '2024-06-03', 50, 100, 1000, '2024-06-10', 0, 120), "
             "(2, 1, 6, '20240603', 'R2', '20240601', 2, 1, 'ICHAL', 'L2', '2024-06-02', 'TB2', '2024-06-15', 0, 0, 5, '1990-01-01', 0, 10), "
             "(3, 1, 7, '20240604', 'R3', '20240601', 1, 1, 'X', 'L3', '2024-06-02', 'TB3', '2024-06-03', 0, 0, 500, '2024-06-11', 1, 0), "
             "(4, 1, 8, '20240604', 'R4', '20240601', 0, 1, 'X', 'L4', '2024-06-02', 'TB4', '2024-06-03', 0, 0, 500, '2024-06-11', 0, 0), "
             "(5, 3, 9, '20240604', 'R5', '20240601', 1, 1, 'X', 'L5', '2024-06-02', 'TB5', '2024-06-03', 0, 0, 500, '2024-06-11', 0, 0), "
             "(6, 1, 4, '20240601', 'R6', '20240601', 1, 1, 'X', 'L6', '2024-06-02', 'TB6', '2024-06-03', 0, 0, 0, '2024-06-12', 0, 0)"));
        // Consumables: one with freight (a job-received book), one without.
        ok(Q("INSERT INTO toprh (uid, id_mbook, slno, date, bn, bdate, id_mtpt, nobales, station, grno, grdt, tptbill, tptbndt, tptramt, tptdisc, "
             "tptbamt, tptpdt, stxyn, weightpcs) VALUES "
             "(1, 2, 1, '20240605', 'C1', '20240604', 1, 2, 'VAPI', 'CL1', '20240604', 'TB7', '2024-06-05', 0, 0, 4.05, '2024-06-20', 0, 5), "
             "(2, 2, 2, '20240606', 'C2', '20240604', 1, 2, 'VAPI', 'CL2', '20240604', 'TB8', '2024-06-05', 0, 0, 0, '2024-06-20', 0, 5)"));
    }
    void TearDown() override
    {
        // The screens are cleared before the base class tears down. A factory registered by a test
        // may hold references to that test's local variables, so it must not stay behind for the
        // next one.
        clearScreens();
        DbTest::TearDown();
    }
    zavtest::ReportFolder folder;
};

TEST_F(LrMenuReports, PaidUnpaidRegisterByHand)
{
    rptsrvtaxreg1 s;
    june(s);
    // The paid/unpaid register gets its cess rate from this box. It is taken on the tax, not on
    // the freight: 2 % of 111.24 is 2.22.
    s.cessBox()->setValue(QVariant::fromValue(Decimal(2)));
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    QVector<QStringList> r = body(s, Q("Pay. Date"));
    // Freight 1,000, discount 100, 12.36 %, cess 2 %: 900, 111.24, 2.22, 113.46. The grey voucher
    // without freight is listed, the consumables one without freight is not; Ig. Stx, no
    // transporter, PCR left out.
    ASSERT_EQ(r.size(), 4) << rows(r);
    // L6 comes before L1 although it was paid two days later, so the lines do not follow the pay
    // date. L6 was received on 1 June with serial number 4, L1 on 2 June with number 5.
    EXPECT_EQ(shown(r[0]).mid(0, 9), (QStringList{Q("12/06/24"), Q("L6"), Q("02/06/24"), Q("TB6"), Q("03/06/24"), Q("VRL LOGISTICS"), QString(), Q("1.00"), Q("X")}))
        << rows(r);
    EXPECT_EQ(shown(r[1]), (QStringList{Q("10/06/24"), Q("L1"), Q("01/06/24"), Q("TB1"), Q("03/06/24"), Q("VRL LOGISTICS"), Q("GREY CLOTH"), Q("4.00"),
                                        Q("BHIWANDI"), Q("1050.00"), Q("50.00"), Q("1000.00"), Q("100.00"), Q("900.00"), Q("111.24"), Q("2.22"),
                                        Q("113.46"), Q("R1"), Q("01/06/2024")}))
        << rows(r);
    EXPECT_EQ(r[2].value(1).toStdString(), "CL1");
    EXPECT_EQ(r[3].value(0).toStdString(), "Total");
    // The totals add up the rounded line values: 113.46 + 0.51 = 113.97. Summing the unrounded
    // 113.4648 and 0.5106 would give 113.98, so this cell guards the rounding of each line before
    // it is added.
    EXPECT_EQ(shown(r[3]).mid(9, 8), (QStringList{Q("1054.05"), Q("50.00"), Q("1004.05"), Q("100.00"), Q("904.05"), Q("111.74"), Q("2.23"), Q("113.97")}));

    // Unpaid: the pay date 1990-01-01 with the bill date in range, shown 01/01/90.
    s.basis()->button(2)->click();
    ASSERT_TRUE(s.view());
    r = body(s, Q("Pay. Date"));
    ASSERT_EQ(r.size(), 2) << rows(r);
    EXPECT_EQ(r[0].mid(0, 2), (QStringList{Q("01/01/90"), Q("L2")}));

    // Summary of the paid bills: freight above 0 on both tables, every transporter with a bill.
    s.basis()->button(1)->click();
    s.summaryTick()->setChecked(true);
    s.filterTick()->setChecked(true);
    // Transporter 2 has no paid bill, so a summary that obeyed the filter would come out empty.
    // Getting the VRL line below shows that the filter is ignored in this mode.
    s.transporterList()->setSeleval(2);   // the filter does not narrow the summary
    ASSERT_TRUE(s.view());
    r = body(s, Q("Transporter"));
    // VRL: 900 + 4.05, taxes 113.46 + 0.51 (0.50 and a cess of 0.01).
    ASSERT_EQ(r.size(), 2) << rows(r);
    EXPECT_EQ(shown(r[0]), (QStringList{Q("VRL LOGISTICS"), Q("904.05"), Q("113.97")})) << rows(r);
    EXPECT_EQ(shown(r[1]), (QStringList{Q("Total"), Q("904.05"), Q("113.97")})) << rows(r);
    EXPECT_TRUE(hasCell(s, Q("Servcie Tax Summary")));

    // The detailed run with the filter on the other transporter: nothing paid.
    s.summaryTick()->setChecked(false);
    // Earlier messages are dropped first, because the check below compares the whole list of
    // texts. The filter set for the summary is still ticked and now takes effect, so view() finds
    // no line and returns false.
    responder.clear();
    folder.clear();
    EXPECT_FALSE(s.view());
    EXPECT_EQ(responder.texts(), QStringList{Q("No Transaction !! ")});
}

TEST_F(LrMenuReports, TransporterWiseGroupsAndRoundsTheGrandTotal)
{
    rptsrvtaxreg s;
    june(s);
    // The pay date basis leaves out the unpaid voucher 2, whose 1990 pay date lies outside June.
    // The label is checked as well, since it has to follow the click on the button.
    s.basis()->button(2)->click();   // pay date
    EXPECT_EQ(s.basisLabel()->text().toStdString(), "Pay. Date Wise");
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    const QVector<QStringList> r = body(s, Q("Rec. Date"));
    QStringList got;
    for (const QStringList& l : r) got << shown(l).join(u'|');
    // VRL: 111.24 + 0.50 (4.05 x 12.36 %) = 111.74 tax, shown 112 in the grand total; its cesses
    // 2 % and 1 % of each tax.
    EXPECT_EQ(got, (QStringList{Q("VRL LOGISTICS"), Q("01/06/2024|TB6|03/06/2024|12/06/2024||L6|02/06/2024"),
                                Q("02/06/2024|TB1|03/06/2024|10/06/2024||L1|01/06/2024|120.00|900.00|111.24|2.22|1.11"),
                                Q("05/06/2024|TB7|05/06/2024|20/06/2024||CL1|04/06/2024|5.00|4.05|0.50|0.01|0.01"),
                                Q("06/06/2024|TB8|05/06/2024|20/06/2024||CL2|04/06/2024|5.00"), Q("Total||||||||904.05|111.74|2.23|1.12"),
                                Q("Grand Total||||||||904.05|112.00|2.00|1.00")}))
        << got.join(u'\n').toStdString();
    EXPECT_TRUE(hasCell(s, Q("Servcie Tax Register ( Pay Date Wise )")));
}

TEST_F(LrMenuReports, TransporterWiseTwoTransportersInNameOrder)
{
    // 40 July vouchers alternating between the two transporters, one date, the serial numbers
    // giving the order within each.
    ok(Q("INSERT INTO tpurh (uid, id_mbook, slno, date, bn, bdate, id_mtpt, grno, grdt, tptbill, tptbndt, tptbamt, tptpdt, stxyn) "
         "WITH d(n) AS (SELECT 0 UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5 "
         "UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9), "
         "s(n) AS (SELECT a.n + 10 * b.n FROM d a, d b WHERE b.n < 4) "
         "SELECT 100 + n, 1, n, '20240705', CONCAT('R', n), '20240705', 1 + n % 2, CONCAT('L', n), '2024-07-02', CONCAT('TB', n), '2024-07-03', "
         "100 + n % 7, '2024-07-10', 0 FROM s"));
    rptsrvtaxreg s;
    s.dateRange()->setRange(QDate(2024, 7, 1), QDate(2024, 7, 31));
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    const QVector<QStringList> r = body(s, Q("Rec. Date"));
    // ANAND ROADWAYS (odd numbers) before VRL LOGISTICS (even), each in serial order.
    QStringList want, got;
    Decimal bill[2];
    // Builds the expected first cells in report order while adding up the freight. Pass 0 starts
    // at n = 1 and takes the odd numbers, pass 1 starts at 0. That gives 2057 for ANAND and 2058
    // for VRL.
    for (int t = 0; t < 2; ++t) {
        want << (t == 0 ? Q("ANAND ROADWAYS") : Q("VRL LOGISTICS"));
        for (int n = 1 - t; n < 40; n += 2) {
            want << QStringLiteral("TB%1").arg(n);
            bill[t] += Decimal(100 + n % 7);
        }
        want << Q("Total");
        // A blank line separates two transporters; none is expected between the last total and the
        // grand total.
        if (t == 0) want << QString();
    }
    want << Q("Grand Total");
    // A voucher's line by its bill number; a heading, total or blank line by its first cell.
    for (const QStringList& l : r) got << (l.value(1).isEmpty() ? l.value(0) : l.value(1));
    // This has to be a fatal check: the indexes below are only valid when the list has exactly the
    // expected 46 lines.
    ASSERT_EQ(got, want);
    // These are line counts, not indexes, hence the - 1 below. Heading, 20 vouchers and total make
    // 22; a blank line, heading, 20 vouchers and total bring it to 45.
    const qsizetype anandTotal = 1 + 20 + 1, vrlTotal = anandTotal + 1 + 1 + 20 + 1;
    EXPECT_EQ(n2(r[anandTotal - 1].value(8)), bill[0].toString(2));
    // 10 % of 2057 is 205.70. Taxes rounded to whole units line by line, such as 10.10 to 10,
    // would add up to a different figure.
    EXPECT_EQ(n2(r[anandTotal - 1].value(9)), (bill[0] / Decimal(10)).toString(2));   // 10 %, no rounding per line
    EXPECT_EQ(n2(r[vrlTotal - 1].value(8)), bill[1].toString(2));
    EXPECT_EQ(n2(r.last().value(8)), (bill[0] + bill[1]).toString(2));
}

TEST_F(LrMenuReports, TransporterWiseDatesOfConsecutiveLines)
{
    // Consumables of one transporter: an L.R. date, the same again, none, the first line's; the
    // dates of the lines read against the lines before them.
    ok(Q("INSERT INTO toprh (uid, id_mbook, slno, date, bn, bdate, id_mtpt, nobales, station, grno, grdt, tptbill, tptbndt, tptramt, tptdisc, "
         "tptbamt, tptpdt, stxyn, weightpcs) VALUES "
         "(3, 2, 3, '20240607', 'C3', '20240604', 1, 2, 'VAPI', 'CL3', '', 'TB9', '2024-06-05', 0, 0, 10, '2024-06-21', 0, 5), "
         "(4, 2, 4, '20240607', 'C4', '20240604', 1, 2, 'VAPI', 'CL4', '20240602', 'TB10', NULL, 0, 0, 10, '2024-06-21', 0, 5)"));
    // TB9 has no L.R. date and TB10 no bill date, each after a line that has one. The missing date
    // must print as an empty cell and not repeat the value of the line above.
    rptsrvtaxreg s;
    june(s);
    s.basis()->button(2)->click();   // pay date
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    QStringList got;
    // Voucher lines are picked by their bill numbers, which start with T; headings and totals have
    // an empty second cell. Cell 6 is the L.R. date, the one that varies together with the bill
    // date in cell 2.
    for (const QStringList& l : body(s, Q("Rec. Date")))
        if (l.value(1).startsWith(u'T')) got << QStringList{l.value(0), l.value(1), l.value(2), l.value(3), l.value(6)}.join(u'|');
    EXPECT_EQ(got, (QStringList{Q("01/06/2024|TB6|03/06/2024|12/06/2024|02/06/2024"), Q("02/06/2024|TB1|03/06/2024|10/06/2024|01/06/2024"),
                                Q("05/06/2024|TB7|05/06/2024|20/06/2024|04/06/2024"), Q("06/06/2024|TB8|05/06/2024|20/06/2024|04/06/2024"),
                                Q("07/06/2024|TB9|05/06/2024|21/06/2024|"), Q("07/06/2024|TB10||21/06/2024|02/06/2024")}))
        << got.join(u'\n').toStdString();
}

TEST_F(LrMenuReports, MenuTargets)
{
    // The menu is built before COSTCENTER is set, so the test expects the setting to be honoured
    // when a button is pressed.
    rptlr m;
    setSetting(Q("COSTCENTER"), SettingValue::yesNo(true));
    // The process house's own party-wise report, closed as soon as it opens.
    QString opened;
    registerScreen(Q("forms\\invr\\rpt_cost_lrpartywise"), [&opened] {
        auto d = std::make_unique<QDialog>();
        opened = Q("rpt_cost_lrpartywise");
        // The zero timer fires once the dialog's event loop runs and closes it, otherwise a modal
        // dialog would wait for a user and the test would hang. The dialog is the timer's context,
        // so nothing fires if it is destroyed first.
        QTimer::singleShot(0, d.get(), &QDialog::accept);
        return std::unique_ptr<QDialog>(std::move(d));
    });
    m.press(3);   // "Party Wise L.R. Register"
    EXPECT_EQ(opened, Q("rpt_cost_lrpartywise")) << responder.texts().join(u'|').toStdString();
    for (int i : {4, 5, 6, 8, 9}) {
        responder.clear();
        EXPECT_FALSE(m.press(i));
        EXPECT_TRUE(responder.sawText(Q("is not part of this system"))) << i << responder.texts().join(u'|').toStdString();
    }
    setSetting(Q("COSTCENTER"), SettingValue::yesNo(false));
    responder.clear();
    // With the setting off, the message has to name the screen that was looked up, which shows the
    // target chosen for button 6.
    EXPECT_FALSE(m.press(6));
    EXPECT_TRUE(responder.sawText(Q("rptlr_sorvel")));
    zavtest::shot(&m, "rptlr.png");
}


// ---- the transport reports ----

class TransportReports : public DbTest {
protected:
    static void SetUpTestSuite()
    {
        // The base suite comes first because it provides the connection and the company database.
        // CREATE TABLE ... LIKE then copies the structure without rows, so the second firm has the
        // same columns as ours.
        DbTest::SetUpTestSuite();
        s_b = zavtest::uniqueDbName(Q("tptb"));
        s_sys = zavtest::uniqueDbName(Q("tptsys"));
        Connection* c = Connection::get(ctx().compcn);
        ASSERT_EQ(c->exec(QStringLiteral("CREATE DATABASE %1; CREATE DATABASE %2").arg(sqlIdent(s_b), sqlIdent(s_sys))), 1);
        QStringList copy;
        for (const char* t : {"tslsh", "topenh", "tshih", "mtpt", "mas"})
            copy << QStringLiteral("CREATE TABLE %1.%2 LIKE %3.%2").arg(sqlIdent(s_b), Q(t), sqlIdent(ctx().compdatabase));
        ASSERT_EQ(c->exec(copy.join(u';')), 1);
    }
    static void TearDownTestSuite()
    {
        // The databases are dropped while the connection still exists, before the base class ends
        // it. IF EXISTS covers a setup that stopped halfway, and the result is ignored because
        // nothing depends on it any more.
        if (Connection* c = Connection::get(ctx().compcn))
            (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1; DROP DATABASE IF EXISTS %2").arg(sqlIdent(s_b), sqlIdent(s_sys)));
        DbTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        clearScreens();
        registerInvReportScreens();
        clearSettings();
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        ctx().compname = Q("RAJ SILK MILLS");
        // The second firm's tables last for the whole suite, so its rows are cleared before each
        // test along with our own.
        for (const QString& db : {ctx().compdatabase, s_b})
            ok(QStringLiteral("DELETE FROM %1.tslsh; DELETE FROM %1.topenh; DELETE FROM %1.tshih; DELETE FROM %1.mtpt; DELETE FROM %1.mas").arg(sqlIdent(db)));
        ok(Q("DELETE FROM msch; INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1)"));
        // The slips cover one case each: L9 and L2 are ordinary, L1 has no bales, LX has no
        // transporter, LI goes with a transporter not marked as included, and LL lies in August.
        ok(Q("INSERT INTO mtpt (id, name, isincdisp) VALUES (1, 'VRL LOGISTICS', 1), (2, 'ANAND ROADWAYS', 1), (3, 'IDLE TPT', 0);"
             "INSERT INTO mas (id, name, add1, city, id_msch) VALUES (1, 'ANIL SAREES', 'RING ROAD', 'SURAT', 1), (2, 'BINA', '', 'VAPI', 1);"
             "INSERT INTO tslsh (uid, date, id_mtpt, id_mas, nobales, grno, grdt, station, bn) VALUES "
             "(1, '20240610', 1, 1, 5, 'L9', '2024-06-11', 'DELHI', 'S1'), (2, '20240611', 2, 2, 3, 'L2', '2024-06-11', 'PUNE', 'S2'), "
             "(3, '20240612', 1, 1, 0, 'L1', '2024-06-11', 'AGRA', 'S3'), (4, '20240612', 0, 1, 7, 'LX', '2024-06-12', 'X', 'S4'), "
             "(5, '20240612', 3, 1, 2, 'LI', '2024-06-12', 'X', 'S5'), (6, '20240801', 1, 1, 9, 'LL', '2024-08-01', 'X', 'S6')"));
        // The second firm's ids differ: its VRL is 7, its ANIL SAREES 5.
        ok(QStringLiteral("INSERT INTO %1.mtpt (id, name, isincdisp) VALUES (7, 'VRL LOGISTICS', 1), (1, 'OTHER TPT', 1);"
                          "INSERT INTO %1.mas (id, name, city) VALUES (5, 'ANIL SAREES', 'SURAT');"
                          "INSERT INTO %1.tslsh (uid, date, id_mtpt, id_mas, nobales, grno, grdt, station, bn) VALUES "
                          "(1, '20240615', 7, 5, 4, 'B1', '2024-06-10', 'KOTA', 'B-1'), (2, '20240615', 1, 5, 8, 'B2', '2024-06-10', 'KOTA', 'B-2')")
               .arg(sqlIdent(s_b)));
        // The schedule lists are rebuilt after msch and mas have been filled, since lists made
        // earlier could not contain these rows.
        rebuildScheduleLists();
        system.emplace(s_sys);
        QString why;
        // The system database must have its tables before firms() writes to mixrpt, so this call
        // has to stay ahead of the next line.
        ASSERT_TRUE(ensureSystemDatabase(ctx().softcon, &why)) << why.toStdString();
        firms({ctx().compdatabase, s_b});
    }
    void TearDown() override
    {
        // Releases the system database before the base class tears down, the reverse of the order
        // in SetUp.
        system.reset();
        clearScreens();
        DbTest::TearDown();
    }
    // Replaces the list of firms read by a Mix Firm run. Codes are numbered by position, so the
    // second entry is always F2, which the missing database test looks for. A failed ASSERT here
    // only leaves this helper; the calling test goes on.
    void firms(const QStringList& dbs)
    {
        QStringList rows;
        for (int i = 0; i < dbs.size(); ++i)
            rows << QStringLiteral("(%1, %2, %3, %1)").arg(QString::number(i + 1), sqlq(QStringLiteral("F") + QString::number(i + 1)), sqlq(dbs[i]));
        QString sql = QStringLiteral("DELETE FROM mixrpt");
        // An INSERT without any row would be invalid SQL, so an empty list just clears the table.
        if (!rows.isEmpty()) sql += QStringLiteral("; INSERT INTO mixrpt (id, fcode, compdb, compcode) VALUES ") + rows.join(u',');
        ASSERT_EQ(Connection::get(ctx().softcon)->exec(sql), 1);
    }
    static QStringList lines(const ReportScreen& s, const char* heading)
    {
        QStringList out;
        for (const QStringList& l : body(s, Q(heading))) out << shown(l).join(u'|');
        return out;
    }
    static QString s_b, s_sys;
    // Optional so that it can be created after the base SetUp and released before the base
    // TearDown, instead of living as long as the fixture object.
    std::optional<zavtest::SystemDatabase> system;
    zavtest::ReportFolder folder;
};
QString TransportReports::s_b, TransportReports::s_sys;

TEST_F(TransportReports, BalesPerTransporterAndMixFirm)
{
    rptsalestptwise s;
    june(s);
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    // The total of 10 is 3 + 2 + 5. The 7 bales without a transporter and the 9 of August are left
    // out.
    EXPECT_EQ(lines(s, "Transport"), (QStringList{Q("ANAND ROADWAYS|3.00"), Q("IDLE TPT|2.00"), Q("VRL LOGISTICS|5.00"), Q("Grand Total|10.00")}));
    s.onlyIncluded()->setChecked(true);
    ASSERT_TRUE(s.view());
    EXPECT_EQ(lines(s, "Transport"), (QStringList{Q("ANAND ROADWAYS|3.00"), Q("VRL LOGISTICS|5.00"), Q("Grand Total|8.00")}));
    // Mix Firm: the second firm's VRL (its id 7) joins by name; its OTHER TPT is no transporter of ours.
    s.mixFirm()->setChecked(true);
    ASSERT_TRUE(s.view());
    // VRL now has 5 + 4 = 9. The 8 bales of OTHER TPT are in neither a line nor the grand total.
    EXPECT_EQ(lines(s, "Transport"), (QStringList{Q("ANAND ROADWAYS|3.00"), Q("VRL LOGISTICS|9.00"), Q("Grand Total|12.00")}));
    // The own database counts only when listed; one day: "AS ON DATE : ".
    firms({s_b});
    rptsalestptwise t;
    t.mixFirm()->setChecked(true);
    t.dateRange()->setRange(QDate(2024, 6, 15), QDate(2024, 6, 15));
    ASSERT_TRUE(t.view());
    // OTHER TPT sent 8 bales on the same day and is still left out, so the match against our
    // transporters also applies when our own database is not in the list.
    EXPECT_EQ(lines(t, "Transport"), (QStringList{Q("VRL LOGISTICS|4.00"), Q("Grand Total|4.00")}));
    EXPECT_TRUE(hasCell(t, Q("AS ON DATE : 15/06/2024")));
    // An empty list finds nothing.
    firms({});
    rptsalestptwise e;
    e.mixFirm()->setChecked(true);
    june(e);
    // With no firm listed the run must not fall back on our own June despatches.
    EXPECT_FALSE(e.view());
    EXPECT_TRUE(responder.sawText(Q("No Transaction !!")));
}

TEST_F(TransportReports, LrListByDateAndNumber)
{
    rptsalestptmaswiselist s;
    june(s);
    s.transporters()->setSeleval(1);
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    // By L.R. date, then number; zero bales show "0".
    EXPECT_EQ(lines(s, "Station"), (QStringList{Q("AGRA|L1|11/06/2024|0|S3"), Q("DELHI|L9|11/06/2024|5|S1"), Q("Grand Total|||5.00")}));
    EXPECT_TRUE(hasCell(s, Q("Tpt:VRL LOGISTICS, From :01/06/2024 Upto 30/06/2024 "))) << "no party: one blank ends the line";
    s.mixFirm()->setChecked(true);
    s.partyWise()->setChecked(true);
    // Party 1 is ANIL SAREES, who has id 5 in the second firm. The line B1 appears, so the party
    // is matched across firms by name, and the title takes the address from our own record.
    s.parties()->setSeleval(1);
    ASSERT_TRUE(s.view());
    EXPECT_EQ(lines(s, "Station"),
              (QStringList{Q("KOTA|B1|10/06/2024|4|B-1"), Q("AGRA|L1|11/06/2024|0|S3"), Q("DELHI|L9|11/06/2024|5|S1"), Q("Grand Total|||9.00")}));
    EXPECT_TRUE(hasCell(s, Q("Tpt:VRL LOGISTICS, From :01/06/2024 Upto 30/06/2024 ANIL SAREES,RING ROAD,SURAT")));
}

TEST_F(TransportReports, MissingFirmDatabaseStopsTheRun)
{
    // The first firm is readable and has June despatches, yet no cells may remain: a total lacking
    // one firm would look complete. The message carries the firm code F2, so the user can tell
    // which entry of the list failed.
    firms({ctx().compdatabase, Q("zav_no_such_firm_db")});
    rptsalestptwise s;
    june(s);
    s.mixFirm()->setChecked(true);
    folder.clear();
    EXPECT_FALSE(s.view());
    // A fatal check, because last() on an empty list is not allowed.
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().title.toStdString(), "Server Error");
    EXPECT_TRUE(responder.sawText(Q("F2"))) << responder.texts().join(u'|').toStdString();
    EXPECT_TRUE(s.lastCells().empty());
}

TEST_F(TransportReports, MenuKeepsTheBranchHandOver)
{
    // The branch choice has to be in the context before the menu is built, as the menu takes it
    // over at that point and hands it on to each report.
    ctx().rpt_branchwise = 1;
    ctx().rpt_branchcode = 4;
    rptsalestptlist m;
    EXPECT_EQ(m.options().buttons.size(), 3) << "no unit-wise report without SALCHTOUNIT";
    // Whatever an earlier report left, each report starts from the menu's own branch choice.
    ctx().rpt_branchwise = 2;
    ctx().rpt_branchcode = -99;
    int seenWise = 0;
    qlonglong seenCode = 0;
    // The factory records what the context holds at the moment the report is made. It returns no
    // dialog, so nothing opens, and the result of press(1) is of no interest.
    registerScreen(Q("forms\\invr\\rptsalestptwise"), [&]() -> std::unique_ptr<QDialog> {
        seenWise = ctx().rpt_branchwise;
        seenCode = ctx().rpt_branchcode;
        return nullptr;
    });
    (void)m.press(1);
    EXPECT_EQ(seenWise, 1);
    EXPECT_EQ(seenCode, 4);
    responder.clear();
    EXPECT_FALSE(m.press(2));
    EXPECT_TRUE(responder.sawText(Q("is not part of this system")));
}


// ---- the party-wise L.R. and G.D. reports ----

class PartyWise : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        clearScreens();
        registerInvReportScreens();
        clearSettings();
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        ctx().compname = Q("RAJ SILK MILLS");
        for (const char* t : {"tpurh", "tpurl", "tgdil", "tgdih", "mprd", "mbook", "mas", "mgrp"}) ok(QStringLiteral("DELETE FROM ") + Q(t));
        ok(Q("INSERT INTO mbook (id, name, book, bktype, finpur) VALUES (1, 'GREY', 'PUR', 1, 0), (2, 'FINISHED', 'PUR', 1, 1), (3, 'GD', 'PGD', 0, 0);"
             "INSERT INTO mprd (id, name) VALUES (1, 'POPLIN'), (2, 'GREY 60'); INSERT INTO mas (id, name, city) VALUES (1, 'ANIL SAREES', 'SURAT');"
             "INSERT INTO tpurh (uid, id_mbook, date, bn, bdate, grno, nobales) VALUES (1, 1, '20240604', 'R1', '20240601', 'L1', 2), (2, 2, '20240604', 'F1', '20240601', 'L9', 1);"
             // 11 due (6 of 10 taken), 12 despatched, 13 without its quality row, 14 no pieces, 15 a finished-goods book.
             "INSERT INTO tpurl (euid, uid, id_mbook, date, id_mas2, id_mgrp, id_mprd, id_mprdg, baleno, pcs, pcsr, meter) VALUES "
             "(11, 1, 1, '20240605', 1, 0, 1, 2, 'B1', 10, 6, 1000), (12, 1, 1, '20240606', 1, 0, 1, 2, 'B2', 10, 10, 500), "
             "(13, 1, 1, '20240607', 1, 0, 9, 9, 'B3', 5, 0, 10), (14, 1, 1, '20240608', 1, 0, 1, 1, 'B4', 0, 0, 50), "
             "(15, 2, 2, '20240605', 1, 0, 1, 1, 'B5', 3, 0, 30);"
             "INSERT INTO tgdih (uid, slno, date, bn, bdate, nobales, id_mas) VALUES (1, 42, '20240610', '  ', '19900101', 1, 1), "
             "(2, 43, '20240611', 'LOT7', '20240612', 1, 1);"
             "INSERT INTO tgdil (euid, uid, id_mbook, date, id_mgrp, id_mprd, baleno, pcs, meter, uid_recuid) VALUES "
             "(21, 1, 3, '20240610', 0, 1, 'G1', 4, 400, 12), (22, 2, 3, '20240611', 0, 1, 'G2', 6, 600, 12)"));
    }
    void TearDown() override
    {
        clearScreens();
        DbTest::TearDown();
    }
    static QStringList lines(const ReportScreen& s, const char* heading)
    {
        QStringList out;
        for (const QStringList& l : body(s, Q(heading))) out << shown(l).join(u'|');
        return out;
    }
    zavtest::ReportFolder folder;
};

TEST_F(PartyWise, ReceivedLinesByStatus)
{
    rptlrpartywise s;
    june(s);
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(lines(s, "Rec. Date"), (QStringList{Q("05/06/24|R1|01/06/2024|L1|2.00|B1|POPLIN|10.00|1000.00"), Q("Total|||||||10.00|1000.00")}));
    EXPECT_TRUE(hasCell(s, Q("L.R. Register Due To Dispatch")));
    EXPECT_TRUE(hasCell(s, Q(" From : 01/06/2024  Upto : 30/06/2024"))) << "no party: one blank first";
    // Despatched, with the cut and the first G.D. (lowest line id) of each line.
    s.status()->button(2)->click();
    s.cutTick()->setChecked(true);
    ASSERT_TRUE(s.view());
    EXPECT_EQ(lines(s, "Rec. Date"), (QStringList{Q("06/06/24|R1|01/06/2024|L1|2.00|B2|POPLIN|10.00|500.00|50.00|42.00|10/06/24"),
                                                  Q("08/06/24|R1|01/06/2024|L1|2.00|B4|POPLIN||50.00"), Q("Total|||||||10.00|550.00")}));
    // The summary groups every line by its grey quality; no pieces, no cut.
    s.status()->button(3)->click();
    s.summaryTick()->setChecked(true);
    s.partyTick()->setChecked(true);
    s.parties()->setSeleval(1);
    ASSERT_TRUE(s.view());
    EXPECT_EQ(lines(s, "Quality"), (QStringList{Q("GREY 60|20.00|75.00|1500.00"), Q("POPLIN|||50.00"), Q("Total|20.00||1550.00")}));
    EXPECT_TRUE(hasCell(s, Q("ANIL SAREES From : 01/06/2024  Upto : 30/06/2024")));
}

TEST_F(PartyWise, DespatchedLinesByLotNumber)
{
    rptgdpartywise s;
    june(s);
    // A lot number of blanks is still due; the 1990 lot date shows empty.
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    // The serial number is padded to five characters and the blank lot number is printed as
    // stored, so the spaces in the expected text matter.
    EXPECT_EQ(lines(s, "G.D. Date"), (QStringList{Q("10/06/24|   42||  |1.00|G1|POPLIN|4.00|400.00"), Q("Total|||||||4.00|400.00")}));
    EXPECT_TRUE(hasCell(s, Q("G.D. Register Due For Lot No.")));
    s.status()->button(3)->click();
    ASSERT_TRUE(s.view());
    EXPECT_EQ(lines(s, "G.D. Date"), (QStringList{Q("10/06/24|   42||  |1.00|G1|POPLIN|4.00|400.00|R1|04/06/24"),
                                                  Q("11/06/24|   43|12/06/2024|LOT7|1.00|G2|POPLIN|6.00|600.00|R1|04/06/24"),
                                                  Q("Total|||||||10.00|1000.00")}));
    // Nothing in the period.
    s.dateRange()->setRange(QDate(2024, 7, 1), QDate(2024, 7, 31));
    responder.clear();
    EXPECT_FALSE(s.view());
    EXPECT_EQ(responder.texts(), QStringList{Q("No Transaction !! ")});

    rptgd m;
    // None of the four targets is registered, so each press has to report that and return false.
    // The messages are cleared on every pass so that an earlier one cannot satisfy the check.
    for (int i : {1, 2, 3, 4}) {
        responder.clear();
        EXPECT_FALSE(m.press(i));
        EXPECT_TRUE(responder.sawText(Q("is not part of this system"))) << i;
    }
}

} // namespace
