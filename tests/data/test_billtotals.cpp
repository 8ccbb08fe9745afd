// The bill totals engine on its own: golden cases of the spread, the discounts, the taxes, the
// rounding and the category totals.
#include "billtotals.h"

#include <gtest/gtest.h>

namespace {

Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

BillLine line(const char* amt, qint64 cat = 1, const char* bale = "1")
{
    BillLine l;
    l.amt = D(amt);
    l.price = D("10");
    l.idMstcat = cat;
    l.baleno = QString::fromLatin1(bale);
    l.date8 = QStringLiteral("20240501");
    return l;
}

BillCategory category(qint64 id, const char* ftype, const char* rate)
{
    BillCategory c;
    c.id = id;
    c.ftype = QString::fromLatin1(ftype);
    c.strate = D(rate);
    return c;
}

BillContext ctx(QDate date = QDate(2024, 5, 1))
{
    BillContext c;
    c.subtype = QStringLiteral("SLI");
    c.date = date;
    return c;
}

BillSettings gst()
{
    BillSettings s;
    s.gstDate = QDate(2017, 7, 1);
    return s;
}

TcsFunction noTcs()
{
    return [](const Decimal&, const BillContext&, int) { return TcsResult{0, Decimal(), true}; };
}

} // namespace

TEST(BillTotalsTest, SpreadGoesByShareWithTheResidueOnTheLastLine)
{
    const struct {
        QList<const char*> amts;
        QList<const char*> adl;
    } cases[] = {
        {{"100", "100", "100"}, {"3.33", "3.33", "3.34"}},
        {{"50", "-50"}, {"0", "10"}},     // lines summing to 0: the last takes it all
    };
    for (const auto& c : cases) {
        QList<BillLine> lines;
        for (const char* a : c.amts)
            lines.append(line(a));
        QList<BillCategory> stc{category(1, "F", "0")};
        BillSundries s;
        s.fret = D("10");
        const BillTotals t = computeBillTotals(ctx(), s, lines, stc, gst(), BillOptions::entry(), noTcs());
        ASSERT_TRUE(t.ok);
        for (int i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].adl, D(c.adl[i])) << i;
        EXPECT_EQ(t.adjustment, D("10"));
    }
}

TEST(BillTotalsTest, NoLinesNetFromSundriesAndRoundingToWholeRupees)
{
    const struct {
        const char* fret;
        const char* less;
        const char* net;
        const char* ro;
    } cases[] = {
        {"246.50", "0", "247", "0.50"},
        {"246.49", "0", "246", "-0.49"},
        {"100.50", "300", "-200", "-0.50"},    // half away from zero
    };
    for (const auto& c : cases) {
        QList<BillLine> lines;
        QList<BillCategory> stc;
        BillSundries s;
        s.fret = D(c.fret);
        s.less = D(c.less);
        const BillTotals t = computeBillTotals(ctx(), s, lines, stc, gst(), BillOptions::entry(), noTcs());
        EXPECT_EQ(t.netamt, D(c.net)) << c.fret;
        EXPECT_EQ(t.roamt, D(c.ro)) << c.fret;
        EXPECT_EQ(t.lstamt1, Decimal());
    }
}

TEST(BillTotalsTest, TaxByTypeDateAndState)
{
    const struct {
        const char* ftype;
        const char* rate;
        QDate date;
        bool outOfState;
        const char* lstamt, *sgst, *cgst, *igst;
    } cases[] = {
        {"C", "0.25", QDate(2024, 5, 1), false, "2.60", "1.30", "1.30", "0"},   // half rate 0.13
        {"C", "0.25", QDate(2024, 5, 1), true, "2.50", "0", "0", "2.50"},
        {"T", "5", QDate(2017, 6, 30), false, "50", "0", "0", "0"},             // before GSTDATE
        {"T", "5", QDate(2024, 5, 1), false, "50", "25", "25", "0"},
        {"F", "5", QDate(2024, 5, 1), false, "0", "0", "0", "0"},
        {"P", "5", QDate(2024, 5, 1), false, "0", "0", "0", "0"},
        {"A", "5", QDate(2024, 5, 1), false, "0", "0", "0", "0"},
        {"B", "5", QDate(2024, 5, 1), false, "0", "0", "0", "0"},
    };
    for (const auto& c : cases) {
        QList<BillLine> lines{line("1000")};
        QList<BillCategory> stc{category(1, c.ftype, c.rate)};
        BillContext x = ctx(c.date);
        x.outOfState = c.outOfState;
        const BillTotals t = computeBillTotals(x, BillSundries(), lines, stc, gst(), BillOptions::entry(), noTcs());
        const QString tag = QStringLiteral("%1 %2").arg(QString::fromLatin1(c.ftype), c.date.toString());
        EXPECT_EQ(lines[0].lstamt, D(c.lstamt)) << qPrintable(tag);
        EXPECT_EQ(lines[0].sgstamt, D(c.sgst)) << qPrintable(tag);
        EXPECT_EQ(lines[0].cgstamt, D(c.cgst)) << qPrintable(tag);
        EXPECT_EQ(lines[0].igstamt, D(c.igst)) << qPrintable(tag);
        EXPECT_EQ(t.lstamt1, D(c.lstamt)) << qPrintable(tag);
        EXPECT_EQ(t.netamt, (D("1000") + D(c.lstamt)).rounded(0)) << qPrintable(tag);
    }
}

TEST(BillTotalsTest, DiscountAfterSstLessCarriesTheFirstPerCent)
{
    QList<BillLine> lines{line("100"), line("100"), line("100")};
    lines[0].invdisc = D("0");
    lines[1].invdisc = D("5");
    lines[2].invdisc = D("10");
    QList<BillCategory> stc{category(1, "F", "0")};
    BillSettings st = gst();
    st.discAftSstLess = true;
    const BillTotals t = computeBillTotals(ctx(), BillSundries(), lines, stc, st, BillOptions::entry(), noTcs());
    EXPECT_EQ(lines[0].invdisc, D("0"));
    EXPECT_EQ(lines[1].invdisc, D("5"));
    EXPECT_EQ(lines[2].invdisc, D("5"));
    EXPECT_EQ(lines[2].invdiscamt, D("5"));
    EXPECT_EQ(lines[2].sprate, D("9.5"));
    EXPECT_EQ(t.onprcnt, D("5"));
    EXPECT_EQ(t.onamt, D("10"));      // GST era: the lines' discounts

    // The next run discounts every line at the bill's 5 per cent.
    BillSundries again;
    again.onprcnt = t.onprcnt;
    const BillTotals t2 = computeBillTotals(ctx(), again, lines, stc, st, BillOptions::entry(), noTcs());
    for (const BillLine& l : lines)
        EXPECT_EQ(l.invdisc, D("5"));
    EXPECT_EQ(t2.onamt, D("15"));
}

TEST(BillTotalsTest, InsuranceFromBalesExceptOneTenthOfARupee)
{
    QList<BillLine> base{line("100", 1, "1"), line("100", 1, "12"), line("100", 1, " 2"), line("100", 1, "2 ")};
    EXPECT_EQ(countBales(base), 3);
    for (const char* insu : {"0", "0.01"}) {
        QList<BillLine> lines = base;
        QList<BillCategory> stc;
        BillContext x = ctx();
        x.secondPolicy = true;
        x.insuPerBale = D("7.5");
        BillSundries s;
        s.insu = D(insu);
        const BillTotals t = computeBillTotals(x, s, lines, stc, gst(), BillOptions::entry(), noTcs());
        EXPECT_EQ(t.insu, QByteArray(insu) == "0.01" ? D("0.01") : D("22.5")) << insu;
        EXPECT_EQ(t.nobales, 3);
    }
}

TEST(BillTotalsTest, CategoryTotalsAndSummaryRows)
{
    // Lines in categories 3 (C), 1 (T), 2 (F) and 9 (missing); 4 (C) gets a tamt of 0 below.
    QList<BillLine> lines{line("200", 3), line("100", 1), line("50", 2), line("70", 9)};
    QList<BillCategory> stc{category(3, "C", "5"), category(1, "T", "12"), category(2, "F", "0"), category(4, "C", "5")};
    BillSundries s;
    s.fret = D("10");
    BillTotals t = computeBillTotals(ctx(), s, lines, stc, gst(), BillOptions::entry(), noTcs());
    BillLine zero = line("10", 4);
    zero.adl = D("-10");
    zero.lstamt = D("1");
    stswinv1(zero, stc, t.tamt1, t.lstamt1);
    t.tamt1 -= zero.amt;
    const QList<BillCategory> rows = taxSummaryCategories(stc);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[1].id, 2);
    EXPECT_EQ(rows[2].id, 3);
    Decimal sum, adl;
    for (const BillCategory& c : rows)
        sum += c.tamt;
    for (const BillLine& l : lines)
        if (l.idMstcat != 9)
            adl += l.adl;
    EXPECT_EQ(sum, t.tamt1 - D("70") + adl);
    EXPECT_EQ(t.tamt1, D("420"));
    EXPECT_EQ(lines[3].lstamt, Decimal());      // no category: no tax
    // T keeps no split; C adds its SGST and CGST.
    EXPECT_EQ(rows[0].sgstam, Decimal());
    EXPECT_EQ(rows[0].tstamt, lines[1].lstamt);
    EXPECT_EQ(rows[2].sgstam + rows[2].cgstam, rows[2].tstamt);
    EXPECT_EQ(t.lstamt1, rows[0].tstamt + rows[2].tstamt + stc[3].tstamt);
    EXPECT_FALSE(stc[3].tstamt.isZero());   // category 4 has tax but no row
}

TEST(BillTotalsTest, TcsAndItsFailure)
{
    QList<BillLine> lines{line("1000")};
    QList<BillCategory> stc;
    BillSundries s;
    s.tcsyn = 1;
    Decimal seen;
    const BillTotals t = computeBillTotals(ctx(), s, lines, stc, gst(), BillOptions::entry(),
                                           [&](const Decimal& b, const BillContext&, int yn) {
                                               seen = b;
                                               return TcsResult{yn, D("0.75"), true};
                                           });
    EXPECT_EQ(seen, D("1000"));
    EXPECT_EQ(t.tcsamt, D("0.75"));
    EXPECT_EQ(t.tcsyn, 1);
    EXPECT_EQ(t.netamt, D("1001"));
    s.tcsyn = 2;
    const BillTotals no = computeBillTotals(ctx(), s, lines, stc, gst(), BillOptions::entry(),
                                            [](const Decimal&, const BillContext&, int yn) { return TcsResult{yn, D("0.75"), true}; });
    EXPECT_EQ(no.tcsamt, Decimal());
    const BillTotals bad = computeBillTotals(ctx(), s, lines, stc, gst(), BillOptions::entry(),
                                             [](const Decimal&, const BillContext&, int yn) { return TcsResult{yn, Decimal(), false}; });
    EXPECT_FALSE(bad.ok);
}

TEST(BillTotalsTest, RecalculationRules)
{
    QList<BillLine> lines{line("1000")};
    lines[0].storedWcessamt = D("12.50");
    QList<BillCategory> stc{category(1, "C", "5")};
    stc[0].scst = D("10");
    BillSundries s;
    s.onprcnt = D("10");
    s.tcsyn = 1;
    s.tcsamt = D("100");
    s.addamt = D("5");
    s.insu = D("0");
    BillSettings st = gst();
    st.discAftSstLess = true;
    st.discNetPrice = true;
    BillContext x = ctx(QDate(2016, 4, 1));     // before GSTDATE
    x.secondPolicy = true;
    x.insuPerBale = D("7");
    const BillTotals t = computeBillTotals(x, s, lines, stc, st, BillOptions::recalculation());
    EXPECT_TRUE(lines[0].writeInvdisc && lines[0].writeSprate && lines[0].writeInvdiscamt);
    EXPECT_EQ(lines[0].invdiscamt, D("100"));
    EXPECT_EQ(t.onamt, Decimal());              // DISCNETPRICE
    EXPECT_EQ(t.insu, Decimal());               // never from the bales
    EXPECT_FALSE(lines[0].cessWritten);
    // 1005 taxable: SGST = CGST = 25.13.
    EXPECT_EQ(lines[0].sgstamt, D("25.13"));
    EXPECT_EQ(lines[0].lstamt, D("50.26"));
    EXPECT_EQ(lines[0].scstamt, D("5.03"));     // of the tax before the split, 50.25
    EXPECT_EQ(t.netBeforeRound, D("1000") + D("5") + D("12.50") + D("100") + D("50.26"));
}
