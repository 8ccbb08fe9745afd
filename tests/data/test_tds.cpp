// TDS on purchase bills on the real server: liability, rates and amounts, the popup's figures,
// the deduction rows of the bill and of the supplier's earlier bills, the bill's posting, and
// failures and a second desktop that must leave one consistent row a bill.
#include "farepl.h"
#include "registry.h"
#include "resultset.h"
#include "tdscalc.h"
#include "tdschallan.h"
#include "tdschallans.h"
#include "tdsclaim.h"
#include "tdspur.h"
#include "testdb.h"
#include <QProcess>
#include <functional>
#include <memory>
#include <vector>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }
Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

enum : qint64 { SUPPLIER = 30, PURCH = 31, TAX = 11, TDSPAY = 27, BOOK = 3, CONSBOOK = 20 };

void yes(const char* name, bool v) { setSetting(QLatin1String(name), SettingValue::yesNo(v)); }

// The popup's rows as "nm1|vl1|nm2|vl2".
QStringList dispRows()
{
    QStringList out;
    ResultSet* d = rs(kTdsDisp);
    for (int i = 1; d && i <= d->rowCount(); ++i)
        out << QStringLiteral("%1|%2|%3|%4")
                   .arg(d->valueAt(i, Q("nm1")).toString().trimmed(), numOf(d->valueAt(i, Q("vl1"))).toString(2),
                        d->valueAt(i, Q("nm2")).toString().trimmed(), numOf(d->valueAt(i, Q("vl2"))).toString(2));
    return out;
}

} // namespace

TEST(TdsCalc, AmountsAreWholeRupeesWithTheCessesOnTheRoundedTds)
{
    const TdsAmounts a = tdsAmounts(D("50050.00"), {D("1"), D("2"), D("1")});
    EXPECT_EQ(a.tds, D("501"));
    EXPECT_EQ(a.edu, D("10"));
    EXPECT_EQ(a.sec, D("5"));
    EXPECT_EQ(a.total, D("516"));
    // Halves go away from zero; a cess of 2.5 % on 101 is 2.525, so 3.
    EXPECT_EQ(tdsAmounts(D("150"), {D("1"), D("0"), D("0")}).tds, D("2"));
    EXPECT_EQ(tdsAmounts(D("-150"), {D("1"), D("0"), D("0")}).tds, D("-2"));
    EXPECT_EQ(tdsWithCesses(D("101"), {D("0"), D("2.5"), D("0")}).edu, D("3"));
}

// The base of the gross working is the bill less its tax and rounding, never below 0: a bill of
// 0 with tax on its lines bears no TDS rather than a negative one.
TEST(TdsCalc, TheBaseIsNeverBelowZero)
{
    TdsBill b;
    b.billamt = D("0");
    b.lstamt = D("600");
    EXPECT_EQ(tdsBase(b, true, false), D("0"));
    EXPECT_EQ(tdsAmounts(tdsBase(b, true, false), {D("1"), D("0"), D("0")}).total, D("0"));
    b.billamt = D("10600");
    EXPECT_EQ(tdsBase(b, true, false), D("10000"));
    EXPECT_EQ(tdsBase(b, false, false), D("10600"));
}

class TdsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "mbook", "mstcat", "tpurh", "tpurh2", "toprh", "toprh2", "zlgr", "olgr", "zlgrdellog", "mastds",
                              "mtdsnt", "mtdlwr", "ttdsl"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("DROP TRIGGER IF EXISTS ttdsl_refuse");
        ok("INSERT INTO mas (id, name, outvw, id_magt) VALUES (30,'SUPPLIER S',1,0),(31,'PURCHASE 1',0,0),(11,'TAX 1',0,0),"
           "(10,'SALES 1',0,0),(27,'TDS PAYABLE',0,0),(32,'SUPPLIER T',1,0)");
        ok("INSERT INTO mbook (id, book, bktype, notpost, retbus) VALUES (3,'PUR',1,0,0),(20,'PUR',3,0,0)");
        ok("INSERT INTO mstcat (id, pursal, id_mass, id_masp, id_mast) VALUES (1,'S',10,31,11)");
        ok("INSERT INTO mtdsnt (id, name, ntype, lmtbill, lmtexmpt, id_mas) VALUES (1,'194C',1,30000,75000,27)");
        ok("INSERT INTO mastds (id_mas, id_mtdsnt, tdsrate, educess, seducess, autodud, tdsonallbn, posttype) "
           "VALUES (30,1,1,2,1,1,0,'B')");
        for (const char* n : {"FIFO", "OSDATEEFF", "GSTAPPLY", "TDSEDITABLE", "TDSCALCEDIT", "TDSONGROSS"}) yes(n, false);
        for (const char* n : {"TDSENABLE", "TDSLMTSTRT"}) yes(n, true);
        setSetting(Q("TDSBEGDT"), SettingValue::date(QDate(2017, 4, 1)));
        setSetting(Q("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
        setSetting(Q("TDSENDDT"), SettingValue::date(QDate(2018, 3, 31)));
        ctx().busstype = 1;
        ctx().cmpsoftmode = 1;
        ctx().branchcode = Q("1");
        unUSE(Q("stc"));
        shown.clear();
        setTdsConfirm([this] {
            ++popups;
            depth = db()->transactionDepth();
            shown = dispRows();
            if (onPopup) onPopup();
        });
    }
    void TearDown() override
    {
        setTdsConfirm({});
        ok("DROP TRIGGER IF EXISTS ttdsl_refuse");
        ctx().busstype = 0;
        unUSE(Q("stc"));
        DbTest::TearDown();
    }

    // A purchase bill of the supplier with its tax summary.
    void bill(qint64 uid, const char* date, const char* bn, const char* amt, const char* lst = "0", const char* table = "tpurh",
              qint64 book = BOOK, const char* extra = "", qint64 party = SUPPLIER)
    {
        ok(QStringLiteral("INSERT INTO %1 SET uid=%2, id_mbook=%3, id_mbrnch=1, id_mas=%4, bn='%5', `date`='%6', bdate='%6', "
                          "billamt=%7, netamt=%7, lstamt=%8%9")
               .arg(QLatin1String(table), QString::number(uid), QString::number(book), QString::number(party), QLatin1String(bn),
                    QLatin1String(date), QLatin1String(amt), QLatin1String(lst), QLatin1String(extra)));
        ok(QStringLiteral("INSERT INTO %1 (uid, id_mstcat, tsale, lstamt) VALUES (%2, 1, %3 - %4, %4)")
               .arg(QLatin1String(table) + u'2', QString::number(uid), QLatin1String(amt), QLatin1String(lst)));
    }
    // A deduction row put there beforehand.
    void row(qint64 uid, const char* tdstot, int tdsch, qint64 book = BOOK)
    {
        ok(QStringLiteral("INSERT INTO ttdsl (uid, id_mbook, id_mas, tdsamt, tdstot, tdsch, chuid) VALUES (%1,%2,30,%3,%3,%4,%5)")
               .arg(QString::number(uid), QString::number(book), QLatin1String(tdstot), QString::number(tdsch),
                    QString::number(tdsch ? 7 : 0)));
        ok(QStringLiteral("UPDATE tpurh SET tdstot=%1 WHERE uid=%2").arg(QLatin1String(tdstot), QString::number(uid)));
    }
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    QString one(const char* sql) { return one(QLatin1String(sql)); }
    QString tdstot(qint64 uid, const char* table = "tpurh")
    {
        return one(QStringLiteral("SELECT CAST(tdstot AS CHAR) FROM %1 WHERE uid=%2").arg(QLatin1String(table), QString::number(uid)));
    }
    // "uid:billamt:tdsrt:tdsamt:tdsecess:tdseamt:tdshcess:tdshamt:tdstot:tdsch" of every row.
    QStringList ttdsl()
    {
        return rows("SELECT CONCAT_WS(':', uid, billamt, tdsrt, tdsamt, tdsecess, tdseamt, tdshcess, tdshamt, tdstot, tdsch) "
                    "FROM ttdsl ORDER BY uid");
    }
    QStringList ledger(qint64 uid)
    {
        return rows(QStringLiteral("SELECT CONCAT_WS(':', id_mas, amt, cd) FROM zlgr WHERE uid=%1 ORDER BY euid").arg(uid)) +
               rows(QStringLiteral("SELECT CONCAT_WS(':', 'olgr', id_mas, amt, cd) FROM olgr WHERE uid=%1 ORDER BY euid").arg(uid));
    }
    QStringList rows(const QString& sql)
    {
        QStringList out;
        if (db()->query(sql, Q("t_rows")) < 0) return {Q("query failed: ") + db()->lastError()};
        ResultSet* r = rs(Q("t_rows"));
        for (int i = 1; r && i <= r->rowCount(); ++i) out << r->valueAt(i, r->columnNames().value(0)).toString();
        unUSE(Q("t_rows"));
        return out;
    }
    QStringList rows(const char* sql) { return rows(QLatin1String(sql)); }

    int popups = 0;
    int depth = -1;
    QStringList shown;
    std::function<void()> onPopup;
};

TEST_F(TdsTest, WithTdsDeductionOffNothingChanges)
{
    yes("TDSENABLE", false);
    bill(1, "20170501", "1", "50050");
    ok("UPDATE mastds SET autodud=0");
    row(1, "99", 0);
    EXPECT_TRUE(tdspur(1, Q("tpurh")));
    EXPECT_EQ(popups, 0);
    EXPECT_EQ(ttdsl(), (QStringList{"1:0.00:0.00:99.00:0.00:0.00:0.00:0.00:99.00:0"}));
    EXPECT_EQ(tdstot(1), Q("99.00"));
    EXPECT_TRUE(ledger(1).isEmpty());
}

// A supplier with no TDS setting gets no deduction, and the clerk is told so and where the
// setting is made; one whose setting turns the deduction off is left in peace.
TEST_F(TdsTest, ASupplierWithoutSettingIsToldNoTdsWasDeducted)
{
    bill(1, "20170501", "1", "50050", "0", "tpurh", BOOK, "", 32);
    ASSERT_TRUE(tdspur(1, Q("tpurh")));
    EXPECT_EQ(popups, 0);
    EXPECT_TRUE(ttdsl().isEmpty());
    EXPECT_EQ(responder.texts(), QStringList{Q("No TDS deducted: SUPPLIER T has no TDS setting. It is made in Masters, TDS Setup, "
                                               "TDS - Account Master Setup")});
    responder.clear();
    ok("UPDATE mastds SET autodud=0");
    bill(2, "20170502", "2", "50050");
    ASSERT_TRUE(tdspur(2, Q("tpurh")));
    EXPECT_TRUE(ttdsl().isEmpty());
    EXPECT_TRUE(responder.shown().isEmpty()) << responder.texts().join(u'|').toStdString();
}

// The bill being saved gets the figures of the popup as confirmed, with the calculation's rates
// and the base as its amount, and is posted: a bill-wise supplier has the deduction in its ledger.
TEST_F(TdsTest, ALiableBillRecordsThePopupsFiguresAndIsPostedWithThem)
{
    bill(1, "20170501", "1", "50050");
    ASSERT_TRUE(tdspur(1, Q("tpurh")));
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(depth, 0) << "no transaction waits on the popup";
    EXPECT_EQ(shown, (QStringList{"TDS %|1.00|TDS Amount|501.00", "TDS Edu. Cess %|2.00|TDS Edu.Cess Amount|10.00",
                                  "TDS Sec.Edu. Cess %|1.00|TDS Sec.Edu.Cess Amount|5.00", "|0.00|Total TDS Amount|516.00"}));
    EXPECT_EQ(ttdsl(), (QStringList{"1:50050.00:1.00:501.00:2.00:10.00:1.00:5.00:516.00:0"}));
    EXPECT_EQ(tdstot(1), Q("516.00"));
    const QStringList l = ledger(1);
    EXPECT_TRUE(l.contains(Q("30:-516.00:D"))) << l.join(u'|').toStdString();
    EXPECT_TRUE(l.contains(Q("27:516.00:C"))) << l.join(u'|').toStdString();
    EXPECT_TRUE(l.contains(Q("olgr:30:-516.00:D"))) << l.join(u'|').toStdString();
    EXPECT_TRUE(l.contains(Q("30:50050.00:C"))) << l.join(u'|').toStdString();
    EXPECT_EQ(l.size(), 6) << l.join(u'|').toStdString();
    // One posting: its two deletions (ledger, bill-wise) logged once.
    EXPECT_EQ(one("SELECT COUNT(*) FROM zlgrdellog WHERE uid=1").toInt(), 2);
    EXPECT_TRUE(responder.shown().isEmpty()) << responder.texts().join(u'|').toStdString();

    // Edited amounts are what is recorded; the rates stay those of the calculation.
    yes("TDSEDITABLE", true);
    onPopup = [] {
        ResultSet* d = rs(kTdsDisp);
        d->go(1);
        d->setValue(Q("vl1"), QVariant::fromValue(D("9")));
        d->setValue(Q("vl2"), QVariant::fromValue(D("400")));
        d->go(4);
        d->setValue(Q("vl2"), QVariant::fromValue(D("415")));
    };
    ASSERT_TRUE(tdspur(1, Q("tpurh")));
    EXPECT_EQ(ttdsl(), (QStringList{"1:50050.00:1.00:400.00:2.00:10.00:1.00:5.00:415.00:0"}));
    EXPECT_TRUE(ledger(1).contains(Q("27:415.00:C")));
}

// Which bills make the supplier liable: each case saves its bills and runs the last one.
TEST_F(TdsTest, LiabilityFollowsTheSingleBillAndYearlyLimits)
{
    struct Bill {
        const char* date;
        const char* bn;
        const char* amt;
    };
    const struct {
        const char* name;
        const char* nature;     // lmtbill, lmtexmpt
        int onAll;
        std::vector<Bill> bills;  // the last is the one saved
        bool liable;
    } cases[] = {
        {"bill equal to the single-bill limit", "30000, 75000", 0, {{"20170501", "1", "30000"}}, false},
        {"bill above the single-bill limit", "30000, 75000", 0, {{"20170501", "1", "30000.01"}}, true},
        {"yearly total equal to the exemption limit", "30000, 75000", 0,
         {{"20170501", "1", "25000"}, {"20170601", "2", "25000"}, {"20170701", "3", "25000"}}, false},
        {"yearly total above the exemption limit", "30000, 75000", 0,
         {{"20170501", "1", "25000"}, {"20170601", "2", "25000"}, {"20170701", "3", "25000.01"}}, true},
        {"no single-bill limit: any positive bill", "0, 75000", 0, {{"20170501", "1", "1"}}, true},
        {"no single-bill limit: a bill of nothing", "0, 75000", 0, {{"20170501", "1", "0"}}, false},
        {"TDS on all bills", "30000, 75000", 1, {{"20170501", "1", "10"}}, true},
        {"same date, higher number: out of the yearly total", "30000, 75000", 0,
         {{"20170501", "1", "20000"}, {"20170601", "9", "29000"}, {"20170601", "5", "27000"}}, false},
        {"same date, higher number: in the single-bill test", "30000, 75000", 0,
         {{"20170601", "9", "30001"}, {"20170601", "5", "100"}}, true},
        {"a number without digits reads 0", "30000, 75000", 0,
         {{"20170501", "7", "29000"}, {"20170502", "8", "29000"}, {"20170601", "A12", "29000"}}, false},
        {"bills before the period do not count", "30000, 75000", 0, {{"20170301", "1", "90000"}, {"20170501", "2", "100"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"tpurh", "tpurh2", "ttdsl", "zlgr", "olgr"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        const QStringList lim = QString::fromLatin1(c.nature).split(QStringLiteral(", "));
        ok(QStringLiteral("UPDATE mtdsnt SET lmtbill=%1, lmtexmpt=%2").arg(lim[0], lim[1]));
        ok(QStringLiteral("UPDATE mastds SET tdsonallbn=%1").arg(c.onAll));
        qint64 uid = 0;
        for (const Bill& b : c.bills) bill(++uid, b.date, b.bn, b.amt);
        popups = 0;
        ASSERT_TRUE(tdspur(uid, Q("tpurh")));
        EXPECT_EQ(popups, c.liable ? 1 : 0);
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM ttdsl WHERE uid=%1").arg(uid)).toInt(), c.liable ? 1 : 0);
    }
}

// Certificates: the lower rates apply while the certificate's limit is above the yearly total;
// with the count starting from a certificate inside the period, earlier bills are out of it.
TEST_F(TdsTest, CertificatesGiveTheirRatesAndMayMoveTheCountStart)
{
    const struct {
        const char* name;
        const char* cert;       // datefrom, dateupto, lwrlmt
        bool lmtstrt;
        const char* firstAmt;
        const char* rate;       // of the saved bill's record; "" when not liable
    } cases[] = {
        {"limit above the total", "'20170401','20180331',100000", true, "20000", "0.50"},
        {"limit 0 never used", "'20170401','20180331',0", true, "20000", "1.00"},
        {"limit equal to the total not used", "'20170401','20180331',80000", true, "20000", "1.00"},
        {"count from a certificate inside the period", "'20170601','20180331',0", false, "20000", ""},
        {"count from the period start", "'20170601','20180331',0", true, "20000", "1.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"tpurh", "tpurh2", "ttdsl", "zlgr", "olgr", "mtdlwr"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok(QStringLiteral("INSERT INTO mtdlwr (id_mas, datefrom, dateupto, lwrlmt, tdsrate, educess, seducess) VALUES (30,%1,0.5,0,0)")
               .arg(QLatin1String(c.cert)));
        yes("TDSLMTSTRT", c.lmtstrt);
        bill(1, "20170501", "1", c.firstAmt);
        bill(2, "20170701", "2", "30000");
        bill(3, "20170801", "3", "30000");
        ASSERT_TRUE(tdspur(3, Q("tpurh")));
        const QString rate = one("SELECT CAST(tdsrt AS CHAR) FROM ttdsl WHERE uid=3");
        EXPECT_EQ(rate, QLatin1String(c.rate));
    }
}

// Without the supplier's setup (or with its automatic deduction off) the free deductions of its
// bills up to the bill's date go; those in a challan stay; the bill-wise ledger loses the TDS.
TEST_F(TdsTest, WithoutAutomaticDeductionFreeDeductionsAreWithdrawn)
{
    bill(1, "20170501", "1", "50050");
    bill(2, "20170601", "2", "40000");
    bill(3, "20170701", "3", "40000");
    bill(4, "20170801", "4", "40000");
    ASSERT_TRUE(tdspur(1, Q("tpurh")));
    ASSERT_TRUE(ledger(1).contains(Q("27:516.00:C")));
    row(2, "404", 1);
    row(4, "404", 0);
    for (const char* setup : {"UPDATE mastds SET autodud=0", "DELETE FROM mastds"}) {
        SCOPED_TRACE(setup);
        ok(QLatin1String(setup));
        popups = 0;
        ASSERT_TRUE(tdspur(3, Q("tpurh")));
        EXPECT_EQ(popups, 0);
        EXPECT_EQ(rows("SELECT CONCAT(uid, ':', tdstot, ':', tdsch) FROM ttdsl ORDER BY uid"), (QStringList{"2:404.00:1", "4:404.00:0"}));
        EXPECT_EQ(rows("SELECT CONCAT(uid, ':', tdstot) FROM tpurh ORDER BY uid"),
                  (QStringList{"1:0.00", "2:404.00", "3:0.00", "4:404.00"}));
        const QStringList l = ledger(1);
        EXPECT_FALSE(l.contains(Q("27:516.00:C"))) << l.join(u'|').toStdString();
        EXPECT_EQ(l.size(), 3) << l.join(u'|').toStdString();
    }
}

// Earlier free bills are worked again from the running sum of their bases, without a popup; a
// bill in a challan keeps its row but its base still counts. With TDSEDITABLE they are kept.
TEST_F(TdsTest, EarlierBillsAreRecalculatedUnlessEditable)
{
    ok("INSERT INTO mtdlwr (id_mas, datefrom, dateupto, lwrlmt, tdsrate, educess, seducess) VALUES (30,'20170401','20180331',50000,0.5,0,0)");
    bill(1, "20170501", "1", "30000");
    bill(2, "20170601", "2", "30000");
    bill(3, "20170701", "3", "20000");
    bill(4, "20170801", "4", "20000");
    row(2, "77", 1);
    yes("TDSEDITABLE", true);
    ASSERT_TRUE(tdspur(4, Q("tpurh")));
    EXPECT_EQ(rows("SELECT CONCAT(uid, ':', tdstot) FROM ttdsl ORDER BY uid"), (QStringList{"2:77.00", "4:206.00"}));
    yes("TDSEDITABLE", false);
    ASSERT_TRUE(tdspur(4, Q("tpurh")));
    EXPECT_EQ(popups, 2);
    // R: 30000 (lower rate, 0.5 %), 60000 (in a challan), 80000 (the supplier's rates).
    EXPECT_EQ(ttdsl(), (QStringList{"1:30000.00:0.50:150.00:0.00:0.00:0.00:0.00:150.00:0",
                                    "2:0.00:0.00:77.00:0.00:0.00:0.00:0.00:77.00:1",
                                    "3:20000.00:1.00:200.00:2.00:4.00:1.00:2.00:206.00:0",
                                    "4:20000.00:1.00:200.00:2.00:4.00:1.00:2.00:206.00:0"}));
    EXPECT_EQ(rows("SELECT CONCAT(uid, ':', tdstot) FROM tpurh ORDER BY uid"),
              (QStringList{"1:150.00", "2:77.00", "3:206.00", "4:206.00"}));
    // A bill-wise supplier's recalculated bills are posted with their new deduction.
    EXPECT_TRUE(ledger(3).contains(Q("27:206.00:C"))) << ledger(3).join(u'|').toStdString();
    EXPECT_TRUE(ledger(1).contains(Q("27:150.00:C")));
    EXPECT_TRUE(ledger(2).isEmpty());
}

// With TDSONGROSS the base is the bill less tax and round-off, except when the bill saved is
// under reverse charge: then every bill of the run is worked on its full amount.
TEST_F(TdsTest, GrossBaseGivesWayToReverseChargeForTheWholeRun)
{
    yes("TDSONGROSS", true);
    ok("UPDATE mastds SET tdsonallbn=1");
    bill(1, "20170501", "1", "11800", "1800", "toprh", CONSBOOK);
    bill(2, "20170601", "2", "23600", "3600", "toprh", CONSBOOK);
    ASSERT_TRUE(tdspur(2, Q("toprh")));
    EXPECT_EQ(rows("SELECT CONCAT(uid, ':', billamt, ':', tdstot) FROM ttdsl ORDER BY uid"),
              (QStringList{"1:10000.00:103.00", "2:20000.00:206.00"}));
    ok("UPDATE toprh SET isreverse=1 WHERE uid=2");
    ASSERT_TRUE(tdspur(2, Q("toprh")));
    EXPECT_EQ(rows("SELECT CONCAT(uid, ':', billamt, ':', tdstot) FROM ttdsl ORDER BY uid"),
              (QStringList{"1:11800.00:121.00", "2:23600.00:243.00"}));
    EXPECT_EQ(tdstot(2, "toprh"), Q("243.00"));
}

// Bills from 1 April 2018 go to the newer calculation: with TDSCALCEDIT its popup lists the base
// first; an older bill keeps the four-row list.
TEST_F(TdsTest, BillsFromApril2018RunTheNewerCalculation)
{
    yes("TDSCALCEDIT", true);
    yes("TDSEDITABLE", true);
    setSetting(Q("TDSENDDT"), SettingValue::date(QDate(2019, 3, 31)));
    bill(1, "20180331", "1", "50050");
    bill(2, "20180401", "2", "50050");
    ASSERT_TRUE(tdspur(1, Q("tpurh")));
    EXPECT_EQ(shown.size(), 4);
    onPopup = [] {
        ResultSet* d = rs(kTdsDisp);
        d->go(1);
        d->setValue(Q("vl2"), QVariant::fromValue(D("60000")));
        for (int i = 2; i <= 5; ++i) {
            d->go(i);
            d->setValue(Q("vl2"), QVariant::fromValue(D(i == 2 ? "600" : i == 3 ? "12" : i == 4 ? "6" : "618")));
        }
    };
    ASSERT_TRUE(tdspur(2, Q("tpurh")));
    EXPECT_EQ(shown, (QStringList{"|0.00|Bill Amount|50050.00", "TDS %|1.00|TDS Amount|501.00",
                                  "TDS Edu. Cess %|2.00|TDS Edu.Cess Amount|10.00",
                                  "TDS Sec.Edu. Cess %|1.00|TDS Sec.Edu.Cess Amount|5.00", "|0.00|Total TDS Amount|516.00"}));
    EXPECT_EQ(one("SELECT CONCAT_WS(':', billamt, tdsamt, tdseamt, tdshamt, tdstot) FROM ttdsl WHERE uid=2"),
              Q("60000.00:600.00:12.00:6.00:618.00"));
    EXPECT_EQ(tdstot(2), Q("618.00"));
}

// A refused write leaves the bill, its deductions and its ledger as they were.
TEST_F(TdsTest, ARefusedDeductionLeavesEverythingAsItWas)
{
    bill(1, "20170501", "1", "50050");
    bill(2, "20170601", "2", "50050");
    ASSERT_TRUE(tdspur(1, Q("tpurh")));
    const QStringList before = ttdsl() + ledger(1) + ledger(2);
    ok("CREATE TRIGGER ttdsl_refuse BEFORE INSERT ON ttdsl FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused by test'");
    responder.clear();
    EXPECT_FALSE(tdspur(2, Q("tpurh")));
    EXPECT_EQ(ttdsl() + ledger(1) + ledger(2), before);
    EXPECT_EQ(tdstot(1), Q("516.00"));
    EXPECT_EQ(tdstot(2), Q("0.00"));
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().title, Q("Server Error"));
    EXPECT_TRUE(responder.shown().last().text.contains(Q("refused by test"))) << responder.shown().last().text.toStdString();
}

// While one desktop's popup is open, another saves a later bill of the same supplier and
// recalculates the first one; both finish with one row a bill.
TEST_F(TdsTest, TwoDesktopsLeaveOneRowABill)
{
    bill(1, "20170501", "1", "50050");
    bill(2, "20170601", "2", "50050");
    const int mine = ctx().compcn;
    const int other = zavtest::openConnection(ctx().compdatabase);
    ASSERT_GT(other, 0);
    bool otherOk = false, once = false;
    onPopup = [&] {
        if (once) return;
        once = true;
        // This desktop's popup list, kept while the other one (here in the same process) shows its own.
        const QStringList keep = shown;
        ctx().compcn = other;
        otherOk = tdspur(2, Q("tpurh"));
        ctx().compcn = mine;
        ResultSet* d = makeTdsDisp();
        for (const QString& r : keep) {
            const QStringList f = r.split(u'|');
            d->append({{Q("nm1"), f[0]}, {Q("vl1"), QVariant::fromValue(Decimal::fromString(f[1]))}, {Q("nm2"), f[2]},
                       {Q("vl2"), QVariant::fromValue(Decimal::fromString(f[3]))}});
        }
    };
    ASSERT_TRUE(tdspur(1, Q("tpurh")));
    EXPECT_TRUE(otherOk);
    Connection::close(other);
    EXPECT_EQ(rows("SELECT CONCAT(uid, ':', COUNT(*)) FROM ttdsl GROUP BY uid ORDER BY uid"), (QStringList{"1:1", "2:1"}));
    EXPECT_EQ(rows("SELECT CONCAT(uid, ':', tdstot) FROM tpurh ORDER BY uid"), (QStringList{"1:516.00", "2:516.00"}));
}

// Desktops saving bills of one supplier at once, each running the bill's TDS after its save:
// the runs queue on the supplier, so none is refused and every bill has its deduction once.
TEST_F(TdsTest, DesktopsRunningOneSuppliersTdsAtOnceQueue)
{
    constexpr int kDesktops = 4, kBills = 25;
    std::vector<std::unique_ptr<QProcess>> desktops;
    for (int i = 0; i < kDesktops; ++i) {
        desktops.push_back(std::make_unique<QProcess>());
        desktops.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        desktops.back()->start(QStringLiteral(TDS_RUNNER), {zavtest::dsnPath(), ctx().compdatabase, Q("3"), QString::number(kBills)});
    }
    for (auto& p : desktops) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitCode(), 0) << "refused runs: " << p->exitCode() - 10;
    }
    const QString n = QString::number(kDesktops * kBills);
    EXPECT_EQ(one("SELECT CONCAT(COUNT(*), ' ', COUNT(DISTINCT slno), ' ', MAX(slno)) FROM tpurh"), n + u' ' + n + u' ' + n);
    EXPECT_EQ(one("SELECT CONCAT(COUNT(*), ' ', COUNT(DISTINCT uid)) FROM ttdsl"), n + u' ' + n);
    EXPECT_EQ(one("SELECT COUNT(*) FROM tpurh h JOIN ttdsl t ON t.uid=h.uid WHERE h.tdstot=516 AND t.tdstot=516"), n);
    // Each bill's ledger balances and carries its deduction once.
    EXPECT_EQ(one("SELECT COUNT(*) FROM (SELECT uid FROM zlgr GROUP BY uid HAVING SUM(amt)=0 AND SUM(id_mas=27)=1) b"), n);
}

// A bill before the TDS period gets no deduction, and the row it carried is withdrawn.
TEST_F(TdsTest, ABillBeforeThePeriodGetsNoDeduction)
{
    ok("UPDATE mastds SET tdsonallbn=1");
    bill(1, "20170301", "1", "50050");
    row(1, "516", 0);
    ASSERT_TRUE(tdspur(1, Q("tpurh")));
    EXPECT_EQ(popups, 0);
    EXPECT_TRUE(ttdsl().isEmpty());
    EXPECT_EQ(tdstot(1), Q("0.00"));
}

// ---- Challans: the rows a line holds, and the challan's posting ------------------------------

class TdsChallanTest : public TdsTest {
protected:
    void SetUp() override
    {
        TdsTest::SetUp();
        for (const char* t : {"tdsh", "tdsl"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("DROP TRIGGER IF EXISTS zlgr_refuse_s2");
        ok("INSERT INTO mas (id, name, outvw) VALUES (33,'SUPPLIER U',1),(28,'TDS PAYABLE 2',0),(23,'INTEREST PAID',0),(34,'BANK',0)");
        ok("INSERT INTO mbook (id, book, bktype, notpost, retbus) VALUES (10,'TDS',0,0,0)");
        ok("INSERT INTO mtdsnt (id, name, ntype, id_mas) VALUES (2,'194J',1,28)");
        ok("UPDATE mastds SET posttype='C'");
        ok("INSERT INTO mastds (id_mas, id_mtdsnt, posttype) VALUES (32,2,'C'),(33,1,'B')");
        setSetting(Q("cdintrp"), SettingValue::account(23));
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS zlgr_refuse_s2");
        TdsTest::TearDown();
    }
    // Challan 7 of the example: S1 1,000 with interest 50 and a contra of 100, S1 500, S2 300
    // with a penalty of 20, S3 (bill-wise) 200.
    void challan7()
    {
        ok("INSERT INTO tdsh (uid, slno, `date`) VALUES (5, 7, '20170615')");
        ok("INSERT INTO tdsl (uid, id_mas, tds, interest, penalty, other, iscontradr, id_masdr, cramt, conrem) VALUES "
           "(5,30,1000,50,0,0,1,34,100,''),(5,30,500,0,0,0,0,0,0,''),(5,32,300,0,20,0,0,0,0,''),(5,33,200,0,0,0,0,0,0,'')");
    }
    QStringList challanRows()
    {
        return rows("SELECT CONCAT_WS(':', id_mas, amt, cd, desa) FROM zlgr WHERE uid=5 AND id_mbook=10 ORDER BY euid");
    }
};

TEST_F(TdsChallanTest, ALineHoldsItsRowsAndNoOtherLineTakesThem)
{
    for (qint64 uid : {1, 2, 3}) row(uid, "100", 0);
    const QVector<qint64> e = [&] {
        QVector<qint64> ids;
        for (const QString& s : rows("SELECT euid FROM ttdsl ORDER BY uid")) ids << s.toLongLong();
        return ids;
    }();
    const auto marks = [&] { return rows("SELECT CONCAT(uid, ':', tdsch, ':', chuid, ':', tik) FROM ttdsl ORDER BY uid"); };
    QString why;
    ASSERT_TRUE(tdsTake(db(), {e[0], e[1]}, 10, &why)) << why.toStdString();
    EXPECT_FALSE(tdsTake(db(), {e[1], e[2]}, 11, &why));
    EXPECT_EQ(why, kTdsTakenText);
    EXPECT_EQ(marks(), (QStringList{"1:1:10:", "2:1:10:", "3:0:0:"})) << "a refused take takes nothing";
    // Another desktop's line cannot take what this one holds.
    const int other = zavtest::openConnection(ctx().compdatabase);
    ASSERT_GT(other, 0);
    EXPECT_FALSE(tdsTake(Connection::get(other), {e[0]}, 12, &why));
    EXPECT_TRUE(tdsTake(Connection::get(other), {e[2]}, 12, &why));
    Connection::close(other);
    ASSERT_TRUE(tdsTake(db(), {e[0], e[1]}, 10, &why)) << "a line takes its own rows again";
    ok("UPDATE ttdsl SET tik='#'");
    ASSERT_TRUE(tdsFreeLine(db(), 10, {e[0]}, &why));
    EXPECT_EQ(marks(), (QStringList{"1:1:10:#", "2:0:0:", "3:1:12:#"}));
    ok("INSERT INTO tdsl (euid, uid, id_mas) VALUES (10, 5, 30), (12, 6, 30)");
    ASSERT_TRUE(tdsFreeChallan(db(), 5, &why));
    EXPECT_EQ(marks(), (QStringList{"1:0:0:", "2:0:0:", "3:1:12:#"}));
}

TEST_F(TdsChallanTest, SerialIsTheHighestOfAllChallansPlusOne)
{
    ok("INSERT INTO tdsh (uid, slno, `date`) VALUES (1, 4, '20170501'), (2, 9, '20170401')");
    NextNumber n;
    ASSERT_TRUE(db()->inTransaction([&] {
        n = tdsChallanSerial(db());
        return n.ok;
    })) << n.error.toStdString();
    EXPECT_EQ(n.number, 10);
    EXPECT_FALSE(tdsChallanSerial(db()).ok) << "outside a transaction no number is taken";
}

// The challan posts, per challan-wise supplier, each line's TDS less interest as a debit, their
// sums and the interest to each nature's account, the interest in one debit, and the contra.
TEST_F(TdsChallanTest, ChallanPostingByHand)
{
    challan7();
    ASSERT_TRUE(tdspost2(5));
    const QStringList want{"30:-950.00:D:TDS PAYABLE", "30:100.00:C:TDS: BANK", "34:-100.00:D:TDS: SUPPLIER S",
                           "30:-500.00:D:TDS PAYABLE", "32:-280.00:D:TDS PAYABLE 2", "27:1450.00:C:SUPPLIER S",
                           "27:50.00:C:Interest & Penalties", "28:280.00:C:SUPPLIER T", "28:20.00:C:Interest & Penalties",
                           "23:-70.00:D:Interest & Penalty on TDS"};
    EXPECT_EQ(challanRows(), want);
    EXPECT_EQ(one("SELECT CAST(SUM(amt) AS CHAR) FROM zlgr WHERE uid=5"), Q("0.00"));
    EXPECT_EQ(rows("SELECT CONCAT_WS(':', id_mas, amt, bn) FROM olgr WHERE uid=5 ORDER BY euid"),
              (QStringList{"30:-950.00:TDS:7", "30:-500.00:TDS:7", "32:-280.00:TDS:7"}));
    ASSERT_TRUE(tdspost2(5));
    EXPECT_EQ(challanRows(), want) << "a second posting replaces the rows";
    EXPECT_EQ(one("SELECT COUNT(*) FROM olgr WHERE uid=5").toInt(), 3);
}

TEST_F(TdsChallanTest, ChallanPostingRefusalsWriteNoRow)
{
    challan7();
    ok("DELETE FROM mbook WHERE id=10");
    EXPECT_FALSE(tdspost2(5));
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().text, Q("TDS Book not found, Challan not Posted"));
    EXPECT_EQ(responder.shown().last().title, Q("ZAV:Error"));
    ok("INSERT INTO mbook (id, book, bktype, notpost, retbus) VALUES (10,'TDS',0,0,0)");
    setSetting(Q("cdintrp"), SettingValue::account(0));
    EXPECT_FALSE(tdspost2(5));
    EXPECT_EQ(responder.shown().last().text, Q("Interest Paid A/c not defined, Challan not Posted"));
    EXPECT_TRUE(challanRows().isEmpty());
    // A refused row (S2's credit) leaves none of the challan's rows, old or new.
    setSetting(Q("cdintrp"), SettingValue::account(23));
    ASSERT_TRUE(tdspost2(5));
    ok("CREATE TRIGGER zlgr_refuse_s2 BEFORE INSERT ON zlgr FOR EACH ROW BEGIN IF NEW.id_mas=28 AND NEW.amt=280 THEN "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused by test'; END IF; END");
    const QStringList before = challanRows();
    EXPECT_FALSE(tdspost2(5));
    EXPECT_TRUE(responder.shown().last().text.startsWith(Q("Error Updateing Database :"))) << responder.shown().last().text.toStdString();
    EXPECT_EQ(challanRows(), before);
    ok("DELETE FROM zlgr WHERE uid=5");
    EXPECT_FALSE(tdspost2(5));
    EXPECT_TRUE(challanRows().isEmpty());
}

// ---- Challan entry: header, lines and removal --------------------------------------------------

class TdsEntryTest : public TdsChallanTest {
protected:
    void SetUp() override
    {
        TdsChallanTest::SetUp();
        ok("DROP TRIGGER IF EXISTS tds_refuse");
        for (qint64 uid : {1, 2, 3}) row(uid, "100", 0);
        for (const QString& s : rows("SELECT euid FROM ttdsl ORDER BY uid")) e << s.toLongLong();
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS tds_refuse");
        TdsChallanTest::TearDown();
    }
    QStringList marks() { return rows("SELECT CONCAT(uid, ':', tdsch, ':', IF(chuid=0, 0, 'L')) FROM ttdsl ORDER BY uid"); }
    // A row is marked exactly when its chuid names a line.
    int strayMarks()
    {
        return one("SELECT COUNT(*) FROM ttdsl t LEFT JOIN tdsl l ON l.euid=t.chuid WHERE (COALESCE(t.tdsch,0)=1) <> (l.euid IS NOT NULL)")
            .toInt();
    }
    TdsChallanHeader header()
    {
        TdsChallanHeader h;
        h.date = Q("20170615");
        h.challanno = Q("C-1");
        h.chbank = Q("STATE BANK");
        return h;
    }
    TdsChallanLine line(qint64 uid)
    {
        TdsChallanLine l;
        l.uid = uid;
        l.party = SUPPLIER;
        l.cramt = D("1000");
        l.tdsamt = D("10");
        l.interest = D("2");
        l.crdate = Q("20170610");
        return l;
    }
    QVector<qint64> e;
};

TEST_F(TdsEntryTest, HeaderTakesTheNextSerialAndGoesToItsLines)
{
    TdsChallanHeader h = header();
    h.date.clear();
    EXPECT_FALSE(saveTdsChallanHeader(h));
    EXPECT_EQ(responder.shown().last().text, Q("Blank date not allowed"));
    EXPECT_EQ(responder.shown().last().title, Q("ZAV:Error"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM tdsh").toInt(), 0);
    h = header();
    ASSERT_TRUE(saveTdsChallanHeader(h));
    EXPECT_EQ(h.slno, 1);
    ok("INSERT INTO tdsh (uid, slno, `date`) VALUES (900, 6, '20170401')");
    TdsChallanHeader next = header();
    ASSERT_TRUE(saveTdsChallanHeader(next));
    EXPECT_EQ(next.slno, 7);
    TdsChallanLine l = line(h.uid);
    ASSERT_TRUE(saveTdsChallanLine(l, {}));
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT_WS(':', tds, `date`, challanno, chbank) FROM tdsl WHERE euid=%1").arg(l.euid)),
              Q("12.00:20170615:C-1:STATE BANK"));
    h.chbank = Q("BANK OF BARODA");
    h.bsrcode = Q("0510308");
    ASSERT_TRUE(saveTdsChallanHeader(h));
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT_WS(':', chbank, bsrcode) FROM tdsl WHERE euid=%1").arg(l.euid)), Q("BANK OF BARODA:0510308"));
    EXPECT_EQ(one(QStringLiteral("SELECT slno FROM tdsh WHERE uid=%1").arg(h.uid)).toInt(), 1) << "the serial never changes";
}

TEST_F(TdsEntryTest, ALineHoldsTheTickedBillsAndFreesTheOthers)
{
    TdsChallanHeader h = header();
    ASSERT_TRUE(saveTdsChallanHeader(h));
    TdsChallanLine a = line(h.uid);
    ASSERT_TRUE(saveTdsChallanLine(a, {e[0], e[1]}));
    EXPECT_EQ(marks(), (QStringList{"1:1:L", "2:1:L", "3:0:0"}));
    ASSERT_TRUE(saveTdsChallanLine(a, {e[1]}));
    EXPECT_EQ(marks(), (QStringList{"1:0:0", "2:1:L", "3:0:0"}));
    EXPECT_EQ(strayMarks(), 0);
    // Another line cannot take a bill this one holds: its save leaves nothing.
    TdsChallanLine b = line(h.uid);
    EXPECT_FALSE(saveTdsChallanLine(b, {e[1], e[2]}));
    EXPECT_EQ(responder.shown().last().text, Q("Bill already taken in another Challan, Please Check"));
    EXPECT_EQ(responder.shown().last().title, Q("ZAV:Error"));
    EXPECT_EQ(b.euid, 0);
    EXPECT_EQ(one("SELECT COUNT(*) FROM tdsl").toInt(), 1);
    EXPECT_EQ(marks(), (QStringList{"1:0:0", "2:1:L", "3:0:0"}));
    // A refused line insert: no line, no mark.
    ok("CREATE TRIGGER tds_refuse BEFORE INSERT ON tdsl FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused by test'");
    EXPECT_FALSE(saveTdsChallanLine(b, {e[2]}));
    EXPECT_TRUE(responder.shown().last().text.contains(Q("refused by test")));
    EXPECT_EQ(one("SELECT COUNT(*) FROM tdsl").toInt(), 1);
    EXPECT_EQ(marks(), (QStringList{"1:0:0", "2:1:L", "3:0:0"}));
    ASSERT_TRUE(deleteTdsChallanLine(a.euid));
    EXPECT_EQ(marks(), (QStringList{"1:0:0", "2:0:0", "3:0:0"}));
    EXPECT_EQ(strayMarks(), 0);
}

// The challan is deleted on another desktop while this one enters a line: the line is refused
// and neither a line nor a bill's mark is left.
TEST_F(TdsEntryTest, ALineIntoAChallanDeletedMeanwhileIsRefused)
{
    TdsChallanHeader h = header();
    ASSERT_TRUE(saveTdsChallanHeader(h));
    TdsChallanLine kept = line(h.uid);
    ASSERT_TRUE(saveTdsChallanLine(kept, {e[0]}));
    const int other = zavtest::openConnection(ctx().compdatabase);
    ASSERT_GT(other, 0);
    const int mine = ctx().compcn;
    ctx().compcn = other;
    const bool deleted = deleteTdsChallan(h.uid);
    ctx().compcn = mine;
    Connection::close(other);
    ASSERT_TRUE(deleted);
    const auto state = [&] {
        return rows("SELECT CONCAT('tdsl:', COUNT(*), ':', COALESCE(SUM(tds),0)) FROM tdsl") + marks() +
               rows("SELECT CONCAT('tdsh:', COUNT(*)) FROM tdsh");
    };
    const QStringList before = state();
    responder.clear();
    for (qint64 euid : {qint64(0), kept.euid}) {
        TdsChallanLine l = line(h.uid);
        l.euid = euid;
        EXPECT_FALSE(saveTdsChallanLine(l, {e[1], e[2]})) << euid;
        ASSERT_FALSE(responder.shown().isEmpty());
        EXPECT_EQ(responder.shown().last().text, Q("The challan was deleted on another desktop"));
        EXPECT_EQ(state(), before);
    }
    EXPECT_EQ(marks(), (QStringList{"1:0:0", "2:0:0", "3:0:0"}));
    EXPECT_EQ(strayMarks(), 0);
}

// Two first challans of an empty table, with no TDS book: the second waits for the first, then
// takes the next serial.
TEST_F(TdsEntryTest, ChallanSerialsWithoutATdsBookQueue)
{
    ok("DELETE FROM mbook WHERE book='TDS'");
    // A company built by the structure check has its version row.
    ok("INSERT INTO version (version) SELECT '1' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM version)");
    const int other = zavtest::openConnection(ctx().compdatabase);
    ASSERT_GT(other, 0);
    Connection* o = Connection::get(other);
    ASSERT_GE(o->begin(), 0);
    const NextNumber theirs = tdsChallanSerial(o);
    ASSERT_TRUE(theirs.ok) << theirs.error.toStdString();
    EXPECT_EQ(theirs.number, 1);
    ok("SET SESSION innodb_lock_wait_timeout=1");
    NextNumber mine;
    const auto take = [&] {
        return db()->inTransaction([&] {
            mine = tdsChallanSerial(db());
            return mine.ok;
        });
    };
    EXPECT_FALSE(take()) << "a serial taken while another challan's is open: " << mine.number;
    ASSERT_GT(o->exec(QStringLiteral("INSERT INTO tdsh (slno) VALUES (%1)").arg(theirs.number)), 0);
    ASSERT_GE(o->commit(), 0);
    Connection::close(other);
    ASSERT_TRUE(take()) << mine.error.toStdString();
    ok("SET SESSION innodb_lock_wait_timeout=50");
    EXPECT_EQ(mine.number, 2);
}

TEST_F(TdsEntryTest, ChallanGoesWithItsLinesMarksAndLedgerRows)
{
    challan7();
    ok("UPDATE ttdsl SET tdsch=1, chuid=(SELECT MIN(euid) FROM tdsl WHERE uid=5) WHERE uid IN (1,2)");
    ASSERT_TRUE(tdspost2(5));
    ASSERT_FALSE(challanRows().isEmpty());
    ok("CREATE TRIGGER tds_refuse BEFORE DELETE ON tdsh FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused by test'");
    const QStringList before = challanRows() + marks() + rows("SELECT euid FROM tdsl ORDER BY euid");
    EXPECT_FALSE(deleteTdsChallan(5));
    EXPECT_EQ(responder.shown().last().text, Q("Error Deletion Data"));
    EXPECT_EQ(responder.shown().last().title, Q("ZAV::Error"));
    EXPECT_EQ(challanRows() + marks() + rows("SELECT euid FROM tdsl ORDER BY euid"), before);
    ok("DROP TRIGGER tds_refuse");
    ASSERT_TRUE(deleteTdsChallan(5));
    EXPECT_EQ(one("SELECT COUNT(*) FROM tdsh").toInt() + one("SELECT COUNT(*) FROM tdsl").toInt(), 0);
    EXPECT_TRUE(challanRows().isEmpty());
    EXPECT_EQ(one("SELECT COUNT(*) FROM olgr WHERE uid=5").toInt(), 0);
    EXPECT_EQ(marks(), (QStringList{"1:0:0", "2:0:0", "3:0:0"}));
}

TEST_F(TdsEntryTest, LeavingAChallanPostsItOrRemovesItWithoutLines)
{
    challan7();
    ASSERT_TRUE(leaveTdsChallan(5));
    EXPECT_EQ(challanRows().size(), 10);
    ok("DELETE FROM tdsl WHERE uid=5");
    ASSERT_TRUE(leaveTdsChallan(5));
    EXPECT_EQ(one("SELECT COUNT(*) FROM tdsh").toInt(), 0);
    EXPECT_TRUE(challanRows().isEmpty());
    EXPECT_EQ(one("SELECT COUNT(*) FROM olgr WHERE uid=5").toInt(), 0);
}
