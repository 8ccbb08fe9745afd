// The agents' due statement (style 5) over a fixture checked by hand: bills matched with their
// receipts, journals, credit notes and debit notes; the average days; the options; the
// refusals; a refused read.
#include "agentdocuments.h"
#include "dates.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "duestatement.h"
#include "registry.h"
#include "reportcells.h"
#include "resultset.h"
#include "rptsalesagtwise.h"
#include "testdb.h"
#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
QString n(qint64 v) { return QString::number(v); }

// These ids must match the mbook rows that SetUp inserts, since the ledger rows name their book by
// them.
constexpr int kSales = 1, kCredit = 2, kJournal = 3, kBank = 4, kDebitNote = 5;
// Ids of the two mas rows that stand for the discount and interest accounts; SetUp points the
// settings cddisc and cdintr at them.
constexpr int kDiscAc = 90, kIntrAc = 91;

// The fixture books each case under a party of its own, so a party total can be checked by hand,
// apart from ANAND's opening bill and DEV's agent mismatch. In olgr a debit is negative and a
// credit positive. A bill and its settlements share the party, the bill number and the bill date.
// Adding a bill to SetUp changes the agent and grand totals that several tests spell out.
class DueStatement : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The tables are emptied first because the inserts below use fixed ids and the totals
        // count whatever bills are present.
        for (const char* t : {"mbook", "magt", "mas", "tslsh", "tslsl", "olgr", "tjll"}) ok(S("DELETE FROM %1").arg(S(t)));
        ok(S("INSERT INTO mbook (id, name, type, book, notpost) VALUES (1, 'SALES', 'S', 'SLI', 0), (2, 'RETURNS', 'S', 'SCR', 0), "
             "(3, 'JOURNAL', 'J', 'JRN', 0), (4, 'BANK', 'B', 'BNK', 0), (5, 'DEBIT NOTES', 'S', 'SDR', 0)"));
        ok(S("INSERT INTO magt (id, name, city, comm, pan) VALUES (1, 'ALPHA AGENT', 'SURAT', 2, 'AAAPA1111A'), "
             "(2, 'BETA AGENT', 'MUMBAI', 1, 'BBBPB2222B')"));
        ok(S("INSERT INTO mas (id, name, city, id_magt) VALUES (10, 'ANAND', 'SURAT', 1), (11, 'BHAVNA', 'VAPI', 1), "
             "(12, 'CHIRAG', 'PUNE', 1), (13, 'DHRUV', 'NAVSARI', 1), (14, 'EKTA', 'BARODA', 1), (15, 'FALGUNI', 'ANAND', 1), "
             "(16, 'GOPAL', 'BHARUCH', 1), (17, 'HARI', 'UDHNA', 1), (20, 'DEV', 'DAMAN', 2), "
             "(90, 'DISCOUNT A/C', '', 0), (91, 'INTEREST A/C', '', 0)"));
        // Journal lines on these two accounts are what the statement reads as discount and
        // interest. The two sibling settings are set to 0 so that no other account takes part.
        setSetting(S("cddisc"), SettingValue::account(kDiscAc));
        setSetting(S("cdintr"), SettingValue::account(kIntrAc));
        setSetting(S("cddiscr"), SettingValue::account(0));
        setSetting(S("cdintrp"), SettingValue::account(0));

        // Paid 30 days after the bill; its lines: 6,000 super net, 4,000 net.
        bill(1, 10, "1", "20240501", "10000");
        receipt(10, "1", "20240501", "20240531", "10000");
        // The line with sn 1 feeds the Super Net Sales row and the line with sn 0 the Net Sales
        // row at the end of the agent's part.
        ok(S("INSERT INTO tslsl (euid, uid, amt, sn, id_mbook) VALUES (1, 1, 6000, 1, 1), (2, 1, 4000, 0, 1)"));
        // Two halves after 10 and 50 days: 30 days.
        bill(2, 11, "2", "20240501", "10000");
        // Weighted by amount: 5,000 x 10 + 5,000 x 50 = 300,000, over the 10,000 settled gives 30
        // days.
        receipt(11, "2", "20240501", "20240511", "5000");
        receipt(11, "2", "20240501", "20240620", "5000");
        // Halves after 20 and 25 days: 22.5 days, shown as 23.
        bill(3, 12, "3", "20240501", "10000");
        // 5,000 x 20 + 5,000 x 25 = 225,000, over 10,000 gives 22.5.
        receipt(12, "3", "20240501", "20240521", "5000");
        receipt(12, "3", "20240501", "20240526", "5000");
        // 9,500 by the bank, 500 by a journal with a line on the discount account.
        bill(4, 13, "4", "20240501", "10000");
        receipt(13, "4", "20240501", "20240601", "9500");
        // The ledger row's uid 5001 is the euid of the journal line below. That line leads to
        // voucher 500, whose other line is on the discount account, and this makes the 500 a
        // discount instead of a receipt.
        row(13, "4", "20240501", "20240601", "500", kJournal, 5001);
        journal(500, 5001, 13, "500");
        journal(500, 5002, kDiscAc, "-500");
        // 6,000 of 10,000 received; a small bill settled after 30 days.
        bill(5, 14, "5", "20240501", "10000");
        // Both receipts of this party come after 30 days, so its average must stay 30. If the
        // unpaid 4,000 counted as settled, 240,000 over 12,000 would give 20.
        receipt(14, "5", "20240501", "20240531", "6000");
        bill(6, 14, "6", "20240601", "2000");
        receipt(14, "6", "20240601", "20240701", "2000");
        // A credit note against the bill; an unpaid debit note dated in the period.
        bill(7, 15, "7", "20240501", "10000");
        receipt(15, "7", "20240501", "20240531", "8000");
        row(15, "7", "20240501", "20240605", "2000", kCredit, 70);
        // The number is stored with a leading blank, yet the report must show it as DN1 with a
        // dot. No sales bill has this number, so it can't be matched and shows up as party detail.
        row(15, " DN1", "20240610", "20240610", "-300", kDebitNote, 77);
        // Overpaid by 500.
        bill(8, 16, "12", "20240501", "10000");
        receipt(16, "12", "20240501", "20240531", "10500");
        // One journal settles two bills and carries 100 of interest.
        bill(9, 17, "8", "20240501", "5000");
        bill(10, 17, "9", "20240501", "5000");
        row(17, "8", "20240501", "20240531", "5000", kJournal, 6001);
        // The trailing blank is deliberate: the row must still settle bill 9.
        row(17, "9 ", "20240501", "20240531", "5000", kJournal, 6003);
        journal(600, 6001, 17, "5000");
        journal(600, 6003, 17, "5000");
        // Voucher 600 is reached from both bills, through 6001 and 6003. The 100 must be taken off
        // one of them: bill 8 shows 4,900 received and bill 9 the full 5,000.
        journal(600, 6002, kIntrAc, "100");
        // The party's master agent is BETA; the bill names ALPHA.
        bill(11, 20, "10", "20240701", "3000", 1);
        // An opening bill of ANAND, before the period.
        row(10, "OP1", "20240331", "20240331", "-700", int(kOpeningDocument), kOpeningDocument);
    }
    // The account settings go back to 0 before the base class tears down, so the accounts of this
    // fixture don't stay configured for other tests.
    void TearDown() override
    {
        setSetting(S("cddisc"), SettingValue::account(0));
        setSetting(S("cdintr"), SettingValue::account(0));
        DbTest::TearDown();
    }
    // A sales bill with its own debit row; the bill names its party's master agent unless told.
    void bill(int uid, int party, const char* bn, const char* date, const char* net, int agentOnBill = 0)
    {
        // Without an agent the bill takes it from the party's mas row by a subquery, so that row
        // has to be inserted before the bill.
        const QString agent = agentOnBill ? n(agentOnBill) : S("(SELECT id_magt FROM mas WHERE id = %1)").arg(n(party));
        ok(S("INSERT INTO tslsh (uid, id_mbook, id_mas, id_magt, bn, date, netamt) VALUES (%1, 1, %2, %3, '%4', '%5', %6)")
               .arg(n(uid), n(party), agent, S(bn), S(date), S(net)));
        // The debit row gets its sign by putting a minus before the text, so net must be passed
        // unsigned. The temporary byte array lives until the call to row() ends, which keeps the
        // pointer valid.
        row(party, bn, date, date, (S("-") + S(net)).toUtf8().constData(), kSales, uid);
    }
    // The receipts share book 4 and uid 40; what ties one to its bill is the party, the bill
    // number and the bill date.
    void receipt(int party, const char* bn, const char* bndt, const char* date, const char* amt) { row(party, bn, bndt, date, amt, kBank, 40); }
    void row(int party, const char* bn, const char* bndt, const char* date, const char* amt, int book, qint64 uid)
    {
        // The marker %4 stands twice and one arg() call fills both, so idxkey gets the same text
        // as date. The amount goes in unquoted and must be a plain number.
        ok(S("INSERT INTO olgr (id_mas, bn, bndt, date, amt, id_mbook, uid, id_magt, idxkey) VALUES (%1, '%2', '%3', '%4', %5, %6, %7, 0, '%4')")
               .arg(n(party), S(bn), S(bndt), S(date), S(amt), n(book), n(uid)));
    }
    void journal(int voucher, int euid, int account, const char* amt)
    {
        // The voucher number groups the lines of one journal, while euid is the line's own id,
        // which an olgr row of the journal book carries as its uid.
        ok(S("INSERT INTO tjll (uid, euid, id_mas, amt, id_mbook) VALUES (%1, %2, %3, %4, 3)").arg(n(voucher), n(euid), n(account), S(amt)));
    }

    // Opens the screen for the year from April 2024 to March 2025 with the given agents ticked,
    // ready to run style 5. An empty list leaves no agent chosen, which the refusal test relies
    // on.
    std::unique_ptr<rptsalesagtwise> open(std::initializer_list<int> agents = {1})
    {
        auto s = std::make_unique<rptsalesagtwise>();
        s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
        s->show();
        QApplication::processEvents();
        for (int id : agents) {
            // The choice takes two steps per agent: set the value, then fire the selection event
            // that adds it to the chosen ones.
            s->agentList()->setSeleval(id);
            s->agentList()->multiseleevt(false);
        }
        s->setReportType(4);
        s->setStatementStyle(5);
        return s;
    }
    QVector<QStringList> run(rptsalesagtwise& s)
    {
        // Messages and files of an earlier run are dropped, so what a test checks afterwards
        // belongs to this run alone.
        responder.clear();
        folder.clear();
        // EXPECT is used because a fatal ASSERT can't stand in a function that returns a value.
        EXPECT_TRUE(s.generate()) << responder.texts().join(u'|').toStdString();
        return shownRows(s, S("PARTY NAME"));
    }
    // The row whose column `col` (from 1) reads `text`, and the one after it.
    static QStringList rowWith(const QVector<QStringList>& rows, int col, const QString& text, int after = 0)
    {
        // The first match wins. value() gives an empty text for a row too short to have the
        // column, and an empty list when the row asked for lies past the end.
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].value(col - 1) == text) return rows.value(i + after);
        // A missing row comes back as one readable cell, so tests can assert absence by comparing
        // with it, and a failed comparison names the text that was sought.
        return {S("<no row with ") + text + u'>'};
    }
    zavtest::ReportFolder folder;
};

// Builds an expected row. Empty cells at the end of a row are left out, as in the rows read back,
// so an expected row stops at its last filled cell.
QStringList L(std::initializer_list<const char*> cells)
{
    QStringList out;
    for (const char* c : cells) out << QString::fromUtf8(c);
    return out;
}

TEST_F(DueStatement, BillsMatchedWithTheirReceiptsReturnsAndDiscounts)
{
    auto s = open();
    const QVector<QStringList> rows = run(*s);
    EXPECT_EQ(rows.value(0), L({"AGENT : ALPHA AGENT"}));
    // The columns, from 1: party, city, bill number, date, bill amount, debit note, received,
    // returns, disc/adj, due, disc %. Bill 4 shows 500 of 10,000 as 5.00 in the last one.
    struct Case {
        const char* bn;
        QStringList bill, partyTotal;   // the party total: empty when another bill follows
    } cases[] = {
        {"1", L({"ANAND", "SURAT", "1", "01/05/2024", "10000.00", "", "10000.00"}),
         L({"Party Total ", "", "AD:30.00", "", "10000.00", "", "10000.00"})},
        {"2", L({"BHAVNA", "VAPI", "2", "01/05/2024", "10000.00", "", "10000.00"}), L({"Party Total ", "", "AD:30.00", "", "10000.00", "", "10000.00"})},
        {"3", L({"CHIRAG", "PUNE", "3", "01/05/2024", "10000.00", "", "10000.00"}), L({"Party Total ", "", "AD:23.00", "", "10000.00", "", "10000.00"})},
        // The discount journal is disc/adj, not received.
        {"4", L({"DHRUV", "NAVSARI", "4", "01/05/2024", "10000.00", "", "9500.00", "", "500.00", "", "5.00"}), {}},
        // 4,000 still due: neither in the days nor in the settled amount.
        {"5", L({"EKTA", "BARODA", "5", "01/05/2024", "10000.00", "", "6000.00", "", "", "4000.00"}), {}},
        {"6", L({"", "", "6", "01/06/2024", "2000.00", "", "2000.00"}), L({"Party Total ", "", "AD:30.00", "", "12000.00", "", "8000.00", "", "", "4000.00"})},
        {"7", L({"FALGUNI", "ANAND", "7", "01/05/2024", "10000.00", "", "8000.00", "2000.00"}), {}},
        // Overpaid: the due shows the credit left, disc/adj stays empty.
        {"12", L({"GOPAL", "BHARUCH", "12", "01/05/2024", "10000.00", "", "10500.00", "", "", "-500.00"}), {}},
        // The journal's interest comes off once, at its first row.
        {"8", L({"HARI", "UDHNA", "8", "01/05/2024", "5000.00", "", "4900.00", "", "100.00", "", "2.00"}), {}},
        {"9", L({"", "", "9", "01/05/2024", "5000.00", "", "5000.00"}), L({"Party Total ", "", "AD:30.00", "", "10000.00", "", "9900.00", "", "100.00", "", "1.00"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bn);
        EXPECT_EQ(rowWith(rows, 3, S(c.bn)), c.bill);
        // An empty list means no comparison for the row after this bill.
        if (!c.partyTotal.isEmpty()) {
            EXPECT_EQ(rowWith(rows, 3, S(c.bn), 1), c.partyTotal);
        }
    }
    // The party detail: the unpaid debit note, not the settled bill.
    EXPECT_EQ(rowWith(rows, 3, S("DN1.")), L({"#", "", "DN1.", "10/06/2024", "", "300.00", "", "", "", "300.00"}));
    EXPECT_EQ(rowWith(rows, 3, S("DN1."), 1), L({"Party Total ", "", "AD:0.00", "", "10000.00", "300.00", "8000.00", "2000.00", "", "300.00"}))
        << "a bill with a return brings no days; disc % over the settled amount is empty";
    // ALPHA's bills only: DEV's bill is BETA's by the party's master agent; no opening bill.
    EXPECT_EQ(rowWith(rows, 3, S("10")).value(0), S("<no row with 10>"));
    EXPECT_EQ(rowWith(rows, 3, S("OP1")).value(0), S("<no row with OP1>"));
    // The due proves the row: 82,000 + 300 - 75,900 - 2,000 - 600 = 3,800, which is also EKTA's
    // 4,000 plus the debit note's 300 less GOPAL's credit of 500. The discount of 600 on 82,000 is
    // 0.73 percent.
    const QStringList agentTotal = rowWith(rows, 1, S("Agent Total "));
    EXPECT_EQ(agentTotal, L({"Agent Total ", "", "", "", "82000.00", "300.00", "75900.00", "2000.00", "600.00", "3800.00", "0.73"}));
    EXPECT_EQ(rowWith(rows, 1, S("Super Net Sales")), L({"Super Net Sales", "6000.00"}));
    EXPECT_EQ(rowWith(rows, 1, S("Net Sales")), L({"Net Sales", "4000.00"}));
    // The grand total repeats the agent's amounts but carries no percentage.
    EXPECT_EQ(rows.back(), L({"Grand Total ", "", "", "", "82000.00", "300.00", "75900.00", "2000.00", "600.00", "3800.00"}));
    EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join(u'|').toStdString();
    // The statement itself prints in landscape, as the PDF test checks, so the orientation must be
    // put back after the run for the next report.
    EXPECT_EQ(s->report().pgorient, S("Portrait")) << "the writer back to portrait";
}

TEST_F(DueStatement, AverageDaysAreExact)
{
    // The expected value is bill less receipts, over settled. Halves round away from zero: 22.5
    // gives 23 and -22.5 gives -23. 22.4999 must give 22, which rounding first to 22.50 would turn
    // into 23. With nothing settled the difference comes back undivided: 100 - 40 = 60.
    struct Case {
        const char* bill;
        const char* receipts;
        const char* settled;
        const char* days;
    } cases[] = {{"300000", "0", "10000", "30"}, {"225000", "0", "10000", "23"}, {"-225000", "0", "10000", "-23"},
                 {"224999", "0", "10000", "22"}, {"100", "40", "0", "60"}, {"1000", "1000", "5000", "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(averageDays(Decimal::fromString(S(c.bill)), Decimal::fromString(S(c.receipts)), Decimal::fromString(S(c.settled))),
                  Decimal::fromString(S(c.days)))
            << c.bill << " " << c.settled;
}

TEST_F(DueStatement, OptionsChooseTheAgentsBillsAndRows)
{
    // One screen serves the whole test, so each option is put back before the next block, except
    // Summary, which stays ticked for the last one.
    auto s = open({1, 2});
    // Agent From Master ticked: DEV's bill naming ALPHA is BETA's.
    QVector<QStringList> rows = run(*s);
    EXPECT_EQ(rowWith(rows, 1, S("AGENT : BETA AGENT"), 1), L({"DEV", "DAMAN", "10", "01/07/2024", "3000.00", "", "", "", "", "3000.00"}));
    // ALPHA's 82,000 and DEV's 3,000. The sum must stay the same when the bill moves to the other
    // agent below.
    EXPECT_EQ(rows.back().value(4), S("85000.00"));
    // Clear: the bill goes to the agent it names; BETA has no bill and leaves no row.
    s->tick(S("agtfrmmaster"))->setChecked(false);
    rows = run(*s);
    EXPECT_EQ(rowWith(rows, 3, S("10")).value(0), S("DEV"));
    EXPECT_EQ(rowWith(rows, 1, S("AGENT : BETA AGENT")).value(0), S("<no row with AGENT : BETA AGENT>"));
    EXPECT_EQ(rows.back().value(4), S("85000.00"));
    s->tick(S("agtfrmmaster"))->setChecked(true);

    // Opening bills only with the option.
    s->tick(S("isOpbal"))->setChecked(true);
    rows = run(*s);
    // The opening row of -700 shows as a bill of 700 and sorts before bill 1, so the party's name
    // moves to it.
    EXPECT_EQ(rowWith(rows, 3, S("OP1")), L({"ANAND", "SURAT", "OP1", "31/03/2024", "700.00", "", "", "", "", "700.00"}));
    EXPECT_EQ(rowWith(rows, 3, S("1")).value(0), S("")) << "ANAND's second bill";
    s->tick(S("isOpbal"))->setChecked(false);

    // Without "Print Part" no party detail: the debit note is in no row and no total.
    s->tick(S("partdtl"))->setChecked(false);
    rows = run(*s);
    EXPECT_EQ(rowWith(rows, 3, S("DN1.")).value(0), S("<no row with DN1.>"));
    // Without the 300 the bill is fully covered, 8,000 received and 2,000 returned, so the due is
    // empty.
    EXPECT_EQ(rowWith(rows, 3, S("7"), 1), L({"Party Total ", "", "AD:0.00", "", "10000.00", "", "8000.00", "2000.00"}));
    s->tick(S("partdtl"))->setChecked(true);

    // Party Summary: one plain row per party.
    s->tick(S("Summary"))->setChecked(true);
    rows = run(*s);
    EXPECT_EQ(rowWith(rows, 1, S("ANAND")), L({"ANAND", "SURAT", "AD:30.00", "", "10000.00", "", "10000.00"}));
    EXPECT_EQ(rowWith(rows, 1, S("FALGUNI")), L({"FALGUNI", "ANAND", "AD:0.00", "", "10000.00", "300.00", "8000.00", "2000.00", "", "300.00"}));
    EXPECT_EQ(rowWith(rows, 3, S("1")).value(0), S("<no row with 1>"));
    // Agent Summary wins: one row per agent.
    s->tick(S("agtsum"))->setChecked(true);
    rows = run(*s);
    // This must be an ASSERT, since the lines below index up to rows[5].
    ASSERT_EQ(rows.size(), 6) << rows.size();
    EXPECT_EQ(rows[0], L({"ALPHA AGENT", "", "", "", "82000.00", "300.00", "75900.00", "2000.00", "600.00", "3800.00", "0.73"}));
    EXPECT_TRUE(rows[1].isEmpty());
    EXPECT_EQ(rows[2], L({"BETA AGENT", "", "", "", "3000.00", "", "", "", "", "3000.00"}));
    // The due is ALPHA's 3,800 plus DEV's unpaid 3,000.
    EXPECT_EQ(rows[5], L({"Grand Total ", "", "", "", "85000.00", "300.00", "75900.00", "2000.00", "600.00", "6800.00"}));
}

TEST_F(DueStatement, RefusalsAndTheMissingSalesBook)
{
    auto s = open({});
    responder.clear();
    EXPECT_FALSE(s->generate());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, S("No Agent Selected"));
    EXPECT_EQ(responder.shown()[0].title, S("ZAV:error"));
    EXPECT_TRUE(folder.written().isEmpty());

    // The fixture has one book of type SLI; marked notpost it no longer counts as a sales book.
    ok(S("UPDATE mbook SET notpost = 1 WHERE book = 'SLI'"));
    auto t = open({1, 2});
    const QVector<QStringList> rows = run(*t);
    // Comparing the whole list also proves that no other message was shown. Unlike the missing
    // agent, this doesn't fail the run.
    EXPECT_EQ(responder.texts(), QStringList(2, S("No Sales Book defined"))) << "once per agent";
    for (const auto& m : responder.shown())
        if (m.text == S("No Sales Book defined")) {
            EXPECT_EQ(m.title, S("ZAV::Error"));
        }
    EXPECT_FALSE(folder.written().isEmpty()) << "the workbook still opens";
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.back(), L({"Grand Total "}));
}

TEST_F(DueStatement, ARefusedReadLosesNothing)
{
    auto s = open();
    // Renaming the table makes the journal read fail at the server while the other tables stay
    // readable.
    ok(S("RENAME TABLE tjll TO tjll_gone"));
    responder.clear();
    EXPECT_FALSE(s->generate());
    // The table gets its name back before the first ASSERT, because a fatal failure there would
    // leave the test early and the later tests without tjll.
    ok(S("RENAME TABLE tjll_gone TO tjll"));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, msg::kServerError);
    EXPECT_TRUE(responder.shown()[0].text.contains(S("tjll"))) << responder.shown()[0].text.toStdString();
    EXPECT_TRUE(folder.written().isEmpty());
    EXPECT_EQ(s->report().pgorient, S("Portrait"));
    // The same screen is used again, so the failed run must not leave it in a state that blocks
    // the next one.
    EXPECT_EQ(run(*s).back().value(0), S("Grand Total ")) << "runs again once the table is back";
}

// A receipt whose stored date is no date counts as paid on the bill's date.
TEST_F(DueStatement, AStoredDateThatIsNoDateCountsAsTheBillsDate)
{
    // The party comes first because bill() looks up its agent in mas.
    ok(S("INSERT INTO mas (id, name, city, id_magt) VALUES (21, 'ZED', 'DAMAN', 2)"));
    bill(30, 21, "Z1", "20240501", "1000");
    bill(31, 21, "Z2", "20240501", "1000");
    // The text has the length of a date but can't be read as one; the row must count with 0 days
    // instead of being dropped or failing the run.
    receipt(21, "Z1", "20240501", "2024XX31", "1000");
    receipt(21, "Z2", "20240501", "20240610", "1000");
    auto s = open({2});
    const QVector<QStringList> rows = run(*s);
    EXPECT_EQ(rowWith(rows, 3, S("Z2"), 1), L({"Party Total ", "", "AD:20.00", "", "2000.00", "", "2000.00"})) << "(0 + 40) / 2 days";
}

// Style 1: the frame around the body the period's start chooses.
TEST_F(DueStatement, StyleOneFrameChoosesItsBodyByThePeriodStart)
{
    // The dates lie on both sides of the two changes, 1 April 2016 and 1 April 2017, so a boundary
    // off by one day would show.
    struct Case {
        QDate from;
        const char* body;
    } cases[] = {{QDate(2016, 3, 31), "cmdReg12"}, {QDate(2016, 4, 1), "cmdReg12_new"}, {QDate(2017, 3, 31), "cmdReg12_new"},
                 {QDate(2017, 4, 1), "cmdReg12_new_14"}};
    for (const Case& c : cases) EXPECT_EQ(dueBodyName(dtos(c.from)), S(c.body)) << c.body;

    QStringList ran;
    registerDueBody(S("cmdReg12_new"), [&](xmlobj& rep, const StatementInputs& in, const StatementAgent& a, QVector<Decimal>& grand) {
        ran << a.name;
        EXPECT_TRUE(in.printPart);
        rep.writeLine({a.name});
        for (int k = 0; k < grand.size(); ++k) grand[k] += Decimal(k + 1);
        return true;
    });
    auto s = open({1, 2});
    s->setStatementStyle(1);
    s->tick(S("newpgagt"))->setChecked(true);
    // The start must fall in the year that picks cmdReg12_new, or the registered body isn't
    // called.
    s->dateRange()->setRange(QDate(2016, 4, 1), QDate(2017, 3, 31));
    const QVector<QStringList> rows = run(*s);
    EXPECT_EQ(ran, (QStringList{S("ALPHA AGENT"), S("BETA AGENT")}));
    // Two agents double the added values to 2, 4, 6, 8, 10 and 12. The frame puts them in columns
    // 5, 6 and 9 to 12 and leaves 7 and 8 empty.
    EXPECT_EQ(rows.back(), L({"Grand Total ", "", "", "", "2.00", "4.00", "", "", "6.00", "8.00", "10.00", "12.00"}));
    EXPECT_EQ(s->report().rowbrklist.size(), 1) << "a break between the two agents";
    // The three headings are looked for among the cells, since the rows from run() don't serve to
    // check the heading; a total of 3 means none is repeated.
    int headings = 0;
    for (const ReportCell& c : s->lastCells())
        if (c.celldata == S("REC.DT") || c.celldata == S("DAYS") || c.celldata == S("DISC %")) ++headings;
    EXPECT_EQ(headings, 3);
    registerDueBody(S("cmdReg12_new"), {});

    // Without a registered body the built one runs: ALPHA's bills of 2024 under the 2017 rules.
    s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
    const QVector<QStringList> built = run(*s);
    // This style prints the bill number with a $ behind it, hence the lookup by 1$. Column 7 holds
    // the receipt's date, here that of bill 1.
    EXPECT_EQ(rowWith(built, 3, S("1$")).value(6), S("31/05/24")) << "the fixture's bills carry no goods amount";
}

TEST_F(DueStatement, PrintedStatement)
{
    auto s = open({1, 2});
    // The rows aren't needed here; the run is made for the workbook it writes, which is then
    // turned into a PDF.
    run(*s);
    const zavtest::PdfFacts f = workbookPdf(s->report().XMLNAME, "agent-due-style5");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_TRUE(f.landscape);
    EXPECT_GE(f.pages, 2);
    // Runs of blanks are squeezed so that the cells of a row can be compared as one line of text.
    const QString text = zavtest::squeezed(f.text);
    for (const char* w : {"Agent/Party Wise Sales & Due detail", "From :01/04/2024 Upto 31/03/2025", "AD:23.00", "Agent Total",
                          "Grand Total 85000.00 300.00 75900.00 2000.00 600.00 6800.00"})
        EXPECT_TRUE(text.contains(S(w))) << w << "\n" << text.toStdString();
}

} // namespace
