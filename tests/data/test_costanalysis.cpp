// The costing analyses' walker and the overall costing's process figures over rows made by hand:
// which row is first and which group last when their keys tie.
#include "costanalysis.h"
#include "overallcosting.h"
#include <gtest/gtest.h>

namespace {

AnalysisRow row(int type, qint64 group, const char* groupName, bool redyeing, const char* amt, const char* than, const char* meter)
{
    AnalysisRow r;
    r.type = type;
    r.group = group;
    r.grpname = QLatin1String(groupName);
    r.quality = 1;
    r.marka = 1;
    r.prdname = QStringLiteral("POPLIN");
    r.mname = QStringLiteral("M-A");
    r.redyeing = redyeing;
    r.amt = Decimal::fromString(QString::fromLatin1(amt));
    r.than = Decimal::fromString(QString::fromLatin1(than));
    r.meter = Decimal::fromString(QString::fromLatin1(meter));
    return r;
}

QString cell(const RegisterLine& l, int c)
{
    const QVariant& v = l.cells.value(c);
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>().toString(2);
    return v.toString();
}

TEST(CostAnalysisLines, TheFirstRowOfTheLargestThanGivesTheMeters)
{
    // Listing order: AUX before DYES; both of 20 pieces, so AUX's meters stand.
    const QVector<AnalysisRow> rows{row(1, 2, "AUX", false, "4", "20", "2100"), row(1, 1, "DYES", false, "16", "20", "1900"),
                                    row(2, 1, "DYES", false, "5", "25", "2500")};
    AnalysisConfig c;
    const QVector<RegisterLine> lines = analysisLines(c, rows, false);
    ASSERT_FALSE(lines.isEmpty());
    // The jigger row has more pieces: THAN 25 with its meters; Jet.Than 20, Jet.Mtr the larger 2100.
    EXPECT_EQ(cell(lines[0], 2), QStringLiteral("25.00"));
    EXPECT_EQ(cell(lines[0], 3), QStringLiteral("2500.00"));
    EXPECT_EQ(cell(lines[0], 10), QStringLiteral("20.00"));
    EXPECT_EQ(cell(lines[0], 11), QStringLiteral("2100.00"));
    const QVector<AnalysisRow> jetOnly{rows[0], rows[1]};
    EXPECT_EQ(cell(analysisLines(c, jetOnly, false)[0], 3), QStringLiteral("2100.00"));
    // Grouped by the double-dyeing flag, DYES may come before AUX in the listing: AUX still gives the meters.
    const QVector<AnalysisRow> flagFirst{rows[1], rows[0]};
    EXPECT_EQ(cell(analysisLines(c, flagFirst, false)[0], 3), QStringLiteral("2100.00"));
    // No re-dyeing rows: total and average, then straight to the group summary.
    EXPECT_EQ(lines[3].style, RegisterLine::Style::Empty);
}

TEST(OverallProcessFigures, LastGroupByNameThenId)
{
    const OverallProcess& dyeing = overallProcesses()[0];
    const OverallProcess& farmatex = overallProcesses()[1];
    struct Case {
        const char* what;
        const OverallProcess* process;
        QVector<AnalysisRow> rows;
        const char* amount;
        const char* pieces;
    } cases[] = {
        {"two groups named alike: the greater id is last", &dyeing,
         {row(1, 4, "DYES", false, "10", "12", "0"), row(1, 1, "DYES", false, "20", "30", "0"), row(1, 2, "AUX", false, "1", "50", "0")},
         "31.00", "12.00"},
        {"the last group only on the jigger: 1", &dyeing, {row(1, 1, "DYES", false, "20", "30", "0"), row(2, 3, "ZINC", false, "6", "30", "0")},
         "26.00", "1.00"},
        {"the last group only on re-dyeing: 1, its amount counted", &dyeing,
         {row(1, 1, "DYES", false, "20", "30", "0"), row(1, 3, "ZINC", true, "6", "30", "0")}, "26.00", "1.00"},
        {"farmatex counts type 1 only", &farmatex, {row(1, 1, "DYES", false, "20", "30", "0"), row(2, 1, "DYES", false, "6", "30", "0")},
         "20.00", "30.00"},
        {"no rows: both 0", &dyeing, {}, "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        const ProcessFigures f = processFigures(*c.process, c.rows);
        EXPECT_EQ(f.amount.toString(2), QLatin1String(c.amount)) << c.what;
        EXPECT_EQ(f.pieces.toString(2), QLatin1String(c.pieces)) << c.what;
    }
}

} // namespace
