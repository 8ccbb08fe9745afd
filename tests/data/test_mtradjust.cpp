// The figures of the meter-report adjustment and the proposal of its credit note's number.
#include "mtradjust.h"
#include <gtest/gtest.h>

namespace {

Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }
std::string T(const Decimal& d) { return d.toString(2).toStdString(); }

mtradjust::Inputs base()
{
    mtradjust::Inputs in;
    in.invoices = {{true, D("95"), D("950"), Decimal()}, {false, D("5"), D("50"), Decimal()}};
    in.reports = {{true, D("100"), D("1000"), D("11")}};
    in.shortagePercent = D("2.000");
    in.rate = D("12");
    return in;
}

TEST(MeterAdjustment, Figures)
{
    const mtradjust::Figures f = mtradjust::compute(base());
    EXPECT_EQ(T(f.shortage), "20.00");
    EXPECT_EQ(T(f.diffMeter), "980.00");
    EXPECT_EQ(T(f.netMeter), "30.00");
    EXPECT_EQ(T(f.charged), "30.00");
    EXPECT_EQ(T(f.amount), "360.00");
    EXPECT_EQ(T(f.roundOff), "0.00");
    EXPECT_EQ(T(f.net), "360.00");
    EXPECT_EQ(T(f.diffPcs), "5.00");
    EXPECT_TRUE(f.notePositive());
}

TEST(MeterAdjustment, RoundingAndSigns)
{
    const struct {
        const char* meters;
        const char* rate;
        const char* amount, *roundOff, *net;
        bool note;
    } cases[] = {
        {"30.0333333", "12", "360.40", "-0.40", "360.00", true},
        {"30.0416667", "12", "360.50", "0.50", "361.00", true},
        // Rounded to 2 decimals before the positive test: no note.
        {"0.004", "1", "0.00", "0.00", "0.00", false},
        {"-5", "10", "-50.00", "0.00", "0.00", false},
    };
    for (const auto& c : cases) {
        mtradjust::Inputs in = base();
        in.manual = true;
        in.manualMeter = D(c.meters);
        in.rate = D(c.rate);
        const mtradjust::Figures f = mtradjust::compute(in);
        EXPECT_EQ(T(f.amount), c.amount) << c.meters;
        EXPECT_EQ(T(f.roundOff), c.roundOff) << c.meters;
        EXPECT_EQ(T(f.net), c.net) << c.meters;
        EXPECT_EQ(f.notePositive(), c.note) << c.meters;
    }
    // Shortage 0 %: the net meter short is report meters less invoice meters.
    mtradjust::Inputs none = base();
    none.shortagePercent = Decimal();
    EXPECT_EQ(T(mtradjust::compute(none).netMeter), "50.00");
}

TEST(MeterAdjustment, RateThanAndPieces)
{
    mtradjust::Inputs in = base();
    in.reports = {{true, D("10"), D("100"), D("12")}, {true, D("30"), D("300"), D("14")}};
    mtradjust::Figures f = mtradjust::compute(in);
    EXPECT_EQ(T(f.totalThan), "40.00");
    EXPECT_EQ(T(f.avgRate), "13.50");
    // Unticked: both 0; a rate of 0 takes the first listed report's, ticked or not.
    in.reports[0].ticked = in.reports[1].ticked = false;
    in.rate = Decimal();
    f = mtradjust::compute(in);
    EXPECT_EQ(T(f.totalThan), "0.00");
    EXPECT_EQ(T(f.avgRate), "0.00");
    EXPECT_EQ(T(f.rate), "12.00");
    // A saree or per-meter first product: no piece difference.
    in.noPieceDifference = true;
    EXPECT_EQ(T(mtradjust::compute(in).diffPcs), "0.00");
}

TEST(MeterAdjustment, NoteNumberProposal)
{
    EXPECT_EQ(mtradjust::proposeNumber(0, false, 0, false), 1);     // the book's first note
    EXPECT_EQ(mtradjust::proposeNumber(12, false, 7, false), 7);    // the kept number is free
    EXPECT_EQ(mtradjust::proposeNumber(12, false, 7, true), 13);    // taken: highest + 1
    EXPECT_EQ(mtradjust::proposeNumber(12, true, 7, true), 7);      // a replaced note keeps its number
    EXPECT_EQ(mtradjust::proposeNumber(12, false, 0, false), 13);
}

} // namespace
