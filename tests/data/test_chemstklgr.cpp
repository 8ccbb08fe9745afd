// The consumable ledger without godowns on the real server: a line of every source and book
// code, the rate rule on both sides of the GST date and the last cost written back.
#include "chemstock.h"
#include "connection.h"
#include "context.h"
#include "resultset.h"
#include "testdb.h"

#include <gtest/gtest.h>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }

// The ledger as lines "date|bn|slno|in|out|balance|remark|rate".
std::string ledger()
{
    QStringList out;
    ResultSet* t = rs(Q("temp"));
    for (int i = 1; t && i <= t->rowCount(); ++i) {
        t->go(i);
        out << QStringList{t->text(Q("date")), t->text(Q("bn")).trimmed(), t->num(Q("slno")).toString(0), t->num(Q("inqty")).toString(3),
                           t->num(Q("outqty")).toString(3), t->num(Q("balqty")).toString(3), t->text(Q("masname")).trimmed(),
                           t->num(Q("rate")).toString(2)}
                   .join(u'|');
    }
    return out.join(u'\n').toStdString();
}

} // namespace

class ChemStklgrTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "mbook", "mcprd", "toprl", "tslsh", "tslsl", "tfbomh", "tfboml", "tcbomh", "tcboml", "tjbomh", "tjboml",
                              "tbbomh", "tbboml"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("DROP TRIGGER IF EXISTS chemstklgr_refuse");
        ok("INSERT INTO mas (id, name) VALUES (30, 'SUPPLIER S'), (40, 'BUYER B')");
        ok("INSERT INTO mbook (id, book, bktype) VALUES (1,'PUR',3),(2,'POR',3),(3,'SLI',4),(5,'PTR',3),(6,'PTI',3),(7,'POB',3),(8,'OGR',3),"
           "(10,'SLI',1)");
        ok("INSERT INTO mcprd (id, name, lastcost) VALUES (1, 'SODA', 9), (2, 'SALT', 9)");
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS chemstklgr_refuse");
        DbTest::TearDown();
    }

    // Product 1 for May 2024, stock date 01/04/2024, GST date 01/05/2024.
    void everySource()
    {
        ok("INSERT INTO toprl (euid, uid, id_mbook, id_mbrnch, id_mprd, id_mas, bn, pcs, meter, priceon, amt, lstamt, adl, `date`, stkeff) VALUES "
           "(1,1,1,1,1,30,'P1',10,0,'P',100,18,2,'20240420',0),"     // before the GST date: tax in the rate
           "(2,2,1,1,1,30,'P2',99,4.5,'K',45,9,0,'20240505',0),"     // after it: by kilogram, no tax
           "(3,3,7,1,1,30,'OB',7,0,'P',70,0,0,'20240515',0),"        // opening stock of the period: 30/04
           "(4,4,5,1,1,30,'R1',3,0,'P',0,0,0,'20240506',0),"
           "(5,5,6,1,1,30,'9',2,0,'P',0,0,0,'20240508',0),"
           "(6,6,2,1,1,30,'10',1,0,'P',20,0,0,'20240508',0),"        // 10 before 9 on one date
           "(7,7,8,1,1,30,'G1',1,0,'P',0,0,0,'20240509',0),"
           "(8,8,1,1,1,30,'Z0',0,0,'P',15,0,0,'20240510',0),"        // quantity 0: divisor 1
           "(9,9,1,1,1,30,'X',50,0,'P',500,0,0,'20240511',1),"       // moves no stock
           "(10,10,5,2,1,30,'B2',5,0,'P',0,0,0,'20240512',0),"       // branch 2
           "(11,11,5,1,1,30,'OLD',100,0,'P',0,0,0,'20240320',0),"    // before the stock date
           "(12,12,5,1,2,30,'S2',1,0,'P',0,0,0,'20240505',0)");      // another product
        ok("INSERT INTO tslsh (uid, bn, id_mas, id_mbook, `date`) VALUES (81, '25A', 40, 3, '20240507'), (82, '26', 40, 10, '20240507')");
        ok("INSERT INTO tslsl (uid, id_mbook, id_mbrnch, id_mprd, bn, psno, pcs, meter, priceon, `date`) VALUES "
           "(81,3,1,1,'25A','PS7',9,1.5,'K','20240507'),(82,10,1,1,'26','PS8',9,9,'P','20240507')");
        ok("INSERT INTO tfbomh (uid, batch, slno) VALUES (91, 'F1', 5)");
        ok("INSERT INTO tfboml (uid, id_mcprd, id_mbrnch, `type`, qty, `date`) VALUES (91,1,1,1,0.25,'20240301'),(91,1,1,2,9,'20240301')");
        ok("INSERT INTO tcbomh (uid, batch, slno) VALUES (92, 'C1', 6)");
        ok("INSERT INTO tcboml (uid, id_mcprd, id_mbrnch, `type`, qty, `date`) VALUES (92,1,1,1,1,'20240513'),(92,1,1,1,9,'20240320')");
        ok("INSERT INTO tjbomh (uid, batch, slno) VALUES (93, 'J1', 7), (94, 'J2', 8)");
        ok("INSERT INTO tjboml (uid, id_mcprd, id_mbrnch, `type`, qty, `date`) VALUES "
           "(93,1,1,1,0.5,'20240514'),(94,1,1,2,0.75,'20240514'),(94,1,1,3,9,'20240514')");
        ok("INSERT INTO tbbomh (uid, batch, slno) VALUES (95, 'M1', 9)");
        ok("INSERT INTO tbboml (uid, id_mcprd, id_mbrnch, `type`, qty, `date`) VALUES (95,1,2,1,2,'20240516')");
    }

    static ChemStockQuery may(qint64 product = 1)
    {
        ChemStockQuery q;
        q.product = product;
        q.from = QDate(2024, 5, 1);
        q.to = QDate(2024, 5, 31);
        q.stockFrom = QDate(2024, 4, 1);
        q.gstFrom = QDate(2024, 5, 1);
        return q;
    }

    QString lastcost(qint64 product)
    {
        QString v;
        EXPECT_GE(db()->forEachRow(QStringLiteral("SELECT lastcost FROM mcprd WHERE id = %1").arg(product), [&](const RawRow& r) { v = r.text(0); }), 0);
        return v;
    }
};

TEST_F(ChemStklgrTest, ARowPerSourceAndBookCodeInDateAndReferenceOrder)
{
    everySource();
    const ChemStockResult r = chemstklgr(may());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Farmatex before the stock date still counts; the opening stock line falls on 30/04; on
    // 08/05 reference 10 sorts before 9; the quantity-0 line adds nothing; chemical sales only
    // (numbered by the bill, referenced by the slip); batch lines of type 1 (dyeing: 1 and 2).
    EXPECT_EQ(ledger(),
              "01/03/2024|F1|5|0.000|0.250|-0.250|DozuzoZoz|0.00\n"
              "20/04/2024|P1|0|10.000|0.000|9.750|SUPPLIER S|12.00\n"
              "30/04/2024|OB|0|7.000|0.000|16.750||10.00\n"
              "05/05/2024|P2|0|4.500|0.000|21.250|SUPPLIER S|10.00\n"
              "06/05/2024|R1|0|3.000|0.000|24.250||0.00\n"
              "07/05/2024|PS7|25|0.000|1.500|22.750|BUYER B|0.00\n"
              "08/05/2024|10|0|0.000|1.000|21.750||20.00\n"
              "08/05/2024|9|0|0.000|2.000|19.750||0.00\n"
              "09/05/2024|G1|0|0.000|1.000|18.750||0.00\n"
              "10/05/2024|Z0|0|0.000|0.000|18.750|SUPPLIER S|15.00\n"
              "12/05/2024|B2|0|5.000|0.000|23.750||0.00\n"
              "13/05/2024|C1|6|0.000|1.000|22.750|Chemical Batch|0.00\n"
              "14/05/2024|J1|7|0.000|0.500|22.250|JET|0.00\n"
              "14/05/2024|J2|8|0.000|0.750|21.500|JIGER|0.00\n"
              "16/05/2024|M1|9|0.000|2.000|19.500|Mercerise|0.00");
    EXPECT_EQ(r.closing.toString(3).toStdString(), "19.500");
    // Lines are passed by their own date: the opening stock line of 15/05 is May's last priced one.
    EXPECT_TRUE(r.priceWritten);
    EXPECT_EQ(lastcost(1), Q("10.00"));
    // Without it, the quantity-0 line of 10/05 at its amount (divisor 1).
    ok("DELETE FROM toprl WHERE euid = 3");
    ASSERT_TRUE(chemstklgr(may()).ok);
    EXPECT_EQ(lastcost(1), Q("15.00"));
    EXPECT_EQ(lastcost(2), Q("9.00"));
}

TEST_F(ChemStklgrTest, BranchStockDateAndGstDateChoices)
{
    everySource();
    struct Case {
        const char* what;
        bool branchwise;
        bool stockDate;
        bool gstDate;
        const char* closing;
        const char* p1rate;
    } const cases[] = {
        {"all", false, true, true, "19.500", "12.00"},
        // Branch 1: the receipt B2 and the mercerise batch of branch 2 drop out.
        {"branch 1", true, true, true, "16.500", "12.00"},
        // Without a stock date the line of 20/03 and the chemical batch of 20/03 count too.
        {"no stock date", false, false, true, "110.500", "12.00"},
        // Without a GST date every line is priced without its tax: (100 + 2) / 10.
        {"no GST date", false, true, false, "19.500", "10.20"},
    };
    for (const Case& c : cases) {
        ChemStockQuery q = may();
        q.branchwise = c.branchwise;
        q.branch = 1;
        if (!c.stockDate) q.stockFrom = QDate();
        if (!c.gstDate) q.gstFrom = QDate();
        const ChemStockResult r = chemstklgr(q);
        ASSERT_TRUE(r.ok) << c.what << r.error.toStdString();
        EXPECT_EQ(r.closing.toString(3).toStdString(), c.closing) << c.what;
        ResultSet* t = rs(Q("temp"));
        QString rate;
        for (int i = 1; t && i <= t->rowCount(); ++i) {
            t->go(i);
            if (t->text(Q("bn")).trimmed() == Q("P1")) rate = t->num(Q("rate")).toString(2);
        }
        EXPECT_EQ(rate.toStdString(), c.p1rate) << c.what;
    }
    unUSE(Q("temp"));
}

TEST_F(ChemStklgrTest, LastCostFollowsTheRunsEndButNeverRollsBackALaterRate)
{
    // June: two priced purchases on one date (the later voucher wins), then a zero-rate receipt.
    ok("INSERT INTO toprl (euid, uid, id_mbook, id_mbrnch, id_mprd, id_mas, bn, pcs, priceon, amt, lstamt, adl, `date`) VALUES "
       "(1,1,1,1,1,30,'A',10,'P',110,0,0,'20240505'),(2,3,1,1,1,30,'C',10,'P',140,0,0,'20240610'),"
       "(3,2,1,1,1,30,'B',10,'P',130,0,0,'20240610'),(4,4,5,1,1,30,'R',10,'P',0,0,0,'20240620')");
    ChemStockQuery q = may();
    q.to = QDate(2024, 6, 30);
    ChemStockResult r = chemstklgr(q);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.priceWritten);
    EXPECT_EQ(lastcost(1), Q("14.00"));

    // A run to 31/05 draws May but leaves June's rate in the product.
    q.to = QDate(2024, 5, 31);
    r = chemstklgr(q);
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.priceWritten);
    EXPECT_EQ(lastcost(1), Q("14.00"));

    // Without June, May's rate is the latest and is written.
    ok("DELETE FROM toprl WHERE `date` > '20240531'");
    r = chemstklgr(q);
    EXPECT_TRUE(r.priceWritten);
    EXPECT_EQ(lastcost(1), Q("11.00"));

    // The server refusing the update: the ledger stands, the reason is kept, the rate stays.
    ok("UPDATE mcprd SET lastcost = 5 WHERE id = 1");
    ok("CREATE TRIGGER chemstklgr_refuse BEFORE UPDATE ON mcprd FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'cost locked'");
    r = chemstklgr(q);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.rows, 1);
    EXPECT_FALSE(r.priceWritten);
    EXPECT_TRUE(r.priceError.contains(Q("cost locked"))) << r.priceError.toStdString();
    EXPECT_EQ(lastcost(1), Q("5.00"));
    unUSE(Q("temp"));
}
