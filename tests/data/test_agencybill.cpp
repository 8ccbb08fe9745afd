// The yarn agency's bill: the engine on its own, then its run on a real company-year database
// (lines, header, tax summary, the invoice's bill row and the agency posting in one
// transaction; an order's remarks and copies).
#include "testdb.h"

#include "agencybill.h"
#include "billtotalsrun.h"
#include "context.h"
#include "registry.h"
#include "voucherfamily.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }
Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

AgencyLine agencyLine(const char* gamt, const char* othadd)
{
    AgencyLine l;
    l.pcs = Decimal(4);
    l.meter = D("181.440");
    l.gamt = D(gamt);
    l.othadd = D(othadd);
    l.amt = D(gamt);
    return l;
}

BillCategory agencyCategory(qint64 id, const char* ftype, const char* strate, const char* cst, const char* scst)
{
    BillCategory c;
    c.id = id;
    c.ftype = L(ftype);
    c.strate = D(strate);
    c.cst = D(cst);
    c.scst = D(scst);
    return c;
}

} // namespace

TEST(AgencyBillTest, LineTaxesTotalsAndRoundOff)
{
    struct Case {
        const char* ftype;
        const char* strate;
        const char* cst;
        const char* otherLess;
        const char* taxes;          // line taxes, then surcharges
        const char* totals;         // goods, tax, other add, net before round, round-off, net
    };
    const Case cases[] = {
        {"T", "4", "0", "0.25", "25.00 12.00 2.50 1.20", "900.00 37.00 25.00 961.75 0.25 962.00"},
        {"T", "4", "0", "0.50", "25.00 12.00 2.50 1.20", "900.00 37.00 25.00 961.50 0.50 962.00"},
        {"T", "4", "0", "0.51", "25.00 12.00 2.50 1.20", "900.00 37.00 25.00 961.49 -0.49 961.00"},
        // No sales-tax rate: the central rate.
        {"T", "0", "2", "0", "12.50 6.00 1.25 0.60", "900.00 18.50 25.00 943.50 0.50 944.00"},
        // Not a taxable type: no tax, whatever the rates.
        {"F", "4", "2", "0.25", "0.00 0.00 0.00 0.00", "900.00 0.00 25.00 924.75 0.25 925.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ftype) + " " + c.strate + " less " + c.otherLess);
        QList<AgencyLine> lines{agencyLine("600", "25"), agencyLine("300", "0")};
        // The lines come in with another category: every line takes the header's.
        for (AgencyLine& l : lines) l.idMstcat = 9;
        QList<BillCategory> stc{agencyCategory(1, c.ftype, c.strate, c.cst, "10"), agencyCategory(9, "T", "12", "0", "0")};
        stc[1].tamt = Decimal(5);   // left from an earlier run
        const AgencyBill b = computeAgencyBill(lines, 1, stc, D(c.otherLess));
        EXPECT_EQ(QStringList({lines[0].lstamt.toString(2), lines[1].lstamt.toString(2), lines[0].scstamt.toString(2),
                               lines[1].scstamt.toString(2)})
                      .join(u' '),
                  L(c.taxes));
        EXPECT_EQ(QStringList({b.goods.toString(2), b.tax.toString(2), b.addamt.toString(2), b.netBeforeRound.toString(2),
                               b.roamt.toString(2), b.netamt.toString(2)})
                      .join(u' '),
                  L(c.totals));
        EXPECT_EQ(lines[0].idMstcat, 1);
        EXPECT_EQ(lines[1].strate, agencyRate(&stc[0]));
        EXPECT_EQ(b.nobales, 1);
        EXPECT_EQ(b.pcs, Decimal(8));
        EXPECT_EQ(b.meter, D("362.88"));
        // One summary row: the header's category at the goods' value.
        const QList<BillCategory> sum = taxSummaryCategories(stc);
        ASSERT_EQ(sum.size(), 1);
        EXPECT_EQ(sum[0].id, 1);
        EXPECT_EQ(sum[0].tamt, Decimal(900));
        EXPECT_EQ(sum[0].tstamt, b.tax);
    }
    // A category missing from the list: no tax.
    QList<AgencyLine> lines{agencyLine("600", "25")};
    QList<BillCategory> stc{agencyCategory(1, "T", "4", "0", "10")};
    const AgencyBill b = computeAgencyBill(lines, 3, stc, Decimal());
    EXPECT_TRUE(b.tax.isZero());
    EXPECT_EQ(b.netamt, Decimal(625));
    EXPECT_TRUE(taxSummaryCategories(stc).isEmpty());
}

class AgencyRunTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "mbook", "mstcat", "tslsh", "tslsh2", "tslsl", "twslh", "twslh2", "twsll", "tpzrh", "tpzrh2",
                              "tpzrl", "zlgr", "olgr"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("DROP TRIGGER IF EXISTS agency_refuse");
        ok("INSERT INTO mas (id, name, outvw, id_magt) VALUES (10, 'AMBIKA TEX', 1, 0), (11, 'BHAVANI MILLS', 0, 0)");
        ok("INSERT INTO mbook (id, book, name, type, bktype, notpost) VALUES (3, 'SLI', 'AGENCY SALES', 'S', 1, 0), "
           "(7, 'SCD', 'DEBIT BOOK', 'S', 1, 0), (8, 'PZR', 'ORDERS', 'O', 1, 0)");
        ok("INSERT INTO mstcat (id, name, ftype, strate, cst, scst) VALUES (1, 'VAT 4%', 'T', 4, 0, 10), (2, 'CST 2%', 'T', 0, 2, 0)");
        setSetting(L("FIFO"), SettingValue::yesNo(false));
        ctx().busstype = 5;
        ctx().branchcode = L("1");
        responder.clear();
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS agency_refuse");
        ctx().busstype = 0;
        DbTest::TearDown();
    }
    VoucherFamily family(const char* sub, qint64 book)
    {
        const FamilyLoad fl = loadVoucherFamily(L(sub), book, FamilyScreen::Entry);
        EXPECT_TRUE(fl.ok);
        return fl.family;
    }
    // An invoice of the Part's two lines: gross 600.00 with other additions 25.00, and 300.00.
    VoucherFamily invoice(const char* sub = "SLI", qint64 book = 3)
    {
        const VoucherFamily f = family(sub, book);
        ok(QStringLiteral("INSERT INTO %1 (uid, date, duedate, bn, id_mbook, id_mbrnch, id_mas, id_drcode, id_magt, id_magy, id_mstcat) "
                          "VALUES (1, '20240420', '20240520', '15', %2, 1, 10, 11, 2, 1, 1)")
               .arg(f.invflh, QString::number(book)));
        ok(QStringLiteral("INSERT INTO %1 (uid, id_mstcat, pcs, meter, gamt, othadd, amt) VALUES "
                          "(1, 2, 4, 181.44, 600, 25, 600), (1, 2, 4, 181.44, 300, 0, 300)")
               .arg(f.invfll));
        return f;
    }
    BillRunResult run(const VoucherFamily& f, qint64 category = 1, const char* otherLess = "0.25")
    {
        BillRun r;
        r.family = f;
        r.uid = 1;
        r.stored = false;
        r.date = QDate(2024, 4, 20);
        r.details.transport = 4;
        r.details.remark = L("FIRST REMARK");
        r.details.station = L("SURAT");
        r.details.ordrem1 = L("ORDER NOTE");
        r.agency.category = category;
        r.agency.agency = 1;
        r.agency.supplier = 11;
        r.agency.dueDate = QDate(2024, 5, 20);
        r.agency.otherLess = D(otherLess);
        return runBillTotals(r);
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    QString text(const char* sql) { return text(L(sql)); }
    // Everything an invoice's run writes, as one text.
    QString state(const VoucherFamily& f)
    {
        return text(QStringLiteral(
                        "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(CONCAT_WS(',', lstamt, strate, id_mstcat, scstamt, bn, `date`, id_mbook, "
                        "id_mas, id_magt) ORDER BY euid) FROM %1 WHERE uid=1), "
                        "(SELECT CONCAT_WS(',', amt, lstamt, addamt, less, roamt, netamt, scstamt, nobales, pcs, meter, id_mtpt, station, "
                        "remark) FROM %2 WHERE uid=1), "
                        "(SELECT GROUP_CONCAT(CONCAT_WS(',', id_mstcat, tsale, lstamt, bn, `date`, id_mbook, id_mbrnch)) FROM %3 WHERE uid=1), "
                        "(SELECT GROUP_CONCAT(CONCAT_WS(',', id_mas, amt, desa) ORDER BY id_mas) FROM zlgr WHERE uid=1), "
                        "(SELECT GROUP_CONCAT(CONCAT_WS(',', id_mas, id_mas2, amt, cd, bn, bndt, id_magt, id_magy, duedate) ORDER BY id_mas) FROM olgr "
                        "WHERE uid=1), 'end')")
                        .arg(f.invfll, f.invflh, f.invflh2));
    }
};

TEST_F(AgencyRunTest, InvoiceIsCalculatedAndPostedAndEveryRunReplacesItsRows)
{
    const VoucherFamily f = invoice();
    ASSERT_TRUE(run(f).ok) << qPrintable(responder.texts().join(u'\n'));
    const QString s = state(f);
    EXPECT_EQ(s.section(u'|', 0, 0), L("25.00,4.00,1,2.50,15,20240420,3,10,2,12.00,4.00,1,1.20,15,20240420,3,10,2"));
    EXPECT_EQ(s.section(u'|', 1, 1), L("900.00,37.00,25.00,0.25,0.25,962.00,0.00,1,8.00,362.880,4,SURAT,FIRST REMARK"));
    EXPECT_EQ(s.section(u'|', 2, 2), L("1,900.00,37.00,15,20240420,3,1"));
    // No L.R. date was typed: the empty date, which prints blank, not the voucher's.
    EXPECT_EQ(text(QStringLiteral("SELECT grdt FROM %1 WHERE uid=1").arg(f.invflh)), L("1990-01-01"));
    // The supplier credited, the party debited, the ledger balanced.
    EXPECT_EQ(s.section(u'|', 3, 3), L("10,-962.00,INV.-(15) BHAVANI MILLS,11,962.00,INV.-(15) AMBIKA TEX"));
    EXPECT_EQ(text("SELECT CAST(SUM(amt) AS CHAR) FROM zlgr WHERE uid=1"), L("0.00"));
    // One bill row of the party, the supplier its second party.
    EXPECT_EQ(s.section(u'|', 4, 4), L("10,11,-962.00,D,15,20240420,2,1,2024-05-20"));

    // Another category: every line moves into it; the rows are replaced, not added to.
    ASSERT_TRUE(run(f, 2, "0").ok);
    const QString again = state(f);
    EXPECT_EQ(again.section(u'|', 0, 0), L("12.50,2.00,2,0.00,15,20240420,3,10,2,6.00,2.00,2,0.00,15,20240420,3,10,2"));
    EXPECT_EQ(again.section(u'|', 2, 2), L("2,900.00,18.50,15,20240420,3,1"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM zlgr WHERE uid=1"), L("2"));
    EXPECT_EQ(again.section(u'|', 4, 4), L("10,11,-944.00,D,15,20240420,2,1,2024-05-20"));

    // A net of 0: no bill row of the invoice.
    ok("UPDATE tslsl SET gamt = 0, othadd = 0, amt = 0");
    ASSERT_TRUE(run(f, 1, "0").ok);
    EXPECT_EQ(text("SELECT COUNT(*) FROM olgr WHERE uid=1"), L("0"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tslsh2 WHERE uid=1"), L("0"));
}

TEST_F(AgencyRunTest, AnUnpostedBookKeepsTheInvoicesOwnBillRow)
{
    const VoucherFamily f = invoice();
    ok("UPDATE mbook SET notpost = 1 WHERE id = 3");
    ASSERT_TRUE(run(f).ok) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(text("SELECT COUNT(*) FROM zlgr"), L("0"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(',', id_mas, id_mas2, amt, cd, duedate, vn, id_mbrnch)) FROM olgr WHERE uid=1"),
              L("10,11,-962.00,D,2024-05-20,0,1"));
}

TEST_F(AgencyRunTest, ARefusedPostingLosesNothing)
{
    const VoucherFamily f = invoice();
    ASSERT_TRUE(run(f).ok);
    const QString before = state(f);
    ok("UPDATE tslsl SET gamt = 700, amt = 700 WHERE gamt = 600");
    ok("CREATE TRIGGER agency_refuse BEFORE INSERT ON zlgr FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
    responder.clear();
    EXPECT_FALSE(run(f, 2).ok);
    EXPECT_TRUE(responder.sawText(L("Error occured during Ledger Posting"))) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(state(f), before);
    EXPECT_EQ(text("SELECT @@autocommit"), L("1"));
}

TEST_F(AgencyRunTest, ADebitNoteIsPostedWithItsAdjustment)
{
    const VoucherFamily f = invoice("SCD", 7);
    ok("INSERT INTO mas (id, name) VALUES (20, 'DISCOUNT PAID'), (21, 'DISCOUNT RECEIVED')");
    setSetting(L("cddisc"), SettingValue::account(20));
    setSetting(L("cddiscr"), SettingValue::account(21));
    BillRun r;
    r.family = f;
    r.uid = 1;
    r.stored = false;
    r.agency.category = 1;
    r.details.disc = Decimal(50);
    // The party's rows of the note are its bill-to-bill step's: no calculation touches them.
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, id_mas2, bn, bndt, `date`, amt, disc, cd) "
       "VALUES (1, 7, 10, 11, '101', '20240301', '20240420', -450, 50, 'D')");
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(runBillTotals(r).ok) << qPrintable(responder.texts().join(u'\n'));
        EXPECT_EQ(text("SELECT CONCAT_WS(',', netamt, disc, tds, intr, bcomm) FROM twslh WHERE uid=1"), L("962.00,50.00,0.00,0.00,0.00"));
        EXPECT_EQ(text("SELECT COUNT(*) FROM zlgr WHERE uid=1 AND desa = 'DISCOUNT A/C'"), L("1"));
        EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(',', bn, amt, disc)) FROM olgr WHERE uid=1 AND id_mas=10"), L("101,-450.00,50.00"));
    }
}

// Another desktop edits a line and calculates, its transaction still open: this run waits for
// the header's lock, then reads the lines as they were committed, so the lines, header and
// ledger agree with the 700.00 the other desktop stored, not with the 600.00 read before.
TEST_F(AgencyRunTest, ASecondDesktopsRunWaitsForTheHeaderThenReadsTheLines)
{
    const VoucherFamily f = invoice();
    QProcess other;
    other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    other.start(QStringLiteral(AGENCY_CALCULATOR), {zavtest::dsnPath(), ctx().compdatabase, L("1500")});
    ASSERT_TRUE(other.waitForReadyRead(60000));
    ASSERT_TRUE(other.readAll().contains("calculated"));
    ASSERT_TRUE(run(f).ok) << qPrintable(responder.texts().join(u'\n'));
    ASSERT_TRUE(other.waitForFinished(60000));
    EXPECT_EQ(other.exitCode(), 0);
    const QString s = state(f);
    EXPECT_EQ(s.section(u'|', 0, 0), L("29.00,4.00,1,2.90,15,20240420,3,10,2,12.00,4.00,1,1.20,15,20240420,3,10,2"));
    EXPECT_EQ(s.section(u'|', 1, 1), L("1000.00,41.00,25.00,0.25,0.25,1066.00,0.00,1,8.00,362.880,4,SURAT,FIRST REMARK"));
    EXPECT_EQ(s.section(u'|', 2, 2), L("1,1000.00,41.00,15,20240420,3,1"));
    EXPECT_EQ(s.section(u'|', 4, 4), L("10,11,-1066.00,D,15,20240420,2,1,2024-05-20"));
}

TEST_F(AgencyRunTest, AnOrderTakesItsRemarksAndItsLinesTheHeader)
{
    const VoucherFamily f = family("PZR", 8);
    ok("INSERT INTO tpzrh (uid, date, bn, slno, id_mbook, id_mas, id_magt, amt) VALUES (1, '20240420', '', 12, 8, 10, 2, 77)");
    ok("INSERT INTO tpzrl (uid, bn, baleno, pcs, gamt, amt) VALUES (1, 'X', 'Y', 4, 600, 600), (1, 'X', 'Y', 2, 300, 300)");
    ASSERT_TRUE(run(f).ok) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(text("SELECT CONCAT_WS(',', remark, id_mtpt, station, ordrem1, amt, netamt) FROM tpzrh WHERE uid=1"),
              L("FIRST REMARK,4,SURAT,ORDER NOTE,77.00,0.00"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(',', CONCAT('[', bn, ']'), CONCAT('[', baleno, ']'), `date`, id_mbook, id_mas, id_magt, "
                   "id_mbrnch, lstamt) ORDER BY euid) FROM tpzrl"),
              L("[],[],20240420,8,10,2,1,0.00,[],[],20240420,8,10,2,1,0.00"));
    EXPECT_EQ(text("SELECT (SELECT COUNT(*) FROM tpzrh2) + (SELECT COUNT(*) FROM zlgr) + (SELECT COUNT(*) FROM olgr)"), L("0"));

    // A refused header update: its message, and the lines keep what they had with the header.
    ok("UPDATE tpzrl SET bn = 'X'");
    ok("CREATE TRIGGER agency_refuse BEFORE UPDATE ON tpzrh FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
    responder.clear();
    EXPECT_FALSE(run(f).ok);
    EXPECT_TRUE(responder.sawText(L("Error Updating Sql"))) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(bn) FROM tpzrl"), L("X,X"));
}

// An invoice's run goes in three requests: the header locked and read with its lines and the
// categories, then the lines (one update for all), header, tax summary, line identity and bill
// row with the posting's reads, then the posting's rows with the commit.
TEST_F(AgencyRunTest, AnInvoiceRunGoesInThreeRequests)
{
    const VoucherFamily f = invoice();
    bool ran = false;
    const QStringList sent = sentDuring([&] { ran = run(f).ok; });
    ASSERT_TRUE(ran) << qPrintable(responder.texts().join(u'\n'));
    ASSERT_EQ(sent.size(), 3) << qPrintable(sent.join(L("\n---\n")));
    EXPECT_TRUE(sent[0].startsWith(L("START TRANSACTION")) && sent[0].contains(L("FOR UPDATE")) && sent[0].contains(L("FROM tslsl"))
                && sent[0].contains(L("FROM mstcat")))
        << qPrintable(sent[0]);
    EXPECT_EQ(sent[1].count(L("UPDATE tslsl")), 2) << qPrintable(sent[1]);   // the lines' taxes, then the header's identity
    EXPECT_TRUE(sent[1].contains(L("UPDATE tslsh")) && sent[1].contains(L("Insert into olgr"), Qt::CaseInsensitive)
                && sent[1].contains(L("FROM olgr")))
        << qPrintable(sent[1]);
    EXPECT_TRUE(sent[2].contains(L("zlgr")) && sent[2].trimmed().endsWith(L("COMMIT"))) << qPrintable(sent[2]);
    const QString s = state(f);
    EXPECT_EQ(s.section(u'|', 0, 2), L("25.00,4.00,1,2.50,15,20240420,3,10,2,12.00,4.00,1,1.20,15,20240420,3,10,2|"
                                       "900.00,37.00,25.00,0.25,0.25,962.00,0.00,1,8.00,362.880,4,SURAT,FIRST REMARK|"
                                       "1,900.00,37.00,15,20240420,3,1"));
    EXPECT_EQ(s.section(u'|', 4, 4), L("10,11,-962.00,D,15,20240420,2,1,2024-05-20"));
}
