// The yarn agency's outstanding screen on the real server: what it gathers (every bill-wise
// row of a bill, nothing left out, openings at the year's start), the lines with totals over
// every row, the grid, the opening from the outstanding options, a failed read; and its
// printed styles read back from the written workbooks.
#include "accrscreens.h"
#include "ag_dueshow.h"
#include "connection.h"
#include "dates.h"
#include "duelist.h"
#include "handover.h"
#include "lbl.h"
#include "mygrid.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "testdb.h"
#include "workbookcells.h"
#include <QTest>

namespace {

// Each test starts from the same small agency of seven parties, written to the server by SetUp,
// with the as-on date fixed at 31/03/2025. A test hands its DueOptions over, opens the screen by
// its module name, picks an entry by name and compares plain texts: the report's lines flattened
// by lines(), or the cells of the workbook a print has just written. The amounts are small so that
// a total can be checked by hand against the rows that bw() inserted. Expected texts in several
// tests depend on the same rows, so a changed bill in SetUp shifts totals in more than one of
// them.
QString Q(const char* s) { return QString::fromUtf8(s); }

// These ids must match the literal ids in the mas rows that SetUp inserts; bw() writes them into
// olgr as the party.
enum : qint64 { RAM = 10, SITA = 11, GITA = 12, ANAND = 13, HARI = 14, MOHAN = 15, KAMAL = 16 };

// The working date, settings, context and screen registry set here are global, so the fixture puts
// them in place before a test opens a screen.
class AgDueshow : public DbTest {
protected:
    void SetUp() override
    {
        // The base SetUp comes first because the statements run through ok() further down need its
        // database.
        DbTest::SetUp();
        clearScreens();
        registerAccrScreens();
        clearSettings();
        // The settings are given an explicit no, so the expected lines don't depend on what an
        // unset one would mean.
        for (const char* name : {"AGTINCSBNK", "NETOSINPRNT", "OSACCSEQNO"}) setSetting(QLatin1String(name), SettingValue::yesNo(false));
        setToday(QDate(2025, 3, 31));
        ctx().compname = Q("ZAV AGENCY");
        // The schedule id follows a comma, right-aligned to ten places; 1 and 2 are the msch rows
        // inserted below.
        ctx().debsch = Q(",         1");
        ctx().crdsch = Q(",         2");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        // One month later than dtbegfyr on purpose: an opening dated from this field would be 334
        // days old at the as-on date, where the test expects 364.
        ctx().lgrfirstdate = Q("20240501");
        ctx().busstype = 5;
        // RAM's smsno of 9999 is there so that a phone text including it would fail the first
        // test. KAMAL is the party with outvw 0 and has no olgr rows: its due comes from the
        // opening of -1000 and the receipt of 300 in zlgr.
        ok(Q("DELETE FROM olgr; DELETE FROM zlgr; DELETE FROM tmas; DELETE FROM mas; DELETE FROM msch; DELETE FROM magt; "
             "DELETE FROM magtgrp; DELETE FROM magm; DELETE FROM marea; DELETE FROM tdrnh; "
             "INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1), (2, 'CREDITORS', 2); "
             "INSERT INTO magtgrp (id, name) VALUES (1, 'GRP ONE'); "
             "INSERT INTO magt (id, name, city, phone, phone2, id_magtgrp) VALUES (1, 'AGENT A', 'SURAT', '98250 00001', '0261 0001', 1), "
             "(2, 'AGENT B', 'VAPI', '', '', 1); "
             "INSERT INTO mas (id, name, city, phone1, phone2, smsno, lfno, id_msch, id_magt, outvw) VALUES "
             "(10, 'RAM TRADERS', 'SURAT', '98250 11111', '', 9999, '', 1, 1, 1), (11, 'SITA SAREES', 'VAPI', '', '', 0, '', 1, 1, 1), "
             "(12, 'GITA MILLS', 'NAVSARI', '', '', 0, '', 1, 1, 1), (13, 'ANAND FAB', 'VAPI', '', '', 0, '', 1, 2, 1), "
             "(14, 'HARI SILK', 'SURAT', '', '', 0, '', 1, 2, 1), (15, 'MOHAN TEX', 'BARDOLI', '', '', 0, '', 1, 2, 1), "
             "(16, 'KAMAL YARN', 'SURAT', '', '', 0, '', 1, 1, 0); "
             "INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (16, 1, -1000); "
             "INSERT INTO zlgr (id_mas, date, amt, bn, desa) VALUES (16, '20250110', 300, 'R9', 'RECEIPT')"));
        // RAM: a bill paid in full after the as-on date, one paid in part after it (with a
        // remark), a third bill and two receipts on account.
        bw(RAM, "20250101", "R1", "-1000");
        // The receipt is dated after the as-on date but carries the bill's own date as bndt. The
        // tests expect it to count all the same: R1 nets to 0 and disappears, and R2 below shows
        // 900 - 400 = 500.
        bw(RAM, "20250405", "R1", "1000", "20250101");
        bw(RAM, "20250110", "R2", "-900", nullptr, "LOT 7");
        bw(RAM, "20250410", "R2", "400", "20250110");
        bw(RAM, "20250201", "R3", "-300");
        bw(RAM, "20250215", "P1", "200");
        bw(RAM, "20250301", "P2", "100");
        bw(SITA, "20250105", "S1", "-100");
        bw(SITA, "20250106", "S2", "-200");
        bw(SITA, "20250107", "S3", "-300");
        bw(SITA, "20250120", "SP", "50");
        bw(GITA, "20250301", "G1", "-500");
        bw(GITA, "20250310", "GP", "500");
        // Ten days old at the as-on date, while A40 is 40 days old, so a limit of 30 days splits
        // this party's bills. HARI's only bill falls wholly under that limit.
        bw(ANAND, "20250321", "A10", "-100");
        bw(ANAND, "20250219", "A40", "-200");
        bw(HARI, "20250321", "H10", "-50");
        // MOHAN: a settled bill whose rows leave 400, and an ADV.SEC bill.
        bw(MOHAN, "20250101", "M1", "-700", nullptr, "", 1);
        bw(MOHAN, "20250105", "M1", "300", "20250101", "", 1);
        bw(MOHAN, "20250102", "ADV.SEC1", "-250");
    }
    void TearDown() override
    {
        // Today's date and the business type are global and would carry over into tests of other
        // fixtures.
        setToday(QDate());
        ctx().busstype = 0;
        clearScreens();
        DbTest::TearDown();
    }
    // Inserts one bill-wise row; a bill is negative and a receipt positive. Without bndt the row's
    // own date is the bill date, while a later payment passes the date of the bill it belongs to.
    // id_magt is 1 on all rows, so the AGENT B tests pass only if the agent is taken from the
    // party's mas row.
    void bw(qint64 party, const char* date, const char* bn, const char* amt, const char* bndt = nullptr, const char* rem = "",
            int settled = 0)
    {
        // row % 3 gives the rows of one bill different id_mas2 and id_magy values: M1 is rows 17
        // and 18, which get 2 and 0. Its 700 and 300 must still net to one line of 400.
        const int row = ++uid;
        ok(QStringLiteral("INSERT INTO olgr (uid, id_mbook, id_mas, id_magt, id_mas2, id_magy, date, bndt, bn, amt, drrem, billsett)"
                          " VALUES (%1, 5, %2, 1, %3, %3, %4, %5, %6, %7, %8, %9)")
               .arg(QString::number(row), QString::number(party), QString::number(row % 3), sqlq(QLatin1String(date)),
                    sqlq(QLatin1String(bndt ? bndt : date)), sqlq(QLatin1String(bn)), QLatin1String(amt), sqlq(QLatin1String(rem)),
                    QString::number(settled)));
    }
    // Receivables in style 1 as on 31/03/2025, for the list named by `kind`: MAS for parties, AGT
    // for agents, QLT for qualities. The ageing limits 60, 90 and 120 reappear in the grid
    // headings as "60Days " up to ">120Days ". Tests change single fields on the returned copy.
    static DueOptions options(const char* kind)
    {
        DueOptions o;
        o.rcvbl = true;
        o.style1 = 1;
        o.FltrMasName = QLatin1String(kind);
        o.date1 = QDate(2025, 3, 31);
        o.partdate1 = QDate(2025, 4, 30);   // no effect here
        o.ag11 = 60;
        o.ag22 = 90;
        o.ag33 = 120;
        o.ndyear1 = 365;
        return o;
    }
    // The screen factory takes only a module name, so the options and the as-on date have to be in
    // the handover and the context before makeScreen runs. The returned pointer owns the screen.
    std::unique_ptr<ag_dueshow> open(const DueOptions& o, const char* module = "forms\\accr\\ag_dueshow")
    {
        handover().dueopts = o;
        ctx().date1 = o.date1;
        std::unique_ptr<QDialog> d = makeScreen(Q(module));
        auto* s = dynamic_cast<ag_dueshow*>(d.release());
        EXPECT_NE(s, nullptr);
        return std::unique_ptr<ag_dueshow>(s);
    }
    // The lines shown: bill lines as name|date|bn|bill|part|days|rem, blank lines "", totals
    // as name|bill|part|net.
    static QStringList lines(const DueReport& r)
    {
        QStringList out;
        for (const DueLine& l : r.build().lines) {
            // Three shapes of line are told apart here: a blank one, one whose bdate begins with a
            // dash (totals and summary lines), and an ordinary bill. A total is written with its
            // serial number first, which is empty when it is 0, hence the leading bar in "|-::- P
            // a r t y  T o t a l -::-|".
            if (l.blank) out << QString();
            else if (l.bdate.startsWith(u'-'))
                out << QStringList{l.sno ? QString::number(l.sno) : QString(), l.NAME.trimmed(), l.bamt.toString(2), l.pamt.toString(2),
                                   l.Netdue.toString(2)}.join(u'|');
            else
                out << QStringList{l.NAME.trimmed(), l.bdate, l.bn, l.bamt.toString(2), l.pamt.toString(2), QString::number(l.days),
                                   l.rem.trimmed()}.join(u'|');
        }
        return out;
    }
    // Tries the first 50 entries until the current one has the wanted name, then reads its report.
    // The ASSERTs leave only this helper, so after a failure here the calling test still runs on.
    void choose(ag_dueshow& s, const char* name)
    {
        for (int i = 0; i < 50; ++i) {
            s.choose(i);
            if (s.currentEntry().name == Q(name)) break;
        }
        ASSERT_EQ(s.currentEntry().name, Q(name));
        ASSERT_TRUE(s.showEntry());
    }
    // Call it after a print has succeeded; it reads the workbook from this fixture's report
    // folder.
    Sheet printed() { return takeWorkbook(folder); }
    zavtest::ReportFolder folder;
    // A new fixture object is made for each test, so the row numbers start again at 1, matching
    // the emptied olgr.
    int uid = 0;
};

TEST_F(AgDueshow, BillsCountEveryRowAndNothingIsLeftOut)
{
    auto s = open(options("MAS"));
    EXPECT_EQ(s->windowTitle(), Q("Receiveable Dues"));
    EXPECT_EQ(s->listCaption()->text(), Q("Party List"));
    choose(*s, "RAM TRADERS");
    // R1 paid after the as-on date is gone; R2 shows what is left; the remark stays.
    EXPECT_EQ(lines(s->report()), QStringList({"RAM TRADERS|10/01/2025|R2 *|500.00|0.00|80|LOT 7",
                                               "RAM TRADERS|01/02/2025|R3 |300.00|0.00|58|",
                                               "RAM TRADERS|15/02/2025|P1 |0.00|200.00|44|",
                                               "RAM TRADERS|01/03/2025|P2 |0.00|100.00|30|", "",
                                               "|-::- P a r t y  T o t a l -::-|800.00|300.00|500.00", "", "",
                                               "|-::- G R A N D  T O T A L -::-|800.00|300.00|500.00"}));
    // No SMS number before the phone.
    EXPECT_EQ(s->report().build().lines.first().phone1.trimmed(), Q("98250 11111"));

    // Settled rows and ADV.SEC bills are listed.
    choose(*s, "MOHAN TEX");
    EXPECT_EQ(lines(s->report()).mid(0, 2), QStringList({"MOHAN TEX|01/01/2025|M1 *|400.00|0.00|89|",
                                                        "MOHAN TEX|02/01/2025|ADV.SEC1 |250.00|0.00|88|"}));

    // The FIFO party's opening is dated the first day of the financial year.
    choose(*s, "KAMAL YARN");
    // 1000 less the receipt of 300 leaves 700, and 01/04/2024 to 31/03/2025 is 364 days.
    EXPECT_EQ(lines(s->report()).first(), Q("KAMAL YARN|01/04/2024|Opbal *|700.00|0.00|364|Opening Balance"));
    EXPECT_TRUE(responder.shown().isEmpty());
}

TEST_F(AgDueshow, AboveDueDaysListsOlderBillsButTotalsEveryRow)
{
    DueOptions o = options("AGT");
    // Only bills older than 30 days get a line, but the totals keep the rest: ANAND lists 200 and
    // totals 300 with A10, and HARI has a total of 50 under no bill at all. The grand total is 650
    // + 50 + 300 = 1000.
    o.abdue1 = 30;
    auto s = open(o);
    choose(*s, "AGENT B");
    const QStringList l = lines(s->report());
    // City order: MOHAN (BARDOLI), HARI (SURAT) with only its 10-day bill, ANAND (VAPI).
    const QStringList sorted = {"MOHAN TEX|01/01/2025|M1 *|400.00|0.00|89|", "MOHAN TEX|02/01/2025|ADV.SEC1 |250.00|0.00|88|", "",
              "|-::- P a r t y  T o t a l -::-|650.00|0.00|650.00", "",
              "", "|-::- P a r t y  T o t a l -::-|50.00|0.00|50.00", "",
              "ANAND FAB|19/02/2025|A40 |200.00|0.00|40|", "", "|-::- P a r t y  T o t a l -::-|300.00|0.00|300.00", "",
              "", "|-::- G R A N D  T O T A L -::-|1000.00|0.00|1000.00"};
    EXPECT_EQ(l, sorted) << qPrintable(l.join(u'\n'));
}

TEST_F(AgDueshow, GroupSummaryOfThePartyKindIsOneLineNumberedOne)
{
    DueOptions o = options("MAS");
    o.fgrpsum1 = true;
    auto s = open(o);
    choose(*s, "SITA SAREES");
    // The three bills make 600 and the receipt SP is 50, so 550 is due. The party's name stands
    // where a total's text would.
    EXPECT_EQ(lines(s->report()), QStringList({"", "1|SITA SAREES|600.00|50.00|550.00"}));
    EXPECT_EQ(s->grid()->cols, 8);
}

TEST_F(AgDueshow, GridHasNoPhonesAndTheOptionsOpenItForEveryStyle)
{
    auto s = open(options("AGT"));
    EXPECT_EQ(s->gridHeadings(), QStringList({"Party Name", "Date", "Bill No", "Bill Amount", "Part Amount", "Days", "Net Due", "City",
                                              "Remark", "Agent", "Group"}));
    EXPECT_EQ(s->grid()->cols, 11);
    DueOptions o = options("AGT");
    o.ageing1 = o.intp1 = true;
    auto a = open(o);
    // Interest and the four ageing columns go in before Agent and Group, which takes the grid from
    // 11 columns to 16.
    EXPECT_EQ(a->gridHeadings().mid(9), QStringList({"Interest", "60Days ", "90Days ", "120Days ", ">120Days ", "Agent", "Group"}));
    EXPECT_EQ(a->grid()->cols, 16);

    // The options open this screen for type 5, mix-firm ticked or not; a quality filter reads
    // as the agent filter.
    EXPECT_EQ(duelist::reportScreen(5, true, 2, false), Q("forms\\accr\\agent\\ag_dueshow"));
    DueOptions q = options("QLT");
    q.style1 = 4;
    // This second module name must yield the same screen class, or the cast in open() returns
    // null.
    auto viaOptions = open(q, "forms\\accr\\agent\\ag_dueshow");
    ASSERT_NE(viaOptions, nullptr);
    EXPECT_EQ(viaOptions->options().FltrMasName, Q("AGT"));
    EXPECT_EQ(viaOptions->listCaption()->text(), Q("Agent List"));
    EXPECT_TRUE(responder.shown().isEmpty());
}

TEST_F(AgDueshow, Style1PartsLeftBillsRightAndTheDue)
{
    auto s = open(options("AGT"));
    choose(*s, "AGENT A");
    ASSERT_TRUE(ag_cmdstyle1(s->printFacts()));
    const Sheet p = printed();
    EXPECT_TRUE(p.titleRows(8));
    EXPECT_EQ(p.row(5), Q("Out Standing  of Agent :AGENT A"));
    EXPECT_EQ(p.row(6), Q("City & Phone No. : SURAT, 98250 00001, 0261 0001"));
    EXPECT_EQ(p.row(7), Q("AS ON DATE : 31/03/2025"));
    EXPECT_EQ(p.row(8), Q("PART NO|PART DATE|AMOUNT|DAYS|BILL NO|BILL DATE|AMOUNT|DAYS|DUE"));
    // Receipts fill the left half and bills the right, each side running down on its own. R2's
    // remark takes a row of the bill side, so it lands beside P2 and pushes R3 one row lower.
    // GITA's 500 against 500 leaves the due cell empty. The grand total is 500 + 300 + 50 = 850 in
    // parts and 500 + 700 + 800 + 600 = 2600 in bills, so 1750 is due.
    const QStringList want = {
        "1     , GITA MILLS, NAVSARI",
        "GP|10/03/2025|500.00|21.00|G1|01/03/2025|500.00|30.00",
        "Party Total||500.00||||500.00",
        "2     , KAMAL YARN, SURAT",
        "||||Opbal *|01/04/2024|700.00|364.00",
        "||||(Opening Balance)",
        "Party Total||||||700.00||700.00",
        "3     , RAM TRADERS, SURAT",
        ", 98250 11111,",
        "P1|15/02/2025|200.00|44.00|R2 *|10/01/2025|500.00|80.00",
        "P2|01/03/2025|100.00|30.00|(LOT 7)",
        "||||R3|01/02/2025|300.00|58.00",
        "Party Total||300.00||||800.00||500.00",
        "4     , SITA SAREES, VAPI",
        "SP|20/01/2025|50.00|70.00|S1|05/01/2025|100.00|85.00",
        "||||S2|06/01/2025|200.00|84.00",
        "||||S3|07/01/2025|300.00|83.00",
        "Party Total||50.00||||600.00||550.00",
        "Grand Total||850.00||||2600.00||Total Due : 1750.00",
    };
    EXPECT_EQ(p.from(9), want);
    const int remark = p.rowOf(Q("P2|"));
    // Column 5 is BILL NO, where the remark stands with a style of its own; the receipt in column
    // 1 of the same row keeps the ordinary cell style.
    EXPECT_EQ(p.styles[remark][5], Q("Str_Arn-11"));
    EXPECT_EQ(p.styles[remark][1], Q("Str_Cell1"));
}

TEST_F(AgDueshow, Style1WithAboveDueDaysPrintsOnlyPartiesWithLinesAndTotalsThem)
{
    DueOptions o = options("AGT");
    o.abdue1 = 30;
    auto s = open(o);
    choose(*s, "AGENT B");
    ASSERT_TRUE(ag_cmdstyle1(s->printFacts()));
    const QStringList body = printed().from(9);
    // Unlike the lines on the screen, the print totals only what it lists. HARI is absent and A10
    // is not counted, so the grand total is 650 + 200 = 850 where the screen shows 1000.
    EXPECT_EQ(body, QStringList({"1     , MOHAN TEX, BARDOLI", "||||M1 *|01/01/2025|400.00|89.00", "||||ADV.SEC1|02/01/2025|250.00|88.00",
                                 "Party Total||||||650.00||650.00", "2     , ANAND FAB, VAPI", "||||A40|19/02/2025|200.00|40.00",
                                 "Party Total||||||200.00||200.00", "Grand Total||||||850.00||Total Due : 850.00"}));
}

TEST_F(AgDueshow, Style2BracketsRemarksAndTheSummaryPrints)
{
    DueOptions o = options("MAS");
    o.style1 = 2;
    auto s = open(o);
    choose(*s, "RAM TRADERS");
    // print() picks the layout from the options, here style 2, which has no receipt side: a bill
    // row is date, number, amount and days.
    ASSERT_TRUE(s->print());
    const Sheet p = printed();
    const QStringList body = p.from(8);
    ASSERT_GE(body.size(), 3);
    EXPECT_EQ(body[0], Q("RAM TRADERS, SURAT, 98250 11111,"));
    EXPECT_EQ(body[1], Q("10/01/2025|R2 *|500.00|80.00"));
    EXPECT_EQ(body[2], Q("(LOT 7)"));
    EXPECT_EQ(p.styles[p.rowOf(Q("(LOT 7)"))][1], Q("Str_Arn-9"));

    DueOptions m = options("MAS");
    m.sumonly1 = true;
    auto sum = open(m);
    // No entry is chosen first, because the summary covers all the parties and not a selected one.
    ASSERT_TRUE(sum->print());
    const Sheet q = printed();
    EXPECT_EQ(q.row(5), Q("Out Standing Summary"));
    const QStringList rows = q.from(8);
    ASSERT_EQ(rows.size(), 10);
    // Every party with dues, one line each (a cancelled one with an empty net due), in city order.
    EXPECT_EQ(rows[0], Q("1.00|MOHAN TEX|BARDOLI|650.00||650.00"));
    EXPECT_EQ(rows[1], Q("2.00|GITA MILLS|NAVSARI"));
    EXPECT_EQ(rows.last(), Q("||Total|2750.00|350.00|1700.00||700.00"));
}

TEST_F(AgDueshow, AFailedReadSaysTheStatementAndKeepsTheLines)
{
    auto s = open(options("MAS"));
    choose(*s, "RAM TRADERS");
    const QStringList before = lines(s->report());
    ok(Q("RENAME TABLE magt TO magt_away"));
    EXPECT_FALSE(s->showEntry());
    // The table gets its name back before the first ASSERT, so a failing check can't leave the
    // database without magt for later tests.
    ok(Q("RENAME TABLE magt_away TO magt"));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV:Error"));
    EXPECT_EQ(responder.shown()[0].text, Q("Error in Query SELECT id, name FROM magt"));
    // The report must still hold the lines of the last good read, not an empty or half-filled
    // list.
    EXPECT_EQ(lines(s->report()), before);
}

} // namespace

namespace {

// The screen shown for real (tests/forms/accr/screenshot-agdueshow.sh).
TEST_F(AgDueshow, Picture)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    // Without the environment variable the test passes without opening a screen, so ordinary runs
    // need no place to save a picture.
    if (dir.isEmpty()) return;
    DueOptions o = options("AGT");
    o.ageing1 = true;
    auto s = open(o);
    s->resize(1366, 768);
    s->move(0, 0);
    s->show();
    // Waiting here runs the event loop, which lets the shown window lay itself out and paint
    // before it is grabbed.
    QTest::qWait(500);
    s->grab().save(dir + QStringLiteral("/ag_dueshow.png"));
}

} // namespace
