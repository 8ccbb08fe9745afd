// The agent order-book quick reports and their summaries: bales counted from the challan lines of
// this firm or the listed firms, groups and totals read back cell by cell.
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "quickagentorders.h"
#include "reportcells.h"
#include "screenshot.h"
#include "sqltext.h"
#include "sysdb.h"
#include "testdb.h"
#include "twofirms.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QRegularExpression>
#include <optional>

namespace {

// Rows as "a|b|c", numbers plain, trailing empty cells dropped; the first (the empty second
// heading row) left out.
QStringList quickRows(const QVector<QStringList>& rows)
{
    // The pattern must match the cell from end to end. Dates such as 02/04/24 stay as they are,
    // and so does "     11", whose leading blanks keep it from matching; its padding is therefore
    // part of what the tests compare.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    QStringList out;
    // Each row is taken by value, since its cells are rewritten and its end cut off while the
    // caller's rows must stay as they were.
    for (QStringList r : rows) {
        for (QString& cell : r)
            if (number.match(cell).hasMatch()) cell = Decimal::fromString(cell).toString();
        while (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
        // An empty row inside the table becomes an empty text and is kept, because the blank lines
        // between groups are part of the expected layout.
        out << r.join(u'|');
    }
    while (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
    // Takes away one leading empty row at most, so a second one would show up as a difference.
    if (!out.isEmpty() && out.first().isEmpty()) out.removeFirst();
    return out;
}

using M = quickagentorders::Member;

} // namespace

// Orders live in tpzrh and tpzrl, sent bales in topenl. The balance of a line is its bales less
// the cancelled and the sent ones, and nearly every expected figure below follows from that.
class QuickAgentOrders : public TwoFirmTest {
protected:
    static void SetUpTestSuite()
    {
        // The other firm gets topenl alone. That is enough, because with Mix Firms the order lines
        // still come from this firm and the listed firms add sent bales.
        createFirms(QStringLiteral("quick"), {QStringLiteral("topenl")});
    }
    // L1 has bales 1, 2, 3, 4, 4 and a blank in topenl: the repeat and the blank do not count, so
    // 4 are sent and 10 - 1 - 4 = 5 remain. L2 has A to F, and A counts although its date is after
    // the range, so 6 - 6 = 0 remain. A challan line belongs to an order line through uid_recuid.
    void SetUp() override
    {
        TwoFirmTest::SetUp();
        for (const char* t : {"tpzrh", "tpzrl", "topenl", "mprd", "mas", "magt", "mpack"})
            ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // P1: L1 10 bales, 1 cancelled, bales 1-4 sent (4 twice, one blank, one after To); L2 6
        // bales, 6 sent. P2: L3 5 bales, nothing sent. L4 cancelled and L5 without a pack never show.
        ok(QStringLiteral(
            "INSERT INTO mprd (id, name, cut) VALUES (1, 'SAREE', 5.5), (2, 'LINEN', 4); INSERT INTO mpack (id, name) VALUES (1, 'BOX');"
            "INSERT INTO mas (id, name, city) VALUES (1, 'P1', 'PUNE'), (2, 'P2', 'MUMBAI');"
            "INSERT INTO magt (id, name, city) VALUES (1, 'AMIT', 'SURAT');"
            "INSERT INTO tpzrh (uid, slno, bn, date, bdate) VALUES (1, '11', 'O1', '20240402', '2024-04-01'),"
            "(2, '12', 'O2', '20240403', '2024-04-02'), (3, '13', 'O3', '20240404', '2024-04-03');"
            "INSERT INTO tpzrl (euid, uid, date, id_mas, id_magt, id_mprd, id_mpack, price, desa, nbales, nbalesc, iscancel) VALUES "
            "(1, 1, '20240402', 1, 1, 1, 1, 12, 'ST', 10, 1, 0), (2, 2, '20240403', 1, 1, 1, 1, 12, '', 6, 0, 0),"
            "(3, 3, '20240404', 2, 1, 1, 1, 12, '', 5, 0, 0), (4, 3, '20240404', 2, 1, 1, 1, 12, '', 9, 0, 1),"
            "(5, 3, '20240404', 2, 1, 1, 7, 12, '', 9, 0, 0);"
            "INSERT INTO topenl (euid, uid, uid_recuid, baleno, date) VALUES (1, 1, 1, '1', '20240410'), (2, 1, 1, '2', '20240410'),"
            "(3, 1, 1, '3', '20240410'), (4, 1, 1, '4', '20240410'), (5, 1, 1, '4', '20240410'), (6, 1, 1, ' ', '20240410'),"
            "(7, 2, 2, 'A', '20240601'), (8, 2, 2, 'B', '20240410'), (9, 2, 2, 'C', '20240410'), (10, 2, 2, 'D', '20240410'),"
            "(11, 2, 2, 'E', '20240410'), (12, 2, 2, 'F', '20240410'), (13, 3, 4, '9', '20240410')"));
    }
    // Makes a screen ready to run without showing it. Pass false for chooseAgent to leave the
    // agent list without a choice.
    std::unique_ptr<quickagentorders> screen(M m, bool chooseAgent = true)
    {
        auto s = std::make_unique<quickagentorders>(m);
        s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
        // The lists are initialised before setSeleval(1) picks AMIT by the id in magt.
        for (dropdownlst* d : {s->agents(), s->partyList(), s->productList()}) d->init();
        if (chooseAgent) s->agents()->setSeleval(1);
        return s;
    }
    // Two more lines: P1 LINEN at 10 (2 bales), P2 SAREE at 14 (1 bale).
    void addRates()
    {
        ok(QStringLiteral("INSERT INTO tpzrl (euid, uid, date, id_mas, id_magt, id_mprd, id_mpack, price, desa, nbales, nbalesc, iscancel) "
                          "VALUES (6, 1, '20240402', 1, 1, 2, 1, 10, 'LS', 2, 0, 0), (7, 3, '20240404', 2, 1, 1, 1, 14, '', 1, 0, 0)"));
    }
    // Joins the messages of a run, so that a failed view() says in the test output why it stopped.
    QString said() const { return responder.texts().join(u'|'); }
};

// Compares the whole register first, then single cells for their styles, then the effect of the
// register type and of the summary member.
TEST_F(QuickAgentOrders, AgentPartyRegisterByHand)
{
    auto s = screen(M::AgentParty);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Agent/Party Wise Order Report"));
    ASSERT_TRUE(s->view()) << said().toStdString();
    // The leading blank is what remains when the word for the register type is empty; with "Due"
    // chosen the same heading reads "Due  Agent/Party ...".
    EXPECT_EQ(s->report().hdng, QStringLiteral(" Agent/Party Order-Book Register"));
    EXPECT_EQ(s->report().hdng1, QStringLiteral("From:01/04/2024 To:30/04/2024 For Agent :AMIT"));
    EXPECT_EQ(s->report().titleRows(), 8);
    // The last four columns are ordered, sent, cancelled and balance, with zeros left blank. P1
    // has 10 + 6 = 16 ordered and 4 + 6 = 10 sent. P2 has a single line, so it gets a blank row
    // but no Party Total.
    const QStringList want{
        "P1, PUNE|     11|02/04/24|O1|01/04/24|SAREE|12|10|4|1|5",
        "|     12|03/04/24|O2|02/04/24|SAREE|12|6|6",
        "|||||Party Total:||16|10|1|5",
        "",
        "P2, MUMBAI|     13|04/04/24|O3|03/04/24|SAREE|12|5|||5",
        "",
        "|||||Agent Total:||21|10|1|10",
        "",
        "||||Grand Total:|||21|10|1|10",
    };
    EXPECT_EQ(quickRows(body(*s, QStringLiteral("Party"))).join(u'\n'), want.join(u'\n'));
    int heading = 0, partyTotal = 0;
    // Finds the rows by their text, so the style checks do not depend on counted positions. A text
    // that is not found leaves 0, and the check for row 7 then fails.
    for (const ReportCell& c : s->lastCells()) {
        if (c.cell == 1 && c.celldata == QStringLiteral("Party")) heading = c.trow;
        if (c.cell == 6 && c.celldata == QStringLiteral("Party Total:")) partyTotal = c.trow;
    }
    EXPECT_EQ(heading, 7);
    EXPECT_EQ(cellStyle(*s, partyTotal, 8), QStringLiteral("No_Colh5-B"));
    // The column headings take two rows, 7 and 8, so the first order line stands two below the
    // heading found.
    EXPECT_EQ(cellStyle(*s, heading + 2, 2), QStringLiteral("No_Cell12"));

    // "Due": L1 and L3; the caption variant writes the same report.
    s->registerType()->button(2)->setChecked(true);
    // L2 has nothing left and drops out. L1 and L3 give 10 + 5 = 15 ordered and 5 + 5 = 10 due.
    ASSERT_TRUE(s->view());
    EXPECT_EQ(s->report().hdng, QStringLiteral("Due  Agent/Party Order-Book Register"));
    EXPECT_EQ(quickRows(body(*s, QStringLiteral("Party"))).last(), QStringLiteral("||||Grand Total:|||15|4|1|10"));
    auto v = screen(M::AgentPartySummary);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Agent/Party Wise Order Summary"));
    ASSERT_TRUE(v->view());
    EXPECT_EQ(quickRows(body(*v, QStringLiteral("Party"))).join(u'\n'), want.join(u'\n'));
}

// Two messages tell two cases apart: "No Transaction !!" when no line lies in the period, "No
// Transaction found" when lines were read but the register type removed them all.
TEST_F(QuickAgentOrders, MessagesStopTheRun)
{
    // No row in the period; nothing left after the filter; no agent at all.
    auto s = screen(M::AgentParty);
    s->dateRange()->setRange(QDate(2024, 5, 1), QDate(2024, 5, 31));
    EXPECT_FALSE(s->view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("No Transaction !!"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV"));
    // Each step expects exactly one message, so the earlier ones must go first.
    responder.clear();
    s->dateRange()->setRange(QDate(2024, 4, 4), QDate(2024, 4, 4));   // L3 alone, 5 due
    // This choice keeps lines with nothing left to send. L3 still has 5 due, so the list ends up
    // empty.
    s->registerType()->button(1)->setChecked(true);
    EXPECT_FALSE(s->view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("No Transaction found"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Error"));
    EXPECT_TRUE(folder.written().isEmpty());

    ok(QStringLiteral("DELETE FROM magt"));
    // The last member covers all agents and offers no choice of one, yet it stops with the same
    // message when the agent table is empty.
    for (M m : {M::AgentParty, M::AgentQualityPartySum, M::AllQualityAgentParty}) {
        responder.clear();
        auto n = screen(m, false);
        EXPECT_FALSE(n->view());
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Please Select Agent"));
        EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Error"));
    }
    EXPECT_TRUE(folder.written().isEmpty());
}

// Party and quality totals cut the lines in different ways. P1's total of 18 holds the 2 bales of
// LINEN with the 16 of SAREE; the Quality Total of 22 is SAREE alone, 16 + 6. LINEN, with one
// line, gets no total of its own.
TEST_F(QuickAgentOrders, QualityPartyRegisterKeepsAPartyAcrossQualities)
{
    addRates();
    auto s = screen(M::AgentQualityParty);
    ASSERT_TRUE(s->view()) << said().toStdString();
    // LINEN then SAREE; P1 runs on from LINEN into SAREE as one group of three lines.
    const QStringList want{
        "LINEN|P1, PUNE|     11|02/04/24|O1|01/04/24|10|2|||2",
        "SAREE||     11|02/04/24|O1|01/04/24|12|10|4|1|5",
        "||     12|03/04/24|O2|02/04/24|12|6|6",
        "|||||Party Total:||18|10|1|7",
        "",
        "|P2, MUMBAI|     13|04/04/24|O3|03/04/24|12|5|||5",
        "||     13|04/04/24|O3|03/04/24|14|1|||1",
        "|||||Party Total:||6|||6",
        "",
        "|||||Quality Total:||22|10|1|11",
        "",
        "||||Grand Total:|||24|10|1|13",
    };
    EXPECT_EQ(quickRows(body(*s, QStringLiteral("Quality"))).join(u'\n'), want.join(u'\n'));
}

// Rows are joined when party, quality and rate agree: L1 and L2 become 10 + 6 = 16 ordered, 10
// sent, 1 cancelled and 5 due. P2's two rates, 12 and 14, stay apart.
TEST_F(QuickAgentOrders, AgentSummariesSumByRate)
{
    addRates();
    auto q = screen(M::AgentQualityPartySum);
    ASSERT_TRUE(q->view()) << said().toStdString();
    EXPECT_EQ(q->report().pgorient, QStringLiteral("Portrait"));
    // L1 and L2 of P1 at one rate make one row; P2 at two rates two; every quality its total.
    EXPECT_EQ(quickRows(body(*q, QStringLiteral("Quality"))).join(u'\n'),
              QStringLiteral("LINEN|P1, PUNE|10|2|||2\n|||2|||2\n\nSAREE||12|16|10|1|5\n|P2, MUMBAI|12|5|||5\n||14|1|||1\n"
                             "|||22|10|1|11\n\n||Grand Total:|24|10|1|13"));
    // With the party leading, the total closes the party instead of the quality: 2 + 16 = 18 for
    // P1 and 5 + 1 = 6 for P2. The grand total must equal that of the other summary.
    auto p = screen(M::AgentPartyQualitySum);
    ASSERT_TRUE(p->view());
    EXPECT_EQ(quickRows(body(*p, QStringLiteral("Party"))).join(u'\n'),
              QStringLiteral("P1, PUNE|LINEN|10|2|||2\n|SAREE|12|16|10|1|5\n|||18|10|1|7\nP2, MUMBAI||12|5|||5\n||14|1|||1\n"
                             "|||6|||6\n||Grand Total:|24|10|1|13"));
    // A one-line party: only an empty line.
    ok(QStringLiteral("DELETE FROM tpzrl WHERE euid = 7"));
    ASSERT_TRUE(p->view());
    // mid(3) passes over P1's two rows and its total, which are unchanged.
    EXPECT_EQ(quickRows(body(*p, QStringLiteral("Party"))).mid(3).join(u'\n'),
              QStringLiteral("P2, MUMBAI||12|5|||5\n\n||Grand Total:|23|10|1|12"));
}

// Both forms must end on the same grand total, 24 ordered, 10 sent, 1 cancelled and 13 due, though
// they group the lines differently.
TEST_F(QuickAgentOrders, AllAgentRegisterAndSummaryAgree)
{
    addRates();
    auto s = screen(M::AllQualityAgentParty);
    // The helper has chosen AMIT, but this member ignores it: the list is disabled and the second
    // heading names no agent.
    EXPECT_FALSE(s->agents()->isEnabled());
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(s->report().hdng, QStringLiteral(" Quality/Agent/Party Order-Book Register"));
    EXPECT_EQ(s->report().hdng1, QStringLiteral("From:01/04/2024 To:30/04/2024"));
    EXPECT_EQ(s->report().pgorient, QStringLiteral("Landscape"));
    const QStringList want{
        "LINEN|AMIT|P1, PUNE|     11|02/04/24|O1|01/04/24|LS|10|2|||2",
        "SAREE|||     11|02/04/24|O1|01/04/24|ST|12|10|4|1|5",
        "|||     12|03/04/24|O2|02/04/24||12|6|6",
        "||||||Party Total:|||18|10|1|7",
        "",
        "||P2, MUMBAI|     13|04/04/24|O3|03/04/24||12|5|||5",
        "|||     13|04/04/24|O3|03/04/24||14|1|||1",
        "||||||Party Total:|||6|||6",
        "",
        "||||||Quality Total:|||22|10|1|11",
        "",
        "||Grand Total:|||||||24|10|1|13",
    };
    EXPECT_EQ(quickRows(body(*s, QStringLiteral("Quality"))).join(u'\n'), want.join(u'\n'));
    // The same screen runs again with the tick set. Rates no longer split the rows, so P2's 5 and
    // 1 become one row of 6. The Agent Total of 24 runs over both qualities, 2 + 16 + 6.
    s->summaryTick()->setChecked(true);
    ASSERT_TRUE(s->view());
    EXPECT_EQ(quickRows(body(*s, QStringLiteral("Quality"))).join(u'\n'),
              QStringLiteral("LINEN|AMIT|P1, PUNE|2|||2\nQuality Total:|||2|||2\n\nSAREE||P1, PUNE|16|10|1|5\n||P2, MUMBAI|6|||6\n"
                             "|Agent Total:||24|10|1|13\n\nQuality Total:|||22|10|1|11\n\nGrand Total:|||24|10|1|13"));
}

TEST_F(QuickAgentOrders, MixFirmsCountBalesOnceAndStopOnABadFirm)
{
    // The other firm sends bale 1 again (counted once) and bale 5 of L1; L3 gets 6 bales of 5.
    ok(QStringLiteral("INSERT INTO %1.topenl (euid, uid, uid_recuid, baleno) VALUES (1, 1, 1, '1'), (2, 1, 1, '5'),"
                      "(3, 2, 3, 'a'), (4, 2, 3, 'b'), (5, 2, 3, 'c'), (6, 2, 3, 'd'), (7, 2, 3, 'e'), (8, 2, 3, 'f')")
           .arg(sqlIdent(s_other)));
    listFirms(QStringLiteral("(1, 'OW', %1), (2, 'AB', %2)").arg(sqlq(own), sqlq(s_other)));
    // With both firms L1 has bales 1 to 5 sent, leaving 10 - 1 - 5 = 4, so it drops out under this
    // register type. L3 has 5 - 6 = -1 and stays: an excess is shown, not cut to zero. The totals
    // become 11 ordered, 12 sent and -1.
    auto s = screen(M::AgentParty);
    s->mixFirms()->setChecked(true);
    s->registerType()->button(1)->setChecked(true);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(quickRows(body(*s, QStringLiteral("Party"))).join(u'\n'),
              QStringLiteral("P1, PUNE|     12|03/04/24|O2|02/04/24|SAREE|12|6|6\n\nP2, MUMBAI|     13|04/04/24|O3|03/04/24|SAREE|12|5|6||-1\n"
                             "\n|||||Agent Total:||11|12||-1\n\n||||Grand Total:|||11|12||-1"));

    // An empty list gives no rows; a missing database stops with its name and writes nothing.
    ok(QStringLiteral("DELETE FROM %1.mixrpt").arg(sqlIdent(s_sys)));
    // The tick is what counts, not the data at hand: with no firm listed even this firm's own
    // orders are not reported.
    auto e = screen(M::AgentParty);
    e->mixFirms()->setChecked(true);
    responder.clear();
    EXPECT_FALSE(e->view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("No Transaction !!"));
    listFirms(QStringLiteral("(3, 'ZZ', 'zav_no_such_firm')"));
    // The first run of this test produced a report, so the folder is emptied; otherwise the last
    // check could not tell whether the failed run wrote anything.
    folder.clear();
    responder.clear();
    auto b = screen(M::AgentParty);
    b->mixFirms()->setChecked(true);
    EXPECT_FALSE(b->view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("Server Error"));
    EXPECT_TRUE(responder.shown()[0].text.contains(QStringLiteral("ZZ"))) << responder.shown()[0].text.toStdString();
    EXPECT_TRUE(folder.written().isEmpty());
}

// Checks no values; it passes when the screen can be built and drawn.
TEST_F(QuickAgentOrders, Picture)
{
    auto s = screen(M::AgentParty);
    zavtest::shot(s.get(), "quickagentorder.png");
    SUCCEED();
}
