// The figures of the grey line screens: the quantity-and-rate computation, the grey sales
// line's fold, the piece rows and the lot-number proposal; the last rate kept once per key.
#include "greyline.h"

#include "connection.h"
#include "context.h"
#include "testdb.h"
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

} // namespace

TEST(GreyLineAmount, CasesOfTheComputation)
{
    struct Case {
        const char* what;
        const char* priceOn;
        bool ignoreCut, jobReceipt;
        const char *pcs, *cut, *meter, *rate, *spRate;
        const char *wantCut, *wantMeter, *wantAmount, *wantSpRate;
    };
    const Case cases[] = {
        {"ignore-cut job receipt: the cut follows", "M", true, true, "4", "0", "100", "2", "0", "25", "100", "200", "2"},
        {"ignore-cut purchase: the cut stays", "M", true, false, "4", "3", "100", "2", "0", "3", "100", "200", "2"},
        {"ignore-cut job receipt without pieces", "P", true, true, "0", "0", "100", "2", "0", "0", "100", "0", "2"},
        {"meter from the cut, on meter", "M", false, false, "10", "2.5", "0", "12", "0", "2.5", "25", "300", "12"},
        {"on pieces", "P", false, false, "10", "2.5", "0", "12", "0", "2.5", "25", "120", "12"},
        {"kilogram prices by pieces", "K", false, false, "10", "2.5", "0", "12", "0", "2.5", "25", "120", "12"},
        {"fold-wise prices by pieces", "F", false, false, "10", "2.5", "0", "12", "0", "2.5", "25", "120", "12"},
        {"a sales bill rate stays", "P", false, false, "3", "1", "0", "1.005", "9", "1", "3", "3.02", "9"},
    };
    for (const Case& c : cases) {
        GreyFigures f;
        f.priceOn = QLatin1String(c.priceOn);
        f.ignoreCut = c.ignoreCut;
        f.jobReceipt = c.jobReceipt;
        f.pcs = D(c.pcs), f.cut = D(c.cut), f.meter = D(c.meter), f.rate = D(c.rate), f.spRate = D(c.spRate);
        greyLineAmount(f);
        EXPECT_EQ(f.cut, D(c.wantCut)) << c.what;
        EXPECT_EQ(f.meter, D(c.wantMeter)) << c.what;
        EXPECT_EQ(f.amount, D(c.wantAmount)) << c.what;
        EXPECT_EQ(f.spRate, D(c.wantSpRate)) << c.what;
    }
}

TEST(GreyLineAmount, GreySalesFoldAndPieces)
{
    GreySalesFigures f;
    f.gmeter = D("250");
    f.fold = D("96");
    f.rate = D("31.25");
    greySalesAmount(f);
    EXPECT_EQ(f.meter, D("240"));
    EXPECT_EQ(f.amount, D("7500"));
    const PieceSum s = pieceSum({D("10.5"), {}, D("11"), {}});
    EXPECT_EQ(s.pieces, 2);
    EXPECT_EQ(s.meter, D("21.5"));
    EXPECT_EQ(pieceSum({{}, {}}).pieces, 0);
}

TEST(GreyLineAmount, LotProposal)
{
    EXPECT_EQ(nextLotNo({}), QStringLiteral("1"));
    EXPECT_EQ(nextLotNo({QStringLiteral("12"), QStringLiteral(" 9")}), QStringLiteral("13"));
    EXPECT_EQ(nextLotNo({QStringLiteral("A7")}), QStringLiteral("1"));
    EXPECT_EQ(nextLotNo({QStringLiteral("A7"), QStringLiteral("3"), QString()}), QStringLiteral("4"));
}

namespace {

class LastRateTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ok("DELETE FROM tmarka");
        ok("DELETE FROM mstamp");
        ok("DROP TRIGGER IF EXISTS tmarka_slow");
        ok("DROP TRIGGER IF EXISTS mstamp_slow");
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS tmarka_slow");
        ok("DROP TRIGGER IF EXISTS mstamp_slow");
        DbTest::TearDown();
    }
};

} // namespace

// Two desktops keeping the first last rate of one key at once, both finding no row to lock
// (each insert made slow by the server): the key keeps one row, with the rate saved last.
TEST_F(LastRateTest, TheFirstRateOfAKeyIsStoredOnce)
{
    ok("CREATE TRIGGER tmarka_slow BEFORE INSERT ON tmarka FOR EACH ROW SET @slept = SLEEP(1)");
    const RateKey key{5, 30, 40, 7};
    const int other = zavtest::openConnection(ctx().compdatabase);
    ASSERT_GT(other, 0);
    const auto keep = [&](Connection* c, const char* rate, const char* date, QString* error) {
        return c->inTransaction([&] { return keepRate(c, key, D(rate), QString::fromLatin1(date), error); });
    };
    QString error, secondError;
    bool second = false;
    std::thread two([&] { second = keep(Connection::get(other), "11", "20240602", &secondError); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(keep(db(), "10", "20240601", &error)) << qPrintable(error);
    two.join();
    Connection::close(other);
    EXPECT_TRUE(second) << qPrintable(secondError);
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM tmarka")).toInt(), 1);
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT CONCAT(date, ':', price) FROM tmarka")).toString(), QStringLiteral("20240601:10.00"));
}

// The stamp memory of job receipts the same way: two desktops saving the first line of one
// party, product and marka at once leave one row with the marka's name; a stamp of the stamp
// master for that party and product stays beside it, and the marka renamed renames the row.
TEST_F(LastRateTest, TheFirstStampOfAKeyIsStoredOnce)
{
    ok("INSERT INTO mstamp (id, uid, id_mas, id_mprd, id_mpack, stamp) VALUES (1, 1, 5, 30, 2, 'LION')");
    ok("CREATE TRIGGER mstamp_slow BEFORE INSERT ON mstamp FOR EACH ROW SET @slept = SLEEP(1)");
    const int other = zavtest::openConnection(ctx().compdatabase);
    ASSERT_GT(other, 0);
    const auto keep = [&](Connection* c, const char* name, QString* error) {
        return c->inTransaction([&] { return keepStamp(c, 5, 30, 40, QString::fromLatin1(name), error); });
    };
    QString error, secondError;
    bool second = false;
    std::thread two([&] { second = keep(Connection::get(other), "EAGLE", &secondError); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(keep(db(), "EAGLE", &error)) << qPrintable(error);
    two.join();
    Connection::close(other);
    EXPECT_TRUE(second) << qPrintable(secondError);
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', id_mas, id_mprd, id_mmarka, TRIM(stamp)) ORDER BY id) "
                                          "FROM mstamp")).toString(),
              QStringLiteral("5:30:0:LION,5:30:40:EAGLE"));
    ok("DROP TRIGGER mstamp_slow");
    ASSERT_TRUE(keep(db(), "HAWK", &error)) << qPrintable(error);
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT GROUP_CONCAT(TRIM(stamp) ORDER BY id) FROM mstamp")).toString(), QStringLiteral("LION,HAWK"));
}
