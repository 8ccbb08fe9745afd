// The ticket queue between two desktops: this test process and a second process on its own
// connection to the same database.
#include "resultset.h"
#include "testdb.h"
#include "ticketqueue.h"
#include <QElapsedTimer>
#include <QProcess>

class QueueTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ok("DELETE FROM sqlqueue");
    }
    // Starts the second desktop for `book`, holding its turn for `holdMs`.
    void startCaller(QProcess& p, qint64 book, int holdMs = 0)
    {
        p.start(QStringLiteral(QUEUE_CALLER), {zavtest::dsnPath(), ctx().compdatabase, QString::number(book), QString::number(holdMs)});
        ASSERT_TRUE(p.waitForStarted(5000));
    }
    // The ticket the second desktop printed, or 0 when it printed none within `ms`.
    static qint64 ticketOf(QProcess& p, int ms)
    {
        QElapsedTimer t;
        t.start();
        QByteArray out;
        while (!out.contains('\n') && t.elapsed() < ms) {
            p.waitForReadyRead(50);
            out += p.readAllStandardOutput();
        }
        const QList<QByteArray> w = out.trimmed().split(' ');
        return w.size() == 2 && w[0] == "ticket" ? w[1].toLongLong() : 0;
    }
};

TEST_F(QueueTest, SecondCallerOfABookWaitsForTheFirstTicket)
{
    const qint64 first = GetQue(1);
    ASSERT_GT(first, 0);
    QProcess other;
    startCaller(other, 1);
    EXPECT_EQ(ticketOf(other, 700), 0) << "the second caller went ahead of the first ticket";
    OutQue(first, 1);
    const qint64 second = ticketOf(other, 5000);
    EXPECT_GT(second, first);
    ASSERT_TRUE(other.waitForFinished(5000));
    EXPECT_EQ(other.exitCode(), 0);
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM sqlqueue")).toInt(), 0);
}

TEST_F(QueueTest, DifferentBooksDoNotWaitOnEachOther)
{
    const qint64 mine = GetQue(1);
    ASSERT_GT(mine, 0);
    QProcess other;
    startCaller(other, 2);
    EXPECT_GT(ticketOf(other, 3000), mine);
    ASSERT_TRUE(other.waitForFinished(5000));
    OutQue(mine, 1);
}

// Time stamps are the server's clock; a ticket older than a minute is dropped.
TEST_F(QueueTest, TicketsOfStoppedDesktopsExpireByTheServerClock)
{
    ok("INSERT INTO sqlqueue (FTIMESTAMP, id_mbook) VALUES (TIMESTAMPDIFF(SECOND,'1970-01-01 00:00:00',NOW())-61, 1)");
    const qint64 stale = db()->scalar(QStringLiteral("SELECT MAX(uid) FROM sqlqueue")).toLongLong();
    ok("INSERT INTO sqlqueue (FTIMESTAMP, id_mbook) VALUES (TIMESTAMPDIFF(SECOND,'1970-01-01 00:00:00',NOW())-30, 2)");
    QElapsedTimer t;
    t.start();
    const qint64 mine = GetQue(1);
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_GT(mine, stale);
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM sqlqueue WHERE uid=%1").arg(stale)).toInt(), 0);
    // The younger ticket of another book stays; ours carries the server's clock.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM sqlqueue WHERE id_mbook=2")).toInt(), 1);
    const qint64 skew = db()->scalar(QStringLiteral("SELECT ABS(FTIMESTAMP-TIMESTAMPDIFF(SECOND,'1970-01-01 00:00:00',NOW())) "
                                                    "FROM sqlqueue WHERE uid=%1").arg(mine)).toLongLong();
    EXPECT_LE(skew, 2);
    OutQue(mine, 1);
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM sqlqueue WHERE id_mbook=1")).toInt(), 0);
}

// Inside an open transaction the ticket would be unseen by the others: refused, nothing written.
TEST_F(QueueTest, QueueInsideAnOpenTransactionIsRefused)
{
    ASSERT_GT(db()->begin(), 0);
    EXPECT_LT(GetQue(1), 0);
    db()->rollback();
    EXPECT_TRUE(responder.sawText(QStringLiteral("not inside an open transaction")));
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM sqlqueue")).toInt(), 0);
}
