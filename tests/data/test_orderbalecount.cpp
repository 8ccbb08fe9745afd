// The two counts of dispatched bales: the quarter rule from the pieces and the distinct numbers.
#include "billtotals.h"
#include "orderbalecount.h"
#include <gtest/gtest.h>

namespace {

Decimal d(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

TEST(OrderBaleCount, QuarterRule)
{
    const struct {
        const char* D;
        const char* P;
        const char* B;
        int K;
        const char* bales;
    } cases[] = {
        {"130", "200", "10", 0, "6.50"},    // 6.5 bales
        {"122", "200", "10", 0, "6"},       // 6.1: nothing added
        {"124", "200", "10", 0, "6.25"},    // 6.2
        {"139", "200", "10", 0, "7"},       // 6.95
        {"126.1", "200", "10", 0, "6"},     // 6.305 lies in the gap above 0.30 and below 0.31
        {"100", "200", "10", 10, "10"},     // ten distinct bale numbers: all bales
        {"250", "200", "10", 3, "10"},      // more pieces than ordered: all bales
        {"120", "200", "10", 0, "6"},       // 6 exactly
        {"112", "200", "10", 0, "5.50"},    // 5.6: 0.60 is still a half
        {"50", "0", "0", 0, "0"},           // no bales: K equals B (0)
        {"50", "100", "0", 2, "0"},         // no bales, two numbers: 0
        {"50", "0", "3", 3, "3"},           // no pieces, K equals B
    };
    for (const auto& c : cases)
        EXPECT_EQ(quarterBales(d(c.D), d(c.P), d(c.B), c.K), d(c.bales))
            << c.D << "/" << c.P << " of " << c.B << " K " << c.K << " gave " << quarterBales(d(c.D), d(c.P), d(c.B), c.K).toString().toStdString();
}

TEST(OrderBaleCount, BaleNumbers)
{
    EXPECT_EQ(filledBaleNumbers({"1", " 1", "2", "", "  ", "3"}), 3) << "blanks do not count, repeats count once";
    EXPECT_EQ(countBales(QStringList{"1", "2", "2", "3", "", " "}), 4) << "a blank number counts as one number";
    QStringList ten;
    for (int i = 1; i <= 10; ++i) ten << QString::number(i);
    EXPECT_EQ(countBales(ten), 10);
    EXPECT_EQ(filledBaleNumbers(ten), 10);
}

} // namespace

namespace {

// An order line's bales from its challan bale numbers: distinct, blanks and repeats counted once
// or not at all, due left negative when more went out than was ordered.
TEST(OrderBaleCount, OrderLineBales)
{
    const struct {
        QStringList balenos;
        const char* ordered;
        const char* cancelled;
        const char* despatched;
        const char* due;
    } cases[] = {
        {{"7", "7"}, "5", "0", "1", "4"},          // two challan lines of one bale
        {{""}, "5", "1", "0", "4"},                // a blank number
        {{" ", "  "}, "5", "0", "0", "5"},
        {{"1", " 1 "}, "5", "0", "1", "4"},        // the same number from two firms
        {{}, "5", "2", "0", "3"},                  // no challan line
        {{"1", "2", "3"}, "2", "0", "3", "-1"},    // more bales than ordered
    };
    for (const auto& c : cases) {
        const OrderLineBales b = orderLineBales(d(c.ordered), d(c.cancelled), c.balenos);
        EXPECT_EQ(b.despatched.toString(), d(c.despatched).toString()) << c.balenos.join(u'|').toStdString();
        EXPECT_EQ(b.due.toString(), d(c.due).toString()) << c.balenos.join(u'|').toStdString();
        EXPECT_EQ(b.cancelled.toString(), d(c.cancelled).toString());
    }
}

} // namespace
