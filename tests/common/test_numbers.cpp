/*
 * Pins down the texts that amounts, quantities and versions are shown as, along with small helpers
 * for ratios, lists and file names. Most tests run a table of inputs through one or more functions
 * and compare exact texts, blanks and signs included, so a changed pad or rounding fails here.
 * Amounts are built as Decimal from text, which keeps halves exact. Functions that share a row are
 * meant to agree or to differ just as its columns say.
 */
#include "context.h"
#include "numbers.h"
#include <gtest/gtest.h>

namespace {
// Going through text keeps 2.675 exact. As a double it lies slightly below that, and the rounding
// cases would no longer test a true half.
Decimal N(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }
}

TEST(Numbers, TrimmedNumberTexts)
{
    // Halves round away from zero on both sides, 2.675 to 2.68 and -2.675 to -2.68, and a negative
    // that rounds to zero loses its sign. The tin column ignores width and dec and rounds to a
    // whole number.
    struct Case { const char* n; int width, dec; const char* tn; const char* tin; } cases[] = {
        {"2.5", 12, 2, "2.50", "3"}, {"-2.5", 12, 2, "-2.50", "-3"}, {"2.675", 12, 2, "2.68", "3"},
        {"-2.675", 12, 2, "-2.68", "-3"}, {"12.5", 12, 0, "13", "13"}, {"0", 12, 2, "0.00", "0"},
        {"-0.004", 12, 2, "0.00", "0"}, {"1234567.125", 12, 2, "1234567.13", "1234567"},
        {"0.0005", 12, 3, "0.001", "0"}, {"-7", 20, 0, "-7", "-7"},
        // A number wider than the width keeps all its digits.
        {"123456789012.5", 8, 2, "123456789012.50", "123456789013"},
        {"99999999999999999999", 20, 0, "99999999999999999999", "99999999999999999999"},
    };
    for (const Case& c : cases) {
        // The three names take the same arguments and must give the same text.
        EXPECT_EQ(tn(N(c.n), c.width, c.dec), QLatin1String(c.tn)) << c.n;
        EXPECT_EQ(TN(N(c.n), c.width, c.dec), QLatin1String(c.tn)) << c.n;
        EXPECT_EQ(trimNum(N(c.n), c.width, c.dec), QLatin1String(c.tn)) << c.n;
        EXPECT_EQ(tin(N(c.n)), QLatin1String(c.tin)) << c.n;
        EXPECT_EQ(trimNumInt(N(c.n)), QLatin1String(c.tin)) << c.n;
    }
    EXPECT_EQ(tin(42), QLatin1String("42"));
    // This value needs more than 32 bits, so narrowing on the way in would show.
    EXPECT_EQ(tin(1717171717171LL), QLatin1String("1717171717171"));

    // The width counts the sign, the point and the decimals: 3.5 at width 6 becomes 003.50. Zeros
    // go in after the minus sign, and a number wider than its width is left whole.
    struct Z { const char* n; int width, dec; const char* out; } zeros[] = {
        {"5", 2, 0, "05"}, {"4", 2, 0, "04"}, {"17", 5, 0, "00017"}, {"3.5", 6, 2, "003.50"},
        {"2024", 4, 0, "2024"}, {"123", 2, 0, "123"}, {"-5", 3, 0, "-05"}, {"0", 3, 0, "000"},
    };
    for (const Z& c : zeros) EXPECT_EQ(strz(N(c.n), c.width, c.dec), QLatin1String(c.out)) << c.n;

    // Only the outer blanks are left out of the count; the one inside "ab c" remains.
    EXPECT_EQ(clen(QStringLiteral("  ab c  ")), 4);
    EXPECT_EQ(clen(QStringLiteral("      ")), 0);
    EXPECT_EQ(clen(QString()), 0);
}

TEST(Numbers, FixedWidthColumns)
{
    // strD fills its column for negatives, without the sign, and STRC for positives; the other
    // side stays blank, even for a number too wide to print. Zero is blank throughout. A text over
    // the width becomes stars instead of spilling into the next column: -123456.79 needs ten
    // places and has eight. strQ drops the decimals of a whole quantity, so 24 shows bare while
    // 12.5 shows as 12.500.
    struct Case { const char* n; const char* d; const char* c; const char* cd; const char* a; const char* q; } cases[] = {
        // strD/STRC/strCD/strA at width 8 with 2 decimals, strQ at width 8 with 3 decimals.
        {"-12.5", "   12.50", "        ", "  -12.50", "  -12.50", " -12.500"},
        {"12.5", "        ", "   12.50", "   12.50", "   12.50", "  12.500"},
        {"0", "        ", "        ", "        ", "        ", "        "},
        {"24", "        ", "   24.00", "   24.00", "   24.00", "      24"},
        {"-123456.789", "********", "        ", "********", "********", "********"},
    };
    for (const Case& c : cases) {
        Decimal n = N(c.n);
        EXPECT_EQ(strD(n, 8, 2), QLatin1String(c.d)) << c.n;
        EXPECT_EQ(STRC(n, 8, 2), QLatin1String(c.c)) << c.n;
        EXPECT_EQ(strCD(n, 8, 2), QLatin1String(c.cd)) << c.n;
        EXPECT_EQ(strA(n, 8, 2), QLatin1String(c.a)) << c.n;
        EXPECT_EQ(strQ(n, 8, 3), QLatin1String(c.q)) << c.n;
    }
    // The defaults are ten places and no decimals.
    EXPECT_EQ(strCD(N("1234")), QLatin1String("      1234"));
    // A caption's number in its width, 0 and negatives included.
    struct Pad { const char* n; int width; const char* out; } pads[] = {
        {"4.005", 12, "        4.01"}, {"0", 12, "        0.00"}, {"-4.93", 12, "       -4.93"},
        {"1800000", 12, "  1800000.00"}, {"123456789012", 12, "************"}, {"12.5", 15, "          12.50"},
    };
    // Zero is printed here, where the column functions above leave a blank. With its decimals
    // 123456789012 takes 15 places, so width 12 gives stars.
    for (const Pad& c : pads) EXPECT_EQ(padNum(N(c.n), c.width, 2), QLatin1String(c.out)) << c.n;

    // The dash argument matters for zero alone: "CD" in either case sets the dash three places in
    // from the right, "D" sets it at the right edge, and empty leaves blanks. With an empty mode a
    // whole number loses its decimals; mode "D" keeps them.
    struct AD { const char* n; const char* mode; const char* dash; const char* out; } ads[] = {
        {"0", "", "CD", "    -   "}, {"0", "", "D", "       -"}, {"0", "", "", "        "},
        {"15", "", "", "      15"}, {"15", "D", "", "   15.00"}, {"15.5", "", "CD", "   15.50"},
        {"0", "", "cd", "    -   "},
    };
    for (const AD& c : ads)
        EXPECT_EQ(strAD(N(c.n), 8, 2, QLatin1String(c.mode), QLatin1String(c.dash)), QLatin1String(c.out))
            << c.n << " " << c.mode << " " << c.dash;
}

TEST(Numbers, Packs)
{
    // Whole packs stand before the point and loose pieces are counted in thousandths: 35 in packs
    // of 12 is 2 packs and 11 pieces, 2.011. The sign covers both parts. A pack of 0 or 1 returns
    // the quantity unchanged, so nothing is divided by zero.
    struct Case { const char* qty; const char* pack; const char* out; } cases[] = {
        {"25", "12", "2.001"}, {"-25", "12", "-2.001"}, {"24", "12", "2"}, {"5", "12", "0.005"},
        {"-5", "12", "-0.005"}, {"25", "0", "25"}, {"25", "1", "25"}, {"144", "12", "12"},
        {"35", "12", "2.011"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(strp(N(c.qty), N(c.pack)), N(c.out)) << c.qty << "/" << c.pack;
    EXPECT_EQ(strp(N("24"), N("12")).toString(3), QLatin1String("2.000"));
}

TEST(Numbers, AmountInWords)
{
    // The amount is rounded to paise before it is worded, so 999.995 carries over to one thousand
    // and 0.005 becomes one paise. The paise part is left out when it is nil, but a nil whole part
    // is still said as ZERO.
    struct Case { const char* amount; const char* words; } cases[] = {
        {"1234.50", "ONE THOUSAND TWO HUNDRED THIRTY FOUR AND PAISE FIFTY ONLY"},
        {"10000000", "ONE CRORE ONLY"},
        {"105000.05", "ONE LAKH FIVE THOUSAND AND PAISE FIVE ONLY"},
        {"0.75", "ZERO AND PAISE SEVENTY FIVE ONLY"},
        {"0", "ZERO ONLY"},
        {"100", "ONE HUNDRED ONLY"},
        {"19", "NINTEEN ONLY"},
        {"90", "NINTY ONLY"},
        {"20000000.20", "TWO CRORE AND PAISE TWENTY ONLY"},
        {"0.005", "ZERO AND PAISE ONE ONLY"},
        {"999.995", "ONE THOUSAND ONLY"},
        {"1011", "ONE THOUSAND ELEVEN ONLY"},
        {"2500000", "TWENTY FIVE LAKH ONLY"},
    };
    for (const Case& c : cases) {
        AmountWords w = ntw(N(c.amount), 80);
        EXPECT_TRUE(w.ok) << c.amount;
        EXPECT_EQ(w.w1, QLatin1String(c.words)) << c.amount;
        // Words that fit the width must leave the other two lines empty.
        EXPECT_TRUE(w.w2.isEmpty()) << c.amount;
        EXPECT_TRUE(w.w3.isEmpty()) << c.amount;
    }

    // The longest amount words take two lines at width 80.
    AmountWords longest = ntw(N("777777777.77"), 80);
    ASSERT_TRUE(longest.ok);
    EXPECT_EQ(longest.text(), QLatin1String("SEVENTY SEVEN CRORE SEVENTY SEVEN LAKH SEVENTY SEVEN THOUSAND SEVEN "
                                            "HUNDRED SEVENTY SEVEN AND PAISE SEVENTY SEVEN ONLY"));
    EXPECT_LE(longest.w1.size(), 80);
    EXPECT_FALSE(longest.w2.isEmpty());
    EXPECT_TRUE(longest.w3.isEmpty());
    // The break falls on a blank that neither line keeps; joining with one blank must give the
    // full text back.
    EXPECT_EQ(longest.w1 + u' ' + longest.w2, longest.text());

    // A hundred crore and more count their crores in words, up to 99,99,999 crore: more than the
    // widest amount column of a bill (DECIMAL(14,2)) holds.
    struct Big { const char* amount; const char* words; } big[] = {
        {"1295318549.32", "ONE HUNDRED TWENTY NINE CRORE FIFTY THREE LAKH EIGHTEEN THOUSAND FIVE HUNDRED FORTY NINE AND PAISE "
                          "THIRTY TWO ONLY"},
        {"1000000000", "ONE HUNDRED CRORE ONLY"},
        {"999999999.995", "ONE HUNDRED CRORE ONLY"},
        {"999999999999.99", "NINTY NINE THOUSAND NINE HUNDRED NINTY NINE CRORE NINTY NINE LAKH NINTY NINE THOUSAND NINE HUNDRED "
                            "NINTY NINE AND PAISE NINTY NINE ONLY"},
        {"12345678900000", "TWELVE LAKH THIRTY FOUR THOUSAND FIVE HUNDRED SIXTY SEVEN CRORE EIGHTY NINE LAKH ONLY"},
    };
    // The crore count is itself worded in lakh and thousand: 12345678900000 is 1234567 crore and
    // 89 lakh, which reads TWELVE LAKH THIRTY FOUR THOUSAND and so on before CRORE.
    for (const Big& c : big) {
        const AmountWords w = ntw(N(c.amount), 80);
        EXPECT_TRUE(w.ok) << c.amount;
        // These words can run past the first line, so the joined text is compared instead of w1.
        EXPECT_EQ(w.text(), QLatin1String(c.words)) << c.amount;
        EXPECT_LE(w.w1.size(), 80) << c.amount;
    }
    // Beyond that, and negative amounts, are refused with no words at all.
    for (const char* bad : {"100000000000000", "-5"}) {
        AmountWords w = ntw(N(bad), 80);
        // A refusal shows only in ok and the empty text, so a caller that prints the words must
        // look at ok.
        EXPECT_FALSE(w.ok) << bad;
        EXPECT_TRUE(w.text().isEmpty()) << bad;
    }
    // The highest accepted amount, one paisa below the first refused one.
    EXPECT_TRUE(ntw(N("99999999999999.99"), 80).ok);
}

TEST(Numbers, BreakingIntoLines)
{
    QString exact(10, u'A');
    // A text of exactly the width needs no break, though it has no blank to break at.
    EXPECT_EQ(brkwrd(exact, 10).w1, exact);
    EXPECT_TRUE(brkwrd(exact, 10).w2.isEmpty());

    AmountWords w = brkwrd(QStringLiteral("AAAA BBBB CCCC DDDD"), 9);
    EXPECT_EQ(w.w1, QLatin1String("AAAA BBBB"));
    EXPECT_EQ(w.w2, QLatin1String("CCCC DDDD"));
    // The blank just past the width still ends the line.
    w = brkwrd(QStringLiteral("AAAA BBBB CCCC"), 4);
    EXPECT_EQ(w.w1, QLatin1String("AAAA"));
    EXPECT_EQ(w.w2, QLatin1String("BBBB"));
    EXPECT_EQ(w.w3, QLatin1String("CCCC"));
    // Beyond three lines the rest is dropped; a run without blanks is cut at the width.
    w = brkwrd(QStringLiteral("AA BB CC DD"), 2);
    // DD would be a fourth line and is lost without any sign in the text.
    EXPECT_EQ(w.text(), QLatin1String("AA BB CC"));
    w = brkwrd(QStringLiteral("ABCDEFG"), 3);
    EXPECT_EQ(w.w1, QLatin1String("ABC"));
    EXPECT_EQ(w.w3, QLatin1String("G"));
}

TEST(Numbers, SmallHelpers)
{
    // The second argument as a percentage of the first, to two decimals: 100 of 400 is 25. A zero
    // first argument gives 0 instead of a division by zero.
    EXPECT_EQ(getRatio(N("0"), N("100")), N("0"));
    EXPECT_EQ(getRatio(N("400"), N("100")), N("25"));
    EXPECT_EQ(getRatio(N("3"), N("1")), N("33.33"));
    EXPECT_EQ(getRatio(N("3"), N("2")), N("66.67"));
    EXPECT_EQ(getAmtP(N("1250.50"), N("18")), N("225.09"));
    // The percentage is not rounded: 333.33 * 2.5 / 100 keeps all five decimals, so rounding is
    // left to the caller.
    EXPECT_EQ(getAmtP(N("333.33"), N("2.5")), N("8.33325"));

    EXPECT_EQ(procname(1), QLatin1String("Jet"));
    EXPECT_EQ(procname(13), QLatin1String("Factory Building"));
    // 0 and 14 lie just outside the known numbers, 1 to 13.
    EXPECT_EQ(procname(0), QLatin1String("NOT FOUND"));
    EXPECT_EQ(procname(14), QLatin1String("NOT FOUND"));

    EXPECT_EQ(ExpString(QStringLiteral(" a , b,c ")), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(ExpString(QStringLiteral("one")), (QStringList{"one"}));

    // The name starts after the last separator, backslash or slash, whatever the platform; a path
    // that ends in one has an empty name.
    EXPECT_EQ(filenm(QStringLiteral("C:\\zav\\excel\\a.xml")), QLatin1String("a.xml"));
    EXPECT_EQ(filenm(QStringLiteral("/srv/zav/a.xml")), QLatin1String("a.xml"));
    EXPECT_EQ(filenm(QStringLiteral("plain.txt")), QLatin1String("plain.txt"));
    EXPECT_EQ(filenm(QStringLiteral("C:\\zav\\")), QString());
}

TEST(Numbers, VersionTextsCompare)
{
    // Each part is padded to four digits so that plain text comparison orders versions by number.
    // A part that is not a number counts as 0, and an empty text still gives one part.
    struct Case { const char* in; const char* out; } cases[] = {
        {"1.2.30", "0001.0002.0030"}, {"2.10", "0002.0010"}, {"2.9", "0002.0009"}, {"3", "0003"},
        {"1.x.5", "0001.0000.0005"}, {"", "0000"},
    };
    for (const Case& c : cases) EXPECT_EQ(verParse(QLatin1String(c.in)), QLatin1String(c.out)) << c.in;
    // Unpadded, "2.10" would sort before "2.9", because 1 comes before 9.
    EXPECT_GT(verParse(QStringLiteral("2.10")), verParse(QStringLiteral("2.9")));
    EXPECT_GT(verParse(QStringLiteral("10.0")), verParse(QStringLiteral("9.99")));
    EXPECT_LT(verParse(QStringLiteral("1.2.3")), verParse(QStringLiteral("1.2.10")));
}

TEST(Numbers, IndianGrouping)
{
    // The last three digits form one group and those before them go in twos. Rounding comes first,
    // so 1234.5 without decimals is grouped as 1235, and -0.4 becomes 0 with no sign.
    struct Case { const char* n; int dec; const char* out; } cases[] = {
        {"1234567", 0, "12,34,567"}, {"999", 0, "999"}, {"1000", 0, "1,000"}, {"0", 0, "0"},
        {"99999999", 0, "9,99,99,999"}, {"123456789012", 0, "1,23,45,67,89,012"},
        {"-1234567.5", 2, "-12,34,567.50"}, {"100000", 2, "1,00,000.00"}, {"1234.5", 0, "1,235"},
        {"-0.4", 0, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(indianGrouped(N(c.n), c.dec), QLatin1String(c.out)) << c.n;
}

// One renderer of the number formats that outputs show amounts under: the reports' named
// formats, fixed decimals, groups of three and the Indian grouping of lakh and crore.
TEST(Numbers, OneRendererForEveryNumberFormat)
{
    // Rounding can add a group: 99999.995 becomes 1,00,000.00. A leading + in the format marks
    // positive numbers only, not zero. An empty format, "@" and "General" leave the number's own
    // digits.
    struct Case { const char* n; const char* format; const char* out; } cases[] = {
        {"12345678.9", "##,##,##0.00", "1,23,45,678.90"}, {"-12345678.9", "##,##,##0.00", "-1,23,45,678.90"},
        {"100000", "##,##,##0", "1,00,000"}, {"99999.995", "##,##,##0.00", "1,00,000.00"},
        {"12345678.9", "#,##0.00", "12,345,678.90"}, {"12345678.9", "Standard", "12,345,678.90"},
        {"12345678.9", "Fixed", "12345678.90"}, {"2.675", "Fixed", "2.68"}, {"-2.675", "0.00", "-2.68"},
        {"12.5", "0.000", "12.500"}, {"12.5", "0", "13"}, {"12.5", "+Fixed", "+12.50"}, {"-12.5", "+Fixed", "-12.50"},
        {"0", "+Fixed", "0.00"}, {"12.5", "", "12.5"}, {"12.5", "@", "12.5"}, {"12.5", "General", "12.5"},
        {"-0.004", "0.00", "0.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatNumber(N(c.n), QLatin1String(c.format)), QLatin1String(c.out)) << c.n << " " << c.format;
    EXPECT_EQ(indianFormat(2), QStringLiteral("##,##,##0.00"));
    EXPECT_EQ(indianGrouped(N("12345678.9"), 2), QStringLiteral("1,23,45,678.90"));
    // The codes a workbook package carries: named formats spelled out, the Indian grouping by
    // magnitude (a spreadsheet groups by threes only).
    EXPECT_EQ(numberFormatCode(QStringLiteral("Fixed")), QStringLiteral("0.00"));
    EXPECT_EQ(numberFormatCode(QStringLiteral("0.000")), QStringLiteral("0.000"));
    EXPECT_EQ(numberFormatCode(QStringLiteral("Standard")), QStringLiteral("#,##0.00"));
    // The first section must take amounts from one crore up, 10000000; only this start of the code
    // is checked.
    EXPECT_TRUE(numberFormatCode(indianFormat(2)).startsWith(QStringLiteral("[>=10000000]")));
}
