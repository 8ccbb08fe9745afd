// The packing-wise and product-group-wise sales analyses: the number range, the packing reports
// with their sections and bale counts, a combined run over two firms whose masters differ, and
// the group styles with their average rates and month blocks.
#include "connection.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "rangedanalysis.h"
#include "reportcells.h"
#include "rptsalesgrpwise.h"
#include "rptsalespackingwise.h"
#include "screenshot.h"
#include "sqltext.h"
#include "sysdb.h"
#include "testdb.h"
#include "twofirms.h"
#include "txt.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTest>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The list is used twice: the suite setup hands it to createFirms, and SetUp empties the same
// tables before a test. A table that a new test writes to belongs here as well, or its rows would
// still be there when the next test counts. The DELETE carries no database name, so it acts on the
// connection's current database.
const char* kTables[] = {"mbook", "mpack", "mprd", "mgrp", "mcont", "mchart", "tslsl", "topenl"};

class RangedAnalyses : public TwoFirmTest {
protected:
    // GoogleTest runs this once before the first test of the suite, so the tests share the created
    // firms and start from the rows that SetUp puts back.
    static void SetUpTestSuite()
    {
        QStringList tables;
        for (const char* t : kTables) tables << QLatin1String(t);
        createFirms(QStringLiteral("rng"), tables);
    }
    void SetUp() override
    {
        // The base fixture goes first, then the tables are emptied, then the masters are filled.
        // The ids are fixed because the tests pass them as plain numbers: packing 1 is BALE, group
        // 1 is DRESS, contractor 2 is SHYAM.
        TwoFirmTest::SetUp();
        for (const char* t : kTables) ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // With notpost 0 this is the posting sales book the analyses look for. Two tests set it to
        // 1 to reach the refusal, and this insert restores it for the next test.
        ok(S("INSERT INTO mbook (id, name, type, book, notpost) VALUES (1, 'SALES', 'S', 'SLI', 0)"));
        ok(S("INSERT INTO mpack (id, name) VALUES (1, 'BALE'), (2, 'CARTON'), (3, 'ROLL')"));
        ok(S("INSERT INTO mgrp (id, name) VALUES (1, 'DRESS'), (2, 'SAREE')"));
        ok(S("INSERT INTO mcont (id, name) VALUES (1, 'RAMU'), (2, 'SHYAM')"));
        ok(S("INSERT INTO mchart (id, name) VALUES (1, 'SHADE CARD')"));
        // COTTON and RAYON of DRESS, SILK of SAREE, LINEN of a group without a row.
        ok(S("INSERT INTO mprd (id, name, id_mgrp, id_mcont) VALUES (1, 'COTTON', 1, 1), (2, 'RAYON', 1, 2), (3, 'SILK', 2, 2), (4, 'LINEN', 9, 0)"));
    }
    // table, euid, date, bn, packing, product, bale, "pcs, meter, amt, adl", contractor, chart.
    void line(const char* table, int euid, const char* date, const char* bn, int pack, int prd, const char* bale, const char* values,
              int cont = 0, int chart = 0, const QString& pre = {})
    {
        // The text in values goes into the SQL as it is, so it must hold exactly four numbers
        // separated by commas. pre stands directly before the table name and must therefore end in
        // a dot when it names another database. The first arg call fills the nine lowest markers
        // in one pass, and the second fills %10 and %11.
        ok(S("INSERT INTO %1%2 (euid, date, bn, id_mpack, id_mprd, baleno, pcs, meter, amt, adl, id_mcont, id_mchart) "
             "VALUES (%3, '%4', '%5', %6, %7, '%8', %9, %10, %11)")
               .arg(pre, S(table), QString::number(euid), S(date), S(bn), QString::number(pack), QString::number(prd), S(bale), S(values))
               .arg(QString::number(cont), QString::number(chart)));
    }
    // Opens a screen with its period already set and gives it the focus, which the tests that type
    // and tab rely on. The result of the wait is dropped, so a window that does not become active
    // shows up later, in a focus check. The default period is the year from April 2024 to March
    // 2025, and lines dated outside it would not be counted.
    template <class Screen>
    std::unique_ptr<Screen> open(const QDate& from = QDate(2024, 4, 1), const QDate& to = QDate(2025, 3, 31))
    {
        auto s = std::make_unique<Screen>();
        s->dateRange()->setRange(from, to);
        s->show();
        s->activateWindow();
        (void)QTest::qWaitForWindowActive(s.get());
        QApplication::processEvents();
        return s;
    }
    // Joins the texts of the messages shown since the last clear. Comparing the result with one
    // message therefore also proves that no second message came up, provided the test called
    // responder.clear() beforehand.
    QString said() const { return responder.texts().join(u'|'); }
    // The list starts with the row just below the Quality heading, so entry i stands in sheet row
    // headingRow + 1 + i. Blank sheet rows appear as empty lists, and blank cells at the end of a
    // row are left out, which is why expected rows differ in length.
    static QVector<QStringList> rows(const ReportScreen& s) { return shownRows(s, S("Quality")); }
    // The report's title lines (rows 5 and on, above the headings).
    static QStringList titles(const ReportScreen& s)
    {
        // The map puts the lines in sheet order whatever order the cells were written in, and
        // emplace keeps the first text if a row has more than one. If there is no heading, the
        // lines run on to the end of the sheet.
        std::map<int, QString> first;
        for (const ReportCell& c : s.lastCells())
            if (c.cell == 1 && c.trow >= 5) first.emplace(c.trow, c.celldata);
        QStringList out;
        for (const auto& [row, text] : first) {
            if (text == S("Quality")) break;
            out << text;
        }
        return out;
    }
    // Gives 0 when the sheet has no Quality heading, which matches none of the expected rows.
    // Titles start at row 5, so two title lines put the heading at 7 and three put it at 8.
    static int headingRow(const ReportScreen& s)
    {
        for (const ReportCell& c : s.lastCells())
            if (c.cell == 1 && c.celldata == S("Quality")) return c.trow;
        return 0;
    }
};

// Type 1 ranges over bill numbers and type 2 over bale numbers, as the words in the title lines
// show. The texts are set directly, without key strokes or a change of focus, so this does not go
// through the check made on leaving a field.
void setRange(RangedSalesAnalysis& s, int type, const char* from, const char* upto)
{
    s.reportTypeBox()->setCurrentIndex(type);
    s.rangeFrom()->setText(S(from));
    s.rangeUpto()->setText(S(upto));
}

TEST_F(RangedAnalyses, NumberRangeAsTypedAndRead)
{
    line("tslsl", 1, "20240501", "8", 1, 1, "1", "1, 10, 100, 0");
    line("tslsl", 2, "20240501", "9", 1, 1, "2", "2, 20, 200, 0");
    line("tslsl", 3, "20240501", "10A", 1, 2, "3", "3, 30, 300, 0");
    line("tslsl", 4, "20240501", "11", 1, 2, "4", "4, 40, 400, 0");
    line("tslsl", 5, "20240501", "A15", 1, 2, "5", "5, 50, 500, 0");
    line("tslsl", 6, "20240501", "13", 1, 1, "6", "6, 60, 600, 0");
    auto s = open<rptsalespackingwise>();
    s->mark(1);
    EXPECT_FALSE(s->rangeFrom()->isEnabled()) << "DATE WISE has no range";

    // A blank bound: refused before anything is read.
    setRange(*s, 1, "9", " ");
    EXPECT_TRUE(s->rangeFrom()->isEnabled());
    EXPECT_FALSE(s->view());
    // An ASSERT, because the next lines index the list and an empty one must end the test here.
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, S("Invalid Range Given, Please Check!!"));
    EXPECT_EQ(responder.shown()[0].title, S("ZAV::Error"));
    EXPECT_EQ(s->focusWidget(), s->rangeUpto());
    EXPECT_TRUE(folder.written().isEmpty());

    struct Case {
        int type;
        const char* from;
        const char* upto;
        QVector<QStringList> rows;
    } cases[] = {
        // Bills 9 and 10A of the range 9 to 10; 8 and 11 outside.
        {1, "9", "10", {{S("BALE")}, {S("COTTON"), S("2.00"), S("20.00"), S("200.00")}, {S("RAYON"), S("3.00"), S("30.00"), S("300.00")},
                        {S("Total"), S("5.00"), S("50.00"), S("500.00")}, {S("Grand Total"), S("5.00"), S("50.00"), S("500.00")}}},
        // 12.6 is taken as 13; A15 counts as 0.
        {1, "12.6", "13", {{S("BALE")}, {S("COTTON"), S("6.00"), S("60.00"), S("600.00")},
                           {S("Total"), S("6.00"), S("60.00"), S("600.00")}, {S("Grand Total"), S("6.00"), S("60.00"), S("600.00")}}},
        {1, "0", "0", {{S("BALE")}, {S("RAYON"), S("5.00"), S("50.00"), S("500.00")},
                       {S("Total"), S("5.00"), S("50.00"), S("500.00")}, {S("Grand Total"), S("5.00"), S("50.00"), S("500.00")}}},
        // Bale numbers 2 to 3.
        {2, "2", "3", {{S("BALE")}, {S("COTTON"), S("2.00"), S("20.00"), S("200.00")}, {S("RAYON"), S("3.00"), S("30.00"), S("300.00")},
                       {S("Total"), S("5.00"), S("50.00"), S("500.00")}, {S("Grand Total"), S("5.00"), S("50.00"), S("500.00")}}},
    };
    // One screen serves all cases, so a case also shows that nothing of the previous range sticks.
    // Bills are compared by their leading number: as text, 10A would sort before 9 and fall out of
    // the range 9 to 10. The checks after the loop read the sheet of the last case, so the bale
    // range must stay at the end of the list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        responder.clear();
        setRange(*s, c.type, c.from, c.upto);
        ASSERT_TRUE(s->view()) << said().toStdString();
        EXPECT_EQ(rows(*s), c.rows);
    }
    EXPECT_EQ(titles(*s), (QStringList{S("Packing Wise Sales Analysis"), S("From :01/04/2024 Upto 31/03/2025"), S("Bale From 2   To 3")}));
    EXPECT_EQ(headingRow(*s), 8) << "the range line moves the headings down a row";

    // Leaving Upto below From: said, the focus back on From, the values kept; View finds nothing.
    setRange(*s, 1, "10", "");
    s->rangeUpto()->setFocus();
    QApplication::processEvents();
    responder.clear();
    QTest::keyClicks(s->rangeUpto(), S("9"));
    QTest::keyClick(s->rangeUpto(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(said(), S("Invalid Range Value"));
    EXPECT_EQ(responder.shown().value(0).title, S("ZAV::Error"));
    EXPECT_EQ(s->focusWidget(), s->rangeFrom());
    EXPECT_EQ(s->rangeUpto()->text(), S("9"));
    responder.clear();
    // A reversed range such as 10 to 9 is not refused by View the way a blank bound is. It matches
    // no bill, so the run ends with the message for an empty result.
    EXPECT_FALSE(s->view());
    EXPECT_EQ(said(), S("No Transaction !!"));

    // Report No.: 2 and 3 as they are, anything else report 1.
    for (int n : {0, 1, 4, 5}) EXPECT_EQ(rptsalespackingwise::reportFor(n), 1) << n;
    EXPECT_EQ(rptsalespackingwise::reportFor(2), 2);
    EXPECT_EQ(rptsalespackingwise::reportFor(3), 3);
}

TEST_F(RangedAnalyses, PackingSectionsAndTheirContractors)
{
    // CARTON gets RAYON before COTTON, so the expected order of qualities comes from their names
    // and not from the order of entry. Its two COTTON lines of 10 and 11 meters add up to one row
    // of 21.
    line("tslsl", 1, "20240501", "1", 2, 2, "1", "2, 20, 200, 0");
    line("tslsl", 2, "20240501", "1", 2, 1, "1", "1, 10, 100, 0");
    line("tslsl", 3, "20240502", "2", 2, 1, "2", "1, 11, 110, 0");
    line("tslsl", 4, "20240502", "2", 1, 1, "3", "4, 40, 400, 0");
    line("tslsl", 5, "20240502", "2", 7, 1, "3", "9, 90, 900, 0");      // a packing without its row
    // Challan lines: RAMU on the line, SHYAM in the product master (RAYON).
    line("topenl", 11, "20240503", "5", 1, 2, "", "3, 30, 0, 0", 1, 1);
    line("topenl", 12, "20240503", "6", 1, 1, "", "5, 50, 0, 0", 2);
    auto s = open<rptsalespackingwise>();

    // No tick: the packing under the list's cursor (BALE, the first) alone.
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(rows(*s), (QVector<QStringList>{{S("BALE")}, {S("COTTON"), S("4.00"), S("40.00"), S("400.00")},
                                              {S("Total"), S("4.00"), S("40.00"), S("400.00")},
                                              {S("Grand Total"), S("4.00"), S("40.00"), S("400.00")}}));
    EXPECT_EQ(headingRow(*s), 7);
    EXPECT_EQ(cellStyle(*s, 8, 1), S("Str_Ar-B-10"));

    // Ticked CARTON and ROLL (no lines) and BALE: sections in name order, none for ROLL.
    for (int id : {3, 2, 1}) s->mark(id);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(rows(*s), (QVector<QStringList>{{S("BALE")},
                                              {S("COTTON"), S("4.00"), S("40.00"), S("400.00")},
                                              {S("Total"), S("4.00"), S("40.00"), S("400.00")},
                                              {},
                                              {S("CARTON")},
                                              {S("COTTON"), S("2.00"), S("21.00"), S("210.00")},
                                              {S("RAYON"), S("2.00"), S("20.00"), S("200.00")},
                                              {S("Total"), S("4.00"), S("41.00"), S("410.00")},
                                              {S("Grand Total"), S("8.00"), S("81.00"), S("810.00")}}));

    // Contractor-wise: challan lines of RAMU, by the line or by the product master.
    s->contractorWise()->setChecked(true);
    EXPECT_TRUE(s->contractorList()->isEnabled());
    s->contractorList()->setSeleval(1);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(rows(*s).value(1), (QStringList{S("RAYON"), S("3.00"), S("30.00")}));
    s->contractorList()->setSeleval(2);
    // By the line, SHYAM would give COTTON with 5 pieces. By the master he gives RAYON with 3, the
    // same row that RAMU gave before.
    s->contractorFromMaster()->setChecked(true);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(rows(*s).value(1), (QStringList{S("RAYON"), S("3.00"), S("30.00")})) << "SHYAM makes RAYON by the master";

    // Ticked packings none of which has a line: nothing.
    s->contractorWise()->setChecked(false);
    // mark switches a tick over, so calling it again for BALE and CARTON takes their ticks away
    // and leaves ROLL as the one ticked packing.
    for (int id : {1, 2}) s->mark(id);
    responder.clear();
    EXPECT_FALSE(s->view());
    EXPECT_EQ(said(), S("No Transaction !!"));
    // An empty result is announced under the plain title, while refusals such as a missing book
    // carry ZAV::Error.
    EXPECT_EQ(responder.shown().value(0).title, S("ZAV"));
}

TEST_F(RangedAnalyses, AllQualityPackingsCountEachBaleOnce)
{
    // Lines without a packing first; bale 12 on two qualities counts under the first only; 012 is
    // bale 12; lines without bale numbers count as one bale between them.
    line("tslsl", 1, "20240501", "1", 0, 1, "", "1, 10, 100, 0");
    line("tslsl", 2, "20240501", "1", 0, 2, "", "1, 10, 100, 0");
    line("tslsl", 3, "20240501", "2", 1, 1, "12", "2, 20, 200, 0");
    line("tslsl", 4, "20240501", "2", 1, 2, "12", "2, 20, 200, 0");
    line("tslsl", 5, "20240501", "2", 1, 2, "13", "1, 10, 100, 0");
    // CARTON's first quality RAYON is BALE's last: a row in each section.
    line("tslsl", 6, "20240501", "3", 2, 2, "012", "3, 30, 300, 0");
    line("tslsl", 7, "20240501", "3", 2, 3, "14", "1, 10, 100, 0");
    auto s = open<rptsalespackingwise>();
    s->mark(3);     // ticks, the range and the report type do not apply
    // No bill lies between 99 and 100, so a report that did use the range would come out empty.
    setRange(*s, 1, "99", "100");
    s->reportNumber()->setValue(2);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(titles(*s), (QStringList{S("All Quality Packing Wise Sales "), S("From :01/04/2024 Upto 31/03/2025")}));
    // Bales are counted once over the whole report, not once per packing. BALE has 12 under COTTON
    // and 13 under RAYON, which makes 2. In CARTON, 012 has already been counted, so RAYON stays
    // blank and 14 makes 1. With the one shared by the unnumbered lines the grand total is 1 + 2 +
    // 1 = 4, while the pieces add up in full to 11.
    EXPECT_EQ(rows(*s), (QVector<QStringList>{{S("COTTON"), S("1.00"), S("1.00"), S("10.00"), S("100.00")},
                                              {S("RAYON"), S(""), S("1.00"), S("10.00"), S("100.00")},
                                              {S("Packing Total:"), S("1.00"), S("2.00"), S("20.00"), S("200.00")},
                                              {S("Packing: BALE")},
                                              {S("COTTON"), S("1.00"), S("2.00"), S("20.00"), S("200.00")},
                                              {S("RAYON"), S("1.00"), S("3.00"), S("30.00"), S("300.00")},
                                              {S("Packing Total:"), S("2.00"), S("5.00"), S("50.00"), S("500.00")},
                                              {S("Packing: CARTON")},
                                              {S("RAYON"), S(""), S("3.00"), S("30.00"), S("300.00")},
                                              {S("SILK"), S("1.00"), S("1.00"), S("10.00"), S("100.00")},
                                              {S("Packing Total:"), S("1.00"), S("4.00"), S("40.00"), S("400.00")},
                                              {},
                                              {S("GRAND TOTAL"), S("4.00"), S("11.00"), S("110.00"), S("1100.00")}}));

    // Without a posting sales book: refused, nothing read.
    ok(S("UPDATE mbook SET notpost = 1"));
    responder.clear();
    EXPECT_FALSE(s->view());
    EXPECT_EQ(said(), S("No Sales Book defined"));
    EXPECT_EQ(responder.shown().value(0).title, S("ZAV::Error"));
}

TEST_F(RangedAnalyses, ChallanQualitiesWithTheirChartAndRange)
{
    line("topenl", 1, "20240501", "9", 1, 1, "", "2, 20, 0, 0", 0, 1);
    line("topenl", 2, "20240501", "10", 1, 2, "", "1, 10, 0, 0");
    line("topenl", 3, "20240501", "11", 1, 2, "", "5, 50, 0, 0");
    // A sales line inside the bill range, there to show that report 3 reads challans alone: its 7
    // pieces would otherwise raise RAYON from 1 to 8.
    line("tslsl", 4, "20240501", "9", 1, 2, "", "7, 70, 700, 0");
    auto s = open<rptsalespackingwise>();
    s->reportNumber()->setValue(3);
    s->contractorWise()->setChecked(true);   // does not apply to report 3
    s->contractorList()->setSeleval(2);
    setRange(*s, 1, "9", "10");
    ASSERT_TRUE(s->view()) << said().toStdString();
    // Report 3 writes the range on the same line as the dates, so the heading stays at row 7 where
    // reports with a separate range line have it at row 8.
    EXPECT_EQ(titles(*s), (QStringList{S("Packing/Quality Wise Sales Analysis"), S("From :01/04/2024 Upto 31/03/2025 Bill From 9   To 10")}));
    EXPECT_EQ(headingRow(*s), 7);
    // The fourth column holds the chart name here instead of an amount. RAYON has no chart, so its
    // row is one cell shorter.
    EXPECT_EQ(rows(*s), (QVector<QStringList>{{S("BALE")},
                                              {S("COTTON"), S("2.00"), S("20.00"), S("SHADE CARD")},
                                              {S("RAYON"), S("1.00"), S("10.00")},
                                              {S("Total"), S("3.00"), S("30.00")},
                                              {S("Grand Total"), S("3.00"), S("30.00")}}));
}

TEST_F(RangedAnalyses, MixFirmNamesEachLineByItsOwnFirmsMasters)
{
    // The dot is part of the prefix because both line() and the insert below put it directly
    // before a table name.
    const QString other = sqlIdent(s_other) + u'.';
    // The other firm's BALE is its packing 5 and COTTON its product 8; its packing 1 is ROLL.
    ok(S("INSERT INTO %1mpack (id, name) VALUES (5, 'BALE'), (1, 'ROLL'); INSERT INTO %1mprd (id, name) VALUES (8, 'COTTON'), (1, 'SILK')")
           .arg(other));
    line("tslsl", 1, "20240501", "1", 1, 1, "1", "1, 10, 100, 0");
    line("tslsl", 2, "20240501", "1", 5, 8, "2", "2, 20, 200, 0", 0, 0, other);
    // The same ids as the first line, but in the other firm they mean ROLL and SILK. Adding up by
    // id would put these 4 pieces under BALE and COTTON and give 5 instead of 3.
    line("tslsl", 3, "20240501", "2", 1, 1, "3", "4, 40, 400, 0", 0, 0, other);
    // The list of firms to combine lives in the system database and names each firm's database as
    // a text value. The current firm has its own row beside the other one.
    ok(S("INSERT INTO %1.mixrpt (id, fcode, compdb) VALUES (1, 'AA', %2), (2, 'BB', %3)")
           .arg(sqlIdent(s_sys), sqlq(db()->database()), sqlq(s_other)));
    auto s = open<rptsalespackingwise>();
    // The box is found by its object name, so renaming it on the screen means changing it here
    // too; findChild gives null for an unknown name.
    s->findChild<QCheckBox*>(S("IsMixFirm"))->setChecked(true);
    s->mark(1);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(rows(*s), (QVector<QStringList>{{S("BALE")}, {S("COTTON"), S("3.00"), S("30.00"), S("300.00")},
                                              {S("Total"), S("3.00"), S("30.00"), S("300.00")},
                                              {S("Grand Total"), S("3.00"), S("30.00"), S("300.00")}}));
    s->reportNumber()->setValue(2);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(rows(*s), (QVector<QStringList>{{S("Packing: BALE")},
                                              {S("COTTON"), S("2.00"), S("3.00"), S("30.00"), S("300.00")},
                                              {S("Packing Total:"), S("2.00"), S("3.00"), S("30.00"), S("300.00")},
                                              {S("Packing: ROLL")},
                                              {S("SILK"), S("1.00"), S("4.00"), S("40.00"), S("400.00")},
                                              {S("Packing Total:"), S("1.00"), S("4.00"), S("40.00"), S("400.00")},
                                              {},
                                              {S("GRAND TOTAL"), S("3.00"), S("7.00"), S("70.00"), S("700.00")}}));

    // An empty firm list stops the run with its message.
    ok(S("DELETE FROM %1.mixrpt").arg(sqlIdent(s_sys)));
    auto t = open<rptsalespackingwise>();
    t->findChild<QCheckBox*>(S("IsMixFirm"))->setChecked(true);
    responder.clear();
    EXPECT_FALSE(t->view());
    EXPECT_EQ(said(), S("No Firm in Mix Firm List"));
}

TEST_F(RangedAnalyses, GroupStylesWithTheirAverageRates)
{
    // The average rate is amount divided by meters: 350 / 30 gives 11.67 for DRESS and 480 / 38
    // gives 12.63 for the whole report. SILK has an amount but no meters, so the SAREE group gets
    // no rate line at all, yet its 50 still counts in the grand total.
    line("tslsl", 1, "20240501", "1", 0, 1, "5", "2, 20, 200, 0");
    line("tslsl", 2, "20240501", "1", 0, 2, "5", "1, 10, 150, 0");
    line("tslsl", 3, "20240502", "2", 0, 3, "6", "1, 0, 50, 0");      // SAREE: no meters
    line("tslsl", 4, "20240502", "2", 0, 4, "", "1, 8, 80, 0");       // LINEN: group without a row
    auto s = open<rptsalesgrpwise>();
    s->mark(1);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(rows(*s), (QVector<QStringList>{{S("DRESS")}, {S("COTTON"), S("2.00"), S("20.00"), S("200.00")},
                                              {S("RAYON"), S("1.00"), S("10.00"), S("150.00")},
                                              {S("Total"), S("3.00"), S("30.00"), S("350.00")},
                                              {S("Grand Total"), S("3.00"), S("30.00"), S("350.00")},
                                              {S(""), S(""), S("Avg Rt"), S("11.67")}}));

    // Styles are chosen by their id in the button group, 1 to 3, and click() acts as a user would.
    // DRESS is still the one ticked group, but style 2 lists all groups regardless.
    s->styleChoice()->button(2)->click();
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(rows(*s), (QVector<QStringList>{{},
                                              {S("LINEN"), S("1.00"), S("1.00"), S("8.00"), S("80.00")},
                                              {S("Group Total:"), S("1.00"), S("1.00"), S("8.00"), S("80.00")},
                                              {S(""), S(""), S(""), S("Avg Rt"), S("10.00")},
                                              {S("Group: DRESS")},
                                              {S("COTTON"), S("1.00"), S("2.00"), S("20.00"), S("200.00")},
                                              {S("RAYON"), S(""), S("1.00"), S("10.00"), S("150.00")},
                                              {S("Group Total:"), S("1.00"), S("3.00"), S("30.00"), S("350.00")},
                                              {S(""), S(""), S(""), S("Avg Rt"), S("11.67")},
                                              {S("Group: SAREE")},
                                              {S("SILK"), S("1.00"), S("1.00"), S(""), S("50.00")},
                                              {S("Group Total:"), S("1.00"), S("1.00"), S(""), S("50.00")},
                                              {},
                                              {S("GRAND TOTAL"), S("3.00"), S("5.00"), S("38.00"), S("480.00")},
                                              {S(""), S(""), S(""), S("Avg Rt"), S("12.63")}}));
    EXPECT_EQ(cellStyle(*s, headingRow(*s) + 1, 1), S("Str_Ar-B-10")) << "the group without a row keeps its empty title";
}

TEST_F(RangedAnalyses, MonthlySumsInBlocksOfThePeriod)
{
    // The first and third lines of January and March fall exactly on the ends of the first case's
    // period, which shows that both end dates count. The December line lies outside that period
    // and would raise COTTON's total if it slipped in.
    line("tslsl", 1, "20250115", "1", 0, 1, "", "1, 10, 100, 5");
    line("tslsl", 2, "20250310", "2", 0, 1, "", "2, 20, 200, 0");
    line("tslsl", 3, "20250201", "3", 0, 3, "", "1, 5, 50, 0");
    line("tslsl", 4, "20241231", "4", 0, 1, "", "3, 30, 300, 0");
    struct Case {
        QDate from, to;
        QStringList headings;   // row 1 over the blocks
        // One column for the quality and three for each month and for the total: 1 + 3 * (3 + 1) =
        // 13 for January to March. A month that is only partly in the period gets a full block, so
        // even a single day gives 7 columns.
        int columns;
    } cases[] = {
        {QDate(2025, 1, 15), QDate(2025, 3, 10), {S("January       2025"), S("February       2025"), S("March       2025"), S("TOTAL")}, 13},
        {QDate(2024, 12, 1), QDate(2025, 1, 31), {S("December       2024"), S("January       2025"), S("TOTAL")}, 10},
        {QDate(2025, 1, 15), QDate(2025, 1, 15), {S("January       2025"), S("TOTAL")}, 7},
    };
    EXPECT_EQ(rangedreport::monthHeading(QDate(2024, 4, 1)), S("April       2024"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to.toString().toStdString());
        auto s = open<rptsalesgrpwise>(c.from, c.to);
        s->mark(1);
        s->mark(2);
        s->styleChoice()->button(3)->click();
        ASSERT_TRUE(s->view()) << said().toStdString();
        const int top = headingRow(*s);
        QStringList headings;
        int columns = 0;
        for (const ReportCell& cell : s->lastCells()) {
            // The heading row has its text in the first cell of a block and blanks in the others,
            // so blanks are skipped, as is the Quality cell in column 1. The row below names Pcs,
            // Meter and Amount throughout and so gives the true width.
            if (cell.trow == top && cell.cell > 1 && !cell.celldata.isEmpty()) headings << cell.celldata;
            if (cell.trow == top + 1) columns = std::max(columns, cell.cell);
        }
        EXPECT_EQ(headings, c.headings);
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(cellStyle(*s, top, 2), S("Str_Colh1-B"));
        // The third column from the right is the first of the TOTAL block, for example 11 of 13,
        // and it has a heading style of its own.
        EXPECT_EQ(cellStyle(*s, top, c.columns - 2), S("Str_Colh1"));
        if (c.columns == 13) {
            const QVector<QStringList> r = rows(*s);
            EXPECT_EQ(r.value(0), (QStringList{S(""), S("Pcs"), S("Meter"), S("Amount"), S("Pcs"), S("Meter"), S("Amount"), S("Pcs"),
                                              S("Meter"), S("Amount"), S("Pcs"), S("Meter"), S("Amount")}));
            // COTTON sold in January and March, none in February; the amount with its additions.
            EXPECT_EQ(r.value(2), (QStringList{S("COTTON"), S("1.00"), S("10.00"), S("105.00"), S(""), S(""), S(""), S("2.00"), S("20.00"),
                                              S("200.00"), S("3.00"), S("30.00"), S("305.00")}));
            EXPECT_EQ(r.value(3).value(0), S("Group Total:"));
            // The rate uses the amount with its additions: 305 / 30 gives 10.17, where 300 / 30
            // would give 10.00.
            EXPECT_EQ(r.value(4), (QStringList{S(""), S(""), S(""), S("Avg Rt"), S("10.17")}));
            // The last row is the average rate of the whole report, so the grand total is the one
            // before it. Its last cell is COTTON's 305 plus SILK's 50.
            EXPECT_EQ(r.value(r.size() - 2).value(0), S("GRAND TOTAL"));
            EXPECT_EQ(r.value(r.size() - 2).value(12), S("355.00"));
            // Totals take the plain total style, not the merged month headings.
            const int grand = top + int(r.size()) - 1;
            // Entry size - 2 of the list stands in sheet row top + 1 + size - 2, which is the
            // value of grand.
            EXPECT_EQ(cellStyle(*s, grand, 2), S("No_Colh1-B"));
            EXPECT_EQ(r.value(r.size() - 2).value(2), S("10.00"));
        }
    }

    // More than 84 months: refused before anything is read (here even before the books).
    ok(S("UPDATE mbook SET notpost = 1"));
    // January 2018 to January 2025 is 7 * 12 + 1 = 85 months, one over the limit. The message
    // about the period, and not the one about the missing book, shows which check comes first.
    auto s = open<rptsalesgrpwise>(QDate(2018, 1, 1), QDate(2025, 1, 31));
    s->mark(1);
    s->styleChoice()->button(3)->click();
    responder.clear();
    EXPECT_FALSE(s->view());
    EXPECT_EQ(said(), S("Period too long for Monthly Sum, at most 84 months"));
    EXPECT_TRUE(s->lastCells().empty());
}

TEST_F(RangedAnalyses, PrintedReports)
{
    // The two sales lie in different packings, groups and months. Reports limited to the ticked
    // entry therefore total 2.00 20.00 200.00, and those over everything 2 bales, 3 pieces, 30
    // meters and 350.
    line("tslsl", 1, "20240501", "9", 1, 1, "1", "2, 20, 200, 0");
    line("tslsl", 2, "20240601", "10", 2, 3, "2", "1, 10, 150, 0");
    line("topenl", 3, "20240501", "9", 1, 1, "", "2, 20, 0, 0", 0, 1);
    struct Case {
        bool group;
        int choice;
        const char* shot;
        std::vector<const char*> words;
    } cases[] = {
        {false, 1, "packing-report1", {"Packing Wise Sales Analysis", "Bill From 9 To 10", "BALE", "Grand Total 2.00 20.00 200.00"}},
        {false, 2, "packing-report2", {"All Quality Packing Wise Sales", "Packing: CARTON", "Packing Total:", "GRAND TOTAL 2.00 3.00 30.00 350.00"}},
        {false, 3, "packing-report3", {"Packing/Quality Wise Sales Analysis", "Bill From 9 To 10", "SHADE CARD"}},
        {true, 1, "group-style1", {"Product Group Wise Sales Analysis", "DRESS", "Avg Rt 10.00"}},
        {true, 2, "group-style2", {"All Quality Group Wise Sales", "Group: SAREE", "Group Total:", "GRAND TOTAL"}},
        {true, 3, "group-monthsum", {"All Quality Group Wise Sales", "April 2024", "May 2024", "TOTAL", "GRAND TOTAL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        // The report number and the style buttons belong to the two derived screens, so they are
        // set through the derived pointer before it moves into the common base, where the
        // remaining steps are the same for both.
        std::unique_ptr<RangedSalesAnalysis> s;
        if (c.group) {
            auto g = open<rptsalesgrpwise>(QDate(2024, 4, 1), QDate(2024, 6, 30));
            g->styleChoice()->button(c.choice)->click();
            s = std::move(g);
        } else {
            auto p = open<rptsalespackingwise>(QDate(2024, 4, 1), QDate(2024, 6, 30));
            p->reportNumber()->setValue(c.choice);
            s = std::move(p);
        }
        s->mark(1);
        if (c.choice != 2) setRange(*s, 1, "9", "10");
        // Emptied before each run so that the workbook turned into a PDF comes from this case and
        // not from the one before.
        folder.clear();
        ASSERT_TRUE(s->view()) << said().toStdString();
        const zavtest::PdfFacts f = workbookPdf(s->report().XMLNAME, c.shot);
        ASSERT_TRUE(f.ok) << f.error.toStdString();
        EXPECT_FALSE(f.landscape);
        // Headings and range lines contain runs of spaces, such as those between month and year,
        // so the text is squeezed before the search and the expected words are written with single
        // spaces.
        const QString text = zavtest::squeezed(f.text);
        for (const char* w : c.words) EXPECT_TRUE(text.contains(S(w))) << w << "\n" << text.toStdString();
    }
}

// Nothing is compared here and no report is run. The two screens are opened with a few ticks, the
// second with the monthly style chosen, and their pictures are saved for looking at.
TEST_F(RangedAnalyses, Pictures)
{
    auto p = open<rptsalespackingwise>();
    p->mark(1);
    p->mark(2);
    zavtest::shot(p.get(), "rptsalespackingwise.png");
    auto g = open<rptsalesgrpwise>();
    g->mark(1);
    g->styleChoice()->button(3)->click();
    zavtest::shot(g.get(), "rptsalesgrpwise.png");
}

} // namespace
