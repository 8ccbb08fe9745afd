// The chemical and farmatex recipe masters on a real company-year database: the list by compound and effective
// date with its per-kg cost, the header's refusal and first save, the lines with the base
// quantity that follows them in each save's transaction, and the deletes; the farmatex
// recipe's checks in their order, its cloth and costs, and its menu entry.
#include "dispatch.h"
#include "dropdownlst.h"
#include "masfarmabom.h"
#include "masfarmabomadd.h"
#include "screens.h"
#include "maschembom.h"
#include "maschembomadd.h"
#include "masterfixture.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "txt.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QThread>

namespace {

// Drives the recipe entry and list screens through their own widgets and methods, then reads the
// recipe tables back with SQL to see what was stored. Each fixture empties its tables and inserts
// a few masters before a test, and its open() puts the key and the mode into the shared handover
// before it builds the screen. The responder holds the queued answers and keeps the messages until
// it is cleared. Within a test the steps build on rows that earlier steps left, so their order
// matters.
class ChemRecipe : public MasterScreens {
protected:
    void SetUp() override
    {
        MasterScreens::SetUp();
        for (const char* t : {"mcbomh", "mcboml", "mcprd"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // DELETE empties a table but leaves its triggers, so one left by an interrupted run would
        // refuse the line inserts of the next test.
        ok("DROP TRIGGER IF EXISTS mcboml_refuse");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        // MIX B has a lower id than MIX A, so the list test can tell an order by compound name
        // from an order by id.
        ok("INSERT INTO mcprd (id, name, ptype, price) VALUES (50, 'RED', 1, 40), (51, 'SALT', 0, 7), (52, 'MIX B', 1, 0), "
           "(53, 'MIX A', 1, 0)");
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS mcboml_refuse");
        MasterScreens::TearDown();
    }
    // A uid of 0 or less means a new recipe, such as the -99 used below; a positive uid opens a
    // stored one. Both handover fields have to be set before build, because the screen's mode
    // follows from them.
    std::unique_ptr<maschembomadd> open(qint64 uid)
    {
        handover().uid21 = uid;
        handover().addmode21 = uid <= 0;
        return build<maschembomadd>(QStringLiteral("bom\\maschembomadd"));
    }
    static void num(txt* b, const char* v) { b->setValue(QVariant::fromValue(Decimal::fromString(QString::fromLatin1(v)))); }
    // Enters one line in the order its amount needs: chemical, itemLeft, quantity, then
    // amountAgain. Chemical 50 with 2.5 is stored with rate 40 and amount 100.00. The check on the
    // save is an EXPECT, so a refused line fails the test but lets it go on.
    void line(maschembomadd& e, qint64 chemical, const char* qty)
    {
        e.newLine();
        e.item->setSeleval(chemical);
        e.itemLeft();
        num(e.qty, qty);
        e.amountAgain();
        EXPECT_TRUE(e.saveLine());
    }
    // CONCAT turns the decimal into text on the server, so the tests compare its three places as
    // well: 4.000, not 4.
    QString headerQty(qint64 uid) { return text(QStringLiteral("SELECT CONCAT(qty, '') FROM mcbomh WHERE uid = %1").arg(uid)); }
};

TEST_F(ChemRecipe, HeaderRefusalFirstSaveAndTheBaseQuantityOfItsLines)
{
    // Without any compound the list has nothing to choose: the header is refused.
    ok("DELETE FROM mcprd");
    auto none = open(-99);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->heading->text(), QStringLiteral("ADDITION MODE"));
    EXPECT_FALSE(none->dateBox->value().toDate().isValid());
    // The line page stays shut while the header has no stored uid for lines to point to; the first
    // save opens it.
    EXPECT_FALSE(none->page->isEnabled());
    responder.clear();
    EXPECT_FALSE(none->cmdsave());
    EXPECT_EQ(responder.texts(), QStringList({"Please Select Colour/Chemical"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM mcbomh"), 0);
    ok("INSERT INTO mcprd (id, name, ptype, price) VALUES (50, 'RED', 1, 40), (51, 'SALT', 0, 7), (52, 'MIX B', 1, 0), "
       "(53, 'MIX A', 1, 0)");

    auto e = open(-99);
    e->dateBox->setValue(QDate(2024, 4, 10));
    e->edateBox->setValue(QDate(2024, 4, 12));
    e->compoundList->setSeleval(52);
    responder.clear();
    ASSERT_TRUE(e->cmdsave());
    EXPECT_EQ(responder.texts(), QStringList({"Header Data Saved Enter Consumption Detail"}));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Info"));
    EXPECT_TRUE(e->page->isEnabled());
    const qint64 uid = e->invuid();
    ASSERT_GT(uid, 0);
    // The first three columns are joined without a gap: 20240410, 20240412 and compound 52. The
    // quantity is 0.000 because no line exists yet.
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(`date`, edate, id_mcprd, ' ', qty) FROM mcbomh WHERE uid = %1").arg(uid)),
              QStringLiteral("202404102024041252 0.000"));

    // The rate comes from the chemical's price; each line save writes the header's quantity.
    line(*e, 50, "2.5");
    EXPECT_EQ(headerQty(uid), QStringLiteral("2.500"));
    // SALT adds 1.5 x 7 = 10.50 to the 100.00 of RED, and 1.5 to the 2.5 already in the header.
    line(*e, 51, "1.5");
    EXPECT_EQ(headerQty(uid), QStringLiteral("4.000"));
    EXPECT_EQ(e->totalQty->text(), QStringLiteral("4.000"));
    EXPECT_EQ(e->totalAmount->text(), QStringLiteral("110.50"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(id_mcprd, ':', rate, ':', amt, ':', ptype, ':', `date`) ORDER BY euid) FROM mcboml"),
              QStringLiteral("50:40.000:100.00:1:20240410,51:7.000:10.50:0:20240410"));
    // A process type of 0 is "NOT FOUND".
    ResultSet* r = local::find(QStringLiteral("chemtable"));
    ASSERT_EQ(r->rowCount(), 2);
    EXPECT_EQ(r->valueAt(2, QStringLiteral("usedin")).toString().trimmed(), QStringLiteral("NOT FOUND"));

    // A second header save updates the recipe; a line whose chemical is gone shows an empty name.
    ASSERT_TRUE(e->cmdsave());
    EXPECT_EQ(count("SELECT COUNT(*) FROM mcbomh"), 1);
    // The recipe line stays while its chemical goes, and fillPage reads the lines again. The entry
    // screen still has to list such a line, because the loop below chooses and deletes it there.
    ok("DELETE FROM mcprd WHERE id = 51");
    e->fillPage();
    EXPECT_EQ(local::find(QStringLiteral("chemtable"))->valueAt(2, QStringLiteral("prdname")).toString().trimmed(), QString());

    // Removing every line keeps the last base quantity; listing writes nothing.
    for (int i = 0; i < 2; ++i) {
        // Index 0 both times: after the first delete the remaining line has moved up to the first
        // place.
        e->lineChosen(0);
        responder.clear();
        responder.push(msg::Answer::Yes);
        e->deleteCurrentLine();
        EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Alert"));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM mcboml"), 0);
    // Deleting RED leaves 1.5 of SALT, which is written to the header. Deleting SALT leaves no
    // line and the header is not written again, so it keeps 1.500 while the screen's total goes to
    // 0.000.
    EXPECT_EQ(headerQty(uid), QStringLiteral("1.500"));
    EXPECT_EQ(e->totalQty->text(), QStringLiteral("0.000"));
    ok(QStringLiteral("UPDATE mcbomh SET qty = 9 WHERE uid = %1").arg(uid));
    auto again = open(uid);
    EXPECT_EQ(again->heading->text(), QStringLiteral("MODIFICATION MODE"));
    EXPECT_TRUE(again->page->isEnabled());
    EXPECT_EQ(headerQty(uid), QStringLiteral("9.000"));
}

TEST_F(ChemRecipe, ARefusedLineSaveShowsTheServerAndChangesNothing)
{
    ok("INSERT INTO mcbomh (uid, `date`, edate, id_mcprd, qty) VALUES (7, '20240401', '20240401', 52, 3)");
    // Header and line agree at 3, so a change to either shows. This line has to go in before the
    // trigger exists, which would refuse it.
    ok("INSERT INTO mcboml (euid, uid, type, id_mcprd, qty, rate, amt) VALUES (70, 7, 1, 50, 3, 40, 120)");
    // SQLSTATE 45000 is the general state for errors raised by user code. The trigger fails the
    // line insert inside the save, and its text has to reach the user.
    ok("CREATE TRIGGER mcboml_refuse BEFORE INSERT ON mcboml FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no more lines'");
    auto e = open(7);
    e->newLine();
    e->item->setSeleval(51);
    num(e->qty, "2");
    responder.clear();
    EXPECT_FALSE(e->saveLine());
    EXPECT_TRUE(responder.sawText(QStringLiteral("no more lines")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM mcboml"), 1);
    // With the 2 of the refused line the header would have become 5.000.
    EXPECT_EQ(headerQty(7), QStringLiteral("3.000"));
}

TEST_F(ChemRecipe, TheListByCompoundAndDateWithItsCostAndDelete)
{
    // Recipe 1 is inserted before recipe 2 but takes effect a month later, so the order of
    // insertion can't pass for date order. Recipe 4 names compound 99, which mcprd does not hold.
    ok("INSERT INTO mcbomh (uid, `date`, edate, id_mcprd, qty) VALUES (1, '20240401', '20240501', 52, 4), "
       "(2, '20240401', '20240401', 52, 0), (3, '20240401', '20240415', 53, 2), (4, '20240401', '20240401', 99, 1)");
    ok("INSERT INTO mcboml (euid, uid, type, id_mcprd, qty, rate, amt) VALUES (10, 1, 1, 50, 3, 40, 120), (11, 1, 1, 51, 1, 7, 7), "
       "(12, 1, 1, 98, 5, 1, 5), (20, 3, 1, 50, 2, 40, 80)");
    auto l = list<maschembom>(QStringLiteral("bom\\maschembom"));
    ASSERT_TRUE(l);
    // One row a recipe, by compound then effective date; a recipe of a missing compound is left out.
    ASSERT_EQ(l->rowCount(), 3);
    // MIX A sorts before MIX B, so recipe 3 is highlighted first; its cost is 80 / 2 = 40.00.
    EXPECT_EQ(l->currentValue(QStringLiteral("uid")).toLongLong(), 3);
    EXPECT_EQ(box(l.get(), QStringLiteral("txtperkg"))->text(), QStringLiteral("40.00"));
    l->chooseRow(2);
    EXPECT_EQ(l->currentValue(QStringLiteral("uid")).toLongLong(), 1);
    EXPECT_EQ(box(l.get(), QStringLiteral("txtedate"))->text(), QStringLiteral("01/05/2024"));
    // The line of the missing chemical is not listed.
    EXPECT_EQ(box(l.get(), QStringLiteral("txttotqty"))->text(), QStringLiteral("4.000"));
    // 127 / 4 = 31.75, from the listed lines alone.
    EXPECT_EQ(box(l.get(), QStringLiteral("txtperkg"))->text(), QStringLiteral("31.75"));
    l->chooseRow(1);
    EXPECT_EQ(l->currentValue(QStringLiteral("uid")).toLongLong(), 2);
    // A base quantity of 0 has to give a cost of 0.00, as there is nothing to divide by.
    EXPECT_EQ(box(l.get(), QStringLiteral("txtperkg"))->text(), QStringLiteral("0.00"));

    l->chooseRow(2);
    responder.clear();
    responder.push(msg::Answer::No);
    l->deleteEntry();
    EXPECT_EQ(responder.texts(), QStringList({"Are You Sure to Delete MIX B"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM mcbomh"), 4);
    l->chooseRow(2);
    responder.clear();
    responder.push(msg::Answer::Yes);
    l->deleteEntry();
    EXPECT_EQ(count("SELECT COUNT(*) FROM mcbomh WHERE uid = 1"), 0);
    // The delete goes by uid, so the line of chemical 98 that the list does not show goes as well.
    // The one line that remains belongs to recipe 3.
    EXPECT_EQ(count("SELECT COUNT(*) FROM mcboml WHERE uid = 1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM mcboml"), 1);
    EXPECT_EQ(l->rowCount(), 2);
}

// A farmatex recipe is made for a marka, which names its quality in mprd and carries the figures
// per than, so this fixture fills those two masters besides the chemicals.
class FarmaRecipe : public MasterScreens {
protected:
    void SetUp() override
    {
        MasterScreens::SetUp();
        for (const char* t : {"mfbomh", "mfboml", "mcprd", "mprd", "mmarka"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        ok("INSERT INTO mcprd (id, name, ptype, price) VALUES (50, 'RED', 1, 40), (51, 'SALT', 2, 7)");
        ok("INSERT INTO mprd (id, name) VALUES (1, 'POPLIN')");
        ok("INSERT INTO mmarka (id, name, id_mprd, acut, mweight) VALUES (10, 'M-A', 1, 95.5, 0.125)");
    }
    std::unique_ptr<masfarmabomadd> open(qint64 uid)
    {
        handover().uid21 = uid;
        handover().addmode21 = uid <= 0;
        return build<masfarmabomadd>(QStringLiteral("bom\\masfarmabomadd"));
    }
    static void num(txt* b, const char* v) { b->setValue(QVariant::fromValue(Decimal::fromString(QString::fromLatin1(v)))); }
};

TEST_F(FarmaRecipe, ChecksInOrderTwoRecipesOfOneMarkaAndTheirCosts)
{
    ok("DELETE FROM mmarka");
    auto none = open(-99);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->bookLabel->text(), QStringLiteral("Farmatex Bill of Material"));
    EXPECT_FALSE(none->page->isEnabled());
    responder.clear();
    // The message of this refusal stays in the responder; the next save adds its own, and both are
    // compared together below.
    EXPECT_FALSE(none->cmdsave());
    ok("INSERT INTO mmarka (id, name, id_mprd, acut, mweight) VALUES (10, 'M-A', 1, 95.5, 0.125)");
    auto e = open(-99);
    e->markaList->setSeleval(10);
    e->markaLeft();
    EXPECT_FALSE(e->cmdsave());
    // No marka is refused before a than of 0.
    EXPECT_EQ(responder.texts(), QStringList({"Please Select Marka", "Than Zero Not Allowed"}));
    EXPECT_EQ(responder.shown()[1].title, QStringLiteral("ZAV:Error"));
    EXPECT_EQ(e->qualityLabel->text(), QStringLiteral("POPLIN"));
    // Setting the than is enough: metres and weight follow without a further call, 10 x 95.5 = 955
    // and 955 x 0.125 = 119.375.
    num(e->thanBox, "10");
    EXPECT_EQ(numOf(e->meterBox->value()).toString(3), QStringLiteral("955.000"));
    EXPECT_EQ(numOf(e->weightBox->value()).toString(3), QStringLiteral("119.375"));
    e->dateBox->setValue(QDate(2024, 4, 10));
    e->edateBox->setValue(QDate(2024, 4, 10));
    responder.clear();
    ASSERT_TRUE(e->cmdsave());
    EXPECT_EQ(responder.texts(), QStringList({"Header Data Saved Enter Farmatex Chemical Data"}));
    EXPECT_TRUE(e->page->isEnabled());
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(id_mmarka, ' ', id_mprd, ' ', than, ' ', ameter, ' ', weight, ' ', qty) FROM mfbomh "
                                  "WHERE uid = %1").arg(e->invuid())),
              QStringLiteral("10 1 10 955.000 119.375 0.000"));
    e->newLine();
    e->item->setSeleval(50);
    e->itemLeft();
    num(e->qty, "2.5");
    EXPECT_TRUE(e->saveLine());
    // 2.5 x 40 = 100.00 over 10 thans is 10.00 a than; over 955 metres it is 0.1047, shown as
    // 0.10.
    EXPECT_EQ(e->totalCost->text(), QStringLiteral("100.00"));
    EXPECT_EQ(e->perThan->text(), QStringLiteral("10.00"));
    EXPECT_EQ(e->perMeter->text(), QStringLiteral("0.10"));
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(qty, '') FROM mfbomh WHERE uid = %1").arg(e->invuid())), QStringLiteral("2.500"));

    // A second recipe of the same marka and date is stored without a question.
    auto second = open(-99);
    second->markaList->setSeleval(10);
    second->markaLeft();
    num(second->thanBox, "5");
    second->dateBox->setValue(QDate(2024, 4, 10));
    second->edateBox->setValue(QDate(2024, 4, 10));
    responder.clear();
    ASSERT_TRUE(second->cmdsave());
    EXPECT_EQ(responder.texts().size(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM mfbomh WHERE id_mmarka = 10 AND edate = '20240410'"), 2);

    // The list shows both, with the lines and costs of the highlighted one; Del removes its lines too.
    auto l = list<masfarmabom>(QStringLiteral("bom\\masfarmabom"));
    ASSERT_EQ(l->rowCount(), 2);
    // Both recipes share marka and date, so the one with lines is chosen by its id rather than by
    // its place.
    l->chooseId(e->invuid());
    EXPECT_EQ(box(l.get(), QStringLiteral("txtmarka"))->text(), QStringLiteral("M-A"));
    EXPECT_EQ(box(l.get(), QStringLiteral("txtperthan"))->text(), QStringLiteral("10.00"));
    EXPECT_EQ(box(l.get(), QStringLiteral("txtqty"))->text(), QStringLiteral("2.500"));
    responder.clear();
    responder.push(msg::Answer::Yes);
    l->deleteEntry();
    EXPECT_EQ(responder.texts()[0], QStringLiteral("Are You Sure to Delete M-A"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM mfbomh"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM mfboml"), 0);
}

TEST_F(FarmaRecipe, TheMenuEntryOpensTheList)
{
    const DispatchRow* row = dispatchRow(QStringLiteral("farmabom"));
    ASSERT_NE(row, nullptr);
    std::unique_ptr<QDialog> d = makeScreen(dispatchScreen(*row));
    // dynamic_cast gives null for a dialog of another type, so a menu row that leads to a wrong
    // screen fails here.
    EXPECT_NE(dynamic_cast<masfarmabom*>(d.get()), nullptr);
}

// Pictures of the four screens on a real display with a window manager: run with
// ZAV_SCREENSHOT_DIR set, QT_QPA_PLATFORM=xcb and DISPLAY at such a desktop.
TEST_F(FarmaRecipe, ScreensOnTheDesktop)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    // GTEST_SKIP returns from the test, so nothing below runs without both the directory and the
    // xcb platform.
    if (dir.isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "no desktop to show the screens on";
    ctx().devmode = false;
    // Stretches a screen over the free desktop area and handles events for 20 x 50 ms, about a
    // second, so that the window manager can place it and it can paint. ImageMagick's import then
    // grabs the root window; a program that fails or can't be started gives a result other than 0.
    auto shoot = [&](QWidget* w, const QString& file) {
        w->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        w->show();
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
            QThread::msleep(50);
        }
        EXPECT_EQ(QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), dir + u'/' + file}), 0);
        w->hide();
    };
    // This fixture's SetUp does not empty the chemical recipe tables, so rows of another test
    // could still be there.
    ok("DELETE FROM mcbomh");
    ok("DELETE FROM mcboml");
    ok("INSERT INTO mcprd (id, name, ptype, price) VALUES (52, 'SODA ASH LIGHT', 1, 22), (53, 'REACTIVE YELLOW 3RS', 2, 410), "
       "(54, 'NAVY MIX 12', 1, 0), (55, 'BLACK MIX B', 3, 0)");
    ok("INSERT INTO mcbomh (uid, `date`, edate, id_mcprd, qty) VALUES (1, '20240401', '20240401', 54, 16.5), "
       "(2, '20240401', '20240501', 54, 0), (3, '20240410', '20240410', 55, 2)");
    ok("INSERT INTO mcboml (uid, type, `date`, edate, id_mcprd, ptype, qty, rate, amt) VALUES (1, 1, '20240401', '20240401', 50, '1', 2.5, 40, 100), "
       "(1, 1, '20240401', '20240401', 52, '1', 12, 22, 264), (1, 1, '20240401', '20240401', 53, '2', 2, 410, 820), "
       "(3, 1, '20240410', '20240410', 51, '2', 2, 7, 14)");
    // Set by hand, because open() in this fixture builds the farmatex entry.
    handover().uid21 = 1;
    handover().addmode21 = false;
    auto ce = build<maschembomadd>(QStringLiteral("bom\\maschembomadd"));
    ce->lineChosen(0);
    shoot(ce.get(), QStringLiteral("maschembomadd-1366x768.png"));
    auto cl = list<maschembom>(QStringLiteral("bom\\maschembom"));
    // BLACK MIX B sorts first, so row 1 is the earlier NAVY MIX 12 recipe, the one with three
    // lines.
    cl->chooseRow(1);
    shoot(cl.get(), QStringLiteral("maschembom-1366x768.png"));

    ok("INSERT INTO mmarka (id, name, id_mprd, acut, mweight) VALUES (11, 'GOLD LABEL 44', 1, 100, 0.2)");
    ok("INSERT INTO mfbomh (uid, `date`, edate, id_mmarka, id_mprd, than, acut, ameter, mweight, weight, qty) VALUES "
       "(1, '20240401', '20240401', 10, 1, 10, 95.5, 955, 0.125, 119.375, 16.5), "
       "(2, '20240415', '20240415', 11, 1, 20, 100, 2000, 0.2, 400, 6)");
    ok("INSERT INTO mfboml (uid, type, `date`, edate, id_mcprd, ptype, qty, rate, amt) VALUES (1, 1, '20240401', '20240401', 50, '1', 2.5, 40, 100), "
       "(1, 1, '20240401', '20240401', 52, '1', 12, 22, 264), (1, 1, '20240401', '20240401', 53, '2', 2, 410, 820), "
       "(2, 1, '20240415', '20240415', 51, '2', 6, 7, 42)");
    auto fe = open(1);
    fe->lineChosen(0);
    shoot(fe.get(), QStringLiteral("masfarmabomadd-1366x768.png"));
    auto fl = list<masfarmabom>(QStringLiteral("bom\\masfarmabom"));
    shoot(fl.get(), QStringLiteral("masfarmabom-1366x768.png"));
}

} // namespace
