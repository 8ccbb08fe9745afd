// The interest of the memo line screens: the combined line part by part, the bill line and the
// receipt line, each against figures worked out by hand.
#include "memolines.h"
#include "testdb.h"

#include <gtest/gtest.h>

namespace {

Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }
const QDate kBill(2024, 4, 1);

struct CombinedCase {
    const char* what;
    const char *bill, *tax, *pct, *rate;
    std::array<std::pair<const char*, int>, 3> parts;   // amount, days after the bill (-1: no date)
    std::array<int, 3> late;
    const char *interest, *shortAmt, *finalAmt, *maxDisc;
};

} // namespace

TEST(MemoLineInterest, CombinedLineByHand)
{
    const CombinedCase cases[] = {
        {"paid in full late", "10000", "0", "0", "18", {{{"10000", 45}, {"0", -1}, {"0", -1}}}, {15, 0, 0}, "74", "0", "74", "0"},
        // The remainder of 1,000 runs with part 2: 29.59 -> 30 and 59.18 -> 59.
        {"two parts short", "10000", "0", "0", "18", {{{"6000", 40}, {"3000", 60}, {"0", -1}}}, {10, 30, 0}, "89", "1000", "1089", "0"},
        {"paid before due", "10000", "0", "0", "18", {{{"10000", 20}, {"0", -1}, {"0", -1}}}, {-10, 0, 0}, "-49", "0", "-49", "0"},
        {"tax not charged", "11200", "1200", "0", "18", {{{"11200", 45}, {"0", -1}, {"0", -1}}}, {15, 0, 0}, "74", "0", "74", "0"},
        {"maximum discount", "11200", "1200", "2", "18", {{{"11200", 45}, {"0", -1}, {"0", -1}}}, {15, 0, 0}, "74", "-200", "-126", "200"},
        {"rate 0", "10000", "0", "0", "0", {{{"6000", 40}, {"3000", 60}, {"0", -1}}}, {10, 30, 0}, "0", "1000", "1000", "0"},
        // The remainder goes to the last part with an amount even past a gap.
        {"third part only", "10000", "0", "0", "36.5", {{{"0", -1}, {"0", -1}, {"5000", 40}}}, {0, 0, 10}, "100", "5000", "5100", "0"},
    };
    for (const CombinedCase& c : cases) {
        CombinedLine l;
        l.bill = D(c.bill);
        l.tax = D(c.tax);
        l.discPct = D(c.pct);
        l.rate = D(c.rate);
        l.crdays = 30;
        l.billDate = kBill;
        for (int k = 0; k < 3; ++k)
            l.parts[k] = {D(c.parts[k].first), c.parts[k].second < 0 ? QDate() : kBill.addDays(c.parts[k].second)};
        const CombinedFigures f = combinedInterest(l);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(f.lateDays[k], c.late[k]) << c.what << " part " << k + 1;
        EXPECT_EQ(f.interest, D(c.interest)) << c.what;
        EXPECT_EQ(f.shortAmt, D(c.shortAmt)) << c.what;
        EXPECT_EQ(f.finalAmt, D(c.finalAmt)) << c.what;
        EXPECT_EQ(f.maxDisc, D(c.maxDisc)) << c.what;
        EXPECT_EQ(f.taxable, D(c.bill) - D(c.tax)) << c.what;
    }
}

TEST(MemoLineInterest, PartsRoundOnceEachHalfAwayFromZero)
{
    // 1,825 x 10 % x 1 day / 365 = 0.50 exactly: rounds up; before the due date it rounds down.
    for (const auto& [days, want] : {std::pair{31, "1"}, std::pair{29, "-1"}}) {
        CombinedLine l;
        l.bill = D("1825");
        l.rate = D("10");
        l.crdays = 30;
        l.billDate = kBill;
        l.parts[0] = {D("1825"), kBill.addDays(days)};
        EXPECT_EQ(combinedInterest(l).interest, D(want)) << days;
    }
}

TEST(MemoLineInterest, BillAndReceiptLinesByHand)
{
    const QDate memo = kBill.addDays(50);
    const BillLineFigures b = billLineInterest(D("10000"), {}, D("2"), D("18"), kBill, 30, memo);
    EXPECT_EQ(b.maxDisc, D("200"));
    EXPECT_EQ(b.days, 20);
    EXPECT_EQ(b.interest.toString(2), QStringLiteral("96.66"));
    // Due after the memo date: no days, no interest.
    const BillLineFigures early = billLineInterest(D("10000"), {}, D("2"), D("18"), kBill, 60, memo);
    EXPECT_EQ(early.days, 0);
    EXPECT_TRUE(early.interest.isZero());
    // On the taxable amount only.
    EXPECT_EQ(billLineInterest(D("11200"), D("1200"), {}, D("18"), kBill, 30, memo).interest.toString(2), QStringLiteral("98.63"));

    const ReceiptLineFigures r = receiptLineInterest(D("4000"), D("18"), memo.addDays(-20), memo);
    EXPECT_EQ(r.days, 20);
    EXPECT_EQ(r.interest.toString(2), QStringLiteral("39.45"));
    const ReceiptLineFigures late = receiptLineInterest(D("4000"), D("18"), memo.addDays(3), memo);
    EXPECT_EQ(late.days, 0);
    EXPECT_TRUE(late.interest.isZero());
}

// ---- The combined line's look-up on the server --------------------------------------------------

namespace {

class MemoLookup : public DbTest {};

} // namespace

// A bill of 10,000 with 7,974 received and 26 of TDS deducted on that receipt is open by 2,000:
// the TDS is paid on the receipt's date, and a credit of TDS alone is a part too.
TEST_F(MemoLookup, TdsSettledOnABillCountsAsPaid)
{
    ok("DELETE FROM tslsh; DELETE FROM olgr; DELETE FROM mas");
    ok("INSERT INTO mas (id, name, crday, intrate) VALUES (10, 'RAM TRADERS', 30, 18)");
    ok("INSERT INTO tslsh (uid, id_mas, bn, date, netamt, lstamt) VALUES (1, 10, '55', '20240401', 10000, 0)");
    ok("INSERT INTO olgr (uid, id_mas, bn, bndt, date, amt, disc, intr, tds) VALUES "
       "(1, 10, '55', '20240401', '20240401', -10000, 0, 0, 0), (2, 10, '55', '20240401', '20240520', 7974, 0, 0, 26)");
    MemoBillLookup f = lookupCombinedBill(db(), 10, QStringLiteral("55"), QDate(2024, 4, 1), QDate(2025, 3, 31));
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    ASSERT_EQ(f.credits, 1);
    EXPECT_EQ(f.parts[0].amount, D("8000"));
    EXPECT_EQ(f.parts[0].date, QDate(2024, 5, 20));
    CombinedLine l;
    l.bill = f.netamt;
    l.tax = f.lstamt;
    l.rate = f.intrate;
    l.crdays = f.crday;
    l.billDate = f.billDate;
    l.parts = f.parts;
    EXPECT_EQ(combinedInterest(l).shortAmt, D("2000"));

    ok("INSERT INTO olgr (uid, id_mas, bn, bndt, date, amt, disc, intr, tds) VALUES (3, 10, '55', '20240401', '20240601', 0, 0, 0, 100)");
    f = lookupCombinedBill(db(), 10, QStringLiteral("55"), QDate(2024, 4, 1), QDate(2025, 3, 31));
    ASSERT_EQ(f.credits, 2);
    EXPECT_EQ(f.parts[1].amount, D("100"));
    EXPECT_EQ(f.parts[1].date, QDate(2024, 6, 1));
}
