// The style-1 due and commission statement under its three rule sets, over literal bills,
// notes, grey purchases, bill-wise rows and journal lines checked by hand.
#include "agentdocuments.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "duestatement.h"
#include "registry.h"
#include "reportcells.h"
#include "rptsalesagtwise.h"
#include "settlementstatement.h"
#include "testdb.h"
#include <QApplication>
#include <QCheckBox>

namespace {

// The tests book small sales, receipts, journals and notes whose results can be worked out on
// paper, run the form rptsalesagtwise as report type 4 in style 1, and look up single rows of the
// sheet by their text. StyleOne seeds the 2017 bills for each test, and EarlierRuleSets adds one
// scenario that can be dated in any year. The start of the period decides which rules apply: from
// April 2017, from April 2016, or before that. open() prepares the form, run() generates and reads
// the rows back, and rowWith() finds the one to compare.
QString S(const char* s) { return QString::fromUtf8(s); }
QString n(qint64 v) { return QString::number(v); }

// Ids of the mbook rows that SetUp inserts; the two lists have to stay in step.
constexpr int kSales = 1, kCredit = 2, kJournal = 3, kBank = 4, kDebitNote = 5, kGreyPurchase = 6;
// The discount account, row 90 of mas. SetUp names it in the cddisc setting, which is how a
// journal line on it is recognised as discount.
constexpr int kDiscAc = 90;

// Builds an expected row. Trailing empty cells are left out here, as they are in the rows read
// from the sheet, so a list ends at its last filled column.
QStringList L(std::initializer_list<const char*> cells)
{
    QStringList out;
    for (const char* c : cells) out << QString::fromUtf8(c);
    return out;
}

// Agent 1 owns the parties 10 to 19, one situation per party, so a changed rule shows up in one
// party's rows and in the totals. Agents 2 to 4 keep their cases out of those totals.
class StyleOne : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mbook", "magt", "mas", "msch", "tslsh", "tslsl", "twslh", "tpurh", "olgr", "tjll"})
            ok(S("DELETE FROM %1").arg(S(t)));
        ok(S("INSERT INTO mbook (id, name, type, book, notpost, bktype) VALUES (1, 'SALES', 'S', 'SLI', 0, 0), (2, 'RETURNS', 'S', 'SCR', 0, 0), "
             "(3, 'JOURNAL', 'J', 'JRN', 0, 0), (4, 'BANK', 'B', 'BNK', 0, 0), (5, 'DEBIT NOTES', 'S', 'SDR', 0, 0), (6, 'GREY', 'P', 'PUR', 0, 1)"));
        ok(S("INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1)"));
        ok(S("INSERT INTO magt (id, name, city, comm) VALUES (1, 'ALPHA AGENT', 'SURAT', 1.5), (2, 'BETA AGENT', 'MUMBAI', 1), "
             "(3, 'GAMMA AGENT', 'PUNE', 1), (4, 'DELTA AGENT', 'VAPI', 1)"));
        // TARUN is stored with blanks around the name and is expected without them in the report.
        ok(S("INSERT INTO mas (id, name, city, id_magt, id_msch) VALUES (10, 'ANAND', 'SURAT', 1, 1), (11, 'BHAVNA', 'VAPI', 1, 1), "
             "(12, 'CHIRAG', 'PUNE', 1, 1), (13, 'DHRUV', 'NAVSARI', 1, 1), (14, 'EKTA', 'BARODA', 1, 1), (15, 'FALGUNI', 'ANAND', 1, 1), "
             "(16, 'GOPAL', 'BHARUCH', 1, 1), (17, 'HARI', 'UDHNA', 1, 1), (18, 'ISHA', 'VALSAD', 1, 1), (19, ' TARUN ', 'DAMAN', 1, 1), "
             "(20, 'UMA', 'MUMBAI', 2, 1), (21, 'VIMAL', 'PUNE', 3, 1), (30, 'KIRAN', 'VAPI', 4, 1), (31, 'LATA', 'VAPI', 4, 1), "
             "(32, 'MOHAN', 'VAPI', 4, 1), (90, 'DISCOUNT A/C', '', 0, 0)"));
        // Discount is the one account switched on; the other three stay at 0, so no interest or
        // second discount account plays a part in the figures.
        setSetting(S("cddisc"), SettingValue::account(kDiscAc));
        setSetting(S("cddiscr"), SettingValue::account(0));
        setSetting(S("cdintr"), SettingValue::account(0));
        setSetting(S("cdintrp"), SettingValue::account(0));

        // 2017: paid in full, unpaid, half paid, paid above the goods amount.
        bill(1, 10, "1", "20170501", 1000, 180);
        // Receipts are booked against the total with tax, 1180, while the 2017 statement shows the
        // goods amount: the bill is settled and 1000 is printed as received.
        receipt(10, "1", "20170501", "20170531", "1180");
        bill(2, 11, "2", "20170501", 1000, 180);
        bill(3, 12, "3", "20170501", 1000, 180);
        receipt(12, "3", "20170501", "20170531", "590");
        bill(4, 13, "4", "20170501", 1000, 180);
        receipt(13, "4", "20170501", "20170531", "1100");
        // An opening bill of 1,000 with 600 received.
        row(14, "OP1", "20170301", "20170301", "-1000", int(kOpeningDocument), kOpeningDocument);
        // OP1 has no row in tslsh. It exists as an olgr entry of the opening document, dated
        // before April 2017, and its 600 received leaves 400 due.
        receipt(14, "OP1", "20170301", "20170601", "600");
        // One discount journal of 300 credits three bills of 100.
        for (int k = 0; k < 3; ++k) {
            bill(5 + k, 15, QByteArray::number(5 + k).constData(), "20170501", 100, 0);
            row(15, QByteArray::number(5 + k).constData(), "20170501", "20170610", "100", kJournal, 7001);
        }
        // Both lines share voucher 700. From the 7001 on the bills, the voucher leads to the other
        // line, 300 on the discount account, so the whole credit is discount and not money.
        journal(700, 7001, 15, "300");
        journal(700, 7002, kDiscAc, "-300");
        // Settled by a receipt of which 200 adjusts a return.
        bill(8, 16, "8", "20170501", 1000, 0);
        // Written out in full because row() has no sretadj column. Of the 1000 credited, 200 is a
        // return, so 800 is expected as received.
        ok(S("INSERT INTO olgr (id_mas, bn, bndt, date, amt, sretadj, id_mbook, uid, id_magt, idxkey) "
             "VALUES (16, '8', '20170501', '20170520', 1000, 200, 4, 40, 0, '20170520')"));
        // Paid; a debit note left unpaid and an advance on account.
        bill(9, 17, "9", "20170501", 1000, 0);
        receipt(17, "9", "20170501", "20170511", "1000");
        // Neither this debit note nor the advance below belongs to a bill. The sheet lists them
        // after the party's bills, with a dot added to the number: "DN1." and "ADV1.".
        row(17, "DN1", "20170610", "20170610", "-300", kDebitNote, 77);
        row(17, "ADV1", "20170615", "20170615", "500", kBank, 78);
        // 300 received and a credit note of 200 against the bill: 500 still due.
        bill(10, 18, "10", "20170501", 1000, 0);
        receipt(18, "10", "20170501", "20170531", "300");
        // The credit note needs two rows: its document in twslh, and the olgr entry that sets it
        // against bill 10. The uid 80 ties the two together.
        note(80, 18, 1, "CN1", "20170620", 200);
        row(18, "10", "20170501", "20170620", "200", kCredit, 80);
        // A credit note and a grey purchase of a party without bills.
        note(81, 19, 1, "CN2", "20170701", 500);
        // A grey purchase is read from tpurh, yet it is expected in the same list of returns as
        // the credit note above: 300 beside 500.
        ok(S("INSERT INTO tpurh (uid, id_mbook, id_mas, id_magt, bn, date, netamt, lstamt, roamt) VALUES (90, 6, 19, 1, 'GP1', '20170702', 300, 0, 0)"));
        // GAMMA has nothing but a return.
        note(82, 21, 3, "CN3", "20170701", 100);
    }
    void TearDown() override
    {
        // Settings outlive the test, so the discount account is set back to 0 for the tests that
        // follow.
        setSetting(S("cddisc"), SettingValue::account(0));
        DbTest::TearDown();
    }
    // Writes the sales document and its open entry together. The agent is taken from the party's
    // master row, so the party has to exist before its bill.
    void bill(int uid, int party, const char* bn, const char* date, int goods, int tax)
    {
        ok(S("INSERT INTO tslsh (uid, id_mbook, id_mas, id_magt, bn, date, amt, lstamt, roamt, wcessamt, netamt) "
             "VALUES (%1, 1, %2, (SELECT id_magt FROM mas WHERE id = %2), '%3', '%4', %5, %6, 0, 0, %7)")
               .arg(n(uid), n(party), S(bn), S(date), n(goods), n(tax), n(goods + tax)));
        // The ledger holds the bill with tax as a negative amount: 1000 goods and 180 tax give
        // -1180, which a receipt of 1180 brings to zero.
        row(party, bn, date, date, n(-(goods + tax)).toUtf8().constData(), kSales, uid);
    }
    // All receipts share uid 40 in the bank book; they are told apart by party, bill number and
    // bill date.
    void receipt(int party, const char* bn, const char* bndt, const char* date, const char* amt) { row(party, bn, bndt, date, amt, kBank, 40); }
    // The bill's date and the entry's date are separate: bndt together with bn says which bill is
    // meant, and date says when it was paid. On a bill's own entry both are the same.
    void row(int party, const char* bn, const char* bndt, const char* date, const char* amt, int book, qint64 uid)
    {
        ok(S("INSERT INTO olgr (id_mas, bn, bndt, date, amt, id_mbook, uid, id_magt, idxkey) VALUES (%1, '%2', '%3', '%4', %5, %6, %7, 0, '%4')")
               .arg(n(party), S(bn), S(bndt), S(date), S(amt), n(book), n(uid)));
    }
    // The uid is the voucher and the euid the single line in it; olgr entries refer to the line.
    void journal(int voucher, int euid, int account, const char* amt)
    {
        ok(S("INSERT INTO tjll (uid, euid, id_mas, amt, id_mbook) VALUES (%1, %2, %3, %4, 3)").arg(n(voucher), n(euid), n(account), S(amt)));
    }
    // Writes the document of a return without any ledger entry. Unless the test adds a row() with
    // the same uid, the note is set against no bill.
    void note(int uid, int party, int agent, const char* bn, const char* date, int net)
    {
        ok(S("INSERT INTO twslh (uid, id_mbook, id_mas, id_magt, bn, date, amt, lstamt, roamt, netamt) VALUES (%1, 2, %2, %3, '%4', '%5', %6, 0, 0, %6)")
               .arg(n(uid), n(party), n(agent), S(bn), S(date), n(net)));
    }

    // Opens the form over one year from the given start, 1 April 2017 to 31 March 2018 by default,
    // with the given agents chosen.
    std::unique_ptr<rptsalesagtwise> open(std::initializer_list<int> agents, QDate from = QDate(2017, 4, 1))
    {
        auto s = std::make_unique<rptsalesagtwise>();
        s->dateRange()->setRange(from, from.addYears(1).addDays(-1));
        s->show();
        // The form is shown and its pending events are handled first, so that work done on showing
        // cannot undo the choices made below.
        QApplication::processEvents();
        // Each id is selected and then taken into the multiple selection, so several agents can be
        // reported in one run.
        for (int id : agents) {
            s->agentList()->setSeleval(id);
            s->agentList()->multiseleevt(false);
        }
        s->setReportType(4);
        s->setStatementStyle(1);
        return s;
    }
    QVector<QStringList> run(rptsalesagtwise& s)
    {
        // Messages and files of an earlier run are dropped, so what a test finds afterwards
        // belongs to this run. A failed generate() is recorded as a test failure, but the rows are
        // still returned.
        responder.clear();
        folder.clear();
        EXPECT_TRUE(s.generate()) << responder.texts().join(u'|').toStdString();
        return shownRows(s, S("PARTY NAME"));
    }
    // Finds the first row with this text in the column, counted from 1 as on the sheet, and
    // returns the row `after` places further on; -1 gives the row above. Totals carry no party
    // name, so they are reached from the last row of their party.
    static QStringList rowWith(const QVector<QStringList>& rows, int col, const QString& text, int after = 0)
    {
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].value(col - 1) == text) return rows.value(i + after);
        // The text in angle brackets makes a failed comparison readable, and hasRow() tests for
        // its first character. A real row whose first cell began with "<" would be taken for a
        // missing one.
        return {S("<no row with ") + text + u'>'};
    }
    static bool hasRow(const QVector<QStringList>& rows, int col, const QString& text) { return !rowWith(rows, col, text).value(0).startsWith(u'<'); }
    zavtest::ReportFolder folder;
};

TEST_F(StyleOne, BillsOfTheRuleSetFrom2017)
{
    auto s = open({1});
    // Bill OP1 is dated 1 March 2017, before the period, so opening balances are switched on for
    // it.
    s->tick(S("isOpbal"))->setChecked(true);
    const QVector<QStringList> rows = run(*s);
    EXPECT_EQ(rows.value(0), L({"AGENT : ALPHA AGENT"}));
    // The columns are party, city, bill, date, amount, debit, day paid, days, received, returns,
    // discount or adjustment, due, and discount in percent. The due is the goods amount less what
    // was paid: 1000 - 590 = 410 for bill 3 and 1000 - 1100 = -100 for bill 4. The percentage is
    // taken on the goods amount: 180 of 1000 is 18.00, and 300 of 100 is 300.00.
    struct Case {
        const char* bn;
        QStringList bill;
    } cases[] = {
        {"1", L({"ANAND", "SURAT", "1", "01/05/2017", "1000.00", "", "31/05/17", "31", "1000.00"})},
        {"2", L({"BHAVNA", "VAPI", "2", "01/05/2017", "1000.00", "", "", "", "", "", "", "1000.00"})},
        {"3", L({"CHIRAG", "PUNE", "3", "01/05/2017", "1000.00", "", "31/05/17", "31", "500.00", "", "180.00", "410.00", "18.00"})},
        // Paid above the goods amount, below the total: the due goes below zero.
        {"4", L({"DHRUV", "NAVSARI", "4", "01/05/2017", "1000.00", "", "31/05/17", "31", "920.00", "", "180.00", "-100.00", "18.00"})},
        // The opening bill: always marked, its own entry no settlement.
        {"OP1$", L({"EKTA", "BARODA", "OP1$", "01/03/2017", "1000.00", "", "01/06/17", "93", "600.00", "", "", "400.00"})},
        // The journal's discount comes off its first bill only.
        {"5", L({"FALGUNI", "ANAND", "5", "01/05/2017", "100.00", "", "10/06/17", "41", "-200.00", "", "300.00", "", "300.00"})},
        {"6", L({"", "", "6", "01/05/2017", "100.00", "", "10/06/17", "41", "100.00"})},
        {"7", L({"", "", "7", "01/05/2017", "100.00", "", "10/06/17", "41", "100.00"})},
        {"8", L({"GOPAL", "BHARUCH", "8", "01/05/2017", "1000.00", "", "20/05/17", "20", "800.00"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bn);
        EXPECT_EQ(rowWith(rows, 3, S(c.bn)), c.bill);
    }
    // A bill's own row counts both ends, 41 days from 1 May to 10 June, while the average in the
    // total uses the 40 days elapsed.
    EXPECT_EQ(rowWith(rows, 3, S("7"), 1), L({"Party Total ", "", "AD:40.00", "", "300.00", "", "", "", "", "", "300.00", "", "100.00"}))
        << "the journal credits the party nothing; disc/adj 300 over the settled 300";
    // Print Part: the unpaid debit note and the advance under their party.
    EXPECT_EQ(rowWith(rows, 3, S("DN1.")), L({"#", "", "DN1.", "10/06/2017", "", "300.00", "", "", "", "", "", "300.00"}));
    // An advance counts as received and lowers the due: HARI's total has 1000 + 500 received and
    // 300 - 500 = -200 due.
    EXPECT_EQ(rowWith(rows, 3, S("ADV1.")), L({"", "", "ADV1.", "15/06/2017", "", "", "", "", "500.00", "", "", "-500.00"}));
    EXPECT_EQ(rowWith(rows, 3, S("ADV1."), 1),
              L({"Party Total ", "", "AD:10.00", "", "1000.00", "300.00", "", "", "1500.00", "", "", "-200.00"}));
    // A return against a bill still partly due: its due is the bill's balance, 500.
    EXPECT_EQ(rowWith(rows, 3, S("10")), L({"ISHA", "VALSAD", "10", "01/05/2017", "1000.00", "", "31/05/17", "31", "500.00", "", "", "500.00"}));
    EXPECT_EQ(rowWith(rows, 3, S("CN1")), L({"", "G.R.", "CN1", "20/06/2017", "", "", "", "", "", "200.00", "", "500.00"}));
    EXPECT_EQ(rowWith(rows, 3, S("CN1"), 1), L({"Party Total ", "", "AD:0.00", "", "1000.00", "", "", "", "500.00", "200.00", "", "1000.00"}));
    // Returns of a party without bills, after the last party.
    EXPECT_EQ(rowWith(rows, 1, S("G.R. for non sales party "), 1), L({"TARUN", "G.R.", "CN2", "01/07/2017", "", "", "", "", "", "500.00"}));
    EXPECT_EQ(rowWith(rows, 1, S("G.R. for non sales party "), 2), L({"TARUN", "G.R.", "GP1", "02/07/2017", "", "", "", "", "", "300.00"}));
    // Amount 8,300; received 1000 + 500 + 920 + 600 + 0 + 800 + 1500 + 500 = 5,820; returns 200 + 800;
    // due 1000 + 410 − 100 + 400 − 200 + 500 + 500 = 2,510.
    EXPECT_EQ(rowWith(rows, 1, S("Agent Total ")),
              L({"Agent Total ", "", "", "", "8300.00", "300.00", "", "", "5820.00", "1000.00", "660.00", "2510.00", "7.95"}));
    EXPECT_EQ(rowWith(rows, 1, S("Agent Total "), 1), L({"Commission Rate @ 1.50%"}));
    EXPECT_EQ(rowWith(rows, 1, S("Agent Total "), 2), L({"Commission on ", "", "", "5820.00"}));
    // 1.50% of 5,820 is 87.30, and the commission is expected as a whole amount, 87.00.
    EXPECT_EQ(rowWith(rows, 1, S("Agent Total "), 3), L({"Commission ", "", "", "87.00"}));
    EXPECT_FALSE(hasRow(rows, 1, S("TDS @ 5%")));
    // With one agent chosen the grand total repeats that agent's figures, but without the
    // percentage in the last column, which is 660 over 8,300 = 7.95 in the agent's row.
    EXPECT_EQ(rows.back(), L({"Grand Total ", "", "", "", "8300.00", "300.00", "", "", "5820.00", "1000.00", "660.00", "2510.00"}));
    EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join(u'|').toStdString();

    // Without Print Part the party's return and other entries go; the non-sales party's stay.
    s->tick(S("partdtl"))->setChecked(false);
    const QVector<QStringList> bare = run(*s);
    EXPECT_FALSE(hasRow(bare, 3, S("CN1")));
    EXPECT_FALSE(hasRow(bare, 3, S("DN1.")));
    EXPECT_TRUE(hasRow(bare, 3, S("CN2")));
}

TEST_F(StyleOne, CommissionTdsAndSummaries)
{
    // BETA AGENT earns 1%, so 1,500,000 received gives a commission of exactly 15,000, the
    // smallest amount in this test that has a TDS row.
    bill(20, 20, "20", "20170501", 1500000, 0);
    receipt(20, "20", "20170501", "20170601", "1500000");
    auto s = open({2});
    QVector<QStringList> rows = run(*s);
    EXPECT_EQ(rowWith(rows, 1, S("Commission ")), L({"Commission ", "", "", "15000.00"}));
    EXPECT_EQ(rowWith(rows, 1, S("TDS @ 5%")), L({"TDS @ 5%", "", "", "750.00"}));
    // The bill's own entry is negative, so the condition on amt changes the receipt alone. With
    // 100 less received the commission is 14,999 and the TDS row has to go.
    ok(S("UPDATE olgr SET amt = 1499900 WHERE id_mas = 20 AND amt > 0"));
    rows = run(*s);
    EXPECT_EQ(rowWith(rows, 1, S("Commission ")), L({"Commission ", "", "", "14999.00"}));
    EXPECT_FALSE(hasRow(rows, 1, S("TDS @ 5%")));

    // Agent Summary over Party Summary: one row per agent with bills; GAMMA's lone return none.
    auto t = open({1, 2, 3});
    // With both summaries ticked the agent summary wins: no party rows are left.
    t->tick(S("agtsum"))->setChecked(true);
    t->tick(S("Summary"))->setChecked(true);
    rows = run(*t);
    ASSERT_EQ(rows.size(), 6) << "two agent rows, their empty rows, the grand total and its empty row";
    EXPECT_EQ(rows[0].value(0), S("ALPHA AGENT"));
    EXPECT_EQ(rows[2].value(0), S("BETA AGENT"));
    EXPECT_FALSE(hasRow(rows, 1, S("GAMMA AGENT")));
    EXPECT_FALSE(hasRow(rows, 1, S("Party Total ")));

    // Party Summary: a party's row carries its name and city.
    auto u = open({1});
    u->tick(S("Summary"))->setChecked(true);
    rows = run(*u);
    // In the summary the average days stand in the row with the party's name, which replaces both
    // the bill rows and the separate total row.
    EXPECT_EQ(rowWith(rows, 1, S("FALGUNI")).mid(0, 5), L({"FALGUNI", "ANAND", "AD:40.00", "", "300.00"}));
    EXPECT_FALSE(hasRow(rows, 3, S("5")));
}

TEST_F(StyleOne, RowsTakeTheirStyles)
{
    auto s = open({1});
    run(*s);
    const std::vector<ReportCell>& cells = s->lastCells();
    // Gives the first cell with this text, or an empty cell whose style matches none of the
    // expected ones.
    const auto cellOf = [&](const char* text) -> ReportCell {
        for (const ReportCell& c : cells)
            if (c.celldata == S(text)) return c;
        return {};
    };
    const ReportCell bn = cellOf("CHIRAG");
    EXPECT_EQ(bn.stylid(), S("Str_Arn-9"));
    // The row number of the party's cell is used to reach the other columns of the same bill.
    int row = bn.trow;
    for (const ReportCell& c : cells) {
        if (c.trow == row && c.cell == 13) {
            EXPECT_EQ(c.stylid(), S("No_Cell9")) << "DISC % of the bill";
        }
    }
    row = cellOf("Agent Total ").trow;
    for (const ReportCell& c : cells) {
        if (c.trow == row) {
            EXPECT_EQ(c.stylid(), S("No_Colh7-B")) << c.cell;
        }
    }
    const ReportCell rate = cellOf("Commission Rate @ 1.50%");
    EXPECT_EQ(rate.stylid(), S("Str_Cell1"));
    // The merge count leaves out the first column, so 2 covers three columns.
    EXPECT_EQ(rate.mrgacross, 2) << "columns 1 to 3";
}

TEST_F(StyleOne, OnlyBillsOpenAtThePeriodStart)
{
    // Dated inside the period that starts on 1 April 2018, whereas all the bills of SetUp are
    // older than that start.
    bill(30, 10, "30", "20180501", 1000, 0);
    auto s = open({1}, QDate(2018, 4, 1));
    s->tick(S("IsOnlyOpbal"))->setChecked(true);
    const QVector<QStringList> rows = run(*s);
    // Paid in full before the start: gone; unpaid, half paid, 80 short: listed; a bill of the
    // period with nothing before the start: gone.
    EXPECT_FALSE(hasRow(rows, 3, S("1")));
    EXPECT_EQ(rowWith(rows, 3, S("2")).value(11), S("1000.00"));
    EXPECT_EQ(rowWith(rows, 3, S("3")).value(11), S("410.00"));
    EXPECT_EQ(rowWith(rows, 3, S("4")).value(11), S("-100.00"));
    EXPECT_FALSE(hasRow(rows, 3, S("30")));
}

// The earlier rule sets over one scenario dated in each period.
class EarlierRuleSets : public StyleOne {
protected:
    // Writes the same cases into the given year for the parties of agent 4. It first removes those
    // of an earlier call, so one test can go through several years; the parties of SetUp, with ids
    // below 30, are not touched.
    void scenario(int year)
    {
        // The result is a temporary array. Its constData() stays valid until the end of the
        // statement it is used in, so it may be passed straight on but not kept in a variable.
        const auto d = [&](const char* md) { return (QByteArray::number(year) + md); };
        // Ids start from ten times the year, 20161 for the first bill of 2016. The sale lines in
        // tslsl are not cleared between calls, and separate ids keep one year's lines away from
        // another year's bills.
        const int u = year * 10;
        ok(S("DELETE FROM olgr WHERE id_mas >= 30"));
        ok(S("DELETE FROM tslsh WHERE id_mas >= 30"));
        ok(S("DELETE FROM twslh WHERE id_mas >= 30"));
        bill(u + 1, 30, "A", d("0501").constData(), 1000, 180);
        receipt(30, "A", d("0501").constData(), d("0531").constData(), "1180");
        // The two lines of bill A differ in sn: the 800 with sn 1 is expected as Super Net Sales
        // and the 380 with sn 0 as Net Sales.
        ok(S("INSERT INTO tslsl (euid, uid, amt, sn, id_mbook) VALUES (%1, %2, 800, 1, 1), (%3, %2, 380, 0, 1)").arg(n(u + 1), n(u + 1), n(u + 2)));
        // One note of 1,180 split 500 and 680 over two bills.
        bill(u + 2, 31, "B1", d("0501").constData(), 1000, 180);
        bill(u + 3, 31, "B2", d("0502").constData(), 1000, 180);
        note(u + 4, 31, 4, "N1", d("0601").constData(), 1180);
        row(31, "B1", d("0501").constData(), d("0601").constData(), "500", kCredit, u + 4);
        row(31, "B2", d("0502").constData(), d("0601").constData(), "680", kCredit, u + 4);
        // Two notes against one bill and a receipt settle it; another bill paid after 10 days.
        bill(u + 5, 32, "C", d("0501").constData(), 1000, 180);
        note(u + 6, 32, 4, "N2", d("0601").constData(), 300);
        note(u + 7, 32, 4, "N3", d("0601").constData(), 400);
        row(32, "C", d("0501").constData(), d("0601").constData(), "300", kCredit, u + 6);
        row(32, "C", d("0501").constData(), d("0601").constData(), "400", kCredit, u + 7);
        receipt(32, "C", d("0501").constData(), d("0611").constData(), "480");
        bill(u + 8, 32, "D", d("0501").constData(), 1000, 0);
        receipt(32, "D", d("0501").constData(), d("0510").constData(), "1000");
        // A credit note's balance from before the period.
        row(32, "OLD", QByteArray::number(year - 1).append("0301").constData(), QByteArray::number(year - 1).append("0301").constData(), "250", kCredit, 999);
    }
};

TEST_F(EarlierRuleSets, TaxKeptInAndReturnsByRule)
{
    // Both years show amounts with tax, 1180. In 2016 the whole note of 1180 falls on its first
    // bill: B1 has 1180 returned and 500 - 1180 = -680 received, and B2's share of 680 counts as
    // received. In 2015 each bill shows its own share as a return, 500 and 680. The dues, 680 and
    // 500, are the same under both rules.
    struct Case {
        int year;
        QStringList a, b1, b2, c, partyC;
        bool oldNote;
    } cases[] = {
        {2016, L({"KIRAN", "VAPI", "A", "01/05/2016", "1180.00", "", "31/05/16", "31", "1180.00"}),
         L({"LATA", "VAPI", "B1", "01/05/2016", "1180.00", "", "", "", "-680.00", "1180.00", "", "680.00"}),
         L({"", "", "B2", "02/05/2016", "1180.00", "", "", "", "680.00", "", "", "500.00"}),
         L({"MOHAN", "VAPI", "C", "01/05/2016", "1180.00", "", "11/06/16", "42", "480.00", "700.00"}),
         L({"Party Total ", "", "AD:4.00", "", "2180.00", "", "", "", "1480.00", "700.00"}), false},
        {2015, L({"KIRAN", "VAPI", "A", "01/05/2015", "1180.00", "", "31/05/15", "31", "1180.00"}),
         L({"LATA", "VAPI", "B1", "01/05/2015", "1180.00", "", "", "", "", "500.00", "", "680.00"}),
         L({"", "", "B2", "02/05/2015", "1180.00", "", "", "", "", "680.00", "", "500.00"}),
         L({"MOHAN", "VAPI", "C", "01/05/2015", "1180.00", "", "11/06/15", "42", "480.00", "700.00"}),
         L({"Party Total ", "", "AD:4.00", "", "2180.00", "", "", "", "1480.00", "950.00", "", "-250.00"}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        scenario(c.year);
        auto s = open({4}, QDate(c.year, 4, 1));
        s->tick(S("IsOnlyOpbal"))->setChecked(c.year < 2016);   // not read before 2016
        const QVector<QStringList> rows = run(*s);
        EXPECT_EQ(rowWith(rows, 3, S("A")), c.a);
        EXPECT_EQ(rowWith(rows, 3, S("B1")), c.b1);
        EXPECT_EQ(rowWith(rows, 3, S("B2")), c.b2);
        EXPECT_EQ(rowWith(rows, 3, S("C")), c.c);
        // The note's own balance from before the period: the second pass takes it only early.
        EXPECT_EQ(hasRow(rows, 3, S("OLD.")), c.oldNote);
        if (c.oldNote) {
            // The old note is introduced by a heading row of its own, found one row above it.
            EXPECT_EQ(rowWith(rows, 3, S("OLD."), -1), L({"", "G.R."}));
            EXPECT_EQ(rowWith(rows, 3, S("OLD.")), L({"", "", "OLD.", "01/03/2014", "", "", "", "", "", "250.00", "", "-250.00"}));
        }
        EXPECT_EQ(rowWith(rows, 1, S("Party Total "), 0).value(0), S("Party Total "));
        // The party total follows the last row of MOHAN, which is the old note in 2015 and bill D
        // in 2016. The 250 raises the returns from 700 to 950 and brings the due to -250. D's 9
        // days weigh 9 x 1000 over 2180 = 4.13, printed as 4.00.
        const QStringList partyC = rowWith(rows, 3, c.oldNote ? S("OLD.") : S("D"), 1);
        EXPECT_EQ(partyC, c.partyC) << "C, with its returns, is out of the days (D's 9 of them), the settled 2,180 divides";
        EXPECT_EQ(rowWith(rows, 1, S("Super Net Sales")), L({"Super Net Sales", "800.00"}));
        EXPECT_EQ(rowWith(rows, 1, S("Net Sales")), L({"Net Sales", "380.00"}));
        // Agent 4 has a commission of 1% in the master, yet the earlier rules print the two sales
        // figures in place of the commission rows.
        EXPECT_FALSE(hasRow(rows, 1, S("Commission Rate @ 1.00%")));
    }
}

TEST_F(EarlierRuleSets, OnlyOpenBillsIn2016TakeTheirLines)
{
    scenario(2016);
    // The start of 15 May falls between the payments of D on 10 May and of A on 31 May.
    auto s = open({4}, QDate(2016, 5, 15));
    s->tick(S("IsOnlyOpbal"))->setChecked(true);
    const QVector<QStringList> rows = run(*s);
    EXPECT_TRUE(hasRow(rows, 3, S("A"))) << "unpaid on 15 May";
    EXPECT_FALSE(hasRow(rows, 3, S("D"))) << "paid on 10 May";
    EXPECT_EQ(rowWith(rows, 1, S("Super Net Sales")), L({"Super Net Sales", "800.00"})) << "the lines of a bill from before the period";
}

TEST_F(StyleOne, ARefusedReadLosesNothing)
{
    auto s = open({1});
    // Renaming the returns table makes its read fail with a real server error. The form is opened
    // first, so the failure falls into generate() itself.
    ok(S("RENAME TABLE twslh TO twslh_gone"));
    responder.clear();
    folder.clear();
    EXPECT_FALSE(s->generate());
    // The table gets its name back before the first ASSERT, because a failing ASSERT leaves the
    // test at once and would leave the later tests without twslh.
    ok(S("RENAME TABLE twslh_gone TO twslh"));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, msg::kServerError);
    EXPECT_TRUE(responder.shown()[0].text.contains(S("twslh"))) << responder.shown()[0].text.toStdString();
    EXPECT_TRUE(folder.written().isEmpty());
}

// Checks the sheet as printed: each workbook is turned into a PDF and searched for a line that
// belongs to its rules. The 2017 case reads the bills of SetUp, which scenario() leaves alone, so
// it can run after the 2016 data is written.
TEST_F(EarlierRuleSets, EachRuleSetPrinted)
{
    scenario(2016);
    struct Case {
        QDate from;
        std::initializer_list<int> agents;
        const char* shot;
        const char* word;
    } cases[] = {{QDate(2017, 4, 1), {1}, "style1-2017", "Commission Rate @ 1.50%"}, {QDate(2016, 4, 1), {4}, "style1-2016", "Net Sales"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        auto s = open(c.agents, c.from);
        run(*s);
        // The path comes from the report that has just run, so run() has to come first.
        const zavtest::PdfFacts f = workbookPdf(s->report().XMLNAME, c.shot);
        ASSERT_TRUE(f.ok) << f.error.toStdString();
        EXPECT_TRUE(f.landscape);
        EXPECT_GE(f.pages, 1);
        const QString text = zavtest::squeezed(f.text);
        EXPECT_TRUE(text.contains(S(c.word))) << text.toStdString();
        EXPECT_TRUE(text.contains(S("Agent/Party Wise Sales & Due detail")));
    }
    // Replaces the 2016 cases with the same ones a year earlier, which puts the period under the
    // oldest rules.
    scenario(2015);
    auto s = open({4}, QDate(2015, 4, 1));
    run(*s);
    const zavtest::PdfFacts f = workbookPdf(s->report().XMLNAME, "style1-early");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_TRUE(zavtest::squeezed(f.text).contains(S("Super Net Sales")));
}

} // namespace
