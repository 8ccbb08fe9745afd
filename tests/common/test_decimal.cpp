#include "decimal.h"
#include <QLocale>
#include <gtest/gtest.h>

TEST(Decimal, ParsesAndRoundsHalfAwayFromZero)
{
    struct Case { const char* in; int dec; const char* out; } cases[] = {
        {"2.675", 2, "2.68"}, {"-2.675", 2, "-2.68"}, {"2.5", 0, "3"}, {"-2.5", 0, "-3"},
        {"0.005", 2, "0.01"}, {"1234567890123.45", 2, "1234567890123.45"}, {"  12  ", 3, "12.000"},
        {"0.000000015", 8, "0.00000002"}, {"-0.004", 2, "0.00"}, {"99999999999999999999.99", 2, "99999999999999999999.99"},
        // Either side of 2^62 and 2^64 units and whole numbers.
        {"46116860184.27387903", 2, "46116860184.27"}, {"-46116860184.275", 2, "-46116860184.28"},
        {"18446744073709551615", 0, "18446744073709551615"}, {"-18446744073709551616.125", 2, "-18446744073709551616.13"},
        {"184467440737.09551615", 8, "184467440737.09551615"}, {"-184467440737.09551616", 8, "-184467440737.09551616"},
        {"184467440737.09551616", 4, "184467440737.0955"}, {"-184467440737.09551615", 3, "-184467440737.096"},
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

// A local REAL read back: the value its shortest text stands for, amounts of cents included.
TEST(Decimal, FromDoubleIsTheShortestText)
{
    const double values[] = {0.1, -0.1, 0.05, 1974.5, -474.5, 2.675, 1.005, 99999999999.99, -99999999999.99, 999999999999.99,
                             0.125, 1.0 / 3.0, 25.5, -0.01, 1e-9, 123456.789, 4503599627370.49};
    for (double v : values) {
        const QString text = QString::number(v, 'g', QLocale::FloatingPointShortest);
        const Decimal want = text.contains(u'e') ? Decimal::fromString(QString::number(v, 'f', 8)) : Decimal::fromString(text);
        EXPECT_EQ(Decimal::fromDouble(v), want) << text.toStdString();
    }
}

// The double of an amount is the one its text reads as, on either side of 2^53 units.
TEST(Decimal, ToDoubleIsTheDoubleOfItsText)
{
    const char* const values[] = {"0", "0.1", "-0.1", "2.675", "1.005", "-474.5", "0.00000001", "12.125", "99999999999.99",
                                  "-99999999999.99", "90071992.54740991", "90071992.54740993", "-90071992.54740993",
                                  "123456789012345.12345678"};
    for (const char* v : values) {
        const QString text = QLatin1String(v);
        const Decimal d = Decimal::fromString(text);
        EXPECT_EQ(d.toDouble(), d.toString().toDouble()) << v;
    }
}

// A quotient rounded once: exact halves go away from zero, however far past the eighth
// decimal the quotient runs on.
TEST(Decimal, QuotientRoundedOnce)
{
    struct Case { const char* num; const char* den; int decimals; const char* want; } cases[] = {
        {"146182.5", "36500", 2, "4.01"},       // 111.25 x 18 x 73 / 36500 is 4.005
        {"-146182.5", "36500", 2, "-4.01"},
        {"146182.4", "36500", 2, "4.00"},
        {"164250", "36500", 0, "5"},            // 4.5
        {"10", "3", 2, "3.33"},
        {"2", "3", 0, "1"},
        {"10", "0", 2, "0.00"},
        {"10", "3", 8, "3.33333333"},
        {"12345678901234567890123", "1000", 2, "12345678901234567890.12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decimal::fromString(QString::fromLatin1(c.num)).dividedBy(Decimal::fromString(QString::fromLatin1(c.den)), c.decimals).toString(c.decimals),
                  QLatin1String(c.want))
            << c.num << " / " << c.den;
    // Dividing in steps rounds at the eighth decimal first and loses the half.
    EXPECT_EQ((Decimal::fromString(u"111.25") * Decimal(18) / Decimal(100) / Decimal(365) * Decimal(73)).rounded(2).toString(2),
              QLatin1String("4.00"));
}

// A quotient by a whole number is the quotient by any other divisor, rounded once at the eighth
// decimal, on either side of the numerators whose eighth decimal the division keeps.
TEST(Decimal, QuotientByAWholeNumber)
{
    const struct {
        const char *num, *den, *want;
    } cases[] = {
        {"200", "100", "2"},
        {"0.00000050", "100", "0.00000001"},        // 0.000000005: the half goes away from zero
        {"-0.00000050", "100", "-0.00000001"},
        {"0.00000049", "100", "0"},
        {"1", "-3", "-0.33333333"},
        {"-2", "3", "-0.66666667"},
        {"5400000", "36000", "150"},
        {"146182.5", "36500", "4.005"},
        {"99999999999999.99999999", "7", "14285714285714.28571428"},    // just below 10^14
        {"-99999999999999.99999999", "7", "-14285714285714.28571428"},
        {"100000000000000", "7", "14285714285714.2857143"},             // 10^14: the scaling keeps 7 decimals
        {"1", "0.5", "2"},
        {"10", "2.5", "4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decimal::fromString(QString::fromLatin1(c.num)) / Decimal::fromString(QString::fromLatin1(c.den)),
                  Decimal::fromString(QString::fromLatin1(c.want)))
            << c.num << " / " << c.den;
}

// Results beyond the type are the overflow value, never a wrapped number; in range, exact.
TEST(Decimal, OverflowIsDetectedNotWrapped)
{
    const Decimal big = Decimal::fromString(u"12345678901234567890");
    const Decimal max = Decimal::fromString(u"99999999999999999999999999999");
    struct Case { Decimal got; const char* want; };
    const Case cases[] = {
        {big * big, "Overflow"},
        {big * Decimal(1000), "12345678901234567890000"},
        {Decimal::fromString(u"2000000000000000") * Decimal::fromString(u"1000000000000000"), "Overflow"},
        {Decimal::fromString(u"1000000000000000") * Decimal::fromString(u"1000000000000000"), "1000000000000000000000000000000"},
        {max * Decimal(10) + max * Decimal(10), "Overflow"},
        {-(max * Decimal(100)), "Overflow"},
        {Decimal::fromString(u"0.5") * Decimal::fromString(u"10000000000000000000000000000"), "5000000000000000000000000000"},
        {Decimal::fromString(u"-12345678901234.56789") * Decimal::fromString(u"1000.5"), "-12351851740685185.173945"},
        {Decimal::fromString(u"1.00000001") * Decimal::fromString(u"-1.00000001"), "-1.00000002"},
        {max / Decimal::fromString(u"0.00000001"), "Overflow"},
        {Decimal::overflow() - Decimal(1), "Overflow"},
    };
    int i = 0;
    for (const Case& c : cases) EXPECT_EQ(c.got.toString(), QLatin1String(c.want)) << i++;
    EXPECT_EQ((max + max).toString(), QLatin1String("199999999999999999999999999998"));
    EXPECT_TRUE((big * big).isOverflow());
    EXPECT_FALSE((max + max).isOverflow());
}

// Interest kept as an exact fraction: each line rounds on its own, a sum rounds once.
TEST(Decimal, ExactRatioInterestAndItsSum)
{
    struct Case { int days; const char* rate; const char* amount; int year; const char* want; } cases[] = {
        {30, "18", "10000", 360, "150.00"},
        {1, "12", "1005.00", 360, "0.34"},       // 0.335
        {-1, "12", "1005.00", 360, "-0.34"},
        {30, "18", "1000", 365, "14.79"},
        {0, "18", "1000", 365, "0.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExactRatio::interest(c.days, Decimal::fromString(QString::fromLatin1(c.rate)),
                                       Decimal::fromString(QString::fromLatin1(c.amount)), c.year)
                      .rounded(2)
                      .toString(2),
                  QLatin1String(c.want))
            << c.days << " days of " << c.amount;
    const ExactRatio line = ExactRatio::interest(1, Decimal(12), Decimal::fromString(u"1005"), 360);
    EXPECT_EQ((line + line + line).rounded(2).toString(2), QLatin1String("1.01"));
    EXPECT_EQ((line + line + line + -line).rounded(2).toString(2), QLatin1String("0.67"));
    // Fractions over other denominators add exactly too: 1/3 + 1/6 is a half.
    EXPECT_EQ((ExactRatio(1, 3) + ExactRatio(1, 6)).rounded(0).toString(0), QLatin1String("1"));
    EXPECT_EQ(ratioRounded(Decimal::fromString(u"146182.5"), Decimal(36500), 2).toString(2), QLatin1String("4.01"));
    EXPECT_EQ(ratioRounded(Decimal(10), Decimal(), 2).toString(2), QLatin1String("0.00"));
}

// Rounding to a multiple: halves go away from zero, exactly at the half.
TEST(Decimal, RoundsToAMultiple)
{
    struct Case { const char* in; long long multiple; const char* want; } cases[] = {
        {"137940", 1000, "138000"}, {"13800", 1000, "14000"}, {"1499.99999999", 1000, "1000"}, {"1500", 1000, "2000"},
        {"-1500", 1000, "-2000"}, {"499.99", 1000, "0"}, {"12.5", 0, "13"}, {"2.49", 1, "2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decimal::fromString(QString::fromLatin1(c.in)).roundedToMultiple(c.multiple).toString(), QLatin1String(c.want)) << c.in;
}
