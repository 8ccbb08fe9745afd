// The totals of consumables and godown vouchers: golden cases of the pure calculation, and runs
// on the real server that write, post by subtype and roll back whole.
#include "billtotalsrun.h"
#include "chemstock.h"
#include "constotals.h"
#include "registry.h"
#include "resultset.h"
#include "testdb.h"

#include <gtest/gtest.h>

namespace {

Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }
QString Q(const char* s) { return QString::fromLatin1(s); }

// Builds a voucher dated after the GST date, with one line per amount numbered from 1. A test that
// needs VAT and CST has to move the date back itself. All lines share one rate, which is 0 unless
// given, so that tests of spreading and rounding are not disturbed by tax.
ConsTotalsInput consInput(const char* subtype, std::initializer_list<const char*> amounts, const char* rate = "0")
{
    ConsTotalsInput in;
    in.subtype = Q(subtype);
    in.date = QDate(2024, 5, 1);
    in.gstDate = QDate(2017, 7, 1);
    qint64 euid = 0;
    for (const char* a : amounts) {
        ConsLine l;
        l.euid = ++euid;
        l.amt = D(a);
        l.strate = D(rate);
        l.idMstcat = 1;
        in.lines.append(l);
    }
    // The single category has the id that the lines carry in idMstcat, so the tax of all lines
    // gathers in stc[0], which the tests read back.
    BillCategory c;
    c.id = 1;
    c.ftype = Q("T");
    in.stc = {c};
    return in;
}

// Joins the share of each line in line order, so a test also sees which line took the rounding
// remainder.
QString adl(const ConsTotals& t)
{
    QStringList out;
    for (const ConsLine& l : t.lines) out << l.adl.toString(2);
    return out.join(u',');
}

} // namespace

TEST(ConsTotalsTest, SpreadOfAdditionsLessDeductions)
{
    // 100 over three equal lines is 33.33 each, which leaves 0.01; the last line takes it, so the
    // shares add up to exactly 100.00.
    ConsTotalsInput in = consInput("PUR", {"100", "100", "100"});
    in.footer.addtx = D("100");
    EXPECT_EQ(adl(computeConsTotals(in)).toStdString(), "33.33,33.33,33.34");

    in = consInput("PUR", {"200", "100"});
    // 10 % of 300 is a deduction of 30.00, spread by amount: 200/300 of it is 20.00 and 100/300 is
    // 10.00. Shares of a deduction are negative.
    in.footer.discper = D("10");
    ConsTotals t = computeConsTotals(in);
    EXPECT_EQ(t.footer.lesstx.toString(2).toStdString(), "30.00");
    EXPECT_EQ(adl(t).toStdString(), "-20.00,-10.00");

    // Lines totalling 0: the whole amount on the last line, every run alike.
    in = consInput("PTR", {"0", "0"});
    in.footer.addtx = D("50");
    // The last line already holds the 50 that an earlier run would have left. The result must
    // replace it: 50.00 again, not 100.00.
    in.lines[1].adl = D("50");
    EXPECT_EQ(adl(computeConsTotals(in)).toStdString(), "0.00,50.00");

    // A challan keeps the shares its lines hold.
    in = consInput("PIC", {"100"});
    in.footer.addtx = D("100");
    in.lines[0].adl = D("7");
    EXPECT_EQ(adl(computeConsTotals(in)).toStdString(), "7.00");
}

TEST(ConsTotalsTest, GstSplitByVoucherKindAndState)
{
    struct Case {
        const char* subtype;
        bool outOfState;
        const char* taxSgstCgstIgst;
    };
    // The tax on 1.00 at 5 % is 0.05, which does not halve evenly. PUR rounds each half 0.025 up
    // to 0.03 and raises the tax to their sum, 0.06. PIC keeps 0.05 and gives CGST what SGST
    // leaves, 0.02. Out of state nothing is halved and the whole 0.05 is IGST.
    const Case cases[] = {
        {"PUR", false, "0.06,0.03,0.03,0.00"},
        {"PIC", false, "0.05,0.03,0.02,0.00"},
        {"PUR", true, "0.05,0.00,0.00,0.05"},
    };
    for (const Case& c : cases) {
        ConsTotalsInput in = consInput(c.subtype, {"1.00"}, "5");
        in.outOfState = c.outOfState;
        const ConsLine l = computeConsTotals(in).lines[0];
        const QString got = QStringList{l.lstamt.toString(2), l.sgstamt.toString(2), l.cgstamt.toString(2), l.igstamt.toString(2)}.join(u',');
        EXPECT_EQ(got.toStdString(), c.taxSgstCgstIgst) << c.subtype << c.outOfState;
    }
    // Before the GST date: VAT at the line's rate, else CST at its CST rate.
    ConsTotalsInput in = consInput("PUR", {"100", "100"});
    // One day before the GST date set by consInput, which is enough to switch the calculation to
    // the older taxes.
    in.date = QDate(2017, 6, 30);
    // consInput left both rates at 0, so the first line has only a VAT rate and the second only a
    // CST rate: 4 % and 2 % of 100. The category's tax gathers both, 4.00 + 2.00.
    in.lines[0].strate = D("4");
    in.lines[1].cstrate = D("2");
    const ConsTotals t = computeConsTotals(in);
    EXPECT_EQ((t.tax.toString(2) + u',' + t.cst.toString(2)).toStdString(), "4.00,2.00");
    EXPECT_EQ(t.stc[0].tstamt.toString(2).toStdString(), "6.00");
}

TEST(ConsTotalsTest, NetRulesRoundOffAndEntryTax)
{
    // L 1000 with 10 spread before tax: X 50.50, S 5.05 (10 % of X), A 15, TCS 3.
    struct Case {
        const char* subtype;
        bool rev;
        const char* invoice;
    };
    // The full sum is 1000 + 50.50 + 5.05 + 15 + 3 = 1073.55, as for POR and a plain PUR. The
    // reverse book leaves out the tax X (1023.05), PTI leaves out the TCS (1070.55), and SLI
    // leaves out both S and the TCS (1065.50).
    const Case cases[] = {{"SLI", false, "1065.50"}, {"PUR", true, "1023.05"}, {"PUR", false, "1073.55"}, {"POR", false, "1073.55"},
                          {"PTI", false, "1070.55"}};
    for (const Case& c : cases) {
        ConsTotalsInput in = consInput(c.subtype, {"1000"}, "5");
        in.stc[0].scst = D("10");
        in.revBook = c.rev;
        in.footer.addtx = D("10");
        in.footer.addamt = D("5");
        in.footer.tcsamt = D("3");
        const ConsTotals t = computeConsTotals(in);
        EXPECT_EQ(t.invoice.toString(2).toStdString(), c.invoice) << c.subtype << c.rev;
    }
    ConsTotalsInput in = consInput("PUR", {"999.60"});
    // The lines come to 999.60. A bill of 1000.50 is 0.90 away and gives no round-off; a bill of
    // 1000.00 is 0.40 away, so the 0.40 is taken as round-off and no difference remains.
    in.billAmount = D("1000.50");
    EXPECT_EQ(computeConsTotals(in).roff.toString(2).toStdString(), "0.00");
    in.billAmount = D("1000.00");
    ConsTotals t = computeConsTotals(in);
    EXPECT_EQ((t.roff.toString(2) + u',' + t.netamt.toString(2) + u',' + t.billDiff.toString(2)).toStdString(), "0.40,1000.00,0.00");

    in = consInput("POR", {"99.60"});
    // For POR the bill amount passed in does not count: the 5 is replaced by the rounded net,
    // 99.60 to 100.00, so there can be no difference from the bill.
    in.billAmount = D("5");
    t = computeConsTotals(in);
    EXPECT_EQ((t.billAmount.toString(2) + u',' + t.billDiff.toString(2)).toStdString(), "100.00,0.00");

    in = consInput("PUR", {"10000"});
    in.billAmount = D("10000");
    // The 250 is added to the bill's 10000 before the 2 % is taken: 10250.00 * 2 / 100 = 205.00.
    in.etax = {true, D("2"), D("250"), D("0"), false};
    t = computeConsTotals(in);
    EXPECT_EQ((t.etBase.toString(2) + u',' + t.etAmount.toString(2)).toStdString(), "10250.00,205.00");
}

// Fixture for runs on the server. voucher() stores a header and bare lines under uid 1, run()
// calculates and saves them, and state() reads back what was stored as one string, so that two
// moments can be compared whole.
class ConsRunTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "mbook", "mstcat", "toprh", "toprh2", "toprl", "topch", "topch2", "topcl", "tslsh", "tslsh2",
                              "tslsl", "zlgr", "olgr", "zlgrdellog"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Tests create their refusing trigger under this one name, each on a different table.
        // Dropping it here and in TearDown keeps a test that stopped early from refusing writes in
        // the next one.
        ok("DROP TRIGGER IF EXISTS consrun_refuse_sum");
        ok("INSERT INTO mas (id, name, outvw) VALUES (30,'SUPPLIER S',1),(31,'PURCHASE 1',0),(32,'SALES 1',0),(11,'TAX 1',0),"
           "(14,'SGST',0),(15,'CGST',0),(16,'IGST',0)");
        // These ids are the ones the tests pass to voucher(), and bktype 4 for SLI must agree with
        // the SalesBook built there.
        ok("INSERT INTO mbook (id, book, bktype, notpost, retbus) VALUES (1,'PUR',3,0,0),(2,'POR',3,0,0),(3,'SLI',4,0,0),"
           "(4,'PIC',3,0,0),(5,'PTR',3,0,0),(6,'PTI',3,0,0),(7,'POB',3,0,0),(8,'OGR',3,0,0)");
        // The one category used by the voucher lines. Its account columns point to the accounts
        // inserted into mas above: 31 and 32, 11 for tax, and 14 to 16 for SGST, CGST and IGST.
        ok("INSERT INTO mstcat (id, name, ftype, strate, pursal, id_masp, id_mass, id_mast, id_massgst, id_mascgst, id_masigst) VALUES "
           "(1,'GST 5','C',5,'P',31,32,11,14,15,16)");
        for (const char* n : {"FIFO", "OSDATEEFF", "ETAXROFF"}) setSetting(QLatin1String(n), SettingValue::yesNo(false));
        setSetting(Q("GSTAPPLY"), SettingValue::yesNo(true));
        setSetting(Q("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
        ctx().busstype = 3;
        ctx().cmpsoftmode = 1;
        ctx().branchcode = Q("1");
        unUSE(Q("stc"));
        responder.clear();
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS consrun_refuse_sum");
        // ctx() is not part of the fixture, so the value set in SetUp would otherwise still be
        // there after the test.
        ctx().busstype = 0;
        DbTest::TearDown();
    }
    // A voucher of three lines of 100.00 at 5 %.
    VoucherFamily voucher(const char* subtype, qint64 book)
    {
        // The family, worked out from subtype and book, names the tables: invflh for the header,
        // invfll for the lines and invflh2 for the category summary. The tests use these names, so
        // one helper serves purchases, challans and sales.
        SalesBook b;
        b.id = book;
        b.bktype = Q(subtype) == u"SLI" ? 4 : 3;
        const VoucherFamily f = voucherFamily(Q(subtype), b, 3, false, FamilyScreen::List);
        // Only toprh gets the extra columns. Its billamt of 325 is the amount that run() passes
        // and that the default voucher comes to.
        ok(QStringLiteral("INSERT INTO %1 SET uid=1, id_mbook=%2, id_mbrnch=1, bn='101', `date`='20240410', id_mas=30%3")
               .arg(f.invflh, QString::number(book), f.invflh == u"toprh" ? Q(", slno=7, id_drcode=31, billamt=325") : QString()));
        // The lines are stored without bill number or party. The 101 and 30 that state() later
        // shows on them were put there by the run.
        ok(QStringLiteral("INSERT INTO %1 (uid, amt, pcs, strate, id_mstcat) VALUES (1,100,10,5,1),(1,100,10,5,1),(1,100,10,5,1)")
               .arg(f.invfll));
        return f;
    }
    // The default addition of 10 makes the voucher agree with its bill: 300 + 15 tax + 10 = 325.
    // Tests of a refused write pass 40 instead, so that anything the second run stores differs
    // from the first.
    BillRunResult run(const VoucherFamily& f, const Decimal& addamt = Decimal(10))
    {
        BillRun r;
        r.family = f;
        r.uid = 1;
        r.stored = false;
        r.consumablesEntry = true;
        r.date = QDate(2024, 4, 10);
        r.cons.footer.addamt = addamt;
        r.cons.billAmount = Decimal(325);
        r.cons.grno = Q("LR1");
        return runBillTotals(r);
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    // The parts are lines, header, category summary and postings, divided by a bar. CONCAT_WS
    // skips NULL, so a part without rows vanishes and later parts move up. Postings are ordered by
    // euid but shown without it, so rows posted anew under other ids still compare equal.
    QString state(const VoucherFamily& f)
    {
        return text(QStringLiteral(
                        "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(CONCAT_WS(',', lstamt, bn, id_mas) ORDER BY euid) FROM %1 WHERE uid=1), "
                        "(SELECT CONCAT_WS(',', amt, netamt, roamt, lstamt, grno) FROM %2 WHERE uid=1), "
                        "(SELECT GROUP_CONCAT(CONCAT_WS(',', id_mstcat, tsale, lstamt) ORDER BY id_mstcat) FROM %3 WHERE uid=1), "
                        "(SELECT GROUP_CONCAT(CONCAT_WS(',', id_mas, amt) ORDER BY euid) FROM zlgr WHERE uid=1), 'end')")
                        .arg(f.invfll, f.invflh, f.invflh2));
    }
};

TEST_F(ConsRunTest, BillsReturnsAndSalesArePostedOnceEachRun)
{
    for (const auto& [sub, book] : {std::pair{"PUR", 1}, std::pair{"POR", 2}, std::pair{"SLI", 3}}) {
        // The framework calls SetUp once per test, not per pass of the loop. Each pass needs empty
        // tables because every voucher is stored under uid 1, and PUR and POR share toprh.
        SetUp();
        const VoucherFamily f = voucher(sub, book);
        ASSERT_TRUE(run(f).ok) << sub << qPrintable(responder.texts().join(u'\n'));
        const QString first = state(f);
        // 5.00 a line, halved 2.50 + 2.50; 300 + 15 + 10 = 325.
        EXPECT_EQ(first.section(u'|', 0, 1).toStdString(), "5.00,101,30,5.00,101,30,5.00,101,30|300.00,325.00,0.00,15.00,LR1") << sub;
        EXPECT_EQ(first.section(u'|', 2, 2).toStdString(), "1,300.00,15.00") << sub;
        EXPECT_NE(text(Q("SELECT COUNT(*) FROM zlgr WHERE uid=1")), Q("0")) << sub << qPrintable(responder.texts().join(u'\n'));
        // Debits and credits carry opposite signs, so a complete posting sums to zero. The count
        // above makes sure there are rows to sum.
        EXPECT_EQ(text(Q("SELECT CONCAT(SUM(amt)) FROM zlgr WHERE uid=1")), Q("0.00")) << sub << first.toStdString();
        // A second run on the same voucher must replace its postings and summary; a row added
        // twice would lengthen the string.
        ASSERT_TRUE(run(f).ok) << sub;
        EXPECT_EQ(state(f), first) << sub;
        if (Q(sub) == u"POR") {
            EXPECT_EQ(text(Q("SELECT CONCAT_WS(',', billamt, netamt) FROM toprh WHERE uid=1")), Q("325.00,325.00"));
        }
    }
}

TEST_F(ConsRunTest, ChallansAndGodownVouchersAreNeverPosted)
{
    for (const auto& [sub, book] : {std::pair{"PIC", 4}, std::pair{"PTR", 5}, std::pair{"PTI", 6}, std::pair{"POB", 7}, std::pair{"OGR", 8}}) {
        SetUp();
        const VoucherFamily f = voucher(sub, book);
        ASSERT_TRUE(run(f).ok) << sub << qPrintable(responder.texts().join(u'\n'));
        // Counted without a uid, as SetUp emptied the ledger: no posting at all may appear.
        EXPECT_EQ(text(Q("SELECT COUNT(*) FROM zlgr")), Q("0")) << sub;
        // A challan's net is its lines' amount; the others take tax and additions.
        EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(netamt) FROM %1 WHERE uid=1").arg(f.invflh)), Q(sub) == u"PIC" ? Q("300.00") : Q("325.00")) << sub;
    }
}

TEST_F(ConsRunTest, ARefusedSummaryInsertLosesNothing)
{
    const VoucherFamily f = voucher("PUR", 1);
    // The first run succeeds, so there are stored lines, totals, summary and postings that the
    // refused run could damage.
    ASSERT_TRUE(run(f).ok);
    const QString stored = state(f);
    ok("CREATE TRIGGER consrun_refuse_sum BEFORE INSERT ON toprh2 FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'");
    responder.clear();
    EXPECT_FALSE(run(f, Decimal(40)).ok);
    // The summary is only one part of the run, yet lines, header and postings must also be as
    // before: the whole run is rolled back.
    EXPECT_EQ(state(f), stored);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(responder.shown()[0].text.startsWith(Q("Error in Qry "))) << qPrintable(responder.shown()[0].text);
}

// The purchase bill's posting ends the run's transaction with its rows' deletion log; a refused
// log loses no posting.
TEST_F(ConsRunTest, ARefusedDeletionLogKeepsThePosting)
{
    const VoucherFamily f = voucher("PUR", 1);
    bool ran = false;
    const QStringList sent = sentDuring([&] { ran = run(f).ok; });
    ASSERT_TRUE(ran) << qPrintable(responder.texts().join(u'\n'));
    // Pins the number of texts sent to the server as well as their content, so a further round
    // trip in the run fails here. The assertion also guards the access to sent[3].
    ASSERT_EQ(sent.size(), 4) << qPrintable(sent.join(Q("\n---\n")));
    EXPECT_TRUE(sent[3].contains(Q("zlgrdellog")) && sent[3].trimmed().endsWith(Q("COMMIT"))) << qPrintable(sent[3]);
    const QString first = state(f);
    // Set only after the first run, whose postings the second run has to replace; removing them is
    // what would be logged.
    ok("CREATE TRIGGER consrun_refuse_sum BEFORE INSERT ON zlgrdellog FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'");
    const QString logs = text(Q("SELECT COUNT(*) FROM zlgrdellog"));
    responder.clear();
    ASSERT_TRUE(run(f, Decimal(40)).ok) << qPrintable(responder.texts().join(u'\n'));
    ok("DROP TRIGGER IF EXISTS consrun_refuse_sum");
    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(text(Q("SELECT COUNT(*) FROM zlgrdellog")), logs);
    // The log and COMMIT travel in one text, and the server stops such a text at its first error,
    // so this COMMIT is not reached when the log is refused. The transaction must be ended all the
    // same, with the postings kept.
    EXPECT_FALSE(db()->inServerTransaction());
    // The second run's rows stand.
    EXPECT_NE(state(f), first);
    EXPECT_EQ(text(Q("SELECT CONCAT(SUM(amt)) FROM zlgr WHERE uid=1")), Q("0.00"));
    EXPECT_EQ(text(Q("SELECT CONCAT(addamt) FROM toprh WHERE uid=1")), Q("40.00"));
}

TEST_F(ConsRunTest, ARefusedLineBatchIsLoggedAndLosesNothing)
{
    const VoucherFamily f = voucher("PUR", 1);
    ASSERT_TRUE(run(f).ok);
    const QString stored = state(f);
    // Refuses the update of the voucher's lines, again only after a first good run has left
    // something to compare with.
    ok("CREATE TRIGGER consrun_refuse_sum BEFORE UPDATE ON toprl FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'");
    responder.clear();
    EXPECT_FALSE(run(f, Decimal(40)).ok);
    ok("DROP TRIGGER IF EXISTS consrun_refuse_sum");
    EXPECT_EQ(state(f), stored);
    ASSERT_EQ(responder.shown().size(), 1);
    // Here the user gets a fixed text and title, unlike the refused summary, whose message begins
    // with "Error in Qry ".
    EXPECT_EQ(responder.shown()[0].text.toStdString(), "Error in saveing product details");
    EXPECT_EQ(responder.shown()[0].title.toStdString(), "ZAV:Error");
}

TEST_F(ConsRunTest, GodownLedgerOrderBalanceAndThePriceOfALaterChallan)
{
    // SetUp does not clear these three tables, so rows of other tests could otherwise clash with
    // the ids used here.
    for (const char* t : {"mcprd", "mgdwn", "munit"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    ok("INSERT INTO mcprd (id, name, price, lastcost) VALUES (1, 'SODA', 9, 9)");
    ok("INSERT INTO mgdwn (id, name) VALUES (1, 'MAIN'), (2, 'SECOND')");
    ok("INSERT INTO munit (id, name) VALUES (1, 'DYEING')");
    // A second book with the code PTI beside id 6. The issue and the transfer use this one, so the
    // ledger has to go by the book's code and not by a fixed id.
    ok("INSERT INTO mbook (id, book, bktype) VALUES (9, 'PTI', 3)");
    // Opening 10 (POB, dated the day before the ledger's start), a challan of 20 billed at 12.50,
    // an issue of 5 to the unit and a transfer of 3 from the second godown.
    ok("INSERT INTO toprh (uid, id_mbook, slno, `date`, isgodown, id_munit) VALUES (11, 7, 1, '20240401', 0, 0), "
       "(12, 9, 2, '20240420', 0, 1), (13, 9, 3, '20240418', 1, 0)");
    // Makes MAIN the other side of voucher 13. Its line lies in godown 2, so an issue there counts
    // as 3 received in MAIN.
    ok("UPDATE toprh SET id_mgdwn2 = 1 WHERE uid = 13");
    ok("INSERT INTO toprl (uid, id_mbook, id_mprd, id_mgdwn, pcs, priceon, price, amt, `date`) VALUES "
       "(11, 7, 1, 1, 10, 'P', 8, 80, '20240401'), (12, 9, 1, 1, 5, 'P', 0, 0, '20240420'), (13, 9, 1, 2, 3, 'P', 0, 0, '20240418')");
    ok("INSERT INTO topch (uid, id_mbook, id_mas, slno, bn, `date`) VALUES (21, 4, 30, 4, 'C4', '20240410')");
    ok("INSERT INTO topcl (euid, uid, id_mbook, id_mas, bn, id_mprd, id_mgdwn, pcs, priceon, `date`) VALUES "
       "(31, 21, 4, 30, 'C4', 1, 1, 20, 'P', '20240410')");
    // The bill line is tied to the challan by uid_cheuid 31, the euid of the challan line above.
    // With sp_price 0 its price of 12.5 serves as both price and last cost.
    ok("INSERT INTO toprl (uid, id_mbook, id_mprd, pcs, price, sp_price, uid_cheuid) VALUES (99, 1, 1, 20, 12.5, 0, 31)");
    ChemStockQuery q;
    q.product = 1;
    q.godown = 1;
    q.from = QDate(2024, 4, 2);
    q.to = QDate(2024, 4, 30);
    q.stockFrom = QDate(2024, 4, 1);
    // Only priced rows after this date can set the price. The opening stock of 01/04 at 8 is too
    // old and the challan of 10/04 counts, so 12.50 is written and the date moves on to 10/04.
    q.priceLastDate = QDate(2024, 4, 5);
    const ChemStockResult r = chemstklgr_gdwn(q, Q("temp"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    QStringList rows;
    ResultSet* t = rs(Q("temp"));
    for (int i = 1; t && i <= t->rowCount(); ++i) {
        t->go(i);
        rows << t->text(Q("date")) + u' ' + t->text(Q("masname")).trimmed() + u' ' + t->num(Q("balqty")).toString(2);
    }
    unUSE(Q("temp"));
    EXPECT_EQ(rows.join(u'|').toStdString(),
              "01/04/2024 Opening Stock Feeded 10.00|10/04/2024 SUPPLIER S 30.00|18/04/2024 SECOND 33.00|20/04/2024 DYEING 28.00");
    // 10 opening + 20 challan + 3 transfer - 5 issue = 28. The issue was inserted before the
    // transfer but is dated later, so the ledger shows it last.
    EXPECT_EQ(r.closing.toString(2).toStdString(), "28.00");
    EXPECT_EQ(text(Q("SELECT CONCAT_WS(',', price, lastcost) FROM mcprd WHERE id = 1")), Q("12.5000,12.50"));
    EXPECT_EQ(r.priceLastDate, QDate(2024, 4, 10));
    // The caption pads the quantity, shows it with three decimals and shortens the year to two
    // digits.
    EXPECT_EQ(chemStockCaption(r.closing, QDate(2024, 4, 30)).toStdString(), "Stock :         28.000 30/04/24");
}
