// Challan lines drawn on order lines, on the real server: the pending list, the colour balance,
// the allowed pieces and the save, with the order book in the company's own database and in a
// second company-year database; two desktops issuing from one order line; a refused statement.
#include "catalogue.h"
#include "orderlines.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "testdb.h"
#include <QProcess>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }
void yes(const char* name, bool on) { setSetting(Q(name), SettingValue::yesNo(on)); }
void number(const char* name, int v) { setSetting(Q(name), SettingValue::number(Decimal(v))); }

} // namespace

class OrderLineTest : public DbTest {
protected:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // The order book's company-year: a database of its own from the catalogue, which the
        // program's account may use.
        s_orders = zavtest::uniqueDbName(Q("orders"));
        Connection* c = Connection::get(ctx().compcn);
        if (!c || c->exec(Q("CREATE DATABASE %1").arg(sqlIdent(s_orders))) < 0) return;
        const DsnParams dsn = readDsn(zavtest::dsnPath());
        for (const char* host : {"127.0.0.1", "localhost"})
            (void)c->exec(Q("GRANT ALL PRIVILEGES ON %1.* TO %2@%3").arg(sqlIdent(s_orders), sqlq(dsn.uid), sqlq(Q(host))));
        // Every table of the company-year as the catalogue built it.
        QStringList like;
        const QString names = Q("orders_tables");
        if (c->query(Q("SELECT table_name AS t FROM information_schema.tables WHERE table_schema = %1").arg(sqlq(ctx().compdatabase)), names) < 0)
            return;
        if (ResultSet* r = rs(names))
            for (r->first(); !r->eof(); r->skip())
                like << Q("CREATE TABLE %1.%2 LIKE %2").arg(sqlIdent(s_orders), sqlIdent(r->text(Q("t"))));
        unUSE(names);
        s_built = !like.isEmpty() && c->exec(like.join(u';')) > 0;
    }
    static void TearDownTestSuite()
    {
        if (Connection* c = Connection::get(ctx().compcn)) (void)c->exec(Q("DROP DATABASE IF EXISTS %1").arg(sqlIdent(s_orders)));
        DbTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(s_built) << "no order book database";
        for (const char* t : {"topenh", "topenl", "topnld", "topnlc", "tpzrh", "tpzrl", "tpzrlc", "tpzrhr", "mprd", "mstcat", "mbook"}) {
            ok(Q("DELETE FROM %1").arg(Q(t)));
            ok(Q("DELETE FROM %1.%2").arg(sqlIdent(s_orders), Q(t)));
        }
        for (const char* s : {"PZRMULTIPLE", "ORDINBALES", "NEG_ORDCLR", "IS_CLRDES"}) yes(s, false);
        number("ORDEXCESSVAR", 0);
        ctx().masterdbname = s_orders;
        ctx().mixcompcode = Q("F1 ");
        ok("INSERT INTO mprd (id, name, id_mgrp) VALUES (1, 'QUALITY', 4), (2, 'OTHER', 5)");
        ok("INSERT INTO mstcat (id, name, strate) VALUES (1, 'GST 5', 5), (2, 'GST 12  ', 12)");
        ok("INSERT INTO mbook (id, book, bktype) VALUES (1, 'SIP', 1)");
        ok("INSERT INTO topenh (uid, bn, id_mas, id_mbook, date) VALUES (7, '        12', 3, 1, '20240410')");
    }
    // The order book's table: with `multi` that of the order book's database.
    QString T(const char* table, bool multi) const { return multi ? sqlIdent(s_orders) + u'.' + Q(table) : Q(table); }
    void orderLine(bool multi, int euid, const char* pcs, const char* pcsr, int party = 3, int product = 1, const char* flags = "0, 0",
                   const char* date = "20240401", const char* bn = "12")
    {
        ok(Q("INSERT INTO %1 (euid, uid, bn, date, baleno, pcs, pcsr, amt, id_mas, id_mprd, issettel, iscancel, desa) "
             "VALUES (%2, 1, %3, %4, 'C9', %5, %6, 4321.50, %7, %8, %9, 'MK')")
               .arg(T("tpzrl", multi), QString::number(euid), sqlq(Q(bn)), sqlq(Q(date)), Q(pcs), Q(pcsr), QString::number(party),
                    QString::number(product), Q(flags)));
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    QString pcsr(int euid, bool multi = false) { return text(Q("SELECT CONCAT(pcsr, '') FROM %1 WHERE euid = %2").arg(T("tpzrl", multi), QString::number(euid))); }
    // A line of the screen ready for the save: every list standing on an entry.
    OrderLine line(qint64 recuid, const char* pcs)
    {
        OrderLine l;
        l.uid = 7;
        l.book = 1;
        l.branch = 1;
        l.challanNo = Q("        12");
        l.recuid = recuid;
        l.ticked = true;
        l.product = l.taxCategory = l.chart = l.packing = l.comp = 1;
        l.pcs = Decimal::fromString(Q(pcs));
        l.amt = Decimal(1000);
        l.price = Decimal::fromString(Q("12.3456"));
        l.priceon = Q("P");
        l.colourCursor = Q("crsrColorDes");
        return l;
    }
    // The pending list's row of `euid` as the screen takes it.
    void fromList(OrderLine& l)
    {
        ResultSet* r = rs(Q("due"));
        ASSERT_NE(r, nullptr);
        for (r->first(); !r->eof(); r->skip())
            if (r->integer(Q("euid")) == l.recuid) {
                l.listOrdered = Decimal::fromString(r->text(Q("pcs")).trimmed());
                l.listIssued = r->num(Q("pcsr"));
                return;
            }
        FAIL() << "order line " << l.recuid << " not listed";
    }
    OrderLineSaveResult save(const OrderLine& l)
    {
        return saveOrderLine(l, [] { return true; });
    }
    QString listed()
    {
        ResultSet* r = rs(Q("due"));
        QStringList out;
        if (r)
            for (r->first(); !r->eof(); r->skip())
                out << Q("%1 %2 %3 [%4|%5]").arg(r->text(Q("euid")), r->text(Q("no")), r->text(Q("dt")), r->text(Q("pcs")), r->text(Q("pcsdue")));
        return out.join(u';');
    }

    static QString s_orders;
    static bool s_built;
};
QString OrderLineTest::s_orders;
bool OrderLineTest::s_built = false;

TEST_F(OrderLineTest, PendingListByPartyProductStateAndTheEditedLine)
{
    for (const bool multi : {false, true}) {
        SCOPED_TRACE(multi ? "order book database" : "own database");
        yes("PZRMULTIPLE", multi);
        ok(Q("DELETE FROM tpzrl; DELETE FROM %1.tpzrl").arg(sqlIdent(s_orders)));
        orderLine(multi, 1, "100", "60", 3, 1, "0, 0", "20240402");
        orderLine(multi, 2, "100", "100");
        orderLine(multi, 3, "50", "0", 3, 1, "1, 0");      // settled
        orderLine(multi, 4, "50", "0", 3, 1, "0, 1");      // cancelled
        orderLine(multi, 5, "50", "0", 4);                 // another party
        orderLine(multi, 6, "50", "0", 3, 2);              // another product
        orderLine(multi, 7, "10.5", "0", 3, 1, "0, 0", "20240403");
        // The other database holds a line that must not show.
        orderLine(!multi, 8, "70", "0");
        QString statement;
        ASSERT_EQ(loadPendingOrderLines(Q("due"), 3, 1, -99, &statement), 1) << statement.toStdString();
        EXPECT_EQ(listed(), Q("1 12 02/04/24 [    100|     40];7 12 03/04/24 [     11|     11]"));
        // The edited line's order line shows whatever its balance, state or settlement.
        ASSERT_EQ(loadPendingOrderLines(Q("due"), 3, 1, 2, nullptr), 1);
        EXPECT_EQ(listed(), Q("2 12 01/04/24 [    100|      0];1 12 02/04/24 [    100|     40];7 12 03/04/24 [     11|     11]"));
        ASSERT_EQ(loadPendingOrderLines(Q("due"), 3, 1, 3, nullptr), 1);
        EXPECT_TRUE(listed().startsWith(Q("3 12 01/04/24"))) << listed().toStdString();
        // ... but not when it belongs to another party.
        ASSERT_EQ(loadPendingOrderLines(Q("due"), 3, 1, 5, nullptr), 1);
        EXPECT_FALSE(listed().contains(Q("5 12")));

        yes("ORDINBALES", true);
        ASSERT_EQ(loadPendingOrderLines(Q("due"), 3, 1, -99, nullptr), 1);
        EXPECT_EQ(listed(), QString());
        ASSERT_EQ(loadPendingOrderLines(Q("due"), 3, 1, 5, nullptr), 1);
        EXPECT_EQ(listed(), Q("5 12 01/04/24 [     50|     50]"));
        yes("ORDINBALES", false);
    }
}

TEST_F(OrderLineTest, RefusedPendingListKeepsItsRows)
{
    orderLine(false, 1, "100", "60");
    ASSERT_EQ(loadPendingOrderLines(Q("due"), 3, 1, -99, nullptr), 1);
    yes("PZRMULTIPLE", true);
    ctx().masterdbname = Q("zt_no_such_database");
    QString statement;
    EXPECT_LT(loadPendingOrderLines(Q("due"), 3, 1, -99, &statement), 0);
    EXPECT_TRUE(statement.contains(Q("`zt_no_such_database`.`tpzrl`"))) << statement.toStdString();
    EXPECT_EQ(listed(), Q("1 12 01/04/24 [    100|     40]"));
}

// Ordered RED 10 and BLUE 6, of which an earlier challan line took RED 4: RED 6, BLUE 6. The
// order half comes from the order book's database, the challan half from the company's.
TEST_F(OrderLineTest, ColourBalanceOfAPickedOrderLine)
{
    for (const bool multi : {false, true}) {
        SCOPED_TRACE(multi ? "order book database" : "own database");
        yes("PZRMULTIPLE", multi);
        ok(Q("DELETE FROM tpzrl; DELETE FROM tpzrlc; DELETE FROM %1.tpzrl; DELETE FROM %1.tpzrlc; DELETE FROM topenl; DELETE FROM topnlc")
               .arg(sqlIdent(s_orders)));
        orderLine(multi, 1, "16", "4");
        ok(Q("INSERT INTO %1 (uid, euid, colornm, pcs) VALUES (1, 1, 'RED', 10), (1, 1, 'BLUE', 6)").arg(T("tpzrlc", multi)));
        ok("INSERT INTO topenl (euid, uid, uid_recuid, pcs) VALUES (40, 6, 1, 4)");
        ok("INSERT INTO topnlc (uid, euid, colornm, pcs) VALUES (6, 40, 'RED', 4)");
        // A challan line of another order line does not count.
        ok("INSERT INTO topenl (euid, uid, uid_recuid, pcs) VALUES (41, 6, 9, 2)");
        ok("INSERT INTO topnlc (uid, euid, colornm, pcs) VALUES (6, 41, 'BLUE', 2)");
        bool found = false;
        ASSERT_EQ(colourBalance(1, Q("crsrColorDes"), &found), 1);
        EXPECT_TRUE(found);
        ResultSet* c = rs(Q("crsrColorDes"));
        ASSERT_NE(c, nullptr);
        QStringList rows;
        for (c->first(); !c->eof(); c->skip()) rows << c->text(Q("colornm")) + u' ' + c->num(Q("pcs")).toString(0);
        EXPECT_EQ(rows, (QStringList{Q("RED 6"), Q("BLUE 6")}));
        // An order line without colours leaves the colour rows as they were.
        ASSERT_EQ(colourBalance(2, Q("crsrColorDes"), &found), 1);
        EXPECT_FALSE(found);
        EXPECT_EQ(c->rowCount(), 2);
    }
}

// The allowed pieces of an order line of 100 with 60 issued, checked on the list as read and
// again on the stored line by the save.
TEST_F(OrderLineTest, AllowedPiecesCases)
{
    const struct {
        const char* name;
        const char* ordered;
        const char* issued;
        int excess;
        bool negative;
        const char* pcs;
        bool saved;
        const char* pcsrAfter;
    } cases[] = {
        {"5% over the balance", "100", "60", 5, false, "42", true, "102.00"},
        {"beyond 5% over", "100", "60", 5, false, "43", false, "60.00"},
        {"the balance", "100", "60", 0, false, "40", true, "100.00"},
        {"one over", "100", "60", 0, false, "40.01", false, "60.00"},
        {"any with NEG_ORDCLR", "100", "60", 0, true, "500", true, "560.00"},
        {"10.5 ordered allows 11", "10.5", "0", 0, false, "11", true, "11.00"},
        {"10.5 ordered refuses 12", "10.5", "0", 0, false, "12", false, "0.00"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        ok("DELETE FROM tpzrl; DELETE FROM topenl");
        orderLine(false, 1, t.ordered, t.issued);
        number("ORDEXCESSVAR", t.excess);
        yes("NEG_ORDCLR", t.negative);
        ASSERT_EQ(loadPendingOrderLines(Q("due"), 3, 1, -99, nullptr), 1);
        OrderLine l = line(1, t.pcs);
        fromList(l);
        const OrderLineCheck c = checkBeforeTaxQuestion(l);
        EXPECT_EQ(c.ok, t.saved);
        if (!c.ok) {
            EXPECT_EQ(c.message, Q(kOverIssue));
            EXPECT_EQ(c.focus, OrderLineFocus::Pcs);
        }
        // The save refuses on its own too.
        const OrderLineSaveResult r = save(l);
        EXPECT_EQ(r.ok, t.saved) << r.error.toStdString();
        if (!r.ok) {
            EXPECT_EQ(r.error, Q(kOverIssue));
        }
        EXPECT_EQ(pcsr(1), Q(t.pcsrAfter));
        EXPECT_EQ(text(Q("SELECT COUNT(*) FROM topenl")), Q(t.saved ? "1" : "0"));
    }
}

// An edited line of 30 drawn on a fully issued order line may keep its 30, not take 31; moved
// to another order line it gives its 30 back and takes the new pieces there.
TEST_F(OrderLineTest, EditedLineGivesBackItsPiecesBeforeTakingNew)
{
    orderLine(false, 1, "100", "100");
    orderLine(false, 2, "100", "60");
    ok("INSERT INTO topenl (euid, uid, uid_recuid, pcs, id_mprd) VALUES (50, 7, 1, 30, 1)");
    ASSERT_EQ(loadPendingOrderLines(Q("due"), 3, 1, 1, nullptr), 1);
    OrderLine l = line(1, "31");
    l.addMode = false;
    l.euid = 50;
    l.oldrecuid = 1;
    l.oldpcs = Decimal(30);
    fromList(l);
    EXPECT_EQ(checkBeforeTaxQuestion(l).message, Q(kOverIssue));
    EXPECT_FALSE(save(l).ok);
    EXPECT_EQ(pcsr(1), Q("100.00"));
    l.pcs = Decimal(30);
    ASSERT_TRUE(checkBeforeTaxQuestion(l).ok);
    ASSERT_TRUE(save(l).ok);
    EXPECT_EQ(pcsr(1), Q("100.00"));

    // Moved to order line 2: its own balance of 40 counts, without the old 30.
    l.recuid = 2;
    l.pcs = Decimal(41);
    fromList(l);
    EXPECT_EQ(checkBeforeTaxQuestion(l).message, Q(kOverIssue));
    l.pcs = Decimal(25);
    ASSERT_TRUE(checkBeforeTaxQuestion(l).ok);
    const OrderLineSaveResult r = save(l);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.euid, 50);
    EXPECT_EQ(pcsr(1), Q("70.00"));
    EXPECT_EQ(pcsr(2), Q("85.00"));
    EXPECT_EQ(text("SELECT CONCAT(uid_recuid, ' ', pcs) FROM topenl WHERE euid = 50"), Q("2 25.00"));
}

// The order line was deleted on another desktop after the pending list was read: a new line
// on it is refused and nothing is stored; an edited line whose earlier order line is gone is
// refused too, and the order line it moves to keeps its pieces.
TEST_F(OrderLineTest, LineOnADeletedOrderLineIsRefused)
{
    orderLine(false, 1, "100", "0");
    orderLine(false, 2, "100", "0");
    ASSERT_EQ(loadPendingOrderLines(Q("due"), 3, 1, 0, nullptr), 1);
    OrderLine l = line(1, "10");
    fromList(l);
    ok("DELETE FROM tpzrl WHERE euid = 1");
    OrderLineSaveResult r = save(l);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, Q(kOrderLineGone));
    EXPECT_EQ(r.title, msg::kError);
    EXPECT_EQ(r.focus, OrderLineFocus::PendingList);
    EXPECT_EQ(text("SELECT COUNT(*) FROM topenl"), Q("0"));

    ok("INSERT INTO topenl (euid, uid, uid_recuid, pcs, amt) VALUES (50, 7, 1, 30, 700)");
    OrderLine edit = line(2, "25");
    edit.addMode = false;
    edit.euid = 50;
    edit.oldrecuid = 1;
    edit.oldpcs = Decimal(30);
    r = save(edit);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, Q("The order line 1 is no longer stored; it was deleted meanwhile"));
    EXPECT_EQ(pcsr(2), Q("0.00"));
    EXPECT_EQ(text("SELECT CONCAT(uid_recuid, ' ', pcs, ' ', amt) FROM topenl WHERE euid = 50"), Q("1 30.00 700.00"));
    EXPECT_EQ(db()->transactionDepth(), 0);
}

TEST_F(OrderLineTest, LineOfARemovedChallanIsRefused)
{
    orderLine(false, 1, "100", "0");
    ASSERT_EQ(loadPendingOrderLines(Q("due"), 3, 1, 0, nullptr), 1);
    OrderLine l = line(1, "10");
    fromList(l);
    ok("DELETE FROM topenh WHERE uid = 7");
    const OrderLineSaveResult r = save(l);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, Q("The challan was removed on another desktop"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM topenl"), Q("0"));
    EXPECT_EQ(pcsr(1), Q("0.00"));
}

TEST_F(OrderLineTest, RefusalsInTheirOrder)
{
    orderLine(false, 1, "100", "0");
    const struct {
        const char* name;
        std::function<void(OrderLine&)> change;
        bool before;   // refused before the tax-type question
        const char* message;
        OrderLineFocus focus;
    } cases[] = {
        {"nothing ticked", [](OrderLine& l) { l.ticked = false; }, true, "Please select Order/Assortment", OrderLineFocus::PendingList},
        {"product changed on a bale order", [](OrderLine& l) {
             yes("ORDINBALES", true);
             l.addMode = false;
             l.openedProduct = 2;
         }, true, "Product Cant' change, select as per order", OrderLineFocus::Stays},
        {"less-meter product without full meter", [this](OrderLine&) { ok("UPDATE mprd SET islessmtr = 1 WHERE id = 1"); }, true,
         "Please check full meter is zero", OrderLineFocus::Stays},
        {"empty chart master", [](OrderLine& l) { l.chart = 0; }, false, "Error in Chart name", OrderLineFocus::Chart},
        {"no packing", [](OrderLine& l) { l.packing = 0; }, false, "Error in Packing name", OrderLineFocus::Packing},
        {"no tax category", [](OrderLine& l) { l.taxCategory = 0; }, false, "Error in Tax Category ", OrderLineFocus::TaxType},
        {"zero pieces", [](OrderLine& l) { l.pcs = Decimal(); }, false, "Zero Pcs not allowed", OrderLineFocus::Pcs},
        {"zero amount", [](OrderLine& l) { l.amt = Decimal(); }, false, "Zero amount not allowed", OrderLineFocus::Meter},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        yes("ORDINBALES", false);
        ok("UPDATE mprd SET islessmtr = 0");
        OrderLine l = line(1, "10");
        l.listOrdered = Decimal(100);
        t.change(l);
        const OrderLineCheck before = checkBeforeTaxQuestion(l);
        const OrderLineCheck after = checkAfterTaxQuestion(l);
        const OrderLineCheck& c = t.before ? before : after;
        EXPECT_FALSE(c.ok);
        EXPECT_EQ(c.message, Q(t.message));
        EXPECT_EQ(c.focus, t.focus);
        if (!t.before) {
            EXPECT_TRUE(before.ok) << before.message.toStdString();
        }
    }
    // The question names a category of another rate; 5% asks nothing.
    EXPECT_EQ(taxTypeQuestion(2), Q("5% tax type is not selected, Accept this GST 12"));
    EXPECT_EQ(taxTypeQuestion(1), QString());
    // A zero meter passes.
    OrderLine l = line(1, "10");
    l.listOrdered = Decimal(100);
    EXPECT_TRUE(checkBeforeTaxQuestion(l).ok && checkAfterTaxQuestion(l).ok);
    // With ORDINBALES an edited line of its own product is not held to the order's balance.
    yes("ORDINBALES", true);
    l.addMode = false;
    l.openedProduct = 1;
    l.pcs = Decimal(900);
    EXPECT_TRUE(checkBeforeTaxQuestion(l).ok);
}

// What a save writes: the line's columns, its bundle rows and colour rows, the bale issue row
// once per challan and order, and the bill totals of the stored voucher.
TEST_F(OrderLineTest, SaveWritesTheLineDetailsColoursAndBaleIssue)
{
    yes("PZRMULTIPLE", true);
    yes("ORDINBALES", true);
    yes("IS_CLRDES", true);
    orderLine(true, 1, "100", "0");
    ok(Q("INSERT INTO %1.tpzrh (uid, bn, bdate) VALUES (1, 'ORD-5', '20240315')").arg(sqlIdent(s_orders)));
    ASSERT_TRUE(creatCursor(Q("crsrColorDes"), Q("topnlc")));
    ResultSet* c = rs(Q("crsrColorDes"));
    c->append({{Q("colornm"), Q("RED")}, {Q("pcs"), 6}});
    c->append({{Q("colornm"), Q("BLUE")}, {Q("pcs"), 0}});
    c->append({{Q("colornm"), Q("PINK")}, {Q("pcs"), -2}});
    OrderLine l = line(1, "120");
    l.cut = Decimal::fromString(Q("1.5"));
    l.meter = Decimal(180);
    l.goodsdtlb = Q("second goods");
    l.details = {{Decimal(10), Decimal(12), {}, {}, {}}, {Decimal(5), Decimal(), {}, {}, {}}, {Decimal(), Decimal(3), {}, {}, {}}};
    const OrderLineSaveResult r = saveOrderLine(l);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(text(Q("SELECT CONCAT_WS('|', baleno, contno, ordno, orddt, price, pcs, meter, id_mgrp, uid_recuid, goodsdtlb, "
                     "id_mstamp) FROM topenl WHERE euid = %1").arg(r.euid)),
              Q("12|C9|ORD-5|2024-03-15|12.3460|120.00|180.000|4|1|second goods|0"));
    EXPECT_EQ(text(Q("SELECT GROUP_CONCAT(CONCAT(pcs, 'x', meter) ORDER BY eruid) FROM topnld WHERE euid = %1").arg(r.euid)),
              Q("10.00x12.000"));
    EXPECT_EQ(text(Q("SELECT GROUP_CONCAT(CONCAT(colornm, ' ', pcs) ORDER BY id) FROM topnlc WHERE uid = 7 AND euid = %1").arg(r.euid)),
              Q("RED 6.00,PINK -2.00"));
    EXPECT_EQ(c->rowCount(), 0);
    EXPECT_EQ(pcsr(1, true), Q("120.00"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tpzrl WHERE pcsr <> 0"), Q("0"));
    // The bill totals ran on the stored challan.
    EXPECT_EQ(text("SELECT CONCAT(amt, '') FROM topenh WHERE uid = 7"), Q("1000.00"));

    // A second line of the same challan and order adds no second bale issue row.
    ASSERT_TRUE(saveOrderLine(line(1, "5")).ok);
    EXPECT_EQ(text(Q("SELECT GROUP_CONCAT(CONCAT(fcode, ':', uid, ':', uid_issue, ':', baleno)) FROM %1.tpzrhr").arg(sqlIdent(s_orders))),
              Q("F1:1:7:12"));
    EXPECT_EQ(text("SELECT CONCAT(amt, '') FROM topenh WHERE uid = 7"), Q("2000.00"));

    // Without IS_CLRDES the stored colour rows stay.
    yes("IS_CLRDES", false);
    OrderLine edit = line(1, "120");
    edit.addMode = false;
    edit.euid = r.euid;
    edit.oldrecuid = 1;
    edit.oldpcs = Decimal(120);
    ASSERT_TRUE(save(edit).ok);
    EXPECT_EQ(text(Q("SELECT COUNT(*) FROM topnlc WHERE euid = %1").arg(r.euid)), Q("2"));
    EXPECT_EQ(pcsr(1, true), Q("125.00"));
}

// A refused detail row after the old order line was lowered and the new one raised: both
// order lines, the line and its details are as they were.
TEST_F(OrderLineTest, RefusedStatementLosesNothing)
{
    orderLine(false, 1, "100", "90");
    orderLine(false, 2, "100", "0");
    ok("INSERT INTO topenl (euid, uid, uid_recuid, pcs, amt) VALUES (50, 7, 1, 30, 700)");
    ok("INSERT INTO topnld (uid, euid, pcs, meter) VALUES (7, 50, 10, 3)");
    ok("DROP TRIGGER IF EXISTS topnld_refuse");
    ok("CREATE TRIGGER topnld_refuse BEFORE INSERT ON topnld FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no details today'");
    OrderLine l = line(2, "25");
    l.addMode = false;
    l.euid = 50;
    l.oldrecuid = 1;
    l.oldpcs = Decimal(30);
    l.details = {{Decimal(5), Decimal(5), {}, {}, {}}};
    const OrderLineSaveResult r = save(l);
    ok("DROP TRIGGER topnld_refuse");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(Q("no details today"))) << r.error.toStdString();
    EXPECT_EQ(r.title, msg::kServerError);
    EXPECT_EQ(pcsr(1), Q("90.00"));
    EXPECT_EQ(pcsr(2), Q("0.00"));
    EXPECT_EQ(text("SELECT CONCAT(uid_recuid, ' ', pcs, ' ', amt) FROM topenl WHERE euid = 50"), Q("1 30.00 700.00"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(pcs, 'x', meter)) FROM topnld WHERE euid = 50"), Q("10.00x3.000"));
    EXPECT_EQ(db()->transactionDepth(), 0);
}

// Two desktops each issue 25 pieces from a balance of 40, both from the same list as read:
// one is saved, the other refused on the stored balance, and the order line took 25 only.
TEST_F(OrderLineTest, TwoDesktopsCannotOverIssueOneOrderLine)
{
    orderLine(true, 1, "100", "60");
    std::vector<std::unique_ptr<QProcess>> savers;
    for (int i = 0; i < 2; ++i) {
        savers.push_back(std::make_unique<QProcess>());
        savers.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        savers.back()->start(Q(ORDERLINE_SAVER), {zavtest::dsnPath(), ctx().compdatabase, s_orders, Q("25"), Q("400")});
    }
    QList<int> codes;
    for (auto& p : savers) {
        ASSERT_TRUE(p->waitForFinished(60000));
        codes << p->exitCode();
    }
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (QList<int>{0, 1}));
    EXPECT_EQ(pcsr(1, true), Q("85.00"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM topenl"), Q("1"));
}
