/*
 * Checks how rows of the psetup table turn into typed values, first through SettingValue::fromRow
 * alone and then through loadsetup() and readsetup() on a test database. The fixture starts each
 * database test with an empty table and no settings in memory; the test then writes rows, loads
 * them and reads them back by name with setting(). Table and memory are separate stores, so a test
 * that changes a row loads again before it looks.
 */
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "testdb.h"

TEST(SettingValue, FromStoredRow)
{
    using K = SettingValue::Kind;
    // The first six fields are the stored columns in the order fromRow() takes them, and the type
    // decides which one counts. Type 4 with l = 1 and n = "0.075" reads as the number 0.075, so
    // the logical column has no say there.
    struct Case {
        int type; qint64 l; const char* d; const char* c; const char* n; qint64 a;
        // The expected readings of one value. A stored 1 is yes, while 2 and 0 are both no. A date
        // of blanks, or one with month 13, gives a null date but keeps the kind Date, and type 0
        // is Missing even though its other columns are filled.
        K kind; bool yes; QDate date; const char* text; qint64 id;
    } cases[] = {
        {1, 1, "", "", "0", 0, K::YesNo, true, {}, "", 1},
        {1, 2, "", "", "0", 0, K::YesNo, false, {}, "", 0},
        {1, 0, "", "", "0", 0, K::YesNo, false, {}, "", 0},
        {2, 0, "20170701", "", "0", 0, K::Date, false, QDate(2017, 7, 1), "01/07/2017", 0},
        {2, 0, "        ", "", "0", 0, K::Date, false, {}, "", 0},
        {2, 0, "20171399", "", "0", 0, K::Date, false, {}, "", 0},
        {3, 1, "", "  Goods Return  ", "0", 0, K::Text, false, {}, "Goods Return", 0},
        {4, 1, "", "", "0.075", 0, K::Number, false, {}, "0.075", 0},
        {4, 0, "", "", "1.000", 0, K::Number, true, {}, "1", 1},
        {5, 0, "", "", "0", 4711, K::Account, false, {}, "4711", 4711},
        {0, 1, "", "x", "1", 1, K::Missing, false, {}, "", 0},
    };
    for (const Case& c : cases) {
        SettingValue v = SettingValue::fromRow(c.type, c.l, QString::fromLatin1(c.d), QString::fromLatin1(c.c),
                                               Decimal::fromString(QString::fromLatin1(c.n)), c.a);
        SCOPED_TRACE(c.type);
        EXPECT_EQ(v.kind(), c.kind);
        EXPECT_EQ(v.toBool(), c.yes);
        EXPECT_EQ(v.toDate(), c.date);
        EXPECT_EQ(v.toText(), QString::fromLatin1(c.text));
        EXPECT_EQ(v.toInt(), c.id);
    }
    // The table has no field for the decimal reading, and toInt() makes 0 of 0.075, so the exact
    // fraction is checked here.
    EXPECT_EQ(SettingValue::fromRow(4, 0, {}, {}, Decimal::fromString(u"0.075"), 0).toDecimal(),
              Decimal::fromString(u"0.075"));
}

class Registry : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Both stores are emptied, since a value left in memory by an earlier test could otherwise
        // answer for a row this test never wrote.
        clearSettings();
        ok(QStringLiteral("DELETE FROM psetup"));
    }
    // Writes one raw row. Without a caption it gets "T:" and the name; a caption of a single blank
    // is not empty and is therefore stored as given. The number comes as text and goes in
    // unquoted, so 0.075 reaches the SQL digit for digit.
    void row(const QString& name, int type, int l, const QString& d, const QString& c, const QString& n,
             qint64 a, const QString& caption = {})
    {
        // The arg() calls must keep this order, because each fills the lowest place numbers still
        // open: %1 and %2, then %3, %4, then %5 to %7, and last %8.
        ok(QStringLiteral("INSERT INTO psetup (`SETUP`,MVAR,`DESC`,`TYPE`,LVALUE,DVALUE,CVALUE,NVALUE,AVALUE) "
                          "VALUES (%1,%2,'',%3,%4,%5,%6,%7,%8)")
               .arg(sqlq(caption.isEmpty() ? QStringLiteral("T:") + name : caption), sqlq(name))
               .arg(type).arg(l).arg(sqlq(d), sqlq(c), n).arg(a));
    }
};

// Case and outer blanks are ignored on both sides: the row " CRREMLGR " answers to "crremlgr", the
// row "cdintr" to "CDINTR", and asking for " TCSONPAN" finds the row without the blank.
TEST_F(Registry, LoadGivesEveryTypeItsValueByNameWithoutCase)
{
    row(QStringLiteral("FIFO"), 1, 1, {}, {}, QStringLiteral("0"), 0);
    row(QStringLiteral("TDSONGROSS"), 1, 2, {}, {}, QStringLiteral("0"), 0);
    row(QStringLiteral("GSTAPPLY"), 1, 0, {}, {}, QStringLiteral("0"), 0);
    row(QStringLiteral("GSTDATE"), 2, 0, QStringLiteral("20170701"), {}, QStringLiteral("0"), 0);
    row(QStringLiteral("OSDATE"), 2, 0, {}, {}, QStringLiteral("0"), 0);
    row(QStringLiteral(" CRREMLGR "), 3, 0, {}, QStringLiteral("  Goods Return "), QStringLiteral("0"), 0);
    row(QStringLiteral("TCSONPAN"), 4, 0, {}, {}, QStringLiteral("0.075"), 0);
    row(QStringLiteral("cdintr"), 5, 0, {}, {}, QStringLiteral("0"), 12);
    ASSERT_TRUE(loadsetup());
    EXPECT_TRUE(setting(QStringLiteral("fifo")).toBool());
    EXPECT_FALSE(setting(QStringLiteral("TDSONGROSS")).toBool());
    EXPECT_FALSE(setting(QStringLiteral("GSTAPPLY")).toBool());
    // A missing name would read false too, so the kind is what proves that this row was loaded.
    EXPECT_EQ(setting(QStringLiteral("GSTAPPLY")).kind(), SettingValue::Kind::YesNo);
    EXPECT_EQ(setting(QStringLiteral("GstDate")).toDate(), QDate(2017, 7, 1));
    EXPECT_EQ(setting(QStringLiteral("OSDATE")).kind(), SettingValue::Kind::Date);
    EXPECT_TRUE(setting(QStringLiteral("OSDATE")).toDate().isNull());
    EXPECT_EQ(setting(QStringLiteral("crremlgr")).toText(), QStringLiteral("Goods Return"));
    EXPECT_EQ(setting(QStringLiteral(" TCSONPAN")).toDecimal(), Decimal::fromString(u"0.075"));
    EXPECT_EQ(setting(QStringLiteral("CDINTR")).toInt(), 12);
    EXPECT_TRUE(settingNames().contains(QStringLiteral("CRREMLGR")));
    // No result set may be left under this name once the load is done.
    EXPECT_EQ(rs(QStringLiteral("tpsetup")), nullptr);
}

// loadsetup() also fills names that no row carries. The first print address is CADDRPRN1 if that
// has text, otherwise CADDR, while compadd1 stays CADDR even when it is empty. The state is the
// first two characters of CGSTIN: "08AAACZ1234F1Z5" gives "08", "2" gives "2" and an empty text
// gives an empty state.
TEST_F(Registry, DerivedAddressAndStateValues)
{
    // prnRow tells a blank CADDRPRN1 row from no row at all; both must fall back to CADDR.
    struct Case { const char* addr; const char* prn; bool prnRow; const char* gstin; const char* prn1; const char* state; } cases[] = {
        {"12 Mill Road", "", true, "08AAACZ1234F1Z5", "12 Mill Road", "08"},
        {"12 Mill Road", "Plot 4, Ring Road", true, "", "Plot 4, Ring Road", ""},
        {"", "Plot 4", true, "24ABC", "Plot 4", "24"},
        {"12 Mill Road", "", false, "2", "12 Mill Road", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.addr) + "|" + c.prn);
        // Without this the last case, which writes no CADDRPRN1, would still find the "Plot 4" of
        // the case before it.
        ok(QStringLiteral("DELETE FROM psetup"));
        clearSettings();
        row(QStringLiteral("CADDR"), 3, 0, {}, QString::fromLatin1(c.addr), QStringLiteral("0"), 0);
        row(QStringLiteral("CADDR2"), 3, 0, {}, QStringLiteral("Second line"), QStringLiteral("0"), 0);
        row(QStringLiteral("CCITY"), 3, 0, {}, QStringLiteral("Bhilwara"), QStringLiteral("0"), 0);
        if (c.prnRow) row(QStringLiteral("CADDRPRN1"), 3, 0, {}, QString::fromLatin1(c.prn), QStringLiteral("0"), 0);
        row(QStringLiteral("CGSTIN"), 3, 0, {}, QString::fromLatin1(c.gstin), QStringLiteral("0"), 0);
        ASSERT_TRUE(loadsetup());
        EXPECT_EQ(setting(QStringLiteral("prncompadd1")).toText(), QString::fromLatin1(c.prn1));
        EXPECT_EQ(setting(QStringLiteral("prncompadd2")).toText(), QStringLiteral("Second line"));
        EXPECT_EQ(setting(QStringLiteral("compadd1")).toText(), QString::fromLatin1(c.addr));
        EXPECT_EQ(setting(QStringLiteral("compcity")).toText(), QStringLiteral("Bhilwara"));
        EXPECT_EQ(setting(QStringLiteral("cmpstate")).toText(), QString::fromLatin1(c.state));
    }
}

TEST_F(Registry, LaterRowOfOneNameWinsAndReloadTakesChanges)
{
    row(QStringLiteral("BUSSTYPE"), 4, 0, {}, {}, QStringLiteral("2"), 0);
    row(QStringLiteral("busstype"), 4, 0, {}, {}, QStringLiteral("5"), 0);
    ASSERT_TRUE(loadsetup());
    EXPECT_EQ(setting(QStringLiteral("BUSSTYPE")).toInt(), 5);
    // There is no WHERE, so both rows become 7 and the result depends only on the reload replacing
    // the 5, not on which row wins.
    ok(QStringLiteral("UPDATE psetup SET NVALUE = 7"));
    ASSERT_TRUE(loadsetup());
    EXPECT_EQ(setting(QStringLiteral("BUSSTYPE")).toInt(), 7);
}

TEST_F(Registry, MissingSettingReadsEmptyAndIsLoggedOnce)
{
    QStringList logged;
    // The logger holds a reference to the local list, so it has to be taken off again before the
    // test ends.
    setSettingLogger([&logged](const QString& t) { logged << t; });
    ASSERT_TRUE(loadsetup());
    // A missing name still gives a value that can be read in every way below, as false, zero,
    // empty text or a null date.
    const SettingValue& v = setting(QStringLiteral("NOSUCHSET"));
    EXPECT_TRUE(v.isMissing());
    EXPECT_FALSE(v.toBool());
    EXPECT_EQ(v.toInt(), 0);
    EXPECT_TRUE(v.toText().isEmpty());
    EXPECT_TRUE(v.toDate().isNull());
    (void)setting(QStringLiteral("nosuchset "));
    // The second request differs in case and has a trailing blank, yet it counts as the same name
    // and adds no notice.
    EXPECT_EQ(logged.size(), 1);
    // Names that start-up declares read as their default, without a notice.
    EXPECT_FALSE(setting(QStringLiteral("costcenter")).toBool());
    EXPECT_EQ(setting(QStringLiteral("cdintr")).toInt(), 0);
    EXPECT_TRUE(setting(QStringLiteral("cemail")).toText().isEmpty());
    EXPECT_EQ(logged.size(), 1);
    setSettingLogger(nullptr);
}

TEST_F(Registry, FailedReadIsReportedNotARunWithoutSettings)
{
    // An empty table loads without error, as the test above shows, so only a table that cannot be
    // read brings out the failure.
    ok(QStringLiteral("RENAME TABLE psetup TO psetup_gone"));
    const bool loaded = loadsetup();
    // The table is put back before anything is checked, so later tests find it again.
    ok(QStringLiteral("RENAME TABLE psetup_gone TO psetup"));
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(responder.sawText(kSetupReadFailed));
}

// readsetup() finds a row by its caption, without case, and takes the logical column as a number.
// LGR2TOT with 2 therefore stays 2, where loadsetup() would make it a yes/no that reads 0. As a
// truth value 1 is still true and 2 false.
TEST_F(Registry, ReadsetupDefinesOneRowByCaption)
{
    row(QStringLiteral("FIFO"), 1, 1, {}, {}, QStringLiteral("0"), 0, QStringLiteral("Acc:OUTSTANDING METHOD (FIFO DEFAULT)"));
    row(QStringLiteral("LGR2TOT"), 1, 2, {}, {}, QStringLiteral("0"), 0, QStringLiteral("Acc:PRINT LEDGER TOTALS"));
    EXPECT_TRUE(readsetup(QStringLiteral("acc:outstanding method (fifo default)")));
    EXPECT_EQ(setting(QStringLiteral("FIFO")).kind(), SettingValue::Kind::Number);
    EXPECT_EQ(setting(QStringLiteral("FIFO")).toInt(), 1);
    EXPECT_TRUE(setting(QStringLiteral("FIFO")).toBool());
    EXPECT_TRUE(readsetup(QStringLiteral("acc:print ledger totals")));
    EXPECT_EQ(setting(QStringLiteral("LGR2TOT")).toInt(), 2);
    EXPECT_FALSE(setting(QStringLiteral("LGR2TOT")).toBool());
    EXPECT_FALSE(readsetup(QStringLiteral("acc:no such caption")));
    // An unknown caption is told by the return value alone, with no message on screen.
    EXPECT_TRUE(responder.shown().isEmpty());
}

TEST_F(Registry, CaptionsStayWithTheirNamesThroughLaterRowsAndSetValues)
{
    row(QStringLiteral("FIFO"), 1, 1, {}, {}, QStringLiteral("0"), 0, QStringLiteral("Acc:OUTSTANDING METHOD"));
    // This later row wins with its value, 0, but its blank caption must not wipe out the one from
    // the first row.
    row(QStringLiteral("fifo"), 1, 0, {}, {}, QStringLiteral("0"), 0, QStringLiteral(" "));
    row(QStringLiteral("GSTDATE"), 2, 0, QStringLiteral("20170701"), {}, QStringLiteral("0"), 0, QStringLiteral("  Gst:GST FROM  "));
    // Type 9 gives no usable setting, so the caption of this row is not kept and the name stands
    // in for it.
    row(QStringLiteral("NOTYPE"), 9, 0, {}, {}, QStringLiteral("0"), 0, QStringLiteral("Acc:NO TYPE"));
    ASSERT_TRUE(loadsetup());
    EXPECT_FALSE(setting(QStringLiteral("FIFO")).toBool());
    // Only the value is replaced; the caption read from the table must stay with the name.
    setSetting(QStringLiteral("gstdate"), SettingValue::date(QDate(2018, 1, 1)));
    struct Case { const char* name; const char* caption; } cases[] = {
        {"Fifo", "Acc:OUTSTANDING METHOD"}, {" GSTDATE", "Gst:GST FROM"}, {"NOTYPE", "NOTYPE"}, {" NOSUCH ", "NOSUCH"},
    };
    for (const Case& c : cases) EXPECT_EQ(settingCaption(QString::fromLatin1(c.name)), QString::fromLatin1(c.caption)) << c.name;
    EXPECT_EQ(setting(QStringLiteral("GSTDATE")).toDate(), QDate(2018, 1, 1));
    clearSettings();
    // Clearing drops the captions as well, so the name itself comes back.
    EXPECT_EQ(settingCaption(QStringLiteral("FIFO")), QStringLiteral("FIFO"));
}
