// The jet and jigger recipe entry: the header's checks in their order and its first save, the
// calculator and the grey batch number, the rates a line is proposed, line saves and deletes
// that the server refuses or that another desktop overtook, and the page and screen totals.
#include "dropdownlst.h"
#include "mascharge.h"
#include "masjigbom.h"
#include "masjigbomadd.h"
#include "masterfixture.h"
#include "mygrid.h"
#include "lookups.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "txt.h"
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTabWidget>

namespace {

// Runs each test against emptied recipe, master and purchase tables and the same few seeded
// masters, so that exact counts and figures can be expected. Screens are driven through their own
// methods, and the results are read back from the controls, the local result sets and the server
// tables.
class JetRecipe : public MasterScreens {
protected:
    void SetUp() override
    {
        MasterScreens::SetUp();
        for (const char* t : {"mjbomh", "mjboml", "mprd", "mmarka", "mchart", "mclr", "mcprd", "mcmpny", "mbook", "toprl", "tjbatch",
                              "tjbatchl"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("DROP TRIGGER IF EXISTS mjboml_nodelete");
        ok("DROP TRIGGER IF EXISTS mjbomh_noinsert");
        // Lot mode puts a weight check in front of the other header checks. It is off here so that
        // a save can get past it; the first test turns it on for a single save.
        setSetting(QStringLiteral("GMTRCOSTLOT"), SettingValue::yesNo(false));
        ok("INSERT INTO mprd (id, name) VALUES (1, 'POPLIN')");
        // Cut 95.5 and weight 0.125 are the source of the meters and weights expected below: 10
        // than give 955 meters and 119.375 of weight.
        ok("INSERT INTO mmarka (id, name, id_mprd, acut, mweight) VALUES (10, 'M-A', 1, 95.5, 0.125)");
        ok("INSERT INTO mchart (id, name) VALUES (20, 'SHADES')");
        ok("INSERT INTO mclr (id, name, id_mchart) VALUES (30, '101', 20), (31, '102', 20)");
        ok("INSERT INTO mcmpny (id, name) VALUES (40, 'ATUL')");
        ok("INSERT INTO mcprd (id, name, ptype, price) VALUES (50, 'RED', 1, 40), (51, 'SALT', 2, 7)");
        ok("INSERT INTO mbook (id, book) VALUES (1, 'PUR')");
        // Only RED has a purchase. SALT has none, so the two consumables take the two different
        // ways to a proposed rate.
        ok("INSERT INTO toprl (euid, id_mbook, id_mprd, date, price, meter, adl) VALUES (1, 1, 50, '20240405', 100, 10, 50)");
    }
    void TearDown() override
    {
        // A trigger belongs to the table and outlives the rows, so it is dropped here even when a
        // test stopped at a failed ASSERT before its own DROP. Otherwise later deletes and inserts
        // would be refused too.
        ok("DROP TRIGGER IF EXISTS mjboml_nodelete");
        ok("DROP TRIGGER IF EXISTS mjbomh_noinsert");
        MasterScreens::TearDown();
    }
    // The uid and the mode are handed over before the screen is built. A uid of 0 or less means a
    // new recipe, for which the tests pass -99; a stored uid opens that recipe for an edit.
    std::unique_ptr<masjigbomadd> open(qint64 uid)
    {
        handover().uid21 = uid;
        handover().addmode21 = uid <= 0;
        return build<masjigbomadd>(QStringLiteral("bom\\masjigbomadd"));
    }
    // Figures go in as decimal text, so a value such as 0.125 is exact, and val gives them back
    // with three decimals for comparison as text.
    static void num(txt* b, const char* v) { b->setValue(QVariant::fromValue(Decimal::fromString(QString::fromLatin1(v)))); }
    static QString val(txt* b) { return numOf(b->value()).toString(3); }
    // A header of marka M-A, chart SHADES and colour `colour`, 10 than.
    static void fillHeader(masjigbomadd& e, qint64 colour = 30)
    {
        // Choosing an entry does not stand in for leaving the list, so the leave handlers are
        // called by hand. markaLeft brings the quality and the cut, and the chart is left before
        // the colour is chosen because a colour belongs to a chart. Than comes last, and setting
        // it is enough to work out the meters, as the first test reads them without calling the
        // calculator.
        e.markaList->setSeleval(10);
        e.markaLeft();
        e.chartList->setSeleval(20);
        e.chartLeft();
        e.colourList->setSeleval(colour);
        num(e.thanBox, "10");
    }
    // Counts the rows stored on the server, not those shown in a page's grid. Tests compare both,
    // since a line can be stored and yet fail to show.
    int lines(const char* where = "1") { return count(QStringLiteral("SELECT COUNT(*) FROM mjboml WHERE %1").arg(QLatin1String(where))); }
};

TEST_F(JetRecipe, HeaderChecksInOrderAndTheFirstSaveOpensThePages)
{
    // Without any marka the list has nothing to choose.
    ok("DELETE FROM mmarka");
    auto none = open(-99);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->heading->text(), QStringLiteral("ADDITION MODE"));
    EXPECT_EQ(none->bookLabel->text(), QStringLiteral("Jet & Jiger Bill of Material"));
    EXPECT_FALSE(none->dateBox->value().toDate().isValid());
    // Lines hang on the uid of a header, so both pages stay off until a header has been stored.
    EXPECT_FALSE(none->jet.page->isEnabled());
    // In lot mode a weight of 0 is refused before everything else.
    setSetting(QStringLiteral("GMTRCOSTLOT"), SettingValue::yesNo(true));
    // The messages of the next three refused saves, spread over two screens, collect from here and
    // are compared in one go, which also proves their order.
    responder.clear();
    EXPECT_FALSE(none->cmdsave());
    // The same open screen now gets past the weight check, so the setting is looked at on each
    // save and not only when the screen is built.
    setSetting(QStringLiteral("GMTRCOSTLOT"), SettingValue::yesNo(false));
    EXPECT_FALSE(none->cmdsave());
    ok("INSERT INTO mmarka (id, name, id_mprd, acut, mweight) VALUES (10, 'M-A', 1, 95.5, 0.125)");
    // A second screen is opened because the marka was added after the first one was built with an
    // empty list.
    auto e = open(-99);
    e->markaList->setSeleval(10);
    e->markaLeft();
    EXPECT_FALSE(e->cmdsave());
    EXPECT_EQ(responder.texts(), QStringList({"Please Enter Weight", "Please Select Marka", "Than Zero Not Allowed"}));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Error"));
    // The quality and the cut were filled when the marka was left, and the refused save does not
    // clear them.
    EXPECT_EQ(e->qualityLabel->text(), QStringLiteral("POPLIN"));
    EXPECT_EQ(val(e->cutBox), QStringLiteral("95.500"));

    // The calculator: meters = than x cut, weight = meters x weight per meter.
    fillHeader(*e);
    EXPECT_EQ(val(e->meterBox), QStringLiteral("955.000"));
    EXPECT_EQ(val(e->weightBox), QStringLiteral("119.375"));
    // The calculator's figures are shown, not typed.
    EXPECT_TRUE(e->meterBox->isReadOnly());
    EXPECT_TRUE(e->weightBox->isReadOnly());
    // Than 10 and cut 95.5 still stand, so the calculator replaces the 12 with 955 again.
    num(e->meterBox, "12");
    e->calculator();
    EXPECT_EQ(val(e->meterBox), QStringLiteral("955.000"));

    responder.clear();
    // The trailing blank is there to get lost: the recipe opened for an edit further down reads
    // FIRST without it.
    e->descBox->setText(QStringLiteral("FIRST "));
    e->edateBox->setValue(QDate(2024, 5, 1));
    ASSERT_TRUE(e->cmdsave());
    EXPECT_EQ(responder.texts(), QStringList({"Header Data Saved Enter Jet/Jiger Data"}));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Info"));
    EXPECT_TRUE(e->jet.page->isEnabled());
    EXPECT_TRUE(e->jig.page->isEnabled());
    // The heading keeps ADDITION MODE although the recipe now has a uid. The uid tells that the
    // next save is an update, not the heading.
    EXPECT_EQ(e->heading->text(), QStringLiteral("ADDITION MODE"));
    EXPECT_GT(e->invuid(), 0);
    // Stamped as every master is: who added it and when.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mjbomh WHERE uid = %1 AND id_uadd = %2 AND uaddtime <> ''")
                        .arg(QString::number(e->invuid()), sqlq(ctx().authusercode))),
              1);
    // The quality was never set by the test; id_mprd 1 came with the marka. An empty date is
    // stored as an empty text and a filled one as year, month and day without separators.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mjbomh WHERE uid = %1 AND id_mprd = 1 AND id_mmarka = 10 AND id_mclr = 30 "
                                   "AND than = 10 AND ameter = 955 AND `desc` = 'FIRST' AND `date` = '' AND edate = '20240501'")
                      .arg(e->invuid())),
              1);
    // Saved again: an update of the same row, and no question about itself.
    responder.clear();
    num(e->thanBox, "0");
    EXPECT_FALSE(e->cmdsave());
    EXPECT_EQ(responder.texts(), QStringList({"Than Zero Not Allowed"}));
    num(e->thanBox, "12");
    responder.clear();
    ASSERT_TRUE(e->cmdsave());
    EXPECT_EQ(responder.texts(), QStringList({"Header Data Saved Enter Jet/Jiger Data"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM mjbomh WHERE than = 12"), 1);

    // A second recipe of the same key asks, naming the newest effective date; No stores nothing.
    auto second = open(-99);
    // This recipe has 10 than against the stored 12 and no effective date, and the question still
    // comes. Neither of the two is therefore part of what makes recipes alike.
    fillHeader(*second);
    responder.clear();
    responder.push(msg::Answer::No);
    EXPECT_FALSE(second->cmdsave());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Receipy already entered in Effective Date 01/05/2024 for this colour, Accept this "));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Alert"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM mjbomh"), 1);
    // After No the screen is still an unsaved recipe, so its pages must stay off.
    EXPECT_FALSE(second->jet.page->isEnabled());
    responder.clear();
    responder.push(msg::Answer::Yes);
    ASSERT_TRUE(second->cmdsave());
    EXPECT_EQ(count("SELECT COUNT(*) FROM mjbomh"), 2);
    // Another colour asks nothing.
    auto third = open(-99);
    fillHeader(*third, 31);
    responder.clear();
    ASSERT_TRUE(third->cmdsave());
    // The one message is the notice of the save. A question would have made it two.
    EXPECT_EQ(responder.shown().size(), 1);

    // Opened for an edit: its figures and the pages on at once.
    auto edit = open(e->invuid());
    EXPECT_EQ(edit->heading->text(), QStringLiteral("MODIFICATION MODE"));
    EXPECT_TRUE(edit->jet.page->isEnabled());
    // 12 is the figure of the second save, so the edit shows the updated row and not the first
    // one.
    EXPECT_EQ(val(edit->thanBox), QStringLiteral("12.000"));
    EXPECT_EQ(lookupId(edit->colourList), 30);
    EXPECT_EQ(edit->descBox->text(), QStringLiteral("FIRST"));
}

TEST_F(JetRecipe, ARefusedFirstSaveLeavesTheRecipeNew)
{
    // The trigger lets every check on the screen pass and makes the insert itself fail, which is
    // the only way to reach the screen's handling of a server refusal here.
    ok("CREATE TRIGGER mjbomh_noinsert BEFORE INSERT ON mjbomh FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recipes are closed'");
    auto e = open(-99);
    fillHeader(*e);
    responder.clear();
    EXPECT_FALSE(e->cmdsave());
    EXPECT_TRUE(responder.sawText(QStringLiteral("recipes are closed")));
    // The add mode and the uid -99 must survive the failure. Were the screen to take itself for
    // saved, the next save would update a row that does not exist, and lines could be entered
    // without a header.
    EXPECT_TRUE(e->addmode());
    EXPECT_EQ(e->invuid(), -99);
    EXPECT_FALSE(e->jet.page->isEnabled());
    EXPECT_EQ(val(e->thanBox), QStringLiteral("10.000"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM mjbomh"), 0);
}

TEST_F(JetRecipe, MasterBatchNumberGivesTheGreyBatchCloth)
{
    // The number typed on the screen is slno; uid only ties the batch to its lines. Batch 7 adds
    // up to 4 + 6 = 10 pieces and 300 + 500 = 800 meters, batch 8 to 3 pieces without meters.
    ok("INSERT INTO tjbatch (uid, slno) VALUES (1, 7), (2, 8)");
    ok("INSERT INTO tjbatchl (uid, pcs, meter) VALUES (1, 4, 300), (1, 6, 500), (2, 3, 0)");
    auto e = open(-99);
    responder.clear();
    num(e->batchBox, "9");
    EXPECT_FALSE(e->batchNoLeft());
    EXPECT_EQ(responder.texts(), QStringList({"Batch No Not found "}));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Error"));
    // An unknown number is put back to 0, so that it cannot be saved with the recipe.
    EXPECT_EQ(val(e->batchBox), QStringLiteral("0.000"));
    num(e->batchBox, "7");
    EXPECT_TRUE(e->batchNoLeft());
    EXPECT_EQ(val(e->thanBox), QStringLiteral("10.000"));
    EXPECT_EQ(val(e->meterBox), QStringLiteral("800.000"));
    // The cut is worked backwards here, from the batch: 800 meters / 10 than = 80.
    EXPECT_EQ(val(e->cutBox), QStringLiteral("80.000"));
    // Meters 0: the cut is 0.
    num(e->batchBox, "8");
    EXPECT_TRUE(e->batchNoLeft());
    EXPECT_EQ(val(e->cutBox), QStringLiteral("0.000"));
    // 0 stands for no batch, so leaving the box is accepted without a search and without a
    // message.
    num(e->batchBox, "0");
    responder.clear();
    EXPECT_TRUE(e->batchNoLeft());
    EXPECT_TRUE(responder.shown().isEmpty());
}

TEST_F(JetRecipe, LinesTheirRatesTotalsAndDeletes)
{
    auto e = open(-99);
    fillHeader(*e);
    ASSERT_TRUE(e->cmdsave());
    masjigbomadd::LinePage& jet = e->jet;
    // A new line of a bought consumable: its last purchase, 100 + 50 / 10 plus 5 %.
    num(jet.phase, "2");
    jet.make->setSeleval(40);
    jet.item->setSeleval(50);
    // Leaving the consumable proposes the rate and shows the use that belongs to its ptype, which
    // is 1 for RED.
    e->itemLeft(jet);
    EXPECT_EQ(val(jet.rate), QStringLiteral("110.250"));
    EXPECT_EQ(jet.usedIn->text(), procname(1));
    num(jet.qty, "2");
    e->amountAgain(jet);
    EXPECT_EQ(jet.amount->text(), QStringLiteral("220.50"));
    ASSERT_TRUE(e->saveLine(jet));
    EXPECT_EQ(lines("type = 1 AND qty = 2 AND rate = 110.25 AND amt = 220.5 AND stage = 2 AND id_mcmpny = 40"), 1);
    // After a save the page holds a new line again. With the saved euid still in place, the next
    // entry would overwrite the line just stored.
    EXPECT_EQ(jet.euid, -99);
    EXPECT_EQ(local::find(jet.set)->rowCount(), 1);
    EXPECT_EQ(local::find(jet.set)->valueAt(1, QStringLiteral("phase")).toString(), QStringLiteral("PHASE 2"));
    // Per than: 220.50 / 10; per meter: 220.50 / 955.
    EXPECT_EQ(jet.costs.total->text(), QStringLiteral("220.50"));
    EXPECT_EQ(jet.costs.perThan->text(), QStringLiteral("22.05"));
    EXPECT_EQ(jet.costs.perMeter->text(), QStringLiteral("0.23"));

    // Never bought: the master price.
    masjigbomadd::LinePage& jig = e->jig;
    jig.make->setSeleval(40);
    jig.item->setSeleval(51);
    e->itemLeft(jig);
    EXPECT_EQ(val(jig.rate), QStringLiteral("7.000"));
    num(jig.qty, "10");
    // amountAgain was not called for this line, yet its 10 x 7 = 70 is in the total below, so the
    // save works out the amount itself.
    ASSERT_TRUE(e->saveLine(jig));
    // The screen's costs take both pages together: 220.50 + 70.00 = 290.50, and 290.50 / 10 than =
    // 29.05.
    EXPECT_EQ(e->screenCosts.total->text(), QStringLiteral("290.50"));
    EXPECT_EQ(e->screenCosts.perThan->text(), QStringLiteral("29.05"));

    // A saved line chosen again and its consumable left: the master price; saved, it stays one line.
    e->lineChosen(jet, 0);
    const qint64 saved = jet.euid;
    ASSERT_GT(saved, 0);
    e->itemLeft(jet);
    // RED still has its purchase at 110.25, so 40 shows that the last purchase is proposed for new
    // lines only. With quantity 2 the amount becomes 80.
    EXPECT_EQ(val(jet.rate), QStringLiteral("40.000"));
    ASSERT_TRUE(e->saveLine(jet));
    EXPECT_EQ(lines("type = 1"), 1);
    EXPECT_EQ(lines(QStringLiteral("euid = %1 AND rate = 40 AND amt = 80").arg(saved).toLatin1()), 1);

    // A line without a make shows, its make blank.
    ok(QStringLiteral("INSERT INTO mjboml (uid, type, stage, id_mcprd, id_mcmpny, qty) VALUES (%1, 1, 9, 51, 0, 1)").arg(e->invuid()));
    e->rebuildLineGrid();
    EXPECT_EQ(lines("type = 1"), 2);
    ASSERT_EQ(local::find(jet.set)->rowCount(), 2);
    EXPECT_EQ(local::find(jet.set)->valueAt(2, QStringLiteral("make")).toString().trimmed(), QString());
    EXPECT_EQ(local::find(jet.set)->valueAt(2, QStringLiteral("item")).toString().trimmed(), QStringLiteral("SALT"));

    // A trigger refusing the delete: the server's message, the line kept.
    ok("CREATE TRIGGER mjboml_nodelete BEFORE DELETE ON mjboml FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'lines are locked'");
    e->lineChosen(jet, 0);
    responder.clear();
    responder.push(msg::Answer::Yes);
    e->deleteLine(jet);
    // The question comes first and the server's message after it; more messages may follow, hence
    // at least two.
    ASSERT_GE(responder.shown().size(), 2);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Are You Sure to Delete RED Qty:2.000"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Alert"));
    EXPECT_TRUE(responder.sawText(QStringLiteral("lines are locked")));
    EXPECT_EQ(lines("type = 1"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM mjbomh"), 1);
    ok("DROP TRIGGER mjboml_nodelete");

    // Deleted meanwhile on another desktop: refused, the page read again.
    e->lineChosen(jig, 0);
    ok("DELETE FROM mjboml WHERE type = 2");
    responder.clear();
    responder.push(msg::Answer::Yes);
    e->deleteLine(jig);
    ASSERT_EQ(responder.shown().size(), 2);
    // With the row gone there is no consumable and no quantity to name, so the question stands
    // bare, unlike the one for RED above.
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Are You Sure to Delete"));
    EXPECT_EQ(responder.shown()[1].text, recipeRowGoneText());
    EXPECT_EQ(local::find(jig.set)->rowCount(), 0);
    EXPECT_EQ(jig.costs.total->text(), QStringLiteral("0.00"));

    // A line changed here after another desktop deleted it: refused, nothing added, the page read again.
    ok(QStringLiteral("INSERT INTO mjboml (uid, type, id_mcprd, id_mcmpny, qty, rate, amt) VALUES (%1, 2, 51, 40, 1, 7, 7)").arg(e->invuid()));
    e->rebuildLineGrid();
    e->lineChosen(jig, 0);
    ok("DELETE FROM mjboml WHERE type = 2");
    responder.clear();
    // A change that finds no row must fail. Falling back to an insert would bring back a line that
    // somebody else deleted on purpose or not.
    EXPECT_FALSE(e->saveLine(jig));
    EXPECT_EQ(responder.texts(), QStringList({recipeRowGoneText()}));
    EXPECT_EQ(lines("type = 2"), 0);
    EXPECT_EQ(local::find(jig.set)->rowCount(), 0);

    // The last line of a page deleted: its totals 0; No deletes nothing.
    e->lineChosen(jet, 0);
    responder.clear();
    responder.push(msg::Answer::No);
    e->deleteLine(jet);
    EXPECT_EQ(lines("type = 1"), 2);
    e->lineChosen(jet, 0);
    responder.push(msg::Answer::Yes);
    e->deleteLine(jet);
    // The line without a make and without an amount is what is left.
    EXPECT_EQ(local::find(jet.set)->rowCount(), 1);
    EXPECT_EQ(jet.costs.total->text(), QStringLiteral("0.00"));
    EXPECT_EQ(jet.costs.perThan->text(), QStringLiteral("0.00"));
    EXPECT_EQ(e->screenCosts.total->text(), QStringLiteral("0.00"));

    // Than 0 on the screen: the costs are 0, not a division.
    num(e->thanBox, "0");
    e->rebuildLineGrid();
    EXPECT_EQ(e->screenCosts.perThan->text(), QStringLiteral("0.00"));
}

TEST_F(JetRecipe, LinesWithoutAMakeShowAndCount)
{
    // No make in the master: three chemicals typed on the jet page carry none.
    ok("DELETE FROM mcmpny");
    ok("INSERT INTO mcprd (id, name, ptype, price) VALUES (52, 'SODA', 3, 25)");
    auto e = open(-99);
    fillHeader(*e);
    // A cut typed over the marka's 95.5 gives a round 10 x 100 = 1000 meters, so the 1400.00 total
    // comes to 1.40 per meter.
    num(e->cutBox, "100");
    e->calculator();
    ASSERT_TRUE(e->cmdsave());
    masjigbomadd::LinePage& jet = e->jet;
    struct Typed { qint64 item; const char *qty, *rate; };
    for (const Typed& t : {Typed{50, "15", "50"}, Typed{51, "40", "10"}, Typed{52, "10", "25"}}) {
        e->newLine(jet);
        jet.item->setSeleval(t.item);
        e->itemLeft(jet);
        // Quantity and rate are typed after the consumable is left, because leaving it proposes a
        // rate: RED would otherwise go in at 110.25 instead of 50.
        num(jet.qty, t.qty);
        num(jet.rate, t.rate);
        ASSERT_TRUE(e->saveLine(jet)) << t.item;
    }
    EXPECT_EQ(lines("type = 1 AND id_mcmpny = 0"), 3);
    ResultSet* r = local::find(jet.set);
    ASSERT_EQ(r->rowCount(), 3);
    QStringList shown;
    // Each row is put together as item, make and amount, so one comparison checks the order, the
    // blank makes and the products 15 x 50, 40 x 10 and 10 x 25.
    for (int i = 1; i <= 3; ++i)
        shown << r->valueAt(i, QStringLiteral("item")).toString().trimmed() + u'|' + r->valueAt(i, QStringLiteral("make")).toString().trimmed()
                     + u'|' + numOf(r->valueAt(i, QStringLiteral("amt"))).toString(2);
    EXPECT_EQ(shown, QStringList({"RED||750.00", "SALT||400.00", "SODA||250.00"}));
    EXPECT_EQ(jet.costs.total->text(), QStringLiteral("1400.00"));
    EXPECT_EQ(jet.costs.perThan->text(), QStringLiteral("140.00"));
    EXPECT_EQ(jet.costs.perMeter->text(), QStringLiteral("1.40"));
    EXPECT_EQ(e->screenCosts.total->text(), QStringLiteral("1400.00"));
    // Opened again, the recipe shows the same.
    const qint64 uid = e->invuid();
    // The first screen is destroyed before the recipe is opened again, so the figures come from
    // the stored rows. The reference jet points into that screen and must not be used from here
    // on.
    e.reset();
    auto again = open(uid);
    EXPECT_EQ(local::find(again->jet.set)->rowCount(), 3);
    EXPECT_EQ(again->screenCosts.total->text(), QStringLiteral("1400.00"));
    EXPECT_EQ(again->screenCosts.perMeter->text(), QStringLiteral("1.40"));
}

// A chemical without a make on a recipe without chart and colour: the line stores no make (the
// make list holds ATUL), and the recipe is in the list, its chart and colour blank.
TEST_F(JetRecipe, ALineWithoutAMakeStoresNoneAndARecipeWithoutChartAndColourIsListed)
{
    showScreens = true;
    auto e = open(-99);
    // Shown, activated and given its events, the screen has had its chance to preselect an entry.
    // The empty texts checked below prove that none of the lists did so.
    e->show();
    e->activateWindow();
    QApplication::processEvents();
    e->markaList->setSeleval(10);
    e->markaLeft();
    EXPECT_TRUE(e->chartList->text1()->text().isEmpty());
    EXPECT_TRUE(e->colourList->text1()->text().isEmpty());
    num(e->thanBox, "10");
    ASSERT_TRUE(e->cmdsave()) << qPrintable(responder.texts().join(u'|'));
    masjigbomadd::LinePage& jet = e->jet;
    e->newLine(jet);
    EXPECT_TRUE(jet.make->text1()->text().isEmpty());
    jet.item->setSeleval(51);
    e->itemLeft(jet);
    num(jet.qty, "2");
    num(jet.rate, "7");
    ASSERT_TRUE(e->saveLine(jet));
    // No make is stored as 0, not as the first make of the list.
    EXPECT_EQ(lines("type = 1 AND id_mcprd = 51 AND id_mcmpny = 0"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM mjbomh WHERE id_mchart = 0 AND id_mclr = 0"), 1);
    const qint64 uid = e->invuid();
    e.reset();

    auto l = list<masjigbom>(QStringLiteral("bom\\masjigbom"));
    ASSERT_TRUE(l);
    l->initFilters();
    l->refreshList();
    ASSERT_TRUE(l->chooseId(uid));
    // Chart and colour are compared untrimmed, so they have to be really empty, not just blanks.
    EXPECT_EQ(l->currentValue(QStringLiteral("marka")).toString().trimmed() + u'|' + l->currentValue(QStringLiteral("chart")).toString()
                  + u'|' + l->currentValue(QStringLiteral("colour")).toString(),
              QStringLiteral("M-A||"));
}

TEST_F(JetRecipe, ListFiltersDetailAndDelete)
{
    ok("INSERT INTO mprd (id, name) VALUES (2, 'CAMBRIC')");
    ok("INSERT INTO mmarka (id, name, id_mprd, acut, mweight) VALUES (11, 'M-B', 2, 100, 0.1)");
    ok("INSERT INTO mclr (id, name, id_mchart) VALUES (32, 'GONE', 20)");
    // Each recipe has its own purpose: 1 has full figures, 2 has a batch number and than 0, 3
    // shares marka, chart and colour with 1 but takes effect earlier, and 4 points to colour 99,
    // which is not in mclr.
    ok("INSERT INTO mjbomh (uid, `date`, edate, batchno, id_mprd, id_mmarka, id_mchart, id_mclr, than, acut, mweight) VALUES "
       "(1, '20240401', '20240501', 0, 1, 10, 20, 30, 10, 95.5, 0.125), (2, '', '20240601', 7, 2, 11, 20, 31, 0, 100, 0.1), "
       "(3, '', '20240101', 0, 1, 10, 20, 30, 5, 10, 1), (4, '', '', 0, 1, 10, 20, 99, 5, 10, 1)");
    // Consumable 77 does not exist. Its line with amount 1 must still show and still count in the
    // costs.
    ok("INSERT INTO mjboml (uid, type, id_mcprd, qty, rate, amt) VALUES (1, 1, 50, 2, 110.25, 220.5), (1, 2, 51, 10, 7, 70), "
       "(1, 2, 77, 1, 1, 1), (2, 1, 50, 1, 1, 1)");
    auto l = list<masjigbom>(QStringLiteral("bom\\masjigbom"));
    ASSERT_TRUE(l);
    l->initFilters();
    l->refreshList();
    // Ordered by quality, marka, chart, colour and effective date; the recipe of a missing colour
    // listed with a blank colour.
    ASSERT_EQ(l->rowCount(), 4);
    ResultSet* r = l->rows();
    EXPECT_EQ(r->columnNames().mid(0, 6), QStringList({"qlt", "marka", "chart", "colour", "effdate", "mbatchno"}));
    EXPECT_EQ(r->valueAt(1, QStringLiteral("qlt")).toString(), QStringLiteral("CAMBRIC"));
    EXPECT_EQ(r->valueAt(2, QStringLiteral("id")).toLongLong(), 4);
    EXPECT_EQ(r->valueAt(2, QStringLiteral("colour")).toString(), QString());
    EXPECT_EQ(r->valueAt(3, QStringLiteral("effdate")).toString(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(r->valueAt(4, QStringLiteral("effdate")).toString(), QStringLiteral("01/05/2024"));

    // The detail of recipe 1: its figures, its lines by page, the line of a lost consumable with no name.
    ASSERT_TRUE(l->chooseId(1));
    EXPECT_EQ(l->detail(QStringLiteral("txtedate"))->text(), QStringLiteral("01/05/2024"));
    EXPECT_EQ(l->detail(QStringLiteral("txtdate"))->text(), QStringLiteral("01/04/2024"));
    // The inserted header gives no meters and no weight, so the detail works them out: 10 x 95.5 =
    // 955 and 955 x 0.125 = 119.375.
    EXPECT_EQ(l->detail(QStringLiteral("txtameter"))->text(), QStringLiteral("955.000"));
    EXPECT_EQ(l->detail(QStringLiteral("txtweight"))->text(), QStringLiteral("119.375"));
    EXPECT_EQ(local::find(QStringLiteral("JetTableShow"))->rowCount(), 1);
    ResultSet* jig = local::find(QStringLiteral("JigTableShow"));
    ASSERT_EQ(jig->rowCount(), 2);
    EXPECT_EQ(jig->valueAt(1, QStringLiteral("usedin")).toString().trimmed(), procname(2));
    EXPECT_EQ(jig->valueAt(2, QStringLiteral("item")).toString(), QString());
    EXPECT_EQ(l->jetCosts.total->text(), QStringLiteral("220.50"));
    // The jigger lines make 70 + 1 = 71, which is 7.10 for each of the 10 than. Together with the
    // jet page's 220.50 the screen shows 291.50.
    EXPECT_EQ(l->jigCosts.perThan->text(), QStringLiteral("7.10"));
    EXPECT_EQ(l->screenCosts.total->text(), QStringLiteral("291.50"));
    // Than 0: its costs are 0.
    ASSERT_TRUE(l->chooseId(2));
    EXPECT_EQ(l->screenCosts.perThan->text(), QStringLiteral("0.00"));
    EXPECT_EQ(l->screenCosts.total->text(), QStringLiteral("1.00"));

    // Batch number kinds, and the marka, chart and colour filters.
    struct Case {
        // Each case sets one kind of batch number and any of three ticks, and lists the expected
        // ids in the order of the list, so the sorting is checked along with the filter.
        QRadioButton* kind;
        bool marka, chart, colour;
        QList<qint64> ids;
    } cases[] = {{l->blankBatch, false, false, false, {4, 3, 1}}, {l->withBatch, false, false, false, {2}},
                 {l->all, true, false, false, {4, 3, 1}}, {l->all, false, true, true, {2}}, {l->all, false, false, false, {2, 4, 3, 1}}};
    // The filters keep these choices through all cases and count only while their tick is set. The
    // last case shows it: marka, chart and colour are still chosen, yet all four recipes are
    // listed.
    l->markaFilter->setSeleval(10);
    l->chartFilter->setSeleval(20);
    l->chartFilterLeft();
    l->colourFilter->setSeleval(31);
    for (const Case& c : cases) {
        c.kind->setChecked(true);
        l->byMarka->setChecked(c.marka);
        l->byChart->setChecked(c.chart);
        l->byColour->setChecked(c.colour);
        EXPECT_EQ(l->markaFilter->isEnabled(), c.marka);
        l->refreshList();
        QList<qint64> got;
        for (int i = 1; i <= l->rowCount(); ++i) got << l->rows()->valueAt(i, QStringLiteral("id")).toLongLong();
        EXPECT_EQ(got, c.ids);
    }

    // Del asks by the marka; No keeps it; Yes removes the header and every line of both kinds.
    ASSERT_TRUE(l->chooseId(1));
    responder.clear();
    responder.push(msg::Answer::No);
    l->deleteEntry();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Are You Sure to Delete M-A"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("Confirmation"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM mjbomh WHERE uid = 1"), 1);
    ASSERT_TRUE(l->chooseId(1));
    responder.push(msg::Answer::Yes);
    l->deleteEntry();
    EXPECT_EQ(count("SELECT COUNT(*) FROM mjbomh WHERE uid = 1"), 0);
    EXPECT_EQ(lines("uid = 1"), 0);
    // The line of recipe 2 proves that the delete keeps to the uid of the chosen recipe.
    EXPECT_EQ(lines("uid = 2"), 1);
    EXPECT_EQ(l->rowCount(), 3);

    // A trigger refusing a line's delete keeps the recipe and all its lines.
    ok("CREATE TRIGGER mjboml_nodelete BEFORE DELETE ON mjboml FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'lines are locked'");
    // Recipe 2 still has a line, which it needs: the trigger fires for each deleted row and would
    // refuse nothing on a recipe without lines.
    ASSERT_TRUE(l->chooseId(2));
    responder.clear();
    responder.push(msg::Answer::Yes);
    l->deleteEntry();
    EXPECT_TRUE(responder.sawText(QStringLiteral("lines are locked")));
    // The header must outlast the failed delete of its line, or the line would be left behind
    // without a recipe.
    EXPECT_EQ(count("SELECT COUNT(*) FROM mjbomh WHERE uid = 2"), 1);
    EXPECT_EQ(lines("uid = 2"), 1);
}

TEST_F(JetRecipe, EmptyListEditsAndDeletesNothing)
{
    auto l = list<masjigbom>(QStringLiteral("bom\\masjigbom"));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->rowCount(), 0);
    responder.clear();
    // Both actions work on the current row. With none there is nothing to ask about, so not even
    // the question appears.
    l->deleteEntry();
    l->editEntry();
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_EQ(l->screenCosts.total->text(), QStringLiteral("0.00"));
}

// Pictures of the three screens on a real display with a window manager: run with
// ZAV_SCREENSHOT_DIR set, QT_QPA_PLATFORM=xcb and DISPLAY at such a desktop.
TEST_F(JetRecipe, ScreensOnTheDesktop)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    // Both conditions are needed: a folder to write to, and a real X display, since the pictures
    // are taken from its root window.
    if (dir.isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "no desktop to show the screens on";
    ctx().devmode = false;   // as a clerk sees them
    auto shoot = [&](QWidget* w, const QString& file) {
        w->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        w->show();
        // Twenty rounds of 50 ms give the window manager about a second to place the window and
        // the screen time to paint before the picture is taken.
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
            QThread::msleep(50);
        }
        // import is ImageMagick's screen capture. It takes the whole root window, so each screen
        // is hidden afterwards to keep it out of the next picture.
        EXPECT_EQ(QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), dir + u'/' + file}), 0);
        w->hide();
    };
    ok("INSERT INTO mcharg (name, rate, wcess) VALUES ('DYEING', 12.5, 2), ('FINISHING', 4.25, 1), ('WASHING AND SOFTENING', 1.75, 2)");
    auto charges = list(QStringLiteral("bom\\mascharge"));
    shoot(charges.get(), QStringLiteral("mascharge.png"));

    ok("INSERT INTO mcprd (id, name, ptype, price) VALUES (52, 'SODA ASH LIGHT', 1, 22), (53, 'REACTIVE YELLOW 3RS', 2, 410)");
    ok("INSERT INTO mcmpny (id, name) VALUES (41, 'HUNTSMAN')");
    auto e = open(-99);
    fillHeader(*e);
    e->dateBox->setValue(QDate(2024, 4, 1));
    e->edateBox->setValue(QDate(2024, 5, 1));
    e->descBox->setText(QStringLiteral("NAVY BLUE ON POPLIN"));
    num(e->pmwBox, "0.125");
    e->calculator();
    ASSERT_TRUE(e->cmdsave());
    // One line to type: the page it goes on, its phase and quantity as text, and the ids of its
    // make and consumable.
    struct L {
        masjigbomadd::LinePage* page;
        const char *stage, *qty;
        qint64 make, item;
    } ls[] = {{&e->jet, "1", "2.5", 40, 50}, {&e->jet, "2", "12", 41, 52}, {&e->jet, "3", "0.75", 40, 53},
              {&e->jig, "1", "4", 41, 51}, {&e->jig, "2", "1.25", 40, 53}};
    for (const L& l : ls) {
        // Each entry begins as a new line, so five lines are added rather than one being changed
        // over and over.
        e->newLine(*l.page);
        num(l.page->phase, l.stage);
        num(l.page->round, "1");
        num(l.page->temp, "60");
        l.page->make->setSeleval(l.make);
        l.page->item->setSeleval(l.item);
        e->itemLeft(*l.page);
        num(l.page->qty, l.qty);
        ASSERT_TRUE(e->saveLine(*l.page));
    }
    // The current row marks the line in the grid and lineChosen loads it into the boxes, so the
    // picture shows a filled page.
    e->jet.grid->setCurrentRow(0);
    e->lineChosen(e->jet, 0);
    e->pages->setCurrentIndex(0);
    shoot(e.get(), QStringLiteral("masjigbomadd-jet.png"));
    e->jig.grid->setCurrentRow(0);
    e->lineChosen(e->jig, 0);
    e->pages->setCurrentIndex(1);
    shoot(e.get(), QStringLiteral("masjigbomadd-jiger.png"));

    auto l = list<masjigbom>(QStringLiteral("bom\\masjigbom"));
    l->initFilters();
    l->refreshList();
    shoot(l.get(), QStringLiteral("masjigbom.png"));
}

} // namespace
