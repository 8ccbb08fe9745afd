#include "decimal.h"
#include <gtest/gtest.h>

TEST(Decimal, ParsesAndRoundsHalfAwayFromZero)
{
    struct Case { const char* in; int dec; const char* out; } cases[] = {
        {"2.675", 2, "2.68"}, {"-2.675", 2, "-2.68"}, {"2.5", 0, "3"}, {"-2.5", 0, "-3"},
        {"0.005", 2, "0.01"}, {"1234567890123.45", 2, "1234567890123.45"}, {"  12  ", 3, "12.000"},
        {"0.000000015", 8, "0.00000002"}, {"-0.004", 2, "0.00"}, {"99999999999999999999.99", 2, "99999999999999999999.99"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decimal::fromString(QString::fromLatin1(c.in)).toString(c.dec), QLatin1String(c.out)) << c.in;
    EXPECT_FALSE(Decimal::parse(u"12a").has_value());
    EXPECT_FALSE(Decimal::parse(u"").has_value());
    EXPECT_FALSE(Decimal::parse(u"1.2.3").has_value());
}

TEST(Decimal, ArithmeticIsExact)
{
    Decimal a = Decimal::fromString(u"0.1"), b = Decimal::fromString(u"0.2");
    EXPECT_EQ((a + b).toString(), QLatin1String("0.3"));
    EXPECT_EQ((Decimal::fromString(u"1250.50") * Decimal::fromString(u"18")).toString(2), QLatin1String("22509.00"));
    EXPECT_EQ((Decimal::fromString(u"10") / Decimal::fromString(u"3")).toString(8), QLatin1String("3.33333333"));
    EXPECT_EQ((Decimal::fromString(u"10") / Decimal()).toString(), QLatin1String("0"));
    EXPECT_EQ(Decimal::fromDouble(2.675).toString(2), QLatin1String("2.68"));
    EXPECT_EQ(Decimal::fromString(u"-123.456").integerDigits(), 3);
}
