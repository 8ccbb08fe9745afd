// Gaps of a numbered series: worked out from the ascending used numbers as they arrive.
#include "connection.h"
#include "gaps.h"
#include "numbers.h"
#include "sqltext.h"
#include "stepping.h"
#include "testdb.h"

namespace {

QList<qint64> walk(qint64 from, qint64 to, std::initializer_list<qint64> used)
{
    QList<qint64> out;
    GapWalk w(from, to, [&out](qint64 n) { out << n; });
    for (qint64 n : used) w.used(n);
    w.finish();
    return out;
}

TEST(Gaps, CaseTable)
{
    struct Case {
        const char* name;
        qint64 from, to;
        std::initializer_list<qint64> used;
        QList<qint64> missing;
    } cases[] = {
        {"1, 2, 4, 7 in 1 to 7", 1, 7, {1, 2, 4, 7}, {3, 5, 6}},
        {"a number used twice is present", 1, 5, {2, 2, 3}, {1, 4, 5}},
        {"From 0 counts as 1", 0, 3, {2}, {1, 3}},
        {"used numbers outside the range", 3, 5, {1, 2, 4, 9}, {3, 5}},
        {"nothing used", 10, 12, {}, {10, 11, 12}},
        {"everything used", 1, 3, {1, 2, 3}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(walk(c.from, c.to, c.used), c.missing) << c.name;
}

class GapsOnTheServer : public DbTest {};

TEST_F(GapsOnTheServer, NumberTextsCountByTheirLeadingDigits)
{
    ok(QStringLiteral("DROP TABLE IF EXISTS zser; CREATE TABLE zser (bn VARCHAR(10), book INT);"
                      "INSERT INTO zser VALUES ('         1', 1), ('12A', 1), ('A12', 1), ('-5', 1), ('3', 1), ('3', 1),"
                      " ('4', 2), ('', 1)"));
    QList<qint64> missing;
    QString why;
    ASSERT_TRUE(missingNumbers(db(), {QStringLiteral("zser"), QStringLiteral("bn"), QStringLiteral("book = 1")}, 0, 13,
                               [&missing](qint64 n) { missing << n; }, &why))
        << why.toStdString();
    // "12A" counts 12; "A12", "-5" and the empty text count nothing; book 2's 4 does not count.
    EXPECT_EQ(missing, (QList<qint64>{2, 4, 5, 6, 7, 8, 9, 10, 11, 13}));

    EXPECT_FALSE(missingNumbers(db(), {QStringLiteral("zmissing"), QStringLiteral("bn"), {}}, 1, 5, [](qint64) {}, &why));
    EXPECT_TRUE(why.contains(QStringLiteral("zmissing"))) << why.toStdString();
}

// The numbers read from bill and bale texts, in C++ and by their twins on the server, one table.
TEST_F(GapsOnTheServer, LeadingAndValNumbersAgreeWithTheirSqlTwins)
{
    struct Case {
        const char* text;
        qint64 leading, val;
    } cases[] = {
        {"12", 12, 12},   {"12A", 12, 12},  {"012", 12, 12},     {" 12", 12, 12},  {"A15", 0, 0},
        {"", 0, 0},       {"12.6", 12, 13}, {"123456", 123456, 123456}, {"12.4", 12, 12}, {"12.5", 12, 13},
        {"-12.5", 0, -13}, {"+7", 0, 7},   {"-", 0, 0},        {".5", 0, 1},     {"12.", 12, 12},
        {"15/A", 15, 15},
    };
    for (const Case& c : cases) {
        const QString t = QString::fromLatin1(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(leadingNumber(t), c.leading);
        EXPECT_EQ(valNumber(t), c.val);
        const QString trimmed = QStringLiteral("TRIM('") + t + QStringLiteral("')");   // the texts hold no quote
        // Server-side, in a statement strict mode would stop on a warning.
        ok(QStringLiteral("DROP TABLE IF EXISTS znum; CREATE TABLE znum (l BIGINT, v BIGINT); INSERT INTO znum SELECT %1, %2")
               .arg(leadingNumberSql(trimmed), valNumberSql(trimmed)));
        EXPECT_EQ(db()->scalar(QStringLiteral("SELECT CONCAT(l, '|', v) FROM znum")).toString(),
                  QString::number(c.leading) + u'|' + QString::number(c.val));
    }
}

} // namespace
