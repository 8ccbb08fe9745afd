// The discount feed of a cash or bank book on the real server: which rows it lists, what a
// row's "Save" writes, and what "Reload Data" does to a typed but unsaved row.
#include "accshots.h"
#include "discfeedbulk.h"
#include "handover.h"
#include "mygrid.h"
#include "resultset.h"
#include "sqltext.h"
#include "testdb.h"
#include "txt.h"
#include "users.h"
#include <QLabel>

namespace {
QString Q(const char* s) { return QString::fromLatin1(s); }
} // namespace

// The fixture sets up a bank book with entries in two branches and a cash book with the same, so
// the two kinds of book can be compared on one set of rows. Rights are given for both.
class DiscountFeed : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"unames", "udata", "mas", "mbook", "tcbl"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        const UserSave s = addUser(ctx().compcn, Q("RAMESH"), Q("pw"), false);
        ASSERT_TRUE(s.ok) << qPrintable(s.error);
        ctx().usercd = ctx().authusercode = s.code;
        for (const char* m : {"cashbk", "bankbk"})
            ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, %2, 1, 0)").arg(sqlq(ctx().usercd), sqlq(QLatin1String(m))));
        ctx().branchcode = Q("1");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        // The blanks around the name and the street must be gone in the feed's party column, which
        // is expected as "ANAND TEXTILES-RING ROAD".
        ok("INSERT INTO mas (id, name, add1) VALUES (1,' ANAND TEXTILES ',' RING ROAD '),(2,'BHARAT SUPPLY','')");
        // Book 1 is locked up to 5 April 2024. That covers uid 3 of 4 April and leaves uids 1 and
        // 2 of 10 April open; book 2 has no lock.
        ok("INSERT INTO mbook (id, name, type, booklock) VALUES (1,'HDFC BANK','B','20240405'),(2,'CASH BOOK','C','')");
        ok("INSERT INTO tcbl (uid, id_mbook, id_mbrnch, date, id_mas, amt, disc, desa) VALUES "
           "(1,1,1,'20240410',1,500,5,'kept'),(2,1,2,'20240410',2,-200,0,''),(3,1,1,'20240404',1,100,0,''),"
           "(4,2,1,'20240410',1,300,0,''),(5,2,2,'20240410',2,400,0,'')");
    }
    // The handover is filled before the screen is built, since the screen takes its book from
    // there. The end date is set afterwards, so an explicit reload() lists the rows by it.
    std::unique_ptr<discfeedbulk> open(qint64 book, const char* sub)
    {
        handover().bkcode21 = QString::number(book);
        handover().bksub = QLatin1String(sub);
        auto f = std::make_unique<discfeedbulk>();
        f->toBox->setValue(QDate(2024, 12, 31));
        f->reload();
        return f;
    }
    // The rows are read from the named work set, not from the grid. A missing set gives an empty
    // list, so a test fails on the comparison and does not crash.
    static QStringList uids()
    {
        QStringList out;
        ResultSet* r = rs(Q("tmpDiscfeed"));
        for (int i = 1; r && i <= r->rowCount(); ++i) out << r->valueAt(i, Q("uid")).toString();
        return out;
    }
    QString text(const char* sql) { return db()->scalar(Q(sql)).toString(); }
};

TEST_F(DiscountFeed, BankBookListsEveryBranchCashBookOne)
{
    auto bank = open(1, "B");
    // The order is by date first: uid 3 of 4 April stands before uids 1 and 2 of 10 April.
    EXPECT_EQ(uids(), (QStringList{Q("3"), Q("1"), Q("2")}));
    acctest::picture(bank.get(), "discfeedbulk", 1260);
    ResultSet* r = rs(Q("tmpDiscfeed"));
    r->go(2);
    EXPECT_EQ(r->text(Q("party")), Q("ANAND TEXTILES-RING ROAD"));
    EXPECT_EQ(r->text(Q("sdate")), Q("10/04/2024"));
    // Received is 500 + 100, paid is the -200 shown without its sign, and the discount is the 5 of
    // uid 1.
    EXPECT_EQ(bank->receivedLabel->text() + u' ' + bank->paymentLabel->text() + u' ' + bank->discountLabel->text(), Q("600.00 200.00 5.00"));
    auto cash = open(2, "C");
    // uid 5 belongs to branch 2 while the context is on branch 1, so the cash book leaves it out.
    EXPECT_EQ(uids(), QStringList{Q("4")});
}

TEST_F(DiscountFeed, SaveWritesTheRowsDiscountOnly)
{
    auto f = open(1, "B");
    ResultSet* r = rs(Q("tmpDiscfeed"));
    r->go(2);   // uid 1
    r->setValue(Q("disc"), QVariant::fromValue(Decimal::fromString(Q("12.345"))));
    r->setValue(Q("discvn"), QVariant::fromValue(Decimal(77)));
    r->setValue(Q("discnar"), Q("BILL'9"));
    // saveRow() counts from 0 and the work set from 1, so this saves the row that go(2) stood on.
    ASSERT_TRUE(f->saveRow(1));
    // 12.345 is stored with two decimals as 12.35. The amount and the narration in desa must come
    // through unchanged.
    EXPECT_EQ(text("SELECT CONCAT(disc,'|',discvn,'|',discnar,'|',amt,'|',desa) FROM tcbl WHERE uid=1"), Q("12.35|77|BILL'9|500.00|kept"));
    EXPECT_EQ(f->discountLabel->text(), Q("12.35"));
    // After a save the grid moves on to the next row, here from 1 to 2.
    EXPECT_EQ(f->grid->currentRow(), 2);
    // A row on or before the book's lock date is refused.
    EXPECT_FALSE(f->saveRow(0));
    EXPECT_EQ(responder.texts(), QStringList{Q("Entry date is locked , Locked Entries upto 05/04/2024")});

    // Typed and reloaded before its "Save": the stored row stays.
    r = rs(Q("tmpDiscfeed"));
    r->go(3);   // uid 2
    r->setValue(Q("disc"), QVariant::fromValue(Decimal(9)));
    f->reload();
    EXPECT_EQ(text("SELECT CONCAT(disc) FROM tcbl WHERE uid=2"), Q("0.00"));
    // The total is back to what is stored; with the typed 9 still in it, it would be 21.35.
    EXPECT_EQ(f->discountLabel->text(), Q("12.35"));
}

// A row deleted on another desktop after the feed read it: its "Save" is refused with the
// reason and writes nothing; the grid stays on the row.
TEST_F(DiscountFeed, SaveOfADeletedRowIsRefused)
{
    auto f = open(1, "B");
    ResultSet* r = rs(Q("tmpDiscfeed"));
    r->go(2);   // uid 1
    r->setValue(Q("disc"), QVariant::fromValue(Decimal(40)));
    f->grid->setCurrentCell(1, 0);
    ok("DELETE FROM tcbl WHERE uid=1");
    EXPECT_FALSE(f->saveRow(1));
    EXPECT_EQ(responder.texts(), QStringList{Q("This entry is no longer in the book; it was deleted on another desktop")});
    // uid 1 held the sole discount, so four rows with a sum of 0.00 show that the typed 40 landed
    // on no other entry.
    EXPECT_EQ(text("SELECT CONCAT(COUNT(*), ':', SUM(disc)) FROM tcbl"), Q("4:0.00"));
    // The label still shows the 5.00 from when the feed was read, since the refused save does not
    // total the rows again.
    EXPECT_EQ(f->discountLabel->text(), Q("5.00"));
    EXPECT_EQ(f->grid->currentRow(), 1);
}
