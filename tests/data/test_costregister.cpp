// The costing registers' walker over rows made by hand: the one section of the re-processed
// batches, and a batch whose rows an order has parted.
#include "costregister.h"
#include <gtest/gtest.h>

namespace {

// The figures come in as text and go straight to Decimal, never through a double. than and meter
// also fill totthan and totmeter, and uid doubles as the serial number and the J- number of the
// batch.
RegisterRow row(qint64 uid, int type, qint64 group, const char* groupName, qint64 marka, const char* markaName, bool redyeing,
                const char* amt, const char* than, const char* meter)
{
    RegisterRow r;
    r.uid = uid;
    r.type = type;
    r.group = group;
    r.grpname = QLatin1String(groupName);
    r.marka = marka;
    r.mname = QLatin1String(markaName);
    r.prdname = QStringLiteral("POPLIN");
    r.redyeing = redyeing;
    r.amt = Decimal::fromString(QString::fromLatin1(amt));
    r.than = Decimal::fromString(QString::fromLatin1(than));
    r.meter = Decimal::fromString(QString::fromLatin1(meter));
    r.date = QStringLiteral("20240410");
    r.slno = uid;
    r.batch = QStringLiteral("J-") + QString::number(uid);
    r.totthan = r.than;
    r.totmeter = r.meter;
    return r;
}

// Makes a line comparable with a literal list. A zero Decimal turns blank and other amounts get
// two decimals, so 40 reads 40.00. Trailing blanks are cut, so an expected row ends at its last
// filled cell and an all-blank line equals {}.
QStringList texts(const RegisterLine& l)
{
    QStringList out;
    for (const QVariant& v : l.cells) {
        if (v.metaType() == QMetaType::fromType<Decimal>()) {
            const Decimal d = v.value<Decimal>();
            out << (d.isZero() ? QString() : d.toString(2));
        } else {
            out << v.toString();
        }
    }
    while (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
    return out;
}

TEST(CostRegisterLines, OnlyReprocessedIsOneSectionAndTheGroupFiguresAreOne)
{
    // One batch and one marka with two cost rows, type 1 for the jet and type 2 for the jigger.
    // Both carry than 20, yet the total stays 20.00, while the amounts add up to 50. The line
    // below the totals divides by than: 40/20 = 2.00, 10/20 = 0.50, 50/20 = 2.50.
    const QVector<RegisterRow> rows{row(1, 1, 1, "DYES", 1, "M-A", true, "40", "20", "2000"),
                                    row(1, 2, 2, "AUX", 1, "M-A", true, "10", "20", "2000")};
    const QVector<RegisterLine> lines = registerLines(registerLayout(RegisterKind::JetJigger), rows, true);
    QVector<QStringList> got;
    for (const RegisterLine& l : lines) got << texts(l);
    const QVector<QStringList> want{
        {"10/04/24", "      1", "J-1 +", "", "", "POPLIN", "M-A", "20.00", "20.00", "2000.00", "40.00", "10.00", "", "50.00"},
        {"", "", "", "", "", "", "", "", "20.00", "2000.00", "40.00", "10.00", "", "50.00"},
        {"", "", "", "", "", "", "", "", "", "", "2.00", "0.50", "", "2.50"},
        {},
        {"Group Name", "Jet", "Jiger", "JetAmt", "JigAmt", "Total", " ", "Costing", "Than.Jet", "Than.Jig", "Total", "Mtr.Jet", "Mtr.Jig",
         "Total"},
        // No fresh rows: every than and meter is 1, so the costs per than and per meter are the amounts.
        {"AUX", "1.00", "1.00", "", "10.00", "10.00", "", "", "", "10.00", "10.00", "", "10.00", "10.00"},
        {"DYES", "1.00", "1.00", "40.00", "", "40.00", "", "", "40.00", "", "40.00", "40.00", "", "40.00"},
        {"Total", "2.00", "2.00", "40.00", "10.00", "50.00", "", "", "40.00", "10.00", "50.00", "40.00", "10.00", "50.00"},
    };
    EXPECT_EQ(got, want);
    // texts() drops the style, so it is checked on the lines themselves.
    EXPECT_EQ(lines[1].style, RegisterLine::Style::Footer);
    EXPECT_EQ(lines[2].style, RegisterLine::Style::Plain);
    EXPECT_EQ(lines[3].style, RegisterLine::Style::Empty);
}

TEST(CostRegisterLines, PartedBatchIsWrittenOnceAtItsFirstPlace)
{
    // Batch 1's markas stand apart, batch 2 between them; batch 1's marka M-A comes twice (two groups).
    const QVector<RegisterRow> rows{row(1, 1, 1, "DYES", 1, "M-A", false, "10", "5", "500"),
                                    row(2, 1, 1, "DYES", 3, "M-C", false, "7", "8", "800"),
                                    row(1, 1, 1, "DYES", 2, "M-B", false, "20", "6", "600"),
                                    row(1, 1, 2, "AUX", 1, "M-A", false, "1", "5", "500")};
    // Batch 1 costs 10 + 20 + 1 = 31 and batch 2 costs 7, hence 38.00 in the footer. Its 13.00 is
    // 5 + 8, one totthan per batch; the 6 of M-B stands only in its own line.
    const QVector<RegisterLine> lines = registerLines(registerLayout(RegisterKind::Farmatex), rows, false);
    QVector<QStringList> got;
    for (int i = 0; i < 4; ++i) got << texts(lines[i]);
    const QVector<QStringList> want{
        {"10/04/24", "      1", "J-1 ", "POPLIN", "M-A", "5.00", "5.00", "500.00", "31.00"},
        {"", "", "", "POPLIN", "M-B", "6.00"},
        {"10/04/24", "      2", "J-2 ", "POPLIN", "M-C", "8.00", "8.00", "800.00", "7.00"},
        {"", "", "", "", "", "", "13.00", "", "38.00"},
    };
    EXPECT_EQ(got, want);
}

} // namespace
