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

} // namespace
