// Text registers of the dot-matrix printer: heading block, page breaks after whole records,
// date heading lines, CR LF and form feeds, written as the printer gets them.
#include "context.h"
#include "decimal.h"
#include "textregister.h"
#include <QFile>
#include <QTextBoundaryFinder>
#include <gtest/gtest.h>

namespace {

const QString kHeadings = QStringLiteral("VCH. NO PARTY                       AMOUNT");   // 42 characters

class TextRegisterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = ctx();
        ctx().compname = QStringLiteral("ZAV TEXTILES");
        // Wider than the page: a centred line that would start left of column 0 starts at 0.
        ctx().compadd1 = QString(90, u'A');
        ctx().compadd2.clear();
        ctx().compcity = QStringLiteral("SURAT");
    }
    void TearDown() override { ctx() = saved; }
    Context saved;
};

// 70 one-line records, twelve a date, the fifth date running over the page break; the end as
// the registers write it.
QByteArray seventyRecords()
{
    report::TextRegister r({QStringLiteral("TEST REGISTER"), QStringLiteral("From : 01/04/2026  Upto : 06/04/2026"), kHeadings, {}});
    const int n = 70;
    Decimal total;
    for (int i = 0; i < n; ++i) {
        r.dateLine(QDate(2026, 4, 1 + i / 12));
        const Decimal amount = Decimal::fromString(QString::number(100 + i) + QStringLiteral(".50"));
        total += amount;
        r.say(0, QString::number(i + 1).rightJustified(7, u' '));
        r.say(8, report::textField(QStringLiteral("PARTY NUMBER %1 OF THE REGISTER").arg(i + 1), 25));
        r.say(34, report::numField(amount, 8));
        r.recordDone(i + 1 < n);
    }
    r.rule();
    r.say(30, report::numField(total, 12));
    r.newLine();
    r.closingRule();
    return r.bytes();
}

TEST_F(TextRegisterTest, SeventyRecordsMatchTheGoldenFile)
{
    const QByteArray out = seventyRecords();
    QFile golden(QStringLiteral(ZAV_TEST_GOLDEN "/register.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << "golden file missing";
    EXPECT_EQ(out, golden.readAll());
}

TEST_F(TextRegisterTest, PagesBreakAfterTheFirstWholeRecordPastRow62)
{
    const QByteArray out = seventyRecords();
    const QList<QByteArray> pages = out.split('\f');
    // Two pages, each ended by a form feed; nothing after the last one.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[2].isEmpty());
    EXPECT_TRUE(out.endsWith(QByteArray(42, '-') + '\f'));
    const QList<QByteArray> first = pages[0].split('\n');
    // Lines end with CR LF; the page's last line ends with the form feed alone.
    for (int i = 0; i + 1 < first.size(); ++i) EXPECT_TRUE(first[i].endsWith('\r')) << i;
    EXPECT_EQ(first.last(), QByteArray(50, ' ') + "Continued on next page ...");
    EXPECT_EQ(first[first.size() - 2], QByteArray(42, '-') + '\r');
    // 8 heading lines, then records and their date lines until the counter passed 62: record 50
    // with 5 date lines before it ends on row 62 (rows count from 0) and leaves the counter at 63;
    // the rule and the notice follow.
    EXPECT_EQ(first.size(), 63 + 2);
    EXPECT_TRUE(first[62].startsWith("     50 ")) << first[62].toStdString();
    // The second page opens with the heading block again, page 2, and goes on with record 51:
    // the date it continues is not headed again.
    const QList<QByteArray> second = pages[1].split('\n');
    EXPECT_TRUE(second[0].contains("ZAV TEXTILES"));
    EXPECT_TRUE(second[4].endsWith("Page :    2\r")) << second[4].toStdString();
    EXPECT_TRUE(second[8].startsWith("     51 ")) << second[8].toStdString();
    EXPECT_EQ(out.count("Date :"), 6);
    EXPECT_EQ(out.count("Continued on next page ..."), 1);
    // The address wider than the page starts at column 0; the company name is centred on 40
    // in double width; the period line carries "Page : " at column 70.
    EXPECT_TRUE(first[1].startsWith(QByteArray(90, 'A')));
    EXPECT_TRUE(first[0].startsWith(QByteArray(28, ' ') + "\x0e\x1b" "EZAV TEXTILES\x1b" "F\x12"));
    EXPECT_EQ(first[4].indexOf("Page :    1"), 70);
    EXPECT_EQ(first[8], QByteArray("\x1b" "E\x0e" "Date :01/04/2026\x1b" "F\x12\r"));
}

TEST_F(TextRegisterTest, LastRecordNeverBreaksAndALongPeriodPushesThePageNumber)
{
    const QString period = QStringLiteral("FELT :") + QString(40, u'F') + QStringLiteral("        From : 01/04/2026  Upto : 31/03/2027");
    report::TextRegister r({QStringLiteral("T"), period, kHeadings, "\x12", 62});
    for (int i = 0; i < 80; ++i) r.say(0, QStringLiteral("LINE")), r.newLine();
    r.recordDone(false);
    r.closingRule("\x12");
    const QByteArray out = r.bytes();
    EXPECT_EQ(out.count('\f'), 1);
    EXPECT_FALSE(out.contains("Continued"));
    EXPECT_TRUE(out.endsWith(QByteArray(42, '-') + "\x12\f"));
    // "Page : " one blank after a period line that reaches column 70.
    EXPECT_TRUE(out.contains((period + QStringLiteral(" Page :    1\r\n")).toLatin1()));
    EXPECT_TRUE(out.contains(QByteArray(42, '-') + "\x12\r\n" + kHeadings.toLatin1() + "\x12\r\n"));
}

TEST(TextFields, CutPadAndNumbersAsTheyFit)
{
    EXPECT_EQ(report::textField(QStringLiteral("ABCDEFGH"), 5), QStringLiteral("ABCDE"));
    EXPECT_EQ(report::textField(QStringLiteral("AB"), 5), QStringLiteral("AB   "));
    EXPECT_EQ(report::numField(Decimal::fromString(QStringLiteral("1234.5")), 11), QStringLiteral("    1234.50"));
    EXPECT_EQ(report::numField(Decimal::fromString(QStringLiteral("-7")), 8), QStringLiteral("   -7.00"));
    // Wider than its field: written whole.
    EXPECT_EQ(report::numField(Decimal::fromString(QStringLiteral("123456789.25")), 8), QStringLiteral("123456789.25"));
}

// A Gujarati party name takes one column a letter with its signs, as the printer sets it: the
// amount after it keeps its column, and a cut ends between whole letters.
TEST_F(TextRegisterTest, AGujaratiNameKeepsTheColumnsByLetter)
{
    const QString name = QStringLiteral("શ્રી રામ ટેક્સટાઇલ્સ");
    ASSERT_LT(report::textColumns(name), int(name.size()));
    report::TextRegister r({QStringLiteral("T"), QStringLiteral("P"), kHeadings, {}});
    r.say(0, QStringLiteral("      1"));
    r.say(8, report::textField(name, 25));
    r.say(34, report::numField(Decimal::fromString(QStringLiteral("100.50")), 8));
    r.newLine();
    r.say(0, QStringLiteral("      2"));
    r.say(8, report::textField(QStringLiteral("PLAIN PARTY"), 25));
    r.say(34, report::numField(Decimal::fromString(QStringLiteral("200.50")), 8));
    r.newLine();
    const QStringList lines = QString::fromUtf8(r.bytes()).split(QStringLiteral("\r\n"));
    int gujarati = -1, plain = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(name)) gujarati = i;
        if (lines[i].contains(QStringLiteral("PLAIN PARTY"))) plain = i;
    }
    ASSERT_GE(gujarati, 0);
    ASSERT_GE(plain, 0);
    // Both amounts end at column 42 counted by letters.
    EXPECT_EQ(report::textColumns(lines[gujarati]), 42) << lines[gujarati].toStdString();
    EXPECT_EQ(report::textColumns(lines[plain]), 42);
    EXPECT_EQ(report::textColumns(lines[gujarati].left(lines[gujarati].indexOf(QStringLiteral("100.50")))), 36);

    // Cut at every width: never inside a letter, and never wider than the field.
    const QString conjunct = QStringLiteral("ક્ષ");   // ક્ષ
    const QString word = QStringLiteral("તે") + conjunct + QStringLiteral("ા");
    QStringList clusters;
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, word);
    for (qsizetype at = 0, next; (next = f.toNextBoundary()) >= 0; at = next) clusters << word.mid(at, next - at);
    for (int width = 0; width <= clusters.size() + 1; ++width) {
        const QString field = report::textField(word, width);
        EXPECT_EQ(report::textColumns(field), width) << width;
        EXPECT_EQ(field.trimmed(), clusters.mid(0, width).join(QString())) << width;
    }
}

} // namespace
