// The grouped-report writer: levels with their headings, total rules and empty rows, the grand
// total and the closing order, read back from the report model's rows.
#include "context.h"
#include "msg.h"
#include "registry.h"
#include "runwriter.h"
#include "xmlobj.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

class RunWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        keep = ctx().progdir;
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZAV_BIN_DIR "/xmlstyle.ddd"), dir.filePath(QStringLiteral("xmlstyle.ddd"))));
        ctx().progdir = dir.path();
        ctx().compname = QStringLiteral("ZAV TEXTILES");
        msg::setResponder(&responder);
    }
    void TearDown() override
    {
        msg::setResponder(nullptr);
        clearSettings();
        ctx().progdir = keep;
    }
    // The rows after the page head as "first cell|...|last cell" texts.
    static QStringList body(const xmlobj& r, int headRows)
    {
        std::map<int, std::map<int, QString>> rows;
        for (const ReportCell& c : r.cell)
            if (c.trow > headRows) rows[c.trow][c.cell] = c.celldata.trimmed();
        QStringList out;
        for (int row = headRows + 1; row < r.lastaddrow; ++row) {
            QStringList cells;
            for (int col = 1; col <= r.nocolums; ++col) cells << rows[row][col];
            while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
            out << cells.join(u'|');
        }
        return out;
    }
    QTemporaryDir dir;
    QString keep;
    msg::Responder responder;
};

RunRow row(const char* agent, const char* party, const char* product, int pcs)
{
    return {{QString::fromLatin1(agent), QString::fromLatin1(party), QString::fromLatin1(product)},
            {QString::fromLatin1(product), pcs},
            {},
            {Decimal(pcs)}};
}

TEST_F(RunWriter, ThreeLevelsWithTheirRulesAndTheClosingOrder)
{
    auto totalOf = [](const char* word) {
        return [word](const RunTotals& t) {
            return QVariantList{QString::fromLatin1(word) + u' ' + QString::number(t.lines),
                                QVariant::fromValue(t.sums.value(0))};
        };
    };
    RunReport def;
    RunLevel agent, party, product;
    agent.heading = [](const RunRow& r) { return QVariantList{QStringLiteral("Agent:") + r.keys[0]}; };
    agent.totalRow = totalOf("Agent Total:");
    party.heading = [](const RunRow& r) { return QVariantList{QStringLiteral("Party:") + r.keys[1]}; };
    party.total = RunLevel::Total::TwoOrMore;
    party.totalRow = totalOf("Party Total:");
    product.total = RunLevel::Total::Never;
    product.totalRow = totalOf("never");
    def.levels = {agent, party, product};
    def.grandTotal = [](const RunTotals& t) { return QVariantList{QStringLiteral("Total"), QVariant::fromValue(t.sums.value(0))}; };
    def.closingOrder = {0, 1, 2};   // the agent's total before the party's where both close

    xmlobj r;
    r.nocolums = 2;
    r.pg_varclear();
    r.colidx = {{QStringLiteral("1"), QStringLiteral("150")}, {QStringLiteral("2"), QStringLiteral("60")}};
    r.colhdng1 = {QStringLiteral("Product"), QStringLiteral("Pcs")};
    r.hdng = QStringLiteral("TEST REGISTER");
    r.pg_head();
    const int head = r.lastaddrow - 1;
    writeRuns(r, def,
              {row("A1", "P1", "SILK", 10), row("A1", "P1", "COTTON", 5), row("A1", "P2", "SILK", 7),
               row("A2", "P3", "SILK", 1), row("A2", "P3", "SILK", 2)});
    EXPECT_EQ(body(r, head), (QStringList{
                                 "Agent:A1", "Party:P1", "SILK|10.0000", "COTTON|5.0000",
                                 "Party Total: 2|15.0000", "",          // two lines: its total, an empty row
                                 "Party:P2", "SILK|7.0000",              // one line: no party total
                                 "Agent Total: 3|22.0000", "",
                                 "Agent:A2", "Party:P3", "SILK|1.0000", "SILK|2.0000",
                                 "Agent Total: 2|3.0000",                // the closing order: agent first,
                                 "Party Total: 2|3.0000",                // no empty row at the end
                                 "Total|25.0000"}))
        << body(r, head).join(u'\n').toStdString();
}

// Levels told apart by their own keys: an agent's last party that is the next agent's first
// party keeps one party group across the agent's total and heading.
TEST_F(RunWriter, ALevelNotNestedClosesOnlyOnItsOwnKey)
{
    RunReport def;
    RunLevel agent, party;
    agent.heading = [](const RunRow& r) { return QVariantList{QStringLiteral("Agent:") + r.keys[0]}; };
    agent.totalRow = [](const RunTotals& t) { return QVariantList{QStringLiteral("AT"), QVariant::fromValue(t.sums.value(0))}; };
    agent.emptyRowAfter = false;
    party.nested = false;
    party.heading = [](const RunRow& r) { return QVariantList{QStringLiteral("Party:") + r.keys[1]}; };
    party.totalRow = [](const RunTotals& t) { return QVariantList{QStringLiteral("PT"), QVariant::fromValue(t.sums.value(0))}; };
    party.emptyRowAfter = false;
    def.levels = {agent, party};
    xmlobj r;
    r.nocolums = 2;
    r.pg_varclear();
    r.pg_head();
    const int head = r.lastaddrow - 1;
    // Keys alone tell the groups: the heading of a nested level would repeat under A2.
    def.levels[1].heading = {};
    writeRuns(r, def, {row("A1", "P1", "X", 1), row("A2", "P1", "Y", 2), row("A2", "P2", "Z", 4)});
    EXPECT_EQ(body(r, head), (QStringList{"Agent:A1", "X|1.0000", "AT|1.0000", "Agent:A2", "Y|2.0000", "PT|3.0000", "Z|4.0000", "PT|4.0000",
                                          "AT|6.0000"}))
        << body(r, head).join(u'\n').toStdString();
}

// Where the empty rows fall: after a total only while the enclosing group goes on, after a
// total even at the end, and before the grand total.
TEST_F(RunWriter, EmptyRowsWithinTheOuterGroupAtTheEndAndBeforeTheGrandTotal)
{
    auto totals = [](const char* word) {
        return [word](const RunTotals& t) { return QVariantList{QString::fromLatin1(word), QVariant::fromValue(t.sums.value(0))}; };
    };
    struct Case {
        bool withinOuter, atEnd, beforeGrand;
        QStringList rows;
    } cases[] = {
        {false, false, false, {"X|1.0000", "PT|1.0000", "", "AT|1.0000", "", "Y|2.0000", "PT|2.0000", "", "Z|4.0000", "PT|4.0000", "AT|6.0000", "GT|7.0000"}},
        {true, false, false, {"X|1.0000", "PT|1.0000", "AT|1.0000", "", "Y|2.0000", "PT|2.0000", "", "Z|4.0000", "PT|4.0000", "AT|6.0000", "GT|7.0000"}},
        {false, true, true, {"X|1.0000", "PT|1.0000", "", "AT|1.0000", "", "Y|2.0000", "PT|2.0000", "", "Z|4.0000", "PT|4.0000", "", "AT|6.0000", "", "", "GT|7.0000"}},
    };
    for (const Case& c : cases) {
        RunReport def;
        RunLevel agent, party;
        agent.totalRow = totals("AT");
        agent.emptyRowAtEnd = c.atEnd;
        party.totalRow = totals("PT");
        party.emptyRowWithinOuter = c.withinOuter;
        party.emptyRowAtEnd = c.atEnd;
        def.levels = {agent, party};
        def.grandTotal = totals("GT");
        def.emptyRowBeforeGrand = c.beforeGrand;
        xmlobj r;
        r.nocolums = 2;
        r.pg_varclear();
        r.pg_head();
        const int head = r.lastaddrow - 1;
        writeRuns(r, def, {row("A1", "P1", "X", 1), row("A2", "P1", "Y", 2), row("A2", "P2", "Z", 4)});
        EXPECT_EQ(body(r, head), c.rows) << body(r, head).join(u'\n').toStdString();
    }
}

// Three parties, two qualities and bale numbers that agree as numbers but not as texts: one
// count a bale policy, worked out by hand (see the table); the quality group closes when the
// next party starts with the same quality; a zero total is an empty cell.
TEST_F(RunWriter, BalePoliciesOverPartiesAndQualities)
{
    struct Line {
        const char *party, *quality, *bale, *bill;
        int billBales, pcs;
    };
    const Line lines[] = {
        {"P1", "Q1", "12", "B1", 2, 10}, {"P1", "Q1", "12A", "B1", 2, 5}, {"P1", "Q2", "012", "B2", 3, 7},
        {"P1", "Q2", "12", "B2", 3, 3},  {"P2", "Q2", "", "B3", 1, 4},    {"P2", "Q2", "A1", "B3", 1, 0},
        {"P3", "Q2", "A1", "B4", 4, 0},
    };
    QVector<RunRow> rows;
    for (const Line& l : lines) {
        RunRow r;
        r.keys = {QString::fromLatin1(l.party), QString::fromLatin1(l.quality)};
        r.cells = {QString::fromLatin1(l.quality), QString::fromLatin1(l.bale), QVariant::fromValue(Decimal(l.pcs))};
        r.amounts = {Decimal(l.pcs)};
        r.bale = QString::fromLatin1(l.bale);
        r.bill = QString::fromLatin1(l.bill);
        r.billBales = Decimal(l.billBales);
        rows << r;
    }
    auto totalOf = [](const char* word) {
        return [word](const RunTotals& t) {
            return QVariantList{QString::fromLatin1(word), QVariant::fromValue(t.bales), QVariant::fromValue(t.sums.value(0))};
        };
    };
    // Bales of P1Q1, P1Q2, P1, P2Q2, P2, P3Q2, P3 and the report.
    struct Case {
        BaleCount policy;
        int bales[8];
    };
    const Case cases[] = {
        {BaleCount::Distinct, {2, 2, 3, 2, 2, 1, 1, 5}},
        {BaleCount::Changes, {2, 2, 4, 2, 2, 0, 0, 6}},
        {BaleCount::FirstInReport, {2, 1, 3, 2, 2, 0, 0, 5}},
        {BaleCount::BillBales, {2, 3, 5, 1, 1, 4, 4, 10}},
        {BaleCount::EveryLine, {2, 2, 4, 2, 2, 1, 1, 7}},
    };
    const int pcs[8] = {15, 10, 25, 4, 4, 0, 0, 29};
    const char* words[8] = {"Quality Total", "Quality Total", "Party Total", "Quality Total", "Party Total",
                            "Quality Total", "Party Total", "Grand Total"};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.policy));
        RunReport def;
        RunLevel party, quality;
        party.heading = [](const RunRow& r) { return QVariantList{QStringLiteral("PARTY: ") + r.keys[0]}; };
        party.totalRow = totalOf("Party Total");
        party.emptyRowAfter = false;
        quality.totalRow = totalOf("Quality Total");
        quality.emptyRowAfter = false;
        def.levels = {party, quality};
        def.grandTotal = totalOf("Grand Total");
        def.bales = c.policy;
        def.explicitTotalStyles = true;
        xmlobj r;
        r.nocolums = 3;
        r.pg_varclear();
        r.colhdng1 = {QStringLiteral("Quality"), QStringLiteral("Bale"), QStringLiteral("Pcs")};
        r.colhdngs1 = {QStringLiteral("Str_Colh2-B,1")};   // the heading spans two columns
        r.pg_head();
        const int head = r.lastaddrow - 1;
        writeRuns(r, def, rows);
        QStringList totals, want;
        for (const QString& b : body(r, head))
            if (b.contains(QStringLiteral("Total"))) totals << b;
        auto num = [](int n) { return n ? QString::number(n) + QStringLiteral(".0000") : QString(); };
        for (int k = 0; k < 8; ++k) {
            QStringList cells{QString::fromLatin1(words[k]), num(c.bales[k]), num(pcs[k])};
            while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
            want << cells.join(u'|');
        }
        EXPECT_EQ(totals, want) << body(r, head).join(u'\n').toStdString();
        // Total cells in the total styles of their kinds, none merged by the heading.
        for (const ReportCell& cell : r.cell) {
            if (cell.trow > head && cell.cell == 1 && cell.celldata.contains(QStringLiteral("Total"))) {
                EXPECT_EQ(cell.mrgacross, 0);
            }
            if (cell.trow > head && cell.number && cell.trow == r.lastaddrow - 1) {
                EXPECT_EQ(cell.stylid(), QStringLiteral("No_Colh1-B"));
            }
        }
    }
}

} // namespace

// A group's own conditions: its total only when the sum is not 2, its empty row only when the
// sum is odd, whether the total was written or not (the last group's too, with emptyRowAtEnd).
TEST_F(RunWriter, TotalAndEmptyRowByTheGroupsOwnConditions)
{
    RunReport def;
    RunLevel party;
    party.totalRow = [](const RunTotals& t) { return QVariantList{QStringLiteral("PT"), QVariant::fromValue(t.sums.value(0))}; };
    party.totalWhen = [](const RunTotals& t) { return t.sums.value(0) != Decimal(2); };
    party.emptyRowWhen = [](const RunTotals& t) { return (t.sums.value(0).toString(0).toInt() % 2) == 1; };
    party.emptyRowAtEnd = true;
    def.levels = {party};
    def.grandTotal = [](const RunTotals& t) { return QVariantList{QStringLiteral("GT"), QVariant::fromValue(t.sums.value(0))}; };
    xmlobj r;
    r.nocolums = 2;
    r.pg_varclear();
    r.colidx = {{QStringLiteral("1"), QStringLiteral("150")}, {QStringLiteral("2"), QStringLiteral("60")}};
    r.colhdng1 = {QStringLiteral("Party"), QStringLiteral("Pcs")};
    r.pg_head();
    const int head = r.lastaddrow - 1;
    writeRuns(r, def, {row("P1", "", "A", 2), row("P2", "", "A", 3), row("P3", "", "A", 4), row("P4", "", "A", 5)});
    EXPECT_EQ(body(r, head), (QStringList{"A|2.0000", "A|3.0000", "PT|3.0000", "", "A|4.0000", "PT|4.0000", "A|5.0000", "PT|5.0000", "",
                                                 "GT|14.0000"}))
        << body(r, head).join(u'\n').toStdString();
}
