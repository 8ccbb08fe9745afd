// The yarn agency's products on a company-year database: the entry's start and fixed values,
// the same-name warning, the kept columns, the group change into seven line tables in one
// transaction, the list's panel and the deletion that voucher lines and markas stop.
#include "ag_masprd.h"
#include "dropdownlst.h"
#include "masterfixture.h"
#include "resultset.h"
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QLineEdit>

namespace {

#define L QStringLiteral

const char* const kGroupLines[] = {"tpurl", "twsll", "tslsl", "topenl", "tprjl", "tpopl", "toprl"};

class AgencyProducts : public MasterScreens {
protected:
    void SetUp() override
    {
        MasterScreens::SetUp();
        showScreens = true;
        for (const char* t : {"mprd", "mgrp", "mcmpny", "mmarka", "tpurl", "twsll", "tslsl", "topenl", "tprjl", "tpopl", "toprl", "tpzrl"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("INSERT INTO mgrp (id, name) VALUES (1, 'COTTON COUNTS'), (2, 'BLENDS')");
        ok("INSERT INTO mcmpny (id, name) VALUES (3, 'VARDHMAN'), (4, 'TRIDENT')");
    }
    std::unique_ptr<ag_masprdadd> product(bool add, qint64 code = 0, bool fromList = true)
    {
        return entry<ag_masprdadd>(L("yarn\\ag_masprdadd"), add, code, fromList);
    }
    static QLineEdit* box(QWidget* w, const char* name) { return MasterScreens::box(w, QString::fromLatin1(name)); }
    QString groups(qint64 prd)
    {
        QStringList out;
        for (const char* t : kGroupLines)
            out << text(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(id_mgrp), '-') FROM %1 WHERE id_mprd = %2")
                            .arg(QLatin1String(t), QString::number(prd)));
        return out.join(u'|');
    }
};

} // namespace

TEST_F(AgencyProducts, ANewProductStartsFromTheLastAndWritesTheFixedValues)
{
    auto e = product(true);
    EXPECT_EQ(box(e.get(), "txtname")->text(), QString());
    EXPECT_EQ(box(e.get(), "txtprice")->text() + u'|' + box(e.get(), "txtvatprice")->text(), L("0.00|0.00"));
    box(e.get(), "txtname")->setText(L("COTTON"));
    e->makeLookup()->setSeleval(4);
    e->groupLookup()->setSeleval(1);
    box(e.get(), "txtvatprice")->setText(L("182.50"));
    box(e.get(), "txtprice")->setText(L("190"));
    ASSERT_TRUE(e->save()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', name, id_mcmpny, id_mgrp, vatprice, price, strppk, priceon, fressec, ignorecut, isfall, "
                   "issaree, id_uadd, uaddtime > 0) FROM mprd"),
              L("COTTON|4|1|182.500|190.0000|1|M|F|1|1|0|") + ramesh + L("|1"));
    // Opened from the list the screen stays, filled from the product just saved but its name,
    // which the next product's clerk types.
    EXPECT_EQ(box(e.get(), "txtname")->text(), QString());
    EXPECT_EQ(e->makeLookup()->storedCode().toLongLong(), 4);
    EXPECT_EQ(box(e.get(), "txtvatprice")->text(), L("182.50"));

    // The same name in the same case warns and is saved; a name differing in case saves silently.
    responder.clear();
    box(e.get(), "txtname")->setText(L("COTTON"));
    ASSERT_TRUE(e->save());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, L("COTTON Already Exists"));
    EXPECT_EQ(responder.shown()[0].title, L("Duplicate Entry"));
    EXPECT_EQ(responder.shown()[0].icon, msg::Icon::None);
    EXPECT_EQ(count("SELECT COUNT(*) FROM mprd WHERE BINARY name = 'COTTON'"), 2);
    responder.clear();
    box(e.get(), "txtname")->setText(L("cotton"));
    ASSERT_TRUE(e->save());
    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(count("SELECT COUNT(*) FROM mprd"), 3);

    // Blanks are refused and nothing is written.
    box(e.get(), "txtname")->setText(L("   "));
    responder.clear();
    EXPECT_FALSE(e->save());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, L("Blank Name Not Allowed"));
    EXPECT_EQ(responder.shown()[0].title, L("ZAV:Error"));
    EXPECT_EQ(responder.shown()[0].icon, msg::Icon::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM mprd"), 3);

    // From a pick list the screen closes after one save.
    auto p = product(true, 0, false);
    EXPECT_EQ(p->code21.toInt(), -99);
    box(p.get(), "txtname")->setText(L("POLY 2/40"));
    ASSERT_TRUE(p->save());
    EXPECT_EQ(p->result(), QDialog::Accepted);
}

TEST_F(AgencyProducts, AnEditKeepsTheColumnsTheScreenDoesNotHold)
{
    ok("INSERT INTO mprd (id, name, hsncode, id_mstcat, comm, id_mgrp, id_mcmpny, priceon, strppk, cut, pack) "
       "VALUES (5, 'VISCOSE 30S', '5509', 6, 2.50, 1, 3, 'K', 4, 45.36, 'RED')");
    auto e = product(false, 5);
    EXPECT_EQ(box(e.get(), "txtname")->text(), L("VISCOSE 30S"));
    EXPECT_EQ(e->groupLookup()->storedCode().toLongLong(), 1);
    box(e.get(), "txtprice")->setText(L("210.75"));
    ASSERT_TRUE(e->save()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'|'));   // same group: nothing asked
    EXPECT_EQ(text("SELECT CONCAT_WS('|', hsncode, id_mstcat, comm, price, priceon, strppk, cut, pack, id_uedit, uedittime > 0) "
                   "FROM mprd WHERE id = 5"),
              L("5509|6|2.50|210.7500|M|1|0.00||") + ramesh + L("|1"));
    EXPECT_EQ(e->result(), QDialog::Accepted);

    // A product deleted elsewhere meanwhile is reported, not saved.
    auto gone = product(false, 5);
    ok("DELETE FROM mprd");
    responder.clear();
    EXPECT_FALSE(gone->save());
    EXPECT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM mprd"), 0);
}

TEST_F(AgencyProducts, AGroupChangeRewritesTheSevenLineTablesInOneTransaction)
{
    ok("INSERT INTO mprd (id, name, id_mgrp) VALUES (7, 'COTTON 40S', 1)");
    for (const char* t : kGroupLines) ok(QStringLiteral("INSERT INTO %1 (uid, id_mprd, id_mgrp) VALUES (1, 7, 1)").arg(QLatin1String(t)));
    ok("INSERT INTO tpzrl (uid, id_mprd, id_mgrp) VALUES (1, 7, 1)");
    const QString question = L("Product Group has been changed  \nChange in Sales/Purchase Transactions ?");
    {   // No, the default: only the product changes.
        auto e = product(false, 7);
        e->groupLookup()->setSeleval(2);
        responder.clear();
        ASSERT_TRUE(e->save());
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].text, question);
        EXPECT_EQ(responder.shown()[0].title, L("ZAV::Info"));
        EXPECT_EQ(groups(7), L("1|1|1|1|1|1|1"));
        EXPECT_EQ(count("SELECT id_mgrp FROM mprd WHERE id = 7"), 2);
    }
    ok("UPDATE mprd SET id_mgrp = 1 WHERE id = 7");
    // A trigger failing the fourth rewrite: all eight tables as before.
    ok("CREATE TRIGGER topenl_refuse BEFORE UPDATE ON topenl FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'challan lines locked'");
    {
        auto e = product(false, 7);
        e->groupLookup()->setSeleval(2);
        responder.clear();
        responder.push(msg::Answer::Yes);
        EXPECT_FALSE(e->save());
        EXPECT_TRUE(responder.sawText(L("challan lines locked")));
        EXPECT_FALSE(responder.sawText(L("Updated.....")));
        EXPECT_EQ(groups(7), L("1|1|1|1|1|1|1"));
        EXPECT_EQ(count("SELECT id_mgrp FROM mprd WHERE id = 7"), 1);
    }
    ok("DROP TRIGGER topenl_refuse");
    {
        auto e = product(false, 7);
        e->groupLookup()->setSeleval(2);
        responder.clear();
        responder.push(msg::Answer::Yes);
        ASSERT_TRUE(e->save());
        EXPECT_EQ(responder.texts().last(), L("Updated....."));
        EXPECT_EQ(responder.shown().last().title, L("ZAV"));
        EXPECT_EQ(groups(7), L("2|2|2|2|2|2|2"));
        // Order lines are not among them.
        EXPECT_EQ(count("SELECT id_mgrp FROM tpzrl WHERE id_mprd = 7"), 1);
    }
}

TEST_F(AgencyProducts, TheListShowsItsPanelAndADeleteStopsAtMarkasAndLines)
{
    ok("INSERT INTO mprd (id, name, id_mgrp, id_mcmpny, vatprice, price) VALUES (7, 'COTTON 40S', 2, 3, 150.5, 160), "
       "(8, 'ACRYLIC', 0, 0, 0, 0), (9, 'NYLON', 1, 4, 0, 0)");
    auto l = list<ag_masprd>(L("yarn\\ag_masprd"));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->windowTitle(), L("Product Master"));
    ASSERT_EQ(l->rowCount(), 3);
    ASSERT_TRUE(l->chooseId(7));
    EXPECT_EQ(l->panelText(), L("COTTON 40S|VARDHMAN|BLENDS|150.5|160"));
    ASSERT_TRUE(l->chooseId(8));   // no make or group: still listed
    EXPECT_EQ(l->panelText(), L("ACRYLIC|||0|0"));

    struct Case {
        const char* use;
        const char* shown;
    };
    const Case cases[] = {
        {"INSERT INTO mmarka (name, id_mprd) VALUES ('RK', 7)", "This Entry Link with 1 Marka "},
        {"INSERT INTO tslsl (uid, id_mprd) VALUES (1, 7), (1, 7), (2, 7)", "This Entry Link with 3 Invoice Lines "},
        {"INSERT INTO tpzrl (uid, id_mprd) VALUES (1, 7)", "This Entry Link with 1 Order Lines "},
        {"INSERT INTO toprl (uid, id_mprd) VALUES (1, 7)", "This Entry Link with 1 Consumable Purchase Lines "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        for (const char* t : {"mmarka", "tslsl", "tpzrl", "toprl"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok(QString::fromLatin1(c.use));
        ASSERT_TRUE(l->chooseId(7));
        responder.clear();
        responder.push(msg::Answer::Yes);
        l->deleteEntry();
        ASSERT_EQ(responder.shown().size(), 2) << qPrintable(responder.texts().join(u'|'));
        EXPECT_EQ(responder.shown()[0].text, L("Are You Sure to Delete COTTON 40S"));
        EXPECT_EQ(responder.shown()[0].title, L("Confirmation"));
        EXPECT_EQ(responder.shown()[1].text, QString::fromLatin1(c.shown));
        EXPECT_EQ(responder.shown()[1].title, L("Deletion Aborted"));
        EXPECT_EQ(count("SELECT COUNT(*) FROM mprd WHERE id = 7"), 1);
    }
    // No, the default, keeps it; with nothing naming it Yes deletes it.
    for (const char* t : {"mmarka", "tslsl", "tpzrl", "toprl"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    ASSERT_TRUE(l->chooseId(7));
    responder.clear();
    l->deleteEntry();
    EXPECT_EQ(count("SELECT COUNT(*) FROM mprd WHERE id = 7"), 1);
    ASSERT_TRUE(l->chooseId(7));
    responder.push(msg::Answer::Yes);
    l->deleteEntry();
    EXPECT_EQ(count("SELECT COUNT(*) FROM mprd WHERE id = 7"), 0);
    EXPECT_EQ(l->rowCount(), 2);
}

// Pictures of the list and the entry on the whole display, when ZAV_SCREENSHOT_DIR names a folder
// (run under a real X display with a window manager).
TEST_F(AgencyProducts, Pictures)
{
    const QString shots = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (shots.isEmpty()) GTEST_SKIP() << "no ZAV_SCREENSHOT_DIR";
    ok("INSERT INTO mprd (id, name, id_mgrp, id_mcmpny, vatprice, price) VALUES (7, 'COTTON 40S COMBED', 1, 3, 182.5, 190), "
       "(8, 'POLY VISCOSE 2/30', 2, 4, 145, 151.25), (9, 'ACRYLIC 2/32', 2, 0, 210, 0)");
    auto l = list<ag_masprd>(L("yarn\\ag_masprd"));
    ASSERT_TRUE(l);
    l->chooseId(8);
    QTest::qWait(600);
    l->screen()->grabWindow(0).save(shots + L("/ag_masprd-1366x768.png"));
    auto e = product(false, 8);
    QTest::qWait(600);
    e->screen()->grabWindow(0).save(shots + L("/ag_masprdadd-1366x768.png"));
}
