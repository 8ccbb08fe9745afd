// The agents' commission statement (style 2) over a fixture checked by hand: the rate rules,
// the rounding chain, the quality-wise split, credit notes, TDS and the net payable, the agents
// it reports, and a refused read.
#include "commissionstatement.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "registry.h"
#include "reportcells.h"
#include "rptsalesagtwise.h"
#include "testdb.h"
#include <QApplication>
#include <QCheckBox>
#include <QRegularExpression>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
QString n(qint64 v) { return QString::number(v); }

QStringList L(std::initializer_list<const char*> cells)
{
    QStringList out;
    for (const char* c : cells) out << QString::fromUtf8(c);
    return out;
}

// Fixture for the tests below. SetUp fills the tables, open() prepares a screen with the chosen
// agents, run() generates and returns the body rows, and title() and rowWith() pick out what a
// test compares.
class CommissionStatement : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The inserts below use fixed ids and the tests compare totals, so rows left in these
        // tables would clash or change the figures.
        for (const char* t : {"mbook", "magt", "mas", "mprd", "tslsh", "tslsl", "twslh", "twsll"}) ok(S("DELETE FROM %1").arg(S(t)));
        ok(S("INSERT INTO mbook (id, name, type, book, notpost) VALUES (1, 'SALES', 'S', 'SLI', 0), (2, 'RETURNS', 'S', 'SCR', 0), "
             "(3, 'DEBIT NOTES', 'S', 'SDR', 0)"));
        // Each agent's own trdisc is 0, so no discount rate on the statement can come from the
        // agent; the comm column is what a party without its own rate falls back to.
        ok(S("INSERT INTO magt (id, name, city, trdisc, comm, pan) VALUES (1, 'ALPHA AGENT', 'SURAT', 0, 2, 'AAAPA1111A'), "
             "(2, 'BETA AGENT', 'MUMBAI', 0, 1, 'BBBPB2222B'), (3, 'GAMMA AGENT', 'VAPI', 0, 10, 'CCCPC3333C'), "
             "(4, 'DELTA AGENT', 'PUNE', 0, 1, 'DDDPD4444D')"));
        // ANAND has agtcomm 0 and takes ALPHA's 2; BHAVNA's agtcomm of 1 goes before it. ANAND
        // alone has a trdisc.
        ok(S("INSERT INTO mas (id, name, city, id_magt, trdisc, invdisc, agtcomm) VALUES (10, 'ANAND', 'SURAT', 1, 3, 0, 0), "
             "(11, 'BHAVNA', 'VAPI', 1, 0, 0, 1), (20, 'DEV', 'DAMAN', 2, 0, 0, 0), (30, 'ESHA', 'UDHNA', 3, 0, 0, 0), "
             "(40, 'FENIL', 'BARODA', 4, 0, 0, 0)"));
        // RAYON's 0 means no rate of its own, which sends its lines back to the party's
        // commission.
        ok(S("INSERT INTO mprd (id, name, comm) VALUES (100, 'COTTON', 3), (101, 'RAYON', 0)"));
        setSetting(S("IGDISMAXRT"), SettingValue::number(Decimal()));
        // Goods 10,000, a less of 500, tax 500: net 10,000, less 5 %.
        bill(1, 10, "1", "20240501", "10000, 500, 0, 10000");
        // A credit note of 1,180 with 180 tax, of ANAND, naming BETA.
        ok(S("INSERT INTO twslh (uid, id_mbook, id_mas, id_magt, bn, date, amt, lstamt, roamt, netamt) "
             "VALUES (1, 2, 10, 2, 'CN1', '20240510', 1000, 180, 0, 1180), (2, 3, 10, 1, 'DN1', '20240511', 500, 0, 0, 500), "
             "(3, 2, 40, 4, 'CN2', '20240511', 100, 0, 0, 100)"));
        // No less: BHAVNA's own commission of 1; its lines by product rates 3 and 0.
        bill(2, 11, "2", "20240501", "1000, 0, 0, 1000");
        // COTTON counts as amt plus adl, 550 + 50 = 600, and RAYON as 400, so the lines add up to
        // the bill's 1,000.
        ok(S("INSERT INTO tslsl (euid, uid, id_mbook, id_mprd, amt, adl) VALUES (1, 2, 1, 100, 550, 50), (2, 2, 1, 101, 400, 0)"));
        // 1 % of 1,499,900 is 14,999, one short of the 15,000 at which TDS starts.
        bill(3, 20, "3", "20240601", "1499900, 0, 0, 1499900");
        // 10 % of 150,000 is exactly 15,000, the first commission that bears TDS.
        bill(4, 30, "4", "20240601", "150000, 0, 0, 150000");
    }
    void TearDown() override
    {
        // RatesRoundingAndCreditNotes raises this setting to 5; putting it back keeps that limit
        // out of whatever runs next.
        setSetting(S("IGDISMAXRT"), SettingValue::number(Decimal()));
        DbTest::TearDown();
    }
    // uid, party, bn, date, "amt, lstamt, roamt, netamt"; the bill names its party's master agent.
    void bill(int uid, int party, const char* bn, const char* date, const char* amounts)
    {
        // The agent is looked up in mas, so the party must already be there. The amounts go in as
        // SQL text and must hold exactly four values, in the order of the last four columns.
        ok(S("INSERT INTO tslsh (uid, id_mbook, id_mas, id_magt, bn, date, amt, lstamt, roamt, netamt) "
             "VALUES (%1, 1, %2, (SELECT id_magt FROM mas WHERE id = %2), '%3', '%4', %5)")
               .arg(n(uid), n(party), S(bn), S(date), S(amounts)));
    }
    // The range is the whole year from April 2024, which covers all fixture dates. Agents are
    // selected one after another in the order given; an empty list leaves none selected.
    std::unique_ptr<rptsalesagtwise> open(std::initializer_list<int> agents)
    {
        auto s = std::make_unique<rptsalesagtwise>();
        s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
        s->show();
        QApplication::processEvents();
        for (int id : agents) {
            s->agentList()->setSeleval(id);
            s->agentList()->multiseleevt(false);
        }
        s->setReportType(4);
        s->setStatementStyle(2);
        return s;
    }
    // Messages and files of an earlier run are cleared first, so what a test finds afterwards
    // belongs to this run. Row 0 of the result is the first row below the column headings.
    QVector<QStringList> run(rptsalesagtwise& s)
    {
        responder.clear();
        folder.clear();
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value; the messages shown explain a failure.
        EXPECT_TRUE(s.generate()) << responder.texts().join(u'|').toStdString();
        return shownRows(s, S("PARTY NAME"));
    }
    // Returns the first matching cell, so with several agents it gives the first title; without a
    // match the string is empty and the comparison fails.
    static QString title(const rptsalesagtwise& s)
    {
        for (const ReportCell& c : s.lastCells())
            if (c.celldata.startsWith(S("Agent Comm. Report"))) return c.celldata;
        return {};
    }
    // col counts from 1, as report columns do, and after steps down from the first match. A step
    // past the end gives an empty row; a text that isn't found gives a marker row, which
    // AgentsReported also uses to prove an agent absent.
    static QStringList rowWith(const QVector<QStringList>& rows, int col, const QString& text, int after = 0)
    {
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].value(col - 1) == text) return rows.value(i + after);
        return {S("<no row with ") + text + u'>'};
    }
    zavtest::ReportFolder folder;
};

TEST_F(CommissionStatement, RatesRoundingAndCreditNotes)
{
    auto s = open({1});
    QVector<QStringList> rows = run(*s);
    EXPECT_EQ(rows.value(0), L({"AGENT : ALPHA AGENT"}));
    // The less of 5 % is above IGDISMAXRT 0: no discount rate.
    EXPECT_EQ(rows.value(1), L({"ANAND", "SURAT", "1", "01/05/2024", "9500.00", "", "", "9500.00", "2.00", "190.00"}));
    // A credit note has no goods amount and so no discount rate; the debit note is no document.
    EXPECT_EQ(rows.value(2), L({"", "", "CN1", "10/05/2024", "-1000.00", "", "", "-1000.00", "2.00", "-20.00"}));
    // The credit note is taken off: 9500 - 1000 = 8500, and 190 - 20 = 170 commission.
    EXPECT_EQ(rows.value(3), L({"Party Total ", "", "", "", "8500.00", "", "", "8500.00", "", "170.00"}));
    // The party's own commission rate.
    EXPECT_EQ(rows.value(5), L({"BHAVNA", "VAPI", "2", "01/05/2024", "1000.00", "", "", "1000.00", "1.00", "10.00"}));
    // ANAND and BHAVNA together: 8500 + 1000 = 9500 and 170 + 10 = 180. With a single agent the
    // grand total is the same.
    EXPECT_EQ(rowWith(rows, 1, S("Agent Total ")), L({"Agent Total ", "", "", "", "9500.00", "", "", "9500.00", "", "180.00"}));
    EXPECT_EQ(rows.back(), L({"Grand Total ", "", "", "", "9500.00", "", "", "9500.00", "", "180.00"}));

    // Allowed up to 5 %: the party's trdisc of 3, each figure rounded before the next.
    setSetting(S("IGDISMAXRT"), SettingValue::number(Decimal(5)));
    // The same open screen is run again, so the limit has to be read when generating, not when the
    // screen opens. The bill's less is exactly 5 %, which shows that the limit itself is still
    // allowed.
    rows = run(*s);
    // 3 % of 9500 is 285, leaving 9215; 2 % of that is 184.30, shown as 184.
    EXPECT_EQ(rows.value(1), L({"ANAND", "SURAT", "1", "01/05/2024", "9500.00", "3.00", "285.00", "9215.00", "2.00", "184.00"}));
    EXPECT_EQ(rows.value(2).value(5), S("")) << "still no rate for the credit note";
    // 9215 - 1000 = 8215 net and 184 - 20 = 164 commission: the totals add the rounded row
    // figures.
    EXPECT_EQ(rows.value(3), L({"Party Total ", "", "", "", "8500.00", "3.00", "285.00", "8215.00", "", "164.00"}));
}

// Calls the calculation functions directly, without a screen, to reach rounding cases the
// fixture's bills don't produce.
TEST_F(CommissionStatement, FiguresAndRates)
{
    struct Case {
        const char *amount, *disc, *comm;
        // Halves round away from zero: 3 % of 150 is 4.5 and gives 5, and -150 gives -5.
        // Commission is then taken on the rounded net: 1 % of 145 is 1.45, so 1, and 1 % of 49 is
        // 0.49, so 0.
        const char *discount, *net, *commission;
    } cases[] = {{"9500", "0", "2", "0", "9500", "190"}, {"9500", "3", "2", "285", "9215", "184"}, {"-1000", "0", "2", "0", "-1000", "-20"},
                 {"150", "3", "1", "5", "145", "1"}, {"-150", "3", "1", "-5", "-145", "-1"}, {"50", "1", "1", "1", "49", "0"}};
    for (const Case& c : cases) {
        const CommissionFigures f = commissionFigures(Decimal::fromString(S(c.amount)), Decimal::fromString(S(c.disc)), Decimal::fromString(S(c.comm)));
        EXPECT_EQ(f.discount, Decimal::fromString(S(c.discount))) << c.amount;
        EXPECT_EQ(f.netReceivable, Decimal::fromString(S(c.net))) << c.amount;
        EXPECT_EQ(f.commission, Decimal::fromString(S(c.commission))) << c.amount;
    }
    const Decimal z;
    // goods, net, tax, rounding, IGDISMAXRT, party trdisc, invdisc, agent trdisc -> rate
    EXPECT_EQ(documentDiscountRate(Decimal(10000), Decimal(10000), Decimal(500), z, z, Decimal(3), z, Decimal(1)), z);
    EXPECT_EQ(documentDiscountRate(Decimal(10000), Decimal(10000), Decimal(500), z, Decimal(5), Decimal(3), z, Decimal(1)), Decimal(3));
    // With no trdisc the party's invdisc comes next, ahead of the agent's 1.
    EXPECT_EQ(documentDiscountRate(Decimal(1000), Decimal(1000), z, z, z, z, Decimal(4), Decimal(1)), Decimal(4)) << "invdisc";
    EXPECT_EQ(documentDiscountRate(Decimal(1000), Decimal(1000), z, z, z, z, z, Decimal(1)), Decimal(1)) << "the agent's";
    // The limit of 100 and the party's 3 would both allow a rate; zero goods alone rules it out,
    // as for a credit note.
    EXPECT_EQ(documentDiscountRate(z, Decimal(-1000), z, z, Decimal(100), Decimal(3), z, Decimal(1)), z) << "no goods";
    EXPECT_EQ(commissionTds(Decimal(15000)), Decimal(750));
    // There is no TDS at all below 15,000; from there on it is taken on the whole commission, not
    // on the excess.
    EXPECT_EQ(commissionTds(Decimal(14999)), z);
    EXPECT_EQ(commissionTds(Decimal(15010)), Decimal(751)) << "750.5 rounds up";
}

// The bill is split into one row per commission rate, so BHAVNA's commission becomes 4 + 18 = 22
// instead of the 10 charged at her own rate.
TEST_F(CommissionStatement, QualityWiseSplitsByProductRate)
{
    auto s = open({1});
    s->tick(S("isQltWise"))->setChecked(true);
    const QVector<QStringList> rows = run(*s);
    // Rates ascending: the product without a rate takes the party's 1.
    EXPECT_EQ(rowWith(rows, 1, S("BHAVNA")), L({"BHAVNA", "VAPI", "2", "01/05/2024", "400.00", "", "", "400.00", "1.00", "4.00"}));
    // The second row of the same bill repeats its number and date but leaves party and city blank.
    EXPECT_EQ(rowWith(rows, 1, S("BHAVNA"), 1), L({"", "", "2", "01/05/2024", "600.00", "", "", "600.00", "3.00", "18.00"}));
    EXPECT_EQ(rows.value(1).value(4), S("9500.00")) << "a bill without lines keeps its row";
}

TEST_F(CommissionStatement, TdsAndNetPay)
{
    auto s = open({2, 3});
    const QVector<QStringList> rows = run(*s);
    EXPECT_EQ(rowWith(rows, 1, S("AGENT : BETA AGENT"), 1), L({"DEV", "DAMAN", "3", "01/06/2024", "1499900.00", "", "", "1499900.00", "1.00", "14999.00"}));
    EXPECT_EQ(rowWith(rows, 1, S("AGENT : BETA AGENT"), 5).value(0), S("Agent Total "));
    // Below the threshold the caption still prints, with no figure after it.
    EXPECT_EQ(rowWith(rows, 1, S("AGENT : BETA AGENT"), 6), L({"", "", "", "", "", "", "", "TDS @5%"}));
    EXPECT_EQ(rowWith(rows, 1, S("AGENT : BETA AGENT"), 7), L({"", "", "", "", "", "", "", "Net Pay.", "14999.00"}));
    EXPECT_EQ(rowWith(rows, 1, S("AGENT : GAMMA AGENT"), 6), L({"", "", "", "", "", "", "", "TDS @5%", "750.00"}));
    // 15,000 commission less 750 TDS.
    EXPECT_EQ(rowWith(rows, 1, S("AGENT : GAMMA AGENT"), 7), L({"", "", "", "", "", "", "", "Net Pay.", "14250.00"}));
    // mrgacross counts the extra columns a cell covers, so 2 means three columns; two agents with
    // a TDS row and a net pay row each make four.
    int merged = 0;
    for (const ReportCell& c : s->lastCells())
        if (c.cell == 1 && c.mrgacross == 2) ++merged;
    EXPECT_EQ(merged, 4) << "columns 1 to 3 of the four TDS rows are one cell";
    EXPECT_EQ(title(*s), S("Agent Comm. Report :BETA AGENT PAN:BBBPB2222B"));
}

TEST_F(CommissionStatement, AgentsReported)
{
    auto s = open({1, 2, 3, 4});
    QVector<QStringList> rows = run(*s);
    // DELTA has a credit note and no bill: no row. The title names the first agent.
    EXPECT_EQ(rowWith(rows, 1, S("AGENT : DELTA AGENT")).value(0), S("<no row with AGENT : DELTA AGENT>"));
    EXPECT_EQ(rowWith(rows, 1, S("AGENT : GAMMA AGENT")).value(0), S("AGENT : GAMMA AGENT"));
    EXPECT_EQ(title(*s), S("Agent Comm. Report :ALPHA AGENT PAN:AAAPA1111A"));
    // Agent From Master clear: the credit note goes to the agent it names.
    s->tick(S("agtfrmmaster"))->setChecked(false);
    rows = run(*s);
    // The note is now charged at BETA's 1 %, not at the 2 % of ANAND's master agent.
    EXPECT_EQ(rowWith(rows, 1, S("AGENT : BETA AGENT"), 1), L({"ANAND", "SURAT", "CN1", "10/05/2024", "-1000.00", "", "", "-1000.00", "1.00", "-10.00"}));
    // One row below the agent is the bill and two below is the party total, so the credit note has
    // left ALPHA's block.
    EXPECT_EQ(rowWith(rows, 1, S("AGENT : ALPHA AGENT"), 2), L({"Party Total ", "", "", "", "9500.00", "", "", "9500.00", "", "190.00"}));
    // Ticked again so that the figures below include the credit note under ALPHA once more.
    s->tick(S("agtfrmmaster"))->setChecked(true);
    // New Page for Agent: the first agent alone, no agent row.
    s->tick(S("newpgagt"))->setChecked(true);
    rows = run(*s);
    EXPECT_EQ(rows.value(0).value(0), S("ANAND"));
    // 9,500 is ALPHA's total alone, although four agents are selected.
    EXPECT_EQ(rows.back(), L({"Grand Total ", "", "", "", "9500.00", "", "", "9500.00", "", "180.00"}));
    // With Agent Summary: its one row names it with its PAN.
    s->tick(S("agtsum"))->setChecked(true);
    rows = run(*s);
    // ASSERT, because rows[0] below is read without a bounds check.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], L({"ALPHA AGENT AAAPA1111A", "", "", "", "9500.00", "", "", "9500.00", "", "180.00"}));
}

// Two ways to fail, each with one message and no file: no agent selected, and a table that can't
// be read while generating.
TEST_F(CommissionStatement, RefusalsAndARefusedRead)
{
    auto s = open({});
    responder.clear();
    EXPECT_FALSE(s->generate());
    EXPECT_EQ(responder.texts(), QStringList{S("No Agent Selected")});
    EXPECT_TRUE(folder.written().isEmpty());
    auto t = open({1});
    // Without the credit note table the server refuses the read.
    ok(S("RENAME TABLE twslh TO twslh_gone"));
    responder.clear();
    EXPECT_FALSE(t->generate());
    // The name is put back before any ASSERT can leave the test early; otherwise later tests would
    // find the table missing.
    ok(S("RENAME TABLE twslh_gone TO twslh"));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, msg::kServerError);
    EXPECT_TRUE(folder.written().isEmpty());
}

TEST_F(CommissionStatement, PrintedStatement)
{
    auto s = open({1, 2, 3});
    run(*s);
    const zavtest::PdfFacts f = workbookPdf(s->report().XMLNAME, "agent-commission-style2");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_TRUE(f.landscape);
    const QString text = zavtest::squeezed(f.text);
    for (const char* w : {"Agent Comm. Report :ALPHA AGENT PAN:AAAPA1111A", "TDS @5% 750.00", "Net Pay. 14250.00", "Grand Total"})
        EXPECT_TRUE(text.contains(S(w))) << w << "\n" << text.toStdString();
    // Each agent's block on pages titled with that agent, every column of a row on its page.
    const QStringList pages = f.text.split(u'\f', Qt::SkipEmptyParts);
    // Pages are split at form feeds, so this count must agree before the checks below can be
    // trusted page by page.
    ASSERT_EQ(pages.size(), f.pages);
    EXPECT_EQ(f.pages, 3) << f.text.toStdString();
    static const QRegularExpression agentLine(S("AGENT : (\\w+) AGENT"));
    QStringList titled;
    for (const QString& page : pages) {
        const QString p = zavtest::squeezed(page);
        for (const char* heading : {"PARTY NAME", "CITY", "NET.REC.", "Comm%", "Com. Amt"}) EXPECT_TRUE(p.contains(S(heading))) << heading << "\n" << p.toStdString();
        static const QRegularExpression title(S("Agent Comm. Report :(\\w+) AGENT"));
        const QRegularExpressionMatch t = title.match(p);
        ASSERT_TRUE(t.hasMatch()) << p.toStdString();
        titled << t.captured(1);
        for (auto it = agentLine.globalMatch(p); it.hasNext();) EXPECT_EQ(it.next().captured(1), t.captured(1)) << p.toStdString();
    }
    EXPECT_EQ(titled, (QStringList{S("ALPHA"), S("BETA"), S("GAMMA")}));
    // The empty discount columns leave no trace in the squeezed text, so the two 9500.00 figures
    // stand side by side.
    EXPECT_TRUE(text.contains(S("ANAND SURAT 1 01/05/2024 9500.00 9500.00 2.00 190.00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(S("Net Pay. 14250.00"))) << "the net pay beside its caption";
}

// An agent whose block runs over several pages: every page of it carries the agent's title and
// the period above its rows, and no page shows another agent's rows.
TEST_F(CommissionStatement, EveryPageOfAnAgentsBlockIsTitledWithTheAgent)
{
    // Seventy more bills for ANAND, with uids from 100 to stay clear of the fixture's, make
    // ALPHA's block too long for one page.
    for (int k = 0; k < 70; ++k) bill(100 + k, 10, qPrintable(n(100 + k)), "20240701", "1000, 0, 0, 1000");
    auto s = open({1, 2, 3});
    run(*s);
    const zavtest::PdfFacts f = workbookPdf(s->report().XMLNAME, "agent-commission-style2-long");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    const QStringList pages = f.text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), f.pages);
    // At least two pages for ALPHA and one each for BETA and GAMMA; with fewer the block would not
    // have run over.
    ASSERT_GE(f.pages, 4) << f.text.toStdString();
    // Each agent's parties: ALPHA's ANAND and BHAVNA, BETA's DEV, GAMMA's ESHA.
    const QHash<QString, QStringList> parties{{S("ALPHA"), {S("ANAND"), S("BHAVNA")}}, {S("BETA"), {S("DEV")}}, {S("GAMMA"), {S("ESHA")}}};
    static const QRegularExpression title(S("Agent Comm. Report :(\\w+) AGENT PAN:"));
    QStringList titled;
    for (int p = 0; p < pages.size(); ++p) {
        const QString page = zavtest::squeezed(pages[p]);
        const QRegularExpressionMatch t = title.match(page);
        ASSERT_TRUE(t.hasMatch()) << "page " << p + 1 << "\n" << pages[p].toStdString();
        titled << t.captured(1);
        // No bill carries this date, so finding it means the period line from open() is on the
        // page.
        EXPECT_TRUE(page.contains(S("31/03/2025"))) << "the period on page " << p + 1 << "\n" << pages[p].toStdString();
        for (auto it = parties.cbegin(); it != parties.cend(); ++it)
            for (const QString& party : it.value())
                if (it.key() != t.captured(1)) {
                    // The space after the name keeps a short one such as DEV from matching the
                    // start of a longer word.
                    EXPECT_FALSE(page.contains(party + u' ')) << party.toStdString() << " on page " << p + 1;
                }
    }
    EXPECT_EQ(titled.first(), S("ALPHA"));
    // After ALPHA's last page come one page of BETA and one of GAMMA; the count below then shows
    // that no other agent's page lies among ALPHA's.
    EXPECT_EQ(titled.mid(titled.lastIndexOf(S("ALPHA")) + 1), (QStringList{S("BETA"), S("GAMMA")}));
    EXPECT_EQ(titled.count(S("ALPHA")), f.pages - 2) << "every page of ALPHA's block names ALPHA";
    EXPECT_TRUE(zavtest::squeezed(f.text).contains(S("Net Pay. 14250.00")));
}

} // namespace
