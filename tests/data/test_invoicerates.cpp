// The agency invoice parameters' one row: made once when desktops open the screen at once, and
// a save that finds no row says nothing was saved.
#include "connection.h"
#include "context.h"
#include "invoicerates.h"
#include "testdb.h"
#include <QDateTime>
#include <QProcess>
#include <memory>
#include <vector>

namespace {

// Checks the invoice parameters' single row against a real database, starting each test with
// mtainv empty. One test lets eight separate processes race to create the row and counts what is
// left. The other saves with no row present, then creates it through ensureInvoiceRates and saves
// again.
class InvoiceRatesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ok("DELETE FROM mtainv");
    }
    int rows() { return db()->scalar(QStringLiteral("SELECT COUNT(*) FROM mtainv")).toInt(); }
};

TEST_F(InvoiceRatesTest, EightDesktopsOpeningAtOnceMakeOneRow)
{
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        ok("DELETE FROM mtainv");
        // All eight processes of a round receive this one instant, 1.5 s ahead, because they are
        // launched one after another and would otherwise be spread out by their start-up times.
        const QString at = QString::number(QDateTime::currentMSecsSinceEpoch() + 1500);
        std::vector<std::unique_ptr<QProcess>> openers;
        for (int i = 0; i < 8; ++i) {
            openers.push_back(std::make_unique<QProcess>());
            openers.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            openers.back()->start(QStringLiteral(RATES_OPENER), {zavtest::dsnPath(), ctx().compdatabase, at});
        }
        for (auto& p : openers) {
            if (!p->waitForFinished(60000)) p->kill();
            EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p->exitCode(), 0);
        }
        EXPECT_EQ(rows(), 1);
    }
}

TEST_F(InvoiceRatesTest, ASaveWithoutTheRowSaysNothingWasSaved)
{
    QString why;
    EXPECT_FALSE(saveInvoiceRates(db(), {Decimal(5), Decimal(1), Decimal(2)}, &why));
    EXPECT_EQ(why, QStringLiteral("The invoice parameters are no longer stored: nothing was saved"));
    EXPECT_EQ(rows(), 0);
    InvoiceRates r;
    // The same save that was refused must succeed once the row exists, so only the missing row
    // caused the refusal.
    ASSERT_TRUE(ensureInvoiceRates(db(), &r, &why)) << qPrintable(why);
    EXPECT_TRUE(saveInvoiceRates(db(), {Decimal(5), Decimal(1), Decimal(2)}, &why));
    // Compared as text, so the stored scale counts too: two decimals for cart and tpt, seven for
    // insu.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT CONCAT_WS('/', cart, tpt, insu) FROM mtainv")).toString(), QStringLiteral("5.00/1.00/2.0000000"));
}

} // namespace
