// The FIFO settlement with ageing: bills and payments of one account, the ageing columns, and
// the accounts listed by the option.
#include "fifoageing.h"
#include "testdb.h"

namespace {

Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

// The account id is fixed at 1, the id the settlement tests give their account. The parameters run
// date, number, amount, uid, which is not the member order in the braces.
AgeLedgerLine line(const char* date, const char* bn, const char* amt, qint64 uid)
{
    return AgeLedgerLine{1, QLatin1String(date), D(amt), QLatin1String(bn), uid};
}

// Both cut-offs are 31 March 2025, so days are counted back from there: 10 January gives 21 + 28 +
// 31 = 80.
AgeingRun debtors()
{
    AgeingRun r;
    r.rcvbl = true;
    r.asOn = r.payUpto = QDate(2025, 3, 31);
    return r;
}

// Items as bn|date|amt|days.
QStringList shown(const QVector<AgeItem>& items)
{
    QStringList out;
    for (const AgeItem& x : items)
        out << QStringLiteral("%1|%2|%3|%4").arg(x.bn, x.date, x.amt.toString(2), QString::number(x.oday));
    return out;
}

// A debtor's bills are negative in the ledger and his payments positive. The result turns the
// sign: an unpaid bill comes back positive, an unused payment negative.
TEST(FifoAgeing, SettlementOfOneAccount)
{
    struct Case {
        const char* what;
        const char* opbal;
        QVector<AgeLedgerLine> lines;
        QStringList want;
    };
    AgeAccount a;
    a.id = 1;
    a.name = QStringLiteral("ALPHA");
    // In the second case 700 closes B1 (400) and takes 300 off B2, leaving 600. In the third, R1
    // and 200 of R2 cover the 500 bill, so 200 of R2 and the whole of R3 stay as advances, while
    // the zero R0 yields no item. Where a bill equals the payment left, it must vanish without a
    // zero item and B2 must stay whole.
    const Case cases[] = {
        {"payments equal the bills", "0", {line("20250101", "B1", "-1000", 1), line("20250201", "R1", "1000", 2)}, {}},
        {"a partly paid bill keeps its date",
         "0",
         {line("20250101", "B1", "-400", 1), line("20250110", "B2", "-900", 2), line("20250301", "R1", "700", 3)},
         {"B2|20250110|600.00|80"}},
        {"payments beyond the bills",
         "0",
         {line("20250105", "B1", "-500", 1), line("20250110", "R1", "300", 2), line("20250115", "R2", "400", 3),
          line("20250117", "R0", "0", 4), line("20250120", "R3", "100", 5)},
         {"R2|20250115|-200.00|75", "R3|20250120|-100.00|70"}},
        {"no bills: every payment an advance", "0", {line("20250110", "R1", "300", 1), line("20250120", "R2", "0", 2)},
         {"R1|20250110|-300.00|80"}},
        {"an opening on the bill side is the oldest bill", "-700", {line("20250110", "R1", "200", 1)}, {"Op.Bal|20240401|500.00|364"}},
        {"an opening on the payment side pays first", "300", {line("20250110", "B1", "-1000", 1)}, {"B1|20250110|700.00|80"}},
        {"a bill equal to what is left moves on", "0",
         {line("20250101", "B1", "-300", 1), line("20250102", "B2", "-200", 2), line("20250201", "R1", "300", 3)},
         {"B2|20250102|200.00|88"}},
    };
    for (const Case& c : cases) {
        a.opbal = D(c.opbal);
        // The third argument is the date an opening balance takes as an item; 1 April 2024 makes
        // it 364 days old.
        EXPECT_EQ(shown(due_fifo_gen(a, c.lines, QStringLiteral("20240401"), debtors())), c.want) << c.what;
    }
    // The voucher of the opening is -999.
    a.opbal = D("-100");
    EXPECT_EQ(due_fifo_gen(a, {}, QStringLiteral("20240401"), debtors()).first().uid, -999);
}

TEST(FifoAgeing, CreditorsDropBillsAfterTheAsOnDateButTakeLaterPayments)
{
    AgeAccount a;
    a.id = 1;
    AgeingRun r;
    r.rcvbl = false;
    r.asOn = QDate(2025, 3, 31);
    // The two cut-offs differ here. PB2 of 20 April falls after the as-on date and is dropped, but
    // PY1 of 10 April is within the payment limit and reduces PB1 from 1000 to 700.
    r.payUpto = QDate(2025, 4, 30);
    // Credits are the creditors' bills.
    const QVector<AgeLedgerLine> lines = {line("20250301", "PB1", "1000", 1), line("20250420", "PB2", "500", 2),
                                          line("20250410", "PY1", "-300", 3)};
    EXPECT_EQ(shown(due_fifo_gen(a, lines, QStringLiteral("20240401"), r)), QStringList{"PB1|20250301|700.00|30"});
    // An advance dated after the as-on date has negative days and stands in the first column.
    const QVector<AgeItem> adv = due_fifo_gen(a, {line("20250415", "PY2", "-200", 4)}, QStringLiteral("20240401"), r);
    // This must be an ASSERT, because the next line calls first(), which needs a non-empty list.
    ASSERT_EQ(shown(adv), QStringList{"PY2|20250415|-200.00|-15"});
    EXPECT_EQ(adv.first().ag[0].toString(2), QStringLiteral("-200.00"));
}

TEST(FifoAgeing, AgeingColumnsTakeTheFirstTestThatHolds)
{
    struct Case {
        int l1, l2, l3, days, column;
    };
    // The limits are inclusive: 30 days is column 0 and 31 is column 1. With limits 60, 30, 90 the
    // tests still run in that order, so 45 stops at the first, and 61 fails 60 and 30 and lands in
    // column 2.
    const Case cases[] = {{30, 60, 90, 30, 0}, {30, 60, 90, 31, 1}, {30, 60, 90, 60, 1}, {30, 60, 90, 90, 2},
                          {30, 60, 90, 91, 3}, {30, 60, 90, -5, 0}, {60, 30, 90, 45, 0}, {60, 30, 90, 61, 2},
                          {60, 30, 90, 95, 3}};
    for (const Case& c : cases) {
        AgeingRun r;
        r.l1 = c.l1, r.l2 = c.l2, r.l3 = c.l3;
        EXPECT_EQ(ageingColumn(c.days, r), c.column) << c.l1 << ' ' << c.l2 << ' ' << c.days;
    }
}

TEST(FifoAgeing, TheOptionChoosesAccountsAndTheSign)
{
    // The amount also goes into the first ageing column, so the column totals can be checked
    // against the amounts.
    const auto item = [](qint64 id, const char* name, const char* date, const char* amt) {
        AgeItem x;
        x.id_mas = id;
        x.masname = QLatin1String(name);
        x.date = QLatin1String(date);
        x.amt = x.ag[0] = D(amt);
        return x;
    };
    // Two accounts of one name stay apart.
    const QVector<AgeItem> items = {item(3, "GAMMA", "20250120", "-100"), item(2, "BETA", "20250110", "600"),
                                    item(3, "GAMMA", "20250115", "-200"), item(4, "BETA", "20250105", "50")};
    const auto names = [](const AgeListing& l) {
        QStringList out;
        for (const AgeListed& a : l.accounts) out << a.name + u' ' + a.amt.toString(2);
        return out;
    };
    EXPECT_EQ(names(ageingListing(items, AgeingOption::OnlyPayable)), QStringList({"BETA 600.00", "BETA 50.00"}));
    const AgeListing all = ageingListing(items, AgeingOption::PayableAndExcess);
    // GAMMA comes first in the input but is listed last, under its net of -100 - 200 = -300. The
    // total nets the advance too: 600 + 50 - 300 = 350.
    EXPECT_EQ(names(all), QStringList({"BETA 600.00", "BETA 50.00", "GAMMA -300.00"}));
    EXPECT_EQ(all.amt.toString(2), QStringLiteral("350.00"));
    const AgeListing adv = ageingListing(items, AgeingOption::AdvanceOnly);
    ASSERT_EQ(names(adv), QStringList{"GAMMA 300.00"});
    // Items by date, signs reversed, columns too.
    EXPECT_EQ(shown(adv.accounts.first().items), QStringList({"|20250115|200.00|0", "|20250120|100.00|0"}));
    EXPECT_EQ(adv.ag[0].toString(2), QStringLiteral("300.00"));
}

} // namespace
