// The quality-wise sales analysis: which lines each type reads (books, agents, packings), the
// bale keys by type, the runs of one cut and the total rows, over a small hand-checked fixture.
#include "daterange.h"
#include "dropdownlst.h"
#include "reportcells.h"
#include "rptsalesprdwise.h"
#include "screenshot.h"
#include "testdb.h"
#include <QApplication>
#include <QListWidget>

namespace {

// Literals pass through UTF-8 decoding here, so expected texts compare as QString with what the
// screen returns.
QString S(const char* s) { return QString::fromUtf8(s); }
using Rows = QVector<QStringList>;

// Eight sale lines over three books are few enough to add up by hand. Each one differs from the
// first in a point that some report type treats in its own way, so changing one line moves the
// expected totals of several tests.
class QualitySales : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A failed ASSERT in SetUp ends it and the test body is not run, so no report is started
        // without its output folder.
        ASSERT_TRUE(folder.ready());
        // The tests compare whole totals, so one row left in these tables would change every
        // figure. The ids written below are fixed too and need the old rows gone.
        for (const char* t : {"mbook", "magt", "mas", "mprd", "mpack", "tslsl"}) ok(S("DELETE FROM %1").arg(S(t)));
        // The three books separate the filters. Types 1 and 3 leave out book 2, which has notpost
        // 1; type 5 takes it by its bktype 1 but drops book 3 with bktype 6; type 6 reads all
        // three.
        ok(S("INSERT INTO mbook (id, name, type, book, notpost, bktype) VALUES (1, 'SALES', 'S', 'SLI', 0, 1), "
             "(2, 'OLD SALES', 'S', 'SLI', 1, 1), (3, 'MISC', 'S', 'SLM', 0, 6)"));
        ok(S("INSERT INTO magt (id, name, city) VALUES (1, 'ALPHA', 'SURAT'), (2, 'BETA', 'VAPI')"));
        // BHAVNA has no city, so type 4 must print the bare name, while the other party comes out
        // as "ANAND, SURAT" with the comma.
        ok(S("INSERT INTO mas (id, name, city) VALUES (10, 'ANAND', 'SURAT'), (11, 'BHAVNA', '')"));
        // These cuts feed the quality heading, "TERRY -  40.00". The report rows take the cut
        // stored on the sale line, which may differ from it.
        ok(S("INSERT INTO mprd (id, name, cut) VALUES (100, 'TERRY', 40), (101, 'VOILE', 5.5)"));
        ok(S("INSERT INTO mpack (id, name) VALUES (1, 'BALE'), (2, 'ROLL')"));
        // euid, book, date, bill, party, agent, quality, packing, cut, bale, "pcs, meter, amt".
        line(1, 1, "20240405", "1", 10, 1, 100, 1, "40", "12", "1, 40, 400");
        line(2, 1, "20240405", "1", 10, 1, 100, 1, "40", "12", "1, 40, 400");
        // Cut 41 on a quality whose own cut is 40. It proves that rows are split by the cut of the
        // line: TERRY gets a second row with 1 piece and 41 metres.
        line(3, 1, "20240406", "2", 10, 1, 100, 1, "41", "13", "1, 41, 410");
        line(4, 2, "20240406", "3", 11, 2, 100, 2, "40", "", "2, 80, 800");     // a book not posted
        line(5, 1, "20240407", "4", 11, 0, 100, 1, "40", "X", "1, 40, 400");    // no agent
        line(6, 1, "20240407", "4", 10, 1, 101, 0, "5.5", "14", "1, 10, 100");  // no packing
        line(7, 1, "20240408", "5", 10, 1, 101, 2, "5.5", "12", "2, 20, 200");
        // Type 6 counts this line and type 5 does not, so VOILE has 21 metres there (20 + 1) and
        // 30 here (10 + 20).
        line(8, 3, "20240408", "6", 10, 1, 101, 2, "5.5", "99", "1, 1, 1");      // a book of kind 6
    }
    void line(int euid, int book, const char* date, const char* bn, int party, int agent, int prd, int pack, const char* cut,
              const char* bale, const char* values)
    {
        // All texts go into one arg() call, which replaces the markers in a single pass; a percent
        // sign inside a value is not taken for a marker. %11 stands without quotes because it
        // fills three columns.
        ok(S("INSERT INTO tslsl (euid, uid, id_mbook, date, bn, id_mas, id_magt, id_mprd, id_mpack, cut, baleno, pcs, meter, amt, desa) "
             "VALUES (%1, %1, %2, '%3', '%4', %5, %6, %7, %8, %9, '%10', %11, 'S%1')")
               .arg(QString::number(euid), QString::number(book), S(date), S(bn), QString::number(party), QString::number(agent),
                    QString::number(prd), QString::number(pack), S(cut), S(bale), S(values)));
    }
    // The range is a full year around the fixture's dates, 5 to 8 April 2024, so no line is lost
    // by date unless a test narrows it.
    std::unique_ptr<rptsalesprdwise> open()
    {
        auto s = std::make_unique<rptsalesprdwise>();
        s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
        s->show();
        // Lets the events queued by show() run before a test reads the screen.
        QApplication::processEvents();
        return s;
    }
    // Sets the type, runs the report and hands back the rows found under the given heading. Old
    // messages are cleared first, so a failure prints those of this run alone. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    Rows run(rptsalesprdwise& s, int type, const char* heading)
    {
        s.setReportType(type);
        responder.clear();
        EXPECT_TRUE(s.view()) << type << ": " << responder.texts().join(u'|').toStdString();
        return shownRows(s, S(heading));
    }
    zavtest::ReportFolder folder;
};

// The refusals come one after another on the same screen, so each step inherits the type and range
// left by the step before.
TEST_F(QualitySales, ScreenAndItsRefusals)
{
    auto s = open();
    EXPECT_EQ(s->windowTitle(), S("Agent Wise Sales Analysis"));
    ASSERT_EQ(s->typeList()->count(), 7);
    EXPECT_EQ(s->typeList()->item(3)->text(), S("Quality/Agent/Party  Wise "));
    EXPECT_EQ(s->reportType(), 1);
    EXPECT_EQ(s->qualityHeading(), S("TERRY -  40.00"));
    // The types run from 1 to 7; 0 lies outside and must be refused with a message instead of
    // falling back to some type.
    s->setReportType(0);
    responder.clear();
    EXPECT_FALSE(s->view());
    EXPECT_EQ(responder.texts(), QStringList{S("Invalid Choice")});
    // A single day in June, after the last sale on 8 April, leaves type 5 with nothing to report.
    s->dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 1));
    responder.clear();
    s->setReportType(5);
    EXPECT_FALSE(s->view());
    EXPECT_EQ(responder.texts(), QStringList{S("No Transaction !!")});
    EXPECT_EQ(responder.shown()[0].title, S("ZAV"));
    // Every type checks the sales books, also the one without a book filter.
    ok(S("UPDATE mbook SET notpost = 1 WHERE id = 1"));
    // The range is still the empty day in June, yet the message is about the book, so the book
    // check comes before the search for sales. Book 3 is posted, but with bktype 6 it does not
    // count as a sales book.
    s->setReportType(6);
    responder.clear();
    EXPECT_FALSE(s->view());
    EXPECT_EQ(responder.texts(), QStringList{S("No Sales Book defined")});
    EXPECT_EQ(responder.shown()[0].title, S("ZAV::Error"));
    // Checked last so that it covers all three refusals: none of them may leave a file behind.
    EXPECT_TRUE(folder.written().isEmpty());
}

// TERRY is the quality in all four types. Types 2 and 4 show BETA's sale from the book not posted,
// types 1 and 3 do not. In type 4 ALPHA has bale 12 at cut 40 and bale 13 at cut 41, which makes
// 2; BETA's empty number adds one, so the grand total is 3 bales for 5 pieces.
TEST_F(QualitySales, ChosenQualityByAgentPartyAndBill)
{
    auto s = open();
    // Type 1: the sales books only, sales with an agent only.
    EXPECT_EQ(run(*s, 1, "Name"), (Rows{{S("Agent : ALPHA")},
                                        {S("ANAND SURAT"), S("1"), S("05/04/2024"), S("1.00"), S("40.00"), S("S1"), S("400.00")},
                                        {QString(), S("1"), S("05/04/2024"), S("1.00"), S("40.00"), S("S2"), S("400.00")},
                                        {QString(), S("2"), S("06/04/2024"), S("1.00"), S("41.00"), S("S3"), S("410.00")},
                                        {S("Party Total"), QString(), QString(), S("3.00"), S("121.00"), QString(), S("1210.00")},
                                        {S("AGENT TOTAL"), QString(), QString(), S("3.00"), S("121.00"), QString(), S("1210.00")}}));
    // The quality stands in a heading cell above the table that run() returns, so it is looked up
    // among all cells. The flag stays true once a cell has matched.
    bool line = false;
    for (const ReportCell& c : s->lastCells()) line = line || c.celldata.endsWith(S(" Quality/Product : TERRY -  40.00"));
    EXPECT_TRUE(line);
    // Type 2: every book (the one not posted too); a party in two cuts is two rows.
    EXPECT_EQ(run(*s, 2, "Name"), (Rows{{S("Agent : ALPHA")},
                                        {S("ANAND"), S("2.00"), S("80.00"), S("800.00")},
                                        {S("ANAND"), S("1.00"), S("41.00"), S("410.00")},
                                        {S("Agent Total"), S("3.00"), S("121.00"), S("1210.00")},
                                        {},
                                        {S("Agent : BETA")},
                                        {S("BHAVNA"), S("2.00"), S("80.00"), S("800.00")},
                                        {S("Agent Total"), S("2.00"), S("80.00"), S("800.00")},
                                        {},
                                        {S("GRAND TOTAL"), S("5.00"), S("201.00"), S("2010.00")}}));
    // Type 3: the sales books.
    EXPECT_EQ(run(*s, 3, "Agent"), (Rows{{S("ALPHA"), S("40.00"), S("2.00"), S("80.00"), S("800.00")},
                                         {S("ALPHA"), S("41.00"), S("1.00"), S("41.00"), S("410.00")},
                                         {S("Total"), QString(), S("3.00"), S("121.00"), S("1210.00")}}));
    // Type 4: runs of one cut; an empty bale number is one bale.
    EXPECT_EQ(run(*s, 4, "Party"), (Rows{{S("Agent : ALPHA")},
                                         {S("ANAND, SURAT")},
                                         {QString(), S("TERRY"), S("1.00"), S("40.00"), S("2.00"), S("80.00"), S("800.00")},
                                         {QString(), S("TERRY"), S("1.00"), S("41.00"), S("1.00"), S("41.00"), S("410.00")},
                                         {QString(), S("Party Total"), S("2.00"), QString(), S("3.00"), S("121.00"), S("1210.00")},
                                         {QString(), S("AGENT TOTAL"), S("2.00"), QString(), S("3.00"), S("121.00"), S("1210.00")},
                                         {},
                                         {S("Agent : BETA")},
                                         {S("BHAVNA")},
                                         {QString(), S("TERRY"), S("1.00"), S("40.00"), S("2.00"), S("80.00"), S("800.00")},
                                         {QString(), S("Party Total"), S("1.00"), QString(), S("2.00"), S("80.00"), S("800.00")},
                                         {QString(), S("AGENT TOTAL"), S("1.00"), QString(), S("2.00"), S("80.00"), S("800.00")},
                                         {},
                                         {S("GRAND TOTAL"), QString(), S("3.00"), QString(), S("5.00"), S("201.00"), S("2010.00")}}));
}

TEST_F(QualitySales, EveryQualityByCutPackingAndBale)
{
    auto s = open();
    // Type 5: books of kind 1 to 3 or 5; the sale without agent and the line without packing
    // counted; empty and non-numeric bale numbers are bale 0.
    EXPECT_EQ(run(*s, 5, "Quality"), (Rows{{S("TERRY"), S("2.00"), S("40.00"), S("5.00"), S("200.00"), S("2000.00")},
                                           {S("TERRY"), S("1.00"), S("41.00"), S("1.00"), S("41.00"), S("410.00")},
                                           {S("VOILE"), S("2.00"), S("5.50"), S("3.00"), S("30.00"), S("300.00")},
                                           {},
                                           {S("GRAND TOTAL"), S("5.00"), QString(), S("9.00"), S("271.00"), S("2710.00")}}));
    // Type 6: every book, lines with packing only.
    EXPECT_EQ(run(*s, 6, "Packing"), (Rows{{S("Quality/Product: TERRY")},
                                           {S("BALE"), S("2.00"), S("40.00"), S("3.00"), S("120.00"), S("1200.00")},
                                           {S("BALE"), S("1.00"), S("41.00"), S("1.00"), S("41.00"), S("410.00")},
                                           {S("ROLL"), S("1.00"), S("40.00"), S("2.00"), S("80.00"), S("800.00")},
                                           {S("Quality Total"), S("4.00"), QString(), S("6.00"), S("241.00"), S("2410.00")},
                                           {},
                                           {S("Quality/Product: VOILE")},
                                           {S("ROLL"), S("2.00"), S("5.50"), S("3.00"), S("21.00"), S("201.00")},
                                           {S("Quality Total"), S("2.00"), QString(), S("3.00"), S("21.00"), S("201.00")},
                                           {},
                                           {},
                                           {S("GRAND TOTAL"), S("6.00"), QString(), S("9.00"), S("262.00"), S("2611.00")}}));
}

// Type 7 remembers the bale numbers over the whole report, not per group, so its grand total is 4
// where type 6, on the same lines, gives 6.
TEST_F(QualitySales, RegisterCountsEachBaleOnceInTheReport)
{
    auto s = open();
    const Rows rows = run(*s, 7, "Packing");
    QStringList totals;
    // The comparison is case-sensitive: "Packing Total" and "Quality Total" match, "GRAND TOTAL"
    // does not and is checked on its own below. value() gives an empty text for a missing cell, so
    // blank rows do no harm.
    for (const QStringList& r : rows)
        if (r.value(0).endsWith(S("Total"))) totals << r.value(0) + u' ' + r.value(2);
    // TERRY BALE: 12, 12, 13, X (0); ROLL's empty number is 0 again; VOILE's 12 came before,
    // its 99 is new.
    EXPECT_EQ(totals, (QStringList{S("Packing Total 3.00"), S("Packing Total "), S("Quality Total 3.00"), S("Packing Total 1.00"),
                                   S("Quality Total 1.00")}));
    EXPECT_EQ(rows.back().value(0), S("GRAND TOTAL"));
    EXPECT_EQ(rows.back().value(2), S("4.00"));
    // Column 2 holds the bale number on a line and the bale count on a total row. The date has a
    // two-digit year here, unlike the four digits of type 1.
    EXPECT_EQ(rows[1], (QStringList{S("BALE"), S("05/04/24"), S("12"), S("40.00"), S("1.00"), S("40.00"), S("400.00")}));
}

} // namespace

namespace {

// Takes two types through the workbook to a PDF and reads the text back, which catches faults in
// layout that the cell lists cannot show.
TEST_F(QualitySales, AsTheReaderSeesThem)
{
    auto s = open();
    struct Case {
        int type;
        const char* shot;
        std::vector<const char*> words;
    } cases[] = {
        {2, "quality-type2", {"Quality/ Agent / Party Wise Sales Analysis", "Quality/Product :TERRY - 40.00", "Agent Total", "GRAND TOTAL 5.00 201.00 2010.00"}},
        {7, "quality-type7", {"All Quality Packing Wise Sales Register", "Quality/Product: TERRY", "Packing Total", "Quality Total", "GRAND TOTAL 4.00"}},
    };
    for (const Case& c : cases) {
        // Adds the type number to every failure below, since both cases run through the same
        // statements.
        SCOPED_TRACE(c.type);
        // Empties the folder so that the files of type 2 do not lie beside those of type 7.
        folder.clear();
        s->setReportType(c.type);
        ASSERT_TRUE(s->view());
        const zavtest::PdfFacts f = workbookPdf(s->report().XMLNAME, c.shot);
        ASSERT_TRUE(f.ok) << f.error.toStdString();
        EXPECT_EQ(f.pages, 1);
        EXPECT_FALSE(f.landscape);
        // The expected words use single spaces, while the cells pad numbers, as in "TERRY -
        // 40.00"; both sides agree only after the squeeze.
        const QString text = zavtest::squeezed(f.text);
        for (const char* w : c.words) EXPECT_TRUE(text.contains(S(w))) << w << "\n" << text.toStdString();
    }
}

} // namespace

namespace {

TEST_F(QualitySales, Pictures)
{
    // GTEST_SKIP leaves the test at once, so no screen is opened when there is no folder to put
    // the picture in.
    if (qEnvironmentVariable("ZAV_SCREENSHOT_DIR").isEmpty()) GTEST_SKIP();
    auto s = open();
    s->setReportType(4);
    zavtest::shot(s.get(), "rptsalesprdwise.png");
}

} // namespace
