// The Agent Wise and Agency Wise Sales Analysis screens: options by type and style, marks, the
// agents each report takes, the statement driver without the screen, the reports over a small
// hand-checked fixture, and a refused read.
#include "agentanalyses.h"
#include "agentstatement.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "pdfcheck.h"
#include "xlobj.h"
#include "xmlwriter.h"
#include <QFileInfo>
#include "reportcells.h"
#include "resultset.h"
#include "screenshot.h"
#include "rptsalesagtwise.h"
#include "rptsalesagy_analysis.h"
#include "testdb.h"
#include "xmlobj.h"
#include <QCheckBox>
#include <QListWidget>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The tests load four small bills into emptied tables, run the sales analysis screens over them,
// and compare the cells the screens wrote with totals worked out by hand. A helper opens the agent
// screen for a financial year that covers the bills; ticks, type and style are then set on it
// before generate() runs. Agent marks are toggles, and marks, options and page set-up outlive a
// run, so the steps inside a test depend on their order. Messages are read from the responder and
// written files from the report folder. One test calls the statement driver directly with
// callbacks of its own in place of a screen.
QString S(const char* s) { return QString::fromUtf8(s); }

QVector<QStringList> shown(const ReportScreen& s, const char* heading) { return shownRows(s, S(heading)); }

// SetUp runs before each test and rebuilds the rows, so a test may update amounts or add products
// without restoring them. A renamed table is different: the deletes and inserts here need these
// tables under their own names, so a test must rename it back itself.
class AgentAnalyses : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Emptying the tables first makes the totals depend on the rows below alone, and lets the
        // fixed ids be inserted again for the next test.
        for (const char* t : {"mbook", "magt", "magy", "mas", "mprd", "tslsh", "tslsl"}) ok(S("DELETE FROM %1").arg(S(t)));
        // Only book 1 has notpost 0. Setting it to 1 as well is how a later test reaches the "No
        // Sales Book defined" refusal.
        ok(S("INSERT INTO mbook (id, name, type, book, notpost) VALUES (1, 'SALES', 'S', 'SLI', 0), (2, 'OLD SALES', 'S', 'SLI', 1)"));
        // GAMMA AGENT has no party and no bill, so it can be marked without adding to a total. A
        // test that needs sales for it inserts its own party.
        ok(S("INSERT INTO magt (id, name, city, comm) VALUES (1, 'ALPHA AGENT', 'SURAT', 2), (2, 'BETA AGENT', 'MUMBAI', 1.5), "
             "(3, 'GAMMA AGENT', 'VAPI', 0)"));
        // CHIRAG points at agent 9, which is not in magt. Its bill of 300 must stay out of the
        // totals: the grand total is 1850.00, not 2150.00.
        ok(S("INSERT INTO mas (id, name, city, id_magt) VALUES (10, 'ANAND TEX', 'SURAT', 1), (11, 'BHAVNA', 'VAPI', 2), (12, 'CHIRAG', 'PUNE', 9)"));
        ok(S("INSERT INTO mprd (id, name, cut) VALUES (100, 'COTTON', 5.5), (101, 'RAYON', 6)"));
        ok(S("INSERT INTO magy (id, name, shrtnm) VALUES (1, 'ARVIND MILLS', 'ARV'), (2, 'BOMBAY DYEING', 'BD')"));
        // Bill 1 names agent 2, its party's master agent 1; three lines, bales 12, 12A and 12.
        header(1, "1", "20240510", 10, 2, "1180, 170, 10, 2", 1, 1);
        // The last argument is pcs, meter, amt, adl, price. The agent reports show amt plus adl,
        // here 400 + 10 = 410.00, while the agency summary leaves adl out, so a change to either
        // figure shifts different expectations.
        line(1, 1, "20240510", "1", 10, 2, 100, "5.5", "12", "2, 11, 400, 10, 36");
        line(2, 1, "20240510", "1", 10, 2, 100, "5.5", "12A", "1, 5.5, 200, 0, 36");
        line(3, 1, "20240510", "1", 10, 2, 101, "6", "12", "3, 18, 390, 0, 21");
        // Bill 2 of the same party names agent 1; bale 012 is bale 12 again.
        header(2, "2", "20240511", 10, 1, "100, 0, 0, 1", 2, 2);
        line(4, 2, "20240511", "2", 10, 1, 100, "5.5", "012", "1, 5.5, 100, 0, 18");
        // Bill 3 of agent 2: lines without bale numbers; bales 12, 12, 13 of one quality.
        header(3, "3", "20240512", 11, 2, "900, 0, 0, 3", 2, 0);
        line(5, 3, "20240512", "3", 11, 2, 101, "6", "", "4, 24, 500, 0, 20");
        line(6, 3, "20240512", "3", 11, 2, 101, "6", "", "1, 6, 100, 0, 20");
        line(7, 3, "20240512", "3", 11, 2, 100, "5.5", "12", "1, 5, 50, 0, 10");
        line(8, 3, "20240512", "3", 11, 2, 100, "5.5", "12", "1, 5, 50, 0, 10");
        line(9, 3, "20240512", "3", 11, 2, 100, "5.5", "13", "1, 5, 50, 0, 10");
        // A party without a known agent: in no report.
        header(4, "4", "20240512", 12, 9, "300, 0, 0, 1", 1, 0);
        line(10, 4, "20240512", "4", 12, 9, 100, "5.5", "1", "1, 5, 300, 0, 10");
    }
    // uid, bn, date, party, agent, "netamt, lstamt, roamt, nobales", book, agency.
    void header(int uid, const char* bn, const char* date, int party, int agent, const char* amounts, int book, int agency)
    {
        // One string fills four columns: %6 carries netamt, lstamt, roamt and nobales, so it must
        // hold exactly four values in that order. pcs and meter are always 1 here, far from the
        // line sums (bill 1 has 6 pcs), which shows whether a report took its quantities from the
        // bill or from its lines.
        ok(S("INSERT INTO tslsh (uid, bn, date, id_mas, id_magt, netamt, lstamt, roamt, nobales, id_mbook, id_magy, pcs, meter) "
             "VALUES (%1, '%2', '%3', %4, %5, %6, %7, %8, 1, 1)")
               .arg(QString::number(uid), S(bn), S(date), QString::number(party), QString::number(agent), S(amounts),
                    QString::number(book), QString::number(agency)));
    }
    // euid, uid, date, bn, party, agent, product, cut, bale, "pcs, meter, amt, adl, price".
    void line(int euid, int uid, const char* date, const char* bn, int party, int agent, int prd, const char* cut, const char* bale,
              const char* values)
    {
        // %10 stands for five values, pcs to price, and must hold them all. The book is fixed at 1
        // for the lines, although the headers of bills 2 and 3 name book 2, whose notpost is 1;
        // the agent reports are still expected to include those two bills.
        ok(S("INSERT INTO tslsl (euid, uid, date, bn, id_mas, id_magt, id_mprd, cut, baleno, pcs, meter, amt, adl, price, id_mbook) "
             "VALUES (%1, %2, '%3', '%4', %5, %6, %7, %8, '%9', %10, 1)")
               .arg(QString::number(euid), QString::number(uid), S(date), S(bn), QString::number(party), QString::number(agent),
                    QString::number(prd), S(cut), S(bale), S(values)));
    }

    // The range runs from 1 April 2024 to 31 March 2025, so it takes in every fixture bill. Events
    // are processed after show() so that visibility and focus can be tested at once. The caller
    // owns the screen.
    std::unique_ptr<rptsalesagtwise> open()
    {
        auto s = std::make_unique<rptsalesagtwise>();
        s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
        s->show();
        QApplication::processEvents();
        return s;
    }
    // Marks the agent of `id` as Space on its row does.
    static void mark(rptsalesagtwise& s, qint64 id)
    {
        // setSeleval puts the cursor on the row and multiseleevt flips that row's mark, so a
        // second call for the same id clears it. The cursor stays on that row afterwards, which
        // matters for reports that fall back on the agent under the cursor.
        s.agentList()->setSeleval(id);
        s.agentList()->multiseleevt(false);
    }
    static QString marks()
    {
        // Builds one character per agent row, in the order of the list's result set: '#' for
        // marked, a blank for not. With three agents " # " means that only the second is marked.
        // Records count from 1.
        QString out;
        ResultSet* w = rs(S("magtAliaTmp"));
        for (int rec = 1; rec <= w->rowCount(); ++rec) out += w->valueAt(rec, S("tik")).toString().trimmed().isEmpty() ? u' ' : u'#';
        return out;
    }
    // Tests call clear() before a run and look at written() after it, so that files of an earlier
    // run aren't taken for the new one's.
    zavtest::ReportFolder folder;
};

TEST_F(AgentAnalyses, OpensWithTypeOneAndShowsOptionsByTypeAndStyle)
{
    auto s = open();
    EXPECT_EQ(s->windowTitle(), S("Agent Wise Sales Analysis"));
    EXPECT_TRUE(s->windowFlags() & Qt::FramelessWindowHint) << "no close box";
    EXPECT_EQ(s->viewButton()->text(), S("&Generate Rpt"));
    ASSERT_EQ(s->typeList()->count(), 12);
    EXPECT_EQ(s->typeList()->item(4)->text(), S("Agent/Party/Quality Wise "));
    EXPECT_EQ(s->reportType(), 1);
    EXPECT_TRUE(s->styleRow()->isHidden());
    // Hidden does not mean unticked: "partdtl" is hidden for type 1 and still checked below, so
    // code that reads a tick can't rely on its being visible.
    for (const char* n : {"partdtl", "Summary", "agtsum", "newpgagt", "isOpbal", "IsOnlyOpbal", "cmdHtmlView", "isQltWise"})
        EXPECT_TRUE(s->tick(S(n))->isHidden()) << n;
    EXPECT_TRUE(s->tick(S("agtfrmmaster"))->isChecked());
    EXPECT_TRUE(s->tick(S("partdtl"))->isChecked());
    EXPECT_FALSE(s->tick(S("IsMixFirm"))->isChecked());

    // Every type change unticks "Print Direct"; only type 9 shows it.
    for (int type : {9, 2, 9, 10, 4, 9, 1}) {
        s->tick(S("cmdHtmlView"))->setChecked(true);
        s->setReportType(type);
        EXPECT_FALSE(s->tick(S("cmdHtmlView"))->isChecked()) << type;
        EXPECT_EQ(s->tick(S("cmdHtmlView"))->isVisible(), type == 9) << type;
        EXPECT_EQ(s->styleRow()->isVisible(), type == 4) << type;
        EXPECT_EQ(s->tick(S("newpgagt"))->isVisible(), type == 4) << type;
    }
    s->setReportType(4);
    s->setStatementStyle(2);
    EXPECT_TRUE(s->tick(S("isQltWise"))->isVisible());
    EXPECT_TRUE(s->tick(S("isQltWise"))->isEnabled());
    // Style 8 clears "agtfrmmaster", and neither going back to style 1 nor changing the type
    // restores it. A later report on the same screen then groups by the bill's agent until the box
    // is ticked again.
    s->setStatementStyle(8);
    EXPECT_FALSE(s->tick(S("isQltWise"))->isVisible());
    EXPECT_FALSE(s->tick(S("agtfrmmaster"))->isChecked());
    s->setStatementStyle(1);
    s->setReportType(2);
    EXPECT_FALSE(s->tick(S("agtfrmmaster"))->isChecked()) << "stays unticked";
    // "Agent Summary" changed by the user unticks "Party Summary".
    s->setReportType(4);
    s->tick(S("Summary"))->setChecked(true);
    // click() acts as the user's press does, whereas setChecked() on the line above never emits
    // Qt's clicked signal. This is why "Summary" can be ticked from code first and is cleared only
    // by the click.
    s->tick(S("agtsum"))->click();
    EXPECT_FALSE(s->tick(S("Summary"))->isChecked());

    // F10 marks all, Space one, the next F10 clears every mark.
    QWidget* list = s->agentList()->List1();
    s->agentList()->text1()->setFocus();
    QTest::keyClick(s->agentList()->text1(), Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_F10);
    EXPECT_EQ(marks(), S("###"));
    // Space takes one of the three marks away and leaves two. The next F10 must then give no marks
    // at all; a key that merely inverted each row would leave one.
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(marks().count(u'#'), 2);
    QTest::keyClick(list, Qt::Key_F10);
    EXPECT_EQ(marks(), S("   "));
    mark(*s, 2);
    s->setReportType(5);
    EXPECT_EQ(marks(), S(" # ")) << "marks survive a type change";
}

TEST_F(AgentAnalyses, AgentsTakenByType)
{
    auto s = open();
    // Text and title are compared exactly. Types 2, 3, 5 and 12 have a blank at the end of the
    // text and the title "ZAV::Error"; type 4 has no blank and the title "ZAV:error". Merging the
    // two messages would break this table.
    struct Case {
        int type;
        const char* text;
        const char* title;
    } refused[] = {{2, "No Agent Selected ", "ZAV::Error"}, {3, "No Agent Selected ", "ZAV::Error"}, {5, "No Agent Selected ", "ZAV::Error"},
                   {12, "No Agent Selected ", "ZAV::Error"}, {4, "No Agent Selected", "ZAV:error"}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.type);
        responder.clear();
        folder.clear();
        s->setReportType(c.type);
        EXPECT_FALSE(s->generate());
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].text, S(c.text));
        EXPECT_EQ(responder.shown()[0].title, S(c.title));
        EXPECT_EQ(responder.shown()[0].icon, msg::Icon::Error);
        EXPECT_TRUE(folder.written().isEmpty());
        // After the refusal the focus must lie within the agent list, where the user can mark an
        // agent at once. Type 4 is left out, so nothing is laid down here about its focus.
        if (c.type != 4) {
            EXPECT_TRUE(s->agentList()->isAncestorOf(s->focusWidget()));
        }
    }
    // Types 1 and 11: the agent under the cursor.
    s->agentList()->setSeleval(2);
    // No agent is marked yet, so both types fall back on the cursor's row. With marks they take
    // the marked agents instead, as later tests show: both types then report two agents.
    for (int type : {1, 11}) {
        responder.clear();
        s->setReportType(type);
        ASSERT_TRUE(s->generate()) << type << responder.texts().join(u'|').toStdString();
        EXPECT_EQ(shown(*s, "Name").value(0), QStringList{S("Agent : BETA AGENT")}) << type;
    }
    // The rules themselves, for every type.
    StatementInputs in = s->inputs();
    in.cursorAgent = 2;
    // Agents 1 and 3 are marked and the cursor is on 2, so marks and cursor never name the same
    // agent and the result shows which of them a rule used. MarkedOrCursor gives {1, 3} here and
    // {2} once the marks are cleared: the cursor counts only when nothing is marked.
    for (StatementAgent& a : in.agents) a.marked = a.id != 2;
    auto ids = [](const QVector<StatementAgent>& v) {
        QList<qint64> out;
        for (const StatementAgent& a : v) out << a.id;
        return out;
    };
    EXPECT_EQ(ids(takenAgents(in, AgentRule::Marked)), (QList<qint64>{1, 3}));
    EXPECT_EQ(ids(takenAgents(in, AgentRule::MarkedOrCursor)), (QList<qint64>{1, 3}));
    EXPECT_EQ(ids(takenAgents(in, AgentRule::Cursor)), (QList<qint64>{2})) << "types 9 and 10: marks ignored";
    EXPECT_EQ(ids(takenAgents(in, AgentRule::All)), (QList<qint64>{1, 2, 3}));
    for (StatementAgent& a : in.agents) a.marked = false;
    EXPECT_EQ(ids(takenAgents(in, AgentRule::MarkedOrCursor)), (QList<qint64>{2}));
    EXPECT_TRUE(takenAgents(in, AgentRule::Marked).isEmpty());

    // Type 2 without marks and without a sales book: the agents are refused first.
    ok(S("UPDATE mbook SET notpost = 1"));
    // The screen was already open when the books were changed, so the book check has to look at
    // the table during generate(). The agent check comes before it: without a mark the agent
    // message appears alone, and only after marking agent 1 does the book message appear.
    responder.clear();
    s->setReportType(2);
    EXPECT_FALSE(s->generate());
    EXPECT_EQ(responder.texts(), QStringList{S("No Agent Selected ")});
    mark(*s, 1);
    responder.clear();
    EXPECT_FALSE(s->generate());
    EXPECT_EQ(responder.texts(), QStringList{S("No Sales Book defined")});
    EXPECT_EQ(responder.shown()[0].title, S("ZAV::Error"));
    // No type chosen: "Invalid Choice" without title or icon; styles 3, 4 and 6 do nothing.
    responder.clear();
    s->setReportType(0);
    EXPECT_FALSE(s->generate());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, S("Invalid Choice"));
    EXPECT_TRUE(responder.shown()[0].title.isEmpty());
    EXPECT_EQ(responder.shown()[0].icon, msg::Icon::None);
    s->setReportType(4);
    // Agent 1 is still marked from above, so the silence of these styles can't be confused with a
    // missing-agent refusal, which would show a message. generate() returns false all the same.
    for (int style : {3, 4, 6}) {
        responder.clear();
        s->setStatementStyle(style);
        EXPECT_FALSE(s->generate());
        EXPECT_TRUE(responder.shown().isEmpty()) << style;
    }
}

TEST_F(AgentAnalyses, QualityRowsCountBalesByTheirNumber)
{
    auto s = open();
    mark(*s, 1);
    mark(*s, 2);
    s->setReportType(5);
    ASSERT_TRUE(s->generate()) << responder.texts().join(u'|').toStdString();
    // A range of more than one day is worded "From ... Upto ...". A range of a single day gives
    // "AS ON DATE" instead, as the printed agency report below shows. generate() also leaves the
    // text and the start date, as yyyymmdd, in the shared context.
    EXPECT_EQ(s->period(PeriodStyle::AsOnDate), S("From :01/04/2024 Upto 31/03/2025"));
    EXPECT_EQ(ctx().frmto, S("From :01/04/2024 Upto 31/03/2025"));
    EXPECT_EQ(ctx().cdate1, S("20240401"));
    const QVector<QStringList> expected = {
        {S("Agent : ALPHA AGENT")},
        {S("ANAND TEX, SURAT")},
        // 12, 12A and 012 are one bale; bale 12 also holds the rayon, counted there too.
        {S(""), S("COTTON"), S("1.00"), S("5.50"), S("4.00"), S("22.00"), S("710.00")},
        {S(""), S("RAYON"), S("1.00"), S("6.00"), S("3.00"), S("18.00"), S("390.00")},
        {S(""), S("Party Total"), S("2.00"), S(""), S("7.00"), S("40.00"), S("1100.00")},
        {},
        {S(""), S("AGENT TOTAL"), S("2.00"), S(""), S("7.00"), S("40.00"), S("1100.00")},
        {},
        {S("Agent : BETA AGENT")},
        {S("BHAVNA, VAPI")},
        {S(""), S("COTTON"), S("2.00"), S("5.50"), S("3.00"), S("15.00"), S("150.00")},
        {S(""), S("RAYON"), S("1.00"), S("6.00"), S("5.00"), S("30.00"), S("600.00")},
        {S(""), S("Party Total"), S("3.00"), S(""), S("8.00"), S("45.00"), S("750.00")},
        {},
        {S(""), S("AGENT TOTAL"), S("3.00"), S(""), S("8.00"), S("45.00"), S("750.00")},
        {},
        {},
        {S("GRAND TOTAL"), S(""), S("5.00"), S(""), S("15.00"), S("85.00"), S("1850.00")},
    };
    EXPECT_EQ(shown(*s, "Party"), expected);

    // Bale numbers are whole numbers: 123456 and 23456 are two bales, not one of five digits.
    ok(S("INSERT INTO mas (id, name, city, id_magt) VALUES (13, 'DEVI SAREES', 'SURAT', 3)"));
    // No header is inserted for uid 5, yet the lines are expected in the report: type 5 gets its
    // figures from the lines.
    line(20, 5, "20240513", "5", 13, 3, 100, "5.5", "123456", "1, 5, 10, 0, 2");
    line(21, 5, "20240513", "5", 13, 3, 100, "5.5", "23456", "1, 5, 10, 0, 2");
    // Agents 1 and 2 are already marked, so these three calls clear them and mark 3, leaving GAMMA
    // alone in the report. Row 2 is therefore its first quality row, after the agent and party
    // headings. The same three calls further down turn the marks back to 1 and 2.
    mark(*s, 1);
    mark(*s, 2);
    mark(*s, 3);
    ASSERT_TRUE(s->generate());
    EXPECT_EQ(shown(*s, "Party").value(2), (QStringList{S(""), S("COTTON"), S("2.00"), S("5.50"), S("2.00"), S("10.00"), S("20.00")}));
    ok(S("DELETE FROM tslsl WHERE uid = 5"));
    mark(*s, 1);
    mark(*s, 2);
    mark(*s, 3);

    // Type 12: the city between agent and party.
    s->setReportType(12);
    ASSERT_TRUE(s->generate());
    const QVector<QStringList> rows = shown(*s, "Party");
    ASSERT_GE(rows.size(), 16);
    EXPECT_EQ(rows[0], QStringList{S("Agent : ALPHA AGENT")});
    EXPECT_EQ(rows[1], QStringList{S("SURAT")});
    EXPECT_EQ(rows[2], QStringList{S("ANAND TEX")});
    EXPECT_EQ(rows[7], (QStringList{S(""), S("City Total"), S("2.00"), S(""), S("7.00"), S("40.00"), S("1100.00")}));
    // Bales 12, 12, 13 are 2; lines without numbers are 1.
    const int beta = int(rows.indexOf(QStringList{S("Agent : BETA AGENT")}));
    ASSERT_GT(beta, 0);
    EXPECT_EQ(rows[beta + 3], (QStringList{S(""), S("COTTON"), S("2.00"), S("5.50"), S("3.00"), S("15.00"), S("150.00")}));
    EXPECT_EQ(rows[beta + 4], (QStringList{S(""), S("RAYON"), S("1.00"), S("6.00"), S("5.00"), S("30.00"), S("600.00")}));
    EXPECT_EQ(rows.back(), (QStringList{S("GRAND TOTAL"), S(""), S("5.00"), S(""), S("15.00"), S("85.00"), S("1850.00")}));
    EXPECT_EQ(rows[rows.size() - 2], QStringList{});
    EXPECT_EQ(rows[rows.size() - 3], QStringList{});
}

TEST_F(AgentAnalyses, BillWiseFollowsTheBillsAgentWhenNotFromMaster)
{
    auto s = open();
    mark(*s, 1);
    mark(*s, 2);
    // With this box off the bill's own agent decides, so bill 1 moves from ALPHA to BETA. ALPHA
    // keeps only bill 2, for 100.00, and BETA has 1000.00 from bill 1 plus 750.00 from bill 3,
    // that is 1750.00.
    s->tick(S("agtfrmmaster"))->setChecked(false);
    s->setReportType(1);
    ASSERT_TRUE(s->generate()) << responder.texts().join(u'|').toStdString();
    // Every line has its own row, even the three equal ones of bill 3, and the party name stands
    // only on the first. Where an agent has one party, the party total and the agent total are two
    // equal rows, as for ALPHA.
    const QVector<QStringList> expected = {
        {S("Agent : ALPHA AGENT")},
        {S("ANAND TEX, SURAT"), S("2"), S("11/05/2024"), S("1.00"), S("5.50"), S("100.00")},
        {S(""), S(""), S(""), S("1.00"), S("5.50"), S("100.00")},
        {S(""), S(""), S(""), S("1.00"), S("5.50"), S("100.00")},
        {},
        {S("Agent : BETA AGENT")},
        {S("ANAND TEX, SURAT"), S("1"), S("10/05/2024"), S("2.00"), S("11.00"), S("410.00")},
        {S(""), S("1"), S("10/05/2024"), S("1.00"), S("5.50"), S("200.00")},
        {S(""), S("1"), S("10/05/2024"), S("3.00"), S("18.00"), S("390.00")},
        {S(""), S(""), S(""), S("6.00"), S("34.50"), S("1000.00")},
        {},
        {S("BHAVNA, VAPI"), S("3"), S("12/05/2024"), S("4.00"), S("24.00"), S("500.00")},
        {S(""), S("3"), S("12/05/2024"), S("1.00"), S("6.00"), S("100.00")},
        {S(""), S("3"), S("12/05/2024"), S("1.00"), S("5.00"), S("50.00")},
        {S(""), S("3"), S("12/05/2024"), S("1.00"), S("5.00"), S("50.00")},
        {S(""), S("3"), S("12/05/2024"), S("1.00"), S("5.00"), S("50.00")},
        {S(""), S(""), S(""), S("8.00"), S("45.00"), S("750.00")},
        {S(""), S(""), S(""), S("14.00"), S("79.50"), S("1750.00")},
    };
    EXPECT_EQ(shown(*s, "Name"), expected);

    // Type 6: every agent, each bill's bales once (bill 1: three lines, two bales).
    s->tick(S("agtfrmmaster"))->setChecked(true);
    s->setReportType(6);
    ASSERT_TRUE(s->generate());
    // The bale column equals the sum of nobales in the headers: 2 + 1 for ALPHA and 3 for BETA.
    // Type 5 instead gave ALPHA 2, because it counts 12 and 12A as one. GAMMA AGENT has no sale
    // and no row.
    const QVector<QStringList> all = {
        {S("ALPHA AGENT"), S("SURAT"), S("3.00"), S("7.00"), S("40.00"), S("1100.00")},
        {S("BETA AGENT"), S("MUMBAI"), S("3.00"), S("8.00"), S("45.00"), S("750.00")},
        {},
        {S("GRAND TOTAL"), S(""), S("6.00"), S("15.00"), S("85.00"), S("1850.00")},
    };
    EXPECT_EQ(shown(*s, "Agent"), all);
}

TEST_F(AgentAnalyses, InvoiceLinesAndThePageSetUpTheyLeave)
{
    auto s = open();
    mark(*s, 2);
    s->tick(S("agtfrmmaster"))->setChecked(false);
    s->setReportType(11);
    ASSERT_TRUE(s->generate()) << responder.texts().join(u'|').toStdString();
    // Bill 1 (three lines) and bill 3 (five) of agent 2, by the bills' agent.
    const QVector<QStringList> rows = shown(*s, "Name");
    ASSERT_GE(rows.size(), 6);
    EXPECT_EQ(rows[0], QStringList{S("Agent : BETA AGENT")});
    // The last column is the bill's value from its header: netamt less lstamt less roamt, 1180 -
    // 170 - 10 = 1000.00. For bill 1 this happens to match the sum of its lines; bill 3 tells them
    // apart, with 900.00 in the header and 750.00 in the lines. The total is thus 1900.00.
    EXPECT_EQ(rows[1], (QStringList{S("ANAND TEX,SURAT"), S("1"), S("10/05/2024"), S("COTTON 5.50"), S("2.00"), S("11.00"), S("36.00"),
                                    S("410.00"), S("1000.00")}));
    EXPECT_EQ(rows[2], (QStringList{S(""), S(""), S(""), S("COTTON 5.50"), S("1.00"), S("5.50"), S("36.00"), S("200.00")}));
    EXPECT_EQ(rows[3], (QStringList{S(""), S(""), S(""), S("RAYON 6.00"), S("3.00"), S("18.00"), S("21.00"), S("390.00")}));
    EXPECT_EQ(rows[4], QStringList{});
    EXPECT_EQ(rows[5], (QStringList{S(""), S(""), S(""), S(""), S("6.00"), S("34.50"), S(""), S(""), S("1000.00")}));
    EXPECT_EQ(rows[6], QStringList{});
    EXPECT_EQ(rows[7].value(0), S("BHAVNA,VAPI"));
    EXPECT_EQ(rows[7].value(8), S("900.00"));
    EXPECT_EQ(rows.back(), (QStringList{S("Grand Total"), S(""), S(""), S(""), S("14.00"), S("79.50"), S(""), S(""), S("1900.00")}));
    EXPECT_EQ(rows[rows.size() - 2], (QStringList{S("Agent Total"), S(""), S(""), S(""), S("14.00"), S("79.50"), S(""), S(""), S("1900.00")}));
    EXPECT_EQ(s->report().setup.orientation, S("Landscape"));
    // A later type-2 report keeps that page set-up.
    s->setReportType(2);
    ASSERT_TRUE(s->generate());
    // Type 11 set landscape and type 2 doesn't set it back, so the orientation of a type 2 report
    // depends on what ran before it on the same screen.
    EXPECT_EQ(s->report().setup.orientation, S("Landscape"));
    EXPECT_EQ(shown(*s, "Name").value(1), (QStringList{S("ANAND TEX"), S("6.00"), S("34.50"), S("1000.00")}));
    // Type 3: two products of one name are two rows; the grand total follows the last agent's.
    ok(S("INSERT INTO mprd (id, name, cut) VALUES (102, 'RAYON', 8)"));
    ok(S("UPDATE tslsl SET id_mprd = 102 WHERE euid = 6"));
    s->setReportType(3);
    ASSERT_TRUE(s->generate());
    const QVector<QStringList> qualities = {
        {S("Agent : BETA AGENT")},
        {S("COTTON"), S("6.00"), S("31.50"), S("760.00")},
        {S("RAYON"), S("7.00"), S("42.00"), S("890.00")},
        {S("RAYON"), S("1.00"), S("6.00"), S("100.00")},
        {S(""), S("14.00"), S("79.50"), S("1750.00")},
        {S("Grand Total"), S("14.00"), S("79.50"), S("1750.00")},
    };
    EXPECT_EQ(shown(*s, "Quality"), qualities);
}

TEST_F(AgentAnalyses, ARefusedReadLosesNothing)
{
    auto s = open();
    mark(*s, 1);
    s->setReportType(5);
    s->tick(S("partdtl"))->setChecked(false);
    ok(S("RENAME TABLE mprd TO mprd_gone"));
    responder.clear();
    EXPECT_FALSE(s->generate());
    // The table gets its name back before the first ASSERT, since a failed ASSERT leaves the test
    // at once and would leave mprd missing for the tests after it. The EXPECT above doesn't leave
    // the test.
    ok(S("RENAME TABLE mprd_gone TO mprd"));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, msg::kServerError);
    EXPECT_TRUE(responder.shown()[0].text.contains(S("mprd"))) << responder.shown()[0].text.toStdString();
    EXPECT_TRUE(folder.written().isEmpty());
    EXPECT_EQ(marks(), S("#  "));
    EXPECT_EQ(s->reportType(), 5);
    EXPECT_FALSE(s->tick(S("partdtl"))->isChecked());
    EXPECT_TRUE(s->generate()) << "runs again once the table is back";
}

// The statement driver with a statement of its own: no screen.
TEST_F(AgentAnalyses, StatementDriverRunsTheMarkedAgentsInNameOrder)
{
    StatementInputs in;
    in.from = QDate(2024, 4, 1);
    in.to = QDate(2025, 3, 31);
    for (auto [id, name, marked] : {std::tuple{1, "ALPHA", true}, std::tuple{2, "BETA", false}, std::tuple{3, "GAMMA", true}}) {
        StatementAgent a;
        a.id = id;
        a.name = S(name);
        a.comm = Decimal(id);
        a.marked = marked;
        in.agents.append(a);
    }
    // Asks for a new page per agent. The break falls between agents, not after the last one, so
    // two marked agents give one entry in rowbrklist.
    in.newPageForAgent = true;
    QList<qint64> highlighted, stepped;
    int reloads = 0, shows = 0;
    AgentStatement st;
    // Sets how many running totals the driver hands to agentStep and finish. The step below writes
    // to grand[0] and grand[1], so a smaller number would put it out of range.
    st.grandTotals = 2;
    st.start = [](xmlobj& rep, const StatementInputs&) {
        rep.pgorient = S("Landscape");
        rep.pagelmt = 33;
        rep.nocolums = 2;
        rep.pg_varclear();
        rep.pg_head();
    };
    st.agentStep = [&](xmlobj& rep, const StatementInputs&, const StatementAgent& a, QVector<Decimal>& grand) {
        // The driver must highlight an agent before it runs that agent's step. The list is cleared
        // for each run, so the last entry has to come from the current one.
        EXPECT_EQ(highlighted.back(), a.id);
        stepped << a.id;
        rep.writeLine({a.name, QVariant::fromValue(a.comm)});
        grand[0] += a.comm;
        grand[1] += Decimal(1);
        return true;
    };
    QVector<Decimal> grandSeen;
    st.finish = [&](xmlobj&, const StatementInputs&, const QVector<Decimal>& grand) { grandSeen = grand; };
    StatementHost host;
    host.highlight = [&](qint64 id) { highlighted << id; };
    host.reload = [&] { ++reloads; };
    host.show = [&](xmlobj&) {
        ++shows;
        return true;
    };
    xmlobj rep;
    // Both runs share one xmlobj and one statement, which brings out anything left over: totals
    // must again be 1 + 3 = 4 and 2, and the break list must hold one entry, not two. The start
    // callback sets landscape and 33 lines; after the run the driver has put back portrait and 51.
    for (int run = 0; run < 2; ++run) {
        highlighted.clear();
        stepped.clear();
        EXPECT_EQ(runStatement(rep, in, st, host), StatementOutcome::Done);
        EXPECT_EQ(stepped, (QList<qint64>{1, 3}));
        EXPECT_EQ(grandSeen, (QVector<Decimal>{Decimal(4), Decimal(2)})) << "zeroed for each run";
        EXPECT_EQ(rep.rowbrklist.size(), 1) << "one break between two agents";
        EXPECT_EQ(rep.pgorient, S("Portrait"));
        EXPECT_EQ(rep.pagelmt, 51);
    }
    EXPECT_EQ(reloads, 2);
    EXPECT_EQ(shows, 2);
    for (StatementAgent& a : in.agents) a.marked = false;
    responder.clear();
    // The refusal comes before the show callback, so the count of shown reports stays at 2.
    EXPECT_EQ(runStatement(rep, in, st, host), StatementOutcome::Refused);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, S("No Agent Selected"));
    EXPECT_EQ(responder.shown()[0].title, S("ZAV:error"));
    EXPECT_EQ(responder.shown()[0].icon, msg::Icon::Error);
    EXPECT_EQ(shows, 2);
}

TEST_F(AgentAnalyses, AgencyAnalyses)
{
    // Agency 1 sells 400.60 (commission 3.0045, 3.00), agency 2 100.60 (0.7545, 0.75): the total
    // commission is 3.75, not 0.75 % of 501.20 (3.76).
    ok(S("UPDATE tslsl SET amt = CASE euid WHEN 1 THEN 400 WHEN 2 THEN 0.6 WHEN 3 THEN 0 WHEN 4 THEN 100.6 ELSE amt END"));
    rptsalesagy_analysis s;
    s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
    s.show();
    QApplication::processEvents();
    EXPECT_EQ(s.windowTitle(), S("Agency Wise Sales Analysis"));
    EXPECT_EQ(s.typeList()->count(), 3);
    // Type 3, every agency: bill 1 of agency 1 (bales 12, 12A, 12: one), bill 2 of agency 2;
    // bills 3 and 4 have none.
    s.setReportType(3);
    ASSERT_TRUE(s.generate()) << responder.texts().join(u'|').toStdString();
    const QVector<QStringList> all = {
        {S("ARVIND MILLS"), S("ARV"), S("1.00"), S("400.60"), S("0.75"), S("3.00")},
        {S("BOMBAY DYEING"), S("BD"), S("1.00"), S("100.60"), S("0.75"), S("0.75")},
        {},
        {S("GRAND TOTAL"), S(""), S("2.00"), S("501.20"), S(""), S("3.75")},
    };
    EXPECT_EQ(shown(s, "Agency"), all);
    EXPECT_EQ(agencyCommission(Decimal(400)), Decimal(3));
    EXPECT_EQ(agencyCommission(Decimal::fromString(u"100.6")), Decimal::fromString(u"0.75"));
    // Type 2 without ticks refuses; type 1 takes the agency under the cursor.
    s.setReportType(2);
    responder.clear();
    EXPECT_FALSE(s.generate());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, S("No Agency Selected "));
    EXPECT_EQ(responder.shown()[0].title, S("ZAV::Error"));
    s.agencyList()->setSeleval(1);
    s.setReportType(1);
    ASSERT_TRUE(s.generate());
    const QVector<QStringList> bills = shown(s, "Name");
    ASSERT_GE(bills.size(), 3);
    EXPECT_EQ(bills[0], QStringList{S("Agency : ARVIND MILLS")});
    // The agency's bill list shows the header's netamt of 1180.00 in full, without the deductions
    // that type 11 of the agent screen makes.
    EXPECT_EQ(bills[1], (QStringList{S("ANAND TEX,SURAT"), S("1"), S("10/05/2024"), S("1.00"), S("1.00"), S("1180.00")}));
    // The cursor is still on agency 1, so this ticks it. The same type 2 that was refused without
    // ticks now runs for that agency alone.
    s.agencyList()->multiseleevt(false);
    s.setReportType(2);
    ASSERT_TRUE(s.generate());
    EXPECT_EQ(shown(s, "Name").value(1), (QStringList{S("ANAND TEX"), S("1.00"), S("1.00"), S("1180.00")}));
}

// Types 5 and 11 and the agency commission summary as their reader sees them.
TEST_F(AgentAnalyses, PrintedReports)
{
    auto s = open();
    mark(*s, 1);
    mark(*s, 2);
    // Type 11 is best kept last: its landscape set-up stays on the screen, and a report after it
    // may not come out in portrait. Its total is 1000 + 100 + 900 = 2000.00 from the bill headers,
    // while type 5 adds up the lines to 1850.00.
    struct Case {
        int type;
        const char* shot;
        bool landscape;
        std::vector<const char*> words;
    } cases[] = {
        {5, "agent-type5", false, {"Agent / Party / Quality Wise Sales Analysis", "From :01/04/2024 Upto 31/03/2025", "AGENT TOTAL", "GRAND TOTAL", "15.00 85.00 1850.00"}},
        {11, "agent-type11", true, {"Agent / Party / Bill / Quality Wise Sales Analysis", "Agent Total", "Grand Total", "COTTON 5.50", "Grand Total 15.00 85.00 2000.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        folder.clear();
        s->setReportType(c.type);
        ASSERT_TRUE(s->generate());
        ASSERT_FALSE(folder.written().isEmpty());
        const zavtest::PdfFacts f = workbookPdf(s->report().XMLNAME, c.shot);
        ASSERT_TRUE(f.ok) << f.error.toStdString();
        EXPECT_EQ(f.pages, 1);
        EXPECT_EQ(f.landscape, c.landscape);
        const QString text = zavtest::squeezed(f.text);
        for (const char* w : c.words) EXPECT_TRUE(text.contains(S(w))) << w << "\n" << text.toStdString();
    }
    rptsalesagy_analysis a;
    // One day takes in bill 1 only. Its lines come to 400 + 200 + 390 = 990, and 0.75 % of that is
    // 7.425, rounded up to the 7.43 looked for below; counting adl as well would give 7.50.
    a.dateRange()->setRange(QDate(2024, 5, 10), QDate(2024, 5, 10));
    a.show();
    a.setReportType(3);
    folder.clear();
    ASSERT_TRUE(a.generate());
    const zavtest::PdfFacts f = workbookPdf(a.report().XMLNAME, "agency-type3");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_EQ(f.pages, 1);
    EXPECT_FALSE(f.landscape);
    const QString text = zavtest::squeezed(f.text);
    for (const char* w : {"All Agency Sales", "AS ON DATE : 10/05/2024", "ARVIND MILLS", "GRAND TOTAL", "7.43"})
        EXPECT_TRUE(text.contains(S(w))) << w << "\n" << text.toStdString();
}

// Both screens with marks, for the screenshot script (nothing without ZAV_SCREENSHOT_DIR).
TEST_F(AgentAnalyses, Pictures)
{
    auto s = open();
    mark(*s, 1);
    mark(*s, 3);
    s->setReportType(4);
    // Type 4 with style 2 is a choice that shows the style row and the "isQltWise" box, so the
    // picture includes controls that the opening type hides.
    s->setStatementStyle(2);
    zavtest::shot(s.get(), "rptsalesagtwise.png");
    rptsalesagy_analysis a;
    a.dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
    a.show();
    QApplication::processEvents();
    a.agencyList()->setSeleval(2);
    a.agencyList()->multiseleevt(false);
    a.setReportType(3);
    zavtest::shot(&a, "rptsalesagy_analysis.png");
}

} // namespace
