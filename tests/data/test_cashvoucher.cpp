// The save of cash and bank vouchers on the real server: the checks, the book and ledger rows
// of each kind, an edit that keeps its identity, a refused edit and its retry, the numbers
// proposed and taken, and savers of several desktops at once.
#include "cashbook.h"
#include "cashvoucher.h"
#include "gsttools.h"
#include "registry.h"
#include "resultset.h"
#include "testdb.h"
#include <QFile>
#include <QProcess>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Account ids fixed by the INSERT into mas in SetUp. The expected ledger rows name them as plain
// numbers, so "21:-50.00" is 50 debited to DISCR.
enum : qint64 {
    PARTY = 1, SUPPLIER = 2, SGST = 14, CGST = 15, IGST = 16, DISC = 20, DISCR = 21, INTR = 22, INTRP = 23,
    SCHEME = 24, COMM = 25, TDSAC = 26, BANKAC = 101, CASHAC = 102, BANK2AC = 103
};
// Book ids are a series of their own: in "1:1:1000.00:C" the first 1 is the bank book and the
// second the party.
enum : qint64 { BANK = 1, CASH = 2, BANK2 = 3 };

QString Q(const char* s) { return QString::fromLatin1(s); }

} // namespace

// Fixture for the plain voucher save. SetUp builds accounts, books and settings, receipt() gives a
// minimal valid voucher that each test changes, and ledger(), rows() and text() read back what
// saveCashVoucher() wrote.
class CashVoucherTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "mbook", "mstcat", "tcbl", "zlgr", "olgr", "zlgrdellog", "tmas", "tchqbk", "tbslip", "tdrnh", "tjll"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("DROP TRIGGER IF EXISTS zlgr_refuse");
        ok("INSERT INTO mas (id, name, id_mbook, bank) VALUES (1,'ANAND TEXTILES',0,''),(2,'BHARAT SUPPLY',0,''),(14,'SGST AC',0,''),"
           "(15,'CGST AC',0,''),(16,'IGST AC',0,''),(20,'DISCOUNT',0,''),(21,'DISCOUNT RECD',0,''),(22,'INTEREST',0,''),"
           "(23,'INTEREST PAID',0,''),(24,'SCHEME',0,''),(25,'BANK COMMISSION',0,''),(26,'TDS 194C',0,''),"
           "(101,'HDFC BANK',1,''),(102,'CASH',2,''),(103,'SBI BANK',3,'')");
        ok("INSERT INTO mbook (id, name, type, id_mas, booklock, gstin) VALUES (1,'HDFC BANK','B',101,'',''),"
           "(2,'CASH BOOK','C',102,'',''),(3,'SBI BANK','B',103,'','')");
        ok("INSERT INTO mstcat (id, name, strate, id_massgst, id_mascgst, id_masigst) VALUES (1,'GST 18',18,14,15,16)");
        // Receipts and payments use different accounts for discount and interest, so a posting on
        // the wrong side shows up by its id.
        const std::pair<const char*, qint64> accounts[] = {{"cddisc", DISC}, {"cddiscr", DISCR}, {"cdintr", INTR}, {"cdintrp", INTRP},
                                                          {"cdBcomm", SCHEME}, {"cdcomm", COMM}, {"cshsls", 0}, {"cshpur", 0}};
        for (const auto& [n, id] : accounts) setSetting(QLatin1String(n), SettingValue::account(id));
        // Switched off here so that a test turns on just the rule it examines.
        for (const char* n : {"FIFO", "OSDATEEFF", "DISCINCBJ", "PAYDIS_CBJ", "OSMULTIACS", "CBKNEGLOCK", "DVNCONTYN"})
            setSetting(QLatin1String(n), SettingValue::yesNo(false));
        setSetting(Q("cgstin"), SettingValue::text(Q("24AAACA1234A1Z5")));
        ctx().busstype = 1;
        ctx().cmpsoftmode = 1;
        ctx().branchcode = Q("1");
        ctx().authusercode = Q("U1");
        // A wide year, because the cash limit cases use dates of 2017 and a voucher outside the
        // year would be refused first. The test of the year limits narrows it.
        ctx().dtbegfyr = QDate(2016, 4, 1);
        ctx().dtendfyr = QDate(2030, 3, 31);
        // The books are read once, after their rows exist. A test that changes a book row
        // afterwards has to read it again.
        ASSERT_TRUE(readCashBook(BANK, bank));
        ASSERT_TRUE(readCashBook(CASH, cash));
    }
    void TearDown() override
    {
        // Runs after a failed ASSERT as well, so a refusing trigger does not reach the tests that
        // follow.
        ok("DROP TRIGGER IF EXISTS zlgr_refuse");
        DbTest::TearDown();
    }
    // A voucher that passes the checks as it stands, for a receipt in either book. The fill
    // functions of the case tables change just what their case is about.
    CashVoucher receipt(const Decimal& amt, qint64 account = PARTY, const QDate& d = QDate(2024, 5, 10))
    {
        CashVoucher v;
        v.receipt = true;
        v.date = d;
        v.account = account;
        v.amt = amt;
        v.branch = 1;
        v.des[0] = Q("CHQ RECD");
        return v;
    }
    // Only the first column is returned, so queries join their columns into one text. The cursor
    // is closed again, which lets the next call use the same name.
    QStringList rows(const QString& sql)
    {
        QStringList out;
        if (db()->query(sql, Q("t_rows")) < 0) return {QStringLiteral("query failed")};
        ResultSet* r = rs(Q("t_rows"));
        for (int i = 1; r && i <= r->rowCount(); ++i) out << r->valueAt(i, r->columnNames().value(0)).toString();
        unUSE(Q("t_rows"));
        return out;
    }
    // Ordered by euid, so the expected lists also fix the order in which the rows are posted.
    QStringList ledger(qint64 uid)
    {
        return rows(QStringLiteral("SELECT CONCAT_WS(':', id_mas, amt) FROM zlgr WHERE uid=%1 ORDER BY euid").arg(uid));
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    QString text(const char* sql) { return text(Q(sql)); }
    CashBook bank, cash;
};

TEST_F(CashVoucherTest, LedgerRowsOfEachKindBalanceAgainstTheBook)
{
    struct Case {
        const char* name;
        bool bankBook;
        std::function<void(CashVoucher&)> fill;
        QStringList zlgr;
        const char* tcbl;   // id_mbook:id_mas:amt:cd of the book rows
    };
    // Each list adds up to the signed amount of the book row. For the payment with IGST and
    // commission the party gets what is left: 1000 - 18 - 5 = 977, and -977 - 18 - 5 = -1000. An
    // allowance comes as a pair that cancels out, such as 1:50 and 21:-50.
    const Case cases[] = {
        {"bank receipt with allowances", true,
         [](CashVoucher& v) { v.disc = Decimal(50); v.intr = Decimal(20); v.tds = Decimal(10); v.tdsac = TDSAC; },
         {Q("1:1000.00"), Q("1:50.00"), Q("21:-50.00"), Q("1:-20.00"), Q("22:20.00"), Q("1:10.00"), Q("26:-10.00")}, "1:1:1000.00:C"},
        {"bank payment with GST halves", true,
         [](CashVoucher& v) {
             v.receipt = false; v.amt = Decimal(1180); v.gst = Decimal(180); v.sgst = Decimal(90); v.cgst = Decimal(90);
             v.gstType = 1; v.hsncode = Q("9971"); v.gstin = CheckErrorPoint(Q("24AAACA1234A1Z"));
         },
         {Q("1:-1000.00"), Q("14:-90.00"), Q("15:-90.00")}, "1:1:-1180.00:D"},
        {"payment with IGST and commission", true,
         [](CashVoucher& v) { v.receipt = false; v.gst = Decimal(18); v.igst = Decimal(18); v.gstType = 1; v.hsncode = Q("9971"); v.commi = Decimal(5); },
         {Q("1:-977.00"), Q("16:-18.00"), Q("25:-5.00")}, "1:1:-1000.00:D"},
        {"GST on interest in a receipt", true,
         [](CashVoucher& v) { v.intr = Decimal(100); v.gst = Decimal(18); v.sgst = Decimal(9); v.cgst = Decimal(9); v.gstType = 1;
                              v.hsncode = Q("9971"); v.gstInAmt = 2; },
         {Q("1:1000.00"), Q("1:-18.00"), Q("14:9.00"), Q("15:9.00"), Q("1:-100.00"), Q("22:100.00")}, "1:1:1000.00:C"},
        {"scheme moves the discount narration", true,
         [](CashVoucher& v) { v.scheme = Decimal(30); v.disc = Decimal(10); },
         {Q("1:1000.00"), Q("1:30.00"), Q("24:-30.00"), Q("1:10.00"), Q("21:-10.00")}, "1:1:1000.00:C"},
        {"contra cash receipt from a bank", false, [](CashVoucher& v) { v.account = BANKAC; v.contra = true; }, {},
         "1:102:-1000.00:D 2:101:1000.00:C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ok("DELETE FROM tcbl");
        ok("DELETE FROM zlgr");
        CashVoucher v = receipt(Decimal(1000));
        c.fill(v);
        const CashSaveResult r = saveCashVoucher(c.bankBook ? bank : cash, v);
        ASSERT_TRUE(r.ok) << qPrintable(responder.texts().join(u'|'));
        EXPECT_EQ(ledger(r.uid), c.zlgr);
        EXPECT_EQ(rows(Q("SELECT CONCAT_WS(':', id_mbook, id_mas, amt, cd) FROM tcbl ORDER BY id_mbook")).join(u' '), QLatin1String(c.tcbl));
        // Just the leading row of a voucher has lgrok 1 and a uid equal to its uid_parent; the
        // second row of a contra points to it through uid_parent.
        EXPECT_EQ(text("SELECT COUNT(*) FROM tcbl WHERE lgrok=1 AND uid=uid_parent"), Q("1"));
        EXPECT_EQ(text("SELECT COUNT(DISTINCT uid_parent) FROM tcbl"), Q("1"));
        if (!c.zlgr.isEmpty()) {
            // Both sides are read as text from decimal columns, so the comparison is exact to the
            // last digit.
            EXPECT_EQ(text(QStringLiteral("SELECT CAST(SUM(amt) AS CHAR) FROM zlgr WHERE uid=%1").arg(r.uid)),
                      text(QStringLiteral("SELECT CAST(amt AS CHAR) FROM tcbl WHERE uid=%1").arg(r.uid)));
        }
    }
    // The stored "GST Excluded" is kept.
    ok("DELETE FROM tcbl");
    CashVoucher v = receipt(Decimal(1000));
    v.gstInAmt = 2;
    ASSERT_TRUE(saveCashVoucher(bank, v).ok);
    EXPECT_EQ(text("SELECT CAST(gstinamt AS CHAR) FROM tcbl"), Q("2.00"));
}

// A new firm's Discount A/c is still unset: a payment with a discount is refused, naming the
// account as Software Setup shows it, and leaves nothing.
TEST_F(CashVoucherTest, AnUnsetDiscountAccountIsNamedAsTheSetupShowsIt)
{
    ok("DELETE FROM psetup WHERE MVAR = 'cddisc'");
    // The row goes in directly because the test needs the label under which the setup screen shows
    // the setting. The value 0 stands for an account not chosen, and readsetup() loads the row by
    // its label.
    ok("INSERT INTO psetup (MVAR, `SETUP`, `TYPE`, AVALUE) VALUES ('cddisc', 'Acc:Discount A/c', 5, 0)");
    ASSERT_TRUE(readsetup(Q("Acc:Discount A/c")));
    CashVoucher v = receipt(Decimal(1000));
    // It has to be a payment: a receipt posts its discount through cddiscr, which SetUp has
    // filled.
    v.receipt = false;
    v.disc = Decimal(25);
    responder.clear();
    EXPECT_FALSE(saveCashVoucher(bank, v).ok);
    EXPECT_EQ(responder.texts().value(0), Q("Ledger Posting : the account of \"Acc:Discount A/c\" in Software Setup is not set"));
    // The internal name of the setting must not reach the user in any of the messages.
    EXPECT_FALSE(responder.texts().join(u'|').contains(Q("cddisc")));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tcbl"), Q("0"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM zlgr"), Q("0"));
    ok("DELETE FROM psetup WHERE MVAR = 'cddisc'");
}

TEST_F(CashVoucherTest, NarrationsOfTheDiscountRowAndTheMainRowMarks)
{
    CashVoucher v = receipt(Decimal(1000));
    v.des[1] = Q("LINE 2");
    v.disc = Decimal(10);
    v.bank = Q("HDFC");
    v.vn = 517;
    const CashSaveResult r = saveCashVoucher(bank, v);
    ASSERT_TRUE(r.ok);
    // The discount row puts its own title first and moves the voucher's lines down by one. disclgr
    // holds the discount on both party rows and 0 on the discount account's row, whose text is the
    // party's name.
    EXPECT_EQ(rows(QStringLiteral("SELECT CONCAT_WS('|', desa, desb, des3, cd, entidx, disclgr, chqnar) FROM zlgr WHERE uid=%1 ORDER BY euid").arg(r.uid)),
              (QStringList{Q("CHQ RECD|LINE 2||C|0|10.00|HDFC Chq.517"), Q("DISCOUNT A/C|CHQ RECD|LINE 2|C|2|10.00|HDFC Chq.517"),
                           Q("ANAND TEXTILES|||D|2|0.00|HDFC Chq.517")}));
    // The save also notes the voucher's bank on the party's account, which SetUp left blank.
    EXPECT_EQ(text("SELECT bank FROM mas WHERE id=1"), Q("HDFC"));
}

TEST_F(CashVoucherTest, TheDiscountRowTakesTheLinesOfTheRowPostedBeforeIt)
{
    const struct {
        const char* name;
        std::function<void(CashVoucher&)> fill;
        const char* lines;   // desa|desb|des3|des4 of the party's discount row
    } cases[] = {
        {"after the party's row", [](CashVoucher&) {}, "DISCOUNT A/C|CHQ RECD|LINE 2|"},
        {"after the scheme rows", [](CashVoucher& v) { v.scheme = Decimal(30); }, "DISCOUNT A/C|ANAND TEXTILES||"},
        {"GST payment", [](CashVoucher& v) {
             v.receipt = false; v.amt = Decimal(1180); v.gst = Decimal(180); v.sgst = Decimal(90); v.cgst = Decimal(90);
             v.gstType = 1; v.hsncode = Q("9971");
         }, "DISCOUNT A/C|ANAND TEXTILES||"},
        {"GST on interest in a receipt", [](CashVoucher& v) {
             v.intr = Decimal(100); v.gst = Decimal(18); v.sgst = Decimal(9); v.cgst = Decimal(9); v.gstType = 1; v.hsncode = Q("9971");
         }, "DISCOUNT A/C|ANAND TEXTILES||"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ok("DELETE FROM tcbl");
        ok("DELETE FROM zlgr");
        CashVoucher v = receipt(Decimal(1000));
        v.des[1] = Q("LINE 2");
        v.disc = Decimal(50);
        c.fill(v);
        const CashSaveResult r = saveCashVoucher(bank, v);
        ASSERT_TRUE(r.ok) << qPrintable(responder.texts().join(u'|'));
        // The party has several rows under this uid; the title picks the discount row. A list with
        // one entry also fails if that row is missing or doubled.
        EXPECT_EQ(rows(QStringLiteral("SELECT CONCAT_WS('|', desa, desb, des3, des4) FROM zlgr WHERE uid=%1 AND id_mas=1 AND desa='DISCOUNT A/C'")
                           .arg(r.uid)),
                  QStringList{Q(c.lines)});
    }
}

TEST_F(CashVoucherTest, ChecksRefuseOrAlertInOrder)
{
    struct Case {
        const char* name;
        std::function<void(CashVoucher&)> fill;
        bool saved;
        QStringList shown;
    };
    // The limit depends on the voucher date: 20000 up to 31 March 2017 and 10000 from 1 April. So
    // 15000 passes on the first day and alerts on the next. An alert does not stop the save, an
    // error does.
    const Case cases[] = {
        {"15000 on 31/03/2017", [](CashVoucher& v) { v.amt = Decimal(15000); v.date = QDate(2017, 3, 31); }, true, {}},
        {"15000 on 01/04/2017", [](CashVoucher& v) { v.amt = Decimal(15000); v.date = QDate(2017, 4, 1); }, true,
         {Q("ZAV:Alert: Entry Excceding Cash limit of 10000")}},
        // One alert, of the limit that applies on the date.
        {"20000 later", [](CashVoucher& v) { v.amt = Decimal(20000); }, true, {Q("ZAV:Alert: Entry Excceding Cash limit of 10000")}},
        {"25000 on 31/03/2017", [](CashVoucher& v) { v.amt = Decimal(25000); v.date = QDate(2017, 3, 31); }, true,
         {Q("ZAV:Alert: Entry Excceding Cash limit of 20000")}},
        {"20000 as a contra", [](CashVoucher& v) { v.amt = Decimal(20000); v.account = BANKAC; v.contra = true; }, true, {}},
        {"zero", [](CashVoucher& v) { v.amt = Decimal(); }, false, {Q("ZAV:Error: Zero amount not acceptable")}},
        {"no account", [](CashVoucher& v) { v.account = 0; }, false, {Q("ZAV::Error: Error in A/c Name, Please Check")}},
        {"blank HSN", [](CashVoucher& v) { v.gst = Decimal(18); v.sgst = v.cgst = Decimal(9); }, false, {Q("ZAV:Error: Blank HSN Code not allowed")}},
        {"bill-wise not adjusted", [](CashVoucher& v) { v.billWise = true; v.adjusted = Decimal(5); }, false,
         {Q("ZAV:Error: Please Adjust Bill To Bill First")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ok("DELETE FROM tcbl");
        responder.clear();
        CashVoucher v = receipt(Decimal(1000));
        c.fill(v);
        EXPECT_EQ(saveCashVoucher(cash, v).ok, c.saved);
        // Title and text are compared together, in the order shown. An extra message fails the
        // case as much as a missing one.
        QStringList shown;
        for (const msg::Shown& s : responder.shown()) shown << s.title + QStringLiteral(": ") + s.text;
        EXPECT_EQ(shown, c.shown);
        // A saved contra leaves two book rows, any other saved voucher one.
        EXPECT_EQ(text("SELECT COUNT(*)+0 FROM tcbl").toInt(), c.saved ? (v.contra ? 2 : 1) : 0);
    }
}

// Every caller of the save (the entry screen, the bank slips, the imports) gets the entry
// screen's rules: a date of the working year and amounts entered positive.
TEST_F(CashVoucherTest, ADateOutsideTheYearOrNoneAndANegativeAmountAreRefused)
{
    // Narrowed to one year, so its first and last day can be tested from both sides. Both days
    // themselves are accepted.
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    const QString outside = Q("ZAV:Error: Date is out of Financial year 01/04/2024 To 31/03/2025");
    struct Case {
        const char* name;
        std::function<void(CashVoucher&)> fill;
        QString shown;   // empty: saved
    };
    const Case cases[] = {
        {"no date", [](CashVoucher& v) { v.date = QDate(); }, Q("ZAV:Error: Invalid Date")},
        {"29/02/2025", [](CashVoucher& v) { v.date = QDate(2025, 2, 29); }, Q("ZAV:Error: Invalid Date")},
        {"before the year", [](CashVoucher& v) { v.date = QDate(2024, 3, 31); }, outside},
        {"after the year", [](CashVoucher& v) { v.date = QDate(2025, 4, 1); }, outside},
        {"a receipt of -500", [](CashVoucher& v) { v.amt = Decimal(-500); }, Q("ZAV:Error: Negative amount not acceptable")},
        {"a discount of -50", [](CashVoucher& v) { v.disc = Decimal(-50); v.discac = DISC; }, Q("ZAV:Error: Negative amount not acceptable")},
        {"the year's first day", [](CashVoucher& v) { v.date = QDate(2024, 4, 1); }, {}},
        {"the year's last day", [](CashVoucher& v) { v.date = QDate(2025, 3, 31); }, {}},
    };
    // Each case runs in both books, as the rules must not depend on the kind of book.
    for (const bool bankBook : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (bankBook ? " in the bank book" : " in the cash book"));
            ok("DELETE FROM tcbl; DELETE FROM zlgr");
            responder.clear();
            CashVoucher v = receipt(Decimal(1000));
            c.fill(v);
            EXPECT_EQ(saveCashVoucher(bankBook ? bank : cash, v).ok, c.shown.isEmpty());
            QStringList shown;
            for (const msg::Shown& s : responder.shown()) shown << s.title + QStringLiteral(": ") + s.text;
            EXPECT_EQ(shown, c.shown.isEmpty() ? QStringList() : QStringList{c.shown});
            // MIN over an empty table is NULL and would turn the whole CONCAT into NULL; IFNULL
            // keeps the refused case readable as "0:".
            EXPECT_EQ(text("SELECT CONCAT(COUNT(*), ':', IFNULL(MIN(date), ''))  FROM tcbl"),
                      c.shown.isEmpty() ? Q("1:") + v.date.toString(Q("yyyyMMdd")) : Q("0:"));
            EXPECT_EQ(text("SELECT COUNT(*) FROM zlgr"), c.shown.isEmpty() ? Q("1") : Q("0"));
        }
}

TEST_F(CashVoucherTest, NegativeCashIsRefusedOnlyUnderTheLockAndCountsTheOldAmountBack)
{
    ok("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (102, 1, -500)");   // 500 in hand
    CashVoucher pay = receipt(Decimal(800));
    pay.receipt = false;
    // With the lock off the shortfall is only reported: 500 - 800 = -300, and the payment is
    // saved.
    ASSERT_TRUE(saveCashVoucher(cash, pay).ok);
    EXPECT_TRUE(responder.texts().contains(Q("Cash Book in negative -300.00")));
    // The first payment counts as cash gone. Left in place, the second one would start from -300
    // and show another figure.
    ok("DELETE FROM tcbl");
    setSetting(Q("CBKNEGLOCK"), SettingValue::yesNo(true));
    responder.clear();
    CashVoucher again = receipt(Decimal(800));
    again.receipt = false;
    EXPECT_FALSE(saveCashVoucher(cash, again).ok);
    EXPECT_EQ(responder.texts(), QStringList{Q("Cash Book in negative -300.00")});
    EXPECT_EQ(text("SELECT COUNT(*) FROM tcbl"), Q("0"));
    // An edited payment of 400 raised to 450 counts its 400 back: 500 - 400 + 400 - 450 = 50.
    CashVoucher p = receipt(Decimal(400));
    p.receipt = false;
    ASSERT_TRUE(saveCashVoucher(cash, p).ok);
    // loadedAmt tells the save what the stored row already took out of the cash. Without it the
    // old 400 would count together with the new 450.
    p.loadedAmt = Decimal(400);
    p.amt = Decimal(450);
    responder.clear();
    EXPECT_TRUE(saveCashVoucher(cash, p).ok) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(text("SELECT CAST(amt AS CHAR) FROM tcbl"), Q("-450.00"));
}

TEST_F(CashVoucherTest, LockDateAndDuplicateCheque)
{
    ok("UPDATE mbook SET booklock='20240510' WHERE id=1");
    // The copy from SetUp was read before the lock was set. The lock day itself is closed, so the
    // voucher of the 10th is refused and that of the 11th passes.
    ASSERT_TRUE(readCashBook(BANK, bank));
    CashVoucher v = receipt(Decimal(1000));
    EXPECT_FALSE(saveCashVoucher(bank, v).ok);
    EXPECT_EQ(responder.texts(), QStringList{Q("Entry date is locked , Locked Entries upto 10/05/2024")});
    v.date = QDate(2024, 5, 11);
    v.vn = 517;
    ASSERT_TRUE(saveCashVoucher(bank, v).ok);
    // The same cheque again: asked, No stops.
    responder.clear();
    CashVoucher again = receipt(Decimal(300), PARTY, QDate(2024, 5, 12));
    again.vn = 517;
    // The answer has to be queued before the save, because the question comes up while it runs.
    responder.push(msg::Answer::No);
    EXPECT_FALSE(saveCashVoucher(bank, again).ok);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown().at(0).text, Q("Cheque Already Entered By Amount of Rs. 1000.00"));
    EXPECT_EQ(responder.shown().at(0).title, Q("ZAV:Error"));
    responder.push(msg::Answer::Yes);
    // The same voucher object is used again: the refused attempt has left it fit to be saved as a
    // new one.
    EXPECT_TRUE(saveCashVoucher(bank, again).ok);
    EXPECT_EQ(text("SELECT COUNT(*) FROM tcbl"), Q("2"));
    // The check reads by a key, not the whole book, when no cheque matches.
    ASSERT_GT(db()->query(Q("EXPLAIN SELECT amt FROM tcbl WHERE id_mas=9 AND id_mbook=1 AND vn=999 ORDER BY uid LIMIT 1"), Q("plan")), 0);
    ResultSet* plan = local::find(Q("plan"));
    // Ends the test if there is no cursor, as the lines below use the pointer.
    ASSERT_NE(plan, nullptr);
    plan->go(1);
    EXPECT_EQ(plan->text(Q("key")), Q("tcbl_mas_book_vn"));
}

TEST_F(CashVoucherTest, RefusedEditLeavesTheVoucherAndTheRetryKeepsItsIdentityAndLinks)
{
    CashVoucher v = receipt(Decimal(1000));
    v.disc = Decimal(50);
    ok("INSERT INTO tchqbk (uid, id_mbook, chqno, inactive) VALUES (7, 1, 517, 0)");
    // The save writes its uid into this cheque. The links in the three other tables are put in by
    // hand below, as if other screens had made them.
    v.chqbk = 7;
    ASSERT_TRUE(saveCashVoucher(bank, v).ok);
    const qint64 uid = v.uid;
    ASSERT_GT(uid, 0);
    EXPECT_EQ(v.uidParent, uid);
    const QString u = QString::number(uid);
    ok(QStringLiteral("INSERT INTO tbslip (uid_parent, uid_tcbl) VALUES (99, %1)").arg(u));
    ok(QStringLiteral("UPDATE tcbl SET uid_bslip=99 WHERE uid=%1").arg(u));
    ok(QStringLiteral("INSERT INTO tdrnh (cbkuid) VALUES (%1)").arg(u));
    ok(QStringLiteral("INSERT INTO tjll (uid_tcbl) VALUES (%1)").arg(u));
    // The state before the edit, taken once the links are in place. The refused save has to leave
    // exactly this behind.
    const QStringList before = ledger(uid);
    const QString bookRow = text(QStringLiteral("SELECT CONCAT_WS(':', uid, uid_parent, amt, id_uadd) FROM tcbl WHERE uid=%1").arg(u));

    // The edit as the screen loads it, then refused by the server on a ledger row.
    v.uidBslip = 99;
    // These fields stand for what the screen loads with an old voucher: the former amount, and the
    // user and time of the first entry.
    v.loadedAmt = v.amt;
    v.addUser = Q("U1");
    v.addTime = Q("1700000000");
    v.amt = Decimal(1200);
    v.des[0] = Q("FAILME");
    // Hits the party's main ledger row by its text, so the save is refused after the old voucher
    // has begun to be replaced on the server.
    ok("CREATE TRIGGER zlgr_refuse BEFORE INSERT ON zlgr FOR EACH ROW "
       "IF NEW.desa = 'FAILME' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused by trigger'; END IF");
    const QString log = ctx().progFile(Q("logdata.txt"));
    // Removed first, so that text from an earlier run cannot satisfy the check of the log below.
    QFile::remove(log);
    responder.clear();
    const CashVoucher asLoaded = v;
    EXPECT_FALSE(saveCashVoucher(bank, v).ok);
    EXPECT_EQ(responder.texts(), (QStringList{Q("Error in Posting Ledger of Party"), Q("Error occured during Ledger Posting")}));
    // The object must keep the uid of the stored voucher. Otherwise the retry would add a second
    // voucher instead of editing this one.
    EXPECT_EQ(v.uid, asLoaded.uid);
    EXPECT_EQ(ledger(uid), before);
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS(':', uid, uid_parent, amt, id_uadd) FROM tcbl WHERE uid=%1").arg(u)), bookRow);
    EXPECT_EQ(text("SELECT COUNT(*) FROM tcbl"), Q("1"));
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(Q("FAILME")));

    ok("DROP TRIGGER zlgr_refuse");
    responder.clear();
    ASSERT_TRUE(saveCashVoucher(bank, v).ok) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(v.uid, uid);
    // One row with the old uid and the new amount: the edit has replaced the voucher under its own
    // number.
    EXPECT_EQ(text("SELECT CONCAT_WS(':', COUNT(*), MIN(uid), MIN(uid_parent), SUM(amt)) FROM tcbl"), QStringLiteral("1:%1:%1:1200.00").arg(u));
    EXPECT_EQ(ledger(uid), (QStringList{Q("1:1200.00"), Q("1:50.00"), Q("21:-50.00")}));
    // The first user and time come from the loaded fields; the editing user is recorded beside
    // them.
    EXPECT_EQ(text("SELECT CONCAT_WS(':', id_uadd, uaddtime, id_uedit) FROM tcbl"), Q("U1:1700000000:U1"));
    // The other tables point to the voucher by uid. A new uid or a cleared link would leave the
    // cheque, slip and journal without their voucher.
    for (const char* link : {"SELECT uid_tcbl FROM tchqbk", "SELECT uid_tcbl FROM tbslip", "SELECT cbkuid FROM tdrnh", "SELECT uid_tcbl FROM tjll"})
        EXPECT_EQ(text(link), u) << link;
    EXPECT_EQ(text("SELECT CONCAT_WS(':', id_mas, id_magt) FROM tbslip"), Q("1:0"));
    EXPECT_EQ(text("SELECT COUNT(*) > 0 FROM zlgrdellog"), Q("1"));
}

TEST_F(CashVoucherTest, NumbersProposedAndTaken)
{
    const QDate d(2024, 5, 10);
    EXPECT_EQ(proposeDvn(BANK, d, false), 1);
    EXPECT_EQ(proposeSlip(BANK, d), 1);
    // Book 3 has a higher number on the same day, which must not count for book 1, and the row of
    // the 9th has a higher number than the 10th.
    ok("INSERT INTO tcbl (id_mbook, date, dvn, bslno, amt) VALUES (1,'20240510',4,6,100),(1,'20240509',9,0,-50),(3,'20240510',30,0,5)");
    // The highest of that day in that book plus one: 4 + 1 = 5. With true the count runs on over
    // the days, so the 9 of the day before gives 10.
    EXPECT_EQ(proposeDvn(BANK, d, false), 5);
    EXPECT_EQ(proposeDvn(BANK, QDate(2024, 5, 11), false), 1);
    EXPECT_EQ(proposeDvn(BANK, QDate(2024, 5, 11), true), 10);
    // The slip number of the day is offered again, as several receipts may share a slip; the day
    // after starts the next one, 7.
    EXPECT_EQ(proposeSlip(BANK, d), 6);
    EXPECT_EQ(proposeSlip(BANK, QDate(2024, 5, 9)), 6);
    EXPECT_EQ(proposeSlip(BANK, QDate(2024, 5, 11)), 7);
    // A proposal another desktop took meanwhile becomes the next free number; a typed one stays.
    CashVoucher v = receipt(Decimal(100), PARTY, d);
    // Equal values of dvn and proposedDvn mean that the user left the proposal alone. As 4 is
    // taken, the save moves on to 5, while slip 6 is kept although a row has it already.
    v.dvn = v.proposedDvn = 4;
    v.bslno = v.proposedSlip = 6;
    ASSERT_TRUE(saveCashVoucher(bank, v).ok);
    EXPECT_EQ(v.dvn, 5);
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(dvn, ':', bslno) FROM tcbl WHERE uid=%1").arg(v.uid)), Q("5:6"));
    CashVoucher typed = receipt(Decimal(100), PARTY, d);
    typed.dvn = 4;
    // The number differs from the proposal, so it counts as typed and stays 4 even though others
    // have it.
    typed.proposedDvn = 6;
    ASSERT_TRUE(saveCashVoucher(bank, typed).ok);
    EXPECT_EQ(typed.dvn, 4);
}

TEST_F(CashVoucherTest, BalanceTextsAndGstHalves)
{
    // The sign decides between CR and DR and is not printed; zero gets no mark. The number is set
    // to the right in 12 places, so balances line up.
    EXPECT_EQ(balanceText(Decimal::fromString(u"1234.5")), Q("     1234.50 CR"));
    EXPECT_EQ(balanceText(Decimal(-20)), Q("       20.00 DR"));
    EXPECT_EQ(balanceText(Decimal()), Q("        0.00 "));
    const GstSplit s = splitGst(Decimal::fromString(u"0.01"), false);
    // An odd paisa cannot be halved: sgst takes it and cgst gets the rest, so the two still add up
    // to the tax.
    EXPECT_EQ(s.sgst.toString(2) + u' ' + s.cgst.toString(2), Q("0.01 0.00"));
    const GstSplit odd = splitGst(Decimal::fromString(u"180.05"), false);
    EXPECT_EQ(odd.sgst + odd.cgst, Decimal::fromString(u"180.05"));
    EXPECT_EQ(splitGst(Decimal(180), true).igst, Decimal(180));
    // The first two characters are compared with the 24 of the firm's own cgstin from SetUp. The
    // second number differs later on and still counts as the same state.
    EXPECT_TRUE(otherStateGstin(Q("27AAACA1234A1Z5")));
    EXPECT_FALSE(otherStateGstin(Q("24AAACB1234A1Z5")));
    ok("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (1, 1, 200), (1, 2, 999)");
    ok("INSERT INTO zlgr (id_mas, id_mbrnch, date, amt) VALUES (1,1,'20240501',1034.50),(1,1,'20240601',5)");
    // Opening 200 plus 1034.50 gives 1234.50. The 999 of branch 2 and the row of 1 June, after the
    // asked day, are left out.
    EXPECT_EQ(balanceText(accountBalance(PARTY, QDate(2024, 5, 10))), Q("     1234.50 CR"));
    // An account with neither opening nor ledger rows has a balance of zero.
    EXPECT_EQ(accountBalance(BANKAC, QDate(2024, 5, 10)), Decimal());
}

TEST_F(CashVoucherTest, NarrationStyles)
{
    // The bank's name is trimmed. Style 0 puts the reference before the cheque number, style 1
    // after it in brackets.
    EXPECT_EQ(cashNarration(bank, true, Q(" HDFC "), Q("UTR9"), 517, 0, false), Q("HDFC REF.UTR9 Chq.517 "));
    EXPECT_EQ(cashNarration(bank, true, Q("HDFC"), Q("UTR9"), 517, 1, false), Q("HDFC Chq.517  (UTR9)"));
    EXPECT_EQ(cashNarration(cash, true, {}, {}, 25, 0, false), Q("Rec.25 "));
    EXPECT_EQ(cashNarration(cash, false, {}, {}, 3, 0, true), Q("V.no 3 "));
    // Number 0 counts as no number, so no empty "V.no" appears.
    EXPECT_EQ(cashNarration(cash, false, {}, {}, 0, 0, false), QString());
}

TEST_F(CashVoucherTest, ChequeBookLookup)
{
    // One cheque in use, one cancelled and one inactive, each for account 2.
    ok("INSERT INTO tchqbk (uid, id_mbook, chqno, dateisu, amt, iscancel, id_mas, inactive) VALUES "
       "(5,1,517,'20240502',1500,0,2,0),(6,1,518,'20240503',0,1,2,0),(8,1,519,'20240503',0,0,2,1)");
    ok("UPDATE mas SET city='SURAT' WHERE id=2");
    const ChequeFound f = findCheque(BANK, 517);
    EXPECT_EQ(f.uid, 5);
    // The party's city is part of the text, which is why it is set just above.
    EXPECT_EQ(f.info, Q("Chq. Issued on:02/05/24 of 1500.00 to :BHARAT SUPPLY,SURAT"));
    const ChequeFound c = findCheque(BANK, 518);
    EXPECT_TRUE(c.cancelled);
    EXPECT_TRUE(c.info.startsWith(Q("Canceled :Chq. Issued on:")));
    // uid 0 means nothing found: an inactive cheque is treated as absent, and a number is looked
    // up in the given book alone.
    EXPECT_EQ(findCheque(BANK, 519).uid, 0);
    EXPECT_EQ(findCheque(CASH, 517).uid, 0);
}

TEST_F(CashVoucherTest, ASaveThatWaitsTooLongForTheBookFailsWhole)
{
    const int other = zavtest::openConnection(ctx().compdatabase);
    Connection* c2 = Connection::get(other);
    ASSERT_TRUE(c2);
    ASSERT_GE(c2->begin(), 0);
    // The second connection keeps the book's row locked in an open transaction, so the save has to
    // wait for it.
    ASSERT_GE(c2->exec(Q("SELECT id FROM mbook WHERE id=1 FOR UPDATE")), 0);
    // Applies to the test's own connection and cuts the wait to one second.
    ok("SET SESSION innodb_lock_wait_timeout=1");
    CashVoucher v = receipt(Decimal(100));
    v.dvn = v.proposedDvn = 1;
    EXPECT_FALSE(saveCashVoucher(bank, v).ok);
    ASSERT_EQ(responder.texts().size(), 2);
    EXPECT_TRUE(responder.texts().at(0).contains(Q("Lock wait timeout"))) << qPrintable(responder.texts().at(0));
    EXPECT_EQ(responder.texts().at(1), Q("Error occured during Ledger Posting"));
    // The voucher must not keep a uid from the failed attempt, or the next save would take it for
    // an edit.
    EXPECT_EQ(v.uid, 0);
    // Releases the row lock before the connection is closed.
    c2->rollback();
    Connection::close(other);
    // Back to 50 seconds, InnoDB's default.
    ok("SET SESSION innodb_lock_wait_timeout=50");
    EXPECT_EQ(text("SELECT COUNT(*) FROM tcbl"), Q("0"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM zlgr"), Q("0"));
}

TEST_F(CashVoucherTest, DesktopsSavingAtOnceNeverShareADailyNumber)
{
    // QProcess can be neither copied nor moved, so the vector holds pointers. Real processes are
    // used, each with a connection of its own, like separate desktops.
    std::vector<std::unique_ptr<QProcess>> savers;
    const QStringList modes = {Q("receipt"), Q("receipt"), Q("contra")};
    for (const QString& mode : modes) {
        savers.push_back(std::make_unique<QProcess>());
        // What a saver writes to its error channel appears in the output of this test.
        savers.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // All savers are started before the first is waited for, so they run at the same time. The
        // last argument is the number of vouchers for each.
        savers.back()->start(QStringLiteral(CASH_SAVER), {zavtest::dsnPath(), ctx().compdatabase, mode, Q("200")});
    }
    for (auto& p : savers) {
        // Up to five minutes for each saver.
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
    }
    // Book 1: 400 receipts and 200 contras to book 3, one day, no daily number twice.
    EXPECT_EQ(text("SELECT CONCAT(COUNT(*), ' ', COUNT(DISTINCT dvn), ' ', MAX(dvn)) FROM tcbl WHERE id_mbook=1"), Q("600 600 600"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tcbl WHERE id_mbook=3"), Q("200"));
    // The receipts whose ledger rows add up to the book amount. Contras have no ledger rows and
    // drop out of the join, so 2 x 200 = 400 remain.
    EXPECT_EQ(text("SELECT COUNT(*) FROM (SELECT t.uid FROM tcbl t JOIN zlgr z ON z.uid=t.uid AND z.id_mbook=t.id_mbook "
                   "GROUP BY t.uid, t.amt HAVING SUM(z.amt)=t.amt) x"), Q("400"));
    // Each contra has exactly two rows under one uid_parent, and their amounts cancel out.
    EXPECT_EQ(text("SELECT COUNT(*) FROM (SELECT uid_parent FROM tcbl WHERE id_mbook IN (1,3) GROUP BY uid_parent "
                   "HAVING COUNT(*)=2 AND SUM(amt)=0) x"), Q("200"));
    // One marked row for each voucher, 400 receipts and 200 contras; the second rows of the
    // contras are not marked.
    EXPECT_EQ(text("SELECT COUNT(*) FROM tcbl WHERE lgrok=1"), Q("600"));
}

// The book's balance before a day by its branch rule, with and without the earlier cash bills.
TEST_F(CashVoucherTest, BookOpeningByBranchRuleAndCashBills)
{
    for (const char* t : {"tslsh", "tpurh"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    ok("INSERT INTO mbook (id, name, type, book, id_mas, booklock, gstin) VALUES (5,'SALES','S','SLI',0,'',''),(6,'PURCHASE','P','PUR',0,'','')");
    // The cash bills count against these two accounts, which SetUp leaves at 0.
    setSetting(Q("cshsls"), SettingValue::account(1));
    setSetting(Q("cshpur"), SettingValue::account(2));
    ok("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (102,1,-1000),(102,2,-300)");
    // The two rows of 1 May lie on the asked day itself and must not enter the opening.
    ok("INSERT INTO tcbl (uid, uid_parent, id_mbook, id_mbrnch, date, id_mas, amt) VALUES (1,1,2,1,'20240410',1,200),"
       "(2,2,2,2,'20240410',1,50),(3,3,2,1,'20240501',1,-70),(4,4,2,2,'20240501',1,999)");
    // The bill of 999 with cscr 1 is there to be left out; only the 40 counts.
    ok("INSERT INTO tslsh (uid, id_mbook, date, cscr, netamt, id_mbrnch) VALUES (1,5,'20240420','2',40,1),(2,5,'20240420','1',999,1)");
    ok("INSERT INTO tpurh (uid, id_mbook, date, cscr, billamt, id_mbrnch) VALUES (1,6,'20240425','2',15,1)");
    struct Case {
        BookBranches rule;
        bool cashSales;
        const char* expected;
    };
    // Cash in hand is negative in tmas, so the -1000 there opens as 1000. With the cash bills the
    // figure is 1200 + 40 - 15 = 1225.
    const Case cases[] = {
        {BookBranches(), false, "1200.00"},           // working branch 1: 1000 + 200
        {BookBranches(), true, "1225.00"},            // and the cash sale less the cash purchase
        {BookBranches::one(2), false, "350.00"},      // branch 2: 300 + 50
        {BookBranches::all(), false, "1550.00"},      // every branch: 1300 + 250
    };
    for (const Case& c : cases)
        EXPECT_EQ(cashBookOpening(cash, QDate(2024, 5, 1), false, c.rule, c.cashSales).toString(2), Q(c.expected))
            << int(c.rule.rule) << ' ' << c.cashSales;
    // The voucher checks' cash in hand is the same balance a day later.
    EXPECT_EQ(cashInHand(cash, QDate(2024, 5, 1)).toString(2), Q("1155.00"));
}
