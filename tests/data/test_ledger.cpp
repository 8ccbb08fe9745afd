// The ledger reader: the contra account of each row by its book's rule, one join a voucher
// kind, and the ledger's balance texts.
#include "cashvoucher.h"
#include "connection.h"
#include "ledgerreader.h"
#include "testdb.h"

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

class LedgerReader : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "mbook", "zlgr", "tjll", "tpurh", "tprjh", "toprh", "twslh", "twslh2", "mstcat"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("INSERT INTO mas (id, name) VALUES (1, 'PARTY'), (2, 'PURCHASES'), (3, 'TAX RETURN'), (4, 'EXPENSE'), (5, 'OTHER RETURN')");
        ok("INSERT INTO mbook (id, book, name, retbus, bktype) VALUES (10, 'PUR', 'GREY PURCHASE', 1, 1), (11, 'PUR', 'PLAIN PURCHASE', 0, 1), "
           "(12, 'PCR', 'PURCHASE NOTE', 0, 0), (13, 'SCR', 'SALES NOTE', 0, 0), (14, 'J01', 'JOURNAL', 0, 0), (15, 'BNK', 'BANK', 0, 0), "
           "(16, 'PUR', 'PROCESS PURCHASE', 1, 2), (17, 'PUR', 'STORE PURCHASE', 1, 3), (18, 'SCD', 'DEBIT NOTE', 0, 0)");
        ok("INSERT INTO tpurh (uid, id_mbook, id_drcode, id_mas) VALUES (100, 10, 2, 1), (102, 12, 2, 1)");
        ok("INSERT INTO tprjh (uid, id_mbook, id_drcode, id_mas) VALUES (103, 16, 2, 1)");
        ok("INSERT INTO toprh (uid, id_mbook, id_drcode, id_mas) VALUES (104, 17, 2, 1)");
        ok("INSERT INTO twslh (uid, id_mbook, id_drcode, id_mas, is_debacpost) VALUES (105, 13, 2, 1, 0), (107, 18, 2, 1, 1)");
        ok("INSERT INTO mstcat (id, id_masr) VALUES (20, 3), (21, 5)");
        ok("INSERT INTO twslh2 (uid, id_mstcat) VALUES (105, 20), (105, 21)");
        ok("INSERT INTO tjll (uid, id_mbook, id_mas, amt) VALUES (106, 14, 1, 300), (106, 14, 4, -200), (106, 14, 2, -100)");
    }
};

TEST_F(LedgerReader, ContraAccountOfEachRowByItsBook)
{
    struct Case {
        qint64 uid, book;
        const char* amt;
        const char* contra;
    };
    const Case cases[] = {
        {100, 10, "500", "PURCHASES"},       // the party's credit of a book with a debit account
        {100, 10, "-40", "PARTY"},
        {999, 11, "60", "PLAIN PURCHASE"},   // a purchase book without one: its name
        {102, 12, "70", "PARTY"},            // a purchase note: the party on its credit
        {102, 12, "-80", "PURCHASES"},
        {103, 16, "90", "PURCHASES"},
        {104, 17, "95", "PURCHASES"},
        {105, 13, "110", "TAX RETURN"},      // the first tax row's return account
        {105, 13, "-120", "PARTY"},
        {107, 18, "130", "PURCHASES"},       // posted against its debit account: as a purchase
        {106, 14, "300", "EXPENSE"},         // the journal's first line of the other sign
        {555, 15, "140", "BANK"},
        {556, 99, "150", ""},                // a book that does not exist
        {557, 10, "160", ""},                // a voucher whose header is gone
    };
    QStringList values;
    int n = 0;
    for (const Case& c : cases)
        values << QStringLiteral("(1, '20240501', %1, %2, %3, %4)").arg(QString::number(++n), QString::number(c.uid), QString::number(c.book), Q(c.amt));
    ok(QStringLiteral("INSERT INTO zlgr (id_mas, date, vn, uid, id_mbook, amt) VALUES %1").arg(values.join(u',')));

    LedgerSource s;
    s.accounts << 1;
    Ledger l;
    QString why;
    ASSERT_TRUE(readLedger(db(), {s}, Q("20240401"), Q("20250331"), &l, &why)) << qPrintable(why);
    ASSERT_EQ(l.lines.size(), int(std::size(cases)));
    QVector<QString> names;
    ASSERT_TRUE(contraAccounts(db(), 1, 0, s.accounts, Q("20240401"), Q("20250331"), l.lines, &names, &why)) << qPrintable(why);
    for (int i = 0; i < l.lines.size(); ++i) {
        const Case& c = cases[l.lines[i].vn - 1];
        EXPECT_EQ(names[i], Q(c.contra)) << c.uid << " " << c.amt;
    }
    // The ledger of the debit account itself: the party on both sides of a purchase.
    ok("INSERT INTO zlgr (id_mas, date, vn, uid, id_mbook, amt) VALUES (2, '20240501', 1, 100, 10, -500)");
    LedgerSource d;
    d.accounts << 2;
    ASSERT_TRUE(readLedger(db(), {d}, Q("20240401"), Q("20250331"), &l, &why));
    ASSERT_TRUE(contraAccounts(db(), 2, 0, d.accounts, Q("20240401"), Q("20250331"), l.lines, &names, &why));
    EXPECT_EQ(names, QVector<QString>{Q("PARTY")});
}

// Each row's running balance follows the rows' order from the opening at From: by line or by
// amount within a voucher, and over two sources, whose equal rows come source by source.
TEST_F(LedgerReader, RunningBalanceFollowsTheOrderOfTheRows)
{
    ok("UPDATE mas SET opbal = 500 WHERE id = 1");
    ok("INSERT INTO zlgr (id_mas, date, vn, entidx, uid, id_mbook, amt) VALUES (1, '20240410', 9, 0, 300, 15, 1000), "
       "(1, '20240502', 2, 0, 201, 15, -300.25), (1, '20240501', 1, 0, 200, 15, 50), (1, '20240501', 1, 1, 200, 15, -20), "
       "(1, '20250401', 3, 0, 202, 15, 7)");
    LedgerSource own;
    own.accounts = {1};
    LedgerSource again = own;
    again.storedOpening = false;
    struct Case {
        const char* what;
        QVector<LedgerSource> sources;
        LedgerOrder order;
        const char* opening;
        QStringList balances;
    };
    const Case cases[] = {
        {"by line", {own}, LedgerOrder::ByLine, "1500.00", {"1550.00", "1530.00", "1229.75"}},
        {"by amount", {own}, LedgerOrder::ByAmount, "1500.00", {"1480.00", "1530.00", "1229.75"}},
        {"two sources", {own, again}, LedgerOrder::ByLine, "2500.00", {"2550.00", "2600.00", "2580.00", "2560.00", "2259.75", "1959.50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ledger l;
        QString why;
        ASSERT_TRUE(readLedger(db(), c.sources, QStringLiteral("20240501"), QStringLiteral("20250331"), &l, &why, c.order)) << qPrintable(why);
        EXPECT_EQ(l.opening.toString(2), Q(c.opening));
        QStringList balances;
        for (const LedgerLine& x : l.lines) balances << x.balance.toString(2);
        EXPECT_EQ(balances, c.balances);
        EXPECT_EQ(l.closing, l.lines.last().balance);
    }
}

// A busy account's ledger comes in its order off the account's index: a sort of every row of the
// year grew faster than the rows did.
TEST_F(LedgerReader, AnAccountsLedgerIsReadInItsOrderWithoutASort)
{
    ok("SET SESSION max_recursive_iterations = 10000");
    // 3,000 rows of five accounts over 30 days, written out of the ledger's order.
    ok("INSERT INTO zlgr (id_mas, date, vn, entidx, uid, id_mbook, amt) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
       "FROM s WHERE n < 3000) SELECT 1 + n MOD 5, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL (n * 7) MOD 30 DAY), '%Y%m%d'), "
       "3000 - n, n MOD 2, 1000 + n, 15, n FROM s");
    (void)db()->scalar(QStringLiteral("ANALYZE TABLE zlgr"));
    const auto sorted = [this] {
        return db()->scalar(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME = 'Sort_rows'"))
            .toLongLong();
    };
    LedgerSource s;
    s.accounts = {3};
    Ledger l;
    QString why;
    const qint64 before = sorted();
    ASSERT_TRUE(readLedger(db(), {s}, Q("20240401"), Q("20250331"), &l, &why)) << qPrintable(why);
    EXPECT_EQ(sorted(), before);
    ASSERT_EQ(l.lines.size(), 600);
    for (int i = 1; i < l.lines.size(); ++i) {
        const LedgerLine& a = l.lines[i - 1];
        const LedgerLine& b = l.lines[i];
        EXPECT_TRUE(a.date < b.date || (a.date == b.date && a.vn < b.vn)) << i;
        EXPECT_EQ(b.balance, a.balance + b.amt) << i;
    }
}

TEST(BalanceTexts, LedgerAndVoucherSides)
{
    struct Case {
        const char* amount;
        BalanceSides sides;
        const char* text;
    };
    const Case cases[] = {
        {"700", BalanceSides::Ledger, "      700.00 Cr"}, {"-200", BalanceSides::Ledger, "      200.00 Dr"},
        {"0", BalanceSides::Ledger, "        0.00 Cr"},   {"0", BalanceSides::Voucher, "        0.00 "},
    };
    for (const Case& c : cases) EXPECT_EQ(balanceText(Decimal::fromString(Q(c.amount)), c.sides), Q(c.text)) << c.amount;
}

} // namespace

TEST_F(LedgerReader, APageOfLedgersWithTheirContraAccountsInOneBatch)
{
    ok("INSERT INTO zlgr (id_mas, date, vn, entidx, uid, id_mbook, amt, desa) VALUES "
       "(1, '20240301', 1, 1, 90, 15, 40, 'BEFORE'), (1, '20240501', 2, 1, 100, 10, 500, 'BILL'), (1, '20240501', 2, 1, 100, 10, -5, 'FIRST'), "
       "(2, '20240501', 2, 1, 100, 10, -500, 'BILL'), (2, '20250501', 3, 1, 101, 15, -9, 'AFTER TO'), (4, NULL, 0, 0, 0, 15, 3, 'NO DATE')");
    LedgerPage p;
    QString why;
    ASSERT_TRUE(readLedgerPage(db(), {1, 2, 4}, Q("20240401"), Q("20250331"), &p, &why)) << qPrintable(why);
    EXPECT_EQ(p.before.value(1), Decimal(40));
    EXPECT_EQ(p.before.value(4), Decimal(3));
    ASSERT_EQ(p.lines.value(1).size(), 2);
    EXPECT_EQ(p.lines.value(1)[0].desa, Q("FIRST"));   // debits before credits of one voucher
    ASSERT_EQ(p.lines.value(2).size(), 1);
    // Each line's contra account by the ledger it belongs to.
    QVector<LedgerLine> flat = p.lines.value(1) + p.lines.value(2);
    QVector<QString> names;
    ASSERT_TRUE(contraAccounts(db(), 0, 0, {1, 2}, Q("20240401"), Q("20250331"), flat, &names, &why)) << qPrintable(why);
    EXPECT_EQ(names, (QVector<QString>{Q("PARTY"), Q("PURCHASES"), Q("PARTY")}));
    // A From after To: every row up to To is before From.
    ASSERT_TRUE(readLedgerPage(db(), {1}, Q("20240601"), Q("20240430"), &p, &why));
    EXPECT_EQ(p.before.value(1), Decimal(40));
    EXPECT_TRUE(p.lines.isEmpty());
}
