// The dispatch reports: the chart-wise packing-slip report, the transport bale summary over the
// company and over the firm list, and the three layouts of the stamp master list.
#include "connection.h"
#include "reportcells.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "firmlist.h"
#include "handover.h"
#include "invrscreens.h"
#include "resultset.h"
#include "rptmasterstamp.h"
#include "rptpackingslipchtana.h"
#include "rpttptbaletot.h"
#include "screens.h"
#include "sqltext.h"
#include "sysdb.h"
#include "testdb.h"
#include "txt.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <map>
#include <optional>

namespace {

// Base of the suites below. It keeps the folder whose written() list lets a test show that a
// refused report left no workbook behind.
class ReportFixture : public DbTest {
protected:
    // The tables are emptied before each test, so the tests can insert rows with fixed ids such as
    // 1 and 2 without meeting rows of an earlier test. A derived SetUp has to call this first and
    // insert its own rows afterwards, or they would be deleted again.
    void SetUp() override
    {
        DbTest::SetUp();
        // A failed ASSERT returns from this function alone, so the deletes below are skipped; a
        // derived SetUp that called it still runs on, and GoogleTest then leaves out the test
        // body.
        ASSERT_TRUE(folder.ready());
        for (const char* t : {"topenh", "topenl", "tshih", "tshil", "mprd", "mpack", "mchart", "mtpt", "mstamp", "mas", "magt", "mbook"})
            ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }
    QStringList written() const { return folder.written(); }
    // Call this just before a view() that is expected to fail. Without it, workbooks from the
    // earlier successful views of the same test would still be in written().
    void clearWritten() { folder.clear(); }
    zavtest::ReportFolder folder;
};

// ---- chart-wise packing-slip report ----

using ChartWise = ReportFixture;

// The suite is an alias of ReportFixture, so it adds no rows of its own. One screen is reused
// through the whole test, and each stage depends on the ticks and selections left by the stage
// before it.
TEST_F(ChartWise, BalesByNumberTotalsAndHeadings)
{
    ok(QStringLiteral("INSERT INTO mchart (id, name) VALUES (1, ' RED '), (2, 'BLUE'); INSERT INTO mprd (id, name) VALUES (1, 'SAREE'), (2, 'DHOTI');"
                      "INSERT INTO mpack (id, name) VALUES (1, 'BOX'), (2, 'BALE');"
                      "INSERT INTO topenh (uid, date) VALUES (1, '20240410'), (2, '20240402');"
                      // Header 1: bales 10, 2, A5 of RED; one without a packing; one of BLUE. Header 2 (earlier): DHOTI, zero.
                      "INSERT INTO topenl (euid, uid, date, baleno, id_mprd, id_mpack, id_mchart, desa, pcs, meter) VALUES "
                      "(1, 1, '20240410', '10', 1, 1, 1, 'RAJ', 12.5, 100), (2, 1, '20240410', '2', 1, 1, 1, 'RAJ', 20, 150.25),"
                      "(3, 1, '20240410', 'A5', 1, 2, 1, 'OM', 0, 0), (4, 1, '20240410', '1', 1, 0, 1, 'X', 5, 5),"
                      "(5, 1, '20240410', '3', 1, 1, 2, 'Y', 5, 5), (6, 2, '20240402', '7', 2, 1, 1, 'Z', 0, 0)"));
    rptPackingSlipchtana s;
    s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    // A product and a packing are selected here too, but their boxes are not ticked yet. Bale 7 is
    // DHOTI and bale A5 is packed in BALE, and both are still expected below, which shows that a
    // selection without its tick does not narrow the report.
    s.chartList()->setSeleval(1);
    s.productList()->setSeleval(1);
    s.packingList()->setSeleval(1);
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    QVector<QStringList> rows = body(s, QStringLiteral("Bale No."));
    ASSERT_EQ(rows.size(), 5);
    // Header dates first (the DHOTI line of 02/04), then bale numbers as whole numbers: A5 (0), 2, 10.
    EXPECT_EQ(rows[0].value(0), QStringLiteral("7"));
    EXPECT_EQ(rows[1].mid(0, 4), (QStringList{"A5", "10/04/24", "SAREE", "OM"}));
    EXPECT_EQ(rows[2].value(0), QStringLiteral("2"));
    EXPECT_EQ(rows[3].value(0), QStringLiteral("10"));
    EXPECT_EQ(n2(rows[3].value(4)), QStringLiteral("12.50"));
    // The last row holds the totals: 12.5 + 20 + 0 + 0 = 32.50 pieces and 100 + 150.25 + 0 + 0 =
    // 250.25 metres.
    EXPECT_EQ(n2(rows[4].value(4)), QStringLiteral("32.50"));
    EXPECT_EQ(n2(rows[4].value(5)), QStringLiteral("250.25"));
    // lastaddrow is one past the last row written, so the total row is at lastaddrow - 1. Columns
    // count from 1 in cellStyle but from 0 in the string lists, so column 5 here is value(4)
    // above.
    EXPECT_EQ(cellStyle(s, s.report().lastaddrow - 1, 5), QStringLiteral("No_Colh1-B")) << "the footer";
    EXPECT_EQ(s.report().pgorient, QStringLiteral("Landscape"));
    EXPECT_EQ(s.report().hdng, QStringLiteral("Chart Wise Packing Slip Report "));
    // The chart is stored as ' RED ' with blanks around it, and the heading shows it trimmed.
    EXPECT_EQ(s.report().hdng1, QStringLiteral("Chart : RED,From : 01/04/2024  Upto : 30/04/2024"));
    EXPECT_EQ(responder.opened().size(), 1);

    // Both ticks: SAREE in BOX only; the totals of the Part's example.
    s.productWise()->setChecked(true);
    s.packingWise()->setChecked(true);
    ASSERT_TRUE(s.view());
    rows = body(s, QStringLiteral("Bale No."));
    // Bales 2 and 10 and the total. A5 drops out because its packing is BALE, but as its
    // quantities are zero the totals stay the same as before.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(n2(rows[2].value(4)), QStringLiteral("32.50"));
    EXPECT_EQ(n2(rows[2].value(5)), QStringLiteral("250.25"));
    EXPECT_EQ(s.report().hdng1, QStringLiteral("Chart : RED, Packing:BOX,Quality SAREE  From : 01/04/2024  Upto : 30/04/2024"));

    // DHOTI alone: a zero total is an empty cell.
    s.productList()->setSeleval(2);
    // The product tick stays on from the stage above, so taking off the packing tick leaves chart
    // and product as the filter. That gives bale 7 with its zero quantities, and the total row.
    s.packingWise()->setChecked(false);
    ASSERT_TRUE(s.view());
    rows = body(s, QStringLiteral("Bale No."));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].value(4), QString());
    EXPECT_EQ(rows[1].value(5), QString());

    // Nothing of BALE: "No Transction", and no workbook.
    clearWritten();
    // Clearing the earlier messages makes the count of one below belong to this view() alone.
    responder.clear();
    s.packingWise()->setChecked(true);
    s.packingList()->setSeleval(2);
    s.productWise()->setChecked(false);
    // BLUE has a single line, bale 3, and it is packed in BOX, so asking for BALE finds nothing.
    s.chartList()->setSeleval(2);
    EXPECT_FALSE(s.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("No Transction"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV::Error"));
    EXPECT_TRUE(written().isEmpty());
}

// ---- transport bale summary ----

class BaleSummary : public ReportFixture {
protected:
    // Makes three databases once for the whole suite: a system database for the firm list and two
    // firm databases. CREATE TABLE ... LIKE copies the structure of the company's own tables, so
    // the company tables have to exist first, which is why the base set-up runs before anything
    // else here.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        s_sys = zavtest::uniqueDbName(QStringLiteral("balesys"));
        s_a = zavtest::uniqueDbName(QStringLiteral("balea"));
        s_b = zavtest::uniqueDbName(QStringLiteral("baleb"));
        Connection* c = Connection::get(ctx().compcn);
        QString sql = QStringLiteral("CREATE DATABASE %1;").arg(sqlIdent(s_sys));
        for (const QString& db : {s_a, s_b})
            sql += QStringLiteral("CREATE DATABASE %1; CREATE TABLE %1.topenh LIKE topenh; CREATE TABLE %1.topenl LIKE topenl; "
                                  "CREATE TABLE %1.mtpt LIKE mtpt;")
                       .arg(sqlIdent(db));
        ASSERT_EQ(c->exec(sql), 1);
    }
    static void TearDownTestSuite()
    {
        // The drops come before the base tear-down, while the connection can still be looked up.
        // IF EXISTS lets them pass even when the set-up stopped halfway and some databases were
        // not created.
        if (Connection* c = Connection::get(ctx().compcn))
            (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1; DROP DATABASE IF EXISTS %2; DROP DATABASE IF EXISTS %3")
                              .arg(sqlIdent(s_sys), sqlIdent(s_a), sqlIdent(s_b)));
        DbTest::TearDownTestSuite();
    }
    // The databases last for the whole suite but their rows are renewed for each test: the company
    // tables by the base SetUp, the firm list and the firm tables by the deletes below.
    void SetUp() override
    {
        ReportFixture::SetUp();
        // The guard for the system database goes in before ensureSystemDatabase, and that call
        // comes before the first statement on mixrpt, so this order has to be kept.
        system.emplace(s_sys);
        QString why;
        ASSERT_TRUE(ensureSystemDatabase(ctx().softcon, &why)) << why.toStdString();
        ok(QStringLiteral("DELETE FROM %1.mixrpt").arg(sqlIdent(s_sys)));
        for (const QString& db : {s_a, s_b})
            ok(QStringLiteral("DELETE FROM %1.topenh; DELETE FROM %1.topenl; DELETE FROM %1.mtpt").arg(sqlIdent(db)));
        // ALPHA: a voucher without L.R. with bale 1 on two lines, 2 and a line without a bale
        // number; BETA: a voucher with an L.R. (bale 3), one without (2 again, and 4). Not
        // counted: a voucher without transporter, one whose transporter is gone, one outside
        // the period.
        ok(QStringLiteral("INSERT INTO mtpt (id, name) VALUES (1, 'ALPHA ROADWAYS'), (2, 'BETA CARRIERS');"
                          "INSERT INTO topenh (uid, date, id_mtpt, grno) VALUES (1, '20240405', 1, ''), (2, '20240406', 2, 'LR9'),"
                          "(3, '20240407', 2, ''), (4, '20240407', 0, ''), (5, '20240407', 9, ''), (6, '20240501', 1, '');"
                          "INSERT INTO topenl (euid, uid, date, baleno) VALUES (1, 1, '20240405', '1'), (2, 1, '20240405', ' 1'),"
                          "(3, 1, '20240405', '2'), (4, 1, '20240405', ''), (5, 2, '20240406', '3'), (6, 3, '20240407', '2'),"
                          "(7, 3, '20240407', '4'), (8, 4, '20240407', '5'), (9, 5, '20240407', '6'), (10, 6, '20240501', '90')"));
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order: the system database guard goes first, then the base
        // fixture.
        system.reset();
        ReportFixture::TearDown();
    }
    // Adds the databases to the firm list as F1, F2 and so on, with ids counted from 1. A second
    // call in the same test would use the same ids again. The database name is passed as a quoted
    // value here, while s_sys is used as an identifier.
    void listFirms(const QStringList& dbs)
    {
        for (int i = 0; i < dbs.size(); ++i)
            ok(QStringLiteral("INSERT INTO %1.mixrpt (id, fcode, compdb, compcode) VALUES (%2, %3, %4, '1')")
                   .arg(sqlIdent(s_sys), QString::number(i + 1), sqlq(QStringLiteral("F") + QString::number(i + 1)), sqlq(dbs[i])));
    }
    // Builds a screen over the packing-slip tables for April 2024 unless told otherwise. The firm
    // list is read here and handed to the constructor, so a test that changes mixrpt has to make a
    // new screen afterwards to work with the changed list.
    std::unique_ptr<rpttptbaletot> screen(const QDate& from = QDate(2024, 4, 1), const QDate& to = QDate(2024, 4, 30))
    {
        QVector<Firm> firms;
        QString why;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns one.
        EXPECT_TRUE(readFirms(Connection::get(ctx().softcon), &firms, &why)) << why.toStdString();
        auto s = std::make_unique<rpttptbaletot>(baleTables(QStringLiteral("topenh"), QStringLiteral("topenl")), firms, QString());
        s->dateRange()->setRange(from, to);
        return s;
    }
    // Turns the groups into texts such as "ALPHA ROADWAYS=3" in their own order, so one comparison
    // checks names, counts and order together.
    static QStringList counts(const QVector<BaleGroup>& groups)
    {
        QStringList out;
        for (const BaleGroup& g : groups) out << g.name + u'=' + QString::number(g.count());
        return out;
    }
    // Static because the suite-wide set-up and tear-down are static and share these names with
    // each test.
    static QString s_sys, s_a, s_b;
    // Optional, so that SetUp and TearDown decide when the guard starts and ends, instead of the
    // construction and destruction of the fixture.
    std::optional<zavtest::SystemDatabase> system;
};
QString BaleSummary::s_sys, BaleSummary::s_a, BaleSummary::s_b;

// ALPHA's numbers are '1', ' 1', '2' and a blank, which make three different bales, as the leading
// blank is ignored. BETA has 2 and 4 without an L.R. and 3 with one. A bale number counts once
// over the whole report, so BETA is left with 4 when only pending vouchers count, and with 3 and 4
// otherwise.
TEST_F(BaleSummary, CountsTheCompanysBalesByTransporter)
{
    auto s = screen();
    EXPECT_TRUE(s->pendingOnly()->isChecked());
    EXPECT_TRUE(s->printBales()->isChecked());
    EXPECT_FALSE(s->baleFilter()->isChecked());
    EXPECT_EQ(s->mixFirm()->focusPolicy(), Qt::ClickFocus) << "skipped by Tab";
    struct Case {
        bool pending, filter;
        int from, to;
        QStringList want;
    } cases[] = {
        // Bale 1 on two lines counts once, the blank once; BETA's 2 was counted under ALPHA.
        {true, false, 0, 0, {"ALPHA ROADWAYS=3", "BETA CARRIERS=1"}},
        {false, false, 0, 0, {"ALPHA ROADWAYS=3", "BETA CARRIERS=2"}},
        {false, true, 2, 3, {"ALPHA ROADWAYS=1", "BETA CARRIERS=1"}},
    };
    // The same screen serves each case, so every setting is written again and nothing carries
    // over. In the last case the range 2 to 3 leaves ALPHA with bale 2 and BETA with bale 3, since
    // 2 is already taken.
    for (const Case& c : cases) {
        s->pendingOnly()->setChecked(c.pending);
        s->baleFilter()->setChecked(c.filter);
        s->baleFrom()->setValue(QVariant::fromValue(Decimal(c.from)));
        s->baleTo()->setValue(QVariant::fromValue(Decimal(c.to)));
        ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
        EXPECT_EQ(counts(s->lastGroups()), c.want) << c.pending << c.filter;
    }

    // The layout with bale numbers.
    s->pendingOnly()->setChecked(true);
    s->baleFilter()->setChecked(false);
    ASSERT_TRUE(s->view());
    // The two layouts are told apart by their heading: "S. No" with a blank when bale numbers are
    // printed, "S.No" without it when they are not.
    QVector<QStringList> rows = body(*s, QStringLiteral("S. No"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(n2(rows[0].value(0)), QStringLiteral("1.00"));
    // Each number is followed by a comma and a blank. The line without a bale number sorts first
    // and adds nothing but that separator, which gives the leading comma.
    EXPECT_EQ(rows[0].mid(1), (QStringList{"ALPHA ROADWAYS", "3", ", 1, 2, "}));
    EXPECT_EQ(rows[1].mid(1), (QStringList{"BETA CARRIERS", "1", "4, "}));
    EXPECT_EQ(rows[2].mid(1, 2), (QStringList{"Total Bales", "4"}));
    // Two groups and the total make three rows, and lastaddrow is one past the last, so the first
    // group is at lastaddrow - 3.
    const int first = s->report().lastaddrow - 3;
    EXPECT_EQ(cellStyle(*s, first, 3), QStringLiteral("Str_Ar-B-C-10"));
    EXPECT_EQ(s->report().hdng, QStringLiteral("Transport Bales Summary"));
    EXPECT_EQ(s->report().hdng1, QStringLiteral("From : 01/04/2024  Upto : 30/04/2024"));
    EXPECT_EQ(s->report().pgorient, QStringLiteral("Portrait"));

    // Without bale numbers: the count as a number, the transporter's whole name.
    s->printBales()->setChecked(false);
    ASSERT_TRUE(s->view());
    rows = body(*s, QStringLiteral("S.No"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].value(1), QStringLiteral("ALPHA ROADWAYS"));
    EXPECT_EQ(n2(rows[0].value(2)), QStringLiteral("3.00"));
    EXPECT_EQ(n2(rows[2].value(2)), QStringLiteral("4.00"));

    // One day: "As on : " only with bale numbers; nothing that day: an empty workbook without
    // them, "No Transction" with them.
    auto day = screen(QDate(2024, 4, 5), QDate(2024, 4, 5));
    ASSERT_TRUE(day->view());
    EXPECT_EQ(day->report().hdng1, QStringLiteral("As on : 05/04/2024"));
    day->printBales()->setChecked(false);
    ASSERT_TRUE(day->view());
    EXPECT_EQ(day->report().hdng1, QStringLiteral("From : 05/04/2024  Upto : 05/04/2024"));
    auto none = screen(QDate(2024, 4, 20), QDate(2024, 4, 21));
    none->printBales()->setChecked(false);
    // An empty period succeeds in this layout and gives the closing row alone, while the layout
    // with bale numbers refuses it below.
    ASSERT_TRUE(none->view());
    rows = body(*none, QStringLiteral("S.No"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(2), QString()) << "an empty closing row";
    responder.clear();
    none->printBales()->setChecked(true);
    EXPECT_FALSE(none->view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("No Transction"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV::Error"));
}

// The bale range is filled when the focus leaves the second date, so this test needs a real window
// and real focus changes, not just calls on the fields.
TEST_F(BaleSummary, LeavingToFillsTheBaleRange)
{
    auto s = screen();
    s->show();
    s->activateWindow();
    // Focus events reach a widget only while its window is active, so the test has to wait for
    // that before it moves the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
    s->dateRange()->date2()->setFocus(Qt::TabFocusReason);
    // The events are worked off after each focus change, so that the date field really has the
    // focus before it loses it to the bale field.
    QApplication::processEvents();
    s->baleFrom()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(numOf(s->baleFrom()->value()), Decimal(0)) << "the line without a bale number";
    // 6 belongs to the voucher whose transporter no longer exists, so the range is taken without
    // regard to the transporter. The period does count: bale 90 of 1 May is left out.
    EXPECT_EQ(numOf(s->baleTo()->value()), Decimal(6));
    s->dateRange()->setRange(QDate(2024, 4, 20), QDate(2024, 4, 21));
    // Setting the dates from code moves no focus, so the filling is called directly. A period
    // without vouchers puts the upper end back to 0.
    s->fillBaleRange();
    EXPECT_EQ(numOf(s->baleTo()->value()), Decimal(0));
}

TEST_F(BaleSummary, GroupsOfAtMost350BalesWithLinesOfSeven)
{
    // seq_1_to_351 is a virtual table of MariaDB's sequence engine, so this needs no loop and
    // gives bales 101 to 451. Header 10 stays clear of the fixture's headers 1 to 6.
    ok(QStringLiteral("INSERT INTO topenh (uid, date, id_mtpt, grno) VALUES (10, '20240410', 1, '');"
                      "INSERT INTO topenl (uid, date, baleno) SELECT 10, '20240410', seq + 100 FROM seq_1_to_351"));
    auto s = screen();
    ASSERT_TRUE(s->view());
    // ALPHA's 3 + 351 = 354 bales: 350 and 4, then BETA.
    EXPECT_EQ(counts(s->lastGroups()), (QStringList{"ALPHA ROADWAYS=350", "ALPHA ROADWAYS=4", "BETA CARRIERS=1"}));
    const QVector<QStringList> rows = body(*s, QStringLiteral("S. No"));
    // 50 lines, then 1, then 1, then the total.
    ASSERT_EQ(rows.size(), 53);
    // A continuation line leaves the serial number empty. Row 0 holds the blank, 1, 2 and 101 to
    // 104, which are seven bales, and row 1 goes on with 105. The order is by number, as sorting
    // by text would put 101 before 2.
    EXPECT_EQ(rows[1].value(0), QString());
    EXPECT_EQ(rows[0].value(3), QStringLiteral(", 1, 2, 101, 102, 103, 104, "));
    EXPECT_EQ(rows[1].value(3), QStringLiteral("105, 106, 107, 108, 109, 110, 111, "));
    // The first group fills 350 / 7 = 50 lines, rows 0 to 49, so row 50 opens the second group
    // with serial number 2 and the remaining bales 448 to 451.
    EXPECT_EQ(n2(rows[50].value(0)), QStringLiteral("2.00"));
    EXPECT_EQ(rows[50].value(2), QStringLiteral("4"));
}

// Bale 15 stands in both firms under the same transporter and counts once, so ALPHA has 15 and 16.
// Were the company's own rows counted too, its bales 1, 2 and 4 would show up in the result.
TEST_F(BaleSummary, MixFirmCountsOverTheListedFirms)
{
    // Firm A: ALPHA (id 1) with bale 15 and 16; firm B: ALPHA (id 1) with 15 again and an L.R.
    // voucher. The company's own rows are not listed.
    ok(QStringLiteral("INSERT INTO %1.mtpt (id, name) VALUES (1, 'ALPHA ROADWAYS'); INSERT INTO %2.mtpt (id, name) VALUES (1, 'ALPHA ROADWAYS'), (3, 'GAMMA');"
                      "INSERT INTO %1.topenh (uid, date, id_mtpt, grno) VALUES (1, '20240405', 1, '');"
                      "INSERT INTO %1.topenl (uid, date, baleno) VALUES (1, '20240405', '15'), (1, '20240405', '16');"
                      "INSERT INTO %2.topenh (uid, date, id_mtpt, grno) VALUES (1, '20240406', 1, ''), (2, '20240406', 3, 'LR1');"
                      "INSERT INTO %2.topenl (uid, date, baleno) VALUES (1, '20240406', '15'), (2, '20240406', '40')")
           .arg(sqlIdent(s_a), sqlIdent(s_b)));
    // The firms must be listed before screen() is called, because that is where the list is read.
    listFirms({s_a, s_b});
    auto s = screen();
    s->mixFirm()->setChecked(true);
    s->baleFilter()->setChecked(true);      // no say over the firms
    // A range of 16 to 16 would cut ALPHA down to one bale if it applied, so the expected count of
    // two shows that it is ignored with the firm list.
    s->baleFrom()->setValue(QVariant::fromValue(Decimal(16)));
    s->baleTo()->setValue(QVariant::fromValue(Decimal(16)));
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(counts(s->lastGroups()), (QStringList{"ALPHA ROADWAYS=2"}));
    s->pendingOnly()->setChecked(false);
    ASSERT_TRUE(s->view());
    // Without the pending tick the voucher with L.R. number LR1 counts as well and brings in GAMMA
    // with bale 40.
    EXPECT_EQ(counts(s->lastGroups()), (QStringList{"ALPHA ROADWAYS=2", "GAMMA=1"}));

    // A listed database that is gone: "Server Error" naming it, and no workbook.
    ok(QStringLiteral("INSERT INTO %1.mixrpt (id, fcode, compdb, compcode) VALUES (9, 'ZZ', 'zav_no_such_db', '9')").arg(sqlIdent(s_sys)));
    // A new screen, so that it gets the list with the added entry. The two good firms are still on
    // the list, yet one missing database fails the whole report instead of giving partial counts.
    auto gone = screen();
    gone->mixFirm()->setChecked(true);
    clearWritten();
    responder.clear();
    EXPECT_FALSE(gone->view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, msg::kServerError);
    EXPECT_TRUE(responder.shown()[0].text.contains(QStringLiteral("zav_no_such_db"))) << responder.shown()[0].text.toStdString();
    EXPECT_TRUE(written().isEmpty());

    // An empty list: with bale numbers "No Transction", without them the empty workbook.
    ok(QStringLiteral("DELETE FROM %1.mixrpt").arg(sqlIdent(s_sys)));
    auto empty = screen();
    empty->mixFirm()->setChecked(true);
    responder.clear();
    EXPECT_FALSE(empty->view());
    EXPECT_TRUE(responder.sawText(QStringLiteral("No Transction")));
    empty->printBales()->setChecked(false);
    EXPECT_TRUE(empty->view());
}

// The screen takes its table pair from the shared hand-over record when makeScreen builds it, so
// the record has to be filled before each makeScreen call.
TEST_F(BaleSummary, TheSalesListHandsItsBook)
{
    registerInvReportScreens();
    ok(QStringLiteral("INSERT INTO mbook (id, book, name, bktype) VALUES (5, 'PC', 'PROFORMA', 1)"));
    HandOver& h = handover();
    // With both table names blank the book decides. Code 5 is the row put into mbook above, and
    // the sales pair tshih and tshil is expected for it.
    h.invflh.clear();
    h.invfll.clear();
    h.bksub = QStringLiteral("SHI");
    h.bkcode21 = QStringLiteral("5");
    std::unique_ptr<QDialog> d = makeScreen(QStringLiteral("forms\\invr\\rpttptbaletot"));
    auto* s = qobject_cast<rpttptbaletot*>(d.get());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->tables().header, QStringLiteral("tshih"));
    EXPECT_EQ(s->tables().lines, QStringLiteral("tshil"));
    // The packing-slip menu's pair; a pair outside the five is refused.
    h.invflh = QStringLiteral("topenh");
    h.invfll = QStringLiteral("topenl");
    // The book is still set from before, so this shows that named tables win over it. The
    // assignment also destroys the first dialog, so s must not be used from here on.
    d = makeScreen(QStringLiteral("forms\\invr\\rpttptbaletot"));
    ASSERT_TRUE(d);
    EXPECT_EQ(qobject_cast<rpttptbaletot*>(d.get())->tables().lines, QStringLiteral("topenl"));
    h.invflh = QStringLiteral("mas");
    h.invfll = QStringLiteral("topenl");
    // Both names are real tables, and topenl is accepted when paired with topenh, so it is the
    // pair that is checked and not each name alone. A refusal gives a null dialog and one message;
    // the two calls before it showed none.
    EXPECT_FALSE(makeScreen(QStringLiteral("forms\\invr\\rpttptbaletot")));
    EXPECT_EQ(responder.shown().size(), 1);
    // The record is shared by the whole program, so the names are cleared to keep later tests from
    // starting with this pair.
    h.invflh.clear();
    h.invfll.clear();
}

// The summary on a 1366 x 768 display, for tests/forms/invr/screenshot.sh.
TEST_F(BaleSummary, Picture)
{
    const QString out = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "pictures only for the screenshot script";
    auto s = screen();
    // No focus change happens here to fill the bale range, so it is filled by hand before the
    // window is shown.
    s->fillBaleRange();
    s->show();
    s->activateWindow();
    // Gives the window time to be painted. grabWindow(0) takes the whole screen, not just this
    // window, so whatever else is on the display gets into the picture.
    QTest::qWait(500);
    QGuiApplication::primaryScreen()->grabWindow(0).save(out + QStringLiteral("/tptbalesummary.png"));
}

// ---- stamp master list ----

class StampList : public ReportFixture {
protected:
    // Odd rows here are used by the tests: party 4 has no stamps, stamp 10 has no packing, stamp 5
    // has an empty text, and stamp 6 has an underscore, which SQL would read as a wildcard.
    void SetUp() override
    {
        ReportFixture::SetUp();
        ok(QStringLiteral("INSERT INTO magt (id, name, city) VALUES (1, 'KAMAL AGENCY', 'SURAT');"
                          "INSERT INTO mas (id, name, city, id_magt) VALUES (1, 'RAJ TEXTILES', 'SURAT', 1), (2, 'ANIL SAREES', 'BOMBAY', 0),"
                          "(3, 'MOHAN FABRICS', 'AHMEDABAD', 1), (4, 'NIL TRADERS', '', 1);"
                          "INSERT INTO mprd (id, name) VALUES (1, 'SAREE'), (2, 'DHOTI'); INSERT INTO mpack (id, name) VALUES (1, 'BOX');"
                          "INSERT INTO mstamp (id, id_mas, id_mprd, id_mpack, stamp, frmno, mno, remark, cut) VALUES "
                          "(1, 1, 1, 1, 'ABC12', 'F1', 'M1', 'FIRST REMARK', 42.5), (2, 1, 2, 1, 'ABC', 'F2', 'M2', '', 0),"
                          "(3, 2, 1, 1, '12', 'F3', 'M3', '', 0), (4, 1, 1, 1, 'ABC123', '', '', '', 0), (5, 3, 2, 1, '', '', '', '', 0),"
                          "(6, 1, 1, 1, 'A_C', '', '', '', 0), (7, 1, 2, 1, 'XYZ', '', '', 'R1', 0), (8, 2, 2, 1, 'XYZ', '', '', 'R2', 0),"
                          "(9, 3, 2, 1, 'XYZ', '', '', 'R3', 0), (10, 1, 1, 0, 'ABC12', '', '', '', 0)"));
    }
    // Sets the mark on every row of the pick list, "#" for the given ids and a blank for the rest,
    // so a second call replaces the earlier ticks. The result set is found by name, and the tests
    // here build the screen before calling this.
    static void tick(const QList<int>& ids)
    {
        // Records are numbered from 1, and go() has to place the cursor before setValue() writes,
        // so the two calls belong together in the loop body.
        ResultSet* p = rs(QStringLiteral("masstamppick"));
        for (int rec = 1; rec <= p->rowCount(); ++rec)
            p->go(rec), p->setValue(QStringLiteral("tik"), ids.contains(int(p->integer(QStringLiteral("id")))) ? QStringLiteral("#") : QStringLiteral(" "));
    }
    // Collects one column of the report, counted from 1. Rows too short for it give an empty text,
    // so separator and remark lines keep their place in the list.
    static QStringList stamps(const ReportScreen& s, const QString& heading, int col)
    {
        QStringList out;
        for (const QStringList& r : body(s, heading)) out << r.value(col - 1);
        return out;
    }
};

TEST_F(StampList, PartyQualityLayout)
{
    rptmasterstamp s;
    EXPECT_EQ(s.reportType()->currentIndex(), 0);
    // isVisibleTo asks whether the field would be visible once the screen is. Plain isVisible
    // would be false here in any case, because the screen has not been shown yet.
    EXPECT_FALSE(s.stampBox()->parentWidget()->isVisibleTo(&s));
    // The check on the focus further down needs a shown window.
    s.show();
    EXPECT_FALSE(s.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("No Party Selected "));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV::Error"));
    QApplication::processEvents();
    EXPECT_TRUE(s.partyList()->isAncestorOf(QApplication::focusWidget())) << "the focus on the party list";

    responder.clear();
    // NIL TRADERS has no stamps, so a party is chosen but nothing is found. That gives another
    // text and another title than choosing no party at all.
    tick({4});
    EXPECT_FALSE(s.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("No Transaction !!"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV"));
    EXPECT_TRUE(written().isEmpty());

    // The ticked parties by name: ANIL first, then RAJ (his stamp without a pack is left out).
    tick({1, 2, 4});
    // Equal dates give the "AS ON DATE" heading, while the agent layout's test uses a real period
    // and gets "From" and "Upto".
    s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 1));
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    const QVector<QStringList> rows = body(s, QStringLiteral("Quality"));
    EXPECT_EQ(s.report().hdng, QStringLiteral("Party-Quality Stamp Master List"));
    EXPECT_EQ(s.report().hdng1, QStringLiteral("AS ON DATE : 01/04/2024"));
    ASSERT_GE(rows.size(), 10);
    EXPECT_EQ(rows[0].value(0), QStringLiteral("PARTY: ANIL SAREES, BOMBAY"));
    EXPECT_EQ(rows[1].mid(0, 3), (QStringList{"DHOTI ", "BOX", "XYZ"}));
    EXPECT_EQ(rows[2].mid(0, 3), (QStringList{"SAREE ", "BOX", "12"}));
    EXPECT_TRUE(rows[3].isEmpty()) << "an empty line before the next party";
    EXPECT_EQ(rows[4].value(0), QStringLiteral("PARTY: RAJ TEXTILES, SURAT"));
    // The first row is at lastaddrow less the number of rows, so adding 4 gives the sheet row of
    // rows[4], RAJ's party line.
    EXPECT_EQ(cellStyle(s, s.report().lastaddrow - int(rows.size()) + 4, 1), QStringLiteral("Str_Ar-B-10"));
    // ANIL's party line and two stamps, an empty line, RAJ's party line and his five stamps with a
    // packing make 1 + 2 + 1 + 1 + 5 = 10. NIL is ticked but gets no party line, and remarks take
    // no line of their own in this layout.
    EXPECT_EQ(rows.size(), 10);
    EXPECT_TRUE(stamps(s, QStringLiteral("Quality"), 1).contains(QStringLiteral("SAREE 42.50")));
    EXPECT_TRUE(s.report().autofitcols);
    EXPECT_EQ(s.report().pgorient, QStringLiteral("Portrait"));
}

TEST_F(StampList, AgentCityLayoutLeavesOutPartiesWithoutTheAgent)
{
    rptmasterstamp s;
    // No party is ticked in this test and the report still comes out, so this layout goes by the
    // agent alone.
    s.setLayout(rptmasterstamp::AgentCity);
    s.agentList()->setSeleval(1);
    s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(s.report().hdng1, QStringLiteral("From :01/04/2024 Upto 30/04/2024"));
    const QVector<QStringList> rows = body(s, QStringLiteral("Party"));
    // MOHAN (AHMEDABAD) before RAJ (SURAT); ANIL has no agent.
    ASSERT_GE(rows.size(), 4);
    EXPECT_EQ(rows[0].mid(0, 2), (QStringList{"MOHAN FABRICS", "AHMEDABAD"}));
    // MOHAN has two DHOTI stamps. The empty one shares row 0 with his name, XYZ follows in row 1,
    // and its remark R3 takes row 2.
    EXPECT_EQ(rows[1].value(2), QStringLiteral("DHOTI "));
    EXPECT_EQ(rows[1].value(0), QString()) << "later rows of a party leave its name out";
    EXPECT_EQ(rows[2].value(2), QStringLiteral("R3")) << "the remark under its row, in column 3";
    for (const QStringList& r : rows) EXPECT_NE(r.value(0), QStringLiteral("ANIL SAREES"));
}

// The search runs the other way round from the usual one: a stamp is found when it is contained in
// the typed text. ABC12 finds ABC, 12, ABC12 and the empty stamp, but not ABC123. Each remark adds
// a row whose Stamp column is empty, so XYZ gives 1 + 3 x 2 = 7 entries.
TEST_F(StampList, StampWiseFindsTheStampsWithinTheTypedText)
{
    rptmasterstamp s;
    s.setLayout(rptmasterstamp::StampWise);
    EXPECT_TRUE(s.stampBox()->parentWidget()->isVisibleTo(&s));
    struct Case {
        const char* typed;
        QStringList want;       // the Stamp column, remark lines included as empty
    } cases[] = {
        {"ABC12", {"ABC", "", "ABC12", "", "12"}},
        {"XYZ", {"", "XYZ", "", "XYZ", "", "XYZ", ""}},
        {"", {""}},
        {"ABC", {"ABC", ""}},
    };
    // The list for "ABC" also covers the stamp A_C: read as a LIKE pattern it would match ABC and
    // add a third entry.
    for (const Case& c : cases) {
        s.stampBox()->setText(QString::fromLatin1(c.typed));
        ASSERT_TRUE(s.view()) << c.typed << responder.texts().join(u'|').toStdString();
        EXPECT_EQ(stamps(s, QStringLiteral("Quality"), 3), c.want) << c.typed;
    }
    // The quality cell with and without a cut; a stamp "A_C" is not read as a pattern.
    s.stampBox()->setText(QStringLiteral("ABC12"));
    ASSERT_TRUE(s.view());
    EXPECT_TRUE(stamps(s, QStringLiteral("Quality"), 1).contains(QStringLiteral("SAREE 42.50")));
    EXPECT_TRUE(stamps(s, QStringLiteral("Quality"), 1).contains(QStringLiteral("DHOTI ")));
    // In this layout the remark line starts in column 1, while the agent layout puts it in column
    // 3.
    EXPECT_TRUE(stamps(s, QStringLiteral("Quality"), 1).contains(QStringLiteral("FIRST REMARK")));
    responder.clear();
    s.stampBox()->setText(QStringLiteral("QQQ"));
    // An empty stamp is contained in any text, so stamp 5 would still be found for QQQ. It has to
    // go before the report can come out empty.
    ok(QStringLiteral("DELETE FROM mstamp WHERE stamp = ''"));
    EXPECT_FALSE(s.view());
    EXPECT_TRUE(responder.sawText(QStringLiteral("No Transaction !!")));
    // The name is trimmed and followed by one blank, then by the cut with two decimals. A zero cut
    // is left out but the blank stays, which is why the reports above hold "DHOTI " with a
    // trailing blank.
    EXPECT_EQ(rptmasterstamp::qualityText(QStringLiteral(" SAREE "), Decimal::fromString(u"42.5")), QStringLiteral("SAREE 42.50"));
    EXPECT_EQ(rptmasterstamp::qualityText(QStringLiteral("SAREE"), Decimal()), QStringLiteral("SAREE "));
}

// The stamp list with two parties ticked, for tests/forms/invr/screenshot.sh.
TEST_F(StampList, Picture)
{
    const QString out = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "pictures only for the screenshot script";
    rptmasterstamp s;
    // The ticks are set before the window is shown, so the picture has them from the start.
    tick({1, 3});
    s.show();
    s.activateWindow();
    QTest::qWait(500);
    QGuiApplication::primaryScreen()->grabWindow(0).save(out + QStringLiteral("/stampmasterlist.png"));
}

} // namespace
