// The bale count of the transport summary over ordered rows: runs of one transporter id, each
// bale number once in the run, groups of at most so many bales.
#include "balecount.h"
#include <gtest/gtest.h>

namespace {

// Flattens each group to "id:name=bale/bale", so a case can list its expected groups as plain
// strings. A blank bale joins as an empty part: group 1 of A with bales "7" and "" reads "1:A=7/".
QStringList groups(const QVector<BaleGroup>& gs)
{
    QStringList out;
    for (const BaleGroup& g : gs) out << QStringLiteral("%1:%2=%3").arg(QString::number(g.transporter), g.name, g.bales.join(u'/'));
    return out;
}

TEST(BaleCount, RunsOfOneTransporterCountEachBaleOnce)
{
    struct Case {
        const char* what;
        QVector<BaleRow> rows;
        QStringList want;
    } cases[] = {
        {"one bale on three lines, blanks together",
         {{1, "A", "7"}, {1, "A", " 7"}, {1, "A", "7 "}, {1, "A", ""}, {1, "A", "  "}},
         {"1:A=7/"}},
        {"a bale of an earlier group adds nothing later",
         {{1, "A", "15"}, {2, "B", "15"}, {2, "B", "16"}},
         {"1:A=15", "2:B=16"}},
        {"one id under two names (two firms): one group, the first name",
         {{3, "GAMMA", "1"}, {3, "GAMMA ", "2"}},
         {"3:GAMMA=1/2"}},
        {"one name under two ids, interleaved: several groups",
         {{4, "DELTA", "1"}, {5, "DELTA", "2"}, {4, "DELTA", "3"}},
         {"4:DELTA=1", "5:DELTA=2", "4:DELTA=3"}},
    };
    // The call passes no limit, so these cases split groups by transporter id alone.
    for (const Case& c : cases) EXPECT_EQ(groups(countBales(c.rows)), c.want) << c.what;
}

TEST(BaleCount, FullGroupsContinueInANewGroup)
{
    QVector<BaleRow> rows;
    // One distinct bale more than the limit of 350: bales 1 to 350 fill the first group and 351
    // opens a second under the same id and name.
    for (int i = 1; i <= 351; ++i) rows.append({1, QStringLiteral("A"), QString::number(i)});
    const QVector<BaleGroup> g = countBales(rows, 350);
    ASSERT_EQ(g.size(), 2);
    EXPECT_EQ(g[0].count(), 350);
    EXPECT_EQ(g[1].count(), 1);
    EXPECT_EQ(g[1].name, QStringLiteral("A"));
    EXPECT_EQ(countBales(rows).size(), 1) << "no limit without one";
    // Seven bales go on a line, so 350 make exactly 50 lines. The separator also follows the last
    // bale of a line, hence "9, " for a single one.
    const QStringList lines = baleLines(g[0].bales);
    ASSERT_EQ(lines.size(), 50);
    EXPECT_EQ(lines[0], QStringLiteral("1, 2, 3, 4, 5, 6, 7, "));
    EXPECT_EQ(baleLines({QStringLiteral("9")}), QStringList{QStringLiteral("9, ")});
}

} // namespace
