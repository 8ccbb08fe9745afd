// The outstanding screen on the real server: the filter list, Show, Next over entries without
// dues and at the end of the list, the check boxes that act later, the grid's columns, Exit;
// and its prints read back from the written workbooks: the layout choice, Style 1 checked by
// hand, the special-rate detail, the pending debit notes, Style 2 and the summary.
#include "accrscreens.h"
#include "dates.h"
#include "dropdownlst.h"
#include "dueprint.h"
#include "duedmp.h"
#include "dueshow3.h"
#include "handover.h"
#include "lbl.h"
#include "mygrid.h"
#include "registry.h"
#include "resultset.h"
#include "rowsource.h"
#include "screens.h"
#include "pdfcheck.h"
#include "testdb.h"
#include "xlobj.h"
#include "printedline.h"
#include "workbookcells.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// Ids of the five parties that SetUp() writes into mas; the two places have to be changed
// together.
enum : qint64 { RAM = 10, SITA = 11, GITA = 12, ANAND = 13, HARI = 14 };

// Each test starts on the same small ledger in the database: five agents, five parties and nine
// ledger rows. In olgr a bill is negative and a receipt positive, while the screen and the prints
// show what is owed as positive. Screen tests go through open(); most print tests use facts(),
// which builds the same lines without a form, and read the workbook back with printed().
class Dueshow3 : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        clearScreens();
        registerAccrScreens();
        clearSettings();
        // Written as No after the clearing, so the tests start from known answers; the test of the
        // agent from the master turns AGTINCSBNK on for itself.
        for (const char* name : {"AGTINCSBNK", "NETOSINPRNT", "OSACCSEQNO"}) setSetting(QLatin1String(name), SettingValue::yesNo(false));
        setToday(QDate(2025, 3, 31));
        ctx().compname = Q("ZAV TEST MILLS");
        // The schedule ids here belong to the msch rows below, 1 for the debtors and 2 for the
        // creditors. They decide which parties a receivables list offers.
        ctx().debsch = Q(",         1");
        ctx().crdsch = Q(",         2");
        ctx().lgrfirstdate = Q("20240401");
        // The tables are emptied before they are filled, including those that only single tests
        // write to (tdrnh, tslsl, mprd), so rows left by an earlier test cannot turn up in a list
        // or a total.
        ok(Q("DELETE FROM olgr; DELETE FROM zlgr; DELETE FROM tmas; DELETE FROM mas; DELETE FROM msch; DELETE FROM magt; "
             "DELETE FROM magtgrp; DELETE FROM magm; DELETE FROM marea; DELETE FROM tdrnh; DELETE FROM tslsl; DELETE FROM mprd; "
             "INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1), (2, 'CREDITORS', 2); "
             "INSERT INTO magm (id, name) VALUES (1, 'GROUP A'); "
             "INSERT INTO marea (id, name) VALUES (1, 'SURAT'); "
             "INSERT INTO magt (id, name, city, phone, phone2) VALUES (1, 'AGENT A', 'SURAT', ' 98250 00001 ', '0261 0001'), "
             "(2, 'AGENT B', 'SURAT', '', ''), (3, 'AGENT C', 'VAPI', '', ''), (4, 'AGENT D', 'NAVSARI', '', ''), "
             "(5, 'AGENT E', 'SURAT', '', ''); "
             "INSERT INTO mas (id, name, city, phone1, phone2, smsno, lfno, id_msch, id_magt, id_magm, outvw) VALUES "
             "(10, 'RAM TRADERS', 'SURAT', '98250 11111', '0261 22222', 0, 'A12', 1, 1, 1, 1), "
             "(11, 'SITA SAREES', 'VAPI', '', '', 0, '', 1, 3, 1, 1), (12, 'GITA MILLS', 'NAVSARI', '', '', 0, '', 1, 4, 1, 1), "
             "(13, 'ANAND FAB', 'VAPI', '', '', 0, '', 1, 1, 1, 1), (14, 'HARI SILK', 'SURAT', '', '', 0, '', 1, 1, 1, 1)"));
        // RAM: three bills (one with a receipt against it) and an advance; the bill rows name
        // agent D, the master agent A.
        bw(RAM, "20250101", "B1", "-1000");
        bw(RAM, "20250110", "125", "-900");
        // The receipt finds its bill by number and bill date together, 125 of 10/01/2025, and
        // leaves 700 of the 900 open. RAM then owes 1000 + 700 + 300 less the advance of 500,
        // which is the 1500 that many tests below expect.
        bw(RAM, "20250115", "125", "200", 4, "20250110");
        bw(RAM, "20250120", "B3", "-300");
        bw(RAM, "20250201", "ADV", "500");
        bw(SITA, "20250105", "S1", "-2000", 3);
        bw(GITA, "20250105", "G1", "-800", 4);
        bw(ANAND, "20250301", "A1", "-100", 1);
        // HARI has a receipt and no bill, which gives the tests a party in credit: its net due is
        // -500.
        bw(HARI, "20250202", "H1", "500", 1);
    }
    void TearDown() override
    {
        setToday(QDate());
        clearScreens();
        DbTest::TearDown();
    }
    // Writes one ledger row. Without bndt the bill date is the row's own date, so the row stands
    // for itself; with it the row is set against an older bill. The texts go in through a single
    // arg() call, so the places are filled in one pass whatever their order in the statement.
    void bw(qint64 party, const char* date, const char* bn, const char* amt, qint64 agent = 4, const char* bndt = nullptr)
    {
        ok(QStringLiteral("INSERT INTO olgr (uid, id_mbook, id_mas, id_magt, date, bndt, bn, amt, drrem) VALUES (%1, 5, %2, %3, '%4', '%7', '%5', %6, '')")
               .arg(QString::number(++uid), QString::number(party), QString::number(agent), QLatin1String(date), QLatin1String(bn),
                    QLatin1String(amt), QLatin1String(bndt ? bndt : date)));
    }
    // The smallest set of options a report needs here: receivables, style 1 and both dates on the
    // pinned day. `kind` picks the filter list: AGT for agents, MAS for parties, AREA for areas.
    // Tests change the returned copy as they need.
    static DueOptions options(const char* kind)
    {
        DueOptions o;
        o.rcvbl = true;
        o.style1 = 1;
        o.FltrMasName = QLatin1String(kind);
        o.date1 = o.partdate1 = QDate(2025, 3, 31);
        return o;
    }
    // The form takes no arguments, so the options and the date must be in place before
    // makeScreen(). Whatever a test changes in its own copy of the options afterwards does not
    // reach the form.
    std::unique_ptr<dueshow3> open(const DueOptions& o)
    {
        handover().dueopts = o;
        ctx().date1 = o.date1;
        std::unique_ptr<QDialog> d = makeScreen(Q("forms\\accr\\dueshow3"));
        auto* s = dynamic_cast<dueshow3*>(d.release());
        EXPECT_NE(s, nullptr);
        return std::unique_ptr<dueshow3>(s);
    }
    static int outputRows()
    {
        ResultSet* r = rs(Q("OUTPUT"));
        // -1 stands for a set that is not open, so a test that expects 0 proves that OUTPUT is
        // there and empty.
        return r ? r->rowCount() : -1;
    }
    // The party names in the order of the grid, each once. The NAME column also holds blanks and
    // total rows such as "-::- P a r t y ...", which are passed over by their leading dash. Rows
    // of a ResultSet count from 1.
    static QStringList partiesShown()
    {
        QStringList out;
        ResultSet* r = rs(Q("OUTPUT"));
        for (int i = 1; r && i <= r->rowCount(); ++i) {
            const QString n = r->valueAt(i, Q("NAME")).toString().trimmed();
            if (!n.isEmpty() && !n.startsWith(u'-') && !out.contains(n)) out << n;
        }
        return out;
    }
    // The one workbook written since the last call, read; excel/ emptied.
    Sheet printed() { return takeWorkbook(folder); }
    // Builds what a print needs without the form, in the order the report requires: refresh()
    // loads, show() picks the entry, build() gives the lines. `with` replaces the options, but
    // `kind` still decides the entry: an agent carries city and phones, an area a name, and a
    // party the plain name PARTY, which is why the headings below read "of :PARTY".
    DuePrintFacts facts(const char* kind, qint64 id, const DueOptions* with = nullptr)
    {
        const DueOptions o = with ? *with : options(kind);
        DueReport r(o);
        EXPECT_TRUE(r.refresh());
        DuePrintFacts f;
        f.opts = o;
        if (QLatin1String(kind) == QLatin1String("AGT")) f.entry = {id, Q("AGENT A"), Q("SURAT"), Q("98250 00001"), Q("0261 0001")};
        else if (QLatin1String(kind) == QLatin1String("AREA")) f.entry = {id, Q("SURAT"), {}, {}, {}};
        else f.entry = {id, Q("PARTY"), {}, {}, {}};
        EXPECT_TRUE(r.show(f.entry));
        f.lines = r.build().lines;
        return f;
    }
    // Expects one error box since the last clear and then clears it, so the next call counts
    // afresh. ASSERT leaves only this helper and not the test; the boxes then stay in the
    // responder and the next call fails too.
    void said(const char* text)
    {
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].text, Q(text));
        EXPECT_EQ(responder.shown()[0].title, Q("ZAV:Error"));
        EXPECT_EQ(responder.shown()[0].icon, msg::Icon::Error);
        responder.clear();
    }
    zavtest::ReportFolder folder;
    // Counts the olgr rows of one test. A new fixture object is made for each test and SetUp()
    // empties the table, so starting from 0 again gives no duplicate uid.
    int uid = 0;
};

// ---- the screen ----

TEST_F(Dueshow3, AgentFilterOpensOnTheFirstAgentWithItsPhones)
{
    auto s = open(options("AGT"));
    EXPECT_EQ(s->windowTitle(), Q("Receiveable Dues"));
    EXPECT_EQ(s->listCaption()->text(), Q("Agent List"));
    EXPECT_EQ(s->currentEntry().name, Q("AGENT A"));
    // The first phone is stored with blanks on both sides, so the label must trim it before
    // joining the two with a comma.
    EXPECT_EQ(s->phoneLabel()->text(), Q("98250 00001, 0261 0001"));
    // HARI and RAM are in SURAT and ANAND in VAPI, hence the order. RAM is here although its
    // ledger rows name agent D, because with AGTINCSBNK off the agent comes from the party's
    // master.
    EXPECT_EQ(partiesShown(), QStringList({"HARI SILK", "RAM TRADERS", "ANAND FAB"}));   // city first
    EXPECT_TRUE(responder.shown().isEmpty());
    // isVisibleTo() tells whether the box would be seen if the form were shown; isVisible() would
    // be false for any box of a form that was not shown.
    EXPECT_FALSE(s->tick(Q("agtfrommaster"))->isVisibleTo(s.get()));

    // The creditor's name sorts before all the others, so ANAND FAB as the first entry proves that
    // schedule 2 was left out.
    ok(Q("INSERT INTO mas (id, name, city, id_msch, outvw) VALUES (15, 'AAA CREDITOR', 'SURAT', 2, 1)"));
    auto p = open(options("MAS"));
    EXPECT_EQ(p->listCaption()->text(), Q("Party List"));
    // Receivables' parties are those of the debtor schedules, by name.
    EXPECT_EQ(p->currentEntry().name, Q("ANAND FAB"));
}

TEST_F(Dueshow3, NextSkipsEntriesWithoutDuesOrOverTheLimitAndStopsAtTheEnd)
{
    auto s = open(options("AGT"));
    ASSERT_EQ(s->currentEntry().name, Q("AGENT A"));
    // One call goes over B and stops at C, so the skipping happens inside next() and the user sees
    // no empty entry.
    EXPECT_TRUE(s->next());     // B has no dues
    EXPECT_EQ(s->currentEntry().name, Q("AGENT C"));
    EXPECT_EQ(partiesShown(), QStringList{"SITA SAREES"});
    EXPECT_TRUE(s->next());
    EXPECT_EQ(s->currentEntry().name, Q("AGENT D"));
    EXPECT_TRUE(responder.shown().isEmpty());
    // E has no dues: the end of the list, the grid empty.
    EXPECT_FALSE(s->next());
    said("End of List ");
    // Running off the end is a state of its own: the stepper stays past the last entry and the
    // sets are emptied, so the dues of agent D do not remain on the screen under another entry.
    EXPECT_TRUE(s->stepper().pastEnd());
    EXPECT_EQ(outputRows(), 0);
    EXPECT_EQ(s->grid()->model()->rowCount(), 0);
    // A further Next answers at once.
    EXPECT_FALSE(s->next());
    said("End of List ");
    EXPECT_EQ(outputRows(), 0);

    // With the total limit, C (owing 2,000) is passed over as well.
    DueOptions o = options("AGT");
    o.is_amtwise1 = true;
    // Dues are negative in the ledger, and so is the limit. SITA's -2000 under agent C lies beyond
    // -1500 and is passed over, while GITA's -800 under agent D lies within it.
    o.NetDueamt1 = Decimal(-1500);
    auto l = open(o);
    ASSERT_EQ(l->currentEntry().name, Q("AGENT A"));
    EXPECT_TRUE(l->next());
    EXPECT_EQ(l->currentEntry().name, Q("AGENT D"));
}

TEST_F(Dueshow3, EmptyListAndGroupSummaryAnswerEndOfListAtOnce)
{
    // With no areas the filter list is empty, and next() has to answer with its message instead of
    // stepping.
    ok(Q("DELETE FROM marea"));
    auto e = open(options("AREA"));
    EXPECT_EQ(e->listCaption()->text(), Q("Area List"));
    EXPECT_FALSE(e->next());
    said("End of List ");

    DueOptions o = options("AGT");
    o.fgrpsum1 = true;
    auto s = open(o);
    // One Show lists every agent with dues.
    EXPECT_EQ(partiesShown(), QStringList({"AGENT A", "AGENT C", "AGENT D"}));
    EXPECT_FALSE(s->next());
    said("End of List ");
    // Unlike the entry-by-entry list, the summary stays on the screen after End of List, since its
    // single Show already holds every agent with dues.
    EXPECT_EQ(partiesShown(), QStringList({"AGENT A", "AGENT C", "AGENT D"}));
    EXPECT_EQ(s->grid()->cols, 8);
}

// A bill-wise party whose master names no agent is listed under its bills' agents, a bill of no
// agent under the blank agent at the end of the list; each bill row's Net Due is its own, and
// they add up to the party's total.
TEST_F(Dueshow3, APartyWithoutAnAgentIsListedUnderItsBillsAgentAndItsBillRowsAddUp)
{
    // The party's master has agent 0, so its ledger rows decide where it is listed: K1 and K2
    // under agent 2, K3 under no agent.
    ok(Q("INSERT INTO mas (id, name, city, id_msch, id_magt, outvw) VALUES (16, 'KAMAL YARN', 'SURAT', 1, 0, 1)"));
    bw(16, "20250105", "K1", "-50000", 2);
    bw(16, "20250106", "K2", "-5000", 2);
    bw(16, "20250107", "K3", "-700", 0);
    auto s = open(options("AGT"));
    // The party totals of what is shown, and the sums of the bill rows before each.
    const auto totals = [] {
        QStringList out;
        ResultSet* r = rs(Q("OUTPUT"));
        Decimal bills;
        for (int i = 1; r && i <= r->rowCount(); ++i) {
            const QString name = r->valueAt(i, Q("NAME")).toString().trimmed();
            const Decimal net = numOf(r->valueAt(i, Q("Netdue")));
            // A party total row closes the bill rows above it. It is written out beside their sum,
            // and the sum starts again from zero for the next party. Other rows that begin with a
            // dash, and blank ones, count for neither side.
            if (name.startsWith(Q("-::- P a r t y"))) {
                out << net.toString(2) + u'=' + bills.toString(2);
                bills = Decimal();
            } else if (!name.isEmpty() && !name.startsWith(u'-')) {
                bills += net;
            }
        }
        return out.join(u' ');
    };
    // choose() counts from 0, so 1 is AGENT B. It only moves the choice; showEntry() is what fills
    // the grid.
    s->choose(1);
    ASSERT_EQ(s->currentEntry().name, Q("AGENT B"));
    ASSERT_TRUE(s->showEntry());
    EXPECT_EQ(partiesShown(), QStringList{"KAMAL YARN"});
    EXPECT_EQ(totals(), Q("55000.00=55000.00"));
    // RAM's bills under its master's agent add up too.
    s->choose(0);
    ASSERT_TRUE(s->showEntry());
    // The order is HARI, RAM, ANAND, by city. For RAM the rows give 1000 + 700 + 300 - 500 = 1500,
    // so the receipt against bill 125 and the advance are each counted once.
    EXPECT_EQ(totals(), Q("-500.00=-500.00 1500.00=1500.00 100.00=100.00"));
    // The five agents take the places 0 to 4, which leaves 5 for the blank agent at the end.
    s->choose(5);
    EXPECT_EQ(s->currentEntry().name, QString());
    ASSERT_TRUE(s->showEntry());
    EXPECT_EQ(partiesShown(), QStringList{"KAMAL YARN"});
    EXPECT_EQ(totals(), Q("700.00=700.00"));
}

TEST_F(Dueshow3, AgentFromMasterActsAtRefreshAndNameOrderAtShow)
{
    // Turned on before the form opens, because both the check box and the first list depend on it.
    setSetting(Q("AGTINCSBNK"), SettingValue::yesNo(true));
    auto s = open(options("AGT"));
    QCheckBox* master = s->tick(Q("agtfrommaster"));
    EXPECT_TRUE(master->isVisibleTo(s.get()));
    // The bill rows name agent D for RAM: agent A keeps ANAND and HARI only.
    EXPECT_EQ(partiesShown(), QStringList({"HARI SILK", "ANAND FAB"}));
    // Which agent a row belongs to is settled when the data is loaded. The tick followed by a Show
    // therefore changes nothing, and RAM returns only after refreshData().
    master->setChecked(true);
    ASSERT_TRUE(s->showEntry());
    EXPECT_EQ(partiesShown(), QStringList({"HARI SILK", "ANAND FAB"}));
    ASSERT_TRUE(s->refreshData());
    EXPECT_EQ(partiesShown(), QStringList({"HARI SILK", "RAM TRADERS", "ANAND FAB"}));

    // The order is settled at Show: ticking alone leaves the grid as it was, and showEntry() then
    // puts ANAND of VAPI before the SURAT parties.
    s->tick(Q("is_nameorder"))->setChecked(true);
    EXPECT_EQ(partiesShown(), QStringList({"HARI SILK", "RAM TRADERS", "ANAND FAB"}));
    ASSERT_TRUE(s->showEntry());
    EXPECT_EQ(partiesShown(), QStringList({"ANAND FAB", "HARI SILK", "RAM TRADERS"}));
}

TEST_F(Dueshow3, GridColumnsFollowTheModeAndExitClosesTheSets)
{
    DueOptions o = options("MAS");
    // Ageing gives the widest grid, 17 columns; the group summary of the test above has 8.
    o.ageing1 = true;
    auto s = open(o);
    s->choose(3);   // RAM TRADERS (ANAND, GITA, HARI before it)
    ASSERT_EQ(s->currentEntry().id, RAM);
    ASSERT_TRUE(s->showEntry());
    mygrid* g = s->grid();
    EXPECT_EQ(g->cols, 17);
    EXPECT_EQ(g->model()->columnCount(), 17);
    QStringList heads;
    for (int c = 0; c < g->model()->columnCount(); ++c) heads << g->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(heads, QStringList({"Party Name", "Date", "Bill No", "Bill Amount", "Part Amount", "Days", "Net Due", "City", "Remark",
                                  "Phone 1", "Phone 2", "60Days", "90Days", "120Days", ">120Days", "Agent", "Group"}));
    EXPECT_EQ(s->phoneLabel()->text(), Q("98250 11111, 0261 22222"));
    EXPECT_EQ(g->currentRow(), 0);

    // Print on DOT Matrix shows its party-total box.
    QCheckBox* dmp = s->tick(Q("dmpmode"));
    EXPECT_FALSE(s->tick(Q("is_party_totprn"))->isVisibleTo(s.get()));
    dmp->setChecked(true);
    EXPECT_TRUE(s->tick(Q("is_party_totprn"))->isVisibleTo(s.get()));

    // The form object still lives in `s` after the click, so the sets are closed by Exit itself
    // and not by the destructor.
    s->button(Q("cmdexit"))->click();
    for (const char* n : {"OUTPUT", "OsResult", "osagmmas", "osagtmas", "FilterMas"}) EXPECT_EQ(rs(Q(n)), nullptr) << n;
}

// ---- the prints ----

TEST_F(Dueshow3, LayoutChoice)
{
    struct Case {
        int style;
        bool summary, groupSummary, dmp, special;
        DueLayout layout;
    };
    // The rows fix which option wins. Either summary flag beats everything, even dot matrix with
    // special rates. For style 1 the dot matrix comes next, then the special rate. Styles 2 and 3
    // print as Style2 whether the dot matrix or the special rate is chosen.
    const Case cases[] = {
        {1, true, false, true, true, DueLayout::Summary},       {2, false, true, false, false, DueLayout::Summary},
        {1, false, false, true, true, DueLayout::DotMatrixStyle1}, {1, false, false, false, true, DueLayout::SpecialRate},
        {1, false, false, false, false, DueLayout::Style1},     {2, false, false, false, true, DueLayout::Style2},
        {3, false, false, true, false, DueLayout::Style2},
    };
    for (const Case& c : cases) {
        DueOptions o;
        o.style1 = c.style;
        o.sumonly1 = c.summary;
        o.fgrpsum1 = c.groupSummary;
        o.is_sprate = c.special;
        EXPECT_EQ(dueLayout(o, c.dmp), c.layout) << c.style << c.dmp << c.special;
    }
}

TEST_F(Dueshow3, Style1CheckedByHand)
{
    // The entry is RAM by its id, but its name in the heading is the plain PARTY that facts()
    // gives.
    ASSERT_TRUE(cmdstyle1(facts("MAS", RAM)));
    const Sheet s = printed();
    EXPECT_TRUE(s.titleRows(7));
    EXPECT_EQ(s.row(1), Q("ZAV TEST MILLS"));
    EXPECT_EQ(s.row(5), Q("Out Standing  of :PARTY"));
    EXPECT_EQ(s.row(6), Q("AS ON DATE : 31/03/2025"));
    EXPECT_EQ(s.row(7), Q("BILL DATE|BILL NO|AMOUNT|DAYS|REF NO|PART DATE|AMOUNT|DAYS"));
    EXPECT_EQ(s.widths, QStringList({"60", "80", "65", "40", "40", "60", "65", "40"}));
    const QStringList body = s.from(8);
    // Bills fill the left half and receipts without a bill the right half, so ADV stands beside B1
    // without belonging to it. Bill 125 shows the 700 left after its receipt and a star for it.
    // Days run to 31/03/2025: from 01/01 that is 30 + 28 + 31 = 89. The totals are 2000 less 500,
    // so 1500 is due.
    const QStringList want = {
        "1     , RAM TRADERS, SURAT",
        ", 98250 11111, 0261 22222, 0 , Folio:A12",
        "01/01/2025|B1|1000.00|89.00|ADV|01/02/2025|500.00|58.00",
        "10/01/2025|125 *|700.00|80.00",
        "20/01/2025|B3|300.00|70.00",
        "Party Total||2000.00||||500.00",
        "Net Due of Party : 1500.00",
        "Grand Total||2000.00||||500.00",
        "Total Due : 1500.00",
        "Bank Detail:",
    };
    EXPECT_EQ(body, want);
    // Styles are looked up by sheet row and then by column, counted as in row(): row 8 is the
    // party's heading and row 10 its first bill line.
    EXPECT_EQ(s.styles[8][1], Q("Str_Ar-B-10-U"));
    EXPECT_EQ(s.styles[10][4], Q("No_Cell9"));
    EXPECT_EQ(s.styles[s.rowOf(Q("Party Total"))][3], Q("No_Colh1-B"));

    // Parts only: empty bill cells and total, a net due below zero; the bank lines.
    setSetting(Q("CBANK1"), SettingValue::text(Q(" HDFC 123 ")));
    setSetting(Q("CBANK2"), SettingValue::text(Q("IFSC HDFC0001")));
    ASSERT_TRUE(cmdstyle1(facts("MAS", HARI)));
    const Sheet h = printed();
    // Rows 8 and 9 are the party's heading, so reading starts at row 10. The bill total stays
    // empty instead of showing 0.00, and 02/02 to 31/03 makes 57 days.
    EXPECT_EQ(h.from(10), QStringList({"||||H1|02/02/2025|500.00|57.00", "Party Total||||||500.00", "Net Due of Party : -500.00",
                                            "Grand Total||||||500.00", "Total Due : -500.00", "Bank Detail: HDFC 123 IFSC HDFC0001"}));
}

// A busy Style 1 print as its reader sees it: a bill of 99,99,99,999.99 under a long bill number
// and 70 more; every amount and total in full (never "###"), the headings on every page.
TEST_F(Dueshow3, ABusyStyle1PrintsEveryAmountWhole)
{
    bw(ANAND, "20250101", "GST/23-24/1001", "-999999999.99");
    // Together with the large bill and the fixture's 100.00 these make 999999999.99 + 70000 + 100
    // = 1000070099.99, the total looked for below. The receipt of 500 goes to the other half and
    // does not lower it.
    for (int i = 1; i <= 70; ++i) bw(ANAND, "20250105", qPrintable(QStringLiteral("GST/24-25/%1").arg(10000 + i)), "-1000");
    bw(ANAND, "20250110", "RCPT/24-25/0001", "500");
    // Emptied so that opened().last() below can only be the workbook of this print.
    responder.clear();
    ASSERT_TRUE(cmdstyle1(facts("MAS", ANAND)));
    ASSERT_FALSE(responder.opened().isEmpty());
    const QString pdf = QDir(folder.path()).filePath(Q("style1.pdf"));
    QString why;
    // The workbook's own text holds the full amounts whatever the column widths are. Only a
    // rendered page shows "###" where a column is too narrow, so the sheet is converted and the
    // text of the PDF is read.
    ASSERT_TRUE(xlConvertToPdf(responder.opened().last(), pdf, &why)) << why.toStdString();
    const zavtest::PdfFacts f = zavtest::readPdf(pdf);
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_FALSE(f.text.contains(Q("###"))) << f.text.toStdString();
    // With the fixture's bill of 100.00: the party's and the grand total.
    for (const char* shown : {"999999999.99", "1000070099.99"})
        EXPECT_TRUE(f.text.contains(QLatin1String(shown))) << shown << "\n" << f.text.toStdString();
    EXPECT_GE(f.text.count(Q("1000.00")), 70);
    // Bill and reference numbers whole on their lines, never broken at a hyphen or a slash.
    for (int i = 1; i <= 70; ++i) EXPECT_TRUE(f.text.contains(QStringLiteral("GST/24-25/%1").arg(10000 + i))) << i << "\n" << f.text.toStdString();
    EXPECT_TRUE(f.text.contains(Q("RCPT/24-25/0001"))) << f.text.toStdString();
    // At least two pages are needed for the next check to mean anything: on a single page one
    // heading row would satisfy it.
    EXPECT_GE(f.pages, 2);
    EXPECT_EQ(f.text.count(Q("BILL DATE")), f.pages) << "the headings on every page";
}

TEST_F(Dueshow3, AgentPrintHasEightTitleRowsAndTheNextSeven)
{
    // Only memos 7 and 9 are pending. The others each break one rule: 8 is dated after the report
    // date, 10 is cancelled, 11 is settled and 12 has cash received. The agent's list therefore
    // totals 250 + 120 = 370.
    ok(Q("INSERT INTO tdrnh (uid, id_mas, id_magt, date, slno, netamt, remark, remarkb, cashrec, iscancel, isset) VALUES "
         "(1, 10, 1, '20250301', 7, 250, 'LATE PAY', 'MARCH', 0, 0, 0), (2, 13, 1, '20250310', 9, 120, '', '', 0, 0, 0), "
         "(3, 10, 1, '20250415', 8, 90, 'AFTER', '', 0, 0, 0), (4, 10, 1, '20250302', 10, 10, 'CANCELLED', '', 0, 1, 0), "
         "(5, 10, 1, '20250303', 11, 11, 'SETTLED', '', 0, 0, 1), (6, 10, 1, '20250304', 12, 12, 'CASH', '', 100, 0, 0)"));
    auto s = open(options("AGT"));
    ASSERT_TRUE(s->print());
    const Sheet a = printed();
    EXPECT_TRUE(a.titleRows(8));
    EXPECT_EQ(a.row(5), Q("Out Standing  of Agent :AGENT A"));
    EXPECT_EQ(a.row(6), Q("City & Phone No. : SURAT, 98250 00001, 0261 0001"));
    const QStringList rows = a.rows();
    const int at = int(rows.indexOf(Q("Peding Debit Note List")));
    // indexOf() gives -1 for a missing title; the ASSERT stops there, before mid() could compare
    // the wrong rows.
    ASSERT_GT(at, 0);
    EXPECT_EQ(rows.mid(at), QStringList({"Peding Debit Note List", "Date|DR.NO|PARTY||||AMOUNT", "01/03/25|7|RAM TRADERS SURAT||||250.00",
                                         "10/03/25|9|ANAND FAB VAPI||||120.00", "||TOTAL||||370.00"}));

    // The next print, of a party, has 7 title rows and the party's own pending memos.
    ASSERT_TRUE(cmdstyle1(facts("MAS", RAM)));
    const Sheet p = printed();
    // Printed after the agent's sheet on purpose: the count of title rows must go back from 8 to 7
    // and not be kept from the print before.
    EXPECT_TRUE(p.titleRows(7));
    const QStringList prow = p.rows();
    const int pat = int(prow.indexOf(Q("Peding Debit Note List")));
    ASSERT_GT(pat, 0);
    // For a single party the third column holds the memo's two remarks, joined by a blank, instead
    // of the party's name. ANAND's memo 9 is left out, so the total is 250.
    EXPECT_EQ(prow.mid(pat), QStringList({"Peding Debit Note List", "Date|DR.NO|Remark||||AMOUNT", "01/03/25|7|LATE PAY MARCH||||250.00",
                                          "||TOTAL||||250.00"}));
    EXPECT_EQ(p.styles[p.rowOf(Q("Peding"))][1], Q("Str-Ar-B-C-12"));
    EXPECT_EQ(p.styles[p.rowOf(Q("01/03/25"))][7], Q("No_Cell13"));

    // The area filter adds none.
    ASSERT_TRUE(cmdstyle1(facts("AREA", 1)));
    // The raw text of the whole workbook is searched, so the title cannot hide outside the rows
    // read so far.
    EXPECT_FALSE(printed().raw.contains(Q("Peding Debit Note List")));
}

TEST_F(Dueshow3, SpecialRateBillDetail)
{
    // The rows cover each way of counting. COTTON SHIRTING is priced by M and has two rows, whose
    // metres add up to 100.5 + 20 = 120.50. POLY VOILE is counted in pieces for P and in metres
    // for F. Bill 125 is stored with blanks around its number.
    ok(Q("INSERT INTO mprd (id, name, cut) VALUES (1, 'COTTON SHIRTING', 1.25), (2, 'POLY VOILE', 0); "
         "INSERT INTO tslsl (uid, id_mas, bn, date, id_mprd, pcs, meter, priceon, sprate, sn) VALUES "
         "(500, 10, 'B1', '20250101', 1, 2, 100.5, 'M', 45.5, 1), (500, 10, 'B1', '20250101', 1, 1, 20, 'M', 45.5, 0), "
         "(500, 10, 'B1', '20250101', 2, 10, 30, 'P', 12, 0), (501, 10, ' 125 ', '20250110', 2, 4, 8, 'F', 9.75, 0)"));
    // Items of one bill are grouped, with the name cut to ten letters, then the cut, the quantity
    // with its unit and the rate. The (N) stands on the item that has a row with sn = 1. The blank
    // after B1 in the argument does not hinder the match.
    EXPECT_EQ(dueBillDetail(RAM, Q("01/01/2025"), Q("B1 ")), Q("COTTON SHI 1.25 120.50 M@45.50(N)\nPOLY VOILE 0.00 10.00 P@12.00"));
    // The number comes as the report prints it, with the star of a partly paid bill, which must be
    // dropped before the bill is looked up.
    EXPECT_EQ(dueBillDetail(RAM, Q("10/01/2025"), Q("125 *")), Q("POLY VOILE 0.00 8.00 F@9.75"));
    // A quote in the bill number is part of the number. No bill bears it, so the answer is empty,
    // and the words after it do not widen the search.
    EXPECT_EQ(dueBillDetail(RAM, Q("10/01/2025"), Q("125' OR '1'='1")), QString());

    DuePrintFacts f = facts("MAS", RAM);
    // The lines were built without the special rate. The flag is set afterwards because it changes
    // the layout chosen and not the lines themselves.
    f.opts.is_sprate = true;
    ASSERT_TRUE(printDues(dueLayout(f.opts, false), f));
    const Sheet s = printed();
    EXPECT_EQ(s.row(7), Q("BILL\nDATE|BILL\nNO|AMOUNT|DAYS|BILL DETAIL|REF NO|PART DATE|AMOUNT"));
    EXPECT_EQ(s.from(8).mid(0, 4), QStringList({"1     , RAM TRADERS, SURAT", ", 98250 11111, 0261 22222, , Folio:A12",
                                               "01/01/25|B1|1000.00|89.00|COTTON SHI 1.25 120.50 M@45.50(N)\nPOLY VOILE 0.00 10.00 P@12.00|ADV|01/02/25|500.00",
                                               "10/01/25|125 *|700.00|80.00|POLY VOILE 0.00 8.00 F@9.75"}));
    EXPECT_EQ(s.styles[10][5], Q("Str_Arn-8"));
    EXPECT_TRUE(s.rows().contains(Q("Party Total||2000.00|||||500.00")));
    EXPECT_FALSE(s.raw.contains(Q("Bank Detail")));

    // A refused lookup leaves the cell empty and the print complete.
    ok(Q("RENAME TABLE tslsl TO tslsl_away"));
    // The result is kept in a variable and checked after the table has its name back. An ASSERT on
    // this line would leave the test with tslsl still renamed, and later tests would fail for want
    // of it.
    const bool printedOk = printDues(DueLayout::SpecialRate, f);
    ok(Q("RENAME TABLE tslsl_away TO tslsl"));
    ASSERT_TRUE(printedOk);
    const Sheet r = printed();
    // The two bars next to each other are the empty detail cell; the advance beside the bill and
    // the totals are unaffected.
    EXPECT_EQ(r.row(10), Q("01/01/25|B1|1000.00|89.00||ADV|01/02/25|500.00"));
    EXPECT_TRUE(r.rows().contains(Q("Total Due : 1500.00")));
}

TEST_F(Dueshow3, Style2ColumnsAmountsAndTotals)
{
    DueOptions o = options("MAS");
    o.style1 = 2;
    DuePrintFacts plain = facts("MAS", RAM, &o);
    ASSERT_TRUE(cmdstyle2(plain));
    const Sheet p = printed();
    EXPECT_EQ(p.widths, QStringList({"100", "100", "100", "100"}));
    EXPECT_TRUE(p.titleRows(7));
    // In Style 2 receipts stand in the same column as the bills, after them and with a minus, so
    // the party total is the net 1500 and not the 2000 of the bills.
    EXPECT_EQ(p.from(8), QStringList({"RAM TRADERS, SURAT, 98250 11111, 0261 22222 0 , Folio:A12",
                                            "01/01/2025|B1|1000.00|89.00", "10/01/2025|125 *|700.00|80.00",
                                            "20/01/2025|B3|300.00|70.00", "01/02/2025|ADV|-500.00|58.00",
                                            "Party Total||1500.00", "Grand Total||1500.00"}));

    // Interest adds one column and ageing four, so the four columns of the plain print become
    // nine.
    o.intp1 = o.ageing1 = true;
    o.FltrMasName = Q("AGT");
    ok(Q("UPDATE mas SET intrate = 18 WHERE id = 10"));
    DuePrintFacts both = facts("AGT", 1, &o);
    ASSERT_TRUE(cmdstyle2(both));
    const Sheet b = printed();
    EXPECT_EQ(b.widths, QStringList({"55", "80", "65", "35", "55", "58", "58", "58", "60"}));
    // The agent's print has 7 title rows in this style and no word "Agent" in its heading; the
    // same filter in Style 1 has 8 rows.
    EXPECT_EQ(b.row(5), Q("Out Standing  of :AGENT A"));
    EXPECT_TRUE(b.titleRows(7));
    EXPECT_EQ(b.row(7), Q("BILL DATE|BILL NO|AMOUNT|DAYS|INTEREST|60 Days|90 Days|120 Days|>120 Days"));
    const QStringList rows = b.rows();
    // A receipt earns interest back: 500 at 18 per cent for 58 of 365 days is 14.30, shown with a
    // minus. Its 58 days put it under 60 Days.
    EXPECT_TRUE(rows.contains(Q("01/02/2025|ADV|-500.00|58.00|-14.30|-500.00"))) << qPrintable(rows.join(u'\n'));
    // The party total is its net due: bills less parts.
    EXPECT_TRUE(rows.contains(Q("01/01/2025|B1|1000.00|89.00|43.89||1000.00"))) << qPrintable(rows.join(u'\n'));
    // The interest total adds the rounded lines: 43.89 + 27.62 + 10.36 - 14.30 = 67.57, where
    // rounding only the final sum would give 67.56. The three bills are 70 to 89 days old and make
    // up the 2000 under 90 Days.
    EXPECT_TRUE(rows.contains(Q("Party Total||1500.00||67.57|-500.00|2000.00"))) << qPrintable(rows.join(u'\n'));
}

TEST_F(Dueshow3, SummaryPrint)
{
    DueOptions o = options("MAS");
    o.sumonly1 = true;
    // Without phones the name cell holds just the padded name and the folio number, which keeps
    // the expected text below short.
    ok(Q("UPDATE mas SET phone1 = '', phone2 = '' WHERE id = 10"));
    DuePrintFacts f = facts("MAS", RAM, &o);
    ASSERT_TRUE(printDues(dueLayout(o, false), f));
    const Sheet s = printed();
    EXPECT_TRUE(s.raw.contains(Q("x:Orientation=\"Landscape\"")));
    EXPECT_EQ(s.row(5), Q("Out Standing Summary"));
    EXPECT_EQ(s.row(7), Q("S.No.|PARTY NAME|CITY|NET DUE|60 Days|90 Days|120 Days|>120 Days"));
    const QStringList body = s.from(8);
    // The first party, the grand total and the Total line are read by position, so there must be
    // at least three rows.
    ASSERT_GE(body.size(), 3);
    const QString grand = body[body.size() - 2];
    EXPECT_TRUE(grand.startsWith(Q("|-::- G R A N D  T O T A L -::-"))) << qPrintable(grand);
    const QString total = body.last();
    EXPECT_TRUE(total.startsWith(Q("||Total|"))) << qPrintable(total);
    // From the fourth field on, the net due and the ageing amounts of the Total line must repeat
    // the grand total.
    EXPECT_EQ(total.section(u'|', 3), grand.section(u'|', 3));
    // Parties by city: GITA (NAVSARI), HARI and RAM (SURAT), ANAND and SITA (VAPI).
    const QString ram = Q("3.00|") + Q("RAM TRADERS").leftJustified(30) + Q("  , Folio No.:A12|SURAT|1500.00|-500.00|2000.00");
    EXPECT_TRUE(body.contains(ram)) << qPrintable(body.join(u'\n'));
    // The summary runs over all the parties although the entry was RAM. NAVSARI comes first by
    // city, so GITA is number 1 and RAM, after HARI, number 3; the numbers are printed with two
    // decimals.
    EXPECT_EQ(body.first().section(u'|', 0, 2), Q("1.00|GITA MILLS|NAVSARI"));
}

// ---- the dot-matrix print ----

const QByteArray kColhdng = "REF NO     PART DATE  PART AMOUNT  DAYS   BN DATE    BILL NO     BILL AMOUNT       NET DUE";
// A line across the print, 90 characters wide unless told otherwise.
QByteArray rule(char c, int n = 90) { return QByteArray(n, c); }

// Adds the firm's address and a printer queue to the ledger of Dueshow3, for prints that are plain
// text with control bytes. Most expectations are therefore whole byte strings: one blank too many
// moves a column on paper and fails the test.
class Dueshow3Dmp : public Dueshow3 {
protected:
    void SetUp() override
    {
        Dueshow3::SetUp();
        ctx().compadd1 = Q("RING ROAD");
        // Left empty on purpose; it gives the blank third line in head().
        ctx().compadd2.clear();
        ctx().compcity = Q("SURAT");
        // The queue name set here comes back as the title of the print and in the failure message.
        setSetting(Q("DMPPRINTER"), SettingValue::text(Q("EPSON")));
    }
    // The file name is fixed, so each print replaces the one before it.
    QString osprint() const { return folder.path() + Q("/osprint.txt"); }
    QByteArray written() const { return fileBytes(osprint()); }
public:
    // A party of `bills` bills of 100.00, dated from 01/01/2025.
    static void party(DuePrintFacts& f, qint64 id, const char* name, int bills)
    {
        // Appends to the lines already in f, so calls for several parties build one report and rc
        // goes on counting from 1 across them. The days are 10 for each bill whatever its date,
        // and the amounts are positive, as report lines hold them. Bill 45 is dated 44 days after
        // 01/01/2025, which is 14/02/2025.
        for (int i = 0; i < bills; ++i) {
            DueLine l;
            l.id_mas = id;
            l.NAME = QLatin1String(name);
            l.city = Q("SURAT");
            l.bdate = QDate(2025, 1, 1).addDays(i).toString(Q("dd/MM/yyyy"));
            l.bn = QString::number(i + 1);
            l.bamt = Decimal::fromString(u"100");
            l.days = 10;
            l.rc = int(f.lines.size()) + 1;
            f.lines.append(l);
        }
    }

protected:
    // The page head of the shared head on page `pg` for the area SURAT.
    static QList<QByteArray> head(int pg)
    {
        // Nine lines, a count the page tests rely on. Some literals are split after \x1b because E
        // and F are hex digits: written in one piece, the escape would swallow them. M is no hex
        // digit and needs no split. ESC E and ESC F switch bold on and off.
        return {QByteArray(26, ' ') + "\x0e\x1b" "EZAV TEST MILLS\x1b" "F\x12" + QByteArray(18, ' ') + "Page:" + QByteArray::number(pg).rightJustified(4, ' '),
                QByteArray(36, ' ') + "RING ROAD" + QByteArray(15, ' ') + "\x1b" "EAS ON : 31/03/2025\x1b" "F",
                "",
                QByteArray(38, ' ') + "SURAT",
                "Out Standing :\x1b" "ESURAT\x1b" "F",
                "",
                "\x1bM" + rule('='),
                kColhdng,
                rule('=')};
    }
};

// Two parties of the area, one bill with a remark; the bytes checked by hand against the
// columns of the layout.
TEST_F(Dueshow3Dmp, GoldenBytesOfTwoParties)
{
    // A bill's remark goes on a line of its own in brackets below the bill and so takes up one
    // line more of the page.
    ok(Q("UPDATE olgr SET drrem = 'GOODS RETURNED' WHERE bn = 'B1'"));
    DuePrintFacts f = facts("AREA", 1);
    QList<QByteArray> want = head(1);
    // The left half holds the receipts and the right half the bills, the reverse of the workbook.
    // HARI has a left half only, and a bold -500.00 closes it. In the grand total the receipts are
    // 500 + 500 = 1000, the bills 2000 and the net due 1500 - 500 = 1000.
    want << "\x1b" "E1  HARI SILK, SURAT\x1b" "F"
         << Printed().at(0, "02/02/25").at(9, "H1").upTo(31, "500.00").to(72)
         << Printed().bold(77, 88, "-500.00") << ""
         << Printed().boldAt(0, "2  RAM TRADERS, SURAT, 98250 11111, 0261 22222").boldAt(71, " LF.A12")
         << Printed().at(0, "01/02/25").at(9, "ADV").upTo(31, "500.00").upTo(37, "89").at(41, "01/01/25").at(52, "B1").upTo(74, "1000.00").to(76)
         << Printed().at(33, "(GOODS RETURNED)").to(72)
         << Printed().to(33).upTo(37, "80").at(41, "10/01/25").at(52, "125 *").upTo(74, "700.00").to(76)
         << Printed().to(33).upTo(37, "70").at(41, "20/01/25").at(52, "B3").upTo(74, "300.00").to(76)
         << Printed().bold(77, 88, "1500.00") << ""
         << rule('=') << Printed().at(0, "Grand Total:").upTo(31, "1000.00").upTo(70, "2000.00").bold(72, 83, "1000.00");
    // The last rule is followed by the form feed directly, without a line end between them.
    EXPECT_EQ(dueDmpText(f), crlfLines(want) + "\r\n" + rule('=') + '\f');

    // With "DMP Print Party Total" a party closes with its totals between thin rules.
    f.dmpPartyTotal = true;
    const QByteArray total = crlfLines({rule('-'), Printed().at(0, "Party's Total:").upTo(31, "500.00").upTo(68, "2000.00").bold(70, 81, "1500.00"),
                                    rule('-'), ""});
    // The match begins at the amount of the last bill, so it also shows that the totals follow it
    // at once, without the separate net due line of the other form.
    EXPECT_TRUE(dueDmpText(f).contains(" 300.00 \r\n" + total + "\r\n" + rule('='))) << dueDmpText(f).toStdString();

    // A letter beyond ASCII (Devanagari here) is written as typed, in UTF-8, never as "?".
    for (DueLine& l : f.lines)
        if (l.NAME.startsWith(Q("HARI"))) l.NAME = Q("HARI \u0950 SILK");
    EXPECT_TRUE(dueDmpText(f).contains("\x1b" "E1  HARI " + Q("\u0950").toUtf8() + " SILK, SURAT\x1b" "F")) << dueDmpText(f).toStdString();
}

TEST_F(Dueshow3Dmp, PagesCloseAfterLine54AndTheGrandBlockMayStartAPage)
{
    // Taken for its options and its entry; the lines are thrown away and replaced by made-up
    // parties whose length decides where the pages break.
    DuePrintFacts f = facts("AREA", 1);
    f.lines.clear();
    // 50 bills: the head takes 9 lines and the party head one, so body line 45 ends on line 54.
    party(f, 1, "LONG PARTY", 50);
    party(f, 2, "SHORT PARTY", 1);
    QList<QByteArray> pages = dueDmpText(f).split('\f');
    // Each page ends in a form feed, so two pages split into three pieces, the last one empty.
    ASSERT_EQ(pages.size(), 3);
    const QList<QByteArray> one = pages[0].split('\n'), two = pages[1].split('\n');
    // Counted from 0: the head is 0 to 8, the party's heading 9, bills 1 to 45 are 10 to 54, then
    // come the rule at 55 and the note at 56. The note has no line end, which would have made one
    // piece more.
    ASSERT_EQ(one.size(), 57);
    EXPECT_TRUE(one[54].startsWith(QByteArray(33, ' ') + "   10   14/02/25   45 ")) << one[54].toStdString();
    EXPECT_EQ(one[55], rule('=') + '\r');
    EXPECT_EQ(one[56], QByteArray(50, ' ') + "Continued on next page ....");
    // The next page opens with the head, page 2, and goes on with bill 46; no party head again.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(two[i], head(2)[i] + '\r') << i;
    EXPECT_TRUE(two[9].startsWith(QByteArray(33, ' ') + "   10   15/02/25   46 ")) << two[9].toStdString();
    EXPECT_FALSE(pages[1].contains("LONG PARTY"));
    EXPECT_TRUE(pages[1].contains("\x1b" "E2  SHORT PARTY, SURAT"));
    EXPECT_TRUE(pages[2].isEmpty());

    // 44 bills: the party's closing lines end on line 56; the grand block starts page 2 headless.
    f.lines.clear();
    // Bills take the pieces 10 to 53, then come the net due and a blank line. The party is closed
    // whole on page 1, and the rule and the note bring the count to 58.
    party(f, 1, "LONG PARTY", 44);
    pages = dueDmpText(f).split('\f');
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[0].split('\n').size(), 58);
    EXPECT_TRUE(pages[0].endsWith(QByteArray(50, ' ') + "Continued on next page ...."));
    EXPECT_EQ(pages[1], crlfLines({rule('='), Printed().at(0, "Grand Total:").upTo(31, "0.00").upTo(70, "4400.00").bold(72, 83, "4400.00"),
                               rule('=')}));
}

// Yes (the default) shows osprint.txt, No sends it to the raw queue; a refusing queue is said
// and the file stays for another try; a file that cannot be put in place leaves the old one.
TEST_F(Dueshow3Dmp, TheQuestionViewsOrPrintsTheFile)
{
    auto s = open(options("AREA"));
    // Ticking the box is what turns style 1 into the dot-matrix layout. Without it print() would
    // write a workbook and ask no such question, hence the ASSERT on the layout.
    s->tick(Q("dmpmode"))->setChecked(true);
    ASSERT_EQ(s->printLayout(), DueLayout::DotMatrixStyle1);
    // The expected text is built from the facts of the form itself before printing, so the file is
    // compared with the same entry and options.
    const QByteArray text = dueDmpText(s->printFacts());
    responder.clear();
    ASSERT_TRUE(s->print());
    ASSERT_EQ(responder.shown().size(), 2);
    const msg::Shown& box = responder.shown()[0];
    EXPECT_EQ(box.title, Q("ZAV:Alert"));
    EXPECT_EQ(box.text, Q("Output Option \n Yes = Dispaly on Screen\n  No=Print "));
    EXPECT_EQ(box.icon, msg::Icon::Question);
    EXPECT_EQ(box.answer, msg::Answer::Yes);
    EXPECT_EQ(responder.viewed(), QStringList{osprint()});
    EXPECT_EQ(written(), text);

    responder.clear();
    // The answer is queued before print(), because the question is asked and answered inside that
    // call.
    responder.push(msg::Answer::No);
    ASSERT_TRUE(s->print());
    EXPECT_EQ(responder.printed(), QStringList{osprint()});
    EXPECT_EQ(responder.shownOf(Q("print")).value(0).title, Q("EPSON"));

    responder.clear();
    responder.failPrint = true;
    responder.push(msg::Answer::No);
    EXPECT_FALSE(s->print());
    EXPECT_TRUE(responder.sawText(Q("Printing to EPSON failed: Printer queue EPSON refused the job."))) << responder.texts().join(u'|').toStdString();
    // After a refusal the file still holds the whole text, so the user can print again without
    // building the report anew.
    EXPECT_EQ(written(), text);
    responder.failPrint = false;

    // The folder cannot take the new file: said, no question, the earlier file unchanged.
    ASSERT_TRUE(QFile::remove(osprint()));
    {
        // The inner block closes the file, and so writes it out, before the folder is locked and
        // the file is read back.
        QFile old(osprint());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("EARLIER PRINT\r\n");
    }
    zavtest::ReadOnlyFolder locked(folder.path());
    // If the folder still took new files, the failure below could not happen and the test would
    // prove nothing.
    ASSERT_TRUE(locked.ok());
    responder.clear();
    EXPECT_FALSE(s->print());
    // A single box means that the error came alone: without a new file there is nothing to view or
    // print, so the question must not follow.
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, Q("Cannot write the print file ") + QDir::toNativeSeparators(osprint()));
    // The old bytes being there shows that the earlier print is not emptied before the new one can
    // take its place.
    EXPECT_EQ(written(), QByteArray("EARLIER PRINT\r\n"));
}

// The question and the viewer with a print, shown for real (tests/forms/accr/screenshot.sh): a
// suite without a database, so no box was answered by the program-wide responder before.
TEST(DueDmpViewer, Picture)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    // Both the script variable and the responder have to go, as either could answer the box before
    // it can be seen and grabbed.
    qunsetenv("ZAV_MSG_SCRIPT");
    msg::setResponder(nullptr);
    zavtest::ReportFolder folder;
    ctx().compname = Q("ZAV TEST MILLS");
    ctx().compadd1 = Q("RING ROAD");
    ctx().compcity = Q("SURAT");
    DuePrintFacts f;
    // The lines are made up below, so no report and no database are needed; just the filter, the
    // date and the name for the head are set.
    f.opts.FltrMasName = Q("AREA");
    f.opts.date1 = QDate(2025, 3, 31);
    f.entry.name = Q("SURAT");
    Dueshow3Dmp::party(f, 1, "RAM TRADERS", 6);
    Dueshow3Dmp::party(f, 2, "HARI SILK", 3);
    f.lines[1].rem = Q("GOODS RETURNED");
    f.lines[7].pamt = f.lines[7].bamt;
    f.lines[7].bamt = Decimal();
    // The timer is started before DMP_style1() because that call does not return while the
    // question is open; the box's own event loop runs the timer. `dir` is captured by value for
    // the same reason, as the callbacks run later.
    QTimer::singleShot(500, [dir] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        box->grab().save(dir + QStringLiteral("/osprint-question.png"));
        // The second timer is set before the click, since the click ends the question and the
        // viewer that follows blocks in its turn. Closing the viewer in the callback lets
        // DMP_style1() return.
        QTimer::singleShot(600, [dir] {
            if (QWidget* viewer = QApplication::activeModalWidget()) {
                viewer->grab().save(dir + QStringLiteral("/osprint-viewer.png"));
                viewer->close();
            }
        });
        box->defaultButton()->click();
    });
    EXPECT_TRUE(DMP_style1(f));
}

TEST_F(Dueshow3, Picture)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;   // pictures only for tests/forms/accr/screenshot.sh
    DueOptions o = options("AGT");
    // Ageing is switched on so that the picture shows the grid with its additional columns.
    o.ageing1 = true;
    auto s = open(o);
    s->resize(1366, 768);
    s->move(0, 0);
    s->show();
    QTest::qWait(500);
    s->grab().save(dir + QStringLiteral("/dueshow3.png"));
}

} // namespace
