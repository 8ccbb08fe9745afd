// Bill adjustment vouchers on the real server: a credit note matched against a bill leaves the
// voucher balanced, the party's ledger as it was and the bill's rest due; matches that would
// corrupt the outstanding are refused; a second desktop adjusting the same note at once is
// refused; an edit keeps the rows' ids and a delete brings the items back.
#include "billadjust.h"
#include "catalogue.h"
#include "registry.h"
#include "repost.h"
#include "resultset.h"
#include "testdb.h"
#include <QProcess>

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }
const QString kSet = Q("BILLADJTEST");

} // namespace

class BillAdjustment : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "olgr", "zlgr", "mbook", "tbilladj", "zlgrdellog"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        clearSettings();
        unUSE(kSet);
        ctx().branchcode = Q("1");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        ok("INSERT INTO mas (id, name, outvw) VALUES (1, 'ANAND TEXTILES', 1), (2, 'BHARAT MILLS', 1)");
        ok("INSERT INTO mbook (id, name, type, book, booklock) VALUES (30, 'ADJUSTMENTS', 'C', 'ADJ', ''), (11, 'SALES', 'S', 'SLI', ''),"
           " (12, 'CREDIT NOTES', 'S', 'SCR', '')");
        // A bill of 10,000 and a credit note of 3,000 to ANAND; a bill of BHARAT's.
        ok("INSERT INTO olgr (uid, id_mbook, id_mas, date, bn, bndt, amt, cd, id_magt) VALUES "
           "(71, 11, 1, '20240410', '101', '20240410', -10000, 'D', 4), (72, 12, 1, '20240415', 'CN5', '20240415', 3000, 'C', 4),"
           "(73, 11, 2, '20240410', '102', '20240410', -500, 'D', 0)");
        ok("INSERT INTO zlgr (uid, id_mbook, id_mas, date, amt, cd) VALUES (71, 11, 1, '20240410', -10000, 'D'),"
           " (72, 12, 1, '20240415', 3000, 'C')");
    }
    BillAdjVoucher voucher()
    {
        BillAdjVoucher v;
        v.book = 30;
        v.party = 1;
        v.date = QDate(2024, 5, 2);
        v.narration = Q("CN5 AGAINST 101");
        return v;
    }
    // Loads the party's items and matches `amounts` (bill number -> recamt).
    void match(const BillAdjVoucher& v, const QHash<QString, int>& amounts)
    {
        const BillDueRequest q = billAdjRequest(v, kSet);
        ASSERT_EQ(loadOpenItems(q, billDueAsOn(q)), BillDueLoad::Ok);
        ResultSet* r = rs(kSet);
        for (int i = 1; i <= r->rowCount(); ++i) {
            r->go(i);
            const QString bn = r->text(Q("bn")).trimmed();
            if (amounts.contains(bn)) r->setValue(Q("recamt"), QVariant::fromValue(Decimal(amounts.value(bn))));
        }
    }
    // The party's open items as the next voucher's window reads them: "bn:amt".
    QString openItems()
    {
        const BillDueRequest q = billAdjRequest(voucher(), Q("BILLADJOPEN"));
        if (loadOpenItems(q, billDueAsOn(q)) != BillDueLoad::Ok) return Q("<failed>");
        QStringList out;
        ResultSet* r = rs(Q("BILLADJOPEN"));
        for (int i = 1; i <= r->rowCount(); ++i) {
            r->go(i);
            out << r->text(Q("bn")).trimmed() + u':' + paisa(r->value(Q("amt"))).toString(2);
        }
        unUSE(Q("BILLADJOPEN"));
        return out.join(u' ');
    }
    QString text(const char* sql) { return db()->scalar(Q(sql)).toString(); }
};

TEST_F(BillAdjustment, ANoteAgainstABillBalancesLeavesTheLedgerAndTheRestDue)
{
    const QString ledger = text("SELECT CONCAT_WS('|', COUNT(*), SUM(amt)) FROM zlgr WHERE id_mas = 1");
    BillAdjVoucher v = voucher();
    match(v, {{Q("101"), 3000}, {Q("CN5"), -3000}});
    QString why;
    ASSERT_TRUE(saveBillAdjustment(v, kSet, &why)) << why.toStdString();
    EXPECT_GT(v.uid, 0);
    EXPECT_EQ(v.vn, 1);
    EXPECT_EQ(text("SELECT CONCAT_WS('|', id_mbook, vn, date, amt) FROM tbilladj"), Q("30|1|20240502|3000.00"));
    // One row a matched item, settling it; together they are 0.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', TRIM(bn), bndt, amt, cd, id_mas, id_magt, vn, date) ORDER BY bn) "
                                          "FROM olgr WHERE uid = %1 AND id_mbook = 30").arg(v.uid)).toString(),
              Q("101|20240410|3000.00|C|1|4|1|20240502,CN5|20240415|-3000.00|D|1|4|1|20240502"));
    EXPECT_EQ(text("SELECT CAST(SUM(amt) AS CHAR) FROM olgr WHERE id_mbook = 30"), Q("0.00"));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', COUNT(*), SUM(amt)) FROM zlgr WHERE id_mas = 1"), ledger) << "no ledger line";
    EXPECT_EQ(openItems(), Q("101:-7000.00")) << "7,000 due on the bill, the note settled";
    EXPECT_EQ(rs(kSet) != nullptr, true) << "the window's set stays as it was";
    // Re-posting the cash, bank and journal books leaves the voucher's rows as they are.
    const QString stored = text("SELECT GROUP_CONCAT(CONCAT_WS('|', euid, bn, amt) ORDER BY euid) FROM olgr");
    for (RepostKind k : {RepostKind::CashBank, RepostKind::Journal}) {
        RepostOptions o;
        o.from8 = Q("20240401");
        o.upto8 = Q("20250331");
        (void)runRepostKind(repostKind(k), o);
    }
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('|', euid, bn, amt) ORDER BY euid) FROM olgr"), stored);

    // Edited: the voucher's own matches come back, half of them are kept, the rows keep their ids.
    const QString ids = text("SELECT GROUP_CONCAT(euid ORDER BY euid) FROM olgr WHERE id_mbook = 30");
    match(v, {{Q("101"), 1000}, {Q("CN5"), -1000}});
    ASSERT_TRUE(saveBillAdjustment(v, kSet, &why)) << why.toStdString();
    EXPECT_EQ(text("SELECT GROUP_CONCAT(euid ORDER BY euid) FROM olgr WHERE id_mbook = 30"), ids);
    EXPECT_EQ(openItems(), Q("101:-9000.00 CN5:2000.00"));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', vn, amt) FROM tbilladj"), Q("1|1000.00"));

    // Deleted: the items stand as before, the deletion logged.
    ASSERT_TRUE(deleteBillAdjustment(30, v.uid, &why)) << why.toStdString();
    EXPECT_EQ(openItems(), Q("101:-10000.00 CN5:3000.00"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tbilladj"), Q("0"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM zlgrdellog WHERE id_mbook = 30 AND progname = 'acc_billadj.delete'"), Q("1"));
    EXPECT_FALSE(deleteBillAdjustment(30, v.uid, &why));
    EXPECT_EQ(why, kBillAdjGone);
}

TEST_F(BillAdjustment, MatchesThatWouldCorruptTheOutstandingAreRefused)
{
    struct Case {
        const char* name;
        QHash<QString, int> amounts;
        const char* disc;   // on bill 101
        QString refusal;
    };
    const Case cases[] = {
        {"nothing matched", {}, nullptr, kBillAdjNothing},
        {"credits short of debits", {{Q("101"), 3000}, {Q("CN5"), -2000}}, nullptr, kBillAdjUnbalanced},
        {"note past its amount", {{Q("101"), 4000}, {Q("CN5"), -4000}}, nullptr, Q("Bill CN5 is adjusted beyond its outstanding")},
        {"bill on its own side", {{Q("101"), -3000}, {Q("CN5"), 3000}}, nullptr, Q("Bill 101 is adjusted beyond its outstanding")},
        {"a discount", {{Q("101"), 3000}, {Q("CN5"), -3000}}, "7000", kBillAdjAllowance},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BillAdjVoucher v = voucher();
        match(v, c.amounts);
        if (c.disc) {
            ResultSet* r = rs(kSet);
            for (int i = 1; i <= r->rowCount(); ++i)
                if (r->go(i) && r->text(Q("bn")).trimmed() == u"101") r->setValue(Q("disc"), QVariant::fromValue(Decimal::fromString(Q(c.disc))));
        }
        QString why;
        EXPECT_FALSE(saveBillAdjustment(v, kSet, &why));
        EXPECT_EQ(why, c.refusal);
        EXPECT_EQ(text("SELECT COUNT(*) FROM tbilladj"), Q("0"));
        EXPECT_EQ(text("SELECT COUNT(*) FROM olgr"), Q("3"));
    }
    // A date outside the year, and one on or before the book's lock.
    ok("UPDATE mbook SET booklock = '20240531' WHERE id = 30");
    for (const QDate& d : {QDate(2025, 4, 1), QDate(2024, 5, 31)}) {
        BillAdjVoucher v = voucher();
        v.date = d;
        match(v, {{Q("101"), 3000}, {Q("CN5"), -3000}});
        QString why;
        EXPECT_FALSE(saveBillAdjustment(v, kSet, &why));
        EXPECT_FALSE(why.isEmpty());
    }
    EXPECT_EQ(text("SELECT COUNT(*) FROM olgr"), Q("3"));
}

TEST_F(BillAdjustment, ASecondDesktopAdjustingTheSameNoteAtOnceIsRefused)
{
    BillAdjVoucher v = voucher();
    match(v, {{Q("101"), 3000}, {Q("CN5"), -3000}});
    QProcess other;
    other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    other.start(QStringLiteral(BILLADJ_SAVER), {zavtest::dsnPath(), ctx().compdatabase, Q("1500")});
    ASSERT_TRUE(other.waitForReadyRead(60000));
    ASSERT_TRUE(other.readAll().contains("adjusted"));
    // This save waits for the other's locks, then reads the note settled.
    QString why;
    EXPECT_FALSE(saveBillAdjustment(v, kSet, &why));
    ASSERT_TRUE(other.waitForFinished(60000));
    EXPECT_EQ(other.exitCode(), 0);
    EXPECT_EQ(why, kBillAdjChanged);
    EXPECT_EQ(text("SELECT COUNT(*) FROM tbilladj"), Q("1"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM olgr WHERE id_mbook = 30"), Q("2"));
    EXPECT_EQ(openItems(), Q("101:-7000.00"));
}
