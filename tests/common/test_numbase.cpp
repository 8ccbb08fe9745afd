/*
 * Checks conversions between numbers and their binary or hex digit texts, and the bit layouts of
 * single and double values. Fixed tables cover whole numbers and fractions, while the
 * floating-point cases go out through float2bin and back through bin2float, with the machine's own
 * bits as the reference. The random digits can only be checked by range, so they are read back
 * through hex2dec.
 */
#include "numbase.h"
#include <cstring>
#include <gtest/gtest.h>

namespace {
// The machine's own bit patterns, to check the digit-text conversions against.
QString singleBits(float f)
{
    quint32 u;
    std::memcpy(&u, &f, 4);
    // QString::number drops leading zeros: 0.75f would give 30 digits. The padding restores the
    // sign and high exponent digits.
    return QString::number(u, 2).rightJustified(32, u'0');
}
QString doubleBits(double d)
{
    quint64 u;
    std::memcpy(&u, &d, 8);
    return QString::number(u, 2).rightJustified(64, u'0');
}
}

TEST(NumberBase, WholeNumbersAndDigitTexts)
{
    struct Case { quint64 n; int base; const char* digits; } cases[] = {
        {255, 16, "ff"}, {10, 2, "1010"}, {0, 2, "0"}, {0, 16, "0"}, {4095, 16, "fff"}, {8, 8, "10"},
        {35, 3, "1022"}, {18446744073709551615ull, 16, "ffffffffffffffff"},
    };
    for (const Case& c : cases) EXPECT_EQ(dec2basx(c.n, c.base), QLatin1String(c.digits)) << c.n;

    EXPECT_EQ(bin2dec(QStringLiteral("1010")), 10u);
    EXPECT_EQ(bin2dec(QStringLiteral(" 1010 ")), 10u);
    // A character that is no digit counts as 0 but holds its place: 4 + 0 + 1.
    EXPECT_EQ(bin2dec(QStringLiteral("1x1")), 5u);
    EXPECT_EQ(bin2dec(QString()), 0u);
    // The first digit after the point weighs a half, the second a quarter, so "101" is 0.5 +
    // 0.125.
    EXPECT_DOUBLE_EQ(bin2dec2(QStringLiteral("01")), 0.25);
    EXPECT_DOUBLE_EQ(bin2dec2(QStringLiteral("101")), 0.625);

    // Unlike bin2dec, a trailing blank here holds a place as a zero digit: "A " is 10 * 16 + 0.
    struct Hex { const char* text; quint64 n; } hexes[] = {
        {"1A", 26}, {"ff", 255}, {"FF", 255}, {"A ", 160}, {"ffff", 65535}, {"1g", 16}, {"", 0},
        {"10000", 65536},
    };
    for (const Hex& c : hexes) EXPECT_EQ(hex2dec(QLatin1String(c.text)), c.n) << c.text;

    // Groups of four are taken from the left and the last is filled with zeros on its right: 1010
    // 0000, not 0001 0100.
    EXPECT_EQ(bin2hex(QStringLiteral("10100")), QLatin1String("a0"));
    EXPECT_EQ(bin2hex(QStringLiteral("11111110")), QLatin1String("fe"));
    EXPECT_EQ(hex2bin(QStringLiteral("a")), QLatin1String("1010"));
    EXPECT_EQ(hex2bin(QStringLiteral("F1")), QLatin1String("11110001"));
    EXPECT_EQ(hex2bin(QStringLiteral("z")), QLatin1String("0000"));
}

TEST(NumberBase, FractionDigits)
{
    EXPECT_EQ(dec2bin(0.5, 8), QLatin1String("1"));
    EXPECT_EQ(dec2bin(0.625, 8), QLatin1String("101"));
    EXPECT_EQ(dec2bin(0, 8), QString());
    EXPECT_EQ(dec2bin(0.1, 8).size(), 23);
    // The next digit would be a 1, so rounding would change the last 0.
    EXPECT_EQ(dec2bin(0.1, 8), QLatin1String("00011001100110011001100"));
    EXPECT_EQ(dec2bin(0.1).size(), 52);
}

TEST(NumberBase, FloatingPointLayouts)
{
    // Values whose binary fractions end within the layout come out exactly as the machine's.
    for (float v : {0.75f, 10.5f, -2.0f, 2.0f, 1.0f, 0.15625f, 1234.5f, -0.0078125f, 3.0f}) {
        QString bits = float2bin(v, 8);
        EXPECT_EQ(bits, singleBits(v)) << v;
        EXPECT_EQ(bin2float(bits, 8), double(v)) << v;
        EXPECT_EQ(bin2float(bits), double(v)) << v;      // 32 characters read as single
    }
    for (double v : {0.75, 10.5, -2.0, 123456.125, 1e15, 0.001953125, 1099511627776.0}) {
        QString bits = float2bin(v);
        EXPECT_EQ(bits, doubleBits(v)) << v;
        EXPECT_EQ(bin2float(bits), v) << v;
        EXPECT_EQ(bin2float(bits, 16), v) << v;
    }
    // -2 differs from 2 in the sign digit alone.
    EXPECT_EQ(float2bin(-2, 8).mid(1), float2bin(2, 8).mid(1));
    EXPECT_EQ(float2bin(-2, 8).left(1), QLatin1String("1"));
    // Only 23 fraction digits are drawn, the leading zeros of a small fraction among them, and
    // nothing is rounded.
    QString tenth = float2bin(0.1, 8);
    // 0.1 is 1.6 / 16, so the exponent is 127 - 4 = 123. The leading 0001 uses up four of the 23
    // drawn digits; the 19 left are filled with four zeros.
    EXPECT_EQ(tenth, QLatin1String("0" "01111011" "10011001100110011000000"));
    // Zero has no exponent: it is the all-zero pattern.
    EXPECT_EQ(float2bin(0, 8), QString(32, u'0'));
    EXPECT_EQ(float2bin(0), QString(64, u'0'));
}

TEST(NumberBase, RandomHexDigits)
{
    for (int i = 0; i < 200; ++i) {
        QString t = RandGenHex4();
        ASSERT_EQ(t.size(), 2);
        quint64 v = hex2dec(t);
        // Starting at 16 ensures two hex digits without padding; 99 is the text "63".
        EXPECT_GE(v, 16u);
        EXPECT_LE(v, 99u);
    }
}
