// The bill totals engine on its own: golden cases of the spread, the discounts, the taxes, the
// rounding and the category totals.
#include "billtotals.h"

#include <gtest/gtest.h>

namespace {

// Amounts are built from text, so an expected 3.33 is exactly that and never passes through a
// binary floating-point value.
Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

// A bill line at a price of 10. Lines made with the defaults share category 1 and bale "1", so
// they count as a single bale however many there are.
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

// A tax category with its id, type letter and rate in per cent; the fields not set here keep their
// defaults.
BillCategory category(qint64 id, const char* ftype, const char* rate)
{
    BillCategory c;
    c.id = id;
    c.ftype = QString::fromLatin1(ftype);
    c.strate = D(rate);
    return c;
}

// The default date lies after the GSTDATE of gst(), so a case is in the GST era unless it passes
// an earlier date.
BillContext billCtx(QDate date = QDate(2024, 5, 1))
{
    BillContext c;
    c.subtype = QStringLiteral("SLI");
    c.date = date;
    return c;
}

// Only the start of the GST era is set. Tests that need DISCAFTSSTLESS or DISCNETPRICE switch them
// on in their own copy.
BillSettings gst()
{
    BillSettings s;
    s.gstDate = QDate(2017, 7, 1);
    return s;
}

// Answers the engine's TCS question with no amount and ok true. A false there would make the whole
// computation fail, as TcsAndItsFailure shows.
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
        // The engine returns the bill's totals but writes the results of the lines and the
        // categories into the lists passed in. Fresh lists are built in each pass for that reason.
        const BillTotals t = computeBillTotals(billCtx(), s, lines, stc, gst(), BillOptions::entry(), noTcs());
        ASSERT_TRUE(t.ok);
        for (int i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].adl, D(c.adl[i])) << i;
        EXPECT_EQ(t.adjustment, D("10"));
    }
}

// A bill without lines still has a net, its freight less the deduction. roamt is the rounded net
// minus the unrounded one: 100.50 - 300 = -199.50 becomes -200, a rounding of -0.50.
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
        const BillTotals t = computeBillTotals(billCtx(), s, lines, stc, gst(), BillOptions::entry(), noTcs());
        EXPECT_EQ(t.netamt, D(c.net)) << c.fret;
        EXPECT_EQ(t.roamt, D(c.ro)) << c.fret;
        EXPECT_EQ(t.lstamt1, Decimal());
    }
}

// One line of 1000 under each category type. C and T are taxed while F, P, A and B give nothing,
// and the date and the party's state decide whether the tax is split into SGST and CGST, kept
// whole as IGST or not split.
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
    // At 0.25 per cent the half rate of 0.125 rounds to 0.13, giving 1.30 twice and a tax of 2.60.
    // Out of state the full rate applies once and gives 2.50, so the two cases differ on the same
    // amount.
    for (const auto& c : cases) {
        QList<BillLine> lines{line("1000")};
        QList<BillCategory> stc{category(1, c.ftype, c.rate)};
        BillContext x = billCtx(c.date);
        x.outOfState = c.outOfState;
        const BillTotals t = computeBillTotals(x, BillSundries(), lines, stc, gst(), BillOptions::entry(), noTcs());
        const QString tag = QStringLiteral("%1 %2").arg(QString::fromLatin1(c.ftype), c.date.toString());
        EXPECT_EQ(lines[0].lstamt, D(c.lstamt)) << qPrintable(tag);
        EXPECT_EQ(lines[0].sgstamt, D(c.sgst)) << qPrintable(tag);
        EXPECT_EQ(lines[0].cgstamt, D(c.cgst)) << qPrintable(tag);
        EXPECT_EQ(lines[0].igstamt, D(c.igst)) << qPrintable(tag);
        EXPECT_EQ(t.lstamt1, D(c.lstamt)) << qPrintable(tag);
        // The expected net is rounded in the same way as the engine's: 1000 + 2.60 = 1002.60 gives
        // 1003.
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
    const BillTotals t = computeBillTotals(billCtx(), BillSundries(), lines, stc, st, BillOptions::entry(), noTcs());
    EXPECT_EQ(lines[0].invdisc, D("0"));
    EXPECT_EQ(lines[1].invdisc, D("5"));
    EXPECT_EQ(lines[2].invdisc, D("5"));
    EXPECT_EQ(lines[2].invdiscamt, D("5"));
    // The price of 10 less the carried 5 per cent is 9.5, so the special rate follows the replaced
    // discount and not the 10 the line came with.
    EXPECT_EQ(lines[2].sprate, D("9.5"));
    EXPECT_EQ(t.onprcnt, D("5"));
    EXPECT_EQ(t.onamt, D("10"));      // GST era: the lines' discounts

    // The next run discounts every line at the bill's 5 per cent.
    BillSundries again;
    again.onprcnt = t.onprcnt;
    const BillTotals t2 = computeBillTotals(billCtx(), again, lines, stc, st, BillOptions::entry(), noTcs());
    for (const BillLine& l : lines)
        EXPECT_EQ(l.invdisc, D("5"));
    EXPECT_EQ(t2.onamt, D("15"));
}

// The bale numbers are 1, 12, " 2" and "2 ". The last two are equal once trimmed, so four lines
// make three bales.
TEST(BillTotalsTest, InsuranceFromBalesExceptOneTenthOfARupee)
{
    QList<BillLine> base{line("100", 1, "1"), line("100", 1, "12"), line("100", 1, " 2"), line("100", 1, "2 ")};
    EXPECT_EQ(countBales(base), 3);
    for (const char* insu : {"0", "0.01"}) {
        QList<BillLine> lines = base;
        QList<BillCategory> stc;
        BillContext x = billCtx();
        // Both the policy flag and a rate per bale are given, so an insurance of 0 is replaced by
        // 3 x 7.50 = 22.50. An entered 0.01 is kept as it is and turns the calculation off for
        // that bill.
        x.secondPolicy = true;
        x.insuPerBale = D("7.5");
        BillSundries s;
        s.insu = D(insu);
        const BillTotals t = computeBillTotals(x, s, lines, stc, gst(), BillOptions::entry(), noTcs());
        // The loop variable is a C string, so it is wrapped in a QByteArray to compare its
        // characters and not its address.
        EXPECT_EQ(t.insu, QByteArray(insu) == "0.01" ? D("0.01") : D("22.5")) << insu;
        EXPECT_EQ(t.nobales, 3);
    }
}

// Follows the lines' amounts into their categories and on to the summary rows, with one line whose
// category is not in the list and one category whose value comes to 0.
TEST(BillTotalsTest, CategoryTotalsAndSummaryRows)
{
    // Lines in categories 3 (C), 1 (T), 2 (F) and 9 (missing); 4 (C) gets a tamt of 0 below.
    QList<BillLine> lines{line("200", 3), line("100", 1), line("50", 2), line("70", 9)};
    QList<BillCategory> stc{category(3, "C", "5"), category(1, "T", "12"), category(2, "F", "0"), category(4, "C", "5")};
    BillSundries s;
    s.fret = D("10");
    BillTotals t = computeBillTotals(billCtx(), s, lines, stc, gst(), BillOptions::entry(), noTcs());
    // An amount of 10 with an adjustment of -10 leaves category 4 a value of 0 while it still
    // carries a tax of 1. This is the case that tells a summary by value from one by tax.
    BillLine zero = line("10", 4);
    zero.adl = D("-10");
    zero.lstamt = D("1");
    // The call adds the line to its category and to the two running totals. The next line takes
    // the 10 out of tamt1 again, so it stands for the four original lines: 200 + 100 + 50 + 70 =
    // 420. The tax of 1 stays in lstamt1.
    stswinv1(zero, stc, t.tamt1, t.lstamt1);
    t.tamt1 -= zero.amt;
    const QList<BillCategory> rows = taxSummaryCategories(stc);
    // Four categories go in and three rows come out, in order of id and not of the list. Category
    // 4 is left out because its value is 0.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[1].id, 2);
    EXPECT_EQ(rows[2].id, 3);
    Decimal sum, adl;
    for (const BillCategory& c : rows)
        sum += c.tamt;
    // The summary values include the lines' shares of the freight. The line of category 9 has no
    // row to land in, so both its 70 and its share are kept out of the expected sum.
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
    // The bill's tax is more than the rows show, because category 4 has tax but no row. stc keeps
    // the order it was built in, so index 3 is category 4.
    EXPECT_EQ(t.lstamt1, rows[0].tstamt + rows[2].tstamt + stc[3].tstamt);
    EXPECT_FALSE(stc[3].tstamt.isZero());   // category 4 has tax but no row
}

TEST(BillTotalsTest, TcsAndItsFailure)
{
    QList<BillLine> lines{line("1000")};
    QList<BillCategory> stc;
    BillSundries s;
    s.tcsyn = 1;
    // Catches the amount the engine asks the TCS on: the full 1000 of the bill, before the TCS is
    // added and the net rounded. The net is then 1000.75, rounded to 1001.
    Decimal seen;
    const BillTotals t = computeBillTotals(billCtx(), s, lines, stc, gst(), BillOptions::entry(),
                                           [&](const Decimal& b, const BillContext&, int yn) {
                                               seen = b;
                                               return TcsResult{yn, D("0.75"), true};
                                           });
    EXPECT_EQ(seen, D("1000"));
    EXPECT_EQ(t.tcsamt, D("0.75"));
    EXPECT_EQ(t.tcsyn, 1);
    EXPECT_EQ(t.netamt, D("1001"));
    // With the answer 2 the function is free to name an amount, but the bill takes none: 0.75
    // comes back and tcsamt stays 0.
    s.tcsyn = 2;
    const BillTotals no = computeBillTotals(billCtx(), s, lines, stc, gst(), BillOptions::entry(),
                                            [](const Decimal&, const BillContext&, int yn) { return TcsResult{yn, D("0.75"), true}; });
    EXPECT_EQ(no.tcsamt, Decimal());
    // A function that reports failure makes the result not ok, so a caller has to test ok before
    // it uses any of the totals.
    const BillTotals bad = computeBillTotals(billCtx(), s, lines, stc, gst(), BillOptions::entry(),
                                             [](const Decimal&, const BillContext&, int yn) { return TcsResult{yn, Decimal(), false}; });
    EXPECT_FALSE(bad.ok);
}

// Recalculating a stored bill keeps the TCS, the water cess and the insurance as they were saved,
// while discounts and taxes are worked out again. The four cases differ in date and state, which
// decide how the same 50.25 of tax is split.
TEST(BillTotalsTest, RecalculationRules)
{
    BillSundries s;
    s.onprcnt = D("10");
    s.tcsyn = 1;
    s.tcsamt = D("100");
    s.addamt = D("5");
    s.insu = D("0");
    BillSettings st = gst();
    st.discAftSstLess = true;
    st.discNetPrice = true;
    // 1005 taxable at 5 %: 50.25 of tax. In the GST era SGST = CGST = 25.13 and the tax their
    // sum; before GSTDATE the tax stays whole, with no SGST, CGST or IGST.
    const struct {
        QDate date;
        bool outOfState;
        const char *sgst, *igst, *tax;
    } cases[] = {{QDate(2024, 5, 1), false, "25.13", "0", "50.26"}, {QDate(2024, 5, 1), true, "0", "50.25", "50.25"},
                 {QDate(2016, 4, 1), false, "0", "0", "50.25"}, {QDate(2017, 6, 30), true, "0", "0", "50.25"}};
    for (const auto& c : cases) {
        SCOPED_TRACE((c.date.toString() + (c.outOfState ? QStringLiteral(" out of state") : QString())).toStdString());
        QList<BillLine> lines{line("1000")};
        // The stored cess must reach the net although the run does not write the column, which
        // cessWritten false records below.
        lines[0].storedWcessamt = D("12.50");
        // Before GSTDATE the category is of type T and afterwards of type C, as the table of dates
        // requires.
        QList<BillCategory> stc{category(1, c.date < st.gstDate ? "T" : "C", "5")};
        stc[0].scst = D("10");
        BillContext x = billCtx(c.date);
        x.secondPolicy = true;
        x.insuPerBale = D("7");
        x.outOfState = c.outOfState;
        // No TCS function is passed here. The stored 100 goes into the net unasked.
        const BillTotals t = computeBillTotals(x, s, lines, stc, st, BillOptions::recalculation());
        // These three flags tell the writer which discount columns of the line this run has set.
        // The rate update leaves the same flags false.
        EXPECT_TRUE(lines[0].writeInvdisc && lines[0].writeSprate && lines[0].writeInvdiscamt);
        EXPECT_EQ(lines[0].invdiscamt, D("100"));
        EXPECT_EQ(t.onamt, Decimal());              // DISCNETPRICE
        // The context offers a policy at 7 a bale and the line has a bale, so an entry run would
        // have charged insurance. Recalculation leaves the stored 0 alone.
        EXPECT_EQ(t.insu, Decimal());               // never from the bales
        EXPECT_FALSE(lines[0].cessWritten);
        EXPECT_EQ(lines[0].sgstamt, D(c.sgst));
        EXPECT_EQ(lines[0].cgstamt, D(c.sgst));
        EXPECT_EQ(lines[0].igstamt, D(c.igst));
        EXPECT_EQ(lines[0].lstamt, D(c.tax));
        EXPECT_EQ(lines[0].scstamt, D("5.03"));     // of the tax before the split, 50.25
        // Inside the state this is 1000 + 5 + 12.50 + 100 + 50.26 = 1167.76. The discount of 100
        // is not deducted, since under DISCNETPRICE it is already in the price and On Amount is 0.
        EXPECT_EQ(t.netBeforeRound, D("1000") + D("5") + D("12.50") + D("100") + D(c.tax));
    }
}

TEST(BillTotalsTest, ChallanConversionRules)
{
    // The lines' amounts, rates and own discounts, the bill's freight and SST, the date and the
    // party's state; what each line and the bill come to.
    const struct {
        const char* what;
        QList<const char*> amts;
        const char* ftype;
        const char* fret;
        QDate date;
        bool outOfState;
        QList<const char*> adl, sgst, igst, lstamt;
        const char* tax;
        const char* roamt;
        const char* net;
    } cases[] = {
        {"by hand", {"1000", "500"}, "C", "100", QDate(2024, 5, 1), false, {"66.67", "33.33"}, {"26.67", "13.34"}, {"0", "0"},
         {"53.34", "26.68"}, "80.02", "-0.02", "1680"},
        {"three equal lines", {"100", "100", "100"}, "F", "10", QDate(2024, 5, 1), false, {"3.33", "3.33", "3.34"}, {"0", "0", "0"},
         {"0", "0", "0"}, {"0", "0", "0"}, "0", "0", "310"},
        // 200.20 at 5 % is 10.01: halves of 5.005 rounded, the tax re-added.
        {"halves re-added", {"200.20"}, "C", "0", QDate(2024, 5, 1), false, {"0"}, {"5.01"}, {"0"}, {"10.02"}, "10.02", "-0.22", "210"},
        {"out of state", {"200.20"}, "C", "0", QDate(2024, 5, 1), true, {"0"}, {"0"}, {"10.01"}, {"10.01"}, "10.01", "-0.21", "210"},
        // The screen's On Amount of 7 is deducted: 193.20 taxable.
        {"before GSTDATE", {"200.20"}, "C", "0", QDate(2017, 6, 30), false, {"-7"}, {"0"}, {"0"}, {"9.66"}, "9.66", "0.14", "203"},
        {"wide taxable", {"12345678.90"}, "F", "0", QDate(2024, 5, 1), false, {"0"}, {"0"}, {"0"}, {"0"}, "0", "0.10", "12345679"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QList<BillLine> lines;
        for (const char* a : c.amts)
            lines.append(line(a));
        // The rate is 5 in each case; a case without tax gets that way through its type F and not
        // through a rate of 0.
        QList<BillCategory> stc{category(1, c.ftype, "5")};
        BillContext x = billCtx(c.date);
        x.outOfState = c.outOfState;
        BillSundries s;
        s.fret = D(c.fret);
        // The same 7 goes into each case to show which era reads it. In the GST era it is replaced
        // by the lines' own discounts, here 0; before GSTDATE it is deducted through adl, which
        // becomes -7.
        s.onamt = D("7");   // the screen's On Amount
        const BillTotals t = computeBillTotals(x, s, lines, stc, gst(), BillOptions::challanConversion(), noTcs());
        ASSERT_TRUE(t.ok);
        for (int i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].adl, D(c.adl[i])) << i;
            EXPECT_EQ(lines[i].sgstamt, D(c.sgst[i])) << i;
            EXPECT_EQ(lines[i].cgstamt, D(c.sgst[i])) << i;
            EXPECT_EQ(lines[i].igstamt, D(c.igst[i])) << i;
            EXPECT_EQ(lines[i].lstamt, D(c.lstamt[i])) << i;
        }
        // The screen's On Amount before the GST era; the lines' discounts (none here) after it.
        const bool gstEra = c.date >= QDate(2017, 7, 1);
        EXPECT_EQ(t.onamt, gstEra ? Decimal() : D("7"));
        if (gstEra) {
            EXPECT_EQ(t.lstamt1, D(c.tax));
            EXPECT_EQ(t.roamt, D(c.roamt));
            EXPECT_EQ(t.netamt, D(c.net));
            // With a single category the whole freight ends up in its value, whatever way it was
            // divided among the lines.
            EXPECT_EQ(stc[0].tamt, t.tamt1 + D(c.fret));
        }
    }
}

TEST(BillTotalsTest, RateUpdateRules)
{
    // No line discount even under DISCAFTSSTLESS; On Amount from the new line total; SGST the
    // half of the tax rounded, CGST the rest; the stored TCS and TP less kept; whole rupees.
    const struct {
        const char* what;
        QList<const char*> amts;
        const char* ftype;
        const char* onprcnt;
        bool outOfState;
        const char *onamt, *sgst, *cgst, *igst, *tax, *roamt, *net;
    } cases[] = {
        {"tax 25.25 inside the state", {"505"}, "C", "0", false, "0", "12.63", "12.62", "0", "25.25", "-0.25", "630"},
        {"outside the state", {"505"}, "C", "0", true, "0", "0", "0", "25.25", "25.25", "-0.25", "630"},
        {"On % 5 of 2050.00", {"1050", "1000"}, "F", "5", false, "102.50", "0", "0", "0", "0", "0.50", "2048"},
        {"234.49 rounds down", {"134.49"}, "F", "0", false, "0", "0", "0", "0", "0", "-0.49", "234"},
        {"234.50 rounds up", {"134.50"}, "F", "0", false, "0", "0", "0", "0", "0", "0.50", "235"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QList<BillLine> lines;
        // Each line carries a discount of 10 per cent, and DISCAFTSSTLESS is on below. A rate
        // update that heeded either would give other nets than those in the table.
        for (const char* a : c.amts) {
            lines.append(line(a));
            lines.last().invdisc = D("10");
        }
        QList<BillCategory> stc{category(1, c.ftype, "5")};
        BillContext x = billCtx();
        x.outOfState = c.outOfState;
        BillSundries s;
        s.onprcnt = D(c.onprcnt);
        // A stored On Amount is not trusted after the lines' amounts have changed. At 5 per cent
        // of 1050 + 1000 it becomes 102.50, and without a per cent it becomes 0.
        s.onamt = D("33");          // stored: replaced
        s.tcsyn = 1;
        s.tcsamt = D("100");
        s.tpthan = D("0");
        BillSettings set = gst();
        set.discAftSstLess = true;
        // The function offers no TCS, yet the stored 100 comes back in tcsamt. It is part of each
        // net: 2050 - 102.50 + 100 = 2047.50, rounded to 2048.
        const BillTotals t = computeBillTotals(x, s, lines, stc, set, BillOptions::rateUpdate(), noTcs());
        ASSERT_TRUE(t.ok);
        EXPECT_EQ(t.onamt, D(c.onamt));
        // Half of 25.25 is 12.625, so SGST is 12.63 and CGST takes the remaining 12.62. Here the
        // sum keeps the original tax, whereas the challan conversion adds two rounded halves and
        // may end a paisa higher.
        EXPECT_EQ(lines[0].sgstamt, D(c.sgst));
        EXPECT_EQ(lines[0].cgstamt, D(c.cgst));
        EXPECT_EQ(lines[0].igstamt, D(c.igst));
        EXPECT_EQ(t.lstamt1, D(c.tax));
        EXPECT_EQ(t.tcsamt, D("100"));
        EXPECT_EQ(t.roamt, D(c.roamt));
        EXPECT_EQ(t.netamt, D(c.net));
        // The flags stay false so that whoever stores the lines leaves their discount columns
        // alone.
        for (const BillLine& l : lines)
            EXPECT_FALSE(l.writeInvdisc || l.writeSprate || l.writeInvdiscamt);
    }
}

// In a conversion the lines keep the rates they came with, unlike an entry, where the first one is
// carried to the rest. The bill's own per cent of 2 is returned unchanged in both runs.
TEST(BillTotalsTest, ChallanConversionDiscountsEachLineAtItsOwnRateAndAsksTcsAsYes)
{
    QList<BillLine> lines{line("100"), line("100")};
    lines[0].invdisc = D("5");
    lines[1].invdisc = D("10");
    lines[1].invdiscamt = D("3");
    QList<BillCategory> stc{category(1, "F", "0")};
    BillSundries s;
    s.onprcnt = D("2");
    s.sst = D("20");
    s.tcsyn = 2;
    const BillOptions o = BillOptions::challanConversion();
    // Without DISCAFTSSTLESS the stored discounts count as they stand.
    QList<BillLine> plain = lines;
    const BillTotals p = computeBillTotals(billCtx(), s, plain, stc, gst(), o, noTcs());
    // With the setting off, the only amount stored on a line is the 3 on the second. The rates of
    // 5 and 10 per cent produce nothing by themselves.
    EXPECT_EQ(p.onamt, D("3"));
    EXPECT_EQ(p.onprcnt, D("2"));
    EXPECT_EQ(plain[0].invdiscamt, Decimal());
    BillSettings st = gst();
    st.discAftSstLess = true;
    // Starts at 0, a value the engine does not pass here, so the check further down also proves
    // that the function was called.
    int askedAs = 0;
    const BillTotals t = computeBillTotals(billCtx(), s, lines, stc, st, o, [&](const Decimal&, const BillContext&, int yn) {
        askedAs = yn;
        return TcsResult{yn, D("1.25"), true};
    });
    // Each line's own rate on its amount less its share of the SST (10 each).
    EXPECT_EQ(lines[0].invdiscamt, D("4.50"));
    EXPECT_EQ(lines[0].sprate, D("9.5"));
    EXPECT_EQ(lines[1].invdiscamt, D("9"));
    EXPECT_EQ(lines[1].sprate, D("9"));
    EXPECT_EQ(t.onamt, D("13.50"));
    EXPECT_EQ(t.onprcnt, D("2"));
    // The bill says 2, but the conversion asks with 1 and takes the 1.25 it is given. In the entry
    // run of TcsAndItsFailure the same 2 leads to no TCS.
    EXPECT_EQ(askedAs, 1);
    EXPECT_EQ(t.tcsamt, D("1.25"));
}

// ---- the run on the server ----

#include "billtotalsbase.h"
#include "billtotalsrun.h"
#include "catalogue.h"
#include "notebills.h"
#include "context.h"
#include "registry.h"
#include "repeatedtexts.h"
#include "resultset.h"
#include "testdb.h"
#include <QProcess>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

} // namespace

// A line's repeated text is made again whenever the row's bytes differ, even at the same length,
// and a NULL stays apart from an empty text.
TEST(BillRunRows, RepeatedTextFollowsEveryRow)
{
    // The rows in the order they are fed to one RepeatedTexts, so each case is also judged against
    // the row before it. The pair 12 and 21 has equal lengths, and NULL stands on both sides of an
    // empty text.
    struct Case {
        const char* bytes;
        const char* expected;
    } const cases[] = {{"1", "1"}, {"1", "1"}, {"2", "2"}, {nullptr, nullptr}, {"", ""}, {nullptr, nullptr}, {"12", "12"}, {"21", "21"},
                       {"\xc3\xa9", "\xc3\xa9"}};
    RepeatedTexts t;
    for (const Case& c : cases) {
        // Column 0 is the same in every row and column 1 is the one read. Both arrays live for a
        // single pass, so a text can be reused only by comparing bytes, not by remembering where
        // an earlier row was.
        const char* values[] = {"x", c.bytes};
        const unsigned long lengths[] = {1, c.bytes ? unsigned(std::strlen(c.bytes)) : 0u};
        const RawRow row{values, lengths, 2};
        const QString got = t.of(row, {1}, 0, [&] { return billrun::textAt(row, 1); });
        // QString compares a null text equal to an empty one, so the equality below could not tell
        // NULL from "". This check does.
        EXPECT_EQ(got.isNull(), c.expected == nullptr) << (c.bytes ? c.bytes : "NULL");
        EXPECT_EQ(got, QString::fromUtf8(c.expected)) << (c.bytes ? c.bytes : "NULL");
    }
}

// Fixture for the runs that read and write a real voucher. It sets up one party, the ledger
// accounts, an invoice book and a challan book, and a 5 per cent GST category, and offers helpers
// that store a voucher, run it and read back what the run left.
class BillRunTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "mbook", "mstcat", "tslsh", "tslsh2", "tslsl", "topenh", "topnh2", "topenl", "zlgr", "olgr",
                              "zlgrdellog"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // A test that stopped half way may have left its trigger behind, and that would refuse the
        // inserts of the tests after it.
        for (const char* t : {"billrun_refuse_sum", "billrun_refuse_zlgr"})
            ok(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(t)));
        ok("INSERT INTO mas (id, name, outvw) VALUES (1,'PARTY A',1),(10,'SALES 1',0),(11,'TAX 1',0),(14,'SGST',0),(15,'CGST',0),(16,'IGST',0)");
        ok("INSERT INTO mbook (id, book, bktype, notpost, retbus) VALUES (1,'SLI',0,0,0),(2,'SIP',1,0,0)");
        ok("INSERT INTO mstcat (id, name, ftype, strate, pursal, id_mass, id_mast, id_massgst, id_mascgst, id_masigst) VALUES "
           "(1,'GST 5','C',5,'S',10,11,14,15,16)");
        // The switches that change discounts, TCS or posting are turned off here, so a test states
        // the ones it depends on by turning them on.
        for (const char* n : {"FIFO", "OSDATEEFF", "GSTAPPLY", "DISCAFTSSTLESS", "DISCNETPRICE", "TCSONSALE"})
            setSetting(QLatin1String(n), SettingValue::yesNo(false));
        setSetting(L("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
        ctx().busstype = 1;
        ctx().branchcode = L("1");
        responder.clear();
    }
    void TearDown() override
    {
        for (const char* t : {"billrun_refuse_sum", "billrun_refuse_zlgr"})
            ok(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(t)));
        // The context outlives the test, so the busstype set for these runs is put back to 0 for
        // whatever runs next.
        ctx().busstype = 0;
        DbTest::TearDown();
    }
    // A voucher of three lines of 100.00 with a freight of 10.00.
    VoucherFamily voucher(const char* subtype, const char* extra = "")
    {
        SalesBook book;
        // SIP takes book 2 of bktype 1 and other subtypes take book 1, matching the two mbook rows
        // of SetUp.
        book.id = QByteArray(subtype) == "SIP" ? 2 : 1;
        book.bktype = QByteArray(subtype) == "SIP" ? 1 : 0;
        const VoucherFamily f = voucherFamily(L(subtype), book, 1, false, FamilyScreen::List);
        // The extra text continues the SET list, so it must begin with a comma, as in ", tcsyn=1,
        // tcsamt=100". The table names come from the family, which lets the same helper store
        // invoices and challans.
        ok(QStringLiteral("INSERT INTO %1 SET uid=1, id_mbook=%2, id_mbrnch=1, bn='101', `date`='20240410', id_mas=1, fret=10%3")
               .arg(f.invflh, QString::number(book.id), QLatin1String(extra)));
        ok(QStringLiteral("INSERT INTO %1 (uid, amt, price, pcs, id_mstcat, baleno, `date`) VALUES "
                          "(1,100,10,10,1,'1','20240410'),(1,100,10,10,1,'2','20240410'),(1,100,10,10,1,'3','20240410')")
               .arg(f.invfll));
        return f;
    }
    // Leaves the request at its defaults, which is a run on a stored voucher. The entry tests
    // build their own request with stored set to false.
    BillRunResult run(const VoucherFamily& f)
    {
        BillRun r;
        r.family = f;
        r.uid = 1;
        return runBillTotals(r);
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    // Everything a run writes, as one text.
    QString state(const VoucherFamily& f)
    {
        // The sections are lines, header, summary and ledger, parted by bars. Row ids order the
        // rows but are not printed, so rows that were deleted and written again with equal figures
        // compare equal. CONCAT_WS skips NULL, so a part without rows vanishes together with its
        // bar.
        return text(QStringLiteral("SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(CONCAT_WS(',', adl, lstamt, sgstamt) ORDER BY euid) FROM %1 WHERE uid=1), "
                                   "(SELECT CONCAT_WS(',', netamt, roamt, lstamt, fret) FROM %2 WHERE uid=1), "
                                   "(SELECT GROUP_CONCAT(CONCAT_WS(',', id_mstcat, tsale, lstamt, sgstamt) ORDER BY id_mstcat) FROM %3 WHERE uid=1), "
                                   "(SELECT GROUP_CONCAT(CONCAT_WS(',', id_mas, amt) ORDER BY euid) FROM zlgr WHERE uid=1), 'end')")
                        .arg(f.invfll, f.invflh, f.invflh2));
    }
};

TEST_F(BillRunTest, InvoiceIsPostedOnEveryRunReplacingItsRows)
{
    const VoucherFamily f = voucher("SLI");
    ASSERT_TRUE(run(f).ok) << qPrintable(responder.texts().join(u'\n'));
    const QString first = state(f);
    // 103.33 taxable: SGST = CGST = 2.58; net 325.48 rounds to 325.
    EXPECT_EQ(first.section(u'|', 0, 0), L("3.33,5.16,2.58,3.33,5.16,2.58,3.34,5.16,2.58"));
    EXPECT_EQ(first.section(u'|', 1, 1), L("325.00,-0.48,15.48,10.00"));
    EXPECT_EQ(first.section(u'|', 2, 2), L("1,310.00,15.48,7.74"));
    // The count is taken before the second run. Were the ledger rows added instead of replaced,
    // the count would double and the state would differ.
    const int posted = text(L("SELECT COUNT(*) FROM zlgr WHERE uid=1")).toInt();
    EXPECT_GT(posted, 0);
    ASSERT_TRUE(run(f).ok);
    EXPECT_EQ(state(f), first);
    EXPECT_EQ(text(L("SELECT COUNT(*) FROM zlgr WHERE uid=1")).toInt(), posted);
}

// A stored invoice's run goes in three requests: its reads with the start, its writes with the
// posting's reads (the categories and the bill rows it replaces among them), the posting's rows
// with the commit.
TEST_F(BillRunTest, AnInvoiceRunGoesInThreeRequests)
{
    const VoucherFamily f = voucher("SLI");
    // sentDuring gets a lambda that returns nothing, so the outcome of the run is carried out
    // through this variable.
    bool ran = false;
    const QStringList sent = sentDuring([&] { ran = run(f).ok; });
    ASSERT_TRUE(ran) << qPrintable(responder.texts().join(u'\n'));
    // The checks below index the three requests, so a different number has to stop the test here.
    ASSERT_EQ(sent.size(), 3) << qPrintable(sent.join(L("\n---\n")));
    EXPECT_TRUE(sent[0].startsWith(L("START TRANSACTION")) && sent[0].contains(L("FROM mstcat"))) << qPrintable(sent[0]);
    EXPECT_TRUE(sent[1].startsWith(L("UPDATE tslsl")) && sent[1].contains(L("FROM olgr")) && sent[1].contains(L("FROM mstcat")))
        << qPrintable(sent[1]);
    EXPECT_TRUE(sent[2].contains(L("zlgr")) && sent[2].trimmed().endsWith(L("COMMIT"))) << qPrintable(sent[2]);
    EXPECT_EQ(state(f).section(u'|', 1, 1), L("325.00,-0.48,15.48,10.00"));
    EXPECT_GT(text(L("SELECT COUNT(*) FROM zlgr WHERE uid=1")).toInt(), 0);
}

// Another desktop saving the invoice holds its header while it changes a line: a stored run
// waits for that save and totals the lines it left, and the party's row stays free meanwhile.
TEST_F(BillRunTest, AStoredRunWaitsForASaveHoldingTheInvoiceAndTotalsItsLines)
{
    const VoucherFamily f = voucher("SLI");
    // A second connection to the same database plays the other desktop. Its row locks hold against
    // the run, because that works on a connection of its own.
    const int other = zavtest::openConnection(ctx().compdatabase);
    ASSERT_GT(other, 0);
    Connection* o = Connection::get(other);
    ASSERT_GE(o->exec(QStringLiteral("START TRANSACTION; SELECT uid FROM %1 WHERE uid = 1 FOR UPDATE").arg(f.invflh)), 0);
    ASSERT_GE(o->exec(QStringLiteral("UPDATE %1 SET amt = 200 WHERE uid = 1 AND baleno = '1'").arg(f.invfll)), 0);
    bool partyFree = false;
    // The commit has to come from another thread, since the run below blocks this one until the
    // header is released.
    std::thread save([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        // The run is waiting on the header by now; the party's row is not taken with it.
        partyFree = o->exec(QStringLiteral("SELECT id FROM mas WHERE id = 1 FOR UPDATE NOWAIT")) >= 0;
        (void)o->exec(QStringLiteral("COMMIT"));
    });
    const bool ran = run(f).ok;
    // The join comes before partyFree is read and before the connection is closed, as the thread
    // uses both.
    save.join();
    Connection::close(other);
    ASSERT_TRUE(ran) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_TRUE(partyFree);
    // 400.00 of lines and 10.00 freight taxable: what a run on the saved lines leaves.
    const QString waited = state(f);
    EXPECT_TRUE(waited.section(u'|', 2, 2).startsWith(L("1,410.00,"))) << qPrintable(waited);
    // A second run with nobody in the way must change nothing, which proves that the first one saw
    // the committed 200 in all its figures.
    ASSERT_TRUE(run(f).ok);
    EXPECT_EQ(state(f), waited);
}

// The challan gets the same net, rounding and tax as the invoice of equal lines, but the whole
// ledger table stays empty.
TEST_F(BillRunTest, ChallanIsNeverPosted)
{
    const VoucherFamily f = voucher("SIP");
    ASSERT_TRUE(run(f).ok) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(state(f).section(u'|', 1, 1), L("325.00,-0.48,15.48,10.00")) << qPrintable(state(f));
    EXPECT_EQ(text(L("SELECT COUNT(*) FROM zlgr")), L("0"));
}

TEST_F(BillRunTest, RecalculationKeepsTheStoredTcsAndCessInTheNet)
{
    const VoucherFamily f = voucher("SLI", ", tcsyn=1, tcsamt=100");
    // Puts the stored cess on the first line. The net is then 325.48 + 12.50 + 100 of TCS =
    // 437.98, rounded to 438.00, and the TCS and its flag are left as saved.
    ok("UPDATE tslsl SET wcessamt=12.50 WHERE amt=100 ORDER BY euid LIMIT 1");
    ASSERT_TRUE(run(f).ok);
    EXPECT_EQ(text(L("SELECT CONCAT_WS(',', netamt, tcsamt, tcsyn) FROM tslsh WHERE uid=1")), L("438.00,100.00,1"));
}

// Invoices saved in the VAT era, a local VAT sale and an inter-state CST sale, then recalculated:
// each keeps every figure of its lines, header, tax summary and ledger to the paisa. The
// same amounts in the GST era split on both runs, the halves rounded apart.
TEST_F(BillRunTest, RecalculationKeepsAVatEraInvoiceAsSaved)
{
    // Party B lies outside the state and buys under CST. The two older categories have type T and
    // no SGST, CGST or IGST account, so their whole tax can go to account 11 alone.
    ok("INSERT INTO mas (id, name, outvw, outofstat) VALUES (2,'PARTY B',1,1)");
    ok("INSERT INTO mstcat (id, name, ftype, strate, pursal, id_mass, id_mast, id_massgst, id_mascgst, id_masigst) VALUES "
       "(2,'VAT 5','T',5,'S',10,11,0,0,0),(3,'CST 2','T',2,'S',10,11,0,0,0)");
    SalesBook book;
    book.id = 1;
    const VoucherFamily f = voucherFamily(L("SLI"), book, 1, false, FamilyScreen::List);
    // Lines: adl, tax, SGST, CGST, IGST; header: net, rounding, tax; summary: category, value,
    // tax, SGST, CGST, IGST; the tax accounts' ledger rows.
    const struct {
        const char* what;
        int uid, party, category;
        const char* date;
        const char *line, *header, *summary, *taxRows;
    } cases[] = {
        // 1234.60 at 5 % is 61.73; halves of 2.5 % would be 30.87 each.
        {"VAT", 11, 1, 2, "20170610", "0.00,61.73,0.00,0.00,0.00", "1296.00,-0.33,61.73", "2,1234.60,61.73,0.00,0.00,0.00", "11:61.73"},
        {"CST", 12, 2, 3, "20170630", "0.00,24.69,0.00,0.00,0.00", "1259.00,-0.29,24.69", "3,1234.60,24.69,0.00,0.00,0.00", "11:24.69"},
        // GSTAPPLY is off, so the posting keeps the category's one tax account.
        {"GST", 13, 1, 1, "20170701", "0.00,61.74,30.87,30.87,0.00", "1296.00,-0.34,61.74", "1,1234.60,61.74,30.87,30.87,0.00", "11:61.74"},
    };
    // Each case stores its own voucher under its own uid, so the three do not disturb one another.
    // For CST, 2 per cent of 1234.60 is 24.69; the net of 1259.29 is rounded to 1259 with -0.29.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString uid = QString::number(c.uid);
        ok(QStringLiteral("INSERT INTO tslsh SET uid=%1, id_mbook=1, id_mbrnch=1, bn='%1', `date`='%2', id_mas=%3")
               .arg(uid, L(c.date), QString::number(c.party)));
        ok(QStringLiteral("INSERT INTO tslsl (uid, amt, price, pcs, id_mstcat, baleno, `date`) VALUES (%1,1234.60,12.346,100,%2,'1','%3')")
               .arg(uid, QString::number(c.category), L(c.date)));
        // Reads six sections for one uid. The first four are compared with the table; the last
        // two, the full ledger and the bill rows, only have to be the same after both runs.
        const auto figures = [&] {
            return text(QStringLiteral("SELECT CONCAT_WS('|', "
                                       "(SELECT GROUP_CONCAT(CONCAT_WS(',', adl, lstamt, sgstamt, cgstamt, igstamt) ORDER BY euid) FROM tslsl WHERE uid=%1), "
                                       "(SELECT CONCAT_WS(',', netamt, roamt, lstamt) FROM tslsh WHERE uid=%1), "
                                       "(SELECT GROUP_CONCAT(CONCAT_WS(',', id_mstcat, tsale, lstamt, sgstamt, cgstamt, igstamt) ORDER BY id_mstcat) "
                                       "FROM tslsh2 WHERE uid=%1), "
                                       "(SELECT GROUP_CONCAT(CONCAT_WS(':', id_mas, amt) ORDER BY id_mas) FROM zlgr WHERE uid=%1 AND id_mas IN (11, 14, 15, 16)), "
                                       "(SELECT GROUP_CONCAT(CONCAT_WS(':', id_mas, amt, cd, desa) ORDER BY euid) FROM zlgr WHERE uid=%1), "
                                       "(SELECT GROUP_CONCAT(CONCAT_WS(':', id_mas, amt, bn, bndt) ORDER BY euid) FROM olgr WHERE uid=%1))")
                            .arg(uid));
        };
        BillRun r;
        r.family = f;
        r.uid = c.uid;
        // The first run saves the voucher as the entry screen would, and the second, with stored
        // set to true, recalculates it. Their figures must agree.
        r.stored = false;
        ASSERT_TRUE(runBillTotals(r).ok) << qPrintable(responder.texts().join(u'\n'));
        const QString saved = figures();
        EXPECT_EQ(saved.section(u'|', 0, 3), QStringList({L(c.line), L(c.header), L(c.summary), L(c.taxRows)}).join(u'|'));
        r.stored = true;
        ASSERT_TRUE(runBillTotals(r).ok) << qPrintable(responder.texts().join(u'\n'));
        EXPECT_EQ(figures(), saved);
    }
}

TEST_F(BillRunTest, ARefusedStatementLosesNothing)
{
    const VoucherFamily f = voucher("SLI");
    ASSERT_TRUE(run(f).ok);
    const QString before = state(f);
    // The freight is changed behind the run's back, so a run that got through would write
    // different figures. Had it stayed at 10, a partly kept run could look just like the state
    // before it.
    ok("UPDATE tslsh SET fret=50 WHERE uid=1");
    const QString stored = state(f);
    // One trigger refuses the tax summary and the other the ledger, which is written in a later
    // request. In both cases the lines and the header updated before the refusal must be back as
    // they were.
    for (const char* trigger :
         {"CREATE TRIGGER billrun_refuse_sum BEFORE INSERT ON tslsh2 FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'",
          "CREATE TRIGGER billrun_refuse_zlgr BEFORE INSERT ON zlgr FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'"}) {
        ok(QLatin1String(trigger));
        responder.clear();
        EXPECT_FALSE(run(f).ok) << trigger;
        EXPECT_EQ(state(f), stored) << trigger;
        ASSERT_FALSE(responder.shown().isEmpty()) << trigger;
        // Both triggers are dropped whichever was made, so the next pass meets its own refusal and
        // no other.
        ok("DROP TRIGGER IF EXISTS billrun_refuse_sum");
        ok("DROP TRIGGER IF EXISTS billrun_refuse_zlgr");
    }
    // Confirms that the changed freight shows in the state text at all; otherwise the comparisons
    // in the loop would prove little.
    EXPECT_NE(stored, before);
    // The summary refusal names the statement.
    ok("CREATE TRIGGER billrun_refuse_sum BEFORE INSERT ON tslsh2 FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'");
    responder.clear();
    EXPECT_FALSE(run(f).ok);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(responder.shown()[0].text.startsWith(L("Error in Qry "))) << qPrintable(responder.shown()[0].text);
    EXPECT_EQ(responder.shown()[0].title, L("Server Error"));
}

TEST_F(BillRunTest, EntryRunTakesWaterCessFromPackAndProductAndDropsTcsWhenOff)
{
    ok("DELETE FROM mpack");
    ok("DELETE FROM mprd");
    ok("INSERT INTO mpack (id, wcess) VALUES (1, 1)");
    ok("INSERT INTO mprd (id, wcessrt, wcessrton) VALUES (1, 0.5, 'P')");
    // The header starts with a TCS of 50 that the run is expected to clear, since TCSONSALE is
    // off.
    VoucherFamily f = voucher("SLI", ", tcsyn=1, tcsamt=50");
    f.bktype = 2;
    // Only the first line gets a pack and a product with a cess rate. The other two show that
    // lines without them take none.
    ok("UPDATE tslsl SET id_mpack=1, id_mprd=1 ORDER BY euid LIMIT 1");
    BillRun r;
    r.family = f;
    r.uid = 1;
    // On an entry run the sundries come from the request and not from the stored header, so the
    // freight of 10 has to be given again here.
    r.stored = false;
    r.sundries.fret = Decimal(10);
    r.sundries.tcsyn = 1;
    ASSERT_TRUE(runBillTotals(r).ok) << qPrintable(responder.texts().join(u'\n'));
    // 10 pieces at 0.50 on the first line only; its taxable 108.33 gives SGST = CGST = 2.71.
    EXPECT_EQ(text(L("SELECT GROUP_CONCAT(CONCAT_WS(',', wcessamt, lstamt) ORDER BY euid) FROM tslsl")),
              L("5.00,5.42,0.00,5.16,0.00,5.16"));
    // The net is 300 + 10 of freight + 5 of cess + 15.74 of tax = 330.74, rounded to 331 with
    // 0.26. The request asked for TCS, but both its amount and its flag end at 0.
    EXPECT_EQ(text(L("SELECT CONCAT_WS(',', wcessamt, netamt, roamt, tcsamt, tcsyn) FROM tslsh WHERE uid=1")),
              L("5.00,331.00,0.26,0.00,0"));
}

TEST_F(BillRunTest, EntryRunWritesItsDetailsAndTheHeaderOnLinesAndDetails)
{
    ok("DELETE FROM topnld");
    ok("DELETE FROM tpzrh");
    ok("DELETE FROM tpzrl");
    const VoucherFamily f = voucher("SIP", ", psno='12', id_magt=4, is_stock=1");
    // Gives each challan line its detail row, because the run also copies header columns into
    // topnld.
    ok("INSERT INTO topnld (uid, euid) SELECT uid, euid FROM topenl");
    BillRun r;
    r.family = f;
    r.uid = 1;
    r.stored = false;
    r.sundries.fret = Decimal(10);
    r.details.transport = 7;
    r.details.station = L("VAPI");
    r.details.grno = L("LR9");
    // This date is treated as not filled in: the header ends up with the voucher's own 10 April,
    // as it does for the order date that is left unset.
    r.details.grdt = QDate(1990, 1, 1);
    r.details.ordno = L(" 55 ");
    r.details.confno = L("C1");
    r.details.confdt = QDate(2024, 4, 9);
    r.details.weightpcs = Decimal::fromString(L("12.5"));
    ASSERT_TRUE(runBillTotals(r).ok) << qPrintable(responder.texts().join(u'\n'));
    // No LR or order date: the voucher's.
    EXPECT_EQ(text(L("SELECT CONCAT_WS('|', id_mtpt, station, grno, grdt, ordno, orddt, confno, confdt, weightpcs, netamt) FROM topenh")),
              L("7|VAPI|LR9|2024-04-10|55|2024-04-10|C1|2024-04-09|12.500|325.00"));
    // DISTINCT folds the three lines into one text, which proves that they agree. The psno is
    // padded to five places and also replaces the bale numbers 1, 2 and 3.
    EXPECT_EQ(text(L("SELECT GROUP_CONCAT(DISTINCT CONCAT_WS('|', TRIM(bn), `date`, id_mbook, id_mas, id_magt, CONCAT('[', psno, ']'), "
                     "psdt, is_stock, CONCAT('[', baleno, ']'))) FROM topenl")),
              L("101|20240410|2|1|4|[   12]|20240410|1|[   12]"));
    EXPECT_EQ(text(L("SELECT GROUP_CONCAT(DISTINCT CONCAT_WS('|', TRIM(bn), `date`, id_mas, id_mbrnch)) FROM topnld")),
              L("101|20240410|1|1"));
    // The party keeps its last order.
    EXPECT_EQ(text(L("SELECT CONCAT_WS('|', ordno, orddt) FROM mas WHERE id=1")), L("55|"));

    // Challans drawn on orders: the last order's transport and station; the party's order stays.
    setSetting(L("CHZRLSELECT"), SettingValue::yesNo(true));
    setSetting(L("PZRMULTIPLE"), SettingValue::yesNo(false));
    ok("INSERT INTO tpzrh (uid, id_mtpt, station) VALUES (5, 21, 'NAVSARI'), (6, 22, 'BARODA')");
    ok("INSERT INTO tpzrl (euid, uid) VALUES (50, 5), (60, 6)");
    ok("UPDATE topenl SET uid_recuid = 60");
    ok("UPDATE topenl SET uid_recuid = 50 ORDER BY euid LIMIT 1");
    ok("UPDATE topenl SET uid_recuid = 0 ORDER BY euid DESC LIMIT 1");
    r.details.ordno = L("77");
    r.details.orderSelect = true;
    const BillRunResult drawn = runBillTotals(r);
    ASSERT_TRUE(drawn.ok) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_TRUE(drawn.transportFromOrders);
    // Order 6 supplies the transport and station, being the last one drawn on; the line with 0 is
    // passed over. The 7 and VAPI of the request give way to it.
    EXPECT_EQ(text(L("SELECT CONCAT_WS('|', id_mtpt, station) FROM topenh")), L("22|BARODA"));
    // The request now carries order number 77, but with orders selected the party keeps the 55 of
    // the first run.
    EXPECT_EQ(text(L("SELECT ordno FROM mas WHERE id=1")), L("55"));
    // SetUp of this fixture does not name this switch among those it resets, so the test turns it
    // off itself.
    setSetting(L("CHZRLSELECT"), SettingValue::yesNo(false));
}

TEST_F(BillRunTest, OrderRunWritesTheLinesBalesAndIsNeverPosted)
{
    // The order tables are not among those SetUp clears.
    for (const char* t : {"tpzrh", "tpzrl", "tpzrh2"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    ok("INSERT INTO tpzrh (uid, id_mbook, bn, `date`, id_mas, id_magt, isassort) VALUES (1, 1, '9', '20240410', 1, 4, 1)");
    ok("INSERT INTO tpzrl (uid, nbales) VALUES (1, 1), (1, 12), (1, 2)");
    SalesBook book;
    book.id = 1;
    BillRun r;
    r.family = voucherFamily(L("PZR"), book, 1, false, FamilyScreen::Entry);
    r.uid = 1;
    r.stored = false;
    r.details.ordrem2 = L("URGENT");
    r.details.transport = 3;
    const BillRunResult done = runBillTotals(r);
    ASSERT_TRUE(done.ok) << qPrintable(responder.texts().join(u'\n'));
    // The order's bales are the sum of its lines, 1 + 12 + 2 = 15. They are both returned to the
    // caller and stored in the header.
    EXPECT_EQ(done.ordbales, Decimal(15));
    EXPECT_EQ(text(L("SELECT CONCAT_WS('|', ordbales, ordrem2, id_mtpt) FROM tpzrh")), L("15|URGENT|3"));
    // The lines were inserted with nothing but their bales, so the number, date, party and the
    // rest seen here were copied down from the header by the run.
    EXPECT_EQ(text(L("SELECT GROUP_CONCAT(DISTINCT CONCAT_WS('|', TRIM(bn), `date`, id_mas, id_magt, id_mbrnch, isassort)) FROM tpzrl")),
              L("9|20240410|1|4|1|1"));
    EXPECT_EQ(text(L("SELECT COUNT(*) FROM zlgr")), L("0"));
}

// Adds one stored note of 500 to the fixture and two families that read it, SCD and SCR. Tests get
// a request from noteBillRequest, fill the set as the adjustment window would, and hand it with
// the note's header to writeNoteBillRows.
class NoteBillsTest : public BillRunTest {
protected:
    void SetUp() override
    {
        BillRunTest::SetUp();
        // The trigger has to go before the deletes and inserts below, as one left over would
        // refuse the olgr rows a test stores.
        ok("DROP TRIGGER IF EXISTS notebills_refuse");
        for (const char* t : {"twslh", "olgr", "zlgrdellog"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("INSERT INTO twslh (uid, id_mbook, id_mbrnch, bn, `date`, id_mas, id_magt, netamt) VALUES (1, 6, 1, '      7', '20240410', 1, 4, 500)");
        SalesBook book;
        book.id = 6;
        scd = voucherFamily(L("SCD"), book, 1, false, FamilyScreen::Entry);
        scr = voucherFamily(L("SCR"), book, 1, false, FamilyScreen::Entry);
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS notebills_refuse");
        unUSE(kSet);
        BillRunTest::TearDown();
    }
    // The party's bills stored, and the set as the window leaves it: bill 101 set off by 450,
    // bill 102 by a discount of 50 only, bill 103 untouched.
    void adjusted()
    {
        ok("INSERT INTO olgr (uid, id_mbook, id_mas, bn, bndt, `date`, amt, cd) VALUES (50, 1, 1, '101', '20240301', '20240301', -800, 'D'),"
           " (51, 1, 1, '102', '20240302', '20240302', -300, 'D'), (52, 1, 1, '103', '20240303', '20240303', -100, 'D')");
        ASSERT_TRUE(creatCursor(kSet, L("olgr")));
        ResultSet* r = rs(kSet);
        // The new-adjustment mark is set on purpose: the stored row must come out with isnewadj 0.
        r->append({{L("bn"), L("101")}, {L("bndt"), L("20240301")}, {L("amt"), -800}, {L("recamt"), 450}, {L("isnewadj"), 1}});
        r->append({{L("bn"), L("102")}, {L("bndt"), L("20240302")}, {L("amt"), -300}, {L("recamt"), 0}, {L("disc"), 50}});
        r->append({{L("bn"), L("103")}, {L("bndt"), L("20240303")}, {L("amt"), -100}, {L("recamt"), 0}});
    }
    VoucherFamily scd, scr;
    const QString kSet = L("notebills_set");
};

TEST_F(NoteBillsTest, TheWindowOpensOnlyForANoteWithANetOfABillWiseParty)
{
    NoteHeader h;
    // The request is built from the stored note, so addmode21 is false. Its end date of 99991231
    // leaves no bill out for being later, and the narration takes the note number without its
    // padding.
    const std::optional<BillDueRequest> q = noteBillRequest(scd, 1, QDate(2024, 4, 10), true, kSet, &h);
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->amt21, Decimal(-500));
    EXPECT_EQ(q->date21, L("99991231"));
    EXPECT_EQ(q->nar21, L("Goods Return 7"));
    EXPECT_EQ(q->refdt21, L("20240410"));
    EXPECT_EQ(q->mas21, 1);
    EXPECT_EQ(q->uid21, 1);
    EXPECT_EQ(q->bkCode21, 6);
    EXPECT_EQ(q->bkSub21, L("SCD"));
    EXPECT_FALSE(q->addmode21);
    EXPECT_TRUE(q->recvbl21);
    // The same header read as SCR gives plus 500 where SCD gives minus 500, so the sign comes from
    // the family and not from the stored net.
    EXPECT_EQ(noteBillRequest(scr, 1, QDate(2024, 4, 10), true, kSet, nullptr)->amt21, Decimal(500));

    EXPECT_FALSE(noteBillRequest(scr, 1, QDate(2024, 4, 10), false, kSet, nullptr)) << "no bill-wise outstanding";
    setSetting(L("OSDATEEFF"), SettingValue::yesNo(true));
    // From here on each condition is tried alone and switched back before the next. A note of 10
    // April falls before an OSDATE of 11 April and gets no request, while one dated on the day
    // itself does.
    setSetting(L("OSDATE"), SettingValue::date(QDate(2024, 4, 11)));
    EXPECT_FALSE(noteBillRequest(scr, 1, QDate(2024, 4, 10), true, kSet, nullptr)) << "before OSDATE";
    EXPECT_TRUE(noteBillRequest(scr, 1, QDate(2024, 4, 11), true, kSet, nullptr));
    setSetting(L("OSDATEEFF"), SettingValue::yesNo(false));
    setSetting(L("FIFO"), SettingValue::yesNo(true));
    EXPECT_FALSE(noteBillRequest(scr, 1, QDate(2024, 4, 10), true, kSet, nullptr)) << "FIFO";
    setSetting(L("FIFO"), SettingValue::yesNo(false));
    ok("UPDATE twslh SET netamt = 0");
    EXPECT_FALSE(noteBillRequest(scr, 1, QDate(2024, 4, 10), true, kSet, nullptr)) << "a net of 0";
    EXPECT_FALSE(noteBillRequest(voucher("SLI"), 1, QDate(2024, 4, 10), true, kSet, nullptr)) << "an invoice";
}

TEST_F(NoteBillsTest, TheNotesRowsAreReplacedByWhatWasAdjusted)
{
    // OLD belongs to the note and must be replaced. OTHER has the same book but uid 2, so it shows
    // that the replacement goes by uid as well.
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, bn, amt, cd) VALUES (1, 6, 1, 'OLD', 200, 'C'), (2, 6, 1, 'OTHER', 90, 'C')");
    adjusted();
    // Sums the set's discount, interest, TDS and bcomm. Only bill 102 carries any of these, its
    // discount of 50.
    const NoteAdjustment a = noteAdjustment(kSet);
    EXPECT_EQ(a.disc, Decimal(50));
    EXPECT_TRUE(a.intr.isZero() && a.tds.isZero() && a.bcomm.isZero());
    NoteHeader h;
    ASSERT_TRUE(noteBillRequest(scd, 1, QDate(2024, 4, 10), true, kSet, &h));
    ASSERT_TRUE(writeNoteBillRows(kSet, h));
    // Bill 101 is stored with its 450 and bill 102 with an amount of 0, kept for the discount
    // alone. Bill 103 has neither and gets no row. The uid, book, date and party come from the
    // note's header.
    EXPECT_EQ(text(L("SELECT GROUP_CONCAT(CONCAT_WS('|', bn, bndt, amt, disc, cd, isnewadj, uid, id_mbook, `date`, id_magt, id_mas, id_mbrnch, recamt) "
                     "ORDER BY bn) FROM olgr WHERE uid = 1")),
              L("101|20240301|450.00|0.00|C|0|1|6|20240410|4|1|1|0.00,102|20240302|0.00|50.00|C|0|1|6|20240410|4|1|1|0.00"));
    EXPECT_EQ(text(L("SELECT GROUP_CONCAT(bn) FROM olgr WHERE uid = 2")), L("OTHER"));
    EXPECT_EQ(text(L("SELECT COUNT(*) FROM zlgrdellog WHERE uid = 1 AND id_mbook = 6")), L("1"));
    // The set is read afresh next time.
    EXPECT_EQ(rs(kSet), nullptr);
}

TEST_F(NoteBillsTest, ARefusedInsertKeepsTheEarlierRows)
{
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, bn, amt, cd) VALUES (1, 6, 1, 'OLD', 200, 'C')");
    adjusted();
    // Created after the rows above are stored, because it refuses those inserts too. The refusal
    // then meets the note's new rows, and neither the removal of OLD nor its log entry may remain.
    ok("CREATE TRIGGER notebills_refuse BEFORE INSERT ON olgr FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'");
    NoteHeader h;
    ASSERT_TRUE(noteBillRequest(scd, 1, QDate(2024, 4, 10), true, kSet, &h));
    EXPECT_FALSE(writeNoteBillRows(kSet, h));
    EXPECT_EQ(text(L("SELECT GROUP_CONCAT(CONCAT_WS('|', bn, amt)) FROM olgr WHERE uid = 1")), L("OLD|200.00"));
    EXPECT_EQ(text(L("SELECT COUNT(*) FROM zlgrdellog")), L("0"));
}

// The window reads the bills unlocked; another desktop adjusting bill 101 meanwhile (its
// transaction still open when this one writes) makes the adjustment refused, nothing written.
// A set that agrees with the bills as they then stand is written, a change to a bill the note
// does not adjust refusing nothing.
TEST_F(NoteBillsTest, BillsAdjustedOnAnotherDesktopMeanwhileRefuseTheAdjustment)
{
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, bn, bndt, `date`, amt, cd) VALUES (1, 6, 1, 'OLD', '20240101', '20240410', 200, 'C')");
    ok("INSERT INTO twslh (uid, id_mbook, id_mbrnch, bn, `date`, id_mas, id_magt, netamt) VALUES (2, 6, 1, '      8', '20240412', 1, 4, 300)");
    adjusted();
    NoteHeader h;
    ASSERT_TRUE(noteBillRequest(scd, 1, QDate(2024, 4, 10), true, kSet, &h));
    // Leaves out uid 2, whose rows the other process writes. What remains is the part of olgr that
    // the refused adjustment must not have touched.
    const QString others = L("SELECT CONCAT_WS('|', COUNT(*), SUM(amt), SUM(disc)) FROM olgr WHERE uid <> 2");
    const QString before = text(others);

    // The other desktop is a separate process on the same database. Waiting for its word
    // "adjusted" makes sure its change is made before this side begins to write.
    QProcess other;
    other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    other.start(QStringLiteral(NOTE_ADJUSTER), {zavtest::dsnPath(), ctx().compdatabase, L("1500")});
    ASSERT_TRUE(other.waitForReadyRead(60000));
    ASSERT_TRUE(other.readAll().contains("adjusted"));
    QString why;
    // The set still says -800 for bill 101, while the other note has put 300 against it. The write
    // is refused with the changed-bills message, and the note keeps its OLD row.
    EXPECT_FALSE(writeNoteBillRows(kSet, h, &why));
    ASSERT_TRUE(other.waitForFinished(60000));
    EXPECT_EQ(other.exitCode(), 0);
    EXPECT_EQ(why, kNoteBillsChanged);
    EXPECT_EQ(text(others), before);
    EXPECT_EQ(text(L("SELECT GROUP_CONCAT(CONCAT_WS('|', bn, amt)) FROM olgr WHERE uid = 1")), L("OLD|200.00"));
    EXPECT_EQ(text(L("SELECT GROUP_CONCAT(CONCAT_WS('|', bn, amt)) FROM olgr WHERE uid = 2")), L("101|300.00"));
    EXPECT_EQ(text(L("SELECT COUNT(*) FROM zlgrdellog WHERE uid = 1")), L("0"));
    // The set is released on refusal too, so the stale balances cannot be written by a second try
    // and the bills must be loaded again.
    EXPECT_EQ(rs(kSet), nullptr);

    // Puts 40 against bill 103, which moves it away from the -100 the next set states. The set has
    // no adjustment for that bill, so the difference must not matter.
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, bn, bndt, `date`, amt, cd) VALUES (60, 2, 1, '103', '20240303', '20240412', 40, 'C')");
    ASSERT_TRUE(creatCursor(kSet, L("olgr")));
    // Bill 101 now stands at -800 + 300 = -500, and the set agrees with that. The 450 is accepted
    // and replaces OLD.
    rs(kSet)->append({{L("bn"), L("101")}, {L("bndt"), L("20240301")}, {L("amt"), -500}, {L("recamt"), 450}});
    rs(kSet)->append({{L("bn"), L("103")}, {L("bndt"), L("20240303")}, {L("amt"), -100}, {L("recamt"), 0}});
    why.clear();
    EXPECT_TRUE(writeNoteBillRows(kSet, h, &why)) << why.toStdString();
    EXPECT_EQ(text(L("SELECT GROUP_CONCAT(CONCAT_WS('|', bn, amt)) FROM olgr WHERE uid = 1")), L("101|450.00"));
}
