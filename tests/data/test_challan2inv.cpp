// Ticked challans of a party made into one bill: the header, the copied lines and details, the
// marks, the totals by the conversion's rules, the tax rows and the posting in one transaction;
// a refusal or failure leaves the server as it was, also when another desktop bills the challan.
#include "challan2inv.h"
#include "invoicefixture.h"
#include "resultset.h"
#include "testdb.h"

#include <QProcess>
#include <memory>
#include <vector>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }
// Amounts are read from text, so no binary fraction enters the expected figures.
Decimal D(const char* s) { return Decimal::fromString(L(s)); }

} // namespace

// Each test follows one path: tick() opens the working set tmpChFll, input() fills in the bill as
// the screen would, smChallan2Inv() does the conversion, and text() reads the tables back to
// compare them as strings. The tables, not only the returned result, are what is checked.
class Challan2InvTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "mbook", "mstcat", "tslsh", "tslsh2", "tslsl", "tslsld", "tshih", "tshih2", "tshil", "tshild", "topenh",
                              "topenl", "topnld", "zlgr", "olgr"})
            ok(QStringLiteral("DELETE FROM %1").arg(L(t)));
        // A trigger lives in the database, not in the session, so one left by a run that ended
        // before TearDown would refuse inserts in every later test.
        ok("DROP TRIGGER IF EXISTS chl2inv_refuse_detail");
        ok("INSERT INTO mas (id, name, outvw, outofstat) VALUES (1,'PARTY A',1,0),(10,'SALES 1',0,0),(11,'TAX 1',0,0),(14,'SGST',0,0),"
           "(15,'CGST',0,0),(16,'IGST',0,0)");
        ok("INSERT INTO mbook (id, name, book, bktype, notpost, retbus) VALUES (1,'SALES','SLI',1,0,0),(5,'PROFORMA','SHI',0,0,0)");
        // Category 1 taxes at 5, category 2 at 0; both name accounts 10, 11, 14, 15 and 16, which
        // is why those rows are put into mas above.
        ok("INSERT INTO mstcat (id, name, ftype, strate, pursal, id_mass, id_mast, id_massgst, id_mascgst, id_masigst) VALUES "
           "(1,'GST 5','C',5,'S',10,11,14,15,16),(2,'FREE','F',0,'S',10,11,14,15,16)");
        invoiceSettings();
        ctx().dtbegfyr = QDate(2026, 4, 1);
        ctx().dtendfyr = QDate(2027, 3, 31);
        ctx().authusercode = L("U1");
        // Challans 12 and 13 of the sales book: one line each, each line with a detail row.
        ok("INSERT INTO topenh (uid, id_mbook, id_mbrnch, psno, `date`, id_mas, amt) VALUES "
           "(101,1,1,'12','20260505',1,1000),(102,1,1,'13','20260506',1,500)");
        // The first line holds twice the amount of the second, 1000 against 500, so a charge
        // spread by amount gives uneven shares that need rounding.
        ok("INSERT INTO topenl (euid, uid, id_mbook, id_mas, id_mprd, id_mstcat, pcs, meter, price, amt, baleno, `date`) VALUES "
           "(1001,101,1,1,7,1,10,100,10,1000,'B1','20260505'),(1002,102,1,1,7,1,5,50,10,500,'B2','20260506')");
        ok("INSERT INTO topnld (eruid, uid, euid, pcs, meter, color) VALUES (1,101,1001,10,100,'RED'),(2,102,1002,5,50,'BLUE')");
        // Messages shown during the setup must not count, as some tests expect that none is shown.
        responder.clear();
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS chl2inv_refuse_detail");
        unUSE(L("tmpChFll"));
        ctx().busstype = 0;
        DbTest::TearDown();
    }
    // The queries mostly join columns with CONCAT_WS, which drops a NULL but keeps an empty
    // string. A column that is NULL by mistake therefore shortens the text and fails the
    // comparison.
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    QString text(const char* sql) { return text(L(sql)); }
    // The working set as the screen reads it, the given challans ticked.
    void tick(const char* uids)
    {
        ASSERT_GE(db()->query(QStringLiteral("SELECT h.*, IF(h.uid IN (%1), '#', ' ') AS tik FROM topenh h WHERE h.uid_buid = 0 ORDER BY h.uid")
                                  .arg(L(uids)),
                              L("tmpChFll")),
                  0);
    }
    // The amount 1500 is that of challans 12 and 13 together, and 1600 adds the freight but no
    // tax. Tests that tick fewer challans keep these figures because they don't check the bill's
    // amounts. The book follows the subtype: 5 for SHI, otherwise 1, matching the mbook rows of
    // SetUp.
    Challan2Inv input(const char* number = "1", const char* subtype = "SLI")
    {
        Challan2Inv in;
        in.party = 1;
        in.book = L(subtype) == u"SHI" ? 5 : 1;
        in.subtype = L(subtype);
        in.number = L(number);
        in.date = QDate(2026, 5, 20);
        in.amt = D("1500");
        in.fret = D("100");
        in.netamt = D("1600");
        in.nobales = D("2");
        in.grno = L("LR9");
        in.station = L("SURAT");
        return in;
    }
    // One line of row counts, taken before and after a refused conversion. The last two count the
    // challans and lines still open, so a mark left behind shows up even when no bill row was
    // written.
    QString everything()
    {
        return text("SELECT CONCAT_WS(' ', (SELECT COUNT(*) FROM tslsh), (SELECT COUNT(*) FROM tslsl), (SELECT COUNT(*) FROM tslsld), "
                    "(SELECT COUNT(*) FROM tslsh2), (SELECT COUNT(*) FROM zlgr), (SELECT COUNT(*) FROM tshih), "
                    "(SELECT COUNT(*) FROM topenh WHERE uid_buid = 0), (SELECT COUNT(*) FROM topenl WHERE uid_buid = 0 AND bill = 0))");
    }
};

TEST_F(Challan2InvTest, TwoChallansMakeOneInvoiceCheckedByHand)
{
    tick("101,102");
    int exeQry = 1;
    const Challan2InvResult r = smChallan2Inv(input(), exeQry);
    ASSERT_TRUE(r.ok) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(exeQry, 1);
    const QString uid = QString::number(r.uid);
    // Brackets make the padding of the number visible: it is right-aligned to ten characters. Tax
    // 80.02 on 1500 + 100 gives 1680.02, and the round-off of -0.02 brings the net to 1680.00,
    // replacing the 1600 passed in.
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS(' ', CONCAT('[', bn, ']'), `date`, psno, amt, fret, lstamt, roamt, netamt, nobales, grno, "
                                  "station, id_masbuyer, cscr) FROM tslsh WHERE uid = %1").arg(uid)),
              L("[         1] 20260520 12,13 1500.00 100.00 80.02 -0.02 1680.00 2 LR9 SURAT 1 1"));
    // Freight 100 is shared by amount: 1000/1500 gives 66.67 and 500/1500 gives 33.33. The taxable
    // values are then 1066.67 and 533.33, and each line carries its two halves of tax, 26.67 twice
    // and 13.34 twice. uid_buid of a bill line holds the euid of the challan line it was copied
    // from.
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', uid_buid, adl, sgstamt, cgstamt, igstamt, lstamt) ORDER BY euid "
                                  "SEPARATOR ' | ') FROM tslsl WHERE uid = %1").arg(uid)),
              L("1001:66.67:26.67:26.67:0.00:53.34 | 1002:33.33:13.34:13.34:0.00:26.68"));
    // The details must hang on the new lines, not on the challan's: the join goes through the new
    // euid, and uid_buid then tells which challan line each colour came from.
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', b.uid_buid, d.color) ORDER BY d.eruid) FROM tslsld d "
                                  "JOIN tslsl b ON b.euid = d.euid WHERE d.uid = %1").arg(uid)),
              L("1001:RED,1002:BLUE"));
    // The challans and their lines name the bill.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', uid, uid_buid = (SELECT MAX(uid) FROM tslsh), TRIM(bn), bndate, bntype) ORDER BY uid) "
                   "FROM topenh"),
              L("101:1:1:20260520:SLI,102:1:1:20260520:SLI"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', euid, uid_buid = (SELECT MAX(uid) FROM tslsh), bill, bntype) ORDER BY euid) "
                   "FROM topenl"),
              L("1001:1:1:SLI,1002:1:1:SLI"));
    // Both lines share one category, so one tax row sums them: 1066.67 + 533.33 = 1600.00, and
    // 26.67 + 13.34 = 40.01 for each half.
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS(' ', id_mstcat, tsale, sgstamt, cgstamt, igstamt, lstamt) FROM tslsh2 WHERE uid = %1").arg(uid)),
              L("1 1600.00 40.01 40.01 0.00 80.02"));
    // The postings of a bill must balance to zero. The count guards against a pass with no rows,
    // where SUM is NULL.
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS(' ', COUNT(*) > 1, SUM(amt)) FROM zlgr WHERE uid = %1").arg(uid)), L("1 0.00"));
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_FALSE(rs(L("stc")));
}

TEST_F(Challan2InvTest, ProformaGoesToTheProformaTablesUnposted)
{
    tick("102");
    int exeQry = 1;
    const Challan2InvResult r = smChallan2Inv(input("4", "SHI"), exeQry);
    ASSERT_TRUE(r.ok) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS(' ', TRIM(bn), psno, id_mbook, (SELECT COUNT(*) FROM tshil WHERE uid = %1), "
                                  "(SELECT COUNT(*) FROM tshild WHERE uid = %1), (SELECT COUNT(*) FROM tshih2 WHERE uid = %1)) FROM tshih "
                                  "WHERE uid = %1").arg(QString::number(r.uid))),
              L("4 13 5 1 1 1"));
    // Challan 101 was not ticked and keeps an empty bntype; only 102 is marked, with the
    // proforma's type.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', uid, bntype) ORDER BY uid) FROM topenh"), L("101:,102:SHI"));
    EXPECT_EQ(text("SELECT CONCAT_WS(' ', (SELECT COUNT(*) FROM zlgr), (SELECT COUNT(*) FROM tslsh))"), L("0 0"));
}

TEST_F(Challan2InvTest, RefusalsAndFailuresLeaveEverythingAsItWas)
{
    // The last bill of the book: number 9 of 5 May.
    ok("INSERT INTO tslsh (uid, id_mbook, id_mbrnch, bn, `date`, id_mas) VALUES (1, 1, 1, '         9', '20260525', 1)");
    // Each case runs its "meanwhile" statement after the ticking, as if another desktop acted
    // while the screen was open; DO 0 changes nothing. Number 10 sorts before 9 as text, so those
    // cases pass the back date check although 20 May is earlier than the date of bill 9, and reach
    // the failure they are meant for.
    const struct {
        const char* what;
        const char* meanwhile;
        const char* number;
        const char* shown;
        const char* title;
    } cases[] = {
        {"detail refused", "CREATE TRIGGER chl2inv_refuse_detail BEFORE INSERT ON tslsld FOR EACH ROW "
                           "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'", "10", "Cant Save data, Some Error Occured", "ZAV::Error"},
        {"number taken", "INSERT INTO tslsh (uid, id_mbook, id_mbrnch, bn, `date`, id_mas) VALUES (2, 1, 1, '        10', '20260501', 1)",
         "10", "Duplicate Bill No.", "ZAV:Error"},
        // As text 95 sorts after 9, and 20 May is before 25 May.
        {"back date", "DO 0", "95", "Bill No not acceptable in back date entry", "ZAV:Error"},
        {"challan billed", "UPDATE topenh SET uid_buid = 999 WHERE uid = 102", "10", "Cant Save data, Some Error Occured", "ZAV::Error"},
        // The posting's own message comes first; the bill goes with its posting.
        {"posting refused", "CREATE TRIGGER chl2inv_refuse_detail BEFORE INSERT ON zlgr FOR EACH ROW "
                            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'", "10", "Cant Save data, Some Error Occured", "ZAV::Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tick("101,102");
        ok(L(c.meanwhile));
        // Taken after the "meanwhile" statement, so its own changes are not mistaken for something
        // the conversion left behind.
        const QString before = everything();
        responder.clear();
        int exeQry = 1;
        const Challan2InvResult r = smChallan2Inv(input(c.number), exeQry);
        EXPECT_FALSE(r.ok);
        EXPECT_LT(exeQry, 0);
        // last() needs a non-empty list, so the test stops here if no message was shown.
        ASSERT_FALSE(responder.shown().isEmpty());
        EXPECT_EQ(responder.shown().last().text, L(c.shown));
        EXPECT_EQ(responder.shown().last().title, L(c.title));
        EXPECT_EQ(everything(), before);
        // The failed transaction must also be closed: with autocommit left off, later statements
        // on this connection would stay uncommitted.
        EXPECT_EQ(text("SELECT @@autocommit"), L("1"));
        // Both trigger cases use the same name, so one drop serves them. These three statements
        // undo whatever any case did, and the next tick() again finds both challans open.
        ok("DROP TRIGGER IF EXISTS chl2inv_refuse_detail");
        ok("DELETE FROM tslsh WHERE uid = 2");
        ok("UPDATE topenh SET uid_buid = 0");
    }
    // Accepted on the screen, the back-dated number is written.
    tick("101");
    Challan2Inv in = input("95");
    in.backDateAccepted = true;
    int exeQry = 1;
    EXPECT_TRUE(smChallan2Inv(in, exeQry).ok);
    // Nothing of the party ticked: nothing written, nothing shown.
    responder.clear();
    // No challan has uid 0, so the set has rows but no tick. The caller learns of it only through
    // ok and the negative exeQry.
    tick("0");
    exeQry = 1;
    EXPECT_FALSE(smChallan2Inv(input("96"), exeQry).ok);
    EXPECT_LT(exeQry, 0);
    EXPECT_TRUE(responder.shown().isEmpty());
}

TEST_F(Challan2InvTest, WideAmountsAreStoredExactlyAndLongNumberListsCut)
{
    // Thirty challans of ten-character numbers, one untaxed line each; the first of 1,23,45,678.90.
    ok("DELETE FROM topenh");
    ok("DELETE FROM topenl");
    ok("DELETE FROM topnld");
    // The series below needs about thirty rounds of recursion; a lower limit would end it short.
    ok("SET SESSION max_recursive_iterations = 1000");
    ok("INSERT INTO topenh (uid, id_mbook, id_mbrnch, psno, `date`, id_mas) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
       "FROM s WHERE n < 30) SELECT n, 1, 1, LPAD(n, 10, '0'), '20260505', 1 FROM s");
    ok("INSERT INTO topenl (euid, uid, id_mbook, id_mas, id_mprd, id_mstcat, pcs, meter, price, amt, `date`) WITH RECURSIVE s(n) AS "
       "(SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 30) SELECT n, n, 1, 1, 7, 2, 1, 1, 1, IF(n = 1, 12345678.90, 1), '20260505' FROM s");
    // A subquery instead of a list ticks all thirty.
    tick("SELECT uid FROM topenh");
    Challan2Inv in = input();
    in.fret = Decimal();
    int exeQry = 1;
    const Challan2InvResult r = smChallan2Inv(in, exeQry);
    ASSERT_TRUE(r.ok) << qPrintable(responder.texts().join(u'\n'));
    const QString uid = QString::number(r.uid);
    // 12345678.90 plus 29 lines of 1 gives 12345707.90, so the taxable total comes from the lines
    // and not from the 1500 passed in. The lines have no detail rows here, and the conversion must
    // still succeed.
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS(' ', tsale, lstamt) FROM tslsh2 WHERE uid = %1").arg(uid)), L("12345707.90 0.00"));
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', uid_buid, amt)) FROM tslsl WHERE uid = %1 AND amt > 1").arg(uid)), L("1:12345678.90"));
    const QString psno = text(QStringLiteral("SELECT psno FROM tslsh WHERE uid = %1").arg(uid));
    // Thirty numbers of ten characters with 29 commas make 329 characters; the list is cut to 254
    // instead of failing the insert.
    EXPECT_EQ(psno.size(), 254);
    EXPECT_TRUE(psno.startsWith(L("0000000001,0000000002,")));
}

TEST_F(Challan2InvTest, TwoDesktopsBillingOneChallanMakeOneBill)
{
    // A separate process has its own connection, which the race needs. Its error output is
    // forwarded to the test's own, so a failure there can be read.
    const auto start = [](const char* number) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(CHALLAN_BILLER), {zavtest::dsnPath(), ctx().compdatabase, L("101"), L(number)});
        return p;
    };
    std::vector<std::unique_ptr<QProcess>> two;
    // Both are started before either is waited for, so that they overlap. The numbers differ, so a
    // duplicate bill number can't be what stops the second one.
    two.push_back(start("50"));
    two.push_back(start("60"));
    int codes = 0;
    for (auto& p : two) {
        ASSERT_TRUE(p->waitForFinished(60000));
        // The exit codes become decimal digits: 0 then 1 gives 1, 1 then 0 gives 10. Two successes
        // give 0 and two refusals 11, and both fail the check below.
        codes = codes * 10 + p->exitCode();
    }
    EXPECT_TRUE(codes == 1 || codes == 10) << codes;
    // The loser must leave nothing: one bill, one line, the challan naming that bill, and postings
    // of a single uid.
    EXPECT_EQ(text("SELECT CONCAT_WS(' ', (SELECT COUNT(*) FROM tslsh), (SELECT COUNT(*) FROM tslsl), "
                   "(SELECT uid_buid = (SELECT uid FROM tslsh) FROM topenh WHERE uid = 101), "
                   "(SELECT COUNT(DISTINCT uid) FROM zlgr))"),
              L("1 1 1 1"));
}
