// The style-1 due statement with the party detail reads the same after a re-posting of the
// year: a bill saved and posted by the bill totals, settled in part by a journal and a bank
// receipt saved by their own saves, every kind that writes them posted again.
#include "billtotalsrun.h"
#include "cashbillwise.h"
#include "cashvoucher.h"
#include "catalogue.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "journal.h"
#include "registry.h"
#include "reportcells.h"
#include "repost.h"
#include "resultset.h"
#include "rptsalesagtwise.h"
#include "testdb.h"
#include "voucherfamily.h"
#include <QApplication>
#include <QCheckBox>

namespace {

// The test compares one due statement before and after re-posting. Three helpers build the history
// of bill 101 through the program's own saves: the bill, a journal against it and a bank receipt.
// They must run in that order, because the receipt is entered against the balance the journal
// leaves. statement() opens a fresh report and returns its rows, while billRows() reads the stored
// bill-wise rows directly, so a difference can be traced to the posting or to the report.
QString S(const char* s) { return QString::fromUtf8(s); }

// These ids must match the rows SetUp inserts into mas. The bank account's 101 has nothing to do
// with the bill, whose number is also 101.
enum : qint64 { PARTY = 10, EXPENSE = 20, SALES = 50, BANKAC = 101 };
enum : qint64 { SALESBOOK = 1, JOURNALBOOK = 3, BANKBOOK = 4 };

class RepostedStatement : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mbook", "magt", "mas", "msch", "mstcat", "tslsh", "tslsh2", "tslsl", "tslshcalc", "twslh", "tpurh", "olgr", "zlgr",
                              "tjll", "tcbl", "zlgrdellog"})
            ok(S("DELETE FROM %1").arg(S(t)));
        // The bank book and its account point at each other: book 4 names account 101 here, and
        // account 101 names book 4 in the mas row below.
        ok(S("INSERT INTO mbook (id, name, type, book, notpost, bktype, retbus, id_mas, booklock) VALUES "
             "(1, 'SALES', 'S', 'SLI', 0, 0, 0, 0, ''), (3, 'JOURNAL', 'J', 'JRN', 0, 0, 0, 0, ''), (4, 'HDFC BANK', 'B', 'BNK', 0, 0, 0, 101, '')"));
        ok(S("INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1)"));
        ok(S("INSERT INTO magt (id, name, city, comm) VALUES (1, 'ALPHA AGENT', 'SURAT', 1.5)"));
        ok(S("INSERT INTO mas (id, name, city, id_magt, id_msch, outvw, id_mbook) VALUES (10, 'ANAND', 'SURAT', 1, 1, 1, 0), "
             "(20, 'RATE DIFFERENCE', '', 0, 0, 0, 0), (50, 'SALES A/C', '', 0, 0, 0, 0), (101, 'HDFC BANK', '', 0, 0, 0, 4)"));
        ok(S("INSERT INTO mstcat (id, name, ftype, strate, pursal, id_mass) VALUES (1, 'FREE', 'F', 0, 'S', 50)"));
        // Every optional rule listed here is switched off, so that the amounts stored are the
        // plain 10,000, 3,000 and 2,000 the test expects.
        for (const char* name : {"FIFO", "OSDATEEFF", "OSMULTIACS", "ISBKDTDISC", "DISREMPOST", "BRELIKEXP", "CBKNEGLOCK", "DVNCONTYN", "DISCINCBJ",
                                 "PAYDIS_CBJ", "GSTAPPLY", "TCSONSALE", "DISCAFTSSTLESS", "DISCNETPRICE"})
            setSetting(QLatin1String(name), SettingValue::yesNo(false));
        for (const char* name : {"cddisc", "cddiscr", "cdintr", "cdintrp", "cdBcomm"}) setSetting(QLatin1String(name), SettingValue::account(0));
        setSetting(S("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
        setSetting(S("OLDDPATH"), SettingValue::text(QString()));
        ctx().busstype = 1;
        ctx().cmpsoftmode = 1;
        ctx().branchcode = S("1");
        ctx().authusercode = S("U1");
        // The vouchers of May and June and both re-posting dates fall within this year.
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
    }
    void TearDown() override
    {
        // The context is shared beyond this test, so the business type is set back to 0.
        ctx().busstype = 0;
        unUSE(kSet);
        unUSE(kBack);
        DbTest::TearDown();
    }
    // Bill 101 of 10,000.00 saved by the bill totals, which post its own bill-wise row.
    void saveBill()
    {
        ok(S("INSERT INTO tslsh SET uid=1, id_mbook=1, id_mbrnch=1, bn='101', `date`='20240510', id_mas=10, id_magt=1"));
        // The line's amount agrees with its parts, 100 pieces at a price of 100.
        ok(S("INSERT INTO tslsl (uid, amt, price, pcs, id_mstcat, baleno, `date`, id_magt) VALUES (1, 10000, 100, 100, 1, '1', '20240510', 1)"));
        SalesBook book;
        book.id = SALESBOOK;
        BillRun r;
        r.family = voucherFamily(S("SLI"), book, 1, false, FamilyScreen::List);
        r.uid = 1;
        r.stored = false;
        ASSERT_TRUE(runBillTotals(r).ok) << qPrintable(responder.texts().join(u'|'));
    }
    // A journal of 3,000.00 crediting the party against the bill.
    void saveJournal3000()
    {
        // The journal's save is given no cursor names, so the lines and bill rows have to be put
        // under exactly these two.
        const QString lines = S("CrsrJrnlList"), bills = S("CrsrOlgr");
        ASSERT_TRUE(creatCursor(lines, S("tjll")));
        ASSERT_TRUE(creatCursor(bills, S("olgr")));
        // Temporary ids tie the rows together until the save: the bill row below carries the party
        // line's id as its uid, which marks the line it belongs to.
        const qint64 partyLine = journal::kFirstTempId, otherLine = journal::kFirstTempId + 1;
        // The two lines cancel out, 3,000 to the party and -3,000 to the expense account. A credit
        // is positive here, so the party's amount has the opposite sign to the bill's -10,000.
        for (const auto& [id, account, amt] : {std::tuple{partyLine, qint64(PARTY), 3000}, std::tuple{otherLine, qint64(EXPENSE), -3000}})
            rs(lines)->append({{S("euid"), id}, {S("id_mas"), account}, {S("amt"), QVariant::fromValue(Decimal(amt))},
                               {S("disc"), QVariant::fromValue(Decimal())}, {S("intrs"), QVariant::fromValue(Decimal())},
                               {S("tds"), QVariant::fromValue(Decimal())}, {S("desa"), S("RATE DIFFERENCE")}, {S("id_mbrnch"), 1}});
        // The bill is named by its number together with its own date of 10 May; the date field
        // holds the journal's date of 1 June.
        rs(bills)->append({{S("uid"), partyLine}, {S("id_mas"), qint64(PARTY)}, {S("bn"), S("101")}, {S("bndt"), S("20240510")},
                           {S("date"), S("20240601")}, {S("amt"), QVariant::fromValue(Decimal(3000))}, {S("id_mbrnch"), 1}});
        JournalSave s;
        s.book = JOURNALBOOK;
        s.date = QDate(2024, 6, 1);
        s.dvn = 1;
        const JournalSaved saved = saveJournal(s);
        ASSERT_EQ(saved.result, JournalSaved::Saved) << qPrintable(responder.texts().join(u'|'));
        unUSE(lines);
        unUSE(bills);
    }
    // A bank receipt of 2,000.00 adjusted against the bill in the bill-by-bill window.
    void saveReceipt2000()
    {
        // Cursors left from an earlier use are closed before new ones are made under the same
        // names.
        unUSE(kSet);
        unUSE(kBack);
        ASSERT_TRUE(creatCursor(kSet, S("olgr")));
        ASSERT_TRUE(emptyBackTable(kBack));
        // The open amount of -7,000 is the bill's -10,000 less the 3,000 of the journal. Receiving
        // 2,000 against it leaves 5,000 due, the figure the statement must show.
        rs(kSet)->append({{S("bn"), S("101")}, {S("bndt"), S("20240510")}, {S("date"), S("20240510")}, {S("amt"), -7000}, {S("recamt"), 2000},
                          {S("disc"), 0}, {S("intr"), 0}, {S("tds"), 0}, {S("bcomm"), 0}, {S("isnewadj"), 0}});
        CashBook bank;
        ASSERT_TRUE(readCashBook(BANKBOOK, bank));
        CashVoucher v;
        v.receipt = true;
        v.date = QDate(2024, 6, 15);
        v.account = PARTY;
        // Amount and adjusted amount are equal, so the whole receipt goes to the bill and nothing
        // is left on account.
        v.amt = v.adjusted = Decimal(2000);
        v.branch = 1;
        v.des[0] = S("CHQ RECD");
        v.billWise = true;
        v.idf1 = kSet;
        v.didf = kBack;
        ASSERT_TRUE(saveCashVoucher(bank, v).ok) << qPrintable(responder.texts().join(u'|'));
    }
    // A function that returns a value cannot use the ASSERT macros, so the checks here are EXPECT
    // ones and the rows are returned even when one fails.
    QVector<QStringList> statement()
    {
        rptsalesagtwise s;
        s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
        s.show();
        QApplication::processEvents();
        s.agentList()->setSeleval(1);
        s.agentList()->multiseleevt(false);
        s.setReportType(4);
        s.setStatementStyle(1);
        EXPECT_TRUE(s.tick(S("partdtl"))->isChecked());
        responder.clear();
        // Messages and workbooks of an earlier run are cleared, so what is read back belongs to
        // this one.
        folder.clear();
        EXPECT_TRUE(s.generate()) << responder.texts().join(u'|').toStdString();
        return shownRows(s, S("PARTY NAME"));
    }
    // The rows of bill 101 as the statements read them: book and amount, in stored order.
    QString billRows()
    {
        // The rows are sorted by their stored key and not by when they were written, so the text
        // changes if a re-posting gives a row a different key.
        return db()->scalar(S("SELECT GROUP_CONCAT(CONCAT_WS(':', id_mbook, amt) ORDER BY idxkey, euid) FROM olgr WHERE id_mas=10 AND TRIM(bn)='101'"))
            .toString();
    }
    const QString kSet = S("TMPcbw"), kBack = S("DIScbw");
    zavtest::ReportFolder folder;
};

} // namespace

TEST_F(RepostedStatement, ReadsTheSameAfterTheYearIsPostedAgain)
{
    ASSERT_TRUE(folder.ready());
    saveBill();
    saveJournal3000();
    saveReceipt2000();
    // The bill's own row first, then what settles it, in the order they were saved.
    const QString stored = S("1:-10000.00,3:3000.00,4:2000.00");
    // This also stops the test when one of the three saves failed, since an ASSERT inside a helper
    // leaves only that helper. The amounts add up to -5,000, the balance due.
    ASSERT_EQ(billRows(), stored);
    const QVector<QStringList> before = statement();
    // The bill with 5,000.00 received and 5,000.00 due; the party has no other open entry.
    bool billShown = false;
    for (const QStringList& r : before) {
        // The third column holds the bill number; value() gives an empty string for a row with
        // fewer cells, where plain indexing would be out of range.
        if (r.value(2) == S("101")) {
            billShown = true;
            EXPECT_TRUE(r.contains(S("10000.00")) && r.contains(S("5000.00"))) << r.join(u'|').toStdString();
        }
        EXPECT_NE(r.value(2), S("101.")) << "the bill listed as an other entry:\n" << rowsText(before);
    }
    EXPECT_TRUE(billShown) << rowsText(before);

    // The order is the reverse of the saving: receipt first, bill last. If the place of a row
    // depended on when it was posted, the bill would now come after its settlements and the
    // comparison with the stored text would fail.
    for (RepostKind kind : {RepostKind::CashBank, RepostKind::Journal, RepostKind::Sales}) {
        RepostOptions o;
        o.from8 = S("20240401");
        o.upto8 = S("20250331");
        o.fresh = true;     // the sales too, not only those whose ledger is incomplete
        const RepostResult r = runRepostKind(repostKind(kind), o);
        EXPECT_EQ(r.failed, 0) << int(kind);
        // The year holds one voucher of each kind, so each run posts exactly one.
        EXPECT_EQ(r.posted, 1) << int(kind);
    }
    EXPECT_EQ(billRows(), stored);
    const QVector<QStringList> after = statement();
    EXPECT_EQ(after, before) << "before:\n" << rowsText(before) << "\nafter:\n" << rowsText(after);
    // statement() clears the responder before it generates, so this speaks for the second
    // statement.
    EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join(u'|').toStdString();
}
