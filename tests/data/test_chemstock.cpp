// The consumable stock ledgers on the real server: one fixture with a line of every source and
// book, read by one godown and over all godowns, and the product's price written back.
#include "chemstock.h"
#include "connection.h"
#include "context.h"
#include "resultset.h"
#include "testdb.h"

#include <gtest/gtest.h>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }

// The ledger as lines "date|bn|pbn|in|out|balance|remark|rate|code" (and "|godown").
std::string ledger(const QString& temp, bool godown = false)
{
    QStringList out;
    ResultSet* t = rs(temp);
    for (int i = 1; t && i <= t->rowCount(); ++i) {
        t->go(i);
        QStringList f{t->text(Q("date")), t->text(Q("bn")).trimmed(), t->text(Q("pbn")).trimmed(), t->num(Q("inqty")).toString(2),
                      t->num(Q("outqty")).toString(2), t->num(Q("balqty")).toString(2), t->text(Q("masname")), t->num(Q("rate")).toString(2),
                      t->text(Q("inout"))};
        if (godown) f << t->text(Q("godown")).trimmed();
        out << f.join(u'|');
    }
    return out.join(u'\n').toStdString();
}

} // namespace

class ChemStockTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "mbook", "mcprd", "mgdwn", "munit", "toprh", "toprl", "topch", "topcl", "tjbomh", "tjboml", "tslsh", "tslsl"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("DROP TRIGGER IF EXISTS chemstk_refuse");
        ok("INSERT INTO mas (id, name) VALUES (30, 'SUPPLIER S'), (40, 'BUYER B')");
        ok("INSERT INTO mbook (id, book, bktype) VALUES (1,'PUR',3),(2,'POR',3),(3,'SLI',4),(4,'PIC',3),(5,'PTR',3),(6,'PTI',3),"
           "(7,'POB',3),(8,'OGR',3),(9,'JRN',3),(10,'SLT',1)");
        ok("INSERT INTO mcprd (id, name, price, lastcost) VALUES (1, 'SODA', 9, 9), (2, 'SALT', 9, 9)");
        ok("INSERT INTO mgdwn (id, name, isfolding) VALUES (1, 'MAIN', 0), (2, 'SECOND', 0), (3, 'FOLD', 1)");
        ok("INSERT INTO munit (id, name) VALUES (1, 'DYEING')");
        responder.clear();
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS chemstk_refuse");
        DbTest::TearDown();
    }

    // Product 1: a line of every source and book around the godown MAIN, for May 2024 with the
    // consumable stock date 01/04/2024.
    void everySource()
    {
        // Voucher headers: counterpart unit 1, or the godown id_mgdwn2 when isgodown is 1.
        ok("INSERT INTO toprh (uid, id_mbook, `date`, isgodown, id_mgdwn2, id_munit) VALUES "
           "(11,7,'20240510',0,0,0),(12,5,'20240505',1,2,0),(13,6,'20240430',0,0,1),(14,8,'20240506',0,0,1),(15,6,'20240508',1,1,0),"
           "(16,5,'20240508',1,1,0),(17,9,'20240430',0,0,0),(18,5,'20240512',0,0,1),(19,7,'20240320',0,0,0),(20,7,'20240610',0,0,0),"
           "(21,1,'20240507',0,0,0),(22,6,'20240509',1,1,0),(23,5,'20240513',1,3,0)");
        ok("INSERT INTO toprl (euid, uid, id_mbook, id_mbrnch, id_mprd, id_mgdwn, bn, pcs, meter, priceon, price, amt, lstamt, adl, `date`, uid_cheuid) VALUES "
           "(51,11,7,1,1,1,'OB',10,0,'P',8,80,0,0,'20240510',0),"      // opening stock in the period: 30/04
           "(52,12,5,1,1,1,'8',3,0,'P',0,0,0,0,'20240505',0),"         // received from SECOND
           "(53,13,6,2,1,1,'1',4,0,'P',0,0,0,0,'20240430',0),"         // issued to DYEING, branch 2
           "(54,14,8,1,1,1,'OG',1,0,'P',0,0,0,0,'20240506',0),"        // returned to DYEING's party
           "(55,15,6,1,1,2,'3',6,0,'P',0,0,0,0,'20240508',0),"         // SECOND issued to MAIN
           "(56,16,5,1,1,2,'4',2,0,'P',0,0,0,0,'20240508',0),"         // SECOND received from MAIN
           "(57,17,9,1,1,1,'5',7,0,'P',0,0,0,0,'20240430',0),"         // another book: a zero row
           "(58,18,5,1,1,2,'R1',4,0,'P',0,50,2.5,0.5,'20240512',0),"   // SECOND received from DYEING
           "(59,19,7,1,1,1,'OB0',99,0,'P',1,1,0,0,'20240320',0),"      // before the stock date
           "(60,20,7,1,1,1,'OB2',99,0,'P',1,1,0,0,'20240610',0),"      // after the end
           "(61,21,1,1,1,1,'P1',20,0,'P',12.5,250,0,0,'20240507',31),"  // the bills of challan 31
           "(62,21,1,1,1,1,'P1',20,0,'P',99,1980,0,0,'20240507',31),"
           "(63,22,6,1,1,2,'2',1,0,'P',0,0,0,0,'20240509',0),"         // SECOND issued to MAIN
           "(64,23,5,1,1,1,'6',1,0,'P',0,0,0,0,'20240513',0)");         // from the folding godown
        ok("INSERT INTO topcl (euid, uid, id_mbook, id_mbrnch, id_mprd, id_mgdwn, id_mas, bn, pbn, pcs, meter, priceon, `date`) VALUES "
           "(31,1,4,1,1,1,30,'10','B7',20,0,'P','20240430'),(32,1,4,2,1,1,30,'9','',5,0,'P','20240430'),"
           "(33,2,4,1,1,1,30,'2','',1,0,'P','20240509')");
        ok("INSERT INTO tjbomh (uid, slno, id_mbrnch) VALUES (71, 77, 2)");
        ok("INSERT INTO tjboml (uid, id_mcprd, id_mgdwn, qty, rate, `date`) VALUES (71, 1, 1, 2, 15, '20240506')");
        ok("INSERT INTO tslsh (uid, bn, id_mas, id_mbook, `date`) VALUES (81, 'S1', 40, 3, '20240507'), (82, 'T1', 40, 10, '20240507')");
        ok("INSERT INTO tslsl (uid, id_mbook, id_mbrnch, id_mprd, id_mgdwn, pcs, meter, priceon, price, `date`) VALUES "
           "(81, 3, 2, 1, 1, 9, 1.5, 'K', 20, '20240507'), (82, 10, 1, 1, 1, 9, 9, 'P', 20, '20240507')");
    }

    static ChemStockQuery may(qint64 product = 1, qint64 godown = 1)
    {
        ChemStockQuery q;
        q.product = product;
        q.godown = godown;
        q.godownNames = GodownNames::NotFolding;
        q.from = QDate(2024, 5, 1);
        q.to = QDate(2024, 5, 31);
        q.stockFrom = QDate(2024, 4, 1);
        return q;
    }

    QString price(qint64 product)
    {
        QString v;
        EXPECT_GE(db()->forEachRow(QStringLiteral("SELECT CONCAT_WS(',', price, lastcost) FROM mcprd WHERE id = %1").arg(product),
                                   [&](const RawRow& r) { v = r.text(0); }),
                  0);
        return v;
    }
};

TEST_F(ChemStockTest, EverySourceOfOneGodownInTheLedgersOrder)
{
    everySource();
    const ChemStockResult r = chemstklgr_gdwn(may());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Within a day: zero rows, opening stock, inward, outward, each by number as text; equal
    // keys in gathering order (the challan before the transfer). Bills (PUR), trading sales,
    // lines before the stock date or after the end are not read; the challan billed twice
    // counts once at its first bill line's rate; the folding godown has no name.
    EXPECT_EQ(ledger(Q("temp")),
              "30/04/2024|5||0.00|0.00|0.00||0.00|\n"
              "30/04/2024|OB||10.00|0.00|10.00|Opening Stock Feeded|8.00|.\n"
              "30/04/2024|10|B7|20.00|0.00|30.00|SUPPLIER S|12.50|0\n"
              "30/04/2024|9||5.00|0.00|35.00|SUPPLIER S|0.00|0\n"
              "30/04/2024|1||0.00|4.00|31.00|DYEING|0.00|1\n"
              "05/05/2024|8||3.00|0.00|34.00|Inwardfrom SECOND|0.00|0\n"
              "06/05/2024|77||0.00|2.00|32.00|Cost Card|15.00|1\n"
              "06/05/2024|OG||0.00|1.00|31.00|DYEING|0.00|1\n"
              "07/05/2024|S1||0.00|1.50|29.50|BUYER B|20.00|1\n"
              "08/05/2024|3||6.00|0.00|35.50|SECOND|0.00|0\n"
              "08/05/2024|4||0.00|2.00|33.50|SECOND|0.00|1\n"
              "09/05/2024|2||1.00|0.00|34.50|SUPPLIER S|0.00|0\n"
              "09/05/2024|2||1.00|0.00|35.50|SECOND|0.00|0\n"
              "13/05/2024|6||1.00|0.00|36.50|Inwardfrom |0.00|0");
    EXPECT_EQ(r.closing.toString(2).toStdString(), "36.50");
    // The latest priced row is the opening line of 10/05 (landed 80 / 10), but a priced line of
    // 10/06 lies after the end: the master keeps its price.
    EXPECT_TRUE(r.priced);
    EXPECT_EQ(r.price.toString(2).toStdString(), "8.00");
    EXPECT_FALSE(r.priceWritten);
    EXPECT_EQ(price(1), Q("9.0000,9.00"));

    // Seen from SECOND: its issue to MAIN and its receipt from DYEING are its own lines; MAIN's
    // receipt from SECOND went out of SECOND.
    ChemStockQuery second = may(1, 2);
    second.writePrice = false;
    ASSERT_TRUE(chemstklgr_gdwn(second).ok);
    EXPECT_EQ(ledger(Q("temp")),
              "05/05/2024|8||0.00|3.00|-3.00|MAIN|0.00|1\n"
              "08/05/2024|4||2.00|0.00|-1.00|Inwardfrom MAIN|0.00|0\n"
              "08/05/2024|3||0.00|6.00|-7.00|MAIN|0.00|1\n"
              "09/05/2024|2||0.00|1.00|-8.00|MAIN|0.00|1\n"
              "12/05/2024|R1||4.00|0.00|-4.00|Inward|0.00|0");

    // Branch 1 only: the challan and the issue of branch 2 go, the batch and the sale stay.
    ChemStockQuery branch = may();
    branch.branchwise = true;
    branch.branch = 1;
    ASSERT_TRUE(chemstklgr_gdwn(branch).ok);
    QStringList bns;
    ResultSet* t = rs(Q("temp"));
    for (int i = 1; i <= t->rowCount(); ++i) bns << t->valueAt(i, Q("bn")).toString().trimmed();
    EXPECT_EQ(bns.join(u',').toStdString(), "5,OB,10,8,77,OG,S1,3,4,2,2,6");
    unUSE(Q("temp"));
}

TEST_F(ChemStockTest, AllGodownsMixedByDateAndNumber)
{
    everySource();
    const ChemStockResult r = chemstklgr_all(may());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Vouchers with units only (transfers cancel out), batches, challans; no sales. By date and
    // number alone, so the issue numbered 1 dips the balance before the day's receipts.
    EXPECT_EQ(ledger(Q("temp"), true),
              "30/04/2024|1||0.00|4.00|-4.00|DYEING|0.00||MAIN\n"
              "30/04/2024|10|B7|20.00|0.00|16.00|SUPPLIER S|12.50|0|MAIN\n"
              "30/04/2024|5||0.00|0.00|16.00||0.00||MAIN\n"
              "30/04/2024|9||5.00|0.00|21.00|SUPPLIER S|0.00|0|MAIN\n"
              "30/04/2024|OB||10.00|0.00|31.00|Opening Stock Feeded|8.00||MAIN\n"
              "06/05/2024|77||0.00|2.00|29.00|Cost Card|15.00|1|\n"
              "06/05/2024|OG||0.00|1.00|28.00|DYEING|0.00||MAIN\n"
              "09/05/2024|2||1.00|0.00|29.00|SUPPLIER S|0.00|0|MAIN\n"
              "12/05/2024|R1||4.00|0.00|33.00|Stock Inword |13.25||SECOND");
    EXPECT_EQ(price(1), Q("9.0000,9.00"));
    unUSE(Q("temp"));
}

TEST_F(ChemStockTest, PriceOfTheLatestBilledChallanWrittenOnceAndNeverRolledBack)
{
    ok("INSERT INTO topcl (euid, uid, id_mbook, id_mbrnch, id_mprd, id_mgdwn, id_mas, bn, pcs, priceon, `date`) VALUES "
       "(41,1,4,1,2,1,30,'A',10,'P','20240501'),(42,1,4,1,2,1,30,'B',10,'P','20240610'),(43,1,4,1,2,1,30,'C',10,'P','20240620')");
    ok("INSERT INTO toprl (uid, id_mbook, id_mprd, id_mgdwn, pcs, priceon, price, sp_price, `date`, uid_cheuid) VALUES "
       "(90,1,2,1,10,'P',11,10,'20240502',41),(91,1,2,1,10,'P',12,0,'20240611',42)");
    ok("CREATE TABLE IF NOT EXISTS chemstk_updates (n INT)");
    ok("DELETE FROM chemstk_updates");
    ok("DROP TRIGGER IF EXISTS chemstk_count");
    ok("CREATE TRIGGER chemstk_count AFTER UPDATE ON mcprd FOR EACH ROW INSERT INTO chemstk_updates VALUES (1)");
    ChemStockQuery q = may(2);
    q.to = QDate(2024, 6, 30);
    ChemStockResult r = chemstklgr_gdwn(q);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.priceWritten);
    EXPECT_EQ(price(2), Q("12.0000,12.00"));
    EXPECT_EQ(r.priceLastDate, QDate(2024, 6, 10));
    int updates = -1;
    ASSERT_GE(db()->forEachRow(Q("SELECT COUNT(*) FROM chemstk_updates"), [&](const RawRow& row) { updates = int(row.integer(0)); }), 0);
    EXPECT_EQ(updates, 1);

    // A run to 31/05 prints its own rate of 10.00 and leaves the later 12.00 in the master.
    ok("DELETE FROM chemstk_updates");
    q.to = QDate(2024, 5, 31);
    r = chemstklgr_gdwn(q);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.price.toString(2).toStdString(), "10.00");
    EXPECT_EQ(r.lastcost.toString(2).toStdString(), "11.00");
    EXPECT_FALSE(r.priceWritten);
    EXPECT_EQ(price(2), Q("12.0000,12.00"));
    ASSERT_GE(db()->forEachRow(Q("SELECT COUNT(*) FROM chemstk_updates"), [&](const RawRow& row) { updates = int(row.integer(0)); }), 0);
    EXPECT_EQ(updates, 0);
    ok("DROP TRIGGER IF EXISTS chemstk_count");
    ok("DROP TABLE chemstk_updates");

    // A price date at the latest priced row: nothing newer to take.
    q.to = QDate(2024, 6, 30);
    q.priceLastDate = QDate(2024, 6, 10);
    r = chemstklgr_gdwn(q);
    EXPECT_FALSE(r.priced);
    EXPECT_EQ(r.priceLastDate, QDate(2024, 6, 10));

    // The server refusing the update: the ledger stands, the master is as it was, the reason kept.
    ok("UPDATE mcprd SET price = 5, lastcost = 5 WHERE id = 2");
    ok("CREATE TRIGGER chemstk_refuse BEFORE UPDATE ON mcprd FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'price locked'");
    q.priceLastDate = QDate();
    r = chemstklgr_gdwn(q);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.rows, 3);
    EXPECT_EQ(r.closing.toString(2).toStdString(), "30.00");
    EXPECT_FALSE(r.priceWritten);
    EXPECT_TRUE(r.priceError.contains(Q("price locked"))) << r.priceError.toStdString();
    EXPECT_EQ(price(2), Q("5.0000,5.00"));
    unUSE(Q("temp"));
}

TEST_F(ChemStockTest, AFailedQueryStopsTheRunWithTheServersMessage)
{
    ok("RENAME TABLE tjbomh TO tjbomh_gone");
    const ChemStockResult r = chemstklgr_gdwn(may());
    ok("RENAME TABLE tjbomh_gone TO tjbomh");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(Q("tjbomh"))) << r.error.toStdString();
    EXPECT_EQ(rs(Q("temp")), nullptr);
}

TEST_F(ChemStockTest, TheStatementsGroupedFiguresAreTheGodownLedgersClosings)
{
    everySource();
    ok("DELETE FROM mgrp");
    ok("INSERT INTO mgrp (id, name, stkupd) VALUES (1, 'COLOURS', 1)");
    ok("UPDATE mcprd SET id_mgrp = 1");
    ChemStockQuery q = may(0, 0);
    const ChemStatement st = chemStockStatement(q);
    ASSERT_TRUE(st.ok) << st.error.toStdString();
    ASSERT_EQ(st.godowns.size(), 2);   // MAIN, SECOND: the folding godown has no column
    ASSERT_EQ(st.rows.size(), 1);
    const ChemStatementRow& row = st.rows[0];
    for (const ChemStatementGodown& g : st.godowns) {
        ChemStockQuery one = may(1, g.id);
        one.writePrice = false;
        const ChemStockResult r = chemstklgr_gdwn(one);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(row.balance.value(g.id).toString(2), r.closing.toString(2)) << g.name.toStdString();
    }
    unUSE(Q("temp"));
    EXPECT_EQ(row.total.toString(2).toStdString(), "32.50");
    // Issues to DYEING in May from MAIN: none (the issue of 30/04 is April's, the return OGR is no issue).
    EXPECT_TRUE(row.consumed.isZero());
    // The opening line's rate, but a priced line after the end keeps the master's.
    EXPECT_EQ(row.rate.toString(2).toStdString(), "8.00");
    EXPECT_EQ(st.priceUpdates, 0);
    EXPECT_EQ(price(1), Q("9.0000,9.00"));
}

TEST_F(ChemStockTest, AnotherDesktopHoldingTheProductKeepsItsPriceAndTheLedgerStands)
{
    ok("INSERT INTO topcl (euid, uid, id_mbook, id_mprd, id_mgdwn, id_mas, bn, pcs, priceon, `date`) VALUES (41,1,4,2,1,30,'A',10,'P','20240501')");
    ok("INSERT INTO toprl (uid, id_mbook, id_mprd, pcs, priceon, price, sp_price, `date`, uid_cheuid) VALUES (90,1,2,10,'P',11,10,'20240502',41)");
    const int other = Connection::open(connectionText(ctx().compdatabase));
    ASSERT_GT(other, 0) << Connection::lastOpenError().toStdString();
    Connection* o = Connection::get(other);
    ASSERT_GE(o->exec(Q("START TRANSACTION")), 0);
    ASSERT_GE(o->exec(Q("UPDATE mcprd SET price = 7 WHERE id = 2")), 0);
    ok("SET SESSION innodb_lock_wait_timeout = 1");
    const ChemStockResult r = chemstklgr_gdwn(may(2));
    ok("SET SESSION innodb_lock_wait_timeout = DEFAULT");
    ASSERT_GE(o->exec(Q("COMMIT")), 0);
    Connection::close(other);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.rows, 1);
    EXPECT_FALSE(r.priceWritten);
    EXPECT_FALSE(r.priceError.isEmpty());
    // The other desktop's price stands: the run wrote nothing over it.
    EXPECT_EQ(price(2), Q("7.0000,9.00"));
    unUSE(Q("temp"));
}
