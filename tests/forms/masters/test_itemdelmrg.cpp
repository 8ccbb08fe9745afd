// Delete and merge of the item masters: products, consumables, packings, markas, charts and
// colours on the shared screen, and the item lists' Del opening them.
#include "delmrgscreen.h"
#include "masterfixture.h"
#include "modal.h"
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// SetUp empties these before it seeds its rows. The seeds use fixed ids and the tests compare
// exact link counts, so a row left in one of these tables would collide with a seed or turn up as
// an extra link.
const char* const kTables[] = {"mprd", "mcprd", "mpack", "mmarka", "mchart", "mclr", "mstamp", "tslsl",
                               "toprl", "topcl", "tcboml", "tpurl", "mgrp", "mcmpny", "mcont", "mstcat"};

// Products 1 POPLIN and 2 SATIN; consumable 1 SODA; packings 1 BOX and 2 ROLL; chart 1 SHADES
// with colours 1 RED and 2 BLUE, chart 2 EMPTY; markas 1 M1 and 2 M2 of POPLIN, 3 M3 of SATIN.
class ItemDelMerge : public MasterScreens {
protected:
    // The base's SetUp runs first. The trigger is dropped next, because one left by a run that was
    // cut short would refuse updates of mstamp in later tests. Tables are emptied before the
    // inserts, which rely on ids 1 to 3 being free.
    void SetUp() override
    {
        MasterScreens::SetUp();
        ok("DROP TRIGGER IF EXISTS mstamp_refuse");
        for (const char* t : kTables) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // The pack is seeded because the product screen shows it after the name: product 1 reads
        // as "POPLIN 44" both on the screen and in the merge question.
        ok("INSERT INTO mprd (id, name, pack) VALUES (1, 'POPLIN', '44'), (2, 'SATIN', '58')");
        ok("INSERT INTO mcprd (id, name, hsncode) VALUES (1, 'SODA', '2836')");
        ok("INSERT INTO mpack (id, name) VALUES (1, 'BOX'), (2, 'ROLL')");
        ok("INSERT INTO mchart (id, name) VALUES (1, 'SHADES'), (2, 'EMPTY')");
        // Both colours hang on chart 1, so SHADES counts two links while EMPTY has none and can be
        // deleted.
        ok("INSERT INTO mclr (id, name, id_mchart) VALUES (1, 'RED', 1), (2, 'BLUE', 1)");
        ok("INSERT INTO mmarka (id, name, id_mprd) VALUES (1, 'M1', 1), (2, 'M2', 1), (3, 'M3', 2)");
    }
    void TearDown() override
    {
        // Dropped here as well as in the test itself, since an ASSERT that fails returns from the
        // test before its own DROP is reached.
        ok("DROP TRIGGER IF EXISTS mstamp_refuse");
        MasterScreens::TearDown();
    }
    // Builds a delete and merge screen on one record. The id travels through the handover under
    // the name the screen looks for, so it has to be set before build. The caller owns the screen
    // and tests the pointer.
    std::unique_ptr<DelMergeScreen> screen(const char* name, const char* field, qint64 id)
    {
        handover().set(QString::fromLatin1(field), id);
        return build<DelMergeScreen>(QString::fromLatin1(name));
    }
    static QString status(DelMergeScreen* s) { return s->statusBox()->toPlainText(); }
    // Every reference of the product fixture, for before-and-after comparisons.
    QString productRefs()
    {
        // The parts are the products, then who names them in tslsl, mstamp, toprl and mmarka.
        // GROUP_CONCAT over no rows gives NULL, and CONCAT_WS skips NULL, so an empty table drops
        // its part instead of leaving a blank one. With mmarka empty the text has four parts, such
        // as "1,2|1,2|1|1".
        return text("SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(id ORDER BY id) FROM mprd), "
                    "(SELECT GROUP_CONCAT(id_mprd ORDER BY euid) FROM tslsl), (SELECT GROUP_CONCAT(id_mprd ORDER BY id) FROM mstamp), "
                    "(SELECT GROUP_CONCAT(id_mprd ORDER BY euid) FROM toprl), (SELECT GROUP_CONCAT(id_mprd ORDER BY id) FROM mmarka))");
    }
};

// Runs one merge twice on the same screen: first with the server refusing the stamp, then with the
// refusal lifted. productRefs read around the first attempt shows that nothing moved.
TEST_F(ItemDelMerge, AProductShowsItsSalesLineAndStampAndMergesThemInOneStep)
{
    ok("INSERT INTO tslsl (euid, id_mprd, id_mpack) VALUES (1, 1, 1), (2, 2, 1)");
    ok("INSERT INTO mstamp (id, id_mprd) VALUES (1, 1)");
    // A consumable purchase line whose id_mprd is consumable 1, not product 1.
    ok("INSERT INTO toprl (euid, id_mprd) VALUES (1, 1)");
    // Without its markas product 1 has just the two kinds of link expected below, and productRefs
    // loses its last part.
    ok("DELETE FROM mmarka");
    auto s = screen("masprd_delmrg", "id_mprd21", 1);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Delete/Merge Product"));
    EXPECT_EQ(s->shownRecord(), QStringLiteral("POPLIN 44"));
    s->checkStatus();
    // The toprl line also holds id_mprd 1 but is not listed here, because that column names a
    // consumable. Any link found enables the merge and keeps the delete disabled.
    EXPECT_EQ(status(s.get()), QStringLiteral("1 linked with Stamps in mstamp\n1 linked with Sales invoice lines in tslsl\n"));
    EXPECT_TRUE(s->mergeButton()->isEnabled());
    EXPECT_FALSE(s->deleteButton()->isEnabled());

    // A stamp refused by the server: nothing moves and both products stay.
    const QString before = productRefs();
    // SIGNAL with state 45000 makes the server fail each update of mstamp with this text, which
    // the screen is expected to pass on to the user.
    ok("CREATE TRIGGER mstamp_refuse BEFORE UPDATE ON mstamp FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'stamp locked'");
    s->chooseSurvivor(2);
    responder.push(msg::Answer::Yes);
    s->mergeRecord();
    EXPECT_TRUE(responder.texts().join(u'|').contains(QStringLiteral("stamp locked"))) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(productRefs(), before);
    // Pins the starting state too, so that the equality above cannot hold merely because both
    // readings came back empty or wrong.
    EXPECT_EQ(before, QStringLiteral("1,2|1,2|1|1"));

    ok("DROP TRIGGER mstamp_refuse");
    // Forgets the messages of the refused attempt, so that value(0) below is the new question. The
    // survivor chosen before that attempt is still in force and is not chosen again.
    responder.clear();
    responder.push(msg::Answer::Yes);
    s->mergeRecord();
    EXPECT_EQ(responder.texts().value(0), QStringLiteral("Are You Sure to Merge & Delete Product \nFROM: POPLIN 44\n TO: \nSATIN 58"));
    EXPECT_EQ(responder.texts().value(1), QStringLiteral("Product Deleted"));
    EXPECT_EQ(s->mergeStatusBox()->toPlainText(),
              QStringLiteral("1 Transfered of Stamps\n1 Transfered of Sales invoice lines\n"));
    // Product 1 is gone and both sales lines and the stamp name product 2. The last part stays 1,
    // as the purchase line belongs to consumable 1 and must not follow the product.
    EXPECT_EQ(productRefs(), QStringLiteral("2|2,2|2|1"));
}

// Each case opens a screen, compares title, record and links, and goes on to delete the record if
// nothing refers to it. The deletes add up and are checked together after the loop.
TEST_F(ItemDelMerge, TheOtherItemMastersInCases)
{
    ok("INSERT INTO tslsl (euid, id_mprd, id_mpack) VALUES (1, 2, 1)");
    ok("INSERT INTO toprl (euid, id_mprd) VALUES (1, 1)");
    // id_mcprd is 0, so the link expected for the consumable can only be found through id_mprd.
    ok("INSERT INTO tcboml (euid, id_mcprd, id_mprd) VALUES (1, 0, 1)");
    struct Case {
        const char* screen;
        const char* field;
        qint64 id;
        const char* title;
        const char* shown;
        const char* links;      // empty: nothing refers to it, and it is deleted
    };
    const Case cases[] = {
        {"maspack_delmrg", "id_mpack21", 1, "Delete/Merge Packing", "BOX", "1 linked with Sales invoice lines in tslsl\n"},
        {"maspack_delmrg", "id_mpack21", 2, "Delete/Merge Packing", "ROLL", ""},
        {"maschart_del_mrg", "id_mchart21", 1, "Delete/Merge Chart", "SHADES", "2 linked with Colour numbers of a colour chart in mclr\n"},
        {"maschart_del_mrg", "id_mchart21", 2, "Delete/Merge Chart", "EMPTY", ""},
        {"masconsprd_delmrg", "id_mprd21", 1, "Delete/Merge Consumable Product", "SODA 2836",
         "1 linked with Lines of tcbomh in tcboml\n1 linked with Purchase voucher lines of consumables in toprl\n"},
        {"mascolor_delmrg", "id_mclr1", 2, "Delete/Merge Colour", "BLUE SHADES", ""},
        {"masmarka_trad_delmerge", "id_mmarka21", 3, "Delete/Merge Marka", "M3 SATIN", ""},
    };
    for (const Case& c : cases) {
        responder.clear();
        auto s = screen(c.screen, c.field, c.id);
        ASSERT_TRUE(s) << c.screen;
        EXPECT_EQ(s->windowTitle(), QLatin1String(c.title));
        EXPECT_EQ(s->shownRecord(), QLatin1String(c.shown)) << c.screen;
        s->checkStatus();
        EXPECT_EQ(status(s.get()), QLatin1String(c.links)) << c.screen << c.id;
        // An empty list of links decides both buttons: delete for a free record, merge for one in
        // use.
        const bool free = *c.links == 0;
        EXPECT_EQ(s->deleteButton()->isEnabled(), free) << c.screen << c.id;
        EXPECT_EQ(s->mergeButton()->isEnabled(), !free) << c.screen << c.id;
        if (!free) continue;
        responder.push(msg::Answer::Yes);
        s->deleteRecord();
        // mid(13) cuts "Delete/Merge " off the title, so "Delete/Merge Packing" gives "Packing
        // Deleted". value(0) is the question answered by the Yes above.
        EXPECT_EQ(responder.texts().value(1), QString::fromLatin1(c.title).mid(13) + QStringLiteral(" Deleted")) << c.screen;
    }
    // ROLL, EMPTY, BLUE and M3 are deleted; the records that had links, and those no case opened,
    // remain.
    EXPECT_EQ(text("SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(id) FROM mpack), (SELECT GROUP_CONCAT(id) FROM mchart), "
                   "(SELECT GROUP_CONCAT(id) FROM mclr), (SELECT GROUP_CONCAT(id ORDER BY id) FROM mmarka))"),
              QStringLiteral("1|1|1|1,2"));
    // The consumable's lines are the consumables': product 1 names none of them.
    auto p = screen("masprd_delmrg", "id_mprd21", 1);
    p->checkStatus();
    // M1 and M2 are the only links of product 1. The toprl and tcboml lines with id_mprd 1 were
    // counted for the consumable above and must not appear here.
    EXPECT_EQ(status(p.get()), QStringLiteral("2 linked with Markas of a product in mmarka\n"));
}

TEST_F(ItemDelMerge, ChartsMoveTheirColoursAndColoursAndMarkasStayWithTheirOwner)
{
    // One sales line names a marka, a chart and a colour at once, so each merge below can be seen
    // to change its own column and leave the others.
    ok("INSERT INTO tslsl (euid, id_mprd, id_mmarka, id_mchart, id_mclr) VALUES (1, 1, 1, 1, 1)");
    auto chart = screen("maschart_del_mrg", "id_mchart21", 1);
    chart->chooseSurvivor(2);
    responder.push(msg::Answer::Yes);
    chart->mergeRecord();
    EXPECT_EQ(responder.texts().value(1), QStringLiteral("Chart Deleted"));
    // Both colours and the sales line now point to chart 2, and chart 1 is gone. The colours keep
    // their own ids.
    EXPECT_EQ(text("SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(id_mchart) FROM mclr), (SELECT id_mchart FROM tslsl), "
                   "(SELECT GROUP_CONCAT(id) FROM mchart))"),
              QStringLiteral("2,2|2|2"));

    ok("INSERT INTO mchart (id, name) VALUES (3, 'OTHER')");
    ok("INSERT INTO mclr (id, name, id_mchart) VALUES (3, 'GREEN', 3)");
    struct Case {
        const char* screen;
        const char* field;
        qint64 from, to;
        const char* answer;
    };
    // Colour 1 sits in chart 2 since the merge above while colour 3 is in chart 3; marka 1 belongs
    // to POPLIN and marka 3 to SATIN. Neither pair shares its owner.
    const Case refused[] = {
        {"mascolor_delmrg", "id_mclr1", 1, 3, "Colour can be merged only in a Colour of the same Chart"},
        {"masmarka_trad_delmerge", "id_mmarka21", 1, 3, "Marka can be merged only in a Marka of the same Quality"},
    };
    for (const Case& c : refused) {
        responder.clear();
        auto s = screen(c.screen, c.field, c.from);
        s->chooseSurvivor(c.to);
        responder.push(msg::Answer::Yes);
        s->mergeRecord();
        // The refusal comes after the question, at value(1), which is why a Yes is queued even for
        // merges that fail.
        EXPECT_EQ(responder.texts().value(1), QLatin1String(c.answer));
    }
    responder.clear();
    auto marka = screen("masmarka_trad_delmerge", "id_mmarka21", 1);
    marka->chooseSurvivor(2);
    responder.push(msg::Answer::Yes);
    marka->mergeRecord();
    EXPECT_EQ(responder.texts().value(1), QStringLiteral("Marka Deleted"));
    // The sales line follows the marka to 2, while its colour is still 1, so the refused colour
    // merge moved nothing.
    EXPECT_EQ(text("SELECT CONCAT_WS('|', (SELECT id_mmarka FROM tslsl), (SELECT id_mclr FROM tslsl), (SELECT GROUP_CONCAT(id) FROM mmarka))"),
              QStringLiteral("2|1|2,3"));
}

TEST_F(ItemDelMerge, TheItemListsDelOpensTheirScreen)
{
    struct Case {
        const char* list;
        const char* screen;
        const char* shown;
    };
    // The record expected is that of the list's first row, which need not be id 1: the first chart
    // is EMPTY, with id 2.
    const Case cases[] = {{"masprd", "masprd_delmrg", "POPLIN 44"},     {"masconsprd", "masconsprd_delmrg", "SODA 2836"},
                          {"maspack", "maspack_delmrg", "BOX"},         {"maschart", "maschart_del_mrg", "EMPTY"},
                          {"mascolor", "mascolor_delmrg", "RED SHADES"}};
    for (const Case& c : cases) {
        responder.clear();
        auto l = list(QString::fromLatin1(c.list));
        ASSERT_TRUE(l) << c.list;
        l->chooseRow(0);
        QString opened;
        // Set up before deleteEntry, since that call opens the modal screen and the test gets no
        // turn until it closes. The callback notes which screen came up and leaves by its exit
        // button. If no such screen opens, the text stays empty and the comparison fails.
        zavtest::whenModal<DelMergeScreen>([&](DelMergeScreen* d) {
            opened = d->objectName() + u' ' + d->shownRecord();
            d->findChild<QPushButton*>(QStringLiteral("cmdexit"))->click();
        });
        if (QLatin1String(c.list) == u"mascolor") responder.push(msg::Answer::Yes);   // it asks first
        l->deleteEntry();
        EXPECT_EQ(opened, QString::fromLatin1(c.screen) + u' ' + QLatin1String(c.shown)) << c.list;
    }
}

} // namespace
