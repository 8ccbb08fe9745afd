// TCS on sales and the trading godown stock on the real server.
#include "registry.h"
#include "tcs.h"
#include "testdb.h"

namespace {

Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

} // namespace

class TcsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "tslsh", "mbook", "togrh", "togrl", "topenh", "topenl", "mstamp"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        setSetting(QStringLiteral("TCSONSALE"), SettingValue::yesNo(true));
        setSetting(QStringLiteral("TCSAPPDATE"), SettingValue::date(QDate(2024, 4, 10)));
        setSetting(QStringLiteral("TCSONPAN"), SettingValue::number(D("0.075")));
        setSetting(QStringLiteral("TCSNONPAN"), SettingValue::number(D("0.75")));
        setSetting(QStringLiteral("TCSAMTLIMIT"), SettingValue::number(D("5000000")));
        setSetting(QStringLiteral("TCSONSALEALL"), SettingValue::yesNo(false));
        // 1 has a PAN and sales of exactly the limit this year (and more in the last one);
        // 2 sells just below it; 3 has only a GSTIN; 4 has neither and no sales.
        ok("INSERT INTO mas (id, pan, gstin) VALUES (1, 'ABCDE1234F', ''), (2, 'ABCDE1234G', ''), "
           "(3, '', '24PQRST9999K1ZS'), (4, '', '')");
        ok("INSERT INTO tslsh (id_mas, `date`, netamt, roamt, lstamt) VALUES "
           "(1, '20240401', 3000000.40, 0.40, 0), (1, '20240409', 2500000, 0, 500000), (1, '20240320', 9000000, 0, 0), "
           "(1, '20240411', 1, 0, 0), "
           "(2, '20240401', 4999999.99, 0, 0), (3, '20240402', 6000000, 0, 0)");
    }
};

TEST_F(TcsTest, CasesOfOnOffDatesLimitAndRate)
{
    const struct {
        bool on;
        qint64 party;
        const char* date;
        const char* amount;
        int yn;
        const char* want;
        int wantYn;
    } cases[] = {
        {false, 1, "20240410", "100000", 1, "0", 0},         // TCS off
        {true, 1, "20240409", "100000", 1, "0", 0},          // before its start date
        {true, 1, "20240410", "100000", 1, "75.00", 1},      // on its start date; sales exactly 5,000,000
        {true, 1, "20240410", "100000", 0, "75.00", 0},      // the bill's own yes/no is handed back
        {true, 1, "20240410", "1234.50", 1, "0.93", 1},      // 0.9258... rounded
        {true, 2, "20240410", "100000", 1, "0", 1},          // 4,999,999.99: below the limit
        {true, 4, "20240410", "100000", 1, "0", 1},          // no sales stored this year
    };
    for (const auto& c : cases) {
        setSetting(QStringLiteral("TCSONSALE"), SettingValue::yesNo(c.on));
        const TcsResult r = tcsCalcOnSale(D(c.amount), QString::fromLatin1(c.date), QStringLiteral("7"), c.party, c.yn);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.tcsamt1.toString(2), D(c.want).toString(2)) << c.party << " " << c.date << " " << c.amount;
        EXPECT_EQ(r.tcsyn1, c.wantYn) << c.party << " " << c.date;
    }
}

TEST_F(TcsTest, PanFromGstinIsSavedAndGivesThePanRate)
{
    const TcsResult r = tcsCalcOnSale(D("100000"), QStringLiteral("20240415"), {}, 3, 1);
    EXPECT_EQ(r.tcsamt1, D("75"));
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT pan FROM mas WHERE id=3")).toString(), QStringLiteral("PQRST9999K"));
    // Neither PAN nor GSTIN: the rate without PAN, here on every sale.
    setSetting(QStringLiteral("TCSONSALEALL"), SettingValue::yesNo(true));
    EXPECT_EQ(tcsCalcOnSale(D("100000"), QStringLiteral("20240415"), {}, 4, 1).tcsamt1, D("750"));
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT pan FROM mas WHERE id=4")).toString(), QString());
}

// Books: 100 TGR, 101 TGI, 102 open trading sales, 103 sales not open, 104 open job sales.
TEST_F(TcsTest, TradingGodownStockWithFilters)
{
    ok("INSERT INTO mbook (id, book, isopen, bktype) VALUES (100, 'TGR', 0, 0), (101, 'TGI', 0, 0), (102, 'SLI', 1, 1), "
       "(103, 'SLI', 0, 1), (104, 'SLI', 1, 2)");
    ok("INSERT INTO mstamp (id, id_mmarka) VALUES (1, 11), (2, 12)");
    ok("INSERT INTO togrh (uid, id_mbook, `date`, id_mgdwn) VALUES (1, 100, '20240401', 5), (2, 100, '20240501', 6)");
    ok("INSERT INTO togrl (uid, id_mbook, id_mprd, id_mpack, id_mchart, id_mstamp, pcs, meter) VALUES "
       "(1, 100, 7, 1, 1, 1, 50, 500.5), (2, 100, 7, 2, 1, 2, 30, 300)");
    ok("INSERT INTO topenh (uid, id_mbook, `date`, id_mgdwn) VALUES (1, 101, '20240410', 5), (2, 102, '20240410', 5), "
       "(3, 103, '20240410', 5), (4, 104, '20240410', 5)");
    ok("INSERT INTO topenl (uid, id_mbook, id_mprd, id_mpack, id_mchart, id_mstamp, pcs, meter) VALUES "
       "(1, 101, 7, 1, 1, 1, 5, 50), (2, 102, 7, 1, 1, 2, 4, 40.25), (3, 103, 7, 1, 1, 1, 1000, 0), (4, 104, 7, 1, 1, 1, 1000, 0)");
    const struct {
        const char* upto;
        qint64 chart, pack, gdwn, marka;
        const char* pcs;
        const char* mtr;
    } cases[] = {
        {"20240630", 0, 0, 0, 0, "71", "710.25"},
        {"20240430", 0, 0, 0, 0, "41", "410.25"},
        {"20240630", 0, 0, 0, 11, "45", "450.5"},        // only lines whose stamp is of marka 11
        {"20240630", 0, 2, 0, 0, "30", "300"},
        {"20240630", 0, 0, 6, 0, "30", "300"},
        {"20240630", 2, 0, 0, 0, "0", "0"},
    };
    for (const auto& c : cases) {
        const TgrStock s = getTGRStock(QString::fromLatin1(c.upto), 7, c.chart, c.pack, c.gdwn, c.marka);
        EXPECT_TRUE(s.ok);
        EXPECT_EQ(s.pcs, D(c.pcs)) << c.upto << " " << c.chart << " " << c.pack << " " << c.gdwn << " " << c.marka;
        EXPECT_EQ(s.opmtr, D(c.mtr)) << c.upto << " " << c.chart << " " << c.pack << " " << c.gdwn << " " << c.marka;
    }
}
