// The states of an order or packing slip on its header and lines: set with a date, the
// undispatched bales written off on cancel and settle, undone to 1 January 1990, one transaction.
#include "orderstates.h"
#include "testdb.h"

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

} // namespace

class OrderStatesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The queries in state() read the header table without a WHERE, so it must hold one row:
        // with two, the subquery returns more than one row and MySQL fails the whole statement.
        for (const char* t : {"tpzrh", "tpzrl", "topenh", "topenl"})
            ok(QStringLiteral("DELETE FROM %1").arg(L(t)));
        ok("DROP TRIGGER IF EXISTS ordstate_refuse");
        // Order 7: bales ordered and dispatched 10/4, 5/6 and 0/0; slip 8 alike.
        ok("INSERT INTO tpzrh (uid, slno) VALUES (7, 1)");
        ok("INSERT INTO tpzrl (euid, uid, nbales, nbalesd, nbalesc) VALUES (71,7,10,4,0),(72,7,5,6,0),(73,7,0,0,2)");
        ok("INSERT INTO topenh (uid, psno) VALUES (8, '1')");
        ok("INSERT INTO topenl (euid, uid, nbales, nbalesd, nbalesc) VALUES (81,8,10,4,0),(82,8,5,6,0),(83,8,0,0,2)");
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS ordstate_refuse");
        DbTest::TearDown();
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    // Header and lines: flag, date and the written-off bales.
    QString state(const char* h, const char* l, const char* flag, const char* date)
    {
        // CONCAT_WS skips NULL, so a date left NULL shortens the text and fails the comparison.
        // Lines come in euid order: flag 1 and date 20310203 on a header and one line with 6 bales
        // give "1:20310203 1:20310203:6.00".
        return text(QStringLiteral("SELECT CONCAT((SELECT CONCAT_WS(':', %3, %4) FROM %1), ' ', "
                                   "(SELECT GROUP_CONCAT(CONCAT_WS(':', %3, %4, nbalesc) ORDER BY euid) FROM %2))")
                        .arg(L(h), L(l), L(flag), L(date)));
    }
    bool change(const char* h, const char* l, qint64 uid, OrderState s, bool set, QString* error = nullptr)
    {
        // The same date goes in for set and undo, yet the undone texts show 19900101, so an undo
        // must not store the date it is given.
        OrderStateChange c{L(h), L(l), uid, s, set, QDate(2031, 2, 3)};
        return changeOrderState(c, error);
    }
};

TEST_F(OrderStatesTest, EachStateSetAndUndoneOnOrdersAndSlips)
{
    const struct {
        const char *h, *l;
        qint64 uid;
        OrderState state;
        const char *flag, *date;
        const char *set, *undone;
    } cases[] = {
        // A date outside any year passes; 10 - 4 and 5 - 6 written off, kept on the undo.
        {"tpzrh", "tpzrl", 7, OrderState::Cancel, "iscancel", "cdate", "1:20310203 1:20310203:6.00,1:20310203:-1.00,1:20310203:0.00",
         "0:19900101 0:19900101:6.00,0:19900101:-1.00,0:19900101:0.00"},
        {"topenh", "topenl", 8, OrderState::Settle, "issettel", "sdate",
         "1:20310203 1:20310203:6.00,1:20310203:-1.00,1:20310203:0.00", "0:19900101 0:19900101:6.00,0:19900101:-1.00,0:19900101:0.00"},
        // Hold changes no bales.
        {"tpzrh", "tpzrl", 7, OrderState::Hold, "ishold", "holddt", "1:20310203 1:20310203:0.00,1:20310203:0.00,1:20310203:2.00",
         "0:19900101 0:19900101:0.00,0:19900101:0.00,0:19900101:2.00"},
        {"topenh", "topenl", 8, OrderState::Hold, "ishold", "holddt", "1:20310203 1:20310203:0.00,1:20310203:0.00,1:20310203:2.00",
         "0:19900101 0:19900101:0.00,0:19900101:0.00,0:19900101:2.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        ok(QStringLiteral("UPDATE %1 SET nbalesc = IF(euid MOD 10 = 3, 2, 0)").arg(L(c.l)));
        ASSERT_TRUE(change(c.h, c.l, c.uid, c.state, true));
        EXPECT_EQ(state(c.h, c.l, c.flag, c.date), L(c.set));
        ASSERT_TRUE(change(c.h, c.l, c.uid, c.state, false));
        EXPECT_EQ(state(c.h, c.l, c.flag, c.date), L(c.undone));
    }
}

TEST_F(OrderStatesTest, ARefusedLineUpdateLeavesTheHeaderAndAMissingVoucherIsNamed)
{
    ok("CREATE TRIGGER ordstate_refuse BEFORE UPDATE ON tpzrl FOR EACH ROW "
       "BEGIN IF NEW.euid = 72 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'line 72 is locked'; END IF; END");
    QString error;
    EXPECT_FALSE(change("tpzrh", "tpzrl", 7, OrderState::Cancel, true, &error));
    EXPECT_TRUE(error.contains(L("line 72 is locked"))) << qPrintable(error);
    EXPECT_EQ(text(L("SELECT CONCAT((SELECT CONCAT_WS(':', iscancel, IFNULL(cdate, '')) FROM tpzrh), ' ', "
                     "(SELECT SUM(iscancel) + SUM(nbalesc) FROM tpzrl))")),
              L("0: 2.00"));
    EXPECT_FALSE(change("tpzrh", "tpzrl", 99, OrderState::Hold, true, &error));
    EXPECT_EQ(error, L("The voucher is no longer stored"));
    // The sales tables are refused too, although uid 7 exists as an order. The count that follows
    // shows that none of the refused calls put a line of order 7 on hold.
    EXPECT_FALSE(change("tslsh", "tslsl", 7, OrderState::Hold, true, &error));
    EXPECT_EQ(text(L("SELECT COUNT(*) FROM tpzrl WHERE ishold = 1")), L("0"));
}
