// The agent statements of styles 7 (commission summary), 8 (bill by receipt) and 9 (invoice by
// invoice) over literal bills, notes, bill-wise rows, journal lines and bill discounts checked
// by hand.
#include "booksets.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "receiptcommission.h"
#include "registry.h"
#include "reportcells.h"
#include "rptsalesagtwise.h"
#include "testdb.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>

namespace {

// The literals go through fromUtf8, so non-ASCII text in a query or an expected cell is decoded
// the same way on each platform.
QString S(const char* s) { return QString::fromUtf8(s); }
QString n(qint64 v) { return QString::number(v); }

// Builds an expected row. Lists are compared by length as well as content, so an expectation stops
// at its last filled cell: a bill without commission or due has fewer entries than one with both.
QStringList L(std::initializer_list<const char*> cells)
{
    QStringList out;
    for (const char* c : cells) out << QString::fromUtf8(c);
    return out;
}

// These equal the mbook ids inserted in SetUp; renumbering a book there without changing them
// would post the rows to another book.
constexpr int kSales = 1, kCredit = 2, kJournal = 3, kBank = 4, kDebitNote = 5;
// The id of 'DISCOUNT A/C' in mas. The cddisc setting, the second leg of the discount journal and
// a receipt's adjustment all point at it.
constexpr int kDiscAc = 90;

// Loads one set of books that serves all three statement styles, then drives the real screen and
// compares the rows it writes. SetUp gives each style its own agents, so the bills of one test
// stay out of another's totals: ALPHA for style 8, BETA and GAMMA for style 9, DELTA, EPSILON and
// ZETA for style 7. A test calls open() to tick agents and choose the style, then run() to
// generate and read back the rows, and finds single rows with rowWith(). Changing a literal in
// SetUp therefore moves the line, party, agent and grand totals that depend on it.
class AgentStyles : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The tables are emptied first, so the totals below rest on these literals alone.
        for (const char* t : {"mbook", "magt", "mas", "msch", "tslsh", "tslsl", "twslh", "tpurh", "olgr", "tjll", "tslshcalc", "mbillsnd"})
            ok(S("DELETE FROM %1").arg(S(t)));
        ok(S("INSERT INTO mbook (id, name, type, book, notpost, bktype) VALUES (1, 'SALES', 'S', 'SLI', 0, 0), (2, 'RETURNS', 'S', 'SCR', 0, 0), "
             "(3, 'JOURNAL', 'J', 'JRN', 0, 0), (4, 'BANK', 'B', 'BNK', 0, 0), (5, 'DEBIT NOTES', 'S', 'SDR', 0, 0)"));
        ok(S("INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1)"));
        ok(S("INSERT INTO magt (id, name, city, trdisc, comm) VALUES (1, 'ALPHA AGENT', 'SURAT', 5, 2), (2, 'BETA AGENT', 'MUMBAI', 0, 1), "
             "(3, 'GAMMA AGENT', 'PUNE', 0, 1), (4, 'DELTA AGENT', 'VAPI', 5, 2), (5, 'EPSILON AGENT', 'DAMAN', 2, 1), (6, 'ZETA AGENT', 'UNA', 0, 1)"));
        // Zeros in the party rows leave the rate to the agent; a value of the party's own wins.
        // MOHAN's trdisc 4 and agtcomm 3 replace DELTA's 5 and 2, while LATA takes both from
        // DELTA. These rows must exist before bill() is called, because it looks up the agent
        // here.
        ok(S("INSERT INTO mas (id, name, city, id_magt, id_msch, trdisc, invdisc, agtcomm, lfno) VALUES "
             "(10, 'ANAND', 'SURAT', 1, 1, 0, 0, 0, 'F10'), (11, 'BHAVNA', 'VAPI', 1, 1, 0, 0, 0, 'F11'), "
             "(20, 'UMA', 'MUMBAI', 2, 1, 0, 0, 0, ''), (21, 'VIMAL', 'PUNE', 2, 1, 0, 0, 0, ''), (22, 'WASIM', 'PUNE', 3, 1, 0, 0, 0, ''), "
             "(40, 'KIRAN', 'VAPI', 4, 1, 0, 3, 0, ''), (41, 'LATA', 'VAPI', 4, 1, 0, 0, 0, ''), (42, 'MOHAN', 'VAPI', 4, 1, 4, 0, 3, ''), "
             "(50, 'NEHA', 'DAMAN', 5, 1, 0, 0, 0, ''), (90, 'DISCOUNT A/C', '', 0, 0, 0, 0, 0, ''), (91, 'KASAR A/C', '', 0, 0, 0, 0, 0, '')"));
        // The discount journal of style 9 is recognised against this account, so it must match the
        // account on the journal's opposite leg.
        setSetting(S("cddisc"), SettingValue::account(kDiscAc));
        setSetting(S("cddiscr"), SettingValue::account(0));
        setSetting(S("IGDISMAXRT"), SettingValue::number(Decimal(5)));

        // Style 8, ALPHA: a receipt below the tax part, then a larger one; a bill numbered
        // "0012" paid the same day; "12.5" unpaid; a debit note left open.
        bill(1, 10, "1", "20170501", 1000, 180);
        // 100 is less than the bill's tax of 180, so the tax has to wait for the next receipt of
        // 800.
        receipt(10, "1", "20170501", "20170511", "100");
        receipt(10, "1", "20170501", "20170601", "800");
        bill(2, 10, "0012", "20170505", 500, 0);
        receipt(10, "0012", "20170505", "20170505", "500");
        bill(3, 10, "12.5", "20170506", 100, 0);
        // A negative amount with no bill behind it: the row's own number and date make it an open
        // item of its party.
        row(10, "DN1", "20170610", "20170610", "-300", kDebitNote, 77);
        // BHAVNA: bill discounts of 4, 6 and 7 given in the bill; a return against the first,
        // a receipt with two adjustment remarks against the second.
        ok(S("INSERT INTO mbillsnd (id, heading, trantype, linkmasdisc) VALUES (1, 'TRADE DISC', 1, 1), (2, 'FREIGHT', 2, 1), (3, 'LESS', 1, 0)"));
        // Bills 21, 22 and 23 get a TRADE DISC of 4, 6 and 7; the last term takes one off 8 when k
        // is 2. The 9s under FREIGHT and LESS are decoys: one has another trantype, the other no
        // linkmasdisc, and either would show up in the discount column if it were read.
        for (int k = 0; k < 3; ++k) {
            bill(21 + k, 11, QByteArray::number(21 + k).constData(), "20170701", 1000, 0);
            ok(S("INSERT INTO tslshcalc (uid, id_mbillsnd, bvalue) VALUES (%1, 2, 9), (%1, 3, 9), (%1, 1, %2)").arg(n(21 + k), n(4 + 2 * k - (k == 2))));
        }
        row(11, "21", "20170701", "20170720", "200", kCredit, 88);
        // Written out in full because row() has no adjustment columns. The adjustments of 50 and
        // 10 appear as remarks and do not lower the due, which stays 1,000 − 500.
        ok(S("INSERT INTO olgr (id_mas, bn, bndt, date, amt, id_mbook, uid, id_magt, idxkey, adjamta, id_mas_adja, adjrema, adjamtb, id_mas_adjb, "
             "adjremb) VALUES (11, '22', '20170701', '20170721', 500, 4, 41, 0, '20170721', 50, 90, 'RATE DIFF', 10, 91, 'SHORT')"));

        // Style 9, BETA (its parties' master agent).
        bill(31, 20, "1", "20170501", 1000, 180);
        receipt(20, "1", "20170501", "20170531", "590");
        bill(32, 21, "2", "20170501", 1000, 180);
        receipt(21, "2", "20170501", "20170531", "100");
        bill(33, 20, "3", "20170503", 1000, 0);
        receipt(20, "3", "20170503", "20170510", "1100");
        // One discount journal of 200 on two invoices of 100.
        bill(34, 21, "4", "20170504", 100, 0);
        bill(35, 21, "5", "20170505", 100, 0);
        // Both postings carry uid 7001, the euid of the party's leg in tjll, and that shared key
        // is what ties the two invoices to one journal.
        row(21, "4", "20170504", "20170610", "100", kJournal, 7001);
        row(21, "5", "20170505", "20170610", "100", kJournal, 7001);
        // The two legs share uid 700 and balance: 200 on the party against −200 on the discount
        // account.
        ok(S("INSERT INTO tjll (uid, euid, id_mas, amt, id_mbook) VALUES (700, 7001, 21, 200, 3), (700, 7002, %1, -200, 3)").arg(n(kDiscAc)));
        // A goods return against invoice 6; the agent's own open items.
        bill(36, 21, "6", "20170502", 500, 0);
        // The return's uid 80 is repeated in the posting below, which links the note to invoice 6.
        // Goods are 100 and the posted amount is 118 with tax, so the two figures can be told
        // apart in the output.
        ok(S("INSERT INTO twslh (uid, id_mbook, id_mas, id_magt, bn, date, amt, lstamt, roamt, netamt) VALUES (80, 2, 21, 2, 'CN1', '20170620', 100, 18, 0, 118)"));
        row(21, "6", "20170502", "20170620", "118", kCredit, 80);
        // The last argument puts agent 2 on the posting itself, unlike the other rows, which leave
        // it 0.
        row(20, "DN9", "20170610", "20170610", "-250", kDebitNote, 78, 2);
        row(20, "ADV", "20170615", "20170615", "300", kBank, 79, 2);
        // GAMMA: a commission of 15,000.
        bill(37, 22, "7", "20170601", 1500000, 0);
        // 1 % of 1,500,000 is 15,000, on which the TDS line of 750 is expected.
        receipt(22, "7", "20170601", "20170630", "1500000");

        // Style 7, DELTA: deductions of 2 % and 6 %, a taxed bill, the party's own rates; a
        // credit and a debit note. EPSILON: a bill with more added than deducted.
        bill(41, 40, "A", "20170801", 1000, 0, 980);
        bill(42, 41, "B", "20170801", 1000, 0, 940);
        bill(43, 41, "C", "20170802", 1000, 180);
        bill(44, 42, "D", "20170803", 500, 0);
        ok(S("INSERT INTO twslh (uid, id_mbook, id_mas, id_magt, bn, date, amt, lstamt, roamt, netamt) VALUES "
             "(81, 2, 40, 4, 'CN7', '20170901', 100, 18, 0, 118), (82, 5, 41, 4, 'DN7', '20170902', 50, 0, 0, 50)"));
        // The net of 1,020 is above the goods of 1,000, an addition, so the limit on deductions
        // does not hold back the discount.
        bill(45, 50, "E", "20170801", 1000, 0, 1020);
    }
    void TearDown() override
    {
        // Returns both changed settings to zero, so the values chosen here do not carry over to
        // tests that run later. cddiscr was set to zero already.
        setSetting(S("cddisc"), SettingValue::account(0));
        setSetting(S("IGDISMAXRT"), SettingValue::number(Decimal()));
        DbTest::TearDown();
    }
    // A bill naming its party's master agent and its own posting; `net` 0: goods + tax.
    void bill(int uid, int party, const char* bn, const char* date, int goods, int tax, int net = 0)
    {
        // Zero means "not given", so a bill with a net of exactly 0 cannot be made through this
        // helper.
        if (!net) net = goods + tax;
        // %2 fills three places: the party, the agent lookup and the town, which is why party 20
        // prints as "UMA TOWN20".
        ok(S("INSERT INTO tslsh (uid, id_mbook, id_mas, id_magt, bn, date, city, amt, lstamt, roamt, wcessamt, netamt) "
             "VALUES (%1, 1, %2, (SELECT id_magt FROM mas WHERE id = %2), '%3', '%4', 'TOWN%2', %5, %6, 0, 0, %7)")
               .arg(n(uid), n(party), S(bn), S(date), n(goods), n(tax), n(net)));
        // The bill's own posting is negative and receipts are positive, so the sum of a bill's
        // rows is minus what is still owed. Bill 1 gives −1,180 + 100 + 800 = −280.
        row(party, bn, date, date, n(-net).toUtf8().constData(), kSales, uid);
    }
    void receipt(int party, const char* bn, const char* bndt, const char* date, const char* amt) { row(party, bn, bndt, date, amt, kBank, 40); }
    void row(int party, const char* bn, const char* bndt, const char* date, const char* amt, int book, qint64 uid, int agent = 0)
    {
        // The date also fills idxkey through the second %4, so the two cannot drift apart.
        ok(S("INSERT INTO olgr (id_mas, bn, bndt, date, amt, id_mbook, uid, id_magt, idxkey) VALUES (%1, '%2', '%3', '%4', %5, %6, %7, %8, '%4')")
               .arg(n(party), S(bn), S(bndt), S(date), S(amt), n(book), n(uid), n(agent)));
    }

    // An empty agent list leaves nothing ticked, which the refusal test relies on. The style is
    // set last because choosing it changes other ticks, as style 8 does with Agent From Master; a
    // test that wants a different tick sets it after this call.
    std::unique_ptr<rptsalesagtwise> open(int style, std::initializer_list<int> agents)
    {
        auto s = std::make_unique<rptsalesagtwise>();
        s->dateRange()->setRange(QDate(2017, 4, 1), QDate(2018, 3, 31));
        s->show();
        QApplication::processEvents();
        for (int id : agents) {
            s->agentList()->setSeleval(id);
            s->agentList()->multiseleevt(false);
        }
        s->setReportType(4);
        s->setStatementStyle(style);
        return s;
    }
    QVector<QStringList> run(rptsalesagtwise& s, const char* heading)
    {
        // Messages and files of an earlier run are dropped, so what a test checks afterwards
        // belongs to this run even when it generates twice on one screen.
        responder.clear();
        folder.clear();
        // A failed generate is recorded with the messages shown, but the rows are still read so
        // that the caller's checks can add detail.
        EXPECT_TRUE(s.generate()) << responder.texts().join(u'|').toStdString();
        return shownRows(s, S(heading));
    }
    // Columns count from 1 and the first match wins. `after` steps from that row to a neighbour,
    // for lines that have no text of their own to search by; a step past either end gives an empty
    // list. When nothing matches, a single "<no row with …>" cell comes back, which makes a failed
    // comparison readable.
    static QStringList rowWith(const QVector<QStringList>& rows, int col, const QString& text, int after = 0)
    {
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].value(col - 1) == text) return rows.value(i + after);
        return {S("<no row with ") + text + u'>'};
    }
    // Recognises the marker of rowWith() by its leading '<', so it would report a real row as
    // missing if its first cell began with that sign.
    static bool hasRow(const QVector<QStringList>& rows, int col, const QString& text) { return !rowWith(rows, col, text).value(0).startsWith(u'<'); }
    static QString cellStarting(const rptsalesagtwise& s, const char* start)
    {
        for (const ReportCell& c : s.lastCells())
            if (c.celldata.startsWith(S(start))) return c.celldata;
        return {};
    }
    zavtest::ReportFolder folder;
};

TEST_F(AgentStyles, CommissionSummaryRatesAndNotes)
{
    auto s = open(7, {4, 5, 6});
    QVector<QStringList> rows = run(*s, "AGENT NAME");
    // The heading names DELTA although three agents are ticked.
    EXPECT_EQ(cellStarting(*s, "Agent Commission Report"), S("Agent Commission Report :DELTA AGENT")) << "the first ticked agent only";
    // A (2 % off, ≤ 5): KIRAN's invdisc 3 → 29 of 980, net 951, commission 19; B (6 %): none,
    // 19 on 940; C: the agent's 5 of 1,000; D: MOHAN's 4 and commission 3 % → 20, 480, 14;
    // the notes (100 and 50) take no discount and 2 and 1 of commission off.
    ASSERT_EQ(rows.size(), 3) << "ZETA has no bills, no row";
    // The bill column is 980 + 940 + 1,000 + 500 = 3,420, with C counted without its tax.
    // Discounts are 29 + 0 + 50 + 20 = 99, and 3,420 − 150 − 99 = 3,171. Commission is 19 + 19 +
    // 19 + 14 less 3 for the notes, 68.
    EXPECT_EQ(rows[0], L({"DELTA AGENT", "VAPI", "3420.00", "150.00", "5.00", "99.00", "3171.00", "2.00", "68.00"}));
    // 2 % of 1,020 is 20.40, rounded to 20; 1 % of the remaining 1,000 is 10.
    EXPECT_EQ(rows[1], L({"EPSILON AGENT", "DAMAN", "1020.00", "", "2.00", "20.00", "1000.00", "1.00", "10.00"}));
    EXPECT_EQ(rows[2], L({"Grand Total", "", "4440.00", "150.00", "", "119.00", "4171.00", "", "78.00"}));
    // IGDISMAXRT 0: only bills without a net deduction (C, D and EPSILON's addition) are discounted.
    setSetting(S("IGDISMAXRT"), SettingValue::number(Decimal()));
    rows = run(*s, "AGENT NAME");
    // A loses its discount of 29, leaving 70, and its commission becomes 2 % of 980, rounded to
    // 20, one more than before. The same screen is used again, so the setting has to be read at
    // each run.
    EXPECT_EQ(rows[0], L({"DELTA AGENT", "VAPI", "3420.00", "150.00", "5.00", "70.00", "3200.00", "2.00", "69.00"}));
    EXPECT_EQ(rows[1].value(5), S("20.00"));
    // Agent From Master unticked: the bill's own agent decides.
    ok(S("UPDATE tslsh SET id_magt = 5 WHERE uid = 44"));
    s->tick(S("agtfrmmaster"))->setChecked(false);
    rows = run(*s, "AGENT NAME");
    EXPECT_EQ(rows[0].value(2), S("2920.00"));
    EXPECT_EQ(rows[1].value(2), S("1520.00"));
}

TEST_F(AgentStyles, ReceiptLinesRatesAndOtherItems)
{
    auto s = open(8, {1});
    EXPECT_FALSE(s->tick(S("agtfrmmaster"))->isChecked()) << "style 8 clears Agent From Master";
    const QVector<QStringList> rows = run(*s, "INV.NO");
    EXPECT_EQ(responder.texts(), QStringList{S("Report Complete")});
    for (const msg::Shown& m : responder.shown())
        if (m.text == S("Report Complete")) {
            EXPECT_EQ(m.title, S("ZAV:Alert"));
            EXPECT_EQ(m.icon, msg::Icon::Information);
        }
    EXPECT_EQ(cellStarting(*s, "Agent/Party"), S("Agent/Party Wise Sales & Commission "));
    EXPECT_EQ(rows.value(0), L({"ALPHA AGENT SURAT"}));
    EXPECT_EQ(rows.value(1), L({"ANAND, SURAT,F10"}));
    // Two receipts: the bill's amounts on the first; the tax part off the second (the first is
    // below it); due 1,180 − 900 − 180 = 100 on both lines, its APPX counted once.
    EXPECT_EQ(rows.value(2), L({"1", "01/05/17", "1000.00", "180.00", "1180.00", "BNK", "11/05/17", "10", "100.00", "", "100.00", "", "2.00", "2.00", "2.00"}));
    // 800 less the tax of 180 leaves 620, and 2 % of it is 12.40, rounded to 12.
    EXPECT_EQ(rows.value(3), L({"", "", "", "", "", "BNK", "01/06/17", "31", "620.00", "", "100.00", "", "2.00", "12.00", "2.00"}));
    // "0012" meets its rows by its trimmed number and prints as 12; a same-day receipt: no DAYS.
    EXPECT_EQ(rows.value(4), L({"12", "05/05/17", "500.00", "", "500.00", "BNK", "05/05/17", "", "500.00", "", "", "", "2.00", "10.00"}));
    // The number is rounded for print, so "12.5" appears as 13 and has to be looked for under
    // that.
    EXPECT_EQ(rows.value(5), L({"13", "06/05/17", "100.00", "", "100.00", "", "", "", "", "", "100.00", "", "2.00", "", "2.00"}));
    // The open debit note: minus the agent's commission, a negative APPX.
    EXPECT_EQ(rows.value(6), L({"DN1*", "10/06/17", "300.00", "", "300.00", "OTH", "10/06/17", "", "", "", "300.00", "", "-2.00", "", "-6.00"}));
    // The due of 500 is 100 + 100 + 300: bill 1's due is printed on two lines but added once. The
    // last column is 2 + 2 − 6 = −2.
    EXPECT_EQ(rows.value(7), L({"Party Tot:", "", "1900.00", "180.00", "2080.00", "", "", "", "1220.00", "", "500.00", "", "", "24.00", "-2.00"}));
    // Bill discounts 4, 6 and 7 against commission 2 and trade discount 5: 2, 1, 0 (the other
    // sundries' rows are not read); a return of 200; a receipt's two remarks.
    EXPECT_EQ(rowWith(rows, 1, S("21")).mid(9, 6), L({"200.00", "800.00", "4.00", "2.00", "", "16.00"}));
    // The bill discount of 6 is one above the trade discount of 5, so the rate falls from 2 to 1
    // and both halves of the bill earn 5.
    const QStringList second = rowWith(rows, 1, S("22"));
    EXPECT_EQ(second.mid(8, 7), L({"500.00", "", "500.00", "6.00", "1.00", "5.00", "5.00"}));
    const QStringList remark = rowWith(rows, 1, S("22"), 1);
    EXPECT_EQ(remark.mid(0, 6), L({"", "", "", "", "", ""}));
    EXPECT_EQ(remark.value(6), S("(50.00) DISCOUNT A/C, RATE DIFF&#10;&#10;(10.00) KASAR A/C, SHORT"));
    // Two cells are asked for and one comes back: the row ends at the discount, with no rate,
    // commission or expected commission after it.
    EXPECT_EQ(rowWith(rows, 1, S("23")).mid(11, 2), L({"7.00"})) << "no commission rate left";
    EXPECT_EQ(rows.back(), L({"Grand Tot:", "", "4900.00", "180.00", "5080.00", "", "", "", "1720.00", "200.00", "2800.00", "", "", "29.00", "19.00"}));
    EXPECT_EQ(s->findChild<QLabel*>(S("LBLAGTNAME"))->text(), S("PRINTING"));
    // The cell table is counted before its first line and its storage mapped ahead of the
    // writing: every cell lands in that storage, none beyond it.
    EXPECT_EQ(s->lastCells().size(), s->lastCells().capacity()) << "the cells counted ahead are the cells written";
    struct Style {
        const char* text;
        const char* style;
        int merged;
    } styles[] = {{"ALPHA AGENT SURAT", "Str_Cell12-bold", 15}, {"BHAVNA, VAPI,F11", "Str_Cell12-bold", 15}, {"Party Tot:", "No_Colh1", 0},
                  {"(50.00) DISCOUNT A/C, RATE DIFF&#10;&#10;(10.00) KASAR A/C, SHORT", "Str_Cell1", 8}};
    // An item is looked up by its text, and the ASSERT guards the dereference below it when the
    // text is not found.
    for (const Style& st : styles) {
        const auto c = std::find_if(s->lastCells().begin(), s->lastCells().end(), [&](const ReportCell& c) { return c.celldata == S(st.text); });
        ASSERT_NE(c, s->lastCells().end()) << st.text;
        EXPECT_EQ(c->stylid(), S(st.style)) << st.text;
        EXPECT_EQ(c->mrgacross, st.merged) << st.text;
    }

    struct Rate {
        int comm, trade, bill, rate;
    } rates[] = {{2, 5, 4, 2}, {2, 5, 6, 1}, {2, 5, 7, 0}, {2, 5, 9, 0}, {2, 0, 0, 2}};
    // Only the part of the bill discount above the trade discount reduces the commission, never
    // below zero: 2 − (6 − 5) = 1, while 9 would give −2 and yields 0. A smaller bill discount, 4
    // against 5, does not raise the rate above 2.
    for (const Rate& r : rates)
        EXPECT_EQ(billCommissionRate(Decimal(r.comm), Decimal(r.trade), Decimal(r.bill)), Decimal(r.rate)) << r.bill;
}

TEST_F(AgentStyles, InvoicesReceivedDueAndSections)
{
    auto s = open(9, {2});
    // Ticked after open() on purpose: the tick is found cleared after the run, so it is generating
    // that clears it.
    s->tick(S("Summary"))->setChecked(true);
    QVector<QStringList> rows = run(*s, "PARTY");
    EXPECT_FALSE(s->tick(S("Summary"))->isChecked()) << "style 9 clears Party Summary";
    EXPECT_EQ(rows.value(0), L({"AGENT : BETA AGENT"}));
    struct Case {
        const char* bn;
        QStringList row;
    } cases[] = {
        {"1", L({"UMA TOWN20", "1", "01/05/2017", "1000.00", "", "31/05/17", "31", "410.00", "", "180.00", "410.00", "18.00"})},
        {"2", L({"VIMAL TOWN21", "2", "01/05/2017", "1000.00", "", "31/05/17", "31", "-80.00", "", "180.00", "900.00", "18.00"})},
        // Overpaid: the due keeps its sign and DISC./ADJ is what is left, nothing.
        {"3", L({"UMA TOWN20", "3", "03/05/2017", "1000.00", "", "10/05/17", "8", "1100.00", "", "", "-100.00"})},
        // The journal's discount of 200 comes off the first invoice only.
        {"4", L({"VIMAL TOWN21", "4", "04/05/2017", "100.00", "", "10/06/17", "38", "-100.00", "", "200.00", "", "200.00"})},
        {"5", L({"VIMAL TOWN21", "5", "05/05/2017", "100.00", "", "10/06/17", "37", "100.00"})},
        {"6", L({"VIMAL TOWN21", "6", "02/05/2017", "500.00", "", "20/06/17", "50", "118.00", "", "", "382.00"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bn);
        EXPECT_EQ(rowWith(rows, 2, S(c.bn)), c.row);
    }
    EXPECT_EQ(rows.value(1).value(1), S("1")) << "date order across parties";
    // Invoice 6 was inserted last but is dated 2 May, so it comes before invoice 3 of 3 May.
    EXPECT_EQ(rows.value(3).value(1), S("6"));
    EXPECT_EQ(rowWith(rows, 2, S("DN9.")), L({"UMA", "DN9.", "10/06/2017", "", "250.00", "", "", "", "", "", "250.00"}));
    EXPECT_EQ(rowWith(rows, 2, S("ADV.")), L({"UMA", "ADV.", "15/06/2017", "", "", "", "", "300.00", "", "", "-300.00"}));
    // The row before the return is blank, separating the returns from the items above.
    EXPECT_EQ(rowWith(rows, 2, S("G.R.CN1"), -1), QStringList());
    EXPECT_EQ(rowWith(rows, 2, S("G.R.CN1")), L({"VIMAL", "G.R.CN1", "20/06/2017", "", "", "", "", "", "100.00", "", "382.00"}));
    EXPECT_EQ(rowWith(rows, 1, S("Agent Total ")),
              L({"Agent Total ", "", "", "3700.00", "250.00", "", "", "1848.00", "100.00", "560.00", "1924.00", "15.14"}));
    EXPECT_EQ(rowWith(rows, 1, S("Agent Total "), 1), L({"Commission Rate @ 1.00%"}));
    // 1 % of the 1,848 received is 18.48, rounded to 18.
    EXPECT_EQ(rowWith(rows, 1, S("Agent Total "), 3), L({"Commission ", "", "", "18.00"}));
    EXPECT_FALSE(hasRow(rows, 1, S("TDS @ 5%")));
    EXPECT_EQ(rows.back(), L({"Grand Total ", "", "", "3700.00", "250.00", "", "", "1848.00", "100.00", "560.00", "1924.00"}));

    // Without Print Part: no other items, no returns.
    s->tick(S("partdtl"))->setChecked(false);
    rows = run(*s, "PARTY");
    // The advance's 300 and the return's 100 drop out of their columns. The 118 stays in the
    // received total because it belongs to invoice 6's own line.
    EXPECT_EQ(rows.back(), L({"Grand Total ", "", "", "3700.00", "", "", "", "1548.00", "", "560.00", "1592.00"}));

    // Two agents on pages of their own; GAMMA's commission of 15,000 takes TDS.
    auto t = open(9, {2, 3});
    t->tick(S("newpgagt"))->setChecked(true);
    rows = run(*t, "PARTY");
    EXPECT_EQ(t->report().rowbrklist.size(), 1) << "one break between the two agents";
    EXPECT_EQ(rowWith(rows, 1, S("TDS @ 5%")), L({"TDS @ 5%", "", "", "750.00"}));
}

TEST_F(AgentStyles, RefusalsAndNoSalesBook)
{
    struct Case {
        int style;
        const char* heading;
        QStringList noBook;
    } cases[] = {
        {7, "AGENT NAME", {kNoSalesBook, kNoSalesBook}},
        {8, "INV.NO", {kNoSalesBook, kNoSalesBook, S("Report Complete")}},
        {9, "PARTY", {kNoSalesBook, kNoSalesBook}},
    };
    // The cases share one SetUp, so the book switched off inside the loop must be switched on
    // again before the next style is tried.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        auto s = open(c.style, {});
        responder.clear();
        folder.clear();
        // With no agent ticked the run stops with a single message and writes no workbook.
        EXPECT_FALSE(s->generate());
        EXPECT_EQ(responder.texts(), QStringList{S("No Agent Selected")});
        EXPECT_EQ(responder.shown().value(0).title, S("ZAV:error"));
        EXPECT_TRUE(folder.written().isEmpty());

        // Book 1 is the one book of code SLI; marking it notpost leaves the statement without a
        // sales book. The screen is opened after this change.
        ok(S("UPDATE mbook SET notpost = 1 WHERE id = 1"));
        auto t = open(c.style, {1, 2});
        run(*t, c.heading);
        ok(S("UPDATE mbook SET notpost = 0 WHERE id = 1"));
        EXPECT_EQ(responder.texts(), c.noBook);
        EXPECT_EQ(responder.shown().value(0).title, kNoSalesBookTitle);
        EXPECT_FALSE(folder.written().isEmpty()) << "the workbook still opens";
    }
}

TEST_F(AgentStyles, ARefusedBillDiscountReadLosesNothing)
{
    auto s = open(8, {1});
    ok(S("RENAME TABLE tslshcalc TO tslshcalc_gone"));
    responder.clear();
    folder.clear();
    EXPECT_FALSE(s->generate());
    // The table gets its name back before the first ASSERT, since a failing ASSERT leaves the test
    // at once and would leave later tests without the table.
    ok(S("RENAME TABLE tslshcalc_gone TO tslshcalc"));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, msg::kServerError);
    EXPECT_TRUE(responder.shown()[0].text.contains(S("tslshcalc"))) << responder.shown()[0].text.toStdString();
    EXPECT_TRUE(folder.written().isEmpty());
}

TEST_F(AgentStyles, EachStylePrinted)
{
    struct Case {
        int style;
        std::initializer_list<int> agents;
        const char* shot;
        bool landscape;
        std::initializer_list<const char*> words;
    } cases[] = {
        {7, {4, 5}, "agent-style7", false, {"Agent Commission Report :DELTA AGENT", "Grand Total 4440.00"}},
        {8, {1}, "agent-style8", true, {"Agent/Party Wise Sales & Commission", "Party Tot:", "Agent Tot:", "Grand Tot:"}},
        {9, {2, 3}, "agent-style9", true, {"Agent/Party Wise Sales & Due detail", "Agent Total", "TDS @ 5% 750.00", "Grand Total"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        auto s = open(c.style, c.agents);
        // The rows are not looked at here, so the heading is arbitrary; the call is made for the
        // workbook it writes, which is then turned into a PDF.
        run(*s, "X");
        const zavtest::PdfFacts f = workbookPdf(s->report().XMLNAME, c.shot);
        ASSERT_TRUE(f.ok) << f.error.toStdString();
        EXPECT_EQ(f.landscape, c.landscape);
        EXPECT_GE(f.pages, 1);
        const QString text = zavtest::squeezed(f.text);
        for (const char* w : c.words) EXPECT_TRUE(text.contains(S(w))) << w << "\n" << text.toStdString();
    }
}

} // namespace
