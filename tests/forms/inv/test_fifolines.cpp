// The FIFO despatch line forms on a real company-year database: the unit despatch's form with
// its marka, and the plain form whose line table follows the voucher's subtype. Neither takes
// anything from a received line.
#include "testdb.h"

#include "dropdownlst.h"
#include "handover.h"
#include "invshowgdfifoprdadd.h"
#include "registry.h"
#include "txt.h"
#include "voucherhosts.h"

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

// Plays the voucher screen that owns the line forms. It answers the form's questions about book
// and subtype from plain fields and leaves its grid calls empty. The one thing it records is how
// often a form asked for a recalculation.
class FifoHost : public QObject, public LineScreenHost {
public:
    QString sub = S("PGU");
    int calcs = 0;
    QString bookSubtype() const override { return sub; }
    int bookKind() const override { return 1; }
    QString headerBillNo() const override { return {}; }
    void setCurrentLine(qint64) override {}
    // The increment comes before the comparison, so the first call already returns true and the
    // form sees a recalculation that worked.
    bool cmdcalc() override { return ++calcs > 0; }
    void rebuildLineGrid() override {}
};

// Books 31 unit despatch, 32 goods despatch, 33 grey return, 34 opening; one voucher each.
class FifoLines : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ctx().branchcode = S("1");
        // The hand-over record is shared state. Starting from a default one keeps values that an
        // earlier test left there from reaching the form under test.
        handover() = HandOver();
        clearSettings();
        setSetting(S("COSTCENTER"), SettingValue::yesNo(true));
        for (const char* t : {"mbook", "mas", "mprd", "mgrp", "mmarka", "tpurl", "tgduh", "tgdul", "tgdih", "tgdil", "tgdrh", "tgdrl"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("INSERT INTO mbook (id, book, name, type, bktype) VALUES (31, 'PGU', 'UNIT GD', 'S', 1), (32, 'PGD', 'GD', 'S', 1), "
           "(33, 'PGR', 'RETURN', 'S', 1), (34, 'POP', 'OPENING', 'S', 1)");
        ok("INSERT INTO mas (id, name) VALUES (11, 'BALAJI WEAVERS'), (12, 'KRISHNA SILK')");
        ok("INSERT INTO mgrp (id, name) VALUES (4, 'GREY')");
        // Product 30 has marka 40 and product 31 has none, so the choice of product decides
        // whether the marka check can pass. Both belong to group 4, which the stored line must
        // show although the tests never set a group.
        ok("INSERT INTO mprd (id, name, id_mgrp) VALUES (30, 'GREY 60', 4), (31, 'NO MARKA', 4)");
        ok("INSERT INTO mmarka (id, name, id_mprd) VALUES (40, 'SHREE', 30)");
        // A received line with 10 pieces and pcsr 0. It is the single row of tpurl, so the tests
        // can read pcsr back without a condition and show that despatching left it alone.
        ok("INSERT INTO tpurl (euid, uid, pcs, pcsr) VALUES (1, 500, 10, 0)");
        ok("INSERT INTO tgduh (uid, date, id_mbook, id_mas) VALUES (800, '20240420', 31, 1)");
        ok("INSERT INTO tgdih (uid, date, id_mbook, id_mas) VALUES (801, '20240420', 32, 11), (803, '20240420', 34, 11)");
        ok("INSERT INTO tgdrh (uid, date, id_mbook, id_mas) VALUES (802, '20240420', 33, 11)");
    }
    void TearDown() override
    {
        clearSettings();
        DbTest::TearDown();
    }
    // The form reads its voucher, book and mode from the hand-over record, so that is filled
    // before the form is built. A negative euid means a new line: the default -99 gives add mode,
    // a stored euid gives an edit. The form gets a plain pointer to host, which must outlive it;
    // as a fixture member it does.
    std::unique_ptr<invshowgdfifoprdadd> open(int form, const char* sub, qint64 book, qint64 uid, qint64 euid = -99)
    {
        host.sub = S(sub);
        HandOver& h = handover();
        h.uid21 = uid;
        h.euid21 = euid;
        h.bkcode21 = QString::number(book);
        h.bksubtype21 = host.sub;
        h.addmode21 = euid < 0;
        h.invItemLimit21 = 0;
        h.callFromForm1 = &host;
        auto s = std::make_unique<invshowgdfifoprdadd>(fifoLineForms()[form]);
        // EXPECT and not ASSERT, because an ASSERT macro returns without a value and this function
        // has to return the form.
        EXPECT_TRUE(s->Load());
        s->prepare();
        return s;
    }
    // Leaves the marka unset, so a caller of form 0 picks it afterwards. The product is followed
    // by productLeft, as when the user leaves that field.
    void fill(invshowgdfifoprdadd& s, qint64 product, qint64 party, int pcs, const char* lot)
    {
        s.product()->setSeleval(product);
        s.productLeft(false);
        s.list(S("invRECmas"))->setSeleval(party);
        s.setNumber(S("pcs"), Decimal(pcs));
        s.setNumber(S("meter"), Decimal::fromString(S("95.5")));
        s.setText(S("baleno"), S(lot));
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }

    FifoHost host;
};

} // namespace

TEST_F(FifoLines, UnitDespatchLinesNeedAMarkaAndTakeNothing)
{
    auto s = open(0, "PGU", 31, 800);
    fill(*s, 31, 11, 5, "L1");
    // Product 31 has no marka to choose, so the save must stop at the check and the line table
    // stays empty.
    EXPECT_FALSE(s->save());
    EXPECT_EQ(responder.shown().last().text, S("Error in Marka List"));
    EXPECT_EQ(text(S("SELECT COUNT(*) FROM tgdul")), S("0"));

    // Two saves without a change store two equal lines; the lot is kept trimmed, and the
    // received line keeps its pieces.
    fill(*s, 30, 11, 5, " L1  ");
    s->list(S("markalst"))->setSeleval(40);
    ASSERT_TRUE(s->save());
    // After a save the pieces are cleared but the lot stays, so the second line needs just pieces
    // and meters entered again.
    EXPECT_EQ(s->number(S("pcs")), Decimal());
    EXPECT_EQ(s->text(S("baleno")).trimmed(), S("L1"));
    s->setNumber(S("pcs"), Decimal(5));
    s->setNumber(S("meter"), Decimal::fromString(S("95.5")));
    ASSERT_TRUE(s->save());
    EXPECT_EQ(text(S("SELECT GROUP_CONCAT(CONCAT_WS('|', uid, id_mbook, id_mbrnch, id_mprd, id_mgrp, id_mmarka, pcs, meter, baleno, "
                     "id_mas2, uid_recuid) ORDER BY euid SEPARATOR ';') FROM tgdul")),
              S("800|31|1|30|4|40|5.00|95.50|L1|11|0;800|31|1|30|4|40|5.00|95.50|L1|11|0"));
    EXPECT_EQ(text(S("SELECT id_mas2 FROM tgduh WHERE uid = 800")), S("11"));
    EXPECT_EQ(text(S("SELECT CAST(pcsr AS CHAR) FROM tpurl")), S("0.00"));
    // save ran three times but the count is 2: the refused one asked for no recalculation.
    EXPECT_EQ(host.calcs, 2);

    // Editing the first line to another party names that party in the header.
    const qint64 first = text(S("SELECT MIN(euid) FROM tgdul")).toLongLong();
    // Passing the stored euid opens the form in edit mode, and the 5 pieces read back show that
    // the line was loaded.
    auto e = open(0, "PGU", 31, 800, first);
    EXPECT_EQ(e->number(S("pcs")), Decimal(5));
    e->list(S("invRECmas"))->setSeleval(12);
    e->setNumber(S("pcs"), Decimal(7));
    ASSERT_TRUE(e->save());
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(id_mas2, '|', pcs) FROM tgdul WHERE euid = %1").arg(first)), S("12|7.00"));
    EXPECT_EQ(text(S("SELECT id_mas2 FROM tgduh WHERE uid = 800")), S("12"));
}

TEST_F(FifoLines, PlainFormWritesTheSubtypesTable)
{
    struct Case {
        const char* sub;
        qint64 book, uid;
        // PGD and POP share tgdil. Their vouchers 801 and 803 keep the rows apart, which is why
        // the check below selects by uid.
        const char* table;
    } cases[] = {{"PGU", 31, 800, "tgdul"}, {"PGR", 33, 802, "tgdrl"}, {"PGD", 32, 801, "tgdil"}, {"POP", 34, 803, "tgdil"}};
    for (const Case& c : cases) {
        auto s = open(1, c.sub, c.book, c.uid);
        fill(*s, 31, 12, 3, "LOT9");   // a product without markas is fine here
        ASSERT_TRUE(s->save()) << c.sub << qPrintable(responder.texts().join(u'|'));
        // The closing 0 is uid_recuid: the line was stored without a link to a received line.
        EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS('|', id_mprd, pcs, baleno, id_mas2, uid_recuid) FROM %1 WHERE uid = %2")
                           .arg(QLatin1String(c.table), QString::number(c.uid))),
                  S("31|3.00|LOT9|12|0"))
            << c.sub;
    }
    EXPECT_EQ(text(S("SELECT CAST(pcsr AS CHAR) FROM tpurl")), S("0.00"));
}
