// The bill totals of grey and job-work vouchers: golden cases of the pure calculation, and runs
// on the real server that write, post and roll back by subtype.
#include "billtotalsrun.h"
#include "catalogue.h"
#include "greytotals.h"
#include "registry.h"
#include "resultset.h"
#include "testdb.h"

#include <gtest/gtest.h>

namespace {

// Figures are given as text, so 1000.49 reaches Decimal without passing through a binary double.
Decimal G(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }
QString T(const char* s) { return QString::fromLatin1(s); }

// One piece per line, in category 1 unless the test says otherwise.
GreyLine greyLine(const char* amt, qint64 cat = 1, qint64 euid = 0)
{
    GreyLine l;
    l.euid = euid;
    l.amt = G(amt);
    l.pcs = G("1");
    l.idMstcat = cat;
    return l;
}

BillCategory greyCategory(qint64 id, const char* ftype, const char* rate)
{
    BillCategory c;
    c.id = id;
    c.ftype = QString::fromLatin1(ftype);
    c.strate = G(rate);
    return c;
}

// A voucher dated after the GST date, with lines numbered from 1. Category 1 has a zero rate and
// category 2 a blank ftype, so the totals hold no tax until a test puts in its own categories.
GreyTotalsInput greyInput(const char* subtype, std::initializer_list<const char*> amounts)
{
    GreyTotalsInput in;
    in.subtype = QString::fromLatin1(subtype);
    in.date = QDate(2024, 5, 1);
    in.gstDate = QDate(2017, 7, 1);
    qint64 euid = 0;
    for (const char* a : amounts) in.lines.append(greyLine(a, 1, ++euid));
    in.stc = {greyCategory(1, "T", "0"), greyCategory(2, "", "5")};
    return in;
}

// The share of additions and deductions that each line received, in line order, as one string to
// compare.
QString shares(const GreyTotals& t)
{
    QStringList out;
    for (const GreyLine& l : t.lines) out << l.adl.toString(2);
    return out.join(u',');
}

} // namespace

// The percentages work one after the other: 2% of 10000 is 200.00, and the 3% discount is taken on
// the remaining 9800, giving 294.00. Both are deductions, hence -494.00.
TEST(GreyTotalsTest, FoldAndDiscountFromTheirPercentagesUntilAnAmountIsTyped)
{
    GreyTotalsInput in = greyInput("PUR", {"10000"});
    in.footer.foldper = G("2");
    in.footer.discper = G("3");
    GreyTotals t = computeGreyTotals(in);
    EXPECT_EQ(t.footer.foldamt.toString(2).toStdString(), "200.00");
    EXPECT_EQ(t.footer.discount.toString(2).toStdString(), "294.00");
    EXPECT_EQ(t.netAdditions.toString(2).toStdString(), "-494.00");
    // The derived fold stays until it is cleared.
    in.footer = t.footer;
    // A fold amount that is not zero wins over the percentage, so 5% changes nothing while 200.00
    // stands. Once the amount is zero the percentage applies again and gives 500.00.
    in.footer.foldper = G("5");
    EXPECT_EQ(computeGreyTotals(in).footer.foldamt.toString(2).toStdString(), "200.00");
    in.footer.foldamt = Decimal();
    EXPECT_EQ(computeGreyTotals(in).footer.foldamt.toString(2).toStdString(), "500.00");
}

// Shares follow the line amounts and are rounded to two places, and the last line takes what is
// left. 100 over three equal lines gives 33.33 twice and then 33.34. With all amounts zero there
// is no proportion to follow, and the last line gets the whole 50.
TEST(GreyTotalsTest, SharesAddUpWithTheResidueOnTheLastLine)
{
    struct Case {
        const char* subtype;
        std::initializer_list<const char*> amounts;
        const char* add;
        const char* less;
        const char* shares;
    };
    const Case cases[] = {
        {"PUR", {"100", "100", "100"}, "100", "0", "33.33,33.33,33.34"},
        {"PCR", {"250", "750"}, "0", "10", "-2.50,-7.50"},
        {"PDR", {"0", "0", "0"}, "50", "0", "0.00,0.00,50.00"},
        // PIC and PUC keep what their lines hold.
        {"PIC", {"100", "100"}, "100", "0", "0.00,0.00"},
    };
    for (const Case& c : cases) {
        GreyTotalsInput in = greyInput(c.subtype, c.amounts);
        in.footer.addamt = G(c.add);
        in.footer.less = G(c.less);
        GreyTotals t = computeGreyTotals(in);
        EXPECT_EQ(shares(t).toStdString(), c.shares) << c.subtype;
        // Again on the stored shares: the same.
        in.lines = t.lines;
        // Saving a voucher again must not add the shares a second time, so the result fed back as
        // input has to give the same shares.
        EXPECT_EQ(shares(computeGreyTotals(in)).toStdString(), c.shares) << c.subtype;
    }
}

// A line of 1.00 at 5% has a tax of 0.05. Within the state each half of 0.025 rounds up to 0.03,
// and the line tax becomes their sum, 0.06. Out of state the whole 0.05 goes to IGST, and before
// the GST date it is charged with no split.
TEST(GreyTotalsTest, LineTaxAndItsGstSplitByDateAndState)
{
    struct Case {
        const char* name;
        QDate date;
        bool outOfState;
        const char* line;   // lstamt,sgst,cgst,igst
    };
    const Case cases[] = {
        {"same state", QDate(2024, 5, 1), false, "0.06,0.03,0.03,0.00"},
        {"out of state", QDate(2024, 5, 1), true, "0.05,0.00,0.00,0.05"},
        {"the day before the GST date", QDate(2017, 6, 30), false, "0.05,0.00,0.00,0.00"},
    };
    for (const Case& c : cases) {
        GreyTotalsInput in = greyInput("PUR", {"1"});
        in.stc = {greyCategory(1, "C", "5")};
        in.date = c.date;
        in.outOfState = c.outOfState;
        const GreyTotals t = computeGreyTotals(in);
        const GreyLine& l = t.lines[0];
        EXPECT_EQ(QStringList({l.lstamt.toString(2), l.sgstamt.toString(2), l.cgstamt.toString(2), l.igstamt.toString(2)})
                      .join(u',')
                      .toStdString(),
                  c.line)
            << c.name;
        // With a single line the voucher's tax must be that line's tax, including the extra 0.01
        // that comes from rounding the halves.
        EXPECT_EQ(t.tax, l.lstamt) << c.name;
    }
}

// A bill amount of zero or of whole rupees has the net rounded to the rupee, with 1000.50 going up
// to 1001.00. A bill amount with paise, such as 1000.25, leaves the net at 1000.49. The difference
// is the net less the bill amount, here 0.24.
TEST(GreyTotalsTest, RoundOffOnlyForABillAmountOfWholeRupees)
{
    struct Case {
        const char* lines;
        const char* billAmount;
        const char* roff, *net, *diff;
    };
    const Case cases[] = {
        {"1000.49", "0", "-0.49", "1000.00", "1000.00"},
        {"1000.49", "1000", "-0.49", "1000.00", "0.00"},
        {"1000.50", "0", "0.50", "1001.00", "1001.00"},
        {"1000.49", "1000.25", "0.00", "1000.49", "0.24"},
    };
    for (const Case& c : cases) {
        GreyTotalsInput in = greyInput("PUR", {c.lines});
        in.billAmount = G(c.billAmount);
        const GreyTotals t = computeGreyTotals(in);
        EXPECT_EQ(QStringList({t.roff.toString(2), t.netamt.toString(2), t.billDiff.toString(2)}).join(u',').toStdString(),
                  QStringList({T(c.roff), T(c.net), T(c.diff)}).join(u',').toStdString())
            << c.lines << " " << c.billAmount;
    }
}

// The same voucher is computed with and without a TCS amount, so whatever differs between the two
// results comes from TCS alone.
TEST(GreyTotalsTest, TcsAddsToTheNetOnlyAndAnUntaxedCategoryKeepsItsSummaryRow)
{
    GreyTotalsInput in = greyInput("PUR", {"300", "700"});
    // The 700 line moves to the blank category, whose 5% rate must then not be charged.
    in.lines[1].idMstcat = 2;   // blank ftype
    in.stc = {greyCategory(1, "T", "5"), greyCategory(2, "", "5")};
    in.footer.addamt = G("100");
    const GreyTotals without = computeGreyTotals(in);
    in.footer.tcsamt = G("100");
    const GreyTotals with = computeGreyTotals(in);
    EXPECT_EQ((with.netamt - without.netamt).toString(2).toStdString(), "100.00");
    EXPECT_EQ(shares(with), shares(without));
    EXPECT_EQ(with.tax, without.tax);
    EXPECT_TRUE(with.lines[1].lstamt.isZero());
    const QList<BillCategory> rows = taxSummaryCategories(with.stc);
    ASSERT_EQ(rows.size(), 2);
    // The addition of 100 splits 30 and 70 over lines of 300 and 700, so the untaxed category
    // reports 770.00 as its base, with no tax.
    EXPECT_EQ(rows[1].tamt.toString(2).toStdString(), "770.00");
    EXPECT_TRUE(rows[1].tstamt.isZero());
}

// Runs the totals against real tables. A test writes a raw voucher with voucher(), totals it with
// run(), and compares what is stored through state(), list() or text(). All vouchers have uid 1,
// so a second voucher in one test needs SetUp() called again first.
class GreyRunTest : public DbTest {
protected:
    // Tests also call this in mid-test to start over, so it must clear what an earlier voucher
    // wrote and not rely on an empty database.
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "mbook", "mstcat", "tpurh", "tpurh2", "tpurl", "tpoph", "tpoph2", "tpopl", "tpuch",
                              "tpuch2", "tpucl", "tsodh", "tsodl", "zlgr", "olgr", "zlgrdellog"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Dropped here as well as in TearDown, because a run cut short would leave the trigger
        // behind, and it would refuse the tax summary of later tests.
        ok("DROP TRIGGER IF EXISTS greyrun_refuse_sum");
        ok("INSERT INTO mas (id, name, outvw) VALUES (30,'SUPPLIER S',1),(31,'PURCHASE 1',0),(11,'TAX 1',0),(14,'SGST',0),(15,'CGST',0),(16,'IGST',0)");
        // Each subtype has its own book, and the id given to voucher() must be the one of that
        // subtype.
        ok("INSERT INTO mbook (id, book, bktype, notpost, retbus) VALUES (1,'PUR',1,0,0),(2,'PCR',0,0,0),(3,'PDR',0,0,0),"
           "(4,'PIC',0,0,0),(5,'PUC',0,0,0),(6,'PJR',0,0,0),(7,'PSD',0,0,0)");
        ok("INSERT INTO mstcat (id, name, ftype, strate, pursal, id_masp, id_mast, id_massgst, id_mascgst, id_masigst) VALUES "
           "(1,'GST 5','C',5,'P',31,11,14,15,16)");
        // These switches are set outright so that the expected figures do not depend on what the
        // database held before.
        for (const char* n : {"FIFO", "OSDATEEFF", "GSTAPPLY"}) setSetting(QLatin1String(n), SettingValue::yesNo(false));
        setSetting(T("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
        ctx().busstype = 1;
        ctx().cmpsoftmode = 1;
        ctx().branchcode = T("1");
        unUSE(T("stc"));
        responder.clear();
    }
    void TearDown() override
    {
        // The trigger and the business type outlive the test, one in the database and the other in
        // the shared context, so both are put back.
        ok("DROP TRIGGER IF EXISTS greyrun_refuse_sum");
        ctx().busstype = 0;
        DbTest::TearDown();
    }
    // A voucher of three lines of 100.00 (10 pieces each).
    VoucherFamily voucher(const char* subtype, qint64 book)
    {
        SalesBook b;
        b.id = book;
        // Repeats the bktype of the mbook rows above: 1 for the PUR book and 0 for the rest.
        b.bktype = book == 1 ? 1 : 0;
        const VoucherFamily f = voucherFamily(T(subtype), b, 1, false, FamilyScreen::List);
        // Only a tpurh header gets the purchase account 31 in id_drcode; the other header tables
        // are inserted without that column.
        ok(QStringLiteral("INSERT INTO %1 SET uid=1, id_mbook=%2, id_mbrnch=1, bn='101', slno=7, `date`='20240410', id_mas=30%3")
               .arg(f.invflh, QString::number(book), f.invflh == u"tpurh" ? T(", id_drcode=31") : QString()));
        // The lines are left without bill number and party, so finding 101 and 30 on them later
        // shows that the run copied them from the header.
        ok(QStringLiteral("INSERT INTO %1 (uid, amt, pcs, id_mstcat) VALUES (1,100,10,1),(1,100,10,1),(1,100,10,1)").arg(f.invfll));
        return f;
    }
    BillRunResult run(const VoucherFamily& f, const GreyEntry& e = {})
    {
        BillRun r;
        r.family = f;
        r.uid = 1;
        r.stored = false;
        // The same day as the header written by voucher(). It lies after GSTDATE, so the tax is
        // split.
        r.date = QDate(2024, 4, 10);
        r.grey = e;
        return runBillTotals(r);
    }
    // Some values are chosen to change on the way in: 12.50 bales are stored as 13, a freight of
    // 1250.600 as 1251.00 where the subtype keeps it, and the remark loses its outer blanks.
    GreyEntry entry()
    {
        GreyEntry e;
        e.footer.addamt = G("10");
        e.transport = 5;
        e.nobales = G("12.50");
        e.grno = T("LR1");
        e.vehno = T("GJ 5");
        e.tptfret = G("1250.600");
        e.remark = T(" first ");
        return e;
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    QStringList list(const QString& sql)
    {
        QStringList out;
        // A failed query returns a text that no test expects; an empty list could pass for a query
        // that found no rows.
        if (db()->query(sql, T("t_list")) < 0) return {T("query failed")};
        ResultSet* r = rs(T("t_list"));
        // Result rows count from 1, and only the first column is taken.
        for (int i = 1; r && i <= r->rowCount(); ++i) out << r->valueAt(i, r->columnNames().value(0)).toString();
        unUSE(T("t_list"));
        return out;
    }
    // One string with the lines, header, tax summary and ledger, split by bars. CONCAT_WS leaves
    // out NULL parts, so a voucher without summary rows has its next part move up a place; the
    // closing 'end' makes that visible. Tests that use section() depend on this order.
    QString state(const VoucherFamily& f)
    {
        // Line tables without an ADL column would make the query fail, so for them only the tax is
        // read.
        const QString lines = Catalogue::instance().field(f.invfll, T("ADL")) ? T("adl, lstamt, sgstamt") : T("lstamt");
        return text(QStringLiteral(
                        "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(CONCAT_WS(',', %4, bn, id_mas) ORDER BY euid) FROM %1 WHERE uid=1), "
                        "(SELECT CONCAT_WS(',', pcs, amt, netamt, roamt, lstamt, nobales, grno, grdt, tptfret, remark) FROM %2 WHERE uid=1), "
                        "(SELECT GROUP_CONCAT(CONCAT_WS(',', id_mstcat, tsale, lstamt) ORDER BY id_mstcat) FROM %3 WHERE uid=1), "
                        "(SELECT GROUP_CONCAT(CONCAT_WS(',', id_mas, amt) ORDER BY euid) FROM zlgr WHERE uid=1), 'end')")
                        .arg(f.invfll, f.invflh, f.invflh2, lines));
    }
};

TEST_F(GreyRunTest, PurchaseBillsAndNotesArePostedAndARunReplacesTheirRows)
{
    struct Case {
        const char* subtype;
        qint64 book;
        const char* ledger;
    };
    // Each ledger adds up to zero. For PUR the purchase account takes 310.46, which is the taxable
    // 310.00 and the round-off of 0.46, and the tax account takes 15.54 against the party's
    // 326.00. PDR is the same with the signs turned, while PCR posts no separate tax row.
    const Case cases[] = {
        {"PUR", 1, "31,-310.46|11,-15.54|30,326.00"},
        {"PCR", 2, "30,-326.00|31,326.00"},
        {"PDR", 3, "31,310.46|11,15.54|30,-326.00"},
    };
    for (const Case& c : cases) {
        // All three subtypes share the tpurh tables and uid 1, so each case needs them empty.
        SetUp();
        const VoucherFamily f = voucher(c.subtype, c.book);
        // Only the purchase bill starts with a bill amount. For the notes the run itself fills
        // billamt, which is checked at the end of the loop.
        if (T(c.subtype) == u"PUR") ok("UPDATE tpurh SET billamt=326 WHERE uid=1");
        ASSERT_TRUE(run(f, entry()).ok) << c.subtype << qPrintable(responder.texts().join(u'\n'));
        const QString first = state(f);
        // 103.33 taxable: 5.17 halved to 2.59 each, so 5.18 a line; 325.54 rounds to 326.
        EXPECT_EQ(first.section(u'|', 0, 0), T("3.33,5.18,2.59,101,30,3.33,5.18,2.59,101,30,3.34,5.18,2.59,101,30")) << c.subtype;
        // The date left unset in the entry is stored as 1990-01-01, and the freight stays 0.00
        // although the entry gives one.
        EXPECT_EQ(first.section(u'|', 1, 1), T("30.00,300.00,326.00,0.46,15.54,13,LR1,1990-01-01,0.00,first")) << c.subtype;
        // One category holds all three lines: 300 and the addition of 10, with a tax of three
        // times 5.18.
        EXPECT_EQ(first.section(u'|', 2, 2), T("1,310.00,15.54")) << c.subtype;
        EXPECT_EQ(list(T("SELECT CONCAT_WS(',', id_mas, amt) FROM zlgr WHERE uid=1 ORDER BY euid")).join(u'|').toStdString(), c.ledger)
            << c.subtype << qPrintable(responder.texts().join(u'\n'));
        // A second run must replace the summary and ledger rows; had it added to them, state()
        // would show them twice.
        ASSERT_TRUE(run(f, entry()).ok) << c.subtype;
        EXPECT_EQ(state(f), first) << c.subtype;
        if (T(c.subtype) != u"PUR") {
            EXPECT_EQ(text(T("SELECT CONCAT_WS(',', billamt, netamt) FROM tpurh WHERE uid=1")), T("326.00,326.00")) << c.subtype;
        }
    }
}

TEST_F(GreyRunTest, ChallansAreNeverPostedAndADealWritesNothing)
{
    const VoucherFamily pic = voucher("PIC", 4);
    ASSERT_TRUE(run(pic, entry()).ok) << qPrintable(responder.texts().join(u'\n'));
    // PIC lines take no share of the addition, so each is taxed on 100 and pays 5.00. The net is
    // 300 and 15 of tax and the 10 added, 325.00, with nothing to round.
    EXPECT_EQ(state(pic).section(u'|', 1, 1), T("30.00,300.00,325.00,0.00,15.00,13,LR1,1990-01-01,0.00,first"));
    EXPECT_EQ(text(T("SELECT COUNT(*) FROM zlgr")), T("0"));
    SetUp();
    const VoucherFamily puc = voucher("PUC", 5);
    GreyEntry e = entry();
    e.unit = 4;
    ASSERT_TRUE(run(puc, e).ok) << qPrintable(responder.texts().join(u'\n'));
    // The brackets show the padding: the header's slno 7 is stored right-aligned in five
    // characters, beside the header's date and the unit from the entry.
    EXPECT_EQ(list(T("SELECT CONCAT('[', psno, ']', psdt, ',', id_munit) FROM tpucl WHERE uid=1 ORDER BY euid")),
              QStringList(3, T("[    7]20240410,4")));
    EXPECT_EQ(text(T("SELECT COUNT(*) FROM zlgr")), T("0"));
    SetUp();
    const VoucherFamily psd = voucher("PSD", 7);
    // Taken before the run, since for this subtype a successful run must leave the voucher as it
    // was.
    const QString before = state(psd);
    ASSERT_TRUE(run(psd, entry()).ok);
    EXPECT_EQ(state(psd), before);
}

TEST_F(GreyRunTest, MovementStoresPiecesAmountAndTransportOnly)
{
    const VoucherFamily f = voucher("PJR", 6);
    // The second party is set on the header only; the check on the lines below shows the run
    // copying it down.
    ok("UPDATE tpurh SET id_mas2=31 WHERE uid=1");
    GreyEntry e = entry();
    // A date that is given is stored as it is, unlike the 1990-01-01 of an unset one.
    e.grdt = QDate(2024, 4, 12);
    ASSERT_TRUE(run(f, e).ok) << qPrintable(responder.texts().join(u'\n'));
    // No summary rows and no ledger rows: the state ends with the header.
    EXPECT_EQ(state(f).section(u'|', 1, 2), T("30.00,300.00,0.00,0.00,0.00,13,LR1,2024-04-12,1251.00,first|end"));
    EXPECT_EQ(list(T("SELECT CONCAT_WS(',', bn, id_mas2, lstamt) FROM tpurl WHERE uid=1")), QStringList(3, T("101,31,0.00")));
    EXPECT_EQ(text(T("SELECT id_mtpt FROM tpurh WHERE uid=1")), T("5"));
}

TEST_F(GreyRunTest, ARefusedSummaryInsertLosesNothing)
{
    const VoucherFamily f = voucher("PUR", 1);
    ok("UPDATE tpurh SET billamt=326 WHERE uid=1");
    ASSERT_TRUE(run(f, entry()).ok);
    const QString stored = state(f);
    // The summary insert comes after the lines and header have been updated in the run, so
    // refusing it tests that those updates are rolled back too.
    ok("CREATE TRIGGER greyrun_refuse_sum BEFORE INSERT ON tpurh2 FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'");
    GreyEntry e = entry();
    // A different addition would change every share and the net, so any part of the failed run
    // that stayed would show in state().
    e.footer.addamt = G("40");
    responder.clear();
    EXPECT_FALSE(run(f, e).ok);
    EXPECT_EQ(state(f), stored);
    // One message only: the failure must not be reported again by the steps around it.
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(responder.shown()[0].text.startsWith(T("Error in Qry "))) << qPrintable(responder.shown()[0].text);
    EXPECT_EQ(responder.shown()[0].title, T("Server Error"));
}

// A purchase bill's run goes in three requests and the posting's log of what it deleted: the
// header locked and read with its lines and the categories, then the lines (one update for all),
// header, tax summary and line identity with the posting's reads, then the posting's rows, and
// the log with the commit (a refused log loses no posting).
TEST_F(GreyRunTest, APurchaseBillRunGoesInThreeRequestsAndItsLog)
{
    const VoucherFamily f = voucher("PUR", 1);
    ok("UPDATE tpurh SET billamt=326 WHERE uid=1");
    bool ran = false;
    const QStringList sent = sentDuring([&] { ran = run(f, entry()).ok; });
    ASSERT_TRUE(ran) << qPrintable(responder.texts().join(u'\n'));
    // Everything below reads the requests by position, so the test stops if their number differs.
    ASSERT_EQ(sent.size(), 4) << qPrintable(sent.join(T("\n---\n")));
    // The lock must come in the same transaction as the reads, so that no other desktop changes
    // the header between the reading and the writing.
    EXPECT_TRUE(sent[0].startsWith(T("START TRANSACTION")) && sent[0].contains(T("FOR UPDATE")) && sent[0].contains(T("FROM tpurl"))
                && sent[0].contains(T("FROM mstcat")))
        << qPrintable(sent[0]);
    EXPECT_EQ(sent[1].count(T("UPDATE tpurl")), 2) << qPrintable(sent[1]);   // the lines' shares, then the header's identity
    EXPECT_TRUE(sent[1].contains(T("UPDATE tpurh")) && sent[1].contains(T("INSERT INTO tpurh2"), Qt::CaseInsensitive)
                && sent[1].contains(T("FROM olgr")))
        << qPrintable(sent[1]);
    EXPECT_TRUE(sent[2].contains(T("into zlgr"), Qt::CaseInsensitive)) << qPrintable(sent[2]);
    // COMMIT has to be the last statement of the last request; anything after it would fall
    // outside the transaction.
    EXPECT_TRUE(sent[3].contains(T("zlgrdellog")) && sent[3].trimmed().endsWith(T("COMMIT"))) << qPrintable(sent[3]);
    // The figures are those of the purchase case above, so sending the work in few requests has
    // not changed the result.
    EXPECT_EQ(state(f).section(u'|', 0, 2),
              T("3.33,5.18,2.59,101,30,3.33,5.18,2.59,101,30,3.34,5.18,2.59,101,30|30.00,300.00,326.00,0.46,15.54,13,LR1,1990-01-01,0.00,"
                "first|1,310.00,15.54"));
}
