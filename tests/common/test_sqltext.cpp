/*
 * Checks the escaping of text for SQL, first with es() alone against fixed pairs, then with sqlq()
 * by storing values in a real table and reading them back. The second part shows that the server
 * undoes the escaping exactly, so a backslash missing or doubled would fail there.
 */
#include "resultset.h"
#include "sqltext.h"
#include "testdb.h"

TEST(EscapeString, EscapesOnceAndTrims)
{
    // Each backslash is doubled and each quote gets one of its own, so \' becomes \\\' with three
    // backslashes. Escaping the quotes first would double the backslash just added to them.
    struct Case { QString in, out; } cases[] = {
        {QStringLiteral(" a\\b'c\"d  "), QStringLiteral("a\\\\b\\'c\\\"d")},
        {QStringLiteral("\\'"), QStringLiteral("\\\\\\'")},
        {QStringLiteral("   "), QString()},
        {QStringLiteral("O'Brien"), QStringLiteral("O\\'Brien")},
    };
    for (const Case& c : cases) EXPECT_EQ(es(c.in), c.out) << qPrintable(c.in);
}

class EscapeRoundTrip : public DbTest {};

TEST_F(EscapeRoundTrip, ThroughTheServer)
{
    ok(QStringLiteral("CREATE TABLE rt (id INT AUTO_INCREMENT PRIMARY KEY, t VARCHAR(100))"));
    const QString values[] = {
        QStringLiteral("it's"), QStringLiteral("back\\slash"), QStringLiteral("say \"hi\""),
        QStringLiteral("देवनागरी पाठ"), QStringLiteral("x\\'; DROP TABLE rt; --"),
    };
    for (const QString& v : values) ok(QStringLiteral("INSERT INTO rt (t) VALUES (%1)").arg(sqlq(v)));
    // Trailing blanks: es() trims them, as the statements expect.
    ok(QStringLiteral("INSERT INTO rt (t) VALUES (%1)").arg(sqlq(QStringLiteral("pad   "))));
    ASSERT_GT(db()->query(QStringLiteral("SELECT t FROM rt ORDER BY id"), QStringLiteral("rt")), 0);
    ResultSet* r = rs(QStringLiteral("rt"));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->rowCount(), 6);
    // go() counts rows from 1 and values[] from 0; ORDER BY id keeps both in the order of
    // insertion.
    for (int i = 0; i < 5; ++i) {
        r->go(i + 1);
        EXPECT_EQ(r->text(QStringLiteral("t")), values[i]);
    }
    r->go(6);
    EXPECT_EQ(r->text(QStringLiteral("t")), QStringLiteral("pad"));
    // A search by an escaped value finds exactly its row.
    QVariant n = db()->scalar(QStringLiteral("SELECT COUNT(*) FROM rt WHERE t = %1").arg(sqlq(values[4])));
    EXPECT_EQ(n.toLongLong(), 1);
}
