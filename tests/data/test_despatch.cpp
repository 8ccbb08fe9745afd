// The despatch lines' take of received pieces on a real server: two desktops despatching from
// one received line cannot take more than its balance.
#include "despatch.h"
#include "testdb.h"
#include <QProcess>
#include <algorithm>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }

} // namespace

class DespatchTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"tpurl", "tgdil", "tgdih"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("INSERT INTO tgdih (uid, date, bn, id_mbook, id_mas) VALUES (700, '20240120', '1', 21, 10)");
        ok("INSERT INTO tpurl (euid, uid, pcs, pcsr, id_mas2, id_mprd) VALUES (1, 500, 10, 4, 11, 30)");
    }
    QString text(const char* sql) { return db()->scalar(Q(sql)).toString(); }
};

// Both desktops read a balance of 6 and despatch 5: one is saved, the other refused with the
// line's message on the stored balance, and the received line took 5 only.
TEST_F(DespatchTest, TwoDesktopsCannotOverIssueOneReceivedLine)
{
    std::vector<std::unique_ptr<QProcess>> savers;
    for (int i = 0; i < 2; ++i) {
        savers.push_back(std::make_unique<QProcess>());
        savers.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        savers.back()->start(Q(DESPATCH_SAVER), {zavtest::dsnPath(), ctx().compdatabase, Q("5"), Q("400")});
    }
    QList<int> codes;
    for (auto& p : savers) {
        ASSERT_TRUE(p->waitForFinished(60000));
        codes << p->exitCode();
    }
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (QList<int>{0, 1}));
    EXPECT_EQ(text("SELECT CONCAT(pcsr, '') FROM tpurl WHERE euid = 1"), Q("9.00"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tgdil"), Q("1"));
    EXPECT_EQ(text("SELECT id_mas2 FROM tgdih WHERE uid = 700"), Q("11"));
}
