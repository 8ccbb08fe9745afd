// The bill to bill adjustment screens on the real server: a credit note matched against a bill
// in the bill-to-bill window (Space takes the note whole, F3 a part of the bill) and saved from
// the entry; the list shows, steps, refuses a locked voucher and deletes under its rights.
#include "acc_billadj.h"
#include "accbilldue.h"
#include "accbkslc.h"
#include "accscreens.h"
#include "accshots.h"
#include "csetup.h"
#include "dropdownlst.h"
#include "handover.h"
#include "modal.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "testdb.h"
#include "txt.h"
#include "users.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// Searches by the displayed bill number in column 0, so the tests don't depend on the order in
// which the window lists its items. Returns -1 when no row matches.
int rowOf(accbilldue* w, const char* bn)
{
    for (int i = 0; i < w->rowCount(); ++i)
        if (acctest::cell(w->listBox(), i, 0) == Q(bn)) return i;
    return -1;
}

} // namespace

// Gives the tests one party with two open items, a bill of 10,000 and a credit note of 3,000, and
// a separate book, 30, to hold the adjustments. Amounts are signed throughout: debits negative,
// credits positive.
class BillAdjScreens : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerAccScreens();
        // The appearance store of this test's own folder, closed with it.
        ASSERT_TRUE(objfilegen(store.filePath(Q("CSETUP.DBF"))));
        ctx().devmode = true;
        // Emptied first because the tests count whole tables and expect book 30 to start without
        // vouchers.
        for (const char* t : {"unames", "udata", "mas", "olgr", "zlgr", "mbook", "tbilladj", "zlgrdellog"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        const UserSave s = addUser(ctx().compcn, Q("RAMESH"), Q("pw"), false);
        ASSERT_TRUE(s.ok) << qPrintable(s.error);
        ctx().usercd = ctx().authusercode = s.code;
        // The right is stored under the code that addUser returned, so the user has to be added
        // first.
        ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, 'billadj', 1, 0)").arg(sqlq(s.code)));
        ctx().busstype = 1;
        ctx().cmpsoftmode = 1;
        ctx().branchcode = Q("1");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        ok("INSERT INTO mas (id, name, add1, city, outvw, intrate, crday) VALUES (1, 'ANAND TEXTILES', 'RING ROAD', 'SURAT', 1, 18, 30)");
        ok("INSERT INTO mbook (id, name, type, book, booklock) VALUES (30, 'ADJUSTMENTS', 'C', 'ADJ', ''), (11, 'SALES', 'S', 'SLI', ''),"
           " (12, 'CREDIT NOTES', 'S', 'SCR', '')");
        // Unadjusted, the two items net to -10,000 + 3,000 = -7,000. The test works out its later
        // balances from these rows.
        ok("INSERT INTO olgr (uid, id_mbook, id_mas, date, bn, bndt, amt, cd) VALUES "
           "(71, 11, 1, '20240410', '101', '20240410', -10000, 'D'), (72, 12, 1, '20240415', 'CN5', '20240415', 3000, 'C')");
        // The ledger holds the same two entries under the same uids. An adjustment must leave this
        // table's count and sum unchanged.
        ok("INSERT INTO zlgr (uid, id_mbook, id_mas, date, amt, cd) VALUES (71, 11, 1, '20240410', -10000, 'D'),"
           " (72, 12, 1, '20240415', 3000, 'C')");
        HandOver& h = handover();
        // The hand-over is shared between screens and tests, so it is reset before filling;
        // otherwise fields set by an earlier test would carry over.
        h = HandOver();
        h.bk21 = 30;
        h.bkname = Q("ADJUSTMENTS");
        h.menuid1 = Q("billadj");
        h.bksubtyp = Q("ADJ");
    }
    void TearDown() override
    {
        ctx().devmode = false;
        // The store's folder is a member and is removed after TearDown, when the fixture is
        // destroyed, so the file in it is closed here first.
        csetupClose();
        handover() = HandOver();
        DbTest::TearDown();
    }
    QString text(const char* sql) { return db()->scalar(Q(sql)).toString(); }
    QTemporaryDir store;
};

TEST_F(BillAdjScreens, ANoteMatchedInTheWindowIsSavedAndListed)
{
    acc_billadj list;
    list.Load();
    EXPECT_TRUE(list.vouchers().isEmpty());
    // Row count and sum in one string, taken before the voucher is saved and compared again
    // afterwards.
    const QString ledger = text("SELECT CONCAT_WS('|', COUNT(*), SUM(amt)) FROM zlgr");

    // The checks inside the two handlers run only if their windows open. These flags make the test
    // fail when one never does.
    bool entered = false, windowed = false;
    // Set up before addVoucher, because that call does not return until the entry has closed. The
    // handler for the matching window is nested in the same way ahead of adjust.
    zavtest::whenModal<acc_billadjadd>([&](acc_billadjadd* e) {
        entered = true;
        e->dateBox->setValue(QDate(2024, 5, 2));
        e->narrationBox->setValue(Q("CN5 AGAINST 101"));
        // Without a party or a match the entry refuses.
        EXPECT_FALSE(e->adjust());
        EXPECT_EQ(responder.texts().last(), Q("Select the party"));
        e->choose(1);
        EXPECT_FALSE(e->save());
        EXPECT_EQ(responder.texts().last(), kBillAdjNothing);
        zavtest::whenModal<accbilldue>([&](accbilldue* w) {
            windowed = true;
            EXPECT_EQ(w->toAdjust(), Decimal());
            // The note whole by Space, then 3,000 of the bill by F3.
            ASSERT_TRUE(w->chooseRow(rowOf(w, "CN5")));
            QTest::keyClick(w->listBox()->list1(), Qt::Key_Space);
            // Settling the note's credit of 3,000 takes a debit of 3,000, hence the minus sign.
            EXPECT_EQ(w->difference(), Decimal(-3000));
            ASSERT_TRUE(w->chooseRow(rowOf(w, "101")));
            w->editItem();
            // The amount is entered without a sign and the side supplies it: 3,000 on side C
            // offsets the note, -3,000 + 3,000 = 0, which the difference below confirms.
            w->amountBox()->setValue(QVariant::fromValue(Decimal(3000)));
            w->sideBox()->setValue(Q("C"));
            w->amountCheck();
            // A short payment's discount is proposed; an adjustment takes none.
            w->discountBox()->setValue(QVariant::fromValue(Decimal()));
            ASSERT_TRUE(w->saveItem());
            EXPECT_EQ(w->difference(), Decimal());
            acctest::picture(w, "acc_billadj_window");
            EXPECT_TRUE(w->exitWindow());
        });
        EXPECT_TRUE(e->adjust());
        // Both sides are shown as positive totals and must agree, here 3,000 of the bill against
        // 3,000 of the note.
        EXPECT_EQ(e->creditBox->text(), Q("3000.00"));
        EXPECT_EQ(e->debitBox->text(), Q("3000.00"));
        EXPECT_EQ(acctest::cell(e->matchedBox, 1, 0), Q("CN5"));
        acctest::picture(e, "acc_billadjadd", 1000, 640);
        EXPECT_TRUE(e->save()) << qPrintable(responder.texts().join(u'|'));
    });
    EXPECT_TRUE(list.addVoucher());
    EXPECT_TRUE(entered);
    EXPECT_TRUE(windowed);

    // The voucher posts a row for the bill and one for the note, yet it is listed once, and its
    // amount is the 3,000 of one side, not the net of zero.
    ASSERT_EQ(list.vouchers().size(), 1);
    EXPECT_TRUE(list.shown());
    EXPECT_EQ(list.field("vn"), Q("1"));
    EXPECT_EQ(list.field("date"), Q("02/05/2024"));
    EXPECT_EQ(list.field("party"), Q("ANAND TEXTILES"));
    EXPECT_EQ(list.field("narration"), Q("CN5 AGAINST 101"));
    EXPECT_EQ(list.field("amt"), Q("3000.00"));
    EXPECT_EQ(acctest::cell(list.rowsBox(), 0, 0) + u' ' + acctest::cell(list.rowsBox(), 0, 2) + u' ' + acctest::cell(list.rowsBox(), 0, 3),
              Q("101 3000.00 C"));
    EXPECT_EQ(text("SELECT CAST(SUM(amt) AS CHAR) FROM olgr WHERE id_mbook = 30"), Q("0.00")) << "the voucher balances";
    EXPECT_EQ(text("SELECT CONCAT_WS('|', COUNT(*), SUM(amt)) FROM zlgr"), ledger) << "the ledger is as it was";
    // Groups by bill number and bill date, so an adjustment row offsets its item only if it
    // carries both unchanged; a different date would appear as an extra group. Bill: -10,000 +
    // 3,000 = -7,000. Note: 3,000 - 3,000 = 0.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(TRIM(bn), ':', s) ORDER BY bn) FROM (SELECT bn, CAST(SUM(amt + disc - intr + tds + bcomm) AS CHAR) s "
                   "FROM olgr WHERE id_mas = 1 GROUP BY bndt, TRIM(bn)) x"),
              Q("101:-7000.00,CN5:0.00")) << "7,000 due on the bill, the note settled";
    acctest::picture(&list, "acc_billadj", 1000, 620);

    // Locked: no edit, no delete. Unlocked: deleted, and the items are open again.
    ok("UPDATE mbook SET booklock = '20240531' WHERE id = 30");
    // The lock runs to 31/05/2024 and the voucher is dated 02/05/2024, so it falls inside. A new
    // screen is loaded after the lock is set.
    acc_billadj locked;
    locked.Load();
    responder.clear();
    EXPECT_FALSE(locked.editVoucher());
    EXPECT_FALSE(locked.deleteVoucher());
    // Exactly two messages, one for each refused call, so the delete is turned down before any
    // confirmation is asked.
    EXPECT_EQ(responder.texts(), (QStringList{Q("Entry date is locked , Locked Entries upto 31/05/2024"),
                                              Q("Entry date is locked , Locked Entries upto 31/05/2024")}));
    ok("UPDATE mbook SET booklock = '' WHERE id = 30");
    acc_billadj open;
    open.Load();
    responder.clear();
    // The answer is queued beforehand because deleteVoucher asks for confirmation while it runs.
    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(open.deleteVoucher());
    EXPECT_TRUE(open.vouchers().isEmpty());
    // The two rows from SetUp remain; both rows of the voucher are gone.
    EXPECT_EQ(text("SELECT COUNT(*) FROM olgr"), Q("2"));
}

// The book selection of the menu entries opens both screens on the chosen book.
TEST_F(BillAdjScreens, TheMenuEntriesOpenBothScreensOnTheChosenBook)
{
    // SetUp creates no bank book, and the reconciliation entry needs one to choose.
    ok("INSERT INTO mbook (id, name, type, book, booklock, id_mas) VALUES (1, 'HDFC BANK', 'B', 'BBK', '', 0)");
    struct Case {
        const char *menu, *kind, *sub;
        qint64 book;
        const char* screen;
        const char* heading;
    };
    const Case cases[] = {{"bankrecon", "B", "BBK", 1, "acc_bank_recon", "Bank Reconciliation : HDFC BANK"},
                          {"billadj", "C", "ADJ", 30, "acc_billadj", "Bill to Bill Adjustment : ADJUSTMENTS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        HandOver& h = handover();
        h.menuid1 = QLatin1String(c.menu);
        h.bk1 = QLatin1String(c.kind);
        h.bksub = QLatin1String(c.sub);
        accbkslc s;
        s.show();
        s.bookList()->setSeleval(c.book);
        QString seen;
        // Waiting for a plain QDialog lets one handler serve both screens; the object name then
        // tells which one opened. Rejecting it lets cmdContinue return.
        zavtest::whenModal<QDialog>([&](QDialog* d) {
            seen = d->objectName();
            if (auto* l = d->findChild<QLabel*>(Q("lblHeading"))) seen += u'|' + l->text();
            d->reject();
        });
        s.cmdContinue();
        // If no dialog opened, or it had no heading label, the string stays empty or lacks its
        // second part and the comparison fails.
        EXPECT_EQ(seen, QLatin1String(c.screen) + u'|' + QLatin1String(c.heading));
    }
}
